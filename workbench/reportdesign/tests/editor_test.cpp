/*
** The layout editor under scripts on the program description KUNDE: the
** text model on the screen, the window's size, the status line, the keys,
** the field check with its messages, the attribute dialog and the save,
** checked on dumps of the screen and of the library.
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/window.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/maskdesign/designer.h"
#include "platform/kernel.h"
#include "workbench/shell/frame.h"
#include "workbench/reportdesign/anzeige.h"
#include "platform/user/automation.h"
#include "workbench/reportdesign/dialog.h"
#include "workbench/reportdesign/dienste.h"
#include "workbench/reportdesign/editor.h"
#include "workbench/reportdesign/textmodell.h"
#include "workbench/reportdesign/tests/reportfixture.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace {

using rtest::Berichte;

std::string wiederholt(const std::string& muster, size_t breite) {
  std::string t;
  while (t.size() < breite) t += muster;
  return t.substr(0, breite);
}

/* The screen point of the centre of a control drawn in window level n:
** its window's client origin plus the control's place. */
struct Punkt {
  int x = 0, y = 0;
};
Punkt knopf(const std::string& dump, const std::string& text) {
  std::istringstream in(dump);
  std::string z;
  int wx = 0, wy = 0, ww = 0, wh = 0, cw = 0, ch = 0;
  while (std::getline(in, z)) {
    if (z.rfind("window ", 0) == 0) {
      std::sscanf(z.c_str() + z.find(" x "), " x %d y %d w %d h %d client %dx%d", &wx, &wy, &ww, &wh, &cw, &ch);
      continue;
    }
    if (z.find("kind pushbutton") == std::string::npos || z.find("text \"" + text + "\"") == std::string::npos) continue;
    int x = 0, y = 0, w = 0, h = 0;
    std::sscanf(z.c_str() + z.find(" x "), " x %d y %d w %d h %d", &x, &y, &w, &h);
    const int rand = (ww - cw) / 2;
    return {wx + rand + x + w / 2, wy + (wh - ch - rand) + y + h / 2};
  }
  return {};
}

/* The dump of the attribute dialog as the editor of a 24-row report opens
** it (its window at row 14, column 2), left with Esc. */
std::string dialog_dump() {
  zrep::Reportzustand& z = zrep::report_zustand();
  z.werte = zrep::Attributwerte{};
  z.dialog_zeile = 14;
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  win::automation::script_start_text("dump dialog_dump\nkey Esc\n");
  zrep::dialog_aufrufen(z, zrep::editor_modul());
  zrep::dialog_schliessen();
  __gr_mainsize(22, 80, 0, 0, -9999, -9999);
  z.abbruch = 0;
  return werkbank_test::datei("dialog_dump.txt");
}

