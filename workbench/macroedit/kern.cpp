/*
** The core of the full-screen macro editor: the text model over the
** caller's line table, the screen (status line, text rows, end marker),
** the start, the main loop with its ends, the cursor movements, the mouse
** and the scroll bar.
*/
#include "workbench/macroedit/kern.h"

#include <algorithm>
#include <cstdio>

#include "core/drawlist.h"
#include "core/keycodes.h"
#include "core/keys.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "platform/oemtext.h"
#include "workbench/macrocomp/compiler.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zedit {

namespace key = zolm::key;

// The single editor state. Its `t` points at the caller's line table only from fullscreen_editor
// until beenden clears it, so text(), anzahl() and the slot functions work only in that span.
Zustand& ed() {
  static Zustand z;
  return z;
}

// What outlives a call: the formatter's indentation widths, the key table and the first-call mark.
Dauer& dauer() {
  static Dauer d;
  return d;
}

Auswahl& auswahl() {
  static Auswahl a;
  return a;
}

const std::vector<std::string>& zeilenpuffer() { return dauer().puffer; }

/* ================================================================ text model */

std::string& text(int slot) { return ed().t->line[slot]; }

int anzahl() { return ed().t->count; }

// The line number comes from walking the chain, because slot numbers say nothing about text order.
// A slot that is not in the chain gives the line count plus one.
int nummer(int slot) {
  int n = 1;
  for (int s = erste(); s != 0 && s != slot; s = naechste(s)) ++n;
  return n;
}

// A number past the end gives the last slot, one below 1 the first.
int slot_von(int n) {
  int s = erste();
  for (int i = 1; i < n && naechste(s) != 0; ++i) s = naechste(s);
  return s;
}

// Slot 0 is the head of the chain, so `nach` 0 inserts before the first line. New lines take slot
// count + 1, which the caller must have room for. With lines in slots 1, 2, 3, inserting after 1
// gives the order 1, 4, 2, 3.
int slot_neu_nach(int nach, const std::string& s) {
  Zustand& z = ed();
  zdesc::LineTable& t = *z.t;
  const int neu = ++t.count;
  t.line[neu] = s;
  const int danach = t.next[nach];
  t.prev[neu] = nach;
  t.next[neu] = danach;
  t.next[nach] = neu;
  if (danach != 0) {
    t.prev[danach] = neu;
  } else {
    z.letzte = neu;
  }
  return neu;
}

/* Every slot number the editor and its running operations hold that
** names `von` names `nach` afterwards. */
static void umlenken(int von, int nach) {
  Zustand& z = ed();
  for (int* v : {&z.akt, &z.letzte, &z.mark_anf, &z.mark_end}) {
    if (*v == von) *v = nach;
  }
  // Running operations register the addresses of their own slot variables here, so that a deletion
  // in between does not leave them on a slot that has moved.
  for (int* v : z.verweise) {
    if (*v == von) *v = nach;
  }
}

// Slots stay dense from 1 to count: the highest slot moves into the gap. Freeing slot 2 of 4
// copies slot 4 to 2, and whoever held 4 then holds 2. Holders of the freed slot itself are not
// redirected; they must be moved off it first.
void slot_frei(int slot) {
  Zustand& z = ed();
  zdesc::LineTable& t = *z.t;
  const int p = t.prev[slot], n = t.next[slot];
  // Unlinking comes before the move: if the highest slot is a neighbour of the freed one, its
  // links must already be mended when they are copied.
  t.next[p] = n;
  if (n != 0) {
    t.prev[n] = p;
  } else {
    z.letzte = p;
  }
  const int h = t.count;
  if (h != slot) {
    t.line[slot] = t.line[h];
    t.next[slot] = t.next[h];
    t.prev[slot] = t.prev[h];
    t.next[t.prev[h]] = slot;
    if (t.next[h] != 0) t.prev[t.next[h]] = slot;
    umlenken(h, slot);
  }
  t.line[h].clear();
  t.next[h] = t.prev[h] = 0;
  --t.count;
}

bool markiert(int slot) {
  Zustand& z = ed();
  if (!z.markieren || z.mark_anf == 0) return false;
  // Compared by line number, since slot order is not text order. Both ends belong to the marking,
  // whichever comes first.
  const int a = nummer(z.mark_anf), e = nummer(z.mark_end), n = nummer(slot);
  return n >= std::min(a, e) && n <= std::max(a, e);
}

