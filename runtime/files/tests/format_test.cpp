/* File formats, creation and open: the bytes of new files, the limits of
** the header, the packed numbers and the decisions of open. */
#include <sys/stat.h>

#include <cstring>

#include <filesystem>

#include "files/tests/fixture.h"

using namespace ztest;

namespace {

// The record length comes first, then after each bar one key: its length, the byte 7F, and
// start}length of its segment. Here a 96-byte record has a 28-byte key from position 1. The
// literal is split after \x7f because the hex escape would otherwise take in the digit 1 that
// follows.
const std::string kStruct96 = "96|28\x7f" "1}28";

// Lowest byte first, whatever the byte order of the machine: 97 gives the bytes 97, 0, 0, 0. The
// results are compared with numbers inside index blocks and the dBASE header.
std::string le32(int v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 255);
  return s;
}

}  // namespace

// The fixture gives each test its own folder and closes file numbers 1 to 250 afterwards, so a
// test may end with a file still open.
class Format : public EngineTest {};

TEST_F(Format, NewFileIsByteExact) {
  Res r = zopen(1, path("kunden"), 0, kStruct96, 1, 100);
  ASSERT_TRUE(r.ok()) << r.a << "/" << r.b;
  ASSERT_TRUE(zclose(1).ok());

  // The block size asked for was 100, but the header must say 512, the smallest size used. The
  // fifth line holds a counter and the letter N; it is 0 in a file that is closed properly.
  std::string header = "1\r\n28\x7f" "1}28\r\n512\r\n96\r\n0N\r\n" + std::string(127, ' ') + "\r\n\r\n\r\n";
  EXPECT_EQ(slurp(path("kunden.zol")), header);

  std::string index = slurp(path("kunden.i1"));
  // The index starts with two blocks plus one for each key: three here, four for the two keys of
  // the next test.
  ASSERT_EQ(index.size(), 3u * 512);
  std::string block1 = le32(4) + le32(0) + le32(1) + le32(0) + le32(0) + std::string(512 - 20, ' ');
  EXPECT_EQ(index.substr(0, 512), block1);
  // An empty leaf is the letter B, two zero bytes and two 4-byte numbers, 11 bytes in all, and
  // blanks up to the block size.
  std::string root = "B" + std::string(2, '\0') + le32(0) + le32(0) + std::string(512 - 11, ' ');
  EXPECT_EQ(index.substr(512, 512), root);
  EXPECT_EQ(index.substr(1024, 512), std::string(512, ' '));

  // An own data file begins with one area of record length, the digit 1 and blanks. The third
  // number of index block 1 is therefore 1 here, while the dBASE file below, which has no such
  // area, expects 0.
  EXPECT_EQ(slurp(path("kunden")), "1" + std::string(95, ' '));
  /* nothing else in the folder: no temporary files */
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(files, 3);
}

TEST_F(Format, NamesAreLowerCasedAndKeysAndBlockSizesFollowTheStructure) {
  Res r = zopen(1, path("ARTIKEL"), 0, "40|10\x7f" "1}10|10\x7f" "11}10", 2, 1024);
  ASSERT_TRUE(r.ok());
  zclose(1);
  EXPECT_TRUE(std::filesystem::exists(path("artikel.zol")));
  EXPECT_TRUE(std::filesystem::exists(path("artikel.i1")));
  EXPECT_TRUE(std::filesystem::exists(path("artikel")));
  EXPECT_EQ(slurp(path("artikel.i1")).size(), 4u * 1024);
  /* key 2 is stored with the record number: 14 bytes, entries of 18, so
  ** a 1024-byte leaf takes 56 entries and the 57th splits it */
  ASSERT_TRUE(zopen(1, path("ARTIKEL"), 0, "", 2).ok());
  for (int i = 0; i < 57; ++i) {
    // Ten characters and the closing NUL. The record built from both keys and 20 dots is 40 bytes,
    // as the structure declares, with key 2 at position 11.
    char k1[11], k2[11];
    std::snprintf(k1, sizeof k1, "A%09d", i);
    std::snprintf(k2, sizeof k2, "B%09d", i);
    ASSERT_TRUE(zwrite(1, std::string(k1) + "|" + k2, std::string(k1) + k2 + std::string(20, '.')).ok());
    // After 56 writes the leaf holds 11 + 56 * 18 = 1019 of its 1024 bytes, so key 2's root in the
    // third block must still be a leaf (B). One more entry would need 1037 bytes; the split turns
    // the same block into an inner node (K).
    if (i == 55) {
      zclose(1);
      EXPECT_EQ(slurp(path("artikel.i1"))[2 * 1024], 'B');
      ASSERT_TRUE(zopen(1, path("ARTIKEL"), 0, "", 2).ok());
    }
  }
  zclose(1);
  EXPECT_EQ(slurp(path("artikel.i1"))[2 * 1024], 'K');
}

