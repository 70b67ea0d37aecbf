/*
** What the tests of the description layer share: a fresh folder per test,
** the record lock table of a program, hooks that record what would be
** shown, running the tools, and whole files.
*/
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workbench/descriptions/libraries.h"

namespace dtest {

class DescTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string dir;                       /* the test's own folder */
  static std::vector<std::string> shown; /* error boxes, file errors (UTF-8) */
  static std::vector<std::string> asked; /* questions */
  static int answer;                     /* 'J' or 'N' */
  static int pauses;                     /* lock-wait pauses taken */
  static void (*on_pause)();             /* runs at every pause, then cleared */
};

/* Result of a tool run. */
struct Run {
  int rc = -1;
  std::string out, err;
};
/* Runs a program with arguments (no shell); stdin from a file when given. */
Run run(const std::vector<std::string>& argv, const std::string& stdin_file = "");

std::string slurp(const std::string& path);
void spit(const std::string& path, const std::string& bytes);
/* Replaces n bytes at offset of a file. */
void patch(const std::string& path, long offset, const std::string& bytes);
std::string testdata(const std::string& name);

}  // namespace dtest
