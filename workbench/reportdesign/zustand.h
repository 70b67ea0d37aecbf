/*
** The report designer's shared state: the report being edited as one flat
** record of workbench variables, which report management, the layout
** editor (progrep2), its field check and save, the field attribute dialog
** (progrp4w), the editing operations and the block functions all read and
** write through report_zustand(). The routines of this area take it as
** their first argument.
**
** The text model and the report field table are the workbench's editor
** tables (zshell::editor(), workbench/shell/editorhilfen.h), which the
** block routines of the shell work on as well:
**   editor_zeilen[1..kTextzeilen]  the text lines, each as long as the
**                                  report's width; line 1 is always a
**                                  separator, the line after letzte_zeile
**                                  the closing line
**   editor_felder[1..feldanzahl]   the report field entries (205
**                                  characters, workbench/descriptions/
**                                  reportrec.h), line = text line
** zeile(z, n) and feld(z, i) reach them.
**
** Line kinds (art[n]): 0 separator or closing line, 1 head, 2 data, 3 group
** change, 4 end, 5 foot; a section's lines follow its separator.
**
** Invariants kept by this area:
**   - Lines 1..kTextzeilen of editor_zeilen exist; lines up to the closing
**     line are exactly kopf.width characters.
**   - feldanzahl <= felder_max <= kFelderMax; every entry of the table is
**     205 characters.
**   - The cursor stands on a line 2..letzte_zeile and a column
**     1..kopf.width whenever the key loop waits (a mouse click may put it
**     on a separator line: what is typed there belongs to no section).
**
** Texts are code page 850.
*/
#pragma once

#include <string>

#include "workbench/descriptions/reportrec.h"

namespace zrep {

constexpr int kTextzeilen = 105; /* 99 report lines, 5 separators, the closing line */
constexpr int kFelderMax = 50;
constexpr int kFunktionen = 26;  /* key functions of the layout editor */

/* Line kinds. */
enum Zeilenart { kTrenner = 0, kKopf = 1, kDaten = 2, kGruppe = 3, kEnde = 4, kFuss = 5 };

/* The values of the field attribute dialog for the current field (entry
** positions of reportrec.h). */
struct Attributwerte {
  std::string art = "H";        /* 1: D, H, Z, S, X, I, A */
  std::string datei;            /* 8 */
  std::string feld;             /* 20 */
  std::string gruppe = "N";     /* "J"/"N" */
  double leerzeilen = 0;        /* 0..99 */
  std::string macro;            /* 32 */
  std::string fett = "N", kursiv = "N", unterstrichen = "N";
  std::string font;             /* 15 */
  double hoehe = 0, breite = 0; /* twips */
  std::string rechts = "N", zentriert = "N", blocksatz = "N";
  std::string reihenfolge;      /* 3: the order number */
};

struct Reportzustand {
  /* ---- the report (set by report management before the editor runs) */
  std::string programm;       /* current program name */
  int nummer = 0;             /* report number */
  zdesc::ReportHead kopf;     /* width, length, file, key, line counts */
  std::string beschreibung;   /* RB */
  char dezimalpunkt = ',';    /* of the program description (DP) */
  int aufrufcode = 0;         /* call code of report management: 5 program check */

  /* ---- text model (lines: zshell::editor().editor_zeilen) */
  int art[kTextzeilen + 1] = {};
  std::string zeilen_alt[kTextzeilen + 1]; /* the saved copy */
  int letzte_zeile = 1;                    /* the line before the closing line */

  /* ---- report field table (entries: zshell::editor().editor_felder) */
  int feldanzahl = 0, felder_max = kFelderMax;
  int attribute_geaendert = 0;

  /* ---- cursor and view */
  int zeile = 2, spalte = 1;
  int oben = 0, links = 0;                   /* text lines above, columns left of the window */
  int fenster_zeilen = 24, fenster_spalten = 80;
  int gezeichnet_oben = -1, gezeichnet_links = -1; /* offsets of the last redraw */

  /* ---- the buffers of the deleting functions: the line deleted last, the
  ** rest of a line cut last and the column it was cut at */
  std::string geloeschte_zeile, geloeschter_rest;
  int rest_spalte = 1;

  /* ---- modes */
  int einfuegen = 0;
  int blockmodus = 0;  /* 1 marking, 2 moving */
  int linienmodus = 0; /* 1 single, 2 double lines */

