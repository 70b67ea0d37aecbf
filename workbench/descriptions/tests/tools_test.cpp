/*
** zolm-dump and zolm-load: the text fixtures, damaged files, refusals, and
** two writers into one macro library at the same time.
*/
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "platform/kernel.h"
#include "testsupport/deadline.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/descriptions/tests/descfixture.h"
#include "workbench/descriptions/textform.h"

using namespace zdesc;
using dtest::DescTest;
using dtest::run;
using dtest::slurp;
using dtest::spit;

extern char** environ;

namespace {

const char* kFixtures[] = {"zolmdlib.txt", "kunden.txt",   "altprog.txt",  "zolmmlib.txt", "zolmref.txt",
                           "zolmhelp.txt", "zolmmlok.txt", "zolmhrep.txt", "zolmmli2.txt"};

class ToolsTest : public DescTest {
 protected:
  std::string sub(const std::string& name) {
    std::string d = dir + "/" + name;
    std::filesystem::create_directories(d);
    return d;
  }
  /* The file zolm-dump is given for the library of a fixture text. */
  static std::string target(const std::string& text) {
    std::vector<text::Section> s;
    std::string error;
    EXPECT_TRUE(text::parse(text, &s, &error)) << error;
    if (s.empty()) return "";
    return s[0].library == "MACROS" ? s[0].name + ".mcr" : s[0].name;
  }
  dtest::Run load(const std::string& d, const std::string& file, const std::string& mode = "") {
    std::vector<std::string> argv = {ZOLM_LOAD, "--dir", d};
    if (!mode.empty()) argv.push_back(mode);
    argv.push_back(file);
    return run(argv);
  }
  dtest::Run dump(const std::string& path) { return run({ZOLM_DUMP, path}); }
};

/* Replaces the bytes at 1-based position pos of the record of data file
** file (records of reclen bytes) that begins with head. */
void patch_record(const std::string& file, int reclen, const std::string& head, int pos, const std::string& bytes) {
  const std::string data = slurp(file);
  const size_t L = static_cast<size_t>(reclen);
  for (size_t at = L; at + L <= data.size(); at += L) {
    if (data.compare(at, head.size(), head) == 0) {
      dtest::patch(file, static_cast<long>(at) + pos - 1, bytes);
      return;
    }
  }
  ADD_FAILURE() << head << " is no record of " << file;
}

}  // namespace

/* Every fixture is a dump: loaded and dumped it gives itself, and the dump
** of what was loaded from a dump is the same text again. */
TEST_F(ToolsTest, FixturesAreTheirOwnDumps) {
  for (const char* f : kFixtures) {
    const std::string fixture = slurp(dtest::testdata(f));
    const std::string name = target(fixture);
    std::string a = sub(std::string("a-") + f), b = sub(std::string("b-") + f);
    dtest::Run l = load(a, dtest::testdata(f));
    ASSERT_EQ(l.rc, 0) << f << l.err;
    dtest::Run d1 = dump(a + "/" + name);
    ASSERT_EQ(d1.rc, 0) << f << d1.err;
    EXPECT_EQ(d1.out, fixture) << f;
    spit(dir + "/dump.txt", d1.out);
    ASSERT_EQ(load(b, dir + "/dump.txt").rc, 0) << f;
    dtest::Run d2 = dump(b + "/" + name);
    ASSERT_EQ(d2.rc, 0) << f << d2.err;
    EXPECT_EQ(d2.out, d1.out) << f;
    /* the files the loader wrote are sound Zolmtree files */
    std::string base =
        name.size() > 4 && name.substr(name.size() - 4) == ".mcr" ? name.substr(0, name.size() - 4) : name;
    dtest::Run c = run({ZOLMTREE_CHECK, "-q", a + "/" + base});
    EXPECT_EQ(c.rc, 0) << f << c.out << c.err;
  }
}

/* Every library text of the sample, the other programs and the test
** fixtures (fuzz seeds aside, which are meant to be broken) loads, and
** every library loaded is sound, its records judged as the workbench reads
** them: nothing the workbench writes breaks the rule of what it relies on. */
TEST_F(ToolsTest, EveryLibraryTextOfTheSourceLoadsSound) {
  int texts = 0;
  for (const char* top : {"programs", "workbench"}) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(ZOLM_SOURCE) + "/" + top)) {
      const std::string p = e.path().string();
      if (!e.is_regular_file() || e.path().extension() != ".txt" || p.find("/fuzz/") != std::string::npos) continue;
      if (slurp(p).find("\nlibrary = ") == std::string::npos && slurp(p).rfind("library = ", 0) != 0) continue;
      SCOPED_TRACE(p);
      const std::string d = sub("t" + std::to_string(++texts));
      const dtest::Run l = load(d, p);
      ASSERT_EQ(l.rc, 0) << l.err;
      for (const auto& f : std::filesystem::directory_iterator(d)) {
        if (f.path().extension() != ".zol") continue;
        const std::string base = (f.path().parent_path() / f.path().stem()).string();
        const dtest::Run c = run({ZOLMTREE_CHECK, "-q", base});
        EXPECT_EQ(c.rc, 0) << c.out << c.err;
      }
    }
  }
  EXPECT_GT(texts, 50);
}

/* A damaged file is named and gives exit status 1, and nothing is printed. */
TEST_F(ToolsTest, DumpNamesTheDamage) {
  struct Case {
    const char* what;
    const char* fixture;
    const char* dumped;
    void (*spoil)(const std::string& dir);
    const char* damage;
  } cases[] = {
      {"chain in a circle", "zolmmlib.txt", "zolmmlib.mcr",
       [](const std::string& d) { dtest::patch(d + "/zolmmlib.mcr", 88 * 4, "00000003"); }, "runs in a circle"},
      {"chain past the end", "zolmmlib.txt", "zolmmlib.mcr",
       [](const std::string& d) { dtest::patch(d + "/zolmmlib.mcr", 88 * 2, "00099999"); }, "past the end of the file"},
      {"next number no number", "zolmmlib.txt", "zolmmlib.mcr",
       [](const std::string& d) { dtest::patch(d + "/zolmmlib.mcr", 88 * 2, "0000000?"); }, "not 8 digits"},
      {"text file header", "zolmmlib.txt", "zolmmlib.mcr",
       [](const std::string& d) { dtest::patch(d + "/zolmmlib.mcr", 0, "ZOLM2"); }, "not the header"},
      {"header behind its records", "zolmmlib.txt", "zolmmlib.mcr",
       [](const std::string& d) { dtest::patch(d + "/zolmmlib.mcr", 5, "00000003"); }, "behind the first free record"},
      {"text file missing", "zolmmlib.txt", "zolmmlib.mcr",
       [](const std::string& d) { std::filesystem::remove(d + "/zolmmlib.mcr"); }, "text file is missing"},
      {"record in two chains", "zolmmlib.txt", "zolmmlib.mcr",
       [](const std::string& d) {
         MacroLibrary lib;
         ASSERT_TRUE(macrolib_open(lib, d).ok());
         MacroEntry e;
         ASSERT_TRUE(macro_lookup(lib, "KUNDE.LESEN", &e).ok());
         ASSERT_TRUE(lib_write(kZOLMMLIB, std::string("LEER") + std::string(28, ' ') + "0000000" +
                                              std::to_string(e.first + 1) + "  ")
                         .ok());
         macrolib_close(lib);
       },
       "belongs to the texts of"},
      {"library header", "zolmdlib.txt", "zolmdlib",
       [](const std::string& d) { spit(d + "/zolmdlib.zol", "kaputt\r\n"); }, "header file is damaged"},
      {"not closed", "zolmdlib.txt", "zolmdlib",
       [](const std::string& d) {
         std::string h = slurp(d + "/zolmdlib.zol");
         size_t at = h.find("0N");
         h.replace(at, 2, "1N");
         spit(d + "/zolmdlib.zol", h);
       },
       "not closed cleanly"},
      {"index missing", "zolmdlib.txt", "zolmdlib",
       [](const std::string& d) { std::filesystem::remove(d + "/zolmdlib.i1"); }, "zolmdlib.i1 cannot be read"},
      {"record under a wrong key", "zolmdlib.txt", "zolmdlib",
       [](const std::string& d) { dtest::patch(d + "/zolmdlib", 96 * 1, "XRTIKEL"); }, "does not have the key"},
      {"index cut short", "zolmdlib.txt", "zolmdlib",
       [](const std::string& d) { std::filesystem::resize_file(d + "/zolmdlib.i1", 512 * 4); },
       "index: 4 blocks, at least 5 expected"},
      {"tree of a secondary key", "zolmdlib.txt", "zolmdlib",
       [](const std::string& d) { dtest::patch(d + "/zolmdlib.i1", 512 * 2 + 1, std::string("\0\0", 2)); },
       "key 2: block 3: inner key count 0"},
  };
  int i = 0;
  for (const Case& c : cases) {
    std::string d = sub("case" + std::to_string(i++));
    ASSERT_EQ(load(d, dtest::testdata(c.fixture)).rc, 0) << c.what;
    c.spoil(d);
    dtest::Run r = dump(d + "/" + c.dumped);
    EXPECT_EQ(r.rc, 1) << c.what << "\n" << r.out << r.err;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_NE(r.err.find(c.damage), std::string::npos) << c.what << ": " << r.err;
  }
}

