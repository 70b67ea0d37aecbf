/*
** What the generator's tests on real libraries share: a fresh folder with
** the text fixtures of testdata/ loaded by zolm-load, the libraries open as
** the generator's sources, a display that records what it shows and
** answers the key poll from the test, and the error list in the folder.
*/
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/libsources.h"
#include "workbench/descriptions/tests/descfixture.h"

namespace gentest {

/* The generator state the tests of a test program work on: the fixture
** owns it, as the generation set-up owns the workbench's. */
gen::Zustand& zustand();

class GenTest : public dtest::DescTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /* The arguments of a run for a program and a target, with the defaults
  ** of the tests (options "NNLHNJNF_NN1.NN3NNNNJ", settings with the data
  ** path "daten/" and access letter "M"). */
  gen::Argumente argumente(const std::string& programm, int ziel = 21);
  /* A file of the folder, whole; "" when it does not exist. */
  std::string datei(const std::string& name) const;
  bool vorhanden(const std::string& name) const;
  /* The names in the folder that end with a suffix. */
  std::vector<std::string> namen_mit(const std::string& endung) const;
  /* Opens a program description of the folder as another program would
  ** (file number n, share mode). */
  zdesc::Status beschreibung_oeffnen(int n, const std::string& name, int teilen);

  std::string ordner; /* dir with "/" */
  gen::Bibliotheken bib;
  gen::Quellen quellen{};

 public:
  static std::string fenster;            /* the progress window's text */
  static std::vector<std::string> boxen; /* message boxes */
  static std::function<int()> taste;     /* the key poll */
};

}  // namespace gentest
