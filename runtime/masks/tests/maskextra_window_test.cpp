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
#include "platform/kernel.h"
#include "testsupport/start.h"
#include "zolm.h"

using namespace zolm;

namespace {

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

std::string text(STRING s) { return s && s->p ? std::string(s->p, static_cast<size_t>(s->len)) : std::string(); }

/* A field order of n fields, with its inverse. */
struct Reihenfolge {
  std::vector<int> frf, frf2;
  explicit Reihenfolge(const std::vector<int>& felder) : frf(1, 0), frf2(felder.size() + 1, 0) {
    for (size_t p = 0; p < felder.size(); ++p) {
      frf.push_back(felder[p]);
      frf2[static_cast<size_t>(felder[p])] = static_cast<int>(p) + 1;
    }
  }
  std::vector<int> felder() const { return std::vector<int>(frf.begin() + 1, frf.end()); }
};

TEST_F(MaskExtra, AFieldMovesToItsNewPlaceAndTheMaskKeepsTheOrderWhenItIsBuiltAgain) {
  struct Fall {
    std::vector<int> vorher;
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
    char alt[] = "alt";
    char* mrf[3] = {nullptr, nullptr, alt};
    EXPECT_EQ(__change_fieldsequence(nullptr, nullptr, nullptr, n, maskflag, mrf, r.frf.data(), r.frf2.data(), 2,
                                     nullptr, nullptr, f.von, f.nach),
              f.ergebnis)
        << f.von << " -> " << f.nach;
    EXPECT_EQ(r.felder(), f.nachher) << f.von << " -> " << f.nach;
    for (int p = 1; p <= n; ++p) {
      if (r.frf[static_cast<size_t>(p)] > 0) EXPECT_EQ(r.frf2[static_cast<size_t>(r.frf[static_cast<size_t>(p)])], p);
    }
    EXPECT_EQ(std::string(mrf[2]), f.liste ? f.liste : "alt");
    EXPECT_EQ(maskflag[2], f.liste ? 1 : 0);
    if (!f.liste) continue;
    /* the mask built again takes the order from its list */
    Reihenfolge neu(f.vorher);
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
  const std::string ordner = win::temp_directory() + "/zolm_maskextra_" + std::to_string(win::current_process_id());
  win::make_directory(ordner);
  int sprung = 0;
  EXPECT_EQ(text(__seldb(&sprung, nullptr, nullptr, __konst(ordner.c_str()), __konst("t"), 0, 0)), "");
  EXPECT_EQ(text(__seldb(&sprung, nullptr, nullptr, __konst((ordner + "/fehlt").c_str()), __konst("t"), 0, 0)), "");
  EXPECT_EQ(wtiefe, 0) << "no list window was left open";
  win::remove_directory(ordner);
}

}  // namespace
