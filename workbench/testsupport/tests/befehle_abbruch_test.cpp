/*
** Every command of the command table that writes (shell/befehle.h), run by
** zolmgen on the sample and ended by SIGKILL at each of its writes in turn:
** a first run counts the calls that change a file of the start directory
** (the kill library abbruch.so logs them with their files); the calls of
** the command are those between its script's dumps "bereit" and "fertig"
** (to the end of the run where there is no "fertig"), on files of the
** working directory or the files the command writes. Each of them ends one
** round. After the kill the next start answers its questions and opens
** the program descriptions that ask theirs (every second round), or
** zolmtree-check --repair mends what the check finds (the others); then
** every library checks clean, each one dumps as it was before the command
** or as the whole command left it, never a mix, and so does each file the
** command writes whole.
**
** A writing row of the table without a scenario here fails: a command
** added to the menu is killed at its writes like the others.
*/
#include <gtest/gtest.h>

#include <cstdio>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "workbench/shell/befehle.h"
#include "workbench/testsupport/abbruch.h"

namespace {

namespace fs = std::filesystem;

/* One command to kill: what it needs first, its script, and what it
** writes besides the libraries of the working directory. */
struct Szenario {
  const char* name = "";
  std::vector<const char*> befehle{}; /* the rows of the table it runs */
  std::string laden{};                /* a library text merged with zolm-load first */
  std::string vorher{};               /* a zolmgen script run once first */
  std::string skript{};               /* the command between "dump bereit" and "dump fertig" */
  std::vector<std::string> mehr{};    /* libraries it makes besides the sample's ("kopie1") */
  std::vector<std::string> dateien{}; /* files it writes whole, old or new bytes (of dir_) */
  bool dbase = false;                 /* a dBASE table "kunden.dbf" in the working directory */
  std::string zeichenmodus{};         /* "0": the mask designer in character mode (parameter 184) */
  std::string archiv{};               /* an archive it writes: none, or one tar lists (as after the command) */
  std::string rc{};                   /* a resource script "dialog.rc" in the start directory */
  std::string compiler{};             /* the resource compiler of "Sonstige Parameter" (parameter 156) */
};

std::string tasten(const char* taste, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string("key ") + taste + "\n";
  return s;
}

const std::string kEnde = "key Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";

/* Report 5 of ZOLMBSP1 made in the report designer: three head lines and
** two data lines. */
const std::string kReport =
    "key Alt+r\nkey Enter\ntype ZOLMBSP1\nkey Enter\ntype 5\nkey Enter\nkey Enter\ntype Bericht fuenf\n"
    "key Enter\nkey Enter\nkey Enter\ntype 60\nkey Enter\ntype 80\nkey Enter\ntype 3\nkey Enter\nkey Enter\n"
    "type 2\nkey Enter\nkey Enter\nkey Enter\ntype Kopf eins\nkey Down\ntype Kopf zwei\nkey F12\nkey Esc\nkey Esc\n";
/* The whole of ZOLMBSP1 copied to KOPIE1 (the program copy's mask 4). */
const std::string kKopie1 =
    "key Alt+p\nkey Down\nkey Down\nkey Enter\nkey Enter\ntype ZOLMBSP1\nkey Enter\ntype 0\nkey Enter\nkey Enter\n"
    "type KOPIE1\nkey Enter\ntype 0\n";

/* A description whose fields are numbered with gaps, which the
** reorganisation numbers anew. */
const std::string kLuecke = [] {
  std::string t = "library = ZOLMDLIB\nname = \"zolmdlib\"\n\n";
  const char* satz[] = {"item = \"#K00\"\npart1 = 002\ncase = \"N\"", "item = \"#LEN\"\nreclen = 00030",
                        "item = \"#SEK\"\ntype = \"0\"", "item = \"#TYP\"\ntype = \"E\"\ntext = \"Luecken\"",
                        "item = \"A$\"\nsequence = 002\ntype = \"A\"\nlength = 010",
                        "item = \"B$\"\nsequence = 005\ntype = \"A\"\nlength = 010",
                        "item = \"C$\"\nsequence = 009\ntype = \"A\"\nlength = 010"};
  for (const char* s : satz) t += std::string("[record]\nfile = \"LUECKE\"\n") + s + "\n\n";
  return t;
}();

/* Two dialogs of ZOLMBSP1 for the dialog manager: 5 "DLG_ALT" (an edit, a
** radio button and a check box; attributes for the first two) and 7
** "IDD_LEER" (a static text). */
const std::string kDialoge = [] {
  std::string t = "library = ZOLMPRGM\nname = \"zolmbsp1\"\n\n";
  const auto satz = [&t](int nr, const char* typ, int sub, int zeile, const std::string& daten, const char* mehr,
                         const std::string& extra = "") {
    char kopf[96];
    std::snprintf(kopf, sizeof kopf, "[record]\nnumber = %03d\ntype = \"%s\"\nsub = %02d\nline = %03d\n", nr, typ, sub,
                  zeile);
    std::string d;
    for (char c : daten) d += c == '"' ? std::string("\\\"") : std::string(1, c);
    t += kopf + extra + "data = \"" + d + "\"\nmore = \"" + mehr + "\"\n\n";
  };
  /* DA data: key units, radio value, macros, kind letter, fill, key tens,
  ** blank, running number */
  const auto da = [](char radio, char art, const char* nr) {
    std::string d(92, ' ');
    d[1] = radio;
    d[66] = art;
    d.replace(89, 3, nr);
    return d;
  };
  satz(5, "DK", 1, 0, "10, 10, 200, 90 STYLE WS_POPUP | WS_CAPTION", "DLG_ALT");
  satz(5, "DK", 2, 0, " CAPTION \"Alt\"", "DLG_ALT");
  satz(5, "DD", 0, 1, " EDITTEXT 101,60,10,100,12 ", "101");
  satz(5, "DD", 0, 2, " RADIOBUTTON \"Privat\",103,100,60,50,10 ", "103");
  satz(5, "DD", 0, 3, " CONTROL \"Aktiv\",104,\"Button\",BS_AUTOCHECKBOX | WS_TABSTOP,10,76,50,10 ", "104");
  satz(5, "DA", 0, 1, da(' ', 'E', "001"), "101", "fieldno = 001\nfield = \"NAME$\"\n");
  satz(5, "DA", 0, 2, da('P', 'R', "002"), "103", "fieldno = 002\nfield = \"ART$\"\n");
  satz(7, "DK", 1, 0, "0, 0, 100, 40 STYLE WS_POPUP CAPTION \"Leer\"", "IDD_LEER");
  satz(7, "DD", 0, 1, " LTEXT \"nichts\",-1,5,5,60,8 ", "-1");
  return t;
}();

/* The dialog manager of ZOLMBSP1 (F8 in the program manager). */
const std::string kDialogliste = "key Alt+p\nkey Enter\ntype ZOLMBSP1\nkey Enter\nkey F8\n";
/* The generators of the mask editor (character mode) on mask 2 of
** ZOLMBSP1: the mask given to the designer, made new first ("Anlegen ?"
** answered) or as an earlier run left it. */
const std::string kMaske2 = "key Alt+p\nkey Enter\ntype ZOLMBSP1\n" + tasten("Enter", 8) + "type 2\nkey Enter\n";
const std::string kNeueMaske2 = kMaske2 + "key Enter\nkey F12\nkey F12\n";
/* The dialog "Standard-Report" over ARTIKEL by key 0 as report 5 ("Ja"
** where report 5 exists already), all fields, up to the print field list;
** F12 there generates. */
std::string standardreport(bool ueberschreiben) {
  return "key Shift+F2\ntype ARTIKEL\nkey Enter\nkey Enter\ntype 5\nkey Enter\n" +
         std::string(ueberschreiben ? "key Alt+j\n" : "") +
         "key Enter\nkey Enter\ntype Liste\nkey Enter\nkey Space\nkey Alt+o\n";
}
/* The standard report 5 on the new mask 2, the mask itself left unsaved:
** its settings records, report and macros stay. */
const std::string kStandardreport = kNeueMaske2 + standardreport(false) + "key F12\nkey Esc\nkey Alt+n\n" + kEnde;

const std::vector<Szenario>& szenarien() {
  static const std::vector<Szenario> s = {
      {.name = "datei.speichern", .befehle = {"datei.speichern"},
       .skript = "key Alt+d\nkey Enter\ntype ARTIKEL\nkey Enter\nkey Enter\nkey Enter\ntype NEU$\ndump bereit\n"
                 "key F12\ndump fertig\n" + kEnde},
      {.name = "datei.loeschen", .befehle = {"datei.loeschen"},
       .skript = "key Alt+d\nkey Enter\ntype ARTIKEL\nkey Enter\nkey F5\nkey Alt+j\ndump bereit\nkey Alt+j\n"
                 "dump fertig\n" + kEnde},
      {.name = "datei.liste.loeschen", .befehle = {"datei.liste.loeschen"},
       .skript = "key Alt+d\nkey Enter\nkey F2\nkey Del\nkey Alt+j\ndump bereit\nkey Alt+j\ndump fertig\n" + kEnde},
      {.name = "datei.kopieren", .befehle = {"datei.kopieren"},
       .skript = "key Alt+d\nkey Down\nkey Down\nkey Enter\nkey Enter\ntype ARTIKEL\nkey Enter\nkey Enter\n"
                 "type ARTKOP\nkey Enter\ndump bereit\nkey Enter\ndump fertig\n" + kEnde},
      {.name = "datei.reorganisieren", .befehle = {"datei.reorganisieren"}, .laden = kLuecke,
       .skript = "key Alt+d\n" + tasten("Down", 3) + "key Enter\ntype LUECKE\nkey Enter\ndump bereit\nkey Enter\n"
                 "dump fertig\n" + kEnde},
      {.name = "datei.dbase", .befehle = {"datei.dbase"},
       .skript = "key Alt+d\n" + tasten("Down", 4) + "key Enter\ntype KUNDEN\nkey Enter\nwait idle\n"
                 "type kunden.dbf\nkey Enter\ndump bereit\nkey Enter\ndump fertig\n" + kEnde,
       .dbase = true},
      {.name = "macro.speichern", .befehle = {"macro.speichern"},
       .skript = "key Alt+m\nkey Enter\ntype ZOLMBSP1.ANLEGEN\nkey Enter\ntype REM neu\nkey Enter\ndump bereit\n"
                 "key F12\ndump fertig\n" + kEnde},
      {.name = "macro.loeschen.f5", .befehle = {"macro.loeschen.f5"},
       .skript = "key Alt+m\nkey Enter\ntype ZOLMBSP1.START\nkey F5\nkey Alt+j\ndump bereit\nkey Alt+j\n"
                 "dump fertig\n" + kEnde},
      {.name = "macro.liste.loeschen", .befehle = {"macro.liste.loeschen"},
       .skript = "key Alt+m\nkey Enter\nkey F2\nkey Del\nkey Alt+j\ndump bereit\nkey Alt+j\ndump fertig\n" + kEnde},
      {.name = "macro.kopieren", .befehle = {"macro.kopieren"},
       .skript = "key Alt+m\nkey Down\nkey Down\nkey Enter\nkey Enter\nkey Enter\ntype ZOLMBSP1.START\nkey Enter\n"
                 "key Enter\nkey Enter\ntype ZOLMBSP1.KOPIE\ndump bereit\nkey Enter\ndump fertig\n" + kEnde},
      {.name = "macro.reorganisieren", .befehle = {"macro.reorganisieren"},
       .vorher = "key Alt+m\n" + tasten("Down", 4) + "key Enter\ntype ZOLMBSP1.START\nkey Enter\nkey Enter\n"
                 "key Alt+j\n" + kEnde,
       .skript = "key Alt+m\n" + tasten("Down", 3) + "key Enter\ndump bereit\nkey Alt+j\ndump fertig\n" + kEnde},
      {.name = "macro.loeschen", .befehle = {"macro.loeschen"},
       .skript = "key Alt+m\n" + tasten("Down", 4) + "key Enter\ntype ZOLMBSP1.START\nkey Enter\nkey Enter\n"
                 "dump bereit\nkey Alt+j\ndump fertig\n" + kEnde},
      {.name = "macro.umbenennen", .befehle = {"macro.umbenennen"},
       .skript = "key Alt+m\n" + tasten("Down", 6) + "key Enter\ntype ZOLMBSP1.START\nkey Enter\n"
                 "type ZOLMBSP1.NEU\nkey Enter\ndump bereit\nkey Enter\ndump fertig\n" + kEnde},
      {.name = "macro.unbenutzte", .befehle = {"macro.unbenutzte"},
       .laden = "library = MACROS\nname = \"zolmmlib\"\n\n[macro]\nname = \"FREI.C\"\nline = \"PRINT 2\"\n\n"
                "[macro]\nname = \"FREI.D\"\nline = \"PRINT 3\"\n",
       .skript = "key Alt+m\n" + tasten("Down", 8) + "key Enter\nkey F12\nwait idle\nkey F12\nwait idle\n"
                 "key Enter\nwait idle\ntype {DIR}/Beispiel/sicherung\nkey Enter\nwait idle\ndump bereit\nkey Alt+j\n"
                 "wait idle\ndump fertig\n" + kEnde},
      {.name = "generator", .befehle = {"generator", "generator.quellen"},
       .skript = "key Alt+g\ntype ZOLMBSP1\nkey Enter\ndump bereit\nkey F12\nkey F12\nwait 300\ndump fertig\n" + kEnde},
      {.name = "programm.speichern", .befehle = {"programm.speichern"},
       .skript = "key Alt+p\nkey Enter\ntype ZOLMBSP1\nkey Enter\ntype Neuer Programmtext\ndump bereit\n"
                 "key Enter\ndump fertig\n" + kEnde},
      {.name = "maske.speichern", .befehle = {"maske.speichern"},
       .skript = "key Alt+p\nkey Enter\ntype ZOLMBSP1\n" + tasten("Enter", 7) + "key F12\nkey F12\n" +
                 tasten("Down", 10) + "type Neue Textzeile\ndump bereit\nkey F12\nkey F12\nkey F12\nkey Esc\n"
                 "dump fertig\n" + kEnde,
       .zeichenmodus = "0"},
      {.name = "maske.loeschen", .befehle = {"maske.loeschen"},
       .skript = "key Alt+p\nkey Enter\ntype ZOLMBSP1\n" + tasten("Enter", 8) + "key F5\nkey Alt+j\n"
                 "dump bereit\nkey Alt+j\ndump fertig\n" + kEnde},
      {.name = "programm.loeschen", .befehle = {"programm.loeschen"},
       .skript = "key Alt+p\nkey Enter\ntype ZOLMBSP1\nkey Enter\nkey F5\nkey Alt+j\ndump bereit\nkey Alt+j\n"
                 "dump fertig\n" + kEnde},
      {.name = "programm.kopieren", .befehle = {"programm.kopieren"},
       .skript = kKopie1 + "dump bereit\nkey Enter\nkey Enter\nwait 300\ndump fertig\n" + kEnde,
       .mehr = {"kopie1"}},
      {.name = "maske.kopieren", .befehle = {"maske.kopieren"},
       .skript = "key Alt+p\nkey Down\nkey Down\nkey Enter\nkey Enter\ntype ZOLMBSP1\nkey Enter\ntype 1\n"
                 "key Enter\nkey Enter\ntype ZOLMBSP1\nkey Enter\ntype 3\ndump bereit\nkey Enter\nkey Enter\n"
                 "wait 300\ndump fertig\n" + kEnde},
      {.name = "programm.reorganisieren", .befehle = {"programm.reorganisieren"},
       .skript = "key Alt+p\n" + tasten("Down", 3) + "key Enter\ntype ZOLMBSP1\nkey Enter\ndump bereit\n"
                 "key Enter\ndump fertig\n" + kEnde},
      {.name = "report.speichern", .befehle = {"report.speichern"}, .vorher = kReport + "quit\n",
       .skript = "key Alt+r\nkey Enter\ntype ZOLMBSP1\nkey Enter\ntype 5\nkey Enter\nkey F12\ntype Eins \n"
                 "key Down\nkey Home\ntype Zwei \nkey Down\nkey Home\ntype Drei neu\nkey Down\nkey Home\n"
                 "type Daten neu\ndump bereit\nkey F12\ndump fertig\n" + kEnde},
      {.name = "report.loeschen", .befehle = {"report.loeschen"}, .vorher = kReport + "quit\n",
       .skript = "key Alt+r\nkey Enter\ntype ZOLMBSP1\nkey Enter\ntype 5\nkey Enter\nkey F5\nkey Alt+j\n"
                 "dump bereit\nkey Alt+j\ndump fertig\n" + kEnde},
      {.name = "report.kopieren", .befehle = {"report.kopieren"},
       .vorher = kReport + kKopie1 + "key Enter\nkey Enter\nwait 300\n" + kEnde,
       .skript = "key Alt+r\nkey Down\nkey Down\nkey Enter\nkey Enter\ntype ZOLMBSP1\nkey Enter\ntype 5\n"
                 "key Enter\nkey Enter\ntype KOPIE1\nkey Enter\ntype 6\ndump bereit\nkey Enter\nkey Enter\n"
                 "wait 300\ndump fertig\n" + kEnde,
       .mehr = {"kopie1"}},
      /* the dialog manager: a dialog deleted, the attributes of its controls
      ** saved (the edit's order number changed, so every DA record is
      ** numbered anew), a dialog of a resource script imported over
      ** dialog 5 */
      {.name = "dialog.loeschen", .befehle = {"dialog.loeschen"}, .laden = kDialoge,
       .skript = kDialogliste + "key F5\nkey Alt+j\ndump bereit\nkey Alt+j\ndump fertig\n" + kEnde},
      {.name = "dialog.attribute", .befehle = {"dialog.attribute"}, .laden = kDialoge,
       .skript = kDialogliste + "key Enter\nkey Enter\nkey Del\nkey Del\nkey Del\ntype 9\nkey F12\n"
                 "dump bereit\nkey Esc\ndump fertig\n" + kEnde},
      /* the build of the dialog library after a dialog was deleted, over
      ** the files that a build with both dialogs left */
      {.name = "dialog.anzeigen", .befehle = {"dialog.anzeigen"}, .laden = kDialoge,
       .vorher = kDialogliste + "key Enter\nkey F8\nwait idle\nquit\n",
       .skript = kDialogliste + "key Down\nkey F5\nkey Alt+j\nkey Alt+j\nkey Enter\ndump bereit\nkey F8\nwait idle\n"
                 "dump fertig\n" + kEnde,
       .dateien = {"Beispiel/zolmdlle.rc", "Beispiel/zolmrc.bat", "Beispiel/zolmdnte.dll"}, .compiler = "RC"},
      {.name = "dialog.importieren", .befehle = {"dialog.importieren"}, .laden = kDialoge,
       .skript = "key Alt+p\nkey Enter\ntype ZOLMBSP1\nkey Enter\nkey F9\ntype {DIR}/dialog.rc\nkey Enter\n"
                 "type 5\nkey Enter\ndump bereit\nkey Alt+j\ndump fertig\n" + kEnde,
       .rc = "DLG_NEU DIALOG 10, 10, 180, 80\r\nSTYLE WS_POPUP | WS_VISIBLE | WS_CAPTION\r\nCAPTION \"Neu\"\r\n"
             "BEGIN\r\n    EDITTEXT 101,60,10,100,12\r\n    RADIOBUTTON \"Privat\",103,100,60,50,10\r\n"
             "    PUSHBUTTON \"Neu\",110,20,60,50,14\r\n    LTEXT \"Name:\",-1,10,12,40,8\r\nEND\r\n"},
      /* the generators of the mask editor: their macros as one unit, then
      ** their records in one save of the program description */
      {.name = "stammdaten", .befehle = {"stammdaten.macros", "stammdaten.erzeugen"},
       .skript = kNeueMaske2 + "key F7\ntype ARTIKEL\nkey Enter\nkey Alt+f\ndump bereit\nkey Alt+o\nkey Esc\n"
                 "key Alt+n\ndump fertig\n" + kEnde,
       .zeichenmodus = "0"},
      {.name = "menue", .befehle = {"menue.macros", "menue.erzeugen"},
       .skript = kNeueMaske2 + "key F11\nkey Enter\ndump bereit\nkey Alt+s\ndump fertig\n" + kEnde,
       .zeichenmodus = "0"},
      {.name = "standardreport", .befehle = {"standardreport.macros", "standardreport.erzeugen"},
       .vorher = kReport + "quit\n",
       .skript = kNeueMaske2 + standardreport(true) + "dump bereit\nkey F12\nkey Esc\nkey Alt+n\ndump fertig\n" + kEnde,
       .zeichenmodus = "0"},
      {.name = "standardreport.einstellungen.loeschen", .befehle = {"standardreport.einstellungen.loeschen"},
       .vorher = kStandardreport,
       .skript = kMaske2 + "key F12\nkey Shift+F2\n" + tasten("Del", 8) + "dump bereit\nkey Enter\ndump fertig\n" + kEnde,
       .zeichenmodus = "0"},
      {.name = "standardreport.report.loeschen", .befehle = {"standardreport.report.loeschen"},
       .vorher = kStandardreport,
       .skript = kMaske2 + "key F12\nkey Shift+F2\nkey Enter\nkey Enter\nkey F2\nkey Del\nkey Enter\ndump bereit\n"
                 "key Enter\ndump fertig\n" + kEnde,
       .zeichenmodus = "0"},
      /* the settings the "Param" entries change go to the parameter file
      ** through one writer, which replaces the file whole; the recorder
      ** files go through the same replacement */
      {.name = "param",
       .befehle = {"param.generierung", "param.feldattribute", "param.sonstige", "param.tasten.editor",
                   "param.tasten.masken", "param.tasten.programm", "param.farben.editor", "param.schrift",
                   "param.listendruck", "param.rollbalken", "param.fett", "param.return", "param.farben",
                   "param.recorder", "param.recorder.zusammen"},
       .skript = "key Alt+a\n" + tasten("Down", 8) + "key Enter\ndump bereit\nquit\n",
       .dateien = {"zol4dat.dat", "zolmgen.ini"}},
      /* the end writes the state file (the description worked on last) and
      ** the window's place */
      {.name = "ende", .befehle = {"ende", "datei.beenden"},
       .skript = "key Alt+d\nkey Enter\ntype ARTIKEL\nkey Enter\nkey Esc\nkey Esc\nkey Esc\ndump bereit\nquit\n",
       .dateien = {"Beispiel/zol4dat2.dat", "zolmgen.ini"}},
      /* the backup: its archive under a hidden name, renamed into place */
      {.name = "param.sichern", .befehle = {"param.sichern"},
       .skript = "key Alt+a\n" + tasten("Down", 12) + "key Enter\nkey F2\nkey Home\nkey Down\nkey Enter\n"
                 "dump bereit\nkey F12\ndump fertig\n" + kEnde,
       .archiv = "Beispiel/zolmpack.tar"},
  };
  return s;
}

/* A scenario by its name in the test's output. */
void PrintTo(const Szenario& s, std::ostream* os) { *os << s.name; }

class BefehlAbbruch : public zolm_wb::Abbruchwerkbank, public ::testing::WithParamInterface<Szenario> {
 protected:
  /* What a command changes, as the test compares it: the dumps of the
  ** libraries and the bytes of its files (a missing one as ""). */
  using Stand = std::map<std::string, std::string>;

