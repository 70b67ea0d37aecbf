/*
** The full-screen macro editor: the text of one macro (at most 1000 lines
** of at most 80 characters) in the rows of the current window, edited by
** keys, mouse clicks and the scroll bar.
**
**   zdesc::LineTable t;              the caller's line table (macrofile.h)
**   EditorAufruf a;                  the call's 23 arguments
**   a.tabelle = &t; a.titel = "ABC"; ...
**   fullscreen_editor(a);            0 "Ende mit Speichern", 1 otherwise;
**                                    a.endcode 0, 1 or 99
**
** The text is the caller's line table: lines are a doubly linked list over
** the slots 1..1000 (next[0] the first line, next 0 ends), slots 1..count
** are always in use (a deleted line's slot is refilled from the highest
** slot) and new lines take slot count + 1. The editor works on the table
** itself; every line it leaves holds at most 80 characters.
**
** The editor is a plain routine with module-level state (one editor at a
** time; a call from inside a running call is refused). It draws through
** the run time's text screen into the current window (row 1 the status
** line, rows 2.. the text) and reads keys from the run time's key queue.
** Keys bound to the caller's macros run the macro of that key number in
** the run time's editor tables (__fsmac, fsfunkma: the caller makes its
** dispatcher and key-to-macro table current before the call); such a
** macro leaves what it chose in auswahl() (code 1 a macro name, 2 a file
** and field "DATEI.FELD", 3 a statement, 0 nothing).
**
** Kept while the workbench runs, across calls: the line buffer ("Mark.
** Zeilen puffern"), the last deleted line, the replacement text, the key
** table of the last call, the "Syntax-Automatik" settings and the widths
** of the formatter.
**
** Guarantees:
**   - When it returns, the table is whole: slots 1..count in use, linked
**     from next[0] in text order, each line at most 80 characters; the
**     screen colour mode and the text output state are as before the call.
**   - A text that changed is never left without one of the two questions
**     ("Abbruch ohne Schreiben", "Aktuelle Änderungen speichern"); the key
**     of function-key slot 24 (end code 99) asks the first one too.
**   - A refusal (text full, line too long, nothing marked ...) changes
**     nothing of the text; the bell and the message are the only answer.
** Caveats:
**   - The key overview, the dialogs and the caller's macros run inside the
**     call; what they change of the text or the search text is visible to
**     the editor when they return.
**
** Texts are code page 850.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/descriptions/macrofile.h"
#include "workbench/macroedit/tasten.h"

namespace zedit {

/* The 23 arguments of fullscreen_editor, in their order. */
struct EditorAufruf {
  int startzeile = 1;               /* 1: line number at which the cursor starts */
  int startspalte = 1;              /* 2: cursor column (at most the line's length) */
  std::string titel;                /* 3: macro name shown in the status line */
  zdesc::LineTable* tabelle = nullptr; /* 4-6: lines, next and previous links */
                                    /* 7: the line count is tabelle->count */
  int max_zeilen = zdesc::kLineTableSize; /* 8: at most 1000 */
  int letzte_zeile = 0;             /* 9: slot of the last line */
  int aus_zeile = 0;                /* 10 out: cursor line number ("Anderen Macro bearb.") */
  int aus_spalte = 0;               /* 11 out: cursor column then */
  int anderer_macro = 0;            /* 12 out: 1 when another macro is to be opened */
  std::string macro_name;           /* 13 out: that macro's name (32 characters at most) */
  Tastentabelle tasten = standard_tasten(); /* 14: the key table, texts 1..27 */
  int farbschalter = 1;             /* 15: 0 monochrome and no colouring */
  std::string fett = "N";           /* 16: "J" bold text */
  int einfuegen = 0;                /* 17 in/out: insert mode */
  std::string suchtext;             /* 18: the search argument (50 characters at most) */
  int suchen_start = 0;             /* 19: 1 searches before the first key */
  int exakt = 0;                    /* 20: 1 compares letters as they are */
  std::string rollbalken = "N";     /* 21: "J" the scroll bar follows the line */
  int textzeilen = 22;              /* 22: configured rows of the screen */
  int endcode = 0;                  /* 23 out: 0, 1 or 99 */
};

/* The editor. Result 0 after "Ende mit Speichern" (and after "Anderen
** Macro bearb." with the changes to be saved), else 1; -1 when an editor
** is already running. */
int fullscreen_editor(EditorAufruf& a);

/* text_geaendert: the changed flag into `flag`; returns 1. */
int text_geaendert(int& flag);
/* text_geaendert_loeschen: clears the changed flag; returns 1. */
int text_geaendert_loeschen();
/* zeilenlaengen_setzen: the line strings of the table always hold their
** texts (nothing beyond a string's length is kept), so there is nothing
** to bring in step; returns 1. */
int zeilenlaengen_setzen();
/* editor_rollbalken: a scroll-bar event of the editor's window (kind 1
** line back, 2 line forward, 3 page back, 4 page forward, 5 thumb at line
** `zeile`); `position` receives the line number the bar is to show.
** Returns 1; a call while one runs, or while no editor runs, changes
** nothing. */
int editor_rollbalken(int art, int zeile, int& position);
/* Whether an editor is running. */
bool editor_aktiv();

/* What a caller's macro run from the editor chose (the run time's shared
** result code and result string of the workbench). */
struct Auswahl {
  int code = 0; /* 0 nothing, 1 macro name, 2 "DATEI.FELD", 3 statement */
  std::string text;
};
Auswahl& auswahl();

/* The "Syntax-Automatik" settings: switch "J..." on; the ON ERROR
** template of index-file statements ("%" the statement, "#" the file);
** the error statement typed after ON ERROR (gets a final blank). */
int syntax_automatik_setzen(const std::string& schalter, const std::string& vorlage, const std::string& sonst);
/* The formatter's widths for IF, WHILE, FOR and CASE blocks. */
int einzug_setzen(int wenn, int solange, int fuer, int fall);

/* The line buffer ("Mark. Zeilen puffern"), kept across calls. */
const std::vector<std::string>& zeilenpuffer();

}  // namespace zedit
