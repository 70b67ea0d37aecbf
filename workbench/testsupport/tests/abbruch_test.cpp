/*
** A workbench ended by SIGKILL in the middle of a save, as a power cut or
** kill -9 ends it, and the repair that follows: the next start's question
** ("... ist defekt. Soll die Datei reorganisiert werden ?", answered "Ja")
** or zolmtree-check --repair. Afterwards every library checks clean, what
** was being saved is there in its old or its new version, whole, and
** everything saved before is intact.
**
** The saves: a file description, a macro, a mask, a report.
**
** The kill lands at a chosen call that changes a file of the working
** directory (write, pwrite, ftruncate, rename, unlink): the test library
** abbruch.so, preloaded into zolmgen, counts these calls and sends SIGKILL
** before the chosen one. A first run of each save only counts them; the 20
** rounds then pick their call at random over the whole run, so that they
** land before, inside and after the save. The seed is in the test's output.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "workbench/testsupport/abbruch.h"

namespace {

namespace fs = std::filesystem;

class Abbruch : public zolm_wb::Abbruchwerkbank {
 protected:
  /* The 20 rounds: each from the state festhalten() kept, the save script
  ** killed at a random call from the first call of the save on (the first
  ** one whose file name holds `beginn`; from the start when it is empty),
  ** then the repair, then the checks: the dump of library `geaendert` is the
  ** old or the new one, those of the others the old ones. The old ones are
  ** what a kill just before the save leaves, the new one what the whole
  ** save leaves. `erholungsskript` gives the script of the next start that
  ** repairs (the number of questions to answer given). */
  void runden(const std::string& skript, const std::string& geaendert, const std::string& beginn,
              std::string (*erholungsskript)(int fragen, bool programm_unsauber)) {
    festhalten();
    /* the whole save once, counted */
    ASSERT_EQ(mit_abbruch(skript, 0), 0) << datei("stderr.txt");
    const std::vector<std::string> log = zeilen("abbruch.log");
    const long stellen = static_cast<long>(log.size());
    long erste = 1;
    for (long i = 0; i < stellen && !beginn.empty(); ++i) {
      if (log[static_cast<size_t>(i)].find(beginn) != std::string::npos) {
        erste = i + 1;
        break;
      }
    }
    ASSERT_GT(stellen, erste) << datei("abbruch.log");
    ASSERT_EQ(unsauber(), "") << "the save itself leaves the libraries sound";
    const std::string neu = dump(geaendert);
    /* the state just before the save */
    zuruecksetzen();
    mit_abbruch(skript, erste);
    alle_reparieren();
    std::map<std::string, std::string> alt;
    for (const char* b : {"zolmdlib", "zolmmlib.mcr", "zolmbsp1.pgm"}) alt[b] = dump(b);
    ASSERT_NE(neu, alt[geaendert]) << "the save changed nothing";

    const unsigned saat = std::random_device{}();
    std::mt19937 zufall(saat);
    std::uniform_int_distribution<long> wahl(erste, stellen);
    for (int runde = 0; runde < 20; ++runde) {
      zuruecksetzen();
      const long bei = wahl(zufall);
      SCOPED_TRACE("seed " + std::to_string(saat) + ", round " + std::to_string(runde) + ", killed before call " +
                   std::to_string(bei) + " of " + std::to_string(stellen));
      mit_abbruch(skript, bei);
      if (runde % 2 == 0) {
        /* the next start repairs what it opens: its questions answered */
        const bool programm = pruefen("zolmbsp1") != 0;
        const int fragen = unsaubere_beim_start();
        ASSERT_EQ(starten(erholungsskript(fragen, programm), {}, 120, "erholung.txt"), 0) << datei("stderr.txt");
      } else {
        alle_reparieren();
      }
      ASSERT_EQ(unsauber(), "");
      for (const auto& [b, vorher] : alt) {
        const std::string jetzt = dump(b);
        if (b == geaendert) {
          EXPECT_TRUE(jetzt == vorher || jetzt == neu) << b << " is neither the old nor the new version:\n" << jetzt;
        } else {
          EXPECT_EQ(jetzt, vorher) << b << ", saved before, changed";
        }
      }
      if (HasFailure()) return;
    }
  }
};

using zolm_wb::fragen_beantworten;

std::string start_erholung(int fragen, bool) { return fragen_beantworten(fragen) + "quit\n"; }

