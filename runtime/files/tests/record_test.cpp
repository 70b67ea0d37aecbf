/* Record operations: results of READ, START, NEXT, PREVIOUS, WRITE,
** REWRITE and DELETE, the sequential position, the NUL test, and changes
** that fail half-way. */
#include <cstdio>
#include <cstring>
#include <utility>

#include "files/btree.h"
#include "files/tests/fixture.h"

using namespace ztest;

namespace {

/* 20-byte records: key 1 in columns 1-6, key 2 in columns 7-10. */
const std::string kSt = "20|6\x7f" "1}6|4\x7f" "7}4";

std::string rec(const std::string& k1, const std::string& k2, const std::string& rest = "..........") {
  return k1 + k2 + rest;
}

}  // namespace

class Records : public EngineTest {
 protected:
  void fill() {
    ASSERT_TRUE(zopen(1, path("r"), 0, kSt, 2).ok());
    for (const char* k : {"aaa001", "aaa002", "aaa003", "aaa004", "aaa005"}) {
      std::string k2 = std::string("z") + k[5] + "zz";
      ASSERT_TRUE(zwrite(1, std::string(k) + "|" + k2, rec(k, k2)).ok());
    }
    zclose(1);
    ASSERT_TRUE(zopen(1, path("r"), 0, "", 2).ok());
  }
};

TEST_F(Records, ResultPairsOfTheSequentialPosition) {
  fill();
  std::string r, k;
  Res x = znext(1, 1);
  EXPECT_EQ(x.a * 1000 + x.b, 1021 * 1000);  // NEXT right after open
  ASSERT_TRUE(zread(1, 1, "aaa002", &r, &k).ok());
  EXPECT_EQ(k, "aaa002");
  x = znext(1, 2);
  EXPECT_EQ(x.a * 1000 + x.b, 1021 * 1000);  // another key than the position's
  ASSERT_TRUE(znext(1, 1, &r).ok());
  EXPECT_EQ(r.substr(0, 6), "aaa003");

  /* START beyond the last key, then PREVIOUS gives the last record */
  x = zstart(1, 1, "zzzzzz", &r);
  EXPECT_EQ(x.a * 1000 + x.b, 1051 * 1000);
  ASSERT_TRUE(zprev(1, 1, &r).ok());
  EXPECT_EQ(r.substr(0, 6), "aaa005");

  /* NEXT past the end, PREVIOUS returns the last again */
  x = znext(1, 1);
  EXPECT_EQ(x.a * 1000 + x.b, 1051 * 1000);
  ASSERT_TRUE(zprev(1, 1, &r).ok());
  EXPECT_EQ(r.substr(0, 6), "aaa005");
  ASSERT_TRUE(zprev(1, 1, &r).ok());
  EXPECT_EQ(r.substr(0, 6), "aaa004");

  /* PREVIOUS before the first, NEXT returns the first again */
  ASSERT_TRUE(zstart(1, 1, "aaa001").ok());
  x = zprev(1, 1);
  EXPECT_EQ(x.a * 1000 + x.b, 1051 * 1000);
  ASSERT_TRUE(znext(1, 1, &r).ok());
  EXPECT_EQ(r.substr(0, 6), "aaa001");

  /* READ of a missing key: 1051/0, positioned at the next greater */
  x = zread(1, 1, "aaa0025");
  EXPECT_EQ(x.a * 1000 + x.b, 1041 * 1000 + 903);
  x = zread(1, 1, "aaa00 ");
  EXPECT_EQ(x.a * 1000 + x.b, 1051 * 1000);
  x = zread(1, 3, "aaa001");
  EXPECT_EQ(x.a * 1000 + x.b, 1041 * 1000 + 909);
  EXPECT_EQ(zcount(1).value, 5);
}

