/*
** The user handbook's program built the way the handbook tells a user to
** build it in the workbench, in the handbook's order: zolmgen runs
** headless in a folder made as `make run` makes it; the file description
** KUNDEN is typed into the file description editor (fields, F12, keys with
** F6), the program description KUNDSTAM into the program description
** editor and its mask 1 into the mask designer (file fields with F2, the
** master-data mask with F7, the attribute dialogs of F12's walk), reports 2
** and 3 into the report manager and the report designer (report 3 with a
** group change, a helper field that its "Macro vorher" computes, a
** subtotal and a total), the macros into the full-screen editor line by
** line; the generation dialog generates (F12, F12), builds (F10) and starts
** (Shift+F1) the program, which runs the handbook's script: it stores the
** handbook's five customers and prints both reports on the PDF printers of
** the handbook's win.ini while a customer is shown. What is stored must be
** what the handbook's texts show, what is printed what its figures show,
** with the group sums and the total of the customers typed. Every count of
** keys that the test types is said in the handbook's own words ("dreimal
** ESC"), and the tables of the attribute dialogs give the counts the test
** types to reach an entry. Its UNIX form, generated from what the designer
** stored, shows the check box "[ ] Kunde ist aktiv".
**
** Beside the road: Space on the check boxes of the workbench's dialogs
** keeps the input on the box, and a value that a field refuses is named in
** a box while the input stays in the field.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "testsupport/deadline.h"
#include "workbench/hilfe/tests/seitentext.h"
#include "workbench/testsupport/werkbank.h"

namespace {

namespace fs = std::filesystem;
using seitentext::lesen;

std::string handbuch() { return lesen(fs::path(HILFE_ORDNER) / "zolmbhb.html"); }

/* The text blocks of the handbook (<pre class="datei|skript|abbildung"
** data-datei=NAME>). */
std::map<std::string, std::string> bloecke() {
  return seitentext::bloecke(handbuch(), "(?:datei|skript|abbildung)");
}

/* The handbook's running text: tags out, escapes undone, every run of
** white space one blank. */
std::string fliesstext() {
  std::string t = std::regex_replace(handbuch(), std::regex("<[^>]*>"), " ");
  t = seitentext::ohne_html(std::regex_replace(t, std::regex("&nbsp;"), " "));
  return std::regex_replace(t, std::regex("\\s+"), " ");
}

/* The cells of the rows of a table of the handbook (<table class=KLASSE
** ...>), each row's cells without tags; the head row left out. */
std::vector<std::vector<std::string>> tabelle(const std::string& kopf) {
  const std::string s = handbuch();
  const size_t a = s.find(kopf);
  std::vector<std::vector<std::string>> r;
  if (a == std::string::npos) return r;
  const std::string t = s.substr(a, s.find("</table>", a) - a);
  const std::regex zeile("<tr>(.*?)</tr>"), zelle("<td>(.*?)</td>");
  for (auto z = std::sregex_iterator(t.begin(), t.end(), zeile); z != std::sregex_iterator(); ++z) {
    const std::string inhalt = (*z)[1];
    std::vector<std::string> zellen;
    for (auto c = std::sregex_iterator(inhalt.begin(), inhalt.end(), zelle); c != std::sregex_iterator(); ++c)
      zellen.push_back(seitentext::ohne_html((*c)[1]));
    if (!zellen.empty()) r.push_back(zellen);
  }
  return r;
}

/* The counts of a table "reihenfolge" of the handbook: for each column of
** field kinds (0-based, after the entry's name) the number of keys that
** lead from the first entry to the named one; -1 where it is skipped. */
int anzahl(const std::string& dialog, const std::string& angabe, int spalte) {
  for (const auto& z : tabelle("<table class=\"reihenfolge\" data-dialog=\"" + dialog + "\">")) {
    if (z[0] != angabe || static_cast<int>(z.size()) <= spalte + 1) continue;
    const std::string& c = z[static_cast<size_t>(spalte) + 1];
    return c.empty() || c[0] < '0' || c[0] > '9' ? -1 : std::stoi(c);
  }
  ADD_FAILURE() << "the handbook's table " << dialog << " has no entry " << angabe;
  return -1;
}

/* The chunks of a text form that start with `kopf` ("[record]", "[macro]"). */
std::vector<std::string> stuecke(const std::string& text, const std::string& kopf) {
  std::vector<std::string> r;
  for (size_t p = text.find(kopf); p != std::string::npos;) {
    const size_t n = text.find(kopf, p + 1);
    std::string s = text.substr(p, n == std::string::npos ? std::string::npos : n - p);
    while (!s.empty() && s.back() == '\n') s.pop_back();
    r.push_back(s + "\n");
    p = n;
  }
  return r;
}

std::vector<std::string> zeilen_von(const std::string& t) {
  std::vector<std::string> r;
  std::istringstream in(t);
  for (std::string z; std::getline(in, z);) r.push_back(z);
  return r;
}

std::string mal(int n, const std::string& taste) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "key " + taste + "\n";
  return s;
}

/* The keys of a road and the handbook's sentences that tell them: each
** step with a count of keys names the words the handbook uses for it, and
** the test asserts that the handbook says them. */
struct Weg {
  std::string skript;
  std::vector<std::string> saetze;
  /* keys the handbook tells in these words */
  Weg& sagt(const std::string& satz, const std::string& tasten) {
    saetze.push_back(satz);
    skript += tasten;
    return *this;
  }
  Weg& tippt(const std::string& tasten) {
    skript += tasten;
    return *this;
  }
};

/* The keys of the file description editor for KUNDEN: type E and its line,
** one list line per field (a name with "$" is a text field: its type is
** set, the cursor goes to the length), F12 saves the fields, F6 opens the
** keys: NUMMER$, NAME$ and GRUPPE$ saved with F12 and "Ja", Alt+B back, Esc. */
Weg datei_tasten() {
  struct Feld {
    const char* name;
    const char* art; /* "" for a text field */
    int laenge, nachkomma;
  };
  const Feld felder[] = {{"NUMMER$", "", 6, 0}, {"NAME$", "", 30, 0},  {"ORT$", "", 20, 0},
                         {"AKTIV$", "", 1, 0},  {"GRUPPE$", "", 10, 0}, {"UMSATZ", "N", 9, 2}};
  Weg w;
  w.tippt("key Alt+d\nkey Enter\ntype KUNDEN\nkey Enter\ndump anlegen\nkey Alt+j\ntype E\ntype Kunden\nkey Enter\n");
  for (const Feld& f : felder) {
    w.tippt(std::string("type ") + f.name + "\nkey Enter\n");
    if (*f.art) w.tippt(std::string("type ") + f.art + "\n");
    w.tippt("type " + std::to_string(f.laenge) + "\nkey Enter\n");
    if (*f.art) w.tippt("type " + std::to_string(f.nachkomma) + "\nkey Enter\n");
    w.tippt("key Enter\n");
  }
  w.tippt("key F12\ndump felder\nkey F6\n");
  w.sagt("NUMMER$, RETURN, RETURN", "");
  w.sagt("ebenso NAME$ und dann GRUPPE$ als Sekundär-Schlüssel-2", "");
  for (const char* schluessel : {"NUMMER$", "NAME$", "GRUPPE$"})
    w.tippt(std::string("type ") + schluessel + "\nkey Enter\nkey Enter\nkey F12\nkey Alt+j\n");
  return w.tippt("key Alt+b\nkey Esc\ndump datei_menue\n");
}

/* The keys of the full-screen editor for the macros of the handbook's text:
** name, RETURN, the lines typed, each new line under the first character
** of the one above, Home (Pos1) before a line that starts further left;
** F12 saves, Esc back to the menu. */
std::string macro_tasten(const std::string& text) {
  std::string s;
  for (const std::string& m : stuecke(text, "[macro]")) {
    const std::vector<std::string> z = zeilen_von(m);
    if (z.size() < 3) continue;
    s += "key Alt+m\nkey Enter\ntype " + z[1].substr(8, z[1].size() - 9) + "\nkey Enter\n";
    size_t vorher = 0;
    for (size_t i = 2; i < z.size(); ++i) {
      std::string zeile = z[i].substr(8, z[i].size() - 9);
      for (size_t p = 0; (p = zeile.find("\\\"", p)) != std::string::npos; ++p) zeile.erase(p, 1);
      const size_t einzug = zeile.find_first_not_of(' ');
      if (i > 2) s += "key Enter\n";
      s += einzug < vorher ? "key Home\ntype " + zeile + "\n" : "type " + zeile.substr(vorher) + "\n";
      vorher = einzug;
    }
    s += "key F12\nkey Esc\n";
  }
  return s;
}

/* A file field placed at the cursor with F2 (the file and the field chosen
** by typing their names). */
std::string f2(const std::string& feld) { return "key F2\ntype KUNDEN\nkey Enter\ntype " + feld + "\nkey Enter\n"; }

