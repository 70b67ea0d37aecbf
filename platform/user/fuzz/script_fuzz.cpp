/*
** Fuzz target: the automation script (ZOLM_SCRIPT). The input is a script;
** every line is taken as a run takes it, without running it. Whatever the
** lines, the driver answers with nothing or the line it refuses and why,
** and never ends the process over a line.
*/
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/kernel.h"
#include "platform/user/automation.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  /* snapshot folders that the scripts name are made in the run's folder */
  const char* base = std::getenv("TMPDIR");
  win::set_env("ZOLM_SNAPSHOTS", std::string(base && *base ? base : "/tmp") + "/zolm-fuzz-script");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  const std::string script(reinterpret_cast<const char*>(data), size);
  const std::string why = win::automation::script_check(script);
  if (!why.empty() && why.rfind("line ", 0) != 0) std::abort();
  /* a script of good lines and a bad line is refused at that line */
  if (why.empty()) {
    const std::string bad = win::automation::script_check(script + (script.empty() || script.back() == '\n' ? "" : "\n") +
                                                          "keineszeile 1\n");
    if (bad.find("unknown command \"keineszeile\"") == std::string::npos) std::abort();
  }
  return 0;
}
