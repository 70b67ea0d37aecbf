/* ROLLCLEAR and DISPLAYDLG: the scroll region's line buffers become blank
** in place, and a dialog field display asked for while a dialog is open is
** kept for the dialog (several fields: all of them). */
#include <gtest/gtest.h>

#include <string>

#include "masks/masks.h"
#include "zolm.h"

namespace {

TEST(RollClear, LineBuffersBecomeBlankInPlace) {
  std::string zeilen[3] = {"Meier   4711", "", "x"};
  char* rollz[50] = {};
  rollz[4] = zeilen[0].data();
  rollz[5] = zeilen[1].data();
  rollz[49] = zeilen[2].data();
  EXPECT_EQ(__rocl(rollz), 1);
  EXPECT_EQ(zeilen[0], std::string(12, ' '));
  EXPECT_EQ(zeilen[1], "");
  EXPECT_EQ(zeilen[2], " ");
  EXPECT_EQ(rollz[4], zeilen[0].data()) << "the buffers stay the program's";
  EXPECT_EQ(__rocl(nullptr), 0);
}

TEST(DisplayDlg, FieldsAskedOfTheOpenDialog) {
  struct Fall {
    int offen;   /* dlg_anz */
    int vorher;  /* the request before */
    int feld;
    int ergebnis, nachher;
  } const faelle[] = {
      {0, 0, 3, 0, 0},   /* no dialog open: nothing */
      {1, 0, 3, 1, 3},   /* one field */
      {1, 3, 3, 1, 3},   /* the same field again */
      {1, 3, 4, 1, -1},  /* a second field: all */
      {2, -1, 5, 1, -1}, /* all stays all */
      {1, 0, 0, 1, -1},  /* DISPLAYDLG ALL */
  };
  for (const Fall& f : faelle) {
    dlg_anz = f.offen;
    zolm::dlg_anzeige = f.vorher;
    EXPECT_EQ(__dlg_feld(f.feld), f.ergebnis) << f.feld;
    EXPECT_EQ(zolm::dlg_anzeige, f.nachher) << f.feld;
  }
  dlg_anz = 0;
  zolm::dlg_anzeige = 0;
}

}  // namespace
