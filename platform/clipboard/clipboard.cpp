/*
** The clipboard store (see platform/clipboard.h).
**
** The store keeps the data of each format that was put, byte for byte.
** Text asked for in a format that was not put is converted from the text
** format that was put last: CP850, CP1252 and UTF-16 by way of Unicode.
*/
#include "platform/clipboard.h"

#include <map>

#include "platform/kernel.h"

namespace win {

namespace {

struct Store {
  bool open = false;
  std::map<unsigned, std::string> data;
  unsigned last_text = 0;       /* text format put last */
  std::string published;        /* UTF-8 handed to the system clipboard last */
};

Store& store() {
  static Store s;
  return s;
}

bool is_text(unsigned f) { return f == CF_TEXT || f == CF_OEMTEXT || f == CF_UNICODETEXT; }

/* UTF-16 (little-endian, as CF_UNICODETEXT holds it) as UTF-8: a surrogate
** pair is one character, a lone surrogate becomes U+FFFD. */
std::string utf16_to_utf8(const std::string& w) {
  std::string out;
  for (size_t i = 0; i + 1 < w.size(); i += 2) {
    char32_t u = static_cast<unsigned char>(w[i]) | (static_cast<unsigned char>(w[i + 1]) << 8);
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < w.size()) {
      char32_t lo = static_cast<unsigned char>(w[i + 2]) | (static_cast<unsigned char>(w[i + 3]) << 8);
      if (lo >= 0xDC00 && lo < 0xE000) {
        u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
        i += 2;
      }
    }
    utf8_append(out, u);
  }
  return out;
}

/* UTF-8 as UTF-16 (little-endian); a malformed sequence becomes U+FFFD. */
std::string utf8_to_utf16(const std::string& s) {
  std::string out;
  auto unit = [&](unsigned v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
  };
  char32_t u;
  for (size_t i = 0; i < s.size();) {
    utf8_next(s, &i, &u);
    if (u >= 0x10000) {
      u -= 0x10000;
      unit(0xD800 + (u >> 10));
      unit(0xDC00 + (u & 0x3FF));
    } else {
      unit(u);
    }
  }
  return out;
}

std::string to_utf8(unsigned format, const std::string& data) {
  if (format == CF_OEMTEXT) return oem_to_utf8(data);
  if (format == CF_TEXT) return ansi_to_utf8(data);
  return utf16_to_utf8(data);
}

std::string from_utf8(unsigned format, const std::string& utf8) {
  if (format == CF_OEMTEXT) return utf8_to_oem(utf8);
  if (format == CF_TEXT) return utf8_to_ansi(utf8);
  return utf8_to_utf16(utf8);
}

/* Text data up to its terminating zero. */
std::string cut_text(unsigned format, const std::string& data) {
  if (format == CF_UNICODETEXT) {
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
      if (data[i] == 0 && data[i + 1] == 0) return data.substr(0, i);
    }
    return data.size() % 2 ? data.substr(0, data.size() - 1) : data;
  }
  size_t z = data.find('\0');
  return z == std::string::npos ? data : data.substr(0, z);
}

/* Takes over the system clipboard's text when another program put it. */
void sync_from_system(Store& s) {
  std::string utf8;
  if (!system_clipboard.fetch(&utf8, system_clipboard.ctx) || utf8.empty()) return;
  if (utf8 == s.published) return;
  s.data.clear();
  s.data[CF_UNICODETEXT] = utf8_to_utf16(utf8);
  s.last_text = CF_UNICODETEXT;
  s.published = utf8;
}

}  // namespace

bool OpenClipboard(const void*) {
  Store& s = store();
  if (s.open) return false;
  s.open = true;
  return true;
}

bool CloseClipboard() {
  Store& s = store();
  if (!s.open) return false;
  s.open = false;
  return true;
}

bool EmptyClipboard() {
  Store& s = store();
  if (!s.open) return false;
  s.data.clear();
  s.last_text = 0;
  s.published.clear();
  system_clipboard.publish(s.published, system_clipboard.ctx);
  return true;
}

bool SetClipboardData(unsigned format, const std::string& data) {
  Store& s = store();
  if (!s.open) return false;
  if (!is_text(format)) {
    s.data[format] = data;
    return true;
  }
  /* New text replaces every text format: the others are made from it. */
  s.data.erase(CF_TEXT);
  s.data.erase(CF_OEMTEXT);
  s.data.erase(CF_UNICODETEXT);
  std::string text = cut_text(format, data);
  s.data[format] = text;
  s.last_text = format;
  s.published = to_utf8(format, text);
  system_clipboard.publish(s.published, system_clipboard.ctx);
  return true;
}

std::optional<std::string> GetClipboardData(unsigned format) {
  Store& s = store();
  if (!s.open) return std::nullopt;
  if (is_text(format)) sync_from_system(s);
  auto it = s.data.find(format);
  if (it != s.data.end()) return it->second;
  if (!is_text(format) || s.last_text == 0) return std::nullopt;
  const std::string& put = s.data[s.last_text];
  if (format == CF_TEXT && s.last_text == CF_OEMTEXT) {
    std::string out(put.size(), 0);
    OemToCharBuffA(put.data(), out.data(), put.size());
    return out;
  }
  if (format == CF_OEMTEXT && s.last_text == CF_TEXT) {
    std::string out(put.size(), 0);
    CharToOemBuffA(put.data(), out.data(), put.size());
    return out;
  }
  return from_utf8(format, to_utf8(s.last_text, put));
}

bool IsClipboardFormatAvailable(unsigned format) {
  Store& s = store();
  if (is_text(format)) {
    sync_from_system(s);
    return s.last_text != 0;
  }
  return s.data.count(format) != 0;
}

namespace {

void publish_nowhere(const std::string&, void*) {}
bool fetch_nothing(std::string*, void*) { return false; }

}  // namespace

ClipboardHook system_clipboard_defaults() { return {publish_nowhere, fetch_nothing, nullptr}; }

ClipboardHook system_clipboard = system_clipboard_defaults();

}  // namespace win
