/*
** The message box, the master-data questions, the stop box, the yes/no
** question window and the fields added at run time, in this process on the
** headless display with a main window: each runs on queued key codes.
**
** While a box waits for a key, a queued double click (-2) runs the handler
** of event 221 as a key macro; the tests bind their own inspection routine
** there, which records the window level, its size and title, its text rows
** and the descriptors of the mask that runs in it.
*/
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/drawlist.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "masks/masks.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user.h"
#include "testsupport/start.h"
#include "zolm.h"

using namespace zolm;

extern "C" {
extern STRING e_stv_antwort;
}

namespace {

// The comma expression sets both variables while this file's globals are initialised, which is
// before a test can start the program and open the display.
const int kHeadless = (win::set_env("ZOLM_DISPLAY", "headless"), win::set_env("ZOLM_SCREEN", "1024x768"), 0);

/* What the inspection saw of the current level. */
struct Blick {
  int ebene = -1;
  int zeilen = 0, spalten = 0;
  std::string titel;
  std::vector<std::string> reihen;   /* rows 1..zeilen of the character grid */
  // Counted from 0, while mask fields count from 1: felder[0] describes field 1.
  std::vector<std::string> felder;   /* descriptors of the level's mask */
  std::vector<std::string> attribute;
  std::vector<std::string> texte;    /* the texts drawn on the level, whole */
  std::vector<double> breiten;       /* and their widths in columns */
};
std::vector<Blick> blicke;
std::function<void()> im_blick;

// Takes its copy while the box is still waiting, because the window and its mask are gone once the
// box call returns. The tests then check the copies in blicke.
int ansehen(int) {
  Blick b;
  b.ebene = wtiefe;
  const Level& l = wlevel[wtiefe];
  b.zeilen = l.zeilen;
  b.spalten = l.spalten;
  if (l.hwnd) {
    char t[256] = "";
    win::GetWindowTextA(l.hwnd, t, sizeof t);
    b.titel = t;
  }
  for (int r = 1; r <= b.zeilen; ++r) {
    // The string gets its full width first, because textzeile writes into its buffer and is told
    // that width; the string does not grow by itself.
    std::string z(static_cast<size_t>(b.spalten), ' ');
    textzeile(wtiefe, r, z.data(), b.spalten);
    b.reihen.push_back(z);
  }
  zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) {
    if (e->art == '1' && e->text) {
      // The length is taken from the element and not from a terminator, so the text is copied at
      // exactly laenge characters.
      b.texte.emplace_back(e->text, static_cast<size_t>(e->laenge));
      // Columns count from 1, so the right edge is spalte - 1 plus the width: a text at column 3
      // that is 10.5 wide ends at 12.5.
      b.breiten.push_back(e->spalte - 1 + e->textbreite);
    }
  });
  if (fles_felder* f = ebene_maske(wtiefe)) {
    for (int i = 1; i <= *f->feldmax; ++i) {
      // A missing descriptor becomes an empty entry instead of being left out, which keeps the
      // positions in step with the field numbers.
      b.felder.push_back(f->feldatt[i] ? f->feldatt[i] : "");
      b.attribute.push_back(f->buttatt && f->buttatt[i] ? f->buttatt[i] : "");
    }
  }
  blicke.push_back(b);
  if (im_blick) im_blick();
  return 1;
}

STRING s(const char* t) { return __konst(t); }

// The keys must be queued before the box is called, since that call returns only after it has read
// its answer from the queue.
void tasten(std::initializer_list<int> k) {
  for (int c : k) tast_code(c);
}

class Boxen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)kHeadless;
    // Suites derived from this fixture run this function again, but the program may be started
    // only once in the process.
    static bool gestartet = false;
    if (!gestartet) {
      gestartet = true;
      zolm_test::programm_starten("/opt/zolm/maskentest");
    }
  }
  void SetUp() override {
    __wclear();
    // Emptied on both sides of __pump: pending window messages may put new codes into the queue
    // while they are handled.
    clear_queues();
    __pump();
    clear_queues();
    blicke.clear();
    im_blick = nullptr;
    wx = wy = 0;
    windowpos_fl = 1;
    // Set again for each test because one of them lowers it to 0, and a failed assertion there
    // would skip its own reset.
    windmax = 50;
    end_taste = 27;
    // These two keys are also answers: the mode question gives end_taste when it is left, the
    // record question back_taste.
    back_taste = 1072;
    home_esc = 27;
    e_home->p[0] = 27;
    e_home->p[1] = 0;
    e_home->len = 1;
    modus = 0;
    set_mask_input(0);
    hilf_frei = akt_frei = 0;
    // Clears the whole event table first, so that no binding of the program or an earlier test
    // takes a queued key; event 221 is bound afterwards.
    for (int n = 0; n < 1424; ++n) {
      gfunkma[n] = nullptr;
      gfunknr[n] = 0;
    }
    gfunkma[221] = ansehen;
    gfunknr[221] = 1;
  }
  void TearDown() override {
    __wclear();
    __pump();
    clear_queues();
    gfunkma[221] = nullptr;
    gfunknr[221] = 0;
    im_blick = nullptr;
  }

  // Message box with fixed layout values. Two of them come back in the checks: 12 as the button
  // width 012 and 1.5 as the 1.500 in the button attributes. A nonzero abbruch lets Esc close the
  // box.
  static int box(const char* text, const char* knoepfe, const char* stile, int abbruch) {
    return __mesbox(s("Achtung"), s(text), s(knoepfe), s(stile), s(";"), s(""), 0, 0, 2, 1.0, 1.5, 12, 5, 5,
                    abbruch, 0, 0, 0, -1, -1, -1);
  }
};

}  // namespace

