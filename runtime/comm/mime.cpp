/*
** Composing and parsing mail messages (mime.h).
*/
#include "comm/mime.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/kernel.h"

namespace zcomm {

namespace {

// Turns an OutgoingMail into the message text that is sent, and a received message back into an
// IncomingMail. compose_mail writes the headers through encode_words and encode_address, then the
// text as quoted-printable and the attachments as base64. parse_mail goes the other way:
// split_part separates headers from body, walk descends through nested multiparts, and for each
// text part decoded_body undoes the transfer encoding before to_utf8 converts the charset. No
// state is kept between calls; results travel in return values and in the output arguments that
// walk fills.
const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes give four characters; a short last group is filled with "=". The single byte "M"
// (77) gives the indexes 19 and 16 and so "TQ==". A line_length of 0 means no line breaks, as
// encoded header words need.
std::string base64(const std::string& in, size_t line_length) {
  std::string out;
  size_t col = 0;
  for (size_t i = 0; i < in.size(); i += 3) {
    unsigned v = static_cast<unsigned char>(in[i]) << 16;
    if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
    if (i + 2 < in.size()) v |= static_cast<unsigned char>(in[i + 2]);
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += i + 1 < in.size() ? kBase64[(v >> 6) & 63] : '=';
    out += i + 2 < in.size() ? kBase64[v & 63] : '=';
    col += 4;
    // With a line_length of 76 the break comes after 19 groups, that is 57 input bytes. The last
    // condition keeps a break from following the final group, so the caller adds that line end
    // itself.
    if (line_length && col >= line_length && i + 3 < in.size()) {
      out += "\r\n";
      col = 0;
    }
  }
  return out;
}

// Collects 6 bits per character and gives out a byte as soon as 8 are there. For "TQ==" the values
// 19 and 16 make 1232 in 12 bits; shifted right by 4 that is 77, "M", and the 4 bits left over are
// not written. Older bits shifted out at the top of v do no harm, as the mask takes the low 8.
std::string unbase64(const std::string& in) {
  std::string out;
  unsigned v = 0;
  int bits = 0;
  for (unsigned char c : in) {
    // strchr also finds the terminating zero of kBase64, so a zero byte has to be sorted out first
    // or it would count as a digit of value 64.
    const char* p = c ? std::strchr(kBase64, c) : nullptr;
    if (!p) continue; /* line breaks, padding, junk */
    v = (v << 6) | static_cast<unsigned>(p - kBase64);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((v >> bits) & 0xFF);
    }
  }
  return out;
}

// The callers test for -1 before they combine two digits, so an "=" or "%" without two hex digits
// after it stays in the text as written.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

/* Quoted-printable; in a header word (q) "_" is a blank. */
std::string unquote_printable(const std::string& in, bool q) {
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    if (c == '=' && i + 1 < in.size() && (in[i + 1] == '\r' || in[i + 1] == '\n')) {
      // The loop's own ++i skips the "="; the 2 or 1 added here covers CR LF or a single line-end
      // character.
      i += in[i + 1] == '\r' && i + 2 < in.size() && in[i + 2] == '\n' ? 2 : 1; /* soft line break */
    } else if (c == '=' && i + 2 < in.size() && hex_value(in[i + 1]) >= 0 && hex_value(in[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(in[i + 1]) * 16 + hex_value(in[i + 2]));
      i += 2;
    } else {
      out += q && c == '_' ? ' ' : c;
    }
  }
  return out;
}

/* The text as quoted-printable lines of at most 76 characters, CR LF. */
std::string quote_printable(const std::string& text) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  size_t col = 0;
  auto put = [&](const std::string& piece) {
    // The limit is 75 because a soft break still adds its "=" to the line. A piece goes out whole:
    // at column 74 a "=C3" would reach 77, so the break comes before it and the escape is not torn
    // apart.
    if (col + piece.size() > 75) {
      out += "=\r\n";
      col = 0;
    }
    out += piece;
    col += piece.size();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The CR of a CR LF pair is dropped here and the LF below writes both, so CR LF and a lone LF
    // give the same line end. A CR without LF is escaped as "=0D".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n') {
      /* a blank before the line end would be lost on the way */
      if (!out.empty() && (out.back() == ' ' || out.back() == '\t')) {
        char b = out.back();
        out.pop_back();
        out += b == ' ' ? "=20" : "=09";
      }
      out += "\r\n";
      col = 0;
      continue;
    }
    if ((c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t') {
      put(std::string(1, static_cast<char>(c)));
    } else {
      put(std::string{'=', hex[c >> 4], hex[c & 15]});
    }
  }
  return out;
}

