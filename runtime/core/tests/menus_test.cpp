/*
** Menus of the run time in this process on the headless display: the item
** text syntax, trees and paths, the window layer's menus built from them,
** accelerators, the dispatcher with its menu event, the error numbers
** (build failures through failing window-layer calls), and leaving a
** running menu macro when another item is chosen.
*/
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "testsupport/start.h"
#include "zolm.h"

using namespace win;

namespace {

// Calls the run time's menu functions directly and reads the outcome from return codes, from the
// window layer's menu handles and from g_log, which the item macros fill. A test adds items with
// add, builds the menu with starten and picks items through __actmen, __key_dispatch or keys fed
// to the display. The program is started once for the process, so SetUp brings the shared flags,
// handler slots and zolm::menue_api back to one state before each test. This initializer sets the
// display variables during static initialization, ahead of that start.
const int kHeadless = (win::set_env("ZOLM_DISPLAY", "headless"), win::set_env("ZOLM_SCREEN", "1024x768"), 0);

std::vector<std::string> g_log;

std::string menuetext() { return zolm::text_of(e_gr_menue); }

// The macro number given to __addmen comes back as the argument, so an entry such as "7:Sichern"
// shows which item ran and which text it was given.
int log_macro(int n) {
  g_log.push_back(std::to_string(n) + ":" + menuetext());
  return 1;
}

STRING s(const char* t) { return __konst(const_cast<char*>(t)); }

/* The window layer's texts of a menu, one level ("-" for a separator,
** ">" before an item that opens a sub-menu, "~" before a grey one). */
std::vector<std::string> texte(HMENU m) {
  std::vector<std::string> out;
  for (int i = 0; i < GetMenuItemCount(m); ++i) {
    UINT st = GetMenuState(m, static_cast<UINT>(i), MF_BYPOSITION);
    if (st & MF_SEPARATOR) {
      out.push_back("-");
      continue;
    }
    char buf[200] = {};
    GetMenuStringA(m, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
    std::string t = ansi_to_utf8(buf);
    // The marks are put in front one after the other, so a checked grey item that opens a sub-menu
    // would read "*~>text".
    if (GetSubMenu(m, i)) t = ">" + t;
    if (st & MF_GRAYED) t = "~" + t;
    if (st & MF_CHECKED) t = "*" + t;
    out.push_back(t);
  }
  return out;
}

class Menus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)kHeadless;
    // GoogleTest calls this again when the tests are repeated in one process; the flag keeps the
    // program start, and the bar captured with it, to the first call.
    static bool started = false;
    if (!started) {
      started = true;
      gr_menue = 1;
      zolm_test::programm_starten("/opt/zolm/zolmtest");
      /* the bar before any test started a menu */
      HMENU bar = GetMenu(zolm::haupt_hwnd);
      bar_vor_dem_ersten_menue() = {texte(bar), GetMenuItemID(bar, 0)};
    }
  }
  /* The main window's bar as the program's start left it: its texts and
  ** the identifier of its first item. */
  struct Leiste {
    std::vector<std::string> texte;
    UINT erste_id = 0;
  };
  static Leiste& bar_vor_dem_ersten_menue() {
    static Leiste l;
    return l;
  }
  void SetUp() override {
    __wclear();
    zolm::menues_zuruecksetzen();
    zolm::menue_api = saved_api;
    zolm::clear_queues();
    g_log.clear();
    menue_wait_fl = 0;
    menuecls_fl = 0;
    longjmp_fl = 1;
    f10_fl = 1;
    __pactmen = __actmen;
    __pismkey = __ismkey;
    // A handler left in a slot, such as the one TheMenuEventCanCancelACommand puts at 135, would
    // otherwise act on the commands of later tests.
    for (int n = 0; n < 1424; ++n) {
      gfunkma[n] = nullptr;
      gfunknr[n] = 0;
    }
    hilf_frei = akt_frei = fu_frei = fu_flag = 0;
  }
  void TearDown() override {
    // The real calls come back before the menus are reset: the test of failing calls ends with
    // destroy replaced by destroy_nie.
    zolm::menue_api = saved_api;
    zolm::menues_zuruecksetzen();
    __wclear();
    __pump();
    zolm::clear_queues();
  }
  // Entries of liste are separated by ";" and share the macro number: with macro 7 every sub-item
  // logs "7:" and its text. The result is 0 or the error number.
  int add(int m, const char* pfad, const char* text, const char* liste = "", int macro = 1) {
    hilf_frei = 0;
    return __addmen(m, s(pfad), s(text), s(liste), log_macro, macro);
  }
  /* The program's jump variables live as long as the program (the menus
  ** keep pointers to them). */
  static inline int sprung = 0, mnr = 0, callmask = 0;
  // Menu 0 is the bar, 1 the pop-up. For the pop-up the call comes back only after it has closed,
  // so its macro has already run by then.
  int starten(int m = 0) { return __stamen(m, 1, 1, 0, 0, const_cast<char*>(""), &sprung, &mnr, &callmask); }
  HMENU leiste() { return GetMenu(zolm::haupt_hwnd); }
  // Copy of the table taken before any test replaces an entry; every restore goes back to it.
  static inline zolm::MenueApi saved_api = zolm::menue_api;
};

