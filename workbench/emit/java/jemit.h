/*
** The Java emitters of the code generator: the program class of a Java
** program (head, masks, reports, macro dispatcher, index files and
** variables) and its companion files (launcher classes, applet page,
** manifest, run batches, properties file).
**
** java_emitter_anmelden puts them into a step table of the generation run
** (steps.h); the run calls them in its order for every program of a Java
** target. Entries that other parts fill are left as they are.
*/
#pragma once

#include "workbench/codegen/steps.h"

namespace gen {

void java_emitter_anmelden(Schritte& s);

}  // namespace gen
