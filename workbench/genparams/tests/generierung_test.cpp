/*
** The road from a program description to a running program inside zolmgen:
** the workbench as a program, headless under scripts, in a folder whose
** libraries zolm-load made from the C emitters' fixtures (KUNDE) or this
** folder's (PDUMMY). The generation dialog runs the real generator, the
** compile batch runs through zolm-batch with the cl, link and rc stand-ins,
** and the program built is started with the script of ZOLM_CHILD_SCRIPT.
*/
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "testsupport/pictures.h"
#include "testsupport/scripted.h"

namespace fs = std::filesystem;

namespace {

class Generierung : public zolm_test::ScriptedProgram {
 protected:
  /* A folder with a short name (a working directory has at most 64
  ** characters) holding the libraries of the fixtures. */
  void SetUp() override {
    ScriptedProgram::SetUp();
    fs::remove_all(dir_);
    static int nummer = 0;
    dir_ = win::temp_directory() + "/zgen" + std::to_string(win::current_process_id()) + "_" + std::to_string(++nummer);
    fs::remove_all(dir_);
    win::make_directory(dir_);
  }
  void laden(const std::vector<std::string>& dateien) {
    std::vector<std::string> argv = {ZOLM_LOAD, "--dir", dir_, std::string(DESCR_TESTDATA) + "/zolmhelp.txt"};
    argv.insert(argv.end(), dateien.begin(), dateien.end());
    ASSERT_EQ(run_process(argv, {}), 0) << "zolm-load";
  }
  void kunde() {
    const std::string c = CPROG_TESTDATA;
    laden({c + "/dateien.txt", c + "/macros.txt", c + "/kunde.txt"});
  }
  /* The parameter file: the folder as working directory, the Win32 target,
  ** further lines (line number, text). */
  void parameter(const std::vector<std::pair<int, std::string>>& zeilen) {
    std::vector<std::string> z(207);
    z[0] = "1";
    z[1] = dir_ + "/";
    z[39 - 1] = "22";
    for (const auto& [n, t] : zeilen) z[static_cast<size_t>(n - 1)] = t;
    std::ofstream f(dir_ + "/zol4dat.dat", std::ios::binary);
    for (const std::string& t : z) f << t << "\r\n";
  }
  /* zolmgen under the script, the started programs under `kind`; its
  ** standard error stream into stderr.txt. */
  int starten(const std::string& skript, const std::string& kind, const std::vector<std::string>& umgebung = {}) {
    std::ofstream(dir_ + "/script.txt") << skript;
    std::ofstream(dir_ + "/kind.txt") << kind;
    std::vector<std::string> env = scripted_env();
    env.push_back("ZOLM_CHILD_SCRIPT=" + dir_ + "/kind.txt");
    env.insert(env.end(), umgebung.begin(), umgebung.end());
    return run_process({"/bin/sh", "-c", "exec \"$0\" 2>stderr.txt", ZOLMGEN}, env);
  }
  /* The rows of a dump's window levels above the main window, joined. */
  std::string kastentext(const std::string& name) {
    std::string t;
    bool oben = false;
    for (const std::string& z : text_lines(file(name))) {
      if (z.rfind("level ", 0) == 0) oben = z.rfind("level 0 ", 0) != 0;
      if (!oben || z.rfind("  |", 0) != 0) continue;
      const size_t v = z.find_first_not_of(' ', 3), h = z.find_last_not_of(" |");
      if (v != std::string::npos && h != std::string::npos && h >= v) t += (t.empty() ? "" : " ") + z.substr(v, h - v + 1);
    }
    return t;
  }
  /* The rows of the dump's window level titled titel, trailing blanks cut,
  ** one a line; empty when the dump has no such level. */
  std::string ebene(const std::string& name, const std::string& titel) {
    std::string t;
    bool drin = false;
    for (const std::string& z : text_lines(file(name))) {
      if (z.rfind("level ", 0) == 0) drin = z.find(" title \"" + titel + "\" ") != std::string::npos;
      if (!drin || z.rfind("  |", 0) != 0) continue;
      const size_t h = z.find_last_not_of(" |");
      t += (h != std::string::npos && h >= 3 ? z.substr(3, h - 2) : "") + "\n";
    }
    return t;
  }
  /* Waits for a file the started program writes when it has come up (it
  ** runs beside the workbench, which does not wait for it). */
  bool erscheint(const std::string& name) {
    return zolm_test::wait_until([&] { return win::file_exists(dir_ + "/" + name); }, 60000, 100);
  }
  /* Waits until no process works in the folder any more (the started
  ** program writes its settings when it ends). */
  void ohne_prozesse() {
    zolm_test::wait_until(
        [&] {
          std::error_code f;
          for (const fs::directory_entry& e : fs::directory_iterator("/proc", f)) {
            std::error_code g;
            if (fs::read_symlink(e.path() / "cwd", g) == fs::path(dir_)) return false;
          }
          return true;
        },
        60000, 100);
  }
};

/* Program KUNDE, Win32 target, compile and start after the generation: F12
** on the first check box runs through the mask to the generation; the
** generator asks for the OPEN modes of the new program in its message
** window "Generierung läuft ..." (F12 takes them), the compile batch runs
** through zolm-batch and is deleted, and the program built starts and
** shows its mask. */
TEST_F(Generierung, KundeIsGeneratedBuiltAndStarted) {
  kunde();
  parameter({{45, "J"}, {189, "J"}});
  ASSERT_EQ(starten("key Alt+g\ntype KUNDE\nkey Tab\nkey F12\ndump open\nsnap open\nkey F12\ndump fertig\n"
                    "key Esc\nquit\n",
                    "dump kunde\nsnap kunde\nquit\n"),
            0)
      << file("stderr.txt");
  const std::string open = file("open.txt");
  EXPECT_NE(open.find("title \"Generierung läuft ...\""), std::string::npos) << open;
  EXPECT_NE(kastentext("open.txt").find("KUNDEN   LS S"), std::string::npos) << kastentext("open.txt");
  /* The rows below the table's line show the window's colour, as its
  ** empty first row does: no black band. */
  int x = 0, y = 0, b = 0, h = 0;
  for (const std::string& z : text_lines(open)) {
    if (z.find("\"OPEN-Modus und Pfad\" class") != std::string::npos)
      std::sscanf(z.substr(z.find(" x ")).c_str(), " x %d y %d w %d h %d", &x, &y, &b, &h);
  }
  ASSERT_GT(h, 200) << open;
  const zolm_test::Png bild = zolm_test::read_png(dir_ + "/open.png");
  ASSERT_GT(bild.w, x + b - 1);
  const uint32_t grund = bild.at(x + b - 40, y + 40);
  EXPECT_NE(grund, 0x000000u);
  for (int yy = y + h / 2; yy < y + h - 40; yy += 20) EXPECT_EQ(bild.at(x + b - 40, yy), grund) << "y " << yy;
  EXPECT_TRUE(win::file_exists(dir_ + "/kunde.exe")) << file("stderr.txt");
  EXPECT_FALSE(win::file_exists(dir_ + "/zolmcc.bat")) << "the batch is deleted after its run";
  ASSERT_TRUE(erscheint("kunde.png")) << "the program started";
  ASSERT_TRUE(erscheint("kunde.txt"));
  EXPECT_NE(file("kunde.txt").find("Kundenstamm"), std::string::npos) << file("kunde.txt");
  ohne_prozesse();
}

/* KUNDE without compiling after the generation: once the mask "OPEN-Modus
** und Pfad" is left (F12 or Esc), the window "Generierung läuft ..." stays
** with the generator's last lines until the developer presses a key; F10
** there runs the compile batch, another key closes the window and builds
** nothing. */
TEST_F(Generierung, TheRunsMessagesStayUntilAKeyAfterTheOpenModesWereGiven) {
  struct Fall {
    const char* verlassen; /* the key on mask "OPEN-Modus und Pfad" */
    const char* taste;     /* the key at the run's messages */
    bool gebaut;
  } const kFaelle[] = {{"F12", "x", false}, {"Esc", "F10", true}};
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(std::string(f.verlassen) + " " + f.taste);
    TearDown();
    SetUp();
    kunde();
    parameter({{45, "N"}, {189, "N"}});
    ASSERT_EQ(starten("key Alt+g\ntype KUNDE\nkey Tab\nkey F12\ndump open\nkey " + std::string(f.verlassen) +
                          "\ndump fertig\nkey " + f.taste + "\ndump danach\nkey Esc\nquit\n",
                      ""),
              0)
        << file("stderr.txt");
    ASSERT_NE(file("open.txt").find("\"OPEN-Modus und Pfad\""), std::string::npos) << file("open.txt");
    const std::string fertig = ebene("fertig.txt", "Generierung läuft ...");
    EXPECT_NE(fertig.find("1 Programm(e) wurde(n) generiert. Keine Fehler."), std::string::npos) << file("fertig.txt");
    EXPECT_NE(fertig.find("F10 = Start C-Compiler."), std::string::npos) << fertig;
    EXPECT_EQ(ebene("danach.txt", "Generierung läuft ..."), "") << "the key closed the window";
    EXPECT_EQ(win::file_exists(dir_ + "/kunde.exe"), f.gebaut) << file("stderr.txt");
  }
}

