/*
** The report engine.
**
** A generated report routine hands the engine static tables: field
** descriptors, the fields' values, layout lines of five blocks (K page
** header, D data block, W group change, E end block, F page footer), the
** line counts and the work arrays for sums, maxima, minima and counts. The
** engine prints a page header, one data block per record of the report's
** file (or until a field macro says ENDREP), a group-change block with the
** group's subtotals whenever a group-key field changes, an end block and a
** footer on every page. Lines are counted, not measured: a page is
** ZOLM_REPHEIGHT lines, the last F of them the footer's.
**
** While a record's data block is printed the engine cannot know yet
** whether the record starts a new group, so with group-key fields its
** lines are held back (100 in memory, the rest in a spill file from
** mkstemp) and printed after the group-change block.
**
** The layout lines are copied at the start of a run (the generated
** program's lines are string literals) and field texts are written into
** the copies. On a graphic printer every field is placed at its own
** raster column (report_gline below), so proportional fonts keep the
** columns.
**
** A number is placed into its picture aligned at its last digit. One whose
** digits do not fit the field's length or the picture's digit places is
** never printed as another number: the picture's width shows "*".
*/
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/channels.h"
#include "core/dfile.h"
#include "core/textscreen.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "print/context.h"
#include "print/preview.h"
#include "print/report.h"

extern "C" {
double zo_page = 0, zo_line = 0;
int e_repend = 0, rep_flag = 0, rep_repeat = 0;
int e_repcolumn = 0, e_repfieldlen = 0;
int e_datablocklength = 0, e_groupblocklength = 0, e_endblocklength = 0;
int zo_rep_lg = 60, e_rep_br = 80, zo_repminsize_x = 78, zo_repminsize_y = 60;
}

namespace {

using zolm::druck::PrintContext;

constexpr int kHeld = 100; /* held-back lines kept in memory */

/* A maximum slot starts below every value and a minimum slot above every
** value, so that a group of negative amounts shows its greatest one; a slot
** that no value reached yet prints 0. */
constexpr double kNoMax = -1e+200, kNoMin = 1e+200;
double slot_value(double v) { return v <= kNoMax || v >= kNoMin ? 0.0 : v; }

/* One field descriptor, read once at the start of a run. */
struct Field {
  int line = 0, length = 0, decimals = 0, column = 1, macro = 0, blank_lines = 0;
  char kind = ' ', block = ' ', format = ' ';
  bool group = false;
  int style = 0;
  std::string mask;
  int slot = 0;      /* its sum, maximum, minimum or count slot */
  int group_slot = 0;
  /* graphic placement */
  bool placed = false;
  int cell_height = 0, cell_width = 0;
  bool right = false, centre = false;
  std::string font;
};

struct HeldLine {
  std::string text;
  int index = 0, style = 0;
};

struct Run {
  char** repatt = nullptr;
  char** repvar = nullptr;
  int nfields = 0;
  std::vector<Field> fields;              /* 1-based */
  std::vector<std::string> lines;         /* 1-based copies of the layout lines */
  int (*macros)(int) = nullptr;
  int* sprung = nullptr;
  char** gruwech = nullptr;
  double *sum = nullptr, *sum2 = nullptr, *max = nullptr, *max2 = nullptr;
  double *min = nullptr, *min2 = nullptr, *anz = nullptr, *anz2 = nullptr;
  int *kz = nullptr, *kzmax = nullptr, *kzmin = nullptr, *kzanz = nullptr;
  int nsum = 0, nmax = 0, nmin = 0, nanz = 0, ngroup = 0;
  int dl = 0, wl = 0, el = 0, fl = 0;
  int handle = -1;
  bool list_channel = false, output_enabled = true;
  bool group_change = false, buffering = false;
  int pending_blank = 0;
  int header_end = 0;
  char block = ' ';
  /* held-back lines */
  std::vector<HeldLine> held = std::vector<HeldLine>(kHeld);
  int held_count = -1;
  std::string spill_name;
  int spill = -1;
  bool spill_broken = false;
};

bool g_running = false;
Run g;

void finish_run();

}  // namespace

/* A menu command chosen while a report prints leaves the report by an
** exception; the menu then cancels it here: the print file is closed, the
** spill file removed and the buffers freed, as at the end of a run. */
int report_abbruch() {
  if (g_running) finish_run();
  g_running = false;
  __preview_close();
  return 1;
}

