/*
** The controls of masks in this process, with a main window on the
** headless display: creation (identifiers, sizes, defaults, item lists and
** labels), focus and enabling, contents (list statements, edits, scroll
** bars), the keyboard hooks (keys typed through the display, as a person
** types them), scroll events, the single-field input with a picture, and
** the screen statements around them (rounding, drag rectangles, progress
** bars).
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "core/keycodes.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "values/zstring.h"
#include "masks/controls.h"
#include "masks/masks.h"
#include "platform/controls.h"
#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/user/automation.h"
#include "testsupport/start.h"
#include "testsupport/window_pixels.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace {

// Checks mask controls by building small masks in memory, handing their tables to the library and
// reading back windows, messages, pixels, queued keys and variables. Maske holds the tables and
// texts of one mask, the Controls fixture starts the program once and resets the shared global
// state around each test, and test bodies follow the path fields, item lists, zeigen, then
// statements or typed keys. The library works on process-wide state, so callbacks, colours and
// service tables a test replaces are put back before it ends. The display settings are made by
// this initializer, before main, because the program start that follows needs them in the
// environment.
const int kHeadless = (win::set_env("ZOLM_DISPLAY", "headless"), win::set_env("ZOLM_SCREEN", "1024x768"), 0);

/* The attribute string of a scroll bar: horizontal, heights and widths in
** tenths, minimum, maximum and page (five digits each). */
std::string rollbalken(int minimum, int maximum, int seite) {
  // Seven fixed characters and three fields of five digits make 22 characters, so 32 bytes leave
  // room. rollbalken(1, 20, 5) gives "H010200" followed by 00001, 00020 and 00005.
  char t[32];
  std::snprintf(t, sizeof t, "H010200%05d%05d%05d", minimum, maximum, seite);
  return t;
}

/* A descriptor text (the generator's columns). */
std::string beschreibung(int row, int col, int len, char kind, char typ = 'A', char aenderbar = 'J', char c17 = ' ',
                         char c26 = ' ') {
  // The column stands twice: modulo 100 at index 2 and with three digits at index 52. Kind is at
  // index 11, the changeable flag at index 13 and typ at index 35. beschreibung(3, 10, 8, 'M')
  // starts with "031000800 NMNJ".
  char kopf[80];
  std::snprintf(kopf, sizeof kopf, "%02d%02d%03d00 N%cN%cIAJ%c          N000000%c00              %03d", row, col % 100, len,
                kind, aenderbar, c17, typ, col);
  std::string s = kopf;
  // The positions are counted by hand in the format string, and a row or length with more digits
  // than its column would shift what follows. The length check catches that before a library call
  // reads the text by index.
  EXPECT_EQ(s.size(), 55u);
  // Index 26 lies in the run of blanks after c17, so it is set afterwards instead of through the
  // format. The file field of the edit test passes 'D' here.
  s[26] = c26;
  // The picture follows the 55 characters of the head, one character per display position: '&' for
  // typ 'A', '#' for another typ.
  return s + std::string(static_cast<size_t>(len), typ == 'A' ? '&' : '#');
}

/* One mask of the test: its tables and variables. */
struct Maske {
  // Entry 0 is a placeholder in desc, attr, the pointer tables and frf, because fields count from
  // 1. texte has no placeholder, so the text of field n is texte[n - 1].
  std::vector<std::string> desc{std::string()};
  std::vector<std::string> attr{std::string()};
  // These are the tables the library gets. feldatt and buttatt point into the strings of desc and
  // attr and are filled by bauen; feldvar is filled as fields are added.
  std::vector<char*> feldatt{nullptr}, buttatt{nullptr}, feldvar{nullptr};
  std::vector<int> frf{0};
  std::vector<STRING> texte;
  /* item texts of list and combo boxes: where they stay, as a program's
  ** constants do (the side table keeps their addresses) */
  std::deque<std::string> listen;
  /* the entries this mask made in the side table: the table's address and
  ** the field, taken out again when the mask goes */
  std::vector<std::pair<char**, int>> bezuege;
  // Number variables live inside the object, indexed by field number, and feldvar holds their
  // addresses. A Maske must therefore stay where it is, and a number field needs a field number
  // below 32.
  double zahlen[32] = {};

  // Adds a field and returns its number, counted from 1. Growing desc and attr can move the
  // strings, so pointers taken earlier by bauen hold no longer; add the fields first, then call
  // liste or zeigen.
  int feld(const std::string& d, const std::string& wert = "", const std::string& a = "") {
    desc.push_back(d);
    attr.push_back(a);
    // The STRING record and its buffer belong to the mask and are freed in the destructor. It is
    // made for number fields too, which keeps texte in step with the field numbers.
    STRING s = __hinit(1);
    __zuwc(s, wert.c_str());
    texte.push_back(s);
    feldvar.push_back(reinterpret_cast<char*>(s));
    const int n = static_cast<int>(desc.size()) - 1;
    // Position and field number are the same in these masks: frf maps n to n.
    frf.push_back(n);
    return n;
  }
  int zahl(const std::string& d, double x, const std::string& a) {
    const int n = feld(d, "", a);
    zahlen[n] = x;
    // The text variable made by feld is replaced by the address of the double. The library then
    // reads and writes zahlen[n] directly, which is how the scroll tests see a moved value.
    feldvar[static_cast<size_t>(n)] = reinterpret_cast<char*>(&zahlen[n]);
    return n;
  }
  // Registers the item text of field n in the side table. The key contains the address of feldatt,
  // so the fields must all exist by now: a field added later could make the table move and leave
  // the entry under the old address.
  void liste(int n, const std::string& t) {
    listen.push_back(t);
    bauen();
    __feld_bezug(feldatt.data(), n, const_cast<char*>(listen.back().c_str()));
    // The address is remembered as it was at registration, so the destructor removes exactly that
    // entry.
    bezuege.emplace_back(feldatt.data(), n);
  }
  void bauen() {
    // Resizing to the size it already has moves nothing, so a second call, as from zeigen after
    // liste, keeps the table address the side table knows.
    feldatt.resize(desc.size());
    buttatt.resize(desc.size());
    for (size_t i = 1; i < desc.size(); ++i) {
      feldatt[i] = desc[i].data();
      // An empty attribute string becomes a null pointer, which stands for a control without one;
      // the size test depends on this case.
      buttatt[i] = attr[i].empty() ? nullptr : attr[i].data();
    }
  }
  // The placeholder at index 0 does not count.
  int anzahl() const { return static_cast<int>(desc.size()) - 1; }
  // Makes the controls from the descriptors, then brings the variables' values into them, and
  // pumps so that the messages this posted are handled before a test looks. It may be called again
  // to build the same mask a second time.
  void zeigen(int* funkma = nullptr) {
    bauen();
    __create_buttons(1, feldvar.data(), feldatt.data(), buttatt.data(), anzahl(), frf.data(), nullptr, funkma);
    int fm = anzahl();
    __felder_zeigen(0, feldatt.data(), buttatt.data(), feldvar.data(), frf.data(), &fm, nullptr, nullptr, nullptr,
                    nullptr, frf.data(), 1);
    __pump();
  }
  /* The side table outlives the mask: an entry left behind would name
  ** freed item texts under the address of a freed table, which a later
  ** mask's table may be given. */
  ~Maske() {
    // A null text takes an entry out. This comes while feldatt and listen still live, since
    // members are destroyed after the destructor's body.
    for (auto [tabelle, n] : bezuege) {
      __feld_bezug(tabelle, n, nullptr);
      EXPECT_EQ(feld_bezug(tabelle, n), nullptr) << "an entry of field " << n << " stays behind";
    }
    for (STRING s : texte) {
      // The buffer goes before the record, because its address is read from the record.
      std::free(s->p);
      std::free(s);
    }
  }
};

// Gives a control's rectangle in client coordinates of its parent, since masks place controls
// there. Only the corner is converted and the size is added: a window at 110,220 to 200,240 with
// the parent's client area at 100,200 gives 10,20 to 100,40.
RECT fenster_rect(HWND c) {
  RECT r;
  GetWindowRect(c, &r);
  POINT p{r.left, r.top};
  ScreenToClient(GetParent(c), &p);
  return RECT{p.x, p.y, p.x + (r.right - r.left), p.y + (r.bottom - r.top)};
}

// Reads a caption or edit content. The buffer holds 255 characters and the terminating zero, so a
// longer text comes back cut.
std::string text(HWND w) {
  char t[256] = {};
  GetWindowTextA(w, t, sizeof t);
  return t;
}