/* The chains of a text file of many blocks of records are checked across
** the blocks: a sound library of 9,000 lines dumps whole, and a damage far
** behind the first block names the record it is in. */
TEST_F(ToolsTest, DamageFarIntoALargeTextFileIsNamedByItsRecord) {
  std::string text = "# zolm-dump: macro library \"zolmmlib\", 9 macros\nlibrary = MACROS\nname = \"zolmmlib\"\n";
  for (int m = 1; m <= 9; ++m) {
    text += "\n[macro]\nname = \"M" + std::to_string(m) + "\"\n";
    for (int z = 1; z <= 1000; ++z) text += "line = \"A" + std::to_string(z) + " = " + std::to_string(m) + "\"\n";
  }
  spit(dir + "/gross.txt", text);
  const struct {
    const char* what;
    long record;
    const char* next;
    const char* damage;
  } cases[] = {
      {"sound", 0, "", ""},
      {"no number", 8500, "0000000?", "record 8500: the next record number is not 8 digits"},
      {"into another chain", 5000, "00000003", "record 3 belongs to the texts of M1 and M5"},
      {"past the end", 4097, "00099999", "a chain points to record 99999 past the end of the file"},
  };
  int i = 0;
  for (const auto& c : cases) {
    const std::string d = sub("gross" + std::to_string(i++));
    ASSERT_EQ(load(d, dir + "/gross.txt").rc, 0) << c.what;
    if (c.record > 0) dtest::patch(d + "/zolmmlib.mcr", 88 * (c.record - 1), c.next);
    const dtest::Run r = dump(d + "/zolmmlib.mcr");
    if (c.record == 0) {
      EXPECT_EQ(r.rc, 0) << r.err;
      EXPECT_EQ(r.out, text);
      continue;
    }
    EXPECT_EQ(r.rc, 1) << c.what << "\n" << r.err;
    EXPECT_NE(r.err.find(c.damage), std::string::npos) << c.what << ": " << r.err;
  }
}

/* A macro directory emptied or cut short anywhere is named as damaged, as
** zolmtree-check names it; the dump never prints what it read from it. */
TEST_F(ToolsTest, ACutMacroDirectoryIsNamedNotPrinted) {
  std::string d = sub("lib");
  ASSERT_EQ(load(d, dtest::testdata("zolmmlib.txt")).rc, 0);
  const std::string fixture = slurp(dtest::testdata("zolmmlib.txt"));
  for (const char* file : {"zolmmlib", "zolmmlib.i1"}) {
    const std::string bytes = slurp(d + "/" + file);
    for (size_t len = 0; len < bytes.size(); len += len < 64 ? 7 : 61) {
      spit(d + "/" + file, bytes.substr(0, len));
      dtest::Run r = dump(d + "/zolmmlib.mcr");
      EXPECT_EQ(r.rc, 1) << file << " cut to " << len << "\n" << r.out;
      EXPECT_EQ(r.out, "") << file << " cut to " << len;
      EXPECT_NE(r.err.find("zolm-dump: zolmmlib: "), std::string::npos) << file << " cut to " << len << ": " << r.err;
    }
    spit(d + "/" + file, bytes);
  }
  EXPECT_EQ(dump(d + "/zolmmlib.mcr").out, fixture);
}

TEST_F(ToolsTest, LoadRefusesAnExistingLibraryUnlessAsked) {
  std::string d = sub("lib");
  const std::string f = dtest::testdata("zolmhrep.txt");
  ASSERT_EQ(load(d, f).rc, 0);
  dtest::Run again = load(d, f);
  EXPECT_EQ(again.rc, 1);
  EXPECT_NE(again.err.find("exists"), std::string::npos) << again.err;
  spit(dir + "/more.txt",
       "library = ZOLMHREP\n[record]\ncolumn = 9\nheading = \"Neu\"\n[record]\ncolumn = 2\nheading = \"Anders\"\n");
  ASSERT_EQ(load(d, dir + "/more.txt", "--merge").rc, 0);
  dtest::Run m = dump(d + "/zolmhrep");
  EXPECT_NE(m.out.find("column = 01"), std::string::npos);
  EXPECT_NE(m.out.find("heading = \"Anders\""), std::string::npos);
  EXPECT_EQ(m.out.find("heading = \"Umsatz\""), std::string::npos);
  EXPECT_NE(m.out.find("column = 09"), std::string::npos);
  ASSERT_EQ(load(d, dir + "/more.txt", "--replace").rc, 0);
  dtest::Run r = dump(d + "/zolmhrep");
  EXPECT_EQ(r.out.find("column = 01"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("2 records"), std::string::npos) << r.out;
}

/* Macro lines are loaded as given, so that any dump loads back to itself;
** --edit stores them as the macro editor does. */
TEST_F(ToolsTest, MacrosAreLoadedAsGivenOrAsTheEditorSavesThem) {
  spit(dir + "/m.txt",
       "library = MACROS\n[macro]\nname = \"A\"\nline = \"print \\\"Gr\xc3\xbc\xc3\x9f\\\" /* Kommentar\"\n");
  std::string raw = sub("raw"), edit = sub("edit");
  ASSERT_EQ(load(raw, dir + "/m.txt").rc, 0);
  ASSERT_EQ(load(edit, dir + "/m.txt", "--edit").rc, 0);
  dtest::Run r = dump(raw + "/zolmmlib.mcr");
  EXPECT_NE(r.out.find("line = \"print \\\"Grüß\\\" /* Kommentar\""), std::string::npos) << r.out;
  dtest::Run e = dump(edit + "/zolmmlib.mcr");
  EXPECT_NE(e.out.find("line = \"PRINT \\\"Grüß\\\" /* Kommentar\""), std::string::npos) << e.out;
}

TEST_F(ToolsTest, LoadErrorsNameTheTextAndLine) {
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"library = ZOLMDLIB\n[record]\nfile = \"A\"\nlenght = 3\n", "bad.txt: line 4: \"lenght\" is no field"},
      {"library = ZOLMPRGM\n[record]\ntype = PB\n", "line 1: ZOLMPRGM needs the program's name"},
      {"library = ZOLMX\n", "line 1: unknown library ZOLMX"},
      {"library = MACROS\n[macro]\nline = \"x\"\n", "line 2: a macro needs a name"},
      {"library = MACROS\n[macro]\nname = A\nline = \"" + std::string(81, 'x') + "\"\n", "line 4: the line has 81"},
      {"library = MACROS\n[macro]\nname = A\n[macro]\nname = A\n", "line 4: the macro A is given twice"},
      {"library = MACROS\n[record]\n", "line 2: a MACROS section holds [macro] blocks"},
      {"library = ZOLMHREP\n[record]\ncolumn = 1\n[record]\ncolumn = 01\n",
       "line 4: the record has the same primary key as the record of line 2"},
      {"library = ZOLMHREP\n[record]\ncolumn = \"\\x001\"\n", "line 2: writing the record failed"},
      /* the text quoted as it was written */
      {"library = ZOLMDLIB\n[Größe]\n", "line 2: unknown block [Größe]"},
      {"library = ZOLMDLIB\nGrüße\n", "line 2: expected \"name = value\", a block head or a comment: Grüße\n"},
      {"library = ZOLMDLIB\n[record]\nLänge = 3\n", "a block head or a comment: Länge = 3\n"},
  };
  int i = 0;
  for (const Case& c : cases) {
    std::string d = sub("e" + std::to_string(i++));
    spit(d + "/bad.txt", c.text);
    dtest::Run r = load(d, d + "/bad.txt");
    EXPECT_EQ(r.rc, 1) << c.text;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.text << "\n" << r.err;
  }
  EXPECT_EQ(run({ZOLM_LOAD}).rc, 2);
  EXPECT_EQ(run({ZOLM_DUMP}).rc, 2);
  EXPECT_EQ(run({ZOLM_DUMP, "--kind", "ZOLMX", "x"}).rc, 2);
  dtest::Run h = run({ZOLM_DUMP, "--help"});
  EXPECT_EQ(h.rc, 0);
  EXPECT_NE(h.out.find("library = ZOLMDLIB"), std::string::npos);
  EXPECT_NE(h.out.find("[macro]"), std::string::npos);
}

