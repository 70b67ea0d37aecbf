/*
** The C emitters' text, emitter by emitter, against golden files: the
** program KUNDE (two masks with fields of every kind, boxes, help texts, a
** report, a dialog, two files) for a Windows and a UNIX target, the
** file-access functions of DATPROG (the key example of the file
** descriptions, 31 fields with a packed key part, a dBASE file of 16
** fields, a C-ISAM file, one of the workbench's libraries) for a Windows
** and a DOS target, and a sub-program of KUNDE.
**
** The golden files are testdata/golden/CASE/EMITTER.c (lines end in LF
** there; the generated lines end as the target wants, which is checked
** too). ZOLM_GOLDEN=update writes them anew; read a changed file against
** the Parts before committing it.
*/
#include <gtest/gtest.h>

#include <regex>

#include "workbench/emit/c/tests/cfixture.h"
#include "workbench/codegen/messages.h"

namespace ctest {
namespace {

class Golden : public CTest {
 protected:
  /* Generates a program emitter by emitter and compares every emitter's
  ** lines and the header with the golden files of the case. */
  void vergleichen(const std::string& fall, const gen::Argumente& a) {
    ASSERT_EQ(generieren(a, true), 0) << datei("zolmerr.dat");
    const bool crlf = a.ziel != 20 && a.ziel != 21;
    for (const auto& [name, text] : emitter) {
      if (text.empty()) continue;
      EXPECT_EQ(text.find('\n') == std::string::npos || text.find("\r\n") != std::string::npos, crlf) << name;
      golden(fall + "/" + name + ".c", ohne_cr(text));
    }
    std::string h = ohne_cr(datei(gen::klein(gen::ohne_endblanks(a.programm)) + ".h"));
    h = std::regex_replace(h, std::regex("h_gendate= \\{ 10,10,\"[0-9.]+\" \\}"), "h_gendate= { 10,10,\"TT.MM.JJJJ\" }");
    golden(fall + "/header.h", h);
  }
};

TEST_F(Golden, KundeWindows) { vergleichen("kunde-win32", argumente("KUNDE", 22)); }

TEST_F(Golden, KundeUnix) { vergleichen("kunde-unix", argumente("KUNDE", 21)); }

TEST_F(Golden, DateienWindows) { vergleichen("datprog-win32", argumente("DATPROG", 22)); }

TEST_F(Golden, DateienDos) { vergleichen("datprog-dos", argumente("DATPROG", 1)); }

/* A sub-program of KUNDE: the main program is generated first, which
** records its files for the sub-program. */
TEST_F(Golden, Unterprogramm) {
  ASSERT_EQ(generieren(argumente("KUNDE", 22), false), 0) << datei("zolmerr.dat");
  gen::Argumente a = argumente("KUNSUB", 22);
  a.hauptprogramm = "KUNDE";
  a.optionen[4] = 'J';
  vergleichen("kunsub-win32", a);
}

}  // namespace
}  // namespace ctest
