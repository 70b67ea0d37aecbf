/*
** The designer's editing actions as a user runs them, in character mode and
** in graphics mode: zolmgen headless under a script on the sample's mask 1
** (row 4 "Artikel-Nr:", row 5 "Bezeichnung:" from column 4 with their
** fields from column 17, row 20 "F3/F4 Blättern ..." from column 4), each
** action's key pressed where it acts and the screen dumped after it; where
** the action changes the mask, the mask saved with "J" on leaving and read
** back with zolm-dump. In graphics mode the tool palette designtools runs
** beside the designer under a script of its own that only takes its
** messages, so that it stays until the designer ends it.
**
** The keys are the workbench's standard keys of the designer: Ins insert
** mode, F5/F8 F5 delete and insert a row, F6/F8 F6 the rest of a row,
** Backspace and Del, F9/Shift+F6 rolling, Shift+F5 duplicating a row,
** F3/F4 the cursor by ten columns, F12 the end of the input, F1 the key
** overview, F11 the menu macro, Ctrl+G the character table, Shift+F1 line
** mode, Shift+F4 the field attributes, F2 a file field, F7 the master-data
** mask, Shift+F2 the standard report, Shift+F9 the preview, Shift+F3 boxes
** (the grid in graphics mode), Shift+F7 the text file, Shift+F8 a block.
*/
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "workbench/testsupport/werkbank.h"

namespace {

/* The keys typed n times. */
std::string mal(int n, const char* taste) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string("key ") + taste + "\n";
  return s;
}

/* From the top left cell to row r, column c of the mask (the cursor
** starts there when the designer opens). */
std::string nach(int r, int c) { return mal(r - 1, "Down") + mal(c - 1, "Right"); }

/* The program description ZOLMBSP1 opened and its mask 1 given to the
** designer. */
const std::string kOeffnen = "key Alt+p\nkey Enter\ntype ZOLMBSP1\n" + mal(7, "Enter") + "key F12\nkey F12\n";

/* Leaving the designer and the workbench: "J" saves the changed mask,
** "N" leaves it as it was stored; unchanged, the designer leaves at once. */
const std::string kSpeichern = "key Esc\nkey J\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";
const std::string kVerwerfen = "key Esc\nkey N\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";
const std::string kUnveraendert = "key Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";

/* The first n characters of row r of the main window's grid in a dump
** (UTF-8, as the dump writes them). */
std::string zeile(const std::string& dump, int r, int n = 30) {
  std::istringstream in(dump);
  bool haupt = false;
  int k = 0;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("level ", 0) == 0) haupt = l.rfind("level 0 ", 0) == 0;
    if (!haupt || l.rfind("  |", 0) != 0 || ++k != r) continue;
    std::string t;
    size_t i = 3;
    for (int c = 0; c < n && i < l.size() - 1; ++c) {
      const unsigned char b = static_cast<unsigned char>(l[i]);
      const size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      t += l.substr(i, len);
      i += len;
    }
    return t;
  }
  return "";
}

/* The first n characters of t, padded with blanks to n (UTF-8). */
std::string links(const std::string& t, int n = 30) {
  std::string r;
  int zeichen = 0;
  for (size_t i = 0; i < t.size() && zeichen < n; ++zeichen) {
    const unsigned char b = static_cast<unsigned char>(t[i]);
    const size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    r += t.substr(i, len);
    i += len;
  }
  return r + std::string(static_cast<size_t>(n - zeichen), ' ');
}

/* The cursor of the status line ("Zeile: r", "Spalte: c") as "r/c". */
std::string cursor(const std::string& dump) {
  auto zahl = [&](const char* wort) {
    const size_t a = dump.find(wort);
    return a == std::string::npos ? std::string("?") : std::to_string(std::atoi(dump.c_str() + a + std::strlen(wort)));
  };
  return zahl("pane \"Zeile: ") + "/" + zahl("pane \"Spalte: ");
}

/* The mode the key bar shows: its last button switches to the other one. */
std::string modus(const std::string& dump) {
  if (dump.find("button 23 x 729 icon \"@G_ZEICH.ICO\"") != std::string::npos) return "grafik";
  if (dump.find("button 23 x 729 icon \"@G_GRAPH.ICO\"") != std::string::npos) return "zeichen";
  return "?";
}

