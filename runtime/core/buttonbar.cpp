/*
** The function-key button bar above the main text grid, and the KEY
** statement that fills it.
**
** 24 slots stand for F1..F12 and Shift+F1..Shift+F12. What a slot shows
** comes from the current label table: the key labels (`funkte`) of the
** running mask (kind 0), or the help texts of a browse table or selection
** list (kind 1). A label is a text, or "@" + icon name, optionally followed
** by "," and the popup description. A slot without a label shows the icon
** of the standard editing function whose key it is, while that function is
** enabled (zo_enab). Drawing is by slot: statements mark the slots they
** change and __anzeig_icons draws what changed.
**
** Icons: the run time's own icons (F1..F14, LEER, PRNTR, G_FILE, SCHRIFT)
** are compiled in from resources/icons; other names are looked up as the
** program's icon resources, then as .ico files beside the program.
**
** GETMACROS$ / PUTMACROS save and restore the key bindings (mode 0) or the
** event handlers and help texts (mode 1) as one string. An event handler
** is written as the number of the program's dispatcher in the run time's
** own registry (every handler the program bound is entered there when it
** is saved), never as an address: PUTMACROS binds only handlers of that
** registry and leaves an event unbound when the number names none.
*/
#include "core/buttonbar.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "builtin_icons.h"
#include "core/keys.h"
#include "core/levels.h"
#include "values/memory.h"
#include "core/services.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user.h"
#include "platform/user/textview.h"
#include "zolm.h"

using namespace win;

extern "C" {

char** akt_funkte = nullptr;
int zo_enab[20] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
int showicon_fl = 1;
int gr_iconhelp_fl = 1;
STRING zo_iconhelptext_prefix = zolm::neuer_string("", 0);

}  // extern "C"

namespace zolm {

TastenKnopf tasten_knoepfe[25];
int knopf_breite = 0, knopf_hoehe = 0;
int icon_rand = 0;
int icon_grau = 1;
const int slot_tasten[25] = {0,    1059, 1060, 1061, 1062, 1063, 1064, 1065, 1066,
                             1067, 1068, 1133, 1134, 1084, 1085, 1086, 1087, 1088,
                             1089, 1090, 1091, 1092, 1093, 1135, 1136};

}  // namespace zolm

using namespace zolm;

