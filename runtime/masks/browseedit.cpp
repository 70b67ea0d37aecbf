/*
** In-place edit of a field of the browse table (SELEDIT$): a macro lets the
** user edit one field of the record under the cursor bar right in the
** table's line. The field is found in the column layout by its field
** number, the table scrolls so that the field is visible, a single-field
** input runs exactly over the cell, and the entered value goes into the
** line and into the record's field variable (the macro writes the record).
**
** A full redraw of the table during the input (a new window width, a font
** change) queues Esc to end the input; the edit then starts again over the
** cell's new place.
*/
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/drawlist.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "values/zstring.h"
#include "masks/browse.h"
#include "masks/listen.h"
#include "zolm.h"

using namespace zolm;
using namespace zolm::browse;

namespace {

STRING g_ergebnis = nullptr;

/* The input picture of a field of h characters. */
std::string picture_of(const Column& c, int h, char sep) {
  if (c.fmt == -1) return std::string(static_cast<size_t>(h), '&');
  if (c.fmt == -2) return h == 8 ? "^^.^^.^^" : "^^.^^.^^^^";
  h = std::min(h, 15);
  if (c.fmt > 0) {
    return std::string(static_cast<size_t>(std::max(0, h - c.fmt - 2)), '$') + "#" + sep +
           std::string(static_cast<size_t>(c.fmt), '#');
  }
  return std::string(static_cast<size_t>(std::max(0, h - 1)), '$') + "#";
}

/* Scrolls the table so that cells [disp, disp + h) are visible. */
void make_visible(Browse& b, const Column& c, int h) {
  const int W = std::max(1, wlevel[b.level].spalten);
  int off = b.hoff;
  if (c.disp < off) off = c.disp;
  else if (c.disp + h > off + W) off = h > W ? c.disp : c.disp + h - W + 1;
  off = std::max(0, off);
  if (off != b.hoff) {
    b.hoff = off;
    repaint(b);
  }
}

}  // namespace

