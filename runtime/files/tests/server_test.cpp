/*
** The database-server client against zolm-server: one table of record
** statements runs on local files and on files of the server and must give
** the same result pairs and records; then the client's own behaviour:
** sessions shared and ended, the version check, lost and ended connections,
** the lock wait with its notice and the abort key, the keep-alive.
*/
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "files/tests/server_fixture.h"
#include "platform/rpc.h"
#include "testsupport/deadline.h"

using namespace ztest;

extern "C" int zolm_test_indcl_calls;

namespace {

std::vector<std::string> g_lines;
/* Runs once when the next lock notice shows (then forgotten). */
std::function<void()> g_on_notice;
void record_line(int, const char* text, int len, int, int) {
  g_lines.push_back(std::string(text, static_cast<size_t>(len)));
  if (g_on_notice && g_lines.back().find(" sperrt Datensatz in ") != std::string::npos) {
    std::function<void()> once = std::move(g_on_notice);
    g_on_notice = nullptr;
    once();
  }
}

class ServerFiles : public ServerClientTest {
 protected:
  void SetUp() override {
    ServerClientTest::SetUp();
    zolm::message_screen.main_row = record_line;
    g_lines.clear();
    std::filesystem::create_directories(dir_ + "/lokal");
  }
  /* Files 1 and 2 on the server (or local again). */
  void remote(bool on, const char* address = "") {
    for (int n = 1; n <= 2; ++n) {
      if (on) __iserver(n, const_cast<char*>("ncalrpc"), const_cast<char*>(address), sock_.data(), hilf_frei);
      else __iserver(n, nullptr, nullptr, nullptr, hilf_frei);
    }
    __ipath(1, 999, on ? "" : (dir_ + "/lokal").c_str(), hilf_frei);
  }
  int pair() const { return ok1 * 1000 + ok2; }

