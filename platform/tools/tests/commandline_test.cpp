/*
** The command line and the output of every program the system installs
** (every program of build/bin but the benchmarks), each run as a user runs
** it, in a folder of the test's own with a home, settings, run-time and
** temporary folder of its own:
**   - --help and --version answer on the standard output, and fail with
**     the reason when that output cannot be written (/dev/full);
**   - an unknown option is refused with the usage and exit status 2, and
**     nothing is written anywhere;
**   - the tools' normal output into a full disk fails them with the reason:
**     a text backup made with zolm-dump is never cut in silence;
**   - the arguments the programs document still start them;
**   - the tools' temporary files go to $TMPDIR.
*/
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/tools/toolsupport.h"
#include "runtime/testsupport/deadline.h"

namespace fs = std::filesystem;

namespace {

/* The programs the install takes: build/bin without the benchmarks. */
std::vector<std::string> programme() {
  std::vector<std::string> p;
  for (const fs::directory_entry& e : fs::directory_iterator(ZOLM_BIN_DIR)) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || name.rfind("bench-", 0) == 0) continue;
    if ((e.status().permissions() & fs::perms::owner_exec) == fs::perms::none) continue;
    p.push_back(name);
  }
  std::sort(p.begin(), p.end());
  return p;
}

std::string lesen(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void schreiben(const std::string& pfad, const std::string& text) {
  std::ofstream(pfad, std::ios::binary | std::ios::trunc) << text;
}

/* What a run gave: its exit status (-2: ended at the deadline), its
** standard output (when it went to a file) and its error output. */
struct Lauf {
  int rc = -1;
  std::string out, err;
};

class ToolCommandLines : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = win::temp_directory() + "/zolm_cmdline_" + std::to_string(win::current_process_id()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    for (const char* d : {"run", "home/.config", "runtime", "tmp"}) fs::create_directories(dir_ + "/" + d);
    fs::permissions(dir_ + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }

  /* prog (a name of build/bin) with args in run/, its standard output into
  ** ausgabe ("" for a file of the test), as a user without a display
  ** starts it; more: further "NAME=value" of its environment. */
  Lauf starten(const std::string& prog, const std::vector<std::string>& args, const std::string& ausgabe = "",
               const std::vector<std::string>& mehr = {}) {
    const std::string out = dir_ + "/out.txt", err = dir_ + "/err.txt";
    fs::remove(out);
    fs::remove(err);
    std::string unset = "-u DISPLAY -u WAYLAND_DISPLAY -u ZOLMINI -u ZOLM_WINDIR";
    bool skript = false;
    for (const std::string& m : mehr) skript = skript || m.rfind("ZOLM_SCRIPT=", 0) == 0;
    if (!skript) unset += " -u ZOLM_SCRIPT";
    const std::string befehl = "exec env " + unset + " \"$0\" \"$@\" >'" + (ausgabe.empty() ? out : ausgabe) +
                               "' 2>'" + err + "'";
    std::vector<std::string> argv = {"/bin/sh", "-c", befehl, std::string(ZOLM_BIN_DIR) + "/" + prog};
    argv.insert(argv.end(), args.begin(), args.end());
    win::SpawnOptions o;
    o.cwd = dir_ + "/run";
    o.env_set = {"HOME=" + dir_ + "/home", "XDG_CONFIG_HOME=" + dir_ + "/home/.config",
                 "XDG_RUNTIME_DIR=" + dir_ + "/runtime", "TMPDIR=" + dir_ + "/tmp", "ZOLM_DISPLAY=headless",
                 "ZOLM_SNAPSHOTS=" + dir_};
    o.env_set.insert(o.env_set.end(), mehr.begin(), mehr.end());
    Lauf l;
    const int pid = win::spawn_process(argv, o);
    if (pid < 0) return l;
    /* a program that took the option for a start would wait here for
    ** input: the deadline ends it */
    if (win::wait_process(pid, zolm_test::deadline_ms(60000), &l.rc) != 1) {
      ::kill(pid, SIGKILL);
      win::wait_process(pid, -1, &l.rc);
      l.rc = -2;
    }
    l.out = lesen(out);
    l.err = lesen(err);
    return l;
  }

  /* Every file below the folders a program may write (its current folder,
  ** home, settings, run-time and temporary folders), the empty settings
  ** folder itself left out. */
  std::set<std::string> geschrieben() const {
    std::set<std::string> s;
    for (const char* d : {"run", "home", "runtime", "tmp"}) {
      for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir_ + "/" + d)) {
        const std::string p = e.path().string().substr(dir_.size() + 1);
        if (p != "home/.config") s.insert(p);
      }
    }
    return s;
  }

  /* The sample's libraries (zolmdlib, zolmmlib, the program description
  ** zolmbsp1) in run/, as zolm-load writes them. */
  void beispiel_laden() {
    const std::string s = ZOLM_SAMPLE;
    const Lauf l = starten("zolm-load", {"--dir", ".", s + "/artikel.txt", s + "/zolmbsp1.txt", s + "/macros.txt"});
    ASSERT_EQ(l.rc, 0) << l.err;
  }

  std::string dir_;
};

