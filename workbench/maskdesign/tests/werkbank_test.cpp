/*
** The mask designer in character mode as a user runs it: zolmgen headless
** under a script on the sample, the sample's mask 1 opened, a box drawn
** with the cursor keys, text typed beside it, the box moved, the mask
** saved. What the screen shows after the keys is what the designer shows
** when it draws the whole mask again; zolm-dump reads back the rows and
** the box where the keys put them, and zolmtree-check finds every library
** sound.
*/
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "workbench/testsupport/werkbank.h"

namespace {

std::string mal(int n, const char* taste) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string("key ") + taste + "\n";
  return s;
}

/* The keys that open mask 1 of the sample program ZOLMBSP1 in the mask
** designer (the program's description, its fields, F12 twice). */
std::string beispielmaske() { return "key Alt+p\nkey Enter\ntype ZOLMBSP1\n" + mal(7, "Enter") + "key F12\nkey F12\n"; }

/* From the top left cell of the edit area to row r, column c. */
std::string zur_zelle(int r, int c) { return mal(3, "PgUp") + "key Home\n" + mal(r - 1, "Down") + mal(c - 1, "Right"); }

/* The text of the record of type `typ` for row `zeile` in a dump, or "". */
std::string satz(const std::string& dump, const char* typ, int zeile) {
  char kopf[64];
  std::snprintf(kopf, sizeof kopf, "type = \"%s\"\nsub = %02d\n", typ, zeile);
  const size_t p = dump.find(kopf);
  if (p == std::string::npos) return "";
  const size_t e = dump.find("[record]", p);
  return dump.substr(p, e == std::string::npos ? std::string::npos : e - p);
}

class Maskendesigner : public zolm_wb::Werkbank {};

/* A box from row 13, column 40 to row 17, column 70; "XYZ" typed under its
** bottom frame (row 18 from column 45); the box moved three columns right
** in box editing; "Q" typed in its row right of it at its new place (row
** 15, column 75). The screen after the keys, its characters and its
** pixels, equals the screen after the redraw key; the saved mask holds the
** text and the box at 13/43..17/73. */
TEST_F(Maskendesigner, TypingBesideABoxAndMovingItShowAndSaveWhatAFullRedrawShows) {
  parameter(184, "0");
  /* the mask drawn whole by the redraw key before the keys too: the
  ** snapshots compare what the keys drew, not how the mask was opened */
  std::string s = beispielmaske() + "key Shift+F12\n";
  s += zur_zelle(13, 40) + "key Shift+F3\n" + mal(4, "Down") + mal(30, "Right") + "key Esc\nkey Enter\n";
  s += zur_zelle(18, 45) + "type XYZ\n";
  s += zur_zelle(15, 50) + "key Shift+F3\nkey PgDn\n" + mal(3, "Right") + "key Shift+F3\ndump boxfrage\nkey J\n";
  s += zur_zelle(15, 75) + "type Q\n";
  s += "snap nach_tasten\ndump nach_tasten\nkey Shift+F12\nsnap neu_gezeichnet\ndump neu_gezeichnet\n";
  s += "key Esc\ndump frage\nkey J\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";
  ASSERT_EQ(starten(s), 0) << datei("stderr.txt");
  EXPECT_NE(kaesten("boxfrage.txt").find("Box"), std::string::npos) << kaesten("boxfrage.txt");
  EXPECT_NE(kaesten("frage.txt").find("Die Maske wurde ver"), std::string::npos) << kaesten("frage.txt");
  EXPECT_EQ(datei("nach_tasten.txt"), datei("neu_gezeichnet.txt"));
  const std::string bild = datei("nach_tasten.png");
  ASSERT_FALSE(bild.empty());
  EXPECT_TRUE(bild == datei("neu_gezeichnet.png")) << "the screen after the keys differs from the whole mask drawn again";

  const std::string p = dump("zolmbsp1.pgm");
  ASSERT_FALSE(p.empty()) << ausgabe_;
  EXPECT_NE(satz(p, "BS", 18).find("data = \"" + std::string(44, ' ') + "XYZ\""), std::string::npos) << satz(p, "BS", 18);
  EXPECT_NE(satz(p, "BS", 15).find(std::string(74, ' ') + "Q\""), std::string::npos) << satz(p, "BS", 15);
  EXPECT_NE(p.find("type = \"KT\"\nsub = 13\nsub2 = 43\ndata = \"1304317073"), std::string::npos) << p;
  EXPECT_EQ(p.find("data = \"1304017070"), std::string::npos) << "the box stays at its old place too";
  EXPECT_EQ(unsauber(), "");
}