// Gives the stored form of a line: trailing blanks reduced to a single one, none when the text
// fills kBreite. "AB   " becomes "AB " and an empty line " ", so a line is never empty and the
// cursor can stand behind its last character.
std::string normal(std::string s) {
  if (s.size() > kBreite) s.resize(kBreite);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (s.size() < kBreite) s += ' ';
  return s;
}

// Only lengthens, never cuts, and not beyond kBreite.
void auffuellen(int slot, int n) {
  std::string& s = text(slot);
  n = std::min(n, kBreite);
  if (static_cast<int>(s.size()) < n) s.resize(static_cast<size_t>(n), ' ');
}

// Unlike the word test of the colouring, "_", "$" and "%" do not count here, so the word movements
// stop inside GEN_UNIX.
bool buchstabe_ziffer(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  /* the umlauts and sharp s of code page 850 */
  return c == 0x84 || c == 0x94 || c == 0x81 || c == 0x8E || c == 0x99 || c == 0x9A || c == 0xE1;
}

/* ================================================================ screen */

namespace {

/* The run time's text output state for the editor's text: the standard
** colour pair and the chosen font. */
void text_farben() {
  __wfarb(1);
  // zeile_anzeigen skips the colouring while this is set, so it has to be cleared before ordinary
  // rows are drawn.
  zolm::tz.markiert = 0;
}

void schreiben(int r, int s, const std::string& t) {
  if (!t.empty()) __print_at(r, s, t.c_str());
}

// Padding to the full width overwrites whatever a longer line left in the row.
std::string auf80(const std::string& s) {
  std::string t = s.substr(0, kBreite);
  t.resize(kBreite, ' ');
  return t;
}

}  // namespace

void stile_aus() {
  zolm::tz.markiert = 0;
  zolm::tz.ueberschrift = 0;
  if (ed().aktiv) zolm::tz.font = ed().fett ? 3 : 1;
  text_farben();
}

void hervorgehoben(int r, int s, const std::string& t) {
  __wfarb(3);
  zolm::tz.markiert = 1;
  schreiben(r, s, t);
  text_farben();
}

void zeile_zeichnen(int r, int slot) {
  // Row 1 belongs to the status line; text rows run from 2 to `zeilen`.
  if (r < 2 || r > ed().zeilen) return;
  const std::string t = auf80(text(slot));
  if (markiert(slot)) {
    hervorgehoben(r, 1, t);
  } else {
    text_farben();
    zeile_anzeigen(r, 1, t, slot);
  }
}

void endemarke(int r) {
  if (r < 2 || r > ed().zeilen) return;
  text_farben();
  schreiben(r, 1, std::string(kBreite, '-'));
}

static void leere_reihe(int r) {
  text_farben();
  schreiben(r, 1, std::string(kBreite, ' '));
}

/* The slot shown in row r, 0 when the row lies after the text; -1 when it
** lies before it. */
static int slot_in_reihe(int r) {
  Zustand& z = ed();
  int s = z.akt;
  for (int i = z.zeile; i < r && s != 0; ++i) s = naechste(s);
  for (int i = z.zeile; i > r && s > 0; --i) s = vorige(s) != 0 ? vorige(s) : -1;
  return s;
}

void reihe_zeichnen(int r) {
  Zustand& z = ed();
  if (r < 2 || r > z.zeilen) return;
  const int s = slot_in_reihe(r);
  if (s > 0) {
    zeile_zeichnen(r, s);
    return;
  }
  // The marker goes only into the first row behind the text; rows further down are blank.
  if (s == 0 && (r == 2 || slot_in_reihe(r - 1) > 0)) {
    endemarke(r);
  } else {
    leere_reihe(r);
  }
}

void ab_reihe_zeichnen(int r) {
  Zustand& z = ed();
  if (r < 2) r = 2;
  // From here `s` is a state as well as a slot: positive is the line to draw, -2 means the end
  // marker is due, anything else leaves the row blank. The chain is thus followed once instead of
  // being searched again for each row.
  int s = slot_in_reihe(r);
  if (s == 0 && r > 2 && slot_in_reihe(r - 1) > 0) s = -2;
  for (int i = r; i <= z.zeilen; ++i) {
    if (s > 0) {
      zeile_zeichnen(i, s);
      s = naechste(s);
      if (s == 0) s = -2; /* the marker goes next */
    } else if (s == -2) {
      endemarke(i);
      s = 0;
    } else {
      leere_reihe(i);
    }
  }
}

