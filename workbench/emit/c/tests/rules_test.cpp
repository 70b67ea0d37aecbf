/*
** The rules of the C emitters that a golden text shows only by example:
** the escapes of literals (the line writer's octal bytes, c_text, the
** pictures taken out of mask texts), the key labels and key codes, and
** small descriptions held in memory for the cases that the fixtures of the
** golden texts do not have (a mask's text items and boxes, an unbound
** control, a window title without masks, keys longer than the fixed key
** buffer, texts with quotes, backslashes and trigraph sequences in every
** place a description puts text into C).
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/emit/c/cprog.h"
#include "workbench/emit/c/ctext.h"
#include "workbench/emit/testsupport/emitfixture.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/masktexts.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/steps.h"
#include "workbench/codegen/writer.h"

namespace ctest {
namespace {

gen::Zustand& g = ctest::zustand();

/* ------------------------------------------------------------ texts */

TEST(Literale, ByteAusserhalbVonAsciiWirdOktal) {
  const struct {
    const char* zeile;
    const char* erwartet;
  } faelle[] = {
      {"x=\"\x84\x01\";", "x=\"\\204\\001\";"},
      /* an octal escape has three digits: the digit after it stays a digit */
      {"s=\"73|6\x7f" "1}6\";", "s=\"73|6\\1771}6\";"},
      {"c='\x94';", "c='\\224';"},
      {"a=\"\\\"\\\\\\?\";", "a=\"\\\"\\\\\\?\";"},
      /* comments and the text outside literals stay as they are */
      {"/* \x84 'x */ f(\"\x84\");", "/* \x84 'x */ f(\"\\204\");"},
      {"b='\\'';  c=\"\xe1\";", "b='\\'';  c=\"\\341\";"},
  };
  for (const auto& f : faelle) {
    const std::string r = gen::c_literale_escapen(f.zeile);
    EXPECT_EQ(r, f.erwartet) << f.zeile;
    EXPECT_EQ(gen::c_literale_escapen(r), r) << "twice";
  }
}

TEST(Literale, ZeichenUndTexte) {
  EXPECT_EQ(gen::c_literal("a\"b\\c?\?=d"), "a\\\"b\\\\c\\?\\?=d");
  EXPECT_EQ(gen::c_zeichen('\''), "\\'");
  EXPECT_EQ(gen::c_zeichen('\\'), "\\\\");
  EXPECT_EQ(gen::c_zeichen('_'), "_");
  std::string p = "daten\\neu";
  gen::backslash_verdoppeln(p);
  EXPECT_EQ(p, "daten\\\\neu");
}

TEST(Maskentext, BilderWerdenZuBlanks) {
  const struct {
    const char* text;
    const char* erwartet;
  } faelle[] = {
      {"Preis: $$$$#,##  EUR", "Preis:           EUR"},
      {"Datum: ^^.^^.^^^^.", "Datum:           ."},
      {"&&&.", "   ."},
      {"Nr.#", "Nr. "},
      {"a&b", "a b"},
      {"#$", "  "},
      {"$$A", "  A"},
      {"&&\x84&", "  \x84 "},
  };
  for (const auto& f : faelle) EXPECT_EQ(gen::bilder_weg(f.text), f.erwartet) << f.text;
  std::string t = "  \"Ja\" \\ \r ?\?( ###  ";
  gen::c_text(1, t, g);
  EXPECT_EQ(t, "  \\\"Ja\\\" \\\\ \\r \\?\\?(");
  t = "ab  ";
  gen::c_text(0, t, g);
  EXPECT_EQ(t, "ab  ");
}

/* The picture names of a button's attribute text, which the C and the Java
** emitters register alike: the first item always, then after a "," each
** letter or digit in place of the item's first character while "," or ";"
** follows it. */
TEST(Maskentext, BildnamenEinesButtons) {
  const struct {
    const char* text;
    std::vector<std::string> erwartet;
  } faelle[] = {
      {"OK.BMP", {"OK.BMP"}},
      {"OK.BMP;HILFE", {"OK.BMP"}},
      {"1.BMP,2,3;X", {"1.BMP", "2.BMP", "3.BMP", "X.BMP"}},
      {"A.ICO,B", {"A.ICO", "B.ICO"}},
      {"X.BMP,23", {"X.BMP", "2.BMP"}},
      {"X.BMP,2,?", {"X.BMP", "2.BMP"}},
      {"X.BMP,?", {"X.BMP"}},
      {",A", {""}},
      {"", {""}},
  };
  for (const auto& f : faelle) EXPECT_EQ(gen::button_bildnamen(f.text), f.erwartet) << f.text;
}

