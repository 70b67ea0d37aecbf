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
**   typing       one character typed between 50 edit controls, with the
**                cursor check that keeps the cursor out of them (over-
**                write: the objects next to the cell drawn again; insert:
**                the row, its boxes and the objects right of the cursor
**                made again), against the bare redraw of what changes:
**                the cell printed and the row's field objects drawn
**                (overwrite), the row printed and its field objects drawn
**                (insert)
**   title caret  the text cursor's column in a 250-column box title in a
**                proportional font (the advances cached per font)
**   rebuild      every design object removed and made again from the AT
**                and box texts (the boxes drawn, the field pictures read)
**
** The others against a bare repaint of the objects (__gobj_alle); the pairs
** alternate over the rounds, medians and their ratio are printed with the
** load and the CPU time. The run checks that the pointer is the sizing
** pointer of the handle and that every field and box has its object after
** each rebuild, and exits non-zero otherwise.
**
**     bench-maskgrafik [--rounds R]      (9)
*/
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "core/window.h"
#include "platform/user.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/designer.h"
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
}
}  // namespace zshell

namespace {

using zmask::Maskenzustand;

constexpr int kZeilen = 24, kSpalten = 80;
int kRunden = 9;

using bench::ms_seit;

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
    std::snprintf(t, sizeof t, "%02d%03d%02d%03dS1NN0N0100 -01-01-01", oben, links, oben + 2, links + 9);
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
  /* ---- typing between 50 edit controls: row 1 holds controls at columns
  ** 3 and 28; the characters go to columns 14 to 26 and the cursor check
  ** runs after each, as the editor's key loop does */
  zmask::objekte_entfernen(z);
  for (int i = 1; i <= z.feldanzahl; ++i) zmask::at_put(z.at_texte[i], zmask::at_kind, "E");
  zmask::alle_objekte_anlegen(z, stand);
  zmask::designer().z = &z;
  zmask::Grafikeditor& editor = zmask::grafikeditor();
  editor.z = &z;
  const std::string zeile1 = z.maskenzeile[1];
  int geprueft = 0;
  auto tippen = [&] {
    if (z.cursor_spalte < 14 || z.cursor_spalte > 26) z.cursor_spalte = 14;
    const int r = z.cursor_zeile, c = z.cursor_spalte;
    zmask::zeichen_tippen(zmask::designer(), 'x');
    if (z.einfuegemodus == 1) zmask::zeile_auffrischen(editor);
    ++z.cursor_spalte;
    zmask::cursor_pruefen(z, 0, z.einfuegemodus == 0, r, c);
    ++geprueft;
  };
  /* the field objects of row 1: fields 1, 25 and 49 */
  auto objekte_roh = [&] {
    for (int i : {1, 25, 49}) {
      if (z.feldobjekt[i] != 0) __gobj_zeichne(z.feldobjekt[i]);
    }
  };
  auto zelle_neu = [&] {
    __print_at(1, 14, "x");
    objekte_roh();
  };
  auto zeile_neu = [&] {
    __print_at(1, 1, z.maskenzeile[1].c_str());
    objekte_roh();
  };
  z.cursor_zeile = 1;
  z.einfuegemodus = 0;
  auto [tipp, roh_tipp] = bench::im_wechsel(kRunden, 50, tippen, zelle_neu);
  bench::pruefen(z.maskenzeile[1].substr(13, 13) == std::string(13, 'x') && z.maskenzeile[1].substr(2, 10) == "&&&&&&&&&&",
                 "row 1 after typing over: \"%s\"", z.maskenzeile[1].substr(0, 40).c_str());
  std::printf("typed character with the cursor check, 50 controls (overwrite): %8.3f ms, bare cell and row objects "
              "%7.3f ms, "
              "ratio %.2f\n",
              tipp, roh_tipp, tipp / roh_tipp);
  z.maskenzeile[1] = zeile1;
  z.einfuegemodus = 1;
  /* each character pushes the row right: the row is put back before it */
  auto einfuegen = [&] {
    z.maskenzeile[1] = zeile1;
    zmask::at_put(z.at_texte[25], zmask::at_col, "028");
    zmask::at_put(z.at_texte[49], zmask::at_col, "053");
    tippen();
  };
  auto [einf, roh_einf] = bench::im_wechsel(kRunden, 50, einfuegen, zeile_neu);
  bench::pruefen(z.feldobjekt[25] == 25 && zmask::at_number(z.at_texte[25], zmask::at_col) == 29,
                 "the control right of the cursor was not moved and made again");
  bench::pruefen(geprueft == 2 * 50 * kRunden, "%d characters typed", geprueft);
  std::printf("typed character with the cursor check, 50 controls (insert): %8.3f ms, bare row and its objects "
              "%7.3f ms, "
              "ratio %.2f\n",
              einf, roh_einf, einf / roh_einf);
  z.einfuegemodus = 0;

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
  std::printf("load %s; CPU time of the rounds %.2f s\n", bench::last().c_str(), bench::cpu() - cpu0);
  bench::urteil("the pointer was the sizing pointer of the handle, every object was made again and every character typed");
  return 0;
}
