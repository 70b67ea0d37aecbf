/*
** The Java emitter: the table of what the compiler writes for the Java
** targets (targets.h). Java has no goto: a macro whose labels stand
** outside blocks is one loop over the variable go_to, "loop0: while (go_to
** >= 0)", every label line closes one case of it and opens the next, and a
** GOTO sets go_to and continues the loop of the label's block; a body that
** holds a label is a loop of its own ("loopN"). A first pass over each
** macro learns its labels (marken_vorlauf).
**
**    private int __mac3(int syncKey) /" Macro: NAME "/
**    { int param = 0;
**      int go_to = 0;
**      ... the statements ...
**      return 1;
**    }
*/
#include <cstdlib>

#include "workbench/codegen/genstate.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {

bool testhilfe(const Uebersetzung& u) { return gen::option(10, u.g) == 'J' || gen::option(11, u.g) == 'J'; }

/* ------------------------------------------------------------ frame */

void macro_kopf(Uebersetzung& u, int n, const std::string& name) {
  u.g.einrueckung = 0;
  zeile_schreiben(u, " private int __mac" + std::to_string(n) + "(int syncKey) /* Macro: " + name + " */");
  if (u.g.z.zweischicht) zeile_schreiben(u, "              throws Exception");
  zeile_schreiben(u, " { int param = 0;");
  u.g.einrueckung = 3;
}

void macro_prolog(Uebersetzung& u) {
  zeile_schreiben(u, "int go_to = 0;");
  if (u.goto_emulation) {
    zeile_schreiben(u, "loop0: while (go_to >= 0)");
    zeile_schreiben(u, "{ if (go_to == 0)");
    zeile_schreiben(u, "  { ");
    u.g.einrueckung += 4;
  }
  if (u.test_an || testhilfe(u)) zeile_schreiben(u, "zolmmain.thilf_macro = macroNames[" + u.macro_nr_text + "];");
}

void macro_epilog(Uebersetzung& u) {
  if (u.goto_emulation) {
    u.g.einrueckung -= 4;
    zeile_schreiben(u, "  }");
    zeile_schreiben(u, "  break loop0;");
    zeile_schreiben(u, "}");
  }
  u.g.einrueckung = 0;
  zeile_schreiben(u, "   return 1;");
  zeile_schreiben(u, " }");
  zeile_schreiben(u, "");
}

void marke(Uebersetzung& u) {
  u.g.einrueckung -= 2;
  zeile_schreiben(u, "}");
  zeile_schreiben(u, "if (go_to == 0 || go_to == " + std::to_string(u.markennummer) + ")");
  zeile_schreiben(u, "{ go_to = 0;");
  u.g.einrueckung += 2;
}

/* The block of a label is on the path of the current block. */
bool block_umschliesst(const Uebersetzung& u, int block) {
  size_t i = 0;
  while (i <= u.blockpfad.size()) {
    const size_t s = u.blockpfad.find(';', i);
    const size_t ende = s == std::string::npos ? u.blockpfad.size() : s;
    if (std::atoi(u.blockpfad.substr(i, ende - i).c_str()) == block) return true;
    i = ende + 1;
  }
  return false;
}

/* The label's loop is continued; a label inside a block that does not hold
** the GOTO is out of its reach (270). The first pass only learns. */
int sprung(Uebersetzung& u, int nr) {
  if (u.java_durchgang == 1) return 0;
  const Marke& m = u.markentabelle[static_cast<size_t>(nr - 1)];
  if (m.definiert && !block_umschliesst(u, m.block)) {
    compiler_fehler(u, 270);
    return -1;
  }
  zeile_schreiben(u, "go_to = " + std::to_string(nr) + "; continue loop" + std::to_string(m.definiert ? m.block : 0) +
                         ";");
  return 1;
}

/* ------------------------------------------------------------ after a statement */

void sprungtest(Uebersetzung& u, bool zuweisung) {
  zeile_schreiben(u, zuweisung && u.funktion_aktuell != 0
                         ? "if (param == 0) { gotoMaske = 1; masknr = -1; return ret;}"
                         : "if (param == 0) { gotoMaske = 1; masknr = -1; return -1; }");
  zeile_schreiben(u, "else param = 0;");
}

/* ------------------------------------------------------------ blocks */

std::string schleife_oeffnen(Uebersetzung& u, int c1, int c2, int c3) {
  if (u.java_durchgang != 2 || java_marken_suchen(u, c1, c2, c3) != 1) return "";
  const std::string name = "loop" + std::to_string(u.blocknummer);
  zeile_schreiben(u, "go_to = 0;");
  zeile_schreiben(u, name + ": while (go_to >= 0)");
  zeile_schreiben(u, "{ if (go_to == 0)");
  zeile_schreiben(u, "  { ");
  u.g.einrueckung += 4;
  return name;
}

void schleife_schliessen(Uebersetzung& u, const std::string& name) {
  if (name.empty()) return;
  u.g.einrueckung -= 4;
  zeile_schreiben(u, "  }");
  zeile_schreiben(u, "  break " + name + ";");
  zeile_schreiben(u, "}");
}

std::string case_test(Uebersetzung& u, int typ, const std::string& h) {
  const std::string& wert = u.ebenen_text[0];
  if (typ != 1) return "if (" + h + " == " + wert + ")";
  return "if (zolmmain.__vgl(" + h + ",1," + wert + "))";
}