/* ------------------------------------------------------------ keys */

TEST(Tasten, BeschriftungWieImEditor) {
  EXPECT_EQ(gen::tastentext("^A F1"), "  F1   od. ^A ");
  EXPECT_EQ(gen::tastentext("^H"), "           ^H ");
  EXPECT_EQ(gen::tastentext("^R^D F8F5"), "F8+F5  od. ^R^D");
  EXPECT_EQ(gen::tastentext("^R^T F8SF3"), "F8+SF3 od. ^R^T");
  EXPECT_EQ(gen::tastentext("F12F1"), "F12+F1         ");
  EXPECT_EQ(gen::tastentext("^Z SF10"), "  SF10 od. ^Z ");
  EXPECT_EQ(gen::tastentext("^B INS"), "  INS  od. ^B ");
  EXPECT_EQ(gen::tastentext("SF3"), "  SF3          ");
  EXPECT_EQ(gen::tastentext(""), std::string(15, ' '));
}

TEST(Tasten, CodesDerSteuerUndFunktionstasten) {
  gen::lauf_beginnen(22, g);
  const char* const texte[16] = {"^A F1",  "^B INS", "^D SF3", "^E END", "^F F11", "^H F2", "^K DEL", "^L F6",
                                 "^O F24", "^P F7",  "^Q F14", "^R^D F8F5", "^U F9", "^Z F19", "^+ F3", "^- F4"};
  for (int i = 0; i < 16; ++i) g.tasten[i] = texte[i];
  gen::tasten_umsetzen(g);
  EXPECT_EQ(g.c.steuertasten[1], 1);
  EXPECT_EQ(g.c.steuertasten[18], 18 * 256 + 4);
  EXPECT_EQ(g.c.steuertasten[29], 29);
  EXPECT_EQ(g.c.steuertasten[31], 31);
  EXPECT_EQ(g.c.funktionstasten[5], 1086);  /* SF3 is F15 */
  EXPECT_EQ(g.c.funktionstasten[14], 1082); /* INS */
  EXPECT_EQ(g.c.funktionstasten[12], 1083); /* DEL */
  EXPECT_EQ(g.c.funktionstasten[13], 1079); /* END */
  EXPECT_EQ(g.c.funktionstasten[2], 1136);  /* F24 */
  EXPECT_EQ(g.c.funktionstasten[8], 16959); /* F8F5 */
  EXPECT_EQ(g.c.funktionstasten[10], 0);    /* text 6 has no function key */
}

/* ------------------------------------------------------------ descriptions in memory */

/* A program-description record: item, type, sub-number, line (3 digits,
** also the column at 7-8), sequence number, and texts at their places. */
std::string pbes(int nummer, const char* typ, int sub, int zeile, int folge,
                 std::initializer_list<std::pair<size_t, std::string>> teile) {
  std::string s = gen::ziffern(nummer, 3) + typ + gen::ziffern(sub, 2) + gen::ziffern(zeile % 100, 2) +
                  gen::ziffern(folge, 3);
  s.resize(231, ' ');
  s.replace(208, 3, gen::ziffern(zeile, 3));
  for (const auto& [pos, text] : teile) s.replace(pos, text.size(), text);
  return s;
}

/* A mask field: length, kind and the name of the variable or file field. */
std::string feld(int maske, int folge, int zeile, int spalte, int laenge, char art, const std::string& datei,
                 const std::string& name, std::initializer_list<std::pair<size_t, std::string>> mehr = {}) {
  std::string s = pbes(maske, "AT", zeile, spalte, folge,
                       {{12, gen::auffuellen(datei, 8)}, {20, gen::auffuellen(name, 20)}, {40, gen::ziffern(laenge, 3) + "00"},
                        {46, std::string("N") + art + "NJIAJ"}});
  for (const auto& [pos, text] : mehr) s.replace(pos, text.size(), text);
  return s;
}

