/*
** Where the statement-handler table stands: which translators are built.
**
** Built: the directives (#DEFINE, #JAVA, the program options, NODBASEGEN)
** and GOTO to a label. Every other statement word keeps the default
** translator, which reports 116 ("Hier nicht erlaubtes reserviertes
** Wort"); ERASE reports 196 and a function word in statement position 178.
**
** Not yet built (they come with the expression translator and the
** statement translators): the assignment, the check of one expression or
** variable, and GOTO to a mask field. Until then each reports that it is
** missing through the generator's error report and fails the program
** (status 2), so no program is generated without one of its statements.
*/
#include "platform/oemtext.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/macrocomp/state.h"

namespace mc {

namespace {

int fehlt(const char* was) {
  const bool still = gen::g.modus == gen::kGenerieren && fehler_gemeldet;
  gen::g.status = gen::kStatusFehler;
  fehler_gemeldet = fehler_im_macro = true;
  if (pruefmodus) {
    if (pruef_fehler == 0) {
      pruef_fehler = 999;
      pruef_spalte = fehlerspalte;
      pruef_fehlertext = std::string(OEM("Noch nicht übersetzbar: ")) + was;
    }
    return -1;
  }
  if (still) return -1;
  gen::gen_fehler(std::string(OEM("Noch nicht übersetzbar: ")) + was + " (" + gen::ohne_endblanks(macro_name) +
                  ", Zeile " + std::to_string(zeilennummer) + ")");
  return -1;
}

}  // namespace

int zuweisung_uebersetzen() { return fehlt("Zuweisung"); }
int ausdruck_pruefen(int art) { return fehlt(art <= 2 ? "Ausdruck" : "Variable"); }
int maskensprung_uebersetzen(int code) { return fehlt("GOTO #"); }

}  // namespace mc
