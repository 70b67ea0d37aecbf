/*
** The parameter file "zol4dat.dat", the directory state file
** "zol4dat2.dat", the conversion module's shared parts and the workbench
** end, in this process on the headless display: files written by the test
** are loaded, the settings checked, saved and loaded again; the boxes the
** loading shows are answered by scripts.
*/
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "workbench/shell/einstellungen.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/programmliste.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace fs = std::filesystem;

namespace {

int progzol1_beendet() {
  endmenue = 1;
  return 1;
}

}  // namespace

namespace zshell {
void module_anmelden() { programm_eintragen("progzol1", progzol1_beendet); }
}  // namespace zshell

namespace {

using namespace zshell;

std::string ordner() { return werkbank_test::ordner(); }

std::string lesen(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/* The lines of a file written with CR LF (each must end so). */
std::vector<std::string> zeilen(const std::string& pfad) {
  const std::string t = lesen(pfad);
  std::vector<std::string> z;
  size_t a = 0;
  for (size_t e; (e = t.find("\r\n", a)) != std::string::npos; a = e + 2) z.push_back(t.substr(a, e - a));
  EXPECT_EQ(a, t.size()) << pfad << ": the last line ends with CR LF";
  return z;
}

void schreiben(const std::string& pfad, const std::vector<std::string>& z) {
  std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
  for (const std::string& s : z) f << s << "\r\n";
}

using werkbank_test::kastentext;

std::string zehn(std::string t) {
  t.resize(10, ' ');
  return t;
}

class Parameter : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { werkbank_test::einmal_starten("zolm_parameter_test"); }
  void SetUp() override {
    zolm::clear_queues();
    hilf_frei = 0;
    fs::remove(datei());
    fs::remove(ordner() + "/zolmgen.ini");
    parameter(par::zoom) = "-1";
    bell_fl = 1;
    werkbank().erststart = 0; /* a first start of an earlier test is over */
  }
  void TearDown() override {
    while (wtiefe > 0) __wclose(1);
    zolm::clear_queues();
  }
  static std::string datei() { return ordner() + "/zol4dat.dat"; }
  /* A parameter file of 207 lines whose line 2 is the test's folder. */
  static std::vector<std::string> leer207() {
    std::vector<std::string> z(207);
    z[1] = ordner() + "/";
    return z;
  }
  static void laden(const std::vector<std::string>& z) {
    schreiben(datei(), z);
    parameter_laden();
  }
};

/* ================================================================ the table */

/* The table of lines has every line 1..207 in its place, and the key
** tables address exactly the lines of their ranges. */
TEST_F(Parameter, TheTableHoldsEveryLineOnce) {
  for (int n = 1; n <= par::kZeilen; ++n) EXPECT_EQ(kParameterTabelle[n - 1].zeile, n);
  std::vector<int> belegt(208, 0);
  for (Tastentabelle t : {Tastentabelle::editor, Tastentabelle::maskeneditor, Tastentabelle::programm}) {
    for (int i = 1; i <= tasten_anzahl(t); ++i) ++belegt[tasten_zeile(t, i)];
  }
  for (int n = 1; n <= 207; ++n) {
    const bool taste = (n >= 46 && n <= 110) || (n >= 123 && n <= 125) || n == 134;
    EXPECT_EQ(belegt[n], taste ? 1 : 0) << "line " << n;
  }
  EXPECT_EQ(tasten_zeile(Tastentabelle::programm, 11), 134);
  EXPECT_EQ(tasten_zeile(Tastentabelle::maskeneditor, 24), 123);
  EXPECT_EQ(taste_standard(Tastentabelle::editor, 27), "^R^T F8SF3");
  EXPECT_EQ(taste_standard(Tastentabelle::editor, 19), "   SF8    ");
  EXPECT_EQ(taste_standard(Tastentabelle::programm, 11), "^Q END");
}

/* ================================================================ loading */

/* Load, save, load: the same settings; the lines that are not used come
** back empty and line 1 is "1". */
TEST_F(Parameter, LoadSaveLoadKeepsTheSettings) {
  /* a first start (no file yet) takes the sample's folder as the working
  ** directory, which the first start has made */
  fs::create_directories(ordner() + "/Beispiel");
  parameter_laden(); /* defaults; the colours and field style of this run */
  std::vector<std::string> z = leer207();
  const char* buchstaben = "JNAGKPMHDBCRLS";
  for (int n = 1; n <= 207; ++n) {
    const ParameterZeile& p = kParameterTabelle[n - 1];
    if (n == 2) continue; /* the working directory stays the test's folder */
    if (p.form == Form::buchstabe) z[n - 1] = std::string(1, buchstaben[n % 14]);
    if (p.form == Form::text) z[n - 1] = "Text " + std::to_string(n);
    if (p.form == Form::frei) z[n - 1] = "nicht benutzt";
  }
  z[0] = "7";
  z[2] = "30";
  z[3] = "250";
  z[27] = "15";
  z[28] = "06";
  z[29] = "030000070200150414001502";
  z[37] = "66";
  z[38] = "22";
  z[39] = "48";
  for (Tastentabelle t : {Tastentabelle::editor, Tastentabelle::maskeneditor, Tastentabelle::programm}) {
    for (int i = 1; i <= tasten_anzahl(t); ++i) {
      std::string k = "^" + std::string(1, static_cast<char>('A' + i % 26)) + " F" + std::to_string(i % 24 + 1);
      z[tasten_zeile(t, i) - 1] = t == Tastentabelle::programm ? k : zehn(k);
    }
  }
  z[120] = werkbank_farben_lesen();
  z[121] = "1";
  z[127] = parameter(par::feldstil);
  z[128] = parameter(par::zoom);
  for (int i = 0; i < 20; ++i) z[135 + i] = i < 3 ? "/PROJEKT/V" + std::to_string(i) + "/" : "";
  z[157] = "12";
  z[160] = "1";
  for (int n = 162; n <= 176; ++n) z[n - 1] = std::to_string(n);
  z[181] = "6500";
  z[182] = "9000";
  z[183] = "0";
  for (int n = 191; n <= 193; ++n) z[n - 1] = std::to_string(n - 100);
  z[194] = "7";
  z[195] = "40";
  z[197] = "ERRORMES = \"X\"";
  z[198] = "teil 2";
  z[199] = "ERRORMES = \"Y\"";
  z[200] = "";
  for (int n = 202; n <= 205; ++n) z[n - 1] = std::to_string(n - 200);
  z[206] = "30000";
  laden(z);
  const std::vector<std::string> p1(werkbank().parameter + 1, werkbank().parameter + 208);
  ASSERT_EQ(parameter_schreiben(), 0);
  const std::vector<std::string> gespeichert = zeilen(datei());
  ASSERT_EQ(gespeichert.size(), 207u);
  const std::vector<int> leer = {31, 32, 34, 35, 42, 43, 112, 113, 117, 132, 133, 177, 178, 179, 181};
  for (int n = 1; n <= 207; ++n) {
    const bool wird_leer = std::find(leer.begin(), leer.end(), n) != leer.end();
    const std::string erwartet = n == 1 ? "1" : wird_leer ? "" : z[n - 1];
    EXPECT_EQ(gespeichert[n - 1], erwartet) << "line " << n;
  }
  parameter_laden();
  for (int n = 1; n <= 207; ++n) EXPECT_EQ(werkbank().parameter[n], p1[n - 1]) << "setting of line " << n;
  EXPECT_EQ(werkbank().verzeichnis_historie[2], "/PROJEKT/V1/");
  EXPECT_EQ(generierte_farben(), "1506030000070200150414001502");
  fs::remove_all(ordner() + "/Beispiel");
}

/* An existing but empty file: the window depth, the lock table and the
** key tables keep their defaults; the empty lines give the table's values;
** a file without entries is no older version whose keys move. */
TEST_F(Parameter, AnEmptyFileKeepsTheDefaults) {
  schreiben(datei(), {});
  parameter_laden();
  EXPECT_EQ(parameter(par::windowtiefe), "50");
  EXPECT_EQ(parameter(par::sperrtabelle), "100");
  for (Tastentabelle t : {Tastentabelle::editor, Tastentabelle::maskeneditor, Tastentabelle::programm}) {
    for (int i = 1; i <= tasten_anzahl(t); ++i) EXPECT_EQ(taste(t, i), taste_standard(t, i)) << i;
  }
  EXPECT_EQ(parameter(par::piepton), "N");
  EXPECT_EQ(bell_fl, 0) << "beep off";
  EXPECT_EQ(parameter(par::compiler_code), "3");
  EXPECT_EQ(parameter(par::gen_ziel), "17");
  EXPECT_EQ(parameter(par::drucklaenge), "60");
  EXPECT_EQ(parameter(par::editor_zeilen), "25");
  EXPECT_EQ(parameter(par::maskendesigner), "0");
  EXPECT_EQ(parameter(par::arbeitsverzeichnis), ordner() + "/") << "the start directory";
  EXPECT_EQ(werkbank().startverzeichnis, ordner() + "/");
  EXPECT_EQ(werkbank().erststart, 0);
}

/* A parameter file that cannot be read (a folder in its place) leaves the
** defaults, which differ from the values of empty lines in the fill
** character, beep, compiler code, optimisation and the RETURN key. */
TEST_F(Parameter, UnreadableFileLeavesTheDefaults) {
  laden(leer207());
  const struct {
    par::Zeile zeile;
    const char* leer;
    const char* vorgabe;
  } faelle[] = {{par::gen_fuellzeichen, " ", "_"}, {par::piepton, "N", "J"}, {par::compiler_code, "3", "2"},
                {par::optimieren, "N", "J"}, {par::return_loescht, "N", "J"}};
  for (const auto& f : faelle) EXPECT_EQ(parameter(f.zeile), f.leer) << f.zeile;
  fs::remove(datei());
  fs::create_directory(datei());
  win::automation::script_start_text("dump fehler\nkey Enter\n");
  parameter_laden();
  fs::remove(datei());
  EXPECT_NE(kastentext("fehler.txt").find(" beim Lesen von zol4dat.dat"), std::string::npos)
      << kastentext("fehler.txt");
  for (const auto& f : faelle) EXPECT_EQ(parameter(f.zeile), f.vorgabe) << f.zeile;
}

/* The rules of single lines, each on a file of its own. */
TEST_F(Parameter, RulesOfLines) {
  struct Fall {
    int zeile;
    const char* text;
    par::Zeile setzung;
    const char* erwartet;
  };
  const Fall faelle[] = {
      {38, "0", par::drucklaenge, "60"},          {38, "72", par::drucklaenge, "72"},
      {40, "10", par::drucklaenge_macros, "24"},  {40, "30", par::drucklaenge_macros, "30"},
      {196, "0", par::editor_zeilen, "25"},       {196, "40", par::editor_zeilen, "40"},
      {182, "5000", par::stack_dos, "7000"},      {183, "7999", par::stack_win16, "12000"},
      {207, "20479", par::stack_win32, "20480"},  {207, "40960", par::stack_win32, "40960"},
      {39, "0", par::gen_ziel, "17"},             {39, "23.7", par::gen_ziel, "23"},
      {3, "abc", par::windowtiefe, "0"},          {195, "", par::reserviert_195, "1"},
      {206, "", par::masken_kopf, "J"},           {22, "", par::gen_fuellzeichen, " "},
      {41, "J", par::piepton, "J"},               {162, "", par::editor_rot, "255"},
      {1, "0", par::menuestil, "1"},
  };
  for (const Fall& f : faelle) {
    std::vector<std::string> z = leer207();
    z[f.zeile - 1] = f.text;
    laden(z);
    EXPECT_EQ(parameter(f.setzung), f.erwartet) << "line " << f.zeile << " \"" << f.text << "\"";
  }
  /* the fill character of the generation values: "_" for an empty line */
  EXPECT_EQ(werkbank().generierung.fuellzeichen, "_");
}

/* Line 122 empty marks a file of an older version: entries 15 to 17 of
** the full-screen editor move down behind the new "^S"; when the old
** entry 16 was "^U F10" the new entries take F10 and F9. */
TEST_F(Parameter, AnOlderFileMovesTheEditorKeys) {
  struct Fall {
    const char* e15;
    const char* e16;
    const char* n15;
    const char* n16;
    const char* n17;
  };
  const Fall faelle[] = {
      {"^T SF3", "^U F10", "^S F10", "^T SF3", "^U F9"},
      {"^T SF3", "^U SF7", "^S", "^T SF3", "^U SF7"},
  };
  for (const Fall& f : faelle) {
    std::vector<std::string> z = leer207();
    for (int i = 1; i <= 27; ++i) z[45 + i - 1] = taste_standard(Tastentabelle::editor, i);
    z[45 + 14] = f.e15;
    z[45 + 15] = f.e16;
    laden(z);
    EXPECT_EQ(taste(Tastentabelle::editor, 15), zehn(f.n15)) << f.e16;
    EXPECT_EQ(taste(Tastentabelle::editor, 16), zehn(f.n16)) << f.e16;
    EXPECT_EQ(taste(Tastentabelle::editor, 17), zehn(f.n17)) << f.e16;
    /* with the version mark nothing moves */
    z[121] = "1";
    laden(z);
    EXPECT_EQ(taste(Tastentabelle::editor, 15), zehn(f.e15)) << f.e16;
  }
}

/* No parameter file: the first start. "Nein" to the question of the
** example directory keeps the start directory without a message. */
TEST_F(Parameter, FirstStartDeclinedKeepsTheStartDirectory) {
  win::automation::script_start_text("dump frage\nkey Tab\nkey Enter\n");
  parameter_laden();
  EXPECT_NE(kastentext("frage.txt").find("/Beispiel existiert nicht. Anlegen ?"), std::string::npos)
      << kastentext("frage.txt");
  EXPECT_EQ(parameter(par::arbeitsverzeichnis), ordner() + "/");
  EXPECT_FALSE(fs::exists(ordner() + "/Beispiel"));
  EXPECT_EQ(werkbank().erststart, 1);
  EXPECT_EQ(wtiefe, 0) << "no error box";
  EXPECT_EQ(parameter(par::maskendesigner), "1");
  EXPECT_EQ(parameter(par::versionsmarke), "1");
  werkbank().erststart = 0;
}

/* A working directory that fails the check: its message, and the start
** directory stays. */
TEST_F(Parameter, AWorkingDirectoryThatFailsTheCheck) {
  std::vector<std::string> z = leer207();
  z[1] = "daten/neu";
  win::automation::script_start_text("dump fehler\nkey Enter\n");
  laden(z);
  const std::string f = kastentext("fehler.txt");
  EXPECT_NE(f.find("Pfad muß mit / beginnen (vollständiger Pfad)"), std::string::npos) << f;
  EXPECT_EQ(parameter(par::arbeitsverzeichnis), ordner() + "/");
}

/* ================================================================ writing */

/* A write that fails half-way (the file size limit of the process stands
** for a full disk) shows the error and leaves the previous file whole, for
** the parameter file and for the state file. */
TEST_F(Parameter, AFailedWriteLeavesThePreviousFileWhole) {
  laden(leer207());
  struct Fall {
    std::string datei;
    int (*schreiben)();
    std::string* gross;
    const char* text;
  };
  const Fall faelle[] = {
      {datei(), parameter_schreiben, &parameter(par::ausgabegeraet), " beim Schreiben von zol4dat.dat"},
      {ordner() + "/zol4dat2.dat", zustand_schreiben, &zustand(zst::sicherung_befehl), " bei Schreiben zol4dat2.dat"},
  };
  for (const Fall& f : faelle) {
    ASSERT_EQ(f.schreiben(), 0);
    const std::string vorher = lesen(f.datei);
    *f.gross = std::string(100000, 'x');
    struct rlimit alt;
    getrlimit(RLIMIT_FSIZE, &alt);
    struct rlimit klein = alt;
    klein.rlim_cur = 50000; /* room for the dump, not for the file */
    signal(SIGXFSZ, SIG_IGN);
    win::automation::script_start_text("dump fehler\nkey Enter\n");
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &klein), 0);
    const int fehler = f.schreiben();
    setrlimit(RLIMIT_FSIZE, &alt);
    f.gross->clear();
    EXPECT_NE(fehler, 0) << f.datei;
    EXPECT_EQ(lesen(f.datei), vorher) << f.datei;
    const std::string t = kastentext("fehler.txt");
    EXPECT_NE(t.find("Fehler " + std::to_string(fehler) + f.text), std::string::npos) << t;
  }
  for (const auto& e : fs::directory_iterator(ordner()))
    EXPECT_NE(e.path().filename().string().rfind(".zol4dat", 0), 0u) << "no temporary file left";
}

