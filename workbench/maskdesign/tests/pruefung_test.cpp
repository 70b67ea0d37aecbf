/*
** The field checks C1-C35, one table of cases, and the check run over one
** field with the dialog entry each failure leads to.
*/
#include "workbench/maskdesign/pruefung.h"
#include "workbench/maskdesign/steuertext.h"

#include "platform/kernel.h"
#include "workbench/descriptions/filedesc.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/tests/maskfixture.h"

using namespace zmask;
using mtest::MaskTest;

namespace {

// Stores three file descriptions for the checks to look up and leaves z() holding a valid field. A
// test then changes one or a few values, so that a failure can be traced to that change.
class Pruefung : public MaskTest {
 protected:
  void SetUp() override {
    MaskTest::SetUp();
    zdesc::FileDescription k;
    k.file = "KUNDEN";
    k.has_typ = true;
    k.file_type = 'D';
    // The lengths and decimals here are what the name checks compare with. NAME$ has 30 characters
    // while gueltig sets a mask length of 10, so a case that names this file must also settle the
    // length or expect a mismatch.
    k.fields = {{"NAME$", 1, 'A', 30, 0, ""},
                {"UMSATZ", 2, 'N', 10, 2, ""},
                {"NUMMER", 3, 'N', 6, 0, ""},
                {"DATUM", 4, 'D', 8, 0, ""}};
    zdesc::KeyDesc k0, k1;
    // One key is built on field 3 (NUMMER), the other on field 1 (NAME$). The key cases count on
    // number 1 existing and on 5 and 7 being absent.
    k0.parts[0] = 3;
    k1.parts[0] = 1;
    k.keys = {k0, k1};
    ASSERT_TRUE(zdesc::save_description(zdesc::kZOLMDLIB, k).ok());
    zdesc::FileDescription a;
    a.file = "ARTIKEL";
    a.has_typ = true;
    // The type differs from KUNDEN on purpose: PREIS and UMSATZ both have length 10 with 2
    // decimals, yet the mask length that fits depends on the file type. See umsatz for the
    // numbers.
    a.file_type = 'B';
    a.fields = {{"PREIS", 1, 'N', 10, 2, ""}};
    a.keys = {k0};
    ASSERT_TRUE(zdesc::save_description(zdesc::kZOLMDLIB, a).ok());
    // OHNETYP gets a single field record, written directly and not through save_description, so no
    // type record goes with it. Check 22 needs just this state: the field can be found but the
    // file's type cannot.
    std::string feld;
    ASSERT_TRUE(zdesc::field_record("OHNETYP", {"NAME$", 1, 'A', 10, 0, ""}, &feld));
    ASSERT_TRUE(zdesc::lib_write(zdesc::kZOLMDLIB, feld).ok());
    // The inherited z() starts blank, not valid, so it is filled here for tests that use it
    // without calling gueltig themselves.
    gueltig(z());
  }

