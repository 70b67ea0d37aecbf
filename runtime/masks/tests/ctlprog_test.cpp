/*
** Acceptance of the mask controls: the program ctlprog (written the way
** generated programs look, one mask with a control of every kind) runs
** headless under automation scripts and is checked on the controls of its
** text dumps (kind, identifier, text, state, focus), on what its macros
** logged and on its screenshots.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "testsupport/pictures.h"
#include "testsupport/scripted.h"

namespace {

using zolm_test::Png;
using zolm_test::read_png;

/* One child line of a dump. */
struct Kind {
  bool da = false;
  int x = 0, y = 0, w = 0, h = 0;
  std::string zeile;
  bool hat(const std::string& t) const { return zeile.find(t) != std::string::npos; }
};

class CtlProgram : public zolm_test::ScriptedProgram {
 protected:
  int run(const std::string& script) { return run_scripted({CTLPROG}, script, {"ZOLMINI=" + dir_}); }
  std::vector<std::string> log() { return lines("ctlprog.log"); }

  /* The child with control identifier id in a dump. */
  static Kind kind(const std::string& dump, int id) {
    Kind k;
    const size_t p = dump.find(" id " + std::to_string(id) + " ");
    if (p == std::string::npos) return k;
    const size_t a = dump.rfind('\n', p) + 1;
    k.zeile = dump.substr(a, dump.find('\n', p) - a);
    k.da = std::sscanf(dump.c_str() + p, " id %*d x %d y %d w %d h %d", &k.x, &k.y, &k.w, &k.h) == 4;
    return k;
  }
  /* The identifier of the child that has the focus, 0 when none. */
  static int fokus(const std::string& dump) {
    for (size_t p = dump.find("child "); p != std::string::npos; p = dump.find("child ", p + 1)) {
      const std::string z = dump.substr(p, dump.find('\n', p) - p);
      int id = 0;
      if (z.size() > 6 && z.compare(z.size() - 6, 6, " focus") == 0 &&
          std::sscanf(z.c_str() + z.find(" id "), " id %d", &id) == 1)
        return id;
    }
    return 0;
  }
  /* The text grid of the main window on the screen, learnt from the
  ** controls of a dump: cell width and height, the place of row 1, column 1
  ** (the edit of 20 characters, the scroll bar at row 15 and the static text
  ** at row 17, both at column 15). */
  struct Raster {
    int cw = 0, zh = 0, x0 = 0, y0 = 0;
    int x(int spalte) const { return x0 + (spalte - 1) * cw; }
    int y(int zeile) const { return y0 + (zeile - 1) * zh; }
    std::string punkt(int zeile, int spalte) const {
      return std::to_string(x(spalte) + cw / 2) + " " + std::to_string(y(zeile) + zh / 2);
    }
  };
  static Raster raster(const std::string& dump) {
    int ox = 0, oy = 0;
    ursprung(dump, &ox, &oy);
    const Kind e = kind(dump, 6001), s = kind(dump, 6009), t = kind(dump, 6010);
    Raster r;
    r.cw = (e.w - 6) / 20;
    r.zh = (t.y - s.y) / 2;
    r.x0 = ox + s.x - 14 * r.cw;
    r.y0 = oy + s.y - 14 * r.zh;
    return r;
  }
  /* The main window's client origin on the screen. */
  static void ursprung(const std::string& dump, int* x, int* y) {
    int wx = 0, wy = 0, ww = 0, wh = 0, cw = 0, ch = 0;
    std::sscanf(dump.c_str() + dump.find(" x "), " x %d y %d w %d h %d client %dx%d", &wx, &wy, &ww, &wh, &cw, &ch);
    const int rand = (ww - cw) / 2;
    *x = wx + rand;
    *y = wy + wh - ch - rand;
  }
};

}  // namespace

