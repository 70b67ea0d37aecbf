/*
** The libraries under the workbench's saves, as a user runs it: zolmgen as
** a program on the headless display, driven by scripts, in a folder whose
** libraries zolm-load made, checked afterwards with zolmtree-check and
** zolm-dump. New macros saved one after another leave the macro library
** clean (the workbench holds it open itself while its editor writes it);
** two workbenches on one working folder save descriptions, macros and
** masks at the same time, and every library checks clean with every save
** whole.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "testsupport/scripted.h"

namespace {

namespace fs = std::filesystem;

class WorkbenchSaves : public zolm_test::ScriptedProgram {
 protected:
  /* The working folder with the description and macro libraries of the
  ** fixtures, and a start folder for each workbench whose parameter file
  ** names it. */
  void SetUp() override {
    /* a working folder has at most 64 characters: a short name of its own */
    static int number = 0;
    dir_ = win::temp_directory() + "/zs" + std::to_string(win::current_process_id()) + "_" + std::to_string(++number);
    fs::remove_all(dir_);
    win::make_directory(dir_);
    work_ = dir_ + "/w";
    win::make_directory(work_);
    ASSERT_EQ(tool({ZOLM_LOAD, "--dir", work_, std::string(DESCR_TESTDATA) + "/zolmdlib.txt",
                    std::string(DESCR_TESTDATA) + "/zolmmlib.txt"}),
              0);
  }
  /* A start folder of a workbench: the statement help and the parameter
  ** file whose line 2 is the working folder. */
  std::string start_folder(const std::string& name) {
    const std::string s = dir_ + "/" + name;
    win::make_directory(s);
    EXPECT_EQ(tool({ZOLM_LOAD, "--dir", s, std::string(DESCR_TESTDATA) + "/zolmhelp.txt"}), 0);
    std::vector<std::string> z(207);
    z[0] = "1";
    z[1] = work_ + "/";
    std::ofstream f(s + "/zol4dat.dat", std::ios::binary);
    for (const std::string& t : z) f << t << "\r\n";
    return s;
  }
  /* zolmgen started in folder `start` under the script (behind the
  ** command words of `before`, such as a limit); its pid. */
  int zolmgen(const std::string& start, const std::string& script, std::vector<std::string> before = {}) {
    std::ofstream(start + "/script.txt") << script;
    win::SpawnOptions o;
    o.cwd = start;
    o.env_set = {"ZOLM_DISPLAY=headless", "ZOLM_SCRIPT=" + start + "/script.txt", "ZOLM_SNAPSHOTS=" + start,
                 "ZOLM_SCREEN=1024x768", "ZOLM_SCRIPT_TIMEOUT=120"};
    before.push_back(ZOLMGEN);
    return win::spawn_process(before, o);
  }
  static int ends(int pid) {
    int code = -1;
    return pid > 0 && win::wait_process(pid, 600000, &code) == 1 ? code : -2;
  }
  /* A tool with its output and exit status. */
  int tool(const std::vector<std::string>& argv, std::string* out = nullptr) {
    std::string cmd;
    for (const std::string& a : argv) cmd += "'" + a + "' ";
    FILE* p = popen((cmd + "2>&1").c_str(), "r");
    if (!p) return -1;
    std::string text;
    char b[4096];
    size_t n;
    while ((n = std::fread(b, 1, sizeof b, p)) > 0) text.append(b, n);
    const int st = pclose(p);
    if (out) *out = text;
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  /* Every library of the working folder checks clean. */
  void all_clean() {
    int libraries = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(work_)) {
      const std::string f = e.path().filename().string();
      if (f.size() < 5 || f.substr(f.size() - 4) != ".zol") continue;
      ++libraries;
      std::string out;
      EXPECT_EQ(tool({ZOLMTREE_CHECK, work_ + "/" + f.substr(0, f.size() - 4)}, &out), 0) << out;
    }
    EXPECT_GE(libraries, 3);
  }
  std::string dump(const std::string& name) {
    std::string out;
    EXPECT_EQ(tool({ZOLM_DUMP, work_ + "/" + name}, &out), 0) << out;
    return out;
  }
  static std::string file_in(const std::string& folder, const std::string& name) {
    std::ifstream in(folder + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  /* The text of every dump a run left in folder `start`. */
  static std::string dumps(const std::string& start) {
    std::string all;
    for (const fs::directory_entry& e : fs::directory_iterator(start)) {
      const std::string f = e.path().filename().string();
      if (f.size() < 4 || f.substr(f.size() - 4) != ".txt" || f == "script.txt") continue;
      std::ifstream in(e.path());
      all += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return all;
  }

  std::string work_;
};

/* New macros in the fullscreen editor: its name, the text, F12, back to the
** menu. */
std::string new_macro(const std::string& name, const std::string& text, const std::string& dump) {
  return "key Alt+m\nkey Enter\ntype " + name + "\nkey Enter\ntype " + text + "\nkey F12\ndump " + dump +
         "\nkey Esc\n";
}

/* A new file description with two fields, saved with F12. */
std::string new_description(const std::string& name, const std::string& text) {
  return "key Alt+d\nkey Enter\ntype " + name + "\nkey Enter\nkey Alt+j\ntype E\ntype " + text +
         "\nkey Enter\ntype KDNR\nkey Enter\ntype N\ntype 6\nkey Enter\nkey Enter\ntype Nummer\nkey Enter\n"
         "type NAME$\nkey Enter\ntype 30\nkey Enter\nkey Enter\nkey F12\ndump datei_" + name + "\nkey Esc\nkey Esc\n";
}

/* A new program description with mask `mask` as a window of 10 by 40
** under the heading: the mask's records are written when the heading is
** left; the designer it opens is left with Esc. */
std::string new_mask(const std::string& program, int mask, const std::string& heading) {
  std::string s = "key Alt+p\nkey Enter\ntype " + program + "\n";
  for (int i = 0; i < 8; ++i) s += "key Enter\n";
  s += "type " + std::to_string(mask) + "\nkey Enter\nkey Enter\ntype Maske " + heading +
       "\nkey Enter\nkey Enter\nkey Enter\nkey Space\nkey Enter\ntype 10\nkey Enter\ntype 40\nkey Enter\n";
  for (int i = 0; i < 4; ++i) s += "key Enter\n";
  return s + "type " + heading + "\nkey Enter\ndump maske_" + program + "\nkey Esc\nkey Esc\nkey Esc\n";
}

}  // namespace

/* The workbench holds the macro library open under its own file numbers
** while the editor writes it under others: ten new macros saved in a row
** never make it look damaged, and every text is stored; a macro chosen from
** the selection list (F2), whose directory record the list read, opens in
** the editor and is saved changed. */
TEST_F(WorkbenchSaves, TenNewMacrosInARowLeaveTheMacroLibraryClean) {
  const std::string start = start_folder("a");
  std::string script = "wait 300\n";
  for (int i = 1; i <= 10; ++i)
    script += new_macro("KUNDPROG.T" + std::to_string(i), "A = " + std::to_string(i), "m" + std::to_string(i));
  script += "key Alt+m\nkey Enter\nkey F2\nkey Enter\ndump gewaehlt\ntype Z\nkey F12\nkey Esc\n";
  ASSERT_EQ(ends(zolmgen(start, script + "quit\n")), 0) << dumps(start);
  /* the list starts at the last name: the tenth macro */
  EXPECT_NE(file_in(start, "gewaehlt.txt").find("A = 10"), std::string::npos)
      << file_in(start, "gewaehlt.txt");
  const std::string seen = dumps(start);
  EXPECT_EQ(seen.find("defekt"), std::string::npos) << seen;
  EXPECT_EQ(seen.find("reorganisiert"), std::string::npos) << seen;
  all_clean();
  const std::string macros = dump("zolmmlib.mcr");
  for (int i = 1; i <= 10; ++i) {
    const std::string n = std::to_string(i);
    const std::string text = (i == 10 ? "Z = " : "A = ") + n;
    EXPECT_NE(macros.find("name = \"KUNDPROG.T" + n + "\"\nline = \"" + text + "\"\n"), std::string::npos)
        << n << "\n" << macros;
  }
}

/* A macro saved when the macro text file can grow by one record and a half
** only (the file-size limit here; a full disk takes the same part of a
** write): the box names the file, and the library is left as it was, with
** no piece of a record behind its last one, so that it still reads whole
** and the next start finds nothing to repair. */
TEST_F(WorkbenchSaves, AMacroSaveThatFindsNoRoomLeavesTheMacroTextWhole) {
  const std::string prlimit = "/usr/bin/prlimit";
  if (!fs::exists(prlimit)) GTEST_SKIP() << "no " << prlimit << " to limit the file size";
  /* a long macro first, so that the macro text is the largest file the run writes */
  {
    std::ofstream t(dir_ + "/lang.txt");
    t << "library = MACROS\nname = \"zolmmlib\"\n\n[macro]\nname = \"KUNDPROG.LANG\"\n";
    for (int i = 1; i <= 400; ++i) t << "line = \"ZEILE" << i << " = " << i << "\"\n";
  }
  ASSERT_EQ(tool({ZOLM_LOAD, "--dir", work_, "--merge", dir_ + "/lang.txt"}), 0);
  const std::string before = dump("zolmmlib.mcr");
  const int64_t room = static_cast<int64_t>(fs::file_size(work_ + "/zolmmlib.mcr")) + 88 + 40;
  const std::string start = start_folder("a");
  ends(zolmgen(start,
               "wait 300\nkey Alt+m\nkey Enter\ntype KUNDPROG.VOLL\nkey Enter\ntype A = 1\nkey Enter\n"
               "type B = 2\nkey Enter\ntype C = 3\nkey F12\ndump voll\nkey Enter\nquit\n",
               {prlimit, "--fsize=" + std::to_string(room)}));
  EXPECT_NE(file_in(start, "voll.txt").find("zolmmlib.mcr"), std::string::npos) << file_in(start, "voll.txt");
  EXPECT_EQ(fs::file_size(work_ + "/zolmmlib.mcr") % 88, 0u);
  all_clean();
  EXPECT_EQ(dump("zolmmlib.mcr"), before);
}

/* Two workbenches on one working folder (each from a start folder of its
** own) save a file description, five macros and a mask each, at the same
** time: every library checks clean, and each save is there whole. */
TEST_F(WorkbenchSaves, TwoWorkbenchesOnOneFolderSaveAtTheSameTime) {
  const std::string a = start_folder("a"), b = start_folder("b");
  auto script = [](const std::string& x) {
    std::string s = "wait 300\n" + new_description("KUND" + x, "Kunden " + x);
    for (int i = 1; i <= 5; ++i)
      s += new_macro(x + ".T" + std::to_string(i), x + " = " + std::to_string(i), "m" + std::to_string(i));
    return s + new_mask("PROG" + x, 1, "Kopf" + x) + "quit\n";
  };
  const int pa = zolmgen(a, script("A"));
  const int pb = zolmgen(b, script("B"));
  EXPECT_EQ(ends(pa), 0) << dumps(a);
  EXPECT_EQ(ends(pb), 0) << dumps(b);
  for (const std::string& s : {a, b}) {
    const std::string seen = dumps(s);
    EXPECT_EQ(seen.find("defekt"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("gesperrt"), std::string::npos) << seen;
  }
  all_clean();
  const std::string descriptions = dump("zolmdlib");
  const std::string macros = dump("zolmmlib.mcr");
  for (const std::string x : {"A", "B"}) {
    for (const std::string& r :
         {"file = \"KUND" + x + "\"\nitem = \"#TYP\"\ntype = \"E\"\ntext = \"Kunden " + x + "\"\n",
          "file = \"KUND" + x + "\"\nitem = \"#LEN\"\nreclen = 00036\n",
          "file = \"KUND" + x + "\"\nitem = \"KDNR\"\nsequence = 001\ntype = \"N\"\nlength = 006\n",
          "file = \"KUND" + x + "\"\nitem = \"NAME$\"\nsequence = 002\ntype = \"A\"\nlength = 030\n"})
      EXPECT_NE(descriptions.find(r), std::string::npos) << r << descriptions;
    for (int i = 1; i <= 5; ++i) {
      const std::string n = std::to_string(i);
      EXPECT_NE(macros.find("name = \"" + x + ".T" + n + "\"\nline = \"" + x + " = " + n + "\"\n"), std::string::npos)
          << x << n << "\n" << macros;
    }
    const std::string program = dump("prog" + std::string(x == "A" ? "a" : "b"));
    EXPECT_NE(program.find("heading = \"Kopf" + x + "\""), std::string::npos) << program;
    EXPECT_NE(program.find("data = \"Maske Kopf" + x + "\""), std::string::npos) << program;
  }
}
