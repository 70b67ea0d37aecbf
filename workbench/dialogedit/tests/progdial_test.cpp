/*
** The dialog manager progdial in this process on the headless display: the
** program description "kunde" and the file descriptions are made by
** zolm-load from text fixtures in a folder of the test's own; the module
** runs under scripts and is checked on its dumps, snapshots and on the
** records it leaves (read back through the description layer and
** zolm-dump). The model (dialogsaetze.h, rcimport.h) is tested here too,
** since the importer reads its files through the run time's channels.
*/
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "testsupport/deadline.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/dialogedit/attributpruefung.h"
#include "workbench/shell/frame.h"
#include "workbench/dialogedit/dialogsaetze.h"
#include "workbench/dialogedit/erstellen.h"
#include "workbench/dialogedit/progdial.h"
#include "workbench/dialogedit/rcimport.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/maskdesign/zustand.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace fs = std::filesystem;

namespace {
int progzol1_beendet() {
  endmenue = 1;
  return 1;
}
}  // namespace

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", progzol1_beendet);
  programm_eintragen("progdial", zdial::progdial);
}
}  // namespace zshell

namespace {

using namespace zdial;
using namespace zshell;
using werkbank_test::kastentext;

std::string lesen(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int starten(const std::vector<std::string>& argv, const std::string& cwd = "") {
  win::SpawnOptions o;
  o.cwd = cwd;
  const int pid = win::spawn_process(argv, o);
  int code = -1;
  if (pid < 0 || win::wait_process(pid, zolm_test::deadline_ms(60000), &code) != 1) return -1;
  return code;
}

std::string fixture(const char* name) { return std::string(DESCR_TESTDATA) + "/" + name; }

constexpr int P = zdesc::kZOLMPRGM;

class Progdial : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    werkbank_test::einmal_starten("zolm_progdial_test");
    /* zolm-batch, zolm-dlglib: the batch runner from PATH, as beside an
    ** installed workbench */
    win::set_env("PATH", fs::path(ZOLM_BATCH).parent_path().string() + ":" + win::get_env("PATH").value_or(""));
  }
  void SetUp() override {
    endmenue = 0;
    zolm::clear_queues();
    wx = wy = 0;
    hilf_frei = 0;
    static int nummer = 0;
    dir_ = werkbank_test::ordner() + "/d" + std::to_string(++nummer) + "/";
    fs::create_directories(dir_);
    for (int n : {1, 2, 3}) {
      if (datopen[n] == 1) (*__xiclose[n])(n);
      datopen[n] = 0;
    }
    zdesc::lib_close(P);
    ASSERT_EQ(starten({ZOLM_LOAD, "--dir", dir_, fixture("zolmdlib.txt"), fixture("zolmmlib.txt"),
                       std::string(DIAL_TESTDATA) + "/kunde.txt"}),
              0);
    parameter_vorgaben();
    parameter(par::arbeitsverzeichnis) = dir_;
    parameter(par::ressourcen_compiler) = "RC";
    __ipath(1, 999, dir_.c_str(), hilf_frei);
    for (int n : {1, 2}) {
      __indop1(n);
      ASSERT_EQ(datopen[n], 1) << n;
    }
    zdesc::OpenOptions o;
    o.physical = "kunde";
    o.create = false;
    ASSERT_TRUE(zdesc::lib_open(P, *zdesc::library_def(P), dir_, o).ok());
    zustand(zst::programm) = "KUNDE";
    werkbank().startverzeichnis = dir_;
    for (int i = 1; i <= kProgrammHistorie; ++i) datei_historie(i).clear();
  }
  void TearDown() override {
    while (wtiefe > 0) __wclose(1);
    zolm::clear_queues();
    zdesc::lib_close(P);
  }
  /* progdial in mode `modus` under the script. */
  static void dial(int modus, const std::string& skript) {
    werkbank().menuewahl = modus;
    ASSERT_TRUE(win::automation::script_start_text(skript));
    EXPECT_EQ(zdial::progdial(), 1);
  }
  std::vector<std::string> saetze(int dialog, const char* typ) {
    std::vector<std::string> v;
    EXPECT_TRUE(dialog_saetze(P, dialog, typ, &v).ok());
    return v;
  }
  std::string dir_;
};

/* ------------------------------------------------------------ the model */

TEST(DialogText, TextStueckCutsBeforeABlankOrHardAndNeverLoses) {
  struct Fall {
    std::string text;
    std::vector<std::string> stuecke;
  } const kFaelle[] = {
      {"kurz", {"kurz"}},
      {std::string(70, 'a') + " " + std::string(20, 'b'), {std::string(70, 'a'), " " + std::string(20, 'b')}},
      /* no blank in reach: 79, then the rest */
      {std::string(100, 'x'), {std::string(79, 'x'), std::string(21, 'x')}},
      /* only the leading blank in reach: a hard cut too, not an empty piece */
      {" " + std::string(99, 'y'), {" " + std::string(78, 'y'), std::string(21, 'y')}},
  };
  for (const Fall& f : kFaelle) {
    std::string t = f.text;
    std::vector<std::string> s;
    while (!t.empty() && s.size() < 10) s.push_back(text_stueck(t, 80));
    EXPECT_EQ(s, f.stuecke) << f.text;
    std::string ganz;
    for (const std::string& p : s) ganz += p;
    EXPECT_EQ(ganz, f.text);
  }
}

TEST(DialogText, TokensAndStyleRemoval) {
  std::string t = R"(PUSHBUTTON "O K", IDOK ,10;"a""b")";
  std::vector<std::string> tokens;
  size_t pos = 0;
  for (std::string w; !(w = rc_token_lesen(t, pos)).empty();) tokens.push_back(w);
  EXPECT_EQ(tokens, (std::vector<std::string>{"PUSHBUTTON", "\"O K\"", ",", "IDOK", ",", "10", ";", "\"a\"", "\"b\""}));

  struct Fall {
    const char* vorher;
    const char* nachher;
  } const kFaelle[] = {
      {"STYLE WS_POPUP | WS_VISIBLE CAPTION \"x\" ", "STYLE WS_POPUP CAPTION \"x\" "},
      {"STYLE WS_VISIBLE | WS_POPUP CAPTION ", "STYLE WS_POPUP CAPTION "},
      {"STYLE WS_VISIBLE CAPTION ", "STYLE CAPTION "},
      {"STYLE WS_POPUP ", "STYLE WS_POPUP "},
  };
  for (const Fall& f : kFaelle) {
    std::string k = f.vorher;
    rc_stil_entfernen(k, "WS_VISIBLE");
    EXPECT_EQ(k, f.nachher) << f.vorher;
  }
}