/* The sample's mask opened as a user opens it, without a redraw first: the
** first screen, its pixels and its characters, equals the screen after
** the redraw key (the line under the file label "S:ARTIKEL" and the title
** preview shows the mask's colour on both, not the workbench's gradient
** through the mask). */
TEST_F(Maskendesigner, TheSampleMaskOpensAsAFullRedrawShowsIt) {
  parameter(184, "0");
  std::string s = beispielmaske();
  s += "snap geoeffnet\ndump geoeffnet\nkey Shift+F12\nsnap neu_gezeichnet\ndump neu_gezeichnet\n";
  s += "key Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";
  ASSERT_EQ(starten(s), 0) << datei("stderr.txt");
  EXPECT_NE(datei("geoeffnet.txt").find("S:ARTIKEL"), std::string::npos) << datei("geoeffnet.txt");
  EXPECT_EQ(datei("geoeffnet.txt"), datei("neu_gezeichnet.txt"));
  const std::string bild = datei("geoeffnet.png");
  ASSERT_FALSE(bild.empty());
  EXPECT_TRUE(bild == datei("neu_gezeichnet.png")) << "the screen after opening differs from the whole mask drawn again";
}

/* Shift+Ins in graphics mode asks what to insert, in a box titled
** "Einfügen" whose text and buttons show their umlauts as umlauts;
** "&Abbrechen" closes it and inserts nothing. */
TEST_F(Maskendesigner, TheInsertQuestionOfGraphicsModeShowsItsUmlauts) {
  parameter(184, "0");
  std::string s = beispielmaske();
  s += "key Shift+F11\nkey Shift+Ins\ndump wahl\nsnap wahl\nkey a\ndump danach\n";
  s += "key Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";
  ASSERT_EQ(starten(s), 0) << datei("stderr.txt");
  const std::string wahl = datei("wahl.txt");
  EXPECT_NE(wahl.find("title \"Einfügen\""), std::string::npos) << wahl;
  EXPECT_NE(kaesten("wahl.txt").find("Was soll eingefügt werden ?"), std::string::npos) << kaesten("wahl.txt");
  EXPECT_NE(wahl.find("\"&Gelöschte Objekte\""), std::string::npos) << wahl;
  EXPECT_EQ(datei("danach.txt").find("title \"Einfügen\""), std::string::npos) << datei("danach.txt");
}

