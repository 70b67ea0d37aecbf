/*
** The statement templates progsynt: a workbench module without masks of
** its own whose only mask is the run time's mask of fields added at run
** time. It reads the statement's syntax and placeholders from the help
** lines the viewer showed (vorlagen.cpp), shows one input field per
** placeholder with choice lists for files, keys and fields, checks every
** input (pruefen.cpp), collects the repetitions of a repeatable group,
** shows the statement as it grows and, on "Über&nehmen in Macro", hands it
** to the editor (the shared result string, the statement-taken flag).
**
** Macros: 1 start, 7 the dialog, 9 before and 10 after a placeholder, 11
** the statement built (before the button), 12 the button, 14 PgUp (the
** last repetition back), 15 to 21 the choice lists of F2, 23 the help page,
** 30 nothing.
*/
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/drawlist.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/macroedit/anweisungen.h"
#include "workbench/macroedit/kern.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zedit {

namespace {

using zshell::Modul;

constexpr char kWert = '\x01';
constexpr char kWiederholung = '\x02';

struct Zustand {
  Vorlage v;
  std::string anweisung;        /* the statement's name */
  std::string art;
  std::string speicher;         /* the repetition store */
  std::string statement;        /* as built */
  std::vector<std::string> schalter; /* switch statements: the names */
  int feld_knopf = 0;           /* field number of the button */
} g;

STRING g_eingabe[kPlatzhalter + 1] = {};
STRING g_vorschau[3] = {};
STRING g_knopf = nullptr;

Editorprogramm& e() { return editorprogramm(); }

int anzahl() { return static_cast<int>(g.v.platz.size()); }

void taste(Modul& m, int n, int macro, const char* text) {
  __onfu(n, m.funkma, m.funkte, macro, const_cast<char*>(text));
}

/* The placeholder inputs from the fields. */
void eingaben_holen() {
  for (int i = 0; i < anzahl(); ++i) {
    g.v.platz[static_cast<size_t>(i)].eingabe = zshell::ohne_blanks_hinten(zshell::text(g_eingabe[i + 1]));
  }
}

/* The preview: up to 68 characters in line 1, the rest split after the
** last ",", "(" or ")" at or before position 68 (at 68 without one). */
void vorschau(const std::string& s) {
  std::string a = s, b;
  if (s.size() > 68) {
    size_t p = s.find_last_of(",()", 67);
    p = p == std::string::npos ? 68 : p + 1;
    a = s.substr(0, p);
    b = s.substr(p);
  }
  zshell::fest_setzen(g_vorschau[1], a);
  zshell::fest_setzen(g_vorschau[2], b);
}

/* Macro 11: the statement from the inputs, into the preview. */
void macro11_bilden(Modul&) {
  eingaben_holen();
  if (!g.schalter.empty()) return;
  g.statement = anweisung_bilden(g.anweisung, g.v, g.speicher);
  if (anzahl() < 19) {
    vorschau(g.statement);
    __hanzg(-1);
  }
}

/* The abort key twice into the queue: it closes the statement list and
** the selection bar. */
void abbruch_zweimal() {
  const std::string k = home_esc < 256 ? std::string(1, static_cast<char>(home_esc))
                                       : std::string("\xff") + static_cast<char>(home_esc - 1000);
  __puff_ein((k + k).c_str());
}

/* Macro 12: "Über&nehmen in Macro". */
void macro12_uebernehmen(Modul& m) {
  macro11_bilden(m);
  auswahl().text = zshell::ohne_blanks_hinten(g.statement);
  e().uebernommen = 1;
  abbruch_zweimal();
  zshell::programm_ende(m);
}

/* The group of placeholder i: its first and last placeholder. */
void gruppe(int i, int& erster, int& letzter) {
  const int grp = g.v.platz[static_cast<size_t>(i)].gruppe;
  erster = letzter = i;
  while (erster > 0 && g.v.platz[static_cast<size_t>(erster - 1)].gruppe == grp) --erster;
  while (letzter + 1 < anzahl() && g.v.platz[static_cast<size_t>(letzter + 1)].gruppe == grp) ++letzter;
}

/* Macro 14: PgUp in a repeatable group takes the last repetition back. */
void macro14_zurueck(Modul& m) {
  const int i = m.fenr - 1;
  if (i < 0 || i >= anzahl() || !g.v.platz[static_cast<size_t>(i)].wiederholt || g.speicher.empty()) return;
  size_t p = g.speicher.rfind(kWiederholung);
  std::string letzte = p == std::string::npos ? g.speicher : g.speicher.substr(p + 1);
  g.speicher = p == std::string::npos ? std::string() : g.speicher.substr(0, p);
  if (!letzte.empty() && letzte[0] == kWert) letzte.erase(0, 1);
  int erster, letzter;
  gruppe(i, erster, letzter);
  size_t a = 0;
  for (int j = erster; j <= letzter; ++j) {
    const size_t b = letzte.find(kWert, a);
    zshell::fest_setzen(g_eingabe[j + 1], letzte.substr(a, b == std::string::npos ? std::string::npos : b - a));
    a = b == std::string::npos ? letzte.size() : b + 1;
  }
  macro11_bilden(m);
  m.fenr = erster + 1;
  m.sprung = 1;
}

/* F2 choices: the value into the field, on to the next field. */
void wahl(Modul& m, const std::string& wert) {
  zshell::fest_setzen(g_eingabe[m.fenr], wert);
  __hanzg(m.fenr);
  __puff_ein("\xff\x50");
}

void macro15_dateien(Modul& m) {
  if (zshell::dateien_auswahl(1, 4, 20, "") == 1)
    wahl(m, zshell::ohne_blanks(zshell::text(zshell::feldvariablen(zdesc::kZOLMDLIB)[1])));
}

void macro16_schluessel(Modul& m) {
  const int k = zshell::schluessel_auswahl(7, 10, e().anweisungsdatei);
  if (k >= 0) wahl(m, std::string(k < 10 ? "0" : "") + std::to_string(k));
}

void felder(Modul& m, int modus) {
  if (zshell::felder_auswahl(modus, 4, 29, e().anweisungsdatei, "") == 1)
    wahl(m, zshell::ohne_blanks(zshell::text(zshell::feldvariablen(zdesc::kZOLMDLIB)[2])));
}
void macro17_felder(Modul& m) { felder(m, 1); }
void macro19_felder(Modul& m) { felder(m, 0); }

void datei_feld(Modul& m, int modus) {
  if (zshell::dateien_auswahl_modus(modus, "") == 1) wahl(m, zshell::werkbank().gewaehltes_feld);
}
void macro20_dateifeld(Modul& m) { datei_feld(m, 0); }
void macro21_dateifeld(Modul& m) { datei_feld(m, 1); }

/* Macro 18: the type on the message line ("|" shown as " od. "). */
void typhinweis(const std::string& t) {
  std::string h = t;
  for (size_t p; (p = h.find('|')) != std::string::npos;) h.replace(p, 1, " od. ");
  __mess(h.c_str());
}

/* Macro 9, before a placeholder. */
void macro9_vorher(Modul& m) {
  const int i = m.fenr - 1;
  if (i < 0 || i >= anzahl()) return;
  taste(m, 30, 14, "PROGSYNT.PGUP");
  const Platzhalter& h = g.v.platz[static_cast<size_t>(i)];
  eingaben_holen();
  if (i > 0) {
    const Platzhalter& v = g.v.platz[static_cast<size_t>(i - 1)];
    const bool leer = zshell::ohne_blanks(v.eingabe).empty();
    if (leer && h.gruppe > 0 &&
        (v.gruppe == h.gruppe || (h.gruppe == v.gruppe + 1 && h.tiefe != v.tiefe) || (v.wiederholt && h.wiederholt))) {
      zshell::fest_setzen(g_eingabe[i + 1], "");
      m.fenr = std::min(m.fenr + 1, g.feld_knopf);
      m.sprung = 1;
      return;
    }
  }
  taste(m, 2, -1, nullptr);
  const std::string& t = h.typ;
  if (h.name == "<INDEXDATEI-NAME>" || h.name == "<INDEXDATEI>" || t.find("<INDEXDATEI-NAME>|") != std::string::npos) {
    __mess("<INDEXDATEI-NAME>");
    taste(m, 2, 15, "@g_auswd.ico,Auswahl Dateien");
  } else if (h.name == OEM("<SCHLÜSSEL-NUMMER>")) {
    __mess("<ZAHL>");
    taste(m, 2, 16, OEM("@g_auswky.ico,Auswahl Schlüssel"));
  } else if (h.name == "<SELECT-FELD>") {
    typhinweis(t);
    taste(m, 2, 17, "@g_auswf.ico,Auswahl Dateifelder");
  } else if (h.name == "<MARKIER-FELD>") {
    typhinweis(t);
    taste(m, 2, 19, "@g_auswf.ico,Auswahl Dateifelder");
  } else if (h.name == "<INDEXDATEI-STRING-VARIABLE>") {
    taste(m, 2, 20, "@g_auswd.ico,Auswahl Dateien/Felder");
  } else if (t == "<INDEXDATEI-NAME>.<FELDNAME>") {
    typhinweis(t);
    taste(m, 2, 21, "@g_auswd.ico,Auswahl Dateien/Felder");
  } else {
    typhinweis(t);
  }
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
  if (e().fehlerposition > 0) {
    std::string rechts;
    for (int k = 1; k < e().fehlerposition; ++k) rechts += "\xff\x4d";
    __puff_ein(rechts.c_str());
    e().fehlerposition = 0;
  }
}

/* Macro 10, after a placeholder: the check, then the repetitions. */
void macro10_nachher(Modul& m) {
  const int i = m.fenr - 1;
  if (i < 0 || i >= anzahl()) return;
  eingaben_holen();
  std::string ein = zshell::text(g_eingabe[i + 1]);
  std::string meldung;
  int spalte = 0;
  if (platzhalter_pruefen(g.v, i, g.anweisung, ein, meldung, spalte) != 1) {
    if (!meldung.empty()) zshell::fehlermeldung(meldung);
    e().fehlerposition = spalte;
    zshell::feld_bleibt(m);
    return;
  }
  zshell::fest_setzen(g_eingabe[i + 1], ein);
  __hanzg(m.fenr);
  eingaben_holen();
  const Platzhalter& h = g.v.platz[static_cast<size_t>(i)];
  if (h.wiederholt) {
    int erster, letzter;
    gruppe(i, erster, letzter);
    if (i == erster && zshell::ohne_blanks(h.eingabe).empty()) {
      /* the group is done: on after it */
      m.fenr = std::min(letzter + 2, g.feld_knopf);
      m.sprung = 1;
      macro11_bilden(m);
      return;
    }
    if (i == letzter) {
      std::string r;
      for (int j = erster; j <= letzter; ++j) {
        if (j > erster) r += kWert;
        r += g.v.platz[static_cast<size_t>(j)].eingabe;
      }
      if (!g.speicher.empty()) g.speicher += std::string(1, kWiederholung) + kWert;
      g.speicher += r;
      for (int j = erster; j <= letzter; ++j) {
        zshell::fest_setzen(g_eingabe[j + 1], "");
        __hanzg(j + 1);
      }
      macro11_bilden(m);
      m.fenr = erster + 1;
      m.sprung = 1;
      return;
    }
  }
  if (anzahl() <= 17) macro11_bilden(m);
}

void macro23_hilfe(Modul&) { hilfeseite_oeffnen(befehlsseite(g.anweisung)); }

void macro30_nichts(Modul&) {}

/* An input field added at run time: the definition text of the
** placeholder's type. */
std::string definition(int reihe, const Platzhalter& h, std::string* vorbelegt) {
  char kopf[16];
  std::snprintf(kopf, sizeof kopf, "E%02d", reihe);
  std::string d = std::string(kopf) + "3000NNDJIAJ N";
  if (h.typ == "<ZAHL>" && h.name == OEM("<SCHLÜSSEL-NUMMER>")) {
    *vorbelegt = "00";
    return d + "0123456789" + std::string(10, ' ') + "&&";
  }
  if (h.typ == "<ZAHL>" && h.name == "<SEKKEY>") {
    *vorbelegt = "  ";
    return d + "0123456789" + std::string(10, ' ') + "&&";
  }
  if (h.typ == "<ZAHL>") return d + " 0123456789" + std::string(9, ' ') + "&&&&&";
  return d + std::string(20, ' ') + std::string(40, '&');
}

int feld_hinzufuegen(Modul& m, const std::string& def, STRING var, int vor, int nach) {
  struct string d = {static_cast<int>(def.size()), static_cast<int>(def.size()), const_cast<char*>(def.data())};
  return __addfld(m.feldatt, m.feldvar, m.frf, m.frf2, &m.feldmax, m.feldattmax, ",", m.def->addfields,
                  m.hfeldatt.data(), m.hbuttatt.data(), m.hfeldvar.data(), m.funkma, &d, 3, 0,
                  reinterpret_cast<char*>(var), vor, nach, m.r.macros, &m.startfld_aktiv, m.buttatt);
}

/* Macro 7: the dialog. */
void macro7_dialog(Modul& m) {
  const int p = anzahl();
  const bool eng = p >= 16;
  std::string titel = anweisungstitel(g.anweisung, g.art);
  wy = eng ? 1 : 2;
  wx = 5;
  const int ebene = wtiefe;
  __window(0, 0, p + (eng ? 6 : 7), 70, 3, 1, titel.data(), 0);
  g.speicher.clear();
  zshell::fest_setzen(g_vorschau[1], "");
  zshell::fest_setzen(g_vorschau[2], "");
  const int schrift = zolm::tz.font;
  for (int i = 0; i < p; ++i) {
    const Platzhalter& h = g.v.platz[static_cast<size_t>(i)];
    const int r = eng ? i + 1 : i + 2;
    zolm::tz.font = h.gruppe > 0 ? 0 : 2;
    __wfarb(1);
    __print_at(r, 2, h.name.c_str());
    std::string vor;
    const std::string def = definition(r, h, &vor);
    zshell::fest_setzen(g_eingabe[i + 1], vor);
    feld_hinzufuegen(m, def, g_eingabe[i + 1], 9, 10);
  }
  zolm::tz.font = schrift;
  const int basis = std::min(p, 17);
  if (p < 19) {
    for (int k = 1; k <= 2; ++k) {
      char kopf[16];
      std::snprintf(kopf, sizeof kopf, "E%02d", basis + 2 + k);
      feld_hinzufuegen(m, std::string(kopf) + "0200NNDNIAJ N" + std::string(20, ' ') + std::string(68, '&'),
                       g_vorschau[k], 0, 0);
    }
  }
  char kopf[16];
  std::snprintf(kopf, sizeof kopf, "B%02d", basis + 6);
  g.feld_knopf = p + (p < 19 ? 2 : 0) + 1;
  feld_hinzufuegen(m, std::string(kopf) + "2100NNDJIAJ N" + std::string(20, ' ') + std::string(30, '&'), g_knopf, 11,
                   12);
  macro11_bilden(m);
  zshell::Zwischenwerte z;
  __zo_status_text(__konst(""));
  __strtfld(m.r.calmsk_start, &m.startfld_aktiv, hilf_frei);
  __zo_status_text(__konst(""));
  while (wtiefe > ebene) __wclose(1);
}

/* The switch statements: a list of the switch names; the choice is the
** statement. */
void schalter_anweisung(Modul& m) {
  g.schalter.clear();
  /* the words after the first "=" of lines 2 to 21 */
  bool nach_gleich = false;
  for (int i = 2; i <= 21; ++i) {
    std::string rest = e().hilfezeilen[i];
    if (!nach_gleich) {
      const size_t p = rest.find('=');
      if (p == std::string::npos) continue;
      nach_gleich = true;
      rest = rest.substr(p + 1);
    }
    size_t a = 0;
    for (;;) {
      a = rest.find_first_not_of(" ,", a);
      if (a == std::string::npos) break;
      const size_t b = rest.find_first_of(" ,", a);
      g.schalter.push_back(rest.substr(a, b == std::string::npos ? std::string::npos : b - a));
      if (b == std::string::npos) break;
      a = b;
    }
  }
  if (g.schalter.empty()) return;
  std::vector<STRING> zeilen(g.schalter.size() + 1, nullptr);
  for (size_t i = 0; i < g.schalter.size(); ++i) {
    const std::string t = " " + g.schalter[i] + "     ";
    zeilen[i + 1] = __minit(static_cast<int>(t.size()), 1);
    zshell::setzen(zeilen[i + 1], t);
  }
  const std::string wort = zshell::ohne_blanks(g.anweisung.substr(0, g.anweisung.find(' ')));
  int r = 0;
  {
    zshell::Zwischenwerte z;
    wy = 4;
    wx = 20;
    r = __sela(&m.sprung, m.funkte, m.r.macros, 1, 0, 0, zeilen.data(), __konst(""),
               static_cast<int>(g.schalter.size()), __konst(wort.c_str()), __konst(""), 0, 4, 3, __konst(""), 0,
               __konst(""), 0, __konst(""), 0);
  }
  for (STRING s : zeilen) {
    if (!s) continue;
    __xfree(s->p);
    __xfree(s);
  }
  if (r < 1 || r > static_cast<int>(g.schalter.size())) return;
  const std::string name = g.schalter[static_cast<size_t>(r - 1)];
  g.statement = wort == "GETSWITCH" ? "GETSWITCH(" + name + ")" : wort + " " + name;
  auswahl().text = g.statement;
  e().uebernommen = 1;
  abbruch_zweimal();
}

/* Macro 1: the key slots, the template, the dialog. */
void macro1_start(Modul& m) {
  for (int i = 1; i <= 43; ++i) taste(m, i, -1, nullptr);
  taste(m, 37, 23, "@g_refhlp.ico,Referenz-Handbuch");
  taste(m, 39, 30, "-----");
  gfunkma[188] = m.r.macros;
  gfunknr[188] = 23;
  g = Zustand{};
  g.anweisung = zshell::ohne_blanks(e().anweisung);
  g.art = e().art;
  e().fehlerposition = 0;
  for (const char* s : {"ENABLE ", "DISABLE ", "GETSWITCH "}) {
    if (g.anweisung.rfind(s, 0) == 0) {
      schalter_anweisung(m);
      zshell::programm_ende(m);
      return;
    }
  }
  if (g.art != "A" && g.art != "F" && g.art != "C" && g.art != "V") {
    zshell::programm_ende(m);
    return;
  }
  if (!vorlage_lesen(g.anweisung, g.art, e().hilfezeilen, g.v)) {
    zshell::programm_ende(m);
    return;
  }
  macro7_dialog(m);
  gfunkma[188] = nullptr;
  gfunknr[188] = 0;
  zshell::programm_ende(m);
}

const zshell::MacroEintrag kMacros[] = {
    {1, macro1_start},      {7, macro7_dialog},        {9, macro9_vorher},       {10, macro10_nachher},
    {11, macro11_bilden},   {12, macro12_uebernehmen}, {14, macro14_zurueck},    {15, macro15_dateien},
    {16, macro16_schluessel}, {17, macro17_felder},    {19, macro19_felder},     {20, macro20_dateifeld},
    {21, macro21_dateifeld}, {23, macro23_hilfe},      {30, macro30_nichts},
};

void variablen(Modul&) {
  for (int i = 1; i <= kPlatzhalter; ++i) g_eingabe[i] = __hinit(40);
  for (int i = 1; i <= 2; ++i) g_vorschau[i] = __hinit(68);
  g_knopf = __minit(30, 1);
  zshell::fest_setzen(g_knopf, OEM("Über&nehmen in Macro"));
}

const zshell::ModulDef kModul = {"progsynt", false, nullptr, 0, kMacros, static_cast<int>(std::size(kMacros)),
                                 variablen, kPlatzhalter + 8};

Modul& modul() {
  static Modul& m = *new Modul{kModul};
  return m;
}

}  // namespace

int progsynt() { return zshell::modul_starten(modul()); }

}  // namespace zedit