TEST_F(Format, BlockSizeAndRecordLengthLimits) {
  // A null size_line marks a size that create itself refuses with a and b. 100 is raised to 512,
  // while 700 is stored as given.
  struct Case {
    int bsize;
    int a, b;
    const char* size_line;
  } cases[] = {{100, 0, 0, "512"}, {512, 0, 0, "512"}, {1024, 0, 0, "1024"}, {700, 0, 0, "700"}, {2048, 1042, 905, nullptr}};
  int n = 1;
  for (const Case& c : cases) {
    std::string name = path("b" + std::to_string(c.bsize));
    std::string st = kStruct96, fl;
    Res r = call('C', n, 0, 0, 1, c.bsize, name.c_str(), st.data(), fl.data(), 1, 0);
    if (c.size_line == nullptr) {
      EXPECT_EQ(r.a, c.a);
      EXPECT_EQ(r.b, c.b);
      EXPECT_FALSE(std::filesystem::exists(name + ".zol"));
      // Nothing was created, so there is nothing to close and the file number stays free.
      continue;
    }
    zclose(n);
    std::string h = slurp(name + ".zol");
    EXPECT_NE(h.find(std::string("\r\n") + c.size_line + "\r\n96\r\n"), std::string::npos) << c.bsize;
    ++n;
  }
  /* created with 700, it cannot be opened */
  Res r = zopen(9, path("b700"), 0, "", 1);
  // Create and open apply different rules: create wrote 700 into the header, and open answers 908
  // for it.
  EXPECT_EQ(r.a, 1071);
  EXPECT_EQ(r.b, 908);

  ASSERT_TRUE(zopen(10, path("short"), 0, "5|3\x7f" "1}3", 1).ok());
  zclose(10);
  // An own file's record is at least 11 bytes long, so the declared 5 becomes 11. The dBASE file
  // in the next test keeps its 5.
  EXPECT_NE(slurp(path("short.zol")).find("\r\n11\r\n0N"), std::string::npos);
}

