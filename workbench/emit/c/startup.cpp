/*
** The functions through which the run time reaches a generated program:
** the nested mask call __calmsk, the window-title function __uebtext, the
** one-time initialisation __ginit with the field buffers __gdinit, the
** macro dispatcher __macros, the redisplay callback __dform and the file
** table __ginit2.
**
** The texts follow the program's form; where that form would not be valid
** C99 (a function without return type, a function that ends without a
** value) the missing "int" or "return" is added and nothing else.
*/
#include <cstdlib>

#include "workbench/emit/c/cprog.h"
#include "workbench/emit/c/ctext.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"

namespace gen {

namespace {

void z(const std::string& text) { zeile_schreiben(text); }
std::string zahl(long n) { return std::to_string(n); }

/* Highest field number per logical file (1..250), counted by __gdinit. */
int feldzahlen[251];

/* ------------------------------------------------------------ __calmsk */

void calmsk_windowcall() {
  z("  if (!warten)");
  z("     { tabcon=1;");
  z("       if (win_f[wtiefe]) __dform();");
  z("       else __windowcall(nr,exitmacro,-1,feldatt,buttatt,");
  z("                  feldvar,frf,frf2,&feldmax,&fenr,__macros,");
  z("                  &nextfld,&sprung,&mnr,__masken,&stv,&stvnr,1,");
  z("                  __help,funkma,funkte,&rollz,&rollanf,&rollend,");
  z("                  &rolla,&rolle,&rolly,__dform,&feldatt,&buttatt,");
  z("                  &feldvar,&frf,&frf2,&feldattmax,&feldmax1);");
  z("       tabcon=0;");
  z("       return 1;");
  z("     }");
}

void calmsk_sichern(const std::string& masken1) {
  z("  for (i=1;i<" + masken1 + ";i++)");
  z("        if (mrf[i]!=NULL)");
  z("           { un=strlen(mrf[i])+1;");
  z("             if ((s_mrf[i]=malloc(un))==NULL)");
  z("                { __nospace(); }");
  z("             strcpy(s_mrf[i],mrf[i]);");
  z("           }");
  z("        else s_mrf[i]=NULL;");
  z("  s_hdisp1=hdisp1; s_rolla=rolla; s_rolle=rolle; s_rollanf=rollanf;");
  z("  s_rollend=rollend; s_rolly=rolly; s_stv=stv; s_stvnr=stvnr;");
  z("  s_mnr=mnr; s_fenr=fenr; s_textmax=textmax; s_feldmax=feldmax;");
  z("  s_rfeldmax=rfeldmax; s_repmax=repmax; s_nextfld=nextfld; s_ueb=ueb;");
  z("  s_sprung=sprung; s_hsprung=hsprung; s_hfenr=hfenr; s_hmnr=hmnr;");
  z("  s_hendtast=hendtast; s_hmwind=hmwind; s_hueb=hueb; s_disp1=disp1;");
  z("  s_mwind=mwindow; s_end=end_taste; s_callmask=callmask;");
  z("  s_feldmax1=feldmax1; s_e_col=e_col;");
  z("  for (i=1;i<=textmax;i++)");
  z("      { s_masktext[i]=masktext[i]; s_masktxt1[i]=masktxt1[i]; }");
}

void calmsk_zurueck(const std::string& masken1, bool w) {
  z("  feldatt=sich_feldatt; feldvar=sich_feldvar;");
  z("  frf=sich_frf; frf2=sich_frf2;");
  if (w) z("  buttatt=sich_buttatt;");
  z("  win_f[0] = sich_f;");
  z("  for (i=1;i<" + masken1 + ";i++)");
  z("        if (s_mrf[i]!=NULL)");
  z("           { if (mrf[i]!=NULL) strcpy(mrf[i],s_mrf[i]);");
  z("             free(s_mrf[i]); s_mrf[i]=NULL;");
  z("           }");
  z("  hdisp1=s_hdisp1; rolla=s_rolla; rolle=s_rolle; rollanf=s_rollanf;");
  z("  rollend=s_rollend; rolly=s_rolly; stv=s_stv; stvnr=s_stvnr;");
  z("  mnr=s_mnr; fenr=s_fenr; textmax=s_textmax; feldmax=s_feldmax;");
  z("  rfeldmax=s_rfeldmax; repmax=s_repmax; nextfld=s_nextfld; ueb=s_ueb;");
  z("  sprung=s_sprung; hsprung=s_hsprung; hfenr=s_hfenr; hmnr=s_hmnr;");
  z("  hendtast=s_hendtast; hmwind=s_hmwind; hueb=s_hueb; disp1=s_disp1;");
  z("  mwindow=s_mwind; end_taste=s_end; callmask=s_callmask;");
  z("  feldmax1=s_feldmax1; e_col=s_e_col;");
  z("  for (i=1;i<=textmax;i++)");
  z("      { masktext[i]=s_masktext[i]; masktxt1[i]=s_masktxt1[i]; }");
  z("  return 1;");
  z("}");
}

/* ------------------------------------------------------------ __ginit */

void menue_zeilen() {
  z("  int __actmen();");
  z("  int __ismkey();");
  z("  extern int (*__pactmen)();");
  z("  extern int (*__pismkey)();");
  z("__pactmen=__actmen;");
  z("__pismkey=__ismkey;");
}

/* The product of the numbers that follow a "[" in a dimension text. */
long elemente(const std::string& dim) {
  long n = 1;
  for (size_t p = dim.find('['); p != std::string::npos; p = dim.find('[', p + 1)) {
    n *= std::atol(dim.c_str() + p + 1);
  }
  return n;
}

void hilfsvariablen_anlegen() {
  for (size_t i = 1; i <= g.hilfsvariablen.size(); ++i) {
    const Hilfsvariable& v = g.hilfsvariablen[i - 1];
    if (v.name.empty() || (g.unterprogramm && v.haupt)) continue;
    if (v.art != 1 && v.art != 4 && v.art != 5) continue;
    if (v.feldmarke == 1 && !v.feldtext.empty()) {
      z("__tinit((STRING *)h_" + zahl(static_cast<long>(i)) + ",(long)(" + zahl(elemente(v.feldtext)) + "));");
    } else {
      z("h_" + zahl(static_cast<long>(i)) + "=__hinit(" + zahl(v.laenge == 0 ? 1 : v.laenge) + ");");
    }
  }
  z(" ");
}

void maskenvariablen_anlegen() {
  for (const Zustand::Maskenvariable& m : g.maskenvariablen) {
    const std::string n = zahl(m.laenge - 1);
    const std::string art = m.art == 1 ? ",1);" : ",0);";
    if (!m.anfang.empty()) {
      std::string t = "\"" + m.anfang + "\"";
      text_konstante(6, t);
      z(m.name + "=__minit(__zomax(" + n + ",strlen(" + t + "))" + art);
      z("__zomaxcpy(" + n + "," + m.name + "->p," + t + ");");
    } else {
      z(m.name + "=__minit(" + n + art);
    }
  }
}

/* The length of a field in a field buffer: negative for a number. */
int pufferlaenge(const std::string& f, char art) {
  int laenge = zahl_bei(f, 35, 3);
  const char typ = f[34];
  const bool numerisch = typ != 'A';
  if (art == 'D' && typ == 'N' && zahl_bei(f, 38, 3) > 0) laenge -= 1;
  if (art == 'C' && typ == 'N') {
    const std::string text = f.substr(61);
    if (text.rfind("INTTYPE", 0) == 0) laenge = 6;
    if (text.rfind("LONGTYPE", 0) == 0) laenge = 12;
    if (text.rfind("FLOATTYPE", 0) == 0) laenge = 9;
    if (text.rfind("DOUBLETYPE", 0) == 0 || text.rfind("DECIMALTYPE", 0) == 0) laenge = 15;
  }
  return numerisch ? -laenge : laenge;
}

void gdinit_datei(int n) {
  const Datei& d = g.dateien[static_cast<size_t>(n - 1)];
  std::string zeile = "    case " + zahl(n) + ": __dinit(0,d_" + zahl(n);
  int in_zeile = 0, bisher = 0, hoechste = 0;
  for (const std::string& f : dlib_felder(d.name, true)) {
    hoechste = std::max(hoechste, zahl_bei(f, 28, 3));
    zeile += "," + zahl(pufferlaenge(f, d.art));
    ++bisher;
    if (++in_zeile == 30) {
      z(zeile + ",0);");
      zeile = "__dinit(" + zahl(bisher) + ",d_" + zahl(n);
      in_zeile = 0;
    }
  }
  feldzahlen[n] = hoechste;
  g.dateien[static_cast<size_t>(n - 1)].felder = hoechste;
  z(zeile + ",0); __finit(" + zahl(n) + "," + zahl(hoechste) + "); return 1;");
}

void gdinit() {
  z("int __gdinit(nr)");
  z("int nr;");
  z("{ switch (nr)");
  z("  {");
  for (int n = 1; n <= static_cast<int>(g.dateien.size()); ++n) gdinit_datei(n);
  z("    default: return __dyngdinit(nr);");
  z("  }");
  z("}");
}

/* ------------------------------------------------------------ __ginit2 */

const char* const kTabellen[15] = {"__xiopen[", "__xiclose[", "__xunlok[", "__xlok[",   "__xdelete[",
                                   "__xnext[",  "__xprev[",   "__xread[",  "__xsearch[", "__xreplac[",
                                   "__xstart[", "__xwrite[",  "__xreorg[", "__xusers[", "__xrecno["};
const char* const kEigene[15] = {"__iopen;", "__iclose;", "__unlok;", "__lok;",   "__delete;",
                                 "__next;",  "__prev;",   "__eread;", "__search;", "__replac;",
                                 "__strt;",  "__ewrite;", "__reorg;", "__users;", "__recno;"};
/* The other families: the plain names with their letter in front, and
** "__c/b/oiopen" for open and close. */
std::string operation(char art, int k) {
  if (art != 'C' && art != 'B' && art != 'O') return kEigene[k];
  static const char* const kStamm[15] = {"iopen;", "iclose;", "unlok;", "lok;",    "delete;",
                                         "next;",  "prev;",   "read;",  "search;", "replac;",
                                         "strt;",  "write;",  "reorg;", "users;",  "recno;"};
  return std::string("__") + static_cast<char>(art - 'A' + 'a') + kStamm[k];
}

bool einheitlich() {
  bool d_e = true, gleich = true;
  for (const Datei& d : g.dateien) {
    d_e = d_e && (d.art == 'D' || d.art == 'E');
    gleich = gleich && d.art == g.dateien.front().art;
  }
  return d_e || gleich;
}

std::string engine_variante() {
  const size_t n = g.dateien.size();
  if (!g.z.dos) return "xzolmtre=zolmtree;";
  if (g.programmname == "REPORT2 ") return "xzolmtre=zolmtr30;";
  if (n <= 8) return "xzolmtre=zolmtre8;";
  if (n <= 18) return "xzolmtre=zolmtr18;";
  if (n <= 30) return "xzolmtre=zolmtr30;";
  return "xzolmtre=zolmtree;";
}

}  // namespace

int feldzahl(int n) { return n >= 1 && n <= 250 ? feldzahlen[n] : 0; }

int c_calmsk() {
  const bool w = g.z.windows;
  const std::string masken1 = zahl(static_cast<long>(g.masken.size()) + 1);
  z(w ? "static int __calmsk(nr,hfrei,state,warten,exitmacro)" : "static int __calmsk(nr,hfrei)");
  z("int nr;");
  z("int hfrei;");
  if (w) {
    z("jmp_buf state;");
    z("int warten;");
    z("int exitmacro;");
  }
  /* the window level is not saved: the nested mask closes the levels it
  ** opens, and restoring an older level would undo a WINDOW of a macro */
  z("{ int i,s_callmask;");
  z("  unsigned un;");
  z("  int s_disp1,s_hdisp1,s_rolla,s_rolle,s_rollanf,s_rollend,s_rolly;");
  z("  char **sich_feldatt,**sich_feldvar;");
  z("  int *sich_frf,*sich_frf2;");
  if (w) z("  char **sich_buttatt;");
  z("  struct fles_felder *sich_f;");
  const std::string t1 = zahl(g.c.maskentexte_max + 1);
  z("  char *s_masktxt1[" + t1 + "];");
  z("  char *s_masktext[" + t1 + "];");
  z("  int s_stv,s_stvnr,s_mnr,s_fenr,s_e_col;");
  z("  int s_textmax,s_feldmax,s_feldmax1,s_rfeldmax,s_repmax;");
  z("  int s_nextfld,s_sprung,s_hsprung,s_hfenr;");
  z("  int s_end,s_hendtast,s_hmnr,s_mwind,s_hmwind,s_ueb,s_hueb;");
  z("  char *s_mrf[" + masken1 + "];");
  z("  sich_f = win_f[0];");
  if (w) calmsk_windowcall();
  z("  sich_feldatt=feldatt; sich_feldvar=feldvar;");
  z("  sich_frf=frf; sich_frf2=frf2;");
  if (w) z("  sich_buttatt=buttatt;");
  calmsk_sichern(masken1);
  if (w) {
    z("if (!state) { tabcon=0; goto n1;} ");
    z("else if (setjmp(state)==0)");
    z("{ tabcon=1;");
    z("n1:");
  }
  z("  sprung=0; mnr=nr; fenr=1; feldmax=0;");
  z("  feldmax1=0; nextfld=0; callmask=1;");
  if (g.c.laufzeitfelder) {
    z("  if (nr==9999)");
    z("  { feldatt=feldatt0; feldvar=feldvar0; frf=frf0_1; frf2=frf0_2;");
    if (w) z("    buttatt=buttatt0;");
    z(std::string("    __zuwfld(feldatt,feldvar,") +
      (w ? "buttatt,frf,frf2,hfeldatt,hbuttatt,hfeldvar,addfields);"
         : "(char **)0,frf,frf2,hfeldatt,(char **)0,hfeldvar,addfields);"));
    z("  }");
  }
  z("  __fles(2,feldatt,buttatt,feldvar,frf,frf2,&feldmax,&fenr,__macros,&nextfld,");
  z("  &sprung,&mnr,__masken,&stv,&stvnr,1,__help,funkma,funkte,&rollz,");
  z("  &rollanf,&rollend,&rolla,&rolle,&rolly,__dform,");
  z("  &feldatt,&buttatt,&feldvar,&frf,&frf2,&feldattmax,&feldmax1);");
  if (g.c.laufzeitfelder) z("  if (nr==9999) __freefld(feldatt,buttatt);");
  if (w) z("}");
  calmsk_zurueck(masken1, w);
  return 1;
}

int c_uebtext() {
  z("static char *__uebtext(nr)");
  z("int nr;");
  if (g.masken.empty()) {
    /* a value for the char * the function returns */
    z("{ return \"\"; }");
    return 1;
  }
  z("{");
  z("  switch(nr)");
  z("  {");
  for (size_t i = 1; i <= g.masken.size(); ++i) {
    const std::string fall = "    case " + zahl(static_cast<long>(i)) + ": ";
    std::string ue;
    if (!pbes_lesen(g.masken[i - 1].nummer, "UE", 0, 0, &ue)) {
      z(fall + "return \"\";");
      continue;
    }
    const char w = ue[99] == ' ' ? '5' : ue[99];
    const std::string titel = ohne_endblanks(ue.substr(42, 56));
    if (!titel.empty() && titel.back() == '$') {
      HvarAnfrage hv;
      hv.art = 1;
      if (hvar_nummer(gross(titel), hv) < 0) return 1;
      z(fall + "windowcol=" + w + "; return " + hv.c_name + "->p;");
    } else {
      z(fall + "windowcol=" + w + "; return \"" + c_literal(titel) + "\";");
    }
  }
  z("    default: return \"\";");
  z("  }");
  z("  return \"\";");
  z("}");
  return 1;
}

int c_ginit() {
  const bool haupt = !g.unterprogramm;
  if (option(20) == 'J' && g.modus == kGenerieren) gen_protokoll("Generieren Init");
  for (int& n : feldzahlen) n = 0;
  if (g.maskenaufruf_benutzt) c_calmsk();
  if (g.maskentitel_benutzt && c_uebtext() < 0) return -1;
  if (g.status != kStatusOk) return -1;
  z("static int __ginit()");
  z("{ static int g_fl;");
  z("  int i;");
  if (haupt && (g.ziel == 1 || g.ziel == 2)) z("  static int __ginit2();");
  if (g.menues_benutzt) menue_zeilen();
  if (g.z.windows) z("p_dform=__dform;");
  if (g.z.windows && g.p.recorder) z("p_zorecmes=zorecmes;");
  z("for (i=1;i<44;i++) funkte[i]=NULL;");
  z("if (g_fl==99) return 1; else g_fl=99;");
  if (haupt) z("__ginit2();");
  if (g.dateien.empty() && g.hilfsvariablen.empty() && g.maskenvariablen.empty()) {
    z("ginit=1;");
    z("return 1;");
    z("}");
    return 1;
  }
  hilfsvariablen_anlegen();
  maskenvariablen_anlegen();
  z("ginit=1;");
  z("return 1;");
  z("}");
  if (haupt && !g.dateien.empty()) gdinit();
  return 1;
}

int c_macros_verteiler() {
  if (option(20) == 'J' && g.modus == kGenerieren) gen_protokoll("Generieren Macro-Ansprung");
  z("static int __macros(nr)");
  z("int nr;");
  if (g.macros.empty()) {
    z("{ return 1; }");
    return 1;
  }
  z("{");
  z("  if (sprung>0) sprung=0;");
  z("  switch(nr)");
  z("  {");
  for (size_t i = 1; i <= g.macros.size(); ++i) {
    const std::string n = zahl(static_cast<long>(i));
    z("    case " + n + ": __mac" + n + "(); goto ende;");
  }
  z("    default: return 1;");
  z("  }");
  z(g.z.windows ? "ende: __hole_5004(); return 1;" : "ende: return 1;");
  z("}");
  return 1;
}

int c_dform() {
  z("static int __dform()");
  if (g.masken.empty()) {
    z("{ return 1; }");
    return 1;
  }
  z("{ if (mnr!=akt_mnr)");
  z(" {");
  if (g.z.windows) {
    z("  tabcon=tab_control[wtiefe];");
    z("  __cls();");
    z("  dispform=1;");
    z("  __masken(mnr,win_f[wtiefe]);");
    z("  dispform=0;");
  } else {
    z("  if (mwindow==1)");
    z("   { __wclose(1); wx=wsichx[wtiefe+1]; wy=wsichy[wtiefe+1]; }");
    z("  __masken(mnr,win_f[wtiefe]);");
  }
  z("  if (stv!=0) __stvmod(modus);");
  z(" }");
  z(" return 1;");
  z("}");
  return 1;
}

int c_ginit2() {
  if (g.unterprogramm) return 1;
  const size_t n = g.dateien.size();
  z("static int __ginit2()");
  /* the loop counter serves the file loops only: a program without files
  ** declares none, so its C builds without warnings */
  z(n > 0 ? "{ int i;" : "{");
  if (g.z.windows && !g.p.gr_noconfig && !g.p.gr_noini) z("p_zoconfig=zoconfig;");
  bool c_datei = false;
  for (const Datei& d : g.dateien) c_datei = c_datei || d.art == 'C';
  if ((g.z.windows || g.z.dos) && c_datei) z("isvclose(0);");
  if (n > 0) z(engine_variante());
  const bool gleich = n > 0 && einheitlich();
  if (gleich) z("for (i=1;i<=" + zahl(static_cast<long>(n)) + ";i++) {");
  for (size_t j = 1; j <= n; ++j) {
    const Datei& d = g.dateien[j - 1];
    std::string x = gleich && j == 1 ? "i" : zahl(static_cast<long>(j));
    if (j == 1 || !gleich) {
      for (int k = 0; k < 15; ++k) z(kTabellen[k] + x + "]=" + operation(d.art, k));
      z("__gdinit(" + x + ");");
    }
    if (gleich && j == 1) {
      z("openmode[i]=0;");
      z("}");
      x = zahl(static_cast<long>(j));
    }
    z("strcpy(iopenname[" + x + "],\"" + c_literal(ohne_endblanks(d.name)) + "\");");
    z("datei_typ[" + x + "]='" + c_zeichen(d.art) + "';");
    if (!gleich || d.zugriff != 'S') {
      z("openmode[" + x + "]=" + (d.zugriff == 'S' ? "0" : d.zugriff == 'E' ? "2" : "1") + ";");
    }
  }
  if (n > 0) {
    z("for (i=1;i<=" + zahl(static_cast<long>(n)) + ";i++)");
    z("  _move(ifilename[i]->p,0,strlen(iopenname[i]),iopenname[i],0);");
  }
  z("return 1;");
  z("}");
  return 1;
}

}  // namespace gen