// The main window and the library's globals are shared by the tests of this fixture, so SetUp and
// TearDown return them to a known state: no controls, no hooks, empty queues and platform looks.
// Tests reach level 0 controls by the identifiers from 6001 on.
class Controls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)kHeadless;
    // The program can be started once per process; later tests reuse its main window.
    zolm_test::programm_einmal_starten("/opt/zolm/controltest");
  }
  // Flags such as win_standard are set again here, because a test that leaves early at a failed
  // ASSERT does not reach its own resetting lines. The pump comes after the clearing so that the
  // repaints and destructions it caused are done before the test starts.
  void SetUp() override {
    __wclear();
    __cls();
    clear_queues();
    __pump();
    app_aktiv = 1;
    win_standard = 0;
    /* The platform's buttons; the drawn ones have tests of their own. */
    zolm_test::standard_looks();
  }
  // The hooks go before the controls they serve. By now the test's Maske has been destroyed, as it
  // is local to the test body. The queues are emptied last to drop keys the pump may still have
  // delivered.
  void TearDown() override {
    hook_weg(0);
    __cls();
    __pump();
    clear_queues();
  }
  static HWND haupt() { return haupt_hwnd; }
  // A control's identifier is 6000 plus its place on level 0. The result is null where no window
  // has that identifier, as for a label's place or a drawn button.
  static HWND ctl(int id) { return GetDlgItem(haupt_hwnd, id); }
  static int cw() { return font_brei; }
  static int lh() { return font_hoe; }
  /* A key pressed and released through the display, as a person types it. */
  static void taste(unsigned vk, bool shift = false, bool ctrl = false, bool alt = false) {
    bool ext = false;
    auto druck = [&](unsigned v, bool runter) {
      display::input_key(v, display::vk_to_scan(v, &ext), ext, runter);
    };
    // Modifiers go down before the key and come up after it in reverse order, so the key is seen
    // with them held: taste('P', false, true) sends Ctrl down, P down, P up, Ctrl up. The pump at
    // the end lets the hooks run before the caller checks.
    if (shift) druck(VK_SHIFT, true);
    if (ctrl) druck(VK_CONTROL, true);
    if (alt) druck(VK_MENU, true);
    druck(vk, true);
    druck(vk, false);
    if (alt) druck(VK_MENU, false);
    if (ctrl) druck(VK_CONTROL, false);
    if (shift) druck(VK_SHIFT, false);
    __pump();
  }
  /* The control of position pos gets the focus (its hook with it); the key
  ** queue starts empty. */
  static HWND fokus_geben(Maske& m, int pos) {
    // Moving the focus also installs the hook that belongs to the control's kind. The queue is
    // cleared after the pump, so keys caused by the focus change are not taken for typed ones.
    __ctl_fokus(1, pos, m.feldatt.data(), m.frf.data(), m.anzahl());
    __pump();
    clear_queues();
    // The position has to go through __ctl_index, because a list or combo box earlier in the mask
    // takes two places and shifts what follows.
    return ctl(6000 + __ctl_index(pos, m.feldatt.data(), m.frf.data()));
  }
  static std::vector<int> tasten() {
    // Drains the key queue until __next_key gives 0. A second call returns just what came in
    // since, so a test keeps the vector and searches it several times.
    std::vector<int> v;
    for (int k = __next_key(); k != 0; k = __next_key()) v.push_back(k);
    return v;
  }
};

}  // namespace

/* ---------------------------------------------------------------- creation */

TEST_F(Controls, AMaskWithoutControlsMakesNone) {
  // Kind 'M' is a plain input field painted on the screen. It makes no control record and no
  // window, so the chain of level 0 stays empty.
  Maske m;
  m.feld(beschreibung(3, 10, 8, 'M'));
  m.zeigen();
  EXPECT_EQ(ctl_kopf(0), nullptr);
  EXPECT_EQ(ctl(6001), nullptr);
}

// The combo box is field 1 and takes places 1 and 2, the second for a possible label. The button
// is field 2 but gets place 3, hence identifier 6003. Code that computes identifiers from field
// numbers would miss it.
TEST_F(Controls, ListAndComboBoxesTakeTwoPlacesOfTheIdentifiers) {
  Maske m;
  const int l = m.feld(beschreibung(3, 10, 8, 'L'));
  m.feld(beschreibung(6, 10, 8, 'B'), "&Los");
  m.liste(l, "A;B");
  m.zeigen();
  EXPECT_EQ(__ctl_index(1, m.feldatt.data(), m.frf.data()), 1);
  EXPECT_EQ(__ctl_index(2, m.feldatt.data(), m.frf.data()), 3);
  ASSERT_NE(ctl(6001), nullptr);
  ASSERT_NE(ctl(6003), nullptr);
  EXPECT_EQ(text(ctl(6003)), "&Los");
  EXPECT_EQ(ctl(6002), nullptr) << "the label's place has no identifier";
}

struct GroesseFall {
  const char* name;
  std::string desc;
  std::string attr;
  std::string wert;
  int breite_zellen10;  /* expected width in tenths of a cell (plus pixels below) */
  int plus_pixel;
};

// Measures one control of several kinds against the cell size instead of fixed pixels, so the test
// holds for other fonts. The two buttons have the same length, 8, and differ in the column alone:
// 9 cells at column 20, half a cell less at column 1.
TEST_F(Controls, SizesFollowTheKindTheCellAndTheAttributeString) {
  Maske m;
  const int k1 = m.feld(beschreibung(3, 1, 8, 'B'), "Eins");
  const int k2 = m.feld(beschreibung(3, 20, 8, 'B'), "Zwei");
  const int c = m.feld(beschreibung(5, 20, 1, 'C'));
  const int e = m.feld(beschreibung(7, 20, 12, 'E'));
  const int o = m.feld(beschreibung(9, 20, 5, 'O', 'N'), "", "");
  const int t = m.feld(beschreibung(11, 20, 5, 'T'), "Text");
  const int i = m.feld(beschreibung(13, 20, 8, 'I'));
  // Registered after the last field, so that the table no longer moves. Its three items give the
  // line count checked below.
  m.liste(i, "A;B;C");
  m.zeigen();
  const RECT r1 = fenster_rect(ctl(6000 + k1)), r2 = fenster_rect(ctl(6000 + k2));
  EXPECT_EQ(r2.right - r2.left, 9 * cw()) << "a push button is one cell wider than its field";
  EXPECT_EQ(r1.right - r1.left, 9 * cw() - cw() / 2) << "half a cell narrower in column 1";
  EXPECT_EQ(fenster_rect(ctl(6000 + c)).right - fenster_rect(ctl(6000 + c)).left, 2 * cw())
      << "a check box without caption is two characters wide";
  const RECT re = fenster_rect(ctl(6000 + e));
  EXPECT_EQ(re.right - re.left, 12 * cw() + 6);
  EXPECT_EQ(re.bottom - re.top, lh() + 3) << "one line without attribute string";
  EXPECT_EQ(SendMessageA(ctl(6000 + e), EM_GETLIMITTEXT, 0, 0), 12) << "the display length is the limit";
  const RECT ro = fenster_rect(ctl(6000 + o)), rt = fenster_rect(ctl(6000 + t));
  EXPECT_EQ(ro.right - ro.left, cw()) << "a scroll bar without attribute string is one cell";
  EXPECT_EQ(ro.bottom - ro.top, lh());
  EXPECT_EQ(rt.right - rt.left, cw());
  EXPECT_EQ(rt.bottom - rt.top, lh());
  // The record, unlike the window, keeps the height the library computed, before a list box rounds
  // itself to whole items.
  ctl_satz* liste = ctl_nummer(0, __ctl_index(i, m.feldatt.data(), m.frf.data()));
  ASSERT_NE(liste, nullptr);
  EXPECT_EQ(liste->faktor, 3) << "as many lines as items";
  // Three lines of the cell height less 2, plus 6 for the frame: with a cell of 16 pixels (16 - 2)
  // * 3 + 6 = 48.
  EXPECT_EQ(liste->pix_hoehe, (lh() - 2) * 3 + 6);
}

TEST_F(Controls, ARichEditOfNoLimitAndNoLinesFillsTheWindow) {
  Maske m;
  // An attribute string of 39 characters with 'J' at index 38 gives a rich edit. The seven zeros
  // in front leave both the limit and the line count open, which is the case that stretches the
  // control.
  std::string a(39, 'N');
  a.replace(0, 7, "0000000");
  a[38] = 'J';
  a[36] = 'N';
  const int e = m.feld(beschreibung(5, 10, 10, 'E'), "Text", a);
  m.zeigen();
  HWND w = ctl(6000 + e);
  ASSERT_NE(w, nullptr);
  char cls[32] = {};
  GetClassNameA(w, cls, sizeof cls);
  EXPECT_STREQ(cls, "RichEdit20A");
  RECT cr;
  GetClientRect(haupt(), &cr);
  const RECT r = fenster_rect(w);
  EXPECT_EQ(r.right, cr.right);
  // The lower edge stops above the status line, so its height is taken off the client area.
  EXPECT_EQ(r.bottom, cr.bottom - status_hoehe);
}

