/*
** Mask field display: display texts by picture and kind, the output of a
** field with its colours and modes, and the lines of a scroll region.
** The outputs are watched through the mask engine's output watcher.
*/
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/textscreen.h"
#include "masks/masks.h"
#include "masks/screen.h"
#include "zolm.h"

using namespace zolm;

namespace {

// The defaults describe an alpha field that can be changed, so a test sets only what it is about.
// col17 is the first of the allowed characters; for a radio button it holds the value that marks
// it.
struct Feld {
  int row = 1, col = 1, len = 0, dec = 0;
  char kind = 'M', attr = 'N', chg = 'J', fall = 'A', typ = 'A';
  const char* pic = "";
  char col17 = ' ';
};

/* A descriptor text with the columns of the generator. */
std::string desc(const Feld& f) {
  char head[16];
  // The two-digit column keeps only the last two digits, and the full number follows in columns
  // 52-54: column 120 is written as "20" here and "120" there.
  std::snprintf(head, sizeof head, "%02d%02d%03d%02d", f.row, f.col % 100, f.len, f.dec);
  std::string s = head;
  s += ' ';
  s += 'N';
  s += f.kind;
  s += f.attr;
  s += f.chg;
  s += 'I';
  s += f.fall;
  s += 'J';
  s += std::string(1, f.col17) + std::string(9, ' ');
  s += " N000000";
  s += f.typ;
  s += "00    ";
  s += std::string(10, ' ');
  char c[8];
  std::snprintf(c, sizeof c, "%03d", f.col);
  s += c;
  // The picture must start at index 55. A row above 99 or a length above 999 would widen its
  // number and shift all columns behind it, which this check reports.
  EXPECT_EQ(s.size(), 55u);
  return s + f.pic;
}

std::string text(const Feld& f, const char* value, int* hot = nullptr, int* pos = nullptr) {
  const std::string d = desc(f);
  int h = 0, p = 0;
  // The last argument, -1, means no length override. The text is left in a buffer shared by all
  // calls, so it is copied out at once, before the next call replaces it.
  __feld_text(f.row, f.col, value, d.c_str(), &h, &p, 0, 1, -1);
  if (hot) *hot = h;
  if (pos) *pos = p;
  return anzeige_puffer();
}

// The text and the attributes are kept as copies, because the watcher receives them by reference
// and the tests look at them after the output call has returned.
struct Out {
  int level;
  double row, col;
  std::string text;
  Ausgabe a;
};
// The watcher is a plain function without a context argument, so it collects into this global
// list. Tests that draw twice clear it in between, so that index 0 is the newest output.
std::vector<Out> g_out;
void beobachten(int level, double row, double col, const std::string& t, const Ausgabe& a) {
  g_out.push_back({level, row, col, t, a});
}

class FieldDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    g_out.clear();
    ausgabe_beobachter.ausgabe = beobachten;
    // A visible fill character tells filled positions from real blanks in the expected texts.
    zo_fill = '_';
    zerodate_fl = 1;
    win_standard = 0;
    gr_fieldfont = 1;
    feldfont_fest = 1;
    dformat = 1;
    dtrennz = '.';
  }
  void TearDown() override {
    // The engine's settings are global. The watcher, the fill character and the colours set by a
    // test are put back, so that later tests neither write into g_out nor inherit colours; -1
    // takes a colour back.
    ausgabe_beobachter = ausgabe_beobachter_defaults();
    zo_fill = ' ';
    for (int n : {11, 12, 18, 19}) __textcolor(n, -1, -1, -1);
  }
};

}  // namespace

// Values are digits without separators, and the decimals are the last digits. "0123450" put into
// "$$$$#,##" gives 0 1 2 3 4 , 5 0, and the leading zero under '$' turns into the fill character.
// In the last case the sign also replaces the literal 'D', while it stays at its own place before
// 12.
TEST_F(FieldDisplay, NumbersByTheirPicture) {
  struct Fall {
    const char* pic;
    int len, dec;
    const char* value;
    const char* expect;
  } faelle[] = {
      {"$$$$#,##", 7, 2, "0123450", "_1234,50"},
      {"$$$$#,##", 7, 2, "0000000", "____0,00"},
      {"$$$$$", 5, 0, "00000", "_____"},            /* a zero amount shows only fill characters */
      {"$$$$$.$$", 7, 2, "0000050", "____0.50"},     /* units digit, point and decimals stay */
      {"#####", 5, 0, "00042", "00042"},             /* '#' keeps leading zeros */
      {"$$$$$,$$", 7, 2, "-001234", "-__12,34"},
      {"DM $$$", 3, 0, "-12", "-M -12"},             /* '-' in the first display position */
  };
  for (const Fall& c : faelle) {
    Feld f;
    f.typ = 'N';
    f.pic = c.pic;
    f.len = c.len;
    f.dec = c.dec;
    EXPECT_EQ(text(f, c.value), c.expect) << c.pic << " " << c.value;
  }
}

