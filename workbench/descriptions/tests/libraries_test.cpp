/*
** The library table, layouts, key building and record access.
*/
#include "workbench/descriptions/libraries.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "files/btree.h"
#include "platform/kernel.h"
#include "testsupport/deadline.h"
#include "workbench/descriptions/tests/descfixture.h"
#include "zolm.h"

using namespace zdesc;
using dtest::DescTest;

namespace {

/* The engine key strings as the workbench passes them ("~" for 0x7F). */
struct Expected {
  int n;
  const char* logical;
  int reclen, nkeys, block;
  const char* structure;
};
const Expected kExpected[] = {
    {1, "ZOLMDLIB", 96, 3, 512, "96|28~1}28|14~1}8~29}6|28~9}20~1}8"},
    {2, "ZOLMMLIB", 42, 2, 512, "42|32~1}32|33~41}1~1}32"},
    {3, "ZOLMPRGM", 231, 4, 512, "231|10~1}7~209}3|6~1}3~10}3|31~1}3~13}28|10~6}2~209}3~4}2~1}3"},
    {4, "ZOLMPRG3", 211, 4, 512, "211|9~1}9|6~1}3~10}3|31~1}3~13}28|9~6}4~4}2~1}3"},
    {5, "ZOLMDLI2", 96, 3, 512, "96|28~1}28|14~1}8~29}6|28~9}20~1}8"},
    {6, "ZOLMMLI2", 42, 2, 512, "42|32~1}32|33~41}1~1}32"},
    {7, "ZOLMPRG2", 231, 4, 512, "231|10~1}7~209}3|6~1}3~10}3|31~1}3~13}28|10~6}2~209}3~4}2~1}3"},
    {8, "ZOLMREF", 65, 1, 1024, "65|65~1}65"},
    {9, "ZOLMHELP", 1669, 1, 1024, "1669|30~1}30"},
    {10, "ZOLMMLOK", 12, 1, 1024, "12|1~1}1"},
    {11, "ZOLMHREP", 67, 1, 1024, "67|2~1}2"},
};

std::string with_del(std::string s) {
  for (char& c : s) {
    if (c == '~') c = '\x7f';
  }
  return s;
}

/* Every byte of the record belongs to exactly one field of the layout. */
void expect_partition(const LibraryDef& d, const Layout& l) {
  std::vector<int> used(static_cast<size_t>(d.reclen), 0);
  std::set<std::string> names;
  for (int i = 0; i < l.nfields; ++i) {
    const Field& f = l.fields[i];
    EXPECT_TRUE(names.insert(f.name).second) << d.logical << " " << f.name;
    for (int p = f.pos; p < f.pos + f.width; ++p) {
      ASSERT_GE(p, 1) << d.logical << " " << f.name;
      ASSERT_LE(p, d.reclen) << d.logical << " " << f.name;
      ++used[static_cast<size_t>(p - 1)];
    }
  }
  for (int p = 0; p < d.reclen; ++p) EXPECT_EQ(used[static_cast<size_t>(p)], 1) << d.logical << " byte " << p + 1;
}

std::string header_line(const std::string& path, int line) {
  std::string t = dtest::slurp(path), l;
  size_t pos = 0;
  for (int i = 1; i <= line; ++i) {
    size_t e = t.find('\n', pos);
    l = t.substr(pos, e - pos);
    pos = e + 1;
  }
  if (!l.empty() && l.back() == '\r') l.pop_back();
  return l;
}

}  // namespace

TEST(LibraryTable, DefinitionsAreThoseOfTheWorkbench) {
  for (const Expected& e : kExpected) {
    const LibraryDef* d = library_def(e.n);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->logical, e.logical);
    EXPECT_EQ(d->reclen, e.reclen) << e.logical;
    EXPECT_EQ(d->nkeys, e.nkeys) << e.logical;
    EXPECT_EQ(d->blocksize, e.block) << e.logical;
    EXPECT_EQ(d->structure, with_del(e.structure)) << e.logical;
    /* the engine string follows from the descriptor */
    EXPECT_EQ(structure_of(d->reclen, d->keytyp2), d->structure) << e.logical;
    EXPECT_EQ(std::strlen(d->flags), 21u) << e.logical;
    EXPECT_EQ(static_cast<int>(std::strlen(d->keytyp)), d->nkeys) << e.logical;
    EXPECT_EQ(d->convert_keys, e.n >= 8) << e.logical;
    EXPECT_EQ(library_by_name(std::string(e.logical)), d);
  }
  EXPECT_EQ(library_by_name("zolmdlib"), library_def(1));
  EXPECT_EQ(library_by_name("ZOLMX"), nullptr);
  EXPECT_EQ(library_def(0), nullptr);
  EXPECT_EQ(library_def(12), nullptr);
}