// Rows count from 1 here and from 0 in the scroll call, so rows 2 to 25 are passed as 1 to 24.
void hochschieben(int von, int bis, int n) { __scroll_up(n, von - 1, bis - 1, 0, kBreite - 1); }

void runterschieben(int von, int bis, int n) { __scroll_down(n, von - 1, bis - 1, 0, kBreite - 1); }

void statuszeile() {
  Zustand& z = ed();
  text_farben();
  schreiben(1, 1, std::string(kBreite, ' '));
  __stat_einfg(z.einfuegen ? 1 : 0);
  std::string t = " " + z.titel + " ";
  if (t.size() > 40) t.resize(40);
  // Centred on column 40: a title of 10 characters with its blanks starts at column 35.
  hervorgehoben(1, 40 - static_cast<int>(t.size()) / 2, t);
  // mausklick tests fixed column ranges for these three fields, so moving one means changing the
  // ranges there too.
  if (z.einfuegen) hervorgehoben(1, 1, OEM("Einfügen"));
  if (z.markieren) hervorgehoben(1, 60, " Markieren ");
  if (z.return_modus) hervorgehoben(1, 72, " RETURN ");
  // No line or column is -1, so the next status_aktualisieren writes both numbers again.
  z.gezeigte_nr = -1;
  z.gezeigte_spalte = -1;
}

void status_aktualisieren() {
  Zustand& z = ed();
  const int n = nummer(z.akt);
  if (n != z.gezeigte_nr || n == 1) {
    std::string t = " " + std::to_string(n) + " ";
    // The fixed minimum width lets a shorter number cover a longer one, as when 100 is followed by
    // 99.
    t.resize(std::max<size_t>(6, t.size()), ' ');
    hervorgehoben(1, 11, t);
    z.gezeigte_nr = n;
    if (z.rollbalken) {
      zolm::vscroll_zeilen = std::max(1, anzahl());
      __vscroll(n);
    }
  }
  if (z.spalte != z.gezeigte_spalte) {
    std::string t = (z.spalte < 10 ? "  " : " ") + std::to_string(z.spalte) + " ";
    t.resize(std::max<size_t>(4, t.size()), ' ');
    hervorgehoben(1, 18, t);
    z.gezeigte_spalte = z.spalte;
  }
}

void glocke() { __bell(); }

void meldung(const std::string& t) {
  zshell::meldung(1, t);
  // The message may leave its own styles and key bar behind, so the editor's are put back.
  stile_aus();
  editor_tastenleiste();
}

bool caller_macro(int n) {
  // Without a table, with an index outside 1 to 43 or with an entry that is not positive, nothing
  // is called and the result is false.
  if (!__fsmac || !fsfunkma || n < 1 || n > 43 || fsfunkma[n] <= 0) return false;
  __fsmac(fsfunkma[n]);
  return true;
}

/* ================================================================ cursor */

void spalte_pruefen() {
  Zustand& z = ed();
  z.spalte = std::clamp(z.spalte, 1, kBreite);
  // The line is padded up to the cursor, so the cursor column always names an existing character.
  // The main loop relies on this before each key.
  auffuellen(z.akt, z.spalte);
}

/* The wanted column on the new line: at most its length. */
static void wunschspalte() {
  Zustand& z = ed();
  // `wunsch` itself is left alone, so crossing a short line does not lose the column: with 40
  // wanted, a line of 12 gives 12 and a following one of 60 gives 40 again.
  z.spalte = std::max(1, std::min(z.wunsch, static_cast<int>(text(z.akt).size())));
}

/* A line left after in-place editing gets its colours again. */
void geaenderte_zeile_zeichnen() {
  // Draws `akt` into row `zeile`, so it has to run before a movement changes either of them.
  Zustand& z = ed();
  if (!z.zeile_geaendert) return;
  z.zeile_geaendert = false;
  if (z.markieren && z.akt == z.mark_end) return;
  zeile_zeichnen(z.zeile, z.akt);
}

