/* Reorganisation: the repair of a file that was not closed cleanly or has a
** damaged index, structure changes with their side file, duplicates of the
** primary key, the crash-safe replacement of the old files and the sort and
** merge it is built on. */
#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "files/btree.h"
#include "files/tests/fixture.h"

using namespace ztest;

namespace {

/* A call handle of the reorganisation for the sort and merge routines,
** which report a failure in its result pair. */
zt::Call& sort_call() {
  static int r1 = 0, r2 = 0;
  static zt::Call cl('E', 1, &r1, &r2);
  return cl;
}

/* 30-byte records: key 1 in columns 1-6, key 2 in columns 7-10, key 3 in
** columns 21-25. */
const std::string kSt = "30|6\x7f" "1}6|4\x7f" "7}4|5\x7f" "21}5";

std::string rec(int i, const std::string& tail = "..........") {
  char k1[7], k2[5], k3[6];
  std::snprintf(k1, sizeof k1, "r%05d", i);
  std::snprintf(k2, sizeof k2, "%04d", i % 13);
  std::snprintf(k3, sizeof k3, "%05d", (i * 7919) % 1000);
  std::string r = std::string(k1) + k2 + tail + k3;
  r.resize(30, '-');
  return r;
}
std::string keys(const std::string& r) { return r.substr(0, 6) + "|" + r.substr(6, 4) + "|" + r.substr(20, 5); }

/* Answers the engine's questions by their text. */
std::map<std::string, int> g_answers;
std::vector<std::string> g_asked;
int answer(char* t1, char* t2) {
  g_asked.push_back(std::string(t1) + "|" + t2);
  for (const auto& [part, a] : g_answers) {
    if ((std::string(t1) + "|" + t2).find(part) != std::string::npos) return a;
  }
  return 78;
}

/* The notices the run time shows (event 92 receives them). */
std::vector<std::string> g_notices;
int notice(int) {
  g_notices.push_back(std::string(e_meld->p, static_cast<size_t>(e_meld->len)));
  return 1;
}
bool noticed(const std::string& text) {
  for (const std::string& n : g_notices) {
    if (n == text) return true;
  }
  return false;
}

void set_counter(const std::string& base, int c) {
  std::string h = slurp(base + ".zol");
  size_t p = h.find("N\r\n" + std::string(127, ' '));
  ASSERT_NE(p, std::string::npos);
  size_t q = h.rfind("\r\n", p) + 2;
  h.replace(q, p - q, std::to_string(c));
  spit(base + ".zol", h);
}

}  // namespace

class Reorg : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_answers.clear();
    g_asked.clear();
    __bt_frage = answer;
    g_notices.clear();
    gfunkma[92] = notice;
    gfunknr[92] = 1;
  }
  void TearDown() override {
    gfunkma[92] = nullptr;
    gfunknr[92] = 0;
    EngineTest::TearDown();
  }

  /* Writes records from..to-1 into a new file and closes it. */
  void make(const std::string& base, int from, int to, int share = 0) {
    ASSERT_TRUE(zopen(1, base, share, kSt, 3, 512).ok());
    for (int i = from; i < to; ++i) ASSERT_TRUE(zwrite(1, keys(rec(i)), rec(i)).ok()) << i;
    ASSERT_TRUE(zclose(1).ok());
  }

  /* Every record of want is found by every key, and nothing else is. */
  void every_record_by_every_key(int n, const std::set<std::string>& want) {
    for (const std::string& r : want) {
      std::string got;
      Res x = zread(n, 1, r.substr(0, 6), &got);
      ASSERT_TRUE(x.ok()) << r << " " << x.a << "/" << x.b;
      EXPECT_EQ(got, r);
    }
    for (int k = 1; k <= 3; ++k) {
      std::multiset<std::string> seen;
      std::string got, key, last;
      Res x = zstart(n, k, std::string(k == 1 ? 6 : k == 2 ? 4 : 5, ' '), &got, &key);
      while (x.ok()) {
        EXPECT_LE(last, key) << "key " << k;
        last = key;
        seen.insert(got);
        x = znext(n, k, &got, &key);
      }
      EXPECT_EQ(x.a, 1051);
      EXPECT_EQ(seen, std::multiset<std::string>(want.begin(), want.end())) << "key " << k;
    }
    EXPECT_EQ(zcount(n).value, static_cast<int>(want.size()));
  }
};

