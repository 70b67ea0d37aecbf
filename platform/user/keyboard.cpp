/*
** The keyboard functions of the window system on the German layout of
** platform/display.h: MapVirtualKey, ToAscii and VkKeyScan.
*/
#include "platform/user/user_internal.h"

namespace win {

using display::char_to_key;
using display::scan_to_vk;
using display::translate_char;
using display::vk_to_char;
using display::vk_to_scan;

UINT MapVirtualKeyA(UINT code, UINT type) {
  switch (type) {
    case MAPVK_VK_TO_VSC: return vk_to_scan(code, nullptr);
    case MAPVK_VSC_TO_VK: return scan_to_vk(code, false);
    case MAPVK_VK_TO_CHAR: return vk_to_char(code);
  }
  return 0;
}

// Gives 1 with a character stored, or 0 with out untouched when the key yields none.
int ToAsciiA(UINT vk, UINT, const BYTE* state, WORD* out, UINT) {
  if (!state || !out) return 0;
  unsigned c = translate_char(vk, state, nullptr);
  if (!c) return 0;
  *out = static_cast<WORD>(c);
  return 1;
}

short VkKeyScanA(char ch) {
  unsigned vk;
  bool shift, altgr;
  unsigned char c = static_cast<unsigned char>(ch);
  // Control characters are Ctrl with a letter: 3 gives 'C' | 0x200 = 0x243.
  if (c >= 1 && c <= 26) return static_cast<short>(('A' + c - 1) | 0x200);
  if (!char_to_key(c, &vk, &shift, &altgr)) return -1;
  // The high byte holds the modifiers: 1 for Shift, and 6 for AltGr, which is Ctrl (2) plus Alt
  // (4). No key at all gives -1.
  return static_cast<short>(vk | (shift ? 0x100 : 0) | (altgr ? 0x600 : 0));
}

}  // namespace win
