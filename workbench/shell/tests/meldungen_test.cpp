/*
** The message, question and error boxes, the selection lists over the
** description libraries and the histories, in this process on the headless
** display, driven by automation scripts and checked on dumps (each box
** type also leaves a snapshot). The libraries are made from the
** description layer's text fixtures and one of the shell's by zolm-load.
*/
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/drawlist.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/window.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "testsupport/deadline.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/meldungen.h"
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
void module_anmelden() { programm_eintragen("progzol1", progzol1_beendet); }
}  // namespace zshell

namespace {

using namespace zshell;
using werkbank_test::datei;

const std::string kEsc(1, '\x1b');

/* A window level of a dump: its title, rows, columns, grid rows and the
** controls drawn on it. */
struct Ebene {
  std::string titel;
  int zeilen = 0, spalten = 0, breite_px = 0;
  std::vector<std::string> raster; /* 1-based: raster[0] unused */
  std::vector<std::pair<std::string, int>> knoepfe; /* caption, x */
  bool da = false;
};

/* Level n of a dump ("level n ..." and the lines after it). */
Ebene ebene(const std::string& dump, int n) {
  Ebene e;
  std::istringstream in(dump);
  std::string z;
  bool drin = false;
  while (std::getline(in, z)) {
    if (z.rfind("level ", 0) == 0) {
      drin = std::atoi(z.c_str() + 6) == n;
      if (!drin) continue;
      e.da = true;
      e.raster.assign(1, std::string());
      const size_t t = z.find("title \"");
      e.titel = z.substr(t + 7, z.find('"', t + 7) - t - 7);
      e.zeilen = std::atoi(z.c_str() + z.find(" rows ") + 6);
      e.spalten = std::atoi(z.c_str() + z.find(" columns ") + 9);
      e.breite_px = std::atoi(z.c_str() + z.find(" w ") + 3);
      continue;
    }
    if (!drin) continue;
    if (z.rfind("  |", 0) == 0) {
      e.raster.push_back(z.substr(3, z.size() - 4));
    } else if (z.find(" kind pushbutton") != std::string::npos) {
      const size_t t = z.find("text \"");
      e.knoepfe.emplace_back(z.substr(t + 6, z.find('"', t + 6) - t - 6), std::atoi(z.c_str() + z.find(" x ") + 3));
    } else if (z.rfind("window ", 0) == 0) {
      drin = false;
    }
  }
  return e;
}

class Kaesten : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { werkbank_test::einmal_starten("zolm_meldungen_test"); }
  void SetUp() override {
    endmenue = 0;
    zolm::clear_queues();
    hilf_frei = 0;
    werkbank().hauptfenster_zeilen = 22;
  }
  void TearDown() override {
    while (wtiefe > 0) __wclose(1);
    zolm::clear_queues();
    werkbank().hauptfenster_zeilen = 22;
  }
  /* meldung under a script. */
  static std::string zeigen(int typ, const std::string& text, const std::string& skript) {
    win::automation::script_start_text(skript);
    return meldung(typ, text);
  }
};

/* ================================================================ boxes */

