/*
** The start of the full-screen macro editor's tests: a window as the
** editor program opens it, a line table of the caller's form, the caller's
** macros and key table in the run time's editor tables, automation
** scripts, and the checks on dumps and tables. Header only; the test
** binary starts the workbench's main program once (werkbankstart.h).
*/
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "workbench/macroedit/editor.h"
#include "workbench/macroedit/kern.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "zolm.h"

namespace editor_test {

using namespace zedit;

/* A window level of a dump: its title and grid rows (1-based), in code
** page 850 (one byte a cell). */
inline std::vector<std::string> raster(const std::string& dump, int level, std::string* titel = nullptr) {
  std::vector<std::string> r(1);
  std::istringstream in(dump);
  std::string z;
  bool drin = false;
  while (std::getline(in, z)) {
    if (z.rfind("level ", 0) == 0) {
      drin = std::atoi(z.c_str() + 6) == level;
      if (drin && titel) {
        const size_t t = z.find("title \"");
        *titel = z.substr(t + 7, z.find('"', t + 7) - t - 7);
      }
      continue;
    }
    if (!drin) continue;
    if (z.rfind("  |", 0) == 0) {
      r.push_back(win::utf8_to_oem(z.substr(3, z.size() - 4)));
    } else if (z.rfind("window ", 0) == 0) {
      drin = false;
    }
  }
  return r;
}

/* What the caller's macros of a test do: key number -> action. */
inline std::function<void(int)> g_macro;
inline int test_macros(int n) {
  if (g_macro) g_macro(n);
  return 0;
}
inline int g_funkma[44];

/* The table is whole: slots 1..count each reached once from next[0], the
** previous links mirror the next links, every line at most 80 characters. */
inline std::string tabelle_pruefen(const zdesc::LineTable& t) {
  std::vector<bool> gesehen(static_cast<size_t>(zdesc::kLineTableSize) + 1, false);
  int n = 0, vor = 0;
  for (int s = t.next[0]; s != 0; s = t.next[s]) {
    if (s < 1 || s > t.count) return "slot " + std::to_string(s) + " outside 1.." + std::to_string(t.count);
    if (gesehen[static_cast<size_t>(s)]) return "slot " + std::to_string(s) + " twice";
    gesehen[static_cast<size_t>(s)] = true;
    if (t.prev[s] != vor) return "prev of " + std::to_string(s) + " is " + std::to_string(t.prev[s]);
    if (t.line[s].size() > 80) return "line in slot " + std::to_string(s) + " longer than 80";
    vor = s;
    ++n;
  }
  if (n != t.count) return "linked " + std::to_string(n) + " of " + std::to_string(t.count);
  return "";
}

class Editor : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    werkbank_test::einmal_starten("zolm_macroedit_test");
    home_esc = 27; /* the workbench's escape key */
    /* the editor program's colours: black on light grey, highlight white
    ** on cyan */
    const int paare[8][2] = {{0, 0}, {0, 7}, {2, 7}, {15, 3}, {0, 7}, {0, 7}, {2, 7}, {3, 7}};
    for (int p = 1; p <= 7; ++p) __setco2(p, paare[p][0], paare[p][1]);
  }
  void SetUp() override {
    t = std::make_unique<zdesc::LineTable>();
    a = EditorAufruf{};
    a.tabelle = t.get();
    a.titel = "ABC";
    a.textzeilen = 22;
    zolm::clear_queues();
    hilf_frei = 0;
    g_macro = nullptr;
    std::memset(g_funkma, 0, sizeof g_funkma);
    __fsmac = test_macros;
    fsfunkma = g_funkma;
    dauer().puffer.clear();
    dauer().zeile_geloescht = false;
    dauer().ersetztext.clear();
  }
  void TearDown() override {
    while (wtiefe > 0) __wclose(1);
    zolm::clear_queues();
    __fsmac = nullptr;
    fsfunkma = nullptr;
  }

  void fuellen(const std::vector<std::string>& zeilen) {
    t->count = static_cast<int>(zeilen.size());
    for (int i = 1; i <= t->count; ++i) {
      t->line[i] = zeilen[static_cast<size_t>(i - 1)];
      t->prev[i] = i - 1;
      t->next[i - 1] = i;
    }
    t->next[t->count] = 0;
    a.letzte_zeile = t->count;
  }

  /* The editor on the lines under a script, in a window of 22 rows as the
  ** editor program opens it. */
  int lauf(const std::vector<std::string>& zeilen, const std::string& skript) {
    fuellen(zeilen);
    __gr_mainsize(22, 80, -9999, -9999, -9999, -9999);
    char titel[] = "Macro-Editor";
    wy = wx = 0;
    __window(0, 0, 22, 80, 1, 0, titel, 0);
    win::automation::script_start_text(skript);
    const int r = fullscreen_editor(a);
    __wclose(1);
    EXPECT_EQ(tabelle_pruefen(*t), "");
    return r;
  }

  /* The text as lines without trailing blanks. */
  std::vector<std::string> text_() const {
    std::vector<std::string> v;
    for (int s = t->next[0]; s != 0; s = t->next[s]) {
      std::string z = t->line[s];
      while (!z.empty() && z.back() == ' ') z.pop_back();
      v.push_back(z);
    }
    return v;
  }

  std::string clipboard() const {
    zshell::Zwischenwerte z;
    STRING c = __get_clipboard(0);
    return c && c->p ? std::string(c->p, static_cast<size_t>(c->len)) : std::string();
  }

  std::unique_ptr<zdesc::LineTable> t;
  EditorAufruf a;
};

using Zeilen = std::vector<std::string>;

}  // namespace editor_test
