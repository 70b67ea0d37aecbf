/*
** The program description manager progprog in this process on the
** headless display: the module runs under scripts on libraries of a folder
** of the test's own (zolm-load of text fixtures) and is checked on its
** dumps, on the files of the folder and on zolm-dump of the description.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/progedit/progprog.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/programmliste.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace fs = std::filesystem;

namespace {
int progzol1_beendet() {
  endmenue = 1;
  return 1;
}
int g_dialog_modus = 0;
int progdial_aufgezeichnet() {
  g_dialog_modus = zshell::werkbank().menuewahl;
  return 1;
}
}  // namespace

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", progzol1_beendet);
  programm_eintragen("progpfad", progpfad);
  zmask::designer_anmelden();
  programm_eintragen("progprog", zprog::progprog);
  programm_eintragen("progdial", progdial_aufgezeichnet);
}
}  // namespace zshell

namespace {

using namespace zshell;
using werkbank_test::kastentext;

int laden(const std::string& dir, const std::vector<std::string>& dateien) {
  std::vector<std::string> argv = {ZOLM_LOAD, "--dir", dir};
  argv.insert(argv.end(), dateien.begin(), dateien.end());
  win::SpawnOptions o;
  const int pid = win::spawn_process(argv, o);
  int code = -1;
  if (win::wait_process(pid, 60000, &code) != 1) return -1;
  return code;
}

std::string fixture(const char* name) { return std::string(DESCR_TESTDATA) + "/" + name; }

std::string ausgabe(const std::string& befehl) {
  std::string out;
  if (FILE* p = popen(befehl.c_str(), "r")) {
    char puffer[4096];
    for (size_t n; (n = fread(puffer, 1, sizeof puffer, p)) > 0;) out.append(puffer, n);
    pclose(p);
  }
  return out;
}

class Progprog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { werkbank_test::einmal_starten("zolm_progprog_test"); }
  void SetUp() override {
    endmenue = 0;
    zolm::clear_queues();
    wx = wy = 0;
    hilf_frei = 0;
    bell_fl = 1;
    static int nummer = 0;
    dir_ = werkbank_test::ordner() + "/p" + std::to_string(++nummer) + "/";
    fs::create_directories(dir_);
    zprog::beschreibung_schliessen();
    for (int n : {1, 2, 9, 10}) {
      if (datopen[n] == 1) (*__xiclose[n])(n);
      datopen[n] = 0;
    }
    macrotext_schliessen();
    ASSERT_EQ(laden(dir_, {fixture("zolmdlib.txt"), fixture("zolmmlib.txt"), fixture("zolmhelp.txt"),
                           std::string(PROGEDIT_TESTDATA) + "/nummern.txt"}),
              0);
    parameter_vorgaben();
    zustand_lesen();
    for (int i = 1; i <= kProgrammHistorie; ++i) programm_historie(i).clear();
    parameter(par::arbeitsverzeichnis) = dir_;
    __ipath(1, 999, dir_.c_str(), hilf_frei);
    netzbetrieb_setzen();
    for (int n : {1, 2, 9, 10}) {
      __indop1(n);
      ASSERT_EQ(datopen[n], 1) << n;
    }
    ASSERT_EQ(macrotext_oeffnen(), 0);
    werkbank().startverzeichnis = dir_;
    zprog::Verwaltung& v = zprog::verwaltung();
    if (v.programm) {
      for (STRING s : {v.programm, v.beschreibung, v.maskentext, v.ueberschrift}) fest_setzen(s, "");
      v.maskennr = v.zeilen = v.spalten = 0;
    }
  }
  void TearDown() override {
    while (wtiefe > 0) __wclose(1);
    zolm::clear_queues();
    zprog::beschreibung_schliessen();
  }
  static void starten(const std::string& skript, int wahl = 41) {
    werkbank().menuewahl = wahl;
    ASSERT_TRUE(win::automation::script_start_text(skript)) << win::automation::script_error();
    EXPECT_EQ(zprog::progprog(), 1);
  }
  /* Macro nr of the module run under the script, on the description of
  ** program name (open as file 3). */
  void macro(const std::string& name, int nr, const std::string& skript) {
    zprog::Verwaltung& v = zprog::verwaltung();
    zprog::modul();
    if (!v.programm) {
      /* the variables exist once the module ran */
      starten("key Esc\n");
    }
    fest_setzen(v.programm, name);
    ASSERT_TRUE(zprog::beschreibung_oeffnen());
    ASSERT_TRUE(win::automation::script_start_text(skript)) << win::automation::script_error();
    zshell::macros(zprog::modul(), nr);
  }
  std::string dump(const std::string& name) { return ausgabe(std::string(ZOLM_DUMP) + " " + dir_ + name); }
  bool da(const std::string& datei) { return fs::exists(dir_ + datei); }
  std::string dir_;
};

