/* Stub of the base of a generated Java program class: what its macro
** methods reach besides their own variables. */
class ZolmProgramm {
  ZolmMain zolmmain = new ZolmMain();
  ZolmText zolm = new ZolmText();
  String pnull = "";
  String[] macroNames = new String[10];
  int gotoMaske, masknr;
  boolean endprog, endmenue;
  ZolmUnterprogramm zolmSubProg = new ZolmUnterprogramm();
  Object onKey;
  void __rprt(int nr, int absteigend) {}
  String date1 = "";
  double __dnks(String s, int nachkomma) { return 0; }
  int addClientVar(int n, int wert) { return wert; }
  void addClientVarStr(int n, String wert) {}
  /* masks and fields */
  int aktuelleMaske, aktuelleZolmMask, fieldnr, absolute_fieldnr;
  String e_progname = "";
  ZolmMaske maske1, maske5;
  ZolmKlient client = new ZolmKlient();
  void __displayAll(int n) {}
  void __dform() {}
  void __display(int maske, int feld, int art) {}
  int __masken(int maske, Object feld, int a, int b, int c) { return 0; }
  void p_enableField(int maske, int an, int feld) {}
  /* calls */
  int nextfield;
  int callMaske(boolean neu, int maske, int a, int b) { return 0; }
  int __macros(int nr, int syncKey) { return 0; }
  /* built-in functions of files, databases, windows, graphics and communication (mfunc) */
  Object varNames;
  int __lprint_to_image(String a0) { return 0; }
  String __getcodebase() { return ""; }
  int __show_document(String a0, String a1) { return 0; }
  int mask_varnames;
  int source_mnr;
  int mask_sync;
}

/* A mask of a Java program. */
class ZolmMaske {
  void enableField(int an, int feld) {}
  void fieldColor(int feld, int a, int b, int c, int d, int e, int f) {}
}

/* The client side of a two-tier program. */
class ZolmKlient {
  void __field_color(ZolmMaske maske, int feld, int a, int b, int c, int d, int e, int f) {}
}

/* The print job of the Java run time. */
class ZolmDruck {
  void setGridcursor(double x, double y) {}
  void setCursor(int n, double x, double y) {}
  /* built-in functions of files, databases, windows, graphics and communication (mfunc) */
  int dpi_x;
  int getPageHeight(int a0) { return 0; }
  int pixel_pro_spalte;
  int getPageWidth(int a0) { return 0; }
}

/* The sub-program entry of a program (its id addresses its macros). */
class ZolmUnterprogramm {
  int id;
}

/* Static routines of the Java run time. */
class ZolmStatic {
  static int __getVersion(int n) { return n; }
  static String getEnvVariable(ZolmMain m, String name) { return ""; }
  static int copyFile(ZolmText zolm, String quelle, String ziel) { return 0; }
  static String __noblank(int n, String s) { return s; }
  static int __instcount(String s, String t) { return 0; }
  static String substr(String s, String trenner, int n) { return s; }
  static String replstr(String s, String trenner, int n, String t) { return s; }
  static String replace(String s, String alt, String neu, int n) { return s; }
  static String encrypt(ZolmText zolm, String s, String schluessel, String art) { return s; }
  static String decrypt(ZolmText zolm, String s, String schluessel, String art) { return s; }
  /* built-in functions of files, databases, windows, graphics and communication (mfunc) */
  static Object zipObject(ZolmMain m, String[] a) { return null; }
}