  /* The table of cases: each step leaves a line "step ok1 ok2 fields". */
  std::vector<std::string> transcript() {
    std::vector<std::string> out;
    auto note = [&](const std::string& what) {
      std::string l = what + " " + std::to_string(ok1) + "/" + std::to_string(ok2);
      for (int i = 1; i <= 5; ++i) l += "|" + text(d_1[i]);
      out.push_back(l + "|" + text(e_errortext));
    };
    auto note2 = [&](const std::string& what) {
      out.push_back(what + " " + std::to_string(ok1) + "/" + std::to_string(ok2) + "|" + text(d_2[1]) + "|" +
                    text(d_2[2]) + "|" + text(d_2[3]));
    };
    kd("", "", "", "0000000");
    pad(d_2[1], "");
    pad(d_2[2], "0000000");
    pad(d_2[3], "00000000");
    openmode[1] = 1;
    indop1(1);
    note("open 1");
    if (ok1 == 0) datopen[1] = 1;
    indop1(2);
    note2("open 2");
    if (ok1 == 0) datopen[2] = 1;
    const char* names[] = {"Meier", "Huber", "M\x81ller", "Schmidt", "Bauer"};
    for (int i = 0; i < 5; ++i) {
      kd("10000" + std::to_string(i + 1), i % 2 ? "GR02" : "GR01", names[i], "00000" + std::to_string(i) + "9");
      __dwr(1, 1);
      note("write");
    }
    kd("100003", "", "", "0000000");
    __drd(1, 1, 0);
    note("read");
    kd("199999", "", "", "0000000");
    __drd(1, 1, 0);
    note("read missing");
    __drd(1, 1, 5);
    note("read key 6");
    kd("000000", "GR02", "", "0000000");
    __dsta(1, 1, 1);
    note("start key 2");
    for (int i = 0; i < 3; ++i) {
      __dnex(1, 1, 1);
      note("next");
    }
    __dpre(1, 1, 1);
    note("previous");
    kd("100002", "", "", "0000000");
    __drd(1, 1, 0);
    pad(d_1[3], "Huberin");
    __dwr(1, 1);
    note("rewrite after read");
    pad(d_1[3], "nochmal");
    __dwr(1, 1);
    note("rewrite without read");
    kd("100004", "", "", "0000000");
    __drd(1, 1, 0);
    __del(1, 1);
    note("delete");
    __drd(1, 1, 0);
    note("read deleted");
    __del(1, 1);
    note("delete missing");
    kd("", "", "", "0000000");
    __dsta(1, 1, 0);
    note("start key 1");
    __dnex(1, 1, 0);
    note("next key 1");
    out.push_back("users " + std::to_string(__users(1)) + " recno " + std::to_string(__recno(1)));
    __lok(1);
    kd("100001", "", "", "0000000");
    __drd(1, 1, 0);
    __unlok(1);
    note("nounlock, read, unlock");
    /* the dBASE file */
    pad(d_2[1], "Apfel");
    pad(d_2[2], "0000250");
    pad(d_2[3], "20240131");
    __dwr(1, 2);
    note2("write article");
    pad(d_2[1], "Birne");
    pad(d_2[2], "0000075");
    pad(d_2[3], "00000000");
    __dwr(1, 2);
    note2("write article");
    pad(d_2[1], "Apfel");
    __drd(1, 2, 0);
    note2("read article");
    pad(d_2[2], "0000000");
    __dsta(1, 2, 1);
    note2("start by price");
    __dnex(1, 2, 1);
    note2("next by price");
    /* SEARCH: into a file of its own, and counting only */
    STRING name = __hinit(200);
    __zuwc(name, "");
    long found = __dsearch(1, 1, __konst("huber"), 0, 0, 0, name, __konst(""), 0, 0, 0, 0);
    std::string file(name->p, static_cast<size_t>(name->len));
    std::ifstream in(win::native_path(file));
    std::stringstream s;
    s << in.rdbuf();
    out.push_back("search " + std::to_string(found) + " " + std::to_string(ok1) + " <" + s.str() + ">");
    std::filesystem::remove(win::native_path(file));
    found = __dsearch(1, 1, __konst("meier,bauer"), 0, 0, 1, name, __konst(","), 0, 0, 0, 0);
    out.push_back("count " + std::to_string(found) + " " + std::to_string(ok1));
    (*__xreorg[2])(2);
    note2("reorg");
    pad(d_2[2], "0000000");
    __dsta(1, 2, 1);
    note2("start after reorg");
    for (int n = 1; n <= 2; ++n) {
      __iclose(n);
      datopen[n] = 0;
    }
    note("closed");
    return out;
  }

};

TEST_F(ServerFiles, TheSameCasesGiveTheSameResultsLocallyAndThroughTheServer) {
  remote(false);
  std::vector<std::string> local = transcript();
  start_server();
  remote(true);
  std::vector<std::string> served = transcript();
  ASSERT_EQ(local.size(), served.size());
  for (size_t i = 0; i < local.size(); ++i) EXPECT_EQ(local[i], served[i]) << i;
  EXPECT_TRUE(g_boxes.empty()) << g_boxes[0];
  /* the table did what it says */
  auto line = [&](const std::string& start) {
    for (const std::string& l : local) {
      if (l.compare(0, start.size(), start) == 0) return l;
    }
    return std::string("<none>");
  };
  EXPECT_EQ(line("open 1").substr(0, 10), "open 1 0/0");
  EXPECT_EQ(line("read missing").substr(0, 19), "read missing 1051/0");
  EXPECT_EQ(line("read key 6").substr(0, 19), "read key 6 1041/921");
  EXPECT_EQ(line("rewrite without").substr(0, 26), "rewrite without read 1062/");
  EXPECT_EQ(line("read deleted").substr(0, 19), "read deleted 1051/0");
  EXPECT_NE(line("search").find("search 1 0 <100002"), std::string::npos) << line("search");
  EXPECT_EQ(line("count"), "count 2 0");
  EXPECT_EQ(line("read article").substr(0, 23), "read article 0/0|Apfel ");
  /* ERRORTEXT$: the text of a failure, empty after a success */
  EXPECT_EQ(line("read key 6").substr(line("read key 6").rfind('|')), win::utf8_to_oem("|Sekundär-Key existiert nicht."));
  EXPECT_EQ(line("rewrite after read").back(), '|') << line("rewrite after read");
  EXPECT_EQ(line("next key 1").back(), '|') << line("next key 1");
  /* the files lie in the server's folder */
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/srv/kunden.zol"));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/srv/ware.dbf"));
  EXPECT_TRUE(logged("sitzung ende")) << "closing the last file ends the session";
  EXPECT_TRUE(logged("rahmenversion " + std::to_string(rpc::kNewestFrameVersion))) << log();
}

/* A .dbf that another program wrote, in the server's folder without header
** and index: the server's open makes them and indexes its records, as a
** local open does, and leaves the .dbf as it was. */
TEST_F(ServerFiles, AForeignDbfInTheServersFolderIsIndexedAtItsFirstOpen) {
  start_server();
  remote(true);
  const std::string fremd = fremde_ware({{"Kiste", "12.50", "20240101"}, {"*Alt", "1.00", ""}, {"Apfel", "2.50", ""}});
  spit(dir_ + "/srv/ware.dbf", fremd);
  indop1(2);
  ASSERT_EQ(pair(), 0);
  datopen[2] = 1;
  put(d_2[1], "Apfel     ");
  __drd(1, 2, 0);
  ASSERT_EQ(pair(), 0);
  EXPECT_EQ(text(d_2[2]), "0000250");
  put(d_2[1], "Alt       ");
  __drd(1, 2, 0);
  EXPECT_EQ(ok1, 1051);
  EXPECT_EQ(__recno(2), 2);
  __iclose(2);
  datopen[2] = 0;
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/srv/ware.zol"));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/srv/ware.i1"));
  EXPECT_EQ(slurp(dir_ + "/srv/ware.dbf").substr(8), fremd.substr(8));
}

