/*
** The client side of the database-server transport: bindings, the five
** procedures and the callbacks that the server makes while procedure 1 runs.
**
** A binding connects at its first call (socket, then the handshake, with
** the response to the server's challenge when it sends one) and keeps the
** connection. The hello offers the newest frame version; the connection
** speaks the one the server answers. A server of the first version refuses
** a newer one and names its own: the binding then connects again and
** offers that. A kept connection that the server closed meanwhile (it ended
** or was restarted) is replaced by a new one as long as nothing of the call
** was sent: over TCP the connection is looked at before the call goes out;
** over a Unix socket the call's send tells it, since the socket refuses a
** send to a peer that closed and takes no byte of it. A call writes its
** frame and reads frames until its reply: a callback frame is decoded,
** handed to the caller's routine and answered on the spot; a fault frame
** or any frame that does not fit ends the call with its status and closes
** the connection, so that the next call starts on a fresh one. A call that
** fails after its frame went out is never sent again here: the server may
** have run it. Replies come back through the decoders, which cut every
** answered value to the size the caller sent. Over a Unix socket the
** hello offers frame version 3 with the write end of a pipe: a server that
** takes it sends its frames through the pipe, and a call then waits for its
** reply in a plain read of the pipe, which only the server's bytes wake
** (wire.h); a server that does not take it is spoken to on the socket, in
** the version it answers. With the pipe goes an activity page, on which the
** call looks for its reply for a moment before it sleeps, where that has
** paid lately (wire.h): then neither the client nor the server sleeps
** between a call and its reply.
*/
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/rpc/wire.h"

