/*
** The mask clipboard text and the text file of a layout as outside input,
** the block copy and move on the field table, and the picture of a file
** field: tables of cases on records of the tests' own.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/blockbearbeitung.h"
#include "workbench/maskdesign/dateifeld.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/maskenablage.h"
#include "workbench/maskdesign/auftraege.h"

namespace {

std::string at(const std::string& pos, char marke = ' ') {
  std::string t = pos + std::string(298, ' ');
  t[204] = marke;
  return t;
}

/* The clipboard reader: what it takes and what it refuses whole. */
TEST(Maskenablage, ReaderTakesOnlyWellFormedText) {
  const std::string feld = at("02002");
  struct Fall {
    const char* name;
    std::string text;
    bool ok;
    size_t zeilen, felder;
  } faelle[] = {
      {"the copy of a block", "ZOLM2\r\n6abc\r\n6d&&\r\n1\r\n" + feld + "\r\n", true, 2, 1},
      {"no fields", "ZOLM1\r\n6x\r\n0\r\n", true, 1, 0},
      {"line characters and a lone CR stay in a row", "ZOLM1\r\n6a\x07\rb\x1a\r\n0\r\n", true, 1, 0},
      {"other text", "Hallo\r\n", false, 0, 0},
      {"empty", "", false, 0, 0},
      {"count not a number", "ZOLMx\r\n6a\r\n0\r\n", false, 0, 0},
      {"more rows promised than there are", "ZOLM5\r\n6a\r\n0\r\n", false, 0, 0},
      {"more fields promised than there are", "ZOLM1\r\n6a\r\n3\r\n" + feld + "\r\n", false, 0, 0},
      {"a huge count", "ZOLM99999999\r\n", false, 0, 0},
      {"a field line without its position is dropped", "ZOLM1\r\n6a\r\n2\r\nxx\r\n" + feld + "\r\n", true, 1, 1},
      {"a field line shorter than its position is dropped", "ZOLM1\r\n2a\r\n1\r\n010\r\n", true, 1, 0},
      {"the marker alone", "ZOLM", false, 0, 0},
      {"field count not a number", "ZOLM1\r\n2a\r\nzwei\r\n01001\r\n", false, 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    zmask::Ablage a;
    EXPECT_EQ(zmask::ablage_lesen(f.text, &a), f.ok);
    EXPECT_EQ(a.zeilen.size(), f.zeilen);
    EXPECT_EQ(a.felder.size(), f.felder);
  }
  zmask::Ablage a;
  ASSERT_TRUE(zmask::ablage_lesen("ZOLM1\r\n6a\x07\rb\r\n0\r\n", &a));
  EXPECT_EQ(a.zeilen[0], "a\x07\rb");
  EXPECT_EQ(zmask::ablage_text(a), "ZOLM1\r\n6a\x07\rb\r\n0\r\n") << "written again as read";
}

/* A report block: rows with their section digit (line characters, CR
** among them, stay in a slice), 205-character entries; written as
** "ZOLM" and the row count, the rows, the field count and the entries,
** each ended by CR LF, and read back the same. */
TEST(Maskenablage, AReportBlockAndBack) {
  zmask::Ablage b;
  b.art = {'2', '0'};
  b.zeilen = {"Kunde", std::string("\x0d\x07\x08 |", 5)};
  b.felder = {"02003KUNDEN  KDNR" + std::string(188, ' ')};
  const std::string t = zmask::ablage_text(b);
  EXPECT_EQ(t.substr(0, 15), "ZOLM2\r\n2Kunde\r\n");
  EXPECT_EQ(t.substr(t.size() - 210, 11), "1\r\n02003KUN");
  EXPECT_EQ(t.substr(t.size() - 2), "\r\n");
  zmask::Ablage zurueck;
  ASSERT_TRUE(zmask::ablage_lesen(t, &zurueck));
  EXPECT_EQ(zurueck.art, b.art);
  EXPECT_EQ(zurueck.zeilen, b.zeilen);
  EXPECT_EQ(zurueck.felder, b.felder);
  zmask::Ablage leer;
  leer.art = {'2'};
  leer.zeilen = {"abc"};
  EXPECT_EQ(zmask::ablage_text(leer), "ZOLM1\r\n2abc\r\n0\r\n") << "a block without fields ends with 0 and CR LF";
}

zmask::Maskenzustand maske() {
  zmask::Maskenzustand z;
  z.zeilenzahl = 24;
  z.spaltenzahl = 80;
  z.erste_zeile = 1;
  z.letzte_zeile = 24;
  z.erste_spalte = 1;
  z.letzte_spalte = 80;
  for (int r = 1; r <= 24; ++r) z.maskenzeile[r] = std::string(80, ' ');
  return z;
}

/* The paste drops what lies outside the edit area and pads AT texts. */
TEST(Maskenablage, PasteKeepsInsideTheEditArea) {
  zmask::Maskenzustand z = maske();
  z.cursor_zeile = 23;
  z.cursor_spalte = 79;
  const std::string text = "ZOLM3\r\n6abc\r\n6def\r\n6ghi\r\n3\r\n01001xy\r\n02002\r\n03001\r\n";
  ASSERT_TRUE(zmask::ablage_einfuegen(z, text));
  EXPECT_EQ(z.maskenzeile[23].substr(78), "ab") << "cut at the last column";
  EXPECT_EQ(z.maskenzeile[24].substr(78), "de");
  ASSERT_EQ(z.feldanzahl, 2) << "the field of row 25 is dropped";
  EXPECT_EQ(z.at_texte[1].substr(0, 7), "23079xy");
  EXPECT_EQ(z.at_texte[1].size(), 303u);
  EXPECT_EQ(z.at_texte[2].substr(0, 5), "24080");

  /* Rows of the report designer: their fields become mask fields. */
  zmask::Maskenzustand r = maske();
  r.cursor_zeile = 10;
  r.cursor_spalte = 20;
  const std::string feld = "01002KUNDEN  NAME                00300X" + std::string(166, ' ');
  ASSERT_TRUE(zmask::ablage_einfuegen(r, "ZOLM1\r\n2abc\r\n1\r\n" + feld + "\r\n"));
  EXPECT_EQ(r.maskenzeile[10].substr(19, 3), "abc");
  ASSERT_EQ(r.feldanzahl, 1);
  EXPECT_EQ(r.at_texte[1].substr(0, 5), "10021");
  EXPECT_EQ(zmask::at_get(r.at_texte[1], zmask::at_file), "KUNDEN  ");
  EXPECT_EQ(zmask::at_get(r.at_texte[1], zmask::at_kind), "H") << "kinds other than D and H become H";
}

/* Copy and move of a block with its fields; refused moves change nothing. */
TEST(Block, CopyAndMoveKeepFieldsInStep) {
  struct Fall {
    const char* name;
    bool verschieben;
    int dz, ds;
    bool ok;
    std::vector<std::string> felder; /* positions afterwards, in table order */
    std::string zeile3, zeile5;
  } faelle[] = {
      {"move two rows down", true, 2, 0, true, {"05002", "03020"}, "                    &&", "d&&"},
      {"copy two rows down", false, 2, 0, true, {"03002", "03020", "05002"}, "d&&                 &&", "d&&"},
      {"move right onto another field's start is refused", true, 0, 18, false, {"03002", "03020"},
       "d&&                 &&", ""},
      {"move right beside it", true, 0, 10, true, {"03012", "03020"}, "          d&&       &&", ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    zmask::Maskenzustand z = maske();
    z.maskenzeile[3] = "d&&                 &&" + std::string(58, ' ');
    z.feldanzahl = 2;
    z.at_texte[1] = at("03002");
    z.at_texte[2] = at("03020");
    const zmask::Blockrechteck b{3, 1, 3, 3};
    EXPECT_EQ(f.verschieben ? zmask::block_verschieben(z, b, f.dz, f.ds) : zmask::block_kopieren(z, b, f.dz, f.ds), f.ok);
    std::vector<std::string> pos;
    for (int i = 1; i <= z.feldanzahl; ++i) pos.push_back(z.at_texte[i].substr(0, 5));
    EXPECT_EQ(pos, f.felder);
    EXPECT_EQ(z.maskenzeile[3].substr(0, f.zeile3.size()), f.zeile3);
    if (!f.zeile5.empty()) {
      EXPECT_EQ(z.maskenzeile[5].substr(0, 3), f.zeile5);
    }
  }
}

/* The block's clipboard data: rows of kind 6, fields starting inside with
** relative positions; a field starting left of the block is only text. */
TEST(Block, ClipboardDataOfABlock) {
  zmask::Maskenzustand z = maske();
  z.maskenzeile[2] = "abc" + std::string(77, ' ');
  z.maskenzeile[3] = "d&&&&" + std::string(75, ' ');
  z.feldanzahl = 2;
  z.at_texte[1] = at("03002");
  z.at_texte[2] = at("02001");
  const zmask::Ablage a = zmask::block_ablage(z, {2, 2, 3, 3});
  EXPECT_EQ(a.zeilen, (std::vector<std::string>{"bc", "&&"}));
  ASSERT_EQ(a.felder.size(), 1u);
  EXPECT_EQ(a.felder[0].substr(0, 5), "02001");
  EXPECT_EQ(z.at_texte[1].substr(0, 5), "03002") << "the table is not changed";
}

/* Pictures of file fields by type. */
TEST(Dateifeld, PictureOfItsType) {
  struct Fall {
    char typ;
    int laenge, nachkomma;
    char dateityp;
    const char* ctyp;
    std::string bild;
    int feldlaenge;
  } faelle[] = {
      {'D', 8, 0, ' ', "", "^^.^^.^^^^", 8},
      {'D', 6, 0, ' ', "", "^^.^^.^^", 6},
      {'A', 5, 0, ' ', "", "&&&&&", 5},
      {'N', 5, 0, ' ', "", "$$$$#", 5},
      {'N', 8, 2, ' ', "", "$$$$$#,##", 8},
      {'N', 8, 2, 'D', "", "$$$$#,##", 8},
      {'N', 2, 3, ' ', "", ",##", 2},
      {'N', 4, 0, 'C', "LONGTYPE", "$$$$$$$$$$$#", 12},
      {'N', 4, 0, 'C', "INTTYPE", "$$$$$#", 6},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(1, f.typ) + std::to_string(f.laenge) + "," + std::to_string(f.nachkomma) + f.dateityp);
    int l = 0;
    EXPECT_EQ(zmask::dateifeld_bild(f.typ, f.laenge, f.nachkomma, f.dateityp, f.ctyp, ",", &l), f.bild);
    EXPECT_EQ(l, f.feldlaenge);
  }
}

/* A layout of the tests' own: rows, kinds, field texts. */
struct Layout {
  std::string zeilen[zmask::kZeilenFeld + 1], alt[zmask::kZeilenFeld + 1], felder[51];
  int art[zmask::kZeilenFeld + 1] = {};
  int feldanzahl = 0, geaendert = 0;
  zmask::Maskenzustand z;
  zmask::Textlayout l;
  Layout(bool report, int zeilen_zahl, int breite, int felder_max = 50) {
    l.report = report;
    l.zeilen = zeilen;
    l.zeilen_alt = alt;
    l.art = art;
    l.felder = felder;
    l.feldanzahl = &feldanzahl;
    l.felder_max = felder_max;
    l.letzte_zeile = zeilen_zahl;
    l.letzte_spalte = breite;
    l.attribute_geaendert = &geaendert;
    l.maske = &z;
    for (int i = 1; i <= zeilen_zahl; ++i) {
      zeilen[i] = std::string(static_cast<size_t>(breite), ' ');
      art[i] = report ? 2 : 6;
    }
  }
};

/* The text file: written and read back, bytes 13 kept, deleted fields left
** out, the capacity of the field table honoured, a report file read into a
** mask without its separator rows. */
TEST(Textdatei, WrittenAndReadBack) {
  Layout a(false, 3, 10);
  a.zeilen[1] = "ab\rc      ";
  a.zeilen[2] = "x\x1a       y";
  a.feldanzahl = 2;
  a.felder[1] = at("01001");
  a.felder[2] = at("02001", '*');
  const std::string text = zmask::textdatei_text(a.l);
  EXPECT_EQ(text.substr(0, 7), "ZOLM3;0");
  EXPECT_NE(text.find("6ab\x1e" "c"), std::string::npos);
  EXPECT_EQ(a.feldanzahl, 2) << "the table is not purged";
  Layout b(false, 3, 10);
  int versatz[zmask::kVersatzMax + 1];
  versatz[1] = 77;
  EXPECT_EQ(zmask::textdatei_lesen(b.l, text, versatz), "");
  EXPECT_EQ(b.zeilen[1], a.zeilen[1]);
  EXPECT_EQ(b.zeilen[2], a.zeilen[2]);
  EXPECT_EQ(b.feldanzahl, 1);
  EXPECT_EQ(versatz[1], 0) << "cleared on every read";
  EXPECT_EQ(zmask::textdatei_text(b.l), text) << "read and written again: the same text";
  EXPECT_NE(text.find("\r\n1\r\n01001"), std::string::npos) << "the deleted field is left out";

  /* More field lines than the table holds: the rest is dropped, said. */
  std::string viele = "ZOLM1;0;0;0;0;0;0;0;,\r\n6a\r\n3\r\n" + at("01001") + "\r\n" + at("01003") + "\r\n" + at("01005") +
                      "\r\n";
  Layout c(false, 3, 10, 2);
  EXPECT_NE(zmask::textdatei_lesen(c.l, viele, versatz).find("maximal 2 Maskenfelder"), std::string::npos);
  EXPECT_EQ(c.feldanzahl, 2);

  /* Without the header (read after the question): the first line is not a
  ** row, separator lines are dropped, the fields stay as they were. */
  Layout o(false, 3, 10);
  o.feldanzahl = 1;
  o.felder[1] = at("03001");
  EXPECT_EQ(zmask::textdatei_lesen(o.l, "irgendwas\r\n6erste\r\n0weg\r\n6zweite\r\n", versatz), "");
  EXPECT_EQ(o.zeilen[1], "erste     ");
  EXPECT_EQ(o.zeilen[2], "zweite    ");
  EXPECT_EQ(o.zeilen[3], "          ");
  EXPECT_EQ(o.feldanzahl, 1);

  /* A header with no rows: its fields count as a mask's. */
  Layout e(false, 3, 10);
  EXPECT_EQ(zmask::textdatei_lesen(e.l, "ZOLM0;0;0;0;0;0;0;0;,\r\n1\r\n" + at("02003") + "\r\n", versatz), "");
  ASSERT_EQ(e.feldanzahl, 1);
  EXPECT_EQ(e.felder[1], at("02003")) << "taken unchanged";

  /* A report file: separator rows dropped, fields move up with them. */
  std::string report = "ZOLM4;0;0;0;0;0;0;0;,\r\n0=====Kopf\r\n1Kopfzeile\r\n0=====Daten\r\n2Daten &&&\r\n2\r\n";
  std::string feld = "04007KUNDEN  NAME                00300D" + std::string(166, ' ');
  report += feld + "\r\n" + "00001" + feld.substr(5) + "\r\n";
  Layout d(false, 5, 10);
  EXPECT_EQ(zmask::textdatei_lesen(d.l, report, versatz), "");
  EXPECT_EQ(d.zeilen[1].substr(0, 9), "Kopfzeile");
  EXPECT_EQ(d.zeilen[2].substr(0, 9), "Daten &&&");
  ASSERT_EQ(d.feldanzahl, 1) << "a field at row 0 is dropped";
  EXPECT_EQ(d.felder[1].substr(0, 5), "02007");
  EXPECT_EQ(zmask::at_get(d.felder[1], zmask::at_file), "KUNDEN  ");
  EXPECT_EQ(zmask::at_get(d.felder[1], zmask::at_kind), "D");
}

/* Read into a report layout (separator, head row, separator, two data
** rows): a mask file's rows fill the report's rows in order past the
** separators, its fields follow their rows; a report file's rows go to
** their own sections, and a section the report lacks is dropped with its
** fields. */
TEST(Textdatei, ReadIntoAReport) {
  auto bericht = [] {
    auto* l = new Layout(true, 5, 12);
    const int art[] = {0, 0, 1, 0, 2, 2};
    for (int i = 1; i <= 5; ++i) l->art[i] = art[i];
    l->zeilen[1] = "=====Kopf   ";
    l->zeilen[3] = "=====Daten  ";
    return l;
  };
  int versatz[zmask::kVersatzMax + 1];
  std::unique_ptr<Layout> a(bericht());
  std::string maske = "ZOLM3;0;0;0;0;0;0;0;,\r\n6erste\r\n6zweite\r\n6dritte\r\n1\r\n";
  std::string at_feld = at("02003");
  zmask::at_put(at_feld, zmask::at_file, "KUNDEN");
  zmask::at_put(at_feld, zmask::at_kind, "M");
  maske += at_feld + "\r\n";
  EXPECT_EQ(zmask::textdatei_lesen(a->l, maske, versatz), "");
  EXPECT_EQ(a->zeilen[1], "=====Kopf   ") << "separator rows stay";
  EXPECT_EQ(a->zeilen[2], "erste       ");
  EXPECT_EQ(a->zeilen[4], "zweite      ");
  EXPECT_EQ(a->zeilen[5], "dritte      ");
  ASSERT_EQ(a->feldanzahl, 1);
  EXPECT_EQ(a->felder[1].size(), 205u);
  EXPECT_EQ(a->felder[1].substr(0, 13), "04003KUNDEN  ");
  EXPECT_EQ(a->felder[1].substr(38, 4), "HN00") << "kind M becomes H";

  std::unique_ptr<Layout> b(bericht());
  std::string report = "ZOLM5;0;0;0;0;0;0;0;,\r\n0=====Kopf\r\n1Kopf\r\n0=====Daten\r\n2D1\r\n3Gruppe\r\n2\r\n";
  const std::string feld = "00007KUNDEN  NAME                00300D" + std::string(166, ' ');
  report += "04" + feld.substr(2) + "\r\n" + "05" + feld.substr(2) + "\r\n";
  EXPECT_EQ(zmask::textdatei_lesen(b->l, report, versatz), "");
  EXPECT_EQ(b->zeilen[2], "Kopf        ");
  EXPECT_EQ(b->zeilen[4], "D1          ");
  EXPECT_EQ(b->zeilen[5], "            ") << "no group-change section: dropped";
  ASSERT_EQ(b->feldanzahl, 1);
  EXPECT_EQ(b->felder[1].substr(0, 5), "04007");

  /* A report's text runs past row 99: the row of a field counts the
  ** hundreds digit of its entry (position 138) both ways. */
  Layout c(true, 104, 12);
  c.art[1] = 0;
  std::string lang = "ZOLM102;0;0;0;0;0;0;0;,\r\n0=====Daten\r\n";
  for (int i = 2; i <= 102; ++i) lang += "2Zeile " + std::to_string(i) + "\r\n";
  std::string hundert = feld;
  hundert.replace(0, 2, "01");
  hundert[137] = '1';
  lang += "1\r\n" + hundert + "\r\n";
  EXPECT_EQ(zmask::textdatei_lesen(c.l, lang, versatz), "");
  EXPECT_EQ(c.zeilen[101], "Zeile 101   ");
  ASSERT_EQ(c.feldanzahl, 1);
  EXPECT_EQ(c.felder[1].substr(0, 5), "01007");
  EXPECT_EQ(c.felder[1][137], '1') << "row 101, not the separator row 1";
}

/* The field attribute dialog's top row keeps clear of the field: a
** window mask of 20 rows lies centred on a 24-row screen (offset 2), a
** full-screen mask of 30 rows counts its own rows. */
TEST(Attributdialog, RowKeepsClearOfTheField) {
  struct Fall {
    const char* fenster;
    int hoehe, zeile, dialog;
  } faelle[] = {
      {"J", 20, 12, 1}, {"J", 20, 10, 14}, {"J", 20, 3, 13}, {"N", 30, 13, 1}, {"N", 30, 12, 13}, {"N", 24, 1, 13},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.fenster) + std::to_string(f.hoehe) + "/" + std::to_string(f.zeile));
    zmask::Maskenzustand z;
    z.fenstermaske = f.fenster;
    z.masken_hoehe = f.hoehe;
    z.schirmzeilen = std::max(24, f.hoehe);
    z.pruef_zeile = f.zeile;
    EXPECT_EQ(zmask::attributdialog_zeile(z), f.dialog);
  }
}

}  // namespace
