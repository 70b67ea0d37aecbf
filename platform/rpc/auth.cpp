/*
** Who may use the server over TCP: the shared secret, its files, and the
** challenge and response of the handshake.
**
** Method. A server with a secret answers the hello of a TCP connection with
** a challenge of 32 random bytes. The client answers with
** HMAC-SHA256(secret, "zolm-server 1" NUL challenge): the secret itself never
** crosses the wire, and a response fits only the challenge it was made for,
** so one recorded on another connection is worthless. SHA-256 and HMAC
** follow FIPS 180-4 and RFC 2104 (the tests check the vectors of RFC 4231).
**
** A secret lies in a file of its own that only its owner may read or write:
** a plain file of this user with mode 0600 or stricter, at most 4096 bytes,
** at least 16 bytes long once its line end is taken off.
*/
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/kernel.h"
#include "platform/rpc/wire.h"

namespace rpc::wire {

namespace {

/* ---------------------------------------------------------------- SHA-256 */

constexpr uint32_t kK[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

/* One 64-byte block into the state. */
void compress(uint32_t h[8], const unsigned char* p) {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i)
    w[i] = static_cast<uint32_t>(p[4 * i]) << 24 | static_cast<uint32_t>(p[4 * i + 1]) << 16 |
           static_cast<uint32_t>(p[4 * i + 2]) << 8 | p[4 * i + 3];
  for (int i = 16; i < 64; ++i) {
    uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
  for (int i = 0; i < 64; ++i) {
    uint32_t t1 = k + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kK[i] + w[i];
    uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    k = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  h[0] += a;
  h[1] += b;
  h[2] += c;
  h[3] += d;
  h[4] += e;
  h[5] += f;
  h[6] += g;
  h[7] += k;
}

}  // namespace

std::string sha256(const std::string& data) {
  uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  size_t n = data.size(), i = 0;
  for (; i + 64 <= n; i += 64) compress(h, p + i);
  unsigned char last[128] = {};
  size_t rest = n - i;
  std::memcpy(last, p + i, rest);
  last[rest] = 0x80;
  size_t blocks = rest + 9 <= 64 ? 1 : 2;
  uint64_t bits = static_cast<uint64_t>(n) * 8;
  for (int b = 0; b < 8; ++b) last[blocks * 64 - 1 - b] = static_cast<unsigned char>(bits >> (8 * b));
  for (size_t b = 0; b < blocks; ++b) compress(h, last + 64 * b);
  std::string out(32, '\0');
  for (int j = 0; j < 8; ++j)
    for (int b = 0; b < 4; ++b) out[static_cast<size_t>(4 * j + b)] = static_cast<char>(h[j] >> (24 - 8 * b));
  return out;
}

std::string hmac_sha256(const std::string& key, const std::string& message) {
  std::string k = key.size() > 64 ? sha256(key) : key;
  k.resize(64, '\0');
  std::string inner(64, '\0'), outer(64, '\0');
  for (size_t i = 0; i < 64; ++i) {
    inner[i] = static_cast<char>(k[i] ^ 0x36);
    outer[i] = static_cast<char>(k[i] ^ 0x5c);
  }
  return sha256(outer + sha256(inner + message));
}

bool same_bytes(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

std::string challenge_response(const std::string& secret, const std::string& challenge) {
  return hmac_sha256(secret, std::string("zolm-server 1", 14) + challenge);
}

std::string random_challenge() {
  std::string c(32, '\0');
  size_t got = 0;
  while (got < c.size()) {
    ssize_t r = getrandom(c.data() + got, c.size() - got, 0);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  /* without the system's randomness no challenge can be trusted: an empty
  ** one makes the server refuse every response */
  if (got < c.size()) c.clear();
  return c;
}

}  // namespace rpc::wire

namespace rpc {

namespace {

/* ---------------------------------------------------------------- secret files */

constexpr size_t kMaxSecret = 4096;
constexpr size_t kMinSecret = 16;

}  // namespace

bool read_secret_file(const std::string& path, std::string* secret, std::string* why) {
  secret->clear();
  if (!win::private_file(win::oem_path(path))) {
    *why = "Die Geheimnisdatei " + path +
           " fehlt oder andere Benutzer dürfen sie lesen (sie muss dem Benutzer allein gehören, Rechte 0600).";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::string s;
  s.resize(kMaxSecret + 1);
  in.read(s.data(), static_cast<std::streamsize>(s.size()));
  s.resize(static_cast<size_t>(in.gcount()));
  if (s.size() > kMaxSecret) {
    *why = "Die Geheimnisdatei " + path + " ist länger als " + std::to_string(kMaxSecret) + " Bytes.";
    return false;
  }
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  if (s.size() < kMinSecret) {
    *why = "Das Geheimnis in " + path + " ist kürzer als " + std::to_string(kMinSecret) + " Zeichen.";
    return false;
  }
  *secret = std::move(s);
  return true;
}

bool client_secret(std::string* secret, std::string* why) {
  secret->clear();
  char buf[1024];
  win::GetPrivateProfileStringA("server", "secret_file", "", buf, sizeof buf, "zolmini.ini");
  if (!buf[0]) return true;
  return read_secret_file(win::native_path(buf), secret, why);
}

}  // namespace rpc
