/* Stub of the program's text table zolm. */
class ZolmText {
  String getString(String key) { return key; }
}
