/*
** The report manager progrep on KUNDE's libraries: creating a report
** through mask 1 and opening its layout editor, the refusals of the head
** checks and of F5 on numbers that are not reports.
*/
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/reportrec.h"
#include "workbench/reportdesign/progrep.h"
#include "workbench/reportdesign/tests/reportfixture.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/programmliste.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace {

using rtest::Berichte;

class Verwaltung : public Berichte {
 protected:
  /* progrep with call code 71 on report nummer of KUNDE under the script. */
  void verwalten(int nummer, const std::string& skript, int code = 71, const char* programm = "KUNDE") {
    zshell::parameter(zshell::par::arbeitsverzeichnis) = bib + "/";
    zshell::werkbank().menuewahl = code;
    z().programm = programm;
    z().nummer = nummer;
    ASSERT_TRUE(win::automation::script_start_text(skript)) << win::automation::script_error();
    zrep::progrep();
    /* the copy mask leaves the program description closed: KUNDE again */
    zdesc::lib_close(zdesc::kZOLMPRGM);
    zdesc::OpenOptions k;
    k.physical = "kunde";
    ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMPRGM, *zdesc::library_def(zdesc::kZOLMPRGM), bib + "/", k).ok());
  }
};

/* Report 7 does not exist: the question, "J", the head typed (length 60,
** width 80, two head lines, one data line), the layout editor opens on
** it; the head record begins "60080". */
TEST_F(Verwaltung, ANewReportIsCreatedAndItsEditorOpens) {
  verwalten(7, "key Enter\nkey Enter\ndump frage\nkey Enter\ntype Testreport\nkey Enter\nkey Enter\nkey Enter\n"
               "type 60\nkey Enter\ntype 80\nkey Enter\ntype 2\nkey Enter\nkey Enter\ntype 1\nkey Enter\nkey Enter\n"
               "dump vor\nkey Enter\ndump editor\nkey Esc\ndump zurueck\nkey Esc\nkey Esc\n");
  EXPECT_NE(datei("frage.txt").find("Report Nr. 7 nicht vorhanden. Anlegen ?"), std::string::npos) << datei("frage.txt");
  EXPECT_NE(datei("editor.txt").find("=====Kopf"), std::string::npos) << datei("editor.txt");
  std::string rr, rb;
  bool da = false;
  ASSERT_TRUE(zdesc::prog_read(zdesc::kZOLMPRGM, 7, "RR", 0, 0, &rr, &da).ok());
  ASSERT_TRUE(da) << datei("vor.txt");
  EXPECT_EQ(zdesc::prog_data(rr).substr(0, 5), "60080");
  const zdesc::ReportHead h = zdesc::rr_parse(zdesc::prog_data(rr));
  EXPECT_EQ(h.lines[0], 2) << "head lines";
  EXPECT_EQ(h.lines[1], 1) << "data lines";
  zdesc::prog_value(zdesc::kZOLMPRGM, 7, "RB", &rb);
  EXPECT_EQ(rb.substr(0, 10), "Testreport");
}

/* The checks of the head and of the print-file variable. */
TEST_F(Verwaltung, TheHeadChecks) {
  std::string m;
  EXPECT_FALSE(zrep::kopf_pruefen(2, 60, 0, 0, 0, 1, 0, 0, &m));
  EXPECT_EQ(m, OEM("Zulässige Werte: 1 ... 255"));
  EXPECT_FALSE(zrep::kopf_pruefen(2, 60, 256, 0, 0, 1, 0, 0, &m));
  EXPECT_TRUE(zrep::kopf_pruefen(2, 60, 1, 0, 0, 1, 0, 0, &m));
  EXPECT_FALSE(zrep::kopf_pruefen(1, 0, 80, 0, 0, 1, 0, 0, &m));
  EXPECT_EQ(m, "") << "the bell";
  /* 10 + 10 + 40 fits a page of 99, with 40 group-change lines 100 lines do not */
  EXPECT_TRUE(zrep::kopf_pruefen(5, 99, 80, 10, 10, 40, 40, 0, &m));
  EXPECT_FALSE(zrep::kopf_pruefen(6, 99, 80, 10, 10, 40, 40, 0, &m));
  EXPECT_EQ(m, OEM("Zahl zu groß"));
  EXPECT_FALSE(zrep::kopf_pruefen(4, 20, 80, 10, 11, 1, 0, 0, &m));

  struct Fall {
    const char* name;
    int spalte;
    const char* meldung;
  } faelle[] = {{"DRUCK$", 0, ""},
                {"DRUCK1$", 6, OEM("Unzulässiges Zeichen in Variablen-Name")},
                {"DR$UCK$", 3, OEM("$ nur am Ende des Variablen-Namens zulässig")},
                {"DRUCK", 5, OEM("Der Variablen-Name muß mit $ enden")}};
  for (const Fall& f : faelle) {
    std::string meldung;
    EXPECT_EQ(zrep::druckvariable_pruefen(f.name, &meldung), f.spalte) << f.name;
    EXPECT_EQ(meldung, f.meldung) << f.name;
  }
}

