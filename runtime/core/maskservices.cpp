/*
** What the core keeps for the masks of its window levels: the text caret
** of the field editor, the callbacks handed to the print and hook layer,
** the epilogue of the macro dispatcher and the list markers of a level.
**
** The mask engine itself serves the core through mask_services
** (core/registry.h).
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

/* The main window's state: minimised (show state 2 or 6), maximised (3);
** the height from its top edge to its client area (caption, menu) plus the
** configured top offset. */
int __ist_minimiert(void) { return haupt_hwnd && IsIconic(haupt_hwnd) ? 1 : 0; }
int __ist_maximiert(void) { return haupt_hwnd && IsZoomed(haupt_hwnd) ? 1 : 0; }
int __titelhoehe(void) { return haupt_titelhoehe(); }

int __caret_aus(void) {
  if (caret_gezeigt) HideCaret(nullptr);
  DestroyCaret();
  caret_gezeigt = 0;
  return 1;
}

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

/* A browse table or selection list runs on the current level. */
bool liste_laeuft() {
  return wlevel[wtiefe].eingabe_art == 4 || wlevel[wtiefe].eingabe_art == 5;
}

}  // namespace zolm
