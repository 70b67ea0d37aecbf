/*
** A read of the working directory's state file "zol4dat2.dat" that fails
** (the library lesefehler.c makes one read of it fail with EIO, as a disk
** or a network folder may): the workbench says so in its error box
** instead of taking the error for the end of the file. Unattended (its
** script run out), it ends at that box with exit code 3 and the box on
** stderr, its libraries closed. The end of the workbench then leaves the
** file as it is (its unread lines would have become defaults); the same
** for the settings file "zol4dat.dat". A failed read of the byte after a
** CR that ends a read's bytes is read again: the state reads back whole.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/deadline.h"
#include "workbench/testsupport/werkbank.h"

namespace {

class Lesefehler : public zolm_wb::Werkbank {
 protected:
  /* The environment that makes read number n of a file fail (by default
  ** the state file). */
  static std::vector<std::string> lesefehler_bei(int n, const std::string& datei = "/Beispiel/zol4dat2.dat") {
    /* under the sanitizers the library comes before their run time */
    return {std::string("LD_PRELOAD=") + ZOLM_LESEFEHLER, "ZOLM_LESEFEHLER_DATEI=" + datei,
            "ZOLM_LESEFEHLER_BEI=" + std::to_string(n), "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
  }
  static constexpr const char* kMeldung = "Fehler 5 beim Lesen von zol4dat2.dat";
};

/* The state file and the settings file: the box names the file, and the
** end of the workbench leaves it byte for byte. */
TEST_F(Lesefehler, AReadErrorIsSaidInItsBoxAndTheFileIsNotWrittenOver) {
  const struct {
    const char* datei; /* below the test's folder */
    const char* meldung;
  } faelle[] = {
      {"Beispiel/zol4dat2.dat", kMeldung},
      {"zol4dat.dat", "Fehler 5 beim Lesen von zol4dat.dat"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.datei);
    const std::string vorher = datei(f.datei);
    /* the file reads in parts of 512 bytes: the second read is in its middle */
    ASSERT_GT(vorher.size(), 1024u);
    ASSERT_EQ(starten("dump lesefehler\nkey Enter\nquit\n", lesefehler_bei(2, std::string("/") + f.datei),
                      zolm_test::deadline_s(120)),
              0)
        << datei("stderr.txt");
    EXPECT_NE(kaesten("lesefehler.txt").find(f.meldung), std::string::npos) << datei("lesefehler.txt");
    EXPECT_EQ(unsauber(), "");
    EXPECT_TRUE(datei(f.datei) == vorher) << "the end wrote the file over";
  }
}

TEST_F(Lesefehler, UnattendedTheWorkbenchEndsAtTheBoxWithCode3) {
  EXPECT_EQ(starten("", lesefehler_bei(2), zolm_test::deadline_s(120)), 3);
  const std::string err = datei("stderr.txt");
  EXPECT_NE(err.find(std::string("zolm: the program waits for an answer that cannot come; ended at the box "
                                 "\"Fehler\": ") +
                     kMeldung + " [OK]\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(unsauber(), "") << "the libraries closed";
}

/* The first read of the file (512 bytes) ends with the CR of a line: the
** read of the byte after it, which tells a line end CR LF from a CR
** alone, fails. The CR is read again with the next read: the line does not
** end in a CR, the state reads whole, and the end of the workbench writes
** the file as it was. */
TEST_F(Lesefehler, AFailedReadAfterACrIsReadAgain) {
  std::vector<std::string> z = zeilen("Beispiel/zol4dat2.dat");
  ASSERT_GE(z.size(), 143u);
  /* the last CR within the first 512 bytes, moved to byte 512 by line 3
  ** (the current macro, kept as it stands) made longer */
  size_t cr = 0;
  for (size_t k = 0, an = 0; k < z.size() && an + z[k].size() < 512; an += z[k].size() + 2, ++k) cr = an + z[k].size();
  z[2] += std::string(511 - cr, 'x');
  std::string text;
  for (const std::string& t : z) text += t + "\r\n";
  ASSERT_EQ(text[511], '\r');
  std::ofstream(arbeit_ + "zol4dat2.dat", std::ios::binary | std::ios::trunc) << text;
  EXPECT_EQ(starten("quit\n", lesefehler_bei(2), zolm_test::deadline_s(120)), 0) << datei("stderr.txt");
  EXPECT_EQ(datei("Beispiel/zol4dat2.dat"), text);
}

}  // namespace
