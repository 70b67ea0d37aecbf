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

void z(const std::string& text, Zustand& g) { zeile_schreiben(text, g); }
std::string zahl(long n) { return std::to_string(n); }

/* ------------------------------------------------------------ __calmsk */

void calmsk_windowcall(Zustand& g) {
  // With warten zero the nested mask is handed to __windowcall, or just redrawn through __dform
  // when win_f already has an entry for this level, and __calmsk returns at once. c_calmsk writes
  // this block ahead of the saving code, so the early return has no copies to free and no state to
  // put back.
  z("  if (!warten)", g);
  z("     { tabcon=1;", g);
  z("       if (win_f[wtiefe]) __dform();", g);
  z("       else __windowcall(nr,exitmacro,-1,feldatt,buttatt,", g);
  z("                  feldvar,frf,frf2,&feldmax,&fenr,__macros,", g);
  z("                  &nextfld,&sprung,&mnr,__masken,&stv,&stvnr,1,", g);
  z("                  __help,funkma,funkte,&rollz,&rollanf,&rollend,", g);
  z("                  &rolla,&rolle,&rolly,__dform,&feldatt,&buttatt,", g);
  z("                  &feldvar,&frf,&frf2,&feldattmax,&feldmax1);", g);
  z("       tabcon=0;", g);
  z("       return 1;", g);
  z("     }", g);
}

// masken1 is the number of masks plus one, used as an exclusive bound. The mrf strings are copied
// into memory of their own, since the nested mask can write to those buffers; for masktext and
// masktxt1 only the pointers are kept. Each variable saved here needs its counterpart in
// calmsk_zurueck.
void calmsk_sichern(const std::string& masken1, Zustand& g) {
  z("  for (i=1;i<" + masken1 + ";i++)", g);
  z("        if (mrf[i]!=NULL)", g);
  z("           { un=strlen(mrf[i])+1;", g);
  z("             if ((s_mrf[i]=malloc(un))==NULL)", g);
  z("                { __nospace(); }", g);
  z("             strcpy(s_mrf[i],mrf[i]);", g);
  z("           }", g);
  z("        else s_mrf[i]=NULL;", g);
  z("  s_hdisp1=hdisp1; s_rolla=rolla; s_rolle=rolle; s_rollanf=rollanf;", g);
  z("  s_rollend=rollend; s_rolly=rolly; s_stv=stv; s_stvnr=stvnr;", g);
  z("  s_mnr=mnr; s_fenr=fenr; s_textmax=textmax; s_feldmax=feldmax;", g);
  z("  s_rfeldmax=rfeldmax; s_repmax=repmax; s_nextfld=nextfld; s_ueb=ueb;", g);
  z("  s_sprung=sprung; s_hsprung=hsprung; s_hfenr=hfenr; s_hmnr=hmnr;", g);
  z("  s_hendtast=hendtast; s_hmwind=hmwind; s_hueb=hueb; s_disp1=disp1;", g);
  z("  s_mwind=mwindow; s_end=end_taste; s_callmask=callmask;", g);
  z("  s_feldmax1=feldmax1; s_e_col=e_col;", g);
  z("  for (i=1;i<=textmax;i++)", g);
  z("      { s_masktext[i]=masktext[i]; s_masktxt1[i]=masktxt1[i]; }", g);
}