TEST_F(Records, DeleteMovesThePositionToTheFollower) {
  fill();
  std::string r, old;
  ASSERT_TRUE(zread(1, 1, "aaa002").ok());
  Res x = zdel(1, "aaa003|z3zz", &old);
  ASSERT_TRUE(x.ok());
  EXPECT_EQ(x.value, 4);
  EXPECT_EQ(old.substr(0, 20), std::string(20, '\0'));  // the caller's buffer
  ASSERT_TRUE(znext(1, 1, &r).ok());
  EXPECT_EQ(r.substr(0, 6), "aaa004");
  zclose(1);
  EXPECT_EQ(slurp(path("r")).substr(3 * 20, 20), std::string(20, '\0'));
  EXPECT_EQ(check(path("r")), 0);
}

TEST_F(Records, WriteOfAnExistingKeyChangesNothing) {
  fill();
  Res x = zwrite(1, "aaa003|qqqq", rec("aaa003", "qqqq", "changed..."));
  EXPECT_EQ(x.a * 1000 + x.b, 1061 * 1000);
  EXPECT_EQ(x.value, 4);
  std::string r;
  ASSERT_TRUE(zread(1, 1, "aaa003", &r).ok());
  EXPECT_EQ(r, rec("aaa003", "z3zz"));
  EXPECT_EQ(zread(1, 2, "qqqq").a, 1051);
  EXPECT_EQ(zcount(1).value, 5);
  /* after a WRITE the position of key 1 is at the new entry */
  ASSERT_TRUE(zwrite(1, "aaa0025|q25q", rec("aaa0025", "q25q", ".........")).a == 1041);
  ASSERT_TRUE(zread(1, 1, "aaa001").ok());
  ASSERT_TRUE(zwrite(1, "aaa00a|qaqq", rec("aaa00a", "qaqq")).ok());
  Res n = znext(1, 1);
  EXPECT_EQ(n.a, 1051);
}

TEST_F(Records, RewriteMovesOnlyTheChangedSecondaryKeys) {
  fill();
  zclose(1);
  std::string before = slurp(path("r.i1"));
  ASSERT_TRUE(zopen(1, path("r"), 0, "", 2).ok());
  ASSERT_TRUE(zrewrite(1, "aaa002|z2zz", "aaa002|z2zz", rec("aaa002", "z2zz", "new data..")).ok());
  zclose(1);
  EXPECT_EQ(slurp(path("r.i1")), before);
  EXPECT_NE(slurp(path("r.zol")).find("\r\n0N\r\n"), std::string::npos);

  ASSERT_TRUE(zopen(1, path("r"), 0, "", 2).ok());
  Res x = zrewrite(1, "aaa002|z2zz", "bbb002|k2kk", rec("aaa002", "k2kk", "moved....."));
  ASSERT_TRUE(x.ok());
  EXPECT_EQ(x.value, 3);
  std::string r;
  EXPECT_EQ(zread(1, 2, "z2zz").a, 1051);
  ASSERT_TRUE(zread(1, 2, "k2kk", &r).ok());
  EXPECT_EQ(r, rec("aaa002", "k2kk", "moved....."));
  EXPECT_TRUE(zread(1, 1, "aaa002").ok());  // key 1 never moves
  EXPECT_EQ(zread(1, 1, "bbb002").a, 1051);
  x = zrewrite(1, "nosuch|k2kk", "nosuch|k2kk", rec("nosuch", "k2kk"));
  EXPECT_EQ(x.a * 1000 + x.b, 1051 * 1000);
  zclose(1);
  EXPECT_EQ(check(path("r")), 0);
}

