/*
** The program's bitmap and icon resources.
**
** On the original platform a resource compiler binds pictures into the
** program file, and the program finds them again by name. Here the bytes
** of each picture (a .bmp or .ico file as it lies on disk) are registered
** under their name by the code that carries them (the run time for its own
** pictures, a program for the ones it was built with) and looked up by
** type and name, without regard to case. The table keeps pointers to the
** callers' bytes, which live as long as the program (compiled-in arrays).
*/
#include <map>
#include <string>
#include <utility>

#include "platform/gdi/gdi_internal.h"

namespace win {

namespace {

struct Eintrag {
  const void* data;
  size_t size;
};

std::string schluessel(int type, LPCSTR name) {
  std::string k = std::to_string(type) + ":";
  for (const char* p = name; *p; ++p) {
    const char c = *p;
    k += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return k;
}

std::map<std::string, Eintrag>& tabelle() {
  static std::map<std::string, Eintrag> t;
  return t;
}

}  // namespace

BOOL register_resource(int type, LPCSTR name, const void* data, size_t size) {
  if (!name || !*name || !data || size == 0) return FALSE;
  tabelle()[schluessel(type, name)] = Eintrag{data, size};
  return TRUE;
}

const void* find_resource(HINSTANCE, int type, LPCSTR name, size_t* size) {
  if (!name || !*name || (reinterpret_cast<uintptr_t>(name) >> 16) == 0) return nullptr;
  auto it = tabelle().find(schluessel(type, name));
  if (it == tabelle().end()) return nullptr;
  if (size) *size = it->second.size;
  return it->second.data;
}

}  // namespace win

/* The registration of a program's compiled resource script (the object
** zolm-rc writes calls it from a constructor, before the program starts):
** C linkage, the bytes live as long as the program. */
extern "C" int zolm_resource_register(int type, const char* name, const void* data, size_t size) {
  return win::register_resource(type, name, data, size) ? 1 : 0;
}
