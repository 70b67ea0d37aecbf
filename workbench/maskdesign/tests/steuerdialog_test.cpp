/*
** The control attribute dialogs of progbutt and progbutw, run headless on
** the field being worked on: each scripted case types into a dialog and
** checks the control text it composes, the rules between its items, and
** that the text survives a second run of the dialog unchanged.
*/
#include <gtest/gtest.h>

#include <string>

#include "workbench/maskdesign/steuertext.h"
#include "workbench/maskdesign/tests/designerstart.h"

namespace {

using dstest::DesignerTest;
using werkbank_test::datei;

class Steuerdialog : public DesignerTest {
 protected:
  /* Runs dialog art on a field of kind feldart, length laenge, with the
  ** control text steuerung, under the script; the control text after it. */
  static std::string laufen(int art, const std::string& feldart, int laenge, const std::string& steuerung,
                            const std::string& skript, const std::string& grossklein = "A",
                            std::string* zeichen = nullptr) {
    zmask::Maskenzustand& z = zmask::masken_zustand();
    z = zmask::Maskenzustand{};
    z.feldart = feldart;
    z.feldlaenge = laenge;
    z.erstes_formatzeichen = "&";
    z.feldgrossklein = grossklein;
    z.feldsteuerung = steuerung;
    z.felddatei = std::string(8, ' ');
    z.unterdialog_art = art;
    z.dialog_zeile = 5;
    z.feldzeichen = zeichen ? *zeichen : std::string(20, ' ');
    EXPECT_TRUE(win::automation::script_start_text(skript)) << win::automation::script_error();
    zshell::programm_starten("progbutt");
    while (wtiefe > 0) __wclose(1);
    if (zeichen) *zeichen = z.feldzeichen;
    return z.feldsteuerung;
  }
};

/* "Button-Attribute": each case a field kind, its control text and
** allowed characters, the keys typed, the text written and the allowed
** characters after it; every written text reads back the same on a second
** run that changes nothing. */
TEST_F(Steuerdialog, ButtonAttributes) {
  struct Fall {
    const char* name;
    const char* art;
    const char* steuerung;
    const char* zeichen;
    const char* tasten;
    const char* erwartet;
    const char* zeichen_danach;
  } faelle[] = {
      {"no picture, 3D unchecked", "B", "", "", "key Enter\nkey Enter\nkey Space\nkey F12\n", "", ""},
      {"style picture", "B", "", "", "type ZOLM_TYPE_03\nkey Enter\nkey F12\n", "ZOLM_TYPE_03;;;;J;J;L;A;;", ""},
      {"older size form", "B", "", "@2", "key F12\n", ";2;;;J;J;L;A;;", ""},
      {"check box keeps no picture options", "C", "X.BMP;;;;J;J;R;T;;", "", "key F12\n", "X.BMP;;;;J;J;L;A;;", ""},
      {"lower-case style 00", "B", "zolm_type_00;;;;J;J;R;T;;", "", "key F12\n", "zolm_type_00;;;;J;J;L;A;;", ""},
      {"items read and kept", "B", "X;;;;N;;R;T;1,2;7", "", "key F12\n", "X;;;;N;;R;T;1,2;7", ""},
      {"default push button", "P", "ZOLM_TYPE_01;;;;J;J;L;A;;", "", "key F12\n", "ZOLM_TYPE_01;;;;J;J;L;A;;", ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::string zeichen = f.zeichen;
    std::string s = laufen(1, f.art, 10, f.steuerung, std::string("dump vorher\n") + f.tasten, "A", &zeichen);
    std::string erwartet = f.erwartet;
    if (erwartet.empty()) erwartet = std::string(60, ' ');
    EXPECT_EQ(s, erwartet);
    EXPECT_EQ(zeichen, f.zeichen_danach);
    EXPECT_EQ(laufen(1, f.art, 10, s, "dump wieder\nkey F12\n"), s) << "a second run changes nothing";
  }
}

/* After the 60 blanks of a button whose 3D box was unchecked, the next run
** shows the box checked again; a default push button's picture list has
** no ZOLM_TYPE_04 and ZOLM_TYPE_05. */
TEST_F(Steuerdialog, ButtonDefaultsComeBack) {
  laufen(1, "B", 10, std::string(60, ' '), "dump wieder\nkey F12\n");
  const std::string d = datei("wieder.txt");
  EXPECT_NE(d.find("text \"3D-Rand zeichnen ?\" kind checkbox checked"), std::string::npos) << d;
  EXPECT_NE(d.find("kind combobox dropdown items 6 "), std::string::npos) << "ZOLM_TYPE_00 to ZOLM_TYPE_05";
  laufen(1, "P", 10, "", "dump p\nkey F12\n");
  EXPECT_NE(datei("p.txt").find("kind combobox dropdown items 4 "), std::string::npos) << "ZOLM_TYPE_00 to ZOLM_TYPE_03";
}

}  // namespace
