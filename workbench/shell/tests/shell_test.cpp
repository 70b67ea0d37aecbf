/*
** The workbench's main program, its file table and the module frame, in
** this process on the headless display.
**
** The process starts the way zolmgen starts (the library's start-up ends
** in zolmgen's ZolmMain), in a folder of its own, with a module list in
** which progzol1 asks for the program end: so the start-up macro leaves
** before any file is opened and ZolmMain returns, leaving the main window
** for the tests. The file-table tests open the libraries in that folder
** (a missing library is created); the frame tests run modules of their
** own, the search dialog tests the main program's mask 1, on scripts.
*/
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/levels.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/window.h"
#include "values/zstring.h"
#include "masks/masks.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user.h"
#include "platform/user/automation.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace fs = std::filesystem;

extern "C" int wsichadd[]; /* the program's: fields added at run time per level */

namespace {

std::vector<std::string> g_aufrufe; /* modules called, in order */

/* progzol1 of this process: the parameter file "ended the program". */
int progzol1_beendet() {
  g_aufrufe.push_back("progzol1");
  endmenue = 1;
  return 1;
}

/* The conversion module and the workbench end of this process: each notes
** its call and returns; the end says so on the standard error stream, which
** a test of the program end reads. */
int progkonv_gerufen() {
  g_aufrufe.push_back("progkonv");
  return 1;
}
int progende_gerufen() {
  g_aufrufe.push_back("progende");
  std::fprintf(stderr, "progende gerufen\n");
  std::fflush(stderr);
  return 1;
}

/* The state the start-up left, taken before any test changes it: the
** start-up test checks it whatever test ran before. */
struct NachDemStart {
  int ergebnis = -1;
  std::vector<std::string> aufrufe;
  int offen[zshell::kDateien + 1] = {}, sperre[zshell::kDateien + 1] = {};
  std::string namen[zshell::kDateien + 1], logischer_name_5;
  char typen[zshell::kDateien + 1] = {};
  bool iopen[zshell::kDateien + 1] = {};
  zshell::Werkbank werkbank;
  char check_y = 0, check_n = 0;
  int ende_macro = 0, opencl = 0, sperrtabelle = 0, fenster = 0, dateien = 0;
};
NachDemStart& nach_dem_start() {
  static NachDemStart n;
  return n;
}

void einmal_starten() {
  static bool gestartet = false;
  werkbank_test::einmal_starten("zolm_shell_test");
  if (gestartet) return;
  gestartet = true;
  NachDemStart& n = nach_dem_start();
  n.ergebnis = werkbank_test::zolmmain_ergebnis();
  n.aufrufe = g_aufrufe;
  for (int i = 1; i <= zshell::kDateien; ++i) {
    n.offen[i] = datopen[i];
    n.sperre[i] = holdlock[i];
    n.namen[i] = iopenname[i];
    n.typen[i] = datei_typ[i];
    n.iopen[i] = __xiopen[i] == __iopen;
  }
  n.logischer_name_5 = zolm::text_of(ifilename[5]);
  n.werkbank = zshell::werkbank();
  n.check_y = zo_check_y;
  n.check_n = zo_check_n;
  n.ende_macro = gfunknr[180];
  n.opencl = opencl_fl;
  n.sperrtabelle = lotabmax;
  n.fenster = windmax;
  n.dateien = datei_max;
}

/* The texts the run time shows on the message line or in boxes, caught
** through ON MESSAGE (no box waits for a key). */
std::vector<std::string> g_meldungen;

std::string zolm_test_datei(const std::string& name) { return werkbank_test::datei(name); }
int meldung_fangen(int) {
  g_meldungen.push_back(zolm::text_of(e_meld));
  return 1;
}

}  // namespace

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", progzol1_beendet);
  programm_eintragen("progkonv", progkonv_gerufen);
  programm_eintragen("progende", progende_gerufen);
}
}  // namespace zshell

namespace {

using namespace zshell;

class Werkbankstart : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { einmal_starten(); }
  void SetUp() override {
    endmenue = 0;
    zolm::clear_queues();
    g_meldungen.clear();
    hilf_frei = 0;
  }
  void TearDown() override {
    gfunkma[92] = nullptr;
    gfunknr[92] = 0;
    while (wtiefe > 0) __wclose(1);
    zolm::clear_queues();
  }
  static void meldungen_fangen() {
    gfunkma[92] = meldung_fangen;
    gfunknr[92] = 1;
  }
};

/* ================================================================ start-up */

