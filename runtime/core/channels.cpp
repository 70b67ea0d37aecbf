/*
** BASIC file channels.
**
** Channels 1..256 are opened on a text file (INPUT, OUTPUT, EXTEND), on a
** file of fixed-length records (RANDOM) or on a printer name. kanaltab maps
** a channel to its handle; the per-handle state (mode letter, read-ahead or
** record buffer, print column, FIELD variables) lives in the handle table of
** the file layer (dfile.h). Text channels translate line ends (CR LF on
** disk, LF inside) and stop reading at Ctrl+Z; random channels move bytes
** unchanged. Channel -1 is the screen, -2 the list printer of LPRINT,
** opened on first use on the name chosen by PRINTER.
**
** Results go to OK (ok1): 0, the channel codes 2001 (bad channel number),
** 2002 (already open), 2003 (PRINT # to a closed channel), 2004 (bad
** record length), 2005 (not a random channel), 2006 (not an input channel),
** or the platform's error number (platform/kernel.h).
**
** PRINT USING: a picture holds literal text and fields. String fields are
** "!" (first character), "&" (the whole value) and "\...\" (as many
** characters as the field is wide); numeric fields are runs of "#", "*",
** "$" and "," with an optional "." and decimals, an optional leading "+"
** and an optional trailing "+" or "-". String items take the string fields
** in turn and numeric items the numeric fields, each cycling when the
** picture is used up; the literal text in front of a field is printed
** with it, the text after it up to the next field character with it too.
*/
#include "core/channels.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/dfile.h"
#include "values/fieldview.h"
#include "values/memory.h"
#include "values/message.h"
#include "core/registry.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "zolm.h"

using zolm::dateitab;
using zolm::HandleRow;

/* ---------------------------------------------------------------- state */

