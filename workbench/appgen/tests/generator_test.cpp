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

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "testsupport/shell.h"
#include "workbench/appgen/generator.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/tests/descfixture.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/maskensaetze.h"
#include "workbench/shell/frame.h"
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
  void ordner_oeffnen(const std::string& o, bool mit_macros = false) {
    schliessen();
    ort = o;
    std::filesystem::create_directories(ort);
    for (const char* f : {"dateien.txt", "stamm.txt", "programm.txt", "macros.txt"}) {
      if (!mit_macros && std::string(f) == "macros.txt") continue;
      const dtest::Run r = dtest::run({ZOLM_LOAD, "--dir", ort, "--replace", golden_pfad(f)});
      ASSERT_EQ(r.rc, 0) << r.err;
    }
    oeffnen();
  }
  void oeffnen() {
    zdesc::OpenOptions o;
    o.physical = programm;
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

  /* zolm-generate --check of the program open: its output, "" when it
  ** succeeded. */
  std::string pruefen() {
    schliessen();
    /* in the folder: the generator leaves its error file in the current one */
    std::string out;
    const int rc = zolm_test::shell("cd '" + ort + "' && " + ZOLM_GENERATE + " --dir . --check --quiet " +
                                        zshell::gross(programm),
                                    &out);
    oeffnen();
    return rc == 0 ? std::string() : out + "(rc " + std::to_string(rc) + ")";
  }

  /* The macros of the library as text (zolm-dump). */
  std::string macros() { return dump("zolmmlib.mcr"); }

  std::string ort;                  /* the folder of the libraries */
  std::string programm = "artikel"; /* the program description open */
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

namespace {

/* WINDOWCALL(#n, ...) of a window mask with fields compiles whether the
** mask's field records were written by the workbench (the master-data
** generator on window mask 4, stored as the designer stores a mask) or
** loaded with zolm-load (window mask 6); a window mask without fields
** (mask 5) is error 267. */
TEST_F(GeneratorTest, WindowCallFindsTheFieldsOfItsMask) {
  ordner_oeffnen(dir + "/fenster", true);
  const std::string masken = R"(library = ZOLMPRGM
name = "artikel"

[record]
type = "VI"
data = "ARTIKEL.RUF"

[record]
number = 003
type = "MA"
data = "ARTIKEL.NEU"

[record]
number = 004
type = "UE"
showdate = "N"
heading = "Fenster"
window = "J"
rows = "18"
columns = "070"

[record]
number = 005
type = "UE"
showdate = "N"
heading = "Leer"
window = "J"
rows = "10"
columns = "040"

[record]
number = 005
type = "MA"
data = "ARTIKEL.NEU"

[record]
number = 006
type = "UE"
showdate = "N"
heading = "Geladen"
window = "J"
rows = "10"
columns = "040"

[record]
number = 006
type = "BS"
sub = 02
data = " A: &&&&&"

[record]
number = 006
type = "AT"
sub = 02
sub2 = 05
fieldno = 001
field = "A$"
data = "00500 NHNJIAJ                                                                           N"
line = 005
)";
  auto macro = [](const std::string& aufruf) {
    return "library = MACROS\nname = \"zolmmlib\"\n\n[macro]\nname = \"ARTIKEL.RUF\"\nline = \"N = " + aufruf +
           "\"\n\n[macro]\nname = \"ARTIKEL.NEU\"\nline = \"QUIT\"\n";
  };
  schliessen();
  dtest::spit(ort + "/masken.txt", masken);
  for (const char* f : {"masken.txt"}) {
    const dtest::Run r = dtest::run({ZOLM_LOAD, "--dir", ort, "--merge", ort + "/" + f});
    ASSERT_EQ(r.rc, 0) << r.err;
  }
  oeffnen();
  maske(4, 18, 70);
  Stammdatenwahl w = wahl("ARTIKEL", "1");
  w.auswahl = "N";
  ASSERT_EQ(erzeugen(w).meldung, "");
  speichern();
  const struct {
    const char* aufruf;
    const char* fehler; /* nullptr: compiles */
  } faelle[] = {{"WINDOWCALL(#4, ARTIKEL.NEU)", nullptr},
                {"WINDOWCALL(#6, ARTIKEL.NEU)", nullptr},
                {"WINDOWCALL(#5, ARTIKEL.NEU)", "Fehler 267"}};
  for (const auto& f : faelle) {
    schliessen();
    dtest::spit(ort + "/macro.txt", macro(f.aufruf));
    const dtest::Run r = dtest::run({ZOLM_LOAD, "--dir", ort, "--merge", ort + "/macro.txt"});
    ASSERT_EQ(r.rc, 0) << r.err;
    oeffnen();
    const std::string ergebnis = pruefen();
    if (f.fehler == nullptr) {
      EXPECT_EQ(ergebnis, "") << f.aufruf;
    } else {
      EXPECT_NE(ergebnis.find(f.fehler), std::string::npos) << f.aufruf << ": " << ergebnis;
    }
  }
}

/* The menu macros of program KUND for its mask 1: the menu bar names every
** other mask but the one whose title is a variable, a blank title by its
** number, a title with a double quote through CHR$(34); the text menu
** stands centred on a full-screen mask and at "1,1" on a window mask; the
** "MA" record names the macro; both compile. */
TEST_F(GeneratorTest, MenuMacrosOfTheOtherMasks) {
  programm = "kund";
  ordner_oeffnen(dir + "/menue", true);
  maske(1);
  zappgen::Ziel ziel;
  ziel.programm = "KUND";
  ziel.macros = &bib;
  ASSERT_EQ(zappgen::menue_erzeugen(true, ziel, *zp, nullptr), "");
  std::vector<std::string> saa, key;
  zdesc::MacroError err;
  ASSERT_EQ(zdesc::macro_read(bib, "KUND.MENUE.SAA", &saa, &err), 0);
  ASSERT_EQ(zdesc::macro_read(bib, "KUND.MENUE.SAA.KEY", &key, &err), 0);
  const std::vector<std::string> saa_soll = {
      "H%=GR_ADDMENUE(\"1\",\"&Kunden\",\"\",KUND.MENUE.SAA.KEY)",
      "H%=GR_ADDMENUE(\"2\",\"&Artikel\",\"\",KUND.MENUE.SAA.KEY)",
      "H%=GR_ADDMENUE(\"3\",\"&Sag \"+CHR$(34)+\"Ja\"+CHR$(34)+\"\",\"\",KUND.MENUE.SAA.KEY)",
      "H%=GR_ADDMENUE(\"4\",\"&5\",\"\",KUND.MENUE.SAA.KEY)",
      "H%=GR_ADDMENUE(\"5\",\"&Ende\",\"\",KUND.MENUE.SAA.KEY)",
      "H%=GR_STARTMENUE(1,2)"};
  const std::vector<std::string> key_soll = {
      "CASE ZOLM_GR_MENUE$",
      "     OF \"Kunden\"               CALL #2",
      "     OF \"Artikel\"              CALL #3",
      "     OF \"Sag \"+CHR$(34)+\"Ja\"+CHR$(34)+\"\"             CALL #4 WCLOSE",
      "     OF \"5\"                    CALL #5",
      "     OF \"Ende\"                 ENDPROG",
      "ENDCASE"};
  auto ohne_blanks = [](std::vector<std::string> v) {
    for (std::string& z : v) z.erase(z.find_last_not_of(' ') + 1);
    return v;
  };
  EXPECT_EQ(ohne_blanks(saa), saa_soll);
  EXPECT_EQ(ohne_blanks(key), key_soll);
  std::string ma;
  ASSERT_TRUE(zdesc::prog_value(zdesc::kZOLMPRGM, 1, "MA", &ma).ok());
  EXPECT_EQ(ma, "KUND.MENUE.SAA");
  EXPECT_EQ(pruefen(), "");

  ASSERT_EQ(zappgen::menue_erzeugen(false, ziel, *zp, nullptr), "");
  std::vector<std::string> text;
  ASSERT_EQ(zdesc::macro_read(bib, "KUND.MENUE", &text, &err), 0);
  const std::vector<std::string> text_soll = {
      "N1: HM$=MENUE$(HM$,READ,VERTI,9,24,0,STANDARD,",
      "\"Kunden                   Taste 1\",\"1,K\",",
      "\"Artikel                  Taste 2\",\"2,A\",",
      "\"Sag \"+CHR$(34)+\"Ja\"+CHR$(34)+\"                 Taste 3\",\"3,S\",",
      "\"                         Taste 4\",\"4\",",
      "LEFT$(UEB$,20)+SPACE$(20-LEN(LEFT$(UEB$,20)))+\"     Taste 5\",\"5\",",
      "\"\",\"\",",
      "\"Programmende             Taste ESC\",ESC$)",
      "    CASE HM$",
      "         OF \"1\" GOTO #2",
      "         OF \"2\" GOTO #3",
      "         OF \"3\" GOTO #4",
      "         OF \"4\" GOTO #5",
      "         OF \"5\" GOTO #6",
      "         OF ESC$ ENDPROG",
      "         OFREST BELL GOTO N1",
      "    ENDCASE"};
  EXPECT_EQ(ohne_blanks(text), text_soll);
  ASSERT_TRUE(zdesc::prog_value(zdesc::kZOLMPRGM, 1, "MA", &ma).ok());
  EXPECT_EQ(ma, "KUND.MENUE");
  EXPECT_EQ(pruefen(), "");

  zp->fenstermaske = "J";
  EXPECT_EQ(zappgen::menue_text(zappgen::menuemasken(zdesc::kZOLMPRGM, 1), true, 80)[0],
            "N1: HM$=MENUE$(HM$,READ,VERTI,1,1,0,STANDARD,");
}

/* The key structure of a subordinate file and the number of positions. */
TEST(Pruefungen, SubordinateKeyAndPositions) {
  auto datei = [](const char* name, std::vector<std::pair<char, int>> teile, std::vector<int> schluessel) {
    zdesc::FileDescription d;
    d.file = name;
    for (size_t i = 0; i < teile.size(); ++i) {
      zdesc::FieldDesc f;
      f.name = "F" + std::to_string(i + 1);
      f.sequence = static_cast<int>(i) + 1;
      f.type = teile[i].first;
      f.length = teile[i].second;
      d.fields.push_back(f);
    }
    zdesc::KeyDesc k;
    for (size_t i = 0; i < schluessel.size(); ++i) k.parts[i] = schluessel[i];
    d.keys.push_back(k);
    return d;
  };
  const std::string aufbau = OEM(
      "Fehler|Der Primärschlüssel der untergeordneten Datei muß den gleichen Aufbau haben wie der Primärschlüssel "
      "der Stammdaten-Datei. Zusätzlich muß der Primärschlüssel der untergeordneten Datei am Ende noch eine "
      "laufende Nummer (= numerisches Feld ohne NKS) besitzen.");
  const zdesc::FileDescription stamm = datei("AUFTRAG", {{'N', 6}, {'A', 20}}, {1});
  struct Fall {
    zdesc::FileDescription unter;
    std::string meldung;
    int laenge;
  } faelle[] = {
      {datei("AUFPOS", {{'N', 6}, {'N', 3}}, {1, 2}), "", 3},
      {datei("AUFPOS", {{'N', 6}, {'P', 4}}, {1, 2}), "", 4},
      {datei("AUFTRAG", {{'N', 6}, {'N', 3}}, {1, 2}), "Fehler|Untergeordnete Datei und Stammdaten-Datei sind identisch.", 0},
      {datei("AUFPOS", {{'N', 6}}, {1}), aufbau, 0},
      {datei("AUFPOS", {{'A', 6}, {'N', 3}}, {1, 2}), aufbau, 0},
      {datei("AUFPOS", {{'N', 7}, {'N', 3}}, {1, 2}), aufbau, 0},
      {datei("AUFPOS", {{'N', 6}, {'A', 3}}, {1, 2}), aufbau, 0},
      {datei("AUFPOS", {{'N', 6}, {'N', 3}, {'N', 2}}, {1, 2, 3}), aufbau, 0},
      {datei("AUFPOS", {{'N', 6}, {'N', 3}}, {}), "Datei-Beschreibung AUFPOS ist fehlerhaft.", 0},
  };
  faelle[5].unter.fields[1].decimals = 0;
  faelle[6].unter.fields[1].type = 'N';
  faelle[6].unter.fields[1].decimals = 1;
  faelle[8].unter.keys.clear();
  for (const Fall& f : faelle) {
    int laenge = 0;
    EXPECT_EQ(zappgen::schluesselaufbau_pruefen(stamm, f.unter, &laenge), f.meldung) << f.unter.fields.size();
    if (f.meldung.empty()) {
      EXPECT_EQ(laenge, f.laenge);
    }
  }
  EXPECT_EQ(zappgen::positionen_pruefen(99, 2), "");
  EXPECT_EQ(zappgen::positionen_pruefen(0, 2), OEM("Anzahl der Positionen muß > 0 sein"));
  EXPECT_EQ(zappgen::positionen_pruefen(100, 2),
            OEM("Fehler|Die laufende Nummer im Primärschlüssel der untergeordneten Datei hat die Feldlänge 2. Es "
                "können also nur maximal 99 Positionen bearbeitet werden."));
}

/* "Rollbereich / Feldreihenfolge": each bad entry gives its message. */
TEST(Pruefungen, ScrollAreaEntries) {
  std::string zeilen[13];
  for (std::string& z : zeilen) z = std::string(40, ' ');
  zeilen[3] = "Pos &&&& ###";
  zeilen[4] = zeilen[3];
  zeilen[5] = zeilen[3];
  zeilen[6] = "Pos &&&& ### ";
  zeilen[6].resize(40, ' ');
  zeilen[6][39] = 'x';
  zeilen[8] = "nur Text";
  zeilen[8].resize(40, ' ');
  zeilen[9] = zeilen[8];
  zappgen::Rollmaske voll{12, 0, zeilen};
  zappgen::Rollmaske fenster{12, 10, zeilen};
  const std::string gleich = OEM("Zeilen im Rollbereich müssen identisch sein.");
  struct Fall {
    const zappgen::Rollmaske* m;
    int von, bis;
    std::string meldung;
  } faelle[] = {
      {&voll, 3, 5, ""},
      {&voll, 0, 0, ""},
      {&voll, 13, 14, "Zeile existiert nicht"},
      {&fenster, 11, 12, "Zeile existiert nicht"},
      {&fenster, 3, 11, "Zeile existiert nicht"},
      {&voll, 5, 5, OEM("'Bis Zeile' muß größer als 'Von Zeile' sein.")},
      {&voll, 5, 4, OEM("'Bis Zeile' muß größer als 'Von Zeile' sein.")},
      {&voll, 3, 6, gleich},
      {&voll, 8, 9, OEM("Im Rollbereich muß mindestens 1 Maskenfeld vorkommen.")},
      {&voll, 3, 13, "Zeile existiert nicht"},
  };
  for (const Fall& f : faelle) {
    std::string m = zappgen::von_zeile_pruefen(*f.m, f.von);
    if (m.empty() && f.von != 0) m = zappgen::bis_zeile_pruefen(*f.m, f.von, f.bis);
    EXPECT_EQ(m, f.meldung) << f.von << "-" << f.bis;
  }
}

/* Every double quote of a text placed into a literal becomes CHR$(34). */
TEST(Quelltext, LiteralsAndNames) {
  EXPECT_EQ(zappgen::literal("Kunden"), "Kunden");
  EXPECT_EQ(zappgen::literal("Sag \"Ja\""), "Sag \"+CHR$(34)+\"Ja\"+CHR$(34)+\"");
  EXPECT_EQ(zappgen::macroname("ARTIKEL ", 3, ".READ"), "ARTIKEL.M3.READ                 ");
  EXPECT_EQ(zappgen::macroname("ARTIKEL", 3, "").size(), 32u);
  for (const char* gut : {"ARTNR", "NAME$", "K1", "A_B"}) EXPECT_TRUE(zappgen::name_verwendbar(gut)) << gut;
  for (const char* schlecht : {"1A", "A.B", "A$B", "", static_cast<const char*>(OEM("GRÖSSE"))}) EXPECT_FALSE(zappgen::name_verwendbar(schlecht)) << schlecht;
}

}  // namespace

