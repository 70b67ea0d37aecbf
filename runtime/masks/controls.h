/*
** The Windows controls of masks (internal interface of the control files:
** ctlcreate.cpp creation, ctlfocus.cpp focus and enabling, ctllayout.cpp
** layout and colours, ctlvalues.cpp contents, ctlhooks.cpp keyboard hooks).
**
** A mask field whose kind is B, P, C, R, L, I, E, O or T owns a control: a
** child window of the level's window (or a graphic control that the
** graphics layer draws). Every level keeps its controls in one chain of
** records in creation order; a combo box or list box takes two places in
** it (its own and the record of its label). The control number of a record
** is its 1-based place; its identifier is 6000 + 512 x level + number, so
** the number of the control of mask position n is __ctl_index(n).
**
** Guarantees:
**   - A record lives from the mask's creation call until the level's
**     controls are destroyed (__ctl_loeschen: a new mask, CLS, closing the
**     level, program end); its window is destroyed with it.
**   - Control numbers stay below 512: a mask asking for more controls gets
**     an error message, and the controls beyond are not made.
**   - Texts are code page 850 in the program's variables and code page 1252
**     in the windows; every transfer converts.
**   - The program's tables (descriptors, variables, attribute strings, field
**     order) are referenced, never copied or freed; captions and item
**     lists come from the side table of feld_bezug, never from pointers in
**     descriptor texts.
** Not guaranteed: drawn (graphic) controls exist only when the graphics
** layer is registered; without it every control is a Win32 window.
*/
#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/user.h"
#include "zolm.h"

struct box_satz;
struct fles_felder;

extern "C" {
/* A dropped-down combo box closes when its field is left (editor.cpp). */
extern int combo_fl;
}

