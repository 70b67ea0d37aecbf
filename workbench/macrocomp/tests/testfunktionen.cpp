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
bool argument(int typ, bool erstes, bool letztes) {
  if (!erstes && komma_erwarten() < 0) return false;
  if (teilausdruck_uebersetzen(typ, 0) < 0) return false;
  return !letztes || klammer_zu_erwarten() == 0;
}

int funktion() {
  const std::string name = wort;
  const bool java = java_ziel();
  const std::string z = java ? "zolmmain." : "";
  if (klammer_auf_erwarten() < 0) return -1;
  if (name == "LEFT$") {
    hilf_frei_ruecksetzen = true;
    ausgabe_anhaengen(z + "__left(");
    if (!argument(1, true, false)) return -1;
    ausgabe_anhaengen(java ? ",(int)(" : ",(long)(");
    if (!argument(2, false, true)) return -1;
    return ausgabe_anhaengen("))");
  }
  if (name == "STR$" || name == "STRN$") {
    hilf_frei_ruecksetzen = true;
    const size_t kopf = ebenen_text[ebene].size();
    ausgabe_anhaengen(z + (name == "STR$" ? "__str(1,(double)(" : "__str(0,(double)("));
    if (!argument(2, true, true)) return -1;
    if (!java && zahlklasse[ebene + 1] == 1) {
      /* An integer argument: the integer routine. */
      std::string& t = ebenen_text[ebene];
      t[kopf + 4] = 'l';
      t.replace(kopf + 9, 6, " long ");
    }
    return ausgabe_anhaengen("))");
  }
  if (name == "LEN") {
    ausgabe_anhaengen("(");
    if (!argument(1, true, true)) return -1;
    return ausgabe_anhaengen(java ? ").length()" : "->len)");
  }
  if (name == "VAL") {
    const int vorher = zeiger_ebene;
    zeiger_ebene = ebene;
    ausgabe_anhaengen(z + "__val(");
    const bool gut = argument(1, true, true);
    zeiger_ebene = vorher;
    if (!gut) return -1;
    return ausgabe_anhaengen(")");
  }
  if (name == "DATEADD" || name == "DATEDIFF") {
    ausgabe_anhaengen(z + (name == "DATEADD" ? "__datadd(1,(long)(" : "__datadd(2,(long)("));
    if (!argument(2, true, false)) return -1;
    ausgabe_anhaengen("),(long)(");
    if (!argument(2, false, true)) return -1;
    return ausgabe_anhaengen("))");
  }
  if (name == "RESET_BITMAP") {
    ausgabe_anhaengen(java ? "zolmmain.__change_bitmap(e_progname,-" : "__zo_button_bitmap(mnr,feldatt,feldmax,frf,-");
    if (feldoperand_uebersetzen() < 0 || klammer_zu_erwarten() < 0) return -1;
    return ausgabe_anhaengen(",pnull)");
  }
  if (name == "GETSWITCH") {
    if (schalter_uebersetzen(kGETSWITCH) < 0) return -1;
    return klammer_zu_erwarten() < 0 ? -1 : 1;
  }
  mc::dienste_zuruecksetzen();
  const int r = funktion_uebersetzen();
  testfunktionen_einsetzen();
  return r;
}

}  // namespace

void testfunktionen_einsetzen() { mc::funktion_uebersetzen = funktion; }

}  // namespace mctest
