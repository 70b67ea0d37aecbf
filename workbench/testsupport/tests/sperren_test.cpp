/*
** An object that one workbench has open for a change is locked for every
** other workbench on the same working directory until the first leaves it:
** a file description (also while its keys are edited), a program
** description with its masks, a report. Two zolmgen processes at once on
** the sample: A opens the object, changes and (where the editor saves in
** between) saves it, and waits for the test at "wait message"; B then opens
** the same object as a user would and tries to change and save it. B gets
** the lock box and stores nothing; A, told to go on, saves again and
** leaves. In single-user and in multi-user mode (parameter line 114). B
** cannot delete the object either. A workbench that is killed while it
** holds an object leaves it free.
*/
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "workbench/testsupport/werkbank.h"

namespace {

namespace fs = std::filesystem;

/* One kind of object: how A opens and changes it up to its wait, how A
** goes on, how B opens it and tries to change and save it (B's keys are
** the ones a user types who did not get a box), the box B must get, the
** library and the texts that mark A's and B's changes in it. */
struct Art {
  const char* was;
  std::string a_vor, a_nach, b;
  std::string vorher;   /* run to its end before A starts ("" none) */
  std::string loeschen; /* B's delete of the object after the lock box */
  const char* frage;    /* the box that B's delete shows first */
  const char* kasten;   /* the lock box */
  const char* bibliothek;
  const char* daten;    /* its data file in the working directory */
  const char* a_erst;   /* stored once A waits ("" when A saves later) */
  const char* a_ende;   /* stored once A ended */
  const char* b_text;   /* never stored while A holds the object */
};

std::string tasten(const char* taste, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string("key ") + taste + "\n";
  return s;
}

/* The description ARTIKEL: the first field renamed in the field list. */
Art beschreibung() {
  const std::string oeffnen = "key Alt+d\nkey Enter\ntype ARTIKEL\nkey Enter\nkey Enter\nkey Enter\n";
  return {"file description in its field list",
          oeffnen + "type ANEU$\ndump a_offen\nwait message\n",
          "key F12\ndump a_fertig\nkey Esc\nkey Esc\nkey Esc\nquit\n",
          oeffnen + "dump b_offen\nkey Down\ntype BNEU$\nkey F12\ndump b_ende\n" + tasten("Esc", 4) + "quit\n",
          "",
          "key Alt+d\nkey Enter\ntype ARTIKEL\nkey Enter\nkey Enter\nkey F5\ndump b_frage\nkey Enter\nkey Enter\n"
          "dump b_loeschen\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nquit\n",
          "Soll die Dateibeschreibung ARTIKEL gelöscht werden",
          "Datei-Beschreibung ist gesperrt",
          "zolmdlib",
          "zolmdlib",
          "",
          "item = \"ANEU$\"",
          "BNEU$"};
}

/* The description ARTIKEL while its keys are edited (F6): A leaves the key
** mask, which saves the keys, and the description. */
Art schluessel() {
  Art a = beschreibung();
  a.was = "file description in its key mask";
  a.a_vor = "key Alt+d\nkey Enter\ntype ARTIKEL\nkey Enter\nkey F6\ndump a_offen\nwait message\n";
  a.a_nach = "key Esc\ndump a_fertig\nkey Esc\nkey Esc\nquit\n";
  a.a_ende = "item = \"#K00\"";
  return a;
}

/* The program ZOLMBSP1 and its mask 1 in the designer (character mode):
** A saves a row in the designer and waits in the program manager, then
** saves another. */
Art maske() {
  const std::string oeffnen = "key Alt+p\nkey Enter\ntype ZOLMBSP1\n" + tasten("Enter", 7) + "key F12\nkey F12\n";
  return {"program description and its mask",
          oeffnen + tasten("Down", 9) + "type Text von A\nkey Esc\nkey Enter\ndump a_offen\nwait message\n",
          "key F12\n" + tasten("Down", 10) + "type Zweiter von A\nkey Esc\nkey Enter\ndump a_fertig\n" +
              tasten("Esc", 4) + "quit\n",
          oeffnen + "dump b_offen\n" + tasten("Down", 11) + "type Text von B\nkey Esc\nkey Enter\ndump b_ende\n" +
              tasten("Esc", 5) + "quit\n",
          "",
          "key Alt+p\nkey Enter\ntype ZOLMBSP1\nkey Enter\nkey Enter\nkey F5\ndump b_frage\nkey Enter\nkey Enter\n"
          "dump b_loeschen\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nquit\n",
          "Soll die gesamte Programm-Beschreibung ZOLMBSP1 gelöscht werden",
          "Programm-Beschreibung ist gesperrt",
          "zolmbsp1.pgm",
          "zolmbsp1.pgm",
          "Text von A",
          "data = \"Zweiter von A\"",
          "Text von B"};
}

/* Report 5 of ZOLMBSP1, made new by A (its head and description are
** written before the layout editor opens): A types a head line in the
** layout editor and waits there, then saves it (F12 saves and leaves the
** editor). */
Art report() {
  const std::string oeffnen = "key Alt+r\nkey Enter\ntype ZOLMBSP1\nkey Enter\ntype 5\nkey Enter\n";
  return {"report in the layout editor",
          oeffnen +
              "key Enter\ntype Bericht\nkey Enter\nkey Enter\nkey Enter\ntype 60\nkey Enter\ntype 80\nkey Enter\n"
              "type 2\nkey Enter\nkey Enter\ntype 1\nkey Enter\nkey Enter\nkey Enter\n"
              "key Home\ntype Kopf von A\ndump a_offen\nwait message\n",
          "key F12\ndump a_fertig\nkey Esc\nkey Esc\nquit\n",
          oeffnen + "dump b_offen\nkey F12\nkey Down\nkey Home\ntype Text von B\nkey F12\ndump b_ende\n" +
              tasten("Esc", 4) + "quit\n",
          "",
          oeffnen + "key Enter\nkey F5\ndump b_frage\ndump b_loeschen\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nquit\n",
          "Report ist gesperrt",
          "Report ist gesperrt",
          "zolmbsp1.pgm",
          "zolmbsp1.pgm",
          "Bericht",
          "Kopf von A",
          "Text von B"};
}

/* Report 5 made and saved by a workbench before A, which opens it and
** holds it in the field after its number. */
Art report_vorhanden() {
  Art a = report();
  a.was = "report held in its head fields";
  a.vorher = a.a_vor.substr(0, a.a_vor.find("dump a_offen")) + "key F12\nkey Esc\nkey Esc\nquit\n";
  a.a_vor = "key Alt+r\nkey Enter\ntype ZOLMBSP1\nkey Enter\ntype 5\nkey Enter\ndump a_offen\nwait message\n";
  a.a_nach = "key Esc\nkey Esc\nkey Esc\nquit\n";
  return a;
}

class Sperren : public zolm_wb::Werkbank {
 protected:
  /* The start folder of workbench B: a parameter file of its own that
  ** names the same working directory (a copy of A's). */
  std::string b_ordner() {
    const std::string b = dir_ + "/b";
    fs::create_directories(b);
    fs::copy_file(dir_ + "/zol4dat.dat", b + "/zol4dat.dat", fs::copy_options::overwrite_existing);
    return b;
  }

