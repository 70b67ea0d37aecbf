/*
** Field pictures: the extent scans, the picture checks, the field list and
** the lookup of a field's AT text by its position.
*/
#include "workbench/maskdesign/feldbild.h"

#include <algorithm>
#include <array>
#include <string>

#include "workbench/maskdesign/attext.h"

namespace zmask {

namespace {

// Works out from one row of the mask grid where a field picture starts and ends, whether it is
// well formed, and which AT text belongs to it. Everything passes through the shared
// Maskenzustand: pruef_zeile and pruef_spalte give the scan position, and a successful check moves
// pruef_spalte behind the field. feld_eintragen depends on that move, taking scan_anfang and the
// new column as the field's limits. feld_suchen instead needs pruef_spalte still on the field's
// first column.
constexpr std::array<bool, 256> stopper_tabelle() {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c) {
    const bool buchstabe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    t[static_cast<size_t>(c)] = buchstabe || (c >= '0' && c <= '9') || c <= 32 || c >= 128;
  }
  return t;
}
constexpr std::array<bool, 256> kStopper = stopper_tabelle();

/* The row of the scan and the character at a 1-based column of it (0 past
** its end). */
const std::string& zeile(const Maskenzustand& z) {
  // Static because the function returns a reference; a row number outside 1 to kZeilenFeld reads
  // as an empty row, so the scan loops end at once.
  static const std::string leer;
  return z.pruef_zeile >= 1 && z.pruef_zeile <= kZeilenFeld ? z.maskenzeile[z.pruef_zeile] : leer;
}
char zeichen(const std::string& r, int spalte) {
  return spalte >= 1 && static_cast<size_t>(spalte) <= r.size() ? r[static_cast<size_t>(spalte - 1)] : '\0';
}
int laenge(const std::string& r) { return static_cast<int>(r.size()); }
bool ist(char c, const char* menge) { return c != '\0' && std::string_view(menge).find(c) != std::string_view::npos; }
char punkt(const Maskenzustand& z) { return z.dezimalpunkt.empty() ? ',' : z.dezimalpunkt[0]; }

/* Steps feld_ende back onto the last format character of the run (never
** before its first column). */
void ende_zurueck(Maskenzustand& z, const std::string& r, const char* formate) {
  while (z.feld_ende > z.feld_anfang && !ist(zeichen(r, z.feld_ende), formate)) --z.feld_ende;
}

}  // namespace

bool stopper(unsigned char c) { return kStopper[c]; }

void alpha_ausdehnung(Maskenzustand& z) {
  const std::string& r = zeile(z);
  z.feld_anfang = z.feld_ende = z.pruef_spalte;
  z.feldlaenge = 1;
  for (int c = z.pruef_spalte + 1; c <= laenge(r); ++c) {
    const char ch = zeichen(r, c);
    if (ch == '&') {
      z.feld_ende = c;
      ++z.feldlaenge;
    } else if (stopper(static_cast<unsigned char>(ch)) || ist(ch, "^$#")) {
      break;
    } else {
      // A literal extends the field only provisionally: in "&&-&&, " the comma moves feld_ende to
      // 6, the blank ends the loop and ende_zurueck returns it to 5. feldlaenge counts format
      // characters alone, here 4.
      z.feld_ende = c;
    }
  }
  ende_zurueck(z, r, "&");
}

void zahl_ausdehnung(Maskenzustand& z) {
  const std::string& r = zeile(z);
  z.feld_anfang = z.feld_ende = z.pruef_spalte;
  z.feldlaenge = 1;
  bool dezimal = false;
  for (int c = z.pruef_spalte + 1; c <= laenge(r); ++c) {
    const char ch = zeichen(r, c);
    if (ist(ch, "#$")) {
      z.feld_ende = c;
      ++z.feldlaenge;
      // Digits count as decimals only after the point: "##,##" with a decimal comma gives
      // feldlaenge 4 and adds 2 here.
      if (dezimal) ++z.feldnachkomma;
    } else if (stopper(static_cast<unsigned char>(ch)) || ist(ch, "^&")) {
      break;
    } else {
      z.feld_ende = c;
      if (ch == punkt(z)) dezimal = true;
    }
  }
  ende_zurueck(z, r, "#$");
}

void datum_ausdehnung(Maskenzustand& z) {
  const std::string& r = zeile(z);
  z.feld_anfang = z.feld_ende = z.pruef_spalte;
  z.feldlaenge = 1;
  for (int c = z.pruef_spalte + 1; c <= laenge(r); ++c) {
    const char ch = zeichen(r, c);
    if (ch == '^') {
      z.feld_ende = c;
      ++z.feldlaenge;
    } else if (ch == '.') {
      z.feld_ende = c;
    } else {
      break;
    }
  }
  ende_zurueck(z, r, "^");
}

