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

void z(const std::string& text, Zustand& g) { zeile_schreiben(text, g); }
std::string zahl(long n) { return std::to_string(n); }

/* A variable of a DA record (20 characters): "(STRING) 0" when blank, a
** string helper variable with its index as C index otherwise; "" when it
** is refused. */
std::string dialogvariable(const std::string& text, Zustand& g) {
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
  if (hvar_nummer(gross(name), hv, g) < 0) return "";
  const bool dimensioniert = hv.feld != -1;
  if (index.empty() == dimensioniert) {
    programmfehler(std::string(mc::compiler_fehlertext(index.empty() ? 143 : 139)) + ": " + gross(name), g);
    return "";
  }
  return hv.c_name + index;
}

/* The 19-character attribute descriptor of a DA record; -1 on a missing
** file description (reported). */
int deskriptor(const std::string& s, int* datei_nr, std::string* d, Zustand& g) {
  std::string t(19, ' ');
  t.replace(0, 2, s.substr(40, 2));
  const int vor = macro_nummer(s.substr(42, 32), g);
  const int nach = macro_nummer(s.substr(74, 32), g);
  if (vor < 0 || nach < 0) return -1;
  t.replace(2, 3, ziffern(vor, 3));
  t.replace(5, 3, ziffern(nach, 3));
  t.replace(8, 6, s.substr(148, 6));
  t[14] = s[106];
  const std::string datei = s.substr(12, 8);
  *datei_nr = 0;
  if (!ist_leer(datei)) {
    t[15] = 'D';
    *datei_nr = datei_nummer(datei, g);
    if (*datei_nr < 0) return -1;
    datei_markieren(*datei_nr, 1, g);
    t.replace(16, 2, ziffern(*datei_nr, 2));
    if (t[0] != ' ') {
      std::string feld;
      if (!dlib_lesen(datei, s.substr(20, 20), &feld, g)) return dateibeschreibung_fehlt(datei, g);
      const int nr = zahl_bei(feld, 28, 3);
      int k = 0;
      for (int key = 0; key <= 20; ++key) {
        std::string satz;
        if (!dlib_lesen(datei, "#K" + ziffern(key, 2), &satz, g)) break;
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
void dialog_tabellen(int nummer, Zustand& g) {
  const std::vector<std::string> da = pbes_typ_saetze(nummer, "DA", g);
  const std::string n1 = zahl(static_cast<long>(da.size()) + 1);
  z("  STRING dlgvar[" + n1 + "];", g);
  z("  STRING fuellvar[" + n1 + "];", g);
  z("  char *dlgatt[" + n1 + "];", g);
  z("  int anz=" + zahl(static_cast<long>(da.size())) + ";", g);
  z("", g);
  int j = 0;
  for (const std::string& s : pbes_feldsaetze(nummer, g)) {
    if (s.compare(3, 2, "DA") != 0) continue;
    ++j;
    int datei_nr = 0;
    std::string d;
    if (deskriptor(s, &datei_nr, &d, g) < 0) return;
    z("  { static char d[]=\"" + c_literal(d) + "\";", g);
    z("    dlgatt[" + zahl(j) + "]=d; }", g);
    std::string var;
    if (datei_nr > 0) {
      const Dateifeld feld = dateifeld(0, s.substr(12, 8), s.substr(20, 20), g);
      if (feld.nummer < 0) return;
      var = feld.c_name;
    } else {
      var = dialogvariable(s.substr(20, 20), g);
      if (var.empty()) return;
    }
    z("  dlgvar[" + zahl(j) + "]=" + var + ";", g);
    const std::string fuell = dialogvariable(s.substr(107, 20), g);
    if (fuell.empty()) return;
    z("  fuellvar[" + zahl(j) + "]=" + fuell + ";", g);
  }
}

}  // namespace

int dialoge_generieren(Zustand& g) {
  if (!g.z.windows || g.dialogliste.empty()) return 1;
  if (option(20, g) == 'J' && g.modus == kGenerieren) gen_protokoll("Generieren Dialoge", g);
  for (int nummer : g.dialogliste) {
    const std::string d = zahl(nummer);
    z("static int __dlg" + d + "()", g);
    z("{ int __macros();", g);
    dialog_tabellen(nummer, g);
    z("  _windlg(1,e_progname," + d + ",anz,dlgatt,dlgvar,fuellvar,funkma,funkte,__macros,&mnr,"
      "&sprung,&nextfld,&fenr);", g);
    z("  return 1;", g);
    z("}", g);
  }
  z("static int __dialog(nr)", g);
  z("int nr;", g);
  z("{ int s_callmask,s_mnr,s_fenr,s_sprung;", g);
  z("  int __macros();", g);
  z("  s_callmask = callmask;", g);
  z("  s_mnr = mnr;", g);
  z("  s_fenr = fenr;", g);
  z("  s_sprung = sprung;", g);
  z("  callmask = 1;", g);
  z("  switch(nr)", g);
  z("  {", g);
  for (size_t d = 1; d <= g.dialogliste.size(); ++d) {
    z("    case " + zahl(static_cast<long>(d)) + ": __dlg" + zahl(g.dialogliste[d - 1]) + "(); break;", g);
  }
  z("    default: break;", g);
  z("  }", g);
  z("  callmask = s_callmask;", g);
  z("  mnr = s_mnr;", g);
  z("  fenr = s_fenr;", g);
  z("  sprung = s_sprung;", g);
  z("return 0;", g);
  z("}", g);
  return g.status == kStatusOk ? 1 : -1;
}

}  // namespace gen
