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
}

/* The sub-program entry of a program (its id addresses its macros). */
class ZolmUnterprogramm {
  int id;
}

/* Static routines of the Java run time. */
class ZolmStatic {
  static String __noblank(int n, String s) { return s; }
  static int __instcount(String s, String t) { return 0; }
  static String substr(String s, String trenner, int n) { return s; }
  static String replstr(String s, String trenner, int n, String t) { return s; }
  static String replace(String s, String alt, String neu, int n) { return s; }
  static String encrypt(ZolmText zolm, String s, String schluessel, String art) { return s; }
  static String decrypt(ZolmText zolm, String s, String schluessel, String art) { return s; }
}