TEST_F(Reorg, FileNotClosedCleanlyIsRebuiltWithoutGaps) {
  /* records 2..101, of which 10 and 20 were deleted, header "1N" */
  std::string base = path("r");
  make(base, 0, 100);
  ASSERT_TRUE(zopen(1, base, 0, "", 3).ok());
  ASSERT_TRUE(zdel(1, keys(rec(8))).ok());
  ASSERT_TRUE(zdel(1, keys(rec(18))).ok());
  ASSERT_TRUE(zclose(1).ok());
  set_counter(base, 1);

  g_answers["reorganisiert werden"] = 74;
  ASSERT_TRUE(zopen(1, base, 0, kSt, 3).ok());
  ASSERT_EQ(g_asked.size(), 1u);
  EXPECT_EQ(g_asked[0], "Die Datei " + base + " ist defekt.|Soll die Datei reorganisiert werden ?");
  std::set<std::string> want;
  for (int i = 0; i < 100; ++i) {
    if (i != 8 && i != 18) want.insert(rec(i));
  }
  every_record_by_every_key(1, want);
  ASSERT_TRUE(zclose(1).ok());

  /* 98 records numbered 2..99, no free list, no temporary files */
  std::string data = slurp(base);
  ASSERT_EQ(data.size(), 99u * 30);
  EXPECT_EQ(data.substr(0, 3), std::string("99") + '\0');
  std::string ix = slurp(base + ".i1");
  EXPECT_EQ(zt::get32(ix.data() + 4), 0);   /* free record list */
  EXPECT_EQ(zt::get32(ix.data() + 8), 99);  /* highest record number */
  EXPECT_EQ(zt::get32(ix.data() + 16), 98); /* records */
  EXPECT_NE(slurp(base + ".zol").find("\r\n0N\r\n"), std::string::npos);
  std::string out;
  EXPECT_EQ(check(base, &out), 0) << out;
  for (const char* ext : {".r", ".ri1", ".h1", ".h2", ".rh", ".rl"})
    EXPECT_FALSE(std::filesystem::exists(base + ext)) << ext;
}

TEST_F(Reorg, DamagedIndexRestoresEveryRecordUnderEveryKey) {
  for (int share : {0, 1}) {
    SCOPED_TRACE(share);
    std::string base = path("d" + std::to_string(share));
    make(base, 0, 600);
    std::set<std::string> want;
    for (int i = 0; i < 600; ++i) want.insert(rec(i));
    ASSERT_TRUE(zopen(1, base, 0, "", 3).ok());
    std::mt19937 rng(7);
    for (int j = 0; j < 150; ++j) {
      int i = static_cast<int>(rng() % 600);
      if (want.erase(rec(i))) {
        ASSERT_TRUE(zdel(1, keys(rec(i))).ok());
      }
    }
    ASSERT_TRUE(zclose(1).ok());
    /* the trees are wrecked, block 1 still names the blocks */
    std::string ix = slurp(base + ".i1");
    for (size_t b = 5 * 512; b + 512 <= ix.size(); b += 3 * 512)
      for (size_t j = 0; j < 512; ++j) ix[b + j] = static_cast<char>(rng());
    spit(base + ".i1", ix);
    set_counter(base, 1);

    g_answers["reorganisiert werden"] = 74;
    ASSERT_TRUE(zopen(1, base, share, kSt, 3).ok());
    every_record_by_every_key(1, want);
    ASSERT_TRUE(zclose(1).ok());
    std::string out;
    EXPECT_EQ(check(base, &out), 0) << out;
  }
}