std::string klick(const Punkt& p) { return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n"; }

/* ================================================================ the text model on the screen */

/* A report with only data lines: "=====Daten" repeated on line 1, the data
** lines, the closing line; the status line names the report, the line in
** its section and the column. */
TEST_F(Berichte, OnlyDataLinesShowTheirSeparatorOnLineOne) {
  editor(1, "dump a\nkey Down\nkey End\ndump b\nkey Esc\n");
  const std::vector<std::string> r = raster(datei("a.txt"), 0);
  ASSERT_GE(r.size(), 6u);
  EXPECT_EQ(r[1], wiederholt("=====Daten", 80));
  EXPECT_EQ(r[2], "Kunde ######  &&&&&&&&&&&&&&&&&&&&");
  EXPECT_EQ(r[3], "");
  EXPECT_EQ(r[4], "");
  EXPECT_EQ(r[5], std::string(80, '-'));
  EXPECT_NE(datei("a.txt").find("pane \"Report: 1\" pane \"Zeile: 1\" pane \"Spalte: 1\""), std::string::npos)
      << statuszeile(datei("a.txt"));
  EXPECT_NE(datei("b.txt").find("pane \"Report: 1\" pane \"Zeile: 2\" pane \"Spalte: 80\""), std::string::npos)
      << statuszeile(datei("b.txt"));
  EXPECT_EQ(titel(datei("a.txt"), 0), "ZOLMGEN");
}

/* The window's rows follow the last line of the text (24 to 48, at most
** 36 on a screen 768 pixels high), and the main window is 22 x 80 again
** afterwards. */
TEST_F(Berichte, TheWindowFollowsTheTextUpToTheScreen) {
  struct Fall {
    int bericht;
    const char* zeilen;
  } faelle[] = {{2, " rows 36 columns 80 "}, {3, " rows 24 columns 80 "}, {4, " rows 24 columns 255 "}};
  win::RECT vorher, nachher;
  win::GetWindowRect(zolm::haupt_hwnd, &vorher);
  for (const Fall& f : faelle) {
    editor(f.bericht, "dump a\nkey Esc\n");
    EXPECT_NE(datei("a.txt").find(f.zeilen), std::string::npos) << f.bericht << "\n" << datei("a.txt").substr(0, 300);
    EXPECT_EQ(raster(datei("a.txt"), 0)[1].substr(0, 10), "=====Kopf=") << f.bericht;
  }
  EXPECT_EQ(zolm::haupt_zeilen, 22);
  EXPECT_EQ(zolm::haupt_spalten, 80);
  /* the cells that shrank for 255 columns are back at their size */
  win::GetWindowRect(zolm::haupt_hwnd, &nachher);
  EXPECT_EQ(nachher.right - nachher.left, vorher.right - vorher.left);
  EXPECT_EQ(nachher.bottom - nachher.top, vorher.bottom - vorher.top);
}

/* ================================================================ keys */

/* The cursor never stops on a separator: down from the last line goes to
** line 2, up from line 2 to the last line, right in the last column to the
** next line. */
TEST_F(Berichte, TheCursorWrapsAndSkipsSeparators) {
  editor(3, "key Up\ndump a\nkey Down\ndump b\n" + std::string("key PgUp\nkey PgUp\nkey PgUp\n") +
                "key Down\nkey Down\nkey Down\nkey Down\nkey Down\ndump c\nkey End\nkey Right\ndump d\n"
                "key Left\ndump e\nkey Esc\n");
  EXPECT_NE(statuszeile(datei("a.txt")).find("Zeile: 13"), std::string::npos) << statuszeile(datei("a.txt"));
  EXPECT_NE(statuszeile(datei("b.txt")).find("Zeile: 1\""), std::string::npos) << statuszeile(datei("b.txt"));
  /* five lines down from the first head line: over the data separator */
  EXPECT_NE(statuszeile(datei("c.txt")).find("Zeile: 1\" pane \"Spalte: 1"), std::string::npos)
      << statuszeile(datei("c.txt"));
  EXPECT_NE(statuszeile(datei("d.txt")).find("Zeile: 2\" pane \"Spalte: 1\""), std::string::npos)
      << statuszeile(datei("d.txt"));
  EXPECT_NE(statuszeile(datei("e.txt")).find("Zeile: 1\" pane \"Spalte: 80\""), std::string::npos)
      << statuszeile(datei("e.txt"));
}

/* The functions reach the services they name: F5 deletes the line, F8
** then F5 puts it back (a two-key sequence read before anything runs), F8
** then F6 the rest of a line; Shift+Insert pastes. */
std::vector<std::string>& gerufen() {
  static std::vector<std::string> v;
  return v;
}
TEST_F(Berichte, KeyFunctionsReachTheirServices) {
  gerufen().clear();
  zrep::Dienste& d = zrep::dienste();
  d.zeile_loeschen = [](zrep::Reportzustand&) { gerufen().push_back("zeile_loeschen"); };
  d.zeile_einfuegen = [](zrep::Reportzustand&) { gerufen().push_back("zeile_einfuegen"); };
  d.zeilenrest_einfuegen = [](zrep::Reportzustand&) { gerufen().push_back("zeilenrest_einfuegen"); };
  d.einfuegen_ablage = [](zrep::Reportzustand&) { gerufen().push_back("ablage"); };
  d.zeichen_vorher_loeschen = [](zrep::Reportzustand&) { gerufen().push_back("vorher"); };
  editor(1, "key F5\nkey F8\ndump zwischen\nkey F5\nkey F8\nkey F6\nkey Shift+Ins\nkey Backspace\nkey Esc\n");
  EXPECT_EQ(gerufen(), (std::vector<std::string>{"zeile_loeschen", "zeile_einfuegen", "zeilenrest_einfuegen",
                                                 "ablage", "vorher"}));
}

/* F1: the key overview with the configured key names (a key text of the
** parameters in place of the standard one); Shift+F10 leaves it open for
** the help page, the next key closes it. */
TEST_F(Berichte, F1ShowsTheKeyOverview) {
  zshell::werkbank().parameter[72 + 9] = "^K ENTF";
  zshell::werkbank().hilfe_aufrufe.clear();
  editor(1, "key F1\ndump auskunft\nkey Shift+F10\ndump hilfe\nkey Enter\ndump zu\nkey Esc\n");
  const std::string a = datei("auskunft.txt");
  EXPECT_NE(a.find("window 2 \"Auskunft\""), std::string::npos) << a;
  const std::vector<std::string> r = raster(a, 1);
  ASSERT_GE(r.size(), 21u) << a;
  EXPECT_NE(r[2].find("^K ENTF      Löschen Zeichen"), std::string::npos) << r[2];
  EXPECT_NE(r[17].find("SF8       Verschieben Block"), std::string::npos) << r[17];
  EXPECT_NE(r[20].find("^ = Datum"), std::string::npos) << r[20];
  EXPECT_NE(datei("hilfe.txt").find("window 2 \"Auskunft\""), std::string::npos);
  EXPECT_EQ(datei("zu.txt").find("Auskunft"), std::string::npos);
}

/* Shift+F10 opens the editor's page of the workbench's help (headless:
** recorded, not shown). */
TEST_F(Berichte, ShiftF10OpensTheEditorsHelpPage) {
  const std::string seite = werkbank_test::ordner() + "/hilfe/KAP_2B/017_Report___Verwaltung.html";
  std::filesystem::create_directories(std::filesystem::path(seite).parent_path());
  std::ofstream(seite) << "<html></html>\n";
  zshell::werkbank().hilfe_aufrufe.clear();
  editor(1, "key Shift+F10\nkey Esc\n");
  ASSERT_EQ(zshell::werkbank().hilfe_aufrufe.size(), 1u);
  EXPECT_EQ(std::filesystem::canonical(zshell::werkbank().hilfe_aufrufe[0]), std::filesystem::canonical(seite));
  std::filesystem::remove_all(werkbank_test::ordner() + "/hilfe");
}

/* Typing overwrites, and in insert mode (Ins) inserts and moves the fields
** of the line; a typed "§" is a character, Shift+cursor right the block
** function (progrep3 with function code 19). */
int& block_rufe() {
  static int n = 0;
  return n;
}
TEST_F(Berichte, TypingInsertsOrOverwritesAndSectionSignIsACharacter) {
  zshell::programm_eintragen("progrep3", [] {
    if (zshell::werkbank().menuewahl == 19) ++block_rufe();
    return 1;
  });
  block_rufe() = 0;
  editor(1, "key Right\ntype ab§\ndump a\nkey Ins\nkey Home\ntype X\ndump b\nkey Shift+Right\nkey Esc\nkey Tab\nkey Enter\n");
  EXPECT_EQ(raster(datei("a.txt"), 0)[2], "Kab§e ######  &&&&&&&&&&&&&&&&&&&&");
  EXPECT_EQ(raster(datei("b.txt"), 0)[2], "XKab§e ######  &&&&&&&&&&&&&&&&&&&&");
  EXPECT_NE(statuszeile(datei("b.txt")).find("Einfügen"), std::string::npos) << statuszeile(datei("b.txt"));
  EXPECT_EQ(block_rufe(), 1);
  /* the fields of the line moved one column with the insert */
  ASSERT_EQ(z().feldanzahl, 2);
  EXPECT_EQ(zrep::feld(z(), 1).substr(0, 5), "02008");
  EXPECT_EQ(zrep::feld(z(), 2).substr(0, 5), "02016");
  zshell::programme_zuruecksetzen();
  zshell::module_anmelden();
}

/* ================================================================ check, dialog and save */

/* "Nr. $$$#" typed on a data line, F12, kind H, name NR, OK: the library
** holds the head and a "0D" record of the field with length 004 at column
** 5; the report opened again shows the same text. */
TEST_F(Berichte, ANewFieldIsCheckedNamedAndSaved) {
  const Punkt ok = knopf(dialog_dump(), "&OK");
  ASSERT_GT(ok.x, 0) << datei("dialog.txt");
  /* OK ends the dialog, the save follows and the editor ends */
  editor(5, "type Nr. $$$#\nkey F12\ntype H\nkey Tab\ntype NR\ndump name\n" + klick(ok));
  EXPECT_NE(datei("name.txt").find("Feld-Attribute"), std::string::npos);
  EXPECT_EQ(raster(datei("name.txt"), 1)[2].substr(38), "Feldname   NR");
  EXPECT_EQ(wtiefe, 0) << "the dialog's window is closed";
  const std::vector<std::string> s = saetze(5);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].substr(0, 12), "0050D0105001") << "number, type, sub, sub2 (= line), field number";
  EXPECT_EQ(s[0].substr(20, 20), "NR                  ");
  EXPECT_EQ(s[0].substr(40, 13), "00400NNHNJIAJ") << "length 004, no decimals, kind H, no group change";
  EXPECT_EQ(s[0].substr(208, 3), "005");
  EXPECT_EQ(s[1].substr(3, 6), "D10100");
  EXPECT_EQ(s[1].substr(40, 8), "Nr. $$$#");
  EXPECT_EQ(s[3].substr(3, 2), "RR");
  editor(5, "dump wieder\nkey Esc\n");
  EXPECT_EQ(raster(datei("wieder.txt"), 0)[2], "Nr. $$$#");
  EXPECT_EQ(z().feldanzahl, 1);
}

