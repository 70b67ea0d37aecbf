/*
** The field attribute dialog "Feld-Attribute" in the designer's field walk:
** its window and fields, the kind rules on entry and exit as the user meets
** them, the keys that end it, the selections and histories and the way into
** the macro editor; headless under scripts, checked on dumps and records.
*/
#include <gtest/gtest.h>

#include <string>

#include "workbench/descriptions/filedesc.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/feldregeln.h"
#include "workbench/maskdesign/tests/designerstart.h"

namespace {

using dstest::DesignerTest;
using werkbank_test::datei;
using zmask::at_get;

/* Keys that type "Kunde:" and a new field of the picture at row 5, column
** 12 of the empty mask 7, then F12 and the order dialog's F12: the walk
** opens the dialog on the field. */
std::string neues_feld(const std::string& bild) {
  return "key Down\nkey Down\nkey Down\nkey Down\nkey Right\nkey Right\ntype Kunde:\nkey Right\nkey Right\n"
         "key Right\ntype " + bild + "\nkey F12\nkey F12\n";
}

class Attributdialog : public DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    for (int i = 1; i <= zmask::kHistorie; ++i) zmask::datei_historie()[i].clear();
  }

  /* The AT text of the mask's only field after the run. */
  static std::string at_text() { return zmask::masken_zustand().at_texte[1]; }

  /* The AT record of mask 7 at row 5, column 12. */
  static std::string at_satz() {
    std::string satz;
    bool da = false;
    EXPECT_TRUE(zdesc::prog_read(zdesc::kZOLMPRGM, 7, "AT", 5, 12, &satz, &da).ok());
    EXPECT_TRUE(da) << "the AT record at row 5, column 12";
    return satz;
  }
};