/* Taken at the program's start: a test that ran before may have started
** a menu. */
TEST_F(Menus, TheMainWindowKeepsAPlaceholderBarUntilAMenuIsStarted) {
  EXPECT_EQ(bar_vor_dem_ersten_menue().texte, std::vector<std::string>{""});
  // 100 lies outside the numbers from 2001 on that built menus give their commands.
  EXPECT_EQ(bar_vor_dem_ersten_menue().erste_id, 100u);
}

// A recognised accelerator at the end is split off, with one tab for the blanks before it;
// anything else stays in the label. The limits are tried from both sides: F24 against F25, SF12
// against SF13.
TEST_F(Menus, ItemTextsSplitIntoLabelAndAccelerator) {
  struct Fall {
    const char* text;
    const char* fenster;
  };
  // "\x99" "ffnen" is written as two literals because f is a hexadecimal digit and would be read
  // as part of the escape; the c after \x81 is one too.
  const Fall faelle[] = {
      {"\x99" "ffnen   F10", "Öffnen\tF10"},
      {"Sichern CTRL/S", "Sichern\tCTRL/S"},
      {"Sichern strg/X", "Sichern\tstrg/X"},
      {"Sichern CTRL/s", "Sichern CTRL/s"},   /* a lower-case letter is part of the label */
      {"Weiter F24", "Weiter\tF24"},
      {"Weiter F25", "Weiter F25"},
      {"Zur\x81" "ck SF12", "Zurück\tSF12"},
      {"Zur\x81" "ck SF13", "Zurück SF13"},
      {"Nur F3x", "Nur F3x"},
      {"@bild.bmp", " "},                     /* a picture without a label of its own */
      {"@bild.bmp,B&ild  F2", "B&ild\tF2"},
  };
  std::string liste;
  // Each text is closed by ";", the last one too; the comparison below finds no extra item for it.
  for (size_t i = 0; i < std::size(faelle); ++i) liste += std::string(faelle[i].text) + ";";
  ASSERT_EQ(add(0, "1", "&Datei", liste.c_str()), 0);
  ASSERT_EQ(starten(), 0);
  std::vector<std::string> erwartet;
  for (const Fall& f : faelle) erwartet.push_back(f.fenster);
  EXPECT_EQ(texte(GetSubMenu(leiste(), 0)), erwartet);
}

TEST_F(Menus, SubItemListsMakeSubMenusWithSeparatorsAndAddingAgainReplacesThem) {
  ASSERT_EQ(add(0, "1", "&Datei"), 0);
  ASSERT_EQ(add(0, "2", "&Bearbeiten", "&Kopieren;;&Einf\x81gen"), 0);
  ASSERT_EQ(add(0, "3", ""), 0);  /* a separator on the bar is not shown */
  ASSERT_EQ(add(0, "4", "&Hilfe"), 0);
  ASSERT_EQ(starten(), 0);
  EXPECT_EQ(texte(leiste()), (std::vector<std::string>{"&Datei", ">&Bearbeiten", "&Hilfe"}));
  EXPECT_EQ(texte(GetSubMenu(leiste(), 1)), (std::vector<std::string>{"&Kopieren", "-", "&Einfügen"}));
  // Numbers go in order to the items that run a command: Datei 2001, Kopieren 2002, Einfügen 2003,
  // Hilfe 2004. Bearbeiten opens a sub-menu and takes none. Hilfe was added as item 4 but is at
  // position 2, as the separator of item 3 is left out.
  EXPECT_EQ(GetMenuItemID(leiste(), 0), 2001u);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(leiste(), 1), 2), 2003u) << "the separator takes no command number";
  EXPECT_EQ(GetMenuItemID(leiste(), 2), 2004u);
  ASSERT_EQ(add(0, "2", "&Bearbeiten"), 0) << "an active menu is rebuilt at once";
  EXPECT_EQ(texte(leiste()), (std::vector<std::string>{"&Datei", "&Bearbeiten", "&Hilfe"}));
  EXPECT_EQ(add(0, "5.1", "Neu"), 6001) << "item 5 has no sub-menu";
  // Refused since the rebuild above: adding item 2 again without a list took its sub-menu away.
  EXPECT_EQ(add(0, "2.1", "Neu"), 6001);
  EXPECT_EQ(add(0, "0", "Neu"), 6001);
  EXPECT_EQ(add(0, "", "Neu"), 6001);
  EXPECT_EQ(add(0, "x", "Neu"), 6001);
}

