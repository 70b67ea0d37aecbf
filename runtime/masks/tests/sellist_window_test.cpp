/*
** The selection list in this process on the headless display with a main
** window: each list runs on queued key codes. The tests bind their own
** routines to the list's events (F1 looks at the list window: its level,
** the text of its rows, the current index), as a program binds macros with
** ON SELECT(...).
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/buttonbar.h"
#include "core/drawlist.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "graphics/grafik.h"
#include "platform/controls.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "testsupport/start.h"
#include "zolm.h"
#include "runtime/masks/tests/popupmenue.h"

using namespace zolm;

namespace {

const int kHeadless = (win::set_env("ZOLM_DISPLAY", "headless"), win::set_env("ZOLM_SCREEN", "1024x768"), 0);

/* What a look at the list saw. */
struct Blick {
  int ebene = -1, zeilen = 0, index = 0, pos = 0;
  std::vector<std::string> reihen;
  std::string kopf; /* row 1 of the window below an inner item window */
};
std::vector<Blick> blicke;
std::function<void()> im_makro;
int sprung = 0;
std::vector<int> endmakro_werte;

std::string trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a);
}

int ansehen(int) {
  Blick b;
  b.ebene = wtiefe;
  b.zeilen = wlevel[wtiefe].zeilen;
  b.index = zo_sela;
  b.pos = zo_sel_pos;
  const int spalten = wlevel[wtiefe].spalten;
  for (int r = 1; r <= b.zeilen; ++r) {
    std::string z(static_cast<size_t>(spalten), ' ');
    textzeile(wtiefe, r, z.data(), spalten);
    b.reihen.push_back(trim(z));
  }
  if (wtiefe >= 2 && wlevel[wtiefe].unteres) {
    const int unten = wlevel[wtiefe - 1].spalten;
    std::string z(static_cast<size_t>(unten), ' ');
    textzeile(wtiefe - 1, 1, z.data(), unten);
    b.kopf = trim(z);
  }
  blicke.push_back(b);
  if (im_makro) im_makro();
  return 1;
}

int makros(int n) {
  endmakro_werte.push_back(n * 1000 + static_cast<int>(sel_ergebnis));
  return 1;
}

/* A constant for an argument (a temporary of the run time's ring) and a
** text of the program's own (an item). */
STRING s(const char* t) { return __konst(t); }
STRING eigen(const char* t) {
  STRING r = __hinit(1);
  __zuwc(r, t);
  return r;
}

void tasten(std::initializer_list<int> k) {
  for (int c : k) tast_code(c);
}

/* The items "Eintrag 1".."Eintrag n" (entry 0 unused). */
std::vector<STRING> eintraege(int n, const char* vorsilbe = "Eintrag ") {
  std::vector<STRING> v(static_cast<size_t>(n) + 1, nullptr);
  for (int i = 1; i <= n; ++i) v[static_cast<size_t>(i)] = eigen((std::string(vorsilbe) + std::to_string(i)).c_str());
  return v;
}

class Auswahlliste : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)kHeadless;
    zolm_test::programm_einmal_starten("/opt/zolm/listentest");
  }
  void SetUp() override {
    __wclear();
    clear_queues();
    __pump();
    clear_queues();
    hilf_frei = 0;
    blicke.clear();
    endmakro_werte.clear();
    im_makro = nullptr;
    wx = wy = 0;
    windowpos_fl = 1;
    windmax = 50;
    seldouble_fl = 1;
    sprung = 0;
    for (int n = 0; n < 1424; ++n) {
      gfunkma[n] = nullptr;
      gfunknr[n] = 0;
    }
    binden(101);
  }
  void TearDown() override {
    __wclear();
    __pump();
    clear_queues();
    im_makro = nullptr;
  }
  static void binden(int ev) {
    gfunkma[ev] = ansehen;
    gfunknr[ev] = 1;
  }
  /* A WAIT list with a title and no columns. */
  static int liste(std::vector<STRING>& items, const char* pre, int rows_max = 10, int exitkeys = 0,
                   int minrows = 0, const char* spalten = "", const char* kopf = "") {
    select_ymax = rows_max;
    return __sela(&sprung, nullptr, makros, 1, 0, -1, items.data(), s(pre), static_cast<int>(items.size()) - 1,
                  s("Auswahl"), s(kopf), 7, 1, 3, s(""), 0, s(spalten), minrows, s("#"), exitkeys);
  }
};

}  // namespace

