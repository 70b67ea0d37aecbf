/*
** A pop-up menu opened from a macro in the mask tests, with the flags it is
** tracked with kept instead of tracked on the screen: the tests of browse
** tables and selection lists ask whether a menu follows the right button.
*/
#ifndef ZOLM_MASKS_TESTS_POPUPMENUE_H
#define ZOLM_MASKS_TESTS_POPUPMENUE_H

#include <vector>

#include "core/services.h"
#include "zolm.h"

namespace popuptest {

/* The flags of every pop-up menu tracked since the test cleared it. */
inline std::vector<unsigned> popup_flags;

inline win::BOOL track_merken(win::HMENU, win::UINT flags, int, int, int, win::HWND, const win::RECT*) {
  popup_flags.push_back(flags);
  return win::FALSE;
}

/* Opens a menu of one item whose macros run through makros, tracked by
** track_merken; 1, as a macro that ran. */
inline int popup_oeffnen_mit(int (*makros)(int)) {
  static int sp = 0, mn = 0, cm = 0;
  __addmen(1, __konst("1"), __konst("Eins"), __konst(""), makros, 1);
  const zolm::MenueApi alt = zolm::menue_api;
  zolm::menue_api.track = track_merken;
  __stamen(1, 1, 1, 0, 0, const_cast<char*>(""), &sp, &mn, &cm);
  zolm::menue_api = alt;
  return 1;
}

}  // namespace popuptest

#endif
