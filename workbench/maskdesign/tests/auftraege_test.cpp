/*
** progmsk2 reached from the designer's keys, the block operations with the
** mask clipboard, the paste, the text file of a mask, and the file fields;
** headless under scripts.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "workbench/descriptions/filedesc.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/auftraege.h"
#include "values/zstring.h"
#include "workbench/maskdesign/tests/designerstart.h"
#include "workbench/shell/frame.h"

namespace {

using dstest::DesignerTest;
using werkbank_test::datei;

/* Each request of progmsk2 reached from its designer key shows what it
** shows first: the file field's data-file selection (17, here without
** descriptions), box mode (16), block marking (19), the text-file dialog
** (14); the key left after it ends the request, Esc then the designer. */
TEST_F(DesignerTest, RequestsFromTheDesignerKeys) {
  struct Fall {
    const char* taste;
    const char* ende;
    const char* titel;   /* of window level 1, or "" */
    const char* zeigt;   /* in the dump */
  } faelle[] = {
      {"F2", "key Enter\n", "", "Keine Datei-Beschreibungen vorhanden"},
      {"Shift+F3", "key Esc\n", "", "pane \"Boxen zeichnen\""},
      {"Shift+F8", "key Esc\n", "", "message \"Maskenausschnitt kann markiert werden.\""},
      {"Shift+F7", "key Esc\n", "Datei schreiben/lesen", "Maske in Datei "},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.taste);
    designer(1, std::string("key Down\nkey Down\nkey ") + f.taste + "\ndump a\n" + f.ende + "dump b\nkey Esc\n");
    const std::string d = datei("a.txt");
    EXPECT_EQ(dstest::ebene(d, 1).titel, f.titel);
    EXPECT_NE(d.find(f.zeigt), std::string::npos) << d;
    EXPECT_FALSE(dstest::ebene(datei("b.txt"), 1).da) << "the request has ended";
    EXPECT_EQ(zmask::masken_zustand().boxmodus, 0);
    EXPECT_EQ(zmask::masken_zustand().blockmodus, 0);
  }
}

std::string ablage() {
  zshell::Zwischenwerte zw;
  return zshell::text(__get_clipboard(1));
}

void ablage_setzen(const std::string& t) {
  zshell::Zwischenwerte zw;
  __put_clipboard(1, zolm::make_temporary(t.data(), static_cast<int>(t.size())));
}

/* Rows 2-3 "abc" and "d&&" with the field at 03/002 (its AT text made by
** the attribute key); the block of columns 1-3 copied with Ctrl+C holds
** exactly the rows and the field at its relative place; Ctrl+V at 10/020
** puts the text there and the field at 11/021. */
TEST_F(DesignerTest, BlockCopyAndPasteThroughTheClipboard) {
  std::string zum_ziel = "key Home\n";
  for (int i = 0; i < 7; ++i) zum_ziel += "key Down\n";
  zum_ziel += "key Tab\n";
  for (int i = 0; i < 9; ++i) zum_ziel += "key Right\n";
  designer(7, "key Down\ntype abc\nkey Down\nkey Home\ntype d&&\nkey Left\nkey Shift+F4\nkey F12\n"
              "key Up\nkey Home\nkey Shift+F8\nkey Right\nkey Right\nkey Down\nkey Ctrl+C\nkey Esc\n" +
              zum_ziel + "dump vor\nkey Ctrl+V\ndump nach\nkey Esc\nkey N\n");
  const zmask::Maskenzustand& z = zmask::masken_zustand();
  const std::string t = ablage();
  const std::string kopf = "ZOLM2\r\n6abc\r\n6d&&\r\n1\r\n";
  ASSERT_GE(t.size(), kopf.size() + 303 + 2);
  EXPECT_EQ(t.substr(0, kopf.size()), kopf);
  EXPECT_EQ(t.substr(kopf.size(), 5), "02002");
  EXPECT_EQ(t.find("\r\n", kopf.size()), t.size() - 2) << "one field line, the last";
  EXPECT_EQ(t.substr(t.size() - 2), "\r\n");
  const std::vector<std::string> p = dstest::panes(datei("vor.txt"));
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[1], "Zeile: 10");
  EXPECT_EQ(p[2], "Spalte: 20");
  EXPECT_EQ(z.maskenzeile[10].substr(19, 3), "abc");
  EXPECT_EQ(z.maskenzeile[11].substr(19, 3), "d&&");
  int bei = 0;
  for (int i = 1; i <= z.feldanzahl; ++i) bei += z.at_texte[i].compare(0, 5, "11021") == 0 ? 1 : 0;
  EXPECT_EQ(bei, 1);
}