namespace {

/* The standard functions 1..14 of the field editor that have a button:
** popup text and icon. */
struct StdFunktion {
  const char* text;
  const char* icon;
};
const StdFunktion kFunktionen[15] = {
    {nullptr, "@LEER.ICO"},
    {OEM("Auskunft"), "@F1.ICO"},
    {OEM("Feld-Information (Hilfe)"), "@F2.ICO"},
    {OEM("Blättern in Datei vorwärts"), "@F3.ICO"},
    {OEM("Blättern in Datei rückwärts"), "@F4.ICO"},
    {OEM("Löschen Eingabefeld"), "@F5.ICO"},
    {OEM("Löschen Feldrest"), "@F6.ICO"},
    {OEM("Ändern Stammdaten-Modus"), "@F7.ICO"},
    {OEM("Verlassen Roll-Bereich"), "@F8.ICO"},
    {OEM("Ändern Füllzeichen für Leerstellen"), "@F9.ICO"},
    {nullptr, "@LEER.ICO"},
    {OEM("Drucken Bildschirm"), "@F11.ICO"},
    {OEM("Eingabe-Ende"), "@F12.ICO"},
    {OEM("Ändern Bildschirmfarben"), "@F13.ICO"},
    {OEM("Sprung zum Feldende"), "@F14.ICO"},
};
constexpr int kDruckFunktion = 11;
const char* const kLeer = "@LEER.ICO";

/* Help texts of slots 1..24 (ON KEY n HELPTEXT); empty = none. */
std::string g_hilfetext[25];
/* The current label table: -1 none, 0 key labels, 1 help texts. */
int g_art = -1;
char** g_tabelle = nullptr;
int g_art_gezeichnet = -1;
/* The slot whose popup label is shown, and its window. */
int g_tip_slot = 0;
HWND g_tip = nullptr;
std::string g_tip_text;
/* The slot under the mouse (flat looks rise under it). */
int g_hover = 0;
/* Gaps set by GR_ICONSPACE. */
int g_abstaende_gesetzt = 0;
/* The slot that carries the printer icon of the print preview. */
int g_drucker_slot = 1;
/* The print preview's labels over the key labels of its slots. */
std::string g_vorschau_label[25];
/* Fonts of the bar (three label sizes, the popup font) and their sizes,
** while the screen fonts have none. */
HFONT g_font[3] = {};
int g_font_h[3] = {};
HFONT g_tip_font = nullptr;

bool funktion_an(int n) { return n == 14 || (n >= 1 && n < 20 && zo_enab[n] != 0); }

/* The entry of the label table for a slot (slots 21..24 use 36..39). */
int eintrag_von(int slot) { return slot <= 20 ? slot : slot + 15; }
int slot_von_eintrag(int n) {
  if (n >= 1 && n <= 20) return n;
  if (n >= 36 && n <= 39) return n - 15;
  return 0;
}

const char* tabellen_eintrag(int slot) {
  if (g_art == 1) return g_hilfetext[slot].empty() ? nullptr : g_hilfetext[slot].c_str();
  if (g_art == 0 && g_tabelle) {
    const char* e = g_tabelle[eintrag_von(slot)];
    return e && *e ? e : nullptr;
  }
  return nullptr;
}

int max_slots() { return std::clamp(gr_maxicons, 0, 24); }

bool flach() { return icon_grau == 1 || icon_grau == 2; }

bool leer_name(const std::string& n) { return n.empty() || n == kLeer; }

/* ---------------------------------------------------------------- icons */

const char* const kEingebaut[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f11", "f12", "f14",
                                  "g_file", "schrift", "prntr", "leer"};

std::map<std::string, HICON>& icon_cache() {
  static std::map<std::string, HICON> m;
  return m;
}

/* The icons made from the run time's compiled-in pictures (resources/icons),
** which fill their whole canvas. */
std::set<HICON>& mitgelieferte_icons() {
  static std::set<HICON> s;
  return s;
}

/* ---------------------------------------------------------------- colours and fonts */

COLORREF flaeche() { return GetSysColor(COLOR_BTNFACE); }

COLORREF schattiert(COLORREF c, int d) {
  auto ch = [d](int v) { return std::clamp(v + d, 0, 255); };
  return RGB(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
}

}  // namespace

namespace zolm {

int funktion_von(int slot) {
  if (slot < 1 || slot > 24) return 0;
  const int code = slot_tasten[slot];
  int n = 0;
  for (int f = 1; f <= 11; ++f) {
    if (g_func[f] == code) n = f;
  }
  if (n) return n;
  if (g_func[15] == code) return 13;
  if (g_func[13] == code) return 12;
  if (g_func[16] == code) return 14;
  return 0;
}

/* The bar fonts and the key-label font of the screen fonts (fonts.cpp). */
extern HFONT leistenfont[3];
extern HFONT tastenfont;
extern char font_prop_name[51];
void vorschau_druckslot(int slot) { g_drucker_slot = slot >= 0 && slot <= 24 ? slot : 0; }
void vorschau_beschriftung(int slot, const char* label) {
  if (slot == 0) {
    for (std::string& l : g_vorschau_label) l.clear();
    return;
  }
  if (slot < 1 || slot > 24) return;
  g_vorschau_label[slot] = label ? label : "";
}

}  // namespace zolm

namespace {

HFONT leisten_font(int i) {
  if (leistenfont[i]) return leistenfont[i];
  const int h = knopf_hoehe;
  int want = i == 0 ? (h == 30 ? 14 : h / 2) : i == 1 ? 3 * h / 7 : 2 * h / 7;
  if (want < 4) want = 4;
  if (!g_font[i] || g_font_h[i] != want) {
    if (g_font[i]) DeleteObject(g_font[i]);
    g_font[i] = CreateFontA(-want, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH, font_prop_name);
    g_font_h[i] = want;
  }
  return g_font[i];
}

/* GR_ICONHELPFONTNAME: the popup labels' own face and height in pixels
** (0: the standard height); without a face the labels use the key-label
** font of the screen fonts, or the bar's own. */
std::string g_tip_face;
int g_tip_hoehe = 0;

HFONT tip_font() {
  if (tastenfont && g_tip_face.empty()) return tastenfont;
  if (!g_tip_font) {
    const int h = g_tip_hoehe > 0 ? g_tip_hoehe : GetSystemMetrics(SM_CYSCREEN) * 12 / 480;
    g_tip_font = CreateFontA(-h, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH,
                             g_tip_face.empty() ? font_prop_name : g_tip_face.c_str());
  }
  return g_tip_font;
}

void linie(HDC dc, int x1, int y1, int x2, int y2, COLORREF c) {
  HPEN p = CreatePen(PS_SOLID, 1, c);
  HGDIOBJ old = SelectObject(dc, p);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(p);
}

/* ---------------------------------------------------------------- drawing one button */

void knopf_rechteck(int slot, RECT* r) {
  const int x = fkey_x(slot) - scroll_x, y = 4 - scroll_y;
  *r = RECT{x, y, x + knopf_breite, y + knopf_hoehe};
}

/* The words of a label (the runs between blanks). */
std::vector<std::string> woerter(const std::string& t) {
  std::vector<std::string> w;
  size_t p = 0;
  while (p < t.size()) {
    const size_t a = t.find_first_not_of(' ', p);
    if (a == std::string::npos) break;
    const size_t e = t.find(' ', a);
    w.push_back(t.substr(a, e == std::string::npos ? std::string::npos : e - a));
    p = e == std::string::npos ? t.size() : e;
  }
  return w;
}

/* The width of a text in the font selected into dc. */
int textbreite(HDC dc, const std::string& s) {
  SIZE sz{};
  GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &sz);
  return sz.cx;
}

/* The words of a label set on at most n lines, broken at blanks only, the
** widest line as narrow as it can be in the font selected into dc (a label
** of fewer words has fewer lines); its width in *breite. */
std::vector<std::string> zeilen(HDC dc, const std::vector<std::string>& w, int n, int* breite) {
  const int k = std::max(1, std::min(n, static_cast<int>(w.size())));
  const int anzahl = static_cast<int>(w.size());
  std::vector<std::string> best;
  int best_breite = -1;
  /* the first word of the second and of the third line */
  for (int a = k >= 2 ? 1 : anzahl; a <= anzahl; ++a) {
    for (int b = k >= 3 ? a + 1 : anzahl; b <= anzahl; ++b) {
      if ((k >= 2 && a >= anzahl) || (k >= 3 && b >= anzahl)) continue;
      std::vector<std::string> z(1);
      for (int i = 0; i < anzahl; ++i) {
        if (i == a || i == b) z.emplace_back();
        z.back() += (z.back().empty() ? "" : " ") + w[static_cast<size_t>(i)];
      }
      int breit = 0;
      for (const std::string& s : z) breit = std::max(breit, textbreite(dc, s));
      if (best_breite < 0 || breit < best_breite) {
        best = z;
        best_breite = breit;
      }
    }
  }
  if (best.empty()) best.emplace_back();
  if (breite) *breite = std::max(0, best_breite);
  return best;
}

/* Draws the lines of a label into the button in the font selected into dc:
** centred across; one line in the middle, two at the top + 2 and at one
** half of the height, three at the top + 2, one third and two thirds. */
void zeilen_malen(HDC dc, const RECT& r, const std::vector<std::string>& z, int off) {
  const int h = r.bottom - r.top;
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  const size_t n = z.size();
  for (size_t i = 0; i < n; ++i) {
    int y;
    if (n == 1) {
      y = r.top + (h - tm.tmHeight) / 2;
    } else if (n == 2) {
      y = i == 0 ? r.top + 2 : r.top + h / 2;
    } else {
      y = i == 0 ? r.top + 2 : r.top + static_cast<int>(i) * h / 3;
    }
    const int x = r.left + (r.right - r.left - textbreite(dc, z[i])) / 2;
    RECT clip = r;
    ExtTextOutA(dc, x + off, y + off, ETO_CLIPPED, &clip, z[i].c_str(), static_cast<UINT>(z[i].size()), nullptr);
  }
}

/* A text button's label (at most 20 characters): in the bar font when it
** fits the button, else on two lines in the second bar font or three in
** the third, broken at blanks only. A label that fits none of them (a long
** word) is written in the third font's lines made smaller until they fit;
** a word is never broken. */
void text_malen(HDC dc, const RECT& r, const std::string& label, int off) {
  const std::vector<std::string> w = woerter(label.substr(0, 20));
  if (w.empty()) return;
  const int platz = r.right - r.left - 4;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  std::vector<std::string> z;
  int breite = 0;
  for (int n = 1; n <= 3; ++n) {
    HGDIOBJ old = SelectObject(dc, leisten_font(n - 1));
    z = zeilen(dc, w, n, &breite);
    if (breite <= platz) {
      zeilen_malen(dc, r, z, off);
      SelectObject(dc, old);
      return;
    }
    SelectObject(dc, old);
  }
  /* the third font made smaller: its height scaled to the room, then a
  ** pixel less while the widest line is still too wide */
  LOGFONTA lf{};
  GetObjectA(leisten_font(2), sizeof lf, &lf);
  int hoehe = std::abs(static_cast<int>(lf.lfHeight));
  hoehe = std::max(1, breite > 0 ? hoehe * std::max(platz, 1) / breite : hoehe);
  lf.lfWidth = 0;
  for (;; --hoehe) {
    lf.lfHeight = -hoehe;
    HFONT f = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, f);
    z = zeilen(dc, w, 3, &breite);
    if (breite <= platz || hoehe <= 1) {
      zeilen_malen(dc, r, z, off);
      SelectObject(dc, old);
      DeleteObject(f);
      return;
    }
    SelectObject(dc, old);
    DeleteObject(f);
  }
}

