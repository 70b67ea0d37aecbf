/*
** The mask run contract and the field loop, in this process without
** windows: a small program in the shape of a generated one (mask tables,
** mask switch, macro dispatcher) runs its masks on queued key codes.
** Checked: the order in which fields are entered and macros run, jumps and
** mask switches set by macros, the end key, the wrap switch, nested runs on
** the same level and the ownership of the records, the saved switches, and
** the scroll region's line buffers.
*/
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/buttonbar.h"
#include "core/keys.h"
#include "core/levels.h"
#include "masks/masks.h"
#include "masks/screen.h"
#include "platform/kernel.h"
#include "zolm.h"

using namespace zolm;

namespace {

const int kHeadless = (win::set_env("ZOLM_DISPLAY", "headless"), 0);

/* ---------------------------------------------------------------- the program */

int mnr, fenr, feldmax, feldmax1, feldattmax, sprung, nextfld, stv, stvnr;
int rollanf, rollend, rolla, rolle, rolly;
char** feldatt;
char** buttatt;
char** feldvar;
int* frf;
int* frf2;
char** rollz;
int funkma[44];
char* funkte[44];

/* Three masks of three alpha fields each (mask 3 has two); field n of
** mask m runs macro 10 * m + n before it and 100 + 10 * m + n after it. */
std::string d_text[4][4];
char* d_tab[4][4];
char werte[4][4][8];
char* v_tab[4][4];
int frf_tab[4][4], frf2_tab[4][4];
int masken_anzahl = 3;
/* The input order of each mask (null: the fields in their own order). */
const char* reihenfolge[4];
/* The after-display macro of each mask (0: none), run by the mask switch
** once the mask is shown, as a generated mask switch does. */
int nach_anzeige[4];

std::vector<std::string> protokoll;
std::function<void(int)> bei_macro;
std::vector<fles_felder*> gebaut;

std::string feld_desc(int row, int vor, int nach) {
  char b[80];
  std::snprintf(b, sizeof b, "%02d0500500 NMNJIAJ           N%03d%03dA00              005&&&&&", row, vor,
                nach);
  return b;
}

int macros(int n) {
  if (sprung > 0) sprung = 0;
  protokoll.push_back("M" + std::to_string(n) + "@" + std::to_string(fenr));
  if (bei_macro) bei_macro(n);
  __hole_5004();
  return 1;
}

int masken(int nr, fles_felder* f) {
  if (nr < 1 || nr > masken_anzahl) return -1;
  protokoll.push_back("MASKE" + std::to_string(nr));
  mnr = nr;
  const int n = nr == 3 ? 2 : 3;
  for (int i = 1; i <= n; ++i) {
    d_text[nr][i] = feld_desc(i + 2, 10 * nr + i, 100 + 10 * nr + i);
    d_tab[nr][i] = d_text[nr][i].data();
    std::memcpy(werte[nr][i], "     ", 6);
    v_tab[nr][i] = werte[nr][i];
  }
  feldatt = d_tab[nr];
  feldvar = v_tab[nr];
  frf = frf_tab[nr];
  frf2 = frf2_tab[nr];
  buttatt = nullptr;
  feldmax = feldmax1 = feldattmax = n;
  rollanf = rollend = 0;
  stv = stvnr = 0;
  __feldrf(reihenfolge[nr] ? 1 : 0, feldmax, reihenfolge[nr], frf, frf2);
  if (rolly == -1) rolly = rollanf;
  gebaut.push_back(f);
  __fles_felder_setzen(f);
  __hanzg(0);
  if (nach_anzeige[nr] > 0) macros(nach_anzeige[nr]);
  return 0;
}

char* hilfe(int, int, int) { return const_cast<char*>(""); }
int dform() { return 1; }

int lauf(int typ) {
  return __fles(typ, feldatt, buttatt, feldvar, frf, frf2, &feldmax, &fenr, macros, &nextfld, &sprung,
                &mnr, masken, &stv, &stvnr, 1, hilfe, funkma, funkte, &rollz, &rollanf, &rollend,
                &rolla, &rolle, &rolly, dform, &feldatt, &buttatt, &feldvar, &frf, &frf2,
                &feldattmax, &feldmax1);
}

void tasten(std::initializer_list<int> codes) {
  for (int c : codes) tast_code(c);
}

class MaskRun : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)kHeadless;
    clear_queues();
    protokoll.clear();
    gebaut.clear();
    bei_macro = nullptr;
    mnr = 1;
    fenr = 1;
    sprung = nextfld = 0;
    feldmax = feldmax1 = feldattmax = 0;
    rolly = -1;
    for (int& k : funkma) k = 0;
    masken_anzahl = 3;
    for (const char*& r : reihenfolge) r = nullptr;
    for (int& m : nach_anzeige) m = 0;
    rotate_fl = 1;
    end_taste = 27;
    back_taste = 1072;
    set_mask_input(0);
  }
  void TearDown() override {
    clear_queues();
    bei_macro = nullptr;
  }

  /* The macros that ran, without the before/after decoration. */
  static std::vector<std::string> log() { return protokoll; }
};

}  // namespace

