/*
** The mask built-ins beside the field loop in this process, with a main
** window on the headless display: what they answer for bad arguments and
** off the current mask, and the field order that CHANGE_FIELDSEQUENCE
** leaves in the program's tables.
*/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/levels.h"
#include "core/window.h"
#include "masks/controls.h"
#include "platform/controls.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "testsupport/start.h"
#include "zolm.h"

using namespace zolm;

namespace {

// Calls the mask built-ins directly with hand-made tables and checks their return values and what
// they leave in those tables. The initialiser of kHeadless sets the display variables for its side
// effect, its value being just 0, so they stand before SetUpTestSuite starts the program and its
// window. The tests then share that one process, and SetUp resets the common state before each.
// The first tests pass bare arrays with no controls behind them; the later ones build a
// ListenMaske, whose constructor creates real controls and whose destructor takes them down again.
const int kHeadless = (win::set_env("ZOLM_DISPLAY", "headless"), win::set_env("ZOLM_SCREEN", "1024x768"), 0);

class MaskExtra : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)kHeadless;
    zolm_test::programm_einmal_starten("/opt/zolm/extratest");
  }
  void SetUp() override {
    __wclear();
    hilf_frei = 0;
  }
};

// The length comes from len, not from a terminator; a null STRING or a null buffer reads as the
// empty text.
std::string text(STRING s) { return s && s->p ? std::string(s->p, static_cast<size_t>(s->len)) : std::string(); }

/* A field order of n fields, with its inverse. */
struct Reihenfolge {
  // Both tables count from 1 and entry 0 belongs to no place or field: frf[place] is the field,
  // frf2[field] its place. The order {3,1,2,4} gives frf {0,3,1,2,4} and frf2 {0,2,3,1,4}.
  std::vector<int> frf, frf2;
  explicit Reihenfolge(const std::vector<int>& felder) : frf(1, 0), frf2(felder.size() + 1, 0) {
    for (size_t p = 0; p < felder.size(); ++p) {
      frf.push_back(felder[p]);
      // Field numbers must lie in 0..n, as frf2 has n + 1 entries. A 0 in the order lands in the
      // unused entry 0: {1,0,3} gives frf2 {2,1,0,3}, so frf2[2] stays 0 and field 2 has no place.
      frf2[static_cast<size_t>(felder[p])] = static_cast<int>(p) + 1;
    }
  }
  std::vector<int> felder() const { return std::vector<int>(frf.begin() + 1, frf.end()); }
};

TEST_F(MaskExtra, AFieldMovesToItsNewPlaceAndTheMaskKeepsTheOrderWhenItIsBuiltAgain) {
  struct Fall {
    std::vector<int> vorher;
    // von is a field number, nach a place. In the third case field 2 stands at place 3 of
    // {3,1,2,4} and goes to place 1, which pushes 3 and 1 back by one.
    int von, nach;
    int ergebnis;
    std::vector<int> nachher;
    const char* liste; /* the mask's order list afterwards, null: unchanged */
  };
  const Fall faelle[] = {
      {{1, 2, 3, 4}, 1, 3, 0, {2, 3, 1, 4}, "2,3,1,4"},  /* forward: the fields between move up */
      {{1, 2, 3, 4}, 4, 1, 0, {4, 1, 2, 3}, "4,1,2,3"},  /* backward */
      {{3, 1, 2, 4}, 2, 1, 0, {2, 3, 1, 4}, "2,3,1,4"},  /* a field found by number, not by place */
      {{1, 2, 3}, 2, 2, 0, {1, 2, 3}, "1,2,3"},          /* to its own place */
      {{1, 2, 3}, 0, 1, -1, {1, 2, 3}, nullptr},         /* no such field */
      {{1, 2, 3}, 4, 1, -1, {1, 2, 3}, nullptr},
      {{1, 2, 3}, 1, 4, -1, {1, 2, 3}, nullptr},         /* no such place */
      {{1, 2, 3}, 3, 0, -1, {1, 2, 3}, nullptr},
      {{1, 0, 3}, 2, 1, -1, {1, 0, 3}, nullptr},         /* a field that has no place */
  };
  for (const Fall& f : faelle) {
    Reihenfolge r(f.vorher);
    const int n = static_cast<int>(f.vorher.size());
    int maskflag[3] = {0, 0, 0};
    // A marker in the mask's list entry: after a refused move it must still read "alt", and the
    // flag beside it must still be 0. The tables have three entries because the call names mask 2.
    char alt[] = "alt";
    char* mrf[3] = {nullptr, nullptr, alt};
    EXPECT_EQ(__change_fieldsequence(nullptr, nullptr, nullptr, n, maskflag, mrf, r.frf.data(), r.frf2.data(), 2,
                                     nullptr, nullptr, f.von, f.nach),
              f.ergebnis)
        << f.von << " -> " << f.nach;
    EXPECT_EQ(r.felder(), f.nachher) << f.von << " -> " << f.nach;
    // The move has to keep frf2 the inverse of frf. Empty places (0) are skipped, since frf2[0] is
    // no field's place.
    for (int p = 1; p <= n; ++p) {
      const int feld = r.frf[static_cast<size_t>(p)];
      if (feld > 0) {
        EXPECT_EQ(r.frf2[static_cast<size_t>(feld)], p);
      }
    }
    EXPECT_EQ(std::string(mrf[2]), f.liste ? f.liste : "alt");
    EXPECT_EQ(maskflag[2], f.liste ? 1 : 0);
    if (!f.liste) continue;
    /* the mask built again takes the order from its list */
    Reihenfolge neu(f.vorher);
    // The tables start from the old order again, so the expected result can come only from the
    // list the move left in mrf[2].
    __feldrf(maskflag[2], n, mrf[2], neu.frf.data(), neu.frf2.data());
    EXPECT_EQ(neu.felder(), f.nachher);
  }
}

