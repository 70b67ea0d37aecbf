/*
** The module progmsk3 in this process on the headless display: its dialogs
** driven by automation scripts over a mask of a program description that
** zolm-load made from the text fixtures, checked on dumps of the screen,
** on the designer's state and on the libraries the module wrote.
*/
#include <gtest/gtest.h>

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
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/maskensaetze.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", [] {
    endmenue = 1;
    return 1;
  });
  /* a script that runs out asks for the end of the program: the test that
  ** let it happen fails instead of the process ending */
  programm_eintragen("progende", [] {
    ADD_FAILURE() << "the script ran out and the program end was asked for";
    endmenue = 1;
    return 1;
  });
  zmask::designer_anmelden();
  zappgen::generatoren_anmelden();
}
}  // namespace zshell

namespace {

using werkbank_test::datei;
using werkbank_test::kastentext;

#define OEM_UTF8(t) std::string(t)

std::string fixture(const std::string& name) { return std::string(APPGEN_TESTDATA) + "/" + name; }

class Progmsk3Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { werkbank_test::einmal_starten("zolm_progmsk3_test"); }

  void SetUp() override {
    zolm::clear_queues();
    endmenue = 0;
    hilf_frei = 0;
    ordner = werkbank_test::ordner() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(ordner);
    for (const char* f : {"dateien.txt", "stamm.txt", "programm.txt", "macros.txt"}) {
      win::SpawnOptions o;
      const int pid = win::spawn_process({ZOLM_LOAD, "--dir", ordner, "--replace", fixture(f)}, o);
      int code = -1;
      ASSERT_EQ(win::wait_process(pid, 60000, &code), 1);
      ASSERT_EQ(code, 0) << f;
    }
    zshell::parameter(zshell::par::arbeitsverzeichnis) = ordner + "/";
    zappgen::wahl_vergessen();
    ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMDLIB, *zdesc::library_def(zdesc::kZOLMDLIB), ordner).ok());
    oeffnen("artikel");
  }
  void TearDown() override {
    while (wtiefe > 0) __wclose(1);
    zdesc::lib_close(zdesc::kZOLMPRGM);
    zdesc::lib_close(zdesc::kZOLMDLIB);
  }

  void oeffnen(const std::string& programm) {
    zdesc::lib_close(zdesc::kZOLMPRGM);
    zdesc::OpenOptions oo;
    oo.physical = programm;
    ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMPRGM, *zdesc::library_def(zdesc::kZOLMPRGM), ordner, oo).ok());
    zshell::zustand(zshell::zst::programm) = zshell::gross(programm);
  }

  /* Mask nr as the designer holds it, empty. */
  static void maske(int nr) {
    zmask::Maskenzustand& z = zmask::masken_zustand();
    z = zmask::Maskenzustand{};
    z.maskennr = nr;
    std::string ue;
    bool da = false;
    zdesc::prog_read(zdesc::kZOLMPRGM, nr, "UE", 0, 0, &ue, &da);
    const zdesc::MaskHeader h = zdesc::ue_parse(ue);
    z.masken_hoehe = std::atoi(h.rows.c_str());
    z.masken_breite = std::atoi(h.columns.c_str());
    z.fenstermaske = std::string(1, h.window);
    z.masken_titel = h.heading;
    zmask::masse_setzen(z);
    for (int i = 0; i <= zmask::kZeilenFeld; ++i) z.maskenzeile[i] = std::string(static_cast<size_t>(z.spaltenzahl), ' ');
  }

  /* progmsk3 with the function code under the script. */
  static void starten(int code, const std::string& skript) {
    zmask::masken_zustand().unterfunktion = code;
    ASSERT_TRUE(win::automation::script_start_text(skript)) << win::automation::script_error();
    zshell::programm_starten("progmsk3");
  }

  std::string ordner;
};

/* n presses of Del (script lines). */
std::string loeschen(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "key Del\n";
  return s;
}

