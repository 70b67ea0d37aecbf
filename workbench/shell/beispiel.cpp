/*
** The sample program at the first start (beispiel.h): zolm-load of the
** installation, run on the shipped texts into the new working directory.
*/
#include "workbench/shell/beispiel.h"

#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"

namespace zshell {

int beispiel_laden(const std::string& ordner) {
  static const char* const kTexte[] = {"artikel.txt", "zolmbsp1.txt", "macros.txt"};
  /* file_exists takes system paths, the program's arguments code page 850 */
  if (win::file_exists(win::oem_to_utf8(ordner) + "zolmdlib")) return 0;
  const std::string texte = win::data_folder() + "/beispiel/";
  std::vector<std::string> argv = {win::utf8_to_oem(win::program_folder() + "/zolm-load"), "--dir", ordner};
  for (const char* t : kTexte) {
    if (!win::file_exists(texte + t) || win::is_directory(texte + t)) return 0;
    argv.push_back(win::utf8_to_oem(texte + t));
  }
  win::SpawnOptions o;
  o.search_path = false;
  const int pid = win::spawn_process(argv, o);
  int code = -1;
  if (pid < 0 || win::wait_process(pid, -1, &code) != 1 || code != 0) {
    fehlermeldung("Das Beispielprogramm ZOLMBSP1 konnte nicht nach " + ohne_blanks_hinten(ordner) +
                  " geladen werden (zolm-load: Fehler" + zahl_str(pid < 0 ? win::last_error() : code) + ")");
    return -1;
  }
  return 1;
}

}  // namespace zshell
