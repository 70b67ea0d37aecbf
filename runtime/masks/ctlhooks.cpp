/*
** Keyboard hooks of the mask controls.
**
** While a list box, combo box, edit or scroll bar of a mask has the
** keyboard focus, the keys the mask needs (Tab, Enter, Esc, function keys,
** Ctrl combinations, the paging keys it binds to macros) must reach the
** run time's key queue, not the control. One thread keyboard hook per
** control kind decides key by key: a key the control keeps passes on; a key
** of the mask goes to the main window (whose window procedure turns it into
** a key code) and is swallowed. Alt with a character is offered to the
** accelerators first (__cb_taste).
**
** The hooks see the keys before the control does: the window system runs
** the hook chain when it takes a key message of keyboard input from the
** queue, before the message is dispatched to the focused window.
**
** Kinds: 1 list box or combo box without edit part, 2 combo box with edit
** part, 3 single-line edit, 4 multi-line edit, 5 the windows of dialog-like
** levels (installed by the field editor, menus, message boxes and window
** activation), 6 scroll bar. A kind is installed once, when a control of
** it gets the focus, and removed when the control loses it.
*/
#include <cstring>

#include "core/services.h"
#include "core/window.h"
#include "masks/controls.h"
#include "masks/masks.h"
#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace zolm {

int hook_art_aktuell = 0;

