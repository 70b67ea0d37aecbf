/*
** The program description: its program-level records, the mask, report
** and dialog numbers, one record read or written by type.
**
** Positions are 0-based offsets into the 231-character record; the data
** area begins at 40. Each record type has a reader and a writer over the
** same state fields (the tables kTexttypen and kTypen), so what
** pbes_satz_lesen takes out of a record is exactly what pbes_satz_schreiben
** puts back.
*/
#include "workbench/codegen/description.h"

#include <algorithm>
#include <cstdlib>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/options.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/writer.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/reportrec.h"
#include "zolm.h"

namespace gen {

namespace {

constexpr size_t kSatz = 231;

/* The positions of the key texts 9..16 in the T2 record (text 11 last). */
constexpr size_t kT2Stellen[8] = {40, 50, 110, 60, 70, 80, 90, 100};

/* The colour pairs of a GG record in its own order (coln, coli, cold, colm,
** colu, colme, colc) as indexes of g.farben (colc coln coli cold colm colu
** colme). */
constexpr int kGgFarben[7] = {1, 2, 3, 4, 5, 6, 0};

void setzen(std::string& satz, size_t pos, std::string_view text) { satz.replace(pos, text.size(), text); }

char zeichen(const std::string& satz, size_t pos) { return pos < satz.size() ? satz[pos] : ' '; }

void option_setzen(int n, char c, Zustand& g) {
  g.optionen.resize(21, 'N');
  g.optionen[static_cast<size_t>(n - 1)] = c;
}

/* ------------------------------------------------------------ the types */

/* Options 8..13 and the colours of argument 10 of the run: the settings of
** a program whose description has no GG record. */
void gg_vorgaben(Zustand& g) {
  const std::string& e = g.arg.einstellungen;
  for (int i = 0; i < 7; ++i) g.farben[i] = stelle(e, static_cast<size_t>(4 * i), 4);
  for (int n = 8; n <= 13; ++n) option_setzen(n, zeichen(e, static_cast<size_t>(28 + n - 8)), g);
  g.home_taste = option(4, g) == 'E' ? 'E' : 'H';
  g.ganzzahlbreite = option(3, g) == 'S' ? 'S' : 'L';
}

void gg_lesen(const std::string& s, Zustand& g) {
  g.gg_satz = s;
  g.unterprogramm = s[51] == 'J';
  g.hauptprogramm = stelle(s, 52, 8);
  option_setzen(8, s[60], g);
  option_setzen(9, s[61], g);
  option_setzen(12, s[62], g);
  option_setzen(13, s[63], g);
  option_setzen(10, s[64], g);
  option_setzen(11, s[65] == ' ' ? 'N' : s[65], g);
  for (int i = 0; i < 7; ++i) g.farben[kGgFarben[i]] = stelle(s, static_cast<size_t>(66 + 4 * i), 4);
  g.home_taste = s[94] == 'E' || s[94] == 'H' ? s[94] : (option(4, g) == 'E' ? 'E' : 'H');
  g.ganzzahlbreite = s[95] == 'S' || s[95] == 'L' ? s[95] : (option(3, g) == 'S' ? 'S' : 'L');
}

void gg_schreiben(std::string& s, Zustand& g) {
  if (g.gg_satz.size() == kSatz) setzen(s, 40, std::string_view(g.gg_satz).substr(40, 108));
  s[51] = g.unterprogramm ? 'J' : 'N';
  setzen(s, 52, auffuellen(g.hauptprogramm, 8));
  s[60] = option(8, g);
  s[61] = option(9, g);
  s[62] = option(12, g);
  s[63] = option(13, g);
  s[64] = option(10, g);
  s[65] = option(11, g);
  for (int i = 0; i < 7; ++i) setzen(s, static_cast<size_t>(66 + 4 * i), auffuellen(g.farben[kGgFarben[i]], 4));
  s[94] = g.home_taste;
  s[95] = g.ganzzahlbreite;
  s[96] = option(7, g);
  s[97] = option(21, g);
}

void t1_lesen(const std::string& s, Zustand& g) {
  for (size_t i = 0; i < 8; ++i) g.tasten[i] = stelle(s, 40 + 10 * i, 10);
}
void t1_schreiben(std::string& s, Zustand& g) {
  for (size_t i = 0; i < 8; ++i) setzen(s, 40 + 10 * i, auffuellen(g.tasten[i], 10));
}
void t2_lesen(const std::string& s, Zustand& g) {
  for (size_t i = 0; i < 8; ++i) g.tasten[8 + i] = stelle(s, kT2Stellen[i], 10);
}
void t2_schreiben(std::string& s, Zustand& g) {
  for (size_t i = 0; i < 8; ++i) setzen(s, kT2Stellen[i], auffuellen(g.tasten[8 + i], 10));
}

void ue_merken(const std::string& s, Zustand& g) {
  g.ue_satz = s;
  g.ue_zeilen_24 = std::max(std::atoi(stelle(s, 102, 2).c_str()), 24);
}

void rr_merken(const std::string& s, Zustand& g) {
  g.rr_satz = s;
  g.report_breite = zdesc::rr_parse(stelle(s, 40, 108)).width;
}

void gg_fehlt(Zustand& g) {
  g.gg_satz.clear();
  gg_vorgaben(g);
}

/* A record type that the generator reads and writes: what it takes from a
** record, what a missing record gives (null: the state stays), what it
** puts into a record it writes. A text type keeps one text at position 40
** (its default: null keeps the state). */
struct Typ {
  const char* name;
  void (*lesen)(const std::string& s, Zustand& g);
  void (*fehlt)(Zustand& g);
  void (*schreiben)(std::string& s, Zustand& g);
};
struct Texttyp {
  const char* name;
  std::string Zustand::*wert;
  size_t laenge;
  std::string (*vorgabe)(Zustand& g);
};

std::string blanks(Zustand&) { return std::string(); }
std::string ix_vorgabe(Zustand& g) { return g.arg.indexdateien; }

const Texttyp kTexttypen[] = {
    {"CH", &Zustand::folgeprogramm, 8, blanks},
    {"VI", &Zustand::macro_vorher, 32, blanks},
    {"IM", &Zustand::macro_nachher, 32, blanks},
    {"G2", &Zustand::g2, 64, einstellung_g2},
    {"IX", &Zustand::indexdateien, 64, ix_vorgabe},
    {"MM", &Zustand::maske_mm, 32, nullptr},
    {"M2", &Zustand::maske_m2, 32, nullptr},
};

const Typ kTypen[] = {
    {"DP", [](const std::string& s, Zustand& g) { g.dezimalpunkt = s[40]; }, [](Zustand& g) { g.dezimalpunkt = ','; },
     [](std::string& s, Zustand& g) { s[40] = g.dezimalpunkt; }},
    {"GG", gg_lesen, gg_fehlt, gg_schreiben},
    {"T1", t1_lesen, nullptr, t1_schreiben},
    {"T2", t2_lesen, nullptr, t2_schreiben},
    {"UE", ue_merken, nullptr, [](std::string& s, Zustand& g) { setzen(s, 40, stelle(g.ue_satz, 40, 108)); }},
    {"RR", rr_merken, nullptr, [](std::string& s, Zustand& g) { setzen(s, 40, stelle(g.rr_satz, 40, 108)); }},
};

template <typename T, size_t N>
const T* suchen(const T (&tabelle)[N], const std::string& name) {
  for (const T& t : tabelle) {
    if (name == t.name) return &t;
  }
  return nullptr;
}

/* The data of a record that exists into the state. */
void daten_lesen(const std::string& typ, const std::string& s, Zustand& g) {
  if (const Texttyp* t = suchen(kTexttypen, typ)) {
    g.*t->wert = stelle(s, 40, t->laenge);
  } else if (const Typ* t = suchen(kTypen, typ); t && t->lesen) {
    t->lesen(s, g);
  }
}

/* The defaults of a missing record. */
void daten_fehlen(const std::string& typ, Zustand& g) {
  if (const Texttyp* t = suchen(kTexttypen, typ); t && t->vorgabe) {
    g.*t->wert = auffuellen(t->vorgabe(g), t->laenge);
  } else if (const Typ* t = suchen(kTypen, typ); t && t->fehlt) {
    t->fehlt(g);
  }
}

bool mit_zeile(const std::string& typ) { return typ == "GD" || typ == "GS" || typ == "FU" || typ == "FP"; }
bool mit_sub(const std::string& typ) { return typ == "BS" || typ == "GS" || typ == "FU" || typ == "FP"; }

/* The data of the state into a record being written; a GD, GS, FU or FP
** record takes the data that the file-name step built. */
void daten_schreiben(const std::string& typ, const std::string& daten, std::string& s, Zustand& g) {
  if (mit_zeile(typ)) {
    setzen(s, 40, stelle(daten, 0, 108));
  } else if (const Texttyp* t = suchen(kTexttypen, typ)) {
    setzen(s, 40, auffuellen(g.*t->wert, t->laenge));
  } else if (const Typ* t = suchen(kTypen, typ); t && t->schreiben) {
    t->schreiben(s, g);
  }
}

/* Key 1 of the record of k for reading or writing. */
std::string key_von(bool schreiben, const Satzkey& k) {
  const std::string& t = k.typ;
  const std::string zeile = (schreiben ? !mit_zeile(t) : t != "RP") ? "000" : stelle(k.zeile, 0, 3);
  const std::string sub = (schreiben ? !mit_sub(t) : t != "BS") ? "00" : stelle(k.sub, 0, 2);
  return stelle(k.nummer, 0, 3) + stelle(t, 0, 2) + sub + zeile;
}

/* The record of key 1 key into satz; true when it is there. */
bool lesen(const std::string& key, std::string* satz, const Zustand& g) {
  return satz_suchen(kZolmprgm, 1, key, satz, g).ok();
}

/* Reads a type of the program level ("000") with its defaults. */
int programmsatz(const char* typ, Zustand& g) { return pbes_satz_lesen(Satzkey{.typ = typ}, g); }

bool vorhanden(int nummer, const char* typ, int sub, Zustand& g) {
  std::string satz;
  return lesen(pbes_key(nummer, typ, sub, 0), &satz, g);
}

/* The scan of masks_zaehlen and dialoge_zaehlen: each item number that has
** a record, in ascending order, until 999. */
template <typename F>
int nummern_durchgehen(F je_nummer, Zustand& g) {
  int m = 1;
  for (;;) {
    std::string satz;
    if (!pbes_start(kZolmprgm, 1, ziffern(m, 3) + "  00000", &satz, g).ok()) return 0;
    /* an item number that is no number (a damaged record) does not take
    ** the scan back */
    m = std::max(m, std::atoi(stelle(satz, 0, 3).c_str()));
    if (je_nummer(m) < 0) return -1;
    if (m >= 999) return 0;
    ++m;
  }
}

/* A name that could lead a file name out of the folder names no program. */
bool name_zulaessig(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.find_first_of("/\\:") == std::string::npos;
}

int grenze_gemeldet(const char* text, Zustand& g) {
  gen_fehler(text, g);
  return -1;
}

}  // namespace

/* ------------------------------------------------------------ keys */

std::string pbes_key(int nummer, const std::string& typ, int sub, int zeile) {
  return ziffern(nummer, 3) + stelle(typ, 0, 2) + ziffern(sub, 2) + ziffern(zeile, 3);
}

/* ------------------------------------------------------------ the program's records */

void unterprogramm_bestimmen(Zustand& g) {
  const size_t n = static_cast<size_t>(g.aktuelles_programm);
  if (n < 1 || n > g.programmliste.size()) return;
  const int haupt = g.programmliste[n - 1].haupt;
  g.unterprogramm = haupt != 0;
  if (haupt == 0) {
    g.hauptprogramm = std::string(8, ' ');
  } else if (haupt > 0 && static_cast<size_t>(haupt) <= g.programmliste.size()) {
    g.hauptprogramm = auffuellen(g.programmliste[static_cast<size_t>(haupt) - 1].name, 8);
  }
}

int pbes_laden(Zustand& g) {
  const std::string name = ohne_endblanks(g.programmname);
  if (!name_zulaessig(name)) {
    gen_fehler(OEM("Unzulässiger Programmname: ") + name, g);
    return -1;
  }
  const std::string pfad = g.pfad + klein(name);
  if (g.beschreibung_offen != pfad) {
    pbes_zu(g);
    if (const Antwort a = pbes_oeffnen(kZolmprgm, pfad, g); !a.ok()) {
      if (a.ok2 == 907) {
        char detail[128] = "Programm ist gesperrt. Fehler ";
        __fehlertext(detail, a.ok1, a.ok2);
        gen_fehler(detail, g, a);
      } else {
        gen_fehler("Programm-Beschreibung nicht vorhanden : " + name + " " + std::to_string(a.ok1) + " " +
                   std::to_string(a.ok2) + " ", g, a);
      }
      return -1;
    }
    g.beschreibung_offen = pfad;
  }
  pbes_kopf_lesen(g);
  programmsatz("GG", g);
  programmsatz("G2", g);
  if (programmsatz("T1", g) > 0) {
    programmsatz("T2", g);
  } else {
    for (int i = 0; i < 16; ++i) g.tasten[i] = auffuellen(g.arg.tasten[i], 10);
  }
  unterprogramm_bestimmen(g);
  if (g.aktuelles_programm == 1 && !g.programmliste.empty()) {
    Programmeintrag& e = g.programmliste[0];
    e.name = auffuellen(g.programmname, 8);
    e.haupt = 0;
    e.status = ' ';
  }
  return 1;
}

int pbes_kopf_lesen(Zustand& g) {
  for (const char* typ : {"CH", "VI", "IM", "DP", "IX"}) programmsatz(typ, g);
  return 1;
}

int pbes_satz_lesen(const Satzkey& k, Zustand& g) {
  const std::string typ = stelle(k.typ, 0, 2);
  std::string satz;
  if (!lesen(key_von(false, k), &satz, g)) {
    daten_fehlen(typ, g);
    return -1;
  }
  satz.resize(kSatz, ' ');
  daten_lesen(typ, satz, g);
  return 1;
}

void pbes_fehler(const char* op, Antwort paar, Zustand& g) {
  const std::string datei = g.beschreibung_offen + ".pgm";
  if (paar.ok1 > 2000 && paar.ok1 < 2200) {
    /* the disk failed: the engine's 2000 + the system's error number */
    schreibfehler_setzen(paar.ok1 - 2000, g, datei);
    gen_schreibfehler(datei, g);
  } else if (fehler_in_liste(g)) {
    gen_fehler("Fehler " + std::to_string(paar.ok1) + " " + std::to_string(paar.ok2) + " bei " + op + " " + datei, g,
               paar);
  } else {
    gen_fehler(std::string(op) + " " + datei, g, paar);
  }
}

/* Writes one record of the type and key parts of k; 1 or -1. */
static int satz_schreiben(const Satzkey& k, const std::string& daten, Zustand& g) {
  const std::string typ = stelle(k.typ, 0, 2);
  const std::string key = key_von(true, k);
  std::string satz = key.substr(0, 7) + key.substr(8, 2) + "000" + std::string(28, '\x1e');
  satz.resize(208, ' ');
  satz += key.substr(7, 3);
  satz.resize(kSatz, ' ');
  daten_schreiben(typ, daten, satz, g);
  std::replace(satz.begin(), satz.end(), '\0', ' ');
  std::string alt;
  if (lesen(key, &alt, g)) {
    /* a record that exists keeps its field number and its file and field
    ** parts; one that stays as it is is not written again, unless a unit
    ** gathers the changes (its delete of the record may be waiting) */
    setzen(satz, 9, stelle(alt, 9, 31));
    if (auffuellen(alt, kSatz) == satz && !g.einheit.offen) return 1;
  }
  if (const Antwort a = pbes_schreiben(kZolmprgm, satz, g); !a.ok()) {
    pbes_fehler("WRITE", a, g);
    return -1;
  }
  return 1;
}

int pbes_satz_schreiben(const Satzkey& k, Zustand& g, const std::string& daten) {
  if (satz_schreiben(k, daten, g) < 0) return -1;
  if (stelle(k.typ, 0, 2) != "GG") return 1;
  Satzkey g2 = k;
  g2.typ = "G2";
  return satz_schreiben(g2, daten, g);
}

int ue_lesen(int maske, Zustand& g) {
  std::string satz;
  if (!lesen(pbes_key(maske, "UE", 0, 0), &satz, g)) return -1;
  ue_merken(auffuellen(satz, kSatz), g);
  return 0;
}

Dreiteil dreiteil_lesen(const Satzkey& k, const Zustand& g) {
  const std::string typ = stelle(k.typ, 0, 2);
  const std::string rest = stelle(k.nummer, 0, 3);
  std::string satz[3];
  const std::string* daten[3] = {nullptr, nullptr, nullptr};
  for (int teil = 1; teil <= zdesc::report_pieces(g.report_breite); ++teil) {
    const std::string key = rest + typ[0] + static_cast<char>('0' + teil) + stelle(k.sub, 0, 2) + "000";
    if (lesen(key, &satz[teil - 1], g)) daten[teil - 1] = &satz[teil - 1];
  }
  for (std::string& s : satz) s = stelle(s, 40, 108);
  size_t ungeschnitten = 0;
  Dreiteil d;
  d.text = ohne_endblanks(zdesc::report_line_join(daten, g.report_breite, &ungeschnitten));
  d.laenge = static_cast<int>(ungeschnitten);
  return d;
}

bool reportzeile_passt(int report, char block, int zeile, const Dreiteil& d, Zustand& g) {
  if (g.report_breite <= 0 || d.laenge <= g.report_breite) return true;
  gen_fehler("Report " + std::to_string(report) + ", Zeile " + std::string(1, block) + ziffern(zeile, 2) + ": " +
             std::to_string(d.laenge) + " Zeichen, breiter als der Report (" +
             std::to_string(g.report_breite) + ")", g);
  g.status = kStatusFehler;
  return false;
}

bool reportfeld_passt(int report, const std::string& satz, const std::string& bild, char typ, Zustand& g) {
  const std::string s = stelle(satz, 0, 231);
  const int spalte = (s[3] == '1' ? 100 : s[3] == '2' ? 200 : 0) + std::atoi(s.substr(208, 3).c_str());
  const int laenge = std::atoi(s.substr(40, 3).c_str());
  std::string name = ohne_endblanks(s.substr(20, 20));
  if (name.empty()) name = ohne_endblanks(s.substr(12, 8));
  const std::string wo = "Report " + std::to_string(report) + ", Zeile " + std::string(1, s[4]) + s.substr(5, 2) +
                         ", Feld " + name + ": ";
  std::string fehler;
  if (bild.empty()) {
    fehler = "kein Bild in Spalte " + std::to_string(spalte);
  } else if (typ == 'N') {
    int stellen = 0;
    for (char c : bild) stellen += c == '$' || c == '#' || c == '^';
    if (stellen < laenge) {
      fehler = "das Bild " + bild + " hat " + std::to_string(stellen) + " Stellen, das Feld braucht " +
               std::to_string(laenge);
    }
  }
  if (fehler.empty()) return true;
  gen_fehler(wo + fehler, g);
  g.status = kStatusFehler;
  return false;
}

int masken_zaehlen(Zustand& g) {
  g.masken.clear();
  g.reports.clear();
  return nummern_durchgehen([&g](int m) {
    std::string satz;
    if (lesen(pbes_key(m, "UE", 0, 0), &satz, g)) {
      if (g.masken.size() >= static_cast<size_t>(kMaxMasken)) return grenze_gemeldet("Mehr als 100 Masken", g);
      g.masken.push_back(Maske{m, 0, zeichen(satz, 98)});
    }
    if (vorhanden(m, "RR", 0, g)) {
      if (g.reports.size() >= static_cast<size_t>(kMaxReports)) return grenze_gemeldet("Mehr als 50 Reports", g);
      g.reports.push_back(m);
    }
    return 0;
  }, g);
}

int dialoge_zaehlen(Zustand& g) {
  g.dialogliste.clear();
  return nummern_durchgehen([&g](int m) {
    if (!vorhanden(m, "DK", 1, g)) return 0;
    if (g.dialogliste.size() >= static_cast<size_t>(kMaxDialoge)) return grenze_gemeldet("Mehr als 100 Dialoge", g);
    g.dialogliste.push_back(m);
    return 0;
  }, g);
}

int pbes_satzfehler(const Satzkey& k, Zustand& g) {
  piep();
  gen_fehler("Datensatz in Programmbeschreibung nicht gefunden: " + key_von(false, k), g);
  g.status = kStatusFehler;
  return 1;
}

int pbes_zu(Zustand& g) {
  if (g.beschreibung_offen.empty()) return 1;
  g.beschreibung_offen.clear();
  if (const Antwort a = pbes_schliessen(kZolmprgm, g); !a.ok()) gen_fehler("Fehler bei CLOSE ", g, a);
  return 1;
}

}  // namespace gen
