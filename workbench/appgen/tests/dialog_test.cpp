/*
** The module progmsk3 in this process on the headless display: its dialogs
** driven by automation scripts over a mask of a program description that
** zolm-load made from the text fixtures, checked on dumps of the screen,
** on the designer's state and on the libraries the module wrote.
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "testsupport/deadline.h"
#include "workbench/appgen/generator.h"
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
      ASSERT_EQ(win::wait_process(pid, zolm_test::deadline_ms(60000), &code), 1);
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
  /* a notice with OK, as for a mask that is not empty, not an error box */
  EXPECT_EQ(datei("niedrig.txt").find("title \"Fehler\""), std::string::npos) << datei("niedrig.txt");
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

/* A name refused for a bad character brings the input back to its field
** with the cursor on that character: Del there and the right character
** typed mend the name, which every dialog then takes. Cases: the data file
** of the master-data dialog left by Enter and by "&OK" (a bad first
** character and one inside), the subordinate file of two-level
** maintenance, and the processing macro. */
TEST_F(Progmsk3Test, RefusedNameIsMendedAtItsBadCharacter) {
  const std::string mende = "key Enter\nkey Del\n";
  /* Enter with the cursor at the end: Enter may clear the field from the
  ** cursor on (a setting of the workbench). A taken file name opens the
  ** selection dialog: both dialogs cancelled. */
  const std::string weiter = "\nkey End\nkey Enter\nkey Alt+a\nkey Alt+a\n";
  struct Fall {
    const char* name;
    int code;
    std::string skript;
  };
  const Fall faelle[] = {
      {"file, Enter, inside", 13, "type ART$KEL\nkey Enter\n" + mende + "type I" + weiter},
      {"file, Enter, first", 13, "type 1RTIKEL\nkey Enter\n" + mende + "type A" + weiter},
      {"file, OK", 13, "type ARTI-EL\nkey Alt+o\n" + mende + "type K" + weiter},
      {"subordinate file", 13,
       "type AUFTRAG\nkey Alt+z\nkey Alt+o\ntype AUF$OS\nkey Enter\n" + mende +
           "type P\nkey End\nkey Enter\nkey Enter\ntype 100\nkey Enter\ndump unter_anzahl\nkey Enter\nkey Alt+a\nkey Alt+a\n"},
      {"processing macro", 25, "type KUND-START\nkey Enter\n" + mende + "type .\nkey End\nkey Enter\n"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    for (int i = 1; i <= 20; ++i) zshell::datei_historie(i).clear();
    maske(3);
    zmask::Maskenzustand& z = zmask::masken_zustand();
    starten(f.code, f.skript);
    while (wtiefe > 0) __wclose(1);
    if (f.code == 25) {
      EXPECT_EQ(z.macro_geaendert, 1);
      EXPECT_EQ(z.maskenmacro.substr(0, 11), "KUND.START ");
    } else if (std::string(f.name) == "subordinate file") {
      /* the positions check measures the running number of AUFPOS's key */
      EXPECT_NE(box("unter_anzahl.txt").find(OEM_UTF8("hat die Feldlänge 2")), std::string::npos)
          << box("unter_anzahl.txt");
    } else {
      EXPECT_EQ(zshell::datei_historie(1).substr(0, 8), "ARTIKEL ");
    }
    EXPECT_EQ(z.feldanzahl, 0);
  }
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
  /* the history stands in the middle of the screen, its entries as they are */
  EXPECT_NE(datei("historie.txt").find("title \"Dateien (Historie)\" row 10 column 35 rows 1 columns 10"),
            std::string::npos)
      << datei("historie.txt");
  EXPECT_NE(datei("historie.txt").find("  |ARTIKEL   |"), std::string::npos) << datei("historie.txt");
  EXPECT_EQ(zshell::zustand(zshell::zst::letzte_dateien), "ARTIKEL ");
  EXPECT_EQ(wtiefe, 0);
}

}  // namespace

