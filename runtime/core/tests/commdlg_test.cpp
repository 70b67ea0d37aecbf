/*
** Common dialogs of the run time without a dialog on the screen: the
** filter and the result variable are checked before a dialog opens, and
** the help project file maps a topic to its context number; SHELL reports
** a program that it cannot start in ok1.
*/
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/keys.h"
#include "platform/kernel.h"
#include "zolm.h"

extern "C" unsigned long __hpj_kontext(const char* hpj, const char* thema);

namespace {

STRING k(const char* t) { return __konst(const_cast<char*>(t)); }

TEST(OpenFile, BadFiltersAndSmallResultsAreRefusedBeforeADialogOpens) {
  const struct {
    const char* filter;
    int kapazitaet;
    const char* datei;
    long code;
    const char* why;
  } faelle[] = {
      {"Texte", 80, "", -2, "a filter without any |"},
      {"Texte|*.txt|Bilder", 80, "", -2, "an incomplete last pair"},
      {"Texte|*.txt|", 2, "", -1, "a result variable below 3 characters"},
      {"Texte|*.txt", 5, "langer.txt", -1, "a result shorter than the proposed name"},
  };
  for (const auto& f : faelle) {
    STRING r = zolm::neuer_string("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", f.kapazitaet);
    long code = 99;
    __openfile(r, &code, k("Titel"), k(f.filter), k(""), k(f.datei), k(""), 1, 0, k(";"), 0, 0);
    EXPECT_EQ(code, f.code) << f.why;
    EXPECT_EQ(r->len, 0) << "the result is emptied: " << f.why;
  }
}

TEST(Help, TheProjectFileMapsATopicToItsContextNumber) {
  const std::string datei = win::temp_directory() + "/zolm_hilfe_" + std::to_string(win::current_process_id()) + ".hpj";
  FILE* f = std::fopen(datei.c_str(), "w");
  ASSERT_TRUE(f);
  std::fputs("[OPTIONS]\nTITLE=Hilfe\n[MAP]\nIDH_KUNDE=120 ; Kunden\r\nIDH_ART=77 ; Artikel\nIDH_X=5 ;Artikel\n", f);
  std::fclose(f);
  EXPECT_EQ(__hpj_kontext(datei.c_str(), "Kunden"), 120u);
  EXPECT_EQ(__hpj_kontext(datei.c_str(), "Artikel"), 77u);
  EXPECT_EQ(__hpj_kontext(datei.c_str(), "Hilfe"), 0u) << "lines without ; do not count";
  EXPECT_EQ(__hpj_kontext(datei.c_str(), "Lager"), 0u);
  EXPECT_EQ(__hpj_kontext((datei + ".fehlt").c_str(), "Kunden"), 0u);
  std::remove(datei.c_str());
}

}  // namespace

namespace {

TEST(Shell, AProgramThatCannotBeFoundSetsOk1) {
  char befehl[] = "/gibt/es/nicht/programm --hilfe";
  EXPECT_GT(__syst(befehl, -1), 0);
  EXPECT_GT(ok1, 0);
}

}  // namespace
