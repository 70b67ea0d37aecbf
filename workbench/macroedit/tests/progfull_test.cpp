/*
** The macro editor program progfull and the statement templates progsynt
** in this process on the headless display, inside the workbench's main
** program, on libraries zolm-load made from text fixtures (file
** descriptions, a macro library, a statement help): driven by automation
** scripts, checked on the macro library (zolm-dump), the dumps and the
** texts handed to the editor.
*/
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/macroedit/editor.h"
#include "workbench/macroedit/kern.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/macroedit/tests/editorstart.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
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
}
}  // namespace zshell

namespace {

using namespace zedit;
using editor_test::raster;

std::string bib() { return werkbank_test::ordner() + "/bib"; }

struct Lauf {
  int rc = -1;
  std::string ausgabe;
};

/* A tool of the build with its output (the arguments hold no blanks). */
Lauf ausfuehren(const std::vector<std::string>& argv) {
  std::string cmd;
  for (const std::string& a : argv) cmd += "'" + a + "' ";
  cmd += "2>&1";
  Lauf l;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return l;
  char b[4096];
  size_t n;
  while ((n = std::fread(b, 1, sizeof b, p)) > 0) l.ausgabe.append(b, n);
  const int st = pclose(p);
  l.rc = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return l;
}

class WholeProgram : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    werkbank_test::einmal_starten("zolm_progfull_test");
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
    const std::string eigene = std::string(ZOLM_SOURCE_DIR) + "/workbench/macroedit/tests/testdata/";
    const Lauf l = ausfuehren({ZOLM_LOAD, "--dir", bib(), std::string(DESCR_TESTDATA) + "/zolmdlib.txt",
                               eigene + "macros.txt", eigene + "zolmhelp.txt"});
    ASSERT_EQ(l.rc, 0) << "zolm-load";
    __ipath(1, 999, bib().c_str(), hilf_frei);
    opencl_fl = 0;
    zshell::indop(999);
    ASSERT_EQ(ok1, 0) << ok2;
    Editorprogramm& e = editorprogramm();
    e.arbeitsverzeichnis = bib();
    e.startzeile = e.startspalte = 1;
    e.suchmodus = 0;
    e.fehler = 0;
    e.endcode = 0;
    e.letzte_anweisung.clear();
  }
  void TearDown() override {
    while (wtiefe > 0) __wclose(1);
    zolm::clear_queues();
    zshell::indcl(999);
  }

  /* progfull on a macro under a script. */
  static void editieren(const std::string& name, const std::string& skript) {
    editorprogramm().macro_name = name;
    win::automation::script_start_text(skript);
    progfull();
  }

  /* The macro as zolm-dump prints it. */
  static std::string gespeichert() {
    const Lauf l = ausfuehren({ZOLM_DUMP, bib() + "/zolmmlib.mcr"});
    EXPECT_EQ(l.rc, 0) << l.ausgabe;
    return l.ausgabe;
  }
};

/* Two lines typed and ^E: the library holds the new text; ESC after a
** change asks "Abbruch ohne Schreiben" and, answered Ja, leaves the
** library as it was. */
TEST_F(WholeProgram, SaveAndLeaveWithoutSaving) {
  editieren("ABC", "key Ctrl+F\nkey Ctrl+Z\nkey Enter\ntype print 1\nkey Enter\ntype print \"zwei\"\n"
                   "dump editor\nsnap progfull\nkey Ctrl+E\n");
  EXPECT_EQ(editorprogramm().endcode, 0);
  EXPECT_EQ(editorprogramm().fehler, 0);
  const std::string d = gespeichert();
  EXPECT_NE(d.find("name = \"ABC\"\nline = \"REM ABC\"\nline = \"CALL MACRO XYZ\"\nline = \"PRINT 1\"\n"
                   "line = \"PRINT \\\"zwei\\\"\""),
            std::string::npos)
      << d;
  std::string titel;
  const auto r = raster(werkbank_test::datei("editor.txt"), 1, &titel);
  EXPECT_EQ(titel, "Macro-Editor");
  EXPECT_EQ(editorprogramm().historie[1], "ABC");

  editieren("XYZ", "type x\nkey Esc\ndump frage\nkey Enter\n");
  EXPECT_NE(werkbank_test::datei("frage.txt").find("Abbruch ohne Schreiben ?"), std::string::npos);
  EXPECT_EQ(editorprogramm().endcode, 1);
  EXPECT_NE(gespeichert().find("name = \"XYZ\"\nline = \"REM XYZ\"\n"), std::string::npos);
}

