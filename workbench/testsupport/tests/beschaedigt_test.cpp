/*
** Damaged libraries under the workbench: each kind of damage to a file of
** the sample's working directory (emptied, cut, overwritten, a pipe or a
** link to a device in the file's place) met where a user meets it, with
** zolmgen as a program on the sample, headless under a script.
**
** For every damage: zolmgen ends as the script asks (no crash, no wait on a
** pipe); one box names the library and the command that repairs it, where
** the library is opened (the workbench's own libraries at its start, a
** program description when it is opened, a record or a macro text when it
** is read or written); a list of a damaged library shows that box, never
** an empty list; the damaged file keeps its bytes (or stays the pipe or
** link it is); zolmtree-check and zolm-dump agree on the library, and
** zolmtree-check --repair mends it or says which file must be put back.
*/
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "workbench/testsupport/werkbank.h"

namespace {

namespace fs = std::filesystem;

/* Where the user meets the damage, and the script that goes there. Every
** script dumps what it meets ("dump NAME") and ends the workbench. */
enum Ort {
  kBeschreibungen, /* zolmdlib, opened at the start: the file list (F2) */
  kMacroliste,     /* the macro directory, opened at the start: the macro list */
  kMacrotext,      /* the macro text, made ready at the start: the editor opens a macro */
  kLesen,          /* a record of zolmdlib whose key was overwritten: the description is opened */
  kSpeichern,      /* a broken chain of the macro text: a new macro is saved */
  kProgramm,       /* the program description: it is opened */
};

const char* skript(Ort o) {
  switch (o) {
    case kBeschreibungen:
      return "dump start\nkey Enter\nkey Alt+d\nkey Enter\nwait idle\ndump befehl\nkey Enter\nkey F2\nwait idle\n"
             "dump liste\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nquit\n";
    case kMacroliste:
      return "dump start\nkey Enter\nkey Alt+m\nkey Enter\nwait idle\ndump befehl\nkey F2\nwait idle\ndump liste\n"
             "key Enter\nkey Esc\nkey Esc\nkey Esc\nquit\n";
    case kMacrotext:
      return "dump start\nkey Enter\nkey Alt+m\nkey Enter\ntype NEU.X\nkey Enter\nwait idle\ndump befehl\nkey Enter\n"
             "key Esc\nkey Esc\nkey Esc\nquit\n";
    case kLesen:
      return "dump start\nkey Alt+d\nkey Enter\ntype ARTIKEL\nkey Enter\nwait idle\ndump befehl\nkey Enter\n"
             "key Esc\nkey Esc\nkey Esc\nquit\n";
    case kSpeichern:
      return "dump start\nkey Alt+m\nkey Enter\ntype NEU.X\nkey Enter\ntype A = 1\nkey F12\nwait idle\n"
             "dump befehl\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nquit\n";
    case kProgramm:
      return "dump start\nkey Alt+p\nkey Enter\ntype ZOLMBSP1\nkey Enter\nwait idle\ndump befehl\nkey Enter\n"
             "key Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";
  }
  return "quit\n";
}

/* The damages, each to one file of the working directory (path). */
void leeren(const std::string& p) { fs::resize_file(p, 0); }
void halbieren(const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }
/* the last record torn: 60 bytes of it gone */
void reissen(const std::string& p) { fs::resize_file(p, fs::file_size(p) - 60); }
/* 64 bytes that are neither digits nor the text that was there, at offset at */
void ueberschreiben(const std::string& p, long at) {
  std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(at);
  for (int i = 0; i < 64; ++i) f.put(static_cast<char>(0x80 | ((i * 37 + 11) & 0x7F)));
}
void satz5(const std::string& p) { ueberschreiben(p, 400); }    /* record 5: its keys */
void kette(const std::string& p) { ueberschreiben(p, 300); }    /* records 4 and 5: a next number */
void programm4(const std::string& p) { ueberschreiben(p, 700); } /* record 4: its keys 2 and 3 */
/* text in the free text of a description record (its spare and remark):
** no check can tell it from typed text */
void text(const std::string& p) {
  std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(96 * 5 + 41);
  f.write("XXXXXXXXXXXXXXXXXXXXXXXX", 24);
}
/* bytes at 1-based position pos of the record of file p (records of
** reclen bytes) that begins with kopf */
void im_satz(const std::string& p, size_t reclen, const std::string& kopf, size_t pos, const std::string& bytes) {
  std::ifstream in(p, std::ios::binary);
  const std::string daten{std::istreambuf_iterator<char>(in), {}};
  for (size_t at = reclen; at + reclen <= daten.size(); at += reclen) {
    if (daten.compare(at, kopf.size(), kopf) != 0) continue;
    std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at + pos - 1));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return;
  }
  ADD_FAILURE() << kopf << " is no record of " << p;
}
/* the file type of ARTIKEL a ")", as the findings' file list showed it */
void typ_klammer(const std::string& p) { im_satz(p, 96, "ARTIKEL #TYP", 35, ")"); }
/* X over the last decimal digit of ARTNR$, its spare and its remark (the
** findings' overwritten text) */
void nachkomma(const std::string& p) { im_satz(p, 96, "ARTIKEL ARTNR$", 41, std::string(24, 'X')); }
/* the first text record of macro ZOLMBSP1.START no number */
void erster_satz(const std::string& p) { im_satz(p, 42, "ZOLMBSP1.START ", 33, "0000000?"); }
void pipe(const std::string& p) {
  fs::remove(p);
  ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
}
void geraet(const std::string& p) {
  fs::remove(p);
  fs::create_symlink("/dev/zero", p);
}

