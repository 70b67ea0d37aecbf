/*
** The mask run engine (internal interface).
**
** A generated program runs a mask through __fles: the program owns the mask
** tables (descriptors, variables, field order, key bindings, scroll-region
** variables) and hands pointers to them; the engine allocates one mask-run
** state record (struct fles_felder) per run and walks the fields with the
** field loop, which hands one field at a time to the field editor.
**
** Ownership of the records: a record is counted. Every holder takes one
** reference and gives it back: the running __fles call, the window level
** whose mask it is (wlevel[L].maske), the record that a nested run replaced
** on its level (it comes back when the nested run ends), and any saved state
** of other parts (tab pages) through fles_ref/fles_unref. A record is freed
** with its line buffers and label copies only when the last reference goes,
** so no saved pointer ever sees a freed record.
**
** Guarantees:
**   - fles_lebt(f) tells whether f is a live record; records are never
**     reused while a reference exists.
**   - The scroll-region line buffers (rollz_tab, rows 1..49) and the edit
**     buffer grow to the size they need; nothing is cut at a fixed length.
**   - The program's table win_f (when the program has one) mirrors the
**     record of each window level up to windmax.
*/
#pragma once

#include <cstddef>
#include <string>

#include "zolm.h"

/* The record of one mask run (the fields the engine keeps between the
** field loop, the field editor, the display and the level switches). */
struct fles_felder {
  /* The call: type and arguments 2 to 18 of __fles. */
  int typ = 0;
  char** feldatt = nullptr;
  char** buttatt = nullptr;
  char** feldvar = nullptr;
  int* frf = nullptr;
  int* frf2 = nullptr;
  int* feldmax = nullptr;
  int* feldmax1 = nullptr;
  int* feldattmax = nullptr;
  int* fenr = nullptr;
  int start_fenr = 1;         /* fenr at entry, later the edited position */
  int (*macros)(int) = nullptr;
  int* nextfld = nullptr;
  int* sprung = nullptr;
  int* mnr = nullptr;
  int (*masken)(int, fles_felder*) = nullptr;
  int* stv = nullptr;
  int* stvnr = nullptr;
  int feld_inv = 0;
  char* (*help)(int, int, int) = nullptr;
  int* funkma = nullptr;

  /* Key bindings kept by a window call (slots 1..43) and label copies. */
  int funkma_kopie[44] = {};
  char* funkte_kopie[44] = {};

  /* The display and input switches in force for this mask. */
  int einst[128] = {};

  char** funkte = nullptr;
  /* Scroll-region line buffers by screen row 1..49 (the program's rollz
  ** points at this table while the record is in force), with their sizes. */
  char* rollz_tab[50] = {};
  size_t rollz_cap[50] = {};
  int* rollanf = nullptr;
  int* rollend = nullptr;
  int* rolla = nullptr;
  int* rolle = nullptr;
  int* rolly = nullptr;
  int (*dform)(void) = nullptr;
  char*** p_feldatt = nullptr;
  char*** p_buttatt = nullptr;
  char*** p_feldvar = nullptr;
  char*** p_rollz = nullptr;
  int** p_frf = nullptr;
  int** p_frf2 = nullptr;

  /* Snapshot of the program's mask variables. */
  int s_feldmax = 0, s_feldmax1 = 0, s_feldattmax = 0, s_fenr = 0, s_nextfld = 0, s_sprung = 0,
      s_mnr = 0, s_stv = 0, s_stvnr = 0, s_rollanf = 0, s_rollend = 0, s_rolla = 0, s_rolle = 0,
      s_rolly = 0;

  /* Field-loop control. */
  int stop_pos = 0;           /* stop position of a run-through */
  int roll_sprung = 0;        /* leave the scroll region */
  int end_fl = 0;             /* the end key was pressed */
  int back_fl = 0;            /* the field was left backwards */
  int enter_ctl = 0;          /* Enter was pressed on a control */

