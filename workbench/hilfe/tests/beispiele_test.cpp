/*
** The examples of the reference handbook as a user takes them: every
** example of the built help folder (a <pre class="beispiel"> of any page)
** is the start macro of a program over the context the index page gives
** (its texts kunden.txt, beispiel.txt and macros.txt), loaded with
** zolm-load, generated with zolm-generate for every target its page names
** (the table "Zielsysteme"; a page without it: every target), and a share
** of them is built with zolm-batch.
**
** Few processes do the work: one zolm-load loads every example's program
** (a copy of the context's program BEISPIEL named B0001 ..., whose start
** macro B0001.START is the example), and one zolm-generate per target and
** driver generates them all: a driver is a program whose start macro RUNs
** up to 300 of them, and option 1 pulls the programs a macro RUNs into the
** same run. The error list zolmerr.dat names the program of each error.
** The folder lies in /dev/shm where there is one (the tools sync what
** they write, which costs much on a busy disk and nothing there).
*/
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "workbench/hilfe/tests/seitentext.h"

namespace {

namespace fs = std::filesystem;
const fs::path kHilfe = HILFE_ORDNER;
constexpr size_t kJeTreiber = 300;
using seitentext::lesen;
using seitentext::ohne_html;

std::vector<std::string> zeilen_von(const std::string& t) {
  std::vector<std::string> r;
  std::istringstream in(t);
  for (std::string z; std::getline(in, z);) r.push_back(z);
  return r;
}

struct Beispiel {
  std::string seite; /* below the help folder */
  std::vector<std::string> zeilen;
  std::set<std::string> ziele; /* win32 unix java java-2t */
};

/* The targets a page names in its table "Zielsysteme"; every target when it
** has none. */
std::set<std::string> ziele_der_seite(const std::string& seite) {
  std::smatch w, u, j;
  const bool tabelle = std::regex_search(seite, w, std::regex("<th>Windows \\(WIN32\\)</th><td>([^<]*)<")) &&
                       std::regex_search(seite, u, std::regex("<th>UNIX</th><td>([^<]*)<")) &&
                       std::regex_search(seite, j, std::regex("<th>Java</th><td>([^<]*)<"));
  if (!tabelle) return {"win32", "unix", "java"};
  std::set<std::string> r;
  if (w[1].str() == "ja") r.insert("win32");
  if (u[1].str() == "ja") r.insert("unix");
  if (j[1].str() == "ja") r.insert("java");
  if (j[1].str().rfind("nur Java-2T", 0) == 0) r.insert("java-2t");
  return r;
}

/* Every example of the help folder once (a page shared by the names of an
** entry shows the same example under each of them). */
std::vector<Beispiel> beispiele() {
  std::vector<fs::path> seiten;
  for (const auto& d : fs::recursive_directory_iterator(kHilfe)) {
    if (d.path().extension() == ".html") seiten.push_back(d.path());
  }
  std::sort(seiten.begin(), seiten.end());
  std::vector<Beispiel> r;
  std::set<std::pair<std::string, std::set<std::string>>> gesehen;
  const std::regex block("<pre class=\"beispiel\">([^<]*)</pre>");
  for (const fs::path& p : seiten) {
    const std::string text = lesen(p);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), block); it != std::sregex_iterator(); ++it) {
      Beispiel b{fs::relative(p, kHilfe).string(), zeilen_von(ohne_html((*it)[1])), ziele_der_seite(text)};
      if (gesehen.insert({(*it)[1], b.ziele}).second) r.push_back(b);
    }
  }
  return r;
}

/* The context of the index page: its <pre class="datei" data-datei="...">. */
std::map<std::string, std::string> umgebung() {
  return seitentext::bloecke(lesen(kHilfe / "index.html"), "datei");
}

