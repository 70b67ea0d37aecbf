/* Stub of the program's text table zolm. */
class ZolmText {
  String getString(String key) { return key; }
  void exit(int code, int art) {}
  /* settings and services reached through the text table */
  void __gr_fontwidth(int art, double faktor) {}
  void __gr_fontheight(int punkte) {}
  void __selrfr(int art, int zeile) {}
  void __selarfr(int anzahl, int posten, int spalte, String kopf) {}
  void __sleep(int ms) {}
}
