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
#include "workbench/codegen/description.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/masktexts.h"
#include "workbench/codegen/records.h"
#include "workbench/emit/java/jprog.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"

namespace gen {

namespace {

// Prints the Java class from its imports to the end of the mask and report methods, and leaves the
// class open for what is appended later. java_klasse fixes the order: fields, constructor, client
// helpers, start method, masks, reports. The generated program runs through the same chain: the
// constructor, or begin() in a two-tier main program, sets up keys, program object, settings and
// files; then the start method runs the start-up macros around the opening of the index files and
// calls the first mask. The generated variables masknr, gotoMaske and initgoto carry the decision
// which mask comes next.
void z(const std::string& text, Zustand& g) { zeile_schreiben(text, g); }

// This one class holds its main program as a plain Object, in the field as well as in the
// constructor parameter, so it is not tied to a main class by name.
bool konfiguration(Zustand& g) { return g.java_klasse == "Zolmconfig"; }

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

// Switch n stands at position n-1 of the text. A position past its end counts as off like a blank,
// so an empty text prints the lines of all switches that have some.
void schalter_zeilen(Zustand& g) {
  const std::string& s = g.arg.schalter;
  for (size_t n = 1; n <= 86; ++n) {
    if (n <= s.size() && s[n - 1] != ' ') continue;
    std::string zeilen = kSchalter[n];
    // Prints an entry piece by piece: switch 20 yields two lines, and an empty entry does not
    // enter the loop.
    for (size_t p = 0; p < zeilen.size();) {
      size_t e = zeilen.find('\n', p);
      if (e == std::string::npos) e = zeilen.size();
      z("   " + zeilen.substr(p, e - p), g);
      p = e + 1;
    }
  }
}

std::string klein_anfang(std::string s) {
  if (!s.empty()) s[0] = klein(s.substr(0, 1))[0];
  return s;
}

/* ------------------------------------------------------------ fields */

void felder(Zustand& g) {
  // The first line opens the class body. The array onKey is declared without a size and stays null
  // until the constructor or begin() creates it.
  const std::string suffix = java_suffix(g);
  z("{ private int masknr = 0, fieldnr = 0, gotoMaske = 0, nextfield = 0;", g);
  z("  private int initgoto = 0;", g);
  z("  private int absolute_fieldnr = -1;", g);
  z("  private boolean endprog = false, endmenue = false;", g);
  z("  private int aktuelleMaske = 0;", g);
  z("  private int aktuelleZolmMask = 0;", g);
  z("  private String pnull = \"\";", g);
  z("  private boolean showIcons = false;", g);
  z("  public  ZolmSubProg esp = null;", g);
  z("  public  ZolmSubProg zolmSubProg = null;", g);
  z("  public  int exitcode = 1;", g);
  z("  private String e_progname = \"\";", g);
  z("  public  ZolmOnKey onKey[];", g);
  if (g.unterprogramm) {
    z("  private Object upro_sync = new Object();", g);
    if (g.z.zweischicht) z("  public  ZolmIClient client;", g);
    // The concrete type lets a sub-program write mainprog.h_n for shared variables; the suffix
    // must match the one in the main program's class head.
    z(konfiguration(g) ? "  public  Object mainprog;" : "  public  " + g.java_hauptklasse + suffix + " mainprog;", g);
  } else {
    // A main program refers to itself under the same name, so generated code that uses mainprog
    // compiles in both forms.
    z("  public  " + g.java_klasse + suffix + " mainprog;", g);
  }
  z("  private Vector mask_sync = new Vector(10,10);", g);
  z("  private int sync_counter = 0;", g);
}

/* The mask fields and the old-value arrays; -1 when the scan fails. */
int maskenfelder(Zustand& g) {
  // Macro numbers start afresh for this program. This must happen before the first macro_nummer
  // call, which comes with the start-up macros.
  g.macros.clear();
  g.macro_index.clear();
  // The scan comes before the two loops, which go over g.masken.
  if (masken_zaehlen(g) < 0) return -1;
  for (const Maske& m : g.masken) {
    // The two-tier form keeps a number here, -1 at first, where the one-tier form keeps the mask
    // object.
    z(g.z.zweischicht ? "  private int maske" + zahl_text(m.nummer) + " = -1;"
                      : "  public  ZolmMask maske" + zahl_text(m.nummer) + " = null;", g);
  }
  for (const Maske& m : g.masken) {
    const int n = java_maskenzahl(m.nummer, g);
    // One place more than the field count, so that the count itself is a valid index: 5 fields
    // give Object[6]. A failed count is treated as 0 and still gives a valid array.
    z("  private Object[] old_value" + zahl_text(m.nummer) + " = new Object[" + zahl_text((n < 0 ? 0 : n) + 1) + "];", g);
  }
  if (g.z.zweischicht) {
    z("  private Vector v = new Vector(10,10);", g);
    z("  private Vector v2 = new Vector(10,10);", g);
    z("  private Vector v3 = new Vector(10,10);", g);
    z("  private Vector v4 = new Vector(10,10);", g);
  }
  // A sub-program's constructor assigns zolm as well but gets no declaration here, so the name
  // comes from its base class.
  if (!g.unterprogramm) z("  private Zolm zolm;", g);
  z("", g);
  return 1;
}

/* ------------------------------------------------------------ constructor */

void konstruktor_rest(Zustand& g) {
  const bool haupt = !g.unterprogramm;
  // The array has to exist before the lines of java_prog_init, which fill its elements.
  z("   onKey = new ZolmOnKey[zolmmain.onKeySize];", g);
  if (haupt) {
    z("   zolmmain.programmobject = this;", g);
    z("   zolmmain.ist_client = false;", g);
  }
  java_prog_init(g);
  if (haupt) {
    z("   zolmmain.mainframe_maxicons = p_maxIcons;", g);
    // Printed after java_prog_init, because standardOnKey and maximized are set by the progInit
    // call in those lines.
    z("   if (!no_mainframe)", g);
    z(std::string("      zolmmain.createMainframe(mainsize_y,mainsize_x,mainpos_y,mainpos_x,") +
      "mainpixel_y,mainpixel_x,zolm.getString(mainHeader),p_maxIcons,\"Arial\"," +
      "Font.PLAIN,fontheight,zolmmain.standardOnKey,menue,zolmmain.maximized," +
      "chainProg,progIcon,iniFile,noConfig,noIni,noMaxi,noMini,noThick);", g);
  }
  z("   __maskVarInit();", g);
  z("   __gdinit();", g);
  // The start method is called from within the constructor, so creating the object runs the whole
  // one-tier program. A sub-program is only prepared here and runs when subbegin is called.
  if (haupt) z("   " + g.java_klasse + "_begin();", g);
  z(" }", g);
}

void konstruktor(Zustand& g) {
  const std::string& k = g.java_klasse;
  const std::string& m = g.java_hauptklasse;
  // A two-tier main program does its setup in begin(), because client and server are first known
  // there as parameters. The constructor therefore just records the object and returns without the
  // common rest.
  if (g.z.zweischicht && !g.unterprogramm) {
    z(" public " + k + (g.z.applet ? "_2T_Applet() throws Exception" : "_2T() throws Exception"), g);
    z(" {", g);
    z("   programmobject = this;", g);
    z(" }", g);
    return;
  }
  if (g.unterprogramm) {
    // The four parameter lists differ in the client, which exists in the two-tier form, and in the
    // type of mprog, which has to fit the mainprog field.
    if (g.z.zweischicht) {
      if (konfiguration(g)) {
        z(" public " + k + "_2T(Zolm zo,ZolmIClient cl,Object mprog) throws Exception", g);
      } else if (g.z.applet) {
        z(" public " + k + "_2T_Applet(Zolm zo,ZolmIClient cl," + m + "_2T_Applet mprog) throws Exception", g);
      } else {
        z(" public " + k + "_2T(Zolm zo,ZolmIClient cl," + m + "_2T mprog) throws Exception", g);
      }
    } else {
      z(" public " + k + (konfiguration(g) ? "(Zolm zo,Object mprog)" : "(Zolm zo," + m + " mprog)"), g);
    }
    z(" { zolm = zo;", g);
    z("   zolmmain = (ZolmMain) zo;", g);
    z("   mainprog = mprog;", g);
    if (g.z.zweischicht) z("   client = cl;", g);
  } else {
    z(" public " + k + "(String[] args)", g);
    z(" { zolm = this;", g);
    z("   zolmmain = this;", g);
    // The option field of this class is private to it, so its value is copied into the run time's
    // field of the same name, ahead of initZolm.
    z("   zolm.no_mainframe = no_mainframe;", g);
    z("   zolm.initZolm();", g);
    z("   mainprog = this;", g);
    z("   zolmmain.e_command = \"" + k + "\";", g);
    // Rebuilds the command line: class Menu started with a and b gives "Menu a b".
    z("   for (int i=0;i<args.length;i++)", g);
    z("       zolmmain.e_command += \" \" + args[i];", g);
    z("   zolmmain.e_gendate = \"" + generierungsdatum() + "\";", g);
  }
  konstruktor_rest(g);
}

// Both forms get addClientVar and addClientVarStr, so calls to them can sit inside expressions
// unchanged. They return their argument; the two-tier form also queues it in v2 for the client.
void client_helfer(Zustand& g) {
  const bool zt = g.z.zweischicht;
  z("", g);
  z(" private int addClientVar(int feldnr,int wert)", g);
  if (zt) {
    z("                         throws Exception", g);
    z(" { v2.add(new ZolmClientVar(feldnr,wert));", g);
  } else {
    z(" {", g);
  }
  z("   return wert;", g);
  z(" }", g);
  z("", g);
  z(" private String addClientVarStr(int feldnr,String str)", g);
  if (zt) {
    z("                               throws Exception", g);
    z(" { v2.add(new ZolmClientVar(feldnr,str));", g);
  } else {
    z(" {", g);
  }
  z("   return str;", g);
  z(" }", g);
  z("", g);
  // The remaining two helpers use the client object and the lists v2 and v3, which a one-tier
  // class does not have.
  if (!zt) return;
  // In display mode 0, p_enableField queues its request in v2 and otherwise calls the client at
  // once. Before queuing it searches v2 backwards for the latest entry of the same field: the same
  // state means nothing to do, a different one ends the search and a new entry is added. Order in
  // v2 therefore matters. maske_vText gathers values in v3 when fnr is negative, or is 0 outside
  // mode 0, and starts a new list at field 1; other values are queued or sent by the same mode
  // test.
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
    z(t, g);
  }
}

/* ------------------------------------------------------------ start method */

void startkopf(Zustand& g) {
  const bool zt = g.z.zweischicht;
  // The three heads differ in name and parameters; the opening brace and the local variables that
  // follow are common, and erste_maske closes the method.
  if (g.unterprogramm) {
    z(zt ? " public int subbegin() throws Exception" : " public int subbegin()", g);
  } else if (zt) {
    z(std::string(" public int begin(ZolmIServer server,Object serv2t,") +
      "ZolmIClient cl,int ist_applet,String command,int user,boolean exkl_open) throws Exception", g);
  } else {
    z(" public int " + g.java_klasse + "_begin()", g);
  }
  z(" { int retcode = 1;", g);
  z("   exitcode = 1;", g);
  z("   ZolmMacroRetcode emr = null;", g);
  z("", g);
  if (g.unterprogramm) {
    // Clears what an earlier run of the same object may have left, since these flags decide below
    // whether a mask is called.
    z("   endprog = false; endmenue = false; gotoMaske = 0;", g);
    z("   zolmmain.unterprogramme.add(zolmSubProg);", g);
  } else if (zt) {
    // These assignments come first, because the lines of java_prog_init already use zolm, zolmmain
    // and client.
    for (const char* t : {"   zolm = this;", "   zolmmain = this;", "   mainprog = this;", "   client = cl;",
                          "   iserver = server;", "   zolm_2t_server = serv2t;", "   user_nr = user;", "   ist_2T = true;",
                          "   zolmmain.exklusiv_open = exkl_open;", "   zolmmain.e_command = command;"}) {
      z(t, g);
    }
    z("   zolmmain.e_gendate = \"" + generierungsdatum() + "\";", g);
    z("   zolm.variable_setzen(0,ist_applet);", g);
    // As in the constructor, the array must exist before java_prog_init fills it.
    z("   onKey = new ZolmOnKey[zolmmain.onKeySize];", g);
    java_prog_init(g);
    // zolmSubProg is created by the lines of java_prog_init, so it can be added no earlier.
    z("   zolmmain.unterprogramme.add(zolmSubProg);", g);
    z(std::string("   client.createMainframe(mainsize_y,mainsize_x,") + "mainpos_y,mainpos_x,mainpixel_y,mainpixel_x," +
      "zolm.getString(mainHeader),mainframe_maxicons," +
      "\"Arial\",Font.PLAIN,zo_fonthoehe,zolmmain.standardOnKey,menue," + "zolmmain.maximized," +
      "chainProg,progIcon,iniFile,noConfig,noIni,noMaxi,noMini,noThick);", g);
    z("   __maskVarInit();", g);
    z("   __gdinit();", g);
  } else {
    z("   zolmmain.unterprogramme.add(zolmSubProg);", g);
  }
  z("   zolmmain.__onfu(-99,zolmSubProg.id,onKey,0,\"\");", g);
  z("   aktuelleMaske = 0;", g);
  z("   aktuelleZolmMask = 0;", g);
  // -99 marks that no mask is active while the start-up macros run; it is replaced by 1 later
  // unless a macro has set a mask number above 0.
  z("   masknr = -99; fieldnr = 1;", g);
}

/* The lines of a start-up macro call; -1 when the name is refused. */
int startmacro(const std::string& name, const std::string& e, Zustand& g) {
  const int n = macro_nummer(name, g);
  // A refused name stops the generation of the class: the -1 is passed on through startmacros to
  // java_klasse.
  if (n < 0) return -1;
  z(e + "nextfield = 0; endprog = false; ", g);
  z(e + "emr = starteMacro(" + zahl_text(n) + ",new ZolmMacroData(zolm,64,-1,true));", g);
  z(e + "retcode = emr.retcode;", g);
  // In the two-tier form the result of the macro is also passed to the client as bytes.
  if (g.z.zweischicht) z(e + "client.verarbeite_macroretcode_cl(emr.getBytes(zolm));", g);
  if (java_trace(g)) z("   zolmmain.__thilf(-1,0);", g);
  return 1;
}

int startmacros(Zustand& g) {
  if (!ist_leer(g.macro_vorher)) {
    /* "gotoMaske = 0; " before the common start of the call */
    const int n = macro_nummer(g.macro_vorher, g);
    if (n < 0) return -1;
    z("   gotoMaske = 0; nextfield = 0; endprog = false; ", g);
    z("   emr = starteMacro(" + zahl_text(n) + ",new ZolmMacroData(zolm,64,-1,true));", g);
    z("   retcode = emr.retcode;", g);
    if (g.z.zweischicht) z("   client.verarbeite_macroretcode_cl(emr.getBytes(zolm));", g);
    if (java_trace(g)) z("   zolmmain.__thilf(-1,0);", g);
    // A sub-program whose macro ends it stays in the method while mask_sync has entries, because
    // the wait printed by erste_maske must still be reached. A main program shuts down first and
    // then returns.
    z(g.unterprogramm ? "   if (emr.endprog && mask_sync.size() == 0) return exitcode;"
                      : "   if (emr.endprog) { zolmmain.exit(0,1); return exitcode; }", g);
  }
  if (g.unterprogramm) {
    z("   if (retcode == -1) return exitcode;", g);
    z("   if (!endprog && gotoMaske == 0 && initgoto == 0)", g);
  } else {
    // The index files are opened between the two macros, so the first one runs before that step. A
    // result of -1 ends the program.
    z("   if (zolmmain.__indexOpen(1) == -1)", g);
    z("      { zolmmain.exit(0,1); return exitcode; };", g);
    z("   if (retcode == -1) return exitcode;", g);
    // The second macro and the choice of mask 1 are skipped when the first macro has already asked
    // for a jump to a mask.
    z("   if (gotoMaske == 0 && initgoto == 0)", g);
  }
  z("   {", g);
  if (!ist_leer(g.macro_nachher)) {
    if (startmacro(g.macro_nachher, "     ", g) < 0) return -1;
    z(g.unterprogramm ? "     if (emr.endprog) return exitcode;"
                      : "     if (emr.endprog) { zolmmain.exit(0,1); return exitcode; }", g);
    z("     if (retcode == -1) return exitcode;", g);
  }
  // Still -99 here unless a macro chose a mask, so the program begins with mask 1.
  z("     if (masknr <= 0) masknr=1;", g);
  z("   }", g);
  return 1;
}

void erste_maske(Zustand& g) {
  const bool masken = !g.masken.empty();
  if (masken && g.unterprogramm) {
    // If mask_sync has entries after the call, subbegin blocks on upro_sync until it is notified,
    // so its caller gets the exit code after that. Java requires the lock on the object around
    // wait(), hence the synchronized block.
    for (const char* t : {"   if (!endprog && gotoMaske == 0 && initgoto == 0 && masknr != 0)",
                          "      callMaske(true,masknr,0,-1);", "   if (mask_sync.size() > 0)",
                          "      { try { synchronized(upro_sync)", "              { upro_sync.wait(); }", "            }",
                          "        catch (Exception e) { zolm.exception(e); }", "      }"}) {
      z(t, g);
    }
  } else if (masken) {
    // When callMaske comes back without a pending jump, the program is finished and exits. With a
    // jump pending, the method returns and leaves the program running.
    z(g.z.zweischicht ? "   if (!zolmmain.prog_ending && gotoMaske==0 && initgoto==0 && masknr != 0)"
                      : "   if (gotoMaske == 0 && initgoto == 0 && masknr != 0)", g);
    z("      { callMaske(true,masknr,0,-1);", g);
    z("        if (gotoMaske == 0 && initgoto == 0) zolmmain.exit(0,1);", g);
    z("      }", g);
  } else if (!g.unterprogramm) {
    // A main program without masks is done after its macros. In the one-tier form it exits here
    // only if it has a main frame; a sub-program without masks simply returns.
    z(g.z.zweischicht ? "   zolmmain.exit(0,1);" : "   if (!no_mainframe) zolmmain.exit(0,1);", g);
  }
  z("   return exitcode;", g);
  z(" }", g);
}

}  // namespace

