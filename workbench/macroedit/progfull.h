/*
** The macro editor program `progfull` and the statement templates
** `progsynt`: the workbench modules in which the developer edits one macro
** of the macro library of the working directory in the full-screen editor
** (editor.h), with the key overview's selection bar (macro names, files and
** fields, statements), the masks "Syntax-Automatik" and "Text formatieren",
** the statement help over ZOLMHELP and the templates built from its syntax.
**
** Calling the editor program (every module that edits a macro):
**
**   Editorprogramm& e = editorprogramm();
**   e.macro_name = "KUNDEN.LESEN";      the macro (32 characters at most)
**   e.startzeile = 1; e.startspalte = 1; where the cursor starts
**   e.designer = 0;                      1 while a designer calls
**   e.suchmodus = 0;                     1: the editor starts by searching
**   programm_rufen(m, "progfull");       CALL PROGRAM with the caller's
**                                        save and restore (frame.h)
**
** It returns when the developer leaves the editor (with or without
** saving), when reading or writing failed, or when the workbench ends
** (endmenue set: the caller ends too). Afterwards: e.endcode 0 saved, 1
** left without saving; e.fehler 1 when the macro could not be read (also
** "Der Macro ist gesperrt": another workstation edits it) or not written.
**
** Guarantees:
**   - The macro's directory record is locked from the read until the
**     developer leaves it, also while another macro is edited from it
**     ("Anderen Macro bearb.") and the first one is edited again at its
**     line and column: every nesting reads through a library of its own.
**   - A text that changed is written only when the developer asked for it,
**     and never dropped without the question "Abbruch ohne Schreiben" or
**     "Der Macro wurde geändert.;Soll der Macro gespeichert werden ? ".
**   - The event bindings the program makes while editing are replaced or
**     removed before it returns; the palette, the colour pairs and the
**     fixed font go back to the workbench's.
**
** Texts are code page 850.
*/
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "workbench/descriptions/macrofile.h"
#include "workbench/macroedit/tasten.h"
#include "zolm.h"

namespace zedit {

constexpr int kMacroHistorie = 20;
constexpr int kPlatzhalter = 25;

/* The workbench variables that the editor program reads and writes. */
struct Editorprogramm {
  std::string macro_name;
  int startzeile = 1, startspalte = 1;
  int designer = 0;       /* a designer calls: the standard colours stay */
  int eigene_handler = 0; /* the caller binds MENUE and EXIT itself */
  int suchmodus = 0;      /* start by searching suchtext */
  std::string suchtext;
  std::string gross_klein; /* "X": the search compares letters as they are */
  int einfuegen = 0;       /* insert mode, kept between calls */
  std::string historie[kMacroHistorie + 1]; /* 1 the newest */
  std::string hilfeseite;
  std::string rollbalken = "N"; /* menu option "Scrollbalken im Fullscreen-Editor" */
  std::string fett = "N";       /* menu option "Fettschrift im Fullscreen-Editor" */
  int farbschalter = -1;        /* -1: from the workbench's colour mode */
  std::string arbeitsverzeichnis; /* "" the current directory */

  /* results */
  int endcode = 0;
  int fehler = 0;
  bool editor_aktiv = false;
  bool beenden = false; /* the program end was asked for while editing */

  /* the masks' variables (made with the module) */
  STRING syntax_schalter = nullptr;        /* "J" on */
  STRING fehlerzeile[5] = {};              /* 1, 2 index files; 3, 4 others */
  double einzug[5] = {0, 5, 3, 4, 5};      /* IF, WHILE, FOR, CASE */

  /* statement help and templates */
  std::string letzte_anweisung; /* positions the statement list */
  std::string anweisung, art;   /* the ZOLMHELP record taken */
  std::string hilfezeilen[23];  /* 1..21, 22 empty */
  std::string anweisungsdatei;  /* the statement's file (8) */
  int fehlerposition = 0;       /* cursor column of a check's error */
  int uebernommen = 0;          /* a statement was taken over */
};
Editorprogramm& editorprogramm();

/* The editor's settings as the workbench keeps them: the key table
** (parameter lines 46-72, the standard where a line is blank), the rows
** of the editor ("Anzahl Zeilen im Fullscreeneditor", line 196: 22 when
** blank, 25 when 0), the six colours of the word classes (red, green,
** blue: lines 162-176, 191-193; the workbench's presets where blank), the
** workbench's colour table (line 121) and its colour mode (line 1). */
struct Editoreinstellungen {
  Tastentabelle tasten;
  int zeilen = 22;
  int farben[7][3] = {}; /* 1 directives, 2 blocks, 3 MACRO, 4 variables, 5 statements, 6 comments */
  std::string farbtabelle;
  int farbmodus = 1;
};
Editoreinstellungen editor_einstellungen();

/* The modules' entries (CALL PROGRAM). */
int progfull();
int progsynt();
/* Puts progfull and progsynt into the workbench's table of modules. */
void macroedit_anmelden();

/* ------------------------------------------------------------ statement templates */

/* One placeholder of a statement's syntax (progsynt). */
struct Platzhalter {
  std::string name;      /* "<INDEXDATEI-NAME>" */
  std::string typ;       /* its definition, or the name */
  int gruppe = 0;        /* number of the "[" of its innermost bracket, 0 none */
  int tiefe = 0;         /* open brackets around it */
  int wiederholt = 0;    /* its bracket is closed by "].." */
  std::string vorher;    /* literal text before it, outside its brackets */
  std::string opt_vorher; /* the part of it inside its brackets */
  std::string trenner;   /* "," or ")" before "]", else a blank (kinds A, C) or nothing */
  std::string eingabe;
};

/* A statement's template from its help lines (kind "A", "F", "C", "V"):
** the head and the placeholders; false (message shown) when the syntax
** has more placeholders than the table holds. */
struct Vorlage {
  std::string kopf;
  std::vector<Platzhalter> platz; /* 0-based */
};
bool vorlage_lesen(const std::string& name, const std::string& art, const std::string* zeilen, Vorlage& v);
/* The statement of a template with its inputs and the repetition store
** (values separated by CHR$(1), repetitions by CHR$(2)). */
std::string anweisung_bilden(const std::string& name, const Vorlage& v, const std::string& wiederholungen);

/* The check of one placeholder's input (after its field): 1 accepted, 0
** refused; `meldung` the message shown (empty: none), `spalte` the
** column for the cursor (0: none). The statement's file of a
** "<INDEXDATEI-NAME>" that is accepted goes to editorprogramm(). */
int platzhalter_pruefen(const Vorlage& v, int nr, const std::string& anweisung, std::string& eingabe,
                        std::string& meldung, int& spalte);

/* The macro library of folder `ordner` through the file numbers datei
** (directory) and datei + 1 (lock file), opened into b on its first use;
** null with err set (the file-error text) when it cannot be opened. */
zdesc::MacroLibrary* bibliothek_oeffnen(std::unique_ptr<zdesc::MacroLibrary>& b, const std::string& ordner,
                                        int datei, zdesc::MacroError* err);
/* The workbench's own open of the macro directory (file 2 of its table)
** opened anew, so that it sees what was written through another open. */
void verzeichnis_neu_oeffnen();

}  // namespace zedit
