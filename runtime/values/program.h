/*
** What the built-ins read of the generated program.
**
** A generated main program defines its settings; the library's default
** (progdefaults.def) stands for a setting that a program does not define.
*/
#pragma once

#include "zolm.h"

namespace zolm {

/* zo_ansi of the program: its texts are already in the Windows character
** set. */
inline int program_ansi() { return zo_ansi; }

}  // namespace zolm
