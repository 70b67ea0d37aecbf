/*
** Allocation that ends the program instead of failing.
*/
#include "values/memory.h"

#include <cstdlib>
#include <cstring>

#include "zolm.h"

namespace zolm {

void* xmalloc(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) {
    __nospace();
    std::abort(); /* __nospace does not return; never hand out a null buffer */
  }
  return p;
}

void* xrealloc(void* old, size_t size) {
  void* p = std::realloc(old, size ? size : 1);
  if (!p) {
    __nospace();
    std::abort();
  }
  return p;
}

}  // namespace zolm

extern "C" {

void* __xmalloc(size_t size) { return zolm::xmalloc(size); }

void __xfree(void* p) { std::free(p); }

char* __xstrdup(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(zolm::xmalloc(n));
  std::memcpy(copy, text, n);
  return copy;
}

}  // extern "C"