/* A file that cannot be made at all (its folder is gone) is reported as a
** failed OPEN, not as a failed write, for both settings files. */
TEST_F(Parameter, AFileThatCannotBeMadeIsAFailedOpen) {
  laden(leer207());
  const std::string fehlt = ordner() + "/fehlt/";
  fs::remove_all(fehlt);
  struct Fall {
    std::string* ort;
    int (*schreiben)();
    const char* text;
  };
  const Fall faelle[] = {
      {&werkbank().startverzeichnis, parameter_schreiben, " bei OPEN zol4dat.dat"},
      {&parameter(par::arbeitsverzeichnis), zustand_schreiben, " bei OPEN zol4dat2.dat"},
  };
  for (const Fall& f : faelle) {
    const std::string vorher = *f.ort;
    *f.ort = fehlt;
    win::automation::script_start_text("dump fehler\nkey Enter\n");
    const int fehler = f.schreiben();
    *f.ort = vorher;
    EXPECT_EQ(fehler, win::ERR_NOENT) << f.text;
    const std::string t = kastentext("fehler.txt");
    EXPECT_NE(t.find("Fehler " + std::to_string(fehler) + f.text), std::string::npos) << t;
  }
  EXPECT_FALSE(fs::exists(fehlt)) << "nothing made in the missing folder's place";
}