namespace {

char g_linefeed_text[8] = "\n";
struct string g_linefeed = {1, 1, g_linefeed_text};

char g_printer_empty[1] = "";
struct string g_printer_rec = {0, 0, g_printer_empty};

std::string g_list_printer = "prn";
int g_list_handle = -1;

/* The LINE INPUT result: one string, grown in steps of 127 characters. */
struct string g_line = {0, 0, nullptr};

/* Bytes read by the last GET per channel. */
int g_get_count[257];

constexpr int kBadChannel = 2001;
constexpr int kAlreadyOpen = 2002;
constexpr int kNotOpen = 2003;
constexpr int kBadRecordLength = 2004;
constexpr int kNotRandom = 2005;
constexpr int kNotInput = 2006;

struct ChannelInit {
  ChannelInit() {
    for (int& h : kanaltab) h = -1;
  }
} g_channel_init;

HandleRow* channel_row(int n) {
  if (n < 1 || n > 256 || kanaltab[n] < 0) return nullptr;
  return zolm::open_row(kanaltab[n]);
}

std::string trimmed(const char* s) {
  std::string t = s ? s : "";
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

std::string lowered(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

bool is_printer_name(const std::string& lower_name) {
  static const char* const kNames[] = {"prn", "lpt1", "lpt2", "lpt3", "lpt1:", "lpt2:", "lpt3:"};
  for (const char* n : kNames) {
    if (lower_name == n) return true;
  }
  return false;
}

int error_code() {
  int e = win::last_error();
  return e > 0 ? e : win::ERR_IO;
}

/* ---------------------------------------------------------------- reading */

/* The next byte of an input channel: 0..255, -1 at the end, -2 on error. */
int next_byte(int handle, HandleRow& row) {
  if (row.fill == 0 || row.position >= row.fill) {
    long r = win::read(handle, row.buffer, zolm::kReadAhead);
    row.position = 0;
    row.fill = r > 0 ? static_cast<int>(r) : 0;
    if (r < 0) return -2;
    if (r == 0) return -1;
  }
  return static_cast<unsigned char>(row.buffer[row.position++]);
}

void line_append(char c) {
  if (g_line.len + 1 > g_line.max) {
    int grown = g_line.max + 127;
    g_line.p = static_cast<char*>(zolm::xrealloc(g_line.p, static_cast<size_t>(grown) + 1));
    g_line.max = grown;
  }
  g_line.p[g_line.len++] = c;
  g_line.p[g_line.len] = 0;
}

void line_clear() {
  if (!g_line.p) {
    g_line.p = static_cast<char*>(zolm::xmalloc(128));
    g_line.max = 127;
  }
  g_line.len = 0;
  g_line.p[0] = 0;
}

/* Checks an input channel for LINE INPUT and INPUT #; null with ok1 set. */
HandleRow* input_row(int n) {
  if (n < 1 || n > 256) {
    ok1 = kBadChannel;
    return nullptr;
  }
  HandleRow* row = channel_row(n);
  if (!row || row->mode != 'i') {
    ok1 = kNotInput;
    return nullptr;
  }
  return row;
}

/* One item of INPUT #: a quoted text, or the text up to the next comma or
** line end without its surrounding blanks. */
std::string input_item(int n) {
  std::string item;
  HandleRow* row = input_row(n);
  if (!row) return item;
  int h = kanaltab[n];
  ok1 = 0;
  int c;
  do c = next_byte(h, *row);
  while (c == ' ');
  if (c == '"') {
    while ((c = next_byte(h, *row)) >= 0 && c != '"' && c != '\n') item.push_back(static_cast<char>(c));
    while (c >= 0 && c != ',' && c != '\n') c = next_byte(h, *row);
  } else {
    while (c >= 0 && c != ',' && c != '\n') {
      item.push_back(static_cast<char>(c));
      c = next_byte(h, *row);
    }
    while (!item.empty() && item.back() == ' ') item.pop_back();
  }
  if (c == -2) {
    ok1 = error_code();
    item.clear();
  }
  return item;
}

/* ---------------------------------------------------------------- writing */

int write_channel(int handle, const char* text, int len) { return __prwrite(handle, text, len); }

/* Column where the next character goes: the screen's cursor or the
** handle's print column. */
int current_column(int channel, int handle) {
  if (channel == -1) return zolm::print_screen.column();
  HandleRow* row = zolm::open_row(handle);
  return row ? row->print_column : 1;
}

/* Writes to the screen or a handle; false when a channel write failed. A
** channel write sets OK also for an empty text, so an empty item never
** leaves the result of an earlier statement there. */
bool emit(int channel, int handle, const char* text, int len) {
  if (len < 0) len = 0;
  if (channel == -1) {
    if (len > 0) zolm::print_screen.write(text, len);
    return true;
  }
  int r;
  HandleRow* row = channel == -2 ? zolm::open_row(handle) : nullptr;
  if (row && row->kind == 1 && len > 0 && prchk_fl != 0) {
    /* the list printer on a file: a listing the user reads, in the
    ** locale's encoding; the print column counts the characters */
    const std::string lokal = zolm::listing_text(text, len);
    const int spalte = row->print_column;
    r = write_channel(handle, lokal.data(), static_cast<int>(lokal.size()));
    if (len == 1 && text[0] == '\n') row->print_column = 1;
    else row->print_column = spalte + len;
  } else {
    r = write_channel(handle, text, len);
  }
  ok1 = r;
  return r == 0;
}

bool emit_linefeed(int channel, int handle) {
  if (channel == -1) {
    zolm::print_screen.newline();
    return true;
  }
  return emit(channel, handle, e_linefeed->p, e_linefeed->len);
}

bool emit_blanks(int channel, int handle, int count) {
  static const char kBlanks[] = "                              "; /* 30 */
  while (count > 0) {
    int piece = count > 30 ? 30 : count;
    if (!emit(channel, handle, kBlanks, piece)) return false;
    count -= piece;
  }
  return true;
}

/* ---------------------------------------------------------------- USING pictures */

struct PictureField {
  bool numeric = false;
  size_t width = 0;       /* width of a backslash field */
  size_t lead_from = 0;   /* literal text before the field (copied as written) */
  size_t start = 0;       /* the field */
  size_t end = 0;         /* one past the field */
  size_t trail_end = 0;   /* literal text after it, printed with it */
};

bool field_char(char c) {
  return c == '#' || c == '*' || c == '+' || c == '$' || c == '!' || c == '\\' || c == '&';
}

/* Length of a numeric field at i, 0 when none starts there. */
size_t numeric_field(const std::string& p, size_t i) {
  size_t j = i;
  if (j < p.size() && p[j] == '+') ++j;
  size_t run = j;
  while (j < p.size() && (p[j] == '#' || p[j] == '*' || p[j] == '$' || (p[j] == ',' && j > run))) ++j;
  bool digits = j > run;
  if (j < p.size() && p[j] == '.' && j + 1 < p.size() && p[j + 1] == '#') {
    ++j;
    while (j < p.size() && p[j] == '#') ++j;
    digits = true;
  }
  if (!digits) return 0;
  if (j < p.size() && (p[j] == '-' || p[j] == '+')) ++j;
  return j - i;
}

/* Length of a string field at i, 0 when none starts there; *width gets
** the width of a backslash field (a missing closing backslash counts as if
** it followed the last character). */
size_t string_field(const std::string& p, size_t i, size_t* width) {
  if (p[i] == '!' || p[i] == '&') return 1;
  if (p[i] != '\\') return 0;
  size_t close = p.find('\\', i + 1);
  size_t len = close == std::string::npos ? p.size() - i : close - i + 1;
  *width = close == std::string::npos ? len + 1 : len;
  if (*width < 2) *width = 2;
  return len;
}

std::vector<PictureField> parse_picture(const std::string& p) {
  std::vector<PictureField> fields;
  size_t lead_from = 0;
  size_t i = 0;
  while (i < p.size()) {
    if (p[i] == '_') {
      i += 2;
      continue;
    }
    size_t width = 0;
    size_t s = string_field(p, i, &width);
    size_t n = s ? 0 : numeric_field(p, i);
    if (!s && !n) {
      ++i;
      continue;
    }
    PictureField f;
    f.numeric = n != 0;
    f.width = width;
    f.lead_from = lead_from;
    f.start = i;
    f.end = i + (s ? s : n);
    size_t t = f.end;
    while (t < p.size()) {
      if (p[t] == '_') {
        t += 2;
        continue;
      }
      if (field_char(p[t]) || p[t] == '.') break;
      ++t;
    }
    f.trail_end = t < p.size() ? t : p.size();
    fields.push_back(f);
    lead_from = f.trail_end;
    i = f.end;
  }
  return fields;
}

/* Literal text after a field: underscores make the next character literal. */
std::string trailing_literal(const std::string& p, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) {
    if (p[i] == '_' && i + 1 < to) ++i;
    out.push_back(p[i]);
  }
  return out;
}

std::string format_string_field(const std::string& p, const PictureField& f, const std::string& value) {
  char c = p[f.start];
  if (c == '!') return value.empty() ? std::string(1, ' ') : value.substr(0, 1);
  if (c == '&') return value;
  std::string out = value.substr(0, f.width);
  out.resize(f.width, ' ');
  return out;
}

std::string group_thousands(const std::string& digits) {
  std::string out;
  int count = 0;
  for (size_t i = digits.size(); i > 0; --i) {
    if (count == 3) {
      out.insert(out.begin(), ',');
      count = 0;
    }
    out.insert(out.begin(), digits[i - 1]);
    ++count;
  }
  return out;
}

std::string format_numeric_field(const std::string& p, const PictureField& f, double x) {
  std::string pattern = p.substr(f.start, f.end - f.start);
  bool plus_lead = !pattern.empty() && pattern[0] == '+';
  char trail = 0;
  if (pattern.size() > 1 && (pattern.back() == '-' || pattern.back() == '+')) {
    trail = pattern.back();
    pattern.pop_back();
  }
  size_t point = pattern.find('.');
  std::string int_pattern = pattern.substr(0, point);
  int decimals = point == std::string::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
  bool star = int_pattern.find('*') != std::string::npos;
  bool dollar = int_pattern.find('$') != std::string::npos;
  bool comma = int_pattern.find(',') != std::string::npos;
  int width = static_cast<int>(int_pattern.size());
  bool negative = x < 0;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(x));
  std::string num = buf;
  std::string int_part = num.substr(0, num.find('.'));
  std::string frac = point == std::string::npos ? "" : num.substr(num.find('.') == std::string::npos ? num.size() : num.find('.'));
  if (comma) int_part = group_thousands(int_part);
  if (dollar) int_part.insert(0, "$");
  if (plus_lead) int_part.insert(0, negative ? "-" : "+");
  else if (!trail && negative) int_part.insert(0, "-");
  std::string out;
  if (static_cast<int>(int_part.size()) > width) out = "%" + int_part;
  else out = std::string(static_cast<size_t>(width) - int_part.size(), star ? '*' : ' ') + int_part;
  if (point != std::string::npos) out += frac;
  if (trail == '-') out += negative ? "-" : " ";
  else if (trail == '+') out += negative ? "-" : "+";
  return out;
}

/* The text of one PRINT USING item: its field's lead, the field, the
** literal after it. */
std::string using_text(const std::string& p, int item, bool numeric, const std::string& value, double x) {
  std::vector<PictureField> all = parse_picture(p);
  std::vector<size_t> mine;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].numeric == numeric) mine.push_back(i);
  }
  if (mine.empty()) return value;
  if (item < 1) item = 1;
  const PictureField& f = all[mine[static_cast<size_t>(item - 1) % mine.size()]];
  std::string out = p.substr(f.lead_from, f.start - f.lead_from);
  out += numeric ? format_numeric_field(p, f, x) : format_string_field(p, f, value);
  out += trailing_literal(p, f.end, f.trail_end);
  return out;
}