TEST(LibraryTable, EveryLayoutCoversEveryByteOnce) {
  for (int n = 1; n <= kLibraries; ++n) {
    const LibraryDef& d = *library_def(n);
    expect_partition(d, {d.fields, d.nfields, nullptr});
    for (int v = 0; v < d.nviews; ++v) expect_partition(d, {d.views[v].fields, d.views[v].nfields, d.views[v].kind});
  }
}

TEST(LibraryTable, ClearedRecordAndFields) {
  const LibraryDef& d = *library_def(kZOLMDLIB);
  std::string r = clear_record(d);
  EXPECT_EQ(r, std::string(28, ' ') + "000000" + " " + "000000" + std::string(55, ' '));
  set(d, r, "file", "KUNDEN");
  set_number(d, r, "sequence", 7);
  EXPECT_EQ(get(d, r, "file"), "KUNDEN  ");
  EXPECT_EQ(get(d, r, "sequence"), "007");
  /* the kind of a record selects its layout */
  set(d, r, "item", "#LEN");
  EXPECT_STREQ(layout_of(d, r).kind, "#LEN");
  set(d, r, "item", "#K12");
  EXPECT_STREQ(layout_of(d, r).kind, "#K");
  set(d, r, "item", "#K1");
  EXPECT_EQ(layout_of(d, r).kind, nullptr);
  set(d, r, "item", "#K123");
  EXPECT_EQ(layout_of(d, r).kind, nullptr);
}

TEST(LibraryKeys, BuiltAsTheWorkbenchBuildsThem) {
  const LibraryDef& dlib = *library_def(kZOLMDLIB);
  std::string r = clear_record(dlib);
  set(dlib, r, "file", "KUNDEN");
  set(dlib, r, "item", "KDNR");
  set_number(dlib, r, "sequence", 3);
  EXPECT_EQ(key_of(dlib, r, 1), "KUNDEN  KDNR                ");
  EXPECT_EQ(key_of(dlib, r, 2), "KUNDEN  003000");
  EXPECT_EQ(key_of(dlib, r, 3), "KDNR                KUNDEN  ");
  EXPECT_EQ(all_keys(dlib, r), key_of(dlib, r, 1) + "|" + key_of(dlib, r, 2) + "|" + key_of(dlib, r, 3));
  /* files 1..7 keep the case; files 8..11 are upper-cased and collated */
  std::string lower = r;
  set(dlib, lower, "file", "kunden");
  EXPECT_NE(key_of(dlib, lower, 1), key_of(dlib, r, 1));
  const LibraryDef& ref = *library_def(kZOLMREF);
  std::string a = clear_record(ref), b = clear_record(ref);
  set(ref, a, "name", "kunde.lesen");
  set(ref, b, "name", "KUNDE.LESEN");
  EXPECT_EQ(key_of(ref, a, 1), key_of(ref, b, 1));
  std::string expect = b.substr(0, 65);
  for (char& c : expect) c = static_cast<char>(sorttab[static_cast<unsigned char>(c)]);
  EXPECT_EQ(key_of(ref, b, 1), expect);
  /* the umlauts of code page 850 too */
  const LibraryDef& help = *library_def(kZOLMHELP);
  std::string h1 = clear_record(help), h2 = clear_record(help);
  set(help, h1, "name", "\x84nderung");
  set(help, h2, "name", "\x8enderung");
  EXPECT_EQ(key_of(help, h1, 1), key_of(help, h2, 1));
}

