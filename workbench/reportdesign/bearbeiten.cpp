/*
** The layout editor's editing operations and the paste of the report
** clipboard text.
*/
#include "workbench/reportdesign/bearbeiten.h"

#include <algorithm>

#include "core/keycodes.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/reportrec.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/maskenablage.h"
#include "workbench/reportdesign/anzeige.h"
#include "workbench/reportdesign/textmodell.h"
#include "workbench/shell/editorhilfen.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zrep {

namespace {

// At least 1, so lines made with this width are never empty.
int breite(const Reportzustand& z) { return std::max(z.kopf.width, 1); }

/* Line n exactly as wide as the report. */
std::string& zeile_breit(Reportzustand& z, int n) {
  // The reference points into the editor's text, so edits through it take effect at once. Text
  // beyond the report's width is cut off here.
  std::string& t = zeile(z, n);
  t.resize(static_cast<size_t>(breite(z)), ' ');
  return t;
}

bool randzeile(const Reportzustand& z) {
  // True when no line of the same section follows. The comparison with letzte_zeile comes first,
  // so art is not read beyond the text.
  return z.zeile >= z.letzte_zeile || z.art[z.zeile + 1] == kTrenner;
}

/* The entries of lines z1..z2, columns s1..s2 (marked blank or "X")
** moved by dz lines and ds columns. */
void verschieben(Reportzustand& z, int z1, int z2, int s1, int s2, int dz, int ds) {
  zshell::block_verschieben(0, z1, z2, s1, s2, dz, ds, z.feldanzahl);
}

/* Entries marked m become "*", then those of the range get m. */
void markieren(Reportzustand& z, char m, int n, int s1, int s2) {
  zshell::block_markieren(0, std::string(1, m), n, n, s1, s2, z.feldanzahl);
}

/* Copies of every entry marked m, with line n and the column shifted by
** ds, appended with a blank mark; the capacity message for each one that
** does not fit. */
void zurueckkopieren(Reportzustand& z, char m, int n, int ds) {
  // The count is fixed before the loop, so the appended copies are not visited. The originals keep
  // their mark, which lets the same deleted text be inserted several times.
  const int anzahl = z.feldanzahl;
  for (int i = 1; i <= anzahl; ++i) {
    if (zdesc::entry_mark(feld(z, i)) != m) continue;
    if (z.feldanzahl >= std::min(z.felder_max, kFelderMax)) {
      felder_max_meldung(z);
      continue;
    }
    std::string e = feld(z, i);
    zdesc::entry_set_position(e, n, std::clamp(zdesc::entry_column(e) + ds, 0, 299));
    zdesc::entry_set_mark(e, ' ');
    feld(z, ++z.feldanzahl) = e;
  }
}

/* ------------------------------------------------------------ characters */

void zeichen_vorher_loeschen(Reportzustand& z) {
  if (z.spalte <= 1) {
    __bell();
    return;
  }
  std::string& t = zeile_breit(z, z.zeile);
  // With the cursor on column 5 the character at index 3, column 4, goes. The blank at the end
  // keeps the width, and the entries from column 5 on move one to the left along with their text.
  // The cursor column is lowered only afterwards, because the entry range is computed from the old
  // one.
  t.erase(static_cast<size_t>(z.spalte - 2), 1);
  t += ' ';
  verschieben(z, z.zeile, z.zeile, z.spalte, breite(z), 0, -1);
  --z.spalte;
  zeile_zeichnen(z, z.zeile);
}

void zeichen_loeschen(Reportzustand& z) {
  if (z.spalte < 1 || z.spalte > breite(z)) return;
  std::string& t = zeile_breit(z, z.zeile);
  t.erase(static_cast<size_t>(z.spalte - 1), 1);
  t += ' ';
  // The cursor stays where it is, so only entries to the right of it move.
  verschieben(z, z.zeile, z.zeile, z.spalte + 1, breite(z), 0, -1);
  zeile_zeichnen(z, z.zeile);
}

/* ------------------------------------------------------------ lines and rests */

void zeile_loeschen(Reportzustand& z) {
  std::string& t = zeile_breit(z, z.zeile);
  // The text must be saved before assign, since t refers to the line itself. The line is blanked,
  // not taken out, so the line numbers below stay valid.
  z.geloeschte_zeile = t;
  t.assign(t.size(), ' ');
  // Marking "D" turns the entries of the previous deletion into "*", and the next call drops them.
  // Only the latest deleted line can therefore be inserted again, together with its fields;
  // columns 0 to 999 stand for the whole line.
  markieren(z, 'D', z.zeile, 0, 999);
  sternfelder_entfernen(z);
  zeile_zeichnen(z, z.zeile);
}

void zeilenrest_loeschen(Reportzustand& z) {
  if (z.spalte < 1 || z.spalte > breite(z)) return;
  std::string& t = zeile_breit(z, z.zeile);
  const size_t p = static_cast<size_t>(z.spalte - 1);
  // With a width of 80 and the cursor on column 11, 70 characters are kept and rest_spalte is 11.
  // That column is needed later to shift the fields when the rest is inserted elsewhere.
  z.geloeschter_rest = t.substr(p);
  z.rest_spalte = z.spalte;
  t.replace(p, std::string::npos, t.size() - p, ' ');
  markieren(z, 'L', z.zeile, z.spalte, 999);
  sternfelder_entfernen(z);
  zeile_zeichnen(z, z.zeile);
}

void zeile_einfuegen(Reportzustand& z) {
  // The deleted line replaces the current one and moves nothing down. The old fields must go
  // before the copies arrive, because the copies have a blank mark and would be removed as well.
  felder_entfernen(z, z.zeile, 0, 999);
  std::string t = z.geloeschte_zeile;
  t.resize(static_cast<size_t>(breite(z)), ' ');
  zeile(z, z.zeile) = t;
  zurueckkopieren(z, 'D', z.zeile, 0);
  zeile_zeichnen(z, z.zeile);
}

void zeilenrest_einfuegen(Reportzustand& z) {
  const int laenge = static_cast<int>(z.geloeschter_rest.size());
  felder_entfernen(z, z.zeile, z.spalte, z.spalte + laenge - 1);
  ueberschreiben(z, z.zeile, z.spalte, z.geloeschter_rest);
  // A rest deleted at column 11 and inserted at column 21 gives a shift of 10, so each field keeps
  // its place relative to the text.
  zurueckkopieren(z, 'L', z.zeile, z.spalte - z.rest_spalte);
  zeile_zeichnen(z, z.zeile);
}

/* ------------------------------------------------------------ rolling and duplicating */

/* The entries of line n (blank or "X") set aside: mark "R", line 0. */
void beiseite(Reportzustand& z, int n) {
  for (int i = 1; i <= z.feldanzahl; ++i) {
    std::string& e = feld(z, i);
    const char m = zdesc::entry_mark(e);
    if (zdesc::entry_line(e) != n || (m != ' ' && m != 'X')) continue;
    zdesc::entry_set_position(e, 0, zdesc::entry_column(e));
    zdesc::entry_set_mark(e, 'R');
  }
}

/* The entries set aside onto line n with a blank mark. */
void zurueck_von_beiseite(Reportzustand& z, int n) {
  for (int i = 1; i <= z.feldanzahl; ++i) {
    std::string& e = feld(z, i);
    if (zdesc::entry_mark(e) != 'R') continue;
    zdesc::entry_set_position(e, n, zdesc::entry_column(e));
    zdesc::entry_set_mark(e, ' ');
  }
}

/* Line n takes the text and the fields of line von (one line beside it). */
void zeile_nehmen(Reportzustand& z, int n, int von) {
  // The target's own fields must be gone before those of the other line arrive, or the fields of
  // both lines would end up mixed on line n.
  felder_entfernen(z, n, 0, 999);
  zeile(z, n) = zeile(z, von);
  verschieben(z, von, von, 0, 999, n - von, 0);
  zeile_zeichnen(z, n);
}

void rollen_vorwaerts(Reportzustand& z) {
  if (randzeile(z)) {
    __bell();
    return;
  }
  const int ende = abschnitt_ende(z, z.zeile);
  beiseite(z, ende);
  const std::string gehalten = zeile(z, ende);
  for (int n = ende; n > z.zeile; --n) zeile_nehmen(z, n, n - 1);
  zurueck_von_beiseite(z, z.zeile);
  zeile(z, z.zeile) = gehalten;
  zeile_zeichnen(z, z.zeile);
}

void rollen_rueckwaerts(Reportzustand& z) {
  if (randzeile(z)) {
    __bell();
    return;
  }
  const int ende = abschnitt_ende(z, z.zeile);
  beiseite(z, z.zeile);
  const std::string gehalten = zeile(z, z.zeile);
  for (int n = z.zeile; n < ende; ++n) zeile_nehmen(z, n, n + 1);
  zurueck_von_beiseite(z, ende);
  zeile(z, ende) = gehalten;
  zeile_zeichnen(z, ende);
}

void zeile_duplizieren(Reportzustand& z) {
  if (z.spalte != 1) {
    zshell::fehlermeldung(OEM("Duplizieren nur am Zeilenanfang möglich"));
    return;
  }
  if (randzeile(z)) {
    __bell();
    return;
  }
  const int n = z.zeile + 1;
  // The line below is overwritten, not pushed down, and its fields are removed before the copies
  // are made. The cursor then moves onto the copy, so calling this again continues down the
  // section until its last line, where the bell sounds.
  zeile(z, n) = zeile(z, z.zeile);
  felder_entfernen(z, n, 0, 999);
  z.feldanzahl = zshell::block_kopieren(0, z.zeile, z.zeile, 0, 999, 1, 0, z.feldanzahl,
                                        std::min(z.felder_max, kFelderMax));
  zeile_zeichnen(z, n);
  z.zeile = n;
  ansicht_folgen(z);
}

/* ------------------------------------------------------------ line mode */

/* The character at line n, column c for the neighbour test: a separator
** line is passed over (to the line beyond it); 0 outside the text. */
char nachbar(const Reportzustand& z, int n, int c, int richtung) {
  if (n >= 1 && n <= z.letzte_zeile && z.art[n] == kTrenner) n += richtung;
  if (n < 2 || n > z.letzte_zeile || c < 1 || c > breite(z) || z.art[n] == kTrenner) return 0;
  const std::string& t = zeile(z, n);
  // A stored line may be shorter than the report's width; the part it lacks counts as blank.
  return static_cast<size_t>(c) <= t.size() ? t[static_cast<size_t>(c - 1)] : ' ';
}

bool verbindet(int seite, char c) { return c != 0 && zshell::linie_verbindet(seite, std::string(1, c)) == 1; }

/* One step of line mode in richtung (1 up, 2 down, 3 left, 4 right). */
void linie_ziehen(Reportzustand& z, int richtung) {
  const int n = z.zeile, c = z.spalte;
  // All four neighbours are looked up before the cell is written, and together with the direction
  // they decide which corner, cross or straight piece goes there.
  const bool oben = verbindet(1, nachbar(z, n - 1, c, -1)), unten = verbindet(2, nachbar(z, n + 1, c, 1));
  const bool links = verbindet(3, nachbar(z, n, c - 1, 0)), rechts = verbindet(4, nachbar(z, n, c + 1, 0));
  const std::string& satz = zshell::editor().linienzeichen;
  const int i = zmask::linienzeichen_waehlen(richtung, oben, unten, links, rechts);
  zeile_breit(z, n)[static_cast<size_t>(c - 1)] = satz[static_cast<size_t>(i)];
  spalten_zeichnen(z, n, c, c, false);
  if (richtung == 1 && n > 2) z.zeile = z.art[n - 1] == kTrenner ? std::max(n - 2, 2) : n - 1;
  if (richtung == 2 && n < z.letzte_zeile) z.zeile = z.art[n + 1] == kTrenner ? std::min(n + 2, z.letzte_zeile) : n + 1;
  if (richtung == 3 && c > 1) --z.spalte;
  if (richtung == 4 && c < breite(z)) ++z.spalte;
}

void linienmodus(Reportzustand& z) {
  const std::string a = zshell::meldung(4, "Linienart|Linien einfach oder doppelt ? ");
  // An answer other than "J" or "N" gives 0, and the loop below is not entered.
  int art = a == "J" ? 1 : a == "N" ? 2 : 0;
  namespace key = zolm::key;
  while (art != 0 && endmenue != 1) {
    // Set again on each pass, so a change made with the keys "1" or "2" applies from the next step
    // on.
    zshell::editor().linienzeichen = zmask::linienzeichensatz(art);
    z.linienmodus = art;
    ansicht_folgen(z);
    statuszeile(z);
    cursor_setzen(z);
    std::string t;
    {
      zshell::Zwischenwerte w;
      t = zshell::text(__cget());
    }
    if (endmenue == 1) break;
    // A single character stands for itself, a two-character key becomes 1000 plus its second byte,
    // and anything else, including no input, gives -1 and ends at the bell.
    const int k = t.size() == 1 ? static_cast<unsigned char>(t[0])
                                : t.size() == 2 ? 1000 + static_cast<unsigned char>(t[1]) : -1;
    if (k == key::kUp) linie_ziehen(z, 1);
    else if (k == key::kDown) linie_ziehen(z, 2);
    else if (k == key::kLeft) linie_ziehen(z, 3);
    else if (k == key::kRight) linie_ziehen(z, 4);
    else if (t == "1" || t == "2") art = t[0] - '0';
    else if (k == key::kEscape) art = 0;
    else __bell();
  }
  z.linienmodus = 0;
  statuszeile(z);
}

/* ------------------------------------------------------------ paste */

/* A field entry of the mask designer as a report field entry: the
** defaults for new fields, then file, field, length, decimals and macro
** of the mask entry, its kind when "D" or "H", group change "N". */
std::string aus_maskenfeld(const Reportzustand& z, const std::string& m) {
  const std::string vorgabe = zshell::ohne_blanks(z.vorgabe_art);
  const char art = vorgabe.size() == 1 && std::string("DHZSXIA").find(vorgabe[0]) != std::string::npos ? vorgabe[0] : 'H';
  const char gruppe = z.vorgabe_gruppe.empty() ? 'N' : z.vorgabe_gruppe[0];
  std::string e = zdesc::report_entry_new(zdesc::entry_part(m, 1, 5), art, z.vorgabe_datei, z.vorgabe_feld, gruppe,
                                          z.vorgabe_macro);
  // Both layouts hold these parts with the same lengths but at different positions: file 9 to 16
  // goes to 6 to 13, field 17 to 36 to 14 to 33, macro 61 to 92 to 43 to 74.
  zdesc::entry_set_part(e, 6, 13, zdesc::entry_part(m, 9, 16));
  zdesc::entry_set_part(e, 14, 33, zdesc::entry_part(m, 17, 36));
  zdesc::entry_set_part(e, 34, 36, zdesc::entry_part(m, 37, 39));
  zdesc::entry_set_part(e, 37, 38, zdesc::entry_part(m, 40, 41));
  zdesc::entry_set_part(e, 43, 74, zdesc::entry_part(m, 61, 92));
  const char mart = zdesc::entry_part(m, 44, 44)[0];
  if (mart == 'D' || mart == 'H') zdesc::entry_set_part(e, 39, 39, std::string(1, mart));
  // Replaces the group flag that the defaults put in above.
  zdesc::entry_set_part(e, 40, 40, "N");
  zdesc::entry_set_mark(e, zdesc::entry_mark(m));
  return e;
}

void ablage_lesen(Reportzustand& z) {
  std::string t;
  {
    zshell::Zwischenwerte w;
    t = zshell::text(__get_clipboard(1));
  }
  ablage_einfuegen(z, t);
}

}  // namespace

