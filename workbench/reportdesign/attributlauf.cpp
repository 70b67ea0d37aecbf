/*
** The attribute run over the found fields.
*/
#include "workbench/reportdesign/attributlauf.h"

#include <algorithm>
#include <cmath>

#include "platform/oemtext.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/reportdesign/anzeige.h"
#include "workbench/reportdesign/dialog.h"
#include "workbench/reportdesign/pruefung.h"
#include "workbench/reportdesign/speichern.h"
#include "workbench/reportdesign/textmodell.h"
#include "zolm.h"

namespace zrep {

namespace {

using zdesc::entry_part;
using zdesc::entry_set_part;

// Negative values become 0, and a number too long for its place keeps its last digits, so the
// entry's columns never shift: 7 in width 3 gives "007", 12345 in width 4 gives "2345".
std::string ziffern(double v, int breite) {
  long n = std::lround(std::max(v, 0.0));
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) > breite) s = s.substr(s.size() - static_cast<size_t>(breite));
  return std::string(static_cast<size_t>(breite) - s.size(), '0') + s;
}

std::string jn(const std::string& s) { return s == "J" ? "J" : "N"; }

const char* const kArten = "DHZSXIA";
// The length test comes first, so an empty string never reaches a[0].
bool ist_art(const std::string& a) { return a.size() == 1 && std::string_view(kArten).find(a[0]) != std::string_view::npos; }

/* The entry without its order number and mark. */
std::string inhalt(std::string e) {
  e = zdesc::report_entry(e);
  // Index 74 is entry position 75, so this blanks positions 75 to 77, where werte_speichern puts
  // the order number. Without it, a field that only moved in the sequence would count as changed.
  e.replace(74, 3, "   ");
  e[zdesc::kReportEntry - 1] = ' ';
  return e;
}

/* The view scrolled so that columns von..bis of line n are visible, as far
** as the window's width allows. */
void zeigen(Reportzustand& z, int n, int von, int bis) {
  if (n - z.oben < 2) z.oben = std::max(n - 2, 0);
  if (n - z.oben > z.fenster_zeilen) z.oben = n - z.fenster_zeilen;
  // The right end is brought into view first and the start last, so for a run wider than the
  // window the start wins. With 80 columns and a run from 10 to 120, links becomes 40 and then 9,
  // which puts column 10 in the first cell.
  if (bis - z.links > z.fenster_spalten) z.links = bis - z.fenster_spalten;
  if (von - z.links < 1) z.links = von - 1;
  z.links = std::max(z.links, 0);
  fenster_zeichnen(z, false);
}

void dialog_zu(Reportzustand& z) {
  if (!z.dialog_offen) return;
  dialog_schliessen();
  z.dialog_offen = 0;
}

/* Dialog or checks for the field in the dialog values; false when the
** editor ends. */
bool attribute_holen(Reportzustand& z, zshell::Modul& m, int n) {
  // Remembers that this field has already failed the silent check. The first Esc sets gestoppt and
  // goes round again to the silent check; if that fails, the dialog opens once more, and a second
  // Esc then accepts the field instead of looping. gestoppt stays 1 on leaving that way, so the
  // next field starts with the silent check.
  bool fehlerdialog = false;
  for (;;) {
    if (z.gestoppt && !fehlerdialog) {
      if (stille_pruefung(z)) return true;
      z.gestoppt = 0;
      fehlerdialog = true;
    }
    /* the dialog's place: clear of the run. The dialog opens a window of
    ** its own at every call, so the one left open for the previous field
    ** is given up first: the run never holds more than one dialog window,
    ** however many fields the report has. */
    dialog_zu(z);
    z.dialog_zeile = n - z.oben > 13 ? 2 : 14;
    dialog_aufrufen(z, m);
    // The end of the editor is tested before the abort, so closing down is never taken for an Esc
    // that continues the run.
    if (z.ende) return false;
    if (!z.abbruch) return true;
    z.abbruch = 0;
    z.gestoppt = 1;
    dialog_zu(z);
    if (fehlerdialog) return true;
  }
}

}  // namespace

// Length and decimals, positions 34 to 38, are not loaded: they come from measuring the run in the
// text, not from the old entry.
void werte_laden(Reportzustand& z, int i) {
  const std::string& e = feld(z, i);
  Attributwerte& w = z.werte;
  w.art = entry_part(e, 39, 39);
  w.datei = entry_part(e, 6, 13);
  w.feld = entry_part(e, 14, 33);
  w.gruppe = jn(entry_part(e, 40, 40));
  w.leerzeilen = static_cast<double>(zdesc::text_value(entry_part(e, 41, 42)));
  w.macro = entry_part(e, 43, 74);
  w.reihenfolge = entry_part(e, 75, 77);
  w.fett = jn(entry_part(e, 78, 78));
  w.kursiv = jn(entry_part(e, 79, 79));
  w.unterstrichen = jn(entry_part(e, 80, 80));
  w.font = entry_part(e, 81, 95);
  w.hoehe = static_cast<double>(zdesc::text_value(entry_part(e, 96, 99)));
  w.breite = static_cast<double>(zdesc::text_value(entry_part(e, 100, 103)));
  w.rechts = jn(entry_part(e, 104, 104));
  w.zentriert = jn(entry_part(e, 105, 105));
  w.blocksatz = jn(entry_part(e, 106, 106));
}

