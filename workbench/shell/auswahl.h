/*
** The selection lists of the workbench: file descriptions, their fields
** and keys, and the macros of the macro library, each a browse table of
** the run time (__sel) over one library of the file table, customised by
** macros of the main program bound to the table's events.
**
**   dateien_auswahl(1, 3, 4, "KUNDEN")      the file list from KUNDEN on
**   dateien_auswahl_modus(1, "")            a file, then one of its fields:
**                                           gewaehltes_feld "KUNDEN.KDNR"
**   felder_auswahl(1, 3, 41, "KUNDEN", "")  the fields of a description
**   schluessel_auswahl(3, 4, "KUNDEN")      the number of the chosen key
**   macros_auswahl("")                      the macro list
**
** Results (except schluessel_auswahl): 1 a line was chosen (its record
** stands in the field variables of the library: ZOLMDLIB's "#TYP" or field
** record, ZOLMMLIB's directory record), 0 the list was left with Esc, -1
** there is nothing to list (the file and macro lists have said so).
**
** The lists read the libraries through the workbench's file table (the
** record statements on logical files 1 and 2 with their field variables,
** dateien.h), so they see exactly what the other modules write.
**
** In the plain file list (dialog_status 0) F5 and DEL delete the
** description under the cursor after two questions, under its lock ("Datei-
** Beschreibung ist gesperrt" while another program holds it); in the macro list
** with dialog_status 1 they delete the macro's directory record (its text
** lines in the macro text file stay). Typing in the file list (and in the
** field list in alphabetical order) searches by name; a cursor or page key
** starts a new search.
**
** Guarantees: every event binding a list makes is removed before it
** returns (the field list opened from the file list gives the file list
** its RETURN binding back); the ZOLMDLIB record and the list's position
** are put back after each line's extra reads.
** Caveat: one list of this kind at a time, apart from the field list that
** the file list opens (two levels).
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/shell/frame.h"

namespace zshell {

int dateien_auswahl(int modus, int zeile, int spalte, const std::string& name);
int dateien_auswahl_modus(int modus, const std::string& name);
int felder_auswahl(int modus, int zeile, int spalte, const std::string& datei, const std::string& feld);
int schluessel_auswahl(int zeile, int spalte, const std::string& datei);
int macros_auswahl(const std::string& name);
int dateiliste_tasten_an();
int listen_tasten_aus();
/* Del in a history list of anzahl entries (eintrag(1..anzahl)): the entry
** under the cursor goes after the question "Eintrag '...' aus Liste
** löschen ?" (its name before a ";" where mit_beschreibung), the ones behind
** it move up, and a queued F7 opens the list again, shorter. */
void historieneintrag_loeschen(Modul& m, std::string& (*eintrag)(int), int anzahl, bool mit_beschreibung);

/* A selection list of lines: its title, the heading of its columns, the
** line it opens on, the character that splits lines and heading into
** columns ("" one column); in the list colours (pair 1, the cursor in pair
** 3, the heading in pair 7) or in the standard colours (pair 5, the cursor
** in pair 1). It opens where wy and wx say (0 and 0: the middle). */
struct Auswahlliste {
  std::string titel{}, kopf{}, vorwahl{};
  const char* spalten = "";
  bool standardfarben = false;
};

/* The lines as a selection list of the module: the number of the line
** chosen (1..n), 0 when none was or there are none. */
int zeilen_waehlen(Modul& m, const std::vector<std::string>& zeilen, const Auswahlliste& art);

/* How a list of entries shows each one: vorne, the entry without trailing
** blanks, hinten; the first line is padded with blanks to breite columns,
** so the list is at least that wide. A list `mittig` stands in the middle of
** the screen in the standard colours; otherwise it opens where wy and wx
** say, in the list colours (see Auswahlliste). */
struct Listenform {
  const char* vorne = " ";
  const char* hinten = "";
  size_t breite = 0;
  bool mittig = false;
};

/* The look of a file history (four blanks, the name, nine blanks) and of a
** macro history (one blank, the name, ten blanks). */
constexpr Listenform dateihistorie_form(bool mittig) {
  return {.vorne = "    ", .hinten = "         ", .mittig = mittig};
}
constexpr Listenform macrohistorie_form(bool mittig) { return {.hinten = "          ", .mittig = mittig}; }

/* A list of anzahl entries (eintrag(1..anzahl)), such as a history (1
** the newest), as a selection list titled `titel` over the entries up to
** the last used one, each shown as `form` says; DEL is bound to the
** module's macro loesch_macro (0: none) while it is open. The number of
** the entry chosen, 0 when none was; an empty list shows `leer` in the
** error box and answers 0. */
int liste_waehlen(Modul& m, const char* titel, const char* leer, std::string& (*eintrag)(int), int anzahl,
                  const Listenform& form, int loesch_macro);

/* The directory history in that way: "Verzeichnisse (Historie)", 60
** columns wide, "Keine Historie-Verzeichnisse vorhanden" when empty. */
int verzeichnis_historie_waehlen(Modul& m, int loesch_macro);

/* The program history (zustand.h) as a selection list "Programme
** (Historie)" of the used entries, each shown as its name, ";" and the
** text that beschreibung gives for the name (the program's description),
** DEL bound to the module's macro loesch_macro while it is open: the name
** of the program chosen, "" when none was (an empty history shows "Keine
** Historie-Programmbeschreibungen vorhanden"). The entries hold their bare
** names again afterwards; the module's jump flag is as before. */
std::string programm_historie_waehlen(Modul& m, int loesch_macro, std::string (*beschreibung)(const std::string& name));

/* The main program's macros of the lists. */
void macro33_felder(Modul& m);
void macro34_textfelder(Modul& m);
void macro35_suche_neu(Modul& m);
void macro36_feldsuche(Modul& m);
void macro37_nichts(Modul& m);
void macro38_datei_feld(Modul& m);
void macro39_dateizeile(Modul& m);
void macro40_dateisuche(Modul& m);
void macro41_datei_loeschen(Modul& m);
void macro43_macro_loeschen(Modul& m);
void macro44_schluesselzeile(Modul& m);
void macro45_saetze_loeschen(Modul& m);

}  // namespace zshell