  /* ---- key table: per function its text and two key strings */
  std::string tastentext[kFunktionen + 1];
  std::string strg[kFunktionen + 1];  /* control-character form */
  std::string namen[kFunktionen + 1]; /* key-name form */

  /* ---- defaults for new fields (blank: the kind "H") */
  std::string vorgabe_art, vorgabe_datei, vorgabe_feld, vorgabe_gruppe, vorgabe_macro;

  /* ---- the field check */
  int voll = 0;                         /* 1 complete mode, 0 single field */
  int fehler = 0, fehler_zeile = 0, fehler_spalte = 0;
  int liste_zeile[kFelderMax + 1] = {};
  int liste_spalte[kFelderMax + 1] = {};
  int liste_anzahl = 0, liste_aktuell = 0; /* liste_aktuell: the field at the cursor (single mode) */

  /* ---- the attribute run and the dialog */
  int feld_index = 0;            /* entry of the current field */
  char erstes_zeichen = ' ';     /* "&", "#", "$" or "^" */
  int laenge = 0, nachkomma = 0; /* of the current run */
  int feld_zeilenart = 0;        /* line kind of the current field */
  Attributwerte werte;
  int gestoppt = 0;              /* the user stopped the run (Esc in field 1) */
  int zurueck = 0;               /* the user asked for the previous field */
  int dialog_fehler = 0;         /* open at error: 1 kind, 2 file, 3 field name, 15 macro */
  std::string dialog_meldung;    /* its message (may be empty) */
  int dialog_position = 0;       /* the offending character of a name */
  int dialog_offen = 0, dialog_zeile = 0; /* the dialog window left open, its row */
  int abbruch = 0;               /* the dialog was cancelled (Esc in its first field) */

  /* ---- workbench state the dialog uses (kept here until the workbench
  ** keeps it): the last 20 files and macros, entry 1 the most recent, and
  ** the current macro name, which the macro editor edits */
  std::string datei_historie[21], macro_historie[21];
  std::string makro_name;
  /* ... and the copy dialog's source and target folders, target program
  ** and number, kept from one copy to the next */
  std::string kopier_quelle, kopier_ziel, ziel_programm;
  int ziel_nummer = 0;

  /* ---- the run */
  int ende = 0;              /* the editor ends (a called module ended the program, a file error) */
  int enter_schlucken = 0;   /* one Enter that the editor queued itself is dropped */
  int blockknopf = 0;        /* toolbar slot shown pressed (the block button), 0 none */
  int laeuft = 0;            /* the key loop runs: the hooks act */
  int menue_verlaesst = 0;   /* the accepted menu command leaves the editor (1) or changes a setting (0) */
};

/* The workbench's record (one per process). */
Reportzustand& report_zustand();

/* Text line n (1..kTextzeilen) and entry i (1..kFelderMax) of the editor
** tables, made on first use. */
std::string& zeile(const Reportzustand& z, int n);
std::string& feld(const Reportzustand& z, int i);

/* The text of key function n (1..26): the designer key table of the
** workbench's parameters (lines 73-95 and 123-125), ten characters; a
** blank entry gives the standard key text of the function. */
std::string tastentext(int n);
/* The texts and both key strings of every function (the shell's
** strg_folge and tasten_folge, the one mapping of key names to the run
** time's key strings). */
void tasten_bauen(Reportzustand& z);

/* The window of the editor for a text whose last line is letzte_zeile, a
** report of the given width, on a screen of the given height in pixels:
** rows (24..48, at most 24 / 31 / 36 / 40 up to a screen 480 / 600 / 768
** pixels high / above) and columns (the width above 80, at most 255; else
** 80; at most 80 up to 480 pixels). */
void fenster_masse(int letzte_zeile, int breite, int bildschirm_hoehe, int* zeilen, int* spalten);

/* Clears the editing state (text, table, cursor, modes, check results) for
** a new run; the report's values and the key table stay. */
void zustand_leeren(Reportzustand& z);

/* The error box of a full table: "Es können nur maximal", felder_max with
** a leading blank, and " Maskenfelder verarbeitet werden." (or
** " Reportfelder ..." when was is "Reportfelder"). Shown; returned. */
std::string felder_max_meldung(const Reportzustand& z, const char* was = "Maskenfelder");

}  // namespace zrep
