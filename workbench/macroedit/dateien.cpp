/*
** The full-screen macro editor beyond its text: the macro that the text
** at the cursor names ("Anderen Macro bearb."), and plain text files read
** into the text and written from it.
*/
#include <string>

#include "workbench/macroedit/kern.h"
#include "workbench/shell/frame.h"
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

void datei_einlesen() { glocke(); }

void datei_schreiben() { glocke(); }

}  // namespace zedit
