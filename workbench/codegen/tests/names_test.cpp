/*
** Name tables of the program being generated: one number per name, the
** limits and their messages, file descriptions read from ZOLMDLIB, text
** constants and Java texts.
*/
#include <gtest/gtest.h>

#include <filesystem>


#include "platform/oemtext.h"
#include "workbench/codegen/tests/genfixture.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/tests/testfiles.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/writer.h"

namespace {

gen::Zustand& g = gentest::zustand();

// Runs the name tables against descriptions held in memory, with no folder or library behind them.
// lauf_beginnen starts the tables afresh, so a test can expect its first name to get number 1
// although the state is shared. Errors go to a list of this process, which the tests compare as a
// whole text.
class Namen : public ::testing::Test {
 protected:
  void SetUp() override {
    gen::lauf_beginnen(21, g);
    g.programmname = "PROG";
    liste = testdateien::temp_pfad("zolmerr_names");
    std::filesystem::remove(liste);
    g.fehlerliste = liste;
    // The length agrees with the three fields below: 6 digits, 9 packed digits in 5 bytes and 30
    // characters make 41.
    q.satz(gen::kZolmdlib, gen::dlib_kopf("KUNDEN", "#LEN", ' ', 41));
    q.satz(gen::kZolmdlib, gen::dlib_kopf("KUNDEN", "#TYP", 'D'));
    q.satz(gen::kZolmdlib, gen::dlib_feld("KUNDEN", "NUMMER", 1, 'N', 6, 0));
    q.satz(gen::kZolmdlib, gen::dlib_feld("KUNDEN", "BETRAG", 2, 'P', 9, 2));
    q.satz(gen::kZolmdlib, gen::dlib_feld("KUNDEN", "NAME", 3, 'A', 30, 0));
    // This file has a type but no #LEN record, which makes its description present yet unusable.
    q.satz(gen::kZolmdlib, gen::dlib_kopf("OHNELEN", "#TYP", 'O'));
    routinen = q.routinen();
    gen::quellen_setzen(&routinen, g);
    gen::ausgabe_setzen(gen::kAusgabeH2, &h2_ausgabe, g);
  }
  void TearDown() override {
    // The state lives on after the fixture, so the pointers to its members routinen and h2_ausgabe
    // must be taken back here.
    gen::quellen_setzen(nullptr, g);
    gen::ausgabe_setzen(gen::kAusgabeH2, nullptr, g);
    std::filesystem::remove(liste);
  }
  std::string fehlerliste() { return testdateien::lesen(liste); }
  // Starts from a fresh request, so nothing of an earlier answer leaks into the lookup. The answer
  // stays in hv, where the test reads the C name and the field value after the call.
  int hvar(const std::string& name, int art = 2, int feld = -1) {
    hv = gen::HvarAnfrage{};
    hv.art = art;
    hv.feld = feld;
    return gen::hvar_nummer(name, hv, g);
  }
  // The context is the fixture's string h2, which collects the declarations; returning 0 reports a
  // successful write.
  static int h2_schreiben(void* ctx, const char* t, size_t n) {
    static_cast<std::string*>(ctx)->append(t, n);
    return 0;
  }
  std::string liste;
  gen::HvarAnfrage hv; /* the last lookup's request and answer */
  std::string h2;
  gen::Ausgabe h2_ausgabe{&h2, h2_schreiben, nullptr};
  gen::SpeicherQuellen q;
  gen::Quellen routinen{};
};

// The number is the place in the table counted from 1, and trailing blanks do not make a new name:
// "A$   " finds "A$" again. A later request can still change an entry, as F shows when it receives
// its dimension text.
TEST_F(Namen, HilfsvariablenEineNummerJeName) {
  EXPECT_EQ(hvar("A$", 1), 1);
  EXPECT_EQ(hv.c_name, "h_1");
  EXPECT_EQ(hvar("ZAHL"), 2);
  EXPECT_EQ(hvar("A$   ", 1), 1);
  EXPECT_STREQ(hv.nummer_text(), "1");
  EXPECT_EQ(hv.feld, -1);
  /* used as an array: a blank dimension mark, replaced by a DIM text */
  EXPECT_EQ(hvar("F", 2, 0), 3);
  EXPECT_EQ(hv.feld, 0);
  // F was entered with field value 0 and no text. The same name with "[10]" keeps number 3, fills
  // the text of entry 2 of the vector and answers with field value 2.
  hv = gen::HvarAnfrage{};
  hv.feld = 1;
  hv.arbeitstext = "[10]";
  EXPECT_EQ(gen::hvar_nummer("F", hv, g), 3);
  EXPECT_EQ(hv.feld, 2);
  EXPECT_EQ(g.hilfsvariablen[2].feldtext, "[10]");
}

// Variables of the main program and the program's own share one count, so EIGEN gets 2 after
// GEMEINSAM got 1. Just the C name differs, by the prefix "mainprog.".
TEST_F(Namen, HauptprogrammVariableInJava) {
  g.ziel = 23;
  // The target number alone is not enough: what depends on it is derived here, so this call must
  // follow each change of g.ziel.
  gen::ziel_auswerten(g);
  hv = gen::HvarAnfrage{};
  hv.haupt = true;
  gen::hvar_nummer("GEMEINSAM", hv, g);
  EXPECT_EQ(hv.c_name, "mainprog.h_1");
  hvar("EIGEN");
  EXPECT_EQ(hv.c_name, "h_2");
}

// While locals are active, X gets a number in the table of locals and a name with "hh_", although
// a helper variable X exists. Once they are switched off, the same name leads to the old h_1
// again.
TEST_F(Namen, LokaleVerdeckenHilfsvariablen) {
  hvar("X");
  g.lokale_aktiv = true;
  g.lokal_basis = 0;
  EXPECT_EQ(hvar("X"), 1);
  EXPECT_EQ(hv.c_name, "hh_1");
  EXPECT_EQ(g.lokale.size(), 1u);
  g.lokale_aktiv = false;
  g.lokale.clear();
  hvar("X");
  EXPECT_EQ(hv.c_name, "h_1");
}

// The last permitted entry still succeeds and the next one gives -1 and a message. An error does
// not block the other tables, so one run can collect all three messages. The names L201, V5001 and
// M5001 and the expected texts spell the limits out and must change along with the constants.
TEST_F(Namen, GrenzenMitIhrenMeldungen) {
  g.lokale_aktiv = true;
  for (int i = 1; i <= gen::kMaxLokale; ++i) ASSERT_GT(hvar("L" + std::to_string(i)), 0) << i;
  EXPECT_EQ(hvar("L201"), -1);
  g.lokale_aktiv = false;
  g.lokale.clear();
  for (int i = 1; i <= gen::kMaxHilfsvariablen; ++i) ASSERT_EQ(hvar("V" + std::to_string(i)), i);
  EXPECT_EQ(hvar("V5001"), -1);
  for (int i = 1; i <= gen::kMaxMacros; ++i) ASSERT_EQ(gen::macro_nummer("M" + std::to_string(i), g), i);
  EXPECT_EQ(gen::macro_nummer("M5001", g), -1);
  EXPECT_EQ(g.status, gen::kStatusFehler);
  EXPECT_EQ(fehlerliste(),
            "PROG       Mehr als 200 lokale Variablen\r\n"
            "PROG       Mehr als 5000 Hilfsvariablen\r\n"
            "PROG       Mehr als 5000 Macros\r\n");
}

// A blank name gives 0, which is no error, and leaves the table empty. Other names are stored
// padded to 32 characters, so a short and a padded spelling find the same entry.
TEST_F(Namen, MacroNamen) {
  EXPECT_EQ(gen::macro_nummer("   ", g), 0);
  EXPECT_TRUE(g.macros.empty());
  EXPECT_EQ(gen::macro_nummer("START", g), 1);
  EXPECT_EQ(gen::macro_nummer("STAMM.NEU", g), 2);
  EXPECT_EQ(gen::macro_nummer(gen::auffuellen("START", 32), g), 1);
  EXPECT_EQ(g.macros[1], gen::auffuellen("STAMM.NEU", 32));
}

// KUNDEN is described with 41 and entered with 42. A missing description and one without a length
// both give -1 but have messages of their own, and a failed lookup can leave an entry of kind 'E'
// behind. With g.ruhig set the result is still -1, but no line is added for FEHLT2.
TEST_F(Namen, DateienAusIhrenBeschreibungen) {
  EXPECT_EQ(gen::datei_nummer("KUNDEN", g), 1);
  EXPECT_EQ(g.dateien[0].art, 'D');
  EXPECT_EQ(g.dateien[0].satzlaenge, 42);
  EXPECT_EQ(gen::java_dateiobjekt("kunden  "), "I_KUNDEN");
  EXPECT_EQ(gen::datei_nummer("KUNDEN  ", g), 1);
  EXPECT_EQ(gen::datei_nummer("FEHLT", g), -1);
  EXPECT_EQ(gen::datei_nummer("OHNELEN", g), -1);
  EXPECT_EQ(g.dateien[1].art, 'E');
  g.ruhig = true;
  EXPECT_EQ(gen::datei_nummer("FEHLT2", g), -1);
  EXPECT_EQ(fehlerliste(),
            "PROG       Datei-Beschreibung nicht vorhanden: FEHLT   \r\n"
            "PROG       Datei-Beschreibung ist fehlerhaft oder nicht vorhanden: OHNELEN \r\n");
}

// KUNDEN has a good description here, yet a sub-program may not add it. Both lookups fail, while
// the message is written once.
TEST_F(Namen, UnterprogrammNurMitDateienDesHauptprogramms) {
  g.unterprogramm = true;
  EXPECT_EQ(gen::datei_nummer("KUNDEN", g), -1);
  EXPECT_EQ(gen::datei_nummer("KUNDEN", g), -1);
  EXPECT_EQ(fehlerliste(), "PROG       Indexdatei wird im Hauptprogramm nicht verwendet: KUNDEN  \r\n");
}

TEST_F(Namen, DateifelderUndIhreLage) {
  // No datei_nummer call comes before this one: the field lookup enters the file itself, hence the
  // 1 in "d_1[3]". The 3 is the field's number in the description.
  const gen::Dateifeld name = gen::dateifeld(0, "KUNDEN", "NAME", g);
  EXPECT_EQ(name.nummer, 3);
  EXPECT_EQ(name.c_name, "d_1[3]");
  EXPECT_EQ(name.index_text, "3");
  EXPECT_EQ(name.satz.substr(0, 28), gen::auffuellen("KUNDEN", 8) + gen::auffuellen("NAME", 20));
  int start, laenge;
  EXPECT_EQ(gen::feld_position("KUNDEN", "NAME", &start, &laenge, g), 1);
  EXPECT_EQ(start, 12);  /* 6 digits, then 9 packed digits in 5 bytes */
  EXPECT_EQ(laenge, 30);
  EXPECT_EQ(gen::feld_position("KUNDEN", "BETRAG", &start, &laenge, g), 1);
  EXPECT_EQ(laenge, 5);
  // An unknown field is 0 for feld_position but -1 for dateifeld, so callers cannot test both in
  // the same way.
  EXPECT_EQ(gen::feld_position("KUNDEN", "GIBTESNICHT", &start, &laenge, g), 0);
  EXPECT_EQ(gen::dateifeld(0, "KUNDEN", "GIBTESNICHT", g).nummer, -1);
  EXPECT_NE(fehlerliste().find("Dateifeld nicht gefunden KUNDEN  .GIBTESNICHT"), std::string::npos);
  g.ziel = 23;
  gen::ziel_auswerten(g);
  EXPECT_EQ(gen::dateifeld(1, "KUNDEN", "NUMMER", g).c_name, "I_KUNDEN.feldwert[1]");
}

// Literals move out of a line into declarations in the H2 output, and the line keeps the
// constant's name. Kind 7 shares equal texts, so the second use gets t_1 without another
// declaration. Kind 4 declares the same text twice, as tr_1 and tr_2, with a count of its own.
TEST_F(Namen, TextkonstantenTeilen) {
  std::string kasten = "__mess(\"\xc4\xc4\xc4  \xb3\");";
  EXPECT_EQ(gen::text_konstante(7, kasten, g), 0);
  std::string leer = "x(\"\");";
  EXPECT_EQ(gen::text_konstante(7, leer, g), 0);
  // The literal is split before the "e" because a hex escape takes every hex digit that follows;
  // unsplit, it would be read as \x1ee.
  std::string a = "__mess(\"Gr\x05\x1e" "e\");";
  EXPECT_EQ(gen::text_konstante(7, a, g), 1);
  EXPECT_EQ(a, "__mess(t_1);");
  std::string b = "__zuwh(h_1,\"Gr\x05\x1e" "e\");";
  EXPECT_EQ(gen::text_konstante(7, b, g), 1);
  EXPECT_EQ(b, "__zuwh(h_1,t_1);");
  std::string r1 = "\"Summe\"", r2 = "\"Summe\"";
  gen::text_konstante(4, r1, g);
  gen::text_konstante(4, r2, g);
  EXPECT_EQ(r1 + r2, "tr_1tr_2");
  EXPECT_EQ(h2,
            "static char *t_1=\"Gr\x05\x1e" "e\";\n"
            "static char *tr_1=\"Summe\";\n"
            "static char *tr_2=\"Summe\";\n");
}

// In C the question mark is escaped too, since two of them could begin a trigraph. Java knows no
// such escape and would reject it, so there the mark stays as it is.
TEST_F(Namen, MaskierenJeZiel) {
  std::string t = "a\"b\\c?";
  gen::c_maskieren(t, g);
  EXPECT_EQ(t, "a\\\"b\\\\c\\?");
  g.ziel = 23;
  gen::ziel_auswerten(g);
  t = "a\"b\\c?";
  gen::c_maskieren(t, g);
  EXPECT_EQ(t, "a\\\"b\\\\c?");
}

// The result is 1 when the text is new to the table. The literal keeps its trailing blanks but the
// table entry does not, so the same word without blanks counts as known. A text of digits, points,
// signs and blanks is not collected.
TEST_F(Namen, JavaTexte) {
  std::string t = "\"Gr\x05\x1e" "e  \"";
  EXPECT_EQ(gen::java_text(t, g), 1);
  EXPECT_EQ(t, "\"Gr\xf6\xdf" "e  \"");  /* o umlaut and sharp s in ANSI */
  EXPECT_EQ(g.java_texte.at(0), "Gr\xf6\xdf" "e");
  std::string wieder = "\"Gr\x05\x1e" "e\"";
  EXPECT_EQ(gen::java_text(wieder, g), 0);
  std::string ziffern = "\"12.50 - 3\"";
  EXPECT_EQ(gen::java_text(ziffern, g), 0);
  std::string leer = "   ";
  EXPECT_EQ(gen::java_text(leer, g), 0);
  EXPECT_EQ(g.java_texte.size(), 1u);
}

TEST_F(Namen, MaskenvariablenMitAnfangstext) {
  // The 7 characters of the key and 33 blanks put the initial text at offset 40. At offset 208
  // this record carries the same "004" as the field record below.
  std::string in = std::string("001IN01") + std::string(33, ' ') + "Sag \"Ja\"";
  in.resize(231, ' ');
  in.replace(208, 3, "004");
  q.satz(gen::kZolmprgm, in);
  std::string feldsatz = std::string("001AT01") + std::string(224, ' ');
  feldsatz.replace(208, 3, "004");
  EXPECT_EQ(gen::maskvar_nummer("m001_004", 1, 0, 999, feldsatz, g), 0);
  ASSERT_EQ(g.maskenvariablen.size(), 1u);
  // 999 was passed and 128 is stored. The second call, with 5, finds the name already there and
  // adds no entry.
  EXPECT_EQ(g.maskenvariablen[0].laenge, 128);
  EXPECT_EQ(g.maskenvariablen[0].anfang, "Sag \\\"Ja\\\" ");
  EXPECT_EQ(gen::maskvar_nummer("m001_004", 1, 0, 5, feldsatz, g), 0);
  EXPECT_EQ(g.maskenvariablen.size(), 1u);
}

}  // namespace
