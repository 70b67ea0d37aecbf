/*
** The configuration dialog "Programm-Konfiguration" (internal interface).
**
** The dialog is a module built the way the generator builds one: masks
** with descriptor tables, a macro dispatcher with numbered macros and the
** callbacks the mask engine and the tab control expect. Mask 1 is the frame
** with "S&peichern" and "&Abbrechen"; masks 2 to 6 are the pages of a tab
** control inside it.
**
**   zoconfig.cpp   the module: start, frame mask, the flow (open, tab
**                  control, load, apply), the callbacks
**   zoseiten.cpp   the five pages: their fields, set-up and field macros
**
** Guarantees: the dialog changes the program's settings only after
** "S&peichern" (the tab-control look of page 3 excepted, as the dialog has
** always done); everything it switches while it runs is put back when it
** closes. It does not guarantee anything about the look of the settings
** it shows beyond what the run time's controls draw.
*/
#pragma once

#include <string>

#include "zolm.h"

struct fles_felder;

namespace zocfg {

constexpr int kMasken = 6;
constexpr int kFelder = 48;
constexpr int kTexte = 24;

/* The tables of one mask, owned by the module (the program-side tables of
** a generated module). Descriptors are writable copies: ENABLE_FIELD and
** DISABLE_FIELD change column 13. */
struct Maske {
  char desc[kFelder][100];
  char* feldatt[kFelder];
  char* feldvar[kFelder];
  char* buttatt[kFelder];
  int frf1[kFelder], frf2[kFelder];
  int feldmax = 0, feldmax1 = 0;
  char* masktxt1[kTexte];
  char* masktext[kTexte];
  char textpos[kTexte][8];
  int textmax = 0;
};
extern Maske maske[kMasken + 1];

/* The module's mask-run variables (those a generated module keeps). */
extern int mnr, akt_mnr, sprung, nextfld, fenr, feldmax, feldmax1, feldattmax;
extern int tabcon, dispform;

/* A field's value variables. Alpha values are STRINGs; numbers doubles. */
struct Werte {
  /* page 2 */
  STRING fest, prop;                  /* face names */
  double breite = 0, hoehe = 0;       /* width factor, height in points */
  STRING art[3], fett[3], kursiv[3];  /* rows fields, texts, selection lists */
  STRING stil_feld, stil_auswahl;     /* 3D-style codes */
  /* page 3 */
  STRING code_push, code_check, code_radio;
  STRING vorschau_check[6], vorschau_radio;
  STRING invers, tablook;
  /* page 4 */
  STRING standardfarben, grau, farb_knopf[7];
  double farbe[5][3] = {};
  /* page 5 */
  STRING flach, grau_icons, rand;
  /* page 6 */
  STRING label[6];
  double verlauf[2][2][3] = {};       /* main / window, colour 1 / 2, r g b */
  STRING richtung[2];
  int modus[2] = {0, 0};
  STRING richtungen;                  /* the direction list */
  /* the captions of radio buttons and check boxes by field */
  STRING caption[kMasken + 1][kFelder];
};
extern Werte w;

/* Part flags read at opening (1 = the user may change it). */
struct Flags {
  int gradient = 1, styles = 1, controls = 1, colors = 1, icons = 1;
  int fontheight = 1, fieldfont = 1, textfont = 1, selectfont = 1;
  int fieldstyle = 1, selectstyle = 1, standard_color = 1, zolm_standard = 1;
};
extern Flags flags;

/* The look strings in force at opening. */
extern std::string look_push, look_radio, look_check;

/* The module's key tables. */
extern int funkma[44];
extern char* funkte[44];

/* Building a mask: a field (1-based in order of the calls), a text, a box. */
void feld(int m, int zeile, int spalte, int laenge, int dez, char art, char attr, char radiowert, int vor,
          int nach, char typ, const char* bild, void* var, const char* buttatt = nullptr);
void text(int m, int zeile, int spalte, const char* t);
void beginne(int m);
/* Makes mask m the module's current tables. */
void einsetzen(int m);

/* The pages (zoseiten.cpp): set-up of masks 2..6, returning the mask macro
** number (0 none), and the page and field macros 5..52, 57..59. */
int seite_aufbauen(int m);
int seiten_macro(int n);
void seiten_werte_anlegen();

/* Shared steps. */
void look_strings_zurueck();
void looks_setzen(const char* push, const char* radio, const char* check);
void zeichen_setzen(STRING s, char c);
char zeichen(STRING s);
void feld_zurueck();  /* a failed field check keeps the cursor in the field */
int macros(int n);

}  // namespace zocfg