// Used by the constructor and by begin(), so its lines may rely only on what both have set before:
// zolm, zolmmain, the onKey array and, in the two-tier form, client.
int java_prog_init(Zustand& g) {
  // Only the first letter changes: class Menu registers as menu, while the log file below keeps
  // the class spelling.
  const std::string name = klein_anfang(g.java_klasse);
  z("   for (int i=0;i<zolmmain.onKeySize;i++) onKey[i] = new ZolmOnKey(i,0,\"\");", g);
  z("   e_progname = \"" + name + "\";", g);
  z("   zolmSubProg = new ZolmSubProg(zolm,e_progname,this);", g);
  z("   zolmmain.addSubProg(zolmSubProg);", g);
  // A sub-program stops after fetching its files. Log file, locale and switches belong to
  // zolmmain, which it shares with its main program, and running on would reset them.
  if (g.unterprogramm) {
    z("   __gdinit();", g);
    return 1;
  }
  z("   zolmmain.e_mainprogname=\"" + name + "\";", g);
  z(std::string("   zolmmain.e_client_name = zolmmain.__get_computername()") + " + \" \" + zolmmain.__get_username()" +
    " + \" Java_\" + zolmmain.e_mainprogname;", g);
  if (g.z.zweischicht) {
    z("   zolmmain.logdatei=\"" + g.java_klasse + "_2T.log\";", g);
    z("   client.client_var_setzen_string_cl(11,e_mainprogname);", g);
  } else {
    z("   zolmmain.logdatei=\"" + g.java_klasse + ".log\";", g);
  }
  // The same option decides in java_klasse whether the text table is loaded; the two tests have to
  // agree.
  if (option(21, g) != 'N') z("   zolmmain.localeBerechnen();", g);
  z("   progInit();", g);
  // Printed after the progInit call, so the switch lines have the last word on a setting that both
  // touch.
  schalter_zeilen(g);
  return 1;
}

