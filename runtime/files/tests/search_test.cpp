/* Text search and export (operation 'H' and the SEARCH statement): hits of
** one text and of several terms, the column range, case, the maximum,
** deleted records, the output lines and the temporary output name. */
#include <sys/stat.h>

#include <filesystem>

#include "files/tests/program_fixture.h"

using namespace ztest;

namespace {

const std::string kSt = "24|4\x7f" "1}4";

std::string rec(const std::string& k, const std::string& text) {
  std::string r = k + text;
  r.resize(24, ' ');
  return r;
}

}  // namespace

class Search : public EngineTest {
 protected:
  void make(int share = 0) {
    ASSERT_TRUE(zopen(1, path("t"), share, kSt, 1).ok());
    for (const auto& [k, t] : std::vector<std::pair<std::string, std::string>>{
             {"0001", "ab Meier"}, {"0002", "cd M\x81ller"}, {"0003", "ab cd Huber"},
             {"0004", "xx M\x9aLLER"}, {"0005", "ab Schmidt"}, {"0006", "nothing"}}) {
      ASSERT_TRUE(zwrite(1, k, rec(k, t)).ok());
    }
    ASSERT_TRUE(zdel(1, "0006").ok());
  }
  /* One search; the hits' first keys in order ("" when count only). */
  std::string search(const std::string& text, int mode = 1, int sep = 0, int all = 0, int as_given = 1,
                     const std::string& range = "0;0", int max = 0, int* hits = nullptr, int count_only = 0) {
    std::string out = path("hits.txt"), t = text, rg = range;
    std::filesystem::remove(out);
    Res r = call('H', 1, sep, max, mode, all, out.c_str(), t.data(), rg.data(), as_given, count_only);
    EXPECT_TRUE(r.ok()) << r.a << "/" << r.b;
    if (hits) *hits = r.value;
    if (count_only) {
      EXPECT_FALSE(std::filesystem::exists(out));
      return "";
    }
    std::string lines = slurp(out), keys;
    for (size_t p = 0; p < lines.size();) {
      size_t nl = lines.find('\n', p);
      keys += lines.substr(p, 4) + " ";
      if (nl == std::string::npos) break;
      p = nl + 1;
    }
    return keys;
  }
};

