/*
** The inside of the full-screen macro editor (editor.h): its state, the
** text model over the caller's line table, the screen rows and the
** operations the parts of the editor share. Internal to
** workbench/macroedit.
**
** The screen: row 1 the status line, rows 2..zeilen the text; the cursor
** stands on line `akt` in row `zeile`, column `spalte`; the lines above it
** fill rows 2..zeile-1, so the line of any row is found by walking the
** links from `akt`. After the last line comes the end marker (80 "-"),
** below it blank rows.
**
** Slot numbers held by a running operation are kept valid across the
** slot compaction of a deletion by registering them (Verweis).
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/descriptions/macrofile.h"
#include "workbench/macroedit/editor.h"
#include "workbench/macroedit/tasten.h"

namespace zedit {

constexpr int kBreite = 80; /* characters of a line */

/* The state of a call (reset at each start). */
struct Zustand {
  zdesc::LineTable* t = nullptr;
  int max = zdesc::kLineTableSize;
  int letzte = 0; /* slot of the last line */

  int akt = 0;     /* current line (slot) */
  int zeile = 2;   /* cursor row, 2..zeilen */
  int spalte = 1;  /* cursor column, 1..80 */
  int wunsch = 1;  /* wanted column of vertical moves */
  int zeilen = 25; /* rows of the window */
  int konfig_zeilen = 22;

  std::string titel;
  int gezeigte_nr = -1;     /* line number shown in the status line */
  int gezeigte_spalte = -1; /* column shown there */

  bool aktiv = false;
  bool geaendert = false;
  bool zeile_geaendert = false; /* the current line was edited in place */
  bool einfuegen = false;
  bool return_modus = false;
  bool markieren = false;
  bool shift_markierung = false;
  int mark_anf = 0, mark_end = 0;

  int farbschalter = 1;
  bool fett = false;
  bool rollbalken = false;
  int alter_farbmodus = 9;
  int alte_schrift = 1;

  std::string suchtext;
  int such_anzahl = 1;
  bool exakt = false;
  bool ersetz_modus = false;
  std::string geloeschter_rest;
  bool rest_da = false;

  Tastencodes codes;
  const char* abbruch_text = "ESC      ";

  bool ende = false;
  int endcode = 0;
  bool anderer = false;
  int aus_zeile = 0, aus_spalte = 0;
  std::string anderer_name;

  int rollbalken_laeuft = 0;
  bool aus_vorrat = false; /* the key came from the type-ahead queue */
  std::vector<int*> verweise; /* slots held by running operations */
};

/* What is kept while the workbench runs. */
struct Dauer {
  std::vector<std::string> puffer; /* the line buffer */
  std::string geloeschte_zeile;
  bool zeile_geloescht = false;
  std::string ersetztext;
  Tastentabelle tasten = standard_tasten();
  /* "Syntax-Automatik" */
  bool ergaenzen = false;
  std::string fehlervorlage;  /* index-file statements */
  std::string fehleranweisung = " "; /* after ON ERROR */
  /* the formatter's widths */
  int einzug_if = 5, einzug_while = 3, einzug_for = 4, einzug_case = 5;
  bool erster_aufruf = true;
};

Zustand& ed();
Dauer& dauer();

/* A slot held by an operation: the compaction of a deletion moves it with
** its line. */
struct Verweis {
  explicit Verweis(int& slot) : p(&slot) { ed().verweise.push_back(p); }
  ~Verweis() {
    auto& v = ed().verweise;
    for (size_t i = v.size(); i-- > 0;) {
      if (v[i] == p) {
        v.erase(v.begin() + static_cast<long>(i));
        break;
      }
    }
  }
  Verweis(const Verweis&) = delete;
  Verweis& operator=(const Verweis&) = delete;
  int* p;
};

/* ------------------------------------------------------------ text model (kern.cpp) */

std::string& text(int slot);
inline int erste() { return ed().t->next[0]; }
inline int naechste(int slot) { return ed().t->next[slot]; }
inline int vorige(int slot) { return ed().t->prev[slot]; }
int anzahl();
/* Line number of a slot (1-based). */
int nummer(int slot);
/* Slot of line number n (the last line for larger n). */
int slot_von(int n);
/* A new line in slot count + 1 after slot `nach` (0: first); its slot. */
int slot_neu_nach(int nach, const std::string& s);
/* Unlinks the line of a slot and refills the slot from the highest one. */
void slot_frei(int slot);
/* Whether a slot's line lies in the marked range. */
bool markiert(int slot);
/* Removes trailing blanks and appends one blank below 80 characters. */
std::string normal(std::string s);
/* Pads the line to at least n characters (at most 80). */
void auffuellen(int slot, int n);

/* ------------------------------------------------------------ screen (kern.cpp) */