/* The attribute run over several fields keeps one dialog window: the
** window of the previous field is given up before the next field's dialog
** opens, so a report of more fields than window levels still gets a dialog
** for every field, and the run ends with no window left. */
TEST_F(Berichte, TheAttributeRunKeepsOneDialogWindow) {
  const Punkt ok = knopf(dialog_dump(), "&OK");
  ASSERT_GT(ok.x, 0) << datei("dialog.txt");
  std::string keys = "type $$ $$ $$\nkey F12\n";
  for (const char* name : {"A", "B", "C"}) {
    keys += std::string("type H\nkey Tab\ntype ") + name + "\ndump feld_" + name + "\n" + klick(ok);
  }
  editor(5, keys);
  for (const char* name : {"A", "B", "C"}) {
    const std::string d = datei(std::string("feld_") + name + ".txt");
    size_t fenster = 0;
    std::istringstream zeilen(d);
    for (std::string z; std::getline(zeilen, z);) {
      if (z.rfind("window ", 0) == 0 && z.find("\"Feld-Attribute\"") != std::string::npos) ++fenster;
    }
    EXPECT_EQ(fenster, 1u) << "one dialog window at field " << name << "\n" << d;
  }
  EXPECT_EQ(wtiefe, 0) << "every dialog window is closed";
  EXPECT_EQ(z().feldanzahl, 3);
}

