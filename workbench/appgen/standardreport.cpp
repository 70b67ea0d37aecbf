/*
** The standard report: a report over one file in the order of one of its
** keys, started from the mask it was generated on.
**
** On the mask: a "Von" block with the file's key fields and a "Bis" block
** with the auxiliary fields REP_BIS_j, the output file REP_DATEI$, the check
** box "Druck-Vorschau" and the push button "&Druck starten" that runs the
** print macro. In the program description: the mask's "RP" records (the
** dialog's choices) and the report itself, a head section (title line with
** date, time and page, the column headings, a line of dashes), one data
** section and an end section with the sums, its field records and its
** "RR" head. In the macro library: the print macro, the new-page macro of
** the head and the range check of the data line.
*/
#include <algorithm>
#include <cstdio>
#include <functional>

#include "platform/oemtext.h"
#include "workbench/appgen/generator.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/reportrec.h"
#include "workbench/descriptions/savelog.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"

namespace zappgen {

using zmask::Maskenzustand;

namespace {

using zshell::ohne_blanks_hinten;

constexpr int kDruckfelderMax = 30;

std::string ziffern(int zahl, int breite) {
  char b[16];
  std::snprintf(b, sizeof b, "%0*d", breite, zahl);
  return b;
}

std::string blanks(size_t n) { return std::string(n, ' '); }

std::string aufgefuellt(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

std::string fehlerhaft(const std::string& datei) {
  return "Datei-Beschreibung " + ohne_blanks_hinten(datei) + " ist fehlerhaft.";
}

/* The key description of the report's key, null when it is missing. */
const zdesc::KeyDesc* schluessel(const zdesc::FileDescription& d, int nr) {
  if (nr < 0 || nr >= static_cast<int>(d.keys.size())) return nullptr;
  return &d.keys[static_cast<size_t>(nr)];
}

const zdesc::FieldDesc* nach_name(const zdesc::FileDescription& d, const std::string& name) {
  for (const zdesc::FieldDesc& f : d.fields) {
    if (ohne_blanks_hinten(f.name) == ohne_blanks_hinten(name)) return &f;
  }
  return nullptr;
}

std::string programmname(const Ziel& ziel) { return ohne_blanks_hinten(ziel.programm); }

/* Gathers one macro of the report; its name is added to the result. */
void macro_ausgeben(const Ziel& ziel, Aenderungen& a, const std::string& name, const std::vector<std::string>& zeilen,
                    Ergebnis& e) {
  if (ziel.macros == nullptr) return;
  macro_vormerken(a, name, zeilen);
  e.macros.push_back(name);
}

/* ------------------------------------------------------------ the mask */

/* The picture of a key field in the selection blocks. */
std::string schluesselbild(const zdesc::FieldDesc& f, char dateityp, char dezimalpunkt) {
  int laenge = f.length;
  if (f.type == 'A') return std::string(static_cast<size_t>(std::max(laenge, 0)), '&');
  if (f.type == 'D') return laenge == 6 ? "^^.^^.^^" : "^^.^^.^^^^";
  if (dateityp == 'C') {
    static const struct {
      const char* wort;
      int laenge;
    } typen[] = {{"INTTYPE", 6}, {"LONGTYPE", 12}, {"FLOATTYPE", 9}, {"DOUBLETYPE", 15}, {"DECIMALTYPE", 15}};
    for (const auto& t : typen) {
      if (f.text.rfind(t.wort, 0) == 0) laenge = t.laenge;
    }
  }
  const int d = f.decimals;
  if (d > 0 && dateityp == 'D') --laenge;
  std::string b(static_cast<size_t>(std::max(laenge - d - 1, 0)), '$');
  b += '#';
  if (d > 0) b += std::string(1, dezimalpunkt) + std::string(static_cast<size_t>(d), '#');
  return b;
}

/* Text into row r from column c, overwriting, cut at the mask's width. */
void schreiben(Maskenzustand& z, int r, int c, const std::string& t) {
  std::string& zeile = z.maskenzeile[r];
  for (size_t i = 0; i < t.size(); ++i) {
    const size_t p = static_cast<size_t>(c - 1) + i;
    if (p < zeile.size() && static_cast<int>(p) < z.letzte_spalte) zeile[p] = t[i];
  }
  z.maske_geaendert = 1;
}

/* A new field on the mask: empty, or at the maximum the designer's message
** (shown). */
std::string feld(Maskenzustand& z, int zeile, int spalte, const std::string& datei, const std::string& name, int laenge,
          int nachkomma, char art, const std::string& nach, const std::string& beschriftung) {
  if (z.feldanzahl >= std::min(z.felder_max, zmask::kFelderMax)) return zmask::maskenfelder_max_meldung(z);
  zmask::feld_anhaengen(z, zmask::at_position(zeile, spalte), zmask::feldvorgaben());
  std::string& t = z.at_texte[z.feldanzahl];
  zmask::at_put(t, zmask::at_order, ziffern(z.feldanzahl, 3));
  zmask::at_put(t, zmask::at_file, datei);
  zmask::at_put(t, zmask::at_field, name);
  zmask::at_put(t, zmask::at_length, ziffern(laenge, 3));
  if (nachkomma >= 0) zmask::at_put(t, zmask::at_decimals, ziffern(nachkomma, 2));
  zmask::at_put(t, zmask::at_kind, std::string(1, art));
  if (!nach.empty()) zmask::at_put(t, zmask::at_macro_after, aufgefuellt(nach, 32));
  zmask::at_set_mark(t, 'X');
  if (!beschriftung.empty()) {
    t.resize(zmask::at_text_pos - 1, ' ');
    t += beschriftung;
  }
  z.attribute_geaendert = 1;
  return {};
}

/* ------------------------------------------------------------ the report records */

/* The report being written: its number, the counters and the order
** number; its records gathered into the command's changes. */
struct Bericht {
  const Reportwahl* w;
  Aenderungen* a;
  std::string datei;
  int reihenfolge = 0;
  std::string meldung;
};

bool satz_schreiben(Bericht& b, const std::string& satz) {
  satz_vormerken(*b.a, satz);
  return true;
}

/* A layout line of a section; a blank line is not written. */
bool zeile_schreiben(Bericht& b, char abschnitt, int zeile, const std::string& text) {
  if (text.find_first_not_of(' ') == std::string::npos) return true;
  for (const std::string& s : zdesc::report_line_records(b.w->nummer, abschnitt, zeile, text, b.w->breite)) {
    if (!satz_schreiben(b, s)) return false;
  }
  return true;
}

/* A field record of a section at (line, column). */
bool feld_schreiben(Bericht& b, char abschnitt, int zeile, int spalte, const std::string& name, int laenge,
                    int nachkomma, char art, char gruppe, const std::string& leerzeilen, const std::string& macro) {
  /* the head fields (kind H) belong to no file */
  std::string e = zdesc::report_entry_new(ziffern(zeile, 2) + ziffern(spalte, 3), art, art == 'H' ? "" : b.datei,
                                          name, gruppe, macro);
  zdesc::entry_set_part(e, 34, 36, ziffern(laenge, 3));
  zdesc::entry_set_part(e, 37, 38, ziffern(nachkomma, 2));
  zdesc::entry_set_part(e, 41, 42, leerzeilen);
  zdesc::entry_set_part(e, 75, 77, ziffern(++b.reihenfolge, 3));
  return satz_schreiben(b, zdesc::field_record_from_entry(b.w->nummer, abschnitt, zeile, e));
}

}  // namespace

bool report_schluessel(int n, int nummer, std::vector<std::string>* keys, zdesc::Status* st) {
  std::string satz, key;
  const zdesc::LibraryDef& def = *zdesc::lib_def(n);
  *st = zdesc::lib_start(n, 1, zdesc::prog_key(nummer, "  ", 0, 0), &satz, &key);
  while (st->ok() && zdesc::get(def, satz, "number") == ziffern(nummer, 3)) {
    keys->push_back(zdesc::key_of(def, satz, 1));
    *st = zdesc::lib_next(n, 1, &satz, &key);
  }
  if (st->missing()) *st = {};
  return st->ok();
}

std::string report_loeschen(int n, int nummer) {
  Halten h;
  if (!report_halten(n, nummer, &h)) return "Report ist gesperrt";
  std::vector<std::string> keys;
  zdesc::Status st;
  if (report_schluessel(n, nummer, &keys, &st)) {
    zdesc::Journal j;
    j.n = n;
    st = zdesc::save_whole(j, {}, keys);
  }
  freigeben(h);
  if (st.ok()) return {};
  return "Fehler " + std::to_string(st.a) + " " + std::to_string(st.b) + OEM(" beim Löschen von Report Nr. ") +
         std::to_string(nummer);
}

std::string report_einstellungen_loeschen(int maske, int beschreibung) {
  const zdesc::LibraryDef& def = *zdesc::lib_def(beschreibung);
  Aenderungen a;
  std::string satz, key;
  zdesc::Status st = zdesc::lib_start(beschreibung, 1, zdesc::prog_key(maske, "RP", 0, 0), &satz, &key);
  while (st.ok() && zdesc::get(def, satz, "number") == ziffern(maske, 3) && zdesc::get(def, satz, "type") == "RP") {
    loeschen_vormerken(a, zdesc::key_of(def, satz, 1));
    st = zdesc::lib_next(beschreibung, 1, &satz, &key);
  }
  Ziel ziel;
  ziel.beschreibung = beschreibung;
  return aenderungen_speichern(a, ziel);
}

namespace {

/* The picture of a list entry's field and its description, or null with
** the file-error box shown. */
const zdesc::FieldDesc* druckfeld(Bericht& b, const zdesc::FileDescription& d, const Druckfeld& f, char dp,
                                  std::string* bild) {
  const zdesc::FieldDesc* fd = nach_name(d, f.name);
  if (fd == nullptr) {
    zdesc::hooks.file_error("READ zolmdlib", 1, 0);
    b.meldung = "READ zolmdlib";
    return nullptr;
  }
  *bild = feldbild(*fd, d.file_type, dp);
  return fd;
}

/* A picture shorter than 3 widened to 3 (w is the width it must take): one
** character stands in the middle (*versatz 1), two get a blank behind. */
std::string verbreitert(std::string bild, int w, int* versatz) {
  *versatz = 0;
  if (w == 1) {
    *versatz = 1;
    return " " + bild + " ";
  }
  if (w == 2) return aufgefuellt(bild, 2) + " ";
  return bild;
}

}  // namespace

/* ------------------------------------------------------------ the list, the checks */

namespace {

/* The number of list lines: 30 when the file has a field of number 30;
** else its highest field number below 30 (a file of fewer fields lists
** them all; numbers above a gap that spans 30 are not offered); 30 for a
** file whose fields all lie above 30. */
int druckzeilen(const zdesc::FileDescription& d) {
  bool hat_letzte = false, hoeher = false;
  int darunter = 0;
  for (const zdesc::FieldDesc& f : d.fields) {
    if (f.sequence == kDruckfelderMax) hat_letzte = true;
    if (f.sequence > kDruckfelderMax) hoeher = true;
    if (f.sequence < kDruckfelderMax) darunter = std::max(darunter, f.sequence);
  }
  if (hat_letzte) return kDruckfelderMax;
  return darunter > 0 ? darunter : hoeher ? kDruckfelderMax : 0;
}

}  // namespace

std::vector<Druckfeld> druckfelder_vorgeben(const zdesc::FileDescription& d, bool alle) {
  const int n = druckzeilen(d);
  std::vector<Druckfeld> liste(static_cast<size_t>(n));
  if (!alle) return liste;
  for (int i = 1; i <= n; ++i) {
    const zdesc::FieldDesc* f = feld_nummer(d, i);
    if (f == nullptr) continue;
    Druckfeld& e = liste[static_cast<size_t>(i - 1)];
    e.nr = i;
    e.name = ohne_blanks_hinten(f->name);
    e.ueberschrift = zshell::feld_ueberschrift(e.name);
  }
  return liste;
}

std::string reportbreite_pruefen(int breite) {
  if (breite >= 32 && breite <= zdesc::kReportWidthMax) return {};
  const std::string m = OEM("Zulässige Werte: 32 ... 255");
  zdesc::hooks.error_box(m.c_str());
  return m;
}

std::string reportnummer_pruefen(int n, int nummer, bool* vorhanden) {
  *vorhanden = false;
  char art = 0, besitzer = 0;
  zdesc::object_kind(n, nummer, &art);
  zdesc::number_owner(n, nummer, &besitzer);
  std::string m;
  /* a dialog's number is refused as well: clearing the report would delete
  ** the dialog's records */
  if (art == 'M') m = "Die Nummer " + std::to_string(nummer) + OEM(" ist bereits für eine Maske vergeben.");
  if (art != 'M' && besitzer == 'D') {
    m = "Die Nummer " + std::to_string(nummer) + OEM(" ist bereits für einen Dialog vergeben.");
  }
  if (!m.empty()) {
    zdesc::hooks.error_box(m.c_str());
    return m;
  }
  *vorhanden = art == 'R' || besitzer == 'R';
  return {};
}

/* ------------------------------------------------------------ the macros */

std::vector<std::string> report_druckmacro(const Reportwahl& w) {
  const std::string datei = ohne_blanks_hinten(w.datei);
  std::vector<std::string> z = {
      "LOCAL SICH_RECORD$",
      "",
      "SICH_RECORD$ = RECORD$(" + datei + ") /* Sichern aktuelle Maskendateifelder",
      "#IF GEN_WINDOWS",
      "IF NOT ISSPACE(REP_DATEI$)",
      "THEN DISABLE GR_LPGDI /* Kein grafischer Druck",
      "     PRINTER = REP_DATEI$",
      "ELSE ENABLE GR_LPGDI  /* grafischer Druck",
      "     IF REP_DRUCK_VORSCHAU$ = CHR$(ZOLM_CHECKBOX_Y)",
      "     THEN LP_AUTORECORDER_ON",
      "     ELSE LP_AUTORECORDER_OFF",
      "          H% = 0",
      "          CALL __WINPRINT(&H%)",
      "          IF H% = 0 THEN QUIT ENDIF /* Druck wurde abgebrochen",
      "     ENDIF",
      "ENDIF",
      "#ELSE",
      "PRINTER = REP_DATEI$",
      "#ENDIF",
      OEM("MESSAGE = \"Druck läuft\""),
  };
  const std::string& c = w.druckcodes;
  for (size_t p = 0; p < c.size(); p += 3) {
    const std::string gruppe = c.substr(p, 3);
    if (gruppe.find_first_not_of(' ') == std::string::npos) continue;
    z.push_back("LPRINT CHR$(" + std::to_string(std::atoi(gruppe.c_str())) + ");");
  }
  for (const std::string& s :
       {"REPORT #" + std::to_string(w.nummer), std::string("LPRINT CHR$(12);"), std::string("PRINTER = \"\""),
        std::string("#IF GEN_WINDOWS"),
        std::string("IF REP_DRUCK_VORSCHAU$ = CHR$(ZOLM_CHECKBOX_Y) AND ISSPACE(REP_DATEI$)"),
        std::string("THEN LP_AUTORECORDER_OFF"), std::string("ENDIF"), std::string("#ENDIF"),
        std::string("MESSAGE = \"\""), "RECORD(" + datei + ") = SICH_RECORD$", std::string("GOTO #.1")}) {
    z.push_back(s);
  }
  return z;
}

std::vector<std::string> report_neue_seite() { return {"IF PAGE > 1", "THEN LPRINT CHR$(12);", "ENDIF"}; }

std::vector<std::string> report_datenmacro(const Reportwahl& w, const zdesc::FileDescription& d, std::string* fehler) {
  const std::string datei = ohne_blanks_hinten(w.datei);
  const zdesc::KeyDesc* k = schluessel(d, w.schluessel);
  std::vector<std::string> z;
  for (int j = 1; k != nullptr && j <= 9; ++j) {
    if (k->parts[j - 1] == 0) continue;
    const zdesc::FieldDesc* f = feld_nummer(d, k->parts[j - 1]);
    if (f == nullptr) {
      k = nullptr;
      break;
    }
    const std::string name = datei + "." + ohne_blanks_hinten(f->name);
    const std::string bis = "REP_BIS_" + std::to_string(j) + (f->type == 'A' ? "$" : "");
    /* an empty "Bis" bounds nothing from this key field on: the record is
    ** printed, up to the end of the file */
    z.push_back(f->type == 'A' ? "IF ISSPACE(" + bis + ") THEN QUIT ENDIF" : "IF " + bis + " = 0 THEN QUIT ENDIF");
    z.push_back("IF " + name + " > " + bis + " THEN ENDREP ENDIF");
    z.push_back("IF " + name + " < " + bis + " THEN QUIT ENDIF");
  }
  if (k == nullptr) {
    if (fehler) *fehler = fehlerhaft(datei);
    return {};
  }
  return z;
}

/* ------------------------------------------------------------ the steps */

std::string report_auswahlfelder(Maskenzustand& z, const Reportwahl& w, const Ziel& ziel, Aenderungen& a,
                                 Ergebnis& e) {
  const std::string datei = ohne_blanks_hinten(w.datei);
  const char dp = z.dezimalpunkt.empty() ? ',' : z.dezimalpunkt[0];
  auto abbruch = [&](const std::string& m) {
    zdesc::hooks.error_box(m.c_str());
    return m;
  };
  zdesc::FileDescription d;
  zdesc::read_description(ziel.dateibeschreibung, datei, &d);
  const zdesc::KeyDesc* k = schluessel(d, w.schluessel);
  if (k == nullptr) return abbruch(fehlerhaft(datei));
  const bool fenster = z.fenstermaske == "J";
  int r0 = z.erste_zeile;
  if (!fenster && z.masken_titel.find_first_not_of(' ') != std::string::npos) r0 = 3;
  std::vector<int> teile;
  for (int j = 1; j <= 9; ++j) {
    if (k->parts[j - 1] != 0) teile.push_back(j);
  }
  const int anzahl = static_cast<int>(teile.size());
  if (z.letzte_zeile - r0 + 1 < 2 * anzahl + 2) {
    return abbruch(OEM("Diese Maske hat zuwenig Zeilen für die;Erzeugung der notwendigen Eingabefelder.;Es werden ") +
                   std::to_string(r0 + 2 * anzahl + 1) + OEM(" Zeilen benötigt."));
  }
  int von = (z.grafikmodus == 0 && !fenster) ? 3 : r0;
  int bis = von + anzahl + 1;
  if (bis + anzahl >= z.letzte_zeile) bis = von + anzahl;
  int m = 0;
  for (int j : teile) {
    const zdesc::FieldDesc* f = feld_nummer(d, k->parts[j - 1]);
    if (f == nullptr) return abbruch(fehlerhaft(datei));
    std::string n = ohne_blanks_hinten(f->name);
    if (!n.empty() && n.back() == '$') n.pop_back();
    m = std::max(m, static_cast<int>(n.size()));
  }
  const int breite = z.letzte_spalte - z.erste_spalte + 1;
  const int links = z.erste_spalte;
  bool erstes = true;
  for (int j : teile) {
    const zdesc::FieldDesc& f = *feld_nummer(d, k->parts[j - 1]);
    const std::string name = ohne_blanks_hinten(f.name);
    std::string label = erstes ? "Von " : "    ";
    label += aufgefuellt(zshell::feld_ueberschrift(name.substr(0, static_cast<size_t>(m))), static_cast<size_t>(m));
    label += "  ";
    const std::string bild = schluesselbild(f, d.file_type, dp);
    std::string zeile = label + bild;
    if (static_cast<int>(zeile.size()) > breite) {
      return abbruch(OEM("Diese Maske hat zuwenig Spalten für die;Erzeugung der notwendigen Eingabefelder."));
    }
    schreiben(z, von, links, zeile);
    if (erstes) zeile.replace(0, 3, "Bis");
    schreiben(z, bis, links, zeile);
    const int c = links + m + 6;
    const std::string hilfsname = "REP_BIS_" + std::to_string(j) + (f.type == 'A' ? "$" : "");
    std::string voll = feld(z, von, c, datei, name, f.length, f.decimals, 'D', "", "");
    if (voll.empty()) voll = feld(z, bis, c, "", hilfsname, f.length, f.decimals, 'H', "", "");
    if (!voll.empty()) return voll;
    erstes = false;
    ++von;
    ++bis;
    ++e.schluessel_anzahl;
  }
  int s = bis + 4;
  if (s > z.letzte_zeile) s = z.letzte_zeile - 1;
  schreiben(z, s, links, std::string("Ausgabe in Datei  ") + std::string(40, '&'));
  std::string voll = feld(z, s, links + 18, "", "REP_DATEI$", 40, -1, 'H', "", "");
  if (!voll.empty()) return voll;
  s = std::min(s + 2, z.letzte_zeile);
  schreiben(z, s, links, " &" + blanks(26) + std::string(20, '&'));
  voll = feld(z, s, links + 1, "", "REP_DRUCK_VORSCHAU$", 1, -1, 'C', "", "Druck-Vorschau");
  if (!voll.empty()) return voll;
  const std::string druckmacro = programmname(ziel) + ".REPORT." + std::to_string(z.maskennr);
  voll = feld(z, s, links + 28, "", "", 20, -1, 'B', druckmacro, "&Druck starten");
  if (!voll.empty()) return voll;
  e.erzeugt = true;
  macro_ausgeben(ziel, a, druckmacro, report_druckmacro(w), e);
  return {};
}

std::string report_einstellungen_schreiben(int maske, const Reportwahl& w, int beschreibung, Aenderungen& a) {
  std::vector<std::pair<std::pair<int, int>, std::string>> saetze;
  saetze.push_back({{0, 0},
                    aufgefuellt(w.datei, 8) + std::to_string(w.schluessel % 10) + ziffern(w.nummer % 1000, 3)});
  saetze.push_back({{0, 1}, ziffern(w.laenge % 1000, 3) + ziffern(w.breite % 1000, 3)});
  saetze.push_back({{0, 2}, w.druckcodes});
  saetze.push_back({{0, 3}, w.ueberschrift});
  const bool alle = w.alle_felder == "J";
  std::string zeile4(90, '0'), summen, gruppe_j, gruppe_2;
  for (size_t i = 0; i < w.felder.size() && i < kDruckfelderMax; ++i) {
    const Druckfeld& f = w.felder[i];
    if (!alle) zeile4.replace(3 * i, 3, ziffern(f.nr, 3));
    if (f.summe == "J") summen += ziffern(f.nr, 3);
    if (f.gruppe == "J") gruppe_j += ziffern(f.nr, 3);
    if (f.gruppe == "2") gruppe_2 += ziffern(f.nr, 3);
  }
  auto gepackt = [](const std::string& s) { return s + std::string(90 - std::min<size_t>(s.size(), 90), '0'); };
  saetze.push_back({{0, 4}, zeile4 + (alle ? "J" : "N")});
  saetze.push_back({{0, 5}, gepackt(summen)});
  saetze.push_back({{0, 6}, gepackt(gruppe_j)});
  saetze.push_back({{0, 7}, gepackt(gruppe_2)});
  for (const Druckfeld& f : w.felder) {
    const std::string s = "1" + ziffern(f.nr % 1000, 3);
    saetze.push_back({{std::stoi(s.substr(0, 2)), std::stoi(s.substr(2))}, ohne_blanks_hinten(f.ueberschrift)});
  }
  for (const auto& [schluessel_teile, daten] : saetze) {
    std::string satz;
    bool da = false;
    const zdesc::Status st = zdesc::prog_read(beschreibung, maske, "RP", schluessel_teile.first,
                                              schluessel_teile.second, &satz, &da);
    if (!st.ok() && !st.missing()) {
      zdesc::hooks.file_error("READ Programmbeschreibung", st.a, st.b);
      return "READ Programmbeschreibung";
    }
    zdesc::prog_set_data(satz, daten);
    satz_vormerken(a, satz);
  }
  /* heading records of an earlier, longer list */
  const int n = static_cast<int>(w.felder.size());
  for (int zeile = n + 1; zeile <= 99; ++zeile) {
    std::string satz;
    bool da = false;
    zdesc::prog_read(beschreibung, maske, "RP", 1, zeile, &satz, &da);
    if (da) loeschen_vormerken(a, zdesc::prog_key(maske, "RP", 1, zeile));
  }
  return {};
}

std::string report_beschreibung_schreiben(const Reportwahl& w, const Ziel& ziel, char dp, Aenderungen& a,
                                          Ergebnis& e) {
  /* every record of the number goes, but those written anew */
  std::vector<std::string> alt;
  zdesc::Status st;
  if (!report_schluessel(ziel.beschreibung, w.nummer, &alt, &st)) {
    const std::string loeschfehler = "Fehler " + std::to_string(st.a) + " " + std::to_string(st.b) +
                                     OEM(" beim Löschen von Report Nr. ") + std::to_string(w.nummer);
    zdesc::hooks.error_box(loeschfehler.c_str());
    return loeschfehler;
  }
  for (const std::string& k : alt) loeschen_vormerken(a, k);
  Bericht b;
  b.w = &w;
  b.a = &a;
  b.datei = ohne_blanks_hinten(w.datei);
  zdesc::FileDescription d;
  zdesc::read_description(ziel.dateibeschreibung, b.datei, &d);
  const int breite = w.breite;
  const std::string programm = programmname(ziel);

  /* the head section: title line, headings, dashes */
  std::string titel = ohne_blanks_hinten(w.ueberschrift).substr(0, static_cast<size_t>(breite));
  titel = aufgefuellt(titel, static_cast<size_t>(breite));
  titel.replace(static_cast<size_t>(breite - 24), 24, "&&&&&&&& &&&&& Seite $$#");
  if (!zeile_schreiben(b, 'K', 1, titel)) return b.meldung;
  const std::string neue_seite = programm + ".REPORT.NEUE.SEITE";
  macro_ausgeben(ziel, a, neue_seite, report_neue_seite(), e);
  if (!feld_schreiben(b, 'K', 1, breite - 23, "DATEG$", 8, 0, 'H', 'N', "00", aufgefuellt(neue_seite, 32)) ||
      !feld_schreiben(b, 'K', 1, breite - 14, "TIME$", 5, 0, 'H', 'N', "00", "") ||
      !feld_schreiben(b, 'K', 1, breite - 2, "PAGE", 3, 0, 'H', 'N', "00", "")) {
    return b.meldung;
  }
  /* Every column is at least as wide as its heading, so a heading always
  ** fits into the first heading line: the second and third lines of a
  ** column heading stay blank and are never written. */
  int zaehler = 3;
  std::string kopf;
  auto kopf_schreiben = [&] {
    if (kopf.find_first_not_of(' ') == std::string::npos) return true;
    return zeile_schreiben(b, 'K', zaehler++, kopf);
  };
  std::string bild;
  for (const Druckfeld& f : w.felder) {
    if (f.name.empty()) continue;
    if (druckfeld(b, d, f, dp, &bild) == nullptr) return b.meldung;
    const std::string u = ohne_blanks_hinten(f.ueberschrift);
    const int wbreite = std::max({static_cast<int>(bild.size()), static_cast<int>(u.size()), 3});
    if (!kopf.empty() && static_cast<int>(kopf.size()) + wbreite + 1 > breite) {
      if (!kopf_schreiben()) return b.meldung;
      kopf.clear();
    }
    if (!kopf.empty()) kopf += ' ';
    kopf += aufgefuellt(u, static_cast<size_t>(wbreite));
  }
  if (!kopf_schreiben()) return b.meldung;
  if (!zeile_schreiben(b, 'K', zaehler, std::string(static_cast<size_t>(breite), '-'))) return b.meldung;
  zdesc::ReportHead h;
  h.lines[0] = zaehler;

  /* the data section: one line of pictures, broken at the width */
  const std::string datenmacro = programm + ".REPORT." + std::to_string(w.nummer) + ".DATEN";
  b.reihenfolge = 3;
  zaehler = 1;
  std::string zeile;
  auto zeile_umbrechen_wenn = [&](int wbreite, char abschnitt) {
    if (zeile.empty() || static_cast<int>(zeile.size()) + wbreite + 1 <= breite) return true;
    if (!zeile_schreiben(b, abschnitt, zaehler, zeile)) return false;
    if (zeile.find_first_not_of(' ') != std::string::npos) ++zaehler;
    zeile.clear();
    return true;
  };
  bool erstes = true;
  for (const Druckfeld& f : w.felder) {
    if (f.name.empty()) continue;
    const zdesc::FieldDesc* fd = druckfeld(b, d, f, dp, &bild);
    if (fd == nullptr) return b.meldung;
    const int wbreite = std::max(static_cast<int>(bild.size()), static_cast<int>(ohne_blanks_hinten(f.ueberschrift).size()));
    int versatz = 0;
    const std::string p = wbreite < 3 ? verbreitert(bild, wbreite, &versatz) : bild;
    if (!zeile_umbrechen_wenn(std::max(wbreite, 3), 'D')) return b.meldung;
    const int spalte = (zeile.empty() ? 1 : static_cast<int>(zeile.size()) + 2) + versatz;
    if (!zeile.empty()) zeile += ' ';
    zeile += p;
    const char gruppe = f.gruppe == "N" ? 'N' : 'J';
    const std::string leer = f.gruppe == "J" ? "99" : f.gruppe == "2" ? "02" : "  ";
    std::string macro;
    if (erstes) {
      std::string fehler;
      const std::vector<std::string> text = report_datenmacro(w, d, &fehler);
      if (!fehler.empty()) {
        zdesc::hooks.error_box(fehler.c_str());
        return fehler;
      }
      macro_ausgeben(ziel, a, datenmacro, text, e);
      macro = aufgefuellt(datenmacro, 32);
    }
    erstes = false;
    if (!feld_schreiben(b, 'D', zaehler, spalte, fd->name, fd->length, fd->decimals, 'D', gruppe, leer, macro)) {
      return b.meldung;
    }
  }
  if (!zeile_schreiben(b, 'D', zaehler, zeile)) return b.meldung;
  h.lines[1] = zeile.find_first_not_of(' ') == std::string::npos ? zaehler - 1 : zaehler;

  /* the end section: the sums under their columns, line 1 empty */
  zaehler = 2;
  zeile.clear();
  for (const Druckfeld& f : w.felder) {
    if (f.name.empty()) continue;
    const zdesc::FieldDesc* fd = druckfeld(b, d, f, dp, &bild);
    if (fd == nullptr) return b.meldung;
    const int wbreite = static_cast<int>(bild.size());
    int versatz = 0;
    const std::string p = wbreite < 3 ? verbreitert(bild, wbreite, &versatz) : bild;
    if (!zeile_umbrechen_wenn(std::max(wbreite, 3), 'E')) return b.meldung;
    const int spalte = (zeile.empty() ? 1 : static_cast<int>(zeile.size()) + 2) + versatz;
    if (!zeile.empty()) zeile += ' ';
    if (f.summe != "J") {
      zeile += blanks(p.size());
      continue;
    }
    zeile += p;
    if (!feld_schreiben(b, 'E', zaehler, spalte, fd->name, fd->length, fd->decimals, 'S', 'N', "00", "")) {
      return b.meldung;
    }
  }
  if (!zeile_schreiben(b, 'E', zaehler, zeile)) return b.meldung;
  h.lines[3] = zeile.find_first_not_of(' ') == std::string::npos ? zaehler - 1 : zaehler;

  /* the head record last (written whatever it held: the delete of the
  ** number's records gathered above must not take it) */
  h.length = w.laenge;
  h.width = breite;
  h.file = b.datei;
  h.key = w.schluessel;
  satz_schreiben(b, zdesc::rr_record(w.nummer, h));
  return {};
}

Ergebnis standardreport_erzeugen(Maskenzustand& z, const Reportwahl& w, const Ziel& ziel) {
  Ergebnis e;
  auto ende = [&](const std::string& m) {
    e.meldung = m;
    return e;
  };
  for (int r = z.erste_zeile; r <= z.letzte_zeile; ++r) {
    if (z.maskenzeile[r].find_first_not_of(' ') != std::string::npos) {
      const std::string m = "Ein Standardreport kann nur auf einer leeren Maske erzeugt werden.";
      zdesc::hooks.error_box(m.c_str());
      return ende(m);
    }
  }
  std::string m = reportbreite_pruefen(w.breite);
  if (!m.empty()) return ende(m);
  bool vorhanden = false;
  m = reportnummer_pruefen(ziel.beschreibung, w.nummer, &vorhanden);
  if (!m.empty()) return ende(m);
  /* the file and its key fields stand as names in the macros: a name the
  ** macro language does not take stops the generation before anything is
  ** placed */
  zdesc::FileDescription d;
  zdesc::read_description(ziel.dateibeschreibung, ohne_blanks_hinten(w.datei), &d);
  std::vector<std::string> namen = {ohne_blanks_hinten(w.datei)};
  if (const zdesc::KeyDesc* k = schluessel(d, w.schluessel)) {
    for (int teil : k->parts) {
      const zdesc::FieldDesc* f = teil != 0 ? feld_nummer(d, teil) : nullptr;
      if (f != nullptr) namen.push_back(namen[0] + "." + ohne_blanks_hinten(f->name));
    }
  }
  for (const std::string& n : namen) {
    if (name_verwendbar(n.substr(n.find('.') + 1))) continue;
    m = "Name " + n + " ist im Macro nicht verwendbar";
    zdesc::hooks.error_box(m.c_str());
    return ende(m);
  }
  /* the report's head held as the report designer holds it: a report that
  ** another workbench edits is not generated over */
  Halten h;
  if (!report_halten(ziel.beschreibung, w.nummer, &h)) return ende("Report ist gesperrt");
  /* the steps gather their records and macros; a step that fails ends the
  ** generation: what the steps before it gathered is stored, nothing of
  ** its own (never half a report) */
  Aenderungen a;
  const Maskenzustand vorher = z;
  auto schritt = [&](const std::function<std::string()>& f) {
    if (!m.empty()) return;
    Aenderungen vorher = a;
    m = f();
    if (!m.empty()) a = std::move(vorher);
  };
  const char dp = z.dezimalpunkt.empty() ? ',' : z.dezimalpunkt[0];
  schritt([&] { return report_auswahlfelder(z, w, ziel, a, e); });
  schritt([&] { return report_einstellungen_schreiben(z.maskennr, w, ziel.beschreibung, a); });
  schritt([&] { return report_beschreibung_schreiben(w, ziel, dp, a, e); });
  const std::string gespeichert = aenderungen_speichern(a, ziel);
  if (!gespeichert.empty()) {
    /* the fields and the button name what was not stored: off the mask */
    z = vorher;
    e.erzeugt = false;
    if (m.empty()) m = gespeichert;
  }
  freigeben(h);
  return ende(m);
}

}  // namespace zappgen