namespace {

int page_length() { return zo_rep_lg; }

int digits(const char* d, size_t from, size_t n) {
  int v = 0;
  size_t len = std::strlen(d);
  for (size_t i = from; i < from + n && i < len; ++i) {
    if (d[i] >= '0' && d[i] <= '9') v = v * 10 + (d[i] - '0');
  }
  return v;
}

char at(const char* d, size_t i) { return i < std::strlen(d) ? d[i] : ' '; }

Field read_field(const char* d) {
  Field f;
  f.line = digits(d, 0, 2);
  f.length = digits(d, 4, 3);
  f.decimals = digits(d, 7, 2);
  f.kind = at(d, 11);
  f.group = at(d, 12) == 'J';
  f.block = at(d, 17);
  f.column = std::max(1, digits(d, 18, 3));
  f.macro = digits(d, 29, 3);
  f.style = (at(d, 32) == 'J' ? 1 : 0) | (at(d, 33) == 'J' ? 2 : 0) | (at(d, 34) == 'J' ? 4 : 0);
  f.format = at(d, 35);
  f.blank_lines = digits(d, 36, 2);
  std::string rest = std::strlen(d) > 38 ? std::string(d + 38) : std::string();
  size_t blank = rest.find(' ');
  f.mask = rest.substr(0, blank);
  if (blank != std::string::npos) {
    std::string p = rest.substr(blank + 1);
    f.placed = true;
    f.cell_height = digits(p.c_str(), 0, 4);
    f.cell_width = digits(p.c_str(), 4, 4);
    f.right = p.size() > 8 && p[8] == 'J';
    f.centre = p.size() > 9 && p[9] == 'J';
    f.font = p.size() > 10 ? p.substr(10) : std::string();
    while (!f.font.empty() && f.font.back() == ' ') f.font.pop_back();
  }
  return f;
}

void error_message(const std::string& what) {
  __bell();
  std::string text = "Fehler " + std::to_string(win::last_error()) + " bei " + what;
  __mess_fehler(text.c_str());
}

/* ---------------------------------------------------------------- sums */

void share(bool out) {
  for (int k = 1; k <= g.nsum; ++k) g.sum[k] += out ? -g.sum2[k] : g.sum2[k];
  for (int k = 1; k <= g.nmax; ++k) std::swap(g.max[k], g.max2[k]);
  for (int k = 1; k <= g.nmin; ++k) std::swap(g.min[k], g.min2[k]);
  for (int k = 1; k <= g.nanz; ++k) g.anz[k] += out ? -g.anz2[k] : g.anz2[k];
}

/* Links the slots to the fields that feed them and resets them. */
void link_slots() {
  int *kz = g.kz, *kzmax = g.kzmax, *kzmin = g.kzmin, *kzanz = g.kzanz;
  int ks = 0, km = 0, ki = 0, ka = 0, kg = 0;
  for (int f = 1; f <= g.nfields; ++f) {
    Field& fd = g.fields[static_cast<size_t>(f)];
    int source = 0;
    for (int s = 1; s <= g.nfields; ++s) {
      char k = g.fields[static_cast<size_t>(s)].kind;
      if ((k == 'D' || k == 'H') && g.repvar[s] == g.repvar[f]) source = s;
    }
    switch (fd.kind) {
      case 'Z':
      case 'S':
        fd.slot = ++ks;
        kz[ks] = source;
        if (source) g.nsum = ks, g.sum[ks] = g.sum2[ks] = 0;
        break;
      case 'X':
        fd.slot = ++km;
        kzmax[km] = source;
        if (source) g.nmax = km, g.max[km] = kNoMax, g.max2[km] = 0;
        break;
      case 'I':
        fd.slot = ++ki;
        kzmin[ki] = source;
        if (source) g.nmin = ki, g.min[ki] = kNoMin, g.min2[ki] = 0;
        break;
      case 'A':
        fd.slot = ++ka;
        kzanz[ka] = source;
        if (source) g.nanz = ka, g.anz[ka] = g.anz2[ka] = 0;
        break;
      default: break;
    }
    if (fd.group) {
      fd.group_slot = ++kg;
      g.gruwech[kg] = static_cast<char*>(std::calloc(static_cast<size_t>(fd.length) + 1, 1));
      if (!g.gruwech[kg]) __nospace();
    }
  }
  g.ngroup = kg;
}

/* ---------------------------------------------------------------- one field */

/* Whether x (rounded to its decimals) has room in a field of len digits,
** a minus taking one of them. */
bool fits_length(double x, int len, int decimals) {
  double scaled = std::fabs(x);
  for (int i = 0; i < decimals; ++i) scaled *= 10;
  scaled = std::floor(scaled + 0.5);
  if (scaled == 0) return true;
  int room = len - (x < 0 ? 1 : 0);
  double limit = 1;
  for (int i = 0; i < room; ++i) limit *= 10;
  return room > 0 && scaled < limit;
}

/* The field's value as text; *overflow is set when a number does not fit
** the field's length (its digits would be cut). */
std::string value_text(int f, const Field& fd, bool* overflow) {
  char buf[64];
  const char* v = g.repvar[f];
  auto fixed = [&](double x) {
    int len = std::min(fd.length, 60);
    if (!fits_length(x, len, fd.decimals)) *overflow = true;
    __festtext(x, buf, len, fd.decimals);
    return std::string(buf, static_cast<size_t>(len));
  };
  switch (fd.kind) {
    case 'D': return v ? std::string(v) : std::string();
    case 'H': {
      if (fd.format == 'A') {
        const STRING t = reinterpret_cast<STRING>(const_cast<char*>(v));
        /* DATEG$ in fewer places than its ten prints as DATE$ (dd.mm.yy):
        ** cut, it would show the century in place of the year */
        const STRING shown = v && t == date2 && fd.length < 10 ? date1 : t;
        std::string s = v ? zolm::text_of(shown) : "";
        s.resize(static_cast<size_t>(fd.length), ' ');
        return s;
      }
      return fixed(v ? *reinterpret_cast<const double*>(v) : 0.0);
    }
    case 'Z':
    case 'S': return fixed(__zoround(-fd.decimals, g.sum[fd.slot]));
    case 'X': return fixed(__zoround(-fd.decimals, slot_value(g.max[fd.slot])));
    case 'I': return fixed(__zoround(-fd.decimals, slot_value(g.min[fd.slot])));
    case 'A': return fixed(__zoround(-fd.decimals, g.anz[fd.slot]));
    default: return std::string();
  }
}


void accumulate(int f, const std::string& v, const Field& fd, char block) {
  if (rep_flag == 3 || fd.format == 'A') return;
  double x = __festkomma_s(v.c_str(), fd.decimals);
  for (int k = 1; k <= g.nsum; ++k) {
    if (g.kz[k] != f) continue;
    g.sum[k] += x;
    if (block != 'W') g.sum2[k] += x;
  }
  for (int k = 1; k <= g.nmax; ++k) {
    if (g.kzmax[k] == f && x > g.max[k]) g.max[k] = x;
  }
  for (int k = 1; k <= g.nmin; ++k) {
    if (g.kzmin[k] == f && x < g.min[k]) g.min[k] = x;
  }
  for (int k = 1; k <= g.nanz; ++k) {
    if (g.kzanz[k] != f) continue;
    g.anz[k] += 1;
    if (block != 'W') g.anz2[k] += 1;
  }
}

/* A data field's number text made exactly `length` characters long, its
** minus sign kept in front. */
std::string fit_number(std::string v, int length) {
  const size_t n = static_cast<size_t>(length);
  bool minus = !v.empty() && v[0] == '-';
  if (v.size() > n) {
    v = v.substr(v.size() - n);
    if (minus && n > 0) v[0] = '-';
  } else if (v.size() < n) {
    if (minus) v[0] = '0';
    v = std::string(n - v.size(), '0') + v;
    if (minus) v[0] = '-';
  }
  return v;
}

/* The edit mask applied to a text field. */
std::string edit_text(const std::string& v, const std::string& mask) {
  std::string out;
  size_t next = 0;
  for (char m : mask) {
    if (m == '&') out.push_back(next < v.size() ? v[next++] : ' ');
    else out.push_back(m);
  }
  return out;
}

/* The digit places of an edit mask. */
size_t digit_places(const std::string& mask) {
  size_t n = 0;
  for (char m : mask) n += m == '$' || m == '#' || m == '^';
  return n;
}

/* A number text of the field's length fitted to the mask's digit places,
** aligned at its last digit: leading places are filled with zeros, and
** leading zeros are dropped where the mask has fewer places (a minus
** stays in front). False when a digit would be lost. */
bool fit_places(std::string& v, size_t places) {
  if (places == 0 || v.size() == places) return true;
  const bool minus = !v.empty() && v[0] == '-';
  std::string digits = minus ? v.substr(1) : v;
  const size_t room = places - (minus ? 1 : 0);
  if (digits.size() < room) {
    digits = std::string(room - digits.size(), '0') + digits;
  } else if (digits.size() > room) {
    const size_t cut = digits.size() - room;
    if (room == 0 && minus) return false;
    for (size_t i = 0; i < cut; ++i) {
      if (digits[i] != '0' && digits[i] != ' ') return false;
    }
    digits = digits.substr(cut);
  }
  v = (minus ? "-" : "") + digits;
  return true;
}

/* An eight-digit date (day, month, century and year once turned to the
** display order) under a mask of six places keeps day, month and the
** year's last two digits. */
void fit_date(std::string& v, size_t places) {
  if (places == 6 && v.size() == 8) v.erase(4, 2);
}

/* The edit mask applied to a number or a date: digit places $ # ^,
** leading zeros under $ blank, separators only after the first digit. */
std::string edit_number(const std::string& v, const std::string& mask, int decimals, bool date) {
  std::string out;
  size_t next = 0;
  bool significant = date;
  for (char m : mask) {
    if (m == '$' || m == '#' || m == '^') {
      char c = next < v.size() ? v[next++] : ' ';
      if (!significant && c == '0' && m == '$') {
        out.push_back(' ');
        continue;
      }
      if (c == ' ') c = '0';
      out.push_back(c);
      if (c != '-') significant = true;
    } else {
      out.push_back(significant ? m : ' ');
    }
  }
  size_t d = static_cast<size_t>(decimals);
  if (decimals > 0 && !out.empty() && out.back() != ' ' && out.size() > d && mask.size() == out.size()) {
    size_t sep = out.size() - d - 1;
    if (mask[sep] == '.' || mask[sep] == ',') {
      for (size_t i = sep + 1; i < out.size(); ++i) {
        if (out[i] == ' ') out[i] = '0';
      }
      out[sep] = mask[sep];
      if (sep > 0 && out[sep - 1] == ' ') out[sep - 1] = '0';
    }
  }
  return out;
}

/* Evaluates field f on line j of block b and writes its edited text into
** the line. */
void evaluate(int f, int j, char block) {
  const Field& fd = g.fields[static_cast<size_t>(f)];
  bool overflow = false;
  std::string v = value_text(f, fd, &overflow);
  accumulate(f, v, fd, block);
  if (fd.kind == 'D' && fd.format != 'A') v = fit_number(v, fd.length);
  if ((fd.kind == 'Z') && rep_flag != 3) g.sum[fd.slot] = 0;
  if (block == 'D' && rep_flag != 3 && fd.group) {
    char* buf = g.gruwech[fd.group_slot];
    std::string key = v;
    key.resize(static_cast<size_t>(fd.length), ' ');
    if (buf[0] && std::memcmp(buf, key.data(), static_cast<size_t>(fd.length)) != 0) {
      g.group_change = true;
      g.pending_blank = std::max(g.pending_blank, fd.blank_lines);
    }
    std::memcpy(buf, key.data(), static_cast<size_t>(fd.length));
  }
  std::string edited;
  if (fd.format == 'A') {
    edited = edit_text(v, fd.mask);
  } else {
    bool date = fd.format == 'D';
    if (date && v.size() >= 6) __datum_dreh(v.data(), static_cast<int>(v.size() >= 8 ? 8 : 6), 1);
    if (date) fit_date(v, digit_places(fd.mask));
    else if (!fit_places(v, digit_places(fd.mask))) overflow = true;
    edited = edit_number(v, fd.mask, fd.decimals, date);
    /* a number that does not fit its picture is never printed as
    ** another number: its places show the overflow mark */
    if (overflow && !date) edited.assign(fd.mask.size(), '*');
    if (!date && !overflow && !edited.empty() && edited[0] == '-') {
      /* the minus moves right over the blanks to the first digit */
      size_t p = 1;
      while (p < edited.size() && edited[p] == ' ') ++p;
      edited[0] = ' ';
      edited[p - 1] = '-';
    }
  }
  if (rep_flag == 3) edited.assign(edited.size(), ' ');
  std::string& line = g.lines[static_cast<size_t>(j)];
  size_t from = static_cast<size_t>(fd.column) + 2;
  for (size_t i = 0; i < edited.size() && from + i < line.size(); ++i) line[from + i] = edited[i];
}

/* ---------------------------------------------------------------- output of one line */

bool is_printer_handle(int h) { return h >= 0 && zolm::dateitab[h].kind >= 1000; }

bool graphic_channel() {
  if (!g.list_channel || !gr_gdiprint_fl) return false;
  return __win_getcontext() != nullptr;
}

/* The printer table applied to a text; zero bytes of a replacement become
** blanks (the text travels on as a zero-terminated string). */
std::string translate(const std::string& text) {
  std::string out;
  for (unsigned char ch : text) {
    STRING r = zo_prtab[ch];
    int n = zo_prlen[ch] ? zo_prlen[ch] : (r ? r->len : 0);
    if (n == 0 || !r) {
      out.push_back(static_cast<char>(ch));
      continue;
    }
    n = std::min(n, r->len);
    for (int i = 0; i < n; ++i) out.push_back(r->p[i] ? r->p[i] : ' ');
  }
  return out;
}

int line_out(int index, const std::string& text, int style) {
  if (!g_running) return 0;
  std::string built;
  if (prchk_fl == 0) {
    built = translate(text + "\n");
  } else {
    built = text;
    while (!built.empty() && built.back() == ' ') built.pop_back();
    built += "\n";
  }
  zo_line += 1;
  if (!g.output_enabled) return 0;
  int r;
  if (graphic_channel()) r = report_gline(index, text + "\n", style);
  else if (is_printer_handle(g.handle)) r = __win_outpri(g.handle, built.c_str(), static_cast<int>(built.size()));
  else r = __dputs(g.handle, zolm::listing_text(built.data(), static_cast<int>(built.size())).c_str());
  if (r < 0) {
    error_message("Druckausgabe");
    g.output_enabled = false;
    return -1;
  }
  return 0;
}

int blank_line() { return line_out(-1, "", 0); }

/* ---------------------------------------------------------------- blocks and pages */

int block_out(char b);

int new_page() {
  while (zo_line < page_length() - g.fl) {
    if (blank_line() < 0) return -1;
  }
  if (block_out('F') < 0) {
    while (zo_line < page_length()) {
      if (blank_line() < 0) return -1;
    }
    return -1;
  }
  zo_line = 0;
  zo_page += 1;
  if (gr_gdiprint_fl && g.list_channel) __rep_chr12();
  int style = zo_lpfont;
  int r = block_out('K');
  zo_lpfont = style;
  g.header_end = static_cast<int>(zo_line);
  return r;
}

/* A page change that keeps the current record's share out of the sums. */
int new_page_shared() {
  share(true);
  int r = new_page();
  share(false);
  return r;
}

int hold_line(int index, const std::string& text, int style);

/* Blank lines for the rest of a footer whose macro ended it. */
int blank_rest_of_footer(size_t j) {
  for (size_t k = j; k < g.lines.size(); ++k) {
    if (!g.lines[k].empty() && g.lines[k][0] == 'F' && blank_line() < 0) return -1;
  }
  return 0;
}

/* first_d: no line of this call of the block is out yet. */
int line_checks_and_out(char b, int j, bool& first_d) {
  std::string text = g.lines[static_cast<size_t>(j)].substr(std::min<size_t>(3, g.lines[static_cast<size_t>(j)].size()));
  if (g.buffering) return hold_line(j, text, zo_lpfont) < 0 ? -1 : 0;
  if (b == 'D' && first_d) {
    if (zo_line != g.header_end && zo_line + g.dl > page_length() - g.fl - g.wl) {
      if (new_page_shared() < 0) return -1;
    }
    first_d = false;
  }
  if (!(b == 'D' && zo_line == g.header_end)) {
    if (zo_line >= page_length() - g.fl && b != 'K' && b != 'F') {
      if (new_page() < 0) return -1;
    }
  }
  return line_out(j, text, zo_lpfont);
}

int block_out(char b) {
  __pump();
  g.block = b;
  /* Per call: a page change inside the block prints footer and header
  ** through this routine and must not touch the data block's own marks. */
  bool first_d = true;
  int fields_printed = 0;
  for (size_t j = 1; j < g.lines.size(); ++j) {
    if (g.lines[j].empty() || g.lines[j][0] != b) continue;
    int n = digits(g.lines[j].c_str(), 1, 2);
    for (;;) {
      rep_repeat = 0;
      bool given_up = false;
      for (int f = 1; f <= g.nfields && !given_up; ++f) {
        const Field& fd = g.fields[static_cast<size_t>(f)];
        if (fd.block != b || fd.line != n) continue;
        ++fields_printed;
        rep_flag = 0;
        if (fd.macro > 0 && g.macros) {
          if (g.sprung) *g.sprung = 0;
          e_repcolumn = fd.column;
          e_repfieldlen = fd.length;
          g.macros(fd.macro);
          if (g.sprung) *g.sprung = 0;
        }
        switch (rep_flag) {
          case 1:
            if (b == 'F' && blank_line() < 0) return -1;
            given_up = true;
            break;
          case 2:
          case 99: {
            int flag = rep_flag;
            if (b == 'F' && blank_rest_of_footer(j) < 0) return -1;
            rep_flag = 0;
            return flag == 2 ? 0 : -1;
          }
          default: evaluate(f, static_cast<int>(j), b); break;
        }
      }
      if (!given_up && line_checks_and_out(b, static_cast<int>(j), first_d) < 0) return -1;
      if (rep_repeat == 1 && b != 'K' && b != 'F') continue;
      break;
    }
  }
  rep_flag = 0;
  if (b == 'D' && fields_printed == 0) return -1;
  return 0;
}

/* ---------------------------------------------------------------- held-back lines */

std::string spill_record(const HeldLine& l) {
  char head[8];
  int style = l.style >= 1 && l.style <= 7 ? l.style : 0;
  std::snprintf(head, sizeof head, "%d%03d", style, std::clamp(l.index, 0, 999));
  return head + l.text + "\n";
}

int hold_line(int index, const std::string& text, int style) {
  int i = ++g.held_count;
  if (i < kHeld) {
    g.held[static_cast<size_t>(i)] = HeldLine{text, index, style};
    return 0;
  }
  if (i == kHeld) {
    g.spill_broken = false;
    int fd = win::make_temp_file(g.spill_name, "zolm");
    if (fd >= 0) win::close(fd);
    else g.spill_name = "zolmhilf.dat";
    g.spill = __dopen(0, g.spill_name.c_str(), 'o');
    if (g.spill < 0) {
      error_message("OPEN " + g.spill_name);
      g.spill_broken = true;
    }
  }
  if (g.spill_broken) return -1;
  if (__dputs(g.spill, spill_record(HeldLine{text, index, style}).c_str()) < 0) {
    error_message("Druckausgabe");
    g.output_enabled = false;
    return -1;
  }
  return 0;
}

void drop_spill() {
  if (g.spill >= 0) __dclose(g.spill);
  g.spill = -1;
  if (!g.spill_name.empty()) __dremove(g.spill_name.c_str());
  g.spill_name.clear();
  g.spill_broken = false;
}

int replay_held_line(const HeldLine& l) {
  if (l.text == "\f") return new_page_shared();
  return line_out(l.index, l.text, l.style);
}

int flush_held() {
  int result = 0;
  for (int i = 0; i <= g.held_count && result == 0; ++i) {
    if (zo_line >= page_length() - g.fl && new_page() < 0) {
      result = -1;
      break;
    }
    if (i < kHeld) {
      result = replay_held_line(g.held[static_cast<size_t>(i)]) < 0 ? -1 : 0;
      continue;
    }
    if (i == kHeld) {
      if (g.spill >= 0) __dclose(g.spill);
      g.spill = g.spill_broken ? -1 : __dopen(0, g.spill_name.c_str(), 'i');
      if (g.spill < 0) {
        error_message("OPEN " + g.spill_name);
        result = -1;
        break;
      }
    }
    std::vector<char> buf(65536);
    int n = __dgetline(g.spill, buf.data(), static_cast<int>(buf.size()));
    if (n < 0) {
      error_message("Lesen " + g.spill_name);
      g.output_enabled = false;
      result = -1;
      break;
    }
    std::string rec(buf.data());
    while (!rec.empty() && (rec.back() == '\n' || rec.back() == '\r')) rec.pop_back();
    HeldLine l;
    l.style = rec.empty() ? 0 : rec[0] - '0';
    l.index = digits(rec.c_str(), 1, 3);
    l.text = rec.size() > 4 ? rec.substr(4) : std::string();
    result = replay_held_line(l) < 0 ? -1 : 0;
  }
  if (!g.spill_name.empty()) drop_spill();
  g.held_count = -1;
  return result;
}

/* ---------------------------------------------------------------- a run */

/* The raster of a graphic printer made to hold exactly the report's lines
** and columns; false when there is no printer context. */
bool set_report_raster() {
  if (!gr_gdiprint_fl) return true;
  int h = __win_pageheight(1);
  if (h == -1) return false;
  int w = __win_pagewidth(1);
  int lines = std::max(zo_rep_lg, zo_repminsize_y);
  int columns = std::max(e_rep_br, zo_repminsize_x);
  if (lines > 0 && columns > 0) {
    zo_lpfontheight = h / lines;
    zo_lpfontwidth = w / columns;
  }
  __gr_compute_raster();
  return true;
}

bool open_output(const char* printfile) {
  std::string name = printfile ? std::string(printfile).substr(0, 255) : std::string();
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty()) {
    if (zolm::list_printer_handle() < 0) __lprint_open();
    g.handle = zolm::list_printer_handle();
    g.list_channel = true;
    return g.handle >= 0;
  }
  g.list_channel = false;
  g.handle = __dopen(1, name.c_str(), 'a');
  if (g.handle < 0) {
    __bell();
    std::string text = "Fehler " + std::to_string(win::last_error()) + " bei OPEN Druckdatei: " + name;
    __mess_fehler(text.c_str());
    return false;
  }
  return true;
}

