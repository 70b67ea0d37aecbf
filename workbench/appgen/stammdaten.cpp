/*
** The generation step of a master-data program: the key fields, the data
** fields and the push buttons laid out on the empty mask, the program's
** macros written and recorded as the mask's "MM" record.
**
** Layout. Key fields stand first, from the start row on, each its heading,
** a blank and its picture, two blanks apart. The data fields follow two
** rows lower: one per row when the rows suffice, else on a grid of two or
** three columns (or none) chosen from the rows left; each heading is padded
** to the longest data field's name so that the pictures line up. A field
** too wide for the row takes two rows, its heading centred above its
** picture. The buttons (save, delete and, when chosen, select) stand in a
** row of their own below the fields, their widths and columns computed from
** the mask's width.
*/
#include <algorithm>
#include <cstdio>

#include "platform/oemtext.h"
#include "workbench/appgen/generator.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"

namespace zappgen {

using zmask::Maskenzustand;

namespace {

using zshell::ohne_blanks_hinten;

void fehler(const std::string& text) { zdesc::hooks.error_box(text.c_str()); }

std::string beschreibung_fehlerhaft(const std::string& datei) {
  return "Datei-Beschreibung " + ohne_blanks_hinten(datei) + " ist fehlerhaft.";
}

std::string ziffern(int zahl, int breite) {
  char b[16];
  std::snprintf(b, sizeof b, "%0*d", breite, zahl);
  return b;
}

/* The placement state of one generation. */
struct Lage {
  Maskenzustand* z;
  int links = 1, rechts = 80; /* L, R */
  int zeile = 1, spalte = 1;
  int letzte = 1;             /* last usable row */
  int raster = 1;             /* 1 one per row, 2 or 3 a grid, 0 none */
  int h = 0;                  /* the longest data field's name */
  int breite() const { return rechts - links + 1; }
};

/* Text into row r from column c, overwriting; the row never grows. */
void schreiben(Maskenzustand& z, int r, int c, const std::string& t) {
  std::string& zeile = z.maskenzeile[r];
  for (size_t i = 0; i < t.size(); ++i) {
    const size_t p = static_cast<size_t>(c - 1) + i;
    if (p < zeile.size()) zeile[p] = t[i];
  }
}

/* The next row, at column L. */
void naechste_zeile(Lage& l) {
  ++l.zeile;
  l.spalte = l.links;
}

/* After a field placed in a row: two blanks, then the grid's next line. */
void weiterruecken(Lage& l, int laenge) {
  l.spalte += laenge + 2;
  const double L = l.links, R = l.rechts;
  if (l.raster == 2) {
    const double g = L + (R - L + 1) / 2;
    if (l.spalte <= g) {
      l.spalte = static_cast<int>(g);
    } else {
      naechste_zeile(l);
    }
  } else if (l.raster == 3) {
    const double g1 = L + (R - L + 1) / 3, g2 = L + (2 * (R - L) + 2) / 3;
    if (l.spalte <= g1) {
      l.spalte = static_cast<int>(g1);
    } else if (l.spalte <= g2) {
      l.spalte = static_cast<int>(g2);
    } else {
      naechste_zeile(l);
    }
  }
}

/* A field record for a field at row, column; false when the table is full
** (the designer's message shown). */
bool feldsatz(Maskenzustand& z, int zeile, int spalte, const std::string& datei, const std::string& name,
              int laenge, int nachkomma, char art, const std::string& vor, const std::string& nach,
              const std::string& steuerung) {
  if (!zmask::feld_anhaengen(z, zmask::at_position(zeile, spalte), zmask::feldvorgaben())) return false;
  std::string& t = z.at_texte[z.feldanzahl];
  /* the order of placement is the order of the rows and columns: the
  ** designer's standard order */
  zmask::at_put(t, zmask::at_order, ziffern(z.feldanzahl, 3));
  if (!datei.empty()) zmask::at_put(t, zmask::at_file, datei);
  zmask::at_put(t, zmask::at_field, name);
  zmask::at_put(t, zmask::at_length, ziffern(laenge, 3));
  if (nachkomma >= 0) zmask::at_put(t, zmask::at_decimals, ziffern(nachkomma, 2));
  zmask::at_put(t, zmask::at_kind, std::string(1, art));
  if (!vor.empty()) zmask::at_put(t, zmask::at_macro_before, vor);
  if (!nach.empty()) zmask::at_put(t, zmask::at_macro_after, nach);
  if (!steuerung.empty()) zmask::at_put(t, zmask::at_ctl1, steuerung);
  zmask::at_set_mark(t, 'X');
  z.attribute_geaendert = 1;
  return true;
}

/* Places one field; the index of its field record, or 0 when it was left
** out. */
int feld_setzen(Lage& l, const zdesc::FieldDesc& f, const std::string& datei, char dateityp, bool schluessel) {
  Maskenzustand& z = *l.z;
  const std::string name = ohne_blanks_hinten(f.name);
  const std::string bild = feldbild(f, dateityp, z.dezimalpunkt.empty() ? ',' : z.dezimalpunkt[0]);
  const int w = l.breite();
  if (static_cast<int>(bild.size()) > w) {
    fehler(std::string("Feld ") + name + OEM(" ist länger als die Maskenbreite."));
    return 0;
  }
  std::string t = zshell::feld_ueberschrift(name);
  if (!schluessel && w >= l.h + static_cast<int>(bild.size()) + 2 && static_cast<int>(t.size()) < l.h + 1) {
    t.resize(static_cast<size_t>(l.h + 1), ' ');
  }
  t += ' ';
  const int p = static_cast<int>(t.size()) + 1;
  t += bild;
  const int n = static_cast<int>(t.size());
  if (l.spalte > l.rechts - 4) naechste_zeile(l);
  if (l.raster == 1 && !schluessel && l.spalte != l.links) naechste_zeile(l);
  if (l.spalte + n - 1 > l.rechts && l.spalte > 2) naechste_zeile(l);
  if (l.zeile > l.letzte) return 0;
  int zeile = l.zeile, spalte;
  if (l.spalte + n - 1 > l.rechts) {
    if (l.spalte > l.links) naechste_zeile(l);
    if (l.zeile >= l.letzte) return 0;
    std::string kopf = ohne_blanks_hinten(t.substr(0, static_cast<size_t>(p - 1)));
    if (!kopf.empty() && kopf.back() == ':') kopf.pop_back();
    auto mitte = [&](int laenge) { return l.links + (l.rechts - l.links - laenge + 1) / 2; };
    schreiben(z, l.zeile, mitte(static_cast<int>(kopf.size())), kopf);
    zeile = l.zeile + 1;
    spalte = mitte(static_cast<int>(bild.size()));
    schreiben(z, zeile, spalte, bild);
    l.zeile += 2;
    l.spalte = l.links;
  } else {
    schreiben(z, l.zeile, l.spalte, t);
    spalte = l.spalte + p - 1;
    weiterruecken(l, n);
  }
  z.maske_geaendert = 1;
  if (!feldsatz(z, zeile, spalte, datei, name, f.length, f.decimals, 'D', "", "", "")) return 0;
  return z.feldanzahl;
}

/* The last row of the mask with text, 0 when it is blank. */
int letzte_textzeile(const Maskenzustand& z) {
  for (int r = z.letzte_zeile; r >= z.erste_zeile; --r) {
    if (z.maskenzeile[r].find_first_not_of(' ') != std::string::npos) return r;
  }
  return 0;
}

/* The push buttons of kinds 2 and 3. */
void knoepfe_setzen(Maskenzustand& z, const Stammdatenwahl& w, const std::string& programm) {
  int zeile;
  if (w.art == "3") {
    zeile = z.letzte_zeile - 1;
  } else {
    zeile = letzte_textzeile(z) + 4;
    if (zeile > z.letzte_zeile - 2) zeile = z.letzte_zeile - 1;
  }
  const int c = z.spaltenzahl, mitte = c / 2;
  const bool auswahl = w.auswahl == "J";
  int breite;
  std::vector<int> spalten;
  if (auswahl) {
    breite = std::min((c - 12) / 3, 15);
    auto setzen = [&](int abstand) {
      const double halb = breite / 2.0;
      spalten = {static_cast<int>(mitte - breite - abstand - halb + 1), static_cast<int>(mitte - halb + 1),
                 static_cast<int>(mitte + abstand + halb + 1)};
    };
    setzen(6);
    if (breite < 10 || spalten[0] == 1) {
      breite = (c - 8) / 3;
      setzen(4);
    }
  } else {
    breite = std::min((c - 6) / 2, 15);
    spalten = {mitte - breite - 2, mitte + 4};
  }
  const std::string m = std::to_string(z.maskennr);
  struct Knopf {
    std::string name, steuerung, suffix;
  };
  std::vector<Knopf> knoepfe = {
      {"BUTTON_" + m + "_WRITE$", "ZOLM_TYPE_01;;;;;", w.art == "2" ? ".WRITE.1" : ".WRITE"},
      {"BUTTON_" + m + "_DELETE$", "ZOLM_TYPE_02;;;;;", ".DELETE"},
      {"BUTTON_" + m + "_SELECT$", "ZOLM_TYPE_04;;;;;", ".SELECT"},
  };
  for (size_t i = 0; i < spalten.size(); ++i) {
    const int s = std::max(spalten[i], 1);
    schreiben(z, zeile, s, std::string(static_cast<size_t>(breite), '&'));
    z.maske_geaendert = 1;
    feldsatz(z, zeile, s, "", knoepfe[i].name, breite, -1, 'B', "", macroname(programm, z.maskennr, knoepfe[i].suffix),
             knoepfe[i].steuerung);
  }
}

/* Gathers one macro; its name is added to the result. */
void macro_ausgeben(const Ziel& ziel, Aenderungen& a, const std::string& name, const std::vector<std::string>& zeilen,
                    Ergebnis& e) {
  if (ziel.macros == nullptr) return;
  macro_vormerken(a, name, zeilen);
  e.macros.push_back(name);
}

/* The names from the descriptions that the macros hold must be names of
** the macro language. */
std::string namen_pruefen(const Programmlage& p) {
  auto fehlerhaft = [](const std::string& n) { return "Name " + n + " ist im Macro nicht verwendbar"; };
  if (!name_verwendbar(p.datei)) return fehlerhaft(p.datei);
  for (const zdesc::FieldDesc& f : p.beschreibung.fields) {
    if (!name_verwendbar(f.name)) return fehlerhaft(p.datei + "." + f.name);
  }
  if (p.wahl->art == "3") {
    const std::string u = ohne_blanks_hinten(p.wahl->unterdatei);
    if (!name_verwendbar(u)) return fehlerhaft(u);
    for (const zdesc::FieldDesc& f : p.unterbeschreibung.fields) {
      if (!name_verwendbar(f.name)) return fehlerhaft(u + "." + f.name);
    }
  }
  return {};
}

/* The emission driver: the macros in their order and the "MM" record of
** the mask macro, gathered into the command's changes and stored with
** them (by the caller when it gathers them, ziel.einheit). */
void ausgeben(const Programmlage& p, const Ziel& ziel, Ergebnis& e) {
  const std::vector<Macro> macros = macros_bilden(p, &e.meldung);
  if (macros.empty()) return;
  Aenderungen eigene;
  Aenderungen& a = ziel.einheit ? *ziel.einheit : eigene;
  for (const Macro& m : macros) {
    const std::string name = macroname(p.programm, p.maske, m.suffix);
    macro_ausgeben(ziel, a, m.suffix.empty() ? ohne_blanks_hinten(name) : name, m.zeilen, e);
    if (!m.suffix.empty()) continue;
    std::string satz = zdesc::prog_record(p.maske, "MM", 0, 0);
    zdesc::prog_set_data(satz, name);
    satz_vormerken(a, satz);
  }
  if (ziel.einheit == nullptr) e.meldung = aenderungen_speichern(eigene, ziel);
}

}  // namespace

std::string feldbild(const zdesc::FieldDesc& f, char dateityp, char dezimalpunkt) {
  const int laenge = f.length;
  if (f.type == 'D') return laenge == 6 ? "^^.^^.^^" : "^^.^^.^^^^";
  if (f.type == 'A') return std::string(static_cast<size_t>(std::max(laenge, 0)), '&');
  int breite = laenge;
  const int d = f.decimals;
  if (dateityp == 'C' && f.type == 'N') {
    const std::string& t = f.text;
    if (t.rfind("INTTYPE", 0) == 0) breite = 6;
    if (t.rfind("LONGTYPE", 0) == 0) breite = 12;
    if (t.rfind("FLOATTYPE", 0) == 0) breite = 9;
    if (t.rfind("DOUBLETYPE", 0) == 0 || t.rfind("DECIMALTYPE", 0) == 0) breite = 15;
  } else if (dateityp == 'D' && d > 0) {
    breite -= 1;
  }
  if (breite < 1) breite = 1;
  std::string b(static_cast<size_t>(breite), '$');
  for (int i = std::max(breite - d - 1, 0); i < breite; ++i) b[static_cast<size_t>(i)] = '#';
  if (d > 0) {
    if (d >= breite) {
      b.insert(0, 1, dezimalpunkt);
    } else {
      b.insert(static_cast<size_t>(breite - d), 1, dezimalpunkt);
    }
  }
  return b;
}

Ergebnis stammdaten_erzeugen(Maskenzustand& z, const Stammdatenwahl& w, const Ziel& ziel) {
  Ergebnis e;
  const std::string datei = ohne_blanks_hinten(w.datei);
  zdesc::FileDescription d;
  zdesc::read_description(ziel.dateibeschreibung, datei, &d);
  if (d.keys.empty()) {
    e.meldung = beschreibung_fehlerhaft(datei);
    fehler(e.meldung);
    return e;
  }
  const zdesc::KeyDesc& k = d.keys[0];
  const bool programm = w.art == "2" || w.art == "3";
  Programmlage p;
  p.wahl = &w;
  p.programm = ohne_blanks_hinten(ziel.programm);
  p.maske = z.maskennr;
  p.datei = datei;
  p.dezimalpunkt = z.dezimalpunkt;
  p.beschreibung = d;
  if (w.art == "3") {
    zdesc::read_description(ziel.dateibeschreibung, ohne_blanks_hinten(w.unterdatei), &p.unterbeschreibung);
  }
  /* names that would not compile stop the generation before anything is placed */
  if (programm) {
    e.meldung = namen_pruefen(p);
    if (!e.meldung.empty()) {
      fehler(e.meldung);
      return e;
    }
  }

  Lage l;
  l.z = &z;
  l.links = z.erste_spalte;
  l.rechts = z.letzte_spalte;
  int start = z.erste_zeile + (z.fenstermaske == "J" ? 1 : 0);
  if (z.fenstermaske != "J" && z.masken_titel.find_first_not_of(' ') != std::string::npos) start = 3;
  l.zeile = start;
  l.spalte = l.links;
  l.letzte = w.art == "1" ? z.letzte_zeile : w.art == "2" ? z.letzte_zeile - 3 : std::min(20, z.letzte_zeile - 3);
  if (l.letzte - start < 3) {
    e.meldung = OEM("Diese Maske enthält zuwenig Zeilen für die;Erzeugung einer Stammdatenverwaltung");
    e.zuwenig_zeilen = true;
    return e;
  }
  const std::string m_disable = macroname(ziel.programm, z.maskennr, ".DISABLE");
  const std::string m_read = macroname(ziel.programm, z.maskennr, ".READ");

  /* the key fields */
  l.raster = 0;
  std::vector<int> schluesselteile;
  for (int i = 0; i < 9; ++i) {
    if (k.parts[i] == 0) continue;
    const zdesc::FieldDesc* f = feld_nummer(d, k.parts[i]);
    if (f == nullptr) {
      e.meldung = beschreibung_fehlerhaft(datei);
      fehler(e.meldung);
      return e;
    }
    schluesselteile.push_back(k.parts[i]);
    p.schluessel.push_back(*f);
    const int nr = feld_setzen(l, *f, datei, d.file_type, true);
    e.erzeugt = true;
    if (nr == 0) continue;
    ++e.schluessel_anzahl;
    if (!programm) continue;
    zmask::at_put(z.at_texte[nr], zmask::at_macro_before, m_disable);
    if (i == 8 || k.parts[i + 1] == 0) zmask::at_put(z.at_texte[nr], zmask::at_macro_after, m_read);
  }
  p.schluessel_anzahl = e.schluessel_anzahl;
  auto ist_schluessel = [&](int nr) {
    return std::find(schluesselteile.begin(), schluesselteile.end(), nr) != schluesselteile.end();
  };

  /* counting the fields from the first field number on */
  const int erstes = w.erstes_feld <= 0 ? 1 : w.erstes_feld;
  int anzahl = 0, daten = 0;
  for (const zdesc::FieldDesc& f : d.fields) {
    if (f.sequence < erstes) continue;
    ++anzahl;
    if (ist_schluessel(f.sequence)) continue;
    ++daten;
    std::string n = ohne_blanks_hinten(f.name);
    int lang = static_cast<int>(n.size()) - (n.find('$') != std::string::npos ? 1 : 0);
    l.h = std::max(l.h, lang);
  }
  if (feld_nummer(d, erstes) == nullptr) anzahl = daten = 0;

  /* the data fields: the layout chosen from the rows left */
  l.zeile += 2;
  l.spalte = l.links;
  const int s = l.zeile;
  if (l.letzte >= daten + s - 1) {
    l.raster = 1;
  } else if (l.h > 15 || l.letzte >= daten / 2.0 + s || z.fenstermaske == "J") {
    l.raster = 2;
  } else if (l.letzte >= daten / 3.0 + s) {
    l.raster = 3;
  } else {
    l.raster = 0;
  }
  e.raster = l.raster;
  const std::string m_fenr = macroname(ziel.programm, z.maskennr, ".FENR");
  const std::string m_pos = macroname(ziel.programm, z.maskennr, ".POSITIONEN");
  for (int j = erstes; j <= erstes + anzahl - 1; ++j) {
    if (ist_schluessel(j)) continue;
    const zdesc::FieldDesc* f = feld_nummer(d, j);
    if (f == nullptr) {
      e.meldung = beschreibung_fehlerhaft(datei);
      fehler(e.meldung);
      return e;
    }
    const int nr = feld_setzen(l, *f, datei, d.file_type, false);
    e.erzeugt = true;
    if (nr == 0) continue;
    ++e.daten_anzahl;
    if (!programm) continue;
    zmask::at_put(z.at_texte[nr], zmask::at_macro_before, m_fenr);
    if (w.art == "3" && j == erstes + anzahl - 1) zmask::at_put(z.at_texte[nr], zmask::at_macro_after, m_pos);
  }
  e.erzeugt = true;
  if (!programm) return e;

  p.letzte_textzeile = letzte_textzeile(z);
  p.letzte_zeile = z.letzte_zeile;
  knoepfe_setzen(z, w, ziel.programm);
  ausgeben(p, ziel, e);
  return e;
}

}  // namespace zappgen
