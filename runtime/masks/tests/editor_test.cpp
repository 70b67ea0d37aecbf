/*
** The field editor, in this process without windows on the screen: a one-
** mask program in the shape of a generated one runs on queued key codes,
** and the values of its field variables, the notices it shows (caught by an
** ON MESSAGE handler) and the macros it runs are checked.
**
** Covered: the value rules of alpha, number and date fields (calculator-
** style numbers, date padding and completion, the sign, allowed
** characters), Enter completion, selection, clipboard (password fields
** refuse copy and cut), the tab repeat, key macros and the value they hand
** back, hot keys and push buttons, the end-of-field checks and the
** invalid-date notice.
*/
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/keycodes.h"
#include "core/keys.h"
#include "core/levels.h"
#include "masks/masks.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "zolm.h"

using namespace zolm;

namespace {

const int kHeadless = (win::set_env("ZOLM_DISPLAY", "headless"), 0);

/* ---------------------------------------------------------------- field descriptors */

struct Def {
  int row = 2, col = 10, len = 5, dec = 0;
  char kind = 'M', typ = 'A', fall = 'A', sonder = 'J', aenderbar = 'J', vorzeichen = ' ', autoende = 'N';
  std::string erlaubt;
  int vor = 0, nach = 0, datei = 0;
  std::string bild;  /* empty: "&", "#" or "^" times len */
};

std::string beschreibung(const Def& d) {
  char kopf[32];
  std::snprintf(kopf, sizeof kopf, "%02d%02d%03d%02d", d.row, d.col % 100, d.len, d.dec);
  std::string s = kopf;
  s += d.vorzeichen;
  s += 'N';
  s += d.kind;
  s += 'N';
  s += d.aenderbar;
  s += 'I';
  s += d.fall;
  s += d.sonder;
  std::string e = d.erlaubt;
  e.resize(20, ' ');
  s += e.substr(0, 10);
  s += ' ';
  s += d.autoende;
  char m[16];
  std::snprintf(m, sizeof m, "%03d%03d", d.vor, d.nach);
  s += m;
  s += d.typ;
  std::snprintf(m, sizeof m, "%02d", d.datei);
  s += m;
  s += "    ";
  s += e.substr(10, 10);
  std::snprintf(m, sizeof m, "%03d", d.col);
  s += m;
  EXPECT_EQ(s.size(), 55u);
  std::string bild = d.bild;
  if (bild.empty()) bild.assign(static_cast<size_t>(d.len), d.typ == 'A' ? '&' : d.typ == 'D' ? '^' : '#');
  return s + bild;
}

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

std::vector<std::string> d_text;
char* d_tab[10];
char* v_tab[10];
char* b_tab[10];
int ff[10], ff2[10];
char puffer[10][64];
STRING texte[10];
double zahlen[10];

std::vector<std::string> meldungen;
std::vector<std::string> protokoll;
std::function<void(int)> bei_macro;

int macros(int n) {
  if (sprung > 0) sprung = 0;
  protokoll.push_back("M" + std::to_string(n));
  if (bei_macro) bei_macro(n);
  __hole_5004();
  return 1;
}

/* ON MESSAGE: the notices shown (the empty text that clears one is left out). */
int melden(int) {
  if (e_meld && e_meld->p && *e_meld->p) meldungen.push_back(e_meld->p);
  return 1;
}

int masken(int nr, fles_felder* f) {
  if (nr != 1) return -1;
  mnr = 1;
  feldatt = d_tab;
  feldvar = v_tab;
  buttatt = b_tab;
  frf = ff;
  frf2 = ff2;
  feldmax = feldmax1 = feldattmax = static_cast<int>(d_text.size());
  rollanf = rollend = 0;
  __feldrf(0, feldmax, nullptr, frf, frf2);
  if (rolly == -1) rolly = rollanf;
  __fles_felder_setzen(f);
  return 0;
}

char* hilfe(int, int, int) { return const_cast<char*>(""); }
int dform() { return 1; }

class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)kHeadless;
    clear_queues();
    meldungen.clear();
    protokoll.clear();
    bei_macro = nullptr;
    d_text.clear();
    mnr = 1;
    fenr = 1;
    sprung = nextfld = 0;
    rolly = -1;
    for (int& k : funkma) k = 0;
    end_taste = 27;
    back_taste = 1072;
    set_mask_input(0);
    fieldmark_fl = 1;
    tab_fl = 1;
    clear_fl = 1;
    numright_fl = 1;
    zo_insalpha = 2;
    dformat = 1;
    gfunkma[92] = melden;
    gfunknr[92] = 1;
  }
  void TearDown() override {
    clear_queues();
    gfunkma[92] = nullptr;
    gfunknr[92] = 0;
    gfunkma[191] = nullptr;
    gfunknr[191] = 0;
    bei_macro = nullptr;
  }

  /* A field with a fixed-length text variable (kinds M and D). */
  int feld(const Def& d, const std::string& wert) {
    const int n = static_cast<int>(d_text.size()) + 1;
    d_text.push_back(beschreibung(d));
    std::memset(puffer[n], 0, sizeof puffer[n]);
    std::memcpy(puffer[n], wert.data(), wert.size());
    v_tab[n] = puffer[n];
    b_tab[n] = nullptr;
    return n;
  }
  /* A field whose variable is a string (hidden alpha fields and controls). */
  int text_feld(const Def& d, const std::string& wert) {
    const int n = static_cast<int>(d_text.size()) + 1;
    d_text.push_back(beschreibung(d));
    texte[n] = __hinit(1);
    __zuwc(texte[n], wert.c_str());
    v_tab[n] = reinterpret_cast<char*>(texte[n]);
    b_tab[n] = nullptr;
    return n;
  }
  /* A hidden number field. */
  int zahl_feld(const Def& d, double x) {
    const int n = static_cast<int>(d_text.size()) + 1;
    d_text.push_back(beschreibung(d));
    zahlen[n] = x;
    v_tab[n] = reinterpret_cast<char*>(&zahlen[n]);
    b_tab[n] = nullptr;
    return n;
  }

  /* Runs the mask (a nested run) on the keys, then Esc. */
  void lauf(std::initializer_list<int> tasten) {
    for (size_t i = 0; i < d_text.size(); ++i) d_tab[i + 1] = d_text[i].data();
    for (int k : tasten) tast_code(k);
    tast_code(27);
    mnr = 1;
    __fles(2, feldatt, buttatt, feldvar, frf, frf2, &feldmax, &fenr, macros, &nextfld, &sprung, &mnr,
           masken, &stv, &stvnr, 1, hilfe, funkma, funkte, &rollz, &rollanf, &rollend, &rolla, &rolle,
           &rolly, dform, &feldatt, &buttatt, &feldvar, &frf, &frf2, &feldattmax, &feldmax1);
  }
  static std::string wert(int n) { return puffer[n]; }
  static std::string text(int n) { return texte[n]->p; }
  static void tippen(std::vector<int>& v, const std::string& s) {
    for (char c : s) v.push_back(static_cast<unsigned char>(c));
  }
  void lauf_text(const std::string& s, std::initializer_list<int> danach) {
    for (char c : s) tast_code(static_cast<unsigned char>(c));
    lauf(danach);
  }
  bool gemeldet(const std::string& t) const {
    for (const std::string& m : meldungen) {
      if (m == t) return true;
    }
    return false;
  }
};

}  // namespace