/* ---------------------------------------------------------------- message box */

TEST_F(Boxen, AMessageBoxShowsItsLinesAndButtonsAndAnswersTheChosenButton) {
  // The -2 comes first so that the inspection sees the box before the other keys move the focus
  // and close it.
  tasten({-2, 1077, 13});
  const int a = __mesbox(s("Achtung"), s("Zeile eins;Zeile zwei"), s("&Ja;&Nein"), s("1;2"), s(";"), s("stop.ico"),
                         0, 0, 2, 1.0, 1.5, 12, 5, 5, 0, 0, 0, 0, -1, -1, -1);
  EXPECT_EQ(a, 2) << "Right moves to Nein, Return presses it";
  ASSERT_EQ(blicke.size(), 1u);
  const Blick& b = blicke[0];
  EXPECT_EQ(b.ebene, 1);
  EXPECT_EQ(b.titel, "Achtung");
  ASSERT_EQ(b.felder.size(), 2u);
  for (const std::string& d : b.felder) {
    // A descriptor starts with two digits each for row and column and three for the length, so the
    // length is at offset 4; the kind is at offset 11.
    EXPECT_EQ(d.substr(4, 3), "012") << "buttons 12 columns wide: " << d;
    EXPECT_EQ(d[11], 'B');
  }
  EXPECT_EQ(b.felder[0].substr(0, 2), b.felder[1].substr(0, 2)) << "one row of buttons";
  EXPECT_EQ(b.attribute[0], "ZOLM_TYPE_01;1.500;;;;;L;A;");
  EXPECT_EQ(b.attribute[1], "ZOLM_TYPE_02;1.500;;;;;L;A;");
  bool eins = false, zwei = false;
  for (const std::string& r : b.reihen) {
    eins |= r.find("Zeile eins") != std::string::npos;
    zwei |= r.find("Zeile zwei") != std::string::npos;
  }
  EXPECT_TRUE(eins && zwei);
  EXPECT_EQ(wtiefe, 0) << "the box's window is closed";
}

TEST_F(Boxen, NineButtonsAreRefusedWithoutAWindow) {
  // No key is queued: the refusal has to come before the box waits for input.
  EXPECT_EQ(box("", "1;2;3;4;5;6;7;8;9", "", 1), -2);
  EXPECT_EQ(wtiefe, 0);
}

TEST_F(Boxen, AnEmptyButtonListShowsOneOkButton) {
  tasten({-2, 13});
  EXPECT_EQ(box("Text", "", "", 0), 1);
  ASSERT_EQ(blicke.size(), 1u);
  ASSERT_EQ(blicke[0].felder.size(), 1u);
}

TEST_F(Boxen, TheAbortKeyClosesOnlyABoxThatAllowsIt) {
  // The inspection after Esc proves that the box is still open; Return then takes the first
  // button. With abbruch set, Esc gives 0, which is no button number.
  tasten({27, -2, 13});
  EXPECT_EQ(box("Text", "&Ja;&Nein", "", 0), 1) << "Esc leaves the box open";
  EXPECT_EQ(blicke.size(), 1u);
  tasten({27});
  EXPECT_EQ(box("Text", "&Ja;&Nein", "", 1), 0);
}

TEST_F(Boxen, CursorLeftOnTheFirstButtonMovesToTheLast) {
  tasten({1075, 13});
  EXPECT_EQ(box("Text", "&Eins;&Zwei;&Drei", "", 0), 3);
}