/* Texts that are no readable files and contradictory switches are named
** with their exit status, never a crash and never a load. */
TEST_F(ToolsTest, LoadRefusesWhatItCannotTake) {
  std::string d = sub("lib");
  std::string folder = sub("a folder");
  const std::string f = dtest::testdata("zolmhrep.txt");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int rc;
    const char* error;
  } cases[] = {
      {"a folder as text", {"--dir", d, folder}, 1, "a folder: cannot be read"},
      {"a missing text", {"--dir", d, dir + "/nichts.txt"}, 1, "nichts.txt: cannot be read"},
      {"replace and merge", {"--dir", d, "--replace", "--merge", f}, 2, "--replace and --merge exclude each other"},
      {"merge and replace", {"--dir", d, "--merge", "--replace", f}, 2, "--replace and --merge exclude each other"},
      {"an unknown switch", {"--dir", d, "--force", f}, 2, "zolm-load: unknown argument --force\nusage"},
      {"a folder switch without its folder", {f, "--dir"}, 2, "zolm-load: --dir wants a value"},
      {"no text", {"--dir", d}, 2, "zolm-load: no text to load"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {ZOLM_LOAD};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    dtest::Run r = run(argv);
    EXPECT_EQ(r.rc, c.rc) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.what << ": " << r.err;
    EXPECT_FALSE(std::filesystem::exists(d + "/zolmhrep.zol")) << c.what;
  }
}

/* Endless input: a device, a pipe nobody writes to, and the standard input
** fed from /dev/zero are refused with the reason, within a deadline, and
** nothing is written. */
TEST_F(ToolsTest, LoadRefusesEndlessInput) {
  const std::string d = sub("endlos");
  const std::string fifo = dir + "/leitung.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string command;
    const char* error;
  } cases[] = {
      {"a device", "exec \"$0\" --dir . /dev/zero",
       "zolm-load: /dev/zero: cannot be read: it is no regular file (a device, a pipe or a socket)"},
      {"a pipe", "exec \"$0\" --dir . " + fifo,
       "leitung.txt: cannot be read: it is no regular file (a device, a pipe or a socket)"},
      {"the standard input from a device", "exec \"$0\" --dir . - < /dev/zero",
       "zolm-load: -: cannot be read: it has more than 67108864 bytes"},
  };
  for (const Case& c : cases) {
    win::SpawnOptions o;
    o.cwd = d;
    const int pid = win::spawn_process({"/bin/sh", "-c", c.command + " 2>fehler.txt", ZOLM_LOAD}, o);
    ASSERT_GT(pid, 0);
    int code = -1;
    const int ended = win::wait_process(pid, 120000, &code);
    if (ended != 1) kill(pid, SIGKILL), win::wait_process(pid, -1, &code);
    ASSERT_EQ(ended, 1) << c.what << ": still reading after two minutes";
    EXPECT_EQ(code, 1) << c.what;
    EXPECT_NE(slurp(d + "/fehler.txt").find(c.error), std::string::npos) << c.what << ": " << slurp(d + "/fehler.txt");
    std::filesystem::remove(d + "/fehler.txt");
    EXPECT_TRUE(std::filesystem::is_empty(d)) << c.what << ": nothing is written";
  }
}

/* zolm-dump and zolmtree-check name what they cannot take on their command
** line before their usage, and read nothing. */
TEST_F(ToolsTest, DumpAndCheckNameTheArgumentTheyRefuse) {
  struct Case {
    std::vector<std::string> argv;
    const char* error;
  } cases[] = {
      {{ZOLM_DUMP, "--record", "x"}, "zolm-dump: unknown argument --record\nusage"},
      {{ZOLM_DUMP, "a", "b"}, "zolm-dump: one name only: b is one too many"},
      {{ZOLM_DUMP, "x", "--kind"}, "zolm-dump: --kind wants a value"},
      {{ZOLM_DUMP}, "zolm-dump: no library named"},
      {{ZOLMTREE_CHECK, "--quiet", "x"}, "zolmtree-check: unknown argument --quiet\nusage"},
      {{ZOLMTREE_CHECK, "a", "b"}, "zolmtree-check: one name only: b is one too many"},
      {{ZOLMTREE_CHECK, "-q"}, "zolmtree-check: no file named"},
  };
  for (const Case& c : cases) {
    dtest::Run r = run(c.argv);
    EXPECT_EQ(r.rc, 2) << c.error << ": " << r.err;
    EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << r.err;
  }
}

