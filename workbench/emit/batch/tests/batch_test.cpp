/*
** The compile batch step: golden batch, response, module-definition and
** run-batch files per target for one run (a main program with two
** sub-programs, a second main program with ODBC, a failed program), the
** quoting of values with blanks and shell characters, the "#LINKLIB"
** check, the response-file counter over two runs and the error list.
*/
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "workbench/emit/batch/buildfiles.h"
#include "workbench/codegen/genstate.h"
#include "workbench/emit/testsupport/emitfixture.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/tests/testfiles.h"

namespace {
gen::Zustand& g = ctest::zustand();
}  // namespace

namespace {

namespace fs = std::filesystem;

/* A fresh folder as the current directory, with an empty error list and
** the output folder "out". */
class BatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    alt_ = fs::current_path();
    ordner_ = testdateien::temp_pfad("batch_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(ordner_);
    fs::create_directories(ordner_ + "/out");
    fs::create_directories(ordner_ + "/my out");
    fs::current_path(ordner_);
    testdateien::schreiben("zolmerr.dat", "");
  }
  void TearDown() override {
    fs::current_path(alt_);
    fs::remove_all(ordner_);
  }

  /* The run of the golden files: HAUPT with TEIL1 and TEIL2, NEBEN with
  ** ODBC, KAPUTT failed. */
  static void lauf(int ziel, const std::string& pfad = "out\\") {
    gen::lauf_beginnen(ziel, g);
    g.modus = gen::kGenerieren;
    g.status = gen::kStatusOk;
    g.pfad = pfad;
    g.optionen = "NNLHNJJNNNNNNNNNJNJNN"; /* 7, 17, 19 on */
    g.arg.stack_dos = 8192;
    g.arg.stack_win16 = 10240;
    g.arg.stack_win32 = 1048576;
    g.programmliste = {{"HAUPT   ", 0, ' '}, {"TEIL1   ", 1, ' '}, {"TEIL2   ", 1, ' '}, {"NEBEN   ", 0, ' '}, {"KAPUTT  ", 0, '*'}};
    g.programmliste[1].option7 = 'J';
    g.programmliste[3].odbc = true;
    g.linklibs = {"MYLIB"};
    g.programm_icons = {"C:\\BILDER\\KUNDE.ICO", "ZOLMNEU.GIF"};
    g.button_bilder = {"SPEICHERN.ICO", "LOGO.BMP"};
    g.cursor_dateien = {"HAND.CUR"};
  }

  static std::string ergebnis_dateien() {
    std::string r;
    for (const char* n : {"zolmcc.bat", "zolmcc", "zolmc1.inp", "zolmc2.inp", "out/haupt.inp", "out/neben.inp", "out/haupt.def",
                          "out/neben.def", "out/Haupt.bat"}) {
      if (fs::exists(n)) r += std::string("==== ") + n + "\n" + testdateien::lesen(n) + "\n";
    }
    return r;
  }

  fs::path alt_;
  std::string ordner_;
};

struct Golden {
  int ziel;
  const char* name;
};

/* Every family of commands: MS DOS, Turbo-C, Borland DOS, Watcom DOS and
** Windows, MS Windows 16, Borland Windows, Win32 of each maker, UNIX and
** the three Java targets. */
const Golden kGolden[] = {{1, "t01_quickc"},     {6, "t06_msvc1"},         {7, "t07_turboc"},     {9, "t09_borland45"},
                          {10, "t10_watcom16"},  {11, "t11_watcom32"},     {12, "t12_win_msc7"},  {15, "t15_win_borland45"},
                          {16, "t16_win_watcom"}, {18, "t18_win32_watcom"}, {19, "t19_win32_borland"}, {22, "t22_win32_msvc6"},
                          {21, "t21_unix"},      {23, "t23_java"},         {24, "t24_java2t"},    {25, "t25_applet"}};