/* A client of the first frame version (a program built before the server's
** requests sent only what they need) gets from the same server what a
** local file gives. */
TEST_F(ServerFiles, AClientOfTheFirstFrameVersionGetsTheSameResults) {
  struct Newest {
    ~Newest() { rpc::offer_frame_version(rpc::kNewestFrameVersion); }
  } newest;
  remote(false);
  std::vector<std::string> local = transcript();
  start_server();
  rpc::offer_frame_version(1);
  remote(true);
  std::vector<std::string> served = transcript();
  ASSERT_EQ(local.size(), served.size());
  for (size_t i = 0; i < local.size(); ++i) EXPECT_EQ(local[i], served[i]) << i;
  EXPECT_TRUE(g_boxes.empty()) << g_boxes[0];
  EXPECT_TRUE(logged("rahmenversion 1")) << log();
  EXPECT_EQ(log().find("rahmenversion 2"), std::string::npos) << log();
}

TEST_F(ServerFiles, TwoFilesShareASessionAndTheLastCloseEndsIt) {
  start_server();
  remote(true);
  open_all();
  ASSERT_EQ(srv_session[1], srv_session[2]);
  ASSERT_NE(srv_session[1], 0);
  const long session = srv_session[1];
  __iclose(1);
  datopen[1] = 0;
  EXPECT_EQ(srv_session[2], session) << "one file is still open there";
  EXPECT_EQ(log().find("sitzung ende"), std::string::npos);
  __iclose(2);
  datopen[2] = 0;
  EXPECT_EQ(srv_session[1], 0);
  EXPECT_EQ(srv_session[2], 0);
  EXPECT_TRUE(logged("sitzung ende " + std::to_string(session)));
  /* a failed open counts as a close */
  __iserver(1, const_cast<char*>("ncalrpc"), const_cast<char*>(""), sock_.data(), hilf_frei);
  std::strcpy(iopenname[1], "FEHLT");
  schreibrecht[1] = -1;
  indop1(1, 0);
  EXPECT_EQ(ok1, 1071);
  EXPECT_EQ(srv_session[1], 0);
  EXPECT_EQ(g_boxes.size(), 0u);
}

