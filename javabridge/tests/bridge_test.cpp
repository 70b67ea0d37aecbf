/*
** ZolmJNIServer with a Java program (BridgeTest, compiled by the test
** build) against zolm-server: the Java program reads the records that a C
** program wrote through the server, with the keys the server answers, and
** writes one that the C program then reads; it searches into a file of its
** own, opens a dBASE file whose fields the server learns from it, and meets
** a locked record, a server of another version and a connection that the
** server ended.
*/
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "files/tests/server_fixture.h"
#include "platform/kernel.h"

using namespace ztest;

namespace {

std::string hex(const char* p, size_t n) {
  std::string out;
  char b[3];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02x", static_cast<unsigned char>(p[i]));
    out += b;
  }
  return out;
}

/* Variables the JVM starts with (the sanitizer build's run time). */
#ifndef JAVA_ENVIRONMENT
#define JAVA_ENVIRONMENT ""
#endif

class Bridge : public ServerClientTest {
 protected:
  /* Runs the Java program in this test's folder: its output lines. */
  std::vector<std::string> java(const std::vector<std::string>& args) {
    std::string cmd = "cd '" + dir_ + "' && " JAVA_ENVIRONMENT "'" + JAVA_BIN + "' -Djava.library.path='" + BRIDGE_LIB_DIR +
                      "' -cp '" + JAVA_CLASSES + "' BridgeTest '" + sock_ + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    cmd += " 2>&1";
    std::vector<std::string> out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) {
      std::string l = buf;
      while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
      out.push_back(l);
    }
    pclose(p);
    return out;
  }
  std::string file(const std::string& name) { return read_file(name); }
  size_t count_versions() {
    std::string l = log();
    size_t n = 0;
    for (size_t p = l.find(" version 0"); p != std::string::npos; p = l.find(" version 0", p + 1)) ++n;
    return n;
  }
  /* The primary key of customer 100001 (hex). */
  std::string key_100001() {
    kd("100001", "", "", "0000000");
    return keys_hex(false);
  }
  void files_on_server() {
    for (int n = 1; n <= 2; ++n)
      __iserver(n, const_cast<char*>("ncalrpc"), const_cast<char*>(""), sock_.data(), hilf_frei);
    __ipath(1, 999, "", hilf_frei);
  }
  /* The record of the variables as WRITE stores it (hex), and its keys. */
  std::string record_hex() {
    __wdaten(0, 1);
    return hex(daten, 30);
  }
  std::string keys_hex(bool all) {
    char k0[100] = "", k1[100] = "";
    __key(1, 0, k0);
    __key(1, 1, k1);
    std::string keys = all ? std::string(k0) + "|" + k1 : std::string(k0);
    return hex(keys.data(), keys.size());
  }
};

