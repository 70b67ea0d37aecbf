/* Stubs of the result objects that the built-in CALL functions return in
** Java: the generated code assigns their fields to the output variables. */
class ZolmChooseColorRetcode {
  int returnCode, red, green, blue;
}

class ZolmChooseFontRetcode {
  int returnCode, fontsize;
  String fontname, fontstyle;
}

class ZolmRetcode {
  double d1, d2;
  String str;
}

class ZolmObject {
  String variable, bezeichnung;
}

class ZolmBildschirm {
  int height, width;
}
