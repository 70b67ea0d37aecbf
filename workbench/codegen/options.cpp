/*
** Target names, the per-program options of the set-up's dialog and the
** pieces of argument 10.
*/
#include "workbench/codegen/options.h"

#include "workbench/codegen/genstate.h"

namespace gen {

const char* ziel_name(int ziel) {
  static const char* const namen[] = {
      "Quick-C 1.0/2.0",
      "Quick 2.5",
      "MS-C 5.x",
      "MS-C 6.0",
      "MS-C 7.0",
      "MS-VC++ 1.x",
      "Turbo-C",
      "Borland C++ 3.0",
      "Borland C++ 4.5",
      "Watcom 16 Bit",
      "Watcom 32 Bit Dosextender",
      "Windows MS-C 7.0",
      "Windows MS-VC++ 1.x",
      "Windows Borland C++ 3.0",
      "Windows Borland C++ 4.5",
      "Windows Watcom",
      "Windows 32-Bit (WIN 95/NT) MSVC++ 2/4/5",
      "Windows 32-Bit (WIN 95/NT) Watcom",
      "Windows 32-Bit (WIN 95/NT) Borland C++ 4.5",
      "XENIX V",
      "UNIX",
      "Windows 32-Bit (WIN 95/NT) MSVC++ 6",
      "Java",
      "Java-2T",
      "Java-2T-Applet",
  };
  return ziel >= 1 && ziel <= 25 ? namen[ziel - 1] : "";
}

int gen_optionen(const std::string& optionen9, const std::string& text, Zustand& g) {
  g.dialog_optionen = auffuellen(optionen9, 9);
  g.dialog_g2 = auffuellen(text, 64);
  g.dialog_gesetzt = true;
  return 1;
}

bool dialog_optionen_anwenden(Zustand& g) {
  if (!g.dialog_gesetzt) return false;
  static const int ersetzt[9] = {3, 4, 8, 9, 10, 11, 12, 13, 21};
  g.optionen.resize(21, 'N');
  for (size_t i = 0; i < 9; ++i) g.optionen[static_cast<size_t>(ersetzt[i] - 1)] = g.dialog_optionen[i];
  g.g2 = g.dialog_g2;
  return true;
}

std::string einstellung_g2(Zustand& g) { return stelle(g.arg.einstellungen, 35, 64); }

char einstellung_zugriff(Zustand& g) { return stelle(g.arg.einstellungen, 34, 1)[0]; }

}  // namespace gen
