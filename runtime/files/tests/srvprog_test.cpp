/*
** Acceptance of the database-server client: the program srvprog (written
** the way generated programs look, its file on a ZOLM-Server) runs headless
** against zolm-server, twice at a time where two programs meet on a record,
** and is checked on its log, its screen (dump and snapshot) and the
** server's log.
*/
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
    socket_ = server_.socket_path(dir_);
  }
  void TearDown() override {
    stop_server();
    ScriptedProgram::TearDown();
  }
  void start_server(const std::vector<std::string>& extra = {}) {
    server_.start(dir_ + "/srv", socket_, dir_ + "/srv.log", extra);
  }
  void stop_server() { server_.stop(); }
  /* Where the program finds its server (SERVER with GETENV$). */
  std::vector<std::string> server_env() const { return {"SRV_SOCKET=" + socket_, "SRV_ADRESSE=localhost"}; }
  std::vector<std::string> env() const {
    std::vector<std::string> e = {"ZOLM_DISPLAY=headless", "ZOLM_SNAPSHOTS=" + dir_, "ZOLM_SCREEN=1024x768"};
    for (const std::string& v : server_env()) e.push_back(v);
    return e;
  }
  int run(const std::string& word, const std::string& script = "", const std::vector<std::string>& extra = {}) {
    if (script.empty()) return run_process({SRVPROG, word}, env(), zolm_test::deadline_ms(60000));
    return run_scripted({SRVPROG, word}, script, extra.empty() ? server_env() : extra);
  }
  ztest::ServerPeer server_;
  std::string socket_;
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
  start_server({"--test-version", "240"});
  ASSERT_EQ(run("lesen", "dump version\nkey Enter\n"), 0);
  const std::string dump = file("version.txt");
  for (const char* line : {"Dieses Programm benötigt ZOLM-Server Version 2.5x.",
                           "Der gefundene ZOLM-Server hat Version 2.40.", "Das Programm wird beendet."})
    EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
  EXPECT_EQ(lines("lesen.log"), std::vector<std::string>{}) << "no request after the message";
}

using ztest::free_port;
using ztest::private_file;

/* Over TCP the server wants its secret: a program whose settings name its
** own copy works on its file; one with a wrong copy or none is refused, says
** why, and the server's log has the refusal. The server itself starts only
** with a secret that nobody else may read, and without one it stays on the
** loopback address. */
TEST_F(ServerProgram, OverTcpOnlyAProgramWithTheSecretGetsIn) {
  const int port = free_port();
  ASSERT_GT(port, 0);
  const std::string secret = "Geheimnis-des-Servers-4711";
  private_file(dir_ + "/server.key", secret + "\n");
  for (const char* folder : {"ini", "ohne"}) {
    win::make_directory(dir_ + "/" + folder);
    chmod((dir_ + "/" + folder).c_str(), 0700);
  }
  std::ofstream(dir_ + "/ini/zolmini.ini") << "[server]\r\nsecret_file=" << dir_ << "/client.key\r\n";
  start_server({"--tcp", "127.0.0.1:" + std::to_string(port), "--secret", dir_ + "/server.key"});
  auto tcp_env = [&](const char* settings) {
    return std::vector<std::string>{"SRV_PROTOKOLL=ncacn_ip_tcp", "SRV_ADRESSE=127.0.0.1",
                                    "SRV_SOCKET=" + std::to_string(port), "ZOLM_WINDIR=" + dir_ + "/" + settings};
  };

  private_file(dir_ + "/client.key", secret);
  std::vector<std::string> env = {"ZOLM_DISPLAY=headless", "ZOLM_SNAPSHOTS=" + dir_, "ZOLM_SCREEN=1024x768"};
  for (const std::string& v : tcp_env("ini")) env.push_back(v);
  ASSERT_EQ(run_process({SRVPROG, "anlegen"}, env, 60000), 0);
  EXPECT_EQ(lines("anlegen.log").size(), 7u) << file("anlegen.log");
  EXPECT_EQ(lines("anlegen.log").front(), "WRITE 0 0");

  struct Case {
    const char* what;
    const char* settings;
    std::string client_key;
    std::string shown, logged;
  };
  const Case cases[] = {
      {"wrong", "ini", "Geheimnis-des-Servers-4712", "hat das Geheimnis dieses Programms abgelehnt", "falsches Geheimnis"},
      {"none", "ohne", secret, "verlangt ein Geheimnis", "ohne Geheimnis"},
  };
  for (const Case& c : cases) {
    private_file(dir_ + "/client.key", c.client_key);
    std::filesystem::remove(dir_ + "/lesen.log");
    ASSERT_EQ(run("lesen", "dump abgelehnt\nkey Enter\nkey Enter\n", tcp_env(c.settings)), 0) << c.what;
    const std::string d = win::oem_to_utf8(file("abgelehnt.txt"));
    EXPECT_NE(d.find("Fehler 1202 5 beim Zugriff auf den ZOLM-Server."), std::string::npos) << c.what << "\n" << d;
    EXPECT_NE(d.find(c.shown), std::string::npos) << c.what << "\n" << d;
    EXPECT_TRUE(lines("lesen.log").empty()) << c.what << ": the program ended at Ja";
    EXPECT_NE(file("srv.log").find(c.logged), std::string::npos) << c.what << "\n" << file("srv.log");
  }
  stop_server();

  /* the server refuses a secret others may read, and a network address
  ** without a secret */
  private_file(dir_ + "/offen.key", secret, 0644);
  struct Start {
    std::vector<std::string> args;
    std::string said;
  };
  const Start starts[] = {
      {{"--tcp", "127.0.0.1:" + std::to_string(port), "--secret", dir_ + "/offen.key"}, "andere Benutzer"},
      {{"--tcp", "0.0.0.0:" + std::to_string(port)}, "ohne Geheimnis"},
  };
  for (const Start& st : starts) {
    std::vector<std::string> argv = {ZOLM_SERVER, "--dir", dir_ + "/srv", "--unix", dir_ + "/s2"};
    argv.insert(argv.end(), st.args.begin(), st.args.end());
    const std::string err_path = dir_ + "/err.txt";
    int fd = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    win::SpawnOptions o;
    o.stderr_fd = fd;
    int pid = win::spawn_process(argv, o);
    ::close(fd);
    ASSERT_GT(pid, 0);
    int code = -1;
    ASSERT_EQ(win::wait_process(pid, 60000, &code), 1) << st.said;
    EXPECT_EQ(code, 1) << st.said;
    EXPECT_NE(file("err.txt").find(st.said), std::string::npos) << file("err.txt");
  }
}

