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
**   e99: __attribute__((unused)); fu_flag--;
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
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {


constexpr size_t kFunktionsgrenze = 499;

int funktion_suchen(Uebersetzung& u, const std::string& name) {
  for (size_t i = 0; i < u.g.funktionen.size(); ++i) {
    if (u.g.funktionen[i].name == name) return static_cast<int>(i) + 1;
  }
  return 0;
}

int funktion_registrieren(Uebersetzung& u, const std::string& name) {
  if (u.g.funktionen.size() >= kFunktionsgrenze) {
    gen::piep();
    gen::gen_fehler("Mehr als 500 Funktionen", u.g);
    u.g.status = gen::kStatusFehler;
    return -1;
  }
  u.g.funktionen.push_back(gen::Funktion{name, " ", u.g.unterprogramm});
  return static_cast<int>(u.g.funktionen.size());
}

/* The type character of the name just read: "1" string, "3" integer, "2". */
char typ_zeichen(Uebersetzung& u) { return u.wortart == kStringvariable ? '1' : u.wort_integer ? '3' : '2'; }

/* The name just read is a string or numeric variable name, no reserved
** word and no file field (else the error). */
int variablenname(Uebersetzung& u, int fehler) {
  if (u.wortart == kReserviert) return fehler_melden(u, 116);
  if ((u.wortart != kStringvariable && u.wortart != kNumvariable) || u.wort_index == 1) return fehler_melden(u, fehler);
  return 1;
}

/* The parameter list after "(" (steps 5 and 8 of a declaration). */
int parameter_lesen(Uebersetzung& u, Deklaration& d) {
  const std::string vorher = u.g.funktionen[static_cast<size_t>(d.nummer - 1)].signatur;
  if (naechstes_zeichen(u) == 1 && u.zeichen == ')') {
    ++u.spalte;
  } else {
    for (;;) {
      if (name_erwarten(u) < 0) return -1;
      if (keine_reservierte_variable(u) < 0) return -1;
      if (variablenname(u, 155) < 0) return -1;
      for (size_t i = d.lokale; i < u.g.lokale.size(); ++i) {
        if (u.g.lokale[i].name == u.wort) return fehler_melden(u, 216);
      }
      const char t = typ_zeichen(u);
      if (lokale_anlegen(u, u.wort, t - '0') < 0) return -1;
      ++d.parameter;
      if (d.aufgerufen) {
        if (vorher.size() <= d.parameter) return fehler_melden(u, 221);
        if (vorher[d.parameter] != t) return fehler_melden(u, 220);
      }
      if (naechstes_zeichen(u) == 1 && (u.zeichen == ',' || u.zeichen == ')')) {
        ++u.spalte;
        if (u.zeichen == ')') break;
        continue;
      }
      u.fehlerspalte = u.spalte;
      return fehler_melden(u, 153);
    }
  }
  if (d.aufgerufen && vorher.size() > d.parameter + 1) return fehler_melden(u, 221);
  return 1;
}

/* Writes the function to the function output (generation mode). */
void funktion_schreiben(Uebersetzung& u, const Deklaration& d, const std::vector<std::string>& rumpf) {
  const int vorher = gen::ausgabe_waehlen(gen::kAusgabeFunktion, u.g);
  ziel(u).funktion(u, d, rumpf);
  gen::zeilen_flush(gen::kAusgabeFunktion, u.g);
  gen::ausgabe_waehlen(vorher, u.g);
}

/* The body up to ENDFUNC, and the checks of its end and its labels. */
int rumpf_uebersetzen(Uebersetzung& u, Deklaration& d) {
  const bool schreiben = u.g.modus == gen::kGenerieren;
  if (schreiben) gen::zeilen_flush(gen::kAusgabeHaupt, u.g);
  u.g.funktionsrumpf = schreiben;
  u.g.lokale_aktiv = true;
  u.g.lokal_basis = static_cast<int>(d.lokale);
  u.marken_basis = static_cast<int>(d.marken);
  u.g.einrueckung = ziel(u).rumpf_einrueckung;
  if (ziel(u).marken_vorlauf && u.java_durchgang == 2) {
    const auto it = u.java_funktionsmarken.find(d.ort);
    if (it != u.java_funktionsmarken.end()) {
      for (const Marke& m : it->second) u.markentabelle.anhaengen(m);
    }
  }
  const int r = block_uebersetzen(u);
  if (r != 1 || wort_code(u) != kENDFUNC) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 218);
  }
  if (u.blockende_code != kRETURN) return fehler_melden(u, 224);
  for (size_t i = d.marken; i < u.markentabelle.size(); ++i) {
    if (u.markentabelle[i].definiert) continue;
    u.wort = u.markentabelle[i].name;
    return fehler_melden(u, 226);
  }
  if (ziel(u).marken_vorlauf && u.java_durchgang == 1) {
    u.java_funktionsmarken[d.ort].assign(u.markentabelle.begin() + static_cast<long>(d.marken), u.markentabelle.end());
  }
  u.g.funktionsrumpf = false;
  const std::vector<std::string> zeilen = gen::funktionsrumpf_nehmen(u.g);
  if (schreiben) funktion_schreiben(u, d, zeilen);
  return 1;
}

