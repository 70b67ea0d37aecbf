/*
** zolmgen as a program, headless under automation scripts, in a folder whose
** libraries zolm-load made from the description layer's text fixtures.
** The stand-ins of the modules that are not built say on the standard error
** stream that they ran, with the libraries open at their call: the test
** reads the open files from there. A parameter file names the folder as the
** working directory, unless a test starts without one (the first start).
*/
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "testsupport/pictures.h"
#include "testsupport/scripted.h"

namespace {

class Zolmgen : public zolm_test::ScriptedProgram {
 protected:
  /* A folder with a short name: a working directory has at most 64
  ** characters. */
  void SetUp() override {
    ScriptedProgram::SetUp();
    std::filesystem::remove_all(dir_);
    static int nummer = 0;
    dir_ = win::temp_directory() + "/zg" + std::to_string(win::current_process_id()) + "_" + std::to_string(++nummer);
    std::filesystem::remove_all(dir_);
    win::make_directory(dir_);
    std::vector<std::string> argv = {ZOLM_LOAD, "--dir", dir_};
    for (const char* t : {"zolmdlib.txt", "zolmmlib.txt", "zolmhelp.txt"})
      argv.push_back(std::string(DESCR_TESTDATA) + "/" + t);
    win::SpawnOptions o;
    const int pid = win::spawn_process(argv, o);
    int code = -1;
    ASSERT_EQ(win::wait_process(pid, zolm_test::deadline_ms(60000), &code), 1);
    ASSERT_EQ(code, 0) << "zolm-load";
    arbeitsverzeichnis(dir_ + "/");
  }
  /* A parameter file whose line 2 names the working directory, with
  ** further lines (line number, text). */
  void arbeitsverzeichnis(const std::string& pfad, const std::vector<std::pair<int, std::string>>& zeilen = {}) {
    std::vector<std::string> z(207);
    z[0] = "1";
    z[1] = pfad;
    for (const auto& [n, t] : zeilen) z[static_cast<size_t>(n - 1)] = t;
    std::ofstream f(dir_ + "/zol4dat.dat", std::ios::binary);
    for (const std::string& t : z) f << t << "\r\n";
  }
  /* zolmgen under the script; its standard error stream into stderr.txt. */
  int starten(const std::string& script, const std::vector<std::string>& umgebung = {}) {
    std::ofstream(dir_ + "/script.txt") << script;
    std::vector<std::string> env = scripted_env();
    env.insert(env.end(), umgebung.begin(), umgebung.end());
    return run_process({"/bin/sh", "-c", "exec \"$0\" 2>stderr.txt", ZOLMGEN}, env);
  }
  /* The workbench's lines of the standard error stream ("zolmgen: ...",
  ** such as a help page it cannot show). */
  std::vector<std::string> module() {
    std::vector<std::string> v;
    for (const std::string& z : lines("stderr.txt"))
      if (z.rfind("zolmgen: ", 0) == 0) v.push_back(z.substr(9));
    return v;
  }
  /* The menu of a dump: its items, "checked" where they carry a mark. */
  std::vector<std::string> menue(const std::string& dump) {
    std::vector<std::string> v;
    bool drin = false;
    for (const std::string& z : text_lines(file(dump))) {
      if (z == "  menu") {
        drin = true;
        continue;
      }
      if (drin && z.rfind("    ", 0) != 0 && z.rfind("  ", 0) != 0) break;
      if (drin && z.rfind("  sysmenu", 0) == 0) break;
      if (drin) v.push_back(z);
    }
    return v;
  }
  int pruefen(const std::string& name) { return run_process({ZOLMTREE_CHECK, "-q", dir_ + "/" + name}, {}); }
};

/* The start: the parameter file and the state file before any library
** opens, the main menu with ZOLMDLIB, ZOLMMLIB, ZOLMHELP and ZOLMMLOK open
** (files 1, 2, 9, 10) and the others closed; the end, by the close of the
** main window, "Ende" or "Datei - Beenden" in the main menu, runs the
** workbench end (ON EXIT), which writes both files, closes the libraries
** cleanly and exits with 0. */
TEST_F(Zolmgen, StartsWithItsFourLibrariesAndEndsCleanly) {
  for (const char* ende : {"quit\n", "key Alt+e\n", "key Alt+d\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"}) {
    SetUp();
    ASSERT_EQ(starten("dump laeuft\n" + std::string(ende)), 0) << ende << file("stderr.txt");
    EXPECT_TRUE(module().empty()) << ende;
    const std::string d = file("laeuft.txt");
    EXPECT_NE(d.find("window 1 \"ZOLMGEN\""), std::string::npos) << d;
    EXPECT_NE(d.find("  2046 \"&Ende\""), std::string::npos) << "the main menu's bar" << d;
    for (const char* bib : {"zolmdlib", "zolmmlib", "zolmhelp", "zolmmlok"})
      EXPECT_EQ(pruefen(bib), 0) << ende << ": " << bib << " closed cleanly";
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/zolmref.zol")) << "file 8 was not opened";
    const std::vector<std::string> p = lines("zol4dat.dat");
    ASSERT_EQ(p.size(), 207u) << ende;
    EXPECT_EQ(p[1], dir_ + "/") << ende;
    EXPECT_EQ(lines("zol4dat2.dat").size(), 143u) << ende;
    TearDown();
  }
}

/* The first start in an empty folder: the working directory "Beispiel"
** below it is created after the question, the libraries are made there,
** and the end writes the parameter file of the first start (its generation
** target the C program of WIN32, 22, which this system builds) and the
** state file of the new directory (which counts as converted). */
TEST_F(Zolmgen, FirstStartCreatesTheExampleDirectoryAndWritesBothFiles) {
  std::filesystem::remove(dir_ + "/zol4dat.dat");
  ASSERT_EQ(starten("dump frage\nkey Enter\nkey Alt+e\n"), 0) << file("stderr.txt");
  const std::string frage = file("frage.txt");
  EXPECT_NE(frage.find("Das Verzeichnis "), std::string::npos) << frage;
  EXPECT_NE(frage.find("existiert nicht. Anlegen ?"), std::string::npos) << frage;
  EXPECT_TRUE(module().empty());
  const std::vector<std::string> p = lines("zol4dat.dat");
  ASSERT_EQ(p.size(), 207u);
  EXPECT_EQ(p[1], dir_ + "/Beispiel/");
  const std::pair<int, const char*> erwartet[] = {{39, "22"}, {122, "1"}, {184, "1"}, {196, "25"}, {41, "N"},
                                                   {116, "3"}, {3, "50"}, {4, "100"},  {38, "60"},  {1, "1"}};
  for (const auto& [n, wert] : erwartet) EXPECT_EQ(p[static_cast<size_t>(n - 1)], wert) << "line " << n;
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/Beispiel/zolmdlib.zol")) << "the libraries of the new directory";
  const std::vector<std::string> z = text_lines(file("Beispiel/zol4dat2.dat"));
  ASSERT_EQ(z.size(), 143u);
  for (int n : {53, 137, 143}) EXPECT_EQ(z[static_cast<size_t>(n - 1)], "J") << "state line " << n;
}

/* The statement help lies in the start directory. Where it has none, the
** start copies the library that comes with the system (the statement list
** is filled); a library the folder holds, even one of its files alone, is
** left as it was (a file alone stays the open error it was before). */
TEST_F(Zolmgen, AStartDirectoryWithoutStatementHelpGetsTheShippedOne) {
  const std::string geliefert = std::string(ZOLM_DATENORDNER) + "/zolmhelp";
  ASSERT_GT(std::filesystem::file_size(geliefert), 100000u) << "the shipped library holds the statements";
  const std::string ende = "key Alt+e\n";
  struct Fall {
    const char* name;
    std::vector<const char*> bleibt; /* files of the folder's own library */
    int code;                        /* the workbench's exit code */
  };
  const Fall faelle[] = {{"none", {}, 0},
                         {"whole", {"zolmhelp", "zolmhelp.i1", "zolmhelp.zol"}, 0},
                         {"one file", {"zolmhelp.zol"}, 2}};
  for (const Fall& f : faelle) {
    SetUp();
    for (const char* d : {"zolmhelp", "zolmhelp.i1", "zolmhelp.zol"}) {
      if (std::find(f.bleibt.begin(), f.bleibt.end(), std::string(d)) == f.bleibt.end())
        std::filesystem::remove(dir_ + "/" + d);
    }
    const bool eigene = !f.bleibt.empty();
    const auto vorher = eigene ? std::filesystem::file_size(dir_ + "/" + f.bleibt.front()) : 0;
    /* the open error's box waits for Enter; the menu is left by "Ende" */
    ASSERT_EQ(starten(f.code == 2 ? "dump box\nkey Enter\n" : ende), f.code) << f.name << file("stderr.txt");
    if (f.code == 2) EXPECT_NE(file("box.txt").find("Fehler bei Datei-OPEN "), std::string::npos) << f.name;
    if (f.code == 0) {
      EXPECT_EQ(pruefen("zolmhelp"), 0) << f.name;
    }
    if (!eigene) {
      EXPECT_EQ(std::filesystem::file_size(dir_ + "/zolmhelp"), std::filesystem::file_size(geliefert)) << f.name;
    } else if (f.code != 0) {
      EXPECT_EQ(std::filesystem::file_size(dir_ + "/" + f.bleibt.front()), vorher) << f.name;
      EXPECT_FALSE(std::filesystem::exists(dir_ + "/zolmhelp")) << f.name;
    } else {
      EXPECT_EQ(std::filesystem::file_size(dir_ + "/" + f.bleibt.front()), vorher) << f.name;
      EXPECT_LT(std::filesystem::file_size(dir_ + "/zolmhelp"), std::filesystem::file_size(geliefert)) << f.name;
    }
    TearDown();
  }
}

/* A library that cannot be opened because it is damaged (a folder in the
** place of one of its files) does not end the workbench: its box names it
** and its repair, it stays closed, and the workbench goes on with the
** other libraries to the main menu and ends as always. */
TEST_F(Zolmgen, ADamagedLibraryIsNamedAndTheWorkbenchGoesOn) {
  for (const char* ordner : {"zolmhelp.zol", "zolmdlib.zol"}) {
    SetUp();
    std::filesystem::remove(dir_ + "/" + ordner);
    std::filesystem::create_directories(dir_ + "/" + ordner);
    ASSERT_EQ(starten("dump box\nkey Enter\ndump menue\nquit\n"), 0) << ordner << file("stderr.txt");
    EXPECT_TRUE(module().empty()) << ordner;
    EXPECT_EQ(lines("zol4dat.dat").size(), 207u) << ordner;
    const std::string box = file("box.txt");
    const std::string bib = std::string(ordner).substr(0, std::string(ordner).find('.'));
    EXPECT_NE(box.find("window 2 \"Fehler\""), std::string::npos) << ordner << box;
    EXPECT_NE(box.find("Die Bibliothek"), std::string::npos) << ordner << box;
    EXPECT_NE(box.find(dir_ + "/" + bib), std::string::npos) << ordner << box;
    EXPECT_NE(box.find("zolmtree-check --repair " + dir_), std::string::npos) << ordner << box;
    EXPECT_NE(file("menue.txt").find("\"&Ende\""), std::string::npos) << ordner << "the main menu";
    EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/" + ordner)) << ordner;
    TearDown();
  }
}

/* A parameter file or a state file that is no file (a link to /dev/zero,
** a pipe) is not read: the workbench says so in an error box, goes on with
** the defaults and ends as always, writing real files in their places. */
TEST_F(Zolmgen, ASettingsFileThatIsNoFileIsSaidAndNotRead) {
  const struct {
    const char* datei;
    bool pipe;
  } faelle[] = {{"zol4dat.dat", false}, {"zol4dat2.dat", false}, {"zol4dat2.dat", true}};
  for (const auto& f : faelle) {
    SetUp();
    std::filesystem::remove(dir_ + "/" + f.datei);
    if (f.pipe) {
      ASSERT_EQ(mkfifo((dir_ + "/" + f.datei).c_str(), 0600), 0);
    } else {
      std::filesystem::create_symlink("/dev/zero", dir_ + "/" + f.datei);
    }
    ASSERT_EQ(starten("dump box\nkey Enter\ndump laeuft\nquit\n"), 0) << f.datei << file("stderr.txt");
    const std::string box = file("box.txt");
    EXPECT_NE(box.find(" \"Fehler\" class"), std::string::npos) << f.datei << box;
    EXPECT_NE(box.find(std::string("Fehler 19 beim Lesen von ") + f.datei), std::string::npos) << f.datei << box;
    EXPECT_NE(box.find(": das ist keine Datei"), std::string::npos) << f.datei << box;
    EXPECT_NE(box.find("oder eine Pipe"), std::string::npos) << f.datei << box;
    EXPECT_NE(file("laeuft.txt").find("window 1 \"ZOLMGEN\""), std::string::npos) << f.datei;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir_ + "/" + f.datei))) << f.datei;
    EXPECT_EQ(lines("zol4dat.dat").size(), 207u) << f.datei;
    EXPECT_EQ(lines("zol4dat2.dat").size(), 143u) << f.datei;
    TearDown();
  }
}

