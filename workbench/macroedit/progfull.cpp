/*
** The macro editor program progfull: a workbench module (frame.h) whose
** numbered macros prepare the editor's window, fonts, colours and key bar,
** read the macro, run the full-screen editor on it, save it, and offer the
** editor's surroundings.
**
** Macros: 1 start, 2 the main loop, 3 and 4 the mask "Syntax-Automatik", 5
** to 10 and 22 the mask "Text formatieren", 11 the key table, 12 slot 4,
** 13 and 14 the fixed fonts, 15 the scroll bar, 16 and 20 the colours, 17
** ON MESSAGE, 18 read and edit, 19 the configured fixed font, 21 the line
** table emptied, 23 the help page, 24 refresh, 25 the selection bar, 26
** slots 19 and 36, 27 read, 28 the macro history, 29 to 34 the save
** question on a menu command or the program end, 35 save, 37 to 44 the
** selection bar's buttons and keys, 45 and 46 the two masks, 47 the option
** items of the menu; the statement list and viewer (39, 50 to 60) are in
** anweisungen.cpp.
**
** The macro library: every nesting level of "Anderen Macro bearb." reads
** and writes through a library of its own (its own logical file numbers,
** shared mode), so the lock of each macro being edited stays with it until
** the developer leaves that macro.
*/
#include "workbench/macroedit/progfull.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/textscreen.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/macroedit/anweisungen.h"
#include "workbench/macroedit/kern.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zedit {

Editorprogramm& editorprogramm() {
  static Editorprogramm e;
  return e;
}

namespace {

using zshell::Modul;
using zshell::Zwischenwerte;

Editorprogramm& e() { return editorprogramm(); }

/* ================================================================ settings */

/* The presets of the six colours of the word classes. */
constexpr int kFarbenVorgabe[7][3] = {{0, 0, 0},       {255, 0, 0},   {0, 0, 255},    {0, 128, 0},
                                      {255, 0, 255}, {128, 128, 0}, {128, 128, 128}};

int zahl_oder(const std::string& t, int vorgabe) {
  const std::string s = zshell::ohne_blanks(t);
  if (s.empty()) return vorgabe;
  return std::atoi(s.c_str());
}

}  // namespace

Editoreinstellungen editor_einstellungen() {
  const zshell::Werkbank& w = zshell::werkbank();
  Editoreinstellungen s;
  s.tasten = standard_tasten();
  for (size_t p = 1; p <= kTastenPositionen; ++p) {
    const std::string& z = w.parameter[45 + p];
    if (!zshell::ohne_blanks(z).empty()) s.tasten[p] = z.substr(0, 10);
  }
  const int zeilen = zahl_oder(w.parameter[196], 22);
  s.zeilen = zeilen == 0 ? 25 : std::clamp(zeilen, 10, 48);
  for (int k = 1; k <= 6; ++k) {
    for (int c = 0; c < 3; ++c) {
      const int zeile = k <= 5 ? 162 + c * 5 + (k - 1) : 191 + c;
      s.farben[k][c] = zahl_oder(w.parameter[zeile], kFarbenVorgabe[k][c]) % 256;
    }
  }
  s.farbtabelle = w.parameter[121];
  s.farbmodus = zahl_oder(w.parameter[1], 1);
  return s;
}

zdesc::MacroLibrary* bibliothek_oeffnen(std::unique_ptr<zdesc::MacroLibrary>& b, const std::string& ordner,
                                        int datei, zdesc::MacroError* err) {
  if (b && b->open) return b.get();
  b = std::make_unique<zdesc::MacroLibrary>();
  zdesc::MacroOptions o;
  o.dir_file = datei;
  o.lock_file = datei + 1;
  o.share = 1;
  const zdesc::Status st = zdesc::macrolib_open(*b, ordner, o);
  if (!st.ok()) {
    err->code = st.a;
    err->detail = st.b;
    err->op = "OPEN";
    /* a damaged library has named itself and its repair in its box */
    err->text = st.damaged() ? std::string() : zshell::dateifehler_text("OPEN zolmmlib", st.a, st.b);
    return nullptr;
  }
  return b.get();
}

void verzeichnis_neu_oeffnen() {
  if (datopen[zdesc::kZOLMMLIB] != 1) return;
  (*__xiclose[zdesc::kZOLMMLIB])(zdesc::kZOLMMLIB);
  datopen[zdesc::kZOLMMLIB] = 0;
  zshell::indop1(zdesc::kZOLMMLIB);
  if (ok1 != 0) zshell::dateifehler("OPEN zolmmlib");
}

