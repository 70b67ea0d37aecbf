/*
** Commands of the workbench as a user runs them: the backup (an archive
** that unpacks into a fresh folder with every file of the working
** directory's state, written anew by every run, no drive letters or
** relative destinations, failures said with the words of their error
** numbers, a status line shown whole), the dBASE
** import (paths at full length, names in the working directory), and the
** commands that end without a box saying in the status line what they did
** (a listing to a file in the locale's encoding among them). zolmgen as a
** program on the sample, headless under scripts.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "workbench/testsupport/werkbank.h"

namespace {

namespace fs = std::filesystem;

class Befehle : public zolm_wb::Werkbank {
 protected:
  /* The status line's message of a dump. */
  std::string statuszeile(const std::string& dump) {
    const std::string d = datei(dump);
    const size_t a = d.find("statusline ");
    const size_t m = d.find("message \"", a);
    if (a == std::string::npos || m == std::string::npos) return "<no status line>";
    return d.substr(m + 9, d.find('"', m + 9) - m - 9);
  }
  /* Whether the status line of a dump shows its message whole. */
  bool statuszeile_ganz(const std::string& dump) {
    const std::string d = datei(dump);
    const size_t a = d.find("statusline ");
    return a != std::string::npos && d.substr(a, d.find('\n', a) - a).find("\" cut") == std::string::npos;
  }
  /* The names in a zip archive, one a line as unzip lists them. */
  std::set<std::string> zip_namen(const std::string& archiv) {
    if (run({"unzip", "-Z1", archiv}) != 0) return {"<unzip: " + ausgabe_ + ">"};
    std::set<std::string> n;
    std::istringstream in(ausgabe_);
    for (std::string z; std::getline(in, z);) n.insert(z);
    return n;
  }
  /* The files an unfinished backup left in the working directory (the
  ** new archive under its hidden name). */
  std::vector<std::string> uebrig() {
    std::vector<std::string> v;
    for (const fs::directory_entry& e : fs::directory_iterator(arbeit_))
      if (e.path().filename().string().rfind(".zolmpack", 0) == 0) v.push_back(e.path().filename().string());
    return v;
  }
  /* The backup mask: "Param", its item "Daten sichern". */
  static std::string sichern() {
    std::string s = "key Alt+a\n";
    for (int i = 0; i < 12; ++i) s += "key Down\n";
    return s + "key Enter\n";
  }
  /* "Löschen unbenutzte Macros" run through to the deletion in the
  ** network mode given, and its results checked. */
  void unbenutzte_sichern_und_loeschen(const std::string& netz);
};

/* The backup with tar, chosen from F2's list: the archive holds the
** libraries, the lock file, the state and parameter files and the program
** description, each under its name relative to the working directory; it
** unpacks into a fresh folder where every file equals the working
** directory's; the status line says the backup is done. */
TEST_F(Befehle, TheBackupUnpacksIntoAFreshFolderWhole) {
  ASSERT_EQ(starten(sichern() + "key F2\nkey Home\nkey Down\nkey Enter\nkey F12\ndump fertig\nkey Esc\nkey Esc\nquit\n"), 0)
      << datei("stderr.txt");
  EXPECT_NE(statuszeile("fertig.txt").find("Sicherung beendet"), std::string::npos) << statuszeile("fertig.txt");
  const std::string archiv = arbeit_ + "zolmpack.tar";
  ASSERT_TRUE(fs::exists(archiv)) << kaesten("fertig.txt");
  ASSERT_EQ(run({"tar", "tf", archiv}), 0) << ausgabe_;
  const std::string inhalt = ausgabe_;
  for (const char* f : {"zolmdlib", "zolmdlib.i1", "zolmdlib.zol", "zolmmlib", "zolmmlib.mcr", "zolmmlok",
                        "zolmmlok.zol", "zol4dat2.dat", "zolmbsp1.pgm", "zolmbsp1.pgi", "zolmbsp1.zol"})
    EXPECT_NE(inhalt.find(std::string(f) + "\n"), std::string::npos) << f << " is missing in:\n" << inhalt;
  EXPECT_EQ(inhalt.find('/'), std::string::npos) << "names relative to the working directory:\n" << inhalt;
  const std::string frisch = dir_ + "/frisch";
  fs::create_directories(frisch);
  ASSERT_EQ(run({"tar", "xf", archiv, "-C", frisch}), 0) << ausgabe_;
  int verglichen = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(frisch)) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(datei("frisch/" + name), datei("Beispiel/" + name)) << name;
    ++verglichen;
  }
  EXPECT_GE(verglichen, 11);
  /* the restored libraries are closed cleanly */
  for (const char* b : {"zolmdlib", "zolmmlib", "zolmmlok", "zolmbsp1"})
    EXPECT_EQ(run({ZOLMTREE_CHECK, "-q", frisch + "/" + b}), 0) << b << ": " << ausgabe_;
}

