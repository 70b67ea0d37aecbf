/*
** Fuzz target: a key table checked entry by entry as its dialog does. The
** first byte chooses the table (editor, mask editor, generated program),
** the rest are its entries, one a line (cut to the field's 10 characters).
** Whatever the texts, the check must not fail, and the entries it accepts
** must decode through the reader of the editor and the generated programs
** into a table without a conflict: every entry binds a key, no key or
** sequence is bound twice, no single key starts another entry's sequence.
*/
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "workbench/emit/c/cprog.h"
#include "workbench/genparams/tastenpruefung.h"
#include "workbench/shell/parameter.h"

namespace {

/* The codes of one part in the table so far: single keys and the first
** keys of sequences. */
struct Belegt {
  std::set<int> einzeln, folgen, erste;
};

/* Enters a code (single below `grenze`, a sequence above it whose first
** key is code / 256 + basis); false on a conflict. */
bool eintragen(Belegt& b, int code, int grenze, int basis) {
  if (code == 0) return true;
  if (code <= grenze) {
    if (b.einzeln.count(code) || b.erste.count(code)) return false;
    b.einzeln.insert(code);
    return true;
  }
  const int erste = code / 256 + basis;
  if (b.folgen.count(code) || b.einzeln.count(erste)) return false;
  b.folgen.insert(code);
  b.erste.insert(erste);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const zshell::Tastentabelle t = static_cast<zshell::Tastentabelle>(1 + data[0] % 3);
  const int n = zshell::tasten_anzahl(t);
  std::vector<std::string> a(1);
  std::string zeile;
  for (size_t i = 1; i <= size && static_cast<int>(a.size()) <= n; ++i) {
    if (i == size || data[i] == '\n') {
      a.push_back(zeile.substr(0, 10));
      zeile.clear();
    } else {
      zeile += static_cast<char>(data[i]);
    }
  }
  Belegt steuer, funktion;
  for (int k = 1; k < static_cast<int>(a.size()); ++k) {
    const genparam::Tastenbefund b = genparam::taste_pruefen(t, a, k);
    if (!b.angenommen) {
      if (!b.leer && (b.meldung.empty() || b.spalte < 1)) abort();
      a[static_cast<size_t>(k)].clear();
      continue;
    }
    const std::string& w = a[static_cast<size_t>(k)];
    const int s = gen::steuer_code(w), f = gen::ftasten_code(w);
    if (s == 0 && f == 0) abort();
    if (!eintragen(steuer, s, 255, 0) || !eintragen(funktion, f, 2000, 1000)) abort();
    (void)gen::tastentext(w);
  }
  return 0;
}
