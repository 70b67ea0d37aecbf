/*
** The check of one expression for the workbench, and the services of the
** compiler that later parts provide.
**
** Built elsewhere: every statement translator in the handler table, the
** expression translator, variable references, the assignment, the
** declarations, the block statements with the ON ERROR block, user
** functions, options, key and event bindings, and program control.
**
** Built-in function calls go through a slot (builtins.cpp fills it; the
** tests put a stand-in there), and so do the argument lists of the
** built-in CALL functions (CALL __OPENFILE(...) ...; callfunctions.cpp). Not yet built: the
** built-in functions of data files, databases, selection lists, windows,
** menus, controls, graphics, printing and communication. Each reports that the construct cannot be translated
** yet through the generator's error report and fails the program (status
** 2), so no program is generated without one of its statements; in the
** check of one expression it is the recorded error.
*/
#include "platform/oemtext.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/macrocomp/state.h"

namespace mc {

namespace {

int fehlt(Uebersetzung& u, const char* was) {
  const bool still = u.g.modus == gen::kGenerieren && u.fehler_gemeldet;
  u.g.status = gen::kStatusFehler;
  u.fehler_gemeldet = u.fehler_im_macro = true;
  if (u.pruefmodus) {
    if (u.pruef_fehler == 0) {
      u.pruef_fehler = 999;
      u.pruef_spalte = u.fehlerspalte;
      u.pruef_fehlertext = std::string(OEM("Noch nicht übersetzbar: ")) + was;
    }
    return -1;
  }
  if (still) return -1;
  gen::gen_fehler(std::string(OEM("Noch nicht übersetzbar: ")) + was + " (" + gen::ohne_endblanks(u.macro_name) +
                  ", Zeile " + std::to_string(u.zeilennummer) + ")", u.g);
  return -1;
}

}  // namespace

int funktion_fehlt(Uebersetzung& u) { return fehlt(u, u.wort.c_str()); }

Dienste dienste_defaults() { return {eingebaute_funktion, call_funktion_uebersetzen}; }

Dienste dienste = dienste_defaults();

void dienste_zuruecksetzen() { dienste = dienste_defaults(); }

int ausdruck_pruefen(Uebersetzung& u, int art) {
  if (art <= 2) return ausdruck_uebersetzen(u, art, 0);
  u.ebene = 0;
  u.ebenen_text[0].clear();
  return variable_uebersetzen(u, art == 3 ? 11 : 12, 0) < 0 ? -1 : 1;
}

}  // namespace mc