TEST_F(FieldDisplay, LiteralsBeforeTheFirstDigitBlankWithABlankFillInAFixedFont) {
  zo_fill = ' ';
  Feld f;
  f.typ = 'N';
  f.pic = "$.$$$,$$";
  f.len = 6;
  f.dec = 2;
  // The digits fall as 0 . 0 1 2 , 5 0. Both leading zeros and the point between them become
  // blanks, which keeps the width of eight characters.
  EXPECT_EQ(text(f, "001250"), "   12,50");
  gr_fieldfont = 0; /* proportional: the literal stays */
  EXPECT_EQ(text(f, "001250"), " . 12,50");
}

TEST_F(FieldDisplay, DatesAndTheZeroDate) {
  Feld f;
  f.typ = 'D';
  f.pic = "^^.^^.^^^^";
  f.len = 8;
  EXPECT_EQ(text(f, "29022024"), "29.02.2024");
  EXPECT_EQ(text(f, "00000000"), "00.00.0000") << "ZERODATE on";
  zerodate_fl = 0;
  // A suppressed zero date gives ten blanks, the dots included, and not the fill character '_'
  // that is set.
  EXPECT_EQ(text(f, "00000000"), "          ");
  EXPECT_EQ(text(f, "01012000"), "01.01.2000");
}

TEST_F(FieldDisplay, AlphaFieldsShowTheFillCharacterAfterTheText) {
  Feld f;
  f.pic = "&&&-&&&";
  f.len = 6;
  // Only positions after the last character are filled: the blank between 'b' and 'c' belongs to
  // the value and stays.
  EXPECT_EQ(text(f, "ab c  "), "ab -c__");
  f.chg = 'N';
  EXPECT_EQ(text(f, "ab c  "), "ab -c  ") << "fields that cannot be changed fill with blanks";
  const std::string d = desc(f);
  // The picture has only six value positions. The override goes past them, so 'g' and 'h' follow
  // without a picture character of their own.
  __feld_text(1, 1, "abcdefghij", d.c_str(), nullptr, nullptr, 0, 1, 8);
  EXPECT_EQ(anzeige_puffer(), "abc-defgh") << "a length override shows eight value characters";
  __feld_text(1, 1, "abcdefghij", d.c_str(), nullptr, nullptr, 0, 1, 2);
  EXPECT_EQ(anzeige_puffer(), "ab") << "and drops the rest of the picture";
}

TEST_F(FieldDisplay, PushButtonCaptionsAreCentredWithTheirHotKey) {
  Feld f;
  f.kind = 'B';
  f.pic = "&&&&&&&&&&";
  f.len = 10;
  int hot = 0, pos = 0;
  // The '&' takes no position. "Ok" leaves eight free cells, four on each side, so the hot key
  // stands at position 5, counted from 1.
  EXPECT_EQ(text(f, "&Ok", &hot, &pos), "    Ok    ");
  EXPECT_EQ(hot, 'O');
  EXPECT_EQ(pos, 5);
  // Outer blanks are dropped before centring. "Abbrechen" leaves one free cell of ten, and half of
  // it rounds down to 0, so the blank stands at the right.
  EXPECT_EQ(text(f, "  Abbre&chen", &hot, &pos), "Abbrechen ");
  EXPECT_EQ(hot, 'c');
  EXPECT_EQ(pos, 6);
}

TEST_F(FieldDisplay, CheckBoxesAndRadioButtonsShowOneCharacter) {
  Feld f;
  f.kind = 'R';
  f.col17 = '2';
  f.pic = "&&Zwei";
  f.len = 1;
  int hot = 0;
  // The value equals column 17, so the button shows its mark. The first '&' of the picture is the
  // field's one position; the caption after it is "&Zwei".
  EXPECT_EQ(text(f, "2", &hot), std::string(1, static_cast<char>(254)));
  EXPECT_EQ(hot, 'Z') << "the caption from column 56";
  EXPECT_EQ(text(f, "1"), " ");
  f.kind = 'C';
  EXPECT_EQ(text(f, "X"), "X");
  EXPECT_EQ(text(f, " "), " ");
}

TEST_F(FieldDisplay, PasswordsShowStarsUpToTheLastCharacter) {
  Feld f;
  f.fall = 'P';
  f.pic = "&&&&&&&";
  f.len = 7;
  const std::string d = desc(f);
  int erst = 0;
  // The blank inside "ab c" gets a star too, so four stars and three fill characters are shown.
  // Row 4 and column 10 come from the arguments, not from the descriptor, which says 1 and 1.
  __feld_zeigen(4, 10, "ab c   ", d.c_str(), 0, nullptr, nullptr, nullptr, 1, &erst, -1, -1, 1);
  ASSERT_EQ(g_out.size(), 1u);
  EXPECT_EQ(g_out[0].text, "****___");
  EXPECT_EQ(g_out[0].row, 4);
  EXPECT_EQ(g_out[0].col, 10);
  EXPECT_EQ(g_out[0].a.alpha_fit, 1);
}

