/*
** Tests of zolm-rc's DIALOG statements: the statement as the code generator
** writes it (head line, the dialog's lines, one control a line) becomes the
** template the run time reads; errors name the line of the statement.
*/
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/dlgformat.h"
#include "platform/rcscript.h"
#include "platform/tools/rcdialog.h"

using namespace win;

namespace {

std::unique_ptr<DialogBytes> uebersetzen(const std::string& text) {
  std::string record, fehler;
  int zeile = 0;
  if (!ztools::rc_dialog(text, &record, &fehler, &zeile)) {
    ADD_FAILURE() << fehler << " (line " << zeile << ")";
    return nullptr;
  }
  return dialog_decode(record.data(), record.size());
}

TEST(RcDialog, TheStatementsOfADialogBecomeItsTemplate) {
  auto d = uebersetzen(
      "KUNDE_4 DIALOG \n"
      "DIALOG 10, 12, 200, 60\n"
      "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
      "CAPTION \"Kunde \"\"neu\"\"\"\n"
      "FONT 8, \"MS Sans Serif\"\n"
      "BEGIN\n"
      " LTEXT \"Name, Vorname:\", IDC_STATIC, 8, 10, 40, 8\n"
      " EDITTEXT 101, 50, 8, 100, 12, ES_AUTOHSCROLL | NOT WS_BORDER\n"
      " CONTROL \"Privat\", 103, \"button\", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 50, 40, 50, 10\n"
      " COMBOBOX 105, 50, 54, 80, 36, CBS_DROPDOWNLIST |\n"
      "          WS_VSCROLL\n"
      " ICON \"KUNDE\", 106, 4, 4\n"
      " DEFPUSHBUTTON \"OK\", IDOK, 160, 0x2A, 50, 14\n"
      "END\n");
  ASSERT_TRUE(d);
  const DialogTemplate& t = d->t;
  EXPECT_EQ(t.title, "Kunde \"neu\"");
  EXPECT_EQ(t.style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  EXPECT_EQ(t.x, 10);
  EXPECT_EQ(t.y, 12);
  EXPECT_EQ(t.cx, 200);
  EXPECT_EQ(t.cy, 60);
  ASSERT_EQ(t.items.size(), 6u);
  const struct {
    const char* cls;
    const char* text;
    int id;
    DWORD style;
    short x, y, cx, cy;
  } erwartet[] = {
      {"Static", "Name, Vorname:", -1, SS_LEFT | WS_GROUP, 8, 10, 40, 8},
      /* NOT takes a default style out. */
      {"Edit", "", 101, ES_LEFT | WS_TABSTOP | ES_AUTOHSCROLL, 50, 8, 100, 12},
      {"Button", "Privat", 103, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 50, 40, 50, 10},
      /* A statement continued on the next line. */
      {"ComboBox", "", 105, CBS_SIMPLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 50, 54, 80, 36},
      {"Static", "KUNDE", 106, SS_ICON, 4, 4, 0, 0},
      {"Button", "OK", 1, BS_DEFPUSHBUTTON | WS_TABSTOP, 160, 42, 50, 14},
  };
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(t.items[i].cls, erwartet[i].cls);
    EXPECT_STREQ(t.items[i].text, erwartet[i].text);
    EXPECT_EQ(t.items[i].id, erwartet[i].id);
    EXPECT_EQ(t.items[i].style, erwartet[i].style);
    EXPECT_EQ(t.items[i].x, erwartet[i].x);
    EXPECT_EQ(t.items[i].y, erwartet[i].y);
    EXPECT_EQ(t.items[i].cx, erwartet[i].cx);
    EXPECT_EQ(t.items[i].cy, erwartet[i].cy);
  }
}

TEST(RcDialog, AHeadLineWithPlaceAndNoStyleGetsTheDefaults) {
  auto d = uebersetzen("X_1 DIALOGEX DISCARDABLE 0, 0, 100, 50\nCAPTION \"T\"\n{\n}\n");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->t.cx, 100);
  EXPECT_EQ(d->t.style, WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION);
  EXPECT_TRUE(d->t.items.empty());
}