/* ---------------------------------------------------------------- one PRINT item */

int print_item(int channel, const char* picture, int item, const std::string* value, double number, bool numeric,
               const char* sep) {
  if (channel == 0 || channel < -2 || channel > 256) {
    ok1 = kBadChannel;
    return 1;
  }
  int handle = -1;
  if (channel == -2) {
    __lprint_open();
    if (g_list_handle < 0) return 1;
    handle = g_list_handle;
  } else if (channel >= 1) {
    if (!channel_row(channel)) {
      ok1 = kNotOpen;
      return 1;
    }
    handle = kanaltab[channel];
  }
  std::string s = sep ? sep : "";
  std::string pic = picture ? picture : "";
  bool done = false;
  if (s == "T") {
    int c = current_column(channel, handle);
    if (c > item) {
      if (!emit_linefeed(channel, handle)) done = true;
      c = current_column(channel, handle);
    }
    if (!done) emit_blanks(channel, handle, item - c);
    __tmp_release();
    return 1;
  }
  std::string text;
  if (!pic.empty()) text = using_text(pic, item, numeric, value ? *value : std::string(), number);
  else if (value) text = *value;
  if (!emit(channel, handle, text.data(), static_cast<int>(text.size()))) done = true;
  if (!done && s == " ") {
    emit_linefeed(channel, handle);
  } else if (!done && s == "," && pic.empty()) {
    int c = current_column(channel, handle);
    if (channel == -1 && c > 57) {
      emit_blanks(channel, handle, 80 - c + 1); /* fills the line: the output wraps */
    } else {
      int next = ((c - 1) / 14 + 1) * 14 + 1;
      if ((c - 1) % 14 != 0) emit_blanks(channel, handle, next - c);
    }
  }
  __tmp_release();
  return 1;
}

