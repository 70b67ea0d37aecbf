/*
** Parts of the driver that no statement of the cases reaches yet: the
** nested loop that translates a block body (driven here as a block
** statement's translator drives it), the checks at the end of a run, the
** check of one expression, and compilations side by side in one process.
*/
#include "workbench/macrocomp/tests/treiberfall.h"

#include <map>

namespace {

using mctest::g;
using mctest::Treiber;
using mctest::ausgabe;
using mctest::fenster;
using mctest::kAusgabe;

TEST_F(Treiber, BlockEndetAmBlockende) {
  g.modus = gen::kGenerieren;
  macro({"#GR_NO3D", "L1:", "ENDIF #GR_NOINI"});
  EXPECT_EQ(mc::block_uebersetzen(u), 1);
  EXPECT_EQ(u.blockende_code, mc::kENDIF);
  EXPECT_FALSE(u.im_block);
  /* a label needs a statement after it before the block ends */
  EXPECT_EQ(ausgabe, "l_1: __attribute__((unused));\n;\n");
  EXPECT_EQ(g.p.gr_no3d, 1);
  EXPECT_EQ(g.p.gr_noini, 0);  /* the opening statement goes on after ENDIF */
}

TEST_F(Treiber, BlockOhneEndeBisMacroende) {
  macro({"#GR_NO3D"});
  EXPECT_EQ(mc::block_uebersetzen(u), -1);
  EXPECT_FALSE(u.im_block);
}

TEST_F(Treiber, ImBlockJedeUnerreichbareAnweisungBisZurMarke) {
  macro({"GOTO L1", "#GR_NO3D", "#GR_NOINI", "L1: GOTO L1", "ELSE"});
  EXPECT_EQ(mc::block_uebersetzen(u), 1);
  EXPECT_EQ(u.blockende_code, mc::kELSE);
  EXPECT_EQ(fehler(131), 2);
}

TEST_F(Treiber, BlockpfadJeBlockEineNummer) {
  u.blockpfad = "0";
  u.blocknummer = 1;
  mc::blockpfad_setzen(u, 0);
  u.blocknummer = 2;
  mc::blockpfad_setzen(u, 0);
  EXPECT_EQ(u.blockpfad, "0;1;2");
  u.blocknummer = 3;
  mc::blockpfad_setzen(u, 1);
  EXPECT_EQ(u.blockpfad, "0;1;3");
}

TEST_F(Treiber, LaufendeMeldetFelderOhneDimUndFehlendeFunktionen) {
  gen::SpeicherQuellen q;
  q.macro("M", {});
  const gen::Quellen r = q.routinen();
  gen::quellen_setzen(&r, g);
  gen::macro_nummer("M", g);
  gen::HvarAnfrage hv;
  hv.feld = 0;
  gen::hvar_nummer("FELD", hv, g);
  g.funktionen.push_back(gen::Funktion{"FNX", " 2", false});
  mc::macro_compiler(g);
  EXPECT_NE(fenster.find("Fehler 156: DIM-Anweisung fehlt f\x81r : FELD"), std::string::npos) << fenster;
  EXPECT_NE(fenster.find("Fehler 222: Funktions-Deklaration fehlt f\x81r : FNX"), std::string::npos) << fenster;
  EXPECT_EQ(g.status, gen::kStatusFehler);
}

TEST_F(Treiber, OhneMacrosNurDieFelderOhneDim) {
  gen::HvarAnfrage hv;
  hv.feld = 0;
  gen::hvar_nummer("TABELLE", hv, g);
  mc::macro_compiler(g);
  EXPECT_EQ(fenster, "[box] Fehler 156: DIM-Anweisung fehlt f\x81r : TABELLE\n");
  /* an error as at the end of a run with macros: the run has failed */
  EXPECT_EQ(g.status, gen::kStatusFehler);
}

TEST_F(Treiber, PruefungEinesAusdrucksGibtAllesFrei) {
  gen::macro_nummer("M", g);
  int fehler = -1, spalte = -1;
  std::string text;
  mc::syntax_pruefen(g, 3, "", &fehler, &spalte, &text);
  EXPECT_NE(fehler, 0);
  EXPECT_FALSE(u.pruefmodus);
  EXPECT_TRUE(g.macros.empty());
}

TEST_F(Treiber, VerbundeneLiteraleOhneGrenzeBei255) {
  /* six literals of 70 characters joined across lines: 420 characters */
  std::vector<std::string> zeilen;
  for (int i = 0; i < 6; ++i) zeilen.push_back("\"" + std::string(70, static_cast<char>('A' + i)) + "\"" + (i < 5 ? " +" : ""));
  macro(zeilen);
  u.literal_roh = false;
  ASSERT_EQ(mc::wort_lesen(u), 1);
  EXPECT_EQ(u.wortart, mc::kLiteral);
  EXPECT_EQ(u.literal_text.size(), 420u);
  EXPECT_EQ(u.literal_text.substr(350), std::string(70, 'F'));
}

TEST_F(Treiber, JavaMacroMitMehrAls1000Zeilen) {
  const std::string liste = g.fehlerliste;
  gen::lauf_beginnen(23, g);
  g.programmname = "PROG";
  g.fehlerliste = liste;
  gen::ausgabe_setzen(gen::kAusgabeHaupt, &kAusgabe, g);
  gen::SpeicherQuellen q;
  std::vector<std::string> zeilen(1500, "#GR_NO3D");
  zeilen.push_back("ENDE:");
  q.macro("LANG", zeilen);
  const gen::Quellen r = q.routinen();
  gen::quellen_setzen(&r, g);
  gen::macro_nummer("LANG", g);
  mc::schluesselwort_tabelle(g);
  mc::macro_compiler(g);
  EXPECT_EQ(g.status, gen::kStatusOk);
  EXPECT_NE(ausgabe.find("loop0: while (go_to >= 0)"), std::string::npos);
  EXPECT_NE(ausgabe.find("if (go_to == 0 || go_to == 1)"), std::string::npos);
}

/* A program's generator state of its own: its library in memory, its
** outputs collected as text by channel. */
struct Bibliothek {
  gen::Zustand g;
  gen::SpeicherQuellen quellen;
  gen::Quellen routinen{};
  std::map<int, std::string> texte;
  gen::Ausgabe ausgaben[3];

