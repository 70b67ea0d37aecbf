/*
** The built-in functions on windows by handle (on the headless display)
** and those that read the generated program's tables: help texts, the
** mask number list and the field-name table.
*/
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "testsupport/start.h"
#include "zolm.h"

using namespace win;

namespace {

// Set during static initialisation, before the suite starts the program on the headless display.
const int kSetup = (set_env("ZOLM_DISPLAY", "headless"), set_env("ZOLM_SCREEN", "1024x768"), 0);

// The built-in functions take and return window handles as plain numbers; a null handle becomes 0.
long handle(HWND w) { return static_cast<long>(reinterpret_cast<uintptr_t>(w)); }
std::string s(STRING v) { return zolm::text_of(v); }
// Joins handles as the built-in functions return them: separated by semicolons, none at the end,
// in the order given.
std::string list(std::initializer_list<HWND> ws) {
  std::string t;
  for (HWND w : ws) t += (t.empty() ? "" : ";") + std::to_string(handle(w));
  return t;
}

class Fensterabfragen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)kSetup;
    zolm_test::programm_einmal_starten("/opt/zolm/zolmtest");
    // A class of its own with the default window procedure, so no window of the program can match
    // it in the searches.
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ZolmAbfrage";
    RegisterClassA(&wc);
  }
  void SetUp() override {
    // The caption is in the Windows code page, and the literal is split so that the e is not read
    // as another hex digit. None of these windows is visible; the queries find them all the same.
    top_ = CreateWindowA("ZolmAbfrage", "Gr\xf6\xdf" "e", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                         nullptr, nullptr);
    child1_ = CreateWindowA("ZolmAbfrage", "a", WS_CHILD, 0, 0, 50, 20, top_, nullptr, nullptr, nullptr);
    child2_ = CreateWindowA("ZolmAbfrage", "b", WS_CHILD, 0, 30, 50, 20, top_, nullptr, nullptr, nullptr);
    grandchild_ = CreateWindowA("ZolmAbfrage", "c", WS_CHILD, 0, 0, 10, 10, child1_, nullptr, nullptr, nullptr);
    // For a popup window the parent argument names the owner, so this window is owned by top_ but
    // is not its child.
    owned_ = CreateWindowA("ZolmAbfrage", "Besitz", WS_POPUP, 0, 0, 50, 20, top_, nullptr, nullptr, nullptr);
    ASSERT_TRUE(top_ && child1_ && child2_ && grandchild_ && owned_);
  }
  void TearDown() override {
    // Destroyed first, because destroying top_ takes its owned windows along and would leave this
    // handle stale. The children go with top_.
    DestroyWindow(owned_);
    DestroyWindow(top_);
  }
  HWND top_, child1_, child2_, grandchild_, owned_;
};

TEST_F(Fensterabfragen, FindAndNameWindowsByHandle) {
  /* the caption in the program's code page (850), converted for the search */
  struct {
    // An empty class name matches any class; nullptr in want stands for the 0 of a search without
    // a result.
    const char *cls, *caption;
    HWND want;
  } const faelle[] = {{"ZolmAbfrage", "Gr\x94\xe1" "e", top_},
                      {"", "Gr\x94\xe1" "e", top_},
                      {"ZolmAbfrage", "Besitz", owned_},
                      {"ZolmAbfrage", "Groesse", nullptr},
                      {"Gibtsnicht", "", nullptr}};
  for (const auto& f : faelle)
    EXPECT_EQ(__gr_findwindow(__konst(f.cls), __konst(f.caption)), handle(f.want)) << f.caption;
  EXPECT_EQ(s(__gr_get_class_name(handle(child2_))), "ZolmAbfrage");
  EXPECT_EQ(s(__gr_get_class_name(0)), "");
  EXPECT_EQ(s(__gr_get_class_name(999999)), "");
}

