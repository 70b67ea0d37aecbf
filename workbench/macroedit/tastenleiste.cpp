/*
** The function-key bar of the full-screen macro editor: an icon and a
** tooltip for each function key that the editor's key table binds, and
** the three reserved functions "Text formatieren", "Syntax-Automatik" and
** "Referenz-Handbuch". The editor owns a key-to-macro table and a label
** table of its own (the shape of a mask's key tables); the bar shows its
** label table. Slot k (1..24) is key number k for k <= 20 and k + 15 for
** k = 21..24; a label is "@" + icon + "," + tooltip.
*/
#include <string>

#include "platform/oemtext.h"
#include "workbench/macroedit/kern.h"
#include "workbench/shell/funktionen.h"
#include "zolm.h"

namespace zedit {

namespace {

int g_funkma[44];
char* g_funkte[44];

/* The labels of the positions that bind a single function key, in the
** order in which a later match replaces an earlier one. */
struct Beschriftung {
  int position;
  const char* text;
};
const Beschriftung* beschriftungen() {
  static const Beschriftung b[20] = {
      {1, OEM("@f1.ico,Auskunft")},
      {4, OEM("@g_save.ico,Ende mit Speichern")},
      {12, OEM("@g_anftxt.ico,Sprung zum Macro-Anfang")},
      {22, OEM("@g_right.ico,Cursor 10 Positionen nach rechts")},
      {23, OEM("@g_left.ico,Cursor 10 Positionen nach links")},
      {3, OEM("@f5.ico,Löschen Zeile")},
      {10, OEM("@f6.ico,Löschen Zeilenrest")},
      {13, OEM("@g_leerz.ico,Einfügen Leerzeile")},
      {17, OEM("@g_nextsu.ico,Weiter suchen")},
      {15, OEM("@g_edit.ico,Editieren Macro")},
      {5, OEM("@g_endtxt.ico,Sprung zum Macro-Ende")},
      {6, OEM("@g_mark.ico,Zeilen markieren")},
      {8, OEM("@g_suchen.ico,Suchen")},
      {14, OEM("@g_return.ico,Umstellen der RETURN-Taste")},
      {16, OEM("@g_puff.ico,Zeilen puffern")},
      {11, OEM("@g_ersetz.ico,Ersetzen 1x")},
      {18, OEM("@g_write.ico,Macro in Datei schreiben")},
      {20, OEM("@g_read.ico,Datei einlesen")},
      {21, OEM("@g_zende.ico,Sprung zum Zeilenende")},
      {19, OEM("@g_info.ico,Auskunft Speicherbelegung")},
  };
  return b;
}

void binden(int n, int macro, const char* text) { __onfu(n, g_funkma, g_funkte, macro, const_cast<char*>(text)); }

}  // namespace

char** editor_beschriftungen() { return g_funkte; }

int editor_tastenleiste() {
  const Tastentabelle& t = dauer().tasten;
  /* the texts as the workbench keeps them, padded to 10 characters */
  Tastentabelle text;
  for (size_t p = 1; p <= kTastenPositionen; ++p) {
    text[p] = t[p].substr(0, 10);
    text[p].resize(10, ' ');
  }
  __icons(0, 0, g_funkte);
  for (int k = 1; k <= 24; ++k) {
    const int n = k <= 20 ? k : k + 15;
    binden(n, 1, "@leer.ico");
    const std::string f = "F" + std::to_string(n) + " ";
    const std::string sf = n >= 13 ? "SF" + std::to_string(n - 12) + " " : std::string();
    const char* label = nullptr;
    for (int i = 0; i < 20; ++i) {
      const std::string& s = text[static_cast<size_t>(beschriftungen()[i].position)];
      if (zshell::taste_belegt(s, f) || (!sf.empty() && zshell::taste_belegt(s, sf))) label = beschriftungen()[i].text;
    }
    for (size_t p = 24; p <= 27; ++p) {
      const std::string& s = text[p];
      if (s.find(" F" + std::to_string(n) + "F") != std::string::npos ||
          s.find(" F" + std::to_string(n) + "S") != std::string::npos)
        label = OEM("@g_f8.ico,Funktion rückgängig machen");
    }
    if (label) binden(n, 1, label);
  }
  binden(19, 1, "@g_format.ico,Text formatieren");
  binden(36, 5, "@wizzard3.ico,Syntax-Automatik");
  binden(37, 1, "@g_refhlp.ico,Referenz-Handbuch");
  __icons(0, 0, g_funkte);
  __anzeig_icons(0);
  return 1;
}

}  // namespace zedit
