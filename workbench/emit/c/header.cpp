/*
** The header of a generated C program (file base name + ".h"): the
** declarations of every table and variable the generated functions use,
** sized from what the emitters counted, the forward declarations of the
** program's static functions, the tables that some built-ins pass to the
** run time (the mask field names of GET_VARNAME$, the files, fields and
** helper variables of EXTREPORT), and the text constants of ".h2".
**
** A sub-program declares the main program's tables "extern" (with empty
** sizes) and has its own mask tables. Every static function of the program
** is declared here before the source uses it: the entry routine names
** __macros, __masken and __help at block scope, which in C takes the
** linkage of a visible file-scope declaration, so these must be declared
** static first. The texts of ".h2" get the escapes of C literals as every
** line of the source does (writer.h); with #ANSI they are converted to the
** Windows character set first.
*/
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/kernel.h"
#include "workbench/emit/c/cprog.h"
#include "workbench/emit/c/ctext.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/outfile.h"
#include "workbench/codegen/writer.h"

namespace gen {

namespace {

void z(const std::string& text, Zustand& g) { zeile_schreiben(text, g); }
std::string zahl(long n) { return std::to_string(n); }

/* The declaration prefix and a size: "extern " and "[]" in a sub-program. */
std::string p(Zustand& g) { return g.unterprogramm ? "extern " : ""; }
std::string groesse(long n, Zustand& g) { return g.unterprogramm ? "" : zahl(n); }

std::string rechts_auffuellen(const std::string& s, size_t n) { return s.size() >= n ? s : s + std::string(n - s.size(), ' '); }

void liste(const std::string& kopf, const int* werte, int n, const std::string& ende, Zustand& g) {
  std::string zeile = kopf;
  for (int i = 0; i < n; ++i) zeile += (i ? "," : "") + zahl(werte[i]);
  z(zeile + ende, g);
}

void stapel_und_dateien(Zustand& g) {
  const Ziel& t = g.z;
  const bool haupt = !g.unterprogramm;
  if (haupt && (t.turbo_c || t.borland_dos || t.borland_windows)) {
    z("extern unsigned _stklen=" + zahl(t.windows ? g.stack_win16 : g.stack_dos) + ";", g);
    if (t.borland_dos) z("extern unsigned _ovrbuffer = 0x2800;", g);
  }
  if (!haupt) {
    z("extern int datei_max;", g);
  } else {
    z("int servver=250;", g);
    z(g.basisname == "report2" ? "int datei_max=30;" : "int datei_max=" + zahl(static_cast<long>(g.dateien.size())) + ";", g);
  }
  /* a main program's __initdaten fills the buffers whatever its target */
  if (!g.dateien.empty() || t.windows || haupt) {
    for (const char* v : {"char *daten;", "char *daten2;", "char *zo_suchkey;", "char *zo_retkey;", "char *zo_hilfkey;"}) {
      z(p(g) + v, g);
    }
    if (haupt) {
      z("int zo_suchkeylen=" + zahl(g.c.schluessel_max + 21) + ";", g);
      z("int zo_datenlen=" + zahl(g.c.satzlaenge_max + 1) + ";", g);
    }
  }
}

void hauptprogramm_tabellen(Zustand& g) {
  const Programmoptionen& o = g.p;
  int m = g.c.dbase_felder;
  if (g.programmname == "ZOLMSERV" || o.laufzeit_indexdateien) m = 1000;
  if (m == 0) m = 1;
  if (o.dbase_tabellen) {
    z("char *dbname[" + zahl(m) + "];", g);
    z("char dbtyp[" + zahl(m) + "];", g);
    z("int dblaenge[" + zahl(m) + "];", g);
    z("int dbnks[" + zahl(m) + "];", g);
  }
  /* without its own tables the program has the library's of one entry */
  z("int zo_dblen = " + zahl(o.dbase_tabellen ? m : 1) + ";", g);
  liste("int g_ctrl[32]={", g.c.steuertasten, 32, " };", g);
  liste("int g_func[17]= {", g.c.funktionstasten, 17, " };", g);
  std::string texte = "char *tast_txt[]={";
  for (int i = 0; i < 16; ++i) texte += "\"" + c_literal(tastentext(g.tasten[i])) + (i < 15 ? "\"," : "\"};");
  z(texte, g);
  if (!g.z.windows) return;
  z("char *gr_header=" + (o.header_gesetzt ? o.gr_header : "\"" + c_literal(gross(g.basisname)) + "\"") + ";", g);
  z("char *gr_ini_filename=" + o.gr_ini_filename + ";", g);
  z("char *gr_icon=" + (o.programm_icon && !o.gr_icon.empty() ? o.gr_icon : std::string("\"\"")) + ";", g);
  z(std::string("int gr_center_icons=") + (o.gr_center_icons ? "1;" : "0;"), g);
  z(o.iconspace, g);
  const struct {
    const char* name;
    int wert;
  } werte[] = {{"int zolm_standard=", o.zolm_standard},
               {"int gr_color_window=", o.gr_color_window},
               {"int gr_maxicons=", o.gr_maxicons},
               {"int gr_icon_right=", o.gr_icon_right},
               {"int gr_iconsize_y=", o.gr_iconsize_y},
               {"int gr_iconsize_x=", o.gr_iconsize_x},
               {"int gr_iconsize_rand=", o.gr_iconsize_rand},
               {"int gr_iconsize_y_max=", o.gr_iconsize_y_max + 4},
               {"int gr_iconsize_x_max=", o.gr_iconsize_x_max + 4},
               {"int gr_mainsize_y=", o.gr_mainsize_y},
               {"int gr_mainsize_x=", o.gr_mainsize_x},
               {"int gr_pixel_y=", o.gr_pixel_y},
               {"int gr_pixel_x=", o.gr_pixel_x},
               {"int gr_mainpos_y= ", o.gr_mainpos_y},
               {"int gr_mainpos_x= ", o.gr_mainpos_x},
               {"int gr_menue=", o.gr_menue},
               {"int gr_sizemax=", o.gr_sizemax},
               {"int gr_no3d=", o.gr_no3d},
               {"int gr_noini=", o.gr_noini},
               {"int gr_comboboxheight=", o.gr_comboboxheight},
               {"int gr_nominimize=", o.gr_nominimize},
               {"int gr_nomaximize=", o.gr_nomaximize},
               {"int gr_nothickframe=", o.gr_nothickframe},
               {"int gr_noiconstretch=", o.gr_noiconstretch},
               {"int gr_noconfig=", o.gr_noconfig}};
  for (const auto& w : werte) z(w.name + zahl(w.wert) + ";", g);
}

void ebenentabellen(Zustand& g) {
  const std::string n = groesse(g.arg.lotabmax + 1, g);
  for (const char* v : {"int lotab_of[", "int lotab_fh[", "int lotab_lg[", "long lotab_sa["}) z(p(g) + v + n + "];", g);
  if (g.z.win32) z(p(g) + "int lotab_user[" + n + "];", g);
  const std::string w = groesse(g.arg.windmax + 1, g);
  for (const char* v : {"int wsichadd[", "int wsichtyp[", "int wsichsh[", "int wsichze[", "int wsichsp[", "int wsichbr[",
                        "int wsichx[", "int wsichy[", "int wsichcol["}) {
    z(p(g) + v + w + "];", g);
  }
  if (!g.unterprogramm) z("struct fles_felder *win_f[" + w + "];", g);
  if (!g.z.windows) {
    z(p(g) + "char *wsich[" + w + "];", g);
    return;
  }
  for (const char* v : {"BILDSPEICH bldspeich[", "BILDSPEICH letzt_bldspeich[", "WBUTTON wbuttons[", "WINPOS winpos[",
                        "WBOXEN wboxen["}) {
    z(p(g) + v + w + "];", g);
  }
  if (g.z.win32) z(p(g) + "int tr_view[" + w + "];", g);
  for (const char* v : {"int tab_control[", "int tab_controlwt[", "int wsichwx["}) z(p(g) + v + w + "];", g);
}

void familien(Zustand& g) {
  static const char* const kStamm[14] = {"iopen", "iclose", "unlok", "lok",    "delete", "next",  "prev",
                                         "read",  "search", "replac", "strt", "write",  "reorg", "users"};
  static const char* const kEigen[14] = {"__iopen", "__iclose", "__unlok", "__lok",    "__delete", "__next",  "__prev",
                                         "__eread", "__search", "__replac", "__strt", "__ewrite", "__reorg", "__users"};
  auto hat = [&g](char art) {
    for (const Datei& d : g.dateien) {
      if (d.art == art) return true;
    }
    return false;
  };
  for (char art : {'C', 'B', 'O'}) {
    if (!hat(art)) continue;
    const std::string vorn = std::string("extern int __") + static_cast<char>(art - 'A' + 'a');
    for (const char* s : kStamm) z(vorn + s + "();", g);
    /* the family's record number, and for C-ISAM its record move and its
    ** closing of every file, which the program names too */
    z(vorn + "recno();", g);
    if (art == 'C') {
      z("extern int __movc();", g);
      z("extern int isvclose();", g);
    }
  }
  if (hat('D') || hat('E')) {
    for (const char* s : kEigen) z(std::string("extern int ") + s + "();", g);
  }
}


void programmvariablen(Zustand& g) {
  z("extern int wx,wy;", g);
  z("static int hdisp1,rolla,rolle,rollanf,rollend,rolly,h_e_col,dispform;", g);
  z("static char **rollz;", g);
  const std::string l = zahl(static_cast<long>(g.basisname.size()));
  z("static struct string h_progname= { " + l + "," + l + ",\"" + c_literal(g.basisname) + "\" };", g);
  z(g.unterprogramm ? "static STRING e_progname= &h_progname;" : "STRING e_progname= &h_progname;", g);
  if (!g.unterprogramm) {
    z("static struct string h_gendate= { 10,10,\"" + generierungsdatum() + "\" };", g);
    z("STRING e_gendate= &h_gendate;", g);
    z("unsigned char zo_charset=" + zahl(g.p.zo_charset) + ";", g);
    z("int zo_ansi=" + zahl(g.p.zo_ansi) + ";", g);
    z("int zo_change_filetype=" + zahl(g.p.zo_change_filetype) + ";", g);
  }
  const int a = g.p.addfields;
  z("static int addfields=" + zahl(a) + ";", g);
  z("static int startfld_aktiv=0;", g);
  for (const char* v : {"static char *hfeldatt[", "static char *hbuttatt[", "static char *hfeldvar["}) {
    z(v + zahl(a + 1) + "];", g);
  }
  const std::string t = zahl(g.c.maskentexte_max + 1);
  z("static char *masktxt1[" + t + "];", g);
  z("static char *masktext[" + t + "];", g);
  z("static int feldattmax;", g);
  char b[160];
  for (const Maske& m : g.masken) {
    const int s = m.zaehler + 1 + a;
    for (const char* f : {"static char *feldatt%d[%d];", "static char *feldvar%d[%d];", "static char *buttatt%d[%d];",
                          "static int frf%d_1[%d];", "static int frf%d_2[%d];"}) {
      std::snprintf(b, sizeof b, f, m.nummer, s);
      z(b, g);
    }
    std::snprintf(b, sizeof b, "static int feldmax_%d,feldmax1_%d;", m.nummer, m.nummer);
    z(b, g);
  }
  const std::string a1 = zahl(a + 1);
  z("static char *feldatt0[" + a1 + "];", g);
  z("static char *feldvar0[" + a1 + "];", g);
  z("static int  frf0_1[" + a1 + "];", g);
  z("static int  frf0_2[" + a1 + "];", g);
  if (g.z.windows) z("static char *buttatt0[" + a1 + "];", g);
  z("static char **feldatt;", g);
  z("static char **feldvar;", g);
  z("static int *frf;", g);
  z("static int *frf2;", g);
  z("static char **buttatt;", g);
  std::string q = "static int source_mnr[] = {" + zahl(static_cast<long>(g.masken.size()));
  for (const Maske& m : g.masken) q += "," + zahl(m.nummer);
  z(q + "};", g);
  if (g.z.windows) z("static int tabcon=0;", g);
}

void reporttabellen(Zustand& g) {
  if (g.reports.empty()) return;
  const Cwerte& c = g.c;
  const std::string f = zahl(c.rep_felder + 1);
  for (const char* v : {"static char *repatt[", "static char *repvar[", "static int repkz[", "static int repkzmax[",
                        "static int repkzmin[", "static int repkzanz["}) {
    z(v + f + "];", g);
  }
  z("static char *repzeil[" + zahl(c.rep_zeilen + 1) + "];", g);
  z("static char *gruwech[" + zahl(c.rep_gruppen + 1) + "];", g);
  const struct {
    const char* a;
    const char* b;
    int n;
  } paare[] = {{"repsum", "repsum2", c.rep_summen}, {"repfmax", "repfmax2", c.rep_x},
               {"repfmin", "repfmin2", c.rep_i},    {"repfanz", "repfanz2", c.rep_a}};
  for (const auto& pr : paare) {
    z(std::string("static double ") + pr.a + "[" + zahl(pr.n + 1) + "];", g);
    z(std::string("static double ") + pr.b + "[" + zahl(pr.n + 1) + "];", g);
  }
}

void zustand(Zustand& g) {
  z("static int callmask,stv,stvnr,mnr,fenr,textmax,feldmax,rfeldmax,repmax;", g);
  z("static int akt_mnr,nextfld,sprung,hsprung,hfenr,hendtast,hmnr,hmwind,hueb;", g);
  z("extern char *nohelp;", g);
  z("static int funkma[44],feldmax1;", g);
  z("static char *funkte[44];", g);
  const std::string m1 = zahl(static_cast<long>(g.masken.size()) + 1);
  z("static int maskflag[" + m1 + "];", g);
  z("static char *mrf[" + m1 + "];", g);
  if (g.reporterweiterung_benutzt || g.p.trace || option(10, g) == 'J' || option(11, g) == 'J') {
    char b[80];
    std::snprintf(b, sizeof b, "static char *macname[]= { (char *) %d,", static_cast<int>(g.macros.size()));
    z(b, g);
    for (size_t i = 0; i < g.macros.size(); ++i) {
      z("                          \"" + c_literal(ohne_endblanks(g.macros[i])) + "\"" +
        (i + 1 < g.macros.size() ? "," : ""), g);
    }
    z("                        };", g);
  }
  z(" ", g);
}

/* The program's static functions, declared before the source uses them. */
void funktionen(Zustand& g) {
  const Ziel& t = g.z;
  if (g.maskenaufruf_benutzt) {
    z(t.windows ? "static int __calmsk(int,int,jmp_buf,int,int);"
                : t.dos ? "static int __calmsk(int,int);" : "static int __calmsk();", g);
  }
  for (const Maske& m : g.masken) {
    z("static int __msk" + zahl(m.nummer) + "();", g);
    if (m.hilfe) z("static char *__hlp" + zahl(m.nummer) + (t.unix ? "();" : "(int,int);"), g);
  }
  for (size_t n = 1; n <= g.macros.size(); ++n) z("static int __mac" + zahl(static_cast<long>(n)) + "();", g);
  /* the entry routines of the sub-programs the macros call */
  for (const std::string& u : g.aufgerufene_unterprogramme) z("int " + u + (t.unix ? "();" : "(void);"), g);
  for (size_t i = 1; i <= g.funktionen.size(); ++i) {
    const Funktion& f = g.funktionen[i - 1];
    std::string zeile;
    if (g.unterprogramm) zeile = static_cast<int>(i) <= g.funktionen_vom_haupt ? "extern " : "static ";
    auto typ = [](char c) { return c == '1' ? std::string("STRING") : c == '2' ? std::string("double") : std::string("long"); };
    zeile += typ(f.signatur.empty() ? '3' : f.signatur[0]) + " __fn" + zahl(static_cast<long>(i)) + "(";
    if (!t.unix) {
      for (size_t k = 1; k < f.signatur.size(); ++k) zeile += (k > 1 ? "," : "") + typ(f.signatur[k]);
    }
    z(zeile + ");", g);
  }
  /* the dispatch functions that the entry routine and the macros name
  ** before their definitions */
  z("static int __macros(int);", g);
  z("static int __masken(int,struct fles_felder *);", g);
  z("static char *__help(int,int,int);", g);
  z("static int __dform(void);", g);
  z("static int __ginit(void);", g);
  if (!g.unterprogramm) {
    z("static int __ginit2(void);", g);
    z("static int __initdaten(void);", g);
  }
  if (g.maskentitel_benutzt) z("static char *__uebtext(int);", g);
  if (g.c.laufzeitfelder) z("static int __mskadd(void);", g);
  if (!g.reports.empty()) {
    for (int r : g.reports) z("static int __rep" + zahl(r) + "(int);", g);
    z("static int __rprt(int,int);", g);
  }
  if (t.windows && !g.dialogliste.empty()) {
    for (int d : g.dialogliste) z("static int __dlg" + zahl(d) + "(void);", g);
    z("static int __dialog(int);", g);
  }
  /* the dispatchers that only the macros and the mask run call: a program
  ** whose macros or masks do not call one still has it, and refers to it
  ** here */
  z("static int (*const __zo_macros)(int) = __macros;", g);
  z("static int (*const __zo_masken)(int,struct fles_felder *) = __masken;", g);
  z("static char *(*const __zo_help)(int,int,int) = __help;", g);
  z("static int (*const __zo_dform)(void) = __dform;", g);
  if (!g.reports.empty()) z("static int (*const __zo_rprt)(int,int) = __rprt;", g);
  if (t.windows && !g.dialogliste.empty()) z("static int (*const __zo_dialog)(int) = __dialog;", g);
  if (g.maskentitel_benutzt) z("static char *(*const __zo_uebtext)(int) = __uebtext;", g);
}

/* Pieces written one after the other into lines that are broken once a
** line has grown past a width. */
struct Umbruch {
  std::string zeile;
  size_t breite;
};
void anhaengen(Umbruch& u, const std::string& stueck, Zustand& g) {
  if (u.zeile.size() > u.breite) {
    z(u.zeile, g);
    u.zeile = "                         ";
  }
  u.zeile += stueck;
}

/* The field-name table of file i that EXTREPORT passes to the run time
** (d_<i>nam): its field count (the highest field number of the file's
** description) and the names of its fields in field-number order. A file
** without a description ends the generation's success, not the header. */
void dateifeldnamen(size_t i, Zustand& g) {
  const Datei& d = g.dateien[i - 1];
  const std::vector<std::string> felder = dlib_felder(d.name, false, g);
  if (felder.empty()) {
    dateibeschreibung_fehlt(d.name, g);
    return;
  }
  int anzahl = 0;
  for (const std::string& f : felder) anzahl = std::max(anzahl, zahl_bei(f, 28, 3));
  z("static char *d_" + zahl(static_cast<long>(i)) + "nam[] = { (char *) " + zahl(anzahl) + ",", g);
  for (size_t k = 0; k < felder.size(); ++k) {
    z("                           \"" + c_literal(ohne_endblanks(felder[k].substr(8, 20))) + "\"" +
      (k + 1 < felder.size() ? "," : ""), g);
  }
  z("                         };", g);
  z(" ", g);
}

void dateivariablen(Zustand& g) {
  if (g.dateien.empty()) return;
  z(" ", g);
  z("/* Index-Datei-Variable */", g);
  for (size_t i = 1; i <= g.dateien.size(); ++i) {
    const Datei& d = g.dateien[i - 1];
    const std::string k = g.unterprogramm ? "" : zahl(feldzahl(static_cast<int>(i), g) + 1);
    z(rechts_auffuellen(p(g) + "STRING d_" + zahl(static_cast<long>(i)) + "[" + k + "];", 25) + " /* " + d.name + " */", g);
    if (g.reporterweiterung_benutzt) dateifeldnamen(i, g);
  }
}

/* The tables of the files that EXTREPORT passes: each file's field
** variables (d_d) and field names (d_dnam), each table with the number
** of files in its first place. */
void dateitabellen(Zustand& g) {
  z(" ", g);
  const size_t n = g.dateien.size();
  if (n == 0) {
    z("static STRING *d_d[1];", g);
    z("static char **d_dnam[1];", g);
    return;
  }
  Umbruch d{"static STRING *d_d[] = { (STRING *)" + zahl(static_cast<long>(n)), 70};
  for (size_t i = 1; i <= n; ++i) anhaengen(d, ",d_" + zahl(static_cast<long>(i)), g);
  z(d.zeile + " };", g);
  Umbruch nam{"static char **d_dnam[] = { (char **)" + zahl(static_cast<long>(n)), 70};
  for (size_t i = 1; i <= n; ++i) anhaengen(nam, ",d_" + zahl(static_cast<long>(i)) + "nam", g);
  z(nam.zeile + " };", g);
}

void hilfsvariablen(Zustand& g) {
  bool irgendeine = false;
  for (const Hilfsvariable& v : g.hilfsvariablen) irgendeine = irgendeine || !v.name.empty();
  if (!irgendeine) return;
  z(" ", g);
  z("/* Hilfs-Variable */", g);
  for (size_t i = 1; i <= g.hilfsvariablen.size(); ++i) {
    const Hilfsvariable& v = g.hilfsvariablen[i - 1];
    if (v.name.empty()) continue;
    /* every variable of a main program is the main program's: its
    ** sub-programs name them all (the GS records) */
    const std::string vorn = !g.unterprogramm ? "" : v.haupt ? "extern " : "static ";
    const bool feld = v.feldmarke == 1 && !v.feldtext.empty();
    std::string art;
    if (v.art == 1 || v.art == 4 || v.art == 5) {
      art = "STRING h_";
    } else if (v.art == 2) {
      art = "double h_";
    } else {
      art = feld && g.ganzzahlbreite == 'S' ? "short  h_" : "long   h_";
    }
    z(rechts_auffuellen(vorn + art + zahl(static_cast<long>(i)) + (feld ? v.feldtext : "") + ";", 35) + " /* " +
      v.name + " */", g);
    if (option(11, g) == 'J' && feld) {
      int d = 0;
      for (size_t q = v.feldtext.find('['); q != std::string::npos; q = v.feldtext.find('[', q + 1)) {
        z("static int h_" + zahl(++d) + "_" + zahl(static_cast<long>(i)) + "=" +
          zahl(std::atol(v.feldtext.c_str() + q + 1) - 1) + ";", g);
      }
    }
  }
}

/* The helper variables that EXTREPORT passes: their places (h_h; 0 for a
** number without a variable) and their names with the dimensions of an
** array (h_n), each table with the highest number in its first place. */
void hilfstabellen(Zustand& g) {
  const size_t n = g.hilfsvariablen.size();
  z(" ", g);
  if (n == 0) {
    z("static STRING *h_h[1];", g);
  } else {
    Umbruch h{"static STRING *h_h[] = { (STRING *)" + zahl(static_cast<long>(n)) + ",", 65};
    for (size_t i = 1; i <= n; ++i) {
      const std::string stelle = g.hilfsvariablen[i - 1].name.empty() ? "0" : "(STRING *) &h_" + zahl(static_cast<long>(i));
      anhaengen(h, stelle + (i < n ? "," : ""), g);
    }
    z(h.zeile, g);
    z("                       };", g);
  }
  z(" ", g);
  if (n == 0) {
    z("static char *h_n[1];", g);
    return;
  }
  z("static char *h_n[] = { (char *)" + zahl(static_cast<long>(n)) + ",", g);
  for (size_t i = 1; i <= n; ++i) {
    const Hilfsvariable& v = g.hilfsvariablen[i - 1];
    const bool feld = v.feldmarke == 1 && !v.feldtext.empty();
    z("                       \"" + c_literal(v.name + (feld ? v.feldtext : "")) + "\"" + (i < n ? "," : ""), g);
  }
  z("                     };", g);
}

void maskenvariablen(Zustand& g) {
  if (g.maskenvariablen.empty()) return;
  z(" ", g);
  z("/* Masken-Variable */", g);
  for (const Zustand::Maskenvariable& m : g.maskenvariablen) z("static STRING " + m.name + ";", g);
}

/* The mask field-name table that GET_VARNAME$ passes to the run time
** ("varnames"), written when a macro uses it. */
void feldnamen(Zustand& g) {
  z("", g);
  z("static char *varnames[] = {", g);
  for (const std::string& e : maskenfeldnamen(g)) z("                           \"" + c_literal(e) + "\",", g);
  z("                           \"\" };", g);
}

/* The text constants of ".h2", converted and escaped. */
int texte_anhaengen(Ausgabedatei& header, Zustand& g) {
  const std::string pfad = g.pfad + g.basisname + ".h2";
  const int fd = win::sopen(pfad, win::OF_READ, win::SH_DENYNO);
  if (fd < 0) return 0;
  std::string inhalt;
  char puffer[1 << 14];
  for (long n; (n = win::read(fd, puffer, sizeof puffer)) > 0;) inhalt.append(puffer, static_cast<size_t>(n));
  win::close(fd);
  const std::string ende = zeilenende(g);
  std::string text = ende + "/* Texte */" + ende;
  size_t p = 0;
  while (p < inhalt.size()) {
    size_t e = inhalt.find('\n', p);
    if (e == std::string::npos) e = inhalt.size();
    std::string zeile = inhalt.substr(p, e - p);
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    p = e + 1;
    if (g.p.zo_ansi) {
      for (char& c : zeile) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 32) c = static_cast<char>(win::oem_to_ansi(u));
      }
    }
    text += c_literale_escapen(zeile) + ende;
  }
  const int fehler = ausgabedatei_schreiben(header, text.data(), text.size());
  win::remove_file(pfad);
  return fehler;
}

}  // namespace

