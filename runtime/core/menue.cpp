/*
** MENUE$: a menu of the character-mode interface, drawn with text and box
** characters in the current window.
**
** The program passes a title, the mode (0 display, 1 read), the orientation
** (1 vertical, 0 horizontal), the top row and left column of the frame, its
** inner width (0 or less: as wide as the items need), the colours of the
** items and of the chosen item (foreground, background each), then pairs of
** texts ending with a null pointer. An item shows both texts of its pair
** separated by a blank; the first text is the item's code: the result when
** the item is chosen, and its first character (in either case) chooses the
** item directly.
**
** Vertical menus stack the items in a frame with the title in its top line;
** horizontal menus put them side by side in one framed row. Reading: the
** arrow keys of the orientation move the mark (wrapping round), Home and
** End jump to the first and the last item, Return chooses the marked item,
** Esc leaves with the empty text. Display mode draws the menu and returns
** the empty text at once. The menu stays on the screen when it returns, as
** any other text output does; the program clears or overwrites it. Texts
** longer than the inner width are cut; the program's colours are restored.
*/
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <string>
#include <vector>

#include "core/keycodes.h"
#include "core/textscreen.h"
#include "values/zstring.h"
#include "zolm.h"

using namespace zolm;

namespace {

struct Eintrag {
  std::string code, zeile;
};

/* Box characters of code page 850. */
constexpr char kLinks = '\xda', kRechts = '\xbf', kUntenLinks = '\xc0', kUntenRechts = '\xd9', kWaag = '\xc4',
               kSenk = '\xb3';

struct Menue {
  std::string titel;
  std::vector<Eintrag> eintraege;
  bool senkrecht = true;
  int zeile = 1, spalte = 1, breite = 0;
  int fg = 0, bg = 0, mfg = 0, mbg = 0;
  int feldbreite = 0; /* columns of one item (horizontal: of each) */
};

std::string zugeschnitten(const std::string& t, int n) {
  std::string r = t.substr(0, static_cast<size_t>(std::max(0, n)));
  r.resize(static_cast<size_t>(std::max(0, n)), ' ');
  return r;
}

void schreiben(int row, int col, int fg, int bg, const std::string& t) {
  __color2(fg, bg);
  __print_at(row, col, t.c_str());
}

/* Where item i stands: its row and column. */
void platz(const Menue& m, int i, int* row, int* col) {
  if (m.senkrecht) {
    *row = m.zeile + 1 + i;
    *col = m.spalte + 1;
  } else {
    *row = m.zeile + 1;
    *col = m.spalte + 1 + i * (m.feldbreite + 1);
  }
}

void eintrag_zeigen(const Menue& m, int i, bool markiert) {
  int r, c;
  platz(m, i, &r, &c);
  schreiben(r, c, markiert ? m.mfg : m.fg, markiert ? m.mbg : m.bg,
            zugeschnitten(" " + m.eintraege[static_cast<size_t>(i)].zeile, m.feldbreite));
}

void rahmen_zeigen(const Menue& m) {
  const int innen = m.breite;
  const int zeilen = m.senkrecht ? static_cast<int>(m.eintraege.size()) : 1;
  std::string oben(static_cast<size_t>(innen), kWaag);
  if (!m.titel.empty()) {
    const std::string t = zugeschnitten(m.titel, std::min(innen, static_cast<int>(m.titel.size())));
    oben.replace(static_cast<size_t>((innen - static_cast<int>(t.size())) / 2), t.size(), t);
  }
  schreiben(m.zeile, m.spalte, m.fg, m.bg, kLinks + oben + kRechts);
  for (int z = 1; z <= zeilen; ++z) {
    schreiben(m.zeile + z, m.spalte, m.fg, m.bg, std::string(1, kSenk) + std::string(static_cast<size_t>(innen), ' ') + kSenk);
  }
  schreiben(m.zeile + zeilen + 1, m.spalte, m.fg, m.bg,
            kUntenLinks + std::string(static_cast<size_t>(innen), kWaag) + kUntenRechts);
}

/* The item whose code starts with character k, or -1. */
int kennbuchstabe(const Menue& m, int k) {
  if (k <= 32 || k > 255) return -1;
  const int z = std::toupper(k);
  for (size_t i = 0; i < m.eintraege.size(); ++i) {
    const std::string& c = m.eintraege[i].code;
    if (!c.empty() && std::toupper(static_cast<unsigned char>(c[0])) == z) return static_cast<int>(i);
  }
  return -1;
}

/* Reads keys until an item is chosen (its index) or Esc (-1). */
int lesen(const Menue& m) {
  const int n = static_cast<int>(m.eintraege.size());
  const int vor = m.senkrecht ? key::kDown : key::kRight, zurueck = m.senkrecht ? key::kUp : key::kLeft;
  int i = 0;
  eintrag_zeigen(m, i, true);
  for (;;) {
    const int k = __wait_key();
    int neu = i;
    if (k == key::kEscape) return -1;
    if (k == key::kReturn) return i;
    const int direkt = kennbuchstabe(m, k);
    if (direkt >= 0) return direkt;
    if (k == vor) neu = (i + 1) % n;
    else if (k == zurueck) neu = (i + n - 1) % n;
    else if (k == key::kHome) neu = 0;
    else if (k == key::kEnd) neu = n - 1;
    if (neu == i) continue;
    eintrag_zeigen(m, i, false);
    i = neu;
    eintrag_zeigen(m, i, true);
  }
}

}  // namespace

extern "C" {

STRING __menu(STRING title, int mode, int vertical, int row, int col, int width, int c1, int c2, int c3, int c4,
              ...) {
  Menue m;
  m.titel = text_of(title);
  m.senkrecht = vertical != 0;
  m.zeile = std::max(1, row);
  m.spalte = std::max(1, col);
  m.fg = c1, m.bg = c2, m.mfg = c3, m.mbg = c4;
  va_list ap;
  va_start(ap, c4);
  for (;;) {
    const char* code = va_arg(ap, const char*);
    if (!code) break;
    const char* text = va_arg(ap, const char*);
    Eintrag e{code, code};
    if (text && *text) e.zeile += std::string(" ") + text;
    m.eintraege.push_back(e);
    if (!text) break;
  }
  va_end(ap);
  if (m.eintraege.empty()) return make_temporary("", 0);

  int laengste = 0, summe = 0;
  for (const Eintrag& e : m.eintraege) {
    laengste = std::max(laengste, static_cast<int>(e.zeile.size()) + 2);
    summe += static_cast<int>(e.zeile.size()) + 3;
  }
  const int anzahl = static_cast<int>(m.eintraege.size());
  if (m.senkrecht) {
    m.breite = width > 0 ? width : std::max(laengste, static_cast<int>(m.titel.size()));
    m.feldbreite = m.breite;
  } else {
    m.breite = width > 0 ? width : std::max(summe - 1, static_cast<int>(m.titel.size()));
    m.feldbreite = std::max(1, (m.breite - (anzahl - 1)) / anzahl);
  }

  const int alt_vg = vordergrund, alt_hg = hintergrund;
  rahmen_zeigen(m);
  for (int i = 0; i < anzahl; ++i) eintrag_zeigen(m, i, false);
  const int wahl = mode == 1 ? lesen(m) : -1;
  __color2(alt_vg, alt_hg);
  const std::string r = wahl >= 0 ? m.eintraege[static_cast<size_t>(wahl)].code : std::string();
  return make_temporary(r.data(), static_cast<int>(r.size()));
}

}  // extern "C"