/* Text another program put on the clipboard is no mask data: the message,
** and the mask stays as it was. */
TEST_F(DesignerTest, PasteOfOtherTextIsRefused) {
  ablage_setzen("Hallo Welt\r\n");
  designer(1, "key Ctrl+V\ndump fehler\nkey Enter\nkey Esc\n");
  EXPECT_NE(datei("fehler.txt").find("In der Zwischenablage befinden sich keine Maskendaten."), std::string::npos)
      << datei("fehler.txt");
  EXPECT_EQ(zmask::masken_zustand().maskenzeile[1].substr(0, 5), "     ");
}

/* Mask 1 (24 rows, one field) written to a text file: the header, 24 row
** lines of kind 6, the field. Read into the new mask 7 and written again,
** the file is the same byte for byte. The dialog proposes the direction
** chosen last in the workbench's run, so every call here chooses its own. */
TEST_F(DesignerTest, MaskTextFileRoundTrip) {
  const std::string eins = ordner + "/maske1.txt", zwei = ordner + "/maske7.txt";
  designer(1, "key Shift+F7\nkey Space\nkey Enter\ntype " + eins + "\nkey Enter\nkey Esc\n");
  const std::string text = dstest::slurp(eins);
  ASSERT_EQ(text.compare(0, 7, "ZOLM24;"), 0) << text.substr(0, 40);
  std::vector<std::string> zeilen;
  for (size_t a = 0, e; (e = text.find("\r\n", a)) != std::string::npos; a = e + 2) zeilen.push_back(text.substr(a, e - a));
  ASSERT_EQ(zeilen.size(), 1u + 24u + 1u + 1u);
  for (int i = 1; i <= 24; ++i) EXPECT_EQ(zeilen[static_cast<size_t>(i)][0], '6') << i;
  EXPECT_EQ(zeilen[3].substr(0, 21), "6Kunde:    &&&&&&&&&&");
  EXPECT_EQ(zeilen[25], "1");
  EXPECT_EQ(zeilen[26].substr(0, 5), "03011");

  designer(7, "key Shift+F7\nkey Down\nkey Space\nkey Enter\ntype " + eins + "\nkey Enter\ndump gelesen\n"
              "key Shift+F7\nkey Space\nkey Enter\ntype " + zwei + "\nkey Enter\nkey Esc\nkey N\n");
  EXPECT_EQ(dstest::ebene(datei("gelesen.txt"), 0).bei(3, 1, 6), "Kunde:");
  EXPECT_EQ(dstest::slurp(zwei), text);
}

