/* The B+ trees: splits, order of equal values, redistribution and merges,
** the free lists and the cache, checked on the bytes and with the checker. */
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <map>
#include <set>
#include <random>

#include "files/tests/fixture.h"

using namespace ztest;

namespace {

int le32(const std::string& s, size_t off) {
  return static_cast<unsigned char>(s[off]) | static_cast<unsigned char>(s[off + 1]) << 8 |
         static_cast<unsigned char>(s[off + 2]) << 16 | static_cast<unsigned char>(s[off + 3]) << 24;
}
int le16(const std::string& s, size_t off) {
  return static_cast<unsigned char>(s[off]) | static_cast<unsigned char>(s[off + 1]) << 8;
}

std::string key9(int i) {
  char b[16];
  std::snprintf(b, sizeof b, "K%08d", i);
  return b;
}

}  // namespace

class Tree : public EngineTest {};

TEST_F(Tree, ThirtyNinthInsertSplitsTheRootLeaf) {
  ASSERT_TRUE(zopen(1, path("t"), 0, "20|9\x7f" "1}9", 1, 512).ok());
  for (int i = 0; i < 39; ++i) ASSERT_TRUE(zwrite(1, key9(i), key9(i) + "xxxxxxxxxxx").ok());
  zclose(1);
  std::string ix = slurp(path("t.i1"));
  const int B = 512, E = 13;
  ASSERT_GE(ix.size(), 5u * B) << "the file holds room beyond its blocks";
  EXPECT_EQ(le32(ix, 0), 6);  // next block
  std::string root = ix.substr(B, B);
  EXPECT_EQ(root[0], 'K');
  EXPECT_EQ(le16(root, 1), 1);
  EXPECT_EQ(le32(root, 3), 4);
  EXPECT_EQ(root.substr(7, 9), key9(18));
  EXPECT_EQ(le32(root, 7 + 9), 5);
  std::string a = ix.substr(3 * B, B), b = ix.substr(4 * B, B);
  EXPECT_EQ(a[0], 'B');
  EXPECT_EQ(le16(a, 1), 19);
  EXPECT_EQ(le32(a, 3), 0);
  EXPECT_EQ(le32(a, 7), 5);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(le16(b, 1), 20);
  EXPECT_EQ(le32(b, 3), 4);
  EXPECT_EQ(le32(b, 7), 0);
  EXPECT_EQ(a.substr(11, 9), key9(0));
  EXPECT_EQ(le32(a, 11 + 9), 2);  // record numbers start at 2
  EXPECT_EQ(b.substr(11 + 19 * E, 9), key9(38));
  EXPECT_EQ(a.substr(11 + 19 * E), std::string(B - 11 - 19 * E, ' '));
  EXPECT_EQ(check(path("t")), 0);
}

TEST_F(Tree, EqualValuesOfASecondKeyFollowTheRecordNumber) {
  ASSERT_TRUE(zopen(1, path("t"), 0, "12|4\x7f" "1}4|4\x7f" "5}4", 2).ok());
  const char* k2[] = {"bbbb", "cccc", "dddd", "same", "eeee", "same"};  // records 2..7
  for (int i = 0; i < 6; ++i) {
    std::string k1 = "r00" + std::to_string(i);
    ASSERT_TRUE(zwrite(1, k1 + "|" + k2[i], k1 + k2[i] + "....").ok());
  }
  std::string rec, key;
  Res r = zstart(1, 2, "same", &rec, &key);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value, 5);
  EXPECT_EQ(key, "same");
  r = znext(1, 2, &rec);
  EXPECT_EQ(r.value, 7);
  EXPECT_EQ(rec.substr(0, 4), "r005");
}

