/*
** The macro library management progmacv: the selection pattern and the
** name checks as tables; the module itself in this process on the
** headless display, inside the workbench's main program, on a library
** zolm-load made from a text fixture, driven by automation scripts and
** checked on the library (zolm-dump) and the dumps of the screen.
*/
#include <gtest/gtest.h>

#include <string>

#include "workbench/descriptions/macrofile.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/macroedit/progmacv.h"
#include "workbench/shell/programme.h"
#include "zolm.h"

namespace {

int progzol1_beendet() {
  endmenue = 1;
  return 1;
}

}  // namespace

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", progzol1_beendet);
  zedit::macroedit_anmelden();
  zedit::macroverwaltung_anmelden();
}
}  // namespace zshell

namespace {

using namespace zedit;

/* The pattern as the commands use it: normalised, its prefix, matching. */
TEST(Muster, NormalisingAndPrefix) {
  struct Fall {
    const char* eingabe;
    const char* normal;
    const char* praefix;
  };
  const Fall faelle[] = {
      {"A**B***", "A*B*", "A"}, {"", "*", ""},          {"   ", "*", ""},      {"ABC  ", "ABC", "ABC"},
      {"**", "*", ""},          {"*X", "*X", ""},       {"AB*C", "AB*C", "AB"},
  };
  for (const Fall& f : faelle) {
    const std::string n = muster_normalisieren(f.eingabe);
    EXPECT_EQ(n, f.normal) << f.eingabe;
    EXPECT_EQ(muster_praefix(n), f.praefix) << f.eingabe;
  }
}

TEST(Muster, Matching) {
  struct Fall {
    const char* muster;
    const char* name;
    bool passt;
  };
  const Fall faelle[] = {
      /* "*" alone */
      {"*", "KUNDEN.LESEN", true},
      {"*  ", "A", true},
      /* no star: the whole name, blanks behind ignored */
      {"ABC", "ABC", true},
      {"ABC", "ABC                             ", true},
      {"ABC", "ABCD", false},
      {"ABC", "XABC", false},
      /* trailing text: the end of the name */
      {"*.LESEN", "KUNDEN.LESEN", true},
      {"*.LESEN", "KUNDEN.LESEN2", false},
      {"A*C", "ABC", true},
      {"A*C", "AC", true},
      {"A*C", "ACB", false},
      /* pieces in order, each behind the previous one */
      {"A*B*C", "AXBYC", true},
      {"A*B*C", "ACB", false},
      {"*B*A*", "XBYAZ", true},
      {"*B*A*", "XAYBZ", false},
      {"K*N*", "KUNDEN", true},
      /* the first piece may stand anywhere: the prefix walk restricts */
      {"B*", "AB", true},
      {"B*", "AC", false},
  };
  for (const Fall& f : faelle) EXPECT_EQ(muster_pruefen(f.muster, f.name), f.passt) << f.muster << " / " << f.name;
}

/* Macro names: only A-Z, 0-9 and "."; the place of the first other
** character (the field upper-cases what is typed, so a lower-case letter
** comes only from elsewhere). */
TEST(Muster, MacroNames) {
  struct Fall {
    const char* name;
    int stelle;
  };
  const Fall faelle[] = {{"KUNDEN.LESEN2", 0}, {"A1.B2", 0}, {"AB_C", 3}, {"ABc", 3},
                         {"A B", 2},           {"", 0},      {"ABC   ", 0}};
  for (const Fall& f : faelle) EXPECT_EQ(zdesc::macro_name_fault(f.name), f.stelle) << f.name;
}

/* The program history: newest first, a name once, 20 entries. */
TEST(Muster, ProgramHistory) {
  std::string* h = macroverwaltung().programm_historie;
  for (int i = 1; i <= kProgrammHistorie; ++i) h[i].clear();
  programm_historie_eintragen("KUNDEN  ");
  programm_historie_eintragen("ARTIKEL");
  programm_historie_eintragen("   ");
  h[2] = "KUNDEN;Kundenstamm";
  programm_historie_eintragen("KUNDEN");
  EXPECT_EQ(h[1], "KUNDEN");
  EXPECT_EQ(h[2], "ARTIKEL");
  EXPECT_EQ(h[3], "");
  for (int i = 1; i <= 25; ++i) programm_historie_eintragen("P" + std::to_string(i));
  EXPECT_EQ(h[1], "P25");
  EXPECT_EQ(h[20], "P6");
}

}  // namespace
