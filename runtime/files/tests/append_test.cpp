/* WRITEs in key order into a new file while the files are unseen: the
** trees are built from the bottom up, and a program sees the same as after
** inserts one by one: the same results, positions and walks, whether the
** run lasts to the close or ends early (a key out of order, a duplicate,
** another call), and the inserts after it. Each file is checked with the
** checker. */
#include <cstdio>
#include <functional>
#include <string>

#include "files/tests/fixture.h"

using namespace ztest;

namespace {

/* 24-byte records: key 1 in columns 1-8, key 2 in columns 9-14. */
const std::string kSt = "24|8\x7f" "1}8|6\x7f" "9}6";

/* Key 1 of record i: even numbers, so that an odd one falls between. */
std::string key1(int i) {
  char k[16];
  std::snprintf(k, sizeof k, "%08d", 2 * i);
  return k;
}
/* Key 2: three records share a value, ordered by their record numbers. */
std::string key2(int i) {
  char k[16];
  std::snprintf(k, sizeof k, "%06d", i / 3);
  return k;
}
std::string record(const std::string& k1, const std::string& k2, char fill) {
  return k1 + k2 + std::string(10, fill);
}

int le32(const std::string& s, size_t off) {
  return static_cast<unsigned char>(s[off]) | static_cast<unsigned char>(s[off + 1]) << 8 |
         static_cast<unsigned char>(s[off + 2]) << 16 | static_cast<unsigned char>(s[off + 3]) << 24;
}

/* What a script saw, call by call. */
struct Seen {
  int n = 1;
  std::string log;

  void note(const char* what, const Res& r, const std::string& rec = "") {
    log += std::string(what) + " " + std::to_string(r.a) + "/" + std::to_string(r.b) + " " +
           std::to_string(r.value) + " " + rec + "\n";
  }
  void write(const std::string& k1, const std::string& k2, char fill = '.') {
    note("write", zwrite(n, k1 + "|" + k2, record(k1, k2, fill)), k1);
  }
  void writes(int from, int to) {
    for (int i = from; i <= to; ++i) write(key1(i), key2(i));
  }
  void read(int k, const std::string& key) {
    std::string rec;
    note("read", zread(n, k, key, &rec), rec);
  }
  void next(int k) {
    std::string rec;
    note("next", znext(n, k, &rec), rec);
  }
  void prev(int k) {
    std::string rec;
    note("prev", zprev(n, k, &rec), rec);
  }
  void del(int i) {
    std::string rec;
    note("delete", zdel(n, key1(i) + "|" + key2(i), &rec), rec);
  }
  void count() { note("count", zcount(n)); }
};

struct Script {
  const char* name;
  std::function<void(Seen&)> run;
};

const Script kScripts[] = {
    {"no record", [](Seen&) {}},
    {"records in the root leaf", [](Seen& s) { s.writes(1, 5); s.prev(1); s.prev(1); }},
    {"a run to the close", [](Seen& s) { s.writes(1, 4000); }},
    {"the position after the run, then inserts at the right edge",
     [](Seen& s) {
       s.writes(1, 3000);
       s.prev(1);
       s.prev(1);
       s.next(1);
       s.next(1);
       s.writes(3001, 3300);
       s.prev(2);
     }},
    {"a key 1 out of order",
     [](Seen& s) {
       s.writes(1, 2000);
       s.write("00001001", "000100");
       s.next(1);
       s.writes(2001, 2500);
     }},
    {"a key 2 out of order",
     [](Seen& s) {
       s.writes(1, 1500);
       s.write(key1(1501), "000000");
       s.writes(1502, 1800);
     }},
    {"a key 1 given twice",
     [](Seen& s) {
       s.writes(1, 1500);
       s.write(key1(1500), key2(1501), 'x');
       s.writes(1501, 1600);
     }},
    {"other calls in the run",
     [](Seen& s) {
       s.writes(1, 1200);
       s.read(2, key2(600));
       s.next(2);
       s.writes(1201, 1400);
       s.del(1400);
       s.del(700);
       s.count();
       s.writes(1401, 1700);
     }},
};

}  // namespace

class Append : public EngineTest {
 protected:
  /* Runs script on a new file (unseen or not), closes it, checks it and
  ** reopens it: what the script saw, then both trees walked whole. */
  std::string run(const std::string& base, bool unseen, const Script& script) {
    zt::bt_unseen_files = unseen ? 1 : 0;
    Res r = zopen(1, base, 0, kSt, 2, 512);
    EXPECT_TRUE(r.ok()) << r.a << "/" << r.b;
    Seen seen;
    script.run(seen);
    r = zclose(1);
    EXPECT_TRUE(r.ok()) << r.a << "/" << r.b;
    zt::bt_unseen_files = 0;
    EXPECT_NE(slurp(base + ".zol").find("\r\n0N\r\n"), std::string::npos) << "closed cleanly";
    std::string out;
    EXPECT_EQ(check(base, &out), 0) << out;
    r = zopen(1, base, 0, "", 2, 512, 1, false);
    EXPECT_TRUE(r.ok()) << r.a << "/" << r.b;
    for (int k = 1; k <= 2; ++k) {
      std::string rec, key;
      seen.log += "walk " + std::to_string(k) + "\n";
      for (Res x = zstart(1, k, std::string(k == 1 ? 8 : 6, ' '), &rec, &key); x.ok(); x = znext(1, k, &rec, &key))
        seen.log += std::to_string(x.value) + " " + key + " " + rec + "\n";
    }
    seen.count();
    zclose(1);
    return seen.log;
  }
};

TEST_F(Append, WritesInKeyOrderShowWhatInsertsOneByOneShow) {
  int i = 0;
  for (const Script& script : kScripts) {
    SCOPED_TRACE(script.name);
    const std::string unseen = run(path("unseen" + std::to_string(i)), true, script);
    const std::string seen = run(path("seen" + std::to_string(i++)), false, script);
    EXPECT_EQ(unseen, seen);
  }
}

/* The trees of a run have full leaves: fewer blocks than the inserts one by
** one leave, the leaves of key 1 one after the other in the file. */
TEST_F(Append, ARunFillsItsLeaves) {
  const Script& whole = kScripts[2];
  run(path("unseen"), true, whole);
  run(path("seen"), false, whole);
  const std::string a = slurp(path("unseen.i1")), b = slurp(path("seen.i1"));
  const int used_a = le32(a, 0), used_b = le32(b, 0);
  EXPECT_LT(used_a, used_b);
  /* 4000 entries: 98 leaves of key 1 (41 entries of 12 bytes fill one),
  ** 115 of key 2 (35 of 14 bytes), each full but the last */
  int full = 0, leaves = 0;
  for (int nr = 4; nr < used_a; ++nr) {
    const std::string blk = a.substr(static_cast<size_t>(nr - 1) * 512, 512);
    if (blk[0] != 'B') continue;
    ++leaves;
    const int count = static_cast<unsigned char>(blk[1]) | static_cast<unsigned char>(blk[2]) << 8;
    full += count == 41 || count == 35;
  }
  EXPECT_EQ(leaves, 98 + 115);
  EXPECT_GE(full, leaves - 2);
}
