/*
** The field attribute dialog progrp4w on its own, under scripts: the kind
** and what it allows, the group change by the line's section, one
** alignment at a time, Esc, the open-at-error request and the histories.
*/
#include <gtest/gtest.h>

#include <string>

#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "workbench/reportdesign/dialog.h"
#include "workbench/reportdesign/editor.h"
#include "workbench/reportdesign/tests/reportfixture.h"

namespace {

using rtest::Berichte;

class Dialog : public Berichte {
 protected:
  void SetUp() override {
    Berichte::SetUp();
    bericht(5);
    z().werte = zrep::Attributwerte{};
    z().erstes_zeichen = '#';
    z().nachkomma = 0;
    z().feld_zeilenart = zrep::kDaten;
    z().dialog_zeile = 2;
  }
  /* The dialog under the script; its window closed afterwards. */
  void zeigen(const std::string& skript) {
    ASSERT_TRUE(win::automation::script_start_text(skript)) << win::automation::script_error();
    zrep::dialog_aufrufen(z(), zrep::editor_modul());
    zrep::dialog_schliessen();
  }
};

/* Kind H: the file name becomes blank and its field is passed over; Esc in
** the first field cancels. */
TEST_F(Dialog, AHelperFieldHasNoFile) {
  z().werte.datei = "KUNDEN";
  z().werte.feld = "NR";
  zeigen("key Tab\ndump a\nkey Esc\ndump b\nkey Esc\n");
  EXPECT_EQ(z().werte.datei, std::string(8, ' '));
  EXPECT_EQ(raster(datei("a.txt"), 1)[1].substr(38), "Dateiname") << "blank";
  EXPECT_EQ(z().abbruch, 1) << "Esc in field 3 went back to field 1, the second one cancelled";
  EXPECT_NE(datei("b.txt").find("kind combobox dropdownlist items 7 selected 1 \"H=Hilfsfeld\" focus"),
            std::string::npos)
      << datei("b.txt");
}

/* A file field on a line of the head section: no group change, its box
** disabled and "N"; on a data line it may be set. */
TEST_F(Dialog, GroupChangeOnlyOnDataLines) {
  z().werte.art = "D";
  z().werte.datei = "KUNDEN";
  z().werte.feld = "KDNR";
  z().werte.gruppe = "J";
  z().werte.leerzeilen = 2;
  z().feld_zeilenart = zrep::kKopf;
  zeigen("dump a\nkey Esc\n");
  EXPECT_NE(datei("a.txt").find("kind checkbox unchecked disabled"), std::string::npos) << datei("a.txt");
  EXPECT_EQ(z().werte.gruppe, "N");
  z().werte.gruppe = "J";
  z().feld_zeilenart = zrep::kDaten;
  zeigen("dump b\nkey Esc\n");
  EXPECT_EQ(datei("b.txt").find("disabled"), std::string::npos) << datei("b.txt");
  EXPECT_NE(datei("b.txt").find("kind checkbox checked\n"), std::string::npos) << datei("b.txt");
  EXPECT_EQ(z().werte.gruppe, "J");
  EXPECT_EQ(z().werte.leerzeilen, 2);
}

/* One alignment at a time: "Zentriert" set while "Rechtsbündig" is on
** leaves only "Zentriert". */
TEST_F(Dialog, OneAlignmentAtATime) {
  z().werte.feld = "NR";
  z().werte.rechts = "J";
  std::string skript;
  for (int i = 0; i < 10; ++i) skript += "key Tab\n";
  skript += "key Space\nkey Tab\ndump a\nkey PgDn\n";
  zeigen(skript);
  EXPECT_EQ(z().werte.zentriert, "J") << datei("a.txt");
  EXPECT_EQ(z().werte.rechts, "N");
  EXPECT_EQ(z().werte.blocksatz, "N");
  EXPECT_EQ(z().abbruch, 0) << "PgDn ends the dialog without cancelling";
}

/* Opened at a faulty value: the message first, then the input at the
** field that holds the value. */
TEST_F(Dialog, OpensAtTheFaultyValue) {
  z().werte.feld = "";
  z().dialog_fehler = 3;
  z().dialog_meldung = OEM("Feldname muß angegeben werden");
  zeigen("dump box\nkey Enter\ntype NR\ndump a\nkey Esc\nkey Esc\n");
  EXPECT_NE(datei("box.txt").find("Feldname muß angegeben werden"), std::string::npos) << datei("box.txt");
  EXPECT_EQ(raster(datei("a.txt"), 1)[2].substr(38), "Feldname   NR");
  EXPECT_EQ(z().werte.feld.substr(0, 2), "NR");
  EXPECT_EQ(z().dialog_fehler, 0) << "the request is cleared";
}

/* F7 without history: "Keine Historie-Dateien vorhanden". The history of
** 20: a new name drops the last one, an entry further down moves to the
** front and the others keep their order. */
TEST_F(Dialog, TheFileHistory) {
  z().werte.art = "D";
  zeigen("key Tab\nkey F7\ndump keine\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_NE(datei("keine.txt").find("Keine Historie-Dateien vorhanden"), std::string::npos) << datei("keine.txt");
  std::string h[21];
  for (int i = 1; i <= 20; ++i) h[i] = "D" + std::to_string(i);
  zrep::historie_vorn(h, "NEU");
  EXPECT_EQ(h[1], "NEU");
  EXPECT_EQ(h[2], "D1");
  EXPECT_EQ(h[20], "D19");
  zrep::historie_vorn(h, "D7     ");
  EXPECT_EQ(h[1], "D7");
  EXPECT_EQ(h[2], "NEU");
  EXPECT_EQ(h[8], "D6");
  EXPECT_EQ(h[9], "D8");
  EXPECT_EQ(h[20], "D19");
}

/* Del in the file history takes the entry under the cursor out after the
** question; the list opens again without it. */
TEST_F(Dialog, DelTakesAnEntryOutOfTheFileHistory) {
  z().werte.art = "D";
  const char* const namen[] = {"KUNDEN", "ARTIKEL", "LIEFER"};
  for (int i = 1; i <= 3; ++i) z().datei_historie[i] = namen[i - 1];
  zeigen("key Tab\nkey F7\nkey Down\nkey Del\ndump frage\nkey Enter\ndump wieder\nkey Esc\nkey Esc\nkey Esc\n");
  EXPECT_NE(datei("frage.txt").find("Eintrag 'ARTIKEL' aus Liste l"), std::string::npos) << datei("frage.txt");
  EXPECT_NE(datei("wieder.txt").find("Dateien (Historie)"), std::string::npos) << datei("wieder.txt");
  EXPECT_EQ(z().datei_historie[1], "KUNDEN");
  EXPECT_EQ(z().datei_historie[2], "LIEFER");
  EXPECT_EQ(z().datei_historie[3], "");
}

}  // namespace

namespace {

/* F8 in the kind field (a combo box) with no macro name goes to the macro
** field: what is typed then is the macro's name, not a kind. */
TEST_F(Dialog, F8GoesFromTheKindToTheMacroField) {
  z().werte.art = "H";
  z().werte.feld = "NR";
  zeigen("key F8\ntype KUNDE.DATUM\ndump a\nkey Esc\nkey Esc\n");
  EXPECT_EQ(raster(datei("a.txt"), 1)[7].substr(14, 11), "KUNDE.DATUM") << datei("a.txt");
  EXPECT_NE(datei("a.txt").find("selected 1 \"H=Hilfsfeld\""), std::string::npos) << datei("a.txt");
}

}  // namespace

namespace {

/* The key bar follows the field: on the kind the macro keys F8 and F10 and
** the help key; on the file name the file selections F2 and F7 as well; on
** the field name the field selection on F2 and nothing on F7. Every named
** icon is found. */
TEST_F(Dialog, TheKeyBarShowsTheFieldsKeys) {
  z().werte.art = "D";
  z().werte.datei = "KUNDEN";
  z().werte.feld = "KDNR";
  zeigen("dump art\nkey Tab\ndump datei\nkey Tab\ndump feld\nkey Esc\nkey Esc\n");
  struct Fall {
    const char* dump;
    const char* knopf;
  };
  const Fall faelle[] = {
      {"art", "button 8 x 295 icon \"@G_EDITV.ICO\" flat"},
      {"art", "button 10 x 356 icon \"@G_EDIT.ICO\" flat"},
      {"art", "button 22 x 677 icon \"@G_REFHLP.ICO\" flat"},
      {"art", "button 7 x 269 empty flat"},
      {"datei", "button 2 x 130 icon \"@G_AUSWD.ICO\" flat"},
      {"datei", "button 7 x 269 icon \"@G_HISTD.ICO\" flat"},
      {"datei", "button 8 x 295 icon \"@G_EDITV.ICO\" flat"},
      {"datei", "button 10 x 356 icon \"@G_EDIT.ICO\" flat"},
      {"feld", "button 2 x 130 icon \"@G_AUSWF.ICO\" flat"},
      {"feld", "button 7 x 269 empty flat"},
      {"feld", "button 10 x 356 icon \"@G_EDIT.ICO\" flat"},
  };
  for (const Fall& f : faelle) {
    const std::string d = datei(std::string(f.dump) + ".txt");
    const size_t leiste = d.find("buttonbar");
    ASSERT_NE(leiste, std::string::npos) << f.dump << "\n" << d;
    EXPECT_NE(d.find(f.knopf, leiste), std::string::npos) << f.dump << ": " << f.knopf << "\n" << d.substr(leiste, 1400);
  }
}

}  // namespace
