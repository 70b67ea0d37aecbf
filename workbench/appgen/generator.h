/*
** The program generators of the mask designers: what the module progmsk3
** lays out and writes for the mask being edited, without its dialogs.
**
**   Stammdatenwahl        the choices of the master-data dialog and of its
**                         sub-dialogs (kept by the module between runs)
**   stammdaten_erzeugen   the generation step: the file's key and data
**                         fields and the push buttons placed on the empty
**                         mask (rows and AT texts of masken_zustand), then
**                         the program's macros and its "MM" record
**   menue_saa, menue_text the texts of the menu macros of a program
**   schluesselaufbau_pruefen, positionen_pruefen, rollbereich_pruefen
**                         the checks of the dialogs, each giving the text
**                         that the dialog shows
**   literal               every text placed into a generated string literal
**
** The mask is changed in memory only: the fields get the mark "X", the
** designer saves them with the rest of the mask. Macros and program records
** are written at the end of the command (the macro library given, the
** program description open as logical file 3, the file descriptions as
** logical file 1), each library's part as one unit (Aenderungen below):
** the macros first, then the program description's records, which name
** them. A program ended in the middle leaves each library as it was or
** with the whole of its part; a kill between the two leaves the new macros
** unnamed by any record, which the next generation writes over.
**
** Guarantees:
**   - Generated source never holds a double quote inside a literal: a text
**     from a title, heading or caption goes through literal(), which writes
**     the quote as "+CHR$(34)+" (the macro language's own form).
**   - A file or field name that would not compile as a name of the macro
**     language stops the generation before any macro is written, with the
**     message "Name ... ist im Macro nicht verwendbar".
**   - The macros of one generation are gathered in the order of the emission
**     driver and written as one unit (macro_change_whole): all or none.
**     When they cannot be written (another workbench edits one of them:
**     "Der Macro ist gesperrt"; a failed write) the box is shown and no
**     record of the program description is written either.
** Caveats:
**   - One generation at a time (module state, one thread).
**   - Texts are code page 850.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/descriptions/filedesc.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/maskdesign/zustand.h"

namespace zappgen {

/* ------------------------------------------------------------ choices */

struct Stammdatenwahl {
  std::string datei;      /* master-data file, upper case, up to 8 */
  int erstes_feld = 1;    /* fields of the file from this number on */
  std::string art;        /* "1" mode question, "2" buttons, "3" two-level */
  std::string auswahl;    /* J/N: a selection button (SELECT) */
  std::string auswahl_anfang;      /* J/N: the selection starts at the file's beginning */
  std::string loeschen_neu;        /* J/N: clear the fields for a new record */
  std::string loeschen_danach;     /* J/N: clear the fields after a delete */
  std::string abfrage_loeschen;    /* J/N: ask before a delete */
  std::string hinweis_geloescht;   /* J/N: tell that a record was deleted */

  /* the selection (SELECT) dialog */
  int auswahl_schluessel = 0;
  std::string auswahl_felder, auswahl_ueberschriften; /* ";"-separated */

  /* two-level maintenance */
  std::string unterdatei;
  std::string titelleiste = "N"; /* J/N */
  std::string fenster_ueberschrift;
  long positionen = 0;
  int lfdnr_laenge = 0; /* length of the running number of the subordinate key */
  std::string unterfelder, unterueberschriften;
};

/* The defaults of the master-data dialog, applied to the choices that are
** still blank; with `erzwingen` (graphical mask editing, see
** grafische_bearbeitung) the choices forced instead. */
void vorgaben_setzen(Stammdatenwahl& w, bool erzwingen);
/* Whether the workbench edits masks graphically: the program-wide setting
** (the graphics mode of the designer, masken_zustand().grafikmodus) or the
** run-time switch of the half-row grid (rasterung "1/2 Zeile"). */
bool grafische_bearbeitung(const zmask::Maskenzustand& z);

/* ------------------------------------------------------------ helpers */

/* The field with sequence number nr of a description, or null. */
const zdesc::FieldDesc* feld_nummer(const zdesc::FileDescription& d, int nr);
/* A ";"-separated list split into its items (none for an empty text). */
std::vector<std::string> liste_teilen(const std::string& text);
/* The items joined by ";". */
std::string liste_verbinden(const std::vector<std::string>& items);

/* ------------------------------------------------------------ generated text */