extern "C" {

STRING __seledt(int* frf, int* callmask, int* sprung, int* mnr, int* fenr, int* nextfld, int* funkma, char** funkte,
                int (*macros)(int), int file, int field, int reserved, int redraw) {
  (void)nextfld;
  (void)reserved;
  if (!g_ergebnis) g_ergebnis = __hinit(1);
  Browse* bp = browse_here();
  if (!bp || bp->layout.empty() || bp->file != file || !bp->window_open || bp->filled < 1) return pnull;
  Browse& b = *bp;
  const char sep = b.decimal == '.' || b.decimal == ',' ? b.decimal : ',';
  const char dp[2] = {sep, 0};
  const std::string tag = "<" + std::string(3 - std::min<size_t>(3, std::to_string(field).size()), '0') +
                          std::to_string(field) + ">";
  STRING wert = __hinit(1);
  STRING taste = __hinit(1);
  int ende = 0;
  const Column* cp = nullptr;
  int h = 0;
  for (;;) {
    /* the field's column */
    const size_t at = b.layout.find(tag);
    cp = nullptr;
    for (const Column& c : b.cols) {
      if (c.kind == 0 && c.field == field) cp = &c;
    }
    if (at == std::string::npos || !cp || !b.fields || !b.fields[field]) return pnull;
    const Column& c = *cp;
    h = b.fields[field]->len + (c.fmt > 0 ? 1 : 0) + (c.fmt == -2 ? 2 : 0);
    make_visible(b, c, h);
    const std::string bild = picture_of(c, h, sep);
    /* the value as the line shows it */
    Line& l = b.page[static_cast<size_t>(b.cur)];
    std::string v = c.textoff < static_cast<int>(l.text.size()) ? l.text.substr(static_cast<size_t>(c.textoff), static_cast<size_t>(h)) : "";
    if (c.fmt == -2) {
      STRING d = __konst(v.c_str());
      const long n = __ndat(d);
      v = n ? zolm::text_of(__str(0, static_cast<double>(n))) : "0";
    } else if (c.fmt >= 0) {
      v.erase(0, std::min(v.find_first_not_of(' '), v.size()));
    }
    zolm::assign_text(wert, v.c_str(), static_cast<int>(v.size()));
    /* the input over the cell */
    const int W = wtiefe == 0 ? 80 : std::max(1, wlevel[b.level].spalten);
    const int breite = std::min(h + c.extra + 1, W);
    int spalte = c.disp - b.hoff + 1;
    if (spalte < 1) {
      b.hoff -= 1 - spalte;
      spalte = 1;
      repaint(b);
    } else if (spalte + breite - 1 > W) {
      const int neu = std::max(1, W - breite + 1);
      b.hoff += spalte - neu;
      spalte = neu;
      repaint(b);
    }
    const int s_frf = frf ? frf[1] : 0;
    if (frf) frf[1] = 1;
    const int font = tz.font;
    tz.font = zo_select_font;
    __caret_aus();
    __caret_an(wlevel[b.level].hwnd);
    b.edit_flag = 1;
    paint_line(b, 1, b.cur);
    ende = __pic_field(4, funkma, funkte, macros, callmask, sprung, mnr, fenr, line_row(b, b.cur), spalte, wert,
                       __konst(bild.c_str()), pnull, __konst(dp), taste);
    const bool nochmal = ende == 0 && b.edit_flag == 2;
    b.edit_flag = 0;
    tz.font = font;
    __caret_aus();
    if (frf) frf[1] = s_frf;
    if (!nochmal) break;
  }
  if (ende != 0) return pnull;
  const Column& c = *cp;
  const std::string t = zolm::text_of(taste);
  if (t.size() == 1 && (t[0] == 27 || static_cast<unsigned char>(t[0]) == abbruch_taste)) {
    if (redraw) paint_line(b, 2, b.cur);
    zolm::assign_text(g_ergebnis, t.c_str(), 1);
    return g_ergebnis;
  }
  /* the value into the field variable, the line from it */
  STRING var = b.fields[field];
  std::string neu = zolm::text_of(wert);
  if (c.fmt == -1) {
    std::string f = neu.substr(0, static_cast<size_t>(h));
    f.resize(static_cast<size_t>(var->len), ' ');
    zolm::assign_text(var, f.c_str(), var->len);
  } else if (c.fmt == -2) {
    const long n = static_cast<long>(__val(neu.c_str()));
    std::string digits(static_cast<size_t>(var->len) + 1, 0);
    if (n) {
      STRING d = __sdat(n, 0);
      std::string dt = zolm::text_of(d);
      std::string z;
      for (char ch : dt) if (ch >= '0' && ch <= '9') z += ch;
      z.resize(static_cast<size_t>(var->len), '0');
      __datum_dreh(z.data(), var->len, 0);
      z.resize(static_cast<size_t>(var->len), '0');
      digits = z;
    } else {
      digits = std::string(static_cast<size_t>(var->len), '0');
    }
    zolm::assign_text(var, digits.c_str(), var->len);
  } else {
    std::replace(neu.begin(), neu.end(), ',', '.');
    __zuwn(var, var->len, c.fmt > 0 ? c.fmt : 0, __val(neu.c_str()));
  }
  Line& l = b.page[static_cast<size_t>(b.cur)];
  const std::string zelle = cell_text(b, c);
  if (c.textoff < static_cast<int>(l.text.size())) {
    l.text.replace(static_cast<size_t>(c.textoff), std::min(zelle.size(), l.text.size() - c.textoff), zelle.substr(0, l.text.size() - c.textoff));
  }
  const std::string m = b.mark_field > 0 ? zolm::text_of(b.fields[b.mark_field]) : std::string();
  l.colour = m.find_first_not_of(' ') != std::string::npos ? b.mark_colour : b.colour;
  if (redraw) paint_line(b, 2, b.cur);
  zolm::assign_text(g_ergebnis, zelle.c_str(), static_cast<int>(zelle.size()));
  return g_ergebnis;
}

}  // extern "C"