  /* Geometry of the current field and the editor's cursor. */
  int literale_vor = 0, verschiebung = 0, literale = 0, cursor = 0;
  int zeile = 0, spalte = 0, laenge = 0, vg = 0, hg = 0;
  int sel_start = -1, sel_ende = -1;
  int macro_vor = 0, macro_nach = 0, dezimalen = 0;

  /* The mask in force and the current field. */
  int maske_aktiv = 0;
  int geleert = 0;            /* CLS cleared the level after the mask was shown: nothing of the mask
                              ** is drawn until it is built again */
  char* akt_desc = nullptr;   /* descriptor of the current field */
  char* akt_wert = nullptr;   /* value text being edited */
  char* akt_ctlvar = nullptr; /* control variable of the current field */
  int blaettern_datei = -1, blaettern_key = -1;
  int hinweis_feld = 0;

  /* Value text of a hidden field while it is edited. */
  std::string editpuffer;

  /* Editor and mouse state. */
  int klick_versatz = 0, klick_spalte = 0, klick_zeile = 0; /* versatz: value positions before the click */
  int durchlauf_stop_feld = 0;
  int ctl_klick = 0;          /* the field was left by a control click */
  int einfuegen = 0;
  int pending_key = 0;
  int exit_macro = 0;
  int wcall_fl = 0;
  int edit_pos = 0;
  int cleared = 0;
  int ebene = 0;              /* window level of the record */
  std::string wert_kopie;     /* value text saved while a macro runs */
  int start_mnr = 0;          /* mask of a re-entry */
  int maskenart = 0;          /* mwindow when the record was installed */

  /* The field editor's marks of the field being edited (they last until
  ** the field is left; a re-entered window call finds them again). */
  int rechts_getippt = 0;     /* cursor right re-typed a character */
  int tab_wdh = 0;            /* characters typed again by the tab repeat */
  int dezimal_taste = 0;      /* the decimal key was used */
  int erste_ziffer = 0;       /* the first digit of a number was typed */
  int ziffern = 0;            /* digits typed in right-aligned entry */
  int klick_offen = 0;        /* a click chose this field (cursor from klick_versatz) */
  int ctl_ereignis = 0;       /* a control event is pending */
  int taste_auf_ctl = 0;      /* the key arrived on a control */
  int wahl_knopf = 0;         /* message box: number of the button chosen */

  /* Ownership: references, and the field loops running on the record. */
  int refs = 0;
  int laeuft = 0;
};

