/*
** A fixture for tests that drive parts of the compiler directly: a run in
** the mode that only translates (3) for the UNIX target, the output and
** the progress window recorded as text, the reader at the first line of a
** macro made of given lines.
*/
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/tests/testfiles.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/tests/cases.h"

namespace mctest {

inline gen::Zustand& g = zustand();

inline std::string ausgabe, fenster;

inline int schreiben(void*, const char* t, size_t n) {
  ausgabe.append(t, n);
  return 0;
}
inline void anzeigen(const char* t) { fenster += t; }
inline void box(const char* t) { fenster += std::string("[box] ") + t + "\n"; }

inline const gen::Ausgabe kAusgabe = {nullptr, schreiben, nullptr};
inline const gen::Anzeige kFenster = {.schreiben = anzeigen, .meldung = box};
class Treiber : public ::testing::Test {
 protected:
  /* the compilation the tests drive, on the generation run's state */
  mc::Uebersetzung u{g};
  void SetUp() override {
    gen::lauf_beginnen(21, g);
    g.modus = gen::kNurPruefen;
    g.programmname = "PROG";
    g.fehlerliste = testdateien::temp_pfad("zolmerr_driver");
    ausgabe.clear();
    fenster.clear();
    gen::ausgabe_setzen(gen::kAusgabeHaupt, &kAusgabe, g);
    gen::anzeige_setzen(&kFenster);
    mc::schluesselwort_tabelle();
    mc::anweisungs_tabelle_fuellen();
  }
  void TearDown() override {
    gen::ausgabe_setzen(gen::kAusgabeHaupt, nullptr, g);
    gen::anzeige_setzen(nullptr);
    gen::quellen_setzen(nullptr, g);
    std::filesystem::remove(g.fehlerliste);
  }
  /* The reader at the first line of a macro made of these lines. */
  void macro(const std::vector<std::string>& zeilen) {
    u.macro_zeilen.clear();
    for (const std::string& z : zeilen) u.macro_zeilen.push_back(gen::auffuellen(z, 80));
    u.macro_lesefehler = false;
    mc::zurueckspulen(u);
    u.blockpfad = "0";
    u.markentabelle.clear();
    u.unerreichbar = false;
    u.java_durchgang = 0;
    u.fehler_gemeldet = false;
    ASSERT_EQ(mc::zeile_lesen(u), 1);
  }
  int fehler(int nummer) {
    const std::string m = "Fehler " + std::to_string(nummer) + ":";
    int n = 0;
    for (size_t p = fenster.find(m); p != std::string::npos; p = fenster.find(m, p + 1)) ++n;
    return n;
  }
};

}  // namespace mctest