/* The texts of the message boxes a dump shows (levels above the dialogs). */
std::string box(const std::string& name) { return kastentext(name); }

/* Kind 2 with the selection button on the empty mask 3: file name, OK, in
** the selection dialog all fields and OK; the mask gets its fields and
** buttons, the program its "MM" record and its macros, and no "SV" record. */
TEST_F(Progmsk3Test, MasterDataProgramThroughTheDialogs) {
  maske(3);
  starten(13, "snap stamm\ntype ARTIKEL\nkey Enter\ndump auswahl\nkey Alt+f\nsnap auswahl\nkey Alt+o\n");
  const std::string d = datei("auswahl.txt");
  EXPECT_NE(d.find(OEM_UTF8("Stammdaten-Dateifelder für Auswahl (SELECT) festlegen")), std::string::npos);
  EXPECT_NE(d.find("kind listbox"), std::string::npos);
  const zmask::Maskenzustand& z = zmask::masken_zustand();
  EXPECT_EQ(z.maskenzeile[3].substr(0, 16), "Artnr &&&&&&&&&&");
  EXPECT_EQ(z.feldanzahl, 8);
  EXPECT_EQ(z.unterfunktion, 13);
  EXPECT_EQ(z.stammdaten_datei, "");
  std::string mm, sv;
  zdesc::prog_value(zdesc::kZOLMPRGM, 3, "MM", &mm);
  zdesc::prog_value(zdesc::kZOLMPRGM, 3, "SV", &sv);
  EXPECT_EQ(mm, "ARTIKEL.M3");
  EXPECT_EQ(sv, "");
  EXPECT_EQ(wtiefe, 0);
}

/* Kind 2 on a mask that holds text: the message, nothing generated; kind 1
** on it writes the "SV" record naming the file and places nothing. */
TEST_F(Progmsk3Test, MaskNotEmpty) {
  maske(3);
  zmask::masken_zustand().maskenzeile[5].replace(0, 4, "Text");
  starten(13, "type ARTIKEL\nkey Enter\ndump voll\nkey Enter\nkey Alt+a\n");
  EXPECT_NE(box("voll.txt").find("Die Stammdatenmaske kann nur erzeugt werden, wenn die Maske vollkommen leer ist."),
            std::string::npos);
  std::string mm, sv;
  zdesc::prog_value(zdesc::kZOLMPRGM, 3, "MM", &mm);
  EXPECT_EQ(mm, "");
  EXPECT_EQ(zmask::masken_zustand().feldanzahl, 0);

  maske(3);
  zmask::masken_zustand().maskenzeile[5].replace(0, 4, "Text");
  starten(13, "type ARTIKEL\nkey Alt+m\nkey Alt+o\n");
  zdesc::prog_value(zdesc::kZOLMPRGM, 3, "SV", &sv);
  EXPECT_EQ(sv, "ARTIKEL");
  EXPECT_EQ(zmask::masken_zustand().feldanzahl, 0);

  /* a mask of 6 rows is too low for kind 2 (the mask has its "SV" record
  ** now: the dialog opens with kind 1, all switches off): the message, and
  ** the dialog stays */
  zappgen::wahl_vergessen();
  maske(3);
  zmask::masken_zustand().masken_hoehe = 6;
  zmask::masse_setzen(zmask::masken_zustand());
  starten(13, "type ARTIKEL\nkey Alt+b\nkey Alt+o\ndump niedrig\nkey Enter\ndump offen\nkey Alt+a\n");
  EXPECT_NE(box("niedrig.txt").find(OEM_UTF8("Diese Maske enthält zuwenig Zeilen für die Erzeugung einer Stammdatenverwaltung")),
            std::string::npos)
      << box("niedrig.txt");
  EXPECT_NE(datei("offen.txt").find("Erzeugen Stammdaten-Maske"), std::string::npos);
  EXPECT_EQ(zmask::masken_zustand().feldanzahl, 0);
}