/* A text placed between the double quotes of a generated literal: every
** double quote becomes "+CHR$(34)+". */
std::string literal(const std::string& text);
/* A generated line that is longer than a line of the macro library (80
** characters) broken after a "," or "+" outside string literals and
** comments, the continuation lines indented under the first "(" (at most
** 20 columns in); a line without such a place stays whole. */
std::vector<std::string> zeile_umbrechen(const std::string& zeile);
/* Every line of a macro text so broken. */
std::vector<std::string> zeilen_umbrechen(const std::vector<std::string>& zeilen);
/* The name of a generated macro: program name (trailing blanks removed),
** ".M", the mask number, the suffix; padded with blanks to 32. */
std::string macroname(const std::string& programm, int maske, const std::string& suffix);
/* Whether a name from a description can stand in macro text as a name
** (letters A-Z, digits, "_", not beginning with a digit, "$" only last). */
bool name_verwendbar(const std::string& name);

/* ------------------------------------------------------------ the generation step */

/* What one command of the generators changes, gathered while it runs and
** stored at its end (aenderungen_speichern): the macro texts, then the
** records of the program description. A record gathered twice is written
** once, as gathered last; a record deleted after it was gathered is not
** written. */
struct Aenderungen {
  std::vector<zdesc::MacroChange> macros;
  std::vector<std::string> schreiben; /* records as prog_write stores them */
  std::vector<std::string> loeschen;  /* key 1 of the records to delete */
};
void satz_vormerken(Aenderungen& a, const std::string& satz);
void loeschen_vormerken(Aenderungen& a, const std::string& key1);
void macro_vormerken(Aenderungen& a, const std::string& name, const std::vector<std::string>& zeilen);

/* The program around the mask: its name and the libraries written to. */
struct Ziel {
  std::string programm;            /* program name */
  zdesc::MacroLibrary* macros = nullptr; /* null: no macro is written */
  int beschreibung = 3;            /* logical file of the program description */
  int dateibeschreibung = 1;       /* logical file of the file descriptions */
  /* The caller's changes, which a generation adds its own to and leaves
  ** for the caller to store; null: the generation stores its own. */
  Aenderungen* einheit = nullptr;
};

/* The changes stored: the macros as one unit of the macro library
** (macro_change_whole: the lock of every macro first, then the texts, then
** the directory in one save), then, when they are stored, the records in
** one save of the program description (zdesc::save_whole). Empty, or what
** failed, its box shown: "LOCKED" and the macro library's other failures,
** "WRITE Programmbeschreibung" / "DELETE Programmbeschreibung". The
** changes are emptied. */
std::string aenderungen_speichern(Aenderungen& a, const Ziel& ziel);

/* The record of key 1 key1 of the program description (file n) held
** locked besides what file n holds already: the lock the report designer
** holds on a report's head "RR". True when it is held, or there is no such
** record (nothing to hold); false with the box "Report ist gesperrt" when
** another program holds it. freigeben gives back a hold taken so (the
** records held before stay held). */
struct Halten {
  int n = 0;
  std::vector<std::string> vorher;
  bool genommen = false;
};
bool report_halten(int n, int nummer, Halten* h);
void freigeben(const Halten& h);

/* What one generation did (for the caller and the tests). */
struct Ergebnis {
  bool erzeugt = false;            /* fields were placed */
  int schluessel_anzahl = 0;       /* key fields placed */
  int daten_anzahl = 0;            /* data fields placed */
  int raster = 0;                  /* 1 one field per row, 2 or 3 a grid, 0 none */
  std::vector<std::string> macros; /* names written, in order */
  std::string meldung;             /* the message that stopped it, or empty */
  bool zuwenig_zeilen = false;     /* the mask was too low (its message in meldung, not yet
                                   ** shown: the caller shows it in a box with OK and keeps
                                   ** the dialog) */
};

/* The generation step on the empty mask of z (kinds 1-3). */
Ergebnis stammdaten_erzeugen(zmask::Maskenzustand& z, const Stammdatenwahl& w, const Ziel& ziel);

/* The picture the designer gives a field of a file of type dateityp, with
** the program's decimal point. */
std::string feldbild(const zdesc::FieldDesc& f, char dateityp, char dezimalpunkt);

/* One generated macro: its suffix (empty: the mask macro) and its lines. */
struct Macro {
  std::string suffix;
  std::vector<std::string> zeilen;
};