TEST_F(Boxen, AStyleListShorterThanTheButtonsLeavesTheRestAtStyleZero) {
  tasten({-2, 13});
  box("", "a;b;c", "1", 0);
  ASSERT_EQ(blicke.size(), 1u);
  ASSERT_EQ(blicke[0].attribute.size(), 3u);
  EXPECT_EQ(blicke[0].attribute[0].substr(0, 12), "ZOLM_TYPE_01");
  EXPECT_EQ(blicke[0].attribute[1].substr(0, 12), "ZOLM_TYPE_00");
  EXPECT_EQ(blicke[0].attribute[2].substr(0, 12), "ZOLM_TYPE_00");
}

TEST_F(Boxen, AMnemonicTypedOnAButtonChoosesIt) {
  // The lower-case letter matches the capital behind the & in the label.
  tasten({'n'});
  EXPECT_EQ(box("Text", "&Ja;&Nein", "", 0), 2);
}

/* ---------------------------------------------------------------- master-data questions */

TEST_F(Boxen, TheModeQuestionAnswersTheDigitOfTheMode) {
  tasten({-2, '2'});
  EXPECT_EQ(stamm_modus(), '2');
  ASSERT_EQ(blicke.size(), 1u);
  EXPECT_EQ(blicke[0].titel, "Stammdaten - Modus");
  EXPECT_EQ(blicke[0].felder.size(), 5u);
  // Three steps from the first button reach the fourth, and the answer is the character '4', not
  // the number 4.
  tasten({1077, 1077, 1077, 13});
  EXPECT_EQ(stamm_modus(), '4');
}

TEST_F(Boxen, TheModeQuestionClosedWithoutAButtonAnswersTheEndKey) {
  tasten({27});
  EXPECT_EQ(stamm_modus(), 27);
  // The fifth button and Esc give the same answer, so a caller needs one check for both.
  tasten({1077, 1077, 1077, 1077, 13}); /* Abbrechen */
  EXPECT_EQ(stamm_modus(), 27);
}

TEST_F(Boxen, TheRecordQuestionAsksByModeAndSetsTheAnswer) {
  modus = 2;
  // Right and Return choose the second button, giving 0 and "N". The first gives 1 and "J", and
  // leaving the question gives 1072.
  tasten({-2, 1077, 13});
  EXPECT_EQ(stamm_frage(), 0);
  EXPECT_STREQ(e_stv_antwort->p, "N");
  ASSERT_EQ(blicke.size(), 1u);
  std::string titel = OEM("Datensatz ändern ?  ");
  // Converted in place, which is allowed because the single-byte conversion keeps the length. The
  // blanks at the end of the title belong to the comparison.
  win::OemToCharA(titel.data(), titel.data());
  EXPECT_EQ(blicke[0].titel, titel);
  modus = 1;
  tasten({13});
  EXPECT_EQ(stamm_frage(), 1);
  EXPECT_STREQ(e_stv_antwort->p, "J");
  modus = 3;
  tasten({27});
  EXPECT_EQ(stamm_frage(), 1072) << "Abbrechen and Esc send the mask back";
}

TEST_F(Boxen, AQuestionThatCannotBeShownAnswersAsTheAbortKeyNeverAnEarlierAnswer) {
  modus = 1;
  // Leaves "J" in e_stv_antwort on purpose, so that an answer carried over from here would show in
  // the checks below.
  tasten({13});
  ASSERT_EQ(stamm_frage(), 1);
  /* No more window levels: the box cannot open (the limit's notice waits
  ** for one key). */
  windmax = 0;
  tasten({13});
  EXPECT_EQ(stamm_frage(), 1072);
  EXPECT_STREQ(e_stv_antwort->p, "N");
  tasten({13});
  EXPECT_EQ(stamm_modus(), 27);
  windmax = 50;
}

TEST_F(Boxen, TheStopBoxShowsASemicolonTextOnOneLine) {
  tasten({-2, 13});
  // __mesbox is given the semicolon as its line separator elsewhere in these tests; here it has to
  // come out as ordinary text.
  EXPECT_EQ(__stopbox("eins;zwei"), 1);
  ASSERT_EQ(blicke.size(), 1u);
  bool gefunden = false;
  for (const std::string& r : blicke[0].reihen) gefunden |= r.find("eins;zwei") != std::string::npos;
  EXPECT_TRUE(gefunden);
  EXPECT_EQ(blicke[0].titel, "Fehler");
  tasten({27, 13});
  EXPECT_EQ(__stopbox("nur OK schliesst"), 1);
}