TEST_F(Records, NulBytesInRecords) {
  ASSERT_TRUE(zopen(1, path("n"), 0, kSt, 2).ok());
  std::string r = rec("nul001", "n1nn");
  r[12] = '\0';
  EXPECT_TRUE(zwrite(1, "nul001|n1nn", r).ok());  // allowed while chr0_fl is 0
  chr0_fl = 1;
  r = rec("nul002", "n2nn");
  r[12] = '\0';
  Res x = zwrite(1, "nul002|n2nn", r);
  EXPECT_EQ(x.a * 1000 + x.b, 1905 * 1000 + 922);
  EXPECT_EQ(zcount(1).value, 1);
  chr0_skip_fl = 1;
  EXPECT_TRUE(zwrite(1, "nul002|n2nn", r).ok());
  chr0_skip_fl = 0;
  /* a NUL first byte marks deleted records: refused for every length */
  chr0_fl = 0;
  r = rec("nul003", "n3nn");
  r[0] = '\0';
  x = zwrite(1, "nul003|n3nn", r);
  EXPECT_EQ(x.a * 1000 + x.b, 1905 * 1000 + 922);
  zclose(1);

  chr0_fl = 1;
  ASSERT_TRUE(zopen(2, path("s"), 0, "10|3\x7f" "1}3", 1).ok());  // short records: 11 bytes
  std::string s = "abc" + std::string(8, 'x');
  s[5] = '\0';
  ASSERT_TRUE(zwrite(2, "abc", s).ok());
  std::string back;
  ASSERT_TRUE(zread(2, 1, "abc", &back).ok());
  EXPECT_EQ(back, "abcxx xxxxx");
}

TEST_F(Records, SwitchesOfTheRecordRead) {
  fill();
  read_record_fl = 0;
  std::string r, k;
  Res x = zread(1, 1, "aaa004", &r, &k);
  EXPECT_TRUE(x.ok());
  EXPECT_EQ(x.value, 5);
  EXPECT_EQ(k, "aaa004");
  EXPECT_EQ(r, "");  // the record buffer is untouched
  read_record_fl = 1;
  readstep_fl = 0;
  x = znext(1, 1, &r, &k);
  EXPECT_TRUE(x.ok());
  EXPECT_EQ(k, "aaa005");
  EXPECT_EQ(r, "");
  readstep_fl = 1;
  /* the last key is translated back through the collation table unless
  ** the key is used without conversion */
  sorttab[static_cast<unsigned char>('a')] = 'A';
  sorttab[static_cast<unsigned char>('A')] = 'a';
  ASSERT_TRUE(zread(1, 1, "aaa001").ok());
  EXPECT_STREQ(e_indexkey->p, "AAA001");
  keytyp[1] = const_cast<char*>("44");
  ASSERT_TRUE(zread(1, 1, "aaa001").ok());
  EXPECT_STREQ(e_indexkey->p, "aaa001");
  keytyp[1] = nullptr;
  sorttab[static_cast<unsigned char>('a')] = 'a';
  sorttab[static_cast<unsigned char>('A')] = 'A';
  /* the translation follows every change of the table */
  char raw[] = "aaa001";
  struct string expected = {6, 6, raw};
  __konv_zurueck(&expected);
  ASSERT_TRUE(zread(1, 1, "aaa001").ok());
  EXPECT_STREQ(e_indexkey->p, raw);
}

/* ZOLM_INDEXKEY$ is translated when it is used, and shows what a program
** did last: the key of the last read, or what was assigned to it after
** that read; a key used without conversion replaces a key still waiting. */
TEST_F(Records, TheLastKeyIsWhatTheProgramDidLast) {
  fill();
  auto last = [] { return std::string(e_indexkey->p, static_cast<size_t>(e_indexkey->len)); };
  ASSERT_TRUE(zread(1, 1, "aaa002").ok());
  ASSERT_TRUE(znext(1, 1).ok());
  EXPECT_EQ(last(), codes_of_ranks("aaa003")) << "the later of two reads";
  ASSERT_TRUE(znext(1, 1).ok());
  __zuwc(e_indexkey, "mine");
  EXPECT_EQ(last(), "mine") << "an assignment after the read";
  ASSERT_TRUE(znext(1, 1).ok());
  EXPECT_EQ(last(), codes_of_ranks("aaa005")) << "a read after the assignment";
  ASSERT_TRUE(zread(1, 1, "aaa004").ok());
  keytyp[1] = const_cast<char*>("44");
  sorttab[static_cast<unsigned char>('a')] = 'A';
  sorttab[static_cast<unsigned char>('A')] = 'a';
  ASSERT_TRUE(zread(1, 1, "aaa001").ok());
  EXPECT_EQ(last(), "aaa001") << "a key without conversion after one that waited";
  keytyp[1] = nullptr;
  ASSERT_TRUE(zread(1, 1, "aaa001").ok());
  EXPECT_EQ(last(), "AAA001");
  sorttab[static_cast<unsigned char>('a')] = 'a';
  sorttab[static_cast<unsigned char>('A')] = 'A';
}