namespace zolm {

/* ---------------------------------------------------------------- records */

/* A new record with one reference (the caller's). */
fles_felder* fles_neu();
void fles_ref(fles_felder* f);
/* Gives a reference back; the last one frees the record. */
void fles_unref(fles_felder* f);
bool fles_lebt(const fles_felder* f);
/* Frees the scroll-region line buffers of a record. */
void rollpuffer_frei(fles_felder* f);
/* Makes sure line buffer `row` holds at least n characters and a
** terminator (blank-filled); returns it. */
char* rollpuffer(fles_felder* f, int row, size_t n);

/* The record of a window level (the level's reference). */
fles_felder* ebene_maske(int level);
/* Installs f as the record of a level; references move accordingly and
** the program's win_f follows. A record whose field loop still runs is set
** aside on the level, not released, when another record takes its place,
** and comes back when that record is removed (f null). */
void ebene_maske_setzen(int level, fles_felder* f);
/* A level closes: its record and the records set aside on it are released. */
void ebene_leeren(int level);
/* The level's state set as it is, without references changing hands; the
** program's table follows. */
void ebene_zustand(int level, fles_felder* f);
/* The function keys of the program and of a record exchanged: the record's
** macro numbers and labels go into the program's tables, the program's
** into alt (tasten_tauschen); the record keeps the program's current ones
** and alt comes back (tasten_zurueck). Window calls and tab pages. */
void tasten_tauschen(fles_felder* f, int alt_nr[44], char* alt_label[44]);
void tasten_zurueck(fles_felder* f, const int alt_nr[44], char* const alt_label[44]);
/* The level that holds f, searching 0..highest level in use; -1 none. */
int ebene_von(const fles_felder* f);

/* The record of the mask whose field loop runs now. */
extern fles_felder* aktuelle_maske;
/* The next field entered in the running mask starts with its cursor at
** value position `versatz` (0-based; past the end of the text the cursor
** stands after its last character), as a click into the field does; a
** field check that refuses a value puts the cursor on the fault with it.
** Nothing happens when no mask runs. */
void eintritt_bei(int versatz);

/* A field display that DISPLAYDLG asks of the open resource dialog
** (fieldctl.cpp): 0 none, -1 every field, else the field number; the dialog
** shows it from the variables and clears it. */
extern int dlg_anzeige;

/* ---------------------------------------------------------------- descriptors */

/* Column readers of a field descriptor (0-based columns; a missing or
** short descriptor reads as blanks). */
char d_zeichen(const char* d, int col);
int d_zahl(const char* d, int col, int len);
inline int d_zeile(const char* d) { return d_zahl(d, 0, 2); }
inline int d_spalte(const char* d) { return d_zahl(d, 52, 3); }
inline int d_laenge(const char* d) { return d_zahl(d, 4, 3); }
inline int d_dezimalen(const char* d) { return d_zahl(d, 7, 2); }
inline char d_art(const char* d) { return d_zeichen(d, 11); }
inline char d_attribut(const char* d) { return d_zeichen(d, 12); }
inline bool d_aenderbar(const char* d) { return d_zeichen(d, 13) != 'N'; }
inline char d_typ(const char* d) { return d_zeichen(d, 35); }
inline int d_macro_vor(const char* d) { return d_zahl(d, 29, 3); }
inline int d_macro_nach(const char* d) { return d_zahl(d, 32, 3); }
inline int d_datei(const char* d) { return d_zahl(d, 36, 2); }
/* The key number of a file field: units in column 27, tens in column 40. */
int d_keynr(const char* d);
/* The 3D style of columns 38-39; -1 when both are blank (the default). */
int d_stil(const char* d);
/* The picture (from column 55) and its number of value positions. */
const char* d_bild(const char* d);
/* The allowed characters of columns 17-26 and 42-51, trailing blanks cut. */
std::string d_erlaubt(const char* d);
bool ist_bildzeichen(char c);
/* 1 for the kinds that own a Windows control (B P C O R L I E T). */
bool ist_control_art(char art);

/* The caption or item list of a check box, radio button, list or combo
** field, registered for the descriptor table and field number (null when
** none). */
const void* feld_bezug(char** feldatt, int feld);

/* ---------------------------------------------------------------- field variables */

/* The value of field n as a text of the field's length: the buffer itself
** for text kinds, the string's text for controls and hidden alpha fields,
** the digit text of a hidden number. */
std::string feld_wert_text(char** feldatt, char** feldvar, int n, int laenge_override = -1);
/* Writes a value text back into a hidden field's variable. */
void versteckt_zurueck(const char* desc, char* var, const std::string& text);
/* The STRING behind a control or hidden alpha variable. */
inline STRING als_string(char* var) { return reinterpret_cast<STRING>(var); }
/* The alpha value of a check box or radio button holds exactly one
** character: an empty one becomes a blank, a longer one is cut. */
void ein_zeichen(STRING s);
/* The length override of an alpha H, D or M field from its control
** attribute text (a leading number above 0), else -1. */
int laenge_override(const char* desc, const char* buttatt);

/* ---------------------------------------------------------------- display */

/* The display text buffer that __feld_text fills (at least 1000 characters). */
std::string& anzeige_puffer();
/* Shows the field at position pos of a record (its current value). */
void feld_anzeigen(fles_felder* f, int pos, bool hervorheben);
/* Shows all fields of a record (0) or the scroll lines (-1). */
void felder_anzeigen(fles_felder* f, int n);

/* ---------------------------------------------------------------- field loop and editor */

/* The editor's result codes handed to the field loop. */
int feldschleife(fles_felder*& f);
/* The field editor: edits the field at *f->fenr; may replace f (pseudo key
** 5009). Returns the last key code read. */
int feldeditor(fles_felder*& f, int typ);
/* The macro call wrapper: may replace f by the record of the current level. */
int macro_rufen(int typ, fles_felder*& f, int (*dispatcher)(int), int n);

/* Switches of the engine (program switches, default 1 unless said). */
extern int einst_anzahl;

/* The key codes of the field loop and the editor. */
int taste_ende();
int taste_zurueck();

/* ---------------------------------------------------------------- around the editor */

/* Editor notices: a beep, then the text on the mask notice line (the
** message line in the single-field input, type 4); a notice that begins
** with "Zulässige Zeichen: <" only while the hint switch is on. */
void editor_hinweis(int typ, const char* text);
/* The invalid-date notice for a date field of length len. */
void datum_hinweis(int typ, int len);
/* The format name of the date order for a date of length len. */
const char* datum_formatname(int len);
/* Number of literal picture characters before value position n + 1. */
int literale(const char* desc, int n);
/* The context icons of the button bar for a field (null: no field). */
void tasten_icons(fles_felder* f, const char* desc);
/* The first changeable default push button of a mask gets the default
** state (focus mode 1); 0 when there is none. */
int default_knopf(char** feldatt, int* frf, int feldmax);
/* The position of the first changeable default push button, 0 none. */
int default_knopf_pos(char** feldatt, int* frf, int feldmax);

/* Field of the current mask that pseudo key 5010 makes current (set by
** other code, e.g. a tab control; 0 none). Cleared when used. */
extern int ziel_feld;

/* The options of a message box (see mesbox.cpp), texts in code page 850:
** title, text, buttons and their styles (parts split at the separator),
** the picture and its position (1 above the text, otherwise left of it),
** the button that has the focus first, the font kind, the line spacing,
** the buttons' height and width, the colour pair, the window attribute,
** the abort switch (0: only a button closes the box), the red, green and
** blue of colour setting 8 (set when none is negative) and three
** background values (taken when one is not negative). */
struct Meldungsbox {
  std::string titel, text, knoepfe, stile, trenner = ";", bild;
  int bildpos = 0, fokus = 0, fontart = 2;
  double zeilenabstand = 1.0, knopfhoehe = 1.5;
  int knopfbreite = 12, farbe = 0, attribut = 0, abbruch = 0;
  int r = 0, g = 0, b = 0;
  int h1 = -1, h2 = -1, h3 = -1;
};
/* Shows the box; returns the number of the chosen button, 0, -1 (no
** screen, or the box does not fit) or -2 (more than 8 buttons). */
int meldungsbox(const Meldungsbox& optionen);
/* A message box is shown (its marker for the menus). */
extern int mesbox_aktiv;

/* Fields added at run time: per window level the count of fields added. */
int addfelder_anzahl(int level);
void addfelder_setzen(int level, int n);

/* Puts the mask engine's routines into the core's tables (mask_services,
** the error box of message_screen) and the file engine's question into the
** question window (program start, runtime/start). */
void masken_anmelden();

/* Puts the search window into the print preview's table
** (druck::preview_search_window). */
void vorschausuche_anmelden();

/* The selection list of a level follows its scroll bars and its window's
** new size (rows, columns). */
void sela_scrollen(int level, bool horizontal, int code, int pos);
void sela_groesse(int rows, int cols);
/* A level with a selection list is being closed. */
void sela_ebene_zu(int level);
/* The cell of column `spalte` (1-based) on the cursor line of the current
** selection list, for the in-place edit of the line: the list scrolls
** sideways so that the cell's start is visible. False when no list is open
** at the current level, the list has no columns or the column is beyond
** them. */
struct SelaZelle {
  STRING* items = nullptr; /* the program's lines (1-based) */
  int index = 0;           /* line under the cursor */
  int zeile = 0;           /* its window row */
  int spalte = 0;          /* window column of the cell's start */
  int breite = 0;          /* cell width in cells */
  char trenner = 0;        /* the column separator */
  char rechts = 0, mitte = 0; /* alignment marks a cell may begin with */
};
bool sela_zelle(int spalte, SelaZelle& z);
/* A level is being closed: its tree view, if any, is forgotten. */
void tree_ebene_zu(int level);
/* The same for the browse table of a level; false when the level has none. */
bool browse_scrollen(int level, bool horizontal, int code, int pos);
bool browse_groesse(int rows, int cols);
bool browse_ebene_zu(int level);
/* The list view of a level is let go when other code closes the level. */
void listview_ebene_zu(int level);

/* Boxes drawn again without a repaint: whether a box as BOX would make it
** stands on the level already, alone at its place (and, zuoberst, under no
** later box); the frames over a few cells drawn again, clipped to them. */
bool box_wie_gezeigt(int level, const char* desc, const char* titel, int r, int g, int b, bool zuoberst = true);
int boxrahmen_in_zellen(int level, int oben, int links, int unten, int rechts, int rand = 0);
/* The faces of the boxes over their own cells among those cells painted
** again (a row printed through them), before their texts are printed.
** While output is only recorded, neither draws: the boxes only go after
** the texts in the drawing list, and the caller marks the cells for the
** paint that draws them. */
int boxgrund_in_zellen(int level, int oben, int links, int unten, int rechts);
/* A number that changes with every box added or removed on any level: what
** was found of the boxes under one number holds while it stays. */
unsigned boxen_stand();

}  // namespace zolm