/* A compile batch that fails gives "Fehler" with the batch's exit status
** and the reason, the tool's first line of the error output (kept whole in
** zolmcc.err); the program is not started. The cases: the program file
** cannot be written (a folder of its name is in the way); the Windows 3.x
** target, whose link names 16-bit objects this system does not have. */
TEST_F(Generierung, AFailedBuildSaysFehlerWithItsReasonAndStartsNothing) {
  struct Fall {
    const char* ziel;
    bool ordner_im_weg;
    const char* grund;
  } const kFaelle[] = {{"22", true, "kunde.exe"}, {"13", false, "zolm-link: object zolmcmo8.obj not found"}};
  for (const Fall& f : kFaelle) {
    TearDown();
    SetUp();
    kunde();
    parameter({{39, f.ziel}, {45, "J"}, {189, "J"}});
    if (f.ordner_im_weg) win::make_directory(dir_ + "/kunde.exe");
    ASSERT_EQ(starten("key Alt+g\ntype KUNDE\nkey Tab\nkey F12\nkey F12\ndump fehler\nkey Enter\n"
                      "key Esc\nquit\n",
                      "dump kunde\nquit\n"),
              0)
        << f.ziel << "\n" << file("stderr.txt");
    const std::string kasten = kastentext("fehler.txt");
    EXPECT_NE(kasten.find("Fehler 1 bei der Compilierung (zolmcc.bat): "), std::string::npos) << kasten;
    const std::string ausgabe = file("zolmcc.err");
    EXPECT_NE(ausgabe.find(f.grund), std::string::npos) << ausgabe;
    EXPECT_NE(kasten.find(f.grund), std::string::npos) << kasten;
    EXPECT_NE(kasten.find("Die ganze Fehlerausgabe steht in zolmcc.err."), std::string::npos) << kasten;
    EXPECT_EQ(kasten.find("zolm-batch:"), std::string::npos) << "the tool's reason, not the batch's summary: "
                                                             << kasten;
    EXPECT_NE(file("stderr.txt").find(ausgabe), std::string::npos) << "the workbench's error stream has it too";
    EXPECT_FALSE(win::file_exists(dir_ + "/kunde.txt")) << "nothing was started";
  }
}