/* A box from row 13, column 40 to row 17, column 70 (a face and a margin of
** two pixels around its cells), then one key at a time beside it: a
** character typed in the cell right of, left of, above and below it and at
** its four corners, a delete and a backspace beside its frame, a second box
** drawn right of it and stepped towards it. After each key (and Home, so
** that the cursor stands outside the boxes, where the redraw leaves it) the
** screen equals the screen after the redraw key that follows it. In box
** editing, a step of the second box next to the first and back leaves the
** screen as it was before. */
TEST_F(Maskendesigner, KeysBesideABoxShowWhatAFullRedrawShows) {
  parameter(184, "0");
  struct Fall {
    const char* name;
    std::string tasten;
  };
  const Fall faelle[] = {
      {"rechts", zur_zelle(15, 71) + "type R\n"},
      {"links", zur_zelle(15, 39) + "type L\n"},
      {"oben", zur_zelle(12, 50) + "type O\n"},
      {"unten", zur_zelle(18, 50) + "type U\n"},
      {"ecke_ol", zur_zelle(12, 39) + "type a\n"},
      {"ecke_or", zur_zelle(12, 71) + "type b\n"},
      {"ecke_ul", zur_zelle(18, 39) + "type c\n"},
      {"ecke_ur", zur_zelle(18, 71) + "type d\n"},
      {"entf_rechts", zur_zelle(14, 71) + "key Del\n"},
      {"entf_links", zur_zelle(14, 38) + "key Del\n"},
      {"zurueck", zur_zelle(16, 72) + "key Backspace\n"},
      {"zweite_box", zur_zelle(14, 73) + "key Shift+F3\n" + mal(2, "Down") + mal(5, "Right") + "key Esc\nkey Enter\n"},
      {"schritt", zur_zelle(15, 75) + "key Shift+F3\nkey PgDn\nkey Left\nkey Shift+F3\nkey J\n"},
  };
  std::string s = beispielmaske();
  s += zur_zelle(13, 40) + "key Shift+F3\n" + mal(4, "Down") + mal(30, "Right") + "key Esc\nkey Enter\nkey Shift+F12\n";
  for (const Fall& f : faelle) {
    s += f.tasten + "key Home\nsnap " + f.name + "\nkey Shift+F12\nsnap " + f.name + "_neu\n";
  }
  /* in box editing the second box one step to the first and back: the
  ** rows printed around it go through the first box's cells, whose face and
  ** text come back */
  s += zur_zelle(15, 75) + "key Shift+F3\nkey PgDn\nsnap vor_schritt\nkey Left\nkey Right\nsnap nach_schritt\n";
  s += "key Shift+F3\nkey J\n";
  s += "key Esc\nkey N\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";
  ASSERT_EQ(starten(s), 0) << datei("stderr.txt");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::string bild = datei(std::string(f.name) + ".png");
    ASSERT_FALSE(bild.empty());
    EXPECT_TRUE(bild == datei(std::string(f.name) + "_neu.png")) << "the screen after the key differs from a redraw";
  }
  const std::string vor = datei("vor_schritt.png");
  ASSERT_FALSE(vor.empty());
  EXPECT_TRUE(vor == datei("nach_schritt.png")) << "a step to the first box and back leaves it changed";
  EXPECT_EQ(unsauber(), "");
}

/* A box drawn under the file label "S:ARTIKEL" at the mask's top left and
** stepped in box editing up to the label's row and back: the rows printed
** again around the box leave the label as the redraw key shows it. */
TEST_F(Maskendesigner, ABoxSteppedByTheFileLabelLeavesItAsAFullRedrawShowsIt) {
  parameter(184, "0");
  std::string s = beispielmaske();
  s += zur_zelle(4, 4) + "key Shift+F3\n" + mal(2, "Down") + mal(8, "Right") + "key Esc\nkey Enter\nkey Shift+F12\n";
  s += zur_zelle(5, 6) + "key Shift+F3\nkey PgDn\nkey Up\nkey Up\ndump oben\nkey Down\nkey Down\n";
  s += "key Shift+F3\nkey J\nkey Home\nsnap zurueck\ndump zurueck\nkey Shift+F12\nsnap neu\ndump neu\n";
  s += "key Esc\nkey N\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";
  ASSERT_EQ(starten(s), 0) << datei("stderr.txt");
  EXPECT_EQ(datei("oben.txt").find("S:ARTIKEL"), std::string::npos) << "the box did not reach the label";
  EXPECT_NE(datei("zurueck.txt").find("S:ARTIKEL"), std::string::npos) << datei("zurueck.txt");
  EXPECT_EQ(datei("zurueck.txt"), datei("neu.txt"));
  const std::string bild = datei("zurueck.png");
  ASSERT_FALSE(bild.empty());
  EXPECT_TRUE(bild == datei("neu.png")) << "the box's steps left the label changed";
  EXPECT_EQ(unsauber(), "");
}

