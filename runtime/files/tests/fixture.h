/* A temporary folder, a fresh lock table and the default switches for every
** engine test; every file the test left open is closed afterwards. */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/filescreen.h"
#include "core/tests/testprogram.h"
#include "files/btree.h"
#include "files/tests/enginetest.h"
#include "zolm.h"

namespace ztest {

/* Key bytes in collation ranks translated back as the engine must: each to
** the smallest code of its rank in the collation table as it stands, a rank
** no code has kept as it is (found by search, for comparison). */
inline std::string codes_of_ranks(const std::string& ranks) {
  std::string t = ranks;
  for (char& c : t) {
    for (int j = 1; j < 256; ++j) {
      if (sorttab[j] == static_cast<unsigned char>(c)) {
        c = static_cast<char>(j);
        break;
      }
    }
  }
  return t;
}

}  // namespace ztest

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zolmtree-XXXXXX";
    dir_ = mkdtemp(tmpl);
    zolm_test_program_init(1000);
    /* A program's start puts the core's window routines in for the file
    ** layer: its lock waits then see the keys the tests queue. */
    zolm::kern_anmelden();
    lockwait_sek = 5;
    read_record_fl = readstep_fl = autoreorg_fl = reorg_abfrage = lockmess_fl = 1;
    chr0_fl = chr0_skip_fl = 0;
    for (int i = 0; i < 251; ++i) {
      readlock[i] = autounlock[i] = 1;
      holdlock[i] = 0;
      keytyp[i] = nullptr;
      datei_typ[i] = 0;
    }
    questions_.clear();
    __bt_frage = &EngineTest::record_question;
    answer_ = 78;
    zt::bt_cache_memory_bytes = -1;
    zt::bt_unseen_files = 0;
    ztest::zbuffers(20);
  }
  void TearDown() override {
    for (int n = 1; n <= 250; ++n) ztest::zclose(n);
    zt::bt_unseen_files = 0;
    __bt_frage = __bt_frage_unbeaufsichtigt;
    std::filesystem::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  static int record_question(char* t1, char* t2) {
    questions_.push_back(std::string(t1) + "|" + t2);
    return answer_;
  }
  static inline std::vector<std::string> questions_;
  static inline int answer_ = 78;
  std::string dir_;
};