/* START on the report's file: false when no record is there. */
bool start_file(int file, int key, int descending) {
  if (!descending) {
    __dsta(0, file, key);
    return ok1 == 0;
  }
  std::vector<char> a(512, 0), b(512, 0);
  __key(file, key, a.data());
  __dsta(0, file, key);
  bool failed = ok1 != 0;
  __key(file, key, b.data());
  if (failed || std::memcmp(a.data(), b.data(), a.size()) != 0) __dpre(0, file, key);
  return ok1 == 0;
}

/* The list printer's context while a report prints on a graphic printer,
** or null: there a report places its lines by their number from the top of
** the page. */
PrintContext* graphic_report_context() {
  if (!gr_gdiprint_fl || !g.list_channel) return nullptr;
  PrintContext* c = zolm::druck::list_context("REPORT");
  return c && c->dc ? c : nullptr;
}

/* A report counts its lines from the top of a page; on a graphic printer
** whose open page an earlier report of the same print job filled, it
** begins a new page, which its lines would otherwise overprint. */
void begin_on_free_page() {
  PrintContext* c = graphic_report_context();
  if (c && c->page_open && c->report_filled_page == c->page_count) __rep_chr12();
}

void end_phase() {
  e_repend = 1;
  if (g.wl > 0) {
    if (zo_line + g.wl > page_length() - g.fl) new_page();
    block_out('W');
  }
  if (g.el > 0) {
    if (zo_line + g.el > page_length() - g.fl) new_page();
    block_out('E');
  }
  if (zo_line < page_length()) {
    while (zo_line < page_length() - g.fl) {
      if (blank_line() < 0) break;
    }
    block_out('F');
  }
  if (PrintContext* c = graphic_report_context(); c && c->page_open) c->report_filled_page = c->page_count;
}

