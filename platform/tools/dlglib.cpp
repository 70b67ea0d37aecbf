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
** beside it, then renamed over the old one. Exit status 0 or 1.
*/
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/dlgformat.h"
#include "platform/kernel.h"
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

bool schreiben(const std::string& ziel, const std::string& bytes) {
  std::string temp = ziel + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  size_t n = 0;
  while (n < bytes.size()) {
    const ssize_t w = write(fd, bytes.data() + n, bytes.size() - n);
    if (w <= 0) break;
    n += static_cast<size_t>(w);
  }
  const bool ok = close(fd) == 0 && n == bytes.size() && std::rename(temp.c_str(), ziel.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (win::version_asked(argc, argv)) return 0;
  win::report_file_size_limit();
  const char* const usage = "usage: zolm-dlglib -fo<library> <file.rc> [<file.rc> ...]\n";
  std::string ausgabe = "zolmdnte.dll";
  std::vector<std::string> scripts;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(usage, stdout);
      return 0;
    } else if (a.rfind("-fo", 0) == 0 || a.rfind("/fo", 0) == 0) {
      ausgabe = a.size() > 3 ? a.substr(3) : (i + 1 < argc ? argv[++i] : "");
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "zolm-dlglib: unknown option %s\n", a.c_str());
      return 1;
    } else {
      scripts.push_back(a);
    }
  }
  if (scripts.empty() || ausgabe.empty()) {
    std::fputs(usage, stderr);
    return 1;
  }
  std::map<std::string, std::string> namen;
  std::vector<std::pair<std::string, std::string>> eintraege;
  for (const std::string& s : scripts)
    if (!script_lesen(s, &namen, &eintraege)) return 1;
  const std::string ziel = shell_pfad(ausgabe);
  if (!schreiben(ziel, win::dialog_library_encode(eintraege))) {
    std::fprintf(stderr, "zolm-dlglib: cannot write %s\n", ausgabe.c_str());
    return 1;
  }
  return 0;
}
