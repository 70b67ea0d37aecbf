/*
** progdruk: the listing of a program description, a report of the run
** time's report engine over ZOLMPRGM (file 3) by key 1.
**
** The engine prints the page header (K block) on every page and one data
** block (D) per record; before it places a field with an action number it
** calls aktion() with it, and the action fills the field's value or tells
** the engine to leave the line out (rep_flag 1), to skip the rest of the
** block (2) or to end the report (99). The heading of a number is printed
** by the action of the header's line K05 with the engine's line output
** (__rdru), since its length depends on the number's records; every read
** there goes by key, and the record the engine stands on is read again
** afterwards so that its sequential reading goes on where it was.
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/reportrec.h"
#include "workbench/progedit/progdruk.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/editorhilfen.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zprog {

using namespace zshell;

namespace {

constexpr int kPrg = zdesc::kZOLMPRGM;
constexpr int kZeilenVorgabe = 60; /* lines per page when the setting is below 1 */
constexpr int kSpalten = 132;
constexpr int kBildZeilen = 48;    /* rows of a mask picture at most */

/* The field descriptors (positions 0-1 the line of the block, 4-6 the
** length, 11 the kind: H a variable, D a field of ZOLMPRGM; 17 the block,
** 18-20 the column, 29-31 the action, 35 the format, from 38 the picture).
** The version fields are five wide (with a blank more behind the "V" of
** the lines K01 and E02) so that a version like "12.03" prints whole, and
** the column and the length of a mask field three wide for masks of more
** than 99 columns and fields of more than 99 characters. */
const char* const kFelder[] = {
    nullptr,
    /* K01, K03: version, date, time, page, program */
    "012400500NNHNJIAJK024       N002NNNA00&&&&&",
    "017701000NNHNJIAJK077       N000NNNA00&&&&&&&&&&",
    "018900800NNHNJIAJK089       N000NNNA00&&&&&&&&",
    "012800300NNHNJIAJK128       N000NNNN00$$#",
    "031600800NNHNJIAJK016       N000NNNA00&&&&&&&&",
    /* K05 the heading of a number, K06-K11 the column headings of a kind */
    "050100100NNHNJIAJK001       N003NNNA00&",
    "060100100NNHNJIAJK001       N004NNNA00&",
    "070100100NNHNJIAJK001       N004NNNA00&",
    "080100100NNHNJIAJK001       N005NNNA00&",
    "090100100NNHNJIAJK001       N005NNNA00&",
    "100100100NNHNJIAJK001       N006NNNA00&",
    "110100100NNHNJIAJK001       N006NNNA00&",
    /* D01 a report field */
    "010100300NNDNJIAJD001      1N007NNNN00$$#",
    "010500200NNDNJIAJD005      0N000NNNN00$#",
    "010800300NNHNJIAJD008       N000NNNN00$$#",
    "011200300NNHNJIAJD012       N000NNNN00$$#",
    "011600800NNDNJIAJD016      2N000NNNA00&&&&&&&&",
    "012502000NNDNJIAJD025      2N000NNNA00&&&&&&&&&&&&&&&&&&&&",
    "014700100NNHNJIAJD047       N000NNNA00&",
    "015200100NNHNJIAJD052       N000NNNA00&",
    "015500200NNHNJIAJD055       N000NNNN00$$",
    "016003200NNHNJIAJD060       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    /* D02 a dialog control */
    "020100300NNDNJIAJD001      1N008NNNN00$$#",
    "020500300NNHNJIAJD005       N000NNNA00&&&",
    "020900600NNHNJIAJD009       N000NNNA00&&&&&&",
    "021600800NNDNJIAJD016      2N000NNNA00&&&&&&&&",
    "022502000NNDNJIAJD025      2N000NNNA00&&&&&&&&&&&&&&&&&&&&",
    "024602000NNHNJIAJD046       N000NNNA00&&&&&&&&&&&&&&&&&&&&",
    "026703200NNHNJIAJD067       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "020003200NNHNJIAJD100       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    /* D03 a mask field, D04-D06 its allowed characters, help text and
    ** initial value */
    "030100300NNDNJIAJD001      1N009NNNN00$$#",
    "030500200NNDNJIAJD005      0N000NNNN00$#",
    "030700300NNDNJIAJD007      0N000NNNN00$$#",
    "031100300NNHNJIAJD011       N000NNNA00&&&",
    "031501000NNHNJIAJD015       N000NNNA00&&&&&&&&&&",
    "032500300NNHNJIAJD025       N000NNNN00$$#",
    "032900800NNDNJIAJD029      2N000NNNA00&&&&&&&&",
    "033802000NNDNJIAJD038      2N000NNNA00&&&&&&&&&&&&&&&&&&&&",
    "035900100NNHNJIAJD059       N000NNNA00&",
    "036200100NNHNJIAJD062       N000NNNA00&",
    "036603200NNHNJIAJD066       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "039903200NNHNJIAJD099       N000NNNA00&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "041501000NNHNJIAJD015       N010NNNA00&&&&&&&&&&",
    "054908000NNHNJIAJD049       N011NNNA00"
    "&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    "063101700NNHNJIAJD031       N012NNNA00&&&&&&&&&&&&&&&&&",
    "064908000NNHNJIAJD049       N012NNNA00"
    "&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
    /* E02: version */
    "022400500NNHNJIAJE024       N000NNNA00&&&&&",
};
constexpr int kFeldAnzahl = static_cast<int>(std::size(kFelder)) - 1;