/* F5 on a number that only a dialog holds is refused before any
** question, and nothing is deleted. */
TEST_F(Verwaltung, F5OnADialogsNumberDeletesNothing) {
  satz(40, "DK", 0, 0, "Dialog");
  const std::vector<std::string> vorher = saetze(40);
  verwalten(40, "key Enter\nkey F5\ndump fehler\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_NE(datei("fehler.txt").find("Löschen nicht möglich. Die Nummer 40 ist für einen Dialog vergeben."),
            std::string::npos)
      << datei("fehler.txt");
  EXPECT_EQ(datei("fehler.txt").find("werden ?"), std::string::npos);
  EXPECT_EQ(saetze(40), vorher);
}

/* Copying report 1 of KUNDE to another folder and program as number 7:
** the records are those of report 1 but for the number; the same folder,
** program and number is refused, and so is a target name "../x". */
TEST_F(Verwaltung, CopyElsewhere) {
  const std::string ziel = bib + "/Z/";
  std::filesystem::create_directories(ziel);
  verwalten(1, "key Enter\nkey Enter\nkey Enter\ntype " + ziel + "\nkey Enter\ntype ZIELX\nkey Enter\n"
               "type 7\nkey Enter\nkey Enter\nkey Esc\n", 73);
  ASSERT_TRUE(std::filesystem::exists(ziel + "zielx.pgm"));
  zdesc::OpenOptions o;
  o.physical = "zielx";
  ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMPRG2, *zdesc::library_def(zdesc::kZOLMPRG2), ziel, o).ok());
  std::vector<std::string> kopie;
  std::string r;
  for (zdesc::Status st = zdesc::lib_first(zdesc::kZOLMPRG2, 1, &r); st.ok(); st = zdesc::lib_next(zdesc::kZOLMPRG2, 1, &r)) {
    kopie.push_back(r);
  }
  zdesc::lib_close(zdesc::kZOLMPRG2);
  std::vector<std::string> quelle = saetze(1);
  for (std::string& q : quelle) q.replace(0, 3, "007");
  EXPECT_EQ(kopie, quelle);
  ASSERT_FALSE(quelle.empty());

  /* the same folder, program and number */
  z().kopier_ziel = bib + "/";
  z().ziel_programm = "KUNDE";
  z().ziel_nummer = 1;
  verwalten(1, "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n"
               "dump gleich\nkey Enter\nkey Esc\n", 73);
  EXPECT_NE(datei("gleich.txt").find("Ziel- und Ursprungsreport sind identisch"), std::string::npos)
      << datei("gleich.txt");
  EXPECT_NE(datei("gleich.txt").find("window 1 \"ZOLMGEN Kopieren Report-Beschreibung\""), std::string::npos)
      << datei("gleich.txt").substr(0, 200);

  /* a target name that is no name */
  z().ziel_programm.clear();
  z().kopier_ziel = bib + "/";
  verwalten(1, "key Enter\nkey Enter\nkey Enter\nkey Enter\ntype ../x\nkey Enter\ndump name\nkey Enter\n"
               "key Esc\nkey Esc\n", 73);
  EXPECT_NE(datei("name.txt").find("Name muß mit einem Buchstaben beginnen"), std::string::npos) << datei("name.txt");
  EXPECT_FALSE(std::filesystem::exists(bib + "/x.pgm"));
}