TEST_F(DescTest, EveryLibraryIsCreatedWithItsDefinitions) {
  for (int n = 1; n <= kLibraries; ++n) {
    const LibraryDef& d = *library_def(n);
    OpenOptions o;
    if (d.pgm)
      o.physical = "PROG" + std::to_string(n);
    else if (n == kZOLMDLI2 || n == kZOLMMLI2)
      o.physical = d.logical; /* own names beside the others */
    Status st = lib_open(n, d, dir, o);
    ASSERT_TRUE(st.ok()) << d.logical << " " << status_text(st);
    EXPECT_EQ(datopen[n], 1);
    EXPECT_EQ(datensatz_laenge[n], d.reclen);
  }
  for (int n = 1; n <= kLibraries; ++n) ASSERT_TRUE(lib_close(n).ok());
  for (int n = 1; n <= kLibraries; ++n) {
    const LibraryDef& d = *library_def(n);
    std::string base = d.pgm ? "prog" + std::to_string(n) : std::string(d.logical);
    for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string zol = dir + "/" + base + ".zol";
    ASSERT_TRUE(win::file_exists(zol)) << zol;
    EXPECT_TRUE(win::file_exists(dir + "/" + base + (d.pgm ? ".pgm" : ""))) << base;
    EXPECT_TRUE(win::file_exists(dir + "/" + base + (d.pgm ? ".pgi" : ".i1"))) << base;
    EXPECT_EQ(header_line(zol, 1), std::to_string(d.nkeys)) << base;
    EXPECT_EQ(header_line(zol, d.nkeys + 2), std::to_string(d.blocksize)) << base;
    EXPECT_EQ(header_line(zol, d.nkeys + 3), std::to_string(d.reclen)) << base;
    dtest::Run c = dtest::run({ZOLMTREE_CHECK, "-q", dir + "/" + base});
    EXPECT_EQ(c.rc, 0) << base << c.out << c.err;
  }
}

TEST_F(DescTest, MissingLibraryIsNotCreatedWithoutPermission) {
  OpenOptions o;
  o.create = false;
  Status st = lib_open(1, *library_def(kZOLMDLIB), dir, o);
  EXPECT_EQ(st.a, 1071);
  EXPECT_EQ(st.b, 904);
  EXPECT_FALSE(lib_is_open(1));
  EXPECT_FALSE(win::file_exists(dir + "/zolmdlib.zol"));
  /* a second library on an open number is refused */
  ASSERT_TRUE(lib_open(1, *library_def(kZOLMDLIB), dir).ok());
  EXPECT_EQ(lib_open(1, *library_def(kZOLMHELP), dir).b, 901);
}

TEST_F(DescTest, WriteReplacesByPrimaryKeyAndMovesTheOtherKeys) {
  const LibraryDef& d = *library_def(kZOLMDLIB);
  ASSERT_TRUE(lib_open(1, d, dir).ok());
  std::string r = clear_record(d);
  set(d, r, "file", "KUNDEN");
  set(d, r, "item", "NAME");
  set_number(d, r, "sequence", 2);
  ASSERT_TRUE(lib_write(1, r).ok());
  std::string moved = r;
  set_number(d, moved, "sequence", 5);
  set(d, moved, "text", "Name des Kunden");
  ASSERT_TRUE(lib_write(1, moved).ok());
  int count = 0;
  ASSERT_TRUE(lib_count(1, &count).ok());
  EXPECT_EQ(count, 1);
  std::string got;
  ASSERT_TRUE(lib_read(1, 1, key_of(d, r, 1), &got).ok());
  EXPECT_EQ(got, moved);
  EXPECT_TRUE(lib_read(1, 2, key_of(d, r, 2), &got).missing());
  EXPECT_TRUE(lib_read(1, 2, key_of(d, moved, 2), &got).ok());
  ASSERT_TRUE(lib_delete(1, key_of(d, r, 1)).ok());
  EXPECT_TRUE(lib_read(1, 1, key_of(d, r, 1), &got).missing());
  EXPECT_TRUE(lib_delete(1, key_of(d, r, 1)).missing());
  ASSERT_TRUE(lib_close(1).ok());
  dtest::Run c = dtest::run({ZOLMTREE_CHECK, "-q", dir + "/zolmdlib"});
  EXPECT_EQ(c.rc, 0) << c.out << c.err;
}

