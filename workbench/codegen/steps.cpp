/*
** The registered steps of a program's generation.
*/
#include "workbench/codegen/steps.h"

namespace gen {

int kein_schritt(Zustand&) { return 0; }
int kein_programmkopf(const std::string&, Zustand&) { return 0; }
int kein_batch(Zustand&) { return -1; }
void kein_optionen_dialog(const std::string&, Zustand&) {}
void kein_dateinamen_dialog(DateinamenTabellen*, Zustand&) {}

namespace {
const Schritte kKeine{};
const Schritte* registriert = nullptr;
}  // namespace

// Stores the pointer without copying, so later changes to the caller's table show through
// schritte().
void schritte_setzen(const Schritte* s) { registriert = s; }

const Schritte& schritte() { return registriert ? *registriert : kKeine; }

}  // namespace gen