/* ---------------------------------------------------------------- program end */

/* A printer channel collects its job until CLOSE. A program that ends with
** the channel still open would lose the job (and leave the spool file
** behind), so the open channels on printers are closed at program end
** (__lprint_close) and, for a process that ends without it, when the
** process exits. The exit hook is registered after the first printer
** context exists, so it runs before the print contexts are torn down. */
void close_printer_channels() {
  for (int n = 1; n <= 256; ++n) {
    int h = kanaltab[n];
    if (h >= 0 && dateitab[h].mode != ' ' && dateitab[h].kind != 1) __zoclose(n);
  }
}

void end_printer_jobs_at_exit() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  std::atexit(close_printer_channels);
}

/* ---------------------------------------------------------------- screen stand-ins */

int g_screen_column = 1;

int screen_column() { return g_screen_column; }
void screen_write(const char* text, int len) {
  for (int i = 0; i < len; ++i) {
    if (text[i] == '\n' || ++g_screen_column > 80) g_screen_column = 1;
  }
}
void screen_newline() { g_screen_column = 1; }

}  // namespace

namespace zolm {

PrintScreen print_screen_defaults() { return PrintScreen{screen_column, screen_write, screen_newline}; }
PrintScreen print_screen = print_screen_defaults();

int channel_bytes_read(int n) { return n >= 1 && n <= 256 ? g_get_count[n] : 0; }

int list_printer_handle() { return g_list_handle; }

void close_list_printer() {
  if (g_list_handle < 0) return;
  /* Closed before the close runs: the print preview that the close may
  ** show prints on a list printer of its own. */
  const int h = g_list_handle;
  g_list_handle = -1;
  __dclose(h);
}

bool open_list_printer_on(int handle) {
  if (handle < 0 || handle >= ZOLM_HANDLES) return false;
  close_list_printer();
  dateitab[handle] = HandleRow{};
  dateitab[handle].mode = 'a';
  dateitab[handle].kind = handle + 1000;
  dateitab[handle].print_column = 1;
  g_list_handle = handle;
  return true;
}

}  // namespace zolm