TEST_F(MaskExtra, TheLineEditNeedsAnOpenListAndColumnListsThatFit) {
  int frf[2] = {0, 1}, callmask = 0, sprung = 0, mnr = 1, fenr = 1, nextfld = 0, funkma[44] = {};
  char* funkte[44] = {};
  STRING taste = __hinit(1);
  /* no list open at this level */
  EXPECT_EQ(__selaedit(frf, &callmask, &sprung, &mnr, &fenr, &nextfld, __konst("2"), __konst("A,10,0,1"),
                       __konst(","), taste, funkma, funkte, nullptr, 0, 0),
            2);
  EXPECT_EQ(text(taste), "");
}

TEST_F(MaskExtra, ListStatementsOffTheCurrentMaskChangeNothing) {
  char d[] = "031502000 NINJIAJ           N000000A00              015&&&&&&&&&&&&&&&&&&&&";
  char* feldatt[2] = {nullptr, d};
  char* feldvar[2] = {nullptr, nullptr};
  int frf[2] = {0, 1};
  /* another mask than the current one, a field beyond the mask, no controls */
  EXPECT_EQ(__set_tab_stops(1, 2, 1, feldatt, feldvar, 1, frf, 8), -1);
  EXPECT_EQ(__set_tab_stops(1, 1, 2, feldatt, feldvar, 1, frf, 8), -1);
  EXPECT_EQ(__set_tab_stops(1, 1, 1, feldatt, feldvar, 1, frf, 8), -1);
  EXPECT_EQ(text(__gr_get_listbox_selected_items(1, 2, 1, feldatt, feldvar, 1, frf, __konst(";"))), "");
  EXPECT_EQ(__gr_showdropdown(feldatt, frf, 1, 1, 1), -1);
  EXPECT_EQ(__gr_showdropdown(feldatt, frf, 1, 2, 1), -1);
}

TEST_F(MaskExtra, ADataFileChoiceFromAFolderWithoutDataFilesIsEmptyAtOnce) {
  // The process id keeps test runs side by side out of each other's folder. The checks below are
  // EXPECTs, so a failed one still reaches the removal at the end.
  const std::string ordner = win::temp_directory() + "/zolm_maskextra_" + std::to_string(win::current_process_id());
  win::make_directory(ordner);
  int sprung = 0;
  EXPECT_EQ(text(__seldb(&sprung, nullptr, nullptr, __konst(ordner.c_str()), __konst("t"), 0, 0)), "");
  EXPECT_EQ(text(__seldb(&sprung, nullptr, nullptr, __konst((ordner + "/fehlt").c_str()), __konst("t"), 0, 0)), "");
  EXPECT_EQ(wtiefe, 0) << "no list window was left open";
  win::remove_directory(ordner);
}

