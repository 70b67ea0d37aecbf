/*
** progstrp: the standard report generator of the mask designers (CALL
** PROGRAM "progstrp", the designer's key for "Standard-Report").
**
** One mask, the dialog "Standard-Report": file, key, report number, page
** length and width, heading, "all fields". Its values come from the mask's
** "RP" settings records at each start. "&OK" generates the report on the
** empty mask (standardreport_erzeugen) and ends the module; the designer
** redisplays the mask and saves it with the rest.
**
** Macros: 1 start, 2 nothing, 3 help page, 4 redraw; 10-13 the file field
** (14 DEL in its history), 17 OK, 30-32 the key field, 40-45 number (41
** the report list, 46 its delete), length and width; 50, 51 and 53 F12,
** DEL and RETURN in the print field list.
**
** OK first opens the print field list "Druck-Felder" over its work file
** (druckliste.cpp), preset from the file description: RETURN edits the
** line under the cursor while the list stays open, in four steps (field,
** sum, group change, and the heading typed right in the line's heading
** column; Esc goes back a step), DEL clears one after "Zeile löschen ? ",
** F12 saves, Esc leaves without saving. The saved list, compacted, is what
** the report is made of.
*/
#include <memory>
#include <string>
#include <vector>

#include "core/keycodes.h"
#include "masks/listen.h"
#include "platform/oemtext.h"
#include "values/zstring.h"
#include "workbench/appgen/generator.h"
#include "workbench/appgen/modulhilfen.h"
#include "workbench/appgen/progstrp.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/reportrec.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace zappgen {

using namespace zshell;
using zmask::Maskenzustand;

