/*
** The parameter file "zol4dat.dat": the table of lines, the key tables,
** the defaults, the loading and the one writer.
*/
#include "workbench/shell/parameter.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/codegen/options.h"
#include "workbench/shell/beispiel.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace zshell {

namespace {

Werkbank& w() { return werkbank(); }

constexpr const char* kDateiname = "zol4dat.dat";
constexpr const char* kStandardFarben = "1506030000070200150414001502";
constexpr const char* kKnopfStil = "ZOLM_TYPE_00;;;;;J";

/* The standard texts of the three key tables. */
const char* const kTastenEditor[] = {
    "^A F1",  "^B INS", "^D F5",  "^E F12", "^F F11", "^G F9",    "^H",        "^J SF1",    "^K DEL",
    "^L F6",  "^N SF4", "^O F2",  "^P F7",  "^Q SF2", "^S F10",   "^T SF3",    "^U SF7",    "^W SF5",
    "   SF8", "^Y SF6", "^Z END", "^+ F3",  "^- F4",  "^R^D F8F5", "^R^L F8F6", "^R^G F8F9", "^R^T F8SF3",
};
const char* const kTastenMaskeneditor[] = {
    "^A F1",  "^B INS", "^D F5",  "^E F12", "^F F11", "^G",     "^H",     "^J SF1", "^K DEL",
    "^L F6",  "^N SF4", "^O F2",  "^P F7",  "^Q SF2", "^S SF9", "^T SF3", "^U F10", "   F9",
    "^W SF5", "   SF8", "^Y SF6", "^Z SF7", "^+ F3",  "^- F4",  "^R^D F8F5", "^R^L F8F6",
};
const char* const kTastenProgramm[] = {
    "^A F1", "^B INS", "^D F5", "^E F12", "^F SF7", "^H",    "^K DEL", "^L F6",
    "^O F2", "^P F7",  "^Q END", "^R F8", "^U SF1", "^Z F9", "^+ F3",  "^- F4",
};

std::string auf_zehn(std::string t) {
  t.resize(10, ' ');
  return t;
}

/* The text of line n as read: trailing blanks removed. */
std::string zeile(const std::vector<std::string>& z, int n) {
  return n >= 1 && n <= static_cast<int>(z.size()) ? ohne_blanks_hinten(z[static_cast<size_t>(n - 1)]) : "";
}

double val(const std::string& t) { return __val(t.c_str()); }

/* A line read as the table says (Form::text and Form::buchstabe). */
void nach_tabelle(const std::vector<std::string>& z, int n) {
  const ParameterZeile& p = kParameterTabelle[n - 1];
  const std::string t = zeile(z, n);
  if (p.form == Form::text) {
    w().parameter[n] = t;
  } else if (p.form == Form::buchstabe) {
    /* the first character, unless a line read back would lose it (a
    ** blank or NUL at the end of a line): then the table's letter */
    const std::string b = ohne_blanks_hinten(t.substr(0, 1));
    w().parameter[n] = b.empty() ? std::string(p.leer) : b;
  }
}

void nach_tabelle(const std::vector<std::string>& z, int von, int bis) {
  for (int n = von; n <= bis; ++n) nach_tabelle(z, n);
}

/* A number line: its VAL when the line is not blank and `nimmt` accepts
** it; otherwise the setting keeps its value. */
template <typename Bedingung>
void zahl_wenn(const std::vector<std::string>& z, int n, Bedingung nimmt) {
  const std::string t = zeile(z, n);
  if (ohne_blanks(t).empty()) return;
  const double v = val(t);
  if (nimmt(v)) parameter_zahl_setzen(static_cast<par::Zeile>(n), v);
}

/* A whole-number line; a number beyond the range of whole numbers (the
** workbench takes these settings as int) reads as 0, as an empty line does. */
void ganzzahl(const std::vector<std::string>& z, int n) {
  const double v = std::trunc(val(zeile(z, n)));
  parameter_zahl_setzen(static_cast<par::Zeile>(n), std::fabs(v) <= INT_MAX ? v : 0);
}

/* Copies a look string into one of the run time's button looks. */
void knopfstil(STRING s) {
  if (s) zolm::assign_text(s, kKnopfStil, static_cast<int>(std::strlen(kKnopfStil)));
}

/* The key entries from their lines (steps 7 to 10). An empty line keeps
** the standard entry: the key dialogs never store an empty entry, so only
** a short or emptied file has one. */
void tasten_aus_datei(const std::vector<std::string>& z, Tastentabelle t, bool schneiden) {
  for (int i = 1; i <= tasten_anzahl(t); ++i) {
    std::string s = zeile(z, tasten_zeile(t, i));
    /* cut to the field's 10 characters, whose end a line read back loses
    ** like the line's (padded with blanks again); an entry that is blank
    ** then keeps the standard too */
    if (schneiden) s = ohne_blanks_hinten(s.substr(0, 10));
    if (ohne_blanks(s).empty()) continue;
    taste(t, i) = schneiden ? auf_zehn(s) : s;
  }
}

}  // namespace

