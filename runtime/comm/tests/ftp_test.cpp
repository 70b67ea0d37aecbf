/*
** The FTP built-ins against an FTP server of its own (servers.h): the round
** trip of a file, the listing in the form of GET_FILEINFO$, explicit TLS,
** and the failures with their causes, where a failed download must leave
** the local file as it was and no file beside it.
*/
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "comm/tests/servers.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "zolm.h"

using namespace zcomm_test;

namespace {

// c_str() ends the text at its first zero byte, so k() suits names, patterns and settings but not
// binary data.
STRING k(const std::string& s) { return __konst(s.c_str()); }
// Takes the length from the STRING and not from a terminator, so zero bytes survive; a null STRING
// counts as empty.
std::string text(STRING s) { return s ? std::string(s->p, static_cast<size_t>(s->len)) : ""; }
// The runtime's texts are in the OEM code page and the literals here are in UTF-8, so results pass
// through this before they are compared.
std::string utf8(STRING s) { return win::oem_to_utf8(text(s)); }

// Gives each test a folder tree of its own: srv is the root of the server, lokal the client's
// side, and win the folder of zolmini.ini, to which ZOLM_WINDIR points.
class Ftp : public ::testing::Test {
 protected:
  void SetUp() override {
    hilf_frei = 0; /* the temporaries of k() from the tests before */
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    dir_ = win::temp_directory() + "/zolm_ftp_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A run that was killed never reached TearDown, and its files would falsify the listings if
    // the process id came round again.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ + "/srv");
    std::filesystem::create_directories(dir_ + "/lokal");
    std::filesystem::create_directories(dir_ + "/win");
    win::set_env("ZOLM_WINDIR", dir_ + "/win");
    // Needs the win folder from above, as an ofstream creates no folders and would fail without a
    // word.
    settings("");
  }
  void TearDown() override {
    // The server goes first, while its root folder still exists.
    server_.process.stop();
    win::unset_env("ZOLM_WINDIR");
    std::filesystem::remove_all(dir_);
  }
  // Replaces the whole file, so a later call drops the settings of an earlier one. The temporary
  // stream closes at the end of the statement, and the next built-in finds the complete text.
  void settings(const std::string& ftp_section) { std::ofstream(dir_ + "/win/zolmini.ini") << "[ftp]\n" << ftp_section; }
  // host_ is made from the port of the running server, so a test calls this before it uses host_.
  // With without_mlsd the listing has to work through LIST.
  void start(bool without_mlsd = false) {
    std::string why = server_.start(dir_ + "/srv", "zolm", kPassword, dir_ + "/port", without_mlsd);
    if (!why.empty()) GTEST_SKIP() << why;
    host_ = "127.0.0.1:" + std::to_string(server_.port);
  }
  std::string local(const std::string& name) const { return dir_ + "/lokal/" + name; }
  static void write(const std::string& path, const std::string& data) { std::ofstream(path, std::ios::binary) << data; }
  /* The cause and text of a failure; the password never in it. */
  void expect_failure(int result, int cause, const std::string& named) {
    // ok1 and e_errortext are globals that describe the latest built-in call, so nothing may call
    // another one between the failing call and these checks.
    EXPECT_EQ(result, -1);
    EXPECT_EQ(ok1, cause) << utf8(e_errortext);
    EXPECT_NE(utf8(e_errortext).find(named), std::string::npos) << utf8(e_errortext);
    EXPECT_EQ(utf8(e_errortext).find(kPassword), std::string::npos);
  }
  // A directory iterator has no fixed order, hence the sort. A temporary file left behind by a
  // download shows up as an extra name.
  std::vector<std::string> local_files() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir_ + "/lokal")) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }

  // The semicolon is also the separator of the listings and the blank splits words, so both show
  // whether the password travels unchanged.
  static constexpr const char* kPassword = "Ge;heim 42";
  std::string dir_, host_;
  FtpServer server_;
};

