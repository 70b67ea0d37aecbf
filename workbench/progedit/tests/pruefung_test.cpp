/*
** The program check of progprog (menu choice 5) and the paging of the copy
** mask's mask number, in this process on the headless display, with the
** mask designer and the report designer as the workbench registers them.
** The designers' entries are wrapped to record what the check hands them.
*/
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/keys.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "workbench/appgen/progmsk3.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/progedit/progprog.h"
#include "workbench/reportdesign/editor.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/progedit/tests/progedit_test.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace fs = std::filesystem;

namespace {

/* What the check handed to the designers: "M" or "R" and the number. */
std::vector<std::string> g_besucht;
zshell::Einstieg g_progmask = nullptr, g_progrep = nullptr;

int progmask_aufgezeichnet() {
  g_besucht.push_back("M" + std::to_string(zmask::masken_zustand().maskennr));
  return g_progmask();
}

int progrep_aufgezeichnet() {
  if (zshell::werkbank().menuewahl == 5) g_besucht.push_back("R" + std::to_string(zrep::report_zustand().nummer));
  return g_progrep();
}

int progzol1_beendet() {
  endmenue = 1;
  return 1;
}

/* The workbench's end comes only when a script ran out while the module
** still waited (a step left it on another mask than the test meant): the
** test process must not end as if it passed. */
int progende_unerwartet() {
  std::fprintf(stderr, "the workbench was ended: the module waited for more input than its script had\n");
  std::_Exit(3);
}

}  // namespace

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", progzol1_beendet);
  programm_eintragen("progpfad", progpfad);
  programm_eintragen("progende", progende_unerwartet);
  zmask::designer_anmelden();
  zrep::reportdesigner_anmelden();
  /* the designer's order and macro dialogs, as zolmgen enters them */
  zappgen::generatoren_anmelden();
  programm_eintragen("progprog", zprog::progprog);
  g_progmask = programm("progmask");
  g_progrep = programm("progrep");
  programm_eintragen("progmask", progmask_aufgezeichnet);
  programm_eintragen("progrep", progrep_aufgezeichnet);
}
}  // namespace zshell

namespace {

using namespace zshell;
using werkbank_test::kastentext;

using progedit_test::laden;

class Programmpruefung : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { werkbank_test::einmal_starten("zolm_progprog_pruefung"); }
  void SetUp() override {
    endmenue = 0;
    zolm::clear_queues();
    wx = wy = 0;
    hilf_frei = 0;
    bell_fl = 1;
    g_besucht.clear();
    static int nummer = 0;
    dir_ = werkbank_test::ordner() + "/p" + std::to_string(++nummer) + "/";
    fs::create_directories(dir_);
    progedit_test::werkbank_einrichten(dir_, std::string(PROGEDIT_TESTDATA) + "/pruefung.txt");
  }
  void TearDown() override {
    while (wtiefe > 0) __wclose(1);
    zolm::clear_queues();
    zprog::beschreibung_schliessen();
  }
  static void starten(const std::string& skript, int wahl) {
    werkbank().menuewahl = wahl;
    ASSERT_TRUE(win::automation::script_start_text(skript)) << win::automation::script_error();
    EXPECT_EQ(zprog::progprog(), 1);
  }
  /* zolm-dump of the description name. */
  std::string dump(const std::string& name) { return progedit_test::dump(dir_ + name); }
  std::string dir_;
};

/* The check visits the masks and reports in number order and passes the
** dialog over; the faulty mask stops in the designer with its message, and
** ESC goes on without a correction. The sound masks and the report
** are saved as they were, the faulty one is not written, and the designer's
** graphics mode is back afterwards. */
TEST_F(Programmpruefung, VisitsMasksAndReportsInOrderAndStopsAtTheFault) {
  const std::string vorher = dump("pruef");
  zshell::parameter(zshell::par::maskendesigner) = "1";
  starten("type PRUEF\nkey Enter\nkey Enter\ndump fehler\nsnap fehler\nkey Enter\ndump designer\nkey Esc\n"
          "dump ende\nsnap ende\nkey Esc\n",
          5);
  EXPECT_EQ(g_besucht, (std::vector<std::string>{"M1", "M2", "R3", "M5"}));
  EXPECT_EQ(kastentext("fehler.txt"), "Maskenfeld ist fehlerhaft");
  EXPECT_NE(werkbank_test::datei("designer.txt").find("|Datum:   ^^^"), std::string::npos)
      << "the designer stays on the faulty mask";
  const std::string ende = werkbank_test::datei("ende.txt");
  EXPECT_NE(ende.find(win::oem_to_utf8(OEM("Programm-Überprüfung"))), std::string::npos) << ende;
  EXPECT_NE(ende.find("|  Programm-Name     PRUEF"), std::string::npos) << "the check mask again: " << ende;
  EXPECT_EQ(dump("pruef"), vorher);
  EXPECT_EQ(zshell::parameter(zshell::par::maskendesigner), "1");
  EXPECT_EQ(zshell::programm_historie(1), "PRUEF");
}