/* A first start whose window is closed at its question (the start
** directory's "Beispiel" does not exist) has saved its parameter file.
** The next start in that directory proposes the target that builds here:
** F12 generates KUNDE, F10 builds it, Shift+F1 starts it. Choosing another
** target in the F9 list keeps the choice and says in a box why its program
** cannot be built here. */
TEST_F(Generierung, AfterAFirstStartLeftAtItsQuestionTheTargetThatBuildsHereIsProposed) {
  EXPECT_EQ(starten("dump frage\nquit\n", ""), 0) << file("stderr.txt");
  ASSERT_NE(kastentext("frage.txt").find("/Beispiel existiert nicht. Anlegen ?"), std::string::npos)
      << kastentext("frage.txt");
  ASSERT_TRUE(win::file_exists(dir_ + "/zol4dat.dat")) << "the workbench saved its parameters at the question";
  EXPECT_EQ(text_lines(file("zol4dat.dat")).at(38), "22") << "line 39, the generation target";

  kunde();
  ASSERT_EQ(starten("key Alt+g\ntype KUNDE\nkey Tab\ndump dialog\nkey F12\nkey F12\nwait idle\nkey F10\n"
                    "wait idle\ndump gebaut\nkey Shift+F1\nkey Esc\nquit\n",
                    "dump kunde\nquit\n"),
            0)
      << file("stderr.txt");
  EXPECT_NE(file("dialog.txt").find("F9=Gener&ierung für: WIN32: Win95/NT MS-VC++ 6.0"), std::string::npos)
      << file("dialog.txt");
  EXPECT_TRUE(win::file_exists(dir_ + "/kunde.exe")) << file("stderr.txt");
  EXPECT_FALSE(win::file_exists(dir_ + "/zolmcc.err")) << "the error output of a build that went through";
  ASSERT_TRUE(erscheint("kunde.txt")) << "the program started";
  EXPECT_NE(file("kunde.txt").find("Kundenstamm"), std::string::npos) << file("kunde.txt");
  ohne_prozesse();

  /* the list opens on WIN32, the second entry: the keys to an entry, and
  ** its box; every start begins with the parameters of the build above */
  const std::string parameterdatei = file("zol4dat.dat");
  struct Fall {
    const char* tasten;
    const char* eintrag;
    const char* grund;
  } const kFaelle[] = {
      {"key Up\n", "Java", "Die Java-Bibliothek zolm.jar"},
      {"key Down\n", "WINDOWS: MS-VC++ 1.x", "Die 16-Bit-Bibliotheken für MS-DOS und Windows 3.x"},
      {"key Down\nkey Down\nkey Down\n", "DOS: Watcom 16 Bit", "Die Watcom-Compiler"},
      {"", "WIN32: Win95/NT MS-VC++ 6.0", nullptr},
  };
  for (const Fall& f : kFaelle) {
    std::ofstream(dir_ + "/zol4dat.dat", std::ios::binary) << parameterdatei;
    ASSERT_EQ(starten("key Alt+g\ntype KUNDE\nkey Tab\nkey F9\nwait idle\n" + std::string(f.tasten) +
                          "key Enter\nwait idle\ndump ziel\n" + (f.grund ? "key Enter\nwait idle\n" : "") +
                          "dump danach\nkey Esc\nquit\n",
                      ""),
              0)
        << f.eintrag << "\n" << file("stderr.txt");
    const std::string kasten = kastentext("ziel.txt");
    if (f.grund) {
      EXPECT_NE(kasten.find(std::string(f.eintrag) + " kann auf diesem System nicht übersetzt werden: " + f.grund),
                std::string::npos)
          << kasten;
      EXPECT_NE(kasten.find("Generiert wird es trotzdem. Übersetzen und starten läßt sich hier ein Programm für "
                            "WIN32: Win95/NT MS-VC++ 6.0."),
                std::string::npos)
          << kasten;
    } else {
      EXPECT_EQ(kasten.find("nicht übersetzt"), std::string::npos) << kasten;
    }
    EXPECT_NE(file("danach.txt").find(std::string("F9=Gener&ierung für: ") + f.eintrag), std::string::npos)
        << "the choice stands: " << file("danach.txt");
  }
}

