/*
** Key queues of the run time (internal interface).
**
** Every input a program reads is an int key code. Window procedures, timers
** and run-time routines leave key strings in two queues of int entries:
** tast_queue (capacity 1024, filled by the window procedures) and the
** type-ahead queue (capacity 4196, filled by UNGETCHAR), which is always
** read first. A key string becomes one entry per byte; the byte 255 starts
** a two-entry escape for special keys (255, c -> 0, c, read as 1000 + c),
** menu commands (255, 2, a, b -> 2000 + a + b), control events
** (255, 3, level, b, c -> 6000 + 512 * level + b + c) and the run time's
** pseudo keys (255, 5, n -> 5000 + n).
**
** Guarantees:
**   - Key strings are read within their bounds: a caller that knows the
**     length passes it; the C entry points stop at the terminating zero.
**   - A full tast_queue drops an ordinary key string, never a pseudo key.
**   - Entries come out in the order they went in, across nested waits.
*/
#pragma once

#include <cstddef>
#include <vector>

#include "zolm.h"

namespace zolm {

/* Whether every field input that runs ends (the page mask returns the
** ordinary way): set by a tab control that switches pages, until the
** control clears it. */
bool eingabe_beendet();
void eingabe_beenden_setzen(bool ja);
/* The field at which the next 5010 starts the input (0: the program's own
** choice). */
int start_feld();
void set_start_feld(int feld);

constexpr int kTastQueueCapacity = 1024;
constexpr int kTypeaheadCapacity = 4196;

/* The two queues (entries as described above). */
std::vector<int>& tast_queue();
std::vector<int>& typeahead_queue();
bool queues_empty();
void clear_queues();

/* Appends a key string of n bytes to tast_queue / the type-ahead queue. */
void tast_ein(const char* s, size_t n);
void puff_ein(const char* s, size_t n);
/* The run time's own keys, queued in tast_queue. */
void tast_pseudo(int n);           /* 5000 + n; never dropped */
void tast_menu(int command);       /* 2000..2500 */
void tast_control(int level, int n); /* 6000 + 512 * level + n */
void tast_code(int code);          /* any decodable code (tests, drivers) */

/* Encodes a key string as queue entries (only_tast: the tast_queue form of
** the control-event string). */
void encode_key_string(const unsigned char* s, size_t n, bool only_tast, std::vector<int>& out);
/* Takes one key from the front of q and decodes it; 0 when q is empty. */
int take_key(std::vector<int>& q);
/* Number of entries of the key that starts at q[pos]. */
size_t key_length(const std::vector<int>& q, size_t pos);

/* A string system variable with a buffer of its own (malloc'd, so that
** assignments of the program may replace it), for the whole program. */
STRING neuer_string(const char* text, int n);

/* The key wait of an error that waits for RETURN (message_screen): no
** TIMEOUT ends it while the user reads the error. */
int fehler_taste();

/* Gives the key string variables (CURSL$ ... F24$, HOME$, the mouse
** strings) their default bytes. */
void key_strings_reset();

/* Whether the mask input waits in the field editor (the dispatch of keys
** differs); set by the field loop around the editor's wait. */
int mask_input();
void set_mask_input(int an);
/* Whether the MENUE event runs (menu accelerators are skipped then); set
** by the event's call around its macro. */
bool menu_event_active();
void set_menu_event_active(bool ja);
/* Left and right mouse button down over a window of the run time; set by
** the window procedures at the button's press and release. */
int left_button_down();
void set_left_button_down(int unten);
int right_button_down();
void set_right_button_down(int unten);
/* Set while a list runs its ON SELECT(RBUTTONUP) macro: the program handles
** a right click although the button is up (a pop-up menu tracks it). */
int right_button_macro();
void set_right_button_macro(int an);

}  // namespace zolm
