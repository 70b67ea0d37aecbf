/*
** The browse table (SELECT): the records of one data file shown as text
** lines in a text-cell window, in the order of one of its keys, from the key
** that the program has put into the file's field variables. The user moves
** a cursor bar through the file with keys, the mouse and by typing the
** beginning of a key; RETURN delivers the record under the bar in the
** field variables. Macros bound to keys, mouse actions and to every record
** read (ON SELECT MACRO) see the record and may end, restart or refresh
** the table.
**
** Method. A browse never holds more records than it shows. The state
** record (`Browse`) keeps the page: per line its text (all columns side by
** side, as the column definition text lays them out), the primary key of
** its record, its colour and cell colours. The file stays positioned on the
** record of the last line (position flag 1) or of the first line (0); a
** move by one line reads one record, a page move one page, a move against
** the last direction first reads back over the page. Every read is made
** with the file's record lock off, so no lock is held while the browse
** waits for a key; only RETURN reads the chosen record with the program's
** own lock setting, and then the browse ends.
**
** The "current browse" is a pointer to the state of the browse whose level
** is current; a browse opened from a macro of another browse remembers the
** outer pointer and puts it back at its end, and every level that shows a
** browse remembers its state, so that READSELECT, REFRESHSELECT, the
** redraw after scrolling and the key hook of NOWAIT browses find it.
**
** Guarantees:
**   - No buffer has a fixed size: line texts, keys, cell colours and the
**     column definition text grow with the data; the page is at most 48
**     lines and pictures are placed for cells 1..1023 only.
**   - The program's field variables are as they were before the call when
**     nothing was chosen (the record buffer is restored from the copy
**     taken at the call).
**   - Every path that ends a browse closes what it opened and puts back
**     the outer browse, the jump flag and the event tables.
**   - The key labels and run-time switches of a browse are kept in its
**     state after every turn and macro; a browse that becomes current
**     again (a nested WAIT browse ended, its NOWAIT level got a key) gets
**     them back and the button bar shows its labels.
** Not guaranteed: the header of a browse is row 1 of the lines' window,
** not a window of its own.
*/
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/drawlist.h"
#include "core/keycodes.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/window.h"
#include "files/filetab.h"
#include "graphics/grafik.h"
#include "masks/browse.h"
#include "masks/listen.h"
#include "masks/masks.h"
#include "platform/user.h"
#include "zolm.h"

using namespace zolm;
using namespace zolm::liste;

extern "C" {
int trview_aktiv = 0;      /* an open tree view takes QUITSELECT and ENDSELECT */
int sel_antwort = 1;       /* the record hook's answer: 1 take, 0 skip, 99 stop */
int sel_cellcolour_mode = 0;
STRING zo_sel_color = neuer_string("", 0); /* readable before the first browse */
}