/* The keys of the program description editor and the mask designer for
** KUNDSTAM and its mask 1: the program's fields (description, the macro
** before the open, the index file KUNDEN), mask number 1 created, no
** window, the date not shown (Space on its check box, which keeps the
** input), the heading; in the designer from row 4 one row per field, its
** label typed up to column 17 and the file field placed with F2, F7 makes
** the master-data mask over KUNDEN with the mode question (Alt+M), F12 ends
** the input: the order dialog taken with Alt+O, then each field's
** attribute dialog in turn, taken with F12: NAME$ gets the macro after the
** input, AKTIV$ becomes a checkbox with its text, GRUPPE$ a combobox with
** the variable of its entries. Four times Esc back to the menu, the screen
** dumped before the last. */
Weg programm_tasten() {
  Weg w;
  w.tippt("key Alt+p\nkey Enter\ntype KUNDSTAM\nkey Enter\ndump programm_anlegen\nkey Alt+j\n"
          "type Kundenstamm\nkey Enter\ntype KUNDSTAM.START\nkey Enter\n");
  w.sagt("dreimal RETURN über „Init-Macro nach Index-Open“, Folgeprogramm und Dezimalpunkt", mal(3, "Enter"));
  w.sagt("als zusätzliche Indexdatei KUNDEN, zweimal RETURN", "type KUNDEN\n" + mal(2, "Enter"));
  w.tippt("type 1\nkey Enter\ndump maske_anlegen\nkey Alt+j\n");
  w.sagt("RETURN über Masken-Beschreibung, die beiden Macro-Felder und „Window ?“", mal(4, "Enter"));
  w.sagt("zweimal RETURN über Zeilen und Spalten", mal(2, "Enter"));
  w.sagt("die Leertaste nimmt den Haken bei „Datum anzeigen ?“", "key Space\n");
  w.sagt("RETURN, RETURN über „Datum/Überschrift im Editor anzeigen“; die Überschrift „Kunden“ und RETURN",
         "key Enter\nkey Enter\ntype Kunden\nkey Enter\n");
  w.sagt("Im Masken-Designer steht der Cursor in Zeile 1", "dump designer\n");
  w.sagt("Dreimal Pfeil ab und Pos1 führen an den Anfang der Zeile 4", mal(3, "Down") + "key Home\n");
  const std::pair<const char*, const char*> zeilen[] = {
      {"   Kunden-Nr:   ", "NUMMER$"}, {"   Name:        ", "NAME$"},   {"   Ort:         ", "ORT$"},
      {"   Aktiv:       ", "AKTIV$"},  {"   Gruppe:      ", "GRUPPE$"}, {"   Umsatz:      ", "UMSATZ"}};
  bool erste = true;
  for (const auto& [text, feld] : zeilen) {
    if (!erste) w.tippt("key Down\nkey Home\n");
    erste = false;
    w.tippt(std::string("type ") + text + "\n" + f2(feld));
  }
  w.tippt("key F7\ntype KUNDEN\nkey Alt+m\nkey Enter\nkey F12\ndump reihenfolge\nkey Alt+o\n");
  /* the attribute dialogs in the order of the fields */
  w.tippt("key F12\n");
  w.sagt("Beim Feld NAME$ dreizehnmal RETURN bis „Macro nach“", mal(13, "Enter"));
  w.tippt("type KUNDSTAM.NAMEPRUEFEN\nkey F12\nkey F12\n");
  w.sagt("Beim Feld AKTIV$ dreimal RETURN bis zur Feldart, C wählt „C=Checkbox“", mal(3, "Enter") + "key C\n");
  w.sagt("achtmal RETURN bis „Macro nach“, dreimal Pfeil ab bis zur Eingabe „Checkbox-Text“",
         mal(8, "Enter") + mal(3, "Down"));
  w.tippt("type Kunde ist aktiv\nkey F12\n");
  w.sagt("Beim Feld GRUPPE$ ebenso L", mal(3, "Enter") + "key L\n");
  w.sagt("siebenmal RETURN, dreimal Pfeil ab bis „Listbox-Variable“", mal(7, "Enter") + mal(3, "Down"));
  w.tippt("type GRUPPEN$\nkey F12\nkey F12\ndump maske_fertig\n");
  return w.sagt("viermal ESC in allem", mal(3, "Esc") + "dump programm_vor_menue\nkey Esc\ndump programm_menue\n");
}

/* The keys of the report manager's head of a report of KUNDSTAM: the
** number, created, its description, file and key, 60 lines of 80 columns,
** the lines of head, foot, data, group change and end. */
std::string reportkopf(int nummer, const std::string& text, int schluessel, int gruppe) {
  return "key Alt+r\nkey Enter\ntype KUNDSTAM\nkey Enter\ntype " + std::to_string(nummer) + "\nkey Enter\ndump report" +
         std::to_string(nummer) + "_anlegen\nkey Alt+j\ntype " + text + "\nkey Enter\ntype KUNDEN\nkey Enter\n" +
         (schluessel ? "type " + std::to_string(schluessel) + "\n" : "") + "key Enter\nkey Enter\n" +
         "type 60\nkey Enter\ntype 80\nkey Enter\ntype 1\nkey Enter\nkey Enter\ntype 1\nkey Enter\n" +
         (gruppe ? "type 1\n" : "") + "key Enter\ntype 1\nkey Enter\n";
}

/* The keys of report 2: its head, then the layout: the head line typed,
** the file fields of the data line placed with F2 and the cursor moved on
** over each field and two blanks, the end line's sum field; F12 ends the
** input and walks the fields' attribute dialogs: the page number is the
** variable PAGE, the end line's field a sum (S), the others taken with
** F12. Three times Esc back to the menu. */
Weg report_tasten() {
  Weg w;
  w.tippt(reportkopf(2, "Kundenliste", 0, 0));
  w.tippt("type Kundenliste" + std::string(54, ' ') + "Seite ###\nkey Down\nkey Home\n");
  w.sagt("achtmal Pfeil rechts führt an Spalte 9", f2("NUMMER$") + mal(8, "Right"));
  w.sagt("zweiunddreißigmal Pfeil rechts an Spalte 41", f2("NAME$") + mal(32, "Right"));
  w.sagt("zweiundzwanzigmal Pfeil rechts an Spalte 63", f2("ORT$") + mal(22, "Right"));
  w.tippt(f2("UMSATZ") + "key Down\nkey Home\ntype Summe" + std::string(57, ' ') + "\n" + f2("UMSATZ"));
  w.sagt("führt Tab zu „Feldname“ (den Dateinamen überspringt ein Hilfsfeld): PAGE, F12",
         "key F12\n" + mal(anzahl("report", "Feldname", 2), "Tab") + "type PAGE\nkey F12\n");
  w.sagt("Die vier Felder der Datenzeile übernimmt je ein F12", mal(4, "F12"));
  w.tippt("key S\nkey F12\ndump report2_fertig\n");
  return w.sagt("Dreimal ESC führt ins Hauptmenü", mal(2, "Esc") + "dump report2_vor_menue\nkey Esc\ndump report2_menue\n");
}

/* The keys of report 3, read by the group (key 2) with a group change: the
** head line, the data line of GRUPPE$, NUMMER$, NAME$, a helper field of
** five places typed and UMSATZ, the group change's subtotal and the end's
** total; the attribute dialogs: GRUPPE$'s group change ticked with Space
** (which goes on to the blank lines), the helper field's name STATUS$ and
** its macro before, Z and S. */
Weg report3_tasten() {
  Weg w;
  w.tippt(reportkopf(3, "Umsatz nach Gruppen", 2, 1));
  w.tippt("type Umsatz nach Gruppen\nkey Down\nkey Home\n");
  w.sagt("GRUPPE$, zwölfmal Pfeil rechts an Spalte 13", f2("GRUPPE$") + mal(12, "Right"));
  w.sagt("NUMMER$, achtmal Pfeil rechts an Spalte 21", f2("NUMMER$") + mal(8, "Right"));
  w.sagt("NAME$, zweiunddreißigmal Pfeil rechts an Spalte 53", f2("NAME$") + mal(32, "Right"));
  w.sagt("Dort fünf & tippen (das Hilfsfeld, fünf Zeichen breit), fünf Leerzeichen bis Spalte 63",
         "type &&&&&\ntype      \n" + f2("UMSATZ"));
  w.tippt("key Down\nkey Home\ntype Summe der Gruppe" + std::string(46, ' ') + "\n" + f2("UMSATZ"));
  w.tippt("key Down\nkey Home\ntype Summe" + std::string(57, ' ') + "\n" + f2("UMSATZ") + "dump report3_layout\nkey F12\n");
  w.sagt("GRUPPE$ (Datenzeile): dreimal Tab bis „Gruppenwechsel ?“",
         mal(anzahl("report", "Gruppenwechsel ?", 0), "Tab"));
  w.sagt("die Leertaste kreuzt ihn an und führt gleich weiter zu „Leerzeilen bei Gruppenwechsel“",
         "key Space\ntype 1\nkey F12\n");
  w.sagt("NUMMER$ und NAME$: je F12", mal(2, "F12"));
  w.sagt("das Hilfsfeld: Tab führt zu „Feldname“: STATUS$; F8 springt zu „Macro vorher“: KUNDSTAM.STATUS, RETURN",
         mal(anzahl("report", "Feldname", 2), "Tab") + "type STATUS$\nkey F8\ntype KUNDSTAM.STATUS\nkey Enter\n");
  w.sagt("UMSATZ der Datenzeile: F12", "key F12\n");
  w.sagt("UMSATZ im Gruppenwechsel: Z wählt „Z=Zwischensumme“, F12", "key Z\nkey F12\n");
  w.sagt("UMSATZ der Endzeile: S wählt „S=Summe“, F12", "key S\nkey F12\ndump report3_fertig\n");
  return w.sagt("Danach ist der Report gespeichert; dreimal ESC führt ins Hauptmenü",
                mal(2, "Esc") + "dump report3_vor_menue\nkey Esc\ndump report3_menue\n");
}

/* The records of a text form with the given number and type, in order. */
std::vector<std::string> saetze(const std::string& text, const std::string& nummer, const std::string& typ) {
  std::vector<std::string> r;
  for (const std::string& s : stuecke(text, "[record]")) {
    const bool nr = nummer.empty() ? s.find("\nnumber = ") == std::string::npos
                                   : s.find("\nnumber = " + nummer + "\n") != std::string::npos;
    if (nr && s.find("\ntype = \"" + typ + "\"\n") != std::string::npos) r.push_back(s);
  }
  return r;
}

