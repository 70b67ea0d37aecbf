/*
** The argument lists of the built-in CALL functions: the file, colour,
** font and print dialogs, profile files and the registry, serial ports,
** screen and version queries, file copy, help, a topmost window, a DLL
** function and the configuration dialog.
**
**   CALL __CHOOSECOLOR("Farbe", &R%, &G%, &B%, &OK%)
**     C     __choosecolor(__konst(t_1),&h_1,&h_2,&h_3,&h_4);
**     Java  { ZolmChooseColorRetcode ret = zolmmain.__choosecolor(...); ...}
**
** In C a function is a direct call of the run-time routine of its name,
** with the output variables (written "&V%" in the source) passed by
** address. Java has no addresses: the call returns a result object and
** its fields are assigned to the output variables afterwards; six
** functions (registry, DLL, help, topmost) have no Java form, their
** arguments are checked and nothing is written.
**
** Each function is one routine that reads its arguments in order into
** texts and then puts the statement together; the readers below check the
** commas (115), the "&" of an output variable (256), the closing ")" (104)
** and, after an optional argument, that "," or ")" follows (153).
*/
#include <string>
#include <vector>

#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {

std::string i(const std::string& x) { return "(int)(" + x + ")"; }
std::string l(const std::string& x) { return "(long)(" + x + ")"; }

/* The comma before every argument but the first. */
int trenner(Uebersetzung& u, bool erstes) { return erstes ? 1 : komma_erwarten(u); }

/* A string (typ 1) or numeric (typ 2) expression. */
int ausdruck(Uebersetzung& u, std::string* x, int typ, bool erstes = false) {
  if (trenner(u, erstes) < 0) return -1;
  return ausdruck_text(u, typ, x);
}
int text(Uebersetzung& u, std::string* x, bool erstes = false) { return ausdruck(u, x, 1, erstes); }
int zahl(Uebersetzung& u, std::string* x, bool erstes = false) { return ausdruck(u, x, 2, erstes); }

/* A variable of the kind (see variable_uebersetzen), its text into x. */
int variable(Uebersetzung& u, std::string* x, int art, bool erstes = false) {
  if (trenner(u, erstes) < 0) return -1;
  u.ebene = 0;
  u.ebenen_text[0].clear();
  if (variable_uebersetzen(u, art, 0) < 0) return -1;
  *x = u.ebenen_text[0];
  return 1;
}
int textvariable(Uebersetzung& u, std::string* x, bool erstes = false) { return variable(u, x, 11, erstes); }

/* An output integer variable written "&V%". */
int ausgabe(Uebersetzung& u, std::string* x, bool erstes = false) {
  if (trenner(u, erstes) < 0) return -1;
  const int c = naechstes_zeichen(u);
  if (c < 0) return -1;
  u.fehlerspalte = u.spalte;
  if (c != 1 || u.zeichen != '&') return fehler_melden(u, 256);
  ++u.spalte;
  return variable(u, x, 13, true);
}

/* After an optional argument: 1 when "," follows (consumed), 0 when ")"
** follows (consumed), -1 after error 153. */
int weiter_oder_ende(Uebersetzung& u) {
  const int c = naechstes_zeichen(u);
  if (c < 0) return -1;
  if (c == 1 && (u.zeichen == ',' || u.zeichen == ')')) return zeichen_bei(u, u.spalte++) == ',' ? 1 : 0;
  u.fehlerspalte = u.spalte;
  return fehler_melden(u, 153);
}

/* The statement: C "name(args);" or the Java text (empty: no Java form). */
int fertig(Uebersetzung& u, const std::string& name, const std::string& c_args, const std::string& java) {
  u.anweisungstext = form(u, name + "(" + c_args + ");", java);
  return 1;
}

/* Reads the arguments through lesen, then the closing ")". */
template <typename F>
int mit_klammer(Uebersetzung& u, F lesen) {
  if (lesen() < 0) return -1;
  return klammer_zu_erwarten(u);
}

int choosecolor(Uebersetzung& u) {
  std::string t, r, g, b, ok;
  if (mit_klammer(u, [&] {
        return text(u, &t, true) < 0 || ausgabe(u, &r) < 0 || ausgabe(u, &g) < 0 || ausgabe(u, &b) < 0 || ausgabe(u, &ok) < 0 ? -1 : 1;
      }) < 0)
    return -1;
  return fertig(u, "__choosecolor", t + ",&" + r + ",&" + g + ",&" + b + ",&" + ok,
                "{ ZolmChooseColorRetcode ret = zolmmain.__choosecolor(" + t + "," + i(r) + "," + i(g) + "," + i(b) +
                    "); " + ok + " = ret.returnCode; if (ret.returnCode != 0) { " + r + " = ret.red; " + g +
                    " = ret.green; " + b + " = ret.blue; }}");
}

