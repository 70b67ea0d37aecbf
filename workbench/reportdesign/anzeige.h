/*
** What the layout editor shows in the workbench's main window: the text
** lines through the window (rows x columns of text cells, scrolled by the
** top and left offsets), the status line, the toolbar of 21 buttons, the
** highlight of the field being worked on, and the cursor.
**
**   window row r shows text line oben + r, window column c the line's
**   column links + c; row 1 never holds the cursor
**
** Separator and closing lines are drawn in the highlight colours (colour
** pair 3) with text style 10, report lines in the normal colours (pair 1),
** padded with blanks to the window's width; a cell whose character is a
** line-drawing character (codes below 32 and 179..218) gets a blank first.
**
** The toolbar: buttons F1..F12 and Shift+F1..Shift+F9 (key slots 1..20 and
** 36) each show the icon of the last function among those with a button
** whose key text holds the button's key as a key of its own (the shell's
** taste_belegt), "@leer.ico" otherwise, and the undo icon where the key text
** of function 25 or 26 starts a two-key sequence with the button's key; the
** Shift+F10 button shows the workbench's help label. Every button is bound
** to a macro that does nothing, so that a click delivers its function key.
*/
#pragma once

#include <string>

#include "workbench/reportdesign/zustand.h"
#include "workbench/shell/frame.h"

namespace zrep {

/* Line n, where the window shows it. */
void zeile_zeichnen(Reportzustand& z, int n);
/* The window, when an offset differs from the last redraw (or always). */
void fenster_zeichnen(Reportzustand& z, bool immer);
/* Offsets that keep the cursor inside the window (cursor row 2..height);
** redraws when they changed. */
void ansicht_folgen(Reportzustand& z);
/* The status line text ("Report: 5;Zeile: 1;Spalte: 1", after the mode
** word and ";" when there is a mode), and showing it. */
std::string statustext(const Reportzustand& z);
void statuszeile(const Reportzustand& z);
/* The text cursor at the cursor's cell. */
void cursor_setzen(const Reportzustand& z);

/* The labels of the 21 buttons for the editor's key texts: index 1..21
** (F1..F12, Shift+F1..Shift+F9). */
struct Knopf {
  int slot = 0;     /* key slot (1..20, 36) */
  std::string text; /* "@icon,tooltip" */
  int funktion = 0; /* the function that gave the icon, 0 none, 25 undo */
};
void knoepfe_berechnen(const Reportzustand& z, Knopf knoepfe[22]);
/* Binds and draws the toolbar on the module's key tables; macro: the
** module's macro that does nothing. */
void werkzeugleiste(Reportzustand& z, zshell::Modul& m, int macro);
/* The block button drawn raised again and forgotten. */
void blockknopf_loesen(Reportzustand& z);

/* Columns von..bis of line n, as far as the window shows them, drawn in
** the highlight colours with text style 1 (hervor: the field being worked
** on) or in the normal colours. */
void spalten_zeichnen(Reportzustand& z, int n, int von, int bis, bool hervor);

/* Text of the layout at a window row and column in the current colours
** (line characters as lines). */
void text_zeigen(int row, int col, const std::string& t);

/* The palette entries 1 to 7 as the editor keeps them: (0, 0, 128), (0,
** 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128), (128, 128, 0), (192,
** 192, 192); set after the macro editor, which changes them. */
void palette_setzen();

}  // namespace zrep
