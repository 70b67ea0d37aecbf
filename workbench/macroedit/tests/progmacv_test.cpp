/*
** The macro library management progmacv: the selection pattern and the
** name checks as tables; the module itself in this process on the
** headless display, inside the workbench's main program, on a library
** zolm-load made from a text fixture, driven by automation scripts and
** checked on the library (zolm-dump) and the dumps of the screen.
*/
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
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

using werkbank_test::ausfuehren;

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
      {21, "Macro-Name:"}, {25, "Auswahl:"}, {26, "Auswahl:"}, {27, "Neuer Name:"},
      {221, "(Leer = Drucker)"}, {222, "Drucken Macro-Referenzliste"}, {223, "Drucken alle Macros eines Programms"},
      {23, "kopieren nach"}, {24, "Reorganisation starten ?"}, {28, "Suchen nach:"},
      {29, "Es werden alle Macros gesucht, die in keinem Programm verwendet werden."}};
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

/* ================================================================ the commands over the whole library */

namespace {

std::string testdaten(const std::string& name) {
  return std::string(ZOLM_SOURCE_DIR) + "/workbench/macroedit/tests/testdata/" + name;
}

/* A library made by zolm-load in a folder of its own. */
void bibliothek_laden(const std::string& ordner, const std::vector<std::string>& dateien) {
  std::filesystem::remove_all(ordner);
  std::filesystem::create_directories(ordner);
  std::vector<std::string> argv = {ZOLM_LOAD, "--dir", ordner};
  for (const std::string& d : dateien) argv.push_back(d);
  int rc = -1;
  const std::string aus = ausfuehren(argv, &rc);
  ASSERT_EQ(rc, 0) << aus;
}

/* The macros of a library with their first line, as zolm-dump prints them. */
std::map<std::string, std::string> inhalt(const std::string& ordner) {
  int rc = -1;
  const std::string aus = ausfuehren({ZOLM_DUMP, ordner + "/zolmmlib.mcr"}, &rc);
  EXPECT_EQ(rc, 0) << aus;
  std::map<std::string, std::string> m;
  std::string name;
  for (size_t p = 0, e; (e = aus.find('\n', p)) != std::string::npos; p = e + 1) {
    const std::string z = aus.substr(p, e - p);
    if (z.rfind("name = \"", 0) == 0) name = z.substr(8, z.size() - 9);
    if (z.rfind("line = \"", 0) == 0 && !name.empty() && !m.count(name)) m[name] = z.substr(8, z.size() - 9);
  }
  m.erase("zolmmlib");
  return m;
}

class Befehle : public Verwaltung {
 protected:
  /* The working directory's library made anew from fixtures. */
  void laden(const std::vector<std::string>& dateien) {
    zshell::indcl(999);
    for (int n = 1; n <= zshell::kDateien; ++n) datopen[n] = 0;
    std::vector<std::string> pfade;
    for (const std::string& d : dateien) pfade.push_back(testdaten(d));
    bibliothek_laden(bib(), pfade);
    zshell::indop(999);
    ASSERT_EQ(ok1, 0) << ok2;
  }
};

}  // namespace

/* The reorganisation drops the unreachable records: afterwards the free
** counter is 2 plus the lines of all macros, every macro reads back the
** same, "zolmmli2.mcr" is gone and the old file is kept. "&Nein" changes
** nothing. */
TEST_F(Befehle, ReorganisationOfTheLibrary) {
  /* unreachable records: ABC rewritten and XYZ renamed */
  {
    zdesc::MacroLibrary b;
    zdesc::MacroOptions o;
    o.dir_file = 150;
    o.lock_file = 151;
    ASSERT_TRUE(zdesc::macrolib_open(b, bib(), o).ok());
    zdesc::MacroError err;
    ASSERT_EQ(zdesc::macro_write(b, "ABC", {"REM ABC NEU", "PRINT 2"}, &err), 0);
    ASSERT_EQ(zdesc::macro_write(b, "XYZ", {"REM XYZ"}, &err), 0);
    zdesc::macrolib_close(b);
  }
  const auto vorher = inhalt(bib());
  befehl(24, "dump reorg\nkey Tab\nkey Enter\n");
  EXPECT_EQ(inhalt(bib()), vorher) << "Nein";
  befehl(24, "key Enter\n");
  EXPECT_NE(werkbank_test::datei("reorg.txt").find("Reorganisation starten ?"), std::string::npos);
  EXPECT_EQ(inhalt(bib()), vorher);
  std::ifstream in(bib() + "/zolmmlib.mcr", std::ios::binary);
  std::stringstream inhalt_mcr;
  inhalt_mcr << in.rdbuf();
  const std::string mcr = inhalt_mcr.str();
  /* ABC 2 lines, ABD.X, KUNDEN.LESEN, XYZ 1 line each */
  EXPECT_EQ(mcr.substr(0, 13), "ZOLM100000007");
  EXPECT_EQ(mcr.size(), 6u * 88);
  EXPECT_FALSE(std::filesystem::exists(bib() + "/zolmmli2.mcr"));
  EXPECT_TRUE(std::filesystem::exists(bib() + "/zolmmlib.bak"));
  /* the workbench's own opens see the new library */
  EXPECT_EQ(datopen[zdesc::kZOLMMLIB], 1);
}