/* The menu macro of KUND's mask 1 after the question: "&SAA - Menue"
** writes the menu bar and its CASE macro and names the first in the mask's
** "MA" record. */
TEST_F(Progmsk3Test, MenuMacroThroughTheDialog) {
  oeffnen("kund");
  maske(1);
  starten(12, "dump frage\nkey Alt+j\nsnap menue\nkey Alt+s\n");
  EXPECT_NE(box("frage.txt").find("Menue-Macro erzeugen ?"), std::string::npos);
  std::string ma;
  zdesc::prog_value(zdesc::kZOLMPRGM, 1, "MA", &ma);
  EXPECT_EQ(ma, "KUND.MENUE.SAA");
  zdesc::MacroLibrary bib;
  zdesc::MacroOptions o;
  o.dir_file = 190;
  o.lock_file = 191;
  ASSERT_TRUE(zdesc::macrolib_open(bib, ordner, o).ok());
  std::vector<std::string> zeilen;
  zdesc::MacroError err;
  ASSERT_EQ(zdesc::macro_read(bib, "KUND.MENUE.SAA", &zeilen, &err), 0);
  ASSERT_FALSE(zeilen.empty());
  EXPECT_EQ(zeilen[0].substr(0, zeilen[0].find_last_not_of(' ') + 1),
            "H%=GR_ADDMENUE(\"1\",\"&Kunden\",\"\",KUND.MENUE.SAA.KEY)");
  zeilen.clear();
  EXPECT_EQ(zdesc::macro_read(bib, "KUND.MENUE.SAA.KEY", &zeilen, &err), 0);
  EXPECT_FALSE(zeilen.empty());
  zdesc::macrolib_close(bib);
  EXPECT_EQ(wtiefe, 0);
}

/* "Rollbereich / Feldreihenfolge": a to row whose text differs is refused
** with its message; rows that repeat a field are taken. */
TEST_F(Progmsk3Test, ScrollAreaDialog) {
  maske(3);
  zmask::Maskenzustand& z = zmask::masken_zustand();
  for (int r = 5; r <= 7; ++r) z.maskenzeile[r].replace(0, 8, "Pos &&&&");
  starten(15, "key Enter\ntype 5\nkey Enter\ntype 8\nkey Enter\ndump rollen\nkey Enter\nkey Backspace\ntype 7\nkey Enter\nkey Alt+o\n");
  EXPECT_NE(box("rollen.txt").find(OEM_UTF8("Zeilen im Rollbereich müssen identisch sein.")), std::string::npos)
      << box("rollen.txt");
  EXPECT_EQ(z.roll_bestaetigt, 1);
  EXPECT_EQ(z.roll_erste, 5);
  EXPECT_EQ(z.roll_letzte, 7);
  while (wtiefe > 0) __wclose(1);
}

/* "Macro für Maskenverarbeitung": a name with a character the macro
** library refuses is kept back with the message; a sound one is taken. */
TEST_F(Progmsk3Test, ProcessingMacroDialog) {
  maske(3);
  zmask::Maskenzustand& z = zmask::masken_zustand();
  starten(25, "type KUND-START\nkey Enter\ndump name\nkey Enter\nkey Esc\n");
  EXPECT_NE(box("name.txt").find(OEM_UTF8("Unzulässiges Zeichen in Macroname")), std::string::npos);
  EXPECT_EQ(z.macro_geaendert, 0);
  while (wtiefe > 0) __wclose(1);
  starten(25, "type KUND.START\nkey Enter\n");
  EXPECT_EQ(z.macro_geaendert, 1);
  EXPECT_EQ(z.maskenmacro.substr(0, 10), "KUND.START");
  while (wtiefe > 0) __wclose(1);
}