/* progstrp on the empty mask 3 of KUNDEN: file KUNDE, key 0, report 40,
** heading, all fields, OK; the mask gets the from/to block, the output
** file, the preview box and the print button, the program the settings
** and report records. A report number held by a dialog is refused in the
** dialog with its message. */
class ProgstrpTest : public Progmsk3Test {
 protected:
  void SetUp() override {
    Progmsk3Test::SetUp();
    ordner += "/kunden";
    std::filesystem::create_directories(ordner);
    for (const char* f : {"report_dateien.txt", "report_programm.txt"}) {
      win::SpawnOptions o;
      const int pid = win::spawn_process({ZOLM_LOAD, "--dir", ordner, "--replace", fixture(f)}, o);
      int code = -1;
      ASSERT_EQ(win::wait_process(pid, zolm_test::deadline_ms(60000), &code), 1);
      ASSERT_EQ(code, 0) << f;
    }
    zshell::parameter(zshell::par::arbeitsverzeichnis) = ordner + "/";
    zdesc::lib_close(zdesc::kZOLMDLIB);
    ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMDLIB, *zdesc::library_def(zdesc::kZOLMDLIB), ordner).ok());
    oeffnen("kunden");
  }
  /* Report 40 "Kundenliste" of KUNDE, breite characters wide, with one
  ** field generated for mask 3, the mask then given to the dialog again. */
  static void kundenliste(int breite = 80) {
    maske(3);
    zappgen::Reportwahl w;
    w.datei = "KUNDE";
    w.nummer = 40;
    w.breite = breite;
    w.ueberschrift = "Kundenliste";
    w.felder = {zappgen::Druckfeld{1, "KDNR", "N", "N", "Kdnr"}};
    zappgen::Ziel ziel;
    ziel.programm = "KUNDEN";
    ASSERT_EQ(zappgen::standardreport_erzeugen(zmask::masken_zustand(), w, ziel).meldung, "");
    maske(3);
  }
  static void progstrp(const std::string& skript) {
    zmask::masken_zustand().unterfunktion = 14;
    ASSERT_TRUE(win::automation::script_start_text(skript)) << win::automation::script_error();
    zshell::programm_starten("progstrp");
  }
};

/* F7 on the file name lists the workbench's file history; DEL there asks
** before it takes the entry under the cursor out, and the list opens
** again without it. */
TEST_F(ProgstrpTest, DelTakesAnEntryOutOfTheFileHistory) {
  maske(3);
  const auto eintrag = [](int i) -> std::string& { return zshell::datei_historie(i); };
  for (int i = 1; i <= zshell::kListen; ++i) eintrag(i).clear();
  const char* const namen[] = {"KUNDE", "ARTIKEL", "AUFPOS"};
  for (int i = 1; i <= 3; ++i) eintrag(i) = namen[i - 1];
  progstrp("key F7\ndump liste\nkey Down\nkey Del\ndump frage\nkey Enter\ndump wieder\nkey Esc\nkey Esc\n");
  EXPECT_NE(datei("liste.txt").find("|ARTIKEL   |"), std::string::npos) << datei("liste.txt");
  EXPECT_NE(box("frage.txt").find(OEM_UTF8("Eintrag 'ARTIKEL' aus Liste löschen ?")), std::string::npos)
      << datei("frage.txt");
  EXPECT_NE(datei("wieder.txt").find("Dateien (Historie)"), std::string::npos) << datei("wieder.txt");
  EXPECT_EQ(datei("wieder.txt").find("ARTIKEL"), std::string::npos) << datei("wieder.txt");
  EXPECT_EQ(zshell::ohne_blanks(eintrag(1)), "KUNDE");
  EXPECT_EQ(zshell::ohne_blanks(eintrag(2)), "AUFPOS");
  EXPECT_EQ(zshell::ohne_blanks(eintrag(3)), "");
  EXPECT_EQ(wtiefe, 0);
}

