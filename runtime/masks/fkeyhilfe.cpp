/*
** The function-key help screen ("Auskunft") of the mask engine.
**
** The screen lists the editing and special keys with their key names, the
** switched-off ones in the inverse colour pair, and on a second window
** ("Funktionstasten-Belegung") the labels the program gave its function
** keys. Key names follow the program: a function key bound to one of the
** program's macros is blanked out of the standard names, so that only the
** control-key alternative is left; the names of Shift+F1..Shift+F12 are
** written with the up-arrow character in place of the 'S'.
**
** The screen is modal: it waits for the keys it asks for, closes its
** windows and puts back the screen size, cursor, fill character and the
** switches it changed before it returns.
*/
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "masks/masks.h"
#include "platform/oemtext.h"
#include "zolm.h"

using namespace zolm;

namespace {

constexpr char kPfeilHoch = 24;

/* The key names of the standard functions, indexed as the help screen uses
** them: the key, "od." and the control-key alternative. */
const char* const kTastenNamen[16] = {
    "  F22  od. ^A ", "  INS  od. ^B ", "  F5   od. ^D ", "  F12  od. ^E ",
    "  SF7  od. ^F ", "           ^H ", "  DEL  od. ^K ", "  F6   od. ^L ",
    "               ", "  F7   od. ^P ", "  END  od. ^Q ", "  F8   od. ^R ",
    "  SF1  od. ^U ", "  F9   od. ^Z ", "  F3   od. ^+ ", "  F4   od. ^- "};

bool gebunden(const int* funkma, int i) { return funkma && funkma[i] != 0; }

/* Blanks the word that begins at `muster` (found in s) from its first
** character up to the next blank. */
void wort_leeren(std::string& s, const std::string& muster, size_t versatz) {
  size_t p = s.find(muster);
  if (p == std::string::npos) return;
  for (size_t i = p + versatz; i < s.size() && s[i] != ' '; ++i) s[i] = ' ';
}

/* Writes the text over s from the place where `muster` begins. */
void ueberschreiben(std::string& s, const std::string& muster, const std::string& text) {
  size_t p = s.find(muster);
  if (p == std::string::npos) return;
  for (size_t i = 0; i < text.size() && p + i < s.size(); ++i) s[p + i] = text[i];
}

/* One key entry: its name as a plain key ("F" + n), as a shifted key
** ("SF" + m, 0 for none) and the shifted key's up-arrow form. */
void eintrag_anpassen(std::string& s, bool bound, int n, int m) {
  const std::string f = "F" + std::to_string(n) + " ";
  if (bound) {
    wort_leeren(s, " " + f, 1);
    if (m > 0) wort_leeren(s, "SF" + std::to_string(m) + " ", 0);
  }
  if (m > 0) ueberschreiben(s, f, std::string(1, kPfeilHoch) + "F" + std::to_string(m) + " ");
}

/* Prints at row, col of the help window in colour pair 5 (enabled) or 3. */
void ausgeben(int row, int col, const std::string& text, bool an) {
  __wfarb(an ? 5 : 3);
  __hilfe_text(row, col, const_cast<char*>(text.c_str()));
}

/* Waits for a key the screen counts: window-system codes and pseudo keys
** are skipped. */
int taste_holen() {
  for (;;) {
    const int k = __wait_key();
    if (k == 997 || k == 998 || k == 999 || k >= 5000) continue;
    return k;
  }
}

/* The label of key entry i as the second window shows it. */
std::string belegung(const int* funkma, char** funkte, int i) {
  const char* t = funkte ? funkte[i] : nullptr;
  if (!gebunden(funkma, i) || !t || !*t) return "-----";
  std::string l = t;
  if (l[0] == '@') {
    size_t komma = l.find(',');
    if (komma == std::string::npos) return "-----";
    l = l.substr(komma + 1);
  }
  return l.empty() ? "-----" : l;
}

/* The second window: the labels of F1..F12 and Shift+F1..Shift+F12. */
void belegung_zeigen(const int* funkma, char** funkte) {
  __window(0, 0, 13, 78, 5, 5, const_cast<char*>(OEM("Funktionstasten-Belegung")), 0);
  tz.groesse = 100;
  __wfarb(5);
  for (int k = 1; k <= 24; ++k) {
    std::string zeile;
    if (k <= 9) zeile = "F" + std::to_string(k) + "   ";
    else if (k <= 12) zeile = "F" + std::to_string(k) + "  ";
    else zeile = std::string(1, kPfeilHoch) + " F" + std::to_string(k - 12) + "  " + (k - 12 < 10 ? " " : "");
    zeile += belegung(funkma, funkte, k <= 20 ? k : k + 15);
    if (zeile.size() > 38) zeile.resize(38);
    __hilfe_text(k <= 12 ? k : k - 12, k <= 12 ? 2 : 42, const_cast<char*>(zeile.c_str()));
  }
  __wfarb(3);
  __print_at(13, 1, OEM(" Bitte beliebige Taste drücken "));
  taste_holen();
  __wclose(1);
}

/* The right column: the escape, end and cursor keys. */
void rechte_spalte(const int* funkma, char** funkte) {
  auto label = [&](int i, const char* sonst) -> std::string {
    return gebunden(funkma, i) && funkte && funkte[i] ? std::string(funkte[i]) : std::string(sonst);
  };
  auto kurz = [](std::string s, size_t n) { return s.size() > n ? s.substr(0, n) : s; };
  std::string esc = home_esc == 27 ? "ESC      " : "HOME/Pos1";
  esc += "      " + (gebunden(funkma, 23) ? std::string(funkte && funkte[23] ? funkte[23] : "")
                                           : std::string(OEM("Rücksprung/Progr.Ende")));
  ausgeben(3, 41, esc, end_fl || gebunden(funkma, 23));
  auto ohne_blanks_vorn = [](const char* s) {
    std::string t = s;
    t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
    return t;
  };
  if (!gebunden(funkma, 24)) {
    const bool an = zo_enab[12] != 0;
    ausgeben(4, 41, ohne_blanks_vorn(__taste_name(const_cast<int*>(funkma), const_cast<char*>(kTastenNamen[3]))), an);
    ausgeben(4, 56, "Eingabe-Ende", an);
  }
  const std::string ende = ohne_blanks_vorn(__taste_name(const_cast<int*>(funkma), const_cast<char*>(kTastenNamen[10])));
  if (!ende.empty()) {
    ausgeben(5, 41, ende, true);
    ausgeben(5, 56, "Sprung zum Feldende", true);
  }
  const bool zurueck = back_fl || gebunden(funkma, 27);
  const std::string tab_links = tab_fl ? OEM("vorheriges Eingabefeld") : "Cursor 10 Positionen nach links";
  const std::string tab_rechts = tab_fl ? OEM("nächstes Eingabefeld") : "Cursor 10 Positionen nach rechts";
  struct Zeile {
    std::string glyphe, text;
    bool an;
  } zeilen[6] = {
      {std::string(" ") + char(24), kurz(label(27, OEM("vorheriges Eingabefeld")), 35), zurueck},
      {std::string(" ") + char(25), kurz(label(28, OEM("nächstes Eingabefeld")), 35), true},
      {std::string(" ") + char(27), kurz(label(25, OEM("Cursor 1 Position nach links")), 33), true},
      {std::string(" ") + char(26), label(26, OEM("Cursor 1 Position nach rechts")), true},
      {std::string(" |") + char(27), tab_links, true},
      {std::string(" ") + char(26) + "|", tab_rechts, true},
  };
  for (int i = 0; i < 6; ++i) {
    ausgeben(8 + i, 41, zeilen[i].glyphe, zeilen[i].an);
    ausgeben(8 + i, 47, zeilen[i].text, zeilen[i].an);
  }
}

}  // namespace

