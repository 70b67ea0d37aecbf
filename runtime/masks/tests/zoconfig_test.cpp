/*
** Acceptance of the configuration dialog: the program konfprog opens it
** (F2: CALL "zoconfig"; the system menu's "&Konfiguration...") under
** automation scripts; checked on its log, its configuration file and
** dumps.
**
** Screen places (1024 x 768): tabs at y 72 ("Controls" x 376, "Farben"
** 541, "Farbverlauf" 721, "Icons" 894 with five tabs); the frame's
** "S&peichern" at 387, 651 and "&Abbrechen" at 640, 651; on the page a
** mask cell (row r, column c) lies at x = 71 + 12 (c - 1), y = 96 + 29 (r - 1).
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/scripted.h"

namespace {

class Zoconfig : public zolm_test::ScriptedProgram {
 protected:
  /* Each run starts without a configuration file. */
  int run(const std::string& script) {
    std::filesystem::remove(dir_ + "/konfprog.ini");
    return run_scripted({KONFPROG}, script);
  }
  std::vector<std::string> log() { return lines("konfprog.log"); }
  bool im_dump(const std::string& dump, const std::string& text) {
    return file(dump + ".txt").find(text) != std::string::npos;
  }
  /* The line of a drawn control with this caption in a dump. */
  std::string control(const std::string& dump, const std::string& caption) {
    for (const std::string& z : lines(dump + ".txt"))
      if (z.find("text \"" + caption + "\"") != std::string::npos) return z;
    return "";
  }
  /* The configuration file with LF line ends. */
  std::string ini() {
    std::string t;
    for (const std::string& z : lines("konfprog.ini")) t += z + "\n";
    return t;
  }
};

/* Field style "C", field font bold and italic, tab look "Spiralblock" and
** the push-button preview "Windows 3.1": "S&peichern" (clicked or by its
** key) applies and writes them all; "&Abbrechen" keeps everything but the
** tab-control look. */
TEST_F(Zoconfig, SaveAppliesAndWritesCancelKeepsAllButTheTabLook) {
  const std::string aendern =
      "key F2\nclick 909 517\nclick 693 285\nclick 813 285\n"
      "click 376 72\nclick 789 255\nclick 234 204\n";
  struct Fall {
    const char* name;
    const char* ende;
    const char* stand;
    std::vector<std::string> ini;
  };
  const Fall faelle[] = {
      {"speichern", "click 387 651\n", "STAND 12 6 3 0 24",
       {"gr_fieldstyle=12\n", "gr_fieldfont=6\n", "zolm_tabcontrol=3\n", "zolm_pushbutton=ZOLM_TYPE_00;;;;;N\n"}},
      {"taste", "key Alt+p\n", "STAND 12 6 3 0 24",
       {"gr_fieldstyle=12\n", "gr_fieldfont=6\n", "zolm_tabcontrol=3\n", "zolm_pushbutton=ZOLM_TYPE_00;;;;;N\n"}},
      {"abbrechen", "click 640 651\n", "STAND 1 0 3 0 24",
       {"gr_fieldstyle=1\n", "gr_fieldfont=0\n", "zolm_tabcontrol=3\n", "zolm_pushbutton=ZOLM_TYPE_00;;;;;J\n"}},
  };
  for (const Fall& f : faelle) {
    ASSERT_EQ(run(aendern + f.ende + "dump zu\nkey F3\nquit\n"), 0) << f.name;
    EXPECT_EQ(log(), std::vector<std::string>{f.stand}) << f.name;
    EXPECT_FALSE(im_dump("zu", "Programm-Konfiguration")) << f.name << ": the dialog closed";
    const std::string i = ini();
    for (const std::string& e : f.ini) EXPECT_NE(i.find(e), std::string::npos) << f.name << ": " << e << i;
  }
}

/* The part flags: all four pages locked only says so; without "GRADIENT"
** the control has four tabs (the fourth is "Icons"), a locked "COLORS" tab
** cannot be chosen and "FIELDSTYLE" locks the style buttons of "Felder". */
TEST_F(Zoconfig, PartFlagsLockTheDialogTabsAndFields) {
  ASSERT_EQ(run("key F4\ndump gesperrt\nkey Enter\n"
                "key F5\ndump seite\nclick 669 72\ndump farben\nclick 790 72\ndump vierter\nkey Esc\nquit\n"),
            0);
  EXPECT_TRUE(im_dump("gesperrt", "Die Konfigurationsmaske ist gesperrt."));
  EXPECT_FALSE(im_dump("gesperrt", "Programm-Konfiguration"));

  EXPECT_TRUE(im_dump("farben", "Fixed Font")) << "the locked tab keeps the first page";
  EXPECT_FALSE(im_dump("farben", "Windows-Standardfarben"));
  EXPECT_TRUE(im_dump("vierter", "flache Icons")) << "four tabs: the last one is Icons";
  /* Row "Felder" (y 409) disabled, row "Auswahl" (y 438) not. */
  int felder = 0, auswahl = 0;
  for (const std::string& z : lines("seite.txt")) {
    if (z.find("kind radiobutton") == std::string::npos || z.find("text \"\"") == std::string::npos) continue;
    if (z.find(" y 409 ") != std::string::npos && z.find("disabled") != std::string::npos) ++felder;
    if (z.find(" y 438 ") != std::string::npos && z.find("disabled") != std::string::npos) ++auswahl;
  }
  EXPECT_EQ(felder, 13);
  EXPECT_EQ(auswahl, 0);
}