namespace rpc {

struct BindingRec {
  Endpoint endpoint;
  wire::Conn conn;
  bool had_connection = false; /* a connection was made before */
  bool renewed = false;        /* the last call made a new connection after an earlier one */
  std::string refusal;         /* why the server refused the last handshake */
};

int binding_from_string(const std::string& binding, Binding* out) {
  Endpoint e;
  if (int r = parse_binding(binding, &e); r != 0) return r;
  *out = new BindingRec{e, wire::Conn(), false, false, ""};
  return 0;
}

bool reconnected(Binding b) { return b && b->renewed; }

std::string refusal_text(Binding b) { return b ? b->refusal : std::string(); }

void binding_free(Binding* b) {
  if (!b || !*b) return;
  delete *b;
  *b = nullptr;
}

namespace {

using namespace wire;

uint32_t g_offer = kFrameVersion;

/* Whether a kept connection is gone: between calls the server sends
** nothing, so anything to read - the end of the stream, a reset - means
** that it closed the connection. A Unix socket is not looked at: its send
** fails whole when the server closed it (see call), which saves a system
** call on every call. */
bool gone(const BindingRec& b) {
  return !b.conn.pending().empty() || (b.endpoint.tcp && wait_readable(b.conn.fd(), 0) != 0);
}

/* The server's challenge answered with the response of this client's
** secret, or with an empty response when it has none (the server then
** refuses, and says why in its log). 0, or the status of the failure. */
int answer_challenge(BindingRec* b, const std::string& body, Head* h, std::string* reply) {
  std::string challenge, secret, why;
  if (!decode_challenge(body, &challenge)) return RPC_S_PROTOCOL_ERROR;
  if (!client_secret(&secret, &why))
    b->refusal = why;
  else if (secret.empty())
    b->refusal = "Der ZOLM-Server verlangt ein Geheimnis; dieses Programm hat keins (zolmini.ini, [server] secret_file).";
  else
    b->refusal = "Der ZOLM-Server hat das Geheimnis dieses Programms abgelehnt.";
  std::string response = secret.empty() ? std::string() : challenge_response(secret, challenge);
  if (b->conn.write_frame(kResponse, 0, response_body(response)) != 0 || b->conn.read_frame(h, reply, 30000) != 0)
    return RPC_S_SERVER_UNAVAILABLE;
  return 0;
}

/* The hello offering frame version offer; over a Unix socket with the write
** end of the pipe for the server's frames (version 3) and the activity page
** (where one can be made), whose descriptors are then in *pipe (the read
** end) and *page (-1 without them). 0 or RPC_S_SERVER_UNAVAILABLE. */
int say_hello(BindingRec* b, uint32_t offer, int* pipe, int* page) {
  *pipe = *page = -1;
  int ends[2];
  if (offer < kPipeFrameVersion || b->endpoint.tcp || pipe2(ends, O_CLOEXEC) != 0)
    return b->conn.write_frame(kHello, 0, hello_body(offer)) == 0 ? 0 : RPC_S_SERVER_UNAVAILABLE;
  const int shared = make_activity_page();
  const int r = b->conn.write_frame_passing(kHello, 0, hello_body(offer), ends[1], shared);
  /* the server has its own copy now: the write end here would keep the
  ** pipe open after the server ended */
  ::close(ends[1]);
  if (r != 0) {
    ::close(ends[0]);
    if (shared >= 0) ::close(shared);
    return RPC_S_SERVER_UNAVAILABLE;
  }
  *pipe = ends[0];
  *page = shared;
  return 0;
}

/* A new connection and its handshake offering frame version offer: 0 with
** the connection's version set, or the status of the failure (*older: the
** version that a server refusing the offer speaks, else 0). */
int shake_hands(BindingRec* b, uint32_t offer, uint32_t* older) {
  *older = 0;
  int fd = connect_endpoint(b->endpoint);
  if (fd < 0) return RPC_S_SERVER_UNAVAILABLE;
  b->conn.take(fd, "");
  b->refusal.clear();
  Head h;
  std::string body;
  int status = 0, pipe = -1, page = -1;
  uint32_t version = 0;
  if (say_hello(b, offer, &pipe, &page) != 0 || b->conn.read_frame(&h, &body, 30000) != 0) {
    status = RPC_S_SERVER_UNAVAILABLE;
  } else if (h.kind == kChallenge) {
    status = answer_challenge(b, body, &h, &body);
  }
  if (status == 0 && (h.kind != kHelloAck || !decode_hello_ack(body, &status, &version))) status = RPC_S_PROTOCOL_ERROR;
  if (status == 0 && (version < kFirstFrameVersion || version > offer)) status = RPC_S_PROTOCOL_ERROR;
  if (status == RPC_S_PROTOCOL_ERROR && version >= kFirstFrameVersion && version < offer) *older = version;
  /* version 3 is spoken only with the pipe; a server that names it
  ** without one is no server of this transport */
  if (status == 0 && version == kPipeFrameVersion && pipe < 0) status = RPC_S_PROTOCOL_ERROR;
  if (status != 0 || version != kPipeFrameVersion) {
    for (int fd : {pipe, page}) {
      if (fd >= 0) ::close(fd);
    }
  }
  if (status != 0) {
    if (status != RPC_S_ACCESS_DENIED) b->refusal.clear();
    b->conn.close();
    return status;
  }
  if (version == kPipeFrameVersion) {
    b->conn.reads_from_pipe(pipe);
    /* a server that did not take the page only leaves it unmoved */
    if (page >= 0) b->conn.uses_page(page);
  }
  b->conn.set_version(version);
  return 0;
}

/* Connects and shakes hands: 0 or the status of the failure. *kept: the
** connection was there before. */
int connect(BindingRec* b, bool* kept) {
  *kept = false;
  if (b->conn.open()) {
    if (!gone(*b)) {
      *kept = true;
      return 0;
    }
    b->conn.close();
  }
  uint32_t older = 0;
  int status = shake_hands(b, g_offer, &older);
  if (status != 0 && older != 0) status = shake_hands(b, older, &older);
  if (status != 0) return status;
  b->refusal.clear();
  b->renewed = b->had_connection;
  b->had_connection = true;
  return 0;
}

/* One callback of the server: decoded, handed on, answered. */
int answer_callback(BindingRec* b, const Head& h, const std::string& body, const Callbacks& cb) {
  std::string reply;
  switch (h.proc) {
    case 0: {
      CbAbfrage c;
      if (!decode_callback_call(body, &c)) return RPC_X_BAD_STUB_DATA;
      if (cb.abfrage) cb.abfrage(cb.ctx, &c.code, c.text1, c.text2, c.value);
      reply = callback_reply(c);
      break;
    }
    case 1: {
      CbDatei c;
      if (!decode_callback_call(body, &c)) return RPC_X_BAD_STUB_DATA;
      if (cb.datei) cb.datei(cb.ctx, c.name, c.mode, c.text);
      break;
    }
    case 2: {
      CbFeldinfo c;
      if (!decode_callback_call(body, &c)) return RPC_X_BAD_STUB_DATA;
      std::string type = c.type, name = c.name;
      if (cb.feldinfo) cb.feldinfo(cb.ctx, &c.count, c.field, type, name, &c.length, &c.decimals, c.file, c.slot);
      /* the answer never outgrows the buffers the server sent */
      if (type.size() > c.type.size()) type.resize(c.type.size());
      if (name.size() > c.name.size()) name.resize(c.name.size());
      c.type = type;
      c.name = name;
      reply = callback_reply(c);
      break;
    }
    case 3: {
      CbWerte c;
      if (!decode_callback_call(body, &c)) return RPC_X_BAD_STUB_DATA;
      if (cb.werte) cb.werte(cb.ctx, &c.a, &c.b, c.slot);
      reply = callback_reply(c);
      break;
    }
    default:
      return RPC_X_BAD_STUB_DATA;
  }
  return b->conn.write_frame(kCallbackReply, h.proc, reply);
}

/* One call: 0 with the reply's body, or the status of the failure. The
** body is made for the frame version of the connection (body(version)). */
template <typename Body>
int call(BindingRec* b, int proc, Body body, const Callbacks* cb, std::string* reply) {
  if (!b) return RPC_S_INVALID_BINDING;
  b->renewed = false;
  bool kept = false;
  if (int r = connect(b, &kept); r != 0) return r;
  int r = b->conn.write_frame(kCall, proc, body(b->conn.version()));
  if (r != 0 && kept && !b->endpoint.tcp && b->conn.failed_unsent()) {
    /* the server closed the kept connection: the call goes on a new one */
    b->conn.close();
    if (int c = connect(b, &kept); c != 0) return c;
    r = b->conn.write_frame(kCall, proc, body(b->conn.version()));
  }
  while (r == 0) {
    Head h;
    std::string in;
    r = b->conn.read_frame(&h, &in, -1);
    if (r != 0) break;
    if (h.kind == kReply && h.proc == proc) {
      *reply = std::move(in);
      return 0;
    }
    if (h.kind == kFault) {
      int status = RPC_X_BAD_STUB_DATA;
      decode_fault(in, &status);
      r = status != 0 ? status : RPC_S_CALL_FAILED;
    } else if (h.kind == kCallback && cb) {
      r = answer_callback(b, h, in, *cb);
    } else {
      r = RPC_S_PROTOCOL_ERROR;
    }
  }
  b->conn.close();
  return r;
}

/* A call whose reply is one number. */
int call_number(Binding b, int proc, const std::string& body, int32_t* out) {
  std::string reply;
  if (int r = call(b, proc, [&](uint32_t) { return body; }, nullptr, &reply); r != 0) return r;
  if (!decode_number(reply, out)) {
    b->conn.close();
    return RPC_X_BAD_STUB_DATA;
  }
  return 0;
}

}  // namespace

int call_version(Binding b, int32_t* version) { return call_number(b, 0, numbers(*version), version); }

void offer_frame_version(uint32_t version) {
  g_offer = std::clamp(version, kFirstFrameVersion, kFrameVersion);
}

uint32_t frame_version(Binding b) { return b && b->conn.open() ? b->conn.version() : 0; }

int call_anfrage(Binding b, Anfrage& a, const Callbacks& cb) {
  uint32_t version = kFirstFrameVersion;
  auto body = [&](uint32_t v) {
    version = v;
    return anfrage_call(a, v);
  };
  std::string reply;
  if (int r = call(b, 1, body, &cb, &reply); r != 0) return r;
  /* a reply that does not decode leaves the values as they were */
  if (!decode_anfrage_reply(reply, &a, version)) {
    b->conn.close();
    return RPC_X_BAD_STUB_DATA;
  }
  return 0;
}

int call_lebenszeichen(Binding b, int32_t session) {
  std::string reply;
  if (int r = call(b, 2, [&](uint32_t) { return numbers(session); }, nullptr, &reply); r != 0) return r;
  if (!decode_empty(reply)) {
    b->conn.close();
    return RPC_X_BAD_STUB_DATA;
  }
  return 0;
}

int call_verbindung(Binding b, int32_t* value) { return call_number(b, 3, numbers(*value), value); }

int call_user_beenden(Binding b, int32_t number, const std::string& text, int32_t* result) {
  return call_number(b, 4, number_text(number, text), result);
}

}  // namespace rpc