void cursor_runter() {
  Zustand& z = ed();
  geaenderte_zeile_zeichnen();
  const int n = naechste(z.akt);
  if (n == 0) {
    glocke();
    // On the last line in the bottom row the text moves up by one to bring the end marker into
    // view; the cursor stays on its line, one row higher.
    if (z.zeile == z.zeilen && z.zeilen > 2) {
      hochschieben(2, z.zeilen, 1);
      endemarke(z.zeilen);
      --z.zeile;
    }
    return;
  }
  const int alt = z.akt;
  const bool schrumpft = z.markieren && alt != z.mark_end;
  if (z.markieren) {
    if (schrumpft) {
      z.mark_anf = n;
    } else {
      z.mark_end = n;
    }
  }
  z.akt = n;
  const bool geschoben = z.zeile == z.zeilen;
  if (geschoben) {
    hochschieben(2, z.zeilen, 1);
  } else {
    ++z.zeile;
  }
  // Whether the screen scrolled or the cursor went down, the line just left is now one row above.
  if (schrumpft) zeile_zeichnen(z.zeile - 1, alt);
  if (z.markieren || geschoben) zeile_zeichnen(z.zeile, n);
}

void cursor_hoch() {
  Zustand& z = ed();
  geaenderte_zeile_zeichnen();
  const int v = vorige(z.akt);
  if (v == 0) {
    glocke();
    return;
  }
  const int alt = z.akt;
  const bool schrumpft = z.markieren && alt != z.mark_anf;
  if (z.markieren) {
    if (schrumpft) {
      z.mark_end = v;
    } else {
      z.mark_anf = v;
    }
  }
  z.akt = v;
  const bool geschoben = z.zeile == 2;
  if (geschoben) {
    runterschieben(2, z.zeilen, 1);
  } else {
    --z.zeile;
  }
  if (schrumpft) zeile_zeichnen(z.zeile + 1, alt);
  if (z.markieren || geschoben) zeile_zeichnen(z.zeile, v);
}

void seite_runter() {
  Zustand& z = ed();
  const int unten = slot_in_reihe(z.zeilen);
  const int darunter = unten > 0 ? naechste(unten) : 0;
  // While marking, or with no line below the screen, ten single steps are taken, because
  // cursor_runter keeps the mark ends and the end marker right.
  if (z.markieren || darunter == 0) {
    for (int i = 0; i < 10; ++i) {
      if (naechste(z.akt) == 0) {
        if (z.markieren) {
          meldung(" Macro-Ende ");
        } else {
          cursor_runter();
        }
        break;
      }
      cursor_runter();
    }
    return;
  }
  geaenderte_zeile_zeichnen();
  // Counts the lines below the screen, at most 10. The screen and `akt` both advance by that
  // number, so the cursor row stays the same. With 3 lines left, only the lowest 3 rows are drawn.
  int n = 1;
  for (int s = naechste(darunter); s != 0 && n < 10; s = naechste(s)) ++n;
  hochschieben(2, z.zeilen, n);
  int s = darunter;
  for (int r = z.zeilen - n + 1; r <= z.zeilen; ++r, s = naechste(s)) zeile_zeichnen(r, s);
  for (int i = 0; i < n; ++i) z.akt = naechste(z.akt);
}

void seite_hoch() {
  Zustand& z = ed();
  const int oben = slot_in_reihe(2);
  const int darueber = oben > 0 ? vorige(oben) : 0;
  if (z.markieren || darueber == 0) {
    for (int i = 0; i < 10; ++i) {
      if (vorige(z.akt) == 0) {
        cursor_hoch();
        break;
      }
      cursor_hoch();
    }
    return;
  }
  geaenderte_zeile_zeichnen();
  int n = 1;
  for (int s = vorige(darueber); s != 0 && n < 10; s = vorige(s)) ++n;
  runterschieben(2, z.zeilen, n);
  int s = darueber;
  // Filled from row n + 1 upwards, because the chain is followed backwards from the line nearest
  // the old top row.
  for (int r = n + 1; r >= 2; --r, s = vorige(s)) zeile_zeichnen(r, s);
  for (int i = 0; i < n; ++i) z.akt = vorige(z.akt);
}

void cursor_rechts() {
  Zustand& z = ed();
  std::string& s = text(z.akt);
  if (z.spalte < static_cast<int>(s.size())) {
    ++z.spalte;
  } else if (z.spalte < kBreite) {
    // Stepping past the end of the line makes it longer by a blank, up to kBreite.
    s += ' ';
    ++z.spalte;
  }
}

void cursor_links() {
  Zustand& z = ed();
  if (z.spalte > 1) --z.spalte;
}

