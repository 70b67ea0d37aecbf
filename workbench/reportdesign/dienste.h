/*
** The services the layout editor calls through one table: the editing
** operations of the text model (deleting and putting back lines and rests
** of lines, rolling, duplicating a line, line mode, pasting the report
** clipboard text: bearbeiten.h), typing a character, and the help-page
** opener of the workbench (workbench/shell/hilfe.h). The modules it starts
** by name (progrepa, progrep3, progmsk2, progende, progfull, progdruk) go through
** CALL PROGRAM (workbench/shell/programme.h).
**
** dienste() is the table the editor calls through; a test may put its own
** routine into an entry and dienste_zuruecksetzen() puts the designer's
** back.
**
** Each operation works at the cursor of the state and keeps the report
** field table in step with the text.
*/
#pragma once

#include "workbench/reportdesign/zustand.h"

namespace zrep {

using Operation = void (*)(Reportzustand& z);

struct Dienste {
  /* Typing character c (code 32..255) at the cursor: inserted in insert
  ** mode (the fields of the line from the cursor on move one column
  ** right), else overwritten; the cursor does not move. */
  void (*tippen)(Reportzustand& z, unsigned char c);
  Operation zeichen_vorher_loeschen; /* function 7 (column 1: the bell) */
  Operation zeichen_loeschen;        /* function 9 */
  Operation zeile_loeschen;          /* function 3 */
  Operation zeilenrest_loeschen;     /* function 10 */
  Operation zeile_einfuegen;         /* function 25 */
  Operation zeilenrest_einfuegen;    /* function 26 */
  Operation rollen_vorwaerts;        /* function 18 */
  Operation rollen_rueckwaerts;      /* function 21 */
  Operation zeile_duplizieren;       /* function 19 */
  Operation linienmodus;             /* function 8 */
  Operation einfuegen_ablage;        /* Shift+Insert, Ctrl+V */
  /* Opens a page of the workbench's help ("KAP_2B\..."; "" the start
  ** page of the help folder). */
  void (*hilfe)(const char* seite);
};

Dienste& dienste();
/* Puts the designer's routines back (tests). */
void dienste_zuruecksetzen();

/* Typing as the editor does it (the entry of dienste().tippen). */
void zeichen_tippen(Reportzustand& z, unsigned char c);

}  // namespace zrep
