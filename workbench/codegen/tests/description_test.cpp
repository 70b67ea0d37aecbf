/*
** Reading and writing the program description: masks, reports and dialogs
** by number, the program records with their defaults, the layout of the
** records the generator writes, rewriting only what changed, and the
** record read of the macro text file with its locks.
*/
#include "workbench/codegen/tests/genfixture.h"
#include "workbench/codegen/description.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/kernel.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/tests/testfiles.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/macrofile.h"

namespace {

gen::Zustand& g = gentest::zustand();

const std::string kPfad = "/dir/";

/* A description record: item, type, sub-number, line and the data from
** position 40. */
std::string satz(int nummer, const std::string& typ, const std::string& daten = "", int sub = 0, int zeile = 0) {
  std::string s = gen::pbes_key(nummer, typ, sub, 0).substr(0, 7) + "00000" + std::string(28, ' ') + daten;
  s.resize(208, ' ');
  s += gen::ziffern(zeile, 3);
  s.resize(231, ' ');
  return s;
}

class Beschreibung : public ::testing::Test {
 protected:
  void SetUp() override {
    gen::lauf_beginnen(21, g);
    g.pfad = kPfad;
    g.programmname = "PROG    ";
    g.programmliste = {{"PROG    ", 0, ' '}};
    g.arg.einstellungen =
        "0102030405060708091011121314"
        "R*2-JN"
        "S"
        "pfad/";
    for (int i = 0; i < 16; ++i) g.arg.tasten[i] = "K" + std::to_string(i + 1);
    g.arg.indexdateien = "VORGABE";
    g.optionen = "NNSENJNF_NN1.NN3NNNNJ";
    liste = testdateien::temp_pfad("zolmerr_pbes");
    std::filesystem::remove(liste);
    g.fehlerliste = liste;
    routinen = q.routinen();
    schreiben_echt = routinen.schreiben;
    routinen.schreiben = [](void* ctx, int b, const std::string& s) {
      ++schreibvorgaenge;
      return schreiben_echt(ctx, b, s);
    };
    schreibvorgaenge = 0;
    gen::quellen_setzen(&routinen, g);
  }
  void TearDown() override {
    gen::quellen_setzen(nullptr, g);
    std::filesystem::remove(liste);
  }
  void beschreibung(const std::vector<std::string>& saetze) { q.beschreibungen[kPfad + "prog"] = saetze; }
  std::string fehlerliste() { return testdateien::lesen(liste); }
  const std::string* gespeichert(const std::string& key1) {
    for (const std::string& s : q.beschreibungen[kPfad + "prog"]) {
      if (gen::satz_schluessel(gen::kZolmprgm, 1, s) == key1) return &s;
    }
    return nullptr;
  }