TEST_F(Menus, ActivateWithAStarChecksAndTheChosenTextSaysSo) {
  ASSERT_EQ(add(0, "1", "&Datei"), 0);
  ASSERT_EQ(add(0, "2", "&Ansicht", "&Raster;@grid.bmp,&Lineal"), 0);
  // The star before the path sets the check mark; the last argument enables the item (1) or greys
  // it (0). Both are set before the start and show once the menu is built.
  EXPECT_EQ(__enamen(0, s("*2.1"), 1), 0);
  EXPECT_EQ(__enamen(0, s("2.2"), 0), 0);
  EXPECT_EQ(__enamen(0, s("2.3"), 1), 6001);
  EXPECT_EQ(__enamen(0, s("3"), 1), 6001);
  EXPECT_EQ(__enamen(1, s("1"), 1), 6007) << "the pop-up menu has no items";
  ASSERT_EQ(starten(), 0);
  EXPECT_EQ(texte(GetSubMenu(leiste(), 1)), (std::vector<std::string>{"*&Raster", "~&Lineal"}));
  // Datei holds 2001, so 2002 is Raster and 2003 Lineal. The macro sees the text without "&", and
  // with a star in front while the item is checked.
  EXPECT_EQ(__actmen(2002), 1);
  EXPECT_EQ(__actmen(2003), 1) << "a grey item chosen by its id still runs";
  EXPECT_EQ(g_log, (std::vector<std::string>{"1:*Raster", "1:Lineal"}));
  EXPECT_EQ(__enamen(0, s("2.1"), 1), 0) << "without the star the check mark goes";
  EXPECT_EQ(texte(GetSubMenu(leiste(), 1)), (std::vector<std::string>{"&Raster", "~&Lineal"}));
}

TEST_F(Menus, AcceleratorsOfTheBarRunTheirItemThroughTheKeyDispatch) {
  ASSERT_EQ(add(0, "1", "&Datei", "\x99" "ffnen   F10;&Sichern   CTRL/S;&Drucken   SF3;&Alles   F17", 7), 0);
  EXPECT_EQ(__ismkey(1068), 0) << "no accelerator before the menu is built";
  ASSERT_EQ(starten(), 0);
  EXPECT_EQ(__ismkey(1068), 1);
  EXPECT_EQ(__ismkey(19), 1) << "Ctrl+S";
  EXPECT_EQ(__ismkey(1086), 1) << "Shift+F3";
  // 17 - 12 = 5, and two keys on from Shift+F3 (1086) gives 1088.
  EXPECT_EQ(__ismkey(1088), 1) << "F17 is Shift+F5";
  EXPECT_EQ(__ismkey(13), 0) << "Return is never Ctrl+M";
  // The four items here end at 2004, so command numbers are recognised by their range and not by
  // an existing item.
  EXPECT_EQ(__ismkey(2399), 1);
  EXPECT_EQ(__ismkey(2500), 0);
  // A result other than the key itself counts as handled; the log then shows that each key ran its
  // own item.
  for (int k : {1068, 19, 1086, 1088}) EXPECT_NE(__key_dispatch(k), k);
  EXPECT_EQ(g_log, (std::vector<std::string>{"7:\x99" "ffnen", "7:Sichern", "7:Drucken", "7:Alles"}))
      << "ZOLM_GR_MENUE$ is code page 850";
}

TEST_F(Menus, TheMenuEventCanCancelACommand) {
  ASSERT_EQ(add(0, "1", "&Datei", "&Neu;&Ende", 3), 0);
  ASSERT_EQ(starten(), 0);
  // Static because the handler below is a lambda without captures, which is what converts to the
  // plain function pointer of gfunkma.
  static int refuse = 0;
  gfunknr[135] = 1;
  gfunkma[135] = [](int) {
    g_log.push_back("MENUE " + menuetext());
    if (refuse) zo_event_result = 0;
    return 1;
  };
  refuse = 1;
  // Ende is 2002. The event runs before the item's macro; with zo_event_result at 0 the macro is
  // skipped and 998 comes back. The second call passes although the handler never sets the result
  // back, so the log holds two events but one "3:Ende".
  EXPECT_EQ(__actmen(2002), 998);
  refuse = 0;
  EXPECT_EQ(__actmen(2002), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"MENUE Ende", "MENUE Ende", "3:Ende"}));
}

