/*
** The registered display, its stand-ins and the entries over it.
*/
#include "workbench/codegen/display.h"

#include "workbench/codegen/genstate.h"

namespace gen {

// Routes the generator's display requests through one shared table of function pointers. The
// entries call the current table without a null check, so every pointer they use must be set. The
// functions that do nothing stand in for abilities a display lacks, and the address of two of them
// also tells callers that the ability is missing.
int keine_taste() { return 0; }
int kein_tastenwarten() { return 0; }
void nichts_schreiben(const char*) {}
void keine_farbe(int) {}
void nichts_loeschen() {}
int erste_position() { return 1; }
void keine_meldung(const char*) {}
// Drops both numbers and passes the text to the current table's meldung.
void dateifehler_als_meldung(const char* text, int, int) { anzeige_meldung(text); }
void kein_piep() {}
void kein_editor(const char*, int, int) {}
void keine_compilermeldung(const char*, int, int, const char*) {}
void kein_fensterwechsel() {}

namespace {
const Anzeige kKeine{};
const Anzeige* aktuelle_anzeige = &kKeine;
}  // namespace

// Keeps the pointer, not a copy: the table must outlive its registration. Null goes back to
// kKeine.
void anzeige_setzen(const Anzeige* a) { aktuelle_anzeige = a ? a : &kKeine; }
const Anzeige* anzeige() { return aktuelle_anzeige; }
bool anzeige_da() { return aktuelle_anzeige != &kKeine; }
// Compares addresses, so a display's own empty editor function would still count as an editor.
bool editor_da() { return aktuelle_anzeige->editor != kein_editor; }

int taste_abfragen() { return aktuelle_anzeige->taste_abfragen(); }

// An unattended run gets 0 at once instead of blocking.
int taste_warten(const Zustand& g) { return kann_warten(g) ? aktuelle_anzeige->taste_warten() : 0; }

void anzeige_schreiben(const std::string& text) { aktuelle_anzeige->schreiben(text.c_str()); }

void anzeige_farbe(int farbe) { aktuelle_anzeige->farbe(farbe); }

void anzeige_loeschen() { aktuelle_anzeige->loeschen(); }

int anzeige_cursor_zeile() { return aktuelle_anzeige->cursor_zeile(); }

int anzeige_cursor_spalte() { return aktuelle_anzeige->cursor_spalte(); }

void anzeige_meldung(const std::string& text) { aktuelle_anzeige->meldung(text.c_str()); }

void anzeige_meldungszeile(const std::string& text) { aktuelle_anzeige->meldungszeile(text.c_str()); }

void piep() { aktuelle_anzeige->piep(); }

void anzeige_fenster_tiefer() { aktuelle_anzeige->fenster_tiefer(); }

void anzeige_fenster_zurueck() { aktuelle_anzeige->fenster_zurueck(); }

// The text pointers hold only during the call.
void anzeige_compilermeldung(const std::string& macro_name, int zeile, int spalte, const std::string& text) {
  aktuelle_anzeige->compilermeldung(macro_name.c_str(), zeile, spalte, text.c_str());
}

bool kann_warten(const Zustand& g) { return aktuelle_anzeige->taste_warten != kein_tastenwarten && !g.unbeaufsichtigt; }

}  // namespace gen