// Control characters count as not plain, except the tab. That matters for header values: a subject
// holding a line break gets encoded by encode_words and cannot begin a header line of its own.
bool plain_ascii(const std::string& s) {
  for (unsigned char c : s) {
    if (c >= 127 || (c < 32 && c != '\t')) return false;
  }
  return true;
}

/* A header value: as it is when plain ASCII, else RFC 2047 words of whole
** UTF-8 characters, each at most 75 characters long. */
std::string encode_words(const std::string& utf8) {
  if (plain_ascii(utf8)) return utf8;
  std::string out, chunk;
  auto flush = [&] {
    if (chunk.empty()) return;
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + base64(chunk, 0) + "?=";
    chunk.clear();
  };
  char32_t u;
  for (size_t i = 0; i < utf8.size();) {
    const size_t start = i;
    win::utf8_next(utf8, &i, &u);
    // 45 bytes make 60 base64 characters, and the 12 of "=?UTF-8?B?" and "?=" bring the word to
    // 72, within the limit of 75. Testing before the append keeps the bytes of one character in
    // the same word.
    if (chunk.size() + (i - start) > 45) flush();
    chunk.append(utf8, start, i - start);
  }
  flush();
  return out;
}

/* "Name <a@b>" with the name encoded; a bare address stays. */
std::string encode_address(const std::string& written) {
  size_t lt = written.rfind('<');
  if (lt == std::string::npos || lt == 0) return written;
  std::string name = written.substr(0, lt);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // The outer quotes are syntax and not part of the name; left in place they would be encoded
  // along with a non-ASCII name and shown to the reader.
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  std::string enc = encode_words(name);
  // A plain name with a comma, such as Meier, Anna, needs its quotes back or it would read as two
  // recipients. An encoded name stays unquoted, because encoded words are not recognised inside a
  // quoted string.
  if (enc == name && name.find_first_of(",;:<>@\"()[]\\") != std::string::npos) enc = "\"" + name + "\"";
  return enc + " " + written.substr(lt);
}

std::string rfc5322_date(time_t t) {
  std::tm tm = win::local_time(t);
  // Mail dates need the English names whatever the locale is, so they come from tables and not
  // from strftime.
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // tm_gmtoff counts seconds, so this is the offset in minutes. The sign is printed separately
  // from the absolute value: -210 gives "-0330", while -30 divided by 60 is 0 and would lose its
  // minus.
  long off = static_cast<long>(tm.tm_gmtoff) / 60;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[tm.tm_wday], tm.tm_mday,
                months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec, off < 0 ? '-' : '+',
                (off < 0 ? -off : off) / 60, (off < 0 ? -off : off) % 60);
  return buf;
}

/* A file name parameter: plain when ASCII, else RFC 2231. */
std::string name_parameter(const char* key, const std::string& utf8) {
  // A quote or backslash would need escaping inside the quoted form, so such a name takes the
  // percent form as well. "Größe.pdf" becomes Gr%C3%B6%C3%9Fe.pdf after the UTF-8'' prefix.
  if (plain_ascii(utf8) && utf8.find_first_of("\"\\") == std::string::npos)
    return std::string(key) + "=\"" + utf8 + "\"";
  static const char hex[] = "0123456789ABCDEF";
  std::string v;
  for (unsigned char c : utf8) {
    if (std::isalnum(c) || std::strchr("!#$&+-.^_`|~", c)) v += static_cast<char>(c);
    else v += std::string{'%', hex[c >> 4], hex[c & 15]};
  }
  return std::string(key) + "*=UTF-8''" + v;
}

// Works byte by byte and keeps the length, which parameter() relies on when it uses positions
// found in the lowered copy on the original. The cast is needed because tolower is undefined for
// negative char values.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

