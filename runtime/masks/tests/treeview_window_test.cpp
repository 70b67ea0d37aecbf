/*
** The tree view of GR_TREEVIEW in this process on the headless display with
** a main window: trees run on queued key codes, and the tests bind their
** own routines to the tree's events as a program binds macros, to look at
** the published selection or to change the open tree.
*/
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/levels.h"
#include "core/window.h"
#include "platform/controls.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "testsupport/start.h"
#include "zolm.h"

using namespace zolm;

namespace {

// The comma expression sets both environment variables during static initialization, before a test
// can start the program, so the headless display and its size are already in force by then. The
// value 0 itself means nothing.
const int kHeadless = (win::set_env("ZOLM_DISPLAY", "headless"), win::set_env("ZOLM_SCREEN", "1024x768"), 0);

// The jump flag whose address each tree gets. A handler can set it to 1 to leave the tree, and it
// reads 0 again once the tree has returned.
int sprung = 0;
std::vector<int> makro_laeufe;      /* exit macros that ran */
std::function<void()> im_handler;   /* what a bound event does */
std::vector<std::string> gesehen;   /* ZOLM_TREEVIEW$ as handlers saw it */
// Runs parallel to gesehen: entry i is e_treeview_nr at the same handler call.
std::vector<int> gesehen_nr;

// The macro routine handed to __trview. It records the number it is called with, so a tree opened
// by baum() leaves a single 9 here when its exit macro has run.
int makros(int n) {
  makro_laeufe.push_back(n);
  return 1;
}
// The selection is recorded before im_handler runs, so gesehen holds the state before the handler
// changes the tree. The argument is ignored because events bound with different macro numbers
// share this routine. Tests also use gesehen.size() inside im_handler to tell the first call from
// later ones.
int handler(int) {
  gesehen.push_back(text_of(e_treeview));
  gesehen_nr.push_back(e_treeview_nr);
  if (im_handler) im_handler();
  return 1;
}

STRING s(const char* t) { return __konst(t); }
// Builds a separate string for each call. The line arrays and the buffers that tabelle() has
// filled are made of these.
STRING eigen(const char* t) {
  STRING r = __hinit(1);
  __zuwc(r, t);
  return r;
}
// Element 0 stays null because the lines are numbered from 1, as the item numbers are. Two lines
// give a vector of size 3, and baum() therefore passes size minus 1 as the line count.
std::vector<STRING> zeilen(const std::vector<const char*>& z) {
  std::vector<STRING> v{nullptr};
  for (const char* t : z) v.push_back(eigen(t));
  return v;
}

/* The address tree: a root, two companies, their persons. */
const std::vector<const char*> kAdressen = {
    "0;;Ansprechpartner", "1;;Firma A", "2;;Meier", "2;;Schulz", "1;;Firma B",
    "2;;Huber", "2;;Berger", "2;;Meier", "2;;Wolf",
};

// Fixture for trees in one shared process. Windows, key queues, event tables and published
// variables are globals, so SetUp has to bring them back to a known state. It runs once per test,
// not once per table row, so tests that loop over cases do their own clearing between rows.
class Baum : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)kHeadless;
    zolm_test::programm_einmal_starten("/opt/zolm/baumtest");
  }
  void SetUp() override {
    __wclear();
    clear_queues();
    // Closing windows can leave messages behind. They are pumped here and the queues are then
    // emptied a second time, so that no leftover key reaches the first tree of the test.
    __pump();
    clear_queues();
    hilf_frei = 0;
    makro_laeufe.clear();
    gesehen.clear();
    gesehen_nr.clear();
    im_handler = nullptr;
    wx = wy = 0;
    // The window depth limit is a global that one test lowers to 0, hence the fixed value at every
    // start.
    windmax = 50;
    sprung = 0;
    // Unbinds every event slot. A binding left from an earlier test would change what a key does,
    // for example keep Enter from confirming.
    for (int n = 0; n < 1424; ++n) {
      gfunkma[n] = nullptr;
      gfunknr[n] = 0;
    }
  }
  // im_handler is emptied because several tests store lambdas that refer to their own local
  // variables, which are gone after the test.
  void TearDown() override {
    __wclear();
    __pump();
    clear_queues();
    im_handler = nullptr;
  }
  // Binds the shared handler to an event slot as macro 1. Slots are not key codes: F1 is slot 101
  // but queued as 1059, Down is 128 and 1080, Del is 134 and 1083, Enter is 137 and 13.
  static void binden(int ev) {
    gfunkma[ev] = handler;
    gfunknr[ev] = 1;
  }
  // Queues key codes ahead of time. A modal tree does not return until it is closed, so its keys,
  // including the Enter or Esc that ends it, must be waiting before baum() is called.
  static void tasten(std::initializer_list<int> k) {
    for (int c : k) tast_code(c);
  }
  /* A tree over the lines; wait 1 modal, 0 NOWAIT; exit macro 9. */
  static int baum(std::vector<STRING>& z, const char* start, int wait = 1, int expand = 9, const char* titel = "Baum") {
    // The answer is 1 for a confirmed selection, 0 for Esc and also for a NOWAIT tree that opened,
    // and -1 for a failed creation with the error in ok1. The default expand level 9 lies deeper
    // than the address tree, so all its branches start open. The last argument makes the labels
    // editable; 0 there leads to 7905 on an edit.
    return __trview(&sprung, nullptr, makros, wait, 9, 0, z.data(), s(titel), static_cast<long>(z.size()) - 1,
                    s(start), s(";"), 15, 50, 16, 16, expand, 1);
  }
  /* The lines of the open tree (GR_GET_TREEVIEW). */
  static std::vector<std::string> tabelle() {
    // Forty slots with index 0 unused, so 39 is the room announced to the call. Each slot gets a
    // string of its own because the lines come back in them. The result starts at 0: item 5 is
    // tabelle()[4].
    std::vector<STRING> z(40, nullptr);
    for (auto& x : z) x = eigen("");
    long n = 0;
    EXPECT_EQ(__treeview_get_table(z.data(), 39, &n), 0);
    std::vector<std::string> out;
    for (long i = 1; i <= n; ++i) out.push_back(text_of(z[static_cast<size_t>(i)]));
    return out;
  }
};

}  // namespace