/* The copy destination: empty by default (no copy), a drive letter is
** refused with what a Linux path looks like, a copy that fails is said. */
TEST_F(Befehle, TheBackupCopyTakesLinuxPathsAndSaysWhenItFails) {
  const std::string wahl = sichern() + "key F2\nkey Home\nkey Down\nkey Enter\n";
  ASSERT_EQ(starten(wahl + "key Down\nkey Down\nkey Down\ndump ziel\ntype A:\\\nkey Enter\ndump laufwerk\nkey Enter\n"
                           "key Esc\nkey Esc\nkey Esc\nquit\n"),
            0)
      << datei("stderr.txt");
  EXPECT_NE(datei("ziel.txt").find("Archiv kopieren nach"), std::string::npos);
  const std::string laufwerk = kaesten("laufwerk.txt");
  EXPECT_NE(laufwerk.find("gibt es unter Linux nicht"), std::string::npos) << laufwerk;
  EXPECT_NE(laufwerk.find("/home/"), std::string::npos) << laufwerk;
  EXPECT_FALSE(fs::exists("/zolmpack.tar") && fs::last_write_time("/zolmpack.tar") > fs::last_write_time(arbeit_));

  /* a folder the archive cannot be copied to */
  ASSERT_EQ(starten(wahl + "key Down\nkey Down\nkey Down\ntype /proc\nkey F12\ndump kopie\nkey Enter\n"
                           "key Esc\nkey Esc\nquit\n"),
            0)
      << datei("stderr.txt");
  const std::string kopie = kaesten("kopie.txt");
  EXPECT_NE(kopie.find("beim Kopieren der Datei"), std::string::npos) << kopie;
  EXPECT_NE(kopie.find("--> /proc/zolmpack."), std::string::npos) << kopie;
}

/* Every backup writes its archive anew (zip, which would update an old
** one): two backups in a row both go well, each says in the status line as
** many files as the archive holds; a program description deleted between
** two backups is gone from the second archive; an archiver that fails is
** said and leaves the archive as it was. No new file stays beside it. */
TEST_F(Befehle, EveryBackupWritesItsArchiveAnew) {
  const std::string archiv = arbeit_ + "zolmpack.zip";
  ASSERT_EQ(starten(sichern() + "key F2\nkey Home\nkey Enter\nkey F12\ndump eins\nkey F12\ndump zwei\n"
                                "key Esc\nkey Esc\nquit\n"),
            0)
      << datei("stderr.txt");
  const std::set<std::string> vorher = zip_namen(archiv);
  for (const char* d : {"eins.txt", "zwei.txt"}) {
    EXPECT_EQ(kaesten(d).find("Fehler"), std::string::npos) << d << ": " << kaesten(d);
    EXPECT_EQ(statuszeile(d), "Sicherung beendet: " + std::to_string(vorher.size()) + " Dateien in zolmpack.zip")
        << d;
  }
  for (const char* f : {"zolmbsp1.pgm", "zolmbsp1.pgi", "zolmbsp1.zol", "zolmdlib", "zol4dat2.dat"})
    EXPECT_TRUE(vorher.count(f)) << f;
  EXPECT_EQ(uebrig(), std::vector<std::string>{});

  /* the description deleted, as the program list deletes it: its files */
  for (const char* e : {".pgm", ".pgi", ".zol"}) ASSERT_TRUE(fs::remove(arbeit_ + "zolmbsp1" + e));
  ASSERT_EQ(starten(sichern() + "key F12\ndump drei\nkey Esc\nkey Esc\nquit\n"), 0) << datei("stderr.txt");
  std::set<std::string> soll = vorher;
  for (const char* f : {"zolmbsp1.pgm", "zolmbsp1.pgi", "zolmbsp1.zol"}) soll.erase(f);
  EXPECT_EQ(zip_namen(archiv), soll);
  EXPECT_EQ(statuszeile("drei.txt"), "Sicherung beendet: " + std::to_string(soll.size()) + " Dateien in zolmpack.zip");

  /* an archiver that fails: the archive stays as the last backup left it */
  const std::string alt = datei("Beispiel/zolmpack.zip");
  ASSERT_FALSE(alt.empty());
  ASSERT_EQ(starten(sichern() + "type false zolmpack.zip -@ < zolmpack.inp\nkey F12\ndump falsch\nkey Enter\n"
                                "key Esc\nkey Esc\nquit\n"),
            0)
      << datei("stderr.txt");
  const std::string falsch = kaesten("falsch.txt");
  EXPECT_NE(falsch.find("Fehler 1 bei Sicherung mit cd "), std::string::npos) << falsch;
  EXPECT_NE(falsch.find("&& false"), std::string::npos) << falsch;
  EXPECT_EQ(datei("Beispiel/zolmpack.zip"), alt);
  EXPECT_EQ(uebrig(), std::vector<std::string>{});
}