TEST_F(Reorg, RecordsTheDataFileHoldsCountNotTheNumberInRecordOne) {
  /* a program dies while it writes with the buffered-write switch off: the
  ** data file holds 25 records, record 1 still names none */
  std::string base = path("w");
  make(base, 0, 5);
  ASSERT_TRUE(zopen(1, base, 0, "", 3).ok());
  for (int i = 5; i < 25; ++i) ASSERT_TRUE(zwrite(1, keys(rec(i)), rec(i), 0).ok());
  /* the count hands the records that the run gathered to the data file */
  ASSERT_EQ(zcount(1).value, 25);
  std::string image = path("x");
  for (const char* ext : {"", ".i1", ".zol"}) spit(image + ext, slurp(base + ext));
  ASSERT_TRUE(zclose(1).ok());
  EXPECT_EQ(std::atoi(slurp(image).substr(0, 11).c_str()), 6);
  g_answers["reorganisiert werden"] = 74;
  ASSERT_TRUE(zopen(2, image, 0, kSt, 3).ok());
  std::set<std::string> want;
  for (int i = 0; i < 25; ++i) want.insert(rec(i));
  every_record_by_every_key(2, want);
  ASSERT_TRUE(zclose(2).ok());

  /* a data file cut inside record 14 (rec(12)): no blank records appear */
  std::string data = slurp(base);
  spit(base, data.substr(0, 13 * 30 + 17));
  set_counter(base, 1);
  ASSERT_TRUE(zopen(1, base, 0, kSt, 3).ok());
  EXPECT_EQ(zcount(1).value, 13);
  std::string got;
  ASSERT_TRUE(zread(1, 1, "r00012", &got).ok());
  EXPECT_EQ(got, rec(12).substr(0, 17) + std::string(13, ' '));
  ASSERT_TRUE(zclose(1).ok());
}

TEST_F(Reorg, RefusedRepairKeepsTheFileMarkedAndUntouched) {
  std::string base = path("n");
  make(base, 0, 20);
  set_counter(base, 1);
  std::string before = slurp(base) + slurp(base + ".i1");
  Res r = zopen(1, base, 0, kSt, 3);
  EXPECT_EQ(r.a * 1000 + r.b, 1090 * 1000 + 912);
  EXPECT_EQ(slurp(base) + slurp(base + ".i1"), before);
  EXPECT_NE(slurp(base + ".zol").find("\r\n1N\r\n"), std::string::npos);
  autoreorg_fl = 0;
  r = zopen(1, base, 0, kSt, 3);
  EXPECT_EQ(r.a * 1000 + r.b, 1071 * 1000 + 912);
}

TEST_F(Reorg, LongerRecordsArePaddedShorterOnesKeepWhatIsCutInASideFile) {
  std::string base = path("s");
  make(base, 0, 30);
  /* 40 bytes: the keys stay, every record gets 10 blanks */
  g_answers["reorganisiert werden"] = 74;
  std::string st40 = "40|6\x7f" "1}6|4\x7f" "7}4|5\x7f" "21}5";
  ASSERT_TRUE(zopen(1, base, 0, st40, 3).ok());
  ASSERT_EQ(g_asked.size(), 1u);
  EXPECT_EQ(g_asked[0], base + ": Datei-Struktur hat sich ge\x84ndert.|Soll die Datei reorganisiert werden ?");
  std::string got;
  ASSERT_TRUE(zread(1, 1, "r00005", &got).ok());
  EXPECT_EQ(got, rec(5) + std::string(10, ' '));
  /* one record carries text in the columns that a shorter length cuts */
  std::string wide = rec(7) + "0123456789";
  ASSERT_TRUE(zrewrite(1, keys(rec(7)), keys(rec(7)), wide).ok());
  ASSERT_TRUE(zclose(1).ok());
  EXPECT_EQ(slurp(base).size(), 31u * 40);

  g_asked.clear();
  ASSERT_TRUE(zopen(1, base, 0, kSt, 3).ok());
  EXPECT_EQ(g_asked.size(), 1u);
  std::set<std::string> want;
  for (int i = 0; i < 30; ++i) want.insert(rec(i));
  every_record_by_every_key(1, want);
  ASSERT_TRUE(zclose(1).ok());
  EXPECT_EQ(slurp(base + ".rl"), wide + "\r\n");
  EXPECT_TRUE(noticed("Reorganisation " + base + ": 1 Datens\x84tze nicht \x81" "bernommen, gesichert in " + base + ".rl"));
}