/* The layout of boxes, as drawn: title, size, the rows of the lines and
** the buttons' columns on row H - 1 (a button's left edge lies within
** half a cell of its column). Each case leaves a snapshot. */
TEST_F(Kaesten, LayoutAsDrawn) {
  std::string sechzehn;
  for (int i = 1; i <= 16; ++i) sechzehn += (i > 1 ? ";Zeile " : "Zeile ") + std::to_string(i);
  struct Fall {
    const char* name;
    int typ;
    std::string text;
    int hauptzeilen;
    std::string titel;
    int H, W;
    std::vector<std::pair<int, std::string>> zeilen; /* row, text from column 10 */
    std::vector<int> knoepfe;
  };
  const Fall faelle[] = {
      {"typ1", 1, "Fehler|Datei fehlt", 22, "Fehler", 6, 26, {{2, ""}, {3, "Datei fehlt"}}, {9}},
      {"typ2", 2, "Speichern", 22, "", 6, 38, {{3, "Speichern"}}, {9, 21}},
      {"typ3", 3, "A|eins;zwei", 22, "A", 6, 56, {{2, "eins"}, {3, "zwei"}}, {9, 23, 37}},
      {"typ4", 4, "Drucken", 22, "", 6, 56, {{3, "Drucken"}}, {9, 23, 37}},
      {"typ5", 5, "Alle?", 22, "", 6, 62, {{3, "Alle?"}}, {9, 21, 33, 45}},
      {"typ7", 7, "Ziel", 22, "", 6, 56, {{3, "Ziel"}}, {9, 23, 37}},
      {"typ8", 8, "Weiter", 22, "", 6, 38, {{3, "Weiter"}}, {9, 21}},
      {"semicolons", 1, "a^b^c;x^y", 22, "", 6, 26, {{2, "a;b^c"}, {3, "x;y"}}, {9}},
      {"sixteen lines", 1, sechzehn, 22, "", 19, 26,
       {{2, "Zeile 1"}, {15, "Zeile 14"}, {16, "Zeile 16"}, {17, ""}}, {9}},
      {"tall main window", 1, "Fehler|Datei fehlt", 45, "Fehler", 9, 26, {{3, "Datei fehlt"}}, {9}},
  };
  for (const Fall& f : faelle) {
    SetUp();
    werkbank().hauptfenster_zeilen = f.hauptzeilen;
    const std::string name = std::string("kasten_") + (f.name[0] == 't' && f.name[3] != 'l' ? f.name : "x");
    const std::string antwort = zeigen(f.typ, f.text, "dump kasten\nsnap " + name + "\nkey Enter\n");
    const Ebene e = ebene(datei("kasten.txt"), 1);
    ASSERT_TRUE(e.da) << f.name;
    EXPECT_EQ(e.titel, f.titel) << f.name;
    EXPECT_EQ(e.zeilen, f.H) << f.name;
    EXPECT_EQ(e.spalten, f.W) << f.name;
    for (const auto& [zeile, text] : f.zeilen) {
      ASSERT_LT(static_cast<size_t>(zeile), e.raster.size()) << f.name;
      std::string t = e.raster[static_cast<size_t>(zeile)].substr(9);
      t.erase(t.find_last_not_of(' ') + 1);
      EXPECT_EQ(t, text) << f.name << " row " << zeile;
    }
    ASSERT_EQ(e.knoepfe.size(), f.knoepfe.size()) << f.name;
    const double zelle = static_cast<double>(e.breite_px) / f.W;
    for (size_t i = 0; i < f.knoepfe.size(); ++i) {
      EXPECT_LE(std::fabs(e.knoepfe[i].second - (f.knoepfe[i] - 1) * zelle), zelle / 2 + 4)
          << f.name << " button " << i + 1 << " at x " << e.knoepfe[i].second;
    }
    EXPECT_EQ(antwort, f.typ == 1 ? "O" : "J") << f.name << ": Enter takes the first button";
    EXPECT_EQ(wtiefe, 0) << f.name;
  }
}

/* Long lines: a line of 100 characters with blanks wraps at the rightmost
** blank that leaves at most 68 cells (the blank is taken out); a word of
** 100 characters stays whole and makes the box 68 + 12 = 80 wide. */
TEST_F(Kaesten, LongLinesWrapAtTheRightmostUsableBlank) {
  std::string satz;
  for (int i = 0; satz.size() < 100; ++i) satz += (i ? " " : "") + std::string(1 + i % 7, static_cast<char>('a' + i % 26));
  satz.resize(100);
  if (satz.back() == ' ') satz.back() = 'z';
  const Kasten k = kasten_berechnen(1, satz, 22);
  ASSERT_EQ(k.zeilen.size(), 3u);
  const std::string& eins = k.zeilen[1];
  const std::string& zwei = k.zeilen[2];
  EXPECT_EQ(eins + " " + zwei, satz);
  auto zellen = [](std::string t) { return static_cast<int>(__gr_len(t.data(), 2, 1.0) + 1); };
  EXPECT_LE(zellen(eins), 68);
  /* the next blank would not have fitted: its part is wider than 68 cells
  ** or longer than the 66 characters a line of the box takes at most */
  const std::string naechster = satz.substr(0, satz.find(' ', eins.size() + 1));
  EXPECT_TRUE(zellen(naechster) > 68 || naechster.size() > 66) << naechster;

  const std::string wort(100, 'w');
  const Kasten w = kasten_berechnen(1, wort, 22);
  EXPECT_EQ(w.spalten, 80);
  ASSERT_EQ(w.zeilen.size(), 3u);
  EXPECT_EQ(w.zeilen[2], wort);
  zeigen(1, wort, "dump wort\nkey Enter\n");
  EXPECT_EQ(ebene(datei("wort.txt"), 1).spalten, 80);
}

