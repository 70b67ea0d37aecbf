/*
** Fuzz target: the directory state file "zol4dat2.dat" as the workbench
** reads it for its working directory. The input is the file; it is read,
** written back as the workbench writes it, and read again: a written file
** must read back to the same settings, whatever the file was.
*/
#include <cstdlib>
#include <string>

#include "workbench/shell/fuzz/einstellungen_fuzz.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/zustand.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  einstellungen_fuzz::starten("zolm_fuzz_zustand");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  zshell::parameter(zshell::par::arbeitsverzeichnis) = werkbank_test::ordner() + "/";
  const std::string datei = zshell::zustand_datei();
  einstellungen_fuzz::schreiben(datei, std::string(reinterpret_cast<const char*>(data), size));
  zshell::zustand_lesen();
  const std::string geschrieben = zshell::zustand_text();
  einstellungen_fuzz::schreiben(datei, geschrieben);
  zshell::zustand_lesen();
  einstellungen_fuzz::gleich(geschrieben, zshell::zustand_text());
  return 0;
}