extern "C" {

int kanaltab[257];
int zo_seq_opmode = 0;
STRING e_linefeed = &g_linefeed;
STRING linefeed = &g_linefeed;
STRING e_printer = &g_printer_rec;

/* ---------------------------------------------------------------- OPEN and CLOSE */

int __zoopen(int n, const char* name, const char* mode, long reclen, int hfrei) {
  int result = [&]() -> int {
    if (n < 1 || n > 256) return kBadChannel;
    if (kanaltab[n] != -1) return kAlreadyOpen;
    char m = mode ? mode[0] : 0;
    if (m == 'r' && (reclen < 1 || reclen > 65534)) return kBadRecordLength;
    if (m != 'i' && m != 'o' && m != 'a' && m != 'r') return -1;
    std::string written = trimmed(name);
    std::string lower = lowered(written);
    int handle;
    int kind = 1;
    if (is_printer_name(lower)) {
      /* A printer takes output only. */
      if (m == 'i' || m == 'r') return win::ERR_ACCES;
      handle = zolm::print_services.win_openpri("ZOLM-LISTE", lower.c_str(), nullptr);
      if (handle < 0) return -1;
      if (handle >= ZOLM_HANDLES) {
        zolm::print_services.win_endpri(handle);
        win::set_last_error(win::ERR_MFILE);
        return -1;
      }
      kind = handle + 1000;
      end_printer_jobs_at_exit();
    } else {
      unsigned flags = m == 'i'   ? win::OF_READ | win::OF_TEXT
                       : m == 'o' ? win::OF_WRITE | win::OF_CREATE | win::OF_TRUNC | win::OF_TEXT
                       : m == 'a' ? win::OF_WRITE | win::OF_APPEND | win::OF_CREATE | win::OF_TEXT
                                  : win::OF_RDWR | win::OF_CREATE;
      int share = win::SH_COMPAT;
      if (zo_seq_opmode != 0) {
        if (m == 'i') share = win::SH_DENYWR;
        else if (m == 'o' || m == 'a') share = win::SH_DENYRW;
        else share = zo_seq_opmode == 1 || written.find("zolmmlib.mcr") != std::string::npos ? win::SH_DENYNO
                                                                                          : win::SH_DENYRW;
      }
      handle = win::sopen(written, flags, share, false);
      if (handle < 0) return error_code();
      if (handle >= ZOLM_HANDLES) {
        win::close(handle);
        return 24;
      }
    }
    HandleRow& row = dateitab[handle];
    row = HandleRow{};
    row.mode = m;
    row.kind = kind;
    row.print_column = 1;
    if (m == 'i') row.buffer = static_cast<char*>(zolm::xmalloc(zolm::kReadAhead));
    if (m == 'r') {
      row.buffer = static_cast<char*>(zolm::xmalloc(static_cast<size_t>(reclen) + 1));
      std::memset(row.buffer, 0, static_cast<size_t>(reclen) + 1);
      row.fill = static_cast<int>(reclen);
    }
    kanaltab[n] = handle;
    return 0;
  }();
  hilf_frei = hfrei;
  return result;
}

int __zoclose(int n) {
  if (n < 1 || n > 256) return kBadChannel;
  int handle = kanaltab[n];
  if (handle < 0) return 0;
  HandleRow& row = dateitab[handle];
  int result = 0;
  if (row.kind == 1) {
    __lotab_frei(handle);
    if (win::close(handle) != 0) result = error_code();
  } else if (zolm::print_services.win_endpri(handle) != 0) {
    result = error_code();
  }
  /* The descriptor is gone even when closing reported an error, so the
  ** channel is closed in any case: keeping it open would aim later output
  ** at whatever file reuses the number. */
  kanaltab[n] = -1;
  if (row.mode == 'r') {
    for (STRING v : row.fields) zolm::field_view_detach(v);
    row.fields.clear();
  }
  if (row.mode == 'i' || row.mode == 'r') std::free(row.buffer);
  row = HandleRow{};
  return result;
}

int __eof(int n) {
  HandleRow* row = channel_row(n);
  if (!row) return 0;
  int handle = kanaltab[n];
  if (row->mode == 'r') {
    int64_t size = win::file_size(handle);
    int64_t pos = win::lseek(handle, 0, win::SEEK_FROM_CURRENT);
    return size <= 0 || pos >= size ? 1 : 0;
  }
  if (row->mode != 'i') return 0;
  if (row->fill > 0 && row->position < row->fill) return 0;
  long r = win::read(handle, row->buffer, zolm::kReadAhead);
  row->position = 0;
  row->fill = r > 0 ? static_cast<int>(r) : 0;
  return r == 0 ? 1 : 0;
}

/* ---------------------------------------------------------------- reading */

STRING __linp(int n) {
  line_clear();
  HandleRow* row = input_row(n);
  if (!row) return &g_line;
  int handle = kanaltab[n];
  for (;;) {
    int c = next_byte(handle, *row);
    if (c == -1) break;
    if (c == -2) {
      ok1 = error_code();
      line_clear();
      return &g_line;
    }
    if (c == '\n') break;
    line_append(static_cast<char>(c));
  }
  ok1 = 0;
  return &g_line;
}

STRING __ainp(int n) {
  std::string item = input_item(n);
  return zolm::make_temporary(item.data(), static_cast<int>(item.size()));
}

/* INPUT$(n [, channel]): n characters of an input channel (fewer at its
** end; a line end counts as one character, as LINE INPUT reads it), or with channel -1 n characters typed on the keyboard (keys that
** are no character, like the cursor keys, are passed over). */
STRING __cinp(unsigned n, int channel) {
  std::string out;
  if (channel == -1) {
    while (out.size() < n) {
      const int k = __wait_key();
      if (k > 0 && k < 256) out.push_back(static_cast<char>(k));
    }
  } else if (HandleRow* row = input_row(channel)) {
    int c = 0;
    while (out.size() < n && (c = next_byte(kanaltab[channel], *row)) >= 0) out.push_back(static_cast<char>(c));
    ok1 = c == -2 ? error_code() : 0;
  }
  return zolm::make_temporary(out.data(), static_cast<int>(out.size()));
}

double __ninp(int n) {
  std::string item = input_item(n);
  return __val(item.c_str());
}

/* ---------------------------------------------------------------- random records */

int __get(int n, long record, int hfrei) {
  int result = [&]() -> int {
    if (n < 1 || n > 256) return kBadChannel;
    HandleRow* row = channel_row(n);
    if (!row || row->mode != 'r') return kNotRandom;
    int handle = kanaltab[n];
    int64_t offset = (static_cast<int64_t>(record) - 1) * row->fill;
    if (offset < 0) return win::ERR_INVAL;
    if (win::lseek(handle, offset, win::SEEK_FROM_START) < 0) return error_code();
    int got = 0;
    while (got < row->fill) {
      long r = win::read(handle, row->buffer + got, static_cast<size_t>(row->fill - got));
      if (r < 0) return error_code();
      if (r == 0) break;
      got += static_cast<int>(r);
    }
    g_get_count[n] = got;
    /* Past the end of the file the rest of the record reads as Ctrl+Z. */
    if (got < row->fill) std::memset(row->buffer + got, 26, static_cast<size_t>(row->fill - got));
    return 0;
  }();
  hilf_frei = hfrei;
  return result;
}

int __put(int n, long record, int hfrei) {
  int result = [&]() -> int {
    if (n < 1 || n > 256) return kBadChannel;
    HandleRow* row = channel_row(n);
    if (!row || row->mode != 'r') return kNotRandom;
    int handle = kanaltab[n];
    int64_t offset = (static_cast<int64_t>(record) - 1) * row->fill;
    if (offset < 0) return win::ERR_INVAL;
    if (win::lseek(handle, offset, win::SEEK_FROM_START) < 0) return error_code();
    win::set_last_error(0);
    long w = win::write(handle, row->buffer, static_cast<size_t>(row->fill));
    if (w != row->fill) return win::last_error() ? error_code() : win::ERR_NOSPC;
    return 0;
  }();
  hilf_frei = hfrei;
  return result;
}

int __field(int n, ...) {
  if (n < 1 || n > 256) {
    std::string t = meldtab[42] + std::to_string(n);
    __mess_fehler(t.c_str());
    return 0;
  }
  HandleRow* row = channel_row(n);
  if (!row || row->mode != 'r') {
    std::string t = meldtab[43] + std::to_string(n);
    __mess_fehler(t.c_str());
    return 0;
  }
  int handle = kanaltab[n];
  va_list ap;
  va_start(ap, n);
  long offset = 0;
  for (;;) {
    long length = va_arg(ap, long);
    if (length == 0) break;
    STRING var = va_arg(ap, STRING);
    /* A field must also lie inside the record: a view past its end would
    ** write beyond the buffer. */
    if (length < 1 || length > 65534 || offset + length > 65534 || offset + length > row->fill) {
      std::string t = meldtab[44] + std::to_string(length);
      __mess_fehler(t.c_str());
      break;
    }
    int previous = zolm::field_view_handle(var);
    if (previous >= 0) {
      std::vector<STRING>& list = dateitab[previous].fields;
      for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == var) {
          list.erase(list.begin() + static_cast<long>(i));
          break;
        }
      }
    }
    zolm::field_view_map(var, handle, row->buffer + offset, static_cast<int>(length));
    row->fields.push_back(var);
    offset += length;
  }
  va_end(ap);
  return 0;
}

