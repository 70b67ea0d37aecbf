/*
** Window output services: the window side of the text screen.
**
** The text screen keeps its model in rows and columns (textscreen.cpp,
** drawlist.cpp); the routines here carry each statement out on the window
** of the current level: clearing it to its background, drawing a text at
** once, moving the pixels of a scrolled rectangle (only the uncovered
** strip is painted), placing the caret, choosing the mouse pointer of a
** level and showing window scroll bars. Resource dialog levels (special
** kind other than 0) belong to their dialog and are left alone. The caret
** in a field stands where the painter put the field's character (the
** field's item in the drawing list says how it was laid out).
*/
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/drawlist.h"
#include "core/events.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace zolm {

int caret_gezeigt = 0;
double breite_faktor_1 = 1.5;
double breite_faktor_2 = 2.0;
int vscroll_zeilen = 100;
int scroll_kopie = 0;

}  // namespace zolm

namespace {

bool dialog_ebene(int level) { return wlevel[level].spezial != 0 && wlevel[level].spezial != 3; }

/* The field text the caret of a level stands in: the last text item that
** the mask engine wrote as a field at the caret's row and column (a browse
** cell half a column further right). */
const ZEICHENELEM* caret_feld(int level, double row, double col) {
  ZListe* l = zliste(level);
  if (!l) return nullptr;
  auto it = l->zeilen.find(row);
  if (it == l->zeilen.end()) return nullptr;
  const ZEICHENELEM* gefunden = nullptr;
  for (const ZEICHENELEM* e : it->second) {
    if (e->art == '1' && (e->z.alpha || e->z.numerisch) && (e->spalte == col || e->spalte == col + 0.5)) gefunden = e;
  }
  return gefunden;
}

/* Shows, hides or moves the caret (show 1, 0, other). */
void caret_setzen(int show, HWND fokus, int x, int y) {
  if (show == 1 && !caret_gezeigt) {
    SetCaretPos(x, y);
    ShowCaret(fokus);
    caret_gezeigt = 1;
  } else if (show == 0 && caret_gezeigt) {
    HideCaret(fokus);
    SetCaretPos(x, y);
    caret_gezeigt = 0;
  } else {
    SetCaretPos(x, y);
  }
}

/* The pixel rectangle of rows r1..r2 and columns c1..c2 (0-based) as the
** scroll routines move it. */
RECT scroll_rechteck(int r1, int r2, int c1, int c2, int level) {
  RECT r{__spalte_pix(c1 + 1, level) - 2, __zeile_pix(r1 + 1, level), __spalte_pix(c2 + 2, level) + 2,
         __zeile_pix(r2 + 2, level)};
  if (level == 0) __rect_offset(-1, &r);
  return r;
}

void scrollen(int n, int r1, int r2, int c1, int c2, int richtung) {
  const int level = wtiefe;
  HWND w = ebene_fenster(level);
  if (!w || dialog_ebene(level)) return;
  RECT wr;
  GetWindowRect(w, &wr);
  const bool ausserhalb = wr.top < 0 || wr.bottom > GetSystemMetrics(SM_CYSCREEN);
  RECT r = scroll_rechteck(r1, r2, c1, c2, level);
  const int dy = n * (font_hoe + 1) * richtung;
  ScrollWindow(w, 0, dy, &r, &r);
  if (ausserhalb) InvalidateRect(w, &r, FALSE);
  if (zeichnen_aus) return;
  RECT streifen = r;
  if (richtung < 0) {
    streifen.top = std::max(r.top, r.bottom + dy);
  } else {
    streifen.bottom = std::min(r.bottom, r.top + dy);
  }
  /* The strip gets the level's background as a repaint draws it. Moved
  ** pixels of a gradient no longer match the gradient where they land:
  ** then the rest of the rectangle is painted again from the list. */
  HDC dc = GetDC(w);
  const bool verlauf_da = hintergrund_malen(dc, w, level, streifen);
  ReleaseDC(w, dc);
  if (verlauf_da) InvalidateRect(w, &r, FALSE);
  ValidateRect(w, &streifen);
}

}  // namespace

