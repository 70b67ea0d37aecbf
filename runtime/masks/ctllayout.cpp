/*
** Layout and colours of the mask controls.
**
** Layout (__ctl_layout): after a change of the cell size (font, zoom, a
** resized main window) the windows of the levels and their controls are
** moved and sized again from the descriptors, with the same rules as at
** creation; at the end of a creation (mode 2) only edits, lists and combo
** boxes are laid out again, as their fonts and heights follow the cell.
**
** Colours (__ctl_farbe): a control asks its parent for its text colour and
** background brush (WM_CTLCOLOR...); the answer follows the display
** attribute of the field, the box it lies in, the standard-colour switch
** and the background gradient of its window, on which static texts, check
** boxes and radio buttons are transparent. Their subclass procedure
** (__ctl_wndproc) paints the part of the gradient behind them when they
** erase their background, from a bitmap of the level's gradient that is
** made once per level and dropped when the gradient or the size changes.
*/
#include <algorithm>
#include <cstring>

#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "masks/controls.h"
#include "masks/masks.h"
#include "masks/screen.h"
#include "platform/controls.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace {

int g_layout_laeuft = 0;

/* A level's window is a child window inside another level. */
bool kind_ebene(int level) {
  HWND w = ebene_fenster(level);
  return w && (GetWindowLongA(w, GWL_STYLE) & WS_CHILD);
}

/* The gradient of a level's background (all six components set). */
bool hat_verlauf(int level, int v[7]) {
  const int* q = verlauf[level == 0 ? 0 : 1];
  for (int i = 0; i < 7; ++i) v[i] = q[i];
  for (int i = 0; i < 6; ++i) {
    if (v[i] < 0) return false;
  }
  return true;
}

/* ---------------------------------------------------------------- gradient cache */

struct Hintergrund {
  HBITMAP bild = nullptr;
  int breite = 0, hoehe = 0;
};
Hintergrund g_hintergrund[kLevels];

/* The bitmap of a level's gradient over its client area (for the main
** window without the button bar and the status line). */
HBITMAP verlauf_bild(int level, HWND w) {
  Hintergrund& h = g_hintergrund[level];
  RECT cr;
  GetClientRect(w, &cr);
  if (h.bild && h.breite == cr.right && h.hoehe == cr.bottom) return h.bild;
  if (h.bild) DeleteObject(h.bild);
  h = Hintergrund();
  int v[7];
  if (!hat_verlauf(level, v)) return nullptr;
  HDC wdc = GetDC(w);
  HDC mdc = CreateCompatibleDC(wdc);
  h.bild = CreateCompatibleBitmap(wdc, std::max<LONG>(1, cr.right), std::max<LONG>(1, cr.bottom));
  h.breite = cr.right;
  h.hoehe = cr.bottom;
  HGDIOBJ alt = SelectObject(mdc, h.bild);
  const int oben = level == 0 ? leiste_hoehe : 0;
  const int unten = level == 0 ? cr.bottom - status_hoehe : cr.bottom;
  __verlauf(mdc, 0, oben, cr.right, unten, level, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
  SelectObject(mdc, alt);
  DeleteDC(mdc);
  ReleaseDC(w, wdc);
  return h.bild;
}

/* The attribute string has a frame column (27-30) set: never transparent. */
bool mit_rahmen(const ctl_satz* c) {
  for (int i = 27; i <= 30; ++i) {
    if (a_ja(c->attr, i)) return true;
  }
  return false;
}

/* One own-colour brush of a box exists at a time. */
HBRUSH g_box_pinsel = nullptr;
COLORREF g_box_farbe = 0;

HBRUSH box_pinsel(COLORREF c) {
  if (!g_box_pinsel || g_box_farbe != c) {
    if (g_box_pinsel) DeleteObject(g_box_pinsel);
    g_box_pinsel = CreateSolidBrush(c);
    g_box_farbe = c;
  }
  return g_box_pinsel;
}

/* The colour pair of a display attribute letter (palette colours). */
void attribut_farben(char letter, int* vg, int* hg) {
  char d[16];
  std::memset(d, ' ', sizeof d);
  d[12] = letter;
  d[15] = 0;
  __attr_farben(d, vg, hg);
}

COLORREF palette_farbe(int n) {
  n = std::clamp(n, 0, 15);
  return RGB(palette[n][0], palette[n][1], palette[n][2]);
}

bool gesetzt(const int rgb[3]) { return rgb[0] >= 0 && rgb[1] >= 0 && rgb[2] >= 0; }

}  // namespace