/* The lines of a box end inside it, whatever cells the main window has:
** they are measured and printed in the same font (kind 2), so a line of
** wide letters, one of narrow ones, a line at the width limit and the
** editor's memory line each end at or before the box's last column, on a
** main window of the default size, one of a small screen and one of more,
** narrower cells. */
TEST_F(Kaesten, TheLinesEndInsideTheBoxOnEveryGrid) {
  const std::string texte[] = {
      OEM("Macro-Länge: 3 / Freie Zeilen: 997 / Markierte Zeilen: 2"),
      std::string(50, 'W'),
      std::string(66, 'i') + ";" + std::string(30, 'M'),
      OEM("Das Verzeichnis /home/anwender/beispiele/Lager existiert nicht. Anlegen ? "),
      OEM("Fehler|Überschrift;Äpfel, Öfen und Übungen mit Maßen: 12345678901234567890"),
  };
  struct Raster {
    int zeilen, spalten, breite, hoehe; /* main grid and window size in pixels */
  };
  const Raster raster[] = {{22, 80, 0, 0}, {22, 80, 700, 520}, {30, 120, 1000, 740}};
  win::RECT vorher{};
  win::GetWindowRect(zolm::haupt_hwnd, &vorher);
  for (const Raster& r : raster) {
    __gr_mainsize(r.zeilen, r.spalten, 0, 0, -9999, -9999);
    if (r.breite > 0) win::MoveWindow(zolm::haupt_hwnd, 0, 0, r.breite, r.hoehe, win::TRUE);
    __pump();
    for (const std::string& t : texte) {
      meldung(0, t);
      const int l = wtiefe;
      ASSERT_GT(l, 0) << t;
      int zeilen = 0;
      zolm::zliste_fuer_alle(l, [&](ZEICHENELEM* e) {
        if (e->art != '1' || e->spalte != 10) return;
        ++zeilen;
        EXPECT_LE(e->spalte - 1 + e->textbreite, zolm::wlevel[l].spalten)
            << std::string(e->text, static_cast<size_t>(e->laenge)) << " on a grid of " << r.spalten
            << " columns, " << font_brei << " pixels each";
      });
      EXPECT_GT(zeilen, 0) << t;
      __wclose(1);
    }
  }
  __gr_mainsize(22, 80, vorher.bottom - vorher.top, vorher.right - vorher.left, vorher.top, vorher.left);
}

/* ESC: nothing in types 1, 2, 5 and 8 (the box stays; Enter answers);
** the escape text in types 3, 4 and 7, and frage answers -1. */
TEST_F(Kaesten, EscapeKey) {
  struct Fall {
    int typ;
    const char* antwort;
  };
  const Fall faelle[] = {{1, "O"}, {2, "J"}, {5, "J"}, {8, "J"}, {3, "\x1b"}, {4, "\x1b"}, {7, "\x1b"}};
  for (const Fall& f : faelle) {
    SetUp();
    const bool bleibt = std::string(f.antwort) != kEsc;
    const std::string a = zeigen(f.typ, "Frage", bleibt ? "key Esc\ndump nach_esc\nkey Enter\n" : "key Esc\n");
    EXPECT_EQ(a, f.antwort) << "type " << f.typ;
    if (bleibt) {
      EXPECT_TRUE(ebene(datei("nach_esc.txt"), 1).da) << "type " << f.typ;
    }
  }
  win::automation::script_start_text("key Esc\n");
  EXPECT_EQ(frage("Weiter"), -1);
  win::automation::script_start_text("key Enter\n");
  EXPECT_EQ(frage("Weiter"), 1);
  win::automation::script_start_text("key Tab\nkey Enter\n");
  EXPECT_EQ(frage("Weiter"), 0);
}