/* A charset label that iconv may be asked about: letters, digits and
** "-_.:", as charset names are; a label with anything else (a "/" that
** would name a conversion of its own, a blank) is taken for unknown. */
bool plain_charset_name(const std::string& cs) {
  if (cs.empty() || cs.size() > 40) return false;
  for (unsigned char c : cs) {
    if (!std::isalnum(c) && !std::strchr("-_.:", c)) return false;
  }
  return true;
}

/* Bytes of a charset as UTF-8, by the C library's iconv: every charset it
** knows (ISO-8859-15 with its euro sign, ISO-8859-2, KOI8-R, UTF-16 ...).
** The labels of Latin-1 and of ASCII are read as windows-1252, as mail
** readers and browsers read them: mail so labelled carries that code
** page's quotation marks and dashes in 0x80..0x9F, where Latin-1 has
** control characters nobody writes. UTF-8, no label and a label iconv does
** not know are read as UTF-8. A byte that is no character of its charset
** becomes U+FFFD, so the result is always well-formed UTF-8. */
std::string to_utf8(const std::string& bytes, const std::string& charset) {
  std::string cs = lower(trim(charset));
  if (cs == "us-ascii" || cs == "ascii" || cs == "iso-8859-1" || cs == "iso8859-1" || cs == "latin1" ||
      cs == "l1")
    cs = "windows-1252";
  if (cs.empty() || cs == "utf-8" || cs == "utf8" || !plain_charset_name(cs)) return win::utf8_repaired(bytes);
  std::string out;
  if (!win::charset_to_utf8(bytes, cs.c_str(), &out)) return win::utf8_repaired(bytes);
  return out;
}

/* ---------------------------------------------------------------- parsing */

struct Header {
  std::string name; /* lower case */
  std::string value;
};

/* Splits a part into its headers (unfolded) and its body. */
void split_part(const std::string& part, std::vector<Header>* headers, std::string* body) {
  size_t pos = 0;
  std::string current;
  // Stores the header collected so far. It runs when the next header or the end shows that no
  // continuation line can follow; a line without a colon is dropped.
  auto finish = [&] {
    size_t colon = current.find(':');
    if (colon != std::string::npos) headers->push_back({lower(trim(current.substr(0, colon))), trim(current.substr(colon + 1))});
    current.clear();
  };
  while (pos < part.size()) {
    size_t end = part.find('\n', pos);
    if (end == std::string::npos) end = part.size();
    std::string line = part.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos = end + 1;
    if (line.empty()) {
      // The first empty line ends the headers. A part that begins with one therefore has no
      // headers at all, and walk treats it as text/plain.
      finish();
      *body = pos < part.size() ? part.substr(pos) : "";
      return;
    }
    // A line that begins with a blank or tab continues the header before it; the fold becomes a
    // single blank.
    if ((line[0] == ' ' || line[0] == '\t') && !current.empty()) {
      current += " " + trim(line);
    } else {
      finish();
      current = line;
    }
  }
  finish();
  body->clear();
}

// The name must be given in lower case, as split_part stores it. Of repeated headers the first
// counts, and a missing one reads as empty.
std::string header(const std::vector<Header>& hs, const char* name) {
  for (const Header& h : hs) {
    if (h.name == name) return h.value;
  }
  return "";
}

