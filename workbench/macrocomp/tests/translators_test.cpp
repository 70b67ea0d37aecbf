/*
** Parts of the translators that the statements built so far do not reach
** or do not show: variable references of every kind, the small operand
** readers, the assignment's target modes for other statements, the number
** class of an expression, an expression as a condition's operand, and the
** check of one expression or variable.
*/
#include "workbench/macrocomp/targets.h"
#include "workbench/macrocomp/tests/treiberfall.h"

namespace {

using mctest::g;
using mctest::ausgabe;

class Uebersetzer : public mctest::Treiber {
 protected:
  void SetUp() override {
    Treiber::SetUp();
    q.satz(gen::kZolmdlib, gen::dlib_kopf("KUNDEN", "#TYP", 'E'));
    q.satz(gen::kZolmdlib, gen::dlib_kopf("KUNDEN", "#LEN", ' ', 40));
    q.satz(gen::kZolmdlib, gen::dlib_feld("KUNDEN", "NAME", 1, 'A', 30, 0));
    q.satz(gen::kZolmdlib, gen::dlib_feld("KUNDEN", "SALDO", 2, 'N', 8, 2));
    r = q.routinen();
    gen::quellen_setzen(&r, g);
    g.ruhig = true;
  }
  void java() {
    g.ziel = 23;
    gen::ziel_auswerten(g);
    mc::schluesselwort_tabelle(g);
  }
  /* The text variable_uebersetzen appends for the source text, or "#" and
  ** the error number. */
  std::string variable(const std::string& text, int art, int nummernmodus = 0) {
    macro({text});
    u.ebene = 0;
    u.ebenen_text[0].clear();
    fenster.clear();
    const int r = mc::variable_uebersetzen(u, art, nummernmodus);
    const size_t f = fenster.find("Fehler ");
    if (f != std::string::npos) return "#" + fenster.substr(f + 7, 3);
    return r < 0 ? "-1" : u.ebenen_text[0];
  }
  /* The text of an expression at level 0, in mode 0 or as a condition's
  ** operand after open parentheses of the condition (mode 1). */
  std::string ausdruck(const std::string& text, int modus = 0, int offen = 0) {
    macro({text});
    u.klammer_offen[0] = offen;
    u.zahlklasse[0] = 0;
    EXPECT_EQ(mc::ausdruck_uebersetzen(u, 0, modus), 1) << text;
    return u.ebenen_text[0];
  }
  /* The target of an assignment in a mode: the statement text built. */
  std::string ziel(const std::string& text, int modus, const std::string& vorher = "") {
    macro({text});
    u.anweisungstext = vorher;
    EXPECT_EQ(mc::wort_lesen(u), 1);
    EXPECT_EQ(mc::zuweisung_uebersetzen(u, modus), 1) << text;
    return u.anweisungstext;
  }
  std::string& fenster = mctest::fenster;
  gen::SpeicherQuellen q;
  gen::Quellen r{};
};

TEST_F(Uebersetzer, VariablenJeArt) {
  struct Fall {
    const char* text;
    int art;
    const char* erwartet;
  } faelle[] = {
      {"A%", 13, "h_1"},
      {"A", 13, "#257"},
      {"A$", 13, "#257"},
      {"A$", 10, "1,h_2"},
      {"A", 10, "2,&h_3"},
      {"A%", 10, "3,&h_1"},
      {"A$", 11, "h_2"},
      {"KUNDEN.NAME", 11, "d_1[1]"},
      {"KUNDEN.SALDO", 12, "d_1[2]"},
      {"KUNDEN.NAME", 1, "#243"},
      {"KUNDEN.NAME", 10, "#263"},
      {"A", 1, "#243"},
      {"A$", 2, "#191"},
      {"A$", 0, "3,0,(char *)h_2"},
      {"A", 0, "4,0,(char *)&h_3"},
      {"A%", 0, "#246"},
      {"KUNDEN.NAME", 0, "1,1,d_1[1]->p"},
      {"KUNDEN.SALDO", 4, "2,1,d_1[2]->p"},
      {"KUNDEN.SALDO", 3, "#247"},
      {"A$", 3, "#247"},
      {"KUNDEN.NAME", 4, "#191"},
      {"DATE$", 11, "#117"},
      {"LEFT$", 11, "#116"},
      {"1", 11, "#101"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(variable(f.text, f.art), f.erwartet) << f.text << " " << f.art;
}

TEST_F(Uebersetzer, FeldelementeAlsVariable) {
  gen::HvarAnfrage hv;
  hv.feld = 1;
  hv.arbeitstext = "[11][6]";
  gen::hvar_nummer("F", hv, g);
  EXPECT_EQ(variable("F(I, J + 1)", 12), "h_1[(int)(h_2)][(int)(h_3+1)]");
  EXPECT_EQ(variable("F", 12), "#143");
  EXPECT_EQ(variable("N", 12), "h_4");
  EXPECT_EQ(variable("N(1)", 12), "#139");
  g.optionen[10] = 'J';
  u.zeilennummer = 0;
  EXPECT_EQ(variable("F(2, 3)", 12), "h_1[__prf(1,\"F\",1,h_1_1,(int)(2))][__prf(1,\"F\",2,h_2_1,(int)(3))]");
}

TEST_F(Uebersetzer, JavaVariablenNachNummer) {
  java();
  gen::HvarAnfrage hv;
  hv.art = 1;
  hv.feld = 1;
  hv.arbeitstext = "[4][4]";
  gen::hvar_nummer("T$", hv, g);
  EXPECT_EQ(variable("A$", 1, 1), "2,-1");
  EXPECT_EQ(variable("T$(3)", 1, 1), "1,(int)(3)");
  EXPECT_EQ(variable("T$(3, 1)", 1, 1), "#269");
  EXPECT_EQ(variable("A$", 1, 0), "h_2");
  EXPECT_EQ(variable("N", 10), "2,h_3");
  EXPECT_EQ(variable("KUNDEN.NAME", 0), "1,1,1");
  g.lokale.push_back(gen::Lokale{"L$", 1});
  EXPECT_EQ(variable("L$", 1, 1), "#275");
  EXPECT_EQ(variable("L$", 1, 0), "hh_1");
}

TEST_F(Uebersetzer, KleineLeser) {
  macro({"12A"});
  EXPECT_EQ(mc::ziffern_lesen(u), 1);
  EXPECT_EQ(u.arbeitstext, "12");
  EXPECT_EQ(mc::zeichen_bei(u, u.spalte), 'A');
  macro({"A"});
  EXPECT_EQ(mc::ziffern_lesen(u), -1);
  EXPECT_NE(fenster.find("Fehler 237"), std::string::npos);

  macro({"STAMM.NEU, X"});
  u.ebene = 0;
  u.ebenen_text[0].clear();
  EXPECT_EQ(mc::macroname_lesen(u, 1, 1), 1);
  EXPECT_EQ(u.ebenen_text[0], "__mac1");
  EXPECT_EQ(g.macros.at(0), gen::auffuellen("STAMM.NEU", 32));
  EXPECT_EQ(mc::macroname_lesen(u, 0, 0), -1);  /* "," starts no name */
  macro({"NAME+1"});
  fenster.clear();
  EXPECT_EQ(mc::macroname_lesen(u, 0, 1), -1);
  EXPECT_NE(fenster.find("Fehler 146"), std::string::npos);
  macro({std::string(33, 'M')});
  fenster.clear();
  EXPECT_EQ(mc::macroname_lesen(u, 0, 1), -1);
  EXPECT_NE(fenster.find("Fehler 192"), std::string::npos);

  macro({"INVERSE INVERS HEADER FOO"});
  EXPECT_EQ(mc::farbattribut_nummer(u), "3");
  EXPECT_EQ(mc::farbattribut_nummer(u), "3");
  EXPECT_EQ(mc::farbattribut_nummer(u), "7");
  EXPECT_EQ(mc::farbattribut_nummer(u), "");

  EXPECT_EQ(mc::ganzzahl_text("-12"), 1);
  EXPECT_EQ(mc::ganzzahl_text(""), 1);
  EXPECT_EQ(mc::ganzzahl_text("1-2"), 0);
  EXPECT_EQ(mc::ganzzahl_text("12.5"), 0);
}

TEST_F(Uebersetzer, ZahlklasseDerEbeneNull) {
  ausdruck("I% * J%");
  EXPECT_EQ(u.zahlklasse[0], 1);
  ausdruck("I% * 123456789");
  EXPECT_EQ(u.zahlklasse[0], 1);
  ausdruck("I% * 1234567890");
  EXPECT_EQ(u.zahlklasse[0], 2);
  ausdruck("I% / J%");
  EXPECT_EQ(u.zahlklasse[0], 2);
  ausdruck("A * B");
  EXPECT_EQ(u.zahlklasse[0], 2);
}

TEST_F(Uebersetzer, OperandEinerBedingung) {
  /* The condition opened one "(" before the operand: its ")" stands
  ** behind the __plus call and is counted down. */
  EXPECT_EQ(ausdruck("A$ + B$) = C$", 1, 1), "__plus(__left(h_1,(long)(h_1->len)),__left(h_2,(long)(h_2->len)),CHNULL))");
  EXPECT_EQ(u.klammer_offen[0], 0);
  EXPECT_EQ(ausdruck("(A$ + \")\")) = C$", 1, 1), "__plus(__left(h_1,(long)(h_1->len)),__konst(t_1),CHNULL))");
  EXPECT_EQ(ausdruck("((A$ + B$)) = C$", 1, 0), "__plus(__left(h_1,(long)(h_1->len)),__left(h_2,(long)(h_2->len)),CHNULL)");
  EXPECT_EQ(ausdruck("A + 1) > 2", 1, 1), "h_3+1)");
  EXPECT_EQ(ausdruck("A + (1 > 2", 1, 0), "h_3+(1");
  EXPECT_EQ(u.klammer_offen[0], 1);
}

TEST_F(Uebersetzer, ArgumentInEigenenKlammern) {
  /* The argument's ")" stands behind the call its concatenation became. */
  macro({"(A$ + B$), 2)"});
  u.ebene = 0;
  u.ebenen_text[0] = "f(";
  ASSERT_EQ(mc::teilausdruck_uebersetzen(u, 1, 1), 1);
  EXPECT_EQ(u.ebenen_text[0], "f(__plus(__left(h_1,(long)(h_1->len)),__left(h_2,(long)(h_2->len)),CHNULL))");
  EXPECT_EQ(u.ebene, 0);
  u.zeiger_ebene = 0;
  macro({"(\"TEXT\") (A$)"});
  u.ebenen_text[0].clear();
  u.literal_roh = true;
  ASSERT_EQ(mc::teilausdruck_uebersetzen(u, 1, 1), 1);
  ASSERT_EQ(mc::teilausdruck_uebersetzen(u, 1, 1), 1);
  u.literal_roh = false;
  u.zeiger_ebene = -1;
  EXPECT_EQ(u.ebenen_text[0], "\"TEXT\")__left(h_1,(long)(h_1->len))->p)");
  /* a numeric argument at the pointer level stays a number */
  macro({"(N + 1)"});
  u.zeiger_ebene = 0;
  u.ebenen_text[0].clear();
  ASSERT_EQ(mc::teilausdruck_uebersetzen(u, 2, 1), 1);
  u.zeiger_ebene = -1;
  EXPECT_EQ(u.ebenen_text[0], "h_3+1)");
}

TEST_F(Uebersetzer, ArgumenteOhneKopie) {
  gen::HvarAnfrage hv;
  hv.feld = 1;
  hv.arbeitstext = "[5]";
  gen::hvar_nummer("F", hv, g);
  /* an external C function takes string variables as they are, and a
  ** whole array */
  u.dll_argumente = true;
  macro({"A$, F)"});
  u.ebene = 0;
  u.ebenen_text[0].clear();
  ASSERT_EQ(mc::teilausdruck_uebersetzen(u, 0, 0), 1);
  ASSERT_EQ(mc::komma_erwarten(u), 0);
  ASSERT_EQ(mc::teilausdruck_uebersetzen(u, 0, 0), 1);
  u.dll_argumente = false;
  EXPECT_EQ(u.ebenen_text[0], "h_2h_1");
  EXPECT_EQ(fenster.find("Fehler"), std::string::npos) << fenster;
  /* the arguments of a user function likewise, at their level only */
  u.funktionsargument_ebene = 1;
  macro({"A$) + B$"});
  u.ebenen_text[0].clear();
  ASSERT_EQ(mc::teilausdruck_uebersetzen(u, 1, 0), 1);
  u.funktionsargument_ebene = 0;
  EXPECT_EQ(u.ebenen_text[0], "h_2");
}

/* A C string operand is read through a copy that names the variable
** twice; whatever stands before it stays. Names of every length around
** the sixteen bytes moved at once, in a string of their own size and in
** one cut back from a longer text. */
TEST_F(Uebersetzer, TextkopieJeNamenslaenge) {
  for (size_t n = 1; n <= 40; ++n) {
    std::string name;
    for (size_t i = 0; i < n; ++i) name += static_cast<char>('a' + i % 26);
    std::string gekuerzt(64, '#');
    gekuerzt.replace(0, n, name);
    gekuerzt.resize(n);
    for (const std::string* v : {&name, &gekuerzt}) {
      std::string aus = "f(";
      EXPECT_TRUE(mc::kZielC.textkopie(aus, *v));
      EXPECT_EQ(aus, "f(__left(" + name + ",(long)(" + name + "->len))") << n;
    }
  }
}

TEST_F(Uebersetzer, ZieleFuerAndereAnweisungen) {
  EXPECT_EQ(ziel("A$ = B$", mc::kVerweis, "__lset("), "__lset(h_1");
  EXPECT_EQ(ziel("KUNDEN.NAME = B$", mc::kVerweis, "__lset("), "__lset(d_1[1]");
  EXPECT_EQ(ziel("N", mc::kInputKopf), "h_2");
  EXPECT_EQ(ziel("A$", mc::kInputKopf), "__zuwh(h_1");
  EXPECT_EQ(ziel("KUNDEN.SALDO", mc::kInputKopf), "__zuwn(d_1[2],8,2,");
  ausgabe.clear();
  EXPECT_EQ(ziel("I = 1 TO 10", mc::kForStart), "h_3= 1;");
  EXPECT_EQ(mc::zeichen_bei(u, u.spalte), 'T');
  EXPECT_EQ(ausgabe, "");
}

TEST_F(Uebersetzer, GetcharSchreibtSeineZeile) {
  g.modus = gen::kGenerieren;
  ziel("A$", mc::kGetchar);
  EXPECT_EQ(ausgabe, "__zuwh(h_1,__cget());\n");
  java();
  ausgabe.clear();
  ziel("A$", mc::kGetchar);
  EXPECT_EQ(ausgabe, "if ((h_1 = zolmmain.__cget()).equals(\"\")) return -1;\r\n");
}

TEST_F(Uebersetzer, FunktionDesHauptprogrammsAusEinemUnterprogramm) {
  /* A function the main program declared is called through mainprog in a
  ** sub-program's Java; the sub-program's own and the C call are plain. */
  g.funktionen.push_back(gen::Funktion{"FNH", "22", false});
  g.funktionen.push_back(gen::Funktion{"FNU$", "11", true});
  java();
  g.unterprogramm = true;
  EXPECT_EQ(ausdruck("FNH(1) + 2"), "mainprog.__fn1(syncKey,(double)(1))+2");
  EXPECT_EQ(ausdruck("FNU$(A$)"), "__fn2(syncKey,h_1)");
  g.unterprogramm = false;
  EXPECT_EQ(ausdruck("FNH(1)"), "__fn1(syncKey,(double)(1))");
}

TEST_F(Uebersetzer, ProgrammeAufDerProgrammliste) {
  g.programmliste.push_back(gen::Programmeintrag{"HAUPT   ", 0, ' '});
  g.aktuelles_programm = 1;
  struct Fall {
    int art;
    const char* name;
    const char* optionen; /* options 1 and 2 */
    const char* eintrag;  /* "" when nothing is added */
    int haupt;
  } faelle[] = {
      {2, "\"prog2\"", "JN", "PROG2   ", 0},        {2, "\"zwei.exe\"", "JN", "ZWEI    ", 0},
      {2, "\"prog2\"", "JN", "", 0},                /* listed already */
      {2, "\"prog3\"", "NN", "", 0},                {2, "h_1", "JN", "", 0},
      {2, "\"a/b\"", "JN", "", 0},                  {1, "unter", "NJ", "UNTER   ", 1},
      {1, "unter", "NJ", "", 0},                     {1, "neunzeich", "NJ", "", 0},
      {1, "prog2", "NJ", "PROG2   ", 1}, /* called, not chained: another owner */
  };
  for (const Fall& f : faelle) {
    g.optionen[0] = f.optionen[0];
    g.optionen[1] = f.optionen[1];
    const size_t vorher = g.programmliste.size();
    EXPECT_EQ(mc::programm_merken(u, f.art, f.name), 1);
    if (*f.eintrag == 0) {
      EXPECT_EQ(g.programmliste.size(), vorher) << f.name;
      continue;
    }
    ASSERT_EQ(g.programmliste.size(), vorher + 1) << f.name;
    EXPECT_EQ(g.programmliste.back().name, f.eintrag);
    EXPECT_EQ(g.programmliste.back().haupt, f.haupt) << f.name;
  }
}

TEST_F(Uebersetzer, FehlerblockDerNichtFolgenMuss) {
  /* Without the duty to follow, an ON that starts another statement stays
  ** for it; "ON ERROR END" is taken. */
  struct Fall {
    const char* zeile;
    int pflicht;
    int ergebnis;
    char danach; /* the character at the scan position afterwards */
  } faelle[] = {
      {"ON F5 MACRO ERROR", 0, 1, 'O'}, {"ON F5 MACRO X", 0, 1, 'O'}, {"ON ERROR END X", 0, 1, 'X'},
      {"N = 1", 0, 1, 'N'},             {"N = 1", 1, -1, 'N'},        {"ON F5", 1, -1, 'F'},
  };
  for (const Fall& f : faelle) {
    macro({f.zeile});
    fenster.clear();
    EXPECT_EQ(mc::fehlerblock_uebersetzen(u, f.pflicht), f.ergebnis) << f.zeile;
    mc::naechstes_zeichen(u);
    EXPECT_EQ(u.zeichen, f.danach) << f.zeile;
    EXPECT_EQ(fenster.find("Fehler") != std::string::npos, f.ergebnis < 0) << f.zeile << fenster;
  }
}

TEST_F(Uebersetzer, PruefungEinesAusdrucksOderEinerVariablen) {
  struct Fall {
    int art;
    const char* text;
    int fehler, spalte;
  } faelle[] = {
      {1, "A$ + \"X\"", 0, 0}, {2, "A * (B - 1)", 0, 0}, {2, "A +", 105, 3},  {2, "A B", 999, 2},
      {1, "A", 107, 0},        {3, "A$", 0, 0},          {3, "N", 255, 0},     {4, "A$", 191, 0},
      {4, "N(1)", 0, 0},       {3, "A$ X", 999, 3},      {2, "(A + 1", 104, 6},
  };
  for (const Fall& f : faelle) {
    int fehler = -1, spalte = -1;
    std::string text;
    mc::syntax_pruefen(g, f.art, f.text, &fehler, &spalte, &text);
    EXPECT_EQ(fehler, f.fehler) << f.text << " " << text;
    if (f.fehler != 0) {
      EXPECT_EQ(spalte, f.spalte) << f.text;
    }
  }
}

/* The editor checks expressions one after the other on one state while
** its user changes the descriptions: a field is checked as it is described
** now, never as an earlier check read it. */
TEST_F(Uebersetzer, PruefungFolgtDerGeaendertenBeschreibung) {
  const struct {
    char typ;
    int fehler;
  } faelle[] = {{'N', 107}, {'A', 0}, {'N', 107}};
  for (const auto& f : faelle) {
    std::vector<std::string>& dlib = q.saetze[gen::kZolmdlib];
    dlib.back() = gen::dlib_feld("KUNDEN", "SALDO", 2, f.typ, 8, f.typ == 'N' ? 2 : 0);
    int fehler = -1, spalte = -1;
    std::string text;
    mc::syntax_pruefen(g, 1, "KUNDEN.SALDO", &fehler, &spalte, &text);
    EXPECT_EQ(fehler, f.fehler) << "SALDO of type " << f.typ << ": " << text;
  }
}

TEST_F(Uebersetzer, DateiereignisseJeDateinummer) {
  /* The event numbers of a file's READ, WRITE, DELETE and BEGIN_READ are
  ** the ones the run time's file table raises, in each of the number
  ** ranges of the files (up to 40, up to 50, up to 100, above 100). */
  g.modus = gen::kGenerieren;
  for (int i = 1; i <= 101; ++i) {
    g.dateien.push_back(gen::Datei{gen::auffuellen("F" + std::to_string(i), 8), 'E', 40, std::string(64, ' '), ' ', 0});
  }
  gen::macro_nummer(gen::auffuellen("X", 32), g);
  struct Fall {
    const char* zeile;
    int ereignis;
  } faelle[] = {
      {"ON READ(F1) MACRO X", 1},           {"ON WRITE(F40) MACRO X", 90},     {"ON WRITE(F41) MACRO X", 200},
      {"ON DELETE(F40) MACRO X", 179},      {"ON DELETE(F50) MACRO X", 219},   {"ON BEGIN_READ(F50) MACRO X", 274},
      {"ON READ(F55) MACRO X", 281},        {"ON WRITE(F55) MACRO X", 331},    {"ON DELETE(F55) MACRO X", 381},
      {"ON BEGIN_READ(F55) MACRO X", 431},  {"ON READ(F101) MACRO X", 497},    {"ON WRITE(F101) MACRO X", 647},
      {"ON DELETE(F101) MACRO X", 797},     {"ON BEGIN_READ(F101) MACRO X", 947},
  };
  for (const Fall& f : faelle) {
    macro({f.zeile});
    ASSERT_EQ(mc::wort_lesen(u), 1);
    ausgabe.clear();
    EXPECT_EQ(mc::on_uebersetzen(u, mc::kON), 1) << f.zeile << fenster;
    const std::string n = std::to_string(f.ereignis);
    EXPECT_NE(ausgabe.find("gfunkma[" + n + "]=__macros; gfunknr[" + n + "]="), std::string::npos) << f.zeile << ": "
                                                                                                   << ausgabe;
  }
}

TEST_F(Uebersetzer, UnterprogrammAendertKeineNurLeseDatei) {
  /* In a sub-program being generated, WRITE, DELETE and REORG of a file
  ** that the main program opens read-only stop the generation with the
  ** read-only message and write nothing; reading is allowed, and so is a
  ** file the main program writes. Checking macros alone tests nothing. */
  g.unterprogramm = true;
  g.dateien.push_back(gen::Datei{"KUNDEN  ", 'E', 40, std::string(64, ' '), 'R', 0});
  g.dateien.push_back(gen::Datei{"LAGER   ", 'E', 40, std::string(64, ' '), ' ', 0});
  struct Fall {
    const char* zeile;
    int modus;
    bool gestoppt;
  } faelle[] = {
      {"WRITE KUNDEN ON ERROR END", gen::kGenerieren, true},   {"DELETE KUNDEN ON ERROR END", gen::kGenerieren, true},
      {"REORG KUNDEN ON ERROR END", gen::kGenerieren, true},   {"READ KUNDEN ON ERROR END", gen::kGenerieren, false},
      {"WRITE LAGER ON ERROR END", gen::kGenerieren, false},   {"REORG KUNDEN ON ERROR END", gen::kNurPruefen, false},
  };
  for (const Fall& f : faelle) {
    g.modus = f.modus;
    g.status = gen::kStatusOk;
    macro({f.zeile});
    ASSERT_EQ(mc::wort_lesen(u), 1);
    ausgabe.clear();
    fenster.clear();
    const int code = mc::wort_code(u);
    EXPECT_EQ(mc::dateianweisung_uebersetzen(u, code), f.gestoppt ? -1 : 1) << f.zeile;
    EXPECT_EQ(g.status, f.gestoppt ? gen::kStatusFehler : gen::kStatusOk) << f.zeile;
    if (f.modus == gen::kGenerieren) {
      EXPECT_EQ(ausgabe.empty(), f.gestoppt) << f.zeile << ": " << ausgabe;
    }
    EXPECT_EQ(fenster.find("Read-Only: KUNDEN") != std::string::npos, f.gestoppt) << f.zeile << ": " << fenster;
  }
  /* read by READ, then written by the REORG of the check */
  EXPECT_EQ(g.dateien[0].benutzt, 2);
  EXPECT_EQ(g.dateien[1].benutzt, 2);
}

}  // namespace
