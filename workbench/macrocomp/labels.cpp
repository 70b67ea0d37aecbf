/*
** Labels and GOTO to a label.
**
** A label is a name followed by ":" at the start of a line. The table of
** the current macro (at most 50) keeps per label whether its line was met
** and in which block it stands; a GOTO may name a label before its line.
** In C a label is "l_" + its number (with the attribute "unused": a label
** that no GOTO names does not make the C warn); in Java the macro or block that holds
** labels is a loop over go_to, and GOTO sets go_to and continues the loop
** of the label's block, which must enclose the GOTO.
*/
#include <cstdlib>
#include <cstring>

#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {

int letzter_block(const std::string& pfad) {
  /* the number after the last ";", found from the end of the short path */
  const char* p = pfad.c_str() + pfad.size();
  while (p > pfad.c_str() && p[-1] != ';') --p;
  return ganzzahl_bei(p);
}

}  // namespace

int marke_registrieren(Uebersetzung& u, int definition) {
  /* A FUNCTION's labels are its own, apart from its macro's (in Java too:
  ** its method has a goto loop of its own). */
  const size_t anfang = u.funktion_aktuell ? static_cast<size_t>(u.marken_basis) : 0;
  /* names told apart by their length and last character before their text */
  const std::string& gesucht = u.markenname;
  const size_t n = gesucht.size();
  const char letztes = n ? gesucht[n - 1] : 0;
  size_t i = anfang;
  for (; i < u.markentabelle.size(); ++i) {
    const std::string& name = u.markentabelle[i].name;
    if (name.size() == n && (n == 0 || (name[n - 1] == letztes && std::memcmp(name.data(), gesucht.data(), n) == 0))) break;
  }
  if (i < u.markentabelle.size()) {
    if (definition && u.markentabelle[i].definiert && u.java_durchgang != 2) {
      compiler_fehler(u, 132);
      return -1;
    }
  } else {
    if (u.markentabelle.size() >= 50) {
      gen::piep();
      compiler_fehler(u, 133);
      return -1;
    }
    u.markentabelle.push_back(Marke{u.markenname, false, -1});
  }
  if (definition) {
    u.markentabelle[i].definiert = true;
    u.markentabelle[i].block = letzter_block(u.blockpfad);
  }
  u.markennummer = static_cast<int>(i) + 1;
  return u.markennummer;
}

void marke_im_block(Uebersetzung& u) {
  if (u.markennummer < 1 || static_cast<size_t>(u.markennummer) > u.markentabelle.size()) return;
  Marke& m = u.markentabelle[static_cast<size_t>(u.markennummer - 1)];
  if (m.definiert) m.block = letzter_block(u.blockpfad);
}

int goto_uebersetzen(Uebersetzung& u, int code) {
  u.hilf_frei_ruecksetzen = u.sprung_pruefen = false;
  const bool da = naechstes_zeichen(u) == 1;
  if (da && u.zeichen == '#') return maskensprung_uebersetzen(u, code);
  if (!da || !ist_buchstabe(u.zeichen)) {
    u.fehlerspalte = u.spalte;
    compiler_fehler(u, 134);
    return -1;
  }
  u.fehlerspalte = u.spalte;
  const int anfang = u.spalte;
  while (ist_buchstabe(zeichen_bei(u, u.spalte)) || ist_ziffer(zeichen_bei(u, u.spalte)) || zeichen_bei(u, u.spalte) == '_') ++u.spalte;
  u.markenname = u.quellzeile.substr(static_cast<size_t>(anfang), static_cast<size_t>(u.spalte - anfang));
  const int nr = marke_registrieren(u, 0);
  if (nr < 0) return -1;
  const int r = ziel(u).sprung(u, nr);
  if (r <= 0) return r < 0 ? -1 : 1;
  u.unerreichbar = true;
  return 1;
}

}  // namespace mc