/* A parameter of a structured header value ("text/plain; charset=utf-8"),
** including RFC 2231 name*=charset''%XX. */
std::string parameter(const std::string& value, const std::string& key) {
  // The search runs in the lowered copy, but the result is cut from the original, since boundaries
  // and file names must keep their case. The key has to be passed in lower case.
  std::string lv = lower(value);
  for (const std::string& k : {key + "*", key}) {
    size_t at = 0;
    while ((at = lv.find(k, at)) != std::string::npos) {
      // Without this test "name" would be found inside "filename=". The key has to follow a
      // semicolon, blank or tab, so the word at the very start of the value is not taken for a
      // parameter either.
      bool starts = at > 0 && (lv[at - 1] == ';' || lv[at - 1] == ' ' || lv[at - 1] == '\t');
      size_t eq = at + k.size();
      while (eq < lv.size() && lv[eq] == ' ') ++eq;
      if (!starts || eq >= lv.size() || lv[eq] != '=') {
        at += k.size();
        continue;
      }
      size_t v = eq + 1;
      while (v < value.size() && value[v] == ' ') ++v;
      std::string out;
      if (v < value.size() && value[v] == '"') {
        for (size_t i = v + 1; i < value.size() && value[i] != '"'; ++i) {
          // Inside quotes a backslash makes the next character literal, so an escaped quote does
          // not end the value.
          if (value[i] == '\\' && i + 1 < value.size()) ++i;
          out += value[i];
        }
      } else {
        size_t end = value.find(';', v);
        out = trim(value.substr(v, end == std::string::npos ? std::string::npos : end - v));
      }
      if (k.back() == '*') {
        size_t q = out.find("''");
        std::string cs = q == std::string::npos ? "" : out.substr(0, q);
        std::string raw;
        std::string pct = q == std::string::npos ? out : out.substr(q + 2);
        for (size_t i = 0; i < pct.size(); ++i) {
          if (pct[i] == '%' && i + 2 < pct.size() && hex_value(pct[i + 1]) >= 0 && hex_value(pct[i + 2]) >= 0) {
            raw += static_cast<char>(hex_value(pct[i + 1]) * 16 + hex_value(pct[i + 2]));
            i += 2;
          } else {
            raw += pct[i];
          }
        }
        return to_utf8(raw, cs);
      }
      // Some mail programs write encoded words into a plain name= or filename=, so these are
      // decoded too.
      return decode_header(out);
    }
  }
  return "";
}

// Encodings other than these two, such as 7bit and 8bit, leave the body as it is. The result is
// still in the charset of the part.
std::string decoded_body(const std::vector<Header>& hs, const std::string& body) {
  std::string enc = lower(trim(header(hs, "content-transfer-encoding")));
  if (enc == "base64") return unbase64(body);
  if (enc == "quoted-printable") return unquote_printable(body, false);
  return body;
}

std::string without_tags(const std::string& html) {
  std::string out;
  bool in_tag = false;
  for (char c : html) {
    if (c == '<') in_tag = true;
    else if (c == '>') in_tag = false;
    else if (!in_tag) out += c;
  }
  return out;
}

// Sorts one part into the mail: a multipart is cut up and each piece walked in turn, anything else
// becomes the text, the HTML or an attachment. The html string is carried through the recursion so
// that parse_mail can decide at the end whether it is needed.
void walk(const std::string& part, IncomingMail* m, std::string* html, int depth) {
  std::vector<Header> hs;
  std::string body;
  split_part(part, &hs, &body);
  std::string ctype = header(hs, "content-type");
  std::string type = lower(trim(ctype.substr(0, ctype.find(';'))));
  if (type.empty()) type = "text/plain";
  if (type.rfind("multipart/", 0) == 0) {
    std::string boundary = parameter(ctype, "boundary");
    // The depth limit bounds the recursion on a message whose multiparts are nested very deeply; a
    // multipart at depth 16 is not opened and adds nothing.
    if (boundary.empty() || depth >= 16) return;
    const std::string delim = "--" + boundary;
    size_t pos = body.find(delim);
    while (pos != std::string::npos) {
      size_t start = body.find('\n', pos);
      if (start == std::string::npos) return;
      // Two dashes right after the delimiter mark the end of the multipart; what follows them is
      // ignored.
      if (body.compare(pos + delim.size(), 2, "--") == 0) return;
      ++start;
      // The line feed is part of the search because the line end before a delimiter belongs to the
      // delimiter. Its CR, if there is one, is removed from the piece below.
      size_t next = body.find("\n" + delim, start);
      // When no further delimiter comes, as in a message cut short, the rest of the body counts as
      // the last piece.
      size_t end = next == std::string::npos ? body.size() : next;
      std::string sub = body.substr(start, end - start);
      if (!sub.empty() && sub.back() == '\r') sub.pop_back();
      walk(sub, m, html, depth + 1);
      pos = next == std::string::npos ? std::string::npos : next + 1;
    }
    return;
  }
  std::string disposition = header(hs, "content-disposition");
  std::string name = parameter(disposition, "filename");
  if (name.empty()) name = parameter(ctype, "name");
  // A file name alone makes a part an attachment, even if it is marked inline or is plain text.
  bool attachment = lower(disposition).rfind("attachment", 0) == 0 || !name.empty();
  std::string data = decoded_body(hs, body);
  // The first text that is not empty wins. Later unnamed text parts are neither appended nor saved
  // as attachments.
  if (!attachment && type == "text/plain" && m->text.empty()) {
    m->text = to_utf8(data, parameter(ctype, "charset"));
  } else if (!attachment && type == "text/html" && html->empty()) {
    *html = to_utf8(data, parameter(ctype, "charset"));
  } else if (attachment || type.rfind("text/", 0) != 0) {
    // A part without a name, for instance an image with no file name, gets the fallback name of
    // safe_file_name.
    m->attachments.push_back({safe_file_name(name), type, data});
  }
}

