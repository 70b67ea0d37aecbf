/*
** The macro library management progmacv: the selection pattern and the
** name checks as tables; the module itself in this process on the
** headless display, inside the workbench's main program, on a library
** zolm-load made from a text fixture, driven by automation scripts and
** checked on the library (zolm-dump) and the dumps of the screen.
*/
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/keys.h"
#include "platform/user/automation.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/macroedit/progmacv.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace {

int progzol1_beendet() {
  endmenue = 1;
  return 1;
}

}  // namespace

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", progzol1_beendet);
  zedit::macroedit_anmelden();
  zedit::macroverwaltung_anmelden();
}
}  // namespace zshell

namespace {

using namespace zedit;

/* The pattern as the commands use it: normalised, its prefix, matching. */
TEST(Muster, NormalisingAndPrefix) {
  struct Fall {
    const char* eingabe;
    const char* normal;
    const char* praefix;
  };
  const Fall faelle[] = {
      {"A**B***", "A*B*", "A"}, {"", "*", ""},          {"   ", "*", ""},      {"ABC  ", "ABC", "ABC"},
      {"**", "*", ""},          {"*X", "*X", ""},       {"AB*C", "AB*C", "AB"},
  };
  for (const Fall& f : faelle) {
    const std::string n = muster_normalisieren(f.eingabe);
    EXPECT_EQ(n, f.normal) << f.eingabe;
    EXPECT_EQ(muster_praefix(n), f.praefix) << f.eingabe;
  }
}

TEST(Muster, Matching) {
  struct Fall {
    const char* muster;
    const char* name;
    bool passt;
  };
  const Fall faelle[] = {
      /* "*" alone */
      {"*", "KUNDEN.LESEN", true},
      {"*  ", "A", true},
      /* no star: the whole name, blanks behind ignored */
      {"ABC", "ABC", true},
      {"ABC", "ABC                             ", true},
      {"ABC", "ABCD", false},
      {"ABC", "XABC", false},
      /* trailing text: the end of the name */
      {"*.LESEN", "KUNDEN.LESEN", true},
      {"*.LESEN", "KUNDEN.LESEN2", false},
      {"A*C", "ABC", true},
      {"A*C", "AC", true},
      {"A*C", "ACB", false},
      /* pieces in order, each behind the previous one */
      {"A*B*C", "AXBYC", true},
      {"A*B*C", "ACB", false},
      {"*B*A*", "XBYAZ", true},
      {"*B*A*", "XAYBZ", false},
      {"K*N*", "KUNDEN", true},
      /* the first piece may stand anywhere: the prefix walk restricts */
      {"B*", "AB", true},
      {"B*", "AC", false},
  };
  for (const Fall& f : faelle) EXPECT_EQ(muster_pruefen(f.muster, f.name), f.passt) << f.muster << " / " << f.name;
}

/* Macro names: only A-Z, 0-9 and "."; the place of the first other
** character (the field upper-cases what is typed, so a lower-case letter
** comes only from elsewhere). */
TEST(Muster, MacroNames) {
  struct Fall {
    const char* name;
    int stelle;
  };
  const Fall faelle[] = {{"KUNDEN.LESEN2", 0}, {"A1.B2", 0}, {"AB_C", 3}, {"ABc", 3},
                         {"A B", 2},           {"", 0},      {"ABC   ", 0}};
  for (const Fall& f : faelle) EXPECT_EQ(zdesc::macro_name_fault(f.name), f.stelle) << f.name;
}

/* ================================================================ the module */

std::string bib() { return werkbank_test::ordner() + "/bib"; }

/* A tool of the build with its output (the arguments hold no blanks). */
std::string ausfuehren(const std::vector<std::string>& argv, int* rc) {
  std::string cmd;
  for (const std::string& a : argv) cmd += "'" + a + "' ";
  cmd += "2>&1";
  std::string aus;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return aus;
  char b[4096];
  size_t n;
  while ((n = std::fread(b, 1, sizeof b, p)) > 0) aus.append(b, n);
  const int st = pclose(p);
  *rc = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return aus;
}

class Verwaltung : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    werkbank_test::einmal_starten("zolm_progmacv_test");
    home_esc = 27;
  }
  void SetUp() override {
    hilf_frei = 0;
    endmenue = 0;
    zolm::clear_queues();
    zshell::indcl(999);
    for (int n = 1; n <= zshell::kDateien; ++n) datopen[n] = 0;
    std::filesystem::remove_all(bib());
    std::filesystem::create_directories(bib());
    int rc = -1;
    const std::string aus =
        ausfuehren({ZOLM_LOAD, "--dir", bib(), std::string(DESCR_TESTDATA) + "/zolmdlib.txt",
                    std::string(DESCR_TESTDATA) + "/kunden.txt",
                    std::string(ZOLM_SOURCE_DIR) + "/workbench/macroedit/tests/testdata/bibliothek.txt",
                    std::string(ZOLM_SOURCE_DIR) + "/workbench/macroedit/tests/testdata/xref.txt"},
                   &rc);
    ASSERT_EQ(rc, 0) << aus;
    zshell::parameter(zshell::par::arbeitsverzeichnis) = bib() + "/";
    editorprogramm().arbeitsverzeichnis = bib();
    __ipath(1, 999, bib().c_str(), hilf_frei);
    opencl_fl = 0;
    zshell::indop(999);
    ASSERT_EQ(ok1, 0) << ok2;
  }
  void TearDown() override {
    while (wtiefe > 0) __wclose(1);
    zolm::clear_queues();
    zshell::indcl(999);
  }

  /* The command of a menu function under a script. */
  static void befehl(int wahl, const std::string& skript) {
    zshell::werkbank().menuewahl = wahl;
    win::automation::script_start_text(skript);
    progmacv();
  }

  /* The names of the library's macros, as zolm-dump prints them. */
  static std::vector<std::string> namen() {
    int rc = -1;
    const std::string aus = ausfuehren({ZOLM_DUMP, bib() + "/zolmmlib.mcr"}, &rc);
    EXPECT_EQ(rc, 0) << aus;
    std::vector<std::string> n;
    for (size_t p = 0; (p = aus.find("\nname = \"", p)) != std::string::npos;) {
      p += 9;
      n.push_back(aus.substr(p, aus.find('"', p) - p));
    }
    return n;
  }
};