/* ------------------------------------------------------------ the table of lines */

// clang-format off
#define T(z) {par::z, Form::text, nullptr}
#define B(z, l) {par::z, Form::buchstabe, l}
#define E(z) {par::z, Form::eigen, nullptr}
#define F(z) {par::z, Form::frei, nullptr}
#define EN(n) {static_cast<par::Zeile>(n), Form::eigen, nullptr}
const ParameterZeile kParameterTabelle[par::kZeilen] = {
    E(menuestil), E(arbeitsverzeichnis), E(windowtiefe), E(sperrtabelle),
    B(feld_blinken, "N"), B(feld_sonderzeichen, "J"), B(feld_schreibweise, "A"), T(feld_zeichen),
    B(feld_art, "M"), T(feld_indexdatei), T(feld_variable), B(feld_schluessel, " "),
    B(feld_darstellung, "D"), B(feld_vorzeichen, "N"), B(feld_aenderbar, "J"), B(feld_anzeige, "I"),
    B(feld_autoende, "N"), T(feld_macro_vor), T(feld_macro_nach), T(feld_hilfetext),
    B(gen_hintergrund, "F"), B(gen_fuellzeichen, " "), B(gen_testhilfe, "N"), B(gen_datumsformat, "1"),
    B(gen_datumstrenner, "."), T(gen_folgepfad), B(gen_openmodus, "S"), E(gen_farben), EN(29), EN(30),
    F(frei_31), F(frei_32), B(gen_escape, "E"), F(frei_34), F(frei_35), T(ausgabegeraet),
    B(reserviert_37, "J"), E(drucklaenge), E(gen_ziel), E(drucklaenge_macros), B(piepton, "N"),
    F(frei_42), F(frei_43), T(druck_steuerzeichen), B(auto_compilieren, "N"),
    /* 46..72 full-screen editor keys */
    E(tasten_editor), EN(47), EN(48), EN(49), EN(50), EN(51), EN(52), EN(53), EN(54), EN(55), EN(56),
    EN(57), EN(58), EN(59), EN(60), EN(61), EN(62), EN(63), EN(64), EN(65), EN(66), EN(67), EN(68),
    EN(69), EN(70), EN(71), EN(72),
    /* 73..95 mask editor keys 1..23 */
    E(tasten_maskeneditor), EN(74), EN(75), EN(76), EN(77), EN(78), EN(79), EN(80), EN(81), EN(82),
    EN(83), EN(84), EN(85), EN(86), EN(87), EN(88), EN(89), EN(90), EN(91), EN(92), EN(93), EN(94),
    EN(95),
    /* 96..110 keys of generated programs 1..10, 12..16 */
    E(tasten_programm), EN(97), EN(98), EN(99), EN(100), EN(101), EN(102), EN(103), EN(104), EN(105),
    E(tasten_programm_12), EN(107), EN(108), EN(109), EN(110),
    B(gen_ganzzahlen, "L"), F(frei_112), F(frei_113), B(netzbetrieb, "N"), B(gen_feldgrenzen, "N"),
    B(compiler_code, "3"), F(frei_117), B(obj_loeschen, "N"), B(optimieren, "N"),
    B(quellen_loeschen, "N"), E(werkbank_farben), E(versionsmarke),
    E(tasten_maskeneditor_24), EN(124), EN(125),
    B(gen_meldungen, "N"), T(befehl_zuletzt), E(feldstil), E(zoom), T(editor_suchtext),
    T(editor_ersetztext), F(leer_132), F(leer_133), E(tasten_programm_11), B(gen_schalter, "N"),
    /* 136..155 directory history */
    E(verzeichnisse), EN(137), EN(138), EN(139), EN(140), EN(141), EN(142), EN(143), EN(144), EN(145),
    EN(146), EN(147), EN(148), EN(149), EN(150), EN(151), EN(152), EN(153), EN(154), EN(155),
    T(ressourcen_compiler), B(editor_fett, "J"), E(druck_rand), B(editor_rollbalken, "J"),
    B(grafik_listendruck, "J"), E(editor_einfuegen),
    /* 162..176 editor colours */
    E(editor_rot), EN(163), EN(164), EN(165), EN(166), E(editor_gruen), EN(168), EN(169), EN(170),
    EN(171), E(editor_blau), EN(173), EN(174), EN(175), EN(176),
    F(leer_177), F(leer_178), F(leer_179), B(indexfeld_namen, "2"), F(leer_181), E(stack_dos),
    E(stack_win16), E(maskendesigner), T(raster_zeigen), T(raster_abstand), T(raster_linie),
    B(return_loescht, "N"), B(auto_starten, "N"), B(unterprogramme_binden, "N"),
    E(editor_farbe8), EN(192), EN(193), T(recorder_datei), E(reserviert_195), E(editor_zeilen),
    T(syntax_automatik), E(on_error_index), EN(199), E(on_error_datei), EN(201),
    E(einrueckung_if), E(einrueckung_while), E(einrueckung_for), E(einrueckung_case),
    B(masken_kopf, "J"), E(stack_win32),
};
#undef T
#undef B
#undef E
#undef F
#undef EN
// clang-format on

