/*
** The design objects of a mask in graphics mode: every live field and box
** of the mask stands in the mask window as an object of the run time's
** designer canvas (__gobj_neu, __gobj_weg, __gobj_schieb), a rectangle in
** text cells that the graphics editor marks, moves and resizes. The mask
** itself stays in the AT texts and box texts; the objects are a view.
**
** Object ids: field n is object n (1..999), box b is object 1000 + b, the
** block frame (a rectangle that marks several objects at once) is 1000.
**
**   objekte_entfernen      every object of the mask removed
**   boxobjekte_anlegen     every box not deleted drawn and made an object
**   box_aufstellen         box b put up in the box colours (no object)
**   boxobjekt_anlegen      box akt_box drawn and made an object
**   feldobjekte_anlegen    the objects of the live fields
**   feldobjekt_erneuern    the object of field akt_feld made again
**   modus_umschalten       grafikmodus switched between 0 and 1
**
**   feld_rechteck          the rectangle of a field's object (fractional)
**   feld_ausdehnung        the cells a field's object touches (integers)
**   box_objektrechteck     the rectangle of a box's object
**   objekt_werte           what feldobjekte_anlegen hands the canvas for
**                          a field: kind, size, display text, descriptor
**
** Guarantees:
**   - A field marked "D" (deleted, kept for restore) never gets an object;
**     a field marked blank or "X" does. A deleted box has no object and is
**     never deleted from the canvas.
**   - No id is made twice: a build with alle_objekte_neu 0 makes only the
**     fields without an object, and objekte_entfernen clears every
**     feldobjekt entry it removes.
**   - Every field gets a size: a kind none of the known ones, and a data
**     field whose cell holds no format character, are plain text objects
**     of the field's stored length (at least one column), one row high.
** Caveats:
**   - Rows and columns are taken from the AT and box texts as stored; the
**     canvas clips what lies outside the window.
**   - The operations use the shared field variables of the state
**     (feldsteuerung, feldlaenge, erstes_formatzeichen, the control sizes)
**     as work values, as the character-mode routines do.
*/
#pragma once

#include <string>

#include "workbench/maskdesign/zustand.h"

namespace zmask {

constexpr int kBlockrahmen = 1000; /* id of the block frame; box b is 1000 + b */

/* The state of the graphics mode that the designer modules share (the
** workbench's main-program variables of the graphics editor). */
struct Grafikzustand {
  int werkzeug = 1;            /* current tool of the palette, 1..13 */
  int blockrahmen = 0;         /* 1 while the block frame (object 1000) exists */
  double blockrahmen_oben = 0, blockrahmen_links = 0, blockrahmen_unten = 0, blockrahmen_rechts = 0;
  int palette_deaktiviert = 0; /* "deactivate" was sent for a dialog, "activate" not yet */
  int markier_wert = 1, entmarkier_wert = 0; /* what __gobj_schieb gets to mark and unmark */
  /* the size of the last object drawn with each tool (rows, columns) */
  double groesse_hoehe[14] = {}, groesse_breite[14] = {};
  std::string feldformat[kFelderMax + 1]; /* each field's run as last read or written */
};
Grafikzustand& grafik_zustand();

/* The flag that each designer module keeps for its object builds: 1 = the
** next build makes objects for every live field, also those that have one. */
struct Objektstand {
  int alle_objekte_neu = 1;
};

/* A rectangle in text cells: rows oben up to (not including) unten,
** columns links up to (not including) rechts. */
struct ObjektRechteck {
  double oben = 0, links = 0, unten = 0, rechts = 0;
};

/* The cells an object touches: from row zeile, column spalte, hoehe rows
** and laenge columns. */
struct FeldAusdehnung {
  int zeile = 0, spalte = 0, hoehe = 1, laenge = 1;
};

/* What the canvas gets for field i. */
struct ObjektWerte {
  char art = 'E';
  double zeile = 0, spalte = 0, hoehe = 1, breite = 1;
  std::string text;      /* code page 850; converted when the object is made */
  std::string beschreibung; /* the control descriptor */
};

/* The object values of field i (feldsteuerung, feldlaenge and the control
** sizes of z are left as the build leaves them). */
ObjektWerte objekt_werte(Maskenzustand& z, int i);
/* The control descriptor of a control text: "ZOLM_TYPE_00" for an empty
** first item, at least five ";", an empty sixth item "J". */
std::string objekt_beschreibung(std::string steuerung);

void objekte_entfernen(Maskenzustand& z);
/* Box b put up in the box colours at its place (the text cursor is left
** on its lower right corner); its object is not touched. */
void box_aufstellen(Maskenzustand& z, int b);
void boxobjekt_anlegen(Maskenzustand& z);
void boxobjekte_anlegen(Maskenzustand& z);
void feldobjekte_anlegen(Maskenzustand& z, Objektstand& s);
/* Only in graphics mode and for a control field (feldart not "D", "H",
** "M" or "S"); marks the new object unless the full check runs. */
void feldobjekt_erneuern(Maskenzustand& z, Objektstand& s);
void modus_umschalten(Maskenzustand& z);
/* Every object again: the old ones removed, the boxes drawn and made
** objects, then the fields (alle_objekte_neu 1). */
void alle_objekte_anlegen(Maskenzustand& z, Objektstand& s);

/* The rectangle of field `feld`'s object (akt_at_text becomes its AT
** text, its attributes are unpacked into the field variables). */
ObjektRechteck feld_rechteck(Maskenzustand& z, int feld);
/* The integer extent of field n (data fields: erstes_formatzeichen is set). */
FeldAusdehnung feld_ausdehnung(Maskenzustand& z, int n);
/* The rectangle of box b's object. */
ObjektRechteck box_objektrechteck(const Maskenzustand& z, int b);

}  // namespace zmask