TEST_F(Reorg, SecondRecordWithTheSamePrimaryKey) {
  std::string base = path("p");
  make(base, 0, 10);
  /* rec(5) (record number 7) gets the key of rec(3) (number 5) behind the
  ** engine's back */
  std::string data = slurp(base);
  data.replace(6 * 30, 6, data.substr(4 * 30, 6));
  std::string dup = data.substr(6 * 30, 30);
  spit(base, data);
  set_counter(base, 1);
  std::string before = slurp(base);

  g_answers["reorganisiert werden"] = 74;
  Res r = zopen(1, base, 0, kSt, 3);
  EXPECT_EQ(r.a * 1000 + r.b, 1090 * 1000 + 917);
  ASSERT_EQ(g_asked.size(), 2u);
  EXPECT_EQ(g_asked[1], "Fehler: Doppelter Prim\x84rkey in Datei: " + base + "|Weiter ?  Satz geht verloren, wenn Ja !!!");
  /* stopped: the old files are untouched and still marked */
  EXPECT_EQ(slurp(base), before);
  EXPECT_NE(slurp(base + ".zol").find("\r\n1N\r\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(base + ".r"));

  g_answers["Weiter"] = 74;
  ASSERT_TRUE(zopen(1, base, 0, kSt, 3).ok());
  std::set<std::string> want;
  for (int i = 0; i < 10; ++i) {
    if (i != 5) want.insert(rec(i));
  }
  every_record_by_every_key(1, want);
  ASSERT_TRUE(zclose(1).ok());
  EXPECT_EQ(slurp(base + ".rl"), dup + "\r\n");
  EXPECT_TRUE(noticed("Reorganisation " + base + ": 1 Datens\x84tze nicht \x81" "bernommen, gesichert in " + base + ".rl"));
}

TEST_F(Reorg, RecordBeginningWithNulIsNoDeletedRecord) {
  std::string base = path("z");
  make(base, 0, 10);
  std::string data = slurp(base);
  data[4 * 30] = '\0'; /* record number 5 (rec(3)) begins with NUL */
  spit(base, data);
  set_counter(base, 1);
  g_answers["reorganisiert werden"] = 74;
  ASSERT_TRUE(zopen(1, base, 0, kSt, 3).ok());
  std::string got, key;
  std::string r3 = rec(3);
  r3[0] = '\0';
  ASSERT_TRUE(zstart(1, 2, r3.substr(6, 4), &got, &key).ok());
  EXPECT_EQ(got.size(), 0u); /* the record text ends at its first byte */
  char kout[64];
  std::string raw(64, ' ');
  ASSERT_TRUE(call('S', 1, 3, 0, 0, 0, r3.substr(20, 5).c_str(), kout, raw.data(), 0, 0).ok());
  EXPECT_EQ(raw.substr(0, 30), r3);
  EXPECT_EQ(zcount(1).value, 10);
}

TEST_F(Reorg, RebuildOperationInSharedMode) {
  std::string base = path("e");
  make(base, 0, 50);
  ASSERT_TRUE(zopen(1, base, 1, "", 3).ok());
  Res r = call('E', 1, 0, 0, 0, 0, "", nullptr, nullptr, 0, 0);
  ASSERT_TRUE(r.ok()) << r.a << "/" << r.b;
  std::set<std::string> want;
  for (int i = 0; i < 50; ++i) want.insert(rec(i));
  every_record_by_every_key(1, want);
  EXPECT_EQ(zusers(1).value, 1);
  ASSERT_TRUE(zclose(1).ok());
  EXPECT_TRUE(g_asked.empty());
  std::string out;
  EXPECT_EQ(check(base, &out), 0) << out;
}

TEST_F(Reorg, InterruptedReplacementIsFinishedOrUndoneAtOpen) {
  std::string base = path("c");
  make(base, 0, 40);
  std::set<std::string> want;
  for (int i = 0; i < 40; ++i) want.insert(rec(i));
  const std::string good_data = slurp(base), good_index = slurp(base + ".i1"), good_header = slurp(base + ".zol");

  /* temporary files of a reorganisation that did not get to its marker */
  spit(base + ".r", "half a data file");
  spit(base + ".ri1", "half an index");
  spit(base + ".h1", "runs");
  spit(base + ".h4", "runs of key 2");
  spit(base + ".h42", "runs of key 21");
  ASSERT_TRUE(zopen(1, base, 0, kSt, 3).ok());
  for (const char* ext : {".r", ".ri1", ".h1", ".h4", ".h42"})
    EXPECT_FALSE(std::filesystem::exists(base + ext)) << ext;
  every_record_by_every_key(1, want);
  ASSERT_TRUE(zclose(1).ok());

  /* a crash after the marker, before the renames: the old index is broken
  ** and the header still marked, the new files and the marker are there */
  spit(base + ".r", good_data);
  spit(base + ".ri1", good_index);
  spit(base + ".rh", good_header);
  spit(base + ".i1", std::string(good_index.size(), 'x'));
  set_counter(base, 1);
  ASSERT_TRUE(zopen(1, base, 0, kSt, 3).ok());
  EXPECT_TRUE(g_asked.empty()); /* finished, no repair offered */
  every_record_by_every_key(1, want);
  ASSERT_TRUE(zclose(1).ok());
  for (const char* ext : {".r", ".ri1", ".rh"}) EXPECT_FALSE(std::filesystem::exists(base + ext)) << ext;

  /* the same after the index was renamed already */
  spit(base + ".r", good_data);
  spit(base + ".rh", good_header);
  spit(base, std::string(good_data.size(), '\0'));
  set_counter(base, 1);
  ASSERT_TRUE(zopen(1, base, 0, kSt, 3).ok());
  EXPECT_TRUE(g_asked.empty());
  every_record_by_every_key(1, want);
  ASSERT_TRUE(zclose(1).ok());
  std::string out;
  EXPECT_EQ(check(base, &out), 0) << out;
}

TEST_F(Reorg, HeaderStaysMarkedUntilTheNewFilesAreInPlace) {
  /* a reorganisation that fails while it builds the new index leaves the
  ** old files as they were, the header marked, no temporary files */
  std::string base = path("f");
  make(base, 0, 300);
  set_counter(base, 1);
  std::string before = slurp(base);
  g_answers["reorganisiert werden"] = 74;
  zt::bt_fail_writes_after = 20;
  Res r = zopen(1, base, 0, kSt, 3);
  zt::bt_fail_writes_after = 0;
  EXPECT_EQ(r.a, 2000 + EIO);
  EXPECT_EQ(slurp(base), before);
  EXPECT_NE(slurp(base + ".zol").find("\r\n1N\r\n"), std::string::npos);
  for (const char* ext : {".r", ".ri1", ".h1", ".h2", ".rh"})
    EXPECT_FALSE(std::filesystem::exists(base + ext)) << ext;
  /* the next open repairs it */
  ASSERT_TRUE(zopen(1, base, 0, kSt, 3).ok());
  std::set<std::string> want;
  for (int i = 0; i < 300; ++i) want.insert(rec(i));
  every_record_by_every_key(1, want);
}

TEST_F(Reorg, AFailedRebuildOfASoundFileLeavesItSound) {
  /* the rebuild operation writes only new files until it replaces the old
  ** ones: failing (or crashing) before that leaves the old files whole and
  ** the header unmarked, and the next open uses them without a question */
  std::string base = path("g");
  make(base, 0, 300);
  const std::string data = slurp(base), index = slurp(base + ".i1");
  ASSERT_TRUE(zopen(1, base, 0, "", 3).ok());
  zt::bt_fail_writes_after = 20;
  Res r = call('E', 1, 0, 0, 0, 0, "", nullptr, nullptr, 0, 0);
  zt::bt_fail_writes_after = 0;
  EXPECT_EQ(r.a, 2000 + EIO);
  zclose(1);
  EXPECT_EQ(slurp(base), data);
  EXPECT_EQ(slurp(base + ".i1"), index);
  EXPECT_NE(slurp(base + ".zol").find("\r\n0N\r\n"), std::string::npos);
  for (const char* ext : {".r", ".ri1", ".h1", ".h2", ".rh"})
    EXPECT_FALSE(std::filesystem::exists(base + ext)) << ext;
  ASSERT_TRUE(zopen(1, base, 0, kSt, 3).ok());
  EXPECT_TRUE(g_asked.empty());
  std::set<std::string> want;
  for (int i = 0; i < 300; ++i) want.insert(rec(i));
  every_record_by_every_key(1, want);
  ASSERT_TRUE(zclose(1).ok());
  std::string out;
  EXPECT_EQ(check(base, &out), 0) << out;
}

TEST_F(Reorg, KeysSortedInManyRunsAreMergedBeforeTheLoad) {
  /* runs of 7, 9 and 8 sort records: the last run full or partly filled,
  ** odd and even numbers of merge passes; and one run that the 400 keys of
  ** key 1 fill exactly (they once got lost: written out as a run of their
  ** own, with nothing to merge it with) */
  std::string base = path("m");
  make(base, 0, 400);
  std::set<std::string> want;
  for (int i = 0; i < 400; ++i) want.insert(rec(i));
  /* the run memory is shared by the three keys: a run of n records of
  ** each takes n times the three sort records (10, 8 and 9 bytes) */
  const size_t all_keys = 10 + 8 + 9;
  for (size_t run : {7 * all_keys, 9 * all_keys, 8 * all_keys + 13, 400 * all_keys}) {
    SCOPED_TRACE(run);
    const size_t saved = zt::bt_reorg_run_bytes;
    zt::bt_reorg_run_bytes = run;
    ASSERT_TRUE(zopen(1, base, 0, "", 3).ok());
    Res r = call('E', 1, 0, 0, 0, 0, "", nullptr, nullptr, 0, 0);
    zt::bt_reorg_run_bytes = saved;
    ASSERT_TRUE(r.ok()) << r.a << "/" << r.b;
    every_record_by_every_key(1, want);
    ASSERT_TRUE(zclose(1).ok());
    std::string out;
    EXPECT_EQ(check(base, &out), 0) << out;
    for (const char* ext : {".h1", ".h2"}) EXPECT_FALSE(std::filesystem::exists(base + ext)) << ext;
  }
}

TEST_F(Reorg, DuplicatesDroppedByThePrimaryKeyLeaveEveryTree) {
  /* The sort records of all three keys are collected while the records
  ** are copied, before key 1 finds its duplicates: a record dropped there
  ** must leave the trees of keys 2 and 3 too, whether their runs stay in
  ** memory or are merged from spill files: 18 runs in one pass, 197 runs
  ** of one record in two. */
  const size_t all_keys = 10 + 8 + 9;
  for (size_t run : {zt::bt_reorg_run_bytes, 11 * all_keys, all_keys}) {
    SCOPED_TRACE(run);
    std::string base = path("dup" + std::to_string(run));
    make(base, 0, 200);
    ASSERT_TRUE(zopen(1, base, 0, "", 3).ok());
    for (int i : {8, 18, 41}) ASSERT_TRUE(zdel(1, keys(rec(i))).ok());
    ASSERT_TRUE(zclose(1).ok());
    /* rec(i) is record number i + 2; each duplicate gets the primary key
    ** of a record with a lower number, so the duplicate is the one dropped */
    std::string data = slurp(base);
    std::string side;
    for (auto [dup, of] : {std::pair{199, 0}, {40, 10}, {120, 119}}) {
      data.replace(static_cast<size_t>(dup + 1) * 30, 6, data.substr(static_cast<size_t>(of + 1) * 30, 6));
      side += data.substr(static_cast<size_t>(dup + 1) * 30, 30) + "\r\n"; /* in key order */
    }
    spit(base, data);
    set_counter(base, 1);
    g_answers["reorganisiert werden"] = 74;
    g_answers["Weiter"] = 74;
    const size_t saved = zt::bt_reorg_run_bytes;
    zt::bt_reorg_run_bytes = run;
    Res r = zopen(1, base, 0, kSt, 3);
    zt::bt_reorg_run_bytes = saved;
    ASSERT_TRUE(r.ok()) << r.a << "/" << r.b;
    std::set<std::string> want;
    for (int i = 0; i < 200; ++i) {
      if (i != 8 && i != 18 && i != 41 && i != 199 && i != 40 && i != 120) want.insert(rec(i));
    }
    every_record_by_every_key(1, want);
    ASSERT_TRUE(zclose(1).ok());
    EXPECT_EQ(slurp(base + ".rl"), side);
    std::string out;
    EXPECT_EQ(check(base, &out), 0) << out;
    for (const char* ext : {".h1", ".h2", ".h3", ".h4", ".h5", ".h6"})
      EXPECT_FALSE(std::filesystem::exists(base + ext)) << ext;
  }
}

/* ------------------------------------------------------------------ sort and merge */

TEST(ReorgSort, RunsAreSortedReversedOrLeft) {
  auto make = [](std::vector<int> keys) {
    std::string s;
    for (size_t i = 0; i < keys.size(); ++i) {
      char k[5];
      std::snprintf(k, sizeof k, "%04d", keys[i]);
      std::string r(k, 4);
      r.resize(8);
      zt::put32(r.data() + 4, static_cast<int32_t>(100 + i));
      s += r;
    }
    return s;
  };
  std::string down = make({9, 7, 5, 3, 1});
  ASSERT_EQ(zt::bt_sort_run(sort_call(), down.data(), 8, 5), 0);
  EXPECT_EQ(down.substr(0, 4), "0001");
  EXPECT_EQ(zt::get32(down.data() + 4), 104);
  /* equal keys keep the order of their record numbers */
  std::string mixed = make({5, 2, 5, 1, 2});
  ASSERT_EQ(zt::bt_sort_run(sort_call(), mixed.data(), 8, 5), 0);
  std::vector<std::pair<std::string, int>> got;
  for (int i = 0; i < 5; ++i) got.push_back({mixed.substr(i * 8, 4), zt::get32(mixed.data() + i * 8 + 4)});
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"0001", 103}, {"0002", 101}, {"0002", 104}, {"0005", 100}, {"0005", 102}}));
}