int choosefont(Uebersetzung& u) {
  std::string m, name, stil, groesse, ok;
  if (mit_klammer(u, [&] {
        return zahl(u, &m, true) < 0 || textvariable(u, &name) < 0 || textvariable(u, &stil) < 0 || ausgabe(u, &groesse) < 0 ||
                       ausgabe(u, &ok) < 0
                   ? -1
                   : 1;
      }) < 0)
    return -1;
  return fertig(u, "__choosefont", l(m) + "," + name + "," + stil + ",&" + groesse + ",&" + ok,
                "{ ZolmChooseFontRetcode ret = zolmmain.__choosefont(" + i(m) + "," + name + "," + stil + "," +
                    i(groesse) + "); " + ok + " = ret.returnCode; if (ret.returnCode != 0) { " + name +
                    " = ret.fontname; " + stil + " = ret.fontstyle; " + groesse + " = ret.fontsize; }}");
}

int closecomm(Uebersetzung& u) {
  std::string port, rc;
  if (mit_klammer(u, [&] { return zahl(u, &port, true) < 0 || ausgabe(u, &rc) < 0 ? -1 : 1; }) < 0) return -1;
  return fertig(u, "__closecomm", i(port) + ",&" + rc,
                "{ ZolmRetcode ret = zolmmain.__closecomm(" + i(port) + "); " + rc + " = (int) ret.d1; }");
}

int zoconfig(Uebersetzung& u) {
  if (klammer_zu_erwarten(u) < 0) return -1;
  return fertig(u, "zoconfig", "", "zolmmain.startKonfigurationsMaske();");
}

/* The three texts in front of the registry functions and the DLL call. */
int drei_texte(Uebersetzung& u, std::string* a, std::string* b, std::string* c) {
  return text(u, a, true) < 0 || text(u, b) < 0 || text(u, c) < 0 ? -1 : 1;
}

int dllfunction(Uebersetzung& u) {
  std::string a, b, c, v, posten;
  if (drei_texte(u, &a, &b, &c) < 0 || variable(u, &v, 10) < 0) return -1;
  for (;;) {
    posten += v + ",";
    const int w = weiter_oder_ende(u);
    if (w < 0) return -1;
    if (w == 0) break;
    if (variable(u, &v, 10, true) < 0) return -1;
  }
  return fertig(u, "__dllfunction", a + "," + b + "," + c + "," + posten + "0", "");
}

int getprofilestring(Uebersetzung& u) {
  std::string f, s, k, v;
  if (mit_klammer(u, [&] { return drei_texte(u, &f, &s, &k) < 0 || textvariable(u, &v) < 0 ? -1 : 1; }) < 0) return -1;
  const std::string a = f + "," + s + "," + k;
  return fertig(u, "__getprofilestring", a + "," + v, v + " = zolmmain.__getprofilestring(" + a + ");");
}

/* __getregvalue, __setregvalue, __delregvalue: no Java form. */
int registry(Uebersetzung& u, const std::string& name) {
  std::string a, b, c, wert, rc;
  if (mit_klammer(u, [&] {
        if (drei_texte(u, &a, &b, &c) < 0) return -1;
        if (name == "__getregvalue" && textvariable(u, &wert) < 0) return -1;
        if (name == "__setregvalue" && text(u, &wert) < 0) return -1;
        return ausgabe(u, &rc);
      }) < 0)
    return -1;
  return fertig(u, name, a + "," + b + "," + c + (wert.empty() ? "" : "," + wert) + ",&" + rc, "");
}

int getscreensize(Uebersetzung& u) {
  std::string h, w;
  if (mit_klammer(u, [&] { return ausgabe(u, &h, true) < 0 || ausgabe(u, &w) < 0 ? -1 : 1; }) < 0) return -1;
  return fertig(u, "__getscreensize", "&" + h + ",&" + w,
                h + " = zolmmain.__getScreenSize().height; " + w + " = (zolmmain.__getScreenSize().width);");
}

int getsystemdir(Uebersetzung& u) {
  std::string v;
  if (mit_klammer(u, [&] { return textvariable(u, &v, true); }) < 0) return -1;
  return fertig(u, "__getsystemdir", v, v + " = zolmmain.__getSystemDir();");
}

