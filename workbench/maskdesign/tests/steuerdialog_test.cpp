/*
** The control attribute dialogs of progbutt and progbutw, run headless on
** the field being worked on: each scripted case types into a dialog and
** checks the control text it composes, the rules between its items, and
** that the text survives a second run of the dialog unchanged.
*/
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "testsupport/pictures.h"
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
    z.felddatei = g_datei;
    z.felddatei.resize(8, ' ');
    z.feldname = g_datei.empty() ? std::string(20, ' ') : "NAME$";
    z.unterdialog_art = art;
    z.dialog_zeile = 5;
    z.feldzeichen = zeichen ? *zeichen : std::string(20, ' ');
    EXPECT_TRUE(win::automation::script_start_text(skript)) << win::automation::script_error();
    zshell::programm_starten("progbutt");
    while (wtiefe > 0) __wclose(1);
    if (zeichen) *zeichen = z.feldzeichen;
    return z.feldsteuerung;
  }
  /* laufen on a field of the file datei (blank: none). */
  static std::string laufen_datei(int art, const std::string& feldart, int laenge, const std::string& datei,
                                  const std::string& steuerung, const std::string& skript) {
    g_datei = datei;
    const std::string s = laufen(art, feldart, laenge, steuerung, skript);
    g_datei.clear();
    return s;
  }
  static inline std::string g_datei;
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

/* A picture file named in "Button-Attribute" is looked up in the program's
** folder (the current one) whatever the case of its name there; one that
** is missing is kept in the text (the button is drawn plain) and the
** message line says so. */
TEST_F(Steuerdialog, ButtonPictureLookup) {
  const std::string bild = werkbank_test::ordner() + "/Knopf.Bmp";
  std::filesystem::copy_file(ZOLM_SOURCE_DIR "/resources/pictures/ZOLMCR03.bmp", bild,
                             std::filesystem::copy_options::overwrite_existing);
  struct Fall {
    const char* tasten;
    const char* erwartet;
    bool gemeldet;
  } faelle[] = {
      {"type knopf.bmp\nkey Enter\ndump bild\nkey F12\n", "knopf.bmp;;;;J;J;L;A;;", false},
      {"type KNOPF\nkey Enter\ndump bild\nkey F12\n", "KNOPF;;;;J;J;L;A;;", false},
      {"type fehlt.bmp\nkey Enter\ndump bild\nkey F12\n", "fehlt.bmp;;;;J;J;L;A;;", true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.tasten);
    EXPECT_EQ(laufen(1, "B", 10, "", f.tasten), f.erwartet);
    const std::string d = datei("bild.txt");
    EXPECT_EQ(d.find("nicht gefunden, der Button wird ohne Bild gezeigt") != std::string::npos, f.gemeldet) << d;
  }
  std::filesystem::remove(bild);
}

std::string tabs(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "key Tab\n";
  return s;
}

/* A text's characters from position pos (1-based), n of them. */
std::string an(const std::string& s, int pos, int n) { return s.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(n)); }

struct Stelle {
  int pos;
  const char* text;
};

