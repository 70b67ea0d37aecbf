/*
** Acceptance of the field editor, the master-data questions, the message
** box, the fields added at run time and the file engine's yes/no question:
** the master-data program stammprog (written the way generated programs
** look, over the Zolmtree file ARTIKEL) runs headless under automation
** scripts and is checked on its log (the macros' view and every message
** through ON MESSAGE), the text dumps of its window levels, the file with
** the engine's check tool and by reading the record back in a second run.
*/
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "testsupport/scripted.h"

namespace {

class MasterData : public zolm_test::ScriptedProgram {
 protected:
  int run(const std::string& script, int timeout = zolm_test::deadline_s(60)) {
    return run_scripted({STAMMPROG}, script, {"ZOLMINI=" + dir_}, timeout);
  }

  /* The engine's check tool on the file; its exit code and output. */
  int check(std::string* out) {
    const std::string cmd = std::string(ZOLMTREE_CHECK) + " '" + dir_ + "/artikel' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) *out += buf;
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  /* The log in UTF-8 (the program writes code page 850). */
  std::vector<std::string> log() { return text_lines(win::oem_to_utf8(file("stammprog.log"))); }

  bool im_log(const std::string& zeile) {
    for (const std::string& l : log()) {
      if (l == zeile) return true;
    }
    return false;
  }

  static std::string zeile(const std::string& dump, int level, int row) { return dump_row(dump, level, row); }
};

/* Enter a new article: mode 1, key, name, price, an invalid then a valid
** date, and Ja to the save question. */
const char* const kErfassen =
    "key 1\n"
    "type 4711\nkey Enter\n"
    "type Schraube\nkey Enter\n"
    "type 123\nkey Enter\n"
    "type 30022001\nkey Enter\n"
    "dump datumfehler\n"
    "type 311299\nkey Enter\n"
    "dump frage\n"
    "snap frage\n"
    "key Enter\n"
    "key F2\n"
    "key Esc\n";

}  // namespace

TEST_F(MasterData, ANewRecordIsTypedCheckedAskedForAndWritten) {
  ASSERT_EQ(run(kErfassen), 0);
  const std::vector<std::string> l = log();
  EXPECT_TRUE(im_log("MELDUNG Datum ist fehlerhaft. Format ist TTMMJJJJ"));
  EXPECT_TRUE(im_log("MELDUNG Datensatz wird geschrieben"));
  EXPECT_TRUE(im_log("WERTE <4711  ><Schraube            ><0012300><19991231> 1"))
      << "123 in the price field of length 7 with 2 decimals is 0012300; 311299 is 31.12.1999";
  for (const std::string& z : l) EXPECT_EQ(z.find("Fehler bei"), std::string::npos) << z;

  const std::string fehler = file("datumfehler.txt");
  EXPECT_EQ(zeile(fehler, 0, 7).substr(3, 23), "Datum:       30.02.2001") << fehler;
  EXPECT_NE(fehler.find("message \"Datum ist fehlerhaft. Format ist TTMMJJJJ\""), std::string::npos)
      << "the notice stays while the date is edited again";
  const std::string frage = file("frage.txt");
  EXPECT_NE(frage.find("level 1 current title \"Datensatz speichern ?\""), std::string::npos) << frage;
  EXPECT_EQ(zeile(frage, 0, 6).substr(3, 21), "Preis:       __123,00");
  EXPECT_EQ(zeile(frage, 0, 7).substr(3, 23), "Datum:       31.12.1999");
  EXPECT_EQ(zeile(frage, 0, 2).substr(1, 8), "Erfassen") << "the mode line";
  EXPECT_EQ(file("frage.png").substr(0, 8), "\x89PNG\r\n\x1a\n");

  std::string out;
  EXPECT_EQ(check(&out), 0) << out;

  /* A second run reads the record back in mode 4 (display). */
  ASSERT_EQ(run("key 4\ntype 4711\nkey Enter\ndump anzeigen\nkey F2\nkey Esc\n"), 0);
  EXPECT_TRUE(im_log("WERTE <4711  ><Schraube            ><0012300><19991231> 4"));
  const std::string anzeigen = file("anzeigen.txt");
  EXPECT_EQ(zeile(anzeigen, 0, 5).substr(3, 23), "Bezeichnung: Schraube__") << anzeigen;
}

TEST_F(MasterData, AnExistingKeyIsRefusedInModeOne) {
  ASSERT_EQ(run(kErfassen), 0);
  ASSERT_EQ(run("key 1\ntype 4711\nkey Enter\ndump vorhanden\nkey Esc\n"), 0);
  EXPECT_TRUE(im_log("MELDUNG Datensatz bereits vorhanden"));
  const std::string d = file("vorhanden.txt");
  EXPECT_NE(d.find("message \"Datensatz bereits vorhanden\""), std::string::npos) << d;
}

TEST_F(MasterData, TheModeQuestionOffersTheFourModes) {
  ASSERT_EQ(run("dump modus\nkey Esc\n"), 0);
  const std::string d = file("modus.txt");
  EXPECT_NE(d.find("level 1 current title \"Stammdaten - Modus\""), std::string::npos) << d;
  EXPECT_EQ(zeile(d, 0, 4).substr(3, 19), "Artikel-Nr:  ______");
}

TEST_F(MasterData, AMessageBoxAnswersTheButtonChosenWithTheCursorKeys) {
  ASSERT_EQ(run("key 2\nkey F5\ndump box\nkey Right\nkey Enter\nkey F5\nkey Enter\nkey F5\nkey Esc\nkey Esc\n"), 0);
  const std::vector<std::string> l = log();
  std::vector<std::string> boxen;
  for (const std::string& z : l) {
    if (z.rfind("BOX", 0) == 0) boxen.push_back(z);
  }
  EXPECT_EQ(boxen, (std::vector<std::string>{"BOX 2", "BOX 1", "BOX 0"}));
  const std::string d = file("box.txt");
  EXPECT_NE(d.find("title \"Frage\""), std::string::npos) << d;
  EXPECT_NE(d.find("Weiter ?"), std::string::npos);
}

TEST_F(MasterData, FieldsAddedAtRunTimeReportTheirErrorsAndRun) {
  ASSERT_EQ(run("key 2\nkey F6\ndump felder\ntype hallo\nkey Enter\nkey Enter\nkey Esc\n"), 0);
  const std::vector<std::string> l = log();
  /* STARTFIELD in the main window, STARTFIELD without fields, a bad kind,
  ** a row outside the window, a file field longer than its variable, a
  ** short definition, then an input field and a button. */
  EXPECT_TRUE(im_log("FELDER 6118 6119 6101 6102 6104 6117 0 0")) << l.size();
  EXPECT_TRUE(im_log("NACHNAME 6121 6120")) << "ADDFIELD and STARTFIELD while the fields run";
  EXPECT_TRUE(im_log("OK"));
  EXPECT_TRUE(im_log("GELAUFEN 0 6122<HALLO   >")) << "DELFIELD of a place without a field";
  const std::string d = file("felder.txt");
  EXPECT_NE(d.find("level 1 current title \"Felder\""), std::string::npos) << d;
  EXPECT_EQ(zeile(d, 1, 2).substr(1, 8), "________");
}

TEST_F(MasterData, WhatOpenMessageBoxesChangedCanBeTakenBack) {
  /* The double clicks fall on the box of F5 and, after it, on the mask. */
  ASSERT_EQ(run("key 2\nkey F5\nclick 500 330 double\nkey Enter\nclick 500 330 double\nkey Esc\n"), 0);
  std::vector<std::string> z;
  for (const std::string& l : log()) {
    if (l.rfind("ZURUECK", 0) == 0 || l.rfind("BOX", 0) == 0) z.push_back(l);
  }
  EXPECT_EQ(z, (std::vector<std::string>{"ZURUECK 0 1", "BOX 1", "ZURUECK 1 1"}))
      << "the box disabled standard key 1; taken back, it stays enabled after the box";
}

TEST_F(MasterData, AMessageBoxTallerThanTheScreenKeepsItsButtonInside) {
  ASSERT_EQ(run("key 2\nkey Shift+F4\ndump lang\nkey Enter\nkey Esc\n"), 0);
  EXPECT_TRUE(im_log("LANG 1"));
  /* 30 lines on a screen of 24 rows: the box is 22 rows high, the text
  ** gives way and the button stands on row 21. */
  const std::string d = file("lang.txt");
  EXPECT_NE(d.find("level 1 current title \"Lang\" row 1 column 33 rows 22"), std::string::npos) << d;
  EXPECT_EQ(zeile(d, 1, 2).substr(1, 7), "Zeile 1");
  /* The button, in the box's drawn look, is a control of the box's level
  ** over row 21 (cells of client height / 22 rows), inside the box. */
  const size_t c = d.find("client ", d.find("\"Lang\""));
  const size_t k = d.find("drawn id ", c);
  ASSERT_NE(c, std::string::npos) << d;
  ASSERT_NE(k, std::string::npos) << d;
  int cb = 0, ch = 0, kx = 0, ky = 0, kw = 0, kh = 0;
  ASSERT_EQ(std::sscanf(d.c_str() + c, "client %dx%d", &cb, &ch), 2);
  ASSERT_EQ(std::sscanf(d.c_str() + d.find(" x ", k), " x %d y %d w %d h %d", &kx, &ky, &kw, &kh), 4);
  EXPECT_NE(d.find("text \"&Gut\" kind pushbutton", k), std::string::npos) << d;
  EXPECT_EQ(ky, 20 * (ch / 22)) << d;
  EXPECT_LE(ky + kh, ch) << "inside the box";
  EXPECT_EQ(zeile(d, 1, 20).find("Zeile"), std::string::npos) << "no text on the row above the button";
}

TEST_F(MasterData, F3AndF4PageThroughTheFileOfAFileField) {
  ASSERT_EQ(run("key 4\nkey F9\ntype 1002\nkey F3\ndump blaettern\nkey F2\nkey F3\nkey F2\nkey F4\nkey F2\n"
                "key F3\nkey F3\nkey F2\nkey Esc\n"),
            0);
  std::vector<std::string> werte, meldungen;
  for (const std::string& z : log()) {
    if (z.rfind("WERTE", 0) == 0) werte.push_back(z.substr(6, 8));
    if (z.rfind("MELDUNG", 0) == 0) meldungen.push_back(z.substr(8));
  }
  EXPECT_TRUE(im_log("ANLEGEN 0 0 0"));
  /* START at 1002, then NEXT, PREVIOUS, NEXT and NEXT past the end. */
  EXPECT_EQ(werte, (std::vector<std::string>{"<1002  >", "<1003  >", "<1002  >", "<1003  >"}));
  EXPECT_EQ(std::count(meldungen.begin(), meldungen.end(), "Primär-Key"), 4);
  EXPECT_EQ(std::count(meldungen.begin(), meldungen.end(), "Datei-Ende"), 1);
  const std::string d = file("blaettern.txt");
  EXPECT_EQ(zeile(d, 0, 5).substr(3, 26), "Bezeichnung: Nagel________") << d;
  EXPECT_EQ(zeile(d, 0, 7).substr(3, 23), "Datum:       02.02.2024");
}

TEST_F(MasterData, AFailedBrowseLeavesThePositionAndTheTypedValue) {
  /* START at 1003, NEXT past the end, then PREVIOUS must give 1002: the
  ** failed step did not move the position. The second failure comes after
  ** 1009 was typed into the key field, which keeps it. */
  ASSERT_EQ(run("key 4\nkey F9\ntype 1003\nkey F3\nkey F3\nkey F4\nkey F2\nkey F3\nkey Ctrl+D\ntype 1009\n"
                "key F3\nkey F2\nkey F4\nkey F2\nkey Esc\n"),
            0);
  std::vector<std::string> werte;
  int ende = 0;
  for (const std::string& z : log()) {
    if (z.rfind("WERTE", 0) == 0) werte.push_back(z.substr(6, 30));
    if (z == "MELDUNG Datei-Ende") ++ende;
  }
  EXPECT_EQ(ende, 2);
  EXPECT_EQ(werte, (std::vector<std::string>{"<1002  ><Nagel               >", "<1009  ><Schraube            >",
                                             "<1002  ><Nagel               >"}));
}

/* After a browse the field holds the record's value as after entering it:
** Enter takes the browsed key (the record is read and the input moves on),
** it does not blank the field and report the record as missing. */
TEST_F(MasterData, EnterAfterABrowseTakesTheBrowsedValue) {
  ASSERT_EQ(run("key 2\nkey F9\ntype 1002\nkey F3\nkey F3\nkey Enter\ndump nach\nkey Esc\n"), 0);
  const std::string d = file("nach.txt");
  EXPECT_EQ(zeile(d, 0, 4).substr(3, 19), "Artikel-Nr:  1003__") << d;
  EXPECT_EQ(zeile(d, 0, 5).substr(3, 26), "Bezeichnung: Schraube_____") << d;
  EXPECT_FALSE(im_log("MELDUNG Datensatz nicht gefunden"));
  for (const std::string& l : log()) EXPECT_EQ(l.find("nicht gefunden"), std::string::npos) << l;
}

TEST_F(MasterData, TheListOfAddedFieldsOfAWindowHoldsAddfieldsEntries) {
  ASSERT_EQ(run("key 2\nkey Shift+F2\nkey Esc\n"), 0);
  /* Four fit (#ADDFIELDS 4), the fifth gives 6100; after a DELFIELD one
  ** fits again. */
  EXPECT_TRUE(im_log("VOLL 0 0 0 0 6100 0 0")) << log().size();
}

TEST_F(MasterData, AtMost32StartfieldsRunAtOnce) {
  ASSERT_EQ(run("key 2\nkey Shift+F3\nkey Esc\n"), 0);
  std::string zeile = "TIEF 6124";
  for (int i = 0; i < 32; ++i) zeile += " 0";
  EXPECT_TRUE(im_log(zeile)) << "the 33rd is refused, the 32 before it ran";
}

TEST_F(MasterData, TheFileEngineAsksThroughTheQuestionWindow) {
  /* A run that ends without closing its file (the script's time runs out)
  ** leaves ARTIKEL marked; the next open asks whether to reorganise it. The
  ** time is enough for a busy machine to open the file, and ends long
  ** before the script's wait. */
  ASSERT_EQ(run("key 4\nkey F9\nwait " + std::to_string(zolm_test::deadline_ms(60000)) + "\n",
                zolm_test::deadline_s(5)),
            4);
  std::string out;
  ASSERT_EQ(check(&out), 1) << out;

  ASSERT_EQ(run("dump nein\nkey Right\nkey Enter\n"), 0);
  const std::string nein = file("nein.txt");
  EXPECT_NE(nein.find("level 1 current title \"Achtung\""), std::string::npos) << nein;
  EXPECT_NE(nein.find("Die Datei ARTIKEL ist defekt."), std::string::npos);
  EXPECT_NE(nein.find("Soll die Datei reorganisiert werden ?"), std::string::npos);
  EXPECT_TRUE(im_log("MELDUNG Soll die Datei reorganisiert werden ?")) << "the texts also go to ON MESSAGE";
  EXPECT_FALSE(im_log("OFFEN 0")) << "Nein: the file is not opened";
  out.clear();
  EXPECT_EQ(check(&out), 1) << "still marked: " << out;

  ASSERT_EQ(run("key Enter\nkey 4\ntype 1002\nkey Enter\nkey F2\nkey Esc\n"), 0);
  EXPECT_TRUE(im_log("OFFEN 0"));
  EXPECT_TRUE(im_log("WERTE <1002  ><Nagel               ><0000025><20240202> 4"));
  out.clear();
  EXPECT_EQ(check(&out), 0) << out;
}