TEST_F(MaskRun, FieldsAreWalkedWithTheirMacrosAndTheEndKeyEndsMaskOne) {
  tasten({13, 13, 27});
  lauf(1);
  EXPECT_EQ(log(), (std::vector<std::string>{"MASKE1", "M11@1", "M111@1", "M12@2", "M112@2", "M13@3"}));
  EXPECT_EQ(mnr, 0) << "the end key in mask 1 of the main program ends the run";
}

TEST_F(MaskRun, TheEndKeyInAnotherMaskReturnsToMaskOne) {
  mnr = 3;
  tasten({27, 27});
  lauf(1);
  EXPECT_EQ(log(), (std::vector<std::string>{"MASKE3", "M31@1", "MASKE1", "M11@1"}));
}

TEST_F(MaskRun, AfterTheLastFieldTheInputWrapsToTheFirst) {
  tasten({13, 13, 13, 27});
  lauf(1);
  EXPECT_EQ(log(), (std::vector<std::string>{"MASKE1", "M11@1", "M111@1", "M12@2", "M112@2", "M13@3",
                                             "M113@3", "M11@1"}));
}

TEST_F(MaskRun, WithoutWrapTheNextMaskFollowsAndAfterTheLastMaskMaskOne) {
  rotate_fl = 0;
  masken_anzahl = 2;
  mnr = 2;
  tasten({13, 13, 13, 27, 27});
  lauf(1);
  EXPECT_EQ(log(), (std::vector<std::string>{"MASKE2", "M21@1", "M121@1", "M22@2", "M122@2", "M23@3",
                                             "M123@3", "MASKE1", "M11@1"}));
}

TEST_F(MaskRun, AMacroJumpsToAFieldOrSwitchesTheMask) {
  funkma[1] = 50; /* F1: jump to field 3 */
  funkma[2] = 60; /* F2: mask 2 */
  bei_macro = [](int n) {
    if (n == 50) {
      fenr = 3;
      sprung = 1;
    }
    if (n == 60) {
      /* as GOTO #2 is translated */
      sprung = 1;
      mnr = 2;
      fenr = 0;
    }
  };
  tasten({1059, 1060, 27, 27});
  lauf(1);
  EXPECT_EQ(log(), (std::vector<std::string>{"MASKE1", "M11@1", "M50@1", "M13@3", "M60@3", "MASKE2",
                                             "M21@1", "MASKE1", "M11@1"}));
}

TEST_F(MaskRun, AnAfterDisplayMacroEndsTheRunOrSwitchesTheMask) {
  /* Macro 70 ends the program (sprung 1, mnr 0), 80 switches to mask 3;
  ** F2 runs macro 60, which switches to mask 2. */
  struct Fall {
    const char* name;
    int nach1, nach2;
    std::vector<std::string> erwartet;
  } faelle[] = {
      {"mask 1 ends the run at once", 70, 0, {"MASKE1", "M70@1"}},
      {"a mask switched to ends the run", 0, 70, {"MASKE1", "M11@1", "M60@1", "MASKE2", "M70@1"}},
      {"mask 1 switches to mask 3 once",
       80,
       0,
       {"MASKE1", "M80@1", "MASKE3", "M31@1", "M60@1", "MASKE2", "M21@1", "MASKE1", "M11@1"}},
  };
  for (const Fall& f : faelle) {
    SetUp();
    funkma[2] = 60;
    nach_anzeige[1] = f.nach1;
    nach_anzeige[2] = f.nach2;
    /* Each after-display macro acts once, so that a run that does not end
    ** on it still ends on the queued end keys instead of waiting. */
    bei_macro = [](int n) {
      if (n == 70 || n == 80) nach_anzeige[1] = nach_anzeige[2] = 0;
      if (n == 70 || n == 80 || n == 60) sprung = 1;
      if (n == 70) mnr = 0;
      if (n == 80) mnr = 3;
      if (n == 60) mnr = 2;
    };
    tasten({1060, 27, 27, 27});
    lauf(1);
    EXPECT_EQ(log(), f.erwartet) << f.name;
    EXPECT_EQ(mnr, 0) << f.name;
    clear_queues();
  }
}

