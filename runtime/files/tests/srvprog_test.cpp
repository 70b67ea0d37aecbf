/*
** Acceptance of the database-server client: the program srvprog (written
** the way generated programs look, its file on a ZOLM-Server) runs headless
** against zolm-server, twice at a time where two programs meet on a record,
** and is checked on its log, its screen (dump and snapshot) and the
** server's log.
*/
#include <filesystem>
#include <string>
#include <vector>

#include "files/tests/server_peer.h"
#include "platform/kernel.h"
#include "testsupport/scripted.h"

namespace {

class ServerProgram : public zolm_test::ScriptedProgram {
 protected:
  void SetUp() override {
    ScriptedProgram::SetUp();
    win::make_directory(dir_ + "/srv");
  }
  void TearDown() override {
    stop_server();
    ScriptedProgram::TearDown();
  }
  void start_server(const std::vector<std::string>& extra = {}) {
    server_.start(dir_ + "/srv", dir_ + "/s", dir_ + "/srv.log", extra);
  }
  void stop_server() { server_.stop(); }
  /* Where the program finds its server (SERVER with GETENV$). */
  std::vector<std::string> server_env() const { return {"SRV_SOCKET=" + dir_ + "/s", "SRV_ADRESSE=localhost"}; }
  std::vector<std::string> env() const {
    std::vector<std::string> e = {"ZOLM_DISPLAY=headless", "ZOLM_SNAPSHOTS=" + dir_, "ZOLM_SCREEN=1024x768"};
    for (const std::string& v : server_env()) e.push_back(v);
    return e;
  }
  int run(const std::string& word, const std::string& script = "") {
    if (script.empty()) return run_process({SRVPROG, word}, env(), zolm_test::deadline_ms(60000));
    return run_scripted({SRVPROG, word}, script, server_env());
  }
  ztest::ServerPeer server_;
};

TEST_F(ServerProgram, TwoProgramsMeetOnALockedRecordAndEscEndsTheWait) {
  start_server();
  ASSERT_EQ(run("anlegen"), 0);
  EXPECT_EQ(lines("anlegen.log"), (std::vector<std::string>{
                                      "WRITE 0 0",
                                      "WRITE 0 0",
                                      "WRITE 0 0",
                                      "KUNDE 100001 GR01 Meier               ",
                                      "KUNDE 100002 GR02 Huber               ",
                                      "KUNDE 100003 GR01 M\x81ller              ",
                                      "ENDE",
                                  }));
  /* the first program holds customer 100001 */
  win::SpawnOptions o;
  o.cwd = dir_;
  o.env_set = env();
  int holder = win::spawn_process({SRVPROG, "halten"}, o);
  ASSERT_GT(holder, 0);
  ASSERT_TRUE(zolm_test::wait_until([&] { return win::file_exists(dir_ + "/gehalten.flg"); }, 20000, 20));
  /* the second one waits for it, shows who holds it, and gives up on Esc */
  ASSERT_EQ(run("lesen", "wait 300\nsnap sperre\ndump sperre\nkey Esc\n"), 0);
  EXPECT_EQ(lines("lesen.log"), (std::vector<std::string>{"LESEN 1901 13", "ENDE"}));
  const std::string holder_id = win::oem_to_utf8(win::computer_name() + " " + win::user_name()) + " srvprog";
  const std::string dump = file("sperre.txt");
  EXPECT_GE(ztest::lock_notice_seconds(dump, "<" + holder_id + "> sperrt Datensatz in KUNDEN"), 1) << dump;
  EXPECT_TRUE(win::file_exists(dir_ + "/sperre.png"));
  /* the first program lets go; now the record can be read */
  win::replace_file(dir_ + "/los.flg", "");
  int code = -1;
  ASSERT_EQ(win::wait_process(holder, zolm_test::deadline_ms(60000), &code), 1);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(lines("halten.log"), (std::vector<std::string>{"GEHALTEN 0 0", "ENDE"}));
  ASSERT_EQ(run("lesen"), 0);
  EXPECT_EQ(lines("lesen.log"), (std::vector<std::string>{"LESEN 0 0", "ENDE"}));
}

TEST_F(ServerProgram, TheKeepAliveTimerRunsWhileTheProgramWaits) {
  start_server();
  ASSERT_EQ(run("warten"), 0);
  EXPECT_EQ(lines("warten.log"), (std::vector<std::string>{"GEWARTET", "ENDE"}));
  int alive = 0;
  for (const std::string& l : lines("srv.log")) alive += l.find(" lebenszeichen ") != std::string::npos;
  EXPECT_GE(alive, 2) << file("srv.log");
}

TEST_F(ServerProgram, AConnectionThatTheServerEndedIsReportedAndJaEndsTheProgram) {
  start_server();
  ASSERT_EQ(run("anlegen"), 0);
  stop_server();
  start_server({"--end-after", "2"});
  ASSERT_EQ(run("zweimal", "snap getrennt\ndump getrennt\nkey Enter\ndump frage\nkey Enter\n"), 0);
  EXPECT_EQ(lines("zweimal.log"), (std::vector<std::string>{"LESEN 0 0"})) << "the program ended at Ja";
  EXPECT_NE(file("getrennt.txt").find("Die Verbindung zum ZOLM-Server localhost wurde getrennt."), std::string::npos)
      << file("getrennt.txt");
  const std::string frage = file("frage.txt");
  EXPECT_NE(frage.find("Es besteht keine Verbindung zum ZOLM-Server localhost."), std::string::npos) << frage;
  EXPECT_NE(frage.find("Soll das Programm beendet werden ?"), std::string::npos);
}

TEST_F(ServerProgram, AServerOfAnotherVersionEndsTheProgramWithItsMessage) {
  start_server({"--version", "240"});
  ASSERT_EQ(run("lesen", "dump version\nkey Enter\n"), 0);
  const std::string dump = file("version.txt");
  for (const char* line : {"Dieses Programm benötigt ZOLM-Server Version 2.5x.",
                           "Der gefundene ZOLM-Server hat Version 2.40.", "Das Programm wird beendet."})
    EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
  EXPECT_EQ(lines("lesen.log"), std::vector<std::string>{}) << "no request after the message";
}

}  // namespace
