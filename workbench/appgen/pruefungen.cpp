/*
** The checks of the generator's dialogs: the key structure of the
** subordinate file of two-level maintenance, its number of positions, and
** the scroll area of a mask.
*/
#include <cmath>

#include "platform/oemtext.h"
#include "workbench/appgen/generator.h"
#include "workbench/shell/frame.h"

namespace zappgen {

namespace {

using zshell::ohne_blanks_hinten;

/* A number inside a message: a leading blank. */
std::string zahl(long n) { return " " + std::to_string(n); }

// feldbild builds its pictures from these same four characters, so one of them is enough for a row
// to count as holding a field.
bool hat_feldzeichen(const std::string& t) { return t.find_first_of("#$^&") != std::string::npos; }

}  // namespace

// Walks the nine part slots of both primary keys side by side. An empty result means the structure
// fits; only then is lfdnr_laenge written, and it may be null. With master parts 1 and subordinate
// parts 1, 2, the first slot is compared and the second is taken as the running number.
std::string schluesselaufbau_pruefen(const zdesc::FileDescription& stamm, const zdesc::FileDescription& unter,
                                     int* lfdnr_laenge) {
  // keys[0] is read below, so a description without keys has to be turned away first.
  for (const zdesc::FileDescription* d : {&stamm, &unter}) {
    if (d->keys.empty()) return "Datei-Beschreibung " + ohne_blanks_hinten(d->file) + " ist fehlerhaft.";
  }
  if (ohne_blanks_hinten(stamm.file) == ohne_blanks_hinten(unter.file)) {
    return "Fehler|Untergeordnete Datei und Stammdaten-Datei sind identisch.";
  }
  const std::string aufbau = OEM(
      "Fehler|Der Primärschlüssel der untergeordneten Datei muß den gleichen Aufbau haben wie der Primärschlüssel "
      "der Stammdaten-Datei. Zusätzlich muß der Primärschlüssel der untergeordneten Datei am Ende noch eine "
      "laufende Nummer (= numerisches Feld ohne NKS) besitzen.");
  const zdesc::KeyDesc& ks = stamm.keys[0];
  const zdesc::KeyDesc& ku = unter.keys[0];
  int teile_stamm = 0, teile_unter = 0, laenge = 0;
  for (int i = 0; i < 9; ++i) {
    if (ks.parts[i] != 0) ++teile_stamm;
    if (ku.parts[i] != 0) ++teile_unter;
    // A part the master has and the subordinate file lacks is a mismatch; a slot empty in both is
    // skipped.
    if (ku.parts[i] == 0) {
      if (ks.parts[i] != 0) return aufbau;
      continue;
    }
    const zdesc::FieldDesc* fu = feld_nummer(unter, ku.parts[i]);
    if (fu == nullptr) return "Datei-Beschreibung " + ohne_blanks_hinten(unter.file) + " ist fehlerhaft.";
    if (ks.parts[i] != 0) {
      const zdesc::FieldDesc* fs = feld_nummer(stamm, ks.parts[i]);
      if (fs == nullptr) return "Datei-Beschreibung " + ohne_blanks_hinten(stamm.file) + " ist fehlerhaft.";
      // Parts match by type, length and decimals; their names and field numbers may differ.
      if (fs->type != fu->type || fs->length != fu->length || fs->decimals != fu->decimals) return aufbau;
    } else {
      if ((fu->type != 'N' && fu->type != 'P') || fu->decimals != 0) return aufbau;
      laenge = fu->length;
    }
  }
  // Two extra numeric parts would pass the loop, with laenge holding the length of the last; the
  // count refuses them, and also a key without a running number.
  if (teile_unter != teile_stamm + 1) return aufbau;
  if (lfdnr_laenge) *lfdnr_laenge = laenge;
  return {};
}

std::string positionen_pruefen(long positionen, int lfdnr_laenge) {
  if (positionen <= 0) return OEM("Anzahl der Positionen muß > 0 sein");
  // The largest number with that many digits: length 3 gives 1000 - 1 = 999.
  const long maximum = static_cast<long>(std::pow(10.0, lfdnr_laenge)) - 1;
  if (positionen > maximum) {
    return std::string(OEM("Fehler|Die laufende Nummer im Primärschlüssel der untergeordneten Datei hat die "
                           "Feldlänge")) +
           zahl(lfdnr_laenge) + OEM(". Es können also nur maximal") + zahl(maximum) +
           " Positionen bearbeitet werden.";
  }
  return {};
}

std::string von_zeile_pruefen(const Rollmaske& m, int von) {
  // A fensterzeilen of 0 sets no limit of its own; otherwise the smaller of the two row counts
  // decides.
  if (von > m.zeilen || (m.fensterzeilen > 0 && von > m.fensterzeilen)) return "Zeile existiert nicht";
  return {};
}

std::string bis_zeile_pruefen(const Rollmaske& m, int von, int bis) {
  if (bis <= von) return OEM("'Bis Zeile' muß größer als 'Von Zeile' sein.");
  // This bound has to be checked before the loop below reads the rows up to bis.
  if (bis > m.zeilen || (m.fensterzeilen > 0 && bis > m.fensterzeilen)) return "Zeile existiert nicht";
  for (int r = von + 1; r <= bis; ++r) {
    if (m.zeile[r] != m.zeile[von]) return OEM("Zeilen im Rollbereich müssen identisch sein.");
  }
  // All rows equal the first by now, so testing that one covers the whole area.
  if (!hat_feldzeichen(m.zeile[von])) return OEM("Im Rollbereich muß mindestens 1 Maskenfeld vorkommen.");
  return {};
}

}  // namespace zappgen
