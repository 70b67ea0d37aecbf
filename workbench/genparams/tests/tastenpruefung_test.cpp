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

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <tuple>
#include <span>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "testsupport/pictures.h"
#include "platform/user/automation.h"
#include "workbench/emit/c/cprog.h"
#include "workbench/genparams/progpar2.h"
#include "workbench/genparams/progparm.h"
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
  programm_eintragen("progparm", genparam::progparm);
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
      /* the same sequence under the other name of a key */
      {E, {"^R^T F8SF3"}, "F8F15", "Funktionstaste F8 kommt bereits vorher vor", 3},
      {G, {"SF8F5"}, "F20F5", "Funktionstaste F20 kommt bereits vorher vor", 4},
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

/* Tables built from texts of many pieces, each entry kept only when the
** check accepts it, decode through the reader of the editor and the
** generated programs into a table without conflicts: every entry binds a
** key; no key or sequence is bound twice (also under its other name, F13
** and SF1); no single key starts another entry's sequence; the table's
** reserved keys are bound nowhere. */
TEST(Tastenpruefung, AcceptedTablesDecodeWithoutConflicts) {
  const char* stuecke[] = {"^A", "^R", "^D", "^E", "^X", "^C", "^+", "^-", "^1", " ",   " ",   "F1",
                           "F12", "F5", "F8", "F9", "F0", "F13", "F20", "F21", "F22", "F25", "SF1", "SF3",
                           "SF8", "SF9", "SF10", "SF13", "END", "DEL", "INS", "X", "E"};
  const size_t anzahl = sizeof stuecke / sizeof stuecke[0];
  uint32_t zufall = 12345;
  auto naechste = [&](size_t n) {
    zufall = zufall * 1103515245u + 12345u;
    return static_cast<size_t>((zufall >> 8) % n);
  };
  auto zerlegen = [](int code, int einzeln_bis, int basis) {
    return std::pair<int, int>{code, code > einzeln_bis ? code / 256 + basis : 0}; /* code, first key of a sequence */
  };
  for (Tastentabelle t : {E, M, G}) {
    const int n = zshell::tasten_anzahl(t);
    std::set<int> reserviert_f, reserviert_s;
    if (t != G) reserviert_s = {24, 22, 3}, reserviert_f = {gen::ftaste(22), gen::ftaste(23), gen::ftaste(24)};
    if (t == E) reserviert_f.insert(gen::ftaste(21));
    if (t == M) reserviert_s.insert(5), reserviert_f.insert(gen::ftaste(12));
    for (int runde = 0; runde < 300; ++runde) {
      std::vector<std::string> a{""};
      for (int e = 1; e <= n; ++e) {
        a.push_back("");
        for (int versuch = 0; versuch < 40; ++versuch) {
          std::string text;
          for (size_t teile = 1 + naechste(3); teile > 0; --teile) text += stuecke[naechste(anzahl)];
          if (text.size() > 10) continue;
          a[static_cast<size_t>(e)] = text;
          if (taste_pruefen(t, a, e).angenommen) break;
          a[static_cast<size_t>(e)].clear();
        }
      }
      std::map<int, std::string> steuer, funktion; /* code -> entry */
      std::map<int, std::string> steuer_folge, funktion_folge; /* first key of a sequence -> entry */
      for (int e = 1; e <= n; ++e) {
        const std::string& w = a[static_cast<size_t>(e)];
        if (w.empty()) continue;
        SCOPED_TRACE("entry " + std::to_string(e) + " \"" + w + "\"");
        const auto [s, s1] = zerlegen(gen::steuer_code(w), 255, 0);
        const auto [f, f1] = zerlegen(gen::ftasten_code(w), 2000, 1000);
        EXPECT_TRUE(s != 0 || f != 0) << "an accepted entry binds a key";
        const bool fest = t == M && e == 4;
        for (auto [code, erste, einzeln, folgen, reserviert] :
             {std::tuple{s, s1, &steuer, &steuer_folge, &reserviert_s}, {f, f1, &funktion, &funktion_folge, &reserviert_f}}) {
          if (code == 0) continue;
          EXPECT_EQ(einzeln->count(code), 0u) << "bound before by \"" << (*einzeln)[code] << "\"";
          const int k = erste != 0 ? erste : code;
          if (!fest) {
            EXPECT_EQ(reserviert->count(k), 0u) << "reserved key " << k;
          }
          if (erste != 0) {
            EXPECT_EQ(einzeln->count(erste), 0u) << "its first key alone in \"" << (*einzeln)[erste] << "\"";
            (*folgen)[erste] = w;
          } else {
            EXPECT_EQ(folgen->count(code), 0u) << "starts the sequence of \"" << (*folgen)[code] << "\"";
          }
          (*einzeln)[code] = w;
        }
      }
      if (HasFailure()) return;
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
  zshell::parameter(zshell::par::arbeitsverzeichnis) = werkbank_test::ordner() + "/";
  for (Tastentabelle t : {E, M, G}) {
    for (int i = 1; i <= zshell::tasten_anzahl(t); ++i) zshell::taste(t, i) = zshell::taste_standard(t, i);
  }
}

void dialog(int code, const std::string& skript, int (*programm)() = genparam::progpar2) {
  zshell::werkbank().menuewahl = code;
  win::automation::script_start_text(skript);
  EXPECT_EQ(programm(), 1);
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
  EXPECT_NE(d.find("  | " + werkbank_test::ordner() + "/ "), std::string::npos) << "the working directory in row 1";
  EXPECT_NE(d.find("button 11 x 382 icon \"@G_PFAD.ICO\""), std::string::npos) << "F11 changes it";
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

/* A refused entry keeps the input in its field with the cursor on the
** fault: the blank missing after the control part is typed there, and the
** table saves. */
TEST(Progpar2, TheCursorStandsOnTheFaultOfARefusedEntry) {
  werkbank_bereit();
  dialog(84, eintrag17("^USF7") + "key Tab\ndump fehler\nkey Enter\nsnap zurueck\ntype  \nkey F12\n");
  EXPECT_NE(werkbank_test::kastentext("fehler.txt").find("unzulässige Eingabe"), std::string::npos)
      << werkbank_test::kastentext("fehler.txt");
  EXPECT_EQ(zshell::taste(E, 17), "^U SF7    ");
  EXPECT_EQ(zeilen(zshell::parameter_datei())[61], "^U SF7    ");
}

/* The pixels of one colour (0xRRGGBB) in a band of rows of a snapshot
** (below the key bar, above the buttons: the samples and the values). */
int pixel_der_farbe(const std::string& name, uint32_t farbe) {
  const char* schnapp = std::getenv("ZOLM_SNAPSHOTS");
  const std::string ordner = schnapp && *schnapp ? schnapp : werkbank_test::ordner();
  const zolm_test::Png b = zolm_test::read_png(ordner + "/" + name + ".png");
  int n = 0;
  for (int y = 90; y < std::min(b.h, 480); ++y)
    for (int x = 0; x < b.w; ++x) n += b.at(x, y) == farbe ? 1 : 0;
  return n;
}

/* A colour value typed over the field's old one, then the next field. */
std::string wert(const std::string& v) { return "key Home\nkey Del\nkey Del\nkey Del\ntype " + v + "\nkey Tab\n"; }

/* The editor colours: the samples drawn in their colours from the
** opening; "Kommentar" set to 0/0/255 and saved writes lines 191..193, its
** sample drawn in palette entry 8; the key bar holds the colour dialog and
** the help; leaving with Esc keeps the values. */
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
  EXPECT_GT(pixel_der_farbe("farben", 0xFF0000), 30) << "the samples are drawn in their colours at the opening";
  EXPECT_GT(pixel_der_farbe("blau", 0x0000FF), pixel_der_farbe("farben", 0x0000FF) + 30)
      << "the Kommentar sample is drawn in 0/0/255";
  const std::string b = werkbank_test::datei("blau.txt");
  EXPECT_NE(b.find("button 2 x 130 icon \"@F13.ICO\""), std::string::npos) << b.substr(b.find("buttonbar"), 600);
  EXPECT_NE(b.find("button 22 x 677 icon \"@G_REFHLP.ICO\""), std::string::npos) << "the help page on Shift+F10";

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


/* The buttons of the key bar in a dump: the lines "button ..." after
** "buttonbar". */
std::string leiste(const std::string& dump) {
  const size_t a = dump.find("buttonbar");
  if (a == std::string::npos) return "";
  std::string t;
  for (size_t p = dump.find('\n', a); p != std::string::npos && dump.compare(p + 1, 4, "    ") == 0;
       p = dump.find('\n', p + 1))
    t += dump.substr(p + 1, dump.find('\n', p + 1) - p - 1) + "\n";
  return t;
}

/* Each key dialog opened a second time from the menu shows its key bar as
** the first time: Esc, F12, the help and the icons of the field editor's
** keys, which the waiting menu takes off the bar in between. */
TEST(Progpar2, TheKeyBarOfADialogOpenedAgain) {
  werkbank_bereit();
  for (int code : {84, 85, 86}) {
    SCOPED_TRACE(code);
    dialog(code, "dump leiste1\nkey Esc\n", genparam::progparm);
    const std::string erste = leiste(werkbank_test::datei("leiste1.txt"));
    __anzeig_icons(4); /* the menu waits for the next command */
    dialog(code, "dump leiste2\nsnap leiste2\nkey Esc\n", genparam::progparm);
    const std::string zweite = leiste(werkbank_test::datei("leiste2.txt"));
    for (const char* icon : {"G_SAVE.ICO", "G_REFHLP.ICO", "@F5.ICO"})
      EXPECT_NE(erste.find(icon), std::string::npos) << icon << "\n" << erste;
    EXPECT_EQ(zweite, erste);
  }
}

}  // namespace
