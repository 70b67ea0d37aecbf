/*
** The compiler's cases: every case of the files testdata/cases/NAME.case
** is one test, run for each of its targets and compared with its expected
** blocks.
**
** Then the generated frames are compiled as the targets' compilers would:
** every C output that a case produced without error is checked by the host
** C compiler against runtime/zolm.h, every Java output by javac against a
** stub of the Java run time.
*/
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "workbench/codegen/tests/testfiles.h"
#include "workbench/macrocomp/tests/cases.h"

namespace {

using mctest::Ergebnis;
using mctest::Fall;

// The folder comes from the compile-time macro ZOLM_SOURCE_DIR, so the tests find their cases
// whatever directory they are started in.
const std::string kOrdner = std::string(ZOLM_SOURCE_DIR) + "/workbench/macrocomp/testdata/cases";

// The files are read at the first call and the list then stays unchanged. Test parameters are
// indexes into it, so the test names, the test bodies and the two compile tests must all see the
// same order.
const std::vector<Fall>& alle_faelle() {
  static const std::vector<Fall> faelle = mctest::faelle_lesen(kOrdner);
  return faelle;
}

// Matches the prefix only: "java" and "java-2t" are Java, while "c", "c-win16" and "dos" count as
// C.
bool ist_java(const std::string& ziel) { return ziel.rfind("java", 0) == 0; }

// Works on a copy, so the expected lines of the shared case list stay as read. Only blanks go, not
// tabs; a line of blanks becomes empty and then no longer counts at the end of a block.
std::vector<std::string> ohne_endblanks(std::vector<std::string> v) {
  for (std::string& s : v) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
  }
  return v;
}

using mctest::als_text;

/* The output without the lines that every macro frame has. */
std::vector<std::string> ohne_rahmen(const std::vector<std::string>& v) {
  // These lines are matched whole, leading blanks included. If the generator changes one of them,
  // it must change here too, or it turns up in the comparison with the "lines" blocks.
  static const char* const kRahmen[] = {"{ int __macros();", "  int __dform();", "  int __masken();",
                                        "  int hfrei=hilf_frei;", "  int afrei=akt_frei;", "  char sich_macro[33];",
                                        "strcpy(sich_macro,macro);", "akt_frei=hilf_frei;",
                                        "e99: __attribute__((unused)); hilf_frei=fu_frei=hfrei;", "     akt_frei=afrei;",
                                        "  strcpy(macro,sich_macro);", "  return 1;", " { int param = 0;",
                                        "   int go_to = 0;", "   return 1;", "",
                                        "              throws Exception"};
  std::vector<std::string> r;
  // Holds the previous line even when that line was dropped. The closing brace is recognised by
  // the "return 1;" before it, which is itself a frame line.
  std::string vorher;
  for (const std::string& z : v) {
    // These frame lines go on with text that differs between macros, such as the number in "static
    // int __mac2()", so only their beginning is compared.
    bool rahmen = z.rfind("static int __mac", 0) == 0 || z.rfind(" private int __mac", 0) == 0 ||
                  z.rfind("strcpy(macro,macname[", 0) == 0 || z.rfind("   zolmmain.thilf_macro = ", 0) == 0;
    for (const char* k : kRahmen) rahmen = rahmen || z == k;
    /* the function's closing brace, not a block's */
    rahmen = rahmen || (z == "}" && vorher == "  return 1;") || (z == " }" && vorher == "   return 1;");
    if (!rahmen) r.push_back(z);
    vorher = z;
  }
  return r;
}

class Faelle : public ::testing::TestWithParam<size_t> {};