/* What the generated macros are built from: the choices, the mask and the
** file's key fields. */
struct Programmlage {
  const Stammdatenwahl* wahl = nullptr;
  std::string programm;
  int maske = 0;
  std::string datei;                       /* trailing blanks removed */
  std::vector<zdesc::FieldDesc> schluessel; /* the key parts in order */
  int schluessel_anzahl = 0;               /* key fields placed */
  zdesc::FileDescription beschreibung;     /* of the master-data file */
  zdesc::FileDescription unterbeschreibung; /* of the subordinate file (kind 3) */
  std::string dezimalpunkt = ",";
  int letzte_textzeile = 0; /* the last row with text before the buttons */
  int letzte_zeile = 0;     /* the mask's last row */
};

/* The macros of a generated program of kind 2 or 3, in the order in which
** they are written; none when a field that a macro names is missing in its
** description (the error box shown, its text in *fehler). */
std::vector<Macro> macros_bilden(const Programmlage& p, std::string* fehler = nullptr);

/* ------------------------------------------------------------ the menu macros */

/* A mask of the program as the menu generator sees it. */
struct Menuemaske {
  int nummer = 0;
  std::string titel;   /* heading, trailing blanks removed */
  bool fenster = false;
};
/* The other masks of the program (every mask head but `ausser`), in key
** order. */
std::vector<Menuemaske> menuemasken(int beschreibung, int ausser);
/* The title width W: the longest title (blank: the number; ending in "$":
** 20), at least 12. */
int titelbreite(const std::vector<Menuemaske>& masken);
/* P.MENUE.SAA and P.MENUE.SAA.KEY. */
std::vector<std::string> menue_saa(const std::string& programm, const std::vector<Menuemaske>& masken);
std::vector<std::string> menue_saa_key(const std::vector<Menuemaske>& masken);
/* P.MENUE; fenster: the current mask is a window; breite: its columns. */
std::vector<std::string> menue_text(const std::vector<Menuemaske>& masken, bool fenster, int breite);
/* The menu macros of the program for the mask of z written (menu bar:
** leiste, else the text menu) with the mask's "MA" record naming the
** first, the macros as one unit and then the record (aenderungen_speichern);
** hinweis (may be null) shows "Macro ... wird erzeugt" while they are
** written and is called with null after it. Empty (a failed write has shown
** its box; a refused macro unit leaves the mask's macro as it was), or the
** message that stopped it before anything was written ("Keine Masken
** gefunden", "Zuviele Masken (maximal 18 möglich)"), which the caller
** shows. */
std::string menue_erzeugen(bool leiste, const Ziel& ziel, zmask::Maskenzustand& z,
                           void (*hinweis)(const std::string* text));

/* ------------------------------------------------------------ checks of the dialogs */

/* The subordinate file's key against the master file's: empty when sound
** (lfdnr_laenge gets the running number's length), else the message. */
std::string schluesselaufbau_pruefen(const zdesc::FileDescription& stamm, const zdesc::FileDescription& unter,
                                     int* lfdnr_laenge);
/* The number of positions against the running number's length: empty or
** the message. */
std::string positionen_pruefen(long positionen, int lfdnr_laenge);

/* The scroll area of a mask: rows R, window rows V (0: no window mask),
** the rows' texts. */
struct Rollmaske {
  int zeilen = 0;
  int fensterzeilen = 0;
  const std::string* zeile = nullptr; /* rows 1..zeilen */
};
/* The check of the from row alone (empty or the message). */
std::string von_zeile_pruefen(const Rollmaske& m, int von);
/* The checks of the to row, in their order. */
std::string bis_zeile_pruefen(const Rollmaske& m, int von, int bis);


/* ------------------------------------------------------------ the standard report */

/* One line of the print field list: the field (number 0 and a blank name:
** an empty line), its sum flag "J"/"N", its group change "N" none, "2" two
** blank lines, "J" a new page, and its column heading. */
struct Druckfeld {
  int nr = 0;
  std::string name;
  std::string summe = "N";
  std::string gruppe = "N";
  std::string ueberschrift;
};

/* The choices of the dialog "Standard-Report". */
struct Reportwahl {
  std::string datei;       /* the file read, upper case, up to 8 */
  int schluessel = 0;      /* its key number */
  int nummer = 0;          /* the report number */
  int laenge = 60;         /* lines per page */
  int breite = 80;         /* characters per line, 32..255 */
  std::string ueberschrift;
  std::string alle_felder; /* "J": all fields listed */
  std::string druckcodes;  /* up to twelve 3-digit printer control codes */
  std::vector<Druckfeld> felder; /* the list 1..n; empty lines have a blank name */
};