/* A copy destination must be a full path, as in every path field: a
** relative one is refused before the run (it would lie in the working
** directory that is being backed up), and nothing is made or copied. */
TEST_F(Befehle, ARelativeCopyDestinationIsRefused) {
  ASSERT_EQ(starten(sichern() + "key F2\nkey Home\nkey Down\nkey Enter\nkey Down\nkey Down\nkey Down\n"
                                "type sicherung\nkey F12\ndump relativ\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nquit\n"),
            0)
      << datei("stderr.txt");
  const std::string k = kaesten("relativ.txt");
  EXPECT_NE(k.find("Pfad muß mit / beginnen (vollständiger Pfad)"), std::string::npos) << k;
  EXPECT_FALSE(fs::exists(arbeit_ + "sicherung"));
  EXPECT_FALSE(fs::exists(dir_ + "/sicherung"));
  EXPECT_FALSE(fs::exists(arbeit_ + "zolmpack.tar")) << "the backup ran";
}

/* The status line after a backup with a copy shows its message whole, up
** to the destination's last folder; the archive was copied there. */
TEST_F(Befehle, TheStatusLineOfABackupWithACopyIsWhole) {
  std::vector<std::string> ziele = {dir_ + "/k"};
  /* as long as the field takes (37 characters with the "/" the check adds) */
  if (dir_.size() < 24) ziele.push_back(dir_ + "/sicherungen_" + std::string(23 - dir_.size(), 'm'));
  /* tar chosen in the first run; the later ones keep it */
  std::string wahl = "key F2\nkey Home\nkey Down\nkey Enter\n";
  for (const std::string& ziel : ziele) {
    fs::create_directories(ziel);
    ASSERT_EQ(starten(sichern() + wahl + "key Down\nkey Down\nkey Down\ntype " + ziel +
                      "\nkey F12\ndump kopie\nkey Esc\nkey Esc\nquit\n"),
              0)
        << datei("stderr.txt");
    const std::string z = statuszeile("kopie.txt");
    EXPECT_TRUE(statuszeile_ganz("kopie.txt")) << z;
    EXPECT_EQ(z.rfind("Sicherung beendet: ", 0), 0u) << z;
    const std::string ende = ", kopiert nach ";
    EXPECT_NE(z.find(ende), std::string::npos) << z;
    const std::string letzter = ziel.substr(ziel.rfind('/')) + "/";
    EXPECT_EQ(z.substr(z.size() - std::min(z.size(), letzter.size())), letzter) << z;
    EXPECT_TRUE(fs::exists(ziel + "/zolmpack.tar")) << kaesten("kopie.txt");
    wahl.clear();
  }
}