TEST(ReorgSort, RunsInAnyKeyOrderEndAsAPlainSortOfThem) {
  /* the sort orders by eight key bytes behind those all records share,
  ** then by the whole record: keys that differ only beyond those eight,
  ** keys shorter than eight, every byte value, and all of them alike */
  struct Case {
    const char* what;
    int keylen;
    std::string (*key)(std::mt19937&, int);
  };
  const Case cases[] = {
      {"digits behind a shared prefix", 20,
       [](std::mt19937& g, int len) {
         std::string k = "K000" + std::to_string(g() % 100000);
         k.resize(static_cast<size_t>(len), ' ');
         return k;
       }},
      {"equal in the first eight, different after", 16,
       [](std::mt19937& g, int len) {
         std::string k = "ABCDEFGH" + std::to_string(g() % 50);
         k.resize(static_cast<size_t>(len), ' ');
         return k;
       }},
      {"every byte value", 11,
       [](std::mt19937& g, int len) {
         std::string k(static_cast<size_t>(len), ' ');
         for (char& c : k) c = static_cast<char>(g() % 256);
         return k;
       }},
      {"short keys", 3,
       [](std::mt19937& g, int len) {
         std::string k(static_cast<size_t>(len), 'a');
         k[g() % 3] = static_cast<char>('a' + g() % 3);
         return k;
       }},
      {"all alike", 9, [](std::mt19937&, int len) { return std::string(static_cast<size_t>(len), 'Q'); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::mt19937 g(7);
    const int srl = c.keylen + 4, n = 3000;
    std::vector<std::string> recs;
    std::string run;
    for (int i = 0; i < n; ++i) {
      std::string r = c.key(g, c.keylen);
      r.resize(static_cast<size_t>(srl));
      zt::put32(r.data() + c.keylen, static_cast<int32_t>(g() % 100000));
      recs.push_back(r);
      run += r;
    }
    ASSERT_EQ(zt::bt_sort_run(sort_call(), run.data(), srl, n), 0);
    std::sort(recs.begin(), recs.end(), [&](const std::string& a, const std::string& b) {
      int k = std::memcmp(a.data(), b.data(), static_cast<size_t>(c.keylen));
      return k != 0 ? k < 0 : zt::get32(a.data() + c.keylen) < zt::get32(b.data() + c.keylen);
    });
    std::string want;
    for (const std::string& r : recs) want += r;
    EXPECT_EQ(run, want);
  }
}

TEST(ReorgSort, MergeEndsInTheFirstFileAfterOddAndEvenPassCounts) {
  char tmpl[] = "/tmp/zolmmerge-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  for (int runs : {10, 9, 2}) {
    SCOPED_TRACE(runs);
    const int srl = 12, per = 7;
    std::mt19937 rng(static_cast<unsigned>(runs));
    std::string all;
    std::vector<std::string> expect;
    for (int r = 0; r < runs; ++r) {
      int n = r == runs - 1 ? 3 : per;
      std::string run;
      for (int i = 0; i < n; ++i) {
        char k[9];
        std::snprintf(k, sizeof k, "%08u", static_cast<unsigned>(rng() % 50));
        std::string s(k, 8);
        s.resize(12);
        zt::put32(s.data() + 8, r * 100 + i);
        run += s;
        expect.push_back(s);
      }
      zt::bt_sort_run(sort_call(), run.data(), srl, n);
      all += run;
    }
    std::string h1 = dir + "/m.h1", h2 = dir + "/m.h2";
    spit(h1, all);
    ASSERT_EQ(zt::bt_merge(sort_call(), -1, h1, h2, runs, per * srl, srl, 1, 3 * srl), 0);
    EXPECT_FALSE(std::filesystem::exists(h2));
    std::string out = slurp(h1);
    std::sort(expect.begin(), expect.end(), [](const std::string& a, const std::string& b) {
      int c = std::memcmp(a.data(), b.data(), 8);
      return c != 0 ? c < 0 : zt::get32(a.data() + 8) < zt::get32(b.data() + 8);
    });
    std::string want;
    for (const auto& e : expect) want += e;
    EXPECT_EQ(out, want);
  }
  std::filesystem::remove_all(dir);
}
