/*
** Key texts of the full-screen macro editor: the standard table, the
** command names and the reading of a key text into key codes.
*/
#include "workbench/macroedit/tasten.h"

#include <cstdlib>

#include "platform/oemtext.h"

namespace zedit {

const Tastentabelle& standard_tasten() {
  /* The table the workbench stores (its parameter file, lines 46-72) and
  ** the key-table dialog offers as the standard: F12 ends with saving, F9
  ** marks, Shift+F7 (the formatter's slot) is also "Suchen" and END goes
  ** to the end of the line. */
  static const Tastentabelle t = {"",           "^A F1",      "^B INS",    "^D F5",     "^E F12",    "^F F11",
                                  "^G F9",      "^H",         "^J SF1",    "^K DEL",    "^L F6",     "^N SF4",
                                  "^O F2",      "^P F7",      "^Q SF2",    "^S F10",    "^T SF3",    "^U SF7",
                                  "^W SF5",     "   SF8",     "^Y SF6",    "^Z END",    "^+ F3",     "^- F4",
                                  "^R^D F8F5",  "^R^L F8F6",  "^R^G F8F9", "^R^T F8SF3"};
  return t;
}

const char* befehlsname(int p) {
  static const char* const namen[kTastenPositionen + 1] = {
      "",
      OEM("Auskunft"),
      OEM("Einfüge-Modus"),
      OEM("Löschen Zeile"),
      OEM("Ende mit Speichern"),
      OEM("Cursor zum Macroende"),
      OEM("Markieren"),
      OEM("Löschen vorher. Zeich."),
      OEM("Such-Text"),
      OEM("Löschen Zeichen"),
      OEM("Löschen Zeilenrest"),
      OEM("Ersetzen 1x"),
      OEM("Cursor zum Macroanfang"),
      OEM("Leerzeile einfügen"),
      OEM("RETURN-Taste ändern"),
      OEM("Anderen Macro bearb."),
      OEM("Mark. Zeilen puffern"),
      OEM("Suchen"),
      OEM("Schreiben in Datei"),
      OEM("Anzeigen Speicherbel."),
      OEM("Lesen aus Datei"),
      OEM("Cursor zum Zeilenende"),
      OEM("Cursor +10 Positionen"),
      OEM("Cursor -10 Positionen"),
      OEM("Einf. gelöschte Zeile"),
      OEM("Einf. gelöscht. Zeilenr."),
      OEM("Markiermodus zurücks."),
      OEM("Einf. gepufferte Zeilen"),
  };
  return p >= 1 && p <= kTastenPositionen ? namen[p] : "";
}

int ftaste(int n) {
  if (n >= 1 && n <= 10) return 1058 + n;
  if (n == 11 || n == 12) return 1122 + n;
  if (n >= 13 && n <= 22) return 1071 + n;
  if (n == 23 || n == 24) return 1112 + n;
  return 0;
}

int steuer_code(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  int code = 0;
  for (int teile = 0; teile < 2 && i != std::string::npos && i + 1 < text.size() && text[i] == '^'; ++teile) {
    const unsigned char c = static_cast<unsigned char>(text[i + 1]);
    const int k = c == '+' ? 29 : c == '-' ? 31 : c >= 64 && c < 96 ? c - 64 : 0;
    if (k == 0) break;
    code = teile == 0 ? k : code * 256 + k;
    i += 2;
  }
  return code;
}

namespace {

bool ziffer(char c) { return c >= '0' && c <= '9'; }

/* sf_umsetzen: every "SF" followed by digits becomes "F" with the number
** + 12 ("SF3" is "F15"). */
std::string sf_umsetzen(std::string t) {
  for (size_t p = t.find("SF"); p != std::string::npos; p = t.find("SF", p)) {
    size_t e = p + 2;
    while (e < t.size() && ziffer(t[e])) ++e;
    if (e == p + 2) {
      p += 2;
      continue;
    }
    const long n = std::strtol(t.substr(p + 2, e - p - 2).c_str(), nullptr, 10);
    const std::string f = "F" + std::to_string(n + 12);
    t.replace(p, e - p, f);
    p += f.size();
  }
  return t;
}

}  // namespace

int ftasten_code(const std::string& text) {
  const std::string t = sf_umsetzen(text);
  int code = 0;
  size_t i = 0;
  while (i < t.size()) {
    const char c = t[i];
    if (c == '^') {
      i += 2;
    } else if (c == ' ') {
      ++i;
    } else if (c == 'F' && i + 1 < t.size() && ziffer(t[i + 1])) {
      size_t e = i + 2;
      if (e < t.size() && ziffer(t[e])) ++e;
      const int k = ftaste(std::atoi(t.substr(i + 1, e - i - 1).c_str()));
      if (k != 0) code = code == 0 ? k : code * 256 + k - 257000;
      i = e;
    } else {
      if (c == 'D') code = 1083;
      if (c == 'E') code = 1079;
      if (c == 'I') code = 1082;
      break;
    }
  }
  return code;
}

Tastencodes tastentabelle_umsetzen(const Tastentabelle& t) {
  Tastencodes c;
  for (size_t p = 1; p <= kTastenPositionen; ++p) {
    const std::string text = t[p].substr(0, 10);
    c.strg[p] = steuer_code(text);
    c.ftast[p] = ftasten_code(text);
  }
  return c;
}

}  // namespace zedit