TEST_F(Controls, AnItemListWithALabelGivesTheLabelItsPlaceAndTheListItsAccelerator) {
  Maske m;
  const int l = m.feld(beschreibung(5, 20, 8, 'I'));
  const int b = m.feld(beschreibung(8, 20, 8, 'B'), "Ohne");
  // An item starting with '@' is no item but the label: row 3, column 10, caption "&Kunde". Two
  // items remain, and the letter after '&' becomes the list's accelerator.
  m.liste(l, "@3,10,&Kunde;A;B");
  m.zeigen();
  HWND liste = ctl(6001);
  ASSERT_NE(liste, nullptr);
  EXPECT_EQ(SendMessageA(liste, LB_GETCOUNT, 0, 0), 2);
  ctl_satz* c = ctl_nummer(0, 1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kuerzel, 'K');
  // The label's record follows directly after its list in the chain and has kind 'S'. It holds
  // place 2, which is why the button is looked up at place 3 below.
  ctl_satz* s = c->next;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->art, 'S');
  EXPECT_EQ(s->zeile, 3);
  EXPECT_EQ(s->spalte, 10);
  EXPECT_EQ(text(s->hwnd), "&Kunde");
  EXPECT_EQ(fenster_rect(s->hwnd).left, __spalte_pix(10, 0) - 2);
  EXPECT_EQ(ctl_nummer(0, 3)->kuerzel, ' ') << "a caption without '&' has no accelerator";
  (void)b;
}

std::vector<std::string> g_meldungen;
// Stands in for a program's error macro: keeps the error text if there is one. It is a plain
// function with a global list because the macro table takes function pointers without context.
int melden(int) {
  if (e_meld && e_meld->p && *e_meld->p) g_meldungen.push_back(e_meld->p);
  return 1;
}

TEST_F(Controls, AMaskOfMoreThan511ControlPlacesIsRefusedBeyondThem) {
  g_meldungen.clear();
  // Slot 92 of the macro table receives the library's errors during this test. It is emptied again
  // before the checks, so a failed ASSERT cannot leave the handler behind.
  gfunkma[92] = melden;
  gfunknr[92] = 1;
  Maske m;
  // The boxes fill rows 1 to 20 column by column, so no two share a cell: i = 0 is row 1, column
  // 1, and i = 519 is row 20, column 26.
  for (int i = 0; i < 520; ++i) m.feld(beschreibung(1 + i % 20, 1 + (i / 20) % 70, 1, 'C'));
  m.zeigen();
  int n = 0;
  for (ctl_satz* c = ctl_kopf(0); c; c = c->next) ++n;
  gfunkma[92] = nullptr;
  gfunknr[92] = 0;
  // 511 controls use identifiers 6001 to 6511, so 6512 must not exist. The nine boxes beyond that
  // are refused with a single message.
  EXPECT_EQ(n, 511) << "identifiers of level 0 stay below those of level 1";
  EXPECT_EQ(ctl(6512), nullptr);
  ASSERT_EQ(g_meldungen.size(), 1u) << "one error for the mask";
  EXPECT_NE(g_meldungen[0].find("511"), std::string::npos);
}

/* ---------------------------------------------------------------- focus, enabling */

