/*
** The frames of the database-server transport (internal interface of
** platform/rpc): their layout, the encoders and the checked decoders of every
** call, reply and callback, and a connection that reads and writes frames.
**
** A frame: u32 body length, u8 kind, u8 procedure, u16 0, then the body.
** Body fields: i32 little-endian; a record array is a u32 length and its
** bytes; a text is its u32 length, the u32 length of its part before the
** trailing blanks and that part (texts hold no NUL; the receiver adds the
** blanks and terminates them).
**
** Frame versions. The hello names the highest frame version the client
** speaks; the server answers the version that the connection speaks from
** then on (the lower of the two), and the connection keeps it when it goes
** to a session process and back. Version 1 encodes every field as above.
** Version 2 changes procedure 1 only (its call and its reply; callbacks and
** the small procedures stay as in version 1), to send what the call needs:
**   - numbers are variable-length: zigzag, then 7 bits a byte, low bits
**     first, the high bit set on every byte but the last (1 to 5 bytes,
**     no needless last zero byte);
**   - a text is its length, the length of its part before the trailing
**     blanks (both variable-length) and that part;
**   - the call's record array is its length, the count of its leading bytes
**     that follow and those bytes: the reads (G, N, P, S) only fill the
**     record, so their bytes stay with the client; the server puts
**     kUnsentByte in place of the bytes not sent;
**   - the reply sends an in/out text as 0 when it is as it was sent, else
**     as 1 and the text, cut to the length sent; and the record array as
**     its length (at most the length sent), the count of the leading bytes
**     that follow and those bytes: the bytes after them are the caller's
**     own, as sent. The server counts up to the last byte that differs
**     from what it received (for the reads: from kUnsentByte), so a record
**     the engine reads comes back whole (it ends in its NUL) and one it did
**     not touch costs nothing.
**     A part that does not end in a NUL is sent to the record's end, so a
**     read whose record ends in kUnsentByte bytes comes back whole.
** Version 3 encodes every frame as version 2 and changes only the way the
** server's frames travel over a Unix socket: the client makes a pipe and
** passes its write end with the hello (SCM_RIGHTS); a server that takes it
** answers version 3, and from the hello's acknowledgement on every frame of
** the server (replies, faults, callbacks) goes through that pipe while the
** client's frames stay on the socket. Both sides then wait for the other in
** a plain read, each on a channel that only the other writes: a sleeping
** read of a Unix socket is woken again each time the peer takes bytes that
** this side sent, a pipe's is not, so a call costs one send and one read on
** each side and no wake-up in vain. A hello that offers version 3 without a
** usable pipe (over TCP, or not a pipe, or not its write end) is answered
** with version 2, and a server of version 2 ignores the pipe (the system
** closes what it does not take): the client then closes its end and speaks
** version 2 on the socket.
**   With the pipe the client may pass a second descriptor: a page of shared
** memory (a sealed memfd of kPageBytes) on which each side counts the frames
** it has sent (ActivityPage). A side that waits for the other's next frame
** may first look at the other's count for a moment without sleeping, where
** that has recently paid (the other runs on another processor and answers
** within it); otherwise, and always after the moment, it sleeps in its read
** as above. The counts only tell when to stop looking: frames, their order
** and the end of a connection travel as before, so a page that a peer
** writes nonsense into costs at most the moments of looking. A page that is
** not such a sealed memfd is not taken (version 3 without it).
** Caveat: a read that writes a NUL and then kUnsentByte bytes up to the
** record's end (binary data, no terminator) leaves the caller's own bytes
** after the NUL; the engine ends every record it reads with a NUL, and a
** lock holder's name with one too.
**
** Guarantees: a decoder returns false, leaving its output unusable, for any
** body that does not match its layout exactly (short, long, a length beyond
** its limit or beyond the body, a NUL in a text, a head with a wrong kind,
** procedure or non-zero filler). Nothing is read outside the body.
*/
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/rpc.h"

