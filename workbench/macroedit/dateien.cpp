/*
** The full-screen macro editor beyond its text: the macro that the text
** at the cursor names ("Anderen Macro bearb."), and plain text files read
** into the text and written from it.
*/
#include <algorithm>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "workbench/macroedit/kern.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zedit {

namespace {

/* A line in upper case, at most 80 characters. */
std::string gross_zeile(int slot) { return zshell::gross(text(slot).substr(0, kBreite)); }

/* "MACRO" at i stands at the line's start or after a blank or ")". */
bool macro_anfang(const std::string& s, size_t i) {
  return s.compare(i, 5, "MACRO") == 0 && (i == 0 || s[i - 1] == ' ' || s[i - 1] == ')');
}

/* ... and is followed by a blank or the line's end. */
bool macro_wort(const std::string& s, size_t i) {
  return macro_anfang(s, i) && (i + 5 >= s.size() || s[i + 5] == ' ');
}

bool namenszeichen(unsigned char c) { return buchstabe_ziffer(c) || c == '.'; }

}  // namespace

int macroname_am_cursor(std::string& name) {
  const Zustand& z = ed();
  int slot = z.akt;
  std::string s = gross_zeile(slot);
  const size_t cursor = static_cast<size_t>(z.spalte - 1);
  size_t erstes = std::string::npos;
  for (size_t i = 0; i + 5 <= s.size() && erstes == std::string::npos; ++i) {
    if (macro_anfang(s, i)) erstes = i;
  }
  size_t anfang;
  if (erstes != std::string::npos && macro_wort(s, erstes)) {
    /* the last usable MACRO at or before the cursor, else the first */
    size_t m = erstes;
    for (size_t i = erstes; i + 5 <= s.size() && i <= cursor; ++i) {
      if (macro_wort(s, i)) m = i;
    }
    anfang = m + 5;
    while (anfang < s.size() && s[anfang] == ' ') ++anfang;
    while (anfang >= s.size()) {
      slot = naechste(slot);
      if (slot == 0) return -1;
      s = gross_zeile(slot);
      anfang = s.find_first_not_of(' ');
      if (anfang == std::string::npos) anfang = s.size();
    }
  } else {
    if (cursor >= s.size() || s[cursor] == ' ') return -1;
    const size_t blank = s.rfind(' ', cursor);
    anfang = blank == std::string::npos ? 0 : blank + 1;
  }
  size_t ende = anfang;
  while (ende < s.size() && s[ende] != ' ' && s[ende] != ',') ++ende;
  const std::string n = s.substr(anfang, ende - anfang);
  if (n.empty() || n.size() > 32) return -1;
  for (unsigned char c : n) {
    if (!namenszeichen(c)) return -1;
  }
  /* going back over blanks, across earlier lines, "MACRO" must stand there */
  long i = static_cast<long>(anfang) - 1;
  for (;;) {
    while (i >= 0 && s[static_cast<size_t>(i)] == ' ') --i;
    if (i >= 0) break;
    slot = vorige(slot);
    if (slot == 0) return -1;
    s = gross_zeile(slot);
    i = static_cast<long>(s.size()) - 1;
  }
  if (i < 4 || s.compare(static_cast<size_t>(i - 4), 5, "MACRO") != 0) return -1;
  if (i >= 5) {
    const char v = s[static_cast<size_t>(i - 5)];
    if (v != ' ' && v != ':' && v != ')' && v != '/') return -1;
  }
  name = n;
  return 1;
}

/* ================================================================ text files */

