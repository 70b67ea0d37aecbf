/*
** The macro library: chains, the upper-casing rule, damaged files, failed
** writes, the write lock and the directory record lock.
*/
#include "workbench/descriptions/macrofile.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "files/btree.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/tests/descfixture.h"

using namespace zdesc;
using dtest::DescTest;

namespace {

class MacroTest : public DescTest {
 protected:
  void SetUp() override {
    DescTest::SetUp();
    ASSERT_TRUE(macrolib_open(lib, dir).ok());
  }
  void TearDown() override {
    macrolib_close(lib);
    DescTest::TearDown();
  }
  std::string mcr() { return dtest::slurp(dir + "/zolmmlib.mcr"); }
  std::string record(long n) { return mcr().substr(static_cast<size_t>(n - 1) * 88, 88); }
  std::vector<std::string> read(const std::string& name) {
    std::vector<std::string> lines;
    MacroError err;
    EXPECT_EQ(macro_read(lib, name, &lines, &err), 0) << err.damage;
    for (std::string& l : lines) {
      while (!l.empty() && l.back() == ' ') l.pop_back();
    }
    return lines;
  }
  void write(const std::string& name, const std::vector<std::string>& lines) {
    MacroError err;
    ASSERT_EQ(macro_write(lib, name, lines, &err), 0) << err.text << " " << err.damage;
  }
  long first(const std::string& name) {
    MacroEntry e;
    return macro_lookup(lib, name, &e).ok() ? e.first : -1;
  }
  static std::vector<std::string> numbered(int n, const std::string& stem = "PRINT ") {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back(stem + std::to_string(i));
    return v;
  }
  /* The check at a run's start, made to map the file whatever its size (as
  ** it maps a large one); the library it keeps open goes to *kept. */
  int checked_through_map(MacroLibrary* kept, std::string* damage) {
    const int64_t map_minimum = win::map_minimum_bytes;
    win::map_minimum_bytes = 0;
    Status st;
    std::vector<MacroEntry> entries;
    const int checked = macrolib_check(dir, MacroOptions{30, 31}, damage, &st, &entries, kept);
    win::map_minimum_bytes = map_minimum;
    return checked;
  }
  MacroLibrary lib;
};

std::string line80(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

/* The other program of hold_write_lock() holds its lock until let_go(). */
int g_go = -1;
void let_go() {
  if (g_go >= 0) close(g_go);
  g_go = -1;
}

/* Another program that takes the library's write lock with handles of its
** own, says so on the pipe ('L') and holds the lock until it is let go (a
** state of this test, not a time). */
pid_t hold_write_lock(const std::string& dir, int pipe_out) {
  int go[2];
  if (pipe(go) != 0) return -1;
  pid_t child = fork();
  if (child != 0) {
    close(go[0]);
    g_go = go[1];
    return child;
  }
  close(go[1]);
  const LibraryDef& d = *library_def(kZOLMMLOK);
  Status st = lib_open(31, d, dir);
  std::string rec = clear_record(d);
  rec[0] = '1';
  if (st.ok()) st = lib_read_locked(31, 1, key_of(d, rec, 1), nullptr);
  char c = st.ok() ? 'L' : 'F';
  if (::write(pipe_out, &c, 1) != 1) _exit(2);
  (void)!::read(go[0], &c, 1);
  _exit(0);
}

}  // namespace

/* The record numbers of the text file: eight digits or eight blanks, and
** nothing else, whichever byte breaks the rule (those just beside the digits
** and the blank in code order too). */
TEST(MacroNumbers, EightDigitsOrEightBlanks) {
  const struct {
    const char* text;
    long number;
  } faelle[] = {{"00001234", 1234},  {"99999999", 99999999}, {"00000000", 0},   {"        ", 0},
                {" 0001234", -1},    {"0000123 ", -1},       {"0000:234", -1},  {"0000/234", -1},
                {"\x1a" "0001234", -1}, {"\x1f" "0001234", -1},    {"0000\xb0" "234", -1}, {"\xf9\xf9\xf9\xf9\xf9\xf9\xf9\xf9", -1},
                {"0000\x00" "234", -1}, {"       !", -1},        {"1       ", -1}, {"12345678", 12345678}};
  for (const auto& f : faelle) {
    char satz[8];
    std::memcpy(satz, f.text, 8);
    EXPECT_EQ(number8(satz), f.number) << f.text;
  }
}

TEST_F(MacroTest, NewMacroTakesRecordsFromTheFreeCounter) {
  EXPECT_EQ(mcr(), "");
  write("KUNDE.LESEN", {"READ KUNDEN,0", "PRINT NAME$", "RETURN"});
  EXPECT_EQ(record(1), "ZOLM100000005" + std::string(75, ' '));
  EXPECT_EQ(first("KUNDE.LESEN"), 2);
  EXPECT_EQ(record(2), "00000003" + line80("READ KUNDEN,0"));
  EXPECT_EQ(record(3), "00000004" + line80("PRINT NAME$"));
  EXPECT_EQ(record(4), "00000000" + line80("RETURN"));
  EXPECT_EQ(mcr().size(), 4u * 88);
}

/* A macro is written again into fresh records; the old chain stays whole
** until the directory names the new one. */
TEST_F(MacroTest, RewriteTakesFreshRecordsAndKeepsTheOldChain) {
  write("M", numbered(5));
  std::string old_chain = mcr().substr(88, 5 * 88);
  write("M", numbered(3, "REM "));
  EXPECT_EQ(first("M"), 7);
  EXPECT_EQ(record(1).substr(0, 13), "ZOLM100000010");
  EXPECT_EQ(mcr().substr(88, 5 * 88), old_chain);
  EXPECT_EQ(record(9).substr(0, 8), "00000000");
  EXPECT_EQ(read("M"), numbered(3, "REM "));
  write("M", numbered(6));
  EXPECT_EQ(first("M"), 10);
  EXPECT_EQ(record(1).substr(5, 8), "00000016");
  EXPECT_EQ(read("M"), numbered(6));
}

/* The macros given to a stream, each with its marks; 0, or the flag of the
** first macro refused. A stream writes a library nobody sees yet: the
** fixture's library is told so. */
namespace {

struct Gestreamt {
  std::string name;
  std::vector<std::string_view> lines;
  char mark1 = ' ', mark2 = ' ';
};
int streamen(MacroLibrary& lib, const std::vector<Gestreamt>& macros, MacroError* err) {
  lib.options.sync_each_write = false;
  MacroStream s;
  if (macro_stream_begin(lib, &s, false, err) != 0) return 1;
  int flag = 0;
  for (const Gestreamt& m : macros) {
    if (flag == 0) flag = macro_stream_write(s, m.name, m.lines, m.mark1, m.mark2, err);
  }
  MacroError ende;
  if (macro_stream_end(s, &ende) != 0 && flag == 0) {
    *err = ende;
    flag = 1;
  }
  return flag;
}

}  // namespace

/* Many macros through one stream: the texts lie one after the other behind
** the records in use, as single writes would lay them, each directory
** record names its chain and carries its marks; a macro that cannot be
** stored writes nothing of itself. */
TEST_F(MacroTest, ManyMacrosInOneStream) {
  write("ALT", {"EINS"});
  const std::vector<std::string> a = numbered(3), b = {"WHILE X < 3 DO", "ENDDO"};
  const std::vector<std::string_view> va(a.begin(), a.end()), vb(b.begin(), b.end());
  MacroError err;
  ASSERT_EQ(streamen(lib, {{"A", va, '*', ' '}, {"LEER", {}}, {"B", vb, ' ', 'J'}}, &err), 0) << err.damage;
  EXPECT_EQ(first("A"), 3);
  EXPECT_EQ(first("LEER"), 0);
  EXPECT_EQ(first("B"), 6);
  EXPECT_EQ(record(1).substr(0, 13), "ZOLM100000008");
  EXPECT_EQ(record(5), "00000000" + line80("PRINT 3"));
  EXPECT_EQ(record(6), "00000007" + line80("WHILE X < 3 DO"));
  EXPECT_EQ(read("A"), a);
  EXPECT_EQ(read("B"), b);
  EXPECT_EQ(read("ALT"), std::vector<std::string>{"EINS"});
  MacroEntry e;
  ASSERT_TRUE(macro_lookup(lib, "B", &e).ok());
  EXPECT_EQ(e.mark2, 'J');
  ASSERT_TRUE(macro_lookup(lib, "A", &e).ok());
  EXPECT_EQ(e.mark1, '*');

  const std::string before = mcr();
  const std::string zu_lang(81, 'X');
  EXPECT_EQ(streamen(lib, {{"D", {zu_lang}}}, &err), 1);
  EXPECT_EQ(first("D"), -1);
  EXPECT_EQ(mcr(), before);
}

/* Lines of every length from 0 to 80 are stored whole, blank-filled to 80
** characters, each over the blanks and never past its end, by a stream and
** by a single write alike. */
TEST_F(MacroTest, LinesOfEveryLengthAreStoredWholeAndBlankFilled) {
  std::vector<std::string> lines;
  for (size_t n = 0; n <= 80; ++n) {
    std::string l;
    for (size_t i = 0; i < n; ++i) l += static_cast<char>('A' + (n + i) % 26);
    lines.push_back(l);
  }
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  MacroError err;
  ASSERT_EQ(streamen(lib, {{"S", views}}, &err), 0) << err.damage;
  const long s = first("S");
  lib.options.sync_each_write = true;
  ASSERT_EQ(macro_write(lib, "W", lines, &err, false), 0) << err.damage;
  const long w = first("W");
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string want = line80(lines[k]);
    EXPECT_EQ(record(s + static_cast<long>(k)).substr(8), want) << "stream, length " << k;
    EXPECT_EQ(record(w + static_cast<long>(k)).substr(8), want) << "write, length " << k;
  }
  EXPECT_EQ(read("S"), lines);
  EXPECT_EQ(read("W"), lines);
}

