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
#include <algorithm>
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

/* ------------------------------------------------------------ the table */

void Markentabelle::clear() {
  marken_.clear();
  std::memset(slots_, 0, sizeof slots_);
}

/* A name's first slot: the hash of the keyword tables' index, from the
** length and both ends of the name, without a loop over its bytes. */
size_t Markentabelle::streuwert(const std::string& name) {
  return namenshash(name, namensanfang(name)) & (kSlots - 1);
}

/* The label at place platz (the last one), whose first slot is streu,
** into the first free slot of its probe; the index holds kIndexHoechstens
** labels at most. */
void Markentabelle::eintragen(size_t platz, size_t streu) {
  if (platz >= kIndexHoechstens) return;
  size_t s = streu;
  while (slots_[s] != 0) s = (s + 1) & (kSlots - 1);
  slots_[s] = static_cast<uint8_t>(platz + 1);
}

void Markentabelle::anhaengen(const std::string& name, size_t streu) {
  marken_.emplace_back();
  Marke& m = marken_.back();
  m.name = name;
  m.definiert = false;
  m.block = -1;
  eintragen(marken_.size() - 1, streu);
}

void Markentabelle::anhaengen(const Marke& m) {
  marken_.push_back(m);
  eintragen(marken_.size() - 1, streuwert(m.name));
}

void Markentabelle::kuerzen(size_t n) {
  /* from the last one back: each one's slot is the end of its probe */
  while (marken_.size() > n) {
    const size_t platz = marken_.size() - 1;
    if (platz < kIndexHoechstens) {
      size_t s = streuwert(marken_[platz].name);
      while (slots_[s] != platz + 1) s = (s + 1) & (kSlots - 1);
      slots_[s] = 0;
    }
    marken_.pop_back();
  }
}

size_t Markentabelle::suchen(const std::string& name, size_t streu, size_t ab) const {
  const size_t n = name.size();
  /* the labels of one name lie along its probe in the order of their
  ** places (a later one passed the earlier ones): the first at ab or after
  ** it is the one */
  for (size_t s = streu; slots_[s] != 0; s = (s + 1) & (kSlots - 1)) {
    const size_t platz = static_cast<size_t>(slots_[s]) - 1;
    const std::string& m = marken_[platz].name;
    if (platz >= ab && m.size() == n && std::memcmp(m.data(), name.data(), n) == 0) return platz;
  }
  /* the labels the index does not hold */
  for (size_t i = std::max(ab, kIndexHoechstens); i < marken_.size(); ++i) {
    if (marken_[i].name == name) return i;
  }
  return marken_.size();
}

/* ------------------------------------------------------------ labels */

int marke_registrieren(Uebersetzung& u, int definition) {
  /* A FUNCTION's labels are its own, apart from its macro's (in Java too:
  ** its method has a goto loop of its own). */
  const size_t anfang = u.funktion_aktuell ? static_cast<size_t>(u.marken_basis) : 0;
  const size_t streu = Markentabelle::streuwert(u.markenname);
  const size_t i = u.markentabelle.suchen(u.markenname, streu, anfang);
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
    u.markentabelle.anhaengen(u.markenname, streu);
  }
  /* the block is set when the line is written (marke_im_block): the line
  ** is read before a block that ends above it is closed */
  if (definition) u.markentabelle[i].definiert = true;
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