/* After a correction F12 goes on: the corrected mask is saved and the
** check visits the rest. */
TEST_F(Programmpruefung, ACorrectedMaskIsSavedAndTheCheckGoesOn) {
  starten("type PRUEF\nkey Enter\nkey Enter\nkey Enter\ntype ^^.^^.^^^^\nkey F12\ndump ende\nkey Esc\n", 5);
  EXPECT_EQ(g_besucht, (std::vector<std::string>{"M1", "M2", "R3", "M5"}));
  const std::string d = dump("pruef");
  EXPECT_NE(d.find("data = \"Datum:   ^^.^^.^^^^\""), std::string::npos) << d;
  EXPECT_NE(d.find("number = 002\ntype = \"AT\""), std::string::npos) << "the date field has its attributes: " << d;
}

/* The program name: a missing program is named with its path, a reserved
** name is refused; the input stays in the field and nothing is checked. */
TEST_F(Programmpruefung, MissingOrReservedProgramIsRefused) {
  struct Fall {
    const char* name;
    std::string text;
  } faelle[] = {
      {"NIXDA", "Programm " + dir_ + "nixda nicht vorhanden"},
      {"ZOLMXY", "Programmname darf nicht mit ZOLM beginnen"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    starten(std::string("type ") + f.name + "\nkey Enter\ndump box\nkey Enter\nkey Esc\n", 5);
    EXPECT_NE(kastentext("box.txt").find(f.text), std::string::npos) << kastentext("box.txt");
    EXPECT_TRUE(g_besucht.empty());
  }
  EXPECT_FALSE(fs::exists(dir_ + "nixda.pgm"));
}

/* F3 and F4 on the copy mask's mask number page through the masks of the
** source program: report 3 and dialog 4 are passed over, past the last and
** before the first mask the bell rings and the number stays. */
TEST_F(Programmpruefung, CopyMaskPagesThroughTheSourceMasks) {
  starten("key Esc\n", 43);
  zprog::Verwaltung& v = zprog::verwaltung();
  fest_setzen(v.quelle, dir_);
  fest_setzen(v.ziel, dir_);
  fest_setzen(v.programm, "");
  v.maskennr = 0;
  const long glocken = win::beeps();
  starten("key Enter\ntype PRUEF\nkey Enter\ntype 1\nkey F3\ndump n2\nkey F3\ndump n5\nsnap blaettern\nkey F3\n"
          "dump n5b\nkey F4\ndump n2b\nkey F4\nkey F4\ndump n1\nkey Esc\nkey Esc\n",
          43);
  const struct {
    const char* dump;
    const char* nummer;
  } faelle[] = {{"n2.txt", "  2"}, {"n5.txt", "  5"}, {"n5b.txt", "  5"}, {"n2b.txt", "  2"}, {"n1.txt", "  1"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.dump);
    EXPECT_NE(werkbank_test::datei(f.dump).find(std::string("|  Programm-Name    PRUEF       Masken-Nummer    ") +
                                                 f.nummer),
              std::string::npos)
        << werkbank_test::datei(f.dump);
  }
  EXPECT_EQ(win::beeps() - glocken, 2);
  EXPECT_EQ(g_besucht.size(), 0u);
}

}  // namespace
namespace {

/* The screen point at the middle of the drawn push button in a dump: the
** window's place and frame, the button's place in the client area. */
std::string klick_auf_knopf(const std::string& dump) {
  int wx = 0, wy = 0, w = 0, h = 0, cw = 0, ch = 0, bx = 0, by = 0, bw = 0, bh = 0;
  const size_t f = dump.find("window 1 ");
  const size_t k = dump.find("drawn id ");
  if (f == std::string::npos || k == std::string::npos) return "";
  std::sscanf(dump.c_str() + dump.find(" x ", f), " x %d y %d w %d h %d client %dx%d", &wx, &wy, &w, &h, &cw, &ch);
  std::sscanf(dump.c_str() + dump.find(" x ", k), " x %d y %d w %d h %d", &bx, &by, &bw, &bh);
  const int rand = (w - cw) / 2;
  return "click " + std::to_string(wx + rand + bx + bw / 2) + " " + std::to_string(wy + h - ch - rand + by + bh / 2);
}

/* A click on the button straight from the program name: the name is
** checked, the check runs, and afterwards the check mask takes the input
** again (ESC on its first field returns to the menu). */
TEST_F(Programmpruefung, ClickOnTheButtonFromTheProgramName) {
  starten("dump lage\nkey Esc\n", 5);
  const std::string klick = klick_auf_knopf(werkbank_test::datei("lage.txt"));
  ASSERT_FALSE(klick.empty());
  starten("type PRUEF\n" + klick + "\ndump fehler\nkey Enter\nkey Esc\ndump ende\nkey Esc\n", 5);
  EXPECT_EQ(g_besucht, (std::vector<std::string>{"M1", "M2", "R3", "M5"}));
  EXPECT_EQ(kastentext("fehler.txt"), "Maskenfeld ist fehlerhaft");
  EXPECT_NE(werkbank_test::datei("ende.txt").find(win::oem_to_utf8(OEM("window 1 \"ZOLMGEN Programm-Überprüfung\""))),
            std::string::npos)
      << werkbank_test::datei("ende.txt");
}

}  // namespace