/* Every command of the menu bar, chosen with the keyboard, calls its
** module with its choice: each reaches a module of zolmgen's list (none
** shows the box of a module that is not there, none writes a line on the
** standard error stream), and the built ones show their masks. */
TEST_F(Zolmgen, EveryMenuPathCallsItsModuleWithItsChoice) {
  /* to the n-th entry of a drop-down, which opens on its first entry */
  auto runter = [](int n) {
    std::string t;
    for (int i = 1; i < n; ++i) t += "key Down\n";
    return t;
  };
  struct Eintrag {
    char leiste;        /* the bar item's Alt key */
    std::string tasten; /* then to the item */
    const char* modul;
    int wahl;
  };
  std::vector<Eintrag> pfade;
  for (int i = 1; i <= 5; ++i) pfade.push_back({'d', runter(i), "progdatv", 10 + i});
  pfade.push_back({'m', runter(1), "progmacv", 21});
  for (int i = 1; i <= 3; ++i) pfade.push_back({'m', runter(2) + "key Right\n" + runter(i), "progmacv", 220 + i});
  const int macros[] = {23, 24, 25, 26, 27, 28, 29};
  for (int i = 0; i < 7; ++i) pfade.push_back({'m', runter(3 + i), "progmacv", macros[i]});
  pfade.push_back({'c', "", "proggenr", 3});
  for (int i = 1; i <= 4; ++i) pfade.push_back({'p', runter(i), "progprog", 40 + i});
  pfade.push_back({'f', "", "progprog", 5});
  pfade.push_back({'g', "", "proggenr", 6});
  for (int i = 1; i <= 3; ++i) pfade.push_back({'r', runter(i), "progrep", 70 + i});
  const int param[] = {81, 82, 83, 84, 85, 86, 187, 88};
  for (int i = 0; i < 8; ++i) pfade.push_back({'a', runter(1 + i), "progparm", param[i]});
  pfade.push_back({'a', runter(13), "progparm", 89});
  std::string skript = "wait 300\n";
  /* progmacv is built: its commands show their masks, ESC on the first
  ** field goes back to the menu */
  const std::pair<int, const char*> macv_titel[] = {
      {21, "Fullscreen-Editor"}, {221, "Drucken Macro-Auswahl"}, {222, "Drucken Macro-Referenzliste"},
      {223, "Drucken alle Macros eines Programms"}, {23, "Kopieren Macros"},
      {24, "Reorganisation Macro-Bibliothek"}, {25, "Löschen Macros"}, {26, "Macro-Inhaltsverzeichnis"},
      {27, "Ändern Macro-Name"}, {28, "Suchen in Macros"}, {29, "Löschen unbenutzte Macros"}};
  /* the report manager is built: its masks by call code */
  const std::pair<int, const char*> rep_titel[] = {
      {71, "Verwalten Report-Beschreibungen"}, {72, "Drucken Report-Beschreibung"}, {73, "Kopieren Report-Beschreibung"}};
  for (size_t k = 0; k < pfade.size(); ++k) {
    const Eintrag& e = pfade[k];
    const std::string modul = e.modul;
    const bool macv = modul == "progmacv", rep = modul == "progrep", datv = modul == "progdatv";
    /* a title without a drop-down runs at once */
    const bool ohne_liste = std::string("cfg").find(e.leiste) != std::string::npos;
    skript += std::string("key Alt+") + e.leiste + "\n" + (ohne_liste ? "" : e.tasten + "key Enter\n") +
              "dump pfad" + std::to_string(k) + "\n" + (macv ? "dump macv" + std::to_string(e.wahl) + "\n" : "") +
              (rep ? "dump rep" + std::to_string(e.wahl) + "\n" : "") +
              (datv ? "dump datv" + std::to_string(e.wahl) + "\n" : "") +
              (modul == "progprog" ? "dump prog" + std::to_string(e.wahl) + "\n" : "") + "key Esc\nkey Esc\nkey Esc\n";
    /* the generation dialog, the presets, the key tables they hand on to
    ** and the file description editor are built: Esc on the first field
    ** leaves them; the program description manager's main mask (41), the
    ** check (5), the print (42), the copy (43) and the reorganisation (44)
    ** are left with Esc */
  }
  ASSERT_EQ(starten(skript + "dump ende\nquit\n"), 0) << file("stderr.txt");
  EXPECT_TRUE(module().empty()) << file("stderr.txt");
  for (size_t k = 0; k < pfade.size(); ++k) {
    const std::string d = file("pfad" + std::to_string(k) + ".txt");
    EXPECT_FALSE(d.empty()) << pfade[k].modul << " " << pfade[k].wahl;
    EXPECT_EQ(d.find("ist nicht vorhanden"), std::string::npos) << pfade[k].modul << " " << pfade[k].wahl << d;
  }
  for (const auto& [wahl, titel] : macv_titel) {
    const std::string d = file("macv" + std::to_string(wahl) + ".txt");
    EXPECT_NE(d.find(titel), std::string::npos) << wahl << d.substr(0, 400);
  }
  for (const auto& [wahl, titel] : rep_titel) {
    const std::string d = file("rep" + std::to_string(wahl) + ".txt");
    EXPECT_NE(d.find(titel), std::string::npos) << wahl << d.substr(0, 400);
  }
  for (const auto& [wahl, titel] : {std::pair<int, const char*>{42, "Drucken Programm-Beschreibung"},
                                    {43, "Kopieren Programm-Beschreibung"},
                                    {44, "Reorganisieren Programm-Beschreibung"}, {5, "Programm-Überprüfung"}}) {
    const std::string d = file("prog" + std::to_string(wahl) + ".txt");
    EXPECT_NE(d.find(titel), std::string::npos) << wahl << d.substr(0, 400);
  }
  EXPECT_NE(file("datv11.txt").find("Verwalten Datei-Beschreibungen"), std::string::npos) << file("datv11.txt");
  EXPECT_NE(file("datv11.txt").find("Datei-Name"), std::string::npos) << file("datv11.txt");
  EXPECT_EQ(file("ende.txt").find("level 1 "), std::string::npos) << "no window of a command is left open";
}

