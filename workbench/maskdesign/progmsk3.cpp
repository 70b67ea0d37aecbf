/*
** progmsk3: the generator module of the mask designers, called with a
** request code in unterfunktion:
**    8  line mode                     11  the character table
**   12  menu generator                13  master-data mask generator
**   15  order and scroll-area dialog  25  the mask's processing macro
**
** The generators (12, 13) and the two dialogs (15, 25) come with the
** program generators; until then 12 and 13 refuse (unterfunktion 0) and
** 15 and 25 are small stand-in windows that show the values and take the
** keys the dialog would take: F12 or RETURN confirms the values as they
** are, ESC cancels. Like the dialogs they leave their window open for the
** caller to close.
*/
#include <cstdio>

#include "platform/oemtext.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/shell/frame.h"
#include "zolm.h"

namespace zmask {

namespace {

void nicht_eingebaut(const char* was) {
  std::fprintf(stderr, "zolmgen: progmsk3: %s ist noch nicht eingebaut\n", was);
  std::fflush(stderr);
}

/* A stand-in window: rows, caption, the lines; then keys until F12 or
** RETURN (true, when annehmen allows it) or ESC (false). */
bool platzhalter_dialog(int zeilen, int spalten, const char* titel, const std::vector<std::string>& zeilentexte,
                        bool (*annehmen)()) {
  wy = 0;
  wx = 0;
  __window(1, 0, zeilen, spalten, 1, 0, const_cast<char*>(titel), 0);
  __wfarb(1);
  int r = 1;
  for (const std::string& t : zeilentexte) __print_at(r++, 2, t.c_str());
  const std::string f12 = taste_f(12);
  for (;;) {
    zshell::Zwischenwerte zw;
    const std::string k = zshell::text(__cget());
    if (endmenue == 1) return false;
    if (k == kEscText) return false;
    if (k == f12 || k == "\r") {
      if (annehmen()) return true;
      __bell();
      continue;
    }
    __bell();
  }
}

void rollbereich_platzhalter(Maskenzustand& z) {
  nicht_eingebaut("Der Dialog Rollbereich / Feldreihenfolge");
  char zahlen[64];
  std::snprintf(zahlen, sizeof zahlen, "Rollbereich von Zeile %02d bis Zeile %02d", z.roll_erste, z.roll_letzte);
  const std::vector<std::string> texte = {
      "Standard-Reihenfolge ? " + z.auto_reihenfolge, zahlen, "",
      OEM("(Dialog noch nicht eingebaut)"), OEM("F12 = Übernehmen, ESC = Abbrechen")};
  if (platzhalter_dialog(7, 44, "Rollbereich / Feldreihenfolge", texte, [] { return true; })) z.roll_bestaetigt = 1;
}

void macro_platzhalter(Maskenzustand& z) {
  nicht_eingebaut(OEM("Der Dialog Macro für Maskenverarbeitung"));
  const std::vector<std::string> texte = {OEM("Macro für Maskenverarbeitung ") + z.maskenmacro,
                                          OEM("(Dialog noch nicht eingebaut: F12 = Übernehmen, ESC = Abbrechen)")};
  if (platzhalter_dialog(3, 70, "", texte, [] { return !zdesc::is_blank(masken_zustand().maskenmacro); })) {
    z.macro_geaendert = 1;
  }
}

void macro_start(zshell::Modul&) {
  Maskenzustand& z = masken_zustand();
  switch (z.unterfunktion) {
    case 12:
      nicht_eingebaut("Der Menue-Generator");
      z.unterfunktion = 0;
      break;
    case 13:
      nicht_eingebaut("Der Stammdaten-Generator");
      z.unterfunktion = 0;
      break;
    case 15:
      rollbereich_platzhalter(z);
      break;
    case 25:
      macro_platzhalter(z);
      break;
    default:
      break;
  }
}

const zshell::MacroEintrag kMacros[] = {{1, macro_start}};
const zshell::ModulDef kProgmsk3 = {"progmsk3", false, nullptr, 0, kMacros, 1, nullptr, 0};

}  // namespace

int progmsk3() {
  static zshell::Modul& m = *new zshell::Modul{kProgmsk3};
  return zshell::modul_starten(m);
}

}  // namespace zmask
