/*
** progparm: the frame of the parameter presets, masks 1 and 2 and the
** macros of their fields and keys (see progparm.h). The colour table
** (mask 3) is in farbmaske.cpp, "Sonstige Parameter" (mask 4) in
** sonstige.cpp.
**
** The masks work on copies of the parameter lines in the module's field
** variables: they are taken from the lines when the module starts and put
** back whenever a mask ends (saved or left), so what was typed is in force
** at once, and a save writes it.
*/
#include "workbench/genparams/progparm.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "masks/editor.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/genparams/parmintern.h"
#include "workbench/genparams/programmparameter.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/maskdesign/pruefung.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/maskenregel.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"

namespace genparam {

using namespace zshell;

namespace {

ParmDialog g_parm;

/* ------------------------------------------------------------ the presets and the mask */

/* A one-character setting: its first character, blank when empty. */
std::string zeichen1(const std::string& t) { return t.empty() ? " " : t.substr(0, 1); }

struct Zuordnung {
  STRING ParmDialog::*feld;
  par::Zeile zeile;
};

const Zuordnung kAttributZeilen[] = {
    {&ParmDialog::aenderbar, par::feld_aenderbar},     {&ParmDialog::anzeige, par::feld_anzeige},
    {&ParmDialog::autoende, par::feld_autoende},       {&ParmDialog::feldart, par::feld_art},
    {&ParmDialog::datei, par::feld_indexdatei},        {&ParmDialog::feldname, par::feld_variable},
    {&ParmDialog::sonderzeichen, par::feld_sonderzeichen}, {&ParmDialog::schreibweise, par::feld_schreibweise},
    {&ParmDialog::zeichen, par::feld_zeichen},         {&ParmDialog::schluessel, par::feld_schluessel},
    {&ParmDialog::attribut, par::feld_darstellung},    {&ParmDialog::blinken, par::feld_blinken},
    {&ParmDialog::vorzeichen, par::feld_vorzeichen},   {&ParmDialog::macro_vor, par::feld_macro_vor},
    {&ParmDialog::macro_nach, par::feld_macro_nach},   {&ParmDialog::hilfetext, par::feld_hilfetext},
    {&ParmDialog::flucht, par::gen_escape},            {&ParmDialog::ganzzahlen, par::gen_ganzzahlen},
    {&ParmDialog::trenner, par::gen_datumstrenner},    {&ParmDialog::fuellzeichen, par::gen_fuellzeichen},
    {&ParmDialog::folgepfad, par::gen_folgepfad},      {&ParmDialog::openmodus, par::gen_openmodus},
};

void macro48_hintergrund(Modul&);
void macro49_datum(Modul&);

}  // namespace

ParmDialog& parm() { return g_parm; }

void fehlerposition_anwenden() {
  ParmDialog& d = parm();
  if (d.fehlerposition <= 0) return;
  std::string tasten = "\xff\x47"; /* Home, then right to the position */
  for (int k = 1; k < d.fehlerposition; ++k) tasten += "\xff\x4d";
  __puff_ein(tasten.c_str());
  d.fehlerposition = 0;
}

void presets_in_maske() {
  ParmDialog& d = parm();
  for (const Zuordnung& z : kAttributZeilen) fest_setzen(d.*z.feld, parameter(z.zeile));
  kreuz(d.testhilfe, parameter_ja(par::gen_testhilfe) ? "J" : "N");
  kreuz(d.feldgrenzen, parameter_ja(par::gen_feldgrenzen) ? "J" : "N");
}

void presets_aus_maske() {
  ParmDialog& d = parm();
  for (const Zuordnung& z : kAttributZeilen) {
    const std::string t = feld(d.*z.feld);
    /* a blank is a fill character of its own; elsewhere it is no value */
    parameter(z.zeile) = z.zeile == par::gen_fuellzeichen ? zeichen1(t) : ohne_blanks_hinten(t);
  }
  parameter_ja_setzen(par::gen_testhilfe, ja_nein(d.testhilfe) == "J");
  parameter_ja_setzen(par::gen_feldgrenzen, ja_nein(d.feldgrenzen) == "J");
}

namespace {

/* ------------------------------------------------------------ helpers */

void ende(Modul& m) {
  m.sprung = 1;
  m.mnr = 0;
}

void springen(Modul& m, int f) {
  m.fenr = f;
  m.sprung = 1;
}

/* The field is passed over (a before-field macro): on in the direction
** the input moves, also through an end-of-input run. */
void ueberspringen(Modul& m) { m.nextfld = 1; }

/* The current field is being left by the end-of-input run (F12 or the
** save button): a failed check then only reports. */
bool im_durchlauf() { return zolm::durchlauf != 0; }

/* A failed check of an after-field macro: the error box, and the cursor
** kept in the field unless the end-of-input run goes on through it. */
void pruef_fehler(Modul& m, const std::string& text, int position) {
  fehlermeldung(text);
  parm().fehlerposition = position;
  if (!im_durchlauf()) feld_bleibt(m);
}

/* The state the designer's checks read, filled from mask 1. The "$" rule
** takes the data type of the field the mask designer edited last; before
** the designer has edited one, a preset counts as alphanumeric. */
zmask::Maskenzustand& pruefzustand() {
  static zmask::Maskenzustand z;
  ParmDialog& d = parm();
  z.feldart = zeichen1(feld(d.feldart));
  z.felddatei = feld(d.datei);
  z.feldname = feld(d.feldname);
  z.feldzeichen = feld(d.zeichen);
  z.feldschluessel = feld(d.schluessel);
  const std::string& format = zmask::masken_zustand().erstes_formatzeichen;
  z.erstes_formatzeichen = format.empty() ? "&" : format;
  return z;
}

/* A field of mask 1 shown again. */
void zeigen_feld(int f) { __hanzg(f); }

/* ------------------------------------------------------------ start-up */

void macro1_vorgaben(Modul&) { gemeinsame_vorgaben(); }

void macro2_start(Modul& m) {
  ParmDialog& d = parm();
  presets_in_maske();
  for (int n : {48, 49, 22, 50}) {
    if (macro_rufen(m, n)) return;
  }
  ereignis_binden(m, 139, 51);
  taste(m, 23, 52, OEM("Rücksprung"));
  d.hilfeseite.clear();
  m.fenr = 1;
  switch (werkbank().menuewahl) {
    case 81:
      d.hilfeseite = "KAP_2B\\023_Voreinstellung_Generierungs_Parameter.html";
      m.mnr = kGenerierungsVorgaben;
      return;
    case 82:
      d.hilfeseite = "KAP_2B\\024_Voreinstellung_Maskenfeld_Attribute.html";
      m.mnr = kFeldAttribute;
      return;
    case 83:
      d.hilfeseite = "KAP_2B\\025_Sonstige_Parameter.html";
      sonstige_anzeigen();
      m.mnr = kSonstige;
      return;
    case 87:
      d.hilfeseite = "KAP_2B\\029_Farben_ZOLM_GENERATOR_C.html";
      macro_rufen(m, 53);
      ende(m);
      return;
    case kWahlProgrammfarben:
      d.hilfeseite = "KAP_2B\\029_Farben_ZOLM_GENERATOR_C.html";
      programmfarben_maske(m);
      ende(m);
      return;
    case 84: case 85: case 86: case 88: case 89: case 90: case 91: case 187: {
      const int mnr = m.mnr, fenr = m.fenr;
      if (programm_rufen(m, "progpar2")) return;
      m.mnr = mnr;
      m.fenr = fenr;
      ende(m);
      return;
    }
    default:
      m.mnr = kFeldAttribute;
  }
}

/* Macro 3: the working directory in the header line. */
void macro3_kopf(Modul& m) { kopfzeile(m, 54, 55); }

void macro54_f11(Modul& m) { arbeitsverzeichnis_aendern(m, true, 3); }
void macro55_klick(Modul& m) { arbeitsverzeichnis_aendern(m, false, 3); }

/* Macro 50: the module's standard keys. */
void macro50_tasten(Modul& m) {
  standard_tasten(m, 89, 90);
  __anzeig_icons(0);
}

/* Macro 56: the main window's caption for the mask in force. */
void macro56_titel(Modul& m) {
  const char* zusatz = m.mnr == kGenerierungsVorgaben ? " Voreinstellung Generierungs-Parameter"
                       : m.mnr == kSonstige           ? " Sonstige Parameter"
                                                      : " Voreinstellung Maskenfeld-Attribute";
  const std::string t = werkbank().titel + zusatz;
  __gr_header(const_cast<char*>(t.c_str()));
}

void macro51_nichts(Modul&) {}

/* Macro 52: Esc. On the mask's first field the module ends, elsewhere the
** cursor goes to field 1; nothing is written. */
void macro52_esc(Modul& m) {
  if (m.fenr >= 1) __hanzg(m.fenr);
  if (macro_rufen(m, 22)) return;
  const bool erstes = !m.frf || m.fenr < 1 || m.frf[m.fenr] <= 1;
  if (erstes) {
    presets_aus_maske();
    if (m.mnr == kSonstige) sonstige_nehmen();
    ende(m);
  } else {
    springen(m, 1);
  }
}

/* Macro 22: the colour keys and the click handler off. */
void macro22_farbtasten_aus(Modul& m) {
  for (int k = 25; k <= 28; ++k) taste_aus(m, k);
  ereignis_binden(m, 132, 0);
}

void macro89_hilfe(Modul&) { hilfeseite_oeffnen(parm().hilfeseite); }
void macro90_neu(Modul& m) { dform(m); }

/* ------------------------------------------------------------ mask 1 */

void macro4_tasten(Modul& m) {
  for (int n : {56, 50}) {
    if (macro_rufen(m, n)) return;
  }
  taste(m, 8, 57, "@g_editv.ico,Editieren Macro-vorher");
  taste(m, 9, 58, "@g_editn.ico,Editieren Macro-nachher");
  taste(m, 10, 59, "@g_edit.ico,Editieren Macro");
  taste(m, 12, 60, "@g_save.ico,Speichern");
  zo_enab[2] = 1;
  __anzeig_icons(0);
}

void tasten_aus_2_7(Modul& m) {
  taste_aus(m, 2);
  taste_aus(m, 7);
  zo_enab[2] = 1;
  __anzeig_icons(0);
}

void macro5_einfach(Modul& m) { tasten_aus_2_7(m); }

/* Macro 61: whether the field kind carries a file. */
void macro61_dateiart(Modul&) {
  const std::string a = zeichen1(feld(parm().feldart));
  parm().dateiart = a.find_first_of("DBPRLC") == 0 ? 1 : 0;
}

void macro6_datei_vor(Modul& m) {
  if (macro_rufen(m, 61)) return;
  if (!parm().dateiart) {
    fest_setzen(parm().datei, "");
    zeigen_feld(kAttDatei);
    ueberspringen(m);
    return;
  }
  taste(m, 2, 62, "@g_auswd.ico,Auswahl Dateien");
  taste(m, 7, 63, "@g_histd.ico,Auswahl Dateien (Historie)");
  zo_enab[2] = 1;
  __anzeig_icons(0);
}

/* Macro 7: the file must have a description. */
void macro7_datei_nach(Modul& m) {
  zmask::Maskenzustand& z = pruefzustand();
  zmask::datei_pruefen(z);
  if (!z.pruef_fehler) return;
  if (z.pruef_dateiauswahl) {
    __puff3(0, e_f[2]->p);
    if (!im_durchlauf()) feld_bleibt(m);
    return;
  }
  pruef_fehler(m, z.pruef_meldung, 0);
}

void macro8_feldname_vor(Modul& m) {
  if (macro_rufen(m, 61)) return;
  if (!parm().dateiart && zeichen1(feld(parm().feldart)) != "H") {
    fest_setzen(parm().feldname, "");
    zeigen_feld(kAttFeldname);
    ueberspringen(m);
    return;
  }
  taste(m, 2, 64, "@g_auswf.ico,Auswahl Dateifelder");
  taste_aus(m, 7);
  zo_enab[2] = 1;
  __anzeig_icons(0);
  fehlerposition_anwenden();
}

/* Macro 9: the field name, as the mask designer checks a field's. The
** lengths of the file field are not checked: a preset has none. */
void macro9_feldname_nach(Modul& m) {
  zmask::Maskenzustand& z = pruefzustand();
  if (!zdesc::is_blank(z.felddatei)) zustand(zst::datei) = z.felddatei;
  zmask::feldname_pruefen(z);
  if (!z.pruef_fehler || z.pruef_nummer >= 24) return;
  pruef_fehler(m, z.pruef_meldung, z.pruef_position);
}

void macro10_radio(Modul& m) {
  zmask::Maskenzustand& z = pruefzustand();
  zmask::radiozeichen_pruefen(z);
  if (z.pruef_fehler) pruef_fehler(m, z.pruef_meldung, 0);
}

void macro11_schluessel(Modul& m) {
  zmask::Maskenzustand& z = pruefzustand();
  zmask::schluessel_pruefen(z);
  if (z.pruef_fehler) pruef_fehler(m, z.pruef_meldung, 0);
}

void macro_feld_vor(Modul& m) {
  taste(m, 2, 66, "@g_auswm.ico,Auswahl Macros");
  taste(m, 7, 67, "@g_histm.ico,Auswahl Macros (Historie)");
  zo_enab[2] = 1;
  __anzeig_icons(0);
  fehlerposition_anwenden();
}

/* Macro 68: the characters of the macro name of a macro field (a blank
** field names no macro). */
void macroname(Modul& m, STRING s) {
  const std::string name = ohne_blanks_hinten(feld(s));
  if (name.empty()) return;
  zmask::Maskenzustand& z = pruefzustand();
  zmask::macroname_pruefen(z, name);
  if (z.pruef_fehler) pruef_fehler(m, z.pruef_meldung, z.pruef_position);
}
void macro13_vor_nach(Modul& m) { macroname(m, parm().macro_vor); }
void macro15_nach_nach(Modul& m) { macroname(m, parm().macro_nach); }

void macro16_hilfetext_vor(Modul& m) {
  tasten_aus_2_7(m);
  taste_aus(m, 24);
}

/* Macro 17: before the save button: the end-of-input run saves at once,
** otherwise input end is bound to the save. */
void macro17_knopf_vor(Modul& m) {
  if (im_durchlauf()) {
    macro_rufen(m, 69);
    return;
  }
  taste(m, 24, 69, "PROGPARM.SPEICHERN.VORBELEGUNG");
}

/* Macro 18: the buttons "F12 = &Speichern": the end-of-input key, from
** field 1, so that every field is left and checked before the save. */
void macro18_speichern_knopf(Modul& m) {
  parm().farben_per_knopf = 0;
  __puff3(0, "\x05");
  springen(m, 1);
}

/* Macro 69: save of mask 1. */
void macro69_speichern(Modul& m) {
  presets_aus_maske();
  if (parameter_schreiben() != 0) {
    feld_bleibt(m);
    return;
  }
  taste_aus(m, 24);
  ende(m);
}

/* F8 and F9: to the macro field, F10 typed there when it holds a name. */
void zum_macrofeld(Modul& m, int f, STRING s) {
  taste_aus(m, 27);
  springen(m, f);
  if (!zdesc::is_blank(feld(s))) __puff3(0, e_f[10]->p);
}
void macro57_f8(Modul& m) { zum_macrofeld(m, kAttMacroVor, parm().macro_vor); }
void macro58_f9(Modul& m) { zum_macrofeld(m, kAttMacroNach, parm().macro_nach); }

/* Macro 59: F10 edits the macro of a macro field. */
void macro59_f10(Modul& m) {
  ParmDialog& d = parm();
  if (m.fenr != kAttMacroVor && m.fenr != kAttMacroNach) {
    if (!zdesc::is_blank(feld(d.macro_vor)))
      zum_macrofeld(m, kAttMacroVor, d.macro_vor);
    else
      zum_macrofeld(m, kAttMacroNach, d.macro_nach);
    return;
  }
  const std::string name = ohne_blanks(feld(m.fenr == kAttMacroVor ? d.macro_vor : d.macro_nach));
  if (name.empty()) return;
  zustand(zst::macro) = name;
  zedit::Editorprogramm& e = zedit::editorprogramm();
  e.macro_name = name;
  e.startzeile = e.startspalte = 1;
  e.designer = 0;
  e.suchmodus = 0;
  if (programm_rufen(m, "progfull")) return;
  dform(m);
  macro_rufen(m, 56);
  springen(m, m.fenr);
}

void macro60_f12(Modul&) { __puff3(0, "\x05"); }

/* The selection lists: the chosen name into the field, on to the next. */
void gewaehlt(Modul& m, STRING s, const std::string& wert) {
  fest_setzen(s, wert);
  __hanzg(m.fenr);
  __puff_ein("\xff\x50");
}

void macro62_dateien(Modul& m) {
  if (dateien_auswahl(1, 4, 20, ohne_blanks(feld(parm().datei))) == 1)
    gewaehlt(m, parm().datei, ohne_blanks(text(feldvariablen(zdesc::kZOLMDLIB)[1])));
}

void macro64_felder(Modul& m) {
  if (felder_auswahl(1, 4, 29, ohne_blanks(feld(parm().datei)), "") == 1)
    gewaehlt(m, parm().feldname, ohne_blanks(text(feldvariablen(zdesc::kZOLMDLIB)[2])));
}

void macro66_macros(Modul& m) {
  STRING s = m.fenr == kAttMacroNach ? parm().macro_nach : parm().macro_vor;
  if (macros_auswahl(ohne_blanks(feld(s))) != 1) return;
  const std::string name = ohne_blanks(text(feldvariablen(zdesc::kZOLMMLIB)[1]));
  zustand(zst::macro) = name;
  gewaehlt(m, s, name);
}

/* The histories of files and macros (F7): the chosen entry into the
** field, on to the next; nothing chosen keeps the cursor in the field.
** DEL in the list removes an entry (macros 107, 108). */
std::string& macro_historie(int i) { return zedit::editorprogramm().historie[i]; }

void macro63_dateihistorie(Modul& m) {
  const int k = liste_waehlen(m, "Dateien (Historie)", "Keine Historie-Dateien vorhanden", datei_historie,
                              kProgrammHistorie, {.breite = 20}, 107);
  if (k == 0) return feld_bleibt(m);
  gewaehlt(m, parm().datei, ohne_blanks(datei_historie(k)));
}

void macro67_macrohistorie(Modul& m) {
  const int k = liste_waehlen(m, "Macros (Historie)", "Keine Historie-Macros vorhanden", macro_historie,
                              zedit::kMacroHistorie, {.breite = 40}, 108);
  if (k == 0) return feld_bleibt(m);
  const std::string name = ohne_blanks(macro_historie(k));
  zustand(zst::macro) = name;
  gewaehlt(m, m.fenr == kAttMacroNach ? parm().macro_nach : parm().macro_vor, name);
}

void macro107_datei_loeschen(Modul& m) { historieneintrag_loeschen(m, datei_historie, kProgrammHistorie, false); }
void macro108_macro_loeschen(Modul& m) {
  historieneintrag_loeschen(m, macro_historie, zedit::kMacroHistorie, false);
}

/* ------------------------------------------------------------ mask 2 */

void macro19_tasten(Modul& m) {
  for (int n : {56, 50}) {
    if (macro_rufen(m, n)) return;
  }
  taste(m, 24, 70, "Speichern");
  taste(m, 12, 60, "@g_save.ico,Speichern");
  __anzeig_icons(0);
}

/* Macros 48 and 49: the combo texts of the presets; a stored letter that
** is none of the four shows RAND and becomes "R", a date format none of
** the three TTMMJJJJ and "1". */
void macro48_hintergrund(Modul&) {
  std::string& c = parameter(par::gen_hintergrund);
  if (c.empty() || std::strchr("NRIF", c[0]) == nullptr) c = "R";
  c = c.substr(0, 1);
  setzen(parm().hintergrund, hintergrund_text(c));
}

void macro49_datum(Modul&) {
  std::string& c = parameter(par::gen_datumsformat);
  if (datumsformat_code(datumsformat_text(c)) != c) c = "1";
  setzen(parm().datumsformat, datumsformat_text(c));
}

void macro20_datum_nach(Modul&) {
  const std::string c = datumsformat_code(feld(parm().datumsformat));
  if (!c.empty()) parameter(par::gen_datumsformat) = c;
}

void macro21_hintergrund_nach(Modul&) {
  const std::string c = hintergrund_code(feld(parm().hintergrund));
  if (!c.empty()) parameter(par::gen_hintergrund) = c;
}

/* Macro 70: save of mask 2 (and of the colour table opened from it, or
** from the menu). */
void macro70_speichern(Modul& m) {
  if (!farben_speichern_vorbereiten(m)) return;
  if (programmfarben_speichern()) {
    /* a program's table: its caller stores it in the program description */
    macro_rufen(m, 22);
    taste_aus(m, 24);
    ende(m);
    return;
  }
  presets_aus_maske();
  if (parameter_schreiben() != 0) {
    feld_bleibt(m);
    return;
  }
  macro_rufen(m, 22);
  taste_aus(m, 24);
  ende(m);
}

/* ------------------------------------------------------------ help of mask 1 */

const char* feldhilfe(int maske, int f) {
  static const char* const kTexte[] = {
      OEM("Feld änderbar ? (J/N)"),
      "Anzeigen Feldinhalt immer oder erst bei Feldansprung ? (I/A)",
      "Feldeingabe automatisch beenden wenn das Feld voll ist ? (J/N)",
      "Masken-,Hilfs-,Dateifeld,Button,DefPushbutton,Checkbox,Radiob.,Listbox,SysDatm",
      "Indexdatei-Name",
      "Variablen-Name",
      OEM("Sonderzeichen zulässig ? (J/N)"),
      OEM("Groß-, Kleinbuchstaben, alle oder Passwort ? (G/K/A/P)"),
      OEM("Zulässige Eingabezeichen"),
      OEM("Schlüsselnummer für Blättern in Indexdatei"),
      "Normal, dopp.hell, invers, matt invers, standard, Ueberschrift, Meldung",
      "Blinken ? (J/N)",
      "Vorzeichen ? (J/N)",
      "Macro vor der Feldeingabe",
      "Macro nach der Feldeingabe",
  };
  if (maske != kFeldAttribute || f < 1 || f > static_cast<int>(std::size(kTexte))) return nullptr;
  return kTexte[f - 1];
}

/* ------------------------------------------------------------ the tables */

struct ParmTabellen {
  std::vector<std::string> speicher;
  std::vector<MaskenFeld> felder[5];
  std::vector<MaskenText> texte[5];
  std::vector<MaskenBox> boxen[5];
  std::vector<MaskenDef> masken;
};

ParmTabellen& tabellen() {
  static ParmTabellen t;
  if (!t.masken.empty()) return t;
  ParmDialog& d = parm();
  t.speicher.reserve(200);
  auto feld_neu = [](int maske, const Regel& r, STRING* text, double* zahl = nullptr, const char* steuerung = nullptr,
                       STRING* bezug = nullptr, const char* beschriftung = nullptr) {
    t.speicher.push_back(beschreibung(r));
    if (r.art == 'C') t.speicher.back()[28] = 'N'; /* Space ticks a check box and the input stays on it */
    t.felder[maske].push_back(MaskenFeld{t.speicher.back().c_str(), text, zahl, steuerung, bezug, beschriftung});
  };
  auto text_neu = [](int maske, int zeile, int spalte, const char* text) {
    t.texte[maske].push_back(MaskenText{zeile, spalte, text});
  };
  const char* kSpeichern = "ZOLM_TYPE_01;;;;J;;L;A;";

  /* mask 1 "Voreinstellung Maskenfeld-Attribute" */
  text_neu(1, 5, 22, OEM("Änderbar"));
  text_neu(1, 5, 48, "Anzeige");
  text_neu(1, 5, 68, "Auto-Ende");
  text_neu(1, 6, 3, "Feldart");
  text_neu(1, 6, 22, "Dateiname");
  text_neu(1, 6, 48, "Feldname");
  text_neu(1, 7, 3, "Sonderzeichen");
  text_neu(1, 7, 22, "Schreibweise");
  text_neu(1, 7, 48, "Zul.Zeichen");
  text_neu(1, 8, 3, OEM("Schlüssel-Nr"));
  text_neu(1, 8, 22, "Attribut");
  text_neu(1, 8, 48, "Blinken");
  text_neu(1, 8, 68, "Vorzeichen");
  text_neu(1, 9, 3, "Macro vor");
  text_neu(1, 10, 3, "Macro nach");
  text_neu(1, 11, 3, "Hilfe-Text");
  feld_neu(1, {5, 38, 1, 'M', 'D', true, 'G', "JN", 4, 0}, &d.aenderbar);
  feld_neu(1, {5, 60, 1, 'M', 'D', true, 'G', "IA", 5, 0}, &d.anzeige);
  feld_neu(1, {5, 79, 1, 'M', 'D', true, 'G', "JN", 5, 0}, &d.autoende);
  feld_neu(1, {6, 18, 1, 'M', 'D', true, 'G', "MHDBPCRLS", 5, 0}, &d.feldart);
  feld_neu(1, {6, 38, 8, 'M', 'D', true, 'G', "", 6, 7}, &d.datei);
  feld_neu(1, {6, 60, 20, 'M', 'D', true, 'G', "", 8, 9}, &d.feldname);
  feld_neu(1, {7, 18, 1, 'M', 'D', true, 'G', "JN", 5, 0}, &d.sonderzeichen);
  feld_neu(1, {7, 38, 1, 'M', 'D', true, 'G', "GKAP", 5, 0}, &d.schreibweise);
  feld_neu(1, {7, 60, 20, 'M', 'D', true, 'A', "", 5, 10}, &d.zeichen);
  /* blank or a digit: a key the file does not have fails the key check */
  feld_neu(1, {8, 18, 1, 'M', 'D', true, 'A', "", 5, 11}, &d.schluessel);
  feld_neu(1, {8, 38, 1, 'M', 'D', true, 'G', "NDIMSUE", 5, 0}, &d.attribut);
  feld_neu(1, {8, 60, 1, 'M', 'D', true, 'G', "JN", 5, 0}, &d.blinken);
  feld_neu(1, {8, 79, 1, 'M', 'D', true, 'G', "JN", 5, 0}, &d.vorzeichen);
  feld_neu(1, {9, 18, 32, 'M', 'D', true, 'G', "", 12, 13}, &d.macro_vor);
  feld_neu(1, {10, 18, 32, 'M', 'D', true, 'G', "", 14, 15}, &d.macro_nach);
  feld_neu(1, {12, 3, 77, 'M', 'D', true, 'A', "", 16, 0}, &d.hilfetext);
  feld_neu(1, {16, 30, 22, 'P', 'N', true, 'A', "", 17, 18}, nullptr, nullptr, kSpeichern, nullptr,
           "F12 = &Speichern");

  /* mask 2 "Voreinstellung Generierungs-Parameter" */
  text_neu(2, 4, 3, OEM("Testhilfe für Macros generieren ?"));
  text_neu(2, 5, 3, OEM("Feldgrenzen prüfen ?"));
  text_neu(2, 7, 3, "Fluchttaste ESC oder HOME ? (E/H)");
  text_neu(2, 8, 3, "Generieren Integer-Arrays SHORT oder LONG (2 oder 4 Bytes) ? (S/L)");
  text_neu(2, 10, 3, "Datumsformat");
  text_neu(2, 10, 45, "Trennzeichen bei Datum");
  text_neu(2, 12, 3, "Maskenhintergrund");
  text_neu(2, 12, 45, OEM("Füllzeichen für Leerstellen"));
  text_neu(2, 14, 3, OEM("Laufwerk/Pfad für Folgeprogramme und Dateien"));
  text_neu(2, 14, 69, "Open-Modus");
  feld_neu(2, {4, 74, 1, 'C', 'S', true, 'A', "", 19, 0}, &d.testhilfe);
  feld_neu(2, {5, 74, 1, 'C', 'S'}, &d.feldgrenzen);
  feld_neu(2, {7, 74, 1, 'M', 'D', true, 'G', "EH"}, &d.flucht);
  feld_neu(2, {8, 74, 1, 'M', 'D', true, 'G', "SL"}, &d.ganzzahlen);
  feld_neu(2, {10, 25, 11, 'L', 'N', true, 'A', "", 0, 20}, &d.datumsformat, nullptr, "ON00N00011N00NN", &d.datum_liste);
  feld_neu(2, {10, 74, 1, 'M', 'D', true, 'A', "./-"}, &d.trenner);
  feld_neu(2, {12, 25, 11, 'L', 'N', true, 'A', "", 0, 21}, &d.hintergrund, nullptr, "ON00N00011N",
           &d.hintergrund_liste);
  feld_neu(2, {12, 74, 1, 'M', 'D', true, 'A'}, &d.fuellzeichen);
  feld_neu(2, {15, 3, 64, 'M', 'D', true, 'A'}, &d.folgepfad);
  feld_neu(2, {15, 74, 1, 'M', 'D', true, 'G', "SME", 22, 0}, &d.openmodus);
  feld_neu(2, {18, 20, 42, 'B', 'N', true, 'A', "", 0, 23}, nullptr, nullptr, "ZOLM_TYPE_03;;;;J;;L;A;", nullptr,
           "MS-DOS-Far&ben im generierten Programm >>");
  feld_neu(2, {21, 31, 20, 'P', 'N', true, 'A', "", 0, 18}, nullptr, nullptr, kSpeichern, nullptr,
           "F12 = &Speichern");

  farbmaske_tabellen(t.speicher, t.felder[3], t.texte[3], t.boxen[3]);
  sonstige_tabellen(t.speicher, t.felder[4], t.texte[4]);

  auto maske = [](int nr, int zeilen, int spalten, int rahmen, const char* titel) {
    MaskenDef md{zeilen, spalten, rahmen, 0, titel};
    md.texte = t.texte[nr].data();
    md.texte_anzahl = static_cast<int>(t.texte[nr].size());
    md.felder = t.felder[nr].data();
    md.felder_anzahl = static_cast<int>(t.felder[nr].size());
    md.boxen = t.boxen[nr].data();
    md.boxen_anzahl = static_cast<int>(t.boxen[nr].size());
    return md;
  };
  t.masken.push_back(maske(1, 0, 80, 0, "Voreinstellung Maskenfeld-Attribute"));
  t.masken.back().macro_vor = 3;
  t.masken.back().datum = 1;
  t.masken.push_back(maske(2, 0, 80, 0, "Voreinstellung Generierungs-Parameter"));
  t.masken.back().macro_vor = 3;
  t.masken.push_back(maske(3, 12, 78, 4, d.farbtitel));
  t.masken.back().wy = 9;
  t.masken.back().wx = 2;
  t.masken.push_back(maske(4, 0, 80, 0, "Sonstige Parameter"));
  t.masken.back().macro_vor = 3;
  return t;
}

void variablen(Modul&) {
  ParmDialog& d = parm();
  auto text = [](int n) { return __minit(n, 1); };
  for (const Zuordnung& z : kAttributZeilen) d.*z.feld = nullptr;
  d.aenderbar = text(1);
  d.anzeige = text(1);
  d.autoende = text(1);
  d.feldart = text(1);
  d.datei = text(8);
  d.feldname = text(20);
  d.sonderzeichen = text(1);
  d.schreibweise = text(1);
  d.zeichen = text(20);
  d.schluessel = text(1);
  d.attribut = text(1);
  d.blinken = text(1);
  d.vorzeichen = text(1);
  d.macro_vor = text(32);
  d.macro_nach = text(32);
  d.hilfetext = text(77);
  for (STRING* s : {&d.testhilfe, &d.feldgrenzen}) {
    *s = __hinit(1);
    setzen(*s, " ");
  }
  d.flucht = text(1);
  d.ganzzahlen = text(1);
  d.trenner = text(1);
  d.fuellzeichen = text(1);
  d.folgepfad = text(64);
  d.openmodus = text(1);
  d.datumsformat = __hinit(12);
  d.hintergrund = __hinit(12);
  d.datum_liste = __hinit(40);
  setzen(d.datum_liste, "TTMMJJJJ;MMTTJJJJ;JJJJMMTT");
  d.hintergrund_liste = __hinit(40);
  setzen(d.hintergrund_liste, "NORMAL;RAND;INVERS;FARBE");
  sonstige_variablen();
}

const MacroEintrag kMacros[] = {
    {1, macro1_vorgaben},        {2, macro2_start},          {3, macro3_kopf},
    {4, macro4_tasten},          {5, macro5_einfach},        {6, macro6_datei_vor},
    {7, macro7_datei_nach},      {8, macro8_feldname_vor},   {9, macro9_feldname_nach},
    {10, macro10_radio},         {11, macro11_schluessel},   {12, macro_feld_vor},
    {13, macro13_vor_nach},      {14, macro_feld_vor},       {15, macro15_nach_nach},
    {16, macro16_hilfetext_vor}, {17, macro17_knopf_vor},    {18, macro18_speichern_knopf},
    {19, macro19_tasten},        {20, macro20_datum_nach},   {21, macro21_hintergrund_nach},
    {22, macro22_farbtasten_aus}, {48, macro48_hintergrund}, {49, macro49_datum},
    {50, macro50_tasten},        {51, macro51_nichts},       {52, macro52_esc},
    {54, macro54_f11},           {55, macro55_klick},        {56, macro56_titel},
    {57, macro57_f8},            {58, macro58_f9},           {59, macro59_f10},
    {60, macro60_f12},           {61, macro61_dateiart},     {62, macro62_dateien},
    {63, macro63_dateihistorie}, {64, macro64_felder},       {66, macro66_macros},
    {67, macro67_macrohistorie}, {69, macro69_speichern},    {70, macro70_speichern},
    {107, macro107_datei_loeschen}, {108, macro108_macro_loeschen},
    {89, macro89_hilfe},         {90, macro90_neu},
};

std::vector<MacroEintrag>& alle_macros() {
  static std::vector<MacroEintrag> v = [] {
    std::vector<MacroEintrag> a(std::begin(kMacros), std::end(kMacros));
    farbmaske_macros(a);
    sonstige_macros(a);
    return a;
  }();
  return v;
}

const ModulDef& modul_def() {
  static const ModulDef d = [] {
    ParmTabellen& t = tabellen();
    std::vector<MacroEintrag>& a = alle_macros();
    return ModulDef{"progparm", false, t.masken.data(), static_cast<int>(t.masken.size()), a.data(),
                    static_cast<int>(a.size()), variablen, 0, feldhilfe};
  }();
  return d;
}

}  // namespace

Modul& parm_modul() {
  static Modul& m = *new Modul{modul_def()};
  return m;
}

/* One call of the module. The colour table counts as loaded from the
** preset only after this call loaded it: a table that an earlier call
** loaded, changed and abandoned is never stored as the preset. */
int progparm() {
  parm().farben_geladen = false;
  return modul_starten(parm_modul());
}

}  // namespace genparam
