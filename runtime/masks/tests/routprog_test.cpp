/*
** Acceptance of FIELDMOVE, FIELDLOAD, MENUE$, MOVE_PICTURE, GR_GRIDSETTING
** and GR_DIALOGHEADER: the program routprog (written the way generated
** programs look) runs headless under automation scripts and is checked on
** its log, the file of saved field places, text dumps and screenshots.
*/
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/pictures.h"
#include "testsupport/scripted.h"

namespace {

using zolm_test::Png;
using zolm_test::read_png;

class RoutProgram : public zolm_test::ScriptedProgram {
 protected:
  int run(const std::string& script) { return run_scripted({ROUTPROG}, script, {"ZOLMINI=" + dir_}); }
  std::vector<std::string> log() { return lines("routprog.log"); }
  std::string zeile(const std::string& dump, int row) { return dump_row(dump, 0, row); }
  /* The column (1-based) where text starts in a row of a dump (UTF-8, one
  ** character a cell), 0 if absent. */
  int spalte(const std::string& dump, int row, const std::string& text) {
    const std::string z = zeile(dump, row);
    const size_t p = z.find(text);
    if (p == std::string::npos) return 0;
    int n = 1;
    for (size_t i = 0; i < p; ++i) n += (static_cast<unsigned char>(z[i]) & 0xC0) != 0x80;
    return n;
  }
  void fld_schreiben(const std::string& text) { std::ofstream(dir_ + "/routprog.fld", std::ios::binary) << text; }
};

/* A 24-bit .bmp of w x h pixels in one colour. */
std::string bmp(int w, int h, uint32_t rgb) {
  const int zeile = (w * 3 + 3) / 4 * 4;
  const int groesse = 54 + zeile * h;
  std::string b(static_cast<size_t>(groesse), '\0');
  auto le = [&](int pos, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[static_cast<size_t>(pos + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B', b[1] = 'M';
  le(2, static_cast<uint32_t>(groesse), 4);
  le(10, 54, 4);
  le(14, 40, 4);
  le(18, static_cast<uint32_t>(w), 4);
  le(22, static_cast<uint32_t>(h), 4);
  le(26, 1, 2);
  le(28, 24, 2);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) le(54 + y * zeile + x * 3, rgb, 3); /* blue, green, red */
  }
  return b;
}

/* Pixels of one colour in a screenshot; their bounding box. */
struct Flaeche {
  int anzahl = 0, links = 1 << 30, oben = 1 << 30;
};
Flaeche flaeche(const Png& p, uint32_t farbe) {
  Flaeche f;
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      if (p.px[static_cast<size_t>(y) * p.w + x] != farbe) continue;
      ++f.anzahl;
      f.links = std::min(f.links, x);
      f.oben = std::min(f.oben, y);
    }
  }
  return f;
}

}  // namespace

TEST_F(RoutProgram, FieldMoveMovesFieldsWithTheKeysAndSavesTheirPlaces) {
  /* NAME two columns right and one row down; Tab to ORT, one row down. */
  ASSERT_EQ(run("key F2\nkey Right\nkey Right\nkey Down\nkey Tab\nkey Down\nsnap ziehen\nkey Enter\n"
                "dump verschoben\nkey Esc\n"),
            0);
  EXPECT_EQ(log(), (std::vector<std::string>{"FIELDMOVE 0"}));
  const std::string d = file("verschoben.txt");
  EXPECT_EQ(spalte(d, 3, "Meier"), 12) << d;
  EXPECT_EQ(spalte(d, 5, "Bonn"), 10) << d;
  EXPECT_EQ(spalte(d, 2, "Meier"), 0) << d;
  EXPECT_EQ(spalte(d, 4, "Bonn"), 0) << d;
  EXPECT_EQ(zeile(d, 2).substr(1, 5), "Name:") << "the mask texts stay";
  EXPECT_EQ(lines("routprog.fld"), (std::vector<std::string>{"001 001 03 012", "001 002 05 010"}));
}

TEST_F(RoutProgram, FieldMoveLeftWithEscPutsEveryFieldBackAndSavesNothing) {
  ASSERT_EQ(run("key F2\nkey Down\nkey Down\nkey Tab\nkey Left\nkey Esc\ndump zurueck\nkey Esc\n"), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{"FIELDMOVE 1"}));
  const std::string d = file("zurueck.txt");
  EXPECT_EQ(spalte(d, 2, "Meier"), 10) << d;
  EXPECT_EQ(spalte(d, 4, "Bonn"), 10) << d;
  EXPECT_FALSE(win::file_exists(dir_ + "/routprog.fld"));
}

TEST_F(RoutProgram, FieldMoveKeepsTheFieldInsideTheWindow) {
  /* Up three times from row 2 stops at row 1; Left twelve times from
  ** column 10 stops at column 1. */
  std::string links;
  for (int i = 0; i < 12; ++i) links += "key Left\n";
  ASSERT_EQ(run("key F2\nkey Up\nkey Up\nkey Up\n" + links + "key Enter\nkey Esc\n"), 0);
  EXPECT_EQ(lines("routprog.fld"), (std::vector<std::string>{"001 001 01 001", "001 002 04 010"}));
}

TEST_F(RoutProgram, FieldLoadPutsTheSavedPlacesOfItsMaskOnly) {
  /* Mask 2's line and a field the mask does not have are left alone. */
  fld_schreiben("001 002 06 020\r\n002 001 09 009\r\n001 007 05 005\r\n");
  ASSERT_EQ(run("key F3\ndump geladen\nkey Esc\n"), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{"FIELDLOAD 0"}));
  const std::string d = file("geladen.txt");
  EXPECT_EQ(spalte(d, 2, "Meier"), 10) << d;
  EXPECT_EQ(spalte(d, 6, "Bonn"), 20) << d;
  EXPECT_EQ(spalte(d, 4, "Bonn"), 0) << d;
}

