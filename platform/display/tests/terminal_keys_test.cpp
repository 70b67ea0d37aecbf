/*
** The terminal display's input as it reads it: bytes of an xterm through
** the decoder of the terminal back end (mouse reports taken apart by the
** back end itself, keys by ncurses) to the window system's input calls.
** Reports of both forms become clicks and wheel turns at the point of
** their cell; reports that no terminal sends are dropped whole and the
** input around them is kept in its order.
*/
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/display/display_internal.h"
#include "platform/display.h"

using namespace win;
using namespace win::display;

namespace {

std::string g_seen;
int g_write = -1;

void seen(const std::string& e) { g_seen += (g_seen.empty() ? "" : " ") + e; }

/* Cells of 8 x 16 pixels on a screen of 80 x 25: the point is the cell's
** middle. */
bool point_of(int row, int col, POINT* out) {
  if (row < 0 || col < 0 || row >= 25 || col >= 80) return false;
  out->x = col * 8 + 4;
  out->y = row * 16 + 8;
  return true;
}

class TerminalKeys : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    fcntl(p[0], F_SETFL, fcntl(p[0], F_GETFL) | O_NONBLOCK);
    g_write = p[1];
    FILE* in = fdopen(p[0], "r");
    FILE* out = std::fopen("/dev/null", "w");
    ASSERT_TRUE(in && out);
    ASSERT_TRUE(terminal_decoder_start("xterm-256color", in, out) || terminal_decoder_start("xterm", in, out));
    window_system.key = [](unsigned vk, unsigned, bool, bool down, bool) {
      if (down && vk == 0x70) seen("F1");
    };
    window_system.text = [](char32_t ch) { seen(std::string("t") + static_cast<char>(ch)); };
    window_system.mouse_move = [](int x, int y) { seen("m" + std::to_string(x) + "," + std::to_string(y)); };
    window_system.mouse_button = [](int b, bool down, int, int) { seen((down ? "d" : "u") + std::to_string(b)); };
    window_system.mouse_wheel = [](int delta, int, int) { seen("w" + std::to_string(delta)); };
    text_source.point_of = point_of;
  }

  /* What the window system gets of the terminal's bytes. */
  static std::string take(const std::string& bytes) {
    g_seen.clear();
    EXPECT_EQ(write(g_write, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    terminal_decoder_take();
    return g_seen;
  }
};

/* An old-form report: the code, the column and the row (1-based), each plus
** 32 in a byte. */
std::string x10(int code, int col, int row) {
  return std::string("\033[M") + static_cast<char>(32 + code) + static_cast<char>(32 + col) +
         static_cast<char>(32 + row);
}

TEST_F(TerminalKeys, MouseReportsOfBothFormsBecomeClicksAndWheelTurns) {
  const struct {
    const char* what;
    std::string bytes, events;
  } cases[] = {
      {"SGR left click", "\033[<0;5;3M\033[<0;5;3m", "m36,40 d1 m36,40 u1"},
      {"SGR right click", "\033[<2;80;25M\033[<2;80;25m", "m636,392 d2 m636,392 u2"},
      {"SGR middle click, with Ctrl", "\033[<17;1;1M\033[<17;1;1m", "m4,8 d3 m4,8 u3"},
      {"SGR wheel up and down", "\033[<64;2;2M\033[<65;2;2M", "m12,24 w120 m12,24 w-120"},
      {"SGR release of a button not down", "\033[<0;2;2m", "m12,24"},
      {"SGR report outside the screen", "\033[<0;81;1M", ""},
      {"X10 left click", x10(0, 5, 3) + x10(3, 5, 3), "m36,40 d1 m36,40 u1"},
      {"typing around a report", "x\033[<0;5;3My\033[<0;5;3mz", "tx m36,40 d1 ty m36,40 u1 tz"},
  };
  for (const auto& c : cases) EXPECT_EQ(take(c.bytes), c.events) << c.what;
}

/* A paste longer than ncurses takes at a time is taken whole and in its
** order, a key's sequence that spans two parts as that key. */
TEST_F(TerminalKeys, APasteIsTakenWhole) {
  std::string bytes = std::string(4094, 'a') + "\033OP" + std::string(20000, 'b') + "\033[<0;5;3Mc";
  std::string events;
  for (int i = 0; i < 4094; ++i) events += "ta ";
  events += "F1";
  for (int i = 0; i < 20000; ++i) events += " tb";
  events += " m36,40 d1 tc";
  EXPECT_EQ(take(bytes), events);
  EXPECT_EQ(take("\033[<0;5;3m"), "m36,40 u1");
}

TEST_F(TerminalKeys, ReportsNoTerminalSendsAreDroppedWhole) {
  const struct {
    const char* what;
    std::string bytes, events;
  } cases[] = {
      {"33 parameters (36 bytes), ended by a key", "\033[<" + std::string(32, ';') + "1a", "ta"},
      {"33 parameters with a final byte", "\033[<" + std::string(32, ';') + "1Mb", "tb"},
      {"33 parameters at the end of the input", "\033[<" + std::string(32, ';') + "1", ""},
      {"a number of seven digits", "\033[<0;1234567;3Mc", "tc"},
      {"two numbers", "\033[<0;5Md", "td"},
      {"an empty number", "\033[<0;;3Me", "te"},
      {"a column 0", "\033[<0;0;3Mf", "tf"},
      {"cut off by a key's sequence", "\033[<0;5;\033OP", "F1"},
      {"cut off by another report", "\033[<0;5;\033[<0;5;3M\033[<0;5;3m", "m36,40 d1 m36,40 u1"},
      {"an old-form report cut off", "\033[M ", ""},
      {"an old-form report naming no cell", std::string("\033[M \x01\x01g"), "tg"},
      {"the finding of the fuzz target",
       "\033[\033[<500M;;1M#\033[<50" + std::string(44, ';') + "0M;;1\033", "t; t; t1 tM t# t; t; t1"},
  };
  for (const auto& c : cases) EXPECT_EQ(take(c.bytes), c.events) << c.what;
}

}  // namespace
