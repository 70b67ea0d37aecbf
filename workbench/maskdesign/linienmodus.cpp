/*
** progmsk3 of the mask designer: line mode (request code 8 in
** unterfunktion) and the character table (11). The other request codes of
** progmsk3 (the menu and master-data generators, the order and
** scroll-area dialog, the mask's processing macro) are the program
** generators' (workbench/appgen), which enter their progmsk3 over this one
** and hand 8 and 11 back to it.
*/
#include <cstdio>
#include <string>

#include "core/keycodes.h"
#include "platform/oemtext.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/shell/editorhilfen.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zmask {

namespace {

zshell::Modul& modul();

/* The key bar without buttons: every slot the empty icon. */
void leiste_leeren() {
  zshell::Modul& m = modul();
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 36, 37, 38, 39}) {
    __onfu(i, m.funkma, m.funkte, 2, const_cast<char*>("@leer.ico"));
  }
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
}

/* ------------------------------------------------------------ line mode */

/* The line sets in the order vertical, horizontal, corners top-left,
** bottom-left, top-right, bottom-right, tees with a line to the right,
** to the left, downwards, upwards, cross. */
constexpr char kEinfach[] = {7, 8, 9, 11, 12, 14, 15, 16, 17, 18, 19};
constexpr char kDoppelt[] = {20, 21, 22, 23, 24, 25, 13, 27, 28, 29, 31};
enum Linie { kSenkrecht, kWaagrecht, kObenLinks, kUntenLinks, kObenRechts, kUntenRechts, kTeeRechts, kTeeLinks,
             kTeeUnten, kTeeOben, kKreuz };

char zeichen_an(const Maskenzustand& z, int r, int c) {
  if (r < z.erste_zeile || r > z.letzte_zeile || c < z.erste_spalte || c > z.letzte_spalte) return 0;
  const std::string& t = z.maskenzeile[r];
  return c >= 1 && static_cast<size_t>(c) <= t.size() ? t[static_cast<size_t>(c - 1)] : ' ';
}

}  // namespace

int linienzeichen_waehlen(int richtung, bool oben, bool unten, bool links, bool rechts) {
  switch (richtung) {
    case 4: /* right */
      if (oben && unten && links) return kKreuz;
      if (oben && unten) return kTeeRechts;
      if (links && unten) return kTeeUnten;
      if (links && oben) return kTeeOben;
      if (!oben && unten) return kObenLinks;
      if (!oben && !unten) return kWaagrecht;
      return kUntenLinks;
    case 3: /* left */
      if (oben && unten && rechts) return kKreuz;
      if (oben && unten) return kTeeLinks;
      if (rechts && unten) return kTeeUnten;
      if (rechts && oben) return kTeeOben;
      if (!oben && unten) return kObenRechts;
      if (!oben && !unten) return kWaagrecht;
      return kUntenRechts;
    case 1: /* up */
      if (links && rechts && unten) return kKreuz;
      if (links && rechts) return kTeeOben;
      if (unten && rechts) return kTeeRechts;
      if (unten && links) return kTeeLinks;
      if (!links && rechts) return kUntenLinks;
      if (!links && !rechts) return kSenkrecht;
      return kUntenRechts;
    default: /* down */
      if (links && rechts && oben) return kKreuz;
      if (links && rechts) return kTeeUnten;
      if (oben && rechts) return kTeeRechts;
      if (oben && links) return kTeeLinks;
      if (!links && rechts) return kObenLinks;
      if (!links && !rechts) return kSenkrecht;
      return kObenRechts;
  }
}

std::string linienzeichensatz(int art) { return std::string(art == 2 ? kDoppelt : kEinfach, 11); }