/* IDs: digits, standard names, defines (first one wins), and, unlike a
** plain VAL, hexadecimal and signed values; names nothing defines are 0
** and said to be unresolved. */
TEST(DialogText, IdNumbers) {
  RcImport r;
  rc_define_merken(r, "#define IDC_NAME 101");
  rc_define_merken(r, "#define IDC_NAME 999");
  rc_define_merken(r, "#define IDC_HEX 0x1F");
  rc_define_merken(r, "#define IDC_STATIC -1");
  rc_define_merken(r, "#define OHNEWERT");
  struct Fall {
    const char* id;
    long wert;
    bool aufgeloest;
  } const kFaelle[] = {{"42", 42, true},       {"IDOK", 1, true},      {"IDNO", 7, true},      {"IDC_NAME", 101, true},
                       {"IDC_HEX", 31, true},  {"IDC_STATIC", -1, true}, {"-1", -1, true},     {"0x10", 16, true},
                       {"IDC_NIX", 0, false},  {"OHNEWERT", 0, false}, {"idok", 0, false}};
  for (const Fall& f : kFaelle) {
    bool a = false;
    EXPECT_EQ(rc_id_nummer(r, f.id, &a), f.wert) << f.id;
    EXPECT_EQ(a, f.aufgeloest) << f.id;
  }
}

/* The kind of a control from its DD record and the statement list. */
TEST_F(Progdial, ControlKindsFromTheStatements) {
  const std::vector<std::string> dd = saetze(5, "DD");
  ASSERT_EQ(dd.size(), 7u);
  const std::vector<Anweisung> liste = control_anweisungen(dd);
  ASSERT_EQ(liste.size(), 6u);
  EXPECT_NE(liste[1].text.find("ES_MULTILINE"), std::string::npos) << liste[1].text;
  struct Fall {
    size_t i;
    const char* schluessel;
    char art;
    bool attributierbar;
    const char* text;
  } const kFaelle[] = {{0, "EDITTEXT", 'E', true, ""},     {1, "EDITTEXT", 'M', true, ""},
                       {2, "", ' ', false, ""},             {3, "DEFPUSHBUTTON", 'D', true, "OK"},
                       {4, "LTEXT", 'T', true, "Name:"},       {5, "RADIOBUTTON", 'R', true, "Privat"},
                       {6, "CHECKBOX", 'C', true, "Aktiv"}};
  for (const Fall& f : kFaelle) {
    const Control c = control_art(dd[f.i], liste);
    EXPECT_EQ(c.attributierbar, f.attributierbar) << f.i;
    if (!f.attributierbar) continue;
    EXPECT_EQ(c.schluessel, f.schluessel) << f.i;
    EXPECT_EQ(c.art, f.art) << f.i;
    EXPECT_EQ(c.text, f.text) << f.i;
  }
  std::vector<std::string> dk = saetze(5, "DK");
  EXPECT_EQ(dialog_ueberschrift(dk), "\"Kunde\"");
  dk.resize(1);
  EXPECT_EQ(dialog_ueberschrift(dk), "");
}

/* The DA records load into the field table and are written back sorted by
** order number and renumbered; a DA record of line 123 stores 23 as its
** second sub-number; a DA record no entry stands for any more is deleted
** only after the new ones are written. */
TEST_F(Progdial, AttributesLoadAndSave) {
  zmask::Maskenzustand z;
  int zuviel = -1;
  ASSERT_TRUE(dialog_attribute_laden(P, 5, z, &zuviel).ok());
  EXPECT_EQ(zuviel, 0);
  ASSERT_EQ(z.feldanzahl, 2);
  EXPECT_EQ(z.at_texte[1].size(), 185u);
  EXPECT_EQ(z.at_texte[1].substr(0, 16), "00001001KUNDEN  ");
  EXPECT_EQ(attribute_aus_eintrag(z.at_texte[1]).macro_nach.substr(0, 11), "KUNDE.PRUEF");
  /* the radio button first, a control at line 123 added */
  z.at_texte[2].replace(5, 3, "000");
  z.at_texte[1] = z.at_texte[1].substr(0, 2) + "123" + z.at_texte[1].substr(5);
  ASSERT_TRUE(dialog_attribute_speichern(P, 5, z).ok());
  const std::vector<std::string> da = saetze(5, "DA");
  ASSERT_EQ(da.size(), 2u);
  EXPECT_EQ(da[0].substr(5, 4), "0006");
  EXPECT_EQ(satz_daten(da[0]).substr(89, 3), "001");
  EXPECT_EQ(da[1].substr(5, 4), "0023");
  EXPECT_EQ(da[1].substr(208, 3), "123");
  EXPECT_EQ(satz_daten(da[1]).substr(89, 3), "002");
  EXPECT_EQ(da_aus_eintrag(5, z.at_texte[2], 2), da[1]);
  /* as zolm-dump shows it */
  ASSERT_EQ(starten({"/bin/sh", "-c", std::string(ZOLM_DUMP) + " " + dir_ + "kunde > " + dir_ + "dump.txt"}), 0);
  const std::string d = lesen(dir_ + "dump.txt");
  EXPECT_NE(d.find("type = \"DA\"\nsub2 = 23\nfieldno = 001"), std::string::npos) << d;
  EXPECT_NE(d.find("line = 123"), std::string::npos) << d;
}

/* The entries are sorted by their order numbers slot against every later
** slot, so of two entries with the same number the one that stood first
** can come last: order numbers 2, 2, 1 at lines 1, 2, 3 are saved as the
** running numbers 1 (line 3), 2 (line 2) and 3 (line 1). */
TEST_F(Progdial, SavedRunningNumbersFollowTheExchangeSort) {
  zmask::Maskenzustand z;
  const char* const kEintraege[][2] = {{"00001", "002"}, {"00002", "002"}, {"00003", "001"}};
  z.feldanzahl = 0;
  for (const auto& e : kEintraege) z.at_texte[++z.feldanzahl] = zshell::auf_laenge(kEintrag, std::string(e[0]) + e[1]);
  const std::vector<std::string> da = dialog_attribut_saetze(5, z);
  ASSERT_EQ(da.size(), 3u);
  const char* const kErwartet[][2] = {{"003", "001"}, {"002", "002"}, {"001", "003"}};
  for (size_t i = 0; i < da.size(); ++i) {
    EXPECT_EQ(da[i].substr(208, 3), kErwartet[i][0]) << i;
    EXPECT_EQ(satz_daten(da[i]).substr(89, 3), kErwartet[i][1]) << i;
  }
}

/* Too many DA records for the table: the surplus is counted. */
TEST_F(Progdial, AttributesThatDoNotFitAreCounted) {
  zmask::Maskenzustand z;
  z.felder_max = 1;
  int zuviel = 0;
  ASSERT_TRUE(dialog_attribute_laden(P, 5, z, &zuviel).ok());
  EXPECT_EQ(z.feldanzahl, 1);
  EXPECT_EQ(zuviel, 1);
}

