/*
** The AT text: packing the field variables into their slots and taking
** them out again, the text of a new field, the full field table.
*/
#include "workbench/maskdesign/attext.h"

#include "platform/kernel.h"
#include "workbench/maskdesign/tests/maskfixture.h"
#include "workbench/shell/werkbank.h"

using namespace zmask;
using mtest::MaskTest;

namespace {

/* An AT text whose every position holds a character of its own, so that a
** slot written at the wrong place shows. */
std::string muster(size_t laenge) {
  std::string t;
  for (size_t i = 0; i < laenge; ++i) t += static_cast<char>('a' + i % 26);
  return t;
}

}  // namespace

/* Every slot of the layout: packed from its variable into exactly its
** positions, and unpacked into the same value. Row, column, length,
** decimals and the spare positions keep what the text held. */
TEST(AtText, EverySlotPacksAndUnpacks) {
  struct Fall {
    const char* slot;
    void (*setzen)(Maskenzustand&);
    int pos;
    const char* erwartet; /* at pos */
    std::string (*lesen)(const Maskenzustand&);
    const char* zurueck;
  } faelle[] = {
      {"6-8 order", [](Maskenzustand& z) { z.feldreihenfolge = 7; }, 6, "007",
       [](const Maskenzustand& z) { return std::to_string(static_cast<int>(z.feldreihenfolge)); }, "7"},
      {"9-16 file", [](Maskenzustand& z) { z.felddatei = "KUNDEN"; }, 9, "KUNDEN  ",
       [](const Maskenzustand& z) { return z.felddatei; }, "KUNDEN  "},
      {"17-36 name", [](Maskenzustand& z) { z.feldname = "NAME$"; }, 17, "NAME$               ",
       [](const Maskenzustand& z) { return z.feldname; }, "NAME$               "},
      {"42 sign", [](Maskenzustand& z) { z.feldvorzeichen = "J"; }, 42, "J",
       [](const Maskenzustand& z) { return z.feldvorzeichen; }, "J"},
      {"43 blink", [](Maskenzustand& z) { z.feldblinken = "J"; }, 43, "J",
       [](const Maskenzustand& z) { return z.feldblinken; }, "J"},
      {"44 kind", [](Maskenzustand& z) { z.feldart = "L"; }, 44, "L", [](const Maskenzustand& z) { return z.feldart; },
       "L"},
      {"45 attribute", [](Maskenzustand& z) { z.feldattribut = "U"; }, 45, "U",
       [](const Maskenzustand& z) { return z.feldattribut; }, "U"},
      {"46 changeable", [](Maskenzustand& z) { z.feldaenderbar = "N"; }, 46, "N",
       [](const Maskenzustand& z) { return z.feldaenderbar; }, "N"},
      {"47 display", [](Maskenzustand& z) { z.feldanzeige = "A"; }, 47, "A",
       [](const Maskenzustand& z) { return z.feldanzeige; }, "A"},
      {"48 case", [](Maskenzustand& z) { z.feldgrossklein = "P"; }, 48, "P",
       [](const Maskenzustand& z) { return z.feldgrossklein; }, "P"},
      {"49 special", [](Maskenzustand& z) { z.feldsonderzeichen = "N"; }, 49, "N",
       [](const Maskenzustand& z) { return z.feldsonderzeichen; }, "N"},
      {"50-59 and 131-140 allowed", [](Maskenzustand& z) { z.feldzeichen = "0123456789ABC"; }, 50, "0123456789",
       [](const Maskenzustand& z) { return z.feldzeichen; }, "0123456789ABC       "},
      {"131-140 allowed 11-20", [](Maskenzustand& z) { z.feldzeichen = "0123456789ABC"; }, 131, "ABC       ",
       [](const Maskenzustand& z) { return z.feldzeichen.substr(10); }, "ABC       "},
      {"60 key units", [](Maskenzustand& z) { z.feldschluessel = " 7"; }, 60, "7",
       [](const Maskenzustand& z) { return z.feldschluessel; }, " 7"},
      {"143 key tens", [](Maskenzustand& z) { z.feldschluessel = "12"; }, 143, "1",
       [](const Maskenzustand& z) { return z.feldschluessel; }, "12"},
      {"143 blank tens", [](Maskenzustand& z) { z.feldschluessel = " 7"; }, 143, " ",
       [](const Maskenzustand& z) { return z.feldschluessel; }, " 7"},
      {"61-92 macro before", [](Maskenzustand& z) { z.feldmacrovor = "KUNDE.VOR"; }, 61,
       "KUNDE.VOR                       ", [](const Maskenzustand& z) { return z.feldmacrovor; },
       "KUNDE.VOR                       "},
      {"93-124 macro after", [](Maskenzustand& z) { z.feldmacronach = "KUNDE.NACH"; }, 93,
       "KUNDE.NACH                      ", [](const Maskenzustand& z) { return z.feldmacronach; },
       "KUNDE.NACH                      "},
      {"125 auto-end", [](Maskenzustand& z) { z.feldautoende = "J"; }, 125, "J",
       [](const Maskenzustand& z) { return z.feldautoende; }, "J"},
      {"141-142 3D style", [](Maskenzustand& z) { z.feldstyle3d = "12"; }, 141, "12",
       [](const Maskenzustand& z) { return z.feldstyle3d; }, "12"},
      {"145-204 control 1-60", [](Maskenzustand& z) { z.feldsteuerung = "@E00030" + std::string(55, 'x') + "yz"; }, 145,
       "@E00030xxx", [](const Maskenzustand& z) { return z.feldsteuerung.substr(0, 7); }, "@E00030"},
      {"206-225 control 61-80", [](Maskenzustand& z) { z.feldsteuerung = std::string(60, '-') + "ENDE"; }, 206,
       "ENDE                ", [](const Maskenzustand& z) { return z.feldsteuerung.substr(60); },
       "ENDE                "},
      {"205 mark", [](Maskenzustand&) {}, 205, "X", [](const Maskenzustand&) { return std::string("-"); }, "-"},
      {"226-303 help", [](Maskenzustand& z) { z.feldhilfetext = "Hilfe \x84\x94\x81"; }, 226, "Hilfe \x84\x94\x81  ",
       [](const Maskenzustand& z) { return z.feldhilfetext.substr(0, 11); }, "Hilfe \x84\x94\x81  "},
      {"304- text", [](Maskenzustand& z) { z.feldtext = "&Speichern   "; }, 304, "&Speichern",
       [](const Maskenzustand& z) { return z.feldtext; }, "&Speichern"},
  };
  for (const Fall& f : faelle) {
    Maskenzustand z;
    z.erstes_formatzeichen = "#";
    z.akt_at_text = muster(303);
    at_entpacken(z);
    f.setzen(z);
    at_packen(z);
    const std::string& t = z.akt_at_text;
    EXPECT_EQ(t.substr(static_cast<size_t>(f.pos - 1), std::string(f.erwartet).size()), f.erwartet) << f.slot;
    /* untouched: row, column, length, decimals, spare positions */
    const std::string m = muster(303);
    for (int p : {1, 2, 3, 4, 5, 37, 38, 39, 40, 41, 126, 127, 128, 129, 130, 144}) {
      EXPECT_EQ(t[static_cast<size_t>(p - 1)], m[static_cast<size_t>(p - 1)]) << f.slot << " position " << p;
    }
    Maskenzustand w;
    w.erstes_formatzeichen = "#";
    w.akt_at_text = t;
    at_entpacken(w);
    EXPECT_EQ(f.lesen(w), f.zurueck) << f.slot;
  }
}