namespace rpc::wire {

enum Kind : uint8_t {
  kHello = 1,         /* client -> server: interface and frame version */
  kHelloAck = 2,      /* server -> client: 0 or the status of a refusal */
  kCall = 3,          /* client -> server: a procedure call */
  kReply = 4,         /* server -> client: its out values */
  kFault = 5,         /* server -> client: the call failed, with a status */
  kCallback = 6,      /* server -> client during procedure 1 */
  kCallbackReply = 7, /* client -> server: the callback's out values */
  kChallenge = 8,     /* server -> client: answer this before the hello counts */
  kResponse = 9,      /* client -> server: the answer to the challenge */
};

constexpr size_t kHead = 8;
constexpr uint32_t kFrameVersion = kNewestFrameVersion; /* the highest version spoken here */
constexpr uint32_t kFirstFrameVersion = 1;
constexpr uint32_t kPipeFrameVersion = 3; /* the server's frames through a pipe */

/* The activity page of a connection of version 3 (see above): the frames
** each side has sent, on cache lines of their own. */
struct ActivityPage {
  alignas(64) std::atomic<uint32_t> client_frames;
  alignas(64) std::atomic<uint32_t> server_frames;
};
constexpr size_t kPageBytes = 4096;
/* How long a side looks for the other's next frame before it sleeps
** (microseconds): a READ's answer takes 5-10 us where both run at once. */
constexpr int kLookUs = 20;
constexpr unsigned char kUnsentByte = 0xff; /* in place of record bytes the caller kept */
constexpr uint32_t kMaxText = 65535;    /* one text */
constexpr uint32_t kMaxRecord = 65536;  /* one record array */
constexpr uint32_t kMaxBody = 4 * kMaxText + kMaxRecord + 4096;
constexpr int kProcedures = 5;
constexpr int kCallbacks = 4;

struct Head {
  uint32_t length = 0;
  uint8_t kind = 0;
  uint8_t proc = 0;
};

/* The head at p (kHead bytes): false when its filler is not zero, its kind
** unknown or its length beyond kMaxBody. */
bool decode_head(const unsigned char* p, Head* h);
/* A whole frame: head and body. */
std::string frame(Kind kind, int proc, const std::string& body);
/* The same into *f, whose room is kept for the next frame. */
void frame_into(std::string* f, Kind kind, int proc, const std::string& body);

/* ---------------------------------------------------------------- bodies */

class Writer {
 public:
  Writer& i32(int32_t v);
  Writer& text(const std::string& s);  /* cut at a NUL and at kMaxText */
  Writer& bytes(const std::string& s); /* cut at kMaxRecord */
  Writer& raw(const void* p, size_t n);
  /* Room for n bytes, so that a body is built without growing. */
  Writer& reserve(size_t n) {
    out_.reserve(n);
    return *this;
  }
  /* Version 2: a variable-length number, a text with variable lengths. */
  Writer& var(int32_t v);
  Writer& vtext(const std::string& s);
  Writer& vtext(const char* p, size_t n);
  const std::string& body() const { return out_; }
  /* The body, moved out (the Writer is empty afterwards). */
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

class Reader {
 public:
  Reader(const std::string& body) : p_(reinterpret_cast<const unsigned char*>(body.data())), n_(body.size()) {}
  Reader(const unsigned char* p, size_t n) : p_(p), n_(n) {}
  bool i32(int32_t* v);
  bool text(std::string* s);
  bool bytes(std::string* s);
  bool raw(void* out, size_t n);
  bool var(int32_t* v);
  bool vtext(std::string* s);
  /* n bytes of the body, in place (valid while the body lives). */
  bool span(size_t n, const char** at);
  /* True when everything was read and nothing failed. */
  bool end() const { return ok_ && pos_ == n_; }

