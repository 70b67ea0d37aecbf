/*
** The handbooks of the "Hilfe" menu as a user opens them: zolmgen headless
** in a folder made as `make run` makes it (the start folder, the sample in
** its working directory "Beispiel"), the desktop's opener replaced by a
** program of the test (ZOLM_OPENER) that notes the page it is handed.
**
** The pages are taken where they are: the start folder's own "hilfe" first,
** then the build's pages beside the program (build/hilfe), then the
** installation's share/zolm/hilfe; a "hilfe" in the start folder without
** pages (the build system's folder of that name, where `make run` starts
** the workbench) hides nothing. When no browser can be started - the
** opener is missing (no xdg-utils), or it ends with an error (xdg-open
** finds no browser) - a box "Hilfe" says so with the reason and the page's
** path, and so does the error stream.
*/
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "testsupport/deadline.h"
#include "workbench/testsupport/werkbank.h"

namespace {

namespace fs = std::filesystem;

/* "Referenz-Handbuch", then "Benutzer-Handbuch" from the menu bar. */
const char* const kBeide =
    "key Alt+h\nkey Enter\nkey Esc\nkey Esc\nkey Esc\n"
    "key Alt+h\nkey Down\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nquit\n";

class Handbuecher : public zolm_wb::Werkbank {
 protected:
  /* An executable shell script `name` of dir_; its path. */
  std::string skript(const std::string& name, const std::string& rumpf) {
    const std::string p = dir_ + "/" + name;
    std::ofstream(p) << "#!/bin/sh\n" << rumpf;
    fs::permissions(p, fs::perms::owner_all);
    return p;
  }
  /* The test's opener: notes every page it is handed, one a line. */
  std::string oeffner() { return skript("oeffner", "printf '%s\\n' \"$1\" >> '" + dir_ + "/geoeffnet.txt'\n"); }
  /* The pages the opener was handed (canonical paths), once n are there
  ** (the openers run on after the workbench; their order is theirs). */
  std::set<std::string> geoeffnet(size_t n) {
    zolm_test::wait_until([&] { return zeilen("geoeffnet.txt").size() >= n; }, 30000);
    std::set<std::string> s;
    for (const std::string& z : zeilen("geoeffnet.txt")) s.insert(fs::weakly_canonical(z).string());
    return s;
  }
  /* A page of the build's help folder. */
  static std::string gebaut(const std::string& seite) { return fs::canonical(HILFE_ORDNER).string() + "/" + seite; }
  /* A page written into folder `ordner`; its canonical path. */
  static std::string seite_anlegen(const std::string& ordner, const std::string& name) {
    fs::create_directories(ordner);
    std::ofstream(ordner + "/" + name) << "<html><body>" << name << "</body></html>\n";
    return fs::canonical(ordner + "/" + name).string();
  }
  /* The start folder's "hilfe" as the build system leaves one: its own
  ** files, no page. */
  void hilfe_ohne_seiten() {
    fs::create_directories(dir_ + "/hilfe/CMakeFiles");
    std::ofstream(dir_ + "/hilfe/cmake_install.cmake") << "# build system\n";
  }

  /* zolmgen `programm` (instead of the build's) under the script, as
  ** starten() runs the build's: its exit code. */
  int starten_als(const std::string& programm, const std::string& text, const std::vector<std::string>& mehr) {
    std::ofstream(dir_ + "/script.txt", std::ios::binary | std::ios::trunc) << text;
    win::SpawnOptions o;
    o.cwd = dir_;
    o.env_set = umgebung("script.txt", zolm_test::deadline_s(60));
    o.env_set.insert(o.env_set.end(), mehr.begin(), mehr.end());
    const int pid = win::spawn_process({"/bin/sh", "-c", "exec \"$0\" 2>>stderr.txt", programm}, o);
    int code = -1;
    if (pid < 0 || win::wait_process(pid, zolm_test::deadline_ms(120000), &code) != 1) return -1;
    return code;
  }

  /* The rows of a dumped box, a path that the box cut after a "/" joined
  ** again. */
  std::string kasten(const std::string& dump_name) const {
    std::string t = kaesten(dump_name);
    for (size_t p; (p = t.find("/ | ")) != std::string::npos;) t.erase(p + 1, 3);
    return t;
  }
};

/* The start folder as `make run` leaves it (a "hilfe" of the build system
** without pages), without a "hilfe", and with a "hilfe" of the user's that
** holds its own start page only: each handbook opens from the first folder
** that holds it. */
TEST_F(Handbuecher, TheMenuOpensEachHandbookWhereItIs) {
  const struct {
    const char* name;
    std::function<std::set<std::string>()> ordner; /* lays out the start folder; the pages expected */
  } faelle[] = {
      {"hilfe ohne Seiten",
       [&] {
         hilfe_ohne_seiten();
         return std::set<std::string>{gebaut("index.html"), gebaut("zolmbhb.html")};
       }},
      {"ohne hilfe", [&] { return std::set<std::string>{gebaut("index.html"), gebaut("zolmbhb.html")}; }},
      {"eigene Startseite",
       [&] { return std::set<std::string>{seite_anlegen(dir_ + "/hilfe", "index.html"), gebaut("zolmbhb.html")}; }},
  };
  const std::string o = oeffner();
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    fs::remove_all(dir_ + "/hilfe");
    fs::remove(dir_ + "/geoeffnet.txt");
    fs::remove(dir_ + "/stderr.txt");
    const std::set<std::string> erwartet = f.ordner();
    ASSERT_EQ(starten(kBeide, {"ZOLM_OPENER=" + o}), 0) << datei("stderr.txt");
    EXPECT_EQ(geoeffnet(2), erwartet) << datei("stderr.txt");
    EXPECT_EQ(datei("stderr.txt").find("nicht angezeigt"), std::string::npos) << datei("stderr.txt");
  }
}