/* Whether a program hands its words to its macros (a generated program of
** the Windows form): then "-x" is one of them, no option. */
bool worte_fuer_macros(const std::string& usage) { return usage.find("ZOLM_COMMAND$") != std::string::npos; }

/* --help and --version answer on the standard output with 0 and write no
** file; into an output that cannot be written (/dev/full) they fail with
** the program's name and the reason and exit status 1, the same for every
** program (a script tells a write error from a refused command line, 2). */
TEST_F(ToolCommandLines, EveryProgramAnswersHelpAndVersionAndNamesAFullOutput) {
  const std::vector<std::string> p = programme();
  ASSERT_GE(p.size(), 13u) << "the programs of " << ZOLM_BIN_DIR;
  for (const std::string& name : p) {
    for (const char* option : {"--help", "--version"}) {
      const Lauf l = starten(name, {option});
      EXPECT_EQ(l.rc, 0) << name << " " << option << ": " << l.err;
      EXPECT_EQ(l.err, "") << name << " " << option;
      const std::string anfang = std::string(option) == "--help" ? "usage: " + name : name + " ";
      EXPECT_EQ(l.out.rfind(anfang, 0), 0u) << name << " " << option << ": " << l.out;
      if (std::string(option) == "--version") {
        EXPECT_NE(l.out.find(std::string("Zolm") + (name == "zolmgen" ? " " : ") ") + win::system_version() +
                             (name == "zolmgen" ? ")\n" : "\n")),
                  std::string::npos)
            << name << ": " << l.out;
      }
      EXPECT_TRUE(geschrieben().empty()) << name << " " << option << " wrote " << *geschrieben().begin();

      const Lauf voll = starten(name, {option}, "/dev/full");
      EXPECT_EQ(voll.rc, 1) << name << " " << option << " > /dev/full";
      EXPECT_EQ(voll.err.rfind(name + ": ", 0), 0u) << name << " " << option << ": " << voll.err;
      EXPECT_NE(voll.err.find(": No space left on device\n"), std::string::npos) << name << " " << option << ": "
                                                                                 << voll.err;
    }
  }
}

/* An option a program does not know is refused before it does anything:
** exit status 2, the option named and the usage on the standard error
** stream, nothing on the standard output, no file written (a program of
** the workbench's kind would otherwise start and write its settings into
** the current folder). "-x" too, where the program's words are not its
** macros'. */
TEST_F(ToolCommandLines, AnUnknownOptionIsRefusedAndNothingIsWritten) {
  for (const std::string& name : programme()) {
    const Lauf hilfe = starten(name, {"--help"});
    std::vector<std::string> optionen = {"--kein-schalter", "--kein-schalter=1"};
    if (!worte_fuer_macros(hilfe.out)) optionen.push_back("-Z");
    for (const std::string& o : optionen) {
      const Lauf l = starten(name, {o, "name"});
      EXPECT_EQ(l.rc, 2) << name << " " << o << ": " << l.err;
      EXPECT_EQ(l.out, "") << name << " " << o;
      EXPECT_EQ(l.err.rfind(name + ": ", 0), 0u) << name << " " << o << ": " << l.err;
      EXPECT_NE(l.err.find(o.substr(0, o.find('='))), std::string::npos) << name << " " << o << ": " << l.err;
      EXPECT_NE(l.err.find("\n" + hilfe.out), std::string::npos) << name << " " << o << ": " << l.err;
      EXPECT_TRUE(geschrieben().empty()) << name << " " << o << " wrote " << *geschrieben().begin();
    }
  }
}