/* After the editor the workbench's colour pairs come back from its colour
** setting, also when the editor drew without colouring (colour switch 0);
** the colour switch is 1 afterwards. */
TEST_F(WholeProgram, WorkbenchColoursComeBackAfterEditing) {
  std::string& setting = zshell::parameter(zshell::par::werkbank_farben);
  const std::string vorher = setting;
  for (const int schalter : {1, 0}) {
    setting = "0107040214030007000700070007";
    editorprogramm().farbschalter = schalter;
    editieren("ABC", "key Esc\n");
    __wfarb(1);
    EXPECT_EQ(__e_col(1), 1) << "foreground of pair 1, colour switch " << schalter;
    EXPECT_EQ(__e_col(2), 7) << "background of pair 1, colour switch " << schalter;
    __wfarb(3);
    EXPECT_EQ(__e_col(1), 14) << "foreground of pair 3, colour switch " << schalter;
    EXPECT_EQ(editorprogramm().farbschalter, 1);
  }
  setting = vorher;
  editorprogramm().farbschalter = -1;
}

/* A macro that another workstation edits: "Der Macro ist gesperrt" and no
** editor; the lock of a macro stays while another macro is edited from it
** ("Anderen Macro bearb." on ABC inside XYZ, inside ABC, is refused), and
** the first macro is edited again where the editor left it. */
TEST_F(WholeProgram, LocksOfEditedMacros) {
  zdesc::MacroLibrary andere;
  zdesc::MacroOptions o;
  o.dir_file = 30;
  o.lock_file = 31;
  ASSERT_TRUE(zdesc::macrolib_open(andere, bib(), o).ok());
  zdesc::LineTable t;
  zdesc::MacroError err;
  ASSERT_EQ(zdesc::macro_lesen(andere, "XYZ", &t, &err), 0);
  editieren("XYZ", "dump gesperrt\nkey Enter\n");
  EXPECT_NE(werkbank_test::datei("gesperrt.txt").find("Der Macro ist gesperrt"), std::string::npos);
  EXPECT_EQ(editorprogramm().fehler, 1);
  EXPECT_EQ(werkbank_test::datei("gesperrt.txt").find("REM XYZ"), std::string::npos) << "no editor";
  zdesc::macrolib_release(andere);

  editieren("ABC",
            "key Down\nkey Ctrl+S\n"             /* XYZ from ABC's second line */
            "dump xyz\nkey Down\nkey Ctrl+S\n"  /* ABC from XYZ: still locked */
            "dump abc_gesperrt\nkey Enter\n"
            "key Esc\n"                          /* back in XYZ: leave it */
            "dump zurueck\nkey Esc\n");          /* ABC again at its line */
  EXPECT_NE(werkbank_test::datei("xyz.txt").find("REM XYZ"), std::string::npos);
  EXPECT_NE(werkbank_test::datei("abc_gesperrt.txt").find("Der Macro ist gesperrt"), std::string::npos);
  const auto r = raster(werkbank_test::datei("zurueck.txt"), 1);
  ASSERT_GE(r.size(), 3u);
  EXPECT_NE(r[1].find(" ABC "), std::string::npos) << r[1];
  EXPECT_EQ(r[1].substr(10, 4), " 2  ") << "on the line where the editor left ABC";
  /* everything released: the other workstation reads both */
  ASSERT_EQ(zdesc::macro_lesen(andere, "ABC", &t, &err), 0);
  zdesc::macrolib_release(andere);
  ASSERT_EQ(zdesc::macro_lesen(andere, "XYZ", &t, &err), 0);
  zdesc::macrolib_release(andere);
  zdesc::macrolib_close(andere);
}