/* The layout lines: block letter, line number, text. */
std::vector<std::string> zeilen_bauen() {
  auto breit = [](std::string t, size_t n) {
    t.resize(n, ' ');
    return t;
  };
  const std::string kopf = "**** ZOLM-GENERATOR-C V      ****     **** Programm-Beschreibung ****";
  return {
      "",
      "K01" + breit(kopf, 121) + "Seite    ",
      "K02",
      "K03Programm-Name:         ",
      "K04",
      "K05 ",
      "K06 Nr Ze Sp Typ Zul.Menge  Lg Datei    Feldname             " + std::string(OEM("Ä")) +
          " Dar. Macro-vorher                     Macro-Nachher",
      "K07 == == == === =========  == =====    ========             = ==== ============                     "
      "=============",
      "K08 Rf Typ ID     Datei    Feldname             Listbox-Var.         Macro-vorher                     "
      "Macro-Nachher",
      "K09 == === ====== ======== ==================== ==================== ============                     "
      "=============",
      "K10 Nr Ze  Sp  Lg Datei    Feldname             Typ Gruppenw. Macro-vorher",
      "K11 == == === === ======== ==================== === ========= ================================",
      "D01" + std::string(91, ' '),
      "D02" + std::string(131, ' '),
      "D03" + std::string(130, ' '),
      "D04" + std::string(24, ' '),
      "D05" + breit(std::string(37, ' ') + "Hilfetext:", 128),
      "D06" + std::string(128, ' '),
      "E01",
      "E02**** ZOLM-GENERATOR-C V      ****     **** Ende Programm-Beschreibung **** **********",
  };
}

const std::vector<std::string>& zeilen() {
  static const std::vector<std::string> z = zeilen_bauen();
  return z;
}

/* ------------------------------------------------------------ the run */

/* What is known of the number being listed. */
enum class Art { bericht, maske, dialog };

struct Lauf {
  int gewaehlt = 0;       /* the number to list, 0 all from the start key */
  int letzte = -1;        /* the number printed last */
  Art art = Art::dialog;
  bool maskenmacro = false; /* the mask just printed has a processing macro */
  char block = ' ';         /* the section of the report field printed last */
  std::vector<std::string> bild; /* the mask's picture, rows 1..48 */
  std::string folgeprogramm, init_vor, init_nach, dezimalpunkt;
  char** var = nullptr; /* the engine's table of the fields' variables */
};
Lauf g;

/* The H fields' variables. */
struct Werte {
  STRING version, datum, zeit, programm, leer;
  STRING daten8, daten9, daten10, macro_vor, macro_nach, zeichen, zeichen2, typ, art, kennung, fuellvariable,
      hilfe, bezeichnung, vorbelegung;
  double spalte = 0, laenge = 0, leerzeilen = 0;
};
Werte& werte() {
  static Werte w = [] {
    Werte n;
    for (STRING* s : {&n.version, &n.datum, &n.zeit, &n.programm, &n.leer, &n.daten8, &n.daten9, &n.daten10,
                      &n.macro_vor, &n.macro_nach, &n.zeichen, &n.zeichen2, &n.typ, &n.art, &n.kennung,
                      &n.fuellvariable, &n.hilfe, &n.bezeichnung, &n.vorbelegung})
      *s = __hinit(1);
    return n;
  }();
  return w;
}