/* Records written all at once give the files that writes one by one give,
** byte for byte, and fail where they fail: a new library taking its keys
** in order (the engine appends them, in runs of calls), one whose order
** breaks in the middle, a name given twice (replaced), secondary keys out
** of order, files that others see, keys the workbench converts, and an
** index write that fails on the way. */
TEST_F(DescTest, WriteAllGivesTheFilesOfWritesOneByOne) {
  struct Case {
    const char* what;
    int n;
    int count;
    int unseen;   /* the files are unseen by other programs */
    int fail_at;  /* the index block write that fails (0: none) */
    int swap;     /* this record's name is taken from one far before (0: none) */
    int twice;    /* this record repeats the name of the one before (0: none) */
    int marks;    /* every this many records a mark 1 of its own, the start of key 2 (0: none) */
  };
  const Case cases[] = {
      {"new, in order", kZOLMMLIB, 1500, 1, 0, 0, 0, 0},
      {"order broken in the middle", kZOLMMLIB, 1500, 1, 0, 700, 0, 0},
      {"a name twice", kZOLMMLIB, 1200, 1, 0, 0, 900, 0},
      {"secondary keys out of order", kZOLMMLIB, 800, 1, 0, 0, 0, 7},
      {"files seen by others", kZOLMMLIB, 600, 0, 0, 0, 0, 0},
      {"converted keys", kZOLMREF, 600, 1, 0, 0, 0, 0},
      {"an index write fails", kZOLMMLIB, 1500, 1, 9, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LibraryDef& d = *library_def(c.n);
    std::string records;
    for (int i = 0; i < c.count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "PROG.M%05d", i == c.swap ? i - 500 : i == c.twice ? i - 1 : i);
      std::string r = clear_record(d);
      set(d, r, "name", name);
      if (c.n == kZOLMMLIB) {
        set_number(d, r, "first", i * 10 + 2);
        if (c.marks && i % c.marks == 0) set(d, r, "mark1", "J");
      }
      records += r;
    }
    const size_t L = static_cast<size_t>(d.reclen);
    OpenOptions o;
    o.share = 0;
    const int puffer = puffer_fl;
    puffer_fl = 0;
    zt::bt_unseen_files = c.unseen;
    /* one by one: where the first failure is */
    const std::string one = dir + "/one", all = dir + "/all";
    ASSERT_TRUE(win::make_directory(one) == 0 && win::make_directory(all) == 0);
    ASSERT_TRUE(lib_open(c.n, d, one, o).ok());
    zt::bt_fail_writes_after = c.fail_at;
    size_t one_written = 0;
    Status one_st;
    for (; one_written < static_cast<size_t>(c.count); ++one_written) {
      one_st = lib_write(c.n, records.substr(one_written * L, L));
      if (!one_st.ok()) break;
    }
    zt::bt_fail_writes_after = 0;
    lib_close(c.n);
    ASSERT_TRUE(lib_open(c.n, d, all, o).ok());
    zt::bt_fail_writes_after = c.fail_at;
    size_t all_written = 0;
    const Status all_st = lib_write_all(c.n, records, &all_written);
    zt::bt_fail_writes_after = 0;
    lib_close(c.n);
    zt::bt_unseen_files = 0;
    puffer_fl = puffer;
    EXPECT_EQ(all_st.a, one_st.a);
    EXPECT_EQ(all_st.b, one_st.b);
    EXPECT_EQ(all_written, one_written);
    if (c.fail_at) {
      EXPECT_FALSE(all_st.ok());
      EXPECT_LT(all_written, static_cast<size_t>(c.count));
    } else {
      EXPECT_TRUE(all_st.ok()) << status_text(all_st);
      const std::string base = zt::bt_lower_base(d.physical);
      for (const std::string& f : {base + ".zol", base, base + ".i1"}) {
        const std::string a = dtest::slurp(one + "/" + f), b = dtest::slurp(all + "/" + f);
        EXPECT_FALSE(a.empty()) << f;
        EXPECT_TRUE(a == b) << f << " differs";
      }
      dtest::Run check = dtest::run({ZOLMTREE_CHECK, "-q", all + "/" + base});
      EXPECT_EQ(check.rc, 0) << check.out << check.err;
    }
    for (const std::string& f : {one, all}) {
      for (const win::DirEntry& e : win::find_files(f, "*")) win::remove_file(f + "/" + e.name);
      win::remove_directory(f);
    }
  }
}