/* "Editfeld-Attribute" and "Einstellungen Wordprocessor": the rules between
** the items as the user meets them, the numbers in their columns, and the
** text unchanged by a second run. */
TEST_F(Steuerdialog, EditFieldAttributes) {
  const std::string mehrzeilig = "@E0004003JNJNNJNJLN12NNArial          NNJN1";
  const std::string mit_wp = "@E0004003JNJNNJNJLN12NNArial          NNNJ1";
  struct Fall {
    const char* name;
    std::string steuerung;
    const char* grossklein;
    std::string tasten;
    std::vector<Stelle> erwartet;
    const char* grossklein_danach;
  } faelle[] = {
      {"a password field made multi-line", "@E0004003NNJNNJNJLN12NNArial          NNNN1", "P",
       tabs(2) + "key Space\nkey Tab\n", {{10, "J"}, {15, "N"}}, "A"},
      {"system font", mehrzeilig, "A", tabs(15) + "key Space\nkey Tab\n",
       {{19, "J"}, {20, "00"}, {24, "               "}, {22, "NN"}}, "A"},
      {"word processor unchecks the viewers", mehrzeilig, "A", tabs(19) + "key Space\nkey Tab\n",
       {{40, "N"}, {41, "N"}, {42, "J"}}, "A"},
      {"word processor settings", mit_wp, "A",
       tabs(20) + "key Enter\n" + tabs(8) + "type 13\nkey Tab\ndump rand\ntype 12\nkey Tab\ntype 9,9\nkey Tab\n"
                  "type 125,5\nkey Tab\nkey F12\n",
       {{42, "J"}, {43, "1"}, {65, "12"}, {67, "099"}, {70, "1255"}}, "A"},
      {"height 0 without a viewer", "@E0004000JNJNNNNJLN12NNArial          NNNN1", "A", tabs(2),
       {{8, "01"}, {10, "N"}}, "A"},
      {"height 0 with the RTF viewer", "@E0004000JNJNNNNJLN12NNArial          NNJN1", "A", tabs(2),
       {{8, "00"}, {41, "J"}}, "A"},
      {"an older text without the word processor", "@E0004003JNJNNNNJLN12NNArial          NNNN", "A", "",
       {{43, "1"}, {44, "NNNNNNNNNNNNNNNNN"}, {61, "JJ"}}, "A"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    zmask::Maskenzustand& z = zmask::masken_zustand();
    const std::string s = laufen(3, "E", 40, f.steuerung, f.tasten + "key F12\n", f.grossklein);
    ASSERT_EQ(s.size(), 73u) << s;
    for (const Stelle& e : f.erwartet) {
      EXPECT_EQ(an(s, e.pos, static_cast<int>(std::string(e.text).size())), e.text) << "position " << e.pos << ": " << s;
    }
    EXPECT_EQ(z.feldgrossklein, f.grossklein_danach);
    EXPECT_EQ(laufen(3, "E", 40, s, "key F12\n", f.grossklein_danach), s) << "a second run changes nothing";
  }
  EXPECT_NE(datei("rand.txt").find(win::oem_to_utf8(OEM("message \"Nur 0,...,12 zulässig\""))), std::string::npos);
}

/* "Listbox-Attribute", "Scrollbar-Attribute", "Attribute für statischen
** Text" and "weitere Feld-Attribute": each case a form, a text, the keys,
** the positions of the text written, a dump's text, and the text unchanged
** by a second run. */
TEST_F(Steuerdialog, ListScrollStaticAndFurtherAttributes) {
  struct Fall {
    const char* name;
    int art;
    const char* feldart;
    int laenge;
    const char* datei;
    std::string steuerung;
    std::string tasten;
    std::vector<Stelle> erwartet;
    const char* im_dump; /* "" none */
  } faelle[] = {
      {"list kind X", 2, "L", 20, "", "@LXN00N00020N00NN               JN", "",
       {{3, "O"}}, "text \"Combobox ohne Editfeld\" kind radiobutton checked"},
      {"list box: maximum 0", 2, "L", 20, "", "@LLN00N00040N00NN               JN", "", {{3, "L"}, {8, "00000"}}, ""},
      {"combo box: no scroll bars, no multiple selection", 2, "L", 20, "", "@LON00J00020N00NN               JJ", "",
       {{7, "N"}, {33, "N"}, {34, "N"}, {8, "00000"}}, ""},
      {"combo with edit field: the field length", 2, "L", 25, "", "@LMN00N00000N00NN               JN", "",
       {{3, "M"}, {8, "00025"}}, ""},
      {"combo with edit field of a missing file field", 2, "L", 25, "FEHLT", "@LMN00N00000N00NN               JN",
       "dump meldung\n", {{8, "00025"}}, "message \"Dateifeld nicht gefunden. Fehler"},
      {"scroll bar 150 columns wide", 4, "O", 10, "", "", tabs(6) + "type 150\nkey Tab\n",
       {{3, "V"}, {7, "150"}, {10, "00000"}, {15, "00100"}, {20, "00010"}, {25, "1500"}}, ""},
      {"static text centred", 5, "T", 10, "", "@T01010000               ZNJNNNNNN", "",
       {{26, "Z"}, {28, "N"}}, ""},
      {"static text left keeps no wrap", 5, "T", 10, "", "@T01010000               LNJNNNNNN", "",
       {{26, "L"}, {28, "J"}}, ""},
      {"further attributes 45", 6, "M", 10, "", "@A045", "", {{3, "045"}}, ""},
      {"further attributes 0 is the length", 6, "M", 10, "", "@A000", "", {{3, "010"}}, ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    zmask::Maskenzustand& z = zmask::masken_zustand();
    z.felddatei = f.datei;
    std::string s = laufen_datei(f.art, f.feldart, f.laenge, f.datei, f.steuerung, "dump d\n" + f.tasten + "key F12\n");
    for (const Stelle& e : f.erwartet) {
      EXPECT_EQ(an(s, e.pos, static_cast<int>(std::string(e.text).size())), e.text) << "position " << e.pos << ": " << s;
    }
    if (*f.im_dump) {
      const std::string d = datei("d.txt") + datei(f.tasten.empty() ? "d.txt" : "meldung.txt");
      EXPECT_NE(d.find(f.im_dump), std::string::npos) << d;
    }
    EXPECT_EQ(laufen_datei(f.art, f.feldart, f.laenge, f.datei, s, "dump wieder\nkey F12\n"), s)
        << "a second run changes nothing";
  }
  EXPECT_NE(dstest::ebene(datei("wieder.txt"), 1).bei(7, 20, 5), "") << "the last dialog is shown";
}

/* The scroll bar dialog shows the width of 150 columns again from its
** four-digit item. */
TEST_F(Steuerdialog, ScrollBarWidthReadsBack) {
  laufen(4, "O", 10, "@OV010150000000010000010", "dump wieder\nkey F12\n");
  std::string s = laufen(4, "O", 10, "@OV010150000000010000010" "1500", "dump wieder\nkey F12\n");
  EXPECT_EQ(dstest::ebene(datei("wieder.txt"), 1).bei(7, 20, 5), "150,0");
  EXPECT_EQ(an(s, 25, 4), "1500");
}

/* The screen pixel at the centre of cell (zeile, spalte) of the dialog
** window in a dump (its client area holds zeilen rows). */
uint32_t zellpixel(const zolm_test::Png& bild, const std::string& d, int zeilen, int spalten, int zeile, int spalte) {
  const size_t a = d.find("window 2 ");
  const std::string w = d.substr(a, d.find('\n', a) - a);
  const int x = dstest::zahl_nach(w, " x "), y = dstest::zahl_nach(w, " y "), b = dstest::zahl_nach(w, " w "),
            h = dstest::zahl_nach(w, " h "), cb = dstest::zahl_nach(w, " client ");
  const int ch = std::atoi(w.c_str() + w.find('x', w.find(" client ") + 8) + 1);
  const int rand = (b - cb) / 2;
  const int px = x + rand + static_cast<int>((spalte - 0.5) * cb / spalten);
  const int py = y + h - ch - rand + static_cast<int>((zeile - 0.5) * ch / zeilen);
  return bild.at(px, py);
}

/* The frame boxes of the dialogs paint no background of their own: an
** empty cell inside a box has the dialog's colour, as one outside has, and
** the frame and its title are drawn. */
TEST_F(Steuerdialog, FrameBoxesKeepTheDialogColours) {
  struct Fall {
    int art;
    const char* feldart;
    int zeilen, spalten;
    int innen_z, innen_s, aussen_z, aussen_s;
  } faelle[] = {
      {5, "T", 12, 78, 2, 74, 11, 70}, /* inside "Styles" */
      {2, "L", 12, 78, 3, 70, 11, 70}, /* inside the height and maximum box */
      {3, "E", 11, 78, 10, 46, 3, 70}, /* inside "Java", between its check boxes */
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.art);
    const std::string name = "rahmen" + std::to_string(f.art);
    laufen(f.art, f.feldart, 20, "", "dump " + name + "\nsnap " + name + "\nkey F12\n");
    const std::string d = datei(name + ".txt");
    const char* s = std::getenv("ZOLM_SNAPSHOTS");
    const zolm_test::Png bild = zolm_test::read_png((s && *s ? std::string(s) : werkbank_test::ordner()) + "/" + name + ".png");
    ASSERT_GT(bild.w, 0);
    const uint32_t innen = zellpixel(bild, d, f.zeilen, f.spalten, f.innen_z, f.innen_s);
    EXPECT_EQ(innen, zellpixel(bild, d, f.zeilen, f.spalten, f.aussen_z, f.aussen_s));
    EXPECT_NE(innen, 0xC0C0C0u) << "no grey box";
  }
}

}  // namespace