/* A message longer than the screen is wide is wrapped at its blanks into
** lines that fit the box, and the box fits the screen: no word is lost. */
TEST_F(Boxen, TheStopBoxWrapsALongMessageWhole) {
  std::string text;
  // The 30 words and the file name make 213 characters, far more than the 80 columns of the main
  // window.
  for (int i = 1; i <= 30; ++i) text += "Wort" + std::to_string(i) + " ";
  text += "zolmdnte.dll";
  tasten({-2, 13});
  EXPECT_EQ(__stopbox(text.c_str()), 1);
  ASSERT_EQ(blicke.size(), 1u);
  const Blick& b = blicke[0];
  EXPECT_LE(b.spalten, haupt_spalten);
  EXPECT_GT(b.texte.size(), 1u) << "wrapped into several lines";
  std::string alles;
  for (size_t i = 0; i < b.texte.size(); ++i) {
    // The added blank stands in for the one at which the line was broken, so the last word of a
    // line is found by the search below too.
    alles += b.texte[i] + " ";
    EXPECT_LE(b.breiten[i], b.spalten) << b.texte[i];
  }
  // The blank after the number keeps Wort1 from being found inside Wort10.
  for (int i = 1; i <= 30; ++i) EXPECT_NE(alles.find("Wort" + std::to_string(i) + " "), std::string::npos) << i;
  EXPECT_NE(alles.find("zolmdnte.dll"), std::string::npos);
}

/* ---------------------------------------------------------------- yes/no question */

TEST_F(Boxen, TheQuestionWindowIsAtLeast37WideWithItsButtonsAt7And21) {
  tasten({-2, 13});
  // Writable arrays, because __frage_jn takes plain char pointers and a string literal may not be
  // passed as one.
  char t1[] = "Datei defekt.";
  char t2[] = "Reorganisieren ?";
  // The answers are character codes: 74 is J and 78 is N.
  EXPECT_EQ(__frage_jn(t1, t2), 74);
  ASSERT_EQ(blicke.size(), 1u);
  EXPECT_EQ(blicke[0].spalten, 37);
  EXPECT_EQ(blicke[0].zeilen, 6);
  EXPECT_EQ(blicke[0].titel, "Achtung");
  ASSERT_EQ(blicke[0].felder.size(), 2u);
  EXPECT_EQ(d_spalte(blicke[0].felder[0].c_str()), 7);
  EXPECT_EQ(d_spalte(blicke[0].felder[1].c_str()), 21);
  EXPECT_EQ(d_zeile(blicke[0].felder[0].c_str()), 5);
  // The rows count from 0 here, so index 1 is the window's second row.
  EXPECT_NE(blicke[0].reihen[1].find("Datei defekt."), std::string::npos);
  EXPECT_NE(blicke[0].reihen[2].find("Reorganisieren ?"), std::string::npos);
}

TEST_F(Boxen, AWideTextWidensTheQuestionAndMovesItsButtons) {
  tasten({-2, 1077, 13});
  std::string lang(60, 'i'); /* narrower than a cell each */
  char t2[] = "";
  EXPECT_EQ(__frage_jn(lang.data(), t2), 78);
  ASSERT_EQ(blicke.size(), 1u);
  EXPECT_EQ(blicke[0].spalten, 62);
  // Both buttons move 13 columns, from 7 to 20 and from 21 to 34, about half of the 25 columns
  // gained; the distance between them stays 14.
  EXPECT_EQ(d_spalte(blicke[0].felder[0].c_str()), 20);
  EXPECT_EQ(d_spalte(blicke[0].felder[1].c_str()), 34);
}

TEST_F(Boxen, LeavingTheQuestionWithoutAButtonAnswersNo) {
  tasten({27});
  char t[] = "Zugriff erneut versuchen ?";
  EXPECT_EQ(__frage_jn(t, t), 78);
  tasten({'j'});
  EXPECT_EQ(__frage_jn(t, t), 74) << "the mnemonic of Ja";
}

TEST_F(Boxen, TheFileEngineAsksThroughTheQuestionWindow) {
  tasten({13});
  char t1[] = "a";
  char t2[] = "b";
  EXPECT_EQ(__bt_frage(t1, t2), 74);
}

/* ---------------------------------------------------------------- fields added at run time */

