/*
** The sdl back end's key mapping: SDL scancodes become PC scan codes (set 1)
** with the extended flag of the grey keys, and a key press becomes the
** virtual key of the German layout: letters and the German letters by what
** the key types, everything else by the key's position.
*/
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/display/display_internal.h"
#include "platform/display.h"

using namespace win;

namespace {

TEST(KeyMap, ScanCodesOfTheKeysThePcHas) {
  struct Case {
    SDL_Scancode sc;
    unsigned scan;
    bool ext;
  } cases[] = {
      {SDL_SCANCODE_F1, 0x3B, false},    {SDL_SCANCODE_F10, 0x44, false},   {SDL_SCANCODE_F11, 0x57, false},
      {SDL_SCANCODE_F12, 0x58, false},   {SDL_SCANCODE_ESCAPE, 0x01, false}, {SDL_SCANCODE_RETURN, 0x1C, false},
      {SDL_SCANCODE_KP_ENTER, 0x1C, true}, {SDL_SCANCODE_TAB, 0x0F, false},  {SDL_SCANCODE_LEFT, 0x4B, true},
      {SDL_SCANCODE_RIGHT, 0x4D, true},  {SDL_SCANCODE_UP, 0x48, true},     {SDL_SCANCODE_DOWN, 0x50, true},
      {SDL_SCANCODE_HOME, 0x47, true},   {SDL_SCANCODE_END, 0x4F, true},    {SDL_SCANCODE_PAGEUP, 0x49, true},
      {SDL_SCANCODE_PAGEDOWN, 0x51, true}, {SDL_SCANCODE_INSERT, 0x52, true}, {SDL_SCANCODE_DELETE, 0x53, true},
      {SDL_SCANCODE_KP_7, 0x47, false},  {SDL_SCANCODE_A, 0x1E, false},     {SDL_SCANCODE_Y, 0x15, false},
      {SDL_SCANCODE_Z, 0x2C, false},     {SDL_SCANCODE_1, 0x02, false},     {SDL_SCANCODE_0, 0x0B, false},
      {SDL_SCANCODE_MINUS, 0x0C, false}, {SDL_SCANCODE_RCTRL, 0x1D, true},  {SDL_SCANCODE_RALT, 0x38, true},
  };
  for (const Case& c : cases) {
    bool ext = !c.ext;
    EXPECT_EQ(display::sdl_scan_code(c.sc, &ext), c.scan) << SDL_GetScancodeName(c.sc);
    EXPECT_EQ(ext, c.ext) << SDL_GetScancodeName(c.sc);
  }
}

TEST(KeyMap, VirtualKeysOfTheGermanLayout) {
  struct Case {
    int sym;
    SDL_Scancode sc;
    unsigned vk;
  } cases[] = {
      /* The key that types z on a German keyboard sits where y is on an
      ** American one: the letter decides. */
      {'z', SDL_SCANCODE_Y, 'Z'},
      {'y', SDL_SCANCODE_Z, 'Y'},
      {'a', SDL_SCANCODE_A, 'A'},
      {'7', SDL_SCANCODE_7, '7'},
      {0xE4, SDL_SCANCODE_APOSTROPHE, VK_OEM_7},  /* ä */
      {0xF6, SDL_SCANCODE_SEMICOLON, VK_OEM_3},   /* ö */
      {0xFC, SDL_SCANCODE_LEFTBRACKET, VK_OEM_1}, /* ü */
      {0xDF, SDL_SCANCODE_MINUS, VK_OEM_4},       /* ß */
      {SDLK_F1, SDL_SCANCODE_F1, VK_F1},
      {SDLK_F12, SDL_SCANCODE_F12, VK_F12},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, VK_LEFT},
      {SDLK_HOME, SDL_SCANCODE_HOME, VK_HOME},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, VK_NEXT},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, VK_DELETE},
      {SDLK_TAB, SDL_SCANCODE_TAB, VK_TAB},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_LSHIFT},
      {SDLK_RALT, SDL_SCANCODE_RALT, VK_RMENU},
  };
  for (const Case& c : cases) {
    bool ext = false;
    const unsigned scan = display::sdl_scan_code(c.sc, &ext);
    EXPECT_EQ(display::sdl_virtual_key(c.sym, c.sc, scan, ext), c.vk) << SDL_GetScancodeName(c.sc);
  }
}

}  // namespace