/* The key overview's selection bar: its three buttons; F1 chooses a macro
** from the macro list, whose name goes in at the cursor. */
TEST_F(WholeProgram, SelectionBarPutsAMacroName) {
  editieren("XYZ", "key F1\ndump leiste\nsnap progfull_leiste\nkey F1\ndump liste\nkey Enter\nkey Ctrl+E\n");
  const std::string d = werkbank_test::datei("leiste.txt");
  EXPECT_NE(d.find("text \"F1 = &Macros"), std::string::npos) << d;
  EXPECT_NE(d.find("text \"F2 = &Dateien"), std::string::npos);
  EXPECT_NE(d.find("text \"F3 = &Syntax Befehle"), std::string::npos);
  EXPECT_NE(werkbank_test::datei("liste.txt").find("Macros"), std::string::npos);
  EXPECT_NE(gespeichert().find("name = \"XYZ\"\nline = \"ABCREM XYZ\""), std::string::npos) << gespeichert();
}

/* "F3 = &Syntax Befehle": the statement list, READ, its viewer, the
** template with a file and a key; "Über&nehmen in Macro" puts the
** statement at the cursor, the rest of the line on a line of its own. */
TEST_F(WholeProgram, TemplateOfAFileStatement) {
  editieren("XYZ",
            "key F1\nkey F3\ndump syntax\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"
            "dump viewer\nkey Enter\ndump dialog\nsnap progsynt\n"
            "type kunden\nkey Enter\ntype 01\nkey Enter\ndump vorschau\nkey Enter\n"
            "dump danach\nkey Ctrl+E\n");
  EXPECT_NE(werkbank_test::datei("syntax.txt").find("Syntax"), std::string::npos);
  EXPECT_NE(werkbank_test::datei("viewer.txt").find("Anweisung READ"), std::string::npos);
  EXPECT_NE(werkbank_test::datei("dialog.txt").find("<INDEXDATEI-NAME>"), std::string::npos);
  EXPECT_NE(werkbank_test::datei("vorschau.txt").find("READ KUNDEN,01 ON ERROR END"), std::string::npos);
  EXPECT_NE(gespeichert().find("line = \"READ KUNDEN,01 ON ERROR END\"\nline = \"REM XYZ\""), std::string::npos)
      << gespeichert();
}

/* A repeatable group entered twice: both repetitions with the syntax's
** separators and no comma after the last; the empty first placeholder of
** the group leaves it. */
TEST_F(WholeProgram, TemplateWithARepeatableGroup) {
  editieren("XYZ",
            "key F1\nkey F3\nkey Enter\nkey Enter\n"
            "type x\nkey Enter\ntype a\nkey Enter\ntype b\nkey Enter\nkey Enter\ndump vorschau\nkey Enter\n"
            "key Ctrl+E\n");
  EXPECT_NE(werkbank_test::datei("vorschau.txt").find("CLEAR X,A,B"), std::string::npos)
      << werkbank_test::datei("vorschau.txt");
  EXPECT_NE(gespeichert().find("line = \"CLEAR X,A,B\""), std::string::npos) << gespeichert();
}