/* Macro 1 left at the parameter file (the program end was asked for):
** ZolmMain returns 1 with no library open, after the start-up's first 14
** steps and before the conversion module. */
TEST_F(Werkbankstart, StartUpLeftBeforeTheFilesOpenReturnsOne) {
  const NachDemStart& n = nach_dem_start();
  EXPECT_EQ(n.ergebnis, 1);
  EXPECT_EQ(n.aufrufe, std::vector<std::string>{"progzol1"}) << "progkonv ran";
  for (int i = 1; i <= kDateien; ++i) EXPECT_NE(n.offen[i], 1) << "file " << i;

  const zshell::Werkbank& b = n.werkbank;
  EXPECT_EQ(b.version, "12.03");
  EXPECT_EQ(b.parameter[1], "1");
  EXPECT_EQ(b.parameter[122], "1");
  EXPECT_EQ(b.parameter[129], "-1");
  EXPECT_EQ(b.zeilentabelle, 1000);
  EXPECT_EQ(b.maskeneditor_tabelle, 100);
  EXPECT_EQ(n.check_y, 'J');
  EXPECT_EQ(n.check_n, 'N');
  EXPECT_EQ(n.ende_macro, 22) << "ON EXIT";
  EXPECT_EQ(n.opencl, 0);
  EXPECT_EQ(n.sperrtabelle, 999);
  EXPECT_EQ(n.fenster, 50);
  EXPECT_EQ(n.dateien, 11);
  /* the file table of the libraries */
  const char* namen[] = {"",         "ZOLMDLIB", "ZOLMMLIB", "ZOLMPRGM", "ZOLMPRG3", "ZOLMDLIB",
                         "ZOLMMLIB", "ZOLMPRG2", "ZOLMREF",  "ZOLMHELP", "ZOLMMLOK", "ZOLMHREP"};
  for (int i = 1; i <= kDateien; ++i) {
    EXPECT_EQ(n.namen[i], namen[i]) << "file " << i;
    EXPECT_EQ(n.typen[i], 'E') << "file " << i;
    EXPECT_TRUE(n.iopen[i]) << "file " << i;
  }
  EXPECT_EQ(n.logischer_name_5.substr(0, 8), "ZOLMDLI2") << "the logical name stays";
  for (int i : {3, 4, 5, 6, 7, 8, 11}) EXPECT_EQ(n.offen[i], -1) << "DONTOPEN " << i;
  for (int i : {1, 2, 9, 10}) EXPECT_EQ(n.offen[i], 0) << "file " << i;
  for (int i : {2, 6, 10}) EXPECT_EQ(n.sperre[i], 1) << "record-lock switch " << i;
}

/* ================================================================ file table */

class Dateitabelle : public Werkbankstart {
 protected:
  /* Every library closed, in this folder, none marked; files 5 and 6 (the
  ** libraries of another folder) in a folder of their own. */
  void SetUp() override {
    Werkbankstart::SetUp();
    indcl(999);
    for (int n = 1; n <= kDateien; ++n) datopen[n] = 0;
    fs::create_directories(werkbank_test::ordner() + "/anderes");
    __ipath(1, 999, werkbank_test::ordner().c_str(), hilf_frei);
    __ipath(1, 5, (werkbank_test::ordner() + "/anderes").c_str(), hilf_frei);
    __ipath(1, 6, (werkbank_test::ordner() + "/anderes").c_str(), hilf_frei);
    opencl_fl = 0;
  }
  void TearDown() override {
    indcl(999);
    Werkbankstart::TearDown();
  }
  static std::vector<int> offen() {
    std::vector<int> v;
    for (int n = 1; n <= kDateien; ++n)
      if (datopen[n] == 1) v.push_back(n);
    return v;
  }
};