  /* A mask field that passes every check: an alphanumeric helper field. */
  static void gueltig(Maskenzustand& z) {
    z.feldart = "H";
    z.erstes_formatzeichen = "&";
    z.feldlaenge = 10;
    z.feldnachkomma = 0;
    // The order cases below store a field text with number 005, so this 5 is what makes them
    // collide.
    z.feldreihenfolge = 5;
    z.feldname = "NAME$";
    // Eight blanks count as no file: the name cases for index, point and underscore rely on it,
    // and kind D with this value fails check 12.
    z.felddatei = std::string(8, ' ');
    z.feldzeichen = std::string(20, ' ');
    z.feldschluessel = "  ";
    z.feldattribut = "N";
    z.feldstyle3d = "  ";
    z.feldmacrovor = z.feldmacronach = std::string(32, ' ');
    z.feldtext.clear();
    z.feldsteuerung = std::string(80, ' ');
    // With "J" the run would replace the order number by the running number, and the case with
    // order 0 could not fail.
    z.auto_reihenfolge = "N";
    // 1 selects the full check, in which other fields' order numbers count only if their texts are
    // marked as changed. Cases for the quiet check set it to 0.
    z.pruef_voll = 1;
  }
};

/* A field of file KUNDEN: the number field NUMMER. */
void kunden_nummer(Maskenzustand& z) {
  // All five values have to agree with the description of NUMMER, type N with length 6 and no
  // decimals. The failing case calls this first and then shortens the length to 5.
  z.feldart = "D";
  z.felddatei = "KUNDEN";
  z.feldname = "NUMMER";
  z.erstes_formatzeichen = "#";
  z.feldlaenge = 6;
}

// Sets up a numeric field with decimals for the length comparison. For UMSATZ in the type D file,
// length 9 with 2 decimals fits and 10 gives check 27; for PREIS in the type B file it is the
// reverse, 10 fits and 9 gives 27. With length 9 but 1 decimal, UMSATZ gets past the length and
// fails on the decimals, check 28.
void umsatz(Maskenzustand& z, const char* datei, int laenge, int nachkomma) {
  z.feldart = "D";
  z.felddatei = datei;
  // The std::string makes this a comparison of characters; two const char pointers would be
  // compared by address.
  z.feldname = datei == std::string("KUNDEN") ? "UMSATZ" : "PREIS";
  z.erstes_formatzeichen = "#";
  z.feldlaenge = laenge;
  z.feldnachkomma = nachkomma;
}

// Fits macroname_pruefen, which also takes the name to check, into the one-argument form of the
// table. Reported positions therefore count within feldmacrovor.
void macro_vor(Maskenzustand& z) { macroname_pruefen(z, z.feldmacrovor); }

}  // namespace