// Item numbers count the lines from 1, so the two Meiers are told apart by number: 3 below Firma
// A, 8 below Firma B. In the End case the selection goes to Wolf (9) and Up brings it to 8. A
// start path may leave out the root, or be a single text at any depth.
TEST_F(Baum, KeysMoveAndEnterConfirmsWithThePathEscCancels) {
  struct Fall {
    const char* was;
    std::vector<int> keys;
    const char* start;
    int ergebnis;
    const char* pfad;
    int nr;
  } faelle[] = {
      {"two rows down from the root", {1080, 1080, 13}, "", 1, "Ansprechpartner;Firma A;Meier", 3},
      {"the start path below the root", {13}, "Firma B;Berger", 1, "Ansprechpartner;Firma B;Berger", 7},
      {"equal texts: the first in list order", {13}, "Meier", 1, "Ansprechpartner;Firma A;Meier", 3},
      {"an unknown start path selects the root", {1080, 13}, "Firma C", 1, "Ansprechpartner;Firma A", 2},
      {"End goes to the last row, Up one back", {1079, 1072, 13}, "", 1, "Ansprechpartner;Firma B;Meier", 8},
      {"Esc cancels", {1080, 27}, "", 0, "Ansprechpartner;Firma A", 2},
  };
  for (const Fall& f : faelle) {
    auto z = zeilen(kAdressen);
    for (int k : f.keys) tast_code(k);
    EXPECT_EQ(baum(z, f.start), f.ergebnis) << f.was;
    EXPECT_EQ(text_of(e_treeview), f.pfad) << f.was;
    EXPECT_EQ(e_treeview_nr, f.nr) << f.was;
    EXPECT_EQ(wtiefe, 0) << f.was << ": the tree's window is closed";
    EXPECT_EQ(trview_aktiv, 0) << f.was;
    // The exit macro runs once however the tree is left, by Enter or by Esc.
    EXPECT_EQ(makro_laeufe, std::vector<int>{9}) << f.was;
    makro_laeufe.clear();
    clear_queues();
  }
}

// Down selects Firma A, and the next Down goes straight to Firma B because the persons of the
// closed Firma A have no rows. Right opens Firma B without moving the selection, so the last Down
// reaches Huber.
TEST_F(Baum, ACollapsedBranchIsSkippedByTheKeysAndOpenedByRight) {
  auto z = zeilen(kAdressen);
  /* expand level 1: the root is open, the companies closed */
  tasten({1080, 1080, 1077, 1080, 13});
  EXPECT_EQ(baum(z, "", 1, 1), 1);
  EXPECT_EQ(text_of(e_treeview), "Ansprechpartner;Firma B;Huber");
}

