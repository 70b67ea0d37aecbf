/*
** The field attribute dialog "Feld-Attribute" in the designer's field walk:
** its window and fields, the kind rules on entry and exit as the user meets
** them, the keys that end it, the selections and histories and the way into
** the macro editor; headless under scripts, checked on dumps and records.
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "workbench/descriptions/filedesc.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/macroedit/progfull.h"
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
    for (int n : {zdesc::kZOLMDLIB, zdesc::kZOLMMLIB}) {
      zdesc::lib_close(n);
      ASSERT_TRUE(zdesc::lib_open(n, *zdesc::library_def(n), ordner + "/").ok());
    }
  }
  void TearDown() override {
    for (int n : {zdesc::kZOLMDLIB, zdesc::kZOLMMLIB}) zdesc::lib_close(n);
    DesignerTest::TearDown();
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

/* How the dialog ends: with ESC on its first field or F11 the walk goes on
** without it (dialog_verlassen); PgDn goes to the next field; Up on the
** first field and PgUp ask for the previous one, which the only field of
** the mask does not have: the dialog opens again on it. */
TEST_F(Attributdialog, KeysThatEndTheDialog) {
  struct Fall {
    const char* name;
    const char* reihenfolge; /* the RO record's automatic numbering */
    const char* tasten;
    bool wieder;   /* the dialog opens again */
    int verlassen;
  } faelle[] = {
      {"ESC on the first field", "J", "key Esc\n", false, 1},
      {"ESC later goes to the first field", "J", "key Enter\nkey Enter\nkey Esc\nkey Esc\n", false, 1},
      {"F11", "J", "key Enter\nkey F11\n", false, 1},
      {"PgDn", "J", "key Enter\nkey PgDn\n", false, 0},
      {"PgUp", "J", "key Enter\nkey PgUp\n", true, 1},
      {"Up on the first field", "J", "key Up\n", true, 1},
      {"ESC without numbering", "N", "key Enter\nkey Esc\nkey Esc\n", false, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    ASSERT_TRUE(zdesc::prog_set_value(zdesc::kZOLMPRGM, 7, "RO", std::string("0000") + f.reihenfolge).ok());
    zmask::Maskenzustand& z = zmask::masken_zustand();
    designer(7, neues_feld("&&&&&&&&&&") + "dump offen\n" + f.tasten + "dump danach\n" + (f.wieder ? "key Esc\n" : "") +
                    "key Esc\n");
    EXPECT_EQ(dstest::ebene(datei("offen.txt"), 1).titel, "Feld-Attribute");
    EXPECT_EQ(dstest::ebene(datei("danach.txt"), 1).da, f.wieder);
    EXPECT_EQ(z.dialog_verlassen, f.verlassen);
    EXPECT_EQ(z.vorheriges_feld, 0) << "the walk took the request";
    EXPECT_EQ(at_get(at_text(), zmask::at_order), "001");
    TearDown();
  }
}

/* The top row of window level n in a dump, 0 when it is not open. */
int fensterzeile(const std::string& dump, int n) {
  const size_t a = dump.find("level " + std::to_string(n) + " ");
  if (a == std::string::npos) return 0;
  const size_t r = dump.find(" row ", a);
  return r == std::string::npos ? 0 : std::atoi(dump.c_str() + r + 5);
}

/* The walk over two fields, at rows 5 and 15: the dialog opens for the
** first below it (row 13) and stays there, one window, for the second,
** whose own place would be row 1; the walk's end closes it. */
TEST_F(Attributdialog, WalkKeepsTheDialogAtItsFirstPlace) {
  std::string runter;
  for (int i = 0; i < 10; ++i) runter += "key Down\n";
  designer(7, "key Down\nkey Down\nkey Down\nkey Down\ntype &&&&&\n" + runter +
                  "type #####\nkey F12\nkey F12\ndump erstes\nkey PgDn\ndump zweites\nkey PgDn\ndump ende\nkey Esc\n");
  const std::string erstes = datei("erstes.txt"), zweites = datei("zweites.txt");
  EXPECT_EQ(dstest::ebene(erstes, 1).titel, "Feld-Attribute") << erstes;
  EXPECT_EQ(fensterzeile(erstes, 1), 13) << erstes;
  EXPECT_EQ(dstest::ebene(zweites, 1).titel, "Feld-Attribute") << zweites;
  EXPECT_EQ(fensterzeile(zweites, 1), 13) << "the window stays where it opened\n" << zweites;
  EXPECT_FALSE(dstest::ebene(zweites, 2).da) << "one dialog window\n" << zweites;
  EXPECT_NE(zweites.find("M=Maskenfeld"), std::string::npos) << zweites;
  EXPECT_FALSE(dstest::ebene(datei("ende.txt"), 1).da) << datei("ende.txt");
  EXPECT_EQ(zmask::masken_zustand().feldanzahl, 2);
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* The file history (F7 in Dateiname): the last 20 files, newest first;
** the file chosen moves to the top and the list keeps the others. */
TEST_F(Attributdialog, FileHistoryNewestFirst) {
  zdesc::FileDescription k;
  k.file = "KUNDEN";
  k.has_typ = true;
  k.file_type = 'D';
  k.fields = {{"NAME$", 1, 'A', 10, 0, ""}};
  zdesc::KeyDesc k0;
  k0.parts[0] = 1;
  k.keys = {k0};
  ASSERT_TRUE(zdesc::save_description(zdesc::kZOLMDLIB, k).ok());
  std::string* h = zmask::datei_historie();
  for (int i = 1; i <= zmask::kHistorie; ++i) h[i] = "DATEI" + std::to_string(100 + i).substr(1);
  h[3] = "KUNDEN";
  zshell::werkbank().parameter[9] = "D";
  designer(7, neues_feld("&&&&&&&&&&") + "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey F7\ndump liste\n"
              "key Down\nkey Down\nkey Enter\ndump gewaehlt\ntype NAME$\nkey F12\nkey Esc\n");
  const std::string liste = datei("liste.txt");
  EXPECT_NE(liste.find("Dateien (Historie)"), std::string::npos) << liste;
  const size_t a = liste.find("DATEI01"), b = liste.find("DATEI02"), c = liste.find("KUNDEN"), e = liste.find("DATEI20");
  ASSERT_NE(e, std::string::npos) << "all 20 entries";
  EXPECT_TRUE(a < b && b < c && c < e) << liste;
  EXPECT_EQ(dstest::ebene(datei("gewaehlt.txt"), 1).bei(2, 38, 8), "KUNDEN  ");
  EXPECT_EQ(h[1], "KUNDEN");
  EXPECT_EQ(h[2], "DATEI01");
  EXPECT_EQ(h[3], "DATEI02");
  EXPECT_EQ(h[4], "DATEI04");
  EXPECT_EQ(h[20], "DATEI20");
  EXPECT_EQ(at_get(at_text(), zmask::at_file), "KUNDEN  ");
}

/* With an empty history F7 says so and the input stays in Dateiname; F2
** on Schlüssel-Nr lists the file's keys and takes the chosen one. */
TEST_F(Attributdialog, EmptyHistoryAndKeySelection) {
  zdesc::FileDescription k;
  k.file = "KUNDEN";
  k.has_typ = true;
  k.file_type = 'D';
  k.fields = {{"NAME$", 1, 'A', 10, 0, ""}, {"NUMMER", 2, 'N', 6, 0, ""}};
  zdesc::KeyDesc k0, k1;
  k0.parts[0] = 2;
  k1.parts[0] = 1;
  k.keys = {k0, k1};
  ASSERT_TRUE(zdesc::save_description(zdesc::kZOLMDLIB, k).ok());
  zshell::werkbank().parameter[9] = "D";
  designer(7, neues_feld("&&&&&&&&&&") + "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey F7\ndump leer\nkey Enter\n"
              "type KUNDEN\nkey Enter\ntype NAME$\nkey Enter\nkey Enter\nkey Enter\nkey F2\ndump schluessel\n"
              "key Down\nkey Enter\ndump gewaehlt\nkey F12\nkey Esc\n");
  EXPECT_NE(datei("leer.txt").find("Keine Historie-Dateien vorhanden"), std::string::npos);
  const std::string s = datei("schluessel.txt");
  EXPECT_NE(s.find("NUMMER"), std::string::npos) << s;
  EXPECT_EQ(dstest::ebene(datei("gewaehlt.txt"), 1).bei(4, 16, 2), " 1");
  EXPECT_EQ(at_get(at_text(), zmask::at_key_units), "1");
}

/* F10 on a field that is no macro field goes to Macro vor, which has a
** name, and opens the macro editor on it; leaving the editor comes back to
** the dialog on that field, and the dialog goes on to its end. */
TEST_F(Attributdialog, F10EditsTheMacroAndReturns) {
  zshell::werkbank().parameter[18] = "KUNDE.VOR";
  designer(7, neues_feld("&&&&&&&&&&") + "key F10\ndump editor\ntype REM vor\nkey Ctrl+E\ndump zurueck\n"
              "key F12\ndump ende\nkey Esc\n");
  const std::string editor = datei("editor.txt");
  EXPECT_NE(editor.find("KUNDE.VOR"), std::string::npos) << editor;
  const dstest::Ebene zurueck = dstest::ebene(datei("zurueck.txt"), 1);
  EXPECT_EQ(zurueck.titel, "Feld-Attribute") << datei("zurueck.txt");
  EXPECT_EQ(zurueck.bei(5, 16, 9), "KUNDE.VOR");
  EXPECT_FALSE(dstest::ebene(datei("ende.txt"), 1).da);
  EXPECT_EQ(at_get(at_text(), zmask::at_macro_before).substr(0, 9), "KUNDE.VOR");
}

/* The push button of the kind opens its control attribute dialog with
** Shift+F3; the text it composes comes back into the dialog and is saved
** with the field; a numeric mask field has an empty, disabled button. */
TEST_F(Attributdialog, ShiftF3OpensTheControlDialogOfTheKind) {
  struct Fall {
    const char* art;
    const char* bild;
    const char* knopf;
    const char* titel; /* "" no dialog */
    const char* marke;
  } faelle[] = {
      {"E", "&&&&&&&&&&", "SF3 = &Editfeld-Attribute", "Editfeld-Attribute", "@E0001001"},
      {"O", "&&&&&", "SF3 = &Scrollbar-Attribute", "Scrollbar-Attribute", "@OV010050"},
      {"M", "&&&&&&&&&&", "SF3 = &weitere Feld-Attribute", "weitere Feld-Attribute", "@A010"},
      {"M", "#####", "", "", ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.art) + " " + f.bild);
    SetUp();
    zshell::werkbank().parameter[9] = f.art;
    zshell::werkbank().parameter[11] = std::string(f.art) == "O" ? "WERT$" : std::string(f.art) == "E" ? "TEXT$" : "";
    designer(7, neues_feld(f.bild) + "dump offen\nkey Shift+F3\n" +
                    (*f.titel ? "dump unter\nkey F12\ndump zurueck\n" : "") + "key F12\nkey Esc\n");
    const std::string offen = datei("offen.txt");
    if (*f.knopf) {
      EXPECT_NE(offen.find(std::string("text \"") + f.knopf + "\" kind pushbutton"), std::string::npos) << offen;
    } else {
      EXPECT_NE(offen.find("text \"\" kind pushbutton disabled"), std::string::npos) << offen;
    }
    if (*f.titel) {
      EXPECT_EQ(dstest::ebene(datei("unter.txt"), 2).titel, f.titel);
      EXPECT_EQ(dstest::ebene(datei("zurueck.txt"), 1).titel, "Feld-Attribute");
      EXPECT_FALSE(dstest::ebene(datei("zurueck.txt"), 2).da);
    }
    const std::string at = at_text();
    EXPECT_EQ(at_get(at, zmask::at_ctl1).substr(0, std::string(f.marke).size()), f.marke) << at;
    TearDown();
  }
}

/* The control text entry below the dialog's fields: a text for the kinds
** that take one (a check box's caption), the initial value of a numeric
** mask field as a number whose text is stored with zeros in front to the
** field's length; the sample button "&OK" beside it. */
TEST_F(Attributdialog, ControlTextEntry) {
  struct Fall {
    const char* name;
    const char* art;
    const char* bild;
    const char* name_vorgabe;
    int felder;         /* fields from Änderbar to the text entry */
    const char* tasten; /* in the text entry */
    const char* text;   /* stored after position 303 */
  } faelle[] = {
      {"check box caption", "C", "&", "WAHL$", 13, "type Ja bitte\n", "Ja bitte"},
      {"numeric initial value", "M", "#####", "", 11, "type 42\n", "00042"},
      {"numeric initial value emptied and typed", "M", "#####", "", 11,
       "key Home\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\ntype 42\n", "00042"},
      {"alphanumeric initial value", "M", "&&&&&&&&&&", "", 14, "type Hallo\n", "Hallo"},
      {"kind changed to check box", "M", "&", "", 3,
       "type C\nkey Enter\nkey Tab\ntype WAHL$\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\n"
       "key Tab\ntype Ein langer Text\n",
       "Ein langer Text"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    zshell::werkbank().parameter[9] = f.art;
    zshell::werkbank().parameter[11] = f.name_vorgabe;
    std::string tabs;
    for (int i = 0; i < f.felder; ++i) tabs += "key Tab\n";
    designer(7, neues_feld(f.bild) + tabs + "dump eingabe\nsnap eingabe\n" + f.tasten + "key Enter\nkey Esc\n");
    const std::string d = datei("eingabe.txt");
    EXPECT_NE(d.find("text \"&OK\" kind pushbutton"), std::string::npos) << d;
    const std::string at = at_text();
    EXPECT_EQ(at.size() > 303 ? at.substr(303) : std::string(), f.text) << at;
    TearDown();
  }
}

/* A field left with ESC goes through the check run: a push button on a
** numeric picture fails the kind check, and the dialog opens again on
** Feldart with the check's message; choosing a mask field there passes. A
** kind chosen in the combo with the arrow keys relabels the push button at
** once. */
TEST_F(Attributdialog, FailedCheckReopensOnTheFaultyEntry) {
  zshell::werkbank().parameter[9] = "B";
  zshell::werkbank().parameter[11] = "KNOPF";
  designer(7, neues_feld("#####") + "key Esc\ndump fehler\nkey Enter\ndump feldart\nkey Up\nkey Up\nkey Up\n"
              "dump gewaehlt\nkey Enter\nkey F12\nkey Esc\n");
  const std::string fehler = datei("fehler.txt");
  EXPECT_EQ(dstest::ebene(fehler, 2).titel, "Fehler") << fehler;
  EXPECT_EQ(dstest::ebene(fehler, 1).titel, "Feld-Attribute");
  EXPECT_NE(datei("feldart.txt").find("text \"B=Pushbutton\" kind combobox dropdownlist items 12 selected 3 \"B=Pushbutton\" focus"),
            std::string::npos)
      << datei("feldart.txt");
  EXPECT_NE(datei("gewaehlt.txt").find("text \"\" kind pushbutton disabled"), std::string::npos)
      << "M on a numeric picture: no control dialog";
  EXPECT_EQ(at_get(at_text(), zmask::at_kind), "M");
}

/* A check box whose stored caption is longer than the entry's 72 places
** keeps it whole when the dialog passes over the entry unchanged, and takes
** what the entry holds once the user changed it (Del empties it). */
TEST_F(Attributdialog, LongStoredTextIsNotCut) {
  const std::string lang = std::string(60, 'x') + "Ende des Textes";
  for (const bool tippen : {false, true}) {
    SCOPED_TRACE(tippen);
    SetUp();
    zmask::Maskenzustand z;
    z.maskennr = 7;
    z.maskenzeile[5] = std::string(11, ' ') + "&";
    zmask::feld_vorbelegen(z, "05012", zmask::feldvorgaben());
    z.erstes_formatzeichen = "&";
    zmask::at_entpacken(z);
    z.feldart = "C";
    z.feldname = "WAHL$";
    z.feldreihenfolge = 1;
    z.feldtext = lang;
    zmask::at_packen(z);
    at_put(z.akt_at_text, zmask::at_length, "00100");
    const zdesc::AtRecords r = zdesc::at_records(7, z.akt_at_text, true);
    std::string bs = zdesc::prog_record(7, "BS", 5);
    zdesc::prog_set_data(bs, std::string(11, ' ') + "&");
    for (const std::string& satz : {bs, r.at, r.in}) {
      ASSERT_TRUE(satz.empty() || zdesc::prog_write(zdesc::kZOLMPRGM, satz).ok());
    }
    std::string tabs;
    for (int i = 0; i < 13; ++i) tabs += "key Tab\n";
    designer(7, "key Down\nkey Down\nkey Down\nkey Down\n"
                    "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\n"
                    "key Right\nkey Right\nkey Ctrl+N\n" + tabs + "dump eingabe\n" +
                    (tippen ? "key Home\nkey Del\n" : "") + "key Enter\nkey Esc\n" + (tippen ? "key J\n" : ""));
    EXPECT_NE(datei("eingabe.txt").find("message \"Text der Checkbox\""), std::string::npos) << datei("eingabe.txt");
    std::string in;
    bool da = false;
    ASSERT_TRUE(zdesc::prog_read(zdesc::kZOLMPRGM, 7, "IN", 5, 12, &in, &da).ok());
    if (tippen) {
      EXPECT_FALSE(da) << "the emptied caption is saved as none";
    } else {
      ASSERT_TRUE(da);
      std::string text = zdesc::prog_data(in);
      EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1), lang);
      EXPECT_EQ(at_text().substr(303), lang) << "the text is whole in the field's AT text";
    }
    TearDown();
  }
}