void wort_rechts() {
  Zustand& z = ed();
  const std::string& s = text(z.akt);
  const int n = static_cast<int>(s.size());
  // Skips the rest of the word, then the gap, and stops at the last character at the latest. In
  // "IF A=1 " the cursor goes from column 1 to 4.
  int i = z.spalte - 1;
  while (i < n - 1 && buchstabe_ziffer(static_cast<unsigned char>(s[static_cast<size_t>(i)]))) ++i;
  while (i < n - 1 && !buchstabe_ziffer(static_cast<unsigned char>(s[static_cast<size_t>(i)]))) ++i;
  z.spalte = i + 1;
}

void wort_links() {
  Zustand& z = ed();
  const std::string& s = text(z.akt);
  auto wz = [&](int i) { return buchstabe_ziffer(static_cast<unsigned char>(s[static_cast<size_t>(i)])); };
  // Four passes: out of the current word, over the gap, through the word before, then forward onto
  // its first letter. In "IF ABC " column 5 leads to 3, 2 and 1, so the cursor reaches the
  // previous word, not the start of its own. The last pass matters when the line begins with
  // blanks.
  int i = std::min(z.spalte, static_cast<int>(s.size())) - 1;
  while (i > 0 && wz(i)) --i;
  while (i > 0 && !wz(i)) --i;
  while (i > 0 && wz(i)) --i;
  while (i < static_cast<int>(s.size()) - 1 && !wz(i)) ++i;
  z.spalte = i + 1;
}

void zeilenende() {
  Zustand& z = ed();
  const std::string& s = text(z.akt);
  const size_t e = s.find_last_not_of(' ');
  // `e` counts from 0 and the column from 1, so + 2 is the place behind the last character: "ABC "
  // gives column 4.
  z.spalte = e == std::string::npos ? 1 : std::min(kBreite, static_cast<int>(e) + 2);
  spalte_pruefen();
}

void macroanfang() {
  Zustand& z = ed();
  z.akt = erste();
  if (z.markieren) z.mark_anf = z.akt;
  z.zeile = 2;
  z.spalte = 1;
  ab_reihe_zeichnen(2);
}

void macroende() {
  Zustand& z = ed();
  z.akt = z.letzte;
  if (z.markieren) z.mark_end = z.akt;
  z.zeile = std::min(z.zeilen - 1, anzahl() + 1);
  if (z.zeile < 2) z.zeile = 2;
  ab_reihe_zeichnen(2);
  if (z.markieren) {
    wunschspalte();
  } else {
    zeilenende();
  }
}

/* ================================================================ mouse */

static void zur_reihe(int r) {
  // Goes in single steps so that a marking follows. Testing for a neighbour first avoids the bell
  // at either end of the text.
  Zustand& z = ed();
  r = std::clamp(r, 2, z.zeilen);
  while (z.zeile < r && naechste(z.akt) != 0) cursor_runter();
  while (z.zeile > r && vorige(z.akt) != 0) cursor_hoch();
}

static void zur_spalte(int s) {
  Zustand& z = ed();
  z.spalte = std::clamp(s, 1, kBreite);
  spalte_pruefen();
}

void mausklick() {
  Zustand& z = ed();
  win_mauszeiger(1);
  // A click that carries another window depth is not for the editor.
  if (mouse_wtiefe >= 0 && mouse_wtiefe != wtiefe) return;
  const int r = mouse_y, s = mouse_x;
  if (r == 1) {
    if (z.markieren && s >= 60 && s <= 71) {
      markierung_ende();
    } else if (z.einfuegen && s >= 1 && s <= 8) {
      einfuegemodus_umschalten();
    } else if (z.return_modus && s >= 72 && s <= 79) {
      returnmodus_umschalten();
    }
    return;
  }
  zur_reihe(r);
  zur_spalte(s);
  /* dragging with the left button down */
  const int start = r;
  while (__mouse_status() == 1) {
    const int mr = mouse_y, ms = mouse_x;
    // Marking starts only once the mouse is below the row of the click; dragging upwards before
    // that just moves the cursor.
    if (!z.markieren && mr > start) markieren_umschalten();
    if (mr != z.zeile) zur_reihe(mr);
    zur_spalte(ms);
    // The main loop does not run until the button is released, so number, column and cursor are
    // updated here.
    status_aktualisieren();
    __curs(z.zeile, z.spalte, 1);
  }
}

/* ================================================================ scroll bar */