/* ---------------------------------------------------------------- numbers */

struct ZahlFall {
  int len, dec;
  const char* start;
  const char* tasten;
  const char* erwartet;
};

void PrintTo(const ZahlFall& c, std::ostream* os) {
  *os << "length " << c.len << " decimals " << c.dec << " " << c.start << " keys " << c.tasten << " -> " << c.erwartet;
}

class ZahlEingabe : public Editor, public ::testing::WithParamInterface<ZahlFall> {};

TEST_P(ZahlEingabe, RightAlignedEntryTypesLikeACalculator) {
  const ZahlFall& c = GetParam();
  Def d;
  d.typ = 'N';
  d.len = c.len;
  d.dec = c.dec;
  const int n = feld(d, c.start);
  std::vector<int> k;
  for (const char* p = c.tasten; *p; ++p) k.push_back(*p == '<' ? 8 : static_cast<unsigned char>(*p));
  for (int x : k) tast_code(x);
  lauf({13});
  EXPECT_EQ(wert(n), c.erwartet) << c.tasten;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ZahlEingabe,
    ::testing::Values(ZahlFall{7, 2, "0000000", "123", "0012300"},  /* digits enter at the decimal point */
                      ZahlFall{5, 0, "00000", "123", "00123"},
                      ZahlFall{5, 0, "00000", "123<", "00012"},    /* Backspace moves the digits right */
                      ZahlFall{7, 2, "0098765", "12,5", "0001250"}, /* the selection goes, the decimal key */
                      ZahlFall{7, 2, "0000000", "-42", "-004200"}, /* a minus stays in front */
                      ZahlFall{5, 0, "00000", "123456", "23456"}));

