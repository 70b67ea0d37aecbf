/*
** zolm-generate on libraries loaded from text fixtures: its arguments,
** the files of a program per target, the error list and the standard
** error stream, the macro check, and a description that another program
** holds.
*/
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <map>

#include "platform/kernel.h"
#include "testsupport/deadline.h"
#include "workbench/codegen/tests/genfixture.h"

namespace {

class Werkzeug : public gentest::GenTest {
 protected:
  /* zolm-generate with arguments, in the test's folder (each test runs in
  ** a process of its own). */
  dtest::Run generate(std::vector<std::string> args) {
    args.insert(args.begin(), ZOLM_GENERATE);
    const std::string vorher = win::current_directory();
    EXPECT_EQ(win::change_directory(dir), 0);
    const dtest::Run r = dtest::run(args);
    win::change_directory(vorher);
    return r;
  }
};

TEST_F(Werkzeug, FalscheArgumente) {
  const dtest::Run hilfe = generate({"--help"});
  EXPECT_EQ(hilfe.rc, 0);
  EXPECT_NE(hilfe.out.find("zolmerr.dat"), std::string::npos);
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"--target", "27", "HAUPT"}, {"../etc"}, {"--option", "22=J", "HAUPT"}, {"--bunt", "HAUPT"},
           {"--lock-wait", "abc", "HAUPT"}, {"--lock-wait", "5x", "HAUPT"}, {"--lock-wait", "", "HAUPT"},
           {"--option", "1x=J", "HAUPT"}, {"--option", "=J", "HAUPT"},
           /* the date format is written into the source as a number */
           {"--option", "12=X", "HAUPT"}, {"--options", "NNLHNJNF_NN .NN3NNNNJ", "HAUPT"},
           {"--options", "NNLH", "HAUPT"}, {"--settings", std::string(28, '0') + "FN_NN", "HAUPT"}}) {
    const dtest::Run r = generate(args);
    EXPECT_EQ(r.rc, 2) << r.err;
    EXPECT_NE(r.err.find("usage: zolm-generate"), std::string::npos);
  }
  EXPECT_FALSE(vorhanden("zolmerr.dat"));
}

TEST_F(Werkzeug, DateienJeZiel) {
  dtest::Run r = generate({"--target", "unix", "HAUPT"});
  EXPECT_EQ(r.rc, 0) << r.err;
  /* the program's progress, then the compile batch step's report */
  EXPECT_EQ(r.out, "HAUPT\n\n1 Programm(e) wurde(n) generiert. Keine Fehler.\n\n"
                   "Compiler-Aufrufe f\xC3\xBCr 1 Hauptprogramm(e) wurde(n) nach zolmcc geschrieben.\n");
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(vorhanden("haupt.c"));
  EXPECT_TRUE(vorhanden("haupt.inf"));
  EXPECT_NE(datei("zolmcc").find(" haupt.c "), std::string::npos) << datei("zolmcc");
  /* the header took the text constants in */
  EXPECT_TRUE(vorhanden("haupt.h"));
  EXPECT_FALSE(vorhanden("haupt.h2"));
  EXPECT_FALSE(vorhanden("haupt.c2"));
  EXPECT_EQ(datei("zolmerr.dat"), "");
  r = generate({"--target", "java", "--quiet", "HAUPT"});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "");
  /* the Java class, closed by the run */
  const std::string klasse = datei("Haupt.java");
  EXPECT_EQ(klasse.rfind("import javax.swing.*;\r\n", 0), 0u) << klasse.substr(0, 80);
  EXPECT_EQ(klasse.substr(klasse.size() - 1), "}");
  /* the file names of the main program's files are recorded for its
  ** sub-programs; the report's file carries its usage mark */
  std::string gd;
  ASSERT_TRUE(beschreibung_oeffnen(12, "haupt", 1).ok());
  EXPECT_TRUE(zdesc::lib_read(12, 1, "000GD00001", &gd).ok());
  EXPECT_EQ(gd.substr(40, 9), "KUNDEN  1");
  EXPECT_EQ(gd[113], 'M');
}

