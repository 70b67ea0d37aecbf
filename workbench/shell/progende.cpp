/*
** progende: the end of the workbench, run by the ON EXIT handler of
** whatever module is active, before the files close. A module without
** masks: its entry runs macro 1 only. Ending twice in one run (a refused
** end) runs it all again, both files written again.
**
** Macros: 1 the end sequence, 2 the tool palette told to quit, 3 the zoom,
** 4 the state file, 5 the parameter file, 6 tasten_frei.
*/
#include "workbench/shell/einstellungen.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace zshell {

namespace {

/* Macro 2: the mask designer's tool palette quits when it gets "Beenden"
** (one that does not run gets nothing); the standard pointer. The drag
** pointer of this run time has no switch that a designer could have left
** off, so there is nothing to put back for it. */
void macro2_palette(Modul& m) {
  {
    Zwischenwerte z;
    __gr_send_zolm_message(__konst("designtools"), __konst("Beenden"), 0);
  }
  if (macro_rufen(m, 6)) return;
  Zwischenwerte z;
  __gr_neucursor(1, __konst(""));
}

void macro3_zoom(Modul&) { zoom_einstellen(); }
void macro4_zustand(Modul&) { zustand_sichern(); }
void macro5_parameter(Modul&) { parameter_sichern(); }
void macro6_tasten_frei(Modul&) { tasten_frei(); }

void macro1_ende(Modul& m) {
  if (macro_rufen(m, 2)) return;
  /* The standard text grid of the main window, where it stands. */
  __gr_mainsize(22, 80, 0, 0, -9999, -9999);
  if (macro_rufen(m, 3)) return;
  const int stil = static_cast<int>(parameter_zahl(par::feldstil));
  zo_field_style = stil >= 0 && stil <= 12 ? stil : 0;
  if (macro_rufen(m, 4)) return;
  if (macro_rufen(m, 5)) return;
  macrotext_schliessen();
  m.sprung = 1;
  m.mnr = 0;
}

const MacroEintrag kMacros[] = {
    {1, macro1_ende},      {2, macro2_palette},   {3, macro3_zoom},
    {4, macro4_zustand},   {5, macro5_parameter}, {6, macro6_tasten_frei},
};

const ModulDef kProgende = {"progende", false, nullptr, 0, kMacros, static_cast<int>(std::size(kMacros)), nullptr, 0};

}  // namespace

int progende() {
  static Modul& m = *new Modul{kProgende};
  return modul_starten(m);
}

}  // namespace zshell
