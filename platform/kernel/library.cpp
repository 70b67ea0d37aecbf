/*
** Shared libraries loaded at run time (dlopen): the one place above which
** nobody calls the dynamic loader for a library of the system.
*/
#include <dlfcn.h>

#include "platform/kernel.h"

namespace win {

void* load_library(const std::vector<std::string>& names, std::string* why) {
  std::string reasons;
  for (const std::string& name : names) {
    if (void* h = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL)) return h;
    const char* e = dlerror();
    if (!reasons.empty()) reasons += "; ";
    reasons += e ? e : name;
  }
  if (why) *why = reasons;
  return nullptr;
}

void* library_function(void* library, const char* name) { return library ? dlsym(library, name) : nullptr; }

}  // namespace win