/* Del in the macro history asks "Eintrag '...' aus Liste löschen ?"; "J"
** takes the entry out and the list opens again without it; a macro chosen
** there goes into Macro vor. */
TEST_F(Attributdialog, MacroHistoryDeleteAndChoose) {
  std::string* h = zedit::editorprogramm().historie;
  for (int i = 1; i <= zedit::kMacroHistorie; ++i) h[i].clear();
  h[1] = "KUNDE.EINS";
  h[2] = "KUNDE.ZWEI";
  h[3] = "KUNDE.DREI";
  std::string tabs;
  for (int i = 0; i < 9; ++i) tabs += "key Tab\n";
  designer(7, neues_feld("&&&&&&&&&&") + tabs + "key F7\ndump liste\nkey Del\ndump frage\nkey J\ndump wieder\n"
              "key Down\nkey Enter\ndump gewaehlt\nkey F12\nkey Esc\n");
  EXPECT_NE(datei("liste.txt").find("Macros (Historie)"), std::string::npos) << datei("liste.txt");
  EXPECT_NE(datei("frage.txt").find(win::oem_to_utf8(OEM("Eintrag 'KUNDE.EINS' aus Liste löschen ?"))),
            std::string::npos)
      << datei("frage.txt");
  EXPECT_EQ(datei("wieder.txt").find("KUNDE.EINS"), std::string::npos) << datei("wieder.txt");
  EXPECT_EQ(h[1], "KUNDE.ZWEI");
  EXPECT_EQ(h[2], "KUNDE.DREI");
  EXPECT_EQ(dstest::ebene(datei("gewaehlt.txt"), 1).bei(5, 16, 10), "KUNDE.DREI");
  EXPECT_EQ(at_get(at_text(), zmask::at_macro_before).substr(0, 10), "KUNDE.DREI");
}

}  // namespace