int __lset(STRING var, STRING value, int hfrei) {
  int take = value->len < var->len ? value->len : var->len;
  if (take > 0 && var->p != value->p) std::memmove(var->p, value->p, static_cast<size_t>(take));
  if (take < var->len) std::memset(var->p + take, ' ', static_cast<size_t>(var->len - take));
  hilf_frei = hfrei;
  return 0;
}

int __rset(STRING var, STRING value, int hfrei) {
  int take = value->len < var->len ? value->len : var->len;
  int pad = var->len - take;
  std::memmove(var->p + pad, value->p, static_cast<size_t>(take));
  std::memset(var->p, ' ', static_cast<size_t>(pad));
  hilf_frei = hfrei;
  return 0;
}

/* ---------------------------------------------------------------- files */

int __kill(const char* name, int hfrei) {
  ok1 = win::remove_file(name ? name : "") == 0 ? 0 : error_code();
  ok2 = 0;
  hilf_frei = hfrei;
  return 1;
}

int __rename(STRING old_name, int hfrei, STRING new_name) {
  std::string from(old_name->p, static_cast<size_t>(old_name->len));
  std::string to(new_name->p, static_cast<size_t>(new_name->len));
  /* An existing target is not replaced: a program learns of it from OK. */
  if (!win::file_exists(from)) ok1 = win::ERR_NOENT;
  else if (win::file_exists(to)) ok1 = win::ERR_ACCES;
  else ok1 = win::rename_file(from, to) == 0 ? 0 : error_code();
  ok2 = 0;
  hilf_frei = hfrei;
  return 1;
}