/* A faulty run: "^^.^^.^^" followed by another "^" gives "Reportfeld ist
** fehlerhaft" and the cursor on the run; nothing is saved. */
TEST_F(Berichte, AFaultyRunIsReportedWithTheCursorOnIt) {
  const std::vector<std::string> vorher = saetze(5);
  editor(5, "key Down\nkey Tab\ntype ^^.^^.^^^\nkey Home\nkey F12\ndump fehler\nkey Enter\ndump danach\n"
            "key Esc\ndump frage\nkey Tab\nkey Enter\n");
  const std::string f = datei("fehler.txt");
  EXPECT_NE(f.find("window 2 \"Fehler\""), std::string::npos) << f;
  EXPECT_NE(f.find("Reportfeld ist fehlerhaft"), std::string::npos);
  EXPECT_NE(statuszeile(datei("danach.txt")).find("Zeile: 2\" pane \"Spalte: 11\""), std::string::npos)
      << statuszeile(datei("danach.txt"));
  EXPECT_NE(datei("frage.txt").find("Der Report wurde verändert. Änderungen speichern ?"), std::string::npos)
      << datei("frage.txt");
  EXPECT_EQ(saetze(5), vorher) << "answered N: nothing saved";
}

/* Esc after a change, answered "J": the editor reads F12 next, checks
** and saves the report and ends; the layout line is stored. */
TEST_F(Berichte, YesToTheSaveQuestionSavesTheReport) {
  editor(5, "type Summe\nkey Esc\nkey Enter\n");
  const std::vector<std::string> s = saetze(5);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].substr(3, 4), "D101");
  EXPECT_EQ(s[0].substr(40, 6), "Summe ");
}

