/*
** The parameter presets progparm, in this process on the headless display:
** the module runs under scripts on libraries of a folder of the test's own
** (zolm-load of the description layer's text fixtures) and is checked on
** its dumps, the parameter lines in memory and the parameter file.
*/
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "testsupport/deadline.h"
#include "testsupport/pictures.h"
#include "workbench/genparams/parmintern.h"
#include "workbench/genparams/progparm.h"
#include "workbench/genparams/programmparameter.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/hauptmodul.h"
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

/* progpar2 of this process: notes the choice it was called with. */
std::vector<int> g_progpar2_wahlen;
int progpar2_gerufen() {
  g_progpar2_wahlen.push_back(zshell::werkbank().menuewahl);
  return 1;
}
}  // namespace

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", progzol1_beendet);
  programm_eintragen("progpfad", progpfad);
  programm_eintragen("progparm", genparam::progparm);
  programm_eintragen("progpar2", progpar2_gerufen);
}
}  // namespace zshell

namespace {

using namespace zshell;

std::string lesen(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> zeilen(const std::string& pfad) {
  std::vector<std::string> v;
  const std::string t = lesen(pfad);
  size_t a = 0;
  for (size_t e; (e = t.find("\r\n", a)) != std::string::npos; a = e + 2) v.push_back(t.substr(a, e - a));
  return v;
}

using werkbank_test::kastentext;

int laden(const std::string& dir, const std::vector<std::string>& dateien) {
  std::vector<std::string> argv = {ZOLM_LOAD, "--dir", dir};
  argv.insert(argv.end(), dateien.begin(), dateien.end());
  win::SpawnOptions o;
  const int pid = win::spawn_process(argv, o);
  int code = -1;
  if (win::wait_process(pid, zolm_test::deadline_ms(60000), &code) != 1) return -1;
  return code;
}

std::string fixture(const char* name) { return std::string(DESCR_TESTDATA) + "/" + name; }

class Progparm : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { werkbank_test::einmal_starten("zolm_progparm_test"); }
  void SetUp() override {
    endmenue = 0;
    zolm::clear_queues();
    wx = wy = 0;
    hilf_frei = 0;
    static int nummer = 0;
    dir_ = werkbank_test::ordner() + "/p" + std::to_string(++nummer) + "/";
    fs::create_directories(dir_);
    for (int n : {1, 2, 3, 9, 10}) {
      if (datopen[n] == 1) (*__xiclose[n])(n);
      datopen[n] = 0;
    }
    macrotext_schliessen();
    ASSERT_EQ(laden(dir_, {fixture("zolmdlib.txt"), fixture("zolmmlib.txt"), fixture("zolmhelp.txt")}), 0);
    parameter_vorgaben();
    /* presets a case before may have left (no default of their own) */
    for (par::Zeile z : {par::feld_indexdatei, par::feld_variable, par::feld_zeichen, par::feld_schluessel,
                         par::feld_macro_vor, par::feld_macro_nach, par::feld_hilfetext})
      parameter(z).clear();
    zustand_lesen();
    parameter(par::arbeitsverzeichnis) = dir_;
    __ipath(1, 999, dir_.c_str(), hilf_frei);
    netzbetrieb_setzen();
    for (int n : {1, 2, 9, 10}) {
      __indop1(n);
      ASSERT_EQ(datopen[n], 1) << n;
    }
    ASSERT_EQ(macrotext_oeffnen(), 0);
    werkbank().startverzeichnis = dir_;
    g_progpar2_wahlen.clear();
  }
  void TearDown() override {
    while (wtiefe > 0) __wclose(1);
    zolm::clear_queues();
  }
  static void starten(int wahl, const std::string& skript) {
    werkbank().menuewahl = wahl;
    win::automation::script_start_text(skript);
    EXPECT_EQ(genparam::progparm(), 1);
  }
  std::string dir_;
};

/* n presses of Tab. */
std::string tabs(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "key Tab\n";
  return s;
}

/* Mask 1 shows its attributes; Esc on field 1 leaves it without writing the
** parameter file. */
TEST_F(Progparm, MaskFieldAttributesShowAndEscWritesNothing) {
  starten(82, "dump maske\nsnap attribute\nkey Esc\n");
  const std::string d = werkbank_test::datei("maske.txt");
  for (const char* t : {"Voreinstellung Maskenfeld-Attribute", "Anzeige", "Auto-Ende", "Feldart", "Dateiname",
                        "Feldname", "Zul.Zeichen", "Attribut", "Blinken", "Vorzeichen", "Macro vor", "Macro nach",
                        "Hilfe-Text", "F12 = &Speichern"})
    EXPECT_NE(d.find(t), std::string::npos) << t << "\n" << d;
  EXPECT_FALSE(fs::exists(dir_ + "zol4dat.dat"));
}

/* The heading of mask 1 carries today's date on its right; that of mask
** 2 has none. */
/* A colour table changed and abandoned in one call is not stored by a
** later call that never opened it: that call keeps the stored preset. */
TEST_F(Progparm, AnAbandonedColourTableIsNotStoredByALaterCall) {
  generierte_farben_setzen("1400030002001504150015061502");
  ASSERT_EQ(parameter_schreiben(), 0);
  starten(81, "key Alt+b\ntype 9\nkey Tab\nkey Esc\nkey Esc\ndump zurueck\nkey Esc\nkey Esc\n");
  EXPECT_EQ(werkbank_test::datei("zurueck.txt").find("MS-DOS-Farben im generierten Programm\""), std::string::npos)
      << "the colour mask is left";
  EXPECT_EQ(generierte_farben(), "1400030002001504150015061502") << "abandoned";
  starten(81, "key Tab\nkey Tab\ntype H\nkey F12\n");
  EXPECT_EQ(parameter(par::gen_escape), "H") << "the second call saved";
  EXPECT_EQ(generierte_farben(), "1400030002001504150015061502");
  const std::vector<std::string> z = zeilen(dir_ + "zol4dat.dat");
  ASSERT_EQ(z.size(), 207u);
  EXPECT_EQ(z[par::gen_farben - 1] + z[par::gen_farben] + z[par::gen_farben + 1], "1400030002001504150015061502");
}

TEST_F(Progparm, DateBesideTheHeadingOfMask1Only) {
  const std::string heute(date2->p, 10); /* dd.mm.yyyy, the date order of the tests */
  auto kopfzeile = [](const std::string& dump, const char* titel) {
    const size_t t = dump.find(titel);
    if (t == std::string::npos) return std::string();
    const size_t a = dump.rfind('\n', t) + 1;
    return dump.substr(a, dump.find('\n', t) - a);
  };
  starten(82, "dump eins\nkey Esc\n");
  const std::string eins = kopfzeile(werkbank_test::datei("eins.txt"), "Voreinstellung Maskenfeld-Attribute  ");
  EXPECT_NE(eins.find(heute), std::string::npos) << eins;
  EXPECT_GT(eins.find(heute), eins.find("Attribute")) << eins;
  starten(81, "dump zwei\nkey Esc\n");
  const std::string zwei = kopfzeile(werkbank_test::datei("zwei.txt"), "Voreinstellung Generierungs-Parameter  ");
  ASSERT_FALSE(zwei.empty());
  EXPECT_EQ(zwei.find(heute), std::string::npos) << zwei;
}

/* Each check of mask 1 gives its message in the error box and keeps the
** cursor in its field: the text typed after the box lands in that field. */
TEST_F(Progparm, EachPresetCheckKeepsTheCursor) {
  struct Fall {
    const char* art;
    const char* datei;
    const char* name;
    const char* zeichen;
    const char* schluessel;
    const char* macro;
    int tabs;            /* Tabs until the failing field is left (skipped fields take none) */
    const char* meldung; /* in the error box */
    const char* danach;  /* typed into the field after the box */
    par::Zeile zeile;    /* where it lands */
  } const kFaelle[] = {
      {"H", "", "", "", "", "", 5, "Feldname muß angegeben werden", "A$", par::feld_variable},
      {"H", "", "KUNDE", "", "", "", 5, "Alphanumerischer Feldname muß mit $ enden", "A$", par::feld_variable},
      {"H", "", "K.NDE$", "", "", "", 5, "Unzulässiges Zeichen in Feldname", "A$", par::feld_variable},
      {"H", "", "KUNDE(1A)", "", "", "", 5, "Als Index sind nur Ziffern erlaubt", "A$", par::feld_variable},
      {"D", "GIBTSNIX", "", "", "", "", 5, "Dateibeschreibung GIBTSNIX nicht vorhanden", "KUNDEN", par::feld_indexdatei},
      {"D", "KUNDEN", "NIXDA$", "", "", "", 6, "Dateifeld existiert nicht", "NAME$", par::feld_variable},
      {"R", "KUNDEN", "NAME$", "", "", "", 9, "Zulässiges Zeichen muß angegeben werden bei Radio-Button.", "X",
       par::feld_zeichen},
      {"R", "KUNDEN", "NAME$", "XY", "", "", 9, "Nur 1 zulässiges Zeichen darf angegeben werden bei Radio-Button.",
       "X", par::feld_zeichen},
      {"D", "KUNDEN", "NAME$", "", "9", "", 10, "Datei-Schlüssel existiert nicht", "1", par::feld_schluessel},
      {"M", "", "", "", "", "ABCDE-F", 12, "Unzulässiges Zeichen in Macroname", "ABC", par::feld_macro_vor},
  };
  for (const Fall& f : kFaelle) {
    SetUp();
    parameter(par::feld_art) = f.art;
    parameter(par::feld_indexdatei) = f.datei;
    parameter(par::feld_variable) = f.name;
    parameter(par::feld_zeichen) = f.zeichen;
    parameter(par::feld_schluessel) = f.schluessel;
    parameter(par::feld_macro_vor) = f.macro;
    starten(82, tabs(f.tabs) + "dump kasten\nkey Enter\ntype " + f.danach + "\nkey Esc\nkey Esc\n");
    EXPECT_NE(kastentext("kasten.txt").find(f.meldung), std::string::npos)
        << f.meldung << "\n" << kastentext("kasten.txt");
    EXPECT_NE(parameter(f.zeile).find(f.danach), std::string::npos) << f.meldung << ": " << parameter(f.zeile);
    TearDown();
  }
}

/* F12 saves mask 1: exactly the changed preset's line differs from the file
** before. */
TEST_F(Progparm, SaveRewritesOnlyTheChangedLines) {
  parameter(par::feld_aenderbar) = "J";
  ASSERT_EQ(parameter_schreiben(), 0);
  const std::vector<std::string> vorher = zeilen(dir_ + "zol4dat.dat");
  starten(82, "type N\nkey F12\n");
  const std::vector<std::string> nachher = zeilen(dir_ + "zol4dat.dat");
  ASSERT_EQ(nachher.size(), 207u);
  for (int i = 1; i <= 207; ++i) {
    if (i == par::feld_aenderbar)
      EXPECT_EQ(nachher[i - 1], "N");
    else
      EXPECT_EQ(nachher[i - 1], vorher[i - 1]) << "line " << i;
  }
}

/* Mask 2: the combo boxes show the presets (a stored background none of
** N, R, I, F shows RAND and is saved as "R"); a save writes the generation
** presets and keeps the stored colour preset when the colour table was not
** opened. */
TEST_F(Progparm, GenerationPresetsSaveAndKeepTheColourPreset) {
  parameter(par::gen_hintergrund) = "X";
  parameter(par::gen_datumsformat) = "2";
  generierte_farben_setzen("0102030405060708091011121314");
  ASSERT_EQ(parameter_schreiben(), 0);
  const std::vector<std::string> vorher = zeilen(dir_ + "zol4dat.dat");
  starten(81, "dump maske\nkey Tab\nkey Tab\ntype H\nkey F12\n");
  const std::string d = werkbank_test::datei("maske.txt");
  for (const char* t : {"Voreinstellung Generierungs-Parameter", "RAND", "MMTTJJJJ", "Open-Modus",
                        "MS-DOS-Far&ben im generierten Programm >>"})
    EXPECT_NE(d.find(t), std::string::npos) << t << "\n" << d;
  const std::vector<std::string> nachher = zeilen(dir_ + "zol4dat.dat");
  ASSERT_EQ(nachher.size(), 207u);
  for (int i = 1; i <= 207; ++i) {
    if (i == par::gen_escape)
      EXPECT_EQ(nachher[i - 1], "H");
    else if (i == par::gen_hintergrund)
      EXPECT_EQ(nachher[i - 1], "R");
    else
      EXPECT_EQ(nachher[i - 1], vorher[i - 1]) << "line " << i;
  }
  EXPECT_EQ(generierte_farben(), "0102030405060708091011121314");
}

/* The choices of the key tables, styles, backup and recorder go to
** progpar2 with the choice they came with. */
TEST_F(Progparm, OtherChoicesGoToProgpar2) {
  for (int wahl : {84, 85, 86, 88, 89, 90, 91, 187}) {
    starten(wahl, "");
    ASSERT_FALSE(g_progpar2_wahlen.empty()) << wahl;
    EXPECT_EQ(g_progpar2_wahlen.back(), wahl);
  }
}

/* "Sonstige Parameter": each check gives its message and keeps the cursor
** in its field (the value typed after the message lands there). A refusal
** that is an error shows in the box titled "Fehler"; the resource
** compiler's hint is a message window without a title. */
TEST_F(Progparm, OtherParameterChecksKeepTheCursor) {
  struct Fall {
    int tabs;            /* Tabs to the field (from field 1) */
    const char* falsch;  /* typed into it */
    const char* meldung; /* the message */
    const char* danach;  /* typed after the message */
    par::Zeile zeile;
    const char* gespeichert; /* the line after the save */
    const char* titel;       /* the title of the box with the message */
  } const kFaelle[] = {
      {3, "40", "Mindestlänge ist 48", "60", par::drucklaenge, "60", "Fehler"},
      {4, "43", "Mindest-Druckzeilen müssen <= Formular-Länge - 6 sein", "42", par::drucklaenge_macros, "42",
       "Fehler"},
      {5, "8", "Mindestanzahl ist 10.", "25", par::editor_zeilen, "25", "Fehler"},
      {6, "XYZ", "Nur RC (Microsoft) und WRC (Watcom) zulässig", "wrc", par::ressourcen_compiler, "WRC", ""},
      /* the cursor comes back on the fault's position: the missing digit completes the group */
      {9, "02709103", "Die Drucker-Steuerzeichen müssen 3-stellig", "3", par::druck_steuerzeichen,
       "027091033", "Fehler"},
  };
  for (const Fall& f : kFaelle) {
    SetUp();
    parameter_zahl_setzen(par::drucklaenge, 48);
    parameter_zahl_setzen(par::drucklaenge_macros, 40);
    parameter(par::ressourcen_compiler) = "RC";
    std::string skript = "key Tab\n";
    for (int i = 1; i < f.tabs; ++i) skript += "key Tab\n";
    /* a check box takes Tab like a field; the value replaces the field */
    skript += std::string("type ") + f.falsch + "\nkey Tab\ndump kasten\nkey Enter\ntype " +
              f.danach + "\nkey Tab\nkey F12\n";
    starten(83, skript);
    EXPECT_NE(kastentext("kasten.txt").find(f.meldung), std::string::npos)
        << f.meldung << "\n" << werkbank_test::datei("kasten.txt");
    const std::string dump = werkbank_test::datei("kasten.txt");
    const std::string ebene = "level 1 current title \"";
    const size_t t = dump.find(ebene);
    ASSERT_NE(t, std::string::npos) << f.meldung;
    EXPECT_EQ(dump.substr(t + ebene.size(), dump.find('"', t + ebene.size()) - t - ebene.size()), f.titel)
        << f.meldung;
    EXPECT_EQ(zeilen(dir_ + "zol4dat.dat").at(f.zeile - 1), f.gespeichert) << f.meldung;
    TearDown();
  }
}

/* The control characters: groups of three digits pass, the first fault's
** position is remembered. */
TEST_F(Progparm, ControlCharacterGroups) {
  struct Fall {
    const char* text;
    int position;
  } const kFaelle[] = {{"", 0}, {"027091033", 0}, {"02709103", 9}, {"02A", 3}, {"1", 2}, {"12X456", 3}};
  for (const Fall& f : kFaelle) EXPECT_EQ(genparam::steuerzeichen_fehler(f.text), f.position) << f.text;
}

/* The folder step: a second folder's libraries and state file are taken
** and "zol4dat.dat" is written; a folder that fails its check changes
** nothing and writes nothing. */
TEST_F(Progparm, DataFolderSwitchesAndABadFolderChangesNothing) {
  const std::string zweiter = werkbank_test::ordner() + "/zweiter_" + std::to_string(::getpid()) + "/";
  fs::remove_all(zweiter); /* a run of this test before (a repeat) left its library */
  fs::create_directories(zweiter);
  ASSERT_EQ(laden(zweiter, {fixture("zolmdlib.txt"), fixture("zolmmlib.txt")}), 0);
  {
    std::ofstream z(zweiter + "zol4dat2.dat", std::ios::binary);
    z << "ZWEIT   \r\n";
  }
  const std::string alt = dir_;
  starten(83, "type " + zweiter + "\nkey Tab\nkey F12\n");
  EXPECT_EQ(parameter(par::arbeitsverzeichnis), zweiter);
  EXPECT_EQ(ohne_blanks_hinten(zustand(zst::programm)), "ZWEIT") << "its zol4dat2.dat read";
  EXPECT_EQ(datopen[1], 1);
  EXPECT_EQ(datopen[2], 1);
  ASSERT_TRUE(fs::exists(werkbank().startverzeichnis + "zol4dat.dat"));
  EXPECT_EQ(zeilen(werkbank().startverzeichnis + "zol4dat.dat").at(par::arbeitsverzeichnis - 1), zweiter);

  /* a file where the folder should be: refused, everything as it was */
  fs::remove(werkbank().startverzeichnis + "zol4dat.dat");
  const std::string datei = werkbank_test::ordner() + "/keinordner";
  { std::ofstream(datei) << "x"; }
  starten(83, "type " + datei + "\nkey Tab\ndump kasten\nkey Enter\nkey Esc\n");
  EXPECT_NE(kastentext("kasten.txt").find("Es existiert bereits eine Datei mit diesem Namen"), std::string::npos)
      << werkbank_test::datei("kasten.txt");
  EXPECT_EQ(parameter(par::arbeitsverzeichnis), zweiter);
  EXPECT_FALSE(fs::exists(werkbank().startverzeichnis + "zol4dat.dat")) << "nothing written";
  (void)alt;
}

/* One colour table in each of its three stores: read back it gives the
** same seven pairs, and each store puts its groups in its own order. */
TEST_F(Progparm, ColourTableStoresKeepTheirGroupOrders) {
  genparam::Farbpaare f;
  for (int p = 1; p <= 7; ++p) {
    f.vg[p] = 8 + p; /* NORMAL 9, INTENSIVE 10 ... HEADER 15 */
    f.hg[p] = p - 1;
  }
  f.vg[1] = 15;
  f.hg[1] = 1;
  struct Fall {
    genparam::Farbspeicher speicher;
    const char* ziffern;
  } const kFaelle[] = {
      /* NORMAL INVERSE INTENSIVE DARK HEADER MESSAGE STANDARD */
      {genparam::Farbspeicher::programm, "1501110210011203150614051304"},
      /* STANDARD NORMAL INVERSE INTENSIVE DARK HEADER MESSAGE */
      {genparam::Farbspeicher::voreinstellung, "1304150111021001120315061405"},
      /* pair order */
      {genparam::Farbspeicher::werkbank, "1501100111021203130414051506"},
  };
  for (const Fall& c : kFaelle) {
    EXPECT_EQ(genparam::farben_text(f, c.speicher), c.ziffern);
    const genparam::Farbpaare g = genparam::farben_lesen(c.ziffern, c.speicher);
    for (int p = 1; p <= 7; ++p) {
      EXPECT_EQ(g.vg[p], f.vg[p]) << p;
      EXPECT_EQ(g.hg[p], f.hg[p]) << p;
    }
  }
  /* a program without a table of its own gets the preset in its own order */
  generierte_farben_setzen(genparam::farben_text(f, genparam::Farbspeicher::voreinstellung));
  EXPECT_EQ(genparam::voreinstellungen().farben, genparam::farben_text(f, genparam::Farbspeicher::programm));
}

/* The colour keys step through all 128 combinations with carry. */
TEST_F(Progparm, ColourKeysCarry) {
  struct Fall {
    void (*taste)(double&, double&);
    double vg, hg, vg_nach, hg_nach;
  } const kFaelle[] = {
      {genparam::vordergrund_plus, 15, 7, 0, 0},  {genparam::hintergrund_minus, 0, 0, 15, 7},
      {genparam::vordergrund_minus, 0, 3, 15, 2}, {genparam::hintergrund_plus, 4, 7, 5, 0},
      {genparam::vordergrund_plus, 3, 3, 4, 3},
  };
  for (const Fall& c : kFaelle) {
    double vg = c.vg, hg = c.hg;
    c.taste(vg, hg);
    EXPECT_EQ(vg, c.vg_nach);
    EXPECT_EQ(hg, c.hg_nach);
  }
}

/* The preset colour table: 16 for a foreground gives the message and 15
** with the cursor kept; F12 stores the preset (lines 28-30) in its order
** and returns to "Voreinstellung Generierungs-Parameter". */
TEST_F(Progparm, PresetColourTableChecksAndSaves) {
  generierte_farben_setzen("1400030002001504150015061502");
  starten(81, "key Alt+b\nsnap farben\ndump farben\ntype 16\nkey Tab\ndump maximal\nkey Enter\ntype 9\nkey Tab\n"
              "type 1\nkey F12\ndump zurueck\nkey Esc\nkey Esc\n");
  const std::string d = werkbank_test::datei("farben.txt");
  for (const char* t : {"MS-DOS-Farben im generierten Programm", "VG  HG", "NORMAL", "INTENSIVE", "HEADER",
                        "Standard&farben", "ESC = &Abbrechen"})
    EXPECT_NE(d.find(t), std::string::npos) << t << "\n" << d;
  EXPECT_NE(kastentext("maximal.txt").find("Maximalwert für Vordergrundfarbe ist 15"), std::string::npos)
      << werkbank_test::datei("maximal.txt");
  EXPECT_NE(werkbank_test::datei("zurueck.txt").find("Voreinstellung Generierungs-Parameter"), std::string::npos);
  /* NORMAL became 9/1: the preset's second group */
  EXPECT_EQ(generierte_farben(), "1400090102001504150015061502");
  const std::vector<std::string> z = zeilen(dir_ + "zol4dat.dat");
  ASSERT_EQ(z.size(), 207u);
  EXPECT_EQ(z[par::gen_farben - 1] + z[par::gen_farben] + z[par::gen_farben + 1], "1400090102001504150015061502");
}

/* The matrix of the colour table on the screen: cell (f, b) at mask row
** 3 + b, column 40 + f shows an "X" in foreground f on background b of
** the preview palette; the print look is as before afterwards. */
TEST_F(Progparm, ColourMatrixShowsEveryCombination) {
  const int schrift = zo_print_font, stil = zo_print_style;
  starten(87, "dump matrix\nsnap matrix\nkey Esc\n");
  EXPECT_EQ(zo_print_font, schrift);
  EXPECT_EQ(zo_print_style, stil);
  /* the client area of the colour window and its cells, from the dump */
  const std::string d = werkbank_test::datei("matrix.txt");
  const size_t w = d.find("window 2 \"Farben ZOLM-GENERATOR-C\"");
  ASSERT_NE(w, std::string::npos) << d;
  int x = 0, y = 0, breite = 0, hoehe = 0, cb = 0, ch = 0;
  ASSERT_EQ(std::sscanf(d.c_str() + d.find(" x ", w), " x %d y %d w %d h %d client %dx%d", &x, &y, &breite, &hoehe,
                        &cb, &ch),
            6);
  const int rand = (breite - cb) / 2, x0 = x + rand, y0 = y + hoehe - rand - ch, zb = cb / 78, zh = ch / 12;
  const char* schnapp = std::getenv("ZOLM_SNAPSHOTS");
  const zolm_test::Png bild =
      zolm_test::read_png((schnapp && *schnapp ? std::string(schnapp) : werkbank_test::ordner()) + "/matrix.png");
  ASSERT_GT(bild.w, 0);
  static const uint32_t kFarbe[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                      0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                      0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  /* the cell of NORMAL's pair is marked in other colours */
  const genparam::Farbpaare& paare = genparam::parm().farben;
  const int mf = static_cast<int>(paare.vg[1]), mb = static_cast<int>(paare.hg[1]);
  for (int b = 0; b <= 7; ++b) {
    for (int f = 0; f <= 15; ++f) {
      if (f == mf && b == mb) continue;
      const int cx = x0 + (39 + f) * zb, cy = y0 + (2 + b) * zh;
      int hinten = 0, vorn = 0;
      for (int py = cy; py < cy + zh; ++py) {
        for (int px = cx; px < cx + zb; ++px) {
          hinten += bild.at(px, py) == kFarbe[b];
          vorn += bild.at(px, py) == kFarbe[f];
        }
      }
      EXPECT_GT(hinten, zb * zh / 3) << "background of " << f << "/" << b;
      if (f != b) {
        EXPECT_GT(vorn, 0) << "the X of " << f << "/" << b;
      }
    }
  }
}

/* "Farben ZOLM-GENERATOR-C" (choice 87) edits the workbench's own colour
** pairs: the save changes line 121 only, the preset lines keep theirs. */
TEST_F(Progparm, WorkbenchColourTableChangesLine121Only) {
  __wfarb(1);
  const int vg = __e_col(1), hg = __e_col(2);
  ASSERT_EQ(parameter_schreiben(), 0);
  const std::vector<std::string> vorher = zeilen(dir_ + "zol4dat.dat");
  starten(87, "dump farben\ntype 9\nkey F12\n");
  EXPECT_NE(werkbank_test::datei("farben.txt").find("Farben ZOLM-GENERATOR-C"), std::string::npos);
  const std::vector<std::string> nachher = zeilen(dir_ + "zol4dat.dat");
  ASSERT_EQ(nachher.size(), 207u);
  for (int i = 1; i <= 207; ++i) {
    if (i == par::werkbank_farben)
      EXPECT_EQ(nachher[i - 1].substr(0, 2), "09") << "NORMAL's foreground";
    else
      EXPECT_EQ(nachher[i - 1], vorher[i - 1]) << "line " << i;
  }
  __setco2(1, vg, hg);
}

/* F7 in mask 1 shows the file history on "Dateiname" and the macro
** history on "Macro vor"; the entry chosen goes into the field (a macro
** becomes the current macro too), Del takes an entry out after the
** question, and an empty history says so and keeps the cursor in the field
** (the name typed after the box lands there). */
TEST_F(Progparm, HistoriesOfFilesAndMacros) {
  struct Fall {
    const char* art;
    int tabs;                    /* to the field */
    std::vector<std::string> historie;
    bool macros;                 /* the macro history, else the file history */
    const char* tasten;          /* in the list */
    const char* titel;           /* of the list, or the error box's text */
    par::Zeile zeile;
    const char* wert;            /* the field afterwards */
    const char* erstes;          /* history entry 1 afterwards */
  } const kFaelle[] = {
      {"D", 4, {"KUNDEN", "ARTIKEL"}, false, "key Down\nkey Enter\n", "Dateien (Historie)", par::feld_indexdatei,
       "ARTIKEL", "KUNDEN"},
      {"D", 4, {"KUNDEN", "ARTIKEL"}, false, "key Del\nkey J\nkey Enter\n", "Dateien (Historie)",
       par::feld_indexdatei, "ARTIKEL", "ARTIKEL"},
      {"D", 4, {}, false, "key Enter\ntype KUNDEN\nkey Tab\n", "Keine Historie-Dateien vorhanden",
       par::feld_indexdatei, "KUNDEN", ""},
      {"M", 11, {"KUNDE.EINS", "KUNDE.ZWEI"}, true, "key Down\nkey Enter\n", "Macros (Historie)",
       par::feld_macro_vor, "KUNDE.ZWEI", "KUNDE.EINS"},
      {"M", 11, {}, true, "key Enter\ntype ABC\nkey Tab\n", "Keine Historie-Macros vorhanden", par::feld_macro_vor,
       "ABC", ""},
  };
  for (const Fall& f : kFaelle) {
    SetUp();
    std::string* macros = zedit::editorprogramm().historie;
    for (int i = 1; i <= kProgrammHistorie; ++i) datei_historie(i).clear();
    for (int i = 1; i <= zedit::kMacroHistorie; ++i) macros[i].clear();
    for (size_t i = 0; i < f.historie.size(); ++i)
      (f.macros ? macros[i + 1] : datei_historie(static_cast<int>(i) + 1)) = f.historie[i];
    zustand(zst::macro).clear();
    parameter(par::feld_art) = f.art;
    starten(82, tabs(f.tabs) + "key F7\ndump liste\n" + f.tasten + "key Esc\nkey Esc\n");
    EXPECT_NE(werkbank_test::datei("liste.txt").find(f.titel), std::string::npos)
        << f.titel << "\n" << werkbank_test::datei("liste.txt");
    EXPECT_EQ(parameter(f.zeile), f.wert) << f.titel;
    EXPECT_EQ(f.macros ? macros[1] : datei_historie(1), f.erstes) << f.titel;
    if (f.macros && !f.historie.empty()) {
      EXPECT_EQ(ohne_blanks(zustand(zst::macro)), f.wert) << "the current macro";
    }
    TearDown();
  }
}

/* F7 on the data folder of "Sonstige Parameter" shows the folder history;
** the folder chosen is taken at once (its libraries opened, "zol4dat.dat"
** written); an empty history says so and changes nothing. */
TEST_F(Progparm, FolderHistoryChoosesTheDataFolder) {
  const std::string zweiter = werkbank_test::ordner() + "/historie_" + std::to_string(::getpid()) + "/";
  fs::remove_all(zweiter); /* a run of this test before (a repeat) left its library */
  fs::create_directories(zweiter);
  ASSERT_EQ(laden(zweiter, {fixture("zolmdlib.txt"), fixture("zolmmlib.txt")}), 0);
  for (std::string& h : werkbank().verzeichnis_historie) h.clear();
  starten(83, "key F7\ndump leer\nkey Enter\nkey Esc\n");
  EXPECT_NE(kastentext("leer.txt").find("Keine Historie-Verzeichnisse vorhanden"), std::string::npos)
      << werkbank_test::datei("leer.txt");
  EXPECT_EQ(parameter(par::arbeitsverzeichnis), dir_);
  EXPECT_FALSE(fs::exists(werkbank().startverzeichnis + "zol4dat.dat"));

  werkbank().verzeichnis_historie[1] = dir_;
  werkbank().verzeichnis_historie[2] = zweiter;
  starten(83, "key F7\ndump liste\nkey Down\nkey Enter\nkey Esc\nkey Esc\n");
  const std::string liste = werkbank_test::datei("liste.txt");
  EXPECT_NE(liste.find("Verzeichnisse (Historie)"), std::string::npos) << liste;
  EXPECT_EQ(parameter(par::arbeitsverzeichnis), zweiter);
  EXPECT_EQ(datopen[1], 1);
  EXPECT_EQ(datopen[2], 1);
  ASSERT_TRUE(fs::exists(werkbank().startverzeichnis + "zol4dat.dat"));
  EXPECT_EQ(zeilen(werkbank().startverzeichnis + "zol4dat.dat").at(par::arbeitsverzeichnis - 1), zweiter);
}

/* A data folder must be an absolute path: a relative one gets the check's
** message, on leaving the field and on saving, and nothing is switched or
** written. */
TEST_F(Progparm, RelativeDataFolderIsRefused) {
  for (const char* tasten : {"key Tab\n", "key F12\n"}) {
    SetUp();
    starten(83, std::string("type unter/ordner\n") + tasten + "dump kasten\nkey Enter\nkey Esc\n");
    EXPECT_NE(kastentext("kasten.txt").find("Pfad muß mit / beginnen (vollständiger Pfad)"), std::string::npos)
        << tasten << werkbank_test::datei("kasten.txt");
    EXPECT_EQ(parameter(par::arbeitsverzeichnis), dir_) << tasten;
    EXPECT_FALSE(fs::exists(werkbank().startverzeichnis + "zol4dat.dat")) << tasten;
    EXPECT_FALSE(fs::exists("unter")) << tasten;
    TearDown();
  }
}

}  // namespace
