/*
** The tool palette and a workbench: this test is the workbench (a window of
** the class "zolm_zolmgen" announced in a channel folder of the test's
** own) and starts designtools headless under a script that keeps in step
** with the workbench's commands (wait message). The palette reports its id
** and tool 1, follows "Typ", reports a clicked tool and the control under
** the mouse, ignores a command in the workbench's name from a process
** that did not start it, obeys "minimize" and "restore", and ends on
** "Beenden" without a goodbye; closed otherwise it says "Beendet".
*/
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/user.h"
#include "programs/testsupport/peers.h"

using namespace win;
using namespace zolm_peers;

namespace {

struct Message {
  std::string sender, text;
  int value, pid;
};
std::vector<Message> g_got;

std::string field(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

LRESULT workbench_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COPYDATA) {
    auto* cd = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    if (cd->dwData == 1 && cd->cbData == 1048) {
      const char* b = static_cast<const char*>(cd->lpData);
      int32_t v;
      std::memcpy(&v, b + 1044, 4);
      g_got.push_back({field(b, 9), field(b + 18, 1024), v, CopyDataSenderProcess()});
    }
    return 1;
  }
  return DefWindowProcA(h, m, wp, lp);
}

class DesignTools : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("ZOLM_DISPLAY", "headless", 1);
    unsetenv("ZOLM_SCRIPT");
    WNDCLASSA wc{};
    wc.lpfnWndProc = workbench_proc;
    wc.lpszClassName = "zolm_zolmgen";
    RegisterClassA(&wc);
  }
  void SetUp() override {
    dir_ = new_folder("designtools");
    setenv("XDG_RUNTIME_DIR", (dir_ + "/xdg").c_str(), 1);
    g_got.clear();
    workbench_ = CreateWindowExA(0, "zolm_zolmgen", "ZOLM-GENERATOR-C Test", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(AnnounceProgramWindow(workbench_));
  }
  void TearDown() override {
    DestroyWindow(workbench_);
    pump();
    std::filesystem::remove_all(dir_);
  }

  static void pump() {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  /* Takes the palette's messages until the condition holds (a generous
  ** deadline, testsupport/deadline.h). */
  static bool pump_until(const std::function<bool()>& holds) {
    const uint64_t end = tick_count_ms() + static_cast<uint64_t>(zolm_test::deadline_ms(90000));
    while (!holds() && tick_count_ms() < end) pump();
    return holds();
  }
  static bool got(const std::string& text, int value) {
    for (const Message& m : g_got)
      if (m.text == text && m.value == value) return true;
    return false;
  }
  bool file(const std::string& name) { return pump_until([&] { return exists(dir_ + "/" + name); }); }

  /* Starts the palette with the script; it announces itself with its id. */
  int start_palette(const std::string& script) {
    std::ofstream(dir_ + "/palette.txt") << script;
    const int pid = start(DESIGNTOOLS, dir_, "palette.txt");
    EXPECT_GT(pid, 0);
    EXPECT_TRUE(pump_until([&] { return got("processid", pid) && got("Button", 1); }));
    return pid;
  }
  /* A command of the workbench to the palette. */
  void command(int pid, const std::string& text, int value = 0) {
    const std::string b = message_block("zolmgen", "designto", text, value);
    COPYDATASTRUCT cd{1, static_cast<DWORD>(b.size()), const_cast<char*>(b.data())};
    EXPECT_EQ(SendCopyData(ProgramWindow{"zolm_designto", pid}, &cd), 1) << text;
  }
  /* The palette's exit code, taking its messages meanwhile. */
  int finish_palette(int pid) {
    int code = -1;
    pump_until([&] { return wait_process(pid, 0, &code) == 1; });
    pump();
    return code;
  }
  std::string dump(const std::string& name) { return read_file(dir_ + "/" + name + ".txt"); }
  static std::string line_of(const std::string& dump, const std::string& what) {
    const size_t p = dump.find(what);
    if (p == std::string::npos) return "<no " + what + ">";
    return dump.substr(p, dump.find('\n', p) - p);
  }
  /* The screen point in the middle of tool n, from a dump of the palette. */
  static std::string middle(const std::string& dump, int n) {
    int x, y, w, h, cw, ch, bx, by, bw, bh;
    const std::string win = line_of(dump, "class \"zolm_designto\"");
    const std::string knopf = line_of(dump, "drawn id " + std::to_string(6000 + n) + " ");
    if (std::sscanf(win.c_str(), "class \"zolm_designto\" x %d y %d w %d h %d client %dx%d", &x, &y, &w, &h, &cw,
                    &ch) != 6 ||
        std::sscanf(knopf.c_str(), "drawn id %*d x %d y %d w %d h %d", &bx, &by, &bw, &bh) != 4)
      return "0 0";
    const int rand = (w - cw) / 2;
    return std::to_string(x + rand + bx + bw / 2) + " " + std::to_string(y + h - ch - rand + by + bh / 2);
  }

  std::string dir_;
  HWND workbench_ = nullptr;
};

TEST_F(DesignTools, FollowsTheWorkbenchThatStartedIt) {
  /* Where the tools are: a first run (its settings file keeps the place). */
  int pid = start_palette("dump ort\nquit\n");
  EXPECT_EQ(finish_palette(pid), 0);
  const std::string ort = dump("ort");
  EXPECT_NE(line_of(ort, "class \"zolm_designto\"").find(" topmost"), std::string::npos) << ort;
  EXPECT_NE(line_of(ort, "drawn id 6001 ").find(" pressed"), std::string::npos) << "the pointer tool: " << ort;

  /* The commands after the first ones, each followed by a dump of the
  ** palette: whether it is minimised and on top, and what else it shows. */
  struct Schritt {
    const char* text;
    int value;
    bool minimized, topmost;
    const char* also; /* a further text of the palette's window line */
  };
  const Schritt schritte[] = {
      {"minimize", 0, true, false, ""},
      {"restore", 0, false, true, ""},
      {"deactivate", 0, false, false, ""},
      {"play_activate", 0, false, false, ""}, /* it was not on top before */
      {"activate", 0, false, true, ""},
      {"play_deactivate", 0, false, false, ""},
      {"play_activate", 0, false, true, ""},
      {"move", 0, false, true, " x 880 y 100 "}, /* 1024 - 1024 * 90 / 640 */
      {"gedrueckt", 10, false, true, ""},
  };
  std::string schritt_script;
  for (size_t i = 0; i < std::size(schritte); ++i)
    schritt_script += "wait message\ndump schritt" + std::to_string(i) + "\n";

  g_got.clear();
  pid = start_palette("wait message\n"      /* processid */
                      "wait message\n"      /* Typ 5 */
                      "snap typ5\n"
                      "dump typ5\n"
                      "click " + middle(ort, 8) + "\n"
                      "move " + middle(ort, 12) + "\n"
                      "dump maus\n"
                      "wait message\n"      /* minimize of another process */
                      "dump fremd\n" +
                      schritt_script +
                      "wait message\n");    /* Beenden */
  ASSERT_GT(pid, 0);
  for (const Message& m : g_got) EXPECT_EQ(m.pid, pid) << m.text;
  command(pid, "processid", static_cast<int>(current_process_id()));
  g_got.clear();
  command(pid, "Typ", 5);
  ASSERT_TRUE(file("maus.txt"));
  const std::string typ5 = dump("typ5");
  EXPECT_NE(line_of(typ5, "drawn id 6005 ").find(" pressed focus"), std::string::npos) << typ5;
  EXPECT_EQ(line_of(typ5, "drawn id 6001 ").find(" pressed"), std::string::npos) << typ5;
  EXPECT_TRUE(pump_until([] { return got("Button", 8) && got("ZOLM-Feld Datum", 99); }));
  EXPECT_FALSE(got("Button", 5)) << "Typ reports nothing";
  EXPECT_TRUE(got("Editfeld", 99)) << "the click passed over tool 8";
  EXPECT_NE(line_of(dump("maus"), "drawn id 6008 ").find(" pressed"), std::string::npos) << dump("maus");
  EXPECT_EQ(line_of(dump("maus"), "drawn id 6005 ").find(" pressed"), std::string::npos) << dump("maus");

  /* The workbench's name from a process that did not start the palette. */
  EXPECT_EQ(send_from_child(socket_of(dir_, "zolm_designto", pid), message_block("zolmgen", "designto", "minimize", 0)),
            1);
  ASSERT_TRUE(file("fremd.txt"));
  const std::string fremd = line_of(dump("fremd"), "class \"zolm_designto\"");
  EXPECT_EQ(fremd.find(" minimized"), std::string::npos) << fremd;
  EXPECT_NE(fremd.find(" topmost"), std::string::npos) << fremd;

  for (size_t i = 0; i < std::size(schritte); ++i) {
    const Schritt& s = schritte[i];
    command(pid, s.text, s.value);
    const std::string name = "schritt" + std::to_string(i);
    ASSERT_TRUE(file(name + ".txt")) << s.text;
    const std::string fenster = line_of(dump(name), "class \"zolm_designto\"");
    EXPECT_EQ(fenster.find(" minimized") != std::string::npos, s.minimized) << s.text << ": " << fenster;
    EXPECT_EQ(fenster.find(" topmost") != std::string::npos, s.topmost) << s.text << ": " << fenster;
    EXPECT_NE(fenster.find(s.also), std::string::npos) << s.text << ": " << fenster;
  }
  /* "gedrueckt" chooses the tool as a click would. */
  EXPECT_TRUE(pump_until([] { return got("Button", 10); }));
  EXPECT_NE(line_of(dump("schritt8"), "drawn id 6010 ").find(" pressed"), std::string::npos) << dump("schritt8");

  g_got.clear();
  command(pid, "Beenden");
  EXPECT_EQ(finish_palette(pid), 0);
  EXPECT_FALSE(got("Beendet", 0)) << "no goodbye after Beenden";
}

/* Closed by the user, the palette says goodbye; Esc changes nothing. */
TEST_F(DesignTools, SaysGoodbyeWhenClosedOtherwise) {
  const int pid = start_palette("wait message\nkey Esc\ndump esc\nquit\n");
  command(pid, "processid", static_cast<int>(current_process_id()));
  EXPECT_EQ(finish_palette(pid), 0);
  EXPECT_TRUE(got("Beendet", 0));
  EXPECT_NE(line_of(dump("esc"), "drawn id 6001 ").find(" pressed"), std::string::npos) << dump("esc");
}

}  // namespace
