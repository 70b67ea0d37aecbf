/*
** The generator dialogs of the mask designer as a user runs them: zolmgen
** headless under a script on the sample (with a second file description,
** KUNDE, beside ARTIKEL), the sample's mask 1 opened in the designer, and
** the program description read back with zolm-dump.
*/
#include <gtest/gtest.h>

#include <string>

#include "workbench/testsupport/werkbank.h"

namespace {

std::string mal(int n, const char* taste) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string("key ") + taste + "\n";
  return s;
}

class Generatordialoge : public zolm_wb::Werkbank {};

/* F7 on the sample's mask 1 (it has its master-data file: the dialog opens
** with "Stammdatenverwaltung mit Modus-Abfrage"): "KUN$E" is refused with
** its message and the input comes back with the cursor on the "$"; Del and
** "D" typed there make "KUNDE", which OK stores as the mask's master-data
** file. */
TEST_F(Generatordialoge, RefusedFileNameIsMendedAtItsBadCharacter) {
  ASSERT_EQ(run({ZOLM_LOAD, "--dir", arbeit_, "--merge", std::string(APPGEN_TESTDATA) + "/report_dateien.txt"}), 0) << ausgabe_;
  std::string s = "key Alt+p\nkey Enter\ntype ZOLMBSP1\n" + mal(7, "Enter") + "key F12\nkey F12\n";
  s += "key F7\n" + mal(8, "Del") + "type KUN$E\nkey Enter\ndump fehler\nkey Enter\n";
  s += "key Del\ntype D\ndump gemendet\nkey End\nkey Enter\n";
  s += "key Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";
  ASSERT_EQ(starten(s), 0) << datei("stderr.txt");
  EXPECT_NE(kaesten("fehler.txt").find("Name darf nur aus Buchstaben und Ziffern bestehen"), std::string::npos)
      << datei("fehler.txt");
  EXPECT_NE(datei("gemendet.txt").find("KUNDE"), std::string::npos) << datei("gemendet.txt");
  const std::string p = dump("zolmbsp1.pgm");
  ASSERT_FALSE(p.empty()) << ausgabe_;
  EXPECT_NE(p.find("number = 001\ntype = \"SV\"\ndata = \"KUNDE\""), std::string::npos) << p;
  EXPECT_EQ(unsauber(), "");
}

}  // namespace