/* A stream of many long macros is written buffer by buffer: the chains run
** on across the buffers' ends, each directory record names where its text
** begins, and the header names the record behind the last. */
TEST_F(MacroTest, ManyLongMacrosAcrossTheStreamBuffer) {
  std::vector<std::vector<std::string>> texts;
  for (int m = 0; m < 9; ++m) texts.push_back(numbered(m == 4 ? 0 : 1000, "REM " + std::to_string(m) + " "));
  std::vector<Gestreamt> all;
  for (int m = 0; m < 9; ++m) {
    const auto& t = texts[static_cast<size_t>(m)];
    all.push_back({"M" + std::to_string(m), std::vector<std::string_view>(t.begin(), t.end())});
  }
  MacroError err;
  ASSERT_EQ(streamen(lib, all, &err), 0) << err.damage;
  long next = 2;
  for (int m = 0; m < 9; ++m) {
    const std::string name = "M" + std::to_string(m);
    if (m == 4) {
      EXPECT_EQ(first(name), 0);
      EXPECT_TRUE(read(name).empty());
      continue;
    }
    EXPECT_EQ(first(name), next) << name;
    EXPECT_EQ(read(name), texts[static_cast<size_t>(m)]) << name;
    next += 1000;
  }
  char header[16];
  std::snprintf(header, sizeof header, "ZOLM1%08ld", next);
  EXPECT_EQ(record(1).substr(0, 13), header);
  EXPECT_EQ(mcr().size(), static_cast<size_t>(next - 1) * 88);
}

/* A stream into a new library that nobody sees (as a load writes it: for
** this program alone, its directory records appended in runs): every macro
** is there, and an index write that fails on the way fails the stream,
** which names a macro it was given and whose directory record is missing. */
TEST_F(MacroTest, StreamIntoANewLibraryNamesTheDirectoryRecordThatFailed) {
  const std::vector<std::string> text = {"PRINT 1"};
  const std::vector<std::string_view> lines(text.begin(), text.end());
  std::vector<Gestreamt> all;
  for (int m = 0; m < 1500; ++m) {
    char name[16];
    std::snprintf(name, sizeof name, "PROG.M%05d", m);
    all.push_back({name, lines});
  }
  for (int fail_at : {0, 4, 8, 12}) {
    SCOPED_TRACE(fail_at);
    const std::string folder = dir + "/neu" + std::to_string(fail_at);
    ASSERT_EQ(win::make_directory(folder), 0);
    MacroOptions mo; /* file numbers of its own beside the fixture's library */
    mo.dir_file = 180;
    mo.lock_file = 181;
    mo.share = 0;
    mo.sync_each_write = false;
    MacroLibrary neu;
    const int puffer = puffer_fl;
    puffer_fl = 0;
    zt::bt_unseen_files = 1;
    ASSERT_TRUE(macrolib_open(neu, folder, mo).ok());
    zt::bt_fail_writes_after = fail_at;
    MacroError err;
    const int flag = streamen(neu, all, &err);
    zt::bt_fail_writes_after = 0;
    if (fail_at == 0) {
      EXPECT_EQ(flag, 0) << err.damage;
      for (const Gestreamt& m : all) {
        MacroEntry e;
        EXPECT_TRUE(macro_lookup(neu, m.name, &e).ok()) << m.name;
      }
    } else {
      EXPECT_EQ(flag, 1);
      const std::string stem = "the directory record of ";
      const size_t at = err.damage.find(stem);
      ASSERT_NE(at, std::string::npos) << err.damage << " / " << err.text;
      const std::string named = err.damage.substr(at + stem.size(), 11);
      EXPECT_EQ(named.substr(0, 6), "PROG.M") << err.damage;
      EXPECT_NE(err.damage.find(" cannot be written"), std::string::npos) << err.damage;
    }
    macrolib_close(neu);
    zt::bt_unseen_files = 0;
    puffer_fl = puffer;
  }
}