struct Fall {
  const char* was;      /* as the damage script of the findings names it */
  const char* datei;    /* the file damaged */
  void (*beschaedigen)(const std::string& pfad);
  Ort ort;
  const char* wort;     /* words of the damage in the box (UTF-8) */
  bool zurueckholen;    /* the repair needs the file put back first */
};

const Fall kFaelle[] = {
    {"empty-dlib", "zolmdlib", leeren, kBeschreibungen, "Datendatei", false},
    {"empty-dlib-i1", "zolmdlib.i1", leeren, kBeschreibungen, "Indexdatei", false},
    {"empty-dlib-zol", "zolmdlib.zol", leeren, kBeschreibungen, "Kopf", false},
    {"empty-mlib", "zolmmlib", leeren, kMacroliste, "Datendatei", false},
    {"empty-mcr", "zolmmlib.mcr", leeren, kMacrotext, "Macro-Text", false},
    {"empty-pgm", "zolmbsp1.pgm", leeren, kProgramm, "Datendatei", false},
    {"half-dlib", "zolmdlib", halbieren, kBeschreibungen, "Index verweist", false},
    {"torn-dlib", "zolmdlib", reissen, kBeschreibungen, "letzter Datensatz", false},
    {"half-dlib-i1", "zolmdlib.i1", halbieren, kBeschreibungen, "Indexdatei", false},
    {"half-mcr", "zolmmlib.mcr", halbieren, kMacrotext, "Macro-Text", false},
    {"half-pgm", "zolmbsp1.pgm", halbieren, kProgramm, "Index verweist", false},
    {"random-dlib", "zolmdlib", satz5, kLesen, "Index verweist", false},
    {"random-mcr", "zolmmlib.mcr", kette, kSpeichern, "Macro-Text", false},
    {"random-pgm", "zolmbsp1.pgm", programm4, kProgramm, "stimmt", false},
    {"fifo-dlib", "zolmdlib", pipe, kBeschreibungen, "keine Datei", true},
    {"fifo-dlib-i1", "zolmdlib.i1", pipe, kBeschreibungen, "keine Datei", false},
    {"fifo-mcr", "zolmmlib.mcr", pipe, kMacrotext, "keine Datei", true},
    {"fifo-pgm", "zolmbsp1.pgm", pipe, kProgramm, "keine Datei", true},
    {"zero-dlib", "zolmdlib", geraet, kBeschreibungen, "keine Datei", true},
    {"zero-dlib-i1", "zolmdlib.i1", geraet, kBeschreibungen, "keine Datei", false},
    {"zero-mlib", "zolmmlib", geraet, kMacroliste, "keine Datei", true},
    {"zero-mcr", "zolmmlib.mcr", geraet, kMacrotext, "keine Datei", true},
    {"zero-pgm", "zolmbsp1.pgm", geraet, kProgramm, "keine Datei", true},
};

class Beschaedigt : public zolm_wb::Werkbank {
 protected:
  /* What a file is, read without opening a pipe: its kind, and the bytes
  ** of a regular file. */
  static std::string art(const std::string& p) {
    const fs::file_status s = fs::symlink_status(p);
    if (fs::is_symlink(s)) return "link to " + fs::read_symlink(p).string();
    if (fs::is_fifo(s)) return "pipe";
    if (!fs::exists(s)) return "missing";
    std::ifstream in(p, std::ios::binary);
    return "file:" + std::string(std::istreambuf_iterator<char>(in), {});
  }
  /* The library a file belongs to, as the box and the tools name it. */
  static std::string bibliothek(const std::string& datei) { return datei.substr(0, datei.find('.')); }
  /* What zolm-dump is given for it. */
  static std::string ziel(const std::string& datei) {
    if (datei == "zolmmlib.mcr") return datei;
    if (bibliothek(datei) == "zolmbsp1") return "zolmbsp1.pgm";
    return bibliothek(datei);
  }
};

