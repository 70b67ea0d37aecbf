/*
** The source reader: one line of the current macro at a time.
**
** The macro's text lines are read from the macro library when the macro
** starts (macro_zeilen); zeile_lesen hands them out one by one. On the way
** it counts lines, blanks out comments (from a slash and an asterisk to
** the end of the line, outside string literals), resolves #IF / #ELSE / #ENDIF against the
** preprocessor symbols, registers a label that starts a line, polls the
** keyboard for ESC and shows lines in the compiler window.
**
** #IF has no nesting: a second #IF before #ENDIF sets the same two flags.
** Its condition is a chain of terms joined by AND and OR, evaluated from
** right to left without precedence: A AND B OR C is A AND (B OR C).
*/
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/macrocomp/state.h"

namespace mc {

namespace {

bool pruefzeile_gelesen = false;

bool steht_bei(int i, const char* text) { return quellzeile.compare(static_cast<size_t>(i), std::strlen(text), text) == 0; }

int blanks_ueberspringen(int i) {
  while (zeichen_bei(i) == ' ') ++i;
  return i;
}

/* The next text line into quellzeile; 1, or -1 after a read error. */
int satz_holen() {
  const int n = static_cast<int>(macro_zeilen.size());
  if (naechster_satz > n) {
    naechster_satz = 0;
    gen::piep();
    gen::gen_dateifehler("ZOLMMLIB.MCR-Lesefehler ");
    gen::g.status = gen::kStatusFehler;
    return -1;
  }
  const std::string& text = macro_zeilen[static_cast<size_t>(naechster_satz - 1)];
  const int dieser = naechster_satz;
  naechster_satz = dieser < n || macro_lesefehler ? dieser + 1 : 0;
  char nummer[16];
  std::snprintf(nummer, sizeof nummer, "%08d", naechster_satz);
  quellzeile.assign(nummer);
  quellzeile.append(text);
  if (quellzeile.size() < 88) quellzeile.resize(88, ' ');
  anzeigezeile.assign(quellzeile, 8, std::string::npos);
  return 1;
}

bool ist_namenszeichen(char c) { return ist_buchstabe(c) || ist_ziffer(c) || c == '_'; }

}  // namespace

void kommentar_blanken(std::string& z, size_t ab) {
  size_t k = z.find("/*", ab);
  if (k == std::string::npos) return;
  size_t q = z.find('"', ab);
  while (q != std::string::npos && q < k) {
    const size_t zu = z.find('"', q + 1);
    if (zu == std::string::npos) return;
    k = z.find("/*", zu + 1);
    if (k == std::string::npos) return;
    q = z.find('"', zu + 1);
  }
  std::fill(z.begin() + static_cast<long>(k), z.end(), ' ');
}

void zurueckspulen() {
  naechster_satz = macro_zeilen.empty() && !macro_lesefehler ? 0 : 1;
  quellzeile.clear();
  spalte = 0;
  zeichen = 0;
  if_offen = else_erlaubt = false;
  pruefzeile_gelesen = false;
}

Leseposition position_merken() {
  return Leseposition{quellzeile, anzeigezeile, zeilennummer_text, spalte, naechster_satz,
                      zeilennummer, if_offen, else_erlaubt};
}

void position_setzen(const Leseposition& p) {
  quellzeile = p.quellzeile;
  anzeigezeile = p.anzeigezeile;
  zeilennummer_text = p.zeilennummer_text;
  spalte = p.spalte;
  zeichen = zeichen_bei(spalte);
  naechster_satz = p.naechster_satz;
  zeilennummer = p.zeilennummer;
  if_offen = p.if_offen;
  else_erlaubt = p.else_erlaubt;
}

int zeile_lesen() {
  if (pruefmodus) {
    if (pruefzeile_gelesen) return 0;
    pruefzeile_gelesen = true;
    quellzeile = pruef_eingabe;
    spalte = fehlerspalte = 0;
    zeichen = zeichen_bei(0);
    return 1;
  }
  if (gen::g.status == gen::kStatusAbbruch) return -1;
  if (gen::taste_abfragen() == gen::kTasteEsc) {
    gen::g.status = gen::kStatusAbbruch;
    fehler_gemeldet = true;
    gen::gen_protokoll(gen::g.esc_text);
    return -1;
  }
  bool ueberspringen = false;
  const bool tracetext = test_an || gen::option(10) == 'J' || gen::option(11) == 'J';
  for (;;) {
    if (neustart) {
      neustart = false;
      prolog_offen = true;
    }
    if (naechster_satz == 0) return 0;
    if (satz_holen() < 0) return -1;
    ++zeilennummer;
    if (tracetext) zeilennummer_text = std::to_string(zeilennummer);
    if (gen::g.macros_anzeigen && !java_vorlauf && !vorschau) zeile_anzeigen(anzeigezeile);
    kommentar_blanken(quellzeile, 8);
    if (rohzeilen) {
      const int i = blanks_ueberspringen(8);
      if (zeichen_bei(i) == 0) continue;
      spalte = i;
      zeichen = zeichen_bei(i);
      return 1;
    }
    if (steht_bei(8, "#ELSE ")) {
      if (else_erlaubt) {
        else_erlaubt = false;
        ueberspringen = !ueberspringen;
      } else {
        fehlerspalte = 8;
        compiler_fehler(238);
      }
      continue;
    }
    if (steht_bei(8, "#ENDIF ")) {
      if (if_offen) {
        if_offen = else_erlaubt = ueberspringen = false;
      } else {
        fehlerspalte = 8;
        compiler_fehler(238);
      }
      continue;
    }
    if (ueberspringen) continue;
    const int wert = if_direktive();
    if (wert == -2) {
      fehlerspalte = 8;
      compiler_fehler(239);
      continue;
    }
    if (wert >= 0) {
      ueberspringen = wert == 0;
      if_offen = else_erlaubt = true;
      continue;
    }
    const int i = blanks_ueberspringen(8);
    if (zeichen_bei(i) == 0) continue;
    spalte = i;
    zeichen = zeichen_bei(i);
    if (!ist_buchstabe(zeichen) && zeichen != '_') return 1;
    int j = i;
    while (ist_namenszeichen(zeichen_bei(j))) ++j;
    fehlerspalte = i;
    if (zeichen_bei(j) != ':') return 1;
    if (java_vorlauf || vorschau) {
      if (java_vorlauf) java_marke_gefunden = true;
      return 1;
    }
    marke_offen = j + 1;
    markenname.assign(quellzeile, static_cast<size_t>(i), static_cast<size_t>(j - i));
    const int nr = marke_registrieren(1);
    /* a label no GOTO names is no fault of the generated C */
    zeilenpuffer = nr > 0 ? "l_" + std::to_string(nr) + ": __attribute__((unused));" : "";
    return -2;
  }
}

int if_direktive() {
  if (!steht_bei(8, "#IF ")) return -1;
  spalte = fehlerspalte = 12;
  return if_bedingung();
}

int if_bedingung() {
  spalte = blanks_ueberspringen(spalte);
  if (zeichen_bei(spalte) == 0) return -2;
  bool nicht = false;
  if (zeichen_bei(spalte) == '!') {
    nicht = true;
    spalte = blanks_ueberspringen(spalte + 1);
    if (zeichen_bei(spalte) == 0) return -2;
  }
  const int anfang = spalte;
  while (ist_namenszeichen(zeichen_bei(spalte))) ++spalte;
  const bool term = (symbol_wert(quellzeile.substr(static_cast<size_t>(anfang),
                                                   static_cast<size_t>(spalte - anfang))) == 1) != nicht;
  spalte = blanks_ueberspringen(spalte);
  if (zeichen_bei(spalte) == 0) return term ? 1 : 0;
  const bool und = steht_bei(spalte, "AND ");
  if (!und && !steht_bei(spalte, "OR ")) return -2;
  spalte += und ? 4 : 3;
  const int rest = if_bedingung();
  if (rest == -2) return -2;
  return (und ? term && rest == 1 : term || rest == 1) ? 1 : 0;
}

int zeile_anzeigen(const std::string& text) {
  const int modus = gen::g.modus;
  if (modus == gen::kGenerieren) return 1;
  gen::anzeige_farbe(gen::kFarbeNormal);
  const std::string t = gen::ohne_endblanks(text);
  if (modus == gen::kFehlerzeile) {
    if (!t.empty()) gen::anzeige_schreiben("\n\n" + t);
  } else {
    gen::anzeige_schreiben("\n" + t);
  }
  return 1;
}

}  // namespace mc