/* The masks of the four commands open from their menu functions, with
** their titles, texts and the working directory in row 1; ESC on the first
** field ends the module. */
TEST_F(Verwaltung, MasksOfTheCommands) {
  const std::pair<int, const char*> masken[] = {
      {21, "Macro-Name:"}, {25, "Auswahl:"}, {26, "Auswahl:"}, {27, "Neuer Name:"}};
  for (const auto& [wahl, text] : masken) {
    const std::string name = "maske" + std::to_string(wahl);
    befehl(wahl, "dump " + name + "\nsnap " + name + "\nkey Esc\n");
    const std::string d = werkbank_test::datei(name + ".txt");
    EXPECT_NE(d.find(text), std::string::npos) << wahl << d.substr(0, 600);
    EXPECT_NE(d.find("| " + bib() + "/"), std::string::npos) << wahl;
  }
  zshell::werkbank().menuewahl = 99;
  win::automation::script_start_text("dump unbekannt\nkey Enter\n");
  EXPECT_EQ(progmacv(), 1) << "an unknown command ends the module";
}

/* The editor choice: a bad character is refused at its place; a name
** opens the macro in the editor and the input comes back to the field. */
TEST_F(Verwaltung, EditorChoice) {
  befehl(21, "type AB_C\nkey Enter\ndump falsch\nkey Enter\nkey Home\nkey Del\nkey Del\nkey Del\nkey Del\n"
             "type ABC\nkey F10\ndump editor\nkey Esc\ndump zurueck\nkey Esc\n");
  EXPECT_NE(werkbank_test::datei("falsch.txt").find("Unzulässiges Zeichen in Macroname"), std::string::npos)
      << werkbank_test::datei("falsch.txt");
  EXPECT_EQ(macroverwaltung().cursor_spalte, 3);
  EXPECT_NE(werkbank_test::datei("editor.txt").find("REM ABC"), std::string::npos) << werkbank_test::datei("editor.txt");
  EXPECT_NE(werkbank_test::datei("zurueck.txt").find("Macro-Name:"), std::string::npos);
  EXPECT_EQ(editorprogramm().historie[1], "ABC");
}

