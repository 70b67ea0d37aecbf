/*
** Every German text that the workbench and the run time show is code page
** 850 inside the program: a literal with a character beyond ASCII is
** written inside OEM(...), which converts it while the program is
** compiled. A literal left in UTF-8 shows its umlaut as two box-drawing
** characters ("eingef├╝gt"). The files that keep UTF-8 texts on purpose
** convert them where they leave (win::utf8_to_oem) or write them outside
** the system (HTML pages, the error stream).
*/
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

/* The files whose UTF-8 literals are right as they are, relative to the
** source root. */
const std::set<std::string> kUtf8Dateien = {
    "workbench/hilfe/handbuch.cpp", /* writes the HTML pages of the handbook */
    "runtime/core/startup.cpp",     /* a notice on the error stream */
    "runtime/files/odbcfile.cpp",   /* converted with the driver's text */
    "runtime/comm/transfer.cpp",    /* converted by report() */
    "runtime/comm/settings.cpp",    "runtime/comm/ftp.cpp", "runtime/comm/mail.cpp", "runtime/comm/sound.cpp",
};

/* The name before an opening parenthesis at position p of the text. */
std::string name_davor(const std::string& t, size_t p) {
  size_t e = p;
  while (e > 0 && t[e - 1] == ' ') --e;
  size_t a = e;
  while (a > 0 && (std::isalnum(static_cast<unsigned char>(t[a - 1])) || t[a - 1] == '_')) --a;
  return t.substr(a, e - a);
}

/* The string literals with a byte beyond ASCII that stand outside OEM(...)
** in one C or C++ source text, as "line: text" lines. Comments, character
** literals and raw literals are passed over. */
std::string unkonvertiert(const std::string& t) {
  std::string funde;
  std::vector<bool> klammern; /* per open parenthesis: is it OEM( */
  int zeile = 1, oem = 0;
  for (size_t i = 0; i < t.size();) {
    const char c = t[i];
    if (c == '\n') ++zeile;
    if (t.compare(i, 2, "//") == 0) {
      i = t.find('\n', i);
      if (i == std::string::npos) break;
      continue;
    }
    if (t.compare(i, 2, "/*") == 0) {
      const size_t e = t.find("*/", i + 2);
      if (e == std::string::npos) break;
      for (size_t k = i; k < e; ++k) zeile += t[k] == '\n';
      i = e + 2;
      continue;
    }
    if (c == 'R' && i + 1 < t.size() && t[i + 1] == '"' &&
        (i == 0 || !(std::isalnum(static_cast<unsigned char>(t[i - 1])) || t[i - 1] == '_'))) {
      const size_t k = t.find('(', i);
      const std::string ende = ")" + t.substr(i + 2, k - i - 2) + "\"";
      const size_t e = t.find(ende, k);
      if (e == std::string::npos) break;
      for (size_t j = i; j < e; ++j) zeile += t[j] == '\n';
      i = e + ende.size();
      continue;
    }
    if (c == '\'' || c == '"') {
      size_t e = i + 1;
      while (e < t.size() && t[e] != c && t[e] != '\n') e += t[e] == '\\' ? 2 : 1;
      const std::string inhalt = t.substr(i + 1, e - i - 1);
      bool fremd = false;
      for (unsigned char b : inhalt) fremd |= b >= 0x80;
      if (c == '"' && fremd && oem == 0) funde += std::to_string(zeile) + ": " + inhalt + "\n";
      i = e + 1;
      continue;
    }
    if (c == '(') {
      const bool ist_oem = name_davor(t, i) == "OEM";
      klammern.push_back(ist_oem);
      oem += ist_oem;
    } else if (c == ')' && !klammern.empty()) {
      oem -= klammern.back();
      klammern.pop_back();
    }
    ++i;
  }
  return funde;
}

TEST(Cp850Texte, TheScanFindsALiteralOutsideOem) {
  EXPECT_EQ(unkonvertiert("a = __konst(OEM(\"Einf\xC3\xBCgen\")), __konst(\"eingef\xC3\xBCgt\");\n"),
            "1: eingef\xC3\xBCgt\n");
  EXPECT_EQ(unkonvertiert("x(OEM(\"\xC3\x84ndern \"\n   \"gel\xC3\xB6scht\"), y); // \"gr\xC3\xBC\xC3\x9F\"\n"
                          "/* \"\xC3\xA4\" */ char c = '\"'; auto r = R\"(\"\xC3\xA4\")\";\n"),
            "")
      << "continued literals inside OEM, comments, a character literal and a raw literal";
}

TEST(Cp850Texte, EveryGermanLiteralIsConvertedToCodePage850) {
  const fs::path wurzel = fs::path(WORKBENCH_SOURCES).parent_path();
  std::string funde;
  size_t dateien = 0;
  for (const char* teil : {"workbench", "runtime", "programs"}) {
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(wurzel / teil)) {
      const fs::path& p = e.path();
      const std::string ext = p.extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".c")) continue;
      const std::string rel = fs::relative(p, wurzel).generic_string();
      if (rel.find("/tests/") != std::string::npos || rel.find("/fuzz/") != std::string::npos ||
          rel.find("/testdata/") != std::string::npos || kUtf8Dateien.count(rel)) {
        continue;
      }
      std::ifstream in(p, std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      ++dateien;
      const std::string f = unkonvertiert(s.str());
      if (!f.empty()) funde += rel + ":\n" + f;
    }
  }
  ASSERT_GT(dateien, 300u) << "the sources below " << wurzel;
  EXPECT_EQ(funde, "") << "German literals left in UTF-8: write them in OEM(...)";
}

}  // namespace