/* ================================================================ the state file */

class Zustand : public Parameter {
 protected:
  static std::string zdatei() { return ordner() + "/zol4dat2.dat"; }
  void SetUp() override {
    Parameter::SetUp();
    fs::remove(zdatei());
    parameter(par::arbeitsverzeichnis) = ordner() + "/";
  }
};

/* A directory without a state file: the defaults, all three conversion
** marks "J". */
TEST_F(Zustand, WithoutAFileTheDirectoryCountsAsConverted) {
  zustand(zst::letzte_macros) = "ALT";
  EXPECT_EQ(zustand_lesen(), 0);
  for (zst::Zeile n : {zst::konvertiert_4, zst::konvertiert_10, zst::konvertiert_12}) EXPECT_EQ(zustand(n), "J");
  EXPECT_EQ(zustand(zst::letzte_macros), "");
  EXPECT_EQ(zustand(zst::sicherung_ziel), "") << "no copy of the backup unless a folder is named";
  EXPECT_EQ(zustand(zst::sicherung_muster), "*.ico");
  EXPECT_EQ(zustand(static_cast<zst::Zeile>(zst::sicherung_muster + 1)), "*.bmp");
  EXPECT_EQ(zustand(zst::groesse_zahl_b), "8");
  EXPECT_EQ(zustand(zst::java_server), "localhost");
  EXPECT_EQ(werkbank().generierung_uebernehmen, "J");
}

