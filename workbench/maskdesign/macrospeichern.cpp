/*
** The macro edited over the designer: the question when a menu command or
** the end of the workbench interrupts the macro editor, and the write of
** the macro with the library opened again afterwards.
**
** The workbench's macro library stays closed when it cannot be opened
** again; a later write first tries to open it and, while that fails, writes
** nothing and says so, so that no write goes to a closed library.
*/
#include "platform/oemtext.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zmask {

namespace {

Macroeditor g_editor;

/* The library opened again with its folder and options; false (shown)
** when it cannot be. */
bool bibliothek_oeffnen(zdesc::MacroLibrary& lib) {
  const std::string dir = lib.dir;
  const zdesc::MacroOptions optionen = lib.options;
  zdesc::macrolib_close(lib);
  const zdesc::Status st = zdesc::macrolib_open(lib, dir, optionen);
  if (st.ok() && lib.open) return true;
  std::string name = dir;
  if (!name.empty() && name.back() != '/') name += '/';
  name += optionen.text_name;
  zshell::fehlermeldung("Fehler " + std::to_string(st.a) + " bei OPEN " + name +
                        OEM(";Macros können erst wieder gespeichert werden, wenn die Datei geöffnet ist."));
  return false;
}

}  // namespace

void macroeditor_anmelden(const Macroeditor& e) { g_editor = e; }
const Macroeditor& macroeditor() { return g_editor; }

void macro_speichern(Designer& d) {
  Maskenzustand& z = *d.z;
  z.pruef_fehler = 0;
  zdesc::MacroLibrary* lib = g_editor.bibliothek ? g_editor.bibliothek() : nullptr;
  if (!g_editor.schreiben || !lib) {
    z.pruef_fehler = 1;
    return;
  }
  if (!lib->open && !bibliothek_oeffnen(*lib)) {
    z.pruef_fehler = 1;
    return;
  }
  /* The notice in pair 4, readable on the background of pair 1. */
  __wfarb(4);
  const int vg4 = __e_col(1), hg4 = __e_col(2);
  __wfarb(1);
  if (__e_col(2) == hg4) __setco2(4, 0, hg4 == 3 ? 7 : 3);
  const int tiefe = wtiefe;
  zshell::hinweis("Macro wird geschrieben");
  const int fehler = g_editor.schreiben();
  while (wtiefe > tiefe) __wclose(1);
  __setco2(4, vg4, hg4);
  if (fehler != 0) {
    z.pruef_fehler = 1;
    d.stop = true;
    return;
  }
  if (!bibliothek_oeffnen(*lib)) z.pruef_fehler = 1;
}

}  // namespace zmask