TEST_F(FieldDisplay, DisabledFieldsTakeTheDisabledColours) {
  Feld f;
  f.pic = "&&&&";
  f.len = 4;
  // Number 12 sets the text colour of a field and 11 its background. The three components differ,
  // so the checks below also notice mixed-up colours or components.
  __textcolor(12, 10, 20, 30);
  __textcolor(11, 200, 210, 220);
  const std::string on = desc(f);
  int erst = 0;
  __feld_zeigen(2, 2, "ab  ", on.c_str(), 0, nullptr, nullptr, nullptr, 1, &erst, -1, -1, 1);
  ASSERT_EQ(g_out.size(), 1u);
  EXPECT_EQ(g_out[0].text, "ab__");
  EXPECT_EQ(g_out[0].a.text_rgb[0], 10);
  EXPECT_EQ(g_out[0].a.hg_rgb[2], 220);

  f.chg = 'N';
  const std::string off = desc(f);
  __textcolor(18, 1, 2, 3);
  g_out.clear();
  __feld_zeigen(2, 2, "ab  ", off.c_str(), 0, nullptr, nullptr, nullptr, 1, &erst, -1, -1, 1);
  ASSERT_EQ(g_out.size(), 1u);
  EXPECT_EQ(g_out[0].text, "ab  ") << "a blank fill character";
  EXPECT_EQ(g_out[0].a.text_rgb[0], 1) << "disabled text colour";
  EXPECT_EQ(g_out[0].a.hg_rgb[2], 220) << "no disabled background set: the field background stays";
}

TEST_F(FieldDisplay, AttributeLettersSelectTheColourPairs) {
  const char letters[] = "NDIMSEU";
  for (int i = 0; i < 7; ++i) {
    Feld f;
    f.attr = letters[i];
    const std::string d = desc(f);
    // The start values -1 show that both colours are really set; the letter's place in the list,
    // counted from 1, is the number of its pair.
    int vg = -1, hg = -1;
    __attr_farben(d.c_str(), &vg, &hg);
    int pv, ph;
    farbpaar(i + 1, &pv, &ph);
    EXPECT_EQ(vg, pv) << letters[i];
    EXPECT_EQ(hg, ph) << letters[i];
  }
  Feld f;
  f.attr = 'X';
  const std::string d = desc(f);
  int vg = 77, hg = 88;
  __attr_farben(d.c_str(), &vg, &hg);
  EXPECT_EQ(vg, 77) << "any other letter leaves the colours";
  EXPECT_EQ(hg, 88);
}

TEST_F(FieldDisplay, ScrollRegionLinesComeFromTheirBuffersExceptTheCurrentLine) {
  Feld a;
  a.row = 10;
  a.col = 3;
  a.len = 4;
  a.pic = "&&&&";
  Feld b = a;
  b.row = 2;
  b.col = 20;
  const std::string da = desc(a), db = desc(b);
  // The tables count from 1 and hold plain pointers into da and db, which therefore must live as
  // long as the calls below.
  char* feldatt[3] = {nullptr, const_cast<char*>(da.c_str()), const_cast<char*>(db.c_str())};
  char va[] = "jetz", vb[] = "oben";
  char* feldvar[3] = {nullptr, va, vb};
  int frf[3] = {0, 1, 2}, frf2[3] = {0, 1, 2};
  int feldmax = 2, rollanf = 10, rollend = 12, rolly = 11;
  std::string z10(40, ' '), z11(40, ' '), z12(40, ' ');
  // A line buffer is indexed by screen row, and the field's text starts at the offset equal to its
  // column, 3. "alt!" is out of date on purpose: row 11 is the current line and must show "jetz"
  // from the field variable.
  z10.replace(3, 4, "erst");
  z11.replace(3, 4, "alt!");
  z12.replace(3, 4, "drit");
  char* rollz[50] = {};
  rollz[10] = z10.data();
  rollz[11] = z11.data();
  rollz[12] = z12.data();
  ASSERT_EQ(__felder_zeigen(0, feldatt, nullptr, feldvar, frf2, &feldmax, rollz, &rollanf, &rollend,
                            &rolly, frf, 1),
            1);
  std::vector<std::string> seen;
  for (const Out& o : g_out) seen.push_back(std::to_string(static_cast<int>(o.row)) + ":" + o.text);
  // The other lines of the region come first, then the fields themselves in field order. Field b
  // lies in row 2, outside rows 10-12, and is shown once.
  EXPECT_EQ(seen, (std::vector<std::string>{"10:erst", "12:drit", "11:jetz", "2:oben"}));

  g_out.clear();
  EXPECT_EQ(__felder_zeigen(2, feldatt, nullptr, feldvar, frf2, &feldmax, rollz, &rollanf, &rollend,
                            &rolly, frf, 1),
            1);
  ASSERT_EQ(g_out.size(), 1u) << "one field: no scroll lines";
  EXPECT_EQ(g_out[0].text, "oben");
  // Position 0 stands for all fields. A position above feldmax, or an empty mask, shows nothing
  // and returns 0.
  EXPECT_EQ(__felder_zeigen(3, feldatt, nullptr, feldvar, frf2, &feldmax, rollz, &rollanf, &rollend,
                            &rolly, frf, 1),
            0);
  feldmax = 0;
  EXPECT_EQ(__felder_zeigen(0, feldatt, nullptr, feldvar, frf2, &feldmax, rollz, &rollanf, &rollend,
                            &rolly, frf, 1),
            0);
}