/* Draws the line of a slot in row r (coloured, or highlighted when
** marked), padded to 80 columns. */
void zeile_zeichnen(int r, int slot);
/* Draws whatever belongs in row r: its line, the end marker or blanks. */
void reihe_zeichnen(int r);
/* Redraws rows r..zeilen. */
void ab_reihe_zeichnen(int r);
void endemarke(int r);
/* Scrolls rows von..bis (text rows) up or down by n. */
void hochschieben(int von, int bis, int n);
void runterschieben(int von, int bis, int n);
/* The status line: redrawn whole; the line number and column of the
** next pass. */
void statuszeile();
void status_aktualisieren();
/* Text in the highlight colours at row, column. */
void hervorgehoben(int r, int s, const std::string& t);
/* The emphasised styles off. */
void stile_aus();
/* A message of the editor (box with OK), then the key bar again. */
void meldung(const std::string& t);
void glocke();
/* The function-key bar of the editor (tastenleiste.cpp) and its label
** table (44 entries, as a mask's key labels). */
int editor_tastenleiste();
char** editor_beschriftungen();
/* Runs the caller's macro of key number n; false when none is bound. */
bool caller_macro(int n);

/* ------------------------------------------------------------ cursor (kern.cpp) */

void cursor_runter();
void cursor_hoch();
void seite_runter();
void seite_hoch();
void cursor_rechts();
void cursor_links();
void wort_rechts();
void wort_links();
void zeilenende();
void macroanfang();
void macroende();
void mausklick();
/* Draws the current line again when it was edited in place. */
void geaenderte_zeile_zeichnen();
/* The column within the line's length, the line padded when it is shorter
** than the column (a cursor past the end). */
void spalte_pruefen();
/* Ends: ESC, "Ende mit Speichern", "Anderen Macro bearb.", slot 24. */
void ende_ohne_speichern();
void ende_mit_speichern();
void anderer_macro();
void ende_99();

/* ------------------------------------------------------------ keys (befehle.cpp) */

/* The rule of the key table that key k meets (1..48), marking or not. */
int regel(int k, bool markieren);
/* One key of the main loop after its translation. */
void taste_ausfuehren(int k);
void tasten_auskunft();
/* Opens a help page below the workbench's help folder, found and opened
** as the "Hilfe" menu finds and opens its pages (zshell::hilfeseite_oeffnen:
** the shared statement pages, the "_" rule, a message when the page is
** missing); -1 for a name that leads outside the folder, else 1. */
int hilfeseite_oeffnen(const std::string& seite);
/* The statement word of `zeile` at column `spalte` (1-based): the run of
** letters, digits, "_", "$" and "%" (with a "#" before it) that holds the
** column or ends just before it, in upper case, when the compiler knows it
** as a keyword or system variable ("READ" for the "NEXT" of READ-NEXT);
** empty on anything else (a blank, a name of the program, a text in
** quotes, a comment). */
std::string wort_unter_cursor(const std::string& zeile, int spalte);
/* Shift+F10: the page of the statement word under the cursor, the editor's
** chapter page when the cursor is on no such word. */
void hilfe_zum_cursor();

/* ------------------------------------------------------------ editing (bearbeiten.cpp) */

void zeichen_tippen(int c);
void return_taste();
void zeichen_vorher_loeschen();
void zeichen_loeschen();
void zeilenrest_loeschen();
int zeile_anhaengen(const std::string& s);
int zeile_einfuegen(const std::string& s);
void zeile_loeschen();
void geloeschte_zeile_einfuegen();
void geloeschten_rest_einfuegen();
void leerzeile_einfuegen();
void markieren_umschalten();
void markierung_ende();
int markierung_bearbeiten(int art);
void zeilen_verschieben(int richtung);
void einfuegen_clipboard();
void puffer_einfuegen();
void speicher_anzeigen();
int suchen();
int ersetzen();
void suchen_befehl();
void ersetzen_1x();
void suchtext_dialog();
void einfuegemodus_umschalten();
void returnmodus_umschalten();

/* ------------------------------------------------------------ the rest */

/* macroname_am_cursor (dateien.cpp): 1 and the name, or -1. */
int macroname_am_cursor(std::string& name);
/* The word characters of the editor: letters (umlauts too) and digits. */
bool buchstabe_ziffer(unsigned char c);
/* Colours a text row (faerben.cpp). */
int zeile_anzeigen(int reihe, int spalte, const std::string& s, int slot);
/* The block-statement completion after a typed blank (ergaenzen.cpp). */
int syntax_ergaenzen();
/* The error statement of a file statement: the template with "%" the
** statement and "#" the name (a string name closes the literal before it). */
std::string fehlertext_bilden(const std::string& anweisung, const std::string& name);
/* Queues a text as typed keys from column s, in pieces that fit the line,
** each further piece in column s of a new line; -1 (the bell) when the text
** has no room for the lines it needs. */
int text_tippen(int s, const std::string& t);
/* Shift+F7: the caller's macro of key 19, then the formatter when it asked
** for it (formatieren.cpp). */
void formatieren_befehl();
/* The formatter over the text from the line `erste` on: 1, and the
** formatted lines in `aus`; -1 or -2 for a syntax error (a block not
** closed, a closing keyword outside its block); 0 with `ueberlauf` set
** when more than 1000 lines would be needed. */
int text_formatieren(int erste, std::vector<std::string>& aus, bool& ueberlauf);
/* "Lesen aus Datei", "Schreiben in Datei" (dateien.cpp). */
void datei_einlesen();
void datei_schreiben();

}  // namespace zedit