TEST_F(CtlProgram, AMaskShowsAControlOfEveryKindWithItsStateAndIdentifier) {
  ASSERT_EQ(run("dump start\nsnap start\nkey Esc\n"), 0);
  const std::string d = file("start.txt");
  /* Control numbers count in field order; combo and list boxes take two
  ** places (their labels), so the identifiers of level 0 are: */
  EXPECT_TRUE(kind(d, 6001).hat("\"Edit\" id 6001") && kind(d, 6001).hat("text \"Anfang\" kind edit")) << d;
  EXPECT_TRUE(kind(d, 6002).hat("text \"&Aktiv\" kind checkbox unchecked")) << d;
  EXPECT_TRUE(kind(d, 6003).hat("text \"Option &A\" kind radiobutton unchecked")) << d;
  EXPECT_TRUE(kind(d, 6004).hat("text \"Option &B\" kind radiobutton checked")) << d;
  EXPECT_TRUE(kind(d, 6005).hat("kind combobox dropdownlist items 3 selected 1 \"Bremen\"")) << d;
  EXPECT_TRUE(kind(d, 6007).hat("kind listbox items 5 selected 2 \"Kirsche\"")) << d;
  EXPECT_TRUE(kind(d, 6009).hat("kind scrollbar horz range 0 109 page 10 pos 30")) << d;
  EXPECT_TRUE(kind(d, 6010).hat("text \"Statischer Text\" kind static")) << d;
  EXPECT_TRUE(kind(d, 6011).hat("text \"&Speichern\" kind pushbutton")) << d;
  EXPECT_TRUE(kind(d, 6012).hat("text \"&OK\" kind defpushbutton")) << "the first default push button" << d;
  EXPECT_NE(d.find("child \"Static\" id 0 x 34 "), std::string::npos) << "the combo box's label, no identifier";
  EXPECT_NE(d.find("text \"S&tadt:\" kind static"), std::string::npos) << d;
  /* The text field keeps its place in the grid; controls lie over theirs. */
  EXPECT_EQ(dump_row(d, 0, 3).substr(3, 22), "Name:      Meier______") << d;
  const Kind e = kind(d, 6001), s = kind(d, 6009), t = kind(d, 6010);
  const int cw = (e.w - 6) / 20, zeile = (t.y - s.y) / 2;
  EXPECT_EQ(e.x, s.x - 3) << "an edit begins 3 pixels left of its column";
  EXPECT_EQ(e.y, s.y - 11 * zeile - 1) << "and 1 pixel above its row";
  EXPECT_EQ(kind(d, 6011).w, 11 * cw);
  /* The screenshot shows them: the push button's face, the selected list
  ** entry in the highlight colour. */
  const Png p = read_png(dir_ + "/start.png");
  int ox = 0, oy = 0;
  ursprung(d, &ox, &oy);
  const Kind k = kind(d, 6011), l = kind(d, 6007);
  EXPECT_EQ(p.at(ox + k.x + 4, oy + k.y + k.h - 5), 0xC0C0C0u) << "button face";
  bool blau = false;
  for (int y = l.y; y < l.y + l.h; ++y) blau = blau || p.at(ox + l.x + 8, oy + y) == 0x000080u;
  EXPECT_TRUE(blau) << "the selected entry of the list box";
}

TEST_F(CtlProgram, TabAndShiftTabWalkTheFocusThroughTheControlsInFieldOrder) {
  ASSERT_EQ(run("key Tab\ndump f2\nkey Tab\ndump f3\nkey Tab\nkey Tab\nkey Tab\ndump f6\nkey Tab\ndump f7\n"
                "key Tab\ndump f8\nkey Tab\ndump f10\nkey Tab\ndump f11\nkey Shift+Tab\ndump z10\n"
                "key Shift+Tab\ndump z8\nkey Shift+Tab\ndump z7\nkey Esc\n"),
            0);
  /* Edits, lists and scroll bars take the keyboard focus; check boxes,
  ** radio buttons and push buttons show it (pressed, default look) while
  ** the keys go to the mask; the static text is passed over. */
  EXPECT_EQ(fokus(file("f2.txt")), 6001);
  EXPECT_TRUE(kind(file("f3.txt"), 6002).hat("checkbox unchecked pushed"));
  EXPECT_EQ(fokus(file("f6.txt")), 6005);
  EXPECT_EQ(fokus(file("f7.txt")), 6007);
  EXPECT_EQ(fokus(file("f8.txt")), 6009);
  const std::string f10 = file("f10.txt");
  EXPECT_TRUE(kind(f10, 6011).hat("kind defpushbutton")) << f10;
  EXPECT_TRUE(kind(f10, 6012).hat("kind pushbutton")) << "one default button at a time";
  EXPECT_TRUE(kind(file("f11.txt"), 6012).hat("kind defpushbutton"));
  EXPECT_TRUE(kind(file("f11.txt"), 6011).hat("kind pushbutton"));
  EXPECT_TRUE(kind(file("z10.txt"), 6011).hat("kind defpushbutton"));
  EXPECT_EQ(fokus(file("z8.txt")), 6009);
  EXPECT_EQ(fokus(file("z7.txt")), 6007);
}

