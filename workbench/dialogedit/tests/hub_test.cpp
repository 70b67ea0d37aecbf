/*
** The dialog manager reached from the program description manager, as the
** workbench reaches it: progprog opens the description "kunde" (zolm-load
** of the dialog manager's fixture), F8 starts progdial in mode 8 on it.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/keys.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "testsupport/deadline.h"
#include "workbench/dialogedit/progdial.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/progedit/progprog.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace fs = std::filesystem;

namespace {
// Registered below under the name "progzol1". It only sets endmenue, the flag the test clears
// before it starts progprog.
int progzol1_beendet() {
  endmenue = 1;
  return 1;
}
}  // namespace

namespace zshell {
// The test's own registration: programs are entered by name, here just those this run needs, with
// progzol1 replaced by the function above.
void module_anmelden() {
  programm_eintragen("progzol1", progzol1_beendet);
  zmask::designer_anmelden();
  programm_eintragen("progprog", zprog::progprog);
  programm_eintragen("progdial", zdial::progdial);
}
}  // namespace zshell

namespace {

using namespace zshell;

// Runs zolm-load on the text files, writing into `dir`, and returns its exit code. A loader that
// does not start or misses the deadline gives -1, so only 0 means the descriptions are there.
int laden(const std::string& dir, const std::vector<std::string>& dateien) {
  std::vector<std::string> argv = {ZOLM_LOAD, "--dir", dir};
  argv.insert(argv.end(), dateien.begin(), dateien.end());
  const int pid = win::spawn_process(argv);
  int code = -1;
  if (pid < 0 || win::wait_process(pid, zolm_test::deadline_ms(60000), &code) != 1) return -1;
  return code;
}

TEST(DialogHub, F8InTheProgramDescriptionManagerListsTheDialogs) {
  werkbank_test::einmal_starten("zolm_dialoghub_test");
  const std::string dir = werkbank_test::ordner() + "/hub/";
  fs::remove_all(dir); /* a run of this test before (a repeat) left its library */
  fs::create_directories(dir);
  const std::string d = DESCR_TESTDATA;
  ASSERT_EQ(laden(dir, {d + "/zolmdlib.txt", d + "/zolmmlib.txt", d + "/zolmhelp.txt",
                        std::string(DIAL_TESTDATA) + "/kunde.txt"}),
            0);
  parameter_vorgaben();
  zustand_lesen();
  parameter(par::arbeitsverzeichnis) = dir;
  // The path must be set for the channels before __indop1 opens them, or the files just loaded
  // into `dir` would not be found.
  __ipath(1, 999, dir.c_str(), hilf_frei);
  netzbetrieb_setzen();
  for (int n : {1, 2, 9, 10}) {
    __indop1(n);
    ASSERT_EQ(datopen[n], 1) << n;
  }
  ASSERT_EQ(macrotext_oeffnen(), 0);
  werkbank().startverzeichnis = dir;
  // progdial takes its mode from this same field, so the check for 41 at the end shows that the
  // caller's selection survives the visit to the dialog manager.
  werkbank().menuewahl = 41;
  endmenue = 0;
  // The script is set before progprog is called, since that call returns only after the keys have
  // run: Enter on the unmoved cursor opens dialog 5, and the four Esc lead back out.
  ASSERT_TRUE(win::automation::script_start_text(
      "type KUNDE\nkey Enter\nkey F8\ndump dialoge\nkey Enter\ndump controls\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n"));
  EXPECT_EQ(zprog::progprog(), 1);
  const std::string dialoge = werkbank_test::datei("dialoge.txt");
  EXPECT_NE(dialoge.find("IDD_KU"), std::string::npos) << dialoge;
  EXPECT_NE(dialoge.find("\"Kunde\""), std::string::npos) << dialoge;
  EXPECT_NE(werkbank_test::datei("controls.txt").find("Attribute für Dialog Nr. 5"), std::string::npos)
      << werkbank_test::datei("controls.txt");
  EXPECT_EQ(werkbank().menuewahl, 41);
  while (wtiefe > 0) __wclose(1);
}

}  // namespace
