/*
** Speed of the mask designer on a full mask: 48 rows of 324 columns, 50
** fields (the designer holds at most 50, felder_max), 100 boxes.
**
**   redisplay  the whole mask drawn again (the rows, printed around the
**              boxes, and the boxes) in character mode, and in graphics
**              mode with the dot grid at "0.25 Zeilen"; against the bare
**              output of the same rows (one PRINT per row) and the same
**              grid
**   typing     characters typed (overwrite) along a row beside boxes and
**              away from them, through the designer's key loop, fed by an
**              automation script (each key handled and painted before the
**              next); against a bare key loop under the same script that
**              redraws what a typed key changes on the screen: the
**              character at its cell and the cursor's column in the
**              status line (set as the run time's status text); the bare
**              loop that prints the character alone is given beside it.
**              Per key: the run with 101 characters less the run with
**              one, over 100 (the run's own start and end weigh little
**              against 100 keys)
**   box step   box 50 of the 100 taken in box editing (the boxes key, PgDn
**              to moving) and moved by cursor keys through the key loop,
**              then stored; per step: the run of 21 steps less the run of
**              one, over 20. Against a bare key loop that redraws the cells
**              a step changes: the rows of a box of the same size printed
**              over its old and new columns and the box moved with the run
**              time's BOX (removed and added)
**   records    the mask loaded from its records and saved back changed
**              (every row, box and field record rewritten); against plain
**              Zolmtree reads and writes of the same records
**
** The workbench's main program starts in this process on the headless
** display; the key runs are timed in processor time of the process (a run
** of a few milliseconds is stretched by the machine's load in wall time;
** a per-key median not above zero fails a run of 3 rounds or more); each
** pair alternates over the rounds, after one untimed round, medians and
** their ratio are printed with the load and the CPU time. The run checks that the work
** was done (the rows drawn, the records written and read back equal) and
** exits non-zero otherwise.
**
**     bench-maskdesign [--rounds R]      (9)
*/
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "bench/maskdesign/tastenlauf.h"
#include "core/drawlist.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/boxen.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/maskensaetze.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "core/keycodes.h"
#include "core/window.h"
#include "platform/user.h"
#include "core/keys.h"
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

constexpr int kZeilen = 48, kSpalten = 324, kFelder = zmask::kFelderMax;
int kRunden = 9;


using bench::median;

[[noreturn]] void fehler(const std::string& was) { bench::scheitern("%s", was.c_str()); }

/* The full mask: text in every row, 50 fields of 10 right of column 200,
** 100 boxes of 3 rows x 20 columns over the mask. variante changes every row,
** box and field so that a save rewrites them all. */
void fuellen(Maskenzustand& z, int variante) {
  z.maskennr = 1;
  z.masken_hoehe = kZeilen;
  z.masken_breite = kSpalten;
  z.fenstermaske = "N";
  zmask::masse_setzen(z);
  z.schirmzeilen = kZeilen;
  for (int r = 1; r <= kZeilen; ++r) {
    std::string t;
    while (static_cast<int>(t.size()) < kSpalten) t += "Zeile " + std::to_string(r) + " Text " + std::to_string(variante) + " ";
    t.resize(kSpalten);
    z.maskenzeile[r] = t;
  }
  z.feldanzahl = 0;
  for (int k = 1; k <= kFelder; ++k) {
    const int r = (k - 1) % kZeilen + 1, s = 200 + (k - 1) / kZeilen * 25;
    z.maskenzeile[r].replace(static_cast<size_t>(s - 1), 10, "&&&&&&&&&&");
    zmask::feld_vorbelegen(z, zmask::at_position(r, s), zmask::feldvorgaben());
    zmask::at_put(z.akt_at_text, zmask::at_length, "010");
    zmask::at_put(z.akt_at_text, zmask::at_field, "FELD" + std::to_string(k) + "V" + std::to_string(variante) + "$");
    zmask::at_set_mark(z.akt_at_text, 'X');
    z.at_texte[++z.feldanzahl] = z.akt_at_text;
  }
  z.boxanzahl = 100;
  for (int b = 1; b <= 100; ++b) {
    char t[64];
    const int oben = 1 + (b - 1) % 15 * 3, links = 1 + (b - 1) / 15 * 45;
    std::snprintf(t, sizeof t, "%02d%03d%02d%03dS%dNN0N0100 -01-01-01B%d", oben, links, oben + 2, links + 20 + variante % 2,
                  1 + variante % 2, b);
    z.box[b] = t;
    z.box_geloescht[b] = 0;
  }
}