// Undoes calmsk_sichern. The mrf texts go back into the buffers mrf points to now, and each copy
// is freed even when its mrf entry has become NULL. textmax has to be restored before the last
// loop, which takes it as its bound: the nested mask's count would move back too few or too many
// texts.
void calmsk_zurueck(const std::string& masken1, bool w, Zustand& g) {
  z("  feldatt=sich_feldatt; feldvar=sich_feldvar;", g);
  z("  frf=sich_frf; frf2=sich_frf2;", g);
  if (w) z("  buttatt=sich_buttatt;", g);
  z("  win_f[0] = sich_f;", g);
  z("  for (i=1;i<" + masken1 + ";i++)", g);
  z("        if (s_mrf[i]!=NULL)", g);
  z("           { if (mrf[i]!=NULL) strcpy(mrf[i],s_mrf[i]);", g);
  z("             free(s_mrf[i]); s_mrf[i]=NULL;", g);
  z("           }", g);
  z("  hdisp1=s_hdisp1; rolla=s_rolla; rolle=s_rolle; rollanf=s_rollanf;", g);
  z("  rollend=s_rollend; rolly=s_rolly; stv=s_stv; stvnr=s_stvnr;", g);
  z("  mnr=s_mnr; fenr=s_fenr; textmax=s_textmax; feldmax=s_feldmax;", g);
  z("  rfeldmax=s_rfeldmax; repmax=s_repmax; nextfld=s_nextfld; ueb=s_ueb;", g);
  z("  sprung=s_sprung; hsprung=s_hsprung; hfenr=s_hfenr; hmnr=s_hmnr;", g);
  z("  hendtast=s_hendtast; hmwind=s_hmwind; hueb=s_hueb; disp1=s_disp1;", g);
  z("  mwindow=s_mwind; end_taste=s_end; callmask=s_callmask;", g);
  z("  feldmax1=s_feldmax1; e_col=s_e_col;", g);
  z("  for (i=1;i<=textmax;i++)", g);
  z("      { masktext[i]=s_masktext[i]; masktxt1[i]=s_masktxt1[i]; }", g);
  z("  return 1;", g);
  z("}", g);
}

/* ------------------------------------------------------------ __ginit */

void menue_zeilen(Zustand& g) {
  // The four declarations come before the two assignments, and c_ginit calls this before it writes
  // its first statement, so __ginit keeps its declarations at the head of the block.
  z("  int __actmen();", g);
  z("  int __ismkey();", g);
  z("  extern int (*__pactmen)();", g);
  z("  extern int (*__pismkey)();", g);
  z("__pactmen=__actmen;", g);
  z("__pismkey=__ismkey;", g);
}

/* The product of the numbers that follow a "[" in a dimension text. */
long elemente(const std::string& dim) {
  long n = 1;
  // atol stops at the first character that is no digit, so the closing bracket ends each number:
  // "[10][5]" gives 10, then 50. A text without a bracket leaves the product at 1.
  for (size_t p = dim.find('['); p != std::string::npos; p = dim.find('[', p + 1)) {
    n *= std::atol(dim.c_str() + p + 1);
  }
  return n;
}

void hilfsvariablen_anlegen(Zustand& g) {
  // The number in h_ is the 1-based position in the list. Skipped entries still use up their
  // number, so the names stay in step with the list; a subprogram passes over the variables marked
  // haupt.
  for (size_t i = 1; i <= g.hilfsvariablen.size(); ++i) {
    const Hilfsvariable& v = g.hilfsvariablen[i - 1];
    if (v.name.empty() || (g.unterprogramm && v.haupt)) continue;
    if (v.art != 1 && v.art != 4 && v.art != 5) continue;
    if (v.feldmarke == 1 && !v.feldtext.empty()) {
      z("__tinit((STRING *)h_" + zahl(static_cast<long>(i)) + ",(long)(" + zahl(elemente(v.feldtext)) + "));", g);
    } else {
      // A length of 0 is raised to 1, so __hinit is not asked for an empty buffer.
      z("h_" + zahl(static_cast<long>(i)) + "=__hinit(" + zahl(v.laenge == 0 ? 1 : v.laenge) + ");", g);
    }
  }
  z(" ", g);
}

