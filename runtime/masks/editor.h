/*
** The field editor (internal interface shared by editor.cpp, the key cycle,
** and editvalues.cpp, the value rules).
**
** One call of the editor works on one field of a mask-run record. The value
** being edited is always a text of exactly the field's length: alpha
** fields hold characters padded with blanks, number and date fields digits
** (a leading "-" for negative numbers) with the decimals as the last digits
** and no decimal point. The editor reads and writes it through `wert` and
** `wert_setzen`, which never write beyond the value's own buffer.
**
** The cursor is kept in the record as a screen column (start column + value
** position); `pos` is the value position 0..length.
*/
#pragma once

#include <string>

#include "masks/masks.h"

/* The editor's switches and settings (program switches; see editor.cpp). */
extern "C" {
extern int numright_fl, no_fl, ret_fl, ret_fl_num, cr_fl, fieldmess_fl, button_fl;
extern int zo_insalpha, zo_insnum, zo_trans, zo_check_y, zo_check_n;
}

namespace zolm {

/* What one editor call knows about its field. */
struct Ed {
  fles_felder*& f;
  int typ;                /* run type handed to the editor */
  int feld = 0;           /* field number */
  const char* desc = nullptr;
  char art = 0;           /* field kind (column 11) */
  char werttyp = 'A';     /* A, N or D (column 35) */
  bool control = false;   /* a kind that owns a Windows control */
  bool aenderbar = true;
  int dez = 0;            /* decimals */
  std::string erlaubt;    /* allowed characters (alpha fields) */
  int taste = 0;          /* the key being processed */
  int vorige_taste = 0;   /* the key processed before it */
  bool ende = false;      /* the field is to be left */
  bool pruefen = false;   /* the end-of-field checks apply on leaving */
  bool zurueck = false;   /* the field is left backwards */
  int enter_pos = -1;     /* value position of the cursor at Enter (dates) */
  bool macro_raus = false; /* a macro run by a value rule left the field */
  bool raus = false;       /* the key just processed leaves the field */
  int meldungen = -1;      /* messages put up when the last key came (-1: none came) */
  std::string abgewiesen;  /* characters typed into the field and refused since it was entered */
  std::string abweisung;   /* the notice of the last refusal */

  Ed(fles_felder*& r, int t) : f(r), typ(t) {}

  /* The value text (length of the field, or of its buffer when shorter). */
  int laenge() const;
  std::string wert() const;
  void wert_setzen(const std::string& w);
  /* Cursor as value position, clamped to 0..length. */
  int pos() const;
  void pos_setzen(int p);
  bool zahl() const { return werttyp == 'N'; }
  bool datum() const { return werttyp == 'D'; }
  bool numerisch() const { return werttyp == 'N' || werttyp == 'D'; }
  /* Right-aligned (calculator-style) entry applies to this field. */
  bool rechtsbuendig() const;
  /* Position of the decimal point: length - decimals. */
  int komma() const { return laenge() - dez; }
  /* The blank of the value: ' ' for alpha, '0' for number and date fields. */
  char leer() const { return numerisch() ? '0' : ' '; }
  /* Shows the field (highlighted while it is edited). */
  void zeigen(bool hervorheben = true);
  /* An editor notice (beep first). */
  void hinweis(const char* text) const;
  /* A character the user typed is refused: the notice, and the character
  ** noted for the end-of-field check (refusals_in_box). */
  void abweisen(int ch, const char* text);
};

/* When set, a field that refused typed characters is not left silently:
** the first attempt to leave it forward shows the refused characters and
** why in an error box, and the input stays in the field. The workbench
** sets it for its own dialogs; generated programs keep the notice alone. */
extern bool refusals_in_box;

/* Runs macro n (through handler, or the mask's dispatcher when null) as a
** key macro: the value is handed over and taken back as zo_trans says.
** Returns true when the field is to be left (the macro set sprung). */
bool taste_macro(Ed& e, int n, int (*handler)(int) = nullptr);

/* ---------------------------------------------------------------- value rules (editvalues.cpp) */

/* An alpha character typed into an alpha field; wiederholt: re-typed by
** cursor right or the tab repeat. Returns false when it was refused. */
bool alpha_zeichen(Ed& e, int ch, bool wiederholt);
/* Digits, minus, point and comma of number and date fields; wiederholt as
** above. Returns false when the key is not one of them (the key dispatch
** goes on with it). */
bool zahl_taste(Ed& e, int k, bool wiederholt);
/* Enter outside controls: completes the value when the Enter switches say
** so. */
void enter_vervollstaendigen(Ed& e);
/* The end-of-field checks; false when the field must be edited again. */
bool feldende_pruefen(Ed& e);
/* Completion of an 8-digit date on leaving (value in display order). */
void datum_vervollstaendigen(Ed& e);
/* The date check of the field being edited (storage order in its value);
** false with the notice shown when the date is not valid. */
bool datum_pruefen(Ed& e);
/* The cursor of a value the field holds, as at entry: at the start (a
** right-aligned number: at its decimal point); with field marking on, the
** whole value marked and the cursor after it, so that Enter takes the
** value and a typed character replaces it. */
void cursor_zum_wert(Ed& e);
/* F3 (direction 1) and F4 (-1) on a file field; the browsed value is
** taken up as at entry (cursor_zum_wert). */
void blaettern(Ed& e, int richtung);

/* ---------------------------------------------------------------- the mouse (mausfeld.cpp) */

/* A press of the left button: 1 outside every field, 2 the field stays,
** 9 the input moves to the position in *ziel, 0 a drop was assigned,
** -998 the level closed. */
int feld_maus(Ed& e, int* ziel);
/* A drop of ZOLM_DROP$ at a row and pixel column (0, 2 or -998). */
int feld_ablegen(Ed& e, int quelle, int zeile, int pixel_x);
/* Pseudo key 5005: the drop record that arrived is dropped. */
int maus_cursor(Ed& e);

/* The key slot of funkma for F1..F12, Shift+F1..Shift+F12; 0 none. */
int fkey_slot(int k);

/* The run-through of the field loop. */
extern int durchlauf;

}  // namespace zolm
