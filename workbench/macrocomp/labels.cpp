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

#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/state.h"

namespace mc {

namespace {

int letzter_block(const std::string& pfad) {
  const size_t s = pfad.rfind(';');
  return std::atoi(pfad.c_str() + (s == std::string::npos ? 0 : s + 1));
}

bool block_umschliesst(int block) {
  size_t i = 0;
  while (i <= blockpfad.size()) {
    const size_t s = blockpfad.find(';', i);
    const size_t ende = s == std::string::npos ? blockpfad.size() : s;
    if (std::atoi(blockpfad.substr(i, ende - i).c_str()) == block) return true;
    i = ende + 1;
  }
  return false;
}

}  // namespace

int marke_registrieren(int definition) {
  /* A FUNCTION's labels are its own, apart from its macro's (in Java too:
  ** its method has a goto loop of its own). */
  const size_t anfang = funktion_aktuell ? static_cast<size_t>(marken_basis) : 0;
  size_t i = anfang;
  while (i < markentabelle.size() && markentabelle[i].name != markenname) ++i;
  if (i < markentabelle.size()) {
    if (definition && markentabelle[i].definiert && java_durchgang != 2) {
      compiler_fehler(132);
      return -1;
    }
  } else {
    if (markentabelle.size() >= 50) {
      gen::piep();
      compiler_fehler(133);
      return -1;
    }
    markentabelle.push_back(Marke{markenname, false, -1});
  }
  if (definition) {
    markentabelle[i].definiert = true;
    markentabelle[i].block = letzter_block(blockpfad);
  }
  markennummer = static_cast<int>(i) + 1;
  return markennummer;
}

void marke_im_block() {
  if (markennummer < 1 || static_cast<size_t>(markennummer) > markentabelle.size()) return;
  Marke& m = markentabelle[static_cast<size_t>(markennummer - 1)];
  if (m.definiert) m.block = letzter_block(blockpfad);
}

int goto_uebersetzen(int code) {
  hilf_frei_ruecksetzen = sprung_pruefen = false;
  const bool da = naechstes_zeichen() == 1;
  if (da && zeichen == '#') return maskensprung_uebersetzen(code);
  if (!da || !ist_buchstabe(zeichen)) {
    fehlerspalte = spalte;
    compiler_fehler(134);
    return -1;
  }
  fehlerspalte = spalte;
  const int anfang = spalte;
  while (ist_buchstabe(zeichen_bei(spalte)) || ist_ziffer(zeichen_bei(spalte)) || zeichen_bei(spalte) == '_') ++spalte;
  markenname = quellzeile.substr(static_cast<size_t>(anfang), static_cast<size_t>(spalte - anfang));
  const int nr = marke_registrieren(0);
  if (nr < 0) return -1;
  if (!gen::g.z.java) {
    gen::zeile_schreiben("goto l_" + std::to_string(nr) + ";");
  } else {
    if (java_durchgang == 1) return 1;
    const Marke& m = markentabelle[static_cast<size_t>(nr - 1)];
    if (m.definiert && !block_umschliesst(m.block)) {
      compiler_fehler(270);
      return -1;
    }
    gen::zeile_schreiben("go_to = " + std::to_string(nr) + "; continue loop" +
                         std::to_string(m.definiert ? m.block : 0) + ";");
  }
  unerreichbar = true;
  return 1;
}

}  // namespace mc
