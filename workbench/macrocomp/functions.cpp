/*
** User functions: FUNCTION FNname(parameters) ... RETURN x ENDFUNC, and the
** call FNname(arguments) inside an expression.
**
** A function is number n of the generator's function table, which keeps
** per function its name and its signature: the return type, then one
** character per parameter ("1" string, "2" number, "3" integer); a blank in
** front marks a function that was called but not yet declared, whose
** parameter types the call gave. It becomes the C function (Java method)
** "__fn" + n, written to the function output once its body is translated:
**
**   STRING __fn1(hh_1,hh_2)     the name FNA$ in a comment; static in
**   STRING hh_1;                a sub-program; the parameters X$, N
**   double hh_2;
**   { STRING ret=pnull;
**   STRING hh_3;                a variable T$ of the body
**   int hfrei=hilf_frei;
**   fu_flag++; fu_frei=hfrei;
**   hh_3=__hinit(1);
**   ... the body, RETURN as "ret=__string(s); goto e99;" ...
**   e99: fu_flag--;
**        free(hh_3->p);
**        free(hh_3);
**   return ret;
**   }
**
** The body's variables are locals "hh_" + number (the helper-variable
** lookup makes every plain variable of a body a local of it); its labels
** are its own. In Java the body is always a goto loop.
**
** The result starts as the empty string or 0, so a body that leaves through
** a jump test (e99) before its RETURN hands back a value, never an
** undefined one. The temporaries mark of the body is taken from hfrei (the
** same value as hilf_frei there), so hfrei is used in every function: a
** body without temporaries would otherwise leave it unused, which -Wall
** reports in the generated program.
**
** A call of a declared function passes each argument with the parameter's
** type ("(double)(" ... ")", "(long)(" ... ")"); the first call of an
** undeclared one records the types it passes. String variables are passed
** as they are, not copied, in both cases.
*/
#include <map>
#include <utility>

#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/state.h"

