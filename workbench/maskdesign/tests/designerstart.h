/*
** What the tests of the designer modules share: the workbench started in
** the test's process on the headless display, a program description made
** by zolm-load from a text fixture and open as logical file 3, a mask
** opened the way the program-description manager opens it (its header
** values into the designer's state), a run of a module under an automation
** script, and the parts of a dump: a window level's grid, the status line's
** panes and the key bar's buttons. Header only.
*/
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/keycodes.h"
#include "core/keys.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "testsupport/deadline.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace dstest {

/* A whole file. */
inline std::string slurp(const std::string& pfad) {
  std::string s;
  if (FILE* f = std::fopen(pfad.c_str(), "rb")) {
    char puffer[4096];
    for (size_t n; (n = std::fread(puffer, 1, sizeof puffer, f)) > 0;) s.append(puffer, n);
    std::fclose(f);
  }
  return s;
}

/* Keys left in the queues (the run time's own pseudo keys not counted). */
inline int tasten_uebrig() {
  int n = 0;
  for (std::vector<int> q : {zolm::typeahead_queue(), zolm::tast_queue()}) {
    for (int k; (k = zolm::take_key(q)) != 0;) {
      if (!zolm::key::pseudo(k)) ++n;
    }
  }
  return n;
}

/* A window level of a dump. */
struct Ebene {
  bool da = false;
  std::string titel;
  int zeilen = 0, spalten = 0;
  std::vector<std::string> raster{std::string()}; /* 1-based rows */
  /* Text of row r from column c (1-based), n characters. */
  std::string bei(int r, int c, int n) const {
    if (r < 1 || r >= static_cast<int>(raster.size())) return {};
    const std::string& z = raster[static_cast<size_t>(r)];
    std::string t;
    size_t i = 0;
    for (int spalte = 1; i < z.size() && spalte < c + n; ++spalte) {
      const unsigned char b = static_cast<unsigned char>(z[i]);
      const size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      if (spalte >= c) t += z.substr(i, len);
      i += len;
    }
    return t;
  }
};

inline Ebene ebene(const std::string& dump, int n) {
  Ebene e;
  std::istringstream in(dump);
  std::string z;
  bool drin = false;
  while (std::getline(in, z)) {
    if (z.rfind("level ", 0) == 0) {
      drin = std::atoi(z.c_str() + 6) == n;
      if (!drin) continue;
      e.da = true;
      const size_t t = z.find("title \"");
      e.titel = z.substr(t + 7, z.find('"', t + 7) - t - 7);
      e.zeilen = std::atoi(z.c_str() + z.find(" rows ") + 6);
      e.spalten = std::atoi(z.c_str() + z.find(" columns ") + 9);
      continue;
    }
    if (!drin) continue;
    if (z.rfind("  |", 0) == 0) {
      e.raster.push_back(z.substr(3, z.size() - 4));
    } else {
      drin = false;
    }
  }
  return e;
}

/* The panes of the status line. */
inline std::vector<std::string> panes(const std::string& dump) {
  std::vector<std::string> p;
  const size_t s = dump.find("  statusline ");
  if (s == std::string::npos) return p;
  const std::string z = dump.substr(s, dump.find('\n', s) - s);
  for (size_t a = z.find(" pane \""); a != std::string::npos; a = z.find(" pane \"", a + 1)) {
    p.push_back(z.substr(a + 7, z.find('"', a + 7) - a - 7));
  }
  return p;
}

/* What button i of the key bar shows: "empty", or the icon text. */
inline std::string knopf(const std::string& dump, int i) {
  const std::string kopf = "    button " + std::to_string(i) + " ";
  const size_t s = dump.find(kopf);
  if (s == std::string::npos) return {};
  const std::string z = dump.substr(s, dump.find('\n', s) - s);
  const size_t a = z.find(" icon \"");
  if (a == std::string::npos) return z.find(" empty") != std::string::npos ? "empty" : z;
  return z.substr(a + 7, z.find('"', a + 7) - a - 7);
}

/* The number after `wort` in the dump. */
inline int zahl_nach(const std::string& d, const std::string& wort) {
  const size_t a = d.find(wort);
  return a == std::string::npos ? 0 : std::atoi(d.c_str() + a + wort.size());
}

/* The screen pixels of the centre of cell (row, column) of the main
** window's grid, from a dump: the grid fills the client area between the
** key bar and the status line. */
inline std::string zelle(const std::string& d, int zeile, int spalte) {
  const size_t c = d.find(" client ");
  const int breite = std::atoi(d.c_str() + c + 8), hoehe = std::atoi(d.c_str() + d.find('x', c + 8) + 1);
  const size_t s = d.find("statusline x ");
  const int links = std::atoi(d.c_str() + s + 13);
  const int sy = zahl_nach(d.substr(s), " y "), sh = zahl_nach(d.substr(s), " h ");
  const int leiste = zahl_nach(d, "buttonbar height ");
  const double zh = static_cast<double>(hoehe - leiste - sh) / zahl_nach(d, " rows ");
  const double sb = static_cast<double>(breite) / zahl_nach(d, " columns ");
  const int oben = sy + sh - hoehe + leiste;
  char b[64];
  std::snprintf(b, sizeof b, "%d %d", static_cast<int>(links + (spalte - 0.5) * sb),
                static_cast<int>(oben + (zeile - 0.5) * zh));
  return b;
}

class DesignerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { werkbank_test::einmal_starten("zolm_designer_test"); }

  void SetUp() override {
    zolm::clear_queues();
    endmenue = 0;
    hilf_frei = 0;
    zshell::werkbank().menuewahl = 0;
    for (std::string& p : zshell::werkbank().parameter) p.clear();
    ordner = werkbank_test::ordner() + "/bib_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    /* empty: a run of the test before this one (a repeat) left its files */
    std::filesystem::remove_all(ordner);
    std::filesystem::create_directories(ordner);
    laden("designer.txt");
  }
  void TearDown() override {
    while (wtiefe > 0) __wclose(1);
    zdesc::lib_close(zdesc::kZOLMPRGM);
  }

  /* The library of a fixture of workbench/maskdesign/testdata (or of the
  ** absolute path given), opened as file 3. */
  void laden(const std::string& fixture) {
    laden({fixture[0] == '/' ? fixture : std::string(MASK_TESTDATA) + "/" + fixture}, "designer");
  }
  /* The libraries zolm-load makes of the texts (absolute paths), the
  ** program description `programm` among them opened as file 3. */
  void laden(const std::vector<std::string>& texte, const std::string& programm) {
    zdesc::lib_close(zdesc::kZOLMPRGM);
    std::vector<std::string> argv = {ZOLM_LOAD, "--dir", ordner, "--replace"};
    argv.insert(argv.end(), texte.begin(), texte.end());
    win::SpawnOptions o;
    const int pid = win::spawn_process(argv, o);
    int code = -1;
    ASSERT_EQ(win::wait_process(pid, zolm_test::deadline_ms(60000), &code), 1);
    ASSERT_EQ(code, 0) << "zolm-load";
    zdesc::OpenOptions oo;
    oo.physical = programm;
    ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMPRGM, *zdesc::library_def(zdesc::kZOLMPRGM), ordner, oo).ok());
  }

  /* Mask nr as the program-description manager hands it to the designer. */
  static void maske_oeffnen(int nr) {
    zmask::Maskenzustand& z = zmask::masken_zustand();
    z = zmask::Maskenzustand{};
    z.raster_anzeigen = zshell::parameter(zshell::par::raster_zeigen) == "J" ? "J" : "N";
    z.rasterung = zshell::parameter(zshell::par::raster_abstand);
    z.rasterstaerke = zshell::parameter(zshell::par::raster_linie);
    z.maskennr = nr;
    std::string satz;
    bool da = false;
    ASSERT_TRUE(zdesc::prog_read(zdesc::kZOLMPRGM, nr, "UE", 0, 0, &satz, &da).ok());
    ASSERT_TRUE(da) << nr;
    const zdesc::MaskHeader h = zdesc::ue_parse(satz);
    const bool fenster = h.window == 'J';
    z.masken_hoehe = std::atoi(h.rows.c_str());
    z.masken_breite = std::atoi(h.columns.c_str());
    if (!fenster && z.masken_hoehe == 0) z.masken_hoehe = 24;
    if (!fenster && z.masken_breite == 0) z.masken_breite = 80;
    z.fenstermaske = fenster ? "J" : "N";
    z.masken_titel = h.heading;
    z.fenster_hintergrund = std::string(1, h.background);
    z.fenster_rand = std::string(1, h.border);
    z.rand_farbe = std::string(1, h.border_colour);
    z.datum_anzeigen = std::string(1, h.show_date);
    zdesc::prog_value(zdesc::kZOLMPRGM, nr, "SV", &z.stammdaten_datei);
    zdesc::prog_value(zdesc::kZOLMPRGM, nr, "RP", &z.report_datei);
    zdesc::prog_value(zdesc::kZOLMPRGM, 0, "DP", &z.dezimalpunkt);
  }

  /* Runs the designer on mask nr under the script. */
  static void designer(int nr, const std::string& skript) {
    maske_oeffnen(nr);
    ASSERT_TRUE(win::automation::script_start_text(skript)) << win::automation::script_error();
    zshell::programm_starten("progmask");
  }

  /* zolm-dump of the program description (closed for it, opened again). */
  std::string bibliothek() {
    zdesc::lib_close(zdesc::kZOLMPRGM);
    std::string out;
    if (FILE* p = popen((std::string(ZOLM_DUMP) + " " + ordner + "/designer").c_str(), "r")) {
      char puffer[4096];
      for (size_t n; (n = fread(puffer, 1, sizeof puffer, p)) > 0;) out.append(puffer, n);
      EXPECT_EQ(pclose(p), 0);
    }
    zdesc::OpenOptions oo;
    oo.physical = "designer";
    EXPECT_TRUE(zdesc::lib_open(zdesc::kZOLMPRGM, *zdesc::library_def(zdesc::kZOLMPRGM), ordner, oo).ok());
    return out;
  }

  std::string ordner;
};

}  // namespace dstest