TEST_F(FieldDisplay, TheValueForTheMouseIsTheStrTextOfANumber) {
  /* A number field's buffer, a hidden number field's variable and, while it
  ** is edited, its edit buffer; padded to the length on request. Building
  ** the texts leaves the temporaries as they were. */
  Feld m;
  m.typ = 'N';
  m.len = 6;
  m.dec = 2;
  m.pic = "$$$$,$$";
  Feld h = m;
  h.kind = 'H';
  h.row = 2;
  const std::string dm = desc(m), dh = desc(h);
  char puffer[] = "001250";
  double zahl = 7.25;
  char* feldatt[3] = {nullptr, const_cast<char*>(dm.c_str()), const_cast<char*>(dh.c_str())};
  // A field on the mask points to its digits as text, a hidden number field to the double itself,
  // so the kind decides how the pointer is read.
  char* feldvar[3] = {nullptr, puffer, reinterpret_cast<char*>(&zahl)};
  int frf[3] = {0, 1, 2};
  const int frei = hilf_frei;
  char out[64];
  struct Fall {
    int pad, pos, edit_pos;
    const char* editbuf;
    const char* erwartet;
  };
  const Fall faelle[] = {
      {0, 1, 0, nullptr, " 12.5"},
      {1, 1, 0, nullptr, " 12.5 "},
      {0, 2, 0, nullptr, " 7.25"},
      {0, 2, 2, "000300", " 3"},
  };
  for (const Fall& f : faelle) {
    // One temporary left behind by a single call could go unnoticed; 300 calls for each case make
    // it add up before hilf_frei is compared. "001250" with two decimals is 12.5, with a blank in
    // the place of the sign.
    for (int i = 0; i < 300; ++i) {
      __feld_wert(f.pad, f.pos, f.edit_pos, out, feldatt, feldvar, frf, nullptr, nullptr, nullptr, f.editbuf,
                  6, 2, nullptr, 0);
    }
    EXPECT_STREQ(out, f.erwartet) << "position " << f.pos << " pad " << f.pad;
  }
  EXPECT_EQ(hilf_frei, frei);
}

TEST_F(FieldDisplay, HiddenFieldsShowTheirVariables) {
  Feld n;
  n.kind = 'H';
  n.typ = 'N';
  n.len = 6;
  n.dec = 2;
  n.pic = "$$$$,$$";
  Feld a;
  a.kind = 'H';
  a.row = 2;
  a.len = 5;
  a.pic = "&&&&&";
  const std::string dn = desc(n), da = desc(a);
  double zahl = 12.5;
  STRING s = __hinit(20);
  __zuwc(s, "xy");
  char* feldatt[3] = {nullptr, const_cast<char*>(dn.c_str()), const_cast<char*>(da.c_str())};
  char* feldvar[3] = {nullptr, reinterpret_cast<char*>(&zahl), reinterpret_cast<char*>(s)};
  int frf[3] = {0, 1, 2};
  int feldmax = 2, null = 0, rolly = -1;
  // Both order tables may be the same array here because the order is the identity. Region limits
  // of 0 and a current line of -1 mean no scroll region, so the line buffers can be null.
  __felder_zeigen(0, feldatt, nullptr, feldvar, frf, &feldmax, nullptr, &null, &null, &rolly, frf, 1);
  ASSERT_EQ(g_out.size(), 2u);
  EXPECT_EQ(g_out[0].text, "__12,50");
  EXPECT_EQ(g_out[1].text, "xy___");
  // The padding is done in the variable itself, with blanks; the '_' characters exist only in the
  // output.
  EXPECT_STREQ(s->p, "xy   ") << "the variable takes the field's length";
}
