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

void z(const std::string& text, Zustand& g) { zeile_schreiben(text, g); }
std::string zahl(long n) { return std::to_string(n); }

/* The help function of one mask; false when none of its fields has help. */
bool hilfe_der_maske(const Maske& m, Zustand& g) {
  bool offen = false;
  int j = 0;
  for (const std::string& s : pbes_feldsaetze(m.nummer, g)) {
    ++j;
    std::string he;
    if (!pbes_lesen(m.nummer, "HE", zahl_bei(s, 5, 2), zahl_bei(s, 208, 3), &he, g)) continue;
    if (!offen) {
      z("static char *__hlp" + zahl(m.nummer) + "(feldnr,flag)", g);
      z("int feldnr,flag;", g);
      z("{ char *ht;", g);
      z("  ht = pnull->p;", g);
      z("  switch(frf[feldnr])", g);
      z("  {", g);
      offen = true;
    }
    std::string zeile = "    case " + zahl(j) + ": ht=\"" + c_literal(ohne_endblanks(he.substr(40, 128))) + "\"; break;";
    text_konstante(2, zeile, g);
    z(zeile, g);
  }
  if (!offen) return false;
  z("    default: if (flag==1) ht=nohelp; break;", g);
  z("  }", g);
  z("  return ht;", g);
  z("}", g);
  return true;
}

}  // namespace

int hilfetexte_generieren(Zustand& g) {
  if (g.z.java) return 1;
  if (g.masken.empty()) {
    z("static char *__help(masknr,feldnr,flag)", g);
    z("int masknr,feldnr,flag;", g);
    z("{ return pnull->p; }", g);
    return 1;
  }
  if (option(20, g) == 'J' && g.modus == kGenerieren) gen_protokoll("Generieren Help-Texte", g);
  bool irgendeine = false;
  for (Maske& m : g.masken) {
    m.hilfe = hilfe_der_maske(m, g);
    irgendeine = irgendeine || m.hilfe;
  }
  z("static char *__help(masknr,feldnr,flag)", g);
  z("int masknr,feldnr,flag;", g);
  if (!irgendeine) {
    z("{ if (flag==1) return nohelp;", g);
    z("  return pnull->p;", g);
    z("}", g);
    return 1;
  }
  z("{ switch(masknr)", g);
  z("  {", g);
  for (size_t k = 1; k <= g.masken.size(); ++k) {
    if (!g.masken[k - 1].hilfe) continue;
    z("    case " + zahl(static_cast<long>(k)) + ": return __hlp" + zahl(g.masken[k - 1].nummer) + "(feldnr,flag);", g);
  }
  z("    default: if (flag==1) return nohelp;", g);
  z("             return pnull->p;", g);
  z("  }", g);
  z("}", g);
  return 1;
}

}  // namespace gen
