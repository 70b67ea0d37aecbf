/* Stub of a file object I_NAME of a generated Java program. */
class ZolmDatei {
  String[] feldwert = new String[100];
  double value(int feld) { return 0; }
  void set(int feld, String wert) {}
  /* record operations */
  void delete(int ereignis) {}
  void write(int ereignis) {}
  void read(int start, int ereignis, int schluessel, int sperren) {}
  void readNext(boolean vor, int ereignis, int schluessel) {}
  void readPrevious(int ereignis, int schluessel) {}
}
