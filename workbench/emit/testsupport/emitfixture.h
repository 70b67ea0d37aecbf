/*
** What the tests of the emitters (C, Java, build files) share: the text
** fixtures of emit/c/testdata loaded into a fresh folder as the
** generator's sources, a run of the generator with the C emitters (each
** emitter's lines kept apart) or with every registered step, and the
** gcc/clang build of a generated program against libzolmc.
*/
#pragma once

#include <map>
#include <string>
#include <vector>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/libsources.h"
#include "workbench/descriptions/tests/descfixture.h"

namespace ctest {

/* The generator state the tests of a test program work on: the fixture
** owns it, as the generation set-up owns the workbench's. */
gen::Zustand& zustand();

/* The result of building a generated program. */
struct Bau {
  int rc = -1;
  std::string ausgabe; /* the compiler's messages */
};

class CTest : public dtest::DescTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /* The arguments of a run for a program and a target (options
  ** "NNLHNJNF_NN1.NN3NNNNJ", every switch on, the editor's default key
  ** texts, data path empty, access letter "M"). */
  gen::Argumente argumente(const std::string& programm, int ziel);
  /* One generation run; with einzeln, each emitter's lines go to
  ** emitter[name] instead of the source. Returns the run's result. */
  int generieren(const gen::Argumente& a, bool einzeln);
  std::string datei(const std::string& name) const;
  bool vorhanden(const std::string& name) const;
  /* A command in the test's folder (where zolm-generate writes its error
  ** list); its exit code and output. */
  Bau shell(const std::string& befehl) const;
  /* zolm-generate (the tool's path) with the arguments; its exit code. */
  int erzeugen_mit(const char* werkzeug, const std::string& args);
  /* Runs a program of the folder in its own folder under a script on the
  ** headless display; the exit code, its messages in meldungen. */
  int laufen(const std::string& programm, const std::string& skript);
  std::string meldungen;

  std::string ordner; /* dir with "/" */
  gen::Bibliotheken bib;
  gen::Quellen quellen{};

 public:
  static std::map<std::string, std::string> emitter;
};

/* One generation run with the C emitters (with einzeln each emitter's
** lines in CTest::emitter instead of the source); the run's result. */
int c_generieren(const gen::Argumente& a, bool einzeln);
/* One generation run on a state of the caller's with the registered steps. */
void generieren_auf(const gen::Argumente& a, gen::Zustand& zustand);
/* The arguments of a run with the tests' defaults (see CTest::argumente). */
gen::Argumente c_argumente(const std::string& programm, int ziel, const std::string& ordner);

/* The text with CR LF made LF, for comparisons. */
std::string ohne_cr(const std::string& s);
/* Compares a text with the golden file testdata/golden/NAME; with the
** environment variable ZOLM_GOLDEN=update the file is written instead. */
void golden(const std::string& name, const std::string& text);
/* The same with the golden files in another folder. */
void golden_in(const std::string& ordner, const std::string& name, const std::string& text);

/* Compiles SOURCE.c of a folder with a C compiler at -Wall -Werror
** against zolm.h and links it with libzolmc; extra flags after -Wall. */
Bau bauen(const std::string& compiler, const std::string& ordner, const std::string& quelle,
          const std::string& zusatz);
/* Runs a shell command; its exit code and its output (stdout and stderr). */
Bau ausfuehren(const std::string& befehl);
/* The same without linking: SOURCE.c to SOURCE.o. */
Bau uebersetzen(const std::string& compiler, const std::string& ordner, const std::string& quelle,
                const std::string& zusatz);

}  // namespace ctest