/* The value of a key of a record ("data", "field", ...) without quotes. */
std::string wert(const std::string& satz, const std::string& schluessel) {
  const size_t p = satz.find("\n" + schluessel + " = ");
  if (p == std::string::npos) return "";
  std::string w = satz.substr(p + schluessel.size() + 4);
  w = w.substr(0, w.find('\n'));
  if (w.size() >= 2 && w.front() == '"') w = w.substr(1, w.size() - 2);
  return w;
}

/* The keys (everything but "[record]" and the lines of "data" and "more")
** of a record: the names of the values the test compares one by one. */
std::vector<std::string> schluessel(const std::string& satz) {
  std::vector<std::string> r;
  for (const std::string& z : zeilen_von(satz)) {
    const size_t p = z.find(" = ");
    if (p != std::string::npos) r.push_back(z.substr(0, p));
  }
  return r;
}

/* The message of the status line of a dump. */
std::string meldung(const std::string& dump) {
  const size_t p = dump.find("message \"");
  return p == std::string::npos ? "" : dump.substr(p + 9, dump.find('"', p + 9) - p - 9);
}

/* The title of the main window's level of a dump ("ZOLMGEN" in the menu). */
std::string haupttitel(const std::string& dump) {
  std::smatch m;
  return std::regex_search(dump, m, std::regex("level 0 (?:current )?title \"([^\"]*)\"")) ? std::string(m[1]) : "";
}

/* The character rows of the main window of a dump. */
std::vector<std::string> hauptzeilen(const std::string& dump) {
  std::vector<std::string> r;
  bool drin = false;
  for (const std::string& z : zeilen_von(dump)) {
    if (z.rfind("level ", 0) == 0) drin = z.rfind("level 0 ", 0) == 0;
    if (drin && z.rfind("  |", 0) == 0 && z.size() >= 4) r.push_back(z.substr(3, z.size() - 4));
  }
  return r;
}

/* A text with every run of blanks one blank and no blank at either end,
** per line; empty lines dropped (pdftotext places words by their glyphs,
** the figure by the report's columns). */
std::vector<std::string> woerter(const std::string& text) {
  std::vector<std::string> r;
  for (std::string z : zeilen_von(text)) {
    z = std::regex_replace(z, std::regex("\\s+"), " ");
    if (!z.empty() && z.front() == ' ') z.erase(0, 1);
    if (!z.empty() && z.back() == ' ') z.pop_back();
    if (!z.empty()) r.push_back(z);
  }
  return r;
}

/* A number as the reports print it (comma, two decimals). */
std::string betrag(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.2f", v);
  std::string s = t;
  s[s.find('.')] = ',';
  return s;
}
double zahl(const std::string& s) {
  std::string t = s;
  std::replace(t.begin(), t.end(), ',', '.');
  return std::stod(t);
}

class Handbuchweg : public zolm_wb::Werkbank {
 protected:
  /* Waits until no process works in the test's folder any more: a program
  ** the workbench started has ended. */
  bool ohne_prozesse() {
    return zolm_test::wait_until(
        [&] {
          std::error_code f;
          for (const fs::directory_entry& e : fs::directory_iterator("/proc", f)) {
            std::error_code g;
            if (fs::read_symlink(e.path() / "cwd", g).string().rfind(dir_, 0) == 0) return false;
          }
          return true;
        },
        zolm_test::deadline_ms(120000), 100);
  }
};