namespace {

/* A program's tables for fields added at run time: mask 9999 and the
** helper lists of #ADDFIELDS 5. */
struct Felder {
  // Fields count from 1. The helper lists therefore have 6 slots for 5 fields, with slot 0 left
  // free.
  char* feldatt0[8] = {};
  char* feldvar0[8] = {};
  char* buttatt0[8] = {};
  int frf0[8] = {}, frf0_2[8] = {};
  char* hfeldatt[6] = {};
  char* hbuttatt[6] = {};
  char* hfeldvar[6] = {};
  // The runtime gets the addresses of these pointers and may redirect them, which is why they are
  // kept apart from the arrays; p_masken sets them back.
  char** feldatt = feldatt0;
  char** feldvar = feldvar0;
  char** buttatt = buttatt0;
  int* frf = frf0;
  int* frf2 = frf0_2;
  int feldmax = 0, feldmax1 = 0, feldattmax = 5, fenr = 1, nextfld = 0, sprung = 0, mnr = 0;
  int stv = 0, stvnr = 0, rollanf = 0, rollend = 0, rolla = 0, rolle = 0, rolly = -1;
  char** rollz = nullptr;
  int funkma[44] = {};
  char* funkte[44] = {};
  int startfld_aktiv = 0;
};
// The callbacks are plain functions without a context argument and reach the tables through this
// pointer. It must be set before __strtfld runs.
Felder* pf = nullptr;
std::vector<int> ergebnisse;

int p_macros(int n) {
  if (pf->sprung > 0) pf->sprung = 0;
  if (n == 5) {
    /* OK: the added fields end. */
    pf->sprung = 1;
    pf->mnr = 0;
  }
  if (n == 6) {
    // The length must match the text: 7 characters for kind, row, column and decimals, 9 switches,
    // 20 allowed characters and a picture of 10 make 46.
    struct string def = {46, 46, const_cast<char*>("E070200NNNJIAN N                    &&&&&&&&&&")};
    // Tries to add a field while the added fields are running. The code is collected here and
    // compared after __strtfld has returned.
    ergebnisse.push_back(__addfld(pf->feldatt, pf->feldvar, pf->frf, pf->frf2, &pf->feldmax, pf->feldattmax, ",", 5,
                                  pf->hfeldatt, pf->hbuttatt, pf->hfeldvar, pf->funkma, &def, 3, 0,
                                  reinterpret_cast<char*>(__hinit(1)), 0, 0, p_macros, &pf->startfld_aktiv,
                                  pf->buttatt));
  }
  __hole_5004();
  return 1;
}

int p_masken(int nr, fles_felder* f) {
  // Only mask 9999 is known; -1 reports any other number.
  if (nr != 9999) return -1;
  pf->feldatt = pf->feldatt0;
  pf->feldvar = pf->feldvar0;
  pf->buttatt = pf->buttatt0;
  pf->frf = pf->frf0;
  pf->frf2 = pf->frf0_2;
  // Builds the tables of the mask from the helper lists. This must come before
  // __fles_felder_setzen hands the field data on.
  __zuwfld(pf->feldatt, pf->feldvar, pf->buttatt, pf->frf, pf->frf2, pf->hfeldatt, pf->hbuttatt, pf->hfeldvar, 5);
  __fles_felder_setzen(f);
  return 0;
}

char* p_hilfe(int, int, int) { return const_cast<char*>(""); }
int p_dform() { return 1; }

// Runs one mask as a program's own mask call does: reset the state, let __fles work until a macro
// ends it, then release the tables.
int p_calmsk(int nr, int hfrei, void*, int, int) {
  pf->sprung = 0;
  pf->mnr = nr;
  pf->fenr = 1;
  pf->feldmax = 0;
  __fles(2, pf->feldatt, pf->buttatt, pf->feldvar, pf->frf, pf->frf2, &pf->feldmax, &pf->fenr, p_macros,
         &pf->nextfld, &pf->sprung, &pf->mnr, p_masken, &pf->stv, &pf->stvnr, 1, p_hilfe, pf->funkma, pf->funkte,
         &pf->rollz, &pf->rollanf, &pf->rollend, &pf->rolla, &pf->rolle, &pf->rolly, p_dform, &pf->feldatt,
         &pf->buttatt, &pf->feldvar, &pf->frf, &pf->frf2, &pf->feldattmax, &pf->feldmax1);
  // Releases what __zuwfld built in p_masken. That happens for mask 9999 alone, so the call has
  // the same condition.
  if (nr == 9999) __freefld(pf->feldatt, pf->buttatt);
  hilf_frei = hfrei;
  return 1;
}

int hinzu(Felder& p, const std::string& def, int typ, char* var, int nach = 0) {
  // Points into the caller's text without copying it, so def has to live until __addfld returns.
  struct string d = {static_cast<int>(def.size()), static_cast<int>(def.size()), const_cast<char*>(def.c_str())};
  return __addfld(p.feldatt, p.feldvar, p.frf, p.frf2, &p.feldmax, p.feldattmax, ",", 5, p.hfeldatt, p.hbuttatt,
                  p.hfeldvar, p.funkma, &d, typ, 0, var, 0, nach, p_macros, &p.startfld_aktiv, p.buttatt);
}

/* A definition: kind, row, column, decimals, the 9 switches, 20 allowed
** characters, the picture. */
std::string definition(const char* kopf, const char* schalter, const char* bild) {
  return std::string(kopf) + schalter + std::string(20, ' ') + bild;
}

}  // namespace