int java_klasse(Zustand& g) {
  // The text table is filled before the first line of the class is printed, standard texts first
  // and then those from the properties file.
  if (option(21, g) != 'N') {
    standardtexte_eintragen(g);
    properties_lesen(g);
  }
  for (const char* t : {"import javax.swing.*;", "import java.util.*;", "import java.lang.*;", "import java.text.*;",
                        "import java.awt.*;", "import java.awt.event.*;", ""}) {
    z(t, g);
  }
  z("public class " + g.java_klasse + java_suffix(g) + (g.unterprogramm ? " extends ZolmProg" : " extends ZolmMain"), g);
  felder(g);
  // Has to run before the constructor and start method are printed: it resets the macro numbering
  // and scans the masks that erste_maske asks about.
  if (maskenfelder(g) < 0) return -1;
  konstruktor(g);
  client_helfer(g);
  startkopf(g);
  if (startmacros(g) < 0) return -1;
  erste_maske(g);
  if (java_masken(g) < 0) return -1;
  if (java_reports(g) < 0) return -1;
  // A two-tier program is started through begin() and a sub-program through subbegin(), so neither
  // gets a main(). Here creating the object is enough, as the constructor starts the program.
  if (!g.unterprogramm && !g.z.zweischicht) {
    z("", g);
    z(" public static void main(String[] args)", g);
    z(" { new " + g.java_klasse + "(args);", g);
    z(" }", g);
  }
  z("", g);
  return 1;
}

}  // namespace gen
