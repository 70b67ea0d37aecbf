/*
** Target names, the per-program options of the set-up's dialog and the
** pieces of argument 10.
*/
#include "workbench/codegen/options.h"

#include "platform/oemtext.h"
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
  // Targets count from 1, so 22 takes entry 21, "Windows 32-Bit (WIN 95/NT) MSVC++ 6". The table's
  // order therefore fixes the numbers: a name inserted in the middle would shift the later targets
  // away from the cases of ziel_hier_nicht.
  return ziel >= 1 && ziel <= 25 ? namen[ziel - 1] : "";
}

const char* ziel_hier_nicht(int ziel) {
  switch (ziel) {
    case 17: case 20: case 21: case 22: return "";
    case 23: case 24: case 25:
      return OEM("Die Java-Bibliothek zolm.jar, gegen die ein generiertes Java-Programm übersetzt wird und "
                 "läuft, gehört nicht zu diesem System.");
    case 7: case 8: case 9: case 14: case 15: case 19:
      return OEM("Die Borland-Compiler (tcc, bcc, bcc32) gibt es auf diesem System nicht.");
    case 10: case 11: case 16: case 18:
      return OEM("Die Watcom-Compiler (wcc, wcl, wlink) gibt es auf diesem System nicht.");
    case 1: case 2: case 3: case 4: case 5: case 6: case 12: case 13:
      /* cl and link run here, but the link takes the 16-bit run-time
      ** libraries of MS-DOS and Windows 3.x, which this system does not
      ** have */
      return OEM("Die 16-Bit-Bibliotheken für MS-DOS und Windows 3.x, gegen die ein solches Programm gelinkt "
                 "wird, gibt es auf diesem System nicht.");
    default: return "";
  }
}

int gen_optionen(const std::string& optionen9, const std::string& text, Zustand& g) {
  // Padded to 9 characters because dialog_optionen_anwenden reads indexes 0..8 without a length
  // check.
  g.dialog_optionen = auffuellen(optionen9, 9);
  g.dialog_g2 = auffuellen(text, 64);
  g.dialog_gesetzt = true;
  return 1;
}

bool dialog_optionen_anwenden(Zustand& g) {
  // Without stored dialog values neither the options nor the G2 text change.
  if (!g.dialog_gesetzt) return false;
  // Option numbers in the order of the dialog's characters: its fifth character (index 4) is
  // option 10 and goes to index 9 of g.optionen.
  static const int ersetzt[9] = {3, 4, 8, 9, 10, 11, 12, 13, 21};
  // Options the run did not give become N, and index 20 (option 21) is sure to exist before the
  // loop writes to it.
  g.optionen.resize(21, 'N');
  for (size_t i = 0; i < 9; ++i) g.optionen[static_cast<size_t>(ersetzt[i] - 1)] = g.dialog_optionen[i];
  g.g2 = g.dialog_g2;
  return true;
}

// The offset counts from 0, so 35 is position 36 of argument 10, directly behind the access letter
// that einstellung_zugriff takes at offset 34.
std::string einstellung_g2(Zustand& g) { return stelle(g.arg.einstellungen, 35, 64); }

char einstellung_zugriff(Zustand& g) { return stelle(g.arg.einstellungen, 34, 1)[0]; }

}  // namespace gen
