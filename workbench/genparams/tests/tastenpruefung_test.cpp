/*
** The check of key-table entries: one table of cases per rule, each with
** its table, the entries before, the input, and the expected message and
** cursor column ("" for an accepted entry). The save of a table, in this
** process on the headless display: the parameter file written, and on a
** failed write the table in force left as it was.
*/
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "workbench/genparams/progpar2.h"
#include "workbench/genparams/tastenpruefung.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace {
int progzol1_beendet() {
  endmenue = 1;
  return 1;
}
}  // namespace

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", progzol1_beendet);
  programm_eintragen("progpar2", genparam::progpar2);
}
}  // namespace zshell

namespace {

using genparam::taste_pruefen;
using zshell::Tastentabelle;

constexpr Tastentabelle E = Tastentabelle::editor;
constexpr Tastentabelle M = Tastentabelle::maskeneditor;
constexpr Tastentabelle G = Tastentabelle::programm;

struct Fall {
  Tastentabelle tabelle;
  std::vector<std::string> vorher;
  std::string eingabe;
  std::string meldung; /* "" accepted */
  int spalte;
};

void pruefen(const std::vector<Fall>& faelle) {
  for (const Fall& f : faelle) {
    std::vector<std::string> arbeit{""};
    arbeit.insert(arbeit.end(), f.vorher.begin(), f.vorher.end());
    arbeit.push_back(f.eingabe);
    const auto b = taste_pruefen(f.tabelle, arbeit, static_cast<int>(arbeit.size()) - 1);
    SCOPED_TRACE("input \"" + f.eingabe + "\"");
    EXPECT_EQ(b.meldung, f.meldung);
    EXPECT_EQ(b.angenommen, f.meldung.empty());
    if (!f.meldung.empty()) {
      EXPECT_EQ(b.spalte, f.spalte);
    }
  }
}

TEST(Tastenpruefung, Grammar) {
  const std::string u = OEM("unzulässige Eingabe");
  const std::string s = OEM("Unzulässiges Control-Steuerzeichen. Zulässig sind: ^A bis ^Z , ^+ und ^-");
  pruefen({
      {E, {}, "^R^D F8F5", "", 0},
      {E, {}, "  ^A F1", "", 0},
      {E, {}, "^+ F3", "", 0},
      {G, {}, "^Q END", "", 0},
      {E, {}, "F8SF3", "", 0},
      {E, {}, "^AF1", u, 3},
      {E, {}, "^1", s, 2},
      {E, {}, "^R^1", s, 4},
      {E, {}, "^A X1", u, 4},
      {E, {}, "END F1", u, 4},
      {E, {}, "ENDX", u, 4},
      {E, {}, "DELF1", u, 4},
      {E, {}, "INS F1", u, 4},
      {E, {}, "F8 F5", u, 3},
      {E, {}, "F8X", u, 3},
      {G, {}, "F123", u, 4},
      {E, {}, "F0", "Ziffer 1...9 wurde erwartet", 2},
      {E, {}, "SFX", "Ziffer 1...9 wurde erwartet", 3},
      {E, {}, "F8F0", "Ziffer 1...9 wurde erwartet", 4},
      {E, {}, "F25", OEM("Nur F1 bis F24 zulässig"), 1},
      {E, {}, "^A SF13", OEM("Nur SF1 bis SF12 zulässig"), 4},
      {E, {}, "F8F25", OEM("Nur F1 bis F24 zulässig"), 3},
  });
}

TEST(Tastenpruefung, ReservedKeysPerTable) {
  const std::string e = OEM("CTRL/E ist reserviert für Eingabe-Ende");
  const std::string x = OEM("CTRL/X ist reserviert für Clipboard");
  const std::string f12 = OEM("F12 ist reserviert für Eingabe-Ende");
  const std::string sf9 = OEM("SF9 (=SHIFT/F9, =F21) ist reserviert für Syntax-Automatik");
  const std::string sf10 = OEM("SF10 (=SHIFT/F10, =F22) ist reserviert für Referenz-Handbuch");
  const std::string sf11 = OEM("SF11 (=SHIFT/F11, =F23) ist reserviert für interne Verarbeitung");
  const std::string sf12 = OEM("SF12 (=SHIFT/F12, =F24) ist reserviert für interne Verarbeitung");
  pruefen({
      {E, {}, "^E F12", "", 0},      {M, {}, "^E", e, 2},           {G, {}, "^E F12", "", 0},
      {E, {}, "^X", x, 2},           {M, {}, "^V", OEM("CTRL/V ist reserviert für Clipboard"), 2},
      {M, {}, "^C", OEM("CTRL/C ist reserviert für Clipboard"), 2}, {G, {}, "^X", "", 0},
      {E, {}, "F12", "", 0},         {M, {}, "^A F12", f12, 4},     {G, {}, "F12", "", 0},
      {E, {}, "SF9", sf9, 1},        {E, {}, "F21", sf9, 1},        {M, {}, "SF9", "", 0},
      {E, {}, "SF10", sf10, 1},      {E, {}, "F22", sf10, 1},       {M, {}, "SF10", sf10, 1},
      {M, {}, "F22", sf10, 1},       {G, {}, "SF10", "", 0},        {G, {}, "F22", "", 0},
      {E, {}, "F23", sf11, 1},       {M, {}, "SF11", sf11, 1},      {E, {}, "SF12", sf12, 1},
      {M, {}, "F24", sf12, 1},       {G, {}, "SF12", "", 0},
      /* reserved keys bind the first key only; the second is checked for its range */
      {E, {}, "F8SF9", "", 0},       {M, {}, "F8F12", "", 0},
      /* Shift+F7 is the editor's formatter, yet a table key like any other */
      {E, {}, "^U SF7", "", 0},
  });
}

TEST(Tastenpruefung, PrefixFreeAgainstEarlierEntries) {
  const std::string c = "Control-Steuerzeichen kommt bereits vorher vor";
  pruefen({
      {E, {"^R^D F8F5"}, "^R", c, 2},
      {E, {"^R^D F8F5"}, "^R^D", c, 1},
      {E, {"^R"}, "^R^D F8F5", "1.Control-Steuerzeichen kommt vorher bereits allein vor", 2},
      {E, {"^R^D F8F5"}, "^R^L F8F6", "", 0},
      {E, {"^R^D F8F5"}, "F8", "Funktionstaste F8 kommt bereits vorher vor", 1},
      {E, {"^G F9"}, "^R^G F8F9", "", 0},
      {E, {"^R^G F8F9"}, "F9", "", 0},
      {E, {"SF1"}, "F13", "Funktionstaste F13 (=SF1) kommt bereits vorher vor", 1},
      {E, {"F13"}, "^A SF1", "Funktionstaste SF1 (=F13) kommt bereits vorher vor", 4},
      {E, {"F12"}, "F1", "", 0},
      {E, {"F1"}, "F12", "", 0},
      {E, {"^K DEL"}, "^J DEL", "Funktionstaste DEL kommt bereits vorher vor", 4},
      {E, {"^R^D F8F5"}, "F8F5", "Funktionstaste F8 kommt bereits vorher vor", 3},
      {E, {"F8F5"}, "F8F6", "", 0},
      {E, {"^A F8"}, "F8F5", "1.Funktionstaste F8 kommt vorher bereits allein vor", 1},
      {E, {"SF3"}, "F15F5", "1.Funktionstaste F15 (=SF3) kommt vorher bereits allein vor", 1},
      {E, {"F8F12"}, "F8F1", "", 0},
  });
}

TEST(Tastenpruefung, BlankEntryBeepsAndLeadingBlanksGo) {
  std::vector<std::string> a{"", "   "};
  auto b = taste_pruefen(Tastentabelle::editor, a, 1);
  EXPECT_TRUE(b.leer);
  EXPECT_FALSE(b.angenommen);
  EXPECT_TRUE(b.meldung.empty());
  a = {"", "   ^A X"};
  b = taste_pruefen(Tastentabelle::editor, a, 1);
  EXPECT_EQ(a[1], "^A X");
  EXPECT_EQ(b.spalte, 4);
}

TEST(Tastenpruefung, TheMaskEditorsEndOfInputIsFixed) {
  std::vector<std::string> a{"", "^A F1", "^B INS", "^D F5", "F11"};
  const auto b = taste_pruefen(M, a, 4);
  EXPECT_TRUE(b.angenommen);
  EXPECT_EQ(a[4], zshell::taste_standard(M, 4));
}

TEST(Tastenpruefung, StandardTablesPassInOrder) {
  for (Tastentabelle t : {E, M, G}) {
    std::vector<std::string> a{""};
    for (int i = 1; i <= zshell::tasten_anzahl(t); ++i) a.push_back(zshell::taste_standard(t, i));
    for (int i = 1; i <= zshell::tasten_anzahl(t); ++i) {
      const auto b = taste_pruefen(t, a, i);
      EXPECT_TRUE(b.angenommen) << static_cast<int>(t) << " entry " << i << ": " << b.meldung;
    }
  }
}

/* The lines of a file without their CR LF. */
std::vector<std::string> zeilen(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::vector<std::string> z;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    z.push_back(l);
  }
  return z;
}

