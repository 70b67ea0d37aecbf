/*
** Fuzz target: the terminal's key and mouse input as the terminal display
** decodes it (ncurses with an xterm description, then the display's own
** mapping to key presses, text and mouse events). The input is what the
** terminal sends, taken whole. Whatever the bytes, every key that goes
** down comes up again, no key is pressed with a modifier left down, and
** mouse events land on the cells the window system answers for.
*/
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/display/display_internal.h"

namespace {

using namespace win::display;

int g_schreiben = -1;
std::map<unsigned, int> g_unten; /* virtual key: downs minus ups */
constexpr int kZeilen = 25, kSpalten = 80, kZelleB = 8, kZelleH = 16;

void taste(unsigned vk, unsigned, bool, bool down, bool) {
  g_unten[vk] += down ? 1 : -1;
  if (g_unten[vk] < 0 || g_unten[vk] > 1) std::abort();
}
void text(char32_t ch) {
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) std::abort();
}
void maus(int x, int y) {
  if (x < 0 || y < 0 || x >= kSpalten * kZelleB || y >= kZeilen * kZelleH) std::abort();
}
void knopf(int button, bool, int x, int y) {
  if (button < 1 || button > 3) std::abort();
  maus(x, y);
}
void rad(int delta, int x, int y) {
  if (delta != 120 && delta != -120) std::abort();
  maus(x, y);
}
bool punkt(int row, int col, win::POINT* out) {
  if (row < 0 || col < 0 || row >= kZeilen || col >= kSpalten) return false;
  out->x = col * kZelleB + kZelleB / 2;
  out->y = row * kZelleH + kZelleH / 2;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  int p[2];
  if (pipe(p) != 0) std::abort();
  fcntl(p[0], F_SETFL, fcntl(p[0], F_GETFL) | O_NONBLOCK);
  fcntl(p[1], F_SETFL, fcntl(p[1], F_GETFL) | O_NONBLOCK);
  g_schreiben = p[1];
  FILE* ein = fdopen(p[0], "r");
  FILE* aus = std::fopen("/dev/null", "w");
  if (!ein || !aus) std::abort();
  if (!terminal_decoder_start("xterm-256color", ein, aus) && !terminal_decoder_start("xterm", ein, aus)) std::abort();
  window_system.key = taste;
  window_system.text = text;
  window_system.mouse_move = maus;
  window_system.mouse_button = knopf;
  window_system.mouse_wheel = rad;
  text_source.point_of = punkt;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  size_t geschrieben = 0;
  while (geschrieben < size) {
    const ssize_t n = write(g_schreiben, data + geschrieben, size - geschrieben);
    if (n <= 0) break;
    geschrieben += static_cast<size_t>(n);
  }
  terminal_decoder_take();
  for (const auto& [vk, unten] : g_unten)
    if (unten != 0) std::abort();
  g_unten.clear();
  return 0;
}
