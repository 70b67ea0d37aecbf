/*
** Frames of the database-server transport: the head, the field encoding and
** the encoders and decoders of every call, reply and callback.
**
** Each decoder reads its fields in order through a Reader, which refuses to
** go past the body and remembers the first failure; the decoder succeeds
** only when the Reader ended exactly at the end of the body. Answers that
** come back into the caller's values are cut to the length the caller sent,
** so that no reply can make a buffer of the caller grow.
*/
#include <algorithm>
#include <cstring>

#include "platform/rpc/wire.h"

namespace rpc {

const unsigned char kInterfaceUuid[16] = {0xd0, 0x98, 0x83, 0x60, 0xb9, 0xde, 0x11, 0xd2,
                                          0x9d, 0x13, 0x00, 0x00, 0xcb, 0x22, 0x24, 0x48};

}  // namespace rpc

namespace rpc::wire {

namespace {

void put32(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

uint32_t get32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

/* An answered text in place of the sent one, never longer. */
void cut_into(std::string* sent, std::string&& got) {
  if (got.size() > sent->size()) got.resize(sent->size());
  *sent = std::move(got);
}

}  // namespace

bool decode_head(const unsigned char* p, Head* h) {
  h->length = get32(p);
  h->kind = p[4];
  h->proc = p[5];
  if (p[6] != 0 || p[7] != 0) return false;
  if (h->kind < kHello || h->kind > kResponse) return false;
  return h->length <= kMaxBody;
}

std::string frame(Kind kind, int proc, const std::string& body) {
  std::string f;
  frame_into(&f, kind, proc, body);
  return f;
}

void frame_into(std::string* f, Kind kind, int proc, const std::string& body) {
  unsigned char head[kHead] = {0, 0, 0, 0, static_cast<unsigned char>(kind), static_cast<unsigned char>(proc), 0, 0};
  put32(head, static_cast<uint32_t>(body.size()));
  f->reserve(kHead + body.size());
  f->assign(reinterpret_cast<const char*>(head), kHead);
  f->append(body);
}

/* ---------------------------------------------------------------- fields */

Writer& Writer::i32(int32_t v) {
  unsigned char b[4];
  put32(b, static_cast<uint32_t>(v));
  out_.append(reinterpret_cast<char*>(b), 4);
  return *this;
}

namespace {

/* The length of the first n bytes of s without their trailing blanks. A
** returned key's buffer goes out as thousands of blanks with every call,
** so the blanks are passed over 32 and then eight at a time. */
size_t without_trailing_blanks(const char* s, size_t n) {
  constexpr uint64_t kBlanks = 0x2020202020202020ull;
  while (n >= 32) {
    uint64_t w[4];
    std::memcpy(w, s + n - 32, 32);
    if (((w[0] ^ kBlanks) | (w[1] ^ kBlanks) | (w[2] ^ kBlanks) | (w[3] ^ kBlanks)) != 0) break;
    n -= 32;
  }
  while (n >= 8) {
    uint64_t w;
    std::memcpy(&w, s + n - 8, 8);
    if (w != kBlanks) break;
    n -= 8;
  }
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}

/* How much of s goes on the wire as a text: up to a NUL, at most
** kMaxText bytes. */
size_t sent_length(const std::string& s) { return std::min<size_t>(std::strlen(s.c_str()), kMaxText); }

}  // namespace

/* A text goes as its length, the length of its part before trailing
** blanks, and that part: buffers of blanks that the server fills (a
** returned key) cost no room on the wire. */
Writer& Writer::text(const std::string& s) {
  size_t n = sent_length(s);
  size_t stored = without_trailing_blanks(s.data(), n);
  i32(static_cast<int32_t>(n));
  i32(static_cast<int32_t>(stored));
  out_.append(s.data(), stored);
  return *this;
}

Writer& Writer::bytes(const std::string& s) {
  size_t n = std::min<size_t>(s.size(), kMaxRecord);
  i32(static_cast<int32_t>(n));
  out_.append(s.data(), n);
  return *this;
}

Writer& Writer::raw(const void* p, size_t n) {
  out_.append(static_cast<const char*>(p), n);
  return *this;
}

/* Zigzag (small negative numbers stay short), then 7 bits a byte. */
Writer& Writer::var(int32_t v) {
  uint32_t z = (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31);
  if (z < 0x80) {
    out_.push_back(static_cast<char>(z));
    return *this;
  }
  unsigned char b[5];
  size_t n = 0;
  while (z >= 0x80) {
    b[n++] = static_cast<unsigned char>(z | 0x80);
    z >>= 7;
  }
  b[n++] = static_cast<unsigned char>(z);
  out_.append(reinterpret_cast<char*>(b), n);
  return *this;
}

/* A text as in text(), with variable-length counts. */
Writer& Writer::vtext(const std::string& s) { return vtext(s.data(), sent_length(s)); }

/* The n bytes at p (no NUL among them, at most kMaxText) as a text. */
Writer& Writer::vtext(const char* p, size_t n) {
  size_t stored = without_trailing_blanks(p, n);
  var(static_cast<int32_t>(n));
  var(static_cast<int32_t>(stored));
  out_.append(p, stored);
  return *this;
}

bool Reader::take(size_t n, const unsigned char** at) {
  if (!ok_ || n > n_ - pos_) {
    ok_ = false;
    return false;
  }
  *at = p_ + pos_;
  pos_ += n;
  return true;
}

bool Reader::i32(int32_t* v) {
  const unsigned char* at;
  if (!take(4, &at)) return false;
  *v = static_cast<int32_t>(get32(at));
  return true;
}

bool Reader::raw(void* out, size_t n) {
  const unsigned char* at;
  if (!take(n, &at)) return false;
  std::memcpy(out, at, n);
  return true;
}

bool Reader::span(size_t n, const char** at) {
  const unsigned char* p;
  if (!take(n, &p)) return false;
  *at = reinterpret_cast<const char*>(p);
  return true;
}

/* One form per number: at most 5 bytes, the fifth holding 4 bits, and no
** last byte of 0 after the first. Most numbers of a call are one byte:
** those are taken before the loop. */
bool Reader::var(int32_t* v) {
  if (ok_ && pos_ < n_ && p_[pos_] < 0x80) {
    const uint32_t z = p_[pos_++];
    *v = static_cast<int32_t>((z >> 1) ^ (0u - (z & 1)));
    return true;
  }
  uint32_t z = 0;
  for (int i = 0; i < 5; ++i) {
    if (!ok_ || pos_ >= n_) {
      ok_ = false;
      return false;
    }
    const uint32_t b = p_[pos_++];
    if ((i == 4 && b > 0x0f) || (i > 0 && b == 0)) {
      ok_ = false;
      return false;
    }
    z |= (b & 0x7f) << (7 * i);
    if (!(b & 0x80)) {
      *v = static_cast<int32_t>((z >> 1) ^ (0u - (z & 1)));
      return true;
    }
  }
  ok_ = false;
  return false;
}

/* Checks a text's counts (read when counts_read) and its stored part: no
** NUL, no trailing blank; the text with its blanks. */
bool Reader::counted_text(bool counts_read, int32_t n, int32_t stored, std::string* s) {
  const unsigned char* at;
  if (!counts_read || n < 0 || static_cast<uint32_t>(n) > kMaxText || stored < 0 || stored > n ||
      !take(static_cast<size_t>(stored), &at) || std::memchr(at, 0, static_cast<size_t>(stored)) ||
      (stored > 0 && at[stored - 1] == ' ')) {
    ok_ = false;
    return false;
  }
  s->assign(reinterpret_cast<const char*>(at), static_cast<size_t>(stored));
  s->append(static_cast<size_t>(n - stored), ' ');
  return true;
}

bool Reader::vtext(std::string* s) {
  int32_t n = 0, stored = 0;
  const bool counts = var(&n) && var(&stored);
  return counted_text(counts, n, stored, s);
}

bool Reader::text(std::string* s) {
  int32_t n = 0, stored = 0;
  const bool counts = i32(&n) && i32(&stored);
  return counted_text(counts, n, stored, s);
}

bool Reader::bytes(std::string* s) {
  int32_t n;
  const unsigned char* at;
  if (!i32(&n) || n < 0 || static_cast<uint32_t>(n) > kMaxRecord || !take(static_cast<size_t>(n), &at)) {
    ok_ = false;
    return false;
  }
  s->assign(reinterpret_cast<const char*>(at), static_cast<size_t>(n));
  return true;
}

/* ---------------------------------------------------------------- handshake */

std::string hello_body(uint32_t version) {
  Writer w;
  w.raw(kInterfaceUuid, 16).i32(kInterfaceMajor << 16 | kInterfaceMinor).i32(static_cast<int32_t>(version));
  return w.take();
}

/* The hello names the highest frame version of the client: the connection
** speaks the lower of it and this side's. */
bool check_hello(const std::string& body, int* status, uint32_t* version) {
  Reader r(body);
  unsigned char uuid[16];
  int32_t ifver, fver;
  if (!r.raw(uuid, 16) || !r.i32(&ifver) || !r.i32(&fver) || !r.end()) return false;
  *version = kFirstFrameVersion;
  if (std::memcmp(uuid, kInterfaceUuid, 16) != 0 || (ifver >> 16) != kInterfaceMajor) *status = RPC_S_UNKNOWN_IF;
  else if (fver < static_cast<int32_t>(kFirstFrameVersion)) *status = RPC_S_PROTOCOL_ERROR;
  else *status = 0;
  if (*status == 0) *version = std::min(static_cast<uint32_t>(fver), kFrameVersion);
  return true;
}

std::string hello_ack_body(int status, uint32_t version) {
  return Writer().i32(status).i32(static_cast<int32_t>(version)).body();
}

bool decode_hello_ack(const std::string& body, int* status, uint32_t* version) {
  Reader r(body);
  int32_t s, v;
  if (!r.i32(&s) || !r.i32(&v) || !r.end()) return false;
  *status = s;
  if (version) *version = static_cast<uint32_t>(v);
  return true;
}

std::string challenge_body(const std::string& challenge) { return Writer().bytes(challenge).body(); }

bool decode_challenge(const std::string& body, std::string* challenge) {
  Reader r(body);
  return r.bytes(challenge) && r.end() && challenge->size() == 32;
}

std::string response_body(const std::string& response) { return Writer().bytes(response).body(); }

bool decode_response(const std::string& body, std::string* response) {
  Reader r(body);
  return r.bytes(response) && r.end() && (response->empty() || response->size() == 32);
}

/* ---------------------------------------------------------------- procedure 1 */

bool record_only_answered(char op) { return op == 'G' || op == 'N' || op == 'P' || op == 'S'; }

namespace {

std::string anfrage_call_v1(const Anfrage& a) {
  Writer w;
  w.i32(static_cast<unsigned char>(a.op)).i32(a.n).i32(a.dateiwert).i32(a.a).i32(a.value).i32(a.b).i32(a.c);
  w.text(a.text1).text(a.text2).bytes(a.record).i32(a.d).i32(a.e).i32(a.session);
  w.text(a.identity).text(a.flags).text(a.keytyp).i32(a.ok1).i32(a.ok2).i32(a.slot);
  return w.take();
}

bool decode_anfrage_call_v1(const std::string& body, Anfrage* a) {
  Reader r(body);
  int32_t op = 0;
  r.i32(&op);
  r.i32(&a->n);
  r.i32(&a->dateiwert);
  r.i32(&a->a);
  r.i32(&a->value);
  r.i32(&a->b);
  r.i32(&a->c);
  r.text(&a->text1);
  r.text(&a->text2);
  r.bytes(&a->record);
  r.i32(&a->d);
  r.i32(&a->e);
  r.i32(&a->session);
  r.text(&a->identity);
  r.text(&a->flags);
  r.text(&a->keytyp);
  r.i32(&a->ok1);
  r.i32(&a->ok2);
  r.i32(&a->slot);
  if (!r.end() || op < 1 || op > 255) return false;
  a->op = static_cast<char>(op);
  return true;
}

/* Version 2: the operation letter as one byte, the rest as the version 1
** call with variable-length numbers; the record of a read without its
** bytes. */
std::string anfrage_call_v2(const Anfrage& a) {
  Writer w;
  const size_t len = std::min<size_t>(a.record.size(), kMaxRecord);
  const size_t sent = record_only_answered(a.op) ? 0 : len;
  w.reserve(256 + sent);
  w.raw(&a.op, 1).var(a.n).var(a.dateiwert).var(a.a).var(a.value).var(a.b).var(a.c);
  w.vtext(a.text1).vtext(a.text2).var(static_cast<int32_t>(len)).var(static_cast<int32_t>(sent));
  w.raw(a.record.data(), sent).var(a.d).var(a.e).var(a.session);
  w.vtext(a.identity).vtext(a.flags).vtext(a.keytyp).var(a.ok1).var(a.ok2).var(a.slot);
  return w.take();
}

bool decode_anfrage_call_v2(const std::string& body, Anfrage* a) {
  Reader r(body);
  unsigned char op = 0;
  int32_t len = -1, sent = -1;
  const char* bytes = nullptr;
  r.raw(&op, 1);
  r.var(&a->n);
  r.var(&a->dateiwert);
  r.var(&a->a);
  r.var(&a->value);
  r.var(&a->b);
  r.var(&a->c);
  r.vtext(&a->text1);
  r.vtext(&a->text2);
  /* the bytes sent: all of the record, or none for a read (one form) */
  if (r.var(&len) && r.var(&sent) && len >= 0 && static_cast<uint32_t>(len) <= kMaxRecord &&
      sent == (record_only_answered(static_cast<char>(op)) ? 0 : len) && r.span(static_cast<size_t>(sent), &bytes)) {
    a->record.assign(bytes, static_cast<size_t>(sent));
    a->record.append(static_cast<size_t>(len - sent), static_cast<char>(kUnsentByte));
  } else {
    return false;
  }
  r.var(&a->d);
  r.var(&a->e);
  r.var(&a->session);
  r.vtext(&a->identity);
  r.vtext(&a->flags);
  r.vtext(&a->keytyp);
  r.var(&a->ok1);
  r.var(&a->ok2);
  r.var(&a->slot);
  if (!r.end() || op < 1) return false;
  a->op = static_cast<char>(op);
  return true;
}

std::string anfrage_reply_v1(const Anfrage& a) {
  Writer w;
  w.i32(a.dateiwert).i32(a.value).text(a.text1).text(a.text2).bytes(a.record).i32(a.session).i32(a.ok1).i32(a.ok2);
  return w.take();
}

bool decode_anfrage_reply_v1(const std::string& body, Anfrage* a) {
  Reader r(body);
  int32_t dateiwert, value, session, ok1, ok2;
  std::string t1, t2, rec;
  r.i32(&dateiwert);
  r.i32(&value);
  r.text(&t1);
  r.text(&t2);
  r.bytes(&rec);
  r.i32(&session);
  r.i32(&ok1);
  r.i32(&ok2);
  if (!r.end()) return false;
  a->dateiwert = dateiwert;
  a->value = value;
  cut_into(&a->text1, std::move(t1));
  cut_into(&a->text2, std::move(t2));
  cut_into(&a->record, std::move(rec));
  a->session = session;
  a->ok1 = ok1;
  a->ok2 = ok2;
  return true;
}

/* The text the caller reads back from a text it sent: cut at a NUL and at
** kMaxText, as every text is on the wire. */
std::string as_sent(const std::string& s) { return s.substr(0, sent_length(s)); }

/* An answered text: 0 when it is the text received, else 1 and the text,
** cut to the length received (the caller cuts it to what it sent, and the
** wire carried that up to a NUL). */
void reply_text(Writer& w, const std::string& answer, const std::string& received) {
  const size_t n = std::min(sent_length(answer), received.size());
  if (n == received.size() && std::memcmp(answer.data(), received.data(), n) == 0) {
    w.var(0);
    return;
  }
  w.var(1).vtext(answer.data(), n);
}

bool read_reply_text(Reader& r, std::string* out, bool* changed) {
  int32_t mark;
  if (!r.var(&mark) || mark < 0 || mark > 1) return false;
  *changed = mark == 1;
  return !*changed || r.vtext(out);
}

/* The record answered: its length (at most the length received) and its
** bytes up to the last one that differs from what was received (up to its
** end when that part does not end in a NUL). */
void reply_record(Writer& w, const std::string& answer, const std::string& received) {
  const size_t len = std::min({answer.size(), received.size(), static_cast<size_t>(kMaxRecord)});
  size_t k = len;
  while (k > 0 && answer[k - 1] == received[k - 1]) --k;
  /* A read's received bytes are kUnsentByte, so record bytes of that value
  ** at the end of what the service wrote look unchanged. The engine ends a
  ** record it reads with a NUL: a part that does not end in one may have
  ** such bytes after it, and the whole record goes. */
  if (k > 0 && k < len && answer[k - 1] != '\0') k = len;
  w.var(static_cast<int32_t>(len)).var(static_cast<int32_t>(k)).raw(answer.data(), k);
}

std::string anfrage_reply_v2(const Anfrage& a, const Anfrage& received) {
  Writer w;
  w.reserve(64 + a.record.size());
  w.var(a.dateiwert).var(a.value);
  reply_text(w, a.text1, received.text1);
  reply_text(w, a.text2, received.text2);
  reply_record(w, a.record, received.record);
  w.var(a.session).var(a.ok1).var(a.ok2);
  return w.take();
}

bool decode_anfrage_reply_v2(const std::string& body, Anfrage* a) {
  Reader r(body);
  int32_t dateiwert, value, session, ok1, ok2, len = -1, k = -1;
  std::string t1, t2;
  bool c1 = false, c2 = false;
  const char* bytes = nullptr;
  r.var(&dateiwert);
  r.var(&value);
  if (!read_reply_text(r, &t1, &c1) || !read_reply_text(r, &t2, &c2)) return false;
  if (!r.var(&len) || !r.var(&k) || len < 0 || static_cast<uint32_t>(len) > kMaxRecord || k < 0 || k > len ||
      !r.span(static_cast<size_t>(k), &bytes))
    return false;
  r.var(&session);
  r.var(&ok1);
  r.var(&ok2);
  if (!r.end()) return false;
  a->dateiwert = dateiwert;
  a->value = value;
  cut_into(&a->text1, c1 ? std::move(t1) : as_sent(a->text1));
  cut_into(&a->text2, c2 ? std::move(t2) : as_sent(a->text2));
  /* the answered bytes over the caller's own, never beyond what was sent */
  if (static_cast<size_t>(len) < a->record.size()) a->record.resize(static_cast<size_t>(len));
  a->record.replace(0, std::min(static_cast<size_t>(k), a->record.size()), bytes,
                    std::min(static_cast<size_t>(k), a->record.size()));
  a->session = session;
  a->ok1 = ok1;
  a->ok2 = ok2;
  return true;
}

}  // namespace

std::string anfrage_call(const Anfrage& a, uint32_t version) {
  return version >= 2 ? anfrage_call_v2(a) : anfrage_call_v1(a);
}

bool decode_anfrage_call(const std::string& body, Anfrage* a, uint32_t version) {
  return version >= 2 ? decode_anfrage_call_v2(body, a) : decode_anfrage_call_v1(body, a);
}

std::string anfrage_reply(const Anfrage& a, const Anfrage& received, uint32_t version) {
  return version >= 2 ? anfrage_reply_v2(a, received) : anfrage_reply_v1(a);
}

bool decode_anfrage_reply(const std::string& body, Anfrage* a, uint32_t version) {
  return version >= 2 ? decode_anfrage_reply_v2(body, a) : decode_anfrage_reply_v1(body, a);
}

/* ---------------------------------------------------------------- the small procedures */

std::string numbers(int32_t a) { return Writer().i32(a).body(); }

bool decode_number(const std::string& body, int32_t* a) {
  Reader r(body);
  int32_t v;
  if (!r.i32(&v) || !r.end()) return false;
  *a = v;
  return true;
}

std::string number_text(int32_t a, const std::string& text) { return Writer().i32(a).text(text).body(); }

bool decode_number_text(const std::string& body, int32_t* a, std::string* text) {
  Reader r(body);
  return r.i32(a) && r.text(text) && r.end();
}

std::string fault_body(int status) { return numbers(status); }

bool decode_fault(const std::string& body, int* status) {
  int32_t s;
  if (!decode_number(body, &s)) return false;
  *status = s;
  return true;
}

bool decode_empty(const std::string& body) { return body.empty(); }

/* ---------------------------------------------------------------- callbacks */

std::string callback_call(const CbAbfrage& c) {
  return Writer().i32(c.code).text(c.text1).text(c.text2).i32(c.value).body();
}
std::string callback_call(const CbDatei& c) { return Writer().text(c.name).i32(c.mode).text(c.text).body(); }
std::string callback_call(const CbFeldinfo& c) {
  Writer w;
  w.i32(c.count).i32(c.field).text(c.type).text(c.name).i32(c.length).i32(c.decimals).i32(c.file).i32(c.slot);
  return w.take();
}
std::string callback_call(const CbWerte& c) { return Writer().i32(c.a).i32(c.b).i32(c.slot).body(); }

bool decode_callback_call(const std::string& body, CbAbfrage* c) {
  Reader r(body);
  return r.i32(&c->code) && r.text(&c->text1) && r.text(&c->text2) && r.i32(&c->value) && r.end();
}
bool decode_callback_call(const std::string& body, CbDatei* c) {
  Reader r(body);
  return r.text(&c->name) && r.i32(&c->mode) && r.text(&c->text) && r.end();
}
bool decode_callback_call(const std::string& body, CbFeldinfo* c) {
  Reader r(body);
  return r.i32(&c->count) && r.i32(&c->field) && r.text(&c->type) && r.text(&c->name) && r.i32(&c->length) &&
         r.i32(&c->decimals) && r.i32(&c->file) && r.i32(&c->slot) && r.end();
}
bool decode_callback_call(const std::string& body, CbWerte* c) {
  Reader r(body);
  return r.i32(&c->a) && r.i32(&c->b) && r.i32(&c->slot) && r.end();
}

std::string callback_reply(const CbAbfrage& c) { return Writer().i32(c.code).text(c.text1).text(c.text2).body(); }
std::string callback_reply(const CbFeldinfo& c) {
  return Writer().i32(c.count).text(c.type).text(c.name).i32(c.length).i32(c.decimals).body();
}
std::string callback_reply(const CbWerte& c) { return Writer().i32(c.a).i32(c.b).body(); }

bool decode_callback_reply(const std::string& body, CbAbfrage* c) {
  Reader r(body);
  int32_t code;
  std::string t1, t2;
  if (!r.i32(&code) || !r.text(&t1) || !r.text(&t2) || !r.end()) return false;
  c->code = code;
  cut_into(&c->text1, std::move(t1));
  cut_into(&c->text2, std::move(t2));
  return true;
}
bool decode_callback_reply(const std::string& body, CbFeldinfo* c) {
  Reader r(body);
  int32_t count, length, decimals;
  std::string type, name;
  if (!r.i32(&count) || !r.text(&type) || !r.text(&name) || !r.i32(&length) || !r.i32(&decimals) || !r.end())
    return false;
  c->count = count;
  cut_into(&c->type, std::move(type));
  cut_into(&c->name, std::move(name));
  c->length = length;
  c->decimals = decimals;
  return true;
}
bool decode_callback_reply(const std::string& body, CbWerte* c) {
  Reader r(body);
  int32_t a, b;
  if (!r.i32(&a) || !r.i32(&b) || !r.end()) return false;
  c->a = a;
  c->b = b;
  return true;
}

}  // namespace rpc::wire
