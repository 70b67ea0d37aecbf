/* zolmtree-check: a sound file passes with its summary; each kind of damage
** is named; the files are never changed. The engine's open refuses what is
** no regular file, and the open check finds what it costs no more than the
** header and index block 1 to find. */
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "files/filetab.h"
#include "files/tests/fixture.h"
#include "files/treecheck.h"
#include "platform/kernel.h"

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
  ** record with NULs); one that only begins with NUL is still live (its
  ** key, which the NUL cuts short, is named) */
  std::string data = slurp(path("c"));
  data[20 * 9] = '\0';
  spit(path("c"), data);
  EXPECT_EQ(check(path("c"), &out), 1);
  EXPECT_EQ(out.find("deleted"), std::string::npos) << out;
  EXPECT_NE(out.find("key 1: record 10 has a NUL byte in its key"), std::string::npos) << out;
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

/* A pipe, a device or a folder in the place of one of the three files is
** refused by the open at once (1071 and the error number of "no such
** device" or "is a folder"), before anything opens it: a pipe would make
** the open or the first read wait for ever, /dev/zero would be read as a
** file without end. zolmtree-check names it the same way, without waiting. */
TEST_F(Check, ANonRegularFileIsRefusedAndNamedWithoutWaiting) {
  make();
  const std::string kept = path("kept");
  std::filesystem::create_directories(kept);
  struct Fall {
    const char* file;
    int kind; /* 0 pipe, 1 link to /dev/zero, 2 folder */
    int detail;
    const char* named;
  } const faelle[] = {
      {"c", 0, win::ERR_NODEV, "data file"},      {"c.i1", 0, win::ERR_NODEV, "index file"},
      {"c.zol", 0, win::ERR_NODEV, "header"},     {"c", 1, win::ERR_NODEV, "data file"},
      {"c.i1", 1, win::ERR_NODEV, "index file"},  {"c.i1", 2, win::ERR_ISDIR, "it is a folder"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.file) + " " + std::to_string(f.kind));
    const std::string p = path(f.file);
    std::filesystem::rename(p, kept + "/" + f.file);
    if (f.kind == 0) ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
    if (f.kind == 1) std::filesystem::create_symlink("/dev/zero", p);
    if (f.kind == 2) std::filesystem::create_directories(p);
    for (int share : {0, 1, 2}) {
      const Res r = zopen(1, path("c"), share, "20|6\x7f" "1}6|4\x7f" "7}4", 2, 512);
      EXPECT_EQ(r.a, 1071) << share;
      EXPECT_EQ(r.b, f.detail) << share;
    }
    std::string out;
    EXPECT_EQ(check(path("c"), &out), 1);
    EXPECT_NE(out.find(f.named), std::string::npos) << out;
    const zfile::OpenFault o = zfile::tree_open_check(path("c"), false);
    EXPECT_EQ(o.kind, zfile::Damage::not_regular) << o.fault;
    EXPECT_EQ(o.file, p);
    std::filesystem::remove_all(p);
    std::filesystem::rename(kept + "/" + f.file, p);
    EXPECT_TRUE(zfile::tree_open_check(path("c"), false).ok());
  }
}

