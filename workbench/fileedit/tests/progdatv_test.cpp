/*
** The file description editor progdatv in this process on the headless
** display, inside the workbench's main program, on a library zolm-load made
** from the text fixture, driven by automation scripts and checked on the
** library and the dumps of the screen.
*/
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <string>
#include <vector>

#include "core/keys.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "workbench/descriptions/filedesc.h"
#include "workbench/fileedit/progdatv.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace {

using werkbank_test::ausfuehren;

int progzol1_beendet() {
  endmenue = 1;
  return 1;
}

/* The change of the working directory: its calls counted. */
int g_pfad_aufrufe = 0;
int progpfad_gezaehlt() {
  ++g_pfad_aufrufe;
  return 1;
}

}  // namespace

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", progzol1_beendet);
  programm_eintragen("progpfad", progpfad_gezaehlt);
  zdatv::progdatv_anmelden();
}
}  // namespace zshell

namespace {

std::string bib() { return werkbank_test::ordner() + "/bib"; }

class Editor : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    werkbank_test::einmal_starten("zolm_progdatv_test");
    home_esc = 27;
  }
  void SetUp() override {
    hilf_frei = 0;
    endmenue = 0;
    zolm::clear_queues();
    zshell::indcl(999);
    for (int n = 1; n <= zshell::kDateien; ++n) datopen[n] = 0;
    std::filesystem::remove_all(bib());
    std::filesystem::create_directories(bib());
    int rc = -1;
    const std::string aus = ausfuehren({ZOLM_LOAD, "--dir", bib(), std::string(DESCR_TESTDATA) + "/zolmdlib.txt"}, &rc);
    ASSERT_EQ(rc, 0) << aus;
    zshell::parameter(zshell::par::arbeitsverzeichnis) = bib() + "/";
    for (int i = 1; i <= 20; ++i) zshell::datei_historie(i).clear();
    zshell::zustand(zshell::zst::datei).clear();
    __ipath(1, 999, bib().c_str(), hilf_frei);
    opencl_fl = 0;
    zshell::indop(999);
    ASSERT_EQ(ok1, 0) << ok2;
  }
  void TearDown() override {
    while (wtiefe > 0) __wclose(1);
    zolm::clear_queues();
    zshell::indcl(999);
  }

  static void starten(const std::string& skript, int wahl = 11) {
    zshell::werkbank().menuewahl = wahl;
    win::automation::script_start_text(skript);
    zdatv::progdatv();
  }

  static zdesc::FileDescription lesen(const std::string& name) {
    zdesc::FileDescription d;
    zdesc::read_description(zdesc::kZOLMDLIB, name, &d);
    return d;
  }

  static std::string dump(const std::string& name) { return werkbank_test::datei(name + ".txt"); }
  static std::string box(const std::string& name) { return werkbank_test::kastentext(name + ".txt"); }
};

/* KUNDEN typed in: name, type, description, four fields, saved; then
** keys 0 (KDNR) and 1 (NAME$) in the key mask. */
TEST_F(Editor, NewDescriptionTypedInAndStored) {
  starten(
      "type NEUKUND\nkey Enter\ndump frage\nkey Alt+j\n"
      "type E\ntype Neue Kunden\nkey Enter\n"
      "type KDNR\nkey Enter\ntype N\ntype 6\nkey Enter\nkey Enter\ntype Nummer\nkey Enter\n"
      "type NAME$\nkey Enter\ntype 30\nkey Enter\nkey Enter\n"
      "type DATUM\nkey Enter\ntype D\ntype 8\nkey Enter\nkey Enter\n"
      "type PREIS\nkey Enter\ntype P\ntype 7\nkey Enter\ntype 2\nkey Enter\nkey Enter\n"
      "dump liste\nsnap liste\nkey F12\ndump gespeichert\n"
      "key F6\ndump schluessel\ntype KDNR\nkey Enter\nkey F12\nkey Alt+j\n"
      "type NAME$\nkey Enter\nkey Enter\nkey F12\nkey Alt+j\nsnap schluessel\nkey Alt+b\n"
      "dump zurueck\nkey Esc\n");
  EXPECT_NE(box("frage").find("Datei-Beschreibung nicht vorhanden. Anlegen ?"), std::string::npos) << dump("frage");
  const zdesc::FileDescription d = lesen("NEUKUND");
  EXPECT_EQ(d.file_type, 'E');
  EXPECT_EQ(d.text, "Neue Kunden");
  ASSERT_EQ(d.fields.size(), 4u) << dump("liste");
  EXPECT_EQ(d.fields[0].name, "KDNR");
  EXPECT_EQ(d.fields[0].type, 'N');
  EXPECT_EQ(d.fields[0].length, 6);
  EXPECT_EQ(d.fields[0].text, "Nummer");
  EXPECT_EQ(d.fields[1].name, "NAME$");
  EXPECT_EQ(d.fields[1].type, 'A');
  EXPECT_EQ(d.fields[2].type, 'D');
  EXPECT_EQ(d.fields[3].type, 'P');
  EXPECT_EQ(d.fields[3].decimals, 2);
  EXPECT_EQ(d.reclen, 6 + 30 + 8 + 4);
  ASSERT_EQ(d.keys.size(), 2u) << dump("zurueck");
  EXPECT_EQ(d.keys[0].parts[0], 1);
  EXPECT_EQ(d.keys[0].case_flag, 'N');
  EXPECT_EQ(d.keys[1].parts[0], 2);
  EXPECT_EQ(d.secondary, 1);
  EXPECT_EQ(zshell::datei_historie(1), "NEUKUND");
}

/* Into the list of KUNDEN (five fields) at its first empty line. */
const char* const kZurLeerzeile =
    "type KUNDEN\nkey Enter\nkey Enter\nkey Enter\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n";
/* Out of the list without saving, and out of the module. */
const char* const kHinaus = "key Esc\nkey Alt+n\nkey Esc\n";
/* The same when the list has not changed. */
const char* const kUnveraendertHinaus = "key Esc\nkey Esc\n";