int header_generieren(Zustand& g) {
  if (g.z.java) return 1;
  if (option(20, g) == 'J' && g.modus == kGenerieren) gen_protokoll("Generieren Copy", g);
  if (g.modus != kGenerieren) return 1;
  const std::string pfad = g.pfad + g.basisname + ".h";
  Ausgabedatei datei;
  const int e = ausgabedatei_oeffnen(datei, pfad, true);
  if (e != 0) {
    schreibfehler_setzen(e, g);
    gen_dateifehler("Fehler bei OPEN Datei " + pfad + " ", g);
    g.status = kStatusSchreibfehler;
    return -1;
  }
  const Ausgabe kanal = ausgabedatei_ausgabe(datei);
  const Ausgabe* vorher = ausgabe(kAusgabeHaupt, g);
  ausgabe_setzen(kAusgabeHaupt, &kanal, g);
  const int gewaehlt = ausgabe_waehlen(kAusgabeHaupt, g);
  const int einrueckung = g.einrueckung;
  g.einrueckung = 0;

  /* The header declares the program's tables whether its functions use
  ** them or not; the compiler is told so for the header. */
  for (const char* zeile : {"#ifdef __GNUC__", "#pragma GCC diagnostic push",
                            "#pragma GCC diagnostic ignored \"-Wunused-variable\"", "#endif"}) {
    z(zeile, g);
  }
  stapel_und_dateien(g);
  if (!g.unterprogramm) hauptprogramm_tabellen(g);
  ebenentabellen(g);
  familien(g);
  programmvariablen(g);
  reporttabellen(g);
  zustand(g);
  funktionen(g);
  dateivariablen(g);
  if (g.reporterweiterung_benutzt) dateitabellen(g);
  hilfsvariablen(g);
  if (g.reporterweiterung_benutzt) hilfstabellen(g);
  maskenvariablen(g);
  if (g.feldnamen_benutzt) feldnamen(g);

  g.einrueckung = einrueckung;
  ausgabe_waehlen(gewaehlt, g);
  ausgabe_setzen(kAusgabeHaupt, vorher, g);
  int fehler = g.status == kStatusOk ? ausgabedatei_flush(datei) : 0;
  if (fehler == 0 && g.status == kStatusOk) fehler = texte_anhaengen(datei, g);
  if (fehler == 0 && g.status == kStatusOk) {
    const std::string e = zeilenende(g);
    const std::string ende = "#ifdef __GNUC__" + e + "#pragma GCC diagnostic pop" + e + "#endif" + e;
    fehler = ausgabedatei_schreiben(datei, ende.data(), ende.size());
  }
  if (fehler == 0 && g.status == kStatusOk) fehler = ausgabedatei_fertig(datei);
  if (fehler != 0 || g.status != kStatusOk) {
    ausgabedatei_verwerfen(datei);
    if (fehler != 0) {
      schreibfehler_setzen(fehler, g, datei.pfad);
      g.status = kStatusSchreibfehler;
    }
    return -1;
  }
  return 1;
}