/* Writes into libraries of record lengths far apart, one after the other,
** new records and replaced ones: each library holds exactly the records
** written into it, by every key (a write never carries bytes or keys of
** the write before it, into another library, into itself). */
TEST_F(DescTest, WritesIntoLibrariesOfOtherLengthsInTurnKeepEachRecordWhole) {
  struct Case {
    int n;
    const char* field; /* a text field that each record fills differently */
  };
  const Case cases[] = {{kZOLMHELP, "line2"}, {kZOLMMLIB, "mark1"}, {kZOLMDLIB, "text"}};
  std::map<int, std::map<std::string, std::string>> written; /* by library, by primary key */
  for (const Case& c : cases) ASSERT_TRUE(lib_open(c.n, *library_def(c.n), dir).ok()) << c.n;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 4; ++i) {
      for (const Case& c : cases) {
        const LibraryDef& d = *library_def(c.n);
        std::string r = clear_record(d);
        const std::string name = "N" + std::to_string(i);
        if (c.n == kZOLMDLIB) {
          set(d, r, "file", "F" + name);
          set(d, r, "item", name);
          set_number(d, r, "sequence", round * 10 + i);
        } else {
          set(d, r, "name", name);
        }
        /* the last round replaces the records with other contents */
        set(d, r, c.field, std::string(round == 2 ? "X" : "Y") + std::to_string(i));
        ASSERT_TRUE(lib_write(c.n, r).ok()) << c.n << " " << name;
        written[c.n][key_of(d, r, 1)] = r;
      }
    }
  }
  for (const Case& c : cases) {
    const LibraryDef& d = *library_def(c.n);
    int count = 0;
    ASSERT_TRUE(lib_count(c.n, &count).ok());
    EXPECT_EQ(count, static_cast<int>(written[c.n].size())) << d.logical;
    for (const auto& [key, rec] : written[c.n]) {
      for (int k = 1; k <= d.nkeys; ++k) {
        std::string got;
        ASSERT_TRUE(lib_read(c.n, k, key_of(d, rec, k), &got).ok()) << d.logical << " key " << k;
        EXPECT_EQ(got, rec) << d.logical << " key " << k;
      }
    }
    ASSERT_TRUE(lib_close(c.n).ok());
  }
}

TEST_F(DescTest, WalksInKeyOrderBothWays) {
  const LibraryDef& d = *library_def(kZOLMHREP);
  ASSERT_TRUE(lib_open(11, d, dir).ok());
  for (int col : {7, 2, 30, 11}) {
    std::string r = clear_record(d);
    set_number(d, r, "column", col);
    ASSERT_TRUE(lib_write(11, r).ok());
  }
  std::vector<std::string> seen;
  std::string r;
  for (Status st = lib_first(11, 1, &r); st.ok(); st = lib_next(11, 1, &r)) seen.push_back(get(d, r, "column"));
  EXPECT_EQ(seen, (std::vector<std::string>{"02", "07", "11", "30"}));
  seen.clear();
  Status st = lib_start(11, 1, key_of(d, std::string("11") + std::string(65, ' '), 1), &r);
  ASSERT_TRUE(st.ok());
  for (st = lib_prev(11, 1, &r); st.ok(); st = lib_prev(11, 1, &r)) seen.push_back(get(d, r, "column"));
  EXPECT_TRUE(st.missing());
  EXPECT_EQ(seen, (std::vector<std::string>{"07", "02"}));
}

/* A record that another program holds locked is waited for, and read once
** the lock is gone; without waiting it is reported as locked at once. */
TEST_F(DescTest, LockedRecordIsWaitedForThenRead) {
  const LibraryDef& d = *library_def(kZOLMHREP);
  ASSERT_TRUE(lib_open(11, d, dir).ok());
  ASSERT_TRUE(lib_open(12, d, dir).ok()); /* another handle: its locks conflict */
  std::string r = clear_record(d);
  set_number(d, r, "column", 4);
  set(d, r, "heading", "Umsatz");
  ASSERT_TRUE(lib_write(11, r).ok());
  ASSERT_TRUE(lib_read_locked(12, 1, key_of(d, r, 1), nullptr).ok());
  std::string got;
  set_lock_wait(0);
  EXPECT_TRUE(lib_read(11, 1, key_of(d, r, 1), &got).locked());
  EXPECT_EQ(pauses, 0);
  set_lock_wait(5000);
  on_pause = [] { lib_unlock(12); };
  Status st = lib_read(11, 1, key_of(d, r, 1), &got);
  EXPECT_TRUE(st.ok()) << status_text(st);
  EXPECT_EQ(got, r);
  EXPECT_GE(pauses, 1);
  /* a read leaves no lock behind: the other handle locks the record at once */
  set_lock_wait(0);
  EXPECT_TRUE(lib_read_locked(12, 1, key_of(d, r, 1), nullptr).ok());
  lib_unlock(12);
}

