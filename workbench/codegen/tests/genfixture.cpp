/*
 * Sets up and takes down the surroundings of one generator run: the text fixtures are loaded into
 * the folder first, then the libraries are opened there and their routines handed to the shared
 * state as its sources. That state outlives the fixture object, so TearDown detaches the display,
 * steps and sources before it closes the libraries. The display's plain function pointers carry no
 * object, so what they record lands in static members, which SetUp empties for the next test.
 */
#include "workbench/codegen/tests/genfixture.h"

#include <filesystem>

#include "platform/kernel.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/steps.h"

namespace gentest {

std::string GenTest::fenster;
std::vector<std::string> GenTest::boxen;
std::function<int()> GenTest::taste;

namespace {

void schreiben(const char* t) { GenTest::fenster += t; }
// Serves as line and as column: 1 while nothing has been written, 2 afterwards. It tells an empty
// window from a used one and does not follow the text.
int position() { return GenTest::fenster.empty() ? 1 : 2; }
void box(const char* t) { GenTest::boxen.push_back(win::oem_to_utf8(t)); }
void dateibox(const char* t, int, int) { box(t); }
int abfragen() { return GenTest::taste ? GenTest::taste() : 0; }

const gen::Anzeige kAnzeige = {
    .taste_abfragen = abfragen,
    .schreiben = schreiben,
    .cursor_zeile = position,
    .cursor_spalte = position,
    .meldung = box,
    .dateifehler = dateibox};

}  // namespace

void GenTest::SetUp() {
  DescTest::SetUp();
  ordner = dir + "/";
  std::vector<std::string> laden = {ZOLM_LOAD, "--dir", dir};
  for (const char* t : {"dateien.txt", "macros.txt", "haupt.txt", "unter.txt", "fehler.txt"}) {
    laden.push_back(std::string(CODEGEN_TESTDATA) + "/" + t);
  }
  const dtest::Run r = dtest::run(laden);
  ASSERT_EQ(r.rc, 0) << r.err;
  gen::gen_init();
  ASSERT_TRUE(gen::bibliotheken_oeffnen(bib, ordner).ok());
  quellen = gen::bibliotheken_routinen(bib);
  gen::quellen_setzen(&quellen, zustand());
  fenster.clear();
  boxen.clear();
  taste = nullptr;
  gen::anzeige_setzen(&kAnzeige);
  gen::schritte_setzen(nullptr);
  zustand().unbeaufsichtigt = false;
  zustand().fehlerliste = ordner + "zolmerr.dat";
}

/* One state for the test program, made on first use. */
gen::Zustand& zustand() {
  static gen::Zustand z;
  return z;
}

void GenTest::TearDown() {
  gen::schritte_setzen(nullptr);
  gen::anzeige_setzen(nullptr);
  gen::quellen_setzen(nullptr, zustand());
  gen::bibliotheken_schliessen(bib);
  zustand().fehlerliste = "zolmerr.dat";
  zustand().unbeaufsichtigt = false;
  DescTest::TearDown();
}

gen::Argumente GenTest::argumente(const std::string& programm, int ziel) {
  gen::Argumente a;
  a.programm = programm;
  a.ziel = ziel;
  a.pfad = ordner;
  a.optionen = "NNLHNJNF_NN1.NN3NNNNJ";
  // The six characters after the 28 zeros repeat options 8 to 13 of the string above. The access
  // letter therefore stands at offset 28 + 6 = 34 and the data path begins at 35.
  a.einstellungen = std::string(28, '0') + "F_NN1.M" + "daten/";
  a.indexdateien = std::string(64, ' ');
  a.schalter = std::string(86, 'J');
  for (std::string& t : a.tasten) t = "^X F1";
  return a;
}

std::string GenTest::datei(const std::string& name) const { return dtest::slurp(ordner + name); }

bool GenTest::vorhanden(const std::string& name) const { return std::filesystem::exists(ordner + name); }

std::vector<std::string> GenTest::namen_mit(const std::string& endung) const {
  std::vector<std::string> r;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    // The size test has to come first: for the name "a.c" and the suffix ".dat", 3 - 4 would wrap
    // around in size_t and compare would throw.
    if (n.size() >= endung.size() && n.compare(n.size() - endung.size(), endung.size(), endung) == 0) r.push_back(n);
  }
  return r;
}

zdesc::Status GenTest::beschreibung_oeffnen(int n, const std::string& name, int teilen) {
  zdesc::OpenOptions o;
  o.share = teilen;
  o.create = false;
  o.physical = name;
  return zdesc::lib_open(n, *zdesc::library_def(zdesc::kZOLMPRGM), dir, o);
}

}  // namespace gentest