/* The masks "Syntax-Automatik" (Shift+F9: the switch and the statement
** after ON ERROR) and "Text formatieren" (Shift+F7: the widths, then the
** text formatted). */
TEST_F(WholeProgram, TheTwoMasks) {
  editieren("XYZ", "key Shift+F9\ndump syntax\nkey Space\nkey Tab\nkey Tab\nkey Tab\ntype STOP\nkey Tab\nkey Tab\n"
                   "key Enter\nkey Ctrl+Z\nkey Enter\ntype on error \nkey Ctrl+E\n");
  EXPECT_NE(werkbank_test::datei("syntax.txt").find("Anweisung im ON ERROR - Block bei Indexdateizugriffen"),
            std::string::npos);
  EXPECT_NE(gespeichert().find("line = \"ON ERROR STOP\"\nline = \"END\""), std::string::npos) << gespeichert();
  /* the mask's switch off again: the editor takes it at its next start */
  zshell::setzen(editorprogramm().syntax_schalter, "N");

  editieren("ABC", "key Ctrl+F\nkey Ctrl+Z\nkey Enter\ntype if a then b = 1\nkey Enter\ntype endif\n"
                   "key Shift+F7\ndump format\ntype 3\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n"
                   "key Ctrl+E\n");
  EXPECT_NE(werkbank_test::datei("format.txt").find("Texteinzug"), std::string::npos);
  EXPECT_NE(gespeichert().find("line = \"IF A\"\nline = \"THEN\"\nline = \"   B = 1\"\nline = \"ENDIF\""),
            std::string::npos)
      << gespeichert();
  einzug_setzen(5, 3, 4, 5);
}

/* ================================================================ templates */

Vorlage vorlage(const std::string& name, const std::string& art, const std::vector<std::string>& zeilen) {
  std::string z[23];
  for (size_t i = 0; i < zeilen.size(); ++i) z[i + 1] = zeilen[i];
  Vorlage v;
  EXPECT_TRUE(vorlage_lesen(name, art, z, v)) << name;
  return v;
}

/* The head, the placeholders with their groups, depths, texts before,
** separators and types, and the statement built from inputs. */
TEST_F(WholeProgram, TemplatesFromHelpLines) {
  Vorlage r = vorlage("READ", "A",
                      {"READ <INDEXDATEI-NAME>,<SCHL\x9aSSEL-NUMMER>", "", "<INDEXDATEI-NAME> = Name einer Datei",
                       "<SCHL\x9aSSEL-NUMMER> = <ZAHL>", "", "Liest."});
  EXPECT_EQ(r.kopf, "READ ");
  ASSERT_EQ(r.platz.size(), 2u);
  EXPECT_EQ(r.platz[0].typ, "NameeinerDatei");
  EXPECT_EQ(r.platz[1].typ, "<ZAHL>");
  EXPECT_EQ(r.platz[1].vorher, ",");
  r.platz[0].eingabe = "KUNDEN";
  r.platz[1].eingabe = "01";
  EXPECT_EQ(anweisung_bilden("READ", r, ""), "READ KUNDEN,01 ON ERROR END");

  Vorlage c = vorlage("CLEAR", "A", {"CLEAR <VARIABLE>[,<WEITERE>]..", "", "<VARIABLE> = <NAME>"});
  ASSERT_EQ(c.platz.size(), 2u);
  EXPECT_EQ(c.platz[1].gruppe, 1);
  EXPECT_EQ(c.platz[1].tiefe, 1);
  EXPECT_EQ(c.platz[1].wiederholt, 1);
  EXPECT_EQ(c.platz[1].opt_vorher, ",");
  EXPECT_EQ(c.platz[0].typ, "<NAME>");
  EXPECT_EQ(c.platz[1].typ, "<WEITERE>");
  c.platz[0].eingabe = "X";
  EXPECT_EQ(anweisung_bilden("CLEAR", c, ""), "CLEAR X") << "an empty optional placeholder is left out";
  EXPECT_EQ(anweisung_bilden("CLEAR", c, "A\x02\x01" "B"), "CLEAR X,A,B");

  Vorlage l = vorlage("LEFT$", "F", {"LEFT$(<STRING-AUSDRUCK>,<ANZAHL>)", "", "<ANZAHL> = <NUM-AUSDRUCK>"});
  EXPECT_EQ(l.kopf, "LEFT$(");
  l.platz[0].eingabe = "A$";
  l.platz[1].eingabe = "5";
  EXPECT_EQ(anweisung_bilden("LEFT$", l, ""), "LEFT$(A$,5)") << "the open parenthesis is closed";

  Vorlage s = vorlage("READS", "A", {"READS(<SCHL\x9aSSEL-NUMMER>)<INDEXDATEI-NAME>"});
  s.platz[0].eingabe = "01";
  s.platz[1].eingabe = "KUNDEN";
  EXPECT_EQ(anweisung_bilden("READS", s, ""), "READS(01) KUNDEN ON ERROR END");

  Vorlage a = vorlage("OPEN", "A", {"OPEN <DATEI> AS <KANAL> ..."});
  a.platz[0].eingabe = "\"a  b\"";
  a.platz[1].eingabe = "1";
  EXPECT_EQ(anweisung_bilden("OPEN", a, ""), "OPEN \"a  b\" AS 1 ON ERROR END")
      << "\">AS<\" gets its blanks, the text from \"...\" goes";

  Vorlage k = vorlage("CALL__OPENFILE", "A", {"CALL__OPENFILE(<X>)"});
  EXPECT_EQ(k.kopf, "CALL __OPENFILE(");
  Vorlage i = vorlage("LINEINPUT#", "A", {"LINEINPUT#<KANAL>,<VAR>"});
  EXPECT_EQ(i.kopf, "LINE INPUT #");
  Vorlage v = vorlage("DATE$", "V", {"DATE$"});
  EXPECT_TRUE(v.platz.empty());
  EXPECT_EQ(anweisung_bilden("DATE$", v, ""), "DATE$");
}