/* A parameter file whose target the compiler list lacks (17, the preset a
** file written at the first start's question held; an empty line; a number
** of no target) proposes the target that builds here, not the list's
** first entry (Java). */
TEST_F(Generierung, ATargetTheListLacksBecomesTheTargetThatBuildsHere) {
  kunde();
  for (const char* ziel : {"17", "", "99"}) {
    parameter({{39, ziel}});
    ASSERT_EQ(starten("key Alt+g\ndump dialog\nkey Esc\nquit\n", ""), 0) << ziel << "\n" << file("stderr.txt");
    EXPECT_NE(file("dialog.txt").find("F9=Gener&ierung für: WIN32: Win95/NT MS-VC++ 6.0"), std::string::npos)
        << ziel << "\n" << file("dialog.txt");
  }
}

/* ZOLMAUTORUN=LIB: PDUMMY of the folder of ZOLMPATH for the target of
** ZOLMAUTOCOMP; nothing waits for a key. A sound PDUMMY ends with 0 and
** leaves its compile batch; a PDUMMY whose start macro does not compile
** ends with 1. */
TEST_F(Generierung, UnattendedLibGenerationEndsWithItsResult) {
  const std::string g = GENPARAMS_TESTDATA;
  struct Fall {
    const char* macros;
    int code;
  } const kFaelle[] = {{"pdummy_macros.txt", 0}, {"pdummy_kaputt.txt", 1}};
  for (const Fall& f : kFaelle) {
    TearDown();
    SetUp();
    laden({std::string(DESCR_TESTDATA) + "/zolmdlib.txt", g + "/" + f.macros, g + "/pdummy.txt"});
    parameter({});
    EXPECT_EQ(starten("", "", {"ZOLMAUTORUN=LIB", "ZOLMAUTOCOMP= win32: win95/nt ms-vc++ 6.0 ", "ZOLMPATH=" + dir_ + "/"}),
              f.code)
        << f.macros << "\n" << file("stderr.txt");
    if (f.code == 0) {
      EXPECT_NE(file("zolmcc.bat").find("pdummy"), std::string::npos) << file("zolmcc.bat");
      EXPECT_FALSE(win::file_exists(dir_ + "/pdummy.exe")) << "an unattended run builds nothing";
    }
  }
}