/* Each character below code 32 as the stored-text character table shows
** it (layout texts hold umlauts and line characters as such codes). */
std::string ersetzt(std::string t) {
  const Werkbank& w = werkbank();
  std::string out;
  for (char c : t) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 32 || u == 0) {
      out.push_back(c);
      continue;
    }
    const std::string& r = w.gespeicherte_zeichen[u];
    out += r.empty() ? std::string(1, ' ') : r;
  }
  return out;
}

void wert(STRING s, const std::string& t) { setzen(s, ersetzt(t)); }

/* A printed line of a heading. */
void drucken(const std::string& t) { __rdru(ersetzt(t).c_str(), hilf_frei); }

/* LPRINT of a text without a line end. */
void lprint_ohne_zeilenende(const std::string& t) {
  Zwischenwerte z;
  STRING s = __minit(static_cast<int>(t.size()), 1);
  std::copy(t.begin(), t.end(), s->p);
  __pra(-2, nullptr, 0, s, ";");
  __xfree(s->p);
  __xfree(s);
}

std::string rechts(long n, size_t breite) {
  std::string t = std::to_string(n);
  return t.size() >= breite ? t : std::string(breite - t.size(), ' ') + t;
}

/* Data positions von..bis (1-based) of a record's data text. */
std::string teil(const std::string& daten, size_t von, size_t bis) {
  std::string t = daten.size() >= von ? daten.substr(von - 1, bis - von + 1) : std::string();
  t.resize(bis - von + 1, ' ');
  return t;
}

long zahl(const std::string& t) { return std::strtol(t.c_str(), nullptr, 10); }

/* The field variables of file 3 (1-based: number, type, sub, sub2, field
** number, file, field, data, data 2, line, last). */
STRING* satz() { return feldvariablen(kPrg); }
std::string satzfeld(int i) { return text(satz()[i]); }
int satznummer() { return static_cast<int>(zahl(satzfeld(1))); }
std::string satztyp() { return satzfeld(2); }
std::string satzdaten() { return teil(satzfeld(8), 1, 108); }

/* The record image of file 3 saved, and put back and read again by key 1,
** so that the engine's reading goes on after it. */
std::string satz_sichern() {
  Zwischenwerte z;
  return text(__recrd(kPrg));
}
void satz_zurueck(const std::string& bild) {
  __wrec(kPrg, bild.c_str(), hilf_frei);
  __drd(0, kPrg, 0);
}

/* The data of a record of the description by key 1 (blanks when it is
** missing). */
std::string lesen(int nr, const std::string& typ, int sub = 0, int zeile = 0, bool* da = nullptr) {
  std::string rec;
  bool gefunden = false;
  zdesc::prog_read(kPrg, nr, typ, sub, zeile, &rec, &gefunden);
  if (da) *da = gefunden;
  return gefunden ? zdesc::prog_data(rec) : std::string(108, ' ');
}

/* The name of the program whose description is open as file 3: the base
** name of its files, in capitals. */
std::string programmname_der_beschreibung() {
  const std::string pfad = zdesc::lib_path(kPrg);
  const size_t schraeg = pfad.find_last_of('/');
  return gross(schraeg == std::string::npos ? pfad : pfad.substr(schraeg + 1));
}

/* The program head: follow-up program, init macros, decimal point. */
void programmkopf_lesen() {
  std::string t;
  zdesc::prog_value(kPrg, 0, "VI", &t);
  g.init_vor = t.substr(0, 32);
  zdesc::prog_value(kPrg, 0, "IM", &t);
  g.init_nach = t.substr(0, 32);
  zdesc::prog_value(kPrg, 0, "CH", &t);
  g.folgeprogramm = t.substr(0, 8);
  zdesc::prog_value(kPrg, 0, "DP", &t);
  g.dezimalpunkt = t.empty() ? "," : t.substr(0, 1);
}

void programmkopf_drucken() {
  if (g.letzte != -1) return;
  drucken("Folgeprogramm am Programmende: " + g.folgeprogramm);
  drucken("Init-Macro vor  Index-Open:    " + g.init_vor);
  drucken("Init-Macro nach Index-Open:    " + g.init_nach);
  drucken("Dezimal-Punkt:                 " + g.dezimalpunkt);
  drucken("");
}

