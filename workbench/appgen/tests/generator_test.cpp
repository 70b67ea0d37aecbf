/*
** The program generators without their dialogs: the master-data mask laid
** out on a mask of a real program description, the macros written into a
** real macro library, both listed by zolm-dump and compared with golden
** texts, the generated program checked by zolm-generate; the menu macros;
** the checks of the dialogs on tables of cases.
*/
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "workbench/appgen/generator.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/tests/descfixture.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/maskensaetze.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/werkbank.h"

namespace {

using zappgen::Stammdatenwahl;

std::string golden_pfad(const std::string& name) { return std::string(APPGEN_TESTDATA) + "/" + name; }

/* A text without its comment lines ("#" first). */
std::string ohne_kommentar(const std::string& text) {
  std::istringstream in(text);
  std::string z, r;
  while (std::getline(in, z)) {
    if (!z.empty() && z[0] == '#') continue;
    r += z + "\n";
  }
  return r;
}

std::string golden(const std::string& name) { return ohne_kommentar(dtest::slurp(golden_pfad(name))); }

/* The [record] or [macro] blocks of a dump that hold `muss`. */
std::string bloecke(const std::string& dump, const std::string& muss) {
  std::istringstream in(dump);
  std::string z, block, r;
  auto fertig = [&] {
    if (!block.empty() && block.find(muss) != std::string::npos) r += block;
    block.clear();
  };
  while (std::getline(in, z)) {
    if (z == "[record]" || z == "[macro]") fertig();
    if (z == "[record]" || z == "[macro]" || !block.empty()) block += z + "\n";
  }
  fertig();
  return r;
}

class GeneratorTest : public dtest::DescTest {
 protected:
  void SetUp() override {
    DescTest::SetUp();
    for (std::string& p : zshell::werkbank().parameter) p.clear();
    ordner_oeffnen(dir);
    shown.clear();
  }
  void TearDown() override {
    schliessen();
    DescTest::TearDown();
  }

  /* The libraries of the fixtures made in folder o and opened. */
  void ordner_oeffnen(const std::string& o) {
    schliessen();
    ort = o;
    std::filesystem::create_directories(ort);
    for (const char* f : {"dateien.txt", "stamm.txt", "programm.txt"}) {
      const dtest::Run r = dtest::run({ZOLM_LOAD, "--dir", ort, "--replace", golden_pfad(f)});
      ASSERT_EQ(r.rc, 0) << r.err;
    }
    oeffnen();
  }
  void oeffnen() {
    zdesc::OpenOptions o;
    o.physical = "artikel";
    ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMPRGM, *zdesc::library_def(zdesc::kZOLMPRGM), ort, o).ok());
    ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMDLIB, *zdesc::library_def(zdesc::kZOLMDLIB), ort).ok());
    ASSERT_TRUE(zdesc::macrolib_open(bib, ort).ok());
  }
  void schliessen() {
    zdesc::macrolib_close(bib);
    zdesc::lib_close(zdesc::kZOLMPRGM);
    zdesc::lib_close(zdesc::kZOLMDLIB);
  }

  /* The empty mask nr of the program as the designer holds it. */
  void maske(int nr, int zeilen = 24, int spalten = 80) {
    zp = std::make_unique<zmask::Maskenzustand>();
    zmask::Maskenzustand& z = *zp;
    z.maskennr = nr;
    z.masken_hoehe = zeilen;
    z.masken_breite = spalten;
    zmask::masse_setzen(z);
    for (int i = 0; i <= zmask::kZeilenFeld; ++i) z.maskenzeile[i] = std::string(static_cast<size_t>(spalten), ' ');
    std::string ue;
    bool da = false;
    zdesc::prog_read(zdesc::kZOLMPRGM, nr, "UE", 0, 0, &ue, &da);
    const zdesc::MaskHeader h = zdesc::ue_parse(ue);
    z.fenstermaske = std::string(1, h.window);
    z.masken_titel = h.heading;
  }

  static Stammdatenwahl wahl(const std::string& datei, const std::string& art) {
    Stammdatenwahl w;
    w.datei = datei;
    w.art = art;
    zappgen::vorgaben_setzen(w, false);
    return w;
  }

  zappgen::Ergebnis erzeugen(const Stammdatenwahl& w, const std::string& programm = "ARTIKEL") {
    zappgen::Ziel ziel;
    ziel.programm = programm;
    ziel.macros = &bib;
    return zappgen::stammdaten_erzeugen(*zp, w, ziel);
  }

  /* The mask's rows and field records stored as the designer stores them. */
  void speichern() {
    ASSERT_TRUE(zmask::zeilen_schreiben(*zp).ok());
    ASSERT_TRUE(zmask::at_saetze_schreiben(*zp).ok());
  }

  std::string dump(const std::string& was) {
    schliessen();
    const dtest::Run r = dtest::run({ZOLM_DUMP, ort + "/" + was});
    EXPECT_EQ(r.rc, 0) << r.err;
    oeffnen();
    return r.out;
  }

  /* zolm-generate --check of the program ARTIKEL: its output, "" when it
  ** succeeded. */
  std::string pruefen() {
    schliessen();
    const dtest::Run r = dtest::run({ZOLM_GENERATE, "--dir", ort, "--check", "--quiet", "ARTIKEL"});
    oeffnen();
    return r.rc == 0 ? std::string() : r.out + r.err + "(rc " + std::to_string(r.rc) + ")";
  }

  /* The macros of the library as text (zolm-dump). */
  std::string macros() { return dump("zolmmlib.mcr"); }

  std::string ort; /* the folder of the libraries */
  zdesc::MacroLibrary bib;
  std::unique_ptr<zmask::Maskenzustand> zp;
};

