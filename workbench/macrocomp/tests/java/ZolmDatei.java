/* Stub of a file object I_NAME of a generated Java program. */
class ZolmDatei {
  String[] feldwert = new String[100];
  double value(int feld) { return 0; }
  void set(int feld, String wert) {}
  /* record statements */
  void delete(int ereignis) {}
  void write(int ereignis) {}
  void read(int start, int ereignis, int schluessel, int lesen) {}
  void readNext(boolean weiter, int ereignis, int schluessel) {}
  void readPrevious(int ereignis, int schluessel) {}
  /* built-in functions of files, databases, windows, graphics and communication (mfunc) */
  int search(Object a0, int a1, String a2, int a3, int a4, int a5, int a6, int a7, String a8, int a9, int a10, int a11, int a12) { return 0; }
}