/* frage with a row prefix: the box's top row is that screen row and it is
** centred across; the rest of the text gets " ? "; the next box is
** centred both ways again. */
TEST_F(Kaesten, QuestionWithARowPrefix) {
  win::automation::script_start_text("dump oben\nkey Enter\n");
  frage("/05Soll der Macro gespeichert werden");
  const std::string d = datei("oben.txt");
  const size_t p = d.find("level 1 ");
  ASSERT_NE(p, std::string::npos) << d;
  EXPECT_NE(d.find("row 5 ", p), std::string::npos) << d.substr(p, 120);
  const Ebene e = ebene(d, 1);
  EXPECT_NE(e.raster[3].find("Soll der Macro gespeichert werden ?"), std::string::npos) << e.raster[3];
  EXPECT_EQ(werkbank().meldung_zeile, 0);
  zeigen(1, "mitte", "dump mitte\nkey Enter\n");
  EXPECT_EQ(datei("mitte.txt").find("row 5 ", datei("mitte.txt").find("level 1 ")), std::string::npos);
}

/* No key typed while a box was open reaches its caller, nor the answer
** letter the button queued; the box puts back the caller's key table. */
TEST_F(Kaesten, KeysTypedDuringABoxDoNotReachTheCaller) {
  Modul& m = haupt();
  m.funkma[5] = 77;
  const std::string a = zeigen(2, "Frage", "type xq\nkey F5\nkey Enter\n");
  EXPECT_EQ(a, "J");
  Zwischenwerte z;
  EXPECT_EQ(__ink()->len, 0);
  EXPECT_EQ(m.funkma[5], 77) << "the key table is back";
  EXPECT_EQ(m.funkma[23], 0);
  m.funkma[5] = 0;
}

/* A box whose input cannot start answers the escape text, not the answer
** of the box before (a "J" that would confirm a delete). */
TEST_F(Kaesten, ABoxWithoutInputNeverRepeatsTheLastAnswer) {
  EXPECT_EQ(zeigen(2, "Erste", "key Enter\n"), "J");
  Modul& m = haupt();
  m.startfld_aktiv = 1; /* the main program's added fields already run */
  EXPECT_EQ(meldung(2, "Zweite"), kEsc);
  m.startfld_aktiv = 0;
  EXPECT_EQ(wtiefe, 0);
}

/* Type 0 (hinweis) stays open with its lines and answers "0"; the caller
** closes it. */
TEST_F(Kaesten, ANoticeStaysOpen) {
  EXPECT_EQ(meldung(0, "Bitte warten"), "0");
  EXPECT_EQ(wtiefe, 1);
  EXPECT_EQ(hinweis("Noch einer"), 1);
  EXPECT_EQ(wtiefe, 2);
}