TEST_F(Auswahlliste, APreselectedItemNearTheEndShowsTheLastFullPage) {
  auto items = eintraege(27);
  /* With ZOLM_SNAPSHOTS set the screen is kept for a look at it. */
  if (const char* d = std::getenv("ZOLM_SNAPSHOTS")) {
    const std::string png = std::string(d) + "/selecta27.png";
    im_makro = [png] { win::automation::snapshot_png(png.c_str()); };
  }
  tasten({1059, 1080, 1080, 13});
  EXPECT_EQ(liste(items, "Eintrag 25"), 27) << "Down, Down, Return from item 25";
  ASSERT_EQ(blicke.size(), 1u);
  const Blick& b = blicke[0];
  EXPECT_EQ(b.ebene, 1);
  EXPECT_EQ(b.index, 25);
  EXPECT_EQ(b.pos, 8);
  ASSERT_EQ(b.reihen.size(), 10u);
  EXPECT_EQ(b.reihen.front(), "Eintrag 18");
  EXPECT_EQ(b.reihen.back(), "Eintrag 27");
  EXPECT_EQ(wtiefe, 0) << "the list's window is closed";
  EXPECT_EQ(sel_aktiv, 0);
}

TEST_F(Auswahlliste, KeysEndTheListWithTheirResults) {
  struct Fall {
    const char* name;
    std::vector<int> keys;
    const char* pre;
    int exitkeys;
    int erwartet;
  } faelle[] = {
      {"Return on the first item", {13}, "", 0, 1},
      {"Esc", {1080, 27}, "", 0, 0},
      {"unknown preselect starts on item 1", {13}, "nichts", 0, 1},
      {"PgDn shows the next page", {1081, 13}, "", 0, 11},
      {"PgDn to the last page ends it at the last item", {1081, 1081, 1080, 13}, "", 0, 19},
      {"PgUp from row 3 of the first page goes to row 1", {1080, 1080, 1073, 13}, "", 0, 1},
      {"Up on row 1 of a later page scrolls back one", {1081, 1072, 13}, "", 0, 10},
      {"Tab with exit keys", {9}, "", 1, -9},
      {"Shift+Tab with exit keys", {1015}, "", 1, -1015},
      {"Left with exit keys", {1075}, "", 1, -1075},
      {"Right with exit keys", {1077}, "", 1, -1077},
  };
  for (const Fall& f : faelle) {
    hilf_frei = 0;
    auto items = eintraege(27);
    for (int k : f.keys) tast_code(k);
    EXPECT_EQ(liste(items, f.pre, 10, f.exitkeys), f.erwartet) << f.name;
    EXPECT_EQ(wtiefe, 0) << f.name;
    clear_queues();
  }
}

TEST_F(Auswahlliste, NoItemsAnswersMinusOneWithoutAWindow) {
  auto items = eintraege(0);
  items.push_back(nullptr);
  EXPECT_EQ(__sela(&sprung, nullptr, makros, 1, 0, -1, items.data(), s(""), 0, s("x"), s(""), 0, 1, 3, s(""), 0,
                   s(""), 0, s(""), 0),
            -1);
  EXPECT_EQ(wtiefe, 0);
  EXPECT_EQ(sel_aktiv, 0);
}

TEST_F(Auswahlliste, DownOnTheLastItemBeepsAndStillRunsTheMovementMacro) {
  auto items = eintraege(27);
  /* ON SELECT(CURSU): look, then ENDSELECT. */
  binden(128);
  im_makro = [] {
    endselect = 2;
    sprung = 1;
  };
  tasten({1080});
  EXPECT_EQ(liste(items, "Eintrag 27"), 27);
  ASSERT_EQ(blicke.size(), 1u);
  EXPECT_EQ(blicke[0].index, 27) << "the cursor stayed on the last item";
  EXPECT_EQ(sprung, 0) << "the jump flag is put back";
}

TEST_F(Auswahlliste, QuitSelectFromAMacroAnswersZero) {
  auto items = eintraege(5);
  im_makro = [] {
    endselect = 1;
    sprung = 1;
  };
  tasten({1080, 1059});
  EXPECT_EQ(liste(items, ""), 0);
}

TEST_F(Auswahlliste, AMacroThatMovesTheIndexRepositionsTheCursor) {
  struct Fall {
    int gesetzt, erwartet;
  } faelle[] = {{0, 1}, {99, 27}, {14, 14}};
  for (const Fall& f : faelle) {
    hilf_frei = 0;
    auto items = eintraege(27);
    const int ziel = f.gesetzt;
    im_makro = [ziel] { zo_sela = ziel; };
    tasten({1059, 13});
    EXPECT_EQ(liste(items, "Eintrag 5"), f.erwartet) << "ZOLM_SELECTA set to " << f.gesetzt;
    clear_queues();
  }
}