/* The toggles of "Param" show their settings (parameter lines 160, 159,
** 157, 188) as marks; choosing one flips its setting and its mark and
** calls no module. */
TEST_F(Zolmgen, TogglesFlipTheirSettingsInPlace) {
  arbeitsverzeichnis(dir_ + "/", {{160, "J"}, {159, "N"}, {157, "N"}, {188, "N"}});
  const std::string waehlen = "key Alt+a\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n";
  ASSERT_EQ(starten("dump vorher\nsnap vorher\n" + waehlen + "dump einmal\nkey Esc\nkey Esc\n" + waehlen +
                    "dump zweimal\nkey Esc\nkey Esc\n" + waehlen + "key Esc\nkey Esc\nkey Alt+e\n"),
            0)
      << file("stderr.txt");
  auto marken = [this](const std::string& dump) {
    std::vector<std::string> v;
    for (const std::string& z : menue(dump))
      if (z.find(" checked") != std::string::npos) v.push_back(z.substr(z.find('"')));
    return v;
  };
  const std::vector<std::string> nur = {"\"Graphischer &Listendruck\" checked"};
  EXPECT_EQ(marken("vorher.txt"), nur);
  EXPECT_TRUE(marken("einmal.txt").empty());
  EXPECT_EQ(marken("zweimal.txt"), nur);
  EXPECT_TRUE(module().empty()) << "no module was called";
  const std::vector<std::string> p = lines("zol4dat.dat");
  ASSERT_EQ(p.size(), 207u);
  EXPECT_EQ(p[159], "N") << "three times flipped";
  EXPECT_EQ(p[158], "N");
  /* the bar: ten items at positions 1 to 8, 10 and 11 */
  std::vector<std::string> leiste;
  for (const std::string& z : menue("vorher.txt"))
    if (z.rfind("    ", 0) != 0) leiste.push_back(z);
  EXPECT_EQ(leiste, (std::vector<std::string>{"  -1 \"&Datei\"", "  -1 \"&Macro\"", "  2018 \"&Compiler\"",
                                              "  -1 \"&Programm\"", "  2023 \"Prü&fen\"", "  2024 \"&Generator\"",
                                              "  -1 \"&Report\"", "  -1 \"P&aram\"", "  -1 \"&Hilfe\"",
                                              "  2046 \"&Ende\""}));
}

