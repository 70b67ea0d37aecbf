/*
** The yes/no question window of the file engine ("Achtung").
**
** The Zolmtree engine asks the user while it runs inside any mask (repair a
** defective file, try a locked block again). The question opens a framed
** window with two lines of text and the push buttons "&Ja" and "&Nein",
** built with the fields-added-at-run-time mechanism (__addfld, __strtfld,
** __zuwfld) on a private set of mask tables, so that the program's masks
** stay untouched. The answer is a letter: 74 ("J") for "&Ja", otherwise 78
** ("N"); a question that is left without a button, or that cannot be
** shown, answers "N".
**
** The callbacks of the private mask carry no context; a question asked
** while another one runs (the engine inside a macro of the first) gets its
** own tables from a stack.
**
** Without a main window nobody can answer: the question goes to the error
** stream and the answer is "N", as an unattended run must have it. With
** one, a run whose input has ended stops at the question (automation.h):
** its text on the error stream, exit code 3.
*/
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "masks/eigenmaske.h"
#include "masks/masks.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "zolm.h"

using namespace zolm;

extern "C" {
int __frage_jn(char* text1, char* text2);
int __frage_knoepfe(int breite);
}

namespace {

constexpr int kFelder = 2;

/* The private mask tables of one question, and its answer. */
struct Frage : Eigenmaske<kFelder> {
  int antwort = 0;
};

std::vector<Frage*>& fragen() {
  static std::vector<Frage*> s;
  return s;
}

Frage* oben() { return fragen().empty() ? nullptr : fragen().back(); }

int frage_makro(int m) {
  Frage* q = oben();
  if (!q) return 1;
  q->antwort = m == 1 ? 1 : 0;
  q->sprung = 1;
  q->mnr = 0;
  __hole_5004();
  return 1;
}

int frage_wechsel(int, fles_felder* f) {
  Frage* q = oben();
  return q ? eigenmaske_wechsel(*q, frage_makro, f) : -1;
}

/* The field start of the question's mask 9999. */
int frage_maske(int n, int hfrei, void*, int, int) {
  Frage* q = oben();
  return q ? eigenmaske_laufen(*q, n, hfrei, frage_makro, frage_wechsel) : 1;
}

int text_breite(const char* t) {
  if (!t) return 0;
  std::string s = t;
  const double g = __gr_len(s.data(), 0, 1.0);
  return std::max(static_cast<int>(std::ceil(g - 1e-9)), static_cast<int>(s.size()));
}

}  // namespace

extern "C" {

/* Adds the two buttons of the question window and runs them; 1 for
** "&Ja", else 0. */
int __frage_knoepfe(int breite) {
  Frage* q = oben();
  if (!q) return 0;
  const int hfrei = hilf_frei;
  const int h = breite / 2;
  struct Knopf {
    const char* label;
    int spalte;
    int macro;
  };
  const Knopf k[2] = {{"&Ja", h - 11, 1}, {"&Nein", h + 3, 2}};
  std::vector<STRING> labels;
  q->antwort = 0;
  bool ok = true;
  for (const Knopf& b : k) {
    char kopf[32];
    std::snprintf(kopf, sizeof kopf, "B05%02d00NNNJIAN N", std::clamp(b.spalte, 0, 99));
    STRING lab = __hinit(1);
    __zuwc(lab, b.label);
    labels.push_back(lab);
    if (eigenmaske_feld(*q, kopf, std::string(10, '&'), lab, b.macro, frage_makro) != 0) ok = false;
  }
  if (ok) __strtfld(frage_maske, &q->startfld_aktiv, hfrei);
  hilf_frei = hfrei;
  for (STRING s : labels) {
    std::free(s->p);
    std::free(s);
  }
  return ok ? q->antwort : 0;
}

/* The yes/no question: 74 ("J") for "&Ja", otherwise 78 ("N"). */
int __frage_jn(char* text1, char* text2) {
  const char* t1 = text1 ? text1 : "";
  const char* t2 = text2 ? text2 : "";
  if (!haupt_hwnd) {
    std::fprintf(stderr, "%s %s N\n", win::oem_to_utf8(t1).c_str(), win::oem_to_utf8(t2).c_str());
    std::fflush(stderr);
    return 78;
  }
  /* 1. Width. */
  const int c = std::max(text_breite(t1), 35);
  const int f = std::max(text_breite(t2), 35);
  const int w = std::max(c, f) + 2;

  /* 2. The window, centred. */
  Frage q;
  fragen().push_back(&q);
  int antwort = 0;
  eigenmaske_fenster(6, static_cast<double>(w), OEM("Achtung"), [&] {
    /* 3. The texts. */
    __curs(1, 1, 0);
    __print_at(2, 2, t1);
    __print_at(3, 2, t2);
    if (gfunkma[92] && gfunknr[92]) {
      __mess(t1);
      __mess(t2);
    }
    /* 4. The buttons. */
    {
      const win::automation::Question frage("Achtung", {win::oem_to_utf8(t1), win::oem_to_utf8(t2)},
                                            {"&Ja", "&Nein"});
      antwort = __frage_knoepfe(w);
    }
  });
  fragen().pop_back();
  return antwort == 1 ? 74 : 78;
}

}  // extern "C"
