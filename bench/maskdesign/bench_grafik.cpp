/*
** Speed of the graphics-mode mask editor on a full mask: 24 rows of 80
** columns, 50 fields (all marked) and 100 boxes as design objects.
**
**   mouse move   one mouse-move message over the main window and the
**                editor's pointer choice for it (the handle and object hit
**                tests over every design object, the pointer set), the
**                pointer over a marked field's corner handle
**   drag step    50 marked fields and 10 marked boxes moved by one column
**                (objects, AT and box texts, the limit at the edges)
**   typing       characters typed between 50 edit controls (row 1 holds
**                controls at columns 3, 28 and 53; the characters go to
**                columns 14 on) through the designer's key loop in
**                graphics mode, fed by an automation script as a user
**                types (each key handled and painted before the next), in
**                overwrite and in insert mode; per key the run with 13
**                characters less the run with one, over 12. Against a bare
**                key loop under the same script that draws what a key
**                changes: the cell and the row's field objects (overwrite),
**                the row and its field objects (insert). The tool palette
**                is not started (the keys take the same path without it).
**                The screen after the keys, the editor still running, must
**                equal a repaint of the whole window
**   title caret  the text cursor's column in a 250-column box title in a
**                proportional font (the advances cached per font)
**   rebuild      every design object removed and made again from the AT
**                and box texts (the boxes drawn, the field pictures read)
**
** Mouse move, drag step and rebuild against a bare repaint of the objects
** (__gobj_alle), the caret against a bare print of the row; the typing
** runs are timed in processor time of the process (a per-key median not
** above zero fails a run of 3 rounds or more); the pairs alternate over
** the rounds, medians and their ratio are printed with the load and the
** CPU time. The run checks that the pointer is the sizing
** pointer of the handle, that every field and box has its object after
** each rebuild, that the characters were typed where the keys put them
** (insert moving the controls right of them) and that the screen shows
** what a repaint shows, and exits non-zero otherwise.
**
**     bench-maskgrafik [--rounds R]      (9)
*/
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "bench/maskdesign/tastenlauf.h"
#include "core/window.h"
#include "platform/user.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/maskensaetze.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/maskdesign/objekte.h"
#include "workbench/maskdesign/palette.h"
#include "workbench/maskdesign/grafikeditor.h"
#include "workbench/maskdesign/werkzeuge.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "zolm.h"

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", [] {
    endmenue = 1;
    return 1;
  });
  zmask::designer_anmelden();
}
}  // namespace zshell

