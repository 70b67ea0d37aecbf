/*
** The mask preview progshow: the descriptors and control texts it builds
** from the designer's field table, the preview of a mask with a field of
** every kind, its three dialogs and their values, and the way back to the
** designer; headless under scripts.
*/
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/palette.h"
#include "workbench/maskdesign/vorschau.h"
#include "workbench/maskdesign/tests/designerstart.h"
#include "workbench/shell/werkbank.h"

namespace {

using werkbank_test::datei;
using zmask::Maskenzustand;

/* ------------------------------------------------------------ the values */

TEST(VorschauWerte, FontAndStyleNumbers) {
  struct Fall {
    const char *feld_fett, *feld_kursiv, *text_fett, *text_kursiv, *wie_boxen, *box_fett, *box_kursiv;
    int feldschrift, textschrift, boxschrift;
  } faelle[] = {
      {"N", "N", "N", "N", "N", "N", "N", 1, 0, 0},
      {"J", "J", "N", "N", "N", "N", "N", 7, 0, 0},
      {"J", "N", "J", "N", "N", "J", "J", 3, 2, 6},
      {"N", "J", "N", "J", "J", "J", "J", 5, 4, -1},
  };
  for (const Fall& f : faelle) {
    zmask::Vorschaueinstellungen e;
    e.feld_fett = f.feld_fett;
    e.feld_kursiv = f.feld_kursiv;
    e.text_fett = f.text_fett;
    e.text_kursiv = f.text_kursiv;
    e.boxschrift_wie_boxen = f.wie_boxen;
    e.box_fett = f.box_fett;
    e.box_kursiv = f.box_kursiv;
    EXPECT_EQ(zmask::feldschrift(e), f.feldschrift) << f.feld_fett << f.feld_kursiv;
    EXPECT_EQ(zmask::textschrift(e), f.textschrift) << f.text_fett << f.text_kursiv;
    EXPECT_EQ(zmask::boxschrift(e), f.boxschrift) << f.wie_boxen << f.box_fett << f.box_kursiv;
  }
  const std::pair<const char*, int> stile[] = {{"0", 0}, {"7", 7}, {"9", 9}, {"A", 10}, {"B", 11}, {"C", 12},
                                               {"D", 0}, {"", 0},  {" ", 0}, {"12", 0}};
  for (const auto& [wert, nummer] : stile) EXPECT_EQ(zmask::stilnummer(wert), nummer) << "\"" << wert << "\"";
}

/* The row keys of the style dialog (three rows of 13 radio buttons, then
** "&OK" 40 and "&Abbrechen" 41): Tab keeps the column into the next row,
** from the last row to "&OK", from the buttons to the first field;
** Shift+Tab the reverse. */
TEST(VorschauWerte, StyleRowKeys) {
  const struct {
    int feld;
    bool vorwaerts;
    int ziel;
  } faelle[] = {
      {1, true, 14},   {12, true, 25},  {13, true, 26},  {14, true, 27},  {26, true, 39},  {27, true, 40},
      {39, true, 40},  {40, true, 1},   {41, true, 1},   {39, false, 26}, {27, false, 14}, {14, false, 1},
      {13, false, 40}, {1, false, 40},  {40, false, 27}, {41, false, 27},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(zmask::stilzeile_ziel(f.feld, f.vorwaerts), f.ziel) << f.feld << (f.vorwaerts ? " Tab" : " Shift+Tab");
  }
}

/* ------------------------------------------------------------ the tables */

/* A designer state of one row per field: the row's text, the field at
** column 3 with kind, control text, caption and mark. */
struct Feldfall {
  const char* name;
  std::string zeile;
  char art;
  std::string steuerung, beschriftung;
  char marke;
  /* expected: no descriptor, or kind, type, "LLLDD", picture, tail, control */
  bool da;
  char d_art, d_typ;
  std::string laenge, bild, anhang, d_steuerung;
};

std::unique_ptr<Maskenzustand> zustand(const std::vector<Feldfall>& faelle) {
  auto z = std::make_unique<Maskenzustand>();
  z->maskennr = 4;
  z->masken_hoehe = 24;
  z->schirmzeilen = 24;
  z->fenstermaske = "N";
  z->dezimalpunkt = ",";
  for (size_t i = 0; i < faelle.size(); ++i) {
    const Feldfall& f = faelle[i];
    const int r = static_cast<int>(i) + 1;
    z->maskenzeile[r] = f.zeile;
    zmask::Feldvorgaben v;
    v.vorzeichen = "J";
    v.blinken = "N";
    v.attribut = "D";
    v.aenderbar = "J";
    v.anzeige = "I";
    v.grossklein = "A";
    v.sonderzeichen = "J";
    v.schluessel = "3";
    v.autoende = "N";
    zmask::feld_vorbelegen(*z, zmask::at_position(r, 3), v);
    std::string& a = z->akt_at_text;
    zmask::at_put(a, zmask::at_kind, std::string(1, f.art));
    zmask::at_put(a, zmask::at_ctl1, f.steuerung);
    zmask::at_set_mark(a, f.marke);
    a += f.beschriftung;
    z->at_texte[r] = a;
  }
  z->feldanzahl = static_cast<int>(faelle.size());
  return z;
}

/* Each kind of field: the kind and data type its descriptor carries, the
** length from the picture scan, the picture, the caption and the control
** text as the preview hands them on; fields that are not marked "X" or
** whose cell holds no picture character get none. */
TEST(VorschauTabellen, FieldsOfEveryKind) {
  const std::vector<Feldfall> faelle = {
      {"text", "  &&&&&", 'H', "", "", 'X', true, 'H', 'A', "00500", "&&&&&", "", ""},
      {"number with decimals", "  $$$#,## DM", 'H', "", "", 'X', true, 'H', 'N', "00602", "$$$#,##", "", ""},
      {"date", "  ^^.^^.^^^^", 'H', "", "", 'X', true, 'H', 'D', "00800", "^^.^^.^^^^", "", ""},
      {"file field shown as helper field", "  &&&", 'D', "", "", 'X', true, 'H', 'A', "00300", "&&&", "", ""},
      {"alphanumeric attributes", "  &&&&", 'M', "@A00040", "", 'X', true, 'M', 'A', "00400", "&&&&", "", "00040"},
      {"combo box", "  &&&&&&", 'L', "@LMN03N00015N00NN", "", 'X', true, 'L', 'A', "00600", "&&&&&&", "",
       "MN03N00015N00NN"},
      {"list box", "  &&&&&&", 'L', "@LLN03N00015N00NN", "", 'X', true, 'I', 'A', "00600", "&&&&&&", "",
       "LN03N00015N00NN"},
      {"edit", "  &&&&&&&&", 'E', "@E00020", "", 'X', true, 'E', 'A', "00800", "&&&&&&&&", "", "00020"},
      {"scroll bar", "  ####", 'O', "@OH010200", "", 'X', true, 'O', 'N', "00400", "####", "", "H010200"},
      {"static text", "  &&&&", 'T', "@T010200", "Hallo", 'X', true, 'T', 'A', "00400", "&&&&", "", "010200"},
      {"push button, bare picture name", "  &&&&", 'P', "knopf.bmp;;;;J", "Drucken", 'X', true, 'P', 'A', "00400",
       "&&&&", "\x01" "Drucken", "/arbeit/knopf.bmp;;;;J"},
      {"button, picture with a folder", "  &&&&", 'B', "bilder\\k.bmp;;J", "", 'X', true, 'B', 'A', "00400", "&&&&",
       "", "bilder\\k.bmp;;J"},
      {"button, picture with a drive", "  &&&&", 'B', "C:k.bmp", "", 'X', true, 'B', 'A', "00400", "&&&&", "",
       "C:k.bmp"},
      {"button, standard picture", "  &&&&", 'B', "ZOLM_TYPE_01;;;;J", "OK", 'X', true, 'B', 'A', "00400", "&&&&",
       "\x01OK", "ZOLM_TYPE_01;;;;J"},
      {"check box", "  &", 'C', "", "Aktiv", 'X', true, 'C', 'A', "00100", "&", "Aktiv", ""},
      {"radio button named by a variable", "  &", 'R', "", "wahl$", 'X', true, 'R', 'A', "00100", "&", "<WAHL$>",
       ""},
      {"not marked", "  &&&", 'H', "", "", ' ', false, 0, 0, "", "", "", ""},
      {"deleted", "  &&&", 'H', "", "", 'D', false, 0, 0, "", "", "", ""},
      {"no picture at its cell", "  Text", 'H', "", "", 'X', false, 0, 0, "", "", "", ""},
  };
  std::unique_ptr<Maskenzustand> z = zustand(faelle);
  const zshell::Testansicht t = zmask::vorschau_bauen(*z, "/arbeit/");
  size_t k = 1;
  for (const Feldfall& f : faelle) {
    SCOPED_TRACE(f.name);
    if (!f.da) continue;
    ASSERT_LT(k, t.felder.size());
    const std::string& d = t.felder[k];
    ASSERT_GE(d.size(), 55u);
    EXPECT_EQ(d[11], f.d_art);
    EXPECT_EQ(d[35], f.d_typ);
    EXPECT_EQ(d.substr(4, 5), f.laenge);
    EXPECT_EQ(d.substr(55), f.bild + f.anhang);
    EXPECT_EQ(t.attribute[k], f.d_steuerung);
    EXPECT_EQ(t.feldtexte[k], z->at_texte[&f - faelle.data() + 1]);
    ++k;
  }
  EXPECT_EQ(t.felder.size(), k) << "the fields without a descriptor are skipped";
  ASSERT_EQ(t.attribute.size(), k);
  ASSERT_EQ(t.feldtexte.size(), k);
  /* one descriptor whole, column by column */
  EXPECT_EQ(t.felder[2], std::string("0203") + "00602" + "JN" + "H" + "DJIAJ" + "          " + "3" + "N" + "000000" +
                            "N" + "00" + "  " + " " + " " + "          " + "003" + "$$$#,##");
  for (size_t r = 1; r <= faelle.size(); ++r) {
    EXPECT_EQ(t.zeilen[r].find_first_of("&$#^"), std::string::npos) << "pictures are blanked: " << t.zeilen[r];
  }
  EXPECT_EQ(t.zeilen[2].substr(0, 12), "          DM");
  EXPECT_EQ(t.zeilen[19].substr(0, 6), "  Text");
  EXPECT_EQ(t.fensterflag, "N");
  EXPECT_EQ(t.stammdaten, 0);
}

/* The window switch, the title, the boxes and the master-data flag. */
TEST(VorschauTabellen, WindowTitleBoxesMasterData) {
  auto z = std::make_unique<Maskenzustand>();
  z->masken_hoehe = 24;
  z->schirmzeilen = 24;
  z->fenstermaske = "N";
  z->masken_titel = "Kunden   ";
  z->boxanzahl = 2;
  z->box[1] = "0200310040S10NN0N0100 -01-01-01";
  z->box[2] = "1200314040S10NN0N0100 -01-01-01";
  z->box_geloescht[2] = 1;
  zshell::Testansicht t = zmask::vorschau_bauen(*z, "");
  EXPECT_EQ(t.fensterflag, "N");
  EXPECT_EQ(t.titel, "Kunden");
  EXPECT_EQ(t.boxen, (std::vector<std::string>{"", z->box[1], z->box[2]}));
  EXPECT_EQ(t.box_flags, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(t.stammdaten, 0);
  EXPECT_EQ(t.felder.size(), 1u) << "no field: only texts and boxes";
  z->masken_hoehe = 20;
  z->stammdaten_datei = "KUNDEN  ";
  t = zmask::vorschau_bauen(*z, "");
  EXPECT_EQ(t.fensterflag, "J") << "a height other than the grid's";
  EXPECT_EQ(t.stammdaten, 1);
  z->masken_hoehe = 24;
  z->fenstermaske = "J";
  EXPECT_EQ(zmask::vorschau_bauen(*z, "").fensterflag, "J");
}

/* ------------------------------------------------------------ the preview */

class Vorschau : public dstest::DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    laden("vorschau.txt");
    zmask::palette_programm() = ordner + "/keine-palette";
    zmask::vorschau_einstellungen() = zmask::Vorschaueinstellungen{};
  }
  /* The caption the workbench gets back. */
  static std::string werkbank_titel() { return zshell::werkbank().titel + " Verwalten Programm-Beschreibungen"; }
  /* The lines of a dump that describe controls. */
  static std::vector<std::string> controls(const std::string& d) {
    std::vector<std::string> v;
    std::istringstream in(d);
    for (std::string z; std::getline(in, z);) {
      if ((z.rfind("  drawn ", 0) == 0 || z.rfind("  child ", 0) == 0) && z.find("status_wnd") == std::string::npos) {
        v.push_back(z);
      }
    }
    return v;
  }
  static bool hat(const std::vector<std::string>& v, const std::string& teil) {
    for (const std::string& z : v) {
      if (z.find(teil) != std::string::npos) return true;
    }
    return false;
  }
};

