/*
** The mask engine's side of text output and painting.
**
** The field display and the boxes describe an output completely (row,
** column, text, colours, output modes) and hand it here; this file sets the
** text output state `tz` for it, writes it through the text screen
** (__print_at records the drawing item and draws it) and puts the state
** back, so that no mode of one field leaks into the next output.
**
** The three field display values of the text output state are the mask
** engine's: 0 the visible width of an alpha-fit field in characters, 1 the
** in-place flag of a browse cell (0 for every other field: the painter
** moves field texts one pixel right), 2 the browse cell width.
*/
#include <algorithm>
#include <cstring>

#include "core/drawlist.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "masks/masks.h"
#include "masks/screen.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;

/* Settings of the configuration file that the display reads. */
extern "C" {
extern int zo_text_font;
extern int zo_field_style;
}

namespace zolm {

namespace {

void nicht_beobachten(int, double, double, const std::string&, const Ausgabe&) {}

}  // namespace

Ausgabebeobachter ausgabe_beobachter_defaults() { return {nicht_beobachten}; }

Ausgabebeobachter ausgabe_beobachter = ausgabe_beobachter_defaults();

namespace {

/* The text output state for one output with its modes. */
void zustand_setzen(const Ausgabe& a) {
  tz.alpha = a.alpha_fit;
  tz.numerisch = a.numerisch;
  tz.datum = a.datum;
  tz.feldwert[0] = a.sichtbar;
  tz.feldwert[1] = a.inplace;
  tz.feldwert[2] = 0;
  std::memcpy(tz.text_rgb, a.text_rgb, sizeof tz.text_rgb);
  std::memcpy(tz.hg_rgb, a.hg_rgb, sizeof tz.hg_rgb);
  if (a.font >= 0) tz.font = a.font;
  tz.feldstil = a.stil;
  tz.blinken = a.blink;
  tz.markiert = a.markiert;
  tz.standard = win_standard;
  if (a.groesse != 0) tz.groesse = a.groesse;
  tz.raster = a.raster;
  tz.raum = a.raster ? a.raum : 0;
}

}  // namespace

void text_ausgeben(double row, double col, const std::string& text, const Ausgabe& a) {
  if (a.vg >= 0 || a.hg >= 0) farben_setzen(a.vg >= 0 ? a.vg : vordergrund, a.hg >= 0 ? a.hg : hintergrund);
  ausgabe_beobachter.ausgabe(wtiefe, row, col, text, a);
  if (text.empty()) return;
  const TEXTZUSTAND alt = tz;
  zustand_setzen(a);
  __print_at(row, col, text.c_str());
  tz = alt;
}

bool markierung_ausgeben(double row, double col, const std::string& text, const Ausgabe& a, int von,
                         int bis, COLORREF hg, COLORREF vg) {
  if (text.empty() || bis <= von) return false;
  HWND w = nullptr;
  HDC dc = ebene_dc(wtiefe, &w);
  if (!dc) return false;
  const TEXTZUSTAND alt = tz;
  zustand_setzen(a);
  /* The caret must not leave a gap in the band. */
  const bool caret = caret_gezeigt && w;
  if (caret) HideCaret(w);
  const int n = text_markieren(dc, w, wtiefe, row, col, text.c_str(), von, bis, hg, vg);
  if (caret) ShowCaret(w);
  tz = alt;
  ebene_dc_frei(w, dc);
  return n != 0;
}

void farben_setzen(int vg, int hg) { __set_farbe(vg, hg); }

void farben_lesen(int& vg, int& hg) {
  vg = vordergrund;
  hg = hintergrund;
}

void paar_farben(int pair, int& vg, int& hg) {
  if (pair < 1 || pair > 9) pair = 1;
  farbpaar(pair, &vg, &hg);
}

int ebene_paar() {
  if (wtiefe <= 0) return 5;
  int p = wlevel[wtiefe].farbe & 15;
  return p >= 1 && p <= 9 ? p : 5;
}

int feldfont() { return gr_fieldfont; }
int textfont() { return zo_text_font; }
int feldstil_standard() { return zo_field_style; }
bool font_fest(int n) { return (n & 1) == 1 && n < 8; }
bool raster_genau() { return feldfont_fest != 0; }

int zeile_pix(double row, int level) { return __zeile_pix(row, level); }
int spalte_pix(double col, int level) { return __spalte_pix(col, level); }

void farbeinstellung_lesen(int n, int rgb[3]) { farbeinstellung(n, rgb); }

HDC ebene_dc(int level, HWND* w) {
  if (level < 0 || level >= kLevels) level = 0;
  HWND h = wlevel[level].hwnd;
  if (w) *w = h;
  return h ? GetDC(h) : nullptr;
}

void ebene_dc_frei(HWND w, HDC dc) {
  if (w && dc) ReleaseDC(w, dc);
}

void zellen(HDC dc, HWND w, RECT* r, const RECT* gap, int style, int level, int mode,
            const int rgb[3], int vg, int hg) {
  if (!dc || !r) return;
  const TEXTZUSTAND alt = tz;
  tz.attribut = (hg << 4) + (vg & 15) + (vg > 15 ? 128 : 0);
  tz.eingerueckt = 0;
  tz.schmal = 0;
  tz.markiert = 0;
  tz.ueberschrift = 0;
  tz.standard = win_standard;
  for (int i = 0; i < 3; ++i) tz.hg_rgb[i] = rgb ? rgb[i] : -1;
  RECT q = *r;
  RECT g{0, 0, 0, 0};
  if (gap) g = *gap;
  __zellen(dc, w, &q, &g, style, level, mode);
  tz = alt;
}

void box_item(void* box, double row, double col) { __gliste('5', row, col, 0, 0, "", box); }

void box_items_weg(void* box) { __gl_del_obj(box); }

}  // namespace zolm
