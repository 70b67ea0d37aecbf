/*
** The user handbook's program built the way the handbook tells a user to
** build it in the workbench, in the handbook's order: zolmgen runs
** headless in a folder made as `make run` makes it; the file description
** KUNDEN is typed into the file description editor (fields, F12, keys with
** F6), the program description KUNDSTAM into the program description
** editor and its mask 1 into the mask designer (file fields with F2, the
** master-data mask with F7, the attribute dialogs of F12's walk), report 2
** into the report manager and the report designer, the macros into the
** full-screen editor line by line; the generation dialog generates (F12,
** F12) and builds (F10) the program, which then runs under the handbook's
** script. What is stored must be what the handbook's texts show.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "testsupport/deadline.h"
#include "workbench/hilfe/tests/seitentext.h"
#include "workbench/testsupport/werkbank.h"

namespace {

namespace fs = std::filesystem;
using seitentext::lesen;

/* The text blocks of the handbook (<pre class="datei|skript" data-datei=NAME>). */
std::map<std::string, std::string> bloecke() {
  return seitentext::bloecke(seitentext::lesen(fs::path(HILFE_ORDNER) / "zolmbhb.html"), "(?:datei|skript)");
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

/* The keys of the file description editor for KUNDEN: type E and its line,
** one list line per field (a name with "$" is a text field: its type is
** set, the cursor goes to the length), F12 saves the fields, F6 opens the
** keys: NUMMER$ and NAME$ saved with F12 and "Ja", Alt+B back, Esc. */
std::string datei_tasten() {
  struct Feld {
    const char* name;
    const char* art; /* "" for a text field */
    int laenge, nachkomma;
  };
  const Feld felder[] = {{"NUMMER$", "", 6, 0}, {"NAME$", "", 30, 0},  {"ORT$", "", 20, 0},
                         {"AKTIV$", "", 1, 0},  {"GRUPPE$", "", 10, 0}, {"UMSATZ", "N", 9, 2}};
  std::string s = "key Alt+d\nkey Enter\ntype KUNDEN\nkey Enter\ndump anlegen\nkey Alt+j\ntype E\ntype Kunden\nkey Enter\n";
  for (const Feld& f : felder) {
    s += std::string("type ") + f.name + "\nkey Enter\n";
    if (*f.art) s += std::string("type ") + f.art + "\n";
    s += "type " + std::to_string(f.laenge) + "\nkey Enter\n";
    if (*f.art) s += "type " + std::to_string(f.nachkomma) + "\nkey Enter\n";
    s += "key Enter\n";
  }
  s += "key F12\ndump felder\nkey F6\n";
  for (const char* schluessel : {"NUMMER$", "NAME$"})
    s += std::string("type ") + schluessel + "\nkey Enter\nkey Enter\nkey F12\nkey Alt+j\n";
  return s + "key Alt+b\nkey Esc\n";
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

std::string mal(int n, const std::string& taste) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "key " + taste + "\n";
  return s;
}

/* The keys of the program description editor and the mask designer for
** KUNDSTAM and its mask 1: the program's fields (description, the macro
** before the open, the index file KUNDEN), mask number 1 created, no
** window, the date not shown, the heading; in the designer from row 4 one
** row per field, its label typed up to column 17 and the file field placed
** with F2 (the file and the field chosen by typing their names), F7 makes
** the master-data mask over KUNDEN with the mode question (Alt+M), F12 ends
** the input: the order dialog taken with Alt+O, then each field's
** attribute dialog in turn, taken with F12: NAME$ gets the macro after the
** input, AKTIV$ becomes a checkbox with its text, GRUPPE$ a combobox with
** the variable of its entries. Esc, Esc back to the menu. */
std::string programm_tasten() {
  std::string s = "key Alt+p\nkey Enter\ntype KUNDSTAM\nkey Enter\ndump programm_anlegen\nkey Alt+j\n"
                  "type Kundenstamm\nkey Enter\ntype KUNDSTAM.START\nkey Enter\n" +
                  mal(3, "Enter") + "type KUNDEN\nkey Enter\nkey Enter\ntype 1\nkey Enter\ndump maske_anlegen\n"
                  "key Alt+j\n" + mal(4, "Enter") + mal(2, "Enter") + "key Space\nkey Enter\nkey Enter\n"
                  "type Kunden\nkey Enter\n" + mal(2, "Down") + "key Home\n";
  const std::pair<const char*, const char*> zeilen[] = {
      {"   Kunden-Nr:   ", "NUMMER$"}, {"   Name:        ", "NAME$"},   {"   Ort:         ", "ORT$"},
      {"   Aktiv:       ", "AKTIV$"},  {"   Gruppe:      ", "GRUPPE$"}, {"   Umsatz:      ", "UMSATZ"}};
  bool erste = true;
  for (const auto& [text, feld] : zeilen) {
    if (!erste) s += "key Down\nkey Home\n";
    erste = false;
    s += std::string("type ") + text + "\nkey F2\ntype KUNDEN\nkey Enter\ntype " + feld + "\nkey Enter\n";
  }
  s += "key F7\ntype KUNDEN\nkey Alt+m\nkey Enter\nkey F12\ndump reihenfolge\nkey Alt+o\n";
  /* the attribute dialogs in the order of the fields */
  s += "key F12\n";
  s += mal(13, "Enter") + "type KUNDSTAM.NAMEPRUEFEN\nkey F12\n";
  s += "key F12\n";
  s += mal(3, "Enter") + "key C\n" + mal(8, "Enter") + mal(3, "Down") + "type Kunde ist aktiv\nkey F12\n";
  s += mal(3, "Enter") + "key L\n" + mal(7, "Enter") + mal(3, "Down") + "type GRUPPEN$\nkey F12\n";
  s += "key F12\ndump maske_fertig\nkey Esc\nkey Esc\n";
  return s;
}

/* The keys of the report manager and the report designer for report 2 of
** KUNDSTAM: its head (description, file, 60 lines of 80 columns, one line
** of head, data and end), then the layout: the head line typed, the file
** fields of the data line placed with F2 and the cursor moved on over each
** field and two blanks, the end line's sum field; F12 ends the input and
** walks the fields' attribute dialogs: the page number is the variable
** PAGE, the end line's field a sum (S), the others taken with F12. */
std::string report_tasten() {
  std::string s = "key Alt+r\nkey Enter\ntype KUNDSTAM\nkey Enter\ntype 2\nkey Enter\ndump report_anlegen\n"
                  "key Alt+j\ntype Kundenliste\nkey Enter\ntype KUNDEN\nkey Enter\nkey Enter\nkey Enter\n"
                  "type 60\nkey Enter\ntype 80\nkey Enter\ntype 1\nkey Enter\nkey Enter\ntype 1\nkey Enter\n"
                  "key Enter\ntype 1\nkey Enter\n";
  s += "type Kundenliste" + std::string(54, ' ') + "Seite ###\nkey Down\nkey Home\n";
  const std::pair<const char*, int> daten[] = {{"NUMMER$", 8}, {"NAME$", 32}, {"ORT$", 22}, {"UMSATZ", 0}};
  for (const auto& [feld, weiter] : daten)
    s += std::string("key F2\ntype KUNDEN\nkey Enter\ntype ") + feld + "\nkey Enter\n" + mal(weiter, "Right");
  s += "key Down\nkey Home\ntype Summe" + std::string(57, ' ') + "\nkey F2\ntype KUNDEN\nkey Enter\ntype UMSATZ\n"
       "key Enter\nkey F12\nkey Enter\nkey Enter\ntype PAGE\nkey F12\n" + mal(4, "F12") +
       "key S\nkey F12\ndump report_fertig\nkey Esc\nkey Esc\n";
  return s;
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

/* The message of the status line of a dump. */
std::string meldung(const std::string& dump) {
  const size_t p = dump.find("message \"");
  return p == std::string::npos ? "" : dump.substr(p + 9, dump.find('"', p + 9) - p - 9);
}

class Handbuchweg : public zolm_wb::Werkbank {};

TEST_F(Handbuchweg, DasProgrammDesHandbuchsEntstehtMitDenTastenDerWerkbank) {
  const auto texte = bloecke();
  ASSERT_TRUE(texte.count("kunden.txt") && texte.count("macros.txt") && texte.count("kundstam.txt") &&
              texte.count("report2.txt") && texte.count("win.ini") && texte.count("probe.txt"));
  const std::string tasten = macro_tasten(texte.at("macros.txt"));
  ASSERT_NE(tasten.find("type KUNDSTAM.START"), std::string::npos) << tasten;
  const int frist = zolm_test::deadline_s(60);
  /* step 1: the file description */
  ASSERT_EQ(starten("wait 300\n" + datei_tasten() + "quit\n", {}, frist), 0) << datei("stderr.txt");
  EXPECT_NE(kaesten("anlegen.txt").find("Datei-Beschreibung nicht vorhanden. Anlegen ?"), std::string::npos)
      << datei("anlegen.txt");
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
  ASSERT_EQ(starten("wait 300\n" + programm_tasten() + "quit\n", palette, frist, "programm.txt"), 0)
      << datei("stderr.txt");
  EXPECT_NE(kaesten("programm_anlegen.txt").find("Anlegen"), std::string::npos) << datei("programm_anlegen.txt");
  EXPECT_NE(kaesten("maske_anlegen.txt").find("Anlegen"), std::string::npos) << datei("maske_anlegen.txt");
  EXPECT_NE(datei("reihenfolge.txt").find("Rollbereich / Feldreihenfolge"), std::string::npos);
  EXPECT_EQ(kaesten("maske_fertig.txt"), "") << datei("maske_fertig.txt");
  const std::string programm = dump("kundstam.pgm"), soll = texte.at("kundstam.txt");
  ASSERT_FALSE(programm.empty()) << ausgabe_;
  EXPECT_EQ(pruefen("kundstam"), 0) << ausgabe_;
  /* the records that make the program: the program's, the mask's rows,
  ** its master-data file, its fields with kind and macro after the input,
  ** the texts of the checkbox and the combobox */
  for (const char* typ : {"PB", "VI"}) {
    ASSERT_EQ(saetze(programm, "", typ).size(), 1u) << typ << "\n" << programm;
    EXPECT_EQ(wert(saetze(programm, "", typ)[0], "data"), wert(saetze(soll, "", typ)[0], "data")) << typ;
  }
  ASSERT_EQ(saetze(programm, "", "IX").size(), 1u) << programm;
  EXPECT_EQ(wert(saetze(programm, "", "IX")[0], "name1"), "KUNDEN");
  ASSERT_EQ(saetze(programm, "001", "UE").size(), 1u) << programm;
  for (const char* k : {"showdate", "window", "rows", "columns"})
    EXPECT_EQ(wert(saetze(programm, "001", "UE")[0], k), wert(saetze(soll, "001", "UE")[0], k)) << k;
  for (const char* typ : {"BS", "SV", "IN"}) {
    const auto ist = saetze(programm, "001", typ), erwartet = saetze(soll, "001", typ);
    for (const std::string& e : erwartet) {
      const std::string zeile = wert(e, "sub"), daten = wert(e, "data");
      EXPECT_TRUE(std::any_of(ist.begin(), ist.end(),
                              [&](const std::string& i) { return wert(i, "sub") == zeile && wert(i, "data") == daten; }))
          << typ << " " << zeile << " " << daten << "\n" << programm;
    }
  }
  const auto felder = saetze(programm, "001", "AT");
  ASSERT_EQ(felder.size(), saetze(soll, "001", "AT").size()) << programm;
  for (const std::string& e : saetze(soll, "001", "AT")) {
    const auto it = std::find_if(felder.begin(), felder.end(), [&](const std::string& i) {
      return wert(i, "sub") == wert(e, "sub") && wert(i, "line") == wert(e, "line");
    });
    ASSERT_NE(it, felder.end()) << e << "\n" << programm;
    for (const char* k : {"fieldno", "file", "field"}) EXPECT_EQ(wert(*it, k), wert(e, k)) << k << "\n" << *it;
    const std::string ist = wert(*it, "data"), erwartet = wert(e, "data");
    EXPECT_EQ(ist.substr(0, 5), erwartet.substr(0, 5)) << "length\n" << *it;
    EXPECT_EQ(ist.substr(7, 1), erwartet.substr(7, 1)) << "kind\n" << *it;
    EXPECT_EQ(ist.substr(56, 32), erwartet.substr(56, 32)) << "macro after\n" << *it;
  }
  EXPECT_EQ(unsauber(), "");

  /* report 2 typed into the report manager and the report designer: its
  ** head, its lines and each field's place, kind and name as report2.txt */
  ASSERT_EQ(starten("wait 300\n" + report_tasten() + "quit\n", palette, frist, "report.txt"), 0) << datei("stderr.txt");
  EXPECT_NE(kaesten("report_anlegen.txt").find("Report Nr. 2 nicht vorhanden. Anlegen ?"), std::string::npos)
      << datei("report_anlegen.txt");
  EXPECT_EQ(kaesten("report_fertig.txt"), "") << datei("report_fertig.txt");
  const std::string mit_report = dump("kundstam.pgm"), report_soll = texte.at("report2.txt");
  EXPECT_EQ(pruefen("kundstam"), 0) << ausgabe_;
  for (const char* typ : {"RR", "RB", "K1", "D1", "E1", "0K", "0D", "0E"}) {
    const auto ist = saetze(mit_report, "002", typ), erwartet = saetze(report_soll, "002", typ);
    ASSERT_EQ(ist.size(), erwartet.size()) << typ << "\n" << mit_report;
    for (const std::string& e : erwartet) {
      const auto it = std::find_if(ist.begin(), ist.end(), [&](const std::string& i) {
        return wert(i, "sub") == wert(e, "sub") && wert(i, "sub2") == wert(e, "sub2");
      });
      ASSERT_NE(it, ist.end()) << e << "\n" << mit_report;
      const std::string d = wert(*it, "data"), soll_d = wert(e, "data");
      if (typ[0] == '0') {
        for (const char* k : {"fieldno", "file", "field"}) EXPECT_EQ(wert(*it, k), wert(e, k)) << k << "\n" << *it;
        EXPECT_EQ(d.substr(0, 5), soll_d.substr(0, 5)) << "length\n" << *it;
        EXPECT_EQ(d.substr(7, 1), soll_d.substr(7, 1)) << "kind\n" << *it;
      } else if (std::string(typ) == "RR") {
        EXPECT_EQ(d.substr(0, 44), soll_d.substr(0, 44)) << *it;
      } else {
        EXPECT_EQ(d, soll_d) << *it;
      }
    }
  }

  /* step 3: the macros in the full-screen editor */
  ASSERT_EQ(starten("wait 300\n" + tasten + "quit\n", {}, frist, "macro_skript.txt"), 0) << datei("stderr.txt");
  const std::string macros = dump("zolmmlib.mcr");
  for (const std::string& m : stuecke(texte.at("macros.txt"), "[macro]"))
    EXPECT_NE(macros.find(m), std::string::npos) << m << "\n" << macros;
  EXPECT_EQ(unsauber(), "");

  /* step 5: generated and built */
  ASSERT_EQ(starten("wait 300\nkey Alt+g\ntype KUNDSTAM\nkey Tab\nkey F12\nkey F12\ndump generiert\nkey F10\n"
                    "dump gebaut\nkey Esc\nkey Esc\nquit\n",
                    {}, zolm_test::deadline_s(300), "generator.txt"),
            0)
      << datei("stderr.txt");
  EXPECT_EQ(meldung(datei("generiert.txt")), "Programm KUNDSTAM wurde generiert.");
  ASSERT_EQ(meldung(datei("gebaut.txt")), "Programm KUNDSTAM wurde übersetzt.") << datei("stderr.txt");
  ASSERT_TRUE(fs::exists(arbeit_ + "kundstam.exe"));

  /* the program under the handbook's script, its win.ini beside it */
  for (const char* n : {"win.ini", "probe.txt"}) std::ofstream(arbeit_ + n, std::ios::binary) << texte.at(n);
  ASSERT_EQ(run({"/bin/sh", "-c",
                 "cd Beispiel && ZOLM_DISPLAY=headless ZOLM_SCRIPT=probe.txt ZOLM_SNAPSHOTS=. " +
                     zolm_test::script_timeout(60) + " ZOLM_WINDIR=. ZOLMINI=. XDG_RUNTIME_DIR=" + xdg() +
                     " ./kundstam.exe"}),
            0)
      << ausgabe_;
  EXPECT_EQ(meldung(datei("Beispiel/pruefung.txt")), "Bitte einen Namen eingeben");
  EXPECT_NE(datei("Beispiel/liste.txt").find("Muster GmbH"), std::string::npos) << datei("Beispiel/liste.txt");
  EXPECT_EQ(meldung(datei("Beispiel/diagramm.txt")), "Diagramm gezeichnet");
  EXPECT_EQ(meldung(datei("Beispiel/druck.txt")), "Kundenliste gedruckt");
  EXPECT_EQ(datei("Beispiel/kunden.pdf").substr(0, 5), "%PDF-");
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
                  mal(2, "Down") + "key Home\ntype    Aktiv:   \nkey F2\ntype KUNDEN\nkey Enter\ntype AKTIV$\nkey Enter\n"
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

}  // namespace
