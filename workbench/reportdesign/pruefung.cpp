/*
** The field check over the text model and the attribute checks of one
** report field.
*/
#include "workbench/reportdesign/pruefung.h"

#include <algorithm>

#include "platform/oemtext.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/maskdesign/feldbild.h"
#include "workbench/maskdesign/pruefung.h"
#include "workbench/reportdesign/textmodell.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zrep {

namespace {

/* ------------------------------------------------------------ the scans */

/* The mask designer's scans read a row of its state: this one holds the
** line being scanned as its row 1. */
zmask::Maskenzustand& abtaster() {
  // One scanner state for the whole module, built on the first call and never deleted. Each new
  // scan overwrites the results of the one before, so callers read what they need before the next
  // abtaster_auf.
  static zmask::Maskenzustand& m = *new zmask::Maskenzustand;
  return m;
}

zmask::Maskenzustand& abtaster_auf(const Reportzustand& z, int n, int spalte) {
  zmask::Maskenzustand& m = abtaster();
  m.maskenzeile[1] = zeile(z, n);
  // Padded or cut to the report width, so the scans see the same columns for a short line as for a
  // full one.
  m.maskenzeile[1].resize(static_cast<size_t>(std::max(z.kopf.width, 0)), ' ');
  m.dezimalpunkt = std::string(1, z.dezimalpunkt);
  m.pruef_zeile = 1;
  m.pruef_spalte = m.scan_anfang = spalte;
  // Error flag and decimals are cleared here because the state is reused; a fault of an earlier
  // run would otherwise make the next one fail.
  m.pruef_fehler = 0;
  m.feldnachkomma = 0;
  return m;
}

bool bildzeichen(char c) { return c == '&' || c == '#' || c == '$' || c == '^'; }

/* The run at column spalte of line n: checked; the first column behind it,
** or 0 when it is faulty. */
int lauf_pruefen(const Reportzustand& z, int n, int spalte) {
  zmask::Maskenzustand& m = abtaster_auf(z, n, spalte);
  // No range check here: spalte must lie in 1..width. feldpruefung calls this only for a column
  // where it has found a picture character.
  const char c = m.maskenzeile[1][static_cast<size_t>(spalte - 1)];
  if (c == '&') zmask::alpha_pruefen(m);
  if (c == '#' || c == '$') zmask::zahl_pruefen(m);
  if (c == '^') zmask::datum_pruefen(m);
  return m.pruef_fehler ? 0 : m.pruef_spalte;
}

/* ------------------------------------------------------------ results */

void beginnen(Reportzustand& z) {
  z.dialog_fehler = 0;
  z.dialog_meldung.clear();
  z.dialog_position = 0;
}

// Stores the refusal and returns false, so that a check can end with "return fehler(...)". Nothing
// is displayed here; position is a 1-based column, 0 when no single character is to blame.
bool fehler(Reportzustand& z, int code, const std::string& meldung, int position = 0) {
  z.dialog_fehler = code;
  z.dialog_meldung = meldung;
  z.dialog_position = position;
  return false;
}

std::string ohne_endblanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Cuts or pads to exactly n bytes, which the library keys need: 8 for the file followed by 20 for
// the field.
std::string breit(const std::string& s, size_t n) {
  std::string t = s.substr(0, std::min(s.size(), n));
  t.resize(n, ' ');
  return t;
}

bool ziffer(char c) { return c >= '0' && c <= '9'; }
bool leer(const std::string& s) { return zdesc::is_blank(s); }

constexpr int kDateibeschreibungen = 1; /* ZOLMDLIB */

/* The message of the mask designer's check n, where the report's check
** has the same one. */
std::string text(int n) { return zmask::pruef_text(n); }

}  // namespace

/* ------------------------------------------------------------ the field check */

bool numerisch(char c) { return c == '#' || c == '$'; }