/* Error numbers of the system are shown with their words: a list file
** that cannot be written (a folder in its place) and a destination on a
** file system mounted read-only (when this run may mount one). */
TEST_F(Befehle, BackupErrorsSayTheirNumbersInWords) {
  const std::string nurlesen = dir_ + "/nurlesen";
  fs::create_directories(nurlesen);
  const bool ro = run({"mount", "-t", "tmpfs", "-o", "ro,size=64k", "tmpfs", nurlesen}) == 0;
  struct Aushaengen {
    std::function<void()> f;
    ~Aushaengen() {
      if (f) f();
    }
  } aushaengen{ro ? std::function<void()>([this, nurlesen] { run({"umount", nurlesen}); }) : nullptr};
  struct Fall {
    std::string name, liste_ordner, ziel, fehler, worte;
  };
  std::vector<Fall> faelle = {{"liste", "zolmpack.inp", "", "Fehler 21 bei OPEN " + arbeit_ + "zolmpack.inp",
                               "21: Das ist ein Verzeichnis, keine Datei"}};
  if (ro)
    faelle.push_back({"nurlesen", "", nurlesen, "Fehler 30 beim Kopieren der Datei",
                      "30: Das Dateisystem ist schreibgeschützt"});
  else
    std::fprintf(stderr, "no read-only mount here (%s): its case is left out\n", ausgabe_.c_str());
  for (const Fall& f : faelle) {
    if (!f.liste_ordner.empty()) fs::create_directories(arbeit_ + f.liste_ordner);
    const std::string ziel = f.ziel.empty() ? "" : "key Down\nkey Down\nkey Down\ntype " + f.ziel + "\n";
    ASSERT_EQ(starten(sichern() + "key F2\nkey Home\nkey Down\nkey Enter\n" + ziel + "key F12\ndump " + f.name +
                      "\nkey Enter\nkey Esc\nkey Esc\nquit\n"),
              0)
        << datei("stderr.txt");
    const std::string k = kaesten(f.name + ".txt");
    EXPECT_NE(k.find(f.fehler), std::string::npos) << f.name << ": " << k;
    EXPECT_NE(k.find(f.worte), std::string::npos) << f.name << ": " << k;
    if (!f.liste_ordner.empty()) fs::remove(arbeit_ + f.liste_ordner);
  }
}

/* A dBASE header imported from a path of more than 30 characters and from a
** bare name of the working directory: both become descriptions with the
** file's fields; the import says so in the status line. */
TEST_F(Befehle, TheDbaseImportTakesLongPathsAndTheWorkingDirectory) {
  const std::string lang = arbeit_ + "daten/ein_ordner_mit_einem_langen_namen/kunden.dbf";
  zolm_wb::dbase_tabelle(lang);
  zolm_wb::dbase_tabelle(arbeit_ + "kunden2.dbf");
  const std::string einlesen = "key Alt+d\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n";
  ASSERT_EQ(starten(einlesen + "type KUNDEN\nkey Enter\nwait idle\ntype " + lang + "\nkey Enter\nkey Enter\ndump lang\n"
                    "key Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n"),
            0)
      << datei("stderr.txt");
  ASSERT_EQ(starten(einlesen + "type KUNDEN2\nkey Enter\nwait idle\ntype kunden2.dbf\nkey Enter\nkey Enter\ndump kurz\n"
                    "key Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n"),
            0)
      << datei("stderr.txt");
  const std::string d = dump("zolmdlib");
  for (const char* datei_name : {"KUNDEN", "KUNDEN2"}) {
    for (const char* feld : {"KDNR$", "NAME$", "UMSATZ"}) {
      EXPECT_NE(d.find("file = \"" + std::string(datei_name) + "\"\nitem = \"" + feld + "\""), std::string::npos)
          << datei_name << " " << feld;
    }
  }
  EXPECT_EQ(kaesten("lang.txt").find("Fehler"), std::string::npos) << kaesten("lang.txt");
  EXPECT_EQ(unsauber(), "");
}

/* The print of a file description to a file: the printer control codes of
** the parameters (line 44) before the listing, a blank group of three left
** out, while graphic list printing (line 160) is off; with it on, a file
** typed takes the listing alone. */
TEST_F(Befehle, TheListingOfADescriptionSendsTheControlCodesToRawPrintersOnly) {
  const struct {
    const char* grafik;
    std::string anfang;
  } faelle[] = {{"N", "\x1b\x45\x0f****"}, {"J", "****"}};
  int n = 0;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.grafik);
    parameter(44, "027069   015");
    parameter(160, f.grafik);
    const std::string name = "liste" + std::to_string(++n) + ".txt";
    ASSERT_EQ(starten("key Alt+d\nkey Down\nkey Enter\ntype ARTIKEL\nkey Enter\ntype " + dir_ + "/" + name +
                      "\nkey Enter\nkey Enter\nkey Esc\nkey Esc\nquit\n"),
              0)
        << datei("stderr.txt");
    const std::string l = datei(name);
    EXPECT_EQ(l.substr(0, f.anfang.size()), f.anfang) << l.substr(0, 60);
    EXPECT_EQ(l.find('\0'), std::string::npos);
  }
}