TEST_F(Baum, CreationErrorsLeaveNoTreeBehind) {
  std::vector<const char*> tief;
  // The case table keeps pointers into these strings. All of them must be in the vector before the
  // first c_str() is taken, since a later push_back could move them.
  static std::vector<std::string> tiefe_zeilen;
  tiefe_zeilen.clear();
  // Each line is exactly one level deeper than the one before, so the depth itself is the sole
  // reason for the refusal and not a jump in levels.
  for (int i = 0; i <= 50; ++i) tiefe_zeilen.push_back(std::to_string(i) + ";;Stufe " + std::to_string(i));
  for (auto& t : tiefe_zeilen) tief.push_back(t.c_str());
  struct Fall {
    const char* was;
    std::vector<const char*> zeilen;
    int fehler;
  } faelle[] = {
      {"no lines", {}, 7908},
      {"no line is an item", {"0;Wurzel", "Text"}, 7908},
      {"the first item not on level 0", {"1;;A", "2;;B"}, 7909},
      {"a second root", {"0;;A", "1;;B", "0;;C"}, 7910},
      {"two levels deeper at once", {"0;;A", "2;;B"}, 7907},
      {"a level that is no number counts as 0", {"0;;A", "x;;B"}, 7910},
      {"level 50", tief, 7902},
      {"a picture that cannot be loaded", {"0;GIBTESNICHT.BMP;A"}, 7922},
  };
  for (const Fall& f : faelle) {
    auto z = zeilen(f.zeilen);
    // Reset for each row, so that an error left by the previous one cannot satisfy the check.
    ok1 = 0;
    EXPECT_EQ(baum(z, ""), -1) << f.was;
    EXPECT_EQ(ok1, f.fehler) << f.was;
    EXPECT_EQ(wtiefe, 0) << f.was;
    EXPECT_EQ(trview_aktiv, 0) << f.was;
    // The statement answers 7906 when it finds no open tree, which shows that the failed creation
    // left nothing registered. The exit macro must not have run either, as no tree was ever shown.
    EXPECT_EQ(__treeview_delete_item(s("")), 7906) << f.was << ": no tree is open";
    EXPECT_TRUE(makro_laeufe.empty()) << f.was;
  }
}

// List order and shown order differ here. X stands after B in the lines but has level 3, so it
// hangs below the last level 2 item, A1, and the rows read W, A, A1, X, B. The jump from level 1
// to 3 is accepted because a level 2 item already exists; without one the answer is 7907.
TEST_F(Baum, ALevelThreeItemAfterALevelOneItemJoinsTheLastLevelTwoItem) {
  auto z = zeilen({"0;;W", "1;;A", "2;;A1", "1;;B", "3;;X"});
  tasten({1072, 13});
  EXPECT_EQ(baum(z, "X"), 1);
  EXPECT_EQ(text_of(e_treeview), "W;A;A1") << "X is shown below A1, so Up goes there";
  tasten({13});
  EXPECT_EQ(baum(z, "X"), 1);
  EXPECT_EQ(text_of(e_treeview), "W;A;A1;X") << "the path follows the tree as it is shown";
}