TEST_F(Fensterabfragen, HandleListsOfChildrenAndOwnedWindows) {
  EXPECT_EQ(s(__gr_get_childwindow_handles(handle(top_), 0)), list({child2_, child1_}));  // top of the z-order first
  // With 1 the list goes down through all generations, so it includes the grandchild. The order is
  // left open: each handle is searched for between semicolons, so that 12 is not found inside 123.
  const std::string alle = s(__gr_get_childwindow_handles(handle(top_), 1));
  for (HWND w : {child1_, child2_, grandchild_})
    EXPECT_NE((";" + alle + ";").find(";" + std::to_string(handle(w)) + ";"), std::string::npos) << alle;
  EXPECT_EQ(s(__gr_get_childwindow_handles(handle(grandchild_), 0)), "");
  // Lists the windows owned by the given one, without its children; for 0 it lists the top-level
  // windows.
  EXPECT_EQ(s(__gr_get_window_handles(handle(top_))), list({owned_}));
  const std::string oben = ";" + s(__gr_get_window_handles(0)) + ";";
  EXPECT_NE(oben.find(";" + std::to_string(handle(top_)) + ";"), std::string::npos);
  EXPECT_EQ(oben.find(";" + std::to_string(handle(child1_)) + ";"), std::string::npos);
  EXPECT_EQ(s(__gr_get_window_handles(424242)), "");
}

TEST_F(Fensterabfragen, SendToWindowPassesTheText) {
  // The text is converted on the way: 0x81 is the ü of code page 850 and arrives as 0xFC, and
  // __gr_get_window_text turns it back.
  EXPECT_EQ(__gr_send_to_window(handle(child2_), WM_SETTEXT, __konst("M\x81ller")), 1);
  char t[32] = {};
  GetWindowTextA(child2_, t, sizeof t);
  EXPECT_STREQ(t, "M\xfcller");
  EXPECT_EQ(s(__gr_get_window_text(handle(child2_))), "M\x81ller");
  EXPECT_EQ(__gr_send_to_window(0, WM_SETTEXT, __konst("x")), -1);
}

// Plays the generated program's help function, with a text only for mask 2, field 3. The static
// buffer is overwritten by the next call, so a result has to be used before that.
char* hilfe(int maske, int feld, int flag) {
  static char text[64];
  std::snprintf(text, sizeof text, "%s", maske == 2 && feld == 3 ? "Kundennummer eingeben" : "");
  return flag == 1 && !text[0] ? const_cast<char*>("Kein Help-Text") : text;
}

TEST(Programmtabellen, HelpMaskNumbersAndFieldNames) {
  struct {
    // a and b replace mask and field where they are not 0: {1, 1, 2, 3} looks up mask 2, field 3,
    // and {2, 1, 0, 3} keeps mask 2 and takes field 3.
    int mnr, fenr, a, b;
    const char* want;
  } const hilfen[] = {{2, 3, 0, 0, "Kundennummer eingeben"}, {1, 1, 2, 3, "Kundennummer eingeben"},
                      {2, 1, 0, 0, ""}, {2, 1, 0, 3, "Kundennummer eingeben"}};
  for (const auto& h : hilfen) EXPECT_EQ(s(__get_helptext(hilfe, h.mnr, h.fenr, h.a, h.b)), h.want);

  // The first element is the number of entries, so index 0 gives 3 and the mask numbers follow
  // from index 1. An index outside 0 to 3 gives -1.
  int source_mnr[] = {3, 10, 20, 35};
  struct {
    int n, want;
  } const masken[] = {{0, 3}, {1, 10}, {3, 35}, {4, -1}, {-1, -1}};
  for (const auto& m : masken) EXPECT_EQ(__get_source_mnr(source_mnr, m.n), m.want) << m.n;

  // Each entry is mask, field and name separated by commas, and an empty string ends the table.
  // Both numbers have to match: mask 1, field 10 does not find "10,1,...".
  char* varnames[] = {const_cast<char*>("10,1,KUNDEN.NAME"), const_cast<char*>("10,2,BETRAG"),
                      const_cast<char*>("20,1,X$"), const_cast<char*>("")};
  struct {
    int mask, field;
    const char* want;
  } const namen[] = {{10, 1, "KUNDEN.NAME"}, {10, 2, "BETRAG"}, {20, 1, "X$"}, {20, 2, ""}, {1, 10, ""}};
  for (const auto& n : namen) EXPECT_EQ(s(__get_varname(varnames, n.mask, n.field)), n.want);
}

}  // namespace
