/*
** Drawing lists of the window levels (internal interface).
**
** Everything the text screen puts into a window (texts, rectangles, lines,
** circles, polygons, gradients, pictures, mask boxes, the dot grid) is kept
** as one drawing item in the list of its window level, in the order it was
** drawn; painting a level walks the list (paint.cpp). An item keeps its
** position in text coordinates, its own copy of the text and a snapshot of
** the text output state `tz` taken when it was recorded, so a repaint gives
** the same pixels whatever the state is by then.
**
** Besides the chain, each level's list keeps an index: its text items by
** row (in list order) and its shapes, so that recording a text looks only
** at the items of its own row. A screen written cell by cell thus costs a
** constant per cell, however full the screen is.
**
** Guarantees:
**   - A level's list starts with a head item (kind 0) that is never
**     removed while the level exists; items are owned by the list and each
**     owns its text.
**   - Every operation on a level without a list returns at once (1);
**     recording creates the list of a level whose window exists.
**   - Texts with a fixed-pitch font and a field style overwrite the parts
**     of older texts of the same row that they cover (character grid).
*/
#pragma once

#include <map>
#include <vector>

#include "platform/user.h"

/* The text output state: what a recorded item keeps of the current output
** and what painting loads back from it. The members follow the order in
** which an item stores them. */
struct TEXTZUSTAND {
  int attribut = 0x03;      /* background << 4 | foreground & 15, +128 for a blinking foreground */
  int font = 1;             /* screen font number 0..13 */
  int feldstil = 0;         /* -2 nothing drawn, -1 plain text, 0..12 3D frame, 14/15 centred in the box */
  int breite = 100;         /* horizontal stretch of the proportional fonts in percent */
  int groesse = 100;        /* text size: percent of the line height, negative: -points */
  int standard = 0;         /* standard colours and brushes instead of the palette */
  int ueberschrift = 0;     /* the mask heading is being written */
  int alpha = 0;            /* the mask engine writes an alphanumeric field */
  int datum = 0;            /* ... a date field */
  int numerisch = 0;        /* ... a numeric field (digits right-aligned) */
  int raster = 0;           /* split at double blanks and separator runs */
  int raum = 0;             /* grid texts: cells from the text's column that its last piece may take
                            ** (the blank cells up to the next text or field); 0: its own cells */
  int steuergrafik = 0;     /* characters 1..31 through the control-character table */
  int markiert = 0;         /* marked (selected) text */
  int feldwert[3] = {0, 0, 0}; /* the three field display values of the mask engine */
  int eingerueckt = 0;      /* inset field background */
  int text_rgb[3] = {-1, -1, -1}; /* text colour; -1: the palette colour of the attribute */
  int hg_rgb[3] = {-1, -1, -1};   /* background colour; -1: the attribute's background */
  int blinken = 0;          /* the text blinks */
  int box_hg = 0;           /* an inset text takes the background of the box under it */
  int rechts = 0;           /* the text ends at the left edge of its column */
  int schmal = 0;           /* the field frame is drawn narrower */
  int num_ausrichtung = 0;  /* digits: 0 right when narrower than the cells, 1 always right, else left */
  int winkel = 0;           /* angle in degrees */
  int boxzeichen_aus = 0;   /* box-drawing characters drawn as characters of the font */
};

