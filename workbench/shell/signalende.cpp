/*
** The end of the workbench on a signal (signalende.h): the pipe the signal
** handler writes into is watched where the workbench waits; what it reads
** there closes the main window as its close box does, and an end that a
** module refuses is ended as the main program ends.
*/
#include "workbench/shell/signalende.h"

#include <cstdio>
#include <cstdlib>

#include "core/window.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zshell {

namespace {

/* 0: no signal; 1: the close box's end is under way; 2: it was refused,
** the main program's end is under way. */
int g_stufe = 0;
win::WNDPROC g_vorher = nullptr;

/* The end as the main program ends ("Ende" of the main menu): ON EXIT
** bound to its macro 22 (progende), the files closed, the process ended
** with the workbench's exit code. */
void wie_hauptprogramm_beenden() {
  ereignis_binden(haupt(), 180, 22);
  indcl(1);
  std::exit(0);
}

/* The main window's procedure while the workbench ends on a signal: a
** WM_CLOSE goes to the run time's procedure, which ends the process; when
** it comes back, the end was refused, and the main program's end follows.
** ON EXIT unbound after the start (an exit handler is running: its
** question waits, left open by the user) is bound to the main program's
** end first, so that the settings are written all the same. */
win::LRESULT hauptfenster(win::HWND w, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
  if (msg == win::WM_CLOSE && g_stufe == 1 && (!gfunkma[180] || !gfunknr[180]) && werkbank().startbild_erstmals == 0)
    ereignis_binden(haupt(), 180, 22);
  const win::LRESULT r = win::CallWindowProcA(g_vorher, w, msg, wp, lp);
  if (msg == win::WM_CLOSE && g_stufe == 1) {
    g_stufe = 2;
    std::fputs("zolmgen: Ende auf Signal: das Modul lehnt das Ende ab; die Werkbank endet ohne zu speichern, "
               "was es noch offen hat\n",
               stderr);
    std::fflush(stderr);
    wie_hauptprogramm_beenden();
  }
  return r;
}

/* The pipe of the noted signals became readable (from the queue's wait):
** the first signal starts the end; later ones while it runs change
** nothing (a second SIGTERM has ended the process in its handler). */
void signal_gekommen(int fd, void*) {
  if (win::take_end_signals(fd) == 0 || g_stufe != 0) return;
  if (!zolm::haupt_hwnd || !win::IsWindow(zolm::haupt_hwnd)) {
    /* nothing opened yet that an end would close */
    win::end_as_terminated();
    return;
  }
  g_stufe = 1;
  g_vorher = reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtrA(zolm::haupt_hwnd, win::GWLP_WNDPROC));
  if (g_vorher) {
    win::SetWindowLongPtrA(zolm::haupt_hwnd, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(hauptfenster));
  }
  win::PostMessageA(zolm::haupt_hwnd, win::WM_CLOSE, 0, 0);
}

}  // namespace

void signalende_einrichten() {
  const int fd = win::note_end_signals();
  if (fd >= 0) win::WatchDescriptor(fd, signal_gekommen, nullptr);
}

bool signalende_laeuft() { return g_stufe != 0; }

void signalende_ohne_antwort(const std::string& text) {
  std::string t = text;
  for (char& c : t) {
    if (c == ';' || c == '|') c = ' ';
  }
  std::fprintf(stderr, "zolmgen: Ende auf Signal, ohne Antwort: %s\n", win::oem_to_utf8(t).c_str());
  std::fflush(stderr);
}

}  // namespace zshell