/* Two programs save macros into one library at the same time: every macro
** of both is there whole, and no record belongs to two chains. */
TEST_F(ToolsTest, TwoWritersIntoOneMacroLibraryLoseNothing) {
  std::string d = sub("shared");
  spit(dir + "/empty.txt", "library = MACROS\n");
  ASSERT_EQ(load(d, dir + "/empty.txt").rc, 0);
  const int kMacros = 120;
  std::string texts[2];
  for (int w = 0; w < 2; ++w) {
    texts[w] = "library = MACROS\n";
    for (int m = 0; m < kMacros; ++m) {
      texts[w] += "[macro]\nname = \"W" + std::to_string(w) + ".M" + std::to_string(m) + "\"\n";
      for (int l = 0; l < 3 + m % 5; ++l)
        texts[w] += "line = \"REM W" + std::to_string(w) + " M" + std::to_string(m) + " L" + std::to_string(l) + "\"\n";
    }
    spit(dir + "/w" + std::to_string(w) + ".txt", texts[w]);
  }
  pid_t pids[2];
  for (int w = 0; w < 2; ++w) {
    std::string file = dir + "/w" + std::to_string(w) + ".txt";
    std::vector<std::string> argv = {ZOLM_LOAD, "--dir", d, "--merge", file};
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&pids[w], ZOLM_LOAD, nullptr, nullptr, args.data(), environ), 0);
  }
  for (pid_t p : pids) {
    int status = 0;
    waitpid(p, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  dtest::Run r = dump(d + "/zolmmlib.mcr");
  ASSERT_EQ(r.rc, 0) << r.err;
  for (int w = 0; w < 2; ++w) {
    size_t from = texts[w].find("[macro]");
    for (size_t at = from; at != std::string::npos;) {
      size_t next = texts[w].find("[macro]", at + 1);
      std::string one = texts[w].substr(at, next == std::string::npos ? std::string::npos : next - at);
      EXPECT_NE(r.out.find("\n" + one), std::string::npos) << one;
      at = next;
    }
  }
  EXPECT_NE(r.out.find(std::to_string(2 * kMacros) + " macros"), std::string::npos);
  dtest::Run c = run({ZOLMTREE_CHECK, "-q", d + "/zolmmlib"});
  EXPECT_EQ(c.rc, 0) << c.out << c.err;
}

/* A library that cannot grow (the file-size limit here, a full disk
** alike): the message names the cause as the system words it. */
TEST_F(ToolsTest, AFileThatCannotGrowIsReportedWithItsCause) {
  std::string d = sub("klein");
  dtest::Run r = run({"/bin/sh", "-c", "ulimit -f 4 && exec \"$0\" \"$@\"", ZOLM_LOAD, "--dir", d,
                      dtest::testdata("zolmmlib.txt")});
  EXPECT_NE(r.rc, 0);
  EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("input/output error"), std::string::npos) << r.err;
}

namespace {

/* The files of a folder with their bytes, for "nothing changed". */
std::map<std::string, std::string> folder_state(const std::string& d) {
  std::map<std::string, std::string> s;
  for (const auto& e : std::filesystem::directory_iterator(d))
    s[e.path().filename().string()] = e.is_directory() ? "(folder)" : slurp(e.path().string());
  return s;
}

/* Ten macros, the eighth with a line of 96 characters. */
std::string ten_macros(bool fault) {
  std::string t = "library = MACROS\n";
  for (int m = 1; m <= 10; ++m) {
    t += "[macro]\nname = \"KUNDPROG.M" + std::to_string(m) + "\"\nline = \"REM " + std::to_string(m) + "\"\n";
    if (m == 8 && fault) t += "line = \"" + std::string(96, 'x') + "\"\n";
  }
  return t;
}

}  // namespace

/* A load that fails, in the check of its texts or in a write, leaves every
** library as it was: none is created, a replaced one keeps its old files,
** and records and macros merged before the error are put back. */
TEST_F(ToolsTest, AFailedLoadLeavesEveryLibraryAsItWas) {
  const std::string hrep = dtest::testdata("zolmhrep.txt"), macros = dtest::testdata("zolmmlib.txt");
  /* a description, changed and new macros, then a record the engine refuses */
  spit(dir + "/change.txt",
       "library = ZOLMHREP\n[record]\ncolumn = 1\nheading = \"Anders\"\n[record]\ncolumn = 7\nheading = \"Neu\"\n"
       "library = MACROS\n[macro]\nname = \"KUNDE.LESEN\"\nline = \"REM anders\"\n[macro]\nname = \"NEU\"\n"
       "line = \"REM neu\"\n"
       "library = ZOLMHELP\n[record]\nname = \"\\x00x\"\n");
  spit(dir + "/ten.txt", ten_macros(true));
  struct Case {
    const char* what;
    bool loaded_before; /* the folder holds zolmhrep and the macro library */
    const char* mode;
    const char* text;
    const char* error;
  } cases[] = {
      {"a long macro line, new library", false, "", "ten.txt", "ten.txt: line 26: the line has 96 characters"},
      {"a long macro line, replace", true, "--replace", "ten.txt", "line 26"},
      {"a long macro line, merge", true, "--merge", "ten.txt", "line 26"},
      {"a refused record, new libraries", false, "", "change.txt", "line 16: writing the record failed"},
      {"a refused record, replace", true, "--replace", "change.txt", "line 16: writing the record failed"},
      {"a refused record, merge", true, "--merge", "change.txt", "line 16: writing the record failed"},
  };
  int i = 0;
  for (const Case& c : cases) {
    std::string d = sub("case" + std::to_string(i++));
    if (c.loaded_before) {
      ASSERT_EQ(load(d, hrep).rc, 0);
      ASSERT_EQ(load(d, macros).rc, 0);
    }
    const auto before = folder_state(d);
    dtest::Run r = load(d, dir + "/" + c.text, c.mode);
    EXPECT_EQ(r.rc, 1) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.what << ": " << r.err;
    /* a merge that was taken back has written the old texts anew */
    if (std::string(c.mode) != "--merge" || std::string(c.text) == "ten.txt") {
      EXPECT_TRUE(before == folder_state(d)) << c.what;
    }
    if (c.loaded_before) {
      EXPECT_EQ(dump(d + "/zolmhrep").out, slurp(hrep)) << c.what;
      EXPECT_EQ(dump(d + "/zolmmlib.mcr").out, slurp(macros)) << c.what;
    }
  }
  /* every text is checked before the first is written */
  std::string zwei = sub("two texts");
  dtest::Run r2 = run({ZOLM_LOAD, "--dir", zwei, hrep, dir + "/ten.txt"});
  EXPECT_EQ(r2.rc, 1) << r2.err;
  EXPECT_TRUE(std::filesystem::is_empty(zwei));
  /* the corrected text loads at once, without --replace */
  std::string d = sub("case0");
  spit(dir + "/ten.txt", ten_macros(false));
  dtest::Run r = load(d, dir + "/ten.txt");
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(dump(d + "/zolmmlib.mcr").out.find("10 macros"), std::string::npos);
}