TEST_F(BatchTest, GoldenFilesPerTarget) {
  for (const Golden& f : kGolden) {
    SCOPED_TRACE(f.name);
    for (const char* n : {"zolmcc.bat", "zolmcc", "zolmc1.inp", "zolmc2.inp"}) fs::remove(n);
    fs::remove_all("out");
    fs::create_directories("out");
    lauf(f.ziel);
    int ergebnis = -1;
    EXPECT_EQ(gen::compile_batch_schreiben(&ergebnis, g), 1);
    EXPECT_EQ(ergebnis, 0);
    const std::string ist = ergebnis_dateien();
    const std::string golden = std::string(BATCH_GOLDEN) + "/" + f.name + ".txt";
    if (std::getenv("ZOLM_GOLDEN_UPDATE")) testdateien::schreiben(golden, ist);
    EXPECT_EQ(ist, testdateien::lesen(golden));
  }
}

/* A Win32 main program with two sub-programs whose names fit: one compile
** line, the resource compile, the link line with its checks, the two
** deletions; the response file lists the three objects on lines of their
** own, then the libraries, ".res", "/OUT:", "/DEF:" and the subsystem. */
TEST_F(BatchTest, Win32MainProgramWithTwoSubPrograms) {
  lauf(22, "P\\");
  g.optionen = std::string(21, 'N');
  g.programmliste.resize(3);
  g.programmliste[1].option7 = 'N';
  g.linklibs.clear();
  fs::create_directories("P");
  int ergebnis = -1;
  gen::compile_batch_schreiben(&ergebnis, g);
  const std::string e = "if errorlevel 1 echo on\r\nif errorlevel 1 pause --FEHLER--\r\n";
  EXPECT_EQ(testdateien::lesen("zolmcc.bat"),
            "@echo off\r\nif exist zolmcc32.bat call zolmcc32.bat\r\nseterr1\r\n"
            "cl -YXzolm.h -Od -Gy -w -c -FoP\\ P\\haupt.c P\\teil1.c P\\teil2.c \r\n" + e +
            "@echo on\r\nrc -foP\\haupt.res P\\haupt.rc\r\n@echo off\r\n" + e + "link @zolmc1.inp\r\n" + e +
            "del P\\haupt.lib\r\ndel P\\haupt.exp\r\n");
  const std::string inp = testdateien::lesen("zolmc1.inp");
  EXPECT_EQ(inp.rfind("P\\haupt\r\nP\\teil1\r\nP\\teil2\r\nzolmv90n.lib\r\nzolmcmn6.lib\r\n", 0), 0u) << inp;
  EXPECT_NE(inp.find("P\\haupt.res\r\n/OUT:P\\haupt.exe\r\n/DEF:P\\haupt.def\r\n/SUBSYSTEM:windows\r\n"), std::string::npos);
  EXPECT_EQ(testdateien::lesen("P/haupt.inp"), inp + "/INCREMENTAL:yes");
  EXPECT_EQ(testdateien::lesen("P/haupt.def"), "NAME        HAUPT\r\nDESCRIPTION 'HAUPT'\r\nHEAPSIZE    1024\r\nSTACKSIZE   1048576\r\n");
}

/* A path prefix with a blank and a "#LINKLIB" name with shell syntax: the
** prefix is quoted in every command, the bad name is reported, left out
** and makes the result 1. */
TEST_F(BatchTest, ValuesAreQuotedAndBadLibraryNamesRefused) {
  lauf(21, "my out/");
  g.linklibs = {"good.a", "x; rm -rf ~", "-lfoo"};
  int ergebnis = 0;
  gen::compile_batch_schreiben(&ergebnis, g);
  EXPECT_EQ(ergebnis, 1);
  const std::string s = testdateien::lesen("zolmcc");
  EXPECT_EQ(s.find("rm -rf"), std::string::npos);
  EXPECT_EQ(s.find("-lfoo"), std::string::npos);
  EXPECT_NE(s.find("good.a"), std::string::npos);
  const std::string fehler = testdateien::lesen("zolmerr.dat");
  EXPECT_NE(fehler.find("x; rm -rf ~"), std::string::npos);
  EXPECT_NE(fehler.find("-lfoo"), std::string::npos);

  lauf(22, "my out\\");
  int e2 = 0;
  gen::compile_batch_schreiben(&e2, g);
  const std::string b = testdateien::lesen("zolmcc.bat");
  EXPECT_NE(b.find("-Fo\"my out\\\" \"my out\\haupt.c\" \"my out\\teil1.c\""), std::string::npos) << b;
  EXPECT_NE(b.find("rc -fo\"my out\\haupt.res\" \"my out\\haupt.rc\""), std::string::npos);
}