TEST_F(Search, TextsTermsAndRanges) {
  make();
  struct {
    const char* what;
    std::string text;
    int mode, sep, all, as_given;
    std::string range;
    const char* keys;
  } cases[] = {
      {"one text", "ab", 1, 0, 0, 1, "0;0", "0001 0003 0005 "},
      {"records without it", "ab", 0, 0, 0, 1, "0;0", "0002 0004 "},
      {"both terms", "ab,cd", 1, ',', 1, 1, "0;0", "0003 "},
      {"either term", "ab,cd", 1, ',', 0, 1, "0;0", "0001 0002 0003 0005 "},
      {"case kept", "M\x9aLLER", 1, 0, 0, 1, "0;0", "0004 "},
      {"any case", "M\x9aLLER", 1, 0, 0, 0, "0;0", "0002 0004 "},
      {"columns 5..6", "ab", 1, 0, 0, 1, "5;6", "0001 0003 0005 "},
      {"columns 7..20", "ab", 1, 0, 0, 1, "7;20", ""},
      {"columns 8..9", "cd", 1, 0, 0, 1, "8;9", "0003 "},
      {"backwards range is the whole record", "cd", 1, 0, 0, 1, "5;3", "0002 0003 "},
      {"no range", "0004", 1, 0, 0, 1, "", "0004 "},
      /* the ends of int and beyond: held to the record, never overflowed */
      {"from the least int to 6", "ab", 1, 0, 0, 1, "-2147483648;6", "0001 0003 0005 "},
      {"from the least int to 0", "ab", 1, 0, 0, 1, "-2147483648;0", ""},
      {"from 5 to the greatest int", "ab", 1, 0, 0, 1, "5;2147483647", "0001 0003 0005 "},
      {"from 7 to beyond int", "Huber", 1, 0, 0, 1, "7;99999999999999999999", "0003 "},
      {"from below int", "ab", 1, 0, 0, 1, "-99999999999999999999;6", "0001 0003 0005 "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(search(c.text, c.mode, c.sep, c.all, c.as_given, c.range), c.keys) << c.what;

  /* the maximum stops at the third hit */
  int hits = 0;
  EXPECT_EQ(search("0", 1, 0, 0, 1, "0;0", 3, &hits), "0001 0002 0003 ");
  EXPECT_EQ(hits, 3);
  /* count only: no output file; the deleted record is no hit even in mode 0 */
  search("zzz", 0, 0, 0, 1, "0;0", 0, &hits, 1);
  EXPECT_EQ(hits, 5);
  /* lines: the record up to its end, "\n" unless bit 1 asks for none */
  search("Huber");
  EXPECT_EQ(slurp(path("hits.txt")), rec("0003", "ab cd Huber") + "\n");
  search("Huber", 3);
  EXPECT_EQ(slurp(path("hits.txt")), rec("0003", "ab cd Huber"));
  zclose(1);

  /* shared mode reads under chunk locks */
  ASSERT_TRUE(zopen(1, path("t"), 1, kSt, 1).ok());
  EXPECT_EQ(search("ab"), "0001 0003 0005 ");
}

TEST_F(Search, LiveRecordBeginningWithNulIsSearched) {
  make();
  zclose(1);
  std::string data = slurp(path("t"));
  data[2 * 24] = '\0'; /* record 0002 */
  spit(path("t"), data);
  ASSERT_TRUE(zopen(1, path("t"), 0, kSt, 1).ok());
  int hits = 0;
  search("M\x81ller", 1, 0, 0, 1, "0;0", 0, &hits);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(slurp(path("hits.txt")), "\n"); /* the line ends at the first NUL */
}

TEST_F(Search, DeletedDbaseRecordsAreSearched) {
  dbname[0] = const_cast<char*>("K");
  dbtyp[0] = 'C';
  dblaenge[0] = 4;
  dbname[1] = const_cast<char*>("T");
  dbtyp[1] = 'C';
  dblaenge[1] = 10;
  dbanz = 1;
  ASSERT_TRUE(zopen(1, path("d"), 0, "15|4\x7f" "2}4", 1, 512, 1, true, 1).ok());
  ASSERT_TRUE(zwrite(1, "0001", " 0001Apfel     ").ok());
  ASSERT_TRUE(zwrite(1, "0002", " 0002Birne     ").ok());
  ASSERT_TRUE(zdel(1, "0001").ok());
  int hits = 0;
  std::string out = path("d.txt"), t = "Apfel", rg = "0;0";
  Res r = call('H', 1, 0, 0, 1, 0, out.c_str(), t.data(), rg.data(), 1, 0);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value, 1);
  EXPECT_EQ(slurp(out), "*0001Apfel     \n");
  /* columns count without the deletion byte */
  rg = "1;4";
  t = "0002";
  r = call('H', 1, 0, 0, 1, 0, out.c_str(), t.data(), rg.data(), 1, 0);
  EXPECT_EQ(r.value, 1);
  /* a range to the greatest int: the deletion byte's shift does not overflow */
  rg = "1;2147483647";
  r = call('H', 1, 0, 0, 1, 0, out.c_str(), t.data(), rg.data(), 1, 0);
  EXPECT_EQ(r.value, 1);
  (void)hits;
}

class SearchStatement : public ProgramTest {};

TEST_F(SearchStatement, EmptyOutputNameGetsATemporaryFileOfItsOwn) {
  open_all();
  for (int i = 1; i <= 3; ++i) {
    kunde("10000" + std::to_string(i), "GR01", i == 2 ? "Zweiter" : "Kunde", "0000001");
    __dwr(1, 1);
    ASSERT_EQ(ok1, 0);
  }
  STRING out = __hinit(64);
  __zuwc(out, "   ");
  STRING text = __hinit(16), sep = __hinit(4);
  __zuwc(text, "kunde");
  __zuwc(sep, "");
  int hits = __dsearch(1, 1, text, 0L, 0, 0, out, sep, 0, 0, 0, 0);
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(hits, 2);
  std::string name(out->p, static_cast<size_t>(out->len));
  ASSERT_FALSE(name.empty());
  EXPECT_NE(std::filesystem::path(name).filename().string().rfind("tmp", 0), std::string::npos) << name;
  struct stat st {};
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(slurp(name).size(), 2u * 31);
  std::filesystem::remove(name);
  /* a named output file; the range of the statement's last two values */
  __zuwc(out, path("x.txt").c_str());
  __zuwc(text, "GR01");
  hits = __dsearch(1, 1, text, 0L, 1, 0, out, sep, 0, 1, 7, 10);
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(slurp(path("x.txt")).size(), 3u * 30);
  hits = __dsearch(1, 1, text, 0L, 1, 0, out, sep, 0, 0, 1, 6);
  EXPECT_EQ(hits, 0);

  /* counting only: no file is made for an empty name */
  const std::string tmp = path("tmpdir");
  std::filesystem::create_directory(tmp);
  const char* old = std::getenv("TMPDIR");
  std::string saved = old ? old : "";
  setenv("TMPDIR", tmp.c_str(), 1);
  __zuwc(out, "");
  __zuwc(text, "kunde");
  hits = __dsearch(1, 1, text, 0L, 0, 1, out, sep, 0, 0, 0, 0);
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(out->len, 0);
  EXPECT_TRUE(std::filesystem::is_empty(tmp));
  /* no temporary file can be made: the search fails with the reason and
  ** writes to no name of its own choosing */
  setenv("TMPDIR", path("missing").c_str(), 1);
  hits = __dsearch(1, 1, text, 0L, 0, 0, out, sep, 0, 0, 0, 0);
  if (old) setenv("TMPDIR", saved.c_str(), 1);
  else unsetenv("TMPDIR");
  EXPECT_EQ(ok1 * 1000 + ok2, (2000 + ENOENT) * 1000 + ENOENT);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(out->len, 0);
  EXPECT_FALSE(std::filesystem::exists("tmp.tmp"));
}