TEST_F(ProgstrpTest, StandardReportThroughTheDialog) {
  maske(3);
  progstrp("snap report\ntype KUNDE\nkey Enter\nkey Enter\ntype 50\nkey Enter\ndump dialognummer\nkey Enter\n"
           "type 40\nkey Enter\nkey Enter\nkey Enter\ntype Kundenliste\nkey Enter\nkey Space\ndump fertig\n"
           "snap fertig\nkey Alt+o\ndump druckfelder\nkey F12\n");
  EXPECT_NE(datei("druckfelder.txt").find("Druck-Felder (RETURN=aktuelle Zeile bearbeiten, F12=Speichern, ESC=Abbruch)"),
            std::string::npos)
      << datei("druckfelder.txt");
  EXPECT_NE(datei("dialognummer.txt").find(OEM_UTF8("Die Nummer 50 ist bereits für einen Dialog vergeben.")),
            std::string::npos)
      << datei("dialognummer.txt");
  const zmask::Maskenzustand& z = zmask::masken_zustand();
  EXPECT_EQ(zshell::ohne_blanks_hinten(z.maskenzeile[3]), "Von Kdnr  $$$$$#") << datei("fertig.txt");
  EXPECT_EQ(zshell::ohne_blanks_hinten(z.maskenzeile[5]), "Bis Kdnr  $$$$$#");
  EXPECT_EQ(z.feldanzahl, 5);
  EXPECT_EQ(z.report_datei, "KUNDE");
  std::string rr;
  ASSERT_TRUE(zdesc::prog_value(zdesc::kZOLMPRGM, 40, "RR", &rr).ok());
  EXPECT_EQ(rr.substr(0, 13), "60080KUNDE   ");
  std::string rp;
  ASSERT_TRUE(zdesc::prog_value(zdesc::kZOLMPRGM, 3, "RP", &rp).ok());
  EXPECT_EQ(rp, "KUNDE   0040");
  std::string dk;
  bool da = false;
  zdesc::prog_read(zdesc::kZOLMPRGM, 50, "DK", 1, 0, &dk, &da);
  EXPECT_TRUE(da);
}

/* The print field list edited by keys: Del on KDNR's line asks "Zeile
** löschen ? ", where Esc keeps the line and Ja clears it; RETURN on
** UMSATZ's line walks through the field, "Summe drucken ? " (Ja), the group
** change (a new page) and a heading of its own; a field that another line
** holds is refused with that line's number; F12 saves, and the report
** prints NAME$ first, sums UMSATZ and heads it with the new heading. */
TEST_F(ProgstrpTest, PrintFieldListEditedByKeys) {
  maske(3);
  progstrp("type KUNDE\nkey Enter\nkey Enter\ntype 40\nkey Enter\nkey Enter\nkey Enter\ntype Kundenliste\n"
           "key Enter\nkey Space\nkey Alt+o\nsnap liste\nkey Del\ndump frage\nkey Esc\ndump behalten\nkey Del\n"
           "key Enter\ndump geloescht\nkey Down\nkey Down\nkey Enter\ndump feldwahl\nkey Enter\ndump summe\n"
           "key Up\nkey Enter\ndump gruppe\nkey Down\nkey Down\nkey Enter\ndump ueberschrift\nkey Esc\ndump zurueck\nkey Enter\n" +
           loeschen(40) + "type Umsatz gesamt\nkey Enter\ndump gespeichert\nsnap gespeichert\nkey Up\nkey Enter\nkey Down\n"
           "key Enter\ndump doppelt\nkey Enter\nkey Esc\ndump unveraendert\nkey F12\n");
  EXPECT_NE(box("doppelt.txt").find(OEM_UTF8("Feldname ist bereits ausgewählt in Zeile 3")), std::string::npos)
      << datei("doppelt.txt");
  EXPECT_NE(datei("unveraendert.txt").find("NAME$"), std::string::npos) << datei("unveraendert.txt");
  EXPECT_NE(box("frage.txt").find(OEM_UTF8("Zeile löschen ?")), std::string::npos) << datei("frage.txt");
  EXPECT_NE(datei("behalten.txt").find("KDNR"), std::string::npos) << datei("behalten.txt");
  EXPECT_EQ(datei("geloescht.txt").find("KDNR"), std::string::npos) << datei("geloescht.txt");
  EXPECT_NE(datei("summe.txt").find("Summe drucken ?"), std::string::npos) << datei("summe.txt");
  EXPECT_NE(datei("gruppe.txt").find("Gruppenwechsel ?"), std::string::npos) << datei("gruppe.txt");
  EXPECT_NE(datei("zurueck.txt").find("Gruppenwechsel ?"), std::string::npos) << "Esc on the heading goes back";
  EXPECT_NE(datei("gespeichert.txt").find("Umsatz gesamt"), std::string::npos) << datei("gespeichert.txt");
  const auto feld = [](const std::string& typ, int sub, int zeile) {
    std::string satz;
    bool da = false;
    zdesc::prog_read(zdesc::kZOLMPRGM, 40, typ, sub, zeile, &satz, &da);
    return da ? zshell::ohne_blanks_hinten(zdesc::get(*zdesc::library_def(zdesc::kZOLMPRGM), satz, "field"))
              : std::string("(fehlt)");
  };
  EXPECT_EQ(feld("0D", 1, 1), "NAME$");
  std::string rp;
  bool da = false;
  zdesc::prog_read(zdesc::kZOLMPRGM, 3, "RP", 0, 5, &rp, &da);
  EXPECT_EQ(zdesc::prog_data(rp).substr(0, 3), "003") << "UMSATZ summed";
  zdesc::prog_read(zdesc::kZOLMPRGM, 3, "RP", 0, 6, &rp, &da);
  EXPECT_EQ(zdesc::prog_data(rp).substr(0, 3), "003") << "a new page on its change";
  zdesc::prog_read(zdesc::kZOLMPRGM, 3, "RP", 10, 3, &rp, &da);
  EXPECT_EQ(zshell::ohne_blanks_hinten(zdesc::prog_data(rp)), "Umsatz gesamt");
}