/* Every damage of the findings' damage script, met where the user meets it. */
TEST_F(Beschaedigt, EachDamageIsNamedWithItsRepairAndNothingIsWrittenIntoIt) {
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.was);
    TearDown();
    SetUp();
    const std::string pfad = arbeit_ + f.datei;
    f.beschaedigen(pfad);
    const std::string vorher = art(pfad);
    const std::string bib = bibliothek(f.datei), basis = arbeit_ + bib;

    ASSERT_EQ(starten(skript(f.ort)), 0) << datei("stderr.txt");
    const std::string fehler = datei("stderr.txt");
    EXPECT_EQ(fehler.find("the program ended before its script"), std::string::npos) << fehler;
    EXPECT_EQ(fehler.find("took longer"), std::string::npos) << fehler;
    /* the box: at the start for the workbench's own libraries, where the
    ** library is met for the others */
    const std::string start = kaesten("start.txt"), befehl = kaesten("befehl.txt");
    const bool eigen = f.ort == kBeschreibungen || f.ort == kMacroliste || f.ort == kMacrotext;
    for (const std::string* k : eigen ? std::vector<const std::string*>{&start, &befehl}
                                      : std::vector<const std::string*>{&befehl}) {
      /* the dump shows a line only as far as the box has cells for its
      ** characters, which the box's font draws narrower: the library is
      ** named whole in its own line, the repair by its command and folder */
      EXPECT_NE(k->find("Die Bibliothek | " + basis + " | ist defekt"), std::string::npos) << *k;
      EXPECT_NE(k->find("zolmtree-check --repair " + arbeit_), std::string::npos) << *k;
      EXPECT_NE(k->find(f.wort), std::string::npos) << *k;
    }
    if (!eigen) EXPECT_EQ(start, "") << "nothing at the start";
    /* a list of a damaged library is that box, never an empty list */
    if (f.ort == kBeschreibungen || f.ort == kMacroliste) {
      const std::string liste = kaesten("liste.txt");
      EXPECT_NE(liste.find("Die Bibliothek | " + basis + " | ist defekt"), std::string::npos) << liste;
      EXPECT_EQ(liste.find("Keine"), std::string::npos) << liste;
    }
    EXPECT_EQ(art(pfad), vorher) << "the damaged file was written into";

    /* the tools agree that it is damaged; the repair mends it, or names
    ** the file that must be put back */
    EXPECT_EQ(pruefen(bib), 1) << ausgabe_;
    EXPECT_EQ(dump(ziel(f.datei)), "");
    const int r = reparieren(bib);
    if (f.zurueckholen) {
      EXPECT_EQ(r, 1) << ausgabe_;
      EXPECT_NE(ausgabe_.find("must be put back (from a backup)"), std::string::npos) << ausgabe_;
      EXPECT_EQ(art(pfad), vorher);
    } else {
      EXPECT_EQ(r, 0) << ausgabe_;
      EXPECT_EQ(pruefen(bib), 0) << ausgabe_;
      EXPECT_NE(dump(ziel(f.datei)), "") << ausgabe_;
    }
  }
}