/* Inside one description: report 1 copied to number 9, then again onto
** it after "J" to the overwrite question (a line only the old target had
** is gone); copying onto a dialog's number
** is refused. The source stays as it was. */
TEST_F(Verwaltung, CopyInsideOneDescription) {
  const std::vector<std::string> quelle = saetze(1);
  const std::string kopie = "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n";
  z().ziel_nummer = 9;
  verwalten(1, kopie + "key Enter\nkey Esc\n", 73);
  std::vector<std::string> erwartet = quelle;
  for (std::string& r : erwartet) r.replace(0, 3, "009");
  EXPECT_EQ(saetze(9), erwartet);
  EXPECT_EQ(saetze(1), quelle);

  /* a line the target has beyond the source's goes with the overwrite */
  satz(9, "K1", 7, 0, "alte Zeile");
  z().ziel_nummer = 9;
  verwalten(1, kopie + "key Enter\ndump frage\nkey Enter\nkey Esc\n", 73);
  EXPECT_NE(datei("frage.txt").find("Report Nr. 9 ist bereits vorhanden."), std::string::npos) << datei("frage.txt");
  EXPECT_EQ(saetze(9), erwartet);

  /* "N" to the overwrite question keeps the input on the button: Enter
  ** there asks again */
  satz(9, "K1", 7, 0, "alte Zeile");
  const std::vector<std::string> alt = saetze(9);
  z().ziel_nummer = 9;
  verwalten(1, kopie + "key Enter\nkey N\nkey Enter\ndump wieder\nkey N\nkey Esc\nkey Esc\n", 73);
  EXPECT_NE(datei("wieder.txt").find("Report Nr. 9 ist bereits vorhanden."), std::string::npos) << datei("wieder.txt");
  EXPECT_EQ(saetze(9), alt);

  satz(12, "DK", 0, 0, "Dialog");
  z().ziel_nummer = 12;
  verwalten(1, kopie + "key Enter\ndump dialog\nkey Enter\nkey Esc\nkey Esc\n", 73);
  EXPECT_NE(datei("dialog.txt").find("Es existiert bereits ein Dialog mit der Nummer 12."), std::string::npos)
      << datei("dialog.txt");
  EXPECT_EQ(saetze(12).size(), 1u);
}

/* F5 deletes every record of a report after two questions ("N" to the
** second keeps it); DEL in the report list (F2) deletes the report under
** the cursor and the list opens again without it. */
TEST_F(Verwaltung, F5AndTheReportListDeleteReports) {
  const size_t alle = saetze().size(), zwei = saetze(2).size();
  verwalten(2, "key Enter\nkey F5\nkey Enter\nkey Tab\nkey Enter\nkey F5\nkey Enter\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_TRUE(saetze(2).empty());
  EXPECT_EQ(saetze().size(), alle - zwei);
  verwalten(1, "key Enter\nkey F2\nkey Down\nkey Del\nkey Enter\nkey Enter\ndump ohne\nkey Esc\nkey Esc\nkey Esc\n");
  EXPECT_TRUE(saetze(3).empty()) << "the second line: report 3";
  EXPECT_FALSE(saetze(1).empty());
  std::string liste;
  for (const std::string& r : raster(datei("ohne.txt"), 1)) liste += r + "\n";
  EXPECT_NE(liste.find("Nr. Datei"), std::string::npos) << liste;
  EXPECT_EQ(liste.find("\n3 "), std::string::npos) << liste;
  EXPECT_NE(liste.find("\n4    KUNDEN     12"), std::string::npos) << liste;
}

/* The program check (call code 5, F12 typed ahead): the head is taken as
** it is, the editor checks and saves the report without input, and the
** manager returns. */
TEST_F(Verwaltung, TheProgramCheckRunsWithoutInput) {
  const std::vector<std::string> vorher = saetze(1);
  __puff3(0, e_f[12]->p);
  verwalten(1, "", 5);
  EXPECT_EQ(saetze(1), vorher);
  EXPECT_EQ(z().aufrufcode, 5);
}

/* F7 in the program field: the program history with the descriptions;
** the program chosen goes into the field. */
TEST_F(Verwaltung, TheProgramHistory) {
  for (int i = 1; i <= zshell::kProgrammHistorie; ++i) zshell::programm_historie(i).clear();
  zshell::programm_historie(1) = "KUNDE";
  verwalten(1, "key F7\ndump liste\nkey Enter\ndump gewaehlt\nkey Esc\nkey Esc\n", 71, "");
  EXPECT_NE(datei("liste.txt").find("Kundenverwaltung"), std::string::npos) << datei("liste.txt");
  EXPECT_NE(raster(datei("gewaehlt.txt"), 0)[3].find("KUNDE"), std::string::npos) << datei("gewaehlt.txt");
  EXPECT_EQ(zshell::programm_historie(1), "KUNDE");
}

/* F7 in the file field: the file history, each name between four blanks
** and nine, in the middle of the screen; DEL asks before it takes the
** entry under the cursor out, and the list opens again without it. */
TEST_F(Verwaltung, TheFileHistory) {
  for (int i = 1; i <= 20; ++i) z().datei_historie[i].clear();
  const char* const namen[] = {"KUNDEN", "ARTIKEL", "LIEFER"};
  for (int i = 1; i <= 3; ++i) z().datei_historie[i] = namen[i - 1];
  verwalten(1, "key Enter\nkey Enter\nkey Enter\nkey F7\ndump liste\nkey Down\nkey Del\ndump frage\n"
               "key Enter\ndump wieder\nkey Esc\nkey Esc\nkey Esc\n");
  const std::string liste = datei("liste.txt");
  EXPECT_NE(liste.find("title \"Dateien (Historie)\" row 9 column 30 rows 3 columns 20"), std::string::npos) << liste;
  for (const char* zeile : {"|    KUNDEN          |", "|    ARTIKEL         |", "|    LIEFER          |"})
    EXPECT_NE(liste.find(zeile), std::string::npos) << zeile << "\n" << liste;
  EXPECT_NE(datei("frage.txt").find("Eintrag 'ARTIKEL' aus Liste löschen ?"), std::string::npos) << datei("frage.txt");
  EXPECT_NE(datei("wieder.txt").find("Dateien (Historie)"), std::string::npos) << datei("wieder.txt");
  EXPECT_EQ(z().datei_historie[1], "KUNDEN");
  EXPECT_EQ(z().datei_historie[2], "LIEFER");
  EXPECT_EQ(z().datei_historie[3], "");
}

/* F11 changes the working directory through progpfad (here one that
** counts its calls). */
TEST_F(Verwaltung, F11ChangesTheWorkingDirectory) {
  static int rufe;
  rufe = 0;
  zshell::programm_eintragen("progpfad", [] {
    ++rufe;
    return 1;
  });
  verwalten(1, "key F11\nkey Esc\n");
  EXPECT_EQ(rufe, 1);
}

/* A folder of 1000 program descriptions: F2 lists them reading the
** descriptions of the lines shown only; typing "KUN" jumps to KUNDE,
** which Enter takes. */
TEST_F(Verwaltung, TheProgramListOfAThousand) {
  for (int i = 0; i < 999; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "/a%04d.pgm", i);
    std::ofstream(bib + name) << "";
  }
  zshell::programmliste().gelesen = 0;
  verwalten(1, "key F2\ndump liste\ntype KUN\ndump sprung\nkey Enter\ndump gewaehlt\nkey Esc\nkey Esc\n", 71, "");
  EXPECT_NE(datei("liste.txt").find("Programme"), std::string::npos) << datei("liste.txt");
  EXPECT_NE(datei("liste.txt").find("A0000"), std::string::npos);
  EXPECT_LE(zshell::programmliste().gelesen, 36) << "two pages: the first, and the one at KUNDE";
  EXPECT_NE(datei("sprung.txt").find("KUNDE"), std::string::npos) << datei("sprung.txt");
  EXPECT_NE(raster(datei("gewaehlt.txt"), 0)[3].find("KUNDE"), std::string::npos) << datei("gewaehlt.txt");
}

