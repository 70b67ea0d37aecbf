/*
** The mask designer's shared state: the mask being edited, as one flat
** record of the workbench's main-program variables. Every designer module
** (character mode, graphics mode, the attribute dialogs, the preview, the
** generators) reads and writes it directly, through masken_zustand(); the
** routines of this layer take it as their first argument, so that a test
** works on a record of its own.
**
** Arrays are indexed as the designer counts: rows 1.., boxes 1..boxanzahl,
** fields 1..feldanzahl; element 0 is unused. Texts are code page 850 bytes
** (the line characters 1-31 included) and are never converted here.
**
** Invariants kept by this layer (loading, the scans, the record writers):
**   - Rows 1..zeilen_bis() of maskenzeile are exactly spaltenzahl
**     characters; spaltenzahl is at most kSpeicherbreite (324).
**   - Every AT text in at_texte[1..feldanzahl] is at least 303 characters
**     (kAtText), its control text behind them; feldanzahl <= felder_max <=
**     kFelderMax.
**   - boxanzahl <= boxen_max <= kBoxenMax; box texts are in the current
**     layout (older ones are converted on load).
**
** The limits:
**   - Rows: at most 99 (two digits in every record); zeilen_vorrat (48) is
**     the number of rows the designer keeps at least, and every row up to
**     the mask's height is kept even when that is more.
**   - Columns: rows are stored up to kSpeicherbreite (324) characters and
**     loaded and saved whole up to the mask's width; a position that the
**     user or the clipboard sets may lie at column kSpaltenMax (255) at
**     most, the widest mask the program description accepts, the widest
**     grid the workbench's screen shows and the width of a generated
**     program's mask lines (position_erlaubt).
*/
#pragma once

#include <string>

#include "workbench/maskdesign/steuertext.h"

namespace zmask {

constexpr int kZeilenFeld = 105;     /* rows 0..105 of the row arrays */
constexpr int kZeilenMax = 99;       /* rows of a mask at most */
constexpr int kZeilenVorrat = 48;    /* rows kept at least */
constexpr int kSpeicherbreite = 324; /* characters of a stored row at most */
constexpr int kSpaltenMax = 255;     /* the last column a position may have */
constexpr int kBoxenMax = 100;
constexpr int kFelderMax = 50;

struct Maskenzustand {
  /* ---- the mask (set by the program-description manager before a run) */
  int maskennr = 0;
  double masken_hoehe = 0, masken_breite = 0;
  int zeilenzahl = 0, spaltenzahl = 0; /* the two above as integers, masse_setzen */
  std::string fenstermaske;            /* "J": window mask */
  std::string masken_titel;
  std::string fenster_hintergrund, fenster_rand, rand_farbe; /* one digit each */
  std::string datum_anzeigen, titel_im_editor;               /* "J"/"N" */
  std::string dezimalpunkt = ",";                            /* of the program */
  std::string stammdaten_datei, report_datei;                /* SV and RP */

  /* ---- rows */
  std::string maskenzeile[kZeilenFeld + 1];
  std::string maskenzeile_alt[kZeilenFeld + 1]; /* as loaded or saved */
  int zeilen_vorrat = kZeilenVorrat;

  /* ---- edit area, cursor, modes */
  int erste_zeile = 1, letzte_zeile = 0, erste_spalte = 1, letzte_spalte = 0;
  int cursor_zeile = 1, cursor_spalte = 1;
  int einfuegemodus = 0, grafikmodus = 0;
  int linienmodus = 0, boxmodus = 0, blockmodus = 0;

  /* ---- boxes */
  std::string box[kBoxenMax + 1];
  int box_geloescht[kBoxenMax + 1] = {};
  int boxanzahl = 0, boxen_max = kBoxenMax;
  int boxen_anzeigen = 0;

  /* ---- fields */
  std::string at_texte[kFelderMax + 1];
  int feldobjekt[kFelderMax + 1] = {}; /* design object of each field, 0 none */
  int feldanzahl = 0, felder_max = kFelderMax;

  /* ---- changed flags, requests */
  int maske_geaendert = 0, attribute_geaendert = 0, boxen_geaendert = 0;
  int unterfunktion = 0;
  int macroeditor_aktiv = 0;
  int designer_aktiv = 0; /* 1 while a designer run is open */

  /* ---- the designer's screen (display operations) */
  int schirmzeilen = 24;    /* rows of the designer's grid: masken_hoehe, at least 24 */
  int vollmaske_titel = 0;  /* a full-screen mask filling the grid, with a title */
  int standardfarben = 0;   /* the workbench draws with the run time's standard colours */
  std::string raster_anzeigen = "N", rasterung = "1 Zeile", rasterstaerke = "1 Pixel";
  int box_taste = 0, block_taste = 0; /* key-bar slots of the box and block actions */
  std::string linien = std::string(11, ' '); /* the line set of line mode and boxes */