/* The box of a dump: its window level 1, title and grid (empty when no box
** is open). */
std::string box_of(const std::string& dump) {
  const size_t a = dump.find("level 1 ");
  if (a == std::string::npos) return "";
  const size_t e = dump.find("\n  drawn", a);
  return dump.substr(a, e == std::string::npos ? std::string::npos : e - a);
}

/* A program whose secret the server refuses meets its OPEN's boxes in the
** client's order: the access error with the refusal on a line of its own,
** the question whether to end, which says the server refused the
** connection (it did not fail to reach it), "Fehler connect server", and
** after Nein the run-time error of the OPEN, whose text holds the refusal
** as a sentence, no ";" standing in it. */
TEST_F(ServerProgram, ARefusedSecretGivesTheBoxesOfTheClientWithRefusedAndNoSemicolon) {
  const int port = free_port();
  ASSERT_GT(port, 0);
  private_file(dir_ + "/server.key", "Geheimnis-des-Servers-4711\n");
  private_file(dir_ + "/client.key", "Geheimnis-des-Servers-4712");
  win::make_directory(dir_ + "/ini");
  chmod((dir_ + "/ini").c_str(), 0700);
  std::ofstream(dir_ + "/ini/zolmini.ini") << "[server]\r\nsecret_file=" << dir_ << "/client.key\r\n";
  start_server({"--tcp", "127.0.0.1:" + std::to_string(port), "--secret", dir_ + "/server.key"});
  const std::vector<std::string> env = {"SRV_PROTOKOLL=ncacn_ip_tcp", "SRV_ADRESSE=127.0.0.1",
                                        "SRV_SOCKET=" + std::to_string(port), "ZOLM_WINDIR=" + dir_ + "/ini"};
  /* OK, Nein, OK, OK */
  ASSERT_EQ(run("lesen", "dump b1\nkey Enter\ndump b2\nkey Right\nkey Enter\ndump b3\nkey Enter\ndump b4\nkey Enter\n",
                env),
            0);
  const std::string b[4] = {box_of(win::oem_to_utf8(file("b1.txt"))), box_of(win::oem_to_utf8(file("b2.txt"))),
                            box_of(win::oem_to_utf8(file("b3.txt"))), box_of(win::oem_to_utf8(file("b4.txt")))};
  const struct {
    const char* title;
    std::vector<std::string> lines;
  } want[4] = {
      {"Achtung",
       {"|      Fehler 1202 5 beim Zugriff auf den ZOLM-Server.",
        "|      Der ZOLM-Server hat das Geheimnis dieses Programms abgelehnt."}},
      {"Achtung",
       {"|      Der ZOLM-Server 127.0.0.1 hat die Verbindung abgelehnt.", "|      Soll das Programm beendet werden ?"}},
      {"Achtung", {"|      Fehler connect server"}},
      {"Fehler", {"Fehler bei Datei-OPEN KUNDEN 1202 5."}},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("box " + std::to_string(i + 1));
    EXPECT_NE(b[i].find(std::string("title \"") + want[i].title + "\""), std::string::npos) << b[i];
    for (const std::string& l : want[i].lines) EXPECT_NE(b[i].find(l), std::string::npos) << l << "\n" << b[i];
    EXPECT_EQ(b[i].find(';'), std::string::npos) << b[i];
    EXPECT_EQ(b[i].find("Es besteht keine Verbindung"), std::string::npos) << b[i];
  }
  /* the refusal as a sentence of the OPEN's error, wherever the box wraps it */
  std::string worte;
  for (size_t p = b[3].find("\n  |"); p != std::string::npos; p = b[3].find("\n  |", p + 1)) {
    const size_t e = b[3].find('|', p + 4);
    worte += " " + b[3].substr(p + 4, e - p - 4);
  }
  std::string eng;
  for (char c : worte) {
    if (c != ' ' || (!eng.empty() && eng.back() != ' ')) eng += c;
  }
  EXPECT_NE(eng.find("ZOLM-Server. Der ZOLM-Server hat das Geheimnis dieses Programms abgelehnt."), std::string::npos)
      << eng;
  EXPECT_TRUE(lines("lesen.log").empty()) << "nothing read";
}

}  // namespace
