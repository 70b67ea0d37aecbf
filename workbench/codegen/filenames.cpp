/*
** File names and the main program's description: the GD, GS, FU and FP
** records that a main program writes and its sub-programs read.
**
** Each of these records is a program-level record ("000") whose running
** number is split over the sub-number (thousands) and the line (the rest).
** Records of one type are found by starting at the type's first key and
** taking the next record while it still has the type.
*/
#include "workbench/codegen/filenames.h"

#include <cstdlib>

#include "workbench/codegen/description.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/options.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/steps.h"

namespace gen {

namespace {

std::string erster_key(const std::string& typ) { return "000" + typ + "00000"; }

bool vom_typ(const std::string& satz, const std::string& typ) { return satz.compare(0, 5, "000" + typ) == 0; }

/* The first record of a type in a library. */
bool erster_satz(int bibliothek, const std::string& typ, std::string* satz, Zustand& g) {
  return pbes_start(bibliothek, 1, erster_key(typ), satz, g).ok() && vom_typ(*satz, typ);
}

/* Every record of a type, in key order. */
std::vector<std::string> alle_saetze(int bibliothek, const std::string& typ, Zustand& g) {
  std::vector<std::string> r;
  std::string satz;
  for (bool da = erster_satz(bibliothek, typ, &satz, g); da && vom_typ(satz, typ);
       da = pbes_weiter(bibliothek, &satz, g).ok()) {
    r.push_back(satz);
  }
  return r;
}

int laufnummer(const std::string& satz) { return std::atoi((stelle(satz, 5, 2) + stelle(satz, 208, 3)).c_str()); }

/* Deletes a record of the description; false after reporting a failure. */
bool satz_loeschen(const std::string& satz, Zustand& g) {
  const Antwort a = pbes_loeschen(kZolmprgm, satz_schluessel(kZolmprgm, 1, satz), g);
  if (a.ok()) return true;
  pbes_fehler("DELETE", a, g);
  return false;
}

/* Every record of a type deleted (read first: the deletes of the unit
** are made at its end). */
void alle_loeschen(const std::string& typ, Zustand& g) {
  for (const std::string& satz : alle_saetze(kZolmprgm, typ, g)) {
    if (!satz_loeschen(satz, g)) return;
  }
}

/* Writes a program-level record of a type; false when the writer failed. */
bool schreiben(const std::string& typ, int nummer, const std::string& daten, Zustand& g) {
  const Satzkey k{.typ = typ, .sub = ziffern(nummer / 1000, 2), .zeile = ziffern(nummer % 1000, 3)};
  return pbes_satz_schreiben(k, g, daten) > 0;
}

Datei* datei_namens(const std::string& name8, Zustand& g) {
  for (Datei& d : g.dateien) {
    if (d.name == name8) return &d;
  }
  return nullptr;
}

/* Steps 2 and 3 of the writer: the choices of the last generation come
** back from its GD records, which are deleted; new files get the
** defaults. */
void pfade_uebernehmen(Zustand& g) {
  for (const std::string& satz : alle_saetze(kZolmprgm, "GD", g)) {
    if (Datei* d = datei_namens(stelle(satz, 40, 8), g)) {
      d->physisch = stelle(satz, 49, 64);
      d->zugriff = satz[113];
      d->aus_gd = true;
    }
    if (!satz_loeschen(satz, g)) break;
  }
  for (Datei& d : g.dateien) {
    if (d.aus_gd) continue;
    d.physisch = auffuellen(einstellung_g2(g), 64);
    d.zugriff = einstellung_zugriff(g);
  }
}

/* Step 5: the set-up's file-name mask over the four tables. */
void pfade_zeigen(DateinamenTabellen* t, Zustand& g) {
  const size_t n = g.dateien.size();
  for (auto* spalte : {&t->zugriff, &t->pfade, &t->namen, &t->nutzung}) spalte->assign(n + 1, std::string());
  static const char* const nutzung[3] = {"--", "L ", "LS"};
  for (size_t i = 1; i <= n; ++i) {
    const Datei& d = g.dateien[i - 1];
    t->zugriff[i] = std::string(1, d.zugriff);
    t->pfade[i] = d.physisch;
    t->namen[i] = d.name;
    t->nutzung[i] = nutzung[d.benutzt >= 0 && d.benutzt <= 2 ? d.benutzt : 0];
  }
  schritte().dateinamen_dialog(t, g);
  for (size_t i = 1; i <= n && i < t->zugriff.size() && i < t->pfade.size(); ++i) {
    Datei& d = g.dateien[i - 1];
    d.zugriff = stelle(t->zugriff[i], 0, 1)[0];
    d.physisch = auffuellen(t->pfade[i], 64);
  }
}

/* Steps 7 to 9: GD, GS, FU, FP, T1 and T2; false when a write failed. */
bool saetze_schreiben(Zustand& g) {
  for (size_t n = 1; n <= g.dateien.size(); ++n) {
    const Datei& d = g.dateien[n - 1];
    const char nutzung = static_cast<char>('0' + (d.benutzt >= 0 && d.benutzt <= 2 ? d.benutzt : 0));
    if (!schreiben("GD", static_cast<int>(n),
                   auffuellen(d.name, 8) + nutzung + auffuellen(d.physisch, 64) + d.zugriff, g)) {
      return false;
    }
  }
  alle_loeschen("GS", g);
  for (size_t i = 1; i <= g.hilfsvariablen.size(); ++i) {
    const Hilfsvariable& v = g.hilfsvariablen[i - 1];
    if (v.name.empty()) continue;
    const std::string daten = std::string(1, static_cast<char>('0' + v.art)) + auffuellen(v.name.substr(0, 40), 41) +
                              auffuellen(v.feldmarke == 1 ? v.feldtext : "", 48);
    if (!schreiben("GS", static_cast<int>(i), daten, g)) return false;
  }
  alle_loeschen("FU", g);
  alle_loeschen("FP", g);
  for (size_t i = 1; i <= g.funktionen.size(); ++i) {
    const Funktion& f = g.funktionen[i - 1];
    if (!schreiben("FU", static_cast<int>(i), auffuellen(f.name, 90), g) ||
        !schreiben("FP", static_cast<int>(i), auffuellen(f.signatur, 90), g)) {
      return false;
    }
  }
  return schreiben("T1", 0, "", g) && schreiben("T2", 0, "", g);
}

/* The main program's description, open as library 7: what the reader
** takes from it. */
int hauptprogramm_uebernehmen(Zustand& g) {
  std::string satz;
  if (satz_suchen(kZolmprg2, 1, erster_key("GG"), &satz, g).ok()) {
    g.optionen.resize(21, 'N');
    g.optionen[7] = satz[60];
    g.optionen[11] = satz[62];
    g.optionen[12] = satz[63];
    g.ganzzahlbreite = satz[95] == 'S' ? 'S' : 'L';
  }
  for (const std::string& s : alle_saetze(kZolmprg2, "GD", g)) {
    const std::string name = stelle(s, 40, 8);
    const char art = dateiart(name, g);
    const int laenge = satzlaenge(name, art, g);
    g.dateien.push_back(Datei{name, art, laenge < 0 ? 0 : laenge, stelle(s, 49, 64), s[113], 0, true});
  }
  for (const std::string& s : alle_saetze(kZolmprg2, "GS", g)) {
    const int i = laufnummer(s);
    if (i < 1 || i > kMaxHilfsvariablen) continue;
    if (g.hilfsvariablen.size() < static_cast<size_t>(i)) g.hilfsvariablen.resize(static_cast<size_t>(i));
    const std::string vorgabe = ohne_endblanks(stelle(s, 82, 80));
    g.hilfsvariablen[static_cast<size_t>(i - 1)] =
        Hilfsvariable{ohne_endblanks(stelle(s, 41, 40)), s[40] - '0', 0, vorgabe.empty() ? -1 : 1, vorgabe, true};
  }
  g.hvar_index = {};
  for (size_t i = 0; i < g.hilfsvariablen.size(); ++i) {
    if (!g.hilfsvariablen[i].name.empty()) hvar_index_eintragen(g, static_cast<int>(i) + 1, true);
  }
  int anzahl = -1;
  for (const std::string& s : alle_saetze(kZolmprg2, "FU", g)) {
    anzahl = laufnummer(s);
    if (anzahl < 1 || anzahl > kMaxHilfsvariablen) continue;
    if (g.funktionen.size() < static_cast<size_t>(anzahl)) g.funktionen.resize(static_cast<size_t>(anzahl));
    g.funktionen[static_cast<size_t>(anzahl - 1)].name = ohne_endblanks(stelle(s, 40, 90));
  }
  if (anzahl < 0) return 1;
  g.funktionen.resize(static_cast<size_t>(anzahl));
  for (int i = 1; i <= anzahl; ++i) {
    if (const Antwort a = satz_suchen(kZolmprg2, 1, "000FP" + ziffern(i / 1000, 2) + ziffern(i % 1000, 3), &satz, g);
        !a.ok()) {
      piep();
      gen_fehler("Programmbeschreibung des Hauptprogramms ist fehlerhaft: Funktionsparameter", g, a);
      g.status = kStatusFehler;
      return -1;
    }
    Funktion& f = g.funktionen[static_cast<size_t>(i - 1)];
    f.signatur = ohne_endblanks(stelle(satz, 40, 90));
    f.unterprogramm = false;
  }
  g.funktionen_vom_haupt = anzahl;
  return 1;
}

}  // namespace

/* The records of the file names and the GG record change the program's
** description as one unit: a generation ended in the middle (killed, the
** disk full) leaves the records of the last generation or the new ones,
** never a mix. */
int dateinamen_generieren(DateinamenTabellen* tabellen, Zustand& g) {
  pbes_einheit_beginn(g);
  bool geschrieben = true;
  if (!g.unterprogramm) {
    pfade_uebernehmen(g);
    if (tabellen) tabellen->anzahl = static_cast<int>(g.dateien.size());
    if (option(6, g) == 'N' && tabellen) pfade_zeigen(tabellen, g);
    if (option(20, g) == 'J') gen_protokoll("Generieren Dateinamen", g);
    geschrieben = saetze_schreiben(g);
  }
  if (geschrieben) geschrieben = schreiben("GG", 0, "", g);
  /* the unit carried out: all of its records or none; a record that could
  ** not be written (its failure reported once) ends the program there, so
  ** that no source is built on a description without it and no write
  ** follows that fails as well (a full disk) with a box of its own */
  if (geschrieben) {
    if (const Antwort a = pbes_einheit_ende(g); !a.ok()) {
      pbes_fehler("WRITE", a, g);
      geschrieben = false;
    }
  }
  g.einheit = {};
  if (!geschrieben) g.status = kStatusFehler;
  return 1;
}

int hauptprogramm_lesen(Zustand& g) {
  const std::string name = ohne_endblanks(g.hauptprogramm);
  if (const Antwort a = pbes_oeffnen(kZolmprg2, g.pfad + klein(name), g); !a.ok()) {
    piep();
    gen_fehler("Beschreibung des Hauptprogramms " + name + " nicht gefunden.", g, a);
    g.status = kStatusFehler;
    return -1;
  }
  const int r = hauptprogramm_uebernehmen(g);
  pbes_schliessen(kZolmprg2, g);
  return r;
}

}  // namespace gen