TEST(Tastenspeichern, WritesTheTableAndKeepsMemoryAndFileInStep) {
  werkbank_test::einmal_starten("zolm_tasten_test");
  zshell::Werkbank& w = zshell::werkbank();
  w.startverzeichnis = werkbank_test::ordner() + "/";
  zshell::parameter_vorgaben();
  for (Tastentabelle t : {E, M, G}) {
    for (int i = 1; i <= zshell::tasten_anzahl(t); ++i) zshell::taste(t, i) = zshell::taste_standard(t, i);
  }
  const std::string datei = zshell::parameter_datei();
  zshell::tasten_vorgaben(E);
  w.tasten_arbeit[17] = "^U SF9";
  w.tasten_arbeit[19] = "SF8";
  ASSERT_EQ(genparam::tasten_speichern(E), 0);
  std::vector<std::string> z = zeilen(datei);
  ASSERT_EQ(z.size(), 207u);
  EXPECT_EQ(z[45], "^A F1     ");
  EXPECT_EQ(z[61], "^U SF9    ");
  EXPECT_EQ(z[63], "SF8       ");
  EXPECT_EQ(z[71], "^R^T F8SF3");
  EXPECT_EQ(zshell::taste(E, 17), "^U SF9    ");

  /* a write that fails: the file and the table in force stay as they were */
  zshell::tasten_vorgaben(G);
  w.tasten_arbeit[5] = "^F SF8";
  zshell::parameter(zshell::par::ausgabegeraet) = std::string(100000, 'x');
  struct rlimit alt;
  getrlimit(RLIMIT_FSIZE, &alt);
  struct rlimit klein = alt;
  klein.rlim_cur = 50000;
  signal(SIGXFSZ, SIG_IGN);
  win::automation::script_start_text("key Enter\n");
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &klein), 0);
  const int fehler = genparam::tasten_speichern(G);
  setrlimit(RLIMIT_FSIZE, &alt);
  zshell::parameter(zshell::par::ausgabegeraet).clear();
  EXPECT_NE(fehler, 0);
  EXPECT_EQ(zshell::taste(G, 5), "^F SF7");
  EXPECT_EQ(zeilen(datei), z);
}