/* A dialog number is told from a mask's and a report's; the dialog heads
** begin at sub-number 1. */
TEST_F(Progdial, NumbersOfMasksReportsAndDialogs) {
  struct Fall {
    int n;
    Nummer erwartet;
  } const kFaelle[] = {{0, Nummer::null}, {1, Nummer::maske}, {2, Nummer::report},
                       {5, Nummer::dialog}, {6, Nummer::frei}, {7, Nummer::dialog}};
  for (const Fall& f : kFaelle) {
    zdesc::Status st;
    EXPECT_EQ(dialognummer_pruefen(P, f.n, &st), f.erwartet) << f.n;
    EXPECT_TRUE(st.ok());
  }
}

/* The checks of the form, on the file descriptions of the fixture. */
TEST_F(Progdial, FormChecks) {
  zmask::Maskenzustand z;
  int zuviel = 0;
  ASSERT_TRUE(dialog_attribute_laden(P, 5, z, &zuviel).ok());
  /* order 1 belongs to line 1: refused for a later control, accepted for
  ** an earlier one */
  EXPECT_EQ(reihenfolge_pruefen(z, "00006", 0).text, OEM("Reihenfolgenummer 0 nicht zulässig"));
  EXPECT_EQ(reihenfolge_pruefen(z, "00006", 1).text, "Reihenfolgenummer bereits vorhanden");
  EXPECT_FALSE(reihenfolge_pruefen(z, "00001", 2).fehler);
  EXPECT_FALSE(reihenfolge_pruefen(z, "00000", 1).fehler);
  struct Fall {
    const char* datei;
    const char* name;
    const char* text; /* "" passes */
    int spalte;
  } const kFaelle[] = {
      {"", "", "Feldname muß angegeben werden", 0},
      {"", "ABC", "Alphanumerischer Feldname muß mit $ enden", 0},
      {"", "A$(X)", "Als Index sind nur Ziffern erlaubt", 4},
      {"", "A$(1", ") fehlt", 4},
      {"", "A$(12)", "", 0},
      {"", "A.B$", "", 0},
      {"", "A_B$", "Unzulässiges Zeichen in Feldname", 2},
      {"KUNDEN", "A.B$", "Unzulässiges Zeichen in Feldname", 2},
      {"KUNDEN", "NAME$", "", 0},
      {"KUNDEN", "NIX$", "Dateifeld existiert nicht", 0},
      {"NIXDA", "NAME$", "Datei-Beschreibung nicht vorhanden", 0},
  };
  for (const Fall& f : kFaelle) {
    const Befund b = feldname_pruefen(f.datei, f.name);
    EXPECT_EQ(b.text, win::utf8_to_oem(f.text)) << f.datei << " " << f.name;
    EXPECT_EQ(b.spalte, f.spalte) << f.name;
  }
  EXPECT_EQ(schluessel_pruefen("KUNDEN", " 7").text, OEM("Datei-Schlüssel existiert nicht"));
  EXPECT_FALSE(schluessel_pruefen("KUNDEN", " 1").fehler);
  EXPECT_FALSE(schluessel_pruefen("KUNDEN", "  ").fehler);
  EXPECT_EQ(indexdatei_pruefen("NIXDA").text, "Dateibeschreibung nicht vorhanden");
  EXPECT_FALSE(indexdatei_pruefen("KUNDEN").fehler);
}

/* ------------------------------------------------------------ the module */

/* Without DK records the dialog list says so and the module returns. */
TEST_F(Progdial, NoDialogsSaysSo) {
  ASSERT_TRUE(dialog_loeschen(P, 5).ok());
  ASSERT_TRUE(dialog_loeschen(P, 7).ok());
  dial(8, "dump keine\nkey Enter\n");
  EXPECT_NE(kastentext("keine.txt").find("Das Programm KUNDE enthält keine Dialoge."), std::string::npos)
      << werkbank_test::datei("keine.txt");
}

/* The dialog list, and its delete: "N" to either question keeps the
** dialog; "J" twice removes its DK, DD and DA records and nothing else. */
TEST_F(Progdial, DeleteAsksTwice) {
  dial(8, "dump liste\nsnap liste\nkey Del\ndump frage1\nkey N\nkey Del\nkey J\ndump frage2\nkey N\n"
          "key Esc\n");
  const std::string l = werkbank_test::datei("liste.txt");
  for (const char* t : {"Dialoge", "5", "IDD_KU", "\"Kunde\"", "7", "IDD_LE", "\"Leer\""})
    EXPECT_NE(l.find(t), std::string::npos) << t << "\n" << l;
  EXPECT_NE(kastentext("frage1.txt").find("Soll der Dialog Nr. 5 gelöscht werden ?"), std::string::npos)
      << kastentext("frage1.txt");
  EXPECT_NE(kastentext("frage2.txt").find("Soll der Dialog Nr. 5 wirklich gelöscht werden ?"), std::string::npos)
      << kastentext("frage2.txt");
  EXPECT_EQ(saetze(5, "DK").size(), 2u);
  EXPECT_EQ(saetze(5, "DD").size(), 7u);
  EXPECT_EQ(saetze(5, "DA").size(), 2u);

  dial(8, "key Del\nkey J\nkey J\ndump danach\nkey Esc\n");
  EXPECT_TRUE(saetze(5, "DK").empty());
  EXPECT_TRUE(saetze(5, "DD").empty());
  EXPECT_TRUE(saetze(5, "DA").empty());
  EXPECT_EQ(saetze(7, "DK").size(), 1u);
  char art = 0;
  ASSERT_TRUE(zdesc::object_kind(P, 1, &art).ok());
  EXPECT_EQ(art, 'M');
  ASSERT_TRUE(zdesc::object_kind(P, 2, &art).ok());
  EXPECT_EQ(art, 'R');
  const std::string d = werkbank_test::datei("danach.txt");
  EXPECT_EQ(d.find("IDD_KU"), std::string::npos) << d;
  EXPECT_NE(d.find("IDD_LE"), std::string::npos) << d;
}

