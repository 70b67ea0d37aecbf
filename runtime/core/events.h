/*
** Events, timers and the mouse pointer (internal interface).
**
** Guarantees:
**   - event_bound(n) is true only when both entries of event n are set.
**   - timers_stop kills the blink timer and the five user timers.
*/
#pragma once

namespace zolm {

bool event_bound(int n);
/* The user-timer event of a main-window timer id; 0 for other ids. */
int timer_event(unsigned id);
void timers_stop();
/* Starts timer 1 when blinking text appears (the drawing list calls it). */
void blink_start();
extern int blink_phase;
/* Loads the three pointer kinds and destroys them at program end. */
void zeiger_zerstoeren();
int aktueller_zeiger();

/* The event values that macros read (event flag, numeric result, detail). */

}  // namespace zolm
