/*
** The function-key button bar (internal interface).
**
** 24 key slots (F1..F12, Shift+F1..Shift+F12) above the main text grid.
** Each slot shows an icon ("@" + icon name) or a short text, taken from the
** current label table (the key labels of the running mask, or the help
** texts of a browse table or selection list), or the icon of the standard
** function whose key it is. Start-up fills the slots (knoepfe_anlegen);
** the main window's sizing computes the button size (leiste_masse); the
** painter of the main window draws the strip and has the separators and
** the buttons drawn by __leiste_malen (services.h).
**
** Guarantees:
**   - Slot i is drawn at fkey_x(i), 4 pixels below the top of the client
**     area, knopf_breite x knopf_hoehe pixels; the bar is leiste_hoehe high
**     (0 without buttons).
**   - A click on a slot queues exactly the slot's function key (or opens
**     the menu for slot 10 when F10 belongs to the menu bar).
*/
#pragma once

#include <string>

#include "platform/user.h"

namespace win::textview {
class Canvas;
}

namespace zolm {

struct TastenKnopf {
  std::string name;       /* name shown: "@" + icon name, a label, or empty */
  std::string vorher;     /* name last drawn */
  std::string standard;   /* icon of the slot's standard function */
  win::HICON icon = nullptr;
  int eingebaut = 0;      /* the icon is one of the run time's own */
  int neu = 0;            /* marked for redraw */
  int icon_modus = 1;     /* 1 ordinary button, 0 toggle button */
  int gedrueckt = 0;      /* a toggle button that is down */
  int maus = 0;           /* 0 idle, 1 pressed under the mouse, 2 pressed, mouse away */
  int abstand = 0;        /* gap before the button */
  std::string eintrag;    /* the key-table entry last shown, and the name */
  std::string eintrag_name; /* made of it (a redraw of the same entry reuses it) */
};

extern TastenKnopf tasten_knoepfe[25]; /* slots 1..24 */
extern int knopf_breite, knopf_hoehe;  /* button size; 0 without a bar */
extern int icon_rand;                  /* ini "iconrand": black outer line of raised buttons */
extern int icon_grau;                  /* ini "grayicons": 0 raised, 1 flat, 2 flat and grey */

/* Key codes of the 24 slots. */
extern const int slot_tasten[25];

/* Start-up: every slot raised, its standard icon from the program's g_func,
** "@LEER.ICO" shown. */
void knoepfe_anlegen();
/* Every slot's gap gets the default gap (the program's gr_iconspace when
** its element 0 is 1). */
void knopf_abstaende_standard();
/* Loads the icons of the slots whose shown name is an icon. */
void knopf_icons_laden();
/* Button width and height and the bar height for a bar of the given width
** (the grid's width in pixels). */
void leiste_masse(int width);
/* Left edge of slot i (1..24) in client pixels without scroll offsets. */
int fkey_x(int slot);
/* Total width of the gaps between the buttons. */
int fkey_gaps();
/* The label table in force: kind (-1 none, 0 key labels, 1 help texts)
** and the key label table. */
void leiste_tabelle(int* art, char*** tabelle);
/* At the end of a mask run whose key labels (funkte) the bar shows: the
** bar takes back the table it showed before (art, tabelle from
** leiste_tabelle), so it never keeps labels that the caller may free. */
void leiste_zurueckgeben(char** funkte, int art, char** tabelle);
/* The bar shows again the table of an earlier leiste_tabelle (art 1: the
** help texts; otherwise the key-label table, none when art was not 0). */
void leiste_wiederherstellen(int art, char** tabelle);
/* Draws every slot again from the label table in force: the bar as it was
** before a modal choice showed it empty (__anzeig_icons mode 1). */
void leiste_erneuern();
/* The help texts of slots 1..24 (the labels a browse table shows), read
** into or set from texts[1..24]; setting marks the slots for a redraw. */
void hilfetexte_holen(std::string texts[25]);
void hilfetexte_setzen(const std::string texts[25]);
/* The slot that shows the printer icon in the print preview's modes 2
** and 5: the preview's print key (0: none). */
void vorschau_druckslot(int slot);
/* A label the print preview puts over a slot's key label while it is open
** ("@" + icon + "," + description, code page 850): its popup description
** is shown for the slot. A null or empty label gives the slot back; slot
** 0 gives every slot back. */
void vorschau_beschriftung(int slot, const char* label);
/* Appends the bar's state to the automation dump (UTF-8 lines). */
void leiste_dump(std::string& out);
/* The bar shows (the main window has it, with slots, switched on). */
bool leiste_sichtbar();
/* The bar as a line of key labels in row `row` of the main window's text
** (the terminal). */
void leiste_text(win::textview::Canvas& c, int row);
/* The standard function (1..14, numbered as the bar numbers them) whose key
** is the key of slot 1..24; 0 none. */
int funktion_von(int slot);

}  // namespace zolm