/* A text in double quotes as the text form of the libraries writes it. */
std::string in_anfuehrung(const std::string& t) {
  std::string r = "\"";
  for (char c : t) {
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  return r + "\"";
}

std::string ersetzt(std::string t, const std::string& von, const std::string& nach) {
  const size_t p = t.find(von);
  return p == std::string::npos ? t : t.replace(p, von.size(), nach);
}

std::string programmname(size_t i) {
  char n[16];
  std::snprintf(n, sizeof n, "B%04zu", i + 1);
  return n;
}

std::string klein(std::string t) {
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return t;
}

/* A tool in the folder with its output; its exit status. */
int ausfuehren(const fs::path& ordner, const std::string& befehl, std::string* ausgabe) {
  std::string aus;
  FILE* p = popen(("cd '" + ordner.string() + "' && " + befehl + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char b[4096];
  for (size_t n; (n = std::fread(b, 1, sizeof b, p)) > 0;) aus.append(b, n);
  const int st = pclose(p);
  if (ausgabe) *ausgabe = aus;
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

/* The folder of one test, with every example's program and macro and the
** drivers loaded. */
class Beispiele : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path basis = fs::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                                         : fs::temp_directory_path();
    ordner_ = basis / ("zolm-beispiele-" + std::to_string(getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
    alle_ = beispiele();
    ASSERT_GT(alle_.size(), 300u) << "the examples of the statement pages";
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(ordner_);
  }

  /* Loads the context, a program B.... for each example of `auswahl` and
  ** the drivers that RUN them for each target: treiber_[target] names
  ** them. */
  void laden(const std::vector<size_t>& auswahl) {
    const auto u = umgebung();
    ASSERT_EQ(u.size(), 3u) << "kunden.txt, beispiel.txt, macros.txt on the index page";
    const std::string programm = u.at("beispiel.txt");
    ASSERT_NE(programm.find("name = \"beispiel\""), std::string::npos) << programm;
    ASSERT_NE(programm.find("type = \"IM\"\ndata = \"BEISPIEL.START\""), std::string::npos) << programm;
    std::string macros = u.at("macros.txt");
    const size_t start = macros.find("[macro]\nname = \"BEISPIEL.START\"");
    ASSERT_NE(start, std::string::npos) << macros;
    const size_t ende = macros.find("[macro]", start + 1);
    macros.erase(start, ende == std::string::npos ? std::string::npos : ende - start);

    auto kopie = [&](const std::string& name) {
      return ersetzt(ersetzt(programm, "name = \"beispiel\"", "name = \"" + klein(name) + "\""),
                     "data = \"BEISPIEL.START\"", "data = \"" + name + ".START\"");
    };
    std::string programme;
    std::map<std::string, std::vector<std::string>> je_ziel;
    for (size_t i : auswahl) {
      const std::string n = programmname(i);
      programme += kopie(n) + "\n";
      macros += "\n[macro]\nname = \"" + n + ".START\"\n";
      for (const std::string& z : alle_[i].zeilen) macros += "line = " + in_anfuehrung(z) + "\n";
      for (const std::string& z : alle_[i].ziele) je_ziel[z].push_back(n);
    }
    for (const auto& [ziel, namen] : je_ziel) {
      for (size_t a = 0; a < namen.size(); a += kJeTreiber) {
        const std::string kennung = ziel == "win32" ? "W" : ziel == "unix" ? "U" : ziel == "java" ? "J" : "Z";
        const std::string d = "T" + kennung + std::to_string(treiber_[ziel].size() + 1);
        treiber_[ziel].push_back(d);
        programme += kopie(d) + "\n";
        macros += "\n[macro]\nname = \"" + d + ".START\"\n";
        for (size_t k = a; k < std::min(namen.size(), a + kJeTreiber); ++k) {
          macros += "line = " + in_anfuehrung("RUN \"" + namen[k] + "\"") + "\n";
        }
      }
    }
    std::ofstream(ordner_ / "kunden.txt", std::ios::binary) << u.at("kunden.txt");
    std::ofstream(ordner_ / "programme.txt", std::ios::binary) << programme;
    std::ofstream(ordner_ / "macros.txt", std::ios::binary) << macros;
    std::string aus;
    ASSERT_EQ(ausfuehren(ordner_, std::string(ZOLM_LOAD) + " --dir . kunden.txt programme.txt macros.txt", &aus), 0)
        << aus;
  }

  /* Generates every example of `ziel` through its drivers; the messages of
  ** the examples' programs, by example. */
  std::map<std::string, std::string> erzeugen(const std::string& ziel) {
    std::map<std::string, std::string> fehler;
    for (const std::string& d : treiber_[ziel]) {
      fs::remove(ordner_ / "zolmerr.dat");
      std::string aus;
      ausfuehren(ordner_, std::string(ZOLM_GENERATE) + " --quiet --option 1=J --target " + ziel + " " + d, &aus);
      for (const std::string& z : zeilen_von(aus)) {
        /* "zolm-generate: B0001: macro B0001.START, line 1, ..."; a
        ** warning ("Warnung: ...") is no error */
        if (z.find("Warnung: ") != std::string::npos) continue;
        const size_t p = z.find(": B");
        if (p != std::string::npos && z.compare(p + 7, 2, ": ") == 0) fehler[z.substr(p + 2, 5)] += z + "\n";
      }
      for (const std::string& z : zeilen_von(lesen(ordner_ / "zolmerr.dat"))) {
        if (z.size() > 5 && z[0] == 'B' && z[5] == ' ' && z.find("Warnung: ") == std::string::npos &&
            fehler.count(z.substr(0, 5)) == 0) {
          fehler[z.substr(0, 5)] += z + "\n";
        }
      }
    }
    return fehler;
  }

  /* The file a program of `ziel` gets when it was generated. */
  fs::path quelle(const std::string& name, const std::string& ziel) const {
    if (ziel == "java-2t") return ordner_ / (name + "_2T.java");
    if (ziel == "java") return ordner_ / (name + ".java");
    return ordner_ / (klein(name) + ".c");
  }

  std::string beschreibung(size_t i) const {
    std::string t = alle_[i].seite + " (" + programmname(i) + "):\n";
    for (const std::string& z : alle_[i].zeilen) t += "  " + z + "\n";
    return t;
  }

  /* Every example of `ziel` is generated without an error and writes its
  ** program's source. */
  void alle_erzeugen(const std::string& ziel) {
    std::vector<size_t> auswahl;
    for (size_t i = 0; i < alle_.size(); ++i) {
      if (alle_[i].ziele.count(ziel)) auswahl.push_back(i);
    }
    ASSERT_FALSE(auswahl.empty()) << ziel;
    laden(auswahl);
    if (HasFatalFailure()) return;
    const std::map<std::string, std::string> fehler = erzeugen(ziel);
    int erzeugt = 0;
    for (size_t i : auswahl) {
      const std::string n = programmname(i);
      const auto f = fehler.find(n);
      EXPECT_TRUE(f == fehler.end()) << ziel << ": " << beschreibung(i) << (f == fehler.end() ? "" : f->second);
      if (f == fehler.end()) {
        EXPECT_TRUE(fs::exists(quelle(n, ziel))) << ziel << ": nothing generated for " << beschreibung(i);
        ++erzeugt;
      }
    }
    EXPECT_EQ(erzeugt, static_cast<int>(auswahl.size())) << ziel;
  }

  fs::path ordner_;
  std::vector<Beispiel> alle_;
  std::map<std::string, std::vector<std::string>> treiber_;
};

TEST_F(Beispiele, JedesBeispielErzeugtSichFuerWindows) { alle_erzeugen("win32"); }
TEST_F(Beispiele, JedesBeispielErzeugtSichFuerUnix) { alle_erzeugen("unix"); }
TEST_F(Beispiele, JedesBeispielErzeugtSichFuerJava) { alle_erzeugen("java"); }
TEST_F(Beispiele, JedesBeispielErzeugtSichFuerJava2T) { alle_erzeugen("java-2t"); }

/* Words whose C form names a table that the program's header declares
** for them: the mask field names of GET_VARNAME$, the files, fields and
** helper variables of EXTREPORT and EXTREPORT_D. */
bool nennt_tabelle(const Beispiel& b) {
  for (const std::string& z : b.zeilen) {
    if (z.find("GET_VARNAME$(") != std::string::npos || z.find("EXTREPORT") != std::string::npos) return true;
  }
  return false;
}

/* A share of the examples built as programs: every 16th example whose page
** names UNIX with the UNIX compile script, every 8th of those only Windows
** and Java run with the WIN32 compile batch, and those whose words give a
** Windows program's start a line of its own (RECORDER_ON) with the WIN32
** batch too; every example whose words name a table of the program's
** header is among them (UNIX where its page names it); each leaves its
** program. */
TEST_F(Beispiele, EinTeilWirdGebaut) {
  std::map<std::string, std::vector<size_t>> teil;
  size_t unix = 0, windows = 0, tabellen = 0;
  for (size_t i = 0; i < alle_.size(); ++i) {
    bool eigener_start = false;
    for (const std::string& z : alle_[i].zeilen) eigener_start = eigener_start || z.find("RECORDER_ON(") == 0;
    const bool tabelle = nennt_tabelle(alle_[i]);
    if (tabelle) ++tabellen;
    if (eigener_start && alle_[i].ziele.count("win32")) {
      teil["win32"].push_back(i);
    } else if (alle_[i].ziele.count("unix")) {
      if (unix++ % 16 == 0 || tabelle) teil["unix"].push_back(i);
    } else if (alle_[i].ziele.count("win32")) {
      if (windows++ % 8 == 0 || tabelle) teil["win32"].push_back(i);
    }
  }
  ASSERT_GE(teil["unix"].size(), 10u);
  ASSERT_GE(teil["win32"].size(), 5u);
  ASSERT_GE(tabellen, 2u) << "the examples of GET_VARNAME$ and EXTREPORT";
  std::vector<size_t> auswahl = teil["unix"];
  auswahl.insert(auswahl.end(), teil["win32"].begin(), teil["win32"].end());
  /* each program on the target it is built for alone */
  std::vector<Beispiel> gemerkt = alle_;
  for (const auto& [ziel, liste] : teil) {
    for (size_t i : liste) alle_[i].ziele = {ziel};
  }
  laden(auswahl);
  if (HasFatalFailure()) return;
  for (const auto& [ziel, liste] : teil) {
    fs::remove(ordner_ / "zolmcc");
    fs::remove(ordner_ / "zolmcc.bat");
    const std::map<std::string, std::string> fehler = erzeugen(ziel);
    for (const auto& [name, text] : fehler) ADD_FAILURE() << ziel << ": " << text;
    std::string aus;
    const std::string batch = ziel == "unix" ? "zolmcc" : "zolmcc.bat";
    EXPECT_EQ(ausfuehren(ordner_, std::string(ZOLM_BATCH) + " " + batch, &aus), 0) << ziel << "\n" << aus;
    for (size_t i : liste) {
      const fs::path programm = ordner_ / (klein(programmname(i)) + (ziel == "unix" ? "" : ".exe"));
      EXPECT_TRUE(fs::exists(programm)) << ziel << ": not built: " << beschreibung(i) << aus;
    }
  }
  alle_ = gemerkt;
}

}  // namespace