int lauf_messen(Reportzustand& z, int n, int spalte) {
  zmask::Maskenzustand& m = abtaster_auf(z, n, spalte);
  // Unlike lauf_pruefen this accepts a column outside the line: it counts as a blank and is
  // measured by the number scan.
  const char c = spalte >= 1 && static_cast<size_t>(spalte) <= m.maskenzeile[1].size()
                     ? m.maskenzeile[1][static_cast<size_t>(spalte - 1)]
                     : ' ';
  if (c == '&') zmask::alpha_ausdehnung(m);
  else if (c == '^') zmask::datum_ausdehnung(m);
  else zmask::zahl_ausdehnung(m);
  // The attribute checks below read erstes_zeichen and nachkomma, so the run must be measured
  // before they are called for it.
  z.erstes_zeichen = c;
  z.laenge = m.feldlaenge;
  z.nachkomma = numerisch(c) ? m.feldnachkomma : 0;
  return m.feld_ende;
}

// Rebuilds the 1-based field list from the text, line by line, and stops at the first faulty run
// with its line and column set. Runs found before the fault stay in the list.
void feldpruefung(Reportzustand& z, int voll) {
  z.voll = voll;
  z.fehler = 0;
  z.liste_anzahl = 0;
  z.liste_aktuell = 0;
  if (voll) zshell::hinweis(OEM("Report wird überprüft"));
  const int breite = std::max(z.kopf.width, 0);
  const int max = std::min(z.felder_max, kFelderMax);
  bool abseits = false; /* a run on a line of no section */
  for (int n = 1; n <= z.letzte_zeile && !z.fehler; ++n) {
    const std::string& t = zeile(z, n);
    if (abschnitt(z, n) == 0) {
      // Picture characters outside the sections are neither checked nor listed; they only lead to
      // one bell at the end, however many there are.
      for (int c = 0; c < breite && static_cast<size_t>(c) < t.size(); ++c) abseits |= bildzeichen(t[static_cast<size_t>(c)]);
      continue;
    }
    for (int c = 1; c <= breite && static_cast<size_t>(c) <= t.size();) {
      if (!bildzeichen(t[static_cast<size_t>(c - 1)])) {
        ++c;
        continue;
      }
      const int weiter = lauf_pruefen(z, n, c);
      if (weiter == 0) {
        z.fehler = 1;
        z.fehler_zeile = n;
        z.fehler_spalte = c;
        break;
      }
      // The entry number this run is about to get, if the cursor is within it. A run at columns 5
      // to 7 has weiter 8, so cursor columns 5, 6 and 7 match and 8 does not.
      if (!voll && z.zeile == n && c <= z.spalte && z.spalte < weiter) z.liste_aktuell = z.liste_anzahl + 1;
      if (z.liste_anzahl >= max) {
        felder_max_meldung(z);
      } else {
        ++z.liste_anzahl;
        z.liste_zeile[z.liste_anzahl] = n;
        z.liste_spalte[z.liste_anzahl] = c;
      }
      // Moves on by at least one column, so the loop ends even if a scan did not get past its
      // start.
      c = std::max(weiter, c + 1);
    }
  }
  if (abseits) __bell();
  if (voll) __wclose(1);
}

/* ------------------------------------------------------------ the attribute checks */

bool summenart_pruefen(Reportzustand& z) {
  beginnen(z);
  static const struct {
    char art;
    const char* meldung;
  } kArten[] = {
      {'Z', OEM("Zwischensumme ist nur bei numerischen Feldern zulässig")},
      {'S', OEM("Summe ist nur bei numerischen Feldern zulässig")},
      {'X', OEM("Maximum ist nur bei numerischen Feldern zulässig")},
      {'I', OEM("Minimum ist nur bei numerischen Feldern zulässig")},
      {'A', OEM("Anzahl ist nur bei numerischen Feldern zulässig")},
  };
  const char art = z.werte.art.empty() ? ' ' : z.werte.art[0];
  // Numeric pictures accept every kind. For the others only the kinds in the table are refused; a
  // blank or unlisted kind passes.
  if (numerisch(z.erstes_zeichen)) return true;
  for (const auto& k : kArten) {
    if (k.art == art) return fehler(z, 1, k.meldung);
  }
  return true;
}