/* ------------------------------------------------------------ headings */

/* The report's layout as printed: per section with lines a separator of
** its word repeated to the width, its lines, and a closing separator of
** dashes. Separators are marked. */
struct Bildzeile {
  std::string text;
  bool trenner;
};
std::vector<Bildzeile> reportbild_aufbauen(int nr, const zdesc::ReportHead& h) {
  std::vector<Bildzeile> bild;
  const int breite = std::max(h.width, 0);
  auto wiederholt = [breite](const std::string& muster) {
    std::string t;
    while (static_cast<int>(t.size()) < breite) t += muster;
    return Bildzeile{t.substr(0, static_cast<size_t>(breite)), true};
  };
  for (int s = 0; s < 5; ++s) {
    const char abschnitt = zdesc::kReportSections[s];
    if (h.lines[s] <= 0) continue;
    bild.push_back(wiederholt(std::string("=====") + zdesc::report_section_word(abschnitt)));
    for (int z = 1; z <= h.lines[s]; ++z)
      bild.push_back(Bildzeile{reportzeile(std::string(1, abschnitt), z, nr, breite), false});
  }
  bild.push_back(wiederholt("----------"));
  return bild;
}

void reportkopf_drucken(int nr) {
  g.maskenmacro = false;
  g.letzte = nr;
  const zdesc::ReportHead h = zdesc::rr_parse(lesen(nr, "RR"));
  drucken("Report Nr.: " + std::to_string(nr) + " " + lesen(nr, "RB").substr(0, 45));
  drucken("");
  drucken("Datei-Name......................: " + h.file + OEM("    Schlüssel-Nummer: ") + std::to_string(h.key));
  drucken(OEM("Formular-Länge/Breite...........: ") + std::to_string(h.length) + " " + std::to_string(h.width));
  drucken("Variable mit Druckdatei.........: " + h.print_var);
  drucken("Anzahl Kopfzeilen...............: " + std::to_string(h.lines[0]));
  drucken("Anzahl Fusszeilen...............: " + std::to_string(h.lines[4]));
  drucken(OEM("Anzahl Zeilen für 1 Datenblock..: ") + std::to_string(h.lines[1]));
  drucken(OEM("Anzahl Zeilen für Gruppenwechsel: ") + std::to_string(h.lines[2]));
  drucken(OEM("Anzahl Zeilen für Report-Ende...: ") + std::to_string(h.lines[3]));
  drucken("");
  for (Bildzeile& z : reportbild_aufbauen(nr, h)) {
    if (z.trenner && !z.text.empty()) z.text[0] = '=';
    drucken(z.text);
  }
  drucken("");
}

void dialogkopf_drucken(int nr) {
  programmkopf_drucken();
  g.maskenmacro = false;
  g.letzte = nr;
  drucken("Dialog Nr.: " + std::to_string(nr));
  drucken("");
}

void maskenkopf_drucken(int nr) {
  programmkopf_drucken();
  g.letzte = nr;
  drucken("Maske Nr.: " + std::to_string(nr) + " " + lesen(nr, "MB").substr(0, 45));
  drucken("");
  drucken("Macro vor Maskenausgabe:  " + lesen(nr, "MM").substr(0, 32));
  drucken("Macro nach Maskenausgabe: " + lesen(nr, "M2").substr(0, 32));
  drucken("");
}

/* The colour names of the window settings. */
std::string farbname(char c) {
  static const char* const kNamen[] = {"NORMAL", "INTENSIVE", "INVERSE", "DARK", "STANDARD", "MESSAGE", "HEADER"};
  return c >= '1' && c <= '7' ? kNamen[c - '1'] : "";
}

