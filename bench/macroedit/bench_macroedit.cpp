/*
** Speed of the full-screen macro editor's screen, on the headless display:
**   - a full redraw of the 40 text rows of a window of 41 rows over a macro
**     of 1000 lines (each row through the editor's row routine: the
**     highlight test of a marked line and the syntax colouring), against
**     the same 40 rows written with the bare text-screen calls (the colour
**     pair and one PRINT at row, column per row); aim: below 16 ms;
**   - the syntax colouring of the 1000 lines of the macro, each written to
**     a row and coloured, against the same rows written without colour;
**     aim: at most three times the plain cost;
**   - one typed character through the editor's key loop (the editor run
**     on the macro with 50 characters and its end key waiting, less the
**     same run with the end key alone, per character), against the bare
**     redraw of the row it changes (the colour pair and one PRINT AT).
** All draw at once. Medians of alternating rounds, their ratios, the load
** and the CPU time are printed. The run checks that the rows hold the
** expected text and that the colouring wrote its words in their colours,
** and exits non-zero otherwise.
**
**     bench-macroedit [--rounds R]      (15)
**
** The workbench's main program starts in this process on the headless
** display (as its tests start it), in a folder of its own.
*/
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/drawlist.h"
#include "bench/bench.h"
#include "core/keys.h"
#include "workbench/macroedit/editor.h"
#include "workbench/macroedit/kern.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "zolm.h"

namespace {

constexpr int kZeilen = 1000;
constexpr int kReihen = 41; /* the status line and 40 text rows */
int kRunden = 15;
constexpr int kJeRunde = 10;

int progzol1_beendet() {
  endmenue = 1;
  return 1;
}

/* Lines as macros look: indented statements, literals, comments. */
std::string zeile(int i) {
  static const char* const muster[] = {
      "IF KUNDE.NUMMER = 0 THEN",
      "   PRINT AT 3, 4; \"Kunde nicht gefunden: \" + KUNDE.NAME$",
      "   READ KUNDEN KEY 1 ON ERROR MESSAGE \"Fehler\" + STR$(OK) END",
      "ELSE",
      "   SUMME = SUMME + RECHNUNG.BETRAG * (1 + MWST / 100) /* brutto */",
      "ENDIF",
      "WHILE ZAEHLER < 10 DO",
      "   CALL MACRO AUSWERTUNG.ZEILE",
      "   ZAEHLER = ZAEHLER + 1",
      "ENDDO",
  };
  return std::string(muster[i % 10]) + " ";
}

std::string auf80(std::string s) {
  s.resize(80, ' ');
  return s;
}

using bench::median;

/* The characters of the last row as the drawing list holds them (texts
** placed by their columns in the order they were written). */
std::string letzte_reihe() {
  std::vector<ZEICHENELEM*> texte;
  zolm::zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) {
    if (e->art == '1' && static_cast<int>(e->zeile) == kReihen) texte.push_back(e);
  });
  std::sort(texte.begin(), texte.end(), [](ZEICHENELEM* a, ZEICHENELEM* b) { return a->folge < b->folge; });
  std::string t(80, ' ');
  for (ZEICHENELEM* e : texte) {
    for (int i = 0; i < e->laenge; ++i) {
      const int c = static_cast<int>(e->spalte) + i;
      if (c >= 1 && c <= 80) t[static_cast<size_t>(c - 1)] = e->text[i];
    }
  }
  return t;
}

double zeit(void (*f)()) {
  const auto t = std::chrono::steady_clock::now();
  for (int i = 0; i < kJeRunde; ++i) f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count() / kJeRunde;
}

std::vector<std::string> g_reihen; /* the bare rows */

void editor_zeichnen() { zedit::ab_reihe_zeichnen(2); }

void bar_zeichnen() {
  for (int r = 2; r <= kReihen; ++r) {
    __wfarb(1);
    __print_at(r, 1, g_reihen[static_cast<size_t>(r)].c_str());
  }
}

std::vector<std::string> g_alle; /* the 1000 lines, 80 columns each */

void farbig_schreiben() {
  for (int i = 0; i < kZeilen; ++i) {
    __wfarb(1);
    zedit::zeile_anzeigen(2 + i % (kReihen - 1), 1, g_alle[static_cast<size_t>(i)], i + 1);
  }
}

void ohne_farbe_schreiben() {
  for (int i = 0; i < kZeilen; ++i) {
    __wfarb(1);
    __print_at(2 + i % (kReihen - 1), 1, g_alle[static_cast<size_t>(i)].c_str());
  }
}

/* The colours the last drawn row shows: the foreground of each text item
** of row r. */
std::string farben(int r) {
  std::string f;
  zolm::zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) {
    if (e->art == '1' && static_cast<int>(e->zeile) == r) f += "0123456789abcdef"[e->z.attribut & 15];
  });
  return f;
}

constexpr int kTasten = 50; /* characters typed per editor run */

/* One editor run over the macro at line 400 with n characters 'x' and the
** end key (Ctrl+E) waiting in the key buffer; its milliseconds. */
double editor_lauf(zdesc::LineTable& t, int n) {
  zedit::EditorAufruf a;
  a.tabelle = &t;
  a.titel = "BENCH";
  a.textzeilen = kReihen - 1;
  a.startzeile = 400;
  a.letzte_zeile = t.count;
  zolm::clear_queues();
  std::vector<int>& q = zolm::typeahead_queue();
  for (int i = 0; i < n; ++i) q.push_back('x');
  q.push_back(5);
  const auto start = std::chrono::steady_clock::now();
  const int r = zedit::fullscreen_editor(a);
  const double ms = bench::ms_seit(start);
  bench::pruefen(r == 0, "the editor ended with %d, not 0 (Ctrl+E)", r);
  bench::pruefen(zolm::typeahead_queue().empty(), "the editor left %zu keys unread", zolm::typeahead_queue().size());
  return ms;
}

}  // namespace

