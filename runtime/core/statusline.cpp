/*
** The status line of the main window.
**
** A one-line window of class "status_wnd" along the bottom of the main
** client area: the message pane on the left; from the right edge inwards
** the insert pane ("Einfg"), the key-state panes (NUM, CAPS, SCR) and the
** program's own text panes (GR_STATUSLINE_TEXT, separated by ";"; a
** leading ";" switches the key-state panes on). The message routines put
** their texts into the message pane while the status line is on.
**
** Drawing is incremental: an unchanged message is not drawn again; a new
** message redraws only the message pane; a pane text that differs from the
** last one only in digits (a clock) redraws only the panes that changed.
** The status window repaints itself completely when the window system asks
** (it was covered, moved or resized).
*/
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "values/message.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/user/textview.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

extern "C" {
int gr_statusline_fl = 1;
}

namespace {

constexpr int kRand = 3;   /* margin above and below the panes */
constexpr int kLuecke = 6; /* gap between panes */

HWND g_status = nullptr;
std::string g_meldung;       /* message, code page 850, at most 160 characters */
std::string g_panes;         /* pane text, Windows character set, at most 255 */
std::string g_panes_vorher;  /* pane text as last drawn */
int g_tasten = 0;            /* the pane text began with ";" */
int g_einfg = 0;             /* insert pane shown */
int g_zustand = 0;           /* 0 full redraw, 1 drawn, 2 panes changed in digits only */
std::string g_meldung_gezeichnet; /* the message as its pane shows it */
int g_meldung_rechts = -1;        /* the right edge of the message pane as drawn; -1 not drawn */
HFONT g_font = nullptr;
int g_font_h = 0;
HFONT g_schmal = nullptr;    /* the narrowed font of a long message */
int g_schmal_h = 0, g_schmal_b = 0;
bool g_abgeschnitten = false; /* the message did not fit its pane even narrowed */

}  // namespace

namespace zolm {
/* The status-line font of the screen fonts (fonts.cpp). */
extern HFONT statusfont;
extern char font_prop_name[51];
}  // namespace zolm

namespace {

HFONT status_font() {
  if (statusfont) return statusfont;
  const int h = std::max(4, __status_hoehe() - 2 * kRand - 1);
  if (!g_font || g_font_h != h) {
    if (g_font) DeleteObject(g_font);
    g_font = CreateFontA(h, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, VARIABLE_PITCH, font_prop_name);
    g_font_h = h;
  }
  return g_font;
}

/* The status font narrowed to an average character width of `b` pixels. */
HFONT schmale_schrift(int b) {
  const int h = std::max(4, __status_hoehe() - 2 * kRand - 1);
  if (!g_schmal || g_schmal_h != h || g_schmal_b != b) {
    if (g_schmal) DeleteObject(g_schmal);
    g_schmal = CreateFontA(h, b, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, VARIABLE_PITCH, font_prop_name);
    g_schmal_h = h;
    g_schmal_b = b;
  }
  return g_schmal;
}

int breite(HDC dc, const std::string& t) {
  SIZE sz{};
  GetTextExtentPoint32A(dc, t.c_str(), static_cast<int>(t.size()), &sz);
  return sz.cx;
}


std::vector<std::string> panes_von(const std::string& t) {
  std::vector<std::string> out;
  size_t start = !t.empty() && t[0] == ';' ? 1 : 0;
  while (start <= t.size()) {
    size_t semi = t.find(';', start);
    std::string p = t.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
    if (!p.empty()) out.push_back(p);
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  return out;
}

/* Start of pane i of a pane text (the leading ";" and empty panes skipped),
** as a character position in the text, for the comparison with the
** previous text. */
std::vector<size_t> pane_anfaenge(const std::string& t) {
  std::vector<size_t> out;
  size_t start = !t.empty() && t[0] == ';' ? 1 : 0;
  while (start <= t.size()) {
    size_t semi = t.find(';', start);
    size_t end = semi == std::string::npos ? t.size() : semi;
    if (end > start) out.push_back(start);
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  return out;
}

void zeichnen() {
  if (!g_status) return;
  HDC dc = GetDC(g_status);
  __stat_zeichnen(dc);
  ReleaseDC(g_status, dc);
}

int status_an() { return gr_statusline_fl && haupt_hwnd ? 1 : 0; }
void status_meldung(const char* text) { __stat_mess(text); }

LRESULT status_proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    if (w == g_status) {
      g_zustand = 0;
      __stat_zeichnen(dc);
    }
    EndPaint(w, &ps);
    return 0;
  }
  if (m == WM_ERASEBKGND) return 1;
  return DefWindowProcA(w, m, wp, lp);
}

}  // namespace

