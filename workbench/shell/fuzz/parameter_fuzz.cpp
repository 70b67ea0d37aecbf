/*
** Fuzz target: the parameter file "zol4dat.dat" as the workbench loads it
** at its start. The input is the file, whose line 2 (the working
** directory) is made the target's folder, so that the load asks nothing.
** The file is loaded, written back as the workbench writes it, and loaded
** again: a written file must read back to the same settings, whatever the
** file was.
*/
#include <cstdlib>
#include <string>

#include "workbench/shell/fuzz/einstellungen_fuzz.h"
#include "workbench/shell/parameter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  einstellungen_fuzz::starten("zolm_fuzz_parameter");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  const std::string ein(reinterpret_cast<const char*>(data), size);
  /* line 2: the folder, whatever the input's second line was */
  const size_t e1 = ein.find('\n');
  const size_t e2 = e1 == std::string::npos ? std::string::npos : ein.find('\n', e1 + 1);
  const std::string erste = e1 == std::string::npos ? ein : ein.substr(0, e1);
  const std::string rest = e2 == std::string::npos ? "" : ein.substr(e2 + 1);
  const std::string datei = werkbank_test::ordner() + "/zol4dat.dat";
  einstellungen_fuzz::schreiben(datei, erste + "\n" + werkbank_test::ordner() + "/\r\n" + rest);
  zshell::parameter_laden();
  const std::string geschrieben = zshell::parameter_text();
  einstellungen_fuzz::schreiben(datei, geschrieben);
  zshell::parameter_laden();
  einstellungen_fuzz::gleich(geschrieben, zshell::parameter_text());
  return 0;
}