TEST_F(CtlProgram, ControlValuesReachTheFieldVariablesAndTheVariablesTheControls) {
  ASSERT_EQ(run("key Tab\ntype XY\nkey Tab\nkey Space\nkey Tab\nkey Space\nkey Tab\nkey Tab\nkey Down\nkey Tab\n"
                "key Down\nkey Tab\nkey F4\ndump nach\nkey Esc\n"),
            0);
  const std::vector<std::string> l = log();
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[l.size() - 2], "WERTE<XY><X><A><Hamburg><Pflaume> 30");
  EXPECT_NE(std::find(l.begin(), l.end(), "AKTIV<X>"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), "OPTION<A>"), l.end());
  const std::string d = file("nach.txt");
  EXPECT_TRUE(kind(d, 6002).hat("checked"));
  EXPECT_TRUE(kind(d, 6003).hat("radiobutton checked")) << d;
  EXPECT_TRUE(kind(d, 6004).hat("radiobutton unchecked")) << "the other button of the variable" << d;
}

TEST_F(CtlProgram, TheMouseMovesTheFocusAndAClickIsTheControlsEvent) {
  /* First a dump to learn where the controls are. */
  ASSERT_EQ(run("dump start\nkey Esc\n"), 0);
  const std::string d = file("start.txt");
  int ox = 0, oy = 0;
  ursprung(d, &ox, &oy);
  const Kind c = kind(d, 6002), l = kind(d, 6007), b = kind(d, 6011);
  const std::string klick_c = "click " + std::to_string(ox + c.x + 8) + " " + std::to_string(oy + c.y + c.h / 2);
  /* the first entry of the list box */
  const std::string klick_l = "click " + std::to_string(ox + l.x + 20) + " " + std::to_string(oy + l.y + 12);
  const std::string klick_b = "click " + std::to_string(ox + b.x + b.w / 2) + " " + std::to_string(oy + b.y + b.h / 2);
  ASSERT_EQ(run(klick_c + "\ndump c\n" + klick_l + "\ndump l\n" + klick_b + "\nkey F4\nkey Esc\n"), 0);
  EXPECT_TRUE(kind(file("c.txt"), 6002).hat("checkbox checked pushed")) << file("c.txt");
  EXPECT_EQ(fokus(file("l.txt")), 6007);
  EXPECT_TRUE(kind(file("l.txt"), 6007).hat("selected 0 \"Apfel\""));
  const std::vector<std::string> g = log();
  EXPECT_NE(std::find(g.begin(), g.end(), "AKTIV<X>"), g.end());
  EXPECT_NE(std::find(g.begin(), g.end(), "FRUCHT<Apfel>"), g.end());
  EXPECT_NE(std::find(g.begin(), g.end(), "SPEICHERN"), g.end()) << "the button's click ran its macro";
  EXPECT_EQ(g[g.size() - 2], "WERTE<Anfang><X><B><Bremen><Apfel> 30");
}