TEST_F(Auswahlliste, FewItemsGetTheMinimumRows) {
  auto items = eintraege(3);
  tasten({1059, 13});
  EXPECT_EQ(liste(items, "", 10, 0, 5), 1);
  ASSERT_EQ(blicke.size(), 1u);
  EXPECT_EQ(blicke[0].zeilen, 5);
  EXPECT_EQ(blicke[0].reihen[2], "Eintrag 3");
  EXPECT_EQ(blicke[0].reihen[3], "");
}

TEST_F(Auswahlliste, ATypedCharacterGoesToTheKeyMacroOrBeeps) {
  auto items = eintraege(5);
  binden(136);
  im_makro = [] {
    if (e_sel_key == 'x') {
      endselect = 2;
      sprung = 1;
      zo_sela = 4;
    }
  };
  tasten({'x'});
  EXPECT_EQ(liste(items, ""), 4);
}

TEST_F(Auswahlliste, ADoubleClickOnALineChoosesIt) {
  auto items = eintraege(27);
  im_makro = [] {
    mouse_wtiefe = wtiefe;
    mouse_x = 3;
    mouse_y = 4;
  };
  tasten({1059, -2});
  EXPECT_EQ(liste(items, ""), 4);
  EXPECT_EQ(e_sel_info, 2);
}

TEST_F(Auswahlliste, AClickMovesTheCursorAndASecondClickChooses) {
  auto items = eintraege(27);
  im_makro = [] {
    mouse_wtiefe = wtiefe;
    mouse_x = 3;
    mouse_y = 6;
  };
  tasten({1059, -1, -1});
  EXPECT_EQ(liste(items, ""), 6);
}

TEST_F(Auswahlliste, WithExitKeysAClickFarBelowTheLinesAnswersMinusOne) {
  auto items = eintraege(3);
  im_makro = [] {
    mouse_wtiefe = wtiefe;
    mouse_x = 3;
    mouse_y = 9;
  };
  tasten({1059, -1});
  EXPECT_EQ(liste(items, "", 10, 1, 5), -1);
}

TEST_F(Auswahlliste, ColumnsAreAlignedBySeparatorAndHeaderMarks) {
  std::vector<STRING> items = {nullptr, eigen("a;1"), eigen("bbbb;222"), eigen("cc"), eigen("#2Summe;>9")};
  if (const char* d = std::getenv("ZOLM_SNAPSHOTS")) {
    const std::string png = std::string(d) + "/selecta_spalten.png";
    im_makro = [png] { win::automation::snapshot_png(png.c_str()); };
  }
  tasten({1059, 13});
  select_ymax = 10;
  EXPECT_EQ(__sela(&sprung, nullptr, makros, 1, 0, -1, items.data(), s(""), 4, s("Spalten"), s("Name;>Wert"), 7,
                   1, 3, s(""), 0, s(";>^"), 0, s("#"), 0),
            1);
  ASSERT_EQ(blicke.size(), 1u);
  const Blick& b = blicke[0];
  ASSERT_EQ(b.reihen.size(), 5u) << "header row and four items";
  EXPECT_EQ(b.reihen[0].substr(0, 4), "Name");
  EXPECT_NE(b.reihen[0].find("Wert"), std::string::npos);
  EXPECT_EQ(b.reihen[3], "cc") << "a missing cell is empty";
  EXPECT_EQ(b.reihen[4].substr(0, 5), "Summe") << "the special-line prefix is not drawn";
  /* right-aligned: the values end in the same cell (give or take the
  ** rounding of a proportional font to the character grid) */
  const double ende1 = static_cast<double>(b.reihen[1].find_last_not_of(' '));
  const double ende2 = static_cast<double>(b.reihen[2].find_last_not_of(' '));
  EXPECT_NEAR(ende1, ende2, 1.0) << "[" << b.reihen[1] << "] [" << b.reihen[2] << "]";
  EXPECT_GT(b.reihen[1].find('1'), b.reihen[1].find('a') + 3);
}

TEST_F(Auswahlliste, RefreshWithMoreItemsLetsTheUserPageToThem) {
  auto items = eintraege(40);
  binden(131); /* PGDN */
  int runde = 0;
  im_makro = [&runde] {
    if (runde++ == 0) __selarfr(40, 0, nullptr);
  };
  tasten({1081, 1081, 1081, 13});
  select_ymax = 10;
  const int r = __sela(&sprung, nullptr, makros, 1, 0, -1, items.data(), s(""), 20, s("t"), s(""), 0, 1, 3, s(""), 0,
                       s(""), 0, s(""), 0);
  EXPECT_EQ(r, 31) << "three pages after the list grew to 40 items";
  EXPECT_EQ(__selarfr(10, 0, nullptr), 0) << "no list open";
}