/* While another program holds the program's head (the lock its editors
** take), no command of the module writes: the delete of a dialog, the save
** of its attributes and an import answer 1901 and leave every dialog
** record as it was; the delete in the dialog list shows the lock box. Once
** the head is free the delete goes through. */
TEST_F(Progdial, NothingIsWrittenIntoAProgramAnotherHolds) {
  constexpr int kAndere = 196;
  zdesc::OpenOptions o;
  o.physical = "kunde";
  o.create = false;
  ASSERT_TRUE(zdesc::lib_open(kAndere, *zdesc::library_def(P), dir_, o).ok());
  ASSERT_TRUE(zdesc::lib_hold(kAndere, zdesc::prog_key(0, "PB"), nullptr).ok());
  const auto alle = [this] {
    std::vector<std::string> v;
    for (int n : {5, 7})
      for (const char* t : {"DK", "DD", "DA"})
        for (const std::string& r : saetze(n, t)) v.push_back(r);
    return v;
  };
  const std::vector<std::string> vorher = alle();
  ASSERT_EQ(vorher.size(), 13u);
  zmask::Maskenzustand z;
  int zuviel = 0;
  ASSERT_TRUE(dialog_attribute_laden(P, 5, z, &zuviel).ok());
  z.at_texte[1].replace(5, 3, "009");
  RcImport r;
  r.script = std::string(DIAL_TESTDATA) + "/rc/kunde.rc";
  ASSERT_TRUE(rc_lesen(r));
  ASSERT_TRUE(rc_dialoge_suchen(r, false, "IDD_KUNDE"));
  struct Fall {
    const char* was;
    zdesc::Status st;
  } const kFaelle[] = {
      {"delete", dialog_loeschen(P, 5)},
      {"attributes", dialog_attribute_speichern(P, 5, z)},
      {"import", rc_dialog_speichern(P, r, 5, "IDD_KUNDE", z, &zuviel)},
  };
  for (const Fall& f : kFaelle) EXPECT_TRUE(f.st.locked()) << f.was << ": " << zdesc::status_text(f.st);
  EXPECT_EQ(alle(), vorher);
  dial(8, "key Del\nkey J\nkey J\ndump box\nkey Enter\nkey Esc\n");
  EXPECT_NE(kastentext("box.txt").find("Programm-Beschreibung ist gesperrt"), std::string::npos) << kastentext("box.txt");
  /* the notice of the delete stays open behind the failure's box */
  EXPECT_NE(kastentext("box.txt").find("Dialog 5 wird gelöscht"), std::string::npos) << kastentext("box.txt");
  EXPECT_EQ(alle(), vorher);
  zdesc::lib_close(kAndere);
  ASSERT_TRUE(dialog_loeschen(P, 5).ok());
  EXPECT_TRUE(saetze(5, "DK").empty());
  EXPECT_EQ(saetze(7, "DK").size(), 1u);
}

/* The control list of a dialog and the attribute form of its first
** control. */
TEST_F(Progdial, ControlListAndForm) {
  dial(8, "key Enter\ndump controls\nsnap controls\nkey Enter\ndump form\nsnap form\nkey Esc\nkey Esc\nkey Esc\n");
  const std::string l = werkbank_test::datei("controls.txt");
  for (const char* t : {"Attribute für Dialog Nr. 5 ID=IDD_KUNDE \"Kunde\"", "EDITTEXT", "DEFPUSHBUTTON", "OK",
                        "RADIOBUTTON", "Privat", "CHECKBOX", "Aktiv", "KUNDEN", "NAME$", "KUNDE.PRUEF"})
    EXPECT_NE(l.find(t), std::string::npos) << t << "\n" << l;
  const std::string f = werkbank_test::datei("form.txt");
  for (const char* t : {"Attribute für  EDITTEXT", "Reihenfolge", "Macro nachher", "KUNDE.PRUEF"})
    EXPECT_NE(f.find(t), std::string::npos) << t << "\n" << f;
}

/* Entering a field of the form says on the message line what the field
** takes (the form of the first control, an edit field with its file). */
TEST_F(Progdial, FormFieldsSayWhatTheyTake) {
  dial(8, "key Enter\nkey Enter\ndump f1\nkey Enter\ndump f2\nkey Enter\ndump f3\nkey Enter\ndump f4\n"
          "key Enter\ndump f5\nkey Enter\ndump f7\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n");
  struct Fall {
    const char* dump;
    const char* meldung;
  } const kFaelle[] = {
      {"f1.txt", "Reihenfolge für die Feldabarbeitung"},
      {"f2.txt", "Indexdatei-Name"},
      {"f3.txt", "Variablen-Name"},
      {"f4.txt", "Schlüsselnummer für Blättern in Indexdatei"},
      {"f5.txt", "Variable mit Einträgen (Grenzen) für List-/Combobox, Scrollbar, Editfeld"},
      {"f7.txt", "Macro vor der Feldeingabe"},
  };
  for (const Fall& f : kFaelle) {
    const std::string d = werkbank_test::datei(f.dump);
    EXPECT_NE(d.find(f.meldung), std::string::npos) << f.dump << "\n" << d;
  }
}

/* Each check of the form shows its message and keeps the input in its
** field: what is typed after the box lands there. */
TEST_F(Progdial, FormChecksKeepTheField) {
  struct Fall {
    const char* tasten; /* from field 1 of the first control's form */
    const char* meldung;
    int esc; /* Esc presses that leave the form, the lists and the module */
  } const kFaelle[] = {
      {"key Del\nkey Del\nkey Del\ntype 0\nkey Enter\n", "Reihenfolgenummer 0 nicht zulässig", 3},
      {"key Enter\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Enter\n"
       "key Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\ntype ABC\nkey Enter\n",
       "Alphanumerischer Feldname muß mit $ enden", 4},
      {"key Enter\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Enter\n"
       "key Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\ntype A$(X)\nkey Enter\n",
       "Als Index sind nur Ziffern erlaubt", 4},
      {"key Enter\nkey Enter\nkey Enter\ntype 7\nkey Enter\n", "Datei-Schlüssel existiert nicht", 4},
  };
  for (const Fall& f : kFaelle) {
    SetUp();
    std::string ende;
    for (int i = 0; i < f.esc; ++i) ende += "key Esc\n";
    dial(8, std::string("key Enter\nkey Enter\n") + f.tasten + "dump kasten\nkey Enter\ndump danach\n" + ende);
    EXPECT_NE(kastentext("kasten.txt").find(f.meldung), std::string::npos) << f.meldung << "\n" << kastentext("kasten.txt");
    EXPECT_NE(werkbank_test::datei("danach.txt").find("Attribute für  EDITTEXT"), std::string::npos) << f.meldung;
    TearDown();
  }
}