/* A number field that the user empties and types into holds the typed
** number alone however the field is left (Tab does not complete it as
** Enter does): emptied with Delete from the start, with Backspace, typed at
** the start over its value when the first digit clears it (keep-content
** off), or a zero value typed over at the start; a value that keeps digits
** (keep-content on, or digits left of the cursor) is overtyped. */
TEST_F(Editor, AnEmptiedNumberFieldHoldsTheTypedNumberAlone) {
  namespace key = zolm::key;
  constexpr int H = key::kHome, D = key::kDel, T = key::kTab;
  struct Fall {
    const char* was;
    int len, dec;
    int behalten; /* keep-content switch */
    const char* start;
    std::vector<int> tasten;
    const char* erwartet;
  } const faelle[] = {
      {"emptied with Delete", 5, 0, 1, "00042", {H, D, D, D, D, D, '4', '2', T}, "00042"},
      {"emptied with Backspace", 5, 0, 1, "00042", {8, 8, 8, '4', '2', T}, "00042"},
      {"typed at the start", 5, 0, 0, "00042", {H, '7', T}, "00007"},
      {"typed at the start, content kept", 5, 0, 1, "00042", {H, '7', T}, "70042"},
      {"zero typed over at the start", 5, 0, 1, "00000", {H, '4', '2', T}, "00042"},
      {"with decimals", 7, 2, 1, "0012345", {H, D, D, D, D, D, D, D, '4', '2', T}, "0004200"},
      {"digits kept are overtyped", 5, 0, 0, "00042", {H, key::kRight, key::kRight, key::kRight, '9', T}, "00092"},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.was);
    d_text.clear();
    clear_fl = c.behalten;
    Def d;
    d.typ = 'N';
    d.len = c.len;
    d.dec = c.dec;
    const int n = feld(d, c.start);
    for (int x : c.tasten) tast_code(x);
    lauf({});
    EXPECT_EQ(wert(n), c.erwartet);
  }
}

TEST_F(Editor, AMinusInAFieldWithoutSignIsRefused) {
  Def d;
  d.typ = 'N';
  d.vorzeichen = 'N';
  const int n = feld(d, "00000");
  lauf({'-', '7', 13});
  EXPECT_TRUE(gemeldet(OEM("Vorzeichen unzulässig")));
  EXPECT_EQ(wert(n), "00007");
}

/* A letter replaces the content selected on entry and is then refused:
** the cursor stands at the decimal point, so the digits typed next enter
** there (and Enter alone leaves the emptied value). */
TEST_F(Editor, LettersInANumberFieldAreRefused) {
  const ZahlFall faelle[] = {{5, 0, "00000", "x789", "00789"},
                             {7, 2, "0000000", "x789", "0078900"},
                             {7, 2, "0001250", "x789", "0078900"},
                             {7, 2, "0001250", "a,b7", "0000070"},
                             {7, 2, "0001250", "x", "0000000"}};
  for (const ZahlFall& c : faelle) {
    SetUp();
    Def d;
    d.typ = 'N';
    d.len = c.len;
    d.dec = c.dec;
    const int n = feld(d, c.start);
    lauf_text(c.tasten, {13});
    EXPECT_TRUE(gemeldet(OEM("Nur numerische Zeichen zulässig"))) << c.tasten;
    EXPECT_FALSE(gemeldet("Feldende")) << c.tasten;
    EXPECT_EQ(wert(n), c.erwartet) << c.start << " " << c.tasten;
  }
}

TEST_F(Editor, AHiddenNumberFieldGetsTheValueTypedIntoItsEditBuffer) {
  Def d;
  d.kind = 'H';
  d.typ = 'N';
  d.len = 6;
  d.dec = 2;
  const int n = zahl_feld(d, 12.5);
  lauf({'7', '5', 13});
  EXPECT_DOUBLE_EQ(zahlen[n], 75.0);
}

/* ---------------------------------------------------------------- dates */