namespace zolm::browse {

Browse* g_akt = nullptr;
Browse* g_ebene[kLevels] = {};

namespace {

constexpr int kMaxPage = 48;
constexpr int kKeyBuffer = 2069;
constexpr int kEvRecord = 93;

bool g_gesperrt = false; /* the next line built shows '?' (its record was locked) */

/* ---------------------------------------------------------------- helpers */

std::string var_text(STRING s) { return s && s->p ? std::string(s->p, static_cast<size_t>(std::max(0, s->len))) : ""; }

std::string field_text(const Browse& b, int n) {
  return b.fields && n > 0 ? var_text(b.fields[n]) : std::string();
}

/* Key k of the current field variables; false when the file has no key k. */
bool build_key(int file, int k, std::string* out) {
  std::vector<char> buf(kKeyBuffer, 0);
  if (__key(file, k, buf.data()) == -1) return false;
  *out = buf.data();
  return true;
}


bool fixed_pitch() {
  char i[] = "iiii", w[] = "WWWW";
  return std::fabs(__gr_len(i, zo_select_font, 1.0) - __gr_len(w, zo_select_font, 1.0)) < 0.01;
}

/* Runs a bound event with the browse's tables; the jump flag keeps its value. */
void call_event(Browse& b, int ev) {
  if (!bound(ev)) return;
  gfunkma[ev](gfunknr[ev]);
  std::copy(b.ev_ma.begin(), b.ev_ma.end(), gfunkma);
  std::copy(b.ev_nr.begin(), b.ev_nr.end(), gfunknr);
  if (b.sprung) *b.sprung = b.sprung_start;
}

}  // namespace

/* ---------------------------------------------------------------- columns */

namespace {

std::string zahl(int n, int len) {
  std::string s(static_cast<size_t>(len) + 1, 0);
  __itoa0(n, s.data(), len);
  s.resize(std::strlen(s.c_str()));
  return s;
}

/* The extra cells (and the cells a narrower date gives back) of a field
** column of width w in a proportional font. */
void extra_cells(const Column& c, bool fest, int* e, int* shrink) {
  *e = 0;
  *shrink = 0;
  if (c.kind != 0 || c.fmt == -1 || fest || c.width <= 0) return;
  std::string probe(static_cast<size_t>(c.width), '9');
  if (c.fmt == -2 && c.width >= 6) probe[2] = probe[5] = dtrennz ? dtrennz : '.';
  if (c.fmt > 0) probe.back() = ',';
  const double drawn = text_width(probe);
  while (c.width + *e < drawn && *e < 999) ++*e;
  if (c.fmt == -2) {
    while (drawn < c.width - 1 + *e && *e > -99) {
      --*e;
      ++*shrink;
    }
  }
}

}  // namespace

/* Lays the columns out: display positions, extra cells, the line width and
** the column definition text. The text offsets are set only when `first`. */
void layout(Browse& b, bool first) {
  const bool fest = fixed_pitch();
  int p = 0, s = 0;
  b.layout = zahl(b.file, 3) + ";";
  for (size_t n = 0; n < b.cols.size(); ++n) {
    Column& c = b.cols[n];
    int e = 0, sh = 0;
    extra_cells(c, fest, &e, &sh);
    if (first) c.textoff = p + s;
    c.disp = p;
    c.extra = e;
    s += sh;
    b.layout += "<" + zahl(c.kind == 0 ? c.field : 0, 3) + ">;";
    b.layout += c.kind == 0 && c.fmt != -1 ? (c.fmt == -2 ? std::string("-2;") : zahl(c.fmt, 2) + ";") : "-1;";
    b.layout += zahl(c.textoff, 5) + ";" + zahl(c.disp, 5) + ";" + zahl(std::min(c.width, 999), 3) + ";";
    b.layout += (e < 0 ? "-" + zahl(-e, 2) : zahl(e, 3)) + ";";
    if ((c.kind == -3 || c.kind == -2) && !select_vert_fl) p -= 1;
    p += c.width + e + 1;
  }
  b.linewidth = p;
  if (!b.cols.empty() && (b.cols.back().kind == -2 || b.cols.back().kind == -3) && !select_vert_fl) ++b.linewidth;
  if (first) b.textlen = b.linewidth + s;
  b.textlen = std::max(b.textlen, 1);
}

/* ---------------------------------------------------------------- building lines */

/* The digit text of a numeric field as the table shows it: leading zeros
** blank, the decimal separator before the last d digits, '-' before the
** first digit. */
std::string numfmt(std::string t, int d, char sep) {
  size_t a = !t.empty() && t[0] == '-' ? 1 : 0;
  for (size_t i = a; i + 1 < t.size() && t[i] == '0'; ++i) t[i] = ' ';
  if (d > 0 && static_cast<int>(t.size()) > d) {
    const size_t k = t.size() - static_cast<size_t>(d);
    t.insert(k, 1, sep);
    if (k >= 1 && t[k - 1] == ' ') t[k - 1] = '0';
    for (size_t i = k + 1; i < t.size(); ++i) {
      if (t[i] == ' ') t[i] = '0';
    }
  }
  if (a) {
    size_t f = 1;
    while (f < t.size() && t[f] == ' ') ++f;
    if (f > 1) {
      t[0] = ' ';
      t[f - 1] = '-';
    }
  }
  return t;
}

/* A stored date of 6 or 8 digits in display order with the date separator. */
std::string datefmt(const std::string& v) {
  const size_t n = v.size();
  if (!zerodate_fl && std::atol(v.c_str()) == 0) return std::string(std::min<size_t>(10, n + 2), ' ');
  std::vector<char> t(n + 3, 0);
  std::memcpy(t.data(), v.data(), n);
  __datum_dreh(t.data(), static_cast<int>(n), 1);
  const std::string d(t.data(), n);
  const char sep = dtrennz ? dtrennz : '.';
  if (n == 8 && dformat == 3) return d.substr(0, 4) + sep + d.substr(4, 2) + sep + d.substr(6);
  if (n < 4) return d;
  return d.substr(0, 2) + sep + d.substr(2, 2) + sep + d.substr(4);
}

namespace {

std::string column_source(const Column& c, const Browse& b) {
  if (c.kind == 0) return field_text(b, c.field);
  if (c.kind == -2) return c.text;
  return var_text(c.var);
}

}  // namespace

/* The text of one cell of a record from the current field variables; a
** numeric cell is right-aligned in its width. */
std::string cell_text(const Browse& b, const Column& c) {
  std::string v = column_source(c, b);
  if (c.kind == 0 && c.fmt == -2) v = datefmt(v);
  else if (c.kind == 0 && c.fmt >= 0) v = numfmt(v, c.fmt, b.decimal);
  const size_t w = static_cast<size_t>(std::max(0, c.width));
  if (c.kind == 0 && c.fmt >= 0) {
    if (v.size() > w) v = v.substr(v.size() - w);
    return std::string(w - v.size(), ' ') + v;
  }
  return v.substr(0, w);
}

namespace {

void forget_pictures(Browse& b, Line& l) {
  for (size_t i = 0; i < l.picpos.size(); ++i) {
    if (l.picpos[i].first > 0 && l.picpos[i].second > 0) {
      __grobj_remove_pictures(wlevel[b.level].hwnd, nullptr, font_hoe, font_brei, l.picpos[i].first,
                              l.picpos[i].second, 1);
    }
  }
  l.picpos.clear();
}

}  // namespace

/* Builds line `n` from the current field variables (the record just read). */
void build_line(Browse& b, int n, bool with_strings) {
  Line& l = b.page[static_cast<size_t>(n)];
  l.cellcol = var_text(zo_sel_color);
  forget_pictures(b, l);
  std::string text(static_cast<size_t>(b.textlen), ' ');
  std::string pics;
  for (size_t i = 0; i < b.cols.size(); ++i) {
    const Column& c = b.cols[i];
    if (c.kind != 0 && !with_strings && i >= 511) continue;
    const std::string t = cell_text(b, c);
    if (c.textoff >= 0 && static_cast<size_t>(c.textoff) < text.size()) {
      text.replace(static_cast<size_t>(c.textoff), std::min(t.size(), text.size() - c.textoff), t.substr(0, text.size() - c.textoff));
    }
    if (b.picmark && (c.kind != 0 || c.fmt == -1) && !t.empty() && t[0] == b.picmark) pics += t;
    pics += ';';
  }
  l.pics = b.picmark ? pics : std::string();
  l.text = std::move(text);
  if (!build_key(b.file, 0, &l.key)) l.key.clear();
  if (g_gesperrt) {
    std::fill(l.text.begin(), l.text.end(), '?');
    if (l.key.empty()) l.key = "?";
    std::fill(l.key.begin(), l.key.end(), '?');
    g_gesperrt = false;
  }
  l.colour = b.mark_field > 0 && !var_text(b.fields[b.mark_field]).empty() &&
                     var_text(b.fields[b.mark_field]).find_first_not_of(' ') != std::string::npos
                 ? b.mark_colour
                 : b.colour;
}

/* ---------------------------------------------------------------- reading */

namespace {

/* The record hook (ON SELECT MACRO): false when it ended the browse. */
bool record_hook(Browse& b) {
  if (zo_sel_color->len > 0) __zuwc(zo_sel_color, "");
  sel_antwort = 1;
  endselect = 0;
  const int o1 = ok1, o2 = ok2;
  if (ok1 == 0 && bound(kEvRecord)) {
    const Ausgabestand ausgabe;
    call_event(b, kEvRecord);
  }
  ok1 = o1;
  ok2 = o2;
  if (sel_antwort == 0) win_mauszeiger(0);
  if (endselect == 1) {
    endselect = 0;
    return false;
  }
  return true;
}

/* One read in a direction (forward: in the browse's order), with the
** file's record lock off; a record outside the key prefix counts as the
** end of the file, a locked record is shown as a line of '?'. */
bool read_step(Browse& b, bool forward, bool prefix_check) {
  const int lock = readlock[b.file];
  readlock[b.file] = 0;
  if (forward != b.descending) __dnex(0, b.file, b.key);
  else __dpre(0, b.file, b.key);
  readlock[b.file] = lock;
  if (ok1 == 0 && prefix_check && b.prefix > 0) {
    std::string k;
    if (!build_key(b.file, b.key, &k) || k.compare(0, b.prefixtext.size(), b.prefixtext) != 0) ok1 = 1051;
  }
  if (ok1 == 1901) {
    g_gesperrt = true;
    ok1 = 0;
  }
  return ok1 == 0;
}

/* Reads until the hook takes a record; false at the end or when the hook
** stopped (99) or ended the browse (b.ended). */
bool read_taken(Browse& b, bool forward, bool prefix_check) {
  for (;;) {
    if (!read_step(b, forward, prefix_check)) return false;
    if (!record_hook(b)) {
      end_browse(b, 0);
      return false;
    }
    if (sel_antwort == 99) {
      ok1 = 1051;
      return false;
    }
    if (sel_antwort == 1) return true;
  }
}

}  // namespace

/* Reads the record of a line by its key into the field variables, the
** file's lock off; its sequential position stays. */
bool read_line_record(Browse& b, const Line& l) {
  if (l.key.empty() || only_questionmarks_text(l.key)) return false;
  std::vector<char> k(std::max<size_t>(kKeyBuffer, l.key.size() + 1), 0);
  std::memcpy(k.data(), l.key.data(), l.key.size());
  const int lock = readlock[b.file];
  readlock[b.file] = 0;
  (*__xread[b.file])(1, b.file, daten, 0, k.data(), zo_retkey);
  readlock[b.file] = lock;
  if (ok1 != 0) return false;
  __ldaten(1, b.file, daten);
  return true;
}

namespace {

void clear_lines(Browse& b, int from) {
  for (int i = std::max(1, from); i <= b.pagesize; ++i) {
    Line& l = b.page[static_cast<size_t>(i)];
    forget_pictures(b, l);
    l = Line{};
    l.text.assign(static_cast<size_t>(b.textlen), ' ');
    l.colour = b.colour;
    paint_line(b, 0, i);
  }
}

void take_first_key(Browse& b) {
  if (!build_key(b.file, b.key, &b.firstkey)) b.firstkey.clear();
}

}  // namespace

/* Fills the page downward from the current record (line 1 first) or upward
** from it (the last line first); the cursor goes to line `wanted`. */
bool fill_page(Browse& b, bool down, int wanted) {
  const int P = b.pagesize;
  sel_waittimer(true); /* a slow page (record hook, network) gets the wait pointer */
  __wfarb(b.colour);
  int i = 1, filled = 0;
  bool failed = false;
  while (!failed && i <= P) {
    const int target = down ? i : P - i + 1;
    if (!record_hook(b)) {
      end_browse(b, 0);
      return false;
    }
    if (sel_antwort == 99) {
      failed = true;
      break;
    }
    if (sel_antwort == 1) {
      build_line(b, target, true);
      if ((down && target == 1) || (!down && target == P)) {
        if (down) take_first_key(b);
      }
      if (!down && target == 1) take_first_key(b);
      b.filled = down ? i : P;
      filled = i;
      paint_line(b, -1, target);
      ++i;
      if (i > P) break;
    }
    if (!read_step(b, down, true)) failed = true;
  }
  if (b.ended) return false;
  if (failed && down && filled > 0) {
    read_taken(b, false, true);
    if (b.ended) return false;
  }
  if (failed && !down) {
    /* the start of the file: the page begins with its first record */
    read_step(b, true, false);
    b.posflag = 1;
    return fill_page(b, true, 1);
  }
  if (filled == 0) {
    end_browse(b, -1);
    return false;
  }
  b.filled = down ? filled : P;
  b.posflag = down ? 1 : 0;
  if (b.filled < P) clear_lines(b, b.filled + 1);
  b.cur = std::clamp(wanted, 1, b.filled);
  paint_line(b, 2, b.cur);
  return true;
}

/* Positions at the start key in zo_suchkey (mode 0: built from the field
** variables; 1: a restart at the first line's key; 2: a search) and fills
** the page; the browse ends with -1 when no record is there. */
bool start_at(Browse& b, int mode) {
  const int lock = readlock[b.file];
  readlock[b.file] = 0;
  ok1 = ok2 = 0;
  g_gesperrt = false;
  if (mode == 0) {
    std::string k;
    if (!build_key(b.file, b.key, &k)) {
      ok1 = 1041;
      ok2 = 921;
    } else {
      std::snprintf(zo_suchkey, kKeyBuffer, "%s", k.c_str());
    }
  }
  if (ok1 == 0) (*__xstart[b.file])(b.file, daten, b.key, zo_suchkey, zo_retkey);
  __datei_ereignis(2, 0, b.file, b.key);
  const bool start_ok = ok1 == 0 || ok1 == 1901;
  readlock[b.file] = lock;
  if (ok1 == 1901) {
    g_gesperrt = true;
    ok1 = 0;
  }
  if (b.descending && mode != 2 && ok1 != 1041) {
    std::string k;
    const std::string want = b.prefix > 0 ? b.prefixtext : std::string(zo_suchkey);
    build_key(b.file, b.key, &k);
    if (!start_ok || k.compare(0, want.size(), want) != 0) read_step(b, true, false);
    if (ok1 == 0) {
      for (;;) {
        if (!record_hook(b)) {
          end_browse(b, 0);
          return false;
        }
        if (sel_antwort != 0) break;
        if (!read_step(b, true, true)) break;
      }
    }
    /* run off the start of the file: forward until the hook takes one */
    if (ok1 == 1051 && !read_taken(b, false, true) && b.ended) return false;
  }
  if (mode == 2) {
    b.lastmove = key::kPgDn;
    if (ok1 != 0) {
      __dpre(0, b.file, b.key);
    } else if (b.prefix > 0) {
      std::string k;
      build_key(b.file, b.key, &k);
      if (k.compare(0, b.prefixtext.size(), b.prefixtext) != 0) __dpre(0, b.file, b.key);
    }
  }
  if (ok1 == 0 && b.prefix > 0) {
    std::string k;
    build_key(b.file, b.key, &k);
    if (k.compare(0, b.prefixtext.size(), b.prefixtext) != 0) ok1 = 1051;
  }
  if (ok1 != 0) {
    end_browse(b, -1);
    return false;
  }
  if (!b.window_open && !open_windows(b)) {
    end_browse(b, -1);
    return false;
  }
  b.posflag = 1;
  return fill_page(b, true, 1);
}

namespace {

/* Reads over the page against the last direction, so that the file stands
** on the record of the line at the other end: only the keys are stepped
** unless the record hook needs the records. */
void read_over_page(Browse& b, bool forward) {
  const int step = readstep_fl;
  int taken = 0;
  while (taken < b.filled - 1) {
    readstep_fl = bound(kEvRecord) || taken == b.filled - 2 ? step : 0;
    if (!read_step(b, forward, false)) break;
    if (!record_hook(b)) {
      readstep_fl = step;
      end_browse(b, 0);
      return;
    }
    if (sel_antwort == 99) {
      read_step(b, !forward, false);
      break;
    }
    if (sel_antwort == 1) ++taken;
  }
  readstep_fl = step;
  g_gesperrt = false;
}

void scroll_lines(Browse& b, bool up) {
  const int P = b.pagesize;
  if (up) {
    forget_pictures(b, b.page[1]);
    std::rotate(b.page.begin() + 1, b.page.begin() + 2, b.page.begin() + P + 1);
  } else {
    forget_pictures(b, b.page[static_cast<size_t>(P)]);
    std::rotate(b.page.begin() + 1, b.page.begin() + P, b.page.begin() + P + 1);
  }
}

void step_back(Browse& b, bool forward, int count) {
  for (int i = 0; i < count; ++i) read_step(b, !forward, false);
  g_gesperrt = false;
}

/* How a reading on for a line or a page ended. */
enum class Weiter { genommen, nicht, beendet };

/* Reads on in one direction, counting every read (a failed one too: it
** leaves the file beyond its end, from where a read back gives the last
** record again), until the record hook takes a record, stops the reading
** (99) or the file ends; `je_satz` runs for each record before the hook.
** A hook that ends the browse ends it here. */
template <class F>
Weiter read_until_taken(Browse& b, bool forward, F je_satz) {
  b.readcount = 0;
  for (;;) {
    const bool ok = read_step(b, forward, true);
    ++b.readcount;
    if (!ok) return Weiter::nicht;
    je_satz();
    if (!record_hook(b)) {
      end_browse(b, 0);
      return Weiter::beendet;
    }
    if (sel_antwort == 99) return Weiter::nicht;
    if (sel_antwort == 1) return Weiter::genommen;
  }
}

}  // namespace

/* Moves the page down by a line (Down on the last line) or a page. */
void move_down(Browse& b, int k) {
  if (b.filled < b.pagesize) {
    beep();
    return;
  }
  if (b.posflag == 0) read_over_page(b, true);
  if (b.ended) return;
  b.posflag = 1;
  const Weiter w = read_until_taken(b, true, [&b] {
    /* the first-line key comes from the record of line 2 */
    if (b.pagesize >= 2) {
      std::string kopie(daten, static_cast<size_t>(std::max(0, zo_datenlen)));
      const bool gesperrt = g_gesperrt;
      if (read_line_record(b, b.page[2])) take_first_key(b);
      std::memcpy(daten, kopie.data(), kopie.size());
      __ldaten(1, b.file, daten);
      g_gesperrt = gesperrt;
      ok1 = 0;
    } else {
      take_first_key(b);
    }
  });
  if (w == Weiter::beendet) return;
  if (w == Weiter::nicht) {
    step_back(b, true, b.readcount);
    if (b.cursor_bar) paint_line(b, 2, b.cur);
    beep();
    return;
  }
  if (k == key::kPgDn) {
    fill_page(b, true, 1);
    return;
  }
  scroll_lines(b, true);
  build_line(b, b.pagesize, true);
  b.cur = b.pagesize;
  repaint_lines(b);
  if (bound(kEvSelectLine)) read_line_record(b, b.page[static_cast<size_t>(b.pagesize)]);
}

/* Moves the page up by a line (Up on line 1) or a page. */
void move_up(Browse& b, int k) {
  if (b.posflag == 1) read_over_page(b, false);
  if (b.ended) return;
  b.posflag = 0;
  const Weiter w = read_until_taken(b, false, [] {});
  if (w == Weiter::beendet) return;
  if (w == Weiter::nicht) {
    /* the start of the file: the page is filled again from its first line */
    step_back(b, false, b.readcount);
    beep();
    b.posflag = 1;
    fill_page(b, true, 1);
    return;
  }
  if (k == key::kPgUp) {
    fill_page(b, false, b.pagesize);
    return;
  }
  scroll_lines(b, false);
  if (b.filled < b.pagesize) ++b.filled;
  build_line(b, 1, true);
  take_first_key(b);
  b.cur = 1;
  repaint_lines(b);
  if (bound(kEvSelectLine)) read_line_record(b, b.page[1]);
}

}  // namespace zolm::browse