TEST_F(Menus, StartingErrors) {
  EXPECT_EQ(starten(0), 6008);
  EXPECT_EQ(starten(1), 6008);
  ASSERT_EQ(add(0, "1", "&Datei"), 0);
  // A window open on level 1 blocks the bar with 6016; after it is closed the same call succeeds.
  __window(0, 0, 5, 20, 1, 0, const_cast<char*>("Unter"), 0);
  EXPECT_EQ(starten(0), 6016);
  __wclose(1);
  ASSERT_EQ(starten(0), 0);
  EXPECT_EQ(starten(0), 6002);
}

TEST_F(Menus, TheFourHundredthCommandItemOfTheBarIsRefused) {
  std::string liste;
  // The 399 entries hang under "A", which opens a sub-menu and takes no number, so they use 2001
  // to 2399. "B" would then be command 400.
  for (int i = 0; i < 399; ++i) liste += "x;";
  ASSERT_EQ(add(0, "1", "A", liste.c_str()), 0);
  ASSERT_EQ(starten(), 0) << "399 commands fit";
  ASSERT_EQ(add(0, "2", "B"), 6003) << "the rebuild of the active menu fails";
}

TEST_F(Menus, SubMenusNestNineLevelsDeep) {
  std::string pfad = "1";
  ASSERT_EQ(add(0, "1", "A", "x"), 0);
  /* The item at a path of k numbers lies on nesting level k - 1 (0: the bar). */
  for (int k = 1; k <= 9; ++k) {
    // Each round replaces the "x" of the round before with an item that has its own list: "1.1" is
    // added for k = 2, and its "x" lies at "1.1.1".
    ASSERT_EQ(add(0, pfad.c_str(), "A", "x"), 0) << pfad;
    pfad += ".1";
  }
  ASSERT_EQ(starten(), 0);
  // The path now has ten numbers, so the item lies on level 9 and its list would need level 10.
  // The add itself reports this because the active menu is rebuilt at once.
  ASSERT_EQ(add(0, pfad.c_str(), "A", "x"), 6011) << "an item of the tenth level cannot open another one";
}

/* Window-layer calls that fail on purpose. */
BOOL append_kein_trenner(HMENU m, UINT f, UINT_PTR i, LPCSTR t) {
  // Other kinds of items still go to AppendMenuA, here and in the two functions below, so the
  // error number can be traced to the one refused kind.
  return (f & MF_SEPARATOR) ? FALSE : AppendMenuA(m, f, i, t);
}
BOOL append_kein_befehl(HMENU m, UINT f, UINT_PTR i, LPCSTR t) {
  return (f & (MF_SEPARATOR | MF_POPUP)) ? AppendMenuA(m, f, i, t) : FALSE;
}
BOOL append_kein_popup(HMENU m, UINT f, UINT_PTR i, LPCSTR t) {
  return (f & MF_POPUP) ? FALSE : AppendMenuA(m, f, i, t);
}
BOOL destroy_nie(HMENU) { return FALSE; }
BOOL set_nie(HWND, HMENU) { return FALSE; }
BOOL track_nie(HMENU, UINT, int, int, int, HWND, const RECT*) { return FALSE; }

TEST_F(Menus, FailingWindowLayerCallsGiveTheirErrorNumbers) {
  // "Eins" with "a;;b" needs a sub-menu, two commands and a separator, so each refused kind of
  // append is met while building.
  ASSERT_EQ(add(1, "1", "Eins", "a;;b"), 0);
  ASSERT_EQ(add(0, "1", "Eins", "a;;b"), 0);
  struct Fall {
    void (*setzen)();
    int menu;
    int erwartet;
  };
  // SetMenu attaches the bar and TrackPopupMenu shows the pop-up, hence menu 0 for 6015 and menu 1
  // for 6017.
  const Fall faelle[] = {
      {[] { zolm::menue_api.append = append_kein_popup; }, 0, 6011},
      {[] { zolm::menue_api.append = append_kein_befehl; }, 1, 6012},
      {[] { zolm::menue_api.append = append_kein_trenner; }, 1, 6013},
      {[] { zolm::menue_api.set = set_nie; }, 0, 6015},
      {[] { zolm::menue_api.track = track_nie; }, 1, 6017},
  };
  for (const Fall& f : faelle) {
    zolm::menue_api = saved_api;
    f.setzen();
    EXPECT_EQ(starten(f.menu), f.erwartet);
  }
  zolm::menue_api = saved_api;
  // The bar must be standing before destroy is replaced, as 6014 needs a built menu to fail on.
  // The start also shows that the failed ones do not block it.
  ASSERT_EQ(starten(0), 0);
  zolm::menue_api.destroy = destroy_nie;
  EXPECT_EQ(__menue_neu(), 6014);
}