/* The mask's window values and its picture between rulers. */
void maskenbild_drucken(int nr) {
  const std::string ue = lesen(nr, "UE");
  std::string titel = ohne_blanks_hinten(teil(ue, 3, 58));
  if (!titel.empty() && titel.back() == '$') titel = "<" + titel + ">";
  const char fenster = ue[58];
  int zeilen = static_cast<int>(zahl(teil(ue, 63, 64)));
  int spalten = static_cast<int>(zahl(teil(ue, 65, 67)));
  if (fenster == 'N') {
    if (zeilen == 0) zeilen = 24;
    if (spalten == 0) spalten = 80;
  } else {
    drucken(OEM("Window-Überschrift:          ") + titel);
    drucken(OEM("Window-Größe Zeilen/Spalten: ") + std::to_string(zeilen) + "/" + std::to_string(spalten));
    drucken("Window-Hintergrund-Farbe:    " + farbname(ue[59]));
    drucken("Window-Rand:                 " + std::string(1, ue[60]));
    drucken("Farbe des Window-Randes:     " + farbname(ue[61]));
    drucken("");
  }
  zeilen = std::clamp(zeilen, 0, kBildZeilen);
  spalten = std::max(spalten, 0);
  const size_t breite = static_cast<size_t>(spalten);
  /* the rows of the picture, padded to the columns */
  g.bild.assign(kBildZeilen + 1, std::string());
  for (int r = 1; r <= kBildZeilen; ++r) {
    bool da = false;
    std::string t = lesen(nr, "BS", r, 0, &da);
    if (!da) t.clear();
    else t += lesen(nr, "B2", r) + lesen(nr, "B3", r);
    if (t.size() > breite) t.resize(breite);
    t = ersetzt(ohne_blanks_hinten(t));
    t.resize(breite, ' ');
    g.bild[static_cast<size_t>(r)] = t;
  }
  std::string& zeile2 = g.bild[2];
  auto setzen_ab = [&zeile2](size_t spalte, const std::string& t) {
    for (size_t i = 0; i < t.size() && spalte - 1 + i < zeile2.size(); ++i) zeile2[spalte - 1 + i] = t[i];
  };
  for (const char* typ : {"SV", "RP"}) {
    const std::string s = ohne_blanks_hinten(lesen(nr, typ).substr(0, 8));
    if (!s.empty()) setzen_ab(2, std::string(typ[0] == 'S' ? "S:" : "R:") + teil(s, 1, 8));
  }
  if (fenster == 'N') {
    const std::string t = " " + titel + " ";
    setzen_ab(static_cast<size_t>(std::max(1, (spalten - static_cast<int>(titel.size()) - 2) / 2 + 1)), t);
    if (ue[1] == 'J' && spalten >= 10) setzen_ab(static_cast<size_t>(spalten - 9), "^^.^^.^^");
  }
  /* the rulers and the rows */
  std::string zehner, einer;
  for (int n = 1; n <= 30; ++n) zehner += "        " + rechts(n, 2);
  while (einer.size() < breite) einer += "1234567890";
  zehner.resize(std::min(zehner.size(), breite));
  einer.resize(breite);
  const std::string strich(breite, '-');
  drucken("   " + zehner);
  drucken("   " + einer);
  drucken("   " + strich);
  for (int r = 1; r <= zeilen; ++r) drucken(rechts(r, 2) + "I" + g.bild[static_cast<size_t>(r)] + "I" + rechts(r, 2));
  drucken("   " + strich);
  drucken("   " + einer);
  drucken("");
  g.maskenmacro = false;
  bool da = false;
  const std::string ma = lesen(nr, "MA", 0, 0, &da);
  if (da) {
    drucken(OEM("Macro für Maskenverarbeitung: ") + ma.substr(0, 32));
    g.maskenmacro = true;
  }
}

/* Action 3, the header's line K05: the heading of a number not printed
** yet, by what owns it (a report head, else a mask head, else a dialog).
** The rest of the header (K05 and two lines of column headings) is left
** out after a mask with a processing macro; a heading that ran over a
** page break has had them from the new page's header already, and when
** they no longer fit below the heading the page is filled and they come
** with the header of the next one. */
void nummer_kopf() {
  constexpr int kRest = 3;
  const int nr = satznummer();
  if (nr == g.letzte) return;
  const double seite = zo_page;
  const std::string bild = satz_sichern();
  bool bericht = false, maske = false;
  lesen(nr, "RR", 0, 0, &bericht);
  if (!bericht) lesen(nr, "UE", 0, 0, &maske);
  g.art = bericht ? Art::bericht : maske ? Art::maske : Art::dialog;
  switch (g.art) {
    case Art::bericht: reportkopf_drucken(nr); break;
    case Art::maske:
      maskenkopf_drucken(nr);
      maskenbild_drucken(nr);
      break;
    case Art::dialog: dialogkopf_drucken(nr); break;
  }
  satz_zurueck(bild);
  if ((g.art == Art::maske && g.maskenmacro) || zo_page != seite) {
    rep_flag = 2;
  } else if (zo_line + kRest > zo_rep_lg) {
    while (zo_line < zo_rep_lg) drucken("");
    drucken("");
    rep_flag = 2;
  }
}