/* ------------------------------------------------------------ access */

std::string& parameter(par::Zeile z) { return w().parameter[z]; }

bool parameter_ja(par::Zeile z) { return !w().parameter[z].empty() && w().parameter[z][0] == 'J'; }

void parameter_ja_setzen(par::Zeile z, bool ja) { w().parameter[z] = ja ? "J" : "N"; }

double parameter_zahl(par::Zeile z) { return val(w().parameter[z]); }

std::string zahl_text(double wert) {
  Zwischenwerte zw;
  return ohne_blanks(text(__str(0, wert)));
}

std::string zahl_str(double wert) {
  Zwischenwerte zw;
  return text(__str(1, wert));
}

void parameter_zahl_setzen(par::Zeile z, double wert) { w().parameter[z] = zahl_text(wert); }

std::string generierte_farben() {
  return w().parameter[par::gen_farben] + w().parameter[par::gen_farben + 1] + w().parameter[par::gen_farben + 2];
}

void generierte_farben_setzen(const std::string& f) {
  w().parameter[par::gen_farben] = f.substr(0, 2);
  w().parameter[par::gen_farben + 1] = f.size() > 2 ? f.substr(2, 2) : "";
  w().parameter[par::gen_farben + 2] = f.size() > 4 ? f.substr(4) : "";
}

/* ------------------------------------------------------------ key tables */

int tasten_anzahl(Tastentabelle t) { return t == Tastentabelle::editor ? 27 : t == Tastentabelle::maskeneditor ? 26 : 16; }

par::Zeile tasten_zeile(Tastentabelle t, int i) {
  int n = 0;
  switch (t) {
    case Tastentabelle::editor: n = par::tasten_editor + i - 1; break;
    case Tastentabelle::maskeneditor: n = i <= 23 ? par::tasten_maskeneditor + i - 1 : par::tasten_maskeneditor_24 + i - 24; break;
    case Tastentabelle::programm:
      n = i <= 10 ? par::tasten_programm + i - 1 : i == 11 ? par::tasten_programm_11 : par::tasten_programm_12 + i - 12;
      break;
  }
  return static_cast<par::Zeile>(n);
}

std::string& taste(Tastentabelle t, int i) { return w().parameter[tasten_zeile(t, i)]; }