TEST_F(RoutProgram, FieldLoadAnswersWhetherPlacesWereSaved) {
  const struct {
    const char* datei; /* null: no file */
    const char* ergebnis;
  } kFaelle[] = {
      {nullptr, "FIELDLOAD 1"},
      {"002 001 09 009\r\n", "FIELDLOAD 1"},
      {"kein Inhalt\n", "FIELDLOAD 1"},
  };
  for (const auto& f : kFaelle) {
    std::filesystem::remove(dir_ + "/routprog.fld");
    if (f.datei) fld_schreiben(f.datei);
    ASSERT_EQ(run("key F3\nkey Esc\n"), 0);
    EXPECT_EQ(log(), (std::vector<std::string>{f.ergebnis})) << (f.datei ? f.datei : "no file");
  }
}

TEST_F(RoutProgram, FieldMoveKeepsThePlacesOfTheProgramsOtherMasks) {
  fld_schreiben("002 001 09 009\r\n001 001 07 007\r\n");
  ASSERT_EQ(run("key F2\nkey Right\nkey Enter\nkey Esc\n"), 0);
  EXPECT_EQ(lines("routprog.fld"),
            (std::vector<std::string>{"001 001 02 011", "001 002 04 010", "002 001 09 009"}));
}

TEST_F(RoutProgram, MenuReturnsTheCodeOfTheChosenItem) {
  const struct {
    const char* tasten;
    const char* ergebnis;
  } kFaelle[] = {
      {"key Enter\n", "MENUE=A"},
      {"key Down\nkey Enter\n", "MENUE=L"},
      {"key Up\nkey Enter\n", "MENUE=E"},               /* wraps round */
      {"key Down\nkey End\nkey Home\nkey Enter\n", "MENUE=A"},
      {"key e\n", "MENUE=E"},                           /* the code's first letter, either case */
      {"key Esc\n", "MENUE="},
  };
  for (const auto& f : kFaelle) {
    ASSERT_EQ(run(std::string("key F4\n") + f.tasten + "key Esc\n"), 0) << f.tasten;
    EXPECT_EQ(log(), (std::vector<std::string>{f.ergebnis})) << f.tasten;
  }
}

TEST_F(RoutProgram, MenuIsDrawnInAFrameWithItsTitleAndTheMarkedItem) {
  ASSERT_EQ(run("key F4\nkey Down\ndump menue\nsnap menue\nkey Esc\nkey F5\ndump leiste\nkey Esc\n"), 0);
  const std::string d = file("menue.txt");
  EXPECT_NE(zeile(d, 6).find("Auswahl"), std::string::npos) << d;
  EXPECT_EQ(spalte(d, 7, "A Anlegen"), 32) << d;
  EXPECT_EQ(spalte(d, 8, "L Loeschen"), 32) << d;
  EXPECT_EQ(spalte(d, 9, "E Ende"), 32) << d;
  /* the horizontal menu is only shown: the empty text, items side by side */
  EXPECT_EQ(log(), (std::vector<std::string>{"MENUE=", "LEISTE="}));
  const std::string l = file("leiste.txt");
  EXPECT_NE(zeile(l, 14).find("Leiste"), std::string::npos) << l;
  EXPECT_GT(spalte(l, 15, "2 Zwei"), spalte(l, 15, "1 Eins")) << l;
  EXPECT_GT(spalte(l, 15, "1 Eins"), 0) << l;
}

TEST_F(RoutProgram, MovePictureMovesThePictureAndItsRepaint) {
  {
    std::ofstream(dir_ + "/bild.bmp", std::ios::binary) << bmp(16, 8, 0x0000FF);
    std::ofstream(dir_ + "/ziel.bmp", std::ios::binary) << bmp(16, 8, 0x00FF00);
  }
  ASSERT_EQ(run("key F6\nsnap bewegt\nkey F7\nsnap raster\nkey F9\nsnap ziel\nkey Esc\n"), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{"BILD 0", "MOVE 0 7500 7500 0", "ZIEL 0"}));
  const Png p = read_png(dir_ + "/bewegt.png");
  const Flaeche f = flaeche(p, 0x0000FFu);
  EXPECT_EQ(f.anzahl, 16 * 8) << "one picture, whole, nothing left at the old places";
  /* The grid repaints the window from its drawing list: the picture stands
  ** at its last place there too. */
  const Png r = read_png(dir_ + "/raster.png");
  const Flaeche g = flaeche(r, 0x0000FFu);
  EXPECT_EQ(g.anzahl, f.anzahl);
  EXPECT_EQ(g.links, f.links);
  EXPECT_EQ(g.oben, f.oben);
  /* a picture loaded at row 16, column 20 covers the moved one exactly */
  const Png zp = read_png(dir_ + "/ziel.png");
  const Flaeche z = flaeche(zp, 0x00FF00u);
  EXPECT_EQ(z.anzahl, 16 * 8);
  EXPECT_EQ(z.links, f.links);
  EXPECT_EQ(z.oben, f.oben);
  EXPECT_EQ(flaeche(zp, 0x0000FFu).anzahl, 0);
  EXPECT_GT(flaeche(r, 0xFF0000u).anzahl, 100) << "the red dots of the grid";
}

TEST_F(RoutProgram, DialogHeaderTakesDialogNumbersFromOne) {
  ASSERT_EQ(run("key F8\nkey Esc\n"), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{"TITEL 0-1"}));
}