/* Kind S on an "&" run: "Summe ist nur bei numerischen Feldern zulässig"
** when the kind field is left; the cursor stays in it. */
TEST_F(Berichte, ATotalNeedsANumericRun) {
  editor(5, "type &&&&\nkey F12\ntype S\nkey Tab\ndump summe\nkey Enter\ndump danach\nkey Esc\ndump still\n"
            "key Enter\nkey Esc\nkey Esc\n");
  const std::string s = datei("summe.txt");
  EXPECT_NE(s.find("Summe ist nur bei numerischen Feldern zulässig"), std::string::npos) << s;
  EXPECT_NE(datei("danach.txt").find("text \"S=Summe\" kind combobox"), std::string::npos) << datei("danach.txt");
  /* stopped with Esc, the field is checked without its dialog: the same
  ** message, and the dialog at the kind */
  EXPECT_NE(datei("still.txt").find("Summe ist nur bei numerischen Feldern zulässig"), std::string::npos);
}

}  // namespace

namespace {

/* Every record type of a report read and saved again byte for byte: the
** head, the description, the layout lines of all five sections in three
** pieces of a 255-column report, and field records of all fifteen types
** (kinds D, H, Z, S, A, group change, blank lines, macro, print
** attributes); an "IN" record under the report's number stays. */
TEST_F(Berichte, EveryRecordTypeRoundTripsByteForByte) {
  satz(4, "IN", 7, 5, "Beschriftung einer Maske");
  const std::string vorher = dump();
  ASSERT_NE(vorher.find("type = \"K3\""), std::string::npos) << "a line in three pieces";
  ASSERT_NE(vorher.find("type = \"2F\""), std::string::npos);
  /* F12; Esc in the first dialog stops the run: every field is checked
  ** without its dialog and saved; the editor stays, Esc leaves it */
  editor(4, "key F12\nkey Esc\ndump nach\nkey Esc\n");
  EXPECT_EQ(datei("nach.txt").find("Feld-Attribute"), std::string::npos) << datei("nach.txt");
  EXPECT_EQ(dump(), vorher);
}

/* A complete save keeps exactly the fields it found: a field whose run was
** overwritten loses its record, the lines of a section beyond its count
** lose theirs, and a section without lines loses all of its records. */
TEST_F(Berichte, ACompleteSaveKeepsExactlyTheFieldsFound) {
  satz(1, "0D", 5, 3, "00300NNHNJIAJ");
  satz(1, "D1", 4, 0, "beyond the three data lines");
  satz(1, "0K", 1, 1, "00100NNHNJIAJ");
  editor(1, "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\ntype xxxxxx\nkey F12\nkey Esc\n"
            "key Esc\n");
  std::vector<std::string> typen;
  for (const std::string& s : saetze(1)) typen.push_back(s.substr(3, 6));
  EXPECT_EQ(typen, (std::vector<std::string>{"0D0115", "D10100", "D10200", "D10300", "RR0000"}));
  EXPECT_EQ(saetze(1)[0].substr(20, 5), "NAME$") << "the alphanumeric field stays, the numeric one went";
}

}  // namespace