namespace {

/* A record of the macro directory: name, eight times one digit, two marks
** of that digit (a record written whole shows one digit only). */
std::string directory_record(int i, char digit) {
  std::string name = "M" + std::to_string(10000 + i);
  return name + std::string(32 - name.size(), ' ') + std::string(10, digit);
}

/* A record of the help library: its topic, then one digit in every byte. */
std::string help_record(int i, char digit) {
  std::string topic = "M" + std::to_string(10000 + i);
  return topic + std::string(30 - topic.size(), ' ') + std::string(static_cast<size_t>(1669 - 30), digit);
}

/* The records of file n in the order of key 1, stepped through. */
std::vector<std::string> walked(int n) {
  std::vector<std::string> out;
  std::string r;
  for (Status st = lib_first(n, 1, &r); st.ok(); st = lib_next(n, 1, &r)) out.push_back(r);
  return out;
}

}  // namespace

/* All records at once are the records a walk steps through (the written,
** rewritten and not deleted ones), in record order; a record that another
** program holds locked makes the call answer "locked" at once, as does a
** lock of this program, which stays held. */
TEST_F(DescTest, AllRecordsAtOnceAreThoseOfTheWalk) {
  const LibraryDef& d = *library_def(kZOLMMLIB);
  ASSERT_TRUE(lib_open(2, d, dir).ok());
  ASSERT_TRUE(lib_open(12, d, dir).ok()); /* another handle: its locks conflict */
  for (int i = 0; i < 600; ++i) ASSERT_TRUE(lib_write(2, directory_record((i * 7) % 600, '1')).ok());
  for (int i = 0; i < 600; i += 5) ASSERT_TRUE(lib_delete(2, directory_record(i, ' ').substr(0, 32)).ok());
  for (int i = 1; i < 600; i += 10) ASSERT_TRUE(lib_write(2, directory_record(i, '2')).ok());
  std::vector<std::string> alle;
  ASSERT_TRUE(lib_all_records(2, &alle).ok());
  std::sort(alle.begin(), alle.end());
  const std::vector<std::string> schritte = walked(2);
  EXPECT_EQ(schritte.size(), 480u);
  EXPECT_EQ(alle, schritte);

  set_lock_wait(0);
  std::string r;
  ASSERT_TRUE(lib_read_locked(12, 1, directory_record(3, ' ').substr(0, 32), &r).ok());
  EXPECT_TRUE(lib_all_records(2, &alle).locked());
  EXPECT_EQ(pauses, 0);
  lib_unlock(12);
  ASSERT_TRUE(lib_read_locked(2, 1, directory_record(3, ' ').substr(0, 32), &r).ok());
  EXPECT_TRUE(lib_all_records(2, &alle).locked());
  EXPECT_TRUE(lib_read_locked(12, 1, directory_record(3, ' ').substr(0, 32), &r).locked());
  lib_unlock(2);
  EXPECT_TRUE(lib_all_records(2, &alle).ok());
  EXPECT_EQ(alle.size(), 480u);
}

/* Another program rewrites the records again and again: every record that
** the call takes is whole (one digit in all its bytes after the key), never
** half old, half new; the call answers "locked" when it meets a write. The
** records of the help library are long, so that a write is not done in one
** stroke. */
TEST_F(DescTest, AllRecordsAtOnceNeverShowAHalfWrittenRecord) {
  const LibraryDef& d = *library_def(kZOLMHELP);
  ASSERT_TRUE(lib_open(9, d, dir).ok());
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(lib_write(9, help_record(i, '0')).ok());
  const int frist = zolm_test::deadline_s(60);
  const pid_t schreiber = fork();
  ASSERT_GE(schreiber, 0);
  if (schreiber == 0) {
    /* the other program, with a handle of its own */
    const long ende = static_cast<long>(win::tick_count_ms()) + 1000L * frist;
    if (!lib_open(13, d, dir).ok()) _exit(1);
    for (int v = 1; static_cast<long>(win::tick_count_ms()) < ende; ++v) {
      for (int i = 0; i < 200; i += 3) lib_write(13, help_record(i, static_cast<char>('0' + v % 10)));
    }
    _exit(0);
  }
  int ganz = 0, gesperrt = 0, halb = 0;
  std::set<char> ziffern;
  const long ende = static_cast<long>(win::tick_count_ms()) + 1000L * frist;
  while ((ganz < 200 || ziffern.size() < 3) && static_cast<long>(win::tick_count_ms()) < ende) {
    std::vector<std::string> alle;
    const Status st = lib_all_records(9, &alle);
    if (st.locked()) {
      ++gesperrt;
      continue;
    }
    ASSERT_TRUE(st.ok()) << status_text(st);
    ASSERT_EQ(alle.size(), 200u);
    ++ganz;
    for (const std::string& rec : alle) {
      if (rec.find_first_not_of(rec[30], 30) != std::string::npos) ++halb;
      ziffern.insert(rec[30]);
    }
  }
  kill(schreiber, SIGKILL);
  int status = 0;
  waitpid(schreiber, &status, 0);
  EXPECT_EQ(halb, 0);
  EXPECT_GE(ganz, 200) << gesperrt << " calls met a write";
  /* the other program did write meanwhile */
  EXPECT_GE(ziffern.size(), 3u);
  std::printf("%d calls took the records, %d met a write\n", ganz, gesperrt);
}