TEST_F(MaskRun, AJumpNamesAFieldWhoseInputPositionTheOrderGives) {
  /* Both masks take their fields in the order 3, 1, 2: field 3 is at
  ** position 1. F1 jumps to field 3 of its mask, F2 to field 3 of mask 2
  ** (GOTO #2.3). */
  reihenfolge[1] = "3,1,2";
  reihenfolge[2] = "3,1,2";
  funkma[1] = 50;
  funkma[2] = 60;
  bei_macro = [](int n) {
    if (n == 50) {
      sprung = 1;
      fenr = 3;
    }
    if (n == 60) {
      sprung = 1;
      mnr = 2;
      fenr = 3;
    }
  };
  tasten({13, 1059, 1060, 27, 27});
  lauf(1);
  EXPECT_EQ(log(), (std::vector<std::string>{"MASKE1", "M13@1", "M113@1", "M11@2", "M50@2", "M13@1",
                                             "M60@1", "MASKE2", "M23@1", "MASKE1", "M13@1"}));
}

TEST_F(MaskRun, TheRedisplayOfAFieldFindsItsPlaceByTheOrder) {
  /* Mask 1 takes field 3 (row 5) first. While it runs, the redisplay of
  ** field 3 draws row 5 once; a field number the mask does not have draws
  ** nothing. After the run the level has no mask to redisplay. */
  reihenfolge[1] = "3,1,2";
  static std::vector<int> zeilen;
  static std::vector<int> ergebnisse;
  zeilen.clear();
  ergebnisse.clear();
  ausgabe_beobachter.ausgabe = [](int, double row, double, const std::string&, const Ausgabe&) {
    zeilen.push_back(static_cast<int>(row));
  };
  bei_macro = [](int n) {
    if (n != 13) return;
    zeilen.clear();
    ergebnisse.push_back(__hanzg(3));
    ergebnisse.push_back(static_cast<int>(zeilen.size()));
    ergebnisse.push_back(zeilen.empty() ? 0 : zeilen[0]);
    zeilen.clear();
    ergebnisse.push_back(__hanzg(40));
    ergebnisse.push_back(static_cast<int>(zeilen.size()));
  };
  tasten({27});
  lauf(1);
  ausgabe_beobachter = ausgabe_beobachter_defaults();
  EXPECT_EQ(ergebnisse, (std::vector<int>{1, 1, 5, 1, 0}));
  EXPECT_EQ(__hanzg(0), 0);
}

TEST_F(MaskRun, ARecordReplacedOnItsLevelLivesWhileASavedStateHoldsIt) {
  /* A window level above 0 shows mask a; a tab page keeps a as its saved
  ** state; the mask switch installs b on the level. a stays usable until
  ** the saved state gives it back. */
  auto neu = [] {
    fles_felder* f = fles_neu();
    f->feldatt = nullptr;
    f->feldmax = &feldmax;
    f->feldmax1 = &feldmax1;
    f->feldattmax = &feldattmax;
    f->fenr = &fenr;
    f->nextfld = &nextfld;
    f->sprung = &sprung;
    f->mnr = &mnr;
    f->stv = &stv;
    f->stvnr = &stvnr;
    f->rollanf = &rollanf;
    f->rollend = &rollend;
    f->rolla = &rolla;
    f->rolle = &rolle;
    f->rolly = &rolly;
    return f;
  };
  const int wtiefe_vorher = wtiefe;
  wtiefe = 5;
  feldmax = 0;
  fles_felder* a = neu();
  fles_felder* b = neu();
  ASSERT_EQ(__fles_felder_setzen(a), 1);
  fles_ref(a);   /* the saved state of a tab page */
  fles_unref(a); /* the mask run that made it is over */
  ASSERT_EQ(__fles_felder_setzen(b), 1);
  EXPECT_EQ(ebene_maske(5), b);
  EXPECT_TRUE(fles_lebt(a)) << "the saved state still points at it";
  EXPECT_EQ(__fles_holen(a), 1);
  EXPECT_EQ(ebene_von(a), -1);
  fles_unref(a);
  EXPECT_FALSE(fles_lebt(a)) << "the last holder frees it";
  fles_unref(b);
  ebene_leeren(5);
  EXPECT_FALSE(fles_lebt(b));
  EXPECT_EQ(__fles_felder_setzen(nullptr), 0);
  wtiefe = wtiefe_vorher;
}