/* "Zweistufige Dateiverwaltung": a subordinate key without a running number
** is refused with the long message, a number of positions above what the
** running number holds with its maximum; cancelled, nothing is generated. */
TEST_F(Progmsk3Test, TwoLevelDialogChecks) {
  maske(3);
  starten(13, "type AUFTRAG\nkey Alt+z\nkey Alt+o\ntype POSOHNE\nkey Enter\ndump aufbau\nkey Enter\nkey Alt+a\nkey Alt+a\n");
  maske(3);
  starten(13, "type AUFTRAG\nkey Alt+z\nkey Alt+o\ntype AUFPOS\nkey Enter\nkey Enter\nsnap zweistufig\ntype 100\nkey Enter\ndump anzahl\n"
              "key Enter\nkey Alt+a\nkey Alt+a\n");
  EXPECT_NE(box("aufbau.txt").find(OEM_UTF8("muß den gleichen Aufbau haben")), std::string::npos) << box("aufbau.txt");
  EXPECT_NE(box("anzahl.txt").find(OEM_UTF8("hat die Feldlänge 2. Es können also nur maximal 99 Positionen")),
            std::string::npos)
      << box("anzahl.txt");
  EXPECT_EQ(zmask::masken_zustand().feldanzahl, 0);
  EXPECT_EQ(wtiefe, 0);
}

/* The lists of the selection dialog: Enter on a field of the file's list
** (list code 4) moves it to the shown fields with its heading; Enter on the
** heading opens "Ändern Feldüberschrift", whose answer replaces it; the
** generated selection shows the changed heading. A mask with report
** settings never opens the dialog. */
TEST_F(Progmsk3Test, SelectionListsAndHeadings) {
  maske(3);
  starten(13, "type ARTIKEL\nkey Enter\nkey Enter\nkey Enter\ndump listen\nkey Tab\nkey Enter\ndump kopf\n"
              "key Home\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\ntype Nummer\nkey Enter\ndump geaendert\nkey Alt+o\n");
  const std::string listen = datei("listen.txt");
  EXPECT_NE(listen.find("items 4 selected 0 \"BEZEICHNUNG\""), std::string::npos) << listen;
  EXPECT_NE(listen.find("items 1 selected 0 \"ARTNR\""), std::string::npos) << listen;
  EXPECT_NE(listen.find("items 1 selected 0 \"Artnr\""), std::string::npos) << listen;
  EXPECT_NE(datei("kopf.txt").find(OEM_UTF8("Ändern Feldüberschrift")), std::string::npos);
  EXPECT_NE(datei("geaendert.txt").find("items 1 selected 0 \"Nummer\""), std::string::npos) << datei("geaendert.txt");
  zdesc::MacroLibrary bib;
  zdesc::MacroOptions o;
  o.dir_file = 190;
  o.lock_file = 191;
  ASSERT_TRUE(zdesc::macrolib_open(bib, ordner, o).ok());
  std::vector<std::string> zeilen;
  zdesc::MacroError err;
  ASSERT_EQ(zdesc::macro_read(bib, "ARTIKEL.M3.SELECT", &zeilen, &err), 0);
  zdesc::macrolib_close(bib);
  bool gefunden = false;
  for (const std::string& z : zeilen) gefunden |= z.rfind("SEL_UEB$ = \";Nummer\"", 0) == 0;
  EXPECT_TRUE(gefunden);

  maske(3);
  std::string rp = zdesc::prog_record(3, "RP", 0, 0);
  zdesc::prog_set_data(rp, "ARTIKEL");
  ASSERT_TRUE(zdesc::prog_write(zdesc::kZOLMPRGM, rp).ok());
  starten(13, "dump report\nkey Enter\n");
  EXPECT_NE(box("report.txt").find(OEM_UTF8("Report-Modus muß zuerst zurückgesetzt werden.")), std::string::npos);
  EXPECT_EQ(zmask::masken_zustand().unterfunktion, 0);
  EXPECT_EQ(wtiefe, 0);
}