/* The titles of the windows over the main window, joined by " | ". */
std::string titel(const std::string& dump) {
  std::istringstream in(dump);
  std::string t;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("level ", 0) != 0 || l.rfind("level 0 ", 0) == 0) continue;
    const size_t a = l.find("title \"");
    t += (t.empty() ? "" : " | ") + l.substr(a + 7, l.find('"', a + 7) - a - 7);
  }
  return t;
}

/* The data of the record of type `typ` for row `zeile` (and column
** `spalte`, 0 any) in a dump of the program description, or "-". */
std::string satz(const std::string& dump, const char* typ, int zeile, int spalte = 0) {
  char kopf[64];
  std::snprintf(kopf, sizeof kopf, "type = \"%s\"\nsub = %02d\n", typ, zeile);
  for (size_t p = dump.find(kopf); p != std::string::npos; p = dump.find(kopf, p + 1)) {
    const size_t e = dump.find("[record]", p);
    const std::string r = dump.substr(p, e == std::string::npos ? std::string::npos : e - p);
    if (spalte != 0 && r.find("sub2 = " + std::to_string(spalte) + "\n") == std::string::npos) continue;
    const size_t d = r.find("data = \"");
    return d == std::string::npos ? std::string() : r.substr(d + 8, r.find('"', d + 8) - d - 8);
  }
  return "-";
}

/* The first n characters of row r as saved (an empty row has no record). */
std::string gespeichert(const std::string& dump, int r, int n = 30) {
  const std::string t = satz(dump, "BS", r);
  return links(t == "-" ? "" : t, n);
}

class Maskenaktionen : public zolm_wb::Werkbank {
 protected:
  /* The sample's libraries made again, as the first run found them. */
  void neu_laden() {
    std::filesystem::remove_all(arbeit_);
    std::filesystem::create_directories(arbeit_);
    const std::string s = ZOLM_SAMPLE;
    ASSERT_EQ(run({ZOLM_LOAD, "--dir", arbeit_, s + "/artikel.txt", s + "/zolmbsp1.txt", s + "/macros.txt"}), 0)
        << "zolm-load: " << ausgabe_;
  }
  /* zolmgen under kOeffnen and the keys, the designer in graphics mode or
  ** in character mode; its exit code. */
  int designer(bool grafik, const std::string& tasten) {
    neu_laden();
    parameter(184, grafik ? "1" : "0");
    std::ofstream(dir_ + "/palette.txt") << "wait message 100000\n";
    return starten(kOeffnen + tasten, {"ZOLM_CHILD_SCRIPT=" + dir_ + "/palette.txt"});
  }
};

const char* const kModus[] = {"zeichen", "grafik"};

const std::string kZeile20 = "   F3/F4 Blättern   F9 Beispie";