void maskenvariablen_anlegen(Zustand& g) {
  for (const Zustand::Maskenvariable& m : g.maskenvariablen) {
    // The generated calls take the length less one: laenge 21 is written as 20.
    const std::string n = zahl(m.laenge - 1);
    const std::string art = m.art == 1 ? ",1);" : ",0);";
    if (!m.anfang.empty()) {
      std::string t = "\"" + m.anfang + "\"";
      // text_konstante may change t in place, so it runs before t is used; the length test and the
      // copy then name the same constant.
      text_konstante(6, t, g);
      z(m.name + "=__minit(__zomax(" + n + ",strlen(" + t + "))" + art, g);
      z("__zomaxcpy(" + n + "," + m.name + "->p," + t + ");", g);
    } else {
      z(m.name + "=__minit(" + n + art, g);
    }
  }
}

/* The length of a field in a field buffer: negative for a number. */
int pufferlaenge(const std::string& f, char art) {
  int laenge = zahl_bei(f, 35, 3);
  const char typ = f[34];
  // Every type but 'A' counts as a number here and makes the result negative.
  const bool numerisch = typ != 'A';
  // A numeric field with decimals in a file of kind D gives up one position: length 8 with 2
  // decimals becomes 7 and is returned as -7.
  if (art == 'D' && typ == 'N' && zahl_bei(f, 38, 3) > 0) laenge -= 1;
  // For kind C the type name at offset 61 overrides the length in the record; a name that matches
  // none of the prefixes keeps that length. The record must reach at least offset 61, or substr
  // throws.
  if (art == 'C' && typ == 'N') {
    const std::string text = f.substr(61);
    if (text.rfind("INTTYPE", 0) == 0) laenge = 6;
    if (text.rfind("LONGTYPE", 0) == 0) laenge = 12;
    if (text.rfind("FLOATTYPE", 0) == 0) laenge = 9;
    if (text.rfind("DOUBLETYPE", 0) == 0 || text.rfind("DECIMALTYPE", 0) == 0) laenge = 15;
  }
  return numerisch ? -laenge : laenge;
}

// Writes the field lengths in __dinit calls of at most 30, each closed by a 0. The first argument
// is the number of fields already passed: 65 fields give calls starting with 0, 30 and 60. With
// exactly 30 fields the last call carries no length, only the closing 0.
void gdinit_datei(int n, Zustand& g) {
  const Datei& d = g.dateien[static_cast<size_t>(n - 1)];
  std::string zeile = "    case " + zahl(n) + ": __dinit(0,d_" + zahl(n);
  int in_zeile = 0, bisher = 0, hoechste = 0;
  for (const std::string& f : dlib_felder(d.name, true, g)) {
    // The highest field number, not the number of fields, is what __finit receives and what
    // feldzahl later returns; the two differ when the numbering has gaps.
    hoechste = std::max(hoechste, zahl_bei(f, 28, 3));
    zeile += "," + zahl(pufferlaenge(f, d.art));
    ++bisher;
    if (++in_zeile == 30) {
      z(zeile + ",0);", g);
      zeile = "__dinit(" + zahl(bisher) + ",d_" + zahl(n);
      in_zeile = 0;
    }
  }
  g.dateien[static_cast<size_t>(n - 1)].felder = hoechste;
  z(zeile + ",0); __finit(" + zahl(n) + "," + zahl(hoechste) + "); return 1;", g);
}

void gdinit(Zustand& g) {
  z("int __gdinit(nr)", g);
  z("int nr;", g);
  z("{ switch (nr)", g);
  z("  {", g);
  for (int n = 1; n <= static_cast<int>(g.dateien.size()); ++n) gdinit_datei(n, g);
  // File numbers outside the generated list are passed on to __dyngdinit. The cases need no break,
  // since gdinit_datei ends each one with a return.
  z("    default: return __dyngdinit(nr);", g);
  z("  }", g);
  z("}", g);
}

/* ------------------------------------------------------------ __ginit2 */

const char* const kTabellen[15] = {"__xiopen[", "__xiclose[", "__xunlok[", "__xlok[",   "__xdelete[",
                                   "__xnext[",  "__xprev[",   "__xread[",  "__xsearch[", "__xreplac[",
                                   "__xstart[", "__xwrite[",  "__xreorg[", "__xusers[", "__xrecno["};
