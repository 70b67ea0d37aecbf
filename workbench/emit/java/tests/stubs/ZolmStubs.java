// Stand-ins for the classes of the Java run time that generated program
// classes name. They only declare what the generated text uses, so that
// javac can check a generated class; they do nothing.
import java.util.*;

class Zolm {
  public boolean no_mainframe;
  public int wy, wx, zo_box_font, zo_box_style, zo_hilitemode, zo_displaymode, zo_fonthoehe;
  public int akt_icon_subProgID;
  public String sysdat = "", sysdat8 = "", seledit_wert = "", seledit_taste = "";
  public Object selrefresh;
  public Object selrefresh_sync = new Object();
  public ZolmAktSelectaData akt_selecta_data;
  public boolean ansi;
  public void initZolm() {}
  public String getString(String s) { return s; }
  public void exception(Exception e) {}
  public void startMaske(int window, ZolmMask m, int feld) {}
  public double __atodVal(String s) { return 0; }
  public void variable_setzen(int nr, int wert) {}
}

class ZolmMain extends Zolm {
  public ZolmMain zolmmain;
  public Object programmobject;
  public boolean ist_client, maximized_set, onKey_changed, prog_ending, exklusiv_open;
  public int maximized, displayAll, nodisplay, e_fenr, mnr, onKeySize = 40, mainframe_maxicons;
  public int autodisplay_fl, zo_trans, endselect, zo_sela, zo_sel_pos, e_rep_br, zo_rep_lg;
  public String zo_ndata = "", zo_adata = "";
  public String e_command = "", e_gendate = "", e_mainprogname = "", e_client_name = "", logdatei = "";
  public String thilf_macro = "";
  public int[] standardOnKey = new int[8];
  public Vector unterprogramme = new Vector(), indexFiles = new Vector(), onKeyVector = new Vector();
  public Vector subProgList = new Vector(), v5 = new Vector(), onEvent_changed;
  public ZolmOnEvent[] onEvent = new ZolmOnEvent[64];
  public int zo_box_extent_hori, zo_box_extent_verti, zo_num_field_mode;
  public int back_fl, bell_fl, button_fl, chain_fl, char_fl, checkfields_fl, cls_fl, cr_fl, end_fl;
  public int fieldmess_fl, win_err_fl, justier_fl, gr_men_esc, f10_fl, focus_flag, noasync_fl;
  public int gr_showshell_fl, win_standard, gr_title_fl, tr_hori_fl, tr_verti_fl, waitcurs_fl;
  public int gr_waitshell_fl, border_fl, home_fl, lock_fl, longjmp_fl, mainmess_fl, autoreorg_fl;
  public int blink_fl, clear_fl, conv_fl, fscr_fl, no_fl, ret_fl_num, opencl_fl, prchk_fl;
  public int restore_fl, ret_fl, rotate_fl, scroffcl_fl, seldouble_fl, shad_fl, showicon_fl, stv_fl;
  public int tab_fl, windowopen_fl, windowpos_fl, write_fl, zerodate_fl, autohelp_fl, menuecls_fl;
  public int gr_gdiprint_fl, gr_lptrunc_fl, gr_iconhelp_fl, select_ascending_fl, reorg_abfrage;
  public int gr_listbox_fl, read_record_fl, fieldmark_fl, numright_fl, autowrap_fl, menue_wait_fl;
  public int no_macro_on_exit_fl, select_search_fl, select_vert_fl, gr_lpconvert_oem_fl;
  public int selecta_sort_fl, multilang_fl;
  // two-tier
  public ZolmIServer iserver;
  public ZolmIClient client;
  public Object zolm_2t_server;
  public int user_nr;
  public boolean ist_2T;
  public void __icons_enab(int i, int an) {}
  public void __gr_term(int an) {}
  public void __gr_stat(int an) {}
  public void __readlock(int a, int b) {}
  public void addSubProg(ZolmSubProg p) {}
  public String __get_computername() { return ""; }
  public String __get_username() { return ""; }
  public void localeBerechnen() {}
  public void createMainframe(int a, int b, int c, int d, int e, int f, String t, int i, String font, int st,
      int h, int[] keys, int menue, int max, String chain, String icon, String ini, int nc, int ni, int nx,
      int nm, int nt) {}
  public void exit(int a, int b) {}
  public int __indexOpen(int a) { return 0; }
  public void __onfu(int a, int id, ZolmOnKey[] k, int b, String s) {}
  public void __thilf(int a, int b) {}
  public void startMaskenZugriff() {}
  public void __showOnKeyIcons() {}
  public String __dnum(String w, int l, int d) { return w; }
  public String __dalpha(String w, int l) { return w; }
  public String __getmacros(ZolmOnKey[] k, int a) { return ""; }
  public void __putmacros(int a, Object p, ZolmOnKey[] k, int id, String s, int b) {}
}

class ZolmProg {
  protected Zolm zolm;
  protected ZolmMain zolmmain;
}

class ZolmSubProg {
  public int id;
  ZolmSubProg(Zolm z, String name, Object prog) {}
}

class ZolmOnKey {
  public String helptext = "";
  ZolmOnKey(int i, int m, String s) {}
}

class ZolmOnEvent { public int macroNummer, subProgID; }
class ZolmOnEventData { ZolmOnEventData(int m, int id) {} }
class ZolmAktSelectaData {}