/* Shift+F9 on a mask with a field of every kind: the texts without their
** pictures, text fields of X, numbers 0, the date of today, the buttons
** with their captions, the check box and the radio button with theirs,
** list and combo box with "Test-1;Test-2;Test-3" at "Test-2", the edit,
** the scroll bar and the static text; the heading in the caption. The
** key bar offers the three dialogs. Enter ends the preview: the
** workbench's caption, the designer's rows and no control again, nothing
** written. The graphics editor shows the same preview. */
TEST_F(Vorschau, EveryKindOfFieldWithSampleContents) {
  const std::string vorher = bibliothek();
  designer(1, "key Shift+F9\nsnap vorschau\ndump vorschau\nkey Enter\ndump danach\nkey Esc\n");
  const std::string d = datei("vorschau.txt");
  const dstest::Ebene e = dstest::ebene(d, 0);
  EXPECT_EQ(e.titel, "Vorschau-Probe");
  EXPECT_EQ(e.bei(2, 1, 20), "Name:     XXXXXXXXXX");
  EXPECT_EQ(e.bei(3, 1, 18), "Betrag:       0,00");
  EXPECT_EQ(e.bei(4, 1, 20), "Datum:    00.00.0000");
  EXPECT_EQ(e.bei(5, 11, 3).size(), 3u);
  EXPECT_EQ(e.bei(5, 13, 1), ".") << "today as a date";
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(e.bei(r, 1, 80).find_first_of("&$#^"), std::string::npos) << r;
  EXPECT_EQ(e.bei(23, 7, 10), "In der Box");
  const std::vector<std::string> c = controls(d);
  EXPECT_TRUE(hat(c, "text \"Speichern\" kind pushbutton")) << d;
  EXPECT_TRUE(hat(c, "text \"Drucken\" kind pushbutton"));
  EXPECT_TRUE(hat(c, "text \"Aktiv\" kind checkbox"));
  EXPECT_TRUE(hat(c, "text \"<WAHL$>\" kind radiobutton"));
  EXPECT_TRUE(hat(c, "kind listbox items 3 selected 1 \"Test-2\""));
  EXPECT_TRUE(hat(c, "kind combobox")) << d;
  EXPECT_TRUE(hat(c, "XXXXXXXXXXXXXXXXXXXX")) << "the edit's sample";
  EXPECT_TRUE(hat(c, "kind scrollbar"));
  EXPECT_TRUE(hat(c, "text \"Statischer Text"));
  EXPECT_EQ(dstest::knopf(d, 1), "@G_AENDSC.ICO");
  EXPECT_EQ(dstest::knopf(d, 2), "@G_AENDST.ICO");
  EXPECT_EQ(dstest::knopf(d, 3), "@G_SCHALT.ICO");

  const std::string n = datei("danach.txt");
  const dstest::Ebene a = dstest::ebene(n, 0);
  EXPECT_EQ(a.titel, werkbank_titel());
  EXPECT_EQ(a.bei(2, 1, 20), "Name:     &&&&&&&&&&");
  EXPECT_TRUE(controls(n).empty()) << n;
  EXPECT_EQ(bibliothek(), vorher);
  EXPECT_EQ(dstest::tasten_uebrig(), 0);

  designer(1, "key Shift+F11\nkey Shift+F9\ndump grafik\nkey Esc\ndump zurueck\nkey Shift+F11\nkey Esc\n");
  const std::string g = datei("grafik.txt");
  EXPECT_EQ(dstest::ebene(g, 0).titel, "Vorschau-Probe");
  EXPECT_EQ(dstest::ebene(g, 0).bei(2, 1, 20), "Name:     XXXXXXXXXX");
  EXPECT_TRUE(hat(controls(g), "kind listbox items 3 selected 1 \"Test-2\""));
  EXPECT_EQ(controls(g).size(), c.size());
  EXPECT_EQ(dstest::ebene(datei("zurueck.txt"), 0).titel, werkbank_titel());
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* The preview called with no field marked "X" (and one without a picture
** at its cell): the texts and the box, no control, no picture. */
TEST_F(Vorschau, NoMarkedFieldShowsTextsAndBoxesOnly) {
  maske_oeffnen(1);
  Maskenzustand& z = zmask::masken_zustand();
  z.schirmzeilen = 24;
  z.maskenzeile[3] = "Kunde:    &&&&&&&&&&";
  z.maskenzeile[9] = "      In der Box";
  z.box[1] = "0800510050S10NN0N0100 -01-01-01";
  z.boxanzahl = 1;
  zmask::feld_vorbelegen(z, "03011", zmask::Feldvorgaben{});
  z.at_texte[1] = z.akt_at_text;
  zmask::feld_vorbelegen(z, "09003", zmask::Feldvorgaben{});
  zmask::at_set_mark(z.akt_at_text, 'X');
  z.at_texte[2] = z.akt_at_text;
  z.feldanzahl = 2;
  ASSERT_TRUE(win::automation::script_start_text("dump leer\nsnap leer\nkey Esc\n"));
  zshell::programm_starten("progshow");
  const std::string d = datei("leer.txt");
  const dstest::Ebene e = dstest::ebene(d, 0);
  EXPECT_EQ(e.bei(3, 1, 20), "Kunde:              ");
  EXPECT_EQ(e.bei(9, 7, 10), "In der Box");
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(e.bei(r, 1, 80).find_first_of("&$#^"), std::string::npos) << r;
  EXPECT_TRUE(controls(d).empty()) << d;
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* "Ändern Schrift": the dialog opens on "&OK" with the box font as in the
** box attributes and box bold and italic off and disabled; field bold and
** italic taken with "&OK" give FIELDFONT 7. A second visit changing text
** bold and left with ESC restores what it showed and keeps the preview
** and its key bar. The workbench's own fonts come back at the end. */
TEST_F(Vorschau, FontDialog) {
  designer(1, "key Shift+F9\nkey F1\ndump schrift\nsnap schrift\n"
              "key Shift+Tab\nkey Shift+Tab\nkey Shift+Tab\nkey Shift+Tab\nkey Space\nkey Tab\nkey Space\nkey Alt+O\n"
              "dump nach_ok\nsnap nach_ok\nkey F1\nkey Shift+Tab\nkey Shift+Tab\nkey Space\nkey Shift+Tab\nkey Shift+Tab\n"
              "key Shift+Tab\nkey Space\ndump geaendert\nkey Esc\ndump nach_esc\nkey Enter\nkey Esc\n");
  const std::string s = datei("schrift.txt");
  const dstest::Ebene e = dstest::ebene(s, 1);
  EXPECT_EQ(e.titel, win::oem_to_utf8(OEM("Ändern Schrift")));
  EXPECT_EQ(e.zeilen, 15);
  EXPECT_EQ(e.spalten, 40);
  EXPECT_NE(s.find("text \"&OK\" kind pushbutton focus"), std::string::npos) << s;
  EXPECT_EQ(controls(s.substr(s.find("level 1"))).size(), 9u);
  size_t gesperrt = 0;
  for (size_t p = 0; (p = s.find("kind checkbox unchecked disabled", p)) != std::string::npos; ++p) ++gesperrt;
  EXPECT_EQ(gesperrt, 2u) << "box bold and box italic";
  EXPECT_NE(s.find("kind checkbox checked"), std::string::npos) << "box font as in the box attributes";

  const zmask::Vorschaueinstellungen& w = zmask::vorschau_einstellungen();
  EXPECT_EQ(w.feld_fett, "J");
  EXPECT_EQ(w.feld_kursiv, "J");
  EXPECT_EQ(zmask::feldschrift(w), 7);
  EXPECT_EQ(w.text_fett, "N") << "ESC restored it";
  EXPECT_EQ(w.boxschrift_wie_boxen, "J") << "ESC restored it";
  EXPECT_EQ(zmask::boxschrift(w), -1);
  const std::string g = datei("geaendert.txt");
  EXPECT_NE(g.find("kind checkbox unchecked focus"), std::string::npos) << "the box font switch was turned off: " << g;
  const std::string n = datei("nach_esc.txt");
  EXPECT_FALSE(dstest::ebene(n, 1).da);
  EXPECT_TRUE(hat(controls(n), "text \"Aktiv\" kind checkbox")) << "the preview stays";
  EXPECT_EQ(dstest::knopf(n, 1), "@G_AENDSC.ICO");
  EXPECT_FALSE(dstest::ebene(datei("nach_ok.txt"), 1).da);
  EXPECT_EQ(gr_fieldfont, 1) << "the workbench's own field font";
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* "Ändern Style": three rows of radio buttons; Tab keeps the column into
** the next row and goes from the last row to "&OK", Shift+Tab from "&OK"
** to the last row; style "C" for fields gives 12. ESC after a change
** restores it. The run time's styles are the workbench's again after the
** preview. */
TEST_F(Vorschau, StyleDialog) {
  const int feldstil = zo_field_style;
  std::string rechts;
  for (int i = 0; i < 12; ++i) rechts += "key Right\n";
  designer(1, "key Shift+F9\nkey F2\ndump stil\nkey Tab\n" + rechts + "key Space\nkey Tab\ndump zeile2\nkey Tab\n"
              "key Tab\ndump ok\nkey Shift+Tab\ndump zeile3\nkey Alt+O\nkey F2\nkey Tab\nkey Right\nkey Space\n"
              "key Esc\nkey Enter\nkey Esc\n");
  const std::string s = datei("stil.txt");
  const dstest::Ebene e = dstest::ebene(s, 1);
  EXPECT_EQ(e.titel, win::oem_to_utf8(OEM("Ändern Style")));
  EXPECT_EQ(e.spalten, 75);
  EXPECT_EQ(e.bei(3, 8, 4), "kein");
  EXPECT_EQ(e.bei(4, 8, 5), "Style");
  const std::vector<std::string> c = controls(s.substr(s.find("level 1")));
  ASSERT_EQ(c.size(), 41u);
  EXPECT_NE(c[39].find("&OK"), std::string::npos);
  /* the focus after Tab from the last radio button of row 1 */
  const std::vector<std::string> z2 = controls(datei("zeile2.txt").substr(datei("zeile2.txt").find("level 1")));
  ASSERT_EQ(z2.size(), 41u);
  EXPECT_NE(z2[25].find(" focus"), std::string::npos) << "field 26, the same column of row 2";
  EXPECT_NE(z2[12].find(" checked"), std::string::npos) << "\"C\" of the field row";
  const std::string ok = datei("ok.txt");
  EXPECT_NE(ok.find("text \"&OK\" kind pushbutton focus"), std::string::npos) << "row 3, then \"&OK\"";
  const std::vector<std::string> z3 = controls(datei("zeile3.txt").substr(datei("zeile3.txt").find("level 1")));
  ASSERT_EQ(z3.size(), 41u);
  EXPECT_NE(z3[26].find(" focus"), std::string::npos) << "field 27, the first of row 3";

  const zmask::Vorschaueinstellungen& w = zmask::vorschau_einstellungen();
  EXPECT_EQ(w.feldstil, "C");
  EXPECT_EQ(zmask::stilnummer(w.feldstil), 12);
  EXPECT_EQ(w.boxstil, "0");
  EXPECT_EQ(w.textstil, "0");
  EXPECT_EQ(zo_field_style, feldstil) << "given back when the preview ends";
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* "Ändern Schalter" at the first preview: GR_FORMAT_TEXT and
** GR_WINDOW_BORDER on, GR_TITLE off, the other two as the run time has
** them. On a window mask "&OK" opens the mask's window again and shows the
** preview in it; ESC after a change leaves the switches as they were;
** they are the workbench's again at the end. */
TEST_F(Vorschau, SwitchDialog) {
  const int titel = gr_title_fl, rand = border_fl, justier = justier_fl;
  designer(2, "key Shift+F9\ndump fenster\nkey F3\ndump schalter\nkey Shift+Tab\nkey Shift+Tab\nkey Space\n"
              "key Alt+O\ndump neu\nsnap neu\nkey F3\nkey Shift+Tab\nkey Space\nkey Esc\ndump nach_esc\n"
              "key Enter\nkey Esc\n");
  const std::string f = datei("fenster.txt");
  EXPECT_EQ(dstest::ebene(f, 1).titel, "Fenster");
  EXPECT_EQ(dstest::ebene(f, 1).bei(3, 3, 17), "Kunde:  XXXXXXXXX");
  const std::string s = datei("schalter.txt");
  const dstest::Ebene e = dstest::ebene(s, 2);
  EXPECT_EQ(e.titel, win::oem_to_utf8(OEM("Ändern Schalter")));
  const std::vector<std::string> c = controls(s.substr(s.find("level 2")));
  ASSERT_EQ(c.size(), 7u);
  EXPECT_NE(c[1].find("\"GR_FORMAT_TEXT\" kind checkbox checked"), std::string::npos) << c[1];
  EXPECT_NE(c[3].find("\"GR_TITLE\" kind checkbox unchecked"), std::string::npos) << c[3];
  EXPECT_NE(c[4].find("\"GR_WINDOW_BORDER\" kind checkbox checked"), std::string::npos) << c[4];
  EXPECT_NE(c[5].find("&OK\" kind pushbutton focus"), std::string::npos) << c[5];

  const std::string n = datei("neu.txt");
  EXPECT_FALSE(dstest::ebene(n, 2).da);
  EXPECT_EQ(dstest::ebene(n, 1).titel, "Fenster") << "the mask's window again";
  EXPECT_EQ(dstest::ebene(n, 1).bei(3, 3, 17), "Kunde:  XXXXXXXXX");
  EXPECT_EQ(zmask::vorschau_einstellungen().titel, "J");
  EXPECT_EQ(zmask::vorschau_einstellungen().fensterrand, "J") << "ESC restored it";
  const std::string e2 = datei("nach_esc.txt");
  EXPECT_FALSE(dstest::ebene(e2, 2).da);
  EXPECT_EQ(dstest::ebene(e2, 1).bei(3, 3, 17), "Kunde:  XXXXXXXXX") << "the preview stays";
  EXPECT_EQ(gr_title_fl, titel);
  EXPECT_EQ(border_fl, rand);
  EXPECT_EQ(justier_fl, justier);
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

}  // namespace
