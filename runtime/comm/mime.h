/*
** Mail messages as text: composing the message SEND_MAIL sends and taking
** apart the message READ_MAIL fetches. Pure functions on strings, without a
** network, so that the fuzz target and the tests reach them directly.
**
** Composing writes UTF-8: header words outside ASCII as RFC 2047 encoded
** words, the text as quoted-printable, attachments as base64 MIME parts
** whose type comes from the file name. Parsing accepts what mail servers
** hand out: folded headers, encoded words and texts in every charset the
** C library's iconv knows (Latin-1 read as windows-1252, as mail readers
** do), base64 and quoted-printable bodies, nested multiparts (up
** to a depth of 16; deeper parts are left out), and never reads past the
** text it is given.
*/
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace zcomm {

struct Attachment {
  std::string name;    /* file name without folder, UTF-8 */
  std::string type;    /* "application/pdf" */
  std::string content; /* the bytes */
};

struct OutgoingMail {
  std::string from, from_name;            /* UTF-8 */
  std::vector<std::string> to, cc;        /* addresses as written ("Name <a@b>" or "a@b") */
  std::string subject, text;              /* UTF-8; text lines end in LF or CR LF */
  std::vector<Attachment> attachments;
  time_t date = 0;
  std::string message_id;                 /* "<...>" */
};

/* The message as sent (CR LF line ends, ending in CR LF). */
std::string compose_mail(const OutgoingMail& m);

/* The addresses of a list written by a user or a header: split at ";" and
** "," outside double quotes and angle brackets (so that "Groß, Bernd"
** <b@x.de> stays one), blanks around each dropped, empty ones left out. */
std::vector<std::string> address_list(const std::string& text);
/* The bare address of "Name <a@b>" or "a@b". */
std::string bare_address(const std::string& written);
/* The MIME type of a file name by its extension ("application/octet-stream"
** for one it does not know). */
std::string mime_type_of(const std::string& file_name);

struct IncomingMail {
  std::string from, to, cc, subject, text; /* UTF-8; to and cc as written, joined by ", " */
  time_t date = 0;                         /* 0 when the message has none that reads */
  std::vector<Attachment> attachments;
};
/* The parts of a fetched message (header and body as the server sent it). */
IncomingMail parse_mail(const std::string& message);

/* Decodes RFC 2047 encoded words in a header value to UTF-8. */
std::string decode_header(const std::string& value);
/* An address header (From, To, Cc) decoded to UTF-8, its addresses joined
** by ", ": a name that its encoded words hid a "," ";" or '"' in comes back
** in double quotes, so that address_list splits the result as the sender
** meant it. */
std::string decode_addresses(const std::string& value);

/* The attachment's name made safe to be a file name in a folder: no folder
** part, no control character, not "." or "..", at most 200 bytes; "anhang"
** when nothing is left. */
std::string safe_file_name(const std::string& utf8);

}  // namespace zcomm
