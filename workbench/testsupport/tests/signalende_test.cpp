/*
** SIGTERM (a logout, a kill) ends the workbench as the menu's "Ende" does:
** zolmgen runs headless on the sample, a setting that the end writes is
** changed (the toggle "Graphischer Listendruck", parameter line 160), the
** script leads into the state of the case and waits ("wait message"); the
** test sends SIGTERM. The workbench ends with exit code 0, the parameter
** file holds the changed setting, and every library is clean (zolmtree-check:
** no open-for-write count left).
**
** Where the end asks (a changed macro, a changed file description) nobody
** answers: the question is said on the error stream, the module keeps its
** change unsaved and the workbench ends as its main program does - the
** library holds what was last saved in it. A box that waits when the signal
** comes - the question of an end begun by the close box, the help's box
** without a browser - does not hold the end.
*/
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/deadline.h"
#include "workbench/testsupport/werkbank.h"

namespace {

namespace fs = std::filesystem;

/* "Param" - "Graphischer Listendruck": flips parameter line 160, which the
** end writes into the parameter file. */
const char* const kUmschalten =
    "key Alt+a\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"
    "key Esc\nkey Esc\n";

class Signalende : public zolm_wb::Werkbank {};

TEST_F(Signalende, SigtermEndsAsEndeDoes) {
  fs::create_directories(dir_ + "/leer");
  const struct {
    const char* name;
    std::string bis_dahin;             /* from the main menu into the case's state */
    std::vector<std::string> umgebung; /* more of the run's environment */
    const char* bibliothek;            /* left as it was ("": none to compare) */
    const char* frage;                 /* said on stderr as unanswered ("": no question) */
  } faelle[] = {
      {"Hauptmenü", "", {}, "", ""},
      {"Fullscreen-Editor, Macro geändert",
       "key Alt+m\nkey Enter\ntype ZOLMBSP1.ANLEGEN\nkey Enter\ntype REM vom Signal\nkey Enter\n", {}, "zolmmlib.mcr",
       "Der Macro wurde geändert."},
      {"Feldliste, Datei-Beschreibung geändert",
       "key Alt+d\nkey Enter\ntype ARTIKEL\nkey Enter\nkey Enter\nkey Enter\ntype NUMMER$\n", {}, "zolmdlib",
       "Datei-Beschreibung wurde geändert."},
      {"Schließfeld, die Frage des Endes offen",
       "key Alt+m\nkey Enter\ntype ZOLMBSP1.ANLEGEN\nkey Enter\ntype REM vom Signal\nkey Enter\nquit\n", {},
       "zolmmlib.mcr", ""},
      {"Kasten offen", "key Alt+h\nkey Down\nkey Enter\n",
       {"ZOLM_OPENER=xdg-open", "PATH=" + dir_ + "/leer"}, "", ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    fs::remove(dir_ + "/bereit.txt");
    fs::remove(dir_ + "/stderr.txt");
    const std::string vorher = *f.bibliothek ? dump(f.bibliothek) : "";
    const std::string listendruck = zeilen("zol4dat.dat").at(159);
    const int pid = starten_ohne_warten(kUmschalten + f.bis_dahin + "dump bereit\nwait message\n", f.umgebung,
                                        zolm_test::deadline_s(60));
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(zolm_test::wait_until([&] { return fs::exists(dir_ + "/bereit.txt"); }, 60000)) << datei("stderr.txt");
    EXPECT_EQ(zeilen("zol4dat.dat").at(159), listendruck) << "not written before the end";
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int code = -1;
    ASSERT_EQ(win::wait_process(pid, zolm_test::deadline_ms(60000), &code), 1);
    const std::string err = datei("stderr.txt");
    EXPECT_EQ(code, 0) << err;
    EXPECT_NE(zeilen("zol4dat.dat").at(159), listendruck) << "the changed setting written";
    EXPECT_EQ(unsauber(), "");
    if (*f.bibliothek) {
      EXPECT_EQ(dump(f.bibliothek), vorher) << "nobody confirmed the change";
    }
    if (*f.frage) {
      EXPECT_NE(err.find(std::string("zolmgen: Ende auf Signal, ohne Antwort: ") + f.frage), std::string::npos) << err;
    } else {
      EXPECT_EQ(err.find("Ende auf Signal"), std::string::npos) << err;
    }
  }
}

/* The end of a script's input with a box open closes the libraries as
** SIGTERM's end does (the same close of the workbench's files, the
** libraries its modules opened under numbers of their own included): a
** program description made in this run, its first mask's head saved by the
** program manager, the mask designer on that mask with a text typed; the
** script ends, the designer's question whether to save is left open. The
** workbench ends with exit code 3 and the question on its error stream;
** every library is clean, the new one too, and holds what was saved. */
TEST_F(Signalende, TheEndOfInputAtABoxClosesTheLibrariesAsSigtermDoes) {
  std::string skript = "key Alt+p\nkey Enter\ntype AUFTRAG\nkey Enter\nkey Enter\n";
  for (int i = 0; i < 6; ++i) skript += "key Enter\n";
  skript += "type 1\nkey Enter\nkey Enter\nkey F12\nkey F12\ntype Kunde\n";
  EXPECT_EQ(starten(skript), 3);
  const std::string err = datei("stderr.txt");
  EXPECT_NE(err.find("ended at the box: Die Maske wurde verändert. Änderungen speichern ?"), std::string::npos) << err;
  EXPECT_NE(dump("auftrag.pgm").find("number = 001\ntype = \"UE\""), std::string::npos) << ausgabe_;
  EXPECT_EQ(pruefen("auftrag"), 0) << ausgabe_;
  EXPECT_EQ(unsauber(), "");
}

}  // namespace