// The steps build on one another: the uploaded file is the one listed, fetched and deleted, and
// archiv appears only after the upload.
TEST_F(Ftp, AFileGoesUpIsListedComesBackAndIsDeleted) {
  start();
  std::string data;
  // Every byte value occurs, including zero, CR and LF, so a text conversion or a cut at a zero
  // byte would show. For example i = 1 gives 31 >> 2 = 7, and i = 33 gives 1023 >> 2 = 255.
  for (unsigned i = 0; i < 300000; ++i) data += static_cast<char>((i * 31u) >> 2);
  write(local("preise.dat"), data);
  const std::string remote = OEM("Preisliste März.dat");
  ASSERT_EQ(__ftp_putfile(k(host_), k("zolm"), k(kPassword), k(local("preise.dat")), k(remote), k("B")), 0)
      << utf8(e_errortext);
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(text(e_errortext), "");
  EXPECT_EQ(slurp(dir_ + "/srv/Preisliste März.dat"), data) << "the name went in UTF-8";
  std::filesystem::create_directories(dir_ + "/srv/archiv");
  write(dir_ + "/srv/archiv/alt.txt", "alt");
  write(dir_ + "/srv/notiz.txt", "x");

  /* the listing has the form of GET_FILEINFO$ on a local folder */
  EXPECT_EQ(utf8(__ftp_getfileinfo(k(host_), k("zolm"), k(kPassword), k(""), k("*.dat"), k(";"), 1, 2, 0)),
            "Preisliste März.dat;" + std::to_string(data.size()));
  // The three numbers choose files (1) or folders (2), how many details follow the name, and
  // whether folders below are searched. Names from below carry their path, as in archiv/alt.txt.
  std::string all = utf8(__ftp_getfileinfo(k(host_), k("zolm"), k(kPassword), k(""), k("*.*"), k("|"), 1, 1, 1));
  EXPECT_EQ(all, "Preisliste März.dat|notiz.txt|archiv/alt.txt") << "files of the folders below too";
  EXPECT_EQ(utf8(__ftp_getfileinfo(k(host_), k("zolm"), k(kPassword), k(""), k("*"), k(";"), 2, 1, 0)), "archiv");
  // Three details mean size, date and time, the last two as separate fields. The name keeps the
  // folder that was asked for.
  std::string dated = utf8(__ftp_getfileinfo(k(host_), k("zolm"), k(kPassword), k("archiv"), k("alt.txt"), k(";"), 1, 3, 0));
  struct stat st;
  // The expected time comes from the file on the server's disk, so the test does not depend on
  // when it runs.
  ASSERT_EQ(::stat((dir_ + "/srv/archiv/alt.txt").c_str(), &st), 0);
  std::tm t = win::local_time(st.st_mtime);
  char when[32];
  std::strftime(when, sizeof when, "%d.%m.%Y;%H:%M:%S", &t);
  EXPECT_EQ(dated, std::string("archiv/alt.txt;3;") + when) << "date and time in local time";

  /* back under another name, over an older file */
  write(local("zurueck.dat"), "alt");
  // The mode is empty here, and the bytes must still come back exactly as they went up.
  ASSERT_EQ(__ftp_getfile(k(host_), k("zolm"), k(kPassword), k(remote), k(local("zurueck.dat")), k("")), 0)
      << utf8(e_errortext);
  EXPECT_EQ(slurp(local("zurueck.dat")), data);
  EXPECT_EQ(local_files(), (std::vector<std::string>{"preise.dat", "zurueck.dat"})) << "no temporary file is left";

  EXPECT_EQ(__ftp_deletefile(k(host_), k("zolm"), k(kPassword), k(remote)), 0) << utf8(e_errortext);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/srv/Preisliste März.dat"));
  // A listing also returns an empty text when it fails, so ok1 is what tells the two apart.
  EXPECT_EQ(utf8(__ftp_getfileinfo(k(host_), k("zolm"), k(kPassword), k(""), k("*.dat"), k(";"), 1, 1, 0)), "");
  EXPECT_EQ(ok1, 0) << "an empty listing is no failure";
}

