/*
** progmsk6: the graphics mode of the mask designer. It edits the mask of
** the character mode (the shared state) as a window of design objects:
** every live field and box is an object that is marked with the mouse or
** Tab, moved and resized; the mask text between them is typed. The tool
** palette designtools is linked while it runs.
**
**   progmsk6()                 the module's entry (CALL PROGRAM "progmsk6")
**   grafikdienste_anmelden()   the editor's operations that other modules
**                              bring (mouse handling, copy, paste, delete,
**                              grid): one registration point, stand-ins
**                              until they are set
**   grafikeditor()             the editor's module variables (tests)
**
** The editor is called by the character-mode key loop with grafikmodus 1
** and returns when the user goes back to character mode (Shift+F11, a
** failed check on saving, closing the palette: zeichenmodus_weiter 1,
** grafikmodus 0) or leaves the designer (ESC: zeichenmodus_weiter 0,
** grafikmodus stays 1).
**
** Guarantees:
**   - The design objects exist only while the editor runs: it builds them
**     from the AT and box texts when it starts and whenever it rebuilds
**     the mask window, and removes all of them when it ends, whichever way.
**   - The palette is quit and every event the editor bound is unbound when
**     it ends, also when the program ends under it.
*/
#pragma once

#include <string>

#include "workbench/maskdesign/objekte.h"
#include "workbench/maskdesign/palette.h"
#include "workbench/shell/frame.h"