/* Action 2, field 1 of every page header: the page length from the
** setting, on a graphic list the raster made to hold it (and 132 columns
** on page 1); a form feed before every page after the first. */
void raster_setzen() {
  int laenge = static_cast<int>(zahl(parameter(par::drucklaenge)));
  if (laenge < 1) laenge = kZeilenVorgabe;
  zo_rep_lg = laenge;
  const bool grafisch = gr_gdiprint_fl != 0 && __win_pageheight(1) > 0;
  if (grafisch) {
    zo_lpfontheight = __win_pageheight(1) / laenge;
    __gr_compute_raster();
  }
  if (zo_page > 1) lprint_ohne_zeilenende("\f");
  if (zo_page == 1 && grafisch) {
    zo_lpfontwidth = __win_pagewidth(1) / kSpalten;
    __gr_compute_raster();
  }
}

/* The start of every data line's action: false when the listing ends
** here (another number than the one selected); a new number starts a new
** page, whose header prints its heading. */
bool nummer_wechsel() {
  const int nr = satznummer();
  if (g.gewaehlt != 0 && nr != g.gewaehlt) {
    rep_flag = 99;
    return false;
  }
  if (g.letzte != -1 && nr != g.letzte) {
    __newpge();
    if (rep_flag == 99) return false;
  }
  return true;
}

/* The section title of report fields when the section changes. */
void abschnitt_titel(char abschnitt) {
  if (abschnitt == g.block) return;
  g.block = abschnitt;
  drucken("=====" + std::string(zdesc::report_section_word(abschnitt)) + "=====");
}

/* Action 7, line D01: a report field. */
void berichtsfeld() {
  if (!nummer_wechsel()) return;
  if (g.art != Art::bericht) {
    rep_flag = 1;
    return;
  }
  const std::string typ = satztyp();
  int ziffer = 0;
  char abschnitt = ' ';
  if (!zdesc::field_record_type_parse(typ, &ziffer, &abschnitt)) {
    rep_flag = 2;
    return;
  }
  abschnitt_titel(abschnitt);
  const std::string d = satzdaten();
  Werte& w = werte();
  w.spalte = static_cast<double>(zahl(satzfeld(10)) + 100 * ziffer);
  w.laenge = static_cast<double>(zahl(teil(d, 1, 3)));
  wert(w.daten8, teil(d, 8, 8));
  wert(w.daten9, teil(d, 9, 9));
  w.leerzeilen = static_cast<double>(zahl(teil(d, 93, 94)));
  wert(w.macro_vor, teil(d, 25, 56));
}

/* The kind of a dialog control as the listing abbreviates it. */
std::string steuerelement(char art, char radiowert) {
  switch (art) {
    case 'C': return "C  ";
    case 'D': return "DP ";
    case 'E': return "E1 ";
    case 'L': return "L  ";
    case 'M': return "En ";
    case 'O': return "Co ";
    case 'P': return "P  ";
    case 'R': return std::string("R-") + radiowert;
    case 'S': return "S  ";
    default: return std::string(1, art);
  }
}

/* Action 8, line D02: a dialog control. */
void dialogfeld() {
  if (!nummer_wechsel()) return;
  if (g.art != Art::dialog) {
    rep_flag = 1;
    return;
  }
  if (satztyp() != "DA") {
    rep_flag = 2;
    return;
  }
  const std::string d = satzdaten();
  Werte& w = werte();
  wert(w.art, steuerelement(d[66], d[1]));
  wert(w.kennung, teil(satzfeld(9), 1, 6));
  wert(w.fuellvariable, teil(d, 68, 87));
  wert(w.macro_vor, teil(d, 3, 34));
  wert(w.macro_nach, teil(d, 35, 66));
}