TEST_F(Tree, CacheOfTwoBlocksWritesEvictedBlocksAtOnce) {
  zt::bt_cache_memory_bytes = 0; /* the program's value alone */
  ASSERT_TRUE(zbuffers(2).ok());
  ASSERT_TRUE(zopen(1, path("t"), 0, "20|9\x7f" "1}9", 1, 512).ok());
  for (int i = 0; i < 39; ++i) ASSERT_TRUE(zwrite(1, key9(i), key9(i) + "xxxxxxxxxxx").ok());
  /* the split wrote blocks 4, 5 and 2; block 4 left the cache first */
  std::string ix = slurp(path("t.i1"));
  ASSERT_GE(ix.size(), 4u * 512);
  EXPECT_EQ(ix[3 * 512], 'B');
  EXPECT_EQ(le16(ix, 3 * 512 + 1), 19);
  zclose(1);
  EXPECT_EQ(check(path("t")), 0);
}

/* Files that no other program sees keep their trees in the cache beyond the
** program's BUFFERS value (up to a share of the machine's memory): nothing
** of the growing tree is written before close. When the cache is full it
** gives up leaves before inner blocks, so the upper levels stay: a scan that
** walks many leaves through a cache of three blocks keeps the root. */
TEST_F(Tree, CacheKeepsTheTreeOfAFileNoOtherProgramSeesAndItsUpperLevels) {
  ASSERT_TRUE(zbuffers(2).ok());
  ASSERT_TRUE(zopen(1, path("t"), 0, "20|9\x7f" "1}9", 1, 512).ok());
  for (int i = 0; i < 400; ++i) ASSERT_TRUE(zwrite(1, key9(i), key9(i) + "xxxxxxxxxxx").ok());
  /* the file has room for the new blocks, which hold nothing yet */
  EXPECT_EQ(slurp(path("t.i1")).find_first_not_of('\0', 3 * 512), std::string::npos);
  ASSERT_TRUE(zclose(1).ok());
  EXPECT_GT(slurp(path("t.i1")).size(), 10u * 512);
  EXPECT_EQ(check(path("t")), 0);

  zt::bt_cache_memory_bytes = 0;
  ASSERT_TRUE(zbuffers(3).ok());
  ASSERT_TRUE(zopen(1, path("t"), 0, "", 1).ok());
  ASSERT_TRUE(zstart(1, 1, key9(0)).ok());
  for (int i = 1; i < 400; ++i) ASSERT_TRUE(znext(1, 1).ok());
  EXPECT_TRUE(zt::bt_cache_holds(1, 2));  /* the root of key 1 */
}

/* Two files in one cache, their blocks numbered alike, and a file number
** opened again on a third file: every read finds its own file's records
** while blocks come and go (a cache of a few blocks) or stay (a large one),
** and the trees reach beyond 512 blocks. */
TEST_F(Tree, FilesSharingTheCacheEachFindTheirOwnBlocks) {
  for (int cache : {7, 0}) {
    SCOPED_TRACE(cache);
    /* 7: the program's value alone; 0: the cache as large as memory allows */
    zt::bt_cache_memory_bytes = cache ? 0 : -1;
    ASSERT_TRUE(zbuffers(cache).ok());
    const std::string tag = std::to_string(cache);
    const std::string names[3] = {path("a" + tag), path("b" + tag), path("c" + tag)};
    const char prefix[3] = {'A', 'B', 'C'};
    constexpr int kCount = 12000;
    auto rec = [&](int f, int i) {
      char b[48];
      std::snprintf(b, sizeof b, "%c%019d%020d", prefix[f], i * 7919 % kCount, i);
      return std::string(b, 40);
    };
    std::vector<int> order(kCount);
    for (int i = 0; i < kCount; ++i) order[static_cast<size_t>(i)] = i;
    std::mt19937 rng(5 + cache);
    std::shuffle(order.begin(), order.end(), rng);
    ASSERT_TRUE(zopen(1, names[0], 0, "40|20\x7f" "1}20", 1, 512).ok());
    ASSERT_TRUE(zopen(2, names[1], 0, "40|20\x7f" "1}20", 1, 512).ok());
    for (int i : order) {
      ASSERT_TRUE(zwrite(1, rec(0, i).substr(0, 20), rec(0, i)).ok());
      ASSERT_TRUE(zwrite(2, rec(1, i).substr(0, 20), rec(1, i)).ok());
    }
    ASSERT_TRUE(zclose(1).ok());
    ASSERT_TRUE(zopen(1, names[2], 0, "40|20\x7f" "1}20", 1, 512).ok());
    for (int i = 0; i < kCount / 2; ++i) ASSERT_TRUE(zwrite(1, rec(2, i).substr(0, 20), rec(2, i)).ok());
    ASSERT_TRUE(zopen(3, names[0], 0, "", 1).ok());
    std::shuffle(order.begin(), order.end(), rng);
    for (int i : order) {
      for (int f : {0, 1, 2}) {
        if (f == 2 && i >= kCount / 2) continue;
        const int n = f == 0 ? 3 : f == 1 ? 2 : 1;
        std::string got;
        Res r = zread(n, 1, rec(f, i).substr(0, 20), &got);
        ASSERT_TRUE(r.ok()) << f << " " << i << ": " << r.a << "/" << r.b;
        ASSERT_EQ(got.substr(0, 40), rec(f, i));
      }
      /* a key of another file is not found */
      ASSERT_EQ(zread(2, 1, rec(0, i).substr(0, 20)).a, 1051);
    }
    for (int n : {1, 2, 3}) ASSERT_TRUE(zclose(n).ok());
    for (const std::string& name : names) EXPECT_EQ(check(name), 0) << name;
    EXPECT_GT(slurp(names[0] + ".i1").size(), 600u * 512);
  }
}