class ZolmMacroData {
  public int e_fenr, syncKey, do_display;
  public ZolmAktSelectaData akt_selecta_data;
  ZolmMacroData(Zolm z, int a, int b, boolean c) {}
}

class ZolmMacroRetcode {
  public int retcode, onKey_subProgID;
  public boolean endprog;
  public ZolmOnKey[] onKey;
  public Object onEvent, display, sonstiges, selrefresh;
  ZolmMacroRetcode(Zolm z, int r, boolean e, int g, int m, int f, int a, int n, int t, String nd, String ad,
      boolean em, int d, int es, int sa, int sp) {}
  public byte[] getBytes(Zolm z) { return new byte[0]; }
}

class ZolmSyncObject {
  public int exitmacro, returnCode;
  public boolean wait;
  ZolmSyncObject(int e, boolean w) {}
}

class ZolmMaskSync {
  public ZolmSyncObject object;
  public boolean menue_wait;
  public int masknr, id, tabcontrolNr;
  ZolmMaskSync(int m, ZolmSyncObject o, int id, int t) {}
}

class ZolmMask {
  ZolmMask(String p, int n, int i, int a, Object prog, Zolm z, int id, int window, int lines, int cols, int wy,
      int wx, Object title, int g, int s, int t, int f, int st, int e, boolean w, int sv, int sf, int ex,
      int ma, Object o, int sh, int hm, int bh, int bv, int nm) {}
  public void addBox(String d, String t, int v) {}
  public void add(boolean b, char kind, int row, int col, double f1, double pl, int len, String flags, Object v,
      String name, String pic, String allowed, String attr, String help, int mb, int ma, int file, int key,
      int hv, int idx, int style) {}
  public void add(int row, int col, double w, String text) {}
  public void display(int i, Object v) {}
  public void repaint() {}
}

class ZolmObject {
  public Object variable;
  ZolmObject(Object a, Object b) {}
}

class ZolmIndexFile {
  public String[] feldwert = new String[1000];
  ZolmIndexFile(int q, ZolmMain m, String name, int fields, int keys, boolean dbase, boolean odbc, int len,
      int a, boolean b, int access, String types) {}
  public void add(String name, String type, int len, int dec) {}
  public void initialize() {}
  public void addKey(int k, char flag, int total, String fields) {}
}

class ZolmReport {
  ZolmReport(String p, Object prog, Zolm z, ZolmMain m, int id, String nr) {}
  public void addText(String t) {}
  public void addAttribut(String d, String n) {}
  public void start(String title, ZolmIndexFile f, int key, int descending) {}
}

class ZolmStatic {
  static int __instcount(String a, String b) { return 0; }
  static String substr(String a, String b, int i) { return ""; }
  static String[] dimString(int a) { return new String[a + 1]; }
  static String[][] dimString(int a, int b) { return new String[a + 1][b + 1]; }
  static String[][][] dimString(int a, int b, int c) { return new String[a + 1][b + 1][c + 1]; }
  static byte[] zipObject(Zolm z, Object o) { return new byte[0]; }
}

// two-tier
interface ZolmIServer {}
interface ZolmIClient {
  int maske(String p, int n, int i, int id, int window, int lines, int cols, int wy, int wx, Object title,
      int g, int s, int t, int f, int st, int e, boolean w, int sv, int sf, int ex, int ma, Object o, int sh,
      int hm, int bh, int bv, int nm, ZolmOnKey[] ok, Vector ve, Vector vd) throws Exception;
  void maskeAdd(byte[] b) throws Exception;
  void maskeRepaint(int m) throws Exception;
  void maskeSendText(int m, Vector v) throws Exception;
  void maskeSetText(int m, int f, Object o) throws Exception;
  void enableField(int m, int kz, int f) throws Exception;
  void verarbeite_macroretcode_cl(byte[] b) throws Exception;
  void client_var_setzen_string_cl(int n, String s) throws Exception;
  void createMainframe(int a, int b, int c, int d, int e, int f, String t, int i, String font, int st, int h,
      int[] keys, int menue, int max, String chain, String icon, String ini, int nc, int ni, int nx, int nm,
      int nt) throws Exception;
}
class ZolmClientVar { ZolmClientVar(int f, Object w) {} }
class ZolmEnableField {
  public int subProgID, masknr, feldnr, kz;
  ZolmEnableField(int id, int m, int kz, int f) {}
}
class ZolmDisplayField { ZolmDisplayField(int id, int m, int f, Object o) {} }
class ZolmBoxData { ZolmBoxData(String d, String t, int v) {} }
class ZolmMaskAddField {
  ZolmMaskAddField(char kind, int row, int col, double f1, double pl, int len, String flags, Object v,
      String name, String pic, String allowed, String attr, String help, int mb, int ma, int file, int key,
      int hv, int idx, int style) {}
}
class ZolmMaskAddText { ZolmMaskAddText(int row, int col, double w, String text) {} }
class ZolmMaskAdd { ZolmMaskAdd(int m, Vector v, Vector v3, Vector v4, Vector v5, int window, int f) {} }
class Zolm_Client {
  public void start(String[] args, String name) {}
}
class Zolm_Client_Applet {
  Zolm_Client_Applet(Object applet, String name, String server) {}
  public void destroy() {}
}