/* A new field: F12 opens "Feld-Attribute" (10 rows, 79 columns) below it;
** kind "H" and the name "KUNDE$" typed, F12 runs through the dialog's
** fields and the save writes the AT record with length 010 and kind "H";
** the attribute key opens the dialog again on the saved field, and ESC
** leaves it and the designer without a question. */
TEST_F(Attributdialog, NewFieldIsSavedWithItsAttributes) {
  designer(7, neues_feld("&&&&&&&&&&") + "dump offen\nkey Enter\nkey Enter\nkey Enter\ntype H\nkey Enter\n"
              "type KUNDE$\nkey F12\ndump gespeichert\nkey Ctrl+N\ndump wieder\nkey Esc\ndump zu\nkey Esc\n");
  const dstest::Ebene offen = dstest::ebene(datei("offen.txt"), 1);
  EXPECT_EQ(offen.titel, "Feld-Attribute");
  EXPECT_EQ(offen.zeilen, 10);
  EXPECT_EQ(offen.spalten, 79);
  EXPECT_EQ(offen.bei(1, 1, 11), "Reihenfolge");
  EXPECT_EQ(offen.bei(7, 1, 10), "Hilfe-Text");
  EXPECT_EQ(offen.bei(9, 1, 16), "Feld-Vorbelegung");
  EXPECT_NE(datei("offen.txt").find("text \"M=Maskenfeld\" kind combobox"), std::string::npos);
  EXPECT_NE(datei("offen.txt").find("SF3 = &weitere Feld-Attribute"), std::string::npos);
  EXPECT_FALSE(dstest::ebene(datei("gespeichert.txt"), 1).da) << "the dialog is closed after the save";

  const std::string satz = at_satz();
  const std::string daten = zdesc::prog_data(satz);
  EXPECT_EQ(daten.substr(0, 3), "010");
  EXPECT_EQ(daten.substr(7, 1), "H");
  EXPECT_NE(satz.find("KUNDE$"), std::string::npos);

  const std::string wieder = datei("wieder.txt");
  EXPECT_EQ(dstest::ebene(wieder, 1).titel, "Feld-Attribute");
  EXPECT_NE(wieder.find("text \"H=Hilfsfeld\" kind combobox"), std::string::npos);
  EXPECT_EQ(dstest::ebene(wieder, 1).bei(2, 59, 6), "KUNDE$");
  EXPECT_FALSE(dstest::ebene(datei("zu.txt"), 1).da) << "ESC leaves the dialog and asks nothing";
  EXPECT_EQ(zmask::masken_zustand().attribute_geaendert, 0);
  EXPECT_EQ(at_satz(), satz);
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* The kind rules as the user meets them: each case sets the workbench's
** presets of a new field, types its picture, opens the dialog, types the
** keys and lets F12 run through the rest; the AT text shows the values the
** rules fixed. */
TEST_F(Attributdialog, KindRulesFixTheirValues) {
  struct Fall {
    const char* name;
    const char* bild;
    std::vector<std::pair<int, const char*>> vorgaben; /* parameter lines 5-20 */
    const char* tasten;                                 /* from field 2 on, before F12 */
    std::vector<std::pair<zmask::AtSlot, const char*>> erwartet;
  } faelle[] = {
      {"static text", "&&&&&&&&&&", {{9, "T"}, {15, "J"}, {17, "J"}, {18, "KUNDE.VOR"}, {8, "ABC"}, {7, "G"}},
       "",
       {{zmask::at_kind, "T"}, {zmask::at_changeable, "N"}, {zmask::at_display, "I"}, {zmask::at_auto_end, "N"},
        {zmask::at_macro_before, ""}, {zmask::at_blink, "N"}, {zmask::at_style3d, "  "}, {zmask::at_case, " "},
        {zmask::at_allowed1, ""}, {zmask::at_special, " "}}},
      {"numeric field", "#####", {{8, "XYZ"}, {7, "G"}, {6, "J"}},
       "",
       {{zmask::at_kind, "M"}, {zmask::at_case, " "}, {zmask::at_allowed1, ""}, {zmask::at_special, " "},
        {zmask::at_sign, "N"}}},
      {"date field", "^^.^^.^^", {{14, " "}}, "", {{zmask::at_sign, "N"}, {zmask::at_case, " "}}},
      {"alphanumeric sign", "&&&&&", {{14, "J"}}, "", {{zmask::at_sign, " "}}},
      {"edit field", "&&&&&&&&&&", {{9, "E"}, {6, "N"}, {11, "TEXT$"}}, "",
       {{zmask::at_kind, "E"}, {zmask::at_special, "J"}, {zmask::at_blink, "N"}}},
      {"not changeable", "&&&&&&&&&&", {{15, "N"}, {19, "KUNDE.NACH"}, {20, "Ein Hilfetext"}}, "",
       {{zmask::at_changeable, "N"}, {zmask::at_macro_after, ""}, {zmask::at_help, ""}}},
      {"mask field", "&&&&&&&&&&", {{10, "KUNDEN"}, {11, "NAME$"}}, "",
       {{zmask::at_file, ""}, {zmask::at_field, ""}}},
      {"lower case", "&&&&&&&&&&", {{7, "K"}, {8, "ABC"}}, "",
       {{zmask::at_case, "K"}, {zmask::at_allowed1, "abc"}}},
      {"typed kind", "&&&&&&&&&&", {}, "key Enter\nkey Enter\nkey Enter\ntype H\nkey Enter\ntype NAME$\n",
       {{zmask::at_kind, "H"}, {zmask::at_field, "NAME$"}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    for (const auto& [zeile, wert] : f.vorgaben) zshell::werkbank().parameter[zeile] = wert;
    designer(7, neues_feld(f.bild) + f.tasten + "key F12\ndump nach\nkey Esc\n");
    EXPECT_FALSE(dstest::ebene(datei("nach.txt"), 1).da) << datei("nach.txt");
    const std::string at = at_text();
    for (const auto& [slot, wert] : f.erwartet) {
      std::string w = wert;
      w.resize(static_cast<size_t>(slot.width), ' ');
      EXPECT_EQ(at_get(at, slot), w) << "position " << slot.pos;
    }
    TearDown();
  }
}

}  // namespace
