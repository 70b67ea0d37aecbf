/*
** The German keyboard layout: virtual keys, PC scan codes (set 1) and the
** characters (code page 1252) that keys give with Shift, Caps Lock, AltGr
** (Ctrl+Alt) and Ctrl. One table drives the back ends' key mapping, the
** window system's TranslateMessage, MapVirtualKey, ToAscii and VkKeyScan,
** and the automation driver's typing.
*/
#include "platform/display.h"

namespace win::display {

namespace {

// One physical key under one virtual key code. A key that has both a general and a left-hand code,
// such as VK_SHIFT and VK_LSHIFT, takes a row for each.
struct KeyDef {
  unsigned char vk;
  unsigned char scan;
  // Tells apart keys that share a scan code: 0x47 is VK_HOME with the flag and VK_NUMPAD7 without
  // it.
  bool ext;
  unsigned char normal, shift, altgr; /* code page 1252, 0: none */
};

// Searched from the top by every lookup below, so where two rows could answer, the earlier one
// wins. Each virtual key has one row; the keypad's Enter has none, and the sdl back end maps that
// key to VK_RETURN itself.
const KeyDef kKeys[] = {
    {VK_ESCAPE, 0x01, false, 27, 27, 0},
    {'1', 0x02, false, '1', '!', 0},
    {'2', 0x03, false, '2', '"', 0xB2},
    {'3', 0x04, false, '3', 0xA7, 0xB3},
    {'4', 0x05, false, '4', '$', 0},
    {'5', 0x06, false, '5', '%', 0},
    {'6', 0x07, false, '6', '&', 0},
    {'7', 0x08, false, '7', '/', '{'},
    {'8', 0x09, false, '8', '(', '['},
    {'9', 0x0A, false, '9', ')', ']'},
    {'0', 0x0B, false, '0', '=', '}'},
    {VK_OEM_4, 0x0C, false, 0xDF, '?', '\\'},
    {VK_OEM_6, 0x0D, false, 0xB4, '`', 0},
    {VK_BACK, 0x0E, false, 8, 8, 0},
    {VK_TAB, 0x0F, false, 9, 9, 0},
    {'Q', 0x10, false, 'q', 'Q', '@'},
    {'W', 0x11, false, 'w', 'W', 0},
    {'E', 0x12, false, 'e', 'E', 0x80},
    {'R', 0x13, false, 'r', 'R', 0},
    {'T', 0x14, false, 't', 'T', 0},
    {'Z', 0x15, false, 'z', 'Z', 0},
    {'U', 0x16, false, 'u', 'U', 0},
    {'I', 0x17, false, 'i', 'I', 0},
    {'O', 0x18, false, 'o', 'O', 0},
    {'P', 0x19, false, 'p', 'P', 0},
    {VK_OEM_1, 0x1A, false, 0xFC, 0xDC, 0},
    {VK_OEM_PLUS, 0x1B, false, '+', '*', '~'},
    {VK_RETURN, 0x1C, false, 13, 13, 0},
    {VK_CONTROL, 0x1D, false, 0, 0, 0},
    {VK_LCONTROL, 0x1D, false, 0, 0, 0},
    {'A', 0x1E, false, 'a', 'A', 0},
    {'S', 0x1F, false, 's', 'S', 0},
    {'D', 0x20, false, 'd', 'D', 0},
    {'F', 0x21, false, 'f', 'F', 0},
    {'G', 0x22, false, 'g', 'G', 0},
    {'H', 0x23, false, 'h', 'H', 0},
    {'J', 0x24, false, 'j', 'J', 0},
    {'K', 0x25, false, 'k', 'K', 0},
    {'L', 0x26, false, 'l', 'L', 0},
    {VK_OEM_3, 0x27, false, 0xF6, 0xD6, 0},
    {VK_OEM_7, 0x28, false, 0xE4, 0xC4, 0},
    {VK_OEM_5, 0x29, false, '^', 0xB0, 0},
    {VK_SHIFT, 0x2A, false, 0, 0, 0},
    {VK_LSHIFT, 0x2A, false, 0, 0, 0},
    {VK_OEM_2, 0x2B, false, '#', '\'', 0},
    {'Y', 0x2C, false, 'y', 'Y', 0},
    {'X', 0x2D, false, 'x', 'X', 0},
    {'C', 0x2E, false, 'c', 'C', 0},
    {'V', 0x2F, false, 'v', 'V', 0},
    {'B', 0x30, false, 'b', 'B', 0},
    {'N', 0x31, false, 'n', 'N', 0},
    {'M', 0x32, false, 'm', 'M', 0xB5},
    {VK_OEM_COMMA, 0x33, false, ',', ';', 0},
    {VK_OEM_PERIOD, 0x34, false, '.', ':', 0},
    {VK_OEM_MINUS, 0x35, false, '-', '_', 0},
    {VK_RSHIFT, 0x36, false, 0, 0, 0},
    {VK_MULTIPLY, 0x37, false, '*', '*', 0},
    {VK_MENU, 0x38, false, 0, 0, 0},
    {VK_LMENU, 0x38, false, 0, 0, 0},
    {VK_SPACE, 0x39, false, ' ', ' ', 0},
    {VK_CAPITAL, 0x3A, false, 0, 0, 0},
    {VK_F1, 0x3B, false, 0, 0, 0},
    {VK_F2, 0x3C, false, 0, 0, 0},
    {VK_F3, 0x3D, false, 0, 0, 0},
    {VK_F4, 0x3E, false, 0, 0, 0},
    {VK_F5, 0x3F, false, 0, 0, 0},
    {VK_F6, 0x40, false, 0, 0, 0},
    {VK_F7, 0x41, false, 0, 0, 0},
    {VK_F8, 0x42, false, 0, 0, 0},
    {VK_F9, 0x43, false, 0, 0, 0},
    {VK_F10, 0x44, false, 0, 0, 0},
    {VK_NUMLOCK, 0x45, true, 0, 0, 0},
    {VK_PAUSE, 0x45, false, 0, 0, 0},
    {VK_SCROLL, 0x46, false, 0, 0, 0},
    {VK_HOME, 0x47, true, 0, 0, 0},
    {VK_UP, 0x48, true, 0, 0, 0},
    {VK_PRIOR, 0x49, true, 0, 0, 0},
    {VK_SUBTRACT, 0x4A, false, '-', '-', 0},
    {VK_LEFT, 0x4B, true, 0, 0, 0},
    {VK_CLEAR, 0x4C, false, 0, 0, 0},
    {VK_RIGHT, 0x4D, true, 0, 0, 0},
    {VK_ADD, 0x4E, false, '+', '+', 0},
    {VK_END, 0x4F, true, 0, 0, 0},
    {VK_DOWN, 0x50, true, 0, 0, 0},
    {VK_NEXT, 0x51, true, 0, 0, 0},
    {VK_INSERT, 0x52, true, 0, 0, 0},
    {VK_DELETE, 0x53, true, 0, 0, 0},
    {VK_NUMPAD7, 0x47, false, '7', '7', 0},
    {VK_NUMPAD8, 0x48, false, '8', '8', 0},
    {VK_NUMPAD9, 0x49, false, '9', '9', 0},
    {VK_NUMPAD4, 0x4B, false, '4', '4', 0},
    {VK_NUMPAD5, 0x4C, false, '5', '5', 0},
    {VK_NUMPAD6, 0x4D, false, '6', '6', 0},
    {VK_NUMPAD1, 0x4F, false, '1', '1', 0},
    {VK_NUMPAD2, 0x50, false, '2', '2', 0},
    {VK_NUMPAD3, 0x51, false, '3', '3', 0},
    {VK_NUMPAD0, 0x52, false, '0', '0', 0},
    {VK_DECIMAL, 0x53, false, ',', ',', 0},
    {VK_OEM_102, 0x56, false, '<', '>', '|'},
    {VK_F11, 0x57, false, 0, 0, 0},
    {VK_F12, 0x58, false, 0, 0, 0},
    {VK_F13, 0x64, false, 0, 0, 0},
    {VK_F14, 0x65, false, 0, 0, 0},
    {VK_F15, 0x66, false, 0, 0, 0},
    {VK_F16, 0x67, false, 0, 0, 0},
    {VK_F17, 0x68, false, 0, 0, 0},
    {VK_F18, 0x69, false, 0, 0, 0},
    {VK_F19, 0x6A, false, 0, 0, 0},
    {VK_F20, 0x6B, false, 0, 0, 0},
    {VK_F21, 0x6C, false, 0, 0, 0},
    {VK_F22, 0x6D, false, 0, 0, 0},
    {VK_F23, 0x6E, false, 0, 0, 0},
    {VK_F24, 0x76, false, 0, 0, 0},
    {VK_DIVIDE, 0x35, true, '/', '/', 0},
    {VK_SNAPSHOT, 0x37, true, 0, 0, 0},
    {VK_RCONTROL, 0x1D, true, 0, 0, 0},
    {VK_RMENU, 0x38, true, 0, 0, 0},
    {VK_LWIN, 0x5B, true, 0, 0, 0},
    {VK_RWIN, 0x5C, true, 0, 0, 0},
    {VK_APPS, 0x5D, true, 0, 0, 0},
};

// Gives a pointer into the static table, or null for a virtual key the layout lacks; callers must
// test it.
const KeyDef* find_vk(unsigned vk) {
  for (const KeyDef& k : kKeys)
    if (k.vk == vk) return &k;
  return nullptr;
}

bool is_letter_key(unsigned vk) {
  // The three OEM keys carry the umlauts, whose shifted character is their capital. VK_OEM_4
  // (0xDF) stays out because its shifted character is '?', which Caps Lock must not produce.
  return (vk >= 'A' && vk <= 'Z') || vk == VK_OEM_1 || vk == VK_OEM_3 || vk == VK_OEM_7;
}

}  // namespace

// An unknown key gives 0 and a false flag. extended may be null when the caller needs only the
// code.
unsigned vk_to_scan(unsigned vk, bool* extended) {
  const KeyDef* k = find_vk(vk);
  if (extended) *extended = k && k->ext;
  return k ? k->scan : 0;
}

// Not a strict inverse of vk_to_scan: the left-hand codes are passed over in favour of the general
// ones, so 0x2A gives VK_SHIFT, and keypad digits are never returned. 0x47 thus gives VK_HOME when
// extended and 0 when not; sdl_virtual_key passes true for the keypad while Num Lock is off to get
// the navigation keys.
unsigned scan_to_vk(unsigned scan, bool extended) {
  for (const KeyDef& k : kKeys)
    if (k.scan == scan && k.ext == extended && k.vk != VK_LCONTROL && k.vk != VK_LSHIFT && k.vk != VK_LMENU &&
        !(k.vk >= VK_NUMPAD0 && k.vk <= VK_NUMPAD9) && k.vk != VK_DECIMAL && k.vk != VK_PAUSE)
      return k.vk;
  return 0;
}

// st must hold 256 key states indexed by virtual key: bit 0x80 means held, bit 1 means toggled on.
// Only the general Shift, Ctrl and Alt entries are read, so a caller must set those and not just
// the left or right ones.
unsigned translate_char(unsigned vk, const BYTE* st, bool* dead) {
  // Cleared before any return. Accents such as '^' come back as ordinary characters, not as dead
  // keys.
  if (dead) *dead = false;
  const KeyDef* k = find_vk(vk);
  if (!k) return 0;
  bool shift = st[VK_SHIFT] & 0x80, ctrl = st[VK_CONTROL] & 0x80, alt = st[VK_MENU] & 0x80;
  bool caps = st[VK_CAPITAL] & 1;
  // With Num Lock off these keys navigate and type nothing; input_press sets the toggle so that
  // they do type.
  if (((vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) || vk == VK_DECIMAL) && !(st[VK_NUMLOCK] & 1)) return 0;
  // Must precede the test for Ctrl alone, or AltGr+Q would give control code 17 instead of '@'.
  // Shift and Caps Lock make no difference here.
  if (ctrl && alt) return k->altgr;
  if (ctrl) {
    // Control codes 1 to 26: Ctrl+C gives 'C' - 'A' + 1 = 3.
    if (vk >= 'A' && vk <= 'Z') return vk - 'A' + 1;
    switch (vk) {
      case VK_BACK: return 0x7F;
      case VK_RETURN: return 0x0A;
      case VK_ESCAPE: return 0x1B;
      case VK_SPACE: return 0x20;
      case VK_CANCEL: return 0x03;
    }
    // Stops here so that Ctrl+1 does not type '1'.
    return 0;
  }
  // On letters Shift and Caps Lock cancel out: both together give 'a'. Caps Lock alone leaves the
  // digit row unshifted.
  bool upper = is_letter_key(vk) ? (shift != caps) : shift;
  return upper ? k->shift : k->normal;
}

unsigned vk_to_char(unsigned vk) {
  const KeyDef* k = find_vk(vk);
  if (!k) return 0;
  // The table holds the small letter as the unshifted character, while this lookup answers with
  // the capital, which equals the virtual key code.
  if (vk >= 'A' && vk <= 'Z') return vk;
  return k->normal;
}

// The reverse of translate_char, used by input_type: '@' gives Q with altgr set, which input_press
// then plays as Ctrl and Alt held together. On false the outputs are left unwritten.
bool char_to_key(unsigned char ch, unsigned* vk, bool* shift, bool* altgr) {
  for (const KeyDef& k : kKeys) {
    // Keypad keys are passed over so that typing never depends on Num Lock: '7' comes from the
    // digit row and '/' from Shift+7.
    if (k.vk == VK_MULTIPLY || k.vk == VK_SUBTRACT || k.vk == VK_ADD || k.vk == VK_DIVIDE ||
        k.vk == VK_DECIMAL || (k.vk >= VK_NUMPAD0 && k.vk <= VK_NUMPAD9))
      continue;
    // The unshifted character is tried first, so a space, the same in both columns, is typed
    // without Shift.
    if (k.normal == ch && ch) {
      *vk = k.vk;
      *shift = false;
      *altgr = false;
      return true;
    }
    if (k.shift == ch && ch) {
      *vk = k.vk;
      *shift = true;
      *altgr = false;
      return true;
    }
    // 0 marks an empty column; without the test on ch, character 0 would match the Escape row as
    // an AltGr combination.
    if (k.altgr == ch && ch) {
      *vk = k.vk;
      *shift = false;
      *altgr = true;
      return true;
    }
  }
  return false;
}

}  // namespace win::display