/* The actions on the rows, one run each, in the modes that have them; in
** graphics mode the keys of actions that only character mode has change
** nothing. After the keys: row `zeile` (and row `zeile2`) as shown, the
** cursor, the mode; the rows as saved when the action changed the mask. */
TEST_F(Maskenaktionen, ActionsOnTheRowsInBothModes) {
  struct Fall {
    const char* name;
    bool grafik;
    std::string tasten;
    int zeile;
    std::string text;
    std::string cursor;
    int zeile2 = 0;
    std::string text2 = "";
  };
  const std::string leer = "";
  std::vector<Fall> faelle;
  for (bool g : {false, true}) {
    faelle.push_back(
        {"insert mode", g, nach(20, 4) + "key Ins\ntype XY\n", 20, "   XYF3/F4 Blättern   F9 Beisp", "20/6"});
    faelle.push_back({"insert mode twice", g, nach(20, 4) + "key Ins\nkey Ins\ntype XY\n", 20,
                      "   XY/F4 Blättern   F9 Beispie", "20/6"});
    faelle.push_back({"delete the previous character", g, nach(20, 6) + "key Backspace\n", 20,
                      "   F/F4 Blättern   F9 Beispiel", "20/5"});
    faelle.push_back({"delete the previous character at the first column", g, nach(20, 1) + "key Backspace\n", 20,
                      kZeile20, "20/1"});
    faelle.push_back(
        {"delete the character", g, nach(20, 4) + "key Del\n", 20, "   3/F4 Blättern   F9 Beispiel", "20/4"});
    faelle.push_back({"roll forward", g, nach(20, 1) + "key F9\n", 20, leer, "20/1", 21, kZeile20});
    faelle.push_back({"roll back", g, nach(20, 1) + "key Shift+F6\n", 20, leer, "20/1", 24, kZeile20});
    faelle.push_back({"roll on the last row", g, nach(20, 1) + mal(4, "Down") + "key F9\n", 20, kZeile20, "24/1"});
    faelle.push_back({"cursor ten columns right", g, nach(20, 5) + "key F3\n", 20, kZeile20, "20/15"});
    faelle.push_back({"cursor ten columns right and left", g, nach(20, 5) + "key F3\nkey F4\n", 20, kZeile20, "20/5"});
  }
  /* the actions of character mode alone */
  faelle.push_back({"delete the row", false, nach(20, 4) + "key F5\n", 20, leer, "20/4"});
  faelle.push_back({"delete the row, insert it below", false,
                    nach(20, 4) + "key F5\nkey Down\nkey Down\nkey F8\nkey F5\n", 20, leer, "22/4", 22, kZeile20});
  faelle.push_back({"delete the rest of the row, insert it below", false,
                    nach(20, 14) + "key F6\nkey Down\nkey Down\nkey Home\nkey F8\nkey F6\n", 20, "   F3/F4 Blät",
                    "22/1", 22, "tern   F9 Beispiel-Artikel anl"});
  faelle.push_back({"duplicate the row", false, nach(20, 1) + "key Shift+F5\n", 20, kZeile20, "21/1", 21, kZeile20});
  for (const char* taste : {"F5", "F6", "Shift+F5", "Shift+F8"}) {
    faelle.push_back({taste, true, nach(20, 4) + "key " + taste + "\nkey F8\nkey F5\nkey F8\nkey F6\n", 20, kZeile20,
                      "20/4", 21, leer});
  }
  /* rows 21 to 24 of the sample are empty */
  auto vorher = [&](int r) { return links(r == 20 ? kZeile20 : ""); };
  for (Fall& f : faelle) {
    f.text = links(f.text);
    f.text2 = links(f.text2);
  }
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.name) + " in " + kModus[f.grafik] + " mode");
    const bool aendert = f.text != vorher(f.zeile) || (f.zeile2 != 0 && f.text2 != vorher(f.zeile2));
    ASSERT_EQ(designer(f.grafik, f.tasten + "dump nach\n" + (aendert ? kSpeichern : kUnveraendert)), 0)
        << datei("stderr.txt");
    const std::string d = datei("nach.txt");
    EXPECT_EQ(zeile(d, f.zeile), f.text);
    if (f.zeile2 != 0) {
      EXPECT_EQ(zeile(d, f.zeile2), f.text2);
    }
    EXPECT_EQ(cursor(d), f.cursor);
    EXPECT_EQ(modus(d), kModus[f.grafik]);
    EXPECT_EQ(titel(d), "") << "no window over the mask";
    const std::string p = dump("zolmbsp1.pgm");
    ASSERT_FALSE(p.empty()) << ausgabe_;
    EXPECT_EQ(gespeichert(p, f.zeile), f.text) << "the row as saved";
    if (f.zeile2 != 0) {
      EXPECT_EQ(gespeichert(p, f.zeile2), f.text2) << "the second row as saved";
    }
    if (aendert) {
      EXPECT_EQ(unsauber(), "");
    }
  }
}

