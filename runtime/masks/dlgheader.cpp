/*
** GR_DIALOGHEADER(n) = text: the caption of the program's dialog number n.
**
** The caption is kept per dialog number for the rest of the run: a dialog
** of that number that is open now shows it at once, and every later
** opening of the dialog (CALLDIALOG) shows it instead of the caption its
** resource gives. An empty text gives the dialog its resource caption
** back at its next opening. The text is the program's (code page 850) and
** goes to the window in the window system's character set.
*/
#include <map>
#include <string>

#include "values/zstring.h"
#include "masks/controls.h"
#include "masks/resdlg.h"
#include "zolm.h"

using namespace win;

namespace zolm {
namespace {

std::map<int, std::string>& ueberschriften() {
  static std::map<int, std::string> m;
  return m;
}

}  // namespace

void dialog_ueberschrift_setzen(int nummer, HWND dlg) {
  const auto i = ueberschriften().find(nummer);
  if (dlg && i != ueberschriften().end()) SetWindowTextA(dlg, nach_ansi(i->second).c_str());
}

}  // namespace zolm

extern "C" {

/* 0; -1 for a dialog number below 1. */
int __gr_dlgheader(int n, STRING text) {
  if (n < 1) return -1;
  const std::string t = zolm::text_of(text);
  if (t.empty()) {
    zolm::ueberschriften().erase(n);
    return 0;
  }
  zolm::ueberschriften()[n] = t;
  for (int i = 1; i <= zolm::dlg_anzahl; ++i) {
    if (zolm::dlg_slots[i].hwnd && zolm::dlg_slots[i].nummer == n) zolm::dialog_ueberschrift_setzen(n, zolm::dlg_slots[i].hwnd);
  }
  return 0;
}

}  // extern "C"