int editor_rollbalken(int art, int zeile, int& position) {
  Zustand& z = ed();
  // Calls that arrive while one is being worked on are turned away, as is any call outside the
  // editor.
  if (!z.aktiv || z.rollbalken_laeuft) return 1;
  z.rollbalken_laeuft = 1;
  switch (art) {
    case 1:
      // The text scrolls under the cursor, which keeps its line, as long as that line stays on the
      // screen; otherwise the cursor itself moves.
      if (vorige(slot_in_reihe(2) > 0 ? slot_in_reihe(2) : z.akt) != 0 && z.zeile < z.zeilen) {
        runterschieben(2, z.zeilen, 1);
        ++z.zeile;
        // `zeile` is already adjusted, so row 3 names the former top line and its predecessor
        // belongs in row 2.
        zeile_zeichnen(2, vorige(slot_in_reihe(3)));
      } else {
        cursor_hoch();
      }
      break;
    case 2: {
      const int unten = slot_in_reihe(z.zeilen);
      if (unten > 0 && naechste(unten) != 0 && z.zeile > 2) {
        hochschieben(2, z.zeilen, 1);
        --z.zeile;
        zeile_zeichnen(z.zeilen, naechste(unten));
      } else {
        cursor_runter();
      }
      break;
    }
    case 3: seite_hoch(); break;
    case 4: seite_runter(); break;
    case 5: {
      // The jump moves `akt` without carrying the mark ends along, so it is refused while marking.
      if (z.markieren) {
        glocke();
        break;
      }
      const int jetzt = nummer(z.akt);
      const int ziel = std::clamp(zeile, 1, anzahl());
      if (ziel == jetzt) break;
      const int abstand = ziel - jetzt;
      geaenderte_zeile_zeichnen();
      // Near targets are reached line by line, scrolling only at the edge; farther ones are
      // redrawn with the target in row 2. With 25 rows, 23 lines are still near and 24 are far.
      if (abstand > 0 && abstand <= z.zeilen - 2) {
        for (int i = 0; i < abstand; ++i) {
          z.akt = naechste(z.akt);
          if (z.zeile < z.zeilen) {
            ++z.zeile;
          } else {
            hochschieben(2, z.zeilen, 1);
            zeile_zeichnen(z.zeilen, z.akt);
          }
        }
      } else if (abstand < 0 && -abstand <= z.zeilen - 2) {
        for (int i = 0; i < -abstand; ++i) {
          z.akt = vorige(z.akt);
          if (z.zeile > 2) {
            --z.zeile;
          } else {
            runterschieben(2, z.zeilen, 1);
            zeile_zeichnen(2, z.akt);
          }
        }
      } else {
        z.akt = slot_von(ziel);
        z.zeile = 2;
        ab_reihe_zeichnen(2);
      }
      wunschspalte();
      break;
    }
    default: break;
  }
  // Forces the number and the scroll bar to be written again even when the cursor kept its line.
  // The lock is still set at this point.
  z.gezeigte_nr = -1;
  status_aktualisieren();
  position = nummer(z.akt);
  z.rollbalken_laeuft = 0;
  return 1;
}

/* ================================================================ ends */

void ende_ohne_speichern() {
  Zustand& z = ed();
  if (z.geaendert) {
    // Any answer but 1 returns to editing. The text was edited in the caller's own table, so
    // nothing is undone here; the caller learns of the abandonment from the end code.
    if (zshell::frage("Abbruch ohne Schreiben") != 1) {
      stile_aus();
      editor_tastenleiste();
      return;
    }
  }
  z.ende = true;
  z.endcode = 1;
}

void ende_mit_speichern() {
  Zustand& z = ed();
  z.ende = true;
  z.endcode = 0;
}

void anderer_macro() {
  Zustand& z = ed();
  std::string name;
  if (macroname_am_cursor(name) != 1) {
    glocke();
    return;
  }
  z.aus_zeile = nummer(z.akt);
  z.aus_spalte = z.spalte;
  if (z.geaendert) {
    // Any answer but 1 keeps the editor open; it does not mean going on without saving. An
    // unchanged text leaves with code 1 and no question.
    if (zshell::frage(OEM("Aktuelle Änderungen speichern")) != 1) {
      stile_aus();
      editor_tastenleiste();
      return;
    }
    z.endcode = 0;
  } else {
    z.endcode = 1;
  }
  z.anderer = true;
  z.anderer_name = name;
  z.ende = true;
}

