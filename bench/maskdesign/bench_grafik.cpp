/*
** Speed of the graphics-mode mask editor on a full mask: 24 rows of 80
** columns, 50 fields and 100 overlapping boxes as design objects, the
** boxes drawn as a user sees them.
**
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
**   mouse move   moves over a marked field's corner handle through the key
**                loop (the editor's pointer choice: the handle and object
**                hit tests over every design object, the pointer set); per
**                move the run with 401 moves less the run with one
**   drag step    the 50 marked fields and 10 marked boxes dragged with the
**                mouse through the key loop, a column right and back; per
**                step the run with 21 steps less the run with one. Ctrl+C,
**                a stand-in for a user's Ctrl+clicks, marks them
**   rebuild      every design object removed and made again from the AT
**                and box texts (the boxes drawn, the field pictures read),
**                called directly (no key makes only this)
**   title caret  the text cursor's column in a 250-column box title in a
**                proportional font (the advances cached per font), called
**                directly
**
** The drag step against the window's paint of the cells it changes,
** nothing moved (the marked objects' cells at both places of a step,
** the handles' margin around them), and beside a bare repaint of
** the objects alone; mouse move and rebuild against a bare repaint of the
** objects (__gobj_alle, the same ones marked); the caret against a bare
** print of the row; the runs through the key loop are timed in processor time of
** the process (a per-key median not above zero fails a run of 3 rounds or
** more); the pairs alternate over the rounds, medians and their ratio are
** printed with the load and the CPU time. The run checks that the pointer
** over the handle is the sizing pointer, that every field and box has its
** object after each rebuild, that the characters were typed where the keys
** put them (insert moving the controls right of them), that a drag moved
** every marked object, that the screen after typing and after the drag,
** the editor still running, is what a repaint of the whole window shows,
** and that the drag step's reference paints no pixel that a step leaves
** (it prints the pixels a step paints beside the reference's); it exits
** non-zero otherwise.
**
**     bench-maskgrafik [--rounds R] [--only PART[,PART...]]      (9)
**
** --only runs the named parts alone (rebuild, typing, mouse, drag, caret),
** to profile one of them.
*/
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "bench/maskdesign/tastenlauf.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "platform/gdi.h"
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
#include "workbench/shell/fensterhilfen.h"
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
std::string g_nur; /* the parts to run (--only), all when empty */

/* Whether the part is to run. */
bool teil(const char* name) {
  if (g_nur.empty()) return true;
  const std::string n = std::string(",") + name + ",";
  return ("," + g_nur + ",").find(n) != std::string::npos;
}

using bench::median;

/* The update regions of the main window's paints while recorded (its
** procedure subclassed), to compare what a step paints with what its
** reference paints. */
struct Malflaechen {
  win::WNDPROC vorher = nullptr;
  std::vector<win::HRGN> flaechen;
};
Malflaechen g_mal;

win::LRESULT malflaeche_merken(win::HWND w, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
  if (msg == win::WM_PAINT) {
    win::HRGN r = win::CreateRectRgn(0, 0, 0, 0);
    if (win::GetUpdateRgn(w, r, win::FALSE) > win::NULLREGION) {
      g_mal.flaechen.push_back(r);
    } else {
      win::DeleteObject(r);
    }
  }
  return win::CallWindowProcA(g_mal.vorher, w, msg, wp, lp);
}

void malflaechen_aufzeichnen(bool an) {
  if (an) {
    g_mal.vorher = reinterpret_cast<win::WNDPROC>(win::SetWindowLongPtrA(
        zolm::haupt_hwnd, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(&malflaeche_merken)));
  } else {
    win::SetWindowLongPtrA(zolm::haupt_hwnd, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(g_mal.vorher));
  }
}

/* The pixels of a region. */
long flaeche_pixel(win::HRGN r) {
  const int n = std::max(0, win::region_rectangles(r, nullptr, 0));
  std::vector<win::RECT> v(static_cast<size_t>(n));
  win::region_rectangles(r, v.data(), n);
  long a = 0;
  for (int i = 0; i < n; ++i) a += static_cast<long>(v[i].right - v[i].left) * (v[i].bottom - v[i].top);
  return a;
}

