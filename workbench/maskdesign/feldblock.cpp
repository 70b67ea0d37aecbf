/*
** The block operations of the editors on the designer's field table: the
** shell's routines (editorhilfen.h) work on the editors' table, so the AT
** texts are handed to it and taken back.
*/
#include <algorithm>

#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/shell/editorhilfen.h"

namespace zmask {

namespace {

int hingeben(const Maskenzustand& z) {
  const int n = std::clamp(z.feldanzahl, 0, kFelderMax);
  zshell::editor().editor_felder.assign(z.at_texte, z.at_texte + n + 1);
  return n;
}

void zuruecknehmen(Maskenzustand& z, int n) {
  const std::vector<std::string>& f = zshell::editor().editor_felder;
  n = std::min({n, kFelderMax, static_cast<int>(f.size()) - 1});
  for (int i = 1; i <= n; ++i) z.at_texte[i] = f[static_cast<size_t>(i)];
  z.feldanzahl = n;
}

}  // namespace

void felder_verschieben(Maskenzustand& z, int z1, int z2, int s1, int s2, int dz, int ds) {
  const int n = hingeben(z);
  zshell::block_verschieben(0, z1, z2, s1, s2, dz, ds, n);
  zuruecknehmen(z, n);
}

void felder_markieren(Maskenzustand& z, char marke, int z1, int z2, int s1, int s2) {
  const int n = hingeben(z);
  zshell::block_markieren(0, std::string(1, marke), z1, z2, s1, s2, n);
  zuruecknehmen(z, n);
}

void felder_kopieren(Maskenzustand& z, int z1, int z2, int s1, int s2, int dz, int ds) {
  const int n = hingeben(z);
  zuruecknehmen(z, zshell::block_kopieren(0, z1, z2, s1, s2, dz, ds, n, std::min(z.felder_max, kFelderMax)));
}

void sternfelder_entfernen(Maskenzustand& z) {
  for (int n = 1; n <= z.feldanzahl;) {
    if (at_mark(z.at_texte[n]) != '*') {
      ++n;
      continue;
    }
    z.at_texte[n] = z.at_texte[z.feldanzahl];
    z.feldobjekt[n] = z.feldobjekt[z.feldanzahl];
    --z.feldanzahl;
  }
}

}  // namespace zmask
