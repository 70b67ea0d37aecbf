/*
** The registered steps of a program's generation.
*/
#include "workbench/codegen/steps.h"

namespace gen {

namespace {
const Schritte kKeine{};
const Schritte* registriert = nullptr;
}  // namespace

void schritte_setzen(const Schritte* s) { registriert = s; }

const Schritte& schritte() { return registriert ? *registriert : kKeine; }

}  // namespace gen