TEST_F(Tree, HighestRecordIsGivenBackOthersGoOnTheFreeList) {
  ASSERT_TRUE(zopen(1, path("t"), 0, "20|9\x7f" "1}9", 1, 512).ok());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(zwrite(1, key9(i), key9(i) + "...........").ok());  // 2, 3, 4
  EXPECT_EQ(zdel(1, key9(2)).value, 4);
  EXPECT_EQ(zwrite(1, key9(7), key9(7) + "...........").value, 4);
  EXPECT_EQ(zdel(1, key9(1)).value, 3);
  EXPECT_EQ(zwrite(1, key9(8), key9(8) + "...........").value, 3);
  EXPECT_EQ(zwrite(1, key9(9), key9(9) + "...........").value, 5);
  zclose(1);
  EXPECT_EQ(check(path("t")), 0);
}

TEST_F(Tree, DeletingAMissingValueOfKeyThreeIsReportedAndMarksTheFile) {
  ASSERT_TRUE(zopen(1, path("t"), 0, "12|4\x7f" "1}4|4\x7f" "5}4|4\x7f" "9}4", 3).ok());
  ASSERT_TRUE(zwrite(1, "aaaa|bbbb|cccc", "aaaabbbbcccc").ok());
  Res r = zdel(1, "aaaa|bbbb|zzzz");
  EXPECT_EQ(r.a, 1051);
  EXPECT_EQ(r.b, 802);
  EXPECT_EQ(zread(1, 1, "aaaa").a, 1051);
  EXPECT_TRUE(zclose(1).ok());
  EXPECT_NE(slurp(path("t.zol")).find("\r\n1N\r\n"), std::string::npos);
  questions_.clear();
  r = zopen(1, path("t"), 0, "", 3);
  EXPECT_EQ(r.a * 1000 + r.b, 1090 * 1000 + 912);
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_EQ(questions_[0], "Die Datei " + path("t") + " ist defekt.|Soll die Datei reorganisiert werden ?");
}