void sternfelder_entfernen(Reportzustand& z) {
  // The last entry fills the gap, and i does not advance, since the entry moved in may be marked
  // "*" too. The order of the table changes, so an index taken before this call may afterwards
  // point to another entry.
  for (int i = 1; i <= z.feldanzahl;) {
    if (zdesc::entry_mark(feld(z, i)) != '*') {
      ++i;
      continue;
    }
    feld(z, i) = feld(z, z.feldanzahl);
    feld(z, z.feldanzahl) = zdesc::report_entry("");
    --z.feldanzahl;
  }
}

void felder_entfernen(Reportzustand& z, int n, int von, int bis) {
  for (int i = 1; i <= z.feldanzahl; ++i) {
    std::string& e = feld(z, i);
    const char m = zdesc::entry_mark(e);
    const int c = zdesc::entry_column(e);
    // Only entries marked blank or "X" are hit. Those kept for insertion ("D", "L") or set aside
    // ("R") survive, even with the same line and column.
    if (zdesc::entry_line(e) == n && c >= von && c <= bis && (m == ' ' || m == 'X')) zdesc::entry_set_mark(e, '*');
  }
  sternfelder_entfernen(z);
}

// Returns n itself when the next line is a separator or the text ends there.
int abschnitt_ende(const Reportzustand& z, int n) {
  while (n < z.letzte_zeile && z.art[n + 1] != kTrenner) ++n;
  return n;
}