/* The program history, as both the generation dialog and the macro
** library management update it: newest first, a name once, blank entries
** kept in place, entry 1 the bare name, 20 entries. */
TEST_F(Zustand, ProgramHistory) {
  auto h = [](int i) -> std::string& { return programm_historie(i); };
  for (int i = 1; i <= kProgrammHistorie; ++i) h(i).clear();
  programm_historie_vorne("KUNDEN  ");
  programm_historie_vorne("ARTIKEL");
  programm_historie_vorne("   ");
  h(2) = "KUNDEN;Kundenstamm";
  programm_historie_vorne("KUNDEN");
  EXPECT_EQ(h(1), "KUNDEN");
  EXPECT_EQ(h(2), "ARTIKEL");
  EXPECT_EQ(h(3), "");
  EXPECT_EQ(zustand(zst::letzte_programme), "KUNDEN") << "entry 1 is state-file line 32";
  h(1) = "KUNDEN;Kundenstamm";
  h(4) = "LAGER";
  programm_historie_vorne(" KUNDEN");
  EXPECT_EQ(h(1), "KUNDEN") << "entry 1 loses the description of a shown list";
  EXPECT_EQ(h(3), "") << "a blank entry keeps its place";
  EXPECT_EQ(h(4), "LAGER");
  programm_historie_vorne("RECHNUNGEN");
  EXPECT_EQ(h(1), "RECHNUNG") << "a program name has at most 8 characters";
  for (int i = 1; i <= 25; ++i) programm_historie_vorne("P" + std::to_string(i));
  EXPECT_EQ(h(1), "P25");
  EXPECT_EQ(h(20), "P6");
  programm_historie_vorne("P10");
  EXPECT_EQ(h(1), "P10");
  EXPECT_EQ(h(2), "P25");
  EXPECT_EQ(h(20), "P6") << "a name taken out leaves no gap and drops nothing";
}

