/*
** The stand-in for the built-in function translator (see testfunktionen.h).
*/
#include "workbench/macrocomp/tests/testfunktionen.h"

#include <string>

#include "workbench/macrocomp/state.h"

namespace mctest {

namespace {

using namespace mc;

/* One argument of the given type; with last, the ")" that ends the list. */
bool argument(mc::Uebersetzung& u, int typ, bool erstes, bool letztes) {
  // The closing ")" is consumed from the source but not written, so each caller appends the
  // brackets that its own C or Java text needs.
  if (!erstes && komma_erwarten(u) < 0) return false;
  if (teilausdruck_uebersetzen(u, typ, 0) < 0) return false;
  return !letztes || klammer_zu_erwarten(u) == 0;
}

// Returns -1 as soon as a part fails; text appended up to then stays in the level's buffer.
int funktion(mc::Uebersetzung& u) {
  const std::string name = u.wort;
  const bool java = u.g.z.java;
  const std::string z = java ? "zolmmain." : "";
  if (klammer_auf_erwarten(u) < 0) return -1;
  if (name == "LEFT$") {
    u.hilf_frei_ruecksetzen = true;
    ausgabe_anhaengen(u, z + "__left(");
    if (!argument(u, 1, true, false)) return -1;
    ausgabe_anhaengen(u, java ? ",(int)(" : ",(long)(");
    if (!argument(u, 2, false, true)) return -1;
    return ausgabe_anhaengen(u, "))");
  }
  if (name == "STR$" || name == "STRN$") {
    u.hilf_frei_ruecksetzen = true;
    // Remembers where the call starts, because the argument's number class is known only after the
    // call's head has been written.
    const size_t kopf = u.ebenen_text[u.ebene].size();
    ausgabe_anhaengen(u, z + (name == "STR$" ? "__str(1,(double)(" : "__str(0,(double)("));
    if (!argument(u, 2, true, true)) return -1;
    if (!java && u.zahlklasse[u.ebene + 1] == 1) {
      /* An integer argument: the integer routine. */
      std::string& t = u.ebenen_text[u.ebene];
      // Counted from the call's start, offset 4 is the "r" of "__str" and offset 9 the start of
      // "double". " long " has the same six characters, so nothing behind it moves:
      // "__str(1,(double)(" becomes "__stl(1,( long )(". The offsets hold only without the Java
      // prefix.
      t[kopf + 4] = 'l';
      t.replace(kopf + 9, 6, " long ");
    }
    return ausgabe_anhaengen(u, "))");
  }
  if (name == "LEN") {
    ausgabe_anhaengen(u, "(");
    if (!argument(u, 1, true, true)) return -1;
    return ausgabe_anhaengen(u, java ? ").length()" : "->len)");
  }
  if (name == "VAL") {
    const int vorher = u.zeiger_ebene;
    u.zeiger_ebene = u.ebene;
    ausgabe_anhaengen(u, z + "__val(");
    const bool gut = argument(u, 1, true, true);
    // Restored before the result is tested, so a failed argument does not leave the pointer level
    // changed for an enclosing call.
    u.zeiger_ebene = vorher;
    if (!gut) return -1;
    return ausgabe_anhaengen(u, ")");
  }
  if (name == "DATEADD" || name == "DATEDIFF") {
    ausgabe_anhaengen(u, z + (name == "DATEADD" ? "__datadd(1,(long)(" : "__datadd(2,(long)("));
    if (!argument(u, 2, true, false)) return -1;
    ausgabe_anhaengen(u, "),(long)(");
    if (!argument(u, 2, false, true)) return -1;
    return ausgabe_anhaengen(u, "))");
  }
  if (name == "RESET_BITMAP") {
    ausgabe_anhaengen(u, java ? "zolmmain.__change_bitmap(e_progname,-" : "__zo_button_bitmap(mnr,feldatt,feldmax,frf,-");
    if (feldoperand_uebersetzen(u) < 0 || klammer_zu_erwarten(u) < 0) return -1;
    return ausgabe_anhaengen(u, ",pnull)");
  }
  if (name == "GETSWITCH") {
    if (schalter_uebersetzen(u, kGETSWITCH) < 0) return -1;
    return klammer_zu_erwarten(u) < 0 ? -1 : 1;
  }
  mc::dienste_zuruecksetzen();
  const int r = dienste.funktion(u);
  testfunktionen_einsetzen();
  return r;
}

}  // namespace

void testfunktionen_einsetzen() { mc::dienste.funktion = funktion; }

}  // namespace mctest
