/*
** The part flags of the configuration dialog and its opening checks.
**
** Thirteen switches, all on when the program starts, decide which parts of
** the dialog "Programm-Konfiguration" the user may change; the macro
** statements ZOCONFIG_ENABLE and ZOCONFIG_DISABLE set them by name and the
** dialog reads them when it opens. With the pages "Schrift/Style",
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

const char* const kTeile[13] = {"GRADIENT",      "STYLES",     "CONTROLS",    "COLORS",     "ICONS",
                                "FONTHEIGHT",    "FIELDFONT",  "TEXTFONT",    "SELECTFONT", "FIELDSTYLE",
                                "SELECTSTYLE",   "STANDARD_COLOR", "ZOLM_STANDARD"};
int g_teil_an[13] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
int g_laeuft = 0;

/* The index of a part flag (name upper-cased, at most 63 characters), -1
** for any other name. */
int teil_index(const char* name) {
  if (!name) return -1;
  std::string n(name, strnlen(name, 63));
  while (!n.empty() && n.back() == ' ') n.pop_back();
  for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (int i = 0; i < 13; ++i)
    if (n == kTeile[i]) return i;
  return -1;
}

}  // namespace

extern "C" {

int __zoconfig_status(char* name, int* flag) {
  const int i = teil_index(name);
  if (flag) *flag = i < 0 ? -1 : g_teil_an[i];
  return 1;
}

int __zoconfig_enable(int on, char* name) {
  const int i = teil_index(name);
  if (i < 0) return 0;
  g_teil_an[i] = on ? 1 : 0;
  return 1;
}

int zoconfig(void) {
  if (g_laeuft == 1) return 1;
  int styles = 0, controls = 0, colors = 0, icons = 0;
  __zoconfig_status(const_cast<char*>("STYLES"), &styles);
  __zoconfig_status(const_cast<char*>("CONTROLS"), &controls);
  __zoconfig_status(const_cast<char*>("COLORS"), &colors);
  __zoconfig_status(const_cast<char*>("ICONS"), &icons);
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