TEST_F(Auswahlliste, NowaitReturnsAtOnceAndTheCompletionMacroGetsTheResult) {
  auto items = eintraege(8);
  select_ymax = 10;
  const int r = __sela(&sprung, nullptr, makros, 0, 7, -1, items.data(), s(""), 8, s("frei"), s(""), 0, 1, 3, s(""),
                       0, s(""), 0, s(""), 0);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(wtiefe, 1);
  EXPECT_EQ(__key_dispatch(1080), 997);
  EXPECT_EQ(__key_dispatch(1080), 997);
  EXPECT_TRUE(endmakro_werte.empty());
  EXPECT_EQ(__key_dispatch(13), 997);
  ASSERT_EQ(endmakro_werte.size(), 1u);
  EXPECT_EQ(endmakro_werte[0], 7003);
  EXPECT_EQ(wtiefe, 0);
  EXPECT_EQ(sel_aktiv, 0);
}

TEST_F(Auswahlliste, LongItemsGrowTheRowBuffers) {
  std::string lang(3000, 'x');
  lang += "Ende";
  std::vector<STRING> items = {nullptr, eigen("kurz"), eigen(lang.c_str())};
  tasten({1077, 1077, 1080, 13});
  select_ymax = 10;
  EXPECT_EQ(__sela(&sprung, nullptr, makros, 1, 0, -1, items.data(), s(""), 2, s("lang"), s(""), 0, 1, 3, s(""), 0,
                   s(""), 0, s(""), 0),
            2);
}

TEST_F(Auswahlliste, TheHeldScrollButtonOfAListWindowGivesItsKey) {
  EXPECT_EQ(__radio_wert(), 0) << "no list window";
  wreq.listen_art = 1;
  wreq.listen_zeilen = 10;
  wreq.listen_gesamt = 20;
  ASSERT_TRUE(__window(0, 0, 10, 20, 1, 1, const_cast<char*>("Liste"), 0));
  const int L = wtiefe;
  EXPECT_EQ(__radio_wert(), 0) << "no button held";
  const int codes[4] = {1072, 1073, 1081, 1080};
  for (int i = 0; i < 4; ++i) {
    win::HWND b = win::GetDlgItem(wlevel[L].hwnd, 1196 + 4 * L + i);
    ASSERT_NE(b, nullptr) << i;
    win::SendMessageA(b, win::BM_SETSTATE, 1, 0);
    EXPECT_EQ(__radio_wert(), codes[i]) << "button " << i;
    win::SendMessageA(b, win::BM_SETSTATE, 0, 0);
  }
  EXPECT_EQ(__radio_wert(), 0);
}

TEST_F(Auswahlliste, MovingThroughTheListKeepsOnePageInTheDrawingList) {
  auto items = eintraege(200);
  std::vector<int> anzahl;
  im_makro = [&anzahl] { anzahl.push_back(zliste_anzahl(wtiefe)); };
  tast_code(1059);
  for (int i = 0; i < 60; ++i) tast_code(1080);
  for (int i = 0; i < 5; ++i) tast_code(1081);
  for (int i = 0; i < 30; ++i) tast_code(1072);
  tasten({1059, 27});
  EXPECT_EQ(liste(items, ""), 0);
  ASSERT_EQ(anzahl.size(), 2u);
  EXPECT_LE(anzahl[1], anzahl[0]) << "the drawing list did not grow with the moves";
}

/* Real clicks through the automation driver: the script's commands run
** while the list waits for a key, at the screen position of a row. */
std::string klick_auf_zeile(int zeile, const char* art) {
  const Level& l = wlevel[wtiefe];
  win::POINT p{font_brei * 3, (font_hoe + 1) * (zeile - 1) + (font_hoe + 1) / 2};
  win::ClientToScreen(l.hwnd, &p);
  return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + (*art ? std::string(" ") + art : "") + "\n";
}