/* Copying "A*" into a directory that holds A1 to A3: one question per
** macro that is there until "A&lle" (every further one overwritten without
** a question) or "&Keine" (every further one kept, new ones copied). The
** copy's mask proposes the entries of the last copy, so the copy tests
** clear the source field too. */
TEST_F(Befehle, CopyAsksOncePerExistingMacro) {
  laden({"kopie_quelle.txt"});
  const std::string ziel = werkbank_test::ordner() + "/ziel";
  struct Fall {
    const char* antworten;
    std::map<std::string, std::string> danach;
    int fragen;
  };
  const Fall faelle[] = {
      /* Ja for A1, then Alle: A2, A3 overwritten without a question */
      {"key Alt+j\nwait idle\ndump frage2\nkey Alt+l\n",
       {{"A1", "REM QUELLE A1"}, {"A2", "REM QUELLE A2"}, {"A3", "REM QUELLE A3"}, {"A4", "REM QUELLE A4"}},
       2},
      /* Nein for A1, then Keine: A2, A3 kept, A4 copied */
      {"key Alt+n\nwait idle\ndump frage2\nkey Alt+k\n",
       {{"A1", "REM ZIEL A1"}, {"A2", "REM ZIEL A2"}, {"A3", "REM ZIEL A3"}, {"A4", "REM QUELLE A4"}},
       2},
  };
  for (const Fall& f : faelle) {
    bibliothek_laden(ziel, {testdaten("kopie_ziel.txt")});
    befehl(23, "key Ctrl+Del\nkey Enter\nkey Ctrl+Del\nkey Enter\nkey Ctrl+Del\ntype A*\nkey Enter\nkey Ctrl+Del\ntype " + ziel +
                   "\nkey Enter\nkey Enter\nwait idle\ndump frage1\nsnap frage1\n" + f.antworten + "wait idle\ndump ende\nkey Esc\n");
    EXPECT_NE(werkbank_test::kastentext("frage1.txt").find("Macro A1 bereits vorhanden. Überschreiben ?"),
              std::string::npos)
        << werkbank_test::datei("frage1.txt");
    EXPECT_NE(werkbank_test::kastentext("frage2.txt").find("Macro A2 bereits vorhanden"), std::string::npos)
        << werkbank_test::datei("frage2.txt");
    EXPECT_EQ(werkbank_test::kastentext("ende.txt").find("bereits vorhanden"), std::string::npos)
        << werkbank_test::datei("ende.txt");
    EXPECT_EQ(inhalt(ziel), f.danach);
  }
  /* a new target directory gets a library that zolm-dump reads */
  const std::string neu = werkbank_test::ordner() + "/neu";
  std::filesystem::remove_all(neu);
  befehl(23, "key Ctrl+Del\nkey Enter\nkey Ctrl+Del\nkey Enter\nkey Ctrl+Del\ntype B*\nkey Enter\nkey Ctrl+Del\ntype " + neu +
                 "\nkey Enter\nwait idle\ndump anlegen\nkey Alt+j\nkey Enter\nwait idle\nkey Esc\n");
  EXPECT_NE(werkbank_test::kastentext("anlegen.txt").find("existiert nicht"), std::string::npos)
      << werkbank_test::datei("anlegen.txt");
  EXPECT_EQ(inhalt(neu), (std::map<std::string, std::string>{{"B1", "REM QUELLE B1"}}));
}