namespace zolm {

LRESULT wproc_status(HWND w, UINT m, WPARAM wp, LPARAM lp) { return status_proc(w, m, wp, lp); }

void status_hoehe_neu() { status_hoehe = __status_hoehe(); }

void statuszeile_anmelden() {
  message_screen.status_line_on = status_an;
  message_screen.status_message = status_meldung;
}

void status_text(win::textview::Canvas& c) {
  if (!g_status || !c.row_shown(0)) return;
  c.text_oem(0, 1, g_meldung);
  /* the panes from the right edge inwards, as the window shows them */
  std::vector<std::string> rechts = panes_von(g_panes);
  if (g_tasten) {
    if (GetKeyState(VK_NUMLOCK) & 1) rechts.push_back("NUM");
    if (GetKeyState(VK_CAPITAL) & 1) rechts.push_back("CAPS");
    if (GetKeyState(VK_SCROLL) & 1) rechts.push_back("SCR");
  }
  if (g_einfg) rechts.push_back("Einfg");
  int col = c.cols() - 1;
  for (auto it = rechts.rbegin(); it != rechts.rend(); ++it) {
    col -= static_cast<int>(it->size());
    c.text(0, col, *it);
    col -= 2;
  }
}

void status_dump(std::string& out) {
  if (!g_status) return;
  RECT r;
  GetWindowRect(g_status, &r);
  out += "  statusline x " + std::to_string(r.left) + " y " + std::to_string(r.top) + " w " +
         std::to_string(r.right - r.left) + " h " + std::to_string(r.bottom - r.top) + " message \"" +
         oem_to_utf8(g_meldung) + "\"" + (g_abgeschnitten ? " cut" : "");
  for (const auto& p : panes_von(g_panes)) out += " pane \"" + ansi_to_utf8(p) + "\"";
  if (g_tasten) {
    out += std::string(" NUM ") + (GetKeyState(VK_NUMLOCK) ? "on" : "off");
    out += std::string(" CAPS ") + (GetKeyState(VK_CAPITAL) ? "on" : "off");
    out += std::string(" SCR ") + (GetKeyState(VK_SCROLL) ? "on" : "off");
  }
  if (g_einfg) out += " Einfg";
  out += "\n";
}

}  // namespace zolm

