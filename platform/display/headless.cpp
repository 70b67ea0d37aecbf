/*
** The headless back end: a virtual screen that nothing shows. Windows only
** live in their surfaces; snapshots compose them. Waiting sleeps until the
** time limit (the next timer or a scripted wait): no input can arrive from
** outside, so there is nothing else to wait for. That is a back end's
** stand-ins (backend_defaults) under a name of its own.
*/
#include "platform/display/display_internal.h"

namespace win::display {

const Backend* headless_backend() {
  static const Backend headless = [] {
    Backend b = backend_defaults();
    b.name = "headless";
    return b;
  }();
  return &headless;
}

}  // namespace win::display
