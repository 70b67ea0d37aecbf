/*
** What the program description manager's tests share: zolm-load of text
** fixtures, zolm-dump of a description, and a test folder made the
** workbench's working directory with its libraries open as the workbench
** opens them. The tests run the module in their own process (werkbankstart.h)
** and define ZOLM_LOAD, ZOLM_DUMP and DESCR_TESTDATA.
*/
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workbench/progedit/progprog.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace progedit_test {

/* zolm-load of text fixtures into dir: its exit status. */
inline int laden(const std::string& dir, const std::vector<std::string>& dateien) {
  std::vector<std::string> argv = {ZOLM_LOAD, "--dir", dir};
  argv.insert(argv.end(), dateien.begin(), dateien.end());
  int rc = -1;
  werkbank_test::ausfuehren(argv, &rc);
  return rc;
}

/* zolm-dump of the description at path (folder and name). */
inline std::string dump(const std::string& pfad) {
  int rc = -1;
  return werkbank_test::ausfuehren({ZOLM_DUMP, pfad}, &rc);
}

/* dir (ending in "/") becomes the working directory: the workbench's
** libraries closed, the standard libraries and the program fixture loaded
** into it, the parameters and the state read, the program history emptied,
** the file, macro, help and program libraries and the macro text opened. A
** failure fails the calling test. */
inline void werkbank_einrichten(const std::string& dir, const std::string& programm_fixture) {
  using namespace zshell;
  zprog::beschreibung_schliessen();
  for (int n : {1, 2, 9, 10}) {
    if (datopen[n] == 1) (*__xiclose[n])(n);
    datopen[n] = 0;
  }
  macrotext_schliessen();
  const std::string descr = DESCR_TESTDATA;
  ASSERT_EQ(laden(dir, {descr + "/zolmdlib.txt", descr + "/zolmmlib.txt", descr + "/zolmhelp.txt", programm_fixture}),
            0);
  parameter_vorgaben();
  zustand_lesen();
  for (int i = 1; i <= kProgrammHistorie; ++i) programm_historie(i).clear();
  parameter(par::arbeitsverzeichnis) = dir;
  __ipath(1, 999, dir.c_str(), hilf_frei);
  netzbetrieb_setzen();
  for (int n : {1, 2, 9, 10}) {
    __indop1(n);
    ASSERT_EQ(datopen[n], 1) << n;
  }
  ASSERT_EQ(macrotext_oeffnen(), 0);
  werkbank().startverzeichnis = dir;
}

}  // namespace progedit_test
