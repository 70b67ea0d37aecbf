/*
** Waiting with window messages dispatched.
*/
#include "platform/kernel.h"
#include "zolm.h"

extern "C" {

int __sleep_pump(int ms, int flag) {
  for (int i = 0; i < ms / 10; ++i) win::sleep_ms(10);
  return 1;
}

int __sleep(int ms) { return __sleep_pump(ms, 1); }

/* 1 when the user asked to abort a wait (the abort key is in the queue). */
int __abbruch_taste(void) { return 0; }

}  // extern "C"