/* Many inserts and deletes on three keys against a map; the trees grow to
** several levels at block size 512 and shrink back to empty roots. */
/* A key is found by READ, and START lands on the first key not below a
** probe, for keys of every length class that the block search handles
** (shorter than a word, whole words, a last word overlapping the one before)
** whose values differ in any byte, bytes above 127 included (unsigned
** order); equal values of a second key give the record written first. The
** keys of a length share long prefixes, so that the decision falls in
** every word. */
TEST_F(Tree, ReadAndStartFindTheirKeyForEveryKeyLength) {
  const std::string alphabet = std::string("AZaz09 ") + "\x81\xe1\xfe\x7f";
  for (int len : {3, 7, 8, 9, 12, 16, 17, 28, 63, 100}) {
    SCOPED_TRACE(len);
    const int dup = std::min(len, 20);
    const int reclen = len + dup + 4;
    const std::string structure = std::to_string(reclen) + "|" + std::to_string(len) + "\x7f" "1}" +
                                  std::to_string(len) + "|" + std::to_string(dup) + "\x7f" +
                                  std::to_string(len + 1) + "}" + std::to_string(dup);
    const std::string name = path("s" + std::to_string(len));
    ASSERT_TRUE(zopen(1, name, 0, structure, 2, 512).ok());
    std::mt19937 rng(static_cast<unsigned>(len));
    auto random_key = [&] {
      std::string k(static_cast<size_t>(len), 'Q');
      /* a prefix from a few, then a tail from one byte on */
      const int from = static_cast<int>(rng() % static_cast<unsigned>(len));
      for (int i = 0; i < len; ++i) {
        const size_t pick = i < from ? rng() % 2 : rng() % alphabet.size();
        k[static_cast<size_t>(i)] = alphabet[pick];
      }
      return k;
    };
    std::map<std::string, std::string> live;       // key 1 -> record
    std::map<std::string, std::string> first_dup;  // key 2 -> key 1 of the first record written
    for (int i = 0; i < 700; ++i) {
      const std::string k1 = random_key();
      if (live.count(k1)) continue;
      const std::string k2 = std::string(static_cast<size_t>(dup), alphabet[rng() % 5]);
      const std::string rec = k1 + k2 + "....";
      Res r = zwrite(1, k1 + "|" + k2, rec);
      ASSERT_TRUE(r.ok()) << r.a << "/" << r.b;
      live[k1] = rec;
      first_dup.emplace(k2, k1);
    }
    for (const auto& [k1, rec] : live) {
      std::string got, key;
      Res r = zread(1, 1, k1, &got, &key);
      ASSERT_TRUE(r.ok()) << r.a << "/" << r.b;
      EXPECT_EQ(got, rec);
      EXPECT_EQ(key, k1);
    }
    for (int i = 0; i < 300; ++i) {
      const std::string probe = random_key();
      std::string got, key;
      Res r = zstart(1, 1, probe, &got, &key);
      auto it = live.lower_bound(probe);
      if (it == live.end()) {
        EXPECT_EQ(r.a, 1051) << probe;
        continue;
      }
      ASSERT_TRUE(r.ok()) << r.a << "/" << r.b;
      EXPECT_EQ(key, it->first);
      EXPECT_EQ(got, it->second);
      EXPECT_EQ(zread(1, 1, probe).a, live.count(probe) ? 0 : 1051);
    }
    for (const auto& [k2, k1] : first_dup) {
      std::string got;
      Res r = zread(1, 2, k2, &got);
      ASSERT_TRUE(r.ok()) << r.a << "/" << r.b;
      EXPECT_EQ(got, live[k1]);
    }
    zclose(1);
    std::string out;
    EXPECT_EQ(check(name, &out), 0) << out;
  }
}

