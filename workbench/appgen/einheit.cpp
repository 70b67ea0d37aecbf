/*
** The changes of one command of the generators, gathered while it runs and
** stored at its end as one unit per library (generator.h, Aenderungen):
** the macros through macro_change_whole, then the records of the program
** description through one save (zdesc::save_whole). The macros go first
** because the records name them: a program ended between the two leaves
** macros that nothing names yet, never a record naming a macro that is
** not there.
*/
#include <algorithm>
#include <string>
#include <vector>

#include "workbench/appgen/generator.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/savelog.h"

namespace zappgen {

namespace {

std::string schluessel_von(const std::string& satz) {
  return zdesc::key_of(*zdesc::library_def(zdesc::kZOLMPRGM), satz, 1);
}

/* The gathered write of key k taken out. */
void ohne_satz(Aenderungen& a, const std::string& k) {
  std::erase_if(a.schreiben, [&](const std::string& s) { return schluessel_von(s) == k; });
}

}  // namespace

void satz_vormerken(Aenderungen& a, const std::string& satz) {
  const std::string image = zdesc::prog_image(satz);
  const std::string k = schluessel_von(image);
  ohne_satz(a, k);
  std::erase(a.loeschen, k);
  a.schreiben.push_back(image);
}

void loeschen_vormerken(Aenderungen& a, const std::string& key1) {
  ohne_satz(a, key1);
  if (std::find(a.loeschen.begin(), a.loeschen.end(), key1) == a.loeschen.end()) a.loeschen.push_back(key1);
}

void macro_vormerken(Aenderungen& a, const std::string& name, const std::vector<std::string>& zeilen) {
  std::erase_if(a.macros, [&](const zdesc::MacroChange& c) { return c.name == name; });
  zdesc::MacroChange c;
  c.kind = zdesc::MacroChange::kText;
  c.name = name;
  c.lines = zeilen;
  a.macros.push_back(std::move(c));
}

std::string aenderungen_speichern(Aenderungen& a, const Ziel& ziel) {
  Aenderungen jetzt;
  std::swap(jetzt, a);
  if (ziel.macros != nullptr && !jetzt.macros.empty()) {
    zdesc::MacroError err;
    if (zdesc::macro_change_whole(*ziel.macros, jetzt.macros, &err) != 0) {
      return err.op.empty() ? std::string("WRITE zolmmlib") : err.op;
    }
  }
  if (jetzt.schreiben.empty() && jetzt.loeschen.empty()) return {};
  zdesc::Journal j;
  j.n = ziel.beschreibung;
  zdesc::SaveFailure why;
  const zdesc::Status st = zdesc::save_whole(j, jetzt.schreiben, jetzt.loeschen, &why);
  if (st.ok()) return {};
  const char* was = why.step == 'D' ? "DELETE Programmbeschreibung" : "WRITE Programmbeschreibung";
  /* a damaged library's box was shown by the save */
  if (!st.damaged()) zdesc::hooks.file_error(was, st.a, st.b);
  return was;
}

bool report_halten(int n, int nummer, Halten* h) {
  *h = Halten{};
  h->n = n;
  const std::string kopf = zdesc::prog_key(nummer, "RR");
  if (zdesc::lib_holds(n, kopf)) return true;
  h->vorher = zdesc::lib_held(n);
  const zdesc::Status st = zdesc::lib_hold_also(n, kopf, nullptr);
  if (st.ok()) h->genommen = true;
  if (!st.locked()) return true;
  zdesc::hooks.error_box("Report ist gesperrt");
  return false;
}

void freigeben(const Halten& h) {
  if (!h.genommen) return;
  zdesc::lib_unlock(h.n);
  for (const std::string& k : h.vorher) zdesc::lib_hold_also(h.n, k, nullptr);
}

}  // namespace zappgen
