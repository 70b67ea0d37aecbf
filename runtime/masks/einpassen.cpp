/*
** Fitting a line of a scroll region into the width of its window.
**
** The room is the client width of the current level's window less the
** columns before the start column. The text is measured as it will be
** drawn: in the Windows character set, in the current screen font at 100
** percent, and while a number field is written every blank as a '9' (the
** widest digit stands in for a blank the value may later fill). A number
** in a fixed-pitch font is drawn in its cells, so the room grows by what
** the measured text is wider than its cells. The text is shortened from
** its end until it fits; the end column is kept for the caller.
**
** On the current line only the part from the skip position on is fitted
** (the part before it is the caller's); the end column counts it again.
*/
#include <algorithm>
#include <cstring>
#include <string>

#include "core/drawlist.h"
#include "core/levels.h"
#include "core/textscreen.h"
#include "masks/masks.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;

extern "C" {

/* The end column of the last line fitted. */
int zeile_endspalte = 0;

int __zeile_einpassen(int zeile, int akt_zeile, int spalte, int skip, char* text) {
  if (!text) return 0;
  const int n = static_cast<int>(std::strlen(text));
  const int vorn = zeile == akt_zeile ? std::clamp(skip, 0, n) : 0;
  char* rest = text + vorn;
  const int cw = std::max(1, font_brei);
  int raum = 0;
  if (HWND w = zolm::ebene_fenster(wtiefe)) {
    RECT r{};
    GetClientRect(w, &r);
    raum = r.right - r.left;
  } else {
    raum = akt_spalten * cw;
  }
  raum -= (spalte - 1) * cw;

  std::string ansi(rest);
  __oemansi(ansi.c_str(), ansi.data());
  if (zolm::tz.numerisch) std::replace(ansi.begin(), ansi.end(), ' ', '9');
  HDC dc = GetDC(nullptr);
  HGDIOBJ alt = __font_sel(dc, zolm::tz.font, 100, 0);
  auto breite = [&](size_t k) {
    SIZE s{};
    GetTextExtentPoint32A(dc, ansi.c_str(), static_cast<int>(k), &s);
    return static_cast<int>(s.cx);
  };
  size_t k = ansi.size();
  if (zolm::tz.numerisch && (zolm::feldfont_fest || zolm::tz.font == 0)) raum += std::max(0, breite(k) - static_cast<int>(k) * cw);
  while (k > 0 && breite(k) > raum) --k;
  SelectObject(dc, alt);
  ReleaseDC(nullptr, dc);

  rest[k] = 0;
  zeile_endspalte = spalte + static_cast<int>(k) + vorn;
  return zeile_endspalte;
}

}  // extern "C"
