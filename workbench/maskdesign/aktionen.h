/*
** The designer actions, each written once, and the editor they run on.
**
** The designer edits one mask on two canvases: the character grid of the
** character mode (its key loop, tastenschleife.cpp) and the window of
** design objects of the graphics mode (the editor progmsk6,
** grafikeditor.cpp). Both edit the same state (Maskenzustand: the rows,
** the fields' AT texts, the boxes, the cursor) and call the same modules;
** they differ in how a change is shown, in what stands over the text
** (graphics mode: an object for every field and box, the marked objects,
** the tool palette beside the window) and in where the cursor may rest.
** An action reaches its canvas only through the operations of a Leinwand:
** one table of them per canvas. An Editor is the canvas of one action.
**
** Each action is one function on the Editor (namespace aktion); the action
** table (tastentabelle.cpp) names it and whether graphics mode has it. The
** actions that character mode alone has (a row deleted, inserted or
** duplicated, the rest of a row, a block) are never run on the graphics
** canvas; they use the character mode's state directly.
**
** Caveats:
**   - An action returns early, the rest of it left out, when a module it
**     calls ends the program or the designer (rufen says so), or when the
**     graphics editor stops under it.
**   - An Editor lives for one action: whether the canvas's tools are put
**     away is its state, and it is gone with the action.
*/
#pragma once

#include <string>

namespace zmask {

struct Designer;
struct Grafikeditor;
struct Maskenzustand;
struct Editor;

/* What the actions need of a canvas. An operation that a canvas has no use
** for does nothing there (and answers as the comment says). */
struct Leinwand {
  bool grafik; /* the graphics mode's canvas: the actions of character mode alone are not run on it */
  /* The check and the field walk before the preview form one save
  ** sequence with the rest of the action (character mode). */
  bool vorschau_als_speicherfolge;

  /* CALL PROGRAM name for the action; true when the program is to end
  ** (the action stops). Graphics mode deactivates the tool palette around
  ** the call, unless the action has put it away. */
  bool (*rufen)(Editor& e, const char* name);
  /* The canvas's key bar again. */
  void (*leiste)(Editor& e);

  /* ---- showing a change */
  /* The mask drawn again after a module changed it (the generators). */
  void (*maske_neu)(Editor& e);
  /* The mask drawn again after the preview took the screen: character
  ** mode draws it as if no box were shown, then the boxes when they are. */
  void (*maske_nach_vorschau)(Editor& e);
  /* The rows read from a text file shown: character mode shows the rows,
  ** graphics mode builds the window and its objects again. */
  void (*zeilen_gelesen)(Editor& e);
  /* The rows from the cursor's down rotated (and printed): graphics mode
  ** builds the window and its objects again. */
  void (*zeilen_gerollt)(Editor& e);
  /* A file field put in at the cursor, which stood in row r when the
  ** module was called: character mode shows the cursor's row again;
  ** graphics mode marks the fields of row r from the cursor's column on
  ** (as moved) and refreshes the cursor's row with its objects. */
  void (*feld_eingesetzt)(Editor& e, int r);

  /* ---- deleting */
  /* The character at column spalte of the cursor's row deleted: the rest
  ** of the row and its fields one column left, the row shown. Graphics
  ** mode rings the bell for a column outside the row. */
  void (*zeichen_loeschen)(Editor& e, int spalte);
  /* Whether the cell left of the cursor may be deleted into (graphics
  ** mode: not when it lies in an object). */
  bool (*links_frei)(Editor& e);
  /* The marked objects deleted; false when none is marked (character mode
  ** marks none). */
  bool (*markierte_loeschen)(Editor& e);
  /* An action moved the cursor left: graphics mode's check after the key
  ** takes it out of an object leftwards. */
  void (*nach_links)(Editor& e);

  /* ---- the fields and the boxes */
  /* The attributes of the field the user chose: character mode the field
  ** at the cursor (after a quiet check), graphics mode the marked object. */
  void (*feldattribute)(Editor& e);
  /* Action 16, each canvas's own: character mode's box editing (the mask
  ** drawn again when the boxes are hidden), graphics mode's grid dialog;
  ** true when the program is to end. */
  bool (*boxen)(Editor& e);

  /* ---- the end of the input and the preview */
  /* The tools beside the canvas put away before a step that saves or takes
  ** the screen (graphics mode: the tool palette quit), and back after it. */
  void (*werkzeuge_weg)(Editor& e);
  void (*werkzeuge_zurueck)(Editor& e);
  /* What stands over the text removed before the preview shows the mask
  ** its own way (graphics mode: every design object). */
  void (*objekte_weg)(Editor& e);
  /* After the save of the end of the input: whether the editor ends with
  ** the designer or the program (graphics mode stops; character mode's
  ** key loop looks for itself before its next key, false). */
  bool (*beendet)(Editor& e);
  /* A field that the full check found faulty: graphics mode goes back to
  ** character mode, which shows it (the keys typed ahead dropped,
  ** pruef_abbruch 1), and the action ends (true); character mode shows
  ** it where it is (false). */
  bool (*fehlerfeld_zeigen)(Editor& e);
};

extern const Leinwand kZeichenleinwand;
extern const Leinwand kGrafikleinwand;

/* The canvas of one action. */
struct Editor {
  const Leinwand* leinwand;
  Designer* d;                /* the designer's module variables (both modes) */
  Maskenzustand* z;           /* the mask being edited */
  Grafikeditor* g = nullptr;  /* the graphics editor; null on the character canvas */
  bool werkzeuge_weg = false; /* the action has put the canvas's tools away */
};

/* The editor of character mode on designer d, of graphics mode on g. */
Editor zeichen_editor(Designer& d);
Editor grafik_editor(Grafikeditor& g);

/* Row r of the mask, padded to the mask's width first. */
std::string& maskenzeile(Maskenzustand& z, int r);
/* A row cut or padded to the mask's width. */
std::string zeilenbreit(std::string t, const Maskenzustand& z);

/* The 25 actions that are functions (Duplizieren Zeichen is the key loop's
** own); the graphics mode's grid dialog is action 16, boxen_zeichnen. */
namespace aktion {
void auskunft(Editor& e);
void einfuegemodus(Editor& e);
void loeschen_zeile(Editor& e);
void ende_maskeneingabe(Editor& e);
void erzeugen_menue(Editor& e);
void ascii_zeichensatz(Editor& e);
void loeschen_vorher(Editor& e);
void linienmodus(Editor& e);
void loeschen_zeichen(Editor& e);
void loeschen_zeilenrest(Editor& e);
void feldattribute(Editor& e);
void erzeugen_maskenfeld(Editor& e);
void stammdatenmaske(Editor& e);
void standardreport(Editor& e);
void vorschau(Editor& e);
void boxen_zeichnen(Editor& e);
void rollen_vorwaerts(Editor& e);
void duplizieren_zeile(Editor& e);
void verschieben_block(Editor& e);
void rollen_rueckwaerts(Editor& e);
void datei_lesen_schreiben(Editor& e);
void cursor_rechts10(Editor& e);
void cursor_links10(Editor& e);
void einfuegen_zeile(Editor& e);
void einfuegen_zeilenrest(Editor& e);
}  // namespace aktion

}  // namespace zmask