TEST_F(Tree, RandomChangesAgreeWithAMapAndKeepTheFileSound) {
  zt::bt_cache_memory_bytes = 0; /* the program's value alone: blocks leave the cache */
  for (int cache : {0, 3, 200}) {
    SCOPED_TRACE(cache);
    ASSERT_TRUE(zbuffers(cache).ok());
    std::string name = path("r" + std::to_string(cache));
    ASSERT_TRUE(zopen(1, name, 0, "40|20\x7f" "1}20|6\x7f" "21}6|10\x7f" "27}10", 3, 512).ok());
    std::mt19937 rng(17 + cache);
    std::map<std::string, std::string> live;  // key 1 -> record
    auto make = [&](int i) {
      char k1[21], k2[7], k3[11];
      std::snprintf(k1, sizeof k1, "%020u", static_cast<unsigned>(rng()));
      std::snprintf(k2, sizeof k2, "%06d", i % 97);
      std::snprintf(k3, sizeof k3, "%010u", static_cast<unsigned>(rng() % 5000));
      return std::string(k1) + k2 + k3 + "....";
    };
    auto keys_of = [](const std::string& rec) {
      return rec.substr(0, 20) + "|" + rec.substr(20, 6) + "|" + rec.substr(26, 10);
    };
    for (int round = 0; round < 3; ++round) {
      for (int i = 0; i < 1500; ++i) {
        std::string rec = make(i);
        Res r = zwrite(1, keys_of(rec), rec);
        ASSERT_TRUE(r.ok()) << r.a << "/" << r.b;
        live[rec.substr(0, 20)] = rec;
      }
      std::vector<std::string> ks;
      for (auto& kv : live) ks.push_back(kv.first);
      std::shuffle(ks.begin(), ks.end(), rng);
      size_t drop = round == 2 ? ks.size() : ks.size() * 2 / 3;
      for (size_t i = 0; i < drop; ++i) {
        Res r = zdel(1, keys_of(live[ks[i]]));
        ASSERT_TRUE(r.ok()) << r.a << "/" << r.b;
        live.erase(ks[i]);
      }
      /* a full scan by key 1 and by key 3 */
      size_t seen = 0;
      std::string rec, key, last;
      Res r = zstart(1, 1, std::string(20, ' '), &rec, &key);
      while (r.ok()) {
        ASSERT_TRUE(live.count(key)) << key;
        EXPECT_EQ(live[key], rec);
        EXPECT_GT(key, last);
        last = key;
        ++seen;
        r = znext(1, 1, &rec, &key);
      }
      EXPECT_EQ(seen, live.size());
      /* and backwards by key 1, from behind the last key */
      seen = 0;
      last.clear();
      if (!live.empty()) {
        EXPECT_EQ(zstart(1, 1, std::string(20, '9')).a, 1051);
        r = zprev(1, 1, &rec, &key);
        while (r.ok()) {
          ASSERT_TRUE(live.count(key)) << key;
          EXPECT_EQ(live[key], rec);
          if (!last.empty()) {
            EXPECT_LT(key, last);
          }
          last = key;
          ++seen;
          r = zprev(1, 1, &rec, &key);
        }
      }
      EXPECT_EQ(seen, live.size());
      seen = 0;
      r = zstart(1, 3, std::string(10, ' '), &rec, &key);
      while (r.ok()) {
        ++seen;
        r = znext(1, 3, &rec, &key);
      }
      EXPECT_EQ(seen, live.size());
      EXPECT_EQ(zcount(1).value, static_cast<int>(live.size()));
      zclose(1);
      std::string out;
      EXPECT_EQ(check(name, &out), 0) << out;
      ASSERT_TRUE(zopen(1, name, 0, "", 3).ok());
    }
    zclose(1);
    std::string ix = slurp(name + ".i1");
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(ix[static_cast<size_t>(k) * 512], 'B');
      EXPECT_EQ(le16(ix, static_cast<size_t>(k) * 512 + 1), 0);
    }
  }
}

TEST_F(Tree, BlockBeyondTheIndexIsReportedAsDefect) {
  ASSERT_TRUE(zopen(1, path("t"), 0, "20|9\x7f" "1}9", 1, 512).ok());
  for (int i = 0; i < 39; ++i) ASSERT_TRUE(zwrite(1, key9(i), key9(i) + "xxxxxxxxxxx").ok());
  zclose(1);
  std::string ix = slurp(path("t.i1"));
  ix[0] = 4;  // next block 4: the leaf in block 5 lies beyond it
  spit(path("t.i1"), ix);
  ASSERT_TRUE(zopen(1, path("t"), 0, "", 1).ok());
  testing::internal::CaptureStderr();
  Res r = zread(1, 1, key9(30));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(r.a * 1000 + r.b, 2000 * 1000 + 0);
  EXPECT_NE(err.find("Indexdatei " + path("t") + " ist defekt. Reorganisation ist notwendig."), std::string::npos);
  EXPECT_TRUE(zread(1, 1, key9(3)).ok());
}