namespace zmask {

/* Macro numbers of progmsk6 that its further operations call. */
enum Progmsk6Macro {
  k6Start = 1,
  k6CursorBox = 21,       /* cursor_box: the box that contains the cursor */
  k6Statuszeile = 25,
  k6BlockrahmenWeg = 28,  /* the block frame removed */
  k6ZeileZeigen = 29,     /* the row of the cursor shown again */
  k6Zeilenbereich = 30,   /* boxes and field objects of the cursor row again */
  k6FeldNehmen = 55,      /* field akt_feld made the current one */
  k6Textfarben = 67,
  k6BoxAlt = 73,          /* the old rectangle of box akt_box drawn again */
  k6FeldObjekt = 79,      /* the object of akt_feld, or of every live field */
  k6FeldRechteck = 98,    /* the rectangle of field akt_feld */
  k6BoxObjekt = 108,      /* the object of box akt_box */
  k6Kopfzeile = 127,      /* the title preview in row 2 again */
  k6WerkzeugSenden = 140, /* "Typ" with the current tool to the palette */
  k6ZiehenBeenden = 144,  /* the marked fields' runs written at their places */
  k6FeldbildNeu = 146,    /* the run of akt_feld written again for its rectangle */
  k6Standardgroesse = 147, /* the current tool's size around the rectangle's corner */
  k6RahmenMarkieren = 148, /* the block frame over the rectangle */
  k6BoxAufziehen = 149,   /* a box over the rectangle */
  k6ObjektAnlegen = 150,  /* a field of the current tool over the rectangle */
  k6Generatorkennung = 153, /* "S:" or "R:" and the generator's file in the first row */
  k6FelderNachziehen = 177,
  k6RasterOk = 200,       /* "&OK" of the grid dialog */
  k6RasterAbbrechen = 201, /* "&Abbrechen" of the grid dialog */
};

/* The module variables of progmsk6. */
struct Grafikeditor {
  zshell::Modul* m = nullptr;
  Maskenzustand* z = nullptr;
  Palettenstand palette;
  Objektstand objekte;
  bool stop = false;            /* the module's stop flag */
  int start_zeile = 1, start_spalte = 1;
  int schrittrichtung = 0;      /* 0 right, 1 left, -1 down, 2 up */
  int ueberschrieben = 0;
  int cursor_box = 0;
  int maus_aktion = 0;          /* a mouse action is being handled */
  int attribute_nachher = 0;    /* a double click came during it */
  bool cursor_gesetzt = false;  /* the click put the text cursor itself */
  bool getippt = false;         /* the last key typed a character (the key bar stays) */
  std::string hilfeseite;
  std::string markierte_objekte; /* "3;1002" as the canvas reports them */
  int markiert_anzahl = 0;
  ObjektRechteck rechteck;      /* obj_oben ...: the current rectangle of the numbered macros */
};
Grafikeditor& grafikeditor();

/* The operations of the graphics editor that other modules bring; a null
** member is the editor's own operation (maus_druck, grafik_kopieren,
** grafik_einfuegen, markierte_loeschen, raster_dialog). */
struct Grafikdienste {
  void (*maus_klick)(Grafikeditor& e) = nullptr;   /* a click of the left button */
  void (*kopieren)(Grafikeditor& e) = nullptr;     /* Ctrl+C, Shift+Del */
  void (*einfuegen)(Grafikeditor& e) = nullptr;    /* the clipboard's paste (Shift+Ins, "Zwischenablage") */
  void (*loeschen)(Grafikeditor& e) = nullptr;     /* the marked objects deleted */
  void (*raster)(Grafikeditor& e) = nullptr;       /* the grid dialog */
};
void grafikdienste_anmelden(const Grafikdienste& d);

int progmsk6();

/* A press of the left button on the mask: marking, moving the marked
** objects, the rubber band, a new object with the palette's tool. */
void maus_druck(Grafikeditor& e);

/* The marked objects deleted (fields marked "D", boxes flagged, the block
** frame's text blanked); several only after "J" to the question. */
void markierte_loeschen(Grafikeditor& e);
/* Shift+Insert: the box "Einfügen" offers the clipboard (zwischenablage,
** the bell while it is null) and the deleted objects, which it restores
** all at once or one by one. */
void einfuegen_waehlen(Grafikeditor& e, void (*zwischenablage)(Grafikeditor& e));
/* Ctrl+C, Shift+Del: the block frame's rectangle, or without the frame
** the cells the marked objects cover, put on the clipboard as mask data;
** nothing when nothing is marked, the error message when the clipboard
** refuses it. The mask and the marks stay. */
void grafik_kopieren(Grafikeditor& e);
/* The rectangle grafik_kopieren takes, inside the mask: false when no
** marked object gives one. */
struct Blockrechteck;
bool kopierbereich(Grafikeditor& e, Blockrechteck* b);
/* "Zwischenablage": the clipboard's mask data pasted at the cursor as in
** character mode (the message and no change when it holds none), the mask
** window and every object built again. */
void grafik_einfuegen(Grafikeditor& e);
/* Action 16: the dialog "Raster" over the grid settings; after "&OK" the
** mask window is built again with the new grid, after "&Abbrechen" the
** settings are as before and nothing is redrawn. */
void raster_dialog(Grafikeditor& e);
/* The dialog's mask (progmsk6's mask 1), its variables, its buttons. */
const zshell::MaskenDef* rastermaske();
void raster_variablen();
void raster_ok(zshell::Modul& m);
void raster_abbrechen(zshell::Modul& m);
/* The graphics-mode key bar of the editor. */
void grafikleiste_zeigen(Grafikeditor& e);
/* The marked objects read again (markierte_objekte, markiert_anzahl). */
void markierte_lesen(Grafikeditor& e);
/* The mask window and its objects built again. */
void maskenfenster_neu(Grafikeditor& e);
/* Rows von..bis changed: shown again, the boxes that meet them or lie
** next to them drawn again, the field objects that touch them made again,
** then as cursorzeile_erneuern; a range from row 1 or 2 shows the
** generator's marker and the title preview again. */
void zeilen_auffrischen(Grafikeditor& e, int von, int bis);
/* The cursor row changed (typing, deleting): shown again, its boxes and
** the objects of its fields from the cursor on; the objects left of the
** cursor stay as they are. */
void zeile_auffrischen(Grafikeditor& e);
/* The boxes not deleted that meet rows von..bis or end one row above or
** start one row below them drawn again (the cursor kept); how many. */
int boxen_auffrischen(Maskenzustand& z, int von, int bis);
/* The grid (when shown); the objects of the fields in the cursor row that
** end right of the cursor made again; every object drawn again. */
void cursorzeile_erneuern(Grafikeditor& e);
/* The objects of the live fields that cover row r drawn again; how many. */
int zeile_objekte_zeichnen(Maskenzustand& z, int r);

/* While it lives, what is printed goes into the window's list of output
** and is not drawn: the paint of the cells marked afterwards draws it
** once, with the boxes and the design objects over it in their order. */
class Aufzeichnung {
 public:
  Aufzeichnung();
  ~Aufzeichnung();
  Aufzeichnung(const Aufzeichnung&) = delete;
  Aufzeichnung& operator=(const Aufzeichnung&) = delete;

 private:
  int vorher_;
};
/* The cells marked for painting painted now, before the text cursor is
** shown again at its next place: a paint after it would leave under the
** cursor what it drew there, and hiding the cursor would bring back the
** cells as they were before the paint. */
void jetzt_malen();

}  // namespace zmask