namespace zolm {

/* One place of a level's control chain. */
struct ctl_satz {
  char art = 0;            /* field kind, 'S' for the label of a list or combo box */
  int zeile = 0, spalte = 0; /* row and column (the label's for 'S') */
  int position = 0;        /* input position of the field (index into frf) */
  int feld = 0;            /* field number (frf[position]) */
  char attribut = 'S';     /* display attribute, descriptor column 12 */
  int fokus = 0;           /* holds the focus as the run time sees it */
  int markiert = 0;        /* the level's current control (last activated) */
  int breite = 0;          /* display length; tenths of a character for O and T; label pixels */
  int limit = 0;           /* characters of an edit or of a combo box's edit part */
  float faktor = 0;        /* lines (E, L, I), size factor (B P C R), tenths of a line (O, T) */
  char kuerzel = ' ';      /* accelerator, upper case */
  int win_std = 0;         /* win_standard at creation */
  int id = 0;              /* control identifier (0 for a label) */
  int combo_edit = 0;      /* an editable combo box */
  int ohne_schrift = 0;    /* keeps the Windows default font */
  char mehrzeilig = 'N';   /* multi-line edit */
  char ausrichtung = 'L';  /* static text alignment: L, Z, R */
  win::HWND hwnd = nullptr;
  win::HWND edit = nullptr; /* edit part of an editable combo box */
  win::HFONT schrift = nullptr; /* own font of the attribute string */
  int schrift_ohne_groesse = 0; /* the own font has no point size (it follows the cell) */
  int h_ok = 0, v_ok = 0;  /* saved scroll states of a multi-line edit are valid */
  win::SCROLLINFO h_info{}, v_info{};
  int pix_breite = 0, pix_hoehe = 0;
  int punkte = 0, fett = 0, kursiv = 0;
  std::string face;
  int tab_breite = 8;      /* list tab width in characters */
  int tab_pixel = 0;
  int dlg_einheit = 0;     /* low word of the dialog base units */
  int (*macros)(int) = nullptr;
  int macro_nach = 0;      /* macro after the field, descriptor columns 32-34 */
  char** feldatt = nullptr;
  char** feldvar = nullptr;
  char** buttatt = nullptr;
  int* frf = nullptr;
  int* funkma = nullptr;
  win::WNDPROC alte_proc = nullptr; /* replaced by the subclass procedure */
  const char* attr = nullptr;       /* the field's attribute string (may be none) */
  int ebene = 0;
  bool rich = false;       /* rich edit */
  bool lesen_nur = false;  /* read-only edit */
  bool waagrecht = false;  /* horizontal scroll bar */
  unsigned auswahl = 0;    /* saved edit selection: start low word, end high word */
  void* grafik = nullptr;  /* control-state record of a drawn control */
  ctl_satz* next = nullptr;
};

/* The first record of a level's chain (null: no controls). */
ctl_satz*& ctl_kopf(int level);
/* The record with control number n (1-based) of a level; null when none. */
ctl_satz* ctl_nummer(int level, int n);
/* The record whose window (or combo edit part) is w, searching levels
** 0..bis; *level receives its level. Null when none. */
ctl_satz* ctl_von_fenster(win::HWND w, int bis, int* level);
/* The record of mask position pos of the current level (through the
** field order and __ctl_index); null when the field has no control. */
ctl_satz* ctl_von_position(int pos, char** feldatt, int* frf);
/* Destroys the controls of a level (windows, fonts, graphic objects). */
void ctl_loeschen_ebene(int level);

/* What the core's command translation asks (ctlcore.cpp, mask_services). */
struct CtlInfo;
bool ctl_suchen(int id, int to_level, CtlInfo* out);
void ctl_wert_umschalten(CtlInfo* info);
void ctl_wert_speichern(CtlInfo* info);
void ctl_fokus_weg(CtlInfo* info);
void ctl_markieren(CtlInfo* info, int hook_kind);
/* The cached gradient of a level is stale (ctllayout.cpp). */
void hintergrund_weg(int level);
/* A descriptor made writable (a literal is replaced by a copy), and the
** copies put in again when a mask is built anew (ctlfocus.cpp). */
char* desc_schreibbar(char** feldatt, int feld);
void desc_kopien_einsetzen(char** feldatt, int* frf, int feldmax);
/* Keeps control hot keys on the current window level (settings block). */
extern int ctl_hotkey_fl;
/* Keyboard hooks installed now (tests). */
int hooks_installiert();

/* The controls as the field loop and the editor meet them (ctlfield.cpp). */
void ctl_feld_betreten(::fles_felder* f, int pos);
void ctl_feld_verlassen(::fles_felder* f, int pos);
void ctl_fokus_wieder(::fles_felder* f, int pos);
void ctl_fokus_nehmen(::fles_felder* f, int pos);
void ctl_sel_sichern(::fles_felder* f, int pos);
void ctl_sel_laden(::fles_felder* f, int pos);
void ctl_wert_holen(::fles_felder* f, int pos);
/* The value text of the control field being edited is its variable's
** buffer, which a new value may have moved (a longer text gets a new
** buffer): it is taken again after the variable may have changed. */
void ctl_wert_neu(::fles_felder* f);
void handler_verwerfen();
bool combo_verlassen(::fles_felder* f, int pos, int key_code);
bool combo_offen(::fles_felder* f, int pos);

/* Columns of an attribute string (0-based; missing columns are blank). */
char a_zeichen(const char* a, int col);
int a_zahl(const char* a, int col, int len);
bool a_ja(const char* a, int col);
/* Length of an attribute string (0 for none). */
int a_laenge(const char* a);

/* Code page conversions of the control texts. */
std::string nach_ansi(const std::string& oem);
std::string nach_oem(const std::string& ansi);
/* The items of a list box ('I') or combo box ('L'): the text of item i
** (code page 1252) and their number; the record of such a field of the
** current mask, null unless mask is mnr and its level has controls. */
std::string item_text(win::HWND w, bool combo, int i);
int item_anzahl(win::HWND w, bool combo);
ctl_satz* listen_satz(int mnr, int mask, int field, char** feldatt, int* frf, int feldmax);
/* A window's text (code page 1252). */
std::string fenster_text(win::HWND w);

/* The caption of a check box or radio button, or the item list of a list
** or combo box, of field n (code page 850; empty when none). */
std::string ctl_bezug(char** feldatt, int feld, char art);
/* The accelerator of a caption: the upper-cased character after its first
** '&', blank when there is none. */
char kuerzel_von(const std::string& caption);

/* The check allowance of check boxes and radio buttons (11, or 13 on
** version 3 of the original system). */
int check_zugabe();

/* The pixel width of a combo box of n characters at cell width cw: its
** field as wide as the field's text - n cells, or the widest of its entries
** (Windows character set) cut to n characters in the control's font with
** the field's margins, when that is wider - and 4 pixels of frame, and
** beside the field the drop-down button. */
int combo_breite(int n, int cw, win::HFONT font, const std::vector<std::string>& eintraege);

/* The box under a cell of a level: 0 none, 1 a framed box, 2 a box of style
** 0, 9 or 12; the box's attribute letter, style and record. */
int box_unter(int level, int row, int col, char* letter, int* style, box_satz** box);
/* A box's own background colour (red, green, blue; -1 none). */
void box_rgb(const box_satz* b, int rgb[3]);

/* Creation helpers shared with the layout (ctlcreate.cpp). */
void groessen_anheben();
win::BYTE schrift_zeichensatz();
win::HFONT attr_schrift(const std::string& face, int punkte, bool fett, bool kursiv);
int text_breite_in(win::HFONT font, const std::string& ansi);
int schrift_hoehe(int screen_font);
std::string cr_caption(char** feldatt, int feld);
std::string knopf_caption(const std::string& value, int len);
void cr_masse(const std::string& caption, char art, int* hoehe, int* breite, int* breite_wert);

/* The window's client rectangle less the status line on the main window. */
win::RECT ctl_raum(int level);

/* Focus: hook kinds 1..6 of the keyboard hooks (ctlhooks.cpp). */
int hook_setzen(int kind, int* funkma);
int hook_weg(int kind);
extern int hook_art_aktuell;
/* The current hook kind and its key table, saved and put back around a
** modal box that runs without hooks. */
struct HookStand {
  int art;
  int* funkma;
};
HookStand hook_stand();
int hook_wiederherstellen(const HookStand& s);
/* The mask-run state that __create_buttons makes current in mode 1 (set by
** the field loop before it builds a mask, consumed by the creation). */
extern ::fles_felder* wartende_maske;
/* Switch that returns the keyboard focus to the level's window when a
** control loses it (default 1). */
extern int fokus_zurueck_fl;
/* The edit controls are being filled by the run time (their change
** notifications are not user input). */
extern int edit_fuellen;
/* The edit caret column of the field loop (1-based). */
extern int edit_spalte;
/* Select the whole edit text when an edit field is entered. */
extern int edit_alles_fl;

}  // namespace zolm