/* An existing target asks before it is overwritten; "Nein" keeps it. */
TEST_F(DesignerTest, ExistingTextFileAsksBeforeOverwriting) {
  const std::string pfad = ordner + "/alt.txt";
  FILE* f = std::fopen(pfad.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("alt", f);
  std::fclose(f);
  designer(1, "key Shift+F7\nkey Space\nkey Enter\ntype " + pfad + "\nkey Enter\ndump frage\nkey N\nkey Esc\n");
  const std::string frage = werkbank_test::kastentext("frage.txt");
  EXPECT_EQ(frage.rfind("Die Datei ", 0), 0u) << frage;
  EXPECT_NE(werkbank_test::kastentext("frage.txt").find(win::oem_to_utf8(OEM("Soll sie überschrieben werden ?"))),
            std::string::npos);
  EXPECT_EQ(dstest::slurp(pfad), "alt");
}

/* A target in a folder that is not there: the file dialog refuses it with
** its own notice naming the folder, and no file is made; Esc leaves the
** dialog and the mask of the text file. */
TEST_F(DesignerTest, TextFileInAMissingFolderIsRefusedByTheDialog) {
  const std::string pfad = ordner + "/fehlt/maske.txt";
  designer(1, "key Shift+F7\nkey Space\nkey Enter\ntype " + pfad + "\nkey Enter\ndump fehler\nkey Enter\nkey Esc\ndump zurueck\n"
              "key Esc\n");
  const std::string d = datei("fehler.txt");
  EXPECT_NE(d.find(ordner + "/fehlt\\nDer Pfad existiert nicht."), std::string::npos) << d;
  EXPECT_FALSE(std::filesystem::exists(pfad));
  EXPECT_EQ(datei("zurueck.txt").find("window 2 "), std::string::npos) << datei("zurueck.txt");
}

/* A block of row 3 (the text and the field at 03/011) marked with the
** keys, moved two rows down and copied or moved there after the question;
** Enter without a move ends without a question. */
TEST_F(DesignerTest, BlockCopiedOrMovedWithItsField) {
  std::string markieren = "key Down\nkey Down\nkey Shift+F8\n";
  for (int i = 0; i < 19; ++i) markieren += "key Right\n";
  struct Fall {
    const char* name;
    std::string skript;
    std::string zeile3, zeile5;
    std::vector<std::string> felder;
  } faelle[] = {
      {"copy", markieren + "key Enter\nkey Down\nkey Down\nkey Enter\ndump frage\nkey K\n", "Kunde:    &&&&&&&&&&",
       "Kunde:    &&&&&&&&&&", {"03011", "05011"}},
      {"move", markieren + "key Enter\nkey Down\nkey Down\nkey Enter\nkey V\n", "", "Kunde:    &&&&&&&&&&", {"05011"}},
      {"no move, no question", markieren + "key Enter\nkey Enter\n", "Kunde:    &&&&&&&&&&", "", {"03011"}},
      {"deleted after the question", markieren + "key Del\nkey J\n", "", "", {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    designer(1, f.skript + "dump nach\nkey Esc\nkey N\n");
    const zmask::Maskenzustand& z = zmask::masken_zustand();
    auto links = [](const std::string& t) {
      std::string x = t;
      x.resize(20, ' ');
      return x;
    };
    EXPECT_EQ(z.maskenzeile[3].substr(0, 20), links(f.zeile3));
    EXPECT_EQ(z.maskenzeile[5].substr(0, 20), links(f.zeile5));
    std::vector<std::string> pos;
    for (int i = 1; i <= z.feldanzahl; ++i) {
      const char m = zmask::at_mark(z.at_texte[i]);
      if (m == ' ' || m == 'X') pos.push_back(z.at_texte[i].substr(0, 5));
    }
    std::sort(pos.begin(), pos.end());
    EXPECT_EQ(pos, f.felder);
    EXPECT_EQ(z.blockmodus, 0);
  }
  EXPECT_NE(werkbank_test::kastentext("frage.txt").find("Maskenausschnitt kopieren/verschieben ?"), std::string::npos);
}

/* A drag with the mouse in the key loop marks a block and turns to moving
** it; a plain click marks nothing and asks nothing. */
TEST_F(DesignerTest, BlockMarkedWithTheMouse) {
  designer(1, "dump start\nkey Esc\n");
  const std::string d = datei("start.txt");
  designer(1, "click " + dstest::zelle(d, 5, 5) + "\nkey Shift+F12\ndump klick\ndrag " + dstest::zelle(d, 3, 1) + " " +
                  dstest::zelle(d, 3, 20) + "\nkey x\ndump gezogen\nkey Esc\nkey Esc\n");
  const std::string k = datei("klick.txt");
  EXPECT_EQ(k.find("Maskenausschnitt"), std::string::npos) << "a click marks nothing";
  const std::vector<std::string> p = dstest::panes(k);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[1], "Zeile: 5");
  const std::string g = datei("gezogen.txt");
  EXPECT_NE(g.find("message \"Maskenausschnitt kann verschoben werden.\""), std::string::npos) << g.substr(0, 3000);
  EXPECT_EQ(zmask::masken_zustand().blockmodus, 0);
}

/* A file field from a description (a dBASE file KUNDEN): the picture of
** its type at the cursor and a field of kind "D" with the file and field
** name at that place. */
TEST_F(DesignerTest, FileFieldFromItsDescription) {
  zdesc::lib_close(zdesc::kZOLMDLIB);
  ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMDLIB, *zdesc::library_def(zdesc::kZOLMDLIB), ordner + "/").ok());
  zdesc::FileDescription k;
  k.file = "KUNDEN";
  k.has_typ = true;
  k.file_type = 'D';
  k.fields = {{"NAME$", 1, 'A', 10, 0, ""}, {"DATUM", 2, 'D', 8, 0, ""}, {"BETRAG", 3, 'N', 8, 2, ""}};
  zdesc::KeyDesc k0;
  k0.parts[0] = 1;
  k.keys = {k0};
  ASSERT_TRUE(zdesc::save_description(zdesc::kZOLMDLIB, k).ok());
  struct Fall {
    const char* waehlen; /* in the list of the file's fields, by name */
    std::string bild;
    const char* feld;
  } faelle[] = {
      {"", "$$$$#,##", "BETRAG"},
      {"key Down\n", "^^.^^.^^^^", "DATUM"},
      {"key Down\nkey Down\n", "&&&&&&&&&&", "NAME$"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.feld);
    designer(7, std::string("key Down\nkey Down\nkey Right\nkey F2\nkey Enter\n") + f.waehlen + "key Enter\nkey Esc\nkey N\n");
    const zmask::Maskenzustand& z = zmask::masken_zustand();
    EXPECT_EQ(z.maskenzeile[3].substr(1, f.bild.size() + 1), f.bild + " ");
    ASSERT_EQ(z.feldanzahl, 1);
    EXPECT_EQ(z.at_texte[1].substr(0, 5), "03002");
    EXPECT_EQ(zmask::at_get(z.at_texte[1], zmask::at_kind), "D");
    EXPECT_EQ(zmask::at_get(z.at_texte[1], zmask::at_file), "KUNDEN  ");
    EXPECT_EQ(zshell::ohne_blanks_hinten(zmask::at_get(z.at_texte[1], zmask::at_field)), f.feld);
  }
  zdesc::lib_close(zdesc::kZOLMDLIB);
}