void record_loop(int file, int key, int descending) {
  for (;;) {
    g.group_change = false;
    g.pending_blank = 0;
    g.buffering = g.ngroup > 0;
    g.held_count = -1;
    for (int k = 1; k <= g.nsum; ++k) g.sum2[k] = 0;
    for (int k = 1; k <= g.nmax; ++k) g.max2[k] = g.max[k];
    for (int k = 1; k <= g.nmin; ++k) g.min2[k] = g.min[k];
    for (int k = 1; k <= g.nanz; ++k) g.anz2[k] = 0;
    int d = block_out('D');
    g.buffering = false;
    if (d == 0 && g.group_change) {
      share(true);
      int w = block_out('W');
      share(false);
      if (w < 0) return;
      int n = g.pending_blank;
      if (n > 0) {
        if (n != 99 && zo_line + n <= page_length() - g.fl) {
          for (int i = 0; i < n; ++i) {
            if (blank_line() < 0) return;
          }
        } else if (new_page() < 0) {
          return;
        }
      }
    }
    int held = g.held_count + 1;
    if (d == 0 && held > 0 && zo_line != g.header_end && held <= g.dl + 1 &&
        zo_line + held > page_length() - g.fl - g.wl) {
      if (new_page_shared() < 0) return;
    }
    if (held > 0 && flush_held() < 0) return;
    if (d < 0) return;
    if (file == 0) continue;
    if (descending) __dpre(0, file, key);
    else __dnex(0, file, key);
    if (ok1 != 0) return;
  }
}

