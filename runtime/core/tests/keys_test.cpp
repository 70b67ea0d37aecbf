/*
** Key codes and the key queues: encoding of key strings, decoding, queue
** capacities, INKEY$, GETCHAR, UNGETCHAR, the abort key, and the events
** that the key queue carries (program end, menu event, pseudo keys).
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "core/events.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/window.h"
#include "platform/kernel.h"
#include "zolm.h"

namespace {

// Runs during static initialization, before any test, so the display setting is in place before a
// window could be opened. The comma expression merely gives the constant a value.
const int kHeadless = (win::set_env("ZOLM_DISPLAY", "headless"), 0);

// Both key queues are global to the process, so they are emptied before and after each test.
class KeyQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)kHeadless;
    zolm::clear_queues();
    zolm::set_mask_input(0);
    home_esc = 1071;
    f10_fl = 1;
    hilf_frei = 0;
  }
  void TearDown() override { zolm::clear_queues(); }

  /* Every key code that the queues give until they are empty. */
  static std::vector<int> drain() {
    // Asks for emptiness before each key, so __next_key is not called on empty queues. A key that
    // is swallowed on the way would appear in the list as 0.
    std::vector<int> codes;
    while (!zolm::queues_empty()) codes.push_back(__next_key());
    return codes;
  }

  static std::string text(STRING s) { return std::string(s->p, static_cast<size_t>(s->len)); }
};

TEST_F(KeyQueue, KeyStringsDecodeToKeyCodes) {
  struct Case {
    const char* bytes; /* as UNGETCHAR hands them over: up to the zero */
    // Sums of the bytes after the 255: 75 gives 1000 + 75 = 1075, and menu bytes 2, 250, 50 give
    // 2000 + 250 + 50 = 2300. A control gives 6000 + 512 * level + number, so level 2 and number
    // 300 make 7324.
    std::vector<int> codes;
  } cases[] = {
      {"\xff\x4b", {1075}},           /* CURSL$ */
      {"\xff", {255}},                /* the single character 255 */
      {"\xff\xff", {-1}},             /* click */
      {"\xff\xfe", {-2}},             /* double click */
      {"\xff\xfd", {-3}},             /* right button pressed */
      {"\xff\xfc", {-4}},             /* right button released */
      {"ab", {97, 98}},
      {"\x1b\x1b", {27, 27}},         /* ESC$ + ESC$ */
      {"\xff\x48" "a", {1072, 97}},
      {"\xff\x02\xfa\x32", {2300}},   /* menu command 2300 */
      {"\xff\x02\x64", {2100}},       /* 255, 2, 100, 0 ends at its zero */
      {"\xff\x03\x02\xfa\x32", {7324}}, /* control 300 of level 2 */
      {"\xff\x05\x03", {5003}},       /* pseudo key */
      {"\xff\x9f", {1059}},           /* F1 as the button bar queues it */
      {"\xff\xf5\xff\xf2", {1245, 1242}}, /* Shift+Right, Shift+Left */
      {"\xf5\xfa\xf6", {245, 250, 246}}, /* the characters of their codes: typed "§", "·", "÷" */
      {"x\xff", {120, 255}},          /* a 255 that ends a string is a character */
      {"\xff\xff\xff\xff", {-1, -1}}, /* escape pairs are taken pair by pair */
  };
  for (const Case& c : cases) {
    __puff3(0, c.bytes);
    EXPECT_EQ(drain(), c.codes) << "key string of " << std::strlen(c.bytes) << " bytes";
  }
}

TEST_F(KeyQueue, RunTimeKeysWithZeroBytesKeepTheirLength) {
  zolm::tast_control(0, 5);
  // 511 is the last number of level 1: 6000 + 512 + 511 = 7023, and level 2 starts at 7024.
  zolm::tast_control(1, 511);
  zolm::tast_control(2, 300);
  zolm::tast_menu(2000);
  zolm::tast_menu(2251);
  zolm::tast_menu(2500);
  EXPECT_EQ(drain(), (std::vector<int>{6005, 7023, 7324, 2000, 2251, 2500}));
  zolm::tast_menu(2251);
  // In the queue the sequence starts with 0 where a key string has 255. 251 is split into 250 and
  // 1.
  EXPECT_EQ(zolm::tast_queue(), (std::vector<int>{0, 2, 250, 1}));
  zolm::clear_queues();
  const char control_level0[5] = {'\xff', 3, 0, 5, 0};
  // The length is passed because the level is a zero byte; a call that stops at the first zero
  // would see only two bytes.
  __tast_ein_n(control_level0, 5);
  EXPECT_EQ(drain(), std::vector<int>{6005});
}