void icon_malen(HDC dc, const RECT& r, const TastenKnopf& k, bool grau, int off) {
  int dw = r.right - r.left - 4, dh = r.bottom - r.top - 4;
  int dx = r.left + 2 + off, dy = r.top + 2 + off;
  if (dw < 1 || dh < 1 || !k.icon) return;
  /* A built-in icon on a 26-pixel button of a 22..26 pixel wide icon
  ** setting keeps 22 pixels and stands in the middle. */
  if (k.eingebaut && gr_iconsize_y == 22 && knopf_hoehe == 26 && gr_iconsize_x >= 22 && gr_iconsize_x <= 26) {
    dx += (gr_iconsize_x - 22) / 2;
    dw = std::min(dw, 22);
  }
  /* The icon is drawn into a picture of the button face, greyed there for
  ** the grey look, and stretched onto the button. The run time's compiled-in
  ** pictures fill their whole canvas, so they are scaled whole. Any other
  ** icon is drawn at its own size into a 64 x 64 picture, of which the
  ** top-left gr_iconsize_x x gr_iconsize_y pixels make the button (icons
  ** made for the bar keep their picture in that corner). */
  const bool ganz = mitgelieferte_icons().count(k.icon) != 0;
  int pw, ph, sw, sh;
  if (ganz) {
    dw = std::min(dw, 64);
    dh = std::min(dh, 64);
    pw = sw = dw;
    ph = sh = dh;
  } else {
    pw = ph = 64;
    sw = std::clamp(gr_iconsize_x, 1, 64);
    sh = std::clamp(gr_iconsize_y, 1, 64);
  }
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bm = CreateCompatibleBitmap(dc, pw, ph);
  HGDIOBJ old = SelectObject(mem, bm);
  HBRUSH face = CreateSolidBrush(flaeche());
  RECT all{0, 0, pw, ph};
  FillRect(mem, &all, face);
  DeleteObject(face);
  if (ganz) {
    DrawIconEx(mem, 0, 0, k.icon, dw, dh, 0, nullptr, DI_NORMAL);
  } else {
    DrawIconEx(mem, 0, 0, k.icon, 0, 0, 0, nullptr, DI_NORMAL);
  }
  if (grau) {
    gdi_flush(mem);
    PixelView v;
    if (dc_pixels(mem, &v)) {
      const COLORREF f = flaeche();
      const uint32_t fp = (static_cast<uint32_t>(GetRValue(f)) << 16) | (GetGValue(f) << 8) | GetBValue(f);
      for (int y = 0; y < v.height; ++y) {
        for (int x = 0; x < v.width; ++x) {
          uint32_t& p = v.pixels[y * v.stride / 4 + x];
          if ((p & 0xFFFFFF) == fp) continue;
          const uint32_t g = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
          p = (p & 0xFF000000u) | (g << 16) | (g << 8) | g;
        }
      }
    }
  }
  StretchBlt(dc, dx, dy, dw, dh, mem, 0, 0, sw, sh, SRCCOPY);
  SelectObject(mem, old);
  DeleteObject(bm);
  DeleteDC(mem);
}

void knopf_malen(HDC dc, int slot) {
  if (slot < 1 || slot > max_slots() || knopf_breite < 1 || knopf_hoehe < 1) return;
  TastenKnopf& k = tasten_knoepfe[slot];
  RECT r;
  knopf_rechteck(slot, &r);
  const bool gedrueckt = (k.icon_modus == 0 && k.gedrueckt) || k.maus == 1;
  const bool erhoben = !gedrueckt && (!flach() || g_hover == slot);
  const bool grau = icon_grau == 2 && g_hover != slot;
  HBRUSH face = CreateSolidBrush(flaeche());
  RECT f = r;
  if (!erhoben) {
    f.left -= 1;
    f.top -= 1;
  }
  FillRect(dc, &f, face);
  DeleteObject(face);
  if (flach() && leer_name(k.name) && !gedrueckt) return;
  const int off = gedrueckt ? 1 : 0;
  if (!k.name.empty() && k.name[0] == '@') {
    icon_malen(dc, r, k, grau, off);
  } else if (!k.name.empty()) {
    text_malen(dc, r, k.name, off);
  }
  const COLORREF dunkel = schattiert(flaeche(), -64), hell = schattiert(flaeche(), 32);
  const COLORREF schwarz = RGB(0, 0, 0);
  const int L = r.left, T = r.top, R = r.right - 1, B = r.bottom - 1;
  if (gedrueckt) {
    linie(dc, L, B, L, T, schwarz);
    linie(dc, L, T, R + 1, T, schwarz);
    linie(dc, R, T, R, B, dunkel);
    linie(dc, L, B, R + 1, B, dunkel);
    linie(dc, L + 1, B - 1, L + 1, T + 1, dunkel);
    linie(dc, L + 1, T + 1, R, T + 1, dunkel);
  } else if (erhoben) {
    linie(dc, L, B, L, T, hell);
    linie(dc, L, T, R + 1, T, hell);
    linie(dc, R, T, R, B + 1, schwarz);
    linie(dc, L, B, R, B, schwarz);
    linie(dc, R - 1, T + 1, R - 1, B, dunkel);
    linie(dc, L + 1, B - 1, R - 1, B - 1, dunkel);
    if (icon_rand) {
      linie(dc, L - 1, B, L - 1, T - 1, schwarz);
      linie(dc, L - 1, T - 1, R + 1, T - 1, schwarz);
    }
  }
}

void knopf_neu_malen(int slot) {
  if (!haupt_hwnd || !window_ready || leiste_hoehe < 1) return;
  HDC dc = GetDC(haupt_hwnd);
  knopf_malen(dc, slot);
  ReleaseDC(haupt_hwnd, dc);
}

/* The slot under a point of the main window's client area; 0 none. */
int slot_bei(int x, int y) {
  if (knopf_breite < 1 || leiste_hoehe < 1) return 0;
  const int yy = y + scroll_y, xx = x + scroll_x;
  if (yy < 4 - icon_rand || yy > knopf_hoehe + 4) return 0;
  for (int i = 1; i <= max_slots(); ++i) {
    const int left = fkey_x(i);
    if (xx >= left && xx < left + knopf_breite) return i;
  }
  return 0;
}