// The steps build on each other and must keep their order. Two insertions raise nine items to
// eleven; deleting Firma A takes Meier, Schulz and Neu 1 with it and leaves seven. That is why 8
// is the first number past the end and item 3 is Huber by the time it is renamed. Refused steps
// leave the list as it was.
TEST_F(Baum, ANowaitTreeIsChangedByThePathAndByNumber) {
  auto z = zeilen(kAdressen);
  ASSERT_EQ(baum(z, "", 0), 0);
  const int L = wtiefe;
  ASSERT_GT(L, 0);
  EXPECT_EQ(trview_aktiv, 1);
  struct Schritt {
    const char* was;
    std::function<int()> tun;
    int antwort;
  } schritte[] = {
      {"a person beside Schulz", [] { return __treeview_insert_item(s("Firma A;Schulz"), s("2;;Neu 1")); }, 0},
      {"a person below Firma B, last of its persons",
       [] { return __treeview_insert_item(s("Ansprechpartner;Firma B"), s("2;;Neu 2")); }, 0},
      {"a person below the root", [] { return __treeview_insert_item(s("Ansprechpartner"), s("2;;X")); }, 7907},
      {"a second root", [] { return __treeview_insert_item(s("Ansprechpartner"), s("0;;X")); }, 7910},
      {"an unknown path", [] { return __treeview_insert_item(s("Firma C"), s("1;;X")); }, 7903},
      {"a line without its second separator", [] { return __treeview_insert_item(s("Firma A"), s("1;X")); }, 7904},
      {"delete by an unknown path", [] { return __treeview_delete_item(s("Firma A;Niemand")); }, 7903},
      {"delete Firma A with its persons", [] { return __treeview_delete_item(s("Firma A")); }, 0},
      {"highlight item 0", [] { return __trview_select_item(0); }, 7912},
      {"highlight after the last item", [] { return __trview_select_item(8); }, 7912},
      {"rename item 3", [] { return __treeview_change_text(3, s("Hub\x84r")); }, 0},
      {"highlight item 3", [] { return __trview_select_item(3); }, 0},
  };
  for (auto& sch : schritte) EXPECT_EQ(sch.tun(), sch.antwort) << sch.was;
  EXPECT_EQ(tabelle(), (std::vector<std::string>{"0;;Ansprechpartner", "1;;Firma B", "2;;Hub\x84r", "2;;Berger",
                                                 "2;;Meier", "2;;Wolf", "2;;Neu 2"}));
  EXPECT_EQ(text_of(e_treeview), "Ansprechpartner;Firma B;Hub\x84r") << "code page 850 both ways";
  EXPECT_EQ(e_treeview_nr, 3);
  EXPECT_EQ(text_of(__treeview_get_path(7)), "Ansprechpartner;Firma B;Neu 2");
  // A number past the last item gives an empty path, not an error.
  EXPECT_EQ(text_of(__treeview_get_path(8)), "");
  /* The whole tree deleted: a new one must start with a root. */
  EXPECT_EQ(__treeview_delete_item(s("")), 0);
  EXPECT_TRUE(tabelle().empty());
  EXPECT_EQ(__treeview_insert_item(s(""), s("1;;A")), 7909);
  EXPECT_EQ(__treeview_insert_item(s(""), s("0;;Neu")), 0);
  // With the root as item 1, a level 1 line becomes its child. The tree then has two items, which
  // makes 5 an invalid number in the next statement.
  EXPECT_EQ(__treeview_insert_item2(1, s("1;;Kind")), 0);
  EXPECT_EQ(__treeview_delete_item2(5), 7912);
  EXPECT_EQ(tabelle(), (std::vector<std::string>{"0;;Neu", "1;;Kind"}));
  /* Esc reaches the tree through its level's key handler: it closes and
  ** runs its exit macro. */
  tast_code(27);
  // 997 tells the caller that the tree has dealt with the key itself.
  EXPECT_EQ(__next_key(), 997);
  EXPECT_EQ(trview_aktiv, 0);
  EXPECT_LT(wtiefe, L);
  EXPECT_EQ(makro_laeufe, std::vector<int>{9});
  EXPECT_EQ(__treeview_insert_item(s(""), s("0;;X")), 7906);
}

// Two Downs select Meier, item 3. Del runs the handler, which deletes the item by the path just
// published. The selection passes to Schulz, who moves up from number 4 to 3, and Enter confirms
// him.
TEST_F(Baum, HandlersSeeTheSelectionAndMayChangeTheTree) {
  /* Del deletes the selected person, as the sample program's macro does. */
  binden(134);
  im_handler = [] { EXPECT_EQ(__treeview_delete_item(e_treeview), 0); };
  auto z = zeilen(kAdressen);
  tasten({1080, 1080, 1083, 13});
  EXPECT_EQ(baum(z, ""), 1);
  EXPECT_EQ(gesehen, std::vector<std::string>{"Ansprechpartner;Firma A;Meier"});
  EXPECT_EQ(gesehen_nr, std::vector<int>{3});
  EXPECT_EQ(text_of(e_treeview), "Ansprechpartner;Firma A;Schulz") << "the selection moved to the sibling";
  EXPECT_EQ(e_treeview_nr, 3) << "numbers follow the list without the deleted item";
}

