/*
** The help folder of the build as the workbench opens it: every word of
** the compiler has its page under the name the help opener makes of
** "BEFEHLE\" + the word + ".html", every page a module of the workbench
** names exists, every page is well-formed HTML (xmllint) and every link
** between the pages leads to a page.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <unistd.h>
#include <sstream>

#include "workbench/hilfe/handbuch.h"
#include "workbench/shell/hilfe.h"

/* The workbench's program part asks for its module list; these tests
** run no module. */
namespace zshell {
void module_anmelden() {}
}  // namespace zshell

namespace {

namespace fs = std::filesystem;
const fs::path kHilfe = HILFE_ORDNER;

std::string lesen(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Hilfeseiten, JedesWortOeffnetSeineSeite) {
  for (const zhb::Wort& w : zhb::woerter()) {
    std::string seite = "BEFEHLE\\" + w.name + ".html";
    zshell::hilfe_gemeinsam(seite);
    const std::string datei = zshell::hilfe_datei(seite);
    EXPECT_TRUE(fs::is_regular_file(kHilfe / datei)) << w.name << " -> " << datei;
    EXPECT_EQ("BEFEHLE/" + zhb::seitenname(w.name), datei) << w.name;
  }
  zhb::Quellen q;
  std::string fehler;
  ASSERT_TRUE(zhb::quellen_lesen(std::string(ZOLM_SOURCE_DIR) + "/workbench/hilfe", &q, &fehler)) << fehler;
  EXPECT_FALSE(q.hilfename_von.empty());
  for (const auto& [name, i] : q.hilfename_von) {
    std::string seite = "BEFEHLE\\" + name + ".html";
    zshell::hilfe_gemeinsam(seite);
    const std::string text = lesen(kHilfe / zshell::hilfe_datei(seite));
    EXPECT_NE(text.find("href=\"" + zhb::seitenname(q.eintraege[i].namen[0]) + "\""), std::string::npos) << name;
  }
}

/* No page says that it is not written yet, or that its function is not
** built (every function the workbench names has its page); the page a
** name would have by
** the "_" rule alone, where the opener shares another (PRTAB_.html beside
** PRTAB.html), leads to that page. */
TEST(Hilfeseiten, KeineSeiteIstNochOffenUndPrtabHatBeideNamen) {
  for (const auto& d : fs::recursive_directory_iterator(kHilfe)) {
    if (d.path().extension() != ".html") continue;
    const std::string seite = lesen(d.path());
    for (const char* offen : {"noch nicht ausgearbeitet", "noch nicht gebaut", "nicht beschrieben"})
      EXPECT_EQ(seite.find(offen), std::string::npos) << d.path() << ": " << offen;
  }
  const std::string prtab = lesen(kHilfe / "BEFEHLE/PRTAB.html");
  EXPECT_NE(prtab.find("<h1>PRTAB$</h1>"), std::string::npos) << prtab;
  EXPECT_NE(prtab.find("PRTAB$(228) = &quot;ae&quot;"), std::string::npos) << "the description, not a stub";
  const std::string umweg = lesen(kHilfe / "BEFEHLE/PRTAB_.html");
  EXPECT_NE(umweg.find("url=PRTAB.html"), std::string::npos) << umweg;
  EXPECT_NE(umweg.find("href=\"PRTAB.html\""), std::string::npos) << umweg;
}

/* The page names the workbench's modules set, read from their sources,
** and the pages the macro editor's statement list opens for the entries
** of the statement help (ZOLMHELP, its text form in the workbench's
** folders): "BEFEHLE\" + the entry's name + ".html", also for a name with
** a blank such as "ENABLE SCHALTER". */
TEST(Hilfeseiten, JedeSeiteDerModuleGibtEs) {
  const std::regex name(R"re("((KAP_[0-9A-Z]+)\\\\[^"]+\.html)")re");
  const std::regex eintrag(R"re(\nname = "([^"]+)"\nkind = "[AFCV]")re");
  std::set<std::string> seiten;
  int eintraege = 0, mit_blank = 0;
  for (const auto& d : fs::recursive_directory_iterator(fs::path(ZOLM_SOURCE_DIR) / "workbench")) {
    const std::string ext = d.path().extension().string();
    if (ext == ".txt" && d.path().filename().string().rfind("zolmhelp", 0) == 0) {
      const std::string text = lesen(d.path());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), eintrag); it != std::sregex_iterator(); ++it) {
        const std::string n = (*it)[1];
        seiten.insert("BEFEHLE\\" + n + ".html");
        ++eintraege;
        mit_blank += n.find(' ') != std::string::npos;
      }
    }
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string text = lesen(d.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it) {
      std::string s = (*it)[1];
      s.replace(s.find("\\\\"), 2, "\\");
      seiten.insert(s);
    }
  }
  EXPECT_GT(seiten.size(), 10u);
  EXPECT_GT(eintraege, 0);
  EXPECT_GT(mit_blank, 0);
  for (std::string s : seiten) {
    zshell::hilfe_gemeinsam(s);
    EXPECT_TRUE(fs::is_regular_file(kHilfe / zshell::hilfe_datei(s))) << s;
  }
  EXPECT_TRUE(fs::is_regular_file(kHilfe / "index.html"));
  EXPECT_TRUE(fs::is_regular_file(kHilfe / "zolmbhb.html"));
}

TEST(Hilfeseiten, JedeSeiteIstWohlgeformtUndJederVerweisFuehrtZuEinerSeite) {
  const std::regex verweis(R"re(href="([^"#]*)(#[^"]*)?")re");
  std::vector<fs::path> seiten;
  for (const auto& d : fs::recursive_directory_iterator(kHilfe)) {
    if (d.path().extension() == ".html") seiten.push_back(d.path());
  }
  std::string liste;
  for (const fs::path& p : seiten) {
    const std::string text = lesen(p);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), verweis); it != std::sregex_iterator(); ++it) {
      const std::string ziel = (*it)[1];
      if (ziel.empty() || ziel.rfind("http", 0) == 0) continue;
      EXPECT_TRUE(fs::exists(p.parent_path() / ziel)) << p << ": " << ziel;
    }
    liste += " '" + p.string() + "'";
  }
  /* xmllint --html reports what its HTML parser had to mend */
  const std::string meldungen = (fs::temp_directory_path() / ("hilfe_xmllint_" + std::to_string(getpid()))).string();
  const int rc = std::system(("xmllint --html --noout" + liste + " 2> '" + meldungen + "'").c_str());
  EXPECT_EQ(rc, 0) << lesen(meldungen);
  EXPECT_EQ(lesen(meldungen), "");
  fs::remove(meldungen);
}

}  // namespace
