/*
** The database-server transport: string bindings, the checked frame
** decoders, and calls through a server (rpc::serve in a child process with a
** small service of its own) over a Unix socket and TCP: sessions, callbacks,
** answers cut to the caller's buffers, the faults of the test switches,
** the user removal, and peers that send nonsense.
*/
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <netinet/in.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/rpc.h"
#include "platform/rpc/wire.h"
#include "testsupport/deadline.h"

namespace {

using rpc::Anfrage;

/* ---------------------------------------------------------------- string bindings */

TEST(StringBinding, ComposeAndParse) {
  struct Case {
    const char *p, *a, *e;
    int compose_status;
    std::string binding;
    int parse_status;
    bool tcp;
    std::string host_or_path;
    int port;
  };
  const Case cases[] = {
      {"ncacn_ip_tcp", "server1", "4711", 0, "ncacn_ip_tcp:server1[4711]", 0, true, "server1", 4711},
      {"ncacn_ip_tcp", "", "80", 0, "ncacn_ip_tcp:[80]", 0, true, "", 80},
      {"ncacn_ip_tcp", "h", "0", 0, "ncacn_ip_tcp:h[0]", rpc::RPC_S_INVALID_ENDPOINT_FORMAT, true, "", 0},
      {"ncacn_ip_tcp", "h", "65536", 0, "ncacn_ip_tcp:h[65536]", rpc::RPC_S_INVALID_ENDPOINT_FORMAT, true, "", 0},
      {"ncacn_ip_tcp", "h", "12ab", 0, "ncacn_ip_tcp:h[12ab]", rpc::RPC_S_INVALID_ENDPOINT_FORMAT, true, "", 0},
      {"ncacn_ip_tcp", "h", nullptr, 0, "ncacn_ip_tcp:h", rpc::RPC_S_INVALID_ENDPOINT_FORMAT, true, "", 0},
      {"ncalrpc", nullptr, "/tmp/x.sock", 0, "ncalrpc:[/tmp/x.sock]", 0, false, "/tmp/x.sock", 0},
      {"ncalrpc", "", "zolm", 0, "ncalrpc:[zolm]", 0, false, rpc::local_socket_path("zolm"), 0},
      {"ncalrpc", "", "../x", 0, "ncalrpc:[../x]", 0, false, "../x", 0},
      {"ncalrpc", "", "/tmp/B\x81ro \x8e/s", 0, "ncalrpc:[/tmp/B\x81ro \x8e/s]", 0, false, "/tmp/Büro Ä/s", 0},
      {"ncalrpc", "", "C:\\srv\\s", 0, "ncalrpc:[C:\\srv\\s]", 0, false, "/srv/s", 0},
      {"ncalrpc", "", ".x", 0, "ncalrpc:[.x]", rpc::RPC_S_INVALID_ENDPOINT_FORMAT, false, "", 0},
      {"ncacn_np", "h", "\\pipe\\x", rpc::RPC_S_PROTSEQ_NOT_SUPPORTED, "", 0, false, "", 0},
      {nullptr, "h", "1", rpc::RPC_S_PROTSEQ_NOT_SUPPORTED, "", 0, false, "", 0},
      {"ncacn_ip_tcp", "a[b", "1", rpc::RPC_S_INVALID_STRING_BINDING, "", 0, false, "", 0},
      {"ncacn_ip_tcp", "a", "1]", rpc::RPC_S_INVALID_STRING_BINDING, "", 0, false, "", 0},
  };
  for (const Case& c : cases) {
    std::string sb;
    ASSERT_EQ(rpc::compose(c.p, c.a, c.e, &sb), c.compose_status) << c.binding;
    if (c.compose_status != 0) continue;
    EXPECT_EQ(sb, c.binding);
    rpc::Endpoint e;
    ASSERT_EQ(rpc::parse_binding(sb, &e), c.parse_status) << sb;
    if (c.parse_status != 0) continue;
    EXPECT_EQ(e.tcp, c.tcp) << sb;
    EXPECT_EQ(c.tcp ? e.host : e.path, c.host_or_path) << sb;
    EXPECT_EQ(e.port, c.port) << sb;
  }
  rpc::Endpoint e;
  EXPECT_EQ(rpc::parse_binding("ncalrpc", &e), rpc::RPC_S_INVALID_STRING_BINDING);
  EXPECT_EQ(rpc::parse_binding("ncalrpc:[x", &e), rpc::RPC_S_INVALID_STRING_BINDING);
  EXPECT_EQ(rpc::parse_binding("ncalrpc:[" + std::string(200, 'a') + "/b]", &e), rpc::RPC_S_INVALID_ENDPOINT_FORMAT);
}

/* ---------------------------------------------------------------- frames */

Anfrage sample_request() {
  Anfrage a;
  a.op = 'S';
  a.n = 7;
  a.dateiwert = 3;
  a.a = 1;
  a.value = -5;
  a.b = 2;
  a.c = 1024;
  a.text1 = "KEY\x81";
  a.text2 = std::string(20, ' ');
  a.record = std::string("ab\0cd", 5) + std::string(10, ' ');
  a.d = 1;
  a.e = 0;
  a.session = 99;
  a.identity = "host user prog";
  a.flags = "101111110";
  a.keytyp = "22";
  a.ok1 = 0;
  a.ok2 = 0;
  a.slot = 0;
  return a;
}

TEST(Frames, ARequestComesThroughWhole) {
  Anfrage a = sample_request(), b;
  ASSERT_TRUE(rpc::wire::decode_anfrage_call(rpc::wire::anfrage_call(a), &b));
  EXPECT_EQ(b.op, 'S');
  EXPECT_EQ(b.n, 7);
  EXPECT_EQ(b.value, -5);
  EXPECT_EQ(b.text1, a.text1);
  EXPECT_EQ(b.record, a.record) << "a record array keeps its NUL bytes";
  EXPECT_EQ(b.identity, a.identity);
  EXPECT_EQ(b.flags, a.flags);
  EXPECT_EQ(b.c, 1024);
}

/* A text goes without its trailing blanks and comes back with them: blank
** runs of lengths around the 32- and eight-byte steps of the trimming, inner
** blanks, a returned key's buffer of thousands of blanks. */
TEST(Frames, TextsComeBackWithTheirBlanksAndSendNoneAtTheirEnd) {
  const std::string cases[] = {"",
                               " ",
                               "A",
                               "A ",
                               " A",
                               "AB   CD  ",
                               std::string(7, ' ') + "X" + std::string(9, ' '),
                               std::string(16, ' ') + "K",
                               "X" + std::string(20, ' '),
                               std::string(40, ' ') + "Y" + std::string(33, ' '),
                               "KEY" + std::string(2065, ' '),
                               std::string(2068, ' ')};
  for (uint32_t version : {1u, 2u}) {
    Anfrage empty = sample_request();
    empty.text2 = "";
    const size_t base = rpc::wire::anfrage_call(empty, version).size();
    for (const std::string& c : cases) {
      Anfrage a = sample_request(), b;
      a.text2 = c;
      const std::string body = rpc::wire::anfrage_call(a, version);
      ASSERT_TRUE(rpc::wire::decode_anfrage_call(body, &b, version)) << version << " [" << c << "]";
      EXPECT_EQ(b.text2, c) << version;
      size_t stored = c.size();
      while (stored > 0 && c[stored - 1] == ' ') --stored;
      EXPECT_GE(body.size(), base + stored) << version << " [" << c << "]";
      EXPECT_LE(body.size(), base + stored + 4) << version << " [" << c << "]: the trailing blanks went out";
    }
  }
}

TEST(Frames, EveryCutOrLongerBodyIsRefused) {
  const std::string body = rpc::wire::anfrage_call(sample_request());
  Anfrage b;
  for (size_t n = 0; n < body.size(); ++n)
    EXPECT_FALSE(rpc::wire::decode_anfrage_call(body.substr(0, n), &b)) << "cut at " << n;
  EXPECT_FALSE(rpc::wire::decode_anfrage_call(body + "x", &b));
  /* a text whose length runs past the body, one with a NUL, a negative length */
  std::string bad = body;
  bad[8 * 4] = '\x7f'; /* text 1's stored part longer than its length */
  EXPECT_FALSE(rpc::wire::decode_anfrage_call(bad, &b));
  rpc::wire::Writer w;
  w.i32('S').i32(1).i32(0).i32(0).i32(0).i32(0).i32(0).i32(3).i32(3).raw("a\0b", 3);
  EXPECT_FALSE(rpc::wire::decode_anfrage_call(w.body(), &b));
  rpc::wire::Writer neg;
  neg.i32('S').i32(1).i32(0).i32(0).i32(0).i32(0).i32(0).i32(-1).i32(0);
  EXPECT_FALSE(rpc::wire::decode_anfrage_call(neg.body(), &b));
  /* the stored part of a text may not end in a blank (one form per text) */
  rpc::wire::Writer blank;
  blank.i32('S').i32(1).i32(0).i32(0).i32(0).i32(0).i32(0).i32(2).i32(2).raw("a ", 2);
  EXPECT_FALSE(rpc::wire::decode_anfrage_call(blank.body() + body.substr(blank.body().size() - 2 + 4), &b));
  /* an operation letter outside one byte */
  rpc::wire::Writer op;
  op.i32(300);
  EXPECT_FALSE(rpc::wire::decode_anfrage_call(op.body() + body.substr(4), &b));
}

TEST(Frames, AnAnswerNeverOutgrowsWhatWasSent) {
  Anfrage sent = sample_request();
  Anfrage answer = sent;
  answer.text1 = std::string(500, 'x');
  answer.text2 = std::string(500, 'y');
  answer.record = std::string(500, 'z');
  answer.ok1 = 1299;
  Anfrage got = sent;
  ASSERT_TRUE(rpc::wire::decode_anfrage_reply(rpc::wire::anfrage_reply(answer), &got));
  EXPECT_EQ(got.text1, std::string(sent.text1.size(), 'x'));
  EXPECT_EQ(got.text2, std::string(sent.text2.size(), 'y'));
  EXPECT_EQ(got.record, std::string(sent.record.size(), 'z'));
  EXPECT_EQ(got.ok1, 1299);
  rpc::wire::CbFeldinfo f;
  f.name = "12345";
  rpc::wire::CbFeldinfo big = f;
  big.name = "1234567890";
  ASSERT_TRUE(rpc::wire::decode_callback_reply(rpc::wire::callback_reply(big), &f));
  EXPECT_EQ(f.name, "12345");
}

TEST(Frames, HeadsAreChecked) {
  std::string f = rpc::wire::frame(rpc::wire::kCall, 1, "abc");
  rpc::wire::Head h;
  ASSERT_TRUE(rpc::wire::decode_head(reinterpret_cast<const unsigned char*>(f.data()), &h));
  EXPECT_EQ(h.length, 3u);
  std::string bad = f;
  bad[6] = 1;
  EXPECT_FALSE(rpc::wire::decode_head(reinterpret_cast<const unsigned char*>(bad.data()), &h));
  bad = f;
  bad[4] = rpc::wire::kResponse + 1; /* the first kind there is not */
  EXPECT_FALSE(rpc::wire::decode_head(reinterpret_cast<const unsigned char*>(bad.data()), &h));
  bad = rpc::wire::frame(rpc::wire::kCall, 1, "");
  bad[3] = 0x7f;
  EXPECT_FALSE(rpc::wire::decode_head(reinterpret_cast<const unsigned char*>(bad.data()), &h));
}

/* Frame version 2 gives the caller what version 1 gives, for the answers a
** service makes of the call it received: a read that fills the record, one
** that finds nothing, a lock holder's name, a write that leaves the record,
** a returned key, answers far longer than sent, a text with a NUL. */
TEST(Frames, VersionTwoAnswersAsVersionOneDoes) {
  using namespace rpc::wire;
  struct Case {
    const char* what;
    char op;
    void (*service)(Anfrage& a);
  };
  const Case cases[] = {
      {"read", 'S', [](Anfrage& a) { a.record = std::string(a.record.size() - 1, 'r') + '\0'; }},
      {"read, the record ends in bytes 0xff", 'S',
       [](Anfrage& a) { a.record = std::string(a.record.size() - 3, 'r') + "\xff\xff\xff"; }},
      {"read, bytes 0xff before its NUL", 'S', [](Anfrage& a) { a.record.replace(0, 4, std::string("r\xff\xff\0", 4)); }},
      {"read, nothing found", 'S', [](Anfrage& a) { a.ok1 = 1051; }},
      {"read, key only", 'N', [](Anfrage& a) { a.text2 = "K17"; a.value = 17; }},
      {"lock holder", 'G', [](Anfrage& a) {
         a.ok1 = a.ok2 = 1299;
         std::memcpy(a.record.data(), "host user\0", 10);
       }},
      {"write", 'I', [](Anfrage& a) { a.value = 123456789; }},
      {"rewrite changes the end", 'R', [](Anfrage& a) { a.record.back() = 'z'; }},
      {"open", 'O', [](Anfrage& a) { a.dateiwert = 9; a.text2 = "anders"; }},
      {"big", 'S', [](Anfrage& a) {
         a.text1 = std::string(500, 'x');
         a.text2 = std::string(500, 'y');
         a.record = std::string(500, 'z');
       }},
      {"shorter", 'S', [](Anfrage& a) { a.record = "kurz"; a.text1 = "k"; }},
      {"text with NUL", 'E', [](Anfrage& a) { a.text1 = std::string("ab\0cd", 5); }},
      {"negative and large numbers", 'A', [](Anfrage& a) {
         a.session = 2147483647;
         a.value = -2147483647 - 1;
         a.ok2 = -1;
       }},
  };
  for (const Case& c : cases) {
    Anfrage sent = sample_request();
    sent.op = c.op;
    sent.text2 = std::string(20, ' ');
    sent.record = std::string(96, 'o') + '\0';
    Anfrage got[kFrameVersion + 1];
    for (uint32_t v = kFirstFrameVersion; v <= kFrameVersion; ++v) {
      Anfrage received;
      ASSERT_TRUE(decode_anfrage_call(anfrage_call(sent, v), &received, v)) << c.what << " v" << v;
      Anfrage answer = received;
      c.service(answer);
      got[v] = sent;
      ASSERT_TRUE(decode_anfrage_reply(anfrage_reply(answer, received, v), &got[v], v)) << c.what << " v" << v;
    }
    /* every later version (3 encodes as 2) answers as the first */
    const Anfrage& one = got[1];
    for (uint32_t v = 2; v <= kFrameVersion; ++v) {
      const Anfrage& two = got[v];
      EXPECT_EQ(two.record, one.record) << c.what << " v" << v;
      EXPECT_EQ(two.text1, one.text1) << c.what << " v" << v;
      EXPECT_EQ(two.text2, one.text2) << c.what << " v" << v;
      EXPECT_EQ(two.value, one.value) << c.what << " v" << v;
      EXPECT_EQ(two.dateiwert, one.dateiwert) << c.what << " v" << v;
      EXPECT_EQ(two.session, one.session) << c.what << " v" << v;
      EXPECT_EQ(two.ok1, one.ok1) << c.what << " v" << v;
      EXPECT_EQ(two.ok2, one.ok2) << c.what << " v" << v;
    }
  }
}

/* A READ by a 28-byte key into a 96-byte record: version 2 sends the key
** and the record's length, not its bytes, and gets the record back. */
TEST(Frames, VersionTwoSendsWhatAReadNeeds) {
  using namespace rpc::wire;
  Anfrage read;
  read.op = 'S';
  read.n = 2;
  read.a = 1;
  read.text1 = "K000007919PRIMARY-00000000000000001";
  read.text1.resize(28);
  read.text2 = "";
  read.record = std::string(96, 'o') + '\0';
  read.session = 123000001;
  read.identity = "rechner benutzer bench";
  read.flags = "101011101";
  read.keytyp = "3";
  const std::string one = anfrage_call(read, 1), two = anfrage_call(read, 2);
  EXPECT_NE(one.find(std::string(96, 'o')), std::string::npos) << "version 1 sends the record";
  EXPECT_EQ(two.find("ooo"), std::string::npos) << "version 2 keeps it";
  EXPECT_NE(two.find(read.text1), std::string::npos) << "but sends the key";
  EXPECT_LE(two.size(), 100u) << "version 1: " << one.size();
  Anfrage received;
  ASSERT_TRUE(decode_anfrage_call(two, &received, 2));
  EXPECT_EQ(received.record, std::string(97, static_cast<char>(kUnsentByte))) << "the record's length, no bytes";
  Anfrage answer = received;
  answer.record = std::string(96, 'r') + '\0';
  const std::string reply = anfrage_reply(answer, received, 2);
  EXPECT_LE(reply.size(), 97u + 16u) << "the record and a few numbers";
  Anfrage back = read;
  ASSERT_TRUE(decode_anfrage_reply(reply, &back, 2));
  EXPECT_EQ(back.record, answer.record);
  EXPECT_EQ(back.text1, read.text1);
  /* a write's record goes out whole and does not come back */
  Anfrage write = read;
  write.op = 'I';
  ASSERT_TRUE(decode_anfrage_call(anfrage_call(write, 2), &received, 2));
  EXPECT_EQ(received.record, write.record);
  EXPECT_LE(anfrage_reply(received, received, 2).size(), 16u);
}

TEST(Frames, VersionTwoRefusesEveryOtherForm) {
  using namespace rpc::wire;
  Anfrage a = sample_request();
  for (char op : {'S', 'I'}) {
    a.op = op;
    const std::string body = anfrage_call(a, 2);
    Anfrage b;
    for (size_t n = 0; n < body.size(); ++n) EXPECT_FALSE(decode_anfrage_call(body.substr(0, n), &b, 2)) << n;
    EXPECT_FALSE(decode_anfrage_call(body + "x", &b, 2));
    const std::string reply = anfrage_reply(a, Anfrage(), 2);
    for (size_t n = 0; n < reply.size(); ++n) {
      Anfrage c = a;
      EXPECT_FALSE(decode_anfrage_reply(reply.substr(0, n), &c, 2)) << n;
      /* the client decodes into its own values: a refused reply leaves them */
      EXPECT_TRUE(c.dateiwert == a.dateiwert && c.value == a.value && c.text1 == a.text1 && c.text2 == a.text2 &&
                  c.record == a.record && c.session == a.session && c.ok1 == a.ok1 && c.ok2 == a.ok2)
          << n;
    }
  }
  /* numbers: one form each, at most 5 bytes */
  struct Num {
    std::string bytes;
    bool ok;
    int32_t value;
  };
  const Num nums[] = {{std::string(1, '\0'), true, 0},
                      {"\x01", true, -1},
                      {"\x02", true, 1},
                      {"\x80\x01", true, 64},
                      {std::string("\x80\x00", 2), false, 0},
                      {"\xfe\xff\xff\xff\x0f", true, 2147483647},
                      {"\xff\xff\xff\xff\x0f", true, -2147483647 - 1},
                      {"\xff\xff\xff\xff\x1f", false, 0},
                      {"\x80\x80\x80\x80\x80\x01", false, 0}};
  for (const Num& n : nums) {
    Reader r(n.bytes);
    int32_t v = 12345;
    const bool ok = r.var(&v) && r.end();
    EXPECT_EQ(ok, n.ok) << n.value;
    if (ok) {
      EXPECT_EQ(v, n.value);
      EXPECT_EQ(Writer().var(v).body(), n.bytes);
    }
  }
  /* a read that sends record bytes, a write that keeps them back: no form */
  for (char op : {'S', 'I'}) {
    Writer w;
    w.raw(&op, 1).var(1).var(0).var(0).var(0).var(0).var(0).vtext("k").vtext("");
    if (op == 'S') w.var(2).var(2).raw("ab", 2);
    else w.var(2).var(0);
    w.var(0).var(0).var(0).vtext("").vtext("").vtext("").var(0).var(0).var(0);
    Anfrage b;
    EXPECT_FALSE(decode_anfrage_call(w.body(), &b, 2)) << op;
  }
}

/* The handshake: the connection speaks the lower of the two versions. */
TEST(Frames, TheHelloAgreesOnAFrameVersion) {
  using namespace rpc::wire;
  struct Case {
    uint32_t offered;
    int status;
    uint32_t speaks;
  };
  for (const Case& c : {Case{1, 0, 1}, Case{2, 0, 2}, Case{9, 0, kFrameVersion}, Case{0, rpc::RPC_S_PROTOCOL_ERROR, 1}}) {
    int status = -1;
    uint32_t version = 0;
    ASSERT_TRUE(check_hello(hello_body(c.offered), &status, &version));
    EXPECT_EQ(status, c.status) << c.offered;
    EXPECT_EQ(version, c.speaks) << c.offered;
  }
}

/* ---------------------------------------------------------------- a server */

/* The test service: each operation letter exercises one thing.
**   E  echo: value = the session process, ok2 = the request's count
**   Q  question: callback 0 with code 1; its answer in ok2
**   F  field: callback 2 for field 1; the name comes back in text1
**   W  values: callback 3; a * 10 + b in ok2
**   D  client file: callback 1 with the name in text1, modes 1, 2, 0
**   B  big answers: every in/out value far longer than sent
**   L  publishes a lock on the file of text1; K looks its holder up
**   S  read: the record filled with 'r' and its NUL; text1 "fehlt" finds
**      nothing (1051) and leaves it
**   Z  the session process dies in the middle of the request
**   -  ends the session */
int g_count = 0;

void test_request(Anfrage& a, rpc::CallbackChannel& ch, bool* end) {
  ++g_count;
  a.ok1 = a.ok2 = 0;
  switch (a.op) {
    case 'E':
      a.value = getpid();
      a.ok2 = g_count;
      rpc::session_identity(a.identity);
      break;
    case 'Q': {
      int32_t code = 1;
      std::string t1 = "Frage", t2 = "zwei";
      a.ok1 = rpc::cb_abfrage(ch, &code, t1, t2, 0);
      a.ok2 = code;
      break;
    }
    case 'F': {
      int32_t count = 0, len = 0, dec = 0;
      std::string type = " ", name(8, ' ');
      a.ok1 = rpc::cb_feldinfo(ch, &count, 1, type, name, &len, &dec, 5, 0);
      a.text1 = name + "/" + type + "/" + std::to_string(count) + "/" + std::to_string(len) + "/" +
                std::to_string(dec);
      break;
    }
    case 'W': {
      int32_t x = 0, y = 0;
      a.ok1 = rpc::cb_werte(ch, &x, &y, 0);
      a.ok2 = x * 10 + y;
      break;
    }
    case 'D':
      rpc::cb_datei(ch, a.text1, 1, "eins ");
      rpc::cb_datei(ch, a.text1, 2, "zwei");
      a.ok1 = rpc::cb_datei(ch, a.text1, 0, "");
      break;
    case 'B':
      a.text1 = std::string(100000, 'x').substr(0, 60000);
      a.text2 = std::string(60000, 'y');
      a.record = std::string(60000, 'z');
      break;
    case 'L': {
      int fd = ::open(a.text1.c_str(), O_RDONLY);
      rpc::session_identity(a.identity);
      rpc::session_locks({rpc::file_key(fd)});
      ::close(fd);
      break;
    }
    case 'K': {
      int fd = ::open(a.text1.c_str(), O_RDONLY);
      std::string h = rpc::lock_holder(rpc::file_key(fd));
      ::close(fd);
      a.text2 = h;
      a.ok1 = h.empty() ? 1 : 0;
      break;
    }
    case 'S':
      if (a.text1.compare(0, 5, "fehlt") == 0) {
        a.ok1 = 1051;
      } else if (!a.record.empty()) {
        a.record.assign(a.record.size() - 1, 'r');
        a.record += '\0';
        a.text2 = "gefunden";
      }
      break;
    case 'Z':
      raise(SIGKILL);
      break;
    case '-':
      *end = true;
      break;
  }
}

class Transport : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = win::temp_directory() + "/zolm_rpc_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    stop();
    std::filesystem::remove_all(dir_);
  }
  /* Starts a server with the test service; its socket is dir_/s. With
  ** spare_descriptors the server may open only that many descriptors
  ** besides the standard ones. */
  void start(rpc::ServerConfig cfg = {}, int spare_descriptors = -1) {
    cfg.unix_paths = {dir_ + "/s"};
    cfg.log_path = dir_ + "/log";
    if (tcp_port_) cfg.tcp = {"127.0.0.1:" + std::to_string(tcp_port_)};
    const size_t before = starts_logged();
    pid_ = fork();
    if (pid_ == 0) {
      /* the server ends with the test, whatever ends the test */
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (spare_descriptors >= 0) {
        std::vector<int> open_fds;
        for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
          open_fds.push_back(std::atoi(e.path().filename().c_str()));
        for (int fd : open_fds) {
          if (fd > 2) close(fd);
        }
        const rlim_t limit = static_cast<rlim_t>(3 + spare_descriptors);
        rlimit r{limit, limit};
        if (setrlimit(RLIMIT_NOFILE, &r) != 0) _exit(9);
      }
      rpc::Service s;
      s.request = test_request;
      _exit(rpc::serve(cfg, s));
    }
    /* it logs its start once every socket takes connections */
    ASSERT_TRUE(zolm_test::wait_until([&] { return starts_logged() > before; }, 10000)) << log();
  }
  /* The starts of a server that the log holds. */
  size_t starts_logged() {
    const std::string l = log();
    size_t n = 0;
    for (size_t p = l.find("server version"); p != std::string::npos; p = l.find("server version", p + 1)) ++n;
    return n;
  }
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int st;
      waitpid(pid_, &st, 0);
    }
    pid_ = 0;
  }
  rpc::Binding bind(const std::string& sb = "") {
    rpc::Binding b = nullptr;
    EXPECT_EQ(rpc::binding_from_string(sb.empty() ? "ncalrpc:[" + dir_ + "/s]" : sb, &b), 0);
    return b;
  }
  static Anfrage req(char op, int32_t session = 0) {
    Anfrage a;
    a.op = op;
    a.n = 1;
    a.session = session;
    a.text1 = std::string(30, ' ');
    a.text2 = std::string(30, ' ');
    a.record = std::string(10, ' ');
    a.identity = "rechner benutzer prog";
    a.flags = "101111110";
    return a;
  }
  std::string log() {
    std::ifstream in(dir_ + "/log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  /* Whether the log gets a line holding the text. */
  bool logged(const std::string& text) {
    return zolm_test::wait_until([&] { return log().find(text) != std::string::npos; }, 10000, 50);
  }

  std::string dir_;
  int pid_ = 0;
  int tcp_port_ = 0;
};

/* Raw bytes to the server: a wrong interface is refused, nonsense closes
** the connection, and the server goes on serving others. */
int raw_connect(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

/* Whether the bytes begin with a whole frame (or a head that is no frame's). */
bool whole_frame(const std::string& got) {
  using namespace rpc::wire;
  Head h;
  if (got.size() < kHead) return false;
  if (!decode_head(reinterpret_cast<const unsigned char*>(got.data()), &h)) return true;
  return got.size() >= kHead + h.length;
}

/* Sends the bytes and reads what comes back until the server closes the
** connection, or until after a whole frame nothing more comes for 2 s. The
** first frame is waited for as long as a busy machine may need. */
std::string raw_exchange(int fd, const std::string& bytes) {
  if (send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0) return "";
  std::string got;
  char buf[256];
  for (;;) {
    if (rpc::wire::wait_readable(fd, whole_frame(got) ? 2000 : zolm_test::deadline_ms(10000)) != 1) break;
    ssize_t r = read(fd, buf, sizeof buf);
    if (r <= 0) break;
    got.append(buf, static_cast<size_t>(r));
  }
  return got;
}

/* A raw connection that has shaken hands as a client of the first frame
** version: the socket, or -1. */
int greeted_connection(const std::string& path) {
  using namespace rpc::wire;
  int fd = raw_connect(path);
  if (fd < 0) return -1;
  std::string hello = frame(kHello, 0, hello_body(kFirstFrameVersion));
  if (send(fd, hello.data(), hello.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(hello.size()) ||
      wait_readable(fd, zolm_test::deadline_ms(5000)) != 1) {
    close(fd);
    return -1;
  }
  char ack[kHead + 8];
  if (read(fd, ack, sizeof ack) != static_cast<ssize_t>(sizeof ack)) {
    close(fd);
    return -1;
  }
  return fd;
}

/* The status of the handshake's answer on a new raw connection (0 welcome,
** else the refusal); -1 when no answer came (within a generous deadline). */
int handshake_status(const std::string& path) {
  using namespace rpc::wire;
  int fd = raw_connect(path);
  if (fd < 0) return -1;
  std::string hello = frame(kHello, 0, hello_body());
  int status = -1;
  /* a server that refuses answers and closes at once, maybe before the
  ** hello came: the hello may then find the connection closed (the write
  ** must not kill the test), and the answer is read all the same */
  (void)send(fd, hello.data(), hello.size(), MSG_NOSIGNAL);
  if (wait_readable(fd, zolm_test::deadline_ms(5000)) == 1) {
    char ack[kHead + 8];
    if (read(fd, ack, sizeof ack) == static_cast<ssize_t>(sizeof ack) &&
        !decode_hello_ack(std::string(ack + kHead, 8), &status))
      status = -1;
  }
  close(fd);
  return status;
}

/* A raw connection whose hello offers the newest frame version with the
** descriptor fd (and fd2) passed along (-1: none): the socket, or -1 when
** the hello was not welcomed; *version the version the server answered. */
int hello_passing(const std::string& path, int fd, uint32_t* version, int fd2 = -1) {
  using namespace rpc::wire;
  int s = raw_connect(path);
  if (s < 0) return -1;
  const std::string hello = frame(kHello, 0, hello_body());
  const int fds[2] = {fd, fd2};
  const size_t count = fd < 0 ? 0 : fd2 < 0 ? 1 : 2;
  char ack[kHead + 8];
  int status = -1;
  if (send_passing(s, hello.data(), hello.size(), fds, count) != static_cast<ssize_t>(hello.size()) ||
      wait_readable(s, zolm_test::deadline_ms(5000)) != 1 ||
      read(s, ack, sizeof ack) != static_cast<ssize_t>(sizeof ack) ||
      !decode_hello_ack(std::string(ack + kHead, 8), &status, version) || status != 0) {
    close(s);
    return -1;
  }
  return s;
}

/* The descriptors this process has open. */
size_t open_descriptors() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

/* Whether a call made on another thread came back within a deadline
** generous for a busy machine. */
template <typename T>
bool back_in_time(std::future<T>& f) {
  return f.wait_for(std::chrono::milliseconds(zolm_test::deadline_ms(10000))) == std::future_status::ready;
}

rpc::Callbacks answering_callbacks() {
  rpc::Callbacks cb;
  cb.abfrage = [](void*, int32_t* code, std::string& t1, std::string& t2, int32_t) {
    *code = t1 == "Frage" && t2 == "zwei" ? 2 : 9;
  };
  cb.feldinfo = [](void*, int32_t* count, int32_t field, std::string& type, std::string& name, int32_t* len,
                   int32_t* dec, int32_t file, int32_t) {
    *count = 2;
    type[0] = 'N';
    name = field == 1 && file == 5 ? "PREIS_UND_MEHR" : "?";
    *len = 8;
    *dec = 2;
  };
  cb.werte = [](void*, int32_t* a, int32_t* b, int32_t) {
    *a = 1;
    *b = 0;
  };
  cb.datei = [](void* ctx, const std::string& name, int32_t mode, const std::string& text) {
    *static_cast<std::string*>(ctx) += name + ":" + std::to_string(mode) + ":" + text + ";";
  };
  return cb;
}

TEST_F(Transport, VersionSessionsAndCallbacks) {
  rpc::ServerConfig cfg;
  cfg.version = 251;
  start(cfg);
  rpc::Binding b = bind();
  int32_t v = 0;
  ASSERT_EQ(rpc::call_version(b, &v), 0);
  EXPECT_EQ(v, 251);
  EXPECT_EQ(rpc::frame_version(b), rpc::wire::kPipeFrameVersion) << "a Unix socket speaks the newest version";
  std::string files;
  rpc::Callbacks cb = answering_callbacks();
  cb.ctx = &files;

  Anfrage a = req('E');
  ASSERT_EQ(rpc::call_anfrage(b, a, cb), 0);
  const int32_t session = a.session;
  const int32_t process = a.value;
  EXPECT_NE(session, 0) << "the first request makes a session";
  EXPECT_NE(process, pid_) << "it runs in a process of its own";

  /* a second binding (a new connection) with that session reaches the same process */
  rpc::Binding b2 = bind();
  Anfrage again = req('E', session);
  ASSERT_EQ(rpc::call_anfrage(b2, again, cb), 0);
  EXPECT_EQ(again.value, process);
  EXPECT_EQ(again.ok2, 2);

  struct Case {
    char op;
    int ok2;
    std::string text1;
  };
  for (const Case& c : {Case{'Q', 2, ""}, Case{'W', 10, ""}, Case{'F', 0, "PREIS_UN/N/2/8/2"}}) {
    Anfrage q = req(c.op, session);
    ASSERT_EQ(rpc::call_anfrage(b, q, cb), 0) << c.op;
    EXPECT_EQ(q.ok1, 0) << c.op;
    EXPECT_EQ(q.ok2, c.ok2) << c.op;
    if (!c.text1.empty()) {
      EXPECT_EQ(q.text1.substr(0, c.text1.size()), c.text1) << "the name is cut to the buffer sent";
    }
  }
  Anfrage d = req('D', session);
  d.text1 = "liste.txt";
  ASSERT_EQ(rpc::call_anfrage(b, d, cb), 0);
  EXPECT_EQ(files, "liste.txt:1:eins ;liste.txt:2:zwei;liste.txt:0:;");

  Anfrage big = req('B', session);
  ASSERT_EQ(rpc::call_anfrage(b, big, cb), 0);
  EXPECT_EQ(big.text1, std::string(30, 'x'));
  EXPECT_EQ(big.text2, std::string(30, 'y'));
  EXPECT_EQ(big.record, std::string(10, 'z'));

  /* the end of the session: afterwards it is unknown (1251) */
  Anfrage end = req('-', session);
  ASSERT_EQ(rpc::call_anfrage(b, end, cb), 0);
  usleep(100000);
  Anfrage late = req('E', session);
  ASSERT_EQ(rpc::call_anfrage(b, late, cb), 0);
  EXPECT_EQ(late.ok1, 1251);
  rpc::binding_free(&b);
  rpc::binding_free(&b2);
  EXPECT_EQ(b, nullptr);
}

/* Clients of every frame version on one server at once: each connection
** speaks the version of its hello, also in its session's process and
** when it goes there and back (version 3 with its pipe), and all get the
** same answers. */
TEST_F(Transport, ClientsOfEveryFrameVersionAreServedAlike) {
  start();
  rpc::Callbacks cb = answering_callbacks();
  std::string files;
  cb.ctx = &files;
  /* the newest version again for the tests after this one, however it ends */
  struct Newest {
    ~Newest() { rpc::offer_frame_version(rpc::wire::kFrameVersion); }
  } newest;
  rpc::Binding b[4] = {nullptr, nullptr, nullptr, nullptr};
  int32_t session[4] = {0, 0, 0, 0}, process[4] = {0, 0, 0, 0};
  for (uint32_t v : {1u, 2u, 3u}) {
    rpc::offer_frame_version(v);
    b[v] = bind();
    Anfrage e = req('E');
    ASSERT_EQ(rpc::call_anfrage(b[v], e, cb), 0) << v;
    EXPECT_EQ(rpc::frame_version(b[v]), v);
    session[v] = e.session;
    process[v] = e.value;
  }
  rpc::offer_frame_version(rpc::wire::kFrameVersion);
  for (uint32_t v : {1u, 2u, 3u}) {
    const std::string s = "v" + std::to_string(v);
    Anfrage read = req('S', session[v]);
    read.record = std::string(20, 'o') + '\0';
    ASSERT_EQ(rpc::call_anfrage(b[v], read, cb), 0) << s;
    EXPECT_EQ(read.record, std::string(20, 'r') + '\0') << s;
    EXPECT_EQ(read.text2, "gefunden") << s;
    Anfrage missing = req('S', session[v]);
    missing.text1 = "fehlt";
    missing.record = std::string(20, 'o') + '\0';
    ASSERT_EQ(rpc::call_anfrage(b[v], missing, cb), 0) << s;
    EXPECT_EQ(missing.ok1, 1051) << s;
    EXPECT_EQ(missing.record, std::string(20, 'o') + '\0') << s << ": the caller's record stays";
    EXPECT_EQ(missing.text1, "fehlt") << s;
    Anfrage field = req('F', session[v]);
    ASSERT_EQ(rpc::call_anfrage(b[v], field, cb), 0) << s;
    EXPECT_EQ(field.text1.substr(0, 16), "PREIS_UN/N/2/8/2") << s;
    Anfrage big = req('B', session[v]);
    ASSERT_EQ(rpc::call_anfrage(b[v], big, cb), 0) << s;
    EXPECT_EQ(big.text1, std::string(30, 'x')) << s;
    EXPECT_EQ(big.record, std::string(10, 'z')) << s;
    /* the other binding's session: the connection goes to that session's
    ** process and comes back with its version */
    const uint32_t other = v % 3 + 1;
    Anfrage there = req('E', session[other]);
    ASSERT_EQ(rpc::call_anfrage(b[v], there, cb), 0) << s;
    EXPECT_EQ(there.value, process[other]) << s;
    Anfrage home = req('S', session[v]);
    ASSERT_EQ(rpc::call_anfrage(b[v], home, cb), 0) << s;
    EXPECT_EQ(home.record, std::string(9, 'r') + '\0') << s;
    EXPECT_EQ(rpc::frame_version(b[v]), v) << s;
  }
  for (rpc::Binding& x : b) rpc::binding_free(&x);
}

/* A server of the first frame version refuses a newer hello and names its
** own version: the client connects again and speaks that one. */
TEST_F(Transport, AServerOfTheFirstFrameVersionIsSpokenToInIt) {
  using namespace rpc::wire;
  const std::string path = dir_ + "/alt";
  std::string why;
  const int l = listen_unix(path, 0600, &why);
  ASSERT_GE(l, 0) << why;
  const pid_t old = fork();
  if (old == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    /* the server as it was: version 1 only, one call a connection */
    for (int i = 0; i < 2; ++i) {
      Conn c(accept_conn(l));
      Head h;
      std::string body;
      int status = 0;
      uint32_t v = 0;
      if (c.read_frame(&h, &body, -1) != 0 || !check_hello(body, &status, &v)) _exit(3);
      const bool first = v == kFirstFrameVersion && status == 0;
      c.write_frame(kHelloAck, 0, hello_ack_body(first ? 0 : rpc::RPC_S_PROTOCOL_ERROR, kFirstFrameVersion));
      if (!first) continue;
      Anfrage a;
      if (c.read_frame(&h, &body, -1) != 0 || !decode_anfrage_call(body, &a, kFirstFrameVersion)) _exit(4);
      a.ok2 = 4711;
      a.record = "alt";
      c.write_frame(kReply, 1, anfrage_reply(a));
      c.read_frame(&h, &body, -1);
      _exit(0);
    }
    _exit(5);
  }
  ::close(l);
  rpc::Binding b = bind("ncalrpc:[" + path + "]");
  Anfrage a = req('E');
  rpc::Callbacks cb;
  EXPECT_EQ(rpc::call_anfrage(b, a, cb), 0);
  EXPECT_EQ(a.ok2, 4711);
  EXPECT_EQ(a.record, "alt");
  EXPECT_EQ(rpc::frame_version(b), 1u);
  rpc::binding_free(&b);
  int st = 0;
  ASSERT_EQ(waitpid(old, &st, 0), old);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
}

/* A server of frame version 2 takes no pipe (its read drops the descriptor
** that comes with the hello) and answers version 2: the client speaks it on
** the socket and keeps no end of the pipe it offered. */
TEST_F(Transport, AServerOfFrameVersionTwoIsSpokenToOnItsSocket) {
  using namespace rpc::wire;
  const std::string path = dir_ + "/alt2";
  std::string why;
  const int l = listen_unix(path, 0600, &why);
  ASSERT_GE(l, 0) << why;
  const pid_t old = fork();
  if (old == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Conn c(accept_conn(l));
    Head h;
    std::string body;
    int status = 0;
    uint32_t v = 0;
    if (c.read_frame(&h, &body, -1) != 0 || !check_hello(body, &status, &v) || v != kPipeFrameVersion) _exit(3);
    c.write_frame(kHelloAck, 0, hello_ack_body(0, 2));
    Anfrage a;
    if (c.read_frame(&h, &body, -1) != 0 || !decode_anfrage_call(body, &a, 2)) _exit(4);
    Anfrage answer = a;
    answer.ok2 = 4712;
    c.write_frame(kReply, 1, anfrage_reply(answer, a, 2));
    c.read_frame(&h, &body, -1);
    _exit(0);
  }
  ::close(l);
  const size_t before = open_descriptors();
  rpc::Binding b = bind("ncalrpc:[" + path + "]");
  Anfrage a = req('E');
  rpc::Callbacks cb;
  EXPECT_EQ(rpc::call_anfrage(b, a, cb), 0);
  EXPECT_EQ(a.ok2, 4712);
  EXPECT_EQ(rpc::frame_version(b), 2u);
  EXPECT_EQ(open_descriptors(), before + 1) << "the socket alone";
  rpc::binding_free(&b);
  EXPECT_EQ(open_descriptors(), before);
  int st = 0;
  ASSERT_EQ(waitpid(old, &st, 0), old);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
}

/* The hello's descriptor: only the write end of a pipe makes version 3,
** whose replies then come through that pipe and nothing on the socket;
** anything else is answered with version 2, replies on the socket. */
TEST_F(Transport, OnlyThePipesWriteEndWithTheHelloTakesTheServersFramesOffTheSocket) {
  start();
  using namespace rpc::wire;
  int p[2], sp[2];
  ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sp), 0);
  const int f = ::open((dir_ + "/datei").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(f, 0);
  struct Case {
    const char* what;
    int fd;
    uint32_t speaks;
  };
  for (const Case& c : {Case{"nothing", -1, 2}, Case{"a pipe's read end", p[0], 2}, Case{"a file", f, 2},
                        Case{"a socket", sp[0], 2}, Case{"a pipe's write end", p[1], kPipeFrameVersion}}) {
    uint32_t version = 0;
    const int s = hello_passing(dir_ + "/s", c.fd, &version);
    ASSERT_GE(s, 0) << c.what;
    EXPECT_EQ(version, c.speaks) << c.what;
    const std::string call = frame(kCall, 3, numbers(4711));
    ASSERT_EQ(send(s, call.data(), call.size(), MSG_NOSIGNAL), static_cast<ssize_t>(call.size())) << c.what;
    const bool piped = c.speaks == kPipeFrameVersion;
    const int from = piped ? p[0] : s, other = piped ? s : p[0];
    ASSERT_EQ(wait_readable(from, zolm_test::deadline_ms(5000)), 1) << c.what;
    char reply[kHead + 4];
    ASSERT_EQ(read(from, reply, sizeof reply), static_cast<ssize_t>(sizeof reply)) << c.what;
    Head h;
    int32_t echoed = 0;
    ASSERT_TRUE(decode_head(reinterpret_cast<unsigned char*>(reply), &h)) << c.what;
    EXPECT_EQ(h.kind, kReply) << c.what;
    EXPECT_TRUE(decode_number(std::string(reply + kHead, 4), &echoed) && echoed == 4711) << c.what;
    EXPECT_EQ(wait_readable(other, 0), 0) << c.what << ": nothing comes the other way";
    close(s);
  }
  for (int fd : {p[0], p[1], sp[0], sp[1], f}) close(fd);
}

/* The activity page that comes with the pipe: only a memfd of one page
** sealed against shrinking, growing and further seals is taken, and then
** the server counts its frames on it (the master's reply to a call here);
** anything else leaves the page alone, and calls go on as version 3 - also
** when the client shrinks a page that it did not seal, which would end a
** server that had mapped it. */
TEST_F(Transport, OnlyASealedPageOfOnePageIsTakenAsActivityPage) {
  start();
  using namespace rpc::wire;
  const int all = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL;
  struct Case {
    const char* what;
    size_t size;
    int seals;
    bool taken;
  };
  for (const Case& c : {Case{"sealed", kPageBytes, all, true}, Case{"not sealed", kPageBytes, 0, false},
                        Case{"growing", kPageBytes, F_SEAL_SHRINK | F_SEAL_SEAL, false},
                        Case{"two pages", 2 * kPageBytes, all, false},
                        Case{"not writable later", kPageBytes, all | F_SEAL_FUTURE_WRITE, false}}) {
    const int page = memfd_create("probe", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    ASSERT_GE(page, 0);
    ASSERT_EQ(ftruncate(page, static_cast<off_t>(c.size)), 0);
    void* m = mmap(nullptr, kPageBytes, PROT_READ | PROT_WRITE, MAP_SHARED, page, 0);
    ASSERT_NE(m, MAP_FAILED);
    if (c.seals) {
      ASSERT_EQ(fcntl(page, F_ADD_SEALS, c.seals), 0) << c.what;
    }
    auto* counts = static_cast<ActivityPage*>(m);
    int p[2];
    ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
    uint32_t version = 0;
    const int s = hello_passing(dir_ + "/s", p[1], &version, page);
    ASSERT_GE(s, 0) << c.what;
    close(p[1]);
    EXPECT_EQ(version, kPipeFrameVersion) << c.what;
    /* a page that nobody sealed may shrink under a server that took it */
    if (!c.seals) {
      ASSERT_EQ(ftruncate(page, 0), 0);
    }
    /* the master counts a reply after it wrote it, and reads the next call
    ** only then: after the third reply the first two are counted */
    for (int i = 0; i < 3; ++i) {
      const std::string call = frame(kCall, 3, numbers(i));
      ASSERT_EQ(send(s, call.data(), call.size(), MSG_NOSIGNAL), static_cast<ssize_t>(call.size()));
      ASSERT_EQ(wait_readable(p[0], zolm_test::deadline_ms(5000)), 1) << c.what << ": the server answers";
      char reply[kHead + 4];
      ASSERT_EQ(read(p[0], reply, sizeof reply), static_cast<ssize_t>(sizeof reply)) << c.what;
    }
    if (c.seals) {
      const uint32_t counted = counts->server_frames.load();
      EXPECT_TRUE(c.taken ? counted >= 2 : counted == 0) << c.what << ": " << counted << " frames counted";
    }
    munmap(m, kPageBytes);
    for (int fd : {s, p[0], page}) close(fd);
  }
  rpc::Binding b = bind();
  int32_t v = 0;
  EXPECT_EQ(rpc::call_version(b, &v), 0) << "the server still serves";
  rpc::binding_free(&b);
}

/* A session that dies while its client waits for the reply in the pipe's
** read: the read ends (no other process of the server keeps a copy of the
** pipe's write end), the call fails, and the next call gets a new session
** on a new connection. */
TEST_F(Transport, ACallWhoseSessionDiesFailsInsteadOfWaitingForEver) {
  start();
  rpc::Callbacks cb;
  rpc::Binding b = bind(), other = bind();
  /* b's connection waits at the master while another session's process
  ** is forked: that process must not keep a copy of b's pipe */
  int32_t v = 0;
  ASSERT_EQ(rpc::call_version(b, &v), 0);
  ASSERT_EQ(rpc::frame_version(b), rpc::wire::kPipeFrameVersion);
  Anfrage o = req('E');
  ASSERT_EQ(rpc::call_anfrage(other, o, cb), 0);
  Anfrage a = req('E');
  ASSERT_EQ(rpc::call_anfrage(b, a, cb), 0);
  ASSERT_NE(a.value, o.value);
  auto dies = std::async(std::launch::async, [&] {
    Anfrage z = req('Z', a.session);
    return rpc::call_anfrage(b, z, cb);
  });
  ASSERT_TRUE(back_in_time(dies)) << "the reply's read never ended";
  EXPECT_EQ(dies.get(), rpc::RPC_S_CALL_FAILED);
  Anfrage again = req('E');
  ASSERT_EQ(rpc::call_anfrage(b, again, cb), 0);
  EXPECT_EQ(again.ok1, 0);
  EXPECT_NE(again.session, a.session);
  Anfrage still = req('E', o.session);
  ASSERT_EQ(rpc::call_anfrage(other, still, cb), 0);
  EXPECT_EQ(still.ok1, 0) << "the other session goes on";
  EXPECT_EQ(still.value, o.value);
  rpc::binding_free(&b);
  rpc::binding_free(&other);
}

/* A session that sleeps in the read of its one connection takes a
** connection that the master hands it at once (the master wakes it), not
** when its read's time limit runs out; again and again, each time with the
** session back to one connection. */
TEST_F(Transport, AConnectionHandedToASleepingSessionIsServedAtOnce) {
  start();
  rpc::Callbacks cb;
  rpc::Binding b = bind();
  Anfrage a = req('E');
  ASSERT_EQ(rpc::call_anfrage(b, a, cb), 0);
  for (int i = 0; i < 3; ++i) {
    rpc::Binding more = bind();
    int32_t v = 0;
    ASSERT_EQ(rpc::call_version(more, &v), 0) << "greeted by the master";
    auto there = std::async(std::launch::async, [&] {
      Anfrage e = req('E', a.session);
      const int r = rpc::call_anfrage(more, e, cb);
      return r != 0 ? -r : e.value;
    });
    ASSERT_TRUE(back_in_time(there)) << "round " << i << ": the sleeping session was not woken";
    EXPECT_EQ(there.get(), a.value) << "round " << i << ": served by the session's process";
    rpc::binding_free(&more);
    Anfrage home = req('E', a.session);
    ASSERT_EQ(rpc::call_anfrage(b, home, cb), 0);
    EXPECT_EQ(home.value, a.value);
  }
  rpc::binding_free(&b);
}

TEST_F(Transport, TcpCarriesTheSameCalls) {
  tcp_port_ = 20000 + getpid() % 20000;
  start();
  rpc::Binding b = bind("ncacn_ip_tcp:127.0.0.1[" + std::to_string(tcp_port_) + "]");
  rpc::Callbacks cb = answering_callbacks();
  Anfrage q = req('Q');
  ASSERT_EQ(rpc::call_anfrage(b, q, cb), 0);
  EXPECT_EQ(q.ok2, 2);
  EXPECT_EQ(rpc::frame_version(b), 2u) << "TCP carries no pipe";
  int32_t v = 17;
  ASSERT_EQ(rpc::call_verbindung(b, &v), 0);
  EXPECT_EQ(v, 17);
  rpc::binding_free(&b);
}

/* A server killed between two calls: its session, which waits for the
** next request of its client, ends with it; the client's kept connection
** is then closed, and the next call goes out on a new connection to the
** server started again - over a Unix socket, whose send tells it, as over
** TCP, where the connection is looked at first. */
TEST_F(Transport, AfterTheServerIsKilledTheNextCallGoesOnANewConnection) {
  tcp_port_ = 20000 + getpid() % 20000;
  rpc::Callbacks cb;
  for (bool tcp : {false, true}) {
    start();
    rpc::Binding b = bind(tcp ? "ncacn_ip_tcp:127.0.0.1[" + std::to_string(tcp_port_) + "]" : "");
    Anfrage a = req('E');
    ASSERT_EQ(rpc::call_anfrage(b, a, cb), 0) << tcp;
    EXPECT_FALSE(rpc::reconnected(b));
    kill(pid_, SIGKILL);
    int st = 0;
    waitpid(pid_, &st, 0);
    pid_ = 0;
    EXPECT_TRUE(logged("sitzung ende " + std::to_string(a.session))) << "the session ends with its master: " << log();
    start();
    Anfrage again = req('E');
    EXPECT_EQ(rpc::call_anfrage(b, again, cb), 0) << tcp;
    EXPECT_EQ(again.ok1, 0) << tcp;
    EXPECT_TRUE(rpc::reconnected(b)) << tcp;
    rpc::binding_free(&b);
    stop();
  }
}

TEST_F(Transport, FaultsOfTheTestSwitches) {
  rpc::ServerConfig cfg;
  cfg.end_after = 2;
  start(cfg);
  rpc::Binding b = bind();
  rpc::Callbacks cb;
  Anfrage a = req('E');
  ASSERT_EQ(rpc::call_anfrage(b, a, cb), 0);
  Anfrage a2 = req('E', a.session);
  ASSERT_EQ(rpc::call_anfrage(b, a2, cb), 0);
  EXPECT_EQ(a2.ok1, 0);
  Anfrage a3 = req('E', a.session);
  ASSERT_EQ(rpc::call_anfrage(b, a3, cb), 0);
  EXPECT_EQ(a3.ok1, 1251) << "the server ended the session itself";
  rpc::binding_free(&b);
  stop();

  cfg = {};
  cfg.cut_after = 1;
  start(cfg);
  b = bind();
  Anfrage c = req('E');
  ASSERT_EQ(rpc::call_anfrage(b, c, cb), 0);
  Anfrage c2 = req('E', c.session);
  EXPECT_EQ(rpc::call_anfrage(b, c2, cb), rpc::RPC_S_CALL_FAILED) << "the connection was cut";
  EXPECT_EQ(c2.ok1, 0) << "a failed call leaves the values";
  rpc::binding_free(&b);
  stop();

  cfg = {};
  cfg.max_sessions = 1;
  start(cfg);
  b = bind();
  rpc::Binding other = bind();
  Anfrage s1 = req('E'), s2 = req('E');
  ASSERT_EQ(rpc::call_anfrage(b, s1, cb), 0);
  EXPECT_EQ(rpc::call_anfrage(other, s2, cb), rpc::RPC_S_SERVER_TOO_BUSY);
  EXPECT_TRUE(logged("alle 1 Sitzungen belegt")) << "the refusal is logged: " << log();
  rpc::binding_free(&b);
  rpc::binding_free(&other);
}

/* A session whose connection is gone without its client closing it (here
** the server drops it for a bad frame, as it would a peer that vanished
** from the network) ends when its idle time has passed. */
TEST_F(Transport, ASessionWithoutConnectionEndsAfterItsIdleTime) {
  rpc::ServerConfig cfg;
  cfg.idle_seconds = 1;
  start(cfg);
  rpc::Callbacks cb;
  rpc::Binding kept = bind();
  Anfrage a = req('E');
  ASSERT_EQ(rpc::call_anfrage(kept, a, cb), 0);
  using namespace rpc::wire;
  int silent = greeted_connection(dir_ + "/s");
  ASSERT_GE(silent, 0);
  Anfrage b = req('E');
  std::string reply = raw_exchange(silent, frame(kCall, 1, anfrage_call(b)));
  ASSERT_GT(reply.size(), kHead);
  ASSERT_TRUE(decode_anfrage_reply(reply.substr(kHead), &b));
  ASSERT_NE(b.session, 0);
  raw_exchange(silent, frame(kCall, 1, "garbage")); /* the server drops the connection */
  EXPECT_TRUE(logged("sitzung ohne lebenszeichen " + std::to_string(b.session))) << log();
  close(silent);
  Anfrage a2 = req('E', a.session), b2 = req('E', b.session);
  ASSERT_EQ(rpc::call_anfrage(kept, a2, cb), 0);
  EXPECT_EQ(a2.ok1, 0) << "a connected client is there";
  rpc::Binding again = bind();
  ASSERT_EQ(rpc::call_anfrage(again, b2, cb), 0);
  EXPECT_EQ(b2.ok1, 1251) << "the other one is gone";
  rpc::binding_free(&kept);
  rpc::binding_free(&again);
}

TEST_F(Transport, UnreachableServerAndRemovedUser) {
  rpc::Binding b = bind();
  int32_t v = 0;
  EXPECT_EQ(rpc::call_version(b, &v), rpc::RPC_S_SERVER_UNAVAILABLE);
  start();
  EXPECT_EQ(rpc::call_version(b, &v), 0) << "the next call connects again";
  rpc::Callbacks cb;
  Anfrage a = req('E');
  ASSERT_EQ(rpc::call_anfrage(b, a, cb), 0);
  rpc::Binding admin = bind();
  int32_t removed = -1;
  ASSERT_EQ(rpc::call_user_beenden(admin, 0, "benutzer", &removed), 0);
  EXPECT_EQ(removed, 1);
  usleep(300000);
  Anfrage after = req('E', a.session);
  ASSERT_EQ(rpc::call_anfrage(b, after, cb), 0);
  EXPECT_EQ(after.ok1, 1251);
  ASSERT_EQ(rpc::call_user_beenden(admin, 12345, "", &removed), 0);
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(rpc::call_lebenszeichen(admin, a.session), 0);
  EXPECT_NE(log().find("lebenszeichen " + std::to_string(a.session)), std::string::npos);
  rpc::binding_free(&b);
  rpc::binding_free(&admin);
}

TEST_F(Transport, LockHoldersAreNamedAcrossSessions) {
  start();
  std::string f = dir_ + "/daten";
  win::replace_file(f, "x");
  rpc::Binding one = bind(), two = bind();
  rpc::Callbacks cb;
  Anfrage l = req('L');
  l.text1 = f;
  l.identity = "pc1 anna lager";
  ASSERT_EQ(rpc::call_anfrage(one, l, cb), 0);
  Anfrage k = req('K');
  k.text1 = f;
  ASSERT_EQ(rpc::call_anfrage(two, k, cb), 0);
  EXPECT_EQ(k.ok1, 0);
  EXPECT_EQ(k.text2, "pc1 anna lager");
  EXPECT_NE(l.session, k.session);
  rpc::binding_free(&one);
  rpc::binding_free(&two);
}

TEST_F(Transport, PeersThatSendNonsense) {
  start();
  using namespace rpc::wire;
  /* another interface */
  int fd = raw_connect(dir_ + "/s");
  ASSERT_GE(fd, 0);
  std::string hello = hello_body();
  hello[0] ^= 1;
  std::string got = raw_exchange(fd, frame(kHello, 0, hello));
  close(fd);
  ASSERT_EQ(got.size(), kHead + 8);
  int status = 0;
  ASSERT_TRUE(decode_hello_ack(got.substr(kHead), &status));
  EXPECT_EQ(status, rpc::RPC_S_UNKNOWN_IF);
  /* a call before the handshake, a head with a huge length, a bad body */
  for (const std::string& junk :
       {frame(kCall, 0, numbers(1)), std::string("\xff\xff\xff\xff\x03\x01\x00\x00", 8),
        frame(kHello, 0, hello_body()) + frame(kCall, 1, "garbage")}) {
    fd = raw_connect(dir_ + "/s");
    ASSERT_GE(fd, 0);
    raw_exchange(fd, junk);
    close(fd);
  }
  rpc::Binding b = bind();
  int32_t v = 0;
  EXPECT_EQ(rpc::call_version(b, &v), 0) << "the server still serves";
  rpc::binding_free(&b);
}

/* A client that sends calls and never reads the answers: the master does
** not wait for it (others are greeted and served meanwhile), and drops it
** when it has not taken an answer within its time. */
TEST_F(Transport, AClientThatTakesNoAnswersBlocksNobodyAndIsDropped) {
  rpc::ServerConfig cfg;
  cfg.answer_ms = 500;
  start(cfg);
  using namespace rpc::wire;
  /* the answers on the socket (frame version 1), and through a pipe whose
  ** read end nobody reads (version 3) */
  for (bool piped : {false, true}) {
    int p[2] = {-1, -1};
    uint32_t version = 0;
    ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
    int greedy = piped ? hello_passing(dir_ + "/s", p[1], &version) : greeted_connection(dir_ + "/s");
    ASSERT_GE(greedy, 0) << piped;
    close(p[1]);
    const std::string call = frame(kCall, 0, numbers(1));
    std::string calls;
    for (int i = 0; i < 1000; ++i) calls += call;
    /* calls until the socket takes no more for a while: the answers have
    ** filled what the system buffers between the two */
    size_t sent = 0;
    for (int quiet = 0; quiet < 20 && sent < (64u << 20);) {
      ssize_t w = send(greedy, calls.data(), calls.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
      if (w > 0) {
        sent += static_cast<size_t>(w);
        quiet = 0;
      } else {
        ++quiet;
        usleep(10000);
      }
    }
    EXPECT_EQ(handshake_status(dir_ + "/s"), 0) << piped << ": a new client is greeted meanwhile";
    EXPECT_TRUE(logged("Antwort nicht abgenommen")) << piped << ": " << log();
    rpc::Binding b = bind();
    int32_t v = 0;
    EXPECT_EQ(rpc::call_version(b, &v), 0) << piped;
    rpc::binding_free(&b);
    close(greedy);
    close(p[0]);
    /* the next round looks for its own line */
    std::filesystem::resize_file(dir_ + "/log", 0);
  }
}

/* Connections that never say hello are dropped after their time. */
TEST_F(Transport, ConnectionsThatNeverSayHelloAreDropped) {
  rpc::ServerConfig cfg;
  cfg.hello_ms = 200;
  start(cfg);
  std::vector<int> idle;
  for (int i = 0; i < 5; ++i) idle.push_back(raw_connect(dir_ + "/s"));
  for (int fd : idle) {
    ASSERT_GE(fd, 0);
    char c;
    EXPECT_EQ(rpc::wire::wait_readable(fd, zolm_test::deadline_ms(10000)), 1);
    EXPECT_EQ(read(fd, &c, 1), 0) << "the server closed it";
    close(fd);
  }
  EXPECT_TRUE(logged("kein Handschlag in 200 ms")) << log();
}

/* At the descriptor limit a new connection is refused at once with "too
** busy" (a descriptor is kept in reserve for that), instead of waiting
** unanswered while the master tries to accept it over and over. */
TEST_F(Transport, AtTheDescriptorLimitNewConnectionsAreRefusedCleanly) {
  start({}, 6);
  std::vector<int> idle;
  for (int i = 0; i < 12; ++i) idle.push_back(raw_connect(dir_ + "/s"));
  EXPECT_EQ(handshake_status(dir_ + "/s"), rpc::RPC_S_SERVER_TOO_BUSY);
  EXPECT_TRUE(logged("keine Dateideskriptoren frei")) << log();
  for (int fd : idle) close(fd);
  /* with the idle ones gone, clients are served again */
  int status = -1;
  zolm_test::wait_until([&] { return (status = handshake_status(dir_ + "/s")) == 0; }, 5000, 50);
  EXPECT_EQ(status, 0);
}

/* A client that closes its connection frees its session's place at once;
** waiting for the idle time (60 s here) would lock the next client out. */
TEST_F(Transport, AClientThatClosesItsConnectionFreesItsPlaceAtOnce) {
  rpc::ServerConfig cfg;
  cfg.max_sessions = 1;
  start(cfg);
  rpc::Callbacks cb;
  rpc::Binding gone = bind();
  Anfrage a = req('E');
  ASSERT_EQ(rpc::call_anfrage(gone, a, cb), 0);
  rpc::binding_free(&gone);
  rpc::Binding next = bind();
  int r = -1;
  zolm_test::wait_until(
      [&] {
        Anfrage b = req('E');
        return (r = rpc::call_anfrage(next, b, cb)) == 0;
      },
      5000, 50);
  EXPECT_EQ(r, 0) << "the place is free";
  EXPECT_TRUE(logged("verbindung vom client geschlossen " + std::to_string(a.session))) << log();
  rpc::binding_free(&next);
}

/* ---------------------------------------------------------------- who may use TCP */

std::string hex(const std::string& bytes) {
  static const char d[] = "0123456789abcdef";
  std::string h;
  for (unsigned char c : bytes) {
    h += d[c >> 4];
    h += d[c & 15];
  }
  return h;
}

TEST(Secret, HashAndHmacGiveTheKnownValues) {
  using rpc::wire::hmac_sha256;
  using rpc::wire::sha256;
  EXPECT_EQ(hex(sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(hex(sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(hex(sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(hex(sha256(std::string(1000000, 'a'))), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  /* RFC 4231, cases 1, 2 and 6 (a key longer than a block) */
  EXPECT_EQ(hex(hmac_sha256(std::string(20, '\x0b'), "Hi There")),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(hex(hmac_sha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  EXPECT_EQ(hex(hmac_sha256(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

/* Responses are compared whole: a difference in any byte, or in the
** length, makes them unequal. */
TEST(Secret, ResponsesAreEqualOnlyWhenEveryByteIs) {
  const std::string r = rpc::wire::hmac_sha256("Jefe", "what do ya want for nothing?");
  struct Case {
    std::string a, b;
    bool same;
  };
  std::string last = r, first = r;
  last.back() = static_cast<char>(last.back() ^ 1);
  first.front() = static_cast<char>(first.front() ^ 0x80);
  const Case cases[] = {{r, r, true}, {"", "", true}, {r, last, false}, {r, first, false},
                        {r, r.substr(0, 31), false}, {r, r + '\0', false}, {"", r, false}};
  for (const Case& c : cases) EXPECT_EQ(rpc::wire::same_bytes(c.a, c.b), c.same) << hex(c.a) << " " << hex(c.b);
}

/* A secret file is taken only when nobody but its owner may read it, and
** when it holds enough to guess. */
TEST(Secret, OnlyAPrivateFileOfEnoughBytesHoldsASecret) {
  const std::string dir = win::temp_directory() + "/zolm_rpc_sec_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  struct Case {
    const char* text;
    int mode;
    bool taken;
    std::string secret;
  };
  const Case cases[] = {
      {"0123456789abcdef\n", 0600, true, "0123456789abcdef"},
      {"0123456789abcdef\r\n", 0400, true, "0123456789abcdef"},
      {"0123456789abcdef", 0640, false, ""},
      {"0123456789abcdef", 0604, false, ""},
      {"0123456789abcde\n", 0600, false, ""},
  };
  for (const Case& c : cases) {
    const std::string f = dir + "/key";
    std::filesystem::remove(f);
    std::ofstream(f) << c.text;
    chmod(f.c_str(), static_cast<mode_t>(c.mode));
    std::string secret, why;
    EXPECT_EQ(rpc::read_secret_file(f, &secret, &why), c.taken) << c.text << " " << c.mode;
    EXPECT_EQ(secret, c.secret);
    EXPECT_EQ(why.empty(), c.taken) << why;
  }
  std::string secret, why;
  EXPECT_FALSE(rpc::read_secret_file(dir + "/fehlt", &secret, &why));
  EXPECT_NE(why.find("fehlt oder andere Benutzer"), std::string::npos) << why;
  std::filesystem::remove_all(dir);
}

/* Over TCP a server with a secret lets in only clients that prove it; its
** Unix socket stays as its access bits have it. The client's copy is named
** in zolmini.ini of its settings folder. */
class SecretTransport : public Transport {
 protected:
  void SetUp() override {
    Transport::SetUp();
    /* a port the system has free now */
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&a), &n), 0);
    tcp_port_ = ntohs(a.sin_port);
    close(probe);
    for (const char* ini : {"ini", "ohne"}) {
      std::filesystem::create_directories(dir_ + "/" + ini);
      chmod((dir_ + "/" + ini).c_str(), 0700);
    }
    std::ofstream(dir_ + "/ini/zolmini.ini") << "[server]\r\nsecret_file=" << dir_ << "/client.key\r\n";
    std::ofstream(dir_ + "/ohne/zolmini.ini") << "[ftp]\r\ntls=try\r\n";
    settings("ini");
  }
  void TearDown() override {
    win::unset_env("ZOLM_WINDIR");
    Transport::TearDown();
  }
  void settings(const char* folder) { win::set_env("ZOLM_WINDIR", dir_ + "/" + folder); }
  void client_key(const std::string& text, int mode = 0600) {
    const std::string f = dir_ + "/client.key";
    std::filesystem::remove(f);
    std::ofstream(f) << text;
    chmod(f.c_str(), static_cast<mode_t>(mode));
  }
  std::string tcp() const { return "ncacn_ip_tcp:127.0.0.1[" + std::to_string(tcp_port_) + "]"; }
  static constexpr const char* kSecret = "Kennwort-des-Servers-2024";
};

TEST_F(SecretTransport, OnlyTheRightSecretGetsIn) {
  rpc::ServerConfig cfg;
  cfg.secret = kSecret;
  start(cfg);
  struct Case {
    const char* what;
    const char* settings;
    std::string key;
    int mode;
    int status;
    std::string refusal, logged;
  };
  const Case cases[] = {
      {"right", "ini", kSecret, 0600, 0, "", ""},
      {"right, with its line end", "ini", std::string(kSecret) + "\n", 0600, 0, "", ""},
      {"wrong", "ini", "Kennwort-des-Servers-2025", 0600, rpc::RPC_S_ACCESS_DENIED, "abgelehnt", "falsches Geheimnis"},
      {"none", "ohne", "", 0600, rpc::RPC_S_ACCESS_DENIED, "hat keins", "ohne Geheimnis"},
      {"readable by others", "ini", kSecret, 0644, rpc::RPC_S_ACCESS_DENIED, "andere Benutzer", "ohne Geheimnis"},
  };
  for (const Case& c : cases) {
    settings(c.settings);
    client_key(c.key, c.mode);
    const size_t logged_before = log().size();
    rpc::Binding b = bind(tcp());
    int32_t v = 17;
    EXPECT_EQ(rpc::call_verbindung(b, &v), c.status) << c.what;
    if (c.status == 0) {
      EXPECT_EQ(v, 17);
      Anfrage a = req('E');
      EXPECT_EQ(rpc::call_anfrage(b, a, answering_callbacks()), 0) << c.what << ": a session over the admitted connection";
    } else {
      EXPECT_NE(rpc::refusal_text(b).find(c.refusal), std::string::npos) << c.what << ": " << rpc::refusal_text(b);
      EXPECT_TRUE(logged(c.logged)) << c.what << ": " << log();
      EXPECT_NE(log().substr(logged_before).find("abgewiesen 127.0.0.1:"), std::string::npos) << c.what << ": " << log();
    }
    rpc::binding_free(&b);
  }
  /* the Unix socket asks for nothing: its access bits decide */
  settings("ohne");
  rpc::Binding u = bind();
  int32_t v = 0;
  EXPECT_EQ(rpc::call_version(u, &v), 0);
  rpc::binding_free(&u);
}

/* A response recorded on one connection is worth nothing on the next: the
** server's challenge is new for every connection. */
TEST_F(SecretTransport, ARecordedResponseIsRefusedOnAnotherConnection) {
  rpc::ServerConfig cfg;
  cfg.secret = kSecret;
  start(cfg);
  using namespace rpc::wire;
  auto connect_tcp = [&] {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(tcp_port_));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    return fd;
  };
  /* the challenge of a connection after its hello */
  auto challenge_of = [&](Conn& c) {
    Head h;
    std::string body, challenge;
    EXPECT_EQ(c.write_frame(kHello, 0, hello_body()), 0);
    EXPECT_EQ(c.read_frame(&h, &body, 10000), 0);
    EXPECT_EQ(h.kind, kChallenge);
    EXPECT_TRUE(decode_challenge(body, &challenge));
    return challenge;
  };
  auto status_after = [&](Conn& c, const std::string& response) {
    Head h;
    std::string body;
    int status = -1;
    EXPECT_EQ(c.write_frame(kResponse, 0, response_body(response)), 0);
    EXPECT_EQ(c.read_frame(&h, &body, 10000), 0);
    EXPECT_EQ(h.kind, kHelloAck);
    EXPECT_TRUE(decode_hello_ack(body, &status));
    return status;
  };
  Conn first(connect_tcp());
  const std::string c1 = challenge_of(first);
  const std::string recorded = challenge_response(kSecret, c1);
  EXPECT_EQ(status_after(first, recorded), 0);
  Conn second(connect_tcp());
  const std::string c2 = challenge_of(second);
  EXPECT_NE(c1, c2);
  EXPECT_EQ(status_after(second, recorded), rpc::RPC_S_ACCESS_DENIED);
  EXPECT_TRUE(logged("falsches Geheimnis")) << log();
  /* a call before the response is no way past it */
  Conn third(connect_tcp());
  challenge_of(third);
  std::string ignored;
  EXPECT_EQ(third.write_frame(kCall, 0, numbers(1)), 0);
  Head h;
  EXPECT_NE(third.read_frame(&h, &ignored, 10000), 0) << "the server closed the connection";
  EXPECT_TRUE(logged("keine Antwort auf die Anfrage nach dem Geheimnis")) << log();
}

/* Without a secret the server listens on loopback addresses only. */
TEST(Secret, WithoutASecretTcpStaysOnTheLoopbackAddress) {
  const std::string dir = win::temp_directory() + "/zolm_rpc_lo_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  socklen_t n = sizeof a;
  ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&a), &n), 0);
  close(probe);
  rpc::ServerConfig cfg;
  cfg.tcp = {"0.0.0.0:" + std::to_string(ntohs(a.sin_port))};
  cfg.log_path = dir + "/log";
  rpc::Service s;
  s.request = test_request;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(rpc::serve(cfg, s), 1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("ohne Geheimnis"), std::string::npos) << err;
  std::filesystem::remove_all(dir);
}

/* A plain endpoint name is used only in a runtime folder of the user alone:
** a socket that another user put into an open folder is never contacted. */
TEST(StringBinding, APlainNameLeadsOnlyIntoTheUsersOwnFolder) {
  std::string dir = win::temp_directory() + "/zolm_rpc_rt_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  chmod(dir.c_str(), 0777);
  win::set_env("XDG_RUNTIME_DIR", dir);
  std::string path = rpc::local_socket_path("zolm");
  ASSERT_EQ(path, dir + "/zolm-server-zolm");
  int fake = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
  ASSERT_EQ(bind(fake, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(fake, 4), 0);
  rpc::Binding b = nullptr;
  ASSERT_EQ(rpc::binding_from_string("ncalrpc:[zolm]", &b), 0);
  int32_t v = 0;
  EXPECT_EQ(rpc::call_version(b, &v), rpc::RPC_S_SERVER_UNAVAILABLE);
  EXPECT_EQ(rpc::wire::wait_readable(fake, 100), 0) << "nobody knocked";
  std::string why;
  EXPECT_LT(rpc::wire::listen_unix(rpc::local_socket_path("andere"), 0600, &why), 0) << "nor does a server listen there";
  /* the same folder closed to others is fine */
  chmod(dir.c_str(), 0700);
  close(fake);
  unlink(path.c_str());
  int l = rpc::wire::listen_unix(path, 0600, &why);
  EXPECT_GE(l, 0) << why;
  if (l >= 0) close(l);
  rpc::binding_free(&b);
  win::unset_env("XDG_RUNTIME_DIR");
  std::filesystem::remove_all(dir);
}

/* ---------------------------------------------------------------- the client's file */

TEST(ClientFile, OnlyPlainNamesInTheDownloadFolderOrTheRequestedFile) {
  std::string dir = win::temp_directory() + "/zolm_rpc_dl_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  win::set_env("ZOLM_DOWNLOAD", dir);
  win::set_env("ZOLM_DOWNLOAD_MAX", "10");
  EXPECT_EQ(rpc::client_file("liste.txt", 1, "a", ""), 0);
  EXPECT_EQ(rpc::client_file("liste.txt", 2, "b", ""), 0);
  EXPECT_EQ(rpc::client_file("liste.txt", 3, "c", ""), 0);
  EXPECT_EQ(rpc::client_file("", 0, "", ""), 0);
  EXPECT_EQ(rpc::client_file("x", 2, "nothing open", ""), -1);
  std::ifstream in(dir + "/liste.txt");
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "abc");
  for (const char* bad : {"../x", "/etc/passwd", "a/b", "a\\b", "C:x", "..", "."}) {
    EXPECT_EQ(rpc::client_file(bad, 1, "boese", ""), -1) << bad;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/../x"));
  /* the output file that the request itself named may lie anywhere */
  std::string out = dir + "/sub";
  std::filesystem::create_directories(out);
  EXPECT_EQ(rpc::client_file(out + "/treffer.txt", 1, "0123456789ABC", out + "/treffer.txt"), -1)
      << "cut at the size limit";
  rpc::client_file("", 0, "", "");
  EXPECT_EQ(std::filesystem::file_size(out + "/treffer.txt"), 10u);
  win::unset_env("ZOLM_DOWNLOAD");
  win::unset_env("ZOLM_DOWNLOAD_MAX");
  std::filesystem::remove_all(dir);
}

}  // namespace