/* Each check with its number, message and, for the name checks, the
** position of the offending character; 0 = the check passes. */
TEST_F(Pruefung, EveryCheckGivesItsMessage) {
  // One row is one call: aendern turns the valid field into the case, pruefen is the single check
  // under test. Rows call the checks directly, so an earlier check that would also fail does not
  // get in the way. Positions are 1-based, for example 6 for the A in TAB$(A), and 0 where the
  // check reports none.
  struct Fall {
    const char* was;
    void (*pruefen)(Maskenzustand&);
    void (*aendern)(Maskenzustand&);
    int nummer;
    const char* meldung;
    int position;
  } faelle[] = {
      {"order 0", reihenfolge_pruefen, [](Maskenzustand& z) { z.feldreihenfolge = 0; }, 1,
       "Reihenfolgenummer 0 nicht zulässig", 0},
      {"order taken by a changed field", reihenfolge_pruefen,
       [](Maskenzustand& z) {
         // The text consists of the position, the order number 005 and 295 blanks. Its number
         // equals the 5 of the field being checked.
         z.at_texte[1] = at_position(1, 1) + "005" + std::string(295, ' ');
         // Without this mark the full check would ignore the text, as the next case shows.
         at_set_mark(z.at_texte[1], 'X');
         z.feldanzahl = 1;
       },
       2, "Reihenfolgenummer bereits vorhanden", 0},
      {"order of an unchanged field in the full check", reihenfolge_pruefen,
       [](Maskenzustand& z) {
         z.at_texte[1] = at_position(1, 1) + "005" + std::string(295, ' ');
         z.feldanzahl = 1;
       },
       0, "", 0},
      {"order of an unchanged field in the quiet check", reihenfolge_pruefen,
       [](Maskenzustand& z) {
         z.at_texte[1] = at_position(1, 1) + "005" + std::string(295, ' ');
         z.feldanzahl = 1;
         // In the quiet check the unmarked text counts too, so the same data that passed above now
         // gives 2.
         z.pruef_voll = 0;
       },
       2, "Reihenfolgenummer bereits vorhanden", 0},
      {"the field's own text", reihenfolge_pruefen,
       [](Maskenzustand& z) {
         z.at_texte[1] = at_position(1, 1) + "005" + std::string(295, ' ');
         at_set_mark(z.at_texte[1], 'X');
         z.feldanzahl = 1;
         // The text at akt_feld is the field under check itself. It is skipped, otherwise a
         // changed field would collide with its own number.
         z.akt_feld = 1;
       },
       0, "", 0},
      {"kind X", feldart_pruefen, [](Maskenzustand& z) { z.feldart = "X"; }, 3, "ungültige Feldart", 0},
      {"radio button over &&", feldart_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "R";
         // The format character is still the alphanumeric & from gueltig, so the length alone
         // causes the failure. The next case keeps length 1 and changes the character instead;
         // both end in check 4.
         z.feldlaenge = 2;
       },
       4, "Ein Radio-Button muß ein 1-stelliges alphanumerisches Feld sein", 0},
      {"radio button over #", feldart_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "R";
         z.feldlaenge = 1;
         z.erstes_formatzeichen = "#";
       },
       4, "Ein Radio-Button muß ein 1-stelliges alphanumerisches Feld sein", 0},
      {"check box of 2", feldart_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "C";
         z.feldlaenge = 2;
       },
       5, "Eine Checkbox muß ein 1-stelliges alphanumerisches Feld sein", 0},
      {"button over #", feldart_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "P";
         z.erstes_formatzeichen = "#";
       },
       6, "Ein Button muß ein alphanumerisches Feld sein", 0},
      {"list over $", feldart_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "L";
         z.erstes_formatzeichen = "$";
       },
       7, "Eine Listbox muß ein alphanumerisches Feld sein", 0},
      {"edit field over ^", feldart_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "E";
         z.erstes_formatzeichen = "^";
       },
       8, "Ein Editfeld muß ein alphanumerisches Feld sein", 0},
      {"scroll bar over #", feldart_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "O";
         z.erstes_formatzeichen = "#";
       },
       9, "Scrollbar muß ein alphanumerisches Feld sein", 0},
      {"static text over #", feldart_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "T";
         z.erstes_formatzeichen = "#";
       },
       10, "Statischer Text muß ein alphanumerisches Feld sein", 0},
      {"system date over &", feldart_pruefen, [](Maskenzustand& z) { z.feldart = "S"; }, 11,
       "Das Systemdatum muß ein Datumsfeld sein", 0},
      {"system date over ^", feldart_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "S";
         // With ^ as format character the field counts as a date, which is what kind S demands;
         // the case before fails because gueltig leaves & there.
         z.erstes_formatzeichen = "^";
       },
       0, "", 0},
      {"file field without a file", datei_pruefen, [](Maskenzustand& z) { z.feldart = "D"; }, 12, "", 0},
      {"button without a file", datei_pruefen, [](Maskenzustand& z) { z.feldart = "B"; }, 0, "", 0},
      {"file without a description", datei_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "D";
         z.felddatei = "FEHLT";
       },
       13, "Dateibeschreibung FEHLT nicht vorhanden", 0},
      {"file with a description", datei_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "D";
         z.felddatei = "KUNDEN";
       },
       0, "", 0},
      {"no name", feldname_pruefen, [](Maskenzustand& z) { z.feldname = ""; }, 14, "Feldname muß angegeben werden", 0},
      {"button without name and file", feldname_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "B";
         // An empty name gives check 14 for the helper field above, but a button with neither name
         // nor file may go without one.
         z.feldname = "";
       },
       0, "", 0},
      {"index without )", feldname_pruefen, [](Maskenzustand& z) { z.feldname = "TAB$(1"; }, 15, ") fehlt", 6},
      {"letter in the index", feldname_pruefen, [](Maskenzustand& z) { z.feldname = "TAB$(A)"; }, 16,
       "Als Index sind nur Ziffern erlaubt", 6},
      {"comma at the end of the index", feldname_pruefen, [](Maskenzustand& z) { z.feldname = "TAB$(1,)"; }, 17,
       "Komma nur zwischen Ziffern zulässig", 7},
      {"two indices", feldname_pruefen, [](Maskenzustand& z) { z.feldname = "TAB$(1,2)"; }, 0, "", 0},
      {"empty index", feldname_pruefen, [](Maskenzustand& z) { z.feldname = "TAB$()"; }, 0, "", 0},
      {"point without a file", feldname_pruefen, [](Maskenzustand& z) { z.feldname = "KUNDE.NAME$"; }, 18,
       "Unzulässiges Zeichen in Feldname", 6},
      {"underscore without a file", feldname_pruefen,
       [](Maskenzustand& z) {
         z.feldname = "WERT_1";
         z.erstes_formatzeichen = "#";
       },
       0, "", 0},
      {"underscore with a file", feldname_pruefen,
       [](Maskenzustand& z) {
         z.feldname = "WERT_1";
         // The file is the only difference from the case before: an underscore is allowed in a
         // free variable but not in the name of a file field. It is the fifth character of WERT_1.
         z.felddatei = "KUNDEN";
         z.erstes_formatzeichen = "#";
       },
       18, "Unzulässiges Zeichen in Feldname", 5},
      {"dollar inside", feldname_pruefen, [](Maskenzustand& z) { z.feldname = "A$B$"; }, 18,
       "Unzulässiges Zeichen in Feldname", 2},
      {"lower case", feldname_pruefen, [](Maskenzustand& z) { z.feldname = "name$"; }, 18,
       "Unzulässiges Zeichen in Feldname", 1},
      {"umlaut", feldname_pruefen, [](Maskenzustand& z) { z.feldname = "GR\x99SSE$"; }, 18,
       "Unzulässiges Zeichen in Feldname", 3},
      {"alphanumeric without $", feldname_pruefen, [](Maskenzustand& z) { z.feldname = "NAME"; }, 19,
       "Alphanumerischer Feldname muß mit $ enden", 0},
      {"alphanumeric beginning with $", feldname_pruefen, [](Maskenzustand& z) { z.feldname = "$NAME$"; }, 20,
       "Alphanumerischer Feldname darf nicht mit $ beginnen", 0},
      {"numeric with $", feldname_pruefen,
       [](Maskenzustand& z) {
         z.feldname = "BETRAG$";
         z.erstes_formatzeichen = "#";
       },
       21, "$ bei numerischem Feld unzulässig", 0},
      {"file without its type record", feldname_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "D";
         // The record for NAME$ does exist in OHNETYP, so the result is 22 and not 23: the missing
         // type record decides.
         z.felddatei = "OHNETYP";
       },
       22, "Datei-Beschreibung OHNETYP nicht vorhanden", 0},
      {"field missing in the file", feldname_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "D";
         z.felddatei = "KUNDEN";
         // The name ends in $ to satisfy the alphanumeric name rules; without it check 19 would
         // answer before the file is searched.
         z.feldname = "FEHLT$";
       },
       23, "Dateifeld existiert nicht", 0},
      {"edit field longer than its maximum", feldname_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "E";
         z.felddatei = "KUNDEN";
         // The mask length equals the file's 30 and still does not help: for an edit field the
         // maximum in the control text counts, here 20 against 30.
         z.feldlaenge = 30;
         z.feldsteuerung = "@E00020";
       },
       24, "Dateifeldlänge stimmt nicht mit 'Max. Anzahl Eingabezeichen' von Editfeld überein.", 0},
      {"edit field of the file's length", feldname_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "E";
         z.felddatei = "KUNDEN";
         // The mask length stays at 10 from gueltig. The case passes because the 30 in the control
         // text matches NAME$.
         z.feldsteuerung = "@E00030";
       },
       0, "", 0},
      {"mask field shorter than the file field", feldname_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "D";
         z.felddatei = "KUNDEN";
         z.feldlaenge = 20;
       },
       25, "Dateifeldlänge stimmt nicht mit 'Max. Anzahl Eingabezeichen' von Maskenfeld überein.", 0},
      {"mask field with an input maximum", feldname_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "D";
         z.felddatei = "KUNDEN";
         z.feldlaenge = 20;
         // The control text raises the input maximum to 30, so a field shown in 20 columns can
         // hold the whole file field. Without it the same length gives check 25, as in the case
         // before.
         z.feldsteuerung = "@A030";
       },
       0, "", 0},
      {"static text of any length", feldname_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "T";
         // The lengths differ, 10 in the mask against 30 in the file, but static text is exempt
         // from the comparison.
         z.felddatei = "KUNDEN";
       },
       0, "", 0},
      {"combo box with edit field of another maximum", feldname_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "L";
         z.felddatei = "KUNDEN";
         // The letter after @L is the list style. Style M has an edit field, so its maximum of 20
         // is held against the file's 30.
         z.feldsteuerung = "@LMN00N00020";
       },
       26, "Dateifeldlänge stimmt nicht mit 'Max. Anzahl Eingabezeichen' von Listbox überein.", 0},
      {"list box of another maximum", feldname_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "L";
         z.felddatei = "KUNDEN";
         // Style L with the same 20 passes, because the maximum is not compared for a plain list
         // box.
         z.feldsteuerung = "@LLN00N00020";
       },
       0, "", 0},
      {"number of another length", feldname_pruefen,
       [](Maskenzustand& z) {
         kunden_nummer(z);
         // This must follow kunden_nummer, which would set the length back to 6.
         z.feldlaenge = 5;
       },
       27, "Feldlängen stimmen nicht überein", 0},
      {"number of the file's length", feldname_pruefen, kunden_nummer, 0, "", 0},
      {"decimals in a D file count the point", feldname_pruefen, [](Maskenzustand& z) { umsatz(z, "KUNDEN", 9, 2); }, 0,
       "", 0},
      {"decimals in a D file, full length", feldname_pruefen, [](Maskenzustand& z) { umsatz(z, "KUNDEN", 10, 2); }, 27,
       "Feldlängen stimmen nicht überein", 0},
      {"decimals in another file", feldname_pruefen, [](Maskenzustand& z) { umsatz(z, "ARTIKEL", 10, 2); }, 0, "", 0},
      {"decimals in another file, one short", feldname_pruefen, [](Maskenzustand& z) { umsatz(z, "ARTIKEL", 9, 2); },
       27, "Feldlängen stimmen nicht überein", 0},
      {"other decimals", feldname_pruefen, [](Maskenzustand& z) { umsatz(z, "KUNDEN", 9, 1); }, 28,
       "Nachkommastellen stimmen nicht überein", 0},
      {"radio button without a character", radiozeichen_pruefen, [](Maskenzustand& z) { z.feldart = "R"; }, 29,
       "Zulässiges Zeichen muß angegeben werden bei Radio-Button.", 0},
      {"radio button with blank and A", radiozeichen_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "R";
         // The leading blank counts as a character of its own, so this is two characters and not
         // one with padding. A value of blanks alone counts as none and gives 29.
         z.feldzeichen = " A";
       },
       30, "Nur 1 zulässiges Zeichen darf angegeben werden bei Radio-Button.", 0},
      {"radio button with A", radiozeichen_pruefen,
       [](Maskenzustand& z) {
         z.feldart = "R";
         z.feldzeichen = "A";
       },
       0, "", 0},
      {"key without a key record", schluessel_pruefen,
       [](Maskenzustand& z) {
         z.felddatei = "KUNDEN";
         z.feldschluessel = " 5";
       },
       31, "Datei-Schlüssel existiert nicht", 0},
      {"key with its record", schluessel_pruefen,
       [](Maskenzustand& z) {
         z.felddatei = "KUNDEN";
         z.feldschluessel = " 1";
       },
       0, "", 0},
      {"two-digit key", schluessel_pruefen,
       [](Maskenzustand& z) {
         z.felddatei = "KUNDEN";
         // A leading zero is accepted as well as a leading blank: "01" and " 1" both find key 1.
         z.feldschluessel = "01";
       },
       0, "", 0},
      {"lower case in a macro name", macro_vor, [](Maskenzustand& z) { z.feldmacrovor = "KUNDE.lesen"; }, 32,
       "Unzulässiges Zeichen in Macroname", 7},
      {"hyphen in a macro name", macro_vor, [](Maskenzustand& z) { z.feldmacrovor = "P-1"; }, 32,
       "Unzulässiges Zeichen in Macroname", 2},
      {"3D style 13", style3d_pruefen, [](Maskenzustand& z) { z.feldstyle3d = "13"; }, 33,
       "Nur 0 bis 12 und leere Eingabe zulässig", 0},
      {"3D style 12", style3d_pruefen, [](Maskenzustand& z) { z.feldstyle3d = "12"; }, 0, "", 0},
      {"3D style -1", style3d_pruefen, [](Maskenzustand& z) { z.feldstyle3d = "-1"; }, 0, "", 0},
      {"list variable without $", listenvariable_pruefen, [](Maskenzustand& z) { z.feldtext = "LISTE"; }, 34,
       "<NAME>$ muß angegeben werden.", 0},
      {"list variable", listenvariable_pruefen, [](Maskenzustand& z) { z.feldtext = "LISTE$  "; }, 0, "", 0},
      {"attribute X", farbattribut_pruefen, [](Maskenzustand& z) { z.feldattribut = "X"; }, 35,
       "ungültiges Farbattribut", 0},
      {"attribute n", farbattribut_pruefen, [](Maskenzustand& z) { z.feldattribut = "n"; }, 35,
       "ungültiges Farbattribut", 0},
  };
  for (const Fall& f : faelle) {
    // A new state for each row, because gueltig does not reset at_texte, feldanzahl or akt_feld.
    // Field texts stored by the order cases would otherwise reach later rows.
    Maskenzustand z;
    gueltig(z);
    f.aendern(z);
    /* a failure left over from before never counts */
    z.pruef_fehler = 1;
    // A passing check has to clear this text as well, since such rows expect an empty message.
    z.pruef_meldung = "alt";
    f.pruefen(z);
    EXPECT_EQ(z.pruef_fehler, f.nummer ? 1 : 0) << f.was;
    EXPECT_EQ(z.pruef_nummer, f.nummer) << f.was;
    // The checks deliver their messages in the OEM code page while the table is UTF-8, so umlauts
    // and ß would not match unconverted.
    EXPECT_EQ(win::oem_to_utf8(z.pruef_meldung), f.meldung) << f.was;
    EXPECT_EQ(z.pruef_position, f.position) << f.was;
    // Only the missing file asks for the file selection. That request takes the place of a text,
    // which is why row 12 expects an empty message.
    EXPECT_EQ(z.pruef_dateiauswahl, f.nummer == 12 ? 1 : 0) << f.was;
  }
}