/* A file marked not to be opened (-1) stays closed in the open of all
** files, and its mark becomes 0, so the next open of all files opens it;
** a missing library is created. */
TEST_F(Dateitabelle, AMarkedFileOpensOnTheSecondOpenOfAll) {
  datopen[3] = datopen[11] = -1;
  indop(1);
  EXPECT_EQ(ok1, 0) << ok2;
  EXPECT_EQ(offen(), (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(datopen[3], 0);
  EXPECT_EQ(datopen[11], 0);
  indop(1);
  EXPECT_EQ(ok1, 0) << ok2;
  EXPECT_EQ(offen(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_TRUE(fs::exists(werkbank_test::ordner() + "/zolmhrep.zol")) << "created";
  /* closing all files without the program end: the program goes on */
  EXPECT_EQ(indcl(0), 1);
  EXPECT_TRUE(offen().empty());
}

/* The progress text of the open: a dot per file when opening and closing
** are shown, none with op_flag 999 even then; a damaged library stops
** nothing: it is named in its box and left closed, the others open. */
TEST_F(Dateitabelle, ProgressTextAndAFailingOpen) {
  meldungen_fangen();
  opencl_fl = 1;
  indop(999);
  EXPECT_EQ(g_meldungen, std::vector<std::string>{""});
  indcl(999);
  g_meldungen.clear();
  indop(1);
  ASSERT_EQ(g_meldungen.size(), 12u);
  EXPECT_EQ(g_meldungen[10], std::string(OEM("Dateien werden geöffnet")) + "...........");
  EXPECT_EQ(g_meldungen[11], "");
  indcl(999);

  /* the header of file 4 is a folder: the library is damaged, named in its
  ** box with its repair and left closed; the open of all goes on */
  for (const char* teil : {"/zolmprg3.pgm", "/zolmprg3.pgi", "/zolmprg3.zol"}) fs::remove_all(werkbank_test::ordner() + teil);
  fs::create_directories(werkbank_test::ordner() + "/zolmprg3.zol");
  static std::vector<std::string> kaesten;
  kaesten.clear();
  const zdesc::Hooks alt = zdesc::hooks;
  zdesc::hooks.error_box = [](const char* t) { kaesten.push_back(t); };
  zdesc::damage_boxes_again();
  g_meldungen.clear();
  indop(1);
  zdesc::hooks = alt;
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(offen(), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11}));
  ASSERT_EQ(g_meldungen.size(), 12u);
  EXPECT_EQ(g_meldungen[10], std::string(OEM("Dateien werden geöffnet")) + "...........");
  ASSERT_EQ(kaesten.size(), 1u);
  EXPECT_EQ(kaesten[0].rfind("Die Bibliothek;" + werkbank_test::ordner() + "/zolmprg3;ist defekt: zolmprg3.zol", 0), 0u)
      << kaesten[0];
  EXPECT_NE(kaesten[0].find(";zolmtree-check --repair " + werkbank_test::ordner() + "/zolmprg3"), std::string::npos)
      << kaesten[0];
  EXPECT_FALSE(zdesc::lib_damage(4).ok()) << "the closed library is refused";
  indcl(999);
  for (const char* teil : {"/zolmprg3.pgm", "/zolmprg3.pgi", "/zolmprg3.zol"}) fs::remove_all(werkbank_test::ordner() + teil);
}

/* Keys from the field variables: key k of a file as its parts' fields
** stand (files 1..7) or upper-cased and collated (8..11); a key number
** the file does not have leaves the buffer alone. */
TEST_F(Dateitabelle, KeysFromTheFieldVariables) {
  STRING* d1 = feldvariablen(1);
  STRING* d9 = feldvariablen(9);
  ASSERT_TRUE(d1 && d9);
  setzen(d1[1], "kunden  ");
  setzen(d1[2], "name                ");
  setzen(d1[3], "007");
  setzen(d1[4], "000");
  setzen(d9[1], std::string("schl") + OEM("ü") + "ssel" + std::string(21, ' '));
  char puffer[kKeypuffer];
  struct Fall {
    int datei, key;
    std::string erwartet;
  };
  std::string konvertiert = std::string("SCHL") + OEM("Ü") + "SSEL" + std::string(21, ' ');
  __konv(konvertiert.data(), 0, 9);
  const Fall faelle[] = {
      {1, 0, "kunden  name                "},
      {1, 1, "kunden  007000"},
      {1, 2, "name                kunden  "},
      {9, 0, konvertiert},
  };
  for (const Fall& f : faelle) {
    std::memset(puffer, 'x', sizeof puffer);
    EXPECT_EQ(key(f.datei, f.key, puffer), 0);
    EXPECT_EQ(std::string(puffer), f.erwartet) << "file " << f.datei << " key " << f.key;
  }
  std::strcpy(puffer, "bleibt");
  EXPECT_EQ(__key(2, 3, puffer), -1);
  EXPECT_STREQ(puffer, "bleibt");
}

/* WRITE and READ of a library record through the field variables: the
** record moves and the key builder of the program's glue. */
TEST_F(Dateitabelle, WriteAndReadThroughTheFieldVariables) {
  indop(999);
  ASSERT_EQ(ok1, 0);
  /* a field of this run's own: the library of the folder keeps the record
  ** an earlier run wrote, and writing over it needs its lock */
  static int lauf = 0;
  std::string feld = "PREIS" + std::to_string(++lauf);
  feld.resize(20, ' ');
  STRING* d = feldvariablen(1);
  gdinit(1);
  setzen(d[1], "ARTIKEL ");
  setzen(d[2], feld);
  setzen(d[3], "002");
  setzen(d[5], "N");
  setzen(d[6], "008");
  setzen(d[7], "002");
  setzen(d[9], std::string("Verkaufspreis") + std::string(22, ' '));
  __dwr(0, 1);
  ASSERT_EQ(ok1, 0) << ok2;
  gdinit(1);
  EXPECT_EQ(zolm::text_of(d[9]), std::string(35, ' ')) << "cleared";
  setzen(d[1], "ARTIKEL ");
  setzen(d[2], feld);
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0) << ok2;
  EXPECT_EQ(zolm::text_of(d[6]), "008");
  EXPECT_EQ(ohne_blanks(zolm::text_of(d[9])), "Verkaufspreis");
  /* the same record read by the description layer's layout */
  EXPECT_EQ(std::string(daten, 96).substr(61, 13), "Verkaufspreis");
}

/* The end with 5 closes the files, ends the run time and returns 0: the
** process goes on (it ends here with a code of its own). */
TEST_F(Dateitabelle, EndWithFiveReturnsZeroAndTheProcessGoesOn) {
  indop(999);
  ASSERT_EQ(ok1, 0);
  EXPECT_EXIT(
      {
        const int r = indcl(5);
        bool zu = true;
        for (int n = 1; n <= kDateien; ++n) zu = zu && datopen[n] != 1;
        std::_Exit(r == 0 && zu ? 7 : 8);
      },
      ::testing::ExitedWithCode(7), "");
}

/* ================================================================ the frame */

/* Test modules: what their macros saw, and switches for what they do. */
std::vector<std::string> g_protokoll;
bool g_macro1_verlassen = false;
bool g_b_endmenue = false;
const char* g_neue_folge1 = nullptr;
const char* g_neue_folge2 = nullptr;

void notiere(Modul& m, const char* was) { g_protokoll.push_back(std::string(was) + " mnr " + std::to_string(m.mnr)); }
void verlassen(Modul& m) {
  m.sprung = 1;
  m.mnr = 0;
}

void p_macro1(Modul& m) {
  notiere(m, "1");
  if (g_macro1_verlassen) verlassen(m);
}
void p_macro2(Modul& m) { notiere(m, "2"); }
void p_vor(Modul& m) { notiere(m, "vor"); }
/* After display: the mask ends by the end key, as the user would end it. */
bool g_nach_ende = true;
void p_nach(Modul& m) {
  notiere(m, "nach");
  if (g_nach_ende) zolm::tast_code(27);
}
/* A key macro asks for mask 9999 with two added fields on the level and
** the field order 2, 1 in force; it notes the switch's result, mnr,
** feldmax, textmax, the order after it and the answer for mask 3. */
std::vector<int> g_zusatz;
std::string g_zusatz_texte;
void p_zusatz(Modul& m) {
  wsichadd[wtiefe] = 2;
  m.frf[1] = 2;
  m.frf[2] = 1;
  m.frf2[1] = 2;
  m.frf2[2] = 1;
  __cls();
  const int r = m.r.masken(9999, zolm::ebene_maske(wtiefe));
  g_zusatz = {r, m.mnr, m.feldmax, m.textmax, m.frf[1], m.frf[2], m.r.masken(3, zolm::ebene_maske(wtiefe))};
  g_zusatz_texte.clear();
  std::string zeile(40, ' ');
  for (int r = 1; r <= 5; ++r) {
    zolm::textzeile(wtiefe, r, zeile.data(), 40);
    if (zeile.find("Feld") != std::string::npos) g_zusatz_texte += zeile;
  }
  wsichadd[wtiefe] = 0;
  zolm::tast_code(27);
}
/* Before mask 2: the field order lists change under the nested call. */
void p_vor2(Modul& m) {
  notiere(m, "vor2");
  if (g_neue_folge1) m.mrf[1] = const_cast<char*>(g_neue_folge1);
  if (g_neue_folge2) m.mrf[2] = const_cast<char*>(g_neue_folge2);
}
/* CALL PROGRAM probe_b from a macro of probe_a. */
Modul& probe_a();
bool g_rufen_endete = false;
void p_rufen(Modul& m) { g_rufen_endete = programm_rufen(m, "probe_b"); }
/* Module probe_b changes what the caller keeps. */
void b_macro1(Modul& m) {
  notiere(m, "b1");
  mwindow = 7;
  ueb = 8;
  end_taste = 9;
  disp1 = 3;
  e_col = 5;
  if (g_b_endmenue) endmenue = 1;
  verlassen(m);
}

STRING g_text1, g_text2, g_text3;
void p_variablen(Modul&) {
  g_text1 = __minit(10, 1);
  g_text2 = __minit(10, 1);
  g_text3 = __minit(10, 1);
}

const MaskenText kTexte1[] = {{2, 2, "Feld eins"}, {3, 2, "Feld zwei"}};
const MaskenFeld kFelder1[] = {
    {"021201000 NMNJIAJ           N000000A00              012&&&&&&&&&&", &g_text1},
    {"031201000 NMNJIAJ           N000000A00              012&&&&&&&&&&", &g_text2},
};
const MaskenText kTexte2[] = {{2, 2, "Zwei"}};
const MaskenFeld kFelder2[] = {
    {"020801000 NMNJIAJ           N000000A00              008&&&&&&&&&&", &g_text1},
    {"030801000 NMNJIAJ           N000000A00              008&&&&&&&&&&", &g_text2},
    {"040801000 NMNJIAJ           N000000A00              008&&&&&&&&&&", &g_text3},
};
const MaskenDef kProbeMasken[] = {
    {5, 40, 2, 0, "Eins", 0, 0, 0, 0, 3, 4, kTexte1, 2, kFelder1, 2},
    {6, 30, 2, 0, "Zwei", 0, 0, 0, 0, 5, 4, kTexte2, 1, kFelder2, 3, nullptr, 0, 0, 0, "3,1,2"},
};
const MacroEintrag kProbeMacros[] = {{1, p_macro1}, {2, p_macro2}, {3, p_vor},    {4, p_nach},
                                     {5, p_vor2},   {9, p_rufen},  {10, p_zusatz}};
const ModulDef kProbe = {"probe_a", false, kProbeMasken, 2, kProbeMacros, 7, p_variablen, 2};
const ModulDef kOhneMasken = {"ohne", false, nullptr, 0, kProbeMacros, 7, nullptr, 0};
const MacroEintrag kBMacros[] = {{1, b_macro1}};
const ModulDef kProbeB = {"probe_b", false, nullptr, 0, kBMacros, 1, nullptr, 0};

Modul& probe_a() {
  static Modul m{kProbe};
  return m;
}
Modul& probe_b() {
  static Modul m{kProbeB};
  return m;
}
int probe_b_starten() { return modul_starten(probe_b()); }

/* A module with a tab control: mask 1 holds it, masks 2 and 3 are its
** pages. Mask 1's after-display macro runs the control (it waits); each
** page notes its start and changes mask 1's field order list, which the
** page's mask call puts back. */
char* t_caption(int n) { return const_cast<char*>(n == 2 ? "&Erste" : n == 3 ? "&Zweite" : ""); }
std::vector<std::string> g_seiten;
void t_rahmen(Modul& m) {
  const int r = __tabcon(m.r.calmsk, t_caption, 1, 0, -1, 0, 3.0, 2.0, 6.0, 50.0, 2, "2;3");
  g_seiten.push_back("ende " + std::to_string(r) + " mnr " + std::to_string(m.mnr) + " callmask " +
                     std::to_string(m.callmask) + (m.feldatt == m.tab[1].feldatt.data() ? " tabellen 1" : " andere") +
                     " texte " + std::to_string(m.textmax) + " folge " + m.mrf[1]);
  zolm::tast_code(27);
}
void t_seite(Modul& m) {
  g_seiten.push_back("seite " + std::to_string(m.mnr) + " tabcon " + std::to_string(m.tabcon));
  m.mrf[1] = const_cast<char*>("9");
}
const MaskenFeld kTabFeld[] = {
    {"021201000 NMNJIAJ           N000000A00              012&&&&&&&&&&", &g_text1},
};
const MaskenText kTabText[] = {{11, 2, "Reiter"}};
const MaskenDef kTabMasken[] = {
    {12, 60, 2, 0, "Reiter", 0, 0, 0, 0, 0, 4, kTabText, 1, kTabFeld, 1, nullptr, 0, 0, 0, "1"},
    {6, 50, 2, 0, "Erste", 0, 0, 0, 0, 5, 0, nullptr, 0, kTabFeld, 1},
    {6, 50, 2, 0, "Zweite", 0, 0, 0, 0, 5, 0, nullptr, 0, kTabFeld, 1},
};
const MacroEintrag kTabMacros[] = {{4, t_rahmen}, {5, t_seite}};
const ModulDef kTabs = {"reiter", false, kTabMasken, 3, kTabMacros, 2, p_variablen, 0};

class Modulrahmen : public Werkbankstart {
 protected:
  void SetUp() override {
    Werkbankstart::SetUp();
    g_protokoll.clear();
    g_macro1_verlassen = false;
    g_b_endmenue = false;
    g_neue_folge1 = g_neue_folge2 = nullptr;
    programm_eintragen("probe_b", probe_b_starten);
  }
  /* The caption of the current window level's window. */
  static std::string titel() {
    char t[128] = {};
    if (wtiefe > 0) win::GetWindowTextA(zolm::wlevel[wtiefe].hwnd, t, sizeof t);
    return t;
  }
};

/* CALL PROGRAM of a name that the module list did not enter (a module of
** zolmgen's list that this one leaves out, or no module at all) names it in
** the error box and returns at once; nothing runs in its place. */
TEST_F(Modulrahmen, ANameNoModuleEnteredIsNamedInTheErrorBox) {
  for (const char* name : {"progdatv", "progrep", "progxyz"}) {
    meldungen_fangen();
    g_meldungen.clear();
    g_aufrufe.clear();
    EXPECT_EQ(programm(name), nullptr) << name;
    EXPECT_EQ(programm_starten(name), 1) << name;
    EXPECT_EQ(g_meldungen, std::vector<std::string>{OEM("Programm ") + std::string(name) + " ist nicht vorhanden."})
        << name;
    EXPECT_TRUE(g_aufrufe.empty()) << name;
  }
}

/* The entry of a module: macro 1, macro 2 and the mask loop; macro 1 that
** leaves (sprung 1, mnr 0) ends the module before macro 2 and its masks; a
** module without masks runs macro 1 only. */
TEST_F(Modulrahmen, ModuleEntry) {
  struct Fall {
    const char* name;
    const ModulDef* def;
    bool verlassen;
    std::vector<std::string> erwartet;
    int fenster;
  };
  const Fall faelle[] = {
      {"masks", &kProbe, false, {"1 mnr -99", "2 mnr -99", "vor mnr 1", "nach mnr 1"}, 1},
      {"left in macro 1", &kProbe, true, {"1 mnr -99"}, 0},
      {"no masks", &kOhneMasken, false, {"1 mnr -99"}, 0},
  };
  for (const Fall& f : faelle) {
    g_protokoll.clear();
    g_macro1_verlassen = f.verlassen;
    Modul m{*f.def};
    fles_felder* vorher = win_f[0];
    EXPECT_EQ(modul_starten(m), 1) << f.name;
    EXPECT_EQ(g_protokoll, f.erwartet) << f.name;
    EXPECT_EQ(wtiefe, f.fenster) << f.name;
    EXPECT_EQ(win_f[0], vorher) << f.name;
    EXPECT_EQ(p_dform, m.r.dform) << f.name;
    while (wtiefe > 0) __wclose(1);
  }
}

/* The nested mask call puts back what the nested mask changed: tables,
** texts, the mask-run variables, and every field order list with exactly
** its text, even when the list was replaced by a shorter one. */
TEST_F(Modulrahmen, NestedMaskPutsEverythingBack) {
  Modul& m = probe_a();
  variablen_anlegen(m);
  tabellen_null(m);
  static char folge1[] = "2,1";
  m.maskflag[1] = 1;
  m.mrf[1] = folge1;
  m.mnr = 1;
  m.fenr = 2;
  m.feldmax = m.feldmax1 = 2;
  m.feldattmax = 4;
  m.textmax = 1;
  static char pos[] = "09009", txt[] = "aussen";
  m.masktxt1[1] = pos;
  m.masktext[1] = txt;
  m.sprung = -1;
  m.nextfld = 0;
  mwindow = 0;
  char** feldatt = m.feldatt;
  int* frf = m.frf;
  fles_felder* f0 = win_f[0];
  g_neue_folge1 = "1";
  g_neue_folge2 = "1";

  EXPECT_EQ(maske_rufen(m, 2), 1);
  EXPECT_EQ(g_protokoll, (std::vector<std::string>{"vor2 mnr 2", "nach mnr 2"}));
  EXPECT_EQ(titel(), "Zwei") << "the nested mask's window stays for its caller to close";
  EXPECT_STREQ(m.mrf[1], "2,1");
  EXPECT_STREQ(m.mrf[2], "3,1,2");
  EXPECT_EQ(m.mnr, 1);
  EXPECT_EQ(m.fenr, 2);
  EXPECT_EQ(m.feldmax, 2);
  EXPECT_EQ(m.feldattmax, 4);
  EXPECT_EQ(m.sprung, -1);
  EXPECT_EQ(m.callmask, 0);
  EXPECT_EQ(mwindow, 0);
  EXPECT_EQ(m.textmax, 1);
  EXPECT_EQ(m.masktext[1], txt);
  EXPECT_EQ(m.masktxt1[1], pos);
  EXPECT_EQ(m.feldatt, feldatt);
  EXPECT_EQ(m.frf, frf);
  EXPECT_EQ(win_f[0], f0);
}

/* A nested call that does not wait (a tab page shown) saves and restores
** nothing: the page's mask starts as a window call, and what its set-up
** changed stays changed (here the field order list of mask 1). */
TEST_F(Modulrahmen, NestedCallWithoutWaitingSavesNothing) {
  Modul& m = probe_a();
  variablen_anlegen(m);
  tabellen_null(m);
  static char folge1[] = "2,1";
  m.mrf[1] = folge1;
  m.callmask = 0;
  g_neue_folge1 = "1";
  g_nach_ende = false;
  /* a level without a mask: the page starts as a window call */
  __window(1, 0, 8, 50, 2, 0, const_cast<char*>("Seite"), 0);
  ASSERT_EQ(zolm::ebene_maske(wtiefe), nullptr);
  EXPECT_EQ(calmsk(m, 2, hilf_frei, nullptr, 0, 0), 1);
  g_nach_ende = true;
  EXPECT_EQ(g_protokoll, (std::vector<std::string>{"vor2 mnr 2", "nach mnr 2"}));
  EXPECT_STREQ(m.mrf[1], "1");
  EXPECT_EQ(m.callmask, 0);
  EXPECT_EQ(m.tabcon, 0);
}

/* The mask switch to the mask of fields added at run time (9999), as a key
** macro of a running mask asks for it: it builds no field order (the
** current order stays) and draws no mask texts; an unknown mask is -1. */
TEST_F(Modulrahmen, MaskNineThousandNineHundredNinetyNine) {
  Modul& m = probe_a();
  variablen_anlegen(m);
  tabellen_null(m);
  g_nach_ende = false;
  m.funkma[2] = 10;
  win::automation::script_start_text("key F2\n");
  maske_rufen(m, 1);
  g_nach_ende = true;
  m.funkma[2] = 0;
  EXPECT_EQ(g_zusatz, (std::vector<int>{0, 9999, 2, 0, 2, 1, -1}));
  EXPECT_EQ(g_zusatz_texte, "") << "no mask text drawn";
}

/* CALL PROGRAM keeps the caller's variables and makes its refresh
** callback current again; a called module that asks for the program end
** ends the calling macro with sprung 1 and mnr 0 instead. */
TEST_F(Modulrahmen, CallProgramSavesAndRestores) {
  const int s_mwindow = mwindow, s_ueb = ueb, s_end = end_taste, s_disp = disp, s_disp1 = disp1, s_e_col = e_col;
  for (bool ende : {false, true}) {
    g_b_endmenue = ende;
    endmenue = 0;
    Modul& a = probe_a();
    variablen_anlegen(a);
    a.sprung = -1;
    a.mnr = 1;
    a.fenr = 2;
    mwindow = 1;
    ueb = 2;
    end_taste = 3;
    disp = 1;
    disp1 = 4;
    e_col = 6;
    macros(a, 9);
    EXPECT_EQ(g_rufen_endete, ende);
    EXPECT_EQ(p_dform, a.r.dform);
    if (ende) {
      EXPECT_EQ(a.sprung, 1);
      EXPECT_EQ(a.mnr, 0);
      EXPECT_EQ(mwindow, 7) << "not restored";
      continue;
    }
    EXPECT_EQ(a.sprung, -1);
    EXPECT_EQ(a.mnr, 1);
    EXPECT_EQ(a.fenr, 2);
    EXPECT_EQ(mwindow, 1);
    EXPECT_EQ(ueb, 2);
    EXPECT_EQ(end_taste, 3);
    EXPECT_EQ(disp, 4) << "disp + the called module's disp1";
    EXPECT_EQ(disp1, 7) << "its disp1 + the caller's";
    EXPECT_EQ(e_col, 6);
  }
  endmenue = 0;
  mwindow = s_mwindow;
  ueb = s_ueb;
  end_taste = s_end;
  disp = s_disp;
  disp1 = s_disp1;
  e_col = s_e_col;
}

/* The dispatcher: a positive jump flag is cleared before a macro, -1 (the
** exit check) stays; an unknown number does nothing. CALL MACRO ends the
** caller when the macro jumped or asked for the next field. */
TEST_F(Modulrahmen, DispatcherAndCallMacro) {
  Modul& m = probe_a();
  m.sprung = 1;
  EXPECT_EQ(macros(m, 77), 1);
  EXPECT_EQ(m.sprung, 0);
  EXPECT_TRUE(g_protokoll.empty());
  m.sprung = -1;
  macros(m, 2);
  EXPECT_EQ(m.sprung, -1);
  EXPECT_FALSE(macro_rufen(m, 2));
  m.sprung = 0;
  EXPECT_TRUE(macro_rufen(m, 1) == false);
  g_macro1_verlassen = true;
  EXPECT_TRUE(macro_rufen(m, 1)) << "macro 1 leaves the mask";
  m.nextfld = 1;
  EXPECT_TRUE(macro_rufen(m, 2));
  m.nextfld = 0;
}

/* END: a sub-program and a nested mask only leave the mask; the main
** program ends the program (ON EXIT runs the workbench end). */
TEST_F(Modulrahmen, EndStatement) {
  Modul& a = probe_a();
  a.sprung = 0;
  a.mnr = 1;
  programm_ende(a);
  EXPECT_EQ(a.sprung, 1);
  EXPECT_EQ(a.mnr, 0);
  Modul& h = haupt();
  h.callmask = 1;
  h.sprung = 0;
  h.mnr = 1;
  programm_ende(h);
  EXPECT_EQ(h.sprung, 1);
  EXPECT_EQ(h.mnr, 0);
  h.callmask = 0;
  EXPECT_EXIT(programm_ende(h), ::testing::ExitedWithCode(0), "progende gerufen");
}

/* ================================================================ the search dialog */

class Suchdialog : public Werkbankstart {
 protected:
  void SetUp() override {
    Werkbankstart::SetUp();
    zshell::Werkbank& b = werkbank();
    for (std::string& h : b.such_historie) h.clear();
    for (std::string& h : b.ersetz_historie) h.clear();
    setzen(b.such_text, "");
    setzen(b.ersetz_text, "");
    setzen(b.such_gross, "N");
    b.ergebnis_anzahl.clear();
  }
  /* The dialog as the search function shows it (status 0, the
  ** replacement emptied), on a script; the search text starts empty too
  ** (the search function leaves the last one in it). */
  static void zeigen(const std::string& skript) {
    wy = 9;
    wx = 6;
    werkbank().dialog_status = 0;
    setzen(werkbank().ersetz_text, "");
    setzen(werkbank().such_text, "");
    win::automation::script_start_text(skript);
    maske_rufen(haupt(), 1);
    __wclose(1);
  }
  /* The dump line of a control by its id. */
  static std::string control(const std::string& dump, int id) {
    const size_t p = dump.find(" id " + std::to_string(id) + " ");
    if (p == std::string::npos) return "<none>";
    return dump.substr(p, dump.find('\n', p) - p);
  }
};

/* The dialog's outcomes: a search (1) when the replacement is left empty
** with Enter or the next-field key, even with a count typed; a replace (2)
** with a count; a count of 0 keeps the input in the count field (the
** dialog is then cancelled with Esc: 0). Without the case switch the
** search text is upper-cased. Screen (the dialog at row 9, column 6): the
** case check box at 149, 369, the count field at 440, 547. */
TEST_F(Suchdialog, SearchReplaceAndCancel) {
  struct Fall {
    const char* name;
    const char* skript;
    int status;
    const char* suchen;
    const char* ersetzen;
    const char* anzahl;
    const char* gross;
  };
  const Fall faelle[] = {
      {"search by Enter with a count typed", "type abc\nclick 440 547\ntype 12\nkey Up\nkey Enter\n", 1, "ABC", "", "",
       "N"},
      {"search by the next field", "type abc\nkey Tab\nkey Tab\n", 1, "ABC", "", "", "N"},
      {"search keeping the case", "click 149 369\nkey Tab\ntype abc\nkey Tab\nkey Enter\n", 1, "abc", "", "", "J"},
      {"replace", "type abc\nkey Tab\ntype xyz\nkey Tab\ntype 3\nkey Enter\n", 2, "ABC", "xyz", "3", "N"},
      {"count 0 stays, then cancelled", "type abc\nkey Tab\ntype xyz\nkey Tab\nkey Enter\ndump null\nkey Esc\n", 0,
       "ABC", "xyz", "", "N"},
  };
  for (const Fall& f : faelle) {
    SetUp();
    zeigen(f.skript);
    const zshell::Werkbank& b = werkbank();
    EXPECT_EQ(b.dialog_status, f.status) << f.name;
    EXPECT_EQ(text(b.such_text), f.suchen) << f.name;
    EXPECT_EQ(text(b.ersetz_text), f.ersetzen) << f.name;
    EXPECT_EQ(b.ergebnis_anzahl, f.anzahl) << f.name;
    if (f.status != 0) {
      EXPECT_EQ(b.ergebnis_gross, f.gross) << f.name;
    }
    EXPECT_EQ(b.such_historie[1], f.status != 0 ? f.suchen : "") << f.name;
    EXPECT_EQ(b.ersetz_historie[1], f.status == 2 ? f.ersetzen : "") << f.name;
  }
  /* the count 0: the dialog was still open, the input in the count field */
  const std::string d = zolm_test_datei("null.txt");
  EXPECT_NE(d.find("Suchen / Ersetzen"), std::string::npos) << d;
}

/* The histories: each dialog offers them in its combo boxes, most recent
** first; a text that is already in a history moves to its head. */
TEST_F(Suchdialog, HistoriesInTheComboBoxes) {
  zeigen("type abc\nkey Tab\ntype xyz\nkey Tab\ntype 3\nkey Enter\n");
  zeigen("type def\nkey Tab\nkey Tab\n");
  zeigen("type abc\nkey Tab\nkey Tab\n");
  const zshell::Werkbank& b = werkbank();
  EXPECT_EQ(b.such_historie[1], "ABC");
  EXPECT_EQ(b.such_historie[2], "DEF");
  EXPECT_EQ(b.such_historie[3], "");
  EXPECT_EQ(b.ersetz_historie[1], "xyz");
  zeigen("dump listen\nkey Down\nkey Down\ndump suchen\nkey Tab\nkey Down\ndump ersetzen\nkey Esc\n");
  const std::string listen = zolm_test_datei("listen.txt");
  EXPECT_NE(control(listen, 6514).find("items 2 selected none"), std::string::npos) << listen;
  EXPECT_NE(control(listen, 6516).find("items 1 selected none"), std::string::npos) << listen;
  const std::string suchen = zolm_test_datei("suchen.txt");
  EXPECT_NE(control(suchen, 6514).find("items 2 selected 1 \"DEF\""), std::string::npos) << suchen;
  const std::string ersetzen = zolm_test_datei("ersetzen.txt");
  EXPECT_NE(control(ersetzen, 6516).find("items 1 selected 0 \"xyz\""), std::string::npos) << ersetzen;
}

/* A tab control on the frame's nested mask call: a switch ends the page's
** mask the ordinary way (no jump over the frames) and the next page runs;
** every page call puts the module's state back, so the control's own mask
** finds its tables and mask number again when the control ends. */
TEST_F(Modulrahmen, TabPagesSwitchWithoutAJump) {
  Modul m{kTabs};
  variablen_anlegen(m);
  tabellen_null(m);
  g_seiten.clear();
  win::automation::script_start_text("key Ctrl+Tab\nkey Ctrl+Tab\nkey Esc\n");
  EXPECT_EQ(maske_rufen(m, 1), 1);
  EXPECT_EQ(g_seiten, (std::vector<std::string>{"seite 2 tabcon 1", "seite 3 tabcon 1", "seite 2 tabcon 1",
                                                "ende 0 mnr 1 callmask 1 tabellen 1 texte 1 folge 1"}));
  EXPECT_EQ(m.callmask, 0);
}

/* A module's standard key bar: the function keys and the bar's keys off,
** the reference-manual key on the help macro (with event 188), under the
** workbench's label or the standard one when it has none, "-----" on the
** redraw macro; slots not named keep their binding. */
TEST(StandardTasten, TheKeyBarOfAModuleMask) {
  static const ModulDef def{"tastentest", false, nullptr, 0, nullptr, 0, nullptr, 0};
  static Modul& m = *new Modul{def};
  const std::string vorher = werkbank().hilfe_knopf;
  struct Fall {
    std::string knopf, label;
  } const faelle[] = {
      {"@eigen.ico,Handbuch", "@eigen.ico,Handbuch"},
      {"", "@g_refhlp.ico,Referenz-Handbuch"},
  };
  for (const Fall& f : faelle) {
    werkbank().hilfe_knopf = f.knopf;
    for (int k = 1; k <= 43; ++k) __onfu(k, m.funkma, m.funkte, 5, const_cast<char*>("vorher"));
    standard_tasten(m, 7, 8);
    for (int k : {1, 2, 10, 12, 20, 24, 27, 28, 30, 31, 34, 35, 36, 38}) EXPECT_EQ(m.funkma[k], 0) << "slot " << k;
    for (int k : {11, 21, 25, 26}) EXPECT_EQ(m.funkma[k], 5) << "slot " << k << " keeps its binding";
    EXPECT_EQ(m.funkma[37], 7);
    EXPECT_STREQ(m.funkte[37], f.label.c_str());
    EXPECT_EQ(gfunknr[188], 7);
    EXPECT_EQ(m.funkma[39], 8);
    EXPECT_STREQ(m.funkte[39], "-----");
  }
  ereignis_loesen(188);
  for (int k = 1; k <= 43; ++k) __onfu(k, m.funkma, m.funkte, -1, nullptr);
  werkbank().hilfe_knopf = vorher;
}

}  // namespace
