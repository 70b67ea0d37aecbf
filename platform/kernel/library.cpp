/*
** Shared libraries loaded at run time (dlopen): the one place above which
** nobody calls the dynamic loader for a library of the system. Libraries
** are loaded with their symbols resolved at once and kept local, so that a
** library's own names never take the place of the program's.
*/
#include <dlfcn.h>

#include <cstring>
#include <string>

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

std::string system_library_folder() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&std::strlen), &info) && info.dli_fname) {
    const std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) return path.substr(0, slash);
  }
  return "/usr/lib";
}

}  // namespace win