/* The process's workbench with the standard tables and the parameter file
** in the test's folder. */
void werkbank_bereit() {
  werkbank_test::einmal_starten("zolm_tasten_test");
  zshell::Werkbank& w = zshell::werkbank();
  w.startverzeichnis = werkbank_test::ordner() + "/";
  zshell::parameter_vorgaben();
  for (Tastentabelle t : {E, M, G}) {
    for (int i = 1; i <= zshell::tasten_anzahl(t); ++i) zshell::taste(t, i) = zshell::taste_standard(t, i);
  }
}

void dialog(int code, const std::string& skript) {
  zshell::werkbank().menuewahl = code;
  win::automation::script_start_text(skript);
  EXPECT_EQ(genparam::progpar2(), 1);
  while (wtiefe > 0) __wclose(1);
}

/* Entry 17 of the editor's table ("Weiter suchen"): 16 tabs from entry 1,
** the old text deleted, the new one typed. */
std::string eintrag17(const std::string& text) {
  std::string s;
  for (int i = 0; i < 16; ++i) s += "key Tab\n";
  s += "key Home\n";
  for (int i = 0; i < 10; ++i) s += "key Del\n";
  return s + "type " + text + "\n";
}

/* The editor's table: the mask, a valid save that rewrites lines 46..72
** of the 207, and a refused entry that shows its message and saves
** nothing. */
TEST(Progpar2, TheEditorsKeyTable) {
  werkbank_bereit();
  dialog(84, "dump tasten\nsnap tasten\n" + eintrag17("^U") + "key F12\n");
  const std::string d = werkbank_test::datei("tasten.txt");
  for (const char* t : {"Tasten Fullscreen-Editor", "Standard  Aktuell", "Weiter suchen        ^U SF7 ^U SF7",
                        "^R^T F8SF3 ^R^T F8SF3", "Taste SF.. = SHIFT/F..", "F12 = &Speichern"})
    EXPECT_NE(d.find(t), std::string::npos) << t << "\n" << d;
  std::vector<std::string> z = zeilen(zshell::parameter_datei());
  ASSERT_EQ(z.size(), 207u);
  EXPECT_EQ(z[61], "^U        ");
  EXPECT_EQ(z[45], "^A F1     ");
  EXPECT_EQ(zshell::taste(E, 17), "^U        ");

  dialog(84, eintrag17("SF9") + "key Tab\ndump fehler\nkey Enter\nkey Esc\nkey Esc\n");
  const std::string f = werkbank_test::datei("fehler.txt");
  EXPECT_NE(f.find("SF9 (=SHIFT/F9, =F21) ist reserviert für Syntax-Automatik"), std::string::npos) << f;
  EXPECT_EQ(zeilen(zshell::parameter_datei()), z);
  EXPECT_EQ(zshell::taste(E, 17), "^U        ");
}

