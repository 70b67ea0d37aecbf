/*
** The keyword and system-variable tables against the language reference,
** transcribed apart from the compiler's data (testdata/keywords.txt,
** testdata/sysvars.txt), and the lookups over them.
*/
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "workbench/macrocomp/tests/cases.h"
#include "workbench/codegen/genstate.h"
#include "workbench/macrocomp/state.h"

namespace {

/* the compilation whose scanner the lookups use */
gen::Zustand& g = mctest::zustand();
// All lookups share this one state, so the helpers below set the word and the result fields afresh
// before each call.
mc::Uebersetzung u{g};

const std::string kDaten = std::string(ZOLM_SOURCE_DIR) + "/workbench/macrocomp/testdata/";

// Blank lines and lines starting with "//" are dropped, so that entry i of a table stands at index
// i-1. A file that cannot be opened gives an empty list, which the size checks of the callers
// catch.
std::vector<std::string> zeilen(const std::string& datei) {
  std::ifstream in(kDaten + datei);
  std::vector<std::string> r;
  for (std::string z; std::getline(in, z);) {
    if (!z.empty() && z.rfind("//", 0) != 0) r.push_back(z);
  }
  return r;
}

// Must run before any lookup: the keyword table is rebuilt for the run just begun, and the
// expected texts are chosen by the target flags in g.z.
void ziel(int nummer) {
  gen::lauf_beginnen(nummer, g);
  mc::schluesselwort_tabelle(g);
}

// Returns the table index, or 0 when the word is not reserved; 0 is free because entries count
// from 1. The kind is preset to a numeric variable, so only a hit can turn it into kReserviert.
int suchen(const char* w) {
  u.wort = w;
  u.wortart = mc::kNumvariable;
  u.wort_index = 0;
  mc::schluesselwort_suchen(u);
  return u.wortart == mc::kReserviert ? u.wort_index : 0;
}

TEST(Schluesselwoerter, GleichDerReferenz) {
  ziel(21);
  const auto ref = zeilen("keywords.txt");
  ASSERT_EQ(ref.size(), 659u);
  ASSERT_EQ(mc::schluesselwort_zahl, 659);
  int arten[3] = {0, 0, 0};
  for (int i = 1; i <= mc::schluesselwort_zahl; ++i) {
    std::istringstream in(ref[static_cast<size_t>(i - 1)]);
    std::string name;
    int art, code;
    in >> name >> art >> code;
    EXPECT_EQ(name, mc::schluesselwort_name[i]) << "entry " << i;
    EXPECT_EQ(art, mc::schluesselwort_art[i]) << name;
    EXPECT_EQ(code, mc::schluesselwort_code[i]) << name;
    ++arten[mc::schluesselwort_art[i]];
    // Strictly ascending byte order also rules out duplicate names.
    if (i > 1) {
      EXPECT_LT(std::strcmp(mc::schluesselwort_name[i - 1], mc::schluesselwort_name[i]), 0) << name;
    }
    EXPECT_EQ(suchen(name.c_str()), i) << name;
    const bool dollar = name.back() == '$';
    EXPECT_EQ(dollar, mc::schluesselwort_art[i] == 1) << name;
  }
  // The three kinds add up to the whole table: 338 + 89 + 232 = 659.
  EXPECT_EQ(arten[0], 338);
  EXPECT_EQ(arten[1], 89);
  EXPECT_EQ(arten[2], 232);
}

TEST(Schluesselwoerter, CodesUndGrenzen) {
  ziel(21);
  EXPECT_EQ(suchen("#ADDBITMAP"), 1);
  EXPECT_EQ(suchen("ZOCONFIG_ENABLE"), 659);
  // Byte order decides, not the alphabet: "$" (0x24) comes before "D" (0x44), and "S" (0x53)
  // before "_" (0x5F).
  EXPECT_LT(suchen("STR$"), suchen("STRDATE$"));
  EXPECT_LT(suchen("GETSWITCH"), suchen("GET_CLIENT_USER_NUMBER"));
  /* statement and function codes are separate spaces */
  EXPECT_EQ(mc::schluesselwort_code[suchen("DO")], 17);
  EXPECT_EQ(mc::schluesselwort_code[suchen("MID$")], 17);
  EXPECT_EQ(mc::schluesselwort_code[suchen("INCLUDE")], mc::schluesselwort_code[suchen("#INCLUDE")]);
  for (const char* taste : {"CURSL", "CURSO", "CURSR", "CURSU", "DEL", "ESC", "HOME", "INS", "KEY", "PGDN", "PGUP",
                            "TABLEFT", "TABRIGHT"}) {
    EXPECT_EQ(mc::schluesselwort_code[suchen(taste)], 210) << taste;
  }
  // The 89 + 232 = 321 function words must have 321 different codes, the lowest 1 and the highest
  // 321. Together this means that no code is missing and none is used twice.
  std::map<int, int> funktionscodes;
  for (int i = 1; i <= mc::schluesselwort_zahl; ++i) {
    if (mc::schluesselwort_art[i] != 0) ++funktionscodes[mc::schluesselwort_code[i]];
  }
  EXPECT_EQ(funktionscodes.size(), 321u);
  EXPECT_EQ(funktionscodes.begin()->first, 1);
  EXPECT_EQ(funktionscodes.rbegin()->first, 321);
  /* not found: other case, an appended letter, "%" names */
  EXPECT_EQ(suchen("Print"), 0);
  EXPECT_EQ(suchen("print"), 0);
  EXPECT_EQ(suchen("PRINTX"), 0);
  EXPECT_EQ(suchen("PRIN"), 0);
  EXPECT_EQ(suchen(""), 0);
  EXPECT_GT(suchen("PRINT"), 0);
  /* building twice gives the same 659 entries */
  mc::schluesselwort_tabelle(g);
  EXPECT_EQ(mc::schluesselwort_zahl, 659);
}

struct Referenz {
  std::string c, windows, java;
};

// Columns are split at tabs because a text may itself contain spaces, as "((double) 1/font_brei)"
// does. A name listed twice would collapse into one map entry and show up as a wrong count.
std::map<std::string, Referenz> variablen_referenz() {
  std::map<std::string, Referenz> r;
  for (const std::string& z : zeilen("sysvars.txt")) {
    std::istringstream in(z);
    std::string name, c, w, j;
    std::getline(in, name, '\t');
    std::getline(in, c, '\t');
    std::getline(in, w, '\t');
    std::getline(in, j, '\t');
    r[name] = Referenz{c, w, j};
  }
  return r;
}

/* The text the compiler emits for a system variable on a target. */
std::string text(const char* name) {
  // Clearing first keeps the text of an earlier lookup out of the result; "-" stands for a name
  // that is not found.
  u.wort = name;
  u.operand_text.clear();
  return mc::systemvariable_suchen(u) ? u.operand_text : "-";
}

TEST(Systemvariablen, GleichDerReferenzJeZiel) {
  const auto ref = variablen_referenz();
  ASSERT_EQ(ref.size(), 268u);
  /* Where the reference is mended: the two shifted page keys name the
  ** variables that hold their own key strings, and no Java text carries the
  ** "zolmmain." that the lookup puts in front. */
  const std::map<std::string, std::string> gerichtet = {{"SHIFT_PGDN$", "e_sh_pgdn"}, {"SHIFT_PGUP$", "e_sh_pgup"}};
  for (int nummer : {21, 12, 17, 23}) {
    ziel(nummer);
    ASSERT_EQ(mc::systemvariablen_zahl, 268);
    int zeichenketten = 0;
    int i = 0;
    // The map yields its names in ascending byte order, so i can count along with the table. A
    // name out of step stops the test, since every later pair would be shifted too.
    for (const auto& [name, r] : ref) {
      ++i;
      ASSERT_STREQ(name.c_str(), mc::systemvariable_name[i]);
      zeichenketten += name.back() == '$';
      std::string soll = g.z.java ? r.java : g.z.windows ? r.windows : r.c;
      // The order matters: the mended name replaces the reference text, then a leading "zolmmain."
      // (9 characters) is cut, and Java gets it back exactly once. SHIFT_PGDN$ thus becomes
      // "e_sh_pgdn" for C and "zolmmain.e_sh_pgdn" for target 23; e_progname stays bare.
      if (gerichtet.count(name)) soll = gerichtet.at(name);
      if (soll.rfind("zolmmain.", 0) == 0) soll.erase(0, 9);
      if (g.z.java && soll != "e_progname") soll = "zolmmain." + soll;
      EXPECT_EQ(soll, text(name.c_str())) << name << " target " << nummer;
    }
    EXPECT_EQ(zeichenketten, 116);
  }
}

TEST(Systemvariablen, Nachschlagen) {
  ziel(21);
  // Cleared by hand because text() leaves this flag alone; the check after TIME$ then proves that
  // this lookup set it.
  u.hilf_frei_ruecksetzen = false;
  EXPECT_EQ(text("TIME$"), "__time()");
  EXPECT_TRUE(u.hilf_frei_ruecksetzen);
  EXPECT_EQ(text("ZOLM_PIXEL_WIDTH"), "0");
  EXPECT_EQ(text("ESC$"), "e_home");
  EXPECT_EQ(text("SF1$"), "e_f[13]");
  EXPECT_EQ(text("date$"), "-");
  EXPECT_EQ(text("DATE$%"), "-");
  EXPECT_EQ(text("PRINT"), "-");
  ziel(17);
  EXPECT_EQ(text("ZOLM_PIXEL_WIDTH"), "((double) 1/font_brei)");
  ziel(23);
  EXPECT_EQ(text("TIME$"), "zolmmain.__time()");
  EXPECT_EQ(text("ZOLM_PROG$"), "e_progname");
  EXPECT_EQ(text("ZOLM_DECIMAL_SEPARATOR$"), "zolmmain.dezimal_punkt_str");
  EXPECT_EQ(text("ZOLM_FENR_MAX"), "zolmmain.__get_feldmax()");
  /* no system variable is a reserved word */
  for (int i = 1; i <= mc::systemvariablen_zahl; ++i) EXPECT_EQ(suchen(mc::systemvariable_name[i]), 0);
}

}  // namespace

/* The program that reads every system variable and links with the run time
** (testdata/programs/systemvariablen.case) names each one of the table. */
TEST(Systemvariablen, JedeImProgrammGegenDieLaufzeit) {
  ziel(21);
  std::ifstream in(kDaten + "programs/systemvariablen.case");
  std::set<std::string> woerter;
  std::string w;
  // Any character outside the set, lower-case letters included, ends a word, and the word is
  // stored only then. Whole words are compared, so the DATE$ inside STRDATE$ does not count as a
  // use of DATE$.
  for (char c; in.get(c);) {
    if (std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_' ||
        c == '$') {
      w += c;
    } else if (!w.empty()) {
      woerter.insert(w);
      w.clear();
    }
  }
  for (int i = 1; i <= mc::systemvariablen_zahl; ++i) {
    EXPECT_TRUE(woerter.count(mc::systemvariable_name[i])) << mc::systemvariable_name[i];
  }
}