extern "C" {

int __fles_zeichnen(int level);
int __feld_unter_maus(int level);
int __box_treffer(int level, int row, int col, char* farbe, int* stil, box_satz** box);
int __ctl_index(int n, char** feldatt, int* frf);
int __create_buttons(int mode, char** feldvar, char** feldatt, char** buttatt, int feldmax, int* frf,
                     int (*macros)(int), int* funkma);
int __ctl_cr_groesse(int level, int* height, int* width, const char* desc, int* width_chars, void* state);
int __ctl_druecken(int position, char** feldatt, int* frf);
void* __ctl_satz_neu(void);
int __ctl_liste_frei(void* first);
int __ctl_loeschen(void);
int __enable_button(int on, int position, char** feldatt, int* frf, int feldmax);
int __ctl_fokus(int mode, int position, char** feldatt, int* frf, int feldmax);
int __ctl_fokus_setzen(int mode, int nummer, int art, int level);
int __ctl_markieren(int level, void* record);
int __ctl_fokusrahmen(int mode, win::HWND control);
int __ctl_fokus_neu(int level);
int __ctl_position(int unfocus, int level, int check, int position, char** feldatt, int* frf, int move);
int __ctl_text(int position, const char* text, char** feldatt, int* frf);
int __ctl_layout(int mode, int first, int last);
win::HBRUSH __ctl_farbe(win::HDC dc, win::HWND control);
int __ctl_char(int field, char** feldatt, int* frf, int index, int ch);
int __ctl_hotkey(int letter);
win::LRESULT __ctl_wndproc(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp);

int __list_select(int level, int direction, int position, char** feldatt, char* value, int* frf);
int __lb_breite(int mode, int index, win::HWND list, const char* text, void* record);
int __lb_tabstops(void* record, int width);
int __edit_setzen(int level, int direction, int position, char** feldatt, char* value, int* frf);
int __scroll_setzen(int position, char** feldatt, char* value, int* frf);
int __static_setzen(int position, char** feldatt, char* text, int* frf);
int __edit_alles_markieren(int level, int position, char** feldatt, int* frf);
void* __edit_sel_merken(int position, char** feldatt, int* frf);
int __edit_sel_setzen(int position, char** feldatt, int* frf);
int __edit_sel_sichern(int position, char** feldatt, int* frf, int feldmax);
int __edit_sel_laden(int position, char** feldatt, int* frf, int feldmax);
int __edit_vorbereiten(int level, int position, char** feldatt, int* frf, int feldmax);
int __scroll_ereignis(win::HWND control, int code, int pos);
int __gr_listbox_add(int mode, int mnr, int mask, int field, char** feldatt, char** feldvar,
                     char** buttatt, int feldmax, int* frf, STRING text);
STRING __gr_get_listbox_items(int mnr, int mask, int field, char** feldatt, char** feldvar, int feldmax,
                              int* frf, STRING separator);

int __hook_setzen(int kind, int* funkma);
int __dlg_rueckrufe(int (*handler)(int), int (*filter)(win::HWND, win::UINT, win::WPARAM, win::MSG*));
win::LRESULT __dlg_taste(int code, win::WPARAM wp, win::LPARAM lp);
win::LRESULT __dlg_nachricht(int code, win::WPARAM wp, win::LPARAM lp);
int __inst_nr(void);
int __hook_weg(int kind);
int __hook_aktiv(int state);
int __hook_merken(win::HWND w, win::HINSTANCE a, win::HINSTANCE b);
}
