/*
** The report designer's state, the editor tables it uses, its key table
** and the window measures.
*/
#include "workbench/reportdesign/zustand.h"

#include <algorithm>

#include "platform/oemtext.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/shell/editorhilfen.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/werkbank.h"

namespace zrep {

namespace {

/* The standard key texts of the 26 functions. */
const char* const kStandardtasten[kFunktionen + 1] = {
    "",       "^A F1",   "^B INS", "^D F5",   "^E F12",  "^F F11",   "^G",       "^H",    "^J SF1",
    "^K DEL", "^L F6",   "^N SF4", "^O F2",   "^P F7",   "^Q SF2",   "^S SF9",   "^T SF3", "^U F10",
    "   F9",  "^W SF5",  "   SF8", "^Y SF6",  "^Z SF7",  "^+ F3",    "^- F4",    "^R^D F8F5", "^R^L F8F6",
};

/* The parameter line of key function n: entries 1..23 on lines 73..95,
** 24..26 on lines 123..125. */
int parameterzeile(int n) { return n <= 23 ? 72 + n : 99 + n; }

// Brings a key text to exactly ten characters: a shorter one gets trailing blanks, a longer one
// loses its end. "^A F1" gains five blanks.
std::string zehn(std::string s) {
  s.resize(10, ' ');
  return s;
}

}  // namespace

Reportzustand& report_zustand() {
  static Reportzustand z;
  return z;
}

std::string& zeile(const Reportzustand&, int n) {
  std::vector<std::string>& v = zshell::editor().editor_zeilen;
  if (v.size() < static_cast<size_t>(kTextzeilen + 1)) v.resize(kTextzeilen + 1);
  return v[static_cast<size_t>(std::clamp(n, 0, kTextzeilen))];
}

std::string& feld(const Reportzustand&, int i) {
  std::vector<std::string>& v = zshell::editor().editor_felder;
  if (v.size() < static_cast<size_t>(kFelderMax + 1)) v.resize(kFelderMax + 1);
  std::string& e = v[static_cast<size_t>(std::clamp(i, 0, kFelderMax))];
  // Entries added by the resize are empty strings; this gives them, and entries of a wrong length,
  // the full entry size before a caller writes at fixed positions.
  if (e.size() != static_cast<size_t>(zdesc::kReportEntry)) e = zdesc::report_entry(e);
  return e;
}

std::string tastentext(int n) {
  if (n < 1 || n > kFunktionen) return std::string();
  const std::string& p = zshell::werkbank().parameter[parameterzeile(n)];
  // An empty parameter counts as blank too, because the search then finds no character.
  if (p.find_first_not_of(' ') == std::string::npos) return zehn(kStandardtasten[n]);
  return zehn(p);
}

void tasten_bauen(Reportzustand& z) {
  for (int n = 1; n <= kFunktionen; ++n) {
    z.tastentext[n] = tastentext(n);
    // Both key strings derive from the text stored just above, so changed parameters take effect
    // only after another call.
    z.strg[n] = zshell::strg_folge(z.tastentext[n]);
    z.namen[n] = zshell::tasten_folge(z.tastentext[n]);
  }
}

void fenster_masse(int letzte_zeile, int breite, int hoehe, int* zeilen, int* spalten) {
  int z = std::clamp(letzte_zeile, 24, 48);
  const int grenze = hoehe <= 480 ? 24 : hoehe <= 600 ? 31 : hoehe <= 768 ? 36 : 40;
  *zeilen = std::min(z, grenze);
  int s = breite > 80 ? std::min(breite, zdesc::kReportWidthMax) : 80;
  if (hoehe <= 480) s = std::min(s, 80);
  *spalten = s;
}

void zustand_leeren(Reportzustand& z) {
  for (int n = 0; n <= kTextzeilen; ++n) {
    zeile(z, n).clear();
    z.art[n] = kTrenner;
    z.zeilen_alt[n].clear();
  }
  for (int i = 0; i <= kFelderMax; ++i) feld(z, i) = zdesc::report_entry("");
  z.letzte_zeile = 1;
  z.geloeschte_zeile.clear();
  z.geloeschter_rest.clear();
  z.rest_spalte = 1;
  z.feldanzahl = 0;
  z.attribute_geaendert = 0;
  z.zeile = 2;
  z.spalte = 1;
  z.oben = z.links = 0;
  // No real offset is -1, so these differ from the zero offsets set just before.
  z.gezeichnet_oben = z.gezeichnet_links = -1;
  z.einfuegen = z.blockmodus = z.linienmodus = 0;
  z.fehler = z.fehler_zeile = z.fehler_spalte = 0;
  z.liste_anzahl = z.liste_aktuell = 0;
  z.gestoppt = z.zurueck = 0;
  z.dialog_fehler = 0;
  z.dialog_meldung.clear();
  z.dialog_position = 0;
  z.dialog_offen = 0;
  z.abbruch = 0;
  z.ende = 0;
  z.enter_schlucken = 0;
  z.blockknopf = 0;
}

std::string felder_max_meldung(const Reportzustand& z, const char* was) {
  // The number is the record's own limit, which may be lower than the table size.
  const std::string text = std::string(OEM("Es können nur maximal")) + " " + std::to_string(z.felder_max) + " " +
                           was + " verarbeitet werden.";
  zdesc::hooks.error_box(text.c_str());
  return text;
}

}  // namespace zrep
