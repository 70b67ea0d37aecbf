/*
** The designer key table and the one table of the 26 actions: their texts,
** their functions and whether graphics mode has them.
*/
#include "workbench/maskdesign/tastentabelle.h"

#include <algorithm>
#include <cstring>

#include "platform/oemtext.h"
#include "core/keycodes.h"
#include "workbench/maskdesign/aktionen.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zmask {

namespace {

namespace ak = aktion;
using A = Aktion;

constexpr bool Z = false, G = true; /* the action in character mode alone / in both modes */

/* Duplizieren Zeichen is no function: the character-mode key loop types
** the character left of the cursor again itself. Action 16 is the boxes in
** character mode and the grid in graphics mode. */
constexpr Aktionseintrag kTabelle[kAktionen + 1] = {
    {A::keine, "", "", nullptr, Z},
    {A::auskunft, "Auskunft", "Auskunft", ak::auskunft, G},
    {A::einfuegemodus, OEM("Einfüge-Modus"), OEM("Einfüge-Modus"), ak::einfuegemodus, G},
    {A::loeschen_zeile, OEM("Löschen Zeile"), "", ak::loeschen_zeile, Z},
    {A::ende_maskeneingabe, "Ende Maskeneingabe", "Ende Maskeneingabe", ak::ende_maskeneingabe, G},
    {A::erzeugen_menue, "Erzeugen Menue", "Erzeugen Menue", ak::erzeugen_menue, G},
    {A::ascii_zeichensatz, "ASCII-Zeichensatz", "ASCII-Zeichensatz", ak::ascii_zeichensatz, G},
    {A::loeschen_vorher, OEM("Löschen vorher. Zeich."), OEM("Löschen vorher. Zeich."), ak::loeschen_vorher, G},
    {A::linienmodus, "Linienmodus", "Linienmodus", ak::linienmodus, G},
    {A::loeschen_zeichen, OEM("Löschen Zeichen"), OEM("Löschen Zeichen/Button"), ak::loeschen_zeichen, G},
    {A::loeschen_zeilenrest, OEM("Löschen Zeilenrest"), "", ak::loeschen_zeilenrest, Z},
    {A::feldattribute, "Feldattribute", "Feldattribute", ak::feldattribute, G},
    {A::erzeugen_maskenfeld, "Erzeugen Maskenfeld", "Erzeugen Maskenfeld", ak::erzeugen_maskenfeld, G},
    {A::stammdatenmaske, "Stammdaten-Maske", "Stammdaten-Maske", ak::stammdatenmaske, G},
    {A::standardreport, "Standard-Report", "Standard-Report", ak::standardreport, G},
    {A::vorschau, "Masken-Vorschau", "Masken-Vorschau", ak::vorschau, G},
    {A::boxen_zeichnen, "Boxen zeichnen", "Raster ein/aus", ak::boxen_zeichnen, G},
    {A::duplizieren_zeichen, "Duplizieren Zeichen", "", nullptr, Z},
    {A::rollen_vorwaerts, OEM("Rollen vorwärts"), OEM("Rollen vorwärts"), ak::rollen_vorwaerts, G},
    {A::duplizieren_zeile, "Duplizieren Zeile", "", ak::duplizieren_zeile, Z},
    {A::verschieben_block, "Verschieben Block", "", ak::verschieben_block, Z},
    {A::rollen_rueckwaerts, OEM("Rollen rückwärts"), OEM("Rollen rückwärts"), ak::rollen_rueckwaerts, G},
    {A::datei_lesen_schreiben, "Datei lesen/schreiben", "Datei lesen/schreiben", ak::datei_lesen_schreiben, G},
    {A::cursor_rechts10, "Cursor +10 Positionen", "Cursor +10 Positionen", ak::cursor_rechts10, G},
    {A::cursor_links10, "Cursor -10 Positionen", "Cursor -10 Positionen", ak::cursor_links10, G},
    {A::einfuegen_zeile, OEM("Einf. gelöschte Zeile"), "", ak::einfuegen_zeile, Z},
    {A::einfuegen_zeilenrest, OEM("Einf. gel. Zeilenrest"), "", ak::einfuegen_zeilenrest, Z},
};

/* Every entry stands at its action's number. */
constexpr bool tabelle_geordnet() {
  for (int k = 0; k <= kAktionen; ++k) {
    if (nummer(kTabelle[k].aktion) != k) return false;
  }
  return true;
}
static_assert(tabelle_geordnet(), "the action table is out of order");

/* Graphics mode's key overview lists exactly the actions it has. */
constexpr bool grafik_gelistet() {
  for (const Aktionseintrag& t : kTabelle) {
    if (t.grafik != (t.text_grafik[0] != '\0')) return false;
  }
  return true;
}
static_assert(grafik_gelistet(), "graphics mode lists an action it has not or leaves out one it has");

bool gueltig(Aktion a) { return nummer(a) >= 1 && nummer(a) <= kAktionen; }

}  // namespace

const Aktionseintrag& aktionseintrag(Aktion a) { return kTabelle[gueltig(a) ? nummer(a) : 0]; }

void aktion_ausfuehren(Editor& e, Aktion a) {
  const Aktionseintrag& t = aktionseintrag(a);
  if (t.ausfuehren && (t.grafik || !e.leinwand->grafik)) t.ausfuehren(e);
}

/* The key of action a from the mask editor's key table in force, its
** standard text where the parameter file left the entry empty. */
std::string tastentext(Aktion a) {
  if (!gueltig(a)) return std::string(10, ' ');
  std::string t = zshell::taste(zshell::Tastentabelle::maskeneditor, nummer(a));
  if (t.find_first_not_of(' ') == std::string::npos) {
    t = zshell::taste_standard(zshell::Tastentabelle::maskeneditor, nummer(a));
  }
  t.resize(10, ' ');
  return t;
}