// Each target is compiled once and its result compared with whichever blocks the case has; a
// missing block is not checked. The comparisons are mostly EXPECT, so one run shows the
// differences of several blocks and targets.
TEST_P(Faelle, Uebersetzen) {
  const Fall& f = alle_faelle()[GetParam()];
  SCOPED_TRACE(f.datei + ":" + std::to_string(f.zeile) + " " + f.name);
  for (const mctest::Block& m : f.bloecke) {
    for (const std::string& z : m.zeilen) {
      if (m.art == "macro" || m.art == "edited") {
        // Counts bytes, and ends the test before the first target is compiled: 80 pass, 81 fail.
        ASSERT_LE(z.size(), 80u) << "a macro line has 80 characters: " << z;
      }
    }
  }
  for (const std::string& ziel : f.ziele()) {
    SCOPED_TRACE("target " + ziel);
    const Ergebnis e = mctest::ausfuehren(f, ziel);
    const std::string sprache = ist_java(ziel) ? "java" : "c";
    // Setting the variable to whatever value prints the actual output under block headings, before
    // the comparisons, so it also appears for cases that fail.
    if (getenv("ZOLM_CASES_PRINT")) {
      std::printf("== %s [%s] status %d\n-- %s\n%s-- lines %s\n%s-- functions %s\n%s-- errors\n%s-- display\n%s-- h2\n%s",
                  f.name.c_str(), ziel.c_str(), e.status, sprache.c_str(), als_text(e.ausgabe).c_str(),
                  ziel.c_str(), als_text(ohne_rahmen(e.ausgabe)).c_str(), ziel.c_str(),
                  als_text(e.funktionsausgabe).c_str(), als_text(e.fehler).c_str(), als_text(e.anzeige).c_str(),
                  als_text(e.h2).c_str());
    }
    // For the main output the target is the block's kind, not its argument. For c-win16 a block
    // "-- c-win16" is taken first, and "-- c" only if there is none.
    const mctest::Block* b = f.block(ziel, "");
    if (!b) b = f.block(sprache, "");
    if (b) {
      EXPECT_EQ(als_text(ohne_endblanks(b->zeilen)), als_text(e.ausgabe));
    }
    // The target's own block wins over the language's: for java-2t first "functions java-2t", then
    // "functions java". The blocks below follow the same order, and b is set anew for each.
    if ((b = f.block("functions", ziel)) || (b = f.block("functions", sprache))) {
      EXPECT_EQ(als_text(ohne_endblanks(b->zeilen)), als_text(e.funktionsausgabe));
    }
    if ((b = f.block("lines", ziel)) || (b = f.block("lines", sprache))) {
      EXPECT_EQ(als_text(ohne_endblanks(b->zeilen)), als_text(ohne_rahmen(e.ausgabe)));
    }
    if ((b = f.block("errors", ziel)) || (b = f.block("errors", sprache))) {
      EXPECT_EQ(als_text(ohne_endblanks(b->zeilen)), als_text(e.fehler));
    }
    if ((b = f.block("display", ziel)) || (b = f.block("display", sprache))) {
      EXPECT_EQ(als_text(ohne_endblanks(b->zeilen)), als_text(e.anzeige));
    }
    if (!ist_java(ziel) && (b = f.block("h2", ""))) {
      EXPECT_EQ(als_text(ohne_endblanks(b->zeilen)), als_text(e.h2));
    }
    if ((b = f.block("status", ""))) {
      // The status is compared as text. at() throws on an empty block, which fails the test
      // instead of reading past the end.
      EXPECT_EQ(b->zeilen.at(0), std::to_string(e.status));
    }
    if ((b = f.block("result", ""))) {
      EXPECT_EQ(b->zeilen.at(0), e.marke == '*' ? "failed" : "clean");
    }
    if ((b = f.block("settings", ziel)) || (b = f.block("settings", sprache))) {
      for (const std::string& z : b->zeilen) {
        if (z.empty()) continue;
        // Splits at the first equals sign, so a value may contain more of them: "A=B=C" gives key
        // A and value "B=C".
        const size_t gleich = z.find('=');
        const std::string key = z.substr(0, gleich);
        // Must be fatal: at() in the next line would throw for a key that is not there.
        ASSERT_TRUE(e.einstellungen.count(key)) << "unknown setting " << key;
        EXPECT_EQ(z.substr(gleich + 1), e.einstellungen.at(key)) << key;
      }
    }
  }
}