/* ---------------------------------------------------------------- the list printer */

int __prin(const char* name, int hfrei) {
  zolm::close_list_printer();
  std::string t = trimmed(name);
  if (t.size() > 128) {
    std::string text = OEM("Druckername zu lang: ") + t;
    __mess_fehler(text.c_str());
    t.resize(128);
  }
  if (t.empty()) t = "prn";
  g_list_printer = t;
  if (e_printer->p == g_printer_empty) {
    e_printer->p = nullptr; /* the first name gets a buffer of its own */
    e_printer->max = 0;
  }
  zolm::assign_text(e_printer, t.data(), static_cast<int>(t.size()));
  hilf_frei = hfrei;
  return 1;
}

int __lprint_open(void) {
  if (g_list_handle != -1) return 1;
  int h = __dopen(1, g_list_printer.c_str(), 'a');
  if (h < 0) {
    int code = error_code();
    __bell();
    std::string text = "Fehler " + std::to_string(code) + " bei OPEN Drucker: " + g_list_printer;
    __mess_fehler(text.c_str());
    return 1;
  }
  g_list_handle = h;
  dateitab[h].print_column = 1;
  return 1;
}

/* Program end: closes the list printer of LPRINT when it is open, and the
** channels still open on printers, so their jobs are printed while the
** program's windows can still show a failure. */
int __lprint_close(void) {
  close_printer_channels();
  zolm::close_list_printer();
  return 1;
}

/* ---------------------------------------------------------------- PRINT */

int __pra(int channel, const char* picture, int item, STRING value, const char* sep) {
  std::string v = zolm::text_of(value);
  return print_item(channel, picture, item, value ? &v : nullptr, 0, false, sep);
}

int __prl(int channel, const char* picture, int item, long value, const char* sep) {
  std::string v = (value < 0 ? "" : " ") + std::to_string(value);
  return print_item(channel, picture, item, &v, static_cast<double>(value), true, sep);
}

int __prn(int channel, const char* picture, int item, double value, const char* sep) {
  int saved = hilf_frei;
  STRING t = __str(1, value);
  std::string v(t->p, static_cast<size_t>(t->len));
  hilf_frei = saved;
  return print_item(channel, picture, item, &v, value, true, sep);
}

}  // extern "C"