/* A new program: "N" to the create question leaves no file behind, "J"
** creates the three files in lower case. */
TEST_F(Progprog, CreateAsksAndNoLeavesNoFile) {
  starten("type TEST1\nkey Enter\ndump frage\nkey Tab\nkey Enter\nkey Esc\n");
  EXPECT_NE(kastentext("frage.txt").find("Programm " + zshell::gross(dir_) + "TEST1 nicht vorhanden. Anlegen ?"),
            std::string::npos)
      << kastentext("frage.txt");
  for (const char* f : {"test1.pgm", "test1.pgi", "test1.zol"}) EXPECT_FALSE(da(f)) << f;
  starten("type TEST1\nkey Enter\nkey Enter\ndump offen\nsnap offen\nkey Esc\nkey Esc\n");
  for (const char* f : {"test1.pgm", "test1.pgi", "test1.zol"}) EXPECT_TRUE(da(f)) << f;
}

}  // namespace

namespace {

/* What button i of the key bar shows: its icon file. */
std::string dstest_knopf(const std::string& dump, int i) {
  const std::string kopf = "    button " + std::to_string(i) + " ";
  const size_t s = dump.find(kopf);
  if (s == std::string::npos) return {};
  const std::string z = dump.substr(s, dump.find('\n', s) - s);
  const size_t a = z.find(" icon \"");
  if (a == std::string::npos) return z;
  const std::string icon = z.substr(a + 7, z.find('"', a + 7) - a - 7);
  return icon.substr(0, icon.find(','));
}

/* n presses of Enter. */
std::string enter(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "key Enter\n";
  return s;
}

/* The fields of a dump's data fields are not needed: the description is
** checked with zolm-dump. A new program TEST1, its mask 1 created as a
** window of 10 by 40 (the header is written when the heading is left, and
** the designer starts on it), then copied to 9: both are in the mask list. */
TEST_F(Progprog, MaskCreatedAsWindowAndCopied) {
  starten("type TEST1\n" + enter(2) + enter(6) + "type 1\nkey Enter\ndump frage\nkey Enter\n" +
          "type Testmaske\n" + enter(3) + "key Space\ndump fenster\n" + "type 10\nkey Enter\ntype 40\nkey Enter\n" +
          enter(4) + "type Kopf\nkey Enter\ndump designer\nkey Esc\ndump zurueck\nsnap zurueck\nkey Esc\nkey Esc\n");
  EXPECT_NE(kastentext("frage.txt").find("Maske Nr. 1 nicht vorhanden. Anlegen ?"), std::string::npos)
      << kastentext("frage.txt");
  for (const char* f : {"test1.pgm", "test1.pgi", "test1.zol"}) EXPECT_TRUE(da(f)) << f;
  const std::string d = dump("test1");
  EXPECT_NE(d.find("heading = \"Kopf\""), std::string::npos) << d;
  EXPECT_NE(d.find("window = \"J\""), std::string::npos) << d;
  EXPECT_NE(d.find("rows = \"10\""), std::string::npos) << d;
  EXPECT_NE(d.find("columns = \"040\""), std::string::npos) << d;
  EXPECT_NE(d.find("data = \"Testmaske\""), std::string::npos) << d;
  EXPECT_EQ(dstest_knopf(werkbank_test::datei("zurueck.txt"), 5), "@G_LOEMA.ICO") << "the module's key bar is back";

  /* copied to 9 inside the program */
  zprog::verwaltung().maskennr = 1;
  zprog::verwaltung().ziel_maske = 9;
  macro("TEST1", 109, "");
  ASSERT_TRUE(zprog::beschreibung_oeffnen());
  std::vector<std::string> masken = zprog::masken_liste();
  ASSERT_EQ(masken.size(), 3u);
  EXPECT_EQ(masken[1], "1\x01Kopf\x01Testmaske");
  EXPECT_EQ(masken[2], "9\x01Kopf\x01Testmaske");
  zprog::beschreibung_schliessen();
  const std::string kopie = dump("test1");
  EXPECT_NE(kopie.find("number = 009\ntype = \"UE\""), std::string::npos) << kopie;
}

}  // namespace
