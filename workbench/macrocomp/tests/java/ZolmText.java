/* Stub of the program's text table zolm. */
class ZolmText {
  String getString(String key) { return key; }
  void exit(int code, int art) {}
  /* built-in functions of files, databases, windows, graphics and communication (mfunc) */
  int __selaedit(int a0, Object a1, int a2, int a3, String a4, String a5, String a6, int a7, int a8, int a9, int a10) { return 0; }
  int __tabcon(String a0, int a1, int a2, Object a3, int a4, int a5, int a6, int a7, double a8, double a9, double a10, double a11, int a12, String a13) { return 0; }
  int __sela(int a0, int a1, Object a2, int a3, int a4, int a5, int a6, int a7, int a8, int a9, int a10, int a11, int a12, Object a13, int a14, String a15, int a16, String a17, String a18, int a19, int a20, int a21, String a22, int a23, String a24, int a25, String a26, int a27, String a28, String a29, String a30, int a31, int a32) { return 0; }
  /* settings and services reached through the text table */
  void __gr_fontwidth(int art, double faktor) {}
  void __gr_fontheight(int punkte) {}
  void __selrfr(int art, int zeile) {}
  void __selarfr(int anzahl, int posten, int spalte, String kopf) {}
  void __sleep(int ms) {}
}
