/*
** A generated program (testdata/frageprog.txt, fragdat.txt and
** fragemacros.txt, generated and compiled as a user's program) run
** unattended - headless, without a script - meets a question or a box
** that nobody can answer: the repair question of the file that a killed
** writer left open, the box of a ZOLM-Server that is gone, the box of a
** server that refused the program's secret, a message box of its macros.
** It does not end as if all had gone well: the box goes to stderr, the
** program's macros after it do not run, its files are closed and its exit
** code is 3.
*/
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/tests/server_peer.h"
#include "platform/kernel.h"
#include "testsupport/scripted.h"

namespace {

const std::string kEnde = "zolm: the program waits for an answer that cannot come; ended at the box ";

class Unbeaufsichtigt : public zolm_test::ScriptedProgram {
 protected:
  void SetUp() override {
    ScriptedProgram::SetUp();
    win::make_directory(dir_ + "/ini");
    chmod((dir_ + "/ini").c_str(), 0700);
    socket_ = server_.socket_path(dir_);
  }
  void TearDown() override {
    server_.stop();
    ScriptedProgram::TearDown();
  }
  std::vector<std::string> env(const std::vector<std::string>& more) const {
    std::vector<std::string> e = {"ZOLM_DISPLAY=headless", "ZOLM_SNAPSHOTS=" + dir_, "ZOLM_SCREEN=1024x768",
                                  "ZOLM_WINDIR=" + dir_ + "/ini", "HOME=" + dir_};
    e.insert(e.end(), more.begin(), more.end());
    return e;
  }
  /* The program headless in the test's folder (with the script, when one
  ** is given), its standard output in out.txt and its error in err.txt:
  ** its exit code. */
  int run(const std::vector<std::string>& more, const std::string& script = "") const {
    std::vector<std::string> e = env(more);
    if (!script.empty()) {
      std::ofstream(dir_ + "/script.txt") << script;
      e.push_back("ZOLM_SCRIPT=" + dir_ + "/script.txt");
    }
    return run_process({"/bin/sh", "-c", "exec \"$0\" >out.txt 2>err.txt", FRAGEPROG}, e);
  }
  /* The program started as run() starts it, not waited for: its shell's
  ** process id (the shell becomes the program). */
  int start(const std::vector<std::string>& more, const std::string& script = "") const {
    win::SpawnOptions o;
    o.cwd = dir_;
    o.env_set = env(more);
    if (!script.empty()) {
      std::ofstream(dir_ + "/script.txt") << script;
      o.env_set.push_back("ZOLM_SCRIPT=" + dir_ + "/script.txt");
    }
    return win::spawn_process({"/bin/sh", "-c", "exec \"$0\" >out.txt 2>err.txt", FRAGEPROG}, o);
  }
  /* The lines the program wrote on its standard output, without the
  ** blanks at their ends (a field's value fills its length). */
  std::vector<std::string> ausgabe() const {
    std::vector<std::string> l = lines("out.txt");
    for (std::string& t : l) t.erase(t.find_last_not_of(' ') + 1);
    return l;
  }
  /* zolmtree-check of a file of the folder: its exit code. */
  int check(const std::string& name) const {
    const std::string cmd = std::string(ZOLMTREE_CHECK) + " -q '" + dir_ + "/" + name + "' >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::vector<std::string> server_env() const {
    return {"FP_PROT=ncalrpc", "FP_ADDR=localhost", "FP_ENDP=" + socket_};
  }
  void start_server(const std::vector<std::string>& extra = {}) {
    win::make_directory(dir_ + "/srv");
    server_.start(dir_ + "/srv", socket_, dir_ + "/srv.log", extra);
  }
  ztest::ServerPeer server_;
  std::string socket_;
};

TEST_F(Unbeaufsichtigt, TheRepairQuestionOfAFileAKilledWriterLeftOpen) {
  const int writer = start({"FP_MODUS=schreiben"});
  ASSERT_GT(writer, 0);
  ASSERT_TRUE(zolm_test::wait_until([&] { return win::file_exists(dir_ + "/geschrieben.flg"); }, 60000))
      << file("err.txt");
  ::kill(writer, SIGKILL);
  int code = 0;
  ASSERT_EQ(win::wait_process(writer, zolm_test::deadline_ms(10000), &code), 1);
  ASSERT_NE(check("fragdat"), 0) << "the killed writer left its file open";

  EXPECT_EQ(run({}), 3);
  EXPECT_EQ(file("err.txt"), kEnde + "\"Achtung\": Die Datei FRAGDAT ist defekt. "
                                     "Soll die Datei reorganisiert werden ? [Ja] [Nein]\n");
  EXPECT_EQ(file("out.txt"), "") << "the macros after the question do not run";
  /* nothing was repaired without an answer: a run with someone to answer
  ** meets the question again, and "Ja" repairs the file */
  EXPECT_NE(check("fragdat"), 0);
  EXPECT_EQ(run({}, "key J\n"), 0) << file("err.txt");
  EXPECT_EQ(ausgabe(), std::vector<std::string>{"GELESEN 0 Satz 1"});
  EXPECT_EQ(check("fragdat"), 0);
}

/* The program's files are closed at the box: its file is left clean, as a
** run that went on would have left it. */
TEST_F(Unbeaufsichtigt, AMessageBoxOfTheProgramsMacros) {
  EXPECT_EQ(run({"FP_MODUS=fragen"}), 3);
  EXPECT_EQ(file("err.txt"), kEnde + "\"Frage\": Weiter schreiben? [Ja] [Nein]\n");
  EXPECT_EQ(file("out.txt"), "");
  EXPECT_EQ(check("fragdat"), 0) << "the file closed";
}

/* The server is gone before the program starts (killed, its socket left),
** or goes while the program waits on its mask (the keep-alive finds it
** gone). The keep-alive's timer itself holds nobody: a program on a
** server that waits at its mode box unattended ends there as on local
** files. */
TEST_F(Unbeaufsichtigt, TheBoxOfAServerThatIsGone) {
  start_server();
  std::vector<std::string> e = server_env();
  e.push_back("FP_MODUS=anlegen");
  ASSERT_EQ(run(e), 0) << file("err.txt");
  ASSERT_EQ(ausgabe(), std::vector<std::string>{"GELESEN 0 Satz 1"});
  server_.kill_now();
  EXPECT_EQ(run(server_env()), 3);
  EXPECT_EQ(file("err.txt"), kEnde + "\"Achtung\": Fehler 1202 1722 beim Zugriff auf den ZOLM-Server. [OK]\n");
  EXPECT_EQ(file("out.txt"), "") << "the macros after the box do not run";

  start_server();
  e = server_env();
  e.push_back("FP_MODUS=warten");
  EXPECT_EQ(run(e), 3);
  EXPECT_EQ(file("err.txt"), kEnde + "\"Stammdaten - Modus\": [1=Erfassen] [2=\u00c4ndern] [3=L\u00f6schen] "
                                     "[4=Anzeigen] [Abbrechen]\n");
  EXPECT_EQ(ausgabe(), std::vector<std::string>{"GELESEN 0 Satz 1"});

  /* held by its script while the server goes: the keep-alive (every ten
  ** seconds, whatever the load) meets the box before the wait is over */
  std::filesystem::remove(dir_ + "/out.txt");
  const int pid = start(e, "wait " + std::to_string(10000 + zolm_test::deadline_ms(4000)) + "\n");
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(zolm_test::wait_until([&] { return ausgabe() == std::vector<std::string>{"GELESEN 0 Satz 1"}; }, 60000))
      << file("err.txt");
  server_.kill_now();
  int code = -1;
  ASSERT_EQ(win::wait_process(pid, zolm_test::deadline_ms(90000), &code), 1);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(file("err.txt"), kEnde + "\"Achtung\": Die Verbindung zum ZOLM-Server ist unterbrochen. "
                                     "Fehler 1722(4) ZOLM-Server=localhost [OK]\n");
}

TEST_F(Unbeaufsichtigt, TheBoxOfAServerThatRefusedTheSecret) {
  const int port = ztest::free_port();
  ASSERT_GT(port, 0);
  ztest::private_file(dir_ + "/server.key", "Geheimnis-des-Servers-4711\n");
  ztest::private_file(dir_ + "/client.key", "Geheimnis-des-Servers-4712");
  std::ofstream(dir_ + "/ini/zolmini.ini") << "[server]\r\nsecret_file=" << dir_ << "/client.key\r\n";
  start_server({"--tcp", "127.0.0.1:" + std::to_string(port), "--secret", dir_ + "/server.key"});
  EXPECT_EQ(run({"FP_PROT=ncacn_ip_tcp", "FP_ADDR=127.0.0.1", "FP_ENDP=" + std::to_string(port)}), 3);
  EXPECT_EQ(file("err.txt"), kEnde + "\"Achtung\": Fehler 1202 5 beim Zugriff auf den ZOLM-Server. "
                                     "Der ZOLM-Server hat das Geheimnis dieses Programms abgelehnt. [OK]\n");
  EXPECT_EQ(file("out.txt"), "");
  EXPECT_NE(file("srv.log").find("falsches Geheimnis"), std::string::npos) << file("srv.log");
}

}  // namespace
