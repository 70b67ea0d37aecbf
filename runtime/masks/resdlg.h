/*
** Resource dialogs used as masks (internal interface of resdlg.cpp, the
** call, the slots, filling and the key loop, and resdlgproc.cpp, the
** dialog procedure and the hooks).
**
** A dialog drawn in a resource editor runs like a mask: _windlg opens it
** modeless as a window level of its own, fills its controls from the
** program's variables, and waits for keys until Esc; meanwhile the dialog
** procedure writes every change of a control back into its variable or
** file field and runs the controls' macros.
**
** Guarantees:
**   - At most 31 dialogs are open; slot n (1..31) is the n-th open one, the
**     newest on top. A slot is valid from the dialog's creation until
**     _windlg closes it; the program's tables are referenced, never copied.
**   - A control's value reaches its variable after every change (each key
**     in an edit), converted from code page 1252 to 850; a file field is
**     written with its own length (blank-padded, cut when longer).
**   - The dialog library is read as data only, from the folder of the
**     program file (never from the current folder), or from the folder
**     the workbench named with __dlgdll_ordner.
** Not guaranteed: controls of kinds other than those of the descriptor
** table keep their template's contents.
*/
#pragma once

#include <string>

#include "platform/dialogs.h"
#include "platform/user.h"
#include "zolm.h"

namespace zolm {

constexpr int kDialogeMax = 31;

/* The private messages of a dialog. */
enum : win::UINT {
  DLG_FOKUS_MACRO = 1224,
  DLG_BUSY_AB = 1225,
  DLG_ICONS = 1226,
  DLG_AENDER_MACRO = 1227,
  DLG_RAHMEN = 1228,
  DLG_AKTIVIEREN = 1229,
  DLG_FOKUS_SETZEN = 1230,
  DLG_TASTEN_MACRO = 1231,
  DLG_FOKUS_ZURUECK = 1232,
  DLG_EBENE_FENSTER = 1330
};

struct DlgSlot {
  win::HWND hwnd = nullptr;
  int nummer = 0;
  int anz = 0;
  char** dlgatt = nullptr;
  STRING* dlgvar = nullptr;
  STRING* fuellvar = nullptr;
  int* funkma = nullptr;
  char** funkte = nullptr;
  int (*macros)(int) = nullptr;
  int* mnr = nullptr;
  int* sprung = nullptr;
  int* nextfld = nullptr;
  int* fenr = nullptr;
  int modus = 1;
  int ebene = 0;        /* the window level the dialog is */
  int fokus = -1;       /* index of the focused control, -1 at open */
  int busy = 0;         /* above 0 while a macro runs or is pending */
  int spalte = 0;       /* caret column kept across a function-key macro */
  bool rahmen = false;  /* test display: the focus frame is drawn */
  win::RECT rahmen_rect{};
};

extern DlgSlot dlg_slots[kDialogeMax + 1];
extern int dlg_anzahl;
/* Gives an opened dialog of that number the caption GR_DIALOGHEADER set
** for it, if any (dlgheader.cpp). */
void dialog_ueberschrift_setzen(int nummer, win::HWND dlg);
/* The identifier of the dialog control that has the focus. */
extern int dlg_kontrolle;

/* Descriptor columns of control i of a slot (blank when the descriptor is
** short or missing). */
char dlg_spalte(const DlgSlot& s, int i, int col);
int dlg_zahl(const DlgSlot& s, int i, int col, int len);
char dlg_art(const DlgSlot& s, int i);
win::HWND dlg_control(const DlgSlot& s, int i);
/* The slot of a dialog window (null when it is none). */
DlgSlot* dlg_slot(win::HWND dlg);
/* The slot of the dialog level at the current level; null when that is none. */
DlgSlot* dlg_aktuell();

/* Fills every control from its variable (resdlg.cpp). */
void dlg_fuellen(DlgSlot& s);
/* The icons of the mask roles blanked (true) or back (false). */
void dlg_sonder_icons(bool blank);

/* The dialog procedure and the hooks (resdlgproc.cpp). */
win::INT_PTR dlg_prozedur(win::HWND h, win::UINT m, win::WPARAM wp, win::LPARAM lp);
int dlg_key_hook(int n);
int dlg_mouse_hook(win::HWND w, win::UINT m, win::WPARAM wp, win::MSG* msg);
void dlg_hooks_on();
void dlg_hooks_off();
void dlg_focus(win::HWND w);
int dlg_focused_control(const DlgSlot& s);
/* The F3/F4 icons for the focused control and the bar drawn. */
void dlg_icons(DlgSlot& s);

/* Registers the dialog entries of mask_services. */
void resdlg_anmelden();

}  // namespace zolm