/* The UNIX script lies in the current folder and builds the sources of the
** run's folder: each name carries the path prefix as a Linux path (UTF-8,
** "/"), and the program is linked beside its source. */
TEST_F(BatchTest, UnixScriptNamesTheSourcesInTheRunsFolder) {
  struct Fall {
    const char *pfad, *quelle, *programm;
  } const kFaelle[] = {
      {"", " neben.c ", "-o neben\n"},
      {"out\\", " out/neben.c ", "-o out/neben\n"},
      {"B\x81ro Daten\\", " 'B\xc3\xbcro Daten/neben.c' ", "-o 'B\xc3\xbcro Daten/neben'\n"},
  };
  for (const Fall& f : kFaelle) {
    fs::remove("zolmcc");
    lauf(21, f.pfad);
    g.linklibs.clear();
    int ergebnis = -1;
    gen::compile_batch_schreiben(&ergebnis, g);
    const std::string s = testdateien::lesen("zolmcc");
    const std::string zeile = s.substr(s.find("\n") + 1);
    EXPECT_NE(zeile.find(f.quelle), std::string::npos) << zeile;
    EXPECT_NE(zeile.find(f.programm), std::string::npos) << zeile;
  }
}

/* The UNIX script of target 21 links curses, that of target 20 does not. */
TEST_F(BatchTest, OnlyTarget21LinksCurses) {
  for (int ziel : {20, 21}) {
    fs::remove("zolmcc");
    lauf(ziel, "");
    g.linklibs.clear();
    int ergebnis = -1;
    gen::compile_batch_schreiben(&ergebnis, g);
    const std::string s = testdateien::lesen("zolmcc");
    EXPECT_EQ(s.find("-lm -lcurses -o haupt") != std::string::npos, ziel == 21) << ziel << ": " << s;
    EXPECT_EQ(s.find("-lm -o haupt") != std::string::npos, ziel == 20) << ziel << ": " << s;
  }
}

TEST(BatchWords, QuotingRules) {
  struct Fall {
    const char *wert, *cmd, *sh;
  } const kFaelle[] = {
      {"out\\haupt.c", "out\\haupt.c", "'out\\haupt.c'"},
      {"out/haupt.c", "out/haupt.c", "out/haupt.c"},
      {"a b", "\"a b\"", "'a b'"},
      {"a&b", "\"a&b\"", "'a&b'"},
      {"50%", "50%%", "50%"},
      {"it's", "it's", "'it'\\''s'"},
      {"a\"b", "\"a\"\"b\"", "'a\"b'"},
      {"$(id)", "$(id)" /* plain text for cmd: no "(" rule */, "'$(id)'"},
  };
  for (const Fall& f : kFaelle) {
    if (std::string(f.wert) != "$(id)") {
      EXPECT_EQ(gen::batch_wort(f.wert), f.cmd) << f.wert;
    }
    EXPECT_EQ(gen::sh_wort(f.wert), f.sh) << f.wert;
  }
  EXPECT_EQ(gen::batch_wort("f(x)"), "\"f(x)\"");
  EXPECT_TRUE(gen::linklib_gueltig("C:\\LIB\\ODBC32.LIB"));
  EXPECT_TRUE(gen::linklib_gueltig("libfoo.a"));
  EXPECT_FALSE(gen::linklib_gueltig("a b"));
  EXPECT_FALSE(gen::linklib_gueltig("`id`"));
  EXPECT_FALSE(gen::linklib_gueltig("-Wl,--wrap"));
  EXPECT_FALSE(gen::linklib_gueltig(std::string(65, 'a')));
}

/* Two runs without resetting the counter name zolmc1.inp and zolmc2.inp;
** the batch keeps the first run's lines. */
TEST_F(BatchTest, ResponseFileCounterGoesOnOverRuns) {
  int ergebnis = 0;
  lauf(17);
  g.programmliste.resize(1);
  gen::compile_batch_schreiben(&ergebnis, g);
  const int k = g.antwortdatei_zaehler;
  lauf(17);
  g.antwortdatei_zaehler = k;
  g.programmliste.resize(1);
  gen::compile_batch_schreiben(&ergebnis, g);
  const std::string b = testdateien::lesen("zolmcc.bat");
  EXPECT_NE(b.find("link @zolmc1.inp"), std::string::npos);
  EXPECT_NE(b.find("link @zolmc2.inp"), std::string::npos);
  EXPECT_TRUE(fs::exists("zolmc2.inp"));
}

