/*
** Waiting with window messages dispatched.
**
** A program of this system has no central message loop: window messages
** are dispatched only here, by the message pump that the key wait, SLEEP
** and long-running routines call. __warten blocks in the window system's
** wait (no polling) until a message arrives; __pump then dispatches what
** is there, offering every message to the open modeless dialogs first.
*/
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/filescreen.h"
#include "core/levels.h"
#include "core/window.h"
#include "core/services.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/user/automation.h"
#include "zolm.h"

using namespace win;

extern "C" {

int __pump(void) {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (zolm::mask_services.dialog_nachricht(&m)) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  return 1;
}

int __warten(void) {
  WaitMessage();
  __pump();
  return 1;
}

int __sleep_pump(int ms, int flag) {
  for (int i = 0; i < ms / 10; ++i) {
    win::sleep_ms(10);
    if (flag == 1) __pump();
  }
  return 1;
}

int __sleep(int ms) { return __sleep_pump(ms, 1); }

/* 1 when the program's escape key (home_esc) waits in a key queue; the key
** is taken out. Long waits of the file layer (a record lock) ask this so
** that the user can cancel them. */
int __abbruch_taste(void) {
  __pump();
  for (std::vector<int>* q : {&zolm::typeahead_queue(), &zolm::tast_queue()}) {
    size_t pos = 0;
    while (pos < q->size()) {
      size_t n = zolm::key_length(*q, pos);
      std::vector<int> one(q->begin() + static_cast<long>(pos),
                           q->begin() + static_cast<long>(pos + n));
      int code = zolm::take_key(one);
      if (code == home_esc || code == abbruch_taste) {
        q->erase(q->begin() + static_cast<long>(pos), q->begin() + static_cast<long>(pos + n));
        return 1;
      }
      pos += n;
    }
  }
  return 0;
}

}  // extern "C"

/* ---------------------------------------------------------------- the file routines' screen */

namespace zolm {

namespace {

bool fenster_da() { return haupt_hwnd != nullptr; }

void warten_mit_fenster(int ms) { __sleep_pump(ms, 1); }
void eingabe_abwarten(int ms) {
  MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(ms > 0 ? ms : 0), QS_ALLINPUT);
}
bool skript_schritt() { return win::automation::on_idle_timed(); }

int farbe_vor_fenster = 1;

int fenster_oeffnen(const char* titel) {
  if (!haupt_hwnd || wtiefe + 1 >= windmax) return 0;
  farbe_vor_fenster = __e_col(0);
  std::string t = titel;
  const int alt_wy = wy, alt_wx = wx;
  const int tiefe = wtiefe;
  wy = wx = 0;
  __window(0, 0, 4, 70, farbe_vor_fenster, 0, t.data(), 0);
  wy = alt_wy;
  wx = alt_wx;
  return wtiefe == tiefe + 1 ? wtiefe : 0; /* WINDOW may be switched off */
}

void fenster_schreiben(int zeile, int spalte, const char* text) { __print_at(zeile, spalte, text); }

void fenster_schliessen(int ebene) {
  if (ebene <= 0 || wtiefe != ebene) return;
  __wclose(1);
  __wfarb(farbe_vor_fenster);
}

bool lebenszeichen_zeitgeber(unsigned ms) {
  if (!haupt_hwnd) return false;
  if (ms == 0) {
    KillTimer(haupt_hwnd, TIMER_LEBENSZEICHEN);
    return true;
  }
  lebenszeichen_stellen(haupt_hwnd, ms);
  return true;
}

void fehlertext_ablegen(const char* text, int len) { assign_text(e_errortext, text, len); }

}  // namespace

void kern_anmelden() {
  file_screen = FileScreen{fenster_da,      __pump,            warten_mit_fenster, eingabe_abwarten,
                           skript_schritt,  __abbruch_taste,   __warte_taste2,     __bell,
                           fenster_oeffnen, fenster_schreiben, fenster_schliessen, lebenszeichen_zeitgeber,
                           fehlertext_ablegen};
}

}  // namespace zolm