TEST_F(ServerFiles, APathOutsideTheServersFolderIsRefused) {
  start_server();
  remote(true);
  __ipath(1, 1, "..\\", hilf_frei);
  indop1(1);
  EXPECT_EQ(ok1 * 1000 + ok2, 1071 * 1000 + 13);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/kunden.zol"));
  __ipath(1, 1, "C:\\daten\\", hilf_frei);
  std::filesystem::create_directories(dir_ + "/srv/daten");
  indop1(1);
  EXPECT_EQ(ok1, 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/srv/daten/kunden.zol")) << "the drive is dropped";
}

/* A program with files on two servers goes from one to the other and back:
** each keeps its connection and its session (a server ends the session of
** a client that closes its connection). */
TEST_F(ServerFiles, FilesOnTwoServersKeepTheirSessionsWhileTheProgramGoesBetweenThem) {
  start_server();
  ServerPeer second;
  std::filesystem::create_directories(dir_ + "/srv2");
  const std::string sock2 = dir_ + "/s2";
  second.start(dir_ + "/srv2", sock2, dir_ + "/log2");
  remote(true);
  __iserver(2, const_cast<char*>("ncalrpc"), const_cast<char*>(""), const_cast<char*>(sock2.c_str()), hilf_frei);
  open_all();
  const long first_session = srv_session[1];
  ASSERT_NE(first_session, 0);
  for (int round = 0; round < 3; ++round) {
    kd("10000" + std::to_string(round + 1), "GR01", "Meier", "0000001");
    __dwr(1, 1);
    EXPECT_EQ(ok1 * 1000 + ok2, 0) << "file 1, round " << round;
    pad(d_2[1], "Ware" + std::to_string(round));
    pad(d_2[2], "0000100");
    pad(d_2[3], "20240131");
    __dwr(1, 2);
    EXPECT_EQ(ok1 * 1000 + ok2, 0) << "file 2, round " << round;
  }
  EXPECT_EQ(srv_session[1], first_session);
  EXPECT_TRUE(g_boxes.empty()) << g_boxes[0];
  EXPECT_EQ(log().find("verbindung vom client geschlossen"), std::string::npos) << log();
  for (int n = 1; n <= 2; ++n) {
    __iclose(n);
    datopen[n] = 0;
  }
  second.stop();
}

/* A symbolic link in the server's folder that leads outside it opens
** nothing there: neither a link of a file nor one of a folder. */
TEST_F(ServerFiles, ALinkThatLeadsOutOfTheServersFolderIsRefused) {
  remote(false);
  indop1(1);
  ASSERT_EQ(ok1, 0) << "a file of the client's own, outside the server's folder";
  datopen[1] = 1;
  __iclose(1);
  datopen[1] = 0;
  const std::string outside = dir_ + "/lokal";
  const std::string before = read_file(outside + "/kunden.zol");
  for (const char* f : {"kunden.zol", "kunden", "kunden.i1"})
    std::filesystem::create_symlink(outside + "/" + f, dir_ + "/srv/" + f);
  std::filesystem::create_directory_symlink(outside, dir_ + "/srv/fremd");
  start_server();
  remote(true);
  indop1(1);
  EXPECT_EQ(ok1 * 1000 + ok2, 1071 * 1000 + 13) << "the file's link";
  __ipath(1, 1, "fremd\\", hilf_frei);
  indop1(1);
  EXPECT_EQ(ok1 * 1000 + ok2, 1071 * 1000 + 13) << "the folder's link";
  EXPECT_EQ(read_file(outside + "/kunden.zol"), before);
  /* a link that stays inside the folder is followed */
  std::filesystem::create_directories(dir_ + "/srv/echt");
  std::filesystem::create_directory_symlink(dir_ + "/srv/echt", dir_ + "/srv/innen");
  __ipath(1, 1, "innen\\", hilf_frei);
  indop1(1);
  EXPECT_EQ(ok1, 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/srv/echt/kunden.zol"));
}

/* Switches the server cannot follow end it at the start with a message,
** before it says it is ready: it never serves with a socket nobody may
** open or without the log it was asked for. */
TEST_F(ServerFiles, SwitchesItCannotFollowEndItAtTheStart) {
  struct Case {
    std::vector<std::string> args;
    int rc;
    const char* message;
  } cases[] = {
      {{"--unix-mode", "999"}, 2, "--unix-mode 999"},
      {{"--unix-mode", "abc"}, 2, "--unix-mode abc"},
      {{"--unix-mode", "1777"}, 2, "--unix-mode 1777"},
      {{"--unix-mode", "0660x"}, 2, "--unix-mode 0660x"},
      {{"--log", dir_ + "/kein/ordner/log"}, 1, "/kein/ordner/log"},
      {{"--log", dir_}, 1, "zolm-server"},
      {{"--port", "4711"}, 2, "unbekannte Angabe --port"},
      {{"--idle"}, 2, "Angabe --idle ohne Wert"},
  };
  for (const Case& c : cases) {
    /* timeout only ends a server that wrongly started serving */
    std::string cmd = "timeout " + std::to_string(zolm_test::deadline_s(20)) + " " + ZOLM_SERVER + " --unix " + dir_ +
                      "/probe.sock";
    for (const std::string& a : c.args) cmd += " '" + a + "'";
    std::FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char b[512];
    for (size_t n; (n = std::fread(b, 1, sizeof b, p)) > 0;) out.append(b, n);
    const int status = pclose(p);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.rc) << cmd << "\n" << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << cmd << "\n" << out;
    EXPECT_EQ(out.find("bereit"), std::string::npos) << cmd << "\n" << out;
  }
}

TEST_F(ServerFiles, VersionCheck) {
  start_server({"--test-version", "251"});
  remote(true);
  indop1(1);
  EXPECT_EQ(ok1, 0) << "2.51 fits a program for 2.50";
  __iclose(1);
  datopen[1] = 0;
  stop_server();
  start_server({"--test-version", "240"});
  int calls = zolm_test_indcl_calls;
  indop1(2);
  ASSERT_FALSE(g_boxes.empty());
  EXPECT_EQ(g_boxes[0],
            "Dieses Programm benötigt ZOLM-Server Version 2.5x.;Der gefundene ZOLM-Server hat Version 2.40.;"
            "Das Programm wird beendet. [&OK]");
  EXPECT_EQ(srv_aus, 1);
  EXPECT_EQ(zolm_test_indcl_calls, calls + 1) << "the program is ended";
  kd("100001", "", "", "0000000");
  __drd(0, 1, 0);
  EXPECT_EQ(pair(), 1203 * 1000) << "no request after the end";
}

TEST_F(ServerFiles, LostAndEndedConnections) {
  start_server();
  remote(true);
  open_all();
  kd("100001", "GR01", "x", "0000001");
  __dwr(0, 1);
  ASSERT_EQ(pair(), 0);
  const long session = srv_session[1];
  /* the server goes away: exception, message and the question */
  stop_server();
  g_box_answer = 2;
  __drd(0, 1, 0);
  EXPECT_EQ(ok1, 1202);
  const std::string unterbrochen =
      "Die Verbindung zum ZOLM-Server ist unterbrochen. Fehler " + std::to_string(ok2) + "(1) ZOLM-Server=ncalrpc";
  ASSERT_EQ(g_boxes.size(), 2u);
  EXPECT_EQ(g_boxes[0], unterbrochen + " [&OK]");
  EXPECT_EQ(g_boxes[1], "Es besteht keine Verbindung zum ZOLM-Server ncalrpc.;Soll das Programm beendet werden ? [&Ja;&Nein]");
  EXPECT_EQ(srv_aus, 0) << "the user answered Nein";
  EXPECT_EQ(text(e_errortext), unterbrochen) << "ERRORTEXT$ names what happened";
  /* while it is away, every statement tries again and reports it */
  g_boxes.clear();
  __drd(0, 1, 0);
  EXPECT_EQ(ok1, 1202);
  EXPECT_EQ(g_boxes.size(), 2u);
  /* a new server does not know the session: the client opens both files
  ** again in a new session, and the statement runs there */
  start_server();
  g_boxes.clear();
  kd("100001", "", "", "0000000");
  __drd(0, 1, 0);
  EXPECT_EQ(pair(), 0);
  EXPECT_EQ(text(d_1[3]).substr(0, 1), "x");
  EXPECT_TRUE(g_boxes.empty()) << g_boxes[0];
  EXPECT_EQ(text(e_errortext), "");
  EXPECT_NE(srv_session[1], 0);
  EXPECT_NE(srv_session[1], session) << "a new session";
  EXPECT_EQ(srv_session[2], srv_session[1]) << "the second file is open in it too";
  pad(d_2[1], "Birne");
  pad(d_2[2], "0000075");
  pad(d_2[3], "00000000");
  __dwr(0, 2);
  EXPECT_EQ(pair(), 0) << "the dBASE file works in the new session";
  /* the position of the lost session is gone: READ NEXT says so */
  stop_server();
  g_boxes.clear();
  __drd(0, 1, 0);
  EXPECT_EQ(ok1, 1202);
  start_server();
  __dnex(0, 1, 0);
  EXPECT_EQ(ok1, 1021) << "no position after the new session";
  __drd(0, 1, 0);
  EXPECT_EQ(pair(), 0);
  __dnex(0, 1, 0);
  EXPECT_EQ(ok1, 1051) << "from a READ on, the steps work";
  /* the server away once more: Ja ends the program; afterwards no request goes out */
  stop_server();
  g_box_answer = 1;
  g_boxes.clear();
  int calls = zolm_test_indcl_calls;
  __drd(0, 1, 0);
  EXPECT_EQ(srv_aus, 1);
  EXPECT_EQ(zolm_test_indcl_calls, calls + 1);
  __drd(0, 1, 0);
  EXPECT_EQ(pair(), 1203 * 1000);
}

TEST_F(ServerFiles, TheServerEndsASessionItself) {
  start_server({"--end-after", "3"});
  remote(true);
  open_all();
  kd("100001", "GR01", "x", "0000001");
  __dwr(0, 1); /* the third request: the insert */
  __drd(0, 1, 0);
  EXPECT_EQ(ok1, 1251);
  ASSERT_FALSE(g_boxes.empty());
  EXPECT_EQ(g_boxes[0], "Die Verbindung zum ZOLM-Server ncalrpc wurde getrennt. [&OK]");
  EXPECT_EQ(text(e_errortext), "Die Verbindung zum ZOLM-Server ncalrpc wurde getrennt.");
  /* the user went on (Nein): the next statement opens the files in a new
  ** session (two requests) and reads there (the third) */
  g_boxes.clear();
  __drd(0, 1, 0);
  EXPECT_EQ(pair(), 0);
  EXPECT_TRUE(g_boxes.empty()) << g_boxes[0];
  EXPECT_EQ(text(e_errortext), "");
}

/* A second program (a child process) holds a record until it is let go
** (or this process ends), then closes its file; this one waits. */
struct Holder {
  pid_t pid = -1;
  int done[2], go[2];
  void start(const std::function<void()>& body) {
    ASSERT_EQ(pipe(done), 0);
    ASSERT_EQ(pipe(go), 0);
    pid = fork();
    if (pid == 0) {
      zolm_test_program_init(1000);
      close(go[1]);
      body();
      (void)!::write(done[1], "x", 1);
      char c;
      (void)!::read(go[0], &c, 1);
      __iclose(1);
      _exit(0);
    }
    close(go[0]);
    char c;
    (void)!::read(done[0], &c, 1);
  }
  void let_go() {
    if (go[1] >= 0) close(go[1]);
    go[1] = -1;
  }
  void finish() {
    let_go();
    int st;
    if (pid > 0) waitpid(pid, &st, 0);
  }
};

/* The holder's part: its own session, customer 100001 read under NOUNLOCK
** (the lock of the read stays). A holder before it may still hold the
** record until the server has seen its session end: the read is tried
** again until it has the lock, so the holder never reports a lock it lacks. */
void read_100001_and_hold() {
  srv_session[1] = srv_session[2] = 0;
  __srv_loesen();
  datopen[1] = datopen[2] = 0;
  indop1(1);
  __lok(1);
  zolm_test::wait_until(
      [] {
        kd("100001", "", "", "0000000");
        __drd(0, 1, 0);
        return ok1 != 1901;
      },
      10000);
}

TEST_F(ServerFiles, ALockedRecordIsWaitedForWithANoticeAndTheAbortKey) {
  start_server();
  remote(true);
  openmode[1] = 1;
  open_all();
  kd("100001", "GR01", "x", "0000001");
  __dwr(0, 1);
  ASSERT_EQ(pair(), 0);
  /* the holder lets go once this program shows its notice */
  Holder h;
  h.start(read_100001_and_hold);
  g_on_notice = [&h] { h.let_go(); };
  lockwait_sek = 1;
  home_esc = 27;
  uint64_t t0 = win::tick_count_ms();
  kd("100001", "", "", "0000000");
  __drd(0, 1, 0);
  uint64_t waited = win::tick_count_ms() - t0;
  g_on_notice = nullptr;
  EXPECT_EQ(pair(), 0) << "read once the other program ended";
  EXPECT_GE(waited, 1000u);
  bool noticed = false;
  for (const std::string& l : g_lines) {
    const size_t lt = l.find('<');
    noticed = noticed || (lt != std::string::npos && lock_notice_seconds(l, l.substr(lt, l.find('>') + 1 - lt) +
                                                                                 " sperrt Datensatz in KUNDEN") >= 1);
  }
  EXPECT_TRUE(noticed);
  ASSERT_FALSE(g_lines.empty());
  EXPECT_EQ(g_lines.back().find_first_not_of(' '), std::string::npos) << "the notice is cleared";
  h.finish();

  /* now with the abort key after the first notice; the holder holds on */
  Holder h2;
  h2.start(read_100001_and_hold);
  g_lines.clear();
  __tast_ein("\x1b");
  t0 = win::tick_count_ms();
  __drd(0, 1, 0);
  EXPECT_EQ(pair(), 1901 * 1000 + 13);
  EXPECT_LT(win::tick_count_ms() - t0, 3000u);
  EXPECT_TRUE(logged(" p 1")) << "the server hears that the wait was given up";
  kill(h2.pid, SIGTERM);
  h2.finish();
}

/* A WRITE that meets the lock of the record number it was given, held by
** another program, waits like any change and then stores the record the
** program built: the locked answers it gets meanwhile (the holder's name,
** the blanks of the wait) are never sent as its record. The other program
** here holds the byte range of record 3 of the server's data file, the
** number the next new record gets, until this one shows its notice. */
TEST_F(ServerFiles, AWriteThatWaitsForTheLockOfItsRecordNumberStoresTheProgramsRecord) {
  start_server();
  remote(true);
  openmode[1] = 1;
  open_all();
  kd("100001", "GR01", "erster", "0000001");
  __dwr(0, 1);
  ASSERT_EQ(pair(), 0);
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(go[1]);
    const int fd = win::sopen(win::oem_path(dir_ + "/srv/kunden"), win::OF_RDWR, win::SH_DENYNO);
    const bool held = fd >= 0 && win::lock_range(fd, 2 * 30, 30) == win::LOCK_GRANTED;
    (void)!::write(ready[1], held ? "x" : "-", 1);
    char c;
    (void)!::read(go[0], &c, 1);
    _exit(0);
  }
  close(go[0]);
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  close(ready[0]);
  ASSERT_EQ(c, 'x') << "the other program holds record 3";
  g_on_notice = [&go] {
    close(go[1]);
    go[1] = -1;
  };
  lockwait_sek = 1;
  kd("100002", "GR02", "zweiter", "0000002");
  __dwr(0, 1);
  g_on_notice = nullptr;
  const int written = pair();
  if (go[1] >= 0) close(go[1]);
  int st = 0;
  waitpid(pid, &st, 0);
  EXPECT_EQ(written, 0) << "written once the other program let go";
  EXPECT_EQ(text(d_1[3]).substr(0, 8), "zweiter ") << "the program's fields are kept";
  kd("100002", "", "", "0000000");
  __drd(0, 1, 0);
  ASSERT_EQ(pair(), 0);
  EXPECT_EQ(text(d_1[1]), "100002");
  EXPECT_EQ(text(d_1[2]), "GR02");
  EXPECT_EQ(text(d_1[3]).substr(0, 8), "zweiter ");
}