/* The records of mask `nummer` of a dump whose type is one of `typen`, in
** their order. */
std::string maskensaetze(const std::string& dump, const char* nummer, std::initializer_list<const char*> typen) {
  std::string r;
  for (size_t p = dump.find("[record]"); p != std::string::npos;) {
    const size_t e = dump.find("[record]", p + 1);
    const std::string s = dump.substr(p, e == std::string::npos ? std::string::npos : e - p);
    for (const char* t : typen)
      if (s.find(std::string("\nnumber = ") + nummer + "\ntype = \"" + t + "\"\n") != std::string::npos) r += s;
    p = e;
  }
  return r;
}

/* Back from the designer of the sample's mask 1, the mask number takes a
** typed number as every other field does, whether it is typed over the 1
** or after the 1 was rubbed out: "Maske Nr. 2 nicht vorhanden. Anlegen ?"
** is asked, "Ja" and the header's keys open the designer on mask 2, and a
** file field placed there is stored in mask 2. Mask 1 keeps its rows and
** its fields: nothing typed for mask 2 reaches it. */
TEST_F(Maskendesigner, AfterTheDesignerATypedMaskNumberCreatesTheSecondMask) {
  parameter(184, "0");
  const std::string vorher = dump("zolmbsp1.pgm");
  ASSERT_FALSE(vorher.empty()) << ausgabe_;
  const struct {
    const char* name;
    const char* tasten;
  } faelle[] = {{"typed over", "type 2\n"}, {"rubbed out first", "key End\nkey Backspace\nkey Backspace\nkey Backspace\ntype 2\n"}};
  int n = 0;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::string k = "m" + std::to_string(++n);
    std::string s = beispielmaske() + "key Esc\n";
    s += std::string(f.tasten) + "key Enter\ndump " + k + "_frage\nkey Alt+j\n" + mal(6, "Enter") +
         "key Space\nkey Enter\nkey Enter\ntype Zweite Maske\nkey Enter\ndump " + k + "_designer\n";
    s += mal(3, "Down") + "key Home\ntype Bez:  \nkey F2\ntype ARTIKEL\nkey Enter\ntype BEZ$\nkey Enter\n";
    s += "key F12\nkey Alt+o\nkey F12\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";
    ASSERT_EQ(starten(s, {}, 120, k + ".txt"), 0) << datei("stderr.txt");
    EXPECT_NE(kaesten(k + "_frage.txt").find("Maske Nr. 2 nicht vorhanden. Anlegen ?"), std::string::npos)
        << datei(k + "_frage.txt");
    EXPECT_NE(datei(k + "_designer.txt").find("pane \"Maske: 2\""), std::string::npos) << datei(k + "_designer.txt");
    const std::string p = dump("zolmbsp1.pgm");
    ASSERT_FALSE(p.empty()) << ausgabe_;
    EXPECT_NE(p.find("number = 002\ntype = \"UE\"\nflag = \"N\"\nshowdate = \"N\"\nheading = \"Zweite Maske\""),
              std::string::npos)
        << p;
    EXPECT_NE(maskensaetze(p, "002", {"AT"}).find("field = \"BEZ$\""), std::string::npos) << p;
    EXPECT_NE(maskensaetze(p, "002", {"BS"}).find("data = \"Bez:  &&&&"), std::string::npos) << p;
    EXPECT_EQ(maskensaetze(p, "001", {"BS", "AT", "SV"}), maskensaetze(vorher, "001", {"BS", "AT", "SV"}));
    EXPECT_EQ(unsauber(), "");
    /* the next case starts from the sample again */
    ASSERT_EQ(run({ZOLM_LOAD, "--dir", arbeit_, "--replace", std::string(ZOLM_SAMPLE) + "/zolmbsp1.txt"}), 0) << ausgabe_;
  }
}

}  // namespace