/* ---------------------------------------------------------------- popup label */

LRESULT tip_proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    RECT r;
    GetClientRect(w, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
    HGDIOBJ old = SelectObject(dc, tip_font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    DrawTextA(dc, g_tip_text.c_str(), static_cast<int>(g_tip_text.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    EndPaint(w, &ps);
    return 0;
  }
  if (m == WM_ERASEBKGND) return 1;
  /* The label lies over the bar: clicks and moves go through to it. */
  if (m == WM_NCHITTEST) return HTTRANSPARENT;
  if (m == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  return DefWindowProcA(w, m, wp, lp);
}

void tip_weg() {
  if (g_tip) DestroyWindow(g_tip);
  g_tip = nullptr;
  g_tip_slot = 0;
  g_tip_text.clear();
}

/* The popup text of a slot; hide: no label; keep: leave the label as it is. */
std::string tip_text(int slot, bool* hide, bool* keep) {
  *hide = false;
  *keep = false;
  const char* e = slot >= 1 && slot <= 24 && !g_vorschau_label[slot].empty() ? g_vorschau_label[slot].c_str()
                                                                               : tabellen_eintrag(slot);
  if (e) {
    std::string s(e, strnlen(e, 250));
    if (s[0] == '@') {
      size_t comma = s.find(',');
      if (comma == std::string::npos) {
        *hide = true;
        return std::string();
      }
      return s.substr(comma + 1);
    }
    return s;
  }
  if (tasten_knoepfe[slot].name == kLeer && g_art != 1) {
    *hide = true;
    return std::string();
  }
  const int f = funktion_von(slot);
  if (g_art == 1 && f != kDruckFunktion) {
    *hide = true;
    return std::string();
  }
  if (f == 0 || !kFunktionen[f].text) {
    *hide = true;
    return std::string();
  }
  if (!funktion_an(f)) {
    *keep = true;
    return std::string();
  }
  return kFunktionen[f].text;
}

void tip_zeigen(int slot, const std::string& text) {
  if (!haupt_hwnd) return;
  /* The key name from the template: its first '%' becomes the key number. */
  std::string vorlage = zo_iconhelptext_prefix && zo_iconhelptext_prefix->p
                            ? std::string(zo_iconhelptext_prefix->p,
                                          static_cast<size_t>(std::min(zo_iconhelptext_prefix->len, 128)))
                            : std::string();
  std::string taste;
  const size_t pc = vorlage.find('%');
  if (pc != std::string::npos) {
    char buf[300];
    const std::string vor = vorlage.substr(0, pc), nach = vorlage.substr(pc + 1);
    if (slot <= 12) {
      std::snprintf(buf, sizeof buf, "%s%d%s", vor.c_str(), slot, nach.c_str());
    } else {
      std::snprintf(buf, sizeof buf, "Shift/%s%d%s", vor.c_str(), slot - 12, nach.c_str());
    }
    taste = buf;
  }
  std::string label = " " + taste.substr(0, 248) + text;
  if (label.size() > 249) label.resize(249);
  label += " ";
  std::vector<char> ansi(label.size() + 1);
  OemToCharA(label.c_str(), ansi.data());
  g_tip_text = ansi.data();
  /* Size in the popup font. */
  HDC sdc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(sdc, tip_font());
  SIZE sz{};
  GetTextExtentPoint32A(sdc, g_tip_text.c_str(), static_cast<int>(g_tip_text.size()), &sz);
  TEXTMETRICA tm{};
  GetTextMetricsA(sdc, &tm);
  SelectObject(sdc, old);
  ReleaseDC(nullptr, sdc);
  const int w = sz.cx + 2, h = tm.tmHeight + 4;
  RECT wr;
  GetWindowRect(haupt_hwnd, &wr);
  POINT origin{0, 0};
  ClientToScreen(haupt_hwnd, &origin);
  RECT cr;
  GetClientRect(haupt_hwnd, &cr);
  int x = origin.x + fkey_x(slot) + 4 - scroll_x;
  const int y = std::max(0, static_cast<int>(origin.y) - scroll_y);
  const int rechts = origin.x + cr.right - 4;
  if (x + w > rechts) x = rechts - w;
  if (x < wr.left + 4) x = wr.left + 4;
  if (x < 0) x = 0;
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = tip_proc;
    wc.hInstance = instanz;
    wc.lpszClassName = "zolm_tip";
    RegisterClassA(&wc);
    registered = true;
  }
  if (g_tip) DestroyWindow(g_tip);
  g_tip = CreateWindowExA(0, "zolm_tip", "", WS_POPUP | WS_BORDER, x, y, w + 2, h + 2, haupt_hwnd, nullptr,
                          instanz, nullptr);
  g_tip_slot = slot;
  if (g_tip) {
    SetWindowTextA(g_tip, g_tip_text.c_str());
    ShowWindow(g_tip, SW_SHOWNA);
  }
}

/* Shows the popup label of a slot, or hides it. */
void tip_fuer(int slot) {
  if (!gr_iconhelp_fl || slot < 1) {
    tip_weg();
    return;
  }
  bool hide, keep;
  std::string t = tip_text(slot, &hide, &keep);
  if (keep) return;
  if (hide) {
    tip_weg();
    return;
  }
  __tast_tip(slot, t.c_str());
}

void tip_weg_fuer(int slot) {
  if (slot && slot == g_tip_slot) tip_weg();
}

/* ---------------------------------------------------------------- names */

/* The name a slot shows for an entry of the label table. */
std::string name_aus_eintrag(const char* e) {
  std::string s(e, strnlen(e, 80));
  if (!s.empty() && s[0] == '@') {
    size_t comma = s.find(',');
    if (comma != std::string::npos) s.resize(comma);
  }
  std::vector<char> b(s.begin(), s.end());
  b.push_back(0);
  __gross(b.data());
  std::vector<char> ansi(b.size());
  OemToCharA(b.data(), ansi.data());
  return ansi.data();
}

/* Takes a new name into a slot: loads its icon, redraws. */
void name_setzen(int slot, const std::string& name, bool immer) {
  TastenKnopf& k = tasten_knoepfe[slot];
  k.name = name;
  if (k.name == k.vorher && !immer) return;
  if (k.name != k.vorher) {
    k.icon = nullptr;
    k.eingebaut = 0;
    if (!k.name.empty() && k.name[0] == '@') k.icon = static_cast<HICON>(__icon_laden(k.name.c_str(), slot));
    tip_weg_fuer(slot);
  }
  knopf_neu_malen(slot);
  k.vorher = k.name;
}

void markieren(int n) {
  if (n == 0) {
    for (int i = 1; i <= 24; ++i) tasten_knoepfe[i].neu = 1;
    return;
  }
  const int s = slot_von_eintrag(n);
  if (s) tasten_knoepfe[s].neu = 1;
}

/* ---------------------------------------------------------------- GETMACROS$ / PUTMACROS */

/* The program's event handlers that a GETMACROS$ string may name. */
std::vector<int (*)(int)>& handler_register() {
  static std::vector<int (*)(int)> r;
  return r;
}

long handler_nummer(int (*h)(int)) {
  if (!h) return 0;
  auto& r = handler_register();
  for (size_t i = 0; i < r.size(); ++i) {
    if (r[i] == h) return static_cast<long>(i) + 1;
  }
  r.push_back(h);
  return static_cast<long>(r.size());
}

/* n digits, zero-filled, '-' first when negative, lower digits kept. */
std::string ziffern(long v, int n) {
  std::string d = std::to_string(v < 0 ? -v : v);
  const int room = v < 0 ? n - 1 : n;
  if (static_cast<int>(d.size()) > room) d = d.substr(d.size() - static_cast<size_t>(room));
  while (static_cast<int>(d.size()) < room) d.insert(d.begin(), '0');
  return v < 0 ? "-" + d : d;
}

/* The strip of the main window that the bar takes is painted anew. */
void leiste_neu_zeichnen() {
  if (!haupt_hwnd) return;
  RECT cr;
  GetClientRect(haupt_hwnd, &cr);
  cr.bottom = leiste_hoehe + 1;
  InvalidateRect(haupt_hwnd, &cr, FALSE);
}

/* Reads n characters at pos as a number (missing characters read as '0'). */
long zahl_bei(const std::string& s, size_t& pos, int n, bool* ende = nullptr) {
  std::string t;
  for (int i = 0; i < n; ++i) t += pos + static_cast<size_t>(i) < s.size() ? s[pos + static_cast<size_t>(i)] : '0';
  if (ende) *ende = pos >= s.size();
  pos += static_cast<size_t>(n);
  return std::strtol(t.c_str(), nullptr, 10);
}

}  // namespace

/* ---------------------------------------------------------------- geometry */

namespace zolm {

void knoepfe_anlegen() {
  for (int i = 1; i <= 24; ++i) {
    TastenKnopf& k = tasten_knoepfe[i];
    k = TastenKnopf{};
    k.standard = kFunktionen[funktion_von(i)].icon;
    k.name = kLeer;
    k.vorher = " ";
  }
}

void knopf_abstaende_standard() {
  g_abstaende_gesetzt = 0;
  for (int i = 1; i <= 24; ++i) tasten_knoepfe[i].abstand = 0;
  tasten_knoepfe[1].abstand = 5;
  tasten_knoepfe[5].abstand = 6;
  tasten_knoepfe[9].abstand = 6;
  tasten_knoepfe[13].abstand = 6;
  tasten_knoepfe[22].abstand = 5;
  if (gr_iconspace[0] == 1) {
    for (int i = 1; i <= 24; ++i) tasten_knoepfe[i].abstand = gr_iconspace[i];
  }
}

static bool eigene_abstaende() { return gr_iconspace[0] == 1 || g_abstaende_gesetzt; }

int fkey_gaps() {
  const int n = max_slots();
  if (eigene_abstaende()) {
    int g = 1;
    for (int i = 1; i <= n; ++i) g += tasten_knoepfe[i].abstand;
    return g;
  }
  return n + 1 + (n > 4 ? 9 : 0) + (n > 8 ? 9 : 0) + (n > 12 ? 9 : 0);
}

static int links_x(int slot, int off) {
  int x = off + (slot - 1) * knopf_breite;
  if (eigene_abstaende()) {
    for (int i = 1; i <= slot; ++i) x += tasten_knoepfe[i].abstand;
  } else {
    x += 2 + (slot > 4 ? 9 : 0) + (slot > 8 ? 9 : 0) + (slot > 12 ? 9 : 0);
  }
  return x;
}

int fkey_x(int slot) {
  int client = 0;
  if (haupt_hwnd) {
    RECT cr;
    GetClientRect(haupt_hwnd, &cr);
    client = cr.right;
  }
  const int n = max_slots();
  int off = 0;
  const int breite = n * knopf_breite + fkey_gaps();
  if (gr_center_icons && client > breite) off = (client - breite) / 2;
  const int x = links_x(slot, off);
  if (gr_icon_right >= 1 && slot >= gr_icon_right && slot <= n) {
    int r = client;
    for (int j = slot; j <= n; ++j) r -= tasten_knoepfe[j].abstand + knopf_breite + 1;
    return std::max(r, x - tasten_knoepfe[slot].abstand);
  }
  return x;
}

void leiste_masse(int width) {
  const int n = max_slots();
  if (n <= 0) {
    knopf_breite = knopf_hoehe = leiste_hoehe = 0;
    return;
  }
  const int hoechst = gr_iconsize_x_max > 0 ? gr_iconsize_x_max : 28;
  knopf_breite = std::clamp((width - fkey_gaps()) / n, 1, hoechst);
  knopf_hoehe = gr_iconsize_x > 0 ? (knopf_breite * gr_iconsize_y + gr_iconsize_x / 2) / gr_iconsize_x : 0;
  if (gr_noiconstretch || virtueller_schirm) {
    knopf_breite = gr_iconsize_x + 4;
    knopf_hoehe = gr_iconsize_y + 4;
  }
  leiste_hoehe = knopf_hoehe < 1 ? 0 : knopf_hoehe + 8;
}

void knopf_icons_laden() {
  for (int i = 1; i <= 24; ++i) {
    TastenKnopf& k = tasten_knoepfe[i];
    if (!k.name.empty() && k.name[0] == '@') k.icon = static_cast<HICON>(__icon_laden(k.name.c_str(), i));
  }
}

}  // namespace zolm

/* Button bar geometry under the names the screen statements use. */
extern "C" int __fkey_x(int slot) { return fkey_x(slot); }
extern "C" int __fkey_gaps(void) { return fkey_gaps(); }

extern "C" int __leiste_malen(HDC dc, const RECT* update) {
  if (leiste_hoehe < 1 || !haupt_hwnd) return 1;
  const int n = max_slots();
  if (n < 1 || knopf_breite < 1 || !showicon_fl) return 1;
  RECT cr;
  GetClientRect(haupt_hwnd, &cr);
  const int T = cr.top - scroll_y, B = T + leiste_hoehe;
  const COLORREF dunkel = schattiert(flaeche(), -64), hell = schattiert(flaeche(), 32);
  /* Group separators: before the first button, and in every gap wider
  ** than 3 pixels (a second one in gaps wider than 9). */
  auto trenner = [&](int x) {
    linie(dc, x - scroll_x, T + 4, x - scroll_x, B - 4, dunkel);
    linie(dc, x + 1 - scroll_x, T + 4, x + 1 - scroll_x, B - 4, hell);
  };
  if (fkey_x(1) - 5 > 1) trenner(fkey_x(1) - 5);
  for (int i = 1; i < n; ++i) {
    const int rechts = fkey_x(i) + knopf_breite;
    int naechst = fkey_x(i + 1);
    for (int j = i + 2; j <= n; ++j) naechst = std::min(naechst, fkey_x(j));
    const int gap = naechst - rechts;
    if (gap > 3) trenner(rechts + std::min(gap / 2 - 1, 3));
    if (gap > 9) trenner(naechst - 5);
  }
  RECT schnitt;
  for (int i = 1; i <= n; ++i) {
    RECT r;
    knopf_rechteck(i, &r);
    r.left -= 1;
    if (!update || IntersectRect(&schnitt, &r, update)) knopf_malen(dc, i);
  }
  return 1;
}

namespace zolm {

void leiste_tabelle(int* art, char*** tabelle) {
  *art = g_art;
  *tabelle = g_tabelle;
}

void leiste_zurueckgeben(char** funkte, int art, char** tabelle) {
  if (g_art != 0 || g_tabelle != funkte || tabelle == funkte) return;
  leiste_wiederherstellen(art, tabelle);
}

void leiste_wiederherstellen(int art, char** tabelle) { __icons(art == 1 ? 1 : 0, 0, art == 0 ? tabelle : nullptr); }

void hilfetexte_holen(std::string texts[25]) {
  for (int i = 1; i <= 24; ++i) texts[i] = g_hilfetext[i];
}

void hilfetexte_setzen(const std::string texts[25]) {
  for (int i = 1; i <= 24; ++i) {
    if (g_hilfetext[i] == texts[i]) continue;
    tip_weg_fuer(i);
    g_hilfetext[i] = texts[i];
    tasten_knoepfe[i].neu = 1;
  }
}

void leiste_erneuern() {
  if (g_art < 0) return;
  __icons(g_art, 0, g_tabelle);
  __anzeig_icons(0);
}

bool leiste_sichtbar() { return haupt_hwnd && leiste_hoehe > 0 && max_slots() > 0 && knopf_breite > 0 && showicon_fl; }

/* The bar as a line of key labels ("F1 Hilfe F3 Blättern"): the slots that
** show something, each with its popup text (code page 850), cut alike to
** the longest length at which the line fits (short labels leave their
** room to the long ones). A click on a label presses its slot. */
void leiste_text(win::textview::Canvas& c, int row) {
  if (!leiste_sichtbar()) return;
  struct Eintrag {
    int slot;
    std::string taste, text;
  };
  std::vector<Eintrag> e;
  for (int i = 1; i <= max_slots(); ++i) {
    const TastenKnopf& k = tasten_knoepfe[i];
    bool hide = false, keep = false;
    std::string t = tip_text(i, &hide, &keep);
    if (hide || keep || leer_name(k.name)) continue;
    if (t.empty() && k.name[0] != '@') t = k.name;
    while (!t.empty() && t[0] == ' ') t.erase(0, 1);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    e.push_back({i, (i <= 12 ? "F" : "S-F") + std::to_string(i <= 12 ? i : i - 12), t});
  }
  /* the room for the labels: the line less the keys and a blank after
  ** each key and between the entries */
  int platz = c.cols() - 1;
  size_t laengste = 0;
  for (const Eintrag& x : e) {
    platz -= static_cast<int>(x.taste.size()) + 2;
    laengste = std::max(laengste, x.text.size());
  }
  auto bedarf = [&](size_t n) {
    int b = 0;
    for (const Eintrag& x : e) b += static_cast<int>(std::min(n, x.text.size()));
    return b;
  };
  size_t n = laengste;
  while (n > 0 && bedarf(n) > platz) --n;
  c.colours(row, 0, 1, c.cols(), 0x000000, win::textview::cell_colour(flaeche()));
  int col = 1;
  for (const Eintrag& x : e) {
    const int start = col;
    col = c.text(row, col, x.taste, win::display::TEXT_BOLD);
    if (n && !x.text.empty()) col = c.text_oem(row, col + 1, x.text.substr(0, n));
    c.colours(row, start, 1, col - start, 0x000000, win::textview::cell_colour(flaeche()));
    RECT r;
    knopf_rechteck(x.slot, &r);
    c.link(row, start, col - start, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    col += 1;
  }
}

void leiste_dump(std::string& out) {
  if (!haupt_hwnd) return;
  out += "  buttonbar height " + std::to_string(leiste_hoehe) + " buttons " + std::to_string(max_slots()) +
         " size " + std::to_string(knopf_breite) + "x" + std::to_string(knopf_hoehe) + (showicon_fl ? "" : " hidden") +
         "\n";
  for (int i = 1; i <= max_slots(); ++i) {
    const TastenKnopf& k = tasten_knoepfe[i];
    std::string look;
    if ((k.icon_modus == 0 && k.gedrueckt) || k.maus == 1) {
      look = "pressed";
    } else if (!flach() || g_hover == i) {
      look = "raised";
    } else {
      look = "flat";
    }
    std::string shown;
    if (k.name.empty() || k.name == kLeer) {
      shown = "empty";
    } else if (k.name[0] == '@') {
      shown = "icon \"" + ansi_to_utf8(k.name) + "\"" + (k.icon ? "" : " missing");
    } else {
      shown = "text \"" + ansi_to_utf8(k.name) + "\"";
    }
    out += "    button " + std::to_string(i) + " x " + std::to_string(fkey_x(i)) + " " + shown + " " + look + "\n";
  }
  if (g_tip) out += "    tip slot " + std::to_string(g_tip_slot) + " \"" + ansi_to_utf8(g_tip_text) + "\"\n";
}

}  // namespace zolm

/* ---------------------------------------------------------------- C interface */

extern "C" {

void* __icon_laden(const char* name, int slot) {
  if (!name) return nullptr;
  if (*name == '@') ++name;
  std::string n(name, strnlen(name, 128));
  for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (size_t p = n.find(".ico"); p != std::string::npos) n.resize(p);
  int eingebaut = 0;
  for (const char* b : kEingebaut) {
    if (n == b) eingebaut = 1;
  }
  if (slot >= 1 && slot <= 24) tasten_knoepfe[slot].eingebaut = eingebaut;
  auto& cache = icon_cache();
  if (auto it = cache.find(n); it != cache.end()) return it->second;
  HICON icon = nullptr;
  /* The run time's own icons, compiled in. */
  for (const BuiltinIcon& b : kBuiltinIcons) {
    if (n == b.name) icon = CreateIconFromIcoData(b.data, b.size, 0, 0);
  }
  if (icon) mitgelieferte_icons().insert(icon);
  /* The program's icon resources, then the .ico file. */
  if (!icon) icon = LoadIconA(instanz, n.c_str());
  if (!icon && !n.empty()) icon = ExtractIconA(instanz, (n + ".ico").c_str(), 0);
  if (icon) cache[n] = icon;
  return icon;
}

int __tast_tip(int slot, const char* text) {
  if (!text || !*text || slot < 1 || slot > 24) {
    tip_weg();
    return 1;
  }
  if (alt_unten || system_taste) return 1;
  if (!app_aktiv) {
    tip_weg();
    return 1;
  }
  tip_zeigen(slot, text);
  return 1;
}

int __maus_in_leiste(int x, int y) {
  (void)x;
  return leiste_hoehe > 0 && y <= leiste_hoehe ? 1 : 0;
}

int __leiste_druck(int x, int y) {
  const int s = slot_bei(x, y);
  if (!s) return 0;
  tasten_knoepfe[s].maus = 1;
  knopf_neu_malen(s);
  return 1;
}

int __leiste_bewegung(int x, int y, int button_down) {
  if (leiste_hoehe < 1) return 0;
  const int s = slot_bei(x, y);
  if (button_down) {
    for (int i = 1; i <= 24; ++i) {
      TastenKnopf& k = tasten_knoepfe[i];
      if (i == s && k.maus == 2) {
        k.maus = 1;
        knopf_neu_malen(i);
      } else if (i != s && k.maus == 1) {
        k.maus = 2;
        knopf_neu_malen(i);
      }
    }
  }
  if (!app_aktiv) return 0;
  if (s == g_hover) return s ? 1 : 0;
  const int vorher = g_hover;
  g_hover = s;
  if (!s) {
    tip_weg();
  } else {
    tip_fuer(s);
  }
  if (flach()) {
    if (vorher) knopf_neu_malen(vorher);
    if (s) knopf_neu_malen(s);
  }
  return s ? 1 : 0;
}

int __leiste_hover_weg(void) {
  tip_weg();
  const int vorher = g_hover;
  g_hover = 0;
  for (int i = 1; i <= 24; ++i) {
    if (tasten_knoepfe[i].maus) {
      tasten_knoepfe[i].maus = 0;
      knopf_neu_malen(i);
    }
  }
  if (vorher && flach()) knopf_neu_malen(vorher);
  return 1;
}

int __leiste_loslassen(int x, int y) {
  bool beteiligt = false;
  for (int i = 1; i <= 24; ++i) beteiligt |= tasten_knoepfe[i].maus != 0;
  if (!beteiligt) return 0;
  const int s = slot_bei(x, y);
  if (s && tasten_knoepfe[s].maus == 1 && datei_dialog_offen) {
    MessageBeep(0);
  } else if (s && tasten_knoepfe[s].maus == 1) {
    TastenKnopf& k = tasten_knoepfe[s];
    if (k.icon_modus == 0) k.gedrueckt = !k.gedrueckt;
    k.maus = 0;
    knopf_neu_malen(s);
    if (s == 10 && !f10_fl) {
      /* F10 belongs to the menu bar: Alt pressed and released opens it. */
      PostMessageA(haupt_hwnd, WM_SYSKEYDOWN, VK_MENU, 0x20380001);
      PostMessageA(haupt_hwnd, WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0380001u));
    } else {
      const char key[2] = {static_cast<char>(255), static_cast<char>(slot_tasten[s] - 1000 + 100)};
      tast_ein(key, 2);
    }
  }
  for (int i = 1; i <= 24; ++i) {
    if (tasten_knoepfe[i].maus) {
      tasten_knoepfe[i].maus = 0;
      knopf_neu_malen(i);
    }
  }
  return 1;
}

/* ---------------------------------------------------------------- KEY, HELPTEXT */

int __onfu(int n, int* funkma, char** funkte, int m, char* text) {
  if (n < 1 || n > 43 || !funkma) {
    __tmp_release();
    return 1;
  }
  tip_weg_fuer(slot_von_eintrag(n));
  auto label_markieren = [&]() {
    if (g_art_gezeichnet == 0 && slot_von_eintrag(n)) {
      g_art = 0;
      g_tabelle = funkte;
      markieren(n);
    }
  };
  if (m == -1) {
    funkma[n] = 0;
    if (n <= 39 && funkte && funkte[n]) {
      std::free(funkte[n]);
      funkte[n] = nullptr;
      label_markieren();
    }
  } else {
    if (m >= 0) funkma[n] = m;
    if (n <= 39 && funkte) {
      std::free(funkte[n]);
      funkte[n] = nullptr;
      if (funkma[n] != 0 && text) {
        const size_t len = std::strlen(text);
        funkte[n] = static_cast<char*>(xmalloc(len + 1));
        std::memcpy(funkte[n], text, len + 1);
      }
      label_markieren();
    }
  }
  __tmp_release();
  return 1;
}

int __onselfu(int n, char* text) {
  if (n < 1 || n > 24) return 1;
  tip_weg_fuer(n);
  g_hilfetext[n] = text ? std::string(text) : std::string();
  if (g_art == 1) tasten_knoepfe[n].neu = 1;
  return 1;
}

int __icons(int kind, int slot, char** table) {
  g_art = kind == 1 ? 1 : 0;
  if (g_art == 0) g_tabelle = table;
  /* 0 all slots; 1..24 that slot (21..24 too: here they are slots, not
  ** entries of the key table); 36..39 the entries of slots 21..24. */
  if (slot >= 1 && slot <= 24) {
    tasten_knoepfe[slot].neu = 1;
  } else if (slot == 0 || (slot >= 36 && slot <= 39)) {
    markieren(slot);
  }
  return 1;
}

int __anzeig_icons(int mode) {
  const int n = max_slots();
  if (mode == 0) {
    if (!showicon_fl || g_art < 0) return 1;
    bool markiert = false;
    for (int i = 1; i <= 24; ++i) markiert |= tasten_knoepfe[i].neu != 0;
    if (g_art == g_art_gezeichnet && !markiert) return 1;
    for (int i = 1; i <= n; ++i) {
      TastenKnopf& k = tasten_knoepfe[i];
      if (!k.neu) continue;
      k.neu = 0;
      const char* e = tabellen_eintrag(i);
      const int f = funktion_von(i);
      std::string name;
      if (e) {
        if (k.eintrag_name.empty() || k.eintrag != e) {
          k.eintrag = e;
          k.eintrag_name = name_aus_eintrag(e);
        } else if (k.vorher == k.eintrag_name) {
          /* the same entry as drawn last: the button stands */
          k.name = k.eintrag_name;
          continue;
        }
        name = k.eintrag_name;
      } else if (g_art == 1) {
        name = (f == kDruckFunktion && funktion_an(f)) ? k.standard : (i == 10 ? k.standard : kLeer);
      } else {
        name = funktion_an(f) ? k.standard : kLeer;
      }
      if (i == 10 && !f10_fl && !e) name = kLeer;
      name_setzen(i, name, false);
    }
    g_art_gezeichnet = g_art;
    return 1;
  }
  for (int i = 1; i <= n; ++i) {
    TastenKnopf& k = tasten_knoepfe[i];
    const int f = funktion_von(i);
    const bool druck = f == kDruckFunktion && funktion_an(f);
    std::string name = k.name;
    switch (mode) {
      case 1: name = kLeer; break;
      case 3: name = druck ? "@F11.ICO" : kLeer; break;
      case 4:
        for (const StdFunktion& s : kFunktionen) {
          if (name == s.icon) name = kLeer;
        }
        break;
      case 2:
      case 5:
        if (i == g_drucker_slot) {
          name = "@PRNTR.ICO";
        } else if (druck) {
          name = "@F11.ICO";
        } else if (mode == 5 && i == 3) {
          name = "@F3.ICO";
        } else if (mode == 5 && i == 4) {
          name = "@F4.ICO";
        } else {
          name = kLeer;
        }
        break;
      default: break;
    }
    name_setzen(i, name, mode == 6);
  }
  return 1;
}

int __icons_enab(int n) {
  if (g_art != 0) return 1;
  /* The slot whose key is the key of standard function n. */
  for (int i = 1; i <= 24; ++i) {
    if (funktion_von(i) == n) tasten_knoepfe[i].neu = 1;
  }
  __anzeig_icons(0);
  return 1;
}

int __icon_mode(int slot, int mode) {
  if (slot < 1 || slot > 24) return 1;
  TastenKnopf& k = tasten_knoepfe[slot];
  if (mode == 2) {
    k.icon_modus = 0;
    k.gedrueckt = 1;
    knopf_neu_malen(slot);
  } else if (mode == 1) {
    if (k.icon_modus == 1) return 1;
    k.icon_modus = 1;
    k.gedrueckt = 0;
    knopf_neu_malen(slot);
  } else {
    k.icon_modus = 0;
  }
  return 1;
}

int __gr_maxicons(int n) {
  if (n < 0 || n > 24 || n == gr_maxicons) return 1;
  gr_maxicons = n;
  if (!haupt_hwnd) return 1;
  InvalidateRect(haupt_hwnd, nullptr, TRUE);
  if (IsIconic(haupt_hwnd)) return 1;
  if (IsZoomed(haupt_hwnd)) {
    hauptfenster_max();
  } else {
    RECT r;
    GetWindowRect(haupt_hwnd, &r);
    leiste_masse(font_brei * (haupt_spalten > 0 ? haupt_spalten : 80));
    hauptfenster_raster(r.right - r.left, r.bottom - r.top, r.left, r.top);
  }
  return 1;
}

int __gr_iconspace(int k, int n) {
  if (k < 0 || k > 24) return 1;
  for (int i = 1; i <= 24; ++i) {
    if (k == 0 || k == i) tasten_knoepfe[i].abstand = n;
  }
  g_abstaende_gesetzt = 1;
  leiste_neu_zeichnen();
  return 1;
}

int __gr_icon_right(int n) {
  if (n < 0 || n > 24) return 1;
  gr_icon_right = n;
  leiste_neu_zeichnen();
  return 1;
}

/* GR_ICONHELPFONTNAME = face, height: the font of the popup labels from
** the next label on (an empty face: the standard font again). */
int __iconfontname(STRING name, int height) {
  std::string face = zolm::text_of(name);
  while (!face.empty() && face.back() == ' ') face.pop_back();
  if (face.size() > 31) face.resize(31);
  g_tip_face = face;
  g_tip_hoehe = height > 0 ? height : 0;
  if (g_tip_font) DeleteObject(g_tip_font);
  g_tip_font = nullptr;
  return 1;
}

STRING __getmac(int* funkma, char** funkte, int mode) {
  std::string s;
  if (mode == 1) {
    for (int i = 0; i < 1097; ++i) {
      s += ziffern(gfunknr[i], 3);
      s += ziffern(handler_nummer(gfunkma[i]), 11);
    }
    for (int i = 1; i <= 24; ++i) {
      const std::string& t = g_hilfetext[i];
      s += ziffern(static_cast<long>(t.size()), 3);
      s += t.substr(0, 999);
    }
  } else if (funkma) {
    for (int i = 1; i <= 43; ++i) s += ziffern(funkma[i], 3);
    for (int i = 1; i <= 43; ++i) {
      const char* t = funkte && i <= 39 ? funkte[i] : nullptr;
      const size_t len = t ? std::min<size_t>(std::strlen(t), 999) : 0;
      s += ziffern(static_cast<long>(len), 3);
      if (len) s.append(t, len);
    }
  }
  STRING r = make_temporary(s.data(), static_cast<int>(s.size()));
  return r ? r : pnull;
}

int __putmac(int* funkma, char** funkte, STRING str, int mode) {
  const std::string s = zolm::text_of(str);
  size_t pos = 0;
  if (mode == 1) {
    const auto& reg = handler_register();
    for (int i = 0; i < 1097; ++i) {
      const long nr = zahl_bei(s, pos, 3);
      const long h = zahl_bei(s, pos, 11);
      /* Only a dispatcher of the program's own registry is bound. */
      if (h >= 1 && static_cast<size_t>(h) <= reg.size()) {
        gfunkma[i] = reg[static_cast<size_t>(h) - 1];
        gfunknr[i] = static_cast<int>(nr);
      } else {
        gfunkma[i] = nullptr;
        gfunknr[i] = 0;
      }
    }
    for (int i = 1; i <= 24; ++i) {
      bool ende = false;
      const long len = zahl_bei(s, pos, 3, &ende);
      if (ende || len < 1 || pos >= s.size()) {
        __onselfu(i, nullptr);
        continue;
      }
      std::string t = s.substr(pos, static_cast<size_t>(len));
      pos += static_cast<size_t>(len);
      __onselfu(i, t.data());
    }
    return 1;
  }
  if (!funkma) return 1;
  for (int i = 1; i <= 43; ++i) funkma[i] = static_cast<int>(zahl_bei(s, pos, 3));
  for (int i = 1; i <= 43 && pos < s.size(); ++i) {
    const long len = zahl_bei(s, pos, 3);
    std::string t;
    if (len < 1 || pos >= s.size()) {
      t = "@leer.ico";
    } else {
      t = s.substr(pos, static_cast<size_t>(len));
      pos += static_cast<size_t>(len);
    }
    const int save_frei = hilf_frei;
    __onfu(i, funkma, funkte, -2, t.data());
    hilf_frei = save_frei;
  }
  return 1;
}

}  // extern "C"