/* An installed workbench (PREFIX/bin/zolmgen, its pages in
** PREFIX/share/zolm/hilfe), started where `make run` would start it: the
** handbooks open from the installation. */
TEST_F(Handbuecher, AnInstalledWorkbenchOpensTheInstalledPages) {
  const std::string prefix = dir_ + "/prefix";
  fs::create_directories(prefix + "/bin");
  std::error_code fehler;
  fs::create_hard_link(ZOLMGEN, prefix + "/bin/zolmgen", fehler);
  if (fehler) fs::copy_file(ZOLMGEN, prefix + "/bin/zolmgen");
  const std::set<std::string> erwartet = {seite_anlegen(prefix + "/share/zolm/hilfe", "index.html"),
                                          seite_anlegen(prefix + "/share/zolm/hilfe", "zolmbhb.html")};
  hilfe_ohne_seiten();
  ASSERT_EQ(starten_als(prefix + "/bin/zolmgen", kBeide, {"ZOLM_OPENER=" + oeffner()}), 0) << datei("stderr.txt");
  EXPECT_EQ(geoeffnet(2), erwartet) << datei("stderr.txt");
}

/* No browser can be started: the opener is missing (ZOLM_OPENER unset
** means xdg-open; here it is not on the PATH), or it ends with an error
** (xdg-open without a browser: status 3 and its message), which the
** workbench hears while it waits. The box names the reason and the page's
** path; the error stream says the same.
**
** The failing opener ends only once the workbench is done with the command
** and waits for input (its dump "befehl" written): after a command the
** workbench opens its menu again on the chosen item through keys it queues
** for itself, and a box built while those keys wait takes them first, so
** the menu would run before the box is there. Once the opener's end is
** heard (it is reaped), the box is built before the workbench waits for
** anything again; the script waits for the test ("wait message") until
** then. */
TEST_F(Handbuecher, WithoutABrowserTheBoxNamesThePage) {
  fs::create_directories(dir_ + "/leer");
  const struct {
    const char* name;
    std::vector<std::string> umgebung;
    const char* grund;
    bool spaeter; /* the failure is heard after the opener ended */
  } faelle[] = {
      {"ohne xdg-utils", {"ZOLM_OPENER=xdg-open", "PATH=" + dir_ + "/leer"}, "xdg-open nicht vorhanden", false},
      {"ohne Browser",
       {"ZOLM_OPENER=" + skript("xdg-open", "echo $$ > '" + dir_ + "/oeffner.pid'\n"
                                            "n=0\nwhile [ ! -e '" + dir_ + "/befehl.txt' ] && [ $n -lt " +
                                                std::to_string(zolm_test::deadline_ms(30000) / 10) +
                                                " ]; do sleep 0.01; n=$((n+1)); done\n"
                                                "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n")},
       "xdg-open: no method available", true},
  };
  const std::string seite = gebaut("zolmbhb.html");
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    fs::remove(dir_ + "/stderr.txt");
    fs::remove(dir_ + "/kasten.txt");
    fs::remove(dir_ + "/befehl.txt");
    const std::string bis_kasten = f.spaeter ? "dump befehl\nwait message\n" : "";
    const int pid = starten_ohne_warten("key Alt+h\nkey Down\nkey Enter\n" + bis_kasten +
                                            "dump kasten\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nquit\n",
                                        f.umgebung, zolm_test::deadline_s(60));
    ASSERT_GT(pid, 0);
    if (f.spaeter) {
      int oeffner_pid = 0;
      ASSERT_TRUE(zolm_test::wait_until(
          [&] { return (oeffner_pid = std::atoi(datei("oeffner.pid").c_str())) > 0; }, 30000))
          << datei("stderr.txt");
      /* reaped by the workbench: its end was heard */
      ASSERT_TRUE(zolm_test::wait_until([&] { return !fs::exists("/proc/" + std::to_string(oeffner_pid)); }, 30000));
      /* and its failure taken up: the error line comes as the box is built */
      ASSERT_TRUE(zolm_test::wait_until(
          [&] { return datei("stderr.txt").find("Hilfeseite nicht angezeigt") != std::string::npos; }, 30000))
          << datei("stderr.txt");
      ASSERT_TRUE(zolm_test::wait_until([&] { return nachricht(pid); }, 30000));
    }
    int code = -1;
    ASSERT_EQ(win::wait_process(pid, zolm_test::deadline_ms(120000), &code), 1);
    EXPECT_EQ(code, 0) << datei("stderr.txt");
    const std::string k = kasten("kasten.txt");
    EXPECT_NE(k.find("Die Hilfeseite kann nicht angezeigt werden:"), std::string::npos) << k;
    EXPECT_NE(k.find(std::string("Es ließ sich kein Browser starten (") + f.grund), std::string::npos) << k;
    EXPECT_NE(k.find("Die Seite ist die Datei | " + seite), std::string::npos) << k;
    EXPECT_NE(datei("stderr.txt").find(std::string("zolmgen: Hilfeseite nicht angezeigt (") + f.grund),
              std::string::npos)
        << datei("stderr.txt");
    EXPECT_NE(datei("stderr.txt").find("): " + seite), std::string::npos) << datei("stderr.txt");
  }
}

}  // namespace