/* A mask on the main window: a text field, a list box that allows several
** selections and a combo box, with their controls. */
struct ListenMaske {
  // The pointer tables below point into this object's own arrays, so a ListenMaske must stay where
  // it was built; a copy would still point at the first one.
  char textfeld[80] = "031002000 NMNJIAJ           N000000A00              010&&&&&&&&&&&&&&&&&&&&";
  char liste[80] = "051001500 NINJIAJ           N000000A00              010&&&&&&&&&&&&&&&";
  char combo[80] = "121001500 NLNJIAJ           N000000A00              010&&&&&&&&&&&&&&&";
  char mehrfach[40] = "NN04NNNNNNNNNNNNNNNNNNNNNNNNNNNJ";
  char einfach[4] = "N";
  char obst[64] = "Apfel;Birne;Kirsche;Pflaume";
  char orte[64] = "Berlin;Bremen;Hamburg";
  char* feldatt[4] = {nullptr, textfeld, liste, combo};
  char* buttatt[4] = {nullptr, nullptr, mehrfach, einfach};
  STRING werte[4] = {nullptr, __hinit(1), __hinit(1), __hinit(1)};
  // The entries differ in kind: the text field gets the character buffer of its STRING, the list
  // and the combo box the STRING itself behind a cast. werte must be declared before this member,
  // because members are initialised in that order.
  char* feldvar[4] = {nullptr, werte[1]->p, reinterpret_cast<char*>(werte[2]), reinterpret_cast<char*>(werte[3])};
  int frf[4] = {0, 1, 2, 3};
  int frf2[4] = {0, 1, 2, 3};
  ListenMaske() {
    // The item lists are tied to fields 2 and 3 before the controls are created from the same
    // tables.
    __feld_bezug(feldatt, 2, obst);
    __feld_bezug(feldatt, 3, orte);
    __create_buttons(1, feldvar, feldatt, buttatt, 3, frf, nullptr, nullptr);
    __pump();
  }
  /* The side table's entries go with the tables they name. */
  ~ListenMaske() {
    // The controls go first, while the tables they were created from still exist; the members die
    // only after this body.
    __ctl_loeschen();
    __pump();
    __feld_bezug(feldatt, 2, nullptr);
    __feld_bezug(feldatt, 3, nullptr);
  }
  // Takes a place in the field order, not a field number, and looks it up afresh on each call, so
  // the answer follows a changed order. Null when no control is there.
  win::HWND fenster(int pos) {
    ctl_satz* c = ctl_von_position(pos, feldatt, frf);
    return c ? c->hwnd : nullptr;
  }
  std::string gewaehlt(int feld, const char* trenner) {
    return text(__gr_get_listbox_selected_items(1, 1, feld, feldatt, feldvar, 3, frf, __konst(trenner)));
  }
};

TEST_F(MaskExtra, TheSelectedItemsOfAListAreJoinedByTheSeparator) {
  ListenMaske m;
  const win::HWND l = m.fenster(2), c = m.fenster(3);
  ASSERT_TRUE(l && c);
  // Index -1 addresses all items, so the test starts with nothing selected whatever the control
  // chose at creation.
  win::SendMessageA(l, win::LB_SETSEL, win::FALSE, -1);
  EXPECT_EQ(m.gewaehlt(2, ","), "") << "none selected";
  win::SendMessageA(l, win::LB_SETSEL, win::TRUE, 0);
  win::SendMessageA(l, win::LB_SETSEL, win::TRUE, 2);
  // Items count from 0: 0, 2 and 3 of "Apfel;Birne;Kirsche;Pflaume" leave out Birne.
  win::SendMessageA(l, win::LB_SETSEL, win::TRUE, 3);
  EXPECT_EQ(m.gewaehlt(2, ","), "Apfel,Kirsche,Pflaume");
  EXPECT_EQ(m.gewaehlt(2, ""), "Apfel;Kirsche;Pflaume") << "no separator: \";\"";
  win::SendMessageA(c, win::CB_SETCURSEL, 1, 0);
  EXPECT_EQ(m.gewaehlt(3, ","), "Bremen") << "the chosen item of a combo box";
  EXPECT_EQ(m.gewaehlt(1, ","), "") << "a text field has no items";
}