std::string taste_standard(Tastentabelle t, int i) {
  switch (t) {
    case Tastentabelle::editor: return auf_zehn(kTastenEditor[i - 1]);
    case Tastentabelle::maskeneditor: return auf_zehn(kTastenMaskeneditor[i - 1]);
    case Tastentabelle::programm: return kTastenProgramm[i - 1];
  }
  return "";
}

void tasten_vorgaben(Tastentabelle t) {
  for (int i = 1; i <= tasten_anzahl(t); ++i) {
    w().tasten_standard[i] = taste_standard(t, i);
    w().tasten_arbeit[i] = taste(t, i);
  }
}

/* ------------------------------------------------------------ defaults */

std::string parameter_datei() { return w().startverzeichnis + kDateiname; }

std::string werkbank_farben_lesen() {
  std::string s;
  for (int k = 1; k <= 7; ++k) {
    __wfarb(k);
    s += zwei_ziffern(__e_col(1)) + zwei_ziffern(__e_col(2));
  }
  return s;
}

void parameter_vorgaben() {
  Werkbank& b = w();
  /* 1, 2: the configuration's field style, or the looks of a workbench
  ** that has no configuration yet. */
  if (profil_lesen(b.ini_name, "gr_textfont", 32).empty()) {
    zo_field_style = 11;
    parameter(par::feldstil) = "11";
    zo_text_font = 0;
    zolm_hilitemode = 7;
    knopfstil(zo_push_name);
    knopfstil(zo_radio_name);
    knopfstil(zo_check_name);
  } else {
    const int stil = static_cast<int>(std::trunc(val(profil_lesen(b.ini_name, "gr_fieldstyle", 32))));
    parameter_zahl_setzen(par::feldstil, stil);
    zo_field_style = stil >= 0 && stil <= 12 ? stil : 0;
  }
  /* 3. The defaults that stand when no line of the file is read (a read
  ** error): mostly the values of an empty line, except the fill character,
  ** beep, compiler code, optimisation and the RETURN key's deletion. */
  parameter(par::menuestil) = "1";
  parameter(par::windowtiefe) = "50";
  parameter(par::sperrtabelle) = "100";
  const struct {
    par::Zeile z;
    const char* wert;
  } buchstaben[] = {
      {par::feld_blinken, "N"},     {par::feld_sonderzeichen, "J"}, {par::feld_schreibweise, "A"},
      {par::feld_art, "M"},         {par::feld_schluessel, " "},   {par::feld_darstellung, "D"},
      {par::feld_vorzeichen, "N"},  {par::feld_aenderbar, "J"},    {par::feld_anzeige, "I"},
      {par::feld_autoende, "N"},    {par::gen_hintergrund, "F"},   {par::gen_fuellzeichen, "_"},
      {par::gen_testhilfe, "N"},    {par::gen_datumsformat, "1"},  {par::gen_datumstrenner, "."},
      {par::gen_escape, "E"},       {par::ausgabegeraet, ""},      {par::drucklaenge, "60"},
      {par::gen_ziel, "17"},        {par::drucklaenge_macros, "24"}, {par::piepton, "J"},
      {par::auto_compilieren, "N"}, {par::auto_starten, "N"},      {par::unterprogramme_binden, "N"},
      {par::gen_ganzzahlen, "L"},   {par::netzbetrieb, "N"},       {par::gen_feldgrenzen, "N"},
      {par::compiler_code, "2"},    {par::obj_loeschen, "N"},      {par::optimieren, "J"},
      {par::quellen_loeschen, "N"}, {par::werkbank_farben, ""},    {par::versionsmarke, "1"},
      {par::gen_meldungen, "N"},    {par::return_loescht, "J"},    {par::editor_rollbalken, "J"},
      {par::editor_zeilen, "25"},   {par::grafik_listendruck, "J"}, {par::maskendesigner, "1"},
  };
  for (const auto& v : buchstaben) parameter(v.z) = v.wert;
  b.zustand[zst::java_properties] = "J";
  win_standard = 1;
  win_standard_farbe = 0;
  /* 4. */
  parameter(par::menuestil) = "1";
  parameter(par::werkbank_farben) = werkbank_farben_lesen();
  /* 5. The editor colours 4, 1, 2, 5, 6 and 8; the stack sizes. */
  const int farben[5][3] = {{255, 0, 0}, {0, 0, 255}, {0, 128, 0}, {255, 0, 255}, {128, 128, 0}};
  for (int i = 0; i < 5; ++i) {
    parameter_zahl_setzen(static_cast<par::Zeile>(par::editor_rot + i), farben[i][0]);
    parameter_zahl_setzen(static_cast<par::Zeile>(par::editor_gruen + i), farben[i][1]);
    parameter_zahl_setzen(static_cast<par::Zeile>(par::editor_blau + i), farben[i][2]);
  }
  for (int i = 0; i < 3; ++i) parameter(static_cast<par::Zeile>(par::editor_farbe8 + i)) = "128";
  parameter(par::stack_dos) = "7000";
  parameter(par::stack_win16) = "12000";
  parameter(par::stack_win32) = "20480";
  /* 6. The statements of the ON ERROR blocks. */
  parameter(par::on_error_index) = "ERRORMES = \"Fehler\" + STR$(OK) + STR$(OK2) + \" bei % #\"";
  parameter(static_cast<par::Zeile>(par::on_error_index + 1)) = "";
  parameter(par::on_error_datei) = "ERRORMES = \"Fehler\" + STR$(OK)";
  parameter(static_cast<par::Zeile>(par::on_error_datei + 1)) = "";
  /* 7. */
  parameter(par::masken_kopf) = "J";
  b.zustand[zst::java_bildtyp] = ".png";
  b.zustand[zst::java_speicher_compiler] = "128";
  b.zustand[zst::java_server] = kLoopback;
  b.zustand[zst::java_speicher_programm] = "64";
}