  /* Whether something of library b is in the working directory: its
  ** header, its data file, or the mark of a replacement or a removal. */
  bool da(const std::string& b) const {
    for (const char* e : {".zol", ".pgm", ".rh", ".weg", ""}) {
      if (fs::exists(arbeit_ + b + e) && !fs::is_directory(arbeit_ + b + e)) return true;
    }
    return false;
  }
  std::vector<std::string> bibliotheken_von(const Szenario& s) const {
    std::vector<std::string> b = zolm_wb::bibliotheken();
    b.insert(b.end(), s.mehr.begin(), s.mehr.end());
    return b;
  }
  Stand stand(const Szenario& s) {
    Stand st;
    for (const std::string& b : bibliotheken_von(s)) {
      const std::string f = b == "zolmmlib" ? "zolmmlib.mcr" : b == "zolmdlib" || b == "zolmmlok" ? b : b + ".pgm";
      if (!da(b)) {
        st[f] = "<none>";
        continue;
      }
      const std::string d = dump(f);
      st[f] = d.empty() ? "<refused> " + ausgabe_ : d;
    }
    for (const std::string& d : s.dateien) st[d] = datei(d);
    /* an archive by its list of names (its bytes hold the time it was made) */
    if (!s.archiv.empty()) {
      st[s.archiv] = !fs::exists(dir_ + "/" + s.archiv)                  ? std::string("<none>")
                     : run({"tar", "tf", dir_ + "/" + s.archiv}) == 0 ? ausgabe_
                                                                       : "<broken> " + ausgabe_;
    }
    return st;
  }
  std::string unsaubere(const Szenario& s) {
    std::string t;
    for (const std::string& b : bibliotheken_von(s)) {
      if (da(b) && pruefen(b) != 0) t += b + ": " + ausgabe_;
    }
    return t;
  }
  /* zolmgen killed before call bei, the start directory's calls counted
  ** (0: counted into abbruch.log). */
  int toeten(const std::string& skript, long bei) {
    fs::remove(dir_ + "/abbruch.log");
    std::vector<std::string> env = {"LD_PRELOAD=" + std::string(ZOLM_ABBRUCH), "ZOLM_ABBRUCH_ORDNER=" + dir_ + "/",
                                    "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
    env.push_back(bei > 0 ? "ZOLM_ABBRUCH_BEI=" + std::to_string(bei) : "ZOLM_ABBRUCH_LOG=" + dir_ + "/abbruch.log");
    return starten(skript, env);
  }
  /* The calls of the command: between the dumps "bereit" and "fertig", on
  ** files of the working directory or on the command's files (their
  ** numbers in the log). */
  std::vector<long> stellen(const Szenario& s) {
    std::vector<long> v;
    bool drin = false;
    for (const std::string& z : zeilen("abbruch.log")) {
      const size_t leer = z.find(' ');
      const std::string pfad = z.substr(leer + 1);
      if (pfad.find("/bereit.txt") != std::string::npos) {
        drin = true;
        continue;
      }
      if (pfad.find("/fertig.txt") != std::string::npos) break;
      if (!drin) continue;
      bool zaehlt = pfad.rfind(arbeit_, 0) == 0;
      for (const std::string& d : s.dateien) zaehlt = zaehlt || pfad.find(fs::path(d).filename().string()) != std::string::npos;
      if (zaehlt) v.push_back(std::atol(z.substr(0, leer).c_str()));
    }
    return v;
  }
  /* The next start after a kill: its questions answered, then the program
  ** descriptions that the check finds unclean opened in the program
  ** manager, whose question comes at their open. */
  std::string erholung(const Szenario& s) {
    std::string t = zolm_wb::fragen_beantworten(unsaubere_beim_start());
    for (const std::string& b : bibliotheken_von(s)) {
      if (b.rfind("zolm", 0) == 0 && b != "zolmbsp1") continue;
      /* a removal or a replacement left unfinished is finished by the start */
      if (fs::exists(arbeit_ + b + ".weg") || fs::exists(arbeit_ + b + ".rh")) continue;
      if (!fs::exists(arbeit_ + b + ".zol") || pruefen(b) == 0) continue;
      std::string gross = b;
      for (char& c : gross) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      t += "key Alt+p\nkey Enter\ntype " + gross + "\nkey Enter\nkey Enter\nwait idle\nkey Esc\nkey Esc\nkey Esc\n";
    }
    return t + "quit\n";
  }
};

/* The rows of the table that write, each run by a scenario. */
TEST(BefehlAbbruchTabelle, EveryCommandThatWritesIsKilledAtItsWrites) {
  std::set<std::string> gedeckt;
  for (const Szenario& s : szenarien()) gedeckt.insert(s.befehle.begin(), s.befehle.end());
  for (const zshell::Befehl& b : zshell::befehle()) {
    if (b.einheit == zshell::Einheit::kKeine) continue;
    EXPECT_TRUE(gedeckt.count(b.name)) << b.name << " writes (" << win::oem_to_utf8(b.schreibt)
                                       << ") and has no scenario that kills it at its writes";
  }
  for (const std::string& n : gedeckt) EXPECT_NE(zshell::befehl_namens(n), nullptr) << n << " is no row of the table";
}

TEST_P(BefehlAbbruch, EveryWriteLeavesTheOldOrTheNewStateWhole) {
  const Szenario& s = GetParam();
  fs::create_directories(arbeit_ + "sicherung");
  if (!s.laden.empty()) {
    std::ofstream(dir_ + "/laden.txt", std::ios::binary) << s.laden;
    ASSERT_EQ(run({ZOLM_LOAD, "--dir", arbeit_, "--merge", dir_ + "/laden.txt"}), 0) << ausgabe_;
  }
  if (s.dbase) zolm_wb::dbase_tabelle(arbeit_ + "kunden.dbf");
  if (!s.rc.empty()) std::ofstream(dir_ + "/dialog.rc", std::ios::binary) << s.rc;
  if (!s.zeichenmodus.empty()) parameter(184, s.zeichenmodus);
  if (!s.compiler.empty()) parameter(156, s.compiler);
  if (!s.vorher.empty()) {
    ASSERT_EQ(starten("wait 300\n" + s.vorher), 0) << datei("stderr.txt");
  }
  std::string skript = "wait 300\n" + s.skript;
  for (size_t p; (p = skript.find("{DIR}")) != std::string::npos;) skript.replace(p, 5, dir_);
  festhalten();
  /* the whole command once, counted */
  ASSERT_EQ(toeten(skript, 0), 0) << datei("stderr.txt");
  ASSERT_EQ(unsaubere(s), "") << "the command itself leaves its libraries sound";
  const std::vector<long> punkte = stellen(s);
  ASSERT_FALSE(punkte.empty()) << "the command wrote nothing:\n" << datei("abbruch.log");
  /* the state after the command: the script up to its "dump fertig",
  ** then the end (what the script does after it is not the command's) */
  Stand neu = stand(s);
  if (const size_t f = skript.find("dump fertig\n"); f != std::string::npos) {
    zuruecksetzen();
    ASSERT_EQ(starten(skript.substr(0, f + 12) + "quit\n"), 0) << datei("stderr.txt");
    neu = stand(s);
  }
  /* the state before the command: what a kill before its first write
  ** leaves, once repaired (what the script did before it stays) */
  zuruecksetzen();
  toeten(skript, punkte.front());
  alle_reparieren();
  const Stand alt = stand(s);
  std::string anders;
  for (const auto& [was, vorher] : alt) anders += vorher != neu.at(was) ? was + " " : "";
  /* a reorganisation changes what the files hold, not what they say */
  if (s.name != std::string("macro.reorganisieren") && s.name != std::string("programm.reorganisieren")) {
    ASSERT_NE(anders, "") << "the command changed nothing";
  }
  for (size_t runde = 0; runde < punkte.size(); ++runde) {
    const long bei = punkte[runde];
    SCOPED_TRACE(std::string(s.name) + ": killed before call " + std::to_string(bei) + " (" +
                 std::to_string(runde + 1) + " of " + std::to_string(punkte.size()) + " of the command)");
    zuruecksetzen();
    toeten(skript, bei);
    if (runde % 2 == 0) {
      ASSERT_EQ(starten(erholung(s), {}, 120, "erholung.txt"), 0) << datei("stderr.txt");
    } else {
      alle_reparieren();
      for (const std::string& b : s.mehr) {
        if (da(b) && pruefen(b) != 0) {
          EXPECT_EQ(reparieren(b), 0) << b << ": " << ausgabe_;
        }
      }
    }
    ASSERT_EQ(unsaubere(s), "");
    const Stand jetzt = stand(s);
    for (const auto& [was, vorher] : alt) {
      EXPECT_TRUE(jetzt.at(was) == vorher || jetzt.at(was) == neu.at(was))
          << was << " is neither as before the command nor as after it:\n" << jetzt.at(was);
    }
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Befehle, BefehlAbbruch, ::testing::ValuesIn(szenarien()),
                         [](const ::testing::TestParamInfo<Szenario>& i) {
                           std::string n = i.param.name;
                           for (char& c : n) c = c == '.' ? '_' : c;
                           return n;
                         });

/* The print field list of the standard report keeps its lines in a work
** file of its own in the temporary folder, named by its workbench's
** process: a workbench killed while the list is open leaves it, and the
** next start removes it; a start while its workbench runs leaves it. */
class Arbeitsdatei : public zolm_wb::Abbruchwerkbank {
 protected:
  /* The entries of the temporary folder tmp that belong to process pid. */
  static std::vector<std::string> von(const std::string& tmp, int pid) {
    std::vector<std::string> v;
    const std::string praefix = "zolmhrep" + std::to_string(pid) + "_";
    for (const auto& e : fs::directory_iterator(tmp)) {
      if (e.path().filename().string().rfind(praefix, 0) == 0) v.push_back(e.path().filename().string());
    }
    return v;
  }
};

TEST_F(Arbeitsdatei, TheNextStartRemovesTheWorkFileOfAKilledWorkbench) {
  parameter(184, "0");
  const std::string tmp = dir_ + "/tmp";
  fs::create_directories(tmp);
  const std::vector<std::string> env = {"TMPDIR=" + tmp};
  const int a = starten_ohne_warten("wait 300\n" + kNeueMaske2 + standardreport(false) +
                                        "dump offen\nwait message\n" + kEnde,
                                    env);
  ASSERT_GT(a, 0);
  ASSERT_TRUE(erscheint(dir_ + "/offen.txt")) << datei("stderr.txt");
  EXPECT_NE(datei("offen.txt").find("Druck-Felder"), std::string::npos) << datei("offen.txt");
  const std::vector<std::string> liste = von(tmp, a);
  ASSERT_EQ(liste.size(), 2u) << "the name file and its folder";
  /* another start while the list is open leaves it */
  ASSERT_EQ(starten("quit\n", env, 120, "zweiter.txt"), 0) << datei("stderr.txt");
  EXPECT_EQ(von(tmp, a), liste);
  ::kill(a, SIGKILL);
  int code = 0;
  ASSERT_EQ(win::wait_process(a, 60000, &code), 1);
  EXPECT_EQ(von(tmp, a), liste) << "a killed workbench leaves its work file";
  ASSERT_EQ(starten(zolm_wb::fragen_beantworten(unsaubere_beim_start()) + "quit\n", env, 120, "dritter.txt"), 0)
      << datei("stderr.txt");
  EXPECT_TRUE(von(tmp, a).empty()) << "the next start removes it";
  EXPECT_TRUE(fs::is_empty(tmp));
}

}  // namespace