namespace {

/* The line ends of a file read: LF, CR LF taken away by the text mode. */
bool datei_lesen(const std::string& name, std::vector<std::string>& zeilen) {
  /* only a regular file: a device such as /dev/zero would be read without end */
  if (win::regular_file(name) < 0) return false;
  const int h = win::sopen(name, win::OF_READ | win::OF_TEXT, win::SH_DENYNO);
  if (h < 0) return false;
  std::string zeile;
  char puffer[4096];
  bool offen = false;
  for (;;) {
    const long n = win::read(h, puffer, sizeof puffer);
    if (n <= 0) break;
    for (long i = 0; i < n; ++i) {
      if (puffer[i] == '\n') {
        zeilen.push_back(zeile);
        zeile.clear();
        offen = false;
      } else {
        zeile += puffer[i];
        offen = true;
      }
    }
  }
  if (offen) zeilen.push_back(zeile);
  win::close(h);
  return true;
}

/* A file line longer than 80 characters: the rest starts at the first
** character, scanning back from column 81, that is not a letter, digit,
** "_", "%" or "$"; without one the line is cut after 80 characters. */
void aufteilen(std::string s, std::vector<std::string>& aus) {
  for (;;) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (s.size() <= kBreite) {
      aus.push_back(s);
      return;
    }
    size_t p = kBreite;
    while (p > 0) {
      const unsigned char c = static_cast<unsigned char>(s[p]);
      if (!buchstabe_ziffer(c) && c != '_' && c != '%' && c != '$') break;
      --p;
    }
    if (p == 0) {
      aus.push_back(s.substr(0, kBreite));
      return;
    }
    aus.push_back(s.substr(0, p));
    s = s.substr(p);
  }
}

/* The notice "Datei wird ..." stays open while the file is read or
** written; it is closed only when it opened. */
struct Notiz {
  int ebene;
  explicit Notiz(const char* text) : ebene(wtiefe) { zshell::hinweis(text); }
  ~Notiz() { schliessen(); }
  void schliessen() {
    while (wtiefe > ebene) __wclose(1);
  }
  Notiz(const Notiz&) = delete;
  Notiz& operator=(const Notiz&) = delete;
};

}  // namespace

void datei_einlesen() {
  Zustand& z = ed();
  __curs(z.zeile, z.spalte, 0);
  std::string name;
  const int ok = zshell::datei_dialog(1, name);
  stile_aus();
  editor_tastenleiste();
  if (ok != 1) return;
  std::vector<std::string> datei;
  if (!datei_lesen(name, datei)) {
    glocke();
    meldung("Fehler bei Datei-OPEN: " + name);
    return;
  }
  Notiz notiz("Datei wird gelesen");
  if (datei.empty()) {
    notiz.schliessen();
    glocke();
    meldung(" Datei ist leer ");
    return;
  }
  int nach = vorige(z.akt);
  int erste_neue = 0;
  bool voll = false;
  for (const std::string& dz : datei) {
    std::vector<std::string> teile;
    aufteilen(dz, teile);
    for (std::string& s : teile) {
      if (anzahl() + 1 >= z.max) {
        voll = true;
        break;
      }
      if (s.size() < kBreite) s += ' ';
      nach = slot_neu_nach(nach, s);
      if (erste_neue == 0) erste_neue = nach;
    }
    if (voll) break;
  }
  notiz.schliessen();
  if (erste_neue != 0) z.akt = erste_neue;
  z.spalte = 1;
  ab_reihe_zeichnen(z.zeile);
  if (voll) {
    glocke();
    meldung(" Keine Zeilen mehr frei ");
  }
}

void datei_schreiben() {
  Zustand& z = ed();
  __curs(z.zeile, z.spalte, 0);
  std::string name;
  const int ok = zshell::datei_dialog(z.markieren ? 3 : 2, name);
  stile_aus();
  editor_tastenleiste();
  if (ok != 1) return;
  const int h = __dopen(0, name.c_str(), 'o');
  if (h < 0) {
    glocke();
    meldung("Fehler bei Datei-OPEN: " + name);
    return;
  }
  std::vector<int> zeilen;
  if (z.markieren) {
    if (z.mark_anf != 0) {
      int a = z.mark_anf, e = z.mark_end;
      if (nummer(a) > nummer(e)) std::swap(a, e);
      for (int s = a; s != 0; s = naechste(s)) {
        zeilen.push_back(s);
        if (s == e) break;
      }
    }
  } else {
    for (int s = erste(); s != 0; s = naechste(s)) zeilen.push_back(s);
  }
  Notiz notiz("Datei wird geschrieben");
  for (int s : zeilen) {
    if (__dputs(h, (text(s) + "\n").c_str()) < 0) {
      __dclose(h);
      notiz.schliessen();
      glocke();
      meldung("Fehler bei Datei-Schreiben");
      return;
    }
  }
  const int zu = __dclose(h);
  notiz.schliessen();
  if (zu < 0) {
    glocke();
    meldung("Fehler bei Datei-CLOSE");
  }
}

}  // namespace zedit
