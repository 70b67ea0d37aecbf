/*
** The field help of a generated C program: one function per mask whose
** fields have help texts (__hlp + the mask number), and the callback
** __help (mask ordinal, field, flag) that the mask engine calls.
**
** A help function is keyed by field index: the run time passes an input
** position, which the function maps through the field order table frf.
** Help texts are found by the field's place (row and column), so a field
** moved without its help record loses its help.
*/
#include "workbench/emit/c/cprog.h"
#include "workbench/emit/c/ctext.h"
#include "workbench/codegen/description.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"

namespace gen {

namespace {

void z(const std::string& text) { zeile_schreiben(text); }
std::string zahl(long n) { return std::to_string(n); }

/* The help function of one mask; false when none of its fields has help. */
bool hilfe_der_maske(const Maske& m) {
  bool offen = false;
  int j = 0;
  for (const std::string& s : pbes_feldsaetze(m.nummer)) {
    ++j;
    std::string he;
    if (!pbes_lesen(m.nummer, "HE", zahl_bei(s, 5, 2), zahl_bei(s, 208, 3), &he)) continue;
    if (!offen) {
      z("static char *__hlp" + zahl(m.nummer) + "(feldnr,flag)");
      z("int feldnr,flag;");
      z("{ char *ht;");
      z("  ht = pnull->p;");
      z("  switch(frf[feldnr])");
      z("  {");
      offen = true;
    }
    std::string zeile = "    case " + zahl(j) + ": ht=\"" + c_literal(ohne_endblanks(he.substr(40, 128))) + "\"; break;";
    text_konstante(2, zeile);
    z(zeile);
  }
  if (!offen) return false;
  z("    default: if (flag==1) ht=nohelp; break;");
  z("  }");
  z("  return ht;");
  z("}");
  return true;
}

}  // namespace

int hilfetexte_generieren() {
  if (g.z.java) return 1;
  if (g.masken.empty()) {
    z("static char *__help(masknr,feldnr,flag)");
    z("int masknr,feldnr,flag;");
    z("{ return pnull->p; }");
    return 1;
  }
  if (option(20) == 'J' && g.modus == kGenerieren) gen_protokoll("Generieren Help-Texte");
  bool irgendeine = false;
  for (Maske& m : g.masken) {
    m.hilfe = hilfe_der_maske(m);
    irgendeine = irgendeine || m.hilfe;
  }
  z("static char *__help(masknr,feldnr,flag)");
  z("int masknr,feldnr,flag;");
  if (!irgendeine) {
    z("{ if (flag==1) return nohelp;");
    z("  return pnull->p;");
    z("}");
    return 1;
  }
  z("{ switch(masknr)");
  z("  {");
  for (size_t k = 1; k <= g.masken.size(); ++k) {
    if (!g.masken[k - 1].hilfe) continue;
    z("    case " + zahl(static_cast<long>(k)) + ": return __hlp" + zahl(g.masken[k - 1].nummer) + "(feldnr,flag);");
  }
  z("    default: if (flag==1) return nohelp;");
  z("             return pnull->p;");
  z("  }");
  z("}");
  return 1;
}

}  // namespace gen