int getversion(Uebersetzung& u) {
  std::string a, b, c;
  if (mit_klammer(u, [&] { return ausgabe(u, &a, true) < 0 || ausgabe(u, &b) < 0 || ausgabe(u, &c) < 0 ? -1 : 1; }) < 0) return -1;
  return fertig(u, "__getversion", "&" + a + ",&" + b + ",&" + c,
                a + " = ZolmStatic.__getVersion(1); " + b + " = ZolmStatic.__getVersion(2); " + c +
                    " = ZolmStatic.__getVersion(3);");
}

int getwindowsdir(Uebersetzung& u) {
  std::string v;
  if (mit_klammer(u, [&] { return textvariable(u, &v, true); }) < 0) return -1;
  return fertig(u, "__getwindowsdir", v, v + " = ZolmStatic.getEnvVariable(zolmmain,\"windir\");");
}

int opencomm(Uebersetzung& u) {
  std::string h, port, einst, n1, n2, rc;
  if (mit_klammer(u, [&] {
        return ausgabe(u, &h, true) < 0 || text(u, &port) < 0 || text(u, &einst) < 0 || zahl(u, &n1) < 0 || zahl(u, &n2) < 0 ||
                       ausgabe(u, &rc) < 0
                   ? -1
                   : 1;
      }) < 0)
    return -1;
  return fertig(u, "__opencomm", "&" + h + "," + port + "," + einst + "," + i(n1) + "," + i(n2) + ",&" + rc,
                "{ ZolmRetcode ret = zolmmain.__opencomm(" + port + "," + einst + "," + i(n1) + "," + i(n2) + "); " +
                    h + " = (int) ret.d1; " + rc + " = (int) ret.d2; }");
}

/* __openfile and __openfile_client: seven arguments, then optionally num1,
** or num1, num2 and s6, or all of them with num3 and num4. */
int openfile(Uebersetzung& u, const std::string& name) {
  std::string v, code, s[5], n1, n2, s6, n3, n4;
  if (textvariable(u, &v, true) < 0 || ausgabe(u, &code) < 0) return -1;
  for (std::string& x : s) {
    if (text(u, &x) < 0) return -1;
  }
  std::string rest = ",0,0,pnull,0,0";
  int w = weiter_oder_ende(u);
  if (w > 0) {
    if (zahl(u, &n1, true) < 0 || (w = weiter_oder_ende(u)) < 0) return -1;
    rest = "," + i(n1) + ",0,pnull,0,0";
  }
  if (w > 0) {
    if (zahl(u, &n2, true) < 0 || text(u, &s6) < 0 || (w = weiter_oder_ende(u)) < 0) return -1;
    rest = "," + i(n1) + "," + i(n2) + "," + s6 + ",0,0";
  }
  if (w > 0) {
    if (zahl(u, &n3, true) < 0 || zahl(u, &n4) < 0 || klammer_zu_erwarten(u) < 0) return -1;
    rest = "," + i(n1) + "," + i(n2) + "," + s6 + "," + i(n3) + "," + i(n4);
  }
  if (w < 0) return -1;
  const std::string texte = s[0] + "," + s[1] + "," + s[2] + "," + s[3] + "," + s[4] + rest;
  return fertig(u, name, v + ",&" + code + "," + texte,
                "{ ZolmObject ret = zolmmain." + name + "(true," + texte + "); " + code +
                    " = zolmmain.__atoi(ret.variable); if (" + code + " == 1) { " + v + " = ret.bezeichnung; }}");
}

int readcomm(Uebersetzung& u) {
  std::string port, puffer, n, got, rc;
  if (mit_klammer(u, [&] {
        return zahl(u, &port, true) < 0 || textvariable(u, &puffer) < 0 || zahl(u, &n) < 0 || ausgabe(u, &got) < 0 ||
                       ausgabe(u, &rc) < 0
                   ? -1
                   : 1;
      }) < 0)
    return -1;
  return fertig(u, "__readcomm", i(port) + "," + puffer + "," + i(n) + ",&" + got + ",&" + rc,
                "{ ZolmRetcode ret = zolmmain.__readcomm(" + i(port) + "," + i(n) + "); " + puffer + " = ret.str; " +
                    got + " = (int) ret.d1; " + rc + " = (int) ret.d2; }");
}