void werte_speichern(Reportzustand& z, int i, int reihenfolge) {
  std::string& alt = feld(z, i);
  // The changes are made on a copy, so the old content is still there for the comparison below.
  // The flag is only ever set here; attributlauf clears it at its start and after a successful
  // save.
  std::string e = alt;
  const Attributwerte& w = z.werte;
  entry_set_part(e, 6, 13, w.datei);
  entry_set_part(e, 14, 33, w.feld);
  entry_set_part(e, 34, 36, ziffern(z.laenge, 3));
  entry_set_part(e, 37, 38, ziffern(z.nachkomma, 2));
  entry_set_part(e, 39, 39, w.art);
  entry_set_part(e, 40, 40, jn(w.gruppe));
  entry_set_part(e, 41, 42, ziffern(w.leerzeilen, 2));
  entry_set_part(e, 43, 74, w.macro);
  entry_set_part(e, 75, 77, ziffern(reihenfolge, 3));
  entry_set_part(e, 78, 80, jn(w.fett) + jn(w.kursiv) + jn(w.unterstrichen));
  entry_set_part(e, 81, 95, w.font);
  entry_set_part(e, 96, 99, ziffern(w.hoehe, 4));
  entry_set_part(e, 100, 103, ziffern(w.breite, 4));
  entry_set_part(e, 104, 106, jn(w.rechts) + jn(w.zentriert) + jn(w.blocksatz));
  zdesc::entry_set_mark(e, 'X');
  if (inhalt(e) != inhalt(alt)) z.attribute_geaendert = 1;
  alt = e;
}

int eintrag_fuer(Reportzustand& z, int n, int c) {
  for (int i = 1; i <= z.feldanzahl; ++i) {
    std::string& e = feld(z, i);
    const char mark = zdesc::entry_mark(e);
    // Entries marked "D" or "L" belong to a deleted line or line rest that can still be inserted
    // again (bearbeiten.cpp). They keep their old position, so a new run at the same place must
    // not take them over.
    if (zdesc::entry_line(e) != n || zdesc::entry_column(e) != c || mark == 'D' || mark == 'L') continue;
    zdesc::entry_set_mark(e, ' ');
    return i;
  }
  if (z.feldanzahl >= std::min(z.felder_max, kFelderMax)) {
    felder_max_meldung(z, "Reportfelder");
    return 0;
  }
  const std::string art = ist_art(z.vorgabe_art) ? z.vorgabe_art : "H";
  const char gruppe = z.vorgabe_gruppe == "J" ? 'J' : 'N';
  std::string e = zdesc::report_entry_new("", art[0], z.vorgabe_datei, z.vorgabe_feld, gruppe, z.vorgabe_macro);
  zdesc::entry_set_position(e, n, c);
  feld(z, ++z.feldanzahl) = e;
  return z.feldanzahl;
}

bool attributlauf(Reportzustand& z, zshell::Modul& m, bool still) {
  blockknopf_loesen(z);
  // Old "X" marks go first, so that after the run "X" stands only on entries handled in this pass.
  for (int i = 1; i <= z.feldanzahl; ++i) {
    if (zdesc::entry_mark(feld(z, i)) == 'X') zdesc::entry_set_mark(feld(z, i), ' ');
  }
  z.attribute_geaendert = 0;
  z.gestoppt = still ? 1 : 0;
  z.zurueck = 0;
  z.abbruch = 0;
  int reihenfolge = 1;
  // The loop header does not advance k, because the body may also step back or stay. Wherever k
  // changes, reihenfolge must change with it.
  for (int k = 1; k <= z.liste_anzahl && !z.ende;) {
    // Skipped fields still count, so in single mode the third field of the text gets order number
    // 3, as it would in a complete run.
    if (!z.voll && k != z.liste_aktuell) {
      ++k;
      ++reihenfolge;
      continue;
    }
    const int n = z.liste_zeile[k], c = z.liste_spalte[k];
    const int ende = lauf_messen(z, n, c);
    z.feld_zeilenart = z.art[n];
    const int i = eintrag_fuer(z, n, c);
    if (i == 0) {
      ++k;
      ++reihenfolge;
      continue;
    }
    z.feld_index = i;
    werte_laden(z, i);
    // The number loaded from the entry may be out of date, so the dialog gets the running count,
    // which is also what is saved.
    z.werte.reihenfolge = ziffern(reihenfolge, 3);
    zeigen(z, n, c, ende);
    spalten_zeichnen(z, n, c, ende, true);
    if (!attribute_holen(z, m, n)) return false;
    werte_speichern(z, i, reihenfolge);
    // One column more on each side is redrawn in normal colours; spalten_zeichnen clips what lies
    // outside the window.
    spalten_zeichnen(z, n, c - 1, ende + 1, false);
    const bool erstes = z.voll ? k == 1 : true;
    // The values were already written back above, so going back loses no input. Only the mark is
    // taken off again, until the run comes past this field once more. On the first field k stays
    // as it is, and the same dialog opens again after the bell.
    if (z.zurueck) {
      z.zurueck = 0;
      zdesc::entry_set_mark(feld(z, i), ' ');
      if (erstes) {
        __bell();
      } else {
        --k;
        --reihenfolge;
      }
      continue;
    }
    ++k;
    ++reihenfolge;
  }
  dialog_zu(z);
  if (z.ende) return false;
  // A failed save leaves attribute_geaendert set, so the changes still count as unsaved.
  const bool gespeichert = (z.voll ? bericht_speichern(z) : felder_speichern(z, 0)).ok();
  if (gespeichert) z.attribute_geaendert = 0;
  return gespeichert;
}

}  // namespace zrep