/* What the tools print as their result, into a disk that is full: the tool
** fails with the reason instead of reporting a cut text as success (a text
** backup of a library, a macro library, its records, a check's report, a
** generation's progress, a batch's lines). The same runs into a file
** succeed and print something. */
TEST_F(ToolCommandLines, ANormalOutputIntoAFullDiskFailsTheTool) {
  beispiel_laden();
  schreiben(dir_ + "/run/zeigen.bat", "echo eins\r\necho zwei\r\n");
  struct Fall {
    const char* tool;
    std::vector<std::string> args;
  } faelle[] = {
      {"zolm-dump", {"zolmdlib"}},
      {"zolm-dump", {"zolmbsp1"}},
      {"zolm-dump", {"zolmmlib.mcr"}},
      {"zolm-dump", {"--records", "zolmmlib.mcr"}},
      {"zolmtree-check", {"zolmdlib"}},
      {"zolmtree-check", {"zolmmlib"}},
      {"zolm-generate", {"--check", "ZOLMBSP1"}},
      {"zolm-batch", {"zeigen.bat"}},
  };
  for (const Fall& f : faelle) {
    const std::string was = std::string(f.tool) + " " + f.args.back();
    const Lauf gut = starten(f.tool, f.args);
    EXPECT_EQ(gut.rc, 0) << was << ": " << gut.err;
    EXPECT_FALSE(gut.out.empty()) << was;
    const Lauf voll = starten(f.tool, f.args, "/dev/full");
    EXPECT_EQ(voll.rc, 1) << was << ": " << voll.err;
    EXPECT_NE(voll.err.find(std::string(f.tool) + ": writing the output: No space left on device\n"), std::string::npos)
        << was << ": " << voll.err;
  }
}

/* A batch line whose output goes into a file that cannot take it fails as
** its command would, named with its place; the batch goes on and fails.
** The runner's own output into a full disk is the runner's failure, not
** that of a line that writes into a file of its own. */
TEST_F(ToolCommandLines, ABatchLineIntoAFullFileFails) {
  schreiben(dir_ + "/run/voll.bat", "@echo off\r\necho verloren >/dev/full\r\necho weiter\r\n");
  Lauf l = starten("zolm-batch", {"voll.bat"});
  EXPECT_EQ(l.rc, 1) << l.err;
  EXPECT_EQ(l.out, "weiter\n");
  EXPECT_EQ(l.err, "zolm-batch: voll.bat: line 2: the output cannot be written: No space left on device\n");
  schreiben(dir_ + "/run/datei.bat", "echo vorher\r\necho gut >datei.txt\r\necho nachher\r\n");
  l = starten("zolm-batch", {"datei.bat"}, "/dev/full");
  EXPECT_EQ(l.rc, 1) << l.err;
  EXPECT_EQ(l.err, "zolm-batch: writing the output: No space left on device\n");
  EXPECT_EQ(lesen(dir_ + "/run/datei.txt"), "gut \r\n");
}