TEST_F(Auswahlliste, RealClicksChooseALine) {
  struct Fall {
    const char* name;
    std::vector<std::pair<int, const char*>> klicks;
    int erwartet;
  } faelle[] = {
      {"a double click chooses its line", {{4, "double"}}, 4},
      {"a click moves the cursor, a second click on it chooses", {{6, ""}, {6, ""}}, 6},
  };
  for (const Fall& f : faelle) {
    hilf_frei = 0;
    auto items = eintraege(27);
    const auto klicks = f.klicks;
    /* F1 starts the clicks once the list's window is there. */
    im_makro = [klicks] {
      std::string skript;
      /* apart by more than the double-click time: two single clicks */
      for (auto& [zeile, art] : klicks) skript += (skript.empty() ? "" : "wait 700\n") + klick_auf_zeile(zeile, art);
      win::automation::script_start_text(skript);
    };
    tasten({1059});
    EXPECT_EQ(liste(items, ""), f.erwartet) << f.name;
    EXPECT_EQ(wtiefe, 0) << f.name;
    /* the list ended on the last press; its release is not needed */
    win::automation::script_start_text("");
    clear_queues();
  }
}

TEST_F(Auswahlliste, AnEmptyTitleInsideAWindowUsesThatWindow) {
  struct Fall {
    const char* name;
    const char* kopf;
    int ebene_plus, zeilen, ergebnis; /* where the items stand, their rows, the item after PgDn */
  } faelle[] = {
      {"no header: the window's 6 rows", "", 0, 6, 7},
      {"a header in row 1, the items in a window inside it", "Kopfzeile", 1, 5, 6},
  };
  for (const Fall& f : faelle) {
    blicke.clear();
    hilf_frei = 0;
    ASSERT_TRUE(__window(0, 0, 6, 30, 1, 1, const_cast<char*>("Fenster"), 0));
    const int L = wtiefe;
    wlevel[L].eingabe_art = 1;
    auto items = eintraege(27);
    /* With ZOLM_SNAPSHOTS set the screen is kept for a look at it. */
    const char* d = std::getenv("ZOLM_SNAPSHOTS");
    im_makro = nullptr;
    if (d && *f.kopf) {
      const std::string png = std::string(d) + "/auswahl_kopf_innen.png";
      im_makro = [png] { win::automation::snapshot_png(png.c_str()); };
    }
    tasten({1059, 1081, 13});
    EXPECT_EQ(__sela(&sprung, nullptr, makros, 1, 0, -1, items.data(), s(""), 27, s(""), s(f.kopf), 0, 1, 3, s(""), 0,
                     s(""), 0, s(""), 0),
              f.ergebnis)
        << f.name;
    ASSERT_EQ(blicke.size(), 1u) << f.name;
    EXPECT_EQ(blicke[0].ebene, L + f.ebene_plus) << f.name;
    EXPECT_EQ(blicke[0].zeilen, f.zeilen) << f.name;
    EXPECT_EQ(blicke[0].reihen[0], "Eintrag 1") << f.name << ": the first item in the first row";
    if (*f.kopf) {
      EXPECT_EQ(blicke[0].kopf, f.kopf) << f.name;
    }
    EXPECT_EQ(wtiefe, L) << f.name << ": the program's window stays open, the inner one is closed";
    EXPECT_EQ(wlevel[L].eingabe_art, 1) << f.name << ": the level's input kind is put back";
    wlevel[L].eingabe_art = 0;
    __wclose(1);
    clear_queues();
  }
  im_makro = nullptr;
}

TEST_F(Auswahlliste, AMacroThatTakesLongerThan200MsGetsTheWaitPointer) {
  /* the pointer of the list's level after 300 ms of work in F2's macro,
  ** and at once in F1's (after the slow one) */
  static std::vector<int> zeiger;
  zeiger.clear();
  gfunkma[102] = [](int) {
    win::sleep_ms(300);
    __pump();
    zeiger.push_back(wlevel[wtiefe].zeiger);
    return 1;
  };
  gfunknr[102] = 1;
  im_makro = [] {
    __pump();
    zeiger.push_back(wlevel[wtiefe].zeiger);
  };
  auto items = eintraege(27);
  tasten({1060, 1059, 27});
  EXPECT_EQ(liste(items, ""), 0);
  EXPECT_EQ(zeiger, (std::vector<int>{0, 1})) << "the wait pointer in the slow macro only";
  im_makro = nullptr;
  gfunkma[102] = nullptr;
  gfunknr[102] = 0;
}