  std::string liste;
  gen::SpeicherQuellen q;
  gen::Quellen routinen{};
  static inline gen::Antwort (*schreiben_echt)(void*, int, const std::string&) = nullptr;
  static inline int schreibvorgaenge = 0;
};

TEST_F(Beschreibung, MaskenReportsUndDialogeNachNummer) {
  std::string beschaedigt = satz(0, "UE");
  beschaedigt.replace(0, 3, "0a1"); /* an item number that is no number */
  beschreibung({satz(5, "UE", "  Titel" + std::string(51, ' ') + "J"), satz(5, "AT"), satz(6, "RR", "60080"),
                satz(7, "UE"), satz(8, "DK", "", 1), beschaedigt, satz(999, "UE")});
  ASSERT_EQ(gen::pbes_laden(g), 1);
  ASSERT_EQ(gen::masken_zaehlen(g), 0);
  ASSERT_EQ(g.masken.size(), 3u);
  EXPECT_EQ(g.masken[0].nummer, 5);
  EXPECT_EQ(g.masken[0].option, 'J');
  EXPECT_EQ(g.masken[1].nummer, 7);
  EXPECT_EQ(g.masken[2].nummer, 999); /* the last item number is still examined */
  EXPECT_EQ(g.reports, std::vector<int>{6});
  ASSERT_EQ(gen::dialoge_zaehlen(g), 0);
  EXPECT_EQ(g.dialogliste, std::vector<int>{8});
}

TEST_F(Beschreibung, GrenzenDerMaskenReportsUndDialoge) {
  struct Fall {
    const char* typ;
    int sub, grenze;
    const char* meldung;
  } faelle[] = {{"UE", 0, 100, "Mehr als 100 Masken"},
                {"RR", 0, 50, "Mehr als 50 Reports"},
                {"DK", 1, 100, "Mehr als 100 Dialoge"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.typ);
    std::vector<std::string> saetze;
    for (int m = 1; m <= f.grenze; ++m) saetze.push_back(satz(m, f.typ, "", f.sub));
    beschreibung(saetze);
    g.beschreibung_offen.clear();
    ASSERT_EQ(gen::pbes_laden(g), 1);
    const bool dialog = std::string(f.typ) == "DK";
    EXPECT_EQ(dialog ? gen::dialoge_zaehlen(g) : gen::masken_zaehlen(g), 0);
    saetze.push_back(satz(f.grenze + 1, f.typ, "", f.sub));
    beschreibung(saetze);
    g.beschreibung_offen.clear();
    g.unbeaufsichtigt = true;
    ASSERT_EQ(gen::pbes_laden(g), 1);
    EXPECT_EQ(dialog ? gen::dialoge_zaehlen(g) : gen::masken_zaehlen(g), -1);
    EXPECT_NE(fehlerliste().find(f.meldung), std::string::npos);
  }
}

TEST_F(Beschreibung, ProgrammsaetzeUndIhreVorgaben) {
  /* T2 without T1: all 16 key texts come from the caller; no GG: colours,
  ** options 8..13 and G2 from argument 10 */
  beschreibung({satz(0, "T2", "X9"), satz(0, "VI", "START"), satz(0, "CH", "FOLGE")});
  ASSERT_EQ(gen::pbes_laden(g), 1);
  EXPECT_EQ(g.tasten[0], gen::auffuellen("K1", 10));
  EXPECT_EQ(g.tasten[8], gen::auffuellen("K9", 10));
  EXPECT_EQ(g.macro_vorher, gen::auffuellen("START", 32));
  EXPECT_EQ(g.macro_nachher, std::string(32, ' '));
  EXPECT_EQ(g.folgeprogramm, "FOLGE   ");
  EXPECT_EQ(g.dezimalpunkt, ',');
  EXPECT_EQ(g.indexdateien, gen::auffuellen("VORGABE", 64));
  EXPECT_EQ(g.farben[0], "0102");
  EXPECT_EQ(g.farben[6], "1314");
  EXPECT_EQ(g.optionen.substr(7, 6), "R*2-JN");
  EXPECT_EQ(g.g2, gen::auffuellen("pfad/", 64));
  EXPECT_EQ(g.home_taste, 'E');     /* option 4 */
  EXPECT_EQ(g.ganzzahlbreite, 'S'); /* option 3 */
}

TEST_F(Beschreibung, GgUndSchluesseltexte) {
  /* GG: position 94 "X" keeps the home-key option of option 4, 95 "L" is
  ** taken; T2 holds text 11 in its last slot */
  std::string gg(60, ' ');
  gg.replace(11, 9, "JHAUPT   ");
  gg.replace(20, 6, "I#3/J ");
  gg.replace(26, 28, "1112131415161718192021222324");
  gg.replace(54, 2, "XL");
  std::string t2;
  for (const char* t : {"T9", "T10", "T12", "T13", "T14", "T15", "T16", "T11"}) t2 += gen::auffuellen(t, 10);
  beschreibung(
      {satz(0, "GG", gg), satz(0, "T1", gen::auffuellen("T1", 70) + "T8"), satz(0, "T2", t2), satz(0, "G2", "gpfad")});
  ASSERT_EQ(gen::pbes_laden(g), 1);
  EXPECT_EQ(g.optionen.substr(7, 6), "I#JN3/"); /* option 11 blank reads "N" */
  EXPECT_EQ(g.farben[1], "1112");               /* GG begins with coln */
  EXPECT_EQ(g.farben[0], "2324");               /* and ends with colc */
  EXPECT_EQ(g.home_taste, 'E');
  EXPECT_EQ(g.ganzzahlbreite, 'L');
  EXPECT_EQ(g.tasten[7], gen::auffuellen("T8", 10));
  EXPECT_EQ(g.tasten[10], gen::auffuellen("T11", 10));
  EXPECT_EQ(g.tasten[15], gen::auffuellen("T16", 10));
  EXPECT_EQ(g.g2, gen::auffuellen("gpfad", 64));
  /* the sub-program flag comes from the program list, not from GG */
  EXPECT_FALSE(g.unterprogramm);
  EXPECT_EQ(g.hauptprogramm, "        ");
}

TEST_F(Beschreibung, FehlendeOderUnzulaessigeBeschreibung) {
  g.unbeaufsichtigt = true;
  EXPECT_EQ(gen::pbes_laden(g), -1);
  g.programmname = "../ETC  ";
  EXPECT_EQ(gen::pbes_laden(g), -1);
  EXPECT_EQ(fehlerliste(),
            "PROG       Programm-Beschreibung nicht vorhanden : PROG 1071 904 \r\n"
            "../ETC     Unzul\x84ssiger Programmname: ../ETC\r\n");
}

TEST_F(Beschreibung, GeschriebeneSaetzeUndNurGeaenderteNeu) {
  beschreibung({satz(0, "VI", "ALT"), satz(0, "IM", "BLEIBT")});
  ASSERT_EQ(gen::pbes_laden(g), 1);
  /* a GD record: running number in sub-number and line, code 30 in the
  ** file and field parts, every NUL a blank */
  ASSERT_EQ(gen::pbes_satz_schreiben(gen::Satzkey{.typ = "GD", .zeile = "007"}, g,
                                     std::string("KUNDEN  1daten/") + '\0' + "x"),
            1);
  const std::string* gd = gespeichert("000GD00007");
  ASSERT_NE(gd, nullptr);
  EXPECT_EQ(gd->substr(0, 12), "000GD0007000");
  EXPECT_EQ(gd->substr(12, 28), std::string(28, '\x1e'));
  EXPECT_EQ(gd->substr(40, 17), "KUNDEN  1daten/ x");
  EXPECT_EQ(gd->substr(208, 3), "007");
  EXPECT_EQ(gd->size(), 231u);
  /* IM unchanged: no write; VI changed: rewritten; GG continues with G2 */
  schreibvorgaenge = 0;
  gen::pbes_satz_schreiben(gen::Satzkey{.typ = "IM"}, g);
  EXPECT_EQ(schreibvorgaenge, 0);
  g.macro_vorher = gen::auffuellen("NEU", 32);
  gen::pbes_satz_schreiben(gen::Satzkey{.typ = "VI"}, g);
  EXPECT_EQ(schreibvorgaenge, 1);
  EXPECT_EQ(gespeichert("000VI00000")->substr(40, 4), "NEU ");
  g.g2 = gen::auffuellen("neu/", 64);
  gen::pbes_satz_schreiben(gen::Satzkey{.typ = "GG"}, g);
  EXPECT_EQ(gespeichert("000GG00000")->substr(60, 2), "R*"); /* options 8, 9 of argument 10 */
  EXPECT_EQ(gespeichert("000G200000")->substr(40, 4), "neu/");
}

TEST_F(Beschreibung, DreiteiligeZeilenBisZurBreite) {
  beschreibung({satz(2, "RR", "60090"), satz(2, "K1", std::string(85, 'a'), 3), satz(2, "K3", "cc", 3)});
  ASSERT_EQ(gen::pbes_laden(g), 1);
  ASSERT_EQ(gen::ue_lesen(2, g), -1);
  ASSERT_EQ(gen::pbes_satz_lesen(gen::Satzkey{.nummer = "002", .typ = "RR"}, g), 1);
  EXPECT_EQ(g.report_breite, 90);
  const gen::Satzkey k1{.nummer = "002", .typ = "K1", .sub = "03"};
  gen::Dreiteil d = gen::dreiteil_lesen(k1, g);
  EXPECT_EQ(d.text, std::string(85, 'a')); /* K2 missing: blanks; K3 beyond the width */
  EXPECT_TRUE(gen::reportzeile_passt(2, 'K', 3, d, g));
  g.report_breite = 200;
  d = gen::dreiteil_lesen(k1, g);
  EXPECT_EQ(d.text, std::string(85, 'a') + std::string(85, ' ') + "cc");
  /* the same line in a report narrower than its text is an error */
  g.report_breite = 80;
  EXPECT_FALSE(gen::reportzeile_passt(2, 'K', 3, gen::dreiteil_lesen(k1, g), g));
  EXPECT_EQ(fehlerliste(), "PROG       Report 2, Zeile K03: 85 Zeichen, breiter als der Report (80)\r\n");
}

/* An error that follows a failed request carries that request's result
** pair: in the error list's line and in the file-error box, whichever
** shows it; an error after no request shows 0 0 in the box. */
TEST_F(Beschreibung, FehlerZeigenDasErgebnisDerAnfrage) {
  static std::vector<std::string> boxen;
  static const gen::Anzeige kBox = {.dateifehler = [](const char* t, int a, int b) {
    boxen.push_back(std::string(t) + "|" + std::to_string(a) + " " + std::to_string(b));
  }};
  boxen.clear();
  beschreibung({satz(0, "VI", "ALT")});
  ASSERT_EQ(gen::pbes_laden(g), 1);
  routinen.schreiben = [](void*, int, const std::string&) { return gen::Antwort{1901, 3}; };
  g.macro_vorher = gen::auffuellen("NEU", 32);
  /* the error list (option 1) */
  g.optionen[0] = 'J';
  EXPECT_EQ(gen::pbes_satz_schreiben(gen::Satzkey{.typ = "VI"}, g), -1);
  EXPECT_EQ(fehlerliste(), "PROG       Fehler 1901 3 bei WRITE /dir/prog.pgm\r\n");
  /* the box of a watched generation of one program */
  g.optionen[0] = 'N';
  gen::anzeige_setzen(&kBox);
  EXPECT_EQ(gen::pbes_satz_schreiben(gen::Satzkey{.typ = "VI"}, g), -1);
  gen::pbes_zu(g);
  g.programmname = "FEHLT   ";
  EXPECT_EQ(gen::pbes_laden(g), -1);
  gen::gen_fehler("Mehr als 100 Masken", g);
  gen::anzeige_setzen(nullptr);
  EXPECT_EQ(boxen, (std::vector<std::string>{"WRITE /dir/prog.pgm|1901 3",
                                             "Programm-Beschreibung nicht vorhanden : FEHLT 1071 904 |1071 904",
                                             "Mehr als 100 Masken|0 0"}));
}

/* ------------------------------------------------------------ macro text records */

/* The records of the macro text file are read through the macro library's
** own read of one record. */

class Textsatz : public ::testing::Test {
 protected:
  void SetUp() override {
    pfad = testdateien::temp_pfad("zolm_satz");
    std::string inhalt;
    for (char c : {'A', 'B', 'C'}) inhalt += std::string(88, c);
    inhalt += "DD";
    testdateien::schreiben(pfad, inhalt);
    fd = win::sopen(pfad, win::OF_RDWR, win::SH_DENYNO);
    lib.fd = fd;
    anderer = win::sopen(pfad, win::OF_RDWR, win::SH_DENYNO);
    zdesc::set_lock_wait(200);
  }
  void TearDown() override {
    win::close(fd);
    win::close(anderer);
    std::filesystem::remove(pfad);
    zdesc::set_lock_wait(10000);
  }
  /* record n; shared: read under the record's lock */
  int lesen(long n, char* b, bool geteilt) {
    lib.options.share = geteilt ? 1 : 0;
    return zdesc::macro_read_record(lib, n, b);
  }
  std::string pfad;
  int fd = -1, anderer = -1;
  zdesc::MacroLibrary lib;
};

TEST_F(Textsatz, JedeSperreWirdFreigegebenAuchDieDesKopfes) {
  char b[88];
  for (long n : {1L, 3L}) {
    ASSERT_EQ(lesen(n, b, true), 0);
    EXPECT_EQ(b[0], n == 1 ? 'A' : 'C');
    /* another program gets the record's lock at once */
    EXPECT_EQ(win::lock_range(anderer, (n - 1) * 88, 88, true, false), 0) << n;
    win::unlock_range(anderer, (n - 1) * 88, 88);
  }
  /* a short last record is padded with blanks */
  ASSERT_EQ(lesen(4, b, true), 0);
  EXPECT_EQ(std::string(b, 4), "DD  ");
}

TEST_F(Textsatz, GesperrterSatzWirdAbgewartetDannGemeldet) {
  char b[88];
  ASSERT_EQ(win::lock_range(anderer, 88, 88, true, false), 0);
  EXPECT_EQ(lesen(2, b, true), -2);
  EXPECT_EQ(lesen(2, b, false), 0); /* a library not shared reads without a lock */
  EXPECT_EQ(b[0], 'B');
  win::unlock_range(anderer, 88, 88);
  EXPECT_EQ(lesen(2, b, true), 0);
  lib.fd = -1;
  EXPECT_EQ(lesen(2, b, true), -1); /* no file: an error, no waiting */
}

}  // namespace
