/*
** Who may use the server over TCP: the shared secret, its files, and the
** challenge and response of the handshake.
**
** Method. A server with a secret answers the hello of a TCP connection with
** a challenge of 32 random bytes. The client answers with
** HMAC-SHA256(secret, "zolm-server 1" NUL challenge): the secret itself never
** crosses the wire, and a response fits only the challenge it was made for,
** so one recorded on another connection is worthless. SHA-256 and HMAC
** are the system's crypto library's (libcrypto of OpenSSL), which its
** distribution keeps up to date; the tests check the vectors of FIPS 180-4
** and RFC 4231, so the bytes on the wire stay what every client and server
** of this protocol computes. The library is loaded at the first handshake
** (win::load_library), not at the start of every program: it binds all its
** symbols when loaded, which a program that never meets a secret would pay
** at each start. Where it cannot be loaded no response is made, and the
** server refuses every one (a handshake fails closed).
**
** A secret lies in a file of its own that only its owner may read or write:
** a plain file of this user with mode 0600 or stricter, at most 4096 bytes,
** at least 16 bytes long once its line end is taken off.
*/
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>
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

/* The functions of libcrypto the handshake uses, loaded once. */
struct Crypto {
  decltype(&::SHA256) sha256 = nullptr;
  decltype(&::HMAC) hmac = nullptr;
  decltype(&::EVP_sha256) evp_sha256 = nullptr;
};

const Crypto& crypto() {
  static const Crypto c = [] {
    Crypto k;
    void* lib = win::load_library({"libcrypto.so.3"});
    k.sha256 = reinterpret_cast<decltype(k.sha256)>(win::library_function(lib, "SHA256"));
    k.hmac = reinterpret_cast<decltype(k.hmac)>(win::library_function(lib, "HMAC"));
    k.evp_sha256 = reinterpret_cast<decltype(k.evp_sha256)>(win::library_function(lib, "EVP_sha256"));
    return k;
  }();
  return c;
}

}  // namespace

std::string sha256(const std::string& data) {
  if (!crypto().sha256) return "";
  unsigned char md[SHA256_DIGEST_LENGTH];
  crypto().sha256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), md);
  return std::string(reinterpret_cast<const char*>(md), sizeof md);
}

std::string hmac_sha256(const std::string& key, const std::string& message) {
  const Crypto& c = crypto();
  if (!c.hmac || !c.evp_sha256) return ""; /* no response: the server refuses an empty one */
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  /* an empty key is a key too: HMAC takes no null pointer for it */
  static const char kNone = 0;
  const char* k = key.empty() ? &kNone : key.data();
  if (!c.hmac(c.evp_sha256(), k, static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
              message.size(), md, &n) ||
      n != SHA256_DIGEST_LENGTH)
    return "";
  return std::string(reinterpret_cast<const char*>(md), n);
}

/* Equal bytes, compared in a time that depends on the length alone: every
** byte is looked at whatever the first difference. */
bool same_bytes(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char d = 0;
  for (size_t i = 0; i < a.size(); ++i) d = static_cast<unsigned char>(d | (a[i] ^ b[i]));
  return *static_cast<volatile unsigned char*>(&d) == 0;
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
