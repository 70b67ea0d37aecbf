/*
** The compiler state (see state.h).
*/
#include "workbench/macrocomp/state.h"

#include "workbench/codegen/genstate.h"

namespace mc {

Uebersetzer anweisungs_tabelle[kAnweisungscodes];

}  // namespace mc
