/*
** The workbench's standard state of the run time: the switches, fonts,
** styles and zoom that every module may change and that the main menu and
** the conversion module put back (standard_einstellungen), and the shared
** pieces of it that other modules run on their own.
**
**   standard_einstellungen()   the whole reset, in its fixed order
**   textfont_lesen()           "gr_textfont" of the workbench's configuration
**   textfont_setzen()          TEXTFONT from it
**   festfont()                 the fixed-pitch screen font
**   zoom_einstellen()          the zoom (parameter line 129) applied
**   tasten_frei()              the designers' window events unbound
**
** The configuration is the workbench's own file (werkbank().ini_name).
*/
#pragma once

#include <string>

namespace zshell {

/* The text font number of the configuration: 2 when the key is blank (and
** SELECTSTYLE becomes 10), else the integer value of its text. */
int textfont_lesen();
/* TEXTFONT = textfont_lesen() when it lies in 0..8, else 0. */
void textfont_setzen();
/* GR_FIXEDFONTNAME with the workbench's fixed font (werkbank().festfont);
** an empty setting keeps the run time's fixed font. */
void festfont();
/* While the zoom (parameter line 129) is -1 it becomes "gr_fontwidth" of
** the configuration divided by 100, rounded to two decimals (0 when
** blank); then the screen fonts are zoomed to it and redrawn. */
void zoom_einstellen();
/* The run time's switches, styles and fonts in the workbench's standard
** state, in the order the menu has always set them. */
void standard_einstellungen();
/* zo_enab[n], the enable flag of standard function n, and its button
** drawn again. */
void knopf_freigabe(int n, int wert);
/* The workbench's seven colour pairs (N, D, I, M, S, E, U). */
void farbpaare_setzen();
/* The seven colour pairs from a colour string of 28 digits (per pair two
** digits foreground, two digits background), through SETCOLOR. */
void farbpaare_aus_text(const std::string& farben);
/* farben_zurueck: palette entries 1..7 back to their standard colours and
** the colour pairs from the workbench's colour string (line 121); a blank
** string or colour mode 0 (line 1) sets the colour mode to 1. Entry 8 is
** left as it is. */
void farben_zurueck();
/* fenstertitel: the main window's caption, the workbench's title. */
void fenstertitel();
/* tasten_frei: the bindings of the window events the designers use go:
** ON ZOLM_MESSAGE, ON DOUBLECLICK, ON MOUSEMOVE, ON WM_ACTIVATEAPP and
** ON WM_SIZE (events 192, 221, 199, 222, 220). */
void tasten_frei();

}  // namespace zshell
