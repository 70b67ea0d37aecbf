/*
 * Checks the numbered file channels of the run time, from opening through printing, reading and
 * random records to printers and record strings, mostly by comparing the exact bytes left in
 * files. The fixture gives each of its tests a fresh directory as working directory and settings
 * folder, and resets the run time's global state. Tests open a channel with __zoopen, work on it
 * by its number and usually close it before they look at the file. Errors show up as return
 * values, in ok1 or as a message box that the screen recorder keeps. The last test runs a separate
 * program instead and compares the files it wrote.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/channels.h"
#include "core/dfile.h"
#include "core/registry.h"
#include "values/tests/screen_recorder.h"
#include "core/tests/testprogram.h"
#include "zolm.h"

namespace {

// Goes by the stored length and not by a terminator, so zero bytes inside a string are kept.
std::string text(STRING s) { return std::string(s->p, static_cast<size_t>(s->len)); }
// Hands over a C string, so the text ends at its first zero byte; strings with a zero inside are
// built with __chr and __plus.
STRING k(const std::string& s) { return __konst(s.c_str()); }

// The channel table, the ok1 and ok2 results and the printer settings are globals that outlive a
// test, so SetUp and TearDown together have to bring them back to a known state.
class Channels : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be an array that can be
    // changed.
    char tmpl[] = "/tmp/zolm-channels-XXXXXX";
    dir_ = mkdtemp(tmpl);
    old_cwd_ = std::filesystem::current_path();
    // Lets the tests open files by bare names. The old directory is saved first, because TearDown
    // has to leave this one before removing it.
    std::filesystem::current_path(dir_);
    setenv("ZOLM_WINDIR", dir_.c_str(), 1);
    zolm::schichten_anmelden();
    zolm_test_program_init(100);
    hilf_frei = akt_frei = fu_frei = fu_flag = 0;
    zo_seq_opmode = 0;
    win_err_fl = 1;
    ok1 = ok2 = 0;
    screen.install();
    // The screen's print column is kept between calls; the zone test counts from column 1 and
    // needs a fresh state.
    zolm::print_screen = zolm::print_screen_defaults();
    ::testing::internal::CaptureStderr();
  }
  void TearDown() override {
    ::testing::internal::GetCapturedStderr();
    // Covers all channel numbers __zoopen accepts. Closing one that is not open answers 0, so no
    // record of the open ones is needed. It comes before the directory is removed, since closing a
    // printer channel still writes its output.
    for (int n = 1; n <= 256; ++n) __zoclose(n);
    // An empty name closes the list channel and sets the list printer back to "prn".
    __prin("", 0);
    screen.uninstall();
    std::filesystem::current_path(old_cwd_);
    std::filesystem::remove_all(dir_);
    unsetenv("ZOLM_WINDIR");
  }
  // A missing file gives an empty string just as an empty file does, so a comparison with "" does
  // not prove that the file exists.
  std::string slurp(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The stream is a temporary and closes at the end of the statement, so the data is in the file
  // before the next call opens it.
  void spit(const std::string& name, const std::string& data) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << data;
  }
  std::string dir_;
  std::filesystem::path old_cwd_;
  zolm_test::ScreenRecorder screen;
};

TEST_F(Channels, OpenChecksChannelModeAndRecordLength) {
  // Channel numbers run from 1 to 256, so 0 and 257 are the nearest wrong ones.
  EXPECT_EQ(__zoopen(0, "x", "o", 0, 0), 2001);
  EXPECT_EQ(__zoopen(257, "x", "o", 0, 0), 2001);
  EXPECT_EQ(__zoopen(1, "x", "o", 0, 0), 0);
  EXPECT_EQ(__zoopen(1, "y", "o", 0, 0), 2002);
  // A random channel needs a record length: 0 and 65535 are refused, 65534 is the largest that
  // passes.
  EXPECT_EQ(__zoopen(2, "r", "r", 0, 0), 2004);
  EXPECT_EQ(__zoopen(2, "r", "r", 65535, 0), 2004);
  EXPECT_EQ(__zoopen(2, "r", "r", 65534, 0), 0);
  EXPECT_EQ(__zoopen(3, "z", "q", 0, 0), -1);
  EXPECT_EQ(__zoopen(3, "fehlt.txt", "i", 0, 0), 2);
  // A failed open leaves the channel free, with the same -1 in the table that a closed one has.
  EXPECT_EQ(kanaltab[3], -1);
  EXPECT_EQ(__zoclose(0), 2001);
  EXPECT_EQ(__zoclose(9), 0);  // not open
  EXPECT_EQ(__zoclose(1), 0);
  EXPECT_EQ(kanaltab[1], -1);
  // The temporaries are reset to the level the macro passed.
  __konst("a");
  __konst("b");
  __zoopen(4, "t.txt", "o", 0, 1);
  // The two constants took two temporaries; the level 1 given to __zoopen gives back the second
  // and keeps the first.
  EXPECT_EQ(hilf_frei, 1);
}

TEST_F(Channels, InputCountReadsCharactersOfAChannelWithTheLineEndAsOne) {
  spit("zeichen.txt", std::string("ab\r\ncdef") + "\x1a" + "Rest");
  ASSERT_EQ(__zoopen(1, "zeichen.txt", "i", 0, 0), 0);
  // Three characters use up four bytes of the file, as CR LF counts as one and arrives as "\n".
  EXPECT_EQ(text(__cinp(3, 1)), "ab\n");
  EXPECT_EQ(text(__cinp(0, 1)), "");
  // Asking for more than there is gives the rest without an error. The byte 0x1A ends the text, so
  // "Rest" is not delivered.
  EXPECT_EQ(text(__cinp(99, 1)), "cdef");
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(text(__cinp(2, 1)), "");
  EXPECT_EQ(text(__cinp(2, 9)), "");
  EXPECT_EQ(ok1, 2006);
}

TEST_F(Channels, TextLinesEndInCrLfAndReadBackWithoutThem) {
  spit("in.txt", std::string("eins\r\nzwei\rdrei\n\r\nletzte") + "\x1a" + "Rest");
  ASSERT_EQ(__zoopen(1, "in.txt", "i", 0, 0), 0);
  // A line ends at LF, and a CR directly before it is dropped, while the single CR in "zwei\rdrei"
  // is text. The last line counts although 0x1A follows it instead of a line end.
  const char* want[] = {"eins", "zwei\rdrei", "", "letzte"};
  for (const char* w : want) {
    EXPECT_EQ(__eof(1), 0);
    EXPECT_EQ(text(__linp(1)), w);
    EXPECT_EQ(ok1, 0);
  }
  EXPECT_EQ(__eof(1), 1);
  // A mark that must vanish: reading past the end gives an empty string and sets ok1 to 0, so an
  // empty line and the end differ only by __eof.
  ok1 = 77;
  EXPECT_EQ(text(__linp(1)), "");
  EXPECT_EQ(ok1, 0);
  // The result string is the same record every time.
  STRING a = __linp(1);
  // The next __linp overwrites the text of the one before, so a caller that needs a line longer
  // has to copy it.
  EXPECT_EQ(__linp(1), a);
  EXPECT_EQ(text(__linp(0)), "");
  EXPECT_EQ(ok1, 2001);
  ASSERT_EQ(__zoopen(2, "out.txt", "o", 0, 0), 0);
  __linp(2);
  EXPECT_EQ(ok1, 2006);
  // __eof answers 0 for an output channel and for one not open, so a 0 does not promise that a
  // line can be read.
  EXPECT_EQ(__eof(2), 0);
  EXPECT_EQ(__eof(200), 0);

  // Long lines grow the result string.
  spit("long.txt", std::string(1000, 'x') + "\n");
  ASSERT_EQ(__zoopen(3, "long.txt", "i", 0, 0), 0);
  EXPECT_EQ(__linp(3)->len, 1000);
}

TEST_F(Channels, PrintZonesTabAndUsing) {
  ASSERT_EQ(__zoopen(1, "p.txt", "o", 0, 0), 0);
  ok1 = 77;
  __pra(1, "", 1, k(""), ";");  // an empty item writes nothing but reports success
  EXPECT_EQ(ok1, 0);
  // A comma moves to the next zone start, 14 columns apart: 1, 15, 29, 43. After "abcd" the column
  // is 5, so ten blanks follow. A semicolon stays in place and a blank as separator ends the line.
  __pra(1, "", 1, k("abcd"), ",");       // column 5 -> 15
  __pra(1, "", 2, k("x"), ",");          // column 16 -> 29
  __pra(1, "", 3, k("12345678901234"), ",");  // ends at 43: already a zone start
  __pra(1, "", 4, k("|"), " ");
  __pra(1, "", 1, nullptr, "T");
  // With "T" the third argument is the column to go to and no longer the item's position: from
  // column 1 to 5 takes four blanks.
  __pra(1, "", 5, nullptr, "T");
  __pra(1, "", 1, k("at5"), ";");
  __pra(1, "", 3, nullptr, "T");  // column 8 > 3: new line first
  __pra(1, "", 1, k("at3"), " ");
  // The two backslashes count with the blanks between them, so the field is 4 wide: "abcdefg" is
  // cut to "abcd" and "ab" filled up to "ab  ".
  const char* pic = "[\\  \\]";
  __pra(1, pic, 1, k("abcdefg"), ";");
  __pra(1, pic, 2, k("ab"), " ");  // the picture is used again
  // The exclamation mark takes the first character only, the & the whole string; the hyphen
  // between is copied, which gives "W-Rest".
  __pra(1, "!-&", 1, k("Wort"), ";");
  __pra(1, "!-&", 2, k("Rest"), " ");
  // After an underscore the exclamation mark is no field; both characters are written as they
  // stand.
  __pra(1, "a_!b \\x", 1, k("WERT"), " ");  // missing closing backslash: width 3
  __prn(1, "+##.## und ##,###-", 1, -3.14159, ";");
  // A number too wide for its field is written in full behind a % sign. The minus at the picture's
  // end leaves a blank after a number that is not negative, hence "%1,234,567 ".
  __prl(1, "+##.## und ##,###-", 2, 1234567, ";");
  __prl(1, "+##.## und ##,###-", 3, -1234, " ");  // the first numeric field again
  // Both pictures are five wide: 5.26 is rounded to 5.3 and the stars fill the front, while in the
  // next one the dollar sign moves up to the number, giving "  $42".
  __prn(1, "**#.#", 1, 5.26, " ");
  __prn(1, "$$###", 1, 42, " ");
  // Without a picture a positive number has a blank for its sign and no zero before the point. "
  // .5" ends at column 4, so the comma adds eleven blanks up to 15.
  __prn(1, "", 1, 0.5, ",");
  __prl(1, "", 2, -7, " ");
  EXPECT_EQ(__zoclose(1), 0);
  std::string sp = " ";
  auto blanks = [](int n) { return std::string(static_cast<size_t>(n), ' '); };
  EXPECT_EQ(slurp("p.txt"), "abcd" + blanks(10) + "x" + blanks(13) + "12345678901234|\r\n" +
                                blanks(4) + "at5\r\n" + blanks(2) + "at3\r\n" +
                                "[abcd][ab  ]\r\n"
                                "W-Rest\r\n"
                                "a_!b WER\r\n"
                                " -3.14 und %1,234,567 %-1234.00 und \r\n"
                                "**5.3\r\n"
                                "  $42\r\n"
                                " .5" + blanks(11) + "-7\r\n");
  // The return value is 1 here even though the channel number is wrong; the error is found in ok1
  // alone.
  EXPECT_EQ(__pra(0, "", 1, k("x"), " "), 1);
  EXPECT_EQ(ok1, 2001);
  EXPECT_EQ(__pra(-3, "", 1, k("x"), " "), 1);
  EXPECT_EQ(ok1, 2001);
  __pra(7, "", 1, k("x"), " ");
  EXPECT_EQ(ok1, 2003);
}

TEST_F(Channels, ScreenZonesWrapPastColumn57) {
  __pra(-1, "", 1, k("abcd"), ",");
  EXPECT_EQ(zolm::print_screen.column(), 15);
  // Channel -1 is the screen: 45 characters from column 15 lead to column 60. That is past the
  // last zone start, 57, so the next comma goes to a new line.
  __pra(-1, "", 1, k(std::string(45, 'x')), ";");
  EXPECT_EQ(zolm::print_screen.column(), 60);
  __pra(-1, "", 1, k(""), ",");
  EXPECT_EQ(zolm::print_screen.column(), 1);
  __pra(-1, "", 1, k("zeile"), " ");
  EXPECT_EQ(zolm::print_screen.column(), 1);
}

TEST_F(Channels, RandomRecordsFieldViewsAndClose) {
  ASSERT_EQ(__zoopen(1, "r.dat", "r", 8, 0), 0);
  EXPECT_EQ(__eof(1), 1);
  STRING a = __hinit(1), b = __hinit(1);
  // The variables become views into the channel's record: bytes 1 to 5 for a, 6 to 8 for b.
  // Lengths are passed as long, and CHNULL closes the list.
  __field(1, 5L, a, 3L, b, CHNULL);
  EXPECT_EQ(a->len, 5);
  EXPECT_EQ(b->len, 3);
  __lset(a, k("abc"), 0);
  __lset(b, k("1234567"), 0);
  EXPECT_EQ(text(a), "abc  ");
  EXPECT_EQ(text(b), "123");
  EXPECT_EQ(__put(1, 1, 0), 0);
  // Assignments write into the slice: cut or padded, never reallocated.
  char* slice = a->p;
  __zuwh(a, k("a much longer value"));
  EXPECT_EQ(a->p, slice);
  EXPECT_EQ(text(a), "a muc");
  __zuwa(b, 1, k("zz"));
  EXPECT_EQ(text(b), "z  ");
  __zuwc(b, "xy");
  EXPECT_EQ(text(b), "xy ");
  // Writes the number three wide with leading zeros, so 42 becomes "042" and fills the slice
  // exactly.
  __zuwn(b, 3, 0, 42);
  EXPECT_EQ(text(b), "042");
  EXPECT_EQ(std::string(a->p, 8), "a muc042");  // both views share the record
  EXPECT_EQ(__put(1, 2, 0), 0);
  __rset(a, k("ab"), 0);
  EXPECT_EQ(text(a), "   ab");
  // Reading record 1 back replaces the contents under both views, and with them the right-aligned
  // "   ab" that was not written with __put.
  EXPECT_EQ(__get(1, 1, 0), 0);
  EXPECT_EQ(text(a), "abc  ");
  EXPECT_EQ(text(b), "123");
  EXPECT_EQ(__eof(1), 0);
  EXPECT_EQ(zolm::channel_bytes_read(1), 8);
  // A record past the end is no error: the call answers 0, but no bytes were read, the record is
  // filled with 0x1A and __eof turns to 1.
  EXPECT_EQ(__get(1, 9, 0), 0);
  EXPECT_EQ(zolm::channel_bytes_read(1), 0);
  EXPECT_EQ(text(a), std::string(5, '\x1a'));
  EXPECT_EQ(__eof(1), 1);
  EXPECT_EQ(__get(1, 0, 0), 22);
  EXPECT_EQ(__get(2, 1, 0), 2005);
  EXPECT_EQ(__get(300, 1, 0), 2001);
  EXPECT_EQ(__zoclose(1), 0);
  // Two records of 8 bytes follow each other without a separator.
  EXPECT_EQ(slurp("r.dat"), "abc  123a muc042");
  // After CLOSE the variables are empty strings with buffers of their own.
  EXPECT_EQ(a->len, 0);
  ASSERT_NE(a->p, nullptr);
  EXPECT_STREQ(a->p, "");
  __zuwh(a, k("frei"));
  EXPECT_EQ(text(a), "frei");
}

TEST_F(Channels, FieldReportsItsErrors) {
  // __field reports its errors in a message box, so each wrong call is checked by the last box the
  // recorder saw.
  STRING v = __hinit(1);
  __field(0, 5L, v, CHNULL);
  EXPECT_EQ(screen.last_box(), "Dateinummer unzulässig bei FIELD: 0");
  ASSERT_EQ(__zoopen(1, "t.txt", "o", 0, 0), 0);
  __field(1, 5L, v, CHNULL);
  EXPECT_EQ(screen.last_box(), "Datei nicht RANDOM eröffnet bei FIELD. Dateinummer=1");
  ASSERT_EQ(__zoopen(2, "r.dat", "r", 10, 0), 0);
  STRING w = __hinit(1);
  __field(2, 4L, v, 0L, w, CHNULL);
  EXPECT_EQ(v->len, 4);
  __field(2, 4L, v, 7L, w, CHNULL);  // 4 + 7 > 10: past the record
  EXPECT_EQ(screen.last_box(), "Feldlänge unzulässig bei OPEN/FIELD: 7");
  EXPECT_EQ(v->len, 4);  // mapped before the bad one
  EXPECT_EQ(w->len, 0);
  __field(2, 70000L, w, CHNULL);
  EXPECT_EQ(screen.last_box(), "Feldlänge unzulässig bei OPEN/FIELD: 70000");
}

TEST_F(Channels, KillRenameOpenmodeAndInputItems) {
  // Quotes protect the comma in a name, blanks around an item are dropped, and both a comma and a
  // line end close an item. So four items come out of two lines.
  spit("a.txt", "\"Meier, Hans\" , 12.5\r\n  frei  ,x\n");
  ASSERT_EQ(__zoopen(1, "a.txt", "i", 0, 0), 0);
  EXPECT_EQ(text(__ainp(1)), "Meier, Hans");
  EXPECT_DOUBLE_EQ(__ninp(1), 12.5);
  EXPECT_EQ(text(__ainp(1)), "frei");
  EXPECT_EQ(text(__ainp(1)), "x");
  EXPECT_EQ(ok1, 0);
  __zoclose(1);

  __rename(k("a.txt"), 0, k("b.txt"));
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(ok2, 0);
  spit("c.txt", "c");
  __rename(k("b.txt"), 0, k("c.txt"));  // an existing target is not replaced
  EXPECT_EQ(ok1, 13);
  EXPECT_EQ(slurp("c.txt"), "c");
  __rename(k("fehlt"), 0, k("d.txt"));
  EXPECT_EQ(ok1, 2);
  EXPECT_EQ(__kill("b.txt", 0), 1);
  EXPECT_EQ(ok1, 0);
  __kill("b.txt", 0);
  EXPECT_EQ(ok1, 2);

  // Neither 5 nor 999 is an open channel here, yet both are accepted; only channel 0 gives 0 and
  // sets ok1 to -1.
  EXPECT_EQ(__opmode(5, 7), 1);
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(__opmode(0, 1), 0);
  EXPECT_EQ(ok1, -1);
  EXPECT_EQ(__opmode(999, 2), 1);
}

TEST_F(Channels, SharedOpensFollowTheSequentialOpenMode) {
  spit("s.txt", "x\n");
  // The mode is taken at each open, so changing it governs the opens that follow.
  zo_seq_opmode = 1;
  ASSERT_EQ(__zoopen(1, "s.txt", "i", 0, 0), 0);
  EXPECT_EQ(__zoopen(2, "s.txt", "a", 0, 0), 13);  // readers deny writing
  EXPECT_EQ(__zoopen(2, "s.txt", "i", 0, 0), 0);
  __zoclose(1);
  __zoclose(2);
  ASSERT_EQ(__zoopen(1, "s.txt", "r", 2, 0), 0);  // mode 1: random channels deny nothing
  EXPECT_EQ(__zoopen(2, "s.txt", "r", 2, 0), 0);
  __zoclose(2);
  __zoclose(1);
  zo_seq_opmode = 2;
  ASSERT_EQ(__zoopen(1, "s.txt", "r", 2, 0), 0);
  EXPECT_EQ(__zoopen(2, "s.txt", "r", 2, 0), 13);
  __zoclose(1);
  ASSERT_EQ(__zoopen(1, "zolmmlib.mcr", "r", 2, 0), 0);  // the macro library is always shared
  EXPECT_EQ(__zoopen(2, "zolmmlib.mcr", "r", 2, 0), 0);
  zo_seq_opmode = 0;
  EXPECT_EQ(__zoopen(3, "s.txt", "a", 0, 0), 0);  // plain opens: no share mode
}

TEST_F(Channels, PrinterChannelsAndLprintReachTheConfiguredPrinter) {
  // The name after "Liste=" or "Zweiter=" leads to an output file and a port. LPT2 is thus found
  // through its entry and prints to zweiter.out.
  std::ofstream(dir_ + "/win.ini") << "[windows]\r\ndevice=Liste,raw," << dir_ << "/drucker.out\r\n"
                                   << "[devices]\r\nListe=raw," << dir_ << "/drucker.out,LPT1:\r\n"
                                   << "Zweiter=raw," << dir_ << "/zweiter.out,LPT2:\r\n";
  ASSERT_EQ(__zoopen(1, "LPT2 ", "o", 0, 0), 0);
  EXPECT_GE(zolm::dateitab[kanaltab[1]].kind, 1000);
  __pra(1, "", 1, k("Seite"), " ");
  EXPECT_EQ(slurp("zweiter.out"), "");  // printed when the job ends
  EXPECT_EQ(__zoclose(1), 0);
  EXPECT_EQ(slurp("zweiter.out"), "Seite\r\n");
  EXPECT_EQ(__zoopen(1, "lpt1", "i", 0, 0), 13);  // a printer takes output only

  // Channel -2 is the list channel of LPRINT; until __prin names something else it prints to the
  // default device of win.ini, here drucker.out.
  __pra(-2, "", 1, k("Liste 1"), " ");
  __pra(-2, "", 1, k("A\r"), " ");
  __prin("prn", 0);  // closes the list channel: the job is printed
  EXPECT_EQ(slurp("drucker.out"), "Liste 1\r\nA\r\r\n");
  EXPECT_EQ(text(e_printer), "prn");
  // A file name as list printer: LPRINT appends to the file.
  __prin("liste.txt   ", 0);
  EXPECT_EQ(text(e_printer), "liste.txt");
  __pra(-2, "", 1, k("in die Datei"), " ");
  __prin("", 0);
  EXPECT_EQ(slurp("liste.txt"), "in die Datei\r\n");
  EXPECT_EQ(text(e_printer), "prn");
  std::string too_long(130, 'p');
  // 130 characters exceed the limit of 128: the message shows the whole name, and e_printer keeps
  // its first 128 characters.
  __prin(too_long.c_str(), 0);
  EXPECT_EQ(screen.last_box(), "Druckername zu lang: " + too_long);
  EXPECT_EQ(e_printer->len, 128);
}

TEST_F(Channels, APrinterChannelLeftOpenPrintsItsJobWhenTheProgramEnds) {
  std::ofstream(dir_ + "/win.ini") << "[devices]\r\nListe=raw," << dir_ << "/drucker.out,LPT1:\r\n";
  // The program's end closes it.
  ASSERT_EQ(__zoopen(1, "LPT1", "o", 0, 0), 0);
  __pra(1, "", 1, k("beim Ende"), " ");
  __lprint_close();
  EXPECT_EQ(kanaltab[1], -1);
  EXPECT_EQ(slurp("drucker.out"), "beim Ende\r\n");
  // A process that exits without the program's end prints it too.
  std::filesystem::remove(dir_ + "/drucker.out");
  ::testing::internal::GetCapturedStderr();  // the death test reads the error stream itself
  // The block runs in a child process, so its exit does not end the test. The parent then reads
  // the file the child left, and it was deleted before to be sure it is a new one.
  EXPECT_EXIT(
      {
        __zoopen(1, "LPT1", "o", 0, 0);
        __pra(1, "", 1, k("ohne CLOSE"), " ");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(slurp("drucker.out"), "ohne CLOSE\r\n");
}

TEST_F(Channels, PrinterFailuresReportTheirErrorNumberAndText) {
  std::ofstream(dir_ + "/win.ini") << "[devices]\r\nListe=raw," << dir_ << "/drucker.out,LPT1:\r\n";
  ASSERT_EQ(__zoopen(1, "lpt1", "o", 0, 0), 0);
  // Closes the handle directly and leaves the channel table as it is, so the next print fails at
  // the write itself.
  win::close(kanaltab[1]);  // the job's spool file is gone under the channel
  __pra(1, "", 1, k("x"), ";");
  EXPECT_EQ(ok1, 9);  // EBADF, as the standard library numbers it
  __zoclose(1);
  EXPECT_EQ(__win_endpri(999), -1);
  EXPECT_EQ(screen.last_box(), "Printerhandle 999 nicht gefunden, Aufrufer: __win_endpri");
}

TEST_F(Channels, PrinterTableTranslatesChannelOutput) {
  ASSERT_EQ(__zoopen(1, "t.txt", "o", 0, 0), 0);
  __zuwc(zo_prtab['A'], "<A>");
  // The replacement for character 27 contains a zero byte, so its length is given here; the text
  // for 'A' works without one.
  zo_prlen[27] = 2;
  __zuwh(zo_prtab[27], __plus(__chr(27), __chr(0), CHNULL));
  __pra(1, "", 1, k("ABA"), ";");  // switch at 1: written unchanged
  prchk_fl = 0;
  __pra(1, "", 1, k("ABA"), ";");
  __pra(1, "", 1, __chr(27), ";");
  prchk_fl = 1;
  __zoclose(1);
  // The length 12 is needed because of the zero at the end: 3 bytes unchanged, 7 for "<A>B<A>" and
  // 2 for the replaced character 27.
  EXPECT_EQ(slurp("t.txt"), std::string("ABA<A>B<A>\x1b\0", 12));
  __zuwc(zo_prtab['A'], "");
  zo_prlen[27] = 0;
}

TEST_F(Channels, RecordStringsMoveThroughTheProgramsRecordRoutines) {
  static char buffer[64];
  daten = buffer;
  // The test sets the record routines the run time calls: this one puts a record of 13 characters
  // into daten, the other receives the text that __wrec hands on. The lambdas capture nothing,
  // which is why loaded is static.
  zolm_test_wdaten = [](int, int) {
    std::strcpy(daten, " Meier   0042");
    return 1;
  };
  static std::string loaded;
  zolm_test_ldaten = [](int, int, char* record) {
    loaded = record;
    return 1;
  };
  EXPECT_EQ(text(__recrd(1)), " Meier   0042");
  EXPECT_EQ(text(__recrd(0)), "");
  __wrec(1, "Schulze", 0);
  EXPECT_EQ(loaded, "Schulze      ");  // cut or padded to the record's length
  __wrec(1, "x2345678901234567", 0);
  EXPECT_EQ(loaded, "x234567890123");
  // The hooks and daten are globals, and daten points to this test's buffer, so they are cleared
  // for the tests that follow.
  zolm_test_wdaten = nullptr;
  zolm_test_ldaten = nullptr;
  daten = nullptr;
}

TEST(ChannelProgram, WritesReadsLocksAndRereadsChannelFilesByteForByte) {
  char tmpl[] = "/tmp/zolm-chprog-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::string cmd = "cd " + dir + " && " ZOLM_BINARY_DIR "/tests/channel_program > out.txt 2> err.txt";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto slurp = [&](const std::string& name) {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  // Output writes 0x1A like any other character and the file goes on after it; the LINE INPUT in
  // out.txt stops there with "ohne Zeilenende".
  EXPECT_EQ(slurp("kanal.txt"), std::string("Zeile eins\r\n"
                                            "AB            C\r\n"
                                            "         ab TAB 10\r\n"
                                            "Name: abcd|x\r\n"
                                            "Betrag   3.14 EUR\r\n"
                                            "-42\r\n"
                                            "angeh\x84ngt\r\n"
                                            "ohne Zeilenende\x1ahinter Strg+Z"));
  // Three records of 10 bytes, 6 for N$ and 4 for Z$. GET 5 lies behind them and therefore shows
  // Z$ as four bytes with the value 26.
  EXPECT_EQ(slurp("satz.dat"), "Meier 12  Schulz   7Lang z   7");
  EXPECT_EQ(slurp("out.txt"),
            "LINE INPUT [Zeile eins] 10\n"
            "LINE INPUT [AB            C] 15\n"
            "LINE INPUT [         ab TAB 10] 18\n"
            "LINE INPUT [Name: abcd|x] 12\n"
            "LINE INPUT [Betrag   3.14 EUR] 17\n"
            "LINE INPUT [-42] 3\n"
            "LINE INPUT [angeh<132>ngt] 9\n"
            "LINE INPUT [ohne Zeilenende] 15\n"
            "nach dem Ende 0 0\n"
            "EOF leer 1\n"
            "GET 1 N$ [Meier ] 6\n"
            "GET 1 Z$ [12  ] 4\n"
            "GET 5 ok 0\n"
            "GET 5 Z$ [<26><26><26><26>] 4\n"
            "EOF 1\n"
            "Sperre 3 0\n"
            "Sperre 4 -1\n"
            "nach CLOSE N$ [] 0\n"
            "N$ Text leer\n"
            "Sperre 4 nach CLOSE 0\n"
            "wieder gelesen [Schulz   7] 10\n"
            "Satz 3 [Lang z   7] 10\n"
            "exklusiv 0\n"
            "zweites OPEN 13\n"
            "nach CLOSE 0\n");
  EXPECT_EQ(slurp("err.txt").find("Fehler"), std::string::npos) << slurp("err.txt");
  std::filesystem::remove_all(dir);
}

}  // namespace