/* ---------------------------------------------------------------- C entry points */

extern "C" {

/* What the mask engine lends the core (masken_anmelden puts them into
** mask_services). */
int __fles_frei(struct fles_felder* f);
int __strtfld_abbrechen(void);
int __boxen_frei_ebene(int level);
int __box_malen(void* box);
int __boxen_zeigen(int mode, int level);
int __boxen_zeigen_bei(int level, int oben, int links, int unten, int rechts);
int __hidden_to_buffer(int level, int position);

/* The function-key help screen: shows the keys of the mask engine and the
** program's function-key labels (funkma, funkte: key entries 1..43) and
** returns 1 after the user read it. __taste_name adapts a key-name text to
** the program's bindings (a static buffer); __hilfe_text prints a text at
** row, col cut before the last column; __hilfe_zeile prints key name and
** text of a standard function one row above `row`. */
int __fkey_hilfe(int* funkma, char** funkte);
char* __taste_name(int* funkma, char* name);
int __hilfe_text(int row, int col, char* text);
int __hilfe_zeile(int* funkma, int row, int col, int index, char* text);

/* Fits a line of a scroll region into the window width from column
** `spalte` (on the current line only from position `skip` on): the text is
** cut in place; returns the end column, also kept in zeile_endspalte. */
int __zeile_einpassen(int zeile, int akt_zeile, int spalte, int skip, char* text);
extern int zeile_endspalte;

int __feldschleife(struct fles_felder* f);
int __feldeditor(struct fles_felder** ref, struct fles_felder* f, int typ);
int __macro_rufen(int typ, struct fles_felder* f, int (*dispatcher)(int), int n);
int __hidden_to_var(struct fles_felder* f);
/* The display value of field position pos as plain text (STR$ text for
** numbers), for the mouse; buffer holds at least len + 1 and 64 bytes. */
int __feld_wert(int pad, int pos, int edit_pos, char* buffer, char** feldatt, char** feldvar, int* frf,
                int* rollanf, int* rolly, int* rollend, const char* editbuf, int len, int dec,
                char** rollz, int rollrow);
}