/* The reader's rules of single lines. */
TEST_F(Zustand, RulesOfLines) {
  struct Fall {
    int zeile;
    const char* text;
    const char* erwartet;
  };
  const Fall faelle[] = {
      {4, "X", "N"},        {5, "J", "J"},          {2, "\x01KUNDEN", ""}, {2, "KUNDEN  ", "KUNDEN  "},
      {138, "64", "128"},   {138, "256", "256"},    {142, "", "64"},        {142, "80", "80"},
      {140, ".bmp", ".png"}, {140, ".gif", ".gif"}, {139, "", "N"},         {139, "JA", "J"},
      {141, "  ", "localhost"}, {141, "server", "server"}, {7, "   MACRO.A", "MACRO.A"},
      {32, "  KUNDEN;Kunden", "KUNDEN;K"}, {54, "  ARTIKEL", "ARTIKEL"},   {101, "7", "7"},
      {143, "N", "N"},
  };
  for (const Fall& f : faelle) {
    std::vector<std::string> z(f.zeile);
    z[f.zeile - 1] = f.text;
    schreiben(zdatei(), z);
    EXPECT_EQ(zustand_lesen(), 1);
    EXPECT_EQ(zustand(static_cast<zst::Zeile>(f.zeile)), f.erwartet) << "line " << f.zeile << " \"" << f.text << "\"";
  }
  /* lines beyond a short file keep their defaults */
  schreiben(zdatei(), {"PROG"});
  zustand_lesen();
  EXPECT_EQ(zustand(zst::konvertiert_4), "N");
  EXPECT_EQ(zustand(zst::java_speicher_programm), "64");
}