/* Steps 4 to 13 of a declaration. */
int deklarieren(Uebersetzung& u, Deklaration& d) {
  if (naechstes_zeichen(u) != 1) return fehler_melden(u, 142);
  u.fehlerspalte = u.spalte;
  if (u.im_block || u.funktion_aktuell != 0) return fehler_melden(u, 219);
  if (name_erwarten(u) < 0) return -1;
  if (!beginnt_mit(u.wort, "FN")) return fehler_melden(u, 214);
  if (variablenname(u, 215) < 0) return -1;
  const std::string name = u.wort;
  const char rueckgabe = typ_zeichen(u);
  if (klammer_auf_erwarten(u) < 0) return -1;
  d.nummer = funktion_suchen(u, name);
  if (d.nummer > 0 && u.g.funktionen[static_cast<size_t>(d.nummer - 1)].signatur[0] != ' ') {
    return fehler_melden(u, 217);
  }
  d.aufgerufen = d.nummer > 0;
  if (d.nummer == 0 && (d.nummer = funktion_registrieren(u, name)) < 0) return -1;
  u.funktion_aktuell = d.nummer;
  if (parameter_lesen(u, d) < 0) return -1;
  std::string& signatur = u.g.funktionen[static_cast<size_t>(d.nummer - 1)].signatur;
  signatur.resize(1);
  signatur[0] = rueckgabe;
  for (size_t i = 0; i < d.parameter; ++i) signatur += static_cast<char>('0' + u.g.lokale[d.lokale + i].art);
  return rumpf_uebersetzen(u, d);
}

/* The arguments of a call after "(" for the signature of a known function
** (its first character is the return type or the blank). */
int argumente_nach_signatur(Uebersetzung& u, const std::string& signatur) {
  for (size_t i = 1; i < signatur.size(); ++i) {
    if (i == 1) ausgabe_anhaengen(u, ziel(u).erstes_argument);
    if (signatur[i] == '1') {
      if (teilausdruck_uebersetzen(u, 1, 0) < 0) return -1;
    } else {
      ausgabe_anhaengen(u, signatur[i] == '3' ? "(long)(" : "(double)(");
      if (teilausdruck_uebersetzen(u, 2, 0) < 0) return -1;
      ausgabe_anhaengen(u, ")");
    }
    if (i + 1 == signatur.size()) break;
    const bool da = naechstes_zeichen(u) == 1;
    u.fehlerspalte = u.spalte;
    if (da && u.zeichen == ')') return fehler_melden(u, 221);
    if (!da || u.zeichen != ',') return fehler_melden(u, 153);
    ++u.spalte;
    ausgabe_anhaengen(u, ",");
  }
  return 1;
}