TEST_F(Bridge, AJavaProgramReadsAndWritesTheRecordsOfACProgram) {
  start_server();
  files_on_server();
  openmode[1] = 1;
  open_all();
  const char* names[] = {"Meier", "Huber", "Bauer"};
  std::vector<std::string> written;
  for (int i = 0; i < 3; ++i) {
    kd("10000" + std::to_string(i + 1), "GR01", names[i], "000000" + std::to_string(i));
    __dwr(0, 1);
    ASSERT_EQ(ok1, 0);
    written.push_back(record_hex());
  }
  for (int n = 1; n <= 2; ++n) {
    __iclose(n);
    datopen[n] = 0;
  }
  kd("", "", "", "0000000");
  const std::string first = keys_hex(false);
  kd("100009", "GR09", "von Java", "0004711");
  const std::string rec = record_hex(), keys = keys_hex(true), key0 = keys_hex(false);
  const size_t versions_before = count_versions();

  std::vector<std::string> out = java({"kunden", first, rec, keys, key0});
  std::vector<std::string> want = {
      "open 0;0",
      "start 0;0 " + written[0] + " 100001",
      "next " + written[1] + " 100002",
      "next " + written[2] + " 100003",
      "end 1051;0",
      "write 0;0",
      "read 0;0 " + rec + " 100009",
      "recno 0;0;4",
      "users 0;0;1",
      "unknown 1251;0",
      "unknown 1251;0;0",
      "bad file 1041;919;0",
      "short array 1041;919",
      "search 0;0;1",
      "dbopen 0;0",
      "close 0;0",
      "close 0;0",
      "gone 1251;0",
      "probe 0",
      "alive 1",
  };
  EXPECT_EQ(out, want);

  /* the second file took the first one's connection over: one version call */
  EXPECT_EQ(count_versions(), versions_before + 1);
  /* the search's output came through callback 1 into the program's folder */
  EXPECT_EQ(file(dir_ + "/treffer.txt").substr(0, 6), "100002");
  /* the dBASE file has the fields that the Java program described (callback 2) */
  std::string dbf = file(dir_ + "/srv/artikel.dbf");
  ASSERT_GE(dbf.size(), 32u * 4);
  EXPECT_EQ(std::string(dbf.c_str() + 32), "BEZ");
  EXPECT_EQ(std::string(dbf.c_str() + 64), "PREIS");
  EXPECT_EQ(dbf[64 + 11], 'N');
  EXPECT_EQ(std::string(dbf.c_str() + 96), "DATUM");

  /* the C program reads what Java wrote */
  open_all();
  kd("100009", "", "", "0000000");
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0);
  EXPECT_EQ(text(d_1[3]), "von Java  ");
  EXPECT_EQ(text(d_1[4]), "0004711");
}

TEST_F(Bridge, ALockedRecordIsPolledAndEscEndsTheWaitAfterTheNotice) {
  start_server({"--fake-locks", "3:otto"});
  std::vector<std::string> out = java({"sperre", key_100001()});
  EXPECT_EQ(out, (std::vector<std::string>{"open 0;0", "cb 11 7", "cb 11 7", "cb 11 7", "read 1051;0", "close 0;0"}))
      << "three locked answers: three polls, no notice";
  stop_server();
  start_server({"--fake-locks", "1000:otto"});
  out = java({"abbruch", key_100001()});
  ASSERT_GE(out.size(), 2u);
  EXPECT_GE(lock_notice_seconds(out[1], "cb 3 7 [<otto> sperrt Datensatz in KUNDEN"), 5) << out[1];
  EXPECT_TRUE(out[1].ends_with(" Sek. Abbruch mit Esc.] []")) << out[1];
  out.erase(out.begin() + 1); /* the notice, checked above */
  EXPECT_EQ(out, (std::vector<std::string>{"open 0;0", "cb 3 7 [] []", "read 1901;13", "close 0;0"}))
      << "Esc before the notice does not end the wait";
  EXPECT_NE(log().find(" p 1"), std::string::npos);
}

TEST_F(Bridge, AServerOfAnotherVersionEndsTheJavaProgram) {
  start_server({"--test-version", "251"});
  std::vector<std::string> out = java({"version", key_100001()});
  EXPECT_EQ(out, (std::vector<std::string>{
                     "cb 9 7 [Dieses Programm benötigt ZOLM-Server Version 2.50.;Der gefundene ZOLM-Server hat "
                     "Version 2.51.;Das Programm wird beendet.] []",
                     "cb 10 7 [] []", "open 1204;0", "read 1251;0", "gone 1251;0"}));
}

TEST_F(Bridge, AConnectionThatTheServerEndedEndsTheSession) {
  start_server({"--end-after", "1"});
  std::vector<std::string> out = java({"getrennt", key_100001()});
  EXPECT_EQ(out, (std::vector<std::string>{
                     "open 0;0", "cb 9 7 [Die Verbindung zum ZOLM-Server ncalrpc wurde getrennt.] []",
                     "cb 2 7 [Es besteht keine Verbindung zum ZOLM-Server ncalrpc. Das Programm wird beendet.] []",
                     "cb 10 7 [] []", "read 1251;0", "gone 1251;0"}));
}

}  // namespace