/* Action 9, line D03: a mask field; its type from the picture under it. */
void maskenfeld() {
  if (!nummer_wechsel()) return;
  if (g.art != Art::maske || satztyp() != "AT") {
    rep_flag = 2;
    return;
  }
  const std::string d = satzdaten();
  const size_t zeile = static_cast<size_t>(zahl(satzfeld(3)));
  const size_t spalte = static_cast<size_t>(zahl(satzfeld(10)));
  char unter = ' ';
  if (zeile >= 1 && zeile < g.bild.size() && spalte >= 1 && spalte <= g.bild[zeile].size())
    unter = g.bild[zeile][spalte - 1];
  Werte& w = werte();
  wert(w.typ, unter == '^' ? "D" : unter == '&' ? "A" : d[5] == 'J' ? "N+-" : "N+");
  wert(w.zeichen, teil(d, 14, 23));
  w.laenge = static_cast<double>(zahl(teil(d, 1, 3)));
  wert(w.daten10, teil(d, 10, 10));
  wert(w.daten9, teil(d, 9, 9));
  wert(w.macro_vor, teil(d, 25, 56));
  wert(w.macro_nach, teil(d, 57, 88));
}

/* Action 10, line D04: allowed characters 11-20 unless blank. */
void zeichen2() {
  const std::string t = teil(satzdaten(), 95, 104);
  if (ohne_blanks(t).empty()) {
    rep_flag = 1;
    return;
  }
  wert(werte().zeichen2, t);
}

/* The text of the record with the AT record's key but type typ ("" when
** missing or blank). */
std::string begleittext(const char* typ) {
  const std::string t =
      lesen(satznummer(), typ, static_cast<int>(zahl(satzfeld(3))), static_cast<int>(zahl(satzfeld(10))));
  /* the engine reads on from the AT record */
  __drd(0, kPrg, 0);
  return ohne_blanks(t).empty() ? std::string() : t;
}

/* Action 11, line D05: the help text. */
void hilfetext() {
  const std::string t = begleittext("HE");
  if (t.empty()) {
    rep_flag = 1;
    return;
  }
  wert(werte().hilfe, t.substr(0, 80));
}

/* Action 12, line D06: the initial value or control text, labelled by
** the field's kind. */
void vorbelegung() {
  const char art = satzdaten()[7];
  const char* bezeichnung = nullptr;
  switch (art) {
    case 'B':
    case 'P': bezeichnung = "     Button-Text:"; break;
    case 'R': bezeichnung = "Radiobutton-Text:"; break;
    case 'C': bezeichnung = "   Checkbox-Text:"; break;
    case 'L': bezeichnung = "Listbox-Variable:"; break;
    case 'M': bezeichnung = " Feldvorbelegung:"; break;
    default: break;
  }
  const std::string t = bezeichnung ? begleittext("IN") : std::string();
  if (t.empty()) {
    rep_flag = 1;
    return;
  }
  wert(werte().bezeichnung, bezeichnung);
  wert(werte().vorbelegung, t.substr(0, 80));
}

void bindungen(char** var);

/* The engine's call of an action (descriptor positions 29-31). The
** variables are bound anew first: a record variable of file 3 may have
** got a new text buffer meanwhile. */
int aktion(int nr) {
  if (g.var) bindungen(g.var);
  switch (nr) {
    case 2: raster_setzen(); break;
    case 3: nummer_kopf(); break;
    case 4:
      if (g.art != Art::maske) rep_flag = 1;
      break;
    case 5:
      if (g.art != Art::dialog) rep_flag = 1;
      break;
    case 6:
      g.block = ' ';
      if (g.art != Art::bericht) rep_flag = 1;
      break;
    case 7: berichtsfeld(); break;
    case 8: dialogfeld(); break;
    case 9: maskenfeld(); break;
    case 10: zeichen2(); break;
    case 11: hilfetext(); break;
    case 12: vorbelegung(); break;
    default: break;
  }
  return 1;
}