void ende_99() {
  /* A changed text is not thrown away without the question that ESC asks. */
  Zustand& z = ed();
  if (z.geaendert && zshell::frage("Abbruch ohne Schreiben") != 1) {
    stile_aus();
    editor_tastenleiste();
    return;
  }
  z.ende = true;
  // The return value is 1, as after ESC; only `endcode` in the call structure tells the two apart.
  z.endcode = 99;
}

/* ================================================================ the call */

int text_geaendert(int& flag) {
  flag = ed().geaendert ? 1 : 0;
  return 1;
}

int text_geaendert_loeschen() {
  ed().geaendert = false;
  return 1;
}

// Has nothing to do, since every line is a string that carries its own length.
int zeilenlaengen_setzen() { return 1; }

bool editor_aktiv() { return ed().aktiv; }

namespace {

/* The colours, the font and the key table at the start (steps 1-5). */
void vorbereiten(EditorAufruf& a) {
  Zustand& z = ed();
  Dauer& d = dauer();
  z.konfig_zeilen = a.textzeilen;
  z.aktiv = true;
  z.alter_farbmodus = farbe;
  z.alte_schrift = zolm::tz.font;
  // With mode 1 zeile_anzeigen writes plain text, so a switch of 0 turns the syntax colouring off.
  farbe = a.farbschalter == 0 ? 1 : 9;
  z.farbschalter = a.farbschalter;
  z.fett = !a.fett.empty() && a.fett[0] == 'J';
  z.rollbalken = !a.rollbalken.empty() && a.rollbalken[0] == 'J';
  // The colouring builds its word table from the compiler's keyword list at the first coloured row
  // and then keeps it, so this has to come before any drawing.
  if (d.erster_aufruf) {
    d.erster_aufruf = false;
    mc::schluesselwort_tabelle();
  }
  const int* hg = zolm::farbeinstellungen[7];
  // A negative component makes the background fall back to light grey.
  if (hg[0] >= 0 && hg[1] >= 0 && hg[2] >= 0) {
    __gr_rgb(7, hg[0], hg[1], hg[2]);
  } else {
    __gr_rgb(7, 192, 192, 192);
  }
  zolm::tz.font = z.fett ? 3 : 1;
  for (size_t p = 1; p <= kTastenPositionen; ++p) d.tasten[p] = a.tasten[p].substr(0, 10);
  z.codes = tastentabelle_umsetzen(d.tasten);
  editor_tastenleiste();
  z.abbruch_text = home_esc == 27 ? "ESC      " : "HOME/Pos1";
}

/* The state of the call (step 6) and the text (steps 7-10). */
void anfangen(EditorAufruf& a) {
  Zustand& z = ed();
  z.geaendert = z.zeile_geaendert = false;
  z.markieren = z.shift_markierung = false;
  z.mark_anf = z.mark_end = 0;
  z.return_modus = false;
  z.geloeschter_rest.clear();
  z.rest_da = false;
  z.max = std::clamp(a.max_zeilen, 1, zdesc::kLineTableSize);
  z.letzte = a.letzte_zeile;
  z.einfuegen = a.einfuegen == 1;
  z.suchtext = a.suchtext.substr(0, 50);
  z.exakt = a.exakt == 1;
  z.ersetz_modus = false;
  z.such_anzahl = 1;
  z.ende = false;
  z.endcode = 0;
  z.anderer = false;
  z.anderer_name.clear();
  z.verweise.clear();
  z.zeilen = std::max(3, akt_zeilen);
  z.titel = a.titel;

  __cls();
  zdesc::LineTable& t = *z.t;
  // Must precede drawing and the column clamp below, which needs a line length of at least 1.
  for (int s = t.next[0]; s != 0; s = t.next[s]) t.line[s] = normal(t.line[s]);
  statuszeile();
  // An empty text gets one blank line, so `akt` always names a real slot.
  if (t.count == 0 || t.next[0] == 0) {
    for (int i = 0; i <= zdesc::kLineTableSize; ++i) t.next[i] = t.prev[i] = 0;
    t.count = 0;
    z.letzte = 0;
    slot_neu_nach(0, " ");
  }
  // The caller's last slot is taken only if it exists and has no successor; otherwise it is found
  // through the chain.
  if (z.letzte <= 0 || z.letzte > t.count || t.next[z.letzte] != 0) z.letzte = slot_von(t.count);
  const int start = std::clamp(a.startzeile, 1, t.count);
  z.akt = slot_von(start);
  z.zeile = start > 10 ? 11 : start + 1;
  z.zeile = std::min(z.zeile, z.zeilen);
  ab_reihe_zeichnen(2);
  z.spalte = std::clamp(a.startspalte, 1, static_cast<int>(text(z.akt).size()));
  z.wunsch = z.spalte;
}

/* Step 4 of a pass: the keys that stand for others. */
int uebersetzen(int k) {
  Zustand& z = ed();
  if (k == home_esc && z.markieren) return -1000; /* the marking key */
  // A cursor key without Shift ends a marking begun with Shift and still moves.
  if (z.markieren && z.shift_markierung && (k == key::kUp || k == key::kDown)) {
    markierung_ende();
    return k;
  }
  if (k == key::kShiftDown || k == key::kShiftUp) {
    if (z.markieren) return k == key::kShiftDown ? key::kDown : key::kUp;
    // The first Shift+arrow only starts the marking on the current line; the 0 tells the main loop
    // that the key is used up. The next one extends it.
    markieren_umschalten();
    z.shift_markierung = true;
    return 0;
  }
  if (k == key::kShiftRight) return key::kRight;
  if (k == key::kShiftLeft) return key::kLeft;
  return k;
}

/* The end of every call. */
int beenden(EditorAufruf& a) {
  Zustand& z = ed();
  zdesc::LineTable& t = *z.t;
  for (int s = 1; s <= t.count; ++s) {
    if (t.line[s].size() > kBreite) t.line[s].resize(kBreite);
  }
  a.letzte_zeile = z.letzte;
  a.einfuegen = z.einfuegen ? 1 : 0;
  a.endcode = z.endcode;
  if (z.anderer) {
    a.anderer_macro = 1;
    a.aus_zeile = z.aus_zeile;
    a.aus_spalte = z.aus_spalte;
    a.macro_name = z.anderer_name;
  }
  farbe = z.alter_farbmodus;
  stile_aus();
  // Restored after stile_aus, which sets the editor's font as long as `aktiv` is true.
  zolm::tz.font = z.alte_schrift;
  __curs(z.zeile, z.spalte, 0);
  z.aktiv = false;
  z.t = nullptr;
  return z.endcode == 0 ? 0 : 1;
}

}  // namespace