TEST_F(Format, DbaseFileKeepsItsRecordLengthAndWritesItsHeader) {
  dbname[0] = const_cast<char*>("NAME");
  dbtyp[0] = 'C';
  dblaenge[0] = 3;
  dbname[1] = const_cast<char*>("PREIS");
  dbtyp[1] = 'N';
  dblaenge[1] = 1;
  dbnks[1] = 0;
  // dbanz is the index of the last field, not the number of fields: 1 stands for the two entries 0
  // and 1.
  dbanz = 1;
  // The record is one leading flag byte, 3 bytes of NAME and 1 of PREIS, 5 in all. The key segment
  // starts at position 2 to pass over the flag byte.
  ASSERT_TRUE(zopen(1, path("ware"), 0, "5|3\x7f" "2}3", 1, 512, 1, true, 1).ok());
  zclose(1);
  EXPECT_NE(slurp(path("ware.zol")).find("\r\n5D\r\n0N"), std::string::npos);
  std::string dbf = slurp(path("ware.dbf"));
  /* the header and the end-of-file byte of dBASE writers */
  ASSERT_EQ(dbf.size(), 32u * 2 + 33 + 1);
  EXPECT_EQ(dbf[0], 3);
  EXPECT_EQ(dbf.substr(4, 4), le32(0));
  // The header length is 32 bytes, 32 for each of the two fields and the 0D byte at offset 96: 97,
  // which is also where the first record starts.
  EXPECT_EQ(dbf[8], 97);
  EXPECT_EQ(dbf[10], 5);
  EXPECT_EQ(dbf.substr(32, 5), std::string("NAME\0", 5));
  EXPECT_EQ(dbf[32 + 11], 'C');
  EXPECT_EQ(dbf[32 + 16], 3);
  EXPECT_EQ(dbf[64 + 11], 'N');
  EXPECT_EQ(dbf[64 + 16], 1);
  EXPECT_EQ(dbf[96], 0x0D);
  EXPECT_EQ(dbf.back(), 0x1A);
  /* the block 1 of a dBASE index counts from record 0 */
  EXPECT_EQ(slurp(path("ware.i1")).substr(8, 4), le32(0));

  ASSERT_TRUE(zopen(1, path("ware"), 0, "", 1, 512, 1, false, 1).ok());
  ASSERT_TRUE(zwrite(1, "abc", " abc7").ok());
  std::string rec;
  ASSERT_TRUE(zread(1, 1, "abc", &rec).ok());
  EXPECT_EQ(rec, " abc7");
  zclose(1);
  dbf = slurp(path("ware.dbf"));
  EXPECT_EQ(dbf.substr(4, 4), le32(1));
  EXPECT_EQ(dbf.substr(97, 5), " abc7");
  // The record fills bytes 97 to 101, so the end-of-file byte must have moved from 97 to 102 and
  // nothing may follow it.
  EXPECT_EQ(dbf.substr(102), "\x1A");

  /* a field table that differs from the file's is refused; so is the
  ** wrong kind */
  dblaenge[0] = 4;
  Res r = zopen(1, path("ware"), 0, "", 1, 512, 1, false, 1);
  EXPECT_EQ(r.a, 1071);
  EXPECT_EQ(r.b, 918);
  r = zopen(1, path("ware"), 0, "", 1, 512, 1, false, 0);
  EXPECT_EQ(r.b, 920);  // the own data file "ware" does not exist
  // The field table is global to the process, so the count is put back for the tests that run
  // later.
  dbanz = 0;
}

// The first character is packed alone and the rest in pairs, each value plus 1, with a minus as
// 127. In "0123" 0 gives 1, 12 gives 13, and the last 3 is filled up to 30 and gives 31. Results
// from 90 on are raised by 5 more, so 89 gives 95 and 99 gives 105, and 90 to 94 never occur.
TEST_F(Format, PackedNumbers) {
  struct Case {
    const char* text;
    std::vector<int> bytes;
  } cases[] = {{"0123", {1, 13, 31}}, {"-0005", {127, 1, 6}}, {"089", {1, 95}}, {"099", {1, 105}}, {"5", {6}}};
  for (const Case& c : cases) {
    int n = static_cast<int>(std::strlen(c.text));
    char* p = __num_pack(c.text, n);
    std::vector<int> got;
    for (int i = 0; i < n / 2 + 1; ++i) got.push_back(static_cast<unsigned char>(p[i]));
    EXPECT_EQ(got, c.bytes) << c.text;
    std::string packed(p, static_cast<size_t>(n / 2 + 1));
    // Unpacking needs the length as well, since texts of 4 and of 5 characters both take 3 bytes.
    EXPECT_STREQ(__num_unpack(packed.data(), n), c.text);
    for (int b : got) EXPECT_TRUE(b < 90 || b > 94);
  }
}

TEST_F(Format, FailedCreateRemovesWhatItMade) {
  std::filesystem::create_directory(path("lager"));  // the data file cannot be made
  Res r = zopen(1, path("lager"), 0, kStruct96, 1);
  EXPECT_EQ(r.a, 1071);
  // 906 is the answer for a file that exists already; here creation must get further and fail at
  // the data file, after which the header and index must be gone.
  EXPECT_NE(r.b, 906);
  EXPECT_FALSE(std::filesystem::exists(path("lager.zol")));
  EXPECT_FALSE(std::filesystem::exists(path("lager.i1")));
  std::filesystem::remove(path("lager"));
  EXPECT_TRUE(zopen(1, path("lager"), 0, kStruct96, 1).ok());
}

