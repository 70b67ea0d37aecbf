/*
** Key codes (internal interface): the names of the int codes that the key
** wait delivers (core/keys.h) and that the window procedures, the field
** loop and the field editor compare.
**
** Characters keep their code page 850 code (1..255); a special key is 1000
** plus its PC scan code, or plus the system's own code 242..251 for the
** shifted cursor and editing keys; mouse actions are negative; 997..999
** report keys consumed on the way; menu commands are 2000 + their command
** number, the run time's pseudo keys 5000 + n and control events 6000 +
** 512 x window level + control number. The movement keys that a program
** may move to other codes (the back and end keys, home_esc, the editing
** functions of zo_edtasten) are run-time variables, not these constants.
*/
#pragma once

namespace zolm::key {

enum : int {
  /* characters */
  kCtrlC = 3,
  kCtrlE = 5,
  kBackspace = 8,
  kTab = 9,
  kReturn = 13,
  kCtrlV = 22,
  kCtrlX = 24,
  kEscape = 27,
  kSpace = 32,

  /* special keys */
  kSpecial = 1000, /* 1000 + the second byte of the key string 255, c */
  kShiftTab = 1015,
  kF1 = 1059,
  kF10 = 1068,
  kHome = 1071,
  kUp = 1072,
  kPgUp = 1073,
  kLeft = 1075,
  kRight = 1077,
  kEnd = 1079,
  kDown = 1080,
  kPgDn = 1081,
  kIns = 1082,
  kDel = 1083,
  kShiftF1 = 1084,
  kShiftF10 = 1093,
  kF11 = 1133,
  kF12 = 1134,
  kShiftF11 = 1135,
  kShiftF12 = 1136,
  kShiftLeft = 1242,
  kShiftPgUp = 1243,
  kShiftPgDn = 1244,
  kShiftRight = 1245,
  kShiftIns = 1246,
  kShiftDel = 1247,
  kShiftHome = 1248,
  kShiftEnd = 1249,
  kShiftUp = 1250,
  kShiftDown = 1251,

  /* mouse */
  kClick = -1,       /* left click */
  kDoubleClick = -2, /* left double click */
  kRightDown = -3,   /* right button pressed (browse tables, selection lists) */
  kRightUp = -4,     /* right button released */

  /* consumed on the way */
  kTaken = 997,      /* by the key handler of the current window level */
  kMenuDone = 998,   /* a menu command was carried out for the key */
  kMenuDone2 = 999,

  /* menu commands: 2000 + command number */
  kMenu = 2000,
  kMenuLast = 2500,

  /* pseudo keys of the run time: 5000 + n */
  kPseudo = 5000,
  kEditChanged = 5001,  /* the text of an edit control changed */
  kRedisplay = 5002,    /* an event ran during a mask input: show the mask again */
  kShowAgain = 5003,    /* stay in the mask and show it again */
  kCursorHome = 5004,   /* cursor home (tab controls) */
  kDrop = 5005,         /* a drop record arrived */
  kLabelsAgain = 5006,  /* refresh the key labels and show the field again */
  kEditFocus = 5007,    /* an edit control got the focus by a focus command */
  kEditClicked = 5008,  /* an edit control was clicked */
  kLevelChanged = 5009, /* another window level became the current one */
  kEndInput = 5010,     /* end the input at the field the program chose */
  kListChanged = 5100,  /* + kind 1..9: a list or combo box notification */
  kListChangedLast = 5109,

  /* control events: 6000 + 512 x level + control number */
  kControl = 6000,
  kControlsPerLevel = 512,
};

/* A pseudo key of the run time (5000..5999). */
constexpr bool pseudo(int k) { return k >= kPseudo && k < kControl; }
/* A list or combo box notification (5101..5109). */
constexpr bool list_changed(int k) { return k > kListChanged && k <= kListChangedLast; }

}  // namespace zolm::key