/* A click on the arrow of a drop-down list in another field moves the input
** there and leaves the list open, so that the next click chooses an item.
** Opened again, a click elsewhere closes it (and is eaten); the next click
** moves the input on. */
TEST_F(CtlProgram, AClickOnAComboBoxsArrowOpensItsListFromAnotherField) {
  ASSERT_EQ(run("dump start\nkey Esc\n"), 0);
  const std::string d = file("start.txt");
  int ox = 0, oy = 0;
  ursprung(d, &ox, &oy);
  const Kind s = kind(d, 6005), l = kind(d, 6007);
  const int pfeil_x = ox + s.x + s.w - 8, pfeil_y = oy + s.y + s.h / 2;
  const std::string pfeil = "click " + std::to_string(pfeil_x) + " " + std::to_string(pfeil_y);
  /* The third item ("Hamburg") of the list that opens below the field, in
  ** the rows of the list's font. */
  ASSERT_EQ(run(pfeil + "\ndump liste\nkey Esc\nkey Esc\n"), 0);
  const std::string l_dump = file("liste.txt");
  int lx = 0, ly = 0, lw = 0, lh = 0, lcw = 0, lch = 0;
  const size_t lp = l_dump.find("class \"ComboLBox\"");
  ASSERT_NE(lp, std::string::npos) << l_dump;
  ASSERT_EQ(std::sscanf(l_dump.c_str() + lp, "class \"ComboLBox\" x %d y %d w %d h %d client %dx%d", &lx, &ly, &lw,
                        &lh, &lcw, &lch),
            6);
  const int zeile = lch / 3;
  const std::string item = "click " + std::to_string(pfeil_x - 40) + " " + std::to_string(ly + 1 + 2 * zeile + zeile / 2);
  /* A place of the list box that the open drop-down list does not cover. */
  const int liste_y = std::max(oy + l.y + 12, ly + lh + 6);
  ASSERT_LT(liste_y, oy + l.y + l.h - 2);
  const std::string liste = "click " + std::to_string(ox + l.x + 20) + " " + std::to_string(liste_y);
  ASSERT_EQ(run(pfeil + "\ndump offen\nsnap offen\n" + item + "\ndump gewaehlt\n" + pfeil + "\n" + liste +
                "\ndump zu\n" + liste + "\ndump weiter\nkey F4\nkey Esc\n"),
            0);
  const std::string offen = file("offen.txt");
  EXPECT_TRUE(kind(offen, 6005).hat(" dropped focus")) << offen;
  EXPECT_NE(offen.find("class \"ComboLBox\""), std::string::npos) << offen;
  const std::string gewaehlt = file("gewaehlt.txt");
  EXPECT_TRUE(kind(gewaehlt, 6005).hat("selected 2 \"Hamburg\"")) << gewaehlt;
  EXPECT_EQ(gewaehlt.find("class \"ComboLBox\""), std::string::npos) << gewaehlt;
  const std::string zu = file("zu.txt");
  EXPECT_FALSE(kind(zu, 6005).hat("dropped")) << zu;
  EXPECT_EQ(zu.find("class \"ComboLBox\""), std::string::npos) << zu;
  EXPECT_TRUE(kind(zu, 6005).hat("selected 2 \"Hamburg\"")) << zu;
  EXPECT_EQ(fokus(file("weiter.txt")), 6007) << file("weiter.txt");
}

/* From a check box (made current by its accelerator) in either look, the
** first click on the combo box's arrow opens its list. */
TEST_F(CtlProgram, AClickOnAComboBoxsArrowOpensItsListFromACheckBox) {
  ASSERT_EQ(run("dump start\nkey Esc\n"), 0);
  const std::string d = file("start.txt");
  int ox = 0, oy = 0;
  ursprung(d, &ox, &oy);
  const Kind s = kind(d, 6005);
  const std::string pfeil = "click " + std::to_string(ox + s.x + s.w - 8) + " " + std::to_string(oy + s.y + s.h / 2);
  for (const char* look : {"", "gezeichnet"}) {
    std::vector<std::string> args = {CTLPROG};
    if (*look) args.push_back(look);
    ASSERT_EQ(run_scripted(args, "key Alt+a\n" + pfeil + "\ndump offen\nkey Esc\nkey F4\nkey Esc\n", {"ZOLMINI=" + dir_}), 0);
    const std::string offen = file("offen.txt");
    EXPECT_TRUE(kind(offen, 6005).hat(" dropped focus")) << look << offen;
    EXPECT_NE(offen.find("class \"ComboLBox\""), std::string::npos) << look << offen;
  }
}

