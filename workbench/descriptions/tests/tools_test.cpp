/*
** zolm-dump and zolm-load: the text fixtures, damaged files, refusals, and
** two writers into one macro library at the same time.
*/
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "platform/kernel.h"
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
       [](const std::string& d) { std::filesystem::remove(d + "/zolmdlib.i1"); }, "index is missing"},
      {"record under a wrong key", "zolmdlib.txt", "zolmdlib",
       [](const std::string& d) { dtest::patch(d + "/zolmdlib", 96 * 1, "XRTIKEL"); }, "does not have the key"},
      {"index cut short", "zolmdlib.txt", "zolmdlib",
       [](const std::string& d) { std::filesystem::resize_file(d + "/zolmdlib.i1", 512 * 4); }, "its index is damaged"},
      {"tree of a secondary key", "zolmdlib.txt", "zolmdlib",
       [](const std::string& d) { dtest::patch(d + "/zolmdlib.i1", 512 * 2 + 1, std::string("\0\0", 2)); },
       "reading by key 2 failed"},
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
      {"replace and merge", {"--dir", d, "--replace", "--merge", f}, 2, "usage"},
      {"merge and replace", {"--dir", d, "--merge", "--replace", f}, 2, "usage"},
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