/* A record that holds what no writer of the workbench writes where the
** workbench relies on it (a type letter, a number) passes the start, which
** reads no record; the list or the editor that reads it shows the box of
** the damaged library, which names the record and the repair, shows no
** "none there", and nothing is written into the library. The tools agree
** and name the record; the repair moves it into the side file, naming it,
** and the workbench then takes the library without a word. */
TEST_F(Beschaedigt, ARecordNoWriterWritesIsNamedWhereItIsRead) {
  const std::string dateiliste =
      "dump start\nkey Alt+d\nkey Enter\nkey F2\nwait idle\ndump befehl\nkey Enter\nwait idle\ndump danach\n"
      "key Esc\nkey Esc\nkey Esc\nquit\n";
  const std::string macroliste =
      "dump start\nkey Alt+m\nkey Enter\nkey F2\nwait idle\ndump befehl\nkey Enter\nwait idle\ndump danach\n"
      "key Esc\nkey Esc\nkey Esc\nquit\n";
  struct Satzfall {
    const char* was;
    const char* datei;
    void (*beschaedigen)(const std::string& pfad);
    std::string skript;
    const char* satz;  /* the record as the box and the repair name it */
    const char* fehler; /* what zolmtree-check says of it */
  } const faelle[] = {
      {"a file type \")\" in the file list", "zolmdlib", typ_klammer, dateiliste, "ARTIKEL #TYP",
       "type \")\" is no file type"},
      {"decimals \"X\" in the description opened", "zolmdlib", nachkomma, skript(kLesen), "ARTIKEL ARTNR$",
       "decimals holds other bytes than digits"},
      {"a macro's first text record in the macro list", "zolmmlib", erster_satz, macroliste, "ZOLMBSP1.START",
       "first is neither eight digits nor blanks"},
      /* the whole check before the first change: the type of a new
      ** description is its first write */
      {"decimals \"X\" before a new description is written", "zolmdlib", nachkomma,
       "dump start\nkey Alt+d\nkey Enter\ntype KUNDX\nkey Enter\nkey Alt+j\ntype E\nwait idle\ndump befehl\n"
       "key Enter\nwait idle\ndump danach\nkey Esc\nkey Esc\nkey Esc\nquit\n",
       "ARTIKEL ARTNR$", "decimals holds other bytes than digits"},
  };
  for (const Satzfall& f : faelle) {
    SCOPED_TRACE(f.was);
    TearDown();
    SetUp();
    const std::string pfad = arbeit_ + f.datei, basis = arbeit_ + f.datei;
    f.beschaedigen(pfad);
    const std::string vorher = art(pfad);

    ASSERT_EQ(starten(f.skript), 0) << datei("stderr.txt");
    EXPECT_EQ(kaesten("start.txt"), "") << "the start reads no record";
    const std::string befehl = kaesten("befehl.txt");
    EXPECT_NE(befehl.find("Die Bibliothek | " + basis + " | ist defekt: ihr Datensatz " + f.satz +
                          " ist beschädigt."),
              std::string::npos)
        << befehl;
    EXPECT_NE(befehl.find("zolmtree-check --repair " + arbeit_), std::string::npos) << befehl;
    EXPECT_EQ(kaesten("danach.txt").find("Keine"), std::string::npos) << kaesten("danach.txt");
    EXPECT_EQ(art(pfad), vorher) << "the damaged file was written into";

    EXPECT_EQ(pruefen(f.datei), 1) << ausgabe_;
    EXPECT_NE(ausgabe_.find(f.fehler), std::string::npos) << ausgabe_;
    EXPECT_EQ(dump(f.datei), "");
    ASSERT_EQ(reparieren(f.datei), 0) << ausgabe_;
    EXPECT_NE(ausgabe_.find(std::string("(") + f.satz + ") holds what the workbench never writes there"),
              std::string::npos)
        << ausgabe_;
    EXPECT_EQ(pruefen(f.datei), 0) << ausgabe_;
    ASSERT_EQ(starten(f.skript), 0) << datei("stderr.txt");
    EXPECT_EQ(kaesten("befehl.txt").find("ist defekt"), std::string::npos) << kaesten("befehl.txt");
    EXPECT_EQ(unsauber(), "");
  }
}

/* Bytes overwritten in the free text of a description record are text like
** any other: no check can tell them from what a user typed, so the tools
** agree that the library is sound, and the workbench opens the description
** without a word. */
TEST_F(Beschaedigt, TextInARecordIsNoDamage) {
  text(arbeit_ + "zolmdlib");
  ASSERT_EQ(starten(skript(kLesen)), 0) << datei("stderr.txt");
  EXPECT_EQ(kaesten("start.txt"), "");
  EXPECT_EQ(kaesten("befehl.txt").find("Die Bibliothek"), std::string::npos) << kaesten("befehl.txt");
  EXPECT_EQ(pruefen("zolmdlib"), 0) << ausgabe_;
  EXPECT_NE(dump("zolmdlib"), "") << ausgabe_;
}