/* With the run time's start-up look the graphics layer draws the push
** buttons, check boxes and radio buttons of the mask: no windows, the same
** identifiers, listed in the dump with their states, and they work with
** the mouse and the keyboard as the platform's buttons do. */
TEST_F(CtlProgram, InTheStartUpLookTheMaskButtonsAreDrawnAndWorkAsButtonWindows) {
  auto laufen = [&](const std::string& script) {
    return run_scripted({CTLPROG, "gezeichnet"}, script, {"ZOLMINI=" + dir_});
  };
  ASSERT_EQ(laufen("dump start\nsnap gezeichnet\nkey Esc\n"), 0);
  const std::string d = file("start.txt");
  EXPECT_EQ(d.find("child \"Button\""), std::string::npos) << d;
  EXPECT_TRUE(kind(d, 6002).hat("drawn id 6002") && kind(d, 6002).hat("text \"&Aktiv\" kind checkbox unchecked")) << d;
  EXPECT_TRUE(kind(d, 6003).hat("text \"Option &A\" kind radiobutton unchecked")) << d;
  EXPECT_TRUE(kind(d, 6004).hat("text \"Option &B\" kind radiobutton checked")) << d;
  EXPECT_TRUE(kind(d, 6011).hat("drawn id 6011") && kind(d, 6011).hat("text \"&Speichern\" kind pushbutton")) << d;
  EXPECT_TRUE(kind(d, 6012).hat("text \"&OK\" kind pushbutton focus")) << "the default button's look" << d;
  EXPECT_TRUE(kind(d, 6005).hat("\"ComboBox\" id 6005")) << "the other kinds stay windows";
  /* Drawn over the fields' cells: the push button as wide as the window
  ** it replaces, its raised edge light at the top, dark at the bottom. */
  const Kind e = kind(d, 6001), b = kind(d, 6011);
  const int cw = (e.w - 6) / 20;
  EXPECT_EQ(b.w, 11 * cw);
  const Png p = read_png(dir_ + "/gezeichnet.png");
  int ox = 0, oy = 0;
  ursprung(d, &ox, &oy);
  EXPECT_EQ(p.at(ox + b.x + b.w / 2, oy + b.y), 0xFFFFFFu) << "light top edge";
  EXPECT_NE(p.at(ox + b.x + b.w / 2, oy + b.y + b.h - 1), 0xFFFFFFu);
  /* A click on the check box ticks it, a click on the push button runs its
  ** macro, Tab gives the check box the focus look. */
  const Kind c = kind(d, 6002);
  const std::string klick_c = "click " + std::to_string(ox + c.x + c.w / 2) + " " + std::to_string(oy + c.y + c.h / 2);
  const std::string klick_b = "click " + std::to_string(ox + b.x + b.w / 2) + " " + std::to_string(oy + b.y + b.h / 2);
  ASSERT_EQ(laufen(klick_c + "\ndump c\n" + klick_b + "\nwait idle\nkey Tab\nkey Tab\ndump t\nkey F4\nkey Esc\n"), 0);
  EXPECT_TRUE(kind(file("c.txt"), 6002).hat("checkbox checked")) << file("c.txt");
  const std::vector<std::string> g = log();
  EXPECT_NE(std::find(g.begin(), g.end(), "AKTIV<X>"), g.end());
  EXPECT_NE(std::find(g.begin(), g.end(), "SPEICHERN"), g.end()) << "the drawn button's click ran its macro";
  ASSERT_GE(g.size(), 2u);
  EXPECT_EQ(g[g.size() - 2].substr(0, 13), "WERTE<Anfang>");
  EXPECT_NE(g[g.size() - 2].find("<X>"), std::string::npos) << g[g.size() - 2];
}

/* ZOLM_MOUSE_IN_FIELD names the field under the pointer, a text field by
** its cells, a control window by its window and, in the start-up look, a
** check box or push button that the graphics layer draws (no window) by
** its area. */
TEST_F(CtlProgram, TheFieldUnderThePointerIsKnownAlsoOverADrawnControl) {
  for (const char* look : {"", "gezeichnet"}) {
    std::vector<std::string> args = {CTLPROG};
    if (*look) args.push_back(look);
    ASSERT_EQ(run_scripted(args, "dump start\nkey Esc\n", {"ZOLMINI=" + dir_}), 0);
    const std::string d = file("start.txt");
    const Raster r = raster(d);
    int ox = 0, oy = 0;
    ursprung(d, &ox, &oy);
    auto mitte = [&](int id) {
      const Kind k = kind(d, id);
      return std::to_string(ox + k.x + k.w / 2) + " " + std::to_string(oy + k.y + k.h / 2);
    };
    struct Fall {
      std::string punkt;
      const char* erwartet;
    } faelle[] = {
        {r.punkt(3, 17), "MAUS 1"},  /* the text field "Name" */
        {r.punkt(8, 70), "MAUS 0"},  /* no field */
        {mitte(6002), "MAUS 3"},     /* the check box */
        {r.punkt(8, 70), "MAUS 0"},
        {mitte(6011), "MAUS 10"},    /* the push button */
        {r.punkt(8, 70), "MAUS 0"},
        {mitte(6005), "MAUS 6"},     /* the combo box window */
    };
    args.push_back("maus");
    std::string skript;
    for (const Fall& f : faelle) skript += "move " + f.punkt + "\nwait idle\n";
    ASSERT_EQ(run_scripted(args, skript + "key Esc\n", {"ZOLMINI=" + dir_}), 0);
    std::vector<std::string> maus;
    for (const std::string& z : log()) {
      if (z.rfind("MAUS", 0) == 0) maus.push_back(z);
    }
    std::vector<std::string> erwartet;
    for (const Fall& f : faelle) erwartet.push_back(f.erwartet);
    if (!maus.empty() && maus.front() == "MAUS 0") maus.erase(maus.begin());
    EXPECT_EQ(maus, erwartet) << look;
  }
}