/* dateifehler: the pair, its texts from the two tables (none for a code
** they do not hold), in an error box. */
TEST_F(Kaesten, FileErrorBox) {
  EXPECT_EQ(dateifehler_text("WRITE zolmprgm", 1051, 0), std::string("Fehler 1051 0 bei WRITE zolmprgm;1051: ") +
                                                             "Datensatz nicht vorhanden");
  EXPECT_EQ(dateifehler_text("READ x", -1, 5), "Fehler-1 5 bei READ x");
  win::automation::script_start_text("dump fehler\nsnap dateifehler\nkey Enter\n");
  EXPECT_EQ(dateifehler("READ zolmdlib", 1071, 902), 1);
  const Ebene e = ebene(datei("fehler.txt"), 1);
  EXPECT_EQ(e.titel, "Fehler");
  auto zeile = [&e](int n) {
    std::string t = e.raster[static_cast<size_t>(n)].substr(9);
    return t.erase(t.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(zeile(2), "Fehler 1071 902 bei READ zolmdlib");
  EXPECT_EQ(zeile(3), "1071: Open-/Close-Fehler");
  EXPECT_EQ(zeile(4), "902:  Datei ist nicht offen");
}

/* The search dialog through suchen_ersetzen: a search fills the text and
** the case "0"; cancelled, the four texts stay as they were. The file
** dialog and the folder choice: cancelled, nothing changes and no key is
** queued. */
TEST_F(Kaesten, SearchFileAndFolderDialogs) {
  std::string such = "alt", ersetz = "alt", anzahl = "alt", gross_klein = "alt";
  /* the search field proposes the last search text: the typed one replaces it */
  win::automation::script_start_text("key Shift+End\ntype abc\nkey Tab\nkey Tab\n");
  EXPECT_EQ(suchen_ersetzen(such, ersetz, anzahl, gross_klein), 1);
  EXPECT_EQ(such, "ABC");
  EXPECT_EQ(ersetz, "");
  EXPECT_EQ(anzahl, "");
  EXPECT_EQ(gross_klein, "0");
  EXPECT_EQ(werkbank().dialog_status, 0);
  win::automation::script_start_text("key Esc\n");
  EXPECT_EQ(suchen_ersetzen(such, ersetz, anzahl, gross_klein), -1);
  EXPECT_EQ(such, "ABC");
  EXPECT_EQ(wtiefe, 0);

  std::string name = "bleibt";
  werkbank().editor_dateiname = "vorher.txt";
  win::automation::script_start_text("dump dateidialog\nkey Esc\n");
  EXPECT_EQ(datei_dialog(1, name), -1);
  EXPECT_EQ(name, "bleibt");
  EXPECT_EQ(werkbank().editor_dateiname, "vorher.txt");
  EXPECT_NE(datei("dateidialog.txt").find("Datei einlesen"), std::string::npos);

  werkbank().gewaehltes_verzeichnis = "alt";
  win::automation::script_start_text("dump ordner\nkey Esc\n");
  EXPECT_EQ(verzeichnis_waehlen("/tmp\\"), "");
  EXPECT_EQ(werkbank().gewaehltes_verzeichnis, "");
  EXPECT_NE(datei("ordner.txt").find("Verzeichnisse"), std::string::npos);
  Zwischenwerte z;
  EXPECT_EQ(__ink()->len, 0) << "no key queued";
}

/* ================================================================ histories */

TEST_F(Kaesten, Histories) {
  std::string h[kHistorie + 1];
  for (int i = 1; i <= kHistorie; ++i) h[i] = "t" + std::to_string(i);
  historie_eintragen(h, "t5");
  EXPECT_EQ(h[1], "t5");
  EXPECT_EQ(h[2], "t1");
  EXPECT_EQ(h[5], "t4");
  EXPECT_EQ(h[6], "t6");
  EXPECT_EQ(h[10], "t10");
  historie_eintragen(h, "neu");
  EXPECT_EQ(h[1], "neu");
  EXPECT_EQ(h[10], "t9") << "entry 10 dropped";

  Werkbank& b = werkbank();
  for (std::string& v : b.verzeichnis_historie) v.clear();
  b.verzeichnis_historie[1] = "/A";
  b.verzeichnis_historie[2] = "/HOME/PROJEKT";
  b.gewaehltes_verzeichnis = "/home/projekt   ";
  macros(haupt(), 51);
  EXPECT_EQ(b.verzeichnis_historie[1], "/home/projekt") << "a folder whose name differs in letter case is another";
  EXPECT_EQ(b.verzeichnis_historie[2], "/A");
  EXPECT_EQ(b.verzeichnis_historie[3], "/HOME/PROJEKT");
  b.gewaehltes_verzeichnis = "/A";
  macros(haupt(), 51);
  EXPECT_EQ(b.verzeichnis_historie[1], "/A") << "the same path moves to the front";
  EXPECT_EQ(b.verzeichnis_historie[2], "/home/projekt");
  EXPECT_EQ(b.verzeichnis_historie[3], "/HOME/PROJEKT");
  EXPECT_EQ(b.verzeichnis_historie[4], "");
  b.gewaehltes_verzeichnis = "   ";
  macros(haupt(), 51);
  EXPECT_EQ(b.verzeichnis_historie[1], "/A") << "blank does nothing";
}

/* ================================================================ lists */

class Listen : public Kaesten {
 protected:
  /* The library made anew for every test: a test deletes descriptions. */
  void SetUp() override {
    Kaesten::SetUp();
    werkbank().dialog_status = 0;
    werkbank().parameter[180].clear();
    hilf_frei = 0;
    indcl(999);
    for (int n = 1; n <= kDateien; ++n) datopen[n] = 0;
    std::filesystem::remove_all(werkbank_test::ordner() + "/bib");
    std::filesystem::create_directories(werkbank_test::ordner() + "/bib");
    for (const bool merge : {false, true}) {
      std::vector<std::string> argv = {ZOLM_LOAD, "--dir", werkbank_test::ordner() + "/bib"};
      if (merge) {
        argv.push_back("--merge");
        argv.push_back(std::string(ZOLM_SOURCE_DIR) + "/workbench/shell/tests/testdata/listen.txt");
      } else {
        for (const char* t : {"zolmdlib.txt", "zolmmlib.txt"}) argv.push_back(std::string(DESCR_TESTDATA) + "/" + t);
      }
      win::SpawnOptions o;
      const int pid = win::spawn_process(argv, o);
      int code = -1;
      ASSERT_EQ(win::wait_process(pid, zolm_test::deadline_ms(60000), &code), 1);
      ASSERT_EQ(code, 0) << "zolm-load";
    }
    __ipath(1, 999, (werkbank_test::ordner() + "/bib").c_str(), hilf_frei);
    opencl_fl = 0;
    indop(999);
    ASSERT_EQ(ok1, 0) << ok2;
  }
  static void TearDownTestSuite() { indcl(999); }
  /* The lines of a list's window (level n) without trailing blanks. */
  static std::vector<std::string> zeilen(const std::string& dump, int n) {
    std::vector<std::string> v;
    for (std::string z : ebene(dump, n).raster) {
      z.erase(z.find_last_not_of(' ') + 1);
      v.push_back(z);
    }
    return v;
  }
  static std::string alles(const std::string& dump, int n) {
    std::string t;
    for (const std::string& z : zeilen(dump, n)) t += z + "\n";
    return t;
  }
  /* Whether ZOLMDLIB holds a record of the file. */
  static bool beschreibung_da(const std::string& name) {
    STRING* d = feldvariablen(1);
    gdinit(1);
    fest_setzen(d[1], name);
    __dsta(0, 1, 0);
    return ok1 == 0 && ohne_blanks(text(d[1])) == name;
  }
};

/* The file list: a start name beyond the last description shows the list
** from the first one, without a message; the columns of each line come
** from its "#TYP", "#LEN" and "#SEK" records (a description without the
** last two: an empty length and 0 keys). */
TEST_F(Listen, FileListFromAStartNameBeyondTheLast) {
  win::automation::script_start_text("dump dateien\nsnap dateiliste\nkey Esc\n");
  EXPECT_EQ(dateien_auswahl(1, 3, 4, "ZZZ"), 0);
  const std::string d = datei("dateien.txt");
  const std::string t = alles(d, wtiefe + 2);
  const size_t a = t.find("ARTIKEL"), k = t.find("KATALOG"), u = t.find("KUNDEN");
  ASSERT_NE(a, std::string::npos) << d;
  EXPECT_LT(a, k);
  EXPECT_LT(k, u);
  EXPECT_EQ(d.find("Keine Datei"), std::string::npos);
  auto zeile = [&t](size_t p) { return t.substr(p, t.find('\n', p) - p); };
  EXPECT_EQ(zeile(a).substr(0, 57), "ARTIKEL     │ D  │30       │  12 │Artikel (dBASE)") << t;
  EXPECT_EQ(zeile(k).substr(0, 49), "KATALOG     │ E  │         │   0 │Katalog") << t;
  EXPECT_EQ(zeile(u).substr(0, 53), "KUNDEN      │ E  │58       │   1 │Kundenstamm") << t;
}

/* Typing searches the file list by name: K jumps to the first name at
** least "K", then U to the first at least "KU"; a cursor key starts a new
** search, so "A" then finds ARTIKEL. */
TEST_F(Listen, TypingSearchesAndACursorKeyRestarts) {
  win::automation::script_start_text("key K\ndump k\nkey U\ndump ku\nkey Down\nkey A\ndump a\nkey Esc\n");
  EXPECT_EQ(dateien_auswahl(1, 3, 4, ""), 0);
  struct Fall {
    const char* dump;
    const char* erste;
  };
  for (const Fall& f : {Fall{"k.txt", "KATALOG"}, Fall{"ku.txt", "KUNDEN"}, Fall{"a.txt", "ARTIKEL"}}) {
    const std::vector<std::string> z = zeilen(datei(f.dump), 2);
    ASSERT_GE(z.size(), 2u) << f.dump;
    EXPECT_EQ(z[1].substr(0, std::strlen(f.erste)), f.erste) << f.dump << "\n" << alles(datei(f.dump), 2);
  }
}

/* F5 and DEL delete a description in the plain file list only, after two
** questions; declining the second leaves it; in the file-then-field
** choice they do nothing. */
TEST_F(Listen, DeleteKeysOnlyInThePlainFileList) {
  /* the mode of the field choice: no question */
  win::automation::script_start_text("key K\nkey F5\nkey Del\ndump modus\nkey Esc\n");
  EXPECT_EQ(dateien_auswahl_modus(1, ""), 0);
  EXPECT_EQ(datei("modus.txt").find("Soll die"), std::string::npos);
  EXPECT_TRUE(beschreibung_da("KATALOG"));
  /* declined at the second question */
  win::automation::script_start_text("key K\nkey Del\ndump frage1\nkey Enter\ndump frage2\nkey Tab\nkey Enter\nkey Esc\n");
  EXPECT_EQ(dateien_auswahl(1, 3, 4, ""), 0);
  EXPECT_NE(datei("frage1.txt").find("Soll die Dateibeschreibung KATALOG gel"), std::string::npos);
  EXPECT_NE(datei("frage2.txt").find("Soll die Dateibeschreibung KATALOG wirklich gel"), std::string::npos);
  EXPECT_TRUE(beschreibung_da("KATALOG"));
  /* confirmed twice: every record of KATALOG goes, the list shows the rest */
  win::automation::script_start_text("key K\nkey F5\nkey Enter\nkey Enter\ndump danach\nkey Esc\n");
  EXPECT_EQ(dateien_auswahl(1, 3, 4, ""), 0);
  EXPECT_FALSE(beschreibung_da("KATALOG"));
  EXPECT_TRUE(beschreibung_da("KUNDEN"));
  const std::string t = alles(datei("danach.txt"), 2);
  EXPECT_EQ(t.find("KATALOG"), std::string::npos) << t;
  EXPECT_NE(t.find("KUNDEN"), std::string::npos) << t;
}

/* The field lists never show the record-kind records; the text-field list
** shows only names with "$". */
TEST_F(Listen, FieldListsHideTheRecordKindRecords) {
  struct Fall {
    int modus;
    std::vector<const char*> da, nicht;
  };
  const Fall faelle[] = {
      {1, {"ERSTE.BESTELLUNG", "KDNR", "NAME$", "STRASSE$", "UMSATZ"}, {"#TYP", "#LEN", "#SEK", "#K", "#BESCHR"}},
      {2, {"NAME$", "STRASSE$"}, {"KDNR", "UMSATZ", "ERSTE", "#TYP", "#LEN", "#SEK", "#K", "#BESCHR"}},
  };
  for (const Fall& f : faelle) {
    win::automation::script_start_text("dump felder\nkey Esc\n");
    EXPECT_EQ(felder_auswahl(f.modus, 3, 49, "KUNDEN", ""), 0);
    const std::string d = datei("felder.txt");
    const std::string t = alles(d, 2);
    EXPECT_NE(d.find("Felder von KUNDEN"), std::string::npos);
    for (const char* n : f.da) EXPECT_NE(t.find(n), std::string::npos) << f.modus << " " << n << "\n" << t;
    for (const char* n : f.nicht) EXPECT_EQ(t.find(n), std::string::npos) << f.modus << " " << n << "\n" << t;
  }
}

/* The key list: a key's fields by their names in the key's order, joined
** by ","; choosing a key returns its number (12 for "#K12"). */
TEST_F(Listen, KeyListShowsTheFieldsAndReturnsTheNumber) {
  win::automation::script_start_text("dump schluessel\nkey Down\nkey Down\nkey Enter\n");
  EXPECT_EQ(schluessel_auswahl(3, 4, "KUNDEN"), 2);
  const std::string t = alles(datei("schluessel.txt"), 2);
  EXPECT_NE(t.find(" 2 "), std::string::npos) << t;
  EXPECT_NE(t.find("UMSATZ,KDNR"), std::string::npos) << t;
  EXPECT_NE(t.find("NAME$,KDNR"), std::string::npos) << t;
  std::string zwoelf;
  for (int i = 0; i < 12; ++i) zwoelf += "key Down\n";
  win::automation::script_start_text(zwoelf + "key Enter\n");
  EXPECT_EQ(schluessel_auswahl(3, 4, "ARTIKEL"), 12);
  win::automation::script_start_text("key Esc\n");
  EXPECT_EQ(schluessel_auswahl(3, 4, "ARTIKEL"), -1);
}

/* The file-then-field choice: RETURN on a file opens its fields; a field
** chosen ends both lists with "FILE.FIELD"; the next choice of the same
** file opens the field list at the last field. */
TEST_F(Listen, FileThenFieldChoice) {
  werkbank().letzte_datei.clear();
  win::automation::script_start_text("key K\nkey U\nkey Enter\ndump feldliste\nkey Down\nkey Enter\n");
  EXPECT_EQ(dateien_auswahl_modus(1, ""), 1);
  EXPECT_NE(datei("feldliste.txt").find("Felder von KUNDEN"), std::string::npos);
  EXPECT_EQ(werkbank().gewaehltes_feld, "KUNDEN.KDNR");
  EXPECT_EQ(werkbank().letztes_feld, "KDNR");
  EXPECT_EQ(sel_aktiv, 0);
  EXPECT_EQ(gfunkma[137], nullptr) << "no binding left";
  /* text fields only; the field list starts at the last field (KDNR is no
  ** text field, so at the first one after it) */
  win::automation::script_start_text("key K\nkey U\nkey Enter\nkey Enter\n");
  EXPECT_EQ(dateien_auswahl_modus(2, ""), 1);
  EXPECT_EQ(werkbank().gewaehltes_feld, "KUNDEN.NAME$");
  /* leaving the field list returns to the file list */
  win::automation::script_start_text("key Enter\nkey Esc\ndump zurueck\nkey Esc\n");
  EXPECT_EQ(dateien_auswahl_modus(1, ""), 0);
  EXPECT_NE(datei("zurueck.txt").find("\"Dateien\""), std::string::npos);
}

/* The macro list: deleting (F5) only with dialog_status 1, after two
** questions; the macro's directory record goes. */
TEST_F(Listen, MacroListDeletesOnlyWhenAsked) {
  auto macro_da = [](const char* name) {
    STRING* m = feldvariablen(2);
    gdinit(2);
    fest_setzen(m[1], name);
    __drd(0, 2, 0);
    return ok1 == 0;
  };
  win::automation::script_start_text("key Down\nkey F5\ndump ohne\nkey Esc\n");
  EXPECT_EQ(macros_auswahl(""), 0);
  EXPECT_EQ(datei("ohne.txt").find("Soll der Macro"), std::string::npos);
  werkbank().dialog_status = 1;
  win::automation::script_start_text("key Down\nkey F5\nkey Enter\nkey Enter\ndump liste\nkey Esc\n");
  EXPECT_EQ(macros_auswahl(""), 0);
  werkbank().dialog_status = 0;
  EXPECT_FALSE(macro_da("KUNDE.JAVA"));
  EXPECT_TRUE(macro_da("KUNDE.LESEN"));
  EXPECT_EQ(alles(datei("liste.txt"), 1).find("KUNDE.JAVA"), std::string::npos);
  win::automation::script_start_text("key Enter\n");
  EXPECT_EQ(macros_auswahl("KUNDE.LESEN"), 1);
  EXPECT_EQ(ohne_blanks(text(feldvariablen(2)[1])), "KUNDE.LESEN");
}

}  // namespace
