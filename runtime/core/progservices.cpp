/*
** Settings and services that macro statements reach directly: the main
** window maximised and restored, a line on standard output, the date
** variables computed again, the repaint switch, and the settings that
** only hold a value for the layers that read it (job name, trace file,
** border of selection lists, tree-view font).
**
** Texts of the program are CP850; standard output gets them in UTF-8, the
** form every Linux terminal and pipe reader expects.
*/
#include <cstdio>
#include <string>

#include "core/levels.h"
#include "core/window.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace {

struct string g_jobname = {0, 0, nullptr};
struct string g_traceout = {0, 0, nullptr};

/* The main window's system command, then the queue worked off. */
int hauptfenster_befehl(WPARAM befehl) {
  if (haupt_hwnd) PostMessageA(haupt_hwnd, WM_SYSCOMMAND, befehl, 0);
  __pump();
  return 0;
}

}  // namespace

extern "C" {

STRING jobname = &g_jobname;
STRING traceout = &g_traceout;
int norepaint = 0;
int zo_sel_border = 0;
int zo_treeview_font = -1;

int win_sizemax(void) { return hauptfenster_befehl(SC_MAXIMIZE); }

int win_sizerestore(void) { return hauptfenster_befehl(SC_RESTORE); }

int __stdout(STRING text) {
  const std::string zeile = text && text->p ? oem_to_utf8(std::string_view(text->p, static_cast<size_t>(text->len))) : "";
  std::fwrite(zeile.data(), 1, zeile.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  __tmp_release();
  return 1;
}

int __idatum(void) { return __sysdatum(); }

int __repaint(void) {
  norepaint = 0;
  for (int l = 0; l <= top_level() && l < kLevels; ++l) {
    if (wlevel[l].hwnd) InvalidateRect(wlevel[l].hwnd, nullptr, TRUE);
  }
  __pump();
  return 1;
}

}  // extern "C"