struct AddfieldFall {
  const char* kopf;      /* kind, row, column, decimals */
  const char* schalter;  /* sign, blink, attribute, changeable, display, case, special, key, auto end */
  const char* bild;
  int typ;
  const char* var;
  int fehler;
};

void PrintTo(const AddfieldFall& c, std::ostream* os) {
  *os << c.kopf << c.schalter << " " << c.bild << " type " << c.typ << " -> " << c.fehler;
}

// Derived from Boxen so that each case gets the same reset of queues, levels and key bindings.
class AddfieldFehler : public Boxen, public ::testing::WithParamInterface<AddfieldFall> {};

TEST_P(AddfieldFehler, ADefinitionIsCheckedRuleByRule) {
  const AddfieldFall& c = GetParam();
  Felder p;
  // The window is 10 rows by 40 columns, and the cases rely on that: row 11 gives 6102 and column
  // 41 gives 6103.
  ASSERT_EQ(__window(0, 0, 10, 40, 5, 0, const_cast<char*>("Felder"), 0), 1);
  char var[32];
  std::strcpy(var, c.var);
  STRING h = __hinit(1);
  // Types 1 and 2 take a character array whose length is checked as well: "12345" against a
  // picture of four places gives 6104. The other types get a string handle here.
  char* v = c.typ == 1 || c.typ == 2 ? var : reinterpret_cast<char*>(h);
  std::string def = definition(c.kopf, c.schalter, c.bild);
  // Without a picture the definition has 36 characters; cut to 35 it ends inside the fixed part.
  if (c.fehler == 6117 && std::strlen(c.bild) == 0) def.resize(35);
  EXPECT_EQ(hinzu(p, def, c.typ, v), c.fehler) << def;
  __wclose(1);
}

// Each refused case breaks one rule, so the expected code names that rule. The cases with 0 mark
// the border: ###,## has two places after the comma and is accepted with 02 decimals, but gives
// 6106 with 01.
INSTANTIATE_TEST_SUITE_P(
    Regeln, AddfieldFehler,
    ::testing::Values(AddfieldFall{"X030200", "NNNJIAN N", "&&&&", 3, "", 6101},
                      AddfieldFall{"E110200", "NNNJIAN N", "&&&&", 3, "", 6102},
                      AddfieldFall{"E034100", "NNNJIAN N", "&&&&", 3, "", 6103},
                      AddfieldFall{"E030200", "NNNJIAN N", "&&&&", 1, "12345", 6104},
                      AddfieldFall{"E030202", "NNNJIAN N", "###,##", 2, "12345", 0},
                      AddfieldFall{"E030201", "NNNJIAN N", "###,##", 2, "12345", 6106},
                      AddfieldFall{"E030206", "NNNJIAN N", "###,##", 4, "", 6105},
                      AddfieldFall{"E030201", "NNNJIAN N", "##,#,#", 4, "", 6107},
                      AddfieldFall{"E030200", "XNNJIAN N", "###", 4, "", 6108},
                      AddfieldFall{"E030200", "NXNJIAN N", "&&&", 3, "", 6109},
                      AddfieldFall{"E030200", "NNXJIAN N", "&&&", 3, "", 6110},
                      AddfieldFall{"E030200", "NNNXIAN N", "&&&", 3, "", 6111},
                      AddfieldFall{"E030200", "NNNJXAN N", "&&&", 3, "", 6112},
                      AddfieldFall{"E030200", "NNNJIXN N", "&&&", 3, "", 6113},
                      AddfieldFall{"E030200", "NNNJIAX N", "&&&", 3, "", 6114},
                      AddfieldFall{"E030200", "NNNJIANXN", "&&&", 3, "", 6115},
                      AddfieldFall{"E030200", "NNNJIAN X", "&&&", 3, "", 6116},
                      AddfieldFall{"E030200", "NNNJIAN N", "", 3, "", 6117},
                      AddfieldFall{"E030200", "NNNJIAN N", "^^^^^^", 4, "", 6117},
                      AddfieldFall{"E030200", "NNNJIAN N", "^^.^^.^^^^", 4, "", 0}));

