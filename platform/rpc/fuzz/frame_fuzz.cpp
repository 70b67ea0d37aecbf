/*
** Fuzz target: the frames of the database-server transport, as the server
** and the client read them. The input is a stream of bytes on a connection:
** frames are cut from it by their heads and every body goes through every
** decoder of both sides. Nothing may crash or read outside the input, and a
** request that decodes must encode back to the same bytes.
*/
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/rpc/wire.h"

using namespace rpc::wire;

namespace {

void every_decoder(const std::string& body) {
  for (uint32_t version = kFirstFrameVersion; version <= kFrameVersion; ++version) {
    rpc::Anfrage a;
    if (decode_anfrage_call(body, &a, version) && anfrage_call(a, version) != body) std::abort();
    rpc::Anfrage sent;
    sent.text1 = "0123456789";
    sent.text2 = "abc";
    sent.record = std::string(16, ' ');
    if (decode_anfrage_reply(body, &sent, version) &&
        (sent.text1.size() > 10 || sent.text2.size() > 3 || sent.record.size() > 16))
      std::abort();
  }
  int status = 0;
  uint32_t version = 0;
  int32_t v = 0;
  std::string text;
  if (check_hello(body, &status, &version) && status == 0 &&
      (version < kFirstFrameVersion || version > kFrameVersion))
    std::abort();
  decode_hello_ack(body, &status, &version);
  decode_number(body, &v);
  decode_number_text(body, &v, &text);
  decode_fault(body, &status);
  std::string challenge, response;
  if (decode_challenge(body, &challenge) && challenge.size() != 32) std::abort();
  if (decode_response(body, &response) && !response.empty() && response.size() != 32) std::abort();
  CbAbfrage c0;
  CbDatei c1;
  CbFeldinfo c2;
  CbWerte c3;
  decode_callback_call(body, &c0);
  decode_callback_call(body, &c1);
  decode_callback_call(body, &c2);
  decode_callback_call(body, &c3);
  c0.text1 = "ab";
  c2.name = "name";
  if (decode_callback_reply(body, &c0) && c0.text1.size() > 2) std::abort();
  if (decode_callback_reply(body, &c2) && c2.name.size() > 4) std::abort();
  decode_callback_reply(body, &c3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  every_decoder(bytes);
  Conn c;
  c.take(-1, bytes);
  Head h;
  std::string body;
  bool bad = false;
  for (int i = 0; i < 1000 && c.buffered_frame(&h, &body, &bad); ++i) every_decoder(body);
  int pipe = -1, page = -1;
  c.release(&body, &pipe, &page);
  return 0;
}