/* A server without MLSD is listed through LIST, the files' times by MDTM:
** the same list as from a server with MLSD. */
TEST_F(Ftp, AServerWithoutMlsdGivesTheSameListing) {
  start(true);
  std::filesystem::create_directories(dir_ + "/srv/Ordner mit Blanks");
  // Blanks and umlauts in both folder and file name: a LIST line split at each blank would lose
  // part of the name.
  write(dir_ + "/srv/Ordner mit Blanks/Größe.txt", "12345");
  write(dir_ + "/srv/a.txt", "a");
  // The seconds matter: a LIST line gives minutes at best, so this expectation is met only if the
  // time comes from MDTM.
  auto when = [&](const std::string& name) {
    struct stat st;
    ::stat((dir_ + "/srv/" + name).c_str(), &st);
    std::tm t = win::local_time(st.st_mtime);
    char b[32];
    std::strftime(b, sizeof b, "%d.%m.%Y;%H:%M:%S", &t);
    return std::string(b);
  };
  EXPECT_EQ(utf8(__ftp_getfileinfo(k(host_), k("zolm"), k(kPassword), k(""), k("*.txt"), k(";"), 1, 3, 1)),
            "a.txt;1;" + when("a.txt") + ";Ordner mit Blanks/Größe.txt;5;" + when("Ordner mit Blanks/Größe.txt"))
      << utf8(e_errortext);
  EXPECT_EQ(utf8(__ftp_getfileinfo(k(host_), k("zolm"), k(kPassword), k(""), k("*"), k(";"), 2, 1, 0)),
            "Ordner mit Blanks");
  EXPECT_EQ(ok1, 0);
}

TEST_F(Ftp, AsciiModeGivesTextLinesWithTheLineEndsOfThisSystem) {
  start();
  // The line ends are mixed on purpose: ASCII mode turns the CR LF after eins into LF and leaves
  // the plain LF after zwei alone.
  write(dir_ + "/srv/text.txt", "eins\r\nzwei\n");
  ASSERT_EQ(__ftp_getfile(k(host_), k("zolm"), k(kPassword), k("text.txt"), k(local("t.txt")), k("A")), 0);
  EXPECT_EQ(slurp(local("t.txt")), "eins\nzwei\n");
  ASSERT_EQ(__ftp_getfile(k(host_), k("zolm"), k(kPassword), k("/text.txt"), k(local("b.txt")), k("BINARY")), 0);
  EXPECT_EQ(slurp(local("b.txt")), "eins\r\nzwei\n") << "an absolute name, binary";
}

TEST_F(Ftp, FailuresNameTheirCauseAndLeaveTheLocalFileAsItWas) {
  start();
  write(dir_ + "/srv/da.txt", "da");
  // Most of the failing downloads below aim at this file, so its old content proves that none of
  // them opened it for writing too early.
  write(local("bleibt.txt"), "vorher");
  // Nothing is expected to listen on this port, so the connection is refused at once and no time
  // limit has to run out.
  const int closed_port = free_port();
  // The calls are stored as lambdas and run one by one in the loop; run while the table is built,
  // each would overwrite the ok1 and e_errortext of the one before.
  struct Case {
    const char* what;
    std::function<int()> call;
    // In these cases 1 stands for an argument that cannot be used, 2 for no connection, 4 for a
    // refused login, 5 for a missing remote file and 6 for a local path.
    int cause;
    std::string named;
  } cases[] = {
      {"wrong password", [&] { return __ftp_getfile(k(host_), k("zolm"), k("falsch"), k("da.txt"), k(local("bleibt.txt")), k("")); },
       4, "127.0.0.1"},
      {"remote file missing", [&] { return __ftp_getfile(k(host_), k("zolm"), k(kPassword), k("fehlt.txt"), k(local("bleibt.txt")), k("")); },
       5, "fehlt.txt"},
      {"server unreachable", [&] {
         return __ftp_getfile(k("127.0.0.1:" + std::to_string(closed_port)), k("zolm"), k(kPassword), k("da.txt"),
                              k(local("bleibt.txt")), k(""));
       },
       2, "127.0.0.1"},
      {"local folder missing", [&] { return __ftp_getfile(k(host_), k("zolm"), k(kPassword), k("da.txt"), k(dir_ + "/gibtsnicht/x.txt"), k("")); },
       6, "gibtsnicht"},
      {"local file missing", [&] { return __ftp_putfile(k(host_), k("zolm"), k(kPassword), k(local("fehlt.txt")), k("neu.txt"), k("")); },
       6, "fehlt.txt"},
      {"a name with ..", [&] { return __ftp_getfile(k(host_), k("zolm"), k(kPassword), k("../etc/passwd"), k(local("bleibt.txt")), k("")); },
       1, "../etc/passwd"},
      {"a line break in a name", [&] { return __ftp_deletefile(k(host_), k("zolm"), k(kPassword), k("da.txt\r\nDELE x")); },
       1, "da.txt"},
      {"deleting a missing file", [&] { return __ftp_deletefile(k(host_), k("zolm"), k(kPassword), k("fehlt.txt")); },
       5, "fehlt.txt"},
      {"no server", [&] { return __ftp_deletefile(k(""), k("zolm"), k(kPassword), k("da.txt")); }, 1, "FTP-Server"},
      {"an account in the server's name, never repeated", [&] {
         // The server argument itself holds the password here, so the message may not quote it;
         // expect_failure looks for the password in the text.
         return __ftp_getfile(k(std::string("ftp://zolm:") + kPassword + "@" + host_), k(""), k(""), k("da.txt"),
                              k(local("bleibt.txt")), k(""));
       },
       1, "Servername"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_failure(c.call(), c.cause, c.named);
  }
  EXPECT_EQ(slurp(local("bleibt.txt")), "vorher");
  EXPECT_EQ(local_files(), (std::vector<std::string>{"bleibt.txt"}));
  // Had the name with the line break gone out as it was, the server would have read DELE da.txt as
  // a complete command and removed this file.
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/srv/da.txt"));
  EXPECT_EQ(text(__ftp_getfileinfo(k(host_), k("zolm"), k("falsch"), k(""), k("*"), k(";"), 0, 1, 0)), "");
  EXPECT_EQ(ok1, 4);
}

/* A server that takes the connection and never says a word: the call ends
** after the time limit of the settings. */
TEST_F(Ftp, AServerThatStallsIsLeftAfterTheTimeLimit) {
  settings("timeout=1\nconnect_timeout=1\n");
  // accept() is never called: the kernel completes the handshake for a listening socket, so the
  // client connects and then waits in vain for the greeting.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port was left at zero, so bind() picks a free one, and getsockname() writes it back into
  // a.
  socklen_t n = sizeof a;
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(s, 4), 0);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  const std::string silent = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
  // The socket stays open until the call has returned; closing it earlier would reset the
  // connection and test something other than the time limit.
  int result = __ftp_getfile(k(silent), k("zolm"), k(kPassword), k("x.txt"), k(local("x.txt")), k(""));
  ::close(s);
  EXPECT_EQ(result, -1);
  // Both limits are one second, so either the connection or the transfer may be reported as the
  // one that ran out.
  EXPECT_TRUE(ok1 == 2 || ok1 == 7) << ok1 << " " << utf8(e_errortext);
  EXPECT_FALSE(std::filesystem::exists(local("x.txt")));
}