/* The pixels of a less b. */
long ohne_pixel(win::HRGN a, win::HRGN b) {
  win::HRGN d = win::CreateRectRgn(0, 0, 0, 0);
  win::CombineRgn(d, a, b, win::RGN_DIFF);
  const long n = flaeche_pixel(d);
  win::DeleteObject(d);
  return n;
}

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

/* The mask as the designer shows it in graphics mode, every object made
** and the 50 fields marked. */
void vorbereiten(Maskenzustand& z, zmask::Objektstand& stand) {
  fuellen(z);
  __gr_mainsize(kZeilen, kSpalten, 0, 0, -9999, -9999);
  z.grafikmodus = 1;
  zmask::maske_zeichnen(z, 0);
  zmask::alle_objekte_anlegen(z, stand);
  for (int i = 1; i <= z.feldanzahl; ++i) __gobj_schieb(i, 1);
  zshell::Zwischenwerte zw;
  STRING liste = __konst("");
  int n = 0;
  __gobj_liste(&n, liste);
  bench::pruefen(n == 50, "%d objects marked, not the 50 fields", n);
}

/* Every object made again, against a bare repaint of the objects. */
void rebuild_messen(Maskenzustand& z, zmask::Objektstand& stand) {
  auto neu = [&] {
    zmask::alle_objekte_anlegen(z, stand);
    for (int i = 1; i <= z.feldanzahl; ++i) {
      if (z.feldobjekt[i] != i) bench::scheitern("field %d has no object after the rebuild", i);
    }
  };
  auto [bau, roh_bau] = bench::im_wechsel(kRunden, 3, neu, [] { __gobj_alle(); });
  std::printf("rebuild of 50 field and 100 box objects: %8.2f ms, bare repaint %7.2f ms, ratio %.2f\n", bau, roh_bau,
              bau / roh_bau);
}

/* The designer on the stored mask with its fields as edit controls, and
** what every run through its key loop starts from. */
struct Editorlauf {
  Maskenzustand& z;
  zmask::Designer& d;
  std::string zeile1, at25, at49; /* row 1 and the controls right of the typing */
  zmask::Objektstand roh_stand;
  /* to row 1, column 14: over box 1 and past the control at columns 3 to 12 */
  std::string hin = tastenlauf::n_mal("Right", 3);
  int getippt = 0; /* characters typed in the runs */

  /* Row 1 and the controls right of the typing as before every run; the
  ** rows as last stored, so that leaving asks once whether to save; the
  ** mask shown as the designer shows it when it starts in graphics mode. */
  void zurueck() {
    z.maskenzeile[1] = zeile1;
    z.at_texte[25] = at25;
    z.at_texte[49] = at49;
    z.zeilenzahl = kZeilen;
    for (int r = 1; r <= kZeilen; ++r) z.maskenzeile_alt[r] = z.maskenzeile[r];
    z.grafikmodus = 1;
    __wfarb(1);
    __cls();
    zmask::maske_zeichnen(z, d.grundtiefe);
  }

  /* A script for the editor: to the typing place, the keys, the end. */
  std::string im_editor(const std::string& tasten) const { return hin + tasten + "key Esc\nkey N\n"; }

  /* The field objects of row 1, as a key's bare side draws them. */
  void row_objekte() const {
    for (int i : {1, 25, 49}) {
      if (z.feldobjekt[i] != 0) __gobj_zeichne(z.feldobjekt[i]);
    }
  }
};

/* The fields become edit controls, the mask is stored and the designer set
** up on it; no tool palette to start (the keys take the same path without one). */
Editorlauf editor_bereit(Maskenzustand& z) {
  zmask::objekte_entfernen(z);
  for (int i = 1; i <= z.feldanzahl; ++i) zmask::at_put(z.at_texte[i], zmask::at_kind, "E");
  z.maskennr = 1;
  if (!zmask::zeilen_schreiben(z).ok() || !zmask::boxen_schreiben(z).ok() || !zmask::at_saetze_schreiben(z).ok()) {
    bench::scheitern("the mask was not saved");
  }
  zmask::palette_programm() = werkbank_test::ordner() + "/keine-palette";
  zmask::Designer& d = zmask::designer();
  d.z = &z;
  d.m = &zmask::progmask_modul();
  d.grundtiefe = d.maskentiefe = wtiefe;
  return Editorlauf{z, d, z.maskenzeile[1], z.at_texte[25], z.at_texte[49], {}};
}