// A bound Enter runs its handler instead of confirming. The first one leaves the tree open on the
// root, Down moves to Firma A, and the second Enter ends the tree because the handler sets the
// jump flag and endselect.
TEST_F(Baum, AHandlerForEnterKeepsTheTreeOpenUntilItLeaves) {
  binden(137);
  int mal = 0;
  im_handler = [&mal] {
    /* the second Enter leaves as ENDSELECT does */
    if (++mal == 2) {
      sprung = 1;
      endselect = 2;
    }
  };
  auto z = zeilen(kAdressen);
  tasten({13, 1080, 13});
  EXPECT_EQ(baum(z, ""), 1);
  EXPECT_EQ(gesehen, (std::vector<std::string>{"Ansprechpartner", "Ansprechpartner;Firma A"}));
  EXPECT_EQ(sprung, 0) << "the jump flag is kept across the handler";
}

TEST_F(Baum, RealKeysOnTheControlReachTheTree) {
  /* The script's keys go to the focused control, which hands them on. */
  binden(101);
  // The script has to start while the tree is on the screen, so the queued F1 serves to run this
  // handler from inside the modal call.
  im_handler = [] { win::automation::script_start_text("key Down\nkey Down\nkey Right\nkey Down\nkey Enter\n"); };
  auto z = zeilen(kAdressen);
  tast_code(1059);
  EXPECT_EQ(baum(z, "", 1, 1), 1);
  EXPECT_EQ(text_of(e_treeview), "Ansprechpartner;Firma B;Huber");
  // An empty script replaces the old one, so no line of it is left for later tests.
  win::automation::script_start_text("");
}

// The tree is closed again when baum() returns, so the depth is read from inside, by the F1
// handler. Esc then ends the tree. Both rows start from the depth measured just before the call.
TEST_F(Baum, WithoutATitleATreeUsesTheProgramsWindowUnlessThatIsTheMainWindow) {
  struct Fall {
    const char* was;
    bool fenster;    /* the program opened a window first */
    int ebenen_dazu; /* levels the tree opened */
  } faelle[] = {
      {"in the program's window", true, 0},
      {"over the main window", false, 1},
  };
  for (const Fall& f : faelle) {
    if (f.fenster) {
      ASSERT_TRUE(__window(0, 0, 10, 40, 1, 1, const_cast<char*>("Fenster"), 0));
    }
    const int vorher = wtiefe;
    int gesehen_tiefe = -1;
    binden(101);
    im_handler = [&gesehen_tiefe] { gesehen_tiefe = wtiefe; };
    auto z = zeilen(kAdressen);
    tasten({1059, 27});
    EXPECT_EQ(baum(z, "", 1, 9, ""), 0) << f.was;
    EXPECT_EQ(gesehen_tiefe, vorher + f.ebenen_dazu) << f.was;
    EXPECT_EQ(wtiefe, vorher) << f.was << ": what the tree opened is closed, the program's window stays";
    if (f.fenster) {
      // The program's window outlives the tree, so the check is that it has no child window any
      // more.
      EXPECT_FALSE(win::GetWindow(wlevel[wtiefe].hwnd, win::GW_CHILD)) << f.was << ": the control is gone";
      __wclose(1);
    }
  }
}

TEST_F(Baum, AnEditedLabelChangesTheItemAndItsNumberIsPublished) {
  binden(101);
  auto z = zeilen(kAdressen);
  ASSERT_EQ(baum(z, "", 0), 0);
  // Zeroed so that the 5 expected at the end has to come from the edit and the keys after it.
  e_treeview_nr = 0;
  // Item 5 is Firma B, a child of the root, which is why the path seen later is just the root and
  // the new text.
  ASSERT_EQ(__treeview_edit_text(5), 0);
  /* typed into the label's editor; F1 afterwards reaches the tree again */
  win::automation::script_start_text("type Neu\nkey Enter\nkey F1\n");
  /* the tree's level takes every key (997), the window's pseudo keys too */
  for (int i = 0; i < 10 && gesehen.empty(); ++i) EXPECT_EQ(__wait_key(), 997);
  win::automation::script_start_text("");
  EXPECT_EQ(gesehen, std::vector<std::string>{"Ansprechpartner;Neu"}) << "the typed text replaces the old one";
  EXPECT_EQ(tabelle()[4], "1;;Neu");
  EXPECT_EQ(e_treeview_nr, 5);
  EXPECT_EQ(__treeview_edit_text(10), 7912);
}

