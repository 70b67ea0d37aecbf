/*
** Acceptance of the file layer: the program fileprog (written the way
** generated programs look, with an own file and a dBASE file) runs headless
** and is checked on its log, its files (the check tool, python3-dbfread) and
** its exit code. A second run of the program changes a record that the
** first one read, which must refuse its WRITE with 1065/926.
*/
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/tests/dbfread.h"
#include "files/tests/enginetest.h"
#include "platform/kernel.h"
#include "testsupport/scripted.h"

namespace {

class FileProgram : public zolm_test::ScriptedProgram {
 protected:
  std::vector<std::string> env() const { return {"ZOLM_DISPLAY=headless", "ZOLM_SNAPSHOTS=" + dir_, "ZOLM_SCREEN=1024x768"}; }
  int start(const std::string& scenario) {
    win::SpawnOptions o;
    o.cwd = dir_;
    o.env_set = env();
    return win::spawn_process({FILEPROG, scenario}, o);
  }
  /* Runs fileprog with the scenario word; its exit code. */
  int run(const std::string& scenario) {
    return run_process({FILEPROG, scenario}, env(), zolm_test::deadline_ms(120000));
  }
  /* Waits for a file of this test's folder that a program writes. */
  bool appears(const std::string& name) const {
    return zolm_test::wait_until([&] { return win::file_exists(dir_ + "/" + name); }, 60000, 50);
  }
  std::vector<std::string> log(const std::string& name) { return lines(name); }
};

TEST_F(FileProgram, RecordStatementsWithTheirEventsAndSearch) {
  ASSERT_EQ(run("anlegen"), 0);
  EXPECT_EQ(log("anlegen.log"),
            (std::vector<std::string>{
                "NACH-WRITE 100001 Meier               ",
                "NACH-WRITE 100002 Huber               ",
                "NACH-WRITE 100003 M\x81ller              ",
                "NACH-WRITE 100004 Schmidt             ",
                "NACH-WRITE 100005 Bauer               ",
                /* READ, then WRITE: rewritten */
                "NACH-READ 100002 1",
                "NACH-WRITE 100002 Huberin             ",
                /* WRITE without READ in shared operation */
                "FEHLER 6 1 0 1062 0",
                /* the before-read handler refused; no error handler */
                "VERWEIGERT 1098 0",
                /* START on group and packed number, NEXT to the end, PREVIOUS */
                "NACH-READ 100004 3",
                "KUNDE 100004 GR02 Schmidt              0088888 000040",
                "NACH-READ 100002 4",
                "KUNDE 100002 GR02 Huberin              -012345 000020",
                "FEHLER 3 1 1 1051 0",
                "NACH-READ 100002 6",
                "KUNDE 100002 GR02 Huberin              -012345 000020",
                "NACH-READ 100004 7",
                "KUNDE 100004 GR02 Schmidt              0088888 000040",
                /* DELETE, then the record is gone */
                "NACH-READ 100004 8",
                "NACH-DELETE 100004",
                "FEHLER 1 1 0 1051 0",
                /* the packed number comes back */
                "NACH-READ 100002 10",
                "UMSATZ -012345",
                /* the dBASE file by name and by price */
                "ARTIKEL M\x81sli      0001999 20231224",
                "ARTIKEL Birne      0000075",
                "ARTIKEL Apfel      0000250",
                /* SEARCH */
                "SUCHE 1",
                "TREFFER 100002GR02Huberin             ",
                "SUCHE 2",
                "SUCHE 1",
                "ENDE",
            }));
  EXPECT_EQ(file("artikel.txt"), std::string(" Apfel         2.5020240131"));
  std::string out;
  EXPECT_EQ(ztest::check(dir_ + "/kunden", &out), 0) << out;
  EXPECT_EQ(ztest::check(dir_ + "/artikel", &out), 0) << out;

  std::string why;
  std::string got = ztest::dbfread(dir_ + "/artikel.dbf", "BEZ,PREIS,DATUM", &why);
  if (got.empty()) GTEST_SKIP() << why;
  EXPECT_EQ(got,
            "fields BEZ:C:10:0,PREIS:N:8:2,DATUM:D:8:0\n"
            "Apfel|2.5|2024-01-31\n"
            "M\xc3\xbcsli|19.99|2023-12-24\n"
            "Birne|0.75|None\n");
}

TEST_F(FileProgram, ReorganisationOfADamagedIndexRestoresEveryRecordUnderEveryKey) {
  ASSERT_EQ(run("anlegen"), 0);
  /* every tree block of the customers' index destroyed */
  std::string ix = file("kunden.i1");
  for (size_t i = 1024; i < ix.size(); ++i) ix[i] = static_cast<char>(i * 7 + 3);
  ztest::spit(dir_ + "/kunden.i1", ix);
  ASSERT_EQ(run("reorg"), 0);
  EXPECT_EQ(log("reorg.log"), (std::vector<std::string>{
                                  "REORG 0 0",
                                  "REORG 0 0",
                                  "KUNDE 100001 GR01 Meier                0001500 000010",
                                  "KUNDE 100002 GR02 Huberin              -012345 000020",
                                  "KUNDE 100003 GR01 M\x81ller               0000000 000030",
                                  "KUNDE 100005 GR01 Bauer                0000042 000050",
                                  "KUNDE 100003 GR01 M\x81ller               0000000 000030",
                                  "KUNDE 100005 GR01 Bauer                0000042 000050",
                                  "KUNDE 100001 GR01 Meier                0001500 000010",
                                  "KUNDE 100002 GR02 Huberin              -012345 000020",
                                  "ARTIKEL Birne      0000075",
                                  "ARTIKEL Apfel      0000250",
                                  "ARTIKEL M\x81sli      0001999",
                                  " 4",
                                  "ENDE",
                              }));
  std::string out;
  EXPECT_EQ(ztest::check(dir_ + "/kunden", &out), 0) << out;
}

TEST_F(FileProgram, WriteIsRefusedWhenAnotherProgramChangedTheRecord) {
  ASSERT_EQ(run("anlegen"), 0);
  int a = start("aendern_a");
  ASSERT_GT(a, 0);
  /* A has read customer 100001 */
  ASSERT_TRUE(appears("gelesen.flg"));
  /* B reads it, changes it and writes it */
  ASSERT_EQ(run("aendern_b"), 0);
  EXPECT_EQ(log("b.log"), (std::vector<std::string>{"B 0 0", "ENDE"}));
  /* now A writes its own change */
  ztest::spit(dir_ + "/weiter.flg", "");
  int code = -1;
  ASSERT_EQ(win::wait_process(a, zolm_test::deadline_ms(120000), &code), 1);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(log("a.log"), (std::vector<std::string>{
                              "KUNDE 100001 GR01 Meier                0001500 000010",
                              "FEHLER 6 1 0 1065 926",
                              "A 1065 926",
                              "KUNDE 100001 GR01 von B                0001500 000010",
                              "ENDE",
                          }));
}

/* A program that waits for a record another program holds waits for input
** too (the escape key that ends the wait): an automation script's steps run
** meanwhile, as a user's keys arrive. Here a dump is taken during a wait that
** has no time limit; when the holder lets go, the read ends with the record. */
TEST_F(FileProgram, AScriptRunsWhileTheProgramWaitsForALockedRecord) {
  ASSERT_EQ(run("anlegen"), 0);
  int holder = start("halten");
  ASSERT_GT(holder, 0);
  ASSERT_TRUE(appears("gehalten.flg"));
  ztest::spit(dir_ + "/warten.txt", "wait 300\ndump wartet\n");
  win::SpawnOptions o;
  o.cwd = dir_;
  o.env_set = env();
  o.env_set.push_back("ZOLM_SCRIPT=" + dir_ + "/warten.txt");
  int reader = win::spawn_process({FILEPROG, "lesen"}, o);
  ASSERT_GT(reader, 0);
  const bool dumped_while_waiting = appears("wartet.txt");
  ztest::spit(dir_ + "/los.flg", "");
  int code = -1;
  ASSERT_EQ(win::wait_process(holder, zolm_test::deadline_ms(120000), &code), 1);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(win::wait_process(reader, zolm_test::deadline_ms(120000), &code), 1);
  EXPECT_TRUE(dumped_while_waiting);
  EXPECT_EQ(log("halten.log"), (std::vector<std::string>{"GEHALTEN 0 0", "ENDE"}));
  EXPECT_EQ(log("lesen.log"), (std::vector<std::string>{"LESEN 0 0", "ENDE"}));
}

}  // namespace