TEST_F(Boxen, APushButtonDefinitionBecomesADescriptor) {
  Felder p;
  ASSERT_EQ(__window(0, 0, 10, 40, 5, 0, const_cast<char*>("Felder"), 0), 1);
  STRING lab = __hinit(1);
  __zuwc(lab, "&Ja");
  ASSERT_EQ(hinzu(p, "B050700NNNJIAN N                    &&&&&&&&&&", 3, reinterpret_cast<char*>(lab), 1), 0);
  ASSERT_NE(p.hfeldatt[1], nullptr);
  const std::string d = p.hfeldatt[1];
  EXPECT_EQ(d_zeile(d.c_str()), 5);
  EXPECT_EQ(d_spalte(d.c_str()), 7);
  EXPECT_EQ(d_laenge(d.c_str()), 10);
  EXPECT_EQ(d_art(d.c_str()), 'B');
  EXPECT_EQ(d_typ(d.c_str()), 'A');
  EXPECT_EQ(d_macro_nach(d.c_str()), 1);
  // The fixed part of a descriptor is 55 characters long and the picture follows it, one character
  // per place.
  EXPECT_EQ(d.substr(55), "&&&&&&&&&&");
  // The list keeps the caller's pointer and no copy, so the string must outlive the field.
  EXPECT_EQ(p.hfeldvar[1], reinterpret_cast<char*>(lab));
  __wclose(1);
}

TEST_F(Boxen, AddcontrolKeepsTheControlsAttributeTextThroughTheMaskTables) {
  Felder p;
  ASSERT_EQ(__window(0, 0, 10, 40, 5, 0, const_cast<char*>("Felder"), 0), 1);
  STRING wahl = __hinit(1);
  const std::string def = "E030200NNNJIAN N                    &&&&&&&&";
  struct string d = {static_cast<int>(def.size()), static_cast<int>(def.size()), const_cast<char*>(def.c_str())};
  struct string attr = {15, 15, const_cast<char*>("LN15J00000N00NN")};
  ASSERT_EQ(__addctrl(p.feldatt, p.feldvar, p.frf, p.frf2, &p.feldmax, p.feldattmax, ",", 5, p.hfeldatt, p.hbuttatt,
                      p.hfeldvar, p.funkma, &attr, &d, 3, 0, reinterpret_cast<char*>(wahl), 0, 0, p_macros,
                      &p.startfld_aktiv, p.buttatt),
            0);
  ASSERT_EQ(hinzu(p, def, 3, reinterpret_cast<char*>(__hinit(1))), 0);
  EXPECT_STREQ(p.hbuttatt[1], "LN15J00000N00NN");
  // The entry is an empty string and not null, so it can be compared and copied like a filled one.
  EXPECT_STREQ(p.hbuttatt[2], "") << "ADDFIELD adds no attributes";
  /* mask 9999 is built from the helper lists with the attributes */
  EXPECT_EQ(__zuwfld(p.feldatt0, p.feldvar0, p.buttatt0, p.frf0, p.frf0_2, p.hfeldatt, p.hbuttatt, p.hfeldvar, 5), 0);
  EXPECT_STREQ(p.buttatt0[1], "LN15J00000N00NN");
  EXPECT_STREQ(p.buttatt0[2], "");
  // The tables filled by __zuwfld are released by the caller, here directly because no p_calmsk
  // runs.
  __freefld(p.feldatt0, p.buttatt0);
  __wclose(1);
}

TEST_F(Boxen, StartfieldRunsTheAddedFieldsOfAWindow) {
  Felder p;
  pf = &p;
  ergebnisse.clear();
  // The refusals are tried in order: first on the main window, then in a window without fields.
  // Only after that are the fields added that let the call succeed.
  EXPECT_EQ(__strtfld(p_calmsk, &p.startfld_aktiv, 0), 6118) << "not in the main window";
  ASSERT_EQ(__window(0, 0, 10, 40, 5, 0, const_cast<char*>("Felder"), 0), 1);
  EXPECT_EQ(__strtfld(p_calmsk, &p.startfld_aktiv, 0), 6119) << "no added fields";
  STRING name = __hinit(1);
  STRING ok = __hinit(1);
  __zuwc(ok, "&OK");
  // The G among the switches turns the input into capitals, and the 8 places of the picture pad it
  // with blanks: hallo becomes "HALLO   ". Macro 6 runs after this field.
  ASSERT_EQ(hinzu(p, "E030200NNNJIGN N                    &&&&&&&&", 3, reinterpret_cast<char*>(name), 6), 0);
  ASSERT_EQ(hinzu(p, "B050200NNNJIAN N                    &&&&&&", 3, reinterpret_cast<char*>(ok), 5), 0);
  // The first Return leaves the field and runs macro 6; the second presses the button, whose macro
  // 5 ends the mask.
  tasten({'h', 'a', 'l', 'l', 'o', 13, 13});
  EXPECT_EQ(__strtfld(p_calmsk, &p.startfld_aktiv, 0), 0);
  EXPECT_STREQ(name->p, "HALLO   ");
  EXPECT_EQ(p.startfld_aktiv, 0);
  EXPECT_EQ(ergebnisse, (std::vector<int>{6121})) << "ADDFIELD while the added fields run";
  /* DELFIELD in the window's list: the button goes, the field stays. */
  EXPECT_EQ(__delfld(p.feldatt, p.feldvar, p.frf, p.frf2, &p.feldmax, 0, &p.fenr, p.hfeldatt, p.hbuttatt,
                     p.hfeldvar, 9, 9, p_macros, &p.startfld_aktiv, p.buttatt),
            6122);
  EXPECT_EQ(__delfld(p.feldatt, p.feldvar, p.frf, p.frf2, &p.feldmax, 0, &p.fenr, p.hfeldatt, p.hbuttatt,
                     p.hfeldvar, 5, 2, p_macros, &p.startfld_aktiv, p.buttatt),
            0);
  EXPECT_EQ(p.hfeldatt[2], nullptr);
  EXPECT_EQ(d_zeile(p.hfeldatt[1]), 3);
  __wclose(1);
  pf = nullptr;
}