 private:
  bool take(size_t n, const unsigned char** at);
  bool counted_text(bool counts_read, int32_t n, int32_t stored, std::string* s);
  const unsigned char* p_;
  size_t n_;
  size_t pos_ = 0;
  bool ok_ = true;
};

/* Handshake. Over TCP a server with a secret answers the hello with a
** challenge (32 random bytes); the client answers with the response that its
** secret gives for it, or with an empty one when it has no secret; then the
** hello's acknowledgement follows (RPC_S_ACCESS_DENIED for a wrong or
** missing response). */
std::string hello_body(uint32_t version = kFrameVersion);
/* *version: the frame version the connection speaks (when *status is 0). */
bool check_hello(const std::string& body, int* status, uint32_t* version); /* false: not a hello at all */
std::string hello_ack_body(int status, uint32_t version = kFrameVersion);
bool decode_hello_ack(const std::string& body, int* status, uint32_t* version = nullptr);
std::string challenge_body(const std::string& challenge);
bool decode_challenge(const std::string& body, std::string* challenge); /* exactly 32 bytes */
std::string response_body(const std::string& response);
bool decode_response(const std::string& body, std::string* response);   /* 32 bytes or none */

/* The secret's parts of the handshake (auth.cpp). */
std::string sha256(const std::string& data);
std::string hmac_sha256(const std::string& key, const std::string& message);
/* HMAC-SHA256(secret, "zolm-server 1" NUL challenge). */
std::string challenge_response(const std::string& secret, const std::string& challenge);
/* 32 bytes of the system's randomness; empty when it gave none. */
std::string random_challenge();
/* Equal texts, compared in a time that does not depend on where they differ. */
bool same_bytes(const std::string& a, const std::string& b);

/* Procedure 1 in the frame version given. */
std::string anfrage_call(const Anfrage& a, uint32_t version = kFirstFrameVersion);
bool decode_anfrage_call(const std::string& body, Anfrage* a, uint32_t version = kFirstFrameVersion);
/* The answer a to the call as received (version 2 sends what differs from
** it; version 1 ignores it). */
std::string anfrage_reply(const Anfrage& a, const Anfrage& received, uint32_t version = kFirstFrameVersion);
inline std::string anfrage_reply(const Anfrage& a) { return anfrage_reply(a, a, kFirstFrameVersion); }
/* Reads the reply into the call as sent: the answered values replace the
** in/out ones, cut to what was sent. A reply that does not decode leaves
** the call as it was. */
bool decode_anfrage_reply(const std::string& body, Anfrage* a, uint32_t version = kFirstFrameVersion);
/* Whether a call of version 2 keeps the record's bytes with the caller
** (the operation only fills the record). */
bool record_only_answered(char op);

/* Procedures 0, 2, 3 and 4: one or two numbers and a text. */
std::string numbers(int32_t a);
bool decode_number(const std::string& body, int32_t* a);
std::string number_text(int32_t a, const std::string& text);
bool decode_number_text(const std::string& body, int32_t* a, std::string* text);
std::string fault_body(int status);
bool decode_fault(const std::string& body, int* status);

/* Callbacks: the values the server sends and the client answers. */
struct CbAbfrage {
  int32_t code = 0;
  std::string text1, text2;
  int32_t value = 0;
};
struct CbDatei {
  std::string name;
  int32_t mode = 0;
  std::string text;
};
struct CbFeldinfo {
  int32_t count = 0, field = 0;
  std::string type, name;
  int32_t length = 0, decimals = 0, file = 0, slot = 0;
};
struct CbWerte {
  int32_t a = 0, b = 0, slot = 0;
};
std::string callback_call(const CbAbfrage& c);
std::string callback_call(const CbDatei& c);
std::string callback_call(const CbFeldinfo& c);
std::string callback_call(const CbWerte& c);
bool decode_callback_call(const std::string& body, CbAbfrage* c);
bool decode_callback_call(const std::string& body, CbDatei* c);
bool decode_callback_call(const std::string& body, CbFeldinfo* c);
bool decode_callback_call(const std::string& body, CbWerte* c);
std::string callback_reply(const CbAbfrage& c);
std::string callback_reply(const CbFeldinfo& c);
std::string callback_reply(const CbWerte& c);
/* Into the values as sent; answered texts are cut to what was sent. */
bool decode_callback_reply(const std::string& body, CbAbfrage* c);
bool decode_callback_reply(const std::string& body, CbFeldinfo* c);
bool decode_callback_reply(const std::string& body, CbWerte* c);
bool decode_empty(const std::string& body);

/* ---------------------------------------------------------------- a connection */

/* A stream socket with a read buffer, and on a connection of version 3 the
** pipe of the server's frames and the activity page (see above): a server's
** Conn writes its frames into the pipe, a client's reads its frames from it,
** and each uses the socket for the other direction; each counts the frames
** it wrote on the page. Reads wait at most the given time (-1: without
** limit, waking every second to look at `stop`; a read without limit and
** without `stop` first looks at the page). With queued writes (the server's
** master, which must never wait for one client) a frame that the socket or
** pipe does not take at once waits in the connection's output until flush()
** finds room for it. */
class Conn {
 public:
  explicit Conn(int fd = -1) : fd_(fd) {}
  ~Conn();
  Conn(const Conn&) = delete;
  Conn& operator=(const Conn&) = delete;
  int fd() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  void close();
  /* Gives the socket, the pipe and the activity page (-1 without them) and
  ** the bytes read but not used away (for handing the connection to another
  ** process); the Conn is closed afterwards. */
  int release(std::string* pending, int* pipe, int* page);
  /* A connection of the server; pipe: the write end of its frames (version
  ** 3), page: its activity page; -1 without them. */
  void take(int fd, const std::string& pending, uint32_t version = kFirstFrameVersion, int pipe = -1,
            int page = -1);
  /* The frame version that procedure 1 speaks on the connection. */
  uint32_t version() const { return version_; }
  void set_version(uint32_t v) { version_ = v; }
  /* From now on this side's frames go into the pipe (server), resp. the
  ** peer's frames come from it (client); the Conn owns the pipe end. The
  ** server's end is made non-blocking (writes that must wait, wait in
  ** poll). false (the pipe closed) when output still waits for the socket. */
  bool writes_into_pipe(int pipe);
  void reads_from_pipe(int pipe);
  bool has_pipe() const { return pipe_ >= 0; }
  /* The activity page (a memfd checked by answer_page_usable or made by
  ** make_activity_page): mapped, and owned by the Conn from now on; false
  ** (closed) when it cannot be mapped. */
  bool uses_page(int page);
  bool has_page() const { return page_ != nullptr; }
  /* Looks for the peer's next frame without sleeping for up to kLookUs,
  ** where such looks have paid lately (and now and then to find out
  ** whether they pay again): true when the peer's count moved, i.e. its
  ** frame is on the way. Never on a process that may run on one processor
  ** only. */
  bool look_for_frame();
  /* The descriptors the frames are read from and written to. */
  int read_fd() const { return pipe_ >= 0 && !pipe_writes_ ? pipe_ : fd_; }
  int write_fd() const { return pipe_ >= 0 && pipe_writes_ ? pipe_ : fd_; }
  /* Whether a read that sleeps is woken only by the peer's bytes, so that
  ** it may wait in the read itself without a poll first: TCP, and either end
  ** of a connection with a pipe (the client reads the pipe; the server reads
  ** a socket on which it sends nothing, so its read is never woken for
  ** the client's taking of bytes). */
  bool sleeps_in_read() const { return pipe_ >= 0 || tcp_; }