/* "Tue, 05 Mar 2024 10:00:00 +0100" as a time; 0 when it does not read. */
time_t parse_date(const std::string& value) {
  static const char* months = "janfebmaraprmayjunjulaugsepoctnovdec";
  std::string v = value;
  if (size_t comma = v.find(','); comma != std::string::npos) v = v.substr(comma + 1);
  int day = 0, year = 0, h = 0, mi = 0, s = 0;
  char mon[4] = {};
  char zone[8] = {};
  // Six fields are enough because the zone may be missing. A date without seconds stops at five
  // and is read again with the shorter pattern.
  if (std::sscanf(v.c_str(), "%d %3s %d %d:%d:%d %7s", &day, mon, &year, &h, &mi, &s, zone) < 6) {
    s = 0;
    if (std::sscanf(v.c_str(), "%d %3s %d %d:%d %7s", &day, mon, &year, &h, &mi, zone) < 5) return 0;
  }
  // The position divided by 3 is the month: "mar" is found at 6 and gives 2, which is March in
  // tm_mon.
  const char* m = std::strstr(months, lower(mon).c_str());
  if (!m || lower(mon).size() != 3) return 0;
  // Two-digit years are split at 50: 49 becomes 2049 and 50 becomes 1950.
  if (year < 100) year += year < 50 ? 2000 : 1900;
  std::tm tm = {};
  tm.tm_year = year - 1900;
  tm.tm_mon = static_cast<int>((m - months) / 3);
  tm.tm_mday = day;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // timegm reads the fields as UTC, so the result does not depend on the local time zone.
  time_t t = timegm(&tm);
  // The offset is subtracted to get to UTC: 10:00:00 +0100 gives 60 minutes and so 09:00:00 UTC.
  // Without a numeric offset the time counts as UTC.
  if ((zone[0] == '+' || zone[0] == '-') && std::strlen(zone) == 5) {
    int off = ((zone[1] - '0') * 10 + (zone[2] - '0')) * 60 + (zone[3] - '0') * 10 + (zone[4] - '0');
    t -= (zone[0] == '-' ? -off : off) * 60;
  }
  return t;
}

}  // namespace

std::vector<std::string> address_list(const std::string& text) {
  std::vector<std::string> out;
  bool quoted = false, bracket = false;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    // One step past the end a separator is assumed, which completes the last entry. That step ends
    // the entry even when a quote or bracket was left open.
    const char c = i < text.size() ? text[i] : ';';
    if (c == '\\' && quoted && i + 1 < text.size()) {
      ++i; /* the character after it is quoted: skip it */
      continue;
    }
    if (c == '"' && !bracket) quoted = !quoted;
    else if (c == '<' && !quoted) bracket = true;
    else if (c == '>' && !quoted) bracket = false;
    if (i < text.size() && ((c != ';' && c != ',') || quoted || bracket)) continue;
    std::string a = trim(text.substr(start, i - start));
    if (!a.empty()) out.push_back(a);
    start = i + 1;
  }
  return out;
}

// Takes what stands between the last "<" and the last ">", or the whole trimmed text if there is
// no such pair. Whether the result is a usable address is for the caller to check.
std::string bare_address(const std::string& written) {
  size_t lt = written.rfind('<'), gt = written.rfind('>');
  if (lt != std::string::npos && gt != std::string::npos && gt > lt) return trim(written.substr(lt + 1, gt - lt - 1));
  return trim(written);
}

