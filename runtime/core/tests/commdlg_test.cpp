/*
** Common dialogs of the run time without a dialog on the screen: the
** filter and the result variable are checked before a dialog opens, and
** the help project file maps a topic to its context number; SHELL reports
** a program that it cannot start in ok1.
*/
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/keys.h"
#include "core/registry.h"
#include "core/tests/testprogram.h"
#include "platform/user.h"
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

/* CALL "WINHELP" with a page present: an opener that is missing or ends
** with an error is reported with its reason; one that shows the page is
** not. Each opener is a small script standing in for xdg-open. */
TEST(Help, APageTheOpenerCannotShowIsReportedWithTheReason) {
  win::set_env("ZOLM_DISPLAY", "headless");
  zolm::schichten_anmelden();
  zolm_test_program_init(1000);
  const std::string dir = win::temp_directory() + "/zolm_hilfe_" + std::to_string(win::current_process_id());
  win::make_directory(dir);
  std::ofstream(dir + "/kunden.html") << "<html>Kunden</html>";
  const std::string hlp = dir + "/kunden.hlp";
  auto opener = [&](const char* name, const std::string& body) {
    const std::string path = dir + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body;
    ::chmod(path.c_str(), 0755);
    return path;
  };
  const struct {
    std::string opener;
    std::string message; /* "" none */
  } faelle[] = {
      {dir + "/fehlt", "Hilfe kann nicht angezeigt werden: " + dir + "/fehlt nicht vorhanden"},
      {opener("sagt", "echo 'xdg-open: no method available for opening kunden.html' >&2\nexit 3\n"),
       "Hilfe kann nicht angezeigt werden: xdg-open: no method available for opening kunden.html"},
      {opener("stumm", "exit 4\n"), "Hilfe kann nicht angezeigt werden: " + dir + "/stumm: \xc3\x96" "ffnen fehlgeschlagen"},
      {opener("zeigt", "test -f \"$1\" || exit 2\n"), ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.opener);
    win::set_env("ZOLM_OPENER", f.opener);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(__winhelp(0, k(hlp.c_str()), k("")), 1);
    std::string err = ::testing::internal::GetCapturedStderr();
    /* the opener ends meanwhile; its end is heard while the program waits */
    for (int i = 0; i < 200 && err.find("Hilfe") == std::string::npos; ++i) {
      ::testing::internal::CaptureStderr();
      win::MsgWaitForMultipleObjects(0, nullptr, win::FALSE, 25, win::QS_ALLINPUT);
      err += ::testing::internal::GetCapturedStderr();
      if (f.message.empty() && i == 20) break;
    }
    if (f.message.empty()) EXPECT_EQ(err.find("Hilfe"), std::string::npos) << err;
    else EXPECT_NE(err.find(f.message), std::string::npos) << err;
  }
  win::unset_env("ZOLM_OPENER");
  for (const auto& e : win::find_files(dir, "*")) win::remove_file(dir + "/" + e.name);
  win::remove_directory(dir);
}

}  // namespace

namespace {

TEST(Shell, AProgramThatCannotBeFoundSetsOk1) {
  char befehl[] = "/gibt/es/nicht/programm --hilfe";
  EXPECT_GT(__syst(befehl, -1), 0);
  EXPECT_GT(ok1, 0);
}

}  // namespace