/* Macros are written into a new library while their text is read: the
** sections of one library may come in any order and between those of
** another, a macro may be larger than what the reader holds at once, a
** text of megabytes comes back whole, and a name given twice is found out
** of order too; a text that fails after thousands of macros were read
** leaves nothing in the folder. */
TEST_F(ToolsTest, ANewMacroLibraryTakesItsMacrosAsTheyAreRead) {
  std::string gross = "\n[macro]\nname = \"GROSS\"\n";
  for (int i = 0; i < 1000; ++i) {
    std::string line = "line = \"" + std::to_string(i);
    while (line.size() < 8 + 80 * 4) line += "\\x01";
    gross += line.substr(0, 8 + 80 * 4 - (i < 10 ? 3 : i < 100 ? 6 : 9)) + "\"\n";
  }
  const std::string a = "\n[macro]\nname = \"A\"\nmark2 = \"*\"\nline = \"REM A\"\n";
  const std::string b = "\n[macro]\nname = \"B\"\nline = \"REM B\"\nline = \"REM \\\"B\\\" \xc3\xbc\"\n";
  const std::string c = "\n[macro]\nname = \"C\"\n";
  spit(dir + "/sections.txt", "library = MACROS" + b + a + "library = MACROS\nname = \"andere\"\n" +
                                  "[macro]\nname = \"X\"\nline = \"REM X\"\nlibrary = MACROS\n" + gross + c);
  const std::string d = sub("sections");
  dtest::Run r = load(d, dir + "/sections.txt");
  ASSERT_EQ(r.rc, 0) << r.err;
  dtest::Run m = dump(d + "/zolmmlib.mcr");
  EXPECT_EQ(m.out, "# zolm-dump: macro library \"zolmmlib\", 4 macros\nlibrary = MACROS\nname = \"zolmmlib\"\n" + a + b +
                       c + gross);
  EXPECT_NE(dump(d + "/andere.mcr").out.find("line = \"REM X\""), std::string::npos);
  EXPECT_EQ(run({ZOLMTREE_CHECK, "-q", d + "/zolmmlib"}).rc, 0);

  /* a text of megabytes of macro text (synced while later macros are read,
  ** then before the move) is loaded whole and dumped back byte for byte */
  std::string big = "library = MACROS\nname = \"zolmmlib\"\n";
  for (int k = 0; k < 3000; ++k) {
    big += "\n[macro]\nname = \"P.M" + std::to_string(10000 + k) + "\"\n";
    for (int j = 0; j < 10; ++j) big += "line = \"" + std::string(70, static_cast<char>('A' + j)) + std::to_string(k) + "\"\n";
  }
  spit(dir + "/big.txt", big);
  const std::string g = sub("big");
  dtest::Run rb = load(g, dir + "/big.txt");
  ASSERT_EQ(rb.rc, 0) << rb.err;
  const std::string back = dump(g + "/zolmmlib.mcr").out;
  EXPECT_EQ(back.substr(back.find('\n') + 1), big);
  EXPECT_EQ(run({ZOLMTREE_CHECK, "-q", g + "/zolmmlib"}).rc, 0);

  /* a name given twice after others, out of order; an error after thousands
  ** of macros: nothing is left in the folder */
  std::string many = "library = MACROS\n";
  for (int i = 0; i < 5000; ++i) many += "[macro]\nname = \"M" + std::to_string(100000 + i) + "\"\nline = \"REM\"\n";
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"library = MACROS" + b + a + c + b, "line 15: the macro B is given twice"},
      {many + "[macro]\nname = \"M100017\"\n", "line 15002: the macro M100017 is given twice"},
      {many + "[makro]\n", "line 15002: unknown block [makro]"},
  };
  int i = 0;
  for (const Case& k : cases) {
    const std::string e = sub("twice" + std::to_string(i++));
    spit(dir + "/twice.txt", k.text);
    dtest::Run t = load(e, dir + "/twice.txt");
    EXPECT_EQ(t.rc, 1) << k.error;
    EXPECT_NE(t.err.find(k.error), std::string::npos) << t.err;
    EXPECT_TRUE(std::filesystem::is_empty(e)) << k.error;
  }
}

/* A load into a new folder returns only when its files are on the disk:
** every file it moves into the folder (the lock library it makes with the
** macros too) is synced before the first move, and the folder after the
** last. Seen through the system calls the load makes. */
TEST_F(ToolsTest, EveryFileALoadMovesIsSyncedBeforeTheMove) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  const std::string d = sub("synced");
  const std::string trace = dir + "/trace.txt";
  dtest::Run r = run({"/bin/sh", "-c",
                      "exec strace -f -y -o \"$0\" -e trace=fsync,fdatasync,rename,renameat,renameat2 \"$@\"", trace,
                      ZOLM_LOAD, "--dir", d, dtest::testdata("zolmmlib.txt"), dtest::testdata("zolmhrep.txt")});
  ASSERT_EQ(r.rc, 0) << r.err;
  std::set<std::string> synced;
  std::vector<std::string> moved;
  bool folder_after = false;
  std::istringstream lines(slurp(trace));
  for (std::string l; std::getline(lines, l);) {
    const size_t open = l.find("sync(");
    if (open != std::string::npos) {
      const size_t a = l.find('<', open), b = l.find('>', a);
      const std::string path = l.substr(a + 1, b - a - 1);
      synced.insert(path);
      folder_after = !moved.empty() && std::filesystem::equivalent(path, d);
    } else if (l.find("rename") != std::string::npos) {
      const size_t a = l.find('"'), b = l.find('"', a + 1);
      const std::string from = l.substr(a + 1, b - a - 1);
      moved.push_back(from);
      folder_after = false;
      EXPECT_TRUE(synced.count(std::filesystem::absolute(from).string()) || synced.count(from))
          << from << " was moved before it was synced:\n" << slurp(trace);
    }
  }
  std::set<std::string> names;
  for (const std::string& m : moved) names.insert(std::filesystem::path(m).filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"zolmhrep", "zolmhrep.i1", "zolmhrep.zol", "zolmmlib", "zolmmlib.i1",
                                          "zolmmlib.mcr", "zolmmlib.zol", "zolmmlok", "zolmmlok.i1", "zolmmlok.zol"}));
  EXPECT_TRUE(folder_after) << "the folder is synced after the last move:\n" << slurp(trace);
}

/* The records of a file description hold what its format allows; a value
** it does not is named with the text, the line and the field. */
TEST_F(ToolsTest, DescriptionValuesAreCheckedAgainstTheFormat) {
  const std::string head = "library = ZOLMDLIB\n[record]\nfile = \"KUNDEN\"\n";
  struct Case {
    std::string record;
    const char* error;
  } cases[] = {
      {"item = \"KDNR\"\nsequence = 1\ntype = \"Z\"\nlength = 6\n", "line 6: field \"type\": \"Z\" is no field type"},
      {"item = \"DATUM\"\nsequence = 1\ntype = \"D\"\nlength = 7\n", "line 7: field \"length\": a date field"},
      {"item = \"BETRAG\"\nsequence = 1\ntype = \"N\"\nlength = 16\n", "line 7: field \"length\": a numeric field"},
      {"item = \"NAME$\"\nsequence = 1\ntype = \"A\"\nlength = 20\ndecimals = 2\n",
       "line 8: field \"decimals\": only a numeric field"},
      {"item = \"BETRAG\"\nsequence = 1\ntype = \"N\"\nlength = 3\ndecimals = 4\n",
       "line 8: field \"decimals\": the decimals are more than the length"},
      {"item = \"NAME\"\ntype = \"A\"\nlength = 20\n", "line 2: field \"sequence\": a field's sequence number"},
      {"item = \"Name\"\nsequence = 1\ntype = \"A\"\nlength = 20\n", "line 4: field \"item\": \"Name\" is no field name"},
      {"item = \"#TYP\"\ntype = \"X\"\n", "line 5: field \"type\": \"X\" is no file type"},
      {"item = \"#SEK\"\ntype = \"5\"\nspare = \"2\"\n", "line 5: field \"type\": the number of secondary keys is 0 to 20"},
      {"item = \"#K00\"\npart1 = 1\ncase = \"X\"\n", "line 6: field \"case\": the case flag of a key is J or N"},
      {"item = \"#LEN\"\nreclen = 40000\n", "line 5: field \"reclen\": the record length"},
      {"item = \"#FOO\"\n", "line 4: field \"item\": \"#FOO\" is no record kind"},
      {"item = \"#TYP\"\nsequence = 3\ntype = \"E\"\n", "line 5: field \"sequence\": a record-kind record has sequence 000"},
      {"item = \"#TYP\"\ntype = \"E\"\nlength = \"1X\"\n",
       "line 2: the record holds what the workbench never writes there: length holds other bytes than digits"},
  };
  int i = 0;
  for (const Case& c : cases) {
    std::string d = sub("v" + std::to_string(i++));
    spit(d + "/bad.txt", head + c.record);
    dtest::Run r = load(d, d + "/bad.txt");
    EXPECT_EQ(r.rc, 1) << c.record;
    EXPECT_NE(r.err.find("bad.txt: " + std::string(c.error)), std::string::npos) << c.record << "\n" << r.err;
    EXPECT_FALSE(std::filesystem::exists(d + "/zolmdlib.zol")) << c.record;
  }
}