/* Range checks keep the cursor in the field with their messages. */
TEST_F(Zoconfig, RangeChecksRefuseWithTheirMessages) {
  struct Fall {
    std::string script;
    const char* meldung;
    bool erwartet;
  };
  const Fall faelle[] = {
      {"key Tab\nkey Tab\ntype 030\nkey Enter\n", "Mindestwert ist 0,5 oder 0", true},
      {"key Tab\nkey Tab\ntype 050\nkey Enter\n", "Mindestwert ist 0,5 oder 0", false},
      {"key Tab\nkey Tab\ntype 000\nkey Enter\n", "Mindestwert ist 0,5 oder 0", false},
      {"click 541 72\nclick 425 283\nkey Home\ntype 300\nkey Tab\n", "Größter zulässiger Wert ist 255", true},
      {"click 541 72\nclick 425 283\nkey Home\ntype 255\nkey Tab\n", "Größter zulässiger Wert ist 255", false},
  };
  for (const Fall& f : faelle) {
    ASSERT_EQ(run("key F2\n" + f.script + "dump pruefung\nquit\n"), 0) << f.script;
    EXPECT_EQ(im_dump("pruefung", f.meldung), f.erwartet) << f.script << file("pruefung.txt");
    EXPECT_TRUE(im_dump("pruefung", "Programm-Konfiguration")) << f.script;
  }
}

/* Dependent check boxes: "Grauer Hintergrund" switches the standard
** colours on, switching those off takes the grey background along;
** "Icons grau anzeigen" can be changed only while "flache Icons" is on. */
TEST_F(Zoconfig, DependentCheckBoxesFollowEachOther) {
  ASSERT_EQ(run("key F2\nclick 541 72\nclick 177 169\ndump grau\nclick 177 140\ndump aus\n"
                "click 894 72\nclick 345 256\ndump flach_aus\nkey Space\ndump flach_an\nkey Esc\nquit\n"),
            0);
  EXPECT_NE(control("grau", "Windows-Standardfarben").find("checked"), std::string::npos);
  EXPECT_EQ(control("grau", "Windows-Standardfarben").find("unchecked"), std::string::npos);
  EXPECT_NE(control("aus", "Grauer Hintergrund").find("unchecked"), std::string::npos);
  EXPECT_NE(control("flach_aus", "Icons grau anzeigen").find("disabled"), std::string::npos);
  EXPECT_EQ(control("flach_an", "Icons grau anzeigen").find("disabled"), std::string::npos)
      << control("flach_an", "flache Icons") << "\n" << control("flach_an", "Icons grau anzeigen");
}

/* A grid smaller than 22 by 78 is enlarged while the dialog is open and
** comes back afterwards; the main window stays where it was. */
TEST_F(Zoconfig, SmallGridIsEnlargedWhileOpen) {
  ASSERT_EQ(run("dump vorher\nkey F6\ndump offen\nkey Esc\ndump zu\nquit\n"), 0);
  EXPECT_TRUE(im_dump("offen", "level 0 title \"KONFPROG\" row 1 column 1 rows 22 columns 78"));
  EXPECT_EQ(log(), std::vector<std::string>{"STAND 1 0 1 0 20"});
  /* The place of the main window in a dump: " x .. y .." of its line. */
  auto platz = [&](const std::string& dump) {
    for (const std::string& z : lines(dump + ".txt")) {
      if (z.rfind("window ", 0) != 0 || z.find(" \"KONFPROG\" class ") == std::string::npos) continue;
      const size_t x = z.find(" x ");
      const size_t w = z.find(" w ", x);
      return x == std::string::npos ? std::string() : z.substr(x, w == std::string::npos ? std::string::npos : w - x);
    }
    return std::string();
  };
  ASSERT_NE(platz("vorher"), "");
  EXPECT_EQ(platz("offen"), platz("vorher"));
  EXPECT_EQ(platz("zu"), platz("vorher"));
}