/* F2 on the report number lists the program's reports; Del or F5 deletes
** the one under the cursor after two questions, every record of its
** number with it, and the list, opened again, finds none left. */
TEST_F(ProgstrpTest, ReportListDeletesAReport) {
  for (const char* taste : {"Del", "F5"}) {
    SCOPED_TRACE(taste);
    ASSERT_NO_FATAL_FAILURE(kundenliste());
    progstrp("key Enter\nkey Enter\nkey F2\ndump liste\nkey " + std::string(taste) +
             "\ndump frage1\nkey Enter\ndump frage2\nkey Enter\ndump keine\nkey Enter\nkey Esc\n");
    const std::string liste = datei("liste.txt");
    EXPECT_NE(liste.find("Reports"), std::string::npos) << liste;
    EXPECT_NE(liste.find("KUNDE"), std::string::npos) << liste;
    EXPECT_NE(datei("frage1.txt").find(OEM_UTF8("Soll der Report Nr. 40 gelöscht werden ?")), std::string::npos)
        << datei("frage1.txt");
    EXPECT_NE(datei("frage2.txt").find(OEM_UTF8("Soll der Report Nr. 40 wirklich gelöscht werden ?")),
              std::string::npos);
    EXPECT_NE(datei("keine.txt").find(OEM_UTF8("Das Programm KUNDEN enthält keine Reports.")), std::string::npos)
        << datei("keine.txt");
    for (const char* typ : {"RR", "K1", "D1"}) {
      std::string satz;
      bool da = true;
      zdesc::prog_read(zdesc::kZOLMPRGM, 40, typ, typ[0] == 'R' ? 0 : 1, 0, &satz, &da);
      EXPECT_FALSE(da) << typ;
    }
  }
}

/* The dialog starts from the mask's settings; a file name left blank
** deletes them and ends the dialog, the report itself stays. */
TEST_F(ProgstrpTest, BlankFileNameDeletesTheSettings) {
  ASSERT_NO_FATAL_FAILURE(kundenliste(120));
  progstrp("dump gelesen\n" + loeschen(8) + "key Enter\n");
  const std::string d = datei("gelesen.txt");
  EXPECT_NE(d.find("Kundenliste"), std::string::npos) << d;
  EXPECT_NE(d.find("120"), std::string::npos) << d;
  for (int zeile : {0, 1, 3, 4}) {
    std::string satz;
    bool da = true;
    zdesc::prog_read(zdesc::kZOLMPRGM, 3, "RP", 0, zeile, &satz, &da);
    EXPECT_FALSE(da) << zeile;
  }
  std::string rr;
  ASSERT_TRUE(zdesc::prog_value(zdesc::kZOLMPRGM, 40, "RR", &rr).ok());
  EXPECT_FALSE(rr.empty());
}