/* The macro compiler's messages (the faulty line, its error) stand on the
** background of their window: the colour behind the program's name in row
** 1 is the colour of the window's empty lower part, no band of another. */
TEST_F(Generierung, CompilerMessagesStandOnTheirWindowsBackground) {
  const std::string g = GENPARAMS_TESTDATA;
  laden({std::string(DESCR_TESTDATA) + "/zolmdlib.txt", g + "/pdummy_kaputt.txt", g + "/pdummy.txt"});
  parameter({});
  ASSERT_EQ(starten("key Alt+c\nwait 300\ntype PDUMMY\nkey F12\nwait 500\ndump fehler\nsnap fehler\n"
                    "key Space\nwait 300\nkey Esc\nquit\n",
                    ""),
            0)
      << file("stderr.txt");
  int x = 0, y = 0, b = 0, h = 0;
  const std::string fehler = file("fehler.txt");
  for (const std::string& z : text_lines(fehler)) {
    if (z.find("\"Macro-Compiler\" class") != std::string::npos)
      std::sscanf(z.substr(z.find(" x ")).c_str(), " x %d y %d w %d h %d", &x, &y, &b, &h);
  }
  ASSERT_GT(h, 100) << fehler;
  EXPECT_NE(kastentext("fehler.txt").find("PDUMMY"), std::string::npos) << kastentext("fehler.txt");
  const zolm_test::Png bild = zolm_test::read_png(dir_ + "/fehler.png");
  ASSERT_GT(bild.w, x + b - 1);
  /* row 1 is empty; the name stands in row 2 */
  std::map<uint32_t, int> anteile;
  for (int yy = y + 56; yy < y + 72; ++yy)
    for (int xx = x + 4; xx < x + 60; ++xx) ++anteile[bild.at(xx, yy)];
  const auto haeufigste = std::max_element(anteile.begin(), anteile.end(),
                                           [](const auto& a, const auto& c) { return a.second < c.second; });
  EXPECT_EQ(haeufigste->first, bild.at(x + b - 20, y + 30));
}

/* The macro check ("Compiler") of PDUMMY with "Macros am Bildschirm
** anzeigen ?" ticked (Space on the check box ticks it and starts the check)
** or not (F12): ticked, the window "Macro" on top of the window
** "Macro-Compiler" shows every line as it is translated, with an error's
** message under it, and the question what to do about the error stands in
** the "Macro-Compiler" window below; unticked, that window alone shows the
** faulty line, the error and the question. A key goes on, and the status
** line says whether the macros had an error: never "wurden übersetzt"
** after one. A sound macro, ticked, is translated without a stop. */
TEST_F(Generierung, MacroCheckShowsItsErrorsAndSaysWhetherItFoundAny) {
  const std::string g = GENPARAMS_TESTDATA;
  struct Fall {
    const char* macros;
    const char* start;           /* the key on the check box */
    const char* macro_fenster;   /* lines of the window "Macro" at the question, "" none */
    const char* compiler_fenster; /* a line of the window "Macro-Compiler" */
    const char* ende;            /* the status line afterwards */
  } const kFaelle[] = {
      {"pdummy_kaputt.txt", "Space", "PDUMMY\n\nDO\n\nFehler 116: Hier nicht erlaubtes reserviertes Wort\n",
       "RETURN = Aufruf Fullscreen-Editor. Sonstige Taste = weiter", "Macros von PDUMMY: Fehler bei der Übersetzung"},
      {"pdummy_zwei.txt", "Space",
       "PDUMMY\n\nMACRO PDUMMY.ZWEI\n\nDO\n\nFehler 116: Hier nicht erlaubtes reserviertes Wort\n",
       "RETURN = Aufruf Fullscreen-Editor. Sonstige Taste = weiter", "Macros von PDUMMY: Fehler bei der Übersetzung"},
      {"pdummy_kaputt.txt", "F12", "", "Fehler 116: Hier nicht erlaubtes reserviertes Wort",
       "Macros von PDUMMY: Fehler bei der Übersetzung"},
      {"pdummy_macros.txt", "Space", nullptr, nullptr, "Macros von PDUMMY wurden übersetzt."},
  };
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(std::string(f.macros) + " " + f.start);
    TearDown();
    SetUp();
    laden({std::string(DESCR_TESTDATA) + "/zolmdlib.txt", g + "/" + f.macros, g + "/pdummy.txt"});
    parameter({});
    const bool frage = f.compiler_fenster != nullptr;
    ASSERT_EQ(starten("key Alt+c\nwait idle\ntype PDUMMY\nkey Tab\nkey " + std::string(f.start) +
                          "\nwait idle\ndump frage\nsnap frage\n" + (frage ? "key x\nwait idle\n" : "") +
                          "dump ende\nkey Esc\nquit\n",
                      ""),
              0)
        << file("stderr.txt");
    if (frage) {
      const std::string oben = ebene("frage.txt", "Macro");
      EXPECT_NE(oben.find(f.macro_fenster), std::string::npos) << oben;
      if (*f.macro_fenster == 0) {
        EXPECT_EQ(oben, "") << "no window \"Macro\" unticked";
      }
      const std::string unten = ebene("frage.txt", "Macro-Compiler");
      EXPECT_NE(unten.find(f.compiler_fenster), std::string::npos) << unten;
      EXPECT_NE(unten.find("RETURN = Aufruf Fullscreen-Editor."), std::string::npos) << unten;
    }
    /* the windows are closed; the status line tells the outcome */
    const std::string ende = file("ende.txt");
    EXPECT_EQ(ebene("ende.txt", "Macro-Compiler") + ebene("ende.txt", "Macro"), "") << ende;
    EXPECT_NE(ende.find(std::string("message \"") + f.ende + "\""), std::string::npos) << ende;
  }
}