TEST_F(MaskExtra, TabStopsAreSetOnListBoxesOnly) {
  ListenMaske m;
  ctl_satz* l = ctl_von_position(2, m.feldatt, m.frf);
  ASSERT_TRUE(l);
  EXPECT_EQ(__set_tab_stops(1, 1, 2, m.feldatt, m.feldvar, 3, m.frf, 20), 0);
  EXPECT_EQ(l->tab_breite, 20) << "kept for the next layout";
  // Kept before the next call, which changes the same record. Half the width in characters must
  // give exactly half the pixels.
  const int pixel = l->tab_pixel;
  EXPECT_EQ(__set_tab_stops(1, 1, 2, m.feldatt, m.feldvar, 3, m.frf, 10), 0);
  EXPECT_EQ(l->tab_pixel * 2, pixel);
  EXPECT_EQ(__set_tab_stops(1, 1, 2, m.feldatt, m.feldvar, 3, m.frf, 0), -2);
  EXPECT_EQ(__set_tab_stops(1, 1, 3, m.feldatt, m.feldvar, 3, m.frf, 20), -1) << "a combo box";
  EXPECT_EQ(__set_tab_stops(1, 1, 1, m.feldatt, m.feldvar, 3, m.frf, 20), -1) << "a text field";
  // Still the 10 of the last accepted call: neither the width 0 nor the calls on the other two
  // fields touched it.
  EXPECT_EQ(l->tab_breite, 10);
}

TEST_F(MaskExtra, TheDropDownOfTheComboBoxInTheCurrentFieldOpensAndCloses) {
  ListenMaske m;
  const win::HWND c = m.fenster(3);
  ASSERT_TRUE(c);
  // The arguments after the tables are the number of fields, the current place and 1 to open or 0
  // to close. Messages are pumped before the state is asked.
  EXPECT_EQ(__gr_showdropdown(m.feldatt, m.frf, 3, 3, 1), 0);
  __pump();
  EXPECT_TRUE(win::SendMessageA(c, win::CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(__gr_showdropdown(m.feldatt, m.frf, 3, 3, 0), 0);
  __pump();
  EXPECT_FALSE(win::SendMessageA(c, win::CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(__gr_showdropdown(m.feldatt, m.frf, 3, 2, 1), -1) << "a list box";
  EXPECT_EQ(__gr_showdropdown(m.feldatt, m.frf, 3, 1, 1), -1) << "a text field";
}

TEST_F(MaskExtra, TheControlsFollowTheNewFieldOrder) {
  ListenMaske m;
  const win::HWND l = m.fenster(2), c = m.fenster(3);
  ASSERT_TRUE(l && c);
  int maskflag[2] = {0, 0};
  char* mrf[2] = {nullptr, nullptr};
  // Field 3 goes to place 1, so 1,2,3 becomes 3,1,2: the combo box stands at place 1, the text
  // field at 2, the list box at 3. The window handles were taken before the move, which shows that
  // the same windows are found afterwards.
  ASSERT_EQ(__change_fieldsequence(m.feldatt, m.feldvar, m.buttatt, 3, maskflag, mrf, m.frf, m.frf2, 1, nullptr,
                                   nullptr, 3, 1),
            0);
  /* the combo box is found at its new place, the list box at its own, and
  ** the statements on a field reach its control */
  EXPECT_EQ(m.fenster(1), c);
  EXPECT_EQ(m.fenster(3), l);
  EXPECT_EQ(__gr_showdropdown(m.feldatt, m.frf, 3, 1, 1), 0);
  // The 3 is a place here: the list box is still field 2 but now stands third. Were it read as a
  // field number, the call would meet the combo box and answer -1.
  EXPECT_EQ(__set_tab_stops(1, 1, 3, m.feldatt, m.feldvar, 3, m.frf, 12), 0);
  EXPECT_EQ(ctl_von_position(3, m.feldatt, m.frf)->tab_breite, 12);
  EXPECT_EQ(std::string(mrf[1]), "3,1,2");
}

}  // namespace