/* A description of 300 fields, whose save takes 300 record writes. */
void grosse_beschreibung(zolm_wb::Werkbank& w, const std::string& pfad) {
  std::ofstream t(pfad);
  t << "library = ZOLMDLIB\nname = \"zolmdlib\"\n\n"
    << "[record]\nfile = \"GROSS\"\nitem = \"#K00\"\npart1 = 001\ncase = \"N\"\n\n"
    << "[record]\nfile = \"GROSS\"\nitem = \"#LEN\"\nreclen = 03000\n\n"
    << "[record]\nfile = \"GROSS\"\nitem = \"#SEK\"\ntype = \"0\"\n\n"
    << "[record]\nfile = \"GROSS\"\nitem = \"#TYP\"\ntype = \"E\"\ntext = \"Viele Felder\"\n\n";
  for (int i = 1; i <= 300; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%03d$", i);
    t << "[record]\nfile = \"GROSS\"\nitem = \"" << name << "\"\nsequence = " << (i < 10 ? "00" : i < 100 ? "0" : "")
      << i << "\ntype = \"A\"\nlength = 010\n\n";
  }
  (void)w;
}

/* The file description editor's save of a description of 300 fields,
** its first field renamed (F12 in the field list). */
TEST_F(Abbruch, DescriptionSave) {
  grosse_beschreibung(*this, dir_ + "/gross.txt");
  ASSERT_EQ(run({ZOLM_LOAD, "--dir", arbeit_, "--merge", dir_ + "/gross.txt"}), 0) << ausgabe_;
  runden("key Alt+d\nkey Enter\ntype GROSS\nkey Enter\nkey Enter\nkey Enter\ntype NEU$\nkey F12\n"
         "key Esc\nkey Esc\nkey Esc\nquit\n",
         "zolmdlib", "", start_erholung);
}

/* The macro editor's save of a changed macro (F12). */
TEST_F(Abbruch, MacroSave) {
  runden("key Alt+m\nkey Enter\ntype ZOLMBSP1.ANLEGEN\nkey Enter\ntype REM geaendert\nkey Enter\n"
         "key F12\nkey Esc\nkey Esc\nquit\n",
         "zolmmlib.mcr", "", start_erholung);
}

/* The next start of the mask test opens the program description too,
** whose question comes when its file is opened. */
std::string programm_erholung(int fragen, bool programm) {
  return fragen_beantworten(fragen) + "key Alt+p\nkey Enter\ntype ZOLMBSP1\nkey Enter\n" +
         (programm ? "key Enter\n" : "") + "key Esc\nkey Esc\nquit\n";
}

/* The mask designer's save (character mode) of a mask with a new text
** row: F12 ends the input, the scroll area and the field attributes are
** taken with F12, the attributes, the scroll area and the rows are
** written, step by step. The kills land inside this save; before it, the
** program manager has saved the mask's head on its own. */
TEST_F(Abbruch, MaskSave) {
  parameter(184, "0");
  std::string skript = "key Alt+p\nkey Enter\ntype ZOLMBSP1\n";
  for (int i = 0; i < 7; ++i) skript += "key Enter\n";
  skript += "key F12\nkey F12\n";
  for (int i = 0; i < 10; ++i) skript += "key Down\n";
  skript += "type Neue Textzeile\nkey F12\nkey F12\nkey F12\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";
  runden(skript, "zolmbsp1.pgm", ".rueck.", programm_erholung);
}

/* Report 5 of ZOLMBSP1 made in the report designer: three head lines and
** two data lines, two of the head lines typed. */
const char kReportAnlegen[] =
    "key Alt+r\nkey Enter\ntype ZOLMBSP1\nkey Enter\ntype 5\nkey Enter\nkey Enter\ntype Bericht fuenf\n"
    "key Enter\nkey Enter\nkey Enter\ntype 60\nkey Enter\ntype 80\nkey Enter\ntype 3\nkey Enter\nkey Enter\n"
    "type 2\nkey Enter\nkey Enter\nkey Enter\ntype Kopf eins\nkey Down\ntype Kopf zwei\nkey F12\nkey Esc\n"
    "key Esc\nquit\n";

/* The report designer's save (F12) of a change to four lines of that
** report: two head lines changed, one head line and one data line
** written where there was none. Field records and layout records are
** stored as one save. */
TEST_F(Abbruch, ReportSave) {
  ASSERT_EQ(starten(kReportAnlegen), 0) << datei("stderr.txt");
  ASSERT_NE(dump("zolmbsp1.pgm").find("Kopf zwei"), std::string::npos) << "report 5 was not made";
  runden("key Alt+r\nkey Enter\ntype ZOLMBSP1\nkey Enter\ntype 5\nkey Enter\nkey F12\ntype Eins \nkey Down\n"
         "key Home\ntype Zwei \nkey Down\nkey Home\ntype Drei neu\nkey Down\nkey Home\ntype Daten neu\nkey F12\n"
         "key Esc\nkey Esc\nquit\n",
         "zolmbsp1.pgm", ".sav.", programm_erholung);
}

}  // namespace
