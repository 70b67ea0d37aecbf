/*
** Fuzz target: resource scripts as the dialog manager imports them. The
** input's lines are taken as the script's (included files are not read),
** every DIALOG is listed, and each one is extracted and its statements
** cut into records' pieces, as the import stores them; nothing is written
** and nothing may crash, loop or read past a text.
*/
#include <cstdint>
#include <string>
#include <vector>

#include "workbench/dialogedit/dialogsaetze.h"
#include "workbench/dialogedit/rcimport.h"

namespace {
void still(const std::string&) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> zeilen;
  size_t a = 0;
  for (size_t e; (e = text.find('\n', a)) != std::string::npos; a = e + 1) zeilen.push_back(text.substr(a, e - a));
  zeilen.push_back(text.substr(a));
  zdial::RcImport r;
  r.melden = still;
  r.ohne_dateien = true;
  if (!zdial::rc_zeilen_nehmen(r, zeilen)) return 0;
  zdial::rc_dialoge_suchen(r, true, "");
  const std::vector<zdial::RcImport::Dialog> dialoge = r.dialoge;
  for (const zdial::RcImport::Dialog& d : dialoge) {
    if (!zdial::rc_dialoge_suchen(r, false, d.id)) continue;
    std::string kopf = r.kopf;
    zdial::rc_stil_entfernen(kopf, "WS_VISIBLE");
    while (!kopf.empty()) zdial::text_stueck(kopf, 80);
    for (const zdial::Rumpfanweisung& s : zdial::rc_anweisungen(r, r.rumpf)) {
      std::string t = s.text;
      while (!t.empty()) zdial::text_stueck(t, 80);
    }
  }
  return 0;
}
