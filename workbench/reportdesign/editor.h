/*
** progrep2, the full-screen layout editor of one report, and the
** registration of the report designer's modules.
**
** Report management (or a test) sets the report's values in report_zustand()
** (number, head, decimal point, call code) with the program description
** open as logical file 3, and calls the module by CALL PROGRAM "progrep2".
** The editor builds the text model, opens the main window's text grid at
** the size the text and the screen allow, reads the field records, and runs
** its key loop: 26 configurable key functions (the workbench's designer key
** table, zustand.h), the fixed keys (cursor keys, Enter, Tab, Home, End,
** paging, Esc, Shift+F10 help, Shift+F12 redraw, mouse clicks, Shift+cursor
** and Shift+Insert), and typing. It leaves with Esc (asking to save a
** changed report), with the end key after the check and save, or when a
** called module ends the program; the main window goes back to 22 x 80.
**
** Keys are key strings as GETCHAR gives them: one character for a key code
** below 1000, 255 and the code minus 1000 otherwise. A typed "§" (code 245)
** and Shift+cursor right (255, 245) are therefore different keys.
**
** While the key loop runs the editor holds the workbench's menu-command
** hook (event MENUE) and program-end hook (ON EXIT); it gives the program's
** own ON EXIT binding back when it ends.
*/
#pragma once

#include <string>

#include "workbench/reportdesign/zustand.h"
#include "workbench/shell/frame.h"

namespace zrep {

/* The module's entry (CALL PROGRAM "progrep2"); returns 1. */
int progrep2();
/* The editor's module (its key tables carry the toolbar). */
zshell::Modul& editor_modul();

/* The end of editing (key function 4 and a "J" to a save question):
** the complete field check, then the attribute run with the save. still:
** the run starts stopped (every field checked without its dialog, which
** opens only for a faulty one), as for a save the user asked for in a
** question and for the program check. false when a field is faulty (the
** message shown, the cursor on the field) or the save failed. */
bool pruefen_und_speichern(Reportzustand& z, zshell::Modul& m, bool still);

/* The report designer's modules into the workbench's table of modules
** (workbench/shell/programme.h): progrep2 and progrp4w. */
void reportdesigner_anmelden();

}  // namespace zrep