/* A program's macros copied into the same directory are refused: source
** and target are the same directory, however the path is spelt. */
TEST_F(Befehle, CopyOfAProgramIntoItsOwnDirectory) {
  laden({"xref.txt", "xref_macros.txt"});
  std::filesystem::create_directory_symlink(bib(), werkbank_test::ordner() + "/verweis");
  befehl(23, "key Ctrl+Del\nkey Enter\nkey Ctrl+Del\ntype XREF\nkey Enter\nkey Ctrl+Del\ntype " + werkbank_test::ordner() +
                 "/verweis\nkey Enter\nkey Enter\nwait idle\ndump identisch\nkey Enter\nkey Esc\nkey Esc\n");
  std::filesystem::remove(werkbank_test::ordner() + "/verweis");
  EXPECT_NE(werkbank_test::kastentext("identisch.txt").find("Ziel und Ursprung sind identisch"), std::string::npos)
      << werkbank_test::datei("identisch.txt");
}

/* A search for "Hallo" with the case box off finds "HALLO" and "hallo" and
** opens each in the editor; the text heads the search history. */
TEST_F(Befehle, SearchIgnoresCaseAndKeepsAHistory) {
  laden({"suchen.txt"});
  zshell::werkbank().such_historie[1] = "ALT";
  /* the search text's field keeps the text searched for last: emptied first */
  befehl(28, "key Ctrl+Del\nkey Enter\nkey Ctrl+Del\ntype *\nkey Enter\nkey Enter\nkey Enter\nkey Home\nkey Shift+End\nkey Del\n"
             "type Hallo\nkey Enter\nwait idle\ndump treffer1\n"
             "key Esc\nwait idle\ndump treffer2\nkey Esc\nwait idle\ndump fertig\nkey Esc\n");
  EXPECT_NE(werkbank_test::datei("treffer1.txt").find("REM HALLO WELT"), std::string::npos)
      << werkbank_test::datei("treffer1.txt");
  EXPECT_NE(werkbank_test::datei("treffer2.txt").find("PRINT \"hallo\""), std::string::npos)
      << werkbank_test::datei("treffer2.txt");
  EXPECT_EQ(werkbank_test::datei("fertig.txt").find("PRINT 3"), std::string::npos);
  EXPECT_EQ(zshell::werkbank().such_historie[1], "HALLO");
  EXPECT_EQ(zshell::werkbank().such_historie[2], "ALT");
}

/* A search hit at the very start of a macro's first line: the editor opens
** with the cursor on it (line 1, column 1), not on a later occurrence and
** not with "nicht gefunden". */
TEST_F(Befehle, SearchFindsTheTextAtTheStartOfTheFirstLine) {
  laden({"suchen.txt"});
  befehl(28, "key Ctrl+Del\nkey Enter\nkey Ctrl+Del\ntype S1\nkey Enter\nkey Enter\nkey Enter\nkey Home\nkey Shift+End\n"
             "key Del\ntype REM\nkey Enter\nwait idle\ndump anfang\nkey Esc\nwait idle\nkey Esc\n");
  const std::string d = werkbank_test::datei("anfang.txt");
  EXPECT_NE(d.find("REM HALLO WELT"), std::string::npos) << d;
  EXPECT_EQ(d.find("nicht gefunden"), std::string::npos) << d;
  EXPECT_NE(d.find("|           1       1 "), std::string::npos) << "line 1, column 1 in the status line\n" << d;
}

/* Printing a selection to a file: the control codes before page 1, the
** header, the numbered lines, blank lines at a macro's end dropped, the
** page broken inside a macro that went on ("MACRO: "), a form feed at the
** end. */
TEST_F(Befehle, PrintSelectionToAFile) {
  laden({"drucken.txt"});
  auto& p = zshell::parameter;
  p(zshell::par::grafik_listendruck) = "N";
  p(zshell::par::drucklaenge) = "20";
  p(zshell::par::drucklaenge_macros) = "5";
  p(zshell::par::druck_steuerzeichen) = "027069   010";
  zshell::werkbank().version = "12.03";
  const std::string datei = werkbank_test::ordner() + "/druck.txt";
  std::filesystem::remove(datei);
  befehl(221, "key Ctrl+Del\ntype P.*\nkey Enter\nkey Ctrl+Del\ntype " + datei + "\nkey Enter\nkey Enter\nwait idle\nkey Esc\n");
  std::ifstream gedruckt(datei, std::ios::binary);
  std::stringstream ausgabe;
  ausgabe << gedruckt.rdbuf();
  ASSERT_FALSE(ausgabe.str().empty());
  const std::string t = std::regex_replace(ausgabe.str(),
                                           std::regex("[0-9][0-9]\\.[0-9][0-9]\\.[0-9][0-9] [0-9:]{8}"),
                                           "DD.MM.YY HH:MM:SS");
  std::ifstream in(testdaten("druck_auswahl.txt"), std::ios::binary);
  std::stringstream golden;
  golden << in.rdbuf();
  const std::string erwartet = golden.str();
  EXPECT_EQ(t, erwartet);
}