  /* zolmgen started in start folder `ordner` under the script, headless,
  ** its dumps and standard error in that folder: its process id. */
  int zolmgen(const std::string& ordner, const std::string& skript) {
    std::ofstream(ordner + "/script.txt", std::ios::binary | std::ios::trunc) << skript;
    win::SpawnOptions o;
    o.cwd = ordner;
    o.env_set = {"ZOLM_DISPLAY=headless",          "ZOLM_SCRIPT=" + ordner + "/script.txt",
                 "ZOLM_SNAPSHOTS=" + ordner,       "ZOLM_SCREEN=1024x768",
                 "ZOLM_SCRIPT_TIMEOUT=300",        "XDG_RUNTIME_DIR=" + xdg()};
    return win::spawn_process({"/bin/sh", "-c", "exec \"$0\" 2>>stderr.txt", ZOLMGEN}, o);
  }
  /* The exit code of a started zolmgen (-2 when it did not end in time). */
  static int ende(int pid) {
    int code = -1;
    if (pid > 0 && win::wait_process(pid, 600000, &code) == 1) return code;
    if (pid > 0) ::kill(pid, SIGKILL);
    return -2;
  }
  /* The boxes of a dump in folder `ordner`. */
  std::string kaesten_in(const std::string& ordner, const std::string& name) const {
    const std::string rel = fs::relative(ordner, dir_).string();
    return kaesten(rel == "." ? name : rel + "/" + name);
  }