/* The import of a dialog of a resource script over dialog 5: the list
** shows the IDs its header defines; the overwrite is asked for; the header
** loses WS_VISIBLE; the controls keep the attributes of those whose ID
** survived (101, 103) and lose the others; an ID nothing defines is
** named. */
TEST_F(Progdial, ImportOverAnExistingDialog) {
  const std::string rc = std::string(DIAL_TESTDATA) + "/rc/kunde.rc";
  dial(9, "type " + rc + "\nkey Enter\ndump auswahl\nsnap auswahl\nkey Enter\ndump nummer\nsnap nummer\n"
          "type 5\nkey Enter\ndump frage\nkey J\ndump warnung\nkey Enter\ndump controls\nsnap import\nkey Esc\n");
  const std::string a = werkbank_test::datei("auswahl.txt");
  EXPECT_NE(a.find("     101  IDD_KUNDE"), std::string::npos) << a;
  EXPECT_NE(a.find("     102  IDD_ZWEI"), std::string::npos) << a;
  EXPECT_EQ(a.find("IDD_EX"), std::string::npos) << a;
  EXPECT_NE(werkbank_test::datei("nummer.txt").find("IDD_KUNDE"), std::string::npos);
  EXPECT_NE(kastentext("frage.txt").find("Die Dialog-Nummer 5 existiert bereits. Soll der vorhandene Dialog überschrieben werden ?"),
            std::string::npos)
      << kastentext("frage.txt");
  EXPECT_NE(kastentext("warnung.txt").find("IDC_UNBEKANNT"), std::string::npos) << kastentext("warnung.txt");
  EXPECT_EQ(werkbank().dialog_importdatei, rc);

  const std::vector<std::string> dk = saetze(5, "DK");
  ASSERT_FALSE(dk.empty());
  std::string kopf;
  for (const std::string& r : dk) kopf += ohne_blanks_hinten(satz_daten(r));
  EXPECT_EQ(kopf, "DISCARDABLE 10,10,200,90 STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU CAPTION \"Kunde\" "
                  "FONT 8,\"MS Sans Serif\"");
  EXPECT_EQ(satz_daten2(dk[0]).substr(0, 10), "IDD_KUNDE ");
  const std::vector<std::string> dd = saetze(5, "DD");
  std::vector<std::string> texte;
  for (const std::string& r : dd) texte.push_back(ohne_blanks_hinten(satz_daten(r)) + "|" + ohne_blanks_hinten(satz_daten2(r)));
  EXPECT_EQ(texte, (std::vector<std::string>{
                       " EDITTEXT 101,60,10,100,12,ES_AUTOHSCROLL|101",
                       " RADIOBUTTON \"Privat\",103,100,60,50,10|103",
                       " PUSHBUTTON \"Neu\",110,20,60,50,14|110",
                       " LTEXT \"Name:\",-1,10,12,40,8|-1",
                       " ICON \"KUNDE\",-1,170,10,20,20|-1",
                       " CONTROL \"Liste\",0,\"ComboBox\",CBS_DROPDOWN | WS_TABSTOP,60,30,100,50|0",
                   }));
  /* the attributes: the edit's and the radio button's kept, linked anew */
  const std::vector<std::string> da = saetze(5, "DA");
  std::vector<std::string> felder;
  for (const std::string& r : da) felder.push_back(r.substr(5, 2) + r.substr(208, 3) + " " + ohne_blanks_hinten(r.substr(20, 20)));
  EXPECT_NE(std::find(felder.begin(), felder.end(), "00001 NAME$"), felder.end()) << testing::PrintToString(felder);
  EXPECT_NE(std::find(felder.begin(), felder.end(), "00002 ART$"), felder.end()) << testing::PrintToString(felder);
  /* what was imported builds the dialog library */
  std::string meldung;
  EXPECT_TRUE(dialog_batch(P, dir_, ZOLM_BATCH, &meldung)) << meldung;
}

/* A caption of 100 characters without a blank is stored whole, and a
** dialog taken under a new number needs no question. */
TEST_F(Progdial, ImportLongCaptionWhole) {
  const std::string rc = std::string(DIAL_TESTDATA) + "/rc/kunde.rc";
  dial(9, "type " + rc + "\nkey Enter\nkey Down\nkey Enter\ntype 9\nkey Enter\ndump controls\nkey Esc\n");
  const std::vector<std::string> dk = saetze(9, "DK");
  ASSERT_GE(dk.size(), 2u);
  EXPECT_EQ(dialog_ueberschrift(dk), "\"" + std::string(100, 'X') + "\"");
  std::string text;
  ASSERT_TRUE(dialog_skript(P, &text).ok());
  EXPECT_NE(text.find("CAPTION\r\n \"" + std::string(100, 'X') + "\"\r\n"), std::string::npos) << text;
}

/* ------------------------------------------------------------ build and show */

/* The script of every dialog, as zolm-dlglib reads it. */
TEST_F(Progdial, ResourceScriptIsTheGoldenOne) {
  std::string text;
  ASSERT_TRUE(dialog_skript(P, &text).ok());
  EXPECT_EQ(text, lesen(std::string(DIAL_TESTDATA) + "/golden/zolmdlle.rc"));
  std::string meldung;
  ASSERT_TRUE(dialog_batch(P, dir_, ZOLM_BATCH, &meldung)) << meldung;
  EXPECT_EQ(lesen(dir_ + "zolmdlle.rc"), text);
  EXPECT_TRUE(fs::exists(dir_ + "zolmdnte.dll"));
  EXPECT_EQ(lesen(dir_ + "zolmrc.bat"), dialog_batch_text());
}

/* F8 builds the library once and shows the dialog from it; a click on an
** edit opens its attribute form; F8 in a later visit builds nothing. */
TEST_F(Progdial, ShowTheDialogAndClickAControl) {
  dial(8, "key Enter\nkey F8\ndump dialog\nsnap dialog\nclick 264 227\ndump klick\nsnap klick\nkey Esc\nkey Esc\n"
          "key Esc\nkey Esc\n");
  const std::string d = werkbank_test::datei("dialog.txt");
  for (const char* t : {"\"Kunde\"", "id 101", "\"OK\"", "\"Privat\"", "\"Aktiv\""})
    EXPECT_NE(d.find(t), std::string::npos) << t << "\n" << d;
  /* the key bar is empty while the dialog is shown, the help key too */
  EXPECT_EQ(d.find("REFHLP"), std::string::npos) << d;
  const size_t hilfe = d.find("button 22 ");
  ASSERT_NE(hilfe, std::string::npos) << d;
  EXPECT_NE(d.substr(hilfe, d.find('\n', hilfe) - hilfe).find(" empty"), std::string::npos) << d;
  EXPECT_NE(werkbank_test::datei("klick.txt").find("Attribute für  EDITTEXT"), std::string::npos)
      << werkbank_test::datei("klick.txt");
  EXPECT_EQ(lesen(dir_ + "zolmdlle.rc"), lesen(std::string(DIAL_TESTDATA) + "/golden/zolmdlle.rc"));
  ASSERT_TRUE(fs::exists(dir_ + "zolmdnte.dll"));

  fs::remove(dir_ + "zolmdlle.rc");
  dial(8, "key Enter\nkey F8\ndump wieder\nkey Esc\nkey Esc\nkey Esc\n");
  EXPECT_FALSE(fs::exists(dir_ + "zolmdlle.rc"));
  EXPECT_NE(werkbank_test::datei("wieder.txt").find("\"Privat\""), std::string::npos);
}