class Speicher : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zolm-cprog-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    ordner = std::string(tmpl) + "/";
    quellen = q.routinen();
    gen::quellen_setzen(&quellen, g);
    gen::anzeige_setzen(nullptr);
    g.unbeaufsichtigt = true;
    g.fehlerliste = ordner + "zolmerr.dat";
    CTest::emitter.clear();
  }
  void TearDown() override {
    gen::schritte_setzen(nullptr);
    gen::quellen_setzen(nullptr, g);
    g.fehlerliste = "zolmerr.dat";
    g.unbeaufsichtigt = false;
    std::filesystem::remove_all(ordner);
  }
  /* Generates program PROG of the description held in beschreibung; the
  ** run's options (option 9 is the fill character) may be given. */
  int erzeugen(int ziel = 22, const std::string& optionen = "") {
    q.beschreibungen[ordner + "prog"] = beschreibung;
    gen::Argumente a = c_argumente("PROG", ziel, ordner);
    if (!optionen.empty()) a.optionen = optionen;
    return c_generieren(a, true);
  }
  std::string emitter(const char* name) { return ohne_cr(CTest::emitter[name]); }
  std::string header() { return ohne_cr(dtest::slurp(ordner + "prog.h")); }
  std::string fehler() { return win::oem_to_utf8(dtest::slurp(ordner + "zolmerr.dat")); }
  void datei(const std::string& name, char art, int laenge, const std::vector<std::string>& felder,
             const std::vector<std::vector<int>>& schluessel) {
    q.satz(gen::kZolmdlib, gen::dlib_kopf(name, "#TYP", art));
    q.satz(gen::kZolmdlib, gen::dlib_kopf(name, "#LEN", '0', laenge));
    q.satz(gen::kZolmdlib, gen::dlib_kopf(name, "#SEK", static_cast<char>('0' + schluessel.size() - 1)));
    for (size_t k = 0; k < schluessel.size(); ++k) {
      std::string s = gen::dlib_kopf(name, "#K" + gen::ziffern(static_cast<long>(k), 2), ' ');
      for (size_t j = 0; j < schluessel[k].size(); ++j) s.replace(34 + 3 * j, 3, gen::ziffern(schluessel[k][j], 3));
      q.satz(gen::kZolmdlib, s);
    }
    for (const std::string& f : felder) q.satz(gen::kZolmdlib, f);
  }

  std::string ordner;
  gen::SpeicherQuellen q;
  gen::Quellen quellen{};
  std::vector<std::string> beschreibung;
};

std::string ue(int maske, const std::string& titel, char fenster = 'N') {
  return pbes(maske, "UE", 0, 0, 0, {{41, "N"}, {42, gen::auffuellen(titel, 56)}, {98, std::string(1, fenster) + "5"},
                                     {102, "24080"}});
}