  /* 0, or RPC_S_CALL_FAILED when the peer is gone, RPC_X_BAD_STUB_DATA for a
  ** bad head; -2 when the time ran out or stop became set. */
  int read_frame(Head* h, std::string* body, int timeout_ms, const volatile int* stop = nullptr);
  /* A whole frame without waiting: true when one was buffered. */
  bool buffered_frame(Head* h, std::string* body, bool* bad);
  /* Reads what the socket holds now (after poll said it is readable):
  ** false when the peer closed or failed. */
  bool fill();
  /* Sleeps in a read until bytes come, the receive time limit of the
  ** socket (SO_RCVTIMEO) runs out or a signal comes: false when the peer
  ** closed or failed. */
  bool wait_in_read();
  int write_frame(Kind kind, int proc, const std::string& body); /* 0 or RPC_S_CALL_FAILED */
  /* The same, with descriptors passed along (SCM_RIGHTS on the socket; -1
  ** for none). */
  int write_frame_passing(Kind kind, int proc, const std::string& body, int fd1, int fd2 = -1);
  const std::string& pending() const { return in_; }
  /* Descriptors that come with the bytes read from the socket are kept (the
  ** first two; others are closed) while on, and dropped by the system while
  ** off. */
  void keep_passed(bool on) { keep_passed_ = on; }
  /* The i-th descriptor that came (0 or 1), or -1; the caller owns it. */
  int take_passed(int i);