/* Without "RC" or "WRC" in the settings F8 says so and builds nothing; a
** dialog without attributes cannot be shown. */
TEST_F(Progdial, ShowNeedsTheCompilerSettingAndAttributes) {
  for (const char* rc : {"", " RC", "rc"}) {
    parameter(par::ressourcen_compiler) = rc;
    dial(8, "key Enter\nkey F8\ndump kasten\nkey Enter\nkey Esc\nkey Esc\n");
    EXPECT_NE(kastentext("kasten.txt").find("Der Resource-Compiler ist nicht angegeben bei 'Sonstige Parameter'. Der "
                                            "Dialog kann nicht compiliert werden."),
              std::string::npos)
        << rc << ": " << kastentext("kasten.txt");
    EXPECT_FALSE(fs::exists(dir_ + "zolmdlle.rc")) << rc;
  }
  parameter(par::ressourcen_compiler) = "WRC  ";
  dial(8, "key Down\nkey Enter\nkey F8\ndump kasten\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_NE(kastentext("kasten.txt").find("Dieser Dialog besitzt keine Eingabefelder"), std::string::npos)
      << kastentext("kasten.txt");
}

/* The attributes the manager writes generate the same program: the C
** emitters' program KUNDE (dialog 4 with one bound edit) generated, its
** dialog's attributes saved by the control list's Esc, generated again.
** (Generation reads the descriptions itself: the test closes them.) */
/* The C emitters' program KUNDE (dialog 4 with one bound edit) in the
** test's folder, its description closed. */
void generatorprogramm(const std::string& dir) {
  zdesc::lib_close(P);
  for (int n : {1, 2}) {
    if (datopen[n] == 1) (*__xiclose[n])(n);
    datopen[n] = 0;
  }
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  std::vector<std::string> laden = {ZOLM_LOAD, "--dir", dir};
  for (const char* t : {"dateien.txt", "macros.txt", "kunde.txt"}) laden.push_back(std::string(CPROG_TESTDATA) + "/" + t);
  ASSERT_EQ(starten(laden), 0);
}

/* zolm-generate on KUNDE (the description closed first): its C source
** and header, or with `rc` its resource script. */
std::string erzeugen(const std::string& dir, bool rc = false) {
  zdesc::lib_close(P);
  EXPECT_EQ(starten({ZOLM_GENERATE, "--dir", dir, "--quiet", "--target", "win32", "KUNDE"}, dir), 0)
      << lesen(dir + "zolmerr.dat");
  return rc ? lesen(dir + "kunde.rc") : lesen(dir + "kunde.c") + lesen(dir + "kunde.h");
}

TEST_F(Progdial, SavedAttributesGenerateTheSameProgram) {
  generatorprogramm(dir_);
  auto erzeugen = [&] { return ::erzeugen(dir_); };
  zdesc::OpenOptions o;
  o.physical = "kunde";
  o.create = false;
  /* the fixture's DA record leaves the kind letter blank, which the
  ** manager always writes: set as it would */
  ASSERT_TRUE(zdesc::lib_open(P, *zdesc::library_def(P), dir_, o).ok());
  std::vector<std::string> alt = saetze(4, "DA");
  ASSERT_EQ(alt.size(), 1u);
  alt[0][40 + 66] = 'E';
  ASSERT_TRUE(zdesc::lib_write(P, alt[0]).ok());
  const std::string vorher = erzeugen();
  ASSERT_NE(vorher.find("_windlg"), std::string::npos);
  ASSERT_TRUE(zdesc::lib_open(P, *zdesc::library_def(P), dir_, o).ok());
  dial(8, "key Enter\nkey Esc\nkey Esc\n");
  const std::vector<std::string> neu = saetze(4, "DA");
  ASSERT_EQ(neu.size(), alt.size());
  EXPECT_NE(neu, alt); /* rewritten: the running number */
  EXPECT_EQ(erzeugen(), vorher);
}

/* A value changed in the form is in the list and, after Esc, in the DA
** records. PgDn goes on to the next control; paging checks the form like
** its end (an edit needs its variable); PgDn on the last control goes
** back to the list. */
TEST_F(Progdial, FormChangesAreSavedAndPagingMoves) {
  dial(8, "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n"
          "key Home\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\n"
          "type NEU.MACRO\nkey Enter\ndump liste\n"
          "key Enter\nkey PgDn\ndump zweite\nkey PgUp\ndump fehler\nkey Enter\nkey Esc\nkey Esc\n"
          "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\ndump letzte\nkey Enter\nkey Enter\ntype AKTIV$\nkey PgDn\ndump zurueck\n"
          "key Esc\nkey Esc\n");
  EXPECT_NE(werkbank_test::datei("liste.txt").find("NEU.MACRO"), std::string::npos) << werkbank_test::datei("liste.txt");
  const std::string zweite = werkbank_test::datei("zweite.txt");
  EXPECT_NE(zweite.find("Attribute für  EDITTEXT"), std::string::npos) << zweite;
  EXPECT_EQ(zweite.find("KUNDE.PRUEF"), std::string::npos) << zweite;
  EXPECT_NE(kastentext("fehler.txt").find("Feldname muß angegeben werden"), std::string::npos) << kastentext("fehler.txt");
  EXPECT_NE(werkbank_test::datei("letzte.txt").find("Attribute für  CHECKBOX"), std::string::npos)
      << werkbank_test::datei("letzte.txt");
  const std::string zurueck = werkbank_test::datei("zurueck.txt");
  EXPECT_EQ(zurueck.find("Attribute für  "), std::string::npos) << zurueck;
  EXPECT_NE(zurueck.find("AKTIV$"), std::string::npos) << zurueck;
  const std::vector<std::string> da = saetze(5, "DA");
  bool gefunden = false;
  for (const std::string& r : da) {
    if (r.substr(5, 2) + r.substr(208, 3) != "00001") continue;
    gefunden = true;
    EXPECT_EQ(ohne_blanks_hinten(satz_daten(r).substr(34, 32)), "NEU.MACRO");
    EXPECT_EQ(ohne_blanks_hinten(r.substr(20, 20)), "NAME$");
  }
  EXPECT_TRUE(gefunden);
  EXPECT_EQ(da.size(), 6u); /* every attributable control has its entry now */
}

/* Ending the workbench while the control list holds changed attributes
** asks first; Esc refuses the end and the list stays. */
TEST_F(Progdial, EndingTheWorkbenchAsksForChangedAttributes) {
  dial(8, "key Enter\nkey Enter\nkey Del\nkey Del\nkey Del\ntype 9\nkey F12\nquit\ndump frage\nkey Esc\n"
          "dump danach\nkey Esc\nkey Esc\n");
  EXPECT_NE(kastentext("frage.txt").find("Feld-Attribute wurden verändert. Änderungen speichern ?"), std::string::npos)
      << kastentext("frage.txt");
  EXPECT_NE(werkbank_test::datei("danach.txt").find("Attribute für Dialog Nr. 5"), std::string::npos);
  bool neun = false;
  for (const std::string& r : saetze(5, "DA")) neun = neun || r.substr(9, 3) == "009";
  EXPECT_TRUE(neun);
}

/* A build that fails is reported, nothing is shown, and the next F8
** builds again (a stale or missing library is never taken for a new one). */
TEST_F(Progdial, AFailedBuildIsReportedAndTriedAgain) {
  std::string falsch = zdesc::prog_record(7, "DD", 0, 2);
  zdesc::prog_set_data(falsch, " SLIDER 1,2,3,4,5");
  ASSERT_TRUE(zdesc::prog_write(P, falsch).ok());
  dial(8, "key Enter\nkey F8\ndump fehler\nkey Enter\ndump danach\nkey Esc\nkey Esc\n");
  EXPECT_NE(kastentext("fehler.txt").find("Fehler 1 beim Erstellen der Dialog-Bibliothek zolmdnte.dll"),
            std::string::npos)
      << kastentext("fehler.txt");
  EXPECT_FALSE(fs::exists(dir_ + "zolmdnte.dll"));
  EXPECT_EQ(werkbank_test::datei("danach.txt").find("\"Privat\""), std::string::npos);

  ASSERT_TRUE(zdesc::lib_delete(P, zdesc::prog_key(7, "DD", 0, 2)).ok());
  dial(8, "key Enter\nkey F8\ndump gezeigt\nkey Esc\nkey Esc\nkey Esc\n");
  EXPECT_TRUE(fs::exists(dir_ + "zolmdnte.dll"));
  EXPECT_NE(werkbank_test::datei("gezeigt.txt").find("\"Privat\""), std::string::npos);
}

/* The defines of an included header: beside the script, else in the first
** folder of INCLUDE; a header found in neither place is named and the
** import goes on. A script of more than 999 lines to keep is refused. */
std::vector<std::string> g_meldungen;
void merken(const std::string& t) { g_meldungen.push_back(t); }

TEST_F(Progdial, IncludesAndLimits) {
  fs::copy_file(std::string(DIAL_TESTDATA) + "/rc/kunde.rc", dir_ + "kunde.rc");
  struct Fall {
    const char* include;
    const char* id101; /* the display line of IDD_KUNDE */
    bool gemeldet;
  } const kFaelle[] = {{"", "          IDD_KUNDE", true}, {DIAL_TESTDATA "/rc;/nix", "     101  IDD_KUNDE", false}};
  for (const Fall& f : kFaelle) {
    win::set_env("INCLUDE", f.include);
    g_meldungen.clear();
    RcImport r;
    r.melden = merken;
    r.script = dir_ + "kunde.rc";
    ASSERT_TRUE(rc_lesen(r)) << f.include;
    rc_dialoge_suchen(r, true, "");
    ASSERT_EQ(r.dialoge.size(), 2u);
    EXPECT_EQ(r.dialoge[0].anzeige, f.id101) << f.include;
    EXPECT_EQ(!g_meldungen.empty(), f.gemeldet) << f.include;
    if (f.gemeldet) {
      EXPECT_EQ(g_meldungen[0], OEM("Die Datei kunde.h kann nicht geöffnet werden.;Fehler 2"));
    }
  }
  win::set_env("INCLUDE", "");
  g_meldungen.clear();
  RcImport r;
  r.melden = merken;
  r.script = "gross.rc";
  EXPECT_TRUE(rc_zeilen_nehmen(r, std::vector<std::string>(999, "X")));
  EXPECT_FALSE(rc_zeilen_nehmen(r, std::vector<std::string>(1000, "X")));
  ASSERT_EQ(g_meldungen.size(), 1u);
  EXPECT_EQ(g_meldungen[0], OEM("Die Datei gross.rc ist zu groß und kann nicht bearbeitet werden."));
}

/* Only "J" overwrites: "N" on the question keeps the number field,
** a mask's number is refused, Esc in the form ends the import; dialog 5
** stays as it was. */
TEST_F(Progdial, ImportKeepsTheDialogUnlessJ) {
  const std::string rc = std::string(DIAL_TESTDATA) + "/rc/kunde.rc";
  dial(9, "type " + rc + "\nkey Enter\nkey Enter\n"
          "key Del\nkey Del\nkey Del\ntype 5\nkey Enter\nkey N\n"
          "key Del\nkey Del\nkey Del\ntype 1\nkey Enter\ndump maske\nkey Enter\n"
          "key Esc\n");
  EXPECT_NE(kastentext("maske.txt").find("Die Nummer 1 ist bereits für eine Maske vergeben."), std::string::npos)
      << kastentext("maske.txt");
  EXPECT_EQ(saetze(5, "DD").size(), 7u);
  EXPECT_EQ(saetze(5, "DA").size(), 2u);
  EXPECT_EQ(satz_daten(saetze(5, "DK")[0]).substr(0, 15), "10, 10, 200, 90");
  EXPECT_TRUE(saetze(1, "DK").empty());
}

/* More DA records than the field table holds: the load says so, and Esc
** in the control list saves nothing, so none of them is lost. */
TEST_F(Progdial, AttributesThatDidNotLoadWholeAreNotSaved) {
  for (int zeile = 100; zeile < 149; ++zeile) {
    std::string da = zdesc::prog_record(5, "DA", 0, zeile);
    da.replace(9, 3, std::to_string(zeile));
    ASSERT_TRUE(zdesc::prog_write(P, da).ok());
  }
  ASSERT_EQ(saetze(5, "DA").size(), 51u);
  dial(8, "key Enter\ndump voll\nkey Enter\nkey Esc\ndump nicht\nkey Enter\nkey Esc\n");
  EXPECT_NE(kastentext("voll.txt").find("Es können nur maximal 50 Maskenfelder verarbeitet werden."), std::string::npos)
      << kastentext("voll.txt");
  EXPECT_NE(kastentext("nicht.txt").find("wurden nicht vollständig geladen und werden nicht gespeichert."),
            std::string::npos)
      << kastentext("nicht.txt");
  EXPECT_EQ(saetze(5, "DA").size(), 51u);
}

/* An imported dialog with a caption cut hard (more than 79 characters
** without a blank) reaches the generated program's resource script whole,
** on one line. */
TEST_F(Progdial, AnImportedLongCaptionIsGeneratedWhole) {
  generatorprogramm(dir_);
  zdesc::OpenOptions o;
  o.physical = "kunde";
  o.create = false;
  ASSERT_TRUE(zdesc::lib_open(P, *zdesc::library_def(P), dir_, o).ok());
  RcImport r;
  r.script = std::string(DIAL_TESTDATA) + "/rc/kunde.rc";
  ASSERT_TRUE(rc_lesen(r));
  rc_dialoge_suchen(r, true, "");
  ASSERT_TRUE(rc_dialoge_suchen(r, false, "IDD_ZWEI"));
  zmask::Maskenzustand z;
  int zuviel = 0;
  ASSERT_TRUE(rc_dialog_speichern(P, r, 4, "IDD_ZWEI", z, &zuviel).ok());
  EXPECT_EQ(zuviel, 0);
  EXPECT_EQ(saetze(4, "DK").size(), 3u);
  const std::string rc = erzeugen(dir_, true);
  EXPECT_NE(rc.find("\n \"" + std::string(100, 'X') + "\"\r\n"), std::string::npos) << rc;
}

/* The selections of the form: F7 in the file field without a history
** says so; F2 lists the file descriptions and takes the chosen one, which
** then is the history's first entry. */
TEST_F(Progdial, FileSelectionAndHistory) {
  dial(8, "key Enter\nkey Enter\nkey Enter\nkey F7\ndump keine\nkey Enter\nkey F2\ndump dateien\nkey Enter\n"
          "key Esc\nkey Enter\nkey F7\ndump historie\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n");
  EXPECT_NE(kastentext("keine.txt").find("Keine Historie-Dateien vorhanden"), std::string::npos) << kastentext("keine.txt");
  const std::string dateien = werkbank_test::datei("dateien.txt");
  EXPECT_NE(dateien.find("Dateiname"), std::string::npos) << dateien;
  EXPECT_NE(dateien.find("Kundenstamm"), std::string::npos) << dateien;
  const std::string historie = werkbank_test::datei("historie.txt");
  EXPECT_NE(historie.find("Dateien (Historie)"), std::string::npos) << historie;
  EXPECT_NE(historie.find("    KUNDEN"), std::string::npos) << historie;
}

}  // namespace

