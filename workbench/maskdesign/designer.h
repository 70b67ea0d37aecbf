/*
** The character-mode mask designer, module progmask: one designer run
** edits the mask z.maskennr of the program description open as logical
** file 3, in the state masken_zustand() that the program-description
** manager filled (number, height, width, window values, title, master-data
** and report file). It sizes the workbench's grid to the mask, loads the
** mask from its records, draws it, runs the key loop, and on leaving asks
** whether the changes are to be saved.
**
**   progmask()                 the module's entry (CALL PROGRAM "progmask")
**   designer_anmelden()        enters the designer's modules in the
**                              workbench's table of modules
**
** The routines below are the designer's steps; the key loop, the handlers
** of MENUE and EXIT and the called modules share the module's record
** Designer (its module variables) and the mask state.
**
** Guarantees:
**   - Every step runs only while neither the designer's leave flag nor the
**     program-end flag (endmenue) is set.
**   - Whatever way the run ends (leaving, the end of the program, a menu
**     command that abandons the designer), the windows it opened are
**     closed, the grid, the status line and the event bindings are given
**     back as they were when it started.
**   - A failed record write stops the save it belongs to; the designer
**     stays open with the mask as edited (its rows and fields still count
**     as changed), and the user is told when a part of the mask was saved.
*/
#pragma once

#include <string>

#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/maskdesign/tastentabelle.h"
#include "workbench/maskdesign/zustand.h"
#include "workbench/shell/frame.h"

namespace zmask {

/* Macros of progmask that the run time or the key bar calls. */
enum ProgmaskMacro {
  kMacroStart = 1,
  kMacroMenue = 2,        /* MENUE while the key loop runs */
  kMacroExit = 3,         /* EXIT while the key loop runs */
  kMacroLeer = 4,         /* GR_MENUE_ESC and the key-bar buttons: nothing */
  kMacroMenueDanach = 5,  /* MENUE after the loop: notes the command */
  kMacroExitDanach = 6,   /* EXIT after the loop: the workbench end */
  kMacroDoppelklick = 7,  /* DOUBLECLICK: marks the click that follows */
};

/* The module variables of progmask. */
struct Designer {
  zshell::Modul* m = nullptr;
  Maskenzustand* z = nullptr;

  bool verlassen = false;     /* the leave flag */
  bool stop = false;          /* a record write of the current save failed */
  int geschrieben = 0;        /* records the current save has changed */
  int abfrage_ergebnis = 0;   /* aenderungen_abfragen: 0 leave, 1 stay, 2 save and leave */
  int grundtiefe = 0;         /* window level of the caller */
  int maskentiefe = 0;        /* window level of the mask */
  int nur_aufbauen = 0;       /* the field walk builds the AT texts only */
  int dialog_offen = 0;       /* the attribute dialog stays open across fields */
  bool fuer_exit = false;     /* the menu handler runs for the program end */
  bool exit_ablehnen = false; /* ... and refuses it */
  bool menue_vorgemerkt = false; /* a workbench menu command waits */
  std::string hilfeseite;     /* the designer's help page */