int topmost(Uebersetzung& u) {
  std::string n1, n2, n3;
  std::string rest = ",1,0";
  if (zahl(u, &n1, true) < 0) return -1;
  int w = weiter_oder_ende(u);
  if (w > 0) {
    if (zahl(u, &n2, true) < 0 || (w = weiter_oder_ende(u)) < 0) return -1;
    rest = "," + i(n2) + ",0";
  }
  if (w > 0) {
    if (zahl(u, &n3, true) < 0 || klammer_zu_erwarten(u) < 0) return -1;
    rest = "," + i(n2) + "," + i(n3);
  }
  if (w < 0) return -1;
  return fertig(u, "__topmost", i(n1) + rest, "");
}

int wincopy(Uebersetzung& u) {
  std::string q, z, rc;
  if (mit_klammer(u, [&] { return text(u, &q, true) < 0 || text(u, &z) < 0 || ausgabe(u, &rc) < 0 ? -1 : 1; }) < 0) return -1;
  return fertig(u, "__wincopy", q + "," + z + ",&" + rc,
                "{ int ret = ZolmStatic.copyFile(zolm," + q + "," + z + "); " + rc + " = ret; }");
}

int winhelp(Uebersetzung& u) {
  std::string n, f, t;
  if (mit_klammer(u, [&] { return zahl(u, &n, true) < 0 || text(u, &f) < 0 || text(u, &t) < 0 ? -1 : 1; }) < 0) return -1;
  return fertig(u, "__winhelp", l(n) + "," + f + "," + t, "");
}

int winprint(Uebersetzung& u) {
  std::string h, auftrag = "pnull";
  if (ausgabe(u, &h, true) < 0) return -1;
  const int w = weiter_oder_ende(u);
  if (w < 0 || (w > 0 && (text(u, &auftrag, true) < 0 || klammer_zu_erwarten(u) < 0))) return -1;
  return fertig(u, "__winprint", "&" + h + "," + auftrag,
                h + " = zolmmain.__callPrintDialog(" + i(h) + "," + auftrag + ");");
}

int writecomm(Uebersetzung& u) {
  std::string port, daten, n, rc;
  if (mit_klammer(u, [&] {
        return zahl(u, &port, true) < 0 || text(u, &daten) < 0 || ausgabe(u, &n) < 0 || ausgabe(u, &rc) < 0 ? -1 : 1;
      }) < 0)
    return -1;
  return fertig(u, "__writecomm", i(port) + "," + daten + ",&" + n + ",&" + rc,
                "{ ZolmRetcode ret = zolmmain.__writecomm(" + i(port) + "," + daten + "); " + n + " = (int) ret.d1; " +
                    rc + " = (int) ret.d2; }");
}

int writeprofilestring(Uebersetzung& u) {
  std::string f, s, k, v;
  if (mit_klammer(u, [&] { return drei_texte(u, &f, &s, &k) < 0 || text(u, &v) < 0 ? -1 : 1; }) < 0) return -1;
  const std::string a = f + "," + s + "," + k + "," + v;
  return fertig(u, "__writeprofilestring", a, "zolmmain.__writeprofilestring(" + a + ");");
}

}  // namespace

int call_funktion_uebersetzen(Uebersetzung& u, const std::string& name) {
  u.anweisungstext.clear();
  if (name == "__choosecolor") return choosecolor(u);
  if (name == "__choosefont") return choosefont(u);
  if (name == "__closecomm") return closecomm(u);
  if (name == "zoconfig") return zoconfig(u);
  if (name == "__dllfunction") return dllfunction(u);
  if (name == "__getprofilestring") return getprofilestring(u);
  if (name == "__getregvalue" || name == "__setregvalue" || name == "__delregvalue") return registry(u, name);
  if (name == "__getscreensize") return getscreensize(u);
  if (name == "__getsystemdir") return getsystemdir(u);
  if (name == "__getversion") return getversion(u);
  if (name == "__getwindowsdir") return getwindowsdir(u);
  if (name == "__opencomm") return opencomm(u);
  if (name == "__openfile" || name == "__openfile_client") return openfile(u, name);
  if (name == "__readcomm") return readcomm(u);
  if (name == "__topmost") return topmost(u);
  if (name == "__wincopy") return wincopy(u);
  if (name == "__winhelp") return winhelp(u);
  if (name == "__winprint") return winprint(u);
  if (name == "__writecomm") return writecomm(u);
  if (name == "__writeprofilestring") return writeprofilestring(u);
  return -1;
}

}  // namespace mc