  /* A fresh folder for the next case: the sample, the first start, the
  ** designer in character mode, the mode of parameter line 114. */
  void neu(bool mehrplatz) {
    TearDown();
    SetUp();
    parameter(184, "0");
    parameter(114, mehrplatz ? "J" : "");
  }
};

/* B opens the object while A holds it: B gets the lock box, B's keys store
** nothing, and A's saves before and after B's attempt are stored whole. */
TEST_F(Sperren, TheSecondWorkbenchGetsTheLockBoxAndStoresNothing) {
  for (const Art& art : {beschreibung(), schluessel(), maske(), report()}) {
    for (const bool mehrplatz : {false, true}) {
      SCOPED_TRACE(std::string(art.was) + (mehrplatz ? ", multi-user mode" : ", single-user mode"));
      neu(mehrplatz);
      const std::string b = b_ordner();
      const int a = zolmgen(dir_, art.a_vor + art.a_nach);
      ASSERT_TRUE(erscheint(dir_ + "/a_offen.txt")) << datei("stderr.txt");
      EXPECT_EQ(kaesten("a_offen.txt"), "") << "A opened the object and changed it without a box";
      ASSERT_EQ(ende(zolmgen(b, art.b)), 0) << datei("b/stderr.txt");
      EXPECT_EQ(kaesten_in(b, "b_offen.txt"), art.kasten);
      /* the library's data file as its bytes lie: A holds a record of it
      ** locked, which a reader through the engine would wait for */
      const std::string waehrend = datei("Beispiel/" + std::string(art.daten));
      EXPECT_EQ(waehrend.find(art.b_text), std::string::npos) << "B stored a change";
      if (*art.a_erst) {
        EXPECT_NE(waehrend.find(art.a_erst), std::string::npos) << "A's save is not stored";
      }
      EXPECT_TRUE(nachricht(a));
      ASSERT_EQ(ende(a), 0) << datei("stderr.txt");
      EXPECT_EQ(kaesten("a_fertig.txt"), "") << "A saved again while it held the object";
      const std::string danach = dump(art.bibliothek);
      for (const char* t : {art.a_erst, art.a_ende}) {
        if (*t) {
          EXPECT_NE(danach.find(t), std::string::npos) << t << " not stored:\n" << danach;
        }
      }
      EXPECT_EQ(danach.find(art.b_text), std::string::npos) << danach;
      EXPECT_EQ(unsauber(), "");
    }
  }
}

/* A holds the object and is killed: its lock goes with it, and B opens the
** object without a box and saves its change with the keys that the first
** test's B typed in vain. */
TEST_F(Sperren, AKilledWorkbenchLeavesTheObjectFree) {
  for (const Art& art : {beschreibung(), maske(), report_vorhanden()}) {
    SCOPED_TRACE(art.was);
    neu(false);
    const std::string b = b_ordner();
    if (!art.vorher.empty()) {
      ASSERT_EQ(ende(zolmgen(dir_, art.vorher)), 0) << datei("stderr.txt");
    }
    const int a = zolmgen(dir_, art.a_vor + art.a_nach);
    ASSERT_TRUE(erscheint(dir_ + "/a_offen.txt")) << datei("stderr.txt");
    ::kill(a, SIGKILL);
    int code = 0;
    ASSERT_EQ(win::wait_process(a, 60000, &code), 1);
    ASSERT_EQ(ende(zolmgen(b, art.b)), 0) << datei("b/stderr.txt");
    EXPECT_EQ(kaesten_in(b, "b_offen.txt"), "");
    const std::string d = dump(art.bibliothek);
    EXPECT_NE(d.find(art.b_text), std::string::npos) << "B's change not stored:\n" << d;
  }
}

/* B, refused the object, deletes it (F5 and two answers "Ja"; a report is
** refused before the questions): the delete is refused with the lock box,
** and the object and A's later save stay. */
TEST_F(Sperren, AnObjectAnotherWorkbenchHoldsIsNotDeleted) {
  for (const Art& art : {beschreibung(), maske(), report()}) {
    SCOPED_TRACE(art.was);
    neu(false);
    const std::string b = b_ordner();
    const int a = zolmgen(dir_, art.a_vor + art.a_nach);
    ASSERT_TRUE(erscheint(dir_ + "/a_offen.txt")) << datei("stderr.txt");
    ASSERT_EQ(ende(zolmgen(b, art.loeschen)), 0) << datei("b/stderr.txt");
    EXPECT_NE(kaesten_in(b, "b_frage.txt").find(art.frage), std::string::npos) << kaesten_in(b, "b_frage.txt");
    EXPECT_EQ(kaesten_in(b, "b_loeschen.txt"), art.kasten);
    EXPECT_TRUE(nachricht(a));
    ASSERT_EQ(ende(a), 0) << datei("stderr.txt");
    const std::string d = dump(art.bibliothek);
    EXPECT_NE(d.find(art.a_ende), std::string::npos) << art.a_ende << " not stored:\n" << d;
    EXPECT_EQ(unsauber(), "");
  }
}

/* A copy never lands on an object that another workbench changes: while A
** holds ZOLMBSP1, B copies the program ZWEI onto it, whole and as mask 1;
** both copies are refused with the lock box, and A's later save is stored
** into a ZOLMBSP1 that kept its own texts. */
TEST_F(Sperren, ACopyOntoAProgramAnotherWorkbenchHoldsIsRefused) {
  neu(false);
  {
    std::ofstream t(dir_ + "/zwei.txt");
    t << "library = ZOLMPRGM\nname = \"zwei\"\n\n[record]\ntype = \"PB\"\ndata = \"Programm zwei\"\n\n"
      << "[record]\nnumber = 001\ntype = \"UE\"\nheading = \"Maske von ZWEI\"\nrows = \"24\"\ncolumns = \"080\"\n\n"
      << "[record]\nnumber = 001\ntype = \"BS\"\nsub = 03\ndata = \"   Text aus ZWEI\"\n";
  }
  ASSERT_EQ(run({ZOLM_LOAD, "--dir", arbeit_, dir_ + "/zwei.txt"}), 0) << ausgabe_;
  const Art art = maske();
  const std::string b = b_ordner();
  const int a = zolmgen(dir_, art.a_vor + art.a_nach);
  ASSERT_TRUE(erscheint(dir_ + "/a_offen.txt")) << datei("stderr.txt");
  /* Programm - Kopieren: source folder, program ZWEI, mask 0 (whole: the
  ** target's mask number is passed over, the keys go to the button) or 1
  ** (then the button), target folder, program ZOLMBSP1: the lock box comes
  ** before the question whether the target is to be overwritten */
  for (const char* maske : {"0", "1"}) {
    SCOPED_TRACE(std::string("mask ") + maske);
    const std::string skript = std::string("key Alt+p\nkey Down\nkey Down\nkey Enter\nkey Enter\ntype ZWEI\n") +
                               "key Enter\ntype " + maske + "\nkey Enter\nkey Enter\ntype ZOLMBSP1\nkey Enter\ntype " +
                               maske + "\nkey Enter\n" + (maske[0] == '1' ? "key Enter\n" : "") +
                               "dump b_kopie\nkey Enter\n" + tasten("Esc", 3) + "quit\n";
    ASSERT_EQ(ende(zolmgen(b, skript)), 0) << datei("b/stderr.txt");
    EXPECT_EQ(kaesten_in(b, "b_kopie.txt"), art.kasten) << "refused before the overwrite question";
  }
  EXPECT_TRUE(nachricht(a));
  ASSERT_EQ(ende(a), 0) << datei("stderr.txt");
  const std::string d = dump(art.bibliothek);
  EXPECT_NE(d.find(art.a_ende), std::string::npos) << art.a_ende << " not stored:\n" << d;
  EXPECT_EQ(d.find("Text aus ZWEI"), std::string::npos) << d;
  EXPECT_EQ(unsauber(), "");
}

/* A macro that A edits is not deleted, copied onto or renamed by B, in
** either of the ways the menu offers: B gets "Der Macro ist gesperrt" at
** once, B's command changes nothing, and A's save afterwards stores A's
** text under the macro's name. The source of a description copy that A
** edits is refused the same way, with the description's box. */
TEST_F(Sperren, AMacroAnotherWorkbenchEditsIsNotDeletedCopiedOntoOrRenamed) {
  const std::string oeffnen = "key Alt+m\nkey Enter\ntype ZOLMBSP1.ANLEGEN\nkey Enter\n";
  const std::string a_skript = oeffnen + "type REM Text von A\nkey Enter\ndump a_offen\nwait message\nkey F12\n"
                                         "dump a_fertig\nkey Esc\nkey Esc\nkey Esc\nquit\n";
  struct Fall {
    const char* was;
    std::string b;
  };
  const Fall faelle[] = {
      {"Löschen Macros", "key Alt+m\n" + tasten("Down", 4) + "key Enter\ntype ZOLMBSP1.ANLEGEN\nkey Enter\n"
                         "key Enter\ndump b_box\nkey Enter\n" + tasten("Esc", 3) + "quit\n"},
      {"F5 in the editor's name", "key Alt+m\nkey Enter\ntype ZOLMBSP1.ANLEGEN\nkey F5\ndump b_box\nkey Enter\n" +
                                      tasten("Esc", 3) + "quit\n"},
      {"Kopieren Macros onto it", "key Alt+m\nkey Down\nkey Down\nkey Enter\nkey Enter\nkey Enter\n"
                                  "type ZOLMBSP1.START\nkey Enter\nkey Enter\nkey Enter\ntype ZOLMBSP1.ANLEGEN\n"
                                  "key Enter\ndump b_box\nkey Enter\n" + tasten("Esc", 3) + "quit\n"},
      {"Ändern Macro-Name", "key Alt+m\n" + tasten("Down", 6) + "key Enter\ntype ZOLMBSP1.ANLEGEN\nkey Enter\n"
                            "type ZOLMBSP1.UMBEN\nkey Enter\nkey Enter\ndump b_box\nkey Enter\n" + tasten("Esc", 3) +
                            "quit\n"},
  };
  for (const bool mehrplatz : {false, true}) {
    for (const Fall& f : faelle) {
      SCOPED_TRACE(std::string(f.was) + (mehrplatz ? ", multi-user mode" : ", single-user mode"));
      neu(mehrplatz);
      const std::string b = b_ordner();
      const int a = zolmgen(dir_, a_skript);
      ASSERT_TRUE(erscheint(dir_ + "/a_offen.txt")) << datei("stderr.txt");
      /* the files as their bytes lie: A holds a record locked, which a
      ** reader through the engine would wait for */
      const std::string vorher = datei("Beispiel/zolmmlib") + datei("Beispiel/zolmmlib.mcr");
      ASSERT_EQ(ende(zolmgen(b, f.b)), 0) << datei("b/stderr.txt");
      EXPECT_NE(kaesten_in(b, "b_box.txt").find("Der Macro ist gesperrt"), std::string::npos)
          << kaesten_in(b, "b_box.txt");
      EXPECT_EQ(datei("Beispiel/zolmmlib") + datei("Beispiel/zolmmlib.mcr"), vorher) << "B changed the macro library";
      EXPECT_TRUE(nachricht(a));
      ASSERT_EQ(ende(a), 0) << datei("stderr.txt");
      EXPECT_EQ(kaesten("a_fertig.txt"), "") << "A's save met a box";
      const std::string danach = dump("zolmmlib.mcr");
      const size_t anlegen = danach.find("name = \"ZOLMBSP1.ANLEGEN\"");
      ASSERT_NE(anlegen, std::string::npos) << danach;
      EXPECT_NE(danach.find("REM TEXT VON A", anlegen), std::string::npos) << danach;
      EXPECT_EQ(danach.find("ZOLMBSP1.UMBEN"), std::string::npos) << danach;
      EXPECT_EQ(unsauber(), "");
    }
  }
  /* the copy of a description that A edits: its source is refused */
  neu(false);
  const std::string b = b_ordner();
  const int a = zolmgen(dir_, beschreibung().a_vor + beschreibung().a_nach);
  ASSERT_TRUE(erscheint(dir_ + "/a_offen.txt")) << datei("stderr.txt");
  ASSERT_EQ(ende(zolmgen(b, "key Alt+d\nkey Down\nkey Down\nkey Enter\nkey Enter\ntype ARTIKEL\nkey Enter\n"
                            "dump b_box\nkey Enter\n" + tasten("Esc", 4) + "quit\n")),
            0)
      << datei("b/stderr.txt");
  EXPECT_EQ(kaesten_in(b, "b_box.txt"), beschreibung().kasten);
  EXPECT_TRUE(nachricht(a));
  ASSERT_EQ(ende(a), 0) << datei("stderr.txt");
  EXPECT_EQ(unsauber(), "");
}

/* The source of a report copy that A holds is refused at once with the
** report's box when its number is given (it waited for the lock, then said
** the report was not there), and no copy is stored. */
TEST_F(Sperren, AReportAnotherWorkbenchHoldsIsNotCopied) {
  const Art art = report_vorhanden();
  neu(false);
  const std::string b = b_ordner();
  ASSERT_EQ(ende(zolmgen(dir_, art.vorher)), 0) << datei("stderr.txt");
  const int a = zolmgen(dir_, art.a_vor + art.a_nach);
  ASSERT_TRUE(erscheint(dir_ + "/a_offen.txt")) << datei("stderr.txt");
  /* Report - Kopieren: source folder, program ZOLMBSP1, report 5; then on
  ** to the target report 6 and the copy button, should the box not come */
  const std::string skript =
      "key Alt+r\nkey Down\nkey Down\nkey Enter\nkey Enter\ntype ZOLMBSP1\nkey Enter\ntype 5\nkey Enter\n"
      "dump b_kopie\nkey Enter\nkey Enter\nkey Enter\nkey Enter\ntype 6\nkey Enter\nkey Enter\n" +
      tasten("Esc", 4) + "quit\n";
  ASSERT_EQ(ende(zolmgen(b, skript)), 0) << datei("b/stderr.txt");
  EXPECT_EQ(kaesten_in(b, "b_kopie.txt"), art.kasten);
  EXPECT_TRUE(nachricht(a));
  ASSERT_EQ(ende(a), 0) << datei("stderr.txt");
  const std::string d = dump(art.bibliothek);
  EXPECT_EQ(d.find("number = 006"), std::string::npos) << "a copy was stored:\n" << d;
  EXPECT_EQ(unsauber(), "");
}

/* The dialogs of a program are written under the program's lock, in both
** directions. A has ZOLMBSP1's dialog manager open (F8 in the program
** manager) with an order number changed in the control list, or A holds
** ZOLMBSP1's mask in the designer; B then asks for ZOLMBSP1's dialogs to
** delete dialog 5 (F8, F5, "Ja" twice) or to import a dialog over it (F9,
** the script, number 5, "Ja"): B gets the lock box and nothing of B's
** lands; A's save of the attributes afterwards is stored. */
TEST_F(Sperren, TheDialogsOfAProgramAnotherWorkbenchHoldsAreNotWritten) {
  const std::string programm = "key Alt+p\nkey Enter\ntype ZOLMBSP1\nkey Enter\n";
  const std::string dialoge =
      "library = ZOLMPRGM\nname = \"zolmbsp1\"\n\n"
      "[record]\nnumber = 005\ntype = \"DK\"\nsub = 01\ndata = \"10, 10, 200, 90 STYLE WS_POPUP CAPTION \\\"Alt\\\"\"\n"
      "more = \"DLG_ALT\"\n\n"
      "[record]\nnumber = 005\ntype = \"DD\"\nsub = 00\nline = 001\ndata = \" EDITTEXT 101,60,10,100,12 \"\nmore = \"101\"\n\n"
      "[record]\nnumber = 005\ntype = \"DD\"\nsub = 00\nline = 002\n"
      "data = \" RADIOBUTTON \\\"Privat\\\",103,100,60,50,10 \"\nmore = \"103\"\n\n"
      "[record]\nnumber = 005\ntype = \"DA\"\nsub = 00\nline = 001\nfieldno = 001\nfield = \"NAME$\"\ndata = \"" +
      std::string(66, ' ') + "E" + std::string(22, ' ') + "001\"\nmore = \"101\"\n";
  struct A {
    const char* was;
    std::string vor, nach;
    const char* a_ende; /* in the library once A ended ("" nothing of A's) */
  };
  const A as[] = {
      {"A in the dialog manager",
       programm + "key F8\nkey Enter\nkey Enter\nkey Del\nkey Del\nkey Del\ntype 9\nkey F12\ndump a_offen\n"
                  "wait message\n",
       "key Esc\ndump a_fertig\n" + tasten("Esc", 4) + "quit\n", "fieldno = 009"},
      {"A in the mask designer", maske().a_vor, maske().a_nach, maske().a_ende},
  };
  struct B {
    const char* was;
    std::string skript;
  };
  const B bs[] = {
      {"F8, F5 in the dialog list",
       programm + "key F8\ndump b_box\nkey Enter\nkey F5\nkey Alt+j\nkey Alt+j\n" + tasten("Esc", 4) + "quit\n"},
      {"F9, the import over dialog 5", programm + "key F9\ndump b_box\nkey Enter\ntype {RC}\nkey Enter\ntype 5\n"
                                                  "key Enter\nkey Alt+j\n" + tasten("Esc", 4) + "quit\n"},
  };
  for (const A& a : as) {
    for (const B& b : bs) {
      SCOPED_TRACE(std::string(a.was) + "; B: " + b.was);
      neu(false);
      std::ofstream(dir_ + "/dialoge.txt", std::ios::binary) << dialoge;
      ASSERT_EQ(run({ZOLM_LOAD, "--dir", arbeit_, "--merge", dir_ + "/dialoge.txt"}), 0) << ausgabe_;
      std::ofstream(dir_ + "/neu.rc", std::ios::binary)
          << "DLG_NEU DIALOG 0, 0, 90, 40\r\nCAPTION \"Neu\"\r\nBEGIN\r\n    LTEXT \"Von B\",-1,5,5,60,8\r\nEND\r\n";
      const std::string bo = b_ordner();
      const int pa = zolmgen(dir_, a.vor + a.nach);
      ASSERT_TRUE(erscheint(dir_ + "/a_offen.txt")) << datei("stderr.txt");
      /* A's windows (the dialog manager's lists) hold no box */
      EXPECT_EQ(kaesten("a_offen.txt").find("gesperrt"), std::string::npos) << kaesten("a_offen.txt");
      const std::string vorher = datei("Beispiel/zolmbsp1.pgm");
      std::string skript = b.skript;
      if (const size_t p = skript.find("{RC}"); p != std::string::npos) skript.replace(p, 4, dir_ + "/neu.rc");
      ASSERT_EQ(ende(zolmgen(bo, skript)), 0) << datei("b/stderr.txt");
      EXPECT_EQ(kaesten_in(bo, "b_box.txt"), "Programm-Beschreibung ist gesperrt");
      EXPECT_EQ(datei("Beispiel/zolmbsp1.pgm"), vorher) << "B changed the program description";
      EXPECT_TRUE(nachricht(pa));
      ASSERT_EQ(ende(pa), 0) << datei("stderr.txt");
      for (const char* k : {"gesperrt", "Fehler", "WRITE"}) {
        EXPECT_EQ(kaesten("a_fertig.txt").find(k), std::string::npos) << "A's save met a box: " << kaesten("a_fertig.txt");
      }
      const std::string d = dump("zolmbsp1.pgm");
      EXPECT_NE(d.find(a.a_ende), std::string::npos) << a.a_ende << " not stored:\n" << d;
      EXPECT_NE(d.find("DLG_ALT"), std::string::npos) << d;
      EXPECT_EQ(d.find("DLG_NEU"), std::string::npos) << d;
      EXPECT_EQ(unsauber(), "");
    }
  }
}

/* A generator of the mask editor writes nothing over a macro that another
** workbench edits: while A edits one of the macros that B's generator on
** the new mask 2 writes, B gets "Der Macro ist gesperrt" and neither the
** generator's macros nor its record of the mask are stored (its macros go
** first, as one unit, and the records only after them); A's save is
** stored afterwards. */
TEST_F(Sperren, AGeneratorWritesNothingOverAMacroAnotherWorkbenchEdits) {
  const std::string maske2 =
      "key Alt+p\nkey Enter\ntype ZOLMBSP1\n" + tasten("Enter", 8) + "type 2\nkey Enter\nkey Enter\nkey F12\nkey F12\n";
  struct Fall {
    const char* was;
    const char* macro; /* the one A edits */
    std::string b;     /* B's generator, up to its box */
    const char* satz;  /* the record of mask 2 it writes */
    const char* neu;   /* a macro it makes that was not there */
  };
  const Fall faelle[] = {
      {"menu macro (F11)", "ZOLMBSP1.MENUE.SAA", "key F11\nkey Enter\nkey Alt+s\n", "type = \"MA\"",
       "ZOLMBSP1.MENUE.SAA.KEY"},
      {"master-data program (F7)", "ZOLMBSP1.M2.READ",
       "key F7\ntype ARTIKEL\nkey Enter\nkey Alt+f\nkey Alt+o\n", "type = \"MM\"", "ZOLMBSP1.M2.WRITE"},
  };
  for (const bool mehrplatz : {false, true}) {
    for (const Fall& f : faelle) {
      SCOPED_TRACE(std::string(f.was) + (mehrplatz ? ", multi-user mode" : ", single-user mode"));
      neu(mehrplatz);
      std::ofstream(dir_ + "/macro.txt") << "library = MACROS\nname = \"zolmmlib\"\n\n[macro]\nname = \"" << f.macro
                                         << "\"\nline = \"REM alt\"\n";
      ASSERT_EQ(run({ZOLM_LOAD, "--dir", arbeit_, "--merge", dir_ + "/macro.txt"}), 0) << ausgabe_;
      const std::string b = b_ordner();
      const int a = zolmgen(dir_, "key Alt+m\nkey Enter\ntype " + std::string(f.macro) +
                                      "\nkey Enter\ntype REM Text von A\nkey Enter\ndump a_offen\nwait message\n"
                                      "key F12\ndump a_fertig\nkey Esc\nkey Esc\nkey Esc\nquit\n");
      ASSERT_TRUE(erscheint(dir_ + "/a_offen.txt")) << datei("stderr.txt");
      const std::string vorher = datei("Beispiel/zolmmlib") + datei("Beispiel/zolmmlib.mcr");
      ASSERT_EQ(ende(zolmgen(b, maske2 + f.b + "dump b_box\nkey Enter\n" + tasten("Esc", 5) + "quit\n")), 0)
          << datei("b/stderr.txt");
      EXPECT_NE(kaesten_in(b, "b_box.txt").find("Der Macro ist gesperrt"), std::string::npos)
          << kaesten_in(b, "b_box.txt");
      EXPECT_EQ(datei("Beispiel/zolmmlib") + datei("Beispiel/zolmmlib.mcr"), vorher) << "B changed the macro library";
      EXPECT_EQ(dump("zolmbsp1.pgm").find(f.satz), std::string::npos) << "B wrote its record:\n" << ausgabe_;
      EXPECT_TRUE(nachricht(a));
      ASSERT_EQ(ende(a), 0) << datei("stderr.txt");
      EXPECT_EQ(kaesten("a_fertig.txt"), "") << "A's save met a box";
      const std::string danach = dump("zolmmlib.mcr");
      const size_t da = danach.find("name = \"" + std::string(f.macro) + "\"");
      ASSERT_NE(da, std::string::npos) << danach;
      EXPECT_NE(danach.find("REM TEXT VON A", da), std::string::npos) << danach;
      EXPECT_EQ(danach.find(f.neu), std::string::npos) << danach;
      EXPECT_EQ(unsauber(), "");
    }
  }
}

/* The standard report of the mask editor is not generated over a report
** that another workbench edits: while A holds report 5 in the layout
** editor, B's report number 5 in the dialog "Standard-Report" gets the
** report's lock box at once, and B leaves; A's save is stored and the mask
** B worked on got no settings records. */
TEST_F(Sperren, AStandardReportIsNotGeneratedOverAReportAnotherWorkbenchEdits) {
  neu(false);
  const Art art = report();
  const std::string b = b_ordner();
  const int a = zolmgen(dir_, art.a_vor + art.a_nach);
  ASSERT_TRUE(erscheint(dir_ + "/a_offen.txt")) << datei("stderr.txt");
  ASSERT_EQ(ende(zolmgen(b, "key Alt+p\nkey Enter\ntype ZOLMBSP1\n" + tasten("Enter", 8) +
                                "type 2\nkey Enter\nkey Enter\nkey F12\nkey F12\nkey Shift+F2\ntype ARTIKEL\n"
                                "key Enter\nkey Enter\ntype 5\nkey Enter\ndump b_box\nkey Enter\n" +
                                tasten("Esc", 5) + "quit\n")),
            0)
      << datei("b/stderr.txt");
  /* the box above the dialog */
  const std::string kasten = kaesten_in(b, "b_box.txt");
  EXPECT_EQ(kasten.substr(kasten.rfind(" | ") + 3), art.kasten) << kasten;
  EXPECT_TRUE(nachricht(a));
  ASSERT_EQ(ende(a), 0) << datei("stderr.txt");
  const std::string d = dump(art.bibliothek);
  EXPECT_NE(d.find(art.a_ende), std::string::npos) << art.a_ende << " not stored:\n" << d;
  EXPECT_EQ(d.find("type = \"RP\""), std::string::npos) << d;
  EXPECT_EQ(unsauber(), "");
}

}  // namespace