/* zolmtree-check finds everything zolm-dump and the engine refuse, and
** --repair mends it: afterwards both take the library. A header line that
** the engine reads and refuses behind the header's last line, a key byte
** of a record changed, the last record cut short (its bytes go into the
** side file, named), a NUL byte in a key (which no key can hold: the
** record goes into the side file, named), the header emptied (written anew from the library's
** definition), the index a link to a device (built anew), a chain of the
** macro text broken (the macro is named and not kept, the others are). A
** data file that is no regular file is named and left: it must be put
** back. */
TEST_F(ToolsTest, TheCheckFindsWhatTheDumpRefusesAndTheRepairMendsIt) {
  struct Case {
    const char* what;
    const char* fixture;
    const char* library; /* what zolmtree-check is given */
    const char* dumped;  /* what zolm-dump is given */
    void (*spoil)(const std::string& dir);
    const char* repaired; /* in the repair's words; "" when it cannot repair */
  } cases[] = {
      {"a long header line", "zolmdlib.txt", "zolmdlib", "zolmdlib",
       [](const std::string& d) { spit(d + "/zolmdlib.zol", slurp(d + "/zolmdlib.zol") + std::string(128, 'x') + "\r\n"); },
       "header written anew from the definition of ZOLMDLIB"},
      {"a key byte", "zolmdlib.txt", "zolmdlib", "zolmdlib", [](const std::string& d) { dtest::patch(d + "/zolmdlib", 96, "Q"); },
       "repaired"},
      {"the last record cut", "zolmdlib.txt", "zolmdlib", "zolmdlib",
       [](const std::string& d) { std::filesystem::resize_file(d + "/zolmdlib", std::filesystem::file_size(d + "/zolmdlib") - 60); },
       "its bytes are in"},
      {"the header emptied", "zolmdlib.txt", "zolmdlib", "zolmdlib", [](const std::string& d) { spit(d + "/zolmdlib.zol", ""); },
       "header written anew"},
      {"the index a device", "zolmdlib.txt", "zolmdlib", "zolmdlib",
       [](const std::string& d) {
         std::filesystem::remove(d + "/zolmdlib.i1");
         std::filesystem::create_symlink("/dev/zero", d + "/zolmdlib.i1");
       },
       "was no regular file; it is built anew"},
      {"a NUL byte in a key", "zolmdlib.txt", "zolmdlib", "zolmdlib",
       [](const std::string& d) { dtest::patch(d + "/zolmdlib", 96 + 3, std::string(1, '\0')); },
       "has a NUL byte in its key, which no key may hold: it is in"},
      {"a broken chain", "zolmmlib.txt", "zolmmlib", "zolmmlib.mcr",
       [](const std::string& d) { dtest::patch(d + "/zolmmlib.mcr", 88 * 2, "0000000?"); },
       "its text is broken; it could not be kept and is removed"},
      {"a file type no writer writes", "zolmdlib.txt", "zolmdlib", "zolmdlib",
       [](const std::string& d) { patch_record(d + "/zolmdlib", 96, "ARTIKEL #TYP", 35, ")"); },
       "(ARTIKEL #TYP) holds what the workbench never writes there: type \")\" is no file type (B, C, D, E, O): it "
       "is in"},
      {"a length that is no number", "zolmdlib.txt", "zolmdlib", "zolmdlib",
       [](const std::string& d) { patch_record(d + "/zolmdlib", 96, "KUNDEN  NAME$", 36, "0X"); },
       "(KUNDEN NAME$) holds what the workbench never writes there: length holds other bytes than digits: it is in"},
      {"a macro's first text record that is no number", "zolmmlib.txt", "zolmmlib", "zolmmlib",
       [](const std::string& d) { patch_record(d + "/zolmmlib", 42, "KUNDE.LESEN ", 33, "0000001?"); },
       "(KUNDE.LESEN) holds what the workbench never writes there: first is neither eight digits nor blanks: it is "
       "in"},
      {"the data file a pipe", "zolmdlib.txt", "zolmdlib", "zolmdlib",
       [](const std::string& d) {
         std::filesystem::remove(d + "/zolmdlib");
         ASSERT_EQ(::mkfifo((d + "/zolmdlib").c_str(), 0644), 0);
       },
       ""},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string d = sub("mend" + std::to_string(i++));
    ASSERT_EQ(load(d, dtest::testdata(c.fixture)).rc, 0);
    c.spoil(d);
    const dtest::Run check = run({ZOLMTREE_CHECK, d + "/" + c.library});
    EXPECT_EQ(check.rc, 1) << check.out << check.err;
    const dtest::Run refused = dump(d + "/" + c.dumped);
    EXPECT_EQ(refused.rc, 1) << refused.err;
    const dtest::Run repair = run({ZOLMTREE_CHECK, "--repair", d + "/" + c.library});
    if (*c.repaired == 0) {
      EXPECT_EQ(repair.rc, 1) << repair.out;
      EXPECT_NE(repair.out.find("must be put back (from a backup)"), std::string::npos) << repair.out;
      EXPECT_TRUE(std::filesystem::is_fifo(d + "/" + c.library));
      continue;
    }
    EXPECT_EQ(repair.rc, 0) << repair.out << repair.err;
    EXPECT_NE(repair.out.find(c.repaired), std::string::npos) << repair.out;
    const dtest::Run after = run({ZOLMTREE_CHECK, d + "/" + c.library});
    EXPECT_EQ(after.rc, 0) << after.out;
    EXPECT_EQ(dump(d + "/" + c.dumped).rc, 0);
  }
}

/* A save log or a sequence's undo log that its writer is still writing
** (under its temporary name, which it locks only once it has made it) is
** left alone by another program that opens the library for writing (here
** this one): taken for a leftover, it was removed and the writer's save
** failed ("Fehler 2002 2 bei WRITE zolmdlib" when two workbenches saved at
** once). One whose writer is gone is removed; the check touches none and
** finds the library sound. */
TEST_F(ToolsTest, ALogBeingWrittenIsLeftToItsWriter) {
  const std::string d = sub("logs");
  ASSERT_EQ(load(d, dtest::testdata("zolmdlib.txt")).rc, 0);
  /* a writer at work, and one that ended */
  const int laeuft = win::spawn_process({"sleep", "600"});
  ASSERT_GT(laeuft, 0);
  const int fertig = win::spawn_process({"true"});
  ASSERT_GT(fertig, 0);
  int code = -1;
  ASSERT_EQ(win::wait_process(fertig, zolm_test::deadline_ms(10000), &code), 1);
  const struct {
    const char* kind;
    int owner;
    bool bleibt;
  } faelle[] = {
      {".sav.", laeuft, true},
      {".sav.", fertig, false},
      {".rueck.", laeuft, true},
      {".rueck.", fertig, false},
  };
  for (const auto& f : faelle) spit(d + "/zolmdlib" + f.kind + std::to_string(f.owner) + ".neu", "ZOLMSAV1\n");
  const dtest::Run check = run({ZOLMTREE_CHECK, "-q", d + "/zolmdlib"});
  EXPECT_EQ(check.rc, 0) << check.out << check.err;
  for (const auto& f : faelle)
    EXPECT_TRUE(std::filesystem::exists(d + "/zolmdlib" + f.kind + std::to_string(f.owner) + ".neu")) << f.kind;
  ASSERT_TRUE(lib_open(1, *library_def(kZOLMDLIB), d).ok());
  EXPECT_TRUE(lib_close(1).ok());
  for (const auto& f : faelle) {
    EXPECT_EQ(std::filesystem::exists(d + "/zolmdlib" + f.kind + std::to_string(f.owner) + ".neu"), f.bleibt)
        << f.kind << (f.bleibt ? " of the writer at work" : " of the writer that ended");
  }
  ::kill(laeuft, SIGKILL);
  win::wait_process(laeuft, zolm_test::deadline_ms(10000), &code);
  EXPECT_EQ(dump(d + "/zolmdlib").rc, 0);
}

