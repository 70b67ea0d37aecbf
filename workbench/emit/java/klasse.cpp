/*
** The head of a Java program class: imports, class head, fields, the
** constructor with the program-initialisation lines, the client helpers,
** the start method that runs the two start-up macros and the first mask,
** then (through the mask and report emitters) the mask and report methods
** and, for a main program, main().
**
** Three forms share the text: a main program (extends ZolmMain, starts
** itself), a sub-program (extends ZolmProg, runs inside its main program's
** process), and the two-tier forms whose start method begin() does what
** the constructor does otherwise.
*/
#include "workbench/emit/c/cprog.h"
#include "workbench/emit/c/ctext.h"
#include "workbench/codegen/description.h"
#include "workbench/codegen/genstate.h"
#include "workbench/emit/java/jprog.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"

namespace gen {

namespace {

void z(const std::string& text) { zeile_schreiben(text); }

bool konfiguration() { return g.java_klasse == "Zolmconfig"; }

/* The lines of the switches 1..86 that are off (blank); "" where a switch
** has none, two lines apart by a line feed. */
const char* const kSchalter[87] = {
    "",
    "zolmmain.back_fl=0;", "zolmmain.bell_fl=0;", "zolmmain.button_fl=0;", "zolmmain.chain_fl=0;",
    "zolmmain.char_fl=0;", "zolmmain.checkfields_fl=0;", "zolmmain.cls_fl=0;", "zolmmain.cr_fl=0;",
    "zolmmain.__icons_enab(1,0);", "zolmmain.__icons_enab(5,0);", "zolmmain.__icons_enab(11,0);",
    "zolmmain.__icons_enab(6,0);", "zolmmain.__icons_enab(2,0);", "zolmmain.__icons_enab(7,0);",
    "zolmmain.__icons_enab(13,0);", "zolmmain.__icons_enab(9,0);", "zolmmain.end_fl=0;",
    "zolmmain.__icons_enab(8,0);", "zolmmain.fieldmess_fl=0;",
    "zolmmain.__icons_enab(3,0);\nzolmmain.__icons_enab(4,0);", "zolmmain.win_err_fl=0;",
    "zolmmain.justier_fl=0;", "zolmmain.gr_men_esc=0;", "zolmmain.f10_fl=0;", "zolmmain.focus_flag=0;",
    "zolmmain.noasync_fl=0;", "zolmmain.gr_showshell_fl=0;", "zolmmain.win_standard=0;",
    "zolmmain.__gr_term(0);", "zolmmain.gr_title_fl=0;", "zolmmain.tr_hori_fl=0;",
    "zolmmain.tr_verti_fl=0;", "zolmmain.waitcurs_fl=0;", "zolmmain.gr_waitshell_fl=0;", "",
    "zolmmain.border_fl=0;", "zolmmain.home_fl=0;", "zolmmain.lock_fl=0;", "zolmmain.longjmp_fl=0;",
    "zolmmain.mainmess_fl=0;", "", "zolmmain.autoreorg_fl=0;", "zolmmain.blink_fl=0;",
    "zolmmain.clear_fl=0;", "zolmmain.conv_fl=0;", "zolmmain.fscr_fl=0;", "zolmmain.no_fl=0;",
    "zolmmain.ret_fl_num=0;", "zolmmain.opencl_fl=0;", "zolmmain.prchk_fl=0;",
    "zolmmain.__readlock(999,0);", "zolmmain.restore_fl=0;", "zolmmain.ret_fl=0;",
    "zolmmain.rotate_fl=0;", "zolmmain.scroffcl_fl=0;", "zolmmain.seldouble_fl=0;", "zolmmain.shad_fl=0;",
    "zolmmain.showicon_fl=0;", "zolmmain.stv_fl=0;", "zolmmain.tab_fl=0;", "zolmmain.windowopen_fl=0;",
    "zolmmain.windowpos_fl=0;", "zolmmain.write_fl=0;", "zolmmain.zerodate_fl=0;", "zolmmain.__gr_stat(0);",
    "zolmmain.autodisplay_fl=0;", "zolmmain.autohelp_fl=0;", "zolmmain.menuecls_fl=0;", "",
    "zolmmain.gr_gdiprint_fl=0;", "zolmmain.gr_lptrunc_fl=0;", "zolmmain.gr_iconhelp_fl=0;",
    "zolmmain.select_ascending_fl=0;", "zolmmain.reorg_abfrage=0;", "zolmmain.gr_listbox_fl=0;",
    "zolmmain.read_record_fl=0;", "zolmmain.fieldmark_fl=0;", "zolmmain.numright_fl=0;",
    "zolmmain.autowrap_fl=0;", "zolmmain.menue_wait_fl=0;", "zolmmain.no_macro_on_exit_fl=0;",
    "zolmmain.select_search_fl=0;", "zolmmain.select_vert_fl=0;", "zolmmain.gr_lpconvert_oem_fl=0;",
    "zolmmain.selecta_sort_fl=0;", "zolmmain.multilang_fl=0;"};

void schalter_zeilen() {
  const std::string& s = g.arg.schalter;
  for (size_t n = 1; n <= 86; ++n) {
    if (n <= s.size() && s[n - 1] != ' ') continue;
    std::string zeilen = kSchalter[n];
    for (size_t p = 0; p < zeilen.size();) {
      size_t e = zeilen.find('\n', p);
      if (e == std::string::npos) e = zeilen.size();
      z("   " + zeilen.substr(p, e - p));
      p = e + 1;
    }
  }
}

std::string klein_anfang(std::string s) {
  if (!s.empty()) s[0] = klein(s.substr(0, 1))[0];
  return s;
}

/* ------------------------------------------------------------ fields */

void felder() {
  const std::string suffix = java_suffix();
  z("{ private int masknr = 0, fieldnr = 0, gotoMaske = 0, nextfield = 0;");
  z("  private int initgoto = 0;");
  z("  private int absolute_fieldnr = -1;");
  z("  private boolean endprog = false, endmenue = false;");
  z("  private int aktuelleMaske = 0;");
  z("  private int aktuelleZolmMask = 0;");
  z("  private String pnull = \"\";");
  z("  private boolean showIcons = false;");
  z("  public  ZolmSubProg esp = null;");
  z("  public  ZolmSubProg zolmSubProg = null;");
  z("  public  int exitcode = 1;");
  z("  private String e_progname = \"\";");
  z("  public  ZolmOnKey onKey[];");
  if (g.unterprogramm) {
    z("  private Object upro_sync = new Object();");
    if (g.z.zweischicht) z("  public  ZolmIClient client;");
    z(konfiguration() ? "  public  Object mainprog;" : "  public  " + g.java_hauptklasse + suffix + " mainprog;");
  } else {
    z("  public  " + g.java_klasse + suffix + " mainprog;");
  }
  z("  private Vector mask_sync = new Vector(10,10);");
  z("  private int sync_counter = 0;");
}

/* The mask fields and the old-value arrays; -1 when the scan fails. */
int maskenfelder() {
  g.macros.clear();
  g.macro_index.clear();
  if (masken_zaehlen() < 0) return -1;
  for (const Maske& m : g.masken) {
    z(g.z.zweischicht ? "  private int maske" + zahl_text(m.nummer) + " = -1;"
                      : "  public  ZolmMask maske" + zahl_text(m.nummer) + " = null;");
  }
  for (const Maske& m : g.masken) {
    const int n = java_maskenzahl(m.nummer);
    z("  private Object[] old_value" + zahl_text(m.nummer) + " = new Object[" + zahl_text((n < 0 ? 0 : n) + 1) + "];");
  }
  if (g.z.zweischicht) {
    z("  private Vector v = new Vector(10,10);");
    z("  private Vector v2 = new Vector(10,10);");
    z("  private Vector v3 = new Vector(10,10);");
    z("  private Vector v4 = new Vector(10,10);");
  }
  if (!g.unterprogramm) z("  private Zolm zolm;");
  z("");
  return 1;
}

/* ------------------------------------------------------------ constructor */

void konstruktor_rest() {
  const bool haupt = !g.unterprogramm;
  z("   onKey = new ZolmOnKey[zolmmain.onKeySize];");
  if (haupt) {
    z("   zolmmain.programmobject = this;");
    z("   zolmmain.ist_client = false;");
  }
  java_prog_init();
  if (haupt) {
    z("   zolmmain.mainframe_maxicons = p_maxIcons;");
    z("   if (!no_mainframe)");
    z(std::string("      zolmmain.createMainframe(mainsize_y,mainsize_x,mainpos_y,mainpos_x,") +
      "mainpixel_y,mainpixel_x,zolm.getString(mainHeader),p_maxIcons,\"Arial\"," +
      "Font.PLAIN,fontheight,zolmmain.standardOnKey,menue,zolmmain.maximized," +
      "chainProg,progIcon,iniFile,noConfig,noIni,noMaxi,noMini,noThick);");
  }
  z("   __maskVarInit();");
  z("   __gdinit();");
  if (haupt) z("   " + g.java_klasse + "_begin();");
  z(" }");
}

void konstruktor() {
  const std::string& k = g.java_klasse;
  const std::string& m = g.java_hauptklasse;
  if (g.z.zweischicht && !g.unterprogramm) {
    z(" public " + k + (g.z.applet ? "_2T_Applet() throws Exception" : "_2T() throws Exception"));
    z(" {");
    z("   programmobject = this;");
    z(" }");
    return;
  }
  if (g.unterprogramm) {
    if (g.z.zweischicht) {
      if (konfiguration()) {
        z(" public " + k + "_2T(Zolm zo,ZolmIClient cl,Object mprog) throws Exception");
      } else if (g.z.applet) {
        z(" public " + k + "_2T_Applet(Zolm zo,ZolmIClient cl," + m + "_2T_Applet mprog) throws Exception");
      } else {
        z(" public " + k + "_2T(Zolm zo,ZolmIClient cl," + m + "_2T mprog) throws Exception");
      }
    } else {
      z(" public " + k + (konfiguration() ? "(Zolm zo,Object mprog)" : "(Zolm zo," + m + " mprog)"));
    }
    z(" { zolm = zo;");
    z("   zolmmain = (ZolmMain) zo;");
    z("   mainprog = mprog;");
    if (g.z.zweischicht) z("   client = cl;");
  } else {
    z(" public " + k + "(String[] args)");
    z(" { zolm = this;");
    z("   zolmmain = this;");
    z("   zolm.no_mainframe = no_mainframe;");
    z("   zolm.initZolm();");
    z("   mainprog = this;");
    z("   zolmmain.e_command = \"" + k + "\";");
    z("   for (int i=0;i<args.length;i++)");
    z("       zolmmain.e_command += \" \" + args[i];");
    z("   zolmmain.e_gendate = \"" + generierungsdatum() + "\";");
  }
  konstruktor_rest();
}

void client_helfer() {
  const bool zt = g.z.zweischicht;
  z("");
  z(" private int addClientVar(int feldnr,int wert)");
  if (zt) {
    z("                         throws Exception");
    z(" { v2.add(new ZolmClientVar(feldnr,wert));");
  } else {
    z(" {");
  }
  z("   return wert;");
  z(" }");
  z("");
  z(" private String addClientVarStr(int feldnr,String str)");
  if (zt) {
    z("                               throws Exception");
    z(" { v2.add(new ZolmClientVar(feldnr,str));");
  } else {
    z(" {");
  }
  z("   return str;");
  z(" }");
  z("");
  if (!zt) return;
  for (const char* t :
       {" private void p_enableField(int maske,int kz,int feldnr)", "                               throws Exception",
        " { if (zolm.zo_displaymode == 0)", "    { for (int i=v2.size()-1;i>=0;i--)",
        "      { if (v2.elementAt(i) instanceof ZolmEnableField)", "           { ZolmEnableField enf = (ZolmEnableField)",
        "                                   v2.elementAt(i);", "             if (enf.subProgID == zolmSubProg.id",
        "             &&  enf.masknr == maske", "             &&  enf.feldnr == feldnr)",
        "                { if (enf.kz == kz) return;", "                  else break;", "                }",
        "           }", "      }", "      v2.add(new ZolmEnableField(zolmSubProg.id,maske,kz,feldnr));", "    }",
        "   else client.enableField(maske,kz,feldnr);", " }", "",
        " private void maske_vText(int fnr,int mnr,int feldnr,Object obj)", "                               throws Exception",
        " { if (fnr < 0 || (fnr == 0 && zolm.zo_displaymode != 0))", "      { if (feldnr == 1)",
        "           v3 = new Vector(30,10);", "        v3.add(obj);", "      }", "   else if (zolm.zo_displaymode == 0)",
        "           v2.add(new ZolmDisplayField(zolmSubProg.id,mnr,feldnr,obj));",
        "        else client.maskeSetText(mnr,feldnr,obj);", " }", ""}) {
    z(t);
  }
}

/* ------------------------------------------------------------ start method */

void startkopf() {
  const bool zt = g.z.zweischicht;
  if (g.unterprogramm) {
    z(zt ? " public int subbegin() throws Exception" : " public int subbegin()");
  } else if (zt) {
    z(std::string(" public int begin(ZolmIServer server,Object serv2t,") +
      "ZolmIClient cl,int ist_applet,String command,int user,boolean exkl_open) throws Exception");
  } else {
    z(" public int " + g.java_klasse + "_begin()");
  }
  z(" { int retcode = 1;");
  z("   exitcode = 1;");
  z("   ZolmMacroRetcode emr = null;");
  z("");
  if (g.unterprogramm) {
    z("   endprog = false; endmenue = false; gotoMaske = 0;");
    z("   zolmmain.unterprogramme.add(zolmSubProg);");
  } else if (zt) {
    for (const char* t : {"   zolm = this;", "   zolmmain = this;", "   mainprog = this;", "   client = cl;",
                          "   iserver = server;", "   zolm_2t_server = serv2t;", "   user_nr = user;", "   ist_2T = true;",
                          "   zolmmain.exklusiv_open = exkl_open;", "   zolmmain.e_command = command;"}) {
      z(t);
    }
    z("   zolmmain.e_gendate = \"" + generierungsdatum() + "\";");
    z("   zolm.variable_setzen(0,ist_applet);");
    z("   onKey = new ZolmOnKey[zolmmain.onKeySize];");
    java_prog_init();
    z("   zolmmain.unterprogramme.add(zolmSubProg);");
    z(std::string("   client.createMainframe(mainsize_y,mainsize_x,") + "mainpos_y,mainpos_x,mainpixel_y,mainpixel_x," +
      "zolm.getString(mainHeader),mainframe_maxicons," +
      "\"Arial\",Font.PLAIN,zo_fonthoehe,zolmmain.standardOnKey,menue," + "zolmmain.maximized," +
      "chainProg,progIcon,iniFile,noConfig,noIni,noMaxi,noMini,noThick);");
    z("   __maskVarInit();");
    z("   __gdinit();");
  } else {
    z("   zolmmain.unterprogramme.add(zolmSubProg);");
  }
  z("   zolmmain.__onfu(-99,zolmSubProg.id,onKey,0,\"\");");
  z("   aktuelleMaske = 0;");
  z("   aktuelleZolmMask = 0;");
  z("   masknr = -99; fieldnr = 1;");
}

/* The lines of a start-up macro call; -1 when the name is refused. */
int startmacro(const std::string& name, const std::string& e) {
  const int n = macro_nummer(name);
  if (n < 0) return -1;
  z(e + "nextfield = 0; endprog = false; ");
  z(e + "emr = starteMacro(" + zahl_text(n) + ",new ZolmMacroData(zolm,64,-1,true));");
  z(e + "retcode = emr.retcode;");
  if (g.z.zweischicht) z(e + "client.verarbeite_macroretcode_cl(emr.getBytes(zolm));");
  if (java_trace()) z("   zolmmain.__thilf(-1,0);");
  return 1;
}

int startmacros() {
  if (!ist_leer(g.macro_vorher)) {
    /* "gotoMaske = 0; " before the common start of the call */
    const int n = macro_nummer(g.macro_vorher);
    if (n < 0) return -1;
    z("   gotoMaske = 0; nextfield = 0; endprog = false; ");
    z("   emr = starteMacro(" + zahl_text(n) + ",new ZolmMacroData(zolm,64,-1,true));");
    z("   retcode = emr.retcode;");
    if (g.z.zweischicht) z("   client.verarbeite_macroretcode_cl(emr.getBytes(zolm));");
    if (java_trace()) z("   zolmmain.__thilf(-1,0);");
    z(g.unterprogramm ? "   if (emr.endprog && mask_sync.size() == 0) return exitcode;"
                      : "   if (emr.endprog) { zolmmain.exit(0,1); return exitcode; }");
  }
  if (g.unterprogramm) {
    z("   if (retcode == -1) return exitcode;");
    z("   if (!endprog && gotoMaske == 0 && initgoto == 0)");
  } else {
    z("   if (zolmmain.__indexOpen(1) == -1)");
    z("      { zolmmain.exit(0,1); return exitcode; };");
    z("   if (retcode == -1) return exitcode;");
    z("   if (gotoMaske == 0 && initgoto == 0)");
  }
  z("   {");
  if (!ist_leer(g.macro_nachher)) {
    if (startmacro(g.macro_nachher, "     ") < 0) return -1;
    z(g.unterprogramm ? "     if (emr.endprog) return exitcode;"
                      : "     if (emr.endprog) { zolmmain.exit(0,1); return exitcode; }");
    z("     if (retcode == -1) return exitcode;");
  }
  z("     if (masknr <= 0) masknr=1;");
  z("   }");
  return 1;
}

void erste_maske() {
  const bool masken = !g.masken.empty();
  if (masken && g.unterprogramm) {
    for (const char* t : {"   if (!endprog && gotoMaske == 0 && initgoto == 0 && masknr != 0)",
                          "      callMaske(true,masknr,0,-1);", "   if (mask_sync.size() > 0)",
                          "      { try { synchronized(upro_sync)", "              { upro_sync.wait(); }", "            }",
                          "        catch (Exception e) { zolm.exception(e); }", "      }"}) {
      z(t);
    }
  } else if (masken) {
    z(g.z.zweischicht ? "   if (!zolmmain.prog_ending && gotoMaske==0 && initgoto==0 && masknr != 0)"
                      : "   if (gotoMaske == 0 && initgoto == 0 && masknr != 0)");
    z("      { callMaske(true,masknr,0,-1);");
    z("        if (gotoMaske == 0 && initgoto == 0) zolmmain.exit(0,1);");
    z("      }");
  } else if (!g.unterprogramm) {
    z(g.z.zweischicht ? "   zolmmain.exit(0,1);" : "   if (!no_mainframe) zolmmain.exit(0,1);");
  }
  z("   return exitcode;");
  z(" }");
}

}  // namespace

int java_prog_init() {
  const std::string name = klein_anfang(g.java_klasse);
  z("   for (int i=0;i<zolmmain.onKeySize;i++) onKey[i] = new ZolmOnKey(i,0,\"\");");
  z("   e_progname = \"" + name + "\";");
  z("   zolmSubProg = new ZolmSubProg(zolm,e_progname,this);");
  z("   zolmmain.addSubProg(zolmSubProg);");
  if (g.unterprogramm) {
    z("   __gdinit();");
    return 1;
  }
  z("   zolmmain.e_mainprogname=\"" + name + "\";");
  z(std::string("   zolmmain.e_client_name = zolmmain.__get_computername()") + " + \" \" + zolmmain.__get_username()" +
    " + \" Java_\" + zolmmain.e_mainprogname;");
  if (g.z.zweischicht) {
    z("   zolmmain.logdatei=\"" + g.java_klasse + "_2T.log\";");
    z("   client.client_var_setzen_string_cl(11,e_mainprogname);");
  } else {
    z("   zolmmain.logdatei=\"" + g.java_klasse + ".log\";");
  }
  if (option(21) != 'N') z("   zolmmain.localeBerechnen();");
  z("   progInit();");
  schalter_zeilen();
  return 1;
}

int java_klasse() {
  if (option(21) != 'N') {
    standardtexte_eintragen();
    properties_lesen();
  }
  for (const char* t : {"import javax.swing.*;", "import java.util.*;", "import java.lang.*;", "import java.text.*;",
                        "import java.awt.*;", "import java.awt.event.*;", ""}) {
    z(t);
  }
  z("public class " + g.java_klasse + java_suffix() + (g.unterprogramm ? " extends ZolmProg" : " extends ZolmMain"));
  felder();
  if (maskenfelder() < 0) return -1;
  konstruktor();
  client_helfer();
  startkopf();
  if (startmacros() < 0) return -1;
  erste_maske();
  if (java_masken() < 0) return -1;
  if (java_reports() < 0) return -1;
  if (!g.unterprogramm && !g.z.zweischicht) {
    z("");
    z(" public static void main(String[] args)");
    z(" { new " + g.java_klasse + "(args);");
    z(" }");
  }
  z("");
  return 1;
}

}  // namespace gen