/* A mask in master-data mode ("SV") gets no report dialog. */
TEST_F(ProgstrpTest, MasterDataModeFirst) {
  maske(3);
  std::string sv = zdesc::prog_record(3, "SV");
  zdesc::prog_set_data(sv, "KUNDE");
  ASSERT_TRUE(zdesc::prog_write(zdesc::kZOLMPRGM, sv).ok());
  progstrp("dump sv\nkey Enter\n");
  const std::string d = datei("sv.txt");
  EXPECT_NE(d.find(OEM_UTF8("Stammdaten-Modus muß zuerst zurückgesetzt werden.")), std::string::npos) << d;
  EXPECT_EQ(d.find("Standard-Report"), std::string::npos);
}

/* A file whose fields are numbered 1 to 3 and then 35 has no field 30:
** its print field list ends at its last field below 30, so "all fields"
** gives three lines and no empty ones, and the report's settings hold a
** heading record for each of the three and none for an empty line. */
TEST_F(ProgstrpTest, PrintFieldListEndsAtTheLastFieldBelow30) {
  const std::string text = ordner + "/luecke.txt";
  {
    std::ofstream out(text, std::ios::binary);
    out << "library = ZOLMDLIB\nname = \"zolmdlib\"\n"
           "[record]\nfile = \"LUECKE\"\nitem = \"#TYP\"\ntype = \"E\"\ntext = \"Luecke\"\n"
           "[record]\nfile = \"LUECKE\"\nitem = \"#K00\"\npart1 = 001\ncase = \"N\"\n"
           "[record]\nfile = \"LUECKE\"\nitem = \"#LEN\"\nreclen = 00032\nrest = \"0\"\n"
           "[record]\nfile = \"LUECKE\"\nitem = \"#SEK\"\ntype = \"0\"\n";
    const char* const felder[][2] = {{"NR", "001"}, {"EINS$", "002"}, {"ZWEI$", "003"}, {"WEIT$", "035"}};
    for (const auto& f : felder) {
      out << "[record]\nfile = \"LUECKE\"\nitem = \"" << f[0] << "\"\nsequence = " << f[1]
          << "\ntype = \"" << (f[1][2] == '1' ? "N" : "A") << "\"\nlength = 008\n";
    }
  }
  zdesc::lib_close(zdesc::kZOLMDLIB);
  win::SpawnOptions o;
  const int pid = win::spawn_process({ZOLM_LOAD, "--dir", ordner, "--merge", text}, o);
  int code = -1;
  ASSERT_EQ(win::wait_process(pid, zolm_test::deadline_ms(60000), &code), 1);
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMDLIB, *zdesc::library_def(zdesc::kZOLMDLIB), ordner).ok());
  maske(3);
  progstrp("type LUECKE\nkey Enter\nkey Enter\ntype 40\nkey Enter\nkey Enter\nkey Enter\ntype Luecke\n"
           "key Enter\nkey Space\nkey Alt+o\ndump liste\nkey F12\n");
  const std::string liste = datei("liste.txt");
  EXPECT_NE(liste.find("ZWEI$"), std::string::npos) << liste;
  EXPECT_EQ(liste.find("WEIT$"), std::string::npos) << liste;
  EXPECT_NE(liste.find("| 3  ZWEI$"), std::string::npos) << liste;
  EXPECT_EQ(liste.find("| 4 "), std::string::npos) << "no empty line after the three fields:\n" << liste;
  for (int zeile = 1; zeile <= 3; ++zeile) {
    std::string rp;
    bool da = false;
    zdesc::prog_read(zdesc::kZOLMPRGM, 3, "RP", 10, zeile, &rp, &da);
    EXPECT_TRUE(da) << zeile;
  }
  std::string leer;
  bool da = true;
  zdesc::prog_read(zdesc::kZOLMPRGM, 3, "RP", 10, 0, &leer, &da);
  EXPECT_FALSE(da) << "a heading record of an empty line";
}
