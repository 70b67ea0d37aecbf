/*
 * Gives each report test its own folder of program libraries and clean global state, then helpers
 * to drive the report programs and to look at the result. SetUp has the loader fill the folder
 * from text files, opens three libraries and resets the report state; TearDown undoes this. Tests
 * load a head or run the editor under a script, then compare library records, screen dumps or
 * generated C text. The libraries stay open in this process between calls, except while the
 * generator, a process of its own, works on them.
 */
#include "workbench/reportdesign/tests/reportfixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/keys.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "testsupport/deadline.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/reportdesign/dienste.h"
#include "workbench/reportdesign/editor.h"
#include "workbench/reportdesign/textmodell.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace {

// Bound to the name progzol1 below; the endmenue it sets stays set until the next SetUp clears it.
int progzol1_beendet() {
  endmenue = 1;
  return 1;
}

// A file that cannot be opened gives an empty string, not an error.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The exit code of the program, or -1 if it did not start or was still running at the deadline.
// Callers take only 0 as success.
int ausfuehren(const std::vector<std::string>& argv) {
  win::SpawnOptions o;
  const int pid = win::spawn_process(argv, o);
  int code = -1;
  if (pid < 0 || win::wait_process(pid, zolm_test::deadline_ms(60000), &code) != 1) return -1;
  return code;
}

}  // namespace

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", progzol1_beendet);
  zrep::reportdesigner_anmelden();
}
}  // namespace zshell

namespace rtest {

void Berichte::SetUpTestSuite() { werkbank_test::einmal_starten("zolm_report_test"); }

// The folder is named after the test and emptied first, so files left by a broken-off run cannot
// mix with the new ones. The libraries must be loaded before oeffnen() opens them.
void Berichte::SetUp() {
  endmenue = 0;
  zolm::clear_queues();
  hilf_frei = 0;
  zrep::dienste_zuruecksetzen();
  for (std::string& p : zshell::werkbank().parameter) p.clear();
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  bib = werkbank_test::ordner() + "/bib_" + t->name();
  std::filesystem::remove_all(bib);
  std::filesystem::create_directories(bib);
  std::vector<std::string> argv = {ZOLM_LOAD, "--dir", bib, std::string(REPORT_TESTDATA) + "/kunde.txt"};
  argv.push_back(std::string(REPORT_TESTDATA) + "/macros.txt");
  argv.push_back(std::string(DESCR_TESTDATA) + "/zolmdlib.txt");
  ASSERT_EQ(ausfuehren(argv), 0) << "zolm-load";
  oeffnen();
  zrep::Reportzustand& r = z();
  r = zrep::Reportzustand{};
}

// Used by SetUp and again by erzeugen(). A failed ASSERT leaves only this function; the caller
// goes on.
void Berichte::oeffnen() {
  zdesc::OpenOptions o;
  o.physical = "kunde";
  ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMPRGM, *zdesc::library_def(zdesc::kZOLMPRGM), bib + "/", o).ok());
  for (int n : {zdesc::kZOLMDLIB, zdesc::kZOLMMLIB}) {
    ASSERT_TRUE(zdesc::lib_open(n, *zdesc::library_def(n), bib + "/").ok());
  }
}

// The libraries are closed before their folder is removed.
void Berichte::TearDown() {
  while (wtiefe > 0) __wclose(1);
  zolm::clear_queues();
  for (int n : {zdesc::kZOLMPRGM, zdesc::kZOLMDLIB, zdesc::kZOLMMLIB}) zdesc::lib_close(n);
  std::filesystem::remove_all(bib);
}

// Loads only the head and its values; the layout lines are not read here.
void Berichte::bericht(int nummer) {
  z().nummer = nummer;
  bool da = false;
  ASSERT_TRUE(zrep::kopf_laden(z(), &da).ok());
  ASSERT_TRUE(da) << "report " << nummer;
}

// The script has to be started before progrep2, which returns only when the editor is done.
void Berichte::editor(int nummer, const std::string& skript) {
  bericht(nummer);
  ASSERT_TRUE(win::automation::script_start_text(skript)) << win::automation::script_error();
  zrep::progrep2();
}

std::string Berichte::datei(const std::string& name) const { return werkbank_test::datei(name); }

