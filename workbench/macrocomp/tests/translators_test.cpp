/*
** Parts of the translators that the statements built so far do not reach
** or do not show: variable references of every kind, the small operand
** readers, the assignment's target modes for other statements, the number
** class of an expression, an expression as a condition's operand, and the
** check of one expression or variable.
*/
#include "workbench/macrocomp/tests/treiberfall.h"

namespace {

using gen::g;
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
    gen::quellen_setzen(&r);
    g.ruhig = true;
  }
  void java() {
    g.ziel = 23;
    gen::ziel_auswerten();
    mc::schluesselwort_tabelle();
  }
  /* The text variable_uebersetzen appends for the source text, or "#" and
  ** the error number. */
  std::string variable(const std::string& text, int art, int nummernmodus = 0) {
    macro({text});
    mc::ebene = 0;
    mc::ebenen_text[0].clear();
    fenster.clear();
    const int r = mc::variable_uebersetzen(art, nummernmodus);
    const size_t f = fenster.find("Fehler ");
    if (f != std::string::npos) return "#" + fenster.substr(f + 7, 3);
    return r < 0 ? "-1" : mc::ebenen_text[0];
  }
  /* The text of an expression at level 0, in mode 0 or as a condition's
  ** operand after open parentheses of the condition (mode 1). */
  std::string ausdruck(const std::string& text, int modus = 0, int offen = 0) {
    macro({text});
    mc::klammer_offen[0] = offen;
    mc::zahlklasse[0] = 0;
    EXPECT_EQ(mc::ausdruck_uebersetzen(0, modus), 1) << text;
    return mc::ebenen_text[0];
  }
  /* The target of an assignment in a mode: the statement text built. */
  std::string ziel(const std::string& text, int modus, const std::string& vorher = "") {
    macro({text});
    mc::anweisungstext = vorher;
    EXPECT_EQ(mc::wort_lesen(), 1);
    EXPECT_EQ(mc::zuweisung_uebersetzen(modus), 1) << text;
    return mc::anweisungstext;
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
  g.hv = gen::HvarAnfrage{};
  g.hv.feld = 1;
  g.hv.arbeitstext = "[11][6]";
  gen::hvar_nummer("F");
  EXPECT_EQ(variable("F(I, J + 1)", 12), "h_1[(int)(h_2)][(int)(h_3+1)]");
  EXPECT_EQ(variable("F", 12), "#143");
  EXPECT_EQ(variable("N", 12), "h_4");
  EXPECT_EQ(variable("N(1)", 12), "#139");
  g.optionen[10] = 'J';
  mc::zeilennummer = 0;
  EXPECT_EQ(variable("F(2, 3)", 12), "h_1[__prf(1,\"F\",1,h_1_1,(int)(2))][__prf(1,\"F\",2,h_2_1,(int)(3))]");
}

TEST_F(Uebersetzer, JavaVariablenNachNummer) {
  java();
  g.hv = gen::HvarAnfrage{};
  g.hv.art = 1;
  g.hv.feld = 1;
  g.hv.arbeitstext = "[4][4]";
  gen::hvar_nummer("T$");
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
  EXPECT_EQ(mc::ziffern_lesen(), 1);
  EXPECT_EQ(mc::arbeitstext, "12");
  EXPECT_EQ(mc::zeichen_bei(mc::spalte), 'A');
  macro({"A"});
  EXPECT_EQ(mc::ziffern_lesen(), -1);
  EXPECT_NE(fenster.find("Fehler 237"), std::string::npos);

  macro({"STAMM.NEU, X"});
  mc::ebene = 0;
  mc::ebenen_text[0].clear();
  EXPECT_EQ(mc::macroname_lesen(1, 1), 1);
  EXPECT_EQ(mc::ebenen_text[0], "__mac1");
  EXPECT_EQ(g.macros.at(0), gen::auffuellen("STAMM.NEU", 32));
  EXPECT_EQ(mc::macroname_lesen(0, 0), -1);  /* "," starts no name */
  macro({"NAME+1"});
  fenster.clear();
  EXPECT_EQ(mc::macroname_lesen(0, 1), -1);
  EXPECT_NE(fenster.find("Fehler 146"), std::string::npos);
  macro({std::string(33, 'M')});
  fenster.clear();
  EXPECT_EQ(mc::macroname_lesen(0, 1), -1);
  EXPECT_NE(fenster.find("Fehler 192"), std::string::npos);

  macro({"INVERSE INVERS HEADER FOO"});
  EXPECT_EQ(mc::farbattribut_nummer(), "3");
  EXPECT_EQ(mc::farbattribut_nummer(), "3");
  EXPECT_EQ(mc::farbattribut_nummer(), "7");
  EXPECT_EQ(mc::farbattribut_nummer(), "");

  EXPECT_EQ(mc::ganzzahl_text("-12"), 1);
  EXPECT_EQ(mc::ganzzahl_text(""), 1);
  EXPECT_EQ(mc::ganzzahl_text("1-2"), 0);
  EXPECT_EQ(mc::ganzzahl_text("12.5"), 0);
}

TEST_F(Uebersetzer, ZahlklasseDerEbeneNull) {
  ausdruck("I% * J%");
  EXPECT_EQ(mc::zahlklasse[0], 1);
  ausdruck("I% * 123456789");
  EXPECT_EQ(mc::zahlklasse[0], 1);
  ausdruck("I% * 1234567890");
  EXPECT_EQ(mc::zahlklasse[0], 2);
  ausdruck("I% / J%");
  EXPECT_EQ(mc::zahlklasse[0], 2);
  ausdruck("A * B");
  EXPECT_EQ(mc::zahlklasse[0], 2);
}

