/*
** The generation listing and the picture part of the resource script.
*/
#include <gtest/gtest.h>

#include <filesystem>

#include "workbench/emit/batch/buildfiles.h"
#include "workbench/codegen/genstate.h"
#include "workbench/emit/testsupport/emitfixture.h"
#include "workbench/codegen/tests/testfiles.h"

namespace {
// Runs the listing and resource-script generators on a temporary folder and compares the text they
// write. The tests share one generator state through g: the fixture fills it with a Win32 main
// program TEIL before each test, the test changes the fields it needs, calls one generator and
// reads the file back. Expected texts are byte-exact, including CR LF and code page 850 letters
// such as \x81.
gen::Zustand& g = ctest::zustand();
}  // namespace

namespace {

namespace fs = std::filesystem;

class ListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The slash at the end is needed because file names are appended directly to this prefix, here
    // and in g.pfad.
    ordner_ = testdateien::temp_pfad("listing") + "/";
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
    gen::lauf_beginnen(22, g);
    g.modus = gen::kGenerieren;
    g.status = gen::kStatusOk;
    g.pfad = ordner_;
    g.basisname = "teil";
    g.programmname = "TEIL    ";
    g.version_text = "V4.2";
    g.uhrzeit = "10:11:12";
    g.unterprogramm = false;
    g.programmliste = {{"TEIL    ", 0, ' '}};
    g.aktuelles_programm = 1;
    g.optionen = std::string(21, 'N');
  }
  void TearDown() override { fs::remove_all(ordner_); }
  std::string ordner_;
};

/* Lines after the date and the end time, which change. */
std::string ohne_kopf(const std::string& s) {
  // Cuts the first line and the "Ende:" line and joins what is left, so the text must hold both;
  // each + 2 steps over a CR LF.
  const size_t a = s.find("\r\n");
  const size_t ende = s.find("Ende:     ");
  return s.substr(a + 2, ende - a - 2) + s.substr(s.find("\r\n", ende) + 2);
}

TEST_F(ListingTest, ProgramWithoutFilesAndMacros) {
  gen::inf_datei_generieren(g);
  const std::string s = testdateien::lesen(ordner_ + "teil.inf");
  EXPECT_EQ(s.rfind("***** ZOLM-GENERATOR-C V4.2 *****  ", 0), 0u);
  EXPECT_EQ(ohne_kopf(s), "Programm: TEIL generiert als Hauptprogramm\r\nGenerierung f\x81r: Windows 32-Bit (WIN 95/NT) MSVC++ 6\r\n"
                          "Beginn:   10:11:12\r\nProgramm wurde generiert in Datei: teil.c\r\n");
}

TEST_F(ListingTest, SubProgramFilesAndSortedMacros) {
  g.unterprogramm = true;
  g.hauptprogramm = "HAUPT   ";
  gen::Datei d{};
  d.name = "KUNDEN  ";
  // Nine characters of folder plus 55 blanks fill 64; the listing is to drop the blanks and append
  // the logical name, giving C:\DATEN\KUNDEN. The all-blank path below leaves just ARTIKEL.
  d.physisch = "C:\\DATEN\\" + std::string(55, ' ');
  d.benutzt = 2;
  d.zugriff = 'M';
  g.dateien = {d};
  d.name = "ARTIKEL ";
  d.physisch = std::string(64, ' ');
  d.benutzt = 0;
  d.zugriff = ' ';
  g.dateien.push_back(d);
  g.macros = {"B", "A", "C"};
  gen::inf_datei_generieren(g);
  const std::string s = ohne_kopf(testdateien::lesen(ordner_ + "teil.inf"));
  EXPECT_EQ(s.substr(0, s.find("\r\n")), "Programm: TEIL generiert als Unterprogramm zum Hauptprogramm: HAUPT   ");
  EXPECT_NE(s.find("\r\n\r\nZugriff        Open      Datei\r\n=======        ====      =====\r\n"
                   "INPUT/OUTPUT   MULTI     C:\\DATEN\\KUNDEN\r\n-------        EXKLUSIV  ARTIKEL\r\n"
                   "\r\nMacros\r\n======\r\nA\r\nB\r\nC\r\n"),
            std::string::npos)
      << s;
  // The generator sorts the list in the state itself, not a copy, so code running later sees the
  // new order.
  EXPECT_EQ(g.macros, (std::vector<std::string>{"A", "B", "C"}));
}

// A missing folder makes the call return 1 but leaves the status OK, so a failed listing does not
// mark the run as failed.
TEST_F(ListingTest, CannotBeCreated) {
  g.pfad = ordner_ + "fehlt/";
  EXPECT_EQ(gen::inf_datei_generieren(g), 1);
  EXPECT_EQ(g.status, gen::kStatusOk);
  EXPECT_FALSE(fs::exists(ordner_ + "fehlt/teil.inf"));
}

/* Pictures: a name with a folder keeps it, one without gets the output
** folder; standard names and PNG/GIF icons get no line. */
TEST_F(ListingTest, ResourceScriptPictures) {
  g.pfad = ordner_;
  g.arg.dll_konvention = "N";
  g.programm_icon = "C:\\ICONS\\APP.ICO";
  // APP.ICO is expected twice, as $$$1 from programm_icon and as APP from this list; F3.ICO and
  // BILD.PNG yield no line.
  g.programm_icons = {"C:\\ICONS\\APP.ICO", "F3.ICO", "KUNDE.ICO", "BILD.PNG"};
  g.button_bilder = {"LOGO.BMP"};
  g.cursor_dateien = {"D:HAND.CUR"};
  gen::resource_generieren(g);
  const std::string s = testdateien::lesen(ordner_ + "teil.rc");
  std::string p;
  // Backslashes are doubled as in the script's quoted strings.
  for (char c : ordner_) p += c == '\\' ? "\\\\" : std::string(1, c);
  EXPECT_EQ(s, "#include \"winuser.h\"\r\n\r\n"
               "$$$1     ICON \"C:\\\\ICONS\\\\APP.ICO\"\r\n"
               "APP      ICON \"C:\\\\ICONS\\\\APP.ICO\"\r\n"
               "KUNDE    ICON \"" + p + "KUNDE.ICO\"\r\n"
               "#include \"zolmico.rc\"\r\n"
               "LOGO     BITMAP \"" + p + "LOGO.BMP\"\r\n"
               "HAND     CURSOR DISCARDABLE \"D:HAND.CUR\"\r\n");
}

}  // namespace
