/*
** The layout editor's display: lines, window, status line, toolbar,
** highlight and cursor.
*/
#include "workbench/reportdesign/anzeige.h"

#include <algorithm>

#include "core/textscreen.h"
#include "platform/oemtext.h"
#include "workbench/reportdesign/textmodell.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zrep {

namespace {

/* Output to the main window while a dialog window of the editor may be
** open above it, with the line characters of the text (codes 1 to 31)
** shown as the lines they stand for. */
struct Hauptfenster {
  bool umgelenkt;
  int grafik;
  // The wtiefe test is stored, not repeated, so the destructor calls __wret exactly when
  // __set_wdepth was called here, even if the depth changes in between. The old steuergrafik value
  // is saved as well, so guards may nest: an inner one puts back the 1 of the outer one.
  Hauptfenster() : umgelenkt(wtiefe > 0), grafik(zolm::tz.steuergrafik) {
    if (umgelenkt) __set_wdepth(wtiefe);
    zolm::tz.steuergrafik = 1;
  }
  ~Hauptfenster() {
    zolm::tz.steuergrafik = grafik;
    if (umgelenkt) __wret();
  }
  // A copy would run the destructor a second time and call __wret twice for a single __set_wdepth.
  Hauptfenster(const Hauptfenster&) = delete;
  Hauptfenster& operator=(const Hauptfenster&) = delete;
};

bool strichzeichen(unsigned char c) { return c < 32 || (c >= 179 && c <= 218); }

/* Text at a window row and column in the current colours. */
void drucken(int row, int col, const std::string& t) {
  if (!t.empty()) __print_at(row, col, t.c_str());
}

/* The visible part of line n: from column links + 1, width long. */
std::string sichtbar(const Reportzustand& z, int n, int breite) {
  // The text is first cut or padded to the report's width, so characters beyond it never show, and
  // only then shifted and padded to the window. With a report width of 80, links 10 and breite 100
  // the result is columns 11 to 80 followed by 30 blanks. The size test before substr is needed
  // because a start beyond the end would throw; such a view gives blanks only.
  std::string t = zeile(z, n);
  t.resize(static_cast<size_t>(std::max(z.kopf.width, 0)), ' ');
  t = static_cast<size_t>(z.links) < t.size() ? t.substr(static_cast<size_t>(z.links)) : std::string();
  t.resize(static_cast<size_t>(std::max(breite, 0)), ' ');
  return t;
}

/* Function n's button text, for the functions that have a button. */
const char* knopftext(int n) {
  switch (n) {
    case 1: return "@f1.ico,Auskunft";
    case 3: return OEM("@f5.ico,Löschen Zeile");
    case 4: return "@g_save.ico,Eingabe-Ende";
    case 6: return "@g_ascii.ico,Anzeigen ASCII-Zeichensatz";
    case 8: return "@g_linien.ico,Linien-Modus";
    case 10: return OEM("@f6.ico,Löschen Zeilenrest");
    case 11: return "@g_attr.ico,Attribute des aktuellen Report-Feldes";
    case 12: return "@g_erzeug.ico,Erzeugen Maskenfeld";
    case 13: return "@g_druck.ico,Probedruck";
    case 17: return "@g_dupzch.ico,Duplizieren Zeichen";
    case 18: return OEM("@g_rollv.ico,Rollen vorwärts");
    case 19: return "@g_dupzl.ico,Duplizieren Zeile";
    case 20: return "@g_schieb.ico,Markieren und Verschieben";
    case 21: return OEM("@g_rollr.ico,Rollen rückwärts");
    case 22: return "@g_readwr.ico,Report in/aus Datei schreiben/lesen";
    case 23: return "@g_right.ico,Cursor 10 Positionen nach rechts";
    case 24: return "@g_left.ico,Cursor 10 Positionen nach links";
    default: return nullptr;
  }
}

}  // namespace