  static int anhaengen(void* ctx, const char* t, size_t n) {
    static_cast<std::string*>(ctx)->append(t, n);
    return 0;
  }
  Bibliothek(int ziel, const std::string& name, const std::map<std::string, std::vector<std::string>>& macros) {
    gen::lauf_beginnen(ziel, g);
    g.modus = gen::kGenerieren;
    g.programmname = name;
    g.fehlerliste = testdateien::temp_pfad("zolmerr_" + name);
    for (const auto& [m, zeilen] : macros) quellen.macro(m, zeilen);
    routinen = quellen.routinen();
    gen::quellen_setzen(&routinen, g);
    for (int k : {gen::kAusgabeHaupt, gen::kAusgabeFunktion, gen::kAusgabeH2}) {
      ausgaben[k] = gen::Ausgabe{&texte[k], anhaengen, nullptr};
      gen::ausgabe_setzen(k, &ausgaben[k], g);
    }
    gen::macro_nummer("M1", g);
  }
  ~Bibliothek() { std::filesystem::remove(g.fehlerliste); }
  std::string alles() const { return texte.at(0) + "--\n" + texte.at(1) + "--\n" + texte.at(2); }
};

/* Two libraries: a C program with a user function, text constants, a
** block with labels and a macro it calls; a Java program whose labels
** outside blocks make a goto loop, with a user function of its own. */
const std::map<std::string, std::vector<std::string>> kC = {
    {"M1", {"A$ = \"Grüße\" + B$", "IF N > 1 THEN", "  GOTO L1", "L1:", "  N = FNSUM(N, M)", "ENDIF",
            "MACRO M2", "FUNCTION FNSUM(X, Y)", "  RETURN X + Y", "ENDFUNC"}},
    {"M2", {"WHILE I < 10 DO", "  I = I + 1", "  C$ = LEFT$(A$, I)", "ENDDO"}},
};
const std::map<std::string, std::vector<std::string>> kJava = {
    {"M1", {"X = 1", "ANFANG:", "X = X + FNDOPPELT(X)", "IF X < 100 THEN", "  GOTO ANFANG", "ENDIF", "MACRO M3",
            "FUNCTION FNDOPPELT(Z)", "  RETURN Z * 2", "ENDFUNC"}},
    {"M3", {"T$ = \"Ende\" + STR$(X)", "GOTO WEITER", "WEITER:"}},
};

/* What each library gives when it is compiled alone. */
std::string allein(int ziel, const std::string& name, const std::map<std::string, std::vector<std::string>>& macros) {
  Bibliothek b(ziel, name, macros);
  mc::macro_compiler(b.g);
  EXPECT_EQ(b.g.status, gen::kStatusOk) << name << ": " << testdateien::lesen(b.g.fehlerliste);
  return b.alles();
}

TEST(Nebeneinander, ZweiBibliothekenAbwechselndUebersetztGebenJedeIhreAusgabe) {
  mc::schluesselwort_tabelle(g);
  const std::string c = allein(21, "CPROG", kC);
  const std::string java = allein(23, "JPROG", kJava);
  ASSERT_NE(c.find("static int __mac2()"), std::string::npos) << c;
  ASSERT_NE(c.find("__fn1("), std::string::npos) << c;
  ASSERT_NE(java.find("loop0: while (go_to >= 0)"), std::string::npos) << java;
  ASSERT_NE(java.find("__fn1(int syncKey"), std::string::npos) << java;

  /* Macro by macro in turn, and between the steps the check of an
  ** expression on a third state, as the editor makes it while the user
  ** types. */
  Bibliothek a(21, "CPROG", kC), b(23, "JPROG", kJava);
  gen::Zustand editor;
  gen::lauf_beginnen(21, editor);
  mc::Uebersetzung* ua = mc::uebersetzung_beginnen(a.g);
  mc::Uebersetzung* ub = mc::uebersetzung_beginnen(b.g);
  int schritte = 0;
  for (bool weiter_a = true, weiter_b = true; weiter_a || weiter_b; ++schritte) {
    if (weiter_a) weiter_a = mc::uebersetzung_schritt(ua);
    int fehler = -1, spalte = -1;
    std::string text;
    mc::syntax_pruefen(editor, 2, "LEN(A$) + (", &fehler, &spalte, &text);
    EXPECT_NE(fehler, 0);
    if (weiter_b) weiter_b = mc::uebersetzung_schritt(ub);
  }
  mc::uebersetzung_beenden(ub);
  mc::uebersetzung_beenden(ua);
  EXPECT_EQ(schritte, 3);
  EXPECT_EQ(a.g.status, gen::kStatusOk);
  EXPECT_EQ(b.g.status, gen::kStatusOk);
  EXPECT_EQ(a.alles(), c);
  EXPECT_EQ(b.alles(), java);
}

}  // namespace