namespace {

/* ================================================================ the module */

enum Masken { kSyntaxAutomatik = 1, kTextFormatieren = 2 };

/* The macro libraries of the nesting levels (own logical files 200..249). */
constexpr int kErsteDatei = 200;
constexpr int kEbenen = 25;
std::unique_ptr<zdesc::MacroLibrary> g_bibliothek[kEbenen];
int g_ebene = -1; /* the level being edited */
std::unique_ptr<zdesc::LineTable> g_tabelle[kEbenen];

/* Per round of the main loop. */
struct Runde {
  int alte_zeilen = 0, alte_spalten = 0;
  bool raster_geaendert = false;
  int fensterebene = 0;
  int standardfarben = 0; /* the standard-colour switch before macro 16 */
  Editoreinstellungen einst;
} g_runde;

Modul& modul();

std::string arbeitsverzeichnis() {
  std::string d = e().arbeitsverzeichnis;
  if (zshell::ohne_blanks(d).empty()) d = zshell::ohne_blanks(zshell::werkbank().parameter[2]);
  if (d.empty()) d = ".";
  return d;
}

/* The library of level n, opened on its first use. */
zdesc::MacroLibrary* bibliothek(int n, zdesc::MacroError* err) {
  if (n < 0 || n >= kEbenen) return nullptr;
  return bibliothek_oeffnen(g_bibliothek[n], arbeitsverzeichnis(), kErsteDatei + 2 * n, err);
}

void bibliotheken_schliessen() {
  for (auto& b : g_bibliothek) {
    if (b) zdesc::macrolib_close(*b);
    b.reset();
  }
}

void taste(Modul& m, int n, int macro, const char* text) {
  __onfu(n, m.funkma, m.funkte, macro, const_cast<char*>(text));
}

void ereignis(int n, Modul& m, int macro) {
  gfunkma[n] = macro ? m.r.macros : nullptr;
  gfunknr[n] = macro;
}

/* ------------------------------------------------------------ the masks */

/* A field descriptor of the mask engine: row, column, length, decimals,
** kind, display attribute, changeable, case, macros before and after,
** type and picture. */
std::string deskriptor(int zeile, int spalte, int laenge, char art, char attribut, char aenderbar, char fall,
                       int vor, int nach, char typ, const std::string& bild) {
  char kopf[64];
  std::snprintf(kopf, sizeof kopf, "%02d%02d%03d00%c%c%c%c%cI%cJ", zeile, spalte % 100, laenge,
                typ == 'N' ? 'N' : ' ', 'N', art, attribut, aenderbar, fall);
  std::string d = kopf;
  d += std::string(10, ' ');
  d += " N";
  char makros[32]; /* room for any two numbers */
  std::snprintf(makros, sizeof makros, "%03d%03d%c00", vor, nach, typ);
  d += makros;
  d += std::string(14, ' ');
  char sp[8];
  std::snprintf(sp, sizeof sp, "%03d", spalte);
  d += sp;
  d += bild;
  return d;
}

/* The descriptors live as long as the module (a list: its texts never
** move). */
struct Beschreibungen {
  std::list<std::string> d;
  const char* neu(std::string s) {
    d.push_back(std::move(s));
    return d.back().c_str();
  }
};
Beschreibungen& beschreibungen() {
  static Beschreibungen b;
  return b;
}

STRING g_schalter_text = nullptr; /* caption of the check box */

const zshell::MaskenText kSyntaxTexte[] = {
    {4, 2, "Anweisung im ON ERROR - Block bei Indexdateizugriffen"},
    {8, 2, "Anweisung im ON ERROR - Block bei sonstigen Dateizugriffen"},
};
const zshell::MaskenText kFormatTexte[] = {
    {1, 18, "Texteinzug"},     {2, 18, "in Spalten"},       {3, 2, "IF ... ENDIF"},
    {4, 2, "WHILE ... ENDDO"}, {5, 2, "FOR ... ENDLOOP"}, {6, 2, "CASE ... ENDCASE"},
};

zshell::MaskenFeld g_syntax_felder[6];
zshell::MaskenFeld g_format_felder[6];
zshell::MaskenDef g_masken[2];

/* ------------------------------------------------------------ macros */

void macro3_syntax(Modul&) {
  auto zeile = [](int i) { return zshell::ohne_blanks(zshell::text(e().fehlerzeile[i])); };
  auto verbinden = [](const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + " " + b;
  };
  const std::string s = zshell::text(e().syntax_schalter);
  const bool an = zshell::angekreuzt(e().syntax_schalter) || (!s.empty() && s[0] == 'J');
  syntax_automatik_setzen(an ? "J" : "N", verbinden(zeile(1), zeile(2)), verbinden(zeile(3), zeile(4)));
}

void macro4_ok(Modul& m) {
  macro3_syntax(m);
  zshell::programm_ende(m);
}

void macro22_vorgaben(Modul&) {
  const double vorgabe[5] = {0, 5, 3, 4, 5};
  for (int i = 1; i <= 4; ++i) {
    if (e().einzug[i] < 1) e().einzug[i] = vorgabe[i];
  }
}

void macro5_formatieren(Modul& m) {
  macro22_vorgaben(m);
  einzug_setzen(static_cast<int>(e().einzug[1]), static_cast<int>(e().einzug[2]), static_cast<int>(e().einzug[3]),
                static_cast<int>(e().einzug[4]));
  auswahl().code = 1;
  zshell::programm_ende(m);
}

void macro6_abbrechen(Modul& m) {
  auswahl().code = 0;
  zshell::programm_ende(m);
}

void breite_pruefen(Modul& m, int i) {
  if (e().einzug[i] >= 1) return;
  zshell::fehlermeldung("Mindestwert ist 1");
  zshell::feld_bleibt(m);
}
void macro7(Modul& m) { breite_pruefen(m, 1); }
void macro8(Modul& m) { breite_pruefen(m, 2); }
void macro9(Modul& m) { breite_pruefen(m, 3); }
void macro10(Modul& m) { breite_pruefen(m, 4); }

/* Macro 11: the key table the editor core runs its keys through. */
void macro11_tasten(Modul& m) {
  for (int n : {1, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 20, 24, 27, 28, 30, 31, 34, 35, 38})
    taste(m, n, -1, nullptr);
  taste(m, 4, 25, nullptr);
  taste(m, 19, 45, "@g_format.ico,Text formatieren");
  taste(m, 36, 46, "@wizzard3.ico,Syntax-Automatik");
  taste(m, 37, 23, "@g_refhlp.ico,Referenz-Handbuch");
  taste(m, 39, 24, "-----");
  ereignis(188, m, 23);
  __onselfu(22, const_cast<char*>("@g_refhlp.ico,Referenz-Handbuch"));
}

void macro26_slots(Modul& m) {
  taste(m, 19, 45, "@g_format.ico,Text formatieren");
  taste(m, 36, 46, "@wizzard3.ico,Syntax-Automatik");
}

void macro12_slot4(Modul& m) {
  taste(m, 4, 25, nullptr);
  macro26_slots(m);
}

void macro13_festfont(Modul&) {
  std::string& f = zshell::werkbank().festfont;
  if (zshell::ohne_blanks(f).empty()) f = "Courier New";
}

void macro14_courier(Modul&) { __font(1, const_cast<char*>("Courier new")); }

void macro19_festfont(Modul&) {
  std::string f = zshell::werkbank().festfont.empty() ? "Courier New" : zshell::werkbank().festfont;
  __font(1, f.data());
}

/* Macro 15, VSCROLL: the scroll bar's action to the editor, the bar to the
** line it answers. */
void macro15_rollbalken(Modul&) {
  int art = 0;
  switch (e_scrollcode) {
    case 0: art = 1; break;
    case 1: art = 2; break;
    case 2: art = 3; break;
    case 3: art = 4; break;
    case 4:
    case 5: art = 5; break;
    default: return;
  }
  int position = 0;
  editor_rollbalken(art, e_scrollpos, position);
  __vscroll(position);
}

/* Macro 16: the palette from the editor's colours, the colour pairs of the
** editor. The syntax classes are drawn in these palette entries, so the
** run time's standard-colour switch is off while the editor runs; macro 20
** gives it back. */
void macro16_farben(Modul&) {
  g_runde.standardfarben = win_standard;
  win_standard = 0;
  win_standard_farbe = 0;
  const Editoreinstellungen& s = g_runde.einst;
  const int eintrag[7] = {0, 4, 1, 2, 5, 6, 8};
  for (int k = 1; k <= 6; ++k) __gr_rgb(eintrag[k], s.farben[k][0], s.farben[k][1], s.farben[k][2]);
  __gr_rgb(7, 192, 192, 192);
  const int paare[8][2] = {{0, 0}, {0, 7}, {2, 7}, {15, 3}, {0, 7}, {0, 7}, {2, 7}, {3, 7}};
  for (int p = 1; p <= 7; ++p) __setco2(p, paare[p][0], paare[p][1]);
}

/* Macro 20: the workbench's palette, colour pairs and standard-colour
** switch again. */
void macro20_standardfarben(Modul&) {
  win_standard = g_runde.standardfarben;
  const int rgb[8][3] = {{0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                         {128, 0, 0}, {128, 0, 128}, {128, 128, 0}, {192, 192, 192}};
  for (int i = 1; i <= 7; ++i) __gr_rgb(i, rgb[i][0], rgb[i][1], rgb[i][2]);
  const std::string t = g_runde.einst.farbtabelle;
  /* the pairs of the setting, also after an edit without colouring; a
  ** blank setting gives no pairs */
  const bool leer = zshell::ohne_blanks(t).empty();
  for (int p = 1; p <= 7 && !leer; ++p) {
    const size_t a = static_cast<size_t>(4 * (p - 1));
    if (a + 4 > t.size()) break;
    __setco2(p, std::atoi(t.substr(a, 2).c_str()), std::atoi(t.substr(a + 2, 2).c_str()));
  }
  if (leer || e().farbschalter == 0) e().farbschalter = 1;
}

/* Macro 17, ON MESSAGE: a message of the run time in an error box; the
** notice of a wait for a locked record also ends the wait. */
void macro17_meldung(Modul&) {
  std::string t = zshell::text(e_meld);
  if (zshell::ohne_blanks(t).empty()) return;
  const size_t p = t.find(" Abbruch mit ");
  if (p != std::string::npos) {
    t = t.substr(0, p);
    /* the abort key twice (a special key as 255 and its code) */
    const std::string k = home_esc < 256 ? std::string(1, static_cast<char>(home_esc))
                                         : std::string("\xff") + static_cast<char>(home_esc - 1000);
    __puff_ein((k + k).c_str());
  }
  zshell::fehlermeldung(t);
}

/* Macro 21: the line table emptied. */
void macro21_leeren(Modul&) {
  if (g_ebene < 0 || !g_tabelle[g_ebene]) return;
  zdesc::LineTable& t = *g_tabelle[g_ebene];
  for (int i = 1; i <= zdesc::kLineTableSize; ++i) {
    if (zshell::ohne_blanks(t.line[i]).size() > 0) t.line[i].clear();
  }
}

void macro23_hilfe(Modul&) {
  if (!e().hilfeseite.empty()) hilfeseite_oeffnen(e().hilfeseite);
}

void macro24_auffrischen(Modul& m) { zshell::dform(m); }

/* Macro 28: the macro at the top of the history. */
void macro28_historie(Modul&) {
  const std::string n = zshell::ohne_blanks(e().macro_name);
  std::string* h = e().historie;
  if (n.empty() || n == h[1]) return;
  for (int i = 1; i <= kMacroHistorie; ++i) {
    if (h[i] == n) {
      for (int k = i; k < kMacroHistorie; ++k) h[k] = h[k + 1];
      h[kMacroHistorie].clear();
      break;
    }
  }
  for (int i = kMacroHistorie; i > 1; --i) h[i] = h[i - 1];
  h[1] = n;
}

/* The last save failed (a full disk, a write error): the text was not
** stored and stays in the editor. */
bool g_nicht_gespeichert = false;

/* Macro 35, macro_speichern: "Macro wird geschrieben", the write, the
** directory opened again for the workbench's own reads. */
void macro35_speichern(Modul& m) {
  e().fehler = 0;
  g_nicht_gespeichert = false;
  if (g_ebene < 0) return;
  zdesc::MacroError err;
  zdesc::MacroLibrary* lib = bibliothek(g_ebene, &err);
  const int tiefe = wtiefe;
  zshell::hinweis("Macro wird geschrieben");
  const int r = lib ? zdesc::macro_schreiben(*lib, zshell::ohne_blanks(e().macro_name), *g_tabelle[g_ebene], &err)
                    : 1;
  while (wtiefe > tiefe) __wclose(1);
  if (!lib && !err.text.empty()) zshell::fehlermeldung(err.text);
  if (r != 0) {
    /* The text is not stored: it stays in the editor (the box has said
    ** why), so the user can save it again once the cause is gone. */
    g_nicht_gespeichert = true;
    e().fehler = 1;
    return;
  }
  text_geaendert_loeschen();
  verzeichnis_neu_oeffnen();
}

/* Macro 47: whether the menu item chosen is one of the option items. */
bool option_gewaehlt() {
  std::string t = zshell::ohne_blanks(zshell::text(e_gr_menue));
  if (!t.empty() && t[0] == '*') t.erase(0, 1);
  for (const char* o : {"Windows-Standard-Farben", "Farb-Bildschirm", "Graphischer Listendruck",
                        "Scrollbalken im Fullscreen-Editor", "Fettschrift im Fullscreen-Editor"}) {
    if (t == o) return true;
  }
  return t == OEM("RETURN-Taste löscht ab Cursorposition");
}
int g_option = 0;
void macro47_option(Modul&) { g_option = option_gewaehlt() ? 1 : 0; }

void macro32_menue(Modul&) { longjmp_fl = option_gewaehlt() ? 0 : 1; }

/* Macro 29: a menu command or the program end while editing: the save
** question for a changed text. */
void macro29_frage(Modul& m) {
  macro47_option(m);
  if (g_option != 1) {
    int geaendert = 0;
    text_geaendert(geaendert);
    if (geaendert) {
      const std::string a =
          zshell::meldung(3, OEM("Der Macro wurde geändert.;Soll der Macro gespeichert werden ? "));
      if (a == "J") {
        macro35_speichern(m);
      }
      if ((a != "J" && a != "N") || g_nicht_gespeichert) {
        /* no answer, or a save that failed: the editor stays with its
        ** text, the menu command or the end is dropped */
        zo_event_result = 0.0;
        if (e().beenden) zo_event_flag = 1;
        editor_tastenleiste();
        return;
      }
    }
    text_geaendert_loeschen();
    if (e().designer == 0) macro20_standardfarben(m);
  }
  if (zo_event_result != 0.0) macro32_menue(m);
}

void macro33_ende(Modul& m) {
  if (zshell::programm_rufen(m, "progende")) {
    e().beenden = true;
    return;
  }
}

/* Macro 30, EXIT while editing. */
void macro30_exit(Modul& m) {
  e().beenden = true;
  macro29_frage(m);
  if (zo_event_result == 0.0 || zo_event_flag == 1) {
    e().beenden = false;
    return;
  }
  macro33_ende(m);
}

void macro31_nichts(Modul&) {}

/* ------------------------------------------------------------ the selection bar */

STRING g_knopf[4] = {};

void knopf(Modul& m, int spalte, STRING beschriftung, int macro) {
  std::string def = "B23" + std::string(spalte < 10 ? "0" : "") + std::to_string(spalte) + "00NNNJIAN N" +
                    std::string(20, ' ') + std::string(22, '&');
  struct string d = {static_cast<int>(def.size()), static_cast<int>(def.size()), def.data()};
  __addfld(m.feldatt, m.feldvar, m.frf, m.frf2, &m.feldmax, m.feldattmax, ",", m.def->addfields, m.hfeldatt.data(),
           m.hbuttatt.data(), m.hfeldvar.data(), m.funkma, &d, 3, 0, reinterpret_cast<char*>(beschriftung), 0, macro,
           m.r.macros, &m.startfld_aktiv, m.buttatt);
}

void standardtasten(const int werte[4]) {
  const int n[4] = {1, 5, 6, 12};
  for (int i = 0; i < 4; ++i) {
    zo_enab[n[i]] = werte[i];
    __icons_enab(n[i]);
  }
}

/* Macro 25: the buttons "F1 = &Macros", "F2 = &Dateien" and "F3 = &Syntax
** Befehle" on the key overview, run until one of them chose. */
void macro25_auswahl(Modul& m) {
  macro19_festfont(m);
  e().uebernommen = 0;
  gfunkma[92] = nullptr;
  gfunknr[92] = 0;
  knopf(m, 6, g_knopf[1], 37);
  knopf(m, 30, g_knopf[2], 38);
  knopf(m, 54, g_knopf[3], 39);
  taste(m, 1, 40, "@g_auswm.ico,Auswahl Macros");
  taste(m, 2, 41, "@g_auswd.ico,Auswahl Dateien/Felder");
  taste(m, 3, 42, "@g_syntax.ico,Syntax Befehle");
  taste(m, 4, -1, nullptr);
  taste(m, 19, -1, nullptr);
  taste(m, 36, -1, nullptr);
  taste(m, 27, 43, "STANDARD.FUNKTIONEN.CURSO");
  taste(m, 23, 44, "STANDARD.FUNKTIONEN.HOME");
  const int vorher[4] = {zo_enab[1], zo_enab[5], zo_enab[6], zo_enab[12]};
  const int aus[4] = {0, 0, 0, 0};
  standardtasten(aus);
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
  __strtfld(m.r.calmsk_start, &m.startfld_aktiv, hilf_frei);
  __pump();
  __puff3(1, "");
  macro14_courier(m);
  standardtasten(vorher);
  taste(m, 1, -1, nullptr);
  taste(m, 2, -1, nullptr);
  taste(m, 3, -1, nullptr);
  taste(m, 27, -1, nullptr);
  taste(m, 23, -1, nullptr);
  taste(m, 4, 25, nullptr);
  macro26_slots(m);
  ereignis(92, m, 17);
  if (e().uebernommen) {
    auswahl().code = 3;
    e().uebernommen = 0;
  }
}

void macro37_macros(Modul& m) {
  if (zshell::macros_auswahl("") != 1) return;
  auswahl().code = 1;
  auswahl().text = zshell::ohne_blanks(zshell::text(zshell::feldvariablen(zdesc::kZOLMMLIB)[1]));
  zshell::programm_ende(m);
}

void macro38_dateien(Modul& m) {
  if (zshell::dateien_auswahl_modus(1, "") != 1) return;
  auswahl().code = 2;
  auswahl().text = zshell::ohne_blanks(zshell::werkbank().gewaehltes_feld);
  zshell::programm_ende(m);
}

void zum_knopf(Modul& m, int n) {
  __puff_ein("\r");
  m.fenr = n;
  m.sprung = 1;
}
void macro40(Modul& m) { zum_knopf(m, 1); }
void macro41(Modul& m) { zum_knopf(m, 2); }
void macro42(Modul& m) { zum_knopf(m, 3); }

void macro43_zurueck(Modul& m) {
  m.fenr = m.fenr <= 1 ? m.feldmax : m.fenr - 1;
  m.sprung = 1;
}

void macro44_verlassen(Modul& m) { zshell::programm_ende(m); }

/* ------------------------------------------------------------ the masks' calls */

void macro45_formatieren(Modul& m) {
  macro22_vorgaben(m);
  macro11_tasten(m);
  auswahl().code = 0;
  wy = wx = 0;
  const int tiefe = wtiefe;
  zshell::maske_rufen(m, kTextFormatieren);
  while (wtiefe > tiefe) __wclose(1);
  macro12_slot4(m);
}

void macro46_syntax(Modul& m) {
  macro11_tasten(m);
  wy = wx = 0;
  const int tiefe = wtiefe;
  zshell::maske_rufen(m, kSyntaxAutomatik);
  while (wtiefe > tiefe) __wclose(1);
  macro12_slot4(m);
}

/* ------------------------------------------------------------ read and edit */

/* Macro 27: the macro into the line table of the level; the error flag 1
** when it is locked elsewhere or cannot be read. */
void macro27_lesen(Modul&) {
  e().fehler = 0;
  zdesc::MacroError err;
  zdesc::MacroLibrary* lib = bibliothek(g_ebene, &err);
  if (!lib) {
    if (!err.text.empty()) zshell::fehlermeldung(err.text);
    e().fehler = 1;
    return;
  }
  if (!g_tabelle[g_ebene]) g_tabelle[g_ebene] = std::make_unique<zdesc::LineTable>();
  if (zdesc::macro_lesen(*lib, zshell::ohne_blanks(e().macro_name), g_tabelle[g_ebene].get(), &err) != 0) {
    e().fehler = 1;
  }
}

void macro18_bearbeiten(Modul& m);

/* One macro on one level: read, edit, save, the nested edits, until the
** developer leaves it; its lock is released at the end. */
void bearbeiten(Modul& m) {
  {
    std::string k = std::string(gr_header ? gr_header : "") + " Fullscreen-Editor";
    __gr_header(k.data());
  }
  bool erneut = false; /* back into the editor with the text not saved */
  for (;;) {
    if (!erneut) {
      macro27_lesen(m);
      if (e().fehler == 1) return;
      macro28_historie(m);
    }
    zdesc::LineTable& t = *g_tabelle[g_ebene];
    if (!erneut) {
      for (int i = t.count + 1; i <= zdesc::kLineTableSize; ++i) t.line[i] = std::string(80, ' ');
    }
    if (e().eigene_handler == 0) {
      ereignis(135, m, 29);
      ereignis(180, m, 30);
      ereignis(139, m, 31);
    }
    __curs(1, 1, 0);
    e().editor_aktiv = true;
    __stat_einfg(0);
    macro3_syntax(m);
    EditorAufruf a;
    a.startzeile = e().startzeile;
    a.startspalte = e().startspalte;
    a.titel = zshell::ohne_blanks(e().macro_name);
    a.tabelle = &t;
    a.max_zeilen = zdesc::kLineTableSize;
    a.letzte_zeile = t.count;
    a.tasten = g_runde.einst.tasten;
    a.farbschalter = e().farbschalter;
    a.fett = e().fett;
    a.einfuegen = e().einfuegen;
    a.suchtext = e().suchtext.substr(0, 50);
    a.suchen_start = e().suchmodus;
    a.exakt = e().suchmodus == 1 && e().gross_klein == "X" ? 1 : 0;
    a.rollbalken = e().rollbalken;
    a.textzeilen = g_runde.einst.zeilen;
    fullscreen_editor(a);
    e().einfuegen = a.einfuegen;
    e().endcode = a.endcode;
    e().editor_aktiv = false;
    if (e().eigene_handler == 0) {
      ereignis(135, m, 32);
      ereignis(180, m, 33);
      ereignis(139, m, 34);
    }
    erneut = false;
    if (a.endcode == 0) {
      macro35_speichern(m);
      if (g_nicht_gespeichert && !e().beenden && endmenue != 1) {
        /* the text stays where the user left it; F12 saves it again */
        e().startzeile = a.aus_zeile;
        e().startspalte = a.aus_spalte;
        erneut = true;
        e().fehler = 0;
        continue;
      }
    }
    if (e().fehler == 1 || e().beenden || endmenue == 1) break;
    if (a.anderer_macro != 1) {
      macro21_leeren(m);
      break;
    }
    /* another macro, on the next level; then this one again where the
    ** editor left it */
    if (g_ebene + 1 >= kEbenen) {
      zshell::fehlermeldung("Zu viele Macros ineinander bearbeitet");
    } else {
      const std::string name = e().macro_name;
      e().macro_name = a.macro_name;
      e().startzeile = 1;
      e().startspalte = 1;
      e().suchmodus = 0;
      ++g_ebene;
      bearbeiten(m);
      if (g_bibliothek[g_ebene]) zdesc::macrolib_release(*g_bibliothek[g_ebene]);
      --g_ebene;
      e().macro_name = name;
      e().fehler = 0;
      if (e().beenden || endmenue == 1) break;
    }
    e().startzeile = a.aus_zeile;
    e().startspalte = a.aus_spalte;
  }
}

/* Macro 18: read and edit the macro of the workbench's macro name. */
void macro18_bearbeiten(Modul& m) {
  g_ebene = 0;
  bearbeiten(m);
  if (g_bibliothek[0]) zdesc::macrolib_release(*g_bibliothek[0]);
  g_ebene = -1;
}

/* Macro 2: the main loop; end code 99 starts a fresh round. */
void macro2_haupt(Modul& m) {
  Editorprogramm& p = e();
  p.beenden = false;
  if (p.farbschalter < 0) p.farbschalter = editor_einstellungen().farbmodus == 0 ? 0 : 1;
  for (;;) {
    g_runde = Runde{};
    g_runde.einst = editor_einstellungen();
    /* 1 - 3 */
    macro11_tasten(m);
    p.hilfeseite = "KAP_2A\\010_Fullscreen_Editor.html";
    __fsmac = m.r.macros;
    fsfunkma = m.funkma;
    fsfunkte = m.funkte;
    macro12_slot4(m);
    /* 4 */
    macro13_festfont(m);
    macro14_courier(m);
    /* 5: the window */
    const int zeilen = g_runde.einst.zeilen;
    g_runde.alte_zeilen = gr_mainsize_y;
    g_runde.alte_spalten = gr_mainsize_x;
    char titel[] = "Macro-Editor";
    wy = wx = 0;
    if (p.rollbalken != "J") {
      if (gr_mainsize_y != zeilen || gr_mainsize_x != 80) {
        __gr_mainsize(zeilen, 80, -9999, -9999, -9999, -9999);
        g_runde.raster_geaendert = true;
      }
      __window(0, 0, zeilen, 80, 1, 0, titel, 0);
    } else {
      __gr_mainsize(zeilen, 82, -9999, -9999, -9999, -9999);
      g_runde.raster_geaendert = true;
      __window(0, 0, zeilen, 80, 1, 0, titel, 2);
      zolm::vscroll_zeilen = 1000;
      ereignis(184, m, 15);
    }
    g_runde.fensterebene = wtiefe;
    /* 6 - 8 */
    macro16_farben(m);
    if (p.suchmodus == 1) p.suchtext = zshell::ohne_blanks_hinten(p.suchtext);
    ereignis(92, m, 17);
    /* 9 */
    macro18_bearbeiten(m);
    /* 10 - 12 */
    macro19_festfont(m);
    ereignis(92, m, 0);
    ereignis(184, m, 0);
    macro20_standardfarben(m);
    __cls();
    macro19_festfont(m);
    while (wtiefe >= g_runde.fensterebene && wtiefe > 0) __wclose(1);
    if (g_runde.raster_geaendert)
      __gr_mainsize(g_runde.alte_zeilen, g_runde.alte_spalten, -9999, -9999, -9999, -9999);
    /* 13, 14 */
    if (g_tabelle[0]) macro21_leeren(m);
    if (p.endcode != 99 || p.fehler == 1 || p.beenden || endmenue == 1) break;
  }
  if (p.eigene_handler == 0) {
    for (int n : {135, 180, 139}) ereignis(n, m, 0);
  }
  ereignis(188, m, 0);
  __fsmac = nullptr;
  fsfunkma = nullptr;
  fsfunkte = nullptr;
  bibliotheken_schliessen();
  zshell::programm_ende(m);
}

/* Macro 1: the module's start. */
void macro1_start(Modul& m) {
  for (int i = 1; i <= 43; ++i) taste(m, i, -1, nullptr);
}

const zshell::MacroEintrag kMacros[] = {
    {1, macro1_start},         {2, macro2_haupt},       {3, macro3_syntax},      {4, macro4_ok},
    {5, macro5_formatieren},   {6, macro6_abbrechen},   {7, macro7},             {8, macro8},
    {9, macro9},               {10, macro10},           {11, macro11_tasten},    {12, macro12_slot4},
    {13, macro13_festfont},    {14, macro14_courier},   {15, macro15_rollbalken}, {16, macro16_farben},
    {17, macro17_meldung},     {18, macro18_bearbeiten}, {19, macro19_festfont}, {20, macro20_standardfarben},
    {21, macro21_leeren},      {22, macro22_vorgaben},  {23, macro23_hilfe},     {24, macro24_auffrischen},
    {25, macro25_auswahl},     {26, macro26_slots},     {27, macro27_lesen},     {28, macro28_historie},
    {29, macro29_frage},       {30, macro30_exit},      {31, macro31_nichts},    {32, macro32_menue},
    {33, macro33_ende},        {34, macro31_nichts},    {35, macro35_speichern}, {37, macro37_macros},
    {38, macro38_dateien},     {39, macro39_anweisungen}, {40, macro40},         {41, macro41},
    {42, macro42},             {43, macro43_zurueck},   {44, macro44_verlassen}, {45, macro45_formatieren},
    {46, macro46_syntax},      {47, macro47_option},    {50, macro50_listenereignisse},
    {51, macro51_listenereignisse_aus}, {54, macro54_typ}, {55, macro55_anzeigen}, {56, macro56_hilfe},
};

void variablen(Modul&) {
  Editorprogramm& p = e();
  p.syntax_schalter = __hinit(1);
  zshell::setzen(p.syntax_schalter, "N");
  for (int i = 1; i <= 4; ++i) p.fehlerzeile[i] = __minit(68, 1);
  g_schalter_text = __hinit(40);
  zshell::setzen(g_schalter_text, "&Syntax-Automatik aktivieren");
  const char* knoepfe[4] = {"", "F1 = &Macros", "F2 = &Dateien", "F3 = &Syntax Befehle"};
  for (int i = 1; i <= 3; ++i) {
    g_knopf[i] = __minit(22, 1);
    zshell::fest_setzen(g_knopf[i], knoepfe[i]);
  }
}

zshell::ModulDef modul_def() {
  Beschreibungen& b = beschreibungen();
  Editorprogramm& p = e();
  g_syntax_felder[0] = {b.neu(deskriptor(2, 2, 1, 'C', 'D', 'J', 'A', 0, 3, 'A', "&")), &p.syntax_schalter,
                        nullptr, nullptr, &g_schalter_text};
  const int reihen[4] = {5, 6, 9, 10};
  for (int i = 0; i < 4; ++i) {
    g_syntax_felder[1 + i] = {b.neu(deskriptor(reihen[i], 2, 68, 'H', 'N', 'J', 'A', 0, 0, 'A', std::string(68, '&'))),
                              &p.fehlerzeile[1 + i]};
  }
  g_syntax_felder[5] = {b.neu(deskriptor(12, 27, 18, 'B', 'N', 'J', 'A', 0, 4, 'A', std::string(18, '&'))),
                        nullptr, nullptr, nullptr, nullptr, "&OK"};
  for (int i = 0; i < 4; ++i) {
    g_format_felder[i] = {b.neu(deskriptor(3 + i, 22, 1, 'H', 'N', 'J', ' ', 0, 7 + i, 'N', "$")), nullptr,
                          &p.einzug[1 + i]};
  }
  g_format_felder[4] = {b.neu(deskriptor(3, 35, 16, 'B', 'N', 'J', 'A', 0, 5, 'A', std::string(16, '&'))), nullptr,
                        nullptr, nullptr, nullptr, "&Formatieren"};
  g_format_felder[5] = {b.neu(deskriptor(5, 35, 16, 'B', 'N', 'J', 'A', 0, 6, 'A', std::string(16, '&'))), nullptr,
                        nullptr, nullptr, nullptr, "&Abbrechen"};
  g_masken[0] = {13, 70, 4, 4, "Syntax-Automatik", 0, 0, 0, 0, 0, 0, kSyntaxTexte, 2, g_syntax_felder, 6};
  g_masken[1] = {7, 52, 4, 4, "Text formatieren", 0, 0, 0, 0, 0, 0, kFormatTexte, 6, g_format_felder, 6};
  return {"progfull", false, g_masken, 2, kMacros, static_cast<int>(std::size(kMacros)), variablen, 5};
}

Modul& modul() {
  static zshell::ModulDef d = modul_def();
  static Modul& m = *new Modul{d};
  return m;
}

}  // namespace

zshell::Modul& progfull_modul() { return modul(); }

int progfull() { return zshell::modul_starten(modul()); }

void macroedit_anmelden() {
  zshell::programm_eintragen("progfull", progfull);
  zshell::programm_eintragen("progsynt", progsynt);
}

}  // namespace zedit