void case_zuweisung(Uebersetzung& u, const std::string& h, const std::string& selektor) {
  zeile_schreiben(u, h + " = " + selektor + ";");
}

std::string for_kopf(Uebersetzung&, const Laufvariable& l, const std::string& a, const std::string& e,
                     const std::string& s) {
  const std::string plus = !s.empty() && s[0] == '-' ? "" : "+";
  const std::string schritt = s.empty() ? "+1" : plus + s;
  if (!l.feld) {
    const std::string v = a.substr(0, a.find('=', 1));
    if (s.empty()) return "for (" + a + v + " <= " + e + ";" + v + "=" + v + "+1)";
    return "for (" + a + "zolmmain.__for((double)(" + v + "),(double)(" + e + "),(double)(" + s + "))==1;" + v +
           (l.integer ? "=(int)(" : "=(double)(") + v + schritt + "))";
  }
  /* A file field is read through its value and written back through the
  ** assignment's head (a: head + start + "));"). */
  const std::string wert = l.objekt + ".value(" + l.index + ")";
  const std::string setzen = a.substr(0, a.size() - l.start.size() - 3);
  const std::string weiter = setzen + wert + schritt + "))";
  if (s.empty()) return "for (" + a + wert + "<=(double)(" + e + ");" + weiter + ")";
  return "for (" + a + "zolmmain.__for(" + wert + ",(double)(" + e + "),(double)(" + s + "))==1;" + weiter + ")";
}

/* ------------------------------------------------------------ user functions */

const char* typname(char t) { return t == '1' ? "String" : t == '3' ? "long" : "double"; }

/* A method "__fnN(int syncKey, ...)" whose body is always a goto loop;
** the result starts as "" or 0, which a body left through a jump test
** hands back. */
void funktion(Uebersetzung& u, const Deklaration& d, const std::vector<std::string>& rumpf) {
  const gen::Funktion f = u.g.funktionen[static_cast<size_t>(d.nummer - 1)];
  const char t = f.signatur[0];
  const bool test = u.test_an || gen::option(10, u.g) == 'J';
  std::string kopf = std::string(u.g.unterprogramm ? "private " : "public ") + typname(t) + " __fn" +
                     std::to_string(d.nummer) + "(int syncKey";
  for (size_t i = 0; i < d.parameter; ++i) {
    const char pt = static_cast<char>('0' + u.g.lokale[d.lokale + i].art);
    kopf += std::string(",") + typname(pt) + " hh_" + std::to_string(d.lokale + i + 1);
  }
  u.g.einrueckung = 1;
  zeile_schreiben(u, kopf + ") /* " + f.name + " */");
  if (u.g.z.zweischicht) zeile_schreiben(u, "                     throws Exception");
  zeile_schreiben(u, "{ int param = 0;");
  u.g.einrueckung += 2;
  zeile_schreiben(u, t == '1' ? "String ret = \"\";" : t == '3' ? "long ret = 0;" : "double ret = 0;");
  for (size_t i = d.lokale + d.parameter; i < u.g.lokale.size(); ++i) {
    const gen::Lokale& l = u.g.lokale[i];
    const std::string h = "hh_" + std::to_string(i + 1);
    if (l.art == 1) {
      zeile_schreiben(u, "String " + h + "=\"\"; /* " + l.name + " */");
    } else {
      zeile_schreiben(u, (l.art == 3 ? "long   " : "double ") + h + "=0;  /* " + l.name + " */");
    }
  }
  if (test) {
    zeile_schreiben(u, "zolmmain.thilf_macro=macroNames[" + u.macro_nr_text + "];");
    zeile_schreiben(u, "zolmmain.__thilf(" + d.trace_zeile + ",115);");
  }
  zeile_schreiben(u, "int go_to = 0;");
  zeile_schreiben(u, "loop0: while (go_to >= 0)");
  zeile_schreiben(u, "{ if (go_to == 0)");
  zeile_schreiben(u, "  { ");
  const int einrueckung = u.g.einrueckung;
  u.g.einrueckung = 0;
  for (const std::string& z : rumpf) zeile_schreiben(u, z);
  u.g.einrueckung = einrueckung;
  zeile_schreiben(u, "  }");
  zeile_schreiben(u, "}");
  zeile_schreiben(u, t == '1' ? "return \"\";" : "return 0;");
  u.g.einrueckung -= 2;
  zeile_schreiben(u, "}");
}

std::string funktionsaufruf(Uebersetzung&, int nr, bool hauptprogramm) {
  return (hauptprogramm ? "mainprog.__fn" : "__fn") + std::to_string(nr) + "(syncKey";
}

std::string rueckgabe(char t, const std::string& x) {
  if (t == '1') return "if (true) return " + x + ";";
  return std::string("if (true) return ") + (t == '3' ? "(long)(" : "(double)(") + x + ");";
}

}  // namespace

const Zielformen kZielJava = {
    1, "zolmmain.", true, "", "if (zolmmain.okMap_getOk1() != 0)",
    macro_kopf, macro_prolog, macro_epilog, marke, sprung,
    sprungtest,
    schleife_oeffnen, schleife_schliessen, case_test, case_zuweisung, for_kopf, bedingung_java,
    funktion, 7, funktionsaufruf, ",", rueckgabe,
};

}  // namespace mc
