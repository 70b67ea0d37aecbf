/*
** Fuzz target: a message as an IMAP server hands it to READ_MAIL, taken
** apart (headers, encoded words, multiparts, transfer encodings), and the
** names of its attachments checked to be plain file names.
*/
#include <cstddef>
#include <cstdint>
#include <string>

#include "comm/mime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  zcomm::IncomingMail m = zcomm::parse_mail(text);
  for (const zcomm::Attachment& a : m.attachments) {
    if (a.name.empty() || a.name == "." || a.name == ".." || a.name.find('/') != std::string::npos) __builtin_trap();
  }
  zcomm::decode_header(text);
  return 0;
}