namespace {

/* The form's histories stand in the middle of the screen, each entry in
** its history's look; DEL asks before it takes the entry under the cursor
** out, and the list opens again without it. */
TEST_F(Progdial, DelTakesAnEntryOutOfAHistory) {
  struct Fall {
    const char* zum_feld; /* from field 1 of the first control's form */
    std::string& (*eintrag)(int);
    const char* titel;
    const char* zeile; /* the second entry as the list shows it */
  };
  const Fall faelle[] = {
      {"key Enter\n", datei_historie, "Dateien (Historie)", "|    ARTIKEL         |"},
      {"key F8\n", [](int i) -> std::string& { return zedit::editorprogramm().historie[i]; }, "Macros (Historie)",
       "| ARTIKEL          |"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    for (int i = 1; i <= 20; ++i) f.eintrag(i).clear();
    const char* const namen[] = {"KUNDEN", "ARTIKEL", "LIEFER"};
    for (int i = 1; i <= 3; ++i) f.eintrag(i) = namen[i - 1];
    dial(8, std::string("key Enter\nkey Enter\n") + f.zum_feld +
                "key F7\ndump liste\nkey Down\nkey Del\ndump frage\nkey Enter\ndump wieder\nkey Esc\nkey Esc\n"
                "key Esc\nkey Esc\nkey Esc\n");
    const std::string liste = werkbank_test::datei("liste.txt");
    EXPECT_NE(liste.find(f.zeile), std::string::npos) << liste;
    /* in the middle of the 80 columns */
    int spalte = 0, spalten = 0;
    const size_t t = liste.find("title \"" + std::string(f.titel) + "\"");
    ASSERT_NE(t, std::string::npos) << liste;
    ASSERT_EQ(std::sscanf(liste.c_str() + t, "title \"%*[^\"]\" row %*d column %d rows %*d columns %d", &spalte,
                          &spalten),
              2);
    EXPECT_LE(std::abs(2 * spalte + spalten - 80), 2) << liste;
    EXPECT_NE(kastentext("frage.txt").find("Eintrag 'ARTIKEL' aus Liste löschen ?"), std::string::npos)
        << kastentext("frage.txt");
    const std::string wieder = werkbank_test::datei("wieder.txt");
    EXPECT_NE(wieder.find(f.titel), std::string::npos) << wieder;
    EXPECT_EQ(wieder.find("ARTIKEL"), std::string::npos) << wieder;
    EXPECT_EQ(ohne_blanks(f.eintrag(1)), "KUNDEN");
    EXPECT_EQ(ohne_blanks(f.eintrag(2)), "LIEFER");
    EXPECT_EQ(ohne_blanks(f.eintrag(3)), "");
  }
}

}  // namespace

/* The import finds a script's dialogs where zolm-rc finds them: a dialog
** written with braces (which the import does not take apart) ends at its
** "}", so the dialog after it keeps its name in the list and its own
** controls, and an icon after a dialog is still known to the one after it. */
TEST(RcImportStatements, EachDialogKeepsItsOwnStatements) {
  RcImport r;
  r.melden = [](const std::string&) {};
  r.ohne_dateien = true;
  ASSERT_TRUE(rc_zeilen_nehmen(r, {"IDD_C DIALOG 1, 2, 3, 4", "{", "  PUSHBUTTON \"Y\", 2, 1, 1, 1, 1", "}",
                                   "IDI_APP ICON DISCARDABLE \"app.ico\"", "IDD_D DIALOG 5, 5, 60, 60",
                                   "CAPTION \"Zweiter\"", "BEGIN", "  ICON IDI_APP, -1, 1, 1, 20, 20",
                                   "  PUSHBUTTON \"Z\", 3, 1, 1, 1, 1", "END"}));
  ASSERT_TRUE(rc_dialoge_suchen(r, true, ""));
  ASSERT_EQ(r.dialoge.size(), 2u);
  EXPECT_EQ(r.dialoge[0].id, "IDD_C");
  EXPECT_EQ(r.dialoge[1].id, "IDD_D");
  ASSERT_TRUE(rc_dialoge_suchen(r, false, "IDD_D"));
  EXPECT_EQ(r.kopf, "5,5,60,60 CAPTION \"Zweiter\" ");
  std::vector<std::string> texte;
  for (const Rumpfanweisung& s : rc_anweisungen(r, r.rumpf)) texte.push_back(s.text);
  EXPECT_EQ(texte, (std::vector<std::string>{"ICON \"APP\",-1,1,1,20,20 ", "PUSHBUTTON \"Z\",3,1,1,1,1 "}));
}
