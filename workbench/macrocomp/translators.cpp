/*
** The check of one expression for the workbench, the table of the
** compiler's services, and the report of a construct without a
** translator.
**
** Every statement of the keyword table has its translator: in the handler
** table, or, for the words without an entry there, in the statement that
** reads them or in the driver itself (THEN, ELSE, ENDIF, ERASE, the key
** names of ON KEY, ...). Every built-in function has one in a function
** family: the standard functions (builtins.cpp), those of data files,
** databases, selection windows and reports (builtins_files.cpp), of
** windows, masks, menus and controls (builtins_windows.cpp), and of
** graphics, pictures, printing and communication (builtins_graphics.cpp).
** The argument lists of the built-in CALL functions (CALL __OPENFILE(...)
** ...) are callfunctions.cpp's.
** Built-in function calls and those CALL functions go through the slots of
** the services table (builtins.cpp and callfunctions.cpp fill them; the
** tests put stand-ins there). The compiler's tests list every word without
** a translator from the compiler itself (Luecken).
**
** A function code that no family translates (a family table out of step
** with the keyword table) reports "Noch nicht übersetzbar: " and the word
** through the generator's error report and fails the program (status 2),
** so no program is generated without one of its statements; in the check
** of one expression it is the recorded error.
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

Dienste dienste_defaults() { return {.funktion = eingebaute_funktion, .pseudofunktion = call_funktion_uebersetzen}; }

Dienste dienste = dienste_defaults();

void dienste_zuruecksetzen() { dienste = dienste_defaults(); }

int ausdruck_pruefen(Uebersetzung& u, int art) {
  if (art <= 2) return ausdruck_uebersetzen(u, art, 0);
  u.ebene = 0;
  u.ebenen_text[0].clear();
  return variable_uebersetzen(u, art == 3 ? 11 : 12, 0) < 0 ? -1 : 1;
}

}  // namespace mc
