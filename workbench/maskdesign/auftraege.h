/*
** progmsk2, the designer's second module: one request per call, its code in
** unterfunktion (left unchanged when the request was served):
**   14  the mask as a text file (dialog mask 3)      16  box editing
**   17  a file field into the mask                   19  a block, marked by keys
**   20  a block, marked by the mouse                 24  the report as a text file
**   26  a file field into the report layout
** Requests 24 and 26 serve the report designer: they read and write only
** the shared rows (maskenzeile, zeilenart), the field texts and the values
** named below, never the mask designer's own state.
**
** The steps of the requests live in files of their own; they are declared
** here for progmsk2 and their tests.
*/
#pragma once

#include <string>

#include "workbench/maskdesign/zustand.h"

namespace zshell {
struct Modul;
}

namespace zmask {

int progmsk2();
zshell::Modul& progmsk2_modul();
/* progmsk2's macro that queues an Enter (bound to DOUBLECLICK while box
** editing waits for a key: a double click opens the box's attributes). */
constexpr int kProgmsk2Enter = 8;
/* The help page of request code (empty for a code not served). */
const char* progmsk2_hilfeseite(int code);

/* ------------------------------------------------------------ blocks (blockbearbeitung.cpp) */

/* Requests 19 and 20: marking, moving, copying, deleting a block. */
void block_bearbeiten(Maskenzustand& z, zshell::Modul& m, int anfrage);

/* ------------------------------------------------------------ file fields (dateifeld.cpp) */

/* Requests 17 (mask) and 26 (report): a field of a data-file description
** placed at the cursor. */
void dateifeld_einfuegen(Maskenzustand& z, bool report);

/* ------------------------------------------------------------ the layout of a request */

/* The layout a text-file or file-field request works on: the mask being
** edited (requests 14, 17) or the report layout (24, 26), whose designer
** hands it over through report_layout_anmelden. Row arrays are indexed
** 0..kZeilenFeld, field texts 1..felder_max. */
struct Textlayout {
  bool report = false;
  std::string* zeilen = nullptr;
  std::string* zeilen_alt = nullptr;
  int* art = nullptr;               /* row kinds: 6 mask row, 0..5 report */
  std::string* felder = nullptr;
  int* feldanzahl = nullptr;
  int felder_max = 0;
  int letzte_zeile = 0, letzte_spalte = 0;
  int* attribute_geaendert = nullptr;
  int report_zeilenzahl = 0;
  /* report_laenge, report_breite, kopfzeilen, datenzeilen, fusszeilen,
  ** gruppenzeilen, endzeilen */
  double report_werte[7] = {};
  std::string dezimalpunkt = ",";
  int cursor_zeile = 1, cursor_spalte = 1;
  /* the field texts' defaults of a new field (mask: the AT presets) */
  Maskenzustand* maske = nullptr;
};
/* The report designer hands its layout to requests 24 and 26 (false: no
** report is being edited). */
void report_layout_anmelden(bool (*holen)(Textlayout* l));
bool report_layout(Textlayout* l);
/* The layout of the mask being edited (row kinds all 6). */
Textlayout masken_layout(Maskenzustand& z);

/* ------------------------------------------------------------ text files (textdatei.cpp) */

constexpr int kVersatzMax = 105;

/* The text of the export file of a layout: header, rows, fields. The
** field table is purged of deleted fields and sorted by positions 75-77
** in a copy; the layout is not changed. */
std::string textdatei_text(const Textlayout& l);
/* Reads an export file's text into the layout; the rows are cleared first
** (a report's separator rows stay). ohne_kopf: the text has no "ZOLM"
** header and was accepted to be read all the same. Returns "" or the
** message of the failure (the rows read so far stay). versatz[1..105]:
** the row offsets. */
std::string textdatei_lesen(Textlayout& l, const std::string& text, int versatz[kVersatzMax + 1]);
/* The OK action of the dialog "Datei schreiben/lesen": richtung "S" writes,
** "L" reads (datei_gelesen 1). */
void textdatei_ok(Maskenzustand& z, bool report, std::string& richtung, std::string& dateiname);

}  // namespace zmask