/* The actions at the fields of rows 4 and 5. Graphics mode shows the
** fields as objects over the text: the cursor is never left inside one
** (F3 and F4 step over it in their direction), Backspace does not delete
** into one, Del deletes the marked object, and the attributes are those
** of the marked object; its rows are read in character mode after
** Shift+F11 ("N" keeps the edits unsaved). */
TEST_F(Maskenaktionen, ActionsAtTheFieldsInBothModes) {
  struct Fall {
    const char* name;
    bool grafik;
    std::string tasten;
    std::string cursor; /* after the keys (and the window closed) */
    int zeile;
    std::string text;         /* the row as character mode shows it */
    std::string fenster = ""; /* the title of a window over the mask or a text it shows */
    std::string schliessen = "";
    bool aendert = false;
  };
  const std::string bez = "   Bezeichnung: " + std::string(20, '&');
  const std::string rechts_vom_feld = mal(1, "End") + mal(43, "Left");       /* row 5, column 37 */
  const std::string datei_feld = "key F2\nkey Enter\nkey Down\nkey Enter\n"; /* BEZ$ of ARTIKEL */
  const std::vector<Fall> faelle = {
      {"cursor ten columns right twice", false, nach(5, 5) + "key F3\nkey F3\n", "5/25", 5, bez},
      {"cursor ten columns right twice", true, nach(5, 5) + "key F3\nkey F3\n", "5/37", 5, bez},
      {"cursor right twice and left", false, nach(5, 5) + "key F3\nkey F3\nkey F4\n", "5/15", 5, bez},
      {"cursor right twice and left", true, nach(5, 5) + "key F3\nkey F3\nkey F4\n", "5/16", 5, bez},
      {"delete the previous character right of a field", false, nach(5, 1) + rechts_vom_feld + "key Backspace\n",
       "5/36", 5, "   Bezeichnung: " + std::string(19, '&'), "", "", true},
      {"delete the previous character right of a field", true, nach(5, 1) + rechts_vom_feld + "key Backspace\n", "5/37",
       5, bez},
      {"delete a character before a field", false, nach(5, 4) + "key Del\n", "5/4", 5,
       "   ezeichnung: " + std::string(20, '&'), "", "", true},
      {"delete a character before a field", true, nach(5, 4) + "key Del\n", "5/4", 5,
       "   ezeichnung: " + std::string(20, '&'), "", "", true},
      {"delete the marked field", true, "key Tab\nkey Del\n", "1/1", 4, "   Artikel-Nr:", "", "", true},
      {"field attributes at the cursor", false, nach(5, 20) + "key Shift+F4\n", "5/20", 5, bez, "Feld-Attribute",
       "key Esc\n"},
      {"field attributes away from the fields", false, nach(9, 5) + "key Shift+F4\n", "9/5", 5, bez},
      {"field attributes with nothing marked", true, nach(5, 5) + "key Shift+F4\n", "5/5", 5, bez,
       "Zum Bearbeiten der Maskenfeldattribute muß zuerst ein Feld", "key Enter\n"},
      /* the dialog left with Esc packs the field's text anew: its attributes count as changed */
      {"field attributes of the marked field", true, "key Tab\nkey Shift+F4\n", "1/1", 5, bez, "Feld-Attribute",
       "key Esc\n", true},
      {"a file field", false, nach(10, 5) + datei_feld, "10/5", 10, "    " + std::string(20, '&'), "", "", true},
      {"a file field", true, nach(10, 5) + datei_feld, "10/25", 10, "    " + std::string(20, '&'), "", "", true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.name) + " in " + kModus[f.grafik] + " mode");
    std::string s = f.tasten + "dump nach\n" + f.schliessen + "dump zu\n";
    if (f.grafik) s += std::string("key Shift+F11\n") + (f.aendert ? "key N\n" : "") + "dump zeichen\n";
    ASSERT_EQ(designer(f.grafik, s + (f.aendert ? kVerwerfen : kUnveraendert)), 0) << datei("stderr.txt");
    const std::string d = datei("nach.txt"), zu = datei("zu.txt");
    if (f.fenster.empty()) {
      EXPECT_EQ(titel(d), "");
    } else {
      EXPECT_NE((titel(d) + " | " + kaesten("nach.txt")).find(f.fenster), std::string::npos) << titel(d);
    }
    EXPECT_EQ(titel(zu), "");
    EXPECT_EQ(cursor(zu), f.cursor);
    EXPECT_EQ(modus(zu), kModus[f.grafik]);
    const std::string z = f.grafik ? datei("zeichen.txt") : zu;
    if (f.grafik) {
      EXPECT_EQ(modus(z), "zeichen") << "Shift+F11 to character mode";
    }
    EXPECT_EQ(zeile(z, f.zeile, 40), links(f.text, 40));
  }
}