TEST_F(Auswahlliste, AClickOnTheHeaderAboveTheInnerWindowRunsOnMouse) {
  ASSERT_TRUE(__window(0, 0, 6, 30, 1, 1, const_cast<char*>("Fenster"), 0));
  const int L = wtiefe;
  static std::vector<int> klicks;
  klicks.clear();
  gfunkma[132] = [](int) {
    klicks.push_back(wtiefe);
    return 1;
  };
  gfunknr[132] = 1;
  /* F1 clicks on the header, row 1 of the program's window; Esc ends */
  im_makro = [L] {
    win::POINT p{font_brei * 3, (font_hoe + 1) / 2};
    win::ClientToScreen(wlevel[L].hwnd, &p);
    win::automation::script_start_text("click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nkey Esc\n");
  };
  auto items = eintraege(27);
  tasten({1059});
  EXPECT_EQ(__sela(&sprung, nullptr, makros, 1, 0, -1, items.data(), s(""), 27, s(""), s("Kopfzeile"), 0, 1, 3, s(""),
                   0, s(""), 0, s(""), 0),
            0);
  EXPECT_EQ(klicks, std::vector<int>{L + 1}) << "ON MOUSE ran once, with the items' window current";
  EXPECT_EQ(wtiefe, L);
  win::automation::script_start_text("");
  im_makro = nullptr;
  gfunkma[132] = nullptr;
  gfunknr[132] = 0;
  __wclose(1);
}

TEST_F(Auswahlliste, ANowaitListClosedByTheProgramIsForgotten) {
  auto items = eintraege(8);
  select_ymax = 10;
  ASSERT_EQ(__sela(&sprung, nullptr, makros, 0, 7, -1, items.data(), s(""), 8, s("frei"), s(""), 0, 1, 3, s(""), 0,
                   s(""), 0, s(""), 0),
            0);
  EXPECT_EQ(sel_aktiv, 1);
  __wclear();
  EXPECT_EQ(sel_aktiv, 0);
  EXPECT_EQ(__selarfr(10, 0, nullptr), 0) << "no list any more";
  EXPECT_TRUE(endmakro_werte.empty());
}

/* The list window is as wide as its widest item, wherever that item stands
** among items that differ from their neighbours only in their digits. */
TEST_F(Auswahlliste, TheWindowFitsTheWidestItemAmongItemsOfOneShape) {
  auto breite = [this](std::vector<STRING>& items) {
    int spalten = 0;
    im_makro = [&spalten] { spalten = wlevel[wtiefe].spalten; };
    tasten({1059, 13});
    liste(items, "");
    im_makro = nullptr;
    return spalten;
  };
  std::vector<STRING> allein = {nullptr, eigen("Artikel WWWW 999")};
  const int soll = breite(allein);
  ASSERT_GT(soll, 0);
  for (int wo : {1, 150, 300}) {
    std::vector<STRING> items = eintraege(300, "Artikel 1000 ");
    items[static_cast<size_t>(wo)] = eigen("Artikel WWWW 999");
    EXPECT_EQ(breite(items), soll) << "widest item at " << wo;
  }
  std::vector<STRING> ziffern = eintraege(300, "Artikel 1000 ");
  EXPECT_LT(breite(ziffern), soll);
}

namespace {

std::vector<int> gemerkt;
int spalte_merken(int) {
  gemerkt.push_back(e_sel_column);
  return 1;
}
/* The macro that opens a pop-up menu (its flags go to popup_flags). */
using popuptest::popup_flags;
int popup_oeffnen(int) { return popuptest::popup_oeffnen_mit(makros); }
/* F5 of a list: other labels and another switch value. */
int umstellen(int) {
  __onselfu(2, const_cast<char*>("LISTE"));
  bell_fl = 0;
  return 1;
}

}  // namespace

/* A right click without Shift, Ctrl or Alt and without ON SELECT(RMOUSE)
** is Esc, on the items as on the header window below them. */
TEST_F(Auswahlliste, APlainRightClickIsEscOnTheHeaderToo) {
  struct Fall {
    const char* wo;
    int darunter; /* levels below the items' window */
  } const faelle[] = {{"on the items", 0}, {"on the header", 1}};
  for (const Fall& f : faelle) {
    ASSERT_TRUE(__window(0, 0, 8, 30, 1, 1, const_cast<char*>("Fenster"), 0));
    const int L = wtiefe;
    const int u = f.darunter;
    im_makro = [u] {
      mouse_wtiefe = wtiefe - u;
      mouse_x = 3;
      mouse_y = 2;
    };
    auto items = eintraege(5);
    tasten({1059, -3, 13});
    EXPECT_EQ(__sela(&sprung, nullptr, makros, 1, 0, -1, items.data(), s(""), 5, s(""), s("Kopfzeile"), 0, 1, 3,
                     s(""), 0, s(""), 0, s(""), 0),
              0)
        << f.wo << ": Return would have chosen an item";
    EXPECT_EQ(wtiefe, L) << f.wo;
    __wclose(1);
    clear_queues();
  }
  im_makro = nullptr;
}

