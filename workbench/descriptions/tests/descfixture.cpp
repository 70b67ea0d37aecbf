/*
 * Gives each test a fresh temporary folder and sets the description layer's hooks so that error
 * boxes, questions and lock-wait pauses are recorded in static members instead of reaching a user.
 * The hook lambdas capture nothing, so what they record has to be static, and SetUp must clear it
 * or one test would see the messages of the one before. TearDown closes the libraries before it
 * deletes the folder they lie in. The free functions beside the fixture run a tool and collect its
 * exit code and output, and read, write or patch files.
 */
#include "workbench/descriptions/tests/descfixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/kernel.h"
#include "workbench/descriptions/hooks.h"
#include "zolm.h"

extern "C" void zolm_test_program_init(int table_size);
extern char** environ;

namespace dtest {

std::vector<std::string> DescTest::shown;
std::vector<std::string> DescTest::asked;
int DescTest::answer = 'N';
int DescTest::pauses = 0;
void (*DescTest::on_pause)() = nullptr;

void DescTest::SetUp() {
  zolm_test_program_init(1000);
  autoreorg_fl = 0;
  char tmpl[] = "/tmp/zolm-descr-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir = tmpl;
  shown.clear();
  asked.clear();
  answer = 'N';
  pauses = 0;
  on_pause = nullptr;
  zdesc::Hooks h = zdesc::hooks_defaults();
  h.error_box = [](const char* t) { shown.push_back(win::oem_to_utf8(t)); };
  h.question = [](const char* t) {
    asked.push_back(win::oem_to_utf8(t));
    return answer;
  };
  h.file_error = [](const char* label, int a, int b) { shown.push_back(zdesc::file_error_text(label, a, b)); };
  h.pause = [](int ms) {
    ++pauses;
    // Cleared before the call, so the callback runs at one pause only and may set a successor.
    if (on_pause) {
      void (*f)() = on_pause;
      on_pause = nullptr;
      f();
    }
    win::sleep_ms(static_cast<unsigned>(ms));
  };
  zdesc::hooks = h;
  zdesc::set_lock_wait(10000);
  zdesc::damage_boxes_again();
}

void DescTest::TearDown() {
  // A failed ASSERT can leave a test with libraries open; closed here, their file numbers are free
  // for the next test.
  for (int n = 1; n <= 40; ++n) {
    if (zdesc::lib_is_open(n)) zdesc::lib_close(n);
  }
  zdesc::hooks = zdesc::hooks_defaults();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

Run run(const std::vector<std::string>& argv, const std::string& stdin_file) {
  Run r;
  char out_t[] = "/tmp/zolm-descr-out-XXXXXX", err_t[] = "/tmp/zolm-descr-err-XXXXXX";
  int fo = mkstemp(out_t), fe = mkstemp(err_t);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // Output goes to files rather than pipes: a tool that writes a lot cannot block while waitpid
  // waits for its end.
  posix_spawn_file_actions_adddup2(&fa, fo, 1);
  posix_spawn_file_actions_adddup2(&fa, fe, 2);
  if (!stdin_file.empty()) posix_spawn_file_actions_addopen(&fa, 0, stdin_file.c_str(), O_RDONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A tool killed by a signal gives 128 plus the signal number, SIGKILL (9) for example 137; rc
    // stays -1 when the start failed.
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&fa);
  close(fo);
  close(fe);
  r.out = slurp(out_t);
  r.err = slurp(err_t);
  std::remove(out_t);
  std::remove(err_t);
  return r;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void spit(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void patch(const std::string& path, long offset, const std::string& bytes) {
  // Opened for reading and writing without truncation, so the bytes around the patch stay; the
  // file must exist already.
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(offset);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string testdata(const std::string& name) { return std::string(DESCR_TESTDATA) + "/" + name; }

}  // namespace dtest