TEST_F(Editor, SixDigitsAndEnterInAnEightDigitDateBecomeACompleteDate) {
  Def d;
  d.typ = 'D';
  d.len = 8;
  const int n = feld(d, "00000000");
  lauf_text("311299", {13});
  EXPECT_EQ(wert(n), "19991231") << "storage order: year, month, day";
}

TEST_F(Editor, AnInvalidDateIsRefusedAndTheInputStaysInTheField) {
  Def d;
  d.typ = 'D';
  d.len = 8;
  const int n = feld(d, "00000000");
  Def zweites;
  zweites.row = 3;
  zweites.nach = 7;
  feld(zweites, "     ");
  /* 30.02.2001 is refused; the field is edited again (Home, then the
  ** day and month typed over, and down to keep the year). */
  lauf_text("30022001", {13, 1071, '0', '1', '0', '3', 1080});
  EXPECT_TRUE(gemeldet(OEM("Datum ist fehlerhaft. Format ist TTMMJJJJ")));
  EXPECT_EQ(wert(n), "20010301");
}

TEST_F(Editor, ThePointPadsASingleDigitOfDayAndMonth) {
  Def d;
  d.typ = 'D';
  d.len = 8;
  const int n = feld(d, "00000000");
  lauf({'1', '.', '2', '.', '2', '0', '2', '4', 13});
  EXPECT_EQ(wert(n), "20240201");
}

/* ---------------------------------------------------------------- alpha fields */

TEST_F(Editor, TypingReplacesTheContentSelectedOnEntry) {
  Def d;
  const int n = feld(d, "ab   ");
  lauf({'x', 13});
  EXPECT_EQ(wert(n), "x    ");
}

TEST_F(Editor, WithoutSelectOnEntryTheCharactersAreInsertedAtTheStart) {
  fieldmark_fl = 0;
  Def d;
  const int n = feld(d, "ab   ");
  lauf({'x', 1079, 13});
  EXPECT_EQ(wert(n), "xab  ");
}

TEST_F(Editor, EnterCutsTheTextAfterTheCursor) {
  fieldmark_fl = 0;
  Def d;
  const int n = feld(d, "abcde");
  lauf({1077, 1077, 13});
  EXPECT_EQ(wert(n), "ab   ");
}

TEST_F(Editor, CaseAndSpecialCharactersFollowTheDescriptor) {
  Def d;
  d.fall = 'G';
  d.sonder = 'N';
  const int n = feld(d, "     ");
  lauf({'a', '-', 132, '1', 13});
  EXPECT_EQ(wert(n), "A\x8e" "1  ");
}

TEST_F(Editor, AFullFieldRefusesAnInsertedCharacter) {
  fieldmark_fl = 0;
  Def d;
  const int n = feld(d, "abcde");
  lauf({'x', 1079, 13});
  EXPECT_TRUE(gemeldet(OEM("Einfügen nicht möglich: Feld ist voll.")));
  EXPECT_EQ(wert(n), "abcde");
}

TEST_F(Editor, AllowedCharactersAreCheckedWhenTypedAndWhenTheFieldIsLeft) {
  Def d;
  d.len = 1;
  d.erlaubt = "JN";
  const int n = feld(d, " ");
  lauf({'x', 13, 'j', 13});
  const std::string hinweis = std::string(OEM("Zulässige Zeichen: <")) + "JN>";
  ASSERT_GE(meldungen.size(), 2u);
  EXPECT_EQ(meldungen[0], hinweis) << "the typed x";
  EXPECT_EQ(meldungen[1], hinweis) << "Enter on the empty field";
  EXPECT_EQ(wert(n), " ") << "j is not J";
}

TEST_F(Editor, F5AndF6ClearTheFieldOrItsRest) {
  fieldmark_fl = 0;
  Def d;
  const int a = feld(d, "abcde");
  Def d2 = d;
  d2.row = 3;
  const int b = feld(d2, "abcde");
  lauf({1063, 'z', 1080, 1077, 1077, 1064, 1080});
  EXPECT_EQ(wert(a), "z    ");
  EXPECT_EQ(wert(b), "ab   ");
}

TEST_F(Editor, WithTabMovesOffTabTypesTheCharactersAgainAtMostEight) {
  tab_fl = 0;
  fieldmark_fl = 0;
  zo_insalpha = 0;
  Def d;
  d.len = 12;
  const int n = feld(d, "abcdefghijkl");
  /* Eight characters typed again, then x overtypes the ninth. */
  lauf({9, 'x', 1080});
  EXPECT_EQ(wert(n), "abcdefghxjkl");
}