/* Names from a text are plain file names inside the folder: a name with a
** folder, a drive or a leading dot is refused with its line, and nothing
** outside the folder is written or removed. */
TEST_F(ToolsTest, NamesFromATextStayInsideTheFolder) {
  std::string d = sub("lib"), o = sub("o");
  spit(o + "/victim.pgm", "bleibt");
  spit(dir + "/victim.pgm", "bleibt");
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"library = ZOLMPRGM\nname = \"../o/victim\"\n", "line 2: \"../o/victim\" is no plain file name"},
      {"library = ZOLMPRGM\nname = \"../escaped\"\n", "line 2: \"../escaped\" is no plain file name"},
      {"library = ZOLMPRGM\nname = \"..\\\\victim\"\n", "no plain file name"},
      {"library = ZOLMHREP\nname = \"/tmp/x\"\n", "no plain file name"},
      {"library = ZOLMHREP\nname = \"C:x\"\n", "no plain file name"},
      {"library = ZOLMHREP\nname = \"..\"\n", "no plain file name"},
      {"\n\nlibrary = MACROS\nname = \"../m\"\n", "line 4: \"../m\" is no plain file name"},
  };
  for (const Case& c : cases) {
    spit(dir + "/bad.txt", c.text);
    for (const char* mode : {"", "--replace", "--merge"}) {
      dtest::Run r = load(d, dir + "/bad.txt", mode);
      EXPECT_EQ(r.rc, 1) << c.text << mode;
      EXPECT_NE(r.err.find(c.error), std::string::npos) << c.text << mode << "\n" << r.err;
    }
  }
  EXPECT_EQ(slurp(o + "/victim.pgm"), "bleibt");
  EXPECT_EQ(slurp(dir + "/victim.pgm"), "bleibt");
  EXPECT_FALSE(std::filesystem::exists(dir + "/escaped.pgm"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/escaped.zol"));
  EXPECT_TRUE(std::filesystem::is_empty(d));
  /* a plain name with umlauts: the files the engine names, moved whole */
  spit(dir + "/u.txt", "library = ZOLMHREP\nname = \"Übersicht\"\n[record]\ncolumn = 1\n"
                       "library = MACROS\nname = \"Größe\"\n[macro]\nname = \"M\"\n");
  dtest::Run u = load(d, dir + "/u.txt");
  ASSERT_EQ(u.rc, 0) << u.err;
  for (const char* f : {"übersicht.zol", "übersicht", "übersicht.i1", "größe.zol", "größe", "größe.i1", "größe.mcr"})
    EXPECT_TRUE(std::filesystem::exists(d + "/" + f)) << f;
  EXPECT_EQ(dump(d + "/größe.mcr").rc, 0);
}

/* Lines end in LF, CR LF or CR alike; a text that holds no section is
** refused, not taken as nothing to do. */
TEST_F(ToolsTest, LineEndsAndTextsWithoutASection) {
  const std::string fixture = slurp(dtest::testdata("zolmhrep.txt"));
  for (const char* end : {"\r\n", "\r"}) {
    std::string text;
    for (char ch : fixture) text += ch == '\n' ? std::string(end) : std::string(1, ch);
    std::string d = sub(end[1] ? "crlf" : "cr");
    spit(dir + "/t.txt", text);
    dtest::Run r = load(d, dir + "/t.txt");
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(dump(d + "/zolmhrep").out, fixture);
  }
  for (const char* text : {"", "\r\r\n", "# nur ein Kommentar\r# und noch einer\r"}) {
    std::string d = sub("leer");
    spit(dir + "/t.txt", text);
    dtest::Run r = load(d, dir + "/t.txt");
    EXPECT_EQ(r.rc, 1) << text;
    EXPECT_NE(r.err.find("t.txt: the text holds no section"), std::string::npos) << r.err;
  }
}

/* A load that was killed left its folder of new libraries: the next load
** removes it, and keeps the folder of a load that still runs. */
TEST_F(ToolsTest, TheFolderOfAKilledLoadIsRemoved) {
  std::string d = sub("lib");
  int rc = -1;
  const int ended = win::spawn_process({"true"});
  ASSERT_GT(ended, 0);
  ASSERT_EQ(win::wait_process(ended, zolm_test::deadline_ms(10000), &rc), 1);
  const std::string dead = d + "/.zolm-load-" + std::to_string(ended);
  const std::string alive = d + "/.zolm-load-" + std::to_string(win::current_process_id());
  for (const std::string& f : {dead, alive}) {
    std::filesystem::create_directories(f);
    spit(f + "/zolmhrep.zol", "halb");
  }
  ASSERT_EQ(load(d, dtest::testdata("zolmhrep.txt")).rc, 0);
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_TRUE(std::filesystem::exists(alive + "/zolmhrep.zol"));
  EXPECT_EQ(dump(d + "/zolmhrep").rc, 0);
}

/* A library that a killed program left not closed cleanly, or whose index
** is damaged, is refused by the tools with the command that repairs it;
** zolmtree-check --repair rebuilds it from its data file, with the keys of
** its kind, and it dumps as before. */
TEST_F(ToolsTest, TheCheckToolRepairsALibrary) {
  auto unclean = [](const std::string& base) {
    std::string h = slurp(base + ".zol");
    h.replace(h.find("0N"), 2, "1N");
    spit(base + ".zol", h);
  };
  struct Case {
    const char* fixture;
    const char* base;   /* the library's files */
    const char* dumped; /* what zolm-dump is given */
    void (*spoil)(const std::string& base);
    const char* refusal;
  } cases[] = {
      {"zolmdlib.txt", "zolmdlib", "zolmdlib", +unclean, "not closed cleanly"},
      {"zolmdlib.txt", "zolmdlib", "zolmdlib",
       [](const std::string& b) { std::filesystem::resize_file(b + ".i1", 512 * 4); }, "index: 4 blocks"},
      {"zolmdlib.txt", "zolmdlib", "zolmdlib", [](const std::string& b) { std::filesystem::remove(b + ".i1"); },
       "cannot be read"},
      {"zolmmlib.txt", "zolmmlib", "zolmmlib.mcr", +unclean, "not closed cleanly"},
      {"zolmmlib.txt", "zolmmlib", "zolmmlib.mcr",
       [](const std::string& b) { dtest::patch(b + ".i1", 512 * 2 + 1, std::string("\0\0", 2)); }, "key 2: "},
      {"kunden.txt", "kunden", "kunden", +unclean, "not closed cleanly"},
      /* keys upper-cased and collated */
      {"zolmhrep.txt", "zolmhrep", "zolmhrep", +unclean, "not closed cleanly"},
      {"zolmhelp.txt", "zolmhelp", "zolmhelp",
       [](const std::string& b) { dtest::patch(b + ".i1", 1024 * 1 + 1, std::string("\0\0", 2)); }, "key 1: "},
  };
  int i = 0;
  for (const Case& c : cases) {
    const std::string d = sub("r" + std::to_string(i++)), base = d + "/" + c.base;
    ASSERT_EQ(load(d, dtest::testdata(c.fixture)).rc, 0) << c.fixture;
    c.spoil(base);
    dtest::Run refused = dump(d + "/" + c.dumped);
    EXPECT_EQ(refused.rc, 1) << c.fixture << " " << c.refusal;
    EXPECT_NE(refused.err.find(c.refusal), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("zolmtree-check --repair " + base), std::string::npos) << refused.err;
    if (std::string(c.refusal) == "not closed cleanly") {
      dtest::Run merge = load(d, dtest::testdata(c.fixture), "--merge");
      EXPECT_EQ(merge.rc, 1) << merge.err;
      EXPECT_NE(merge.err.find("zolmtree-check --repair " + base), std::string::npos) << merge.err;
    }
    dtest::Run r = run({ZOLMTREE_CHECK, "--repair", base});
    EXPECT_EQ(r.rc, 0) << c.fixture << " " << c.refusal << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find(": repaired, "), std::string::npos) << r.out;
    EXPECT_EQ(run({ZOLMTREE_CHECK, "-q", base}).rc, 0) << c.fixture << " " << c.refusal;
    dtest::Run after = dump(d + "/" + c.dumped);
    EXPECT_EQ(after.rc, 0) << c.fixture << " " << c.refusal << ": " << after.err;
    EXPECT_EQ(after.out, slurp(dtest::testdata(c.fixture))) << c.fixture << " " << c.refusal;
  }
  /* a sound library is left alone; a file of no library kind is not touched */
  std::string d = sub("r0");
  dtest::Run sound = run({ZOLMTREE_CHECK, "--repair", d + "/zolmdlib"});
  EXPECT_EQ(sound.rc, 0);
  EXPECT_NE(sound.out.find("sound, nothing to repair"), std::string::npos) << sound.out;
  std::string h = slurp(d + "/zolmdlib.zol");
  h.replace(h.find("\r\n96\r\n"), 6, "\r\n97\r\n");
  spit(d + "/zolmdlib.zol", h);
  unclean(d + "/zolmdlib");
  const std::string data = slurp(d + "/zolmdlib"), index = slurp(d + "/zolmdlib.i1");
  dtest::Run other = run({ZOLMTREE_CHECK, "--repair", d + "/zolmdlib"});
  EXPECT_EQ(other.rc, 1);
  EXPECT_NE(other.out.find("no library of the workbench"), std::string::npos) << other.out;
  EXPECT_EQ(slurp(d + "/zolmdlib"), data);
  EXPECT_EQ(slurp(d + "/zolmdlib.i1"), index);
}