/* The records of the mask as the writers store them. */
std::vector<std::string> saetze(const Maskenzustand& z) {
  std::vector<std::string> v = zmask::zeilen_saetze(z);
  for (const std::vector<std::string>& w : {zmask::boxen_saetze(z), zmask::feld_saetze(z)}) v.insert(v.end(), w.begin(), w.end());
  return v;
}

int zeichen_anzahl(int level) {
  int n = 0;
  zolm::zliste_fuer_alle(level, [&](ZEICHENELEM* e) {
    if (e->art == '1') n += e->laenge;
  });
  return n;
}

/* The mask drawn as the designer draws it: rows and boxes. */
void anzeigen(Maskenzustand& z) {
  zmask::maske_zeichnen(z, 0);
  zmask::boxen_zeichnen(z, 2);
}

/* The bare side of a redisplay: the rows printed on a cleared window. */
void rows_bare(const Maskenzustand& z) {
  __wfarb(1);
  __cls();
  __wfarb(5);
  for (int r = 1; r <= kZeilen; ++r) __print_at(r, 1, z.maskenzeile[r].c_str());
}

/* Rows, boxes and fields stored as the designer's save stores them. */
void speichern(Maskenzustand& z, const char* was) {
  if (!zmask::zeilen_schreiben(z).ok() || !zmask::boxen_schreiben(z).ok() || !zmask::at_saetze_schreiben(z).ok()) {
    fehler(was);
  }
}

/* Redisplay of the full mask in character mode and in graphics mode with
** the grid, against the rows (and the grid) printed bare. */
void redisplay_messen(Maskenzustand& z) {
  fuellen(z, 0);
  __gr_mainsize(kZeilen, kSpalten, 0, 0, -9999, -9999);
  z.boxen_anzeigen = 1;
  anzeigen(z);
  if (zeichen_anzahl(0) < kZeilen * 100) fehler("the rows were not drawn");
  auto [zeichen, roh] = bench::im_wechsel(kRunden, 3, [&] { anzeigen(z); }, [&] { rows_bare(z); });
  std::printf("redisplay 48 x 324, 100 boxes (character mode): %8.2f ms, bare rows %6.2f ms, ratio %.2f\n", zeichen, roh,
              zeichen / roh);
  z.grafikmodus = 1;
  z.raster_anzeigen = "J";
  z.rasterung = "0.25 Zeilen";
  auto bar_raster = [&] {
    rows_bare(z);
    __gr_grid(0.25, 1, 1, 0, 0, 0);
  };
  auto [grafik, roh_raster] = bench::im_wechsel(kRunden, 3, [&] { anzeigen(z); }, bar_raster);
  std::printf("redisplay 48 x 324 with the grid at 0.25 rows (graphics mode): %8.2f ms, bare rows and grid %6.2f ms, "
              "ratio %.2f\n",
              grafik, roh_raster, grafik / roh_raster);
  z.grafikmodus = 0;
}

/* One run of the designer's key loop under script s, from the top left
** corner, wherever the last run left the cursor; its milliseconds. */
double schleife(zmask::Designer& d, const std::string& s) {
  return tastenlauf::designer_lauf(d, "key PgUp\nkey PgUp\nkey PgUp\nkey PgUp\nkey PgUp\nkey Home\n" + s);
}

