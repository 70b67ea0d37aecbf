/*
** The workbench keeps what the user typed and refuses damaged libraries:
** zolmgen as a program on the sample, headless under scripts, the stored
** result read back with zolm-dump and zolmtree-check.
**
** The full-disk cases run the working directory on a small tmpfs of the
** test's own (mounting needs root; without it they are skipped and say
** so). The script waits for the test at two points ("wait message"): the
** test fills the disk, sends a program message, the script saves; the test
** makes room again, sends the next message, the script saves again.
*/
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "workbench/testsupport/werkbank.h"

namespace {

namespace fs = std::filesystem;

class Speichern : public zolm_wb::Werkbank {
 protected:
  void TearDown() override {
    if (!voll_.empty()) ::umount2(voll_.c_str(), MNT_DETACH);
    Werkbank::TearDown();
  }

  /* The working directory moved onto a tmpfs of 2 MB; false when this
  ** process may not mount. */
  bool auf_kleine_platte() {
    if (::geteuid() != 0) return false;
    voll_ = dir_ + "/platte";
    fs::create_directories(voll_);
    if (::mount("tmpfs", voll_.c_str(), "tmpfs", 0, "size=2m") != 0) {
      voll_.clear();
      return false;
    }
    fs::copy(arbeit_, voll_ + "/Beispiel", fs::copy_options::recursive);
    arbeit_ = voll_ + "/Beispiel/";
    parameter(2, arbeit_);
    return true;
  }
  /* The disk filled to its last byte / made room again. */
  void fuellen() {
    std::ofstream f(voll_ + "/fueller", std::ios::binary);
    const std::string block(4096, 'x');
    while (f.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
    f.close();
    std::ofstream g(voll_ + "/rest", std::ios::binary);
    while (g.put('x')) g.flush();
  }
  void platz_machen() {
    fs::remove(voll_ + "/fueller");
    fs::remove(voll_ + "/rest");
  }

  /* Waits for a file of dir_ the script writes (a dump). */
  bool erscheint(const std::string& name) {
    for (int i = 0; i < 1800; ++i) {
      if (fs::exists(dir_ + "/" + name)) return true;
      win::sleep_ms(100);
    }
    return false;
  }

  /* A save on a full disk: `bis_bereit` leads into the editor, `aendern`
  ** changes and saves; the box of the failed save is dumped as "voll",
  ** answered, the save tried again after room was made ("danach"), then
  ** `ende` leaves. The box text is returned. */
  std::string voll_speichern(const std::string& bis_bereit, const std::string& aendern, const std::string& nochmal,
                             const std::string& ende) {
    const int pid = starten_ohne_warten(bis_bereit + "dump bereit\nwait message\n" + aendern + "dump voll\n" +
                                        "key Enter\ndump behalten\nwait message\n" + nochmal + "dump danach\n" + ende);
    EXPECT_TRUE(erscheint("bereit.txt")) << datei("stderr.txt");
    fuellen();
    EXPECT_TRUE(nachricht(pid));
    EXPECT_TRUE(erscheint("behalten.txt")) << datei("stderr.txt");
    platz_machen();
    EXPECT_TRUE(nachricht(pid));
    int code = -1;
    EXPECT_EQ(win::wait_process(pid, 300000, &code), 1);
    EXPECT_EQ(code, 0) << datei("stderr.txt");
    return kaesten("voll.txt");
  }

  std::string voll_;
};

/* Macro - Fullscreen-Editor on a full disk: 100 lines typed into the
** sample's macro and F12: the box says in words that the disk is full and
** which file; the editor stays with the text; once there is room F12
** saves it, whole, and the libraries are sound. */
TEST_F(Speichern, AFullDiskKeepsTheMacroInTheEditor) {
  if (!auf_kleine_platte()) GTEST_SKIP() << "mounting a tmpfs needs root";
  std::string zeilen;
  for (int i = 0; i < 100; ++i) zeilen += "type A" + std::to_string(100 + i) + " = " + std::to_string(i) + "\nkey Enter\n";
  const std::string box = voll_speichern("key Alt+m\nkey Enter\ntype ZOLMBSP1.ANLEGEN\nkey Enter\n",
                                         zeilen + "key F12\n", "key F12\n", "key Esc\nkey Esc\nquit\n");
  EXPECT_NE(box.find("Kein Platz mehr auf dem Datenträger"), std::string::npos) << box;
  EXPECT_NE(box.find(arbeit_ + "zolmmlib.mcr"), std::string::npos) << box;
  const std::string behalten = datei("behalten.txt");
  EXPECT_NE(behalten.find("A100 = 0"), std::string::npos) << "the text stays in the editor:\n" << behalten;
  const std::string text = dump("zolmmlib.mcr");
  EXPECT_NE(text.find("A100 = 0"), std::string::npos) << text;
  EXPECT_NE(text.find("A199 = 99"), std::string::npos) << text;
  EXPECT_EQ(unsauber(), "");
}

/* The file description editor on a full disk: a field renamed and F12: the
** box names the full disk and the library, the list keeps the new name,
** F12 saves it once there is room. */
TEST_F(Speichern, AFullDiskKeepsTheDescriptionInTheEditor) {
  if (!auf_kleine_platte()) GTEST_SKIP() << "mounting a tmpfs needs root";
  const std::string box =
      voll_speichern("key Alt+d\nkey Enter\ntype ARTIKEL\nkey Enter\nkey Enter\nkey Enter\n",
                     "type NUMMER$\nkey F12\n", "key F12\n", "key Esc\nkey Esc\nkey Esc\nquit\n");
  EXPECT_NE(box.find("Kein Platz mehr auf dem Datenträger"), std::string::npos) << box;
  EXPECT_NE(box.find("zolmdlib"), std::string::npos) << box;
  EXPECT_NE(datei("behalten.txt").find("NUMMER$"), std::string::npos) << datei("behalten.txt");
  const std::string d = dump("zolmdlib");
  EXPECT_NE(d.find("item = \"NUMMER$\""), std::string::npos) << d;
  EXPECT_EQ(d.find("item = \"ARTNR$\""), std::string::npos) << d;
  EXPECT_EQ(unsauber(), "");
}

/* The report designer on a full disk: a new report of 40 head lines, each
** typed, and F12: the box names the full disk, the editor stays with the
** 40 lines, and F12 stores them once there is room; nothing of the failed
** save is left in the program description. */
TEST_F(Speichern, AFullDiskKeepsTheReportInTheEditor) {
  if (!auf_kleine_platte()) GTEST_SKIP() << "mounting a tmpfs needs root";
  std::string oeffnen =
      "key Alt+r\nkey Enter\ntype ZOLMBSP1\nkey Enter\ntype 5\nkey Enter\nkey Enter\ntype Bericht\nkey Enter\n"
      "key Enter\nkey Enter\ntype 60\nkey Enter\ntype 80\nkey Enter\ntype 40\nkey Enter\nkey Enter\ntype 1\n"
      "key Enter\nkey Enter\nkey Enter\n";
  for (int i = 1; i <= 40; ++i) oeffnen += "key Home\ntype Kopfzeile " + std::to_string(i) + " voll\nkey Down\n";
  voll_speichern(oeffnen, "key F12\n", "key F12\n", "key Esc\nkey Esc\nquit\n");
  /* the box's texts as drawn (its character rows are cut at its width) */
  const std::string box = datei("voll.txt");
  EXPECT_NE(box.find("text row 2 column 10 \"Kein Platz mehr auf dem Datenträger:\""), std::string::npos) << box;
  EXPECT_NE(box.find("WRITE Programmbeschreibung\""), std::string::npos) << box;
  const std::string behalten = datei("behalten.txt");
  EXPECT_NE(behalten.find("Kopfzeile 40 voll"), std::string::npos) << "the text stays in the editor:\n" << behalten;
  EXPECT_EQ(kaesten("behalten.txt"), "") << "the editor, no box, after the box was answered";
  const std::string d = dump("zolmbsp1.pgm");
  for (const char* zeile : {"Kopfzeile 1 voll", "Kopfzeile 20 voll", "Kopfzeile 40 voll"})
    EXPECT_NE(d.find(zeile), std::string::npos) << zeile << " not stored:\n" << d;
  EXPECT_EQ(unsauber(), "");
  for (const auto& e : fs::directory_iterator(arbeit_))
    EXPECT_EQ(e.path().filename().string().find(".sav."), std::string::npos) << e.path();
}

/* How often text occurs in t. */
size_t wie_oft(const std::string& t, const std::string& text) {
  size_t n = 0;
  for (size_t p = t.find(text); p != std::string::npos; p = t.find(text, p + text.size())) ++n;
  return n;
}

/* The generator on a full disk: F12 in the Generator with the disk full
** stops the generation with one box, titled "Fehler", that says in the
** workbench's German words that the disk is full and names the file once;
** after OK no second box follows and the program description is as it
** was; once there is room, F12 generates the program (the run's window
** says so until a key is pressed) and the libraries are sound. */
TEST_F(Speichern, AFullDiskStopsTheGenerationWithOneBox) {
  if (!auf_kleine_platte()) GTEST_SKIP() << "mounting a tmpfs needs root";
  const std::string vorher = dump("zolmbsp1.pgm");
  ASSERT_NE(vorher, "");
  const int pid = starten_ohne_warten(
      "key Alt+g\ntype ZOLMBSP1\nkey Enter\ndump bereit\nwait message\nkey F12\nkey F12\nwait idle\ndump voll\n"
      "key Enter\nwait idle\ndump behalten\nwait message\nkey F12\nkey F12\nwait idle\ndump danach\n"
      "key Esc\nkey Esc\nquit\n");
  ASSERT_TRUE(erscheint("bereit.txt")) << datei("stderr.txt");
  fuellen();
  EXPECT_TRUE(nachricht(pid));
  EXPECT_TRUE(erscheint("behalten.txt")) << datei("stderr.txt");
  EXPECT_EQ(dump("zolmbsp1.pgm"), vorher) << "the description is as it was";
  platz_machen();
  EXPECT_TRUE(nachricht(pid));
  int code = -1;
  EXPECT_EQ(win::wait_process(pid, 300000, &code), 1);
  EXPECT_EQ(code, 0) << datei("stderr.txt");

  const std::string voll = datei("voll.txt"), box = kaesten("voll.txt");
  EXPECT_NE(voll.find("title \"Fehler\""), std::string::npos) << voll;
  EXPECT_NE(box.find("Kein Platz mehr auf dem Datenträger. | Die Datei | " + arbeit_), std::string::npos) << box;
  EXPECT_NE(box.find("kann nicht geschrieben werden (Fehler 28)."), std::string::npos) << box;
  EXPECT_EQ(wie_oft(box, arbeit_), 1u) << "the file named once: " << box;
  EXPECT_EQ(box.find("No space"), std::string::npos) << box;
  EXPECT_EQ(box.find(" bei "), std::string::npos) << box;
  const std::string behalten = datei("behalten.txt");
  EXPECT_EQ(behalten.find("title \"Fehler\""), std::string::npos) << "a second box:\n" << kaesten("behalten.txt");
  EXPECT_EQ(kaesten("behalten.txt").find("Datei"), std::string::npos) << kaesten("behalten.txt");
  /* the run's window waits with its last lines for the developer's key */
  EXPECT_NE(kaesten("danach.txt").find("1 Programm(e) wurde(n) generiert. Keine Fehler."), std::string::npos)
      << kaesten("danach.txt");
  EXPECT_EQ(unsauber(), "");
}

/* A generated file that cannot be written whole (the file-size limit of
** the process, which needs no root: the Java source of the Java target
** outgrows it while the libraries stay below it): one box,
** titled "Fehler", names that file once with the error in German words,
** no second box follows, the file keeps what it held (none here), and the
** libraries are sound. */
TEST_F(Speichern, AGeneratedFileThatCannotBeWrittenIsNamedInOneBox) {
  /* the parameter file with the working directory and the Java target
  ** alone: no file-name mask */
  for (int n = 3; n <= 207; ++n) parameter(n, "");
  parameter(39, "23");
  struct rlimit alt {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
  struct rlimit klein = alt;
  klein.rlim_cur = 16384;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &klein), 0);
  const int pid = starten_ohne_warten(
      "key Alt+g\ntype ZOLMBSP1\nkey Enter\nkey F12\nkey F12\nwait idle\ndump voll\nkey Enter\nwait idle\n"
      "dump danach\nkey Esc\nkey Esc\nquit\n");
  ::setrlimit(RLIMIT_FSIZE, &alt);
  int code = -1;
  EXPECT_EQ(win::wait_process(pid, 300000, &code), 1);
  EXPECT_EQ(code, 0) << datei("stderr.txt");
  const std::string voll = datei("voll.txt"), box = kaesten("voll.txt");
  EXPECT_NE(voll.find("title \"Fehler\""), std::string::npos) << voll;
  EXPECT_NE(box.find("Die Datei ist zu groß. | Die Datei | " + arbeit_ + "Zolmbsp1.java | kann nicht geschrieben "
                     "werden (Fehler 27)."),
            std::string::npos)
      << box;
  EXPECT_EQ(wie_oft(box, arbeit_), 1u) << box;
  EXPECT_EQ(datei("danach.txt").find("title \"Fehler\""), std::string::npos) << "a second box:\n"
                                                                          << kaesten("danach.txt");
  EXPECT_FALSE(fs::exists(arbeit_ + "Zolmbsp1.java"));
  for (const auto& e : fs::directory_iterator(arbeit_))
    EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
  EXPECT_EQ(unsauber(), "");
}

/* Datei - Verwalten, "TESTA", "Ja", type "E", Esc, Esc: opened again it is
** in the editor (no "defekt"), where the user goes on; a field typed and
** saved makes it a whole description. */
TEST_F(Speichern, ANewDescriptionLeftWithoutFieldsOpensAgain) {
  const std::string oeffnen = "key Alt+d\nkey Enter\ntype TESTA\nkey Enter\n";
  ASSERT_EQ(starten(oeffnen + "key Enter\ntype E\nkey Esc\nkey Esc\nkey Esc\nquit\n"), 0) << datei("stderr.txt");
  ASSERT_NE(dump("zolmdlib").find("file = \"TESTA\""), std::string::npos);
  ASSERT_EQ(starten(oeffnen + "dump wieder\nkey Enter\nkey Enter\ntype KDNR$\nkey Tab\ntype 8\nkey F12\n"
                              "dump gespeichert\nkey Esc\nkey Esc\nkey Esc\nquit\n"),
            0)
      << datei("stderr.txt");
  const std::string wieder = kaesten("wieder.txt");
  EXPECT_EQ(wieder.find("defekt"), std::string::npos) << wieder;
  EXPECT_EQ(wieder.find("Kein Prim"), std::string::npos) << wieder;
  const std::string d = dump("zolmdlib");
  EXPECT_NE(d.find("item = \"KDNR$\""), std::string::npos) << d;
  EXPECT_NE(d.find("file = \"TESTA\"\nitem = \"#LEN\""), std::string::npos) << d;
  EXPECT_EQ(unsauber(), "");
}

/* In the sample's mask 1 in character mode: a box drawn from row 13,
** column 40 with Shift+F3 and the cursor keys, Esc, "Ja": the KT record of
** that box is stored. */
TEST_F(Speichern, ABoxDrawnWithTheCursorKeysIsSaved) {
  parameter(184, "0");
  std::string s = "key Alt+p\nkey Enter\ntype ZOLMBSP1\n";
  for (int i = 0; i < 7; ++i) s += "key Enter\n";
  s += "key F12\nkey F12\n";
  for (int i = 0; i < 12; ++i) s += "key Down\n";
  for (int i = 0; i < 39; ++i) s += "key Right\n";
  s += "key Shift+F3\n";
  for (int i = 0; i < 4; ++i) s += "key Down\n";
  for (int i = 0; i < 30; ++i) s += "key Right\n";
  s += "key Esc\ndump frage\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";
  ASSERT_EQ(starten(s), 0) << datei("stderr.txt");
  EXPECT_NE(kaesten("frage.txt").find("Boxen wurden"), std::string::npos) << kaesten("frage.txt");
  const std::string p = dump("zolmbsp1.pgm");
  EXPECT_NE(p.find("type = \"KT\"\nsub = 13\nsub2 = 40\ndata = \"1304017070"), std::string::npos) << p;
  EXPECT_EQ(unsauber(), "");
}

/* "Ende Maskeneingabe" on the sample's mask 1 in character mode with a new
** field "#####" in row 15: the attribute dialog opens below the fields of
** rows 4 to 7 (at row 13) and stays there, one window, when PgDn brings it
** to the new field, whose own place would be row 1; the walk's end closes
** it and the new field's AT record is stored. */
TEST_F(Speichern, TheAttributeDialogOfTheWalkStaysWhereItOpened) {
  parameter(184, "0");
  std::string s = "key Alt+p\nkey Enter\ntype ZOLMBSP1\n";
  for (int i = 0; i < 7; ++i) s += "key Enter\n";
  s += "key F12\nkey F12\n";
  for (int i = 0; i < 14; ++i) s += "key Down\n";
  s += "type #####\nkey F12\nkey F12\ndump erstes\nkey PgDn\nkey PgDn\nkey PgDn\nkey PgDn\ndump neues\nkey PgDn\n"
       "dump ende\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";
  ASSERT_EQ(starten(s), 0) << datei("stderr.txt");
  auto oben = [&](const std::string& name, int ebene) {
    for (const std::string& z : zeilen(name)) {
      if (z.rfind("level " + std::to_string(ebene) + " ", 0) != 0) continue;
      const size_t r = z.find(" row ");
      return r == std::string::npos ? -1 : std::atoi(z.c_str() + r + 5);
    }
    return 0;
  };
  EXPECT_NE(datei("erstes.txt").find("title \"Feld-Attribute\""), std::string::npos) << kaesten("erstes.txt");
  EXPECT_EQ(oben("erstes.txt", 1), 13) << datei("erstes.txt");
  EXPECT_NE(datei("neues.txt").find("title \"Feld-Attribute\""), std::string::npos) << kaesten("neues.txt");
  EXPECT_EQ(oben("neues.txt", 1), 13) << datei("neues.txt");
  EXPECT_EQ(oben("neues.txt", 2), 0) << "one dialog window\n" << datei("neues.txt");
  EXPECT_EQ(oben("ende.txt", 1), 0) << datei("ende.txt");
  const std::string p = dump("zolmbsp1.pgm");
  EXPECT_NE(p.find("type = \"AT\"\nsub = 15\nsub2 = 01\n"), std::string::npos) << p;
  EXPECT_EQ(unsauber(), "");
}

/* In the field list, a click at the start of a name and the same name
** typed: the name is stored once, not twice. */
TEST_F(Speichern, ANameTypedOverAfterAClickIsTheNewNameAlone) {
  ASSERT_EQ(starten("key Alt+d\nkey Enter\ntype ARTIKEL\nkey Enter\nkey Enter\nkey Enter\n"
                    "click 97 300\ntype BEZ$\nkey F12\nkey Esc\nkey Esc\nkey Esc\nquit\n"),
            0)
      << datei("stderr.txt");
  const std::string d = dump("zolmdlib");
  EXPECT_NE(d.find("item = \"BEZ$\""), std::string::npos) << d;
  EXPECT_EQ(d.find("BEZ$BEZ$"), std::string::npos) << d;
}

/* A new numeric mask field ("#####" in row 10 of the sample's mask 1,
** character mode) and its field attribute dialog: 42 typed over what the
** initial value's entry shows, typed after emptying it with Delete from its
** start, or typed at its start, then F12 (which leaves the entry without
** the completion of Enter): the IN record holds 42 alone, with zeros in
** front to the field's length. */
TEST_F(Speichern, AnInitialValueTypedOverIsTheNewValueAlone) {
  struct Fall {
    const char* was;
    const char* tasten; /* in the initial value's entry */
  } const kFaelle[] = {
      {"typed over", "type 42\n"},
      {"emptied and typed", "key Home\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\ntype 42\n"},
      {"typed at the start", "key Home\ntype 42\n"},
  };
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.was);
    TearDown();
    SetUp();
    parameter(184, "0");
    parameter(9, "M");
    std::string s = "key Alt+p\nkey Enter\ntype ZOLMBSP1\n";
    for (int i = 0; i < 7; ++i) s += "key Enter\n";
    s += "key F12\nkey F12\n";
    for (int i = 0; i < 9; ++i) s += "key Down\n";
    s += "type Menge:\nkey Right\nkey Right\ntype #####\nkey F12\nkey F12\n";
    /* the dialogs of the sample's four fields taken as they are */
    for (int i = 0; i < 4; ++i) s += "key F12\n";
    for (int i = 0; i < 11; ++i) s += "key Tab\n";
    s += std::string("dump eingabe\n") + f.tasten + "dump getippt\nkey F12\ndump gespeichert\n"
         "key Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n";
    ASSERT_EQ(starten(s), 0) << datei("stderr.txt");
    EXPECT_NE(datei("eingabe.txt").find("Feld-Vorbelegung"), std::string::npos) << datei("eingabe.txt");
    const std::string p = dump("zolmbsp1.pgm");
    EXPECT_NE(p.find("type = \"IN\"\nsub = 10\nsub2 = 09\ndata = \"00042\""), std::string::npos)
        << datei("getippt.txt") << "\n" << p;
    EXPECT_EQ(unsauber(), "");
  }
}