/* The arguments of the first call of an undeclared function: each of its
** own type, which the signature records ("3" for an integer value, passed
** as "(long)(" ... ")"). */
int argumente_erfassen(Uebersetzung& u, std::string* signatur) {
  if (naechstes_zeichen(u) == 1 && u.zeichen == ')') return 1;
  ausgabe_anhaengen(u, ziel(u).erstes_argument);
  for (;;) {
    const size_t anfang = u.ebenen_text[u.ebene].size();
    if (teilausdruck_uebersetzen(u, 0, 0) < 0) return -1;
    char t = u.ebenen_typ[u.ebene + 1] == 1 ? '1' : u.zahlklasse[u.ebene + 1] == 1 ? '3' : '2';
    if (t == '3') {
      u.ebenen_text[u.ebene].insert(anfang, "(long)(");
      ausgabe_anhaengen(u, ")");
    }
    *signatur += t;
    const bool da = naechstes_zeichen(u) == 1;
    if (da && u.zeichen == ')') return 1;
    if (!da || u.zeichen != ',') {
      u.fehlerspalte = u.spalte;
      return fehler_melden(u, 153);
    }
    ++u.spalte;
    ausgabe_anhaengen(u, ",");
  }
}

}  // namespace

int funktion_deklarieren(Uebersetzung& u, int) {
  if (u.java_funktionsmarken_macro != u.macro_nr) {
    u.java_funktionsmarken.clear();
    u.java_funktionsmarken_macro = u.macro_nr;
  }
  Deklaration d(u);
  u.blockpfad = "0";
  const int r = deklarieren(u, d);
  if (r < 0) {
    u.g.funktionsrumpf = false;
    gen::funktionsrumpf_nehmen(u.g);
  }
  u.blockpfad = d.pfad;
  u.g.lokale.resize(d.lokale);
  u.g.lokale_aktiv = false;
  u.g.lokal_basis = d.lokal_basis;
  u.g.einrueckung = d.einrueckung;
  u.markentabelle.kuerzen(d.marken);
  u.marken_basis = 0;
  u.funktion_aktuell = 0;
  return r;
}

int funktion_aufrufen(Uebersetzung& u) {
  u.hilf_frei_ruecksetzen = true;
  if (variablenname(u, 215) < 0) return -1;
  const std::string name = u.wort;
  if (klammer_auf_erwarten(u) < 0) return -1;
  const int vorher = u.funktionsargument_ebene;
  u.funktionsargument_ebene = u.ebene + 1;
  int nr = funktion_suchen(u, name);
  int r;
  if (nr > 0) {
    const gen::Funktion f = u.g.funktionen[static_cast<size_t>(nr - 1)];
    ausgabe_anhaengen(u, ziel(u).funktionsaufruf(u, nr, u.g.unterprogramm && !f.unterprogramm));
    r = argumente_nach_signatur(u, f.signatur);
  } else {
    if ((nr = funktion_registrieren(u, name)) < 0) return -1;
    ausgabe_anhaengen(u, ziel(u).funktionsaufruf(u, nr, false));
    std::string signatur = " ";
    r = argumente_erfassen(u, &signatur);
    if (r < 0 && static_cast<size_t>(nr) == u.g.funktionen.size()) {
      u.g.funktionen.pop_back();
    } else {
      u.g.funktionen[static_cast<size_t>(nr - 1)].signatur = signatur;
    }
  }
  u.funktionsargument_ebene = vorher;
  if (r < 0 || klammer_zu_erwarten(u) < 0) return -1;
  return ausgabe_anhaengen(u, ")");
}

int return_uebersetzen(Uebersetzung& u, int) {
  u.sprung_pruefen = u.hilf_frei_ruecksetzen = false;
  if (u.funktion_aktuell == 0) return fehler_melden(u, 223);
  const char t = u.g.funktionen[static_cast<size_t>(u.funktion_aktuell - 1)].signatur[0];
  if (ausdruck_uebersetzen(u, t == '1' ? 1 : 2, 0) < 0) return -1;
  /* The line leaves the function: temporaries and jump test would follow
  ** a jump and are not written. */
  zeile_schreiben(u, ziel(u).rueckgabe(t, u.ebenen_text[0]));
  u.sprung_pruefen = false;
  u.unerreichbar = true;
  return 1;
}

}  // namespace mc