/* A customer file that a program wrote (kunden-65: 65-byte records, one
** key of 6 bytes, four customers) has the record length and key count of
** a library (ZOLMREF), but not its key definition: the tools take it for
** what its header says. It checks clean, dumps its four customers in the
** order of their key, and --repair leaves its files byte for byte; under
** the name of a library too. Blanks under a customer's key, and the mark
** of an unclean close, are found; --repair touches the file all the same
** not (its program repairs it). A library's files under a name of no
** library are checked by the library's rules but not rebuilt by them. */
TEST_F(ToolsTest, AProgramsDataFileIsKnownByItsHeaderAndNeverRebuiltByALibrarysRules) {
  const std::string fixture = dtest::testdata("kunden-65/kunden");
  const char* records[] = {"1001  Muster GmbH                   Berlin              000500000",
                           "1002  Korn und Sohn                 Hamburg             000250000",
                           "1003  Lange KG                      Bonn                001000000",
                           "1004  Petra Sommer                  Kiel                000080000"};
  for (const char* name : {"kunden", "zolmref"}) {
    SCOPED_TRACE(name);
    const std::string d = sub(std::string("k-") + name), base = d + "/" + name;
    for (const char* ext : {"", ".i1", ".zol"}) spit(base + ext, slurp(fixture + ext));
    const auto files = [&base] { return slurp(base) + "|" + slurp(base + ".i1") + "|" + slurp(base + ".zol"); };
    const std::string as_written = files();

    const dtest::Run check = run({ZOLMTREE_CHECK, base});
    EXPECT_EQ(check.rc, 0) << check.out;
    EXPECT_EQ(check.out, base + ": ok, 1 keys, 4 records, 3 blocks\n");
    const dtest::Run dumped = dump(base);
    EXPECT_EQ(dumped.rc, 0) << dumped.err;
    std::string want = std::string("# zolm-dump: data file \"") + name +
                       "\" of a program (no library), 65-byte records, 1 key, 4 records\n";
    for (const char* r : records) want += std::string("\n[record]\nrecord = \"") + r + "\"\n";
    EXPECT_EQ(dumped.out, want);
    const dtest::Run repair = run({ZOLMTREE_CHECK, "--repair", base});
    EXPECT_EQ(repair.rc, 0) << repair.out;
    EXPECT_EQ(repair.out, base + ": sound, nothing to repair\n");
    EXPECT_TRUE(files() == as_written) << "left byte for byte";

    /* customer 1003 (record 4) overwritten with blanks */
    std::string data = slurp(base);
    data.replace(65 * 3, 65, 65, ' ');
    spit(base, data);
    const dtest::Run found = run({ZOLMTREE_CHECK, base});
    EXPECT_EQ(found.rc, 1);
    EXPECT_EQ(found.out, base + ": key 1: record 4 does not have the key of its entry\n");
    const dtest::Run refused = dump(base);
    EXPECT_EQ(refused.rc, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, std::string("zolm-dump: ") + name +
                               ": key 1: record 4 does not have the key of its entry (a data file of a program: the "
                               "program repairs it when it opens it)\n");
    std::string h = slurp(base + ".zol");
    h.replace(h.find("\r\n0N\r\n"), 6, "\r\n1N\r\n");
    spit(base + ".zol", h);
    const std::string spoiled = files();
    const dtest::Run untouched = run({ZOLMTREE_CHECK, "--repair", base});
    EXPECT_EQ(untouched.rc, 1);
    EXPECT_NE(untouched.out.find(base + ": key 1: record 4 does not have the key of its entry\n"), std::string::npos)
        << untouched.out;
    EXPECT_NE(untouched.out.find(base + ": no library of the workbench"), std::string::npos) << untouched.out;
    EXPECT_TRUE(files() == spoiled) << "not touched";
  }

  /* ZOLMREF's files under another name */
  const std::string d = sub("verweise");
  ASSERT_EQ(load(d, dtest::testdata("zolmref.txt")).rc, 0);
  for (const char* ext : {"", ".i1", ".zol"}) std::filesystem::rename(d + "/zolmref" + ext, d + "/verweise" + ext);
  const dtest::Run check = run({ZOLMTREE_CHECK, "-q", d + "/verweise"});
  EXPECT_EQ(check.rc, 0) << check.out;
  const dtest::Run dumped = dump(d + "/verweise");
  EXPECT_EQ(dumped.rc, 0) << dumped.err;
  EXPECT_EQ(dumped.out.rfind("# zolm-dump: ZOLMREF \"verweise\"", 0), 0u) << dumped.out;
  std::string h = slurp(d + "/verweise.zol");
  h.replace(h.find("\r\n0N\r\n"), 6, "\r\n1N\r\n");
  spit(d + "/verweise.zol", h);
  const std::string data = slurp(d + "/verweise"), index = slurp(d + "/verweise.i1");
  const dtest::Run repair = run({ZOLMTREE_CHECK, "--repair", d + "/verweise"});
  EXPECT_EQ(repair.rc, 1);
  EXPECT_NE(repair.out.find("no library of the workbench"), std::string::npos) << repair.out;
  EXPECT_EQ(slurp(d + "/verweise"), data);
  EXPECT_EQ(slurp(d + "/verweise.i1"), index);
}