/* The edges of the layout: an empty control text is 60 and 20 blanks, an
** empty text leaves exactly 303 characters, "****" and six blanks at 131-140
** read as blank, and the sign of a field that is not numeric. */
TEST(AtText, EdgesOfTheLayout) {
  Maskenzustand z;
  z.akt_at_text = std::string(303, 'q') + "Alter Text";
  z.erstes_formatzeichen = "&";
  at_entpacken(z);
  z.feldsteuerung.clear();
  z.feldtext = "   ";
  at_packen(z);
  EXPECT_EQ(z.akt_at_text.size(), 303u);
  EXPECT_EQ(z.akt_at_text.substr(144, 60), std::string(60, ' '));
  EXPECT_EQ(z.akt_at_text.substr(205, 20), std::string(20, ' '));

  std::string t(303, ' ');
  t.replace(130, 10, "****      ");
  t.replace(49, 10, "ABCDEFGHIJ");
  t[41] = 'J';
  z.akt_at_text = t;
  at_entpacken(z);
  EXPECT_EQ(z.feldzeichen, "ABCDEFGHIJ" + std::string(10, ' '));
  EXPECT_EQ(z.feldvorzeichen, " ") << "alphanumeric";
  z.erstes_formatzeichen = "^";
  at_entpacken(z);
  EXPECT_EQ(z.feldvorzeichen, "N") << "date";
  z.erstes_formatzeichen = "$";
  at_entpacken(z);
  EXPECT_EQ(z.feldvorzeichen, "J") << "numeric";
  /* a text shorter than its layout unpacks as blanks and packs to 303 */
  z.akt_at_text = "0501";
  at_entpacken(z);
  EXPECT_EQ(z.feldname, std::string(20, ' '));
  at_packen(z);
  EXPECT_EQ(z.akt_at_text.size(), 303u);
  EXPECT_EQ(z.akt_at_text.substr(0, 5), "0501 ");
}

