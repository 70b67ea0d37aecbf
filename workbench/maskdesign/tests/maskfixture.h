/*
** What the tests of the mask designer's model share: a folder of their own
** with a program description open as logical file 3 and the file
** descriptions as file 1 (the workbench's numbers), a state record of
** their own, and the error boxes shown (as UTF-8).
*/
#pragma once

#include <memory>
#include <string>

#include "workbench/descriptions/tests/descfixture.h"
#include "workbench/maskdesign/zustand.h"

namespace mtest {

class MaskTest : public dtest::DescTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /* A fresh state: mask 1, 24 rows of 80 columns, measures set. */
  void neuer_zustand(int hoehe = 24, int breite = 80);
  /* Writes one record of the program description: type, sub, line, data. */
  void satz(const std::string& typ, int sub, int zeile, const std::string& daten, int maske = 1);
  /* All records of the program description in key order. */
  std::vector<std::string> alle_saetze();

  std::unique_ptr<zmask::Maskenzustand> zp;
  zmask::Maskenzustand& z() { return *zp; }
};

/* A row of width blanks with texts at 1-based columns. */
std::string zeile(std::initializer_list<std::pair<int, std::string>> teile, int breite);

}  // namespace mtest