namespace {

/* The report as the designer saves it is the report the generator
** generates: saved unchanged, the generated program is the same; a field
** typed and saved appears in it with its picture and its variable. */
TEST_F(Berichte, ASavedReportGeneratesTheSameProgram) {
  const std::string vorher = erzeugen();
  ASSERT_EQ(vorher.find("zolm-generate failed"), std::string::npos) << vorher;
  ASSERT_NE(vorher.find("__rep4"), std::string::npos);
  editor(4, "key F12\nkey Esc\nkey Esc\n");
  EXPECT_EQ(erzeugen(), vorher);

  const Punkt ok = knopf(dialog_dump(), "&OK");
  editor(5, "type Nr. $$$#\nkey F12\nkey Tab\ntype NR\n" + klick(ok));
  const std::string nachher = erzeugen();
  EXPECT_NE(nachher.find("\"D01Nr.     \""), std::string::npos) << "the line with its picture blanked";
  EXPECT_NE(nachher.find("NNHNJIAJD005       N000NNNN00$$$#"), std::string::npos) << nachher.substr(0, 4000);
}

}  // namespace

namespace {

/* Shift+F4 opens the dialog for the field at the cursor alone and saves
** that field; on no field it only rings the bell. A click on a field does
** the same for the clicked field. */
TEST_F(Berichte, TheFieldAtTheCursorAlone) {
  editor(1, "key Shift+F4\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Shift+F4\n"
            "dump dialog\nkey Tab\nkey Tab\nkey End\ntype X\nkey PgDn\ndump nach\nkey Esc\n");
  const std::string d = datei("dialog.txt");
  EXPECT_NE(d.find("Feld-Attribute"), std::string::npos) << d;
  EXPECT_NE(d.find("\"D=Dateifeld\" kind combobox"), std::string::npos);
  EXPECT_EQ(raster(d, 1)[2].substr(38), "Feldname   KDNR");
  EXPECT_NE(statuszeile(datei("nach.txt")).find("Spalte: 7\""), std::string::npos) << statuszeile(datei("nach.txt"));
  const std::vector<std::string> s = saetze(1);
  ASSERT_EQ(s.size(), 6u);
  EXPECT_EQ(s[0].substr(20, 5), "KDNRX") << "the field at the cursor";
  EXPECT_EQ(s[0].substr(9, 3), "001");
  EXPECT_EQ(s[1].substr(20, 5), "NAME$") << "the other field as it was";

  /* a click on the name field: its dialog */
  const std::string zeile_2 = raster(datei("nach.txt"), 0)[2];
  ASSERT_EQ(zeile_2.substr(14, 5), "&&&&&");
  editor(1, "dump a\nkey Esc\n");
  const std::string a = datei("a.txt");
  int wx = 0, wy = 0, ww = 0, wh = 0, cw = 0, ch = 0;
  std::sscanf(a.c_str() + a.find(" x "), " x %d y %d w %d h %d client %dx%d", &wx, &wy, &ww, &wh, &cw, &ch);
  int lh = 0;
  std::sscanf(a.c_str() + a.find("buttonbar height "), "buttonbar height %d", &lh);
  const int rand = (ww - cw) / 2;
  const int zellbreite = cw / 80, zellhoehe = (ch - lh) / 24;
  Punkt p{wx + rand + 16 * zellbreite + zellbreite / 2, wy + (wh - ch - rand) + lh + zellhoehe + zellhoehe / 2};
  editor(1, klick(p) + "dump klick\nkey Esc\nkey Esc\n");
  EXPECT_EQ(raster(datei("klick.txt"), 1)[2].substr(38), "Feldname   NAME$") << datei("klick.txt");
}

/* F10 in the dialog edits the macro of the field in the macro editor (the
** editor program told the macro, its start and that a designer calls):
** from another field it goes to the macro field first. */
std::string& editiert() {
  static std::string n;
  return n;
}
TEST_F(Berichte, F10EditsTheMacroInTheMacroEditor) {
  zshell::programm_eintragen("progfull", [] {
    const zedit::Editorprogramm& e = zedit::editorprogramm();
    if (e.designer == 1 && e.startzeile == 1 && e.suchmodus == 0) editiert() = e.macro_name;
    return 1;
  });
  editiert().clear();
  z().werte = zrep::Attributwerte{};
  z().werte.feld = "NR";
  z().werte.macro = "KUNDE.DATUM";
  z().erstes_zeichen = '#';
  z().feld_zeilenart = zrep::kDaten;
  z().dialog_zeile = 2;
  ASSERT_TRUE(win::automation::script_start_text("key F10\nkey End\ntype X\ndump zurueck\nkey Esc\nkey Esc\n"));
  zrep::dialog_aufrufen(z(), zrep::editor_modul());
  zrep::dialog_schliessen();
  EXPECT_EQ(editiert(), "KUNDE.DATUM");
  EXPECT_EQ(raster(datei("zurueck.txt"), 1)[7].substr(14, 12), "KUNDE.DATUMX") << "back in the macro field";
  EXPECT_EQ(z().macro_historie[1], "KUNDE.DATUM");
  EXPECT_EQ(z().abbruch, 1) << "Esc went to the kind field, the second one cancelled";
  zshell::programme_zuruecksetzen();
  zshell::module_anmelden();
}

}  // namespace