TEST_F(Handbuchweg, DasProgrammDesHandbuchsEntstehtMitDenTastenDerWerkbank) {
  const auto texte = bloecke();
  for (const char* n : {"kunden.txt", "macros.txt", "kundstam.txt", "report2.txt", "report3.txt", "win.ini",
                        "probe.txt", "report3-layout", "gruppen.pdf"})
    ASSERT_TRUE(texte.count(n)) << n;
  const std::string tasten = macro_tasten(texte.at("macros.txt"));
  ASSERT_NE(tasten.find("type KUNDSTAM.START"), std::string::npos) << tasten;
  const int frist = zolm_test::deadline_s(60);
  std::vector<std::string> gesagt;
  auto merken = [&](const Weg& w) { gesagt.insert(gesagt.end(), w.saetze.begin(), w.saetze.end()); };

  /* step 1: the file description */
  const Weg datei_weg = datei_tasten();
  merken(datei_weg);
  ASSERT_EQ(starten("wait 300\n" + datei_weg.skript + "quit\n", {}, frist), 0) << datei("stderr.txt");
  EXPECT_NE(kaesten("anlegen.txt").find("Datei-Beschreibung nicht vorhanden. Anlegen ?"), std::string::npos)
      << datei("anlegen.txt");
  EXPECT_EQ(haupttitel(datei("datei_menue.txt")), "ZOLMGEN") << datei("datei_menue.txt");
  EXPECT_EQ(unsauber(), "");

  /* every record of kunden.txt is stored: the record of its file and item
  ** holds each of its lines */
  const std::vector<std::string> gespeichert = stuecke(dump("zolmdlib"), "[record]");
  for (const std::string& r : stuecke(texte.at("kunden.txt"), "[record]")) {
    const std::vector<std::string> z = zeilen_von(r);
    const std::string kopf = z[0] + "\n" + z[1] + "\n" + z[2] + "\n";
    const auto it = std::find_if(gespeichert.begin(), gespeichert.end(),
                                 [&](const std::string& g) { return g.rfind(kopf, 0) == 0; });
    ASSERT_NE(it, gespeichert.end()) << r << datei("felder.txt");
    for (const std::string& zeile : z) EXPECT_NE(it->find(zeile + "\n"), std::string::npos) << zeile << "\n" << *it;
  }

  /* step 2: the program description and its mask typed in */
  /* the designers' tool palette, a program of its own, waits for the
  ** messages of the designer and keeps away from the workbench's script */
  std::ofstream(dir_ + "/palette.txt", std::ios::binary) << "wait message 1000\n";
  const std::vector<std::string> palette = {"ZOLM_CHILD_SCRIPT=" + dir_ + "/palette.txt"};
  const Weg programm = programm_tasten();
  merken(programm);
  ASSERT_EQ(starten("wait 300\n" + programm.skript + "quit\n", palette, frist, "programm.txt"), 0)
      << datei("stderr.txt");
  EXPECT_NE(kaesten("programm_anlegen.txt").find("Anlegen"), std::string::npos) << datei("programm_anlegen.txt");
  EXPECT_NE(kaesten("maske_anlegen.txt").find("Anlegen"), std::string::npos) << datei("maske_anlegen.txt");
  EXPECT_NE(datei("designer.txt").find("pane \"Zeile: 1\""), std::string::npos) << datei("designer.txt");
  EXPECT_NE(datei("reihenfolge.txt").find("Rollbereich / Feldreihenfolge"), std::string::npos);
  EXPECT_EQ(kaesten("maske_fertig.txt"), "") << datei("maske_fertig.txt");
  EXPECT_NE(haupttitel(datei("programm_vor_menue.txt")), "ZOLMGEN") << "one Esc fewer is not enough";
  EXPECT_EQ(haupttitel(datei("programm_menue.txt")), "ZOLMGEN") << datei("programm_menue.txt");
  const std::string programm_text = dump("kundstam.pgm"), soll = texte.at("kundstam.txt");
  ASSERT_FALSE(programm_text.empty()) << ausgabe_;
  EXPECT_EQ(pruefen("kundstam"), 0) << ausgabe_;
  /* the records that make the program: the program's, the mask's head
  ** with every value (its heading included), the mask's rows and nothing
  ** else, its master-data file, its fields with kind and macro after the
  ** input, the texts of the checkbox and the combobox */
  for (const char* typ : {"PB", "VI"}) {
    ASSERT_EQ(saetze(programm_text, "", typ).size(), 1u) << typ << "\n" << programm_text;
    EXPECT_EQ(wert(saetze(programm_text, "", typ)[0], "data"), wert(saetze(soll, "", typ)[0], "data")) << typ;
  }
  ASSERT_EQ(saetze(programm_text, "", "IX").size(), 1u) << programm_text;
  EXPECT_EQ(wert(saetze(programm_text, "", "IX")[0], "name1"), "KUNDEN");
  ASSERT_EQ(saetze(programm_text, "001", "UE").size(), 1u) << programm_text;
  for (const std::string& k : schluessel(saetze(soll, "001", "UE")[0]))
    EXPECT_EQ(wert(saetze(programm_text, "001", "UE")[0], k), wert(saetze(soll, "001", "UE")[0], k)) << k;
  for (const char* typ : {"BS", "SV", "IN"}) {
    std::set<std::pair<std::string, std::string>> ist, erwartet;
    for (const std::string& s : saetze(programm_text, "001", typ)) ist.insert({wert(s, "sub"), wert(s, "data")});
    for (const std::string& s : saetze(soll, "001", typ)) erwartet.insert({wert(s, "sub"), wert(s, "data")});
    EXPECT_EQ(ist, erwartet) << typ << ": rows nobody typed, or typed rows missing\n" << programm_text;
  }
  const auto felder = saetze(programm_text, "001", "AT");
  ASSERT_EQ(felder.size(), saetze(soll, "001", "AT").size()) << programm_text;
  for (const std::string& e : saetze(soll, "001", "AT")) {
    const auto it = std::find_if(felder.begin(), felder.end(), [&](const std::string& i) {
      return wert(i, "sub") == wert(e, "sub") && wert(i, "line") == wert(e, "line");
    });
    ASSERT_NE(it, felder.end()) << e << "\n" << programm_text;
    for (const char* k : {"fieldno", "file", "field"}) EXPECT_EQ(wert(*it, k), wert(e, k)) << k << "\n" << *it;
    const std::string ist = wert(*it, "data"), erwartet = wert(e, "data");
    EXPECT_EQ(ist.substr(0, 5), erwartet.substr(0, 5)) << "length\n" << *it;
    EXPECT_EQ(ist.substr(7, 1), erwartet.substr(7, 1)) << "kind\n" << *it;
    EXPECT_EQ(ist.substr(56, 32), erwartet.substr(56, 32)) << "macro after\n" << *it;
  }
  EXPECT_EQ(unsauber(), "");

  /* steps 3 and 4: reports 2 and 3 typed into the report manager and the
  ** report designer: their heads, their lines and each field's place,
  ** kind and name as report2.txt and report3.txt; report 3's fields with
  ** every attribute (its group change, the helper field's macro before) */
  const Weg report2 = report_tasten(), report3 = report3_tasten();
  merken(report2);
  merken(report3);
  ASSERT_EQ(starten("wait 300\n" + report2.skript + report3.skript + "quit\n", palette, frist, "report.txt"), 0)
      << datei("stderr.txt");
  for (const char* n : {"2", "3"}) {
    EXPECT_NE(kaesten(std::string("report") + n + "_anlegen.txt").find(std::string("Report Nr. ") + n +
                                                                     " nicht vorhanden. Anlegen ?"),
              std::string::npos)
        << datei(std::string("report") + n + "_anlegen.txt");
    EXPECT_EQ(kaesten(std::string("report") + n + "_fertig.txt"), "") << datei(std::string("report") + n + "_fertig.txt");
    EXPECT_NE(haupttitel(datei(std::string("report") + n + "_vor_menue.txt")), "ZOLMGEN") << "one Esc fewer";
    EXPECT_EQ(haupttitel(datei(std::string("report") + n + "_menue.txt")), "ZOLMGEN");
  }
  /* the designer shows report 3 as the handbook's figure */
  const std::vector<std::string> layout = hauptzeilen(datei("report3_layout.txt"));
  const std::vector<std::string> bild = zeilen_von(texte.at("report3-layout"));
  ASSERT_GE(layout.size(), bild.size()) << datei("report3_layout.txt");
  for (size_t i = 0; i < bild.size(); ++i) {
    std::string z = layout[i];
    while (!z.empty() && z.back() == ' ') z.pop_back();
    EXPECT_EQ(z, bild[i]) << "row " << i + 1;
  }
  const std::string mit_report = dump("kundstam.pgm");
  EXPECT_EQ(pruefen("kundstam"), 0) << ausgabe_;
  struct Report {
    const char* nummer;
    const char* text;
    bool ganz; /* the field records compared whole */
  };
  for (const Report& r : {Report{"002", "report2.txt", false}, Report{"003", "report3.txt", true}}) {
    const std::string& report_soll = texte.at(r.text);
    for (const char* typ : {"RR", "RB", "K1", "D1", "W1", "E1", "0K", "0D", "0W", "0E"}) {
      const auto ist = saetze(mit_report, r.nummer, typ), erwartet = saetze(report_soll, r.nummer, typ);
      ASSERT_EQ(ist.size(), erwartet.size()) << r.nummer << " " << typ << "\n" << mit_report;
      for (const std::string& e : erwartet) {
        const auto it = std::find_if(ist.begin(), ist.end(), [&](const std::string& i) {
          return wert(i, "sub") == wert(e, "sub") && wert(i, "sub2") == wert(e, "sub2");
        });
        ASSERT_NE(it, ist.end()) << e << "\n" << mit_report;
        const std::string d = wert(*it, "data"), soll_d = wert(e, "data");
        if (typ[0] == '0') {
          for (const char* k : {"fieldno", "file", "field"}) EXPECT_EQ(wert(*it, k), wert(e, k)) << k << "\n" << *it;
          if (r.ganz) {
            EXPECT_EQ(d, soll_d) << *it;
          } else {
            EXPECT_EQ(d.substr(0, 5), soll_d.substr(0, 5)) << "length\n" << *it;
            EXPECT_EQ(d.substr(7, 1), soll_d.substr(7, 1)) << "kind\n" << *it;
          }
        } else if (std::string(typ) == "RR") {
          EXPECT_EQ(d.substr(0, 44), soll_d.substr(0, 44)) << *it;
        } else {
          EXPECT_EQ(d, soll_d) << *it;
        }
      }
    }
  }

  /* step 5: the macros in the full-screen editor */
  ASSERT_EQ(starten("wait 300\n" + tasten + "quit\n", {}, frist, "macro_skript.txt"), 0) << datei("stderr.txt");
  const std::string macros = dump("zolmmlib.mcr");
  for (const std::string& m : stuecke(texte.at("macros.txt"), "[macro]"))
    EXPECT_NE(macros.find(m), std::string::npos) << m << "\n" << macros;
  EXPECT_EQ(unsauber(), "");

  /* steps 6 and 7: the printers in the settings folder of the workbench,
  ** the program generated, built and started (Shift+F1); the program runs
  ** the handbook's script in the working directory and finds the printers
  ** in the settings folder it inherits */
  const std::string einstellungen = dir_ + "/einstellungen";
  fs::create_directories(einstellungen);
  fs::permissions(einstellungen, fs::perms::owner_all);
  std::ofstream(einstellungen + "/win.ini", std::ios::binary) << texte.at("win.ini");
  std::ofstream(dir_ + "/probe.txt", std::ios::binary) << texte.at("probe.txt");
  ASSERT_EQ(starten("wait 300\nkey Alt+g\ntype KUNDSTAM\nkey Tab\nkey F12\nkey F12\ndump generiert\nkey F10\n"
                    "dump gebaut\nkey Shift+F1\nkey Esc\nkey Esc\nquit\n",
                    {"ZOLM_WINDIR=" + einstellungen, "ZOLM_CHILD_SCRIPT=" + dir_ + "/probe.txt"},
                    zolm_test::deadline_s(300), "generator.txt"),
            0)
      << datei("stderr.txt");
  /* the run's window stands with its last lines until the key (F10) */
  for (const char* zeile : {"1 Programm(e) wurde(n) generiert. Keine Fehler.", "F10 = Start C-Compiler."})
    EXPECT_NE(kaesten("generiert.txt").find(zeile), std::string::npos) << zeile << "\n" << datei("generiert.txt");
  ASSERT_EQ(meldung(datei("gebaut.txt")), "Programm KUNDSTAM wurde übersetzt.") << datei("stderr.txt");
  ASSERT_TRUE(fs::exists(arbeit_ + "kundstam.exe"));
  ASSERT_TRUE(ohne_prozesse()) << "the program started from the workbench does not end";
  EXPECT_EQ(meldung(datei("pruefung.txt")), "Bitte einen Namen eingeben") << datei("stderr.txt");
  /* the list by name begins at the name of the customer shown */
  const std::string namen = kaesten("liste.txt");
  EXPECT_LT(namen.find("Nord AG"), namen.find("Petra Sommer")) << datei("liste.txt");
  EXPECT_NE(namen.find("Petra Sommer"), std::string::npos) << datei("liste.txt");
  EXPECT_EQ(meldung(datei("diagramm.txt")), "Diagramm gezeichnet");
  EXPECT_NE(datei("anzeigen.txt").find("Petra Sommer"), std::string::npos) << datei("anzeigen.txt");
  EXPECT_EQ(meldung(datei("gruppen.txt")), "Umsatz nach Gruppen gedruckt") << datei("gruppen.txt");
  EXPECT_EQ(meldung(datei("druck.txt")), "Kundenliste gedruckt") << datei("druck.txt");

  /* the printed reports against the customers of the handbook's table:
  ** every customer in the list, each group's sum and the total in the
  ** report by groups, as the handbook's figure shows them, although a
  ** customer of the last group was shown while they were printed */
  const auto kunden = tabelle("<table class=\"kunden\">");
  ASSERT_EQ(kunden.size(), 5u);
  std::map<std::string, double> gruppen;
  double summe = 0;
  for (const auto& k : kunden) {
    ASSERT_EQ(k.size(), 6u);
    EXPECT_NE(texte.at("probe.txt").find("type " + k[1] + "\n"), std::string::npos) << k[1];
    gruppen[k[4]] += zahl(k[5]);
    summe += zahl(k[5]);
  }
  ASSERT_EQ(run({"/bin/sh", "-c", "pdftotext -layout Beispiel/kunden.pdf kunden_pdf.txt && pdftotext -layout "
                                  "Beispiel/gruppen.pdf gruppen_pdf.txt"}),
            0)
      << ausgabe_;
  const std::vector<std::string> liste = woerter(datei("kunden_pdf.txt")), nach_gruppen = woerter(datei("gruppen_pdf.txt"));
  for (const auto& k : kunden) {
    EXPECT_TRUE(std::any_of(liste.begin(), liste.end(),
                            [&](const std::string& z) { return z.rfind(k[0] + " " + k[1] + " " + k[2] + " ", 0) == 0; }))
        << k[0] << "\n" << datei("kunden_pdf.txt");
  }
  EXPECT_EQ(liste.back(), "Summe " + betrag(summe)) << datei("kunden_pdf.txt");
  std::vector<std::string> summen;
  for (const std::string& z : nach_gruppen)
    if (z.rfind("Summe ", 0) == 0) summen.push_back(z);
  std::vector<std::string> erwartet;
  for (const auto& [g, s] : gruppen) erwartet.push_back("Summe der Gruppe " + betrag(s));
  erwartet.push_back("Summe " + betrag(summe));
  EXPECT_EQ(summen, erwartet) << datei("gruppen_pdf.txt");
  EXPECT_EQ(nach_gruppen, woerter(texte.at("gruppen.pdf"))) << "the handbook's figure of the printed report";

  /* the keys typed are those the handbook tells, in its words */
  const std::string text = fliesstext();
  for (const std::string& s : gesagt) EXPECT_NE(text.find(s), std::string::npos) << "the handbook does not say: " << s;

  /* the UNIX form of the program as the designer made it, generated and
  ** built by the tools: its check box shows as character programs show it,
  ** with the text its attribute dialog gave it */
  const std::string werkzeuge = fs::path(ZOLM_LOAD).parent_path().string();
  ASSERT_EQ(run({"/bin/sh", "-c",
                 "cd Beispiel && '" + werkzeuge + "/zolm-generate' --quiet --target unix KUNDSTAM && '" + werkzeuge +
                     "/zolm-batch' zolmcc"}),
            0)
      << ausgabe_;
  std::ofstream(arbeit_ + "unixskript.txt", std::ios::binary) << "dump unix\nkey 1\ndump unix_erfassen\nquit\n";
  ASSERT_EQ(run({"/bin/sh", "-c",
                 "cd Beispiel && ZOLM_DISPLAY=headless ZOLM_SCRIPT=unixskript.txt ZOLM_SNAPSHOTS=. " +
                     zolm_test::script_timeout(60) + " XDG_RUNTIME_DIR=" + xdg() + " ./kundstam"}),
            0)
      << ausgabe_;
  for (const char* d : {"Beispiel/unix.txt", "Beispiel/unix_erfassen.txt"})
    EXPECT_NE(datei(d).find("|   Aktiv:      [ ] Kunde ist aktiv   "), std::string::npos) << d << "\n" << datei(d);
}

