/*
** The transport of the database server: its five procedures and four
** callbacks over a stream socket (TCP, or a Unix socket on one machine), in
** place of the remote procedure calls of Windows.
**
** Method. Every call is one frame from the client and one reply frame back;
** while a call of procedure 1 runs, the server may send callback frames,
** which the client answers on the same connection before the reply comes.
** A frame is an 8-byte head (body length, kind, procedure number, two zero
** bytes) and a body of fields: 32-bit numbers little-endian, record arrays
** as a 32-bit length and their bytes, texts with their trailing blanks
** counted rather than sent (platform/rpc/wire.h). A new connection starts
** with a handshake that names the interface (its UUID and version) and the
** highest frame version of the client; the server refuses another
** interface and answers the frame version the connection speaks. From
** version 2 on, a file request sends what it needs (a read leaves its
** record buffer at home, numbers and counts are short) and its answer what
** changed; clients of version 1 are served as before. Version 3, over a
** Unix socket only, sends the server's frames through a pipe that the
** client passes with its hello: a call then costs each side one write and
** one read that sleeps until the other's bytes come; with the pipe comes a
** page of shared memory on which each side counts its frames, so that the
** other may look for the next one for a moment before it sleeps
** (platform/rpc/wire.h).
**
** String bindings keep their usual form, "protseq:address[endpoint]":
**   ncacn_ip_tcp   TCP; the address is a host name or IP address (empty:
**                  this machine), the endpoint a port number
**   ncalrpc        a Unix socket on this machine; an endpoint holding "/" is
**                  the socket's path, any other endpoint a plain name whose
**                  socket lies in the user's runtime folder
**                  ($XDG_RUNTIME_DIR, else /tmp/zolm-<uid>, mode 0700)
** A binding connects at its first call and keeps the connection until it is
** freed; a failed connection is reported by the call and tried again by the
** next one, and a kept connection that the server closed meanwhile (it ended
** or was restarted) is replaced before a call goes out on it.
**
** Who may call. A Unix socket is governed by its file's access bits. Over
** TCP a server that has a secret (a file that only its owner may read)
** answers the hello with a challenge of 32 random bytes, and the client
** answers with HMAC-SHA256 of it under its own copy of the secret, named in
** the client's settings (zolmini.ini, section [server], secret_file): the
** secret never crosses the wire, and a response fits only its own challenge.
** A wrong or missing response is refused with RPC_S_ACCESS_DENIED and a line
** in the server's log. Without a secret the server listens on loopback
** addresses only.
**
** Guarantees:
**   - Every frame read is checked before anything is used: its length
**     against the limit of its kind, every field's length against what is
**     left, every text for a NUL inside it, nothing left over at the end. A
**     frame that fails is a protocol error: the call fails with
**     RPC_X_BAD_STUB_DATA and the connection is closed.
**   - Answers never grow the client's buffers: an in/out text comes back at
**     most as long as it was sent, a record array at most the size given
**     with the call (the server's longer answers are cut).
**   - Calls fail with the remote procedure call run time's status numbers
**     (below); a call that fails after its request was sent may or may not
**     have run on the server.
**   - The server (serve) runs every client session in a process of its own,
**     so the sessions of several users work on the same files as several
**     programs on one machine do; a session is ended by its client, by the
**     user removal, at once when its client closes its connection, or when
**     it has had no connection, request or keep-alive for its idle time
**     (a connection lost without a close).
**   - The master process never waits for one client: its answers wait in
**     the connection until the client takes them, and a client that does
**     not take one within answer_ms is dropped, as is a connection that
**     does not say hello within hello_ms. A descriptor is kept in reserve
**     to refuse a connection cleanly when no other is left. Every refused
**     or dropped connection gets a line in the log, with its reason.
** Not guaranteed:
**   - No encryption: the records, the identity and the switch texts travel
**     in the clear, and the secret admits a connection, not each frame on
**     it (someone who can change the traffic on the way can take over a
**     connection that was admitted).
**   - One binding is used by one thread at a time.
**   - A call over a Unix socket of version 3, and a session waiting for
**     its client's next request, keep their processor busy for up to
**     kLookUs (20 us) before they sleep - only while such looks have found
**     the other's frame lately (at least three quarters of them), and at
**     every 256th wait to try again; on one processor never. Otherwise, and over TCP,
**     a call sleeps until its reply comes, and its time includes waking up
**     the server's process and then itself: on a machine whose processors
**     are all busy, both wait for a processor.
**   - A session process that sleeps in the read of its connection is woken
**     by signals: SIGUSR1 when another connection is handed to it, SIGTERM
**     when the server or its master ends. A service's own system calls may
**     see such a signal too (the session's handler restarts those that
**     restart).
*/
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rpc {

/* ---------------------------------------------------------------- status numbers */

enum : int {
  RPC_S_OK = 0,
  RPC_S_ACCESS_DENIED = 5, /* the server refused the client's secret (or its lack of one) */
  RPC_S_OUT_OF_MEMORY = 14,
  RPC_S_INVALID_STRING_BINDING = 1700,
  RPC_S_INVALID_BINDING = 1702,
  RPC_S_PROTSEQ_NOT_SUPPORTED = 1703,
  RPC_S_INVALID_ENDPOINT_FORMAT = 1706,
  RPC_S_INVALID_NET_ADDR = 1707,
  RPC_S_UNKNOWN_IF = 1717,
  RPC_S_SERVER_UNAVAILABLE = 1722,
  RPC_S_SERVER_TOO_BUSY = 1723,
  RPC_S_CALL_FAILED = 1726,
  RPC_S_PROTOCOL_ERROR = 1728,
  RPC_X_BAD_STUB_DATA = 1783,
};

/* The interface: UUID d0988360-b9de-11d2-9d13-0000cb222448, version 1.0. */
extern const unsigned char kInterfaceUuid[16];
constexpr int kInterfaceMajor = 1, kInterfaceMinor = 0;

/* ---------------------------------------------------------------- string bindings */

/* RpcStringBindingCompose: "protseq:address[endpoint]" from the three parts
** (a null part counts as empty). 0, or RPC_S_PROTSEQ_NOT_SUPPORTED for a
** protocol sequence this transport does not carry, RPC_S_INVALID_STRING_BINDING
** for a part holding a character of the syntax ("[", "]", ":" in the
** protocol sequence, NUL). */
int compose(const char* protseq, const char* address, const char* endpoint, std::string* out);

/* Where a string binding leads. */
struct Endpoint {
  bool tcp = false;
  std::string host; /* TCP: host name or address; empty: this machine */
  int port = 0;     /* TCP: 1..65535 */
  std::string path; /* Unix socket: its path */
  bool own_folder = false; /* the path lies in the user's runtime folder */
};
/* 0, or the status of the fault (RPC_S_INVALID_STRING_BINDING,
** RPC_S_PROTSEQ_NOT_SUPPORTED, RPC_S_INVALID_ENDPOINT_FORMAT). The binding
** is a text of the system (code page 850); a socket path in it becomes the
** Linux path it names. */
int parse_binding(const std::string& binding, Endpoint* out);
/* The socket path of a plain ncalrpc endpoint name. Sockets there are
** used only while the folder belongs to the user and nobody else may write
** into it (a folder that another user made first is refused). */
std::string local_socket_path(const std::string& name);

/* ---------------------------------------------------------------- procedure 1 */

/* The file request with its twenty parameters in order. Texts are code page
** 850 bytes without NUL; `record` is the record array, its size the value
** of parameter 17. */
struct Anfrage {
  char op = 0;           /* 1  operation letter, '-' end of session, 'p' lock wait given up */
  int32_t n = 0;         /* 2  file number */
  int32_t dateiwert = 0; /* 3  in/out: the server's value for the file */
  int32_t a = 0;         /* 4 */
  int32_t value = 0;     /* 5  in/out */
  int32_t b = 0;         /* 6 */
  int32_t c = 0;         /* 7 */
  std::string text1;     /* 8  in/out */
  std::string text2;     /* 9  in/out */
  std::string record;    /* 10 in/out record array (parameter 17 is its size) */
  int32_t d = 0;         /* 11 */
  int32_t e = 0;         /* 12 */
  int32_t session = 0;   /* 13 in/out */
  std::string identity;  /* 14 */
  std::string flags;     /* 15 */
  std::string keytyp;    /* 16 */
  int32_t ok1 = 0;       /* 18 in/out */
  int32_t ok2 = 0;       /* 19 in/out */
  int32_t slot = 0;      /* 20 */
};

/* ---------------------------------------------------------------- the client */

/* What the client does when the server calls back during procedure 1. Every
** entry may be null (the callback then changes nothing). In/out texts may be
** changed; what goes back is cut to the length that came. */
struct Callbacks {
  void* ctx = nullptr;
  void (*abfrage)(void* ctx, int32_t* code, std::string& text1, std::string& text2, int32_t value) = nullptr;
  void (*datei)(void* ctx, const std::string& name, int32_t mode, const std::string& text) = nullptr;
  void (*feldinfo)(void* ctx, int32_t* count, int32_t field, std::string& type, std::string& name, int32_t* length,
                   int32_t* decimals, int32_t file, int32_t slot) = nullptr;
  void (*werte)(void* ctx, int32_t* a, int32_t* b, int32_t slot) = nullptr;
};

/* RpcBindingFromStringBinding: a binding handle, not yet connected. */
struct BindingRec;
typedef BindingRec* Binding;
int binding_from_string(const std::string& binding, Binding* out); /* 0 or the parse status */
void binding_free(Binding* b);                                     /* null afterwards */
/* Whether the binding's last call went out on a new connection after an
** earlier connection of the binding had been lost or closed by the server:
** the server may have been restarted, and its sessions with it. */
bool reconnected(Binding b);
/* Why the server refused the binding's last handshake (RPC_S_ACCESS_DENIED):
** a German text for the user; empty otherwise. */
std::string refusal_text(Binding b);

/* The highest frame version that the handshakes of this process offer from
** now on (the newest one unless set; at least 1). A connection already made
** keeps its version. */
constexpr uint32_t kNewestFrameVersion = 3;
void offer_frame_version(uint32_t version);
/* The frame version the binding's connection speaks; 0 without one. */
uint32_t frame_version(Binding b);

/* The secret in a file (a Linux path) that only its owner may read: a plain
** file of this user with mode 0600 or stricter, at most 4096 bytes, at least
** 16 once a line end is taken off. false with a German text in *why. */
bool read_secret_file(const std::string& path, std::string* secret, std::string* why);
/* The client's copy of the secret, from the file that zolmini.ini names
** ([server] secret_file): empty when none is named; false with *why when
** the named file cannot be used. */
bool client_secret(std::string* secret, std::string* why);

/* The procedures. Each returns 0, or the exception code of a call that
** failed (the server not reachable, the connection lost, a protocol error,
** another interface); the in/out values are then unchanged. */
int call_version(Binding b, int32_t* version);                          /* 0 */
int call_anfrage(Binding b, Anfrage& a, const Callbacks& cb);           /* 1 */
int call_lebenszeichen(Binding b, int32_t session);                     /* 2 */
int call_verbindung(Binding b, int32_t* value);                         /* 3 */
int call_user_beenden(Binding b, int32_t number, const std::string& text, int32_t* result); /* 4 */

/* ---------------------------------------------------------------- the client's file */

/* Callback 1 on the client: one file per process, written only where the
** client allows it. A name is taken when it equals `requested` (the output
** file that the running request itself named), or when it is a plain file
** name (no folder, no drive, not "." or "..") - then inside the download
** folder: $ZOLM_DOWNLOAD, else the current folder. A file grows to at most
** $ZOLM_DOWNLOAD_MAX bytes (64 MiB without it); what goes beyond is not
** written. Mode 1 creates the file (emptied) and writes, mode 0 closes it,
** any other mode writes to the open file. Returns 0, or -1 when the name
** was refused, the file could not be made or the limit was reached (a note
** goes to stderr). */
int client_file(const std::string& name, int32_t mode, const std::string& text, const std::string& requested);

/* ---------------------------------------------------------------- the server */

/* What the server side of the engine provides. Each session runs in a
** process of its own: begin runs there once, request for every file
** request of the session, end once when the session ends (its files are to
** be closed). */
struct CallbackChannel;
struct Service {
  void (*begin)(int32_t session) = nullptr;
  /* a.session is the session's number; setting *end_session ends it after
  ** the answer went out. */
  void (*request)(Anfrage& a, CallbackChannel& cb, bool* end_session) = nullptr;
  void (*end)() = nullptr;
};

/* The callbacks of the running request of a session (server side). Each
** returns 0, or the failure of the exchange (the client is gone); the out
** values then keep what they held. */
int cb_abfrage(CallbackChannel& ch, int32_t* code, std::string& text1, std::string& text2, int32_t value);
int cb_datei(CallbackChannel& ch, const std::string& name, int32_t mode, const std::string& text);
int cb_feldinfo(CallbackChannel& ch, int32_t* count, int32_t field, std::string& type, std::string& name,
                int32_t* length, int32_t* decimals, int32_t file, int32_t slot);
int cb_werte(CallbackChannel& ch, int32_t* a, int32_t* b, int32_t slot);

struct ServerConfig {
  std::vector<std::string> tcp;  /* "[address:]port"; address 127.0.0.1 without one */
  std::vector<std::string> unix_paths; /* socket paths */
  int unix_mode = 0600;          /* access bits of the socket files */
  int32_t version = 250;         /* answered by procedure 0 */
  int max_sessions = 64;
  int idle_seconds = 60;         /* a session without a connection, request or keep-alive for this long ends */
  int hello_ms = 5000;           /* a new connection that has not said hello within this time is dropped */
  int answer_ms = 10000;         /* a client that does not take an answer of the master within this time is dropped */
  /* Faults for tests: the session ends itself after this many file requests
  ** (its next request is answered 1251), resp. its connection is cut
  ** without an answer at that request; 0 never. */
  int end_after = 0;
  int cut_after = 0;
  /* A log line per call and session event (empty: none). */
  std::string log_path;
  /* The shared secret that TCP connections must prove (empty: none, and TCP
  ** listens on loopback addresses only). */
  std::string secret;
};

/* Runs the server until SIGTERM or SIGINT: 0, or 1 with a message on stderr
** when a socket could not be made, or when a TCP socket would listen beyond
** the loopback addresses without a secret. `ready` (may be null) is called
** once every socket listens. */
int serve(const ServerConfig& config, const Service& service, void (*ready)() = nullptr);

/* The session table shared by the session processes. */
struct FileKey {
  uint64_t dev = 0, ino = 0;
  bool operator==(const FileKey&) const = default;
};
/* The identity of a file open under handle fd; {0,0} when unknown. */
FileKey file_key(int fd);
/* Session side: the identity text of this session and the files on which it
** holds record locks now (at most 32 are kept). */
void session_identity(const std::string& identity);
void session_locks(const std::vector<FileKey>& keys);
/* The identity of another session that holds a record lock on the file;
** empty when none does. */
std::string lock_holder(const FileKey& key);
/* A line in the server's log (nothing without one). */
void log_line(const std::string& text);

}  // namespace rpc