namespace {

/* The hook table of the process: per kind the hook handle (null: not
** installed) and the key table of the mask whose control installed it;
** the target window of posted keys; the hook-active flag. */
struct HookSlot {
  HHOOK handle = nullptr;
  bool installiert = false;
  int* funkma = nullptr;
};
HookSlot g_hooks[7];
int* g_funkma_aktuell = nullptr;
HWND g_ziel = nullptr;
int g_aktiv = 1;

HWND ziel() { return g_ziel && IsWindow(g_ziel) ? g_ziel : haupt_hwnd; }

/* A PgUp or PgDn that the mask binds to a macro (key slots 30 and 31). */
bool gebunden(int kind, WPARAM vk) {
  const int* fm = g_hooks[kind].funkma;
  if (!fm) return false;
  if (vk == VK_PRIOR) return fm[30] != 0;
  if (vk == VK_NEXT) return fm[31] != 0;
  return false;
}

/* Rule 3.1: Alt with a character is offered to the accelerators (code page
** 850, upper case); true when one took it. */
bool alt_zeichen(WPARAM vk, bool ctrl) {
  unsigned char c = 0;
  switch (vk) {
    case 222: c = 0xE4; break; /* ä */
    case 192: c = 0xF6; break; /* ö */
    case 186: c = 0xFC; break; /* ü */
    case 219: c = 0xDF; break; /* ß */
    default: c = static_cast<unsigned char>(MapVirtualKeyA(static_cast<UINT>(vk), MAPVK_VK_TO_CHAR)); break;
  }
  if (!c) return false;
  char s[2] = {static_cast<char>(win::ansi_to_oem(c)), 0};
  __gross(s);
  if (ctrl) return false;
  return __cb_taste(s) == 1;
}

/* The keys a kind leaves to its control (before rule 3.2). */
bool fuer_control(int kind, WPARAM vk, bool shift, bool ctrl) {
  const bool ccvx = ctrl && (vk == 'C' || vk == 'V' || vk == 'X');
  const bool shift_bereich = shift && vk >= 33 && vk <= 47;
  const bool blaettern = (vk == VK_PRIOR || vk == VK_NEXT) && !gebunden(kind, vk);
  switch (kind) {
    case 1:
      return ((vk == VK_UP || vk == VK_DOWN) && !shift) || blaettern || vk == VK_HOME || vk == VK_END;
    case 2:
      return ccvx || shift_bereich || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN ||
             vk == VK_INSERT || vk == VK_DELETE || blaettern || vk == VK_HOME || vk == VK_END;
    case 3:
      return ccvx || shift_bereich || vk == VK_HOME || vk == VK_END || vk == VK_LEFT || vk == VK_RIGHT ||
             vk == VK_INSERT || vk == VK_DELETE;
    case 4:
      return ccvx || shift_bereich || vk == VK_HOME || vk == VK_END || vk == VK_UP || vk == VK_DOWN ||
             vk == VK_LEFT || vk == VK_RIGHT || vk == VK_INSERT || vk == VK_DELETE || blaettern ||
             vk == VK_RETURN;
    case 5: return shift && vk != VK_INSERT && vk != VK_DELETE;
    case 6:
      return ccvx || shift_bereich || vk == VK_UP || vk == VK_DOWN || blaettern || vk == VK_HOME || vk == VK_END;
    default: return true;
  }
}

/* The focus command (1350) of the edit kinds for a key press. */
void fokusbefehl(int kind, WPARAM vk, bool shift) {
  if (kind != 3 && kind != 4) return;
  if (shift && vk != VK_INSERT && vk != VK_DELETE) return;
  if (vk == VK_TAB || vk == VK_RETURN || vk == VK_SHIFT || vk == VK_MENU || vk == VK_ESCAPE) return;
  if (kind == 3 && (vk == VK_UP || vk == VK_DOWN)) return;
  PostMessageA(ziel(), MSG_FOKUSBEFEHL, 0, 0);
}

/* Rule 3.2: a key of the mask goes to the target window; true when it did
** (the hook then swallows it). The key is handed over at once, while the
** hook runs: its window procedure reads the Shift and Ctrl state of this
** very key press, and the key string lands in the key queue exactly where
** the swallowed key would have been. */
bool posten(int kind, WPARAM vk, LPARAM lp, bool ctrl) {
  const int von = kind == 1 ? 32 : 33;
  const bool bereich = static_cast<int>(vk) >= von && vk <= 46;
  const bool fkey = vk >= VK_F1 && vk <= VK_F12;
  if (vk == VK_TAB || bereich || fkey) {
    SendMessageA(ziel(), WM_KEYDOWN, vk, lp);
    if (vk == VK_SPACE) SendMessageA(ziel(), WM_CHAR, ' ', lp);
    return true;
  }
  if (vk == VK_RETURN || vk == VK_ESCAPE) {
    SendMessageA(ziel(), WM_CHAR, vk == VK_RETURN ? 13 : 27, lp);
    return true;
  }
  if (ctrl && vk >= 65 && vk <= 90) {
    SendMessageA(ziel(), WM_CHAR, vk - 64, lp);
    return true;
  }
  return false;
}

/* The common procedure of the six kinds. */
LRESULT hook_proc(int kind, int code, WPARAM wp, LPARAM lp) {
  const HHOOK naechster = g_hooks[kind].handle;
  if (code < 0 || !g_aktiv) return CallNextHookEx(naechster, code, wp, lp);
  const bool alt = (lp >> 29) & 1;
  if (wp == VK_TAB && alt) return CallNextHookEx(naechster, code, wp, lp);
  const unsigned bits = (static_cast<unsigned long>(lp) >> 28) & 0xF;
  if (bits != 0 && bits != 2 && bits != 4) return CallNextHookEx(naechster, code, wp, lp);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  if (alt && wp > 32) {
    if (alt_zeichen(wp, ctrl)) return 1;
    return CallNextHookEx(naechster, code, wp, lp);
  }
  fokusbefehl(kind, wp, shift);
  const bool control = fuer_control(kind, wp, shift, ctrl);
  if (kind == 5) {
    /* The cursor and editing keys are posted and still reach the window;
    ** every key that is not swallowed is also announced (1345). */
    const bool beides = (wp >= 33 && wp <= 40) || wp == 45 || wp == 46;
    if (!control && posten(kind, wp, lp, ctrl) && !beides) return 1;
    PostMessageA(ziel(), MSG_BEFEHL_HOOK, wp, 0);
    return CallNextHookEx(naechster, code, wp, lp);
  }
  if (!control && posten(kind, wp, lp, ctrl)) return 1;
  return CallNextHookEx(naechster, code, wp, lp);
}

LRESULT hook_1(int c, WPARAM w, LPARAM l) { return hook_proc(1, c, w, l); }
LRESULT hook_2(int c, WPARAM w, LPARAM l) { return hook_proc(2, c, w, l); }
LRESULT hook_3(int c, WPARAM w, LPARAM l) { return hook_proc(3, c, w, l); }
LRESULT hook_4(int c, WPARAM w, LPARAM l) { return hook_proc(4, c, w, l); }
LRESULT hook_5(int c, WPARAM w, LPARAM l) { return hook_proc(5, c, w, l); }
LRESULT hook_6(int c, WPARAM w, LPARAM l) { return hook_proc(6, c, w, l); }
const HOOKPROC kProzeduren[7] = {nullptr, hook_1, hook_2, hook_3, hook_4, hook_5, hook_6};

}  // namespace

/* Installs the hook of a kind (once) and makes it current. Nothing while
** the program is not the active application. */
int hook_setzen(int kind, int* funkma) {
  if (kind < 1 || kind > 6 || !app_aktiv) return 0;
  hook_art_aktuell = kind;
  g_funkma_aktuell = funkma;
  HookSlot& s = g_hooks[kind];
  if (kind != 5 && funkma) s.funkma = funkma;
  if (s.installiert) return 1;
  s.handle = SetWindowsHookExA(WH_KEYBOARD, kProzeduren[kind], instanz, 0);
  /* A failed installation is not reported; the kind counts as installed. */
  s.installiert = true;
  return 1;
}

