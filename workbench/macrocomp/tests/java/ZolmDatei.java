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
}