/* A name longer than the dialog's 255 characters is refused, never cut to
** another file's name. */
TEST_F(DesignerTest, TooLongFileNameIsRefused) {
  const std::string lang = ordner + "/" + std::string(300, 'x') + ".txt";
  designer(1, "key Shift+F7\nkey Space\nkey Enter\ntype " + lang + "\nkey Enter\ndump fehler\nkey Enter\nkey Esc\n");
  EXPECT_NE(datei("fehler.txt").find("Der Dateiname ist zu lang"), std::string::npos);
  for (const auto& e : std::filesystem::directory_iterator(ordner)) {
    EXPECT_NE(e.path().extension(), ".txt") << "nothing written: " << e.path();
  }
}

/* Shift+F10 in box mode opens the request's help page by its fixed name;
** a page that is not there says so. */
TEST_F(DesignerTest, HelpPageOfTheRequest) {
  zshell::werkbank().hilfe_aufrufe.clear();
  designer(1, "key Shift+F3\nkey Shift+F10\nkey Esc\nkey Esc\n");
  /* the page is opened from the help folder that holds it, not looked for
  ** in a "hilfe" of the current folder alone */
  const std::vector<std::string>& seiten = zshell::werkbank().hilfe_aufrufe;
  ASSERT_EQ(seiten.size(), 1u);
  const std::string ende = "/KAP_2B/004_Gestalten_Masken_Layout.html";
  EXPECT_EQ(seiten[0].substr(seiten[0].size() - std::min(seiten[0].size(), ende.size())), ende) << seiten[0];
  EXPECT_TRUE(std::filesystem::is_regular_file(seiten[0])) << seiten[0];
}

}  // namespace
