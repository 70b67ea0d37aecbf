/*
** Tests of the list view: its items, columns and states through the LVM_
** messages, the four views' placement of the items, the keys and the mouse
** as a user works them (through the display's input calls), the
** notifications its parent gets, and what it looks like.
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/user/user_internal.h"
#include "testsupport/window_pixels.h"

using namespace win;

namespace {

// One notification as the parent received it. What item and sub hold depends on code: for
// LVN_ITEMCHANGED sub is the new state and not a column, for LVN_KEYDOWN item is the virtual key.
// Both stay -1 for codes that parent_proc does not unpack.
struct Note {
  UINT code;
  int item;
  int sub;
};
// Global because the window procedure has no way to the fixture. SetUp and make empty it, so a
// test starts without the notifications of an earlier test or of filling the list.
std::vector<Note> g_notes;

LRESULT parent_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_NOTIFY) {
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lp);
    Note n{hdr->code, -1, -1};
    // The header's code tells which larger structure lp points to. Other notifications may carry
    // nothing beyond NMHDR, so reading an item from them would run past their data; a new code
    // must be added here before a test can check its item.
    if (hdr->code == LVN_ITEMCHANGED || hdr->code == LVN_COLUMNCLICK || hdr->code == NM_CLICK ||
        hdr->code == NM_DBLCLK || hdr->code == NM_RCLICK) {
      const NMLISTVIEW* nm = reinterpret_cast<const NMLISTVIEW*>(lp);
      n.item = nm->iItem;
      n.sub = hdr->code == LVN_ITEMCHANGED ? static_cast<int>(nm->uNewState) : nm->iSubItem;
    } else if (hdr->code == LVN_KEYDOWN) {
      n.item = reinterpret_cast<const NMLVKEYDOWN*>(lp)->wVKey;
    }
    g_notes.push_back(n);
    return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

// A copy in order of arrival: element 0 is the first notification of that kind since the last
// clear, back() the latest.
std::vector<Note> notes_of(UINT code) {
  std::vector<Note> v;
  for (const Note& n : g_notes)
    if (n.code == code) v.push_back(n);
  return v;
}

class ListViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("ZOLM_DISPLAY", "headless", 1);
    unsetenv("ZOLM_SCRIPT");
    register_standard_controls();
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = parent_proc;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = "lvtest_parent";
    RegisterClassA(&wc);
  }
  void SetUp() override {
    g_notes.clear();
    parent = CreateWindowExA(0, "lvtest_parent", "Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                             560, 420, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(parent);
    pump();
  }
  void TearDown() override {
    if (IsWindow(parent)) DestroyWindow(parent);
    pump();
    // Key-up events for Shift and Ctrl, so that a test that ended early leaves neither of them
    // held down for the next one.
    for (unsigned vk : {VK_LSHIFT, VK_LCONTROL}) send_key(vk, false);
    pump();
  }
  // Works off the queue and returns once it is empty; GetMessage would wait there for ever. Input
  // given through the display calls shows its effect after this has run.
  void pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  static void send_key(unsigned vk, bool down) {
    bool ext = false;
    unsigned scan = display::vk_to_scan(vk, &ext);
    display::input_key(vk, scan, ext, down, false);
  }
  void key(unsigned vk) {
    send_key(vk, true);
    send_key(vk, false);
    pump();
  }
  // x and y are client coordinates of h, but the display takes screen coordinates. The pointer is
  // moved first, so that the button event happens where the pointer is.
  void mouse(HWND h, int x, int y, bool down) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    display::input_mouse_move(p.x, p.y);
    display::input_mouse_button(1, down, p.x, p.y);
    pump();
  }
  // Two calls at the same point in quick succession count as a double-click, which the mouse test
  // uses; clicks meant as single ones need different places.
  void click(HWND h, int x, int y) {
    mouse(h, x, y, true);
    mouse(h, x, y, false);
  }

  /* A list view of `rows` items "Zeile n" with the sub-items "Ort n" and
  ** "n" under the columns Name, Ort and Nr. */
  HWND make(DWORD style, int rows, int w = 300, int h = 200) {
    HWND lv = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, w, h, parent,
                              reinterpret_cast<HMENU>(static_cast<uintptr_t>(7)), nullptr, nullptr);
    const char* heads[] = {"Name", "Ort", "Nr"};
    for (int c = 0; c < 3; ++c) {
      // Three columns of 90 pixels: Name from 0 to 90, Ort to 180, Nr to 270. The tests' x values
      // rest on this: 135 is in Ort, 250 in Nr, and 280 is to the right of the columns in a list
      // 300 wide.
      LVCOLUMNA col{LVCF_TEXT | LVCF_WIDTH | LVCF_FMT, c == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT, 90,
                    const_cast<char*>(heads[c]), 0, c};
      SendMessageA(lv, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    }
    for (int i = 0; i < rows; ++i) {
      std::string texts[3] = {"Zeile " + std::to_string(i), "Ort " + std::to_string(i), std::to_string(i)};
      // Inserting sets just the item's own text; the sub-items need an existing item and follow by
      // LVM_SETITEMTEXTA.
      LVITEMA it{LVIF_TEXT, i, 0, 0, 0, texts[0].data(), 0, 0, 0, 0};
      SendMessageA(lv, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it));
      for (int c = 1; c < 3; ++c) {
        LVITEMA sub{LVIF_TEXT, i, c, 0, 0, texts[c].data(), 0, 0, 0, 0};
        SendMessageA(lv, LVM_SETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&sub));
      }
    }
    pump();
    g_notes.clear();
    return lv;
  }
  static int selected(HWND lv) {
    // Starting from -1 makes the search include item 0. The result is the first selected item, or
    // -1 when there is none.
    return static_cast<int>(SendMessageA(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  }
  static std::string text(HWND lv, int i, int sub) {
    // Zeroed, so that a sub-item without text reads as an empty string; longer texts are cut to 63
    // characters.
    char buf[64] = {};
    LVITEMA it{0, 0, sub, 0, 0, buf, sizeof buf, 0, 0, 0};
    SendMessageA(lv, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
    return buf;
  }
  static RECT item_rect(HWND lv, int i) {
    // left carries the wanted kind of rectangle into the message, which then overwrites the whole
    // structure. The result is in client coordinates and so moves when the list scrolls.
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(lv, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  static void select(HWND lv, int i) {
    LVITEMA st{};
    // stateMask names the bits to change and state their new values, so item i gets both the
    // selection and the focus.
    st.state = st.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(lv, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&st));
  }
  static std::string describe(HWND h) {
    std::string out;
    user::describe_window(h, out);
    return out;
  }

  HWND parent = nullptr;
};

TEST_F(ListViewTest, ItemsKeepTheirSubItemsAndSelectionThroughInsertAndDelete) {
  HWND lv = make(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 5);
  EXPECT_EQ(SendMessageA(lv, LVM_GETITEMCOUNT, 0, 0), 5);
  EXPECT_EQ(text(lv, 3, 1), "Ort 3");
  EXPECT_EQ(text(lv, 3, 5), "") << "a sub-item never set is empty";
  select(lv, 3);
  select(lv, 1);
  EXPECT_EQ(SendMessageA(lv, LVM_GETSELECTEDCOUNT, 0, 0), 1) << "a single-selection list keeps one";
  EXPECT_EQ(SendMessageA(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 1);
  std::string neu = "Neu";
  LVITEMA it{LVIF_TEXT, 0, 0, 0, 0, neu.data(), 0, 0, 0, 0};
  // Inserted at 0, the new item pushes the selected "Zeile 1" from index 1 to 2. Deleting index 2
  // then removes that very item, and selection and focus go with it; "Zeile 2" moves up into its
  // place.
  EXPECT_EQ(SendMessageA(lv, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it)), 0);
  EXPECT_EQ(selected(lv), 2) << "the selection stays on its item";
  EXPECT_TRUE(SendMessageA(lv, LVM_DELETEITEM, 2, 0));
  EXPECT_EQ(selected(lv), -1);
  EXPECT_EQ(SendMessageA(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), -1);
  EXPECT_FALSE(SendMessageA(lv, LVM_DELETEITEM, 9, 0));
  EXPECT_EQ(text(lv, 2, 0), "Zeile 2");
  /* Program changes are reported as the original reports them: 3 selected,
  ** then 3 cleared and 1 selected (focus moves with it), ... */
  ASSERT_FALSE(notes_of(LVN_ITEMCHANGED).empty());
  EXPECT_EQ(notes_of(LVN_ITEMCHANGED)[0].item, 3);
}

TEST_F(ListViewTest, KeysMoveTheSelectionAndScrollInEveryView) {
  // to is the expected item, or a negative mark for a target that depends on the measured layout:
  // -1 for a page, -2 and -3 for one line across or down. The marks are resolved below.
  struct Case {
    DWORD view;
    unsigned vk;
    int from, to;
  };
  /* 40 items in 300 x 200: report rows, list columns, icon grids. */
  const Case cases[] = {
      {LVS_REPORT, VK_DOWN, 0, 1},     {LVS_REPORT, VK_END, 0, 39},  {LVS_REPORT, VK_UP, 0, 0},
      {LVS_REPORT, VK_NEXT, 0, -1},    {LVS_LIST, VK_DOWN, 0, 1},    {LVS_LIST, VK_RIGHT, 0, -2},
      {LVS_SMALLICON, VK_RIGHT, 0, 1}, {LVS_ICON, VK_RIGHT, 0, 1},   {LVS_ICON, VK_DOWN, 0, -3},
      {LVS_LIST, VK_HOME, 7, 0},
  };
  for (const Case& c : cases) {
    HWND lv = make(c.view | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 40);
    const int page = static_cast<int>(SendMessageA(lv, LVM_GETCOUNTPERPAGE, 0, 0));
    // A line is a column in the list view, whose items share their left edge, and a row in the
    // other views, whose items share their top. With four icons in a row, items 0 to 3 have the
    // same top, the count stops at 4, and Down from item 0 must reach item 4. The bound of 40
    // keeps the loop within the items.
    const int per_line = [&] {
      /* items that share the first item's line */
      int n = 1;
      while (n < 40 && (c.view == LVS_LIST ? item_rect(lv, n).left == item_rect(lv, 0).left
                                           : item_rect(lv, n).top == item_rect(lv, 0).top)) ++n;
      return n;
    }();
    select(lv, c.from);
    SetFocus(lv);
    pump();
    // Selecting and focusing have sent notifications of their own; after this the first
    // LVN_KEYDOWN found is that of the key under test.
    g_notes.clear();
    key(c.vk);
    int want = c.to;
    // With ten full rows on a page, Page Down from item 0 ends on item 9, the last row that was in
    // view.
    if (want == -1) want = page - 1;          /* a page less the line kept */
    if (want == -2 || want == -3) want = per_line; /* one line across or down */
    EXPECT_EQ(selected(lv), want) << "view " << c.view << " key " << c.vk;
    ASSERT_FALSE(notes_of(LVN_KEYDOWN).empty());
    EXPECT_EQ(notes_of(LVN_KEYDOWN)[0].item, static_cast<int>(c.vk)) << "the parent hears the key first";
    // Fetched after the key, so the rectangle includes the scrolling. Across, just the left edge
    // has to be in view; an item may be cut off at the right.
    RECT cr, ir = item_rect(lv, want);
    GetClientRect(lv, &cr);
    EXPECT_TRUE(ir.top >= 0 && ir.bottom <= cr.bottom && ir.left >= 0 && ir.left < cr.right)
        << "the chosen item is scrolled into view, view " << c.view;
    DestroyWindow(lv);
  }
}

TEST_F(ListViewTest, ViewsPlaceItemsAndHitTestsFindThem) {
  HWND lv = make(LVS_REPORT, 12);
  for (DWORD view : {LV_VIEW_DETAILS, LV_VIEW_LIST, LV_VIEW_SMALLICON, LV_VIEW_ICON}) {
    SendMessageA(lv, LVM_SETVIEW, view, 0);
    EXPECT_EQ(static_cast<DWORD>(SendMessageA(lv, LVM_GETVIEW, 0, 0)), view);
    // The four LV_VIEW_ values equal the LVS_ type bits of the same views, so they can be compared
    // without a table.
    EXPECT_EQ(GetWindowLongA(lv, GWL_STYLE) & LVS_TYPEMASK, static_cast<LONG>(view)) << "the style follows the view";
    const RECT a = item_rect(lv, 0), b = item_rect(lv, 1);
    if (view == LV_VIEW_DETAILS || view == LV_VIEW_LIST) {
      EXPECT_EQ(b.left, a.left) << "view " << view;
      EXPECT_EQ(b.top, a.bottom) << "view " << view;
    } else {
      EXPECT_EQ(b.top, a.top) << "view " << view;
      EXPECT_EQ(b.left, a.right) << "view " << view;
    }
    for (int i = 0; i < 12; ++i) {
      const RECT r = item_rect(lv, i);
      RECT cr;
      GetClientRect(lv, &cr);
      // Items not fully inside the client area are left out, as the middle of such an item may lie
      // where a hit test finds nothing.
      if (r.bottom > cr.bottom || r.right > cr.right) continue;
      LVHITTESTINFO ht{{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 0, -1, 0};
      EXPECT_EQ(SendMessageA(lv, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht)), i) << "view " << view;
    }
  }
  // 7 is no view: the call fails and the list stays in the loop's last view, which is why the
  // description below says icon.
  EXPECT_EQ(SendMessageA(lv, LVM_SETVIEW, 7, 0), -1);
  EXPECT_NE(describe(lv).find("kind listview icon columns 3 \"Name\" \"Ort\" \"Nr\" items 12"), std::string::npos)
      << describe(lv);
}

TEST_F(ListViewTest, MouseSelectsReportsClicksAndSizesColumns) {
  // 320 pixels of height leave empty space below the tenth row, which the click past the items
  // needs.
  HWND lv = make(LVS_REPORT | LVS_SINGLESEL, 10, 300, 320);
  const RECT r2 = item_rect(lv, 2);
  click(lv, 20, r2.top + 2);
  EXPECT_EQ(selected(lv), 2);
  EXPECT_EQ(GetFocus(), lv);
  // The same place again at once, so this press is the second half of a double-click.
  click(lv, 20, r2.top + 2);
  ASSERT_EQ(notes_of(NM_DBLCLK).size(), 1u);
  EXPECT_EQ(notes_of(NM_DBLCLK)[0].item, 2);
  click(lv, 280, item_rect(lv, 9).bottom + 5);
  EXPECT_EQ(selected(lv), -1) << "a click beside the items clears the selection";
  EXPECT_EQ(notes_of(NM_CLICK).back().item, -1);
  ASSERT_GT(item_rect(lv, 0).top, 0) << "the header is above the first row";
  // Half the first row's top is the middle of the header's height, and 135 the middle of the
  // second column, so the column reported is 1.
  click(lv, 135, item_rect(lv, 0).top / 2);
  ASSERT_EQ(notes_of(LVN_COLUMNCLICK).size(), 1u);
  EXPECT_EQ(notes_of(LVN_COLUMNCLICK)[0].sub, 1);
  /* dragging the border between Name and Ort */
  mouse(lv, 90, item_rect(lv, 0).top / 2, true);
  // The button is still down from the press on the border at 90. The move must be pumped before
  // the release, so that the list sees a drag; 40 pixels to the right widen the first column from
  // 90 to 130.
  POINT p{130, item_rect(lv, 0).top / 2};
  ClientToScreen(lv, &p);
  display::input_mouse_move(p.x, p.y);
  pump();
  mouse(lv, 130, item_rect(lv, 0).top / 2, false);
  EXPECT_EQ(SendMessageA(lv, LVM_GETCOLUMNWIDTH, 0, 0), 130);
  EXPECT_EQ(notes_of(LVN_COLUMNCLICK).size(), 1u) << "a drag is no column click";
  // The constant is negative and MAKELPARAM keeps its low 16 bits, so the list has to read the
  // width as a signed 16-bit value to recognise it.
  SendMessageA(lv, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(static_cast<unsigned>(LVSCW_AUTOSIZE_USEHEADER), 0));
  EXPECT_LT(SendMessageA(lv, LVM_GETCOLUMNWIDTH, 1, 0), 90) << "fitted to \"Ort 9\"";
}

TEST_F(ListViewTest, SelectedRowShowsInTheHighlightAcrossTheRow) {
  // The list never gets the focus in this test; LVS_SHOWSELALWAYS keeps the selection visible all
  // the same.
  HWND lv = make(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 6);
  // The first value is the mask of styles to change, the second their new state. Without full-row
  // selection the highlight would cover just the first column, and the check at x 250 would fail.
  SendMessageA(lv, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  select(lv, 1);
  const RECT r = item_rect(lv, 1);
  UpdateWindow(parent);
  const zolm_test::Png p = zolm_test::client_pixels(lv);
  const uint32_t hi = GetSysColor(COLOR_HIGHLIGHT), face = GetSysColor(COLOR_BTNFACE);
  // A COLORREF has red in its low byte, the picture's pixels have it in the high one: RGB(0, 0,
  // 128) is 0x800000 as a COLORREF and becomes 0x000080 here.
  auto rgb = [](COLORREF c) { return static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); };
  EXPECT_EQ(p.at(250, (r.top + r.bottom) / 2), rgb(hi)) << "the band reaches the third column";
  // Row 3 is not selected, and one pixel below its top the point stays clear of the row's text.
  EXPECT_EQ(p.at(250, item_rect(lv, 3).top + 1), rgb(GetSysColor(COLOR_WINDOW)));
  EXPECT_EQ(p.at(150, 3), rgb(face)) << "the header";
}

}  // namespace