/* The actions that open a window of their own, one after the other in one
** run per mode: what each shows, and after it is closed no window over the
** mask, the mode's key bar, the cursor where it was (row 5, column 8). The
** preview shows the mask as the program will (its own title); line mode
** draws with the cursor keys and ends with Esc. */
TEST_F(Maskenaktionen, WindowsOfTheActionsInBothModes) {
  struct Fall {
    const char* name;
    std::string tasten;
    std::string zeichen, grafik; /* a window title or text each mode shows */
    std::string schliessen;
  };
  const Fall faelle[] = {
      {"key overview", "key F1\n", "Löschen Zeichen       │", "Löschen Zeichen/Button│", "key Esc\n"},
      {"menu macro", "key F11\n", "Menue-Macro erzeugen ?", "Menue-Macro erzeugen ?", "key N\n"},
      {"character table", "key Ctrl+G\n", "ASCII-Zeichensatz", "ASCII-Zeichensatz", "key Esc\n"},
      {"master-data mask", "key F7\n", "Erzeugen Stammdaten-Maske", "Erzeugen Stammdaten-Maske", "key Esc\n"},
      {"standard report", "key Shift+F2\n", "Stammdaten-Modus muß zuerst zurückgesetzt werden.",
       "Stammdaten-Modus muß zuerst zurückgesetzt werden.", "key Enter\n"},
      {"text file", "key Shift+F7\n", "Datei schreiben/lesen", "Datei schreiben/lesen", "key Esc\n"},
      {"boxes, the grid", "key Shift+F3\n", "pane \"Boxen zeichnen\"", "Raster", "key Esc\n"},
      {"preview", "key Shift+F9\n", "level 0 current title \"Artikelstamm\"", "level 0 current title \"Artikelstamm\"",
       "key Esc\n"},
      {"line mode", "key Shift+F1\n", "Linien einfach oder doppelt ?", "Linien einfach oder doppelt ?",
       "key E\nkey Esc\n"},
  };
  for (bool g : {false, true}) {
    SCOPED_TRACE(std::string(kModus[g]) + " mode");
    std::string s = nach(5, 8);
    for (size_t i = 0; i < std::size(faelle); ++i) {
      s += faelle[i].tasten + "dump auf" + std::to_string(i) + "\n" + faelle[i].schliessen + "dump zu" +
           std::to_string(i) + "\n";
    }
    s += mal(5, "Down") + "key Shift+F1\nkey E\nkey Right\nkey Right\nkey Right\ndump linie\nkey Esc\ndump linie_zu\n";
    ASSERT_EQ(designer(g, s + kVerwerfen), 0) << datei("stderr.txt");
    for (size_t i = 0; i < std::size(faelle); ++i) {
      SCOPED_TRACE(faelle[i].name);
      const std::string auf = datei("auf" + std::to_string(i) + ".txt"), zu = datei("zu" + std::to_string(i) + ".txt");
      const std::string& soll = g ? faelle[i].grafik : faelle[i].zeichen;
      EXPECT_NE((auf + kaesten("auf" + std::to_string(i) + ".txt")).find(soll), std::string::npos) << auf;
      EXPECT_EQ(titel(zu), "") << "closed";
      EXPECT_EQ(modus(zu), kModus[g]);
      EXPECT_EQ(cursor(zu), "5/8");
      EXPECT_NE(zu.find("level 0 current title \"ZOLMGEN Verwalten Programm-Beschreibungen\""), std::string::npos);
    }
    const std::string linie = datei("linie.txt");
    EXPECT_NE(linie.find("pane \"Linienmodus 1\""), std::string::npos) << linie;
    EXPECT_EQ(zeile(linie, 10, 11), links("       ───", 11)) << "drawn from row 10, column 8";
    EXPECT_EQ(modus(datei("linie_zu.txt")), kModus[g]) << "line mode ended";
  }
}

/* The panes of the status line in a dump, joined by ";". */
std::string statuszeile(const std::string& dump) {
  const size_t s = dump.find("  statusline ");
  if (s == std::string::npos) return "?";
  const std::string z = dump.substr(s, dump.find('\n', s) - s);
  std::string t;
  for (size_t a = z.find(" pane \""); a != std::string::npos; a = z.find(" pane \"", a + 1)) {
    t += (t.empty() ? "" : ";") + z.substr(a + 7, z.find('"', a + 7) - a - 7);
  }
  return t;
}