bool datei_pruefen(Reportzustand& z) {
  beginnen(z);
  // A blank file is allowed except for kind "D", which is refused with code 2 and an empty
  // message.
  if (leer(z.werte.datei)) return z.werte.art == "D" ? fehler(z, 2, "") : true;
  std::string satz;
  const std::string datei = breit(z.werte.datei, 8);
  const zdesc::Status st = zdesc::lib_start(kDateibeschreibungen, 1, datei + std::string(20, ' '), &satz);
  // The start with a blank field part may land on a record of another file, so the first 8 bytes
  // must equal the padded name.
  if (!st.ok() || satz.compare(0, 8, datei) != 0) return fehler(z, 2, text(13));
  return true;
}

bool feldname_pruefen(Reportzustand& z) {
  beginnen(z);
  const bool ohne_datei = leer(z.werte.datei);
  std::string n = ohne_endblanks(z.werte.feld);
  if (n.empty() || leer(n)) return fehler(z, 3, text(14));
  const size_t klammer = n.find('(');
  if (klammer != std::string::npos) {
    /* an array element: digits and commas between the brackets */
    if (n.back() != ')') return fehler(z, 3, text(15), static_cast<int>(n.size()));
    for (size_t i = klammer + 1; i + 1 < n.size(); ++i) {
      if (n[i] != ',' && !ziffer(n[i])) return fehler(z, 3, text(16), static_cast<int>(i) + 1);
    }
    // The neighbours exist, since i lies strictly between the brackets. In "A(1,,2)" the first
    // comma is followed by another comma, so column 4 is reported.
    for (size_t i = klammer + 1; i + 1 < n.size(); ++i) {
      if (n[i] == ',' && (!ziffer(n[i - 1]) || !ziffer(n[i + 1]))) return fehler(z, 3, text(17), static_cast<int>(i) + 1);
    }
    // From here on only the bare name counts: "NAME$(3)" becomes "NAME$", which the "$" test and
    // the library key rely on.
    n.resize(klammer);
  }
  for (size_t j = 0; j < n.size(); ++j) {
    const char c = n[j];
    // The point is accepted only with a file, the underscore only without one, and "$" only as the
    // last character. Small letters are refused.
    const bool gut = ziffer(c) || (c >= 'A' && c <= 'Z') || (c == '.' && !ohne_datei) || (c == '_' && ohne_datei) ||
                     (c == '$' && j + 1 == n.size());
    if (!gut) return fehler(z, 3, text(18), static_cast<int>(j) + 1);
  }
  const bool dollar = !n.empty() && n.back() == '$';
  // "$" marks a text name: it is required for "&" pictures and refused for all others, dates
  // included.
  if (z.erstes_zeichen == '&' && !dollar) return fehler(z, 3, text(19));
  if (z.erstes_zeichen != '&' && dollar) return fehler(z, 3, text(21));
  if (ohne_datei) return true;
  std::string satz;
  if (!zdesc::lib_read(kDateibeschreibungen, 1, breit(z.werte.datei, 8) + breit(n, 20), &satz).ok()) {
    return fehler(z, 3, text(23));
  }
  const zdesc::LibraryDef& d = *zdesc::library_def(zdesc::kZOLMDLIB);
  // The decimals of the picture must equal those in the file description: a run measured with 2
  // decimals fits only a field described with 2. Kind "A" is exempt.
  if (numerisch(z.erstes_zeichen) && z.werte.art != "A" &&
      zdesc::text_value(zdesc::get(d, satz, "decimals")) != z.nachkomma) {
    return fehler(z, 3, text(28));
  }
  return true;
}

bool macroname_pruefen(Reportzustand& z) {
  beginnen(z);
  const int stelle = zdesc::macro_name_fault(z.werte.macro);
  if (stelle > 0) return fehler(z, 15, text(32), stelle);
  return true;
}

// Stops at the first refusal, whose code, message and column remain in the dialog_ fields. Kind
// "H" skips the file check, but a file that is filled in is still used to look up the field name.
bool stille_pruefung(Reportzustand& z) {
  if (!summenart_pruefen(z)) return false;
  if (z.werte.art != "H" && !datei_pruefen(z)) return false;
  if (!feldname_pruefen(z)) return false;
  return macroname_pruefen(z);
}

}  // namespace zrep
