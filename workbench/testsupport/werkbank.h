/*
** Tests that run the workbench as a user runs it: zolmgen as a program of
** its own, headless under an automation script, in a folder of the test's
** own whose working directory "Beispiel" holds the sample that zolm-load
** made (the file description ARTIKEL, the program description ZOLMBSP1
** with its mask, the sample's macros) and whose first start is done (the
** parameter file written). What the workbench stored is read back with
** zolm-dump and checked with zolmtree-check, never from the test's own
** process.
**
** The test's folder is dir_ (short: a working directory has at most 64
** characters); the working directory is dir_ + "/Beispiel/". zolmgen runs
** with dir_ as its start directory and current folder, so its dumps and
** snapshots land in dir_. Header only; the test target names the programs
** (ZOLMGEN, ZOLM_LOAD, ZOLM_DUMP, ZOLMTREE_CHECK) and the sample's folder
** (ZOLM_SAMPLE), as workbench/CMakeLists.txt's zolm_workbench_test does.
*/
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "testsupport/deadline.h"

namespace zolm_wb {

/* The libraries of the sample's working directory, as zolmtree-check and
** zolm-dump name them. */
inline const std::vector<std::string>& bibliotheken() {
  static const std::vector<std::string> b = {"zolmdlib", "zolmmlib", "zolmmlok", "zolmbsp1"};
  return b;
}

/* A dBASE table of three fields (KDNR, NAME, UMSATZ) and no records, as
** another program writes one, at pfad (its folder made). */
inline void dbase_tabelle(const std::string& pfad) {
  std::string h(32, '\0');
  h[0] = 3;
  const int kopf = 32 + 32 * 3 + 1;
  h[8] = static_cast<char>(kopf & 0xFF);
  h[9] = static_cast<char>(kopf >> 8);
  h[10] = 47;
  const struct {
    const char* name;
    char typ;
    int laenge, dezimal;
  } felder[] = {{"KDNR", 'C', 6, 0}, {"NAME", 'C', 30, 0}, {"UMSATZ", 'N', 10, 2}};
  for (const auto& f : felder) {
    std::string e(32, '\0');
    std::memcpy(&e[0], f.name, std::strlen(f.name));
    e[11] = f.typ;
    e[16] = static_cast<char>(f.laenge);
    e[17] = static_cast<char>(f.dezimal);
    h += e;
  }
  std::filesystem::create_directories(std::filesystem::path(pfad).parent_path());
  std::ofstream(pfad, std::ios::binary) << h << "\r\x1a";
}

class Werkbank : public ::testing::Test {
 protected:
  void SetUp() override {
    static int nummer = 0;
    dir_ = win::temp_directory() + "/wb" + std::to_string(win::current_process_id()) + "_" + std::to_string(++nummer);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ + "/Beispiel");
    arbeit_ = dir_ + "/Beispiel/";
    const std::string s = ZOLM_SAMPLE;
    ASSERT_EQ(run({ZOLM_LOAD, "--dir", arbeit_, s + "/artikel.txt", s + "/zolmbsp1.txt", s + "/macros.txt"}), 0)
        << "zolm-load: " << ausgabe_;
    /* the first start: the parameter file names Beispiel as the working
    ** directory from now on */
    ASSERT_EQ(starten("quit\n"), 0) << datei("stderr.txt");
    ASSERT_TRUE(std::filesystem::exists(dir_ + "/zol4dat.dat"));
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(dir_);
  }

  /* Line n (1-based) of the parameter file set to wert: 184 "0" puts the
  ** mask designer into character mode. */
  void parameter(int n, const std::string& wert) {
    std::vector<std::string> z = zeilen("zol4dat.dat");
    if (static_cast<int>(z.size()) < n) z.resize(static_cast<size_t>(n));
    z[static_cast<size_t>(n - 1)] = wert;
    std::ofstream f(dir_ + "/zol4dat.dat", std::ios::binary | std::ios::trunc);
    for (const std::string& t : z) f << t << "\r\n";
  }

  /* The environment of a run: headless, the script, the snapshots in dir_,
  ** a channel folder of the test's own. */
  std::vector<std::string> umgebung(const std::string& skript, int timeout_s) const {
    return {"ZOLM_DISPLAY=headless", "ZOLM_SCRIPT=" + dir_ + "/" + skript, "ZOLM_SNAPSHOTS=" + dir_,
            "ZOLM_SCREEN=1024x768", "ZOLM_SCRIPT_TIMEOUT=" + std::to_string(timeout_s),
            "XDG_RUNTIME_DIR=" + xdg()};
  }
  std::string xdg() const {
    const std::string x = dir_ + "/xdg";
    if (!std::filesystem::exists(x)) {
      std::filesystem::create_directories(x);
      std::filesystem::permissions(x, std::filesystem::perms::owner_all);
    }
    return x;
  }