/* ---------------------------------------------------------------- selection and clipboard */

TEST_F(Editor, CopyKeepsTheSelectionCutRemovesItPasteInsertsIt) {
  Def d;
  const int a = feld(d, "abc  ");
  Def d2 = d;
  d2.row = 3;
  const int b = feld(d2, "     ");
  /* Ctrl+C then Ctrl+X in the first field, Ctrl+V in the second. */
  lauf({3, 1079, 1248, 24, 1080, 22, 1080});
  EXPECT_EQ(wert(a), "     ");
  EXPECT_EQ(wert(b), "abc  ");
}

TEST_F(Editor, APasswordFieldRefusesCopyAndCut) {
  Def d;
  d.fall = 'P';
  const int a = feld(d, "geh  ");
  Def d2;
  d2.row = 3;
  const int b = feld(d2, "     ");
  struct string leer = {3, 3, const_cast<char*>("alt")};
  __put_clipboard(0, &leer);
  lauf({3, 24, 1080, 22, 1080});
  EXPECT_EQ(wert(a), "geh  ") << "cut took nothing away";
  EXPECT_EQ(wert(b), "alt  ") << "the clipboard still holds its old text";
}

/* Paste into a text field stops when the field is full: what the field held
** before stays. Into a number field typed calculator-style each digit moves
** the digits left, as typing does. */
TEST_F(Editor, PasteFillsATextFieldButPushesNothingOut) {
  const struct {
    char typ;
    int len;
    const char* start;
    std::vector<int> tasten;
    const char* ablage;
    const char* erwartet;
  } faelle[] = {
      {'A', 12, "Haus        ", {1079}, "Weg 123456", "HausWeg 1234"},
      {'A', 8, "Hausnr  ", {1071}, "Weg 12", "WeHausnr"},
      {'N', 5, "00000", {}, "123456", "23456"},
      {'N', 5, "00042", {1079}, "123", "42123"},
  };
  for (const auto& c : faelle) {
    SetUp();
    Def d;
    d.typ = c.typ;
    d.len = c.len;
    const int n = feld(d, c.start);
    struct string t = {static_cast<int>(std::strlen(c.ablage)), static_cast<int>(std::strlen(c.ablage)),
                       const_cast<char*>(c.ablage)};
    __put_clipboard(0, &t);
    for (int k : c.tasten) tast_code(k);
    lauf({22, 1080});
    EXPECT_EQ(wert(n), c.erwartet) << c.start << " + " << c.ablage;
  }
}

TEST_F(Editor, NonNumericClipboardDataIsNotPastedIntoANumberField) {
  Def d;
  d.typ = 'N';
  const int n = feld(d, "00042");
  struct string t = {3, 3, const_cast<char*>("1a2")};
  __put_clipboard(0, &t);
  lauf({22, 13});
  EXPECT_TRUE(gemeldet(OEM("Die Zwischenablage enthält nicht-numerische Daten. Einfügen nicht möglich.")));
  EXPECT_EQ(wert(n), "00042");
}

/* ---------------------------------------------------------------- macros, hot keys, buttons */

TEST_F(Editor, AKeyMacroHandsTheFieldsValueBackAsItsTransferCodeSays) {
  Def d;
  const int n = feld(d, "abc  ");
  funkma[2] = 50;
  funkma[3] = 51;
  funkma[4] = 52;
  bei_macro = [](int m) {
    if (m == 50) {
      __zuwc(zo_fadata, "neu");
      zo_trans = 2;
    }
    if (m == 51) zo_trans = 99; /* the copy taken before the macro */
    if (m == 52) std::memcpy(puffer[1], "xyz", 3);
  };
  lauf({1060, 1061, 13});
  EXPECT_EQ(wert(n), "neu  ");
  lauf({1062, 13});
  EXPECT_EQ(wert(n), "xyz  ") << "code 0: the field shows what the macro left in the variable";
}

TEST_F(Editor, AKeyMacroThatJumpsLeavesTheFieldAtItsTarget) {
  Def d;
  d.vor = 10;
  feld(d, "     ");
  Def d2 = d;
  d2.row = 3;
  d2.vor = 20;
  feld(d2, "     ");
  funkma[1] = 30;
  bei_macro = [](int m) {
    if (m == 30) {
      fenr = 2;
      sprung = 1;
    }
  };
  lauf({1059});
  EXPECT_EQ(protokoll, (std::vector<std::string>{"M10", "M30", "M20"}));
}