/* A syntax of more placeholders than the table holds is refused with a
** message that names the statement. */
TEST_F(WholeProgram, TooManyPlaceholders) {
  std::string syntax = "X";
  for (int i = 1; i <= 26; ++i) syntax += "<P" + std::to_string(i) + ">";
  std::string z[23];
  z[1] = syntax;
  Vorlage v;
  win::automation::script_start_text("dump zuviel\nkey Enter\n");
  EXPECT_FALSE(vorlage_lesen("ZUVIEL", "A", z, v));
  EXPECT_TRUE(v.platz.empty());
  EXPECT_NE(werkbank_test::datei("zuviel.txt").find("Die Anweisung ZUVIEL hat mehr als 25 Platzhalter"),
            std::string::npos);
}

/* ================================================================ checks */

/* Each kind of placeholder accepted and refused, with its message and the
** cursor's column. */
TEST_F(WholeProgram, PlaceholderChecks) {
  struct Fall {
    const char* name;
    const char* typ;
    const char* eingabe;
    int ok;
    const char* meldung; /* "" none; a prefix of the message */
    int spalte;
  };
  const std::string lang(33, 'M');
  const Fall faelle[] = {
      {"<INDEXDATEI-NAME>", "<INDEXDATEI-NAME>", "kunden", 1, "", 0},
      {"<INDEXDATEI-NAME>", "<INDEXDATEI-NAME>", "NIXDA", 0, "Datei-Beschreibung nicht vorhanden", 0},
      {"<INDEXDATEI-NAME>", "<INDEXDATEI-NAME>", "KUN-DEN", 0, "", 4},
      {"<SCHL\x9aSSEL-NUMMER>", "<ZAHL>", "01", 1, "", 0},
      {"<SCHL\x9aSSEL-NUMMER>", "<ZAHL>", "0", 1, "", 0},
      {"<SCHL\x9aSSEL-NUMMER>", "<ZAHL>", "05", 0, "Schl\x81ssel nicht vorhanden", 0},
      {"<MARKIER-FELD>", "<X>", "NAME$", 1, "", 0},
      {"<MARKIER-FELD>", "<X>", "NAME", 0, "Feldname mu\xe1 mit $ enden.", 0},
      {"<MARKIER-FELD>", "<X>", "X$", 0, "Dateifeld existiert nicht", 0},
      {"<A>", "<STRING-AUSDRUCK>", "\"A\" + B$", 1, "", 0},
      {"<A>", "<STRING-AUSDRUCK>", "\"A\" +", 0, "Fehler ", -1},
      {"<A>", "<STRING-AUSDRUCK>", "", 0, "", 0},
      {"<A>", "<NUM-AUSDRUCK>", "1 + 2", 1, "", 0},
      {"<A>", "<ZAHL>", "12", 1, "", 0},
      {"<A>", "<ZAHL>", "1 2", 0, "", 0},
      {"<A>", "<STRING-VARIABLE>", "a$", 1, "", 0},
      {"<A>", "<STRING-VARIABLE>", "A$(1,2)", 1, "", 0},
      {"<A>", "<STRING-VARIABLE>", "A$(1X)", 0, "Fehler 1: Als Index sind nur Ziffern erlaubt", -1},
      {"<A>", "<STRING-VARIABLE>", "A$(1,)", 0, "Fehler 1: Komma nur zwischen Ziffern zul\x84ssig", -1},
      {"<A>", "<STRING-VARIABLE>", "A$(1", 0, "Fehler 1: ) fehlt", 0},
      {"<A>", "<STRING-VARIABLE>", "A", 0, "Fehler 1: Alphanumerische Variable mu\xe1 mit '$' enden", 0},
      {"<A>", "<STRING-VARIABLE>", "A-B$", 0, "Unzul\x84ssiges Zeichen in Variablenname", 2},
      {"<A>", "<NUM-VARIABLE>", "X", 1, "", 0},
      {"<A>", "<NUM-VARIABLE>", "X$", 0, "Fehler 2: Numerische Variablen darf nicht mit '$' enden", 0},
      {"<A>", "<NUM-VARIABLE>%", "I%", 1, "", 0},
      {"<A>", "<NUM-VARIABLE>%", "I", 0, "Name mu\xe1 mit % enden", 0},
      {"<A>", "\"<ZEICHENKETTE>\"", "\"abc\"", 1, "", 0},
      {"<A>", "\"<ZEICHENKETTE>\"", "\"a\"b\"", 0, "Unzul\x84ssige Eingabe", 0},
      {"<A>", "\"<ZEICHENKETTE>\"", "abc", 0, "Unzul\x84ssige Eingabe", 0},
      {"<A>", "\"<EINZEL-ZEICHEN>\"", "\"x\"", 1, "", 0},
      {"<A>", "\"<EINZEL-ZEICHEN>\"", "\"xy\"", 0, "Unzul\x84ssige Eingabe", 0},
      {"<A>", "<NAME>$", "NAME$", 1, "", 0},
      {"<A>", "<NAME>$", "NA-ME$", 0, "Unzul\x84ssiges Zeichen in Name", 3},
      {"<A>", "<NAME>$", "NAME", 0, "Name mu\xe1 mit $ enden", 0},
      {"<A>", "<NAME>$", "$", 0, "Unzul\x84ssiger Name", 0},
      {"<A>", "<NAME>", "A_B", 1, "", 0},
      {"<A>", "<NAME>", "A B", 0, "Unzul\x84ssiges Zeichen in Name", 2},
      {"<A>", "<MACRO-NAME>", "kunde.lesen", 1, "", 0},
      {"<A>", "<MACRO-NAME>", lang.c_str(), 0, "Macroname hat mehr als 32 Zeichen", 33},
      {"<A>", "<MACRO-NAME>", "A-B", 0, "Unzul\x84ssiges Zeichen in Macroname", 2},
      {"<A>", "<INDEXDATEI-NAME>.<FELDNAME>", "kunden.name$", 1, "", 0},
      {"<A>", "<INDEXDATEI-NAME>.<FELDNAME>", "KUNDEN", 0, "Unzul\x84ssige Eingabe", 0},
      {"<A>", "<INDEXDATEI-NAME>.<FELDNAME>", "KUNDEN.X", 0, "Indexdatei oder Feldname nicht vorhanden", 0},
      {"<A>", "<INDEXDATEI-STRING-VARIABLE>", "KUNDEN.KDNR", 0, "Name mu\xe1 mit $ enden", 0},
      {"<A>", "<INDEXDATEI-NAME>|<STRING-AUSDRUCK>", "KUNDEN", 1, "", 0},
      {"<A>", "<INDEXDATEI-NAME>|<STRING-AUSDRUCK>", "\"X\"", 1, "", 0},
      {"<A>", "<INDEXDATEI-NAME>|<STRING-AUSDRUCK>", "\"X\" +", 0, "Fehler ", -1},
      {"<A>", "#<MASKEN-NUMMER>|<NUM-AUSDRUCK>", "#12", 1, "", 0},
      {"<A>", "#<MASKEN-NUMMER>.#<VAR-NAME>", "#1.#X$", 1, "", 0},
      {"<A>", "#<MASKEN-NUMMER>.#<VAR-NAME>|AUS", "aus", 1, "", 0},
      {"<A>", "<INDEXDATEI-FELDNAME>|<ZAHL>", "NAME$", 1, "", 0},
      {"<A>", "<IRGENDWAS>", "~", 1, "", 0},
  };
  for (const Fall& f : faelle) {
    Vorlage v;
    Platzhalter h;
    h.name = f.name;
    h.typ = f.typ;
    v.platz.push_back(h);
    editorprogramm().anweisungsdatei = "KUNDEN";
    std::string ein = f.eingabe, meldung;
    int spalte = 0;
    const int r = platzhalter_pruefen(v, 0, "READ", ein, meldung, spalte);
    EXPECT_EQ(r, f.ok) << f.typ << " " << f.eingabe << " " << meldung;
    EXPECT_EQ(meldung.substr(0, std::string(f.meldung).size()), f.meldung) << f.typ << " " << f.eingabe;
    if (f.meldung[0] == 0) {
      EXPECT_EQ(meldung, "") << f.typ << " " << f.eingabe;
    }
    if (f.spalte >= 0) {
      EXPECT_EQ(spalte, f.spalte) << f.typ << " " << f.eingabe;
    }
  }
  /* an empty optional placeholder: accepted, unless an earlier one of its
  ** bracket has an input */
  Vorlage v;
  Platzhalter a, b;
  a.name = "<A>";
  a.typ = "<NAME>";
  a.gruppe = b.gruppe = 1;
  a.tiefe = b.tiefe = 1;
  b.name = "<B>";
  b.typ = "<NAME>";
  v.platz = {a, b};
  std::string ein, meldung;
  int spalte = 0;
  EXPECT_EQ(platzhalter_pruefen(v, 1, "X", ein, meldung, spalte), 1);
  v.platz[0].eingabe = "X";
  EXPECT_EQ(platzhalter_pruefen(v, 1, "X", ein, meldung, spalte), 0);
}

