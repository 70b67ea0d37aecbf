/*
** The function-key bar of the full-screen macro editor.
*/
#include "workbench/macroedit/kern.h"

namespace zedit {

int editor_tastenleiste() { return 1; }

}  // namespace zedit