TEST_F(Baum, ANowaitTreesKeysRunWithItsOwnSwitchesAndEvents) {
  /* The handlers and display switches in force when the tree opened stay
  ** the tree's, whatever the program changes meanwhile. */
  binden(101);
  bell_fl = 1;
  // -1 means that the handler has not run yet; the loop below depends on it.
  int glocke = -1;
  im_handler = [&glocke] { glocke = bell_fl; };
  auto z = zeilen(kAdressen);
  ASSERT_EQ(baum(z, "", 0), 0);
  // From here the program's settings differ from the ones the tree opened with: the switch is off
  // and F1 is unbound. The handler must still be called, and must see 1.
  bell_fl = 0;
  gfunkma[101] = nullptr;
  tast_code(1059);
  // The queue is checked before each call, so the loop stops when the keys run out even if the
  // handler was never reached.
  for (int i = 0; i < 10 && glocke < 0 && !queues_empty(); ++i) __next_key();
  EXPECT_EQ(glocke, 1) << "the tree's switch while its key runs";
  EXPECT_EQ(bell_fl, 0) << "the program's switch afterwards";
  EXPECT_EQ(gfunkma[101], nullptr) << "the program's event table afterwards";
  // SetUp does not reset this switch, so the test puts it back itself.
  bell_fl = 1;
}

/* A script line that clicks the label of an item of the open tree of the
** current level: the item reached from the root by child positions. */
std::string klick(std::vector<int> kinder, const char* art) {
  // Takes the first child window of the current level's window as the tree, so this works only
  // while the tree is open on that level. The tests therefore call it from inside a handler.
  win::HWND tree = win::GetWindow(wlevel[wtiefe].hwnd, win::GW_CHILD);
  auto next = [tree](win::WPARAM how, win::HTREEITEM h) {
    return reinterpret_cast<win::HTREEITEM>(win::SendMessageA(tree, win::TVM_GETNEXTITEM, how, reinterpret_cast<win::LPARAM>(h)));
  };
  // Starts at the root, and each number then picks a child counted from 0. For {1, 1} that is the
  // second company, Firma B, and its second person, Berger.
  win::HTREEITEM h = next(win::TVGN_ROOT, nullptr);
  for (int k : kinder) {
    h = next(win::TVGN_CHILD, h);
    for (int i = 0; i < k; ++i) h = next(win::TVGN_NEXT, h);
  }
  win::RECT r{};
  std::memcpy(&r, &h, sizeof h); /* the item goes in where the rectangle comes back */
  // The 1 asks for the rectangle of the text alone, so its centre lies on the label and not on the
  // picture or the expand button. An item inside a closed branch has no rectangle and fails the
  // check.
  EXPECT_TRUE(win::SendMessageA(tree, win::TVM_GETITEMRECT, 1, reinterpret_cast<win::LPARAM>(&r)));
  win::POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // The script clicks in screen coordinates, while the rectangle is relative to the control.
  win::ClientToScreen(tree, &p);
  return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + art + "\n";
}

TEST_F(Baum, ARightClickPublishesTheItemUnderTheMouse) {
  binden(101);
  // Slot 480 belongs to the right click. It shares the routine with F1, so the count of recorded
  // calls tells them apart: the first is F1, the second the click.
  gfunkma[480] = handler;
  gfunknr[480] = 2;
  int unter_maus = -1;
  im_handler = [&unter_maus] {
    if (gesehen.size() == 1) {
      /* F1: right-click Meier, the first person (item 3) */
      win::automation::script_start_text(klick({0, 0}, " right") + "key Esc\n");
    } else {
      // Read during the event, when the number of the item under the mouse is published.
      unter_maus = e_treeview_rmouse;
    }
  };
  auto z = zeilen(kAdressen);
  tast_code(1059);
  EXPECT_EQ(baum(z, ""), 0);
  win::automation::script_start_text("");
  EXPECT_EQ(unter_maus, 3);
  EXPECT_EQ(gesehen.size(), 2u);
}