TEST_F(MaskRun, BackFromTheFirstFieldStaysThere) {
  tasten({1072, 13, 1072, 27});
  lauf(1);
  EXPECT_EQ(log(), (std::vector<std::string>{"MASKE1", "M11@1", "M11@1", "M111@1", "M12@2", "M11@1"}));
}

TEST_F(MaskRun, TypedCharactersGoIntoTheFieldVariable) {
  tasten({'a', 'b', 1075, 'X', 13, 27});
  lauf(1);
  EXPECT_STREQ(werte[1][1], "aX   ");
}

TEST_F(MaskRun, AMainMaskAtLevelZeroFreesItsRecord) {
  tasten({27});
  lauf(1);
  ASSERT_EQ(gebaut.size(), 1u);
  EXPECT_FALSE(fles_lebt(gebaut[0]));
  EXPECT_EQ(ebene_maske(0), nullptr);
}

TEST_F(MaskRun, ANestedRunOnTheSameLevelGivesTheLevelBackToTheOuterMask) {
  funkma[3] = 70; /* F3: a nested mask 3 */
  static fles_felder* innen_ebene = nullptr;
  static fles_felder* nach_innen = nullptr;
  bei_macro = [](int n) {
    if (n == 70) {
      const int s_mnr = mnr, s_fenr = fenr, s_feldmax = feldmax;
      char** s_feldatt = feldatt;
      char** s_feldvar = feldvar;
      int* s_frf = frf;
      int* s_frf2 = frf2;
      mnr = 3;
      fenr = 1;
      feldmax = 0;
      lauf(2);
      nach_innen = ebene_maske(0);
      feldatt = s_feldatt;
      feldvar = s_feldvar;
      frf = s_frf;
      frf2 = s_frf2;
      mnr = s_mnr;
      fenr = s_fenr;
      feldmax = s_feldmax;
    }
    if (n == 131) innen_ebene = ebene_maske(0);
  };
  tasten({13, 1061, 13, 27, 13, 27});
  lauf(1);
  ASSERT_EQ(gebaut.size(), 2u);
  EXPECT_EQ(innen_ebene, gebaut[1]) << "the nested mask is the level's mask while it runs";
  EXPECT_EQ(nach_innen, gebaut[0]) << "the outer mask's record is the level's again";
  EXPECT_EQ(log(), (std::vector<std::string>{"MASKE1", "M11@1", "M111@1", "M12@2", "M70@2", "MASKE3",
                                             "M31@1", "M131@1", "M32@2", "M112@2", "M13@3"}));
}

TEST_F(MaskRun, ARecordThatStillRunsIsSetAsideNotFreed) {
  fles_felder* a = fles_neu();
  fles_felder* b = fles_neu();
  a->laeuft = 1;
  ebene_maske_setzen(5, a);
  ebene_maske_setzen(5, b);
  EXPECT_EQ(ebene_maske(5), b);
  EXPECT_TRUE(fles_lebt(a));
  fles_unref(a);
  EXPECT_TRUE(fles_lebt(a)) << "the level still holds it aside";
  ebene_maske_setzen(5, nullptr);
  EXPECT_EQ(ebene_maske(5), a) << "it comes back when the other record goes";
  a->laeuft = 0;
  fles_unref(b);
  EXPECT_FALSE(fles_lebt(b));
  ebene_leeren(5);
  EXPECT_FALSE(fles_lebt(a));
  EXPECT_EQ(ebene_maske(5), nullptr);
}

TEST_F(MaskRun, TheWindowFocusSwitchIsNeverTakenBackFromASettingsBlock) {
  int block[84] = {};
  wfocus_fl = 1;
  back_fl = 1;
  win_standard = 0;
  ret_fl = 1;
  numright_fl = 0;
  blink_fl = 1;
  select_vert_fl = 1;
  gr_waitshell_fl = 0;
  __einst_sichern(block);
  select_vert_fl = 0;
  gr_waitshell_fl = 1;
  wfocus_fl = 0;
  back_fl = 0;
  win_standard = 1;
  ret_fl = 0;
  numright_fl = 1;
  blink_fl = 0;
  __einst_zurueck(block);
  EXPECT_EQ(wfocus_fl, 0);
  EXPECT_EQ(back_fl, 1);
  EXPECT_EQ(win_standard, 0);
  EXPECT_EQ(ret_fl, 1) << "the field editor's switches belong to the block";
  EXPECT_EQ(numright_fl, 0);
  EXPECT_EQ(blink_fl, 1);
  EXPECT_EQ(select_vert_fl, 1) << "the switches of the macro language's switch table belong to it too";
  EXPECT_EQ(gr_waitshell_fl, 0);
  numright_fl = 1;
  gr_waitshell_fl = 1;
}