namespace {

/* The placement rules on masks of several sizes: the grid chosen from the
** rows left, the buttons' width and columns from the mask's width, a field
** split over two rows, a field wider than the mask left out, too few rows,
** a first field number beyond the file, kind 1 without macros, and a file
** whose field names the macro language does not take. */
TEST_F(GeneratorTest, LayoutRules) {
  struct Fall {
    const char* name;
    int zeilen, spalten;
    const char* datei;
    const char* art;
    bool auswahl;
    int erstes;
    int raster;               /* -1: not looked at */
    int daten;                /* data fields placed */
    std::vector<int> knoepfe; /* button columns */
    int breite;               /* button width */
    int knopfzeile;
    std::string meldung;      /* the message that stopped it, or the error box shown */
    int macros;               /* macros written */
  } faelle[] = {
      {"80 Spalten mit Auswahl", 24, 80, "ARTIKEL", "2", true, 1, 1, 4, {12, 33, 54}, 15, 10, "", 15},
      {"80 Spalten ohne Auswahl", 24, 80, "ARTIKEL", "2", false, 1, 1, 4, {23, 44}, 15, 10, "", 14},
      {"40 Spalten mit Auswahl", 24, 40, "ARTIKEL", "2", true, 1, 1, 4, {2, 16, 30}, 10, 11, "", 15},
      {"2er-Raster", 21, 80, "VIELE", "2", false, 1, 2, 30, {23, 44}, 15, 20, "", 14},
      {"3er-Raster", 20, 80, "VIELE", "2", false, 1, 3, 30, {23, 44}, 15, 16, "", 14},
      {"ohne Raster", 15, 80, "VIELE", "2", false, 1, 0, 30, {23, 44}, 15, 12, "", 14},
      {"zu wenig Zeilen", 6, 80, "ARTIKEL", "2", false, 1, -1, 0, {}, 0, 0,
       OEM("Diese Maske enthält zuwenig Zeilen für die;Erzeugung einer Stammdatenverwaltung"), 0},
      {"zu breit", 24, 20, "ARTIKEL", "1", false, 1, -1, 3, {}, 0, 0, OEM("Feld BEZEICHNUNG ist länger als die Maskenbreite."), 0},
      {"hinter dem letzten Feld", 24, 80, "ARTIKEL", "2", false, 9, -1, 0, {23, 44}, 15, 5, "", 14},
      {"Art 1", 24, 80, "ARTIKEL", "1", false, 1, 1, 4, {}, 0, 0, "", 0},
      {"Name mit Umlaut", 24, 80, "MASSE", "2", false, 1, -1, 0, {}, 0, 0,
       OEM("Name MASSE.GRÖSSE ist im Macro nicht verwendbar"), 0},
      {"ohne Schluessel", 24, 80, "OHNEKEY", "2", false, 1, -1, 0, {}, 0, 0,
       "Datei-Beschreibung OHNEKEY ist fehlerhaft.", 0},
  };
  int n = 0;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ordner_oeffnen(dir + "/layout" + std::to_string(++n));
    maske(3, f.zeilen, f.spalten);
    zp->masken_titel.clear();
    Stammdatenwahl w = wahl(f.datei, f.art);
    w.auswahl = f.auswahl ? "J" : "N";
    w.erstes_feld = f.erstes;
    w.auswahl_felder = "NR";
    w.auswahl_ueberschriften = "Nr";
    shown.clear();
    const zappgen::Ergebnis e = erzeugen(w);
    if (f.raster >= 0) {
      EXPECT_EQ(e.raster, f.raster);
    }
    EXPECT_EQ(e.daten_anzahl, f.daten);
    std::vector<int> spalten;
    int breite = 0, zeile = 0;
    for (int i = 1; i <= zp->feldanzahl; ++i) {
      const std::string& t = zp->at_texte[i];
      if (zmask::at_get(t, zmask::at_kind) != "B") continue;
      spalten.push_back(zmask::at_number(t, zmask::at_col));
      breite = zmask::at_number(t, zmask::at_length);
      zeile = zmask::at_number(t, zmask::at_row);
      EXPECT_EQ(zp->maskenzeile[zeile].substr(static_cast<size_t>(spalten.back() - 1), static_cast<size_t>(breite)),
                std::string(static_cast<size_t>(breite), '&'));
    }
    EXPECT_EQ(spalten, f.knoepfe);
    if (!f.knoepfe.empty()) {
      EXPECT_EQ(breite, f.breite);
      EXPECT_EQ(zeile, f.knopfzeile);
    }
    if (!f.meldung.empty()) {
      /* a message the caller shows (e.meldung, code page 850) or an error
      ** box shown on the way (UTF-8) */
      const std::string gezeigt = shown.empty() ? win::oem_to_utf8(e.meldung) : shown.front();
      EXPECT_NE(gezeigt.find(win::oem_to_utf8(f.meldung)), std::string::npos) << gezeigt;
    } else {
      EXPECT_TRUE(shown.empty()) << shown.front();
    }
    std::vector<zdesc::MacroEntry> liste;
    zdesc::macro_list(bib, &liste);
    EXPECT_EQ(static_cast<int>(liste.size()), f.macros);
  }
}

