/*
** STAND-IN for a routine of the mask subsystem that later work builds: the
** creation of a mask's Windows controls. Until the controls exist, the
** captions of push buttons are written into the window's text grid in the
** look of the classic push button: the button face, black text (grey when
** the button cannot be pressed) and a raised 3D edge around the button's
** cells, the caption centred in them. The field editor edits control
** fields by the keys that reach them (Enter and Space press a button).
**
** A button's face and caption are a text laid out in cells (like an alpha
** field), so they repaint from the level's drawing list and a caption wider
** than the button is cut at its edge; the raised edge is drawn over them
** after every paint of the level, in the pass that draws the boxes' frames.
** Clearing or closing the level forgets its buttons.
*/
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "core/zstring.h"
#include "masks/masks.h"
#include "masks/screen.h"
#include "platform/user.h"
#include "zolm.h"

using namespace zolm;

namespace {

/* The proportional face the buttons' captions are written in. */
constexpr int kKnopfFont = 0;

/* A button shown by the stand-in: its cells on a level's window. */
struct Knopf {
  int ebene = 0;
  win::HWND fenster = nullptr;
  int zeile = 0, spalte = 0, breite = 0;
};
std::vector<Knopf> g_knoepfe;

/* The buttons of a window that was closed or replaced go. */
void aufraeumen() {
  g_knoepfe.erase(std::remove_if(g_knoepfe.begin(), g_knoepfe.end(),
                                 [](const Knopf& k) {
                                   return k.ebene < 0 || k.ebene >= kLevels || wlevel[k.ebene].hwnd != k.fenster;
                                 }),
                  g_knoepfe.end());
}

/* The raised edge of the classic push button around the button's cells. */
void rand_malen(win::HDC dc, const Knopf& k) {
  win::RECT r{spalte_pix(k.spalte, k.ebene), zeile_pix(k.zeile, k.ebene), spalte_pix(k.spalte + k.breite, k.ebene),
              zeile_pix(k.zeile + 1, k.ebene)};
  if (k.ebene == 0) __rect_offset(-1, &r);
  win::DrawEdge(dc, &r, win::EDGE_RAISED, win::BF_RECT | win::BF_SOFT);
}

/* Width of a text in pixels in the caption font. */
int pixel(const std::string& t) {
  if (t.empty()) return 0;
  std::string s = t;
  return static_cast<int>(std::lround(__gr_len(s.data(), kKnopfFont, 1.0) * std::max(1, font_brei)));
}

/* The caption centred in the button's cells (leading blanks as near to the
** middle as the blank width allows), padded to the width. */
std::string knopf_text(const std::string& caption, int breite) {
  const int frei = breite * std::max(1, font_brei) - pixel(caption);
  const int leer = std::max(1, pixel(" "));
  int vor = frei > 0 ? (frei / 2 + leer / 2) / leer : 0;
  /* the blanks count as characters too: the text keeps the button's width */
  vor = std::min(vor, std::max(0, breite - static_cast<int>(caption.size())));
  std::string t(static_cast<size_t>(vor), ' ');
  t += caption;
  if (static_cast<int>(t.size()) < breite) t.resize(static_cast<size_t>(breite), ' ');
  return t;
}

}  // namespace

namespace zolm {

bool standin_knoepfe_da(int level) {
  aufraeumen();
  for (const Knopf& k : g_knoepfe) {
    if (k.ebene == level) return true;
  }
  return false;
}

void standin_knoepfe_malen(int level, win::HDC dc) {
  if (!dc) return;
  aufraeumen();
  for (const Knopf& k : g_knoepfe) {
    if (k.ebene == level) rand_malen(dc, k);
  }
}

void standin_knoepfe_frei(int level) {
  g_knoepfe.erase(std::remove_if(g_knoepfe.begin(), g_knoepfe.end(), [&](const Knopf& k) { return k.ebene == level; }),
                  g_knoepfe.end());
}

}  // namespace zolm

extern "C" {

/* STAND-IN for the creation of the Windows controls of a mask. */
int __create_buttons(int mode, char** feldvar, char** feldatt, char** buttatt, int feldmax,
                     int* frf, int (*macros)(int), int* funkma) {
  (void)mode;
  (void)buttatt;
  (void)macros;
  (void)funkma;
  if (!feldatt || !feldvar) return 1;
  int vg_alt, hg_alt;
  farben_lesen(vg_alt, hg_alt);
  const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
  for (int p = 1; p <= feldmax; ++p) {
    const int n = frf ? frf[p] : p;
    const char* d = n > 0 ? feldatt[n] : nullptr;
    if (!d || (d_art(d) != 'B' && d_art(d) != 'P') || d_typ(d) != 'A' || !feldvar[n]) continue;
    STRING s = als_string(feldvar[n]);
    std::string cap = zolm::text_of(s);
    const size_t amp = cap.find('&');
    if (amp != std::string::npos) cap.erase(amp, 1);
    while (!cap.empty() && cap.back() == ' ') cap.pop_back();
    while (!cap.empty() && cap.front() == ' ') cap.erase(cap.begin());
    const int breite = std::max<int>(d_laenge(d), static_cast<int>(std::strlen(d_bild(d))));
    if (breite < 1) continue;
    if (static_cast<int>(cap.size()) > breite) cap.resize(static_cast<size_t>(breite));
    const std::string t = knopf_text(cap, breite);
    Ausgabe a;
    /* Black on light grey in the palette; the face and text colours are
    ** the system's button colours. */
    a.vg = 0;
    a.hg = 7;
    a.font = kKnopfFont;
    a.stil = 0;
    a.alpha_fit = 1;
    a.sichtbar = static_cast<int>(t.size());
    const win::COLORREF text =
        win::GetSysColor(d_aenderbar(d) ? win::COLOR_BTNTEXT : win::COLOR_GRAYTEXT);
    a.text_rgb[0] = win::GetRValue(text);
    a.text_rgb[1] = win::GetGValue(text);
    a.text_rgb[2] = win::GetBValue(text);
    a.hg_rgb[0] = win::GetRValue(face);
    a.hg_rgb[1] = win::GetGValue(face);
    a.hg_rgb[2] = win::GetBValue(face);
    text_ausgeben(d_zeile(d), d_spalte(d), t, a);
    /* The edge: drawn now, and after every paint of the level (the boxes'
    ** pass). */
    Knopf k;
    k.ebene = wtiefe;
    k.fenster = wlevel[wtiefe].hwnd;
    k.zeile = d_zeile(d);
    k.spalte = d_spalte(d);
    k.breite = breite;
    aufraeumen();
    g_knoepfe.erase(std::remove_if(g_knoepfe.begin(), g_knoepfe.end(),
                                   [&](const Knopf& o) {
                                     return o.ebene == k.ebene && o.zeile == k.zeile && o.spalte == k.spalte;
                                   }),
                    g_knoepfe.end());
    g_knoepfe.push_back(k);
    win::HWND w = nullptr;
    win::HDC dc = ebene_dc(wtiefe, &w);
    if (dc && !zeichnen_aus) rand_malen(dc, k);
    ebene_dc_frei(w, dc);
  }
  farben_setzen(vg_alt, hg_alt);
  return 1;
}

}  // extern "C"
