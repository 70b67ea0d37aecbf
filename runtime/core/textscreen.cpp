/*
** Text screen output: the cursor, colours and colour settings of the
** row-and-column screen of every window level.
**
** Until the text screen is built, this file keeps the state the window
** levels need (cursor, current colours, the colour settings) and draws
** nothing; the character grid of every level reads as blanks.
*/
#include <cstring>

#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;

namespace {

int g_zeile = 1, g_spalte = 1;
int g_vordergrund = 7, g_hintergrund = 0;
int g_einstellung[23][3];

struct Init {
  Init() {
    for (auto& e : g_einstellung) e[0] = e[1] = e[2] = -1;
  }
} g_init;

}  // namespace

namespace zolm {

/* Colour setting n (1..22) as red, green, blue. */
void farbeinstellung(int n, int rgb[3]) {
  if (n < 1 || n > 22) n = 0;
  std::memcpy(rgb, g_einstellung[n], sizeof g_einstellung[n]);
}

/* The text of one row of a level's grid: blanks until the text screen
** keeps the characters. */
void textzeile(int level, int row, char* out, int columns) {
  if (columns > 0) std::memset(out, ' ', static_cast<size_t>(columns));
  (void)level;
  (void)row;
}

}  // namespace zolm

extern "C" {

/* Stores the cursor (no caret is shown yet). */
int __curs(int row, int col, int visibility) {
  g_zeile = row < 1 ? 1 : row;
  g_spalte = col < 1 ? 1 : col;
  (void)visibility;
  return 0;
}

/* Screen modes: nothing to set up until the text screen exists. */
int __scrn(int mode) { return 0; }

/* Clears the current level: its window is repainted from an empty list. */
int __cls(void) {
  HWND w = zolm::wlevel[wtiefe].hwnd;
  if (w) InvalidateRect(w, nullptr, TRUE);
  g_zeile = g_spalte = 1;
  return 0;
}

/* COLOR n: remembers the pair number's colours (pairs come later). */
int __wfarb(int n) {
  (void)n;
  return 0;
}

int __set_farbe(int fg, int bg) {
  g_vordergrund = fg;
  g_hintergrund = bg;
  return 0;
}

/* Stores colour setting n; components below 0 mean "not set". */
int __textcolor(int n, int r, int g, int b) {
  if (n < 1 || n > 20 || n == 15) return 1;
  g_einstellung[n][0] = r < 0 ? r : r & 255;
  g_einstellung[n][1] = g < 0 ? g : g & 255;
  g_einstellung[n][2] = b < 0 ? b : b & 255;
  return 1;
}

}  // extern "C"