TEST_F(ServerFiles, WithoutALockWaitTimeTheNoticeComesAtTheDefaultIntervalAndEscEndsTheWait) {
  start_server({"--fake-locks", "1000:pc9 otto lager"});
  remote(true);
  open_all();
  lockwait_sek = 0;
  home_esc = 27;
  __tast_ein("\x1b");
  uint64_t t0 = win::tick_count_ms();
  kd("100001", "", "", "0000000");
  __drd(0, 1, 0);
  uint64_t waited = win::tick_count_ms() - t0;
  EXPECT_EQ(pair(), 1901 * 1000 + 13);
  EXPECT_GE(waited, 5000u);
  EXPECT_LT(waited, 7000u);
  ASSERT_FALSE(g_lines.empty());
  EXPECT_GE(lock_notice_seconds(g_lines[0], "<pc9 otto lager> sperrt Datensatz in KUNDEN"), 5) << g_lines[0];
}

TEST_F(ServerFiles, KeepAliveGoesToFilesWithANetworkAddressOnly) {
  start_server();
  remote(true, "localhost");
  open_all();
  const long session = srv_session[1];
  __lebenszeichen();
  EXPECT_TRUE(logged("lebenszeichen " + std::to_string(session)));
  __iclose(1);
  __iclose(2);
  datopen[1] = datopen[2] = 0;
  remote(true, "");
  open_all();
  /* counted by its lines alone: the sessions closed above may still be
  ** writing their ends into the log */
  const auto keep_alives = [this] {
    const std::string t = log();
    size_t n = 0;
    for (size_t p = t.find("lebenszeichen"); p != std::string::npos; p = t.find("lebenszeichen", p + 1)) ++n;
    return n;
  };
  usleep(200000);
  const size_t before = keep_alives();
  __lebenszeichen();
  usleep(100000);
  EXPECT_EQ(keep_alives(), before) << "no address: no keep-alive";
}