TEST_F(Menus, ThePopUpCannotBeChangedWhileItIsShown) {
  ASSERT_EQ(add(1, "1", "&Eins", "", 5), 0);
  ASSERT_EQ(add(1, "2", "&Zwei", "", 6), 0);
  // Starts at -1, which is no result of a call checked here, so a macro that never ran cannot pass
  // for one that got 6010.
  static int ergebnis = -1;
  auto macro = [](int) {
    ergebnis = __enamen(1, s("1"), 0);
    g_log.push_back("popup " + menuetext());
    return 1;
  };
  ASSERT_EQ(__addmen(1, s("2"), s("&Zwei"), s(""), macro, 6), 0);
  /* Once the pop-up is shown: Down selects "Eins", Down "Zwei", Return
  ** chooses it. */
  SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
    // starten(1) does not return while the pop-up is open, so the keys have to come from a timer.
    // Killing it first makes it fire once.
    KillTimer(nullptr, id);
    for (UINT vk : {VK_DOWN, VK_DOWN, VK_RETURN}) {
      bool ext = false;
      unsigned scan = display::vk_to_scan(vk, &ext);
      display::input_key(vk, scan, ext, true);
      display::input_key(vk, scan, ext, false);
    }
  });
  EXPECT_EQ(starten(1), 0);
  EXPECT_EQ(ergebnis, 6010);
  EXPECT_EQ(g_log, std::vector<std::string>{"popup Zwei"});
  EXPECT_EQ(__enamen(1, s("1"), 0), 0) << "after the pop-up closed";
}

/* ---------------------------------------------------------------- leaving a running macro */

int g_guards = 0;
// Counts the objects alive. g_guards returns to 0 only when the destructors of the frames that
// were left have run.
struct Guard {
  Guard() { ++g_guards; }
  ~Guard() { --g_guards; }
};

// Puts the choice of 2002 in place before it waits, so __wait_key finds it at once. With
// longjmp_fl set the wait never returns here and the last entry stays out of the log.
int wartendes_macro(int) {
  Guard g;
  std::vector<std::string> owned(3, "resource");
  g_log.push_back("A " + menuetext());
  zolm::tast_menu(2002);      /* the user chooses B while A waits */
  __wait_key();
  g_log.push_back("A after the wait");
  return 1;
}

// Logs 0 guards when the waiting macro's frame is already gone and 1 when it is still on the stack
// below.
int macro_b(int) {
  g_log.push_back("B " + menuetext() + " guards " + std::to_string(g_guards));
  return 1;
}

TEST_F(Menus, ChoosingAnotherItemLeavesTheRunningMacroAndRunsTheNewOne) {
  ASSERT_EQ(__addmen(0, s("1"), s("&A"), s(""), wartendes_macro, 1), 0);
  ASSERT_EQ(__addmen(0, s("2"), s("&B"), s(""), macro_b, 2), 0);
  ASSERT_EQ(starten(), 0);
  fu_flag = 0;
  // This one call covers both macros: A is left in its wait and B has run before it returns.
  EXPECT_EQ(__actmen(2001), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A A", "B B guards 0"}))
      << "A's frames were unwound (their objects destroyed) before B ran";
  EXPECT_EQ(g_guards, 0);
  EXPECT_EQ(fu_flag, 0);
  g_log.clear();
  EXPECT_EQ(__actmen(2002), 1) << "the dispatcher is usable again";
  EXPECT_EQ(g_log, std::vector<std::string>{"B B guards 0"});
}

TEST_F(Menus, WithoutLongjmpTheRunningMacroGoesOn) {
  // B now runs inside A's __wait_key, so A's guard is still alive when B logs, and A carries on
  // behind its wait.
  longjmp_fl = 0;
  ASSERT_EQ(__addmen(0, s("1"), s("&A"), s(""), wartendes_macro, 1), 0);
  ASSERT_EQ(__addmen(0, s("2"), s("&B"), s(""), macro_b, 2), 0);
  ASSERT_EQ(starten(), 0);
  EXPECT_EQ(__actmen(2001), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A A", "B B guards 1", "A after the wait"}));
}

}  // namespace