constexpr int kTasten = 12;

/* The bare side of one run of typed characters: each key printed (the
** cell in overwrite, the row in insert mode) and the row's field objects
** drawn; its milliseconds. */
double bare_tippen(Editorlauf& e, const std::string& text, int einfuegen) {
  Maskenzustand& z = e.z;
  e.zurueck();
  zmask::alle_objekte_anlegen(z, e.roh_stand);
  int spalte = 14;
  const double ms = tastenlauf::bare_lauf("type " + text + "\nkey Esc\n", [&](int k) {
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
    e.row_objekte();
  });
  zmask::objekte_entfernen(z);
  return ms;
}

/* One run of typed characters through the designer's key loop, checked:
** the characters stand at column 14 on, the control right of them moved
** in insert mode; its milliseconds. */
double designer_tippen(Editorlauf& e, const std::string& text, int einfuegen, const char* name) {
  Maskenzustand& z = e.z;
  e.zurueck();
  z.einfuegemodus = einfuegen;
  const double ms = tastenlauf::designer_lauf(e.d, e.im_editor("type " + text + "\n"));
  if (z.maskenzeile[1].compare(13, text.size(), text) != 0 || z.grafikmodus != 1) {
    bench::scheitern("the characters were not typed (%s): row 1 holds \"%s\"", name, z.maskenzeile[1].substr(0, 40).c_str());
  }
  const int soll25 = 28 + (einfuegen ? static_cast<int>(text.size()) : 0);
  if (zmask::at_number(z.at_texte[25], zmask::at_col) != soll25) {
    bench::scheitern("the control right of the characters is at column %d, not %d (%s)",
                     zmask::at_number(z.at_texte[25], zmask::at_col), soll25, name);
  }
  e.getippt += static_cast<int>(text.size());
  return ms;
}

/* Once more with a look at the screen after the keys, the editor still
** running: a click hands it to the check. */
void tippen_ansehen(Editorlauf& e, int einfuegen, const char* name) {
  e.zurueck();
  e.z.einfuegemodus = einfuegen;
  zmask::Grafikdienste dienste;
  dienste.maus_klick = [](zmask::Grafikeditor& g) {
    tastenlauf::wie_neu_gezeichnet("typing in graphics mode");
    ++g_bildpruefungen;
    g.cursor_gesetzt = true;
  };
  zmask::grafikdienste_anmelden(dienste);
  win::POINT p{0, 0};
  win::ClientToScreen(zolm::haupt_hwnd, &p);
  const std::string klick = "click " + std::to_string(p.x + zolm::zentrier_x + 78 * font_brei + 2) + " " +
                            std::to_string(p.y + zolm::leiste_hoehe + 23 * (font_hoe + 1) + 2) + "\n";
  tastenlauf::designer_lauf(e.d, e.im_editor("type " + std::string(kTasten + 1, 'y') + "\n" + klick));
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
  bench::pruefen(g_bildpruefungen == einfuegen + 1, "the screen was not checked after typing (%s)", name);
}