namespace zolm {

void hintergrund_weg(int level) {
  if (level < 0 || level >= kLevels) return;
  if (g_hintergrund[level].bild) DeleteObject(g_hintergrund[level].bild);
  g_hintergrund[level] = Hintergrund();
}

}  // namespace zolm

extern "C" {

/* The subclass procedure of static texts, check boxes and radio buttons:
** on a gradient background the control erases with the gradient behind
** it; everything else goes to its own procedure. */
LRESULT __ctl_wndproc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  int level = 0;
  ctl_satz* c = ctl_von_fenster(w, kLevels - 1, &level);
  WNDPROC alt = c ? c->alte_proc : nullptr;
  if (m == WM_ERASEBKGND && c && !(c->art == 'T' && mit_rahmen(c))) {
    HWND eltern = GetParent(w);
    HBITMAP bild = eltern ? verlauf_bild(level, eltern) : nullptr;
    if (bild) {
      RECT r;
      GetWindowRect(w, &r);
      POINT p{r.left, r.top};
      ScreenToClient(eltern, &p);
      HDC dc = reinterpret_cast<HDC>(wp);
      HDC mdc = CreateCompatibleDC(dc);
      HGDIOBJ vorher = SelectObject(mdc, bild);
      BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, mdc, p.x, p.y, SRCCOPY);
      SelectObject(mdc, vorher);
      DeleteDC(mdc);
      return 0;
    }
  }
  return alt ? CallWindowProcA(alt, w, m, wp, lp) : 0;
}

/* Text colour and background brush of a control (WM_CTLCOLOR...); null:
** the default colours. */
HBRUSH __ctl_farbe(HDC dc, HWND control) {
  int level = 0;
  ctl_satz* c = ctl_von_fenster(control, wtiefe, &level);
  if (!c || !dc) return nullptr;
  char letter = 0;
  int stil = 0;
  box_satz* box = nullptr;
  const int box_art = box_unter(level, c->zeile, c->spalte, &letter, &stil, &box);
  const bool in_box = box_art == 1;
  const bool stil0 = stil == 0 || stil == 9 || stil == 12;
  const char art = c->art;
  /* 3. The text colours of combo and list boxes. */
  int rgb[3];
  if (art == 'L' || art == 'I') {
    farbeinstellung_lesen(art == 'L' ? 16 : 17, rgb);
    if (gesetzt(rgb)) {
      SetTextColor(dc, RGB(rgb[0], rgb[1], rgb[2]));
      return GetSysColorBrush(COLOR_BTNFACE);
    }
  }
  /* 4. Static texts, check boxes and radio buttons on a gradient. */
  int static_farbe[3];
  farbeinstellung_lesen(20, static_farbe);
  if (art == 'T' && gesetzt(static_farbe)) SetTextColor(dc, RGB(static_farbe[0], static_farbe[1], static_farbe[2]));
  int v[7];
  if (((art == 'T' && !mit_rahmen(c)) || art == 'C' || art == 'R') && !kind_ebene(level) && !in_box &&
      hat_verlauf(level, v)) {
    SetBkMode(dc, TRANSPARENT);
    if (c->win_std == 1 && !(art == 'T' && gesetzt(static_farbe))) SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
  }
  /* 5. List boxes, edits and drop-down lists keep the default colours. */
  if (art == 'I' || art == 'E' || (art == 'L' && !c->combo_edit)) return nullptr;
  /* 6. A box of its own colour. */
  int box_farbe[3] = {-1, -1, -1};
  if (box) box_rgb(box, box_farbe);
  if (box_art != 0 && gesetzt(box_farbe)) {
    SetBkColor(dc, RGB(box_farbe[0], box_farbe[1], box_farbe[2]));
    return box_pinsel(RGB(box_farbe[0], box_farbe[1], box_farbe[2]));
  }
  /* 7. Child-window levels in the standard colours. */
  if (kind_ebene(level) && c->win_std == 1 && (box_art == 0 || stil0)) {
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
  }
  /* 8. Standard colours. */
  if (c->win_std == 1) {
    SetTextColor(dc, art == 'T' && gesetzt(static_farbe) ? RGB(static_farbe[0], static_farbe[1], static_farbe[2])
                                                         : GetSysColor(COLOR_WINDOWTEXT));
    if (art == 'L') SetBkColor(dc, std_farbe(zolm_standard == 1 ? 5 : 1));
    else SetBkColor(dc, std_farbe(level == 0 ? 0 : 1));
    if (box_art != 0 && letter == 'D') return std_pinsel(2);
    if (box_art != 0 && letter == 'I') return std_pinsel(4);
    if (box_art != 0) {
      if (stil == 10 || stil == 11) return static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
      if (zolm_standard == 1) {
        if (!stil0) return std_pinsel(5);
        if (level == 0) return std_pinsel(0);
      } else {
        if (stil == 8) return std_pinsel(1);
        if (!stil0) return std_pinsel(5);
        if (wtiefe == 0) return std_pinsel(0);
      }
    } else if (level == 0) {
      return std_pinsel(0);
    }
    return std_pinsel(1);
  }
  /* 9. The colour pair of the attribute. */
  int vg = 0, hg = 7;
  if (art == 'L' && c->combo_edit) {
    int pv = 0, ph = 0;
    farbpaar(wlevel[level].farbe & 15, &pv, &ph);
    return ph == 1 ? std_pinsel(1) : palette_pinsel(ph);
  }
  if (box_art != 0) {
    attribut_farben(letter, &vg, &hg);
    if (hg == 0) hg = 7;
  } else {
    attribut_farben(c->attribut, &vg, &hg);
  }
  SetTextColor(dc, palette_farbe(vg));
  SetBkColor(dc, palette_farbe(hg));
  if (box_art != 0 && (stil == 10 || stil == 11) && letter != 'D' && letter != 'I') {
    SetTextColor(dc, palette_farbe(0));
    return static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  }
  return palette_pinsel(hg);
}

}  // extern "C"