TEST_F(CtlProgram, AKeyboardHookHandsTheMaskItsKeysBeforeTheControlSeesThem) {
  /* F3 in the edit runs the mask's macro in field 2; Tab leaves the edit
  ** instead of reaching it; Ctrl+P reaches the mask as character 16, so it
  ** is not typed into the edit either. */
  ASSERT_EQ(run("key Tab\ntype ab\nkey F3\nkey Ctrl+P\nkey Tab\ndump weiter\nkey F4\nkey Esc\n"), 0);
  const std::vector<std::string> g = log();
  EXPECT_NE(std::find(g.begin(), g.end(), "F3 2"), g.end());
  EXPECT_EQ(g[g.size() - 2], "WERTE<ab>< ><B><Bremen><Kirsche> 30");
  EXPECT_TRUE(kind(file("weiter.txt"), 6002).hat("pushed")) << "the focus went on to the check box";
}

TEST_F(CtlProgram, TheSingleFieldInputEditsWithAPictureAndReturnsTheEndingKey) {
  ASSERT_EQ(run("key F2\ndump ein\ntype 7\nkey Enter\nkey F2\nkey PgDn\nkey Esc\n"), 0);
  EXPECT_EQ(dump_row(file("ein.txt"), 0, 21).substr(3, 17), "Betrag:    012,50") << file("ein.txt");
  const std::vector<std::string> g = log();
  ASSERT_GE(g.size(), 2u);
  EXPECT_EQ(g[0], "BETRAG 0 13 1< 7,00>") << "Enter: the one character 13";
  EXPECT_EQ(g[1], "BETRAG 0 255 2< 7,00>") << "PgDn: the characters 255 and 81";
}

TEST_F(CtlProgram, WorkinglineDrawsAProgressBarAndADragRectangleIsDrawnByXor) {
  ASSERT_EQ(run("snap vorher\ndump d\nkey F5\nsnap nachher\nkey Esc\n"), 0);
  const Png a = read_png(dir_ + "/vorher.png"), b = read_png(dir_ + "/nachher.png");
  const Raster r = raster(file("d.txt"));
  /* Row 22, columns 40..59, 50 percent: the done part (pair 3's
  ** background) on the left, the open part (pair 1's) on the right. */
  const int yb = r.y(22) + 4;
  const uint32_t links = b.at(r.x(40) + 3, yb), rechts = b.at(r.x(59) + 3, yb);
  EXPECT_NE(links, rechts);
  EXPECT_NE(links, a.at(r.x(40) + 3, yb)) << "the bar was drawn";
  /* The drag rectangle around rows 3..5, columns 40..60: a dotted frame
  ** whose pixels are the inverse of what was there. */
  const int xr = r.x(40) - 1;
  int invertiert = 0;
  for (int y = r.y(3); y < r.y(6); ++y) {
    if (b.at(xr, y) == (~a.at(xr, y) & 0xFFFFFFu)) ++invertiert;
  }
  EXPECT_GT(invertiert, r.zh / 2) << "the left edge of the frame";
  EXPECT_EQ(log()[0], "FORTSCHRITT");
}