namespace {

enum { kFDatei = 1, kFSchluessel, kFNummer, kFLaenge, kFBreite, kFUeberschrift, kFAlle, kFOk };

/* The module's logical file of the macro library (directory, lock). */
constexpr int kMacroDatei = 193;

struct Variablen {
  STRING datei, ueberschrift, alle, alle_text;
  double schluessel = 0, nummer = 0, laenge = 60, breite = 80;
};
Variablen v;

struct Zustand {
  std::string druckcodes; /* kept from the settings records, no field shows them */
  char dateityp = ' ';
  int bestaetigt = 0; /* the existing report whose overwriting was confirmed */
  std::unique_ptr<zdesc::MacroLibrary> bibliothek;
  /* the print field list while it is edited */
  Arbeitsdatei arbeit;
  zdesc::FileDescription beschreibung;
  /* the lines of the open list (1..n; 0 unused), each as listenzeile */
  std::vector<STRING> zeilen;
  /* the fixed column widths of other lists, kept while the list is open */
  std::string spalten_aussen;
  bool gespeichert = false;
};
Zustand g;

Modul& modul();

const char* const kHilfeseite = "KAP_2B\\004_Gestalten_Masken_Layout.html";

int zahl(double d) { return static_cast<int>(d); }

/* The data of a settings record of the mask (blank when missing). */
std::string einstellung(int maske, int zeile) {
  std::string satz;
  bool da = false;
  zdesc::prog_read(zdesc::kZOLMPRGM, maske, "RP", 0, zeile, &satz, &da);
  return da ? zdesc::prog_data(satz) : std::string();
}

std::string teil(const std::string& s, size_t von, size_t laenge) {
  return von - 1 < s.size() ? s.substr(von - 1, laenge) : std::string();
}

/* The printer codes as the dialog keeps them: a full text loses its
** trailing blanks and "000" groups and is padded to 35. */
std::string codes_normal(std::string c) {
  if (c.size() < 36 || c[35] == ' ') return c;
  c = ohne_blanks_hinten(c);
  while (c.size() >= 3 && c.compare(c.size() - 3, 3, "000") == 0) c.resize(c.size() - 3);
  c.resize(35, ' ');
  return c;
}

/* The dialog's values from the settings records of the mask. */
void einstellungen_lesen(int maske) {
  const std::string z0 = einstellung(maske, 0), z1 = einstellung(maske, 1);
  setzen(v.datei, breit(teil(z0, 1, 8), 8));
  v.schluessel = std::atoi(teil(z0, 9, 1).c_str());
  v.nummer = std::atoi(teil(z0, 10, 3).c_str());
  v.laenge = 60;
  v.breite = 80;
  if (!ohne_blanks(z1).empty()) {
    v.laenge = std::atoi(teil(z1, 1, 3).c_str());
    v.breite = std::atoi(teil(z1, 4, 3).c_str());
  }
  g.druckcodes = codes_normal(teil(einstellung(maske, 2), 1, 36));
  setzen(v.ueberschrift, breit(ohne_blanks_hinten(einstellung(maske, 3)), 58));
  setzen(v.alle, haken(teil(einstellung(maske, 4), 91, 1) == "J"));
}

/* The module's macro library, opened on first use. */
zdesc::MacroLibrary* bibliothek() { return zappgen::bibliothek(g.bibliothek, kMacroDatei); }
void bibliothek_schliessen() { zappgen::bibliothek_schliessen(g.bibliothek); }

/* ------------------------------------------------------------ key bar and help */

void m2_nichts(Modul&) {}
void m3_hilfe(Modul&) {
  std::string seite = kHilfeseite;
  hilfeseite_oeffnen(seite);
}
void m4_neu(Modul& m) { dform(m); }

/* ------------------------------------------------------------ the file */

void m10_vor_datei(Modul& m) { dateitasten(m); }
void m11_dateiauswahl(Modul&) { datei_aus_liste(v.datei, kFDatei); }
void m12_dateihistorie(Modul& m) { datei_aus_historie(m, v.datei, kFDatei, 14); }
/* DEL in the file history: the entry under the cursor out after a question. */
void m14_historie_loeschen(Modul& m) { historieneintrag_loeschen(m, datei_historie, kListen, false); }

void m13_nach_datei(Modul& m) {
  taste_aus(m, 2);
  taste_aus(m, 7);
  __anzeig_icons(0);
  Maskenzustand& z = zmask::masken_zustand();
  if (t(v.datei).empty()) {
    report_einstellungen_loeschen(z.maskennr, zdesc::kZOLMPRGM);
    z.report_datei.clear();
    ende(m);
    return;
  }
  setzen(v.datei, breit(gross(t(v.datei)), 8));
  if (!datei_pruefen(m, v.datei, kFDatei)) return;
  zdesc::FileDescription d;
  zdesc::read_description(zdesc::kZOLMDLIB, t(v.datei), &d);
  g.dateityp = d.file_type;
  datei_vorn(t(v.datei));
}

/* ------------------------------------------------------------ key, number, length, width */

bool schluessel_da(int n) {
  zdesc::FileDescription d;
  zdesc::read_description(zdesc::kZOLMDLIB, t(v.datei), &d);
  return n >= 0 && n < static_cast<int>(d.keys.size());
}

void m30_vor_schluessel(Modul& m) {
  taste(m, 2, 31, OEM("@g_auswky.ico,Auswahl Schlüssel"));
  taste_aus(m, 7);
  __anzeig_icons(0);
}

void m31_schluesselauswahl(Modul&) {
  const int n = schluessel_auswahl(3, 4, t(v.datei));
  if (n < 0) return;
  v.schluessel = n;
  anzeigen(kFSchluessel);
  __puff3(0, e_curu->p);
}

void m32_nach_schluessel(Modul& m) {
  taste_aus(m, 2);
  __anzeig_icons(0);
  if (schluessel_da(zahl(v.schluessel))) return;
  fehler(OEM("Schlüssel nicht vorhanden"));
  springen(m, kFSchluessel);
}

void m40_vor_nummer(Modul& m) {
  tasten_einrichten(m);
  taste(m, 2, 41, "@g_auswre.ico,Auswahl Reports");
  __anzeig_icons(0);
}

/* The reports of the program: number, file, key and description, in the
** order of their numbers. */
struct Reportzeile {
  int nummer;
  std::string text;
};
std::vector<Reportzeile> reports() {
  std::vector<Reportzeile> r;
  const zdesc::LibraryDef& def = *zdesc::lib_def(zdesc::kZOLMPRGM);
  std::string satz, key;
  for (zdesc::Status st = zdesc::lib_first(zdesc::kZOLMPRGM, 1, &satz, &key); st.ok();
       st = zdesc::lib_next(zdesc::kZOLMPRGM, 1, &satz, &key)) {
    if (zdesc::get(def, satz, "type") != "RR") continue;
    const int nr = std::atoi(zdesc::get(def, satz, "number").c_str());
    const zdesc::ReportHead h = zdesc::rr_parse(zdesc::prog_data(satz));
    std::string rb;
    bool da = false;
    zdesc::prog_read(zdesc::kZOLMPRGM, nr, "RB", 0, 0, &rb, &da);
    r.push_back({nr, std::to_string(nr) + "\x01" + breit(h.file, 8) + "\x01" + std::to_string(h.key) + "\x01" +
                         (da ? ohne_blanks_hinten(zdesc::prog_data(rb)) : std::string())});
  }
  return r;
}
std::vector<Reportzeile> g_liste;

/* F2 on the report number: the list of reports, DEL and F5 delete one. */
void m41_reportliste(Modul& m) {
  g_liste = reports();
  if (g_liste.empty()) {
    meldung(1, "Das Programm " + ohne_blanks(zustand(zst::programm)) + OEM(" enthält keine Reports."));
    return;
  }
  std::vector<std::string> zeilen;
  for (const Reportzeile& r : g_liste) zeilen.push_back(r.text);
  /* F5 and DEL in the list */
  ereignis_binden(m, 105, 46);
  ereignis_binden(m, 134, 46);
  taste(m, 5, 46, OEM("@g_loere.ico,Löschen Report"));
  __anzeig_icons(0);
  const int sprung = m.sprung;
  const int k = zeilen_waehlen(
      m, zeilen, {.titel = "Reports", .kopf = "Nr.\x01" "Datei\x01Key\x01" "Beschreibung", .spalten = "\x01"});
  m.sprung = sprung;
  ereignis_loesen(105);
  ereignis_loesen(134);
  taste_aus(m, 5);
  __anzeig_icons(0);
  if (k == 0) return;
  v.nummer = g_liste[static_cast<size_t>(k - 1)].nummer;
  anzeigen(kFNummer);
}

/* DEL or F5 in the report list: the report under the cursor deleted after
** two questions, and the list opened again. */
void m46_report_loeschen(Modul& m) {
  const int k = zo_sela;
  if (k < 1 || k > static_cast<int>(g_liste.size())) return;
  const std::string nr = " " + std::to_string(g_liste[static_cast<size_t>(k - 1)].nummer);
  if (meldung(2, "Soll der Report Nr." + nr + OEM(" gelöscht werden ? ")) != "J") return;
  if (meldung(2, "Soll der Report Nr." + nr + OEM(" wirklich gelöscht werden ? ")) != "J") return;
  const std::string fehlertext = report_loeschen(zdesc::kZOLMPRGM, g_liste[static_cast<size_t>(k - 1)].nummer);
  /* the lock box of a report another workbench edits was shown */
  if (!fehlertext.empty() && fehlertext != "Report ist gesperrt") fehler(fehlertext);
  __puff3(0, e_f[2]->p);
  if (sel_aktiv != 0) {
    m.sprung = 1;
    endselect = 1;
  }
}

/* The report number checked: 0 beeps, a report that another workbench
** edits is refused with its lock box (before its head is read, which would
** wait for that lock), a mask's or a dialog's number is refused, a
** report's is overwritten only after "Ja" (its length and width then
** taken). False with the cursor kept in the field. */
bool nummer_pruefen(Modul& m) {
  const int nr = zahl(v.nummer);
  if (nr <= 0) {
    __bell();
    springen(m, kFNummer);
    return false;
  }
  Halten halten;
  if (!report_halten(zdesc::kZOLMPRGM, nr, &halten)) {
    springen(m, kFNummer);
    return false;
  }
  struct Frei {
    const Halten& h;
    ~Frei() { freigeben(h); }
  } frei{halten};
  bool vorhanden = false;
  if (!reportnummer_pruefen(zdesc::kZOLMPRGM, nr, &vorhanden).empty()) {
    springen(m, kFNummer);
    return false;
  }
  if (!vorhanden || nr == g.bestaetigt) return true;
  if (meldung(2, "Report Nr. " + std::to_string(nr) + OEM(" bereits vorhanden. Überschreiben ? ")) != "J") {
    springen(m, kFNummer);
    return false;
  }
  g.bestaetigt = nr;
  std::string rr;
  bool da = false;
  zdesc::prog_read(zdesc::kZOLMPRGM, nr, "RR", 0, 0, &rr, &da);
  const zdesc::ReportHead h = zdesc::rr_parse(zdesc::prog_data(rr));
  v.laenge = h.length;
  v.breite = h.width;
  anzeigen(kFLaenge);
  anzeigen(kFBreite);
  return true;
}

void m42_nach_nummer(Modul& m) {
  taste_aus(m, 2);
  __anzeig_icons(0);
  nummer_pruefen(m);
}

void m44_nach_laenge(Modul& m) {
  if (v.laenge >= 1) return;
  __bell();
  springen(m, kFLaenge);
}

void m45_nach_breite(Modul& m) {
  if (reportbreite_pruefen(zahl(v.breite)).empty()) return;
  springen(m, kFBreite);
}

/* ------------------------------------------------------------ the print field list */

/* The column widths of lists opened over the print field list: those in
** force before it, the list's own back at the end of the scope. */
struct FremdeSpalten {
  std::string eigene = text(zo_sela_columns);
  FremdeSpalten() { setzen(zo_sela_columns, g.spalten_aussen); }
  ~FremdeSpalten() { setzen(zo_sela_columns, eigene); }
};

/* A choice list of the print field list's steps, its window's top left
** corner at row `zeile`, column `spalte`: the chosen index, 0 on Esc. */
int liste(Modul& m, const std::vector<std::string>& zeilen, const std::string& titel, int vorwahl, int zeile,
          int spalte) {
  const int n = static_cast<int>(zeilen.size());
  const std::string vor = vorwahl >= 1 && vorwahl <= n ? zeilen[static_cast<size_t>(vorwahl - 1)] : std::string();
  const int sprung = m.sprung;
  FremdeSpalten fremd;
  wy = zeile;
  wx = spalte;
  const int k = zeilen_waehlen(m, zeilen, {.titel = titel, .vorwahl = vor, .spalten = "\x01"});
  m.sprung = sprung;
  return k;
}

/* Line i of the list editor: number, field, sum, group change, heading. */
std::string listenzeile(int i) {
  Druckfeld f;
  druckzeile_lesen(i, &f);
  std::string nr = std::to_string(i);
  if (nr.size() < 2) nr = " " + nr;
  if (f.name.empty()) return nr + "\x01\x01\x01\x01";
  return nr + "\x01" + breit(f.name, 20) + "\x01" + breit(f.summe, 1) + "\x01" + breit(f.gruppe, 1) + "\x01" +
         f.ueberschrift;
}

/* Line k of the open list shown anew from its record. */
void zeile_zeigen(int k) {
  if (k < 1 || k >= static_cast<int>(g.zeilen.size())) return;
  setzen(g.zeilen[static_cast<size_t>(k)], listenzeile(k));
  __selarfr(0, k, pnull);
}

/* The column `spalte` (1-based, apart by CHR$(1)) of line k of the open list. */
std::string zelle(int k, int spalte) {
  const std::vector<std::string> z = zolm::liste::split_cells(text(g.zeilen[static_cast<size_t>(k)]), '\x01');
  return spalte >= 1 && spalte <= static_cast<int>(z.size()) ? z[static_cast<size_t>(spalte - 1)] : std::string();
}

/* F12 in the list: saved, the list ends. */
void m50_speichern(Modul& m) {
  g.gespeichert = true;
  m.sprung = 1;
  endselect = 1;
}

/* DEL in the list: the line under the cursor cleared after "Zeile löschen ? ";
** only "J" clears it, Esc counts as "N". */
void m51_zeile_loeschen(Modul&) {
  const int k = zo_sela;
  if (k < 1 || k > g.arbeit.zeilen) return;
  if (meldung(2, OEM("Zeile löschen ? ")) != "J") return;
  if (!druckzeile_schreiben(k, Druckfeld()).empty()) dateifehler("WRITE ZOLMHREP");
  zeile_zeigen(k);
}

const char* const kSummen[] = {"       Ja       ", "      Nein      "};
const char* const kGruppen[] = {" Kein Gruppenwechsel ", " 2 Leerzeilen bei Gruppenwechsel ",
                                " Neue Seite bei Gruppenwechsel "};
const char kGruppenwert[] = {'N', '2', 'J'};

/* The column of the heading in a line of the list. */
constexpr int kUeberschriftSpalte = 5;

/* The key code of the key that ended an in-place edit (its text: one
** character, or 255 and the special key's code less 1000). */
int endtaste(STRING t) {
  if (!t || t->len < 1) return 0;
  const int a = static_cast<unsigned char>(t->p[0]);
  return t->len >= 2 && a == 255 ? 1000 + static_cast<unsigned char>(t->p[1]) : a;
}

/* The heading of line k typed in place in the list's heading column.
** RETURN or cursor down take it (true, the heading in *ueberschrift); Esc
** or cursor up leave it unchanged (false); any other key that ends the
** input beeps and the input goes on. Function keys run no macro here. */
bool ueberschrift_eingeben(Modul& m, int k, std::string* ueberschrift) {
  int keine_tasten[44] = {};
  STRING taste = __hinit(2);
  int genommen = -1;
  while (genommen < 0) {
    const int r = __selaedit(m.frf, &m.callmask, &m.sprung, &m.mnr, &m.fenr, &m.nextfld, __konst("5"),
                             __konst("A,40,0,1"), __konst("."), taste, keine_tasten, m.funkte, m.r.macros, 0, 0);
    const int t = endtaste(taste);
    if (r == 0 && (t == zolm::key::kReturn || t == zolm::key::kDown)) {
      genommen = 1;
    } else if (r != 0 || t == zolm::key::kUp || t == zolm::key::kEscape || t == abbruch_taste) {
      genommen = 0;
    } else {
      __bell();
    }
  }
  __xfree(taste->p);
  __xfree(taste);
  if (genommen == 1) *ueberschrift = ohne_blanks_hinten(zelle(k, kUeberschriftSpalte));
  return genommen == 1;
}

/* RETURN on line k, the list open with its cursor in row `reihe` of the
** list: the field, its sum, its group change, its heading; Esc in a step
** goes back one step, in the first ends the edit. Each step rewrites the
** record and shows the line anew. The choice lists of sum and group change
** open below the cursor's line, or above it from row 15 of the list on. */
void zeile_bearbeiten(Modul& m, int k, int reihe) {
  Druckfeld f;
  if (!druckzeile_lesen(k, &f)) {
    dateifehler("READ zolmhrep");
    return;
  }
  auto schreiben = [&] {
    const bool ok = druckzeile_schreiben(k, f).empty();
    if (!ok) dateifehler("WRITE ZOLMHREP");
    zeile_zeigen(k);
    return ok;
  };
  int schritt = 1;
  while (schritt >= 1 && schritt <= 4) {
    const bool alpha = f.name.find('$') != std::string::npos;
    if (schritt == 1) {
      int gewaehlt = 0;
      {
        FremdeSpalten fremd;
        gewaehlt = felder_auswahl(1, 4, 29, t(v.datei), f.name);
      }
      if (gewaehlt != 1) return;
      const std::string name = ohne_blanks(t(feldvariablen(1)[2]));
      if (name.empty()) return;
      if (const int z = druckfeld_belegt(g.arbeit, name, k); z != 0) {
        fehler(OEM("Feldname ist bereits ausgewählt in Zeile ") + std::to_string(z));
        continue;
      }
      if (f.name.empty()) {
        f.summe = "N";
        f.gruppe = "N";
        f.ueberschrift = feld_ueberschrift(name);
      }
      f.name = name;
      f.nr = 0;
      for (const zdesc::FieldDesc& d : g.beschreibung.fields) {
        if (ohne_blanks(d.name) == name) f.nr = d.sequence;
      }
      if (!schreiben()) return;
      schritt = 2;
    } else if (schritt == 2) {
      if (alpha) {
        f.summe = "N";
      } else {
        const int w = liste(m, {kSummen[0], kSummen[1]}, "Summe drucken ? ", f.summe == "N" ? 2 : 1,
                            reihe < 15 ? reihe + 6 : reihe + 1, 32);
        if (w == 0) {
          schritt = 1;
          continue;
        }
        f.summe = w == 1 ? "J" : "N";
      }
      if (!schreiben()) return;
      schritt = 3;
    } else if (schritt == 3) {
      int vor = 1;
      for (int i = 0; i < 3; ++i) {
        if (f.gruppe == std::string(1, kGruppenwert[i])) vor = i + 1;
      }
      const int w = liste(m, {kGruppen[0], kGruppen[1], kGruppen[2]}, "Gruppenwechsel ? ", vor,
                          reihe < 15 ? reihe + 6 : reihe, 23);
      if (w == 0) {
        schritt = alpha ? 1 : 2;
        continue;
      }
      f.gruppe = std::string(1, kGruppenwert[w - 1]);
      if (!schreiben()) return;
      schritt = 4;
    } else {
      std::string ueberschrift;
      if (!ueberschrift_eingeben(m, k, &ueberschrift)) {
        zeile_zeigen(k);
        schritt = 3;
        continue;
      }
      f.ueberschrift = ueberschrift;
      if (!schreiben()) return;
      schritt = 5;
    }
  }
}

/* The events of a selection list for F12, DEL and RETURN. */
constexpr int kEreignisF12 = 112, kEreignisDel = 134, kEreignisReturn = 137;

/* RETURN in the list: the line under the cursor edited, the list stays
** open. The list's own keys are unbound meanwhile, so the lists of the
** steps take RETURN, F12 and DEL as theirs (the list puts its bindings
** back when the macro ends). The lists of the steps leave their own cursor
** in zo_sela and zo_sel_pos: the list's is put back, so its cursor stays
** on the line. */
void m53_zeile_bearbeiten(Modul& m) {
  const int k = zo_sela, reihe = zo_sel_pos;
  ereignis_loesen(kEreignisReturn);
  ereignis_loesen(kEreignisDel);
  ereignis_loesen(kEreignisF12);
  if (k >= 1 && k <= g.arbeit.zeilen) zeile_bearbeiten(m, k, reihe);
  zo_sela = k;
  zo_sel_pos = reihe;
  endselect = 0;
}

/* The width of the list editor's window. */
constexpr int kListenbreite = 76;

/* The list editor "Druck-Felder" over the work file: true when left by F12. */
bool druckfelder_bearbeiten(Modul& m) {
  const std::string titel = "Druck-Felder (RETURN=aktuelle Zeile bearbeiten, F12=Speichern, ESC=Abbruch)";
  const std::string kopf = OEM("Nr.\x01" "Feldname\x01Summe\x01Grpw\x01" "Feld-Überschrift");
  g.gespeichert = false;
  const int n = g.arbeit.zeilen;
  g.zeilen.assign(static_cast<size_t>(n) + 1, nullptr);
  for (int i = 1; i <= n; ++i) {
    g.zeilen[static_cast<size_t>(i)] = __hinit(1);
    setzen(g.zeilen[static_cast<size_t>(i)], listenzeile(i));
  }
  taste(m, 12, 50, "@g_save.ico,Speichern");
  ereignis_binden(m, kEreignisF12, 50);
  ereignis_binden(m, kEreignisDel, 51);
  ereignis_binden(m, kEreignisReturn, 53);
  __anzeig_icons(0);
  /* the list's top row is row 4, the window 76 columns wide and centred
  ** across the screen; the heading column is as wide as a heading (40
  ** characters), so that its input stands right over it */
  wy = 4;
  wx = (80 - kListenbreite) / 2 + 1;
  g.spalten_aussen = text(zo_sela_columns);
  setzen(zo_sela_columns, "4;20;7;5;40");
  const int sprung = m.sprung;
  {
    Zwischenwerte z;
    STRING t = zolm::make_temporary(titel.data(), static_cast<int>(titel.size()));
    STRING h = zolm::make_temporary(kopf.data(), static_cast<int>(kopf.size()));
    __sela(&m.sprung, m.funkte, m.r.macros, 1, 0, -1, g.zeilen.data(), __konst(""), n, t, h, 7, 1, 3, __konst(""), 0,
           __konst("\x01"), 0, __konst(""), 0);
  }
  m.sprung = sprung;
  setzen(zo_sela_columns, g.spalten_aussen);
  ereignis_loesen(kEreignisReturn);
  ereignis_loesen(kEreignisDel);
  ereignis_loesen(kEreignisF12);
  taste_aus(m, 12);
  __anzeig_icons(0);
  for (STRING s : g.zeilen) {
    if (!s) continue;
    __xfree(s->p);
    __xfree(s);
  }
  g.zeilen.clear();
  return g.gespeichert;
}

/* ------------------------------------------------------------ generation */

void m17_ok(Modul& m) {
  Maskenzustand& z = zmask::masken_zustand();
  Reportwahl w;
  w.datei = t(v.datei);
  w.schluessel = zahl(v.schluessel);
  w.nummer = zahl(v.nummer);
  w.laenge = zahl(v.laenge);
  w.breite = zahl(v.breite);
  w.ueberschrift = ohne_blanks_hinten(text(v.ueberschrift));
  w.alle_felder = jn(v.alle);
  w.druckcodes = g.druckcodes;
  if (w.datei.empty() || !datei_pruefen(m, v.datei, kFDatei)) {
    if (w.datei.empty()) springen(m, kFDatei);
    return;
  }
  if (!schluessel_da(w.schluessel)) {
    fehler(OEM("Schlüssel nicht vorhanden"));
    springen(m, kFSchluessel);
    return;
  }
  if (!nummer_pruefen(m)) return;
  w.laenge = zahl(v.laenge);
  w.breite = zahl(v.breite);
  if (w.laenge < 1) {
    __bell();
    springen(m, kFLaenge);
    return;
  }
  if (!reportbreite_pruefen(w.breite).empty()) {
    springen(m, kFBreite);
    return;
  }
  zdesc::FileDescription& d = g.beschreibung;
  d = zdesc::FileDescription{};
  zdesc::read_description(zdesc::kZOLMDLIB, w.datei, &d);
  /* The list starts from the file description; the editor works on it in
  ** the work file, and the list saved there, compacted, is the report's. */
  if (!arbeitsdatei_anlegen(g.arbeit, druckfelder_vorgeben(d, w.alle_felder == "J")).empty()) {
    arbeitsdatei_entfernen(g.arbeit);
    dateifehler("WRITE ZOLMHREP");
    ende(m);
    return;
  }
  const bool gespeichert = druckfelder_bearbeiten(m);
  w.felder = druckliste_lesen(g.arbeit);
  arbeitsdatei_entfernen(g.arbeit);
  if (!gespeichert) return;
  /* A list without a field would give a report that prints nothing. */
  bool felder = false;
  for (const Druckfeld& f : w.felder) felder = felder || !f.name.empty();
  if (!felder) {
    __bell();
    springen(m, kFAlle);
    return;
  }
  for (int r = z.erste_zeile; r <= z.letzte_zeile; ++r) {
    if (z.maskenzeile[r].find_first_not_of(' ') == std::string::npos) continue;
    meldung(1, "Ein Standardreport kann nur auf einer leeren Maske erzeugt werden.");
    ende(m);
    return;
  }
  meldung(0, "Report wird erzeugt ...");
  Ziel ziel;
  ziel.programm = ohne_blanks(zustand(zst::programm));
  ziel.macros = bibliothek();
  const Ergebnis e = standardreport_erzeugen(z, w, ziel);
  bibliothek_schliessen();
  __wclose(1);
  if (e.erzeugt) z.report_datei = w.datei;
  ende(m);
}

/* ------------------------------------------------------------ start */

void m1_start(Modul& m) {
  Maskenzustand& z = zmask::masken_zustand();
  tasten_einrichten(m);
  std::string sv;
  bool da = false;
  zdesc::prog_read(zdesc::kZOLMPRGM, z.maskennr, "SV", 0, 0, &sv, &da);
  if (da) {
    fehler(OEM("Stammdaten-Modus muß zuerst zurückgesetzt werden."));
    ende(m);
    return;
  }
  einstellungen_lesen(z.maskennr);
  g.bestaetigt = 0;
  dialog(m, 1);
  ende(m);
}

/* ------------------------------------------------------------ the mask */

const char* const kOk = "ZOLM_TYPE_01;1.5;;;J;J;L;A;";

struct Tabellen {
  std::vector<std::string> d;
  std::vector<MaskenFeld> f;
  std::vector<MaskenText> t;
  MaskenDef masken[1]{};
};

Tabellen& tabellen() {
  static Tabellen s;
  if (!s.f.empty()) return s;
  s.d.reserve(16); /* the descriptors stay where the fields point */
  auto feld = [&](const std::string& d, STRING* var, double* zahl_, const char* steuerung, STRING* bezug,
                  const char* beschriftung) {
    s.d.push_back(d);
    s.f.push_back(MaskenFeld{s.d.back().c_str(), var, zahl_, steuerung, bezug, beschriftung});
  };
  feld(hilfsfeld(2, 30, 8, 'G', 10, 13), &v.datei, nullptr, nullptr, nullptr, nullptr);
  feld(zahlfeld(3, 30, 1, 30, 32), nullptr, &v.schluessel, nullptr, nullptr, nullptr);
  feld(zahlfeld(4, 30, 3, 40, 42), nullptr, &v.nummer, nullptr, nullptr, nullptr);
  feld(zahlfeld(5, 30, 2, 0, 44), nullptr, &v.laenge, nullptr, nullptr, nullptr);
  feld(zahlfeld(6, 30, 3, 0, 45), nullptr, &v.breite, nullptr, nullptr, nullptr);
  feld(hilfsfeld(9, 2, 58, 'A', 0, 0), &v.ueberschrift, nullptr, nullptr, nullptr, nullptr);
  feld(kasten(11, 30, 0, 0), &v.alle, nullptr, nullptr, &v.alle_text, nullptr);
  feld(knopf(14, 23, 15, 'B', 17), nullptr, nullptr, kOk, nullptr, "&OK");
  s.t = {{2, 2, "Datei-Name"},           {3, 2, OEM("Schlüssel-Nummer")},  {4, 2, "Report-Nummer"},
         {5, 2, OEM("Report-Länge")},    {6, 2, "Report-Breite"},          {8, 2, OEM("Report-Überschrift")},
         {11, 2, "Alle Dateifelder drucken ?"}};
  s.masken[0] = MaskenDef{17, 60, 4, 4, "Standard-Report"};
  s.masken[0].texte = s.t.data();
  s.masken[0].texte_anzahl = static_cast<int>(s.t.size());
  s.masken[0].felder = s.f.data();
  s.masken[0].felder_anzahl = static_cast<int>(s.f.size());
  return s;
}

void variablen(Modul&) {
  v.datei = __hinit(8);
  v.ueberschrift = __hinit(58);
  v.alle = __hinit(1);
  v.alle_text = __hinit(1);
}

const MacroEintrag kMacros[] = {
    {1, m1_start},          {2, m2_nichts},         {3, m3_hilfe},        {4, m4_neu},
    {10, m10_vor_datei},    {11, m11_dateiauswahl}, {12, m12_dateihistorie}, {13, m13_nach_datei},
    {14, m14_historie_loeschen},
    {17, m17_ok},           {30, m30_vor_schluessel}, {31, m31_schluesselauswahl}, {32, m32_nach_schluessel},
    {40, m40_vor_nummer},   {41, m41_reportliste},  {42, m42_nach_nummer},  {46, m46_report_loeschen},  {44, m44_nach_laenge}, {45, m45_nach_breite},
    {50, m50_speichern},    {51, m51_zeile_loeschen}, {53, m53_zeile_bearbeiten},
};

Modul& modul() {
  static const ModulDef def = [] {
    Tabellen& s = tabellen();
    return ModulDef{"progstrp", false, s.masken, 1, kMacros, static_cast<int>(std::size(kMacros)), variablen, 0,
                    nullptr};
  }();
  static Modul& m = *new Modul{def};
  return m;
}

}  // namespace

int progstrp() { return modul_starten(modul()); }

}  // namespace zappgen