// This table, kTabellen and kStamm are all indexed by the same k, so an entry added or moved in
// one must be added or moved in all three. These names cannot be built from kStamm, as some
// differ: "__eread;" and "__ewrite;" carry an extra e.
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
  // The kind's letter is put in lower case: 'C' with k = 0 gives "__ciopen;".
  return std::string("__") + static_cast<char>(art - 'A' + 'a') + kStamm[k];
}

// Tells whether one loop can fill the operation tables for all files. D and E may be mixed because
// operation gives both the same names; other kinds must all be equal. An empty list counts as
// uniform, so c_ginit2 checks the number of files first.
bool einheitlich(Zustand& g) {
  bool d_e = true, gleich = true;
  for (const Datei& d : g.dateien) {
    d_e = d_e && (d.art == 'D' || d.art == 'E');
    gleich = gleich && d.art == g.dateien.front().art;
  }
  return d_e || gleich;
}

std::string engine_variante(Zustand& g) {
  const size_t n = g.dateien.size();
  if (!g.z.dos) return "xzolmtre=zolmtree;";
  // The name is compared with its padding blank, and before the file counts, so under DOS this
  // program gets zolmtr30 however many files it has.
  if (g.programmname == "REPORT2 ") return "xzolmtre=zolmtr30;";
  // The limits are inclusive: 8 files still take zolmtre8, 9 take zolmtr18, and from 31 on it is
  // zolmtree again.
  if (n <= 8) return "xzolmtre=zolmtre8;";
  if (n <= 18) return "xzolmtre=zolmtr18;";
  if (n <= 30) return "xzolmtre=zolmtr30;";
  return "xzolmtre=zolmtree;";
}

}  // namespace

// n is the 1-based file number; a number out of range gives 0. The value is only meaningful once
// gdinit_datei has run for the file, as c_ginit first sets all of them to 0.
int feldzahl(int n, const Zustand& g) {
  return n >= 1 && static_cast<size_t>(n) <= g.dateien.size() ? g.dateien[static_cast<size_t>(n - 1)].felder : 0;
}