/* The program list reads the text of each program it shows: a damaged
** program description is listed by its name, without a box in the list
** (which would take the list's keys); its box comes when it is chosen. */
TEST_F(Beschaedigt, ADamagedProgramIsListedAndNamedWhenChosen) {
  halbieren(arbeit_ + "zolmbsp1.pgm");
  ASSERT_EQ(starten("dump start\nkey Alt+p\nkey Enter\nkey F2\nwait idle\ndump liste\nkey Enter\nwait idle\n"
                    "dump gewaehlt\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n"),
            0)
      << datei("stderr.txt");
  EXPECT_EQ(kaesten("start.txt"), "");
  const std::string liste = kaesten("liste.txt");
  EXPECT_NE(liste.find("ZOLMBSP1"), std::string::npos) << liste;
  EXPECT_EQ(liste.find("Die Bibliothek"), std::string::npos) << liste;
  const std::string gewaehlt = kaesten("gewaehlt.txt");
  EXPECT_NE(gewaehlt.find("Die Bibliothek | " + arbeit_ + "zolmbsp1 | ist defekt"), std::string::npos) << gewaehlt;
}

/* A repaired library is opened again without a word, and what could be
** kept of it is there: the macros whose text was whole, the descriptions
** whose records the data file still held. */
TEST_F(Beschaedigt, ARepairedLibraryIsUsedAgain) {
  kette(arbeit_ + "zolmmlib.mcr");
  reissen(arbeit_ + "zolmdlib");
  ASSERT_EQ(reparieren("zolmmlib"), 0) << ausgabe_;
  EXPECT_NE(ausgabe_.find("macro ZOLMBSP1.START: its text is broken; it could not be kept"), std::string::npos)
      << ausgabe_;
  ASSERT_EQ(reparieren("zolmdlib"), 0) << ausgabe_;
  EXPECT_NE(ausgabe_.find("its bytes are in " + arbeit_ + "zolmdlib.rl"), std::string::npos) << ausgabe_;
  ASSERT_EQ(starten("dump start\nkey Alt+m\nkey Enter\nkey F2\nwait idle\ndump liste\nkey Esc\nkey Esc\nkey Esc\n"
                    "quit\n"),
            0)
      << datei("stderr.txt");
  EXPECT_EQ(kaesten("start.txt"), "");
  const std::string liste = kaesten("liste.txt");
  EXPECT_NE(liste.find("ZOLMBSP1.ANLEGEN"), std::string::npos) << liste;
  EXPECT_EQ(liste.find("ZOLMBSP1.START"), std::string::npos) << liste;
  EXPECT_EQ(unsauber(), "");
  const std::string d = dump("zolmdlib");
  EXPECT_NE(d.find("item = \"ARTNR$\""), std::string::npos) << d;
}

/* The description library's index cut in half while the field list has a
** new field typed (behind the workbench's back, after it opened the
** library): F12 shows the library's box with its repair, and nothing is
** written into the library, neither its records nor a save log. */
TEST_F(Beschaedigt, ALibraryDamagedWhileAnEditorHasItOpenIsRefusedBeforeTheSaveWrites) {
  const int a = starten_ohne_warten(
      "key Alt+d\nkey Enter\ntype ARTIKEL\nkey Enter\nkey Enter\nkey Enter\nkey Down\nkey Down\nkey Down\n"
      "key Down\ntype LAUF$\nkey Enter\ntype 20\nkey Enter\ndump offen\nwait message\nkey F12\n"
      "dump gespeichert\nkey Enter\nkey Esc\nkey Alt+n\nkey Esc\nkey Esc\nquit\n");
  ASSERT_GT(a, 0);
  ASSERT_TRUE(erscheint(dir_ + "/offen.txt")) << datei("stderr.txt");
  const std::string index = arbeit_ + "zolmdlib.i1";
  fs::resize_file(index, fs::file_size(index) / 2);
  const std::string vorher = art(arbeit_ + "zolmdlib") + art(index);
  ASSERT_TRUE(nachricht(a));
  int code = -1;
  ASSERT_EQ(win::wait_process(a, 600000, &code), 1);
  EXPECT_EQ(code, 0) << datei("stderr.txt");
  const std::string box = kaesten("gespeichert.txt");
  EXPECT_NE(box.find("ist defekt"), std::string::npos) << box;
  EXPECT_NE(box.find("zolmtree-check --repair"), std::string::npos) << box;
  EXPECT_EQ(art(arbeit_ + "zolmdlib") + art(index), vorher) << "the damaged library was written into";
  for (const fs::directory_entry& e : fs::directory_iterator(arbeit_))
    EXPECT_EQ(e.path().filename().string().find(".sav."), std::string::npos) << e.path();
  ASSERT_EQ(reparieren("zolmdlib"), 0) << ausgabe_;
  EXPECT_EQ(dump("zolmdlib").find("LAUF$"), std::string::npos) << "the refused save was stored after all";
  EXPECT_EQ(unsauber(), "");
}

}  // namespace