/* Writing and reading back: the same settings, the current names padded
** to 8, 8 and 32, recent programs cut at their ";", backup patterns
** without surrounding blanks; the histories and the output device travel
** with the file. */
TEST_F(Zustand, WriteAndReadBack) {
  zustand_lesen();
  zustand(zst::programm) = "KUNDEN   ";
  zustand(zst::datei) = "ART";
  zustand(zst::macro) = "KUNDEN.START";
  zustand(zst::letzte_programme) = "LAGER;Lagerverwaltung";
  zustand(zst::letzte_macros) = "  M1  ";
  zustand(zst::letzte_dateien) = " D1 ";
  zustand(zst::sicherung_muster) = "  *.txt ";
  zustand(zst::sicherung_befehl) = "zip -r archiv";
  zustand(zst::feld_stil) = "B";
  werkbank().such_historie[1] = "SUCHE";
  werkbank().ersetz_historie[2] = "ERSATZ";
  parameter(par::ausgabegeraet) = "lpt1";
  ASSERT_EQ(zustand_schreiben(), 0);
  const std::vector<std::string> z = zeilen(zdatei());
  ASSERT_EQ(z.size(), 143u);
  EXPECT_EQ(z[0], "KUNDEN  ");
  EXPECT_EQ(z[1], "ART     ");
  EXPECT_EQ(z[2], "KUNDEN.START" + std::string(20, ' '));
  EXPECT_EQ(z[31], "LAGER   ");
  EXPECT_EQ(z[6], "M1" + std::string(30, ' '));
  EXPECT_EQ(z[53], "D1      ");
  EXPECT_EQ(z[87], "*.txt");
  EXPECT_EQ(z[29], "lpt1");
  EXPECT_EQ(z[114], "SUCHE");
  EXPECT_EQ(z[125], "ERSATZ");
  EXPECT_EQ(zustand(zst::programm), "KUNDEN  ") << "the setting keeps its padded form";
  const std::vector<std::string> vorher(werkbank().zustand + 1, werkbank().zustand + 144);
  werkbank().such_historie[1].clear();
  parameter(par::ausgabegeraet).clear();
  zustand_lesen();
  for (int n = 1; n <= 143; ++n) {
    if (n == 30 || (n >= 115 && n <= 134)) continue;
    std::string erwartet = vorher[n - 1];
    if (n == 7) erwartet = "M1" + std::string(30, ' ');
    if (n == 32) erwartet = "LAGER";
    if (n == 54) erwartet = "D1      ";
    if (n == 88) erwartet = "*.txt";
    EXPECT_EQ(werkbank().zustand[n], erwartet) << "line " << n;
  }
  EXPECT_EQ(werkbank().such_historie[1], "SUCHE");
  EXPECT_EQ(parameter(par::ausgabegeraet), "lpt1");
  EXPECT_EQ(zustand(zst::sicherung_befehl), "zip -r archiv") << "kept as data";
}

