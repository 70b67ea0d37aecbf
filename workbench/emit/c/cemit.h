/*
** The C emitters of the code generator: the source of a C program (head,
** masks, dialogs, reports, help texts, mask switch, start-up and dispatch
** functions, file access) and its header.
**
** c_emitter_anmelden puts them into a step table of the generation run
** (steps.h); the run calls them in its order for every C program it
** generates. Entries of the table that other parts fill (resource script,
** compile batch, listing, the Java emitters, the set-up's dialogs) are left
** as they are.
*/
#pragma once

#include "workbench/codegen/steps.h"

namespace gen {

void c_emitter_anmelden(Schritte& s);

}  // namespace gen