  /* ---- talk between the key loop, its handlers and the called modules */
  int boxen_nur_zeigen = 0;    /* the next pass only draws the boxes */
  int return_vorgemerkt = 0;   /* the next RETURN only wakes the loop */
  int zeichenmodus_weiter = 0; /* the graphics editor hands back to character mode */
  int pruef_abbruch = 0;       /* a save found a faulty field (redraw, do not reload) */
  int im_speicher = 0;         /* the graphics editor's unsaved edits go on in character
                                  mode (redraw, do not reload) */
  int roll_bestaetigt = 0;     /* the order and scroll-area dialog was confirmed */
  int vorheriges_feld = 0;     /* the attribute dialog asks for the previous field */
  int dialog_zeile = 0;        /* top row of the open attribute dialog */
  std::string maskenmacro;     /* the mask's processing macro (MA, 32) */
  int macro_geaendert = 0;     /* the macro dialog confirmed a name */
  std::string akt_macroname;   /* the macro the macro editor holds */
  int unterdialog_art = 0;     /* the control sub-dialog asked for: 1 button ... 6 "@A" */
  int datei_gelesen = 0;       /* the text-file function read a mask in */
  int akt_box = 0;             /* the box under the cursor when the boxes were drawn */

  /* ---- scroll area and order (RO) */
  int roll_erste = 0, roll_letzte = 0;
  std::string auto_reihenfolge = "J";

  /* ---- the mask check and the field checks */
  int pruef_fehler = 0;
  std::string pruef_meldung;
  int pruef_nummer = 0; /* the check that failed (1..35), 0 none */
  int pruef_zeile = 0, pruef_spalte = 0;
  int pruef_voll = 0;         /* 1 while the full mask check runs */
  int pruef_position = 0;     /* the offending character of a name */
  int pruef_feldnr = 0;       /* dialog entry of a failed field check */
  int pruef_anzeigen = 0;     /* 1: the dialog shows pruef_meldung */
  int pruef_dateiauswahl = 0; /* 1: the dialog opens its file selection (F2) */
  int pruef_laufnr = 0;       /* running number of the field in scan order */
  int dialog_verlassen = 0;
  std::string dateityp; /* type letter of the field's data file */

  /* ---- the field list of the mask check */
  int feldliste_zeile[kFelderMax + 1] = {};
  int feldliste_spalte[kFelderMax + 1] = {};
  int feldliste_anzahl = 0, feldliste_aktuell = 0;
  int scan_anfang = 0;
  int feld_anfang = 0, feld_ende = 0; /* result of the last extent scan */

  /* ---- the field being worked on */
  std::string akt_at_text;
  int akt_feld = 0;
  std::string erstes_formatzeichen; /* "&", "#", "$" or "^" */
  int feldlaenge = 0, feldnachkomma = 0;
  double feldreihenfolge = 0;
  std::string felddatei, feldname;
  std::string feldvorzeichen, feldblinken, feldart, feldattribut, feldaenderbar, feldanzeige;
  std::string feldgrossklein, feldsonderzeichen;
  std::string feldzeichen;    /* 20 */
  std::string feldschluessel; /* 2: tens digit, units digit */
  std::string feldmacrovor, feldmacronach;
  std::string feldautoende, feldstyle3d;
  std::string feldsteuerung; /* 80 */
  std::string feldhilfetext; /* 78 */
  std::string feldtext;

  /* ---- the control values of feldsteuerung, shared with the sub-dialogs */
  Steuerwerte steuerwerte; /* the "@" form read last */
  Buttonwerte buttonwerte;
  double button_hoehe = 0, liste_hoehe = 0, edit_hoehe = 0;
  std::string liste_stil;
  double scrollbar_hoehe = 0, scrollbar_breite = 0, text_hoehe = 0, text_breite = 0;
};

/* The workbench's record (one per process). */
Maskenzustand& masken_zustand();

/* zeilenzahl and spaltenzahl from masken_hoehe and masken_breite: the
** integer parts, rows within 1..99 and columns within 1..324; the edit
** area becomes rows 1..zeilenzahl and columns 1..spaltenzahl. */
void masse_setzen(Maskenzustand& z);
/* The last row the designer keeps: zeilen_vorrat, or the mask's height when
** that is more (at most 99). */
int zeilen_bis(const Maskenzustand& z);
/* Whether a user or the clipboard may put something at row, column: inside
** the mask and at most at column kSpaltenMax. */
bool position_erlaubt(const Maskenzustand& z, int zeile, int spalte);

/* The error box of a full field table: "Es können nur maximal", felder_max
** with a leading blank, " Maskenfelder verarbeitet werden." Shown through
** the description layer's error box (the shell's); the text is returned. */
std::string maskenfelder_max_meldung(const Maskenzustand& z);

/* The workbench's presets of a new mask field (parameter lines 5-20 of
** "zol4dat.dat"), each at its width. */
struct Feldvorgaben {
  std::string datei, name;                        /* 8, 20 */
  std::string vorzeichen, blinken, art, attribut; /* one character each */
  std::string aenderbar, anzeige, grossklein, sonderzeichen;
  std::string zeichen;             /* 20 */
  std::string schluessel;          /* 1 */
  std::string macrovor, macronach; /* 32 each */
  std::string autoende;            /* 1 */
  std::string hilfetext;           /* 78 */
};
/* The presets as the workbench holds them now (a blank one-letter setting
** is its letter of an empty line: "N", "J", "A", "M", " ", "D", ...). */
Feldvorgaben feldvorgaben();

}  // namespace zmask
