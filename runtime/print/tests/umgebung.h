/*
** What the print tests share: the run time started once in the test's
** process on the headless display, a folder with a win.ini of test
** printers (a PDF printer as default, a PNG printer, a raw printer), and
** poppler's pdftotext and pdfinfo to read PDF files back independently.
*/
#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "values/message.h"
#include "platform/kernel.h"
#include "platform/print.h"
#include "testsupport/start.h"
#include "zolm.h"

namespace dt {

inline void starten() {
  static bool gestartet = false;
  if (gestartet) return;
  gestartet = true;
  win::set_env("ZOLM_DISPLAY", "headless");
  win::set_env("ZOLM_SCREEN", "1024x768");
  zolm_test::programm_starten("/opt/zolm/drucktest");
  // No script answers a dialog in this process: the print dialog takes the
  // printer proposed (the dialog itself is tested by scripted programs).
  win::print_dialogs = win::print_dialogs_defaults();
}

inline std::string lesen(const std::string& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline void schreiben(const std::string& pfad, const std::string& bytes) {
  std::ofstream f(pfad, std::ios::binary);
  f << bytes;
}

inline std::string ausfuehren(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

/* The text of a PDF file as pdftotext lays it out; one page with first = last. */
inline std::string pdf_text(const std::string& pdf, int first = 0, int last = 0) {
  std::string range = first ? " -f " + std::to_string(first) + " -l " + std::to_string(last) : "";
  return ausfuehren("pdftotext -layout" + range + " " + pdf + " - 2>/dev/null");
}

inline int pdf_seiten(const std::string& pdf) {
  std::string info = ausfuehren("pdfinfo " + pdf + " 2>/dev/null");
  size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

/* The error boxes shown, newest last. */
inline std::vector<std::string>& boxen() {
  static std::vector<std::string> b;
  return b;
}
inline int box_merken(const char* text) {
  boxen().push_back(text ? text : "");
  return 1;
}

/* A folder of the test's own with the printers' win.ini, made current. */
class DruckTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { starten(); }
  void SetUp() override {
    dir = win::temp_directory() + "/zolm_druck_" + std::to_string(win::current_process_id());
    win::make_directory(dir);
    for (const auto& e : win::find_files(dir, "*")) win::remove_file(dir + "/" + e.name);
    alt = win::current_directory();
    win::change_directory(dir);
    win::set_env("ZOLM_WINDIR", dir);
    alte_meldungen = zolm::message_screen;
    zolm::message_screen.stopbox = box_merken;
    boxen().clear();
    std::ofstream(dir + "/win.ini") << "[windows]\r\ndevice=Liste,pdf," << dir << "/liste.pdf\r\n"
                                    << "[devices]\r\nListe=pdf," << dir << "/liste.pdf,LPT1:\r\n"
                                    << "Bilder=png," << dir << "/seite.png,LPT2:\r\n"
                                    << "Roh=raw," << dir << "/roh.txt,LPT3:\r\n";
  }
  void TearDown() override {
    __lprint_close();
    __prin("prn", 0);
    win::change_directory(alt);
    zolm::message_screen = alte_meldungen;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  /* LPRINT of a text (line feeds and form feeds included). */
  void lprint(const std::string& text) {
    static struct string s;
    s.p = const_cast<char*>(text.c_str());
    s.len = s.max = static_cast<int>(text.size());
    __pra(-2, "", 1, &s, ";");
  }
  std::string dir, alt;
  zolm::MessageScreen alte_meldungen;
};

}  // namespace dt