namespace zshell {
void module_anmelden() { programm_eintragen("progzol1", progzol1_beendet); }
}  // namespace zshell

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-macroedit [--rounds R]"};
  o.nur({"--rounds"});
  kRunden = o.zahl("--rounds", 15);
  bench::start();
  werkbank_test::einmal_starten("zolm_bench_macroedit");
  __gr_mainsize(kReihen, 80, -9999, -9999, -9999, -9999);
  char titel[] = "Macro-Editor";
  __window(0, 0, kReihen, 80, 1, 0, titel, 0);
  farbe = 9;

  auto t = std::make_unique<zdesc::LineTable>();
  t->count = kZeilen;
  for (int i = 1; i <= kZeilen; ++i) {
    t->line[i] = zeile(i);
    t->prev[i] = i - 1;
    t->next[i - 1] = i;
  }
  zedit::Zustand& z = zedit::ed();
  z.t = t.get();
  z.letzte = kZeilen;
  z.zeilen = kReihen;
  z.akt = 400;
  z.zeile = 2;
  g_reihen.assign(kReihen + 1, std::string());
  for (int r = 2; r <= kReihen; ++r) g_reihen[static_cast<size_t>(r)] = auf80(zeile(400 + r - 2));

  editor_zeichnen(); /* warm-up: fonts, the list */
  bar_zeichnen();
  const double cpu0 = bench::cpu();
  std::vector<double> ed, bar;
  std::string rest_ed, rest_bar;
  for (int i = 0; i < kRunden; ++i) {
    ed.push_back(zeit(editor_zeichnen));
    rest_ed = letzte_reihe();
    bar.push_back(zeit(bar_zeichnen));
    rest_bar = letzte_reihe();
  }
  g_alle.clear();
  for (int i = 1; i <= kZeilen; ++i) g_alle.push_back(auf80(zeile(i)));
  farbig_schreiben(); /* warm-up: the word table */
  std::vector<double> farbig, plain;
  std::string farben_farbig, farben_plain;
  for (int i = 0; i < kRunden; ++i) {
    farbig.push_back(zeit(farbig_schreiben));
    farben_farbig = farben(kReihen);
    plain.push_back(zeit(ohne_farbe_schreiben));
    farben_plain = farben(kReihen);
  }
  const double cpu = bench::cpu() - cpu0;
  /* the last row holds a line with block keywords: written plain it is one
  ** text, coloured its keywords follow in the block colour (1) */
  bench::pruefen(farben_plain.size() == 1 && farben_farbig.size() >= 2 && farben_farbig.find('1') != std::string::npos,
                 "the colours of the last row: plain \"%s\", coloured \"%s\"", farben_plain.c_str(),
                 farben_farbig.c_str());
  const std::string soll = g_reihen[kReihen];
  bench::pruefen(rest_ed == soll && rest_bar == soll, "the last row holds \"%s\" / \"%s\", not \"%s\"",
                 rest_ed.c_str(), rest_bar.c_str(), soll.c_str());
  const double a = median(ed), b = median(bar);
  std::printf("redraw of %d text rows of a macro of %d lines, medians of %d rounds of %d\n", kReihen - 1, kZeilen,
              kRunden, kJeRunde);
  std::printf("reference: the same rows, colour pair and PRINT AT per row  %8.3f ms\n", b);
  std::printf("the editor's redraw                                        %8.3f ms  ratio %5.2f  %s\n", a, a / b,
              a < 16 ? "below 16 ms" : "16 ms or more");
  const double f = median(farbig), p = median(plain);
  std::printf("colouring of %d macro lines, medians of %d rounds\n", kZeilen, kRunden);
  std::printf("reference: the same rows written without colour            %8.3f ms\n", p);
  std::printf("the rows written and coloured                              %8.3f ms  ratio %5.2f  %s\n", f,
              f / p, f / p <= 3 ? "at most 3" : "over 3");
  std::printf("CPU time of the rounds %.2f s\n", cpu);
  z.t = nullptr;

  /* ---- one typed character through the key loop */
  const std::string zeile400 = t->line[400];
  std::vector<double> je_taste, roh_taste;
  auto reihe_roh = [&] {
    __wfarb(1);
    __print_at(2, 1, g_reihen[2].c_str());
  };
  for (int i = 0; i < kRunden; ++i) {
    t->line[400] = zeile400;
    const double mit = editor_lauf(*t, kTasten);
    bench::pruefen(t->line[400].compare(0, kTasten, std::string(kTasten, 'x')) == 0,
                   "line 400 after typing: \"%s\"", t->line[400].c_str());
    t->line[400] = zeile400;
    const double ohne = editor_lauf(*t, 0);
    bench::pruefen(t->line[400] == zeile400, "line 400 changed without a key typed");
    je_taste.push_back((mit - ohne) / kTasten);
    const auto r0 = std::chrono::steady_clock::now();
    for (int k = 0; k < kTasten; ++k) reihe_roh();
    roh_taste.push_back(bench::ms_seit(r0) / kTasten);
  }
  const double tk = median(je_taste), rk = median(roh_taste);
  std::printf("one typed character through the key loop (overwrite), medians of %d rounds of %d keys\n", kRunden,
              kTasten);
  std::printf("reference: the row it changes, colour pair and PRINT AT     %8.4f ms\n", rk);
  std::printf("the editor's key                                           %8.4f ms  ratio %5.2f\n", tk, tk / rk);
  bench::urteil("every row held its line, the colouring wrote its words in their colours, every key was typed");
  return 0;
}
