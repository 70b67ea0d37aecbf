/*
** Text form of libraries: quoting, parsing, records as blocks.
**
** Every byte of a record is written: a field that differs from a record
** cleared by its layout (the layout of its kind) is written with its value (trailing blanks of a text are padding
** and left out), a field that does not differ is left out and reads back as
** cleared. Text is converted between code page 850 and UTF-8 by character,
** so the 256 byte values map one to one; the control bytes, DEL and the two
** characters that show nothing (soft hyphen, no-break space) are written as
** \xHH so that a reader sees them.
*/
#include "workbench/descriptions/textform.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/kernel.h"
#include "values/bytescan.h"

namespace zdesc::text {

namespace {

/* s without the blanks, tabs and CRs around it (a view into s). */
inline __attribute__((always_inline)) std::string_view trim_view(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

std::string trim_right_blanks(std::string_view s) {
  size_t b = s.size();
  while (b > 0 && s[b - 1] == ' ') --b;
  return std::string(s.substr(0, b));
}

/* One UTF-8 character at s[i]; advances i. -1 when malformed. */
long next_utf8(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int n = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (n < 0 || i + static_cast<size_t>(n) >= s.size()) return -1;
  long u = c & (0x3F >> n);
  for (int k = 1; k <= n; ++k) {
    unsigned char d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((d & 0xC0) != 0x80) return -1;
    u = (u << 6) | (d & 0x3F);
  }
  i += static_cast<size_t>(n) + 1;
  return u;
}

/* The first LF or CR in [from, size) of text, or size. */
size_t line_end(const char* text, size_t from, size_t size) {
  const char* p = text + from;
  const char* lf = static_cast<const char*>(std::memchr(p, '\n', size - from));
  const size_t n = lf ? static_cast<size_t>(lf - p) : size - from;
  const char* cr = static_cast<const char*>(std::memchr(p, '\r', n));
  return from + (cr ? static_cast<size_t>(cr - p) : n);
}

/* The bytes that do not stand for themselves in quotes: a quote, a
** backslash and every byte beyond ASCII. */
constexpr zolm::ByteSet kNotPlain = zolm::byte_set({'"', '\\'}, 0, 127);

/* Whether s holds no quote, no backslash and nothing beyond ASCII: its
** bytes stand for themselves. */
bool plain_bytes(std::string_view s) { return zolm::first_of<kNotPlain>(s.data(), s.size()) == s.size(); }

/* The bytes a key is made of: "a".."z", "0".."9" and "_". */
constexpr auto kKeyByte = [] {
  std::array<bool, 256> t{};
  for (int c = 'a'; c <= 'z'; ++c) t[static_cast<size_t>(c)] = true;
  for (int c = '0'; c <= '9'; ++c) t[static_cast<size_t>(c)] = true;
  t['_'] = true;
  return t;
}();

/* The bytes that end a plain value in quotes: a quote, a backslash, a
** line end and every byte beyond ASCII. */
constexpr zolm::ByteSet kEndsPlain = zolm::byte_set({'"', '\\', '\n', '\r'}, 0, 127);

/* The first byte in [p, end) that ends a plain value in quotes, or end. */
const char* plain_end(const char* p, const char* end) {
  return p + zolm::first_of<kEndsPlain>(p, static_cast<size_t>(end - p));
}

/* The common line inside a block, read at once: a key, "=", and a value
** in quotes whose bytes stand for themselves, ended by LF right behind the
** closing quote (blanks and tabs only around the "="), wholly in [s, end).
** Everything else (blanks at its ends, CR, escapes, "library", a head, a
** comment, a line cut by the end of the window) is left to the general
** reading: false. The pair it gives is the one the general reading gives,
** marked plain; *next is the start of the next line. */
inline bool plain_pair(const char* s, const char* end, Pair* pair, const char** next) {
  const char* p = s;
  std::string_view key;
  if (end - s >= 8 && std::memcmp(s, "line = \"", 8) == 0) {
    /* a line of a macro as zolm-dump writes it, the line most texts are
    ** made of: its key and "=" taken at once */
    key = std::string_view(s, 4);
    p = s + 7;
  } else {
    while (p < end && kKeyByte[static_cast<unsigned char>(*p)]) ++p;
    key = std::string_view(s, static_cast<size_t>(p - s));
    if (key.empty() || key == "library") return false;
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p == end || *p != '=') return false;
    ++p;
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p == end || *p != '"') return false;
  }
  const char* close = plain_end(p + 1, end);
  if (end - close < 2 || close[0] != '"' || close[1] != '\n') return false;
  pair->key = key;
  pair->value = std::string_view(p, static_cast<size_t>(close + 1 - p));
  pair->plain = true;
  *next = close + 2;
  return true;
}

bool is_key_name(std::string_view k) {
  return !k.empty() && std::all_of(k.begin(), k.end(),
                                   [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::string at(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

std::string field_names(const Layout& l) {
  std::string s;
  for (int i = 0; i < l.nfields; ++i) s += (i ? ", " : "") + std::string(l.fields[i].name);
  return s;
}

}  // namespace

std::string quote(std::string_view cp850) {
  std::string out = "\"";
  for (char ch : cp850) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F || c == 0xF0 || c == 0xFF) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += win::oem_to_utf8(std::string_view(&ch, 1));
    }
  }
  return out + "\"";
}

bool value_bytes(std::string_view written, std::string* out, bool* quoted, std::string* error) {
  out->clear();
  std::string_view s = written;
  *quoted = !s.empty() && s[0] == '"';
  size_t i = *quoted ? 1 : 0;
  bool closed = false;
  while (i < s.size()) {
    char c = s[i];
    if (*quoted && c == '"') {
      closed = true;
      ++i;
      break;
    }
    if (*quoted && c == '\\') {
      if (i + 1 >= s.size()) break;
      char e = s[i + 1];
      if (e == '"' || e == '\\') {
        *out += e;
        i += 2;
        continue;
      }
      auto hexval = [](char h) {
        return h >= '0' && h <= '9'   ? h - '0'
               : h >= 'a' && h <= 'f' ? h - 'a' + 10
               : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                      : -1;
      };
      if (e == 'x' && i + 3 < s.size() && hexval(s[i + 2]) >= 0 && hexval(s[i + 3]) >= 0) {
        *out += static_cast<char>(hexval(s[i + 2]) * 16 + hexval(s[i + 3]));
        i += 4;
        continue;
      }
      *error = "unknown escape \\" + std::string(1, e) + " (known: \\\" \\\\ \\xHH)";
      return false;
    }
    if (!*quoted && c == '"') {
      *error = "a quote inside a value without quotes";
      return false;
    }
    long u = next_utf8(s, i);
    if (u < 0) {
      *error = "the text is not UTF-8";
      return false;
    }
    if (u < 0x80) {
      *out += static_cast<char>(u);
      continue;
    }
    int b = win::unicode_to_oem(static_cast<char32_t>(u), -1);
    if (b < 0) {
      char hex[24];
      std::snprintf(hex, sizeof hex, "U+%04lX", u);
      *error = std::string("the character ") + hex + " is not in code page 850";
      return false;
    }
    *out += static_cast<char>(b);
  }
  if (*quoted && !closed) {
    *error = "the closing quote is missing";
    return false;
  }
  if (*quoted && i != s.size()) {
    *error = "text after the closing quote";
    return false;
  }
  return true;
}

bool value_view(std::string_view written, std::string* scratch, std::string_view* out, bool* quoted,
                std::string* error) {
  const bool q = !written.empty() && written[0] == '"';
  /* the bytes as written: no quote inside, no escape, nothing beyond ASCII */
  const std::string_view inner =
      q ? (written.size() >= 2 && written.back() == '"' ? written.substr(1, written.size() - 2) : std::string_view())
        : written;
  const bool plain = (!q || written.size() >= 2) && plain_bytes(inner);
  if (plain && (!q || written.back() == '"')) {
    *quoted = q;
    *out = inner;
    return true;
  }
  if (!value_bytes(written, scratch, quoted, error)) return false;
  *out = *scratch;
  return true;
}

namespace {

/* The window of a stream: a buffer kept for the process and reused, its
** pages provided at once (a fault for each fresh page is dear on a virtual
** machine), grown only when a block does not fit. */
struct Window {
  std::unique_ptr<char[]> bytes;
  size_t capacity = 0;
};

/* What the parser reads: a whole text in memory, or a window of a stream
** that is refilled and reused. Bytes [0, size) of base are there; keep is
** the first byte still needed (the start of the block being read, whose
** pairs view the window), pos the next byte to read. refill drops the bytes
** before keep, moves the rest to the front and reads behind them, growing
** the window only when a block fills it whole; the pairs of the open block
** move with their bytes. */
struct Feed {
  const char* base = nullptr;
  size_t size = 0, pos = 0, keep = 0;
  bool eof = true;
  const ReadFn* read = nullptr;
  Window* window = nullptr;