void finish_run() {
  if (!g.list_channel && g.handle >= 0) __dclose(g.handle);
  g.handle = -1;
  drop_spill();
  for (HeldLine& l : g.held) l = HeldLine{};
  for (int k = 1; k <= g.ngroup; ++k) {
    std::free(g.gruwech[k]);
    g.gruwech[k] = nullptr;
  }
  g_running = false;
  g.block = ' ';
}

}  // namespace

/* ---------------------------------------------------------------- placement on a graphic printer */

namespace {

int out_text(const std::string& text) {
  return __win_outpri(zolm::list_printer_handle(), text.c_str(), static_cast<int>(text.size())) < 0 ? -1 : 1;
}

int place_field(const Field& fd, std::string& line) {
  std::string saved_font = fd.placed ? zolm::text_of(zo_lpfontname).substr(0, 31) : std::string();
  int saved_h = zo_lpfontheight, saved_w = zo_lpfontwidth, saved_style = zo_lpfont;
  if (fd.placed) {
    if (!fd.font.empty()) zolm::assign_text(zo_lpfontname, fd.font.data(), static_cast<int>(fd.font.size()));
    if (fd.cell_height > 0) zo_lpfontheight = fd.cell_height;
    if (!fd.font.empty()) zo_lpfontwidth = 0;
    if (fd.cell_width > 0) zo_lpfontwidth = fd.cell_width;
  }
  zo_lpfont |= fd.style;
  const size_t m = fd.mask.size();
  const size_t from = static_cast<size_t>(fd.column) - 1;
  std::string text = from < line.size() ? line.substr(from, m) : std::string();
  for (size_t i = from; i < from + m && i < line.size(); ++i) line[i] = ' ';
  int start = fd.column;
  bool proportional = __win_fontpitch(__win_getcontext()) == 'P';
  if (proportional) {
    if (fd.format == 'A') {
      while (!text.empty() && text.back() == ' ') text.pop_back();
      long room = e_rep_br > 0 ? static_cast<long>(__win_pagewidth(1)) * static_cast<long>(m) / e_rep_br : 0;
      while (text.size() > 1 && __gr_lplen(1, text.c_str(), zo_lpfont, zo_lpfontheight, zo_lpfontwidth) > room)
        text.pop_back();
    } else if (fd.format == 'N') {
      while (!text.empty() && text[0] == ' ') {
        text.erase(0, 1);
        if (!fd.right) ++start;
      }
    }
  }
  if (prchk_fl == 0) text = translate(text);
  double row = zo_line;
  if (fd.right) {
    zolm::druck::set_right_align(true);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    __gr_set_gridcursor(row, start + static_cast<double>(m) - 1);
  } else {
    if (fd.centre && text.size() < m) start += static_cast<int>((m - text.size()) / 2);
    __gr_set_gridcursor(row, start);
  }
  int r = text.empty() ? 1 : out_text(text);
  zolm::druck::set_right_align(false);
  zo_lpfont = saved_style;
  if (fd.placed) {
    zolm::assign_text(zo_lpfontname, saved_font.data(), static_cast<int>(saved_font.size()));
    zo_lpfontheight = saved_h;
    zo_lpfontwidth = saved_w;
  }
  return r;
}

}  // namespace