/* Typing between 50 edit controls through the designer's key loop in
** graphics mode, fed by a script as a user types: row 1 holds controls at
** columns 3, 28 and 53; the characters go to columns 14 on. Per key: the
** run with 1 + kTasten characters less the run with one, over kTasten;
** against a bare key loop under the same script that draws what a key
** changes: the cell and the row's field objects (overwrite), the row and
** its field objects (insert). */
std::pair<double, double> tippen(Editorlauf& e, int einfuegen, const char* name) {
  std::vector<double> je, roh;
  for (int i = 0; i <= kRunden; ++i) { /* round 0 warms up, untimed */
    const char c = static_cast<char>('a' + i % 26);
    double t[2], b[2];
    for (int lang = 0; lang < 2; ++lang) {
      const std::string text(lang ? kTasten + 1 : 1, c);
      t[lang] = designer_tippen(e, text, einfuegen, name);
      b[lang] = bare_tippen(e, text, einfuegen);
    }
    if (i == 0) continue;
    je.push_back((t[1] - t[0]) / kTasten);
    roh.push_back((b[1] - b[0]) / kTasten);
  }
  tippen_ansehen(e, einfuegen, name);
  return {tastenlauf::je_taste(name, median(je), kRunden), tastenlauf::je_taste(name, median(roh), kRunden)};
}

/* Typing in overwrite and in insert mode, printed with their ratios. */
void typing_messen(Editorlauf& e) {
  auto [tipp, roh_tipp] = tippen(e, 0, "overwrite");
  std::printf("typed character between 50 controls (key loop, overwrite): %8.3f ms, bare cell and row objects %7.3f ms, "
              "ratio %.2f\n",
              tipp, roh_tipp, tipp / roh_tipp);
  auto [einf, roh_einf] = tippen(e, 1, "insert");
  std::printf("typed character between 50 controls (key loop, insert): %8.3f ms, bare row and its objects %7.3f ms, "
              "ratio %.2f\n",
              einf, roh_einf, einf / roh_einf);
  bench::pruefen(e.getippt == 2 * (kTasten + 2) * (kRunden + 1), "%d characters typed", e.getippt); /* with the warm-up round */
}

/* What the mouse runs' editor services saw: Ctrl+C (a stand-in for the
** Ctrl+clicks of a user) marks the 50 fields and boxes 1 to 10 at its
** first call, and at its second notes the pointer and looks at the screen. */
struct Mausstand {
  int aufrufe = 0;
  bool bild = false; /* the second call compares the screen with a repaint */
  std::string zeiger;
};
Mausstand g_maus;

void maus_kopieren(zmask::Grafikeditor& e) {
  if (g_maus.aufrufe++ == 0) {
    for (int i = 1; i <= e.z->feldanzahl; ++i) __gobj_schieb(i, 1);
    for (int b = 1; b <= 10; ++b) __gobj_schieb(zmask::kBlockrahmen + b, 1);
    return;
  }
  g_maus.zeiger = zmask::letzter_mauszeiger();
  if (g_maus.bild) {
    tastenlauf::wie_neu_gezeichnet("the mouse in graphics mode");
    ++g_bildpruefungen;
  }
}

constexpr int kSchritte = 20, kBewegungen = 400; /* a move costs little: many, to stand above the noise */

/* The mouse through the designer's key loop in graphics mode, fed by a
** script as a user moves it, against bare repaints of the 150 objects
** with the same ones marked; every run starts from the texts and rows as
** they were before the runs. */
struct Mauslauf {
  Editorlauf& e;
  std::vector<std::string> at_vorher, box_vorher, zeilen_vorher;

  explicit Mauslauf(Editorlauf& lauf)
      : e(lauf),
        at_vorher(lauf.z.at_texte, lauf.z.at_texte + lauf.z.feldanzahl + 1),
        box_vorher(lauf.z.box, lauf.z.box + 101),
        zeilen_vorher(lauf.z.maskenzeile, lauf.z.maskenzeile + kZeilen + 1) {}

  /* Every AT and box text and row as before the runs. */
  void alles_zurueck() {
    std::copy(at_vorher.begin(), at_vorher.end(), e.z.at_texte);
    std::copy(box_vorher.begin(), box_vorher.end(), e.z.box);
    std::copy(zeilen_vorher.begin(), zeilen_vorher.end(), e.z.maskenzeile);
    e.zurueck();
    g_maus = Mausstand{};
  }

  /* A cell's point on the screen (fractional row and column). */
  static std::string punkt(double zeile, double spalte) {
    win::POINT p{0, 0};
    win::ClientToScreen(zolm::haupt_hwnd, &p);
    return std::to_string(p.x + zolm::zentrier_x + static_cast<int>((spalte - 1) * font_brei)) + " " +
           std::to_string(p.y + zolm::leiste_hoehe + static_cast<int>((zeile - 1) * (font_hoe + 1)));
  }