extern "C" {

/* ---------------------------------------------------------------- clearing and colours */

int __wcls(void) {
  const int level = wtiefe;
  Level& lv = wlevel[level];
  if (dialog_ebene(level)) return 0;
  lv.farbe = (lv.farbe & 15) + 16 * (win_standard ? 1 : 0);
  HWND w = ebene_fenster(level);
  if (w) {
    graphics_services.charts_free_window(w);
    mask_services.ctl_loeschen(level);
    __progress_forget(w);
  }
  if (ZListe* l = zliste_anlegen(level)) l->cls_hg = (tz.attribut >> 4) & 7;
  if (!w) return 0;
  RECT r;
  GetClientRect(w, &r);
  if (level == 0) {
    r.top += leiste_hoehe;
    r.bottom -= status_hoehe;
    win_standard_farbe = (tz.attribut >> 4) & 7;
  }
  if (!zeichnen_aus) {
    /* The background as the painter draws it (the colour byte and the
    ** cleared colour are set above), then the pictures the list keeps. */
    HDC dc = GetDC(w);
    SetBkMode(dc, OPAQUE);
    hintergrund_malen(dc, w, level, r);
    bilder_malen(dc, w, level, r);
    ReleaseDC(w, dc);
  }
  if (level == 0) __stat_mess("");
  __tast_maus_weg();
  return 0;
}

int __wfarbe(int fg, int bg) {
  if (dialog_ebene(wtiefe)) return 0;
  if (fg >= 0 && fg <= 15 && bg >= 0 && bg <= 15) tz.text_rgb[0] = tz.text_rgb[1] = tz.text_rgb[2] = -1;
  return 0;
}

/* ---------------------------------------------------------------- text */

int __wtext(double row, double col, const char* text) {
  if (!text || !*text) return 0;
  const int level = wtiefe;
  if (level < 0 || level >= kLevels || dialog_ebene(level)) return 0;
  HWND w = ebene_fenster(level);
  if (!w) return 0;
  HDC dc = GetDC(w);
  text_malen(dc, w, level, row, col, text, static_cast<int>(std::strlen(text)), blink_phase_jetzt());
  ReleaseDC(w, dc);
  return 0;
}

int __textrect(double row, double col, int level, const char* text, HDC dc, RECT* r) {
  if (!r) return 1;
  if (!text) text = "";
  const int len = static_cast<int>(std::strlen(text));
  r->left = __spalte_pix(col, level);
  r->top = __zeile_pix(row, level);
  const bool feld = tz.alpha || tz.numerisch;
  const bool messen = !(tz.font & 1) || tz.groesse != 100;
  if (feld && tz.groesse == 100) {
    /* A field is laid out in cells whatever its font: its frame covers its
    ** cells (an alpha-fit field its visible width, an alpha field of one or
    ** two characters the width factors), and its text is fitted (alpha) or
    ** aligned (digits) into them by the painter. */
    double zellen = tz.alpha && tz.feldwert[0] > 0 ? tz.feldwert[0] : len;
    if (tz.alpha && zellen == 1) zellen = std::max(1.0, breite_faktor_1);
    if (tz.alpha && zellen == 2) zellen = std::max(2.0, breite_faktor_2);
    r->right = r->left + static_cast<int>(zellen * font_brei);
    if (tz.feldwert[1] && tz.feldwert[2] > 0) {
      /* an in-place cell of a browse table: its cell width */
      r->left -= font_brei / 2;
      r->right = r->left + tz.feldwert[2] * font_brei;
    }
  } else if (messen && dc && len > 0) {
    std::string a(text);
    __oemansi(text, a.data());
    HGDIOBJ alt = __font_sel(dc, tz.font, tz.groesse, 0);
    SIZE sz{};
    GetTextExtentPoint32A(dc, a.c_str(), len, &sz);
    SelectObject(dc, alt);
    r->right = r->left + sz.cx;
  } else {
    r->right = r->left + len * font_brei * tz.groesse / 100;
  }
  if (tz.groesse < 0) {
    r->bottom = r->top + (dc ? font_zeilenhoehe(dc, tz.font, tz.groesse) : font_hoe + 1);
  } else {
    r->bottom = r->top + (font_hoe + 1) * tz.groesse / 100;
  }
  if (tz.rechts) {
    /* a right-aligned text ends at the left edge of its column */
    const int breite = r->right - r->left;
    r->right = r->left;
    r->left -= breite;
  }
  if (tz.numerisch && dc && len > 0) {
    std::string neun(text);
    for (char& c : neun) {
      if (c == ' ') c = '9';
    }
    if (tz.datum && neun.size() > 5) {
      neun[2] = dtrennz;
      neun[5] = dtrennz;
    } else if (!tz.datum && neun[0] == '-') {
      neun[0] = '9';
    }
    HGDIOBJ alt = __font_sel(dc, tz.font, tz.groesse, 0);
    SIZE sz{};
    GetTextExtentPoint32A(dc, neun.c_str(), len, &sz);
    SelectObject(dc, alt);
    if (tz.num_ausrichtung == 1) {
      r->left = r->right - sz.cx;
    } else if (tz.num_ausrichtung != 0) {
      r->right = r->left + sz.cx;
    } else if (r->right < r->left + sz.cx) {
      r->right = r->left + sz.cx;
    }
  }
  return 1;
}

/* ---------------------------------------------------------------- scrolling */

int __wscroll_auf(int n, int r1, int r2, int c1, int c2) {
  scrollen(n, r1, r2, c1, c2, -1);
  return 1;
}

int __wscroll_ab(int n, int r1, int r2, int c1, int c2) {
  scrollen(n, r1, r2, c1, c2, 1);
  return 1;
}

/* ---------------------------------------------------------------- caret */

int __caret_pos(double row, double col, int show, int textmode, const char* text, int pos, int date) {
  const int level = wtiefe;
  Level& l = wlevel[level];
  if (row != 0) l.caret_zeile = row;
  if (col != 0) l.caret_spalte = col;
  l.caret_modus = textmode;
  l.caret_pos = pos;
  l.caret_datum = date;
  if (textmode == 1 && text && std::strcmp(l.text, text) != 0) {
    std::strncpy(l.text, text, sizeof l.text - 1);
    l.text[sizeof l.text - 1] = 0;
  }
  if (dialog_ebene(level)) return 0;
  if (show == 0 || show == 1) l.caret_gewuenscht = show;
  if (!app_aktiv) return 0;
  HWND fokus = GetFocus();
  if (!fokus || (fokus != l.hwnd && !(l.unteres && fokus == l.unteres))) return 0;
  /* In a field the caret stands where the painter put the character: the
  ** field's text as drawn (right-aligned digits, a shifted or narrowed
  ** text) decides. */
  if (const ZEICHENELEM* feld = l.caret_modus == 1 ? caret_feld(level, l.caret_zeile, l.caret_spalte) : nullptr) {
    HDC dc = GetDC(fokus);
    const TEXTZUSTAND gesichert = tz;
    tz = feld->z;
    const int x = text_zeichen_x(dc, fokus, level, feld->zeile, feld->spalte, feld->text, std::max(0, l.caret_pos));
    tz = gesichert;
    ReleaseDC(fokus, dc);
    int y = __zeile_pix(l.caret_zeile, level) + 2;
    if (level == 0) {
      int v = 0, h = 0;
      __cb_offset(1, &v, &h);
      y -= v;
    }
    caret_setzen(show, fokus, x, y);
    return 0;
  }
  std::string t = l.caret_modus == 1 ? std::string(l.text) : std::string();
  int breite = 0;
  /* the width of the text before the caret, measured in the field font
  ** (a caret in the grid or at a text's start needs no device context) */
  if (!t.empty() && l.caret_pos > 0) {
    HDC dc = GetDC(fokus);
    HGDIOBJ alt = __font_sel(dc, gr_fieldfont, 100, 0);
    __oemansi(t.c_str(), t.data());
    std::string m = t;
    for (char& c : m) {
      if (c == ' ') c = '9';
    }
    if (l.caret_datum && m.size() > 5) {
      m[2] = dtrennz;
      m[5] = dtrennz;
    } else if (!m.empty() && m[0] == '-') {
      m[0] = '9';
    }
    m.resize(std::min<size_t>(m.size(), static_cast<size_t>(l.caret_pos)));
    SIZE sz{};
    GetTextExtentPoint32A(dc, m.c_str(), static_cast<int>(m.size()), &sz);
    breite = sz.cx;
    SelectObject(dc, alt);
    ReleaseDC(fokus, dc);
  }
  int x = __spalte_pix(l.caret_spalte, level) + breite;
  int y = __zeile_pix(l.caret_zeile, level) + 2;
  if (level == 0) {
    int v = 0, h = 0;
    __cb_offset(1, &v, &h);
    x -= h;
    y -= v;
  }
  caret_setzen(show, fokus, x, y);
  return 0;
}

}  // extern "C"