/* The system menu's entry opens the dialog; while it is open a second
** start ends at once and the open dialog goes on. */
TEST_F(Zoconfig, SystemMenuEntryOpensItOnce) {
  ASSERT_EQ(run("key Alt+Space\nkey k\ndump offen\nkey Alt+Space\nkey k\nclick 376 72\ndump zweimal\n"
                "key Esc\ndump zu\nkey F3\nquit\n"),
            0);
  EXPECT_TRUE(im_dump("offen", "window 2 \"Programm-Konfiguration\""));
  EXPECT_TRUE(im_dump("offen", "Fixed Font"));
  const std::string z = file("zweimal.txt");
  EXPECT_EQ(z.find("\"Programm-Konfiguration\" class"), z.rfind("\"Programm-Konfiguration\" class"))
      << "one dialog window";
  EXPECT_NE(z.find("\"Spiralblock\""), std::string::npos) << "the open dialog still switches its pages";
  EXPECT_FALSE(im_dump("zu", "Programm-Konfiguration"));
  EXPECT_EQ(log(), std::vector<std::string>{"STAND 1 0 1 0 24"});
}

}  // namespace

namespace {

/* The common file dialogs through the call a generated program makes
** (CALL "__openfile"): the name chosen comes back with code 1, Esc gives
** code 0 and an empty name, the save dialog adds the default extension. */
class Dateidialog : public zolm_test::ScriptedProgram {
 protected:
  std::vector<std::string> lauf(const std::string& script) {
    std::ofstream(dir_ + "/a.txt") << "a";
    std::ofstream(dir_ + "/b.txt") << "b";
    std::ofstream(dir_ + "/c.doc") << "c";
    EXPECT_EQ(run_scripted({KONFPROG}, script), 0) << script;
    return lines("konfprog.log");
  }
};

TEST_F(Dateidialog, AProgramGetsTheChosenFileBack) {
  const std::string d = dir_;
  struct Fall {
    const char* script;
    std::string erwartet;
  };
  const Fall faelle[] = {
      {"key F7\ndump liste\ntype b.txt\nkey Enter\nquit\n", "DATEI 1" + d + "/b.txt"},
      {"key F7\nkey Esc\nquit\n", "DATEI 0"},
      {"key F8\ntype neu\nkey Enter\nquit\n", "DATEI 1" + d + "/neu.txt"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(lauf(f.script), std::vector<std::string>{f.erwartet}) << f.script;
  }
  /* The dialog has the program's title and starts on its first filter. */
  const std::string liste = file("liste.txt");
  EXPECT_NE(liste.find("window 2 \"Datei laden\""), std::string::npos) << liste;
  EXPECT_NE(liste.find("selected 0 \"Texte (*.txt)\""), std::string::npos) << liste;
}

}  // namespace

namespace {

/* F8 on a face field opens the font dialog for that face in size 12 and
** the chosen face comes back into the field; a "Farb-Dialog" button opens
** the colour dialog titled for its row, OK takes the colour into the row,
** Esc leaves the row as it was. */
class ZoconfigDialoge : public zolm_test::ScriptedProgram {
 protected:
  std::string zeile(const std::string& dump, const std::string& anfang) {
    for (const std::string& z : lines(dump + ".txt"))
      if (z.find(anfang) != std::string::npos) return z;
    return "";
  }
};

TEST_F(ZoconfigDialoge, FontAndColourDialogsFillTheirFields) {
  ASSERT_EQ(run_scripted({KONFPROG}, "key F2\nkey F8\ndump schrift\ntype Arial\nkey Enter\ndump feld\nquit\n"), 0);
  EXPECT_NE(zeile("schrift", "window 3 ").find("\"Schriftart\""), std::string::npos);
  EXPECT_NE(zeile("schrift", "id 1152").find("text \"Courier New\""), std::string::npos);
  EXPECT_NE(zeile("schrift", "id 1153").find("text \"12\""), std::string::npos);
  EXPECT_NE(zeile("feld", "Fixed Font  ").find("Arial_"), std::string::npos) << zeile("feld", "Fixed Font  ");

  struct Fall {
    const char* taste;
    const char* zeile;
  };
  const Fall faelle[] = {{"Enter", "Farbe Markierung    __0   __0   __0"},
                         {"Esc", "Farbe Markierung    -_1   -_1   -_1"}};
  for (const Fall& f : faelle) {
    ASSERT_EQ(run_scripted({KONFPROG}, std::string("key F2\nclick 541 72\nclick 744 291\ndump farbe\nkey ") + f.taste +
                                           "\ndump nachher\nquit\n"),
              0);
    EXPECT_NE(zeile("farbe", "window 3 ").find("\"Farbe Markierung\""), std::string::npos) << f.taste;
    EXPECT_NE(zeile("nachher", "Farbe Markierung").find(f.zeile), std::string::npos)
        << f.taste << ": " << zeile("nachher", "Farbe Markierung");
  }
}

}  // namespace