/* A check box of a dump: its control id, whether it is ticked and whether
** it has the focus. */
struct Kasten {
  std::string id;
  bool an = false, fokus = false;
};
std::vector<Kasten> kaesten_von(const std::string& dump) {
  std::vector<Kasten> r;
  const std::regex zeile("drawn id (\\d+) [^\\n]* kind checkbox (checked|unchecked)([^\\n]*)");
  for (auto it = std::sregex_iterator(dump.begin(), dump.end(), zeile); it != std::sregex_iterator(); ++it)
    r.push_back({(*it)[1], (*it)[2] == "checked", std::string((*it)[3]).find("focus") != std::string::npos});
  return r;
}
const Kasten* mit_fokus(const std::vector<Kasten>& k) {
  for (const Kasten& x : k)
    if (x.fokus) return &x;
  return nullptr;
}

/* The tests of the dialogs: the handbook's KUNDEN loaded, the mask
** designer in character mode (format characters are typed there), the
** tool palette quiet; a program description KUNDPROB with mask 1 created
** by the handbook's keys, the designer on row 4. */
class Dialoge : public Handbuchweg {
 protected:
  void SetUp() override {
    Handbuchweg::SetUp();
    if (HasFatalFailure()) return;
    std::ofstream(dir_ + "/kunden.txt", std::ios::binary) << bloecke().at("kunden.txt");
    ASSERT_EQ(run({ZOLM_LOAD, "--dir", "Beispiel", "--merge", "kunden.txt"}), 0) << ausgabe_;
    parameter(184, "0");
    std::ofstream(dir_ + "/palette.txt", std::ios::binary) << "wait message 1000\n";
  }
  std::vector<std::string> palette() const { return {"ZOLM_CHILD_SCRIPT=" + dir_ + "/palette.txt"}; }
  static std::string maske_anlegen() {
    return "key Alt+p\nkey Enter\ntype KUNDPROB\nkey Enter\nkey Alt+j\n" + mal(6, "Enter") + "type 1\nkey Enter\n"
           "key Alt+j\n" + mal(6, "Enter");
  }
  static std::string in_den_designer() { return "key Enter\nkey Enter\ntype Probe\nkey Enter\n" + mal(3, "Down") + "key Home\n"; }
};

/* The counts of the handbook's tables of the two attribute dialogs are
** the keys that reach the entries: in the mask's dialog for a text field
** of a file (by Tab), a number field of a file (by RETURN) and a helper
** field (a typed field made H), in the report's dialog for a file field of
** the head, a helper field and a file field of the data line; what is
** typed there is stored in the entry the table names. */
TEST_F(Dialoge, DieTabellenDerAttributDialogeZaehlenDieTasten) {
  auto bis = [](const std::string& dialog, const std::string& von, const std::string& nach, int spalte,
                const std::string& taste) {
    return mal(anzahl(dialog, nach, spalte) - (von.empty() ? 0 : anzahl(dialog, von, spalte)), taste);
  };
  std::string s = "wait 300\n" + maske_anlegen() + "key Space\n" + in_den_designer() + "type Name:    \n" + f2("NAME$") +
                  "key Down\nkey Home\ntype Umsatz:  \n" + f2("UMSATZ") + "key Down\nkey Home\ntype Hilfe:   &&&&&&&&&&\n"
                  "key F12\nkey Alt+o\n";
  s += bis("maske", "", "Macro nach", 0, "Tab") + "type TEXTNACH\nkey F12\n";
  s += bis("maske", "", "Macro nach", 1, "Enter") + "type ZAHLNACH\nkey F12\n";
  s += bis("maske", "", "Feldart", 2, "Tab") + "key H\n" + bis("maske", "Feldart", "Feldname", 2, "Tab") + "type HILFE$\n" +
       bis("maske", "Feldname", "Macro nach", 2, "Tab") + "type HILFENACH\n" +
       bis("maske", "Macro nach", "Hilfe-Text", 2, "Tab") + "type Hilfe zum Hilfsfeld\nkey F12\n";
  s += "dump maske_fertig\n" + mal(4, "Esc");
  /* report 4 of KUNDPROB: NAME$ in the head, a helper field and ORT$ in
  ** the data line */
  s += "key Alt+r\nkey Enter\ntype KUNDPROB\nkey Enter\ntype 4\nkey Enter\nkey Alt+j\ntype Probe\nkey Enter\n"
       "type KUNDEN\nkey Enter\nkey Enter\nkey Enter\ntype 60\nkey Enter\ntype 80\nkey Enter\ntype 1\nkey Enter\n"
       "key Enter\ntype 1\nkey Enter\nkey Enter\nkey Enter\n" +
       f2("NAME$") + "key Down\nkey Home\ntype &&&&&  \n" + f2("ORT$") + "key F12\n";
  s += bis("report", "", "Macro vorher", 1, "Tab") + "type KOPFVOR\nkey Tab\n";
  s += bis("report", "", "Feldname", 2, "Tab") + "type HILFE$\n" + bis("report", "Feldname", "Macro vorher", 2, "Tab") +
       "type HILFEVOR\nkey Tab\n";
  s += bis("report", "", "Macro vorher", 0, "Tab") + "type DATENVOR\nkey Tab\ndump report_fertig\n" + mal(3, "Esc");
  ASSERT_EQ(starten(s + "quit\n", palette(), zolm_test::deadline_s(60), "tabellen.txt"), 0) << datei("stderr.txt");
  EXPECT_EQ(kaesten("maske_fertig.txt"), "") << datei("maske_fertig.txt");
  EXPECT_EQ(kaesten("report_fertig.txt"), "") << datei("report_fertig.txt");
  const std::string p = dump("kundprob.pgm");
  EXPECT_EQ(pruefen("kundprob"), 0) << ausgabe_;
  /* the mask's fields: the macro after at positions 57-88 of their data */
  const auto felder = saetze(p, "001", "AT");
  ASSERT_EQ(felder.size(), 3u) << p;
  std::map<std::string, std::string> nach;
  for (const std::string& f : felder) nach[wert(f, "field")] = wert(f, "data").substr(56, 32);
  EXPECT_EQ(nach["NAME$"], "TEXTNACH" + std::string(24, ' ')) << p;
  EXPECT_EQ(nach["UMSATZ"], "ZAHLNACH" + std::string(24, ' ')) << p;
  EXPECT_EQ(nach["HILFE$"], "HILFENACH" + std::string(23, ' ')) << p;
  for (const std::string& f : felder) {
    if (wert(f, "field") == "HILFE$") {
      EXPECT_EQ(wert(f, "data").substr(7, 1), "H") << f;
    }
  }
  EXPECT_NE(p.find("data = \"Hilfe zum Hilfsfeld\""), std::string::npos) << p;
  /* the report's fields: the macro before at positions 25-56 of their data */
  std::map<std::string, std::string> vor;
  for (const char* typ : {"0K", "0D"})
    for (const std::string& f : saetze(p, "004", typ)) vor[wert(f, "field")] = wert(f, "data").substr(24, 32);
  EXPECT_EQ(vor["NAME$"], "KOPFVOR" + std::string(25, ' ')) << p;
  EXPECT_EQ(vor["HILFE$"], "HILFEVOR" + std::string(24, ' ')) << p;
  EXPECT_EQ(vor["ORT$"], "DATENVOR" + std::string(24, ' ')) << p;
}