namespace zolm {

bool caret_zelle(int level, int* row, int* col) {
  if (level < 0 || level >= kLevels) return false;
  const Level& l = wlevel[level];
  *row = static_cast<int>(l.caret_zeile);
  if (const ZEICHENELEM* feld = l.caret_modus == 1 ? caret_feld(level, l.caret_zeile, l.caret_spalte) : nullptr) {
    const int start = static_cast<int>(std::floor(feld->spalte)) - (feld->z.rechts ? feld->laenge : 0);
    *col = start + std::max(0, l.caret_pos);
    return true;
  }
  *col = static_cast<int>(l.caret_spalte) + (l.caret_modus == 1 ? std::max(0, l.caret_pos) : 0);
  return true;
}

}  // namespace zolm

extern "C" {

/* Places the caret again with everything the level remembers of it: its
** row and column, its field text and the position in it, and whether it is
** wanted, so a caret asked for while the program was not active (or while
** the window was being painted) shows up where it was asked for. */
int __caret_wieder(void) {
  const Level& l = wlevel[wtiefe];
  __caret_pos(l.caret_zeile, l.caret_spalte, l.caret_gewuenscht, l.caret_modus, l.text, l.caret_pos,
              l.caret_datum);
  return 1;
}

/* ---------------------------------------------------------------- pointer */

/* Kind 0 and 1 store the level's pointer state (working, waiting for
** input), 4 drag, 3 shows the normal pointer, 2 and 5 show the stored state
** again. */
int win_mauszeiger(int kind) {
  if (haupt_hwnd) KillTimer(haupt_hwnd, TIMER_WARTEZEIGER);
  Level& l = wlevel[wtiefe];
  if (kind == 4) {
    l.zeiger = 4;
    __setcursor(3);
    return 1;
  }
  if (kind == 3) {
    __setcursor(1);
    return 1;
  }
  if (l.spezial == 1 || l.spezial == 2) {
    __setcursor(1);
    return 1;
  }
  if (kind == 0 || kind == 1) l.zeiger = kind;
  if (l.zeiger == 4) {
    __setcursor(3);
  } else if (l.zeiger == 1) {
    if (kind != 2) __setcursor(1);
  } else if (waitcurs_fl) {
    __setcursor(2);
  }
  return 1;
}

/* ---------------------------------------------------------------- scroll bars */

/* Shows a window scroll bar (bar 0 horizontal, 1 vertical; 2 the window is
** a scroll-bar control) with a range and page, or hides it when the
** minimum is not below the count. */
int __scrollbar(HWND w, int bar, int page, int minimum, int count, int position) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.nMin = minimum;
  si.nMax = count + page - 1;
  si.nPage = static_cast<UINT>(page < 0 ? 0 : page);
  si.nPos = position;
  si.fMask = position == -1 ? SIF_RANGE | SIF_PAGE : SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  const int sb = bar == 0 ? SB_HORZ : bar == 2 ? SB_CTL : SB_VERT;
  if (minimum < count) {
    ShowScrollBar(w, sb, TRUE);
    SetScrollInfo(w, sb, &si, TRUE);
  } else {
    ShowScrollBar(w, sb, FALSE);
  }
  return 1;
}