TEST_F(KeyQueue, FullWindowQueueDropsKeysButNeverPseudoKeys) {
  std::vector<int>& q = zolm::tast_queue();
  // The limit is 1023 entries: three more would make 1024 and are dropped whole, two more just
  // fit.
  q.assign(1021, 'a');
  __tast_ein("xyz");
  EXPECT_EQ(q.size(), 1021u);
  __tast_ein("xy");
  EXPECT_EQ(q.size(), 1023u);
  zolm::tast_pseudo(3);
  zolm::tast_pseudo(9);
  zolm::tast_pseudo(10);
  // Each pseudo key takes three entries, 1023 + 9 = 1032, and is queued past the limit so that no
  // event is lost.
  ASSERT_EQ(q.size(), 1032u);
  q.erase(q.begin(), q.begin() + 1023);
  EXPECT_EQ(drain(), (std::vector<int>{5003, 5009, 5010}));
}

TEST_F(KeyQueue, FullTypeaheadQueueCutsTheString) {
  std::vector<int>& q = zolm::typeahead_queue();
  // One entry below the limit of 4196. Unlike the window queue, this one keeps the part of the
  // string that fits, here the x.
  q.assign(4195, 'a');
  __puff_ein("xyz");
  ASSERT_EQ(q.size(), 4196u);
  EXPECT_EQ(q.back(), 'x');
  __puff_ein("q");
  EXPECT_EQ(q.size(), 4196u);
}

TEST_F(KeyQueue, TypeaheadComesFirstAndUngetcharFlagEmptiesBothQueues) {
  __tast_ein("w");
  __puff3(0, "t");
  // The t was queued later but comes first, because typeahead is read before the window queue.
  EXPECT_EQ(__next_key(), 't');
  EXPECT_EQ(__next_key(), 'w');
  __tast_ein("w");
  __puff3(0, "t");
  __puff3(1, "\xff\x50");
  EXPECT_EQ(drain(), std::vector<int>{1080});
}

TEST_F(KeyQueue, PseudoKey5004IsTakenOnTheWayFromTheWindowQueue) {
  zolm::tast_pseudo(4);
  // From the window queue 5004 is consumed and gives 0; the same key from typeahead comes through
  // unchanged.
  EXPECT_EQ(__next_key(), 0);
  __puff3(0, "\xff\x05\x04");
  EXPECT_EQ(__next_key(), 5004);
}

TEST_F(KeyQueue, RemovingMouseAndControlSequences) {
  __tast_ein("a");
  zolm::tast_control(2, 300);
  zolm::tast_pseudo(9);
  zolm::tast_control(0, 5);
  zolm::tast_menu(2003); /* 0, 2, 3, 0: not a control event */
  __tast_ein("b");
  // The removal has to step over whole sequences: the 3 inside 0, 2, 3, 0 must not pass for the
  // mark of a control event, and the zeros inside control 6005 must not end it early.
  __tast_maus_weg();
  EXPECT_EQ(drain(), (std::vector<int>{'a', 5009, 2003, 'b'}));
}

TEST_F(KeyQueue, Hole5004KeepsOnlyTheEndOfInput) {
  __tast_ein("x");
  zolm::tast_pseudo(4);
  __tast_ein("y");
  __hole_5004();
  // The sequence of pseudo key 5010. A waiting 5004 wipes out ordinary keys before and after it;
  // without one the queue stays as it was.
  EXPECT_EQ(zolm::tast_queue(), (std::vector<int>{0, 5, 10}));
  zolm::clear_queues();
  __tast_ein("xy");
  __hole_5004();
  EXPECT_EQ(drain(), (std::vector<int>{'x', 'y'}));
}

TEST_F(KeyQueue, InkeyGivesTheKeyAsString) {
  EXPECT_EQ(text(__ink()), "");
  __puff3(0, "\xff\x4b");
  EXPECT_EQ(text(__ink()), "\xff\x4b");
  __puff3(0, "\xff\xff");
  EXPECT_EQ(text(__ink()), "\xff\xff");
  __puff3(0, "\xff\xfe");
  // A double click comes back as the single byte 254, while the click above keeps its leading 255.
  EXPECT_EQ(text(__ink()), "\xfe");
  zolm::tast_pseudo(3);
  __tast_ein("q");
  // The pseudo key is passed over and the real key behind it is returned.
  EXPECT_EQ(text(__ink()), "q");
}

TEST_F(KeyQueue, GetcharGivesTheKeyAsString) {
  __puff3(0, "\xff\xfd");
  EXPECT_EQ(text(__cget()), "\xff\xfd");
  __puff3(0, "\xff\xff");
  EXPECT_EQ(text(__cget()), "\xff\xff");
  zolm::tast_pseudo(9);
  __puff3(0, "Z");
  EXPECT_EQ(text(__cget()), "Z");
  __puff3(0, "\xff\x3b");
  EXPECT_EQ(text(__cget()), "\xff\x3b");
}