/* The arguments the programs document keep starting them: the
** environment file of a calling program ("-zolmenv=FILE" as the whole
** command line, loaded and deleted), and for a generated program any word
** its macros may read, "-x" too, and what follows "--". Each runs headless
** under a script that ends it at once; a program that ran has written its
** settings into its folder. */
TEST_F(ToolCommandLines, DocumentedArgumentsStillStartThePrograms) {
  schreiben(dir_ + "/quit.txt", "quit\n");
  const std::string privat = dir_ + "/runtime/zolm";
  const std::string env = privat + "/env-test.tmp";
  struct Fall {
    const char* programm;
    std::vector<std::string> args;
  } faelle[] = {
      {"zolmgen", {"-zolmenv=" + env}},
      {"zolmtest", {"-zolmenv=" + env}},
      {"iconstrip", {"-zolmenv=" + env}},
      {"zolmsample", {"-zolmenv=" + env}},
      {"zolmsample", {"-Z", "frei", "--", "--nach-dem-ende"}},
  };
  for (const Fall& f : faelle) {
    fs::remove_all(dir_ + "/run");
    fs::create_directories(dir_ + "/run");
    fs::create_directories(privat);
    fs::permissions(privat, fs::perms::owner_all, fs::perm_options::replace);
    schreiben(env, "ZOLM_KOMMANDOZEILE=1\n");
    fs::permissions(env, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    const bool mit_env = f.args[0].rfind("-zolmenv=", 0) == 0;
    const std::string was = std::string(f.programm) + " " + f.args[0];
    const Lauf l = starten(f.programm, f.args, "", {"ZOLM_SCRIPT=" + dir_ + "/quit.txt",
                                                    "ZOLM_SCRIPT_TIMEOUT=" + std::to_string(zolm_test::deadline_s(60))});
    EXPECT_EQ(l.rc, 0) << was << ": " << l.err;
    EXPECT_FALSE(fs::is_empty(dir_ + "/run")) << was << ": it did not run";
    EXPECT_EQ(fs::exists(env), !mit_env) << was << (mit_env ? ": the environment file was not loaded" : "");
  }
}

/* The temporary files of the build tools (zolm-rc's C source where it runs
** the compiler, zolm-link's held messages and its probe) are made in
** $TMPDIR, and the nameless one leaves nothing there. */
TEST_F(ToolCommandLines, TemporaryFilesGoToTmpdir) {
  const char* alt = std::getenv("TMPDIR");
  const std::string vorher = alt ? alt : "";
  setenv("TMPDIR", (dir_ + "/tmp").c_str(), 1);
  std::string pfad;
  const int fd = ztools::temp_datei("zolm-rc-", ".c", &pfad);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(pfad.rfind(dir_ + "/tmp/zolm-rc-", 0), 0u) << pfad;
  EXPECT_EQ(pfad.substr(pfad.size() - 2), ".c");
  EXPECT_TRUE(fs::exists(pfad));
  fs::remove(pfad);
  std::FILE* f = ztools::temp_datei_ohne_namen("zolm-link-");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fputs("Meldung\n", f) >= 0, true);
  std::rewind(f);
  char b[16] = {};
  EXPECT_NE(std::fgets(b, sizeof b, f), nullptr);
  EXPECT_STREQ(b, "Meldung\n");
  EXPECT_TRUE(fs::is_empty(dir_ + "/tmp"));
  std::fclose(f);
  if (alt) setenv("TMPDIR", vorher.c_str(), 1);
  else unsetenv("TMPDIR");
}

/* zolm-cl takes the switches that the compile batches of every Windows
** target give "cl" (as "-" or "/") and refuses any other: a switch that
** would change the program is never dropped in silence. */
TEST(ClSwitches, TheCompileBatchesSwitchesAreTakenAndNoOthers) {
  for (const char* w : {"-c", "/c", "-Fo", "-Fo.\\obj\\", "/Foa.obj", "-Od", "-Ops", "-Op", "-Ot", "-O2", "-w", "-w0",
                        "-Ifolder", "-G1", "-G2", "-G3", "-G4", "-G5", "-Gx", "-Gy", "-Gt32", "-Gt4", "-YX",
                        "-YXzolm.h", "-AL", "-Zp", "-Zp1", "-J", "-f", "-qc"})
    EXPECT_TRUE(ztools::cl_schalter(w)) << w;
  for (const char* w : {"-W3", "-DNAME", "/nologo", "-I", "-G", "-A", "-AX", "-Zi", "-x", "-", "c", "-cc", "-ww"})
    EXPECT_FALSE(ztools::cl_schalter(w)) << w;
  ztools::ClAufruf a;
  EXPECT_EQ(ztools::cl_lesen({"-c", "-W3", "a.c"}, &a), "unknown argument -W3");
}

}  // namespace