TEST_F(Controls, TheDefaultButtonLookGoesWithTheLastEnabledDefaultButton) {
  Maske m;
  const int p1 = m.feld(beschreibung(3, 10, 6, 'P'), "&Eins");
  const int p2 = m.feld(beschreibung(3, 30, 6, 'P'), "&Zwei");
  m.zeigen();
  // The button kind shares the style word with other flags, so the type bits are masked out before
  // the comparison.
  auto def = [](int id) { return (GetWindowLongA(GetDlgItem(haupt_hwnd, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON; };
  EXPECT_TRUE(def(6000 + p1)) << "the first changeable one";
  EXPECT_FALSE(def(6000 + p2));
  // Disabling the default button takes its look away. Enabling a button hands the look to that
  // button, so it moves to p2 and, when p1 is enabled again, back to p1.
  __enable_button(0, p1, m.feldatt.data(), m.frf.data(), m.anzahl());
  EXPECT_FALSE(def(6000 + p1));
  EXPECT_FALSE(IsWindowEnabled(ctl(6000 + p1)));
  // The state is written into the descriptor itself, at index 13, the changeable flag. Here that
  // is the mask's own writable string.
  EXPECT_EQ(m.feldatt[1][13], 'N');
  __enable_button(1, p2, m.feldatt.data(), m.frf.data(), m.anzahl());
  EXPECT_TRUE(def(6000 + p2));
  __enable_button(1, p1, m.feldatt.data(), m.frf.data(), m.anzahl());
  EXPECT_TRUE(def(6000 + p1)) << "the last enabled one holds it";
  EXPECT_FALSE(def(6000 + p2));
}

TEST_F(Controls, AFieldDisabledByTheProgramStaysDisabledWhenItsMaskIsBuiltAgain) {
  /* Generated masks assign their descriptors as string literals. */
  static const char* const literal = "031000600 NBNJIAJ           N000000A00              010&&&&&&";
  // This test builds its tables by hand, because Maske keeps its descriptors in writable strings
  // and would not show what happens to a literal.
  STRING v = __hinit(1);
  __zuwc(v, "&Los");
  char* feldatt[2] = {nullptr, const_cast<char*>(literal)};
  char* feldvar[2] = {nullptr, reinterpret_cast<char*>(v)};
  int frf[2] = {0, 1};
  __create_buttons(1, feldvar, feldatt, nullptr, 1, frf, nullptr, nullptr);
  __enable_button(0, 1, feldatt, frf, 1);
  // Writing into a string literal is not allowed, so the library has to put a changed copy into
  // the table and leave the literal as it was.
  EXPECT_NE(feldatt[1], literal) << "a copy takes the literal's place";
  EXPECT_EQ(feldatt[1][13], 'N');
  EXPECT_EQ(literal[13], 'J');
  // Assigning the literal again is what a generated program does each time it builds its mask. The
  // literal says 'J', so the disabled state must come back from the library, not from the
  // descriptor.
  feldatt[1] = const_cast<char*>(literal);
  __create_buttons(1, feldvar, feldatt, nullptr, 1, frf, nullptr, nullptr);
  EXPECT_EQ(feldatt[1][13], 'N');
  EXPECT_FALSE(IsWindowEnabled(ctl(6001)));
  __enable_button(1, 1, feldatt, frf, 1);
  EXPECT_TRUE(IsWindowEnabled(ctl(6001)));
  std::free(v->p);
  std::free(v);
}

/* The lines of drawn controls in the automation dump. */
std::vector<std::string> gezeichnete() {
  // Cuts each line down to the part from "text" on, so that identifiers and positions do not enter
  // the comparison. Adding 1 skips the blank in front of the word.
  std::vector<std::string> z;
  std::istringstream d(win::automation::dump_text());
  for (std::string l; std::getline(d, l);)
    if (l.rfind("  drawn id ", 0) == 0) z.push_back(l.substr(l.find(" text ") + 1));
  return z;
}

TEST_F(Controls, DrawnButtonsLiveWithTheirMaskAndFollowTheProgramsStates) {
  // With these looks buttons and check boxes are drawn by the level and have no window of their
  // own. They are therefore checked through the automation dump, and GetDlgItem finds nothing.
  zolm_test::knopf_looks("ZOLM_TYPE_00;;;;;J");
  Maske m;
  const int b = m.feld(beschreibung(3, 10, 6, 'B'), "&Los");
  m.feld(beschreibung(5, 10, 1, 'C'), "X");
  const int n = m.feld(beschreibung(7, 10, 6, 'B', 'A', 'N'), "Nie");
  m.zeigen();
  // A push button shows its variable as caption, while a check box takes "X" as its state and has
  // an empty caption. "Nie" is disabled from the start by the 'N' in its descriptor.
  const std::vector<std::string> erwartet{"text \"&Los\" kind pushbutton", "text \"\" kind checkbox checked",
                                          "text \"Nie\" kind pushbutton disabled"};
  EXPECT_EQ(gezeichnete(), erwartet);
  EXPECT_EQ(ctl(6000 + b), nullptr) << "no window";
  /* Built again: the same controls once, not twice. */
  m.zeigen();
  EXPECT_EQ(gezeichnete(), erwartet);
  /* The program enables and disables them; a caption follows its
  ** variable. */
  __enable_button(1, n, m.feldatt.data(), m.frf.data(), m.anzahl());
  __enable_button(0, b, m.feldatt.data(), m.frf.data(), m.anzahl());
  __zuwc(m.texte[0], "&Weiter");
  int fm = m.anzahl();
  // The fields are shown again without __create_buttons, which proves that a new caption and the
  // changed states reach controls that already exist.
  __felder_zeigen(0, m.feldatt.data(), m.buttatt.data(), m.feldvar.data(), m.frf.data(), &fm, nullptr, nullptr, nullptr,
                  nullptr, m.frf.data(), 1);
  EXPECT_EQ(gezeichnete(), (std::vector<std::string>{"text \"&Weiter\" kind pushbutton disabled",
                                                     "text \"\" kind checkbox checked", "text \"Nie\" kind pushbutton"}));
  /* CLS takes them away with the mask. */
  __cls();
  __pump();
  EXPECT_TRUE(gezeichnete().empty());
}

/* A mask's drawn check boxes appear with the values of their fields when
** the mask opens (they are painted once, by the level's paint). */
TEST_F(Controls, DrawnCheckBoxesOpenShowingTheirFieldsValues) {
  zolm_test::knopf_looks("ZOLM_TYPE_00;;;;;J");
  // Shows two check boxes with the given values and returns the pixels of both. The places are the
  // same in the two calls, so the pictures can be compared across them.
  auto kaestchen = [](const char* a, const char* b) {
    Maske m;
    m.feld(beschreibung(3, 10, 1, 'C'), a);
    m.feld(beschreibung(5, 10, 1, 'C'), b);
    m.zeigen();
    std::vector<std::pair<int, int>> orte;
    std::istringstream d(win::automation::dump_text());
    for (std::string l; std::getline(d, l);) {
      int x = 0, y = 0;
      // The identifier is read and skipped, so two converted values, x and y, mean a full match.
      if (l.rfind("  drawn id ", 0) == 0 && std::sscanf(l.c_str(), "  drawn id %*d x %d y %d", &x, &y) == 2)
        orte.emplace_back(x, y);
    }
    const zolm_test::Png bild = zolm_test::client_pixels(haupt());
    std::vector<std::vector<uint32_t>> inhalt;
    for (auto [x, y] : orte) {
      std::vector<uint32_t> k;
      for (int dy = 0; dy < 12; ++dy)
        for (int dx = 0; dx < 12; ++dx) k.push_back(bild.px[static_cast<size_t>(y + dy) * bild.w + x + dx]);
      inhalt.push_back(k);
    }
    return inhalt;
  };
  const auto an_aus = kaestchen("X", " ");
  ASSERT_EQ(an_aus.size(), 2u);
  EXPECT_NE(an_aus[0], an_aus[1]) << "a checked and an unchecked box look alike";
  const auto aus_an = kaestchen(" ", "X");
  ASSERT_EQ(aus_an.size(), 2u);
  // The values are swapped in the second mask. Comparing crosswise shows that the picture depends
  // on the field's value and not on the box's place.
  EXPECT_EQ(aus_an[0], an_aus[1]);
  EXPECT_EQ(aus_an[1], an_aus[0]);
}

TEST_F(Controls, AFieldThatCannotBeChangedTakesNoFocus) {
  Maske m;
  const int e = m.feld(beschreibung(3, 10, 6, 'E', 'A', 'N'));
  m.zeigen();
  // The request is made as for a changeable field; the 'N' at index 13 has to stop it. Neither the
  // record's focus mark nor a keyboard hook, kind 0 being none, may change.
  __ctl_fokus(1, e, m.feldatt.data(), m.frf.data(), m.anzahl());
  EXPECT_EQ(ctl_nummer(0, 1)->fokus, 0);
  EXPECT_EQ(hook_art_aktuell, 0);
}

TEST_F(Controls, AComboBoxClosesItsListOnlyWhenItIsTheMarkedControl) {
  Maske m;
  const int l = m.feld(beschreibung(3, 10, 8, 'L'));
  m.liste(l, "A;B;C");
  m.zeigen();
  HWND w = ctl(6001);
  ctl_satz* c = ctl_nummer(0, 1);
  SendMessageA(w, CB_SHOWDROPDOWN, 1, 0);
  // The same call is made twice and just the marking between them differs, so the closed list at
  // the end is due to the mark.
  __ctl_fokus_setzen(0, 1, 'L', 0);
  EXPECT_EQ(SendMessageA(w, CB_GETDROPPEDSTATE, 0, 0), 1) << "not marked: the list stays";
  __ctl_markieren(0, c);
  __ctl_fokus_setzen(0, 1, 'L', 0);
  EXPECT_EQ(SendMessageA(w, CB_GETDROPPEDSTATE, 0, 0), 0);
}

TEST_F(Controls, AStaticTextWithABorderIsNeverTransparentOnAGradient) {
  // The gradient of level 0 is global, so its seven values are saved here and set again in the
  // last line. The checks in between are EXPECTs, which do not leave the test early.
  const int alt[7] = {verlauf[0][0], verlauf[0][1], verlauf[0][2], verlauf[0][3], verlauf[0][4], verlauf[0][5], verlauf[0][6]};
  __textcolor2(21, 0, 0, 128, 200, 200, 255, 0);
  Maske m;
  std::string mit(37, 'N'), ohne(37, 'N');
  mit.replace(0, 6, "010100");
  ohne.replace(0, 6, "010100");
  // The two attribute strings differ at index 27 alone, the border. A hollow brush leaves the
  // gradient visible behind the text; the bordered one must get a real brush.
  mit[27] = 'J';
  m.feld(beschreibung(3, 10, 8, 'T'), "Rand", mit);
  m.feld(beschreibung(5, 10, 8, 'T'), "Ohne", ohne);
  m.zeigen();
  HDC dc = GetDC(haupt());
  EXPECT_NE(__ctl_farbe(dc, ctl(6001)), GetStockObject(HOLLOW_BRUSH));
  EXPECT_EQ(__ctl_farbe(dc, ctl(6002)), GetStockObject(HOLLOW_BRUSH));
  ReleaseDC(haupt(), dc);
  __textcolor2(21, alt[0], alt[1], alt[2], alt[3], alt[4], alt[5], alt[6]);
}

TEST_F(Controls, AHookKindIsInstalledOnce) {
  int funkma[44] = {};
  // Setting the same kind twice must not stack a second hook, or a key would be handled twice.
  // Another kind counts separately, and hook_weg(0) removes both.
  hook_setzen(3, funkma);
  hook_setzen(3, funkma);
  EXPECT_EQ(hooks_installiert(), 1);
  hook_setzen(1, funkma);
  EXPECT_EQ(hooks_installiert(), 2);
  hook_weg(0);
  EXPECT_EQ(hooks_installiert(), 0);
}

/* ---------------------------------------------------------------- contents */

TEST_F(Controls, ListStatementsAddRemoveAndReadItems) {
  Maske m;
  const int i = m.feld(beschreibung(3, 10, 8, 'I'), "", "NN03");
  m.liste(i, "A;B;A");
  m.zeigen();
  auto items = [&](const char* sep) {
    // The result is a temporary string, so its text is copied before __tmp_release gives the
    // temporaries back.
    STRING t = __gr_get_listbox_items(1, 1, i, m.feldatt.data(), m.feldvar.data(), m.anzahl(), m.frf.data(), __konst(sep));
    std::string s = zolm::text_of(t);
    __tmp_release();
    return s;
  };
  EXPECT_EQ(items(","), "A,B,A");
  EXPECT_EQ(items(""), "A;B;A") << "';' when the separator is empty";
  // The first argument is the mode: 1 adds the text, 2 removes it. The result is 0 when done, -2
  // when no item has the text and -1 when the mask is not the current one. Removing "A" from A, B,
  // A leaves B, A.
  EXPECT_EQ(__gr_listbox_add(2, 1, 1, i, m.feldatt.data(), m.feldvar.data(), m.buttatt.data(), m.anzahl(), m.frf.data(),
                             __konst("A")),
            0);
  EXPECT_EQ(items(","), "B,A") << "only the first of two equal items";
  EXPECT_EQ(__gr_listbox_add(2, 1, 1, i, m.feldatt.data(), m.feldvar.data(), m.buttatt.data(), m.anzahl(), m.frf.data(),
                             __konst("X")),
            -2);
  EXPECT_EQ(__gr_listbox_add(1, 1, 1, i, m.feldatt.data(), m.feldvar.data(), m.buttatt.data(), m.anzahl(), m.frf.data(),
                             __konst("Ein sehr langer Eintrag der Liste")),
            0);
  EXPECT_EQ(SendMessageA(ctl(6001), LB_GETHORIZONTALEXTENT, 0, 0), 0) << "a short attribute string keeps the extent";
  EXPECT_EQ(__gr_listbox_add(2, 1, 1, i, m.feldatt.data(), m.feldvar.data(), m.buttatt.data(), m.anzahl(), m.frf.data(),
                             pnull),
            0);
  EXPECT_EQ(items(","), "") << "an empty text clears the list";
  EXPECT_EQ(__gr_listbox_add(1, 2, 1, i, m.feldatt.data(), m.feldvar.data(), m.buttatt.data(), m.anzahl(), m.frf.data(),
                             __konst("Y")),
            -1)
      << "not the current mask";
  __tmp_release();
}

/* With the horizontal scroll bar the extent is the widest item's: it
** grows with a wider item, stays when a narrower one goes, and shrinks to
** the next widest when the widest goes. */
TEST_F(Controls, TheHorizontalExtentFollowsTheWidestItem) {
  Maske m;
  // The fifth character 'J' turns the horizontal scroll bar on. The four-character string of the
  // test before ends short of it and keeps the extent at 0.
  const int i = m.feld(beschreibung(3, 10, 8, 'I'), "", "NN03J");
  m.liste(i, "kurz;etwas breiter");
  m.zeigen();
  auto add = [&](int mode, const char* t) {
    return __gr_listbox_add(mode, 1, 1, i, m.feldatt.data(), m.feldvar.data(), m.buttatt.data(), m.anzahl(),
                            m.frf.data(), __konst(t));
  };
  auto extent = [&] { return static_cast<int>(SendMessageA(ctl(6001), LB_GETHORIZONTALEXTENT, 0, 0)); };
  const int zwei = extent();
  EXPECT_GT(zwei, 0);
  ASSERT_EQ(add(1, "der breiteste Eintrag von allen"), 0);
  const int drei = extent();
  EXPECT_GT(drei, zwei);
  // After this removal the widest item is still there, so the extent must not move. Removing the
  // widest one then falls back to the width of "etwas breiter", and adding "x" changes nothing.
  ASSERT_EQ(add(2, "kurz"), 0);
  EXPECT_EQ(extent(), drei) << "a narrower item went";
  ASSERT_EQ(add(2, "der breiteste Eintrag von allen"), 0);
  EXPECT_EQ(extent(), zwei) << "the widest went";
  ASSERT_EQ(add(1, "x"), 0);
  EXPECT_EQ(extent(), zwei);
  __tmp_release();
}

TEST_F(Controls, AnEditableComboBoxShowsAndReturnsTextsThatAreNoItem) {
  Maske m;
  // This attribute string gives a combo box with an edit part, so "Kiel" can be shown although the
  // list lacks it. The second field has no attribute string and becomes a drop-down list.
  const int l = m.feld(beschreibung(3, 10, 10, 'L'), "Kiel", "MN0000004");
  const int d = m.feld(beschreibung(6, 10, 10, 'L'), "Rom");
  m.liste(l, "Berlin;Bremen");
  m.liste(d, "Berlin;Rom");
  m.zeigen();
  ctl_satz* c = ctl_nummer(0, 1);
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->edit, nullptr) << "the edit part";
  EXPECT_EQ(text(c->edit), "Kiel");
  // -1 means no item is selected: the value stands in the edit part alone.
  EXPECT_EQ(SendMessageA(c->hwnd, CB_GETCURSEL, 0, 0), -1);
  SetWindowTextA(c->edit, "Bremen");
  __list_select(0, 0, l, m.feldatt.data(), m.feldvar[static_cast<size_t>(l)], m.frf.data());
  EXPECT_EQ(zolm::text_of(m.texte[0]), "Bremen");
  HWND dl = ctl(6003);
  EXPECT_EQ(text(dl), "Rom") << "a drop-down list selects the item of the value";
  // CB_SETCURSEL sends no notification to the parent, so __list_select is called directly to carry
  // the selection into the variable.
  SendMessageA(dl, CB_SETCURSEL, 0, 0);
  __list_select(0, 0, d, m.feldatt.data(), m.feldvar[static_cast<size_t>(d)], m.frf.data());
  EXPECT_EQ(zolm::text_of(m.texte[1]), "Berlin");
}

TEST_F(Controls, AScrollBarShowsItsValueWithinItsRange) {
  Maske m;
  // The range is 1 to 20 and the value 250, so the thumb must stand at 20. Setting -5 afterwards
  // brings it to 1.
  const int o = m.zahl(beschreibung(3, 10, 5, 'O', 'N'), 250, rollbalken(1, 20, 5));
  m.zeigen();
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  GetScrollInfo(ctl(6001), SB_CTL, &si);
  EXPECT_EQ(si.nPos, 20) << "above the maximum: the maximum";
  m.zahlen[o] = -5;
  __scroll_setzen(o, m.feldatt.data(), m.feldvar[static_cast<size_t>(o)], m.frf.data());
  GetScrollInfo(ctl(6001), SB_CTL, &si);
  EXPECT_EQ(si.nPos, 1) << "below the minimum: the minimum";
}

TEST_F(Controls, AnEditIsReadIntoAFileFieldsFixedBufferAndARichEditIsNotReadBack) {
  Maske m;
  // The 'D' at index 26 makes this a file field, whose variable is a buffer of fixed length. It
  // starts as ten blanks, and "abc" comes back filled up to ten characters.
  const int e = m.feld(beschreibung(3, 10, 10, 'E', 'A', 'J', ' ', 'D'), "          ");
  std::string rich(39, 'N');
  rich.replace(0, 7, "0001001");
  rich[38] = 'J';
  const int r = m.feld(beschreibung(6, 10, 10, 'E'), "alt", rich);
  m.zeigen();
  SetWindowTextA(ctl(6001), "abc");
  __edit_setzen(0, 0, e, m.feldatt.data(), m.feldvar[static_cast<size_t>(e)], m.frf.data());
  EXPECT_EQ(zolm::text_of(m.texte[0]), "abc       ");
  SetWindowTextA(ctl(6002), "neu");
  // The same call that reads the edit above leaves the rich edit's variable alone, so "alt" stays
  // although the window shows "neu".
  __edit_setzen(0, 0, r, m.feldatt.data(), m.feldvar[static_cast<size_t>(r)], m.frf.data());
  EXPECT_EQ(zolm::text_of(m.texte[1]), "alt");
}

/* ---------------------------------------------------------------- keyboard hooks */

TEST_F(Controls, AnEditKeepsItsEditingKeysAndHandsTheMaskItsOwn) {
  Maske m;
  const int e = m.feld(beschreibung(3, 10, 20, 'E'), "");
  // The macro table of the mask, all zero: no key has a macro bound. The hook therefore decides by
  // its own rules which keys go to the edit and which to the queue.
  int funkma[44] = {};
  m.zeigen(funkma);
  HWND w = fokus_geben(m, e);
  ASSERT_EQ(GetFocus(), w);
  display::input_text('a');
  taste(VK_RIGHT);
  taste('P', false, true);
  taste(VK_RETURN);
  taste(VK_F2);
  taste(VK_TAB, true);
  __pump();
  EXPECT_EQ(text(w), "a") << "Right stays with the edit; Ctrl+P, Enter, F2 and Shift+Tab do not reach it";
  const std::vector<int> k = tasten();
  // Ctrl with a letter arrives as the letter's number in the alphabet, and P is the 16th.
  EXPECT_NE(std::find(k.begin(), k.end(), 16), k.end()) << "Ctrl+P as character 16";
  EXPECT_NE(std::find(k.begin(), k.end(), key::kReturn), k.end());
  EXPECT_NE(std::find(k.begin(), k.end(), 1060), k.end()) << "F2";
  EXPECT_NE(std::find(k.begin(), k.end(), key::kShiftTab), k.end()) << "with its Shift state";
  EXPECT_EQ(std::find(k.begin(), k.end(), key::kRight), k.end());
}

/* A message box shown while an edit has the focus runs without the
** edit's keyboard hook; after the box the hook is back: Enter and Ctrl+P
** typed into the edit are the mask's keys again, not the edit's. */
TEST_F(Controls, AnEditsHookIsBackAfterAMessageBox) {
  Maske m;
  const int e = m.feld(beschreibung(3, 10, 20, 'E'), "");
  int funkma[44] = {};
  m.zeigen(funkma);
  HWND w = fokus_geben(m, e);
  ASSERT_EQ(hook_art_aktuell, 3);
  // The Enter is queued before the box opens. __mesbox runs its own input loop and returns only
  // after a key, so without this the test would wait for one.
  tast_code(13);
  const int a = __mesbox(__konst("Achtung"), __konst("Text"), __konst(""), __konst(""), __konst(";"),
                         __konst(""), 0, 0, 2, 1.0, 1.5, 12, 5, 5, 0, 0, 0, 0, -1, -1, -1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(hook_art_aktuell, 3);
  EXPECT_EQ(hooks_installiert(), 1);
  // Focus is given back to the edit and the queue emptied, so the two keys typed next are the sole
  // source of what tasten finds.
  SetFocus(w);
  __pump();
  clear_queues();
  taste('P', false, true);
  taste(VK_RETURN);
  const std::vector<int> k = tasten();
  EXPECT_NE(std::find(k.begin(), k.end(), 16), k.end()) << "Ctrl+P as the mask's character 16";
  EXPECT_NE(std::find(k.begin(), k.end(), key::kReturn), k.end());
}

TEST_F(Controls, PageDownScrollsAListUnlessTheMaskBindsAMacroToIt) {
  Maske m;
  const int i = m.feld(beschreibung(3, 10, 8, 'I'), "", "NN02");
  m.liste(i, "A;B;C;D;E;F");
  int funkma[44] = {};
  m.zeigen(funkma);
  HWND w = fokus_geben(m, i);
  ASSERT_EQ(GetFocus(), w);
  // Starts from the first item, so a selection above 0 proves that the list handled the key
  // itself.
  SendMessageA(w, LB_SETCURSEL, 0, 0);
  taste(VK_NEXT);
  EXPECT_GT(SendMessageA(w, LB_GETCURSEL, 0, 0), 0) << "the list paged";
  const std::vector<int> k0 = tasten();
  EXPECT_EQ(std::find(k0.begin(), k0.end(), key::kPgDn), k0.end());
  EXPECT_NE(std::find(k0.begin(), k0.end(), key::kListChanged + 1), k0.end()) << "its selection change";
  // Entry 31 belongs to PgDn. The table is changed after the mask was shown, and the hook must
  // notice it: the same key now leaves the selection alone and goes to the queue.
  funkma[31] = 7;
  const LRESULT vorher = SendMessageA(w, LB_GETCURSEL, 0, 0);
  taste(VK_NEXT);
  EXPECT_EQ(SendMessageA(w, LB_GETCURSEL, 0, 0), vorher);
  const std::vector<int> k = tasten();
  EXPECT_NE(std::find(k.begin(), k.end(), key::kPgDn), k.end()) << "the mask's PgDn";
}

TEST_F(Controls, EnterBreaksALineOfAMultiLineEdit) {
  Maske m;
  std::string a(17, 'N');
  a.replace(0, 8, "0000003J"); /* no limit, three lines, multi-line */
  const int e = m.feld(beschreibung(3, 10, 20, 'E'), "", a);
  int funkma[44] = {};
  m.zeigen(funkma);
  HWND w = fokus_geben(m, e);
  ASSERT_EQ(GetFocus(), w);
  display::input_text('x');
  taste(VK_RETURN);
  display::input_text('y');
  __pump();
  // The edit inserts its own line break, carriage return and line feed. Enter must not reach the
  // queue as well, or the mask would take it for the end of the input.
  EXPECT_EQ(text(w), "x\r\ny");
  const std::vector<int> k = tasten();
  EXPECT_EQ(std::find(k.begin(), k.end(), key::kReturn), k.end());
}

std::vector<int> g_mnemo;
// Takes the place of the menu's accelerator check. Calls with mode 0 are recorded, and 0 is
// returned to each call.
int mnemo_merken(int mode, int ch) {
  if (mode == 0) g_mnemo.push_back(ch);
  return 0;
}

TEST_F(Controls, AltWithAnUmlautInAnEditIsOfferedInUpperCaseToTheAccelerators) {
  Maske m;
  const int e = m.feld(beschreibung(3, 10, 20, 'E'), "");
  int funkma[44] = {};
  m.zeigen(funkma);
  fokus_geben(m, e);
  g_mnemo.clear();
  menue_kuerzel.mnemo = mnemo_merken;
  taste(186, false, false, true); /* the key of u-umlaut */
  // The defaults are restored before the ASSERT, so a failure here does not leave the recorder in
  // place for later tests.
  menue_kuerzel = menue_kuerzel_defaults();
  ASSERT_EQ(g_mnemo.size(), 1u);
  EXPECT_EQ(g_mnemo[0], 0x9A) << "U-umlaut in code page 850";
}

std::vector<int> g_dlg_tasten;
// Records the dialog code of a key and returns 1 for each. Even so Enter still reaches the queue,
// while F2 does not.
int dlg_taste(int k) {
  g_dlg_tasten.push_back(k);
  return 1;
}

TEST_F(Controls, TheDialogKeyHookHandsEnterEscAndTheFirstTenFunctionKeysToTheDialog) {
  g_dlg_tasten.clear();
  __dlg_rueckrufe(dlg_taste, nullptr);
  // The test installs the hook itself, as no dialog is open, and removes it with the callbacks
  // before checking.
  HHOOK h = SetWindowsHookExA(WH_KEYBOARD, __dlg_taste, nullptr, 0);
  SetFocus(haupt());
  clear_queues();
  taste(VK_F2);
  taste(VK_F3, true);
  taste(VK_ESCAPE);
  taste(VK_RETURN);
  taste(VK_F11);
  UnhookWindowsHookEx(h);
  __dlg_rueckrufe(nullptr, nullptr);
  // F2 gives 2, Shift+F3 gives 10 + 3 = 13, Esc gives -1 and Enter gives 0. F11 makes no entry and
  // is left to the key queue.
  EXPECT_EQ(g_dlg_tasten, (std::vector<int>{2, 13, -1, 0})) << "F11 is not the dialog's";
  const std::vector<int> k = tasten();
  EXPECT_NE(std::find(k.begin(), k.end(), key::kReturn), k.end()) << "Enter goes on";
  EXPECT_NE(std::find(k.begin(), k.end(), key::kF11), k.end());
  EXPECT_EQ(std::find(k.begin(), k.end(), 1060), k.end()) << "F2 was swallowed";
}

/* ---------------------------------------------------------------- scroll events */

TEST_F(Controls, ScrollEventsMoveTheValueWithinTheRange) {
  Maske m;
  const int o = m.zahl(beschreibung(3, 10, 5, 'O', 'N'), 10, rollbalken(0, 10, 3));
  m.zeigen();
  HWND w = ctl(6001);
  struct Fall {
    int code, start, erwartet;
  };
  // Range 0 to 10, page 3: a page up from 10 gives 7, a line down at 10 and a line up at 0 stay
  // where they are, and the end of scrolling leaves 4 unchanged.
  const Fall faelle[] = {{SB_LINEDOWN, 10, 10}, {SB_PAGEUP, 10, 7}, {SB_LINEUP, 0, 0},
                         {SB_TOP, 5, 0},        {SB_BOTTOM, 5, 10}, {SB_ENDSCROLL, 4, 4}};
  for (const Fall& f : faelle) {
    m.zahlen[o] = f.start;
    // The result 1 says that the bar belongs to a control of the levels, even if the value did not
    // move. The main window gives 0.
    EXPECT_EQ(__scroll_ereignis(w, f.code, 0), 1);
    EXPECT_EQ(m.zahlen[o], f.erwartet) << "code " << f.code;
  }
  EXPECT_EQ(__scroll_ereignis(haupt(), SB_LINEDOWN, 0), 0) << "not a control of the levels";
}

/* ---------------------------------------------------------------- single-field input */

struct PicFall {
  // One refused call: picture, options, separator, column and the expected error number. Apart
  // from the case that tests the column, the field stands at column 5, well inside the window.
  const char* bild;
  const char* optionen;
  const char* trenner;
  int spalte;
  int erwartet;
};

TEST_F(Controls, TheSingleFieldInputRefusesBadPicturesAndOptionsBeforeAnyInput) {
  const PicFall faelle[] = {
      {"^^^^.^^.^^", "", ".", 5, 6130},  /* a four-digit year in front */
      {"&&#", "", ".", 5, 6130},         /* kinds mixed */
      {"##,##", "", ";", 5, 6131},       /* a number's separator */
      {"&&&&", " NX", ".", 5, 6110},     /* the display attribute */
      {"##", "X", ".", 5, 6108},         /* the sign */
      {"&&&&", " NNNIAX", ".", 5, 6114}, /* special characters */
      {"&&&&", "J", ".", 5, 6108},       /* no sign for a text */
      {"&&&&&", "", ".", 79, 6132},      /* beyond the window */
  };
  int funkma[44] = {};
  char* funkte[44] = {};
  int cm = 0, sp = 0, mn = 0, fe = 0;
  for (const PicFall& f : faelle) {
    STRING v = __hinit(1);
    STRING r = __hinit(1);
    __zuwc(v, "alt");
    // No key is queued, so the call has to return from its checks before waiting for input. The
    // same row 2 is used throughout.
    EXPECT_EQ(__pic_field(4, funkma, funkte, nullptr, &cm, &sp, &mn, &fe, 2, f.spalte, v, __konst(f.bild),
                          __konst(f.optionen), __konst(f.trenner), r),
              f.erwartet)
        << f.bild << " " << f.optionen;
    EXPECT_EQ(zolm::text_of(v), "alt") << "the variable is unchanged";
    __tmp_release();
    std::free(v->p);
    std::free(v);
    std::free(r->p);
    std::free(r);
  }
}

TEST_F(Controls, TheSingleFieldInputTakesDecimalsFromThePictureAndReturnsItsKey) {
  int funkma[44] = {};
  char* funkte[44] = {};
  int cm = 0, sp = 0, mn = 0, fe = 0;
  STRING v = __hinit(1);
  STRING r = __hinit(1);
  __zuwc(v, "12,34");
  /* Two digit positions, the separator, two digit positions: the value
  ** keeps its two decimals through the input. */
  tast_code(key::kReturn);
  // The Enter queued above ends the input at once. The value passes through conversion and back
  // untouched, which shows whether the two decimals are taken from "##,##".
  EXPECT_EQ(__pic_field(4, funkma, funkte, nullptr, &cm, &sp, &mn, &fe, 2, 5, v, __konst("##,##"), pnull, __konst(","),
                        r),
            0);
  EXPECT_EQ(zolm::text_of(v), "12,34");
  EXPECT_EQ(zolm::text_of(r), "\r");
  tast_code(key::kPgDn);
  EXPECT_EQ(__pic_field(4, funkma, funkte, nullptr, &cm, &sp, &mn, &fe, 2, 5, v, __konst("##,##"), pnull, __konst(","),
                        r),
            0);
  // A plain key comes back as one character, a special key as two: 0xFF followed by its code, 0x51
  // for PgDn.
  EXPECT_EQ(zolm::text_of(r), std::string("\xff\x51"));
  EXPECT_EQ(cm, 0);
  EXPECT_EQ(mn, 0) << "the caller's values come back";
  __tmp_release();
  std::free(v->p);
  std::free(v);
  std::free(r->p);
  std::free(r);
}

/* ---------------------------------------------------------------- screen statements */

TEST_F(Controls, RoundingOfHundredths) {
  // Halves go upwards, as adding 50 and dividing by 100 gives: 300 / 100 = 3, 299 / 100 = 2 and
  // -200 / 100 = -2.
  EXPECT_EQ(__round100(250), 3);
  EXPECT_EQ(__round100(249), 2);
  EXPECT_EQ(__round100(-250), -2);
}

TEST_F(Controls, TheCaptionTakesPrefixAndSuffixWhileItStaysShorterThan256) {
  zolm::assign_text(zo_header_prefix, "Pre-", 4);
  zolm::assign_text(zo_header_suffix, "-Suf", 4);
  __gr_header(const_cast<char*>("Titel"));
  EXPECT_EQ(text(haupt()), "Pre-Titel-Suf");
  // 4 + 300 + 4 characters reach the limit of 256, so the title is dropped and prefix and suffix
  // remain. "Titel" made 13 and fitted.
  std::string lang(300, 'x');
  __gr_header(lang.data());
  EXPECT_EQ(text(haupt()), "Pre--Suf") << "a text that makes the caption too long is left out";
  // Prefix and suffix are global and would otherwise appear in the captions of later tests.
  zolm::assign_text(zo_header_prefix, "", 0);
  zolm::assign_text(zo_header_suffix, "", 0);
  __gr_header(lang.data());
  EXPECT_EQ(text(haupt()), std::string(255, 'x'));
}

TEST_F(Controls, WincopyReplacesTheTargetAndReportsAMissingSource) {
  // The process number in the name keeps test processes running at the same time out of each
  // other's directory.
  const std::string dir = win::temp_directory() + "/zolm_wincopy_" + std::to_string(win::current_process_id());
  win::make_directory(dir);
  {
    FILE* f = std::fopen((dir + "/a.txt").c_str(), "w");
    std::fputs("neu", f);
    std::fclose(f);
    f = std::fopen((dir + "/b.txt").c_str(), "w");
    // The old content is longer than the new. A copy that merely wrote over its start would leave
    // "neuer Inhalt" instead of "neu".
    std::fputs("alter Inhalt", f);
    std::fclose(f);
  }
  long code = -1;
  __wincopy(__konst((dir + "/a.txt").c_str()), __konst((dir + "/b.txt").c_str()), &code);
  EXPECT_EQ(code, 0);
  char t[32] = {};
  FILE* f = std::fopen((dir + "/b.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::fgets(t, sizeof t, f);
  std::fclose(f);
  EXPECT_STREQ(t, "neu");
  __wincopy(__konst((dir + "/fehlt.txt").c_str()), __konst((dir + "/c.txt").c_str()), &code);
  EXPECT_NE(code, 0) << "the system's error number";
  __tmp_release();
  // The files go first, as a directory must be empty to be removed.
  win::remove_file(dir + "/a.txt");
  win::remove_file(dir + "/b.txt");
  win::remove_directory(dir);
}

TEST_F(Controls, TheDotGridIsRecordedAndDrawnAgainWhenTheLevelIsPainted) {
  __raster_punkte(2, 4, 2, 255, 0, 0);
  __pump();
  // The repaint erases the window, so the dots found afterwards come from the recorded grid and
  // not from the first drawing.
  InvalidateRect(haupt(), nullptr, TRUE);
  UpdateWindow(haupt());
  __pump();
  const zolm_test::Png b = zolm_test::client_pixels(haupt());
  EXPECT_EQ(b.at(__spalte_pix(5, 0), __zeile_pix(3, 0)), 0xFF0000u) << "row 1 + 2, column 1 + 4";
  EXPECT_NE(b.at(__spalte_pix(3, 0), __zeile_pix(3, 0)), 0xFF0000u);
}

/* A graphics layer that records what the canvas asks of it. */
std::vector<std::string> g_grafik;
int g_hook = 0;
// The library expects an object back, so the address of a static stands for it; its content is not
// used.
void* rec_control(char k, const char*, double, int, int, int, int, int, int, int, int, int id) {
  g_grafik.push_back(std::string("control ") + k + " " + std::to_string(id));
  static int zustand;
  return &zustand;
}
// The row is logged before the column although the parameters come the other way round.
int rec_put(HWND, int, int id, double col, double row, double, double, void*, void*) {
  g_grafik.push_back("put " + std::to_string(id) + " " + std::to_string(static_cast<int>(row)) + "," +
                     std::to_string(static_cast<int>(col)));
  return 1;
}
int rec_select(HWND, int id, int flag, int, int) {
  g_grafik.push_back("select " + std::to_string(id) + " " + std::to_string(flag));
  return 0;
}
int rec_delete(int id, int, int) {
  g_grafik.push_back("delete " + std::to_string(id));
  return 0;
}
// Reports a hit on handle 3 of object -7, the negative form in which design objects are put on the
// canvas. The statement has to return 7.
int rec_griff(int* h) {
  *h = 3;
  return -7;
}
char* rec_ids(HWND, int* n) {
  *n = 2;
  return strdup("7;9");
}

TEST_F(Controls, DesignObjectsLiveUnderNegativeIdsAndEveryChangeRunsTheHook) {
  g_grafik.clear();
  g_hook = 0;
  // The service table is global. It starts from the defaults with six entries replaced by
  // recorders, and the old table and an empty hook are put back before the checks.
  const GraphicsServices alt = graphics_services;
  graphics_services = graphics_services_defaults();
  graphics_services.grobj_new_control = rec_control;
  graphics_services.grobj_put = rec_put;
  graphics_services.grobj_select = rec_select;
  graphics_services.grobj_delete = rec_delete;
  graphics_services.grobj_hit_handle = rec_griff;
  graphics_services.grobj_selected_ids = rec_ids;
  __gobj_geaendert = [] { ++g_hook; };
  __gobj_neu(7, "C", 3, 10, 1.0, 12.0, "&Aktiv", "");
  __gobj_schieb(0, 0);
  __gobj_schieb(7, 1);
  __gobj_weg(7);
  int id = 0, griff = 0, n = 0;
  __gobj_treffer(&id, &griff);
  STRING liste = __hinit(1);
  __gobj_liste(&n, liste);
  __gobj_geaendert = nullptr;
  graphics_services = alt;
  // The control is made under 7, but put, selected and deleted under -7. Id 0 stays 0 and stands
  // for deselecting.
  EXPECT_EQ(g_grafik, (std::vector<std::string>{"control C 7", "put -7 3,10", "select 0 0", "select -7 1",
                                                "delete -7"}));
  // Asking for the hit object and for the list of ids changes nothing, so those two calls do not
  // run the hook.
  EXPECT_EQ(g_hook, 4) << "made, deselected, selected, deleted";
  EXPECT_EQ(id, 7);
  EXPECT_EQ(griff, 3);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(zolm::text_of(liste), "7;9");
  std::free(liste->p);
  std::free(liste);
}

TEST_F(Controls, ADragRectangleIsErasedByTheNextCall) {
  __pump();
  const zolm_test::Png vorher = zolm_test::client_pixels(haupt());
  __drag_rect(3, 10, 5, 20);
  EXPECT_FALSE(zolm_test::client_pixels(haupt()) == vorher);
  // The row -9999 asks for no new rectangle. The comparison covers the whole client area, so a
  // single pixel left over would show.
  __drag_rect(-9999, 0, 0, 0);
  EXPECT_TRUE(zolm_test::client_pixels(haupt()) == vorher) << "erased, nothing new drawn";
}

TEST_F(Controls, ProgressBarsShowTheirPartsAndTwentyAreKeptForRepaints) {
  auto farbe = [](int zeile, int spalte) {
    const zolm_test::Png b = zolm_test::client_pixels(haupt_hwnd);
    // Samples a pixel on the bottom line of the cell, 2 to the right of its left edge, to stay
    // clear of the percentage text.
    return b.at(__spalte_pix(spalte, 0) + 2, __zeile_pix(zeile, 0) + font_hoe - 1);
  };
  win_standard = 1;
  __progress(3, 10, 20, 0, 1, 3);
  EXPECT_EQ(farbe(3, 11), 0xC0C0C0u) << "0 percent: the open part only";
  __progress(3, 10, 20, 100, 1, 3);
  EXPECT_NE(farbe(3, 28), 0xC0C0C0u) << "100 percent: the done part only";
  win_standard = 0;
  // 21 bars: twenty in rows 2 to 21 at column 1, the last again in row 2 at column 31. Forgetting
  // them must free the store, or the twenty below would find no place.
  for (int i = 0; i < 21; ++i) __progress(2 + i % 20, 1 + (i / 20) * 30, 10, 50, 1, 3);
  __progress_forget(haupt());
  __pump();
  /* Cleared and repainted: only kept bars come back. */
  for (int i = 0; i < 20; ++i) __progress(2 + i, 1, 10, 50, 1, 3);
  __progress(2, 31, 10, 50, 1, 3);
  InvalidateRect(haupt(), nullptr, TRUE);
  UpdateWindow(haupt());
  __pump();
  EXPECT_NE(farbe(2, 2), farbe(2, 45)) << "a kept bar is drawn again";
  // Column 45 lies beyond both bars of row 2 and gives the empty background. The 21st bar, from
  // column 31 on, was painted once but not kept, so after the repaint its place looks the same.
  EXPECT_EQ(farbe(2, 32), farbe(2, 45)) << "the 21st bar is not";
}

/* ---------------------------------------------------------------- statements on one control */

namespace {

/* A mask running on level 0, as the field loop has it while a macro runs:
** the statements on single controls act only then. */
struct LaufendeMaske {
  fles_felder* f = fles_neu();
  int fm;
  // Puts a mask record with the field count on level 0. The record points to the member fm, so the
  // object must not be copied or moved while it is installed.
  explicit LaufendeMaske(const Maske& m) : fm(m.anzahl()) {
    f->feldmax = &fm;
    ebene_maske_setzen(0, f);
  }
  ~LaufendeMaske() {
    // The level lets go of the record before its reference is given up, so the level does not
    // point to freed memory.
    ebene_maske_setzen(0, nullptr);
    fles_unref(f);
  }
};

SCROLLINFO bereich(HWND w) {
  SCROLLINFO si{};
  // GetScrollInfo checks cbSize and fMask first and fills nothing if they are not set.
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  GetScrollInfo(w, SB_CTL, &si);
  return si;
}

}  // namespace

TEST_F(Controls, ScrollRangeStatementGivesTheBarOfTheCurrentMaskANewRange) {
  Maske m;
  // This field makes no control, so the scroll bar is field 2 but has identifier 6001. It also
  // serves as the position that is not a scroll bar.
  const int e = m.feld(beschreibung(2, 10, 5, 'M'));
  const int o = m.zahl(beschreibung(3, 10, 5, 'O', 'N'), 10, rollbalken(0, 10, 3));
  m.zeigen();
  const std::string original = m.attr[static_cast<size_t>(o)];
  auto setzen = [&](int mnr, int maske, int pos, int a, int b, int c) {
    return __gr_set_scrollrange(mnr, maske, pos, m.feldatt.data(), m.feldvar.data(), m.frf.data(), a, b, c);
  };
  EXPECT_EQ(setzen(1, 1, o, 20, 50, 5), 0) << "no mask runs on the level";
  LaufendeMaske laeuft(m);
  EXPECT_EQ(setzen(1, 2, o, 20, 50, 5), 0) << "another mask than the current one";
  EXPECT_EQ(setzen(1, 1, e, 20, 50, 5), 0) << "not a scroll bar";
  EXPECT_EQ(setzen(1, 1, 99, 20, 50, 5), 0) << "beyond the mask's fields";
  // The platform's maximum includes the page: the thumb reaches maximum - page + 1. For a largest
  // value of 10 and a page of 3 it is set to 10 + 3 - 1 = 12, and for 50 and 5 below to 54.
  EXPECT_EQ(bereich(ctl(6001)).nMax, 12);
  ASSERT_EQ(setzen(1, 1, o, 20, 50, 5), 1);
  const SCROLLINFO si = bereich(ctl(6001));
  EXPECT_EQ(si.nMin, 20);
  EXPECT_EQ(si.nMax, 54);
  EXPECT_EQ(si.nPage, 5u);
  EXPECT_EQ(si.nPos, 20) << "the value below the new minimum shows at it";
  EXPECT_EQ(m.attr[static_cast<size_t>(o)], original) << "the program's attribute string stays as it is";
  /* Scroll events and later values keep to the new range. */
  struct Fall {
    int code, start, erwartet;
  } const faelle[] = {{SB_BOTTOM, 30, 50}, {SB_PAGEUP, 50, 45}, {SB_TOP, 30, 20}, {SB_LINEDOWN, 50, 50}};
  // The events must use the new page and limits, not those of the unchanged attribute string: a
  // page up from 50 gives 45, and the top is 20 instead of 0.
  for (const Fall& f : faelle) {
    m.zahlen[o] = f.start;
    __scroll_ereignis(ctl(6001), f.code, 0);
    EXPECT_EQ(m.zahlen[o], f.erwartet) << "code " << f.code;
  }
  m.zahlen[o] = 99;
  __scroll_setzen(o, m.feldatt.data(), m.feldvar[static_cast<size_t>(o)], m.frf.data());
  EXPECT_EQ(bereich(ctl(6001)).nPos, 50);
}

TEST_F(Controls, PushButtonModeLatchesADrawnButton) {
  zolm_test::knopf_looks("ZOLM_TYPE_00;;;;;J");
  Maske m;
  const int b = m.feld(beschreibung(3, 10, 6, 'B'), "Schalt");
  const int c = m.feld(beschreibung(5, 10, 1, 'C'), "X");
  m.zeigen();
  auto modus = [&](int maske, int pos, int mode) {
    return __gr_pushbutton_mode(1, maske, pos, m.feldatt.data(), m.frf.data(), mode);
  };
  // The push button is the first field and so the first line of the dump.
  auto gedrueckt = [&] { return gezeichnete()[0].find(" pressed") != std::string::npos; };
  EXPECT_EQ(modus(1, b, 2), 0) << "no mask runs on the level";
  LaufendeMaske laeuft(m);
  EXPECT_EQ(modus(3, b, 2), 0);
  EXPECT_EQ(modus(1, c, 2), 0) << "a check box is no push button";
  struct Fall {
    int mode;
    bool gedrueckt;
  } const faelle[] = {{2, true}, {7, true}, {3, false}, {7, false}, {2, true}, {1, false}};
  // Mode 2 presses the button, 3 releases it and 1 ends the latching with the button up. Mode 7
  // leaves the look as it was, tried once pressed and once released.
  for (const Fall& f : faelle) {
    EXPECT_EQ(modus(1, b, f.mode), 1) << f.mode;
    EXPECT_EQ(gedrueckt(), f.gedrueckt) << f.mode;
  }
  /* Latched, a click through the display toggles the look; unlatched the
  ** button is released again after the click. */
  ASSERT_EQ(modus(1, b, 3), 1);
  POINT p{0, 0};
  // Mouse input takes screen coordinates while the dump gives client ones, so the client area's
  // origin is added to each click.
  ClientToScreen(haupt(), &p);
  std::istringstream d(win::automation::dump_text());
  int x = 0, y = 0;
  for (std::string l; std::getline(d, l);)
    if (l.rfind("  drawn id ", 0) == 0 && std::sscanf(l.c_str(), "  drawn id %*d x %d y %d", &x, &y) == 2) break;
  /* each click a little apart from the last, also from the last click of
  ** a run of this test just before (a repeat): no double click */
  static int klicks = 0;
  auto klick = [&] {
    // Clicks alternate between 4 and 14 pixels from the button's left edge. The counter is static,
    // so with three clicks in a run the next run goes on at the other place.
    const int dx = 4 + 10 * (klicks++ % 2);
    display::input_mouse_button(1, true, p.x + x + dx, p.y + y + 4);
    __pump();
    display::input_mouse_button(1, false, p.x + x + dx, p.y + y + 4);
    __pump();
  };
  klick();
  EXPECT_TRUE(gedrueckt());
  klick();
  EXPECT_FALSE(gedrueckt());
  // Mode 1 takes the latch off, so the third click, unlike the first, leaves the button up once
  // the mouse is released.
  ASSERT_EQ(modus(1, b, 1), 1);
  klick();
  EXPECT_FALSE(gedrueckt());
  clear_queues();
}