/* C34 removes the trailing blanks of the list variable. */
TEST_F(Pruefung, ListVariableIsTrimmed) {
  z().feldtext = "LISTE$   ";
  listenvariable_pruefen(z());
  EXPECT_EQ(z().feldtext, "LISTE$");
}

/* The check run: every check passes without a dialog; at a failure the
** dialog runs at the entry of the faulty value, with the message. */
TEST_F(Pruefung, CheckRunOpensTheDialogAtTheFaultyEntry) {
  // Static variables can be used in the lambda without a capture. They outlive one case, so the
  // loop resets the counter and the entry before each run.
  static int gerufen;
  static int eintrag;
  static std::string meldung;
  feldattribut_dialog_anmelden([](Maskenzustand& m) {
    ++gerufen;
    eintrag = m.pruef_feldnr;
    meldung = win::oem_to_utf8(m.pruef_meldung);
    // When the dialog is called, the message is waiting to be shown but the failure flag is
    // already cleared; number and text stay readable in the state.
    EXPECT_EQ(m.pruef_anzeigen, 1);
    EXPECT_EQ(m.pruef_fehler, 0);
  });
  // eintrag is the number of the dialog entry, not of the check: the name without $ fails check 19
  // but leads to entry 7. 0 means that no dialog may open.
  struct Fall {
    const char* was;
    void (*aendern)(Maskenzustand&);
    int eintrag;
  } faelle[] = {
      {"valid", [](Maskenzustand&) {}, 0},
      {"order 0", [](Maskenzustand& z) { z.feldreihenfolge = 0; }, 1},
      {"kind", [](Maskenzustand& z) { z.feldart = "Q"; }, 5},
      {"file field without file", [](Maskenzustand& z) { z.feldart = "D"; }, 6},
      {"name", [](Maskenzustand& z) { z.feldname = "NAME"; }, 7},
      {"radio button",
       [](Maskenzustand& z) {
         z.feldart = "R";
         // Length 1 gets the field past the kind check, so the run goes on to the two permitted
         // characters and stops at entry 9.
         z.feldlaenge = 1;
         z.feldzeichen = "AB";
       },
       9},
      {"attribute", [](Maskenzustand& z) { z.feldattribut = "X"; }, 12},
      {"key",
       [](Maskenzustand& z) {
         z.feldart = "D";
         z.felddatei = "KUNDEN";
         // 30 matches NAME$ in KUNDEN. With the 10 from gueltig the run would stop at the name,
         // entry 7, before it reached the key.
         z.feldlaenge = 30;
         z.feldschluessel = " 7";
       },
       10},
      {"macro before", [](Maskenzustand& z) { z.feldmacrovor = "A B"; }, 15},
      {"macro after", [](Maskenzustand& z) { z.feldmacronach = "a"; }, 16},
      {"3D style", [](Maskenzustand& z) { z.feldstyle3d = "99"; }, 18},
      {"list variable",
       [](Maskenzustand& z) {
         z.feldart = "L";
         z.feldtext = "LISTE";
       },
       20},
      {"system date skips the name",
       [](Maskenzustand& z) {
         z.feldart = "S";
         z.erstes_formatzeichen = "^";
         // An empty name would fail check 14 if the name were checked; the run passes because kind
         // S leaves that step out.
         z.feldname = "";
       },
       0},
  };
  for (const Fall& f : faelle) {
    gerufen = 0;
    eintrag = 0;
    // All cases share the fixture's z(), so the valid values are restored before each change.
    gueltig(z());
    f.aendern(z());
    z().pruef_fehler = 1; /* left over from an earlier operation */
    const bool gut = attribut_pruefung(z());
    EXPECT_EQ(gut, f.eintrag == 0) << f.was;
    // Exactly one call even though the dialog here corrects nothing: the run ends after the first
    // failure and does not ask again.
    EXPECT_EQ(gerufen, f.eintrag == 0 ? 0 : 1) << f.was;
    EXPECT_EQ(eintrag, f.eintrag) << f.was << ": " << meldung;
    // The flag is clear after a failed run too. Callers learn the outcome from the return value,
    // not from this field.
    EXPECT_EQ(z().pruef_fehler, 0) << f.was;
  }
  /* C12 asks the dialog for its file selection */
  gueltig(z());
  // gueltig leaves the file name blank, so turning the kind to D is enough for check 12. The
  // dialog registered above is still in place.
  z().feldart = "D";
  attribut_pruefung(z());
  EXPECT_EQ(z().pruef_dateiauswahl, 1);
  EXPECT_EQ(z().pruef_nummer, 12);
}

