/*
** progkonv: runs once at the start, after the parameter file: the run
** time in the workbench's standard state, the state file of the working
** directory loaded. A module without masks: its entry runs macro 1 only.
**
** Macros: 1 the start sequence, 2 the standard settings, 3 the state file,
** 4 to 6 the checks for program descriptions of the versions before 4.0,
** 10.0 and 12.0, 7 TEXTFONT, 8 festfont, 9 the zoom, 11 programme_lesen,
** 12 the end of the workbench, 14 the main window's caption, 18 the text
** font of the configuration.
**
** The conversions of old program descriptions (and with them the take-over
** of an old state file, the questions' key bar, the conversion steps and
** the state file written after them: macros 10, 13, 15 to 17, 19 to 21)
** run only while the switch of the main program's macro 15 is clear. The
** workbench sets it at every start and never clears it, so the checks end
** at once and those macros are not built.
*/
#include <algorithm>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/einstellungen.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace zshell {

namespace {

Werkbank& w() { return werkbank(); }

int g_textfont = 0; /* the text font number read from the configuration */

void macro2_standard(Modul&) { standard_einstellungen(); }

void macro3_zustand(Modul&) { zustand_lesen(); }

/* Macros 4, 5, 6: a version's check ends when its conversion mark is "J"
** or the conversions are switched off, which they always are. */
void konvertierung_pruefen(Modul&, zst::Zeile marke) {
  if (zustand(marke) == "J" || w().ohne_konvertierung == 1) return;
  /* Old program descriptions would be looked for and converted here. */
}
void macro4_version4(Modul& m) { konvertierung_pruefen(m, zst::konvertiert_4); }
void macro5_version10(Modul& m) { konvertierung_pruefen(m, zst::konvertiert_10); }
void macro6_version12(Modul& m) { konvertierung_pruefen(m, zst::konvertiert_12); }

void macro7_textfont(Modul&) { textfont_setzen(); }
void macro8_festfont(Modul&) { festfont(); }
void macro9_zoom(Modul&) { zoom_einstellen(); }
void macro11_programme(Modul&) { programme_lesen(); }
void macro12_ende(Modul&) { indcl(1); }
void macro14_titel(Modul&) { __gr_header(const_cast<char*>(w().titel.c_str())); }
void macro18_textfont_lesen(Modul&) { g_textfont = textfont_lesen(); }

void macro1_start(Modul& m) {
  for (int n : {2, 3, 4, 5, 6}) {
    if (macro_rufen(m, n)) return;
  }
  m.sprung = 1;
  m.mnr = 0;
}

const MacroEintrag kMacros[] = {
    {1, macro1_start},   {2, macro2_standard},   {3, macro3_zustand},           {4, macro4_version4},
    {5, macro5_version10}, {6, macro6_version12}, {7, macro7_textfont},          {8, macro8_festfont},
    {9, macro9_zoom},    {11, macro11_programme}, {12, macro12_ende},            {14, macro14_titel},
    {18, macro18_textfont_lesen},
};

const ModulDef kProgkonv = {"progkonv", false, nullptr, 0, kMacros, static_cast<int>(std::size(kMacros)), nullptr, 0};

}  // namespace

int progkonv() {
  static Modul& m = *new Modul{kProgkonv};
  return modul_starten(m);
}

int programme_lesen() {
  Werkbank& b = w();
  const int groesse = b.zeilentabelle > 0 ? b.zeilentabelle : 1000;
  b.zeilen.assign(static_cast<size_t>(groesse) + 1, std::string(20, ' '));
  const std::string verzeichnis = ohne_blanks_hinten(parameter(par::arbeitsverzeichnis));
  std::vector<std::string> namen;
  std::string muster;
  int anzahl = 0, vollstaendig = 1;
  pgm_liste(verzeichnis, namen, anzahl, muster, groesse, vollstaendig);
  for (int i = 1; i <= anzahl; ++i) b.zeilen[static_cast<size_t>(i)] = namen[static_cast<size_t>(i)];
  b.programme_anzahl = anzahl;
  if (!vollstaendig)
    meldung(1, OEM("Es können nur maximal") + zahl_str(groesse) + " Programm-Beschreibungen bearbeitet werden.");
  return anzahl;
}

int macrotext_oeffnen() {
  const std::string dir = ohne_blanks_hinten(parameter(par::arbeitsverzeichnis));
  macrotext_schliessen();
  zdesc::MacroError fehler;
  if (zdesc::macro_text_prepare(dir, zdesc::MacroOptions{}, &fehler) != 0) {
    /* A damaged text file has been named with its repair; it keeps its
    ** bytes, is not opened (a pipe in its place would make a read wait),
    ** and the macro library refuses to write into it. The workbench goes
    ** on with its other libraries. */
    if (fehler.op == "DAMAGED") return 0;
    if (fehler.op != "GET") return fehler.code != 0 ? fehler.code : 1;
  }
  const std::string name = dir + "zolmmlib.mcr";
  const int r = __zoopen(w().kanal_macrotext, name.c_str(), "r", zdesc::kMacroRecordLength, hilf_frei);
  if (r != 0) {
    fehlermeldung("Fehler" + zahl_str(r) + " bei OPEN " + name);
    return r;
  }
  return 0;
}

void macrotext_schliessen() { __zoclose(w().kanal_macrotext); }

}  // namespace zshell