namespace {

/* A description library of three records in folder dir, closed. */
void drei_saetze(const std::string& dir) {
  const LibraryDef& d = *library_def(kZOLMDLIB);
  ASSERT_TRUE(lib_open(1, d, dir).ok());
  for (const char* item : {"ALPHA", "BETA", "GAMMA"}) {
    std::string r = clear_record(d);
    set(d, r, "file", "KUNDEN");
    set(d, r, "item", item);
    ASSERT_TRUE(lib_write(1, r).ok());
  }
  ASSERT_TRUE(lib_close(1).ok());
}

}  // namespace

/* A damaged library is refused at its open, with one box that names it,
** what is wrong, and its repair, and its files keep their bytes: an
** emptied data file, a data file cut inside a record, an index cut short,
** a pipe in the place of the index. */
TEST_F(DescTest, ADamagedLibraryIsRefusedAtItsOpen) {
  const LibraryDef& d = *library_def(kZOLMDLIB);
  struct Fall {
    const char* what;
    void (*damage)(const std::string& base);
    const char* words; /* in the box */
  } const faelle[] = {
      {"data emptied", [](const std::string& b) { dtest::spit(b, ""); }, "ihre Datendatei zolmdlib ist leer"},
      {"data cut", [](const std::string& b) { std::filesystem::resize_file(b, std::filesystem::file_size(b) - 10); },
       "ihr letzter Datensatz ist unvollständig, die Datendatei zolmdlib ist abgeschnitten"},
      {"index cut", [](const std::string& b) { std::filesystem::resize_file(b + ".i1", 512); },
       "ihre Indexdatei zolmdlib.i1 ist abgeschnitten oder beschädigt"},
      {"index a pipe",
       [](const std::string& b) {
         std::filesystem::remove(b + ".i1");
         ASSERT_EQ(::mkfifo((b + ".i1").c_str(), 0644), 0);
       },
       "zolmdlib.i1 ist keine Datei, sondern ein Gerät oder eine Pipe"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.what);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    drei_saetze(dir);
    const std::string base = dir + "/zolmdlib";
    f.damage(base);
    const std::string daten = std::filesystem::is_fifo(base + ".i1") ? "" : dtest::slurp(base) + dtest::slurp(base + ".i1");
    shown.clear();
    damage_boxes_again();
    EXPECT_TRUE(lib_open(1, d, dir).damaged());
    EXPECT_FALSE(lib_is_open(1));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Die Bibliothek;" + base + ";ist defekt: " + f.words +
                            ".;Es wird nichts hineingeschrieben. Reparatur mit:;zolmtree-check --repair " + base);
    EXPECT_TRUE(lib_open(1, d, dir).damaged());
    EXPECT_EQ(shown.size(), 1u) << "the box comes once";
    if (!daten.empty()) EXPECT_EQ(dtest::slurp(base) + dtest::slurp(base + ".i1"), daten);
    OpenOptions ohne;
    ohne.check = false;
    ohne.share = 2;
    if (!std::filesystem::is_fifo(base + ".i1")) EXPECT_TRUE(lib_open(1, d, dir, ohne).ok()) << "the repair's open";
    if (lib_is_open(1)) lib_close(1);
  }
}