/* RETURN at the macro check's error question opens the full-screen editor
** on the faulty macro with the cursor at the error (line 2, column 11 of
** PDUMMY.ZWEI: two Del take the faulty word away); after the editor the
** macro is translated again from its first line, in the dialog's window
** with its caption and key bar as before. Mended, grown by a line and
** saved (^E), the check ends without error and the library holds the
** mended text; left unchanged (ESC), the error is found anew and asked
** about again, and another key goes on to the check's end. */
TEST_F(Generierung, ReturnAtTheMacroCheckErrorOpensTheEditorThere) {
  const std::string g = GENPARAMS_TESTDATA;
  struct Fall {
    const char* start;     /* the key on the check box: Space shows the macros */
    const char* im_editor; /* keys in the editor */
    const char* fenster;   /* the window that shows the error again, "" none */
    const char* wieder;    /* its lines then */
    const char* ende;      /* the status line afterwards */
    const char* text;      /* PDUMMY.ZWEI in the library */
  } const kFaelle[] = {
      {"Space", "key Del\nkey Del\ntype \"ZWEI\"\nkey Enter\ntype c$ = b$\nkey Ctrl+E\n", "", "",
       "Macros von PDUMMY wurden übersetzt.",
       "line = \"A$ = \\\"EINS\\\"\"\nline = \"B$ = A$ + \\\"ZWEI\\\"\"\nline = \"C$ = B$\"\n"},
      {"Space", "key Esc\n", "Macro", "A$ = \"EINS\"\nB$ = A$ + DO\n\nFehler 116:",
       "Macros von PDUMMY: Fehler bei der Übersetzung", "line = \"A$ = \\\"EINS\\\"\"\nline = \"B$ = A$ + DO\"\n"},
      {"F12", "key Esc\n", "Macro-Compiler", "B$ = A$ + DO\n\nFehler 116:",
       "Macros von PDUMMY: Fehler bei der Übersetzung", "line = \"A$ = \\\"EINS\\\"\"\nline = \"B$ = A$ + DO\"\n"},
  };
  /* the key bar's buttons of a dump */
  auto knoepfe = [this](const std::string& name) {
    std::string t;
    for (const std::string& z : lines(name)) {
      if (z.rfind("    button ", 0) == 0) t += z + "\n";
    }
    return t;
  };
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(std::string(f.start) + " " + f.im_editor);
    TearDown();
    SetUp();
    laden({std::string(DESCR_TESTDATA) + "/zolmdlib.txt", g + "/pdummy_editor.txt", g + "/pdummy.txt"});
    parameter({});
    const bool wieder = *f.fenster != 0;
    ASSERT_EQ(starten("key Alt+c\nwait idle\ntype PDUMMY\nkey Tab\nkey " + std::string(f.start) +
                          "\nwait idle\ndump vorher\nkey Enter\nwait idle\ndump editor\nsnap editor\n" + f.im_editor +
                          "wait idle\n" + (wieder ? "dump nochmal\nsnap nochmal\nkey x\nwait idle\n" : "") +
                          "dump ende\nkey Esc\nquit\n",
                      ""),
              0)
        << file("stderr.txt");
    /* the editor on PDUMMY.ZWEI, its status line at line 2, column 11 */
    const std::vector<std::string> zeilen = text_lines(ebene("editor.txt", "Macro-Editor"));
    ASSERT_GE(zeilen.size(), 3u) << file("editor.txt");
    int zeile = 0, spalte = 0;
    char name[40] = {};
    ASSERT_EQ(std::sscanf(zeilen[0].c_str(), "%d %d %39s", &zeile, &spalte, name), 3) << zeilen[0];
    EXPECT_EQ(zeile, 2);
    EXPECT_EQ(spalte, 11);
    EXPECT_STREQ(name, "PDUMMY.ZWEI");
    EXPECT_EQ(zeilen[2], "B$ = A$ + DO");
    if (wieder) {
      /* translated again: the window cleared, the same error, the same question */
      const std::string fenster = ebene("nochmal.txt", f.fenster);
      EXPECT_NE(fenster.find(f.wieder), std::string::npos) << fenster;
      EXPECT_EQ(fenster.find("MACRO PDUMMY.ZWEI"), std::string::npos) << fenster;
      EXPECT_NE(ebene("nochmal.txt", "Macro-Compiler").find("RETURN = Aufruf Fullscreen-Editor."), std::string::npos)
          << file("nochmal.txt");
      EXPECT_NE(file("nochmal.txt").find("level 0 title \"ZOLMGEN Macro-Compiler\""), std::string::npos);
      EXPECT_EQ(knoepfe("nochmal.txt"), knoepfe("vorher.txt"));
    }
    const std::string ende = file("ende.txt");
    EXPECT_EQ(ebene("ende.txt", "Macro-Compiler") + ebene("ende.txt", "Macro") + ebene("ende.txt", "Macro-Editor"), "")
        << ende;
    EXPECT_NE(ende.find(std::string("message \"") + f.ende + "\""), std::string::npos) << ende;
    ASSERT_EQ(run_process({"/bin/sh", "-c", "exec \"$0\" \"$1\" >gespeichert.txt", ZOLM_DUMP, dir_ + "/zolmmlib.mcr"}, {}),
              0);
    const std::string gespeichert = file("gespeichert.txt");
    EXPECT_NE(gespeichert.find(std::string("name = \"PDUMMY.ZWEI\"\n") + f.text), std::string::npos) << gespeichert;
  }
}