TEST_F(CtlProgram, ButtonsAreDisabledAndEnabledAndListsGetItemsFromMacros) {
  ASSERT_EQ(run("key F6\ndump aus\nkey F6\ndump an\nkey F7\ndump liste\nkey Esc\n"), 0);
  EXPECT_TRUE(kind(file("aus.txt"), 6011).hat("pushbutton disabled"));
  EXPECT_FALSE(kind(file("an.txt"), 6011).hat("disabled"));
  EXPECT_TRUE(kind(file("liste.txt"), 6007).hat("items 6"));
  const std::vector<std::string> g = log();
  EXPECT_NE(std::find(g.begin(), g.end(), "LISTE 0 Apfel,Birne,Kirsche,Pflaume,Quitte,Zitrone"), g.end());
}

TEST_F(CtlProgram, AClickPutsTheCursorAndAFieldsValueIsDraggedOntoAnotherField) {
  ASSERT_EQ(run("dump start\nkey Esc\n"), 0);
  const Raster r = raster(file("start.txt"));
  auto punkt = [&](int zeile, int spalte) { return r.punkt(zeile, spalte); };
  /* Name (row 3, column 15) dragged onto Ort (row 3, column 50): the DRAG
  ** handler allows it, the DROP handler takes it. A click on the fourth
  ** character of Name puts the cursor there. The password field's value
  ** is never dragged, whatever the DRAG handler says. */
  ASSERT_EQ(run("drag " + punkt(3, 16) + " " + punkt(3, 52) + "\ndump nach\nclick " + punkt(3, 18) +
                "\ntype X\ndump klick\ndrag " + punkt(5, 51) + " " + punkt(3, 20) + "\ndump kennwort\nkey Esc\n"),
            0);
  EXPECT_EQ(dump_row(file("nach.txt"), 0, 3).substr(44, 15), "Ort: Meier_____") << file("nach.txt");
  EXPECT_EQ(dump_row(file("klick.txt"), 0, 3).substr(3, 20), "Name:      MeiXer___");
  const std::string k = file("kennwort.txt");
  EXPECT_EQ(dump_row(k, 0, 3).substr(3, 20), "Name:      MeiXer___") << "nothing was dropped" << k;
  const std::vector<std::string> g = log();
  ASSERT_GE(g.size(), 3u);
  EXPECT_EQ(g[0], "ZIEHEN 1<Meier               >");
  EXPECT_EQ(g[1], "ABLEGEN 12<Meier               >");
  EXPECT_EQ(g[2], "ZIEHEN 13<geheim  >");
  EXPECT_EQ(std::count(g.begin(), g.end(), std::string("ABLEGEN 12<geheim  >")), 0);
}

/* An accelerator moves the input from the check box to a radio button:
** the check box gives its focus look up, in the platform's look (pressed
** state) and in the drawn one. */
TEST_F(CtlProgram, AnAcceleratorTakesTheFocusLookFromTheControlItLeaves) {
  const struct {
    const char* look;
    const char* fokus;
  } faelle[] = {{"", " pushed"}, {"gezeichnet", " focus"}};
  for (const auto& c : faelle) {
    std::vector<std::string> args = {CTLPROG};
    if (*c.look) args.push_back(c.look);
    ASSERT_EQ(run_scripted(args, "key Alt+a\nkey Alt+b\ndump b\nkey F4\nkey Esc\n", {"ZOLMINI=" + dir_}), 0);
    const std::string d = file("b.txt");
    EXPECT_TRUE(kind(d, 6004).hat(std::string("checked") + c.fokus)) << c.look << d;
    EXPECT_FALSE(kind(d, 6002).hat(c.fokus)) << c.look << d;
  }
}

TEST_F(CtlProgram, AnAcceleratorChoosesItsControlFromAFieldAndFromAnEdit) {
  /* Alt+A presses the check box "&Aktiv" from the text field; Alt+T in the
  ** edit (its keyboard hook offers the letter first) moves the input to the
  ** combo box of the label "S&tadt:". */
  ASSERT_EQ(run("key Alt+a\nkey Tab\nkey Alt+t\ndump stadt\nkey F4\nkey Esc\n"), 0);
  const std::vector<std::string> g = log();
  EXPECT_EQ(std::count(g.begin(), g.end(), std::string("AKTIV<X>")), 1);
  EXPECT_EQ(fokus(file("stadt.txt")), 6005);
  EXPECT_EQ(g[g.size() - 2], "WERTE<Anfang><X><B><Bremen><Kirsche> 30");
}