/* A new field at row 5, column 12 from the workbench's presets: position,
** order 000, the presets in their slots, mark blank, 303 characters; with
** empty preset lines the letters of an empty line. */
TEST_F(MaskTest, NewFieldFromThePresets) {
  feld_vorbelegen(z(), at_position(5, 12), feldvorgaben());
  const std::string leer = z().akt_at_text;
  ASSERT_EQ(leer.size(), 303u);
  EXPECT_EQ(leer.substr(0, 41), "05012000" + std::string(28, ' ') + "00000");
  EXPECT_EQ(leer.substr(41, 8), "NNMDJIAJ");
  EXPECT_EQ(leer.substr(124, 6), "N000  ");
  EXPECT_EQ(leer[204], ' ');

  std::string* p = zshell::werkbank().parameter;
  p[5] = "J";
  p[6] = "N";
  p[7] = "G";
  p[8] = "0123456789ABCDEFGHIJKL";
  p[9] = "D";
  p[10] = "KUNDEN";
  p[11] = "NAME$";
  p[12] = "3";
  p[13] = "I";
  p[14] = "J";
  p[15] = "N";
  p[16] = "A";
  p[17] = "J";
  p[18] = "KUNDE.VOR";
  p[19] = "KUNDE.NACH";
  p[20] = "Hilfe";
  feld_vorbelegen(z(), at_position(5, 12), feldvorgaben());
  const std::string& t = z().akt_at_text;
  ASSERT_EQ(t.size(), 303u);
  EXPECT_EQ(t.substr(0, 16), "05012000KUNDEN  ");
  EXPECT_EQ(t.substr(16, 25), "NAME$               00000");
  EXPECT_EQ(t.substr(41, 8), "JJDINAGN");
  EXPECT_EQ(t.substr(49, 11), "01234567893");
  EXPECT_EQ(t.substr(60, 9), "KUNDE.VOR");
  EXPECT_EQ(t.substr(92, 10), "KUNDE.NACH");
  EXPECT_EQ(t.substr(124, 20), "J000  ABCDEFGHIJ    ");
  EXPECT_EQ(t.substr(144, 81), std::string(81, ' '));
  EXPECT_EQ(t.substr(225), "Hilfe" + std::string(73, ' '));
}

/* The 51st field is refused with the capacity message; the table stays. */
TEST_F(MaskTest, FiftyFirstFieldIsRefused) {
  for (int i = 1; i <= 50; ++i) ASSERT_TRUE(feld_anhaengen(z(), at_position(i % 20 + 1, i), feldvorgaben()));
  const std::string letzter = z().at_texte[50];
  EXPECT_FALSE(feld_anhaengen(z(), at_position(22, 1), feldvorgaben()));
  EXPECT_EQ(z().feldanzahl, 50);
  EXPECT_EQ(z().at_texte[50], letzter);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Es können nur maximal 50 Maskenfelder verarbeitet werden.");
}