int report_gline(int index, const std::string& text_in, int style) {
  std::string line = text_in;
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (index > 0 && static_cast<size_t>(index) < g.lines.size()) {
    const std::string& layout = g.lines[static_cast<size_t>(index)];
    char b = layout.empty() ? ' ' : layout[0];
    int n = digits(layout.c_str(), 1, 2);
    for (int f = 1; f <= g.nfields; ++f) {
      const Field& fd = g.fields[static_cast<size_t>(f)];
      if (fd.block != b || fd.line != n) continue;
      if (place_field(fd, line) < 0) return -1;
    }
    for (size_t p = 0; p < line.size(); ++p) {
      unsigned char ch = static_cast<unsigned char>(line[p]);
      if (ch < 179 || ch > 218) continue;
      __gr_set_gridcursor(zo_line, static_cast<double>(p) + 1);
      line[p] = ' ';
      std::string one(1, static_cast<char>(ch));
      if (prchk_fl == 0) one = translate(one);
      int ansi = zo_ansi;
      zo_ansi = 0;
      int r = out_text(one);
      zo_ansi = ansi;
      if (r < 0) return -1;
    }
  }
  int saved_style = zo_lpfont;
  zo_lpfont = style;
  int result = 1;
  size_t p = 0;
  while (p < line.size() && result > 0) {
    if (line[p] == ' ') {
      ++p;
      continue;
    }
    size_t gap = line.find("  ", p);
    size_t end = gap == std::string::npos ? line.size() : gap;
    std::string piece = line.substr(p, end - p);
    if (gap == std::string::npos) piece += "\n";
    if (prchk_fl == 0) piece = translate(piece);
    __gr_set_gridcursor(zo_line, static_cast<double>(p) + 1);
    if (out_text(piece) < 0) result = -1;
    p = end;
  }
  zo_lpfont = saved_style;
  return result;
}

