/*
** proggenr: the frame of the generation dialog, its masks and the macros
** of its fields and keys (see proggenr.h for the parts).
**
** The masks are built once from the descriptor rules below (row, column,
** length, kind), so that every field reads as its row of the mask tables.
** Mask 1 re-applies the dependent field states after every build (its
** after-display macro 78): a nested mask or a redraw builds it from the
** descriptors anew, which would otherwise make read-only fields editable.
*/
#include "workbench/genparams/proggenr.h"
#include "workbench/genparams/progparm.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "masks/editor.h"
#include "core/keys.h"
#include "masks/masks.h"
#include "masks/resdlg.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "values/zstring.h"
#include "workbench/shell/feldregel.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/maskenregel.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"

namespace genparam {

using namespace zshell;

namespace {

Werkbank& w() { return werkbank(); }
// The one state record of the module. The mask tables hold the addresses of its members, so it
// must stay in place for the whole run; dialog() hands it out.
Dialog g_dialog;
// Replacement for the colour editing of macro 61. While it is null the built-in path runs; once
// farbtabelle_eintragen has set it, macro 61 calls it and does nothing else.
Farbtabelle g_farbtabelle = nullptr;

/* The tables of the module, made once: descriptor texts live as long as
** the program. */
struct Tabellen {
  // The descriptor strings themselves. Each MaskenFeld keeps only a c_str() into this vector, so
  // it must not reallocate or change after a field has been added.
  std::vector<std::string> texte_speicher;
  // Fields and captions are indexed by mask number, 1 to 7. Index 0 stays unused, and mask 4 has
  // an empty list in both.
  std::vector<std::vector<MaskenFeld>> felder;
  std::vector<std::vector<MaskenText>> texte;
  // The finished masks in ascending number, so mask 1 stands at index 0. A filled vector also
  // marks the tables as built.
  std::vector<MaskenDef> masken;
};

Tabellen& tabellen();

/* ------------------------------------------------------------ small helpers */

/* The caption of a button of a mask, as its 127-character variable. */
void knopf_setzen(Modul& m, int maske, int feld, const std::string& text) {
  Tabellen& t = tabellen();
  (void)t;
  // The variable is null when the button has none; the call then has no effect.
  STRING s = m.tab[static_cast<size_t>(maske)].knopf[static_cast<size_t>(feld)];
  if (!s) return;
  std::string k = text;
  // Padding with blanks up to 127 wipes the rest of a longer earlier caption. An empty text
  // therefore gives a blank caption, as macro 20 uses it when no program is named.
  if (k.size() < 127) k.resize(127, ' ');
  setzen(s, k);
}

bool unterprogramm_ja() { return ja_nein(dialog().unterprogramm) == "J"; }
bool uebernehmen_ja() { return ja_nein(dialog().uebernehmen) == "J"; }

/* The current field is left by the confirm key F12: the mask engine runs
** through the remaining fields. */
bool mit_f12() { return zolm::durchlauf != 0; }

/* The per-program parameters from and into the mask's variables. */
Programmparameter aus_maske() {
  // Check boxes come out as "J" or "N", whatever mark characters are in force. Background and date
  // format come from their code variables and not from the list texts; macros 14 and 15 keep those
  // codes in step with the lists.
  Dialog& d = dialog();
  Programmparameter p;
  p.unterprogramm = ja_nein(d.unterprogramm);
  p.hauptprogramm = feld(d.hauptprogramm);
  p.hintergrund = d.hintergrund_code;
  p.fuellzeichen = feld(d.fuellzeichen);
  p.datumsformat = d.datumsformat_code;
  p.datumstrenner = feld(d.trennzeichen);
  p.testhilfe = ja_nein(d.testhilfe);
  p.feldgrenzen = ja_nein(d.feldgrenzen);
  // The colours, like the index files below, have no field in a mask. They only travel through the
  // dialog, so that a round trip over aus_maske and in_maske does not lose them.
  p.farben = d.farben;
  p.fluchttaste = feld(d.fluchttaste);
  p.ganzzahlen = feld(d.ganzzahlen);
  p.overlay = ja_nein(d.overlay);
  p.properties = ja_nein(d.properties);
  p.folgeprogramm = ohne_blanks_hinten(feld(d.folgeprogramm));
  p.folgepfad = feld(d.folgepfad);
  p.indexdateien = d.indexdateien;
  return p;
}

void in_maske(const Programmparameter& p) {
  // The counterpart of aus_maske: a member added to one must be added to the other, or a load by
  // parameter_laden drops its value.
  Dialog& d = dialog();
  kreuz(d.unterprogramm, p.unterprogramm);
  fest_setzen(d.hauptprogramm, p.hauptprogramm);
  // Code and list text are set together; if only the text were set, aus_maske would go on
  // returning the old code.
  d.hintergrund_code = p.hintergrund;
  setzen(d.hintergrund, hintergrund_text(p.hintergrund));
  fest_setzen(d.fuellzeichen, p.fuellzeichen);
  d.datumsformat_code = p.datumsformat;
  setzen(d.datumsformat, datumsformat_text(p.datumsformat));
  fest_setzen(d.trennzeichen, p.datumstrenner);
  kreuz(d.testhilfe, p.testhilfe);
  kreuz(d.feldgrenzen, p.feldgrenzen);
  d.farben = p.farben;
  fest_setzen(d.fluchttaste, p.fluchttaste);
  fest_setzen(d.ganzzahlen, p.ganzzahlen);
  kreuz(d.overlay, p.overlay);
  kreuz(d.properties, p.properties);
  fest_setzen(d.folgeprogramm, p.folgeprogramm);
  fest_setzen(d.folgepfad, p.folgepfad);
  d.indexdateien = p.indexdateien;
}

/* The entry of the compiler list for the current target, or null. */
const Zieleintrag* aktuelles_ziel() { return zieleintrag(static_cast<int>(parameter_zahl(par::gen_ziel))); }

/* ------------------------------------------------------------ start-up */

void macro1_vorgaben(Modul&) { gemeinsame_vorgaben(); }

/* The answers of an unattended generation, into the type-ahead queue. */
void tippen(const std::string& t) { __puff3(0, t.c_str()); }
void taste_tippen(STRING k) { __puff3(0, k->p); }

void ziel_nehmen(Modul& m, const Zieleintrag& z) {
  // The target number is stored first, because macro 71 is run afterwards to bring the button of
  // the target into line with it.
  parameter_zahl_setzen(par::gen_ziel, z.ziel);
  macro_rufen(m, 71);
}

/* A number setting of the state file (VAL of its line). */
double zahl_aus(const std::string& t) { return std::strtod(t.c_str(), nullptr); }

std::string autopfad() {
  std::string p = ohne_blanks(win::get_env("ZOLMPATH").value_or(""));
  /* without ZOLMPATH the working directory in force is kept */
  if (p.empty()) return ohne_blanks_hinten(parameter(par::arbeitsverzeichnis));
  /* a path of the other system ("C:\daten\") as this system's: the
  ** drive letter is dropped, the separators turned */
  const bool ende = p.back() == '/' || p.back() == '\\';
  p = win::utf8_to_oem(win::native_path(p));
  // A separator that was there at the start is put back if the conversion removed it. Macro 4
  // joins directory and program name with nothing between them, so the closing separator matters.
  if (ende && !p.empty() && p.back() != '/') p += '/';
  return p;
}

/* Types the answers of an unattended generation; false (said on stderr)
** when ZOLMPATH names no folder the path mask takes: it would ask or refuse
** in a box and take the answers meant for the dialog. */
bool unbeaufsichtigt_tippen(Modul& m) {
  // The answers are only queued here. They are consumed later, when the masks run, so their order
  // must match the order in which masks and fields ask for them.
  Dialog& d = dialog();
  const std::string a = w().autorun;
  const bool gen = a == "GEN16" || a == "GEN32" || a == "GENDOS" || a == "GENSERVER";
  // An empty or different autorun value is the normal interactive start: nothing is typed, the
  // flag stays 0 and the result is still true.
  if (!gen && a != "UNIX" && a != "LIB") return true;
  d.unbeaufsichtigt = 1;
  const std::string pfad = autopfad();
  // The check gets its own copy, so the message below can name the path in its original form
  // whatever the check does with its argument.
  std::string geprueft = pfad;
  int ergebnis = 0;
  if (!win::is_directory(pfad)) {
    std::fprintf(stderr, "zolmgen: Das Verzeichnis %s existiert nicht.\n", win::oem_to_utf8(pfad).c_str());
    return false;
  }
  if (pfad_pruefen(geprueft, ergebnis) != 0) {
    std::fprintf(stderr, "zolmgen: %s: %s\n", win::oem_to_utf8(pfad).c_str(),
                 win::oem_to_utf8(pfad_fehlertext(ergebnis)).c_str());
    return false;
  }
  zo_insalpha = 0;
  __stat_einfg(0);
  if (gen) {
    // The text that picks the compiler: "GENDOS" looks for the Watcom extender and "GEN16" for
    // MS-VC++ 1.x, while both "GEN32" and "GENSERVER" end at MS-VC++ 6.0.
    const char* suche = a == "GENDOS" ? " Watcom 32 Bit Extender" : a == "GEN16" ? "WINDOWS: MS-VC++ 1.x" : " MS-VC++ 6.0";
    // Entry 0 of the target list is not a compiler, so the search starts at 1. It does not stop at
    // a hit: with several matching names the last one stays set, and with none the target in force
    // is kept.
    for (size_t i = 1; i < d.ziele.size(); ++i) {
      if (d.ziele[i].name.find(suche) != std::string::npos) ziel_nehmen(m, d.ziele[i]);
    }
    // The queue first goes through the change of directory: F11 is slot 11 and leads to macro 74,
    // then come the path and its confirmation. Only after that is the program name typed.
    taste_tippen(e_f[11]);
    tippen(autopfad());
    taste_tippen(e_ret);
    tippen(a == "GENSERVER" ? "ZOLMSERV" : a == "GEN32" ? "ZOLMGEN" : "PROGZOLM");
    // F6 opens mask 6 through macro 20. The four letters answer its first four check boxes in
    // table order: optimisation, automatic compile, linking of subprograms, automatic start. The
    // F12 that follows confirms that mask.
    taste_tippen(e_f[6]);
    tippen("NNNN");
    taste_tippen(e_f[12]);
    taste_tippen(e_curu);
    // Back in mask 1 the three letters stand for fields 2 to 4: take over the parameters "J", all
    // follow-up programs "N", all subprograms "J". A field inserted between them would shift the
    // answers.
    tippen("JNJ");
    return true;
  }
  taste_tippen(e_f[11]);
  tippen(autopfad());
  taste_tippen(e_ret);
  tippen(a == "UNIX" ? "PROGZOLM" : "PDUMMY");
  taste_tippen(e_ret);
  if (a == "UNIX") {
    for (size_t i = 1; i < d.ziele.size(); ++i) {
      // Here the name must begin with " UNIX", including the leading blank; a name with UNIX
      // further back does not match.
      if (d.ziele[i].name.compare(0, 5, " UNIX") == 0) ziel_nehmen(m, d.ziele[i]);
    }
    if (m.mnr == kProgrammGenerator) zeigen(kFeldZiel);
    tippen("NNJNNNEL");
    for (int i = 0; i < 3; ++i) taste_tippen(e_curo);
    taste_tippen(e_curu);
    taste_tippen(e_ret);
    for (int i = 0; i < 2; ++i) taste_tippen(e_curo);
    for (int i = 0; i < 3; ++i) taste_tippen(e_ret);
    return true;
  }
  const std::string comp = gross(ohne_blanks(w().autocomp));
  for (size_t i = 1; i < d.ziele.size(); ++i) {
    // Both names go through the same two conversions before the comparison, so the setting need
    // not repeat the spelling of the list exactly. Without a match the current target stays.
    if (gross(ohne_blanks(d.ziele[i].name)) == comp) ziel_nehmen(m, d.ziele[i]);
  }
  taste_tippen(e_f[6]);
  tippen("JNNN");
  taste_tippen(e_f[12]);
  tippen("JNJ");
  taste_tippen(e_f[12]);
  return true;
}

void macro2_start(Modul& m) {
  Dialog& d = dialog();
  ereignis_binden(m, 139, 67);
  // A true result of macro_rufen means that the caller must stop at once. The macros of this
  // module pass it on by returning without touching the mask any further.
  if (macro_rufen(m, 68)) return;
  setzen(d.bildtyp_liste, ".png;.gif;.jpg");
  knopf_setzen(m, kProgrammGenerator, 20, OEM("F5 = Löschen zolmcc"));
  knopf_setzen(m, kProgrammGenerator, 21, "F6 = Parameter");
  knopf_setzen(m, kProgrammGenerator, 22, "F8 = Schalter");
  knopf_setzen(m, kProgrammGenerator, 23, "F10 = Start Compiler");
  knopf_setzen(m, kProgrammGenerator, 24, "F12 = Start Generator");
  knopf_setzen(m, kProgrammGenerator, 25, "SF1 = Start Programm");
  taste(m, 23, 69, OEM("Rücksprung"));
  // These four must run before the unattended start below, which searches d.ziele and switches the
  // target; macros 72 and 73 bring the codes and texts of background and date format into
  // agreement.
  for (int n : {70, 71, 72, 73}) {
    if (macro_rufen(m, n)) return;
  }
  // The stored text is read as a number, and empty or non-numeric text counts as 0. So "" and "32"
  // both become "64", while "64" and above stay as they are; the compiler's value works the same
  // with 128.
  if (zahl_aus(zustand(zst::java_speicher_programm)) < 64) zustand(zst::java_speicher_programm) = "64";
  if (zahl_aus(zustand(zst::java_speicher_compiler)) < 128) zustand(zst::java_speicher_compiler) = "128";
  // Menu choice 3 is the macro compiler; every other value leads to the program generator. Only
  // the generator can run unattended.
  d.modus = w().menuewahl == 3 ? 3 : 6;
  d.unbeaufsichtigt = 0;
  if (d.modus == 6) {
    d.hilfeseite = "KAP_2B\\016_Programm___Generator.html";
    if (!unbeaufsichtigt_tippen(m)) {
      // Mask number 0 together with a set sprung is how this module ends a mask. Set here, before
      // a mask was chosen, it ends the dialog without showing one.
      m.sprung = 1;
      m.mnr = 0;
      return;
    }
    m.mnr = kProgrammGenerator;
  } else {
    d.hilfeseite = "KAP_2A\\022_Macro___Compiler.html";
    m.mnr = kMacroCompiler;
  }
  m.fenr = 1;
}

/* Macro 3: the working directory in the top line, F11 and the click on it. */
void macro3_verzeichnis(Modul& m) {
  kopfzeile(m, 74, 75);
}

/* ------------------------------------------------------------ mask 1 */

void macro4_programm_vor(Modul& m) {
  // Title, buttons, then field states. The order counts: macro 78 settles the individual fields
  // after the buttons have been switched on as a group.
  for (int n : {76, 77, 78}) {
    if (macro_rufen(m, n)) return;
  }
  beschreibung_schliessen();
  const std::string name = ohne_blanks_hinten(feld(dialog().programm));
  std::string klein = name;
  // Only A to Z are folded, by hand, so the result does not depend on the locale and OEM umlauts
  // pass unchanged. "PROGZOLM" becomes "progzolm".
  for (char& c : klein) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // A result of 0 means that the program exists. An empty or unknown name is left alone on entry
  // to the field; it is checked only when the field is left, by macro 5.
  if (!name.empty() && pgm_vorhanden(ohne_blanks_hinten(parameter(par::arbeitsverzeichnis)) + klein) == 0) {
    if (!parameter_laden(m, false, false)) return;
  }
  macro_rufen(m, 80);
}

void macro5_programm_nach(Modul& m) {
  // The second argument is false while F12 runs through the fields, and true when the user leaves
  // the field in the ordinary way. The third makes a failed load hold the cursor in the field.
  if (!parameter_laden(m, !mit_f12(), true)) return;
  macro_rufen(m, 80);
}

void macro6_uebernehmen_nach(Modul& m) {
  // The answer just given decides which fields are locked, so the states are renewed even if no
  // program is found below and nothing is reloaded.
  if (macro_rufen(m, 78)) return;
  std::string klein = ohne_blanks_hinten(feld(dialog().programm));
  for (char& c : klein) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (!klein.empty() && pgm_vorhanden(ohne_blanks_hinten(parameter(par::arbeitsverzeichnis)) + klein) == 0)
    parameter_laden(m, false, false);
}

// Does nothing, and is entered under several numbers. Fields 4 and 8 of mask 1 name 7 and 10 as
// their macros before entry, and event 139 is bound to 67, so those entries have to stay.
void macro_nichts(Modul&) {}

void macro8_unter_nach(Modul& m) {
  // Overlays make sense only when all subprograms are generated too. Answering "N" here therefore
  // takes the overlay mark away.
  if (ja_nein(dialog().unter_alle) == "N") {
    kreuz(dialog().overlay, "N");
    zeigen(kFeldOverlay);
  }
}

void macro9_overlay_vor(Modul& m) {
  // The same rule at the door of the overlay field: with "N" for the subprograms the mark is
  // cleared and nextfld passes the cursor on, so the field cannot be ticked.
  if (ja_nein(dialog().unter_alle) == "N") {
    kreuz(dialog().overlay, "N");
    zeigen(kFeldOverlay);
    m.nextfld = 1;
  }
}

/* A field of mask 1 changeable or not: text fields by their descriptor,
** controls by the mask engine's enable switch. */
void aenderbar(Modul& m, int feldnr, bool an) {
  // Without a built mask 1 there are no descriptors to change. The macros also run during start-up
  // and from other masks, and then the call must have no effect.
  if (m.mnr != kProgrammGenerator || !m.feldatt || feldnr > m.feldmax || !m.feldatt[feldnr]) return;
  // The kind of field is the character at index 11 of the descriptor; it decides between the two
  // ways of locking.
  const char art = m.feldatt[feldnr][11];
  if (std::strchr("BPCORLIET", art)) {
    __enable_button(an ? 1 : 0, feldnr, m.feldatt, m.frf, m.feldmax);
  } else {
    // Index 13 is the editable mark, "J" or "N". The descriptor is changed in place, so the state
    // lasts only until the mask is built anew.
    m.feldatt[feldnr][13] = an ? 'J' : 'N';
  }
}

void macro11_unterprogramm_nach(Modul& m) {
  // A subprogram needs the name of its main program, while escape key and follow-up path belong to
  // main programs. So one field opens as the other two close, and the reverse.
  const bool unter = unterprogramm_ja();
  aenderbar(m, kFeldHauptprogramm, unter);
  aenderbar(m, kFeldFluchttaste, !unter);
  aenderbar(m, kFeldFolgepfad, !unter);
}

void macro12_haupt_vor(Modul& m) {
  if (!unterprogramm_ja()) {
    // A name left over from an earlier "J" is cleared before the field is passed over, so that it
    // cannot enter the parameters of a main program.
    fest_setzen(dialog().hauptprogramm, "");
    zeigen(kFeldHauptprogramm);
    m.nextfld = 1;
  }
}

void macro13_flucht_vor(Modul& m) {
  if (unterprogramm_ja() || uebernehmen_ja()) m.nextfld = 1;
}

void macro14_hintergrund_nach(Modul& m) {
  const std::string c = hintergrund_code(feld(dialog().hintergrund));
  // A text without a code leaves the previous code in force, so the code variable never becomes
  // empty through this field.
  if (!c.empty()) dialog().hintergrund_code = c;
}

void macro15_datum_nach(Modul&) {
  const std::string c = datumsformat_code(feld(dialog().datumsformat));
  if (!c.empty()) dialog().datumsformat_code = c;
}

void macro16_pfad_vor(Modul& m) {
  // The path is asked for only if a follow-up program is named, the program is no subprogram and
  // the parameters are not taken over. Otherwise generation (macro 17) starts on entry; with a
  // path to enter, the same macro runs when the field is left.
  if (uebernehmen_ja() || unterprogramm_ja() || ohne_blanks(feld(dialog().folgeprogramm)).empty()) {
    macro_rufen(m, 17);
  }
}

/* Macro 18: the compiler choice (button 19, F9). */
void macro18_compiler(Modul& m) {
  Dialog& d = dialog();
  if (macro_rufen(m, 83)) return;
  // Entry 0 is not a compiler, hence one less than the size. An empty list gives -1 and takes the
  // branch that only switches the buttons on again.
  const int n = static_cast<int>(d.ziele.size()) - 1;
  if (n >= 1) {
    std::vector<std::string> namen;
    for (int i = 1; i <= n; ++i) namen.push_back(d.ziele[static_cast<size_t>(i)].name);
    /* the list opens on the entry of the button's label */
    std::string vorne = zielknopf_text();
    // The part behind the colon of the button's label is the name of the current compiler. A label
    // without a colon gives an empty preselection.
    const size_t dp = vorne.find(':');
    vorne = dp == std::string::npos ? std::string() : vorne.substr(dp + 1);
    // The name is filled with blanks to at least the width of the first entry, since the label may
    // carry it without its trailing blanks; a longer one is not cut.
    vorne.resize(std::max(vorne.size(), d.ziele[1].name.size()), ' ');
    const int k = zeilen_waehlen(m, namen, {.titel = "Compiler", .vorwahl = vorne});
    // Any jump requested while the list was open is dropped, so that it does not move the cursor
    // or end mask 1 after the choice.
    m.sprung = 0;
    if (macro_rufen(m, 77)) return;
    // A result of 0 means that nothing was chosen and the target stays. Other results are the
    // position in the list, which equals the index in d.ziele because both count from 1.
    if (k != 0) {
      parameter_zahl_setzen(par::gen_ziel, d.ziele[static_cast<size_t>(k)].ziel);
      if (macro_rufen(m, 71)) return;
      zeigen(kFeldZiel);
      ziel_hier_pruefen(d.ziele[static_cast<size_t>(k)].ziel);
    }
  } else if (macro_rufen(m, 77)) {
    return;
  }
  // Comes last because the new target decides whether overlays and follow-up programs may be
  // chosen, and because macro 77 has just switched the buttons on.
  macro_rufen(m, 78);
}

/* Macro 20: mask "Generator-Parameter" (button 21, F6). */
void macro20_generatorparameter(Modul& m) {
  Dialog& d = dialog();
  if (macro_rufen(m, 68)) return;
  // The change of directory and the Esc handling of mask 1 must not act inside the nested mask.
  // Macro 80 binds both slots again afterwards.
  taste_aus(m, 11);
  taste_aus(m, 23);
  const std::string name = ohne_blanks_hinten(feld(d.programm));
  knopf_setzen(m, kGeneratorParameter, 14, name.empty() ? std::string() : OEM("MS-DOS-Far&ben im Programm ") + name);
  /* the values of the mask from the parameter files */
  kreuz(d.optimieren, parameter_ja(par::optimieren) ? "J" : "N");
  kreuz(d.auto_compilieren, parameter_ja(par::auto_compilieren) ? "J" : "N");
  kreuz(d.binden, parameter_ja(par::unterprogramme_binden) ? "J" : "N");
  kreuz(d.auto_starten, parameter_ja(par::auto_starten) ? "J" : "N");
  kreuz(d.meldungen, parameter_ja(par::gen_meldungen) ? "J" : "N");
  kreuz(d.obj_loeschen, parameter_ja(par::obj_loeschen) ? "J" : "N");
  kreuz(d.quellen_loeschen, parameter_ja(par::quellen_loeschen) ? "J" : "N");
  fest_setzen(d.compiler_code, parameter(par::compiler_code));
  d.windowtiefe = parameter_zahl(par::windowtiefe);
  d.sperrtabelle = parameter_zahl(par::sperrtabelle);
  d.stack_dos = parameter_zahl(par::stack_dos);
  d.stack_win16 = parameter_zahl(par::stack_win16);
  d.stack_win32 = parameter_zahl(par::stack_win32);
  // The Java values live in the state file as text, unlike the numbers above, and are converted
  // for the numeric fields here. Macro 55 turns them back.
  d.java_compiler = zahl_aus(zustand(zst::java_speicher_compiler));
  d.java_programm = zahl_aus(zustand(zst::java_speicher_programm));
  setzen(d.bildtyp, zustand(zst::java_bildtyp));
  fest_setzen(d.server, zustand(zst::java_server));
  if (macro_rufen(m, 83)) return;
  wy = 0;
  wx = 0;
  // Returns only when mask 6 has ended, by the save in macro 55 or by macro 62. In both cases the
  // buttons and keys of mask 1 are restored below.
  maske_rufen(m, kGeneratorParameter);
  __wclose(1);
  ereignis_binden(m, 139, 67);
  for (int n : {77, 80}) {
    if (macro_rufen(m, n)) return;
  }
  taste(m, 11, 74, OEM("@g_pfad.ico,Ändern Arbeitsverzeichnis"));
}

/* Macro 21: the switches of the generated program (proggen2). */
void macro21_schalter(Modul& m) {
  Dialog& d = dialog();
  if (ohne_blanks(feld(d.programm)).empty()) {
    __bell();
    return;
  }
  // Checks the program and makes it the current one before the nested module starts, because
  // proggen2 reads the name from this dialog.
  if (!parameter_laden(m, false, false)) return;
  /* the switches' check boxes hold "X" and a blank */
  zo_check_y = 'X';
  zo_check_n = ' ';
  if (macro_rufen(m, 83)) return;
  wx = 1;
  wy = 2;
  w().generierung_knopf = zielknopf_text();
  if (programm_rufen(m, "proggen2")) return;
  ereignis_binden(m, 139, 67);
  macro_rufen(m, 91);
  // The marks go back to "J" and "N" before the redraw and macro 78: kreuz writes whichever marks
  // are in force, and the check boxes of mask 1 hold these two.
  zo_check_y = 'J';
  zo_check_n = 'N';
  for (int n : {77}) {
    if (macro_rufen(m, n)) return;
  }
  // The redraw builds the mask from its descriptors, which unlocks fields; that is why macro 78
  // follows it and not the other way round.
  dform(m);
  macro_rufen(m, 78);
}

/* Macro 23: "F12 = Start Generator". */
void macro23_start(Modul& m) {
  if (ohne_blanks(feld(dialog().programm)).empty()) {
    __bell();
    return;
  }
  if (!parameter_laden(m, false, false)) return;
  // The generation is not called directly. F12 is queued and the cursor set behind the program
  // name, so the engine runs through the remaining fields with their checks until the path field,
  // whose macros 16 and 17 start the generation.
  taste_tippen(e_f[12]);
  m.fenr = kFeldUebernehmen;
  m.sprung = 1;
}

/* ------------------------------------------------------------ mask 2 */

void macro25_mc_programm_vor(Modul& m) {
  if (macro_rufen(m, 76)) return;
  // In this mask slot 12 gets a macro of its own, since F12 starts the macro compiler. Mask 1
  // leaves the slot unbound in macro 80 and lets the engine run through the fields.
  taste(m, 12, 93, "@f12.ico,Start Macro-Compiler");
  taste(m, 2, 94, "@g_auswp.ico,Auswahl Programme");
  taste(m, 7, 95, "@g_histp.ico,Auswahl Programme (Historie)");
  __anzeig_icons(0);
  beschreibung_schliessen();
}

void macro26_mc_programm_nach(Modul& m) { parameter_laden(m, true, true); }

void macro27_mc_start(Modul& m) {
  if (!parameter_laden(m, true, false)) return;
  macro_rufen(m, 17);
}

void macro28_mc_knopf_vor(Modul& m) {
  // When F12 runs through the fields, arriving at the button counts as pressing it. Reached with
  // the cursor keys, it waits for the user.
  if (mit_f12()) macro_rufen(m, 27);
}

void macro93_mc_f12(Modul& m) {
  if (!parameter_laden(m, false, false)) return;
  macro_rufen(m, 27);
}

void macro94_liste(Modul& m) {
  const std::string name = programm_auswaehlen(m);
  if (m.sprung == 1 && name.empty()) return;
  if (name.empty()) return;
  fest_setzen(dialog().programm, name);
  // The name is placed in field 1 and a queued cursor key leaves the field again. Its macro on
  // leaving, 5 in mask 1 and 26 in mask 2, then checks the name and loads its parameters as if it
  // had been typed.
  taste_tippen(e_curu);
  m.fenr = 1;
  m.sprung = 1;
}

void macro95_historie(Modul& m) {
  const std::string name = historie_auswaehlen(m);
  if (name.empty()) return;
  fest_setzen(dialog().programm, name);
  zeigen(kFeldProgramm);
  taste_tippen(e_curu);
  m.fenr = 1;
  m.sprung = 1;
}

/* ------------------------------------------------------------ masks 6 and 7 */

/* Macro 46: the confirm action of the default buttons: the alternative
** confirm key, so that every field is left and checked before the save. */
void macro46_bestaetigen(Modul& m) {
  tippen("\x05");
  m.fenr = 1;
  m.sprung = 1;
}

// Runs on entry to the first field of masks 6 and 7. Macro 46 jumps back to that field, so the
// save is bound again before the queued confirm key is handled.
void macro54_speichern_binden(Modul& m) { taste(m, 24, 55, "PROGPARM.SPEICHERN.SONSTIGES"); }

/* Macro 55: the save of the generator parameters (slot 24). */
void macro55_speichern(Modul& m) {
  // Saves masks 6 and 7 together, since slot 24 is the same in both. Called from the Java mask it
  // also stores the values of the mask below, but ends only the Java mask.
  Dialog& d = dialog();
  parameter_ja_setzen(par::optimieren, ja_nein(d.optimieren) == "J");
  parameter_ja_setzen(par::auto_compilieren, ja_nein(d.auto_compilieren) == "J");
  parameter_ja_setzen(par::unterprogramme_binden, ja_nein(d.binden) == "J");
  parameter_ja_setzen(par::auto_starten, ja_nein(d.auto_starten) == "J");
  parameter_ja_setzen(par::gen_meldungen, ja_nein(d.meldungen) == "J");
  parameter_ja_setzen(par::obj_loeschen, ja_nein(d.obj_loeschen) == "J");
  parameter_ja_setzen(par::quellen_loeschen, ja_nein(d.quellen_loeschen) == "J");
  parameter(par::compiler_code) = ohne_blanks(feld(d.compiler_code));
  parameter_zahl_setzen(par::windowtiefe, d.windowtiefe);
  parameter_zahl_setzen(par::sperrtabelle, d.sperrtabelle);
  parameter_zahl_setzen(par::stack_dos, d.stack_dos);
  parameter_zahl_setzen(par::stack_win16, d.stack_win16);
  parameter_zahl_setzen(par::stack_win32, d.stack_win32);
  // The minimum is applied once more because a save need not have passed the field macros 64 and
  // 65. An entry of 100 is stored as 128.
  zustand(zst::java_speicher_compiler) = zahl_text(std::max(128.0, d.java_compiler));
  zustand(zst::java_speicher_programm) = zahl_text(std::max(64.0, d.java_programm));
  const std::string bild = ohne_blanks(feld(d.bildtyp));
  // Only .gif and .jpg are taken over; every other content, a blank field included, becomes .png.
  zustand(zst::java_bildtyp) = bild == ".gif" || bild == ".jpg" ? bild : ".png";
  zustand(zst::java_server) = ohne_blanks_hinten(feld(d.server));
  /* the settings applied: the parameter file, the state file with the Java
  ** values, beep and network mode, the libraries reopened */
  if (parameter_schreiben() != 0) {
    feld_bleibt(m);
    return;
  }
  zustand_schreiben();
  bell_fl = parameter(par::piepton) == "N" ? 0 : 1;
  netzbetrieb_setzen();
  taste_aus(m, 24);
  m.sprung = 1;
  m.mnr = 0;
}

/* The minimum of a number field of mask 6: the error box (window depth and
** lock table) or the message, the cursor kept in the field. */
void mindestens(Modul& m, double wert, double min, const std::string& text, bool kasten) {
  // The minimum itself is allowed: a window depth of 10 passes, 9 is refused. The value is not
  // corrected here; the user has to change it.
  if (wert >= min) return;
  if (kasten)
    fehlermeldung(text);
  else
    meldung(1, text);
  feld_bleibt(m);
}

void macro56_windowtiefe(Modul& m) { mindestens(m, dialog().windowtiefe, 10, "Mindesttiefe ist 10", true); }
void macro57_sperrtabelle(Modul& m) { mindestens(m, dialog().sperrtabelle, 30, OEM("Mindestgröße ist 30"), true); }
void macro58_stack_dos(Modul& m) { mindestens(m, dialog().stack_dos, 6000, OEM("Mindestgröße ist 6000"), false); }
void macro59_stack_win16(Modul& m) { mindestens(m, dialog().stack_win16, 8000, OEM("Mindestgröße ist 8000"), false); }
void macro60_stack_win32(Modul& m) {
  mindestens(m, dialog().stack_win32, 20480, OEM("Mindestgröße ist 20480"), false);
}

/* Macro 61: the colour table of the program: its GG data 27-54 (the
** preset while they are blank or all "0") edited in the colour mask and
** written back into the program's GG record. */
void macro61_farben(Modul& m) {
  // A registered editor takes over completely, including the check for a program name and the
  // writing of the record.
  if (g_farbtabelle) {
    g_farbtabelle(m);
    return;
  }
  Dialog& d = dialog();
  const std::string name = ohne_blanks_hinten(feld(d.programm));
  if (name.empty()) {
    __bell();
    return;
  }
  const std::string dir = ohne_blanks_hinten(parameter(par::arbeitsverzeichnis));
  Kopfsaetze k;
  kopfsaetze_lesen(dir, name, k);
  std::string farben = farben_aus_gg(k.gg, voreinstellungen().farben);
  // The editing works on a local copy. Mask values and record change only after a save, so leaving
  // the colour mask without one needs no undoing.
  const bool gespeichert = programmfarben_bearbeiten(m, name, farben);
  // Bound again before the result is looked at, because mask 6 continues in both cases and needs
  // its save key.
  taste(m, 24, 55, "PROGPARM.SPEICHERN.SONSTIGES");
  if (!gespeichert) return;
  /* the 28 digits into GG data 27-54 (a missing record starts empty) */
  int a = 0, b = 0;
  if (beschreibung_oeffnen(dir, name) == 0) {
    std::string gg;
    if (!satz_lesen("GG", gg)) gg.clear();
    // Brings the record to exactly 108 characters, so that a short or missing one has the
    // positions the replacement needs.
    gg.resize(108, ' ');
    // Data 27 is index 26, and the 28 digits end at data 54. The fields behind keep their places
    // only as long as farben has exactly 28 characters.
    gg.replace(26, 28, farben);
    if (satz_schreiben("GG", gg, a, b) != 0) dateifehler("WRITE zolmprgm", a, b);
  }
  beschreibung_schliessen();
  // The dialog's copy must follow; otherwise aus_maske would hand the old colours on with the next
  // parameters.
  d.farben = farben;
}

void macro62_abbrechen(Modul& m) {
  taste_aus(m, 24);
  m.sprung = 1;
  m.mnr = 0;
}

/* Macro 63: "Ja&va-Parameter". */
void macro63_java(Modul& m) {
  wy = 0;
  wx = 0;
  maske_rufen(m, kJavaParameter);
  __wclose(1);
  // Both ways out of the Java mask, macros 55 and 62, release slot 24. Mask 6 is shown again with
  // the cursor past its first field, so the slot has to be bound here.
  macro54_speichern_binden(m);
}

void macro64_java_compiler(Modul&) {
  // Unlike the numbers of mask 6, a value that is too small is raised without a message and field
  // 1 redrawn; the cursor may move on.
  if (dialog().java_compiler < 128) {
    dialog().java_compiler = 128;
    __hanzg(1);
  }
}

void macro65_java_programm(Modul&) {
  if (dialog().java_programm < 64) {
    dialog().java_programm = 64;
    __hanzg(2);
  }
}

void macro66_java_speichern(Modul& m) {
  // Both values are raised before the confirmation, so that the fields already show the amounts
  // that macro 55 will store.
  macro64_java_compiler(m);
  macro65_java_programm(m);
  macro46_bestaetigen(m);
}

/* ------------------------------------------------------------ keys and states */

/* Macro 69: Esc: on the first field the dialog ends, else to field 1. */
void macro69_esc(Modul& m) {
  m.sprung = 1;
  // The row of fields can be missing while no mask is built, hence the checks before it is read.
  // In that case Esc leads to field 1.
  if (m.frf && m.fenr >= 1 && m.frf[m.fenr] == 1) {
    m.mnr = 0;
    return;
  }
  m.fenr = 1;
}

void macro72_hintergrund(Modul&) {
  Dialog& d = dialog();
  // The code goes to its text and back, so afterwards code and shown text belong together even if
  // the stored code was not in that form.
  d.hintergrund_code = hintergrund_code(hintergrund_text(d.hintergrund_code));
  setzen(d.hintergrund, hintergrund_text(d.hintergrund_code));
}

void macro73_datum(Modul&) {
  Dialog& d = dialog();
  d.datumsformat_code = datumsformat_code(datumsformat_text(d.datumsformat_code));
  setzen(d.datumsformat, datumsformat_text(d.datumsformat_code));
}

void macro74_f11(Modul& m) {
  // Macros take no arguments, so the flag tells macro 75 that the key and not a click brought it
  // there.
  dialog().f11 = true;
  macro_rufen(m, 75);
}

/* Macro 75: the change of the working directory (F11 or a click on it). */
void macro75_verzeichnis(Modul& m) {
  const bool f11 = dialog().f11;
  // Cleared before the directory mask opens; a later click, which calls macro 75 directly, must
  // not be taken for F11.
  dialog().f11 = false;
  arbeitsverzeichnis_aendern(m, f11, 3);
}

void macro76_titel(Modul& m) {
  const std::string t = w().titel + (m.mnr == kMacroCompiler ? " Macro-Compiler" : " Programm-Generator");
  __gr_header(const_cast<char*>(t.c_str()));
}

void knoepfe(Modul& m, bool an) {
  if (m.mnr != kProgrammGenerator || !m.feldatt) return;
  // Covers the run of button fields from the target to the program start. The bound feldmax keeps
  // the loop inside the descriptors of the mask.
  for (int f = kFeldZiel; f <= kFeldStartProgramm && f <= m.feldmax; ++f)
    __enable_button(an ? 1 : 0, f, m.feldatt, m.frf, m.feldmax);
}

void macro105_hilfe(Modul&) { hilfeseite_oeffnen(dialog().hilfeseite); }
void macro106_neu(Modul& m) { dform(m); }

/* Macro 91: the workbench's standard keys after the switches. */
void macro91_standard(Modul& m) { macro_rufen(m, 68); }

/* ------------------------------------------------------------ the tables */

Tabellen& tabellen() {
  static Tabellen t;
  if (!t.masken.empty()) return t;
  Dialog& d = dialog();
  // Reserved ahead because growth would move the strings and leave the fields with dangling
  // pointers. The masks below need 70 entries; beyond 200 the number must be raised.
  t.texte_speicher.reserve(200);
  t.felder.resize(8);
  t.texte.resize(8);
  auto feld_neu = [](int maske, const Regel& r, STRING* text, double* zahl = nullptr, const char* steuerung = nullptr,
                       STRING* bezug = nullptr, const char* beschriftung = nullptr) {
    // The text is stored first and only then is its pointer taken, from the stored string and not
    // from the temporary.
    t.texte_speicher.push_back(beschreibung(r));
    t.felder[static_cast<size_t>(maske)].push_back(
        MaskenFeld{t.texte_speicher.back().c_str(), text, zahl, steuerung, bezug, beschriftung});
  };
  auto text_neu = [](int maske, int zeile, int spalte, const char* text) {
    t.texte[static_cast<size_t>(maske)].push_back(MaskenText{zeile, spalte, text});
  };
  const char* knopf = "ZOLM_TYPE_03;;20,0;;J;J;L;A;";

  /* mask 1 "Programm-Generator" */
  text_neu(1, 4, 3, "Programm-Name");
  text_neu(1, 6, 3, OEM("Übernehmen Parameter von der letzten Generierung ?"));
  text_neu(1, 7, 3, "Generieren alle Folgeprogramme (CHAIN/RUN) ?");
  text_neu(1, 8, 3, "Generieren alle Unterprogramme (CALL) ?");
  text_neu(1, 9, 3, "Unterprogramme als Overlay ?");
  text_neu(1, 10, 3, "Testhilfe generieren ?");
  text_neu(1, 11, 3, OEM("Feldgrenzen prüfen ?"));
  text_neu(1, 12, 3, "Unterprogramm ?");
  text_neu(1, 12, 24, "Hauptprogramm-Name");
  text_neu(1, 13, 3, "Fluchttaste ESC oder HOME ? (E/H)");
  text_neu(1, 14, 3, "Generieren Integer-Arrays SHORT oder LONG ? (S/L)");
  text_neu(1, 16, 3, "Maskenhintergrund");
  text_neu(1, 18, 3, "Datumsformat");
  text_neu(1, 18, 39, "Trennzeichen bei Datum");
  text_neu(1, 20, 3, OEM("Füllzeichen für Leerstellen"));
  text_neu(1, 21, 3, "Laufwerk/Pfad Folgeprogramm");
  // The order of these calls gives the fields their numbers, which knopf_setzen and the kFeld
  // constants rely on. The rule starts with row, column, length and kind; its last two numbers are
  // the macros on entry and on leaving, here 4 and 5.
  feld_neu(1, {4, 20, 8, 'M', 'D', true, 'G', "", 4, 5}, &d.programm);
  feld_neu(1, {6, 54, 1, 'C', 'N', true, 'A', "", 0, 6}, &d.uebernehmen);
  feld_neu(1, {7, 54, 1, 'C', 'N'}, &d.folge_alle);
  feld_neu(1, {8, 54, 1, 'C', 'N', true, 'A', "", 7, 8}, &d.unter_alle);
  feld_neu(1, {9, 54, 1, 'C', 'N', true, 'A', "", 9, 0}, &d.overlay);
  feld_neu(1, {10, 54, 1, 'C', 'N'}, &d.testhilfe);
  feld_neu(1, {11, 54, 1, 'C', 'N'}, &d.feldgrenzen);
  feld_neu(1, {12, 20, 1, 'C', 'N', true, 'A', "", 10, 11}, &d.unterprogramm);
  feld_neu(1, {12, 45, 8, 'M', 'D', true, 'G', "", 12, 0}, &d.hauptprogramm);
  feld_neu(1, {13, 54, 1, 'M', 'D', true, 'G', "EH", 13, 0}, &d.fluchttaste);
  feld_neu(1, {14, 54, 1, 'M', 'D', true, 'G', "SL"}, &d.ganzzahlen);
  feld_neu(1, {16, 24, 12, 'L', 'N', true, 'A', "", 0, 14}, &d.hintergrund, nullptr, nullptr, &d.hintergrund_liste);
  feld_neu(1, {18, 24, 12, 'L', 'N', true, 'A', "", 0, 15}, &d.datumsformat, nullptr, nullptr, &d.datumsformat_liste);
  feld_neu(1, {18, 62, 1, 'M', 'D', true, 'A', "./-"}, &d.trennzeichen);
  feld_neu(1, {19, 39, 1, 'C', 'N'}, &d.properties, nullptr, nullptr, &d.properties_text);
  feld_neu(1, {20, 39, 1, 'M', 'D'}, &d.fuellzeichen);
  feld_neu(1, {21, 39, 8, 'M', 'D', false}, &d.folgeprogramm);
  // The last text field of the mask and the end of the F12 run: macro 16 decides on entry whether
  // the path is asked for, macro 17 generates on leaving.
  feld_neu(1, {22, 3, 64, 'M', 'D', true, 'A', "", 16, 17}, &d.folgepfad);
  feld_neu(1, {4, 31, 49, 'B', 'N', true, 'A', "", 0, 18}, nullptr, nullptr, "ZOLM_TYPE_03;;;;J;J;L;A;;", nullptr,
           OEM("F9=Gener&ierung für: "));
  feld_neu(1, {6, 58, 22, 'B', 'N', true, 'A', "", 0, 19}, nullptr, nullptr, knopf, nullptr, OEM("F5 = Löschen zolmcc"));
  feld_neu(1, {8, 58, 22, 'B', 'N', true, 'A', "", 0, 20}, nullptr, nullptr, knopf, nullptr, "F6 = Parameter");
  feld_neu(1, {10, 58, 22, 'B', 'N', true, 'A', "", 0, 21}, nullptr, nullptr, knopf, nullptr, "F8 = Schalter");
  feld_neu(1, {12, 58, 22, 'B', 'N', true, 'A', "", 0, 22}, nullptr, nullptr, knopf, nullptr, "F10 = Start Compiler");
  feld_neu(1, {14, 58, 22, 'P', 'N', true, 'A', "", 0, 23}, nullptr, nullptr, knopf, nullptr, "F12 = Start Generator");
  feld_neu(1, {16, 58, 22, 'B', 'N', true, 'A', "", 0, 24}, nullptr, nullptr, knopf, nullptr, "SF1 = Start Programm");

  /* mask 2 "Macro-Compiler" */
  text_neu(2, 4, 3, "Programm-Name");
  text_neu(2, 6, 3, "Macros am Bildschirm anzeigen ?");
  // Bound to the same variable as field 1 of mask 1, so both modes share one program name.
  feld_neu(2, {4, 22, 8, 'M', 'D', true, 'G', "", 25, 26}, &d.programm);
  feld_neu(2, {6, 41, 1, 'C', 'N', true, 'A', "", 0, 27}, &d.macros_zeigen);
  feld_neu(2, {10, 27, 28, 'P', 'N', true, 'A', "", 28, 27}, nullptr, nullptr, "ZOLM_TYPE_01;;;;J;;L;A;", nullptr,
           "F12 = &Start Macro-Compiler");

  /* mask 3 "OPEN-Modus und Pfad": one line of the table */
  text_neu(3, 2, 1, "Datei");
  text_neu(3, 2, 10, "Zu O Laufwerk/Pfad");
  feld_neu(3, {3, 1, 8, 'M', 'D', false, 'A', "", 29, 0}, &d.o_datei);
  feld_neu(3, {3, 10, 2, 'M', 'D', false}, &d.o_zu);
  feld_neu(3, {3, 13, 1, 'M', 'D', true, 'G', "SMER", 30, 31}, &d.o_modus);
  feld_neu(3, {3, 15, 63, 'M', 'D', true, 'A', "", 0, 32}, &d.o_pfad);

  /* mask 5 "Generierungs-Parameter" */
  text_neu(5, 2, 2, "Programm-Name");
  text_neu(5, 4, 2, OEM("Übernehmen Parameter von der letzten Generierung ?"));
  text_neu(5, 5, 2, "Testhilfe generieren ?");
  text_neu(5, 6, 2, OEM("Feldgrenzen prüfen ?"));
  text_neu(5, 8, 2, "Fluchttaste ESC oder HOME ? (E/H)");
  text_neu(5, 9, 2, "Generieren Integer-Arrays SHORT oder LONG ? (S/L)");
  text_neu(5, 11, 2, "Maskenhintergrund");
  text_neu(5, 13, 2, "Datumsformat");
  text_neu(5, 13, 38, "Trennzeichen bei Datum");
  text_neu(5, 15, 2, OEM("Füllzeichen für Leerstellen"));
  text_neu(5, 16, 2, "Laufwerk/Pfad Folgeprogramm");
  // This mask has variables of its own, with the prefix f_, so entries for a follow-up program do
  // not overwrite those of mask 1. Only the two choice lists are shared.
  feld_neu(5, {2, 19, 8, 'M', 'D', false, 'G'}, &d.f_programm);
  feld_neu(5, {4, 54, 1, 'C', 'N', true, 'A', "", 0, 47}, &d.f_uebernehmen);
  feld_neu(5, {4, 58, 19, 'P', 'N', true, 'A', "", 0, 48}, nullptr, nullptr, "ZOLM_TYPE_01;;;;J;J;L;A;", nullptr,
           "F12 = &OK");
  feld_neu(5, {5, 54, 1, 'C', 'N'}, &d.f_testhilfe);
  feld_neu(5, {6, 54, 1, 'C', 'N'}, &d.f_feldgrenzen);
  feld_neu(5, {6, 58, 19, 'B', 'N', true, 'A', "", 0, 49}, nullptr, nullptr, "ZOLM_TYPE_02;;;;J;J;L;A;", nullptr,
           "ESC = &Abbrechen");
  feld_neu(5, {8, 54, 1, 'M', 'D', true, 'G', "EH"}, &d.f_fluchttaste);
  feld_neu(5, {9, 54, 1, 'M', 'D', true, 'G', "SL"}, &d.f_ganzzahlen);
  feld_neu(5, {11, 24, 12, 'L', 'N', true, 'A', "", 0, 50}, &d.f_hintergrund, nullptr, nullptr, &d.hintergrund_liste);
  feld_neu(5, {13, 24, 12, 'L', 'N', true, 'A', "", 0, 51}, &d.f_datumsformat, nullptr, nullptr,
           &d.datumsformat_liste);
  feld_neu(5, {13, 61, 1, 'M', 'D', true, 'A', "./-"}, &d.f_trennzeichen);
  feld_neu(5, {14, 38, 1, 'C', 'N'}, &d.f_properties, nullptr, nullptr, &d.f_properties_text);
  feld_neu(5, {15, 38, 1, 'M', 'D'}, &d.f_fuellzeichen);
  feld_neu(5, {16, 38, 8, 'M', 'D', false}, &d.f_folgeprogramm);
  feld_neu(5, {17, 2, 64, 'M', 'D', true, 'A', "", 52, 53}, &d.f_folgepfad);

  /* mask 6 "Generator-Parameter" */
  text_neu(6, 1, 2, "Compilieren mit Optimierung ?");
  text_neu(6, 2, 2, "Compilierung nach Generierung automatisch starten ?");
  text_neu(6, 3, 2, "Einzeln generierte Unterprogramme linken ?");
  text_neu(6, 4, 2, "Programm nach Compilierung automatisch starten ?");
  text_neu(6, 6, 2, "Generierungs-Meldungen anzeigen ?");
  text_neu(6, 7, 2, OEM("Objekt-Dateien nach Compilierung löschen ?"));
  text_neu(6, 8, 2, OEM(".c- und .h-Dateien nach Compilierung löschen ?"));
  text_neu(6, 10, 2, "Compiler-Code ? (0=8088 1=80186 2=80286 3=80386 4=80486 5=Pentium)");
  text_neu(6, 13, 2, "Maximale Windowtiefe");
  text_neu(6, 14, 2, OEM("Größe der Sperrtabelle"));
  text_neu(6, 14, 53, "MS-DOS");
  text_neu(6, 15, 53, "Windows 16-Bit");
  text_neu(6, 16, 53, "Windows 32-Bit");
  // Macro 54 on entry binds the save key, so the first field of this mask must keep it when the
  // order changes.
  feld_neu(6, {1, 73, 1, 'C', 'N', true, 'A', "", 54, 0}, &d.optimieren);
  feld_neu(6, {2, 73, 1, 'C', 'N'}, &d.auto_compilieren);
  feld_neu(6, {3, 73, 1, 'C', 'N'}, &d.binden);
  feld_neu(6, {4, 73, 1, 'C', 'N'}, &d.auto_starten);
  feld_neu(6, {6, 73, 1, 'C', 'N'}, &d.meldungen);
  feld_neu(6, {7, 73, 1, 'C', 'N'}, &d.obj_loeschen);
  feld_neu(6, {8, 73, 1, 'C', 'N'}, &d.quellen_loeschen);
  feld_neu(6, {10, 73, 1, 'M', 'D', true, 'A', "012345"}, &d.compiler_code);
  // Numeric fields have no text variable; they are bound to the double in the dialog through the
  // third argument.
  feld_neu(6, {13, 28, 3, 'H', 'D', true, 'A', "", 0, 56}, nullptr, &d.windowtiefe);
  feld_neu(6, {14, 28, 3, 'H', 'D', true, 'A', "", 0, 57}, nullptr, &d.sperrtabelle);
  feld_neu(6, {14, 69, 5, 'H', 'D', true, 'A', "", 0, 58}, nullptr, &d.stack_dos);
  feld_neu(6, {15, 69, 5, 'H', 'D', true, 'A', "", 0, 59}, nullptr, &d.stack_win16);
  feld_neu(6, {16, 69, 5, 'H', 'D', true, 'A', "", 0, 60}, nullptr, &d.stack_win32);
  // Field 14 of the mask. Macro 20 addresses the button by this number to add the program name, so
  // fields inserted before it shift the caption.
  feld_neu(6, {19, 19, 40, 'B', 'N', true, 'A', "", 0, 61}, nullptr, nullptr, "ZOLM_TYPE_03;;;;J;J;L;A;", nullptr,
           OEM("MS-DOS-Far&ben im Programm "));
  feld_neu(6, {21, 15, 22, 'P', 'N', true, 'A', "", 0, 46}, nullptr, nullptr, "ZOLM_TYPE_01;;;;J;J;L;A;", nullptr,
           "F12 = &Speichern");
  feld_neu(6, {21, 41, 22, 'B', 'N', true, 'A', "", 0, 62}, nullptr, nullptr, "ZOLM_TYPE_02;;;;J;J;L;A;", nullptr,
           "ESC = &Abbrechen");
  // Entered last although it stands higher on the screen, which keeps the numbers of the fields
  // and buttons before it.
  feld_neu(6, {16, 2, 18, 'B', 'N', true, 'A', "", 0, 63}, nullptr, nullptr, "ZOLM_TYPE_03;;;;J;J;L;A;", nullptr,
           "Ja&va-Parameter");

  /* mask 7 "Parameter für Java" */
  text_neu(7, 2, 2, OEM("Memory für Java-Compiler"));
  text_neu(7, 2, 32, "MB");
  text_neu(7, 4, 2, OEM("Memory für Programm"));
  text_neu(7, 4, 32, "MB");
  text_neu(7, 6, 2, ".ico ersetzen durch");
  text_neu(7, 8, 2, "Name des 2T-Servers");
  feld_neu(7, {2, 28, 3, 'H', 'D', true, 'A', "", 54, 64}, nullptr, &d.java_compiler);
  feld_neu(7, {4, 28, 3, 'H', 'D', true, 'A', "", 0, 65}, nullptr, &d.java_programm);
  feld_neu(7, {6, 28, 7, 'L', 'N', true, 'A', "", 0, 0}, &d.bildtyp, nullptr, nullptr, &d.bildtyp_liste);
  feld_neu(7, {8, 28, 32, 'M', 'D'}, &d.server);
  feld_neu(7, {11, 7, 22, 'P', 'N', true, 'A', "", 0, 66}, nullptr, nullptr, "ZOLM_TYPE_01;;;;J;J;L;A;", nullptr,
           "F12 = &Speichern");
  feld_neu(7, {11, 33, 22, 'B', 'N', true, 'A', "", 0, 62}, nullptr, nullptr, "ZOLM_TYPE_02;;;;J;J;L;A;", nullptr,
           "ESC = &Abbrechen");

  static const MaskenBox kStack[] = {{"1305217074N01\x81L", OEM("Größe des Stack")}};
  auto maske = [](int nr, int zeilen, int spalten, int rahmen, const char* titel) {
    MaskenDef md{zeilen, spalten, rahmen, 0, titel};
    // The pointers go straight into the vectors, so the masks may be put together only after the
    // last field and text have been added.
    md.texte = t.texte[static_cast<size_t>(nr)].data();
    md.texte_anzahl = static_cast<int>(t.texte[static_cast<size_t>(nr)].size());
    md.felder = t.felder[static_cast<size_t>(nr)].data();
    md.felder_anzahl = static_cast<int>(t.felder[static_cast<size_t>(nr)].size());
    return md;
  };
  t.masken.push_back(maske(1, 0, 80, 0, "Programm-Generator"));
  t.masken.back().macro_vor = 3;
  // Macro 78 after every display of mask 1 locks the dependent fields again, which the fresh
  // descriptors show as changeable.
  t.masken.back().macro_nach = 78;
  t.masken.push_back(maske(2, 0, 80, 0, "Macro-Compiler"));
  t.masken.back().macro_vor = 3;
  t.masken.push_back(maske(3, 18, 78, 2, "OPEN-Modus und Pfad"));
  t.masken.back().wy = 2;
  t.masken.back().wx = 4;
  // Has no fields or texts of its own, but must be added all the same: the position in the vector
  // stands for the mask number, and masks 5 to 7 would otherwise move up.
  t.masken.push_back(maske(4, 18, 78, 2, "Farbtabelle"));
  t.masken.push_back(maske(5, 18, 78, 2, "Generierungs-Parameter"));
  t.masken.push_back(maske(6, 22, 76, 2, "Generator-Parameter"));
  t.masken.back().boxen = kStack;
  t.masken.back().boxen_anzahl = 1;
  t.masken.push_back(maske(7, 12, 60, 2, OEM("Parameter für Java")));
  return t;
}

// Creates the variables whose addresses the tables already hold. The tables point at the members
// of the dialog and not at their contents, so they can be built first.
void variablen(Modul&) {
  Dialog& d = dialog();
  // The length given must agree with the length of the field in the tables, for example 8 for the
  // program name and 64 for the follow-up path.
  auto text = [](int n) { return __minit(n, 1); };
  auto kasten = []() {
    STRING s = __hinit(1);
    setzen(s, " ");
    return s;
  };
  d.programm = text(8);
  for (STRING* s : {&d.uebernehmen, &d.folge_alle, &d.unter_alle, &d.overlay, &d.testhilfe, &d.feldgrenzen,
                    &d.unterprogramm, &d.properties, &d.macros_zeigen, &d.f_uebernehmen, &d.f_testhilfe,
                    &d.f_feldgrenzen, &d.f_properties, &d.optimieren, &d.auto_compilieren, &d.binden,
                    &d.auto_starten, &d.meldungen, &d.obj_loeschen, &d.quellen_loeschen})
    *s = kasten();
  d.hauptprogramm = text(8);
  d.fluchttaste = text(1);
  d.ganzzahlen = text(1);
  d.trennzeichen = text(1);
  d.fuellzeichen = text(1);
  d.folgeprogramm = text(8);
  d.folgepfad = text(64);
  for (STRING* s : {&d.hintergrund, &d.datumsformat, &d.f_hintergrund, &d.f_datumsformat, &d.bildtyp}) *s = __hinit(12);
  d.hintergrund_liste = __hinit(40);
  // The list comes from the workbench; the fixed one serves only when that is empty. The date
  // sequences below follow the same pattern.
  setzen(d.hintergrund_liste, w().box_stile.empty() ? "NORMAL;RAND;INVERS;FARBE" : w().box_stile);
  d.datumsformat_liste = __hinit(40);
  setzen(d.datumsformat_liste, w().datum_folgen.empty() ? "TTMMJJJJ;MMTTJJJJ;JJJJMMTT" : w().datum_folgen);
  d.properties_text = __hinit(40);
  setzen(d.properties_text, "Pr&operties-Datei erzeugen (Java)");
  d.f_properties_text = __hinit(40);
  setzen(d.f_properties_text, "&Properties-Datei erzeugen (Java)");
  d.o_datei = text(8);
  d.o_zu = text(2);
  d.o_modus = text(1);
  d.o_pfad = text(63);
  d.f_programm = text(8);
  d.f_fluchttaste = text(1);
  d.f_ganzzahlen = text(1);
  d.f_trennzeichen = text(1);
  d.f_fuellzeichen = text(1);
  d.f_folgeprogramm = text(8);
  d.f_folgepfad = text(64);
  d.compiler_code = text(1);
  d.bildtyp_liste = __hinit(20);
  d.server = text(32);
  /* the program of the last session, with its presets */
  fest_setzen(d.programm, ohne_blanks_hinten(zustand(zst::programm)));
  Programmparameter p;
  std::string u = "N";
  // No program description is read yet: empty head records and the presets give the first contents
  // of the mask. The real values come with the first parameter_laden.
  parameter_anwenden(p, u, Kopfsaetze{}, voreinstellungen(), false);
  in_maske(p);
  kreuz(d.uebernehmen, u);
  // Anything but "J" in the state file, an empty line included, counts as no.
  kreuz(d.folge_alle, zustand(zst::gen_folgeprogramme) == "J" ? "J" : "N");
  kreuz(d.unter_alle, zustand(zst::gen_unterprogramme) == "J" ? "J" : "N");
  kreuz(d.macros_zeigen, zustand(zst::macros_zeigen) == "J" ? "J" : "N");
}

// Connects the macro numbers with their functions. The same numbers stand in the field rules, the
// key and event bindings, macro_vor and macro_nach and the macro_rufen calls, so a changed number
// must be changed in all of them. The entries are not in ascending order.
const MacroEintrag kMacros[] = {
    {1, macro1_vorgaben},         {2, macro2_start},
    {3, macro3_verzeichnis},      {4, macro4_programm_vor},
    {5, macro5_programm_nach},    {6, macro6_uebernehmen_nach},
    {7, macro_nichts},            {8, macro8_unter_nach},
    {9, macro9_overlay_vor},      {10, macro_nichts},
    {11, macro11_unterprogramm_nach}, {12, macro12_haupt_vor},
    {13, macro13_flucht_vor},     {14, macro14_hintergrund_nach},
    {15, macro15_datum_nach},     {16, macro16_pfad_vor},
    {17, macro17_generierung},    {18, macro18_compiler},
    {19, macro19_zolmcc_loeschen}, {20, macro20_generatorparameter},
    {21, macro21_schalter},       {22, macro22_compilieren},
    {23, macro23_start},          {24, macro24_programm_starten},
    {25, macro25_mc_programm_vor}, {26, macro26_mc_programm_nach},
    {27, macro27_mc_start},       {28, macro28_mc_knopf_vor},
    {29, macro29_open_start},     {30, macro30_open_vor},
    {31, macro31_open_nach},      {32, macro32_open_pfad},
    {47, macro47_f_uebernehmen},  {48, macro48_f_ok},
    {49, macro49_f_abbrechen},    {50, macro50_f_hintergrund},
    {51, macro51_f_datum},        {52, macro52_f_pfad_vor},
    {53, macro53_f_pfad_nach},    {96, macro96_open_ende},
    {97, macro97_open_hoch},      {98, macro98_open_runter},
    {46, macro46_bestaetigen},    {54, macro54_speichern_binden},
    {55, macro55_speichern},      {56, macro56_windowtiefe},
    {57, macro57_sperrtabelle},   {58, macro58_stack_dos},
    {59, macro59_stack_win16},    {60, macro60_stack_win32},
    {61, macro61_farben},         {62, macro62_abbrechen},
    {63, macro63_java},           {64, macro64_java_compiler},
    {65, macro65_java_programm},  {66, macro66_java_speichern},
    {67, macro_nichts},           {68, macro68_tasten_zurueck},
    {69, macro69_esc},            {70, macro70_zielliste},
    {71, macro71_zielknopf},      {72, macro72_hintergrund},
    {73, macro73_datum},          {74, macro74_f11},
    {75, macro75_verzeichnis},    {76, macro76_titel},
    {77, macro77_knoepfe_an},     {78, macro78_feldzustaende},
    {79, macro79_parameter_laden}, {80, macro80_tasten},
    {81, macro81_zolmcc_leeren},  {82, macro_nichts},
    {83, macro83_knoepfe_aus},    {84, macro84_open_modus},
    {85, macro85_folgeparameter}, {86, macro86_schalter},
    {88, macro88_tasten_leer},    {89, macro_nichts},
    {90, macro90_bindezeilen},    {91, macro91_standard},
    {93, macro93_mc_f12},         {94, macro94_liste},
    {95, macro95_historie},       {105, macro105_hilfe},
    {106, macro106_neu},          {107, macro107_zeilen},
    {108, macro108_tippen},       {109, macro109_historie_loeschen},
};

const ModulDef& modul_def() {
  // Built on the first call and kept: the module definition points into the mask vector, which
  // must not grow afterwards.
  static const ModulDef d = [] {
    Tabellen& t = tabellen();
    return ModulDef{"proggenr", false, t.masken.data(), static_cast<int>(t.masken.size()), kMacros,
                    static_cast<int>(std::size(kMacros)), variablen, 0};
  }();
  return d;
}

}  // namespace

Dialog& dialog() { return g_dialog; }

Modul& modul() {
  // Allocated once and not deleted, so the reference stays valid up to the end of the program.
  // zeigen relies on it to reach the current mask.
  static Modul& m = *new Modul{modul_def()};
  return m;
}

int proggenr() { return modul_starten(modul()); }

void farbtabelle_eintragen(Farbtabelle f) { g_farbtabelle = f; }

// Turns the mark into a fixed "J" or "N", so callers need not know which mark characters are in
// force.
std::string ja_nein(STRING s) { return angekreuzt(s) ? "J" : "N"; }

void kreuz(STRING s, const std::string& jn) {
  // Writes the marks in force at the moment, "J" and "N" normally, "X" and a blank while the
  // switches are open. Every text other than "J" sets the mark for no.
  const char c[2] = {static_cast<char>(jn == "J" ? zo_check_y : zo_check_n), 0};
  setzen(s, c);
}

std::string feld(STRING s) { return text(s); }

void zeigen(int f) {
  Modul& m = modul();
  // Parameter loads and start-up macros call this too, when the field may not be on the screen.
  // Outside mask 1 it is redrawn only while wtiefe is above 0.
  if (m.mnr == kProgrammGenerator || wtiefe > 0) __hanzg(f);
}

/* ------------------------------------------------------------ shared macros */

void macro68_tasten_zurueck(Modul& m) {
  standard_tasten(m, 105, 106);
  __anzeig_icons(0);
}

void macro77_knoepfe_an(Modul& m) { knoepfe(m, true); }
void macro83_knoepfe_aus(Modul& m) { knoepfe(m, false); }

void macro78_feldzustaende(Modul& m) {
  if (m.mnr != kProgrammGenerator) return;
  // Taking over the old parameters locks all twelve fields that describe them. Otherwise nine are
  // opened, and macro 11 decides on the other three: main program, escape key and follow-up path.
  if (uebernehmen_ja()) {
    for (int f : {kFeldTesthilfe, kFeldFeldgrenzen, kFeldUnterprogramm, kFeldHintergrund, kFeldDatumsformat,
                  kFeldProperties, kFeldHauptprogramm, kFeldFluchttaste, kFeldGanzzahlen, kFeldTrennzeichen,
                  kFeldFuellzeichen, kFeldFolgepfad})
      aenderbar(m, f, false);
  } else {
    for (int f : {kFeldTesthilfe, kFeldFeldgrenzen, kFeldUnterprogramm, kFeldHintergrund, kFeldDatumsformat,
                  kFeldProperties, kFeldGanzzahlen, kFeldTrennzeichen, kFeldFuellzeichen})
      aenderbar(m, f, true);
    macro11_unterprogramm_nach(m);
  }
  /* overlays only for MS-DOS compilers that know them */
  const Zieleintrag* z = aktuelles_ziel();
  // An unknown target gives no entry and so no overlays. Borland, Turbo and extender compilers are
  // excluded by name even in class 1: " Watcom 32 Bit Extender" fails on the last test.
  const bool overlay = z && z->klasse == 1 && z->name.find("Borland") == std::string::npos &&
                       z->name.find("Turbo") == std::string::npos && z->name.find("Extender") == std::string::npos;
  // A mark set under another compiler is removed before the field is locked, since the user could
  // no longer take it away.
  if (!overlay && ja_nein(dialog().overlay) == "J") {
    kreuz(dialog().overlay, "N");
    zeigen(kFeldOverlay);
  }
  aenderbar(m, kFeldOverlay, overlay);
  const int ziel = static_cast<int>(parameter_zahl(par::gen_ziel));
  // The target numbers 23, 24 and 25 are the Java targets. For them follow-up programs are not
  // generated along, so the mark is cleared and the field locked.
  const bool java = ziel >= 23 && ziel <= 25;
  if (java && ja_nein(dialog().folge_alle) == "J") {
    kreuz(dialog().folge_alle, "N");
    zeigen(kFeldFolgeAlle);
  }
  aenderbar(m, kFeldFolgeAlle, !java);
}

void macro79_parameter_laden(Modul& m) { parameter_laden(m, false, false); }

void macro80_tasten(Modul& m) {
  // The standard keys come first, because they set up the slots that the bindings below then
  // replace or add to.
  if (macro_rufen(m, 68)) return;
  taste(m, 2, 94, "@g_auswp.ico,Auswahl Programme");
  taste(m, 5, 19, OEM("@g_loecc.ico,Löschen zolmcc"));
  taste(m, 6, 20, "@g_param.ico,Generierungs-Parameter");
  taste(m, 7, 95, "@g_histp.ico,Auswahl Programme (Historie)");
  taste(m, 8, 21, "@g_schalt.ico,Schalter");
  taste(m, 9, 18, "@g_auswc.ico,Auswahl Compiler");
  taste(m, 10, 22, "@g_start.ico,Starten C-Compiler");
  taste(m, 13, 24, OEM("@g_go.ico,Programm ausführen"));
  taste(m, 23, 69, OEM("Rücksprung"));
  taste(m, 11, 74, OEM("@g_pfad.ico,Ändern Arbeitsverzeichnis"));
  __anzeig_icons(0);
}

// The common way to a valid program: check the name, read its records, merge them with mask and
// presets, show the result. With verlassen a failed read keeps the cursor in the field; false
// tells the caller to stop.
bool parameter_laden(Modul& m, bool nehmen, bool verlassen) {
  Dialog& d = dialog();
  if (!programm_pruefen(m, verlassen)) return false;
  const std::string name = ohne_blanks_hinten(feld(d.programm));
  Kopfsaetze s;
  if (kopfsaetze_lesen(parameter(par::arbeitsverzeichnis), name, s) != 0) {
    __mess_fehler(OEM("Fehler beim Öffnen der Programmbeschreibung"));
    // Without verlassen the error is only reported, and the load goes on with the records as far
    // as they were filled.
    if (verlassen) {
      feld_bleibt(m);
      return false;
    }
  }
  // History and last program are changed only after the name has passed the check, so a mistyped
  // name does not enter them.
  programm_historie_vorne(name);
  zustand(zst::programm) = name;
  // The merge starts from the current contents of the mask, so values that parameter_anwenden
  // leaves alone survive the load.
  Programmparameter p = aus_maske();
  std::string u = ja_nein(d.uebernehmen);
  parameter_anwenden(p, u, s, voreinstellungen(), nehmen);
  in_maske(p);
  kreuz(d.uebernehmen, u);
  // Field 22 is the button of the switches, made available now that a checked program is there.
  if (m.mnr == kProgrammGenerator && m.feldatt) __enable_button(1, 22, m.feldatt, m.frf, m.feldmax);
  // Runs before the fields are redrawn, because it may clear marks and lock fields according to
  // the values just loaded.
  macro78_feldzustaende(m);
  if (m.mnr == kProgrammGenerator) {
    for (int f = kFeldUebernehmen; f <= kFeldFolgepfad; ++f) zeigen(f);
  }
  return true;
}

}  // namespace genparam