void zeile_zeichnen(Reportzustand& z, int n) {
  if (n <= z.oben || n > z.oben + z.fenster_zeilen || n > z.letzte_zeile + 1) return;
  Hauptfenster h;
  const int row = n - z.oben;
  const std::string t = sichtbar(z, n, z.fenster_spalten);
  __wfarb(1);
  if (z.art[n] == kTrenner) {
    /* PRINT in the highlight pair: in the workbench's standard colours it
    ** goes out as a heading, on the highlight colour, as in palette colours
    ** on the pair's own */
    __wfarb(3);
    // Font, autowrap and style are globals shared with other output, so font and autowrap are
    // saved here and put back after the print, while the style goes back to 0 and the colour to
    // pair 1.
    const int schrift = zo_print_font, autowrap = autowrap_fl;
    zo_print_font = zolm::tz.font; /* the editor's fixed-pitch font */
    zo_print_style = 10;
    autowrap_fl = 0;
    __cur2(row, 1, -1);
    zshell::drucken(t);
    autowrap_fl = autowrap;
    zo_print_style = 0;
    zo_print_font = schrift;
    __wfarb(1);
    return;
  }
  // The blanks go out in a pass of their own before the text; written afterwards they would wipe
  // out the line characters again. c counts from 0, window columns from 1.
  for (size_t c = 0; c < t.size(); ++c) {
    if (strichzeichen(static_cast<unsigned char>(t[c]))) drucken(row, static_cast<int>(c) + 1, " ");
  }
  drucken(row, 1, t);
}

void fenster_zeichnen(Reportzustand& z, bool immer) {
  // Only the offsets are compared, not the text. A caller that changed lines without scrolling
  // must pass immer or redraw those lines itself.
  if (!immer && z.oben == z.gezeichnet_oben && z.links == z.gezeichnet_links) return;
  for (int n = z.oben + 1; n <= z.oben + z.fenster_zeilen && n <= z.letzte_zeile + 1; ++n) zeile_zeichnen(z, n);
  z.gezeichnet_oben = z.oben;
  z.gezeichnet_links = z.links;
}

void ansicht_folgen(Reportzustand& z) {
  z.oben = std::max(z.oben, 0);
  z.links = std::max(z.links, 0);
  if (z.spalte - z.links < 1) z.links = z.spalte - 1;
  if (z.spalte - z.links > z.fenster_spalten) z.links = z.spalte - z.fenster_spalten;
  if (z.zeile - z.oben < 2) z.oben = std::max(z.zeile - 2, 0);
  if (z.zeile - z.oben > z.fenster_zeilen) z.oben = z.zeile - z.fenster_zeilen;
  fenster_zeichnen(z, false);
}

std::string statustext(const Reportzustand& z) {
  std::string modus;
  // Only one mode word is shown: line mode goes before the block modes, and those before insert
  // mode.
  if (z.linienmodus) {
    modus = "Linienmodus " + std::to_string(z.linienmodus);
  } else if (z.blockmodus == 1) {
    modus = "Block markieren";
  } else if (z.blockmodus == 2) {
    modus = "Block verschieben";
  } else if (z.einfuegen) {
    modus = OEM("Einfügen");
  }
  std::string t = modus.empty() ? "" : modus + ";";
  return t + "Report: " + std::to_string(z.nummer) + ";Zeile: " + std::to_string(zeile_im_abschnitt(z, z.zeile)) +
         ";Spalte: " + std::to_string(z.spalte);
}

void statuszeile(const Reportzustand& z) {
  zshell::Zwischenwerte w;
  __zo_status_text(__konst(statustext(z).c_str()));
}

void cursor_setzen(const Reportzustand& z) {
  Hauptfenster h;
  __cur2(z.zeile - z.oben, z.spalte - z.links, 1);
}

void knoepfe_berechnen(const Reportzustand& z, Knopf k[22]) {
  // This list must match the cases of knopftext: a number listed here without a case there would
  // assign a null pointer to a std::string.
  static const int kMitKnopf[] = {1, 3, 4, 6, 8, 10, 11, 12, 13, 17, 18, 19, 20, 21, 22, 23, 24};
  for (int i = 1; i <= 21; ++i) {
    // Index 0 stays unused. Index 13 is Shift+F1 on slot 13, index 20 is Shift+F8 on slot 20, and
    // index 21, Shift+F9, jumps to slot 36.
    k[i].slot = i <= 20 ? i : 36;
    k[i].text = "@leer.ico";
    k[i].funktion = 0;
    // The blank at the end keeps F1 apart from F10 to F12. Up to index 12 there is no shifted
    // name, so "SFXX" fills its place.
    const std::string f = "F" + std::to_string(i) + " ";
    const std::string sf = i > 12 ? "SF" + std::to_string(i - 12) + " " : "SFXX";
    // The loop does not stop at a hit, so when two functions share a key, the one later in the
    // list keeps the button.
    for (int n : kMitKnopf) {
      /* a key text holds its keys from position 4 on, each followed by a blank */
      const std::string tasten = z.tastentext[n] + " ";
      if (zshell::taste_belegt(tasten, f) || zshell::taste_belegt(tasten, sf)) {
        k[i].text = knopftext(n);
        k[i].funktion = n;
      }
    }
    /* the first key of a two-key sequence of function 25 or 26 */
    const std::string taste = i <= 12 ? "F" + std::to_string(i) : "SF" + std::to_string(i - 12);
    // This runs after the normal functions and so replaces their icon. For button F8 a key text
    // containing " F8F" or " F8SF" counts; the blank in front keeps a sequence starting with SF8
    // from matching F8. Function 26 is also recorded as 25.
    for (int n : {25, 26}) {
      const std::string& t = z.tastentext[n];
      for (const char* zweite : {"F", "SF"}) {
        if (t.find(" " + taste + zweite) == std::string::npos) continue;
        k[i].text = OEM("@g_f8.ico,Funktion rückgängig machen");
        k[i].funktion = 25;
      }
    }
  }
}