/* What the check finds that the engine and the tools refuse: a header line
** longer than the engine reads behind the header's last line, a record
** whose key bytes were overwritten (when the caller knows how keys are
** built), a data file cut inside a record that the numbers count. The
** open check, which costs no more than the header and block 1, finds the
** cut file, not the overwritten key. */
TEST_F(Check, TheCheckFindsWhatTheEngineRefuses) {
  make();
  const std::string h = slurp(path("c.zol")), d = slurp(path("c"));
  /* the keys as the test's file builds them: the record's bytes */
  const zfile::KeyBuilder keys = [](int k, std::string_view rec) {
    return std::string(k == 1 ? rec.substr(0, 6) : rec.substr(6, 4));
  };
  EXPECT_TRUE(zfile::tree_check(path("c"), keys).faults.empty());
  spit(path("c.zol"), h + std::string(128, 'x') + "\r\n");
  zfile::TreeReport r = zfile::tree_check(path("c"));
  ASSERT_FALSE(r.faults.empty());
  EXPECT_NE(r.faults[0].find("has 128 characters, more than 127"), std::string::npos) << r.faults[0];
  EXPECT_EQ(zfile::tree_open_check(path("c"), false).kind, zfile::Damage::header);
  EXPECT_EQ(zopen(1, path("c"), 1, "20|6\x7f" "1}6|4\x7f" "7}4", 2, 512).b, 908) << "the engine refuses it too";
  spit(path("c.zol"), h);

  std::string anders = d;
  anders[20 * 3] = 'Q'; /* record 4: its key 1 */
  spit(path("c"), anders);
  r = zfile::tree_check(path("c"), keys);
  ASSERT_FALSE(r.faults.empty());
  EXPECT_NE(r.faults[0].find("key 1: record 4 does not have the key of its entry"), std::string::npos) << r.faults[0];
  r = zfile::tree_check(path("c"));
  ASSERT_FALSE(r.faults.empty()) << "without the caller's rule the header's definition builds the keys";
  EXPECT_NE(r.faults[0].find("key 1: record 4 does not have the key of its entry"), std::string::npos) << r.faults[0];
  EXPECT_TRUE(zfile::tree_open_check(path("c"), false).ok());

  spit(path("c"), d.substr(0, d.size() - 7));
  r = zfile::tree_check(path("c"));
  ASSERT_FALSE(r.faults.empty());
  EXPECT_NE(r.faults[0].find("its last record is cut short (13 of 20 bytes)"), std::string::npos) << r.faults[0];
  const zfile::OpenFault o = zfile::tree_open_check(path("c"), false);
  EXPECT_EQ(o.kind, zfile::Damage::torn) << o.fault;
  EXPECT_TRUE(zfile::tree_open_check(path("c"), true).ok()) << "while others write, the end is theirs";
  /* bytes of a record beyond the numbers (a write that failed on a full
  ** disk) are no damage */
  spit(path("c"), d + std::string(7, 'z'));
  EXPECT_TRUE(zfile::tree_check(path("c")).faults.empty());
  EXPECT_TRUE(zfile::tree_open_check(path("c"), false).ok());
  spit(path("c"), d);
}

/* The engine's cut of a record cut short (what zolmtree-check --repair
** uses): the bytes beyond the last whole record go into the side file as a
** line of their own, appended, and the data file ends with its last whole
** record; a file of whole records, and record 1 written short, stay as
** they are. */
TEST_F(Check, TheEngineCutsARecordCutShortIntoTheSideFile) {
  make();
  const std::string d = slurp(path("c"));
  const std::string side = path("c") + ".rl";
  struct Fall {
    const char* what;
    std::string bytes;
    int64_t moved;
  } const faelle[] = {
      {"whole records", d, 0},
      {"the last record cut short", d.substr(0, d.size() - 7), 13},
      {"bytes beyond the last record", d + "zzzz", 4},
      {"record 1 alone, written short", d.substr(0, 11), 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.what);
    spit(path("c"), f.bytes);
    std::filesystem::remove(side);
    EXPECT_EQ(zfile::tree_cut_torn(path("c"), side, 20), f.moved);
    const size_t kept = f.bytes.size() - static_cast<size_t>(f.moved);
    EXPECT_EQ(slurp(path("c")), f.bytes.substr(0, kept));
    if (f.moved > 0) EXPECT_EQ(slurp(side), f.bytes.substr(kept) + "\r\n");
    else EXPECT_FALSE(std::filesystem::exists(side));
  }
  /* a second cut appends its line */
  for (const char* rest : {"ab", "cde"}) {
    spit(path("c"), d + rest);
    ASSERT_EQ(zfile::tree_cut_torn(path("c"), side, 20), static_cast<int64_t>(std::strlen(rest)));
  }
  EXPECT_EQ(slurp(side), "ab\r\ncde\r\n");
  spit(path("c"), d);
}