/* Copy, reorganisation and print of a description, and the program check,
** end with a word in the status line; the listing written to a file is in
** the locale's encoding (UTF-8 here); the check keeps its title. */
TEST_F(Befehle, CommandsSayWhatTheyDid) {
  const std::string datei_menue = "key Alt+d\n";
  const std::string liste = dir_ + "/liste.txt";
  ASSERT_EQ(starten(datei_menue + "key Down\nkey Enter\ntype ARTIKEL\nkey Enter\ntype " + liste +
                        "\nkey Enter\nkey Enter\ndump gedruckt\nkey Esc\nkey Esc\n" + datei_menue +
                        "key Down\nkey Down\nkey Enter\nkey Enter\ntype ARTIKEL\nkey Enter\nkey Enter\n"
                        "type ARTIKEL2\nkey Enter\nkey Enter\ndump kopiert\nkey Esc\nkey Esc\n" + datei_menue +
                        "key Down\nkey Down\nkey Down\nkey Enter\ntype ARTIKEL2\nkey Enter\nkey Enter\n"
                        "dump reorganisiert\nkey Esc\nkey Esc\n"
                        "key Alt+f\ntype ZOLMBSP1\nkey Enter\nkey Enter\ndump geprueft\n"
                        "key Esc\nkey Esc\nquit\n",
                    {"LANG=de_DE.UTF-8", "LC_ALL="}),
            0)
      << datei("stderr.txt");
  EXPECT_NE(statuszeile("gedruckt.txt").find("ARTIKEL gedruckt"), std::string::npos) << statuszeile("gedruckt.txt");
  const std::string l = datei("liste.txt");
  EXPECT_NE(l.find("SATZL\xC3\x84NGE"), std::string::npos) << "the listing in UTF-8:\n" << l;
  EXPECT_NE(statuszeile("kopiert.txt").find("kopiert"), std::string::npos) << statuszeile("kopiert.txt");
  EXPECT_NE(dump("zolmdlib").find("file = \"ARTIKEL2\""), std::string::npos);
  EXPECT_NE(statuszeile("reorganisiert.txt").find("reorganisiert"), std::string::npos)
      << statuszeile("reorganisiert.txt");
  EXPECT_NE(statuszeile("geprueft.txt").find("ZOLMBSP1 beendet: 1 Maske"), std::string::npos)
      << statuszeile("geprueft.txt");
  EXPECT_NE(datei("geprueft.txt").find("window 1 \"ZOLMGEN Programm-"), std::string::npos);
  EXPECT_EQ(unsauber(), "");
}

/* The names of the macros in a dump of a macro library. */
std::set<std::string> macronamen(const std::string& dump) {
  std::set<std::string> n;
  std::istringstream in(dump);
  bool macro = false;
  for (std::string z; std::getline(in, z);) {
    if (macro && z.rfind("name = \"", 0) == 0 && z.size() > 9) n.insert(z.substr(8, z.size() - 9));
    macro = z == "[macro]";
  }
  return n;
}