/* The default target is the Windows program that runs here; every value
** of a generation run can be given, and what is not given has the
** workbench's preset (among them the plain calling convention). */
TEST_F(Werkzeug, JederWertDerGenerierungAufDerBefehlszeile) {
  dtest::Run r = generate({"--quiet", "HAUPT"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_TRUE(vorhanden("haupt.rc"));
  EXPECT_TRUE(vorhanden("zolmcc.bat"));
  std::string c = datei("haupt.c");
  EXPECT_NE(c.find("#define DLLTYPE\r\n"), std::string::npos);
  EXPECT_NE(c.find("lotabmax=100;"), std::string::npos);
  EXPECT_NE(c.find("windmax=20;"), std::string::npos);
  EXPECT_NE(datei("zolmcc.bat").find("link @zolmc1.inp"), std::string::npos);
  std::filesystem::remove(ordner + "zolmcc.bat");
  r = generate({"--quiet", "--lock-table", "500", "--window-depth", "30", "--dll-convention", "J", "--stack-win32",
                "30000", "--response-files", "3", "--version-text", "9.1", "--option", "6=N", "--key", "1=XY",
                "--key", "16=Ende", "HAUPT"});
  ASSERT_EQ(r.rc, 0) << r.err;
  c = datei("haupt.c");
  EXPECT_NE(c.find("#define DLLTYPE __stdcall\r\n"), std::string::npos);
  EXPECT_NE(c.find("lotabmax=500;"), std::string::npos);
  EXPECT_NE(c.find("windmax=30;"), std::string::npos);
  EXPECT_NE(datei("haupt.def").find("STACKSIZE   30000"), std::string::npos) << datei("haupt.def");
  EXPECT_NE(datei("zolmcc.bat").find("link @zolmc4.inp"), std::string::npos) << datei("zolmcc.bat");
  EXPECT_NE(datei("haupt.inf").find("ZOLM-GENERATOR-C V9.1 "), std::string::npos);
  /* the key texts go back into the description */
  std::string t1, t2;
  ASSERT_TRUE(beschreibung_oeffnen(12, "haupt", 1).ok());
  ASSERT_TRUE(zdesc::lib_read(12, 1, "000T100000", &t1).ok());
  ASSERT_TRUE(zdesc::lib_read(12, 1, "000T200000", &t2).ok());
  zdesc::lib_close(12);
  EXPECT_EQ(t1.substr(40, 20), "XY        ^B INS    ");
  EXPECT_NE(t2.find("Ende      "), std::string::npos) << t2;
  r = generate({"--quiet", "--target", "java", "--java-compiler-memory", "256", "HAUPT"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(datei("zolmcc.bat").find("-J-Xmx256m"), std::string::npos);
  for (const auto& falsch : std::vector<std::vector<std::string>>{
           {"--lock-table", "29"}, {"--window-depth", "1000"}, {"--key", "17=X"}, {"--key", "1"},
           {"--dll-convention", "j"}, {"--response-files", "-1"}, {"--stack-dos", "x"},
           {"--picture-extension", ".bmp"}, {"--java-memory", "63"}, {"--index-files", "A,B/C"},
           {"--index-files", "A,B,C,D,E,F,G,H,I"}, {"--server-2t", ""}}) {
    std::vector<std::string> args = falsch;
    args.push_back("HAUPT");
    const dtest::Run f = generate(args);
    EXPECT_EQ(f.rc, 2) << falsch[0] << " " << falsch[1];
    EXPECT_NE(f.err.find("usage: zolm-generate"), std::string::npos);
  }
}

TEST_F(Werkzeug, FehlerInDerListeUndAufStderr) {
  const dtest::Run r = generate({"--dir", dir, "OHNEDAT"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, "zolm-generate: OHNEDAT: Datei-Beschreibung nicht vorhanden: LAGER   \n");
  EXPECT_EQ(datei("zolmerr.dat"), "OHNEDAT    Datei-Beschreibung nicht vorhanden: LAGER   \r\n");
  EXPECT_FALSE(vorhanden("ohnedat.c"));
  const dtest::Run fehlt = generate({"NIXDA"});
  EXPECT_EQ(fehlt.rc, 1);
  EXPECT_EQ(datei("zolmerr.dat"), "NIXDA      Programm-Beschreibung nicht vorhanden : NIXDA 1071 904 \r\n");
}

/* A run in which no program was generated writes no compile batch (nor a
** line into one that exists), so running the batch afterwards cannot
** report a build: in a folder without one zolm-batch finds nothing to run
** and fails; a batch of an earlier run stays as it was. */
TEST_F(Werkzeug, FehlgeschlageneGenerierungSchreibtKeinenBatch) {
  for (const char* ziel : {"win32", "unix"}) {
    const dtest::Run r = generate({"--target", ziel, "NIXDA"});
    EXPECT_EQ(r.rc, 1) << ziel;
    EXPECT_EQ(r.out.find("Compiler-Aufrufe"), std::string::npos) << ziel << ": " << r.out;
  }
  EXPECT_FALSE(vorhanden("zolmcc.bat"));
  EXPECT_FALSE(vorhanden("zolmcc"));
  const std::string vorher = win::current_directory();
  ASSERT_EQ(win::change_directory(dir), 0);
  const dtest::Run batch = dtest::run({ZOLM_BATCH, "zolmcc.bat"});
  win::change_directory(vorher);
  EXPECT_EQ(batch.rc, 2) << batch.err;
  ASSERT_EQ(generate({"--quiet", "--target", "win32", "HAUPT"}).rc, 0);
  const std::string gut = datei("zolmcc.bat");
  EXPECT_NE(gut.find(" haupt.c"), std::string::npos) << gut;
  EXPECT_EQ(generate({"--quiet", "--target", "win32", "NIXDA"}).rc, 1);
  EXPECT_EQ(datei("zolmcc.bat"), gut);
}

/* Every compiler error and warning stands on stderr with the macro, its
** line and column, in the run and in the macro check, quiet or not; the
** error list keeps its fixed form; an unattended run asks for no key. */
TEST_F(Werkzeug, CompilermeldungenNennenMacroZeileUndSpalte) {
  auto macro = [&](const std::string& zeilen) {
    dtest::spit(ordner + "m.txt", "library = MACROS\n[macro]\nname = \"FEHLER.MACRO\"\n" + zeilen);
    const dtest::Run l = dtest::run({ZOLM_LOAD, "--dir", dir, "--merge", ordner + "m.txt"});
    ASSERT_EQ(l.rc, 0) << l.err;
  };
  macro("line = \"A=1\"\nline = \"B=2\"\nline = \"  C$ = LEFT$(\\\"abc\\\" 2)\"\n");
  const std::string zeile = "zolm-generate: FEHLER: macro FEHLER.MACRO, line 3, column 20: Fehler 115: , wurde erwartet\n";
  for (const char* ziel : {"unix", "win32"}) {
    const dtest::Run r = generate({"--quiet", "--target", ziel, "FEHLER"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err, zeile) << ziel;
    EXPECT_EQ(datei("zolmerr.dat"), "FEHLER     Fehler 115: , wurde erwartet\r\n");
  }
  for (const char* leise : {"--quiet", "--check"}) {
    const dtest::Run r = generate({"--check", leise, "FEHLER"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err, zeile + "zolm-generate: the macro check found errors (shown above)\n") << leise;
    EXPECT_EQ(r.out.find("RETURN = "), std::string::npos) << r.out;
  }
  macro("line = \"A=1\"\nline = \"  B$ = ENCRYPT$(\\\"x\\\",\\\"y\\\",\\\"z\\\")\"\n");
  const dtest::Run w = generate({"--quiet", "--target", "win32", "FEHLER"});
  EXPECT_EQ(w.rc, 0) << w.err;
  EXPECT_EQ(w.err, "zolm-generate: FEHLER: macro FEHLER.MACRO, line 2, column 3: Warnung: ENCRYPT$ gibt es nur f\u00fcr "
                   "Java, in C ist der Wert leer\n");
  EXPECT_EQ(datei("zolmerr.dat"), win::utf8_to_oem("FEHLER     Warnung: ENCRYPT$ gibt es nur f\u00fcr Java, in C ist der "
                                                  "Wert leer (FEHLER.MACRO, Zeile 2)\r\n"));
  /* the workbench waits for F10 after a run; the tool does not ask */
  const dtest::Run h = generate({"--target", "win32", "HAUPT"});
  EXPECT_EQ(h.rc, 0) << h.err;
  EXPECT_EQ(h.out.find("F10"), std::string::npos) << h.out;
}

/* A library that is missing or damaged cannot be opened: exit status 2,
** the library named, no program written; never "Keine Fehler" from what
** is left of it. */
TEST_F(Werkzeug, FehlendeOderBeschaedigteBibliothek) {
  gen::bibliotheken_schliessen(bib);
  const std::string pfad = ordner;
  struct Fall {
    const char* was;
    void (*verderben)(const std::string& ordner);
    const char* fehler;
  } faelle[] = {
      {"zolmdlib fehlt",
       [](const std::string& o) {
         for (const char* f : {"zolmdlib.zol", "zolmdlib", "zolmdlib.i1"}) std::filesystem::remove(o + f);
       },
       "the library of file descriptions zolmdlib is missing"},
      {"Macro-Bibliothek fehlt",
       [](const std::string& o) {
         for (const char* f : {"zolmmlib.zol", "zolmmlib", "zolmmlib.i1", "zolmmlib.mcr"}) std::filesystem::remove(o + f);
       },
       "the macro library zolmmlib is missing"},
      {"Macro-Verzeichnis geleert", [](const std::string& o) { dtest::spit(o + "zolmmlib", ""); }, "zolmmlib: "},
      {"Macro-Texte gekuerzt",
       [](const std::string& o) { std::filesystem::resize_file(o + "zolmmlib.mcr", 88 * 3 + 40); }, "zolmmlib.mcr: "},
      {"Index gekuerzt", [](const std::string& o) { std::filesystem::resize_file(o + "zolmdlib.i1", 512 * 3); },
       "zolmdlib: index: 3 blocks"},
      {"nicht sauber geschlossen",
       [](const std::string& o) {
         std::string h = dtest::slurp(o + "zolmdlib.zol");
         h.replace(h.find("0N"), 2, "1N");
         dtest::spit(o + "zolmdlib.zol", h);
       },
       "not closed cleanly or its index is missing (reorganisation needed: zolmtree-check --repair "},
  };
  for (const Fall& f : faelle) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<std::string> laden = {ZOLM_LOAD, "--dir", dir};
    for (const char* t : {"dateien.txt", "macros.txt", "haupt.txt", "unter.txt"})
      laden.push_back(std::string(CODEGEN_TESTDATA) + "/" + t);
    const dtest::Run l = dtest::run(laden);
    ASSERT_EQ(l.rc, 0) << l.err;
    f.verderben(pfad);
    const dtest::Run r = generate({"HAUPT"});
    EXPECT_EQ(r.rc, 2) << f.was << "\n" << r.out << r.err;
    EXPECT_NE(r.err.find(f.fehler), std::string::npos) << f.was << ": " << r.err;
    if (std::string(f.was) == "nicht sauber geschlossen") {
      EXPECT_NE(r.err.find("--repair ./zolmdlib)"), std::string::npos) << r.err;
    }
    EXPECT_EQ(r.out.find("Keine Fehler"), std::string::npos) << f.was;
    EXPECT_FALSE(vorhanden("haupt.c")) << f.was;
  }
}

TEST_F(Werkzeug, PruefmodusSchreibtNichts) {
  const dtest::Run r = generate({"--check", "HAUPT"});
  EXPECT_EQ(r.rc, 0) << r.err;
  for (const char* f : {"haupt.c", "haupt.c2", "haupt.h2"}) EXPECT_FALSE(vorhanden(f)) << f;
  /* a macro with an error: the check shows it and says so by its status */
  const dtest::Run f = generate({"--check", "FEHLER"});
  EXPECT_EQ(f.rc, 1) << f.out;
  EXPECT_NE(f.out.find("Fehler 116: Hier nicht erlaubtes reserviertes Wort"), std::string::npos) << f.out;
  /* the arrow under the place of the error is one a terminal shows */
  EXPECT_NE(f.out.find("\nDO\n\u2191\n"), std::string::npos) << f.out;
  EXPECT_EQ(f.out.find('\x18'), std::string::npos) << f.out;
  EXPECT_NE(f.err.find("the macro check found errors"), std::string::npos) << f.err;
  EXPECT_FALSE(vorhanden("fehler.c"));
}

/* A file system that takes no more (a file size limit of 4096 bytes, as
** `ulimit -f 4` sets it): the run names the failed write once, with the
** file and the error in German words, and says so by its status, leaves no
** half-written or temporary file and the description as it was, instead
** of being ended by the system in the middle. */
TEST_F(Werkzeug, VollesDateisystemIstEinFehler) {
  struct rlimit vorher {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vorher), 0);
  struct rlimit klein = vorher;
  klein.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &klein), 0);
  const dtest::Run r = generate({"--quiet", "HAUPT"});
  setrlimit(RLIMIT_FSIZE, &vorher);
  EXPECT_EQ(r.rc, 1) << r.err;
  const std::string zeile = "Fehler bei Datei-Schreiben haupt.c 27.Die Datei ist zu groß";
  EXPECT_NE(r.err.find(zeile), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(zeile), r.err.rfind(zeile)) << "reported once:\n" << r.err;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(name.rfind("haupt.", 0) == 0 && name != "haupt.pgm" && name != "haupt.pgi" && name != "haupt.zol",
              false)
        << name;
  }
  std::string gg;
  ASSERT_TRUE(beschreibung_oeffnen(12, "haupt", 1).ok());
  EXPECT_TRUE(zdesc::lib_read(12, 1, "000GG00000", &gg).ok());
}

/* A run that was killed left its temporary source behind: the next run
** removes it, and keeps the one of a run that still goes on and any file
** that merely looks alike. */
TEST_F(Werkzeug, ResteAbgebrochenerLaeufeWerdenEntfernt) {
  int rc = -1;
  const int beendet = win::spawn_process({"true"});
  ASSERT_GT(beendet, 0);
  ASSERT_EQ(win::wait_process(beendet, zolm_test::deadline_ms(10000), &rc), 1);
  const std::string tot = "haupt.c.~" + std::to_string(beendet);
  const std::string lebt = "haupt.c.~" + std::to_string(win::current_process_id());
  for (const std::string& name : {tot, lebt, std::string("haupt.c.~alt")}) dtest::spit(dir + "/" + name, "halb");
  const dtest::Run r = generate({"--quiet", "HAUPT"});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_FALSE(vorhanden(tot));
  EXPECT_TRUE(vorhanden(lebt));
  EXPECT_TRUE(vorhanden("haupt.c.~alt"));
  EXPECT_TRUE(vorhanden("haupt.c"));
}

TEST_F(Werkzeug, BeschreibungBeiEinemAnderenProgramm) {
  ASSERT_TRUE(beschreibung_oeffnen(12, "haupt", 2).ok());
  const dtest::Run r = generate({"--lock-wait", "1", "HAUPT"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, "zolm-generate: HAUPT: Programm ist gesperrt. Fehler  Datei ist exklusiv gesperrt.\n");
  EXPECT_FALSE(vorhanden("haupt.c"));
}

/* Another program edits the description of KUNDEN (holds its first record
** locked): the run waits for the lock and goes on once it is released;
** without waiting it reports the file. */
TEST_F(Werkzeug, GesperrteDateibeschreibungWirdAbgewartet) {
  zdesc::OpenOptions o;
  o.create = false;
  ASSERT_TRUE(zdesc::lib_open(12, *zdesc::library_def(zdesc::kZOLMDLIB), dir, o).ok());
  std::string satz;
  ASSERT_TRUE(zdesc::lib_read_locked(12, 1, gen::auffuellen("KUNDEN", 8) + gen::auffuellen("#K00", 20), &satz).ok());
  const dtest::Run sofort = generate({"--lock-wait", "0", "HAUPT"});
  EXPECT_EQ(sofort.rc, 1);
  EXPECT_EQ(sofort.err, "zolm-generate: HAUPT: Datei-Beschreibung nicht vorhanden: KUNDEN  \n");
  win::SpawnOptions so;
  so.cwd = dir;
  const int pid = win::spawn_process({ZOLM_GENERATE, "--quiet", "--lock-wait", "60", "HAUPT"}, so);
  ASSERT_GT(pid, 0);
  win::sleep_ms(500);
  zdesc::lib_unlock(12);
  int rc = -1;
  ASSERT_EQ(win::wait_process(pid, zolm_test::deadline_ms(60000), &rc), 1);
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(vorhanden("haupt.c"));
}

}  // namespace

namespace {

constexpr int kWechselMacros = 5;
constexpr int kWechselZeilen = 30;

/* The number that every line of macro k holds in its version v. */
long wechselzahl(int k, int v) { return 1000000L * k + v; }

/* The lines of macro k in version v. */
std::vector<std::string> wechselzeilen(int k, int v) {
  return std::vector<std::string>(kWechselZeilen, "I = I + " + std::to_string(wechselzahl(k, v)));
}

/* The other program: saves every macro in a new version, round after
** round, and reorganises the library every third round, until it is
** ended (or its own deadline passes). */
[[noreturn]] void wechselnd_speichern(const std::string& dir, int sekunden) {
  const long ende = static_cast<long>(win::tick_count_ms()) + 1000L * sekunden;
  zdesc::MacroOptions o;
  for (int v = 2; static_cast<long>(win::tick_count_ms()) < ende; ++v) {
    zdesc::MacroLibrary lib;
    if (zdesc::macrolib_open(lib, dir, o).ok()) {
      for (int k = 1; k <= kWechselMacros; ++k) {
        zdesc::MacroError err;
        zdesc::macro_write(lib, "W.M" + std::to_string(k), wechselzeilen(k, v % 900 + 1), &err);
      }
      zdesc::macrolib_close(lib);
    }
    zdesc::MacroError err;
    if (v % 3 == 0) zdesc::macro_reorganise(dir, o, &err);
  }
  _exit(0);
}

}  // namespace

/* Another program saves the macros again and again and reorganises the
** library meanwhile: every run that generates has each macro whole, all its
** lines from one of the texts it was saved with (the run's check hands its
** directory on to the generation, and no reorganisation comes between); a
** run may only find the library in use at the moment it opens it. */
TEST_F(Werkzeug, EinAnderesProgrammSpeichertUndReorganisiertDieMacros) {
  std::string t = "library = MACROS\n\n[macro]\nname = \"W.START\"\n";
  for (int k = 1; k <= kWechselMacros; ++k) t += "line = \"MACRO W.M" + std::to_string(k) + "\"\n";
  for (int k = 1; k <= kWechselMacros; ++k) {
    t += "\n[macro]\nname = \"W.M" + std::to_string(k) + "\"\n";
    for (const std::string& z : wechselzeilen(k, 1)) t += "line = \"" + z + "\"\n";
  }
  dtest::spit(ordner + "wechsel_macros.txt", t);
  dtest::spit(ordner + "wechsel.txt",
              "library = ZOLMPRGM\nname = \"wechsel\"\n\n[record]\ntype = \"VI\"\ndata = \"W.START\"\n");
  const dtest::Run l =
      dtest::run({ZOLM_LOAD, "--dir", dir, "--merge", ordner + "wechsel_macros.txt", ordner + "wechsel.txt"});
  ASSERT_EQ(l.rc, 0) << l.err;
  gen::bibliotheken_schliessen(bib);

  const int frist = zolm_test::deadline_s(60);
  const pid_t schreiber = fork();
  ASSERT_GE(schreiber, 0);
  if (schreiber == 0) wechselnd_speichern(dir, frist);
  int erzeugt = 0, laeufe = 0;
  std::map<int, int> gesehen; /* the versions of W.M1 the runs took */
  const long ende = static_cast<long>(win::tick_count_ms()) + 1000L * frist;
  while (erzeugt < 8 && static_cast<long>(win::tick_count_ms()) < ende) {
    ++laeufe;
    const dtest::Run r = generate({"--quiet", "--target", "unix", "--lock-wait", "30", "WECHSEL"});
    if (r.rc == 2) {
      /* the library was being reorganised at that moment: held alone, or
      ** its plan there */
      EXPECT_TRUE(r.err.find("zolmmlib: cannot be opened: 1071/907") != std::string::npos ||
                  r.err.find("zolmmlib.reo: a reorganisation") != std::string::npos)
          << r.err;
      continue;
    }
    ASSERT_EQ(r.rc, 0) << r.out << r.err;
    ++erzeugt;
    const std::string c = datei("wechsel.c");
    for (int k = 1; k <= kWechselMacros; ++k) {
      /* the versions of macro k's lines in the program: one, on every line */
      std::map<int, int> versionen;
      for (size_t at = 0; (at = c.find(std::to_string(k), at)) != std::string::npos; ++at) {
        if (at > 0 && std::isdigit(static_cast<unsigned char>(c[at - 1]))) continue;
        size_t e = at;
        while (e < c.size() && std::isdigit(static_cast<unsigned char>(c[e]))) ++e;
        if (e - at != 7) continue;
        ++versionen[static_cast<int>(std::stol(c.substr(at, e - at)) - wechselzahl(k, 0))];
      }
      ASSERT_EQ(versionen.size(), 1u) << "macro W.M" << k << " of run " << laeufe;
      EXPECT_EQ(versionen.begin()->second % kWechselZeilen, 0) << "macro W.M" << k << " of run " << laeufe;
      EXPECT_GT(versionen.begin()->second, 0);
      if (k == 1) ++gesehen[versionen.begin()->first];
    }
  }
  kill(schreiber, SIGKILL);
  int status = 0;
  waitpid(schreiber, &status, 0);
  EXPECT_GE(erzeugt, 8) << laeufe << " runs";
  /* the other program did save while the runs went on */
  EXPECT_GE(gesehen.size(), 2u) << laeufe << " runs";
  std::printf("%d runs, %d generated, %zu versions of W.M1 seen\n", laeufe, erzeugt, gesehen.size());
}

namespace {

constexpr int kSprungMacros = 16;
constexpr int kSprungZeilen = 800;

/* The number that line z of macro m adds in its version v. */
long sprungzahl(int m, int z, int v) { return 10000000L * v + 10000L * m + z; }

/* Macro SPRUNG.Mm in version v: every fifth line adds a number of its own. */
std::string sprungmacro(int m, int v) {
  std::string t = "\n[macro]\nname = \"SPRUNG.M" + std::to_string(m) + "\"\n";
  for (int z = 0; z < kSprungZeilen; ++z)
    t += z % 5 == 0 ? "line = \"I = I + " + std::to_string(sprungzahl(m, z, v)) + "\"\n" : "line = \"J = J + I\"\n";
  return t;
}

}  // namespace

/* The macros of a program whose text file is larger than a megabyte, read
** in an order that jumps through it (the start macro calls them neither in
** the order they were written nor in the reverse), each chain running over
** several of the blocks the generation reads at once, and one macro saved
** again after the others (its new chain at the file's end, its old one
** left behind): every line of every macro stands in the program, in its
** order, and the saved macro's lines are those of its new text. */
TEST_F(Werkzeug, MacrosInSpruengenDurchDieTextdateiKommenGanz) {
  constexpr int kReihenfolge[kSprungMacros] = {9, 2, 16, 5, 12, 1, 8, 15, 3, 11, 6, 14, 4, 10, 7, 13};
  std::string t = "library = MACROS\n\n[macro]\nname = \"SPRUNG.START\"\n";
  for (int m : kReihenfolge) t += "line = \"MACRO SPRUNG.M" + std::to_string(m) + "\"\n";
  for (int m = 1; m <= kSprungMacros; ++m) t += sprungmacro(m, 1);
  dtest::spit(ordner + "sprung_macros.txt", t);
  dtest::spit(ordner + "sprung.txt",
              "library = ZOLMPRGM\nname = \"sprung\"\n\n[record]\ntype = \"VI\"\ndata = \"SPRUNG.START\"\n");
  dtest::Run l = dtest::run({ZOLM_LOAD, "--dir", dir, "--merge", ordner + "sprung_macros.txt", ordner + "sprung.txt"});
  ASSERT_EQ(l.rc, 0) << l.err;
  dtest::spit(ordner + "sprung_neu.txt", "library = MACROS\n" + sprungmacro(5, 2));
  l = dtest::run({ZOLM_LOAD, "--dir", dir, "--merge", ordner + "sprung_neu.txt"});
  ASSERT_EQ(l.rc, 0) << l.err;
  ASSERT_GT(std::filesystem::file_size(ordner + "zolmmlib.mcr"), std::uintmax_t{1} << 20);

  const dtest::Run r = generate({"--quiet", "--target", "unix", "SPRUNG"});
  ASSERT_EQ(r.rc, 0) << r.out << r.err;
  const std::string c = datei("sprung.c");
  for (int m = 1; m <= kSprungMacros; ++m) {
    const int v = m == 5 ? 2 : 1;
    size_t an = 0;
    for (int z = 0; z < kSprungZeilen && an != std::string::npos; z += 5) {
      an = c.find(std::to_string(sprungzahl(m, z, v)), an);
      EXPECT_NE(an, std::string::npos) << "line " << z + 1 << " of macro " << m;
    }
  }
  EXPECT_EQ(c.find(std::to_string(sprungzahl(5, 0, 1))), std::string::npos) << "the old text of SPRUNG.M5";
}