TEST_F(MacroTest, MacroWithoutLines) {
  write("LEER", {});
  EXPECT_EQ(first("LEER"), 0);
  EXPECT_TRUE(read("LEER").empty());
  /* the editor gets one line of blanks and writes it back as one record */
  LineTable t;
  MacroError err;
  ASSERT_EQ(macro_lesen(lib, "LEER", &t, &err), 0);
  EXPECT_EQ(t.count, 1);
  EXPECT_EQ(t.next[0], 1);
  EXPECT_EQ(t.next[1], 0);
  EXPECT_EQ(t.line[1], std::string(80, ' '));
  ASSERT_EQ(macro_schreiben(lib, "LEER", t, &err), 0);
  macrolib_release(lib);
  EXPECT_EQ(first("LEER"), 2);
  EXPECT_EQ(record(2), "00000000" + std::string(80, ' '));
  /* a macro nobody wrote reads the same way */
  ASSERT_EQ(macro_lesen(lib, "NEU", &t, &err), 0);
  EXPECT_EQ(t.count, 1);
  macrolib_release(lib);
}

TEST_F(MacroTest, LineTableFollowsItsLinks) {
  LineTable t;
  t.count = 3;
  t.line[5] = "ZWEI";
  t.line[2] = "EINS";
  t.line[9] = "DREI";
  t.next[0] = 2;
  t.next[2] = 5;
  t.next[5] = 9;
  t.next[9] = 0;
  MacroError err;
  ASSERT_EQ(macro_schreiben(lib, "T", t, &err), 0);
  EXPECT_EQ(read("T"), (std::vector<std::string>{"EINS", "ZWEI", "DREI"}));
  LineTable back;
  ASSERT_EQ(macro_lesen(lib, "T", &back, &err), 0);
  macrolib_release(lib);
  EXPECT_EQ(back.count, 3);
  EXPECT_EQ(back.line[3], line80("DREI"));
  EXPECT_EQ(back.prev[3], 2);
}

TEST(MacroUpperCase, StatementsUpperLiteralsCommentsAndJavaAsTyped) {
  struct Case {
    std::vector<std::string> in, out;
  } cases[] = {
      {{"print \"Hallo Welt\" /* Gruss an Alle"}, {"PRINT \"Hallo Welt\" /* Gruss an Alle"}},
      {{"a$=\"offen bis zum Ende"}, {"A$=\"offen bis zum Ende"}},
      {{"x$=\"a\"+b$+\"c\" rem"}, {"X$=\"a\"+B$+\"c\" REM"}},
      {{"m\x84rz=\x81"
        "ber /* \x84"},
       {"M\x8eRZ=\x9a"
        "BER /* \x84"}},
      {{"#java ", "int x = 1;", "#endjava ", "print x"}, {"#JAVA ", "int x = 1;", "#ENDJAVA ", "PRINT X"}},
      {{"#java String s; // text", "s = \"x\";", "#endjava", "y"},
       {"#JAVA String s; // text", "s = \"x\";", "#ENDJAVA", "Y"}},
      {{" #java", "int x"}, {" #JAVA", "INT X"}},
      {{"rem \"/*\" keine", "z"}, {"REM \"/*\" keine", "Z"}},
  };
  for (const Case& c : cases) {
    int java = 0;
    for (size_t i = 0; i < c.in.size(); ++i) EXPECT_EQ(stored_text(c.in[i], &java), line80(c.out[i])) << c.in[i];
  }
  /* the rule gives the same when applied to what it stored */
  int j1 = 0, j2 = 0;
  for (const char* l : {"#java ", "a b \"c\"", "#endjava ", "d /* e"}) {
    std::string once = stored_text(l, &j1);
    EXPECT_EQ(stored_text(once, &j2), once);
  }
}

TEST_F(MacroTest, LongMacrosAreReadCutButNeverSavedCut) {
  /* 1200 lines: written by the layer below the editor's limit, as an older
  ** library may hold them */
  std::string text = "ZOLM100001202" + std::string(75, ' ');
  for (int i = 2; i <= 1201; ++i) {
    char next[9];
    std::snprintf(next, sizeof next, "%08d", i == 1201 ? 0 : i + 1);
    text += next + line80("REM " + std::to_string(i - 1));
  }
  dtest::spit(dir + "/zolmmlib.mcr", text);
  MacroError err;
  ASSERT_TRUE(lib_write(kZOLMMLIB, "LANG" + std::string(28, ' ') + "00000002  ").ok());
  std::vector<std::string> lines;
  ASSERT_EQ(macro_read(lib, "LANG", &lines, &err), 0);
  EXPECT_EQ(lines.size(), 1200u);
  bool cut = false;
  ASSERT_EQ(macro_read(lib, "LANG", &lines, &err, 1000, &cut), 0);
  EXPECT_EQ(lines.size(), 1000u);
  EXPECT_TRUE(cut);
  LineTable t;
  ASSERT_EQ(macro_lesen(lib, "LANG", &t, &err), 0);
  EXPECT_EQ(t.count, 1000);
  EXPECT_TRUE(t.cut);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("mehr als 1000 Zeilen"), std::string::npos);
  EXPECT_EQ(macro_schreiben(lib, "LANG", t, &err), 1);
  macrolib_release(lib);
  EXPECT_EQ(err.op, "REFUSED");
  EXPECT_EQ(dtest::slurp(dir + "/zolmmlib.mcr"), text);
  EXPECT_EQ(first("LANG"), 2);
  /* nor does the writer take more than the editor holds */
  EXPECT_EQ(macro_write(lib, "LANG", numbered(1001), &err), 1);
  EXPECT_EQ(macro_write(lib, "LANG", {std::string(81, 'X')}, &err), 1);
  EXPECT_EQ(dtest::slurp(dir + "/zolmmlib.mcr"), text);
}

