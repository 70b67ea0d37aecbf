/*
** The table of the layout editor's services and typing a character.
*/
#include "workbench/reportdesign/dienste.h"

#include <string>

#include "workbench/reportdesign/anzeige.h"
#include "workbench/reportdesign/bearbeiten.h"
#include "workbench/shell/editorhilfen.h"
#include "workbench/shell/hilfe.h"
#include "zolm.h"

namespace zrep {

namespace {

/* The help button: the page a module names, through the workbench's help
** pages; a dialog that names no page opens the help folder's start page. */
void hilfe_oeffnen(const char* seite) {
  if (!*seite) {
    zshell::hilfe_anzeigen("index.html");
    return;
  }
  std::string s = seite;
  zshell::hilfeseite_oeffnen(s);
}

/* The table as the designer builds it. */
Dienste grundtabelle() {
  Dienste d{};
  d.tippen = zeichen_tippen;
  d.hilfe = hilfe_oeffnen;
  bearbeiten_eintragen(d);
  return d;
}

}  // namespace

Dienste& dienste() {
  static Dienste d = grundtabelle();
  return d;
}

void dienste_zuruecksetzen() { dienste() = grundtabelle(); }

void zeichen_tippen(Reportzustand& z, unsigned char c) {
  const int breite = z.kopf.width;
  if (z.spalte < 1 || z.spalte > breite) return;
  std::string& t = zeile(z, z.zeile);
  t.resize(static_cast<size_t>(breite), ' ');
  const size_t p = static_cast<size_t>(z.spalte - 1);
  if (z.einfuegen) {
    t.insert(p, 1, static_cast<char>(c));
    t.resize(static_cast<size_t>(breite));
    zshell::block_verschieben(0, z.zeile, z.zeile, z.spalte, breite, 0, 1, z.feldanzahl);
    zeile_zeichnen(z, z.zeile);
    return;
  }
  t[p] = static_cast<char>(c);
  spalten_zeichnen(z, z.zeile, z.spalte, z.spalte, false);
}

}  // namespace zrep