/* ON MOUSE for a click on the header above the items' window sees the
** column under the mouse in ZOLM_SELECT_COLUMN. */
TEST_F(Auswahlliste, OnMouseOnTheHeaderSeesTheHeadingsColumn) {
  std::vector<STRING> items = {nullptr, eigen("a;1"), eigen("bbbb;222"), eigen("cc;3")};
  gfunkma[132] = spalte_merken;
  gfunknr[132] = 1;
  struct Fall {
    const char* ueberschrift; /* the heading clicked */
    int spalte;
  } const faelle[] = {{"Name", 1}, {"Wert", 2}};
  for (const Fall& f : faelle) {
    ASSERT_TRUE(__window(0, 0, 8, 30, 1, 1, const_cast<char*>("Fenster"), 0));
    const int L = wtiefe;
    gemerkt.clear();
    const std::string u = f.ueberschrift;
    im_makro = [L, u] {
      std::string z(static_cast<size_t>(wlevel[L].spalten), ' ');
      textzeile(L, 1, z.data(), wlevel[L].spalten);
      mouse_wtiefe = L;
      mouse_x = static_cast<int>(z.find(u)) + 2;
      mouse_y = 1;
    };
    tasten({1059, -1, 27});
    select_ymax = 10;
    EXPECT_EQ(__sela(&sprung, nullptr, makros, 1, 0, -1, items.data(), s(""), 3, s(""), s("Name;Wert"), 7, 1, 3,
                     s(""), 0, s(";>^"), 0, s("#"), 0),
              0);
    EXPECT_EQ(gemerkt, std::vector<int>{f.spalte}) << "clicked on " << f.ueberschrift;
    __wclose(1);
    clear_queues();
  }
  im_makro = nullptr;
  gfunkma[132] = nullptr;
  gfunknr[132] = 0;
}

/* A pop-up menu opened by ON SELECT(RBUTTONUP) takes its choice from the
** right button, as one opened while the right button is down; one opened
** by a key's macro from the left. */
TEST_F(Auswahlliste, APopUpMenuOfTheRButtonUpMacroTracksTheRightButton) {
  struct Fall {
    int taste, ereignis;
    bool rechts;
  } const faelle[] = {{-4, 489, true}, {1060, 102, false}};
  im_makro = [] {
    mouse_wtiefe = wtiefe;
    mouse_x = 3;
    mouse_y = 2;
  };
  for (const Fall& f : faelle) {
    popup_flags.clear();
    gfunkma[f.ereignis] = popup_oeffnen;
    gfunknr[f.ereignis] = 1;
    auto items = eintraege(5);
    tasten({1059, f.taste, 27});
    EXPECT_EQ(liste(items, ""), 0);
    ASSERT_EQ(popup_flags.size(), 1u) << f.ereignis;
    EXPECT_EQ((popup_flags[0] & win::TPM_RIGHTBUTTON) != 0, f.rechts) << f.ereignis;
    EXPECT_EQ(right_button_macro(), 0);
    gfunkma[f.ereignis] = nullptr;
    gfunknr[f.ereignis] = 0;
  }
  im_makro = nullptr;
  menues_zuruecksetzen();
}

/* A key that a NOWAIT list takes runs its macros with the list's labels
** and switches; the program that the key interrupted has its own back. */
TEST_F(Auswahlliste, ANowaitListsKeyGivesTheProgramItsLabelsAndSwitchesBack) {
  __onselfu(2, const_cast<char*>("PROGRAMM"));
  const int glocke = bell_fl;
  bell_fl = 1;
  gfunkma[105] = umstellen;
  gfunknr[105] = 1;
  auto items = eintraege(8);
  select_ymax = 10;
  ASSERT_EQ(__sela(&sprung, nullptr, makros, 0, 7, -1, items.data(), s(""), 8, s("frei"), s(""), 0, 1, 3, s(""), 0,
                   s(""), 0, s(""), 0),
            0);
  EXPECT_EQ(__key_dispatch(1063), 997);
  std::string t[25];
  hilfetexte_holen(t);
  EXPECT_EQ(t[2], "PROGRAMM");
  EXPECT_EQ(bell_fl, 1);
  EXPECT_EQ(__key_dispatch(27), 997);
  EXPECT_EQ(sel_aktiv, 0);
  __onselfu(2, nullptr);
  bell_fl = glocke;
}