/* An unattended run whose ZOLMPATH the path mask would not take (a missing
** folder, one with a blank) says so on stderr and ends with 1: it creates
** no folder and generates nothing. */
TEST_F(Generierung, UnattendedRunWithAPathItCannotTakeFails) {
  const std::string g = GENPARAMS_TESTDATA;
  laden({std::string(DESCR_TESTDATA) + "/zolmdlib.txt", g + "/pdummy_macros.txt", g + "/pdummy.txt"});
  parameter({});
  win::make_directory(dir_ + "/mit blank");
  struct Fall {
    std::string pfad;
    const char* meldung;
  } const kFaelle[] = {
      {dir_ + "/fehlt/", "existiert nicht."},
      {dir_ + "/mit blank/", "Leerzeichen innerhalb des Pfades unzulässig"},
  };
  for (const Fall& f : kFaelle) {
    EXPECT_EQ(starten("", "", {"ZOLMAUTORUN=LIB", "ZOLMAUTOCOMP= win32: win95/nt ms-vc++ 6.0 ", "ZOLMPATH=" + f.pfad}), 1)
        << f.pfad << "\n" << file("stderr.txt");
    EXPECT_NE(file("stderr.txt").find(f.meldung), std::string::npos) << file("stderr.txt");
    EXPECT_FALSE(win::file_exists(dir_ + "/fehlt"));
    EXPECT_EQ(file("zolmcc.bat").find("pdummy"), std::string::npos) << file("zolmcc.bat");
  }
}

}  // namespace
