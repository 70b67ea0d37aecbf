/*
** The settings module progpar2 beyond its key tables: the note windows of
** recorder files (read, replaced, deleted), the merge of recorder files,
** the backup of the working directory, and the macro editor opened after
** a key table and the editor colours were saved. The files are hand-written
** recorder fixtures in a folder of the test's own; the dialogs run in this
** process on the headless display under scripts and are checked on their
** dumps and on the files they write.
*/
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "testsupport/deadline.h"
#include "testsupport/pictures.h"
#include "workbench/genparams/progpar2.h"
#include "workbench/genparams/recorder.h"
#include "workbench/genparams/sicherung.h"
#include "workbench/macroedit/kern.h"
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
}  // namespace

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", progzol1_beendet);
  programm_eintragen("progpfad", progpfad);
  programm_eintragen("progpar2", genparam::progpar2);
}
}  // namespace zshell

namespace {

using namespace genparam;
using namespace zshell;

std::string lesen(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/* A recorder file from lines: "|" stands for the field separator CHR$(1),
** every line gets CR LF. */
void schreiben(const std::string& pfad, const std::vector<std::string>& zeilen) {
  std::ofstream out(pfad, std::ios::binary);
  for (std::string z : zeilen) {
    for (char& c : z)
      if (c == '|') c = '\1';
    out << z << "\r\n";
  }
}

std::vector<std::string> zeilen_von(const std::string& pfad) {
  std::vector<std::string> v;
  const std::string t = lesen(pfad);
  size_t a = 0;
  for (size_t e; (e = t.find("\r\n", a)) != std::string::npos; a = e + 2) {
    std::string z = t.substr(a, e - a);
    for (char& c : z)
      if (c == '\1') c = '|';
    v.push_back(z);
  }
  return v;
}

/* A note header as this system writes it: 17 fields and the old tail. */
std::string kopf(const std::string& titel, const std::string& rest = "#7", int anzeige = 0) {
  return "#H 3|5|2|0|0|128|10|15|" + std::to_string(anzeige) + "|0|X|stop.ico|" + titel + "|&Halt|-1|-1|-1 " + rest;
}

/* Three notes among recorder lines. */
const std::vector<std::string> kDreiNotizen = {
    "#S start #5",
    kopf("A"), "x", "y", "#h #8",
    "#K 13 #9",
    kopf("B", "#10"), "zweiter", "#h #11",
    kopf("C", "#12"), "dritter", "#H ist Text", "#h #13",
    "#E #14",
};

class Recorder : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { werkbank_test::einmal_starten("zolm_progpar2_test"); }
  void SetUp() override {
    static int nummer = 0;
    dir_ = werkbank_test::ordner() + "/r" + std::to_string(++nummer) + "/";
    fs::create_directories(dir_);
    endmenue = 0;
    zolm::clear_queues();
    hilf_frei = 0;
  }
  void TearDown() override {
    while (wtiefe > 0) __wclose(1);
    zolm::clear_queues();
  }
  std::string dir_;
};

/* The notes of a file: title and text for the list (line 1 padded to 50),
** the settings of a record; the header's text and numbers. */
TEST_F(Recorder, NotesAreReadWithTheirSettings) {
  schreiben(dir_ + "n.rec", kDreiNotizen);
  Hinweisliste l;
  ASSERT_EQ(hinweise_lesen(dir_ + "n.rec  ", l), "");
  ASSERT_EQ(l.zeilen.size(), 3u);
  EXPECT_EQ(l.zeilen[0], "A\1x y" + std::string(45, ' '));
  EXPECT_EQ(l.zeilen[1], "B\1zweiter");
  EXPECT_EQ(l.zeilen[2], "C\1dritter #H ist Text") << "a text line \"#H\" is text";
  const Hinweis h = hinweis_aus_satz(l.saetze[0]);
  EXPECT_EQ(h.text, "x\r\ny");
  EXPECT_EQ(h.zeile, 3);
  EXPECT_EQ(h.spalte, 5);
  EXPECT_EQ(h.schriftart, "Proportionalschrift fett");
  EXPECT_EQ(h.textfarbe[2], 128);
  EXPECT_DOUBLE_EQ(h.faktor, 1.0);
  EXPECT_DOUBLE_EQ(h.knopfhoehe, 1.5);
  EXPECT_EQ(h.bildposition, "l");
  EXPECT_EQ(h.keine_weiteren, "X");
  EXPECT_EQ(h.bild, "stop.ico");
  EXPECT_EQ(h.titel, "A");
  EXPECT_TRUE(h.abbruch);
  EXPECT_EQ(h.abbruch_text, "&Halt");
  EXPECT_EQ(h.fensterfarbe[0], -1);
}

/* 200 notes are listed; the 201st is skipped without a word. */
TEST_F(Recorder, TwoHundredNotesAreKept) {
  std::vector<std::string> z = {"#S #1"};
  for (int i = 1; i <= 201; ++i) {
    z.push_back(kopf("T" + std::to_string(i), "#" + std::to_string(i)));
    z.push_back("text " + std::to_string(i));
    z.push_back("#h #" + std::to_string(i));
  }
  schreiben(dir_ + "viele.rec", z);
  Hinweisliste l;
  ASSERT_EQ(hinweise_lesen(dir_ + "viele.rec", l), "");
  ASSERT_EQ(l.zeilen.size(), 200u);
  EXPECT_EQ(l.zeilen[199], "T200\1text 200");
}

/* Each fault of a file gives its message; a failed read keeps the list. */
TEST_F(Recorder, FaultyFilesGiveTheirMessages) {
  struct Fall {
    std::vector<std::string> zeilen; /* empty: no file */
    std::string name;
    std::string meldung; /* "%" stands for the full name */
  } const kFaelle[] = {
      {{"#S #1", "kein Kreuz", "#E #2"}, "a.rec", "Die Datei % ist keine Recorderdatei."},
      {{}, "fehlt.rec", OEM("Fehler 2 beim Öffnen der Datei %")},
      {{"#S #1"}, "leer.rec", "Keine Hinweis-Windows gefunden in %"},
      {{}, "", "Es wurde kein Dateiname angegeben."},
  };
  for (const Fall& f : kFaelle) {
    const std::string pfad = f.name.empty() ? "   " : dir_ + f.name;
    if (!f.zeilen.empty()) schreiben(pfad, f.zeilen);
    Hinweisliste l;
    l.zeilen = {"vorher"};
    std::string soll = f.meldung;
    if (const size_t p = soll.find('%'); p != std::string::npos) soll.replace(p, 1, pfad);
    EXPECT_EQ(hinweise_lesen(pfad, l), soll);
    EXPECT_EQ(l.zeilen, std::vector<std::string>{"vorher"});
  }
  schreiben(dir_ + "leer2.rec", {});
  Hinweisliste l;
  EXPECT_EQ(hinweise_lesen(dir_ + "leer2.rec", l), "Keine Hinweis-Windows gefunden in " + dir_ + "leer2.rec");
  EXPECT_EQ(recorderdatei_pruefen(dir_ + "a.rec"), "Die Datei " + dir_ + "a.rec ist keine Recorderdatei.");
  EXPECT_EQ(recorderdatei_pruefen("  "), OEM("Dateiname muß angegeben werden."));
}

/* A header "#H" without fields reads as zeros and blanks; the text stays. */
TEST_F(Recorder, AHeaderWithoutFieldsReadsAsDefaults) {
  schreiben(dir_ + "k.rec", {"#H", "nur text", "#h #3"});
  Hinweisliste l;
  ASSERT_EQ(hinweise_lesen(dir_ + "k.rec", l), "");
  const Hinweis h = hinweis_aus_satz(l.saetze[0]);
  EXPECT_EQ(h.schriftart, "Proportionalschrift");
  EXPECT_EQ(h.bildposition, "l");
  EXPECT_FALSE(h.abbruch);
  EXPECT_EQ(h.fensterfarbe[1], 0);
  EXPECT_EQ(h.titel, "");
  EXPECT_EQ(h.text, "nur text");
}

/* The header line written from the settings: whole parts, tenths rounded,
** the font kind's position, the old tail; the text lines cut at LF, blank
** lines at the end dropped, one in the middle kept, "#h" lines shifted. */
TEST_F(Recorder, SavedNoteLines) {
  Hinweis h;
  h.text = "eins\r\n\r\n#hallo\r\n  \r\n\r\n";
  h.zeile = 4.9;
  h.spalte = -2.5;
  h.schriftart = "Fixed Font kursiv";
  h.textfarbe[0] = 255;
  h.faktor = 1.3;
  h.knopfhoehe = 2.25;
  h.anzeigezeit = 3;
  h.bildposition = "z";
  h.keine_weiteren = "";
  h.bild = "bild.bmp   ";
  h.titel = "Titel  ";
  h.abbruch = true;
  h.abbruch_text = "&Nein ";
  EXPECT_EQ(hinweis_kopfzeile(h, "#42"),
            "#H 4\1-2\0015\001255\0010\0010\00113\00123\0013\0011\1\1bild.bmp\1Titel\1&Nein\1-1\1-1\1-1 #42");
  EXPECT_EQ(textzeilen(h), (std::vector<std::string>{"eins", "", " #hallo"}));
  h.abbruch = false;
  h.schriftart = "keine";
  EXPECT_EQ(hinweis_kopfzeile(h, "#"), "#H 4\1-2\0010\001255\0010\0010\00113\00123\0013\0011\1\1bild.bmp\1Titel\1\1-1\1-1\1-1 #");
  EXPECT_EQ(zeitstempel(104), "104");
  EXPECT_EQ(zeitstempel(0.25), "0.25");
  EXPECT_EQ(zeitstempel(-0.0), "0");
}

/* Replacing note 2 writes its new header (with the old tail) and text and
** keeps its end line; deleting note 2 drops its header and text and keeps
** its end line; a note the file does not have changes nothing. No
** temporary file is left beside the file. */
TEST_F(Recorder, ANoteReplacedAndOneDeleted) {
  const std::string pfad = dir_ + "n.rec";
  Hinweis h;
  h.text = "neu\r\n#hier\r\n";
  h.titel = "Neu";
  h.bild = "stop.ico";
  h.keine_weiteren = "";
  struct Fall {
    int nummer;
    bool loeschen;
    std::vector<std::string> danach;
  } const kFaelle[] = {
      {2, false,
       {"#S start #5", kopf("A"), "x", "y", "#h #8", "#K 13 #9",
        "#H 0|0|2|0|0|0|10|15|0|0||stop.ico|Neu||-1|-1|-1 #10", "neu", " #hier", "#h #11", kopf("C", "#12"),
        "dritter", "#H ist Text", "#h #13", "#E #14"}},
      {2, true,
       {"#S start #5", kopf("A"), "x", "y", "#h #8", "#K 13 #9", "#h #11", kopf("C", "#12"), "dritter",
        "#H ist Text", "#h #13", "#E #14"}},
      {4, false, kDreiNotizen},
      {4, true, kDreiNotizen},
  };
  for (const Fall& f : kFaelle) {
    schreiben(pfad, kDreiNotizen);
    EXPECT_EQ(umschreiben(pfad + "  ", f.nummer, f.loeschen ? nullptr : &h), "");
    EXPECT_EQ(zeilen_von(pfad), f.danach) << f.nummer << (f.loeschen ? " deleted" : " replaced");
    size_t dateien = 0;
    for (const auto& e : fs::directory_iterator(dir_)) dateien += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(dateien, 1u);
  }
  /* the saved note reads back as saved: the "#h" text line does not end it */
  schreiben(pfad, kDreiNotizen);
  ASSERT_EQ(umschreiben(pfad, 1, &h), "");
  Hinweisliste l;
  ASSERT_EQ(hinweise_lesen(pfad, l), "");
  ASSERT_EQ(l.zeilen.size(), 3u);
  EXPECT_EQ(hinweis_aus_satz(l.saetze[0]).text, "neu\r\n #hier");
  /* a file that cannot be read is left alone */
  EXPECT_EQ(umschreiben(dir_ + "fehlt.rec", 1, &h), OEM("Fehler 2 beim Öffnen der Datei ") + dir_ + "fehlt.rec");
  EXPECT_FALSE(fs::exists(dir_ + "fehlt.rec"));
}

/* A note saved back with the settings it was read with reads back the
** same: a separator CHR$(1) in the text stays text (a header of fewer or
** more than 17 fields included), and numbers of any size keep their value
** (no conversion out of range). */
TEST_F(Recorder, ANoteSavedBackUnchangedReadsBackTheSame) {
  const std::string gross(300, '9'), riesig = "1" + std::string(307, '0');
  const std::vector<std::vector<std::string>> faelle = {
      {"#H", "|||||||||", "|"},
      {"#H 1|2|3 #4", "Text | mit Trenner", "zweite|Zeile", "#h #5"},
      {kopf("A", "#4|5|6 #7"), "x|y", "#h #8"},
      {"#H 3|5|2|0|0|128|10|15|0|0|X|stop.ico|T|&Halt|-1|-1|-1|18|19|20 #7", "a|b", "#h #9"},
      {"#H " + gross + "|-" + gross + "|99999999999|" + riesig + "|0|0|" + gross + "|-" + gross + "|" + gross +
           "|0||b.ico|Zahlen||" + gross + "|0|0 #7",
       "zahlen", "#h #8"},
  };
  auto gleich = [](const Hinweis& a, const Hinweis& b) {
    return a.text == b.text && a.zeile == b.zeile && a.spalte == b.spalte && a.schriftart == b.schriftart &&
           a.textfarbe[0] == b.textfarbe[0] && a.textfarbe[1] == b.textfarbe[1] && a.textfarbe[2] == b.textfarbe[2] &&
           a.faktor == b.faktor && a.knopfhoehe == b.knopfhoehe && a.anzeigezeit == b.anzeigezeit &&
           a.bildposition == b.bildposition && a.keine_weiteren == b.keine_weiteren && a.bild == b.bild &&
           a.titel == b.titel && a.abbruch == b.abbruch && a.abbruch_text == b.abbruch_text &&
           a.fensterfarbe[0] == b.fensterfarbe[0] && a.fensterfarbe[1] == b.fensterfarbe[1] &&
           a.fensterfarbe[2] == b.fensterfarbe[2];
  };
  const std::string pfad = dir_ + "u.rec";
  for (const auto& zeilen : faelle) {
    SCOPED_TRACE(zeilen[0]);
    schreiben(pfad, zeilen);
    Hinweisliste vorher, nachher;
    ASSERT_EQ(hinweise_lesen(pfad, vorher), "");
    const Hinweis h = hinweis_aus_satz(vorher.saetze[0]);
    std::string erste = zeilen[1];
    for (char& c : erste)
      if (c == '|') c = '\1';
    EXPECT_EQ(h.text.substr(0, h.text.find("\r\n")), erste) << "the first line is text, whole";
    ASSERT_EQ(umschreiben(pfad, 1, &h), "");
    ASSERT_EQ(hinweise_lesen(pfad, nachher), "");
    ASSERT_EQ(nachher.saetze.size(), vorher.saetze.size());
    const Hinweis g = hinweis_aus_satz(nachher.saetze[0]);
    EXPECT_TRUE(gleich(g, h)) << "text \"" << g.text << "\" for \"" << h.text << "\"";
    EXPECT_EQ(nachher.zeilen, vorher.zeilen);
  }
  /* the numbers as read: whole, and the font kind beyond the table */
  schreiben(pfad, faelle[4]);
  Hinweisliste l;
  ASSERT_EQ(hinweise_lesen(pfad, l), "");
  const Hinweis h = hinweis_aus_satz(l.saetze[0]);
  EXPECT_EQ(h.zeile, std::strtod(gross.c_str(), nullptr)) << "as large as written";
  EXPECT_EQ(h.spalte, -h.zeile);
  EXPECT_EQ(h.schriftart, "Proportionalschrift");
  EXPECT_EQ(h.textfarbe[0], 1e307);
}

/* Merging: each file after the first starts where the one before ended;
** inside a note the text is copied and the end line is moved by as much as
** every other line. */
TEST_F(Recorder, MergedTimesFollowWithoutAGap) {
  schreiben(dir_ + "a.rec", {"#S eins #5", "#K 1 #7", "#E #9"});
  schreiben(dir_ + "b.rec", {"#S zwei #100", kopf("N", "#101"), "#Text #0", "#h #102", "#E #104"});
  std::vector<std::string> quellen;
  ASSERT_EQ(quellen_pruefen(dir_ + "a.rec\r\n\r\n  " + dir_ + "b.rec  \r\n\r\n", dir_ + "z.rec", quellen), "");
  ASSERT_EQ(quellen.size(), 2u);
  ASSERT_EQ(zusammenfuegen(quellen, dir_ + "z.rec"), "");
  EXPECT_EQ(zeilen_von(dir_ + "z.rec"),
            (std::vector<std::string>{"#S eins #0", "#K 1 #2", "#E #4", "#S zwei #4", kopf("N", "#5"), "#Text #0",
                                      "#h #6", "#E #8"}));
}

/* The source list: at least two files, none of them the target, by name in
** any letter case or as the same file under another name; each must be a
** recorder file. */
TEST_F(Recorder, SourceListChecks) {
  schreiben(dir_ + "a.rec", {"#S #1"});
  schreiben(dir_ + "b.rec", {"#S #2"});
  schreiben(dir_ + "z.rec", {"#S #3"});
  schreiben(dir_ + "kaputt.rec", {"kaputt"});
  fs::create_symlink(dir_ + "z.rec", dir_ + "anders.rec");
  const std::string a = dir_ + "a.rec", b = dir_ + "b.rec", z = dir_ + "z.rec";
  const std::string zwei = OEM("Es müssen mindestens 2 Dateinamen angegeben werden. Jeder Dateiname muß in einer neuen "
                               "Zeile beginnen.");
  struct Fall {
    std::string liste;
    std::string meldung;
  } const kFaelle[] = {
      {a + "\r\n\r\n", zwei},
      {"\r\n   \r\n", zwei},
      {a + "\r\n\r\n" + dir_ + "Z.REC", "Datei Nr. 3 ist identisch mit der Zieldatei"},
      {a + "\r\n" + dir_ + "anders.rec\r\n" + b, "Datei Nr. 2 ist identisch mit der Zieldatei"},
      {a + "\r\n" + dir_ + "kaputt.rec", "Die Datei " + dir_ + "kaputt.rec ist keine Recorderdatei."},
      {a + "\n" + b, ""},
  };
  for (const Fall& f : kFaelle) {
    std::vector<std::string> q;
    EXPECT_EQ(quellen_pruefen(f.liste, z, q), f.meldung) << f.liste;
  }
  EXPECT_EQ(zeilen_von(z), std::vector<std::string>{"#S #3"}) << "the target is never touched by the check";
}

/* ------------------------------------------------------------ the dialogs */

void ausfuehren(int code, const std::string& skript) {
  werkbank().menuewahl = code;
  win::automation::script_start_text(skript);
  EXPECT_EQ(genparam::progpar2(), 1);
}

/* Function 90: the file, the list of its notes, a note in mask 1; the
** preview is a message box with the note's title, text and buttons that
** closes itself after its display time. */
TEST_F(Recorder, PreviewClosesAfterItsDisplayTime) {
  const std::string pfad = dir_ + "v.rec";
  schreiben(pfad, {"#S #1", kopf("Vorschau", "#2", 1), "Erste Zeile", "Zweite Zeile", "#h #3", "#E #4"});
  ausfuehren(90, "type " + pfad + "\nkey Tab\nkey Alt+b\ndump liste\nsnap liste\nkey Enter\ndump maske1\nsnap maske1\n"
                     "key Alt+v\ndump vorschau\nsnap vorschau\nwait 1600\ndump danach\nkey Alt+a\nsnap d1\nkey Esc\nsnap d2\n"
                     "key Alt+a\n");
  const std::string liste = werkbank_test::datei("liste.txt");
  EXPECT_NE(liste.find("Auswahl Hinweis-Windows aus " + pfad), std::string::npos) << liste;
  EXPECT_NE(liste.find("Erste Zeile Zweite Zeile"), std::string::npos) << liste;
  const std::string maske = werkbank_test::datei("maske1.txt");
  EXPECT_NE(maske.find("Hinweis-Window bearbeiten"), std::string::npos) << maske;
  const std::string vorschau = werkbank_test::datei("vorschau.txt");
  for (const char* t : {"Vorschau", "Erste Zeile", "Zweite Zeile", "&Weiter", "&Halt", "Hinweise anzeigen"})
    EXPECT_NE(vorschau.find(t), std::string::npos) << t << "\n" << vorschau;
  EXPECT_NE(vorschau.find("window 4 \"Vorschau\""), std::string::npos) << vorschau;
  const std::string danach = werkbank_test::datei("danach.txt");
  EXPECT_EQ(danach.find("\"Vorschau\""), std::string::npos) << danach;
  EXPECT_NE(danach.find("Hinweis-Window bearbeiten"), std::string::npos) << danach;
}

/* The settings of the note in mask 3: font kind, colours, buttons and
** picture; "&OK" goes back to mask 1; "&Speichern" there rewrites the
** file with the note as edited (the title typed in mask 1). */
TEST_F(Recorder, SettingsShownAndTheNoteSaved) {
  const std::string pfad = dir_ + "s.rec";
  schreiben(pfad, kDreiNotizen);
  ausfuehren(90, "type " + pfad + "\nkey Tab\nkey Alt+b\nkey Down\nkey Enter\nkey Alt+e\ndump einstellungen\n"
                     "snap einstellungen\nkey Alt+o\nkey Tab\nkey Tab\nkey Tab\nkey Home\nkey Del\ntype Neuer Titel\nkey Tab\n"
                     "key Alt+s\ndump liste2\nkey Esc\nkey Alt+a\n");
  const std::string e = werkbank_test::datei("einstellungen.txt");
  for (const char* t : {"Einstellungen", "Schriftart", "Proportionalschrift fett", "&Abbruch-Button", "&Halt",
                        "stop.ico", "Bild &links", "Bild &zentriert", "128"})
    EXPECT_NE(e.find(t), std::string::npos) << t << "\n" << e;
  std::vector<std::string> soll = kDreiNotizen;
  soll[6] = "#H 3|5|2|0|0|128|10|15|0|0|X|stop.ico|Neuer Titel|&Halt|-1|-1|-1 #10";
  EXPECT_EQ(zeilen_von(pfad), soll);
  EXPECT_NE(werkbank_test::datei("liste2.txt").find("Neuer Titel"), std::string::npos);
}

/* The merge mask: two files typed one a line and the target; a single file
** is refused with its message; an existing target is only overwritten
** after "&Ja". */
TEST_F(Recorder, MergeThroughTheMask) {
  schreiben(dir_ + "a.rec", {"#S #5", "#E #9"});
  schreiben(dir_ + "b.rec", {"#S #100", "#E #104"});
  ausfuehren(91, "type " + dir_ + "a.rec\nkey Tab\ntype " + dir_ + "z.rec\nkey Alt+s\ndump einer\nkey Enter\n"
                     "snap zusammen\nkey End\nkey Enter\ntype " + dir_ + "b.rec\nkey Alt+s\nkey Alt+s\n"
                     "dump ueberschreiben\nkey Alt+n\nkey Alt+a\n");
  EXPECT_NE(werkbank_test::kastentext("einer.txt").find("Es müssen mindestens 2 Dateinamen angegeben werden."),
            std::string::npos)
      << werkbank_test::kastentext("einer.txt");
  EXPECT_NE(werkbank_test::kastentext("ueberschreiben.txt").find("existiert bereits."), std::string::npos)
      << werkbank_test::kastentext("ueberschreiben.txt");
  EXPECT_EQ(zeilen_von(dir_ + "z.rec"), (std::vector<std::string>{"#S #0", "#E #4", "#S #4", "#E #8"}));
}

/* F2 in mask 1 reads a note of another file through mask 2: that file and
** note become the ones "&Speichern" rewrites; the first file stays as it
** was. */
TEST_F(Recorder, ANoteReadThroughF2IsTheOneSaved) {
  const std::string v = dir_ + "v.rec", w = dir_ + "w.rec";
  schreiben(v, kDreiNotizen);
  schreiben(w, {"#S #1", kopf("W1", "#2"), "w eins", "#h #3", kopf("W2", "#4"), "w zwei", "#h #5"});
  ausfuehren(90, "type " + v + "\nkey Tab\nkey Alt+b\nkey Enter\nkey F2\ndump einlesen\nkey End\n"
                     "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\ntype w.rec\n"
                     "key Alt+w\nkey Down\nkey Enter\ndump geladen\nkey Tab\nkey Tab\nkey Tab\nkey Home\nkey Del\n"
                     "key Del\ntype Neu\nkey Tab\nkey Alt+s\nkey Esc\ndump maske8\nkey Alt+a\n");
  EXPECT_NE(werkbank_test::datei("einlesen.txt").find("Einlesen aus Recorderdatei"), std::string::npos);
  EXPECT_NE(werkbank_test::datei("geladen.txt").find("w zwei"), std::string::npos);
  EXPECT_NE(werkbank_test::datei("maske8.txt").find("w.rec"), std::string::npos);
  EXPECT_EQ(zeilen_von(v), kDreiNotizen);
  EXPECT_EQ(zeilen_von(w), (std::vector<std::string>{"#S #1", kopf("W1", "#2"), "w eins", "#h #3",
                                                     "#H 3|5|2|0|0|128|10|15|0|0|X|stop.ico|Neu|&Halt|-1|-1|-1 #4",
                                                     "w zwei", "#h #5"}));
}

/* "&Löschen" asks first: "&Nein" keeps the note, "&Ja" deletes it (its
** end line stays). */
TEST_F(Recorder, DeletingAsksFirst) {
  const std::string pfad = dir_ + "d.rec";
  schreiben(pfad, kDreiNotizen);
  ausfuehren(90, "type " + pfad + "\nkey Tab\nkey Alt+b\nkey Down\nkey Enter\nkey Alt+l\ndump frage\nkey Alt+n\n"
                     "dump nein\nkey Alt+l\nkey Alt+j\nkey Esc\nkey Alt+a\n");
  EXPECT_NE(werkbank_test::kastentext("frage.txt").find("Soll das Hinweis-Window aus der Recorderdatei"),
            std::string::npos)
      << werkbank_test::kastentext("frage.txt");
  std::vector<std::string> soll = kDreiNotizen;
  soll.erase(soll.begin() + 6, soll.begin() + 8);
  EXPECT_EQ(zeilen_von(pfad), soll);

}

/* Function 88: the configuration dialog opens with the workbench's field
** style; afterwards the style, the zoom and the fonts are read again from
** the configuration and applied. */
TEST_F(Recorder, LookSettingsReadAgainAfterTheConfigurationDialog) {
  parameter(par::feldstil) = "7";
  parameter_zahl_setzen(par::zoom, 3);
  zo_field_style = 0;
  ausfuehren(88, "dump konfig\nkey Esc\n");
  EXPECT_NE(werkbank_test::datei("konfig.txt").find("&Abbrechen"), std::string::npos);
  EXPECT_EQ(parameter_zahl(par::feldstil), 7);
  EXPECT_EQ(zo_field_style, 7);
  EXPECT_NE(parameter_zahl(par::zoom), 3) << "the zoom comes from the configuration again";
  EXPECT_EQ(werkbank().festfont.empty(), false);
}

/* ------------------------------------------------------------ the backup */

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

void leer_anlegen(const std::string& pfad) { std::ofstream(pfad, std::ios::binary) << "x"; }

/* A working directory with the libraries open, a program KUNDE and two
** icons; the backup's settings in the state lines. */
class Backup : public Recorder {
 protected:
  void SetUp() override {
    Recorder::SetUp();
    for (int n : {1, 2, 3, 9, 10}) {
      if (datopen[n] == 1) (*__xiclose[n])(n);
      datopen[n] = 0;
    }
    macrotext_schliessen();
    ASSERT_EQ(laden(dir_, {fixture("zolmdlib.txt"), fixture("zolmmlib.txt"), fixture("zolmhelp.txt")}), 0);
    parameter_vorgaben();
    zustand_lesen();
    parameter(par::arbeitsverzeichnis) = dir_;
    __ipath(1, 999, dir_.c_str(), hilf_frei);
    netzbetrieb_setzen();
    for (int n : {1, 2, 9, 10}) __indop1(n);
    ASSERT_EQ(macrotext_oeffnen(), 0);
    for (const char* n : {"kunde.pgm", "kunde.pgi", "kunde.zol", "a.ico", "b.ico", "c.bmp", "bilder/d.bmp",
                          "bilder/e.ico"}) {
      fs::create_directories(fs::path(dir_ + n).parent_path());
      leer_anlegen(dir_ + n);
    }
    fs::create_directories(dir_ + "k");
    zustand(zst::sicherung_ziel) = dir_ + "k/";
  }
  /* The list file: one name a line, LF-ended as the archivers read it. */
  std::vector<std::string> liste() {
    std::vector<std::string> v;
    std::istringstream in(lesen(dir_ + "zolmpack.inp"));
    for (std::string z; std::getline(in, z);) v.push_back(z);
    return v;
  }
  /* The names relative to the working directory, where the archiver runs. */
  std::vector<std::string> erwartete_liste() {
    std::vector<std::string> z;
    for (const char* n : {"zolmmlib", "zolmmlib.zol", "zolmmlib.i1", "zolmmlib.mcr", "zolmmlok", "zolmmlok.zol",
                          "zolmmlok.i1", "zolmdlib", "zolmdlib.zol", "zolmdlib.i1", "zol4dat2.dat", "kunde.pgm",
                          "kunde.pgi", "kunde.zol", "a.ico", "b.ico", "c.bmp"})
      z.push_back(n);
    return z;
  }
};

/* The list: the files of the working directory's state, each program's
** three files, the additional files (a pattern's matches in its folder, a
** plain name as it is, a pattern without matches nothing), each relative
** to the working directory. */
TEST_F(Backup, ListFileLines) {
  std::string muster[11];
  muster[1] = " *.ico ";
  muster[2] = "bilder\\*.bmp";
  muster[4] = "fehlt.txt";
  muster[5] = "*.xyz";
  const std::vector<std::string> z = sicherungsliste(dir_, {"KUNDE   "}, muster);
  std::vector<std::string> soll = erwartete_liste();
  soll.pop_back();
  soll.push_back("bilder/d.bmp");
  soll.push_back("fehlt.txt");
  EXPECT_EQ(z, soll);
}

/* The command: the first archive and list names followed by a blank get
** their full names, quoted where the folder needs it; the rest as typed. */
TEST_F(Backup, CommandCompletion) {
  struct Fall {
    std::string kommando, archiv, liste, dir, soll;
  } const kFaelle[] = {
      {"lharc u zolmpack.lzh @zolmpack.inp  ", "zolmpack.lzh", "zolmpack.inp", "/w/",
       "lharc u /w/zolmpack.lzh @/w/zolmpack.inp  "},
      {"JAR CVF ZOLMPACK.JAR @ZOLMPACK.INP", "zolmpack.jar", "zolmpack.inp", "/a b/",
       "JAR CVF '/a b/zolmpack.jar' @'/a b/zolmpack.inp'"},
      {"arj u x.arj !l.inp", "x.arj", "l.inp", "/w;rm -rf x/", "arj u '/w;rm -rf x/x.arj' !'/w;rm -rf x/l.inp'"},
      {"zip x.zipper x.zip @l", "x.zip", "l", "/w/", "zip x.zipper /w/x.zip @/w/l"},
  };
  for (const Fall& f : kFaelle)
    EXPECT_EQ(kommando_vervollstaendigen(f.kommando, f.archiv, f.liste, f.dir), f.soll) << f.kommando;
}

/* Through the mask: the command chosen from the list (entry 3, jar), the
** run started with F12: the list file names the files, the archive holds
** them, and it was copied to the destination. */
TEST_F(Backup, JarBackupThroughTheMask) {
  werkbank().menuewahl = 89;
  win::automation::script_start_text("key F2\ndump kommandos\nkey Down\nkey Down\nkey Enter\n"
                                     "dump maske\nsnap sichern\nkey Alt+z\ndump zusatz\nsnap zusatz\nkey Alt+o\nkey F12\nkey Esc\n");
  EXPECT_EQ(genparam::progpar2(), 1);
  const std::string k = werkbank_test::datei("kommandos.txt");
  EXPECT_NE(k.find("jar cvf zolmpack.jar @zolmpack.inp"), std::string::npos) << k;
  EXPECT_EQ(zustand(zst::sicherung_befehl), "jar cvf zolmpack.jar @zolmpack.inp");
  const std::string z = werkbank_test::datei("zusatz.txt");
  EXPECT_NE(z.find("Sichern zusätzliche Dateien"), std::string::npos) << z;
  EXPECT_NE(z.find("*.bmp"), std::string::npos) << z;
  EXPECT_EQ(liste(), erwartete_liste());
  ASSERT_TRUE(fs::exists(dir_ + "zolmpack.jar"));
  EXPECT_TRUE(fs::exists(dir_ + "k/zolmpack.jar"));
  const std::string ausgabe = dir_ + "inhalt.txt";
  ASSERT_EQ(std::system(("cd '" + dir_ + "' && jar tf zolmpack.jar > inhalt.txt").c_str()), 0);
  const std::string inhalt = lesen(ausgabe);
  for (const char* n : {"zolmmlib.mcr", "zolmdlib.i1", "kunde.pgm", "kunde.pgi", "kunde.zol", "a.ico", "b.ico"})
    EXPECT_NE(inhalt.find(n), std::string::npos) << n << "\n" << inhalt;
  EXPECT_EQ(datopen[1], 1);
  EXPECT_EQ(datopen[2], 1);
}

/* An archiver that fails is reported (with the archive's own name) and
** nothing is copied; the archive of the last backup stays as it was, the
** new file the archiver began is removed; the libraries are open again. */
TEST_F(Backup, AFailingArchiverIsReported) {
  Sicherung s;
  s.kommando = "sh -c 'echo halb > \"$0\"; exit 3' zolmpack.jar @zolmpack.inp ";
  s.liste = "zolmpack.inp";
  s.archiv = "zolmpack.jar";
  s.ziel = dir_ + "k/";
  std::ofstream(dir_ + "zolmpack.jar", std::ios::binary) << "alt";
  win::automation::script_start_text("dump fehler\nkey Enter\n");
  const std::string t = sicherung_ausfuehren(s, dir_);
  EXPECT_NE(t.find("Fehler 3"), std::string::npos) << t;
  const std::string kasten = werkbank_test::kastentext("fehler.txt");
  EXPECT_NE(kasten.find("Fehler 3 bei Sicherung mit cd "), std::string::npos) << kasten;
  EXPECT_NE(kasten.find(" && sh -c 'echo halb"), std::string::npos) << kasten;
  EXPECT_NE(kasten.find(dir_ + "zolmpack.jar @"), std::string::npos) << kasten;
  EXPECT_FALSE(fs::exists(dir_ + "k/zolmpack.jar"));
  EXPECT_EQ(lesen(dir_ + "zolmpack.jar"), "alt");
  for (const fs::directory_entry& e : fs::directory_iterator(dir_))
    EXPECT_NE(e.path().filename().string().rfind(".zolmpack", 0), 0u) << e.path();
  EXPECT_EQ(datopen[1], 1);
  EXPECT_EQ(liste().size(), 14u);
}

/* ------------------------------------------------------------ the editor afterwards */

/* A macro library with one macro whose first line is a comment, open in
** the workbench; the parameter file in the test's folder. */
class EditorDanach : public Recorder {
 protected:
  void SetUp() override {
    Recorder::SetUp();
    for (int n : {1, 2, 3, 9, 10}) {
      if (datopen[n] == 1) (*__xiclose[n])(n);
      datopen[n] = 0;
    }
    macrotext_schliessen();
    std::ofstream(dir_ + "macros.txt") << "library = MACROS\nname = \"zolmmlib\"\n\n[macro]\nname = \"FARBE\"\n"
                                          "line = \"/* Kommentar */\"\nline = \"PRINT 1\"\n";
    ASSERT_EQ(laden(dir_, {fixture("zolmdlib.txt"), dir_ + "macros.txt", fixture("zolmhelp.txt")}), 0);
    werkbank().startverzeichnis = dir_;
    parameter_vorgaben();
    for (Tastentabelle t : {Tastentabelle::editor, Tastentabelle::maskeneditor, Tastentabelle::programm})
      for (int i = 1; i <= tasten_anzahl(t); ++i) taste(t, i) = taste_standard(t, i);
    parameter(par::arbeitsverzeichnis) = dir_;
    __ipath(1, 999, dir_.c_str(), hilf_frei);
    for (int n : {1, 2, 9, 10}) __indop1(n);
  }
};

/* Entry e of a key dialog: e - 1 tabs from entry 1, the old text deleted,
** the new one typed. */
std::string eintrag(int e, const std::string& text) {
  std::string s;
  for (int i = 1; i < e; ++i) s += "key Tab\n";
  s += "key Home\n";
  for (int i = 0; i < 10; ++i) s += "key Del\n";
  return s + "type " + text + "\n";
}

/* The pixels of pure blue (0, 0, 255) in a snapshot. */
int reines_blau(const std::string& name) {
  const char* schnapp = std::getenv("ZOLM_SNAPSHOTS");
  const std::string ordner = schnapp && *schnapp ? schnapp : werkbank_test::ordner();
  const zolm_test::Png b = zolm_test::read_png(ordner + "/" + name + ".png");
  int n = 0;
  for (uint32_t p : b.px) n += p == 0x0000FF ? 1 : 0;
  return n;
}

/* The macro editor on macro FARBE: its key bar dumped and snapped; left
** with ^E. */
void editor_oeffnen(const std::string& ordner, const std::string& name) {
  zedit::Editorprogramm& e = zedit::editorprogramm();
  e.arbeitsverzeichnis = ordner;
  e.macro_name = "FARBE";
  e.startzeile = e.startspalte = 1;
  e.fehler = e.endcode = 0;
  win::automation::script_start_text("dump " + name + "\nsnap " + name + "\nkey Ctrl+E\n");
  zedit::progfull();
  while (wtiefe > 0) __wclose(1);
}

/* Saved in one process: "Einfügen Leerzeile" gives F7 up to "Weiter
** suchen" and "Kommentar" becomes 0/0/255. The macro editor opened
** afterwards binds F7 to "Weiter suchen" and labels it so in its key bar,
** and draws the comment in pure blue, which no other class of its palette
** has here. */
TEST_F(EditorDanach, TheEditorTakesTheSavedKeysAndColours) {
  editor_oeffnen(dir_, "vorher");
  ausfuehren(84, eintrag(13, "^P") + "key Tab\n" + eintrag(4, "^U F7") + "key F12\n");
  EXPECT_EQ(taste(Tastentabelle::editor, 17), "^U F7     ");
  std::string s;
  for (int i = 0; i < 15; ++i) s += "key Tab\n";
  for (const char* v : {"0", "0", "255"}) s += std::string("key Home\nkey Del\nkey Del\nkey Del\ntype ") + v + "\nkey Tab\n";
  ausfuehren(187, s + "key F12\n");
  EXPECT_EQ(parameter(static_cast<par::Zeile>(par::editor_farbe8 + 2)), "255");

  editor_oeffnen(dir_, "nachher");
  EXPECT_EQ(std::string(zedit::editor_beschriftungen()[7]), "@g_nextsu.ico,Weiter suchen");
  EXPECT_TRUE(zedit::ist_position(zedit::ed().codes, 17, zedit::ftaste(7)));
  EXPECT_FALSE(zedit::ist_position(zedit::ed().codes, 13, zedit::ftaste(7)));
  const std::string d = werkbank_test::datei("nachher.txt");
  EXPECT_NE(d.find("button 7 x 269 icon \"@G_NEXTSU.ICO\""), std::string::npos) << d.substr(d.find("buttonbar"), 400);
  EXPECT_NE(werkbank_test::datei("vorher.txt").find("/* Kommentar */"), std::string::npos);
  EXPECT_EQ(reines_blau("vorher"), 0);
  EXPECT_GT(reines_blau("nachher"), 40) << "the comment's characters";
}

}  // namespace