int c_calmsk(Zustand& g) {
  const bool w = g.z.windows;
  // Masks count from 1, so with 3 masks this is 4: the size of s_mrf and the exclusive end of the
  // loops over it.
  const std::string masken1 = zahl(static_cast<long>(g.masken.size()) + 1);
  z(w ? "static int __calmsk(nr,hfrei,state,warten,exitmacro)" : "static int __calmsk(nr,hfrei)", g);
  z("int nr;", g);
  z("int hfrei;", g);
  if (w) {
    z("jmp_buf state;", g);
    z("int warten;", g);
    z("int exitmacro;", g);
  }
  /* the window level is not saved: the nested mask closes the levels it
  ** opens, and restoring an older level would undo a WINDOW of a macro */
  z("{ int i,s_callmask;", g);
  z("  unsigned un;", g);
  z("  int s_disp1,s_hdisp1,s_rolla,s_rolle,s_rollanf,s_rollend,s_rolly;", g);
  z("  char **sich_feldatt,**sich_feldvar;", g);
  z("  int *sich_frf,*sich_frf2;", g);
  if (w) z("  char **sich_buttatt;", g);
  z("  struct fles_felder *sich_f;", g);
  // maskentexte_max is gathered by maske_generieren and read here while the text is written, so
  // the masks must be generated before c_calmsk runs. The extra element is there because the texts
  // count from 1.
  const std::string t1 = zahl(g.c.maskentexte_max + 1);
  z("  char *s_masktxt1[" + t1 + "];", g);
  z("  char *s_masktext[" + t1 + "];", g);
  z("  int s_stv,s_stvnr,s_mnr,s_fenr,s_e_col;", g);
  z("  int s_textmax,s_feldmax,s_feldmax1,s_rfeldmax,s_repmax;", g);
  z("  int s_nextfld,s_sprung,s_hsprung,s_hfenr;", g);
  z("  int s_end,s_hendtast,s_hmnr,s_mwind,s_hmwind,s_ueb,s_hueb;", g);
  z("  char *s_mrf[" + masken1 + "];", g);
  z("  sich_f = win_f[0];", g);
  if (w) calmsk_windowcall(g);
  z("  sich_feldatt=feldatt; sich_feldvar=feldvar;", g);
  z("  sich_frf=frf; sich_frf2=frf2;", g);
  if (w) z("  sich_buttatt=buttatt;", g);
  calmsk_sichern(masken1, g);
  if (w) {
    // Without a state the code jumps past setjmp into the block. With one, setjmp first returns 0
    // and the mask runs; a longjmp to state comes back with another value, skips the block and
    // goes straight to the restoring code. The saving must stay ahead of setjmp, because locals
    // changed after it have no defined value following a longjmp.
    z("if (!state) { tabcon=0; goto n1;} ", g);
    z("else if (setjmp(state)==0)", g);
    z("{ tabcon=1;", g);
    z("n1:", g);
  }
  z("  sprung=0; mnr=nr; fenr=1; feldmax=0;", g);
  z("  feldmax1=0; nextfld=0; callmask=1;", g);
  // 9999 is the number under which __masken reaches __mskadd. Its tables must be in place before
  // __fles, which receives them as arguments. The flag is set by masken_ansprung_generieren, so
  // that has to run before c_calmsk.
  if (g.c.laufzeitfelder) {
    z("  if (nr==9999)", g);
    z("  { feldatt=feldatt0; feldvar=feldvar0; frf=frf0_1; frf2=frf0_2;", g);
    if (w) z("    buttatt=buttatt0;", g);
    z(std::string("    __zuwfld(feldatt,feldvar,") +
      (w ? "buttatt,frf,frf2,hfeldatt,hbuttatt,hfeldvar,addfields);"
         : "(char **)0,frf,frf2,hfeldatt,(char **)0,hfeldvar,addfields);"), g);
    z("  }", g);
  }
  // The tables are passed by value and again by address, since a mask function points these
  // globals at its own tables when __masken calls it.
  z("  __fles(2,feldatt,buttatt,feldvar,frf,frf2,&feldmax,&fenr,__macros,&nextfld,", g);
  z("  &sprung,&mnr,__masken,&stv,&stvnr,1,__help,funkma,funkte,&rollz,", g);
  z("  &rollanf,&rollend,&rolla,&rolle,&rolly,__dform,", g);
  z("  &feldatt,&buttatt,&feldvar,&frf,&frf2,&feldattmax,&feldmax1);", g);
  // This has to come before calmsk_zurueck, which points feldatt and buttatt back at the calling
  // mask's tables.
  if (g.c.laufzeitfelder) z("  if (nr==9999) __freefld(feldatt,buttatt);", g);
  if (w) z("}", g);
  calmsk_zurueck(masken1, w, g);
  return 1;
}