/* In graphics mode the status line shows the size of the one marked field
** in front of its panes: its height in rows, a comma, its length (the
** sample's ARTNR$ is 6 characters, BEZ$ 20); nothing marked, no size. In
** character mode Tab only moves the cursor and no size shows. */
TEST_F(Maskenaktionen, TheStatusLineShowsTheSizeOfTheMarkedField) {
  ASSERT_EQ(designer(true, "dump keins\nkey Tab\ndump eins\nkey Tab\ndump zwei\n" + kUnveraendert), 0)
      << datei("stderr.txt");
  EXPECT_EQ(statuszeile(datei("keins.txt")).rfind("Stammdaten-Maske;Maske: 1;", 0), 0u)
      << statuszeile(datei("keins.txt"));
  EXPECT_EQ(statuszeile(datei("eins.txt")).rfind("1,6;Stammdaten-Maske;Maske: 1;", 0), 0u)
      << statuszeile(datei("eins.txt"));
  EXPECT_EQ(statuszeile(datei("zwei.txt")).rfind("1,20;Stammdaten-Maske;Maske: 1;", 0), 0u)
      << statuszeile(datei("zwei.txt"));
  ASSERT_EQ(designer(false, "key Tab\ndump zeichen\n" + kUnveraendert), 0) << datei("stderr.txt");
  EXPECT_EQ(statuszeile(datei("zeichen.txt")), "Stammdaten-Maske;Maske: 1;Zeile: 1;Spalte: 11");
}

/* The end of the input (F12): the order dialog, the attribute dialog of each
** of the four fields, then the mask saved and the designer in its mode; a
** faulty picture stops it in character mode. The text file (Shift+F7): the
** mask written, a row changed, the file read back, the row as written. */
TEST_F(Maskenaktionen, EndOfTheInputAndTheTextFileInBothModes) {
  for (bool g : {false, true}) {
    SCOPED_TRACE(std::string(kModus[g]) + " mode");
    ASSERT_EQ(designer(g, nach(20, 4) + "type Z\nkey F12\ndump ordnung\nkey F12\ndump attribute\n" + mal(4, "F12") +
                              "dump gespeichert\n" + kUnveraendert),
              0)
        << datei("stderr.txt");
    EXPECT_EQ(titel(datei("ordnung.txt")), "Rollbereich / Feldreihenfolge");
    EXPECT_EQ(titel(datei("attribute.txt")), "Feld-Attribute");
    const std::string d = datei("gespeichert.txt");
    EXPECT_EQ(titel(d), "");
    EXPECT_EQ(modus(d), kModus[g]);
    const std::string p = dump("zolmbsp1.pgm");
    EXPECT_EQ(gespeichert(p, 20), links("   Z3/F4 Blättern   F9 Beispie")) << p;
    EXPECT_NE(satz(p, "AT", 5, 17), "-") << "the fields stay";

    const std::string pfad = dir_ + "/maske.txt";
    std::filesystem::remove(pfad);
    ASSERT_EQ(designer(g, "key Shift+F7\nkey Space\nkey Enter\ntype " + pfad + "\nkey Enter\n" + nach(20, 4) +
                              "type QQ\ndump geaendert\nkey Shift+F7\nkey Down\nkey Space\nkey Enter\ntype " + pfad +
                              "\nkey Enter\ndump gelesen\n" + kVerwerfen),
              0)
        << datei("stderr.txt");
    const std::string text = datei("maske.txt");
    EXPECT_EQ(text.compare(0, 7, "ZOLM24;"), 0) << text.substr(0, 40);
    EXPECT_NE(text.find("\r\n6   F3/F4 Bl"), std::string::npos);
    EXPECT_EQ(zeile(datei("geaendert.txt"), 20), links("   QQ/F4 Blättern   F9 Beispie"));
    const std::string gelesen = datei("gelesen.txt");
    EXPECT_EQ(zeile(gelesen, 20), links(kZeile20));
    EXPECT_EQ(titel(gelesen), "");
    EXPECT_EQ(modus(gelesen), kModus[g]);
  }
  ASSERT_EQ(
      designer(false, nach(10, 5) + "type ^^.^^.^^^\nkey F12\ndump fehler\nkey Enter\ndump danach\n" + kVerwerfen), 0)
      << datei("stderr.txt");
  EXPECT_NE(kaesten("fehler.txt").find("Maskenfeld ist fehlerhaft"), std::string::npos) << kaesten("fehler.txt");
  EXPECT_EQ(cursor(datei("danach.txt")), "10/5");
  EXPECT_EQ(unsauber(), "");
}

}  // namespace