/* Space on a check box of the workbench's dialogs ticks it or takes its
** tick and the input stays on it, as in the generated programs: a second
** Space takes back what the first did. The boxes that end their input when
** they are set go on to the next entry: those of the report field
** attribute dialog's group change and font, which the handbook says, and
** those of the generation dialog. */
TEST_F(Dialoge, DieLeertasteAufEinerCheckboxLaesstDenCursorDort) {
  struct Fall {
    const char* name;
    std::string hin;   /* from the menu to the check box */
    std::string weg;   /* back to the menu */
    bool bleibt;
  } faelle[] = {
      {"Datum anzeigen ? of the mask head", maske_anlegen(), mal(3, "Esc"), true},
      {"Standard-Reihenfolge ? of the mask's order dialog",
       maske_anlegen() + "key Space\n" + in_den_designer() + "type Name:    \n" + f2("NAME$") + "key F12\n",
       "key Alt+o\nkey F12\n" + mal(4, "Esc"), true},
      /* the generation dialog's boxes take the typed J and N of the
      ** unattended generation one after the other */
      {"Generieren alle Folgeprogramme ? of the generator", "key Alt+g\ntype ZOLMBSP1\nkey Tab\nkey Tab\n",
       mal(2, "Esc"), false},
      {"Vorzeichen of a number field's attributes",
       maske_anlegen() + "key Space\n" + in_den_designer() + "type Umsatz:  \n" + f2("UMSATZ") + "key F12\nkey Alt+o\n" +
           mal(anzahl("maske", "Vorzeichen", 1), "Enter"),
       "key F12\n" + mal(4, "Esc"), true},
      {"Fett of a report field's attributes",
       "key Alt+r\nkey Enter\ntype ZOLMBSP1\nkey Enter\ntype 5\nkey Enter\nkey Alt+j\ntype Probe\nkey Enter\ntype ARTIKEL\n"
       "key Enter\nkey Enter\nkey Enter\ntype 60\nkey Enter\ntype 80\nkey Enter\ntype 1\nkey Enter\nkey Enter\ntype 1\n"
       "key Enter\nkey Enter\nkey Enter\nkey F2\ntype ARTIKEL\nkey Enter\ntype BEZ$\nkey Enter\nkey F12\n" +
           mal(anzahl("report", "Fett", 1), "Tab"),
       "key Esc\nkey Esc\n" + mal(4, "Esc"), false},
  };
  int n = 0;
  for (const Fall& f : faelle) {
    const std::string k = "k" + std::to_string(++n);
    ASSERT_EQ(starten("wait 300\n" + f.hin + "dump " + k + "_0\nkey Space\ndump " + k + "_1\nkey Space\ndump " + k + "_2\n" +
                          f.weg + "quit\n",
                      palette(), zolm_test::deadline_s(60), k + ".txt"),
              0)
        << f.name << datei("stderr.txt");
    const auto vorher = kaesten_von(datei(k + "_0.txt")), einmal = kaesten_von(datei(k + "_1.txt")),
               zweimal = kaesten_von(datei(k + "_2.txt"));
    const Kasten* a = mit_fokus(vorher);
    ASSERT_NE(a, nullptr) << f.name << ": no check box has the input\n" << datei(k + "_0.txt");
    const Kasten* b = mit_fokus(einmal);
    const auto gleich = [&](const std::vector<Kasten>& v) {
      const auto it = std::find_if(v.begin(), v.end(), [&](const Kasten& x) { return x.id == a->id; });
      return it == v.end() ? nullptr : &*it;
    };
    ASSERT_NE(gleich(einmal), nullptr) << f.name;
    EXPECT_NE(gleich(einmal)->an, a->an) << f.name << ": Space does not tick the box";
    if (f.bleibt) {
      ASSERT_NE(b, nullptr) << f.name;
      EXPECT_EQ(b->id, a->id) << f.name << ": the input left the box";
      ASSERT_NE(gleich(zweimal), nullptr) << f.name;
      EXPECT_EQ(gleich(zweimal)->an, a->an) << f.name << ": the second Space did not reach the box";
    } else {
      EXPECT_TRUE(b == nullptr || b->id != a->id) << f.name << ": the box that ends its input kept it";
      EXPECT_EQ(gleich(zweimal)->an, gleich(einmal)->an) << f.name;
    }
  }
}

/* A value that a field of a workbench dialog refuses is not dropped without
** a word: a macro name typed into the mask field attributes' "3D-Style"
** (digits only) is refused character by character with the notice on the
** status line; leaving the field then shows an error box that names what
** was not taken and why, and the input stays in "3D-Style", where a 9 (one
** of the field's eleven allowed characters) is taken and stored. */
TEST_F(Dialoge, EinAbgewiesenerWertBleibtImFeldUndWirdGenannt) {
  const std::string s = "wait 300\n" + maske_anlegen() + "key Space\n" + in_den_designer() + "type Name:    \n" +
                        f2("NAME$") + "key F12\nkey Alt+o\n" + mal(anzahl("maske", "3D-Style", 0), "Tab") +
                        "type KUNDSTAM.X\ndump getippt\nkey F12\ndump kasten\nkey Enter\ntype 9\ndump neun\nkey F12\n"
                        "dump fertig\n" + mal(4, "Esc") + "quit\n";
  ASSERT_EQ(starten(s, palette(), zolm_test::deadline_s(60), "abgewiesen.txt"), 0) << datei("stderr.txt");
  EXPECT_EQ(meldung(datei("getippt.txt")), "Zulässige Zeichen: < 0123456789>") << datei("getippt.txt");
  EXPECT_NE(kaesten("kasten.txt").find("Nicht übernommen: \"KUNDSTAM.X\". Zulässige Zeichen: < 0123456789>"),
            std::string::npos)
      << datei("kasten.txt");
  EXPECT_EQ(kaesten("fertig.txt"), "") << datei("fertig.txt");
  const std::string p = dump("kundprob.pgm");
  const auto felder = saetze(p, "001", "AT");
  ASSERT_EQ(felder.size(), 1u) << p;
  /* the 3D style: position 141 of the field's attribute text, 105 of its
  ** data */
  const std::string daten = wert(felder[0], "data");
  ASSERT_GT(daten.size(), 104u) << felder[0];
  EXPECT_EQ(daten[104], '9') << felder[0];
  EXPECT_EQ(wert(felder[0], "data").substr(56, 32), std::string(32, ' ')) << "nothing landed in another entry";
}

/* The field attribute dialog of a field marked with Tab (Shift+F4 in the
** graphical designer) knows the field's picture: a one-place text field
** of the file becomes a checkbox, which is stored, and the dialog does not
** refuse it as a field of another length or kind. */
TEST_F(Handbuchweg, EinMitTabMarkiertesFeldWirdZurCheckbox) {
  const auto texte = bloecke();
  std::ofstream(dir_ + "/kunden.txt", std::ios::binary) << texte.at("kunden.txt");
  ASSERT_EQ(run({ZOLM_LOAD, "--dir", "Beispiel", "--merge", "kunden.txt"}), 0) << ausgabe_;
  std::string s = "wait 300\nkey Alt+p\nkey Enter\ntype KUNDPROB\nkey Enter\nkey Alt+j\n" + mal(6, "Enter") +
                  "type 1\nkey Enter\nkey Alt+j\n" + mal(6, "Enter") + "key Space\nkey Enter\nkey Enter\ntype Probe\nkey Enter\n" +
                  mal(3, "Down") + "key Home\ntype    Aktiv:   \nkey F2\ntype KUNDEN\nkey Enter\ntype AKTIV$\nkey Enter\n"
                  "key Tab\nkey Shift+F4\n" + mal(3, "Enter") + "key C\nkey Enter\ndump gewaehlt\nkey F12\n"
                  "key F12\nkey Alt+o\nkey F12\nkey Esc\nkey Esc\nquit\n";
  std::ofstream(dir_ + "/palette.txt", std::ios::binary) << "wait message 1000\n";
  ASSERT_EQ(starten(s, {"ZOLM_CHILD_SCRIPT=" + dir_ + "/palette.txt"}, zolm_test::deadline_s(60), "probe.txt"), 0)
      << datei("stderr.txt");
  EXPECT_EQ(kaesten("gewaehlt.txt").find("Checkbox muß"), std::string::npos) << kaesten("gewaehlt.txt");
  const std::string p = dump("kundprob.pgm");
  const auto felder = saetze(p, "001", "AT");
  ASSERT_EQ(felder.size(), 1u) << p;
  EXPECT_EQ(wert(felder[0], "field"), "AKTIV$");
  EXPECT_EQ(wert(felder[0], "data").substr(0, 8), "00100 NC") << felder[0];
  EXPECT_EQ(pruefen("kundprob"), 0) << ausgabe_;
}

/* ------------------------------------------------------------ step 9 */

/* The keys of step 9's file description AUFTRAEG: as KUNDEN's in step 1,
** its four fields, ANR$ the primary and KDNR$ the first secondary key. */
Weg auftragsdatei_tasten() {
  Weg w;
  w.sagt("AUFTRAEG eingeben und RETURN, „Anlegen ?“ mit Alt+J",
         "key Alt+d\nkey Enter\ntype AUFTRAEG\nkey Enter\ndump auftrag_anlegen\nkey Alt+j\n");
  w.sagt("Die Dateiart E und die Zeile „Auftraege“, RETURN", "type E\ntype Auftraege\nkey Enter\n");
  w.sagt("ANR$ 6, KDNR$ 6, TEXT$ 20 und BETRAG mit der Art N, der Länge 9 und 2 Nachkommastellen; F12 speichert sie",
         "type ANR$\nkey Enter\ntype 6\nkey Enter\nkey Enter\ntype KDNR$\nkey Enter\ntype 6\nkey Enter\nkey Enter\n"
         "type TEXT$\nkey Enter\ntype 20\nkey Enter\nkey Enter\n"
         "type BETRAG\nkey Enter\ntype N\ntype 9\nkey Enter\ntype 2\nkey Enter\nkey Enter\nkey F12\n");
  w.sagt("ANR$, RETURN, RETURN, F12 und „Ja“ speichern den Primär-Schlüssel, ebenso KDNR$ als Sekundär-Schlüssel-1",
         "key F6\ntype ANR$\nkey Enter\nkey Enter\nkey F12\nkey Alt+j\ntype KDNR$\nkey Enter\nkey Enter\nkey F12\nkey Alt+j\n");
  return w.sagt("Alt+B, ESC", "key Alt+b\nkey Esc\ndump auftrag_datei_menue\n");
}