int fullscreen_editor(EditorAufruf& a) {
  Zustand& z = ed();
  // A second editor inside a running one is refused, since there is only one state. Otherwise the
  // result is 0 for saving and 1 for the other ends.
  if (z.aktiv || !a.tabelle) return -1;
  z.t = a.tabelle;
  vorbereiten(a);
  anfangen(a);
  bool erste_runde = true;
  while (!z.ende) {
    spalte_pruefen();
    status_aktualisieren();
    if (erste_runde && a.suchen_start == 1) {
      erste_runde = false;
      /* a start column before column 1 (the library search opens a hit
      ** so) lets the search find the text at column 1 of the start line */
      if (a.startspalte < 1) z.spalte = 0;
      if (!z.suchtext.empty()) suchen();
      // Undoes the column 0 set above when the search has not moved the cursor.
      z.spalte = std::max(1, z.spalte);
      continue;
    }
    erste_runde = false;
    __curs(z.zeile, z.spalte, 1);
    // Has to be noted before waiting, because the wait takes the key out of the queue.
    z.aus_vorrat = !zolm::typeahead_queue().empty();
    int k = __wait_key();
    __tast_tip(0, "");
    /* keys taken on the way, menu commands, the run time's own keys and
    ** the mouse events other than a left click carry nothing here */
    if (k == key::kMenuDone || k == key::kMenuDone2 || k == key::kTaken || k >= key::kMenu || k < -1) continue;
    // The end may have been set during the wait; the key is then dropped.
    if (z.ende) break;
    k = uebersetzen(k);
    stile_aus();
    if (k == 0) continue;
    // Characters are typed only without a marking; with one they go to taste_ausfuehren like
    // command keys.
    if (!z.markieren && k >= 32 && k <= 255) {
      zeichen_tippen(k);
      z.wunsch = z.spalte;
      continue;
    }
    if (k == -1000) {
      markieren_umschalten();
      continue;
    }
    taste_ausfuehren(k);
  }
  return beenden(a);
}

}  // namespace zedit