/* The rules of a list line refuse with their messages and keep the input
** in the field; KUNDEN stays as it was. */
TEST_F(Editor, RulesOfAListLine) {
  struct Fall {
    const char* eingabe;
    const char* meldung;
    const char* hinaus;
  };
  /* a refused name stays as typed; a duplicate gets its old (empty) name back */
  const Fall faelle[] = {
      {"type A$B\nkey Enter\n", "'$' nur am Ende des Namens zulässig", kHinaus},
      {"type A-B\nkey Enter\n", "Name darf nur aus Buchstaben, Ziffern und Punkten bestehen.", kHinaus},
      {"type UMSATZ$\nkey Enter\n", "Feldname bereits vorhanden", kUnveraendertHinaus},
      {"type DAT\nkey Enter\ntype D\ntype 7\nkey Enter\n", "Nur 6 oder 8 zulässig", kHinaus},
      {"type NR\nkey Enter\ntype N\ntype 16\nkey Enter\n", "Bei numerischen Feldern muß Länge < 16 sein", kHinaus},
      {"type NR\nkey Enter\ntype N\ntype 4\nkey Enter\ntype 5\nkey Enter\n", "Zahl ist größer als Feldlänge",
       kHinaus},
  };
  const std::vector<zdesc::FieldDesc> vorher = lesen("KUNDEN").fields;
  for (const Fall& f : faelle) {
    starten(std::string(kZurLeerzeile) + f.eingabe + "dump fehler\nkey Enter\n" + f.hinaus);
    EXPECT_NE(box("fehler").find(f.meldung), std::string::npos) << f.eingabe << dump("fehler");
    EXPECT_EQ(lesen("KUNDEN").fields.size(), vorher.size()) << f.eingabe;
  }
  /* PREIS beside a new PREIS$: the twin is refused too */
  starten(std::string(kZurLeerzeile) + "type KDNR$\nkey Enter\ndump fehler\nkey Enter\n" + kUnveraendertHinaus);
  EXPECT_NE(box("fehler").find("Feldname bereits vorhanden"), std::string::npos) << dump("fehler");
}

/* A name ending in "$" makes the type A; a name without it takes no A in
** the type field (it takes D, N and P), so the editor never builds a field
** that its save would refuse. */
TEST_F(Editor, ANameWithoutDollarTakesNoTextType) {
  starten(std::string(kZurLeerzeile) + "type B\nkey Enter\ntype A\ndump getippt\n" + kHinaus);
  /* the A is refused: the type stays N and the message names the types
  ** the field takes */
  EXPECT_NE(dump("getippt").find("message \"Zulässige Zeichen: <DNP>\""), std::string::npos) << dump("getippt");
  EXPECT_NE(dump("getippt").find("|  B                     N "), std::string::npos) << dump("getippt");
  EXPECT_EQ(lesen("KUNDEN").fields.size(), 5u);
}

/* A description written straight into the library: fields of the given
** type and length named prefix1, prefix2, ... and the given keys. */
void anlegen(const std::string& name, int felder, const std::string& praefix, char typ, int laenge,
             const std::vector<std::vector<int>>& keys) {
  zdesc::FileDescription d;
  d.file = name;
  d.file_type = 'E';
  d.text = "Test";
  for (int i = 1; i <= felder; ++i) {
    const std::string n = praefix + (i < 10 ? "0" : "") + std::to_string(i) + (typ == 'A' ? "$" : "");
    d.fields.push_back({n, i, typ, laenge, 0, ""});
  }
  for (const std::vector<int>& k : keys) {
    zdesc::KeyDesc kd;
    for (size_t i = 0; i < k.size(); ++i) kd.parts[i] = k[i];
    d.keys.push_back(kd);
  }
  ASSERT_TRUE(zdesc::save_description(zdesc::kZOLMDLIB, d).ok());
}

std::vector<int> teile(const zdesc::KeyDesc& k) { return std::vector<int>(k.parts, k.parts + 9); }

/* PgDn on 20 entries from offset 0 shows entry 20 in line 12 and an empty
** line 13; the cursor stays on its line. */
TEST_F(Editor, PageDownStopsBelowTheLastField) {
  anlegen("LISTE", 20, "F", 'N', 2, {{2, 4, 7}});
  starten("type LISTE\nkey Enter\nkey Enter\nkey Enter\nkey PgDn\ndump pgdn\nkey Esc\nkey Esc\n");
  const std::string d = dump("pgdn");
  EXPECT_NE(d.find("F09"), std::string::npos) << d;
  EXPECT_NE(d.find("F20"), std::string::npos) << d;
  EXPECT_EQ(d.find("F08"), std::string::npos) << d;
  const size_t zeile12 = d.find("F20"), zeile13 = d.find('\n', d.find('\n', zeile12) + 1);
  EXPECT_EQ(d.substr(d.find('\n', zeile12) + 1, zeile13 - d.find('\n', zeile12) - 1).find('F'), std::string::npos);
}