TEST_F(Boxen, ClearEmptiesTheFieldVariablesByKind) {
  // Offset 11 holds the kind: M, D, B or H. The letter after N000000 tells text (A) from number
  // (N), and both decide how a variable is emptied.
  std::string d_alpha = "030200500 NMNJIAJ           N000000A00              002&&&&&";
  std::string d_datei = "040200500 NDNJIAJ           N000000N01              002#####";
  std::string d_knopf = "050201000 NBNJIAJ           N000000A00              002&&&&&&&&&&";
  std::string d_hilf = "060200500 NHNJIAJ           N000000A00              002&&&&&";
  std::string d_zahl = "070200500 NHNJIAJ           N000000N00              002#####";
  char alpha[] = "abcde";
  char datei[] = "00123";
  STRING knopf = __hinit(1);
  __zuwc(knopf, "&OK");
  STRING hilf = __hinit(1);
  __zuwc(hilf, "xyz");
  double zahl = 42;
  char* fa[6] = {nullptr, d_alpha.data(), d_datei.data(), d_knopf.data(), d_hilf.data(), d_zahl.data()};
  char* fv[6] = {nullptr, alpha, datei, reinterpret_cast<char*>(knopf), reinterpret_cast<char*>(hilf),
                 reinterpret_cast<char*>(&zahl)};
  EXPECT_EQ(__clear(fa, fv, 5), 1);
  // Text is overwritten with blanks and a numeric file field with the digit 0, both at full
  // length. The button keeps its label, since that is not input. The helper string keeps its own
  // length of 3, not the field's 5.
  EXPECT_STREQ(alpha, "     ");
  EXPECT_STREQ(datei, "00000");
  EXPECT_STREQ(knopf->p, "&OK");
  EXPECT_STREQ(hilf->p, "   ");
  EXPECT_EQ(zahl, 0);
  // With no fields there is nothing to clear, and the call still reports 1.
  EXPECT_EQ(__clear(fa, fv, 0), 1);
}

TEST_F(Boxen, DelfieldRefusesTheCurrentFieldOfTheRunningMask) {
  /* The main window: fields beyond feldmax1 were added at run time. */
  std::string d1 = "030200500 NMNJIAJ           N000000A00              002&&&&&";
  std::string d2 = "040200500 NMNJIAJ           N000000A00              002&&&&&";
  std::string d3 = "050200500 NMNJIAJ           N000000A00              002&&&&&";
  char* fa[4] = {nullptr, d1.data(), d2.data(), d3.data()};
  char a[] = "11111", b[] = "22222", c[] = "33333";
  char* fv[4] = {nullptr, a, b, c};
  int frf[4] = {0, 1, 2, 3}, frf2[4] = {0, 1, 2, 3};
  // With feldmax1 passed as 1, fields 2 and 3 count as added. fenr makes field 2, in row 4, the
  // current one, so deleting it gives 6123 and the count stays 3.
  int feldmax = 3, fenr = 2;
  // The helper lists may be null here because on the main window the field tables themselves are
  // searched.
  EXPECT_EQ(__delfld(fa, fv, frf, frf2, &feldmax, 1, &fenr, nullptr, nullptr, nullptr, 4, 2, nullptr, nullptr,
                     nullptr),
            6123);
  EXPECT_EQ(feldmax, 3);
  // Row 3 holds field 1, which is not above feldmax1. It gets the same 6122 as a place with no
  // field at all.
  EXPECT_EQ(__delfld(fa, fv, frf, frf2, &feldmax, 1, &fenr, nullptr, nullptr, nullptr, 3, 2, nullptr, nullptr,
                     nullptr),
            6122)
      << "field 1 was there when the mask was generated";
}