  /* zolmgen under the script (written to dir_/name), its standard error
  ** into stderr.txt; its exit code (-2 when it ran longer than the time
  ** limit and was ended). */
  int starten(const std::string& skript, const std::vector<std::string>& mehr = {}, int timeout_s = 120,
              const std::string& name = "script.txt") {
    const int pid = starten_ohne_warten(skript, mehr, timeout_s, name);
    int code = -1;
    if (pid < 0) return -1;
    if (win::wait_process(pid, (timeout_s + 60) * 1000, &code) != 1) {
      ::kill(pid, SIGKILL);
      win::wait_process(pid, 10000, &code);
      return -2;
    }
    return code;
  }
  /* The same without waiting: the process id. */
  int starten_ohne_warten(const std::string& skript, const std::vector<std::string>& mehr = {}, int timeout_s = 120,
                          const std::string& name = "script.txt") {
    std::ofstream(dir_ + "/" + name, std::ios::binary | std::ios::trunc) << skript;
    win::SpawnOptions o;
    o.cwd = dir_;
    o.env_set = umgebung(name, timeout_s);
    o.env_set.insert(o.env_set.end(), mehr.begin(), mehr.end());
    return win::spawn_process({"/bin/sh", "-c", "exec \"$0\" 2>>stderr.txt", ZOLMGEN}, o);
  }

  /* A program run to its end in dir_: exit code, its output in ausgabe_. */
  int run(const std::vector<std::string>& argv) {
    std::string cmd;
    for (const std::string& a : argv) cmd += "'" + a + "' ";
    cmd += "> '" + dir_ + "/.ausgabe' 2>&1";
    win::SpawnOptions o;
    o.cwd = dir_;
    const int pid = win::spawn_process({"/bin/sh", "-c", cmd}, o);
    int code = -1;
    if (pid < 0 || win::wait_process(pid, 300000, &code) != 1) return -1;
    ausgabe_ = datei(".ausgabe");
    return code;
  }

  /* zolm-dump of a library of the working directory ("zolmdlib",
  ** "zolmmlib.mcr", "zolmbsp1.pgm"): its text form, or "" with the reason
  ** in ausgabe_ when it refuses the library. */
  std::string dump(const std::string& bibliothek) {
    return run({ZOLM_DUMP, arbeit_ + bibliothek}) == 0 ? ausgabe_ : std::string();
  }
  /* zolmtree-check of a library: 0 when it is sound; what it found in
  ** ausgabe_. */
  int pruefen(const std::string& bibliothek) { return run({ZOLMTREE_CHECK, "-q", arbeit_ + bibliothek}); }
  int reparieren(const std::string& bibliothek) { return run({ZOLMTREE_CHECK, "--repair", arbeit_ + bibliothek}); }
  /* Every library of the working directory sound; what was found, else "". */
  std::string unsauber() {
    std::string t;
    for (const std::string& b : bibliotheken())
      if (pruefen(b) != 0) t += b + ": " + ausgabe_;
    return t;
  }

  /* Waits for a file that a script writes (a dump): false when it never
  ** came. */
  static bool erscheint(const std::string& pfad) {
    return zolm_test::wait_until([&] { return std::filesystem::exists(pfad); }, 60000, 100);
  }

  /* A program message to the zolmgen of process pid, as the test aid
  ** sends one: a script of it that waits at "wait message" goes on. */
  bool nachricht(int pid) {
    const std::string pfad = xdg() + "/zolm/zolm_zolmgen." + std::to_string(pid);
    std::string block(1048, '\0');
    std::memcpy(&block[0], "TEST", 4);
    std::memcpy(&block[9], "ZOLMGEN", 7);
    std::memcpy(&block[18], "weiter", 6);
    std::string frame = "ZMC1";
    auto le32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) frame += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    le32(1);
    le32(static_cast<uint32_t>(block.size()));
    le32(static_cast<uint32_t>(::getpid()));
    frame += std::string("\0\0", 2);
    frame += block;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, pfad.c_str(), sizeof a.sun_path - 1);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
              ::write(fd, frame.data(), frame.size()) == static_cast<long>(frame.size());
    ::shutdown(fd, SHUT_WR);
    char antwort[4];
    ok = ok && ::read(fd, antwort, 4) == 4;
    ::close(fd);
    return ok;
  }

  /* A file of dir_ (or of the working directory, "Beispiel/..."). */
  std::string datei(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> zeilen(const std::string& name) const {
    std::vector<std::string> v;
    std::istringstream in(datei(name));
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      v.push_back(l);
    }
    return v;
  }
  /* The character rows of every window above the main window of a dump,
  ** joined by " | " (the boxes and dialogs the workbench showed). */
  std::string kaesten(const std::string& dump_name) const {
    std::string t;
    bool oben = false;
    for (const std::string& z : zeilen(dump_name)) {
      if (z.rfind("level ", 0) == 0) oben = z.rfind("level 0 ", 0) != 0;
      if (!oben || z.rfind("  |", 0) != 0) continue;
      const size_t v = z.find_first_not_of(' ', 3), h = z.find_last_not_of(" |");
      if (v != std::string::npos && h != std::string::npos && h >= v) t += (t.empty() ? "" : " | ") + z.substr(v, h - v + 1);
    }
    return t;
  }

  std::string dir_, arbeit_, ausgabe_;
};

}  // namespace zolm_wb