extern "C" {

char* __taste_name(int* funkma, char* name) {
  static char puffer[32];
  std::string s = name ? name : "";
  for (int i = 1; i <= 20; ++i) eintrag_anpassen(s, gebunden(funkma, i), i, i > 12 ? i - 12 : 0);
  for (int i = 36; i <= 38; ++i) eintrag_anpassen(s, gebunden(funkma, i), i - 15, i - 27);
  const size_t od = s.find("od.");
  if (od != std::string::npos && s.find_first_not_of(' ') == od) s.replace(od, 3, "   ");
  const size_t sf = s.find("SF");
  if (sf != std::string::npos) s[sf] = kPfeilHoch;
  std::snprintf(puffer, sizeof puffer, "%s", s.c_str());
  return puffer;
}

int __hilfe_text(int row, int col, char* text) {
  if (!text || col < 1 || col > akt_spalten) return 0;
  std::string t = text;
  /* Room up to the start of the last column. */
  const double platz = akt_spalten - col;
  while (!t.empty() && __gr_len(t.data(), 0, 0) > platz) t.pop_back();
  if (!t.empty()) __print_at(row, col, t.c_str());
  return 1;
}

int __hilfe_zeile(int* funkma, int row, int col, int index, char* text) {
  std::string z = __taste_name(funkma, const_cast<char*>(kTastenNamen[std::clamp(index, 0, 15)]));
  z += " ";
  z += text ? text : "";
  if ((index == 6 && gebunden(funkma, 33)) || (index == 1 && gebunden(funkma, 32)))
    z.replace(0, std::min<size_t>(16, z.size()), std::min<size_t>(16, z.size()), ' ');
  if (akt_spalten == 40) {
    z.erase(0, std::min<size_t>(3, z.size()));
    --col;
  }
  __hilfe_text(row - 1, col, const_cast<char*>(z.c_str()));
  return 1;
}

int __fkey_hilfe(int* funkma, char** funkte) {
  /* 1. The top window, the cursor, the button bar and the screen size. */
  const int tiefe_vorher = wq_tiefe;
  if (wq_tiefe > 0) __wret();
  const int alt_zeile = cur_zeile, alt_spalte = cur_spalte, alt_sichtbar = caret_sichtbar;
  const int alt_fill = zo_fill;
  const int alt_steuergrafik = tz.steuergrafik, alt_groesse = tz.groesse;
  const int alt_wy = wy, alt_wx = wx;
  __curs(1, 1, 0);
  zo_fill = ' ';
  __anzeig_icons(3);
  const int alt_zeilen = haupt_zeilen, alt_spalten = haupt_spalten;
  const bool vergroessert = haupt_zeilen < 22 || haupt_spalten < 80;
  if (vergroessert) __gr_mainsize(std::max(22, haupt_zeilen), std::max(80, haupt_spalten), 0, 0, -9999, -9999);

  /* 2. The window. */
  wy = wx = 0;
  __window(0, 0, 22, 78, 5, 5, const_cast<char*>("Auskunft"), 0);
  const int ebene = wtiefe;
  tz.groesse = 100;
  tz.steuergrafik = 0;

  /* 3. Headings. */
  __wfarb(3);
  __print_at(2, 11, OEM(" Löschen/Einfügen "));
  __print_at(9, 12, " Auskunft/Hilfe ");
  __print_at(14, 11, " Sonderfunktionen ");
  __print_at(2, 46, " Maskenwechsel und Eingabe ");
  __print_at(7, 51, " Cursor-Steuerung ");

  /* 4. The left column. */
  struct Eintrag {
    int zeile, index;
    const char* text;
    int enab; /* 0: always enabled */
  };
  const bool std_farben = win_standard == 1;
  const Eintrag links[] = {
      {3, 6, OEM("Löschen Zeichen"), 0},
      {4, 1, OEM("Leerstelle einfügen"), 0},
      {5, 5, OEM("Löschen vorher. Zeich."), 0},
      {6, 2, OEM("Löschen Feldinhalt"), 5},
      {7, 7, OEM("Löschen Feldrest"), 6},
      {10, 0, OEM("Auskunft"), 1},
      {11, 8, OEM("Feld-Information(HELP)"), 2},
      {15, 14, OEM("Blättern in Datei vorwärts"), 3},
      {16, 15, OEM("Blättern in Datei rückwärts"), 4},
      {17, 9, OEM("Ändern Stammdaten-Modus"), 7},
      {18, 11, OEM("Verlassen Roll-Bereich"), 8},
      {19, 13, std_farben ? nullptr : OEM("Füllzeichen für Leerstellen ändern"), 9},
      {20, 12, std_farben ? nullptr : OEM("Ändern Bildschirmfarben"), 13},
      {std_farben ? 19 : 21, 4, OEM("Drucken Bildschirm"), 11},
  };
  for (const Eintrag& e : links) {
    if (!e.text) continue;
    __wfarb(e.enab == 0 || zo_enab[e.enab] ? 5 : 3);
    __hilfe_zeile(funkma, e.zeile + 1, 2, e.index, const_cast<char*>(e.text));
  }

  /* 5. The line between the columns (character 7 as control graphics);
  ** key names and arrows are written as characters. */
  __wfarb(5);
  tz.steuergrafik = 1;
  for (int r = 2; r <= 13; ++r) __print_at(r, 40, "\x07");
  tz.steuergrafik = 0;

  /* 6. The right column. */
  rechte_spalte(funkma, funkte);

  /* 7. The closing line. */
  __wfarb(3);
  __print_at(22, 1, OEM("Gesperrte Funktionen sind invers dargestellt. Bitte beliebige Taste drücken."));

  /* 8. The key; the print-screen key prints and waits again. */
  int k = 0;
  for (;;) {
    k = taste_holen();
    const bool drucken = k == g_func[11] || k == 6;
    if (drucken && zo_enab[11] == 1) {
      __prscrn();
      continue;
    }
    break;
  }

  /* 9. The program's function keys on a second window. */
  bool belegt = false;
  for (int i = 1; i <= 39; ++i) belegt |= (i <= 20 || i >= 36) && gebunden(funkma, i);
  if (k != home_esc && belegt) {
    while (wtiefe > ebene) __wclose(1);
    if (wtiefe == ebene) __wclose(1);
    wy = wx = 0;
    belegung_zeigen(funkma, funkte);
  } else {
    while (wtiefe > ebene) __wclose(1);
    if (wtiefe == ebene) __wclose(1);
  }

  /* 10. Everything back. */
  if (vergroessert) __gr_mainsize(alt_zeilen, alt_spalten, 0, 0, -9999, -9999);
  wy = alt_wy;
  wx = alt_wx;
  tz.steuergrafik = alt_steuergrafik;
  tz.groesse = alt_groesse;
  zo_fill = alt_fill;
  __anzeig_icons(0);
  __curs(alt_zeile, alt_spalte, alt_sichtbar);
  if (tiefe_vorher > 0) __set_wdepth(tiefe_vorher);
  return 1;
}

}  // extern "C"