/* Kind 2 with the selection button on the empty 80-column mask 3 of the
** program ARTIKEL: key field, data fields one per row, three buttons of
** width 15 at columns 12, 33 and 54, the "MM" record naming ARTIKEL.M3;
** rows and field records equal the golden dump. */
TEST_F(GeneratorTest, MasterDataMaskEqualsGolden) {
  maske(3);
  Stammdatenwahl w = wahl("ARTIKEL", "2");
  w.auswahl_schluessel = 1;
  w.auswahl_felder = "ARTNR;BEZEICHNUNG";
  w.auswahl_ueberschriften = "Artnr;Bezeichnung";
  const zappgen::Ergebnis e = erzeugen(w);
  EXPECT_EQ(e.meldung, "");
  EXPECT_EQ(e.schluessel_anzahl, 1);
  EXPECT_EQ(e.daten_anzahl, 4);
  EXPECT_EQ(e.raster, 1);
  speichern();
  const std::string maske3 = bloecke(dump("artikel"), "number = 003");
  EXPECT_EQ(maske3, golden("artikel_m3.txt"));
  std::string mm;
  ASSERT_TRUE(zdesc::prog_value(zdesc::kZOLMPRGM, 3, "MM", &mm).ok());
  EXPECT_EQ(mm, "ARTIKEL.M3");
  /* the buttons: width 15 at 12, 33 and 54 */
  int knoepfe = 0;
  for (int i = 1; i <= zp->feldanzahl; ++i) {
    const std::string& t = zp->at_texte[i];
    if (zmask::at_get(t, zmask::at_kind) != "B") continue;
    EXPECT_EQ(zmask::at_number(t, zmask::at_length), 15);
    EXPECT_EQ(zmask::at_number(t, zmask::at_col), std::vector<int>({12, 33, 54})[static_cast<size_t>(knoepfe)]);
    ++knoepfe;
  }
  EXPECT_EQ(knoepfe, 3);
}

/* The macros of the generated programs equal their golden listings, one
** case per set of choices; each set is checked by the macro compiler
** through zolm-generate --check on the program description that holds
** the generated mask. */
TEST_F(GeneratorTest, GeneratedMacrosEqualGoldenAndCompile) {
  struct Fall {
    const char* golden;
    const char* datei;
    const char* art;
    bool auswahl, anfang, neu, danach, abfrage, hinweis;
    const char* dezimalpunkt;
    const char* unterfelder; /* kind 3 */
  } faelle[] = {
      {"macros_art2_auswahl.txt", "ARTIKEL", "2", true, false, false, false, true, true, ",", ""},
      {"macros_art2_alles.txt", "ARTIKEL", "2", false, true, true, true, false, false, ".", ""},
      {"macros_art3_lfd0.txt", "AUFTRAG", "3", true, true, false, true, true, true, ",", "ARTNR;MENGE"},
      {"macros_art3_lfd1.txt", "AUFTRAG", "3", false, false, true, false, false, false, ".", "POSNR;ARTNR;MENGE"},
      {"macros_art3_lfd2.txt", "AUFTRAG", "3", false, false, false, false, true, false, ",", "ARTNR;POSNR;MENGE"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.golden);
    ordner_oeffnen(dir + "/" + f.golden);
    maske(3);
    zp->dezimalpunkt = f.dezimalpunkt;
    Stammdatenwahl w = wahl(f.datei, f.art);
    auto jn = [](bool b) { return std::string(b ? "J" : "N"); };
    w.auswahl = jn(f.auswahl);
    w.auswahl_anfang = jn(f.anfang);
    w.loeschen_neu = jn(f.neu);
    w.loeschen_danach = jn(f.danach);
    w.abfrage_loeschen = jn(f.abfrage);
    w.hinweis_geloescht = jn(f.hinweis);
    w.auswahl_schluessel = std::string(f.datei) == "ARTIKEL" ? 1 : 0;
    w.auswahl_felder = std::string(f.datei) == "ARTIKEL" ? "ARTNR;BEZEICHNUNG;PREIS" : "AUFNR;KUNDE";
    w.auswahl_ueberschriften = std::string(f.datei) == "ARTIKEL" ? "Artnr;Bezeichnung;Preis" : "Auftrag;Kunde";
    if (std::string(f.art) == "3") {
      w.unterdatei = "AUFPOS";
      w.positionen = 20;
      w.lfdnr_laenge = 2;
      w.unterfelder = f.unterfelder;
      std::string h;
      std::istringstream felder(f.unterfelder);
      for (std::string g; std::getline(felder, g, ';');) h += (h.empty() ? "" : ";") + zshell::feld_ueberschrift(g);
      w.unterueberschriften = h;
      w.titelleiste = f.auswahl ? "J" : "N";
      w.fenster_ueberschrift = f.auswahl ? "Positionen" : "";
    }
    const zappgen::Ergebnis e = erzeugen(w);
    ASSERT_EQ(e.meldung, "");
    speichern();
    const std::string liste = ohne_kommentar(macros());
    EXPECT_EQ(liste, golden(f.golden));
    EXPECT_EQ(pruefen(), "");
  }
}

}  // namespace