TEST_F(Records, BufferedWriteRecordsTheHighestNumberAtOnce) {
  ASSERT_TRUE(zopen(1, path("b"), 0, kSt, 2).ok());
  ASSERT_TRUE(zwrite(1, "bbb001|b1bb", rec("bbb001", "b1bb"), 1).ok());
  EXPECT_EQ(slurp(path("b")).substr(0, 11), std::string("2\0         ", 11));
  ASSERT_TRUE(zwrite(1, "bbb002|b2bb", rec("bbb002", "b2bb"), 0).ok());
  EXPECT_EQ(slurp(path("b")).substr(0, 11), std::string("2\0         ", 11));
  zclose(1);
  EXPECT_EQ(slurp(path("b")).substr(0, 11), std::string("3\0         ", 11));
}

/* A WRITE whose second key fails after the first was inserted, and a
** failing index write: the file stays marked and the next open offers the
** repair; the failure is reported. */
TEST_F(Records, ChangesThatFailHalfWayLeaveTheFileMarked) {
  fill();
  Res x = zwrite(1, "ccc001|c1c", rec("ccc001", "c1c "));
  EXPECT_EQ(x.a * 1000 + x.b, 1041 * 1000 + 903);
  EXPECT_TRUE(zclose(1).ok());
  EXPECT_NE(slurp(path("r.zol")).find("\r\n1N\r\n"), std::string::npos);
  questions_.clear();
  x = zopen(1, path("r"), 0, "", 2);
  EXPECT_EQ(x.a * 1000 + x.b, 1090 * 1000 + 912);
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_EQ(questions_[0], "Die Datei " + path("r") + " ist defekt.|Soll die Datei reorganisiert werden ?");
  autoreorg_fl = 0;
  x = zopen(1, path("r"), 0, "", 2);
  EXPECT_EQ(x.a * 1000 + x.b, 1071 * 1000 + 912);
}

TEST_F(Records, FailingIndexWriteIsReportedNeverSuccess) {
  zt::bt_cache_memory_bytes = 0;
  ASSERT_TRUE(zbuffers(0).ok());  // every block write reaches the file
  fill();
  zt::bt_fail_writes_after = 2;  // key 1's leaf, then key 2's leaf fails
  Res x = zwrite(1, "ddd001|d1dd", rec("ddd001", "d1dd"));
  EXPECT_EQ(x.a * 1000 + x.b, 2005 * 1000 + 5);
  zt::bt_fail_writes_after = 0;
  zclose(1);
  EXPECT_NE(slurp(path("r.zol")).find("\r\n1N\r\n"), std::string::npos);
  std::string out;
  EXPECT_EQ(check(path("r"), &out), 1);
  EXPECT_NE(out.find("not closed cleanly"), std::string::npos) << out;
}

TEST_F(Records, WithoutWritePermission) {
  fill();
  zclose(1);
  ASSERT_TRUE(zopen(1, path("r"), 0, "", 2, 1024, 0).ok());
  Res x = zwrite(1, "eee001|e1ee", rec("eee001", "e1ee"));
  EXPECT_EQ(x.a * 1000 + x.b, 1063 * 1000);
  x = zdel(1, "aaa001|z1zz");
  EXPECT_EQ(x.a * 1000 + x.b, 1063 * 1000);
  EXPECT_TRUE(zread(1, 1, "aaa001").ok());
  EXPECT_TRUE(zclose(1).ok());
  EXPECT_EQ(check(path("r")), 0);
}

