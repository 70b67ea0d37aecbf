/*
** zolm-cl: the C compiler call of the compile batch ("cl"), carried out
** by the host's C compiler (cc, or $ZOLM_CC) with the run-time library's
** flags from zolmc.pc (read from the file; pkg-config is not run).
**
**     zolm-cl [options] file.c ...
**
** Options: -c (always), -Fo<folder or file> (where the objects go; a
** name ending in "\" or "/", or an existing folder, is a folder), -Od
** (no optimisation), -O... (optimised), -w (no warnings), -I<folder>;
** the options of the Windows compilers that have no meaning here (-Gy,
** -G5, -YX, -AL, -Zp, -J ...) are accepted and ignored. Each source
** becomes <folder><base>.obj. The sources are compiled in parallel, up to
** the number of processors. Exit status 0, or 2 when one failed or when
** zolmc.pc or zolm.h of this installation is missing (named on stderr).
*/
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/kernel.h"
#include "toolsupport.h"

using namespace ztools;

namespace {

const char* const kUsage =
    "usage: zolm-cl [-c] [-Fo<folder or file>] [-Od | -O...] [-w] [-I<folder>] file.c ...\n"
    "  compiles the C sources of a generated program with the host's C compiler (cc, or $ZOLM_CC)\n"
    "  and the flags of the run-time library (zolmc.pc), each into <folder><name>.obj\n";

}  // namespace

int main(int argc, char** argv) {
  if (win::version_asked(argc, argv) || win::help_asked(argc, argv, kUsage)) return 0;
  win::report_file_size_limit();
  ClAufruf aufruf;
  if (const std::string fehler = cl_lesen(std::vector<std::string>(argv + 1, argv + argc), &aufruf); !fehler.empty()) {
    std::fprintf(stderr, "zolm-cl: %s\n%s", fehler.c_str(), fehler == "no source file" ? kUsage : "");
    return 2;
  }
  const char* cc = std::getenv("ZOLM_CC");
  std::vector<std::vector<std::string>> aufrufe;
  for (const ClAufruf::Quelle& q : aufruf.quellen) {
    std::vector<std::string> c = {cc && *cc ? cc : "cc", "-c"};
    c.insert(c.end(), aufruf.optionen.begin(), aufruf.optionen.end());
    c.insert(c.end(), {"-I" + q.ordner, q.quelle, "-o", q.objekt});
    aufrufe.push_back(c);
  }
  /* Parallel: each source in a compiler of its own, at most one per
  ** processor. */
  const size_t parallel = std::max(1u, std::thread::hardware_concurrency());
  int fehler = 0;
  size_t laufend = 0;
  auto warten = [&] {
    int status = 0;
    if (wait(&status) > 0) {
      --laufend;
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fehler = 2;
    }
  };
  for (const auto& c : aufrufe) {
    if (laufend >= parallel) warten();
    if (starten(c) > 0) ++laufend;
    else fehler = 2;
  }
  while (laufend > 0) warten();
  return fehler;
}