  /* Queued writes on or off (see above). */
  void queue_writes(bool on) { queued_ = on; }
  /* Sends what waits in the output without waiting: false when the
  ** connection failed. */
  bool flush();
  /* Output waits for the peer to take it, since the tick count given. */
  bool output_waiting() const { return out_.size() > out_sent_; }
  uint64_t output_since() const { return out_since_; }
  /* The connection ended because the peer closed it (end of the stream or
  ** a reset), not by a failure or a close of this side. */
  bool closed_by_peer() const { return peer_closed_; }
  /* The last write_frame failed before any byte of its frame went out. */
  bool failed_unsent() const { return unsent_; }

 private:
  bool receive(bool wait);
  bool put_all(const char* p, size_t n, size_t* sent);
  void drop_page();
  /* The counts of this side's and the peer's frames on the page. */
  std::atomic<uint32_t>& own_count() { return pipe_writes_ ? page_->server_frames : page_->client_frames; }
  std::atomic<uint32_t>& peer_count() { return pipe_writes_ ? page_->client_frames : page_->server_frames; }
  int fd_;
  int pipe_ = -1;
  bool pipe_writes_ = false;
  bool tcp_ = false;
  bool keep_passed_ = false;
  int passed_[2] = {-1, -1};
  int page_fd_ = -1;
  ActivityPage* page_ = nullptr;
  uint32_t seen_ = 0;      /* the peer's count when this side last wrote */
  int pays_ = 1024;        /* of 1024: how often looking has found the frame lately */
  uint32_t looks_ = 0;     /* waits on the page so far */
  std::string in_;
  size_t used_ = 0;
  bool queued_ = false;
  std::string out_;
  size_t out_sent_ = 0;
  uint64_t out_since_ = 0;
  bool peer_closed_ = false;
  bool unsent_ = false;
  std::string frame_; /* the frame being written (its room stays) */
  uint32_t version_ = kFirstFrameVersion;
};

/* ---------------------------------------------------------------- sockets */

/* Connects to an endpoint: the socket, or -1 (RPC_S_SERVER_UNAVAILABLE). */
int connect_endpoint(const Endpoint& e);
/* Listening sockets; -1 with a message in *why. */
int listen_tcp(const std::string& spec, std::string* why);
int listen_unix(const std::string& path, int mode, std::string* why);
/* Whether a TCP socket is bound to a loopback address: a listening one
** then takes connections from this machine only, and a connected one leads
** to a peer on this machine. */
bool loopback_socket(int fd);
/* A new connection of a listening socket, or -1 (errno). */
int accept_conn(int listener);
/* A text naming the peer of a connection for the server's log: "ADDRESS:PORT"
** for TCP, "uid N pid P" for a Unix socket. */
std::string peer_text(int fd);
/* A socket, the pipe of its server's frames and its activity page (-1:
** none), its frame version and bytes to another process over a Unix socket
** pair. */
bool send_conn(int channel, int fd, int pipe, int page, const std::string& bytes, uint32_t version);
/* Sends len bytes of data on Unix socket sock in one sendmsg with the count
** descriptors of fds (at most 4) passed beside them; what sendmsg returns
** (-1 with errno set). */
ssize_t send_passing(int sock, const void* data, size_t len, const int* fds, size_t count);
/* The socket, its frame version, its pipe and page (-1: none; version 3 has
** a pipe, the others neither) and its bytes; -1 on failure or end. */
int recv_conn(int channel, std::string* bytes, uint32_t* version, int* pipe, int* page);
/* A pipe's write end passed by a client: the write end of a pipe (or FIFO). */
bool answer_pipe_usable(int fd);
/* An activity page passed by a client: a memfd of kPageBytes sealed against
** shrinking, growing and further seals. */
bool answer_page_usable(int fd);
/* A new activity page for a client (a sealed memfd), or -1. */
int make_activity_page();
/* Waits until fd is readable: 1, 0 when the time ran out, -1 on error. */
int wait_readable(int fd, int timeout_ms);

}  // namespace rpc::wire