/* "Löschen unbenutzte Macros" on the sample in the network mode given
** (parameter 114, "J" or "N"): the macros no program uses (not those a
** used macro calls) are listed, backed up into a folder and deleted; the
** backup holds exactly the macros that left the library, and both
** libraries are sound. */
void Befehle::unbenutzte_sichern_und_loeschen(const std::string& netz) {
  Befehle& t = *this;
  t.parameter(114, netz);
  /* two macros beside the sample's that no program calls, and one that
  ** only a macro of the program calls */
  std::ofstream(t.dir_ + "/frei.txt", std::ios::binary)
      << "library = MACROS\nname = \"zolmmlib\"\n\n[macro]\nname = \"FREI.C\"\nline = \"PRINT 2\"\n"
         "\n[macro]\nname = \"FREI.D\"\nline = \"PRINT 3\"\n"
         "\n[macro]\nname = \"HILF.B\"\nline = \"PRINT 1\"\n"
         "\n[macro]\nname = \"ZOLMBSP1.OFFEN\"\nline = \"FEHLER = 0\"\nline = \"CALL MACRO HILF.B\"\n";
  ASSERT_EQ(t.run({ZOLM_LOAD, "--dir", t.arbeit_, "--merge", t.dir_ + "/frei.txt"}), 0) << t.ausgabe_;
  const std::set<std::string> vorher = macronamen(t.dump("zolmmlib.mcr"));
  ASSERT_TRUE(vorher.count("FREI.C") && vorher.count("FREI.D")) << t.ausgabe_;
  const std::string sicherung = t.dir_ + "/sicherung";
  fs::create_directories(sicherung);
  std::string menue = "key Alt+m\n";
  for (int i = 1; i < 9; ++i) menue += "key Down\n";
  ASSERT_EQ(t.starten(menue + "key Enter\nkey F12\nwait idle\ndump liste\nkey F12\nwait idle\ndump hinweis\n"
                               "key Enter\nwait idle\ntype " + sicherung + "\nkey Enter\nwait idle\ndump loeschen\n"
                               "key Alt+j\nwait idle\nkey Esc\nkey Esc\nquit\n"),
            0)
      << t.datei("stderr.txt");
  EXPECT_NE(t.kaesten("hinweis.txt").find("Sicherheitskopie erstellt werden"), std::string::npos)
      << t.kaesten("hinweis.txt");
  EXPECT_NE(t.kaesten("loeschen.txt").find("jetzt gel"), std::string::npos) << t.kaesten("loeschen.txt");
  ASSERT_EQ(t.run({ZOLM_DUMP, sicherung + "/zolmmlib.mcr"}), 0) << t.ausgabe_;
  const std::set<std::string> gesichert = macronamen(t.ausgabe_);
  const std::set<std::string> nachher = macronamen(t.dump("zolmmlib.mcr"));
  std::set<std::string> weg;
  for (const std::string& n : vorher)
    if (!nachher.count(n)) weg.insert(n);
  EXPECT_EQ(weg, (std::set<std::string>{"FREI.C", "FREI.D"})) << t.datei("liste.txt");
  EXPECT_EQ(gesichert, weg) << "the backup holds what left the library";
  EXPECT_EQ(t.run({ZOLMTREE_CHECK, "-q", sicherung + "/zolmmlib"}), 0) << t.ausgabe_;
  EXPECT_EQ(t.unsauber(), "");
}

TEST_F(Befehle, UnusedMacrosAreBackedUpWholeAndThenDeleted) { unbenutzte_sichern_und_loeschen("N"); }

/* In network mode the list keeps the lock of the record it ended on (the
** first unused macro) in the workbench's open of the directory; the backup
** reads every macro through an open of its own and meets none of it. */
TEST_F(Befehle, UnusedMacrosAreBackedUpWholeInNetworkMode) { unbenutzte_sichern_und_loeschen("J"); }


/* Enter on a line of the list of unused macros opens that macro in the
** editor, in network mode as without it (there the list holds the lock of
** the line it read). */
TEST_F(Befehle, AMacroOfTheUnusedListOpensInTheEditorInEitherMode) {
  std::ofstream(dir_ + "/frei.txt", std::ios::binary)
      << "library = MACROS\nname = \"zolmmlib\"\n\n[macro]\nname = \"FREI.C\"\nline = \"PRINT 2\"\n";
  ASSERT_EQ(run({ZOLM_LOAD, "--dir", arbeit_, "--merge", dir_ + "/frei.txt"}), 0) << ausgabe_;
  std::string menue = "key Alt+m\n";
  for (int i = 1; i < 9; ++i) menue += "key Down\n";
  for (const char* netz : {"N", "J"}) {
    parameter(114, netz);
    ASSERT_EQ(starten(menue + "key Enter\nkey F12\nwait idle\ndump liste\nkey Enter\nwait idle\ndump editor\n"
                              "key Esc\nwait idle\nkey Esc\nwait idle\nkey Alt+j\nwait idle\nkey Esc\nkey Esc\nquit\n"),
              0)
        << netz << datei("stderr.txt");
    EXPECT_NE(kaesten("liste.txt").find("FREI.C"), std::string::npos) << netz << kaesten("liste.txt");
    const std::string e = datei("editor.txt");
    EXPECT_NE(e.find("\"ZOLMGEN Fullscreen-Editor\""), std::string::npos) << netz;
    EXPECT_NE(e.find("PRINT 2"), std::string::npos) << netz << kaesten("editor.txt");
    EXPECT_EQ(kaesten("editor.txt").find("gesperrt"), std::string::npos) << netz << kaesten("editor.txt");
  }
  EXPECT_EQ(unsauber(), "");
}
}  // namespace
