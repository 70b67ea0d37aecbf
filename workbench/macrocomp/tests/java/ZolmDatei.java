/* Stub of a file object I_NAME of a generated Java program. */
class ZolmDatei {
  String[] feldwert = new String[100];
  double value(int feld) { return 0; }
  void set(int feld, String wert) {}
}