// Googletest accepts only letters, digits and underscores here and needs unique names. Two cases
// of one file must therefore differ in more than replaced characters: "a-b" and "a b" both become
// "a_b".
std::string fallname(const ::testing::TestParamInfo<size_t>& info) {
  std::string n = alle_faelle()[info.param].datei + "_" + alle_faelle()[info.param].name;
  for (char& c : n) {
    // The cast is needed because isalnum is undefined for negative char values, which bytes above
    // 127 can be.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return n;
}

// The range excludes its end: three cases give the parameters 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(Macrocompiler, Faelle, ::testing::Range<size_t>(0, alle_faelle().size()), fallname);

/* ------------------------------------------------------------ compiling */

/* Every result of a case's targets of one language that ran without error. */
std::vector<Ergebnis> fehlerfreie_ausgaben(bool java) {
  std::vector<Ergebnis> r;
  for (const Fall& f : alle_faelle()) {
    if (f.einstellung("compile") == "no") continue;
    for (const std::string& ziel : f.ziele()) {
      if (ist_java(ziel) != java) continue;
      // Compiles anew instead of using results of the Faelle tests, so the compile tests also work
      // when run alone.
      Ergebnis e = mctest::ausfuehren(f, ziel);
      if (e.status == 0 && !e.ausgabe.empty() && e.fehler.empty()) r.push_back(std::move(e));
    }
  }
  return r;
}

/* What a generated C program declares before its macro functions: its own
** variables and routines that macros use, and what the run time does not
** provide yet (tests/ausstehend.h). */
const char* kCRahmen =
    "#include <stdlib.h>\n#include <string.h>\n#include <math.h>\n#include \"zolm.h\"\n#include \"ausstehend.h\"\n"
    "extern char macro[];\nint __thilf(int zeile, int code);\n"
    "static char *macname[] = { (char *) 1, \"MACRO\" };\n"
    "static int __macros(int nr);\nstatic int __dform(void);\nstatic int __masken(int nr, struct fles_felder *f);\n"
    "static int __rprt(int nr, int absteigend);\n"
    "static int sprung, mnr, callmask;\n"
    "static int funkma[44];\nstatic char *funkte[44];\n"
    "static int rolla, rolle, rolly, rollanf, rollend, nextfld, fenr;\nstatic char **rollz, **feldatt, **feldvar;\n"
    "static int *frf;\n"
    "static int feldmax, feldmax_5, *frf5_1;\nstatic char **feldatt5;\nstatic int __calmsk();\n";
// Follows the macro functions and defines the routines that kCRahmen only declares. The sum in
// __macros reads the static variables, since one that a macro leaves unused would otherwise be a
// warning, and so an error under -Werror.
const char* kCEnde =
    "static int __macros(int nr) { return nr + sprung + mnr + callmask + endselect +\n"
    "  sel_aktiv + trview_aktiv + win_windowcall[0] + funkma[0] + (funkte[0] != 0) +\n"
    "  (macname[0] != 0) + rolla + rolle + rolly + rollanf + rollend + nextfld + fenr + (rollz != 0) +\n"
    "  (feldatt != 0) + (feldvar != 0) + (frf != 0) + feldmax + feldmax_5 + (frf5_1 != 0) +\n"
    "  (feldatt5 != 0); }\n"
    "static int __rprt(int nr, int absteigend) { return nr + absteigend; }\n"
    "static int __dform(void) { return 1; }\nstatic int __masken(int nr, struct fles_felder *f) { return nr + (f != 0); }\n"
    "static int __calmsk() { return 1; }\n";

TEST(Rahmen, CCompiliertGegenZolmH) {
  const auto ausgaben = fehlerfreie_ausgaben(false);
  // Without this check, a run in which no case compiled cleanly would have nothing to test.
  ASSERT_FALSE(ausgaben.empty());
  const std::string d = mctest::arbeitsordner("c");
  std::string dateien;
  for (size_t i = 0; i < ausgaben.size(); ++i) {
    const std::string p = d + "/frame" + std::to_string(i) + ".c";
    std::ofstream out(p);
    out << kCRahmen << mctest::c_deklarationen(ausgaben[i]) << als_text(ausgaben[i].ausgabe);
    for (const std::string& z : ausgaben[i].ausgabe) {
      // The prefix has 16 characters, so the text from there to the parenthesis is the macro
      // number. "static int __mac2()" in frame 0 gives "int (*ref0_2)() = __mac2;". This global
      // pointer uses the static function, which would otherwise be reported as unused.
      if (z.rfind("static int __mac", 0) == 0) out << "int (*ref" << i << "_" << z.substr(16, z.find('(') - 16)
                                                 << ")() = __mac" << z.substr(16, z.find('(') - 16) << ";\n";
    }
    out << kCEnde;
    dateien += " " + p;
  }
  /* The epilogue's label e99 is the target of the jumps that leave a
  ** macro; a macro without one leaves it unused, which its attribute says. */
  std::string meldungen;
  // One call checks all frames, each as its own translation unit. Nothing is linked, so external
  // routines need only a declaration.
  EXPECT_EQ(mctest::befehl("cc -std=gnu11 -fsyntax-only -Wall -Wextra -Werror "
                       "-Wno-unused-parameter -I" ZOLM_SOURCE_DIR "/runtime -I" ZOLM_SOURCE_DIR
                           "/workbench/macrocomp/tests" + dateien, &meldungen), 0)
      << meldungen;
  // Reached after a failed check too, because EXPECT does not leave the test; the compiler's
  // messages are already reported by then.
  std::filesystem::remove_all(d);
}

TEST(Rahmen, JavaCompiliertGegenLaufzeitStub) {
  // A machine without a JDK skips this test instead of failing it.
  if (!mctest::javac_vorhanden()) GTEST_SKIP() << "no javac";
  const auto ausgaben = fehlerfreie_ausgaben(true);
  ASSERT_FALSE(ausgaben.empty());
  std::string meldungen;
  EXPECT_EQ(mctest::java_kompilieren(ausgaben, &meldungen), 0) << meldungen;
}

}  // namespace
