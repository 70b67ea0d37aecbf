/*
** The table of modules by name (programme.h).
*/
#include "workbench/shell/programme.h"

#include <strings.h>

#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "zolm.h"

namespace zshell {

namespace {

// Keeps one list of name and entry function pairs that registration fills and starting a module
// searches from front to back, so modules must be entered before they are called.
struct Eintrag {
  std::string name;
  Einstieg einstieg;
};

/* The modules entered, in the order of their first entry. */
std::vector<Eintrag>& tabelle() {
  // Built on the first call, so it exists however early an entry is made.
  static std::vector<Eintrag> t;
  return t;
}

}  // namespace

void programm_eintragen(const char* name, Einstieg einstieg) {
  for (Eintrag& e : tabelle()) {
    if (strcasecmp(e.name.c_str(), name) == 0) {
      // Overwriting in place keeps names unique; the first spelling stays.
      e.einstieg = einstieg;
      return;
    }
  }
  tabelle().push_back({name, einstieg});
}

Einstieg programm(const char* name) {
  for (const Eintrag& e : tabelle()) {
    if (strcasecmp(e.name.c_str(), name) == 0) return e.einstieg;
  }
  return nullptr;
}

int programm_starten(const char* name) {
  Einstieg e = programm(name);
  // An entry registered with a null function also lands here.
  if (!e) {
    __mess_fehler((std::string(OEM("Programm ")) + name + OEM(" ist nicht vorhanden.")).c_str());
    return 1;
  }
  return e();
}

void programme_zuruecksetzen() { tabelle().clear(); }

}  // namespace zshell
