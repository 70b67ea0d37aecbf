/*
 * Gives each mask test its surroundings: two description libraries opened in the test's folder,
 * empty workbench parameters, no registered field dialog and a blank mask state. The base SetUp
 * runs first and the base TearDown last. satz and alle_saetze work on the program description that
 * SetUp opened, while neuer_zustand can replace the state again in mid-test.
 */
#include "workbench/maskdesign/tests/maskfixture.h"

#include "workbench/descriptions/progdesc.h"
#include "workbench/maskdesign/pruefung.h"
#include "workbench/shell/werkbank.h"

namespace mtest {

void MaskTest::SetUp() {
  DescTest::SetUp();
  zdesc::OpenOptions o;
  o.physical = "MASKEN";
  ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMPRGM, *zdesc::library_def(zdesc::kZOLMPRGM), dir, o).ok());
  ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMDLIB, *zdesc::library_def(zdesc::kZOLMDLIB), dir).ok());
  for (std::string& p : zshell::werkbank().parameter) p.clear();
  zmask::feldattribut_dialog_anmelden(nullptr);
  neuer_zustand();
}

void MaskTest::TearDown() {
  zmask::feldattribut_dialog_anmelden(nullptr);
  DescTest::TearDown();
}

void MaskTest::neuer_zustand(int hoehe, int breite) {
  zp = std::make_unique<zmask::Maskenzustand>();
  z().maskennr = 1;
  z().masken_hoehe = hoehe;
  z().masken_breite = breite;
  zmask::masse_setzen(z());
  // Index kZeilenFeld is included and hoehe plays no part. The width comes from spaltenzahl, so
  // masse_setzen has to run before this loop.
  for (int i = 0; i <= zmask::kZeilenFeld; ++i) {
    z().maskenzeile[i] = std::string(static_cast<size_t>(z().spaltenzahl), ' ');
    z().maskenzeile_alt[i] = z().maskenzeile[i];
  }
}

void MaskTest::satz(const std::string& typ, int sub, int zeile, const std::string& daten, int maske) {
  std::string s = zdesc::prog_record(maske, typ, sub, zeile);
  zdesc::prog_set_data(s, daten);
  ASSERT_TRUE(zdesc::prog_write(zdesc::kZOLMPRGM, s).ok());
}

std::vector<std::string> MaskTest::alle_saetze() {
  std::vector<std::string> v;
  std::string r;
  for (zdesc::Status st = zdesc::lib_first(zdesc::kZOLMPRGM, 1, &r); st.ok();
       st = zdesc::lib_next(zdesc::kZOLMPRGM, 1, &r)) {
    v.push_back(r);
  }
  return v;
}

std::string zeile(std::initializer_list<std::pair<int, std::string>> teile, int breite) {
  std::string r(static_cast<size_t>(breite), ' ');
  // Column 5 is offset 4; where texts overlap, the later one wins.
  for (const auto& [spalte, text] : teile) r.replace(static_cast<size_t>(spalte - 1), text.size(), text);
  return r;
}

}  // namespace mtest
