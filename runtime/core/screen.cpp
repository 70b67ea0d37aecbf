/*
** Screen statements: captions of the main window and of window levels.
*/
#include <cstring>
#include <string>

#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;

extern "C" {

/* GR_HEADER: the main window's caption (code page 850). */
int __gr_header(char* text) {
  if (!zolm::haupt_hwnd) return 1;
  std::string t = text ? text : "";
  win::OemToCharA(t.data(), t.data());
  SetWindowTextA(zolm::haupt_hwnd, t.c_str());
  return 1;
}

/* GR_WINHEADER: the current level's caption. */
int __gr_winheader(char* text) {
  HWND w = zolm::wlevel[wtiefe].hwnd;
  if (!w) return 1;
  std::string t = text ? text : "";
  win::OemToCharA(t.data(), t.data());
  SetWindowTextA(w, t.c_str());
  return 1;
}

}  // extern "C"

namespace zolm {

/* Control accelerators: no control takes an Alt character yet. */
int control_kuerzel(int ch) { return 0; }

}  // namespace zolm