/* The list the dialog starts from: n lines (30 when the file has a field
** of number 30, else its highest field number below 30), with "all
** fields" entry i the field of number i, its sum and group change "N" and
** its heading made from its name; else n empty lines. */
std::vector<Druckfeld> druckfelder_vorgeben(const zdesc::FileDescription& d, bool alle);
/* The work file of the list while it is edited (druckliste.cpp): the
** library ZOLMHREP opened exclusively in a folder of its own made under a
** unique name in the temporary folder. arbeitsdatei_anlegen writes lines 1
** to n; it and druckzeile_schreiben give empty or "WRITE ZOLMHREP".
** druckliste_lesen gives the n lines compacted: the lines with a field in
** line order, then empty ones. druckfeld_belegt gives the other line that
** holds the field name, or 0. arbeitsdatei_entfernen closes the library
** and deletes only the files made for it. */
struct Arbeitsdatei {
  std::string name, ordner;
  bool offen = false;
  int zeilen = 0;
};
std::string arbeitsdatei_anlegen(Arbeitsdatei& a, const std::vector<Druckfeld>& felder);
/* The work files that workbenches ended in the middle left in the
** temporary folder removed (those whose process is gone): the start does
** it. */
void arbeitsdateien_aufraeumen();
std::string druckzeile_schreiben(int zeile, const Druckfeld& f);
bool druckzeile_lesen(int zeile, Druckfeld* f);
std::vector<Druckfeld> druckliste_lesen(const Arbeitsdatei& a);
int druckfeld_belegt(const Arbeitsdatei& a, const std::string& name, int zeile);
void arbeitsdatei_entfernen(Arbeitsdatei& a);
/* The checks of the dialog's fields, each empty or the message shown:
** the width (32..255) and the report number against the masks and
** dialogs of the program description (open as logical file n); *vorhanden
** tells that a report of that number exists (the dialog asks). */
std::string reportbreite_pruefen(int breite);
std::string reportnummer_pruefen(int n, int nummer, bool* vorhanden);
/* Key 1 of every record of a report number (its description too), in key
** order; false when they cannot be read (*st the failure). */
bool report_schluessel(int n, int nummer, std::vector<std::string>* keys, zdesc::Status* st);
/* Every record of a report number deleted, all of them or none (one save),
** after the lock of its head (report_halten): empty, or the message of the
** failed delete ("Fehler", the codes, " beim Löschen von Report Nr." and
** the number), not shown; "Report ist gesperrt" (shown) when another
** program holds the report. */
std::string report_loeschen(int n, int nummer);

/* The macros of the standard report: the print macro behind the button
** (program + ".REPORT." + mask), the new-page macro and the range check of
** the data line (program + ".REPORT." + report + ".DATEN"; none when the
** key description is faulty, its message in *fehler). The range check ends
** the report at the first key above the "Bis" values; an empty "Bis" (blank
** text, or 0 for a number) bounds nothing from its key field on. */
std::vector<std::string> report_druckmacro(const Reportwahl& w);
std::vector<std::string> report_neue_seite();
std::vector<std::string> report_datenmacro(const Reportwahl& w, const zdesc::FileDescription& d, std::string* fehler);

/* The generation of the standard report on the empty mask of z, after the
** print field list was saved: the selection fields and the print button
** placed, the print macro, the mask's "RP" settings records, the report's
** records (every other record of the number deleted) with the new-page and
** the data macro. The report's head is held first (report_halten; refused:
** meldung "Report ist gesperrt", nothing changed); the macros are then
** stored as one unit and the records in one save (aenderungen_speichern). A
** step that fails shows its message (also in meldung) and ends the
** generation; what the steps before it gathered is stored, nothing of the
** failed step. When the macros or the records cannot be stored (their box
** shown), the mask is put back as it was. */
Ergebnis standardreport_erzeugen(zmask::Maskenzustand& z, const Reportwahl& w, const Ziel& ziel);
/* The steps alone: the fields on the mask (with the print macro), the
** settings records, the report's records, each gathered into a (stored by
** the caller). Each gives empty or the message. */
std::string report_auswahlfelder(zmask::Maskenzustand& z, const Reportwahl& w, const Ziel& ziel, Aenderungen& a,
                                 Ergebnis& e);
std::string report_einstellungen_schreiben(int maske, const Reportwahl& w, int beschreibung, Aenderungen& a);
std::string report_beschreibung_schreiben(const Reportwahl& w, const Ziel& ziel, char dezimalpunkt, Aenderungen& a,
                                          Ergebnis& e);
/* Every "RP" record of a mask deleted, in one save: empty, or
** "DELETE Programmbeschreibung" with its box shown. */
std::string report_einstellungen_loeschen(int maske, int beschreibung);

}  // namespace zappgen