/* The keys of step 9's mask 4: KUNDSTAM's init macro after the open and
** its second index file, mask 4 created by its typed number, the header's
** keys of step 2, the five rows with their fields (NAME$ of KUNDEN), the
** master-data mask over AUFTRAEG, the attribute dialogs: KDNR$'s macro
** after, NAME$ not changeable. */
Weg auftragsmaske_tasten() {
  Weg w;
  w.tippt("key Alt+p\nkey Enter\ntype KUNDSTAM\nkey Enter\n");
  w.sagt("Zweimal RETURN bis „Init-Macro nach Index-Open“: KUNDSTAM.OFFEN", mal(2, "Enter") + "type KUNDSTAM.OFFEN\n");
  w.sagt("viermal RETURN bis zur zweiten zusätzlichen Indexdatei: AUFTRAEG, zweimal RETURN",
         mal(4, "Enter") + "type AUFTRAEG\n" + mal(2, "Enter") + "dump maske4_nummer\n");
  w.sagt("die Ziffer 4 tippen (sie ersetzt die 1) und RETURN, „Maske Nr. 4 nicht vorhanden. Anlegen ?“ mit Alt+J",
         "type 4\nkey Enter\ndump maske4_anlegen\nkey Alt+j\n");
  w.sagt("RETURN über Masken-Beschreibung, die beiden Macro-Felder und „Window ?“, zweimal RETURN über Zeilen und "
         "Spalten, die Leertaste nimmt den Haken bei „Datum anzeigen ?“, RETURN, RETURN; die Überschrift „Auftraege“",
         mal(4, "Enter") + mal(2, "Enter") + "key Space\nkey Enter\nkey Enter\ntype Auftraege\nkey Enter\ndump maske4_designer\n");
  w.sagt("Im Masken-Designer dreimal Pfeil ab und Pos1", mal(3, "Down") + "key Home\n");
  const struct {
    const char *text, *datei, *feld;
  } zeilen[] = {{"   Auftrags-Nr: ", "AUFTRAEG", "ANR$"},
                {"   Kunden-Nr:   ", "AUFTRAEG", "KDNR$"},
                {"   Kunde:       ", "KUNDEN", "NAME$"},
                {"   Text:        ", "AUFTRAEG", "TEXT$"},
                {"   Betrag:      ", "AUFTRAEG", "BETRAG"}};
  w.sagt("„Auftrags-Nr:“ mit AUFTRAEG und ANR$, „Kunden-Nr:“ mit AUFTRAEG und KDNR$, „Kunde:“ mit KUNDEN und NAME$", "");
  bool erste = true;
  for (const auto& z : zeilen) {
    if (!erste) w.tippt("key Down\nkey Home\n");
    erste = false;
    w.tippt(std::string("type ") + z.text + "\nkey F2\ntype " + z.datei + "\nkey Enter\ntype " + z.feld + "\nkey Enter\n");
  }
  w.sagt("F7 macht sie zur Stammdaten-Maske über AUFTRAEG (AUFTRAEG tippen, Alt+M, RETURN)",
         "key F7\ntype AUFTRAEG\nkey Alt+m\nkey Enter\n");
  w.sagt("F12, Alt+O; ANR$ übernimmt F12", "key F12\nkey Alt+o\nkey F12\n");
  w.sagt("Beim Feld KDNR$ dreizehnmal RETURN bis „Macro nach“, KUNDSTAM.KUNDENNAME, F12",
         mal(13, "Enter") + "type KUNDSTAM.KUNDENNAME\nkey F12\n");
  w.sagt("Beim Feld NAME$ steht der Cursor auf „Änderbar“: N tippen und F12", "type N\nkey F12\n");
  w.sagt("TEXT$ und BETRAG übernimmt je ein F12", mal(2, "F12") + "dump maske4_fertig\n");
  return w.sagt("Viermal ESC führt ins Hauptmenü", mal(4, "Esc") + "dump maske4_menue\n");
}

/* The keys of step 9's report 5: AUFTRAEG by its first secondary key
** (KDNR$) with a group change, a subtotal and a total. */
Weg report5_tasten() {
  Weg w;
  w.sagt("die Report-Nummer 5, RETURN, „Anlegen ?“ mit Alt+J",
         "key Alt+r\nkey Enter\ntype KUNDSTAM\nkey Enter\ntype 5\nkey Enter\ndump report5_anlegen\nkey Alt+j\n");
  w.sagt("Die Beschreibung „Auftraege nach Kunden“, RETURN; AUFTRAEG, RETURN; die Schlüssel-Nummer 1, RETURN",
         "type Auftraege nach Kunden\nkey Enter\ntype AUFTRAEG\nkey Enter\ntype 1\nkey Enter\n");
  w.sagt("RETURN, 60, RETURN, 80, RETURN, 1, RETURN, RETURN, 1, RETURN, 1, RETURN, 1, RETURN",
         "key Enter\ntype 60\nkey Enter\ntype 80\nkey Enter\ntype 1\nkey Enter\nkey Enter\ntype 1\nkey Enter\ntype 1\n"
         "key Enter\ntype 1\nkey Enter\n");
  w.sagt("In der Kopfzeile „Auftraege nach Kunden“; Pfeil ab und Pos1", "type Auftraege nach Kunden\nkey Down\nkey Home\n");
  auto f2a = [](const char* feld) { return std::string("key F2\ntype AUFTRAEG\nkey Enter\ntype ") + feld + "\nkey Enter\n"; };
  w.sagt("KDNR$, achtmal Pfeil rechts an Spalte 9, ANR$, achtmal Pfeil rechts an Spalte 17, TEXT$, "
         "zweiundzwanzigmal Pfeil rechts an Spalte 39, BETRAG",
         f2a("KDNR$") + mal(8, "Right") + f2a("ANR$") + mal(8, "Right") + f2a("TEXT$") + mal(22, "Right") + f2a("BETRAG"));
  w.sagt("Pfeil ab und Pos1: „Summe des Kunden“, Leerzeichen bis Spalte 39, F2 mit AUFTRAEG und BETRAG",
         "key Down\nkey Home\ntype Summe des Kunden" + std::string(22, ' ') + "\n" + f2a("BETRAG"));
  w.sagt("Pfeil ab und Pos1: „Summe“, Leerzeichen bis Spalte 39, F2 mit AUFTRAEG und BETRAG",
         "key Down\nkey Home\ntype Summe" + std::string(33, ' ') + "\n" + f2a("BETRAG") + "dump report5_layout\n");
  w.sagt("F12: beim Feld KDNR$ dreimal Tab bis „Gruppenwechsel ?“, die Leertaste kreuzt ihn an, 1 Leerzeile, F12",
         "key F12\n" + mal(anzahl("report", "Gruppenwechsel ?", 0), "Tab") + "key Space\ntype 1\nkey F12\n");
  w.sagt("ANR$, TEXT$ und BETRAG der Datenzeile je F12; BETRAG im Gruppenwechsel: Z, F12; BETRAG am Ende: S, F12",
         mal(3, "F12") + "key Z\nkey F12\nkey S\nkey F12\ndump report5_fertig\n");
  return w.sagt("Dreimal ESC führt ins Hauptmenü", mal(3, "Esc") + "dump report5_menue\n");
}

/* The workbench of a new user: an empty start folder of its own (the test
** loads no sample into it), whose first start answers the question for
** the working directory "Beispiel" with "Ja". */
class NeuerBenutzer : public Handbuchweg {
 protected:
  void SetUp() override {
    static int nummer = 0;
    dir_ = win::temp_directory() + "/nb" + std::to_string(win::current_process_id()) + "_" + std::to_string(++nummer);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    arbeit_ = dir_ + "/Beispiel/";
    ASSERT_EQ(starten("wait 300\ndump erster_start\nkey Alt+j\nquit\n", {}, zolm_test::deadline_s(60), "erster_start.txt"),
              0)
        << datei("stderr.txt");
    ASSERT_TRUE(fs::exists(dir_ + "/zol4dat.dat"));
    ASSERT_TRUE(fs::is_directory(arbeit_));
  }
};