  /* The objects made and marked as in the runs. */
  void roh_markieren() {
    zmask::alle_objekte_anlegen(e.z, e.roh_stand);
    for (int i = 1; i <= e.z.feldanzahl; ++i) __gobj_schieb(i, 1);
    for (int b = 1; b <= 10; ++b) __gobj_schieb(zmask::kBlockrahmen + b, 1);
  }

  /* The bare side: n repaints of the marked objects; ms per repaint. */
  double roh_malen(int n) {
    roh_markieren();
    const double c0 = bench::cpu();
    for (int i = 0; i < n; ++i) __gobj_alle();
    const double ms_roh = (bench::cpu() - c0) * 1000.0 / n;
    zmask::objekte_entfernen(e.z);
    return ms_roh;
  }

  /* The cells a drag step changes, the objects standing one column right
  ** (as after a run): every marked field's cells and each marked box's
  ** cells with the column and row around it, where they stand and one
  ** column left, with the handles' margin. */
  std::vector<win::RECT> schrittzellen() const {
    std::vector<win::RECT> zellen;
    auto flaeche = [&](int oben, int links, int unten, int rechts) {
      for (int d : {-1, 0}) {
        const win::RECT a = zshell::zeile_rechteck(oben, links + d, rechts + d),
                        u = zshell::zeile_rechteck(unten, links + d, rechts + d);
        zellen.push_back(win::RECT{a.left - 6, a.top - 6, a.right + 6, u.bottom + 6});
      }
    };
    for (int i = 1; i <= e.z.feldanzahl; ++i) {
      const int r = zmask::at_number(e.z.at_texte[i], zmask::at_row), c = zmask::at_number(e.z.at_texte[i], zmask::at_col);
      flaeche(r, c, r, c + 9);
    }
    for (int b = 1; b <= 10; ++b) {
      const zmask::BoxTreffer t = zmask::box_rechteck(e.z, b);
      flaeche(std::max(1, t.oben - 1), std::max(1, t.links - 1), std::min(t.unten + 1, kZeilen), t.rechts + 1);
    }
    return zellen;
  }

  /* For comparison, the paint alone of those cells, n times as the window
  ** paints them (text, boxes and the objects over them) with nothing moved. */
  double roh_zellen(int n) {
    roh_markieren();
    const std::vector<win::RECT> zellen = schrittzellen();
    win::HWND w = zolm::ebene_fenster(wtiefe);
    const double c0 = bench::cpu();
    for (int i = 0; i < n; ++i) {
      for (const win::RECT& r : zellen) win::InvalidateRect(w, &r, win::FALSE);
      win::UpdateWindow(w);
    }
    const double ms_roh = (bench::cpu() - c0) * 1000.0 / n;
    zmask::objekte_entfernen(e.z);
    return ms_roh;
  }

  void gleiche_flaeche(int schritte) const;
};

/* The region most of the recorded paints had (the steps'); fails when no
** region was painted by most of the steps. */
win::HRGN haeufigste_flaeche(int schritte, int* oft) {
  win::HRGN schritt = nullptr;
  *oft = 0;
  for (win::HRGN a : g_mal.flaechen) {
    int n = 0;
    for (win::HRGN b : g_mal.flaechen) n += win::EqualRgn(a, b) ? 1 : 0;
    if (n > *oft) {
      *oft = n;
      schritt = a;
    }
  }
  if (*oft < schritte / 2) bench::scheitern("no region was painted by most of the %d drag steps", schritte);
  return schritt;
}

