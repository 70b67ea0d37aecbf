/* Stub of the base of a generated Java program class: what its macro
** methods reach besides their own variables. */
class ZolmProgramm {
  ZolmMain zolmmain = new ZolmMain();
  ZolmText zolm = new ZolmText();
  String[] macroNames = new String[10];
  int gotoMaske, masknr;
  String date1 = "";
  double __dnks(String s, int nachkomma) { return 0; }
  int addClientVar(int n, int wert) { return wert; }
  void addClientVarStr(int n, String wert) {}
}
