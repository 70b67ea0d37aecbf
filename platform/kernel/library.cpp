/*
** Shared libraries (platform/kernel.h): loading one and finding its
** functions, with the system's dynamic loader. Libraries are loaded with
** their symbols resolved at once and kept local, so that a library's own
** names never take the place of the program's.
*/
#include <dlfcn.h>

#include <cstring>
#include <string>

#include "platform/kernel.h"

namespace win {

void* load_library(const std::string& name) { return ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* library_function(void* library, const std::string& name) {
  return library ? ::dlsym(library, name.c_str()) : nullptr;
}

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