  /* the key loop */
  std::string geloeschte_zeile;
  std::string geloeschter_rest;
  int rest_spalte = 0;
  bool doppelklick = false;
  bool wiederholen = false; /* the next key text is typed, printable or not */
  unsigned makros = 0;      /* calls of the designer's event macros (menu, exit, bar buttons, double click) */
};

Designer& designer();
zshell::Modul& progmask_modul();

/* Whether the run goes on: neither the leave flag nor the program end. */
bool laeuft(const Designer& d);
/* CALL PROGRAM name from the designer; true when the program is to end
** (the designer then leaves). */
bool modul_rufen(Designer& d, const char* name);
/* The program check of the workbench (command code 5) is running. */
bool programmpruefung();
/* Key texts. */
std::string taste_f(int n); /* F1..F24 (13..24: Shift+F1..Shift+F12) */
extern const char* const kEscText;
/* Queues key texts as typed (type-ahead). */
void tasten_einreihen(std::initializer_list<std::string> tasten);
/* Empties the key queues (INKEY$ until it is empty); the keys of a driving
** script that are not typed yet stay in the script. */
void tastatur_leeren();
/* Takes the next queued key out of the keyboard; false when none waits. */
bool taste_nehmen();

/* The key bar and status line of progmask. */
void leiste_zeigen(Designer& d);

/* ------------------------------------------------------------ the run */

int progmask();
/* Line mode (unterfunktion 8) and the character table (11); the program
** generators' progmsk3 (workbench/appgen), entered over this one, hands
** these two requests to it and answers the others. */
int progmsk3();
/* The field attribute dialog "Feld-Attribute" on the field being worked on
** (the state's field variables, akt_at_text, akt_feld). */
int progms4w();
/* The top row of the field attribute dialog, clear of the field at
** pruef_zeile: row 1 when the field lies in the lower half of the
** designer's screen, else row 13 (14 when the field is on screen row 12). */
int attributdialog_zeile(const Maskenzustand& z);
/* The control attribute dialogs of the field being worked on: the one of
** unterdialog_art (1 buttons, then progbutw; 2 "@L", 3 "@E", 4 "@O", 5
** "@T", 6 "@A"); feldsteuerung is read and composed again. */
int progbutt();
int progbutw();
/* Enters progms4w in the table of modules and as the dialog of the field
** walk and of a failed check run (designer_anmelden calls it). */
void attributdialog_eintragen();
int progausk();
/* The box attribute dialogs on box akt_box (values in boxwerte()). */
int progms5w();
void designer_anmelden();

/* The designer run (the start macro): grid, load, bindings, key loop. */
void designer_lauf(Designer& d);

/* Loads the mask (rows, status line, boxes, fields) and draws it. */
void maske_laden_zeigen(Designer& d);
/* The key loop (character mode). */
void tastenschleife(Designer& d);
/* What taste_lesen returns when the wait ended without a key. */
constexpr int kKeineTaste = 0;
/* The next key as a number (a character, or key::kSpecial + the code of a
** special key; the left click key::kSpecial + 255, the right button's press
** key::kSpecial + 253). Unlike GETCHAR it returns kKeineTaste when the
** program is to end, or the designer d (when given) is to be left, while
** it waits; it passes over the release of the right button and takes the
** key whichever window of the program has the focus. */
int taste_lesen(const Designer* d);
/* Types character c at the cursor (insert or overwrite mode); the cursor
** stays. */
void zeichen_tippen(Designer& d, char c);
/* The same with the index of the boxes the key loop keeps (none: every box
** is tested). */
struct Boxzeilen;
void zeichen_tippen(Designer& d, char c, Boxzeilen* boxzeilen);
/* The help page (a name below the folder "hilfe") opened by the system
** after 300 ms; a page that cannot be opened is reported on the message
** line ("Fehler", the code, ". Seite nicht gefunden: " and its path). */
void hilfeseite_oeffnen(const std::string& seite);
/* Line mode: the line character (index into the line set: vertical,
** horizontal, corners top-left, bottom-left, top-right, bottom-right,
** tees right, left, down, up, cross) for a move in richtung (1 up, 2 down,
** 3 left, 4 right) when the neighbours above, below, left and right have a
** line towards the cursor. */
int linienzeichen_waehlen(int richtung, bool oben, bool unten, bool links, bool rechts);
/* The line set of kind art (1 single, 2 double lines) in that order: 11
** characters. */
std::string linienzeichensatz(int art);

/* The paste of mask data from the clipboard (Shift+Insert, Ctrl+V): set by
** the module that brings it; without one the keys ring the bell. */
void einfuegen_anmelden(void (*einfuegen)(Designer& d));
/* Redraws the mask from memory (boxes again when they are shown). */
void maske_neu_zeigen(Designer& d);

/* ------------------------------------------------------------ the field table (feldblock.cpp) */

/* The fields whose first cell lies in rows z1..z2, columns s1..s2 (mark
** blank or "X") moved by dz rows and ds columns and marked "X"; a field
** that then shares its place is parked at "00000". */
void felder_verschieben(Maskenzustand& z, int z1, int z2, int s1, int s2, int dz, int ds);
/* Fields already marked `marke` become "*"; those of the rectangle get it. */
void felder_markieren(Maskenzustand& z, char marke, int z1, int z2, int s1, int s2);
/* Shifted copies of the fields of the rectangle appended (as long as the
** table has room), marked "X". */
void felder_kopieren(Maskenzustand& z, int z1, int z2, int s1, int s2, int dz, int ds);
/* Every field marked "*" taken out, the last one filling its place. */
void sternfelder_entfernen(Maskenzustand& z);

/* ------------------------------------------------------------ saving (speichern.cpp) */

void maske_speichern(Designer& d);
void feldattribute_speichern(Designer& d);
void satzart_entfernen(Designer& d, const char* typ);
void maskenmacro_speichern(Designer& d);
void aenderungen_abfragen(Designer& d);
/* The box question ("Boxen wurden geändert. Speichern ? "). */
void boxen_abfragen(Designer& d);
/* A save sequence begins: no step failed, none wrote; its steps are one
** sequence of the save log (savelog.h) until the Speicherfolge of the
** caller ends. */
void speichern_beginnen(Designer& d);
struct Speicherfolge {
  Speicherfolge() = default;
  Speicherfolge(const Speicherfolge&) = delete;
  Speicherfolge& operator=(const Speicherfolge&) = delete;
  ~Speicherfolge();
};
/* The result of one writing step of a save that changed `geaendert`
** records: a failure stops the sequence and, when earlier steps changed
** records, says that the mask is saved in part. */
void schritt_ergebnis(Designer& d, const zdesc::Status& st, int geaendert);

/* ------------------------------------------------------------ the macro editor over the designer */

/* What the designer needs of the full-screen macro editor while it runs
** over the designer (macroeditor_aktiv 1): set by the macro editor's
** module; every member may be null until then. */
struct Macroeditor {
  bool (*text_geaendert)() = nullptr;        /* the open macro's text was changed */
  void (*text_geaendert_loeschen)() = nullptr;
  void (*tastenleiste)() = nullptr;          /* the editor's key bar again */
  /* Writes the editor's text as the macro akt_macroname: 0, or 1 after the
  ** writer has shown why not. */
  int (*schreiben)() = nullptr;
  /* The workbench's macro library (directory and "zolmmlib.mcr"). */
  zdesc::MacroLibrary* (*bibliothek)() = nullptr;
};
void macroeditor_anmelden(const Macroeditor& e);
const Macroeditor& macroeditor();
/* Writes the macro the editor holds (notice "Macro wird geschrieben"),
** then opens the macro library again. pruef_fehler 1 when the write or the
** open failed; a library that is closed is opened before the write, and
** nothing is written while it cannot be. */
void macro_speichern(Designer& d);

/* ------------------------------------------------------------ ending the input (maskenende.cpp) */

/* The mask check: full (with the notice "Maske wird überprüft") or quiet. */
void maske_pruefen(Designer& d, int voll);
/* "Maskenfeld ist fehlerhaft", the key bar, the cursor to the field. */
void fehler_melden(Designer& d);
/* The scroll area and order from the RO record; with the dialog
** (progmsk3, 15) in the full check. */
void rollbereich_holen(Designer& d, bool dialog);
void feldliste_abarbeiten(Designer& d);
void feldattribute_bearbeiten(Designer& d);
void ende_maskeneingabe(Designer& d);
/* The save of the menu handler after "J"; false: a faulty field. */
bool speichern_bei_menue(Designer& d);

/* The field attribute dialog of the walk: set by the module that brings it;
** without one the walk checks and packs each field without a dialog. The
** dialog answers whether it ran to its end (its checks were made); its
** window may stay open for the next field (dialog_offen). */
void attributdialog_anmelden(bool (*dialog)(Designer& d));
/* Closes the attribute dialog's window that stayed open from the walk's
** previous field, and makes the designer's window current again. */
void attributdialog_schliessen(Designer& d);
/* The ESC that a save queues for the attribute dialog of its walk (left with
** ESC on its first field, the walk goes on without it): empty while the
** walk has no dialog, so that no ESC is left over for the caller. */
std::string dialog_esc();

}  // namespace zmask
