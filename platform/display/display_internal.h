/*
** Inside the display layer: the back ends and the screen they set.
*/
#pragma once

#include "platform/display.h"

namespace win::display {

/* The sdl back end, or null when SDL cannot start (no display). */
const Backend* sdl_backend();
const Backend* headless_backend();
/* The virtual screen's size and dots per inch (set by the back end). */
void set_screen(int w, int h, int dpi);

}  // namespace win::display