/* ------------------------------------------------------------ loading */

int arbeitsverzeichnis_pruefen(std::string& pfad) {
  std::string p = pfad;
  if (p.size() < 64) p.resize(64, ' ');
  int ergebnis = 0;
  if (pfad_pruefen(p, ergebnis) == 0) {
    pfad = p;
    return 0;
  }
  const std::string t = pfad_fehlertext(ergebnis);
  if (!t.empty()) fehlermeldung(t);
  return ergebnis;
}

void generierung_knopf_setzen() {
  const int ziel = static_cast<int>(parameter_zahl(par::gen_ziel));
  for (size_t i = 1; i < w().ziele.size(); ++i) {
    if (w().ziele[i].nummer == ziel)
      w().generierung_knopf = std::string(OEM("F9=Gener&ierung für: ")) + ohne_blanks(w().ziele[i].name);
  }
}

void parameter_laden() {
  Werkbank& b = w();
  /* 1, 2. The defaults and the standard key tables. */
  parameter_vorgaben();
  for (Tastentabelle t : {Tastentabelle::programm, Tastentabelle::editor, Tastentabelle::maskeneditor}) {
    for (int i = 1; i <= tasten_anzahl(t); ++i) taste(t, i) = taste_standard(t, i);
    tasten_vorgaben(t);
  }
  /* 3. The start directory, whole: a path cut to 64 characters would name
  ** another folder. */
  std::string start;
  verzeichnis_holen(start);
  b.startverzeichnis = start;
  parameter(par::arbeitsverzeichnis) = start;
  /* 4. */
  std::vector<std::string> z;
  int lesefehler = 0;
  const bool erststart = textdatei_lesen(parameter_datei(), par::kZeilen, z, lesefehler) != 0;
  std::string marke; /* line 122 as the file has it */
  if (erststart) {
    /* 5. No parameter file: every line empty. */
    z.clear();
    marke = "1";
    parameter(par::maskendesigner) = "1";
    /* the first start (on the sample) generates the C program that this
    ** system builds and starts, not a Java program that needs a Java run
    ** time; set before the working directory's question, since a
    ** workbench that ends at that question saves its parameters */
    parameter_zahl_setzen(par::gen_ziel, gen::kZielHier);
    b.erststart = 1;
    __gr_fontwidth(1, 0);
    knopfstil(zo_push_name);
    knopfstil(zo_radio_name);
    knopfstil(zo_check_name);
  } else {
    /* 6. */
    if (lesefehler != 0) {
      b.parameter_lesefehler = datei_unvollstaendig_gelesen(lesefehler);
      fehlermeldung(lesefehler_text(lesefehler, kDateiname));
      return;
    }
    marke = zeile(z, par::versionsmarke);
    /* 7 to 10. */
    tasten_aus_datei(z, Tastentabelle::editor, true);
    tasten_aus_datei(z, Tastentabelle::maskeneditor, true);
    tasten_aus_datei(z, Tastentabelle::programm, false);
    /* 11. Lines 3 and 4 keep their defaults when empty. */
    ganzzahl(z, par::menuestil);
    zahl_wenn(z, par::windowtiefe, [](double) { return true; });
    zahl_wenn(z, par::sperrtabelle, [](double) { return true; });
    generierte_farben_setzen(zeile(z, par::gen_farben) + zeile(z, par::gen_farben + 1) + zeile(z, par::gen_farben + 2));
  }
  /* 12. The working directory. */
  std::string pfad = zeile(z, par::arbeitsverzeichnis);
  if (erststart) pfad = win::current_directory() + "/Beispiel";
  if (!ohne_blanks(pfad).empty() && arbeitsverzeichnis_pruefen(pfad) == 0) parameter(par::arbeitsverzeichnis) = pfad;
  /* the first start's folder Beispiel gets the sample program */
  if (erststart && parameter(par::arbeitsverzeichnis) == pfad) beispiel_laden(pfad);
  /* 13. */
  nach_tabelle(z, par::feld_blinken, par::gen_openmodus);
  nach_tabelle(z, par::frei_31, par::reserviert_37);
  /* 14. */
  zahl_wenn(z, par::drucklaenge, [](double v) { return v > 0; });
  ganzzahl(z, par::gen_ziel);
  if (parameter_zahl(par::gen_ziel) == 0) parameter(par::gen_ziel) = "17";
  if (erststart) parameter_zahl_setzen(par::gen_ziel, gen::kZielHier);
  generierung_knopf_setzen();
  zahl_wenn(z, par::drucklaenge_macros, [](double v) { return v > 0; });
  if (parameter_zahl(par::drucklaenge_macros) < 24) parameter(par::drucklaenge_macros) = "24";
  /* 15. */
  nach_tabelle(z, par::piepton);
  if (parameter(par::piepton) == "N") bell_fl = 0;
  nach_tabelle(z, par::frei_42, par::auto_compilieren);
  nach_tabelle(z, par::gen_ganzzahlen, par::quellen_loeschen);
  /* 16. */
  parameter(par::werkbank_farben).clear();
  parameter(par::versionsmarke) = "1";
  for (par::Zeile n : {par::gen_meldungen, par::befehl_zuletzt, par::editor_suchtext, par::editor_ersetztext,
                       par::gen_schalter})
    nach_tabelle(z, n);
  /* 17. The directory history; lines 156 to 161 and the editor's lines. */
  for (int i = 1; i <= kVerzeichnisse; ++i) b.verzeichnis_historie[i] = zeile(z, par::verzeichnisse + i - 1);
  nach_tabelle(z, par::ressourcen_compiler, par::editor_fett);
  parameter_zahl_setzen(par::druck_rand, val(zeile(z, par::druck_rand)));
  nach_tabelle(z, par::editor_rollbalken);
  const double zeilen = val(zeile(z, par::editor_zeilen));
  parameter_zahl_setzen(par::editor_zeilen, zeilen == 0 ? 25 : zeilen);
  nach_tabelle(z, par::grafik_listendruck);
  ganzzahl(z, par::editor_einfuegen);
  /* 18. The editor colours: each line that is not blank. */
  for (int n = par::editor_rot; n < par::editor_rot + 15; ++n) zahl_wenn(z, n, [](double) { return true; });
  /* 19. */
  nach_tabelle(z, par::indexfeld_namen);
  zahl_wenn(z, par::stack_dos, [](double v) { return v >= 6000; });
  zahl_wenn(z, par::stack_win16, [](double v) { return v >= 8000; });
  zahl_wenn(z, par::stack_win32, [](double v) { return v >= 20480; });
  if (!erststart) ganzzahl(z, par::maskendesigner);
  nach_tabelle(z, par::raster_zeigen, par::unterprogramme_binden);
  for (int n = par::editor_farbe8; n < par::editor_farbe8 + 3; ++n) zahl_wenn(z, n, [](double) { return true; });
  /* 20. */
  nach_tabelle(z, par::recorder_datei);
  const std::string r195 = zeile(z, par::reserviert_195);
  parameter(par::reserviert_195) = ohne_blanks(r195).empty() ? "1" : r195;
  nach_tabelle(z, par::syntax_automatik);
  if (!zeile(z, par::on_error_index).empty()) {
    for (int n = par::on_error_index; n <= par::on_error_datei + 1; ++n) parameter(static_cast<par::Zeile>(n)) = zeile(z, n);
  }
  /* 21. */
  for (int n = par::einrueckung_if; n <= par::einrueckung_case; ++n)
    parameter_zahl_setzen(static_cast<par::Zeile>(n), val(zeile(z, n)));
  nach_tabelle(z, par::masken_kopf);
  /* 22. The run-time switches; line 1 is 1. */
  win_standard = 1;
  win_standard_farbe = 0;
  ret_fl = parameter(par::return_loescht) == "J" ? 1 : 0;
  parameter(par::menuestil) = "1";
  /* 23, 24. */
  parameter(par::werkbank_farben) = werkbank_farben_lesen();
  farbe = 9;
  /* 25. A file of an older version lacks "^S F10": it takes entry 15 and
  ** the entries 15 and 16 move down (entries from the file only). */
  if (marke.empty() && !zeile(z, tasten_zeile(Tastentabelle::editor, 15)).empty()) {
    std::string& e15 = taste(Tastentabelle::editor, 15);
    std::string& e16 = taste(Tastentabelle::editor, 16);
    std::string& e17 = taste(Tastentabelle::editor, 17);
    e17 = e16;
    e16 = e15;
    e15 = auf_zehn("^S");
    if (e17 == auf_zehn("^U F10")) {
      e15 = auf_zehn("^S F10");
      e17 = auf_zehn("^U F9");
    }
  }
  /* 26. The generation values start from the presets. */
  b.generierung.hintergrund = parameter(par::gen_hintergrund);
  const std::string fuell = ohne_blanks_hinten(parameter(par::gen_fuellzeichen));
  b.generierung.fuellzeichen = fuell.empty() ? "_" : fuell.substr(0, 1);
  b.generierung.testhilfe = parameter(par::gen_testhilfe);
  b.generierung.datumsformat = parameter(par::gen_datumsformat);
  b.generierung.datumstrenner = parameter(par::gen_datumstrenner);
  b.generierung.feldgrenzen = parameter(par::gen_feldgrenzen);
  b.generierung.folgepfad = parameter(par::gen_folgepfad);
  /* 27. Colours are pairs of digits; a text of anything else (which the
  ** split into lines 28 to 30 would not even write back as it was read)
  ** gives the standard colours too. */
  const std::string farben = ohne_blanks(generierte_farben());
  if (farben.empty() || farben.find_first_not_of("0123456789") != std::string::npos)
    generierte_farben_setzen(kStandardFarben);
  /* 28. The network switch of the file channels. */
  zo_seq_opmode = parameter(par::netzbetrieb) == "J" ? 1 : 0;
}

/* ------------------------------------------------------------ the writer */

std::string parameter_text() {
  Werkbank& b = w();
  std::string daten;
  for (int n = 1; n <= par::kZeilen; ++n) {
    std::string t;
    const ParameterZeile& p = kParameterTabelle[n - 1];
    if (n >= par::verzeichnisse && n < par::verzeichnisse + kVerzeichnisse) {
      t = ohne_blanks(b.verzeichnis_historie[n - par::verzeichnisse + 1]);
    } else if (p.form != Form::frei) {
      t = b.parameter[n];
    }
    daten += t + "\r\n";
  }
  return daten;
}

int parameter_schreiben() {
  const std::string daten = parameter_text();
  __zoclose(1);
  if (win::replace_file(parameter_datei(), daten) != 0) {
    const int fehler = win::last_error();
    fehlermeldung(schreibfehler_text(fehler, kDateiname, " beim Schreiben von "));
    return fehler;
  }
  /* the file is whole again: the workbench's own writes may follow */
  werkbank().parameter_lesefehler = false;
  return 0;
}

int parameter_sichern() { return werkbank().parameter_lesefehler ? 0 : parameter_schreiben(); }

}  // namespace zshell