namespace {

using zmask::Maskenzustand;

constexpr int kZeilen = 24, kSpalten = 80;
int g_bildpruefungen = 0; /* screens checked while the editor ran */
int kRunden = 9;

using bench::median;

/* 50 alphanumeric fields of 10 in two columns of rows, 100 boxes of 3 rows
** by 10 columns over the mask. */
void fuellen(Maskenzustand& z) {
  z.maskennr = 1;
  z.masken_hoehe = kZeilen;
  z.masken_breite = kSpalten;
  z.fenstermaske = "N";
  zmask::masse_setzen(z);
  z.schirmzeilen = kZeilen;
  for (int r = 1; r <= kZeilen; ++r) z.maskenzeile[r] = std::string(kSpalten, ' ');
  z.feldanzahl = 0;
  for (int k = 1; k <= 50; ++k) {
    const int r = (k - 1) % kZeilen + 1, s = 3 + (k - 1) / kZeilen * 25;
    z.maskenzeile[r].replace(static_cast<size_t>(s - 1), 10, "&&&&&&&&&&");
    zmask::feld_vorbelegen(z, zmask::at_position(r, s), zmask::feldvorgaben());
    zmask::at_put(z.akt_at_text, zmask::at_length, "010");
    zmask::at_put(z.akt_at_text, zmask::at_kind, "M");
    zmask::at_set_mark(z.akt_at_text, ' ');
    z.at_texte[++z.feldanzahl] = z.akt_at_text;
    z.feldobjekt[z.feldanzahl] = 0;
  }
  z.boxanzahl = 100;
  for (int b = 1; b <= 100; ++b) {
    char t[64];
    const int oben = 1 + (b - 1) % 7 * 3, links = 1 + (b - 1) / 7 * 5;
    std::snprintf(t, sizeof t, "%02d%03d%02d%03dS10NN0N0100 -01-01-01", oben, links, oben + 2, links + 9);
    z.box[b] = t;
    z.box_geloescht[b] = 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-maskgrafik [--rounds R]"};
  o.nur({"--rounds"});
  kRunden = o.zahl("--rounds", 9);
  bench::start();
  werkbank_test::einmal_starten("zolm_bench_maskgrafik");
  endmenue = 0; /* the start-up's stand-in main module asked for the end */
  const std::string ordner = werkbank_test::ordner() + "/bib";
  std::filesystem::create_directories(ordner);
  zdesc::OpenOptions oo;
  oo.physical = "bench";
  if (!zdesc::lib_open(zdesc::kZOLMPRGM, *zdesc::library_def(zdesc::kZOLMPRGM), ordner, oo).ok()) bench::scheitern("open");
  Maskenzustand& z = zmask::masken_zustand();
  const double cpu0 = bench::cpu();
  fuellen(z);
  __gr_mainsize(kZeilen, kSpalten, 0, 0, -9999, -9999);
  z.grafikmodus = 1;
  zmask::maske_zeichnen(z, 0);
  zmask::Objektstand stand;
  zmask::alle_objekte_anlegen(z, stand);
  for (int i = 1; i <= z.feldanzahl; ++i) __gobj_schieb(i, 1);
  {
    zshell::Zwischenwerte zw;
    STRING liste = __konst("");
    int n = 0;
    __gobj_liste(&n, liste);
    bench::pruefen(n == 50, "%d objects marked, not the 50 fields", n);
  }

  /* ---- one mouse move over the corner handle of field 50 (row 2, columns
  ** 53 to 62: the handle just below and right of column 63, row 3) */
  zolm::app_aktiv = 1;
  zmask::Palettenstand palette;
  const int x = zolm::zentrier_x + 62 * font_brei + 3, y = zolm::leiste_hoehe + 2 * (font_hoe + 1) + 3;
  std::string zeiger;
  auto bewegen = [&] {
    win::SendMessageA(zolm::haupt_hwnd, win::WM_MOUSEMOVE, 0, win::MAKELPARAM(static_cast<unsigned>(x), static_cast<unsigned>(y)));
    gr_mouse_x = 63.2;
    gr_mouse_y = 3.1;
    mouse_wtiefe = 0;
    zo_event_detail = 0; /* a move of the window's area, as the run time reports it */
    zeiger = zmask::mauszeiger_waehlen(z, palette);
  };
  auto alle = [] { __gobj_alle(); };
  bewegen();
  bench::pruefen(zeiger == "IDC_SIZENWSE", "the pointer over the handle is \"%s\"", zeiger.c_str());
  auto [maus, roh] = bench::im_wechsel(kRunden, 50, bewegen, alle);
  bench::pruefen(zeiger == "IDC_SIZENWSE", "the pointer over the handle is \"%s\"", zeiger.c_str());
  std::printf("mouse move over 150 design objects (hit tests, pointer): %8.3f ms, bare repaint %7.3f ms, ratio %.3f\n",
              maus, roh, maus / roh);

  /* ---- one drag step of 50 marked fields and 10 marked boxes, one column
  ** right and back (the objects, their AT and box texts, the limit) */
  zmask::alle_objekte_anlegen(z, stand);
  for (int i = 1; i <= z.feldanzahl; ++i) __gobj_schieb(i, 1);
  for (int b = 1; b <= 10; ++b) __gobj_schieb(zmask::kBlockrahmen + b, 1);
  std::string markiert;
  {
    zshell::Zwischenwerte zw;
    STRING liste = __konst("");
    int n = 0;
    __gobj_liste(&n, liste);
    bench::pruefen(n == 60, "%d objects marked, not 60", n);
    markiert = zshell::text(liste);
  }
  int richtung = 1;
  auto ziehen = [&] {
    if (!zmask::markierte_verschieben(z, markiert, 0, richtung)) bench::scheitern("the drag step was refused");
    richtung = -richtung;
  };
  auto [zug, roh_zug] = bench::im_wechsel(kRunden, 20, ziehen, alle);
  bench::pruefen(z.at_texte[1].substr(0, 5) == "01003", "field 1 is at %s after the steps", z.at_texte[1].substr(0, 5).c_str());
  std::printf("drag step of 50 marked fields and 10 boxes: %8.3f ms, bare repaint %7.3f ms, ratio %.2f\n", zug, roh_zug,
              zug / roh_zug);

  /* ---- every object made again */
  auto neu = [&] {
    zmask::alle_objekte_anlegen(z, stand);
    for (int i = 1; i <= z.feldanzahl; ++i) {
      if (z.feldobjekt[i] != i) bench::scheitern("field %d has no object after the rebuild", i);
    }
  };
  auto [bau, roh_bau] = bench::im_wechsel(kRunden, 3, neu, alle);
  std::printf("rebuild of 50 field and 100 box objects: %8.2f ms, bare repaint %7.2f ms, ratio %.2f\n", bau, roh_bau,
              bau / roh_bau);
  /* ---- typing between 50 edit controls through the designer's key loop
  ** in graphics mode, fed by a script as a user types: row 1 holds
  ** controls at columns 3, 28 and 53; the characters go to columns 14 on.
  ** Per key: the run with 1 + kTasten characters less the run with one,
  ** over kTasten; against a bare key loop under the same script that draws
  ** what a key changes: the cell and the row's field objects (overwrite),
  ** the row and its field objects (insert) */
  zmask::objekte_entfernen(z);
  for (int i = 1; i <= z.feldanzahl; ++i) zmask::at_put(z.at_texte[i], zmask::at_kind, "E");
  z.maskennr = 1;
  if (!zmask::zeilen_schreiben(z).ok() || !zmask::boxen_schreiben(z).ok() || !zmask::at_saetze_schreiben(z).ok()) {
    bench::scheitern("the mask was not saved");
  }
  /* no tool palette to start: the keys take the same path without one */
  zmask::palette_programm() = werkbank_test::ordner() + "/keine-palette";
  zmask::Designer& d = zmask::designer();
  d.z = &z;
  d.m = &zmask::progmask_modul();
  d.grundtiefe = d.maskentiefe = wtiefe;
  const std::string zeile1 = z.maskenzeile[1];
  const std::string at25 = z.at_texte[25], at49 = z.at_texte[49];
  /* row 1 and the controls right of the typing as before every run; the
  ** rows as last stored, so that leaving asks once whether to save */
  auto zurueck = [&] {
    z.maskenzeile[1] = zeile1;
    z.at_texte[25] = at25;
    z.at_texte[49] = at49;
    z.zeilenzahl = kZeilen;
    for (int r = 1; r <= kZeilen; ++r) z.maskenzeile_alt[r] = z.maskenzeile[r];
    z.grafikmodus = 1;
    /* the mask shown as the designer shows it when it starts in graphics mode */
    __wfarb(1);
    __cls();
    zmask::maske_zeichnen(z, d.grundtiefe);
  };
  /* to row 1, column 14: over box 1 and past the control at columns 3 to 12 */
  const std::string hin = tastenlauf::n_mal("Right", 3);
  auto im_editor = [&](const std::string& tasten) { return hin + tasten + "key Esc\nkey N\n"; };
  zmask::Objektstand roh_stand;
  auto row_objekte = [&] {
    for (int i : {1, 25, 49}) {
      if (z.feldobjekt[i] != 0) __gobj_zeichne(z.feldobjekt[i]);
    }
  };
  constexpr int kTasten = 12;
  int getippt = 0;
  auto tippen = [&](int einfuegen, const char* name) {
    std::vector<double> je, roh;
    for (int i = 0; i <= kRunden; ++i) { /* round 0 warms up, untimed */
      const char c = static_cast<char>('a' + i % 26);
      double t[2], b[2];
      for (int lang = 0; lang < 2; ++lang) {
        const std::string text(lang ? kTasten + 1 : 1, c);
        zurueck();
        z.einfuegemodus = einfuegen;
        t[lang] = tastenlauf::designer_lauf(d, im_editor("type " + text + "\n"));
        if (z.maskenzeile[1].compare(13, text.size(), text) != 0 || z.grafikmodus != 1) {
          bench::scheitern("the characters were not typed (%s): row 1 holds \"%s\"", name, z.maskenzeile[1].substr(0, 40).c_str());
        }
        const int soll25 = 28 + (einfuegen ? static_cast<int>(text.size()) : 0);
        if (zmask::at_number(z.at_texte[25], zmask::at_col) != soll25) {
          bench::scheitern("the control right of the characters is at column %d, not %d (%s)",
                           zmask::at_number(z.at_texte[25], zmask::at_col), soll25, name);
        }
        getippt += static_cast<int>(text.size());
        zurueck();
        zmask::alle_objekte_anlegen(z, roh_stand);
        int spalte = 14;
        b[lang] = tastenlauf::bare_lauf("type " + text + "\nkey Esc\n", [&](int k) {
          const char t1[2] = {static_cast<char>(k), 0};
          __wfarb(5);
          if (einfuegen) {
            z.maskenzeile[1].insert(static_cast<size_t>(spalte - 1), 1, t1[0]);
            z.maskenzeile[1].resize(kSpalten);
            __print_at(1, 1, z.maskenzeile[1].c_str());
          } else {
            __print_at(1, spalte, t1);
          }
          ++spalte;
          row_objekte();
        });
        zmask::objekte_entfernen(z);
      }
      if (i == 0) continue;
      je.push_back((t[1] - t[0]) / kTasten);
      roh.push_back((b[1] - b[0]) / kTasten);
    }
    /* once more with a look at the screen after the keys, the editor still
    ** running: a click hands it to the check */
    zurueck();
    z.einfuegemodus = einfuegen;
    zmask::Grafikdienste dienste;
    dienste.maus_klick = [](zmask::Grafikeditor& e) {
      tastenlauf::wie_neu_gezeichnet("typing in graphics mode");
      ++g_bildpruefungen;
      e.cursor_gesetzt = true;
    };
    zmask::grafikdienste_anmelden(dienste);
    win::POINT p{0, 0};
    win::ClientToScreen(zolm::haupt_hwnd, &p);
    const std::string klick = "click " + std::to_string(p.x + zolm::zentrier_x + 78 * font_brei + 2) + " " +
                              std::to_string(p.y + zolm::leiste_hoehe + 23 * (font_hoe + 1) + 2) + "\n";
    tastenlauf::designer_lauf(d, im_editor("type " + std::string(kTasten + 1, 'y') + "\n" + klick));
    zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
    bench::pruefen(g_bildpruefungen == einfuegen + 1, "the screen was not checked after typing (%s)", name);
    return std::pair{tastenlauf::je_taste(name, median(je), kRunden), tastenlauf::je_taste(name, median(roh), kRunden)};
  };
  auto [tipp, roh_tipp] = tippen(0, "overwrite");
  std::printf("typed character between 50 controls (key loop, overwrite): %8.3f ms, bare cell and row objects %7.3f ms, "
              "ratio %.2f\n",
              tipp, roh_tipp, tipp / roh_tipp);
  auto [einf, roh_einf] = tippen(1, "insert");
  std::printf("typed character between 50 controls (key loop, insert): %8.3f ms, bare row and its objects %7.3f ms, "
              "ratio %.2f\n",
              einf, roh_einf, einf / roh_einf);
  bench::pruefen(getippt == 2 * (kTasten + 2) * (kRunden + 1), "%d characters typed", getippt); /* with the warm-up round */
  z.einfuegemodus = 0;
  zurueck();

  /* ---- the text cursor in a 250-column box title in a proportional font:
  ** the advances come from the cache after the first call; against one
  ** bare print of the row */
  zmask::objekte_entfernen(z);
  Maskenzustand breit;
  breit.spaltenzahl = 255;
  breit.zeilenzahl = 5;
  breit.grafikmodus = 1;
  for (int r = 1; r <= 5; ++r) breit.maskenzeile[r] = std::string(255, ' ');
  std::string titel;
  while (titel.size() < 250) titel += "Titel mit Worten ";
  titel.resize(250);
  breit.maskenzeile[3].replace(2, 250, titel);
  breit.boxanzahl = 1;
  breit.box[1] = "0200104253S10NN0N0120 -01-01-01";
  int spalte = 0;
  auto caret = [&] { spalte = zmask::boxtitel_spalte(breit, 3, 200.3); };
  auto zeile_roh = [&] { __print_at(3, 1, breit.maskenzeile[3].substr(0, 80).c_str()); };
  auto [titelzeit, roh_titel] = bench::im_wechsel(kRunden, 20, caret, zeile_roh);
  bench::pruefen(spalte >= 3 && spalte <= 252, "the caret column %d lies outside the title", spalte);
  std::printf("caret in a 250-column title (proportional font, cached advances): %8.3f ms, bare row print %7.3f ms, "
              "ratio %.2f\n",
              titelzeit, roh_titel, titelzeit / roh_titel);
  zdesc::lib_close(zdesc::kZOLMPRGM);
  std::printf("load %s; CPU time of the rounds %.2f s\n", bench::last().c_str(), bench::cpu() - cpu0);
  bench::urteil("the pointer was the sizing pointer of the handle, every object was made again and every character typed");
  return 0;
}