namespace zolm {

namespace {

/* Step 3: the windows of the levels at the new cell size, from their
** geometry records (columns and rows, frame, place in cells of the main
** grid). */
void fenster_neu_setzen(int von, int bis) {
  const int cw = font_brei, lh = font_hoe;
  for (int l = std::max(1, von); l <= bis && l < kLevels; ++l) {
    Level& lv = wlevel[l];
    if (!lv.hwnd || resource_dialog(l) || !lv.geo) continue;
    WGeo* g = wgeo(l);
    const int b = static_cast<int>(g->spalten * cw) + g->rahmen_b;
    const int h = static_cast<int>(g->zeilen * (lh + 1)) + g->rahmen_h;
    int x = g->x, y = g->y;
    if (gr_fontheight <= 0 && g->font_b > 0 && g->font_h > 0) {
      WGeo* g0 = wgeo(0);
      x = g0->x + zentrier_x + (g->x - g->haupt_x) * cw / g->font_b;
      y = g0->y + (g->y - g->haupt_y - g->titel_h) * (lh + 1) / (g->font_h + 1) + haupt_titelhoehe();
      g->font_b = cw;
      g->font_h = lh;
      g->haupt_x = g0->x + zentrier_x;
      g->haupt_y = g0->y;
      g->titel_h = haupt_titelhoehe();
    }
    if (GetWindowLongA(lv.hwnd, GWL_STYLE) & WS_CHILD) {
      POINT p{x, y};
      ScreenToClient(GetParent(lv.hwnd), &p);
      x = p.x;
      y = p.y;
    }
    g->x = x;
    g->y = y;
    MoveWindow(lv.hwnd, x, y, b, gr_fontheight > 0 ? h : h, TRUE);
  }
  if (haupt_hwnd) PostMessageA(haupt_hwnd, MSG_LAYOUT_HOOK, static_cast<WPARAM>(bis), 0);
}

/* Step 4 for one record. */
void satz_neu_setzen(ctl_satz* c, int level, int mode) {
  if (!c->hwnd) return;
  if (mode == 2 && c->art != 'L' && c->art != 'I' && c->art != 'E') return;
  const char* d = c->feldatt && c->feld > 0 ? c->feldatt[c->feld] : nullptr;
  if (!d && c->art != 'S') return;
  const int cw = font_brei, lh = font_hoe;
  const RECT raum = ctl_raum(level);
  int x = __spalte_pix(c->spalte, level), y = __zeile_pix(c->zeile, level);
  int b = c->pix_breite, h = c->pix_hoehe;
  const int ih = c->ohne_schrift ? schrift_hoehe(8) : lh;
  switch (c->art) {
    case 'O':
    case 'T': {
      const int zeilen_h = c->ohne_schrift ? schrift_hoehe(8) : lh;
      h = c->faktor > 0 ? static_cast<int>(c->faktor) * (zeilen_h + 1) / 10 : zeilen_h;
      b = c->breite > 0 ? c->breite * cw / 10 : cw;
      break;
    }
    case 'E':
      h = c->ohne_schrift ? static_cast<int>(c->faktor) * (schrift_hoehe(8) + 1)
                          : std::max(1, static_cast<int>(c->faktor)) * lh + 3;
      b = c->breite * cw + 6;
      x -= 3;
      y -= 1;
      break;
    case 'L':
      h = (ih - 2) * static_cast<int>(c->faktor) + ih + 8;
      {
        std::vector<std::string> eintraege;
        for (int i = 0, n = item_anzahl(c->hwnd, true); i < n; ++i) eintraege.push_back(item_text(c->hwnd, true, i));
        b = combo_breite(c->breite, cw, reinterpret_cast<HFONT>(SendMessageA(c->hwnd, WM_GETFONT, 0, 0)), eintraege);
      }
      x -= 2;
      break;
    case 'I':
      h = (ih - 2) * static_cast<int>(c->faktor) + 6 +
          ((GetWindowLongA(c->hwnd, GWL_STYLE) & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0);
      b = c->breite * cw + 6;
      x -= 3;
      break;
    case 'B':
    case 'P': {
      const double f = c->faktor > 0 ? c->faktor : zo_push_size;
      h = std::max(1, std::min(static_cast<int>((lh + 1) * f), static_cast<int>(raum.bottom - y)));
      b = (c->breite + 1) * cw;
      x -= cw / 2 + 1;
      break;
    }
    case 'C':
    case 'R':
    case 'S': {
      const std::string t = fenster_text(c->hwnd);
      SIZE s{0, 0};
      HDC dc = GetDC(c->hwnd);
      HGDIOBJ alt = SelectObject(dc, schirm_font(0));
      if (!t.empty()) GetTextExtentPoint32A(dc, t.c_str(), static_cast<int>(t.size()), &s);
      SelectObject(dc, alt);
      ReleaseDC(c->hwnd, dc);
      if (c->art == 'S') {
        h = lh;
        b = s.cx + 5;
        x -= 2;
        y += 3;
      } else {
        h = static_cast<int>((lh + 1) * (c->art == 'R' ? zo_radio_size : zo_check_size));
        b = t.empty() ? 2 * cw : s.cx + check_zugabe() + 11;
        x -= 2;
      }
      break;
    }
    default: break;
  }
  if (c->art == 'T' || c->art == 'O') {
    const int unten = level == 0 && gr_fontheight > 0 ? __zeile_pix(haupt_zeilen + 1, 0) - scroll_y : raum.bottom;
    if (y + h > unten) h = std::max(1, unten - y);
  }
  if (level == 0) {
    x -= scroll_x;
    y -= scroll_y;
  }
  x = std::max(0, x);
  y = std::max(0, y);
  if (c->rich) {
    if (!c->lesen_nur) {
      RECT wr;
      GetWindowRect(c->hwnd, &wr);
      b = wr.right - wr.left;
      h = wr.bottom - wr.top;
    }
    if (c->limit == 0 || x + b > raum.right) b = raum.right - x;
    if (c->faktor == 0 || y + h > raum.bottom) h = raum.bottom - y;
    MoveWindow(c->hwnd, x, y, std::max(1, b), std::max(1, h), TRUE);
    return;
  }
  /* Fonts follow the cell. */
  HFONT f = nullptr;
  if ((c->art == 'L' || c->art == 'I') && !c->schrift && !c->ohne_schrift) f = schirm_font(c->art == 'L' ? 10 : 11);
  if ((c->art == 'T' || c->art == 'E') && c->schrift && c->schrift_ohne_groesse) {
    HFONT neu = attr_schrift(c->face, 0, c->fett, c->kursiv);
    if (neu) {
      DeleteObject(c->schrift);
      c->schrift = neu;
      f = neu;
    }
  } else if (c->art == 'T' && !c->schrift) {
    f = schirm_font(2 * (c->fett ? 1 : 0) + 4 * (c->kursiv ? 1 : 0));
  } else if (c->art == 'E' && !c->schrift && !c->ohne_schrift) {
    f = schirm_font(c->mehrzeilig == 'J' ? 0 : 9);
  } else if (c->art != 'L' && c->art != 'I' && c->art != 'T' && c->art != 'E') {
    f = schirm_font(0);
  }
  if (f && reinterpret_cast<HFONT>(SendMessageA(c->hwnd, WM_GETFONT, 0, 0)) != f) {
    SendMessageA(c->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(f), FALSE);
  }
  if (c->art == 'I') {
    __lb_tabstops(c, c->tab_breite);
    if (a_laenge(c->attr) >= 5 && a_ja(c->attr, 4)) __lb_breite(0, -1, c->hwnd, nullptr, c);
  }
  RECT wr;
  GetWindowRect(c->hwnd, &wr);
  POINT p{wr.left, wr.top};
  ScreenToClient(GetParent(c->hwnd), &p);
  if (p.x != x || p.y != y || wr.right - wr.left != b || wr.bottom - wr.top != h) {
    MoveWindow(c->hwnd, x, y, std::max(1, b), std::max(1, h), TRUE);
  }
  c->pix_breite = std::max(1, b);
  c->pix_hoehe = std::max(1, h);
  if (c->art == 'E' && c->mehrzeilig != 'J') {
    SendMessageA(c->hwnd, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    SendMessageA(c->hwnd, EM_SCROLLCARET, 0, 0);
  }
  if (c->art == 'L' && c->edit) {
    SendMessageA(c->edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    SendMessageA(c->edit, EM_SCROLLCARET, 0, 0);
  }
}

}  // namespace

}  // namespace zolm

extern "C" {

/* Re-lays out windows and controls (mode 1 a change of font or zoom, 2 the
** end of a creation; first level -1: the main window changed its size). */
int __ctl_layout(int mode, int first, int last) {
  if (g_layout_laeuft) return 1;
  if (first == -1 && haupt_hwnd && IsIconic(haupt_hwnd)) return 1;
  g_layout_laeuft = 1;
  groessen_anheben();
  int bis = top_level();
  int von = first == -1 ? 1 : first;
  if (first != -1 && last != -1) bis = last;
  if (mode == 1 && first == 0 && last == 0 && gr_fontheight > 0) {
    von = 1;
    bis = std::min(top_level(), 2);
  }
  bool controls = true;
  if (mode != 2 && (first != 0 || gr_fontheight > 0)) {
    fenster_neu_setzen(von, bis);
    controls = (mode == 1 && first == 0 && last == 0) || first == -1;
  }
  if (controls) {
    for (int l = std::max(0, first == -1 ? 0 : first); l <= bis && l < kLevels; ++l) {
      for (ctl_satz* c = ctl_kopf(l); c; c = c->next) satz_neu_setzen(c, l, mode);
    }
    if (mode != 2) {
      for (int l = 0; l <= bis && l < kLevels; ++l) {
        int n = 0;
        for (ctl_satz* c = ctl_kopf(l); c; c = c->next) {
          ++n;
          if ((c->art == 'C' || c->art == 'R') && c->fokus) {
            c->fokus = 0;
            __ctl_fokus_setzen(1, n, c->art, l);
          }
        }
      }
    }
  }
  g_layout_laeuft = 0;
  __status_pos();
  return 1;
}

}  // extern "C"