std::string mime_type_of(const std::string& file_name) {
  static const struct {
    const char* ext;
    const char* type;
  } types[] = {
      {"pdf", "application/pdf"},   {"txt", "text/plain"},       {"csv", "text/csv"},
      {"htm", "text/html"},         {"html", "text/html"},       {"xml", "application/xml"},
      {"jpg", "image/jpeg"},        {"jpeg", "image/jpeg"},      {"png", "image/png"},
      {"gif", "image/gif"},         {"bmp", "image/bmp"},        {"tif", "image/tiff"},
      {"tiff", "image/tiff"},       {"zip", "application/zip"},  {"gz", "application/gzip"},
      {"wav", "audio/wav"},         {"mp3", "audio/mpeg"},       {"rtf", "application/rtf"},
      {"doc", "application/msword"}, {"xls", "application/vnd.ms-excel"},
      {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
      {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
      {"odt", "application/vnd.oasis.opendocument.text"},
      {"ods", "application/vnd.oasis.opendocument.spreadsheet"},
  };
  // The last dot decides, so "a.tar.gz" is looked up as "gz". Case does not matter, and an unknown
  // or missing extension gives the general binary type.
  size_t dot = file_name.rfind('.');
  if (dot == std::string::npos) return "application/octet-stream";
  std::string ext = lower(file_name.substr(dot + 1));
  for (const auto& t : types) {
    if (ext == t.ext) return t.type;
  }
  return "application/octet-stream";
}

// Applied to names on the way out and to names from received mail, whose sender chose them freely.
// Both kinds of slash end a folder part, so "..\x/a.txt" becomes "a.txt"; save_attachment then
// puts its own folder in front.
std::string safe_file_name(const std::string& utf8) {
  std::string n = utf8;
  if (size_t slash = n.find_last_of("/\\"); slash != std::string::npos) n = n.substr(slash + 1);
  std::string out;
  // Control characters and colons are left out and not replaced: "C:a.txt" becomes "Ca.txt".
  for (char32_t u : win::utf8_decode(n)) {
    if (u >= 32 && u != 127 && u != ':') win::utf8_append(out, u);
  }
  out = trim(out);
  /* the last whole characters that fit into 200 bytes */
  char32_t u;
  // Bytes are cut from the front, so the extension at the end survives in a name that is too long.
  size_t cut = 0;
  while (out.size() - cut > 200) win::utf8_next(out, &cut, &u);
  out.erase(0, cut);
  // The two dot names mean folders and an empty name cannot be opened, so all three are replaced.
  if (out.empty() || out == "." || out == "..") out = "anhang";
  return out;
}

// Decodes words of the form =?charset?B or Q?text?= and copies what lies between them. As soon as
// one of the marks is not found, the rest of the value is copied unchanged.
std::string decode_header(const std::string& value) {
  std::string out;
  size_t pos = 0;
  bool last_was_word = false;
  while (pos < value.size()) {
    size_t start = value.find("=?", pos);
    size_t q1 = start == std::string::npos ? start : value.find('?', start + 2);
    size_t q2 = q1 == std::string::npos ? q1 : value.find('?', q1 + 1);
    // The search starts behind the third question mark. In =?UTF-8?Q?=C3=BC?= that mark and the
    // "=" after it would otherwise pass for the end of the word.
    size_t end = q2 == std::string::npos ? q2 : value.find("?=", q2 + 1);
    if (end == std::string::npos) {
      out += value.substr(pos);
      break;
    }
    std::string between = value.substr(pos, start - pos);
    /* blanks between two encoded words are dropped */
    if (!(last_was_word && trim(between).empty())) out += between;
    std::string charset = value.substr(start + 2, q1 - start - 2);
    // A language may follow the charset after a "*", as in "utf-8*de"; it is cut off because iconv
    // would not know the label.
    if (size_t star = charset.find('*'); star != std::string::npos) charset.resize(star);
    char enc = static_cast<char>(std::toupper(static_cast<unsigned char>(q1 + 1 < value.size() ? value[q1 + 1] : 0)));
    std::string text = value.substr(q2 + 1, end - q2 - 1);
    std::string raw = enc == 'B' ? unbase64(text) : enc == 'Q' ? unquote_printable(text, true) : text;
    out += to_utf8(raw, charset);
    last_was_word = true;
    pos = end + 2;
  }
  return out;
}

// Splits the list before decoding, since a decoded name may contain a comma. The result is again a
// list that address_list can split, which READ_MAIL needs to join the entries with its own
// separator.
std::string decode_addresses(const std::string& value) {
  std::string out;
  for (const std::string& a : address_list(value)) {
    std::string d = decode_header(a);
    size_t lt = d.rfind('<');
    if (d != a && lt != std::string::npos && lt > 0) {
      std::string name = trim(d.substr(0, lt));
      const bool quoted_already = name.size() >= 2 && name.front() == '"' && name.back() == '"';
      if (!quoted_already && name.find_first_of(",;\"") != std::string::npos) {
        std::string quoted = "\"";
        // A quote inside the name is written with a backslash, which address_list skips together
        // with the character after it.
        for (char c : name) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
        d = quoted + "\" " + d.substr(lt);
      }
    }
    out += (out.empty() ? "" : ", ") + d;
  }
  return out;
}

std::string compose_mail(const OutgoingMail& m) {
  std::random_device rd;
  char boundary[48];
  // The "=_" at the start cannot occur in the encoded bodies: quote_printable follows "=" with hex
  // digits or a line end, and base64 has no "_". So no line of a body can be mistaken for a
  // delimiter.
  std::snprintf(boundary, sizeof boundary, "=_zolm_%08x%08x", rd(), rd());
  std::string h;
  h += "Date: " + rfc5322_date(m.date) + "\r\n";
  h += "From: " + (m.from_name.empty() ? m.from : encode_address(m.from_name + " <" + m.from + ">")) + "\r\n";
  // Writes one recipient per line, folded with a leading blank. Bcc recipients have no place in
  // OutgoingMail; SEND_MAIL hands them to the server as envelope recipients, which keeps them out
  // of the headers.
  auto list = [&](const char* name, const std::vector<std::string>& as) {
    if (as.empty()) return;
    h += name;
    for (size_t i = 0; i < as.size(); ++i) h += (i ? ",\r\n " : " ") + encode_address(as[i]);
    h += "\r\n";
  };
  list("To:", m.to);
  list("Cc:", m.cc);
  h += "Subject: " + encode_words(m.subject) + "\r\n";
  if (!m.message_id.empty()) h += "Message-ID: " + m.message_id + "\r\n";
  h += "MIME-Version: 1.0\r\n";
  const std::string text_headers = "Content-Type: text/plain; charset=UTF-8\r\n"
                                   "Content-Transfer-Encoding: quoted-printable\r\n";
  /* The line end before a boundary belongs to the boundary: a text that
  ** ends in a line end keeps it only with one more. */
  const std::string text = quote_printable(m.text);
  // A mail without attachments has no boundary after the text, so a line end is added here if the
  // text does not already finish with one.
  const bool ends_line = text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0;
  if (m.attachments.empty()) return h + text_headers + "\r\n" + text + (ends_line ? "" : "\r\n");
  std::string out = h + "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
  out += "This is a message in MIME format.\r\n";
  // The CR LF after the text belongs to the next boundary: "Hallo" with a line end goes out with
  // two, and walk takes one off again when it reads the mail.
  out += std::string("--") + boundary + "\r\n" + text_headers + "\r\n" + text + "\r\n";
  for (const Attachment& a : m.attachments) {
    out += std::string("--") + boundary + "\r\n";
    out += "Content-Type: " + a.type + "; " + name_parameter("name", a.name) + "\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; " + name_parameter("filename", a.name) + "\r\n\r\n";
    out += base64(a.content, 76) + "\r\n";
  }
  out += std::string("--") + boundary + "--\r\n";
  return out;
}

// The header fields come from the outermost headers; walk then splits the same message again to
// collect text and attachments. A missing header gives an empty field, and a date that is missing
// or does not read gives 0, for which READ_MAIL leaves its variable empty.
IncomingMail parse_mail(const std::string& message) {
  IncomingMail m;
  std::vector<Header> hs;
  std::string body;
  split_part(message, &hs, &body);
  m.from = decode_addresses(header(hs, "from"));
  m.to = decode_addresses(header(hs, "to"));
  m.cc = decode_addresses(header(hs, "cc"));
  m.subject = decode_header(header(hs, "subject"));
  m.date = parse_date(header(hs, "date"));
  std::string html;
  walk(message, &m, &html, 0);
  // HTML serves as the text when no plain text was found; otherwise it is not kept.
  if (m.text.empty() && !html.empty()) m.text = without_tags(html);
  return m;
}

}  // namespace zcomm
