/*
** Acceptance of the tree view: treeprog (written the way generated programs
** look) runs headless on a script. A modal address tree whose Del and Ins
** keys run the program's macros, a second tree left with Esc, a tree that
** does not wait and is changed while it is open, trees refused for their
** lines; the program logs what every statement gave, the script looks at
** the screen.
*/
#include <gtest/gtest.h>

#include <cstdio>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/pictures.h"
#include "testsupport/scripted.h"

namespace {

/* A 24-bit .bmp of w x h: grey (the program's transparent colour) with a
** filled disc of the colour. */
void write_bmp(const std::string& path, int w, int h, uint32_t colour) {
  const int row = (w * 3 + 3) / 4 * 4;
  std::vector<unsigned char> px(static_cast<size_t>(row) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dx = 2 * x - w + 1, dy = 2 * y - h + 1;
      const uint32_t c = dx * dx + dy * dy < w * h * 3 / 4 ? colour : 0xC0C0C0;
      unsigned char* p = &px[static_cast<size_t>(y) * row + static_cast<size_t>(x) * 3];
      p[0] = c & 0xFF, p[1] = (c >> 8) & 0xFF, p[2] = (c >> 16) & 0xFF;
    }
  auto le = [](std::ofstream& o, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  std::ofstream o(path, std::ios::binary);
  o << "BM";
  le(o, 54 + px.size(), 4), le(o, 0, 4), le(o, 54, 4);
  le(o, 40, 4), le(o, w, 4), le(o, h, 4), le(o, 1, 2), le(o, 24, 2), le(o, 0, 4), le(o, px.size(), 4);
  le(o, 2835, 4), le(o, 2835, 4), le(o, 0, 4), le(o, 0, 4);
  o.write(reinterpret_cast<const char*>(px.data()), static_cast<std::streamsize>(px.size()));
}

class TreeProg : public zolm_test::ScriptedProgram {
 protected:
  void pictures() {
    write_bmp(dir_ + "/ansprech.bmp", 32, 32, 0x2060C0);
    write_bmp(dir_ + "/firma.bmp", 32, 32, 0xC08020);
    write_bmp(dir_ + "/person.bmp", 32, 32, 0x20A040);
    write_bmp(dir_ + "/ordner.bmp", 16, 16, 0xE0C040);
  }
};

TEST_F(TreeProg, TreesWithTheirMacrosAndChangesWhileOpen) {
  pictures();
  const std::string script =
      "snap baum\n"
      "dump baum\n"
      "key Del\n"      /* Frank Gross goes, Eva Fink is selected */
      "key Up\n"       /* Dieter Esch */
      "key Ins\n"      /* Neue Person 1 after him */
      "key Home\n"
      "key Ins\n"      /* not below the root */
      "key Down\n"     /* the first company */
      "key Ins\n"      /* Neue Person 3, its last person */
      "snap eingefuegt\n"
      "dump eingefuegt\n"
      "key Enter\n"
      "key Esc\n"      /* the second tree */
      "snap ablage\n"
      "dump ablage\n"
      "key Esc\n"      /* the tree that does not wait */
      "key F12\n";
  ASSERT_EQ(run_scripted({TREEPROG}, script), 0);
  /* The Ins macro logs the path it inserts at; its counter goes on across
  ** the refused insertion. */
  const std::vector<std::string> erwartet{
      "GELOESCHT 9|Ansprechpartner;Schmidt AG;Frank Gross",
      "EINGEFUEGT 0|Ansprechpartner;Schmidt AG;Dieter Esch",
      "EINGEFUEGT 7907|Ansprechpartner",
      "EINGEFUEGT 0|Ansprechpartner;M\x81ller GmbH     ",
      "TREEVIEW 1|Ansprechpartner;M\x81ller GmbH     ;Neue Person 3",
      "ZOLM_TREEVIEW 5|",
      "ESC 0|Ansprechpartner",
      "NOWAIT 0|",
      "INSERT 0|",
      "INSERT_ITEM 0|",
      "INSERT_LEVEL 7907|",
      "DELETE 0|",
      "DELETE_ITEM 7912|",
      "HILITE 0|Wurzel/Akten/Januar 2025",
      "CHANGE_TEXT 0|",
      "CHANGE_BITMAP 0|",
      "CHANGE_BITMAP_FEHLT 7922|",
      "PATH 0|Wurzel/Rechnungen",
      "GET_TREEVIEW 0|",
      "ZEILE 1|0/ORDNER.BMP/Wurzel",
      "ZEILE 2|1/PERSON.BMP/Akten",
      "ZEILE 3|2//Januar 2025",
      "ZEILE 4|1/ORDNER.BMP/Post",
      "ZEILE 5|1/ORDNER.BMP/Rechnungen",
      "EXIT 3|Wurzel/Akten/Januar 2025",
      "NACH_ESC 0|",
      "FEHLER_STUFE-1|",
      "OK 7907|",
      "FEHLER_KEIN_BAUM 7906|",
      "DATEIEN ZU"};
  EXPECT_EQ(lines("treeprog.log"), erwartet);
  /* The first look: the start path opened its branch and is selected. */
  const std::string baum = file("baum.txt");
  EXPECT_NE(baum.find("\"Firmen-Ansprechpartner (Entf=Löschen  Einfg=Einfügen)\""), std::string::npos) << baum;
  EXPECT_NE(baum.find("kind treeview items 9 top 0 selected \"Frank Gross\" rows \"-Ansprechpartner\" \".+Müller GmbH     \" "
                      "\".-Schmidt AG\" \".. Carla Dorn\" \".. Dieter Esch\" \".. Eva Fink\" \".. Frank Gross\" focus"),
            std::string::npos)
      << baum;
  const std::string eingefuegt = file("eingefuegt.txt");
  EXPECT_NE(eingefuegt.find("selected \"Neue Person 3\" rows \"-Ansprechpartner\" \".-Müller GmbH     \" \".. Anna Berg\" "
                            "\".. Bernd Kurz\" \".. Neue Person 3\" \".-Schmidt AG\" \".. Carla Dorn\" "
                            "\".. Dieter Esch\" \".. Neue Person 1\" \".. Eva Fink\""),
            std::string::npos)
      << eingefuegt;
  const std::string ablage = file("ablage.txt");
  EXPECT_NE(ablage.find("selected \"Januar 2025\" rows \"-Wurzel\" \".-Akten\" \".. Januar 2025\" \". Post\" "
                        "\". Rechnungen\""),
            std::string::npos)
      << ablage;
  /* The persons' pictures are on the screen. */
  zolm_test::Png snap = zolm_test::read_png(dir_ + "/baum.png");
  ASSERT_GT(snap.w, 0);
  int gruen = 0;
  for (uint32_t p : snap.px) gruen += p == 0x20A040;
  EXPECT_GT(gruen, 4 * 400) << "four persons' pictures";
  /* The tree's window has the input: its caption is the active one (dark
  ** blue at its left end), not the grey of an inactive window. */
  int wx = 0, wy = 0;
  const size_t w2 = baum.find("\nwindow 2 ");
  ASSERT_NE(w2, std::string::npos) << baum;
  ASSERT_EQ(std::sscanf(baum.c_str() + baum.find(" x ", baum.find("class", w2)), " x %d y %d", &wx, &wy), 2);
  EXPECT_EQ(snap.px[static_cast<size_t>((wy + 5) * snap.w + wx + 5)] & 0xFFFFFF, 0x000080u);
}

}  // namespace
