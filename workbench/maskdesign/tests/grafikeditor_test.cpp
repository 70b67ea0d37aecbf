/*
** The graphics-mode editor headless: the mask's fields, controls and boxes
** as design objects, marking, the pointer over a marked object, the way
** back to character mode, with and without the tool palette.
*/
#include <gtest/gtest.h>

#include <string>

#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/palette.h"
#include "workbench/maskdesign/progmsk6.h"
#include "workbench/maskdesign/tests/designerstart.h"

namespace {

using werkbank_test::datei;

class Grafikeditor : public dstest::DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    laden("grafik.txt");
    zmask::palette_programm() = ordner + "/keine-palette";
  }
};

TEST_F(Grafikeditor, ObjekteOhnePalette) {
  designer(1, "key Shift+F11\ndump grafik\nsnap grafik\nkey Tab\ndump markiert\nsnap markiert\nkey Shift+F11\ndump zeichen\nkey Esc\n");
  std::printf("%s\n", datei("grafik.txt").c_str());
  std::printf("%s\n", datei("markiert.txt").c_str());
}

}  // namespace
