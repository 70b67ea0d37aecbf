/*
** Fuzz target: macro source. The input is cut into lines of at most 80
** characters (a line feed also ends a line); a form feed starts the next
** macro, and a second macro list entry names a macro that does not exist.
** The first byte chooses the target (C, Windows C, Java), the mode
** (generate or macros only) and the array-bounds check. A file KUNDEN
** (NAME, SALDO) and mask 1 with fields of every kind are described, so
** that file and mask fields resolve. The compiler runs without a display,
** so every error goes to the error list. Nothing may crash or hang.
*/
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/compiler.h"

namespace {

/* The state of the generation this program runs. */
gen::Zustand g;

int verwerfen(void*, const char*, size_t) { return 0; }
const gen::Ausgabe kAusgabe = {nullptr, verwerfen, nullptr};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string liste =
      std::filesystem::temp_directory_path().string() + "/zolm-macrocomp-fuzz-" + std::to_string(getpid());
  if (size == 0) return 0;
  const uint8_t wahl = data[0];
  gen::lauf_beginnen((wahl & 3) == 0 ? 21 : (wahl & 3) == 1 ? 17 : 23, g);
  g.modus = (wahl & 4) ? gen::kNurPruefen : gen::kGenerieren;
  g.optionen[9] = (wahl & 8) ? 'J' : 'N';
  g.unterprogramm = (wahl & 16) != 0;
  g.optionen[10] = (wahl & 32) ? 'J' : 'N';
  g.hauptprogramm = "HAUPT   ";
  g.programmname = "FUZZ";
  g.fehlerliste = liste;

  gen::SpeicherQuellen q;
  q.satz(gen::kZolmdlib, gen::dlib_kopf("KUNDEN", "#TYP", (wahl & 64) ? 'D' : 'E'));
  q.satz(gen::kZolmdlib, gen::dlib_kopf("KUNDEN", "#LEN", ' ', 40));
  q.satz(gen::kZolmdlib, gen::dlib_feld("KUNDEN", "NAME", 1, 'A', 30, 0));
  q.satz(gen::kZolmdlib, gen::dlib_feld("KUNDEN", "SALDO", 2, 'N', 8, 2));
  const char arten[] = "MDHSBT";
  for (int f = 1; f <= 6; ++f) {
    const char art = arten[f - 1];
    q.satz(gen::kZolmprgm, gen::prgm_maskenfeld(1, f, art == 'D' ? "KUNDEN" : "", art == 'D' ? "NAME" : art == 'H' ? "WERT(2)" : "",
                                                8, f % 3, f % 2 ? ' ' : '+', art));
  }
  std::vector<std::string> zeilen;
  std::string zeile;
  int macros = 0;
  auto macro_ende = [&] {
    q.macro("M" + std::to_string(++macros), zeilen);
    zeilen.clear();
  };
  for (size_t i = 1; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\f') {
      if (!zeile.empty()) zeilen.push_back(zeile);
      zeile.clear();
      macro_ende();
    } else if (c == '\n' || zeile.size() == 80) {
      zeilen.push_back(zeile);
      zeile.clear();
      if (c != '\n') zeile += c;
    } else {
      zeile += c;
    }
  }
  if (!zeile.empty()) zeilen.push_back(zeile);
  macro_ende();
  const gen::Quellen r = q.routinen();
  gen::quellen_setzen(&r, g);
  gen::ausgabe_setzen(gen::kAusgabeHaupt, &kAusgabe, g);
  gen::ausgabe_setzen(gen::kAusgabeH2, &kAusgabe, g);
  for (int m = 1; m <= macros; ++m) gen::macro_nummer("M" + std::to_string(m), g);
  gen::macro_nummer("FEHLT", g);
  mc::schluesselwort_tabelle(g);
  mc::macro_compiler(g);
  gen::quellen_setzen(nullptr, g);
  std::filesystem::remove(liste);
  return 0;
}