TEST_F(KeyQueue, KeyWaitWithoutWindowsAnswersMinusOne) {
  // With a main window the call could wait for input that nobody gives.
  if (zolm::haupt_hwnd) GTEST_SKIP() << "the window tests of this process opened the main window";
  /* No main window: no key can ever arrive. */
  EXPECT_EQ(__wait_key(), -1);
  __tast_ein("k");
  EXPECT_EQ(__wait_key(), 'k');
}

TEST_F(KeyQueue, TheErrorsKeyWaitKeepsTheTimeout) {
  if (zolm::haupt_hwnd) GTEST_SKIP() << "the window tests of this process opened the main window";
  /* The wait of an error for RETURN (message_screen): TIMEOUT is off while
  ** it waits and the program's setting is back afterwards. */
  zo_timeo = 7;
  // Queued beforehand, so the wait ends at once.
  __tast_ein("\r");
  EXPECT_EQ(zolm::fehler_taste(), 13);
  EXPECT_EQ(zo_timeo, 7);
  zo_timeo = 0;
}

TEST_F(KeyQueue, AbortKeyIsTakenOutOfTheQueue) {
  home_esc = 27;
  __tast_ein("a");
  EXPECT_EQ(__abbruch_taste(), 0);
  // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
  // the escape.
  __tast_ein("\x1b" "b");
  EXPECT_EQ(__abbruch_taste(), 1);
  // Only the abort key is taken out; the keys before and after it keep their order.
  EXPECT_EQ(drain(), (std::vector<int>{'a', 'b'}));
  home_esc = 1071;
  // 0x47 is 71, so this is key 1071, this time found in the typeahead queue.
  __puff3(0, "\xff\x47");
  EXPECT_EQ(__abbruch_taste(), 1);
  EXPECT_TRUE(zolm::queues_empty());
}

TEST_F(KeyQueue, KeyStringVariablesHaveTheirDefaultBytes) {
  struct Case {
    STRING s;
    const char* bytes;
  } cases[] = {{e_f[1], "\xff\x3b"},   {e_f[10], "\xff\x44"},  {e_f[11], "\xff\x85"},
               {e_f[13], "\xff\x54"},  {e_f[22], "\xff\x5d"},  {e_f[24], "\xff\x88"},
               {e_f[25], "\xff\xc7"},  {e_curl, "\xff\x4b"},   {e_home, "\xff\x47"},
               {e_tabr, "\t"},         {e_tabl, "\xff\x0f"},   {e_ret, "\r"},
               {e_sh_pgup, "\xff\xf3"}, {e_sh_pgdn, "\xff\xf4"}, {e_sh_curu, "\xff\xfb"},
               {e_mouse, "\xff\xff"},  {e_rmouse2, "\xff\xfc"}};
  for (const Case& c : cases) EXPECT_EQ(text(c.s), c.bytes);
}

TEST_F(KeyQueue, SleepWaitsInTenMillisecondSteps) {
  /* Less than a step does not wait: the shortest of a few tries, since a
  ** busy machine may take the processor away between two looks at the
  ** clock. */
  auto shortest = std::chrono::steady_clock::duration::max();
  for (int i = 0; i < 20 && shortest >= std::chrono::milliseconds(10); ++i) {
    auto t0 = std::chrono::steady_clock::now();
    __sleep(5);
    shortest = std::min(shortest, std::chrono::steady_clock::now() - t0);
  }
  auto t1 = std::chrono::steady_clock::now();
  // 25 ms hold two full steps of 10 ms, so only 20 ms are required below.
  __sleep(25);
  auto t2 = std::chrono::steady_clock::now();
  EXPECT_LT(shortest, std::chrono::milliseconds(10));
  EXPECT_GE(t2 - t1, std::chrono::milliseconds(20));
}

/* ---------------------------------------------------------------- events */

int g_calls = 0;
bool g_unbound_while_running = false;
// Selects how exit_macro refuses: 1 sets the event result to 0, 2 raises the event flag, 0 lets
// the program end.
int g_refuse = 0;

int exit_macro(int n) {
  ++g_calls;
  // Looks at the binding from inside the call: __endmac removes it while the macro runs, so an end
  // requested there would not start the macro again.
  g_unbound_while_running = gfunkma[180] == nullptr && gfunknr[180] == 0;
  if (g_refuse == 1) zo_event_result = 0.0;
  if (g_refuse == 2) zo_event_flag = 1;
  return 1;
}

int counting_macro(int n) {
  ++g_calls;
  return 1;
}