/* A field too wide for its row but not for the mask: its heading centred
** in one row, its picture centred in the next; every field record points at
** its picture. */
TEST_F(GeneratorTest, WideFieldTakesTwoRows) {
  maske(3, 24, 40);
  zp->masken_titel.clear();
  Stammdatenwahl w = wahl("ARTIKEL", "1");
  erzeugen(w);
  auto zeile = [&](int r) {
    std::string t = zp->maskenzeile[r];
    return t.erase(t.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(zeile(1), "Artnr &&&&&&&&&&");
  EXPECT_EQ(zeile(3), "              Bezeichnung");
  EXPECT_EQ(zeile(4), "     " + std::string(30, '&'));
  EXPECT_EQ(zeile(5), "Preis        $$$$$$#,##");
  for (int i = 1; i <= zp->feldanzahl; ++i) {
    const std::string& t = zp->at_texte[i];
    const char c = zp->maskenzeile[zmask::at_number(t, zmask::at_row)][static_cast<size_t>(zmask::at_number(t, zmask::at_col) - 1)];
    EXPECT_NE(std::string("&$#^").find(c), std::string::npos) << zmask::at_get(t, zmask::at_field);
  }
}

/* Each key part gets ".DISABLE" before it, the last ".READ" after it. */
TEST_F(GeneratorTest, KeyPartsGetTheirMacros) {
  maske(3);
  Stammdatenwahl w = wahl("AUFPOS", "2");
  w.auswahl = "N";
  ASSERT_EQ(erzeugen(w).meldung, "");
  std::vector<std::pair<std::string, std::string>> schluessel;
  for (int i = 1; i <= zp->feldanzahl; ++i) {
    const std::string& t = zp->at_texte[i];
    const std::string name = zmask::at_get(t, zmask::at_field);
    if (name.rfind("AUFNR", 0) != 0 && name.rfind("POSNR", 0) != 0) continue;
    std::string vor = zmask::at_get(t, zmask::at_macro_before), nach = zmask::at_get(t, zmask::at_macro_after);
    vor.erase(vor.find_last_not_of(' ') + 1);
    nach.erase(nach.find_last_not_of(' ') + 1);
    schluessel.push_back({vor, nach});
  }
  const std::vector<std::pair<std::string, std::string>> soll = {{"ARTIKEL.M3.DISABLE", ""},
                                                                 {"ARTIKEL.M3.DISABLE", "ARTIKEL.M3.READ"}};
  EXPECT_EQ(schluessel, soll);
}

}  // namespace

namespace {

/* The generated program of kind 2 over ARTIKEL, built in its UNIX form and
** run headless: a record entered and saved through the save button is in
** the file; read again by its key it shows its values; the delete button
** (its question answered "Ja") removes it from the file. */
TEST_F(GeneratorTest, GeneratedProgramMaintainsRecords) {
  ordner_oeffnen(dir + "/programm");
  maske(3);
  Stammdatenwahl w = wahl("ARTIKEL", "2");
  w.auswahl = "N";
  ASSERT_EQ(erzeugen(w).meldung, "");
  speichern();
  schliessen();
  std::string out;
  const std::string cd = "cd '" + ort + "' && ";
  ASSERT_EQ(zolm_test::shell(cd + ZOLM_GENERATE + " --quiet ARTIKEL && " + ZOLM_BATCH + " zolmcc.bat", &out),
            0)
      << out;
  /* the program runs in a folder of its own: its data file ARTIKEL is not
  ** the program description of the same name */
  const std::string daten = ort + "/daten";
  std::filesystem::create_directories(daten);
  auto lauf = [&](const std::string& skript) {
    dtest::spit(daten + "/skript.txt", skript);
    std::string o;
    const int rc = zolm_test::shell(
        "cd '" + daten + "' && ZOLM_DISPLAY=headless ZOLM_SCRIPT=skript.txt ZOLM_SNAPSHOTS=. ../artikel.exe", &o);
    EXPECT_EQ(rc, 0) << o;
  };
  auto saetze = [&] {
    std::string o;
    zolm_test::shell(std::string(ZOLMTREE_CHECK) + " '" + daten + "/artikel'", &o);
    return o;
  };
  lauf("type 1001\nkey Enter\ntype Schraube M8\nkey Enter\ntype 1250\nkey Enter\ntype 7\nkey Enter\ndump erfasst\n"
       "key Alt+s\nkey Esc\n");
  EXPECT_NE(saetze().find(" 1 records"), std::string::npos) << saetze() << dtest::slurp(daten + "/erfasst.txt");
  lauf("type 1001\nkey Enter\ndump gelesen\nkey Alt+l\ndump frage\nkey Left\nkey Enter\ndump geloescht\nkey Enter\nkey Esc\n");
  const std::string gelesen = dtest::slurp(daten + "/gelesen.txt");
  EXPECT_NE(gelesen.find("Schraube M8"), std::string::npos) << gelesen;
  EXPECT_NE(gelesen.find("1250,00"), std::string::npos) << gelesen;
  EXPECT_NE(dtest::slurp(daten + "/frage.txt").find("Soll der Datensatz gel"), std::string::npos);
  EXPECT_NE(dtest::slurp(daten + "/geloescht.txt").find("Der Datensatz wurde gel"), std::string::npos);
  EXPECT_NE(saetze().find(" 0 records"), std::string::npos) << saetze();
  oeffnen();
}

/* Thirty selection fields: the heading text SEL_UEB$ is continued before
** 75 characters (the line closed with a double quote and "+", the next
** beginning with 11 blanks and a double quote), the SELECT call before 70
** (the next line beginning with 12 blanks); a heading with a double quote
** is built with CHR$(34); the program compiles. */
TEST_F(GeneratorTest, LongSelectionLinesWrap) {
  maske(3);
  Stammdatenwahl w = wahl("VIELE", "2");
  std::string felder, ueberschriften;
  for (int i = 1; i <= 30; ++i) {
    char f[16];
    std::snprintf(f, sizeof f, "FELD%02d", i);
    felder += (i > 1 ? ";" : "") + std::string(f);
    ueberschriften += (i > 1 ? ";" : "") + (i == 2 ? std::string("Feld \"2\"") : zshell::feld_ueberschrift(f));
  }
  w.auswahl_felder = felder;
  w.auswahl_ueberschriften = ueberschriften;
  ASSERT_EQ(erzeugen(w).meldung, "");
  speichern();
  std::vector<std::string> zeilen;
  zdesc::MacroError err;
  ASSERT_EQ(zdesc::macro_read(bib, "ARTIKEL.M3.SELECT", &zeilen, &err), 0);
  for (std::string& z : zeilen) z.erase(z.find_last_not_of(' ') + 1);
  size_t ueb = 0, sel = 0;
  while (ueb < zeilen.size() && zeilen[ueb].rfind("SEL_UEB$ = \"", 0) != 0) ++ueb;
  while (sel < zeilen.size() && zeilen[sel].rfind("H% = SELECT(VIELE,0,0,", 0) != 0) ++sel;
  ASSERT_LT(ueb, zeilen.size());
  ASSERT_LT(sel, zeilen.size());
  EXPECT_NE(zeilen[ueb].find(";Feld01;Feld \"+CHR$(34)+\"2\"+CHR$(34)+\";Feld03"), std::string::npos) << zeilen[ueb];
  int fortsetzungen = 0;
  for (size_t i = ueb; zeilen[i].size() >= 2 && zeilen[i].substr(zeilen[i].size() - 2) == "\"+"; ++i) {
    EXPECT_LE(zeilen[i].size(), 77u) << zeilen[i];
    EXPECT_EQ(zeilen[i + 1].substr(0, 12), std::string(11, ' ') + "\"") << zeilen[i + 1];
    ++fortsetzungen;
  }
  EXPECT_GE(fortsetzungen, 3);
  int select_zeilen = 1;
  for (size_t i = sel + 1; i < zeilen.size() && zeilen[i].rfind(std::string(12, ' '), 0) == 0; ++i) {
    EXPECT_LE(zeilen[i - 1].size(), 70u) << zeilen[i - 1];
    EXPECT_NE(zeilen[i][12], ' ');
    ++select_zeilen;
  }
  EXPECT_GE(select_zeilen, 4);
  EXPECT_EQ(zeilen[sel + select_zeilen - 1].substr(zeilen[sel + select_zeilen - 1].size() - 8), ",FELD30)");
  EXPECT_EQ(pruefen(), "");
}

/* The macros of two-level maintenance built from the choices: the list
** window of ".POSITIONEN" keeps at least 5 rows (a mask whose text ends in
** row 20 of 25, with a title bar: WINDOWPOS(17,0), SELECT_SIZE = 5,0); the
** window title goes into its literal as typed, quotes through CHR$(34) and
** braces or angle brackets as text; a subordinate field the description lacks stops the building with its
** message, and no macro is given. */
TEST_F(GeneratorTest, TwoLevelMacrosFromTheChoices) {
  Stammdatenwahl w = wahl("AUFTRAG", "3");
  w.auswahl = "N";
  w.unterdatei = "AUFPOS";
  w.titelleiste = "J";
  w.fenster_ueberschrift = "Pos \"1\" {SAVE} <m>";
  w.positionen = 20;
  w.unterfelder = "POSNR;ARTNR";
  w.unterueberschriften = "Nr;Artikel";
  zappgen::Programmlage p;
  p.wahl = &w;
  p.programm = "AUF";
  p.maske = 2;
  p.datei = "AUFTRAG";
  ASSERT_TRUE(zdesc::read_description(zdesc::kZOLMDLIB, "AUFTRAG", &p.beschreibung).ok());
  ASSERT_TRUE(zdesc::read_description(zdesc::kZOLMDLIB, "AUFPOS", &p.unterbeschreibung).ok());
  p.schluessel = {p.beschreibung.fields[0]};
  p.schluessel_anzahl = 1;
  p.letzte_textzeile = 20;
  p.letzte_zeile = 25;
  std::vector<zappgen::Macro> m = zappgen::macros_bilden(p);
  std::vector<std::string> positionen;
  for (const zappgen::Macro& x : m) {
    if (x.suffix == ".POSITIONEN") positionen = x.zeilen;
  }
  auto hat = [&](const std::string& anfang) {
    for (const std::string& z : positionen) {
      if (z.rfind(anfang, 0) == 0) return true;
    }
    return false;
  };
  EXPECT_TRUE(hat("WINDOWPOS(17,0)              /* Position"));
  EXPECT_TRUE(hat("SELECT_SIZE = 5,0            /* Gr"));
  /* the SELECTA call is longer than a line of the library: broken after its
  ** last comma within the line */
  std::string selecta;
  for (size_t i = 0; i < positionen.size(); ++i) {
    if (positionen[i].rfind("H% = SELECTA(", 0) != 0) continue;
    selecta = positionen[i] + "|" + positionen[i + 1];
  }
  EXPECT_EQ(selecta, "H% = SELECTA(T2$,\"\",T2_MAX%,\"Pos \"+CHR$(34)+\"1\"+CHR$(34)+\" {SAVE} <m>\",S_UEB$,2,|"
                     "             1,3,\";@#\")");
  for (const zappgen::Macro& x : m) {
    for (const std::string& z : x.zeilen) EXPECT_LE(z.size(), 80u) << z;
  }
  EXPECT_FALSE(hat("DISABLE GR_WINDOW_BORDER"));

  w.unterfelder = "POSNR;FEHLT";
  std::string fehler;
  EXPECT_TRUE(zappgen::macros_bilden(p, &fehler).empty());
  EXPECT_EQ(fehler, "Fehler 1051 0 beim Lesen der Dateibeschreibung AUFPOS: Feldname1=FEHLT");
}

/* Kind 2 without any of the optional switches: ".WRITE" and ".DELETE" have
** seven lines each, and neither ".SELECT" nor ".CLEAR" is built; a key part
** whose name ends in "$" is saved in SICH_<i>$. */
TEST_F(GeneratorTest, MacrosWithoutOptions) {
  Stammdatenwahl w = wahl("ARTIKEL", "2");
  for (std::string* s : {&w.auswahl, &w.auswahl_anfang, &w.loeschen_neu, &w.loeschen_danach, &w.abfrage_loeschen,
                         &w.hinweis_geloescht})
    *s = "N";
  zappgen::Programmlage p;
  p.wahl = &w;
  p.programm = "ARTIKEL";
  p.maske = 3;
  p.datei = "ARTIKEL";
  ASSERT_TRUE(zdesc::read_description(zdesc::kZOLMDLIB, "ARTIKEL", &p.beschreibung).ok());
  p.schluessel = {p.beschreibung.fields[0]};
  p.schluessel_anzahl = 1;
  std::vector<std::string> suffixe;
  for (const zappgen::Macro& m : zappgen::macros_bilden(p)) {
    suffixe.push_back(m.suffix);
    if (m.suffix == ".WRITE" || m.suffix == ".DELETE") {
      EXPECT_EQ(m.zeilen.size(), 7u) << m.suffix;
    }
  }
  const std::vector<std::string> soll = {"",       ".FENR", ".DISABLE", ".READ",    ".WRITE",   ".WRITE.1",
                                         ".DELETE", ".SAVE", ".ESC",     ".MENUE",   ".EXIT",    ".ENDPROG",
                                         ".ON.READ", ".ON.BEGIN.READ"};
  EXPECT_EQ(suffixe, soll);

  w.loeschen_neu = "J";
  zdesc::FieldDesc nr;
  nr.name = "NR$";
  nr.type = 'N';
  p.schluessel = {p.beschreibung.fields[0], nr};
  for (const zappgen::Macro& m : zappgen::macros_bilden(p)) {
    if (m.suffix != ".CLEAR") continue;
    EXPECT_EQ(m.zeilen[0], "SICH_1$ = ARTIKEL.ARTNR");
    EXPECT_EQ(m.zeilen[1], "SICH_2$ = ARTIKEL.NR$");
    EXPECT_EQ(m.zeilen[4], "ARTIKEL.NR$ = SICH_2$");
  }
}

/* The generated program of kind 3 (AUFTRAG with its positions AUFPOS),
** built and run headless: after the last data field the positions list
** opens; a line edited there and the record saved leave the order and its
** position in the files; read again, the list shows the position; the
** delete button removes the order with its positions. */
TEST_F(GeneratorTest, GeneratedTwoLevelProgramSavesPositions) {
  ordner_oeffnen(dir + "/zweistufig");
  maske(3);
  Stammdatenwahl w = wahl("AUFTRAG", "3");
  w.auswahl = "N";
  w.abfrage_loeschen = "N";
  w.unterdatei = "AUFPOS";
  w.titelleiste = "J";
  w.fenster_ueberschrift = "Positionen";
  w.positionen = 20;
  w.lfdnr_laenge = 2;
  w.unterfelder = "POSNR;ARTNR;MENGE";
  w.unterueberschriften = "Pos;Artikel;Menge";
  ASSERT_EQ(erzeugen(w).meldung, "");
  speichern();
  schliessen();
  std::string out;
  ASSERT_EQ(zolm_test::shell("cd '" + ort + "' && " + ZOLM_GENERATE + " --quiet ARTIKEL && " + ZOLM_BATCH +
                                 " zolmcc.bat",
                             &out),
            0)
      << out;
  const std::string daten = ort + "/daten";
  std::filesystem::create_directories(daten);
  auto lauf = [&](const std::string& skript) {
    dtest::spit(daten + "/skript.txt", skript);
    std::string o;
    const int rc = zolm_test::shell(
        "cd '" + daten + "' && ZOLM_DISPLAY=headless ZOLM_SCRIPT=skript.txt ZOLM_SNAPSHOTS=. ../artikel.exe", &o);
    EXPECT_EQ(rc, 0) << o;
  };
  auto saetze = [&](const char* datei) {
    std::string o;
    zolm_test::shell(std::string(ZOLMTREE_CHECK) + " '" + daten + "/" + datei + "'", &o);
    return o;
  };
  /* order 7 of Meier, position 1: article A-100, quantity 5; Esc leaves the
  ** list, the save question is answered "Ja" */
  lauf("type 7\nkey Enter\ntype Meier\nkey Enter\nkey Enter\ndump liste\nkey Enter\ntype A-100\nkey Enter\n"
       "type 5\nkey Enter\nkey Esc\ndump frage\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_NE(dtest::slurp(daten + "/liste.txt").find("title \"Positionen\""), std::string::npos);
  EXPECT_NE(dtest::slurp(daten + "/frage.txt").find("Daten wurden ge"), std::string::npos);
  EXPECT_NE(saetze("auftrag").find(" 1 records"), std::string::npos) << saetze("auftrag");
  EXPECT_NE(saetze("aufpos").find(" 1 records"), std::string::npos) << saetze("aufpos");
  /* read again: the position is in the list */
  lauf("type 7\nkey Enter\nkey Enter\nkey Enter\ndump wieder\nkey Esc\nkey Esc\nkey Esc\n");
  const std::string wieder = dtest::slurp(daten + "/wieder.txt");
  EXPECT_NE(wieder.find("|   1 A-100     5,0 |"), std::string::npos) << wieder;
  EXPECT_NE(wieder.find("Meier"), std::string::npos);
  /* deleted (no question chosen): the order and its positions go */
  lauf("type 7\nkey Enter\nkey Alt+l\ndump geloescht\nkey Enter\nkey Esc\n");
  EXPECT_NE(dtest::slurp(daten + "/geloescht.txt").find("Der Datensatz wurde gel"), std::string::npos);
  EXPECT_NE(saetze("auftrag").find(" 0 records"), std::string::npos) << saetze("auftrag");
  EXPECT_NE(saetze("aufpos").find(" 0 records"), std::string::npos) << saetze("aufpos");
  oeffnen();
}

/* The defaults of the master-data dialog fill only blank choices; graphical
** mask editing (the designer's graphics mode, or a half-row grid) forces
** them and clears two-level maintenance. */
TEST(Quelltext, DefaultsOfTheMasterDataDialog) {
  Stammdatenwahl w;
  zappgen::vorgaben_setzen(w, false);
  EXPECT_EQ(w.art + w.auswahl + w.loeschen_neu + w.abfrage_loeschen + w.loeschen_danach + w.hinweis_geloescht, "2JNJNJ");
  EXPECT_EQ(w.auswahl_anfang, "");
  w.art = "1";
  w.auswahl = w.abfrage_loeschen = w.hinweis_geloescht = "N";
  zappgen::vorgaben_setzen(w, false);
  EXPECT_EQ(w.art + w.auswahl + w.abfrage_loeschen + w.hinweis_geloescht, "1NNN");
  w.unterdatei = "AUFPOS";
  w.positionen = 20;
  zappgen::vorgaben_setzen(w, true);
  EXPECT_EQ(w.art + w.auswahl + w.loeschen_neu + w.abfrage_loeschen + w.loeschen_danach + w.hinweis_geloescht, "2JNNNJ");
  EXPECT_EQ(w.unterdatei, "");
  EXPECT_EQ(w.positionen, 0);

  zmask::Maskenzustand z;
  EXPECT_FALSE(zappgen::grafische_bearbeitung(z));
  z.rasterung = "1/2 Zeile";
  EXPECT_TRUE(zappgen::grafische_bearbeitung(z));
  z.rasterung = "1 Zeile";
  z.grafikmodus = 1;
  EXPECT_TRUE(zappgen::grafische_bearbeitung(z));
}

/* Lines longer than a line of the macro library are broken after a comma
** or a plus outside literals and comments; a long window title full of
** double quotes still gives a program that compiles. */
TEST_F(GeneratorTest, LongLinesAreBroken) {
  const std::vector<std::string> soll = {"H%=GR_ADDMENUE(\"1\",\"&" + std::string(56, 'x') + "\",",
                                         "               \"\",KUND.MENUE.SAA.KEY)"};
  EXPECT_EQ(zappgen::zeile_umbrechen("H%=GR_ADDMENUE(\"1\",\"&" + std::string(56, 'x') + "\",\"\",KUND.MENUE.SAA.KEY)"),
            soll);
  EXPECT_EQ(zappgen::zeile_umbrechen("kurz"), std::vector<std::string>{"kurz"});
  const std::string kommentar = "A = 1 /* " + std::string(80, 'k') + ", noch";
  EXPECT_EQ(zappgen::zeile_umbrechen(kommentar), std::vector<std::string>{kommentar});

  maske(3);
  Stammdatenwahl w = wahl("AUFTRAG", "3");
  w.auswahl = "N";
  w.unterdatei = "AUFPOS";
  w.titelleiste = "J";
  w.fenster_ueberschrift = "\"Positionen\" \"des\" \"Auftrags\" \"" + std::string(4, '"');
  w.positionen = 20;
  w.lfdnr_laenge = 2;
  w.unterfelder = "POSNR;ARTNR;MENGE";
  w.unterueberschriften = "Pos;Artikel \"A\";Menge";
  ASSERT_EQ(erzeugen(w).meldung, "");
  speichern();
  std::vector<std::string> zeilen;
  zdesc::MacroError err;
  ASSERT_EQ(zdesc::macro_read(bib, "ARTIKEL.M3.POSITIONEN", &zeilen, &err), 0);
  EXPECT_EQ(pruefen(), "");
}

}  // namespace
