/*
** The keys of the full-screen macro editor: the order in which a key is
** interpreted (48 rules, the first that matches applies), the two-key
** sequences, the key overview ("Auskunft") with the names and statements
** it hands back, and the help pages.
*/
#include <algorithm>
#include <cctype>
#include <string>

#include "core/drawlist.h"
#include "core/keycodes.h"
#include "core/keys.h"
#include "platform/oemtext.h"
#include "platform/user.h"
#include "workbench/emit/c/cprog.h"
#include "workbench/macrocomp/compiler.h"
#include "workbench/macroedit/kern.h"
#include "workbench/shell/hilfe.h"
#include "zolm.h"

namespace zedit {

namespace key = zolm::key;

namespace {

/* The rules that a table function may not take while marking, and the one
** that only works while marking (34). */
bool nur_ohne_markierung(int r) {
  switch (r) {
    case 16: case 17: case 18: case 21: case 22: case 23: case 26: case 29: case 30: case 31:
    case 35: case 36: case 37: case 42: case 43: case 44:
      return true;
    default:
      return false;
  }
}

}  // namespace

int regel(int k, bool m) {
  const Tastencodes& c = ed().codes;
  auto pos = [&](int p) { return ist_position(c, p, k); };
  if (k == key::kClick) return 1;
  if (k == key::kTab || k == key::kShiftTab) return 2;
  if (k == key::kDown || k == key::kUp) return 3;
  if (k == key::kLeft || k == key::kRight) return m ? 5 : 4;
  if (k == ftaste(19)) return 6;
  if (k == ftaste(21)) return 7;
  if (k == ftaste(23)) return 8;
  if (k == ftaste(24)) return 9;
  if (k == ftaste(22)) return 10;
  if (k == key::kCtrlC) return 11;
  if (k == key::kDel && m) return 12;
  if (k == key::kCtrlX || k == key::kShiftDel) return 13;
  if (k == key::kCtrlV || k == key::kShiftIns) return 14;
  if (pos(1)) return 15;
  if (pos(7)) return 16;
  if (pos(9)) return 17;
  if (pos(10)) return 18;
  if (k == home_esc) return 19;
  if (pos(4)) return 20;
  if (k == key::kReturn) return 21;
  if (pos(23)) return 22;
  if (pos(22)) return 23;
  if (k == key::kPgDn || k == key::kPgUp) return 24;
  if (pos(12) || k == key::kShiftHome) return 25;
  if (pos(20)) return 26;
  if (pos(6)) return 27;
  if (pos(14)) return 28;
  if (pos(2)) return 29;
  if (pos(3)) return 30;
  if (pos(13)) return 31;
  if (pos(24)) return 32;
  if (pos(25)) return 33;
  if (pos(26)) return 34;
  if (pos(27)) return 35;
  if (pos(21)) return 36;
  if (k == key::kHome) return 37;
  if (pos(19)) return 38;
  if (pos(5) || k == key::kShiftEnd) return 39;
  if (pos(15)) return 40;
  if (pos(16)) return 41;
  if (pos(8)) return 42;
  if (pos(17)) return 43;
  if (pos(11)) return 44;
  if (pos(18)) return 45;
  if (k >= 0 && k < 32) return 46;
  if (k >= 1001 && k <= 1999) return 47;
  return 48;
}

namespace {

/* The next key of a sequence (keys that carry nothing are passed over). */
int naechste_taste() {
  for (;;) {
    const int k = __wait_key();
    if (k == key::kMenuDone || k == key::kMenuDone2 || k == key::kTaken || k >= key::kMenu) continue;
    return k;
  }
}

/* Rules 46 and 47: the first key of a control or function-key sequence;
** the combined code is interpreted again from the top. */
void folge(int k) {
  const Tastencodes& c = ed().codes;
  const bool strg = k < 32;
  bool gefunden = false;
  for (size_t p = 1; p <= kTastenPositionen && !gefunden; ++p) {
    gefunden = strg ? c.strg[p] / 256 == k && c.strg[p] >= 256 : c.ftast[p] >= 256 && c.ftast[p] / 256 + 1000 == k;
  }
  if (!gefunden) {
    glocke();
    return;
  }
  int zweite = naechste_taste();
  if (strg) {
    taste_ausfuehren(k * 256 + zweite);
  } else {
    if (zweite > 1000) zweite -= 1000;
    taste_ausfuehren((k - 1000) * 256 + zweite);
  }
}

void spalte_plus10() {
  Zustand& z = ed();
  z.spalte = std::min(kBreite, z.spalte + 10);
  auffuellen(z.akt, z.spalte);
}

void spalte_minus10() {
  Zustand& z = ed();
  z.spalte = std::max(1, z.spalte - 10);
}

/* The column of vertical moves: the wanted one, at most the line's length. */
void wunsch_halten() {
  Zustand& z = ed();
  z.spalte = std::max(1, std::min(z.wunsch, static_cast<int>(text(z.akt).size())));
}

}  // namespace

void taste_ausfuehren(int k) {
  Zustand& z = ed();
  const int r = regel(k, z.markieren);
  if ((nur_ohne_markierung(r) && z.markieren) || (r == 34 && !z.markieren)) {
    glocke();
    return;
  }
  switch (r) {
    case 1: mausklick(); break;
    case 2: k == key::kTab ? wort_rechts() : wort_links(); break;
    case 3:
      k == key::kDown ? cursor_runter() : cursor_hoch();
      wunsch_halten();
      return;
    case 4: k == key::kLeft ? cursor_links() : cursor_rechts(); break;
    case 5: zeilen_verschieben(k == key::kRight ? 1 : -1); break;
    case 6: formatieren_befehl(); break;
    case 7:
      caller_macro(36);
      editor_tastenleiste();
      break;
    case 8: caller_macro(38); break;
    case 9: ende_99(); break;
    case 10: hilfe_zum_cursor(); break;
    case 11: markierung_bearbeiten(3); break;
    case 12: markierung_bearbeiten(0); break;
    case 13: markierung_bearbeiten(2); break;
    case 14: einfuegen_clipboard(); break;
    case 15: tasten_auskunft(); break;
    case 16: zeichen_vorher_loeschen(); break;
    case 17: zeichen_loeschen(); break;
    case 18: zeilenrest_loeschen(); break;
    case 19: ende_ohne_speichern(); break;
    case 20: ende_mit_speichern(); break;
    case 21: return_taste(); break;
    case 22: spalte_minus10(); break;
    case 23: spalte_plus10(); break;
    case 24:
      k == key::kPgDn ? seite_runter() : seite_hoch();
      wunsch_halten();
      return;
    case 25: macroanfang(); break;
    case 26:
      datei_einlesen();
      z.geaendert = true;
      break;
    case 27: markieren_umschalten(); break;
    case 28: returnmodus_umschalten(); break;
    case 29: einfuegemodus_umschalten(); break;
    case 30: zeile_loeschen(); break;
    case 31: leerzeile_einfuegen(); break;
    case 32: geloeschte_zeile_einfuegen(); break;
    case 33: geloeschten_rest_einfuegen(); break;
    case 34: markierung_ende(); break;
    case 35: puffer_einfuegen(); break;
    case 36: zeilenende(); break;
    case 37: z.spalte = 1; break;
    case 38: speicher_anzeigen(); break;
    case 39: macroende(); break;
    case 40: anderer_macro(); break;
    case 41: markierung_bearbeiten(1); break;
    case 42: suchtext_dialog(); break;
    case 43: suchen_befehl(); break;
    case 44: ersetzen_1x(); break;
    case 45: datei_schreiben(); break;
    case 46:
    case 47: folge(k); return;
    default: glocke(); break;
  }
  z.wunsch = z.spalte;
}

/* ================================================================ help pages */

int hilfeseite_oeffnen(const std::string& seite) {
  /* Only a page under the help folder: a relative name without "..". */
  std::string rel = seite;
  std::replace(rel.begin(), rel.end(), '\\', '/');
  while (!rel.empty() && rel.back() == ' ') rel.pop_back();
  if (rel.empty() || rel[0] == '/' || (rel.size() > 1 && rel[1] == ':')) return -1;
  size_t a = 0;
  for (;;) {
    const size_t e = rel.find('/', a);
    const std::string teil = rel.substr(a, e == std::string::npos ? std::string::npos : e - a);
    if (teil == ".." || teil.empty()) return -1;
    if (e == std::string::npos) break;
    a = e + 1;
  }
  /* the workbench's help folder and opener, as the "Hilfe" menu finds them */
  std::string name = seite;
  return zshell::hilfeseite_oeffnen(name);
}

namespace {

bool wortzeichen(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         c == '%';
}

/* Whether the compiler knows w (upper case) as a keyword or a system
** variable. */
bool wort_des_compilers(const std::string& w) {
  mc::schluesselwort_tabelle();
  for (int i = 1; i <= mc::schluesselwort_zahl; ++i) {
    if (w == mc::schluesselwort_name[i]) return true;
  }
  for (int i = 1; i <= mc::systemvariablen_zahl; ++i) {
    if (w == mc::systemvariable_name[i]) return true;
  }
  return false;
}

}  // namespace

std::string wort_unter_cursor(const std::string& zeile, int spalte) {
  const size_t c = static_cast<size_t>(std::max(spalte, 1) - 1);
  /* nothing inside a text in quotes or a comment */
  bool literal = false;
  for (size_t i = 0; i < c && i < zeile.size(); ++i) {
    if (zeile[i] == '"') literal = !literal;
    if (!literal && zeile.compare(i, 2, "/*") == 0) return "";
  }
  if (literal || (c < zeile.size() && zeile[c] == '"')) return "";
  /* the run of word characters at the cursor, or the one it follows */
  size_t p = c;
  if (p >= zeile.size() || !wortzeichen(static_cast<unsigned char>(zeile[p]))) {
    if (p == 0 || p > zeile.size() || !wortzeichen(static_cast<unsigned char>(zeile[p - 1]))) return "";
    --p;
  }
  size_t anf = p, ende = p;
  while (anf > 0 && wortzeichen(static_cast<unsigned char>(zeile[anf - 1]))) --anf;
  while (ende < zeile.size() && wortzeichen(static_cast<unsigned char>(zeile[ende]))) ++ende;
  if (anf > 0 && zeile[anf - 1] == '#') --anf;
  std::string w = zeile.substr(anf, ende - anf);
  for (char& ch : w) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  /* READ-NEXT, READS-PREVIOUS: the page of READ or READS */
  if ((w == "NEXT" || w == "PREVIOUS") && anf > 0 && zeile[anf - 1] == '-') {
    std::string davor = wort_unter_cursor(zeile, static_cast<int>(anf) - 1);
    if (davor == "READ" || davor == "READS") return davor;
  }
  return wort_des_compilers(w) ? w : "";
}

void hilfe_zum_cursor() {
  const std::string w = wort_unter_cursor(text(ed().akt), ed().spalte);
  hilfeseite_oeffnen(w.empty() ? std::string("KAP_2A\\010_Fullscreen_Editor.html") : "BEFEHLE\\" + w + ".html");
}

/* ================================================================ the key overview */

namespace {

/* The key text of position p as the overview shows it. A function key
** that a fixed rule takes before the table (Shift+F7 the formatter,
** Shift+F9 to Shift+F12) never reaches the position: only the control
** part of the text is shown then ("^U SF7" shows as "^U"). */
std::string gezeigter_text(int p) {
  const std::string& t = dauer().tasten[static_cast<size_t>(p)];
  const int f = ed().codes.ftast[static_cast<size_t>(p)];
  for (int fest : {19, 21, 22, 23, 24}) {
    if (f != 0 && f == ftaste(fest)) return t.substr(0, t.find(' '));
  }
  return t;
}

void links(int r, int p) {
  __print_at(r, 2, gen::tastentext(gezeigter_text(p)).c_str());
  __print_at(r, 18, befehlsname(p));
}

void rechts(int r, int p) {
  __print_at(r, 41, gen::tastentext(gezeigter_text(p)).c_str());
  __print_at(r, 57, befehlsname(p));
}

/* A character that ends a part of a statement: not a letter, digit, "$",
** "#", ".", "_" or a double quote. */
bool trenner(unsigned char c) {
  return !buchstabe_ziffer(c) && c != '$' && c != '#' && c != '.' && c != '_' && c != '"';
}

/* Trailing blanks after the cursor column go. */
void rest_kuerzen(std::string& s, int spalte) {
  while (static_cast<int>(s.size()) >= spalte && !s.empty() && s.back() == ' ') s.pop_back();
}

/* Step 7: a name (result codes 1 and 2) at the cursor. */
void name_einfuegen(const std::string& name) {
  Zustand& z = ed();
  std::string s = text(z.akt);
  rest_kuerzen(s, z.spalte);
  if (static_cast<int>(s.size()) + static_cast<int>(name.size()) > kBreite) {
    glocke();
    meldung(OEM("Einfügen des ausgewählten Namens nicht möglich. Zeile wird zu lang."));
    return;
  }
  if (static_cast<int>(s.size()) < z.spalte - 1) s.resize(static_cast<size_t>(z.spalte - 1), ' ');
  s.insert(static_cast<size_t>(z.spalte - 1), name);
  text(z.akt) = normal(s);
  z.spalte = std::min(kBreite, z.spalte + static_cast<int>(name.size()));
  z.geaendert = z.zeile_geaendert = true;
}

/* Step 8: a statement at the cursor, the rest of the line below it. */
void anweisung_einfuegen(const std::string& anw) {
  Zustand& z = ed();
  z.geaendert = z.zeile_geaendert = true;
  std::string s = text(z.akt);
  rest_kuerzen(s, z.spalte);
  if (static_cast<int>(s.size()) < z.spalte - 1) s.resize(static_cast<size_t>(z.spalte - 1), ' ');
  const std::string rest = s.substr(static_cast<size_t>(z.spalte - 1));
  s = s.substr(0, static_cast<size_t>(z.spalte - 1));
  const int vor = static_cast<int>(s.size());
  size_t weiter = 0; /* first character of the statement still to place */
  if (vor + 1 <= 77) {
    /* the first part: up to the last break position that keeps the line
    ** with its blank within 80 characters; the whole statement when it fits */
    const int platz = kBreite - vor - 1;
    size_t ende = 0;
    if (static_cast<int>(anw.size()) <= platz) {
      ende = anw.size();
    } else {
      bool literal = false;
      for (size_t i = 0; i < anw.size() && static_cast<int>(i) < platz; ++i) {
        const unsigned char c = static_cast<unsigned char>(anw[i]);
        if (c == '"') literal = !literal;
        if (!literal && trenner(c)) ende = i + 1;
      }
      if (ende == 0) ende = 1;
    }
    s += anw.substr(0, ende);
    weiter = ende;
  }
  text(z.akt) = normal(s);
  int letzte_laenge = static_cast<int>(s.size());
  std::string r = rest;
  while (!r.empty() && r.back() == ' ') r.pop_back();
  if (!r.empty()) {
    const int a = z.akt;
    if (zeile_anhaengen(normal(r)) == 1) {
      /* the cursor stays on the statement's line, the row above the rest */
      z.akt = a;
      z.zeile = std::max(2, z.zeile - 1);
    }
  }
  while (weiter < anw.size()) {
    size_t ende = std::min(anw.size(), weiter + 79);
    if (ende < anw.size()) {
      size_t e = ende;
      while (e > weiter && !trenner(static_cast<unsigned char>(anw[e - 1]))) --e;
      if (e > weiter) ende = e;
    }
    const std::string stueck = anw.substr(weiter, ende - weiter);
    if (stueck.empty()) break;
    if (zeile_anhaengen(normal(stueck)) != 1) break;
    letzte_laenge = static_cast<int>(stueck.size());
    weiter = ende;
  }
  /* the cursor stands after the statement, so that typing goes on behind
  ** it and RETURN splits nothing of it */
  z.spalte = std::clamp(letzte_laenge + 1, 1, kBreite);
}

}  // namespace

void tasten_auskunft() {
  Zustand& z = ed();
  __curs(z.zeile, z.spalte, 0);
  if (z.konfig_zeilen < 24) __gr_mainsize(24, 80, -9999, -9999, -9999, -9999);
  const int zeilen = std::max(24, z.konfig_zeilen);
  char titel[1] = {0};
  wy = 0;
  wx = 0;
  __window(0, 0, zeilen, 80, 1, 0, titel, 0);
  __wfarb(1);
  hervorgehoben(1, 36, " Auskunft ");
  hervorgehoben(2, 11, OEM(" Löschen/Einfügen "));
  hervorgehoben(9, 7, " Suchen/Ersetzen/Markieren ");
  hervorgehoben(15, 11, " Sonderfunktionen ");
  hervorgehoben(2, 55, " Beenden ");
  hervorgehoben(6, 51, " Cursor-Steuerung ");
  const int block1[] = {9, 2, 7, 3, 10, 13};
  for (int i = 0; i < 6; ++i) links(3 + i, block1[i]);
  const int block2[] = {8, 17, 11, 6, 16};
  for (int i = 0; i < 5; ++i) links(10 + i, block2[i]);
  const int block3[] = {14, 18, 20, 19, 15};
  for (int i = 0; i < 5; ++i) links(16 + i, block3[i]);
  links(21, 24);
  rechts(21, 25);
  links(22, 26);
  rechts(22, 27);
  __print_at(3, 41, z.abbruch_text);
  __print_at(3, 58, "Ende ohne Speichern");
  std::string ende = gen::tastentext(dauer().tasten[4]);
  ende.erase(0, ende.find_first_not_of(' ') == std::string::npos ? ende.size() : ende.find_first_not_of(' '));
  __print_at(4, 41, ende.c_str());
  __print_at(4, 58, "Ende mit Speichern");
  const char strich[2] = {static_cast<char>(179), 0};
  for (int r = 2; r <= 20; ++r) __print_at(r, 40, strich);
  const std::string pfeil_l = std::string(1, static_cast<char>(179)) + OEM("<-- Cursor zum nächsten Wort links");
  const std::string pfeil_r = std::string("-->") + static_cast<char>(179) + OEM(" Cursor zum nächsten Wort rechts");
  const std::string cursor[8] = {std::string(1, static_cast<char>(24)) + "   vorherige Zeile",
                                 std::string(1, static_cast<char>(25)) + OEM("   nächste Zeile"),
                                 OEM("PgDn Cursor 10 Zeilen vorwärts"),
                                 OEM("PgUp Cursor 10 Zeilen zurück"),
                                 "<-   Cursor 1 Position nach links",
                                 "->   Cursor 1 Position nach rechts",
                                 pfeil_r,
                                 pfeil_l};
  for (int i = 0; i < 8; ++i) __print_at(7 + i, 41, cursor[i].c_str());
  const int block4[] = {22, 23, 12, 5, 21};
  for (int i = 0; i < 5; ++i) rechts(16 + i, block4[i]);

  auswahl() = Auswahl{};
  caller_macro(4);

  stile_aus();
  __wclose(1);
  __gr_mainsize(z.konfig_zeilen, z.rollbalken ? 82 : 80, -9999, -9999, -9999, -9999);
  z.zeilen = std::max(3, akt_zeilen);
  if (z.zeile > z.zeilen) z.zeile = z.zeilen;
  const Auswahl a = auswahl();
  if ((a.code == 1 || a.code == 2) && !a.text.empty()) {
    name_einfuegen(a.text);
  } else if (a.code == 3 && !a.text.empty()) {
    anweisung_einfuegen(a.text);
  }
  statuszeile();
  ab_reihe_zeichnen(2);
  editor_tastenleiste();
}

}  // namespace zedit