/* The reference paints what a step paints: the region most of the paints
** of the run with the look at the screen had (the steps') against the
** reference's cells in the window, in pixels either way; a reference
** that paints more than a step would flatter the step, and fails. */
void Mauslauf::gleiche_flaeche(int schritte) const {
  int oft = 0;
  win::HRGN schritt = haeufigste_flaeche(schritte, &oft);
  win::HRGN ref = win::CreateRectRgn(0, 0, 0, 0);
  for (const win::RECT& r : schrittzellen()) {
    win::HRGN t = win::CreateRectRgnIndirect(&r);
    win::CombineRgn(ref, ref, t, win::RGN_OR);
    win::DeleteObject(t);
  }
  /* what lies outside the window is painted by neither */
  win::RECT fenster;
  win::GetClientRect(zolm::haupt_hwnd, &fenster);
  win::HRGN f = win::CreateRectRgnIndirect(&fenster);
  win::CombineRgn(ref, ref, f, win::RGN_AND);
  win::DeleteObject(f);
  const long mehr = ohne_pixel(schritt, ref), weniger = ohne_pixel(ref, schritt);
  std::printf("  a step paints %ld pixels (%d of the run's %zu paints), the reference %ld; the step paints %ld the "
              "reference does not, the reference %ld the step does not\n",
              flaeche_pixel(schritt), oft, g_mal.flaechen.size(), flaeche_pixel(ref), mehr, weniger);
  if (weniger > 0) bench::scheitern("the reference paints %ld pixels that a drag step does not paint", weniger);
  win::DeleteObject(ref);
  for (win::HRGN r : g_mal.flaechen) win::DeleteObject(r);
  g_mal.flaechen.clear();
}

/* A mouse move over the corner handle of field 50 (row 2, columns 53 to
** 62: the handle just below and right of column 63, row 3), between two
** points of the handle: per move the run with 1 + kBewegungen moves less
** the run with one, over kBewegungen. */
void mouse_messen(Mauslauf& m) {
  const std::string p1 = Mauslauf::punkt(3.1, 63.3), p2 = Mauslauf::punkt(3.1, 63.5);
  std::vector<double> je, roh;
  for (int i = 0; i <= kRunden; ++i) {
    double t[2];
    for (int lang = 0; lang < 2; ++lang) {
      std::string moves = "move " + p1 + "\n";
      for (int k = 0; k < (lang ? kBewegungen : 0); ++k) moves += "move " + (k % 2 ? p1 : p2) + "\n";
      m.alles_zurueck();
      t[lang] = tastenlauf::designer_lauf(m.e.d, m.e.hin + "key Ctrl+C\n" + moves + "key Ctrl+C\nkey Esc\n");
      if (g_maus.zeiger != "IDC_SIZENWSE") bench::scheitern("the pointer over the handle is \"%s\"", g_maus.zeiger.c_str());
    }
    if (i == 0) continue;
    je.push_back((t[1] - t[0]) / kBewegungen);
    roh.push_back(m.roh_malen(kSchritte));
  }
  const double maus = tastenlauf::je_taste("mouse move", median(je), kRunden), roh_maus = median(roh);
  std::printf("mouse move over 150 design objects (key loop: hit tests, pointer): %8.3f ms, bare repaint %7.3f ms, "
              "ratio %.3f\n",
              maus, roh_maus, maus / roh_maus);
}

/* One drag run: pressed on field 1 or field 2 (row 2) by turns (two
** presses at one place one after the other would be a double click),
** moved a column right and back `schritte` times and released; checked
** that everything marked stands one column right; its milliseconds. */
double ein_zug(Mauslauf& m, int lang, int schritte, bool ansehen) {
  Maskenzustand& z = m.e.z;
  const double zeile = 1.5 + lang;
  const std::string a = Mauslauf::punkt(zeile, 7.5), b = Mauslauf::punkt(zeile, 8.5);
  std::string moves = "press " + a + "\nmove " + b + "\n";
  for (int k = 0; k < schritte; ++k) moves += "move " + (k % 2 ? b : a) + "\n";
  m.alles_zurueck();
  g_maus.bild = ansehen;
  if (ansehen) malflaechen_aufzeichnen(true);
  const double ms =
      tastenlauf::designer_lauf(m.e.d, m.e.hin + "key Ctrl+C\n" + moves + "release " + b + "\nkey Ctrl+C\nkey Esc\nkey N\n");
  if (ansehen) malflaechen_aufzeichnen(false);
  if (zmask::at_number(z.at_texte[1], zmask::at_col) != 4 || zmask::at_number(z.at_texte[50], zmask::at_col) != 54 ||
      z.box[10].compare(2, 3, "007") != 0) {
    bench::scheitern("the drag did not move the marked objects one column: field 1 at %d, box 10 \"%s\"",
                     zmask::at_number(z.at_texte[1], zmask::at_col), z.box[10].substr(0, 10).c_str());
  }
  return ms;
}

