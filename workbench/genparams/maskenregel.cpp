/*
** The helpers the modules of the generation set-up share (maskenregel.h).
*/
#include "workbench/genparams/maskenregel.h"

#include <algorithm>

#include "platform/oemtext.h"
#include "workbench/shell/parameter.h"
#include "zolm.h"

namespace genparam {

using namespace zshell;

namespace {

// Pads with leading zeros, so 7 at width 3 gives "007". A longer number is not cut: in
// beschreibung it would lengthen the descriptor and shift every position after it.
std::string ziffern(int n, int breite) {
  std::string t = std::to_string(n);
  return std::string(static_cast<size_t>(std::max(0, breite - static_cast<int>(t.size()))), '0') + t;
}

}  // namespace

std::string beschreibung(const Regel& r) {
  std::string d(55, ' ');
  const bool zahl = r.art == 'H';
  d.replace(0, 2, ziffern(r.zeile, 2));
  // Two digits only, hence the cap; the full column follows at 52. Column 120 gives "99" here and
  // "120" there.
  d.replace(2, 2, ziffern(std::min(r.spalte, 99), 2));
  d.replace(4, 3, ziffern(r.laenge, 3));
  d.replace(7, 2, "00");
  d[9] = zahl ? 'N' : ' ';
  d[10] = 'N';
  d[11] = r.art;
  d[12] = r.attribut;
  d[13] = r.aenderbar ? 'J' : 'N';
  d[14] = 'I';
  d[15] = zahl ? ' ' : r.schreibweise;
  d[16] = zahl ? ' ' : 'J';
  for (size_t i = 0; r.erlaubt[i] && i < 10; ++i) d[17 + i] = r.erlaubt[i];
  d[28] = r.art == 'C' || (r.art == 'M' && r.laenge == 1) ? 'J' : 'N';
  d.replace(29, 3, ziffern(r.vor, 3));
  d.replace(32, 3, ziffern(r.nach, 3));
  d[35] = zahl ? 'N' : 'A';
  d.replace(36, 2, "00");
  d.replace(52, 3, ziffern(r.spalte, 3));
  // The picture starts at offset 55 and has at least one character, even for a length of 0.
  d += std::string(static_cast<size_t>(std::max(1, r.laenge)), zahl ? '$' : '&');
  return d;
}

void taste(Modul& m, int slot, int macro, const char* label) {
  __onfu(slot, m.funkma, m.funkte, macro, const_cast<char*>(label));
}

void taste_aus(Modul& m, int slot) { __onfu(slot, m.funkma, m.funkte, -1, const_cast<char*>("")); }

void binden(Modul& m, int ereignis, int macro) {
  // Macro 0 releases the event: the table pointer is cleared along with the number.
  gfunkma[ereignis] = macro ? m.r.macros : nullptr;
  gfunknr[ereignis] = macro;
}

void kopfzeile(Modul& m, int macro_f11, int macro_klick) {
  std::string& dir = parameter(par::arbeitsverzeichnis);
  // dir is a reference, so the trimmed path is written back into the parameter itself.
  dir = ohne_blanks_hinten(dir);
  __wfarb(7);
  __print_at(1, 2, dir.c_str());
  __wfarb(1);
  taste(m, 11, macro_f11, OEM("@g_pfad.ico,Ändern Arbeitsverzeichnis"));
  binden(m, 132, macro_klick);
}

void arbeitsverzeichnis_aendern(Modul& m, bool f11, int macro_kopf) {
  if (wtiefe != 0) return;
  if (!f11) {
    const std::string dir = ohne_blanks_hinten(parameter(par::arbeitsverzeichnis));
    // Last column that takes the click, from the larger of character count and rounded drawn
    // width: 10 characters measuring 12.6 give 2 + 13 = 15.
    const int ende =
        2 + std::max(static_cast<int>(dir.size()),
                     static_cast<int>(__gr_len(const_cast<char*>(dir.c_str()), 0, 1.0) + 0.5));
    if (mouse_y != 1 || mouse_x < 2 || mouse_x > ende) return;
  }
  taste_aus(m, 11);
  // A true result leaves at once, with key 11 still off and nothing redrawn.
  if (programm_rufen(m, "progpfad")) return;
  __hanzg(0);
  __wfarb(1);
  __curs(1, 1, 0);
  dform(m);
  macro_rufen(m, macro_kopf);
  m.fenr = 1;
  m.sprung = 1;
}

}  // namespace genparam