TEST_F(Baum, ClicksSelectAndADoubleClickOnAPersonConfirms) {
  struct Fall {
    const char* was;
    // Not script text but a tag: empty, "double" or "company" selects the script that the F1
    // handler builds.
    std::string skript; /* after F1 */
    int ergebnis;
    const char* pfad;
    std::vector<std::string> runter; /* what the handler of Down saw */
  } faelle[] = {
      {"a click further down runs the handler of Down", "", 0, "Ansprechpartner;Firma B", {"Ansprechpartner;Firma B"}},
      {"a double click on a person confirms it", "double", 1, "Ansprechpartner;Firma B;Berger",
       {"Ansprechpartner;Firma B;Berger"}},
      {"a double click on a company closes it: Down then skips its persons", "company", 0, "Ansprechpartner;Firma B",
       {"Ansprechpartner;Firma A", "Ansprechpartner;Firma B"}},
  };
  // In the company case the click on Firma A runs the Down handler because it lies below the
  // selected root. The double click closes the branch, so the Down key goes to Firma B, and Esc
  // leaves with that path.
  for (const Fall& f : faelle) {
    gesehen.clear();
    binden(101);
    binden(128);
    const std::string art = f.skript;
    im_handler = [art] {
      // The first call is F1 and starts the script. Later calls come from Down and are just
      // recorded; starting the script again there would repeat the clicks.
      if (gesehen.size() != 1) return;
      if (art.empty()) win::automation::script_start_text(klick({1}, "") + "key Esc\n");
      else if (art == "double") win::automation::script_start_text(klick({1, 1}, "") + "wait 10\n" + klick({1, 1}, " double"));
      else win::automation::script_start_text(klick({0}, "") + "wait 10\n" + klick({0}, " double") + "key Down\nkey Esc\n");
    };
    auto z = zeilen(kAdressen);
    tast_code(1059);
    EXPECT_EQ(baum(z, ""), f.ergebnis) << f.was;
    win::automation::script_start_text("");
    clear_queues();
    EXPECT_EQ(text_of(e_treeview), f.pfad) << f.was;
    // The first entry is dropped because it is the F1 call, which saw the root.
    EXPECT_EQ(std::vector<std::string>(gesehen.begin() + 1, gesehen.end()), f.runter) << f.was;
  }
}

// When the program closes the windows itself, the tree has to notice: its active flag falls and
// statements find no tree. The exit macro belongs to leaving the tree with a key, so it stays
// silent here.
TEST_F(Baum, ATreeWhoseWindowTheProgramClosedIsGone) {
  auto z = zeilen(kAdressen);
  ASSERT_EQ(baum(z, "", 0), 0);
  EXPECT_EQ(trview_aktiv, 1);
  __wclear();
  EXPECT_EQ(trview_aktiv, 0) << "QUITSELECT no longer belongs to it";
  EXPECT_EQ(__treeview_delete_item(s("")), 7906);
  EXPECT_TRUE(makro_laeufe.empty()) << "no exit macro for a tree the program closed";
}

