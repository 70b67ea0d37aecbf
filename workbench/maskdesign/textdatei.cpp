/*
** The text file of a mask or report layout (requests 14 and 24 of
** progmsk2): the layout written into a plain text file and read back, in
** the mask designer or the report designer, converting the field texts
** between masks and reports on the way.
**
** The file: a header line "ZOLM" + rows + ";" + the seven report values +
** ";" + the decimal point; one line per row, its kind as a number and its
** text (byte 13 written as 30); the field count; the field texts. Lines end
** in CR LF, texts are code page 850. The file is read and written whole,
** in binary: the line characters of mask texts include byte 26, at which a
** text channel would stop reading.
*/
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/descriptions/reportrec.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/blockbearbeitung.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/auftraege.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zmask {

namespace {

/* The report designer's layout, as its module registers it; the stand-in
** has none (requests 24 and 26 then ring the bell). */
bool kein_report(Textlayout*) { return false; }
struct Reportlayout {
  bool (*holen)(Textlayout* l);
};
Reportlayout g_report_layout = {kein_report};
int g_maskenart[kZeilenFeld + 1];
std::string g_letzter_dateiname;

/* A number as STR$ writes it, without the leading blank. */
std::string zahltext(double v) {
  char b[64];
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    std::snprintf(b, sizeof b, "%lld", static_cast<long long>(v));
  } else {
    std::snprintf(b, sizeof b, "%.15g", v);
  }
  return b;
}

/* The number of positions 75-77 (0 when they hold no digits). */
int sortierschluessel(const std::string& t) {
  int v = 0;
  for (size_t i = 74; i < 77 && i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) v = v * 10 + (t[i] - '0');
  return v;
}

std::vector<std::string> teilen(const std::string& t) {
  std::vector<std::string> teile;
  size_t a = 0;
  for (size_t i = t.find("\r\n"); i != std::string::npos; i = t.find("\r\n", a)) {
    teile.push_back(t.substr(a, i - a));
    a = i + 2;
  }
  if (a < t.size()) teile.push_back(t.substr(a));
  return teile;
}

/* The number of n digits from position von; -1 when one is no digit or
** there are too many for a count. */
int ziffern(const std::string& s, size_t von, size_t n) {
  if (n > 6) return -1;
  int v = 0;
  for (size_t i = von; i < von + n && i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

std::string breit(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

}  // namespace

void report_layout_anmelden(bool (*holen)(Textlayout* l)) { g_report_layout.holen = holen ? holen : kein_report; }

bool report_layout(Textlayout* l) { return g_report_layout.holen(l); }

Textlayout masken_layout(Maskenzustand& z) {
  Textlayout l;
  l.report = false;
  l.zeilen = z.maskenzeile;
  l.zeilen_alt = z.maskenzeile_alt;
  for (int& a : g_maskenart) a = 6;
  l.art = g_maskenart;
  l.felder = z.at_texte;
  l.feldanzahl = &z.feldanzahl;
  l.felder_max = std::min(z.felder_max, kFelderMax);
  l.letzte_zeile = std::min(z.letzte_zeile, kZeilenFeld);
  l.letzte_spalte = z.letzte_spalte;
  l.attribute_geaendert = &z.attribute_geaendert;
  l.dezimalpunkt = z.dezimalpunkt;
  l.cursor_zeile = z.cursor_zeile;
  l.cursor_spalte = z.cursor_spalte;
  l.maske = &z;
  return l;
}

/* ------------------------------------------------------------ writer */

std::string textdatei_text(const Textlayout& l) {
  std::string t = "ZOLM" + std::to_string(l.letzte_zeile);
  for (double v : l.report_werte) t += ";" + zahltext(v);
  t += ";" + l.dezimalpunkt + "\r\n";
  for (int i = 1; i <= l.letzte_zeile; ++i) {
    std::string zeile = l.zeilen[i];
    std::replace(zeile.begin(), zeile.end(), '\r', '\x1e');
    t += std::to_string(l.art[i]) + zeile + "\r\n";
  }
  /* Deleted fields left out, the rest sorted by positions 75-77 (a stable
  ** Shell sort on a copy: equal keys keep their order). */
  std::vector<std::string> felder;
  for (int i = 1; i <= std::min(*l.feldanzahl, l.felder_max); ++i) {
    const std::string& f = l.felder[i];
    if (!(f.size() >= 205 && f[204] == '*')) felder.push_back(f);
  }
  const int n = static_cast<int>(felder.size());
  for (int g = n / 2; g > 0; g /= 2) {
    for (int i = g; i < n; ++i) {
      for (int j = i - g; j >= 0 && sortierschluessel(felder[static_cast<size_t>(j + g)]) <
                                        sortierschluessel(felder[static_cast<size_t>(j)]);
           j -= g) {
        std::swap(felder[static_cast<size_t>(j)], felder[static_cast<size_t>(j + g)]);
      }
    }
  }
  t += std::to_string(n) + "\r\n";
  for (const std::string& f : felder) t += f + "\r\n";
  return t;
}

/* ------------------------------------------------------------ reader */

namespace {

/* A field line of the file converted for the layout; false when dropped.
** The row of a report field line counts the hundreds digit of its entry
** (a report's text has rows up to 105). */
bool feld_umsetzen(Textlayout& l, bool maskendatei, const std::string& zeile, const int versatz[kVersatzMax + 1],
                   std::string* aus) {
  int r = ziffern(zeile, 0, 2);
  const int c = ziffern(zeile, 2, 3);
  if (r >= 0 && !maskendatei) r = zdesc::entry_line(zeile);
  if (r < 0 || c < 0 || c > l.letzte_spalte || r > kVersatzMax) return false;
  if (!l.report && maskendatei) {
    *aus = zeile;
    if (aus->size() < static_cast<size_t>(zdesc::kAtText)) aus->resize(static_cast<size_t>(zdesc::kAtText), ' ');
    return r >= 1;
  }
  if (l.report && !maskendatei) {
    if (r < 1 || versatz[r] == -999 || r + versatz[r] < 1) return false;
    *aus = zdesc::report_entry(zeile);
    zdesc::entry_set_position(*aus, r + versatz[r], c);
    return true;
  }
  if (!l.report) {
    int summe = 0;
    for (int i = 1; i <= r; ++i) summe += versatz[i];
    if (r - summe < 1 || !l.maske) return false;
    *aus = reportfeld_als_at(*l.maske, zeile, r - summe, c, *l.feldanzahl + 1);
    return true;
  }
  if (r < 1 || versatz[r] == -999 || r + versatz[r] < 1) return false;
  const std::string a = breit(zeile, zdesc::kAtText);
  const char art = a[43] == 'D' || a[43] == 'H' ? a[43] : 'H';
  *aus = zdesc::report_entry_new("", art, a.substr(8, 8), a.substr(16, 20), 'N', a.substr(60, 32));
  zdesc::entry_set_position(*aus, r + versatz[r], c);
  zdesc::entry_set_part(*aus, 34, 38, a.substr(36, 3) + a.substr(39, 2));
  return true;
}

}  // namespace

std::string textdatei_lesen(Textlayout& l, const std::string& text, int versatz[kVersatzMax + 1]) {
  std::fill(versatz, versatz + kVersatzMax + 1, 0);
  /* A file without a header keeps the fields of the layout: never more
  ** than its table holds. */
  *l.feldanzahl = std::clamp(*l.feldanzahl, 0, std::max(l.felder_max, 0));
  const std::vector<std::string> teile = teilen(text);
  if (teile.empty()) return "Dateiende";
  const bool kopf = teile[0].compare(0, 4, "ZOLM") == 0;
  int n = 0;
  if (kopf) {
    for (size_t i = 4; i < teile[0].size() && teile[0][i] >= '0' && teile[0][i] <= '9' && n < 100000; ++i) {
      n = n * 10 + (teile[0][i] - '0');
    }
  }
  for (int i = 1; i <= l.letzte_zeile; ++i) {
    if (!l.report || l.art[i] != 0) l.zeilen[i] = std::string(static_cast<size_t>(std::max(l.letzte_spalte, 0)), ' ');
  }
  /* With no row line to go by, a file counts as a mask file. */
  bool maskendatei = true;
  size_t p = 1;
  int i = 0, j = 0;
  while (kopf ? i < n : p < teile.size()) {
    if (p >= teile.size()) return kopf ? "Dateiende" : "";
    std::string zeile = teile[p++];
    std::replace(zeile.begin(), zeile.end(), '\x1e', '\r');
    const int k = !zeile.empty() && zeile[0] >= '0' && zeile[0] <= '9' ? zeile[0] - '0' : 0;
    if (i == 0) maskendatei = k == 6;
    std::string rest = zeile.empty() ? std::string() : zeile.substr(1);
    rest = breit(rest.substr(0, static_cast<size_t>(std::max(l.letzte_spalte, 0))),
                 static_cast<size_t>(std::max(l.letzte_spalte, 0)));
    ++i;
    if (i > kVersatzMax) continue;
    if (!l.report) {
      if (k == 0) {
        versatz[i] = 1;
        continue;
      }
      versatz[i] = 0;
      if (j >= l.letzte_zeile) continue;
      l.zeilen[++j] = rest;
      continue;
    }
    versatz[i] = 0;
    if (k == 0) continue;
    if (j >= l.letzte_zeile) continue;
    if (j + 1 <= l.letzte_zeile && l.art[j + 1] == 0) ++j;
    if (j + 1 <= l.letzte_zeile && (k == 6 || k == l.art[j + 1])) {
      l.zeilen[++j] = rest;
      versatz[i] = j - i;
      continue;
    }
    versatz[i] = -999;
    while (j < l.letzte_zeile && k > l.art[j + 1]) ++j;
    if (j + 1 <= l.letzte_zeile && k == l.art[j + 1]) {
      l.zeilen[++j] = rest;
      versatz[i] = j - i;
    }
  }
  if (!kopf) return "";
  if (p >= teile.size()) return "Dateiende";
  const int m = ziffern(teile[p], 0, std::max<size_t>(teile[p].size(), 1));
  ++p;
  if (m < 0) return "Dateiende";
  *l.feldanzahl = 0;
  int ueberzaehlig = 0;
  for (int f = 0; f < m; ++f) {
    if (p >= teile.size()) return "Dateiende";
    std::string aus;
    if (!feld_umsetzen(l, maskendatei, teile[p++], versatz, &aus)) continue;
    if (*l.feldanzahl >= l.felder_max) {
      ++ueberzaehlig;
      continue;
    }
    l.felder[++*l.feldanzahl] = aus;
  }
  if (ueberzaehlig > 0) {
    return "Es k\x94nnen nur maximal " + std::to_string(l.felder_max) +
           (l.report ? " Reportfelder verarbeitet werden." : " Maskenfelder verarbeitet werden.");
  }
  return "";
}

/* ------------------------------------------------------------ the dialog's action */

namespace {

/* The whole file: only a regular file of at most 16 MB (a layout's text
** is far smaller); a device such as /dev/zero, a pipe or a folder named
** here is refused with its error number (19, 21, 27 too large). */
bool datei_lesen(const std::string& name, std::string* inhalt, int* code) {
  constexpr size_t kGrenze = size_t{16} << 20;
  if (win::read_regular_file(name, kGrenze, *inhalt) == 0) return true;
  *code = win::last_error();
  return false;
}

std::string fehler(int code) { return "Fehler " + std::to_string(code); }

void schreiben(Textlayout& l, const std::string& name) {
  const std::string text = textdatei_text(l);
  const int fd = win::sopen(name, win::OF_WRITE | win::OF_CREATE | win::OF_TRUNC);
  if (fd < 0) {
    zshell::fehlermeldung(fehler(win::last_error()) + " beim \x99" "fen der Datei " + name);
    return;
  }
  const bool ok = win::write(fd, text.data(), text.size()) == static_cast<long>(text.size());
  const int code = win::last_error();
  if (win::close(fd) != 0 || !ok) {
    zshell::fehlermeldung(fehler(ok ? win::last_error() : code) + " beim Schreiben in Datei " + name);
  }
}

void lesen(Textlayout& l, const std::string& name) {
  std::string inhalt;
  int code = 0;
  if (!datei_lesen(name, &inhalt, &code)) {
    zshell::fehlermeldung(fehler(code) + " beim \x99" "fen der Datei " + name);
    return;
  }
  const std::string ende = "Fehler beim Lesen der Datei " + name + ". Dateiende erreicht.";
  if (inhalt.empty()) {
    zshell::fehlermeldung(ende);
    return;
  }
  if (inhalt.compare(0, 4, "ZOLM") != 0) {
    const std::string a = zshell::meldung(
        2, "Dies ist keine vom ZOLM-GENERATOR-C erzeugte Datei.;Soll sie trotzdem eingelesen werden ? ");
    if (a != "J") return;
  }
  static int versatz[kVersatzMax + 1];
  const std::string r = textdatei_lesen(l, inhalt, versatz);
  if (r == "Dateiende") {
    zshell::fehlermeldung(ende);
  } else if (!r.empty()) {
    zshell::fehlermeldung(r);
  }
}

}  // namespace

void textdatei_ok(Maskenzustand& z, bool report, std::string& richtung, std::string& dateiname) {
  Textlayout l;
  if (report) {
    if (!report_layout(&l)) {
      __bell();
      return;
    }
  } else {
    l = masken_layout(z);
  }
  g_letzter_dateiname = zshell::ohne_blanks_hinten(dateiname);
  const bool schreiben_ja = richtung != "L";
  const char* titel = report ? (schreiben_ja ? "Report in Datei schreiben" : "Report aus Datei lesen")
                             : (schreiben_ja ? "Maske in Datei schreiben" : "Maske aus Datei lesen");
  zshell::Zwischenwerte zw;
  STRING ergebnis = __hinit(255);
  long code = 0;
  __openfile(ergebnis, &code, __konst(titel), __konst("Alle Dateien|*.*"), __konst(""),
             __konst(g_letzter_dateiname.c_str()), __konst(""), 0, 0, __konst(""), 0, 0);
  if (code == -1) {
    zshell::fehlermeldung("Der Dateiname ist zu lang (mehr als 255 Zeichen).");
    return;
  }
  if (code != 1) return;
  dateiname = zshell::ohne_blanks_hinten(zshell::text(ergebnis));
  const std::string name = dateiname;
  if (schreiben_ja) {
    if (win::file_exists(name)) {
      const std::string a =
          zshell::meldung(2, "Die Datei " + name + " existiert bereits.;Soll sie \x81" "berschrieben werden ?");
      if (a != "J") return;
    }
    schreiben(l, name);
  } else {
    lesen(l, name);
    z.datei_gelesen = 1;
  }
}

}  // namespace zmask
