/*
** The test aid and a program it traces, two processes headless in a folder
** of their own (their channel folder): zolmtest runs under a script that
** keeps in step with the messages it takes (wait message), the traced
** program VERFOLGT (generated with the test aid for macros) traces its
** start macro's statements and then waits in its mask until the test lets
** it end (a message to its socket ends its script's wait). The caption
** names the traced program, the lines come numbered, the list keeps the
** last 1000, the program's end is reported and ends the test aid; a
** message of another user changes nothing.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "programs/testsupport/peers.h"

namespace {

using namespace zolm_peers;

class ZolmTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = new_folder("zolmtest"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  /* zolmtest under `script`, announced with its window; then VERFOLGT with
  ** `rounds` rounds (2 * rounds + 3 traced lines). After the dump `halt`
  ** exists, VERFOLGT may end; both must end with code 0. `between` runs
  ** while zolmtest waits for the traced program. */
  void run(const std::string& script, int rounds, const std::string& halt,
           const std::function<void(int)>& between = {}) {
    std::ofstream(dir_ + "/zolmtest.txt") << script;
    std::ofstream(dir_ + "/verfolgt.txt") << "wait message\nquit\n";
    const int test = start(ZOLMTEST, dir_, "zolmtest.txt");
    ASSERT_GT(test, 0);
    ASSERT_TRUE(wait_until([&] { return exists(dir_ + "/leer.txt"); })) << "zolmtest did not start";
    if (between) between(test);
    const int traced = start(VERFOLGT, dir_, "verfolgt.txt", {"VERFOLGT_RUNDEN=" + std::to_string(rounds)});
    ASSERT_GT(traced, 0);
    const bool halted = wait_until([&] { return exists(dir_ + "/" + halt + ".txt"); });
    /* The traced program's script waits for one message; then it quits,
    ** and its end goes to the test aid. */
    const std::string sock = socket_of(dir_, "zolm_verfolgt", traced);
    EXPECT_TRUE(wait_until([&] { return exists(sock); }));
    EXPECT_EQ(send_from_child(sock, message_block("test", "", "weiter", 0)), 1);
    EXPECT_EQ(finish(traced), 0);
    EXPECT_EQ(finish(test), 0) << read_file(dir_ + "/ende.txt");
    ASSERT_TRUE(halted);
  }

  /* The first line of a dump that holds `what`. */
  std::string line(const std::string& dump, const std::string& what) {
    const std::string t = read_file(dir_ + "/" + dump + ".txt");
    const size_t p = t.find(what);
    if (p == std::string::npos) return "<none in " + dump + ">";
    const size_t a = t.rfind('\n', p) + 1;
    return t.substr(a, t.find('\n', p) - a);
  }
  std::string list(const std::string& dump) { return line(dump, "child \"ListBox\""); }

  std::string dir_;
};

TEST_F(ZolmTest, ShowsTheTracedProgramsLinesAndEndsWithIt) {
  run("dump leer\n"
      "wait message 6\n"
      "dump verfolgt\n"
      "key Home\n"
      "dump erste\n"
      "key Down\n"
      "dump zweite\n"
      "wait message\n"
      "dump ende\n"

      "key Enter\n",
      1, "zweite");
  EXPECT_NE(line("leer", "window 1 ").find("\"Testhilfe\" class \"zolm_zolmtest\""), std::string::npos);
  EXPECT_NE(line("leer", "window 1 ").find(" topmost"), std::string::npos) << "the test aid stays on top";
  EXPECT_NE(list("leer").find(" items 0 "), std::string::npos) << list("leer");

  EXPECT_NE(line("verfolgt", "window 1 ").find("\"Testhilfe 32-Bit für VERFOLGT\""), std::string::npos)
      << line("verfolgt", "window 1 ");
  EXPECT_NE(list("verfolgt").find(" items 5 selected 4 \"5: VERFOLGT.START Zeile 5\""), std::string::npos)
      << list("verfolgt");
  EXPECT_NE(list("erste").find(" selected 0 \"1: VERFOLGT.START Zeile 1\""), std::string::npos) << list("erste");
  EXPECT_NE(list("zweite").find(" selected 1 \"2: VERFOLGT.START Zeile 2\""), std::string::npos) << list("zweite");

  EXPECT_NE(read_file(dir_ + "/ende.txt").find("Programm VERFOLGT wurde beendet."), std::string::npos)
      << read_file(dir_ + "/ende.txt");
}