TEST_F(Uebersetzer, OperandEinerBedingung) {
  /* The condition opened one "(" before the operand: its ")" stands
  ** behind the __plus call and is counted down. */
  EXPECT_EQ(ausdruck("A$ + B$) = C$", 1, 1), "__plus(__left(h_1,(long)(h_1->len)),__left(h_2,(long)(h_2->len)),CHNULL))");
  EXPECT_EQ(mc::klammer_offen[0], 0);
  EXPECT_EQ(ausdruck("(A$ + \")\")) = C$", 1, 1), "__plus(__left(h_1,(long)(h_1->len)),__konst(t_1),CHNULL))");
  EXPECT_EQ(ausdruck("((A$ + B$)) = C$", 1, 0), "__plus(__left(h_1,(long)(h_1->len)),__left(h_2,(long)(h_2->len)),CHNULL)");
  EXPECT_EQ(ausdruck("A + 1) > 2", 1, 1), "h_3+1)");
  EXPECT_EQ(ausdruck("A + (1 > 2", 1, 0), "h_3+(1");
  EXPECT_EQ(mc::klammer_offen[0], 1);
}

TEST_F(Uebersetzer, ArgumentInEigenenKlammern) {
  /* The argument's ")" stands behind the call its concatenation became. */
  macro({"(A$ + B$), 2)"});
  mc::ebene = 0;
  mc::ebenen_text[0] = "f(";
  ASSERT_EQ(mc::teilausdruck_uebersetzen(1, 1), 1);
  EXPECT_EQ(mc::ebenen_text[0], "f(__plus(__left(h_1,(long)(h_1->len)),__left(h_2,(long)(h_2->len)),CHNULL))");
  EXPECT_EQ(mc::ebene, 0);
  mc::zeiger_ebene = 0;
  macro({"(\"TEXT\") (A$)"});
  mc::ebenen_text[0].clear();
  mc::literal_roh = true;
  ASSERT_EQ(mc::teilausdruck_uebersetzen(1, 1), 1);
  ASSERT_EQ(mc::teilausdruck_uebersetzen(1, 1), 1);
  mc::literal_roh = false;
  mc::zeiger_ebene = -1;
  EXPECT_EQ(mc::ebenen_text[0], "\"TEXT\")__left(h_1,(long)(h_1->len))->p)");
  /* a numeric argument at the pointer level stays a number */
  macro({"(N + 1)"});
  mc::zeiger_ebene = 0;
  mc::ebenen_text[0].clear();
  ASSERT_EQ(mc::teilausdruck_uebersetzen(2, 1), 1);
  mc::zeiger_ebene = -1;
  EXPECT_EQ(mc::ebenen_text[0], "h_3+1)");
}

TEST_F(Uebersetzer, ArgumenteOhneKopie) {
  g.hv = gen::HvarAnfrage{};
  g.hv.feld = 1;
  g.hv.arbeitstext = "[5]";
  gen::hvar_nummer("F");
  /* an external C function takes string variables as they are, and a
  ** whole array */
  mc::dll_argumente = true;
  macro({"A$, F)"});
  mc::ebene = 0;
  mc::ebenen_text[0].clear();
  ASSERT_EQ(mc::teilausdruck_uebersetzen(0, 0), 1);
  ASSERT_EQ(mc::komma_erwarten(), 0);
  ASSERT_EQ(mc::teilausdruck_uebersetzen(0, 0), 1);
  mc::dll_argumente = false;
  EXPECT_EQ(mc::ebenen_text[0], "h_2h_1");
  EXPECT_EQ(fenster.find("Fehler"), std::string::npos) << fenster;
  /* the arguments of a user function likewise, at their level only */
  mc::funktionsargument_ebene = 1;
  macro({"A$) + B$"});
  mc::ebenen_text[0].clear();
  ASSERT_EQ(mc::teilausdruck_uebersetzen(1, 0), 1);
  mc::funktionsargument_ebene = 0;
  EXPECT_EQ(mc::ebenen_text[0], "h_2");
}

TEST_F(Uebersetzer, ZieleFuerAndereAnweisungen) {
  EXPECT_EQ(ziel("A$ = B$", mc::kVerweis, "__lset("), "__lset(h_1");
  EXPECT_EQ(ziel("KUNDEN.NAME = B$", mc::kVerweis, "__lset("), "__lset(d_1[1]");
  EXPECT_EQ(ziel("N", mc::kInputKopf), "h_2");
  EXPECT_EQ(ziel("A$", mc::kInputKopf), "__zuwh(h_1");
  EXPECT_EQ(ziel("KUNDEN.SALDO", mc::kInputKopf), "__zuwn(d_1[2],8,2,");
  ausgabe.clear();
  EXPECT_EQ(ziel("I = 1 TO 10", mc::kForStart), "h_3= 1;");
  EXPECT_EQ(mc::zeichen_bei(mc::spalte), 'T');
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
    mc::syntax_pruefen(f.art, f.text, &fehler, &spalte, &text);
    EXPECT_EQ(fehler, f.fehler) << f.text << " " << text;
    if (f.fehler != 0) {
      EXPECT_EQ(spalte, f.spalte) << f.text;
    }
  }
}

}  // namespace
