/*
** Key texts of the full-screen macro editor: the standard table, the
** command names and the reading of a key text into key codes.
*/
#include "workbench/macroedit/tasten.h"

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