/* Deleting the field of sequence 4 turns the key 002 004 007 into 002 006;
** inserting a field before entry 4 turns it into 002 005 008. */
TEST_F(Editor, KeysFollowDeletedAndInsertedLines) {
  anlegen("LISTE", 20, "F", 'N', 2, {{2, 4, 7}});
  starten("type LISTE\nkey Enter\nkey Enter\nkey Enter\nkey Down\nkey Down\nkey Down\n"
          "key F7\ndump frage\nkey Alt+j\nkey F12\nkey Esc\n");
  EXPECT_NE(box("frage").find("Feld F04 löschen ?"), std::string::npos) << dump("frage");
  zdesc::FileDescription d = lesen("LISTE");
  EXPECT_EQ(d.fields.size(), 19u);
  ASSERT_EQ(d.keys.size(), 1u);
  EXPECT_EQ(teile(d.keys[0]), (std::vector<int>{2, 6, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(d.reclen, 38);

  anlegen("LISTE", 20, "F", 'N', 2, {{2, 4, 7}});
  starten("type LISTE\nkey Enter\nkey Enter\nkey Enter\nkey Down\nkey Down\nkey Down\n"
          "key F8\nkey Alt+j\ntype NEU\nkey Enter\ntype N\ntype 1\nkey Enter\nkey Enter\nkey Enter\nkey F12\nkey Esc\n");
  d = lesen("LISTE");
  ASSERT_EQ(d.fields.size(), 21u);
  EXPECT_EQ(d.fields[3].name, "NEU");
  EXPECT_EQ(d.fields[4].name, "F04");
  ASSERT_EQ(d.keys.size(), 1u);
  EXPECT_EQ(teile(d.keys[0]), (std::vector<int>{2, 5, 8, 0, 0, 0, 0, 0, 0}));
}

/* An empty line left between fields is deleted at the save after the
** question: the stored sequences close the gap. */
TEST_F(Editor, EmptyLineBetweenFieldsIsClosedAtTheSave) {
  anlegen("LISTE", 5, "F", 'N', 2, {{1}});
  starten("type LISTE\nkey Enter\nkey Enter\nkey Enter\nkey Down\nkey F8\nkey Alt+j\nkey F12\ndump frage\n"
          "key Esc\ndump abgebrochen\nkey F12\nkey Alt+j\nkey Esc\n");
  EXPECT_NE(box("frage").find("Die aktuelle Zeile enthält keinen Feldnamen."), std::string::npos) << dump("frage");
  /* Abbrechen keeps the empty line where it is */
  const std::string a = dump("abgebrochen");
  EXPECT_NE(a.find("F01"), std::string::npos) << a;
  EXPECT_NE(a.find("|  F01                   N        2     "), std::string::npos) << a;
  EXPECT_NE(a.find("F01                   N        2                                              |\n"
                   "  |                                                                                |\n"
                   "  |  F02"),
            std::string::npos)
      << a;
  const zdesc::FileDescription d = lesen("LISTE");
  ASSERT_EQ(d.fields.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(d.fields[static_cast<size_t>(i)].sequence, i + 1);
}

/* The key mask: a field not stored is refused, the ninth part of length
** 12 goes beyond 100 bytes; leaving without a primary key says so. */
TEST_F(Editor, KeyPartsAreChecked) {
  anlegen("SCHL", 9, "A", 'A', 12, {});
  starten("type SCHL\nkey Enter\ndump ohne\nkey Enter\nkey F6\ndump maske\ntype NEU\nkey Enter\ndump fehlt\nkey Enter\n"
          "key Home\nkey Del\nkey Del\nkey Del\n"
          "type A01$\nkey Enter\ntype A02$\nkey Enter\ntype A03$\nkey Enter\ntype A04$\nkey Enter\n"
          "type A05$\nkey Enter\ntype A06$\nkey Enter\ntype A07$\nkey Enter\ntype A08$\nkey Enter\n"
          "type A09$\nkey Enter\ndump lang\nkey Enter\nkey Alt+b\ndump k00\nkey Enter\nkey Esc\n");
  EXPECT_NE(box("ohne").find("Kein Primär-Schlüssel vorhanden"), std::string::npos) << dump("ohne");
  EXPECT_NE(dump("maske").find("Primär-Schlüssel:"), std::string::npos) << dump("maske");
  EXPECT_NE(box("fehlt").find("Feldname existiert nicht"), std::string::npos) << dump("fehlt");
  EXPECT_NE(box("lang").find("Die maximale Schlüssellänge von 100 Bytes wird überschritten"), std::string::npos)
      << dump("lang");
  EXPECT_NE(box("k00").find("Kein Primär-Schlüssel vorhanden"), std::string::npos) << dump("k00");
  EXPECT_TRUE(lesen("SCHL").keys.empty());
}

/* The key's label stands in a static text control left of the parts and
** follows the key shown. */
TEST_F(Editor, TheKeyLabelIsAStaticText) {
  anlegen("ZWEI", 2, "K", 'N', 2, {{1}, {2}});
  starten("type ZWEI\nkey Enter\nkey F6\ndump k0\nkey F3\ndump k1\nkey Alt+b\nkey Esc\n");
  const struct {
    const char* dump;
    const char* text;
  } faelle[] = {{"k0", "text \"Primär-Schlüssel:"}, {"k1", "text \"Sekundär-Schlüssel-1:"}};
  for (const auto& f : faelle) {
    const std::string d = dump(f.dump);
    const size_t p = d.find("child \"Static\"");
    ASSERT_NE(p, std::string::npos) << d;
    const std::string zeile = d.substr(p, d.find('\n', p) - p);
    EXPECT_NE(zeile.find(f.text), std::string::npos) << zeile;
    EXPECT_NE(zeile.find("kind static"), std::string::npos) << zeile;
  }
}

/* Deleting secondary key 2 of five moves keys 3 and 4 down. */
TEST_F(Editor, DeletingAKeyMovesTheOthersDown) {
  anlegen("FUENF", 5, "K", 'N', 2, {{1}, {2}, {3}, {4}, {5}});
  starten("type FUENF\nkey Enter\nkey F6\nkey F3\nkey F3\nkey F5\ndump frage\nkey Alt+j\nkey Alt+b\nkey Esc\n");
  EXPECT_NE(box("frage").find("Sekundär-Schlüssel-2 löschen ?"), std::string::npos) << dump("frage");
  const zdesc::FileDescription d = lesen("FUENF");
  ASSERT_EQ(d.keys.size(), 4u);
  EXPECT_EQ(d.keys[2].parts[0], 4);
  EXPECT_EQ(d.keys[3].parts[0], 5);
  EXPECT_EQ(d.secondary, 3);
}

/* F7 with an empty history says so; F5 asks twice and "N" to the second
** question keeps the description, "J" deletes it. */
TEST_F(Editor, HistoryAndDelete) {
  starten("key F7\ndump leer\nkey Enter\nkey Esc\n");
  EXPECT_NE(box("leer").find("Keine Historie-Dateien vorhanden"), std::string::npos) << dump("leer");
  starten("type KUNDEN\nkey Enter\nkey Esc\nkey F5\ndump frage1\nkey Alt+j\ndump frage2\nkey Alt+n\nkey Esc\n");
  EXPECT_NE(box("frage1").find("Soll die Dateibeschreibung KUNDEN gelöscht werden ?"), std::string::npos)
      << dump("frage1");
  EXPECT_NE(box("frage2").find("Soll die Dateibeschreibung KUNDEN wirklich gelöscht werden ?"), std::string::npos)
      << dump("frage2");
  EXPECT_EQ(lesen("KUNDEN").fields.size(), 5u);
  starten("key F5\nkey Alt+j\nkey Alt+j\nkey Esc\n");
  zdesc::FileDescription d;
  EXPECT_TRUE(zdesc::read_description(zdesc::kZOLMDLIB, "KUNDEN", &d).missing());
  EXPECT_TRUE(lesen("ARTIKEL").has_typ);
}

/* A save whose writes fail half-way leaves the stored description whole. */
TEST_F(Editor, FailedSaveKeepsTheStoredDescription) {
  const zdesc::FileDescription vorher = lesen("KUNDEN");
  zdesc::save_fail_after(3);
  starten("type KUNDEN\nkey Enter\nkey Enter\nkey Enter\nkey Tab\nkey Tab\nkey Tab\nkey Tab\ntype Neu\nkey F12\n"
          "dump fehler\nkey Enter\nkey Esc\nkey Alt+n\nkey Esc\n");
  zdesc::save_fail_after(-1);
  EXPECT_NE(box("fehler").find("WRITE zolmdlib"), std::string::npos) << dump("fehler");
  const zdesc::FileDescription nachher = lesen("KUNDEN");
  ASSERT_EQ(nachher.fields.size(), vorher.fields.size());
  EXPECT_EQ(nachher.fields[0].text, vorher.fields[0].text);
  EXPECT_EQ(nachher.long_text, vorher.long_text);
}

/* F3 shows the next description with its own keys: a save right after
** it stores KUNDEN's keys, not those of the description shown before. F3
** on the last description only beeps. */
TEST_F(Editor, BrowsingLoadsTheWholeDescription) {
  starten("type ARTIKEL\nkey Enter\nkey F3\ndump kunden\nkey Enter\nkey Enter\nkey F12\nkey F3\nkey F3\n"
          "dump letzte\nkey Esc\n");
  EXPECT_NE(dump("kunden").find("KUNDEN"), std::string::npos) << dump("kunden");
  EXPECT_NE(dump("kunden").find("Kundenstamm"), std::string::npos) << dump("kunden");
  const zdesc::FileDescription d = lesen("KUNDEN");
  ASSERT_EQ(d.keys.size(), 2u);
  EXPECT_EQ(teile(d.keys[1]), (std::vector<int>{2, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(d.keys[1].case_flag, 'J');
  EXPECT_EQ(d.long_text, "Alle Kunden mit Anschrift, Umsatz und dem Tag der ersten Bestellung.");
  EXPECT_EQ(lesen("ARTIKEL").keys.size(), 13u);
  /* F4 from a name that does not exist: the description sorting before it */
  for (const char* name : {"KUNDEX", "ZZZ"}) {
    starten(std::string("type ") + name + "\nkey Enter\nkey Alt+n\nkey F4\ndump davor\nkey Esc\n");
    EXPECT_NE(dump("davor").find("Kundenstamm"), std::string::npos) << name << dump("davor");
  }
  starten("type ARTIKEL\nkey Enter\nkey F4\ndump erste\nkey Esc\nkey Esc\n");
  EXPECT_NE(dump("erste").find("ARTIKEL"), std::string::npos) << "F4 on the first only beeps";
}

/* F9: the long description of a new name is stored in slices of 35
** characters; the other descriptions' texts stay. */
TEST_F(Editor, LongDescription) {
  const std::string text(36, 'x');
  starten("type NEU\nkey Enter\nkey Alt+j\nkey Esc\nkey F9\ndump maske\ntype " + text + "\nkey Alt+s\nkey Esc\n");
  EXPECT_NE(dump("maske").find("Ausführliche Beschreibung"), std::string::npos) << dump("maske");
  EXPECT_EQ(lesen("NEU").long_text, text);
  EXPECT_EQ(lesen("KUNDEN").long_text, "Alle Kunden mit Anschrift, Umsatz und dem Tag der ersten Bestellung.");
}

/* A description without "#LEN" is damaged: the editor says so and ends. */
TEST_F(Editor, DamagedDescriptionEndsTheEditor) {
  std::string rec;
  ASSERT_TRUE(zdesc::typ_record("DEFEKT", 'E', "", &rec));
  ASSERT_TRUE(zdesc::lib_write(zdesc::kZOLMDLIB, rec).ok());
  ASSERT_TRUE(zdesc::field_record("DEFEKT", {"A", 1, 'N', 2, 0, ""}, &rec));
  ASSERT_TRUE(zdesc::lib_write(zdesc::kZOLMDLIB, rec).ok());
  starten("type DEFEKT\nkey Enter\ndump k00\nkey Enter\ndump defekt\nkey Enter\n");
  EXPECT_NE(box("k00").find("Kein Primär-Schlüssel vorhanden"), std::string::npos) << dump("k00");
  EXPECT_NE(box("defekt").find("Datei-Beschreibung ist defekt. Bitte Reorganisation durchführen."), std::string::npos)
      << dump("defekt");
}

/* More than 999 fields are refused with a message, never loaded cut (a
** save would lose the rest); with entry 999 named no line is inserted. */
TEST_F(Editor, NoMoreThan999Fields) {
  auto feld = [](int i, int folge) {
    std::string rec;
    EXPECT_TRUE(zdesc::field_record("VIELE", {"F" + std::to_string(i), folge, 'N', 1, 0, ""}, &rec));
    EXPECT_TRUE(zdesc::lib_write(zdesc::kZOLMDLIB, rec).ok());
  };
  anlegen("VIELE", 1, "F", 'N', 1, {{1}});
  for (int i = 2; i <= 999; ++i) feld(i, i);
  starten("type VIELE\nkey Enter\nkey Enter\nkey Enter\nkey F8\ndump voll\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_NE(box("voll").find("999"), std::string::npos) << dump("voll");
  EXPECT_EQ(lesen("VIELE").fields.size(), 999u);
  feld(1000, 999);
  starten("type VIELE\nkey Enter\ndump zuviel\nkey Enter\nkey Esc\n");
  EXPECT_NE(box("zuviel").find("mehr als 999 Felder"), std::string::npos) << dump("zuviel");
  EXPECT_EQ(lesen("VIELE").fields.size(), 1000u);
}

/* ================================================================ masks 3 to 6 */

/* A listing written to a file: in the encoding of the locale, UTF-8 in
** the tests (LANG names none or UTF-8). */
std::string lesen_datei(const std::string& pfad) {
  EXPECT_EQ(win::get_env("LC_ALL").value_or(""), "C.UTF-8");
  std::ifstream in(pfad, std::ios::binary);
  std::stringstream t;
  t << in.rdbuf();
  return t.str();
}

/* KUNDE2 as the editor stores it: KDNR N6, NAME$ A30, DATUM D8, PREIS
** P7,2, key 0 KDNR and key 1 NAME$. */
void kunde2() {
  zdesc::FileDescription d;
  d.file = "KUNDE2";
  d.file_type = 'E';
  d.text = "Kunden";
  d.fields = {{"KDNR", 1, 'N', 6, 0, "Nummer"}, {"NAME$", 2, 'A', 30, 0, ""}, {"DATUM", 3, 'D', 8, 0, ""},
              {"PREIS", 4, 'P', 7, 2, ""}};
  zdesc::KeyDesc k0, k1;
  k0.parts[0] = 1;
  k1.parts[0] = 2;
  d.keys = {k0, k1};
  ASSERT_TRUE(zdesc::save_description(zdesc::kZOLMDLIB, d).ok());
}

/* The listing on the file printer (line 160 "N"): head, fields, keys. */
TEST_F(Editor, ListingOnTheFilePrinter) {
  win::set_env("LC_ALL", "C.UTF-8");
  kunde2();
  zshell::parameter(zshell::par::grafik_listendruck) = "N";
  zshell::parameter(zshell::par::drucklaenge) = "60";
  const std::string aus = bib() + "/l.txt"; /* the field takes 43 characters */
  starten("type KUNDE2\nkey Enter\ntype " + aus + "\nsnap drucken\nkey Enter\nkey Enter\ndump gedruckt\nkey Esc\n", 12);
  const std::string l = lesen_datei(aus);
  EXPECT_NE(l.find("**** ZOLM-GENERATOR-C V"), std::string::npos) << l;
  EXPECT_NE(l.find("Datei-Beschreibung: KUNDE2"), std::string::npos) << l;
  EXPECT_NE(l.find("DATEITYP:     ZOLM"), std::string::npos) << l;
  EXPECT_NE(l.find("SATZLÄNGE:    48"), std::string::npos) << l;
  EXPECT_NE(l.find("ANZAHL SEKUNDÄR-SCHLÜSSEL: 1"), std::string::npos) << l;
  EXPECT_EQ(l.find("BESCHREIBUNG: Kunden\r\n\r\n"), l.find("BESCHREIBUNG: ")) << "no long description, no line";
  EXPECT_NE(l.find("                4  PREIS                  P     7    2     Num. gepackt"), std::string::npos) << l;
  EXPECT_NE(l.find("Primär-Schlüssel:"), std::string::npos) << l;
  EXPECT_NE(l.find("Sekundär-Schlüssel-1: (Keine Unterscheidung Groß-/Kleinbuchstaben)"), std::string::npos) << l;
  EXPECT_NE(l.find("             2   NAME$"), std::string::npos) << l;
}

/* The printer control codes of the parameters go before the listing in
** groups of three digits, blank groups left out, only while graphic list
** printing is off: a file typed while it is on gets the listing alone. */
TEST_F(Editor, ListingControlCodesOnlyWithoutGraphicPrinting) {
  win::set_env("LC_ALL", "C.UTF-8");
  kunde2();
  struct Fall {
    const char* grafik;
    const char* codes;
    std::string anfang;
  } const faelle[] = {
      {"N", "027069   015", "\x1b\x45\x0f****"},
      {"N", "   027", "\x1b****"},
      {"N", "", "****"},
      {"J", "027069", "****"},
  };
  int n = 0;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.grafik) + " '" + f.codes + "'");
    zshell::parameter(zshell::par::grafik_listendruck) = f.grafik;
    zshell::parameter(zshell::par::druck_steuerzeichen) = f.codes;
    zshell::parameter(zshell::par::drucklaenge) = "60";
    const std::string aus = bib() + "/c" + std::to_string(++n) + ".txt";
    starten("type KUNDE2\nkey Enter\ntype " + aus + "\nkey Enter\nkey Enter\nkey Esc\n", 12);
    const std::string l = lesen_datei(aus);
    EXPECT_EQ(l.substr(0, f.anfang.size()), f.anfang) << l.substr(0, 40);
    EXPECT_EQ(l.find('\0'), std::string::npos);
  }
  zshell::parameter(zshell::par::grafik_listendruck) = "N";
  zshell::parameter(zshell::par::druck_steuerzeichen).clear();
}

/* The long description is broken into lines of at most 80 (after the
** last blank, comma or full stop, else after 80); a new page starts with
** its header when the keys no longer fit. */
TEST_F(Editor, ListingBreaksLinesAndPages) {
  win::set_env("LC_ALL", "C.UTF-8");
  kunde2();
  zdesc::FileDescription d = lesen("KUNDE2");
  d.long_text = std::string(81, 'x') + "\r\n" + std::string(80, 'y') + "\r\n" + std::string(75, 'z') + " ende.";
  ASSERT_TRUE(zdesc::save_description(zdesc::kZOLMDLIB, d).ok());
  zshell::parameter(zshell::par::grafik_listendruck) = "N";
  zshell::parameter(zshell::par::drucklaenge) = "26";
  const std::string aus = bib() + "/s.txt";
  starten("type KUNDE2\nkey Enter\ntype " + aus + "\nkey Enter\nkey Enter\nkey Esc\n", 12);
  const std::string l = lesen_datei(aus);
  const std::string e(14, ' ');
  EXPECT_NE(l.find("\r\n" + e + std::string(80, 'x') + "\r\n" + e + "x\r\n" + e + std::string(80, 'y') + "\r\n" + e +
                   std::string(75, 'z') + " \r\n" + e + "ende.\r\n"),
            std::string::npos)
      << l;
  const size_t seite2 = l.find("Seite 2");
  ASSERT_NE(seite2, std::string::npos) << l;
  EXPECT_EQ(l.find("Seite 3"), std::string::npos) << l;
  EXPECT_EQ(l.rfind('\f', seite2), l.find('\f')) << "one form feed before page 2";
  EXPECT_LT(seite2, l.find("Primär-Schlüssel:")) << l;
  EXPECT_GT(seite2, l.find("Num. gepackt")) << l;
}

/* Copying within one directory onto a name with records is refused and
** writes nothing; into another directory every record arrives under the
** target name; the working directory through a symbolic link is the same
** library (not opened twice). */
TEST_F(Editor, CopyWithinAndBetweenDirectories) {
  kunde2();
  const std::string quelle = bib() + "/";
  auto kopieren = [&](const std::string& von, const std::string& nach, const std::string& ziel, const std::string& rest) {
    starten("type " + von + "\nkey Enter\ntype KUNDE2\nkey Enter\ntype " + nach + "\nkey Enter\ntype " + ziel +
                "\nkey Enter\nkey Enter\n" + rest,
            13);
  };
  int vorher = 0;
  zdesc::lib_count(zdesc::kZOLMDLIB, &vorher);
  kopieren(quelle, quelle, "KUNDEN", "dump vorhanden\nkey Enter\nkey Esc\n");
  EXPECT_NE(box("vorhanden").find("Datei " + quelle + "KUNDEN bereits vorhanden"), std::string::npos)
      << dump("vorhanden");
  int nachher = 0;
  zdesc::lib_count(zdesc::kZOLMDLIB, &nachher);
  EXPECT_EQ(nachher, vorher);

  const std::string anderes = werkbank_test::ordner() + "/anderes/";
  std::filesystem::remove_all(anderes);
  std::filesystem::create_directories(anderes);
  kopieren(quelle, anderes, "KUNDE3", "snap kopieren\nkey Esc\n");
  zdesc::OpenOptions o;
  o.physical = "ZOLMDLIB";
  ASSERT_TRUE(zdesc::lib_open(40, *zdesc::library_def(zdesc::kZOLMDLI2), anderes.substr(0, anderes.size() - 1), o).ok());
  zdesc::FileDescription d;
  ASSERT_TRUE(zdesc::read_description(40, "KUNDE3", &d).ok());
  zdesc::lib_close(40);
  EXPECT_EQ(d.fields.size(), 4u);
  EXPECT_EQ(d.keys.size(), 2u);
  EXPECT_EQ(d.reclen, 48);
  EXPECT_EQ(d.text, "Kunden");

  const std::string link = werkbank_test::ordner() + "/verweis";
  std::filesystem::remove(link);
  std::filesystem::create_directory_symlink(bib(), link);
  kopieren(link + "/", quelle, "KUNDE2", "dump identisch\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_NE(box("identisch").find("Ziel und Ursprung sind identisch"), std::string::npos) << dump("identisch");
  kopieren(link + "/", quelle, "KUNDE4", "key Esc\n");
  EXPECT_EQ(lesen("KUNDE4").fields.size(), 4u);
  EXPECT_EQ(lesen("KUNDE2").fields.size(), 4u) << "the source stays";
}

/* The reorganisation renumbers the field records and recomputes "#LEN"; a
** description without fields is deleted. */
TEST_F(Editor, Reorganisation) {
  auto schreiben = [](const std::string& r) { ASSERT_TRUE(zdesc::lib_write(zdesc::kZOLMDLIB, r).ok()); };
  std::string rec;
  ASSERT_TRUE(zdesc::typ_record("LUECKE", 'E', "", &rec));
  schreiben(rec);
  ASSERT_TRUE(zdesc::len_record("LUECKE", 1, nullptr, &rec));
  schreiben(rec);
  const int folgen[] = {2, 5, 9};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(zdesc::field_record("LUECKE", {"F" + std::to_string(i), folgen[i], 'N', 3 + i, 0, ""}, &rec));
    schreiben(rec);
  }
  starten("type LUECKE\nkey Enter\nkey Enter\ndump k00\nkey Enter\nkey Esc\n", 14);
  EXPECT_NE(box("k00").find("Kein Primär-Schlüssel vorhanden"), std::string::npos) << dump("k00");
  const zdesc::FileDescription d = lesen("LUECKE");
  ASSERT_EQ(d.fields.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(d.fields[static_cast<size_t>(i)].sequence, i + 1);
  EXPECT_EQ(d.reclen, 3 + 4 + 5);

  ASSERT_TRUE(zdesc::typ_record("LEER", 'E', "", &rec));
  schreiben(rec);
  zdesc::KeyDesc k;
  k.parts[0] = 1;
  ASSERT_TRUE(zdesc::key_record("LEER", 0, k, &rec));
  schreiben(rec);
  starten("type LEER\nkey Enter\nkey Enter\ndump leer\nkey Enter\nkey Esc\n", 14);
  EXPECT_NE(box("leer").find("Diese Dateibeschreibung enthält keine Felder und wird gelöscht"), std::string::npos)
      << dump("leer");
  zdesc::FileDescription weg;
  EXPECT_TRUE(zdesc::read_description(zdesc::kZOLMDLIB, "LEER", &weg).missing());
}

/* A dBASE table header of the given version with KD_NR N(8,2), NAME C(30)
** and AKTIV L, in the test's current folder; its name. */
std::string dbf(unsigned char version, char dritter_typ = 'L') {
  std::string h(32, '\0');
  h[0] = static_cast<char>(version);
  struct F {
    const char* name;
    char typ;
    int laenge, dez;
  } felder[] = {{"KD_NR", 'N', 8, 2}, {"NAME", 'C', 30, 0}, {"AKTIV", dritter_typ, 1, 0}};
  for (const F& f : felder) {
    std::string e(32, '\0');
    e.replace(0, std::string(f.name).size(), f.name);
    e[11] = f.typ;
    e[16] = static_cast<char>(f.laenge);
    e[17] = static_cast<char>(f.dez);
    h += e;
  }
  h += '\x0d';
  const int kopf = static_cast<int>(h.size()), satz = 1 + 8 + 30 + 1;
  h[8] = static_cast<char>(kopf & 0xff);
  h[9] = static_cast<char>(kopf >> 8);
  h[10] = static_cast<char>(satz & 0xff);
  h[11] = static_cast<char>(satz >> 8);
  /* a name without a folder: the file lies in the working directory */
  const std::string name = "kunden" + std::to_string(version) + dritter_typ + ".dbf";
  std::ofstream(bib() + "/" + name, std::ios::binary) << h;
  return name;
}

/* The import makes a description of type D from the header, then opens
** the key editor; a file of another version is refused. */
TEST_F(Editor, DbaseImport) {
  const std::string gut = dbf(0x03);
  starten("type DBKUNDE\nkey Enter\ntype " + gut + "\nsnap dbase\nkey Enter\nkey Enter\ndump schluessel\nkey Alt+b\ndump k00\n"
          "key Enter\nkey Esc\nkey Esc\n",
          15);
  EXPECT_NE(dump("schluessel").find("Verwalten Schlüssel"), std::string::npos) << dump("schluessel");
  const zdesc::FileDescription d = lesen("DBKUNDE");
  EXPECT_EQ(d.file_type, 'D');
  ASSERT_EQ(d.fields.size(), 3u);
  EXPECT_EQ(d.fields[0].name, "KD.NR");
  EXPECT_EQ(d.fields[0].type, 'N');
  EXPECT_EQ(d.fields[0].length, 8);
  EXPECT_EQ(d.fields[0].decimals, 2);
  EXPECT_EQ(d.fields[1].name, "NAME$");
  EXPECT_EQ(d.fields[1].type, 'A');
  EXPECT_EQ(d.fields[1].length, 30);
  EXPECT_EQ(d.fields[2].name, "AKTIV$");
  EXPECT_EQ(d.fields[2].length, 1);
  EXPECT_EQ(d.fields[2].text, "LOGIC");
  EXPECT_EQ(d.reclen, 39);

  const std::string falsch = dbf(0x30);
  starten("type DBFALSCH\nkey Enter\ntype " + falsch + "\nkey Enter\nkey Enter\ndump falsch\nkey Enter\nkey Esc\nkey Esc\n",
          15);
  EXPECT_NE(box("falsch").find("ist keine DBASE-Datei"), std::string::npos) << dump("falsch");
  EXPECT_FALSE(lesen("DBFALSCH").has_typ);

  /* a field of an unknown type refuses the whole import: nothing written */
  const std::string unbekannt = dbf(0x03, 'X');
  starten("type DBFALSCH\nkey Enter\ntype " + unbekannt + "\nkey Enter\nkey Enter\ndump unbekannt\nkey Enter\nkey Esc\n"
          "key Esc\n",
          15);
  EXPECT_NE(box("unbekannt").find("AKTIV"), std::string::npos) << dump("unbekannt");
  zdesc::FileDescription nichts;
  EXPECT_TRUE(zdesc::read_description(zdesc::kZOLMDLIB, "DBFALSCH", &nichts).missing());
}

/* A description another program holds locked cannot be edited, saved or
** deleted: the name is refused with "Datei-Beschreibung ist gesperrt". */
TEST_F(Editor, LockedByAnotherProgram) {
  /* the workbench's libraries in multi-user operation */
  zshell::indcl(999);
  __opmode(999, 1);
  zshell::indop(999);
  ASSERT_EQ(ok1, 0) << ok2;
  int bereit[2], ende[2];
  ASSERT_EQ(pipe(bereit), 0);
  ASSERT_EQ(pipe(ende), 0);
  const pid_t kind = fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    /* the other program: the library opened anew, "#TYP" of KUNDEN locked */
    zdesc::lib_open(50, *zdesc::library_def(zdesc::kZOLMDLIB), bib());
    std::string rec;
    const zdesc::Status st = zdesc::lib_read_locked(50, 1, "KUNDEN  #TYP" + std::string(16, ' '), &rec);
    const char c = st.ok() ? 'J' : 'N';
    if (write(bereit[1], &c, 1) != 1) _exit(1);
    char x;
    if (read(ende[0], &x, 1) < 0) _exit(1);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(bereit[0], &c, 1), 1);
  ASSERT_EQ(c, 'J');
  /* the editor does not wait for the lock: the message comes at once */
  starten("type KUNDEN\nkey Enter\ndump gesperrt\nkey Enter\nkey Esc\n");
  /* the list of descriptions deletes nothing of it either (its row cannot
  ** be read while it is held) */
  starten("key Home\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey F2\nkey Down\nkey F5\nkey Alt+j\n"
          "key Alt+j\ndump liste\nkey Enter\nkey Esc\nkey Esc\n");
  if (write(ende[1], "x", 1) != 1) ADD_FAILURE();
  int status = 0;
  waitpid(kind, &status, 0);
  for (int f : {bereit[0], bereit[1], ende[0], ende[1]}) close(f);
  __opmode(999, 0);
  EXPECT_NE(box("gesperrt").find("Datei-Beschreibung ist gesperrt"), std::string::npos) << dump("gesperrt");
  EXPECT_NE(dump("liste").find("window 3 \"Fehler\""), std::string::npos) << dump("liste");
  EXPECT_EQ(lesen("KUNDEN").fields.size(), 5u);
}

/* Ending the program while a changed list is edited asks whether to save;
** Abbrechen keeps the program running, in the list. */
TEST_F(Editor, ProgramEndInListModeCanBeCancelled) {
  starten("type KUNDEN\nkey Enter\nkey Enter\nkey Enter\nkey Tab\nkey Tab\nkey Tab\nkey Tab\ntype Neu\nkey Enter\n"
          "quit\ndump frage\nkey Esc\ndump weiter\nkey Esc\nkey Alt+n\nkey Esc\n");
  EXPECT_NE(box("frage").find("Datei-Beschreibung wurde geändert. Speichern ?"), std::string::npos) << dump("frage");
  EXPECT_NE(dump("weiter").find("Verwalten Datei-Beschreibungen"), std::string::npos) << dump("weiter");
  EXPECT_EQ(lesen("KUNDEN").fields[0].text, "Kundennummer");
}

/* F2 chooses a description from the list and F7 one from the history;
** either is read at once. */
TEST_F(Editor, ChoosingFromTheListAndTheHistory) {
  starten("key F2\nkey Enter\ndump gewaehlt\nkey Esc\nkey Esc\n");
  EXPECT_NE(dump("gewaehlt").find("ARTIKEL"), std::string::npos) << dump("gewaehlt");
  EXPECT_EQ(zshell::datei_historie(1), "ARTIKEL");
  zshell::datei_historie(2) = "KUNDEN";
  starten("key F7\ndump historie\nkey Down\nkey Enter\ndump kunden\nkey Esc\nkey Esc\n");
  EXPECT_NE(dump("historie").find("Dateien (Historie)"), std::string::npos) << dump("historie");
  EXPECT_NE(dump("kunden").find("Kundenstamm"), std::string::npos) << dump("kunden");
  EXPECT_EQ(zshell::datei_historie(1), "KUNDEN");
  EXPECT_EQ(zshell::datei_historie(2), "ARTIKEL");
}

/* The histories show their entries in their own form: a file name between
** four blanks and nine, a directory behind one blank (the copy mask's
** directory field). */
TEST_F(Editor, HistoryListsShowTheirEntriesInTheirForm) {
  zshell::datei_historie(1) = "ARTIKEL";
  zshell::datei_historie(2) = "KUNDEN";
  for (int i = 1; i <= zshell::kVerzeichnisse; ++i) zshell::werkbank().verzeichnis_historie[i].clear();
  zshell::werkbank().verzeichnis_historie[1] = "/DATEN/";
  zshell::werkbank().verzeichnis_historie[2] = "/ALT/";
  struct Fall {
    int wahl;
    std::string zeile, breite;
  } const faelle[] = {
      {11, "|    ARTIKEL         |\n  |    KUNDEN          |", "columns 20 "},
      {13, "| /DATEN/  |\n  | /ALT/    |", "columns 10 "},
  };
  for (const Fall& f : faelle) {
    starten("key F7\ndump liste\nkey Esc\nkey Esc\n", f.wahl);
    const std::string liste = dump("liste");
    EXPECT_NE(liste.find(f.zeile), std::string::npos) << liste;
    EXPECT_NE(liste.find(f.breite), std::string::npos) << liste;
  }
}

/* With graphic list printing and no device the print dialog is shown;
** cancelled, it prints nothing and the mask stays as it was. */
TEST_F(Editor, CancelledPrintDialogPrintsNothing) {
  kunde2();
  zshell::parameter(zshell::par::grafik_listendruck) = "J";
  zshell::parameter(zshell::par::ausgabegeraet).clear();
  starten("type KUNDE2\nkey Enter\nkey Enter\nkey Enter\ndump dialog\nkey Esc\ndump nach\nkey Esc\n", 12);
  zshell::parameter(zshell::par::grafik_listendruck) = "N";
  /* the print dialog (a system without printers set up has the PDF printer) */
  EXPECT_NE(dump("dialog").find("class \"#32770\""), std::string::npos) << dump("dialog");
  EXPECT_EQ(dump("nach").find("window 2"), std::string::npos) << dump("nach");
  EXPECT_NE(dump("nach").find("Drucken Datei-Beschreibung"), std::string::npos) << dump("nach");
}

/* Accepted, the print dialog prints on the chosen printer (a PDF printer
** here) on a page of 132 columns whose cells the page's size gives, and
** without the control codes, which are for raw printers. */
TEST_F(Editor, PrintDialogSetsUpThePage) {
  kunde2();
  const char* alt = std::getenv("ZOLM_WINDIR");
  const std::string alt_windir = alt ? alt : "";
  win::set_env("ZOLM_WINDIR", bib() + "/");
  const std::string pdf = bib() + "/l.pdf";
  std::ofstream(bib() + "/win.ini") << "[windows]\r\ndevice=Liste,pdf," << pdf << "\r\n[devices]\r\nListe=pdf," << pdf
                                    << "\r\n";
  zshell::parameter(zshell::par::grafik_listendruck) = "J";
  zshell::parameter(zshell::par::druck_steuerzeichen) = "065066067";
  zshell::parameter(zshell::par::drucklaenge) = "60";
  zshell::parameter(zshell::par::ausgabegeraet).clear();
  zo_lpfontheight = zo_lpfontwidth = 0;
  starten("type KUNDE2\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Esc\n", 12);
  win::set_env("ZOLM_WINDIR", alt_windir);
  zshell::parameter(zshell::par::grafik_listendruck) = "N";
  zshell::parameter(zshell::par::druck_steuerzeichen).clear();
  EXPECT_GT(zo_lpfontheight, 0);
  EXPECT_GT(zo_lpfontwidth, 0);
  EXPECT_EQ(gr_gdiprint_fl, 0) << "graphic printing is off after the listing";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  FILE* p = popen(("pdftotext -layout " + pdf + " - 2>/dev/null").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string text;
  char puffer[4096];
  for (size_t n; (n = std::fread(puffer, 1, sizeof puffer, p)) > 0;) text.append(puffer, n);
  pclose(p);
  EXPECT_NE(text.find("Datei-Beschreibung: KUNDE2"), std::string::npos) << text;
  EXPECT_EQ(text.find("ABC"), std::string::npos) << text;
}

/* F11 calls the change of the working directory and comes back to the
** first field with the keys of the head; in list mode F11 is off. */
TEST_F(Editor, F11ChangesTheWorkingDirectory) {
  g_pfad_aufrufe = 0;
  starten("type KUNDEN\nkey Enter\nkey F11\ndump zurueck\nkey Esc\n");
  EXPECT_EQ(g_pfad_aufrufe, 1);
  EXPECT_NE(dump("zurueck").find("Verwalten Datei-Beschreibungen"), std::string::npos) << dump("zurueck");
  starten("type KUNDEN\nkey Enter\nkey Enter\nkey Enter\nkey F11\nkey Esc\nkey Esc\n");
  EXPECT_EQ(g_pfad_aufrufe, 1);
}

/* The type becomes D only when every field can be a dBASE field; the
** stored type stays otherwise. */
TEST_F(Editor, TypeDRefusedForFieldsDbaseCannotHold) {
  starten("type KUNDEN\nkey Enter\ntype D\ndump d\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_NE(box("d").find("Gepackte Felder sind bei DBASE nicht zulässig."), std::string::npos) << dump("d");
  EXPECT_NE(box("d").find("Änderung des Dateityps ist nicht möglich."), std::string::npos) << dump("d");
  EXPECT_EQ(lesen("KUNDEN").file_type, 'E');
  anlegen("DBOK", 2, "F", 'N', 4, {{1}});
  starten("type DBOK\nkey Enter\ntype D\nkey Esc\nkey Esc\n");
  EXPECT_EQ(lesen("DBOK").file_type, 'D');
}

/* F5 in the list of descriptions deletes the one under the cursor after
** two questions, under its lock. */
TEST_F(Editor, DeleteFromTheListOfDescriptions) {
  starten("key F2\nkey Down\nkey F5\nkey Alt+j\nkey Alt+j\nkey Enter\nkey Esc\n");
  zdesc::FileDescription d;
  EXPECT_TRUE(zdesc::read_description(zdesc::kZOLMDLIB, "KUNDEN", &d).missing());
  EXPECT_TRUE(lesen("ARTIKEL").has_typ);
}

/* The directory fields of the copy: a path the check refuses keeps the
** cursor and stays out of the directory history; F7 on an empty history
** says so. */
TEST_F(Editor, CopyDirectoryFieldsAreChecked) {
  for (int i = 1; i <= zshell::kVerzeichnisse; ++i) zshell::werkbank().verzeichnis_historie[i].clear();
  zshell::zustand(zshell::zst::kopie_quelle).clear();
  zshell::zustand(zshell::zst::kopie_ziel).clear();
  starten("key F7\ndump leer\nkey Enter\ntype relativ\nkey Enter\ndump pfad\nkey Enter\nkey Esc\n", 13);
  EXPECT_NE(box("leer").find("Keine Historie-Verzeichnisse vorhanden"), std::string::npos) << dump("leer");
  EXPECT_NE(box("pfad").find("Pfad muß mit / beginnen (vollständiger Pfad)"), std::string::npos) << dump("pfad");
  EXPECT_TRUE(zshell::werkbank().verzeichnis_historie[1].empty());
}

}  // namespace