/* The program list: the descriptions of the visible programs read from
** their heads, typing moves to the first program that begins with the
** text; the chosen program is checked and heads the program history. */
TEST_F(Verwaltung, ProgramListAndHistory) {
  befehl(222, "key F2\ndump liste\ntype x\ndump getippt\nkey Enter\ndump gewaehlt\nkey Esc\nkey Esc\n");
  const std::string l = werkbank_test::datei("liste.txt");
  EXPECT_NE(l.find("KUNDEN"), std::string::npos) << l;
  EXPECT_NE(l.find("Kundenverwaltung"), std::string::npos) << l;
  EXPECT_NE(l.find("Querverweis"), std::string::npos) << l;
  EXPECT_NE(werkbank_test::datei("gewaehlt.txt").find("XREF"), std::string::npos) << werkbank_test::datei("gewaehlt.txt");
  EXPECT_EQ(programm_historie(1), "XREF");
  /* a name beginning with ZOLM that is none of the system's programs */
  befehl(222, "type ZOLMX\nkey Enter\ndump zolm\nkey Enter\nkey Esc\n");
  EXPECT_NE(werkbank_test::datei("zolm.txt").find("Programmname darf nicht mit ZOLM beginnen"), std::string::npos);
}

/* Deleting by pattern: "A&lle" deletes the current match and every further
** one without a question; names that do not match stay. */
TEST_F(Verwaltung, DeleteByPatternWithAll) {
  befehl(25, "type AB*\nkey Enter\nkey Enter\ndump frage\nkey Alt+l\nkey Esc\n");
  EXPECT_NE(werkbank_test::datei("frage.txt").find("Macro ABC löschen ?"), std::string::npos);
  EXPECT_EQ(namen(), (std::vector<std::string>{"zolmmlib", "KUNDEN.LESEN", "XYZ"}));
  /* "&Nein" keeps the one asked about */
  befehl(25, "type *N*\nkey Enter\nkey Enter\nkey Alt+n\nkey Esc\n");
  EXPECT_EQ(namen(), (std::vector<std::string>{"zolmmlib", "KUNDEN.LESEN", "XYZ"}));
}

/* Renaming: a taken new name is refused with its message; a free one shows
** in the directory with the same text. */
TEST_F(Verwaltung, Rename) {
  befehl(27, "type ABC\nkey Enter\nkey Del\nkey Del\nkey Del\ntype XYZ\nkey Enter\n"
             "dump vorhanden\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_NE(werkbank_test::datei("vorhanden.txt").find("Der Macro XYZ existiert bereits"), std::string::npos)
      << werkbank_test::datei("vorhanden.txt");
  befehl(27, "type ABC\nkey Enter\nkey Del\nkey Del\nkey Del\ntype NEU.ABC\nkey Enter\nkey Enter\n"
             "key Esc\n");
  EXPECT_EQ(namen(), (std::vector<std::string>{"zolmmlib", "ABD.X", "KUNDEN.LESEN", "NEU.ABC", "XYZ"}));
}

/* The table of contents lists only the names that match the pattern. */
TEST_F(Verwaltung, ContentsShowsOnlyMatches) {
  befehl(26, "type *.*\nkey Enter\ndump liste\nkey Esc\nkey Esc\n");
  const std::string d = werkbank_test::datei("liste.txt");
  EXPECT_NE(d.find("ABD.X"), std::string::npos) << d;
  EXPECT_NE(d.find("KUNDEN.LESEN"), std::string::npos) << d;
  EXPECT_EQ(d.find("XYZ"), std::string::npos) << d;
  EXPECT_EQ(d.find(" ABC "), std::string::npos) << d;
}

}  // namespace