/* The designer on the stored mask, its rows noted as last stored and the
** mask drawn, ready for the key loop. */
zmask::Designer& designer_bereit(Maskenzustand& z) {
  z.maskennr = 1;
  speichern(z, "the mask was not saved");
  zmask::Designer& d = zmask::designer();
  d.z = &z;
  d.m = &zmask::progmask_modul();
  d.grundtiefe = d.maskentiefe = wtiefe;
  z.zeilenzahl = kZeilen;
  for (int r = 1; r <= kZeilen; ++r) z.maskenzeile_alt[r] = z.maskenzeile[r];
  z.boxen_anzeigen = 1;
  anzeigen(z);
  return d;
}

/* Per key of a typed character: the designer's key loop against a bare
** loop that prints the cell, and one that also writes the status line. */
struct Tippzeiten {
  double schleife, zelle, zelle_status;
};

constexpr int kTasten = 100;

/* Characters typed at row r from column s (reached by the keys hin): per
** key the run with 1 + kTasten characters less the run with one, the
** designer's and the bare loops in turn. */
Tippzeiten tippen(Maskenzustand& z, zmask::Designer& d, int r, int s, const std::string& hin, const char* name) {
  std::vector<double> je, roh, roh_status;
  for (int i = 0; i <= kRunden; ++i) { /* round 0 warms up, untimed */
    const char c = static_cast<char>('a' + i % 26);
    double t[2], b[2], bs[2];
    for (int lang = 0; lang < 2; ++lang) {
      const std::string text(lang ? kTasten + 1 : 1, c);
      const std::string vorher = z.maskenzeile[r];
      t[lang] = schleife(d, hin + "type " + text + "\nkey Esc\nkey N\n");
      if (z.maskenzeile[r].compare(static_cast<size_t>(s - 1), text.size(), text) != 0) {
        fehler(std::string("the characters were not typed ") + name + ": row " + std::to_string(r) + " holds \"" +
               z.maskenzeile[r].substr(static_cast<size_t>(s - 1), text.size()) + "\"");
      }
      z.maskenzeile[r] = vorher;
      int spalte = s;
      auto zelle = [&](int k) {
        const char t1[2] = {static_cast<char>(k), 0};
        __wfarb(5);
        __print_at(r, spalte++, t1);
      };
      b[lang] = tastenlauf::bare_lauf("type " + text + "\nkey Esc\n", zelle);
      /* the status line as the designer shows it after the key: the
      ** cursor one column on */
      spalte = s;
      bs[lang] = tastenlauf::bare_lauf("type " + text + "\nkey Esc\n", [&](int k) {
        zelle(k);
        char st[64];
        std::snprintf(st, sizeof st, "Maske: %d;Zeile: %d;Spalte: %d", z.maskennr, r, spalte);
        const int frei = hilf_frei;
        __stat_einfg(0);
        __zo_status_text(__konst(st));
        hilf_frei = fu_frei = frei;
      });
    }
    if (i == 0) continue;
    je.push_back((t[1] - t[0]) / kTasten);
    roh.push_back((b[1] - b[0]) / kTasten);
    roh_status.push_back((bs[1] - bs[0]) / kTasten);
  }
  return {tastenlauf::je_taste(name, median(je), kRunden), tastenlauf::je_taste(name, median(roh), kRunden),
          tastenlauf::je_taste(name, median(roh_status), kRunden)};
}

/* Typing beside boxes and away from them, printed with their ratios. */
void tippen_messen(Maskenzustand& z, zmask::Designer& d) {
  using tastenlauf::n_mal;
  /* row 3 from column 22: right of box 1, above the boxes of row 4 */
  const Tippzeiten neben = tippen(z, d, 3, 22, n_mal("Down", 2) + n_mal("Tab", 2) + "key Right\n", "beside boxes");
  /* row 47 from column 212 (right of field 47): no box near */
  const Tippzeiten frei =
      tippen(z, d, 47, 212, n_mal("PgDn", 4) + n_mal("Down", 6) + "key End\n" + n_mal("Shift+Tab", 11) + n_mal("Left", 2),
             "away from boxes");
  tastenlauf::wie_neu_gezeichnet("typing");
  std::printf("typing one character away from boxes (key loop): %8.4f ms, bare cell and status redraw %7.4f ms, ratio "
              "%.2f (bare cell alone %7.4f ms, ratio %.2f)\n",
              frei.schleife, frei.zelle_status, frei.schleife / frei.zelle_status, frei.zelle, frei.schleife / frei.zelle);
  std::printf("typing one character beside 8 boxes (key loop):  %8.4f ms, bare cell and status redraw %7.4f ms, ratio "
              "%.2f (bare cell alone %7.4f ms, ratio %.2f)\n",
              neben.schleife, neben.zelle_status, neben.schleife / neben.zelle_status, neben.zelle,
              neben.schleife / neben.zelle);
}