/* A scan in single-user mode over many leaves, forwards and backwards, with
** a block cache of four blocks and reads of another file between its steps
** (which push the scan's leaf out of the cache): every key in order, its
** record whole, and ZOLM_INDEXKEY$ the key translated back through the
** collation table at every step. The keys are long enough (30 bytes) for
** the translation's whole-word steps and its tail. */
TEST_F(Records, AScanOfManyLeavesGivesEveryKeyItsRecordAndItsLastKey) {
  zt::bt_cache_memory_bytes = 0;
  ASSERT_TRUE(zbuffers(4).ok());
  const std::string st = "60|30\x7f" "1}30";
  ASSERT_TRUE(zopen(1, path("scan"), 0, st, 1).ok());
  ASSERT_TRUE(zopen(2, path("other"), 0, st, 1).ok());
  auto key_of = [](const char* prefix, int i) {
    char k[40];
    std::snprintf(k, sizeof k, "%s%05d-abcdefghijklmnopqrstuvw", prefix, i);
    return std::string(k, 30);
  };
  auto rec_of = [](const std::string& k) { return k + std::string(29, 'r') + "|"; };
  const int count = 700; /* about 25 leaves of 29 entries */
  for (int i = 0; i < count; ++i) {
    const std::string k = key_of("k", (i * 263) % count); /* out of key order */
    ASSERT_TRUE(zwrite(1, k, rec_of(k)).ok());
  }
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(zwrite(2, key_of("o", i), rec_of(key_of("o", i))).ok());
  /* the translation back: the smallest code of the key byte's rank, the
  ** byte itself for a rank no code has */
  unsigned char saved[256];
  std::memcpy(saved, sorttab, sizeof saved);
  std::swap(sorttab[static_cast<unsigned char>('a')], sorttab[static_cast<unsigned char>('B')]);
  std::swap(sorttab[static_cast<unsigned char>('k')], sorttab[static_cast<unsigned char>('K')]);
  __zuwc(e_indexkey, "x"); /* a short string before: the first step makes it grow */
  for (int back = 0; back <= 1; ++back) {
    SCOPED_TRACE(back ? "PREVIOUS" : "NEXT");
    std::string r, k;
    /* START at the lowest key gives the first record; beyond the highest it
    ** finds none, and PREVIOUS then gives the last */
    Res x = zstart(1, 1, std::string(30, back ? '~' : ' '), &r, &k);
    ASSERT_EQ(x.a, back ? 1051 : 0);
    if (back) x = zprev(1, 1, &r, &k);
    int seen = 0;
    while (x.ok()) {
      const std::string want = key_of("k", back ? count - 1 - seen : seen);
      ASSERT_EQ(k, want) << "step " << seen;
      ASSERT_EQ(r, rec_of(want)) << "step " << seen;
      ASSERT_EQ(std::string(e_indexkey->p, static_cast<size_t>(e_indexkey->len)), codes_of_ranks(want))
          << "step " << seen;
      ++seen;
      /* reads of the other file between the steps push the leaf out */
      if (seen % 3 == 0) {
        for (int j : {seen % 200, (seen * 7) % 200, (seen * 13) % 200}) ASSERT_TRUE(zread(2, 1, key_of("o", j)).ok());
      }
      x = back ? zprev(1, 1, &r, &k) : znext(1, 1, &r, &k);
    }
    EXPECT_EQ(x.a, 1051);
    EXPECT_EQ(seen, count);
  }
  std::memcpy(sorttab, saved, sizeof saved);
  EXPECT_TRUE(zclose(1).ok());
  EXPECT_TRUE(zclose(2).ok());
  EXPECT_EQ(check(path("scan")), 0);
}
