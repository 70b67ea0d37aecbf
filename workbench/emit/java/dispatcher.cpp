/*
** The macro dispatcher of a Java program class (starteMacro, through which
** the Java run time starts a macro, and the switch __macros), the standard
** texts of the Java run time and the small helpers the Java emitters share.
*/
#include "platform/oemtext.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/genstate.h"
#include "workbench/emit/java/jprog.h"
#include "workbench/codegen/writer.h"

namespace gen {

namespace {

// Emits two Java methods as text lines through the line writer: starteMacro, which saves run-time
// state, runs one macro and packs the outcome into a return object, and __macros, which it calls
// to pick the macro by number. java_macro_ansprung writes both, in that order. The generation
// state g decides which lines appear, mainly by the two-tier flag, the subprogram flag and option
// 10. The remaining functions are helpers for numbers, escapes and suffixes, plus indexed access
// to a table of standard texts.
void z(const std::string& text, Zustand& g) { zeile_schreiben(text, g); }

// Turns each entry of the included list into one array element, so it has to be defined before the
// include.
#define ZOLM_STANDARDTEXT(t) OEM(t),
const char* const kStandardtexte[] = {
#include "workbench/emit/java/standardtexte.def"
};
#undef ZOLM_STANDARDTEXT

// Both emitted methods take this clause: starteMacro calls __macros without a catch, so Java
// demands it on the caller too.
std::string wirft(Zustand& g) { return g.z.zweischicht ? " throws Exception" : ""; }

void starte_macro(Zustand& g) {
  const bool zt = g.z.zweischicht;
  z(" public ZolmMacroRetcode starteMacro(int nr,ZolmMacroData emd)" + wirft(g), g);
  z(" { boolean save_onKey_changed = zolmmain.onKey_changed;", g);
  z("   int save_e_fenr = zolmmain.e_fenr;", g);
  // An e_fenr of -1 keeps the current value; line order matters, as the old value is saved just
  // before.
  z("   if (emd.e_fenr != -1) zolmmain.e_fenr = emd.e_fenr;", g);
  if (zt) {
    z("   Vector save_v2 = v2;", g);
    z("   v2 = new Vector(10,10);", g);
    z("   ZolmAktSelectaData save_selecta_data = zolm.akt_selecta_data;", g);
    z("   if (emd.akt_selecta_data != null)", g);
    z("      zolm.akt_selecta_data = emd.akt_selecta_data;", g);
  }
  z("   zolmmain.onKey_changed = false;", g);
  z("   gotoMaske = 0; nextfield = 0; endprog = false; masknr = 0;", g);
  z("   showIcons = false;", g);
  z("   int r = -1;", g);
  // r stays -1 when the program is already ending, because no macro runs then.
  z("   if (!zolmmain.prog_ending) r = __macros(nr,emd.syncKey);", g);
  if (zt) {
    z("   if (zolmmain.displayAll == 1 && zolmmain.autodisplay_fl == 1)", g);
    z("      { if (emd.do_display == 1) __displayAll(0);", g);
    z("        zolmmain.displayAll = 0;", g);
    z("      }", g);
  }
  z("   if (emd.do_display == 1 && zolmmain.nodisplay == 0) __display_changed();", g);
  z("   ZolmMacroRetcode ret = ", g);
  // The result is built before gotoMaske, nextfield and endprog are cleared below; otherwise the
  // macro's values would be lost.
  z(std::string("         new ZolmMacroRetcode(zolm,r,endprog,gotoMaske,masknr,fieldnr,") +
    "         absolute_fieldnr,nextfield,zolmmain.zo_trans," +
    "zolmmain.zo_ndata,zolmmain.zo_adata,endmenue,zolmmain.displayAll," +
    "zolmmain.endselect,zolmmain.zo_sela,zolmmain.zo_sel_pos);", g);
  if (g.unterprogramm) {
    z("   if (endprog && mask_sync.size() == 0)", g);
    // Java allows notifyAll only while the object's monitor is held.
    z("      { synchronized(upro_sync)", g);
    z("        { upro_sync.notifyAll(); }", g);
    z("      }", g);
  }
  z("   gotoMaske = 0; nextfield = 0; endprog = false;", g);
  if (java_trace(g)) z("   zolmmain.__thilf(-1,0);", g);
  if (zt) {
    // The flag was set to false before the macro ran, so true here means it was set since; the
    // caller's value returns further down.
    z("   if (zolmmain.onKey_changed)", g);
    z("      { ret.onKey = (ZolmOnKey[])", g);
    z("                    zolmmain.onKeyVector.elementAt(zolmSubProg.id);", g);
    z("      }", g);
    z("   ret.onKey_subProgID = zolmSubProg.id;", g);
    z("   ret.onEvent = zolmmain.onEvent_changed;", g);
    z("   zolmmain.onEvent_changed = null;", g);
    z("   if (v2.size() > 0) ret.display = v2;", g);
    z("   v2 = save_v2; save_v2 = null;", g);
    z("   if (zolmmain.v5.size() > 0) ret.sonstiges = zolmmain.v5;", g);
    z("   clearv5();", g);
    z("   zolm.akt_selecta_data = save_selecta_data;", g);
  } else {
    z("   zolm.akt_icon_subProgID = zolmSubProg.id;", g);
  }
  // Reading and clearing under one lock keeps other holders of that lock from setting a value in
  // between.
  z("   synchronized(zolm.selrefresh_sync)", g);
  z("   { ret.selrefresh = zolm.selrefresh;", g);
  z("     zolm.selrefresh = null;", g);
  z("   }", g);
  z("   zolmmain.onKey_changed = save_onKey_changed;", g);
  z("   zolmmain.e_fenr = save_e_fenr;", g);
  z("   if (showIcons) zolmmain.__showOnKeyIcons();", g);
  z("   return ret;", g);
  z(" }", g);
  z("", g);
}

void macro_schalter(Zustand& g) {
  const bool testhilfe = option(10, g) == 'J';
  z(" public int __macros(int nr,int syncKey)" + wirft(g), g);
  if (g.macros.empty()) {
    z(" { return 1; }", g);
    return;
  }
  z(" {", g);
  if (g.z.zweischicht) z("   if (zolmmain.prog_ending) return -1;", g);
  if (testhilfe) {
    z("   int ret;", g);
    z("   String h_macro = zolmmain.thilf_macro;", g);
    z("   zolmmain.thilf_macro = macroNames[nr];", g);
  }
  z("   try", g);
  z("   { switch(nr)", g);
  z("     {", g);
  for (size_t i = 1; i <= g.macros.size(); ++i) {
    const std::string n = zahl_text(static_cast<long>(i));
    // Numbers start at 1 in the order of g.macros: the third gives "case 3:  return
    // __mac3(syncKey);". With option 10 the case stores ret and breaks instead, so that the lines
    // after the switch can put thilf_macro back.
    z("       case " + n + ":" + (testhilfe ? "  ret = __mac" + n + "(syncKey); break;" : "  return __mac" + n + "(syncKey);"), g);
  }
  z("       default: return 1;", g);
  z("     }", g);
  z("   } catch (Exception e) { zolm.exception(e); return 1; }", g);
  if (testhilfe) {
    z("   zolmmain.thilf_macro = h_macro;", g);
    z("   return ret;", g);
  }
  z(" }", g);
}

}  // namespace

int java_macro_ansprung(Zustand& g) {
  if (option(20, g) == 'J' && g.modus == kGenerieren) gen_protokoll("Generieren Macro-Ansprung", g);
  starte_macro(g);
  macro_schalter(g);
  return 1;
}

int standardtexte_anzahl() { return static_cast<int>(sizeof kStandardtexte / sizeof kStandardtexte[0]); }
// n must lie between 0 and standardtexte_anzahl() - 1; there is no range check.
const char* standardtext(int n) { return kStandardtexte[n]; }

std::string zahl_text(long wert) { return std::to_string(wert); }

// Fills n places from the right and drops the sign and any digits that do not fit: 7 with n = 3
// gives "007", -12 gives "012", 1234 gives "234".
std::string zahl_text_n(long wert, int n) {
  std::string r(static_cast<size_t>(n), '0');
  // Negates in unsigned arithmetic, since the smallest long has no positive counterpart.
  unsigned long v = wert < 0 ? 0UL - static_cast<unsigned long>(wert) : static_cast<unsigned long>(wert);
  for (int i = n - 1; i >= 0 && v > 0; --i, v /= 10) r[static_cast<size_t>(i)] = static_cast<char>('0' + v % 10);
  return r;
}

// Apply once only: a second pass would escape the added backslashes again.
std::string java_maskiert(const std::string& text) {
  std::string r;
  r.reserve(text.size() + 4);
  for (char c : text) {
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  return r;
}

// The applet flag wins when both flags are set.
std::string java_suffix(Zustand& g) { return g.z.applet ? "_2T_Applet" : g.z.zweischicht ? "_2T" : ""; }

bool java_trace(Zustand& g) { return option(10, g) == 'J' || g.p.trace; }

}  // namespace gen
