/*
** The user handbook's program, built and run from the texts the handbook
** shows: its description texts and macros (the blocks
** <pre class="datei" data-datei="NAME">) are written into a folder of the
** test's own, the commands of its <pre class="befehle"> block run there
** with the tools of the build, and the program runs headless under the
** handbook's script (<pre class="skript">): the name check, the list by
** name, the chart and both reports on the PDF printers answer as the
** handbook says, the report by groups printed as the handbook's figure
** (<pre class="abbildung">) shows it, and the menu item "Kunden - Suchen"
** shows the list by name. The description examples
** of the chapter pages load with zolm-load.
*/
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "testsupport/deadline.h"
#include "workbench/hilfe/tests/seitentext.h"

namespace {

namespace fs = std::filesystem;
const fs::path kHilfe = HILFE_ORDNER;
using seitentext::bloecke;
using seitentext::lesen;
using seitentext::ohne_html;

struct Ordner {
  fs::path pfad = fs::temp_directory_path() / ("zolm-handbuch-" + std::to_string(getpid()));
  Ordner() {
    fs::remove_all(pfad);
    fs::create_directories(pfad);
  }
  ~Ordner() { fs::remove_all(pfad); }
};

int ausfuehren(const fs::path& ordner, const std::string& befehl) {
  return std::system(("cd '" + ordner.string() + "' && " + befehl + " >> ausgabe.txt 2>&1").c_str());
}

std::string meldung(const std::string& dump) {
  const size_t p = dump.find("message \"");
  return p == std::string::npos ? "" : dump.substr(p + 9, dump.find('"', p + 9) - p - 9);
}

TEST(Benutzerhandbuch, DasProgrammDesHandbuchsEntstehtUndLaeuft) {
  const std::string seite = lesen(kHilfe / "zolmbhb.html");
  const auto dateien = bloecke(seite, "datei");
  const auto skripte = bloecke(seite, "skript");
  ASSERT_EQ(dateien.size(), 8u) << "kunden.txt, kundstam.txt, report2.txt, report3.txt, macros.txt, win.ini, "
                                  "auftraeg.txt, auftraege-macros.txt";
  ASSERT_EQ(skripte.size(), 2u) << "probe.txt, auftraege.txt";
  Ordner o;
  for (const auto& [name, text] : dateien) std::ofstream(o.pfad / name, std::ios::binary) << text;
  for (const auto& [name, text] : skripte) std::ofstream(o.pfad / name, std::ios::binary) << text;

  /* the commands as the handbook shows them, the tools of the build */
  const std::smatch befehle = [&] {
    std::smatch m;
    std::regex_search(seite, m, std::regex("<pre class=\"befehle\">([^<]*)</pre>"));
    return m;
  }();
  ASSERT_FALSE(befehle.empty());
  const std::map<std::string, std::string> werkzeuge = {
      {"zolm-load", ZOLM_LOAD}, {"zolm-generate", ZOLM_GENERATE}, {"zolm-batch", ZOLM_BATCH}};
  std::istringstream zeilen(ohne_html(befehle[1]));
  int schritte = 0;
  for (std::string z; std::getline(zeilen, z);) {
    const std::string wort = z.substr(0, z.find(' '));
    ASSERT_TRUE(werkzeuge.count(wort)) << z;
    const std::string befehl = werkzeuge.at(wort) + z.substr(wort.size());
    ASSERT_EQ(ausfuehren(o.pfad, wort == "zolm-generate" ? befehl + " --quiet" : befehl), 0)
        << z << "\n" << lesen(o.pfad / "ausgabe.txt");
    ++schritte;
  }
  EXPECT_EQ(schritte, 3);
  ASSERT_TRUE(fs::exists(o.pfad / "kundstam.exe")) << lesen(o.pfad / "ausgabe.txt");

  ASSERT_EQ(ausfuehren(o.pfad, "ZOLM_DISPLAY=headless ZOLM_SCRIPT=probe.txt ZOLM_SNAPSHOTS=. " +
                                         zolm_test::script_timeout(60) + " ZOLM_WINDIR=. ZOLMINI=. ./kundstam.exe"),
            0)
      << lesen(o.pfad / "ausgabe.txt");
  EXPECT_EQ(meldung(lesen(o.pfad / "pruefung.txt")), "Bitte einen Namen eingeben");
  EXPECT_NE(lesen(o.pfad / "liste.txt").find("Petra Sommer"), std::string::npos) << lesen(o.pfad / "liste.txt");
  const std::string diagramm = lesen(o.pfad / "diagramm.txt");
  EXPECT_EQ(meldung(diagramm), "Diagramm gezeichnet");
  EXPECT_NE(diagramm.find("-1 \"&Kunden\""), std::string::npos) << diagramm;
  /* "Kunden - Suchen" of the menu bar shows the list by name too: the menu
  ** macro knows the item by its text without the "&" */
  EXPECT_NE(lesen(o.pfad / "menueliste.txt").find("current title \"Kunden nach Namen\""), std::string::npos)
      << lesen(o.pfad / "menueliste.txt");
  EXPECT_TRUE(fs::exists(o.pfad / "kunden"));
  /* the report on the PDF printer of the handbook's win.ini */
  EXPECT_EQ(meldung(lesen(o.pfad / "druck.txt")), "Kundenliste gedruckt");
  EXPECT_EQ(lesen(o.pfad / "kunden.pdf").substr(0, 5), "%PDF-");
  ASSERT_EQ(ausfuehren(o.pfad, "pdftotext -layout kunden.pdf kundenliste.txt"), 0);
  const std::string liste = lesen(o.pfad / "kundenliste.txt");
  for (const char* zeile : {"Kundenliste", "Seite 001", "Muster GmbH", "Berlin", "Summe"}) {
    EXPECT_NE(liste.find(zeile), std::string::npos) << zeile << "\n" << liste;
  }
  /* the report by groups on the second PDF printer, word for word as the
  ** handbook's figure shows it (pdftotext places the words by their
  ** glyphs, the figure by the report's columns: blanks are compared as
  ** one) */
  EXPECT_EQ(meldung(lesen(o.pfad / "gruppen.txt")), "Umsatz nach Gruppen gedruckt");
  ASSERT_EQ(ausfuehren(o.pfad, "pdftotext -layout gruppen.pdf gruppen_pdf.txt"), 0);
  const auto worte = [](const std::string& t) {
    std::vector<std::string> r;
    std::istringstream in(t);
    for (std::string z; std::getline(in, z);) {
      std::istringstream w(z);
      std::string zeile;
      for (std::string wort; w >> wort;) zeile += (zeile.empty() ? "" : " ") + wort;
      if (!zeile.empty()) r.push_back(zeile);
    }
    return r;
  };
  const auto abbildungen = bloecke(seite, "abbildung");
  ASSERT_TRUE(abbildungen.count("gruppen.pdf"));
  EXPECT_EQ(worte(lesen(o.pfad / "gruppen_pdf.txt")), worte(abbildungen.at("gruppen.pdf")));
}

TEST(Benutzerhandbuch, DieBeispieleDerKapitelLassenSichLaden) {
  int geladen = 0;
  for (const auto& d : fs::recursive_directory_iterator(kHilfe)) {
    if (d.path().extension() != ".html" || d.path().filename() == "zolmbhb.html") continue;
    const std::string seite = lesen(d.path());
    const std::regex block("<pre class=\"datei\">([^<]*)</pre>");
    for (auto it = std::sregex_iterator(seite.begin(), seite.end(), block); it != std::sregex_iterator(); ++it) {
      Ordner o;
      std::ofstream(o.pfad / "beispiel.txt", std::ios::binary) << ohne_html((*it)[1]) << "\n";
      EXPECT_EQ(ausfuehren(o.pfad, std::string(ZOLM_LOAD) + " --dir . beispiel.txt"), 0)
          << d.path() << "\n" << lesen(o.pfad / "ausgabe.txt");
      ++geladen;
    }
  }
  EXPECT_GE(geladen, 2);
}

}  // namespace