/* A drag step of the 50 marked fields and 10 marked boxes, pressed on
** field 1 or 2 (rows 1 and 2, columns 3 to 12) and moved a column right
** and back: per step the run with 1 + kSchritte steps less the run with
** one, over kSchritte; after each run everything stands one column right. */
void drag_messen(Mauslauf& m) {
  const int bilder_vor_dem_zug = g_bildpruefungen;
  std::vector<double> je, roh, zellen;
  for (int i = 0; i <= kRunden + 1; ++i) { /* the last run once more, with a look at the screen */
    double t[2];
    for (int lang = 0; lang < 2; ++lang) t[lang] = ein_zug(m, lang, lang ? kSchritte : 0, i == kRunden + 1 && lang == 1);
    if (i == 0 || i == kRunden + 1) continue;
    je.push_back((t[1] - t[0]) / kSchritte);
    roh.push_back(m.roh_malen(kSchritte));
    zellen.push_back(m.roh_zellen(kSchritte));
  }
  bench::pruefen(g_bildpruefungen == bilder_vor_dem_zug + 1, "the screen was not checked after the drag");
  m.gleiche_flaeche(kSchritte);
  const double zug = tastenlauf::je_taste("drag step", median(je), kRunden), roh_zug = median(roh), roh_z = median(zellen);
  std::printf("drag step of 50 marked fields and 10 boxes (key loop): %8.3f ms, bare paint of the cells it changes "
              "(text, boxes, objects) %7.3f ms, ratio %.2f\n",
              zug, roh_z, zug / roh_z);
  std::printf("  the same step against a bare repaint of the objects alone: %7.3f ms, ratio %.2f\n", roh_zug,
              zug / roh_zug);
}

/* The text cursor in a 250-column box title in a proportional font: the
** advances come from the cache after the first call; against one bare
** print of the row. */
void caret_messen() {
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
}

/* The parts named by --only, checked. */
void teile_lesen(const bench::Optionen& o) {
  g_nur = o.text("--only", "");
  for (size_t a = 0; a <= g_nur.size() && !g_nur.empty();) {
    const size_t e = std::min(g_nur.find(',', a), g_nur.size());
    const std::string t = g_nur.substr(a, e - a);
    if (t != "rebuild" && t != "typing" && t != "mouse" && t != "drag" && t != "caret") o.falsch();
    a = e + 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-maskgrafik [--rounds R] [--only rebuild,typing,mouse,drag,caret]"};
  o.nur({"--rounds", "--only"});
  kRunden = o.zahl("--rounds", 9);
  teile_lesen(o);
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
  zmask::Objektstand stand;
  vorbereiten(z, stand);
  zolm::app_aktiv = 1;
  if (teil("rebuild")) rebuild_messen(z, stand);
  Editorlauf e = editor_bereit(z);
  if (teil("typing")) typing_messen(e);
  z.einfuegemodus = 0;
  e.zurueck();
  zmask::Grafikdienste maus_dienste;
  maus_dienste.kopieren = maus_kopieren;
  zmask::grafikdienste_anmelden(maus_dienste);
  Mauslauf m{e};
  if (teil("mouse")) mouse_messen(m);
  if (teil("drag")) drag_messen(m);
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
  m.alles_zurueck();
  zmask::objekte_entfernen(z);
  if (teil("caret")) caret_messen();
  zdesc::lib_close(zdesc::kZOLMPRGM);
  std::printf("load %s; CPU time of the rounds %.2f s\n", bench::last().c_str(), bench::cpu() - cpu0);
  bench::urteil("the pointer was the sizing pointer of the handle, every object was made again and every character typed");
  return 0;
}
