/*
** The table of modules by name and the stand-ins of the modules that are
** not built yet.
*/
#include "workbench/shell/programme.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zshell {

namespace {

std::vector<PlatzhalterAufruf> g_aufrufe;

/* Records the call of a stand-in and says so on the standard error. */
void aufzeichnen(const char* name) {
  PlatzhalterAufruf a{name, werkbank().menuewahl, {}};
  std::string offen;
  for (int n = 1; n <= zdesc::kLibraries; ++n) {
    if (datopen[n] != 1) continue;
    a.offen.push_back(n);
    offen += " " + std::to_string(n);
  }
  g_aufrufe.push_back(a);
  std::fprintf(stderr, "zolmgen: %s ist noch nicht eingebaut (menuewahl %d, offene Dateien%s)\n", name, a.menuewahl,
               offen.empty() ? " keine" : offen.c_str());
  std::fflush(stderr);
}

int platzhalter_progzol1() {
  aufzeichnen("progzol1");
  return 1;
}

int platzhalter_progkonv() {
  aufzeichnen("progkonv");
  return 1;
}

int platzhalter_progende() {
  aufzeichnen("progende");
  return 1;
}

/* The modules the main menu calls, until they are built: each records its
** menuewahl and returns. */
int platzhalter_progdatv() {
  aufzeichnen("progdatv");
  return 1;
}
int platzhalter_progmacv() {
  aufzeichnen("progmacv");
  return 1;
}
int platzhalter_progprog() {
  aufzeichnen("progprog");
  return 1;
}
int platzhalter_proggenr() {
  aufzeichnen("proggenr");
  return 1;
}
int platzhalter_progrep() {
  aufzeichnen("progrep");
  return 1;
}
int platzhalter_progparm() {
  aufzeichnen("progparm");
  return 1;
}
int platzhalter_progpar2() {
  aufzeichnen("progpar2");
  return 1;
}
int platzhalter_progpfad() {
  aufzeichnen("progpfad");
  return 1;
}

struct Eintrag {
  const char* name;
  Einstieg platzhalter;
  Einstieg einstieg;
};

Eintrag g_tabelle[] = {
    {"progzol1", platzhalter_progzol1, platzhalter_progzol1},
    {"progkonv", platzhalter_progkonv, platzhalter_progkonv},
    {"progende", platzhalter_progende, platzhalter_progende},
    {"progdatv", platzhalter_progdatv, platzhalter_progdatv},
    {"progmacv", platzhalter_progmacv, platzhalter_progmacv},
    {"progprog", platzhalter_progprog, platzhalter_progprog},
    {"proggenr", platzhalter_proggenr, platzhalter_proggenr},
    {"progrep", platzhalter_progrep, platzhalter_progrep},
    {"progparm", platzhalter_progparm, platzhalter_progparm},
    {"progpar2", platzhalter_progpar2, platzhalter_progpar2},
    {"progpfad", platzhalter_progpfad, platzhalter_progpfad},
};

std::vector<std::pair<std::string, Einstieg>>& weitere() {
  static std::vector<std::pair<std::string, Einstieg>> w;
  return w;
}

}  // namespace

void programm_eintragen(const char* name, Einstieg einstieg) {
  for (Eintrag& e : g_tabelle) {
    if (strcasecmp(e.name, name) == 0) {
      e.einstieg = einstieg;
      return;
    }
  }
  for (auto& [n, e] : weitere()) {
    if (strcasecmp(n.c_str(), name) == 0) {
      e = einstieg;
      return;
    }
  }
  weitere().emplace_back(name, einstieg);
}

Einstieg programm(const char* name) {
  for (const Eintrag& e : g_tabelle) {
    if (strcasecmp(e.name, name) == 0) return e.einstieg;
  }
  for (const auto& [n, e] : weitere()) {
    if (strcasecmp(n.c_str(), name) == 0) return e;
  }
  return nullptr;
}

int programm_starten(const char* name) {
  Einstieg e = programm(name);
  if (!e) {
    __mess_fehler((std::string(OEM("Programm ")) + name + OEM(" ist nicht vorhanden.")).c_str());
    return 1;
  }
  return e();
}

const std::vector<PlatzhalterAufruf>& platzhalter_aufrufe() { return g_aufrufe; }
void platzhalter_aufrufe_leeren() { g_aufrufe.clear(); }

void programme_zuruecksetzen() {
  for (Eintrag& e : g_tabelle) e.einstieg = e.platzhalter;
  weitere().clear();
}

}  // namespace zshell
