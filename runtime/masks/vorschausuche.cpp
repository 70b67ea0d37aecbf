/*
** The search window of the print preview ("Suchen").
**
** The preview (runtime/print) opens it through druck::preview_search_window,
** which masken_anmelden fills. It is a run-time window of 7 rows and 44
** columns with the text "Suchen nach" and five fields added at run time on
** a private set of mask tables (as the file engine's question window), so
** that the program's masks stay untouched:
**   1  check box "Gross-Kleinschreibung beachten"      (the case option)
**   2  check box "Suche auf aktueller Seite beginnen"  (the start option)
**   3  the search text, 30 characters
**   4  button "S&uchen"
**   5  button "&Abbrechen"
** Field n calls macro n when it is left or pressed: 3 marks the next search
** as a new one, 4 hands the options to the preview and searches the next
** occurrence, 5 ends the mask; 1 and 2 do nothing. Escape ends the mask
** too, without a search. Two Down keys in the type-ahead put the cursor
** into the search text.
**
** The options (the check box marks and the text, code page 850) are made
** at the first search and kept for the program's run.
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "masks/eigenmaske.h"
#include "masks/masks.h"
#include "print/preview.h"
#include "zolm.h"

using namespace zolm;

namespace {

constexpr int kFelder = 5;
constexpr int kZeilen = 7, kSpalten = 44;
constexpr int kTextLaenge = 30;

/* The search options, made at the first search. */
struct Optionen {
  STRING gross = nullptr; /* case respected: the check box mark */
  STRING seite = nullptr; /* start on the page shown: the check box mark */
  STRING text = nullptr;  /* the search text, 30 characters */
};
Optionen g_optionen;

/* The private mask tables of the open search window. */
using Suchmaske = Eigenmaske<kFelder>;
Suchmaske* g_maske = nullptr;

STRING neuer_text(const std::string& t) {
  STRING s = __hinit(static_cast<int>(t.size()) + 1);
  __zuwc(s, t.c_str());
  return s;
}

void optionen_anlegen() {
  if (g_optionen.text) return;
  g_optionen.gross = neuer_text(std::string(1, static_cast<char>(zo_check_n)));
  g_optionen.seite = neuer_text(std::string(1, static_cast<char>(zo_check_y)));
  g_optionen.text = neuer_text(std::string(kTextLaenge, ' '));
}

/* The options as the preview's search reads them. */
void optionen_weitergeben() {
  druck::PreviewSearchOptions& o = druck::preview_search_options;
  o.match_case = g_optionen.gross->len > 0 && g_optionen.gross->p[0] == static_cast<char>(zo_check_y);
  o.from_current_page = g_optionen.seite->len > 0 && g_optionen.seite->p[0] == static_cast<char>(zo_check_y);
  o.text.assign(g_optionen.text->p, static_cast<size_t>(std::max(0, g_optionen.text->len)));
}

/* The macros of the search window's fields. */
int such_makro(int m) {
  Suchmaske* q = g_maske;
  if (!q || m < 3 || m > 5) return 1;
  if (m == 3) {
    druck::vorschau.new_search = true;
  } else if (m == 4) {
    optionen_weitergeben();
    __preview_find();
  } else {
    q->sprung = 1;
    q->mnr = 0;
  }
  __hole_5004();
  return 1;
}

int such_wechsel(int, fles_felder* f) {
  return g_maske ? eigenmaske_wechsel(*g_maske, such_makro, f) : -1;
}

/* Mask 9999 of the search window: its fields run until the mask ends. */
int such_maske(int n, int hfrei, void*, int, int) {
  return g_maske ? eigenmaske_laufen(*g_maske, n, hfrei, such_makro, such_wechsel) : 1;
}

/* The five fields; false when one cannot be added. */
bool felder_anlegen(Suchmaske* q, std::vector<STRING>* knoepfe) {
  /* The buttons are centred: "S&uchen" left of the middle, "&Abbrechen"
  ** right of it. */
  char such_kopf[20], abbruch_kopf[20];
  std::snprintf(such_kopf, sizeof such_kopf, "B06%02d00NNNJIAN N", kSpalten / 2 - 13);
  std::snprintf(abbruch_kopf, sizeof abbruch_kopf, "B06%02d00NNNJIAN N", kSpalten / 2 + 3);
  knoepfe->push_back(neuer_text("S&uchen"));
  knoepfe->push_back(neuer_text("&Abbrechen"));
  struct Feld {
    const char* kopf;
    std::string bild;
    STRING var;
  };
  const Feld felder[kFelder] = {
      {"C010200NNNJIAN N", "&Gross-Kleinschreibung beachten", g_optionen.gross},
      {"C020200NNNJIAN N", "&Suche auf aktueller Seite beginnen", g_optionen.seite},
      {"E041400NNNJIAJ N", std::string(kTextLaenge, '&'), g_optionen.text},
      {such_kopf, std::string(12, '&'), (*knoepfe)[0]},
      {abbruch_kopf, std::string(12, '&'), (*knoepfe)[1]},
  };
  for (int i = 0; i < kFelder; ++i) {
    if (eigenmaske_feld(*q, felder[i].kopf, felder[i].bild, felder[i].var, i + 1, such_makro) != 0) return false;
  }
  return true;
}

/* The search window until it is closed. */
void vorschau_suchen() {
  const int hfrei = hilf_frei;
  Suchmaske q;
  Suchmaske* vorher = g_maske;
  g_maske = &q;
  eigenmaske_fenster(kZeilen, kSpalten, "Suchen", [&] {
    __color2(colc1, colc2);
    __cur2(4, 2, 0);
    __pra(-1, "", 1, __konst("Suchen nach"), " ");
    optionen_anlegen();
    std::vector<STRING> knoepfe;
    if (felder_anlegen(&q, &knoepfe)) {
      const char runter[] = {static_cast<char>(255), 80, static_cast<char>(255), 80, 0};
      __puff_ein(runter);
      __strtfld(such_maske, &q.startfld_aktiv, hfrei);
    }
    for (STRING s : knoepfe) {
      std::free(s->p);
      std::free(s);
    }
  });
  g_maske = vorher;
  hilf_frei = hfrei;
}

}  // namespace

namespace zolm {

void vorschausuche_anmelden() { druck::preview_search_window.suchen = vorschau_suchen; }

}  // namespace zolm
