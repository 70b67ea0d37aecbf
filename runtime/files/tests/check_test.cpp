/* zolmtree-check: a sound file passes with its summary; each kind of damage
** is named; the files are never changed. */
#include <sys/stat.h>

#include "files/tests/fixture.h"

using namespace ztest;

class Check : public EngineTest {
 protected:
  void make() {
    ASSERT_TRUE(zopen(1, path("c"), 0, "20|6\x7f" "1}6|4\x7f" "7}4", 2, 512).ok());
    for (int i = 0; i < 100; ++i) {
      char k1[7], k2[5];
      std::snprintf(k1, sizeof k1, "c%05d", i);
      std::snprintf(k2, sizeof k2, "%04d", i % 7);
      ASSERT_TRUE(zwrite(1, std::string(k1) + "|" + k2, std::string(k1) + k2 + "..........").ok());
    }
    ASSERT_TRUE(zdel(1, "c00050|0001").ok());
    ASSERT_TRUE(zclose(1).ok());
  }
  std::string damaged(size_t off, char byte) {
    std::string ix = slurp(path("c.i1"));
    ix[off] = byte;
    spit(path("c.i1"), ix);
    std::string out;
    EXPECT_EQ(check(path("c"), &out), 1);
    return out;
  }
};

TEST_F(Check, SoundFileGivesTheSummaryAndIsNotChanged) {
  make();
  struct stat before {};
  stat(path("c.i1").c_str(), &before);
  std::string bytes = slurp(path("c.i1")) + slurp(path("c")) + slurp(path("c.zol"));
  std::string out;
  EXPECT_EQ(check(path("c"), &out), 0);
  EXPECT_EQ(out, path("c") + ": ok, 2 keys, 99 records, 10 blocks\n");
  struct stat after {};
  stat(path("c.i1").c_str(), &after);
  EXPECT_EQ(slurp(path("c.i1")) + slurp(path("c")) + slurp(path("c.zol")), bytes);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
}

TEST_F(Check, EachDamageIsNamed) {
  make();
  std::string ix = slurp(path("c.i1"));
  /* the record count of block 1 */
  std::string out = damaged(16, 98);
  EXPECT_NE(out.find("key 1: 99 entries, record count 98"), std::string::npos) << out;
  spit(path("c.i1"), ix);
  /* block 1 counting more records than the data file holds numbers for */
  out = damaged(8, static_cast<char>(150));
  EXPECT_NE(out.find("highest record number: data file 101, index block 1 150"), std::string::npos) << out;
  spit(path("c.i1"), ix);
  /* two entries of a leaf swapped: out of order */
  const int B = 512, E = 10;
  ASSERT_EQ(ix[B], 'K');  // the root of key 1 is an inner block
  int lb = static_cast<unsigned char>(ix[B + 3]);  // its first leaf
  size_t at = static_cast<size_t>(lb - 1) * B;
  std::string leaf = ix.substr(at, B);
  ASSERT_EQ(leaf[0], 'B');
  std::string swapped = ix;
  std::string e1 = leaf.substr(11, E), e2 = leaf.substr(11 + E, E);
  swapped.replace(at + 11, E, e2);
  swapped.replace(at + 11 + E, E, e1);
  spit(path("c.i1"), swapped);
  EXPECT_EQ(check(path("c"), &out), 1);
  EXPECT_NE(out.find("key 1: block " + std::to_string(lb) + ": entries 1 and 2 out of order"), std::string::npos)
      << out;
  spit(path("c.i1"), ix);
  /* a broken leaf chain */
  out = damaged(at + 7, 0x7F);
  EXPECT_NE(out.find("next link"), std::string::npos) << out;
  spit(path("c.i1"), ix);
  /* a tree block that is not one */
  out = damaged(at, 'Q');
  EXPECT_NE(out.find("type 'Q'"), std::string::npos) << out;
  spit(path("c.i1"), ix);
  /* a record deleted behind the index's back (the engine fills a deleted
  ** record with NULs); one that only begins with NUL is still live */
  std::string data = slurp(path("c"));
  data[20 * 9] = '\0';
  spit(path("c"), data);
  EXPECT_EQ(check(path("c"), &out), 0) << out;
  data.replace(20 * 9, 20, std::string(20, '\0'));
  spit(path("c"), data);
  EXPECT_EQ(check(path("c"), &out), 1);
  EXPECT_NE(out.find("entry for deleted record 10"), std::string::npos) << out;
  /* a wild highest record number in record 1 is named at once */
  std::string wild = slurp(path("c"));
  wild.replace(0, 11, std::string("2000000000\0", 11));
  spit(path("c"), wild);
  EXPECT_EQ(check(path("c"), &out), 1);
  EXPECT_NE(out.find("highest record number 2000000000 beyond the 101 records of the data file"), std::string::npos)
      << out;
  spit(path("c"), data);
  /* a header of an unclean close */
  std::string h = slurp(path("c.zol"));
  h.replace(h.find("\r\n0N\r\n"), 6, "\r\n1N\r\n");
  spit(path("c.zol"), h);
  EXPECT_EQ(check(path("c"), &out), 1);
  EXPECT_NE(out.find("counter 1: file was not closed cleanly"), std::string::npos) << out;
  spit(path("c.zol"), "x\r\n");
  EXPECT_EQ(check(path("c"), &out), 1);
  EXPECT_NE(out.find("number of keys"), std::string::npos) << out;
}
