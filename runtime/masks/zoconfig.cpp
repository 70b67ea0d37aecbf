/*
** The opening checks of the configuration dialog.
**
** Thirteen part flags of the core (__zoconfig_status), all on when the
** program starts, decide which parts of the dialog "Programm-Konfiguration"
** the user may change; the macro statements ZOCONFIG_ENABLE and
** ZOCONFIG_DISABLE set them by name and the dialog reads them when it
** opens. With the pages "Schrift/Style",
** "Controls", "Farben" and "Icons" all locked the dialog does not open and
** says so; with gr_noini, or while it is already open, it returns quietly.
*/
#include <cctype>
#include <cstring>
#include <string>

#include "core/services.h"
#include "masks/masks.h"
#include "platform/oemtext.h"
#include "zolm.h"

namespace {

int g_laeuft = 0;

}  // namespace

extern "C" {

int zoconfig(void) {
  if (g_laeuft == 1) return 1;
  int styles = 0, controls = 0, colors = 0, icons = 0;
  __zoconfig_status("STYLES", &styles);
  __zoconfig_status("CONTROLS", &controls);
  __zoconfig_status("COLORS", &colors);
  __zoconfig_status("ICONS", &icons);
  if (!styles && !controls && !colors && !icons) {
    __mess_fehler(OEM("Die Konfigurationsmaske ist gesperrt."));
    return 1;
  }
  if (gr_noini == 1) return 1;
  /* The pages of the dialog need the tab control, which is not there yet:
  ** the dialog ends here as after "&Abbrechen". */
  return 1;
}

}  // extern "C"