int c_uebtext(Zustand& g) {
  z("static char *__uebtext(nr)", g);
  z("int nr;", g);
  if (g.masken.empty()) {
    /* a value for the char * the function returns */
    z("{ return \"\"; }", g);
    return 1;
  }
  z("{", g);
  z("  switch(nr)", g);
  z("  {", g);
  // The case numbers are the positions in g.masken, the same numbering as in __masken, not the
  // mask numbers of the description. A mask without a UE record gets an empty title here, while
  // maske_generieren reports it as an error.
  for (size_t i = 1; i <= g.masken.size(); ++i) {
    const std::string fall = "    case " + zahl(static_cast<long>(i)) + ": ";
    std::string ue;
    if (!pbes_lesen(g.masken[i - 1].nummer, "UE", 0, 0, &ue, g)) {
      z(fall + "return \"\";", g);
      continue;
    }
    // A blank colour becomes 5, the default fenster uses too. The generated case sets windowcol as
    // well as returning the title.
    const char w = ue[99] == ' ' ? '5' : ue[99];
    const std::string titel = ohne_endblanks(ue.substr(42, 56));
    if (!titel.empty() && titel.back() == '$') {
      HvarAnfrage hv;
      hv.art = 1;
      if (hvar_nummer(gross(titel), hv, g) < 0) return 1;
      z(fall + "windowcol=" + w + "; return " + hv.c_name + "->p;", g);
    } else {
      z(fall + "windowcol=" + w + "; return \"" + c_literal(titel) + "\";", g);
    }
  }
  z("    default: return \"\";", g);
  z("  }", g);
  z("  return \"\";", g);
  z("}", g);
  return 1;
}

int c_ginit(Zustand& g) {
  const bool haupt = !g.unterprogramm;
  if (option(20, g) == 'J' && g.modus == kGenerieren) gen_protokoll("Generieren Init", g);
  for (Datei& d : g.dateien) d.felder = 0;
  if (g.maskenaufruf_benutzt) c_calmsk(g);
  if (g.maskentitel_benutzt && c_uebtext(g) < 0) return -1;
  if (g.status != kStatusOk) return -1;
  z("static int __ginit()", g);
  z("{ static int g_fl;", g);
  z("  int i;", g);
  if (haupt && (g.ziel == 1 || g.ziel == 2)) z("  static int __ginit2();", g);
  if (g.menues_benutzt) menue_zeilen(g);
  if (g.z.windows) z("p_dform=__dform;", g);
  if (g.z.windows && g.p.recorder) z("p_zorecmes=zorecmes;", g);
  // This loop and the callback pointers stand before the g_fl test and so run on every call of
  // __ginit; what follows the test runs once.
  z("for (i=1;i<44;i++) funkte[i]=NULL;", g);
  z("if (g_fl==99) return 1; else g_fl=99;", g);
  if (haupt) z("__ginit2();", g);
  if (g.dateien.empty() && g.hilfsvariablen.empty() && g.maskenvariablen.empty()) {
    z("ginit=1;", g);
    z("return 1;", g);
    z("}", g);
    return 1;
  }
  hilfsvariablen_anlegen(g);
  maskenvariablen_anlegen(g);
  z("ginit=1;", g);
  z("return 1;", g);
  z("}", g);
  // __gdinit is a function of its own and can only be written after the closing brace of __ginit.
  // A subprogram gets neither this nor __ginit2.
  if (haupt && !g.dateien.empty()) gdinit(g);
  return 1;
}

int c_macros_verteiler(Zustand& g) {
  if (option(20, g) == 'J' && g.modus == kGenerieren) gen_protokoll("Generieren Macro-Ansprung", g);
  z("static int __macros(nr)", g);
  z("int nr;", g);
  if (g.macros.empty()) {
    z("{ return 1; }", g);
    return 1;
  }
  z("{", g);
  // A jump left from earlier is cleared before the macro starts, so a positive sprung seen
  // afterwards was set during this call.
  z("  if (sprung>0) sprung=0;", g);
  z("  switch(nr)", g);
  z("  {", g);
  for (size_t i = 1; i <= g.macros.size(); ++i) {
    const std::string n = zahl(static_cast<long>(i));
    z("    case " + n + ": __mac" + n + "(); goto ende;", g);
  }
  // An unknown number returns here without passing the label ende, so under Windows __hole_5004 is
  // called only after a macro has run.
  z("    default: return 1;", g);
  z("  }", g);
  z(g.z.windows ? "ende: __hole_5004(); return 1;" : "ende: return 1;", g);
  z("}", g);
  return 1;
}