TEST_F(ServerFiles, ARequestDuringARequestIsRefused) {
  start_server();
  remote(true);
  srv_anfrage_aktiv = 1;
  indop1(1);
  srv_anfrage_aktiv = 0;
  EXPECT_EQ(ok1, 1205);
}

}  // namespace

/* ---------------------------------------------------------------- the client's callbacks */

namespace {

/* A server of its own for the callbacks: every read asks the client through
** all four callbacks and answers what came back in the returned key. */
void asking_request(rpc::Anfrage& a, rpc::CallbackChannel& ch, bool* end) {
  a.ok1 = a.ok2 = 0;
  if (a.op == '-') *end = true;
  if (a.op != 'S') return;
  std::string t1 = "Meldung vom Server", t2;
  int32_t code = 3;
  rpc::cb_abfrage(ch, &code, t1, t2, 0);
  code = 1;
  t1 = "Frage";
  t2 = "zwei";
  rpc::cb_abfrage(ch, &code, t1, t2, 0);
  int32_t nine = 9;
  rpc::cb_abfrage(ch, &nine, t1, t2, 0);
  rpc::cb_datei(ch, "../boese.txt", 1, "x");
  rpc::cb_datei(ch, "erlaubt.txt", 1, "gut");
  rpc::cb_datei(ch, "erlaubt.txt", 0, "");
  int32_t count = -1, len = -1, dec = -1;
  std::string type = " ", name(20, ' ');
  rpc::cb_feldinfo(ch, &count, 1, type, name, &len, &dec, 1, 0);
  int32_t x = -1, y = -1;
  rpc::cb_werte(ch, &x, &y, 0);
  a.text2 = "ja=" + std::to_string(code) + " neun=" + std::to_string(nine) + " feld=" + std::to_string(count) + "/" +
            type + "/" + name.substr(0, name.find(' ')) + "/" + std::to_string(len) + "/" + std::to_string(dec) +
            " werte=" + std::to_string(x) + std::to_string(y);
}

int g_nested = 0;
void line_with_a_request(int, const char* text, int len, int, int) {
  g_lines.push_back(std::string(text, static_cast<size_t>(len)));
  /* a request from inside a callback is refused */
  char rec[64] = "", key[8] = "100001", ret[2069] = "";
  int s1 = ok1, s2 = ok2;
  __eread(0, 1, rec, 0, key, ret);
  g_nested = ok1;
  ok1 = s1;
  ok2 = s2;
}

}  // namespace