/* A special line under the cursor bar keeps the bar's background and shows
** its colour in the text: pair 2's background for "#2", pair 2's
** foreground for "#-2"; off the bar it is drawn in pair 2 itself. */
TEST_F(Auswahlliste, ASpecialLineOnTheCursorBarShowsItsColourInTheText) {
  auto paar = [](int n) {
    __wfarb(n);
    return std::pair<int, int>(__e_col(1), __e_col(2));
  };
  const auto [vg2, hg2] = paar(2);
  const auto [vg3, hg3] = paar(3);
  __wfarb(1);
  ASSERT_NE(hg2, hg3) << "the palette must tell the pairs apart";
  ASSERT_NE(vg2, hg2);
  struct Fall {
    const char* zeile;
    const char* vorwahl;
    int vg, hg;
  } const faelle[] = {
      {"#2Summe", "#2Summe", hg2, hg3},
      {"#-2Summe", "#-2Summe", vg2, hg3},
      {"#2Summe", "Eins", vg2, hg2},
  };
  for (const Fall& f : faelle) {
    std::vector<STRING> items = {nullptr, eigen("Eins"), eigen(f.zeile)};
    int attribut = -1;
    im_makro = [&attribut] {
      zliste_fuer_alle(wtiefe, [&attribut](ZEICHENELEM* e) {
        if (e->text && std::string(e->text) == "Summe" && e->zeile == 2) attribut = e->z.attribut;
      });
    };
    tasten({1059, 27});
    liste(items, f.vorwahl);
    ASSERT_GE(attribut, 0) << f.zeile << " " << f.vorwahl;
    EXPECT_EQ(attribut & 15, f.vg & 15) << f.zeile << " with the cursor on " << f.vorwahl;
    EXPECT_EQ((attribut >> 4) & 7, f.hg & 7) << f.zeile << " with the cursor on " << f.vorwahl;
  }
}

/* A right-aligned column that runs past the window's right edge is drawn
** from its start, where the user sees it. */
TEST_F(Auswahlliste, ARightAlignedColumnPastTheWindowEdgeIsDrawnFromItsStart) {
  __zuwc(zo_sela_columns, "10;20");
  select_xmax = 20;
  std::vector<STRING> items = {nullptr, eigen("abc;>123"), eigen("de;>45")};
  tasten({1059, 27});
  select_ymax = 10;
  __sela(&sprung, nullptr, makros, 1, 0, -1, items.data(), s(""), 2, s("Spalten"), s(""), 7, 1, 3, s(""), 0,
         s(";>^"), 0, s("#"), 0);
  __zuwc(zo_sela_columns, "");
  select_xmax = 0;
  ASSERT_EQ(blicke.size(), 1u);
  const Blick& b = blicke[0];
  ASSERT_GE(b.reihen.size(), 2u);
  EXPECT_NE(b.reihen[0].find("123"), std::string::npos) << "[" << b.reihen[0] << "]";
  EXPECT_NE(b.reihen[1].find("45"), std::string::npos) << "[" << b.reihen[1] << "]";
  EXPECT_GE(b.reihen[0].find("123"), 10u) << "the value stays in its own column";
}

/* A cell that begins with the picture marker shows the picture it names
** over blank cells; one whose picture cannot be read stays empty. */
TEST_F(Auswahlliste, APictureCellShowsItsPicture) {
  std::vector<STRING> items = {nullptr, eigen("eins;@ZOLMCR03"), eigen("zwei;@gibtsnicht.bmp"), eigen("drei;x")};
  int bilder = -1, eintraege6 = -1;
  double spalte = 0, zeile = 0;
  im_makro = [&] {
    bilder = 0;
    for (GROBJ* o : grobj_tab) {
      if (!o || o->window != wlevel[wtiefe].hwnd || !o->picture) continue;
      ++bilder;
      spalte = o->col;
      zeile = o->row;
    }
    eintraege6 = 0;
    zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) { eintraege6 += e->art == '6'; });
  };
  tasten({1080, 1080, 1072, 1072, 1059, 27}); /* the rows are drawn again as the cursor passes */
  select_ymax = 10;
  __sela(&sprung, nullptr, makros, 1, 0, -1, items.data(), s(""), 3, s("Bilder"), s(""), 7, 1, 3, s("@"), 0,
         s(";"), 0, s("#"), 0);
  ASSERT_EQ(blicke.size(), 1u);
  EXPECT_EQ(bilder, 1) << "one picture, on the first line";
  EXPECT_EQ(eintraege6, 1) << "and one picture item in the window's drawing list";
  EXPECT_GT(spalte, 5.0) << "in the second column";
  EXPECT_GT(zeile, 1.0);
  EXPECT_LT(zeile, 2.0) << "in the first row's box";
  ASSERT_GE(blicke[0].reihen.size(), 3u);
  EXPECT_EQ(blicke[0].reihen[0], "eins") << "the picture's name is not drawn";
  EXPECT_EQ(blicke[0].reihen[1], "zwei");
}
