/*
** The chains of control records of the window levels and what every
** control routine shares: finding a record by number, window or mask
** position, reading attribute strings, converting texts between the
** program's code page and the windows', and the box under a control.
**
** A record is found by walking its level's chain: the chains are short (a
** mask has at most 511 places) and walked only on user actions, so no
** index is kept that could go stale.
*/
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/levels.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "values/zstring.h"
#include "masks/controls.h"
#include "masks/masks.h"
#include "platform/kernel.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace zolm {

namespace {

ctl_satz* g_koepfe[kLevels] = {};

}  // namespace

ctl_satz*& ctl_kopf(int level) {
  static ctl_satz* leer = nullptr;
  if (level < 0 || level >= kLevels) {
    leer = nullptr;
    return leer;
  }
  return g_koepfe[level];
}

ctl_satz* ctl_nummer(int level, int n) {
  if (n < 1) return nullptr;
  ctl_satz* c = ctl_kopf(level);
  for (int i = 1; c && i < n; ++i) c = c->next;
  return c;
}

ctl_satz* ctl_von_fenster(HWND w, int bis, int* level) {
  if (!w) return nullptr;
  bis = std::min(bis, kLevels - 1);
  for (int l = 0; l <= bis; ++l) {
    for (ctl_satz* c = ctl_kopf(l); c; c = c->next) {
      if (c->hwnd == w || (c->edit && c->edit == w)) {
        if (level) *level = l;
        return c;
      }
    }
  }
  return nullptr;
}

ctl_satz* ctl_von_position(int pos, char** feldatt, int* frf) {
  if (!feldatt || pos < 1) return nullptr;
  const int feld = frf ? frf[pos] : pos;
  if (feld <= 0 || !feldatt[feld] || !ist_control_art(d_art(feldatt[feld]))) return nullptr;
  return ctl_nummer(wtiefe, __ctl_index(pos, feldatt, frf));
}

/* ---------------------------------------------------------------- attribute strings */

int a_laenge(const char* a) { return a ? static_cast<int>(std::strlen(a)) : 0; }
char a_zeichen(const char* a, int col) { return d_zeichen(a, col); }
int a_zahl(const char* a, int col, int len) { return d_zahl(a, col, len); }
bool a_ja(const char* a, int col) { return d_zeichen(a, col) == 'J'; }

/* ---------------------------------------------------------------- texts */

std::string nach_ansi(const std::string& oem) {
  std::string t = oem;
  if (!zo_ansi) win::OemToCharA(t.c_str(), t.data());
  return t;
}

std::string nach_oem(const std::string& ansi) {
  std::string t = ansi;
  if (!zo_ansi) win::CharToOemA(t.c_str(), t.data());
  return t;
}

std::string fenster_text(HWND w) {
  if (!w) return std::string();
  const int n = static_cast<int>(SendMessageA(w, WM_GETTEXTLENGTH, 0, 0));
  std::string t(static_cast<size_t>(std::max(0, n)) + 1, '\0');
  SendMessageA(w, WM_GETTEXT, t.size(), reinterpret_cast<LPARAM>(t.data()));
  t.resize(std::strlen(t.c_str()));
  return t;
}

std::string ctl_bezug(char** feldatt, int feld, char art) {
  const void* r = feld_bezug(feldatt, feld);
  if (!r) return std::string();
  if (art == 'C' || art == 'R') return zolm::text_of(static_cast<STRING>(const_cast<void*>(r)));
  return std::string(static_cast<const char*>(r));
}

char kuerzel_von(const std::string& caption) {
  const size_t a = caption.find('&');
  if (a == std::string::npos || a + 1 >= caption.size()) return ' ';
  char c[2] = {caption[a + 1], 0};
  __gross(c);
  return c[0];
}

int check_zugabe() { return checkmark_breite; }

int combo_breite(int n, int cw, HFONT font, const std::vector<std::string>& eintraege) {
  /* the combo box draws its text 3 pixels inside its field on the left
  ** and 2 on the right */
  constexpr int kRaender = 5;
  int feld = n * cw;
  for (const std::string& e : eintraege) {
    const std::string t = e.substr(0, static_cast<size_t>(std::max(0, n)));
    feld = std::max(feld, text_breite_in(font, t) + kRaender);
  }
  return feld + 4 + GetSystemMetrics(SM_CXVSCROLL);
}

/* ---------------------------------------------------------------- boxes and room */

int box_unter(int level, int row, int col, char* letter, int* style, box_satz** box) {
  return __box_treffer(level, row, col, letter, style, box);
}

RECT ctl_raum(int level) {
  RECT r{0, 0, 0, 0};
  HWND w = ebene_fenster(level);
  if (w) GetClientRect(w, &r);
  if (level == 0) r.bottom -= status_hoehe;
  return r;
}

}  // namespace zolm

extern "C" {

/* The place of the control of mask position n in the level's chain: every
** control field up to n counts one, list and combo boxes before n two. */
int __ctl_index(int n, char** feldatt, int* frf) {
  if (!feldatt) return 0;
  int k = 0;
  for (int i = 1; i <= n; ++i) {
    const int feld = frf ? frf[i] : i;
    const char* d = feld > 0 ? feldatt[feld] : nullptr;
    if (!d || !ist_control_art(d_art(d))) continue;
    const char art = d_art(d);
    k += (art == 'L' || art == 'I') && i != n ? 2 : 1;
  }
  return k;
}

void* __ctl_satz_neu(void) {
  ctl_satz* c = new (std::nothrow) ctl_satz();
  if (!c) {
    __nospace();
    std::abort();
  }
  return c;
}

int __ctl_liste_frei(void* first) {
  ctl_satz* c = static_cast<ctl_satz*>(first);
  while (c) {
    ctl_satz* n = c->next;
    delete c;
    c = n;
  }
  return 1;
}

}  // extern "C"