TEST_F(ServerFiles, TheServersCallbacksReachTheProgram) {
  int pid = fork();
  if (pid == 0) {
    rpc::ServerConfig cfg;
    cfg.unix_paths = {sock_};
    rpc::Service s;
    s.request = asking_request;
    _exit(rpc::serve(cfg, s));
  }
  /* the socket takes connections once the server listens */
  ASSERT_TRUE(zolm_test::wait_until(
      [&] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, sock_.c_str(), sizeof a.sun_path - 1);
        const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        return up;
      },
      5000));
  win::set_env("ZOLM_DOWNLOAD", dir_);
  zolm::message_screen.main_row = line_with_a_request;
  g_box_answer = 1;
  g_nested = 0;
  remote(true);
  indop1(2); /* a dBASE file: its field table is the current one */
  ASSERT_EQ(ok1, 0);
  datopen[2] = 1;
  autoreorg_fl = 1;
  reorg_abfrage = 0;
  char rec[64] = "", key[16] = "Apfel     ", ret[2069];
  std::memset(ret, ' ', sizeof ret - 1);
  ret[sizeof ret - 1] = 0;
  __eread(0, 2, rec, 0, key, ret);
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(std::string(ret), "ja=1 neun=9 feld=2/N/PREIS/8/2 werte=10");
  ASSERT_FALSE(g_lines.empty());
  EXPECT_EQ(g_lines[0], "Meldung vom Server");
  EXPECT_EQ(g_nested, 1205);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "Frage;zwei [&Ja;&Nein]");
  EXPECT_EQ(read_file(dir_ + "/erlaubt.txt"), "gut");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/../boese.txt"));
  win::unset_env("ZOLM_DOWNLOAD");
  __iclose(2);
  datopen[2] = 0;
  kill(pid, SIGTERM);
  int st;
  waitpid(pid, &st, 0);
}