/* In single-user mode the header is replaced as a whole (a new file renamed
** over the old one, so a crash leaves the old or the new header, never a
** torn one); in shared mode other programs hold it open and lock its first
** byte, so its counter is changed in place in the same file. */
TEST_F(Format, HeaderIsReplacedWholeInSingleUserModeAndChangedInPlaceWhenShared) {
  // A rename over the old header brings in another inode, while a change in place keeps it, so the
  // number tells the two ways apart.
  auto inode = [&]() {
    struct stat st {};
    EXPECT_EQ(stat(path("h.zol").c_str(), &st), 0);
    return st.st_ino;
  };
  auto counter_line = [&]() {
    std::string h = slurp(path("h.zol"));
    size_t at = h.find("\r\n96\r\n");
    // Skips the 6 characters of the match and takes the counter, its letter and the line end. Four
    // characters are enough only while the counter has one digit.
    return at == std::string::npos ? std::string() : h.substr(at + 6, 4);
  };
  ASSERT_TRUE(zopen(1, path("h"), 0, kStruct96, 1).ok());
  zclose(1);
  const std::string created = slurp(path("h.zol"));
  ino_t before = inode();
  ASSERT_TRUE(zopen(1, path("h"), 0, "", 1).ok());
  ASSERT_TRUE(zwrite(1, std::string(28, 'a'), std::string(96, 'a')).ok());
  EXPECT_EQ(counter_line(), "1N\r\n");
  EXPECT_NE(inode(), before);
  ASSERT_TRUE(zclose(1).ok());
  // Closing takes the counter from 1 back to 0, which makes the header equal to the newly created
  // one byte for byte, although a record was added.
  EXPECT_EQ(slurp(path("h.zol")), created);
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(files, 3);

  before = inode();
  ASSERT_TRUE(zopen(1, path("h"), 1, "", 1).ok());
  ASSERT_TRUE(zwrite(1, std::string(28, 'b'), std::string(96, 'b')).ok());
  EXPECT_EQ(counter_line(), "1N\r\n");
  EXPECT_EQ(inode(), before);
  ASSERT_TRUE(zclose(1).ok());
  EXPECT_EQ(inode(), before);
  EXPECT_EQ(slurp(path("h.zol")), created);
}

TEST_F(Format, CreateAndOpenRefusals) {
  std::string st = kStruct96, fl;
  auto create = [&](int n, const std::string& name, int nkeys, int bsize, const std::string& structure) {
    // The call takes a writable buffer, so it gets a copy and the caller's structure stays
    // constant.
    std::string s2 = structure;
    return call('C', n, 0, 0, nkeys, bsize, path(name).c_str(), s2.data(), fl.data(), 1, 0);
  };
  Res r = create(1, "x", 0, 512, st);
  // Both codes are joined into one number, 1041909 here, so that a failed comparison shows the two
  // together.
  EXPECT_EQ(r.a * 1000 + r.b, 1041 * 1000 + 909);
  r = create(1, "x", 1, 0, st);
  EXPECT_EQ(r.a * 1000 + r.b, 1041 * 1000 + 909);
  r = create(1, "x", 1, 512, "96|0\x7f" "1}28");
  EXPECT_EQ(r.a * 1000 + r.b, 1041 * 1000 + 909);
  r = create(1, "x", 1, 512, "96|28|10");  // a second key beyond K
  EXPECT_EQ(r.a * 1000 + r.b, 1041 * 1000 + 909);
  ASSERT_TRUE(create(1, "x", 1, 512, st).ok());
  zclose(1);
  r = create(1, "x", 1, 512, st);
  EXPECT_EQ(r.a * 1000 + r.b, 1071 * 1000 + 906);
  ASSERT_TRUE(zopen(1, path("x"), 0, "", 1).ok());
  r = zopen(1, path("x"), 0, "", 1);
  EXPECT_EQ(r.a * 1000 + r.b, 1071 * 1000 + 901);
  r = create(1, "y", 1, 512, st);
  // No file y exists, yet the answer is 901: that file number 1 is in use is what decides,
  // whatever the name.
  EXPECT_EQ(r.a * 1000 + r.b, 1071 * 1000 + 901);
}

