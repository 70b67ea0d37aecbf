/*
** The commands of the full-screen macro editor that change the text:
** typing with the wrap at column 80, RETURN, the three deletes and their
** undo, empty lines, marking and the block operations on marked lines,
** the clipboard, the line buffer, the memory message, search and replace.
**
** Every refusal is tested before anything changes: a full text, a line
** that would grow beyond 80 characters, a clipboard text beyond 65534
** characters leave the text as it was.
*/
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "values/zstring.h"
#include "platform/oemtext.h"
#include "workbench/macroedit/kern.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zedit {

namespace {

std::string ohne_blanks_hinten(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Typing and deleting within one line go through here and set both flags; operations that insert,
// join or shift whole lines set only z.geaendert.
void geaendert() {
  Zustand& z = ed();
  z.geaendert = z.zeile_geaendert = true;
}

/* Blanks the text row from column s to its end. */
void reihe_ab_spalte_leeren(int r, int s) {
  if (s <= kBreite) __print_at(r, s, std::string(static_cast<size_t>(kBreite - s + 1), ' ').c_str());
}

/* A character of a word for the wrap: letters, digits, "_" and ".". */
bool wortzeichen(unsigned char c) { return buchstabe_ziffer(c) || c == '_' || c == '.'; }

// Returns true when no line is free; the bell and the message have then been given already, so a
// caller only has to return.
bool voll() {
  if (anzahl() < ed().max) return false;
  glocke();
  meldung(" Keine Zeilen mehr frei ");
  return true;
}

/* The automatic wrap after a character was typed in column 80 in
** overwrite mode. */
void umbruch() {
  Zustand& z = ed();
  if (voll()) return; /* the characters stay in the line */
  std::string s = text(z.akt);
  s.resize(kBreite, ' ');
  size_t teilung;
  const long anfuehrung = std::count(s.begin(), s.end(), '"');
  // An odd number of quotes means that the last one opens a string not yet closed; the line is
  // split at that quote so that the string moves down in one piece.
  if (anfuehrung % 2 == 1) {
    teilung = s.rfind('"');
  } else {
    teilung = kBreite;
    for (size_t i = kBreite; i-- > 0;) {
      if (!wortzeichen(static_cast<unsigned char>(s[i]))) {
        // The split comes right after the last character that is no part of a word. With a blank
        // at index 74 the five characters of columns 76 to 80 move down; if column 80 itself holds
        // such a character, nothing moves and the new line starts out blank.
        teilung = i + 1;
        break;
      }
    }
    /* a line that is one word keeps it: nothing moves */
  }
  const std::string weg = s.substr(teilung);
  s.replace(teilung, std::string::npos, weg.size(), ' ');
  text(z.akt) = s;
  zeile_zeichnen(z.zeile, z.akt);
  zeile_anhaengen(normal(weg));
  // zeile_anhaengen() puts the cursor in column 1, so the column behind the moved characters has
  // to be set after that call: five moved characters give column 6.
  z.spalte = static_cast<int>(weg.size()) + 1;
  spalte_pruefen();
  geaendert();
}

/* The statement `zeilen` inserted before the current line (paste, line
** buffer), after the test of the maximum. */
void zeilen_davor(const std::vector<std::string>& zeilen) {
  Zustand& z = ed();
  // All the lines have to fit or none is inserted; the test stands before the first slot is taken.
  if (anzahl() + static_cast<int>(zeilen.size()) > z.max) {
    glocke();
    meldung(OEM(" Maximale Zeilenanzahl erreicht: Einfügen nicht möglich "));
    return;
  }
  // At the first line vorige() gives 0, and slot_neu_nach(0, ...) then inserts at the head of the
  // text.
  const int davor = vorige(z.akt);
  int nach = davor;
  int erste_neue = 0;
  for (const std::string& t : zeilen) {
    std::string s = t.substr(0, kBreite);
    // Text beyond column 80 is cut, and a shorter line gets one blank at its end, so an empty
    // piece becomes a line of one blank instead of a line without characters.
    if (s.size() < kBreite) s += ' ';
    nach = slot_neu_nach(nach, s);
    if (erste_neue == 0) erste_neue = nach;
  }
  // The row stays as it is while the current line becomes the first inserted one: the block shows
  // from the cursor's row on and the old line follows below it.
  if (erste_neue != 0) z.akt = erste_neue;
  z.spalte = 1;
  ab_reihe_zeichnen(z.zeile);
  z.geaendert = true;
}

}  // namespace

/* ================================================================ typing */

void zeichen_tippen(int c) {
  Zustand& z = ed();
  const char ch = static_cast<char>(c);
  if (z.einfuegen) {
    std::string s = text(z.akt);
    // A full line can take an insertion only by giving up trailing blanks, and only those from the
    // cursor on. 40 characters followed by 40 blanks shrink to 40 with the cursor in column 10; a
    // line with text in column 80 is refused.
    if (s.size() > 79) {
      while (static_cast<int>(s.size()) >= z.spalte && s.back() == ' ') s.pop_back();
      if (s.size() > 79) {
        glocke();
        return;
      }
    }
    // A cursor beyond the end of the text first gets blanks up to the column before it, as
    // insert() needs a position within the string.
    if (static_cast<int>(s.size()) < z.spalte - 1) s.resize(static_cast<size_t>(z.spalte - 1), ' ');
    s.insert(static_cast<size_t>(z.spalte - 1), 1, ch);
    text(z.akt) = s;
    zeile_zeichnen(z.zeile, z.akt);
  } else {
    auffuellen(z.akt, z.spalte);
    text(z.akt)[static_cast<size_t>(z.spalte - 1)] = ch;
    const char t[2] = {ch, 0};
    __print_at(z.zeile, z.spalte, t);
  }
  geaendert();
  /* the text a completion typed through the type-ahead queue completes
  ** nothing again (a template that names a statement would else go on) */
  if (dauer().ergaenzen && !z.aus_vorrat && ch == ' ' && z.spalte > 1) {
    // z.spalte still points at the blank just typed, so vor is the text before it. "PRINT" asks
    // for a completion; a second blank in a row does not, nor does a blank inside a string, where
    // the count of quotes is odd.
    const std::string& s = text(z.akt);
    const std::string vor = s.substr(0, static_cast<size_t>(z.spalte - 1));
    if (vor.back() != ' ' && std::count(vor.begin(), vor.end(), '"') % 2 == 0) syntax_ergaenzen();
  }
  // umbruch() places the cursor itself, or leaves it in column 80 when the text is full, so the
  // advance below is skipped. In insert mode the cursor goes from column 80 to column 1 of the
  // same line.
  if (!z.einfuegen && z.spalte == kBreite) {
    umbruch();
    return;
  }
  ++z.spalte;
  if (z.spalte > kBreite) z.spalte = 1;
  auffuellen(z.akt, z.spalte);
}

void return_taste() {
  Zustand& z = ed();
  if (z.return_modus) {
    cursor_runter();
    z.spalte = 1;
    return;
  }
  // Tested before the line is cut: zeile_anhaengen() would refuse too, but only after the rest had
  // been taken off the line.
  if (voll()) return;
  const std::string s = text(z.akt);
  const size_t c = static_cast<size_t>(z.spalte - 1);
  const std::string rest = c < s.size() ? s.substr(c) : std::string();
  size_t vorne = 0;
  while (vorne < c && vorne < s.size() && s[vorne] == ' ') ++vorne;
  // The new line takes over the indentation, counted no further than the cursor. Splitting "    A
  // = 1 B" in column 11 gives "    B" with the cursor in column 5. If indentation and rest
  // together exceed 80 characters, the indentation is dropped.
  if (vorne + rest.size() > kBreite) vorne = 0;
  text(z.akt) = s.substr(0, std::min(c, s.size())) + " ";
  reihe_ab_spalte_leeren(z.zeile, z.spalte);
  zeile_anhaengen(normal(std::string(vorne, ' ') + rest));
  z.spalte = static_cast<int>(vorne) + 1;
  spalte_pruefen();
  z.geaendert = true;
}

/* ================================================================ deletes */

void zeichen_vorher_loeschen() {
  Zustand& z = ed();
  if (z.spalte == 1) {
    int p = vorige(z.akt);
    // Row 2 is the top text row; joining is refused there even if a line precedes, as the row of
    // that line is not on the screen.
    if (p == 0 || z.zeile == 2) {
      glocke();
      return;
    }
    const std::string vor = ohne_blanks_hinten(text(p));
    const std::string jetzt = text(z.akt);
    /* a line holds at most 80 characters */
    if (vor.size() + jetzt.size() > kBreite) {
      glocke();
      return;
    }
    text(p) = vor + jetzt;
    zeile_zeichnen(z.zeile - 1, p);
    Verweis v(p);
    const int reihe = z.zeile;
    zeile_loeschen();
    // zeile_loeschen() goes on to the following line if there is one, and the cursor has to come
    // back to the joined line one row up. If the last line was deleted, it has already moved
    // there. It also sets column 1, so the column of the seam is set afterwards.
    if (z.akt != p) {
      z.akt = p;
      z.zeile = reihe - 1;
    }
    z.spalte = static_cast<int>(vor.size()) + 1;
    spalte_pruefen();
    z.geaendert = true;
    return;
  }
  std::string s = text(z.akt);
  if (static_cast<int>(s.size()) >= z.spalte - 1) s.erase(static_cast<size_t>(z.spalte - 2), 1);
  // The added blank remains only if the deletion emptied the line: "A" becomes " ", while a longer
  // line just gets one character shorter.
  s += ' ';
  if (s.size() > 1) s.pop_back();
  text(z.akt) = s;
  zeile_zeichnen(z.zeile, z.akt);
  --z.spalte;
  geaendert();
}

void zeichen_loeschen() {
  Zustand& z = ed();
  std::string s = text(z.akt);
  const size_t n = s.size();
  if (static_cast<size_t>(z.spalte) <= n) s.erase(static_cast<size_t>(z.spalte - 1), 1);
  s += ' ';
  // Deleting the last character leaves a blank in its place, so the cursor still stands on a
  // character: "ABC" in column 3 becomes "AB ", in column 2 it becomes "AC".
  if (static_cast<size_t>(z.spalte) < n && s.size() > 1) s.pop_back();
  text(z.akt) = s;
  zeile_zeichnen(z.zeile, z.akt);
  geaendert();
}

void zeilenrest_loeschen() {
  Zustand& z = ed();
  const std::string s = text(z.akt);
  const size_t c = static_cast<size_t>(z.spalte - 1);
  z.geloeschter_rest = c < s.size() ? s.substr(c) : std::string();
  z.rest_da = true;
  text(z.akt) = s.substr(0, std::min(c, s.size())) + " ";
  reihe_ab_spalte_leeren(z.zeile, z.spalte);
  geaendert();
}

void geloeschten_rest_einfuegen() {
  Zustand& z = ed();
  std::string s = text(z.akt);
  const size_t c = static_cast<size_t>(z.spalte - 1);
  if (!z.rest_da) {
    glocke();
    return;
  }
  // The rest goes back only where nothing but blanks would be overwritten, apart from a single
  // last character under the cursor. It stays stored, so it can be inserted several times; what
  // passes column 80 is cut.
  if (c + 1 < s.size() && s.find_first_not_of(' ', c) != std::string::npos) {
    glocke();
    return;
  }
  s = s.substr(0, std::min(c, s.size()));
  s.resize(c, ' ');
  s += z.geloeschter_rest;
  if (s.size() > kBreite) s.resize(kBreite);
  text(z.akt) = s.empty() ? std::string(" ") : s;
  zeile_zeichnen(z.zeile, z.akt);
  geaendert();
}

void zeile_loeschen() {
  Zustand& z = ed();
  Dauer& d = dauer();
  d.geloeschte_zeile = text(z.akt);
  d.zeile_geloescht = true;
  z.spalte = 1;
  z.geaendert = true;
  z.zeile_geaendert = false;
  // The text keeps at least one line: the only one is blanked instead of freed.
  if (anzahl() == 1) {
    text(z.akt) = " ";
    zeile_zeichnen(z.zeile, z.akt);
    return;
  }
  const int weg = z.akt;
  const int n = naechste(weg), p = vorige(weg);
  // The following line moves up into the same row, so scrolling and drawing the bottom row are
  // enough.
  if (n != 0) {
    z.akt = n;
    slot_frei(weg);
    hochschieben(z.zeile, z.zeilen, 1);
    reihe_zeichnen(z.zeilen);
    return;
  }
  z.akt = p;
  slot_frei(weg);
  // The last line is gone and its predecessor becomes current, one row up. In row 2 the
  // predecessor was above the window, so all rows are drawn anew.
  if (z.zeile > 2) {
    --z.zeile;
    ab_reihe_zeichnen(z.zeile + 1);
  } else {
    ab_reihe_zeichnen(2);
  }
}

/* ================================================================ new lines */

int zeile_anhaengen(const std::string& s) {
  Zustand& z = ed();
  if (voll()) return -1;
  geaenderte_zeile_zeichnen();
  z.akt = slot_neu_nach(z.akt, s);
  // In the bottom row the text above scrolls up to make room; elsewhere the rows below the cursor
  // move down. Returns 1, or -1 if the text is full.
  if (z.zeile >= z.zeilen) {
    hochschieben(2, z.zeilen, 1);
  } else {
    ++z.zeile;
    runterschieben(z.zeile, z.zeilen, 1);
  }
  zeile_zeichnen(z.zeile, z.akt);
  z.spalte = 1;
  z.geaendert = true;
  return 1;
}

int zeile_einfuegen(const std::string& s) {
  Zustand& z = ed();
  if (voll()) return -1;
  geaenderte_zeile_zeichnen();
  const int alt = z.akt;
  z.akt = slot_neu_nach(vorige(alt), s);
  // A line inserted before the line where the marking starts becomes the new start and so belongs
  // to the marked block.
  if (z.markieren && z.mark_anf == alt) z.mark_anf = z.akt;
  runterschieben(z.zeile, z.zeilen, 1);
  zeile_zeichnen(z.zeile, z.akt);
  z.spalte = 1;
  z.geaendert = true;
  return 1;
}

void geloeschte_zeile_einfuegen() {
  if (!dauer().zeile_geloescht) {
    glocke();
    meldung(OEM(" Keine gelöschte Zeile vorhanden "));
    return;
  }
  zeile_einfuegen(dauer().geloeschte_zeile);
}

void leerzeile_einfuegen() { zeile_einfuegen(" "); }

/* ================================================================ modes */

void einfuegemodus_umschalten() {
  Zustand& z = ed();
  z.einfuegen = !z.einfuegen;
  if (z.einfuegen) {
    hervorgehoben(1, 1, OEM("Einfügen"));
    __stat_einfg(1);
  } else {
    statuszeile();
  }
}

void returnmodus_umschalten() {
  Zustand& z = ed();
  z.return_modus = !z.return_modus;
  if (z.return_modus) {
    hervorgehoben(1, 72, " RETURN ");
  } else {
    statuszeile();
  }
}

/* ================================================================ marking */

void markieren_umschalten() {
  Zustand& z = ed();
  if (z.markieren) {
    markierung_ende();
    return;
  }
  geaenderte_zeile_zeichnen();
  z.markieren = true;
  z.shift_markierung = false;
  z.mark_anf = z.mark_end = z.akt;
  hervorgehoben(1, 60, " Markieren ");
  zeile_zeichnen(z.zeile, z.akt);
}

void markierung_ende() {
  Zustand& z = ed();
  z.markieren = false;
  z.shift_markierung = false;
  z.mark_anf = z.mark_end = 0;
  statuszeile();
  ab_reihe_zeichnen(2);
}

namespace {

/* The marked lines in text order. */
std::vector<int> markierte() {
  Zustand& z = ed();
  std::vector<int> v;
  int a = z.mark_anf, e = z.mark_end;
  if (a == 0 || e == 0) return v;
  // Marking upwards leaves the start behind the end. Slot numbers say nothing about the order of
  // the text, so the line numbers are compared; only the local copies are swapped.
  if (nummer(a) > nummer(e)) std::swap(a, e);
  for (int s = a; s != 0; s = naechste(s)) {
    v.push_back(s);
    if (s == e) break;
  }
  return v;
}

}  // namespace

// art 0 deletes the marked lines, 1 moves them to the line buffer, 2 moves them to the clipboard
// and 3 copies them there, leaving text and marking alone. Returns 1, or -1 after a refusal.
int markierung_bearbeiten(int art) {
  Zustand& z = ed();
  if (!z.markieren) {
    glocke();
    return -1;
  }
  const std::vector<int> zeilen = markierte();
  const int n = static_cast<int>(zeilen.size());
  std::string clip;
  if (art == 2 || art == 3) {
    // The count runs slightly above the real length, as it starts at 1 and adds CR LF for the last
    // line too: two lines of 10 characters count 25 for a text of 22.
    long laenge = 1;
    for (int i = 0; i < n; ++i) {
      const std::string t = ohne_blanks_hinten(text(zeilen[static_cast<size_t>(i)]));
      laenge += static_cast<long>(t.size()) + 2;
      clip += t;
      if (i + 1 < n) clip += "\r\n";
    }
    if (laenge > 65534) {
      glocke();
      __errmes(OEM("Text ist länger als 65534"));
      stile_aus();
      editor_tastenleiste();
      return -1;
    }
  }
  if (art == 0 || art == 1 || art == 2) {
    if (art == 1) {
      dauer().puffer.clear();
      for (int s : zeilen) dauer().puffer.push_back(text(s));
    }
    int danach = naechste(zeilen.back());
    int davor = vorige(zeilen.front());
    Verweis v1(danach), v2(davor);
    int s = zeilen.front();
    Verweis vs(s);
    for (int i = 0; i < n; ++i) {
      // The successor is read before the slot is freed, as the link is gone with it.
      int weiter = naechste(s);
      Verweis vw(weiter);
      slot_frei(s);
      s = weiter;
    }
    // With every line deleted the chain is reset and one blank line put in, because the code below
    // needs a current line.
    if (anzahl() == 0) {
      zdesc::LineTable& t = *z.t;
      t.next[0] = 0;
      z.letzte = 0;
      danach = slot_neu_nach(0, " ");
    }
    z.akt = danach != 0 ? danach : davor != 0 ? davor : erste();
    z.markieren = false;
    z.shift_markierung = false;
    z.mark_anf = z.mark_end = 0;
    z.zeile = std::clamp(z.zeile, 2, std::min(z.zeilen, nummer(z.akt) + 1));
    z.spalte = std::min(z.spalte, static_cast<int>(text(z.akt).size()));
    z.geaendert = true;
    z.zeile_geaendert = false;
    statuszeile();
    ab_reihe_zeichnen(2);
  }
  if (art == 2 || art == 3) {
    zshell::Zwischenwerte zw;
    __put_clipboard(0, zolm::make_temporary(clip.data(), static_cast<int>(clip.size())));
  }
  return 1;
}

void zeilen_verschieben(int richtung) {
  Zustand& z = ed();
  const std::vector<int> zeilen = markierte();
  // All marked lines are tested before one is shifted. To the right column 80 has to be free, to
  // the left column 1; one line that fails stops the whole block.
  for (int s : zeilen) {
    const std::string& t = text(s);
    if (richtung > 0 && t.size() >= kBreite && t[kBreite - 1] != ' ') {
      glocke();
      return;
    }
    if (richtung < 0 && !t.empty() && t[0] != ' ') {
      glocke();
      return;
    }
  }
  for (int s : zeilen) {
    std::string t = text(s);
    if (richtung > 0) {
      t.insert(0, 1, ' ');
      if (t.size() > kBreite) t.resize(kBreite);
    } else {
      t.erase(0, 1);
      t = normal(t);
    }
    text(s) = t;
  }
  ab_reihe_zeichnen(2);
  z.geaendert = true;
}

/* ================================================================ clipboard, line buffer */

void einfuegen_clipboard() {
  std::string t;
  {
    zshell::Zwischenwerte zw;
    STRING c = __get_clipboard(0);
    if (c && c->p && c->len > 0) t.assign(c->p, static_cast<size_t>(c->len));
  }
  if (t.empty()) {
    glocke();
    meldung(" Keine Daten im Clipboard ");
    return;
  }
  std::vector<std::string> zeilen;
  size_t a = 0;
  // Only CR LF separates lines. A text that ends with it yields one more, empty piece: "A", CR LF,
  // "B", CR LF inserts three lines, the last of them blank.
  for (;;) {
    const size_t e = t.find("\r\n", a);
    zeilen.push_back(t.substr(a, e == std::string::npos ? std::string::npos : e - a));
    if (e == std::string::npos) break;
    a = e + 2;
  }
  zeilen_davor(zeilen);
}

void puffer_einfuegen() {
  if (dauer().puffer.empty()) {
    glocke();
    meldung(" Keine Zeilen gespeichert ");
    return;
  }
  // The buffer keeps its lines and can be inserted again; markierung_bearbeiten(1) replaces its
  // contents.
  zeilen_davor(dauer().puffer);
}

void speicher_anzeigen() {
  const int n = anzahl();
  meldung(OEM("Speicherbelegung|Macro-Länge: ") + std::to_string(n) + " / Freie Zeilen: " +
          std::to_string(ed().max - n) + " / Markierte Zeilen: " + std::to_string(dauer().puffer.size()));
}

/* ================================================================ search and replace */

namespace {

size_t finden(const std::string& zeile, size_t ab) {
  const Zustand& z = ed();
  if (ab > zeile.size()) return std::string::npos;
  return (z.exakt ? zeile : zshell::gross(zeile)).find(z.suchtext, ab);
}

}  // namespace

int suchen() {
  Zustand& z = ed();
  if (z.suchtext.empty()) return -1;
  int s = z.akt;
  size_t p = std::string::npos;
  int k = 0;
  // Index z.spalte is the character behind the cursor, so a repeated search goes on to the next
  // hit. Callers that want a hit under the cursor to count lower z.spalte by one first.
  if (z.spalte < static_cast<int>(text(s).size())) p = finden(text(s), static_cast<size_t>(std::max(0, z.spalte)));
  while (p == std::string::npos) {
    s = naechste(s);
    if (s == 0) {
      z.spalte = std::max(1, z.spalte);
      meldung("\"" + z.suchtext + "\" nicht gefunden");
      return -1;
    }
    ++k;
    p = finden(text(s), 0);
  }
  geaenderte_zeile_zeichnen();
  if (k > 0) {
    z.akt = s;
    if (z.zeile + k <= z.zeilen) {
      // The hit goes to the third row from the bottom and the text scrolls by the difference. With
      // 24 as the last row, the cursor in row 20 and a hit 10 lines on, the target is row 22, the
      // scroll 8 rows, and rows 17 to 24 are drawn.
      z.zeile += k;
    } else if (k <= 20) {
      const int ziel = std::max(2, z.zeilen - 2);
      const int schub = z.zeile + k - ziel;
      z.zeile = ziel;
      if (schub < z.zeilen - 1) {
        hochschieben(2, z.zeilen, schub);
        ab_reihe_zeichnen(z.zeilen - schub + 1);
      } else {
        ab_reihe_zeichnen(2);
      }
    } else {
      // A distant hit is shown in row 11, or higher if too few lines precede it.
      z.zeile = std::min({11, nummer(s) + 1, z.zeilen});
      ab_reihe_zeichnen(2);
    }
  }
  z.spalte = static_cast<int>(p) + 1;
  hervorgehoben(z.zeile, z.spalte, text(z.akt).substr(p, z.suchtext.size()));
  z.zeile_geaendert = true; /* the highlight goes when the cursor leaves */
  if (z.ersetz_modus) return ersetzen();
  return 0;
}

int ersetzen() {
  Zustand& z = ed();
  const std::string& ersatz = dauer().ersetztext;
  std::string s = text(z.akt);
  const size_t p = static_cast<size_t>(z.spalte - 1);
  // The cursor has to stand on the first character of the hit, where suchen() puts it. A line of
  // 78 characters with 3 replaced by 6 would reach 81 and brings up the question: a negative
  // answer ends a series, 0 skips this hit, any other cuts the line at column 80.
  if (s.size() - z.suchtext.size() + ersatz.size() > kBreite) {
    const int a = zshell::frage(std::string(z.zeile <= 10 ? "/12" : "/01") +
                                "Zeile wird zu lang. Zeilenrest abschneiden");
    stile_aus();
    editor_tastenleiste();
    if (a < 0) return -1;
    if (a == 0) return 0;
  }
  s = s.substr(0, p) + ersatz + (p + z.suchtext.size() < s.size() ? s.substr(p + z.suchtext.size()) : "");
  if (s.size() > kBreite) s.resize(kBreite);
  if (s.empty()) s = " ";
  text(z.akt) = s;
  zeile_zeichnen(z.zeile, z.akt);
  if (!ersatz.empty()) hervorgehoben(z.zeile, z.spalte, s.substr(p, ersatz.size()));
  // The cursor ends on the last character of the replacement, so the next search starts behind it.
  // Replacing "A" by "AA" therefore does not find its own result again.
  if (!ersatz.empty()) z.spalte = std::clamp(z.spalte + static_cast<int>(ersatz.size()) - 1, 1, kBreite);
  spalte_pruefen();
  geaendert();
  return 0;
}

void suchen_befehl() {
  Zustand& z = ed();
  if (z.suchtext.empty()) {
    glocke();
    meldung(" Kein Such-Argument definiert ");
    return;
  }
  z.ersetz_modus = false;
  suchen();
}

void ersetzen_1x() {
  Zustand& z = ed();
  if (z.suchtext.empty()) {
    glocke();
    meldung(" Kein Such-Argument definiert ");
    return;
  }
  z.ersetz_modus = true;
  --z.spalte;
  suchen();
  z.ersetz_modus = false;
  z.spalte = std::max(1, z.spalte);
}

void suchtext_dialog() {
  Zustand& z = ed();
  // The dialog works on copies; unless it returns 1, the search settings stay as they were.
  std::string s = z.suchtext, r = dauer().ersetztext, n, g = z.exakt ? "1" : "0";
  const int ok = zshell::suchen_ersetzen(s, r, n, g);
  stile_aus();
  editor_tastenleiste();
  if (ok != 1) return;
  z.suchtext = ohne_blanks_hinten(s).substr(0, 50);
  dauer().ersetztext = ohne_blanks_hinten(r).substr(0, 50);
  // An empty or non-numeric count gives 0 from atoi() and is raised to one replacement.
  z.such_anzahl = std::max(1, std::atoi(n.c_str()));
  z.exakt = g == "1";
  if (z.suchtext.empty()) return;
  if (!dauer().ersetztext.empty()) {
    z.ersetz_modus = true;
    // Lowered once, before the loop: only the first search may hit under the cursor, the later
    // ones have to go on behind the last replacement.
    --z.spalte;
    for (int i = 0; i < z.such_anzahl; ++i) {
      if (suchen() == -1) break;
    }
    z.ersetz_modus = false;
    z.spalte = std::max(1, z.spalte);
  } else {
    z.ersetz_modus = false;
    suchen();
  }
}

}  // namespace zedit