/* Without a rule of the caller the keys of a record are built by the
** header's definition of each key, in any of the forms a program gives
** them (as they stand, in the collation table's ranks, upper-cased first):
** a file whose program converted its keys either way is sound, and a
** record that does not have the key of its entry is found, whichever key:
** blanks under the key of a record (what a write stored that reported
** success while it lost its record), another record's bytes, one letter
** of a key changed. */
TEST_F(Check, ARecordWithoutTheKeyOfItsEntryIsFoundInAnyFile) {
  const std::string structure = "30|8\x7f" "1}4\x7f" "21}4|6\x7f" "5}6";
  auto key = [](std::string k, int mode) {
    if (mode >= 0) zfile::convert_key(k.data(), mode);
    return k;
  };
  /* a record: key 1 columns 1-4 and 21-24, key 2 columns 5-10 */
  auto record = [](int i) {
    char r[31];
    std::snprintf(r, sizeof r, "k%03dM\x81ller%c.........n%03d......", i, 'a' + i % 26, i);
    return std::string(r, 30);
  };
  struct Case {
    const char* what;
    int mode; /* how the program converted its keys: -1 not at all */
    void (*spoil)(std::string& data, int L);
    const char* fault; /* "" for none */
  } cases[] = {
      {"keys as they stand", -1, nullptr, ""},
      {"keys in the collation table's ranks", 0, nullptr, ""},
      {"keys upper-cased and ranked", 1, nullptr, ""},
      {"blanks under a key", 1, [](std::string& d, int L) { d.replace(static_cast<size_t>(L) * 4, L, L, ' '); },
       "key 1: record 5 does not have the key of its entry"},
      {"another record's bytes", 0,
       [](std::string& d, int L) { d.replace(static_cast<size_t>(L) * 6, L, d.substr(static_cast<size_t>(L) * 7, L)); },
       "key 1: record 7 does not have the key of its entry"},
      {"a letter of key 2", -1, [](std::string& d, int L) { d[static_cast<size_t>(L) * 9 + 6] = 'X'; },
       "key 2: record 10 does not have the key of its entry"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string base = path("g" + std::to_string(n++));
    ASSERT_TRUE(zopen(1, base, 0, structure, 2, 512).ok());
    for (int i = 1; i <= 40; ++i) {
      const std::string r = record(i);
      ASSERT_TRUE(zwrite(1, key(r.substr(0, 4) + r.substr(20, 4), c.mode) + "|" + key(r.substr(4, 6), c.mode), r).ok());
    }
    ASSERT_TRUE(zclose(1).ok());
    std::string d = slurp(base);
    if (c.spoil) c.spoil(d, 30);
    spit(base, d);
    const zfile::TreeReport r = zfile::tree_check(base);
    if (!*c.fault) {
      EXPECT_TRUE(r.faults.empty()) << r.faults[0];
      continue;
    }
    ASSERT_FALSE(r.faults.empty());
    EXPECT_EQ(r.faults[0], c.fault);
    std::string out;
    EXPECT_EQ(check(base, &out), 1);
    EXPECT_NE(out.find(c.fault), std::string::npos) << out;
  }
}

/* The open check at the cost of the header and block 1: an emptied data
** file, an index cut short, a data file that ends before the records
** block 1 counts. */
TEST_F(Check, TheOpenCheckFindsTheFilesOutOfStep) {
  make();
  const std::string d = slurp(path("c")), ix = slurp(path("c.i1"));
  /* block 1 begins with the next block to hand out: the blocks before it are in use */
  const size_t next = static_cast<unsigned char>(ix[0]) | static_cast<unsigned char>(ix[1]) << 8;
  struct Fall {
    const char* what;
    const char* file;
    std::string bytes;
    zfile::Damage kind;
  } const faelle[] = {
      {"data emptied", "c", "", zfile::Damage::data},
      {"index emptied", "c.i1", "", zfile::Damage::index},
      {"index cut to its blocks 1 to 3", "c.i1", ix.substr(0, 512 * 3), zfile::Damage::index},
      {"index cut before a block in use", "c.i1", ix.substr(0, 512 * (next - 2)), zfile::Damage::index},
      {"data cut by whole records", "c", d.substr(0, 20 * 50), zfile::Damage::data},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.what);
    spit(path(f.file), f.bytes);
    const zfile::OpenFault o = zfile::tree_open_check(path("c"), false);
    EXPECT_EQ(o.kind, f.kind) << o.fault;
    EXPECT_EQ(o.file, path(f.file));
    std::string out;
    EXPECT_EQ(check(path("c"), &out), 1) << "zolmtree-check finds it too";
    spit(path("c"), d);
    spit(path("c.i1"), ix);
  }
  EXPECT_TRUE(zfile::tree_open_check(path("c"), false).ok());
}