/* The current kind and the key table it serves: a modal box removes the
** hooks while it runs and puts this back after it. */
HookStand hook_stand() { return HookStand{hook_art_aktuell, g_funkma_aktuell}; }

/* Installs the saved kind again (nothing when none was current). */
int hook_wiederherstellen(const HookStand& s) { return s.art ? hook_setzen(s.art, s.funkma) : 0; }

/* Removes the hook of a kind, or every installed one for kind 0. */
int hook_weg(int kind) {
  hook_art_aktuell = 0;
  int r = 0;
  for (int k = 1; k <= 6; ++k) {
    if ((kind != 0 && k != kind) || !g_hooks[k].installiert) continue;
    r = g_hooks[k].handle ? UnhookWindowsHookEx(g_hooks[k].handle) : 0;
    g_hooks[k] = HookSlot();
  }
  return r;
}

}  // namespace zolm

/* ---------------------------------------------------------------- resource dialogs */

namespace {

/* The callbacks of the resource dialogs, as the program registers them: a
** key handler (0 Enter, -1 Esc, 1..10 F1..F10, 11..20 Shift+F1..F10) and a
** message filter. The stand-ins, where the program gives none, ignore the
** key and let every message pass. */
struct DialogCallbacks {
  int (*taste)(int key);
  int (*filter)(HWND w, UINT m, WPARAM wp, MSG* msg);
};

int taste_ignorieren(int) { return 0; }
int alles_durchlassen(HWND, UINT, WPARAM, MSG*) { return 1; }

DialogCallbacks g_dialog_rueckrufe = {taste_ignorieren, alles_durchlassen};

}  // namespace

extern "C" {

int __dlg_rueckrufe(int (*handler)(int), int (*filter)(HWND, UINT, WPARAM, MSG*)) {
  g_dialog_rueckrufe.taste = handler ? handler : taste_ignorieren;
  g_dialog_rueckrufe.filter = filter ? filter : alles_durchlassen;
  return 1;
}

int __dlg_taste_rufen(int key) {
  g_dialog_rueckrufe.taste(key);
  return 1;
}

int __dlg_filter_rufen(HWND w, UINT m, WPARAM wp, MSG* msg) { return g_dialog_rueckrufe.filter(w, m, wp, msg); }

/* The keyboard hook of resource dialogs (installed by the dialogs with
** their message hook; the window system finds the next hook itself): Enter goes to the key handler and
** on to the dialog, Esc and F1..F10 (Shift+F1..F10) only to the handler;
** nothing with Ctrl or Alt. */
LRESULT __dlg_taste(int code, WPARAM wp, LPARAM lp) {
  const unsigned bits = (static_cast<unsigned long>(lp) >> 28) & 0xF;
  const bool druck = bits == 0 || bits == 2 || bits == 4;
  if (code < 0 || !g_aktiv || !druck || GetKeyState(VK_CONTROL) < 0 || ((lp >> 29) & 1))
    return CallNextHookEx(nullptr, code, wp, lp);
  if (wp == VK_RETURN) {
    __dlg_taste_rufen(0);
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  if (wp == VK_ESCAPE) {
    __dlg_taste_rufen(-1);
    return 1;
  }
  if (wp >= VK_F1 && wp <= VK_F10) {
    __dlg_taste_rufen(static_cast<int>(wp - VK_F1) + 1 + (GetKeyState(VK_SHIFT) < 0 ? 10 : 0));
    return 1;
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

/* The message hook of resource dialogs: a message the filter answers with
** 0 (other than WM_PAINT) is taken. */
LRESULT __dlg_nachricht(int code, WPARAM wp, LPARAM lp) {
  MSG* m = reinterpret_cast<MSG*>(lp);
  if (code >= 0 && g_aktiv && m && __dlg_filter_rufen(m->hwnd, m->message, m->wParam, m) == 0 &&
      m->message != WM_PAINT)
    return 1;
  return CallNextHookEx(nullptr, code, wp, lp);
}

/* The instance number the hook procedures use. */
int __inst_nr(void) { return 0; }

int __hook_setzen(int kind, int* funkma) { return hook_setzen(kind, funkma); }
int __hook_weg(int kind) { return hook_weg(kind); }

/* The hook-active flag (the window procedures follow the activation of the
** program's windows). */
int __hook_aktiv(int state) {
  g_aktiv = state ? 1 : 0;
  return 1;
}

/* The target window of posted keys (the main window, at start-up). */
int __hook_merken(HWND w, HINSTANCE a, HINSTANCE b) {
  (void)a;
  (void)b;
  g_ziel = w;
  return 1;
}

}  // extern "C"

namespace zolm {

/* Keyboard hooks installed now (tests and the automation dump). */
int hooks_installiert() {
  int n = 0;
  for (int k = 1; k <= 6; ++k) n += g_hooks[k].installiert ? 1 : 0;
  return n;
}

}  // namespace zolm