extern "C" {

int __rep(char** repatt, char** repvar, int* rfeldmax, char** repzeil, int* repmax, int (*macros)(int),
          int* sprung, char** gruwech, double* repsum, double* repsum2, double* repfmax, double* repfmax2,
          double* repfmin, double* repfmin2, double* repfanz, double* repfanz2, int* repkz, int* repkzmax,
          int* repkzmin, int* repkzanz, int dlines, int wlines, int elines, int flines, const char* printfile,
          int file, int key, int absteigend) {
  if (g_running) {
    __bell();
    __mess_fehler("Fehler: Reportaufruf im Report");
    return 0;
  }
  e_repend = 0;
  /* the date and time fields of the report (DATE$, DATEG$, TIME$) show
  ** when it is printed, not when the program started */
  __sysdatum();
  const STRING now = __time();
  zolm::assign_text(e_time, now->p, now->len);
  g = Run{};
  g.repatt = repatt;
  g.repvar = repvar;
  g.nfields = rfeldmax ? *rfeldmax : 0;
  g.macros = macros;
  g.sprung = sprung;
  g.gruwech = gruwech;
  g.sum = repsum, g.sum2 = repsum2, g.max = repfmax, g.max2 = repfmax2;
  g.min = repfmin, g.min2 = repfmin2, g.anz = repfanz, g.anz2 = repfanz2;
  g.kz = repkz, g.kzmax = repkzmax, g.kzmin = repkzmin, g.kzanz = repkzanz;
  g.dl = dlines, g.wl = wlines, g.el = elines, g.fl = flines;
  e_datablocklength = dlines;
  e_groupblocklength = wlines;
  e_endblocklength = elines;
  if (!set_report_raster()) return 0;
  int nlines = repmax ? *repmax : 0;
  g.lines.assign(static_cast<size_t>(std::max(nlines, 0)) + 1, std::string());
  for (int j = 1; j <= nlines; ++j) {
    std::string l = repzeil[j] ? repzeil[j] : "";
    for (char& ch : l) {
      unsigned char u = static_cast<unsigned char>(ch);
      if (u >= 1 && u <= 31) ch = static_cast<char>(zolm::steuerzeichen_tabelle[u]);
    }
    g.lines[static_cast<size_t>(j)] = std::move(l);
  }
  g.fields.assign(static_cast<size_t>(std::max(g.nfields, 0)) + 1, Field{});
  for (int f = 1; f <= g.nfields; ++f) g.fields[static_cast<size_t>(f)] = read_field(repatt[f] ? repatt[f] : "");
  link_slots();
  g_running = true;
  if (!open_output(printfile)) {
    finish_run();
    return 0;
  }
  g.output_enabled = true;
  begin_on_free_page();
  zo_page = 1;
  zo_line = 0;
  if (file != 0 && !start_file(file, key, absteigend)) {
    finish_run();
    return 0;
  }
  int style = zo_lpfont;
  int k = block_out('K');
  zo_lpfont = style;
  if (k == 0) {
    g.header_end = static_cast<int>(zo_line);
    record_loop(file, key, absteigend);
  }
  end_phase();
  finish_run();
  return 0;
}

int __rdru(const char* text, int hfrei) {
  if (g_running) {
    std::string t = text ? text : "";
    int r = 0;
    if (g.buffering) {
      r = hold_line(0, t, zo_lpfont);
    } else if (!(g.block == 'D' && zo_line == g.header_end) && zo_line >= page_length() - g.fl && g.block != 'F') {
      r = new_page();
      if (r == 0) r = line_out(0, t, zo_lpfont);
    } else {
      r = line_out(0, t, zo_lpfont);
    }
    if (r < 0) rep_flag = 99;
  }
  hilf_frei = hfrei;
  return 1;
}

/* EXTREPORT, EXTREPORT_D: a report whose description is read when the
** program runs, its fields, helper variables and macros found by name in
** the tables the program hands over. The run time has no reader for report
** descriptions at run time, so the call runs nothing: it answers -1 (a
** report that ran answers 0) and leaves the program's variables, the print
** output and a running report alone. */
int __repext(int kind, STRING a, STRING b, int n, STRING var, STRING** d_d, char*** d_dnam, STRING** h_h, char** h_n,
             char** macname, int (*macros)(int), int* sprung, int* mnr, int* fenr) {
  (void)kind, (void)a, (void)b, (void)n, (void)var, (void)d_d, (void)d_dnam, (void)h_h, (void)h_n;
  (void)macname, (void)macros, (void)sprung, (void)mnr, (void)fenr;
  return -1;
}

int __newpge(void) {
  if (!g_running || (g.block != 'D' && g.block != 'W' && g.block != 'E')) return 1;
  int r = g.buffering ? hold_line(0, "\f", 0) : new_page();
  if (r < 0) rep_flag = 99;
  return 1;
}

/* REPSUM, REPSUMI, REPMAX, REPMIN, REPNUM: the slot of the report field of
** that kind (S or Z for the sums, X, I, A) whose value is the variable at
** `variable`, read from the matching slot array; 0 when the report has no
** such field. The slots are numbered as the engine numbers them: per
** slot array, in field order. */
double __minmax(int kind, void* variable, char** repatt, char** repvar, int rfeldmax, double* slots) {
  auto same_class = [](char a, char b) { return a == b || ((a == 'S' || a == 'Z') && (b == 'S' || b == 'Z')); };
  if (!repatt || !repvar || !slots) return 0;
  int slot = 0;
  for (int f = 1; f <= rfeldmax; ++f) {
    char k = read_field(repatt[f] ? repatt[f] : "").kind;
    if (!same_class(k, static_cast<char>(kind))) continue;
    ++slot;
    if (k == kind && repvar[f] == static_cast<char*>(variable)) return slot_value(slots[slot]);
  }
  return 0;
}

/* REPORT_DATABLOCKLENGTH, REPORT_GROUPBLOCKLENGTH, REPORT_ENDBLOCKLENGTH:
** the line count of a block of the running report from now on (a count
** below 0 is refused). */
static int set_block_length(int* run_value, int* published, int n) {
  if (n < 0) return 0;
  *published = n;
  if (g_running) *run_value = n;
  return 1;
}
int __rep_datablocklength(int n) { return set_block_length(&g.dl, &e_datablocklength, n); }
int __rep_groupblocklength(int n) { return set_block_length(&g.wl, &e_groupblocklength, n); }
int __rep_endblocklength(int n) { return set_block_length(&g.el, &e_endblocklength, n); }

}  // extern "C"
