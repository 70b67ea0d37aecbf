/*
** The registered display and the entries that tolerate its absence.
*/
#include "workbench/codegen/display.h"

#include "workbench/codegen/genstate.h"

namespace gen {

static const Anzeige* aktuelle_anzeige = nullptr;

void anzeige_setzen(const Anzeige* a) { aktuelle_anzeige = a; }
const Anzeige* anzeige() { return aktuelle_anzeige; }

int taste_abfragen() {
  return aktuelle_anzeige && aktuelle_anzeige->taste_abfragen ? aktuelle_anzeige->taste_abfragen() : 0;
}

int taste_warten(const Zustand& g) {
  return kann_warten(g) ? aktuelle_anzeige->taste_warten() : 0;
}

void anzeige_schreiben(const std::string& text) {
  if (aktuelle_anzeige && aktuelle_anzeige->schreiben) aktuelle_anzeige->schreiben(text.c_str());
}

void anzeige_farbe(int farbe) {
  if (aktuelle_anzeige && aktuelle_anzeige->farbe) aktuelle_anzeige->farbe(farbe);
}

void anzeige_loeschen() {
  if (aktuelle_anzeige && aktuelle_anzeige->loeschen) aktuelle_anzeige->loeschen();
}

int anzeige_cursor_zeile() {
  return aktuelle_anzeige && aktuelle_anzeige->cursor_zeile ? aktuelle_anzeige->cursor_zeile() : 1;
}

int anzeige_cursor_spalte() {
  return aktuelle_anzeige && aktuelle_anzeige->cursor_spalte ? aktuelle_anzeige->cursor_spalte() : 1;
}

void anzeige_meldung(const std::string& text) {
  if (aktuelle_anzeige && aktuelle_anzeige->meldung) aktuelle_anzeige->meldung(text.c_str());
}

void anzeige_meldungszeile(const std::string& text) {
  if (aktuelle_anzeige && aktuelle_anzeige->meldungszeile) aktuelle_anzeige->meldungszeile(text.c_str());
}

void piep() {
  if (aktuelle_anzeige && aktuelle_anzeige->piep) aktuelle_anzeige->piep();
}

void anzeige_compilermeldung(const std::string& macro_name, int zeile, int spalte, const std::string& text) {
  if (aktuelle_anzeige && aktuelle_anzeige->compilermeldung)
    aktuelle_anzeige->compilermeldung(macro_name.c_str(), zeile, spalte, text.c_str());
}

bool kann_warten(const Zustand& g) {
  return aktuelle_anzeige && aktuelle_anzeige->taste_warten && !g.unbeaufsichtigt;
}

}  // namespace gen