namespace {

/* The line set of kind art (1 single, 2 double) in force. */
void linienart_setzen(Maskenzustand& z, int art) {
  z.linien = linienzeichensatz(art);
  zshell::editor().linienzeichen = z.linien;
  z.linienmodus = art;
}

/* A line character at the cursor: in the colours and style of a box
** around it, into the row, the boxes beside it drawn again. */
void linie_schreiben(Maskenzustand& z, char zeichen) {
  const int r = z.cursor_zeile, c = z.cursor_spalte;
  const BoxTreffer b = cursor_box_suchen(z, r, c);
  if (b.box != 0) {
    boxfarben_setzen(z);
    zo_print_style = b.stil == 0 ? 1 : (b.stil >= 13 ? 0 : b.stil);
  } else {
    textfarben_setzen(z);
  }
  ausgeben(r, c, std::string(1, zeichen));
  zo_print_style = 0;
  std::string& t = z.maskenzeile[r];
  if (static_cast<int>(t.size()) < c) t.resize(static_cast<size_t>(c), ' ');
  t[static_cast<size_t>(c - 1)] = zeichen;
  nachbarboxen_zeichnen(z);
}

void linienmodus(Maskenzustand& z) {
  Designer& d = designer();
  const std::string alte_seite = d.hilfeseite;
  d.hilfeseite = "KAP_2B\\004_Gestalten_Masken_Layout.html";
  leiste_leeren();
  const std::string a = zshell::meldung(4, "Linienart|Linien einfach oder doppelt ? ");
  int art = a == "J" ? 1 : a == "N" ? 2 : 0;
  namespace key = zolm::key;
  while (art != 0 && endmenue != 1) {
    linienart_setzen(z, art);
    leiste_leeren();
    statuszeile_zeigen(z);
    art = 0;
    for (;;) {
      statuszeile_zeigen(z);
      textfarben_setzen(z);
      __curs(z.cursor_zeile, z.cursor_spalte, 1);
      const int k = taste_lesen(nullptr);
      if (endmenue == 1) break;
      const int r = z.cursor_zeile, c = z.cursor_spalte;
      int richtung = 0;
      if (k == key::kUp) richtung = 1;
      if (k == key::kDown) richtung = 2;
      if (k == key::kLeft) richtung = 3;
      if (k == key::kRight) richtung = 4;
      if (richtung != 0) {
        auto verbindet = [](int seite, char ch) { return ch != 0 && zshell::linie_verbindet(seite, std::string(1, ch)) == 1; };
        const bool oben = verbindet(1, zeichen_an(z, r - 1, c)), unten = verbindet(2, zeichen_an(z, r + 1, c));
        const bool links = verbindet(3, zeichen_an(z, r, c - 1)), rechts = verbindet(4, zeichen_an(z, r, c + 1));
        linie_schreiben(z, z.linien[static_cast<size_t>(linienzeichen_waehlen(richtung, oben, unten, links, rechts))]);
        if (richtung == 1 && r > z.erste_zeile) --z.cursor_zeile;
        if (richtung == 2 && r < z.letzte_zeile) ++z.cursor_zeile;
        if (richtung == 3 && c > z.erste_spalte) --z.cursor_spalte;
        if (richtung == 4 && c < z.letzte_spalte) ++z.cursor_spalte;
      } else if (k == '1' || k == '2') {
        art = k - '0';
        break;
      } else if (k == key::kShiftF10) {
        hilfeseite_oeffnen(d.hilfeseite);
      } else if (k == key::kEscape) {
        break;
      } else {
        __bell();
      }
    }
  }
  d.hilfeseite = alte_seite;
}

/* ------------------------------------------------------------ the character table */

void zeichentabelle() {
  leiste_leeren();
  wy = 0;
  wx = 0;
  __window(1, 0, 22, 78, 1, 0, const_cast<char*>("ASCII-Zeichensatz"), 0);
  __wfarb(1);
  zo_print_style = 0;
  zo_print_font = 1;
  for (int r = 1; r <= 21; ++r) {
    std::string zeile;
    for (int c = 1; c <= 13; ++c) {
      const int n = r + 21 * (c - 1);
      if (n > 255) break;
      char zelle[8];
      std::snprintf(zelle, sizeof zelle, "%3d %c ", n, static_cast<char>(n));
      zeile.append(zelle, 6);
    }
    ausgeben(r, 1, zeile);
  }
  ausgeben(22, 25, OEM("Bitte beliebige Taste drücken."));
  __curs(22, 55, 0);
  taste_lesen(nullptr);
  __wclose(1);
}

void macro_start(zshell::Modul&) {
  Maskenzustand& z = masken_zustand();
  switch (z.unterfunktion) {
    case 8:
      linienmodus(z);
      break;
    case 11:
      zeichentabelle();
      break;
    default:
      break;
  }
}

void macro_leer(zshell::Modul&) {}

const zshell::MacroEintrag kMacros[] = {{1, macro_start}, {2, macro_leer}};
const zshell::ModulDef kProgmsk3 = {"progmsk3", false, nullptr, 0, kMacros, 2, nullptr, 0};

zshell::Modul& modul() {
  static zshell::Modul& m = *new zshell::Modul{kProgmsk3};
  return m;
}

}  // namespace

int progmsk3() { return zshell::modul_starten(modul()); }

}  // namespace zmask
