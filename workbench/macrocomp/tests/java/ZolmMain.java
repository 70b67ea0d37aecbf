/* Stub of the Java run-time object zolmmain: the members that generated
** macros call, with the argument types of the compiler's Java forms. Only
** for compiling generated code in the tests; nothing here runs. */
class ZolmMain {
  String thilf_macro;
  Object ok_sync = new Object();
  int ok1;
  void __thilf(int zeile, int code) {}
  int __prf(int zeile, String name, int dim, int laenge, String macro, int index) { return index; }
  double __zoround(int d, double x) { return x; }
  String __midz(String s, int pos, int n, String x) { return s; }
  String __stl(int laenge, double x) { return ""; }
  String __dtoa(int laenge, int nachkomma, double x) { return ""; }
  int __atoi(String s) { return 0; }
  double __atodVal(String s) { return 0; }
  String __str(int flag, double x) { return ""; }
  String __left(String s, int n) { return s; }
  double __val(String s) { return 0; }
  long __datadd(int modus, long a, long b) { return a; }
  void __printcmd(int art, String s) {}
  int __field(int kanal, int laenge, int variable, Object programm) { return 0; }
  int __get(int kanal, long satz) { return 0; }
  int __put(int kanal, long satz) { return 0; }
  int __zoclose(int kanal) { return 0; }
  int __buffer(int zahl) { return 0; }
  String __cget() { return ""; }
  String __time() { return ""; }
  void okMap_put() {}
  int okMap_getOk1() { return 0; }
  void __einrueck(int n) {}
  void client_var_setzen(int n, int wert) {}
  int modus, end_taste, zo_center, zo_tooltip_delay, zo_insnum, zo_insalpha, zo_lprintmode, zo_lprint_orientation;
  double zo_fndata;
  char zo_check_y, zo_check_n;
  String zo_push_name = "", zo_adata = "";
  String[] zo_prtab = new String[256];
  int[] zo_prlen = new int[256];
  String[] ifilename = new String[251];
}