/* Unattended generation: ZOLMAUTORUN with a generation mode runs the
** generator and ends without a menu, with exit code 1 when nothing was
** generated (here the folder has no description of the workbench ZOLMGEN,
** which GEN32 generates: said, and no key waited for); the same word in
** lower case is no mode and the menu is shown. */
TEST_F(Zolmgen, UnattendedGenerationEndsWithTheGeneratorsResult) {
  ASSERT_EQ(starten("", {"ZOLMAUTORUN= GEN32 "}), 1) << file("stderr.txt");
  EXPECT_EQ(module(), (std::vector<std::string>{"Programm " + dir_ + "/zolmgen nicht vorhanden"}));
  EXPECT_EQ(lines("zol4dat.dat").size(), 207u) << "the workbench end ran";
  SetUp();
  ASSERT_EQ(starten("dump menue\nquit\n", {"ZOLMAUTORUN=gen32"}), 0) << file("stderr.txt");
  EXPECT_TRUE(module().empty());
  EXPECT_NE(file("menue.txt").find("\"&Generator\""), std::string::npos);
}

/* The "Hilfe" menu opens the handbooks of the help pages (beside the
** program); without a display their paths are recorded. */
TEST_F(Zolmgen, TheHelpMenuOpensTheHandbooks) {
  ASSERT_EQ(starten("key Alt+h\nkey Enter\nkey Esc\nkey Esc\nkey Esc\n"
                    "key Alt+h\nkey Down\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nquit\n"),
            0)
      << file("stderr.txt");
  const std::vector<std::string> m = module();
  ASSERT_EQ(m.size(), 2u) << file("stderr.txt");
  EXPECT_EQ(m[0].rfind("Hilfeseite /", 0), 0u) << m[0];
  EXPECT_NE(m[0].find("/hilfe/index.html"), std::string::npos) << m[0];
  EXPECT_NE(m[1].find("/hilfe/zolmbhb.html"), std::string::npos) << m[1];
}

}  // namespace

