/*
** What the fuzz targets of the workbench's settings files share: the
** workbench started in the target's process, as zolmgen starts (on the
** headless display, in a folder of its own, the main program's module
** asking for the end at once), and a file of that folder written whole.
** Header only.
*/
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "zolm.h"

namespace {

int progzol1_beendet() {
  endmenue = 1;
  return 1;
}

}  // namespace

namespace zshell {
void module_anmelden() { programm_eintragen("progzol1", progzol1_beendet); }
}  // namespace zshell

namespace einstellungen_fuzz {

inline void starten(const char* name) { werkbank_test::einmal_starten(name); }

inline void schreiben(const std::string& pfad, const std::string& text) {
  FILE* f = std::fopen(pfad.c_str(), "wb");
  if (!f) std::abort();
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), f) != text.size()) std::abort();
  std::fclose(f);
}

}  // namespace einstellungen_fuzz