std::string Berichte::dump() const {
  // The shell serves only to redirect the output; the paths go in as $0, $1 and $2, so blanks in
  // them do no harm.
  const std::string aus = bib + "/dump.txt";
  /* the dump reads the library while it is open here: shared mode */
  if (ausfuehren({"/bin/sh", "-c", "exec \"$0\" \"$1\" > \"$2\"", ZOLM_DUMP, bib + "/kunde", aus}) != 0) {
    return "zolm-dump failed";
  }
  return slurp(aus);
}

// Returns the C source followed by the header, or a message with the error file. The libraries are
// opened again before the result is judged, so they are open after a failed run too.
std::string Berichte::erzeugen() {
  for (int n : {zdesc::kZOLMPRGM, zdesc::kZOLMDLIB, zdesc::kZOLMMLIB}) zdesc::lib_close(n);
  win::SpawnOptions o;
  o.cwd = bib;
  const int pid = win::spawn_process({ZOLM_GENERATE, "--dir", bib, "--quiet", "--target", "win32", "KUNDE"}, o);
  int code = -1;
  const bool fertig = pid >= 0 && win::wait_process(pid, zolm_test::deadline_ms(60000), &code) == 1;
  oeffnen();
  if (!fertig || code != 0) return "zolm-generate failed: " + slurp(bib + "/zolmerr.dat");
  return slurp(bib + "/kunde.c") + slurp(bib + "/kunde.h");
}

// Reads the whole library in the order of access path 1; a negative number takes every record. The
// number is the first three characters, so "007" matches 7.
std::vector<std::string> Berichte::saetze(int nummer) const {
  std::vector<std::string> v;
  std::string r;
  for (zdesc::Status st = zdesc::lib_first(zdesc::kZOLMPRGM, 1, &r); st.ok();
       st = zdesc::lib_next(zdesc::kZOLMPRGM, 1, &r)) {
    if (nummer < 0 || std::atoi(r.substr(0, 3).c_str()) == nummer) v.push_back(r);
  }
  return v;
}

void Berichte::satz(int nummer, const std::string& typ, int sub, int zeile, const std::string& daten) {
  std::string s = zdesc::prog_record(nummer, typ, sub, zeile);
  zdesc::prog_set_data(s, daten);
  ASSERT_TRUE(zdesc::prog_write(zdesc::kZOLMPRGM, s).ok());
}

std::vector<std::string> Berichte::raster(const std::string& dump, int level) {
  // The empty first entry makes the index equal to the screen row: row 1 is v[1].
  std::vector<std::string> v(1);
  std::istringstream in(dump);
  std::string z;
  bool drin = false;
  while (std::getline(in, z)) {
    if (z.rfind("level ", 0) == 0) {
      drin = std::atoi(z.c_str() + 6) == level;
      continue;
    }
    if (z.rfind("window ", 0) == 0) drin = false;
    if (!drin || z.rfind("  |", 0) != 0) continue;
    std::string r = z.substr(3, z.size() - 4);
    // A blank row finds no character, and npos + 1 is 0, so the whole row is erased to "".
    r.erase(r.find_last_not_of(' ') + 1);
    v.push_back(r);
  }
  return v;
}

std::string Berichte::titel(const std::string& dump, int level) {
  std::istringstream in(dump);
  std::string z;
  while (std::getline(in, z)) {
    // The blank after the number keeps level 1 from matching level 10.
    if (z.rfind("level " + std::to_string(level) + " ", 0) != 0) continue;
    const size_t t = z.find("title \"");
    return z.substr(t + 7, z.find('"', t + 7) - t - 7);
  }
  return {};
}

std::string Berichte::statuszeile(const std::string& dump) {
  std::istringstream in(dump);
  std::string z;
  while (std::getline(in, z)) {
    if (z.find("status") != std::string::npos) return z;
  }
  return {};
}

// Columns count from 1: {3, "AB"} at width 6 gives "  AB  ". Later parts overwrite earlier ones,
// and a part running past the width makes the line longer.
std::string zeile(std::initializer_list<std::pair<int, std::string>> teile, int breite) {
  std::string r(static_cast<size_t>(breite), ' ');
  for (const auto& [spalte, text] : teile) r.replace(static_cast<size_t>(spalte - 1), text.size(), text);
  return r;
}

}  // namespace rtest
