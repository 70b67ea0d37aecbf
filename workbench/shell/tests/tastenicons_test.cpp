/*
** Every icon a workbench key names ("@name.ico,Tooltip" in the sources of
** the workbench's modules) is found the way the key bar loads it: among
** the run time's compiled-in icons or among zolmgen's own resources. A key
** whose icon is missing shows an empty face, so a new label without its
** icon fails here.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/services.h"
#include "workbench/shell/tests/werkbankstart.h"

namespace fs = std::filesystem;

namespace {

/* The icon names of the "@name.ico" labels in the sources below `wurzel`
** (lower case, without "@" and ".ico"); the tests' own labels are left out,
** as they name missing icons on purpose. */
std::set<std::string> icon_namen(const fs::path& wurzel) {
  static const std::regex label("\"@([A-Za-z0-9_]+)\\.[iI][cC][oO]");
  std::set<std::string> namen;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(wurzel)) {
    const fs::path& p = e.path();
    if (!e.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
    if (p.string().find("/tests/") != std::string::npos) continue;
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    for (std::sregex_iterator m(text.begin(), text.end(), label), ende; m != ende; ++m) {
      std::string n = (*m)[1].str();
      std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      namen.insert(n);
    }
  }
  return namen;
}

TEST(TastenIcons, EveryIconAWorkbenchKeyNamesIsFound) {
  werkbank_test::einmal_starten("zolm_tastenicons_test");
  const std::set<std::string> namen = icon_namen(WORKBENCH_SOURCES);
  /* the scan sees labels of the editors and of the shell */
  ASSERT_TRUE(namen.count("g_histd")) << "no key labels found below " << WORKBENCH_SOURCES;
  ASSERT_TRUE(namen.count("g_auswv"));
  std::string fehlen;
  for (const std::string& n : namen) {
    const std::string label = "@" + n + ".ico";
    if (!__icon_laden(label.c_str(), 0)) fehlen += " " + label;
  }
  EXPECT_EQ(fehlen, "") << "keys of the workbench name icons that are neither compiled in nor zolmgen's own";
}

/* A name with no icon is reported missing, so the check above can fail. */
TEST(TastenIcons, AnUnknownIconIsNotFound) {
  werkbank_test::einmal_starten("zolm_tastenicons_test");
  EXPECT_EQ(__icon_laden("@g_gibtsnicht.ico", 0), nullptr);
  EXPECT_NE(__icon_laden("@G_AUSWV.ICO", 0), nullptr);
  EXPECT_NE(__icon_laden("@g_pfad.ico", 0), nullptr);
}

}  // namespace