void werkzeugleiste(Reportzustand& z, zshell::Modul& m, int macro) {
  Knopf k[22];
  knoepfe_berechnen(z, k);
  // Slots 1 to 43 are unbound first, so no label of an earlier toolbar stays behind on a slot that
  // is not bound again below.
  for (int s = 1; s < 44; ++s) __onfu(s, m.funkma, m.funkte, -1, nullptr);
  for (int i = 1; i <= 21; ++i) {
    __onfu(k[i].slot, m.funkma, m.funkte, macro, const_cast<char*>(k[i].text.c_str()));
    // The slot is remembered for blockknopf_loesen. Icons are counted differently from slots: slot
    // 36 is icon 21, hence the mapping in both places.
    if (k[i].funktion == 20) {
      z.blockknopf = k[i].slot;
      __icon_mode(k[i].slot <= 20 ? k[i].slot : 21, 1);
    }
  }
  const std::string hilfe = zshell::werkbank().hilfe_knopf.empty() ? "@g_refhlp.ico,Referenz-Handbuch"
                                                                    : zshell::werkbank().hilfe_knopf;
  __onfu(37, m.funkma, m.funkte, macro, const_cast<char*>(hilfe.c_str()));
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
}

void blockknopf_loesen(Reportzustand& z) {
  if (z.blockknopf == 0) return;
  __icon_mode(z.blockknopf <= 20 ? z.blockknopf : 21, 1);
  z.blockknopf = 0;
}

void spalten_zeichnen(Reportzustand& z, int n, int von, int bis, bool hervor) {
  if (n <= z.oben || n > z.oben + z.fenster_zeilen) return;
  // Clipping comes first. With links 10 and 80 window columns, a request for columns 5 to 12
  // shrinks to 11 to 12 and starts at window column 1. Callers may therefore pass a range one
  // column too wide on either side.
  von = std::max(von, z.links + 1);
  bis = std::min({bis, z.links + z.fenster_spalten, z.kopf.width});
  if (bis < von) return;
  Hauptfenster h;
  std::string t = zeile(z, n);
  // Resizing to bis both cuts and pads, so the substring from von ends exactly at bis, even when
  // the stored line is shorter.
  t.resize(static_cast<size_t>(bis), ' ');
  const std::string teil = t.substr(static_cast<size_t>(von - 1));
  const int row = n - z.oben, col = von - z.links;
  if (hervor) {
    __wfarb(3);
    zo_print_style = 1;
    drucken(row, col, teil);
    zo_print_style = 0;
    __wfarb(1);
    return;
  }
  __wfarb(1);
  for (size_t c = 0; c < teil.size(); ++c) {
    if (strichzeichen(static_cast<unsigned char>(teil[c]))) drucken(row, col + static_cast<int>(c), " ");
  }
  drucken(row, col, teil);
}

void text_zeigen(int row, int col, const std::string& t) {
  Hauptfenster h;
  drucken(row, col, t);
}

void palette_setzen() {
  static const int kFarben[7][3] = {{0, 0, 128},   {0, 128, 0},   {0, 128, 128},  {128, 0, 0},
                                    {128, 0, 128}, {128, 128, 0}, {192, 192, 192}};
  for (int i = 0; i < 7; ++i) __gr_rgb(i + 1, kFarben[i][0], kFarben[i][1], kFarben[i][2]);
}

}  // namespace zrep
