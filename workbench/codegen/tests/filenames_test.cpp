/*
** File names and the main program's description, on real libraries: the
** GD records that carry paths and access letters from one generation to
** the next, the set-up's file-name mask, and what a sub-program reads back
** of its main program (files, helper variables, FUNCTIONs, settings).
*/
#include "workbench/codegen/filenames.h"

#include <gtest/gtest.h>

#include "workbench/codegen/description.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/steps.h"
#include "workbench/codegen/tests/genfixture.h"

namespace {

gen::Zustand& g = gentest::zustand();

class Dateinamen : public gentest::GenTest {
 protected:
  void SetUp() override {
    GenTest::SetUp();
    programm("HAUPT", 0);
  }
  /* The generator's state for a program of the folder: entry 1 of the
  ** list is HAUPT; a sub-program is entry 2. */
  void programm(const std::string& name, int haupt) {
    const gen::Argumente a = argumente(name);
    gen::pbes_zu(g);
    gen::lauf_beginnen(21, g);
    g.fehlerliste = ordner + "zolmerr.dat";
    g.unbeaufsichtigt = true;
    g.arg = a;
    g.pfad = ordner;
    g.optionen = a.optionen;
    g.programmliste = {{"HAUPT   ", 0, ' '}};
    if (haupt != 0) g.programmliste.push_back({gen::auffuellen(name, 8), haupt, ' '});
    g.aktuelles_programm = static_cast<int>(g.programmliste.size());
    g.programmname = gen::auffuellen(name, 8);
    ASSERT_EQ(gen::pbes_laden(g), 1);
  }
  void dateien(std::initializer_list<const char*> namen) {
    for (const char* n : namen) {
      ASSERT_GT(gen::datei_nummer(gen::auffuellen(n, 8), g), 0);
    }
  }
  /* A record of the open description (file 3), "" when missing. */
  std::string satz(const std::string& key1) {
    std::string r;
    return zdesc::lib_read(gen::kZolmprgm, 1, key1, &r).ok() ? r : std::string();
  }
  static inline int dialoge = 0;
};

TEST_F(Dateinamen, PfadeBleibenVonGenerierungZuGenerierung) {
  dateien({"KUNDEN", "ARTIKEL"});
  gen::dateinamen_generieren(nullptr, g);
  const std::string gd1 = satz("000GD00001");
  ASSERT_FALSE(gd1.empty());
  EXPECT_EQ(gd1.substr(40, 74), "KUNDEN  0" + gen::auffuellen("daten/", 64) + "M");
  EXPECT_EQ(satz("000GD00002").substr(40, 8), "ARTIKEL ");
  /* the file-name mask of the last generation gave KUNDEN its own path */
  std::string geaendert = gd1;
  geaendert.replace(49, 64, gen::auffuellen("/srv/kunden/", 64));
  geaendert[113] = 'R';
  ASSERT_TRUE(zdesc::lib_write(gen::kZolmprgm, geaendert).ok());
  /* the next generation: KUNDEN keeps it, ARTIKEL is no longer used */
  programm("HAUPT", 0);
  dateien({"KUNDEN"});
  gen::dateinamen_generieren(nullptr, g);
  EXPECT_EQ(g.dateien[0].physisch, gen::auffuellen("/srv/kunden/", 64));
  EXPECT_EQ(g.dateien[0].zugriff, 'R');
  EXPECT_EQ(satz("000GD00001").substr(49, 65), gen::auffuellen("/srv/kunden/", 64) + "R");
  EXPECT_EQ(satz("000GD00002"), "");
  /* a file that is new again gets the defaults */
  programm("HAUPT", 0);
  dateien({"ARTIKEL", "KUNDEN"});
  gen::dateinamen_generieren(nullptr, g);
  EXPECT_EQ(g.dateien[0].physisch, gen::auffuellen("daten/", 64));
  EXPECT_EQ(g.dateien[1].zugriff, 'R');
  EXPECT_EQ(dtest::slurp(ordner + "zolmerr.dat"), "");
}

TEST_F(Dateinamen, DieMaskeDerEinrichtungNurMitOption6N) {
  static gen::Schritte schritte{};
  schritte.dateinamen_dialog = [](gen::DateinamenTabellen* t, gen::Zustand&) {
    ++dialoge;
    ASSERT_EQ(t->anzahl, 1);
    EXPECT_EQ(t->zugriff[1], "M");
    EXPECT_EQ(gen::ohne_endblanks(t->pfade[1]), "daten/");
    EXPECT_EQ(t->namen[1], "KUNDEN  ");
    EXPECT_EQ(t->nutzung[1], "--");
    t->pfade[1] = "/neu/";
    t->zugriff[1] = "S";
  };
  gen::schritte_setzen(&schritte);
  gen::DateinamenTabellen tabellen;
  dialoge = 0;
  dateien({"KUNDEN"});
  gen::dateinamen_generieren(&tabellen, g);
  EXPECT_EQ(dialoge, 0); /* option 6 "J": the stored settings count */
  EXPECT_EQ(tabellen.anzahl, 1);
  programm("HAUPT", 0);
  g.optionen[5] = 'N';
  dateien({"KUNDEN"});
  gen::dateinamen_generieren(&tabellen, g);
  EXPECT_EQ(dialoge, 1);
  EXPECT_EQ(satz("000GD00001").substr(49, 65), gen::auffuellen("/neu/", 64) + "S");
}

TEST_F(Dateinamen, UnterprogrammLiestDasHauptprogramm) {
  dateien({"KUNDEN"});
  const std::string langer_name(40, 'L');
  for (const auto& [name, art, feld] :
       {std::tuple{"A$", 1, -1}, std::tuple{langer_name.c_str(), 2, 1}, std::tuple{"Z%", 3, -1}}) {
    gen::HvarAnfrage hv;
    hv.art = art;
    hv.feld = feld;
    hv.arbeitstext = "[10][2]";
    ASSERT_GT(gen::hvar_nummer(name, hv, g), 0);
  }
  g.funktionen = {{"FNA$", "1", false}, {"FNB", "232", false}};
  gen::dateinamen_generieren(nullptr, g);
  EXPECT_FALSE(satz("000GS00002").empty());
  EXPECT_FALSE(satz("000FP00002").empty());

  programm("UNTER", 1);
  EXPECT_TRUE(g.unterprogramm);
  g.optionen = "NNLHNJNR*NN9-NN3NNNNJ";
  ASSERT_EQ(gen::hauptprogramm_lesen(g), 1);
  EXPECT_FALSE(zdesc::lib_is_open(gen::kZolmprg2));
  ASSERT_EQ(g.dateien.size(), 1u);
  EXPECT_EQ(g.dateien[0].name, "KUNDEN  ");
  EXPECT_EQ(g.dateien[0].physisch, gen::auffuellen("daten/", 64));
  EXPECT_TRUE(g.dateien[0].aus_gd);
  ASSERT_EQ(g.hilfsvariablen.size(), 3u);
  EXPECT_EQ(g.hilfsvariablen[1].name, langer_name);
  EXPECT_EQ(g.hilfsvariablen[1].feldtext, "[10][2]");
  EXPECT_EQ(g.hilfsvariablen[2].art, 3);
  EXPECT_TRUE(g.hilfsvariablen[0].haupt);
  ASSERT_EQ(g.funktionen.size(), 2u);
  EXPECT_EQ(g.funktionen[1].name, "FNB");
  EXPECT_EQ(g.funktionen[1].signatur, "232");
  EXPECT_EQ(g.funktionen_vom_haupt, 2);
  /* colour switch, date format and separator, integer width: the main
  ** program's */
  EXPECT_EQ(gen::option(8, g), 'F');
  EXPECT_EQ(gen::option(12, g), '1');
  EXPECT_EQ(gen::option(13, g), '.');
  EXPECT_EQ(g.ganzzahlbreite, 'S');
  /* a file the main program does not use cannot be added */
  EXPECT_EQ(gen::datei_nummer("ARTIKEL ", g), -1);
  /* the sub-program rewrites only its GG record */
  gen::dateinamen_generieren(nullptr, g);
  const std::string gg = satz("000GG00000");
  EXPECT_EQ(gg.substr(51, 9), "JHAUPT   ");
  EXPECT_EQ(satz("000GD00001"), "");
}

TEST_F(Dateinamen, FehlenderFunktionsparameterOderHauptprogramm) {
  g.funktionen = {{"FNA", "2", false}, {"FNB", "2", false}, {"FNC", "2", false}};
  gen::dateinamen_generieren(nullptr, g);
  ASSERT_TRUE(zdesc::lib_delete(gen::kZolmprgm, "000FP00002").ok());
  programm("UNTER", 1);
  EXPECT_EQ(gen::hauptprogramm_lesen(g), -1);
  EXPECT_EQ(g.status, gen::kStatusFehler);
  EXPECT_FALSE(zdesc::lib_is_open(gen::kZolmprg2));
  g.hauptprogramm = "NIXDA   ";
  EXPECT_EQ(gen::hauptprogramm_lesen(g), -1);
  EXPECT_EQ(dtest::slurp(ordner + "zolmerr.dat"),
            "UNTER      Programmbeschreibung des Hauptprogramms ist fehlerhaft: Funktionsparameter\r\n"
            "UNTER      Beschreibung des Hauptprogramms NIXDA nicht gefunden.\r\n");
}

}  // namespace