/* A run that is left by unwinding (the menu leaves a macro so when another
** menu item is chosen while it waits for input) gives the button bar back
** the label table it showed before the run: the run's own table is often
** a local one of its caller (a message box's), gone with its frame, which
** the bar would read at its next redraw. */
TEST_F(MaskRun, ARunLeftByUnwindingGivesTheBarItsTableBack) {
  static char* vorher[44] = {};
  __icons(0, 0, vorher);
  struct Verlassen {};
  bei_macro = [](int n) {
    if (n == 111) throw Verlassen{};
  };
  tasten({13});
  EXPECT_THROW(lauf(1), Verlassen);
  int art = -1;
  char** tabelle = nullptr;
  leiste_tabelle(&art, &tabelle);
  EXPECT_EQ(art, 0);
  EXPECT_EQ(tabelle, vorher) << "the bar keeps the table of the run that was left";
}

TEST(MaskScrollRegion, LinesAreStoredMovedAndLoadedAndGrowBeyondTheirFirstWidth) {
  /* Two fields on the template row 3 of a region 3..4; the second one
  ** ends at column 160, beyond the 130 characters of a first buffer. */
  const std::string d1 = "030200400 NMNJIAJ           N000000A00              002&&&&";
  const std::string d2 = "030000600 NMNJIAJ           N000000A00              154&&&&&&";
  char* fa[3] = {nullptr, const_cast<char*>(d1.c_str()), const_cast<char*>(d2.c_str())};
  char v1[] = "eins", v2[] = "zwei  ";
  char* fv[3] = {nullptr, v1, v2};
  int ff[3] = {0, 1, 2}, ff2[3] = {0, 1, 2};
  int fmax = 2, fmax1 = 2, fattmax = 2, fnr = 1, nf = 0, sp = 0, m = 1, s = 0, snr = 0;
  int ranf = 3, rend = 4, ra = 1, re = 2, ry = 3;
  char** rz = nullptr;
  fles_felder* f = fles_neu();
  f->feldatt = fa;
  f->feldvar = fv;
  f->frf = ff;
  f->frf2 = ff2;
  f->feldmax = &fmax;
  f->feldmax1 = &fmax1;
  f->feldattmax = &fattmax;
  f->fenr = &fnr;
  f->nextfld = &nf;
  f->sprung = &sp;
  f->mnr = &m;
  f->stv = &s;
  f->stvnr = &snr;
  f->rollanf = &ranf;
  f->rollend = &rend;
  f->rolla = &ra;
  f->rolle = &re;
  f->rolly = &ry;
  f->p_rollz = &rz;
  aktuelle_maske = f;
  __roll(1, &ra, &re, &ry, f->rollz_tab, &ranf, &rend, fa, fv, ff, nullptr, nullptr, &sp, &nf, &fnr);
  EXPECT_EQ(ry, 4);
  ASSERT_NE(f->rollz_tab[3], nullptr);
  EXPECT_EQ(std::string(f->rollz_tab[3] + 2, 4), "eins");
  EXPECT_EQ(std::string(f->rollz_tab[3] + 154, 6), "zwei  ");
  EXPECT_GE(std::strlen(f->rollz_tab[3]), 160u);
  std::memcpy(v1, "vier", 4);
  /* At the last line the region scrolls: the buffers move up one row. */
  __roll(1, &ra, &re, &ry, f->rollz_tab, &ranf, &rend, fa, fv, ff, nullptr, nullptr, &sp, &nf, &fnr);
  EXPECT_EQ(ry, 4);
  ASSERT_NE(f->rollz_tab[3], nullptr);
  EXPECT_EQ(std::string(f->rollz_tab[3] + 2, 4), "vier");
  EXPECT_EQ(f->rollz_tab[4], nullptr);
  /* Back: row 3's line is loaded into the fields again. */
  std::memcpy(v1, "xxxx", 4);
  __roll(-1, &ra, &re, &ry, f->rollz_tab, &ranf, &rend, fa, fv, ff, nullptr, nullptr, &sp, &nf, &fnr);
  EXPECT_EQ(ry, 3);
  EXPECT_STREQ(v1, "vier");
  aktuelle_maske = nullptr;
  fles_unref(f);
}