/* Damaged chains of macro "A" (records 2, 3, 4): the record whose next
** number is replaced, the number put in, and what the damage text names. */
struct DamagedChain {
  const char* what;
  long record;
  const char* next;
  const char* damage;
};
constexpr DamagedChain kDamagedChains[] = {
    {"cycle", 4, "00000002", "circle"},  {"past the end", 3, "00000009", "past the end"},
    {"header", 2, "00000001", "header"}, {"not digits", 3, "0000x004", "not 8 digits"},
    {"self", 3, "00000003", "circle"},
};

/* Damaged chains are reported as read errors, never followed for ever. */
TEST_F(MacroTest, DamagedChainIsAReadError) {
  write("A", {"EINS", "ZWEI", "DREI"}); /* records 2, 3, 4 */
  const std::string good = mcr();
  for (const DamagedChain& c : kDamagedChains) {
    std::string bad = good;
    bad.replace(static_cast<size_t>(c.record - 1) * 88, 8, c.next);
    dtest::spit(dir + "/zolmmlib.mcr", bad);
    std::vector<std::string> lines;
    MacroError err;
    EXPECT_EQ(macro_read(lib, "A", &lines, &err), -1) << c.what;
    EXPECT_EQ(err.op, "GET") << c.what;
    EXPECT_EQ(err.text, "Fehler 5 bei GET " + dir + "/zolmmlib.mcr") << c.what;
    EXPECT_NE(err.damage.find(c.damage), std::string::npos) << c.what << ": " << err.damage;
    LineTable t;
    shown.clear();
    EXPECT_EQ(macro_lesen(lib, "A", &t, &err), 1) << c.what;
    macrolib_release(lib);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], err.text);
  }
  /* blanks read as the end of the chain */
  std::string blank = good;
  blank.replace(88 * 2, 8, "        ");
  dtest::spit(dir + "/zolmmlib.mcr", blank);
  EXPECT_EQ(read("A"), (std::vector<std::string>{"EINS", "ZWEI"}));
}

/* Only an empty text file gets a new header; a damaged header is reported
** and the file left as it is. */
TEST_F(MacroTest, DamagedHeaderIsNeverReplaced) {
  write("A", {"EINS"});
  std::string damaged = mcr();
  damaged.replace(0, 5, "XXXXX");
  dtest::spit(dir + "/zolmmlib.mcr", damaged);
  MacroError err;
  EXPECT_EQ(macro_write(lib, "B", {"ZWEI"}, &err), 1);
  EXPECT_EQ(err.op, "GET");
  EXPECT_EQ(mcr(), damaged);
  EXPECT_EQ(first("B"), -1);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "Fehler 5 bei GET " + dir + "/zolmmlib.mcr");
}

/* The text file made ready for a program with a file table of its own: an
** empty file gets its header, a header is left alone, a damaged record 1
** is named in the box of a damaged library (with its repair) and keeps its
** bytes, a missing file is made. */
TEST_F(MacroTest, TextFilePreparedWithoutASecondHeaderWriter) {
  const std::string header = "ZOLM100000002" + std::string(75, ' ');
  MacroError err;
  ASSERT_EQ(mcr(), "") << "a new library has an empty text file";
  EXPECT_EQ(macro_text_prepare(dir, {}, &err), 0) << err.damage;
  EXPECT_EQ(mcr(), header);
  write("A", {"EINS", "ZWEI"});
  const std::string mit_text = mcr();
  EXPECT_EQ(macro_text_prepare(dir, {}, &err), 0) << err.damage;
  EXPECT_EQ(mcr(), mit_text) << "a header is never written again";
  EXPECT_EQ(read("A"), (std::vector<std::string>{"EINS", "ZWEI"}));
  std::string beschaedigt = mit_text;
  beschaedigt.replace(0, 5, "ZOLMX");
  dtest::spit(dir + "/zolmmlib.mcr", beschaedigt);
  shown.clear();
  EXPECT_EQ(macro_text_prepare(dir, {}, &err), 1);
  EXPECT_EQ(err.op, "DAMAGED");
  EXPECT_EQ(mcr(), beschaedigt);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().rfind("Die Bibliothek;" + dir + "/zolmmlib;ist defekt: ihr Macro-Text zolmmlib.mcr hat keinen", 0),
            0u)
      << shown.back();
  EXPECT_NE(shown.back().find(";zolmtree-check --repair " + dir + "/zolmmlib"), std::string::npos) << shown.back();
  const std::string anderer = dir + "/neu";
  std::filesystem::create_directories(anderer);
  EXPECT_EQ(macro_text_prepare(anderer, {}, &err), 0);
  EXPECT_EQ(dtest::slurp(anderer + "/zolmmlib.mcr"), header);
}

/* A failed PUT leaves the directory naming the old chain, which reads whole. */
TEST_F(MacroTest, FailedWriteLeavesTheOldTextWhole) {
  write("M", numbered(3));
  write("N", {"X"});
  const std::string before = mcr();
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = before.size() + 88; /* room for one record only */
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  MacroError err;
  int flag = macro_write(lib, "M", numbered(4, "NEU "), &err);
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(err.op, "PUT");
  EXPECT_EQ(err.text.rfind("Fehler ", 0), 0u);
  EXPECT_NE(err.text.find(" bei PUT " + dir + "/zolmmlib.mcr"), std::string::npos) << err.text;
  EXPECT_EQ(first("M"), 2);
  EXPECT_EQ(read("M"), numbered(3));
  EXPECT_EQ(mcr().substr(0, 88), before.substr(0, 88));
  /* the next write takes the records behind whatever the failed one left */
  write("M", numbered(2, "DANACH "));
  EXPECT_EQ(read("M"), numbered(2, "DANACH "));
  EXPECT_EQ(read("N"), (std::vector<std::string>{"X"}));
}

/* A PUT that the disk takes only in part (room for a record and a half)
** leaves the text file as long as it was: no piece of a record behind the
** last one, which would make the library read as cut short. */
TEST_F(MacroTest, AWriteCutShortLeavesNoPieceOfARecord) {
  write("M", numbered(3));
  const std::string before = mcr();
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = before.size() + 88 + 40;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  MacroError err;
  const int flag = macro_write(lib, "M", numbered(4, "NEU "), &err);
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(err.op, "PUT");
  EXPECT_EQ(mcr(), before);
  EXPECT_EQ(read("M"), numbered(3));
}