/* The bare side of a box step: a box of the same size in the free rows 46
** to 48, its rows printed over its old and new columns, moved with BOX. */
struct RoheBox {
  const Maskenzustand& z;
  int links = 100;

  void erste() const {
    char t[32];
    std::snprintf(t, sizeof t, "46%03d48%03dN01", links, links + 20);
    __box(2, t, "", nullptr, -1, -1, -1);
  }

  void schritt(int k) {
    const int weite = k == zolm::key::kRight ? 1 : -1;
    char alt[32], neu[32];
    std::snprintf(alt, sizeof alt, "46%03d48%03dN01", links, links + 20);
    links += weite;
    std::snprintf(neu, sizeof neu, "46%03d48%03dN01", links, links + 20);
    __wfarb(5);
    const int von = std::min(links, links - weite);
    for (int r = 46; r <= 48; ++r) __print_at(r, von, z.maskenzeile[r].substr(static_cast<size_t>(von - 1), 22).c_str());
    __box(99, alt, "", nullptr, -1, -1, -1);
    __box(2, neu, "", nullptr, -1, -1, -1);
  }
};

/* The left column of box 50. */
int box50_links(const Maskenzustand& z) { return std::stoi(z.box[50].substr(2, 3)); }

/* One step of a box among 100 in box editing: box 50 (rows 13-15, columns
** 136-156) taken with the boxes key, moved by the cursor keys and saved;
** the run of 1 + kSchritte steps less the run of one step. */
void box_schritt_messen(Maskenzustand& z, zmask::Designer& d) {
  using tastenlauf::n_mal;
  constexpr int kSchritte = 20;
  const int links50 = box50_links(z);
  /* to the box's top left corner, the boxes key, PgDn to moving */
  auto zur_box = [&] {
    return n_mal("PgDn", 1) + n_mal("Down", 2) + n_mal("Tab", 13) + n_mal("Right", box50_links(z) - 131) +
           "key Shift+F3\nkey PgDn\n";
  };
  RoheBox roh{z};
  roh.erste();
  std::vector<double> je_schritt, roh_schritt;
  for (int i = 0; i <= kRunden; ++i) { /* round 0 warms up, untimed */
    double t[2], b[2];
    for (int lang = 0; lang < 2; ++lang) {
      /* net one column right, then one back: the box ends where it began */
      for (const char* richtung : {"Right", "Left"}) {
        const char* gegen = richtung[0] == 'R' ? "Left" : "Right";
        std::string s = zur_box() + "key " + richtung + "\n";
        std::string bare = std::string("key ") + richtung + "\n";
        for (int k = 0; lang && k < kSchritte / 2; ++k) {
          s += std::string("key ") + gegen + "\nkey " + richtung + "\n";
          bare += std::string("key ") + gegen + "\nkey " + richtung + "\n";
        }
        const int soll = box50_links(z) + (richtung[0] == 'R' ? 1 : -1);
        const double ms = schleife(d, s + "key Shift+F3\nkey J\nkey Esc\n");
        if (box50_links(z) != soll) fehler("box 50 was not moved: " + z.box[50]);
        const double roh_ms = tastenlauf::bare_lauf(bare + "key Esc\n", [&](int k) { roh.schritt(k); });
        if (richtung[0] == 'R') {
          t[lang] = ms;
          b[lang] = roh_ms;
        }
      }
    }
    if (i == 0) continue;
    je_schritt.push_back((t[1] - t[0]) / kSchritte);
    roh_schritt.push_back((b[1] - b[0]) / kSchritte);
  }
  if (box50_links(z) != links50 || roh.links != 100) fehler("the boxes did not come back to their place");
  tastenlauf::wie_neu_gezeichnet("the box steps");
  const double box = tastenlauf::je_taste("box step", median(je_schritt), kRunden),
               roh_box = tastenlauf::je_taste("box step", median(roh_schritt), kRunden);
  std::printf("one step of a box among 100 boxes (key loop): %8.3f ms, bare redraw of its cells %6.3f ms, ratio %.2f\n",
              box, roh_box, box / roh_box);
}

