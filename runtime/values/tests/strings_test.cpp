/*
 * Checks the string built-ins: parts, searching, stripping, case, comparison, code pages, files
 * and formatting. Arguments are temporaries from k(), or from bytes() where zero bytes matter, and
 * results are read by length through text(). Many tests also watch hilf_frei, because some
 * routines have to release the statement's temporaries while others must leave them alone.
 * Rejected arguments are reported through the message screen, so the fixture installs a
 * ScreenRecorder in box mode and the tests read the last box. SetUp also sets zo_ansi to 0, on
 * which the code page routines depend.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "values/tests/screen_recorder.h"
#include "platform/kernel.h"
#include "zolm.h"

namespace {

std::string text(STRING s) { return std::string(s->p, static_cast<size_t>(s->len)); }
std::string oem(const std::string& utf8) { return win::utf8_to_oem(utf8); }
std::string utf8(const std::string& oem_text) { return win::oem_to_utf8(oem_text); }
STRING k(const std::string& s) { return __konst(s.c_str()); }
// Builds a string that may contain zero bytes, which k() would cut at the first one. Sixteen
// static slots are used in turn, so a result stays valid until the sixteenth call after it.
STRING bytes(const std::string& s) {
  static struct string recs[16];
  static std::string keep[16];
  static int next = 0;
  int i = next++ % 16;
  keep[i] = s;
  // Filled after the assignment, since assigning may move the characters to a new address.
  recs[i] = {static_cast<int>(s.size()), static_cast<int>(s.size()), keep[i].data()};
  return &recs[i];
}

class StringBuiltins : public ::testing::Test {
 protected:
  void SetUp() override {
    hilf_frei = akt_frei = fu_frei = fu_flag = 0;
    win_err_fl = 1;
    zo_ansi = 0;
    screen.install();
    ::testing::internal::CaptureStderr();
  }
  void TearDown() override {
    ::testing::internal::GetCapturedStderr();
    screen.uninstall();
  }
  zolm_test::ScreenRecorder screen;
};

TEST_F(StringBuiltins, LeftRightMidTakeTheirPartsAndReportBadCounts) {
  struct Case {
    const char* what;
    // The calls run while the table is being built, in the order written. Therefore all results
    // must stay alive together, and the boxes appear in table order. A length of -9999 stands for
    // an omitted one and means the rest. In the last case both arguments are wrong, and the
    // position is the one reported.
    STRING got;
    const char* want;
    const char* message;  // empty: none
  } cases[] = {
      {"LEFT$ 2", __left(k("abcde"), 2), "ab", ""},
      {"LEFT$ 0", __left(k("abcde"), 0), "", ""},
      {"LEFT$ beyond", __left(k("abc"), 9), "abc", ""},
      {"LEFT$ -1", __left(k("abc"), -1), "", "Anzahl < 1 oder > 65534 bei LEFT$/RIGHT$: -1"},
      {"RIGHT$ 2", __right(k("abcde"), 2), "de", ""},
      {"RIGHT$ -3", __right(k("abcde"), -3), "", "Anzahl < 1 oder > 65534 bei LEFT$/RIGHT$: -3"},
      {"MID$ 2,3", __mid(k("abcdef"), 2, 3), "bcd", ""},
      {"MID$ rest", __mid(k("abcdef"), 4, -9999), "def", ""},
      {"MID$ short", __mid(k("abc"), 2, 10), "bc", ""},
      {"MID$ n 0", __mid(k("abc"), 2, 0), "", ""},
      {"MID$ one past", __mid(k("abc"), 4, -9999), "", ""},
      {"MID$ far past", __mid(k("abc"), 9, -9999), "", ""},
      {"MID$ pos 0", __mid(k("abc"), 0, 3), "", "Argument < 1 oder > 65534 bei MID$: 0"},
      {"MID$ n -1", __mid(k("abc"), 2, -1), "", "Argument < 1 oder > 65534 bei MID$: -1"},
      {"MID$ pos huge", __mid(k("abc"), 70000, -1), "", "Argument < 1 oder > 65534 bei MID$: 70000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text(c.got), c.want) << c.what;
  }
  std::vector<std::string> want_messages;
  for (const Case& c : cases) {
    if (*c.message) want_messages.push_back(c.message);
  }
  EXPECT_EQ(screen.boxes(), want_messages);
  EXPECT_EQ(e_mtyp, 9);
}

TEST_F(StringBuiltins, MidAssignmentOverwritesInPlaceAndKeepsTheLength) {
  STRING v = __hinit(1);
  __zuwc(v, "abcdef");
  // With akt_frei at 0 the assignment releases temporaries down to none, which the check of
  // hilf_frei confirms.
  akt_frei = 0;
  EXPECT_EQ(__midz(v, 2, 3, k("XYZW")), 1);
  EXPECT_EQ(text(v), "aXYZef");
  EXPECT_EQ(hilf_frei, 0);  // released
  // From position 5 only two places are left, so "123" contributes "12" and the length stays 6.
  EXPECT_EQ(__midz(v, 5, -9999, k("123")), 1);
  EXPECT_EQ(text(v), "aXYZ12");
  // n = 0 does nothing and releases nothing.
  STRING keep = k("t");
  EXPECT_EQ(__midz(v, 1, 0, keep), 1);
  EXPECT_EQ(hilf_frei, 1);
  EXPECT_EQ(__midz(v, 1, -9999, k("")), 1);
  EXPECT_EQ(text(v), "aXYZ12");
  // Position past the end.
  STRING three = __hinit(1);
  __zuwc(three, "abc");
  // Position 4 is already outside a text of three characters: result 0, a box, and the variable
  // unchanged.
  EXPECT_EQ(__midz(three, 4, 1, k("x")), 0);
  EXPECT_EQ(text(three), "abc");
  EXPECT_EQ(screen.last_box(), "Argumente fehlerhaft bei MID$ (Zuweisung)");
}

TEST_F(StringBuiltins, SearchingCountingAndParts) {
  // A start of 0 works like 1. The result counts from the beginning of the text and not from the
  // start position, hence 5 when searching from 3.
  EXPECT_EQ(__inst(0, k("abcabc"), k("bc")), 2);
  EXPECT_EQ(__inst(1, k("abcabc"), k("bc")), 2);
  EXPECT_EQ(__inst(3, k("abcabc"), k("bc")), 5);
  EXPECT_EQ(__inst(1, k("abc"), k("")), 0);
  EXPECT_EQ(__inst(4, k("abc"), k("c")), 0);
  // As an unsigned value -1 becomes a huge start, which lies behind the end and finds nothing.
  EXPECT_EQ(__inst(static_cast<unsigned>(-1), k("abc"), k("a")), 0);  // negative start
  EXPECT_EQ(__inst(1, bytes(std::string("a\0b", 3)), k("b")), 3);     // zero bytes are searched
  // Hits do not overlap: "aaaa" holds "aa" twice, not three times.
  EXPECT_EQ(__instcount(k("aaaa"), k("aa")), 2);
  EXPECT_EQ(__instcount(k("abc"), k("")), 0);

  // Part 0 is treated like part 1, and a missing part is empty. With an empty separator the whole
  // text is part 1.
  struct Part {
    const char* s;
    const char* sep;
    long n;
    const char* want;
  } parts[] = {
      {"a;b;c", ";", 1, "a"}, {"a;b;c", ";", 2, "b"}, {"a;b;c", ";", 3, "c"}, {"a;b;c", ";", 4, ""},
      {"a;b;c", ";", 0, "a"}, {"a;;c", ";", 2, ""},   {"a<>b<>c", "<>", 3, "c"}, {"abc", "", 1, "abc"},
      {"abc", "", 2, ""},     {"a;b;", ";", 3, ""},
  };
  for (const Part& p : parts) {
    EXPECT_EQ(text(__substr(k(p.s), k(p.sep), p.n)), p.want) << p.s << " " << p.n;
    char* c = __substr_c(p.s, p.sep, static_cast<int>(p.n));
    EXPECT_STREQ(c, p.want);
    // __substr_c hands over allocated memory, which the caller has to free.
    free(c);
  }

  // Writing to a part that does not exist adds the separators needed: part 4 of "a;b" gives
  // "a;b;;x". An empty new text keeps the separator, as in ";b;c".
  struct Repl {
    const char* s;
    long n;
    const char* t;
    const char* want;
  } repl[] = {
      {"a;b;c", 2, "X", "a;X;c"}, {"a;b", 4, "x", "a;b;;x"}, {"abc", 1, "t", "t"},
      {"a;b;c", 1, "", ";b;c"},  {"a;b;c", 3, "Z", "a;b;Z"}, {"", 2, "y", ";y"},
  };
  for (const Repl& r : repl) {
    EXPECT_EQ(text(__replstr(k(r.s), k(";"), r.n, k(r.t))), r.want) << r.s << " " << r.n;
  }
}

TEST_F(StringBuiltins, BlanksFillsCharactersAndCase) {
  // The first argument chooses the side: 0 strips on the left, 1 on the right. __noblnk does the
  // same directly in the variable.
  EXPECT_EQ(text(__noblan(0, k("  ab  "))), "ab  ");
  EXPECT_EQ(text(__noblan(1, k("  ab  "))), "  ab");
  STRING v = __hinit(1);
  __zuwc(v, "   xy ");
  __noblnk(0, v);
  EXPECT_EQ(text(v), "xy ");
  __noblnk(1, v);
  EXPECT_EQ(text(v), "xy");
  EXPECT_EQ(v->p[v->len], 0);

  EXPECT_EQ(text(__stri(3, "xyz")), "xxx");
  // An empty fill text supplies the zero byte, and the length is still 3.
  EXPECT_EQ(text(__stri(3, "")), std::string(3, '\0'));
  EXPECT_EQ(text(__stri(2, " ")), "  ");
  EXPECT_EQ(text(__stri(-2, "x")), "");
  EXPECT_EQ(screen.last_box(), "Fehlerhafte Anzahl bei STRING$/SPACE$: -2");

  EXPECT_EQ(text(__chr(65)), "A");
  EXPECT_EQ(text(__chr(132)), "\x84");
  STRING bad = __chr(300);
  // A code outside 0 to 255 yields one zero byte, not an empty string.
  EXPECT_EQ(bad->len, 1);
  EXPECT_EQ(bad->p[0], 0);
  EXPECT_EQ(screen.last_box(), "Zahl < 0 oder > 255 in CHR$");
  EXPECT_EQ(__asc(k("\x84x")), 132);
  EXPECT_EQ(__asc(k("")), 0);
  EXPECT_EQ(__ispac(k("   ")), 1);
  EXPECT_EQ(__ispac(k("")), 1);
  EXPECT_EQ(__ispac(k(" a")), 0);

  // Besides the ASCII letters only ä, ö and ü change case; ß and é stay as they are.
  EXPECT_EQ(utf8(text(__upper(k(oem("straße äöü éz"))))), "STRAßE ÄÖÜ éZ");
  EXPECT_EQ(utf8(text(__lower(k(oem("ÄÖÜ ABC É"))))), "äöü abc É");
  EXPECT_EQ(text(__upper(bytes(std::string("a\0b", 3)))), std::string("A\0B", 3));
  char buf[] = "Gr\x9a\xe1 Dich";  // GrÜß Dich
  __klein(buf);
  EXPECT_EQ(utf8(buf), "grüß dich");
  __gross(buf);
  EXPECT_EQ(utf8(buf), "GRÜß DICH");
  // In the OEM code page 142 is Ä and 132 is ä. 225 is ß, which maps to itself.
  EXPECT_EQ(__klein_z(142), 132);
  EXPECT_EQ(__klein_z('Q'), 'q');
  EXPECT_EQ(__klein_z(225), 225);
}

TEST_F(StringBuiltins, StripsAsFunctionsAndInPlace) {
  EXPECT_EQ(text(__lstrip(k("abcdef"), 2)), "cdef");
  EXPECT_EQ(text(__rstrip(k("abcdef"), 2)), "abcd");
  EXPECT_EQ(text(__lstrip(k("abc"), 5)), "");
  // The function returns an empty text for a negative count, whereas __strip below leaves its
  // variable unchanged.
  EXPECT_EQ(text(__rstrip(k("abc"), -1)), "");
  EXPECT_EQ(screen.last_box(), "Anzahl < 1 LSTRIP/RSTRIP/MSTRIP: -1");
  STRING v = __hinit(1);
  __zuwc(v, "abcdef");
  akt_frei = 0;
  // Stands for a temporary the running statement still needs; stripping in place must not release
  // it.
  STRING keep = k("temporary");
  __strip(0, v, 2);
  EXPECT_EQ(text(v), "cdef");
  __strip(1, v, 1);
  EXPECT_EQ(text(v), "cde");
  __strip(1, v, -4);
  EXPECT_EQ(text(v), "cde");
  EXPECT_EQ(screen.last_box(), "Anzahl < 1 LSTRIP/RSTRIP/MSTRIP: -4");
  __strip(0, v, 10);
  EXPECT_EQ(text(v), "");
  EXPECT_EQ(text(keep), "temporary");  // not released
  EXPECT_GT(hilf_frei, 1);
}

TEST_F(StringBuiltins, MiddleStripInPlace) {
  STRING v = __hinit(1);
  akt_frei = 0;
  STRING keep = k("temporary");
  // A count running past the end removes the rest: position 5 with count 9 leaves "abcd". Position
  // 7 of six characters, or a count of 0, changes nothing.
  struct Case {
    const char* vorher;
    long pos, n;
    const char* nachher;
  } cases[] = {
      {"abcdef", 3, 2, "abef"},  {"abcdef", 1, 1, "bcdef"}, {"abcdef", 5, 9, "abcd"},
      {"abcdef", 6, 1, "abcde"}, {"abcdef", 7, 1, "abcdef"}, {"abcdef", 2, 0, "abcdef"},
      {"", 1, 1, ""},
  };
  for (const Case& c : cases) {
    __zuwc(v, c.vorher);
    __mstripa(v, c.pos, c.n);
    EXPECT_EQ(text(v), c.nachher) << c.vorher << " " << c.pos << " " << c.n;
    EXPECT_EQ(v->p[v->len], 0);
  }
  __zuwc(v, "abcdef");
  __mstripa(v, 2, -3);
  EXPECT_EQ(text(v), "abcdef");
  EXPECT_EQ(screen.last_box(), "Anzahl < 1 LSTRIP/RSTRIP/MSTRIP: -3");
  // A bad position is reported with the same text as a bad count; only the number differs.
  __mstripa(v, 0, 2);
  EXPECT_EQ(text(v), "abcdef");
  EXPECT_EQ(screen.last_box(), "Anzahl < 1 LSTRIP/RSTRIP/MSTRIP: 0");
  EXPECT_EQ(text(keep), "temporary");  // not released
}

TEST_F(StringBuiltins, ComparisonByBytesAndByGermanCollation) {
  std::string apfel = oem("Äpfel");
  // Codes below 10 compare bytes, those from 11 on use German collation. An umlaut there sorts
  // behind its base letter and before the next one: Ä lies between A and B, and "über" is not less
  // than "uz". Bytes 254 and 255 differ under code 1 but are equal under code 11.
  struct Case {
    std::string a;
    int op;
    std::string b;
    int want;
  } cases[] = {
      {"abc", 1, "abc", 1},  {"abc", 4, "abd", 1}, {"abc", 2, "abd", 1}, {"b", 3, "a", 1},
      {"a", 5, "a", 1},      {"a", 6, "b", 1},     {"ab", 2, "abc", 1},  {"abc", 7, "abc", 0},
      {apfel, 12, "Birne", 1}, {apfel, 2, "Birne", 0},  // code 2: Ä is byte 142, after B
      {"A", 12, oem("Ä"), 1},  {oem("Ä"), 12, "B", 1},   {"s", 12, oem("ß"), 1},
      {oem("ß"), 12, "t", 1},  {"\xfe", 11, "\xff", 1},  {"\xfe", 1, "\xff", 0},
      {oem("über"), 16, "v", 1}, {oem("über"), 12, "uz", 0}, {"abc", 11, "abc", 1}, {"", 12, "a", 1},
  };
  for (const Case& c : cases) {
    akt_frei = 0;
    __konst("made by the statement");
    EXPECT_EQ(__vgl(k(c.a), c.op, c.b.c_str()), c.want) << utf8(c.a) << " " << c.op << " " << utf8(c.b);
    // The comparison also has to release the temporary made beforehand, not only its own operand.
    EXPECT_EQ(hilf_frei, 0);
  }
}

TEST_F(StringBuiltins, GetenvTrimsTheNameVariableAndSetsOk) {
  setenv("ZOLM_TEST_VAR", "wert", 1);
  STRING name = __hinit(1);
  __zuwc(name, "ZOLM_TEST_VAR  ");
  EXPECT_EQ(text(__zogetenv(name)), "wert");
  EXPECT_EQ(ok1, 0);
  // The trailing blanks are removed in the variable itself, not just in a copy.
  EXPECT_EQ(text(name), "ZOLM_TEST_VAR");
  unsetenv("ZOLM_TEST_VAR");
  EXPECT_EQ(text(__zogetenv(name)), "");
  EXPECT_EQ(ok1, -1);
  EXPECT_EQ(text(__getpath()), win::current_directory());
  // A deep folder keeps its whole path (no 255-character buffer).
  char tmpl[] = "/tmp/zolm-getpath-XXXXXX";
  std::string deep = mkdtemp(tmpl);
  const std::string top = deep;
  // Six levels of 61 characters each add 366, well beyond 255.
  for (int i = 0; i < 6; ++i) deep += "/" + std::string(60, static_cast<char>('a' + i));
  std::filesystem::create_directories(deep);
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(deep);
  // Compared with the resolved path, because the temporary folder may itself be reached through a
  // link.
  EXPECT_EQ(text(__getpath()), std::filesystem::canonical(deep).string());
  // Leave the folder before deleting it, or the process would be left without a valid working
  // directory.
  std::filesystem::current_path(before);
  std::filesystem::remove_all(top);
}

TEST_F(StringBuiltins, FileInfoListsEntriesAndDoesNotFollowLinksDown) {
  char tmpl[] = "/tmp/zolm-fileinfo-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::filesystem::create_directory(dir + "/sub");
  std::ofstream(dir + "/a.txt") << "12345";
  std::ofstream(dir + "/.hidden") << "x";
  std::ofstream(dir + "/sub/b.txt") << "xy";
  std::filesystem::create_directory_symlink(dir, dir + "/sub/loop");  // would recurse for ever

  // The first number selects files (1) or folders (2), the second how much is given per entry, the
  // third whether to descend. Entries beginning with a dot are left out, and "*.*" also matches
  // names without a dot, such as "sub".
  std::string files = text(__get_fileinfo(k(dir), k("*.*"), k(""), 1, 1, 0));
  EXPECT_EQ(files, dir + "\\a.txt");
  std::string dirs = text(__get_fileinfo(k(dir + "/"), k("*.*"), k(","), 2, 1, 0));
  // A folder that already ends in a slash gets no backslash added.
  EXPECT_EQ(dirs, dir + "/sub");
  std::string all = text(__get_fileinfo(k(dir), k("*.txt"), k("|"), 1, 2, 1));
  // Detail 2 puts the size in bytes after each name, with the same separator as between entries.
  EXPECT_EQ(all, dir + "\\a.txt|5|" + dir + "\\sub\\b.txt|2");
  std::string dated = text(__get_fileinfo(k(dir), k("a.txt"), k(";"), 1, 3, 0));
  // After the folder come 6 characters for the name with its backslash, 2 for the size with its
  // separator, 1 more separator and 19 for date and time: 28.
  ASSERT_EQ(dated.size(), dir.size() + 28);
  EXPECT_EQ(dated[dir.size() + 11], '.');  // dd.mm.yyyy
  EXPECT_EQ(dated[dated.size() - 3], ':');
  // The link to the top folder is listed as a folder but never searched.
  std::string subdirs = text(__get_fileinfo(k(dir + "/sub"), k("*.*"), k(";"), 2, 1, 1));
  EXPECT_EQ(subdirs, dir + "/sub\\loop");
  std::filesystem::remove_all(dir);
}

TEST_F(StringBuiltins, CodePageConversionKeepsByte128) {
  // Byte 0x80 has to pass through both directions unchanged, or the way back would not restore the
  // source.
  std::string src = oem("ä") + "\x80" + "x";
  char dst[16];
  EXPECT_EQ(__oemansi(src.c_str(), dst), 1);
  EXPECT_EQ(std::string(dst), "\xe4\x80x");
  char back[16];
  EXPECT_EQ(__ansioem(dst, back), 1);
  EXPECT_EQ(std::string(back), src);
  char same[16] = "\x84\x80";
  // Source and target may be the same buffer.
  __oemansi(same, same);
  EXPECT_EQ(std::string(same), "\xe4\x80");
  EXPECT_EQ(__oemansi(nullptr, dst), 0);
  zo_ansi = 1;
  // In an ANSI program the text is copied without conversion and the result is 0.
  EXPECT_EQ(__oemansi(src.c_str(), dst), 0);
  EXPECT_EQ(std::string(dst), src);
  // GR_OEM_TO_ANSI$ converts even in an ANSI program.
  EXPECT_EQ(text(__gr_oem_to_ansi(k(src))), "\xe4\x80x");
}

TEST_F(StringBuiltins, ZeroTerminatedHelpers) {
  const char* a = "hello world";
  // __find_c takes an offset from 0 and returns a pointer; __instc takes and returns positions
  // from 1.
  EXPECT_EQ(__find_c(a, 0, "o"), a + 4);
  EXPECT_EQ(__find_c(a, 5, "o"), a + 7);
  EXPECT_EQ(__find_c(a, 0, ""), nullptr);
  // Offset 11 is the terminator of the text, so nothing is left to search.
  EXPECT_EQ(__find_c(a, 11, "d"), nullptr);
  EXPECT_EQ(__instc(1, a, "world"), 7);
  EXPECT_EQ(__instc(8, a, "world"), 0);
  EXPECT_EQ(__instc(30, a, "o"), 0);
  // Bytes compare as unsigned: 0x90 is greater than 0x10, although a signed char would make it
  // negative.
  EXPECT_EQ(__memvgl("ab\x90", "ab\x10", 3), 1);
  EXPECT_EQ(__memvgl("abc", "abd", 2), 0);
  EXPECT_EQ(__memvgl("abc", "abd", 3), -1);
  char t[] = "trail   ";
  __cstrip(t);
  EXPECT_STREQ(t, "trail");
  STRING s = k("abcabc");
  EXPECT_EQ(__find(s, 2, k("a")), s->p + 3);
  EXPECT_EQ(__find(s, 6, k("a")), nullptr);
}

TEST_F(StringBuiltins, PicturesAndFieldFormatting) {
  struct Case {
    // Kind 1 pictures use &, kind 2 use # and kind 3 use ^. Mixing them, as in "&#", is refused,
    // and so is a second decimal point.
    const char* picture;
    int kind;
    int result;
  } cases[] = {
      {"&&&&", 1, 1},       {"$$##.##", 2, 1},    {"##$#", 2, -1}, {"##.#.#", 2, -1},
      {"^^.^^.^^", 3, 1},   {"^^.^^.^^^^", 3, 1}, {"^^/^^/^^", 3, -1}, {"abc", 0, -1},
      {"&#", 1, -1},        {"#x#", 2, 1},
  };
  for (const Case& c : cases) {
    int kind = 0;
    EXPECT_EQ(__picture_typ(&kind, k(c.picture), k(".")), c.result) << c.picture;
    // The kind is compared only for accepted pictures; for rejected ones just the result counts.
    if (c.result == 1) {
      EXPECT_EQ(kind, c.kind) << c.picture;
    }
  }
  int kind = 0;
  // The decimal sign is an argument, so a comma is accepted here.
  EXPECT_EQ(__picture_typ(&kind, k("##,##"), k(",")), 1);

  STRING field = __hinit(1);
  __zuwc(field, "          ");  // ten characters
  int level = hilf_frei;
  // Kind 2 fills the current length of the field: in ten places the number is set to the right.
  __feld_format(2, field, -1234.5, 2, ",");
  EXPECT_EQ(text(field), "  -1234,50");
  EXPECT_EQ(hilf_frei, level);
  __zuwc(field, "12");
  // The field is only two characters long now and grows to hold the number.
  __feld_format(2, field, 1234.5, 1, ".");
  EXPECT_EQ(text(field), "1234.5");
  __feld_format(3, field, 0.25, 0, ".");
  EXPECT_EQ(text(field), ".25");
}

TEST_F(StringBuiltins, HexOctReplaceMstripAndAnsiToOem) {
  struct Case {
    const char* what;
    // As in the LEFT$ test, every call runs before the first check, so no result may overwrite
    // another. REPLACE$ with a count of 0 or less replaces all hits and does not search inserted
    // text again: "ab" with a to aa gives "aab". Negative numbers appear as 32-bit patterns in
    // HEX$ and OCT$.
    STRING got;
    std::string want;
  } cases[] = {
      {"HEX$ 255", __hex(255), "FF"},
      {"HEX$ 0", __hex(0), "0"},
      {"HEX$ -1", __hex(-1), "FFFFFFFF"},
      {"OCT$ 8", __oct(8), "10"},
      {"OCT$ -1", __oct(-1), "37777777777"},
      {"REPLACE$ all", __replace(k("a-b-c"), k("-"), k("+/"), 0), "a+/b+/c"},
      {"REPLACE$ first 1", __replace(k("a-b-c"), k("-"), k(""), 1), "ab-c"},
      {"REPLACE$ longer old", __replace(k("aaaa"), k("aa"), k("b"), -1), "bb"},
      {"REPLACE$ new holds old", __replace(k("ab"), k("a"), k("aa"), 0), "aab"},
      {"REPLACE$ empty old", __replace(k("abc"), k(""), k("x"), 0), "abc"},
      {"REPLACE$ zero byte", __replace(bytes(std::string("a\0b", 3)), bytes(std::string("\0", 1)), k("."), 0), "a.b"},
      {"MSTRIP$ middle", __mstrip(k("abcdef"), 2, 3), "aef"},
      {"MSTRIP$ past end", __mstrip(k("abc"), 5, 2), "abc"},
      {"MSTRIP$ rest", __mstrip(k("abcdef"), 4, 99), "abc"},
      {"MSTRIP$ pos 0", __mstrip(k("abc"), 0, 1), ""},
      {"GR_ANSI_TO_OEM$", __gr_ansi_to_oem(k("\xC4\x80x")), "\x8E\x80x"},
      {"GR_ANSI_TO_OEM$ back", __gr_oem_to_ansi(__gr_ansi_to_oem(k("\xE4\xF6\xFC\xDF"))), "\xE4\xF6\xFC\xDF"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.got), c.want) << c.what;
  // Position 0 is the one rejected argument in the table; a position past the end passes silently.
  EXPECT_EQ(screen.boxes(), std::vector<std::string>{"Anzahl < 1 LSTRIP/RSTRIP/MSTRIP: 0"});
}

TEST_F(StringBuiltins, AnsiToOemConvertsAlsoWhileTheAnsiSwitchIsOn) {
  zo_ansi = 1;
  EXPECT_EQ(text(__gr_ansi_to_oem(k("\xE4"))), "\x84");
  // SetUp resets this switch for tests of this fixture only, so it is cleared here for others.
  zo_ansi = 0;
}

}  // namespace
