/*
** progprog, mask 3 "Drucken Programm-Beschreibung": the program and one
** mask of it (0: all masks and reports) chosen with the main mask's rules
** and keys, the output device, and the button that prints the listing
** through progdruk on the printer set-up of the workbench's listings
** (zrep::druck_oeffnen: the print dialog for a graphic list on the
** default printer, else the device named).
*/
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/progedit/progdruk.h"
#include "workbench/progedit/progprog.h"
#include "workbench/reportdesign/progrep3.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/feldregel.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"

namespace zprog {

using namespace zshell;

namespace {

// Builds the mask for choosing a program, a mask number and an output device, and supplies three
// macros that its field rules name by number. The last two numbers of a rule are the macros run
// before and after the field. Most fields are bound to the shared Verwaltung record, so macro 45
// changes what is shown by writing there. Macro 47 passes the chosen number to progdruk through
// the workbench's druck_nummer and the start key in the record variables of file 3. druckmaske()
// has to run first, because it creates the device string the other functions use.
constexpr int kGeraetLaenge = 39;
const char* const kStil = "ZOLM_TYPE_01;;;;J;;L;A;";

STRING g_geraet = nullptr; /* the output device, the workbench's setting */

// clang-format off
const MaskenText kTexte[] = {
    {4, 3, "Programm-Name"},
    {5, 3, "Init-Macro vor Index-Open"},
    {6, 3, "Init-Macro nach Index-Open"},
    {7, 3, "Folgeprogramm Programmende"},
    {8, 3, "Dezimalpunkt"},
    {9, 3, OEM("Zusätzliche Indexdateien Unterprogramme")},
    {11, 3, "Masken-Nummer"},
    {11, 39, "(0 = alle Masken und Reports)"},
    {12, 3, "Macro vor Maskenausgabe"},
    {13, 3, "Macro nach Maskenausgabe"},
    {14, 3, "Window ?"},
    {14, 40, "Anzahl Zeilen/Spalten"},
    {15, 40, "Window-Hintergrund"},
    {16, 40, "Windowrand ? (0/1/2)"},
    {17, 40, "Farbe des Randes"},
    {17, 3, "Datum anzeigen ?"},
    {18, 3, OEM("Überschrift")},
    {20, 3, OEM("Ausgabegerät")},
    {20, 64, "(Leer = Drucker)"},
};
// clang-format on

/* Macro 45: after the mask number: a mask's header shown (it must exist);
** 0 shows none. */
void macro45_maske_nach(Modul& m) {
  Verwaltung& v = verwaltung();
  const int nr = static_cast<int>(v.maskennr);
  // With number 0 no record is read and this header itself is shown: the blanks fail both
  // comparisons with 'J' below, and vor and nach stay empty.
  zdesc::MaskHeader h;
  h.window = ' ';
  h.show_date = ' ';
  std::string vor, nach;
  if (nr != 0) {
    std::string satz;
    bool da = false;
    zdesc::prog_read(zdesc::kZOLMPRGM, nr, "UE", 0, 0, &satz, &da);
    // Leaves before any display value is written, so the values in Verwaltung stay as they were.
    if (!da) {
      meldung(1, "Maske Nr." + nummer(nr) + " nicht vorhanden");
      feld_bleibt(m);
      return;
    }
    h = zdesc::ue_parse(satz);
    zdesc::prog_value(zdesc::kZOLMPRGM, nr, "MM", &vor);
    zdesc::prog_value(zdesc::kZOLMPRGM, nr, "M2", &nach);
  }
  kreuz(v.fenster, h.window == 'J');
  kreuz(v.datum, h.show_date == 'J');
  fest_setzen(v.ueberschrift, h.heading);
  fest_setzen(v.hintergrund, std::string(1, h.background));
  fest_setzen(v.rand, std::string(1, h.border));
  fest_setzen(v.randfarbe, std::string(1, h.border_colour));
  v.zeilen = std::atoi(h.rows.c_str());
  v.spalten = std::atoi(h.columns.c_str());
  // Cut to 32 characters, the length of the bound field.
  fest_setzen(v.macro_vor, vor.substr(0, std::min<size_t>(vor.size(), 32)));
  fest_setzen(v.macro_nach, nach.substr(0, std::min<size_t>(nach.size(), 32)));
  __hanzg(0);
}

/* Macro 46: the check boxes are shown only. */
void macro46_ueberspringen(Modul& m) { m.nextfld = 1; }

/* Macro 47: the listing of the mask (or of the whole program) on the
** output device. */
void macro47_drucken(Modul& m) {
  Verwaltung& v = verwaltung();
  // Macro 5 is also the one run after the program name field. It can return false without a
  // description being open, hence the second test.
  if (!v.offen) {
    if (macro_rufen(m, 5)) return;
    if (!v.offen) return;
  }
  // The setting is stored before the device is opened, so the choice is kept even when opening
  // fails.
  const std::string geraet = ohne_blanks_hinten(text(g_geraet));
  parameter(par::ausgabegeraet) = geraet;
  zrep::Druckausgabe d;
  if (!zrep::druck_oeffnen(geraet, &d)) return;
  const int nr = static_cast<int>(v.maskennr);
  gdinit(zdesc::kZOLMPRGM);
  // The listing starts from this key. Number 0 starts at 1, past the program head stored under
  // number 0, which progdruk reads by key; number 12 starts at 12.
  fest_setzen(feldvariablen(zdesc::kZOLMPRGM)[1], zahl_nullen(nr == 0 ? 1 : nr, 3));
  Werkbank& b = werkbank();
  const int vorher = b.druck_nummer;
  // 0 lists everything from the start key; otherwise progdruk ends the report at the first record
  // with another number.
  b.druck_nummer = nr;
  const bool ende = programm_rufen(m, "progdruk");
  b.druck_nummer = vorher;
  // Closed before the result is looked at, so both outcomes pass here.
  zrep::druck_schliessen(d);
  if (ende) {
    m.mnr = 0;
    m.sprung = 1;
  }
}

}  // namespace

MaskenDef druckmaske() {
  static std::vector<std::string> speicher;
  static std::vector<MaskenFeld> felder;
  if (felder.empty()) {
    Verwaltung& v = verwaltung();
    g_geraet = __minit(kGeraetLaenge, 1);
    // The fields keep c_str() pointers into these strings, and a reallocation would leave them
    // dangling. 26 of the 32 places are used; raise the number before adding more than six fields.
    speicher.reserve(32);
    auto neu = [](const genparam::Regel& r, STRING* t, double* z = nullptr, const char* stil = nullptr,
                  STRING* bezug = nullptr, const char* text = nullptr) {
      speicher.push_back(genparam::beschreibung(r));
      felder.push_back(MaskenFeld{speicher.back().c_str(), t, z, stil, bezug, text});
    };
    auto gezeigt = [&neu](int zeile, int spalte, int laenge, STRING* t) {
      neu({zeile, spalte, laenge, 'M', 'D', false, 'A', "", 0, 0}, t);
    };
    neu({4, 45, 8, 'M', 'D', true, 'G', "", 4, 5}, &v.programm);
    gezeigt(5, 45, 32, &v.init_vor);
    gezeigt(6, 45, 32, &v.init_nach);
    gezeigt(7, 45, 8, &v.folgeprogramm);
    gezeigt(8, 45, 1, &v.dezimalpunkt);
    // Two rows of four names, nine columns apart: i = 5 gives row 10, column 54.
    for (int i = 0; i < 8; ++i) gezeigt(9 + i / 4, 45 + 9 * (i % 4), 8, &v.index[i]);
    neu({11, 34, 3, 'H', 'D', true, 'A', "", 17, 45}, nullptr, &v.maskennr);
    gezeigt(12, 34, 32, &v.macro_vor);
    gezeigt(13, 34, 32, &v.macro_nach);
    neu({14, 34, 1, 'C', 'N', false, 'A', "", 46, 0}, &v.fenster, nullptr, nullptr, &v.fenster_text);
    neu({14, 67, 2, 'H', 'D', false, 'A', "", 0, 0}, nullptr, &v.zeilen);
    neu({14, 70, 3, 'H', 'D', false, 'A', "", 0, 0}, nullptr, &v.spalten);
    gezeigt(15, 68, 1, &v.hintergrund);
    gezeigt(16, 68, 1, &v.rand);
    gezeigt(17, 68, 1, &v.randfarbe);
    neu({17, 24, 1, 'C', 'N', false, 'A', "", 46, 0}, &v.datum, nullptr, nullptr, &v.datum_text);
    gezeigt(18, 24, 56, &v.ueberschrift);
    neu({20, 24, kGeraetLaenge, 'M', 'D', true, 'A', "", 0, 0}, &g_geraet);
    neu({22, 31, 20, 'B', 'N', true, 'A', "", 0, 47}, nullptr, nullptr, kStil, nullptr, "Dr&ucken");
  }
  MaskenDef md{0, 80, 0, 0, "Drucken Programm-Beschreibung"};
  md.macro_vor = 3;
  md.texte = kTexte;
  md.texte_anzahl = static_cast<int>(std::size(kTexte));
  md.felder = felder.data();
  md.felder_anzahl = static_cast<int>(felder.size());
  return md;
}

// Brings back the device last stored by macro 47; does nothing until druckmaske() has created the
// string.
void druckmaske_vorbereiten() {
  if (g_geraet) fest_setzen(g_geraet, parameter(par::ausgabegeraet));
}

// A number used in a field rule finds its function through this table, so the two must be changed
// together.
const MacroEintrag kDruckMacros[] = {
    {45, macro45_maske_nach},
    {46, macro46_ueberspringen},
    {47, macro47_drucken},
};
const int kDruckMacrosAnzahl = static_cast<int>(std::size(kDruckMacros));

}  // namespace zprog