/* ------------------------------------------------------------ key labels */

namespace {

/* The parts of a key text: the control part ("^A", "^R^D") and the
** function-key part as written ("F1", "SF3", "INS", "F8F5"). */
void tastenteile(const std::string& text, std::string* steuer, std::string* funktion) {
  size_t i = 0;
  while (i + 1 < text.size() && text[i] == '^') {
    *steuer += text.substr(i, 2);
    i += 2;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  *funktion = ohne_endblanks(text.substr(i < text.size() ? i : text.size()));
}

/* A two-key sequence "F8F5" as "F8+F5" ("F8SF3" as "F8+SF3"); "" when the
** part is one key. The first key ends after the digits of its "F" or "SF". */
std::string folge(const std::string& f) {
  size_t i = f.compare(0, 2, "SF") == 0 ? 2 : f.compare(0, 1, "F") == 0 ? 1 : 0;
  if (i == 0) return "";
  while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) ++i;
  if (i == f.size()) return "";
  return f.substr(0, i) + "+" + f.substr(i);
}

}  // namespace

std::string tastentext(const std::string& text) {
  std::string steuer, funktion;
  tastenteile(text, &steuer, &funktion);
  std::string r(15, ' ');
  if (!steuer.empty()) {
    if (r.size() < 12 + steuer.size()) r.resize(12 + steuer.size(), ' ');
    r.replace(12, steuer.size(), steuer);
  }
  if (!funktion.empty()) {
    const std::string zwei = folge(funktion);
    const std::string teil = zwei.empty() ? funktion.substr(0, 4) : zwei.substr(0, 7);
    r.replace(zwei.empty() ? 2 : 0, teil.size(), teil);
  }
  if (!steuer.empty() && !funktion.empty()) r.replace(7, 3, "od.");
  const size_t dach = r.find('^');
  if (dach != std::string::npos && dach > 0 && r[dach - 1] == ' ') r.erase(dach - 1, 1);
  return r;
}

}  // namespace gen
