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
  std::string ausgabe, optimierung = "-O0";
  bool warnungen = true;
  std::vector<std::string> quellen, includes;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.size() > 1 && (a[0] == '-' || a[0] == '/') && endung(a) != ".c") {
      const std::string o = a.substr(1);
      if (o.rfind("Fo", 0) == 0) ausgabe = o.substr(o.size() > 2 && o[2] == '=' ? 3 : 2);
      else if (o == "Od") optimierung = "-O0";
      else if (o.rfind("O", 0) == 0) optimierung = "-O2";
      else if (o == "w" || o == "w0") warnungen = false;
      else if (o.rfind("I", 0) == 0 && o.size() > 1) includes.push_back("-I" + linux_pfad(o.substr(1)));
    } else {
      quellen.push_back(a);
    }
  }
  if (quellen.empty()) {
    std::fprintf(stderr, "zolm-cl: no source file\n%s", kUsage);
    return 2;
  }
  if (const std::string fehlt = zolmc_fehlt(); !fehlt.empty()) {
    std::fprintf(stderr, "zolm-cl: %s\n", fehlt.c_str());
    return 2;
  }
  std::vector<std::string> flags;
  if (!zolmc_flags(Zolmc::cflags, &flags)) {
    std::fprintf(stderr, "zolm-cl: %s/zolmc.pc cannot be read\n", win::pkgconfig_folder().c_str());
    return 2;
  }
  if (const std::string kopf = zolmc_variable("includedir") + "/zolm.h"; !vorhanden(kopf)) {
    std::fprintf(stderr, "zolm-cl: the header of the run-time library %s is missing\n", kopf.c_str());
    return 2;
  }
  const char* cc = std::getenv("ZOLM_CC");
  const std::string ordner = linux_pfad(ausgabe);
  const bool ist_ordner = ausgabe.empty() || ausgabe.back() == '\\' || ausgabe.back() == '/' || quellen.size() > 1;
  std::vector<std::vector<std::string>> aufrufe;
  for (const std::string& q : quellen) {
    const std::string quelle = linux_pfad(q);
    const size_t s = quelle.rfind('/');
    const std::string basis = mit_endung(s == std::string::npos ? quelle : quelle.substr(s + 1), ".obj");
    std::string objekt = ist_ordner ? ordner + basis : ordner;
    std::vector<std::string> c = {cc && *cc ? cc : "cc", "-c", "-x", "c", "-std=gnu11", optimierung, "-g0"};
    if (!warnungen) c.push_back("-w");
    c.insert(c.end(), flags.begin(), flags.end());
    c.insert(c.end(), includes.begin(), includes.end());
    c.push_back("-I" + (s == std::string::npos ? std::string(".") : quelle.substr(0, s)));
    c.insert(c.end(), {quelle, "-o", objekt});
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
