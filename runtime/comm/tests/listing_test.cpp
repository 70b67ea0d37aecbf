/*
** The listing lines of FTP servers as FTP_GETFILEINFO$ takes them apart:
** the forms that the test servers do not send (DOS, links, older entries
** with a year) and lines that must not become entries.
*/
#include <gtest/gtest.h>

#include "comm/listing.h"
#include "platform/kernel.h"

namespace {

/* The local time of an entry as "yyyy-mm-dd hh:mm". */
std::string when(time_t t) {
  // Times in a listing are read as local time, so turning them back the same way makes the table
  // hold in any time zone.
  std::tm tm = win::local_time(t);
  char b[32];
  std::strftime(b, sizeof b, "%Y-%m-%d %H:%M", &tm);
  return b;
}

TEST(FtpListing, LinesOfLsAndDosForm) {
  // The ls lines with a year have no time and give 00:00. In the DOS form 02:05PM becomes 14:05,
  // 12:10AM becomes 00:10, and the year 24 means 2024. A link's name ends before the arrow, and
  // two blanks inside a name stay two.
  struct Case {
    const char* line;
    const char* name;
    bool dir, link;
    int64_t size;
    const char* time;
  } cases[] = {
      {"-rw-r--r--    1 1000     1000       123456 Mar 05  2021 Preisliste 2021.csv", "Preisliste 2021.csv", false,
       false, 123456, "2021-03-05 00:00"},
      {"drwxr-xr-x    2 ftp      ftp          4096 Dec 24  2019 archiv", "archiv", true, false, 4096,
       "2019-12-24 00:00"},
      {"lrwxrwxrwx    1 0        0              11 Jan 01  2020 aktuell -> archiv/2020", "aktuell", false, true, 11,
       "2020-01-01 00:00"},
      {"01-31-24  02:05PM       <DIR>          Rechnungen", "Rechnungen", true, false, 0, "2024-01-31 14:05"},
      {"01-31-2024  12:10AM              17 mit  zwei Blanks.txt", "mit  zwei Blanks.txt", false, false, 17,
       "2024-01-31 00:10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A fresh Entry for each line, so no field can pass thanks to the line before.
    zcomm::Entry e;
    ASSERT_TRUE(zcomm::parse_list_line(c.line, &e));
    EXPECT_EQ(e.name, c.name);
    EXPECT_EQ(e.dir, c.dir);
    EXPECT_EQ(e.link, c.link);
    EXPECT_EQ(e.size, c.size);
    EXPECT_EQ(when(e.mtime), c.time);
  }
  // Refused are a sum line, an empty line, an unknown month, the parent folder and lines that stop
  // before the name.
  for (const char* not_an_entry : {"total 12", "", "drwxr-xr-x 2 u g 4096 Foo 31 12:00 x",
                                   "drwxr-xr-x 2 u g 4096 Jan 31 12:00 ..", "01-31-24  02:05PM", "-rw-r--r--"}) {
    zcomm::Entry e;
    EXPECT_FALSE(zcomm::parse_list_line(not_an_entry, &e)) << not_an_entry;
  }
}

TEST(FtpListing, LinesOfMlsd) {
  zcomm::Entry e;
  // The name starts after the first blank, and its own blanks belong to it. Fact names count in
  // either case, as Type= here and type= below.
  ASSERT_TRUE(zcomm::parse_mlsd_line("Type=file;Size=17;Modify=20240131120000; Preise März.txt", &e));
  EXPECT_EQ(win::oem_to_utf8(e.name), "Preise März.txt") << "UTF-8 from the server, code page 850 here";
  EXPECT_EQ(e.size, 17);
  EXPECT_EQ(e.mtime, 1706702400) << "modify= is UTC";
  ASSERT_TRUE(zcomm::parse_mlsd_line("type=OS.unix=slink:/x;size=3; verweis", &e));
  EXPECT_TRUE(e.link);
  for (const char* not_an_entry : {"type=cdir; .", "type=pdir; ..", "size=3; ohne Typ", "type=file;", "",
                                   "type=file;modify=2024; kurz"}) {
    zcomm::Entry f;
    bool taken = zcomm::parse_mlsd_line(not_an_entry, &f);
    // Of these lines just the last is an entry: a modify= too short to be a time does not cost the
    // file its place in the list.
    EXPECT_EQ(taken, std::string(not_an_entry) == "type=file;modify=2024; kurz") << not_an_entry;
  }
  // CR LF and a bare LF both end a line, an empty line is kept, and the last one needs no end.
  EXPECT_EQ(zcomm::answer_lines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
}

}  // namespace