/* A macro another workstation edits is not written: the writer is told
** at once that it is locked, and nothing of its text reaches the file. */
TEST_F(MacroTest, AMacroAnotherWorkstationEditsIsNotWritten) {
  write("M", numbered(2));
  MacroLibrary other;
  MacroOptions o;
  o.dir_file = 20;
  o.lock_file = 21;
  ASSERT_TRUE(macrolib_open(other, dir, o).ok());
  LineTable t;
  MacroError err;
  ASSERT_EQ(macro_lesen(other, "M", &t, &err), 0); /* another workstation edits M */
  const std::string before = mcr();
  shown.clear();
  EXPECT_EQ(macro_write(lib, "M", numbered(5, "NEU "), &err), 1);
  EXPECT_EQ(err.op, "LOCKED");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Der Macro ist gesperrt");
  EXPECT_EQ(mcr(), before);
  /* nor deleted, nor renamed */
  shown.clear();
  EXPECT_EQ(macro_delete(lib, "M", &err), 1);
  EXPECT_EQ(macro_rename(lib, "M", "M2", &err), 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"Der Macro ist gesperrt", "Der Macro ist gesperrt"}));
  EXPECT_EQ(first("M2"), -1);
  set_lock_wait(0);
  /* and reading it for editing meanwhile fails at once */
  shown.clear();
  EXPECT_EQ(macro_lesen(lib, "M", &t, &err), 1);
  EXPECT_EQ(err.op, "LOCKED");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Der Macro ist gesperrt");
  EXPECT_EQ(pauses, 0);
  macrolib_release(other);
  macrolib_close(other);
  EXPECT_EQ(read("M"), numbered(2));
  set_lock_wait(10000);
  write("M", numbered(5, "NEU "));
  EXPECT_EQ(read("M"), numbered(5, "NEU "));
}

TEST_F(MacroTest, DeleteAndMarks) {
  write("A", {"EINS"});
  write("B", {"ZWEI"});
  MacroError err;
  ASSERT_EQ(macro_set_marks(lib, "A", '*', ' ', &err), 0);
  write("A", {"NEU"}); /* the writer keeps the marks */
  MacroEntry e;
  ASSERT_TRUE(macro_lookup(lib, "A", &e).ok());
  EXPECT_EQ(e.mark1, '*');
  EXPECT_EQ(e.mark2, ' ');
  ASSERT_EQ(macro_delete(lib, "A", &err), 0);
  EXPECT_EQ(first("A"), -1);
  EXPECT_EQ(macro_delete(lib, "A", &err), 1);
  std::vector<MacroEntry> all;
  ASSERT_TRUE(macro_list(lib, &all).ok());
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].name, "B");
}

/* A rename keeps the text chain and the marks under the new name; a taken
** new name or a missing macro changes nothing. */
TEST_F(MacroTest, RenameKeepsChainAndMarks) {
  write("A", {"EINS"});
  write("B", {"ZWEI"});
  MacroError err;
  ASSERT_EQ(macro_set_marks(lib, "A", '*', 'U', &err), 0);
  const long chain = first("A");
  EXPECT_EQ(macro_rename(lib, "A", "B", &err), 1);
  EXPECT_EQ(err.op, "EXISTS");
  EXPECT_EQ(err.text, "Der Macro B existiert bereits");
  EXPECT_EQ(first("A"), chain);
  EXPECT_EQ(macro_rename(lib, "X", "Y", &err), 1);
  EXPECT_EQ(err.code, 1051);
  ASSERT_EQ(macro_rename(lib, "A", "A.NEU", &err), 0);
  EXPECT_EQ(first("A"), -1);
  EXPECT_EQ(first("A.NEU"), chain);
  MacroEntry e;
  ASSERT_TRUE(macro_lookup(lib, "A.NEU", &e).ok());
  EXPECT_EQ(e.mark1, '*');
  EXPECT_EQ(e.mark2, 'U');
  std::vector<std::string> lines;
  ASSERT_EQ(macro_read(lib, "A.NEU", &lines, &err), 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 4), "EINS");
}

/* The write lock: a writer waits while another program holds it, and the
** question after a lock that stays held lets the user give up or go on. */
TEST_F(MacroTest, WriterWaitsForTheLockOfAnotherProgram) {
  write("A", {"EINS"}); /* the lock record exists */
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = hold_write_lock(dir, ready[1]);
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'L');
  on_pause = let_go; /* the writer waits: now the other program lets go */
  write("B", {"ZWEI"});
  EXPECT_GT(pauses, 0);
  let_go();
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(read("B"), (std::vector<std::string>{"ZWEI"}));

  /* held for longer than the wait: the user is asked, "N" gives up; the
  ** other program lets go once "J" is answered */
  zdesc::hooks.question = [](const char* t) {
    asked.push_back(win::oem_to_utf8(t));
    if (answer == 'J') let_go();
    return answer;
  };
  pid_t child2 = hold_write_lock(dir, ready[1]);
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  set_lock_wait(100);
  MacroError err;
  EXPECT_EQ(macro_write(lib, "C", {"DREI"}, &err), 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].rfind("Fehler 1901 ", 0), 0u) << asked[0];
  EXPECT_NE(asked[0].find(" bei READ zolmmlok.;Macro kann nicht geschrieben werden.;Erneut versuchen ? "),
            std::string::npos)
      << asked[0];
  EXPECT_EQ(first("C"), -1);
  /* "J" tries again until the lock is free */
  answer = 'J';
  asked.clear();
  write("C", {"DREI"});
  EXPECT_FALSE(asked.empty());
  EXPECT_EQ(read("C"), (std::vector<std::string>{"DREI"}));
  let_go();
  waitpid(child2, &status, 0);
  close(ready[0]);
  close(ready[1]);
}

/* ================================================================ reorganisation */

