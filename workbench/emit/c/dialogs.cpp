/*
** The dialog functions of a generated Windows program (__dlg + the dialog
** number) and their dispatcher __dialog, which the program's macros call
** with the dialog's ordinal.
**
** A dialog function declares the tables of the dialog's bound controls
** (one attribute descriptor, one variable and one fill variable each),
** fills them from the DA records and opens the dialog from the program's
** resources through the run time's _windlg. The dialog template itself is
** in the resource script.
*/
#include "workbench/emit/c/cprog.h"
#include "workbench/emit/c/ctext.h"
#include "workbench/codegen/description.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/compiler.h"

namespace gen {

namespace {

void z(const std::string& text) { zeile_schreiben(text); }
std::string zahl(long n) { return std::to_string(n); }

/* A variable of a DA record (20 characters): "(STRING) 0" when blank, a
** string helper variable with its index as C index otherwise; "" when it
** is refused. */
std::string dialogvariable(const std::string& text) {
  std::string name = ohne_endblanks(text);
  if (name.empty()) return "(STRING) 0";
  std::string index;
  const size_t klammer = name.find('(');
  if (klammer != std::string::npos) {
    std::string innen = name.substr(klammer + 1);
    innen = innen.substr(0, innen.find(')'));
    name = ohne_endblanks(name.substr(0, klammer));
    size_t p = 0;
    for (size_t komma; (komma = innen.find(',', p)) != std::string::npos; p = komma + 1) {
      index += "[" + innen.substr(p, komma - p) + "]";
    }
    index += "[" + innen.substr(p) + "]";
  }
  HvarAnfrage hv;
  hv.art = 1;
  hv.feld = index.empty() ? -1 : 0;
  if (hvar_nummer(gross(name), hv) < 0) return "";
  const bool dimensioniert = hv.feld != -1;
  if (index.empty() == dimensioniert) {
    programmfehler(std::string(mc::compiler_fehlertext(index.empty() ? 143 : 139)) + ": " + gross(name));
    return "";
  }
  return hv.c_name + index;
}

/* The 19-character attribute descriptor of a DA record; -1 on a missing
** file description (reported). */
int deskriptor(const std::string& s, int* datei_nr, std::string* d) {
  std::string t(19, ' ');
  t.replace(0, 2, s.substr(40, 2));
  const int vor = macro_nummer(s.substr(42, 32));
  const int nach = macro_nummer(s.substr(74, 32));
  if (vor < 0 || nach < 0) return -1;
  t.replace(2, 3, ziffern(vor, 3));
  t.replace(5, 3, ziffern(nach, 3));
  t.replace(8, 6, s.substr(148, 6));
  t[14] = s[106];
  const std::string datei = s.substr(12, 8);
  *datei_nr = 0;
  if (!ist_leer(datei)) {
    t[15] = 'D';
    *datei_nr = datei_nummer(datei);
    if (*datei_nr < 0) return -1;
    datei_markieren(*datei_nr, 1);
    t.replace(16, 2, ziffern(*datei_nr, 2));
    if (t[0] != ' ') {
      std::string feld;
      if (!dlib_lesen(datei, s.substr(20, 20), &feld)) return dateibeschreibung_fehlt(datei);
      const int nr = zahl_bei(feld, 28, 3);
      int k = 0;
      for (int key = 0; key <= 20; ++key) {
        std::string satz;
        if (!dlib_lesen(datei, "#K" + ziffern(key, 2), &satz)) break;
        bool drin = false;
        for (int j = 0; j < 9; ++j) drin = drin || zahl_bei(satz, static_cast<size_t>(34 + 3 * j), 3) == nr;
        if (drin) {
          k = key;
          break;
        }
      }
      t[0] = static_cast<char>('0' + k % 10);
      t[18] = k >= 10 ? static_cast<char>('0' + k / 10) : ' ';
    }
  } else if (!ist_leer(s.substr(20, 20))) {
    t[15] = 'H';
  }
  *d = t;
  return 1;
}

/* The tables of dialog D. A dialog without bound controls gets tables of
** one unused entry and the count 0, so its _windlg call has them. */
void dialog_tabellen(int nummer) {
  const std::vector<std::string> da = pbes_typ_saetze(nummer, "DA");
  const std::string n1 = zahl(static_cast<long>(da.size()) + 1);
  z("  STRING dlgvar[" + n1 + "];");
  z("  STRING fuellvar[" + n1 + "];");
  z("  char *dlgatt[" + n1 + "];");
  z("  int anz=" + zahl(static_cast<long>(da.size())) + ";");
  z("");
  int j = 0;
  for (const std::string& s : pbes_feldsaetze(nummer)) {
    if (s.compare(3, 2, "DA") != 0) continue;
    ++j;
    int datei_nr = 0;
    std::string d;
    if (deskriptor(s, &datei_nr, &d) < 0) return;
    z("  { static char d[]=\"" + c_literal(d) + "\";");
    z("    dlgatt[" + zahl(j) + "]=d; }");
    std::string var;
    if (datei_nr > 0) {
      const Dateifeld feld = dateifeld(0, s.substr(12, 8), s.substr(20, 20));
      if (feld.nummer < 0) return;
      var = feld.c_name;
    } else {
      var = dialogvariable(s.substr(20, 20));
      if (var.empty()) return;
    }
    z("  dlgvar[" + zahl(j) + "]=" + var + ";");
    const std::string fuell = dialogvariable(s.substr(107, 20));
    if (fuell.empty()) return;
    z("  fuellvar[" + zahl(j) + "]=" + fuell + ";");
  }
}

}  // namespace

int dialoge_generieren() {
  if (!g.z.windows || g.dialogliste.empty()) return 1;
  if (option(20) == 'J' && g.modus == kGenerieren) gen_protokoll("Generieren Dialoge");
  for (int nummer : g.dialogliste) {
    const std::string d = zahl(nummer);
    z("static int __dlg" + d + "()");
    z("{ int __macros();");
    dialog_tabellen(nummer);
    z("  _windlg(1,e_progname," + d + ",anz,dlgatt,dlgvar,fuellvar,funkma,funkte,__macros,&mnr,"
      "&sprung,&nextfld,&fenr);");
    z("  return 1;");
    z("}");
  }
  z("static int __dialog(nr)");
  z("int nr;");
  z("{ int s_callmask,s_mnr,s_fenr,s_sprung;");
  z("  int __macros();");
  z("  s_callmask = callmask;");
  z("  s_mnr = mnr;");
  z("  s_fenr = fenr;");
  z("  s_sprung = sprung;");
  z("  callmask = 1;");
  z("  switch(nr)");
  z("  {");
  for (size_t d = 1; d <= g.dialogliste.size(); ++d) {
    z("    case " + zahl(static_cast<long>(d)) + ": __dlg" + zahl(g.dialogliste[d - 1]) + "(); break;");
  }
  z("    default: break;");
  z("  }");
  z("  callmask = s_callmask;");
  z("  mnr = s_mnr;");
  z("  fenr = s_fenr;");
  z("  sprung = s_sprung;");
  z("return 0;");
  z("}");
  return g.status == kStatusOk ? 1 : -1;
}

}  // namespace gen