/* A file typed while graphic list printing is on takes the listing raw,
** without the control codes (they are for the raw printing that the
** switch turns off); LPRINT's graphic printing is off afterwards, whatever
** it was before. */
TEST_F(Befehle, PrintToAFileWithGraphicPrintingSendsNoCodes) {
  laden({"drucken.txt"});
  auto& p = zshell::parameter;
  p(zshell::par::grafik_listendruck) = "J";
  p(zshell::par::drucklaenge) = "20";
  p(zshell::par::druck_steuerzeichen) = "027069   010";
  const std::string datei = werkbank_test::ordner() + "/grafik.txt";
  std::filesystem::remove(datei);
  gr_gdiprint_fl = 1;
  befehl(221, "key Ctrl+Del\ntype P.*\nkey Enter\nkey Ctrl+Del\ntype " + datei + "\nkey Enter\nkey Enter\nwait idle\nkey Esc\n");
  p(zshell::par::grafik_listendruck) = "N";
  p(zshell::par::druck_steuerzeichen).clear();
  std::ifstream gedruckt(datei, std::ios::binary);
  std::stringstream ausgabe;
  ausgabe << gedruckt.rdbuf();
  EXPECT_EQ(ausgabe.str().rfind("**** ZOLM-GENERATOR-C V", 0), 0u) << ausgabe.str().substr(0, 40);
  EXPECT_EQ(gr_gdiprint_fl, 0);
}

/* The marks the search leaves: used macros "*" in the first, every macro
** chosen ("*") in the second; leaving the list with ESC and "J" deletes
** nothing. */
TEST_F(Befehle, UnusedMacrosMarksAndCancel) {
  laden({"unbenutzt.txt", "unbenutzt_macros.txt"});
  befehl(29, "key F12\nwait idle\nkey Esc\nwait idle\ndump abbrechen\nkey Alt+j\nwait idle\nkey Esc\n");
  EXPECT_NE(werkbank_test::kastentext("abbrechen.txt").find("Verarbeitung abbrechen ?"), std::string::npos)
      << werkbank_test::datei("abbrechen.txt");
  zdesc::MacroLibrary b;
  zdesc::MacroOptions o;
  o.dir_file = 150;
  o.lock_file = 151;
  ASSERT_TRUE(zdesc::macrolib_open(b, bib(), o).ok());
  std::vector<zdesc::MacroEntry> alle;
  ASSERT_TRUE(zdesc::macro_list(b, &alle).ok());
  zdesc::macrolib_close(b);
  std::string marken;
  for (const auto& e : alle) marken += e.name + e.mark1 + e.mark2 + ";";
  EXPECT_EQ(marken, "A**;B**;C *;D *;");
}

