/*
** The user handbook's program built the way the handbook tells a user to
** build it in the workbench: zolmgen runs headless in a folder made as
** `make run` makes it, the file description KUNDEN is typed into the file
** description editor (fields, F12, keys with F6), the macros into the
** full-screen editor line by line, the program description is loaded with
** zolm-load where the handbook says so, and the generation dialog
** generates (F12, F12) and builds (F10) the program, which then runs under
** the handbook's script. The stored texts must be those the handbook shows.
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
#include "workbench/testsupport/werkbank.h"

namespace {

namespace fs = std::filesystem;

std::string lesen(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ohne_html(std::string t) {
  const std::pair<const char*, const char*> ersatz[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [von, nach] : ersatz) {
    for (size_t p = 0; (p = t.find(von, p)) != std::string::npos; p += std::strlen(nach)) t.replace(p, std::strlen(von), nach);
  }
  return t;
}

/* The text blocks of the handbook (<pre class="datei|skript" data-datei=NAME>). */
std::map<std::string, std::string> bloecke() {
  const std::string seite = lesen(fs::path(HILFE_ORDNER) / "zolmbhb.html");
  std::map<std::string, std::string> r;
  const std::regex block("<pre class=\"(?:datei|skript)\" data-datei=\"([^\"]+)\">([^<]*)</pre>");
  for (auto it = std::sregex_iterator(seite.begin(), seite.end(), block); it != std::sregex_iterator(); ++it) {
    r[(*it)[1]] = ohne_html((*it)[2]) + "\n";
  }
  return r;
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

/* The message of the status line of a dump. */
std::string meldung(const std::string& dump) {
  const size_t p = dump.find("message \"");
  return p == std::string::npos ? "" : dump.substr(p + 9, dump.find('"', p + 9) - p - 9);
}

class Handbuchweg : public zolm_wb::Werkbank {};

TEST_F(Handbuchweg, DasProgrammDesHandbuchsEntstehtMitDenTastenDerWerkbank) {
  const auto texte = bloecke();
  ASSERT_TRUE(texte.count("kunden.txt") && texte.count("macros.txt") && texte.count("kundstam.txt") &&
              texte.count("win.ini") && texte.count("probe.txt"));
  const std::string tasten = macro_tasten(texte.at("macros.txt"));
  ASSERT_NE(tasten.find("type KUNDSTAM.START"), std::string::npos) << tasten;
  const int frist = zolm_test::deadline_s(60);
  ASSERT_EQ(starten("wait 300\n" + datei_tasten() + tasten + "quit\n", {}, frist), 0) << datei("stderr.txt");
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
  const std::string macros = dump("zolmmlib.mcr");
  for (const std::string& m : stuecke(texte.at("macros.txt"), "[macro]"))
    EXPECT_NE(macros.find(m), std::string::npos) << m << "\n" << macros;

  /* the program description as the handbook loads it, then the generator */
  std::ofstream(dir_ + "/kundstam.txt", std::ios::binary) << texte.at("kundstam.txt");
  ASSERT_EQ(run({ZOLM_LOAD, "--dir", "Beispiel", "kundstam.txt"}), 0) << ausgabe_;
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

}  // namespace