/* Load and save of the full mask against a plain Zolmtree read of its
** records and a write of as many; what was saved last reads back the same. */
void saetze_messen(Maskenzustand& z) {
  int variante = 0;
  fuellen(z, variante);
  speichern(z, "the first save failed");
  auto laden_speichern = [&] {
    if (!zmask::maske_laden(z).ok()) fehler("load");
    fuellen(z, ++variante);
    speichern(z, "save");
  };
  Maskenzustand roh_zustand;
  auto zolmtree = [&] {
    std::string s;
    int n = 0;
    for (zdesc::Status st = zdesc::lib_start(zdesc::kZOLMPRGM, 1, zdesc::prog_key(1, "  ", 0, 0), &s); st.ok();
         st = zdesc::lib_next(zdesc::kZOLMPRGM, 1, &s)) {
      ++n;
    }
    if (n == 0) fehler("no records read");
    fuellen(roh_zustand, ++variante);
    for (const std::string& r : saetze(roh_zustand)) {
      if (!zdesc::lib_write(zdesc::kZOLMPRGM, r).ok()) fehler("write");
    }
  };
  auto [bib, roh_bib] = bench::im_wechsel(kRunden, 3, laden_speichern, zolmtree);
  fuellen(z, ++variante);
  speichern(z, "save");
  Maskenzustand gelesen;
  gelesen.maskennr = 1;
  gelesen.masken_hoehe = kZeilen;
  gelesen.masken_breite = kSpalten;
  if (!zmask::maske_laden(gelesen).ok()) fehler("load");
  for (int r = 1; r <= kZeilen; ++r) {
    if (gelesen.maskenzeile[r] != z.maskenzeile[r]) fehler("row " + std::to_string(r) + " read back differs");
  }
  if (gelesen.boxanzahl != 100 || gelesen.feldanzahl != kFelder) fehler("boxes or fields read back differ");
  std::printf("load + save of the full mask (%zu records): %8.2f ms, plain Zolmtree read + write %6.2f ms, ratio %.2f\n",
              saetze(z).size(), bib, roh_bib, bib / roh_bib);
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-maskdesign [--rounds R]"};
  o.nur({"--rounds"});
  kRunden = o.zahl("--rounds", 9);
  bench::start();
  werkbank_test::einmal_starten("zolm_bench_maskdesign");
  const std::string ordner = werkbank_test::ordner() + "/bib";
  std::filesystem::create_directories(ordner);
  zdesc::OpenOptions oo;
  oo.physical = "bench";
  if (!zdesc::lib_open(zdesc::kZOLMPRGM, *zdesc::library_def(zdesc::kZOLMPRGM), ordner, oo).ok()) fehler("open");
  Maskenzustand& z = zmask::masken_zustand();
  const double cpu0 = bench::cpu();
  redisplay_messen(z);
  zmask::Designer& d = designer_bereit(z);
  tippen_messen(z, d);
  box_schritt_messen(z, d);
  saetze_messen(z);
  std::printf("load %s; CPU time of the rounds %.2f s\n", bench::last().c_str(), bench::cpu() - cpu0);
  zdesc::lib_close(zdesc::kZOLMPRGM);
  bench::urteil("the rows were drawn, the characters typed, the box moved, the mask saved and read back the same");
  return 0;
}