/* Mask texts: an item ends at two blanks, a line of pictures only has
** none, a box takes the texts of its area (a blank box row takes no
** number), and a box record of the old layout reads as the new one. */
TEST_F(Speicher, MaskentexteUndBoxen) {
  beschreibung = {
      ue(1, "Boxen"),
      pbes(1, "BS", 3, 0, 0, {{40, "  Links  Rechts   ####  &&&"}}),
      pbes(1, "BS", 4, 0, 0, {{40, "  &&&&  ^^.^^.^^"}}),
      pbes(1, "BS", 6, 0, 0, {{40, "     Oben in der Box"}}),
      /* an old-layout box (two-digit columns): rows 5 to 8, columns 3 to
      ** 30, title alignment C */
      pbes(1, "KT", 5, 0, 0, {{40, "05030830N11NN0N0100C-01-01-01Alt"}}),
      pbes(1, "KT", 9, 0, 0, {{40, "10002120" "40D01NN1J0080R"}}),
      pbes(1, "MA", 0, 0, 0, {{40, "LEER"}}),
  };
  q.macro("LEER", {});
  ASSERT_EQ(erzeugen(), 0) << fehler();
  const std::string m = emitter("masken_generieren");
  EXPECT_NE(m.find("masktxt1[1]=\"NN\\201010006006\";"), std::string::npos) << m;
  EXPECT_NE(m.find("masktxt1[2]=\"03003\";"), std::string::npos) << m;
  EXPECT_NE(m.find("masktxt1[3]=\"03010\";"), std::string::npos) << m;
  EXPECT_NE(m.find("textmax=3;"), std::string::npos) << m;
  EXPECT_NE(m.find("__box(1,\"0500308030N01\\201C\",t_"), std::string::npos) << m;
  EXPECT_NE(m.find("__box(1,\"1000212040D10\\201R\",\"\",(STRING)0,-1,-1,-1);"), std::string::npos) << m;
  EXPECT_NE(m.find("feldmax=0; feldmax1=0;"), std::string::npos) << m;
  EXPECT_NE(m.find("manr=1;"), std::string::npos) << m;
  const std::string h = header();
  EXPECT_NE(h.find("=\"Oben in der Box\";"), std::string::npos) << h;
  EXPECT_NE(h.find("=\"Links\";"), std::string::npos) << h;
}

/* A radio button bound to neither a file nor a variable gets a null
** pointer as its variable; a field whose place the mask line does not hold
** a picture at still counts. */
TEST_F(Speicher, SteuerelementOhneBindung) {
  beschreibung = {ue(1, "Knopf"), pbes(1, "BS", 2, 0, 0, {{40, "  &  Text"}}),
                  feld(1, 1, 2, 3, 1, 'R', "", ""), feld(1, 2, 2, 6, 4, 'H', "", "WORT$")};
  ASSERT_EQ(erzeugen(), 0) << fehler();
  const std::string m = emitter("masken_generieren");
  EXPECT_NE(m.find("feldvar1[1]=(char *)0;\n"), std::string::npos) << m;
  EXPECT_EQ(m.find("feldatt1[2]="), std::string::npos) << m;
  EXPECT_NE(m.find("feldmax=2; feldmax1=feldmax;"), std::string::npos) << m;
}

/* The window-title function of a program without masks returns an empty
** text, never a missing value. */
TEST(Ohne, FenstertitelOhneMaskenIstLeer) {
  gen::lauf_beginnen(22, g);
  std::string text;
  const gen::Ausgabe a{&text, [](void* c, const char* t, size_t n) {
                         static_cast<std::string*>(c)->append(t, n);
                         return 0;
                       },
                       nullptr};
  gen::ausgabe_setzen(gen::kAusgabeHaupt, &a, g);
  gen::ausgabe_waehlen(gen::kAusgabeHaupt, g);
  gen::c_uebtext(g);
  gen::ausgabe_setzen(gen::kAusgabeHaupt, nullptr, g);
  EXPECT_EQ(ohne_cr(text), "static char *__uebtext(nr)\nint nr;\n{ return \"\"; }\n");
}

/* Keys that together are longer than the fixed buffer of 2048 characters:
** the key buffers and zo_suchkeylen grow to every key of a record joined. */
TEST_F(Speicher, SchluesselpufferAusDenSchluesseln) {
  datei("GROSS", 'E', 2997,
        {gen::dlib_feld("GROSS", "A", 1, 'A', 999, 0), gen::dlib_feld("GROSS", "B", 2, 'A', 999, 0),
         gen::dlib_feld("GROSS", "C", 3, 'A', 999, 0)},
        {{1, 2, 3}, {3, 2}});
  beschreibung = {pbes(0, "IX", 0, 0, 0, {{40, "GROSS"}})};
  ASSERT_EQ(erzeugen(), 0) << fehler();
  /* key 0: 2997, key 1: 1998, each with its separator, and 21 more */
  const std::string o = emitter("open_close_generieren");
  EXPECT_NE(o.find("zo_suchkey = malloc(5018);"), std::string::npos) << o;
  EXPECT_NE(o.find("zo_hilfkey = malloc(5018);"), std::string::npos) << o;
  EXPECT_NE(o.find("daten = malloc(2998);"), std::string::npos) << o;
  EXPECT_NE(header().find("int zo_suchkeylen=5018;"), std::string::npos);
}