int __vscroll(int position) {
  HWND w = ebene_fenster(wtiefe);
  if (w) __scrollbar(w, 1, wlevel[wtiefe].zeilen, 1, vscroll_zeilen, position);
  return 1;
}

/* ---------------------------------------------------------------- small services */

int __umschalt(void) {
  int n = 0;
  if (GetAsyncKeyState(VK_SHIFT) < 0) n += 1;
  if (GetAsyncKeyState(VK_CONTROL) < 0) n += 2;
  if (GetAsyncKeyState(VK_MENU) < 0) n += 4;
  return n;
}

int __wcharts_weg(double row, double col) {
  HWND w = ebene_fenster(wtiefe);
  if (w && row == 0 && col == 0) graphics_services.charts_free_window(w);
  return 1;
}

int __statusrahmen(HDC dc, int left, int top, int right, int bottom) {
  if (!dc) return 1;
  HPEN hell = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  HPEN dunkel = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ alt = SelectObject(dc, hell);
  MoveToEx(dc, left, top + 1, nullptr);
  LineTo(dc, right, top + 1);
  LineTo(dc, right, bottom - 1);
  SelectObject(dc, dunkel);
  MoveToEx(dc, left, top + 1, nullptr);
  LineTo(dc, left, bottom);
  LineTo(dc, right, bottom);
  SelectObject(dc, alt);
  DeleteObject(hell);
  DeleteObject(dunkel);
  return 1;
}

/* The shared brushes and pens of the colour set; the next use builds them
** again. */
int __pinsel_frei(void) {
  standardfarben_frei();
  return 1;
}

}  // extern "C"