TEST_F(Format, OpenDecisions) {
  Res r = zopen(1, path("none"), 0, "", 1, 512, 1, false);
  EXPECT_EQ(r.a * 1000 + r.b, 1071 * 1000 + 904);
  spit(path("only.i1"), "x");
  r = zopen(1, path("only"), 0, "", 1, 512, 1, false);
  // An index without its header is told apart from a file that is missing altogether, which gives
  // 904.
  EXPECT_EQ(r.a * 1000 + r.b, 1071 * 1000 + 915);
  ASSERT_TRUE(zopen(1, path("nodata"), 0, kStruct96, 1).ok());
  zclose(1);
  std::filesystem::remove(path("nodata"));
  r = zopen(1, path("nodata"), 0, "", 1);
  EXPECT_EQ(r.a * 1000 + r.b, 1071 * 1000 + 920);

  ASSERT_TRUE(zopen(1, path("h"), 0, kStruct96, 1).ok());
  zclose(1);
  std::string good = slurp(path("h.zol"));
  struct Case {
    std::string header;
    int b;
  } cases[] = {
      {"22\r\n", 908},
      {"1\r\n0\x7f" "1}28\r\n512\r\n96\r\n0N\r\n", 908},
      {"1\r\n28\x7f" "1}28\r\n2048\r\n96\r\n0N\r\n", 908},
      {"1\r\n28\x7f" "1}28\r\n512\r\n40000\r\n0N\r\n", 908},
      {"1\r\n28\x7f" "1}28\r\n512\r\n96\r\n", 908},
      {"1\r\n28\x7f" "1}28\r\n512\r\n96D\r\n0N\r\n", 916},
  };
  // Only the header changes; index and data stay intact, so each refusal comes from the header. A
  // refused open must also leave number 1 closed, or the next round would get 901.
  for (const Case& c : cases) {
    spit(path("h.zol"), c.header);
    r = zopen(1, path("h"), 0, "", 1);
    EXPECT_EQ(r.a * 1000 + r.b, 1071 * 1000 + c.b) << c.header;
  }
  spit(path("h.zol"), good);
  EXPECT_TRUE(zopen(1, path("h"), 0, "", 1).ok());
  /* LF alone is read as well */
  zclose(1);
  std::string lf;
  for (char ch : good) {
    if (ch != '\r') lf += ch;
  }
  spit(path("h.zol"), lf);
  EXPECT_TRUE(zopen(1, path("h"), 0, "", 1).ok());
}

TEST_F(Format, EntryArgumentsAndCache) {
  Res r = call('A', 0, 0, 0, 0, 0, "", nullptr, nullptr, 0, 0);
  EXPECT_EQ(r.a * 1000 + r.b, 1041 * 1000 + 919);
  r = call('A', 251, 0, 0, 0, 0, "", nullptr, nullptr, 0, 0);
  EXPECT_EQ(r.a * 1000 + r.b, 1041 * 1000 + 919);
  r = call('Z', 3, 50, 0, 0, 0, "", nullptr, nullptr, 0, 0);
  EXPECT_EQ(r.a * 1000 + r.b, 1041 * 1000 + 910);
  r = call('A', 3, 0, 0, 0, 0, "", nullptr, nullptr, 0, 0);
  EXPECT_EQ(r.a * 1000 + r.b, 1071 * 1000 + 902);
  ASSERT_TRUE(zopen(3, path("e"), 0, kStruct96, 1).ok());
  // File 3 is open by now, so 910 concerns the operation letter; a closed file answered 902 above.
  r = call('Q', 3, 0, 0, 0, 0, "", nullptr, nullptr, 0, 0);
  EXPECT_EQ(r.a * 1000 + r.b, 1041 * 1000 + 910);
  // These buffer counts, 0 included, are accepted while file 3 is open, and it must still report
  // one user afterwards. The last call returns to the fixture's 20.
  EXPECT_TRUE(zbuffers(500).ok());
  EXPECT_TRUE(zbuffers(0).ok());
  EXPECT_TRUE(zbuffers(20).ok());
  r = zusers(3);
  EXPECT_EQ(r.value, 1);
}
