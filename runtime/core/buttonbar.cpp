/*
** The function-key button bar above the main text grid.
**
** Start-up fills the 24 key slots (shown icon, label, standard icon). Until
** the bar is drawn, it takes no room unless the program asks for buttons,
** and it never takes a mouse click.
*/
#include "core/buttonbar.h"

#include "core/services.h"
#include "core/window.h"
#include "platform/user.h"

using namespace win;

namespace zolm {

TastenKnopf tasten_knoepfe[25];
int knopf_breite = 0, knopf_hoehe = 0;
const int slot_tasten[25] = {0,    1059, 1060, 1061, 1062, 1063, 1064, 1065, 1066,
                             1067, 1068, 1133, 1134, 1084, 1085, 1086, 1087, 1088,
                             1089, 1090, 1091, 1092, 1093, 1135, 1136};

void knopf_abstaende_standard() {
  for (int i = 1; i <= 24; ++i) tasten_knoepfe[i].abstand = 0;
  tasten_knoepfe[1].abstand = 5;
  tasten_knoepfe[5].abstand = 6;
  tasten_knoepfe[9].abstand = 6;
  tasten_knoepfe[13].abstand = 6;
  tasten_knoepfe[22].abstand = 5;
}

}  // namespace zolm

extern "C" {

/* Loads an icon of the program by name ("@" names the system's own). */
void* __icon_laden(const char* name) {
  if (!name) return nullptr;
  if (name[0] == '@') ++name;
  return LoadIconA(zolm::instanz, name);
}

int __anzeig_icons(int mode) { return 1; }
int __tast_tip(const char* text) { return 1; }
/* 1 when the point (client pixels of the main window) lies on the bar. */
int __maus_in_leiste(int x, int y) { return y >= 0 && y < zolm::leiste_hoehe ? 1 : 0; }
int __leiste_druck(int x, int y) { return 0; }
int __leiste_loslassen(int x, int y) { return 0; }

}  // extern "C"
