/*
** Services of the mask subsystem that the window levels, the key wait and
** the window procedures call: switching to the mask of a level, the field
** hit test of the mouse, the caret, the controls of a level and their
** keyboard hooks, the boxes of masks, the resource dialogs, and the
** registration of the print and hook layer's callbacks.
**
** The mask run engine (runtime/masks/) defines the mask-state routines and
** the boxes; the weak versions here stand in for them in programs that do
** not link the mask engine (no level ever has a mask or a box there).
** The text caret is complete here. Until the mask controls, their keyboard
** hooks and the resource dialogs
** are built, the other routines do the least that keeps a program
** running: no level has controls, no dialog is open.
*/
#include <vector>

#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace {

/* The callbacks and values registered by start-up (every program may
** register; there is no limit on their number). */
void* g_rueckrufe[18];

}  // namespace

extern "C" {

__attribute__((weak)) int __fles_aktivieren(int code) { return 0; }
int __fles_zeichnen(int level) { return 1; }
__attribute__((weak)) int __fles_holen(struct fles_felder* f) { return 1; }
__attribute__((weak)) int __fles_aktiv_setzen(struct fles_felder* f) { return 1; }
/* The mask-run state belongs to the mask engine, which frees it. */
__attribute__((weak)) int __fles_frei(struct fles_felder* f) { return 1; }
/* The text caret of the field editor: 2 pixels wide, cell height - 4
** high, hidden until the field editor places and shows it. In a two-window
** list it belongs to the upper window. */
int __caret_an(HWND w) {
  if (!w) return 0;
  for (int L = 0; L < wtiefe; ++L) {
    if (wlevel[L].hwnd == w && wlevel[L].fester_rahmen == 2 && wlevel[L + 1].fester_rahmen == 1 &&
        wlevel[L + 1].hwnd) {
      w = wlevel[L + 1].hwnd;
      break;
    }
  }
  const int hoehe = font_hoe + 1 - 4;
  CreateCaret(w, nullptr, 2, hoehe > 1 ? hoehe : 1);
  SetCaretBlinkTime(200);
  caret_gezeigt = 0;
  return 1;
}

int __caret_aus(void) {
  if (caret_gezeigt) HideCaret(nullptr);
  DestroyCaret();
  caret_gezeigt = 0;
  return 1;
}
int __ctl_loeschen(int level) { return 1; }
int __ctl_layout(int mode, int from, int to) { return 1; }
int __ctl_fokus_neu(int level) { return 1; }
int __ctl_fokusrahmen(int draw, HWND control) { return 1; }
int __hook_aktiv(int state) { return 1; }
int __hook_weg(int kind) { return 1; }
int __hook_setzen(int kind) { return 1; }
int __hook_merken(HWND w, HINSTANCE a, HINSTANCE b) { return 1; }
int __prlib_abmelden(void) { return 1; }
int __dialog_nachricht(MSG* m) { return 0; }
int __dialoge_frei(void) { return 1; }
__attribute__((weak)) int __boxen_frei_ebene(int level) { return 1; }
__attribute__((weak)) int __hidden_to_buffer(int level, int position) { return 1; }

int DRUCK_RUECKRUF(void* f1, void* f2, void* f3, void* f4, void* f5, void* f6, void* f7, void* f8,
                   void* f9, void* f10, void* f11, void* f12, void* f13, int ansi, int charset,
                   void* f16, void* f17, void* f18) {
  void* const f[18] = {f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13,
                       nullptr, nullptr, f16, f17, f18};
  for (int i = 0; i < 18; ++i) g_rueckrufe[i] = f[i];
  (void)ansi;
  (void)charset;
  return 1;
}

/* The epilogue of every macro dispatcher: a pseudo key 5004 in the window
** queue ends the current input at the field the program chose: the queue
** becomes 5004, 5010, and the 5004 is taken at once. */
int __hole_5004(void) {
  std::vector<int>& q = tast_queue();
  bool found = false;
  for (size_t i = 0; i + 3 <= q.size(); ++i) {
    if (q[i] == 0 && q[i + 1] == 5 && q[i + 2] == 4) {
      found = true;
      break;
    }
  }
  if (!found) return 1;
  q.assign({0, 5, 4, 0, 5, 10});
  __next_key();
  return 1;
}

}  // extern "C"

namespace zolm {

int (*tab_zeichen_hook)(int ch) = nullptr;
int (*tab_maus_hook)(HWND w, int x, int y) = nullptr;
int (*tab_ctrltab_hook)(HWND w, int direction) = nullptr;
int (*tab_schliessen_hook)(HWND w) = nullptr;
int (*menue_mnemo)(int mode, int ch) = nullptr;

/* A browse table or selection list runs on the current level. */
bool liste_laeuft() {
  return wlevel[wtiefe].eingabe_art == 4 || wlevel[wtiefe].eingabe_art == 5;
}

bool ctl_suchen(int id, int to_level, CtlInfo* out) { return false; }
void ctl_wert_umschalten(CtlInfo* c) {}
void ctl_wert_speichern(CtlInfo* c) {}
void ctl_fokus_weg(CtlInfo* c) {}
void ctl_markieren(CtlInfo* c, int hook_kind) {}
void liste_scrollen(int level, bool horizontal, int code, int pos) {}

}  // namespace zolm