/* Texts that a description puts into C: titles, mask texts, button texts,
** the fill character, data paths and help texts keep quotes, backslashes
** and "??" sequences as text; a byte of code page 850 becomes an octal
** escape. */
TEST_F(Speicher, TexteAlsCLiterale) {
  datei("PFAD", 'E', 4, {gen::dlib_feld("PFAD", "A", 1, 'A', 4, 0)}, {{1}});
  const std::string titel = "Ti\"tel\\?\?(";
  beschreibung = {
      pbes(0, "IX", 0, 0, 0, {{40, "PFAD"}}),
      pbes(0, "GD", 0, 1, 0, {{40, "PFAD    1"}, {49, gen::auffuellen("a\"b\\c", 64)}, {113, "M"}}),
      pbes(1, "UE", 0, 0, 0, {{41, "N"}, {42, gen::auffuellen(titel, 56)}, {98, "N5"}, {102, "24080"}}),
      pbes(1, "BS", 2, 0, 0, {{40, std::string("  M\x84sse \"x\" ?\?=  &&&&&&")}}),
      feld(1, 1, 2, 18, 6, 'B', "", "", {{148, "Kn\"pf\\"}}),
      pbes(1, "HE", 2, 18, 0, {{40, "Hilfe \"mit\" \\ ?\?="}}),
  };
  ASSERT_EQ(erzeugen(22, "NNLHNJNF'NN1.NN3NNNNJ"), 0) << fehler();
  const std::string m = emitter("masken_generieren");
  EXPECT_NE(m.find("buttatt1[1]=\"Kn\\\"pf\\\\\";"), std::string::npos) << m;
  const std::string k = emitter("c_programmkopf");
  EXPECT_NE(k.find("zo_fill='\\'';"), std::string::npos) << k;
  const std::string o = emitter("open_close_generieren");
  EXPECT_NE(o.find("__ipath(0,i,\"a\\\"b\\\\c\",hilf_frei);"), std::string::npos) << o;
  const std::string h = header();
  EXPECT_NE(h.find("=\"Ti\\\"tel\\\\\\?\\?(\";"), std::string::npos) << h;
  EXPECT_NE(h.find("=\"M\\204sse \\\"x\\\" \\?\\?=\";"), std::string::npos) << h;
  EXPECT_NE(h.find("=\"Hilfe \\\"mit\\\" \\\\ \\?\\?=\";"), std::string::npos) << h;
  for (const std::string* t : {&m, &k, &o, &h}) {
    for (unsigned char c : *t) EXPECT_TRUE(c == '\n' || (c >= 32 && c < 127)) << static_cast<int>(c);
  }
}

/* A report on file 1 with key 2 passes the file number, a blank and the
** key digit; its line made only of pictures is the block letter, the line
** number and a blank for every picture place (the engine writes the
** field's text there). */
TEST_F(Speicher, ReportAufrufMitDateiUndSchluessel) {
  datei("REP", 'E', 4, {gen::dlib_feld("REP", "A", 1, 'A', 4, 0)}, {{1}});
  beschreibung = {
      pbes(2, "RR", 0, 0, 0, {{40, "60040REP     2"}, {74, "0000000001"}, {84, "0"}}),
      pbes(2, "D1", 1, 0, 0, {{40, "&&&&"}}),
      pbes(2, " D", 1, 1, 1, {{12, "REP     "}, {20, gen::auffuellen("A", 20)}, {40, "00400 ND"}}),
  };
  ASSERT_EQ(erzeugen(), 0) << fehler();
  const std::string r = emitter("reports_generieren");
  EXPECT_NE(r.find(",1,0,0,0,\"\",1, 2,absteigend);"), std::string::npos) << r;
  EXPECT_NE(header().find("=\"D01    \";"), std::string::npos) << header();
  EXPECT_NE(r.find("repvar[1]=d_1[1]->p;"), std::string::npos) << r;
}

}  // namespace
}  // namespace ctest