TEST_F(Editor, AnAltLetterPressesThePushButtonWithThatMnemonic) {
  Def d;
  feld(d, "     ");
  Def k;
  k.row = 5;
  k.kind = 'B';
  k.len = 10;
  k.nach = 40;
  text_feld(k, "&Abbrechen");
  lauf({1030}); /* Alt+A */
  EXPECT_EQ(protokoll, (std::vector<std::string>{"M40"}));
}

TEST_F(Editor, EnterAndSpacePressAPushButtonCursorKeysMoveBetweenButtons) {
  Def k;
  k.kind = 'B';
  k.len = 10;
  k.nach = 41;
  text_feld(k, "&Ja");
  Def k2 = k;
  k2.col = 30;
  k2.nach = 42;
  text_feld(k2, "&Nein");
  lauf({1077, 13, 1075, ' '});
  EXPECT_EQ(protokoll, (std::vector<std::string>{"M42", "M41"}));
}

TEST_F(Editor, SpaceAndTheCheckBoxKeysSetACheckBox) {
  /* A check box holds ZOLM_CHECKBOX_Y when checked and ZOLM_CHECKBOX_N when
  ** not: "X" and blank unless the program chose others ("J" and "N", as the
  ** workbench does, whose macros compare with CHR$(ZOLM_CHECKBOX_Y)). */
  for (const char* paar : {"X ", "JN"}) {
    SetUp();
    zo_check_y = paar[0];
    zo_check_n = paar[1];
    const std::string ja(1, paar[0]), nein(1, paar[1]);
    Def c;
    c.kind = 'C';
    c.len = 1;
    c.bild = "&Gebucht";
    const int n = text_feld(c, " ");
    lauf({' '});
    EXPECT_EQ(text(n), ja) << paar;
    lauf({'n'});
    EXPECT_EQ(text(n), nein) << paar;
    lauf({' '});
    EXPECT_EQ(text(n), ja) << paar;
    lauf({' '});
    EXPECT_EQ(text(n), nein) << paar;
    lauf({'J'});
    EXPECT_EQ(text(n), ja) << paar;
    lauf({'y'});
    EXPECT_EQ(text(n), ja) << paar;
  }
  zo_check_y = 'X';
  zo_check_n = ' ';
}

TEST_F(Editor, AKeyMacroOfTheKeyEventMayChangeTheTypedCharacter) {
  Def d;
  const int n = feld(d, "     ");
  gfunkma[191] = macros;
  gfunknr[191] = 60;
  bei_macro = [](int m) {
    if (m == 60 && zo_key == 'a') zo_key = 'b';
    if (m == 60 && zo_key == 'q') zo_key = 0;
  };
  lauf({'a', 'q', 'c', 13});
  EXPECT_EQ(wert(n), "bc   ");
}

TEST_F(Editor, EnterInAFieldPressesTheDefaultPushButton) {
  Def d;
  const int n = feld(d, "     ");
  Def p;
  p.row = 5;
  p.kind = 'P';
  p.len = 10;
  p.nach = 43;
  text_feld(p, "&Speichern");
  lauf({'a', 13});
  EXPECT_EQ(protokoll, (std::vector<std::string>{"M43"}));
  EXPECT_EQ(wert(n), "a    ");
}

TEST_F(Editor, AControlEventMakesItsControlTheTarget) {
  Def d;
  feld(d, "     ");
  Def k;
  k.row = 5;
  k.kind = 'B';
  k.len = 10;
  k.nach = 44;
  text_feld(k, "&Weiter");
  Def c;
  c.row = 6;
  c.kind = 'C';
  c.len = 1;
  c.bild = "&Aktiv";
  const int box = text_feld(c, " ");
  /* Control 1 of level 0 is the button, control 2 the check box. */
  lauf({6001, 6002});
  EXPECT_EQ(protokoll, (std::vector<std::string>{"M44"}));
  EXPECT_EQ(text(box), "X");
  /* a click stores the program's check-box characters too */
  zo_check_y = 'J';
  zo_check_n = 'N';
  lauf({6002});
  EXPECT_EQ(text(box), "J");
  lauf({6002});
  EXPECT_EQ(text(box), "N");
  zo_check_y = 'X';
  zo_check_n = ' ';
}