/* With automatic numbering the order number is the field's running number
** and is not checked in the quiet check. */
TEST_F(Pruefung, AutomaticNumberingTakesTheRunningNumber) {
  z().auto_reihenfolge = "J";
  z().pruef_voll = 0;
  // Under manual numbering this 0 would fail check 1. Here it is overwritten with the 4 from
  // pruef_laufnr, and the run passes.
  z().feldreihenfolge = 0;
  z().pruef_laufnr = 4;
  EXPECT_TRUE(attribut_pruefung(z()));
  EXPECT_EQ(z().feldreihenfolge, 4);
}

/* The maximum input characters of an alphanumeric field: the number after
** "@A" (up to five digits), the field's length for 0 or another form. */
TEST(Steuertext, AlphaMaximum) {
  EXPECT_EQ(alpha_maximum("@A040", 10), 40);
  EXPECT_EQ(alpha_maximum("@A00040", 10), 40);
  // Zero means that no maximum is set, so the field's length of 10 is returned.
  EXPECT_EQ(alpha_maximum("@A00000", 10), 10);
  // The number ends at the first blank, so three digits followed by padding read as 0 and the
  // length 12 is used.
  EXPECT_EQ(alpha_maximum("@A000" + std::string(75, ' '), 12), 12);
  // 40 is a valid number, but it follows @E and is not taken as an alphanumeric maximum.
  EXPECT_EQ(alpha_maximum("@E00040", 10), 10);
  EXPECT_EQ(alpha_maximum("", 7), 7);
}