/* One drawing item. For shapes the state members carry the shape: field
** style = pen width (lines, circles), text RGB = colour, background RGB =
** second gradient colour, box drawing off = gradient mode. */
struct ZEICHENELEM {
  char art = 0;             /* '1'..'9'; 0 in the head */
  double zeile = 0, spalte = 0; /* 1-based position (fractions allowed) */
  double dritte = 0, vierte = 0; /* meaning by kind */
  TEXTZUSTAND z;            /* the state when it was recorded */
  int ebene = 0;            /* window level of the item */
  double textbreite = 0;    /* width in columns (texts and the dot grid) */
  char* text = nullptr;     /* own copy (picture name, points), never null after recording */
  int laenge = 0;           /* characters of the text */
  void* objekt = nullptr;   /* the mask box of a kind '5' item */
  ZEICHENELEM* next = nullptr;
  ZEICHENELEM* prev = nullptr;
  unsigned long long folge = 0; /* order of recording (list order among the items of a row) */
  /* The marked characters mark_von..mark_bis-1 of a field's text (none
  ** when equal): painting draws them on mark_hg in mark_vg over the text.
  ** Rewriting or cutting the text drops the mark. */
  int mark_von = 0, mark_bis = 0;
  win::COLORREF mark_hg = 0, mark_vg = 0;
};

namespace zolm {

/* The list of one window level and its index. */
struct ZListe {
  ZEICHENELEM* kopf = nullptr;
  ZEICHENELEM* ende = nullptr;
  int ebene = 0;
  std::map<double, std::vector<ZEICHENELEM*>> zeilen; /* texts by row, in list order */
  std::vector<ZEICHENELEM*> formen;                   /* kinds 2, 3, 7, 8, 9 in list order */
  int blinkende = 0;                                  /* items that blink */
  int cls_hg = -1;  /* palette background the level was last cleared with (-1: its pair's) */
};

/* The current text output state. */
extern TEXTZUSTAND tz;

/* The list of a level, null when it has none; `anlegen` creates it. */
ZListe* zliste(int level);
ZListe* zliste_anlegen(int level);
/* Frees a level's list with all its items. */
void zliste_frei(int level);
/* A level's list moved to another slot of the level table: its items
** take the new level number. */
void zliste_ebene(int level);
/* The text item that holds text at row, col of a level (the latest one
** when several do), null when none does. */
ZEICHENELEM* zliste_text(int level, double row, double col, const char* text);
/* Moves a text item to another row (scrolling). */
void zliste_zeile(ZListe* l, ZEICHENELEM* e, double zeile);
/* Removes one item from its list. */
void zliste_entfernen(ZListe* l, ZEICHENELEM* e);
/* Moves one item to the end of its list: a repaint paints it last. */
void zliste_nach_hinten(ZListe* l, ZEICHENELEM* e);
/* Moves item e in front of item vor of the same list: a repaint paints e
** just before vor. The item before vor lends e its number, so the order
** of e among the items of its row follows the chain; when that item and
** vor share their number (a text cut in two and its rest) nothing moves
** and the result is false. */
bool zliste_davor(ZListe* l, ZEICHENELEM* e, ZEICHENELEM* vor);
/* The items of a level in list order (no head); empty without a list. */
template <class F>
void zliste_fuer_alle(int level, F f) {
  ZListe* l = zliste(level);
  if (!l) return;
  for (ZEICHENELEM* e = l->kopf->next; e;) {
    ZEICHENELEM* n = e->next;
    f(e);
    e = n;
  }
}
/* Number of items of a level (tests, benchmark). */
int zliste_anzahl(int level);

}  // namespace zolm

extern "C" {
/* Records one item on the current level (wtiefe); 1. */
int __gliste(char kind, double row, double col, double third, double fourth, const char* text,
             void* object);
/* A zeroed item; lack of memory ends the program. */
ZEICHENELEM* __gl_neu(void);
/* Frees the chain from that item on. */
int __gl_frei(ZEICHENELEM* first);
/* Appends a copy of src at row, col (third and fourth 0, no object). */
int __gl_kopie(double row, double col, ZEICHENELEM* src);
int __gl_del_raster(void);
int __gl_del_obj(void* object);
int __gl_del_text(void);
int __gl_del_bild(double row, double col, const char* name);
int __gl_del_rect(double row, double col);
/* Loads an item's state into tz and its level into wtiefe. */
int __attr_aus_zeichen(ZEICHENELEM* item);
int __blink_start(void);
}
