/*
** Memory of the run time. Allocation never hands a missing buffer to its
** caller: when memory runs out the program ends with the out-of-memory
** message (__nospace), so callers need no checks.
*/
#pragma once

#include <cstddef>

namespace zolm {

void* xmalloc(size_t size);
void* xrealloc(void* p, size_t size);

}  // namespace zolm