/* "&Abbrechen" in the selection dialog brings the master-data dialog back
** with its choices; cancelled there, nothing is generated. */
TEST_F(Progmsk3Test, CancelledSubDialogKeepsTheMasterDialog) {
  maske(3);
  starten(13, "type ARTIKEL\nkey Enter\nkey Alt+a\ndump zurueck\nkey Alt+a\n");
  const std::string d = datei("zurueck.txt");
  EXPECT_NE(d.find("Erzeugen Stammdaten-Maske"), std::string::npos);
  EXPECT_EQ(d.find(OEM_UTF8("Auswahl (SELECT) festlegen")), std::string::npos);
  EXPECT_EQ(zmask::masken_zustand().feldanzahl, 0);
  std::string mm;
  zdesc::prog_value(zdesc::kZOLMPRGM, 3, "MM", &mm);
  EXPECT_EQ(mm, "");
  EXPECT_EQ(wtiefe, 0);
}

/* The whole way through the character-mode designer: F7 ("Stammdaten-
** Maske") generates the program on the empty mask 3, F12 ("Ende
** Maskeneingabe") checks and saves it (the scroll-area dialog confirmed),
** Esc leaves; the program description holds the generated rows and fields. */
TEST_F(Progmsk3Test, DesignerSavesTheGeneratedMask) {
  maske(3);
  zmask::masken_zustand().dezimalpunkt = ",";
  ASSERT_TRUE(win::automation::script_start_text(
      "key F7\ntype LAGER\nkey Enter\nkey Alt+f\nkey Alt+o\ndump designer\nkey F12\ndump pruefen\nkey Alt+o\n"
      "key F11\n"))
      << win::automation::script_error();
  zshell::programm_starten("progmask");
  const std::string d = datei("designer.txt");
  EXPECT_NE(d.find("&&&&&&&&&&"), std::string::npos) << d;
  std::vector<std::string> saetze;
  ASSERT_TRUE(zmask::maskensaetze_lesen(3, {"AT", "BS", "MM"}, &saetze).ok());
  int at = 0, bs = 0, mm = 0;
  for (const std::string& r : saetze) {
    const std::string typ = r.substr(3, 2);
    at += typ == "AT";
    bs += typ == "BS";
    mm += typ == "MM";
  }
  EXPECT_EQ(at, 6) << datei("pruefen.txt");
  EXPECT_EQ(bs, 4);
  std::string mmtext;
  zdesc::prog_value(zdesc::kZOLMPRGM, 3, "MM", &mmtext);
  EXPECT_EQ(mmtext, "ARTIKEL.M3"); /* the program's name and the mask number */
  while (wtiefe > 0) __wclose(1);
}

/* F2 in the file name lists the described files and a choice fills the
** field; the name then heads the data-file history, which F7 lists; an
** unknown file keeps the cursor in the field with its message. */
TEST_F(Progmsk3Test, FileSelectionAndHistory) {
  maske(3);
  for (int i = 1; i <= zshell::kListen; ++i) zshell::zustand(static_cast<zshell::zst::Zeile>(zshell::zst::letzte_dateien + i - 1)).clear();
  starten(13, "key F2\ndump liste\nkey Enter\ndump gewaehlt\nkey Alt+a\n");
  EXPECT_NE(datei("liste.txt").find("AUFPOS"), std::string::npos);
  EXPECT_NE(datei("gewaehlt.txt").find("ARTIKEL"), std::string::npos) << datei("gewaehlt.txt");
  maske(3);
  starten(13, "type UNBEKANNT\nkey Enter\ndump unbekannt\nkey Enter\nkey Home\n" + loeschen(8) +
                  "type ARTIKEL\nkey Tab\nkey Up\nkey F7\ndump historie\nkey Esc\nkey Alt+a\n");
  EXPECT_NE(box("unbekannt.txt").find("Datei-Beschreibung nicht vorhanden"), std::string::npos) << box("unbekannt.txt");
  EXPECT_NE(datei("historie.txt").find("Dateien (Historie)"), std::string::npos) << datei("historie.txt");
  EXPECT_EQ(zshell::zustand(zshell::zst::letzte_dateien), "ARTIKEL ");
  EXPECT_EQ(wtiefe, 0);
}

}  // namespace