int c_dform(Zustand& g) {
  z("static int __dform()", g);
  if (g.masken.empty()) {
    z("{ return 1; }", g);
    return 1;
  }
  // A mask function sets akt_mnr to its own number and __masken clears it at its end. A __dform
  // call from a macro that runs while the mask is being built therefore does nothing, instead of
  // building the mask again from within.
  z("{ if (mnr!=akt_mnr)", g);
  z(" {", g);
  if (g.z.windows) {
    z("  tabcon=tab_control[wtiefe];", g);
    z("  __cls();", g);
    // While dispform is 1, the __window call written by fenster is skipped, so the mask is rebuilt
    // in the window that is already open.
    z("  dispform=1;", g);
    z("  __masken(mnr,win_f[wtiefe]);", g);
    z("  dispform=0;", g);
  } else {
    z("  if (mwindow==1)", g);
    z("   { __wclose(1); wx=wsichx[wtiefe+1]; wy=wsichy[wtiefe+1]; }", g);
    z("  __masken(mnr,win_f[wtiefe]);", g);
  }
  // Must follow __masken, because the mask function sets stv; it is 0 for a mask without a
  // master-data file.
  z("  if (stv!=0) __stvmod(modus);", g);
  z(" }", g);
  z(" return 1;", g);
  z("}", g);
  return 1;
}

int c_ginit2(Zustand& g) {
  if (g.unterprogramm) return 1;
  const size_t n = g.dateien.size();
  z("static int __ginit2()", g);
  /* the loop counter serves the file loops only: a program without files
  ** declares none, so its C builds without warnings */
  z(n > 0 ? "{ int i;" : "{", g);
  if (g.z.windows && !g.p.gr_noconfig && !g.p.gr_noini) z("p_zoconfig=zoconfig;", g);
  bool c_datei = false;
  for (const Datei& d : g.dateien) c_datei = c_datei || d.art == 'C';
  if ((g.z.windows || g.z.dos) && c_datei) z("isvclose(0);", g);
  if (n > 0) z(engine_variante(g), g);
  const bool gleich = n > 0 && einheitlich(g);
  // For uniform files the loop body is written once, during the pass for file 1, with "i" as the
  // index and that file's kind for all. After the closing brace x becomes "1", and each file then
  // gets its own name and type lines.
  if (gleich) z("for (i=1;i<=" + zahl(static_cast<long>(n)) + ";i++) {", g);
  for (size_t j = 1; j <= n; ++j) {
    const Datei& d = g.dateien[j - 1];
    std::string x = gleich && j == 1 ? "i" : zahl(static_cast<long>(j));
    if (j == 1 || !gleich) {
      for (int k = 0; k < 15; ++k) z(kTabellen[k] + x + "]=" + operation(d.art, k), g);
      z("__gdinit(" + x + ");", g);
    }
    if (gleich && j == 1) {
      z("openmode[i]=0;", g);
      z("}", g);
      x = zahl(static_cast<long>(j));
    }
    z("strcpy(iopenname[" + x + "],\"" + c_literal(ohne_endblanks(d.name)) + "\");", g);
    z("datei_typ[" + x + "]='" + c_zeichen(d.art) + "';", g);
    // The loop has already set openmode to 0, so in the uniform case only files with another
    // access need a line: 'E' gives 2, anything else but 'S' gives 1.
    if (!gleich || d.zugriff != 'S') {
      z("openmode[" + x + "]=" + (d.zugriff == 'S' ? "0" : d.zugriff == 'E' ? "2" : "1") + ";", g);
    }
  }
  if (n > 0) {
    // Runs after all iopenname entries are filled, as it copies from them; strlen leaves out the
    // terminating zero.
    z("for (i=1;i<=" + zahl(static_cast<long>(n)) + ";i++)", g);
    z("  _move(ifilename[i]->p,0,strlen(iopenname[i]),iopenname[i],0);", g);
  }
  z("return 1;", g);
  z("}", g);
  return 1;
}

}  // namespace gen
