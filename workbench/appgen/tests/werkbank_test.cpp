/*
** The generator dialogs of the mask designer as a user runs them: zolmgen
** headless under a script on the sample (with a second file description,
** KUNDE, beside ARTIKEL), the sample's mask 1 opened in the designer, and
** the program description read back with zolm-dump.
*/
#include <gtest/gtest.h>

#include <string>

#include "workbench/testsupport/werkbank.h"

namespace {

std::string mal(int n, const char* taste) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string("key ") + taste + "\n";
  return s;
}

class Generatordialoge : public zolm_wb::Werkbank {};

/* F7 on the sample's mask 1 (it has its master-data file: the dialog opens
** with "Stammdatenverwaltung mit Modus-Abfrage"): "KUN$E" is refused with
** its message and the input comes back with the cursor on the "$"; Del and
** "D" typed there make "KUNDE", which OK stores as the mask's master-data
** file. */
TEST_F(Generatordialoge, RefusedFileNameIsMendedAtItsBadCharacter) {
  ASSERT_EQ(run({ZOLM_LOAD, "--dir", arbeit_, "--merge", std::string(APPGEN_TESTDATA) + "/report_dateien.txt"}), 0) << ausgabe_;
  std::string s = "key Alt+p\nkey Enter\ntype ZOLMBSP1\n" + mal(7, "Enter") + "key F12\nkey F12\n";
  s += "key F7\n" + mal(8, "Del") + "type KUN$E\nkey Enter\ndump fehler\nkey Enter\n";
  s += "key Del\ntype D\ndump gemendet\nkey End\nkey Enter\n";
  s += "key Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";
  ASSERT_EQ(starten(s), 0) << datei("stderr.txt");
  EXPECT_NE(kaesten("fehler.txt").find("Name darf nur aus Buchstaben und Ziffern bestehen"), std::string::npos)
      << datei("fehler.txt");
  EXPECT_NE(datei("gemendet.txt").find("KUNDE"), std::string::npos) << datei("gemendet.txt");
  const std::string p = dump("zolmbsp1.pgm");
  ASSERT_FALSE(p.empty()) << ausgabe_;
  EXPECT_NE(p.find("number = 001\ntype = \"SV\"\ndata = \"KUNDE\""), std::string::npos) << p;
  EXPECT_EQ(unsauber(), "");
}

/* The standard report's list "Druck-Felder" on a new mask 2 of the sample
** (character mode), for KUNDE with all fields. RETURN on UMSATZ's line
** walks through field, sum and group change (their choice lists open below
** the line); then the heading is typed right in the line's heading column:
** Tab and F12 there only beep and the input goes on, cursor down takes it.
** On NAME$'s line a heading typed and left by cursor up goes back to the
** group change and stores nothing. F12 in the list saves: the heading
** records of the mask hold the typed heading and the untouched ones. */
TEST_F(Generatordialoge, PrintFieldHeadingIsTypedInTheList) {
  ASSERT_EQ(run({ZOLM_LOAD, "--dir", arbeit_, "--merge", std::string(APPGEN_TESTDATA) + "/report_dateien.txt"}), 0) << ausgabe_;
  parameter(184, "0");
  std::string s = "key Alt+p\nkey Enter\ntype ZOLMBSP1\nkey Enter\n" + mal(6, "Enter") +
                  "key F12\ntype 2\nkey Enter\nkey Enter\nkey F12\nkey F12\n";
  s += "key Shift+F2\ntype KUNDE\nkey Enter\nkey Enter\ntype 60\nkey Enter\nkey Enter\nkey Enter\n"
       "type Kundenliste\nkey Enter\nkey Space\nkey Alt+o\ndump liste\n";
  /* UMSATZ: field, sum "Nein", no group change, then the heading in place */
  s += "key Down\nkey Down\nkey Enter\nkey Enter\ndump summe\nsnap summe\nkey Enter\nkey Enter\ndump eingabe\nsnap eingabe\n" +
       mal(40, "Del") + "type Umsatz\nkey Tab\ndump tab\nkey F12\ndump f12\nkey End\ntype  gesamt\nkey Down\ndump angenommen\nsnap angenommen\n";
  /* NAME$: field, group change, a heading typed and left by cursor up */
  s += "key Up\nkey Enter\nkey Enter\nkey Enter\n" + mal(40, "Del") + "type Verworfen\nkey Up\ndump zurueck\nsnap zurueck\n"
       "key Esc\nkey Esc\ndump unveraendert\nkey F12\ndump fertig\n";
  s += "key Esc\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";
  ASSERT_EQ(starten(s), 0) << datei("stderr.txt");
  /* the list's line 3 as a dump shows it, and whether the list is the
  ** current level with nothing opened over it */
  const auto zeile3 = [this](const std::string& d) {
    const std::string t = datei(d);
    const size_t p = t.find("  | 3  UMSATZ");
    return p == std::string::npos ? std::string("<none>") : t.substr(p, t.find('\n', p) - p);
  };
  const auto liste_oben = [this](const std::string& d) {
    const std::string t = datei(d);
    return t.find("current title \"Druck-Felder") != std::string::npos && t.find("\nlevel 3 ") == std::string::npos;
  };
  EXPECT_TRUE(liste_oben("eingabe.txt")) << "the heading is typed in the list:\n" << datei("eingabe.txt");
  EXPECT_TRUE(liste_oben("tab.txt")) << "Tab keeps the input going:\n" << datei("tab.txt");
  EXPECT_NE(zeile3("tab.txt").find(" Umsatz "), std::string::npos) << zeile3("tab.txt");
  EXPECT_TRUE(liste_oben("f12.txt")) << "F12 does not save from the heading:\n" << datei("f12.txt");
  EXPECT_TRUE(liste_oben("angenommen.txt")) << datei("angenommen.txt");
  EXPECT_NE(zeile3("angenommen.txt").find(" Umsatz gesamt "), std::string::npos) << zeile3("angenommen.txt");
  /* the choice lists open below the cursor's line: row 6 + its row in the list */
  EXPECT_NE(datei("summe.txt").find("current title \"Summe drucken ? \" row 9 column 32 "), std::string::npos)
      << datei("summe.txt");
  EXPECT_NE(datei("zurueck.txt").find("current title \"Gruppenwechsel ? \" row 8 column 23 "), std::string::npos)
      << "cursor up goes back to the group change:\n" << datei("zurueck.txt");
  EXPECT_EQ(datei("zurueck.txt").find("Verworfen"), std::string::npos) << datei("zurueck.txt");
  EXPECT_EQ(datei("unveraendert.txt").find("Verworfen"), std::string::npos) << datei("unveraendert.txt");
  const std::string p = dump("zolmbsp1.pgm");
  ASSERT_FALSE(p.empty()) << ausgabe_;
  /* the heading records of mask 2: sub 10, the field number as line */
  const auto ueberschrift = [&p](int feld) {
    const std::string k = "number = 002\ntype = \"RP\"\nsub = 10\nsub2 = 0" + std::to_string(feld) + "\ndata = \"";
    const size_t a = p.find(k);
    return a == std::string::npos ? std::string("<none>") : p.substr(a + k.size(), p.find('"', a + k.size()) - a - k.size());
  };
  EXPECT_EQ(ueberschrift(3), "Umsatz gesamt") << p;
  EXPECT_EQ(ueberschrift(2), "Name") << p;
  EXPECT_EQ(ueberschrift(1), "Kdnr") << p;
  EXPECT_EQ(unsauber(), "");
}

}  // namespace