/* 7921 (no memory for the tree or its image list) and 7923 (the image list
** refuses a loaded picture) answer a lack of memory, which no statement
** brings about. */
TEST_F(Baum, EveryErrorAStatementCanReachHasItsCase) {
  static std::vector<std::string> tief;
  tief.clear();
  for (int i = 0; i <= 50; ++i) tief.push_back(std::to_string(i) + ";;Stufe " + std::to_string(i));
  std::vector<const char*> tiefe_zeilen;
  for (auto& t : tief) tiefe_zeilen.push_back(t.c_str());
  /* Creations (the answer is the error variable) start without a tree;
  ** the statements on an open tree act on a NOWAIT tree of the address
  ** lines. */
  struct Fall {
    int fehler;
    const char* was;
    // True opens a NOWAIT address tree before the case; false leaves the creation to the case
    // itself.
    bool offen;
    // Yields the error number in both kinds of case. Creations answer -1 and put the number in
    // ok1, so those lambdas pass ok1 on, or 0 if the creation unexpectedly succeeded. Statements
    // on an open tree return the number directly.
    std::function<int()> tun;
  } faelle[] = {
      {7901, "no window for the control: the window depth is used up", false,
       [] {
         windmax = 0;
         tast_code(13); /* confirms the run time's message on the depth */
         auto z = zeilen(kAdressen);
         const int r = baum(z, "");
         // Restored within the case, since the rows after it need windows again.
         windmax = 50;
         return r == -1 ? ok1 : 0;
       }},
      {7902, "an item on level 50", false,
       [&] {
         auto z = zeilen(tiefe_zeilen);
         return baum(z, "") == -1 ? ok1 : 0;
       }},
      {7903, "an unknown path", true, [] { return __treeview_insert_item(s("Firma C"), s("1;;X")); }},
      {7904, "an item line without its second separator", true, [] { return __treeview_insert_item(s("Firma A"), s("1;X")); }},
      {7905, "label editing on a tree whose labels are not editable", false,
       [] {
         auto z = zeilen(kAdressen);
         // Called directly because baum() always passes 1 for editable labels. The 9 before the
         // start path is the line count of the address tree.
         EXPECT_EQ(__trview(&sprung, nullptr, makros, 0, 0, 0, z.data(), s("Baum"), 9, s(""), s(";"), 15, 50, 16, 16, 9, 0),
                   0);
         return __treeview_edit_text(2);
       }},
      {7906, "no tree is open", false,
       [] {
         __wclear();
         return __treeview_delete_item(s(""));
       }},
      {7907, "two levels deeper at once (creation)", false,
       [] {
         auto z = zeilen({"0;;A", "2;;B"});
         return baum(z, "") == -1 ? ok1 : 0;
       }},
      {7907, "a person below the root (insertion)", true,
       [] { return __treeview_insert_item(s("Ansprechpartner"), s("2;;X")); }},
      {7908, "no items", false,
       [] {
         auto z = zeilen({});
         return baum(z, "") == -1 ? ok1 : 0;
       }},
      {7909, "the first item not on level 0", false,
       [] {
         auto z = zeilen({"1;;A"});
         return baum(z, "") == -1 ? ok1 : 0;
       }},
      {7910, "a second root", true, [] { return __treeview_insert_item(s("Ansprechpartner"), s("0;;X")); }},
      {7912, "an item number beyond the last", true, [] { return __trview_select_item(10); }},
      {7922, "a picture that cannot be loaded", false,
       [] {
         auto z = zeilen({"0;GIBTESNICHT.BMP;A"});
         return baum(z, "") == -1 ? ok1 : 0;
       }},
  };
  for (Fall& f : faelle) {
    /* each case on an open tree of the address lines, unless it makes its own */
    __wclear();
    clear_queues();
    auto z = zeilen(kAdressen);
    if (f.offen) {
      ASSERT_EQ(baum(z, "", 0), 0) << f.was;
    }
    ok1 = 0;
    EXPECT_EQ(f.tun(), f.fehler) << f.was;
    __wclear();
    clear_queues();
  }
  EXPECT_EQ(trview_aktiv, 0);
}

// Neu takes number 5 after Meier (3) and Schulz (4), which moves Firma B from 5 to 6. Were it put
// right behind Firma A in the list, numbers and rows would disagree and Down from item 4 would not
// arrive at item 5.
TEST_F(Baum, AChildInsertedBelowAnItemWithChildrenIsItsLastInTheListAsOnScreen) {
  /* The new person goes below Firma A's persons on screen; its number and
  ** the numbers after it follow that order, and so does the path search. */
  binden(128);
  auto z = zeilen(kAdressen);
  ASSERT_EQ(baum(z, "", 0), 0);
  ASSERT_EQ(__treeview_insert_item(s("Ansprechpartner;Firma A"), s("2;;Neu")), 0);
  EXPECT_EQ(tabelle(), (std::vector<std::string>{"0;;Ansprechpartner", "1;;Firma A", "2;;Meier", "2;;Schulz", "2;;Neu",
                                                 "1;;Firma B", "2;;Huber", "2;;Berger", "2;;Meier", "2;;Wolf"}));
  EXPECT_EQ(__trview_select_item(5), 0);
  EXPECT_EQ(text_of(e_treeview), "Ansprechpartner;Firma A;Neu");
  EXPECT_EQ(e_treeview_nr, 5);
  EXPECT_EQ(text_of(__treeview_get_path(6)), "Ansprechpartner;Firma B");
  /* Down from Schulz reaches the new person, as the numbers say */
  EXPECT_EQ(__trview_select_item(4), 0);
  // Emptied here so that the checks below see what the Down key alone caused, not the selecting
  // statements before it.
  gesehen.clear();
  gesehen_nr.clear();
  tast_code(1080);
  __next_key();
  EXPECT_EQ(gesehen, std::vector<std::string>{"Ansprechpartner;Firma A;Neu"});
  EXPECT_EQ(gesehen_nr, std::vector<int>{5});
}