namespace {

int g_stop_at = 0; /* the step at which the reorganising child stops */

void stop_here(int step) {
  if (step == g_stop_at) _exit(7);
}

/* A library with unreachable records: macros rewritten shorter, one
** deleted, one without text, marks on one. */
struct Fixture {
  std::map<std::string, std::vector<std::string>> texts;
  long lines = 0; /* lines of all macros as the reorganisation lays them */
};

Fixture unreachable_records(MacroLibrary& lib) {
  Fixture f;
  auto put = [&](const std::string& name, const std::vector<std::string>& lines) {
    MacroError err;
    ASSERT_EQ(macro_write(lib, name, lines, &err, false), 0) << err.damage;
    f.texts[name] = lines;
  };
  for (int i = 0; i < 12; ++i) {
    std::vector<std::string> v;
    for (int k = 0; k <= i % 5; ++k) v.push_back("REM " + std::to_string(i) + "/" + std::to_string(k));
    put("M" + std::to_string(10 + i), v);
  }
  put("M12", {"REM kurz", "\"Literal\" bleibt"});
  put("M13", std::vector<std::string>(40, "PRINT \"lang\""));
  put("M13", {"PRINT 1"});
  put("WEG", {"EINS", "ZWEI"});
  MacroError err;
  EXPECT_EQ(macro_delete(lib, "WEG", &err), 0);
  f.texts.erase("WEG");
  put("LEER", {});
  EXPECT_EQ(macro_set_marks(lib, "M15", '*', 'J', &err), 0);
  for (auto& [name, v] : f.texts) {
    if (v.empty()) v.push_back(""); /* a macro without text becomes one blank line */
    f.lines += static_cast<long>(v.size());
  }
  return f;
}

/* Every macro of the library reads back as the fixture holds it. */
void expect_texts(const std::string& dir, const Fixture& f) {
  MacroLibrary lib;
  ASSERT_TRUE(macrolib_open(lib, dir).ok());
  std::vector<MacroEntry> entries;
  ASSERT_TRUE(macro_list(lib, &entries).ok());
  EXPECT_EQ(entries.size(), f.texts.size());
  for (const auto& [name, want] : f.texts) {
    std::vector<std::string> lines;
    MacroError err;
    EXPECT_EQ(macro_read(lib, name, &lines, &err), 0) << name << ": " << err.damage;
    for (std::string& l : lines) {
      while (!l.empty() && l.back() == ' ') l.pop_back();
    }
    if (lines.empty()) lines.push_back("");
    EXPECT_EQ(lines, want) << name;
  }
  MacroEntry e;
  ASSERT_TRUE(macro_lookup(lib, "M15", &e).ok());
  EXPECT_EQ(e.mark1, '*');
  EXPECT_EQ(e.mark2, 'J');
  macrolib_close(lib);
  std::string damage;
  Status st;
  EXPECT_EQ(macrolib_check(dir, MacroOptions{}, &damage, &st), 0) << damage;
}

}  // namespace