// The argument is the number bound in gfunknr, so binding 2 instead of 1 makes the same handler
// cancel.
int menu_macro(int n) {
  ++g_calls;
  if (n == 2) zo_event_result = 0.0;
  return 1;
}

class Events : public KeyQueue {
 protected:
  void SetUp() override {
    // The base version must still run, since it empties the queues that these tests count on.
    KeyQueue::SetUp();
    g_calls = 0;
    g_refuse = 0;
    for (int n : {135, 180, 182, 198, 199, 221, 484, 493}) {
      gfunkma[n] = nullptr;
      gfunknr[n] = 0;
    }
  }
};

TEST_F(Events, ExitMacroThatRefusesKeepsTheProgramAndQueues5003) {
  gfunkma[180] = exit_macro;
  gfunknr[180] = 7;
  for (int refuse : {1, 2}) {
    g_refuse = refuse;
    EXPECT_EQ(__endmac(11), -1);
    EXPECT_TRUE(g_unbound_while_running);
    EXPECT_EQ(gfunkma[180], exit_macro);
    EXPECT_EQ(gfunknr[180], 7);
    EXPECT_EQ(drain(), std::vector<int>{5003});
    EXPECT_EQ(zo_event_flag, 0);
  }
  g_refuse = 0;
  // Succeeds although the first round set the event result to 0: a refusal does not outlast its
  // own call.
  EXPECT_EQ(__endmac(11), 1);
  EXPECT_TRUE(zolm::queues_empty());
  EXPECT_EQ(g_calls, 3);
}

TEST_F(Events, EndWithoutExitMacroIsNeverRefused) {
  // Both signs of refusal are left standing on purpose; without a bound macro they must not count.
  zo_event_result = 0.0;
  zo_event_flag = 1;
  EXPECT_EQ(__endmac(11), 1);
  EXPECT_TRUE(zolm::queues_empty());
  zo_event_flag = 0;
}

TEST_F(Events, EventDuringMaskInputQueuesRedisplayExceptTimersAndMouseMove) {
  gfunkma[182] = counting_macro;
  gfunknr[182] = 1;
  zolm::set_mask_input(1);
  __ereignis(182);
  EXPECT_EQ(zolm::mask_input(), 1);
  for (int n : {198, 199, 484, 487}) __ereignis(n);
  __ereignis(221); /* not bound: still a redisplay */
  // One 5002 for event 182 and one for the unbound 221; the four numbers in the loop add none.
  EXPECT_EQ(drain(), (std::vector<int>{5002, 5002}));
  EXPECT_EQ(g_calls, 1);
  zolm::set_mask_input(0);
  __ereignis(182);
  EXPECT_TRUE(zolm::queues_empty());
}

TEST_F(Events, MenuEventCancelsTheCommand) {
  /* Without a MENUE handler nothing cancels, whatever result an earlier
  ** event left. */
  zo_event_result = 0.0;
  EXPECT_EQ(__menue_ereignis(), 1);
  EXPECT_TRUE(zolm::queues_empty());
  gfunkma[135] = menu_macro;
  gfunknr[135] = 1;
  EXPECT_EQ(__menue_ereignis(), 1);
  gfunknr[135] = 2;
  // 998 replaces the command, and the queued 5003 goes with it.
  EXPECT_EQ(__menue_ereignis(), 998);
  EXPECT_EQ(drain(), std::vector<int>{5003});
  EXPECT_FALSE(zolm::menu_event_active());
}

TEST_F(Events, UserTimerBindings) {
  EXPECT_EQ(__user_timer(100), 0);
  gfunkma[198] = counting_macro;
  gfunknr[198] = 1;
  int saved = zo_timer_timeout;
  zo_timer_timeout = 0;
  // With the timeout at 0, the call reports 1 and also removes the binding of 198.
  EXPECT_EQ(__user_timer(198), 1);
  EXPECT_EQ(gfunkma[198], nullptr);
  EXPECT_EQ(gfunknr[198], 0);
  EXPECT_EQ(__user_timer(484), 1);
  zo_timer_timeout = saved;
}

TEST_F(Events, PointerNamesAreCutAndLookedUp) {
  STRING cross = __konst("IDC_CROSS   ");
  __gr_neucursor(2, cross);
  EXPECT_EQ(__cursor_laden(2), 2);
  // 9 + 61 = 70 characters. Unlike the trailing blanks above, the extra letters stay part of the
  // name, so the lookup finds nothing and gives 0.
  std::string long_name = "IDC_CROSS" + std::string(61, 'x');
  __gr_neucursor(2, __konst(long_name.c_str()));
  EXPECT_EQ(__cursor_laden(2), 0);
  __gr_neucursor(2, __konst(""));
  EXPECT_EQ(__cursor_laden(2), 1);
  hilf_frei = 0;
}

}  // namespace