  /* false at the end of the text or when the read failed (*failed set) */
  bool refill(Block& block, bool* failed) {
    if (eof) return false;
    Window& w = *window;
    const char* old = base;
    const size_t shift = keep;
    if (shift > 0) std::memmove(w.bytes.get(), w.bytes.get() + shift, size - shift);
    size -= shift;
    pos -= shift;
    keep = 0;
    if (size == w.capacity) {
      const size_t grown = std::max<size_t>(2 * w.capacity, 4096);
      /* its pages are touched as the reads fill them: a window grown for
      ** one long line (a binary file given by mistake) is not filled ahead */
      std::unique_ptr<char[]> more(new char[grown]);
      std::memcpy(more.get(), w.bytes.get(), size);
      w.bytes = std::move(more);
      w.capacity = grown;
    }
    base = w.bytes.get();
    for (Pair& p : block.pairs) {
      p.key = std::string_view(base + (p.key.data() - old) - shift, p.key.size());
      p.value = std::string_view(base + (p.value.data() - old) - shift, p.value.size());
    }
    const long n = (*read)(w.bytes.get() + size, w.capacity - size);
    if (n < 0) {
      *failed = true;
      return false;
    }
    size += static_cast<size_t>(n);
    eof = n == 0;
    return true;
  }
};

bool parse_feed(Feed& f, const std::function<bool(const Section&)>& each_section,
                const std::function<bool(const Section&, const Block&)>& each_block, std::string* error) {
  error->clear();
  Section section;      /* the section being read, without its blocks */
  Block block;          /* the block being read; its pairs vector is reused */
  bool in_section = false, head_told = false, in_block = false, failed = false;
  /* the section's head is told before its first block, or at its end */
  const auto tell_head = [&] {
    if (!in_section || head_told) return true;
    head_told = true;
    return each_section(section);
  };
  const auto close_block = [&] {
    if (!in_block) return true;
    in_block = false;
    return each_block(section, block);
  };
  int line = 0;
  /* the byte-order mark some editors put before UTF-8 text */
  while (f.size < 3 && f.refill(block, &failed)) {
  }
  if (failed) return false;
  f.pos = std::string_view(f.base, f.size).substr(0, 3) == "\xef\xbb\xbf" ? 3 : 0;
  Pair pair;
  for (;;) {
    /* inside a block: its plain pairs, empty lines and the head of the
    ** next block, each whole in the window and ended by LF, read at once */
    while (head_told && in_block) {
      const char* p = f.base + f.pos;
      const size_t left = f.size - f.pos;
      const char* next = nullptr;
      if (plain_pair(p, p + left, &pair, &next)) {
        pair.line = ++line;
        block.pairs.push_back(pair);
        f.pos = static_cast<size_t>(next - f.base);
      } else if (left > 0 && *p == '\n') {
        ++line;
        ++f.pos;
      } else if ((left >= 8 && std::memcmp(p, "[macro]\n", 8) == 0) ||
                 (left >= 9 && std::memcmp(p, "[record]\n", 9) == 0)) {
        ++line;
        if (!close_block()) return false;
        in_block = true;
        f.keep = f.pos;
        const size_t kind = p[1] == 'm' ? 5 : 6;
        block.kind.assign(p + 1, kind);
        block.line = line;
        block.pairs.clear();
        f.pos += kind + 3;
      } else {
        break;
      }
    }
    /* a line ends in LF, CR LF or CR alone; the window holds the whole
    ** line and the byte behind a CR, or the text ends */
    if (!in_block) f.keep = f.pos;
    size_t end = f.pos;
    for (;;) {
      end = line_end(f.base, end, f.size);
      if (end + (end < f.size && f.base[end] == '\r') < f.size || f.eof) break;
      const size_t before = f.keep;
      if (!f.refill(block, &failed)) {
        if (failed) return false;
        break;
      }
      end -= before - f.keep;
    }
    const size_t start = f.pos;
    const std::string_view text(f.base, f.size);
    const std::string_view l = trim_view(text.substr(f.pos, end - f.pos));
    f.pos = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    ++line;
    if (l.empty() || l[0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    if (l[0] == '[') {
      if (l != "[record]" && l != "[macro]") {
        *error = at(line, "unknown block " + std::string(l) + " (blocks: [record], [macro])");
        return false;
      }
      if (!in_section) {
        *error = at(line, "a block before \"library = ...\"");
        return false;
      }
      if (!close_block() || !tell_head()) return false;
      in_block = true;
      f.keep = start;
      block.kind.assign(l.substr(1, l.size() - 2));
      block.line = line;
      block.pairs.clear();
    } else {
      size_t eq = l.find('=');
      const std::string_view key = eq == std::string_view::npos ? std::string_view() : trim_view(l.substr(0, eq));
      if (!is_key_name(key)) {
        /* the line itself, cut short: a binary file given by mistake is one long line */
        *error = at(line, "expected \"name = value\", a block head or a comment: " +
                              (l.size() > 60 ? std::string(l.substr(0, 60)) + "..." : std::string(l)));
        return false;
      }
      const std::string_view value = trim_view(l.substr(eq + 1));
      if (key == "library") {
        if (!close_block() || !tell_head()) return false;
        section = Section{std::string(value), "", line, 0, {}};
        in_section = true;
        head_told = false;
      } else if (!in_section) {
        *error = at(line, "\"" + std::string(key) + "\" before \"library = ...\"");
        return false;
      } else if (!head_told) {
        if (key != "name") {
          *error = at(line, "\"" + std::string(key) + "\" outside a block (a section has only library and name)");
          return false;
        }
        bool quoted = false;
        if (!value_bytes(value, &section.name, &quoted, error)) {
          *error = at(line, *error);
          return false;
        }
        section.name_line = line;
      } else {
        block.pairs.push_back({key, value, line});
      }
    }
    if (end == text.size()) break;
  }
  return close_block() && tell_head();
}

}  // namespace

bool parse_each(std::string_view text, const std::function<bool(const Section&)>& each_section,
                const std::function<bool(const Section&, const Block&)>& each_block, std::string* error) {
  Feed f;
  f.base = text.data();
  f.size = text.size();
  return parse_feed(f, each_section, each_block, error);
}

bool parse_stream(const ReadFn& read, size_t window, const std::function<bool(const Section&)>& each_section,
                  const std::function<bool(const Section&, const Block&)>& each_block, std::string* error) {
  static thread_local Window w;
  if (w.capacity != window) {
    w.bytes.reset(new char[window]);
    win::provide_pages(w.bytes.get(), window);
    w.capacity = window;
  }
  Feed f;
  f.base = w.bytes.get();
  f.eof = false;
  f.read = &read;
  f.window = &w;
  return parse_feed(f, each_section, each_block, error);
}

bool parse(std::string_view text, std::vector<Section>* sections, std::string* error) {
  sections->clear();
  return parse_each(
      text,
      [&](const Section& s) {
        sections->push_back(s);
        return true;
      },
      [&](const Section&, const Block& b) {
        sections->back().blocks.push_back(b);
        return true;
      },
      error);
}

std::string record_block(const LibraryDef& def, std::string_view record) {
  const Layout l = layout_of(def, record);
  const std::string cleared = clear_record(def, l);
  std::string out = "[record]\n";
  for (int i = 0; i < l.nfields; ++i) {
    const Field& f = l.fields[i];
    std::string v = get_field(record, f);
    if (v == get_field(cleared, f)) continue;
    bool digits = std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
    out += std::string(f.name) + " = " + (f.type == 'N' && digits ? v : quote(trim_right_blanks(v))) + "\n";
  }
  return out;
}

bool record_from_block(const LibraryDef& def, const Block& block, std::string* record, std::string* error) {
  std::string rec = clear_record(def);
  const Layout base = layout_named(def, "");
  std::string scratch; /* a value with escapes or umlauts, decoded */
  /* the field that selects the record's layout goes first */
  auto apply = [&](const Layout& l, const Pair& p) {
    const Field* f = find_field(l, p.key);
    if (!f) {
      *error = at(p.line, "\"" + std::string(p.key) + "\" is no field of " +
                              (l.kind ? std::string(l.kind) + " records of " : "") + def.logical +
                              " (fields: " + field_names(l) + ")");
      return false;
    }
    std::string_view bytes;
    bool quoted = false;
    if (!value_view(p.value, &scratch, &bytes, &quoted, error)) {
      *error = at(p.line, *error);
      return false;
    }
    if (static_cast<int>(bytes.size()) > f->width) {
      *error = at(p.line, "the value of \"" + std::string(p.key) + "\" has " + std::to_string(bytes.size()) +
                              " characters, the field " + std::to_string(f->width));
      return false;
    }
    if (!quoted && f->type == 'N') {
      if (bytes.empty() || !std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        *error = at(p.line, "\"" + std::string(p.key) + "\" is a number field: digits, or a text in quotes");
        return false;
      }
      set_field(rec, *f, bytes);
    } else {
      /* the text, padded with blanks to the field's width */
      const size_t from = static_cast<size_t>(f->pos - 1);
      rec.replace(from, bytes.size(), bytes);
      std::fill_n(rec.begin() + static_cast<std::ptrdiff_t>(from + bytes.size()),
                  static_cast<size_t>(f->width) - bytes.size(), ' ');
    }
    return true;
  };
  if (def.kind_field) {
    for (const Pair& p : block.pairs) {
      if (p.key == def.kind_field && !apply(base, p)) return false;
    }
  }
  const Layout l = layout_of(def, rec);
  rec = clear_record(def, l);
  for (size_t i = 0; i < block.pairs.size(); ++i) {
    const Pair& p = block.pairs[i];
    /* the pairs before were fields of the layout, each once: at most as
    ** many as the layout has fields to compare with */
    for (size_t k = 0; k < i; ++k) {
      if (block.pairs[k].key == p.key) {
        *error = at(p.line, "\"" + std::string(p.key) + "\" is given twice in one record");
        return false;
      }
    }
    if (!apply(l, p)) return false;
  }
  *record = rec;
  return true;
}

std::string section_head(const std::string& library, const std::string& name) {
  return "library = " + library + "\nname = " + quote(name) + "\n";
}

}  // namespace zdesc::text