/* The header read word by word: the place on the line after the head
** line, several statements on one line, a caption on the next line. */
TEST(RcDialog, AHeaderAsTheWorkbenchStoresIt) {
  auto d = uebersetzen("H_5 DIALOG\n10, 12, 200, 90 STYLE WS_POPUP | WS_SYSMENU CAPTION\n \"Kunde STYLE\" FONT 8, "
                       "\"MS Sans Serif\"\nBEGIN\n LTEXT \"x\",-1,1,2,3,4\nEND\n");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->t.x, 10);
  EXPECT_EQ(d->t.y, 12);
  EXPECT_EQ(d->t.cx, 200);
  EXPECT_EQ(d->t.style, WS_POPUP | WS_SYSMENU | WS_CAPTION);
  EXPECT_EQ(d->t.title, "Kunde STYLE");
  EXPECT_EQ(d->t.point_size, 8);
  EXPECT_EQ(d->t.items.size(), 1u);
  /* load options before the place, on the line after the head line */
  auto o = uebersetzen("H_6 DIALOG\nDISCARDABLE 1, 2, 30, 40 STYLE WS_POPUP\nBEGIN\nEND\n");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->t.cy, 40);
}

TEST(RcDialog, ErrorsNameTheLine) {
  const struct {
    const char* text;
    int zeile;
    const char* grund;
  } faelle[] = {
      {"A_1 DIALOG 0, 0, 10, 10\nBEGIN\n EDITTEXT 101, 1, 2, 3\nEND\n", 3, "EDITTEXT needs at least 5 arguments"},
      {"A_1 DIALOG 0, 0, 10, 10\nBEGIN\n LTEXT \"x\", 1, 2, 3, 4, 5, SS_WOBBLE\nEND\n", 3, "unknown name \"SS_WOBBLE\""},
      {"A_1 DIALOG 0, 0, 10, 10\nBEGIN\n SLIDER 1, 2, 3, 4, 5\nEND\n", 3, "unknown control statement"},
      {"A_1 DIALOG 0, 0, 10, 10\nMENUITEM x\nBEGIN\nEND\n", 2, "unknown dialog statement"},
      {"A_1 DIALOG 0, 0, 10\nBEGIN\nEND\n", 1, "place and size"},
      {"A_1 DIALOG 0, 0, 10, 10\nBEGIN\n LTEXT \"offen, 1, 2, 3, 4, 5\nEND\n", 3, "closing quote"},
      {"A_1 DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP |\n| WS_CAPTION\nBEGIN\nEND\n", 2, "incomplete"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    std::string record, fehler;
    int zeile = 0;
    EXPECT_FALSE(ztools::rc_dialog(f.text, &record, &fehler, &zeile));
    EXPECT_EQ(zeile, f.zeile);
    EXPECT_NE(fehler.find(f.grund), std::string::npos) << fehler;
  }
}

}  // namespace

/* The statements of a script as both readers (zolm-rc and the dialog
** manager's import) find them: name, kind, first line, and for a dialog
** its lines up to its END and whether the script holds that END. */
TEST(RcScript, TheStatementsOfAScript) {
  const std::string text =
      "#include \"res.h\"\r\n"
      "// comment\n"
      "\n"
      "IDI_APP ICON DISCARDABLE \"app.ico\"  \n"
      "\"IDD ONE\" DIALOG 0, 0, 100, 50\n"
      "CAPTION \"Erster\"\n"
      "BEGIN\n"
      "  LTEXT \"END\", 1, 1, 1, 1, 1\n"
      "END\n"
      "IDD_B DIALOGEX 0, 0, 10, 10\r\n"
      "{\n"
      "}\n"
      "IDD_C DIALOG 1, 1, 2, 2\n"
      "BEGIN\n"
      "  PUSHBUTTON \"x\", 2, 1, 1, 1, 1\n";
  const std::vector<ztools::Anweisung> a = ztools::anweisungen(text);
  struct Fall {
    int zeile;
    const char* name;
    const char* art;
    const char* text;
    bool ganz;
  };
  const Fall faelle[] = {
      {4, "IDI_APP", "ICON", "IDI_APP ICON DISCARDABLE \"app.ico\"", true},
      {5, "IDD ONE", "DIALOG",
       "\"IDD ONE\" DIALOG 0, 0, 100, 50\nCAPTION \"Erster\"\nBEGIN\n  LTEXT \"END\", 1, 1, 1, 1, 1\nEND\n", true},
      {10, "IDD_B", "DIALOGEX", "IDD_B DIALOGEX 0, 0, 10, 10\n{\n}\n", true},
      {13, "IDD_C", "DIALOG", "IDD_C DIALOG 1, 1, 2, 2\nBEGIN\n  PUSHBUTTON \"x\", 2, 1, 1, 1, 1\n", false},
  };
  ASSERT_EQ(a.size(), std::size(faelle));
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].zeile, faelle[i].zeile) << i;
    EXPECT_EQ(a[i].name, faelle[i].name) << i;
    EXPECT_EQ(a[i].art, faelle[i].art) << i;
    EXPECT_EQ(a[i].text, faelle[i].text) << i;
    EXPECT_EQ(a[i].ganz, faelle[i].ganz) << i;
  }
}
