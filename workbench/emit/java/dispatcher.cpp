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

void z(const std::string& text) { zeile_schreiben(text); }

#define ZOLM_STANDARDTEXT(t) OEM(t),
const char* const kStandardtexte[] = {
#include "workbench/emit/java/standardtexte.def"
};
#undef ZOLM_STANDARDTEXT

std::string wirft() { return g.z.zweischicht ? " throws Exception" : ""; }

void starte_macro() {
  const bool zt = g.z.zweischicht;
  z(" public ZolmMacroRetcode starteMacro(int nr,ZolmMacroData emd)" + wirft());
  z(" { boolean save_onKey_changed = zolmmain.onKey_changed;");
  z("   int save_e_fenr = zolmmain.e_fenr;");
  z("   if (emd.e_fenr != -1) zolmmain.e_fenr = emd.e_fenr;");
  if (zt) {
    z("   Vector save_v2 = v2;");
    z("   v2 = new Vector(10,10);");
    z("   ZolmAktSelectaData save_selecta_data = zolm.akt_selecta_data;");
    z("   if (emd.akt_selecta_data != null)");
    z("      zolm.akt_selecta_data = emd.akt_selecta_data;");
  }
  z("   zolmmain.onKey_changed = false;");
  z("   gotoMaske = 0; nextfield = 0; endprog = false; masknr = 0;");
  z("   showIcons = false;");
  z("   int r = -1;");
  z("   if (!zolmmain.prog_ending) r = __macros(nr,emd.syncKey);");
  if (zt) {
    z("   if (zolmmain.displayAll == 1 && zolmmain.autodisplay_fl == 1)");
    z("      { if (emd.do_display == 1) __displayAll(0);");
    z("        zolmmain.displayAll = 0;");
    z("      }");
  }
  z("   if (emd.do_display == 1 && zolmmain.nodisplay == 0) __display_changed();");
  z("   ZolmMacroRetcode ret = ");
  z(std::string("         new ZolmMacroRetcode(zolm,r,endprog,gotoMaske,masknr,fieldnr,") +
    "         absolute_fieldnr,nextfield,zolmmain.zo_trans," +
    "zolmmain.zo_ndata,zolmmain.zo_adata,endmenue,zolmmain.displayAll," +
    "zolmmain.endselect,zolmmain.zo_sela,zolmmain.zo_sel_pos);");
  if (g.unterprogramm) {
    z("   if (endprog && mask_sync.size() == 0)");
    z("      { synchronized(upro_sync)");
    z("        { upro_sync.notifyAll(); }");
    z("      }");
  }
  z("   gotoMaske = 0; nextfield = 0; endprog = false;");
  if (java_trace()) z("   zolmmain.__thilf(-1,0);");
  if (zt) {
    z("   if (zolmmain.onKey_changed)");
    z("      { ret.onKey = (ZolmOnKey[])");
    z("                    zolmmain.onKeyVector.elementAt(zolmSubProg.id);");
    z("      }");
    z("   ret.onKey_subProgID = zolmSubProg.id;");
    z("   ret.onEvent = zolmmain.onEvent_changed;");
    z("   zolmmain.onEvent_changed = null;");
    z("   if (v2.size() > 0) ret.display = v2;");
    z("   v2 = save_v2; save_v2 = null;");
    z("   if (zolmmain.v5.size() > 0) ret.sonstiges = zolmmain.v5;");
    z("   clearv5();");
    z("   zolm.akt_selecta_data = save_selecta_data;");
  } else {
    z("   zolm.akt_icon_subProgID = zolmSubProg.id;");
  }
  z("   synchronized(zolm.selrefresh_sync)");
  z("   { ret.selrefresh = zolm.selrefresh;");
  z("     zolm.selrefresh = null;");
  z("   }");
  z("   zolmmain.onKey_changed = save_onKey_changed;");
  z("   zolmmain.e_fenr = save_e_fenr;");
  z("   if (showIcons) zolmmain.__showOnKeyIcons();");
  z("   return ret;");
  z(" }");
  z("");
}

void macro_schalter() {
  const bool testhilfe = option(10) == 'J';
  z(" public int __macros(int nr,int syncKey)" + wirft());
  if (g.macros.empty()) {
    z(" { return 1; }");
    return;
  }
  z(" {");
  if (g.z.zweischicht) z("   if (zolmmain.prog_ending) return -1;");
  if (testhilfe) {
    z("   int ret;");
    z("   String h_macro = zolmmain.thilf_macro;");
    z("   zolmmain.thilf_macro = macroNames[nr];");
  }
  z("   try");
  z("   { switch(nr)");
  z("     {");
  for (size_t i = 1; i <= g.macros.size(); ++i) {
    const std::string n = zahl_text(static_cast<long>(i));
    z("       case " + n + ":" + (testhilfe ? "  ret = __mac" + n + "(syncKey); break;" : "  return __mac" + n + "(syncKey);"));
  }
  z("       default: return 1;");
  z("     }");
  z("   } catch (Exception e) { zolm.exception(e); return 1; }");
  if (testhilfe) {
    z("   zolmmain.thilf_macro = h_macro;");
    z("   return ret;");
  }
  z(" }");
}

}  // namespace

int java_macro_ansprung() {
  if (option(20) == 'J' && g.modus == kGenerieren) gen_protokoll("Generieren Macro-Ansprung");
  starte_macro();
  macro_schalter();
  return 1;
}

int standardtexte_anzahl() { return static_cast<int>(sizeof kStandardtexte / sizeof kStandardtexte[0]); }
const char* standardtext(int n) { return kStandardtexte[n]; }

std::string zahl_text(long wert) { return std::to_string(wert); }

std::string zahl_text_n(long wert, int n) {
  std::string r(static_cast<size_t>(n), '0');
  unsigned long v = wert < 0 ? 0UL - static_cast<unsigned long>(wert) : static_cast<unsigned long>(wert);
  for (int i = n - 1; i >= 0 && v > 0; --i, v /= 10) r[static_cast<size_t>(i)] = static_cast<char>('0' + v % 10);
  return r;
}

std::string java_maskiert(const std::string& text) {
  std::string r;
  r.reserve(text.size() + 4);
  for (char c : text) {
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  return r;
}

std::string java_suffix() { return g.z.applet ? "_2T_Applet" : g.z.zweischicht ? "_2T" : ""; }

bool java_trace() { return option(10) == 'J' || g.p.trace; }

}  // namespace gen