/* ================================================================ conversion module, end */

/* The text font of the configuration: 2 and SELECTSTYLE 10 without the
** key, 0 for a value above 8; the zoom from "gr_fontwidth" while it is
** still -1, kept afterwards. */
TEST_F(Parameter, TextFontAndZoomOfTheConfiguration) {
  const std::string ini = werkbank().ini_name;
  zo_select_style = 0;
  zo_text_font = 5;
  textfont_setzen();
  EXPECT_EQ(zo_text_font, 2);
  EXPECT_EQ(zo_select_style, 10);
  win::WritePrivateProfileStringA("zolm", "gr_textfont", "9", ini.c_str());
  textfont_setzen();
  EXPECT_EQ(zo_text_font, 0);
  win::WritePrivateProfileStringA("zolm", "gr_textfont", "4", ini.c_str());
  textfont_setzen();
  EXPECT_EQ(zo_text_font, 4);
  win::WritePrivateProfileStringA("zolm", "gr_fontwidth", "125", ini.c_str());
  parameter(par::zoom) = "-1";
  zoom_einstellen();
  EXPECT_EQ(parameter(par::zoom), "1.25");
  win::WritePrivateProfileStringA("zolm", "gr_fontwidth", "150", ini.c_str());
  zoom_einstellen();
  EXPECT_EQ(parameter(par::zoom), "1.25") << "read only while -1";
  parameter(par::zoom) = "0";
  zoom_einstellen();
  fs::remove(ini);
}

