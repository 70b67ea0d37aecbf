/*
** The core as the graphics see it, and movable memory blocks.
**
** On the original platform the graphics reached the core through a table
** of callbacks (colours, fonts, scroll offsets, client rectangles) that the
** program's start handed to its dialog layer. This layer sits above the
** core and reads the same values from it directly; the routines here are
** the one place that does, so the rest of the layer does not care where
** they come from.
*/
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <new>
#include <string>

#include "core/levels.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "graphics/grafik.h"
#include "platform/kernel.h"

using namespace win;
using namespace zolm;

namespace zgr {

int malt_objekte = 0;
int bildcache_fl = 0;

namespace {
HGLOBAL block_aus(void* p, size_t n) {
  if (!p) return nullptr;
  auto* b = new (std::nothrow) GBlock;
  if (!b) {
    std::free(p);
    return nullptr;
  }
  b->p = static_cast<unsigned char*>(p);
  b->n = n;
  return b;
}
}  // namespace

HGLOBAL block_neu(size_t n) { return n ? block_aus(std::calloc(n, 1), n) : nullptr; }

HGLOBAL block_roh(size_t n) { return n ? block_aus(std::malloc(n), n) : nullptr; }

bool block_groesse(HGLOBAL b, size_t n) {
  if (!b || n == 0) return false;
  auto* p = static_cast<unsigned char*>(std::realloc(b->p, n));
  if (!p) return false;
  if (n > b->n) std::memset(p + b->n, 0, n - b->n);
  b->p = p;
  b->n = n;
  return true;
}

int instanz() { return 0; }

COLORREF farbtabelle(int n) { return std_farbe(n < 0 || n > 5 ? 0 : n); }

int textfont_flags() { return zo_text_font; }

BYTE zeichensatz() { return zo_charset; }

HFONT kern_font(int kind, int flags) {
  int n;
  const int akt = textfont_flags() & 6;
  switch (kind) {
    case -3: n = flags & 6; break;
    case -2: n = 1; break;
    case 1: n = akt | 2; break;
    case 0: n = akt & ~2; break;
    default: n = akt; break;
  }
  HFONT f = schirm_font(n);
  return f ? f : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void versatz(int* dx, int* dy) { __cb_offset(1, dy, dx); }

RECT client_rect(int level) {
  RECT r{0, 0, 0, 0};
  HWND w = ebene_fenster(level);
  if (!w) return r;
  GetClientRect(w, &r);
  if (level == 0) {
    r.top += leiste_hoehe;
    r.bottom -= status_hoehe;
  }
  return r;
}

int pos_pix(int kind, double value, int level) {
  if (kind == 1) return static_cast<int>((value - 1 + 1e-11) * font_brei) + (level == 0 ? zentrier_x : 0);
  if (kind == 2) return static_cast<int>((value - 1 + 1e-11) * (font_hoe + 1)) + (level == 0 ? leiste_hoehe + 1 : 0);
  return 0;
}

void farbe_schalter(int restore, int colour_setting, int look_setting) {
  static int alt_farbe = 0, alt_look = 0;
  if (!restore) {
    alt_farbe = win_standard;
    alt_look = zolm_standard;
    win_standard = colour_setting;
    zolm_standard = look_setting;
  } else {
    win_standard = alt_farbe;
    zolm_standard = alt_look;
  }
}

void transparent_rgb(int* r, int* g, int* b) {
  *r = farbeinstellungen[10][0];
  *g = farbeinstellungen[10][1];
  *b = farbeinstellungen[10][2];
}

HDC fenster_dc(HWND w) { return w ? GetDC(w) : nullptr; }

int ebene_von(HWND w) {
  if (!w || w == haupt_hwnd) return 0;
  const int l = level_of_window(w);
  return l < 0 ? 0 : l;
}

std::string datei_name(const char* ansi) {
  std::string oem(ansi ? ansi : "");
  __ansioem(oem.data(), oem.data());
  if (oem.size() >= 2 && oem[1] == ':' && std::isalpha(static_cast<unsigned char>(oem[0]))) oem.erase(0, 2);
  /* Names arrive upper-cased: every part of the path is looked up in the
  ** case the disk has it, folder by folder. */
  std::string pfad;
  size_t start = 0;
  while (start <= oem.size()) {
    size_t ende = oem.find_first_of("\\/", start);
    if (ende == std::string::npos) ende = oem.size();
    pfad += oem.substr(start, ende - start);
    if (ende > start) pfad = resolve_case(pfad);
    if (ende == oem.size()) break;
    pfad += '/';
    start = ende + 1;
  }
  return pfad;
}

}  // namespace zgr