namespace {

std::string datei_lesen(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/* The names of a folder's files that begin with "tmp". */
std::vector<std::string> tmp_dateien(const std::string& ordner) {
  std::vector<std::string> n;
  for (const auto& e : std::filesystem::directory_iterator(ordner)) {
    const std::string f = e.path().filename().string();
    if (f.rfind("tmp", 0) == 0) n.push_back(f);
  }
  return n;
}

}  // namespace

/* The reference list of a program: each macro with its users, a kind of
** use per line, called macros behind "--->"; the temporary cross reference
** is gone afterwards. All macros of a program: each one numbered, the
** program in the header. */
TEST_F(Befehle, ReferenceListAndProgramMacrosToAFile) {
  laden({"xref.txt", "xref_macros.txt"});
  zshell::parameter(zshell::par::grafik_listendruck) = "N";
  zshell::parameter(zshell::par::drucklaenge) = "60";
  zshell::parameter(zshell::par::druck_steuerzeichen) = "";
  const std::string datei = werkbank_test::ordner() + "/ref.txt";
  std::filesystem::remove(datei);
  befehl(222, "key Ctrl+Del\ntype XREF\nkey Enter\nkey Ctrl+Del\ntype " + datei + "\nkey Enter\nkey Enter\nwait idle\nkey Esc\n");
  const std::string t = datei_lesen(datei);
  const std::string zeilen[] = {
      "Macro-Referenzliste fuer: XREF **** ",
      "\r\nMacro-Name\r\n==========\r\n\r\n",
      "\r\nA                                #1             #1.2/VOR\r\n",
      "\r\n                                 B\r\n",
      "\r\n                            ---> B\r\n",
      "\r\n\r\nC                                #2.3/NACH\r\n",
  };
  for (const std::string& z : zeilen) EXPECT_NE(t.find(z), std::string::npos) << z << "\n" << t;
  EXPECT_TRUE(tmp_dateien(bib()).empty());

  std::filesystem::remove(datei);
  befehl(223, "key Ctrl+Del\ntype XREF\nkey Enter\nkey Ctrl+Del\ntype " + datei + "\nkey Enter\nkey Enter\nwait idle\nkey Esc\n");
  const std::string p = datei_lesen(datei);
  for (const std::string& z : {std::string("  Programm: XREF     Seite 1\r\n"), std::string("Macro: A\r\n"),
                               std::string("     2   CALL MACRO B\r\n"), std::string("Macro: C\r\n")})
    EXPECT_NE(p.find(z), std::string::npos) << z << "\n" << p;
}

/* Copying within one directory: mask 6 asks for the new name of each macro
** of the pattern; the copy gets the same text. */
TEST_F(Befehle, CopyWithinTheLibraryUnderANewName) {
  befehl(23, "key Ctrl+Del\nkey Enter\nkey Ctrl+Del\nkey Enter\nkey Ctrl+Del\ntype ABC\nkey Enter\nkey Ctrl+Del\nkey Enter\n"
             "key Enter\nwait idle\ndump maske6\nsnap maske6\ntype ABC.KOPIE\nkey Enter\nwait idle\nkey Esc\n");
  EXPECT_NE(werkbank_test::datei("maske6.txt").find("Kopieren Macro"), std::string::npos)
      << werkbank_test::datei("maske6.txt");
  const auto n = inhalt(bib());
  ASSERT_TRUE(n.count("ABC.KOPIE")) << werkbank_test::datei("maske6.txt");
  EXPECT_EQ(n.at("ABC.KOPIE"), "REM ABC");
  EXPECT_EQ(n.at("ABC"), "REM ABC");
}

/* The macros of a program of another directory, the program chosen from
** that directory's list (F2), copied into the working directory: the
** macros the program names and those they call. */
TEST_F(Befehle, CopyTheMacrosOfAProgramOfTheSourceDirectory) {
  laden({"bibliothek.txt"});
  const std::string quelle = werkbank_test::ordner() + "/quelle";
  bibliothek_laden(quelle, {testdaten("xref.txt"), testdaten("xref_macros.txt")});
  befehl(23, "key Ctrl+Del\ntype " + quelle + "\nkey Enter\nkey Ctrl+Del\nkey F2\nwait idle\ndump liste\nkey Enter\n"
             "wait idle\nkey Ctrl+Del\ntype " + bib() + "\nkey Enter\nkey Enter\nwait idle\nkey Esc\n");
  EXPECT_NE(werkbank_test::datei("liste.txt").find("XREF"), std::string::npos) << werkbank_test::datei("liste.txt");
  const auto n = inhalt(bib());
  for (const char* name : {"A", "B", "C", "ABC", "XYZ"}) EXPECT_TRUE(n.count(name)) << name;
  EXPECT_EQ(n.at("B"), "CALL MACRO A");
}

/* More than 1000 program descriptions cannot all be read: the search says
** so and marks nothing, so nothing is offered for deletion. */
TEST_F(Befehle, UnusedMacrosNeedEveryDescription) {
  laden({"unbenutzt.txt", "unbenutzt_macros.txt"});
  for (int i = 0; i < 1001; ++i) std::ofstream(bib() + "/p" + std::to_string(1000 + i) + ".pgm");
  befehl(29, "key F12\nwait idle\ndump zuviele\nkey Enter\nwait idle\nkey Esc\n");
  for (int i = 0; i < 1001; ++i) std::filesystem::remove(bib() + "/p" + std::to_string(1000 + i) + ".pgm");
  EXPECT_NE(werkbank_test::kastentext("zuviele.txt").find("nur maximal 1000"), std::string::npos)
      << werkbank_test::datei("zuviele.txt");
  zdesc::MacroLibrary b;
  zdesc::MacroOptions o;
  o.dir_file = 150;
  o.lock_file = 151;
  ASSERT_TRUE(zdesc::macrolib_open(b, bib(), o).ok());
  std::vector<zdesc::MacroEntry> alle;
  ASSERT_TRUE(zdesc::macro_list(b, &alle).ok());
  zdesc::macrolib_close(b);
  std::string marken;
  for (const auto& e : alle) marken += e.name + e.mark1 + e.mark2 + ";";
  EXPECT_EQ(marken, "A  ;B  ;C  ;D  ;");
  EXPECT_EQ(inhalt(bib()).size(), 4u);
}