/* vsftpd, which demands TLS and has no MLSD: the download goes over TLS
** once the server's certificate is trusted (ca= of [ftp]), the listing
** through LIST, and nothing without TLS. */
TEST_F(Ftp, ExplicitTlsWhereTheServerAsksForIt) {
  if (std::string why = make_certificate(dir_); !why.empty()) GTEST_SKIP() << why;
  const std::string root = dir_ + "/anon";
  // The modes set below let the account that serves anonymous logins reach the file; the empty
  // user and password in the calls ask for such a login.
  std::filesystem::create_directories(root);
  ::chmod(dir_.c_str(), 0755);
  ::chmod(root.c_str(), 0755);
  write(root + "/geheim.txt", "vertraulich");
  ::chmod((root + "/geheim.txt").c_str(), 0644);
  FtpsServer ftps;
  if (std::string why = ftps.start(dir_, root); !why.empty()) GTEST_SKIP() << why;
  const std::string host = "127.0.0.1:" + std::to_string(ftps.port);
  // This has to run before ca= is set: the certificate is the test's own, and without that setting
  // it must be refused with cause 3.
  expect_failure(__ftp_getfile(k(host), k(""), k(""), k("geheim.txt"), k(local("g.txt")), k("")), 3, "127.0.0.1");
  settings("ca=" + dir_ + "/cert.pem\n");
  ASSERT_EQ(__ftp_getfile(k(host), k(""), k(""), k("geheim.txt"), k(local("g.txt")), k("")), 0) << utf8(e_errortext);
  EXPECT_EQ(slurp(local("g.txt")), "vertraulich");
  EXPECT_EQ(utf8(__ftp_getfileinfo(k(host), k(""), k(""), k(""), k("*.txt"), k(";"), 1, 2, 0)), "geheim.txt;11")
      << utf8(e_errortext);
  // This also removes the ca= line, leaving a plain login that the server turns down.
  settings("tls=none\n");
  EXPECT_EQ(__ftp_getfile(k(host), k(""), k(""), k("geheim.txt"), k(local("h.txt")), k("")), -1)
      << "the server demands TLS";
  EXPECT_FALSE(std::filesystem::exists(local("h.txt")));
}

}  // namespace