/* Each field's variable: an H field's run-time string or number, a D
** field's text in the record variables of file 3. */
void bindungen(char** var) {
  Werte& w = werte();
  STRING* d = satz();
  auto s = [](STRING t) { return reinterpret_cast<char*>(t); };
  auto z = [](double* x) { return reinterpret_cast<char*>(x); };
  char* const v[] = {
      nullptr,
      s(w.version), s(w.datum), s(w.zeit), z(&zo_page), s(w.programm),
      s(w.leer), s(w.leer), s(w.leer), s(w.leer), s(w.leer), s(w.leer), s(w.leer),
      d[5]->p, d[3]->p, z(&w.spalte), z(&w.laenge), d[6]->p, d[7]->p, s(w.daten8), s(w.daten9),
      z(&w.leerzeilen), s(w.macro_vor),
      d[5]->p, s(w.art), s(w.kennung), d[6]->p, d[7]->p, s(w.fuellvariable), s(w.macro_vor), s(w.macro_nach),
      d[5]->p, d[3]->p, d[10]->p, s(w.typ), s(w.zeichen), z(&w.laenge), d[6]->p, d[7]->p, s(w.daten10),
      s(w.daten9), s(w.macro_vor), s(w.macro_nach),
      s(w.zeichen2), s(w.hilfe), s(w.bezeichnung), s(w.vorbelegung),
      s(w.version),
  };
  static_assert(std::size(v) == std::size(kFelder));
  std::copy(std::begin(v), std::end(v), var);
}

}  // namespace

const char* const* listen_felder(int* anzahl) {
  *anzahl = kFeldAnzahl;
  return kFelder;
}

const char* const* listen_zeilen(int* anzahl) {
  static std::vector<const char*> z = [] {
    std::vector<const char*> p;
    for (const std::string& t : zeilen()) p.push_back(t.c_str());
    p[0] = nullptr;
    return p;
  }();
  *anzahl = static_cast<int>(z.size()) - 1;
  return z.data();
}

void beschreibung_drucken() {
  Werkbank& b = werkbank();
  const int gewaehlt = b.druck_nummer;
  if (!satz() || !zdesc::lib_is_open(kPrg)) {
    /* no description open: nothing to list */
    __prin("", hilf_frei);
    gr_gdiprint_fl = 0;
    return;
  }
  hinweis(OEM("Druck läuft ..."));
  const std::string start = satz_sichern();
  g = Lauf{};
  g.gewaehlt = gewaehlt;
  programmkopf_lesen();
  Werte& w = werte();
  setzen(w.version, b.version);
  setzen(w.datum, text(date2));
  {
    Zwischenwerte z;
    setzen(w.zeit, text(__time()));
  }
  setzen(w.programm, programmname_der_beschreibung());
  setzen(w.leer, " ");
  /* the report tables, 1-based */
  int felder = 0, anzahl_zeilen = 0;
  const char* const* deskriptoren = listen_felder(&felder);
  const char* const* layout = listen_zeilen(&anzahl_zeilen);
  std::vector<char*> repatt(static_cast<size_t>(felder) + 1), repvar(static_cast<size_t>(felder) + 1);
  std::vector<char*> repzeil(static_cast<size_t>(anzahl_zeilen) + 1);
  for (int f = 1; f <= felder; ++f) repatt[static_cast<size_t>(f)] = const_cast<char*>(deskriptoren[f]);
  for (int j = 1; j <= anzahl_zeilen; ++j) repzeil[static_cast<size_t>(j)] = const_cast<char*>(layout[j]);
  bindungen(repvar.data());
  g.var = repvar.data();
  std::vector<char*> gruwech(2, nullptr);
  std::vector<double> summen(16, 0.0);
  std::vector<int> kennungen(8, 0);
  int sprung = 0;
  zo_rep_lg = kZeilenVorgabe;
  e_rep_br = kSpalten;
  __wrec(kPrg, start.c_str(), hilf_frei);
  __rep(repatt.data(), repvar.data(), &felder, repzeil.data(), &anzahl_zeilen, aktion, &sprung, gruwech.data(),
        &summen[0], &summen[2], &summen[4], &summen[6], &summen[8], &summen[10], &summen[12], &summen[14],
        &kennungen[0], &kennungen[2], &kennungen[4], &kennungen[6], 6, 0, 2, 0, "", kPrg, 0, 0);
  g.var = nullptr;
  lprint_ohne_zeilenende("\f");
  __prin("", hilf_frei);
  gr_gdiprint_fl = 0;
  __wclose(1);
  __wrec(kPrg, start.c_str(), hilf_frei);
  b.druck_nummer = gewaehlt;
}

int progdruk() {
  beschreibung_drucken();
  return 1;
}

}  // namespace zprog