namespace {

/* Every key of the layout editor's bar shows its icon: each named icon is
** found, none stays an empty button. */
TEST_F(Berichte, EveryKeyOfTheBarHasItsIcon) {
  editor(1, "dump leiste\nkey Esc\n");
  const std::string d = datei("leiste.txt");
  const size_t leiste = d.find("buttonbar");
  ASSERT_NE(leiste, std::string::npos) << d;
  const char* const knoepfe[] = {"G_ERZEUG", "G_RIGHT",  "G_LEFT", "G_DRUCK", "G_F8",    "G_ROLLV",  "G_DUPZCH",
                                 "G_SAVE",   "G_LINIEN", "G_ATTR", "G_DUPZL", "G_ROLLR", "G_READWR", "G_SCHIEB"};
  for (const char* k : knoepfe) {
    EXPECT_NE(d.find("icon \"@" + std::string(k) + ".ICO\" flat", leiste), std::string::npos)
        << k << "\n" << d.substr(leiste, 1400);
  }
  EXPECT_EQ(d.find(" missing ", leiste), std::string::npos) << d.substr(leiste, 1400);
}

}  // namespace

namespace {

/* ================================================================ text file and file field */

std::vector<std::string> dateizeilen(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const std::string t = s.str();
  std::vector<std::string> v;
  for (size_t a = 0, e; (e = t.find("\r\n", a)) != std::string::npos; a = e + 2) v.push_back(t.substr(a, e - a));
  return v;
}

/* Report 1 (three data lines, two fields) written to a text file with
** Shift+F7: the header with the report's values, the separator and the
** data lines with their kinds, the fields. Read into report 3 (five head
** lines, thirteen data lines), the data lines pass the head section and
** its separator and land on the data lines with their fields; the head
** lines are cleared, the window shows the new text. Each call chooses its
** direction: the dialog proposes the one chosen last in the workbench's run. */
TEST_F(Berichte, ATextFileCarriesTheLayoutIntoAnotherReport) {
  const std::string pfad = bib + "/bericht1.txt";
  editor(1, "key Shift+F7\nkey Space\nkey Enter\ntype " + pfad + "\nkey Enter\nkey Esc\n");
  const std::vector<std::string> d = dateizeilen(pfad);
  ASSERT_EQ(d.size(), 1u + 4u + 1u + 2u) << pfad;
  EXPECT_EQ(d[0], "ZOLM4;60;80;0;3;0;0;0;,");
  EXPECT_EQ(d[1], "0" + wiederholt("=====Daten", 80));
  EXPECT_EQ(d[2], "2" + rtest::zeile({{1, "Kunde ######  &&&&&&&&&&&&&&&&&&&&"}}, 80));
  EXPECT_EQ(d[4], "2" + std::string(80, ' '));
  EXPECT_EQ(d[5], "2");
  EXPECT_EQ(d[6].substr(0, 33), "02007KUNDEN  KDNR                ");
  EXPECT_EQ(d[7].substr(0, 33), "02015KUNDEN  NAME$               ");
  EXPECT_EQ(d[7].size(), 205u);

  editor(3, "type Kopf\nkey Shift+F7\nkey Down\nkey Space\nkey Enter\ntype " + pfad +
                "\nkey Enter\ndump gelesen\nkey Esc\nkey N\n");
  EXPECT_EQ(zrep::zeile(z(), 2), std::string(80, ' ')) << "the head lines are cleared";
  EXPECT_EQ(zrep::zeile(z(), 7), wiederholt("=====Daten", 80)) << "separators stay";
  EXPECT_EQ(zrep::zeile(z(), 8).substr(0, 35), "Kunde ######  &&&&&&&&&&&&&&&&&&&& ");
  EXPECT_EQ(raster(datei("gelesen.txt"), 0)[8], "Kunde ######  &&&&&&&&&&&&&&&&&&&&");
  ASSERT_EQ(z().feldanzahl, 2);
  EXPECT_EQ(zrep::feld(z(), 1).substr(0, 17), "08007KUNDEN  KDNR");
  EXPECT_EQ(zrep::feld(z(), 2).substr(0, 18), "08015KUNDEN  NAME$");
}

/* F2 places a field of a file description at the cursor: its picture,
** with the decimal point of the report's program, and an entry of kind
** "D" with the file and field name, length and decimals. */
TEST_F(Berichte, F2PlacesAFileFieldAtTheCursor) {
  zmask::masken_zustand().dezimalpunkt = ".";
  editor(1, "key Down\nkey Right\nkey F2\nkey Enter\nkey Down\nkey Enter\ndump feld\nkey Esc\nkey N\n");
  EXPECT_EQ(zrep::zeile(z(), 3).substr(0, 7), " $$#,# ");
  EXPECT_EQ(raster(datei("feld.txt"), 0)[3], " $$#,#");
  ASSERT_EQ(z().feldanzahl, 3);
  const std::string& e = zrep::feld(z(), 3);
  EXPECT_EQ(e.substr(0, 13), "03002ARTIKEL ");
  EXPECT_EQ(win::oem_to_utf8(zshell::ohne_blanks_hinten(e.substr(13, 20))), "GRÖSSE");
  EXPECT_EQ(e.substr(33, 9), "00501DN00");
}

}  // namespace