/* The reorganisation lays every reachable line in consecutive records: the
** free counter is 2 plus the lines of all macros, every macro reads back
** as it was with its marks, the old file is kept as the back-up and no new
** file or plan is left. */
TEST_F(MacroTest, ReorganisationDropsUnreachableRecords) {
  const Fixture f = unreachable_records(lib);
  const size_t before = mcr().size();
  macrolib_close(lib);
  std::vector<std::string> shown_names;
  MacroError err;
  ASSERT_EQ(macro_reorganise(dir, MacroOptions{}, &err, [&](const std::string& n) { shown_names.push_back(n); }), 0)
      << err.text << " " << err.damage;
  EXPECT_EQ(record(1).substr(0, 13), "ZOLM1" + std::string(8 - std::to_string(2 + f.lines).size(), '0') +
                                         std::to_string(2 + f.lines));
  EXPECT_EQ(mcr().size(), static_cast<size_t>(1 + f.lines) * 88);
  EXPECT_EQ(dtest::slurp(dir + "/zolmmlib.bak").size(), before);
  EXPECT_FALSE(std::filesystem::exists(dir + "/zolmmli2.mcr"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/zolmmlib.reo"));
  ASSERT_EQ(shown_names.size(), f.texts.size());
  EXPECT_EQ(shown_names.front(), "LEER"); /* name order */
  expect_texts(dir, f);
  ASSERT_TRUE(macrolib_open(lib, dir).ok());
  EXPECT_EQ(first("LEER"), 2);
  EXPECT_EQ(first("M10"), 3);
}

/* Killed at any step, the library afterwards reads every macro back whole:
** before the plan the old library stays in use, from the plan on the next
** open finishes the reorganisation. */
TEST_F(MacroTest, ReorganisationKilledAtAnyStepLosesNothing) {
  const Fixture f = unreachable_records(lib);
  const std::string old_file = mcr();
  macrolib_close(lib);
  const std::string saved = dir + "-saved";
  std::filesystem::copy(dir, saved, std::filesystem::copy_options::recursive);
  for (int step = 1; step <= 9; ++step) {
    SCOPED_TRACE("stopped at step " + std::to_string(step));
    std::filesystem::remove_all(dir);
    std::filesystem::copy(saved, dir, std::filesystem::copy_options::recursive);
    g_stop_at = step;
    pid_t child = fork();
    if (child == 0) {
      hooks.reorg_step = stop_here;
      MacroError err;
      macro_reorganise(dir, MacroOptions{}, &err);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_EQ(std::filesystem::exists(dir + "/zolmmlib.reo"), step >= 4 && step < 9);
    expect_texts(dir, f);
    EXPECT_FALSE(std::filesystem::exists(dir + "/zolmmli2.mcr"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/zolmmlib.reo"));
    if (step < 4)
      EXPECT_EQ(mcr(), old_file);
    else
      EXPECT_EQ(mcr().size(), static_cast<size_t>(1 + f.lines) * 88);
  }
  std::filesystem::remove_all(saved);
}

/* Another open of the library keeps the reorganisation from starting; the
** library is left as it was. */
TEST_F(MacroTest, ReorganisationNeedsTheLibraryAlone) {
  write("A", {"EINS"});
  write("A", {"ZWEI"});
  const std::string before = mcr();
  MacroError err;
  MacroOptions o;
  o.dir_file = 40;
  o.lock_file = 41;
  EXPECT_EQ(macro_reorganise(dir, o, &err), 1);
  EXPECT_EQ(err.op, "IN USE");
  EXPECT_NE(win::oem_to_utf8(err.text.c_str()).find("an einem anderen Arbeitsplatz"), std::string::npos) << err.text;
  EXPECT_EQ(mcr(), before);
  EXPECT_EQ(read("A"), std::vector<std::string>{"ZWEI"});
  macrolib_close(lib);
  ASSERT_EQ(macro_reorganise(dir, o, &err), 0) << err.damage;
  EXPECT_EQ(record(1).substr(0, 13), "ZOLM100000003");
}

/* While a reorganisation rebuilds the directory it holds the text file alone
** and the directory for a moment not at all: an open that comes between is
** told that the library is in use (1071/907), for reading and for writing,
** not "permission denied". */
TEST_F(MacroTest, ATextFileHeldAloneIsInUse) {
  write("A", {"EINS"});
  macrolib_close(lib);
  const int held = win::sopen(dir + "/zolmmlib.mcr", win::OF_RDWR, win::SH_DENYRW);
  ASSERT_GE(held, 0);
  for (const bool writes : {false, true}) {
    MacroOptions o;
    o.write = writes;
    MacroLibrary other;
    const Status st = macrolib_open(other, dir, o);
    EXPECT_EQ(st.a, 1071) << "write " << writes;
    EXPECT_EQ(st.b, 907) << "write " << writes;
    std::string damage;
    Status cst;
    EXPECT_EQ(macrolib_check(dir, MacroOptions{}, &damage, &cst), 1);
    EXPECT_EQ(cst.b, 907) << damage;
  }
  win::close(held);
  ASSERT_TRUE(macrolib_open(lib, dir).ok());
  EXPECT_EQ(read("A"), std::vector<std::string>{"EINS"});
}

/* Two programs that write into one library at once (a copy into a shared
** target) lose nothing: every macro of both reads back. */
TEST_F(MacroTest, TwoWritersIntoOneLibraryLoseNothing) {
  write("START", {"REM"});
  macrolib_close(lib);
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    if (children[c] == 0) {
      MacroLibrary own;
      if (!macrolib_open(own, dir).ok()) _exit(2);
      for (int i = 0; i < 40; ++i) {
        MacroError err;
        const std::string name = "P" + std::to_string(c) + "." + std::to_string(i);
        if (macro_write(own, name, {"REM " + name, "PRINT " + std::to_string(i)}, &err, false) != 0) _exit(3);
      }
      macrolib_close(own);
      _exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ASSERT_TRUE(macrolib_open(lib, dir).ok());
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < 40; ++i) {
      const std::string name = "P" + std::to_string(c) + "." + std::to_string(i);
      EXPECT_EQ(read(name), (std::vector<std::string>{"REM " + name, "PRINT " + std::to_string(i)}));
    }
  }
  std::string damage;
  Status st;
  macrolib_close(lib);
  EXPECT_EQ(macrolib_check(dir, MacroOptions{}, &damage, &st), 0) << damage;
  ASSERT_TRUE(macrolib_open(lib, dir).ok());
}

/* ================================================================ bulk reading */

namespace {

/* A macro's lines read by a bulk reader, trailing blanks removed; *rc the
** reader's answer. */
std::vector<std::string> bulk(MacroLibrary& lib, BulkReader& r, const std::string& name, int* rc,
                              MacroError* err) {
  MacroEntry e;
  std::vector<std::string> lines;
  size_t count = 0;
  *rc = macro_lookup(lib, name, &e).ok() ? bulk_read_chain(lib, r, e.first, &lines, &count, err) : -9;
  lines.resize(count);
  for (std::string& l : lines) {
    while (!l.empty() && l.back() == ' ') l.pop_back();
  }
  return lines;
}

}  // namespace

/* Macros over more records than a window holds, read by one reader in an
** order that jumps through the file, then in the order they were written,
** one of them saved again behind the others, and once more out of the map
** through which the check read the file (the check's library handed to the
** reader): every macro reads as macro_read gives it; lines written over the
** strings of a longer macro before keep no line of it; a chain behind the
** header's first free record (a damaged header) is read record by record
** as it stands. */
TEST_F(MacroTest, BulkReadingGivesEveryChainWhole) {
  constexpr int kMacros = 12;
  std::vector<std::string> names;
  for (int m = 0; m < kMacros; ++m) {
    names.push_back("B.M" + std::to_string(m));
    write(names.back(), numbered(150 + 37 * m, "REM " + std::to_string(m) + " "));
  }
  write("B.M5", numbered(7, "NEU "));
  ASSERT_GT(static_cast<long>(mcr().size() / 88), kBulkWindow);
  const std::vector<int> orders[] = {{7, 2, 11, 0, 5, 9, 3, 10, 1, 6, 4, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
  std::string damage;
  MacroLibrary kept;
  ASSERT_EQ(checked_through_map(&kept, &damage), 0) << damage;
  /* every record before the first free one: all of them, the header too */
  EXPECT_EQ(kept.checked_next.size(), mcr().size() / 88 + 1);
  for (const bool handed_over : {false, true}) {
    BulkReader r;
    if (handed_over) bulk_reader_share(r, kept);
    for (const std::vector<int>& order : orders) {
      for (int m : order) {
        const std::string& name = names[static_cast<size_t>(m)];
        int rc = 0;
        MacroError err;
        EXPECT_EQ(bulk(lib, r, name, &rc, &err), read(name)) << name;
        EXPECT_EQ(rc, 0) << name << ": " << err.damage;
      }
    }
    /* the strings of a long macro are written over by a short one */
    std::vector<std::string> lines;
    size_t count = 0;
    MacroError err;
    ASSERT_EQ(bulk_read_chain(lib, r, first("B.M11"), &lines, &count, &err), 0);
    count = 0;
    ASSERT_EQ(bulk_read_chain(lib, r, first("B.M5"), &lines, &count, &err), 0);
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(lines[6], line80("NEU 7"));
    EXPECT_EQ(r.checked, handed_over ? &kept : nullptr);
  }
  macrolib_close(kept);
  /* a header whose first free record lies before the last chain */
  const long last = first("B.M5");
  dtest::patch(dir + "/zolmmlib.mcr", 5, "00000002");
  BulkReader r;
  int rc = 0;
  MacroError err;
  EXPECT_EQ(bulk(lib, r, "B.M5", &rc, &err), numbered(7, "NEU "));
  EXPECT_EQ(rc, 0) << err.damage;
  EXPECT_EQ(r.free_known, 2);
  EXPECT_GT(last, 2);
}

/* A reader given the check's library: a macro saved after the check (its
** chain behind the records the check read) is read from the file; when
** another program cuts the text file short behind the check's map, a
** chain that lay there faults the map: the reader gives it up and reads
** from the file (never a fault of the program); a reader that begins then
** finds such a chain a read error that says so, and a chain still in the
** file whole. */
TEST_F(MacroTest, BulkReadingFromTheChecksMapKeepsToWhatItChecked) {
  write("C.A", numbered(40, "REM A "));
  write("C.B", numbered(60, "REM B "));
  std::string damage;
  MacroLibrary kept;
  ASSERT_EQ(checked_through_map(&kept, &damage), 0) << damage;
  ASSERT_EQ(kept.checked_next.size(), 102u);
  write("C.NEU", numbered(5, "REM NEU "));
  write("C.A", numbered(3, "REM A2 "));
  BulkReader r;
  bulk_reader_share(r, kept);
  for (const char* name : {"C.B", "C.NEU", "C.A"}) {
    int rc = 0;
    MacroError err;
    EXPECT_EQ(bulk(lib, r, name, &rc, &err), read(name)) << name;
    EXPECT_EQ(rc, 0) << name << ": " << err.damage;
  }
  EXPECT_EQ(r.checked, &kept);
  /* cut short in the middle of C.B (records 42 to 101), at the end of the
  ** map's first page: the pages behind it are gone from the map */
  ASSERT_EQ(truncate((dir + "/zolmmlib.mcr").c_str(), 4096), 0);
  int rc = 0;
  MacroError err;
  bulk(lib, r, "C.B", &rc, &err);
  EXPECT_EQ(r.checked, nullptr);
  BulkReader fresh;
  bulk_reader_share(fresh, kept);
  bulk(lib, fresh, "C.B", &rc, &err);
  EXPECT_EQ(rc, -1);
  EXPECT_EQ(err.op, "GET");
  EXPECT_NE(err.damage.find("past the end of the file"), std::string::npos) << err.damage;
  /* C.B's first lines and all of the first C.A lie before the cut */
  std::vector<std::string> lines;
  size_t count = 0;
  ASSERT_EQ(bulk_read_chain(lib, fresh, 2, &lines, &count, &err), 0) << err.damage;
  EXPECT_EQ(count, 40u);
  EXPECT_EQ(lines[39], line80("REM A 40"));
  macrolib_close(kept);
}

/* A damaged chain is a read error of the bulk reading too, never followed
** for ever, and says what is wrong. */
TEST_F(MacroTest, BulkReadingOfADamagedChainIsAReadError) {
  write("A", {"EINS", "ZWEI", "DREI"}); /* records 2, 3, 4 */
  const std::string good = mcr();
  for (const DamagedChain& c : kDamagedChains) {
    std::string bad = good;
    bad.replace(static_cast<size_t>(c.record - 1) * 88, 8, c.next);
    dtest::spit(dir + "/zolmmlib.mcr", bad);
    BulkReader r;
    int rc = 0;
    MacroError err;
    bulk(lib, r, "A", &rc, &err);
    EXPECT_EQ(rc, -1) << c.what;
    EXPECT_EQ(err.op, "GET") << c.what;
    EXPECT_NE(err.damage.find(c.damage), std::string::npos) << c.what << ": " << err.damage;
  }
}

/* Text records that another program holds locked: a reader of a library
** opened shared waits for them as the lock wait allows, then reports them;
** once they are let go it reads the macro, and it keeps no lock of its own
** (the other program may lock the whole file again), whether it read them
** as a window or each on its own. A library opened for one program alone
** reads them without a lock. */
TEST_F(MacroTest, BulkReadingWaitsForLockedRecordsAndKeepsNoLock) {
  write("A", numbered(30));
  const int fd = win::sopen(dir + "/zolmmlib.mcr", win::OF_RDWR, win::SH_DENYNO);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(win::lock_range(fd, 0, 1 << 20, true, false), 0);
  set_lock_wait(300);
  {
    BulkReader r;
    int rc = 0;
    MacroError err;
    bulk(lib, r, "A", &rc, &err);
    EXPECT_EQ(rc, -1);
    EXPECT_NE(err.damage.find("locked by another program"), std::string::npos) << err.damage;
    EXPECT_GT(pauses, 0);
  }
  static int other;
  other = fd;
  on_pause = [] { win::unlock_range(other, 0, 1 << 20); };
  {
    BulkReader r;
    int rc = 0;
    MacroError err;
    EXPECT_EQ(bulk(lib, r, "A", &rc, &err), numbered(30));
    EXPECT_EQ(rc, 0) << err.damage;
  }
  EXPECT_EQ(win::lock_range(fd, 0, 1 << 20, true, false), 0);
  /* every record behind the header's first free record: each read under a
  ** lock of its own, given back */
  ASSERT_EQ(win::unlock_range(fd, 0, 1 << 20), 0);
  dtest::patch(dir + "/zolmmlib.mcr", 5, "00000002");
  {
    BulkReader r;
    int rc = 0;
    MacroError err;
    EXPECT_EQ(bulk(lib, r, "A", &rc, &err), numbered(30));
    EXPECT_EQ(rc, 0) << err.damage;
  }
  EXPECT_EQ(win::lock_range(fd, 0, 1 << 20, true, false), 0);
  {
    macrolib_close(lib);
    MacroOptions alone;
    alone.share = 0;
    alone.write = false;
    ASSERT_TRUE(macrolib_open(lib, dir, alone).ok());
    pauses = 0;
    BulkReader r;
    int rc = 0;
    MacroError err;
    EXPECT_EQ(bulk(lib, r, "A", &rc, &err), numbered(30));
    EXPECT_EQ(rc, 0) << err.damage;
    EXPECT_EQ(pauses, 0);
  }
  win::close(fd);
}

/* ================================================================ the stream's thread */

/* A stream of several megabytes: its thread runs while the macros are
** written and after the end (its handles are its own), is ended by
** macro_stream_synced with no failure, and the same stream begins again
** with a thread of its own; every macro of both reads back whole. */
TEST_F(MacroTest, AStreamSyncsItsTextInAThreadOfItsOwn) {
  lib.options.sync_each_write = false;
  std::vector<std::string> text = numbered(500, "PRINT \"eine Zeile des Stroms\" + ");
  const std::vector<std::string_view> lines(text.begin(), text.end());
  MacroStream s;
  for (int round = 0; round < 2; ++round) {
    MacroError err;
    ASSERT_EQ(macro_stream_begin(lib, &s, false, &err), 0) << err.damage;
    EXPECT_NE(s.syncer, nullptr);
    for (int m = 0; m < 60; ++m) {
      ASSERT_EQ(macro_stream_write(s, "S" + std::to_string(round) + "." + std::to_string(m), lines, ' ', ' ', &err),
                0)
          << err.damage;
    }
    EXPECT_GT(s.asked, 2 + kBulkWindow) << "the thread was asked to start the text on its way";
    ASSERT_EQ(macro_stream_end(s, &err), 0) << err.damage;
    EXPECT_NE(s.syncer, nullptr) << "the thread goes on after the end";
  }
  EXPECT_EQ(macro_stream_synced(s), 0);
  EXPECT_EQ(s.syncer, nullptr);
  EXPECT_EQ(macro_stream_synced(s), 0);
  EXPECT_GT(mcr().size(), size_t{4} << 20);
  BulkReader r;
  for (int round = 0; round < 2; ++round) {
    for (int m = 0; m < 60; m += 7) {
      int rc = 0;
      MacroError err;
      EXPECT_EQ(bulk(lib, r, "S" + std::to_string(round) + "." + std::to_string(m), &rc, &err), text);
      EXPECT_EQ(rc, 0) << err.damage;
    }
  }
}