extern "C" {

int __status_hoehe(void) {
  if (!gr_statusline_fl) return 0;
  if (font_hoe >= 15 || (haupt_hwnd && IsZoomed(haupt_hwnd))) return font_hoe + 2 * kRand + 1;
  return 2 * kRand + 16;
}

int __stat_fenster(void) {
  if (!gr_statusline_fl || !haupt_hwnd || g_status) return 1;
  RECT cr;
  GetClientRect(haupt_hwnd, &cr);
  const int h = __status_hoehe();
  status_hoehe = h;
  if (gr_fontheight > 0) {
    POINT p{0, cr.bottom - h};
    ClientToScreen(haupt_hwnd, &p);
    g_status = CreateWindowExA(0, "status_wnd", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, p.x, p.y, cr.right, h,
                               haupt_hwnd, nullptr, instanz, nullptr);
  } else {
    g_status = CreateWindowExA(0, "status_wnd", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, cr.bottom - h,
                               cr.right, h, haupt_hwnd, nullptr, instanz, nullptr);
  }
  if (g_status) ShowWindow(g_status, SW_SHOWNA);
  g_zustand = 0;
  return 1;
}

int __status_pos(void) {
  if (!haupt_hwnd || !g_status) return 0;
  RECT cr;
  GetClientRect(haupt_hwnd, &cr);
  const int h = __status_hoehe();
  if (gr_fontheight > 0) {
    POINT p{0, cr.bottom - h};
    ClientToScreen(haupt_hwnd, &p);
    MoveWindow(g_status, p.x, p.y, cr.right, h, TRUE);
  } else {
    MoveWindow(g_status, 0, cr.bottom - h, cr.right, h, TRUE);
  }
  g_zustand = 0;
  zeichnen();
  return 1;
}

int __stat_mess(const char* text) {
  if (!gr_statusline_fl || !haupt_hwnd) return 1;
  if (!text) {
    /* The window was painted over: everything again. */
    g_zustand = 0;
    if (!g_status) __stat_fenster();
    zeichnen();
    return 1;
  }
  std::string t(text, strnlen(text, 160));
  if (t == g_meldung && g_zustand == 1 && g_status) return 1;
  g_meldung = t;
  if (!g_status) __stat_fenster();
  zeichnen();
  return 1;
}

int __zo_status_text(STRING text) {
  if (!gr_statusline_fl) return 1;
  std::string t = text && text->p ? std::string(text->p, static_cast<size_t>(std::min(text->len, 255))) : "";
  g_tasten = !t.empty() && t[0] == ';';
  std::vector<char> ansi(t.size() + 1);
  OemToCharA(t.c_str(), ansi.data());
  t = ansi.data();
  /* The same text again: the status line shows it already. */
  if (g_zustand == 1 && g_status && t == g_panes) return 1;
  bool nur_ziffern = g_zustand != 0 && t.size() == g_panes.size();
  for (size_t i = 0; nur_ziffern && i < t.size(); ++i) {
    if (t[i] != g_panes[i] && !(std::isdigit(static_cast<unsigned char>(t[i])) &&
                                std::isdigit(static_cast<unsigned char>(g_panes[i])))) {
      nur_ziffern = false;
    }
  }
  g_zustand = nur_ziffern ? 2 : 0;
  g_panes = t;
  if (!haupt_hwnd) return 1;
  if (!g_status) __stat_fenster();
  zeichnen();
  return 1;
}

int __stat_einfg(int on) {
  on = on == 1 ? 1 : 0;
  if (!gr_statusline_fl || on == g_einfg) return 1;
  g_einfg = on;
  g_zustand = 0;
  if (!haupt_hwnd) return 1;
  if (!g_status) __stat_fenster();
  zeichnen();
  return 1;
}

int __stat_zeichnen(HDC dc) {
  if (!gr_statusline_fl || !dc || !haupt_hwnd) return 1;
  RECT cr;
  GetClientRect(haupt_hwnd, &cr);
  const int W = cr.right;
  const int H = __status_hoehe();
  HGDIOBJ old_font = SelectObject(dc, status_font());
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  HBRUSH grund = GetSysColorBrush(COLOR_BTNFACE);
  const int g = kLuecke;
  const char* kTasten[3] = {"NUM", "CAPS", "SCR"};
  const int kVk[3] = {VK_NUMLOCK, VK_CAPITAL, VK_SCROLL};

  /* 1.-3. Widths of the right side, the text panes and the message pane. */
  int R = 0;
  if (g_tasten) R += breite(dc, "NUM") + breite(dc, "CAPS") + breite(dc, "SCR") + 3 * g + 9;
  if (g_einfg) R += breite(dc, "Einfg") + g + 3;
  const std::vector<std::string> panes = panes_von(g_panes);
  int P = 0;
  for (const auto& p : panes) P += breite(dc, p) + g + 3;
  const int M = W - R - P - g;
  const int oben = kRand, unten = H - kRand;

  if (g_zustand != 1) {
    /* 4. Background, top line, frame of the message pane. */
    if (g_zustand != 2) {
      RECT all{0, 1, W, H};
      FillRect(dc, &all, grund);
      MoveToEx(dc, 0, 0, nullptr);
      LineTo(dc, W, 0);
      __statusrahmen(dc, g, oben, M, unten);
    }
    int x = W;
    /* 5. The insert pane at the right edge. */
    if (g_einfg) {
      const int w = breite(dc, "Einfg") + 3;
      const int left = x - g / 2 - w;
      if (g_zustand != 2) {
        __statusrahmen(dc, left, oben, left + w, unten);
        TextOutA(dc, left + 2, oben + 2, "Einfg", 5);
      }
      x = left - g / 2;
    }
    /* 6. The key-state panes; a label only while its lock key is on. */
    if (g_tasten) {
      for (int i = 0; i < 3; ++i) {
        const int w = breite(dc, kTasten[i]) + 3;
        const int left = x - g / 2 - w;
        if (g_zustand != 2) {
          RECT inner{left + 1, oben + 2, left + w, unten};
          FillRect(dc, &inner, grund);
          __statusrahmen(dc, left, oben, left + w, unten);
          if (GetKeyState(kVk[i]) != 0) {
            TextOutA(dc, left + 2, oben + 2, kTasten[i], static_cast<int>(std::strlen(kTasten[i])));
          }
        }
        x = left - g / 2;
      }
    }
    /* 7. The text panes, last to first; unchanged ones stay. */
    const std::vector<size_t> starts = pane_anfaenge(g_panes);
    const bool laenge_anders = g_panes.size() != g_panes_vorher.size();
    for (size_t n = panes.size(); n-- > 0;) {
      const std::string& p = panes[n];
      const int w = breite(dc, p) + 3;
      const int left = x - g / 2 - w;
      const size_t s = starts[n];
      const bool anders = g_zustand == 0 || laenge_anders || g_panes_vorher.compare(s, p.size(), p) != 0;
      if (anders) {
        RECT inner{left + 1, oben + 2, left + w, unten};
        FillRect(dc, &inner, grund);
        __statusrahmen(dc, left, oben, left + w, unten);
        TextOutA(dc, left + 2, oben + 2, p.c_str(), static_cast<int>(p.size()));
      }
      x = left - g / 2;
    }
  }
  /* 8. The message pane in the message colour on the background, clipped
  ** to the pane. The font's cell is one row higher than the room inside
  ** the frame, and that last row carries the feet of g, j, p, q and y: the
  ** clip takes in the frame's bottom line, the text is drawn over the
  ** frame, and the frame is drawn again each time so that no foot of an
  ** earlier message stays on it. */
  /* Only digits of the panes changed, in their own places: the message
  ** pane stands as it was drawn. */
  if (g_zustand == 2 && g_meldung == g_meldung_gezeichnet && M == g_meldung_rechts) {
    g_zustand = 1;
    g_panes_vorher = g_panes;
    SelectObject(dc, old_pen);
    SelectObject(dc, old_font);
    return 1;
  }
  RECT inner{g + 1, oben + 2, std::max(g + 1, M - 3), unten};
  FillRect(dc, &inner, grund);
  __statusrahmen(dc, g, oben, M, unten);
  int farbe[3];
  farbeinstellung(9, farbe);
  SetTextColor(dc, RGB(std::max(0, farbe[0]), std::max(0, farbe[1]), std::max(0, farbe[2])));
  SetBkMode(dc, TRANSPARENT);
  std::vector<char> ansi(g_meldung.size() + 1);
  OemToCharA(g_meldung.c_str(), ansi.data());
  RECT clip = inner;
  clip.bottom = unten + 1;
  /* A message wider than its pane is written in narrower letters (down to
  ** six tenths of their width), so that it is read whole; only one that
  ** is wider still is cut at the pane's edge. */
  const std::string text(ansi.data(), g_meldung.size());
  const int platz = M - 3 - (g + 2);
  int w = breite(dc, text);
  g_abgeschnitten = false;
  if (w > platz && platz > 0) {
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    const int normal = std::max(1, static_cast<int>(tm.tmAveCharWidth));
    for (int b = normal * platz / w; b >= std::max(1, normal * 6 / 10) && w > platz; --b) {
      SelectObject(dc, schmale_schrift(b));
      w = breite(dc, text);
    }
    g_abgeschnitten = w > platz;
  }
  ExtTextOutA(dc, g + 2, kRand + 2, ETO_CLIPPED, &clip, ansi.data(), static_cast<UINT>(g_meldung.size()), nullptr);
  /* 9. */
  g_meldung_gezeichnet = g_meldung;
  g_meldung_rechts = M;
  g_zustand = 1;
  g_panes_vorher = g_panes;
  SelectObject(dc, old_pen);
  SelectObject(dc, old_font);
  return 1;
}

int __gr_stat(int on) {
  on = on ? 1 : 0;
  if (on == gr_statusline_fl) return 1;
  gr_statusline_fl = on;
  if (!on && g_status) {
    DestroyWindow(g_status);
    g_status = nullptr;
  }
  status_hoehe_neu();
  if (!haupt_hwnd) return 1;
  if (IsZoomed(haupt_hwnd)) {
    hauptfenster_max();
  } else if (!IsIconic(haupt_hwnd)) {
    /* The cells stay; the window grows or shrinks by the status line. */
    RECT r;
    GetWindowRect(haupt_hwnd, &r);
    int nc = GetSystemMetrics(SM_CYCAPTION) + 2 * rahmen_y;
    if (haupt_menue) nc += GetSystemMetrics(SM_CYMENU);
    const int rows = haupt_zeilen > 0 ? haupt_zeilen : 24;
    const int h = (font_hoe + 1) * rows + nc + leiste_hoehe + status_hoehe;
    MoveWindow(haupt_hwnd, r.left, r.top, r.right - r.left, h, TRUE);
  }
  if (on) __stat_mess(g_meldung.c_str());
  return 1;
}

}  // extern "C"
