/*
** The keyboard functions of the window system on the German layout of
** platform/display.h: MapVirtualKey, ToAscii and VkKeyScan; the case
** mapping of code page 1252 and the "&" letters of captions and menus.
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
  if (c >= 1 && c <= 26) return static_cast<short>(('A' + c - 1) | 0x200);
  if (!char_to_key(c, &vk, &shift, &altgr)) return -1;
  return static_cast<short>(vk | (shift ? 0x100 : 0) | (altgr ? 0x600 : 0));
}

unsigned char upper_1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
  }
  return c;
}

unsigned char lower_1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
  }
  return c;
}

unsigned char mnemonic_letter(const char* text) {
  for (size_t i = 0; text && text[i]; ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return upper_1252(static_cast<unsigned char>(text[i + 1]));
  }
  return 0;
}

}  // namespace win