/* A switch statement: its switches (the words after the first "=") in a
** list; the chosen one makes the statement. */
TEST_F(WholeProgram, SwitchStatement) {
  editieren("XYZ", "key F1\nkey F3\nkey Down\nkey Enter\nkey Enter\ndump schalter\nkey Down\nkey Down\nkey Enter\n"
                   "key Ctrl+E\n");
  const std::string d = werkbank_test::datei("schalter.txt");
  EXPECT_NE(d.find(" AUTOWRAP"), std::string::npos) << d;
  EXPECT_NE(d.find(" NOBLINK"), std::string::npos);
  EXPECT_NE(gespeichert().find("line = \"ENABLE NOBLINK\""), std::string::npos) << gespeichert();
}

/* The statement help that comes with the system, copied into the folder as
** the workbench's first start copies it: the list shows its statements,
** and a file statement and a function of two arguments built through the
** dialog go into the macro. */
TEST_F(WholeProgram, TemplatesOfTheShippedStatementHelp) {
  zshell::indcl(999);
  for (const char* d : {"zolmhelp", "zolmhelp.i1", "zolmhelp.zol"}) std::filesystem::remove(bib() + "/" + d);
  ASSERT_EQ(zshell::anweisungshilfe_bereitstellen(bib() + "/", ZOLM_DATENORDNER), 1);
  zshell::indop(999);
  ASSERT_EQ(ok1, 0) << ok2;

  editorprogramm().letzte_anweisung = "READ";
  editieren("XYZ", "key F1\nkey F3\ndump liste\nkey Enter\ndump viewer\nkey Enter\ndump dialog\n"
                   "type kunden\nkey Enter\ndump vorschau\nkey Enter\nkey Ctrl+E\n");
  const std::string liste = werkbank_test::datei("liste.txt");
  for (const char* n : {"READ", "READS", "Anweisung"}) EXPECT_NE(liste.find(n), std::string::npos) << n << liste;
  EXPECT_NE(werkbank_test::datei("viewer.txt").find("Anweisung READ"), std::string::npos);
  EXPECT_NE(werkbank_test::datei("dialog.txt").find("<INDEXDATEI-NAME>"), std::string::npos);
  EXPECT_NE(werkbank_test::datei("vorschau.txt").find("READ KUNDEN ON ERROR END"), std::string::npos)
      << werkbank_test::datei("vorschau.txt");
  EXPECT_NE(gespeichert().find("line = \"READ KUNDEN ON ERROR END\"\nline = \"REM XYZ\""), std::string::npos)
      << gespeichert();

  editorprogramm().letzte_anweisung = "LEFT$";
  editieren("XYZ", "key F1\nkey F3\nkey Enter\ndump viewer\nsnap hilfe_viewer\nkey Enter\ndump dialog\n"
                   "type a$\nkey Enter\ntype 2\nkey Enter\ndump vorschau\nsnap hilfe_dialog\nkey Enter\nkey Ctrl+E\n");
  EXPECT_NE(werkbank_test::datei("viewer.txt").find("Funktion LEFT$"), std::string::npos)
      << werkbank_test::datei("viewer.txt");
  const std::string dialog = werkbank_test::datei("dialog.txt");
  for (const char* n : {"<TEXT$>", "<N>"}) EXPECT_NE(dialog.find(n), std::string::npos) << n << dialog;
  EXPECT_NE(gespeichert().find("line = \"LEFT$(A$,2)\"\nline = \"READ KUNDEN ON ERROR END\""), std::string::npos)
      << gespeichert();

  /* a switch statement: the compiler's switches in the list, in its order */
  editorprogramm().letzte_anweisung = "ENABLE SCHALTER";
  editieren("XYZ", "key F1\nkey F3\nkey Enter\nkey Enter\ndump schalter\nkey Down\nkey Enter\nkey Ctrl+E\n");
  const std::string schalter = werkbank_test::datei("schalter.txt");
  for (const char* n : {" FILE", " BACK", " HOME", " CHAINMES"})
    EXPECT_NE(schalter.find(n), std::string::npos) << n << schalter;
  EXPECT_NE(gespeichert().find("line = \"ENABLE BACK\"\nline = \"LEFT$(A$,2)\""), std::string::npos) << gespeichert();
}

/* A help page opens only under the help folder. */
TEST(Hilfeseiten, OnlyUnderTheHelpFolder) {
  EXPECT_EQ(zedit::hilfeseite_oeffnen("..\\..\\etc\\passwd"), -1);
  EXPECT_EQ(zedit::hilfeseite_oeffnen("/etc/passwd"), -1);
  EXPECT_EQ(zedit::hilfeseite_oeffnen("C:\\windows\\x.html"), -1);
  EXPECT_EQ(zedit::hilfeseite_oeffnen("BEFEHLE\\..\\..\\x.html"), -1);
  EXPECT_EQ(zedit::hilfeseite_oeffnen(""), -1);
}

}  // namespace
