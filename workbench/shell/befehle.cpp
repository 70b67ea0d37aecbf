/*
** The table of the workbench's commands that change what a user keeps
** (befehle.h).
*/
#include "workbench/shell/befehle.h"

#include "platform/oemtext.h"

namespace zshell {

namespace {

using E = Einheit;
using S = Sperre;

// clang-format off
const std::vector<Befehl> kBefehle = {
    /* Datei */
    {"datei.speichern", OEM("Verwalten Datei-Beschreibungen"), OEM("F12 (Feldliste, Schlüssel)"), "ZOLMDLIB", E::kSicherung, S::kDateibeschreibung},
    {"datei.loeschen", OEM("Verwalten Datei-Beschreibungen"), "F5", "ZOLMDLIB", E::kSicherung, S::kDateibeschreibung},
    {"datei.liste.loeschen", OEM("Verwalten Datei-Beschreibungen"), OEM("F2, Entf in der Liste"), "ZOLMDLIB", E::kSicherung, S::kDateibeschreibung},
    {"datei.drucken", OEM("Drucken Datei-Beschreibung"), nullptr, "", E::kKeine, S::kKeine},
    {"datei.kopieren", OEM("Kopieren Datei-Beschreibung"), nullptr, "ZOLMDLIB des Ziels", E::kSicherung, S::kDateibeschreibung},
    {"datei.reorganisieren", OEM("Reorganisieren Datei-Beschreibung"), nullptr, "ZOLMDLIB", E::kSicherung, S::kDateibeschreibung},
    {"datei.dbase", OEM("DBASE-Beschreibung einlesen"), nullptr, "ZOLMDLIB", E::kSicherung, S::kDateibeschreibung},
    {"datei.beenden", OEM("Beenden"), nullptr, "zol4dat.dat, zol4dat2.dat", E::kDatei, S::kKeine},
    /* Macro */
    {"macro.speichern", OEM("Fullscreen-Editor"), "F12", "ZOLMMLIB, zolmmlib.mcr", E::kMacros, S::kMacro},
    {"macro.loeschen.f5", OEM("Fullscreen-Editor"), "F5", "ZOLMMLIB", E::kMacros, S::kMacro},
    {"macro.liste.loeschen", OEM("Fullscreen-Editor"), OEM("F2, Entf in der Liste"), "ZOLMMLIB", E::kSicherung, S::kMacro},
    {"macro.drucken.auswahl", OEM("Drucken Macro-Auswahl"), nullptr, "", E::kKeine, S::kKeine},
    {"macro.drucken.referenzen", OEM("Drucken Macro-Referenzliste"), nullptr, "", E::kKeine, S::kKeine},
    {"macro.drucken.programm", OEM("Drucken alle Macros eines Programms"), nullptr, "", E::kKeine, S::kKeine},
    {"macro.drucken", OEM("Drucken Macros"), nullptr, "", E::kKeine, S::kKeine},
    {"macro.kopieren", OEM("Kopieren Macros"), nullptr, "ZOLMMLIB, zolmmlib.mcr des Ziels", E::kMacros, S::kMacro},
    {"macro.reorganisieren", OEM("Reorganisieren Macro-Bibliothek"), nullptr, "ZOLMMLIB, zolmmlib.mcr", E::kPlan, S::kAllein},
    {"macro.loeschen", OEM("Löschen Macros"), nullptr, "ZOLMMLIB", E::kMacros, S::kMacro},
    {"macro.inhalt", OEM("Inhaltsverzeichnis"), nullptr, "", E::kKeine, S::kKeine},
    {"macro.umbenennen", OEM("Ändern Macro-Name"), nullptr, "ZOLMMLIB", E::kMacros, S::kMacro},
    {"macro.suchen", OEM("Suchen"), nullptr, "", E::kKeine, S::kKeine},
    {"macro.unbenutzte", OEM("Löschen unbenutze Macros"), nullptr, "ZOLMMLIB; die Sicherungskopie", E::kMacros, S::kMacro},
    /* Compiler, Prüfen, Generator */
    {"compiler", OEM("Compiler"), nullptr, "", E::kKeine, S::kKeine},
    {"pruefen", OEM("Prüfen"), nullptr, "", E::kKeine, S::kKeine},
    {"generator", OEM("Generator"), "F12", "Programm-Beschreibung (GD GS FU FP T1 T2 GG G2)", E::kSicherung, S::kProgramm},
    {"generator.quellen", OEM("Generator"), "F12", "Quelltexte, zolmcc.bat", E::kDatei, S::kKeine},
    /* Programm */
    {"programm.speichern", OEM("Verwalten Programm-Beschreibungen"), nullptr, "Programm-Beschreibung", E::kSicherung, S::kProgramm},
    {"maske.speichern", OEM("Verwalten Programm-Beschreibungen"), "F12 im Masken-Editor", "Programm-Beschreibung", E::kSicherung, S::kProgramm},
    {"maske.loeschen", OEM("Verwalten Programm-Beschreibungen"), "F5 in der Maske", "Programm-Beschreibung", E::kSicherung, S::kProgramm},
    {"programm.loeschen", OEM("Verwalten Programm-Beschreibungen"), "F5", "NAME.pgm, .pgi, .zol", E::kEntfernen, S::kProgramm},
    {"programm.drucken", OEM("Drucken Programm-Beschreibung"), nullptr, "", E::kKeine, S::kKeine},
    {"programm.kopieren", OEM("Kopieren Programm-Beschreibung"), "Maske 0", "Programm-Beschreibung des Ziels", E::kErsetzen, S::kProgramm},
    {"maske.kopieren", OEM("Kopieren Programm-Beschreibung"), "Maske n", "Programm-Beschreibung des Ziels", E::kSicherung, S::kProgramm},
    {"programm.reorganisieren", OEM("Reorganisieren Programm-Beschreibung"), nullptr, "Programm-Beschreibung", E::kErsetzen, S::kAllein},
    /* the dialog manager (progdial), F8 "Verwalten Dialoge" and F9 "Importieren
    ** Dialog" in the program manager: each writes the program description's
    ** records of one dialog as one unit, after the program's lock */
    {"dialog.loeschen", OEM("Verwalten Programm-Beschreibungen"), "F8, F5 oder Entf in der Liste \"Dialoge\"", "Programm-Beschreibung (DK DD DA des Dialogs)", E::kSicherung, S::kProgramm},
    {"dialog.attribute", OEM("Verwalten Programm-Beschreibungen"), OEM("F8, Esc in der Control-Liste; \"Ja\" auf \"Feld-Attribute wurden verändert\""), "Programm-Beschreibung (DA des Dialogs)", E::kSicherung, S::kProgramm},
    {"dialog.anzeigen", OEM("Verwalten Programm-Beschreibungen"), "F8, F8 in der Control-Liste (Anzeigen Dialog)", "zolmdlle.rc, zolmrc.bat, zolmdnte.dll", E::kDatei, S::kKeine},
    {"dialog.importieren", OEM("Verwalten Programm-Beschreibungen"), OEM("F9, Dialog-Nummer in \"Übernehmen Dialog\""), "Programm-Beschreibung (DK DD DA des Dialogs)", E::kSicherung, S::kProgramm},
    /* The generators of the mask editor (workbench/appgen), reached with
    ** the program description open and held (the program manager's lock).
    ** Each writes its macros as one unit of the macro library first, after
    ** the lock of every macro it writes over, then its records in one save
    ** of the program description: a kill between the two leaves new macros
    ** that no record names yet, never a record naming a missing macro. The
    ** print field list of the standard report ("Druck-Felder": RETURN, Entf)
    ** writes only its work file ZOLMHREP in a folder of its own in the
    ** temporary folder, which nothing keeps and which the next start
    ** removes when its workbench was ended in the middle: no row. */
    {"stammdaten.macros", OEM("Verwalten Programm-Beschreibungen"), OEM("F7 im Masken-Editor: &OK (Erzeugen Stammdaten-Maske)"), "ZOLMMLIB, zolmmlib.mcr (NAME.Mn...)", E::kMacros, S::kMacro},
    {"stammdaten.erzeugen", OEM("Verwalten Programm-Beschreibungen"), OEM("F7 im Masken-Editor: &OK (Erzeugen Stammdaten-Maske)"), "Programm-Beschreibung (SV, MM)", E::kSicherung, S::kProgramm},
    {"menue.macros", OEM("Verwalten Programm-Beschreibungen"), OEM("F11 im Masken-Editor: &SAA - Menue, &ZOLM - Menue"), "ZOLMMLIB, zolmmlib.mcr (NAME.MENUE...)", E::kMacros, S::kMacro},
    {"menue.erzeugen", OEM("Verwalten Programm-Beschreibungen"), OEM("F11 im Masken-Editor: &SAA - Menue, &ZOLM - Menue"), "Programm-Beschreibung (MA)", E::kSicherung, S::kProgramm},
    {"standardreport.macros", OEM("Verwalten Programm-Beschreibungen"), OEM("Umschalt+F2 im Masken-Editor: &OK, F12 in Druck-Felder"), "ZOLMMLIB, zolmmlib.mcr (NAME.REPORT...)", E::kMacros, S::kMacro},
    {"standardreport.erzeugen", OEM("Verwalten Programm-Beschreibungen"), OEM("Umschalt+F2 im Masken-Editor: &OK, F12 in Druck-Felder"), "Programm-Beschreibung (RP, der Report)", E::kSicherung, S::kReport},
    {"standardreport.einstellungen.loeschen", OEM("Verwalten Programm-Beschreibungen"), OEM("Umschalt+F2 im Masken-Editor: Datei-Name leer"), "Programm-Beschreibung (RP)", E::kSicherung, S::kProgramm},
    {"standardreport.report.loeschen", OEM("Verwalten Programm-Beschreibungen"), OEM("Umschalt+F2 im Masken-Editor: Entf in der Report-Liste (F2)"), "Programm-Beschreibung (der Report)", E::kSicherung, S::kReport},
    /* Report */
    {"report.speichern", OEM("Verwalten Report-Beschreibungen"), "F12", "Programm-Beschreibung", E::kSicherung, S::kReport},
    {"report.loeschen", OEM("Verwalten Report-Beschreibungen"), "F5", "Programm-Beschreibung", E::kSicherung, S::kReport},
    {"report.drucken", OEM("Drucken Report-Beschreibung"), nullptr, "", E::kKeine, S::kKeine},
    {"report.kopieren", OEM("Kopieren Report-Beschreibung"), nullptr, "Programm-Beschreibung des Ziels", E::kSicherung, S::kReport},
    /* Param */
    {"param.generierung", OEM("Voreinstellung Generierungs-Parameter"), nullptr, "zol4dat.dat", E::kDatei, S::kKeine},
    {"param.feldattribute", OEM("Voreinstellung Maskenfeld-Attribute"), nullptr, "zol4dat.dat", E::kDatei, S::kKeine},
    {"param.sonstige", OEM("Sonstige Parameter"), nullptr, "zol4dat.dat", E::kDatei, S::kKeine},
    {"param.tasten.editor", OEM("Tasten Fullscreen-Editor"), nullptr, "zol4dat.dat", E::kDatei, S::kKeine},
    {"param.tasten.masken", OEM("Tasten Masken-Editor"), nullptr, "zol4dat.dat", E::kDatei, S::kKeine},
    {"param.tasten.programm", OEM("Tasten im generierten Programm"), nullptr, "zol4dat.dat", E::kDatei, S::kKeine},
    {"param.farben.editor", OEM("Farben Fullscreen-Editor"), nullptr, "zol4dat.dat", E::kDatei, S::kKeine},
    {"param.schrift", OEM("Ändern Schrift/Feld-Style/Farben"), nullptr, "zol4dat.dat", E::kDatei, S::kKeine},
    {"param.listendruck", OEM("Graphischer Listendruck"), nullptr, "zol4dat.dat", E::kDatei, S::kKeine},
    {"param.rollbalken", OEM("Scrollbalken im Fullscreen-Editor"), nullptr, "zol4dat.dat", E::kDatei, S::kKeine},
    {"param.fett", OEM("Fettschrift im Fullscreen-Editor"), nullptr, "zol4dat.dat", E::kDatei, S::kKeine},
    {"param.return", OEM("RETURN-Taste löscht ab Cursorposition"), nullptr, "zol4dat.dat", E::kDatei, S::kKeine},
    {"param.sichern", OEM("Daten sichern"), nullptr, "das Archiv", E::kDatei, S::kKeine},
    {"param.farben", OEM("Farben ZOLM-GENERATOR-C"), nullptr, "zol4dat.dat", E::kDatei, S::kKeine},
    {"param.recorder", OEM("Bearbeiten Recorderdatei"), nullptr, "die Recorderdatei", E::kDatei, S::kKeine},
    {"param.recorder.zusammen", OEM("Zusammenfügen Recorderdateien"), nullptr, "die neue Recorderdatei", E::kDatei, S::kKeine},
    /* Hilfe, Ende */
    {"hilfe.referenz", OEM("Referenz-Handbuch"), nullptr, "", E::kKeine, S::kKeine},
    {"hilfe.benutzer", OEM("Benutzer-Handbuch"), nullptr, "", E::kKeine, S::kKeine},
    {"ende", OEM("Ende"), nullptr, "zol4dat.dat, zol4dat2.dat", E::kDatei, S::kKeine},
};
// clang-format on

}  // namespace

// Hands out the one table itself, not a copy, so every caller sees the same rows in the order of
// the initialiser and must not modify or free them. The vector is a constant at namespace scope
// that is filled during start-up: code that runs in the initialiser of a static object in another
// source file could reach it before its rows exist, so call this from main onwards.
const std::vector<Befehl>& befehle() { return kBefehle; }

// Walks the table from the top and compares whole names, so the match is exact and case counts:
// "macro.loeschen" and "macro.loeschen.f5" are two different rows, and "macro" alone finds
// nothing. For "report.kopieren" the walk ends at the row with kSicherung and kReport, and
// gesperrt_text of that row's sperre then gives "Report ist gesperrt". The search is linear, which
// is enough for a table of this size. Should two rows ever share a name, the upper one would hide
// the lower, so a new row needs a name of its own.
const Befehl* befehl_namens(const std::string& name) {
  // The loop variable has to stay a reference: its address is what the function returns, and the
  // address of a copy would dangle as soon as the loop moved on.
  for (const Befehl& b : kBefehle) {
    // Compares the characters, not the pointers, because the left side is a std::string. This
    // needs a name in every row; a nullptr is allowed in taste, which is not looked at here, but
    // not in name. The pointer returned leads into the table and stays valid for the rest of the
    // run, since the constant vector never grows or moves its rows.
    if (name == b.name) return &b;
  }
  // Reached for an unknown name and also for the empty one, as no row has an empty name. A caller
  // has to test for nullptr before it reads einheit or sperre.
  return nullptr;
}

// Turns the lock of a row into the text shown when that lock is refused. The answer depends on the
// lock alone, not on the command, so commands sharing a lock share the text. The result is never
// nullptr, and the caller does not own it and must not free it.
const char* gesperrt_text(Sperre sperre) {
  // There is no default branch, so a compiler that checks switches over enumerations can point out
  // a newly added lock that has no text here. Without a case of its own such a lock would get the
  // empty text at the end.
  switch (sperre) {
    case Sperre::kDateibeschreibung: return "Datei-Beschreibung ist gesperrt";
    // One key can meet two different texts: F7 in the mask editor has the row "stammdaten.macros"
    // with this lock and the row "stammdaten.erzeugen" with kProgramm.
    case Sperre::kMacro: return "Der Macro ist gesperrt";
    // Masks and dialogs have no lock of their own in the table; rows such as "maske.loeschen" and
    // "dialog.importieren" name the lock of the whole program description and so end up here.
    case Sperre::kProgramm: return "Programm-Beschreibung ist gesperrt";
    // What is written does not decide between this case and the one before:
    // "standardreport.erzeugen" and "standardreport.einstellungen.loeschen" both change the
    // program description, but the first carries kReport and the second kProgramm.
    case Sperre::kReport: return "Report ist gesperrt";
    // Unlike the other texts this one begins with a blank and ends with a full stop, so anything
    // put in front of it needs no blank of its own. The rows "macro.reorganisieren" and
    // "programm.reorganisieren" lead here; "datei.reorganisieren" does not, as it takes the lock
    // of the file description.
    case Sperre::kAllein: return OEM(" Datei ist exklusiv gesperrt.");
    // Leaves the switch for the empty text below. Having no lock does not mean that nothing is
    // written: "datei.drucken" writes nothing, while "datei.beenden" writes its files as kDatei,
    // and both rows carry kKeine.
    case Sperre::kKeine: break;
  }
  // Serves kKeine and also any value outside the enumeration, for instance from a cast. Since it
  // is an empty string and not nullptr, the result can go straight into a std::string; a caller
  // that wants to know whether there is a text tests for the empty string.
  return "";
}

}  // namespace zshell