void alpha_pruefen(Maskenzustand& z) {
  alpha_ausdehnung(z);
  z.pruef_spalte = z.feld_ende + 1;
}

void zahl_pruefen(Maskenzustand& z) {
  const std::string& r = zeile(z);
  const int c0 = z.pruef_spalte;
  bool punkt_gesehen = false;
  // Further "$" may follow only a leading "$", and only until the first "#": "$$#" passes, "#$"
  // and "$#$" fail.
  bool dollar_erlaubt = zeichen(r, c0) == '$';
  for (int c = c0 + 1; c <= laenge(r); ++c) {
    const char ch = zeichen(r, c);
    if (ch == punkt(z)) {
      if (punkt_gesehen) {
        z.pruef_fehler = 1; /* two decimal points */
        return;
      }
      punkt_gesehen = true;
    } else if (ch == '#') {
      dollar_erlaubt = false;
    } else if (ch == '$') {
      if (!dollar_erlaubt) {
        z.pruef_fehler = 1; /* "$" after "#" */
        return;
      }
    } else if (stopper(static_cast<unsigned char>(ch)) || ist(ch, "^&")) {
      // This is the column of the ending character itself, so trailing literals stay inside the
      // field, whereas alpha_pruefen leaves them out.
      z.pruef_spalte = c;
      return;
    }
  }
  z.pruef_spalte = std::max(laenge(r), c0) + 1;
}

void datum_pruefen(Maskenzustand& z) {
  const std::string& r = zeile(z);
  const int c0 = z.pruef_spalte;
  auto bild_ab = [&](std::string_view bild) {
    // Clamped before the cast so that a column below 1 cannot wrap round. The size test has to
    // come before compare, which throws when its start lies past the end of the string.
    const size_t p = static_cast<size_t>(std::max(c0, 1) - 1);
    return c0 >= 1 && r.size() >= p + bild.size() && r.compare(p, bild.size(), bild) == 0;
  };
  // The picture must not run on into another "^": "^^.^^.^^^" begins like the short form but is
  // refused for its ninth column. At the row's end zeichen gives 0, which passes.
  if (bild_ab("^^.^^.^^^^") && zeichen(r, c0 + 10) != '^') {
    z.pruef_spalte = c0 + 10;
  } else if (bild_ab("^^.^^.^^") && zeichen(r, c0 + 8) != '^') {
    z.pruef_spalte = c0 + 8;
  } else {
    z.pruef_fehler = 1;
  }
}

bool feld_eintragen(Maskenzustand& z) {
  if (z.feldliste_anzahl >= std::min(z.felder_max, kFelderMax)) {
    maskenfelder_max_meldung(z);
    return false;
  }
  // The field covers scan_anfang up to but not including pruef_spalte: with 5 and 8 the cursor
  // counts in columns 5 to 7. The entry is not yet added, hence the + 1.
  if (z.pruef_voll == 0 && z.cursor_zeile == z.pruef_zeile && z.scan_anfang <= z.cursor_spalte &&
      z.cursor_spalte < z.pruef_spalte) {
    z.feldliste_aktuell = z.feldliste_anzahl + 1;
  }
  ++z.feldliste_anzahl;
  z.feldliste_zeile[z.feldliste_anzahl] = z.pruef_zeile;
  z.feldliste_spalte[z.feldliste_anzahl] = z.scan_anfang;
  return true;
}

bool feld_suchen(Maskenzustand& z) {
  const std::string position = at_position(z.pruef_zeile, z.pruef_spalte);
  z.akt_feld = 0;
  for (int n = 1; n <= std::min(z.feldanzahl, kFelderMax); ++n) {
    std::string& t = z.at_texte[n];
    if (t.compare(0, 5, position) != 0 || ist(at_mark(t), "DL*")) continue;
    // t refers into at_texte, so the table entry itself loses its mark, and the copy taken next
    // already carries the cleared one.
    at_set_mark(t, ' ');
    z.akt_at_text = t;
    z.akt_feld = n;
    break;
  }
  if (z.akt_feld == 0) {
    if (!feld_anhaengen(z, position, feldvorgaben())) return false;
    z.akt_feld = z.feldanzahl;
  }
  at_entpacken(z);
  return true;
}

}  // namespace zmask
