/*
** Fuzz target: the note windows of a recorder file. The input is a whole
** file; its notes are read, each record is taken apart into settings, and
** the first note is saved back with its own settings. The reader must keep
** at most 200 notes, and the file rewritten must hold as many notes as
** before and read back with the same settings (a text line "#h" cannot end
** a saved note early).
*/
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "workbench/genparams/recorder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string pfad = [] {
    /* the temporary folder of the run (TMPDIR), which the seed replay removes */
    const char* base = std::getenv("TMPDIR");
    std::string t = std::string(base && *base ? base : "/tmp") + "/zolm-fuzz-rec-XXXXXX";
    if (!mkdtemp(t.data())) abort();
    return t + "/notizen.rec";
  }();
  FILE* datei = std::fopen(pfad.c_str(), "wb");
  if (!datei) abort();
  if (size) std::fwrite(data, 1, size, datei);
  std::fclose(datei);
  genparam::Hinweisliste liste;
  if (!genparam::hinweise_lesen(pfad, liste).empty()) return 0;
  if (liste.saetze.empty() || liste.saetze.size() > 200 || liste.saetze.size() != liste.zeilen.size()) abort();
  for (const std::string& s : liste.saetze) (void)genparam::hinweis_aus_satz(s);
  const genparam::Hinweis h = genparam::hinweis_aus_satz(liste.saetze[0]);
  if (!genparam::umschreiben(pfad, 1, &h).empty()) abort();
  genparam::Hinweisliste neu;
  if (!genparam::hinweise_lesen(pfad, neu).empty() || neu.saetze.size() != liste.saetze.size()) abort();
  const genparam::Hinweis g = genparam::hinweis_aus_satz(neu.saetze[0]);
  if (genparam::textzeilen(g) != genparam::textzeilen(h) || g.titel != genparam::hinweis_aus_satz(
      liste.saetze[0]).titel.substr(0, g.titel.size()))
    abort();
  return 0;
}