/* F5 in the program list deletes a description's three files after two
** questions; a file that cannot be deleted is named in the message. */
TEST_F(Verwaltung, DeletingAProgramDescription) {
  for (const char* name : {"/a0001", "/a0002"}) {
    for (const char* e : {".pgm", ".zol"}) std::ofstream(bib + name + e) << "x";
  }
  std::ofstream(bib + "/a0001.pgi") << "x";
  std::filesystem::create_directories(bib + "/a0002.pgi/fest");
  verwalten(1, "key F2\nkey F5\ndump frage\nkey Enter\nkey Enter\ndump ohne\nkey F5\nkey Enter\nkey Enter\n"
               "dump rest\nkey Enter\ndump wieder\nkey Esc\nkey Esc\n", 71, "A0001");
  EXPECT_NE(datei("frage.txt").find("Soll die Programmbeschreibung A0001 gelöscht werden ?"), std::string::npos)
      << datei("frage.txt");
  for (const char* e : {".pgm", ".pgi", ".zol"}) EXPECT_FALSE(std::filesystem::exists(bib + "/a0001" + e)) << e;
  std::string liste;
  for (const std::string& r : raster(datei("ohne.txt"), 1)) liste += r + "\n";
  EXPECT_EQ(liste.find("A0001"), std::string::npos) << liste;
  EXPECT_NE(liste.find("A0002"), std::string::npos) << liste;
  EXPECT_NE(datei("rest.txt").find("a0002.pgi"), std::string::npos) << datei("rest.txt");
  liste.clear();
  for (const std::string& r : raster(datei("wieder.txt"), 1)) liste += r + "\n";
  EXPECT_EQ(liste.find("A0002"), std::string::npos) << liste;
  EXPECT_NE(liste.find("KUNDE"), std::string::npos) << liste;
}

}  // namespace