/* The shared program list reads the folder's descriptions without the
** workbench's own (a ZOLM name that is none of the system's programs),
** and says so when none is left. */
TEST_F(Parameter, TheProgramListLeavesOutTheWorkbenchsDescriptions) {
  const std::string d = ordner() + "/liste/";
  fs::create_directories(d);
  for (const char* n : {"kunden.pgm", "zolmprgm.pgm", "zolmserv.pgm", "artikel.pgm", "notiz.txt"}) std::ofstream(d + n) << "";
  parameter(par::arbeitsverzeichnis) = d;
  werkbank().zeilentabelle = 1000;
  ASSERT_EQ(programmliste_lesen(), 3);
  EXPECT_EQ(programmliste().eintraege, (std::vector<std::string>{"", "ARTIKEL", "KUNDEN", "ZOLMSERV"}));
  for (size_t i = 1; i < werkbank().zeilen.size(); ++i) EXPECT_EQ(ohne_blanks(werkbank().zeilen[i]), "") << i;
  fs::remove_all(d);
  fs::create_directories(d);
  std::ofstream(d + "zolmprgm.pgm") << "";
  win::automation::script_start_text("dump leer\nkey Enter\n");
  EXPECT_EQ(programmliste_lesen(), 0);
  const std::string m = kastentext("leer.txt");
  EXPECT_NE(m.find("Keine Programmbeschreibungen gefunden"), std::string::npos) << m;
  fs::remove_all(d);
  parameter(par::arbeitsverzeichnis) = ordner() + "/";
}

/* programme_lesen over 1001 program descriptions: the message, and the
** first 1000 names in the line table. */
TEST_F(Parameter, AtMostAThousandProgramDescriptions) {
  const std::string d = ordner() + "/programme/";
  fs::create_directories(d);
  for (int i = 0; i < 1001; ++i) {
    char n[16];
    std::snprintf(n, sizeof n, "p%04d.pgm", i);
    std::ofstream(d + n) << "";
  }
  parameter(par::arbeitsverzeichnis) = d;
  werkbank().zeilentabelle = 1000;
  win::automation::script_start_text("dump meldung\nkey Enter\n");
  EXPECT_EQ(programme_lesen(), 1000);
  const std::string m = kastentext("meldung.txt");
  EXPECT_NE(m.find("Es können nur maximal 1000 Programm-Beschreibungen bearbeitet werden."), std::string::npos) << m;
  EXPECT_EQ(werkbank().zeilen.size(), 1001u);
  EXPECT_EQ(werkbank().zeilen[1], "P0000   ");
  fs::remove_all(d);
  parameter(par::arbeitsverzeichnis) = ordner() + "/";
}

/* The workbench end writes the state file into the working directory and
** the parameter file into the start directory, line 2 the working
** directory in force; ending twice writes both twice. */
TEST_F(Parameter, TheEndWritesBothFilesEachTime) {
  laden(leer207());
  const std::string arbeit = ordner() + "/arbeit/";
  fs::create_directories(arbeit);
  parameter(par::arbeitsverzeichnis) = arbeit;
  for (int mal = 1; mal <= 2; ++mal) {
    fs::remove(datei());
    fs::remove(arbeit + "zol4dat2.dat");
    zo_field_style = 3;
    parameter(par::feldstil) = "13";
    EXPECT_EQ(progende(), 1);
    EXPECT_EQ(zeilen(datei()).size(), 207u) << mal;
    EXPECT_EQ(zeilen(datei())[1], arbeit) << mal;
    EXPECT_EQ(zeilen(arbeit + "zol4dat2.dat").size(), 143u) << mal;
    EXPECT_EQ(zo_field_style, 0) << "a field style outside 0..12";
    EXPECT_EQ(gr_mainsize_y, 22);
    EXPECT_EQ(gr_mainsize_x, 80);
  }
  fs::remove_all(arbeit);
}

}  // namespace