/* A colour value typed over the field's old one, then the next field. */
std::string wert(const std::string& v) { return "key Home\nkey Del\nkey Del\nkey Del\ntype " + v + "\nkey Tab\n"; }

/* The editor colours: "Kommentar" set to 0/0/255 and saved writes lines
** 191..193, its sample drawn in palette entry 8; leaving with Esc keeps
** the values. */
TEST(Progpar2, TheEditorColours) {
  werkbank_bereit();
  std::string s = "dump farben\nsnap farben\n";
  for (int i = 0; i < 15; ++i) s += "key Tab\n";
  dialog(187, s + wert("0") + wert("0") + wert("255") + "dump blau\nsnap blau\nkey F12\n");
  const std::string d = werkbank_test::datei("farben.txt");
  for (const char* t : {"Farben im Fullscreen-Editor", "Compiler-Anweisungen", "IF THEN ELSE ...", "Kommentar",
                        "Anweisungen/Funktionen", "F2 = Auswahl &Farben", "&Abbrechen", "F12 = &Speichern"})
    EXPECT_NE(d.find(t), std::string::npos) << t << "\n" << d;
  std::vector<std::string> z = zeilen(zshell::parameter_datei());
  ASSERT_EQ(z.size(), 207u);
  EXPECT_EQ(z[190], "0");
  EXPECT_EQ(z[191], "0");
  EXPECT_EQ(z[192], "255");
  EXPECT_EQ(z[161], "255") << "the other categories keep theirs";

  dialog(187, wert("7") + "key Esc\nkey Esc\n");
  EXPECT_EQ(zshell::parameter(zshell::par::editor_rot), "255");
  EXPECT_EQ(zeilen(zshell::parameter_datei()), z);
}

/* The mask editor's table keeps "^E F12" in entry 4 whatever is typed
** there; the generated program's table accepts F22, which both editors
** reserve. */
TEST(Progpar2, TheMaskEditorAndProgramTables) {
  werkbank_bereit();
  dialog(85, "dump maske\nsnap maske\nkey F12\n");
  const std::string d = werkbank_test::datei("maske.txt");
  for (const char* t : {"Tasten Masken-Editor", "Eingabe-Ende", "Boxen / Raster", "Datei lesen/schreib."})
    EXPECT_NE(d.find(t), std::string::npos) << t << "\n" << d;
  EXPECT_EQ(zshell::taste(M, 4), "^E F12    ");
  EXPECT_EQ(zeilen(zshell::parameter_datei())[75], "^E F12    ");

  std::string s = "dump programm\nsnap programm\n";
  for (int i = 0; i < 4; ++i) s += "key Tab\n";
  s += "key Home\n";
  for (int i = 0; i < 10; ++i) s += "key Del\n";
  dialog(86, s + "type ^F F22\nkey F12\n");
  const std::string p = werkbank_test::datei("programm.txt");
  for (const char* t : {"Tasten im generierten Programm", "Drucken Bildschirm", "Sprung ans Feldende"})
    EXPECT_NE(p.find(t), std::string::npos) << t << "\n" << p;
  EXPECT_EQ(zshell::taste(G, 5), "^F F22");
  EXPECT_EQ(zeilen(zshell::parameter_datei())[99], "^F F22");
}

}  // namespace