namespace mc {

namespace {

using gen::g;

constexpr size_t kFunktionsgrenze = 499;

/* The labels a Java body had in the first pass, by the place of its
** FUNCTION statement, so that the writing pass knows their blocks before
** their lines (a GOTO may name a label of an inner block ahead). */
std::map<std::pair<int, int>, std::vector<Marke>> java_funktionsmarken;
int java_funktionsmarken_macro = 0;

int funktion_suchen(const std::string& name) {
  for (size_t i = 0; i < g.funktionen.size(); ++i) {
    if (g.funktionen[i].name == name) return static_cast<int>(i) + 1;
  }
  return 0;
}

int funktion_registrieren(const std::string& name) {
  if (g.funktionen.size() >= kFunktionsgrenze) {
    gen::piep();
    gen::gen_fehler("Mehr als 500 Funktionen");
    g.status = gen::kStatusFehler;
    return -1;
  }
  g.funktionen.push_back(gen::Funktion{name, " ", g.unterprogramm});
  return static_cast<int>(g.funktionen.size());
}

/* The type character of the name just read: "1" string, "3" integer, "2". */
char typ_zeichen() { return wortart == kStringvariable ? '1' : wort_integer ? '3' : '2'; }

/* The name just read is a string or numeric variable name, no reserved
** word and no file field (else the error). */
int variablenname(int fehler) {
  if (wortart == kReserviert) return fehler_melden(116);
  if ((wortart != kStringvariable && wortart != kNumvariable) || wort_index == 1) return fehler_melden(fehler);
  return 1;
}

const char* c_typ(char t) { return t == '1' ? "STRING" : t == '3' ? "long" : "double"; }
const char* java_typ(char t) { return t == '1' ? "String" : t == '3' ? "long" : "double"; }

/* What a declaration changes and puts back when it ends. */
struct Deklaration {
  size_t lokale = g.lokale.size();
  size_t marken = markentabelle.size();
  std::string pfad = blockpfad;
  int lokal_basis = g.lokal_basis;
  int einrueckung = g.einrueckung;
  int nummer = 0;
  bool aufgerufen = false; /* called before its declaration */
  size_t parameter = 0;
  std::string trace_zeile = zeilennummer_text;
  std::pair<int, int> ort{zeilennummer, spalte};
};

/* The parameter list after "(" (steps 5 and 8 of a declaration). */
int parameter_lesen(Deklaration& d) {
  const std::string vorher = g.funktionen[static_cast<size_t>(d.nummer - 1)].signatur;
  if (naechstes_zeichen() == 1 && zeichen == ')') {
    ++spalte;
  } else {
    for (;;) {
      if (name_erwarten() < 0) return -1;
      if (keine_reservierte_variable() < 0) return -1;
      if (variablenname(155) < 0) return -1;
      for (size_t i = d.lokale; i < g.lokale.size(); ++i) {
        if (g.lokale[i].name == wort) return fehler_melden(216);
      }
      const char t = typ_zeichen();
      if (lokale_anlegen(wort, t - '0') < 0) return -1;
      ++d.parameter;
      if (d.aufgerufen) {
        if (vorher.size() <= d.parameter) return fehler_melden(221);
        if (vorher[d.parameter] != t) return fehler_melden(220);
      }
      if (naechstes_zeichen() == 1 && (zeichen == ',' || zeichen == ')')) {
        ++spalte;
        if (zeichen == ')') break;
        continue;
      }
      fehlerspalte = spalte;
      return fehler_melden(153);
    }
  }
  if (d.aufgerufen && vorher.size() > d.parameter + 1) return fehler_melden(221);
  return 1;
}

/* Writes the function to the function output (generation mode). */
void funktion_schreiben(const Deklaration& d, const std::vector<std::string>& rumpf) {
  const gen::Funktion f = g.funktionen[static_cast<size_t>(d.nummer - 1)];
  const bool java = java_ziel();
  const char t = f.signatur[0];
  const bool test = test_an || gen::option(10) == 'J';
  const int vorher = gen::ausgabe_waehlen(gen::kAusgabeFunktion);
  std::string kopf = std::string(g.unterprogramm ? (java ? "private " : "static ") : (java ? "public " : "")) +
                     (java ? java_typ(t) : c_typ(t)) + " __fn" + std::to_string(d.nummer) + "(" +
                     (java ? "int syncKey" : "");
  for (size_t i = 0; i < d.parameter; ++i) {
    const std::string h = "hh_" + std::to_string(d.lokale + i + 1);
    const char pt = static_cast<char>('0' + g.lokale[d.lokale + i].art);
    kopf += std::string(i > 0 || java ? "," : "") + (java ? std::string(java_typ(pt)) + " " : "") + h;
  }
  g.einrueckung = java ? 1 : 0;
  gen::zeile_schreiben(kopf + ") /* " + f.name + " */");
  if (java) {
    if (g.z.zweischicht) gen::zeile_schreiben("                     throws Exception");
    gen::zeile_schreiben("{ int param = 0;");
    g.einrueckung += 2;
    gen::zeile_schreiben(t == '1' ? "String ret = \"\";" : t == '3' ? "long ret = 0;" : "double ret = 0;");
  } else {
    for (size_t i = 0; i < d.parameter; ++i) {
      const gen::Lokale& p = g.lokale[d.lokale + i];
      const char* typ = p.art == 1 ? "STRING " : p.art == 3 ? "long   " : "double ";
      gen::zeile_schreiben(typ + std::string("hh_") + std::to_string(d.lokale + i + 1) + "; /* " + p.name + " */");
    }
    gen::zeile_schreiben(t == '1' ? "{ STRING ret=pnull;" : t == '3' ? "{ long ret=0;" : "{ double ret=0;");
  }
  std::vector<std::string> texte; /* the string locals that are no parameters */
  for (size_t i = d.lokale + d.parameter; i < g.lokale.size(); ++i) {
    const gen::Lokale& l = g.lokale[i];
    const std::string h = "hh_" + std::to_string(i + 1);
    if (l.art == 1) {
      gen::zeile_schreiben((java ? "String " + h + "=\"\"; /* " : "STRING " + h + ";    /* ") + l.name + " */");
      texte.push_back(h);
    } else {
      gen::zeile_schreiben((l.art == 3 ? "long   " : "double ") + h + "=0;  /* " + l.name + " */");
    }
  }
  if (!java) gen::zeile_schreiben("int hfrei=hilf_frei;");
  if (test) {
    if (java) {
      gen::zeile_schreiben("zolmmain.thilf_macro=macroNames[" + macro_nr_text + "];");
      gen::zeile_schreiben("zolmmain.__thilf(" + d.trace_zeile + ",115);");
    } else {
      gen::zeile_schreiben("char sich_macro[33];");
      gen::zeile_schreiben("strcpy(sich_macro,macro);");
      gen::zeile_schreiben("strcpy(macro,macname[" + macro_nr_text + "]);");
      gen::zeile_schreiben("__thilf(" + d.trace_zeile + ",115);");
    }
  }
  if (java) {
    gen::zeile_schreiben("int go_to = 0;");
    gen::zeile_schreiben("loop0: while (go_to >= 0)");
    gen::zeile_schreiben("{ if (go_to == 0)");
    gen::zeile_schreiben("  { ");
  } else {
    gen::zeile_schreiben("fu_flag++; fu_frei=hfrei;");
    for (const std::string& h : texte) gen::zeile_schreiben(h + "=__hinit(1);");
  }
  const int einrueckung = g.einrueckung;
  g.einrueckung = 0;
  for (const std::string& z : rumpf) gen::zeile_schreiben(z);
  g.einrueckung = einrueckung;
  if (java) {
    gen::zeile_schreiben("  }");
    gen::zeile_schreiben("}");
    gen::zeile_schreiben(t == '1' ? "return \"\";" : "return 0;");
    g.einrueckung -= 2;
  } else {
    gen::zeile_schreiben("e99: fu_flag--;");
    if (test) gen::zeile_schreiben("strcpy(macro,sich_macro);");
    for (const std::string& h : texte) {
      gen::zeile_schreiben("     free(" + h + "->p);");
      gen::zeile_schreiben("     free(" + h + ");");
    }
    gen::zeile_schreiben("return ret;");
  }
  gen::zeile_schreiben("}");
  gen::zeilen_flush(gen::kAusgabeFunktion);
  gen::ausgabe_waehlen(vorher);
}

/* The body up to ENDFUNC, and the checks of its end and its labels. */
int rumpf_uebersetzen(Deklaration& d) {
  const bool schreiben = g.modus == gen::kGenerieren;
  if (schreiben) gen::zeilen_flush(gen::kAusgabeHaupt);
  g.funktionsrumpf = schreiben;
  g.lokale_aktiv = true;
  g.lokal_basis = static_cast<int>(d.lokale);
  marken_basis = static_cast<int>(d.marken);
  g.einrueckung = java_ziel() ? 7 : 0;
  if (java_ziel() && java_durchgang == 2) {
    const auto it = java_funktionsmarken.find(d.ort);
    if (it != java_funktionsmarken.end()) markentabelle.insert(markentabelle.end(), it->second.begin(), it->second.end());
  }
  const int r = block_uebersetzen();
  if (r != 1 || wort_code() != kENDFUNC) {
    fehlerspalte = spalte;
    return fehler_melden(218);
  }
  if (blockende_code != kRETURN) return fehler_melden(224);
  for (size_t i = d.marken; i < markentabelle.size(); ++i) {
    if (markentabelle[i].definiert) continue;
    wort = markentabelle[i].name;
    return fehler_melden(226);
  }
  if (java_ziel() && java_durchgang == 1) {
    java_funktionsmarken[d.ort].assign(markentabelle.begin() + static_cast<long>(d.marken), markentabelle.end());
  }
  g.funktionsrumpf = false;
  const std::vector<std::string> zeilen = gen::funktionsrumpf_nehmen();
  if (schreiben) funktion_schreiben(d, zeilen);
  return 1;
}

/* Steps 4 to 13 of a declaration. */
int deklarieren(Deklaration& d) {
  if (naechstes_zeichen() != 1) return fehler_melden(142);
  fehlerspalte = spalte;
  if (im_block || funktion_aktuell != 0) return fehler_melden(219);
  if (name_erwarten() < 0) return -1;
  if (!beginnt_mit(wort, "FN")) return fehler_melden(214);
  if (variablenname(215) < 0) return -1;
  const std::string name = wort;
  const char rueckgabe = typ_zeichen();
  if (klammer_auf_erwarten() < 0) return -1;
  d.nummer = funktion_suchen(name);
  if (d.nummer > 0 && g.funktionen[static_cast<size_t>(d.nummer - 1)].signatur[0] != ' ') {
    return fehler_melden(217);
  }
  d.aufgerufen = d.nummer > 0;
  if (d.nummer == 0 && (d.nummer = funktion_registrieren(name)) < 0) return -1;
  funktion_aktuell = d.nummer;
  if (parameter_lesen(d) < 0) return -1;
  std::string& signatur = g.funktionen[static_cast<size_t>(d.nummer - 1)].signatur;
  signatur.resize(1);
  signatur[0] = rueckgabe;
  for (size_t i = 0; i < d.parameter; ++i) signatur += static_cast<char>('0' + g.lokale[d.lokale + i].art);
  return rumpf_uebersetzen(d);
}

/* The arguments of a call after "(" for the signature of a known function
** (its first character is the return type or the blank). */
int argumente_nach_signatur(const std::string& signatur) {
  const bool java = java_ziel();
  for (size_t i = 1; i < signatur.size(); ++i) {
    if (java && i == 1) ausgabe_anhaengen(",");
    if (signatur[i] == '1') {
      if (teilausdruck_uebersetzen(1, 0) < 0) return -1;
    } else {
      ausgabe_anhaengen(signatur[i] == '3' ? "(long)(" : "(double)(");
      if (teilausdruck_uebersetzen(2, 0) < 0) return -1;
      ausgabe_anhaengen(")");
    }
    if (i + 1 == signatur.size()) break;
    const bool da = naechstes_zeichen() == 1;
    fehlerspalte = spalte;
    if (da && zeichen == ')') return fehler_melden(221);
    if (!da || zeichen != ',') return fehler_melden(153);
    ++spalte;
    ausgabe_anhaengen(",");
  }
  return 1;
}

/* The arguments of the first call of an undeclared function: each of its
** own type, which the signature records ("3" for an integer value, passed
** as "(long)(" ... ")"). */
int argumente_erfassen(std::string* signatur) {
  if (naechstes_zeichen() == 1 && zeichen == ')') return 1;
  if (java_ziel()) ausgabe_anhaengen(",");
  for (;;) {
    const size_t anfang = ebenen_text[ebene].size();
    if (teilausdruck_uebersetzen(0, 0) < 0) return -1;
    char t = ebenen_typ[ebene + 1] == 1 ? '1' : zahlklasse[ebene + 1] == 1 ? '3' : '2';
    if (t == '3') {
      ebenen_text[ebene].insert(anfang, "(long)(");
      ausgabe_anhaengen(")");
    }
    *signatur += t;
    const bool da = naechstes_zeichen() == 1;
    if (da && zeichen == ')') return 1;
    if (!da || zeichen != ',') {
      fehlerspalte = spalte;
      return fehler_melden(153);
    }
    ++spalte;
    ausgabe_anhaengen(",");
  }
}

}  // namespace

int funktion_deklarieren(int) {
  if (java_funktionsmarken_macro != macro_nr) {
    java_funktionsmarken.clear();
    java_funktionsmarken_macro = macro_nr;
  }
  Deklaration d;
  blockpfad = "0";
  const int r = deklarieren(d);
  if (r < 0) {
    g.funktionsrumpf = false;
    gen::funktionsrumpf_nehmen();
  }
  blockpfad = d.pfad;
  g.lokale.resize(d.lokale);
  g.lokale_aktiv = false;
  g.lokal_basis = d.lokal_basis;
  g.einrueckung = d.einrueckung;
  if (markentabelle.size() > d.marken) markentabelle.resize(d.marken);
  marken_basis = 0;
  funktion_aktuell = 0;
  return r;
}

int funktion_aufrufen() {
  hilf_frei_ruecksetzen = true;
  if (variablenname(215) < 0) return -1;
  const std::string name = wort;
  if (klammer_auf_erwarten() < 0) return -1;
  const bool java = java_ziel();
  const int vorher = funktionsargument_ebene;
  funktionsargument_ebene = ebene + 1;
  int nr = funktion_suchen(name);
  int r;
  if (nr > 0) {
    const gen::Funktion f = g.funktionen[static_cast<size_t>(nr - 1)];
    if (java && g.unterprogramm && !f.unterprogramm) ausgabe_anhaengen("mainprog.");
    ausgabe_anhaengen("__fn" + std::to_string(nr) + (java ? "(syncKey" : "("));
    r = argumente_nach_signatur(f.signatur);
  } else {
    if ((nr = funktion_registrieren(name)) < 0) return -1;
    ausgabe_anhaengen("__fn" + std::to_string(nr) + (java ? "(syncKey" : "("));
    std::string signatur = " ";
    r = argumente_erfassen(&signatur);
    if (r < 0 && static_cast<size_t>(nr) == g.funktionen.size()) {
      g.funktionen.pop_back();
    } else {
      g.funktionen[static_cast<size_t>(nr - 1)].signatur = signatur;
    }
  }
  funktionsargument_ebene = vorher;
  if (r < 0 || klammer_zu_erwarten() < 0) return -1;
  return ausgabe_anhaengen(")");
}

int return_uebersetzen(int) {
  sprung_pruefen = hilf_frei_ruecksetzen = false;
  if (funktion_aktuell == 0) return fehler_melden(223);
  const char t = g.funktionen[static_cast<size_t>(funktion_aktuell - 1)].signatur[0];
  if (ausdruck_uebersetzen(t == '1' ? 1 : 2, 0) < 0) return -1;
  const std::string& x = ebenen_text[0];
  const bool java = java_ziel();
  std::string zeile;
  if (t == '1') {
    zeile = java ? "if (true) return " + x + ";" : "ret=__string(" + x + "); goto e99;";
  } else {
    const std::string wert = (t == '3' ? "(long)(" : "(double)(") + x + ")";
    zeile = java ? "if (true) return " + wert + ";" : "ret=" + wert + "; goto e99;";
  }
  /* The line leaves the function: temporaries and jump test would follow
  ** a jump and are not written. */
  gen::zeile_schreiben(zeile);
  sprung_pruefen = false;
  unerreichbar = true;
  return 1;
}

}  // namespace mc
