/*
** zolm-cl: the C compiler call of the compile batch ("cl"), carried out
** by the host's C compiler (cc, or $ZOLM_CC) with the run-time library's
** flags from zolmc.pc (read from the file; pkg-config is not run).
**
**     zolm-cl [options] file.c ...
**
** Options ("-" or "/"): -c (always), -Fo<folder or file> (where the
** objects go; a name ending in "\" or "/", or an existing folder, is a
** folder), -Od (no optimisation), -O... (optimised), -w or -w0 (no
** warnings), -I<folder>; the options of the Windows compilers that the
** compile batches give and that have no meaning here (-G..., -YX[header],
** -A<memory model>, -Zp[n], -J, -f, -qc) are accepted and ignored. Any
** other option is refused with the usage (exit status 2): a switch that
** would change the program is never dropped in silence. Each source
** becomes <folder><base>.obj. The sources are compiled in parallel, up to
** the number of processors. Exit status 0, or 2 when one failed, when an
** option is refused or when zolmc.pc or zolm.h of this installation is
** missing (named on stderr); 1, as every tool, when its output (--help,
** --version) cannot be written.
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
#include "platform/options.h"
#include "toolsupport.h"

using namespace ztools;

namespace {

const char* const kUsage =
    "usage: zolm-cl [-c] [-Fo<folder or file>] [-Od | -O...] [-w] [-I<folder>] file.c ...\n"
    "  compiles the C sources of a generated program with the host's C compiler (cc, or $ZOLM_CC)\n"
    "  and the flags of the run-time library (zolmc.pc), each into <folder><name>.obj; the\n"
    "  Windows compilers' -G..., -YX, -A<model>, -Zp, -J, -f and -qc are taken and ignored\n";

const win::Option kOptionen[] = {{"help", 'h', false, win::kOptHelp}, {"version", 0, false, win::kOptVersion}, {}};

/* The switches of cl are the compiler's own: read by cl_lesen. */
bool cl_wort(const std::string& wort) { return cl_schalter(wort); }

const win::CommandLine kBefehlszeile = {
    .program = "zolm-cl", .usage = kUsage, .options = kOptionen, .own_word = cl_wort};

/* The tool: the command line read, the sources compiled. */
int lauf(int argc, char** argv) {
  std::vector<win::Argument> argumente;
  if (const int ende = win::read_command_line(kBefehlszeile, argc, argv, &argumente); ende != win::kGoOn) return ende;
  win::report_file_size_limit();
  std::vector<std::string> woerter;
  for (const win::Argument& a : argumente)
    if (a.key == win::kOptOperand) woerter.push_back(a.value);
  ClAufruf aufruf;
  if (const std::string fehler = cl_lesen(woerter, &aufruf); !fehler.empty()) {
    if (fehler == "no source file" || fehler.rfind(kUnbekannt, 0) == 0) return win::usage_error(kBefehlszeile, fehler);
    std::fprintf(stderr, "zolm-cl: %s\n", fehler.c_str());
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

}  // namespace

int main(int argc, char** argv) { return win::exit_status(lauf(argc, argv)); }
