/*
** Inside the display layer: the back ends and the screen they set.
*/
#pragma once

#include <cstdio>
#include <vector>

#include "platform/display.h"

namespace win::display {

/* The sdl back end, or null when SDL cannot start (no display). */
const Backend* sdl_backend();
const Backend* headless_backend();
/* The terminal back end, or null when standard input or output is no
** terminal. */
const Backend* terminal_backend();
/* The terminal back end when it runs (null otherwise), and its restore of
** the terminal from anywhere (restore_now). */
const Backend* terminal_backend_if_started();
void terminal_restore_now();
/* The interrupt key on the terminal: SIGINT to the program (true). */
bool terminal_interrupt();
/* The terminal's key decoder alone, for its fuzz target: the input read
** from in as the terminal's (mouse reports taken apart, the rest decoded
** by ncurses with the terminal description term; no screen shown, output
** to out, no signal taken, Esc sequences read as they stand without
** waiting);
** terminal_decoder_take hands every key the input has ready to the window
** system's input calls. False when ncurses cannot start. */
bool terminal_decoder_start(const char* term, FILE* in, FILE* out);
void terminal_decoder_take();
/* The sdl back end's key mapping: the PC scan code (set 1) of an SDL
** scancode with its extended flag, and the virtual key of a key press given
** its SDL key symbol (what the key types on the running layout), its SDL
** scancode and that PC scan code. 0 for keys without one. */
unsigned sdl_scan_code(int sdl_scancode, bool* ext);
unsigned sdl_virtual_key(int sym, int sdl_scancode, unsigned scan, bool ext);
/* The virtual screen's size and dots per inch (set by the back end). */
void set_screen(int w, int h, int dpi);
/* The window system's answers (window_system; its stand-ins: no window
** is visible, minimised or maximised, Num Lock is off, the pointer at 0, 0
** and the caret blinks every 500 ms). */
bool visible(HWND w);
bool minimized(HWND w);
bool maximized(HWND w);
bool num_lock();
POINT cursor_pos();
int caret_blink_ms();
/* The watched descriptors (watch_descriptor) and a counter that changes
** whenever the set changes. */
const std::vector<int>& watched_descriptors();
unsigned watched_generation();
/* Waits until one of the watched descriptors is readable or timeout_ms
** passed (< 0: no limit); true when one is. */
bool wait_descriptors(int timeout_ms);

}  // namespace win::display