/* The sequential position of key 1 while its tree splits and merges: a
** WRITE puts the position at the new entry, a DELETE between the entries
** around the removed one, so that NEXT and PREVIOUS go on from there. Checked
** against a sorted set, in single-user and (one program) shared mode. */
TEST_F(Tree, PositionFollowsWritesAndDeletesThroughSplitsAndMerges) {
  for (int share : {0, 1}) {
    SCOPED_TRACE(share);
    std::string name = path("p" + std::to_string(share));
    ASSERT_TRUE(zopen(1, name, share, "20|9\x7f" "1}9|4\x7f" "10}4", 2, 512).ok());
    std::mt19937 rng(5 + share);
    std::set<std::string> keys;
    auto write = [&](int i) {
      std::string k = key9(i), k2 = key9(i % 13).substr(5);
      Res r = zwrite(1, k + "|" + k2, k + k2 + ".......");
      if (r.ok()) keys.insert(k);
      return r;
    };
    for (int i : {0, 99999999}) ASSERT_TRUE(write(i).ok());  // the ends stay
    for (int i = 0; i < 600; ++i) write(1 + static_cast<int>(rng() % 5000) * 100);  // repeats give 1061
    std::string at = key9(0);  // the position: at an entry or just behind a removed one
    ASSERT_TRUE(zstart(1, 1, at).ok());
    bool on_entry = true;
    for (int step = 0; step < 4000; ++step) {
      int what = static_cast<int>(rng() % 10);
      std::string rec, got;
      if (what < 3) {
        int i = 1 + static_cast<int>(rng() % 5000) * 100;
        if (keys.count(key9(i))) continue;
        ASSERT_TRUE(write(i).ok());
        at = key9(i);
        on_entry = true;
      } else if (what < 6 && keys.size() > 2) {
        auto it = keys.begin();
        std::advance(it, 1 + static_cast<int>(rng() % (keys.size() - 2)));
        std::string k = *it;
        std::string k2 = key9(std::atoi(k.c_str() + 1) % 13).substr(5);
        ASSERT_TRUE(zdel(1, k + "|" + k2).ok()) << k;
        keys.erase(k);
        at = k;
        on_entry = false;
      } else if (what < 8) {
        Res r = znext(1, 1, &rec, &got);
        auto it = keys.upper_bound(at);
        if (it == keys.end()) {
          EXPECT_EQ(r.a, 1051);
          ASSERT_TRUE(zstart(1, 1, key9(0)).ok());
          at = key9(0);
          on_entry = true;
          continue;
        }
        ASSERT_TRUE(r.ok()) << step << " " << r.a << "/" << r.b;
        ASSERT_EQ(got, *it) << "NEXT at step " << step << (on_entry ? " after an entry" : " after a delete");
        EXPECT_EQ(rec.substr(0, 9), *it);
        at = got;
        on_entry = true;
      } else {
        Res r = zprev(1, 1, &rec, &got);
        auto it = keys.lower_bound(at);
        if (it == keys.begin()) {
          EXPECT_EQ(r.a, 1051);
          ASSERT_TRUE(zstart(1, 1, key9(0)).ok());
          at = key9(0);
          on_entry = true;
          continue;
        }
        --it;
        ASSERT_TRUE(r.ok()) << step << " " << r.a << "/" << r.b;
        ASSERT_EQ(got, *it) << "PREVIOUS at step " << step << (on_entry ? " after an entry" : " after a delete");
        at = got;
        on_entry = true;
      }
    }
    zclose(1);
    std::string out;
    EXPECT_EQ(check(name, &out), 0) << out;
  }
}
