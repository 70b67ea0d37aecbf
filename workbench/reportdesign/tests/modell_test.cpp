/*
** The report designer's model without the screen: the window's measures,
** the key table and the toolbar it gives, the text model, the field check
** over picture runs, the attribute checks and the saves, on KUNDE's
** libraries.
*/
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/reportdesign/anzeige.h"
#include "workbench/reportdesign/attributlauf.h"
#include "workbench/reportdesign/pruefung.h"
#include "workbench/reportdesign/speichern.h"
#include "workbench/reportdesign/textmodell.h"
#include "workbench/reportdesign/tests/reportfixture.h"
#include "workbench/shell/werkbank.h"

namespace {

using rtest::Berichte;
using rtest::zeile;

/* What the description layer showed, in place of the boxes that wait. */
std::vector<std::string>& gezeigt() {
  static std::vector<std::string> v;
  return v;
}

class Modell : public Berichte {
 protected:
  void SetUp() override {
    Berichte::SetUp();
    gezeigt().clear();
    zdesc::Hooks h = zdesc::hooks_defaults();
    h.error_box = [](const char* t) { gezeigt().push_back(win::oem_to_utf8(t)); };
    h.file_error = [](const char* l, int a, int b) { gezeigt().push_back(zdesc::file_error_text(l, a, b)); };
    alt = zdesc::hooks;
    zdesc::hooks = h;
  }
  void TearDown() override {
    zdesc::hooks = alt;
    Berichte::TearDown();
  }
  /* Report 5 (two data lines, 80 wide) with the given lines. */
  void text(const std::vector<std::string>& daten, int breite = 80) {
    bericht(5);
    z().kopf.width = breite;
    z().kopf.lines[1] = static_cast<int>(daten.size());
    std::vector<std::string> abschnitte[5];
    abschnitte[1] = daten;
    zrep::text_aufbauen(z(), abschnitte);
  }
  zdesc::Hooks alt{};
};

/* ================================================================ measures, keys, toolbar */

TEST(Fenster, RowsAndColumnsFollowTheTextAndTheScreen) {
  struct Fall {
    int letzte, breite, hoehe, zeilen, spalten;
  } faelle[] = {
      {40, 80, 1024, 40, 80}, {40, 80, 600, 31, 80},  {20, 80, 1024, 24, 80},  {48, 80, 1200, 40, 80},
      {40, 80, 768, 36, 80},  {40, 80, 480, 24, 80},  {5, 100, 768, 24, 100}, {5, 100, 480, 24, 80},
      {5, 255, 1024, 24, 255}, {30, 60, 700, 30, 80}, {99, 80, 2000, 40, 80},
  };
  for (const Fall& f : faelle) {
    int z = 0, s = 0;
    zrep::fenster_masse(f.letzte, f.breite, f.hoehe, &z, &s);
    EXPECT_EQ(z, f.zeilen) << f.letzte << " " << f.hoehe;
    EXPECT_EQ(s, f.spalten) << f.breite << " " << f.hoehe;
  }
}

/* The key texts come from the designer key table of the parameters
** (functions 1-23 on lines 73-95, 24-26 on 123-125); a blank line gives the
** standard text. The toolbar follows them: with the standard texts F8
** shows the undo icon, F12 save, Shift+F1 line mode, F11 nothing. */
TEST(Tasten, TheToolbarFollowsTheKeyTexts) {
  zshell::Werkbank& w = zshell::werkbank();
  for (std::string& p : w.parameter) p.clear();
  zrep::Reportzustand z;
  zrep::tasten_bauen(z);
  EXPECT_EQ(z.tastentext[25], "^R^D F8F5 ");
  EXPECT_EQ(z.strg[25], "\x12\x04");
  EXPECT_EQ(z.strg[23], "\x1d");
  EXPECT_TRUE(z.strg[18].empty()) << "\"   F9\" has no control part";
  zrep::Knopf k[22];
  zrep::knoepfe_berechnen(z, k);
  EXPECT_EQ(k[8].text, OEM("@g_f8.ico,Funktion rückgängig machen"));
  EXPECT_EQ(k[12].text, "@g_save.ico,Eingabe-Ende");
  EXPECT_EQ(k[13].text, "@g_linien.ico,Linien-Modus");
  EXPECT_EQ(k[11].text, "@leer.ico");
  EXPECT_EQ(k[1].text, "@f1.ico,Auskunft") << "F1 is not taken by the SF1 of line mode";
  EXPECT_EQ(k[20].text, "@g_schieb.ico,Markieren und Verschieben");
  EXPECT_EQ(k[21].slot, 36) << "Shift+F9";
  EXPECT_EQ(k[21].text, "@leer.ico");

  /* the end key moved to F11, line mode to Shift+F2, undo to F7 + F5 */
  w.parameter[76] = "^E F11";
  w.parameter[80] = "^J SF2";
  w.parameter[124] = "^R^D F7F5";
  zrep::tasten_bauen(z);
  zrep::knoepfe_berechnen(z, k);
  EXPECT_EQ(k[11].text, "@g_save.ico,Eingabe-Ende");
  EXPECT_EQ(k[12].text, "@leer.ico");
  EXPECT_EQ(k[14].text, "@g_linien.ico,Linien-Modus");
  EXPECT_EQ(k[7].text, OEM("@g_f8.ico,Funktion rückgängig machen"));
  EXPECT_EQ(k[8].text, OEM("@g_f8.ico,Funktion rückgängig machen")) << "function 26 keeps F8 F6";
  for (std::string& p : w.parameter) p.clear();
}

/* ================================================================ the text model */

/* Sections in the order head, data, group change, end, foot, each behind
** its separator; counts that do not fit are cut at 99 lines in all. */
TEST_F(Modell, TheTextModelHasASeparatorBeforeEachSection) {
  bericht(4);
  ASSERT_TRUE(zrep::text_laden(z()).ok());
  const char* const erwartet[] = {"=====Kopf", "", "=====Daten", "", "=====Gruppenwechsel", "", "=====Ende", "",
                                  "=====Fuss", "", "----------"};
  for (int n = 1; n <= 11; ++n) {
    EXPECT_EQ(static_cast<int>(zrep::zeile(z(), n).size()), 255) << n;
    if (erwartet[n - 1][0]) {
      EXPECT_EQ(zrep::zeile(z(), n).substr(0, std::string(erwartet[n - 1]).size()), erwartet[n - 1]);
    }
  }
  EXPECT_EQ(z().letzte_zeile, 10);
  EXPECT_EQ(zrep::abschnitt(z(), 4), 'D');
  EXPECT_EQ(zrep::abschnitt(z(), 5), 0);
  EXPECT_EQ(zrep::zeile_im_abschnitt(z(), 10), 1);
  EXPECT_EQ(zrep::zeile(z(), 2).substr(229, 10), "^^.^^.^^^^") << "the third piece joined";

  z().kopf.lines[0] = 60;
  z().kopf.lines[1] = 60;
  ASSERT_TRUE(zrep::text_laden(z()).ok());
  EXPECT_EQ(z().letzte_zeile, 99 + 2) << "60 head lines, 39 data lines, the other sections lose theirs";
  EXPECT_EQ(zrep::abschnitt(z(), z().letzte_zeile), 'D');
}

/* ================================================================ the field check */

TEST_F(Modell, TheFieldCheckFindsRunsAndRefusesFaultyOnes) {
  struct Fall {
    std::string zeile;
    int fehler_spalte; /* 0: no error */
    std::vector<int> spalten;
  } faelle[] = {
      {"#.###,## und &&-&& am ^^.^^.^^^^", 0, {1, 14, 23}},
      {"##,#,#", 1, {}},                /* two decimal points */
      {"  ##$#", 3, {}},                /* "$" after "#" */
      {"$$$## ok", 0, {1}},
      {"  ^^.^^.^^^", 3, {}},           /* "^^.^^.^^" followed by "^" */
      {"^^.^^.^^ ^^^^.^^", 10, {1}},    /* a date in no allowed form */
      {"Seite ### von ###", 0, {7, 15}},
  };
  for (const Fall& f : faelle) {
    text({"", f.zeile});
    zrep::feldpruefung(z(), 1);
    EXPECT_EQ(z().fehler, f.fehler_spalte ? 1 : 0) << f.zeile;
    if (f.fehler_spalte) {
      EXPECT_EQ(z().fehler_zeile, 3) << f.zeile;
      EXPECT_EQ(z().fehler_spalte, f.fehler_spalte) << f.zeile;
      continue;
    }
    std::vector<int> spalten;
    for (int k = 1; k <= z().liste_anzahl; ++k) {
      EXPECT_EQ(z().liste_zeile[k], 3);
      spalten.push_back(z().liste_spalte[k]);
    }
    EXPECT_EQ(spalten, f.spalten) << f.zeile;
  }
  /* "#.###,##" with the decimal point ",": one run of 6 with 2 decimals */
  text({"", "#.###,##"});
  EXPECT_EQ(zrep::lauf_messen(z(), 3, 1), 8);
  EXPECT_EQ(z().laenge, 6);
  EXPECT_EQ(z().nachkomma, 2);
  text({"", "^^.^^.^^^^"});
  zrep::lauf_messen(z(), 3, 1);
  EXPECT_EQ(z().laenge, 8) << "a date counts its \"^\"";
}

/* Single mode finds the run under the cursor; a separator line belongs to
** no section, so a run typed there is not a field; a full list shows the
** capacity message for every run beyond it. */
TEST_F(Modell, SingleModeSeparatorsAndAFullList) {
  text({"&&&  ###", "##"});
  z().zeile = 2;
  z().spalte = 7;
  zrep::feldpruefung(z(), 0);
  EXPECT_EQ(z().liste_anzahl, 3);
  EXPECT_EQ(z().liste_aktuell, 2);
  z().spalte = 4;
  zrep::feldpruefung(z(), 0);
  EXPECT_EQ(z().liste_aktuell, 0) << "between two runs";

  zrep::zeile(z(), 1).replace(0, 3, "###");
  zrep::feldpruefung(z(), 0);
  EXPECT_EQ(z().liste_anzahl, 3) << "the run on the separator is left out";

  z().felder_max = 2;
  zrep::feldpruefung(z(), 0);
  EXPECT_EQ(z().liste_anzahl, 2);
  ASSERT_EQ(gezeigt().size(), 1u);
  EXPECT_EQ(gezeigt()[0], "Es können nur maximal 2 Maskenfelder verarbeitet werden.");
}

/* The attribute checks, in their order, with the dialog field of the
** faulty value and the offending character. */
TEST_F(Modell, TheAttributeChecks) {
  struct Fall {
    char lauf;     /* first picture character */
    int nachkomma; /* of the run */
    const char *art, *datei, *feld, *macro;
    int code, position;
    const char* meldung;
  } faelle[] = {
      {'#', 0, "H", "", "NR", "", 0, 0, ""},
      {'&', 0, "S", "", "A$", "", 1, 0, "Summe ist nur bei numerischen Feldern zulässig"},
      {'^', 0, "Z", "", "A", "", 1, 0, "Zwischensumme ist nur bei numerischen Feldern zulässig"},
      {'&', 0, "A", "", "A$", "", 1, 0, "Anzahl ist nur bei numerischen Feldern zulässig"},
      {'#', 0, "D", "", "NR", "", 2, 0, ""},
      {'#', 0, "D", "FEHLT", "NR", "", 2, 0, "Dateibeschreibung nicht vorhanden"},
      {'#', 0, "H", "", "", "", 3, 0, "Feldname muß angegeben werden"},
      {'#', 0, "H", "", "T(3,1)", "", 0, 0, ""},
      {'#', 0, "H", "", "T(3,)", "", 3, 4, "Komma nur zwischen Ziffern zulässig"},
      {'#', 0, "H", "", "T(3", "", 3, 3, ") fehlt"},
      {'#', 0, "H", "", "T(A)", "", 3, 3, "Als Index sind nur Ziffern erlaubt"},
      {'&', 0, "H", "", "NAME", "", 3, 0, "Alphanumerischer Feldname muß mit $ enden"},
      {'#', 0, "H", "", "NR$", "", 3, 0, "$ bei numerischem Feld unzulässig"},
      {'#', 0, "H", "", "A_B", "", 0, 0, ""},
      {'#', 0, "D", "KUNDEN", "A_B", "", 3, 2, "Unzulässiges Zeichen in Feldname"},
      {'#', 0, "H", "", "A.B", "", 3, 2, "Unzulässiges Zeichen in Feldname"},
      {'#', 0, "H", "", "A$B", "", 3, 2, "Unzulässiges Zeichen in Feldname"},
      {'&', 0, "D", "KUNDEN", "NAME$", "", 0, 0, ""},
      {'&', 0, "D", "KUNDEN", "VORNAME$", "", 3, 0, "Dateifeld existiert nicht"},
      {'#', 0, "D", "KUNDEN", "UMSATZ", "", 3, 0, "Nachkommastellen stimmen nicht überein"},
      {'#', 2, "D", "KUNDEN", "UMSATZ", "", 0, 0, ""},
      {'#', 0, "A", "KUNDEN", "UMSATZ", "", 0, 0, ""},
      {'^', 0, "D", "KUNDEN", "ERSTE.BESTELLUNG", "", 0, 0, ""},
      {'#', 0, "H", "", "NR", "KUNDE.vor", 15, 7, "Unzulässiges Zeichen in Macroname"},
      {'#', 0, "H", "", "NR", "KUNDE VOR", 15, 6, "Unzulässiges Zeichen in Macroname"},
      {'#', 0, "S", "", "SUMME", "KUNDE.VOR", 0, 0, ""},
  };
  for (const Fall& f : faelle) {
    zrep::Reportzustand& r = z();
    r.erstes_zeichen = f.lauf;
    r.nachkomma = f.nachkomma;
    r.werte = zrep::Attributwerte{};
    r.werte.art = f.art;
    r.werte.datei = f.datei;
    r.werte.feld = f.feld;
    r.werte.macro = f.macro;
    const bool gut = zrep::stille_pruefung(r);
    const std::string wer = std::string(f.art) + " " + f.datei + " " + f.feld + " " + f.macro;
    EXPECT_EQ(gut, f.code == 0) << wer;
    EXPECT_EQ(r.dialog_fehler, f.code) << wer;
    EXPECT_EQ(win::oem_to_utf8(r.dialog_meldung), f.meldung) << wer;
    if (f.position) {
      EXPECT_EQ(r.dialog_position, f.position) << wer;
    }
  }
}

/* ================================================================ saving */

/* Single mode writes the marked entries and deletes nothing; an entry
** marked on a separator line has no section and is not written. */
TEST_F(Modell, ASingleSaveWritesOnlyTheMarkedFields) {
  bericht(1);
  ASSERT_TRUE(zrep::text_laden(z()).ok());
  ASSERT_TRUE(zrep::felder_laden(z()).ok());
  ASSERT_EQ(z().feldanzahl, 2);
  const std::vector<std::string> vorher = saetze(1);
  zrep::feld(z(), 1).replace(13, 4, "KDNX");
  zdesc::entry_set_mark(zrep::feld(z(), 1), 'X');
  zdesc::entry_set_part(zrep::feld(z(), 1), 75, 77, "001");
  zrep::feld(z(), ++z().feldanzahl) = zdesc::report_entry_new("01003", 'H', "", "AUF.TRENNER", 'N', "");
  zdesc::entry_set_mark(zrep::feld(z(), 3), 'X');
  ASSERT_TRUE(zrep::felder_speichern(z(), 0).ok());
  const std::vector<std::string> nachher = saetze(1);
  ASSERT_EQ(nachher.size(), vorher.size());
  EXPECT_EQ(nachher[0].substr(20, 4), "KDNX");
  EXPECT_EQ(nachher[1], vorher[1]) << "the unmarked field stays as it was";
  EXPECT_EQ(zdesc::entry_mark(zrep::feld(z(), 1)), ' ');
  EXPECT_EQ(zdesc::entry_mark(zrep::feld(z(), 3)), 'X') << "no section: not written, still marked";
}

/* A save that fails part-way leaves the report as it was: a file that may
** grow by nothing makes the first write fail; the error is shown, the
** records and the saved copy of the lines are unchanged, and the editor
** goes on with its text (it is not ended). */
TEST_F(Modell, AFailedSaveLeavesTheReportAsItWas) {
  bericht(4);
  ASSERT_TRUE(zrep::text_laden(z()).ok());
  ASSERT_TRUE(zrep::felder_laden(z()).ok());
  const std::vector<std::string> vorher = saetze(4);
  for (int i = 1; i <= z().feldanzahl; ++i) {
    zdesc::entry_set_mark(zrep::feld(z(), i), 'X');
    zdesc::entry_set_part(zrep::feld(z(), i), 75, 77, "999");
  }
  zrep::zeile(z(), 2).replace(0, 4, "NEU ");
  /* a new field: its record is an insert, which the file cannot take */
  zrep::zeile(z(), 2).replace(49, 3, "###");
  zrep::feld(z(), ++z().feldanzahl) = zdesc::report_entry_new("02050", 'H', "", "NEU", 'N', "");
  zdesc::entry_set_mark(zrep::feld(z(), z().feldanzahl), 'X');
  rlimit alt_grenze{}, eng{};
  getrlimit(RLIMIT_FSIZE, &alt_grenze);
  eng = alt_grenze;
  eng.rlim_cur = 0;
  auto alt_signal = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &eng);
  const zdesc::Status st = zrep::bericht_speichern(z());
  setrlimit(RLIMIT_FSIZE, &alt_grenze);
  std::signal(SIGXFSZ, alt_signal);
  EXPECT_FALSE(st.ok());
  ASSERT_FALSE(gezeigt().empty());
  EXPECT_NE(gezeigt()[0].find("WRITE Programmbeschreibung"), std::string::npos) << gezeigt()[0];
  EXPECT_EQ(z().ende, 0);
  EXPECT_EQ(saetze(4), vorher);
  EXPECT_TRUE(zrep::text_geaendert(z())) << "the saved copy was not taken";
  EXPECT_EQ(zdesc::entry_mark(zrep::feld(z(), 1)), 'X');
}

}  // namespace