void ueberschreiben(Reportzustand& z, int n, int spalte, const std::string& text) {
  if (spalte < 1 || spalte > breite(z)) return;
  std::string& t = zeile_breit(z, n);
  const size_t p = static_cast<size_t>(spalte - 1);
  // The line never grows: with width 80 and column 76, only the first 5 of 10 characters are
  // written.
  t.replace(p, std::min(text.size(), t.size() - p), text.substr(0, t.size() - p));
}

bool ablage_einfuegen(Reportzustand& z, const std::string& text) {
  zmask::Ablage b;
  if (!zmask::ablage_lesen(text, &b, kTextzeilen, 1000)) {
    __mess_fehler("In der Zwischenablage befinden sich keine Reportdaten.");
    return false;
  }
  int geschrieben = 0;
  for (size_t i = 0; i < b.zeilen.size(); ++i) {
    const int n = z.zeile + static_cast<int>(i);
    // Lines of another kind than the cursor's line, and lines past the end, are left out. The text
    // meant for them is dropped, not moved to the next suitable line.
    if (n > z.letzte_zeile || z.art[n] != z.art[z.zeile]) continue;
    ueberschreiben(z, n, z.spalte, b.zeilen[i]);
    geschrieben = n;
  }
  const bool maske = !b.art.empty() && b.art.back() == '6';
  for (const std::string& f : b.felder) {
    std::string e = zdesc::report_entry(f);
    if (maske) e = aus_maskenfeld(z, e);
    const int n = zdesc::entry_line(e) + z.zeile - 1, c = zdesc::entry_column(e) + z.spalte - 1;
    if (n < z.zeile || n > geschrieben || c < 1 || c > breite(z)) continue;
    zdesc::entry_set_position(e, n, c);
    int ziel = 0;
    // An entry already at this position is replaced, so no second one arises there. Otherwise the
    // field is appended, or left out without a message when the table is full.
    for (int i = 1; i <= z.feldanzahl && ziel == 0; ++i) {
      if (zdesc::entry_line(feld(z, i)) == n && zdesc::entry_column(feld(z, i)) == c) ziel = i;
    }
    if (ziel == 0 && z.feldanzahl < std::min(z.felder_max, kFelderMax)) ziel = ++z.feldanzahl;
    if (ziel != 0) feld(z, ziel) = e;
  }
  // The text changed but the offsets did not, so the redraw must be forced.
  fenster_zeichnen(z, true);
  return true;
}

// The operations are local to this file; the editor reaches them through these function pointers,
// so a new one must be entered here too.
void bearbeiten_eintragen(Dienste& d) {
  d.zeichen_vorher_loeschen = zeichen_vorher_loeschen;
  d.zeichen_loeschen = zeichen_loeschen;
  d.zeile_loeschen = zeile_loeschen;
  d.zeilenrest_loeschen = zeilenrest_loeschen;
  d.zeile_einfuegen = zeile_einfuegen;
  d.zeilenrest_einfuegen = zeilenrest_einfuegen;
  d.rollen_vorwaerts = rollen_vorwaerts;
  d.rollen_rueckwaerts = rollen_rueckwaerts;
  d.zeile_duplizieren = zeile_duplizieren;
  d.linienmodus = linienmodus;
  d.einfuegen_ablage = ablage_lesen;
}

}  // namespace zrep
