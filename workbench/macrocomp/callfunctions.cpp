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

namespace mc {

namespace {

std::string i(const std::string& x) { return "(int)(" + x + ")"; }
std::string l(const std::string& x) { return "(long)(" + x + ")"; }

/* The comma before every argument but the first. */
int trenner(bool erstes) { return erstes ? 1 : komma_erwarten(); }

/* A string (typ 1) or numeric (typ 2) expression. */
int ausdruck(std::string* x, int typ, bool erstes = false) {
  if (trenner(erstes) < 0) return -1;
  return ausdruck_text(typ, x);
}
int text(std::string* x, bool erstes = false) { return ausdruck(x, 1, erstes); }
int zahl(std::string* x, bool erstes = false) { return ausdruck(x, 2, erstes); }

/* A variable of the kind (see variable_uebersetzen), its text into x. */
int variable(std::string* x, int art, bool erstes = false) {
  if (trenner(erstes) < 0) return -1;
  ebene = 0;
  ebenen_text[0].clear();
  if (variable_uebersetzen(art, 0) < 0) return -1;
  *x = ebenen_text[0];
  return 1;
}
int textvariable(std::string* x, bool erstes = false) { return variable(x, 11, erstes); }

/* An output integer variable written "&V%". */
int ausgabe(std::string* x, bool erstes = false) {
  if (trenner(erstes) < 0) return -1;
  const int c = naechstes_zeichen();
  if (c < 0) return -1;
  fehlerspalte = spalte;
  if (c != 1 || zeichen != '&') return fehler_melden(256);
  ++spalte;
  return variable(x, 13, true);
}

/* After an optional argument: 1 when "," follows (consumed), 0 when ")"
** follows (consumed), -1 after error 153. */
int weiter_oder_ende() {
  const int c = naechstes_zeichen();
  if (c < 0) return -1;
  if (c == 1 && (zeichen == ',' || zeichen == ')')) return zeichen_bei(spalte++) == ',' ? 1 : 0;
  fehlerspalte = spalte;
  return fehler_melden(153);
}

/* The statement: C "name(args);" or the Java text (empty: no Java form). */
int fertig(const std::string& name, const std::string& c_args, const std::string& java) {
  anweisungstext = java_ziel() ? java : name + "(" + c_args + ");";
  return 1;
}

/* Reads the arguments through lesen, then the closing ")". */
template <typename F>
int mit_klammer(F lesen) {
  if (lesen() < 0) return -1;
  return klammer_zu_erwarten();
}

int choosecolor() {
  std::string t, r, g, b, ok;
  if (mit_klammer([&] {
        return text(&t, true) < 0 || ausgabe(&r) < 0 || ausgabe(&g) < 0 || ausgabe(&b) < 0 || ausgabe(&ok) < 0 ? -1 : 1;
      }) < 0)
    return -1;
  return fertig("__choosecolor", t + ",&" + r + ",&" + g + ",&" + b + ",&" + ok,
                "{ ZolmChooseColorRetcode ret = zolmmain.__choosecolor(" + t + "," + i(r) + "," + i(g) + "," + i(b) +
                    "); " + ok + " = ret.returnCode; if (ret.returnCode != 0) { " + r + " = ret.red; " + g +
                    " = ret.green; " + b + " = ret.blue; }}");
}

int choosefont() {
  std::string m, name, stil, groesse, ok;
  if (mit_klammer([&] {
        return zahl(&m, true) < 0 || textvariable(&name) < 0 || textvariable(&stil) < 0 || ausgabe(&groesse) < 0 ||
                       ausgabe(&ok) < 0
                   ? -1
                   : 1;
      }) < 0)
    return -1;
  return fertig("__choosefont", l(m) + "," + name + "," + stil + ",&" + groesse + ",&" + ok,
                "{ ZolmChooseFontRetcode ret = zolmmain.__choosefont(" + i(m) + "," + name + "," + stil + "," +
                    i(groesse) + "); " + ok + " = ret.returnCode; if (ret.returnCode != 0) { " + name +
                    " = ret.fontname; " + stil + " = ret.fontstyle; " + groesse + " = ret.fontsize; }}");
}

int closecomm() {
  std::string port, rc;
  if (mit_klammer([&] { return zahl(&port, true) < 0 || ausgabe(&rc) < 0 ? -1 : 1; }) < 0) return -1;
  return fertig("__closecomm", i(port) + ",&" + rc,
                "{ ZolmRetcode ret = zolmmain.__closecomm(" + i(port) + "); " + rc + " = (int) ret.d1; }");
}

int zoconfig() {
  if (klammer_zu_erwarten() < 0) return -1;
  return fertig("zoconfig", "", "zolmmain.startKonfigurationsMaske();");
}

/* The three texts in front of the registry functions and the DLL call. */
int drei_texte(std::string* a, std::string* b, std::string* c) {
  return text(a, true) < 0 || text(b) < 0 || text(c) < 0 ? -1 : 1;
}

int dllfunction() {
  std::string a, b, c, v, posten;
  if (drei_texte(&a, &b, &c) < 0 || variable(&v, 10) < 0) return -1;
  for (;;) {
    posten += v + ",";
    const int w = weiter_oder_ende();
    if (w < 0) return -1;
    if (w == 0) break;
    if (variable(&v, 10, true) < 0) return -1;
  }
  return fertig("__dllfunction", a + "," + b + "," + c + "," + posten + "0", "");
}

int getprofilestring() {
  std::string f, s, k, v;
  if (mit_klammer([&] { return drei_texte(&f, &s, &k) < 0 || textvariable(&v) < 0 ? -1 : 1; }) < 0) return -1;
  const std::string a = f + "," + s + "," + k;
  return fertig("__getprofilestring", a + "," + v, v + " = zolmmain.__getprofilestring(" + a + ");");
}

/* __getregvalue, __setregvalue, __delregvalue: no Java form. */
int registry(const std::string& name) {
  std::string a, b, c, wert, rc;
  if (mit_klammer([&] {
        if (drei_texte(&a, &b, &c) < 0) return -1;
        if (name == "__getregvalue" && textvariable(&wert) < 0) return -1;
        if (name == "__setregvalue" && text(&wert) < 0) return -1;
        return ausgabe(&rc);
      }) < 0)
    return -1;
  return fertig(name, a + "," + b + "," + c + (wert.empty() ? "" : "," + wert) + ",&" + rc, "");
}

int getscreensize() {
  std::string h, w;
  if (mit_klammer([&] { return ausgabe(&h, true) < 0 || ausgabe(&w) < 0 ? -1 : 1; }) < 0) return -1;
  return fertig("__getscreensize", "&" + h + ",&" + w,
                h + " = zolmmain.__getScreenSize().height; " + w + " = (zolmmain.__getScreenSize().width);");
}

int getsystemdir() {
  std::string v;
  if (mit_klammer([&] { return textvariable(&v, true); }) < 0) return -1;
  return fertig("__getsystemdir", v, v + " = zolmmain.__getSystemDir();");
}

int getversion() {
  std::string a, b, c;
  if (mit_klammer([&] { return ausgabe(&a, true) < 0 || ausgabe(&b) < 0 || ausgabe(&c) < 0 ? -1 : 1; }) < 0) return -1;
  return fertig("__getversion", "&" + a + ",&" + b + ",&" + c,
                a + " = ZolmStatic.__getVersion(1); " + b + " = ZolmStatic.__getVersion(2); " + c +
                    " = ZolmStatic.__getVersion(3);");
}

int getwindowsdir() {
  std::string v;
  if (mit_klammer([&] { return textvariable(&v, true); }) < 0) return -1;
  return fertig("__getwindowsdir", v, v + " = ZolmStatic.getEnvVariable(zolmmain,\"windir\");");
}

int opencomm() {
  std::string h, port, einst, n1, n2, rc;
  if (mit_klammer([&] {
        return ausgabe(&h, true) < 0 || text(&port) < 0 || text(&einst) < 0 || zahl(&n1) < 0 || zahl(&n2) < 0 ||
                       ausgabe(&rc) < 0
                   ? -1
                   : 1;
      }) < 0)
    return -1;
  return fertig("__opencomm", "&" + h + "," + port + "," + einst + "," + i(n1) + "," + i(n2) + ",&" + rc,
                "{ ZolmRetcode ret = zolmmain.__opencomm(" + port + "," + einst + "," + i(n1) + "," + i(n2) + "); " +
                    h + " = (int) ret.d1; " + rc + " = (int) ret.d2; }");
}

/* __openfile and __openfile_client: seven arguments, then optionally num1,
** or num1, num2 and s6, or all of them with num3 and num4. */
int openfile(const std::string& name) {
  std::string v, code, s[5], n1, n2, s6, n3, n4;
  if (textvariable(&v, true) < 0 || ausgabe(&code) < 0) return -1;
  for (std::string& x : s) {
    if (text(&x) < 0) return -1;
  }
  std::string rest = ",0,0,pnull,0,0";
  int w = weiter_oder_ende();
  if (w > 0) {
    if (zahl(&n1, true) < 0 || (w = weiter_oder_ende()) < 0) return -1;
    rest = "," + i(n1) + ",0,pnull,0,0";
  }
  if (w > 0) {
    if (zahl(&n2, true) < 0 || text(&s6) < 0 || (w = weiter_oder_ende()) < 0) return -1;
    rest = "," + i(n1) + "," + i(n2) + "," + s6 + ",0,0";
  }
  if (w > 0) {
    if (zahl(&n3, true) < 0 || zahl(&n4) < 0 || klammer_zu_erwarten() < 0) return -1;
    rest = "," + i(n1) + "," + i(n2) + "," + s6 + "," + i(n3) + "," + i(n4);
  }
  if (w < 0) return -1;
  const std::string texte = s[0] + "," + s[1] + "," + s[2] + "," + s[3] + "," + s[4] + rest;
  return fertig(name, v + ",&" + code + "," + texte,
                "{ ZolmObject ret = zolmmain." + name + "(true," + texte + "); " + code +
                    " = zolmmain.__atoi(ret.variable); if (" + code + " == 1) { " + v + " = ret.bezeichnung; }}");
}

int readcomm() {
  std::string port, puffer, n, got, rc;
  if (mit_klammer([&] {
        return zahl(&port, true) < 0 || textvariable(&puffer) < 0 || zahl(&n) < 0 || ausgabe(&got) < 0 ||
                       ausgabe(&rc) < 0
                   ? -1
                   : 1;
      }) < 0)
    return -1;
  return fertig("__readcomm", i(port) + "," + puffer + "," + i(n) + ",&" + got + ",&" + rc,
                "{ ZolmRetcode ret = zolmmain.__readcomm(" + i(port) + "," + i(n) + "); " + puffer + " = ret.str; " +
                    got + " = (int) ret.d1; " + rc + " = (int) ret.d2; }");
}

int topmost() {
  std::string n1, n2, n3;
  std::string rest = ",1,0";
  if (zahl(&n1, true) < 0) return -1;
  int w = weiter_oder_ende();
  if (w > 0) {
    if (zahl(&n2, true) < 0 || (w = weiter_oder_ende()) < 0) return -1;
    rest = "," + i(n2) + ",0";
  }
  if (w > 0) {
    if (zahl(&n3, true) < 0 || klammer_zu_erwarten() < 0) return -1;
    rest = "," + i(n2) + "," + i(n3);
  }
  if (w < 0) return -1;
  return fertig("__topmost", i(n1) + rest, "");
}

int wincopy() {
  std::string q, z, rc;
  if (mit_klammer([&] { return text(&q, true) < 0 || text(&z) < 0 || ausgabe(&rc) < 0 ? -1 : 1; }) < 0) return -1;
  return fertig("__wincopy", q + "," + z + ",&" + rc,
                "{ int ret = ZolmStatic.copyFile(zolm," + q + "," + z + "); " + rc + " = ret; }");
}

int winhelp() {
  std::string n, f, t;
  if (mit_klammer([&] { return zahl(&n, true) < 0 || text(&f) < 0 || text(&t) < 0 ? -1 : 1; }) < 0) return -1;
  return fertig("__winhelp", l(n) + "," + f + "," + t, "");
}

int winprint() {
  std::string h, auftrag = "pnull";
  if (ausgabe(&h, true) < 0) return -1;
  const int w = weiter_oder_ende();
  if (w < 0 || (w > 0 && (text(&auftrag, true) < 0 || klammer_zu_erwarten() < 0))) return -1;
  return fertig("__winprint", "&" + h + "," + auftrag,
                h + " = zolmmain.__callPrintDialog(" + i(h) + "," + auftrag + ");");
}

int writecomm() {
  std::string port, daten, n, rc;
  if (mit_klammer([&] {
        return zahl(&port, true) < 0 || text(&daten) < 0 || ausgabe(&n) < 0 || ausgabe(&rc) < 0 ? -1 : 1;
      }) < 0)
    return -1;
  return fertig("__writecomm", i(port) + "," + daten + ",&" + n + ",&" + rc,
                "{ ZolmRetcode ret = zolmmain.__writecomm(" + i(port) + "," + daten + "); " + n + " = (int) ret.d1; " +
                    rc + " = (int) ret.d2; }");
}

int writeprofilestring() {
  std::string f, s, k, v;
  if (mit_klammer([&] { return drei_texte(&f, &s, &k) < 0 || text(&v) < 0 ? -1 : 1; }) < 0) return -1;
  const std::string a = f + "," + s + "," + k + "," + v;
  return fertig("__writeprofilestring", a, "zolmmain.__writeprofilestring(" + a + ");");
}

}  // namespace

int call_funktion_uebersetzen(const std::string& name) {
  anweisungstext.clear();
  if (name == "__choosecolor") return choosecolor();
  if (name == "__choosefont") return choosefont();
  if (name == "__closecomm") return closecomm();
  if (name == "zoconfig") return zoconfig();
  if (name == "__dllfunction") return dllfunction();
  if (name == "__getprofilestring") return getprofilestring();
  if (name == "__getregvalue" || name == "__setregvalue" || name == "__delregvalue") return registry(name);
  if (name == "__getscreensize") return getscreensize();
  if (name == "__getsystemdir") return getsystemdir();
  if (name == "__getversion") return getversion();
  if (name == "__getwindowsdir") return getwindowsdir();
  if (name == "__opencomm") return opencomm();
  if (name == "__openfile" || name == "__openfile_client") return openfile(name);
  if (name == "__readcomm") return readcomm();
  if (name == "__topmost") return topmost();
  if (name == "__wincopy") return wincopy();
  if (name == "__winhelp") return winhelp();
  if (name == "__winprint") return winprint();
  if (name == "__writecomm") return writecomm();
  if (name == "__writeprofilestring") return writeprofilestring();
  return -1;
}

}  // namespace mc