/* Long sub-program names start a new compile line past 77 characters;
** targets 1, 2, 10, 11, 16 and 18 give every sub-program its own line. */
TEST_F(BatchTest, CompileLinesAreSplit) {
  lauf(12);
  g.programmliste = {{"HAUPT   ", 0, ' '}, {"LANGNAM1", 1, ' '}, {"LANGNAM2", 1, ' '}, {"LANGNAM3", 1, ' '}};
  g.pfad = "o\\";
  int ergebnis = 0;
  gen::compile_batch_schreiben(&ergebnis, g);
  const std::string b = testdateien::lesen("zolmcc.bat");
  size_t zeilen = 0;
  for (size_t p = b.find("cl -Od -Gy"); p != std::string::npos; p = b.find("cl -Od -Gy", p + 1)) ++zeilen;
  EXPECT_EQ(zeilen, 2u) << b;
  for (size_t p = 0, q; (q = b.find("\r\n", p)) != std::string::npos; p = q + 2) EXPECT_LE(q - p, 77u + 25u);
}

/* The error list: missing gives result 1 and no batch; 40 errors of the
** run give result 1 and the batch is still written; lines that another run
** in the same folder wrote are not this run's errors. */
TEST_F(BatchTest, ErrorList) {
  lauf(22);
  fs::remove("zolmerr.dat");
  int ergebnis = 0;
  gen::compile_batch_schreiben(&ergebnis, g);
  EXPECT_EQ(ergebnis, 1);
  EXPECT_FALSE(fs::exists("zolmcc.bat"));
  lauf(22);
  gen::fehlerliste_anlegen(g);
  for (int i = 0; i < 40; ++i) gen::fehlerliste_schreiben("Fehler " + std::to_string(i), g);
  gen::compile_batch_schreiben(&ergebnis, g);
  EXPECT_EQ(ergebnis, 1);
  EXPECT_TRUE(fs::exists("zolmcc.bat"));
  fs::remove("zolmcc.bat");
  lauf(22);
  gen::fehlerliste_anlegen(g);
  testdateien::schreiben("zolmerr.dat", "ANDERER    Fehler 0\r\n");
  gen::compile_batch_schreiben(&ergebnis, g);
  EXPECT_EQ(ergebnis, 0);
  EXPECT_TRUE(fs::exists("zolmcc.bat"));
}

/* The compiler prefix: option 18 with target 3 drops "-Od ", target 7
** gets "-O " only with it; the processor digit per target family. */
TEST_F(BatchTest, CompilerPrefix) {
  struct Fall {
    int ziel;
    char opt18, cpu;
    const char* anfang;
  } const kFaelle[] = {
      {3, 'J', '0', "cl -w -AL"},       {3, 'N', '0', "cl -Od -w -AL"},   {7, 'N', '0', "tcc -w- -mh"},
      {7, 'J', '0', "tcc -O -w- -mh"},  {3, 'N', '3', "cl -Od -G2 -w"},   {6, 'N', '3', "cl -YX -Gx -f -G3 -w"},
      {11, 'N', '4', "wcc386 -Od -4 "}, {10, 'N', '4', "wcc -Od -3 "},    {11, 'N', '5', "wcc386 -Od -5 "},
      {22, 'J', '5', "cl -YXzolm.h -Ot -Gy -G5 -w"},
  };
  for (const Fall& f : kFaelle) {
    fs::remove("zolmcc.bat");
    lauf(f.ziel);
    g.optionen[17] = f.opt18;
    g.optionen[15] = f.cpu;
    int ergebnis = 0;
    gen::compile_batch_schreiben(&ergebnis, g);
    const std::string b = testdateien::lesen("zolmcc.bat");
    EXPECT_NE(b.find(std::string("\r\n") + f.anfang), std::string::npos) << f.ziel << " " << f.anfang << "\n" << b;
  }
}

}  // namespace