/* The handbook's road from a fresh start folder, word for word: steps 1 to
** 8 as the test above types them, then step 9: the file AUFTRAEG, mask 4
** with the name of the customer looked up, report 5 by customers, the
** macros; generated, built and started again, the program takes the six
** orders of the handbook's table, shows the name of an order's customer,
** refuses a customer number that has no customer, and prints the orders with a sum per customer and the total, as the
** handbook's figure shows and as the table adds up. */
TEST_F(NeuerBenutzer, DerWegDesHandbuchsMitAuftraegenVonEinemLeerenStartverzeichnis) {
  const auto texte = bloecke();
  for (const char* n : {"auftraeg.txt", "auftraege-macros.txt", "auftraege.txt", "auftraege.pdf", "win.ini", "probe.txt"})
    ASSERT_TRUE(texte.count(n)) << n;
  const std::string text = fliesstext();
  EXPECT_NE(text.find("existiert nicht. Anlegen ?“; „Ja“ (Alt+J) legt es an"), std::string::npos);
  EXPECT_NE(kaesten("erster_start.txt").find("Beispiel existiert nicht. Anlegen"), std::string::npos)
      << datei("erster_start.txt");
  const int frist = zolm_test::deadline_s(120);
  std::ofstream(dir_ + "/palette.txt", std::ios::binary) << "wait message 1000\n";
  const std::vector<std::string> palette = {"ZOLM_CHILD_SCRIPT=" + dir_ + "/palette.txt"};
  std::vector<std::string> gesagt;

  /* steps 1 to 5 */
  const Weg schritte[] = {datei_tasten(), programm_tasten(), report_tasten(), report3_tasten()};
  std::string skript = "wait 300\n";
  for (const Weg& w : schritte) {
    skript += w.skript;
    gesagt.insert(gesagt.end(), w.saetze.begin(), w.saetze.end());
  }
  skript += macro_tasten(texte.at("macros.txt"));
  ASSERT_EQ(starten(skript + "quit\n", palette, frist, "schritte1bis5.txt"), 0) << datei("stderr.txt");
  EXPECT_EQ(haupttitel(datei("report3_menue.txt")), "ZOLMGEN");

  /* steps 6 to 8: the printers, generated, built, started with the
  ** handbook's script */
  const std::string einstellungen = dir_ + "/einstellungen";
  fs::create_directories(einstellungen);
  fs::permissions(einstellungen, fs::perms::owner_all);
  std::ofstream(einstellungen + "/win.ini", std::ios::binary) << texte.at("win.ini");
  std::ofstream(dir_ + "/probe.txt", std::ios::binary) << texte.at("probe.txt");
  const std::string bauen = "wait 300\nkey Alt+g\ntype KUNDSTAM\nkey Tab\nkey F12\nkey F12\ndump generiert\nkey F10\n"
                            "dump gebaut\nkey Shift+F1\nkey Esc\nkey Esc\nquit\n";
  ASSERT_EQ(starten(bauen, {"ZOLM_WINDIR=" + einstellungen, "ZOLM_CHILD_SCRIPT=" + dir_ + "/probe.txt"},
                    zolm_test::deadline_s(300), "generator.txt"),
            0)
      << datei("stderr.txt");
  ASSERT_EQ(meldung(datei("gebaut.txt")), "Programm KUNDSTAM wurde übersetzt.") << datei("stderr.txt");
  ASSERT_TRUE(ohne_prozesse()) << "the program started from the workbench does not end";
  EXPECT_EQ(meldung(datei("druck.txt")), "Kundenliste gedruckt") << datei("druck.txt");

  /* step 9: the file, the mask, the report, the macros */
  const Weg neun[] = {auftragsdatei_tasten(), auftragsmaske_tasten(), report5_tasten()};
  skript = "wait 300\n";
  for (const Weg& w : neun) {
    skript += w.skript;
    gesagt.insert(gesagt.end(), w.saetze.begin(), w.saetze.end());
  }
  skript += macro_tasten(texte.at("auftraege-macros.txt"));
  ASSERT_EQ(starten(skript + "quit\n", palette, frist, "schritt9.txt"), 0) << datei("stderr.txt");
  EXPECT_NE(kaesten("auftrag_anlegen.txt").find("Datei-Beschreibung nicht vorhanden. Anlegen ?"), std::string::npos)
      << datei("auftrag_anlegen.txt");
  EXPECT_NE(kaesten("maske4_anlegen.txt").find("Maske Nr. 4 nicht vorhanden. Anlegen ?"), std::string::npos)
      << datei("maske4_anlegen.txt");
  EXPECT_NE(datei("maske4_designer.txt").find("pane \"Maske: 4\""), std::string::npos) << datei("maske4_designer.txt");
  EXPECT_EQ(kaesten("maske4_fertig.txt"), "") << datei("maske4_fertig.txt");
  EXPECT_NE(kaesten("report5_anlegen.txt").find("Report Nr. 5 nicht vorhanden. Anlegen ?"), std::string::npos)
      << datei("report5_anlegen.txt");
  EXPECT_EQ(kaesten("report5_fertig.txt"), "") << datei("report5_fertig.txt");
  for (const char* d : {"auftrag_datei_menue.txt", "maske4_menue.txt", "report5_menue.txt"})
    EXPECT_EQ(haupttitel(datei(d)), "ZOLMGEN") << d;

  /* the file description as the handbook's text */
  const std::vector<std::string> gespeichert = stuecke(dump("zolmdlib"), "[record]");
  for (const std::string& r : stuecke(texte.at("auftraeg.txt"), "[record]"))
    EXPECT_NE(std::find(gespeichert.begin(), gespeichert.end(), r), gespeichert.end()) << r;
  EXPECT_EQ(pruefen("zolmdlib"), 0) << ausgabe_;
  /* mask 4 and report 5 of the program; mask 1 and reports 2 and 3 stay */
  const std::string p = dump("kundstam.pgm");
  EXPECT_EQ(pruefen("kundstam"), 0) << ausgabe_;
  ASSERT_EQ(saetze(p, "", "IX").size(), 1u) << p;
  EXPECT_EQ(wert(saetze(p, "", "IX")[0], "name2"), "AUFTRAEG");
  ASSERT_EQ(saetze(p, "", "IM").size(), 1u) << p;
  EXPECT_EQ(wert(saetze(p, "", "IM")[0], "data"), "KUNDSTAM.OFFEN");
  ASSERT_EQ(saetze(p, "004", "UE").size(), 1u) << p;
  EXPECT_EQ(wert(saetze(p, "004", "UE")[0], "heading"), "Auftraege");
  ASSERT_EQ(saetze(p, "004", "SV").size(), 1u) << p;
  EXPECT_EQ(wert(saetze(p, "004", "SV")[0], "data"), "AUFTRAEG");
  std::map<std::string, std::string> felder;
  for (const std::string& f : saetze(p, "004", "AT")) felder[wert(f, "file") + "." + wert(f, "field")] = wert(f, "data");
  ASSERT_EQ(felder.size(), 5u) << p;
  EXPECT_EQ(felder["AUFTRAEG.KDNR$"].substr(56, 32), "KUNDSTAM.KUNDENNAME" + std::string(13, ' '));
  for (const auto& [feld, d] : felder)
    EXPECT_EQ(d.substr(9, 1), feld == "KUNDEN.NAME$" ? "N" : "J") << feld << " changeable\n" << d;
  EXPECT_EQ(saetze(p, "001", "AT").size(), 6u) << "mask 1 keeps its fields";
  EXPECT_EQ(saetze(p, "003", "0W").size(), 1u) << "report 3 keeps its group change";
  ASSERT_EQ(saetze(p, "005", "RR").size(), 1u) << p;
  EXPECT_EQ(wert(saetze(p, "005", "RR")[0], "data").substr(0, 14), "60080AUFTRAEG1");
  std::map<std::string, std::string> report;
  for (const char* typ : {"0D", "0W", "0E"})
    for (const std::string& f : saetze(p, "005", typ)) report[std::string(typ) + " " + wert(f, "field")] = wert(f, "data");
  ASSERT_EQ(report.size(), 6u) << p;
  EXPECT_EQ(report["0D KDNR$"].substr(8, 1), "J") << "KDNR$ has the group change";
  EXPECT_EQ(report["0W BETRAG"].substr(7, 1), "Z");
  EXPECT_EQ(report["0E BETRAG"].substr(7, 1), "S");
  /* the macros as the handbook's text */
  const std::string macros = dump("zolmmlib.mcr");
  for (const std::string& m : stuecke(texte.at("auftraege-macros.txt"), "[macro]"))
    EXPECT_NE(macros.find(m), std::string::npos) << m << "\n" << macros;

  /* generated and built again, started with the orders' script */
  std::ofstream(dir_ + "/auftraege.txt", std::ios::binary) << texte.at("auftraege.txt");
  ASSERT_EQ(starten(bauen, {"ZOLM_WINDIR=" + einstellungen, "ZOLM_CHILD_SCRIPT=" + dir_ + "/auftraege.txt"},
                    zolm_test::deadline_s(300), "generator2.txt"),
            0)
      << datei("stderr.txt");
  ASSERT_EQ(meldung(datei("gebaut.txt")), "Programm KUNDSTAM wurde übersetzt.") << datei("stderr.txt");
  ASSERT_TRUE(ohne_prozesse()) << "the program started from the workbench does not end";
  const std::vector<std::string> nachgeschlagen = hauptzeilen(datei("nachgeschlagen.txt"));
  EXPECT_TRUE(std::any_of(nachgeschlagen.begin(), nachgeschlagen.end(),
                          [](const std::string& z) { return z.rfind("   Kunde:       Muster GmbH", 0) == 0; }))
      << datei("nachgeschlagen.txt");
  EXPECT_EQ(meldung(datei("unbekannt.txt")), "Kunde nicht vorhanden") << datei("unbekannt.txt");
  EXPECT_EQ(meldung(datei("auftragsliste.txt")), "Auftraege gedruckt") << datei("auftragsliste.txt");

  /* the orders stored as the handbook's table; the printed sums are the
  ** table's, per customer in the order of the numbers and in all */
  const auto auftraege = tabelle("<table class=\"auftraege\">");
  ASSERT_EQ(auftraege.size(), 6u);
  ASSERT_EQ(run({ZOLM_DUMP, arbeit_ + "auftraeg"}), 0) << ausgabe_;
  const std::string daten = ausgabe_;
  std::map<std::string, double> kunden;
  double summe = 0;
  for (const auto& a : auftraege) {
    ASSERT_EQ(a.size(), 5u);
    char satz[64];
    std::snprintf(satz, sizeof satz, "record = \"%-6s%-6s%-20s%09.0f\"", a[0].c_str(), a[1].c_str(), a[3].c_str(),
                  zahl(a[4]) * 100);
    EXPECT_NE(daten.find(satz), std::string::npos) << satz << "\n" << daten;
    kunden[a[1]] += zahl(a[4]);
    summe += zahl(a[4]);
  }
  ASSERT_EQ(run({"/bin/sh", "-c", "pdftotext -layout Beispiel/auftraege.pdf auftraege_pdf.txt"}), 0) << ausgabe_;
  const std::vector<std::string> gedruckt = woerter(datei("auftraege_pdf.txt"));
  std::vector<std::string> summen, erwartet;
  for (const std::string& z : gedruckt)
    if (z.rfind("Summe", 0) == 0) summen.push_back(z);
  for (const auto& [k, s] : kunden) erwartet.push_back("Summe des Kunden " + betrag(s));
  erwartet.push_back("Summe " + betrag(summe));
  EXPECT_EQ(summen, erwartet) << datei("auftraege_pdf.txt");
  EXPECT_EQ(gedruckt, woerter(texte.at("auftraege.pdf"))) << "the handbook's figure of the printed orders";

  for (const std::string& s : gesagt) EXPECT_NE(text.find(s), std::string::npos) << "the handbook does not say: " << s;
}

}  // namespace