/* A record whose key bytes were overwritten passes the open (its check
** costs no more than the header and index block 1); the first change is
** refused, after the whole library was checked, and so is every read and
** change after it; nothing is written into it. Another open of the
** library checks it again. */
TEST_F(DescTest, AWrongKeyIsFoundBeforeTheFirstChange) {
  const LibraryDef& d = *library_def(kZOLMDLIB);
  drei_saetze(dir);
  const std::string base = dir + "/zolmdlib";
  dtest::patch(base, 96 * 2 + 8, "ZETA "); /* record 3 (BETA): its item, part of keys 1 and 3 */
  const std::string daten = dtest::slurp(base) + dtest::slurp(base + ".i1");
  ASSERT_TRUE(lib_open(1, d, dir).ok());
  std::string r = clear_record(d);
  set(d, r, "file", "KUNDEN");
  set(d, r, "item", "DELTA");
  EXPECT_TRUE(lib_write(1, r).damaged());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Die Bibliothek;" + base +
                          ";ist defekt: ihr Index stimmt nicht mit ihren Datensätzen überein.;Es wird nichts "
                          "hineingeschrieben. Reparatur mit:;zolmtree-check --repair " +
                          base);
  std::string got;
  EXPECT_TRUE(lib_first(1, 1, &got).damaged());
  EXPECT_TRUE(lib_delete(1, got.substr(0, 28)).damaged());
  EXPECT_EQ(shown.size(), 1u);
  ASSERT_TRUE(lib_close(1).ok());
  EXPECT_EQ(dtest::slurp(base) + dtest::slurp(base + ".i1"), daten);
  damage_boxes_again();
  ASSERT_TRUE(lib_open(1, d, dir).ok());
  EXPECT_TRUE(lib_write(1, r).damaged());
  EXPECT_EQ(shown.size(), 2u) << "named again in the next command";
}

/* A record that holds what no writer writes where the workbench relies on
** it (a type letter, a number) passes the open (its check reads no
** record); the read that meets it, the whole check before the first
** change and the reading of every record refuse the library, with the box
** that names the record, and nothing is written into it. */
TEST_F(DescTest, ARecordNoWriterWritesRefusesTheLibraryWhereItIsRead) {
  const LibraryDef& d = *library_def(kZOLMDLIB);
  std::string delta = clear_record(d);
  set(d, delta, "file", "KUNDEN");
  set(d, delta, "item", "DELTA");
  struct Fall {
    const char* what;
    long at;            /* in record 3, BETA */
    const char* bytes;
    Status (*meet)(const std::string& delta);
  } const faelle[] = {
      {"a type letter, read by its key", 34, ")",
       [](const std::string&) { return lib_read(1, 1, "KUNDEN  BETA" + std::string(16, ' '), nullptr); }},
      {"a length, stepped over", 35, "0X6",
       [](const std::string&) {
         std::string r;
         Status st = lib_first(1, 2, &r);
         while (st.ok()) st = lib_next(1, 2, &r);
         return st;
       }},
      {"a decimal digit, before a change", 40, "X", [](const std::string& r) { return lib_write(1, r); }},
      {"a sequence digit, every record read at once",
       30, "³",
       [](const std::string&) {
         std::vector<std::string> alle;
         return lib_all_records(1, &alle);
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.what);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    drei_saetze(dir);
    const std::string base = dir + "/zolmdlib";
    dtest::patch(base, 96 * 2 + f.at, f.bytes);
    const std::string daten = dtest::slurp(base) + dtest::slurp(base + ".i1");
    shown.clear();
    damage_boxes_again();
    ASSERT_TRUE(lib_open(1, d, dir).ok());
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(f.meet(delta).damaged());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Die Bibliothek;" + base +
                            ";ist defekt: ihr Datensatz KUNDEN BETA ist beschädigt.;Es wird nichts "
                            "hineingeschrieben. Reparatur mit:;zolmtree-check --repair " +
                            base);
    EXPECT_TRUE(lib_write(1, delta).damaged());
    ASSERT_TRUE(lib_close(1).ok());
    EXPECT_EQ(dtest::slurp(base) + dtest::slurp(base + ".i1"), daten);
  }
}

/* A read on the side (DamageBoxesQuiet) is refused by a damaged library
** without its box; the box comes at the library's next refusal after. */
TEST_F(DescTest, AQuietReadShowsNoBoxAndLeavesItForLater) {
  const LibraryDef& d = *library_def(kZOLMDLIB);
  drei_saetze(dir);
  dtest::spit(dir + "/zolmdlib", "");
  shown.clear();
  damage_boxes_again();
  {
    const DamageBoxesQuiet still;
    EXPECT_TRUE(lib_open(1, d, dir).damaged());
    EXPECT_TRUE(shown.empty());
  }
  EXPECT_FALSE(damage_boxes_shown());
  EXPECT_TRUE(lib_open(1, d, dir).damaged());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("ihre Datendatei zolmdlib ist leer"), std::string::npos) << shown[0];
}