/* After 1005 lines the list holds the last 1000: the oldest lines went
** first, the newest is selected. */
TEST_F(ZolmTest, KeepsTheLastThousandLines) {
  run("dump leer\n"
      "wait message 1006\n"
      "dump voll\n"

      "key Home\n"
      "dump anfang\n"
      "wait message\n"
      "dump ende\n"
      "key Enter\n",
      501, "anfang");
  EXPECT_NE(list("voll").find(" items 1000 selected 999 \"1005: VERFOLGT.START Zeile 5\""), std::string::npos)
      << list("voll");
  EXPECT_NE(list("anfang").find(" selected 0 \"6: VERFOLGT.START Zeile 2\""), std::string::npos) << list("anfang");
}

/* A program that runs before the test aid starts traces nothing; after
** the test aid's "gestartet" it traces the statements it runs then. */
TEST_F(ZolmTest, AProgramStartedBeforeTheTestAidIsTracedOnceItIsAnnounced) {
  std::ofstream(dir_ + "/verfolgt.txt") << "dump bereit\nwait message\nkey F2\nwait message\nquit\n";
  std::ofstream(dir_ + "/zolmtest.txt")
      << "dump leer\nwait message 2\ndump spaet\nwait message\ndump ende\nkey Enter\n";
  const int traced = start(VERFOLGT, dir_, "verfolgt.txt", {"VERFOLGT_RUNDEN=3"});
  ASSERT_TRUE(wait_until([&] { return exists(dir_ + "/bereit.txt"); }));
  const int test = start(ZOLMTEST, dir_, "zolmtest.txt");
  EXPECT_TRUE(wait_until([&] { return exists(dir_ + "/spaet.txt"); }));
  EXPECT_EQ(send_from_child(socket_of(dir_, "zolm_verfolgt", traced), message_block("test", "", "weiter", 0)), 1);
  EXPECT_EQ(finish(traced), 0);
  EXPECT_EQ(finish(test), 0);
  EXPECT_NE(line("spaet", "window 1 ").find("\"Testhilfe 32-Bit für VERFOLGT\""), std::string::npos)
      << line("spaet", "window 1 ");
  EXPECT_NE(list("spaet").find(" items 1 selected 0 \"1: VERFOLGT.TASTE Zeile 1\""), std::string::npos)
      << list("spaet");
  EXPECT_NE(read_file(dir_ + "/ende.txt").find("Programm VERFOLGT wurde beendet."), std::string::npos);
}

/* Another user's program reaches no further than the channel: its end
** message (value 3) neither ends the test aid nor changes its caption. */
TEST_F(ZolmTest, AnotherUsersMessageChangesNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "a second user id needs root";
  run("dump leer\n"
      "wait message 6\n"
      "dump verfolgt\n"
      "wait message\n"
      "dump ende\n"
      "key Enter\n",
      1, "verfolgt", [&](int test) {
        /* Everybody may reach the socket for a moment, so that only the
        ** credentials can refuse the message. */
        namespace fs = std::filesystem;
        const std::string sock = socket_of(dir_, "zolm_zolmtest", test);
        for (const std::string& d : {dir_, dir_ + "/xdg", channel_folder(dir_)}) fs::permissions(d, fs::perms::all);
        fs::permissions(sock, fs::perms::all);
        EXPECT_EQ(send_from_child(sock, message_block("verfolgt", "", "FREMD", 1), 65534), 255);
        EXPECT_EQ(send_from_child(sock, message_block("verfolgt", "", "FREMD", 3), 65534), 255);
        fs::permissions(sock, fs::perms::owner_read | fs::perms::owner_write);
        for (const std::string& d : {dir_, dir_ + "/xdg", channel_folder(dir_)})
          fs::permissions(d, fs::perms::owner_all);
      });
  EXPECT_NE(line("verfolgt", "window 1 ").find("\"Testhilfe 32-Bit für VERFOLGT\""), std::string::npos)
      << line("verfolgt", "window 1 ");
  EXPECT_EQ(read_file(dir_ + "/verfolgt.txt").find("FREMD"), std::string::npos);
  EXPECT_NE(list("verfolgt").find(" items 5 "), std::string::npos) << list("verfolgt");
}

}  // namespace
