/*
** The stand-ins of the file routines' screen table (see filescreen.h),
** and the keys that end a wait, which the file layer reads.
**
** Nothing here names the window code: a program without windows links this
** file and keeps the stand-ins.
*/
#include "core/filescreen.h"
#include "platform/kernel.h"
#include "zolm.h"

extern "C" {

/* The program's abort key for the lock waits of the file layer: 27 (ESC) or
** 1071 (HOME, the default). */
int abbruch_taste = 1071;
/* The key code of the escape function: 1071 (HOME, the default) or 27. */
int home_esc = 1071;

}  // extern "C"

namespace zolm {

namespace {

bool kein_fenster() { return false; }
int nichts() { return 1; }
void nur_schlafen(int ms) {
  if (ms > 0) win::sleep_ms(static_cast<unsigned>(ms));
}
int keine_taste() { return 0; }
int kein_fenster_auf(const char*) { return 0; }
void kein_text(int, int, const char*) {}
void kein_fenster_zu(int) {}
bool kein_takt(unsigned) { return false; }
void kein_fehlertext(const char*, int) {}

}  // namespace

FileScreen file_screen_defaults() {
  return FileScreen{kein_fenster, nichts,      nur_schlafen,     nur_schlafen, kein_fenster, keine_taste,
                    keine_taste,  nichts,      kein_fenster_auf, kein_text,    kein_fenster_zu, kein_takt,
                    kein_fehlertext};
}

FileScreen file_screen = file_screen_defaults();

}  // namespace zolm