Designertaste designer_taste(Aktion a) {
  Designertaste d;
  d.name = tastentext(a);
  d.erste = tastenfolge(zshell::strg_folge(d.name));
  d.zweite = tastenfolge(zshell::tasten_folge(d.name));
  return d;
}

namespace {

/* The keys of the 26 actions as every key's lookup compares them, and
** what they were made from: the entries of the key table in force and the
** run time's key strings of F1..F22, Del, End and Ins, which the key
** texts name. A key costs a comparison of these; the keys are made again
** only when one of them changed (a key dialog, a parameter file loaded).
** The entries are compared where the parameter lines hold them (the
** workbench's lines stay in place while the program runs). */
struct Tastenstand {
  const std::string* quelle[kAktionen + 1] = {};
  std::string eintrag[kAktionen + 1];
  std::string laufzeit[25];
  Designertaste taste[kAktionen + 1];
  /* the actions whose key is one key alone, in the order of their
  ** numbers: the lookup of a single key */
  std::vector<std::pair<int, Aktion>> einzeln;
  unsigned nummer = 0;
};

/* The run time's key strings the key texts refer to. */
STRING laufzeit_taste(int i) { return i <= 22 ? e_f[i] : i == 23 ? e_del : i == 24 ? e_end : e_ins; }

bool gleich(STRING s, const std::string& t) {
  const size_t n = s && s->p && s->len > 0 ? static_cast<size_t>(s->len) : 0;
  return n == t.size() && (n == 0 || std::memcmp(s->p, t.data(), n) == 0);
}

/* The keys as the last lookup made or found them. */
Tastenstand g_stand;

const Tastenstand& tastenstand_aktuell() {
  Tastenstand& st = g_stand;
  bool gleich_alle = st.nummer != 0;
  for (int k = 1; gleich_alle && k <= kAktionen; ++k) gleich_alle = *st.quelle[k] == st.eintrag[k];
  for (int i = 1; gleich_alle && i <= 25; ++i) gleich_alle = gleich(laufzeit_taste(i), st.laufzeit[i - 1]);
  if (gleich_alle) return st;
  st.einzeln.clear();
  for (int k = 1; k <= kAktionen; ++k) {
    st.quelle[k] = &zshell::taste(zshell::Tastentabelle::maskeneditor, k);
    st.eintrag[k] = *st.quelle[k];
    st.taste[k] = designer_taste(aktion_nr(k));
    for (const Tastenfolge* f : {&st.taste[k].erste, &st.taste[k].zweite}) {
      if (f->size() == 1) st.einzeln.emplace_back((*f)[0], aktion_nr(k));
    }
  }
  for (int i = 1; i <= 25; ++i) st.laufzeit[i - 1] = zshell::text(laufzeit_taste(i));
  ++st.nummer;
  return st;
}

}  // namespace

unsigned tastenstand() { return tastenstand_aktuell().nummer; }

namespace {

/* The action of the one key `taste` under the keys st. */
Aktion einzeln_suchen(const Tastenstand& st, int taste) {
  if (taste == 3 || taste == 22 || taste == 24) return Aktion::keine;
  for (const auto& [k, a] : st.einzeln) {
    if (k == taste) return a;
  }
  return Aktion::keine;
}

/* The action of the key sequence t under the keys st. */
Aktion folge_suchen(const Tastenstand& st, const Tastenfolge& t) {
  if (t.size() == 1) return einzeln_suchen(st, t[0]);
  for (int k = 1; k <= kAktionen; ++k) {
    const Designertaste& a = st.taste[k];
    if ((!a.erste.empty() && a.erste == t) || (!a.zweite.empty() && a.zweite == t)) return aktion_nr(k);
  }
  return Aktion::keine;
}

}  // namespace

Aktion aktion_suchen(int taste) { return einzeln_suchen(tastenstand_aktuell(), taste); }

Aktion aktion_suchen(const Tastenfolge& t) { return folge_suchen(tastenstand_aktuell(), t); }

Aktion aktion_suchen_wie_eben(const Tastenfolge& t) {
  return g_stand.nummer == 0 ? aktion_suchen(t) : folge_suchen(g_stand, t);
}

bool folge_beginnt(const Tastenfolge& t) {
  const Tastenstand& st = tastenstand_aktuell();
  for (int k = 1; k <= kAktionen; ++k) {
    const Designertaste& a = st.taste[k];
    for (const Tastenfolge* s : {&a.erste, &a.zweite}) {
      if (s->size() > t.size() && std::equal(t.begin(), t.end(), s->begin())) return true;
    }
  }
  return false;
}

Tastenfolge tastenfolge(const std::string& t) {
  Tastenfolge f;
  for (size_t i = 0; i < t.size(); ++i) {
    const int c = static_cast<unsigned char>(t[i]);
    if (c == 255 && i + 1 < t.size()) {
      f.push_back(zolm::key::kSpecial + static_cast<unsigned char>(t[++i]));
    } else {
      f.push_back(c);
    }
  }
  return f;
}

int tastencode(const std::string& t) {
  const Tastenfolge f = tastenfolge(t);
  return f.size() == 1 ? f[0] : -1;
}

std::string tastenstring(int k) {
  if (k >= zolm::key::kSpecial) return std::string{static_cast<char>(255), static_cast<char>(k - zolm::key::kSpecial)};
  return std::string(1, static_cast<char>(k));
}

const char* aktionstext(Aktion a, bool grafik) {
  if (!gueltig(a)) return "";
  return grafik ? kTabelle[nummer(a)].text_grafik : kTabelle[nummer(a)].text_zeichen;
}

}  // namespace zmask
