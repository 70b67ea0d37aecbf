/*
** zolm-dlglib: builds the dialog library "zolmdnte.dll" from resource
** scripts. The library is a data file of named dialog templates (layout in
** platform/dialogs/dlgformat.cpp); programs and the workbench's test
** display open its dialogs with _windlg in library mode.
**
**     zolm-dlglib -fo<library> <file.rc> [<file.rc> ...]
**
** Default library: "zolmdnte.dll" in the current folder. Every DIALOG
** statement of the scripts becomes one entry under its resource name;
** icons, bitmaps and cursors are skipped (their files are not read). A
** name that two scripts give to a dialog is an error, as is a script
** that cannot be read, holds an unreadable statement or no dialog at all.
** The library is written whole or not at all: into a temporary file
** beside it, then renamed over the old one; a write that fails (a full
** disk) is named with its reason. Exit status 0, 1 when the library is not
** written, 2 for a wrong command line (an option other than -fo, --help and
** --version, or no script).
*/
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/dlgformat.h"
#include "platform/kernel.h"
#include "platform/options.h"
#include "rcscript.h"
#include "toolsupport.h"

using namespace ztools;

namespace {

/* The dialogs of one script added to the entries; false on an error
** (reported). */
bool script_lesen(const std::string& script, std::map<std::string, std::string>* namen,
                  std::vector<std::pair<std::string, std::string>>* eintraege) {
  const std::string pfad = shell_pfad(script);
  std::string text;
  if (!datei_lesen(pfad, &text)) {
    std::fprintf(stderr, "zolm-dlglib: cannot open %s\n", script.c_str());
    return false;
  }
  Leser l;
  l.script = script;
  l.ohne_dateien = true;
  const std::vector<Ressource> r = lesen(l, text);
  if (l.fehler) return false;
  bool gefunden = false;
  for (const Ressource& e : r) {
    if (e.typ != kDialog) continue;
    gefunden = true;
    const std::string gross = win::dialog_library_key(e.name);
    const auto [it, neu] = namen->emplace(gross, script);
    if (!neu) {
      std::fprintf(stderr, "zolm-dlglib: %s: dialog %s is also in %s\n", script.c_str(), e.name.c_str(),
                   it->second.c_str());
      return false;
    }
    eintraege->emplace_back(e.name, e.daten);
  }
  if (!gefunden) std::fprintf(stderr, "zolm-dlglib: %s holds no dialog\n", script.c_str());
  return gefunden;
}

const char* const kUsage = "usage: zolm-dlglib -fo<library> <file.rc> [<file.rc> ...]\n";

const win::Option kOptionen[] = {{"help", 'h', false, win::kOptHelp}, {"version", 0, false, win::kOptVersion}, {}};

/* -fo, its value attached or the next word; a script whose name begins
** with "-" is no switch. */
bool dlglib_wort(const std::string& wort) { return wort.rfind("-fo", 0) == 0 || endung(wort) == ".rc"; }

const win::CommandLine kBefehlszeile = {
    .program = "zolm-dlglib", .usage = kUsage, .options = kOptionen, .own_word = dlglib_wort};

/* The tool: the command line read, the library written. */
int lauf(int argc, char** argv) {
  std::vector<win::Argument> argumente;
  if (const int ende = win::read_command_line(kBefehlszeile, argc, argv, &argumente); ende != win::kGoOn) return ende;
  win::report_file_size_limit();
  std::string ausgabe = "zolmdnte.dll";
  std::vector<std::string> scripts;
  for (size_t i = 0; i < argumente.size(); ++i) {
    if (argumente[i].key != win::kOptOperand) continue;
    const std::string& a = argumente[i].value;
    if (a.rfind("-fo", 0) == 0 || a.rfind("/fo", 0) == 0) {
      const bool naechstes = i + 1 < argumente.size() && argumente[i + 1].key == win::kOptOperand;
      ausgabe = a.size() > 3 ? a.substr(3) : (naechstes ? argumente[++i].value : "");
    } else {
      scripts.push_back(a);
    }
  }
  if (scripts.empty()) return win::usage_error(kBefehlszeile, "no resource script named");
  if (ausgabe.empty()) return win::usage_error(kBefehlszeile, "-fo wants a value");
  std::map<std::string, std::string> namen;
  std::vector<std::pair<std::string, std::string>> eintraege;
  for (const std::string& s : scripts)
    if (!script_lesen(s, &namen, &eintraege)) return 1;
  const std::string ziel = shell_pfad(ausgabe);
  if (!datei_ersetzen(ziel, win::dialog_library_encode(eintraege))) {
    std::fprintf(stderr, "zolm-dlglib: cannot write %s: %s\n", ausgabe.c_str(), std::strerror(errno));
    return 1;
  }
  return 0;
}

}  // namespace

/* The output (--help, --version) is checked before the status is given. */
int main(int argc, char** argv) { return win::exit_status(lauf(argc, argv)); }