namespace {

/* A report of 99 lines in all five sections reaches text line 104: a field
** on its last line keeps its line through the entry, the save and the
** reading back. */
TEST_F(Modell, AFieldBeyondTextLine99KeepsItsLine) {
  bericht(5);
  const int zeilen[5] = {20, 40, 19, 10, 10};
  std::vector<std::string> abschnitte[5];
  for (int i = 0; i < 5; ++i) {
    z().kopf.lines[i] = zeilen[i];
    abschnitte[i].assign(static_cast<size_t>(zeilen[i]), "");
  }
  abschnitte[4].back() = "Ende ###";
  zrep::text_aufbauen(z(), abschnitte);
  ASSERT_EQ(z().letzte_zeile, 104);
  zrep::feldpruefung(z(), 1);
  ASSERT_EQ(z().liste_anzahl, 1);
  EXPECT_EQ(z().liste_zeile[1], 104);
  const int i = zrep::eintrag_fuer(z(), 104, 6);
  ASSERT_EQ(i, 1);
  EXPECT_EQ(zdesc::entry_line(zrep::feld(z(), i)), 104);
  z().werte = zrep::Attributwerte{};
  z().werte.feld = "ENDE";
  z().laenge = 3;
  zrep::werte_speichern(z(), i, 1);
  satz(5, "RR", 0, 0, zdesc::rr_data(z().kopf));
  ASSERT_TRUE(zrep::bericht_speichern(z()).ok());
  std::string r;
  ASSERT_TRUE(zdesc::lib_read(zdesc::kZOLMPRGM, 1, zdesc::prog_key(5, "0F", 10, 6), &r).ok());
  EXPECT_EQ(r.substr(20, 4), "ENDE");
  ASSERT_TRUE(zrep::text_laden(z()).ok());
  ASSERT_TRUE(zrep::felder_laden(z()).ok());
  ASSERT_EQ(z().feldanzahl, 1);
  EXPECT_EQ(zdesc::entry_line(zrep::feld(z(), 1)), 104);
  EXPECT_EQ(zdesc::entry_column(zrep::feld(z(), 1)), 6);
}

}  // namespace
