/*
** STAND-IN for a routine of the mask subsystem that later work builds: the
** creation of a mask's Windows controls. Until the controls exist, the
** captions of push buttons are written into the window's text grid (in the
** colours of the window, framed), so that a person sees which buttons a
** mask offers; the field editor edits control fields
** by the keys that reach them (Enter and Space press a button).
*/
#include <algorithm>
#include <cstring>
#include <string>

#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "masks/masks.h"
#include "masks/screen.h"
#include "zolm.h"

using namespace zolm;

extern "C" {

/* STAND-IN for the creation of the Windows controls of a mask. */
int __create_buttons(int mode, char** feldvar, char** feldatt, char** buttatt, int feldmax,
                     int* frf, int (*macros)(int), int* funkma) {
  (void)mode;
  (void)buttatt;
  (void)macros;
  (void)funkma;
  if (!feldatt || !feldvar) return 1;
  for (int p = 1; p <= feldmax; ++p) {
    const int n = frf ? frf[p] : p;
    const char* d = n > 0 ? feldatt[n] : nullptr;
    if (!d || (d_art(d) != 'B' && d_art(d) != 'P') || d_typ(d) != 'A' || !feldvar[n]) continue;
    STRING s = als_string(feldvar[n]);
    std::string cap = s->p ? std::string(s->p, static_cast<size_t>(std::max(0, s->len))) : "";
    const size_t amp = cap.find('&');
    if (amp != std::string::npos) cap.erase(amp, 1);
    while (!cap.empty() && cap.back() == ' ') cap.pop_back();
    while (!cap.empty() && cap.front() == ' ') cap.erase(cap.begin());
    const int breite = std::max<int>(d_laenge(d), static_cast<int>(std::strlen(d_bild(d))));
    if (static_cast<int>(cap.size()) > breite) cap.resize(static_cast<size_t>(breite));
    std::string t(static_cast<size_t>(breite), ' ');
    const size_t vor = (static_cast<size_t>(breite) - cap.size()) / 2;
    t.replace(vor, cap.size(), cap);
    Ausgabe a;
    paar_farben(ebene_paar(), a.vg, a.hg);
    a.stil = 1;
    text_ausgeben(d_zeile(d), d_spalte(d), t, a);
  }
  return 1;
}

}  // extern "C"
