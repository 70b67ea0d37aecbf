/*
** Waiting with window messages dispatched.
**
** A program of this system has no central message loop: window messages
** are dispatched only here, by the message pump that the key wait, SLEEP
** and long-running routines call. __warten blocks in the window system's
** wait (no polling) until a message arrives; __pump then dispatches what
** is there, offering every message to the open modeless dialogs first.
*/
#include <vector>

#include "core/keys.h"
#include "core/services.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;

extern "C" {

/* The program's abort key for the lock waits of the file layer: 27 (ESC) or
** 1071 (HOME, the default). */
int abbruch_taste = 1071;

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