/* The engine's question about a defective file goes to the program's box. */
TEST_F(ServerFiles, TheEnginesQuestionIsAskedOnTheClient) {
  start_server();
  remote(true);
  open_all();
  kd("100001", "GR01", "Meier", "0000001");
  __dwr(0, 1);
  ASSERT_EQ(ok1, 0);
  for (int n = 1; n <= 2; ++n) {
    __iclose(n);
    datopen[n] = 0;
  }
  /* the file was not closed cleanly */
  std::string h = read_file(dir_ + "/srv/kunden.zol");
  size_t at = h.find("\r\n0N\r\n");
  ASSERT_NE(at, std::string::npos) << h;
  h.replace(at, 6, "\r\n1N\r\n");
  win::replace_file(dir_ + "/srv/kunden.zol", h);
  autoreorg_fl = 1;
  reorg_abfrage = 1;
  g_box_answer = 2;
  indop1(1);
  EXPECT_EQ(ok1 * 1000 + ok2, 1090 * 1000 + 912) << "Nein: the file stays closed";
  ASSERT_FALSE(g_boxes.empty());
  EXPECT_EQ(g_boxes[0], "Die Datei KUNDEN ist defekt.;Soll die Datei reorganisiert werden ? [&Ja;&Nein]");
  g_boxes.clear();
  g_box_answer = 1;
  indop1(1);
  EXPECT_EQ(ok1, 0) << "Ja: reorganised and open";
  datopen[1] = 1;
  kd("100001", "", "", "0000000");
  __drd(0, 1, 0);
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(text(d_1[3]), "Meier     ");
}

/* CONNECTION_SERVER and KILL_USER_ON_SERVER with a binding of their own: the
** results of the Java bridge, the program's own files left alone. */
TEST_F(ServerFiles, TheConnectionTestAndTheUserRemovalAskTheServerOfTheirTriple) {
  STRING ncalrpc = __konst("ncalrpc"), none = __konst(""), endpoint = __konst(sock_.c_str());
  const int unreached = __connection_server(ncalrpc, none, endpoint);
  EXPECT_GE(unreached, rpc::RPC_S_SERVER_UNAVAILABLE) << "no server yet";
  EXPECT_EQ(__connection_server(__konst("ncacn_nb_tcp"), none, endpoint), rpc::RPC_S_PROTSEQ_NOT_SUPPORTED);
  EXPECT_EQ(__kill_user_on_server(__konst("ncacn_ip_tcp"), __konst("localhost"), __konst("kein Port"), 1, none),
            rpc::RPC_S_INVALID_ENDPOINT_FORMAT);
  start_server();
  EXPECT_EQ(__connection_server(__konst("ncalrpc   "), none, endpoint), 0) << "trailing blanks as SERVER drops them";
  EXPECT_TRUE(logged("verbindung"));
  remote(true);
  open_all();
  const long session = srv_session[1];
  ASSERT_NE(session, 0);
  EXPECT_EQ(__kill_user_on_server(ncalrpc, none, endpoint, 999999, none), 0) << "no such session";
  kd("100001", "GR01", "x", "0000001");
  __dwr(0, 1);
  EXPECT_EQ(pair(), 0) << "the files' own binding still works after the probes";
  EXPECT_EQ(__kill_user_on_server(ncalrpc, none, endpoint, static_cast<int>(session), none), 1);
  EXPECT_TRUE(logged("user_beenden " + std::to_string(session)));
  g_box_answer = 2;
  zolm_test::wait_until(
      [] {
        __drd(0, 1, 0);
        return ok1 == 1251;
      },
      2000, 20);
  EXPECT_EQ(ok1, 1251) << "the removed session is gone on the server";
}
/* A REORG through the server, and the index it makes for another program's
** .dbf: every record is found again by its keys, as the client builds them
** (through the collation table), for an own and a dBASE file. */
TEST_F(ServerFiles, KeysTheServerBuildsFindTheRecordsAfterwards) {
  start_server();
  remote(true);
  open_all();
  kunde("000007", "Nord", "Meier     ", "0000100");
  __dwr(1, 1);
  ASSERT_EQ(pair(), 0);
  put(d_2[1], "Apfel     ");
  put(d_2[2], "0000250");
  put(d_2[3], "20240101");
  __dwr(1, 2);
  ASSERT_EQ(pair(), 0);
  for (int n : {1, 2}) {
    __reorg(n);
    ASSERT_EQ(pair(), 0) << n;
  }
  kunde("000007", "    ", "          ", "0000000");
  __drd(1, 1, 0);
  EXPECT_EQ(pair(), 0);
  EXPECT_EQ(text(d_1[3]).substr(0, 5), "Meier");
  put(d_2[1], "Apfel     ");
  put(d_2[2], "0000000");
  __drd(1, 2, 0);
  EXPECT_EQ(pair(), 0);
  EXPECT_EQ(text(d_2[2]), "0000250");
}