/* Damaged library files, each met where the user meets it (the
** workbench's own libraries at its start, which checks them): the box
** names the library and its repair, the editor shows nothing of it, and
** nothing is written into it (the data file keeps its size: the engine's
** own bookkeeping record aside, no record comes in). */
TEST_F(Speichern, DamagedLibrariesAreNamedWithTheirRepairAndNotWritten) {
  struct Fall {
    const char* was;
    const char* datei;          /* the file damaged, of the working directory */
    bool leeren;                /* emptied, else overwritten with other bytes */
    const char* skript;         /* opens what lies in it and tries to save */
    const char* erwartet;       /* in the box */
    long hoechstens;            /* its size afterwards at most (-1: unchanged) */
  } const kFaelle[] = {
      {"description library emptied", "zolmdlib", true,
       "dump kasten\nkey Enter\nkey Alt+d\nkey Enter\ntype ARTIKEL\nkey Enter\ndump danach\nkey Enter\nkey Enter\nkey Enter\n"
       "type NEU$\nkey F12\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nquit\n",
       "zolmtree-check --repair ", 11},
      {"program description overwritten", "zolmbsp1.pgm", false,
       "key Alt+p\nkey Enter\ntype ZOLMBSP1\nkey Enter\ndump kasten\nkey Enter\nkey Enter\nkey Enter\n"
       "key Enter\nkey F12\nkey F12\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n",
       "zolmtree-check --repair ", -1},
      {"macro directory emptied", "zolmmlib", true,
       "dump kasten\nkey Enter\nkey Alt+m\nkey Enter\ntype ZOLMBSP1.START\nkey Enter\ndump danach\nkey Enter\nkey Esc\n"
       "key Esc\nquit\n",
       "zolmtree-check --repair ", 11},
  };
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.was);
    TearDown();
    SetUp();
    const std::string pfad = arbeit_ + f.datei;
    const auto groesse = fs::file_size(pfad);
    std::string anders(groesse, '\0');
    for (size_t i = 0; i < anders.size(); ++i) anders[i] = static_cast<char>('A' + (i * 7) % 26);
    std::ofstream(pfad, std::ios::binary | std::ios::trunc) << (f.leeren ? std::string() : anders);
    const auto vorher = fs::file_size(pfad);
    ASSERT_EQ(starten(f.skript), 0) << datei("stderr.txt");
    const std::string k = kaesten("kasten.txt");
    const std::string bib = std::string(f.datei).substr(0, std::string(f.datei).find('.'));
    EXPECT_NE(k.find("Die Bibliothek | " + arbeit_ + bib), std::string::npos) << k;
    EXPECT_NE(k.find(f.erwartet + arbeit_ + bib), std::string::npos) << k;
    if (f.hoechstens < 0) {
      EXPECT_EQ(fs::file_size(pfad), vorher) << "written into";
      EXPECT_EQ(datei("Beispiel/" + std::string(f.datei)), anders) << "written into";
    } else {
      EXPECT_LE(fs::file_size(pfad), static_cast<uintmax_t>(f.hoechstens)) << "records written into it";
    }
    EXPECT_NE(pruefen(bib), 0) << "it is still damaged, repaired by nobody but the user";
  }
}

/* A damaged macro text file: the editor says which file and opens nothing. */
TEST_F(Speichern, ADamagedMacroTextIsNamed) {
  const std::string mcr = arbeit_ + "zolmmlib.mcr";
  {
    std::fstream f(mcr, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(88 * 3);
    f.write("XXXXXXXX", 8);
  }
  const std::string vorher = datei("Beispiel/zolmmlib.mcr");
  ASSERT_EQ(starten("key Alt+m\nkey Enter\ntype ZOLMBSP1.START\nkey Enter\ndump kasten\nkey Enter\n"
                    "key Esc\nkey Esc\nquit\n"),
            0)
      << datei("stderr.txt");
  const std::string k = kaesten("kasten.txt");
  EXPECT_NE(k.find(mcr), std::string::npos) << k;
  EXPECT_NE(k.find("ist defekt"), std::string::npos) << k;
  EXPECT_EQ(datei("Beispiel/zolmmlib.mcr"), vorher);
}

}  // namespace