/* A field entered from the menu is shown marked whole, though the menu's
** area is painted again after the field was marked: in the snapshot taken
** on entry, the cells that the field shows unmarked once a character was
** typed and taken back all carry the mark colour, none the field's own. */
TEST_F(Zolmgen, AFieldEnteredFromTheMenuIsMarkedWhole) {
  const uint32_t markfarbe = 0x000080; /* the highlight colour of the display's standard colours */
  const std::pair<int, const char*> dialoge[] = {{5, "macv25"}, {7, "macv27"}};
  std::string skript = "wait 300\n";
  for (const auto& [runter, name] : dialoge) {
    skript += "key Alt+m\n"; /* the drop-down opens on its first entry */
    for (int i = 1; i < runter; ++i) skript += "key Down\n";
    skript += std::string("key Enter\nsnap ") + name + "m\ntype a\nkey Backspace\nsnap " + name +
              "u\nkey Esc\nkey Esc\nkey Esc\n";
  }
  ASSERT_EQ(starten(skript + "quit\n"), 0) << file("stderr.txt");
  for (const auto& [runter, name] : dialoge) {
    SCOPED_TRACE(name);
    const zolm_test::Png m = zolm_test::read_png(dir_ + "/" + name + "m.png");
    const zolm_test::Png u = zolm_test::read_png(dir_ + "/" + name + "u.png");
    ASSERT_TRUE(m.w > 0 && m.w == u.w && m.h == u.h);
    /* the rightmost column with the mark colour, and the middle of its band */
    int mx = -1, oben = -1, unten = -1;
    for (int x = m.w - 1; x >= 0 && mx < 0; --x)
      for (int y = 0; y < m.h; ++y)
        if (m.at(x, y) == markfarbe) {
          if (oben < 0) oben = y;
          unten = y;
          mx = x;
        }
    ASSERT_GE(mx, 0) << "the entered field shows its mark";
    const int my = (oben + unten) / 2;
    /* the field's cells on that line: its own colour in the unmarked snapshot */
    const uint32_t feld = u.at(mx, my);
    ASSERT_NE(feld, markfarbe) << "the field is unmarked once it was typed in";
    int links = mx, rechts = mx;
    while (links > 0 && u.at(links - 1, my) == feld) --links;
    while (rechts + 1 < u.w && u.at(rechts + 1, my) == feld) ++rechts;
    ASSERT_GT(rechts - links, 100) << "a field wider than its marked tail";
    int markiert = 0;
    for (int x = links; x <= rechts; ++x) markiert += m.at(x, my) == markfarbe;
    EXPECT_EQ(markiert, rechts - links + 1) << "field cells from x " << links << " to " << rechts;
  }
}
