/*
** The file and print tables of the registry and their stand-ins (see
** registry.h).
**
** They are apart from the window tables (registry.cpp) because the core's
** file routines (core/dfile.cpp) use them: a program that has files but no
** windows, the database server, links them without the window code. The
** stand-ins answer as if the layer were absent: no file table, no engine
** call running, no server, no printer.
*/
#include "core/registry.h"

using namespace win;

namespace zolm {

namespace {

int nichts() { return 1; }

/* ---------------------------------------------------------------- files */

bool keine_dateiop() { return false; }
bool kein_lebenszeichen() { return false; }

/* ---------------------------------------------------------------- printing */

int kein_drucker(const char*, const char*, void*) { return -1; }
int nicht_gedruckt(int, const char*, int) { return 0; }
int kein_druckende(int) { return -1; }
int kein_recorder() { return -1; }
HDC kein_drucker_dc(int*, int*) { return nullptr; }

}  // namespace

FileServices file_services_defaults() {
  return FileServices{nichts, keine_dateiop, kein_lebenszeichen};
}

PrintServices print_services_defaults() {
  return PrintServices{kein_drucker, nicht_gedruckt, kein_druckende, nichts, nichts, nichts, kein_recorder, kein_drucker_dc};
}

FileServices file_services = file_services_defaults();
PrintServices print_services = print_services_defaults();

}  // namespace zolm
