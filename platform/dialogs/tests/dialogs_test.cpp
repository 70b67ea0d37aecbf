/*
** Tests of the dialogs: a dialog from a template worked by its keys, the
** message box, and every common dialog as a person works it (keys and
** typed text through the display's input calls, sent while the dialog's
** own loop runs), checked on what the caller gets back.
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/user/automation.h"

using namespace win;

namespace {

// Drives real dialogs from inside their own modal loops. A test hands a script to then(), calls
// the dialog function, which blocks, and checks the results after it returns; a thread timer runs
// the script once the dialog's loop dispatches it. A script must therefore end by closing the
// dialog, or by setting a further one that does, or the call does not return. The scripts capture
// the test's locals by reference, which works because the test is still waiting inside the call.
// The Dialogs fixture supplies an owner window and a small folder tree.
void send_key(unsigned vk, bool down, bool text = false) {
  bool ext = false;
  unsigned scan = display::vk_to_scan(vk, &ext);
  display::input_key(vk, scan, ext, down, text);
}

/* A key as a person presses it, with Alt or Shift held when asked. */
void key(unsigned vk, bool alt = false, bool shift = false) {
  // The modifiers go down before the key and come up after it in reverse order, so none is left
  // pressed for the next key.
  if (alt) send_key(VK_LMENU, true);
  if (shift) send_key(VK_LSHIFT, true);
  send_key(vk, true);
  send_key(vk, false);
  if (shift) send_key(VK_LSHIFT, false);
  if (alt) send_key(VK_LMENU, false);
}

/* Typed text, character by character, as the keyboard delivers it. */
void type(const std::string& utf8) {
  std::string ansi = utf8_to_ansi(utf8);
  for (unsigned char c : ansi) {
    unsigned vk;
    bool shift, altgr;
    // A character for which char_to_key finds no key is skipped without an error, so the field
    // then holds less than the test typed.
    if (!display::char_to_key(c, &vk, &shift, &altgr)) continue;
    if (shift) send_key(VK_LSHIFT, true);
    send_key(vk, true, true);
    // The key press and the character are two separate inputs: the key goes by its code, the
    // character as Unicode converted from the ANSI byte.
    display::input_text(ansi_to_unicode(c));
    send_key(vk, false);
    if (shift) send_key(VK_LSHIFT, false);
  }
}

/* Runs fn once the dialog's loop waits (a thread timer it dispatches). */
std::function<void()> g_then;
void then(std::function<void()> fn) {
  // There is one slot only; a second call before the timer fires replaces the first script. The
  // timer callback is a plain function pointer and cannot capture, hence the global.
  g_then = std::move(fn);
  SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
    // Thread timers repeat, so the timer is stopped before the script runs and the script runs
    // once.
    KillTimer(nullptr, id);
    // Moved out and cleared before the call, so the script itself may call then() for a later
    // step, as the folder test does.
    auto f = std::move(g_then);
    g_then = nullptr;
    if (f) f();
  });
}

// Finds a dialog by its class alone, message boxes included, so it suits one open dialog at a
// time. Null shows that the dialog is gone.
HWND dialog() { return FindWindowA("#32770", nullptr); }

std::vector<std::string> list_texts(HWND dlg, int id) {
  std::vector<std::string> out;
  HWND lb = GetDlgItem(dlg, id);
  LRESULT n = SendMessageA(lb, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    // LB_GETTEXT is not told the buffer's size, so entries read here must be shorter than 256
    // bytes.
    char buf[256] = {};
    SendMessageA(lb, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
    out.push_back(buf);
  }
  return out;
}

class Dialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Set before the first window of the suite is made, so the display is already chosen when the
    // tests begin.
    setenv("ZOLM_DISPLAY", "headless", 1);
    unsetenv("ZOLM_SCRIPT");
    register_standard_controls();
  }
  void SetUp() override {
    // The process id in the name keeps parallel runs apart, and remove_all clears what an aborted
    // run with the same id left behind.
    dir = temp_directory() + "/zolm_dialogs_" + std::to_string(current_process_id());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/sub");
    // The mix of upper and lower case, two extensions and a file in the subfolder lets the tests
    // tell filtering, case handling and folder changes apart.
    for (const char* f : {"a.txt", "B.TXT", "c.doc", "sub/inner.txt"}) std::ofstream(dir + "/" + f) << "x";
    owner = CreateWindowExA(0, "Static", "Besitzer", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 600, 400, nullptr,
                            nullptr, nullptr, nullptr);
    SetForegroundWindow(owner);
  }
  void TearDown() override {
    DestroyWindow(owner);
    // Empties the queue, so messages left over from this test do not reach the next one.
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    std::filesystem::remove_all(dir);
  }
  OPENFILENAMEA ofn(char* buf, DWORD size, DWORD flags = OFN_EXPLORER | OFN_HIDEREADONLY) {
    OPENFILENAMEA o{};
    o.lStructSize = sizeof o;
    o.hwndOwner = owner;
    // Pairs of label and pattern, each ended by a NUL; the literal's own terminator supplies the
    // second NUL that closes the list.
    o.lpstrFilter = "Texte (*.txt)\0*.txt\0Alle Dateien (*.*)\0*.*\0";
    o.nFilterIndex = 1;
    o.lpstrFile = buf;
    o.nMaxFile = size;
    o.lpstrInitialDir = init_dir.c_str();
    o.Flags = flags;
    init_dir = dir;
    // Read after the assignment, which may move the string's memory. init_dir is a member because
    // the structure keeps this pointer after the function has returned.
    o.lpstrInitialDir = init_dir.c_str();
    return o;
  }
  std::string dir, init_dir;
  HWND owner = nullptr;
};

/* ---------------------------------------------------------------- templates and the message box */

INT_PTR probe_proc(HWND h, UINT m, WPARAM wp, LPARAM) {
  // TRUE lets make_dialog focus the first tab stop, the edit field, so the typed "ja" lands there.
  if (m == WM_INITDIALOG) return TRUE;
  if (m == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL || LOWORD(wp) == 7)) {
    char buf[64] = {};
    GetDlgItemTextA(h, 5, buf, sizeof buf);
    // The added 100 proves that the typed text reached the field: "ja" and OK give 101, while an
    // empty field and button 7 give 7.
    EndDialog(h, std::strcmp(buf, "ja") == 0 ? 100 + LOWORD(wp) : LOWORD(wp));
    return TRUE;
  }
  return FALSE;
}

// Runs one template three times, ended by Enter, by Alt with the button's letter and by Escape.
// Each run makes new controls, so the "ja" of the first is gone and the later results come without
// the 100.
TEST_F(Dialogs, ATemplateDialogRunsModallyAndEndsWithItsResult) {
  DialogTemplate t;
  t.title = "Probe";
  t.cx = 160;
  t.cy = 60;
  t.items = {{"Edit", "", 5, WS_BORDER | WS_TABSTOP, 7, 7, 100, 12},
             {"Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 40, 50, 14},
             {"Button", "&Sieben", 7, BS_PUSHBUTTON | WS_TABSTOP, 60, 40, 50, 14},
             {"Button", "Abbrechen", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 110, 40, 50, 14}};
  then([&] {
    // Checked inside the script, because the owner is disabled only while the modal loop runs.
    EXPECT_FALSE(IsWindowEnabled(owner)) << "the owner waits";
    type("ja");
    key(VK_RETURN);
  });
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &t, owner, probe_proc, 0), 100 + IDOK);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(dialog(), nullptr) << "the dialog is gone";
  then([] { key('S', true); });
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &t, owner, probe_proc, 0), 7) << "Alt and the letter press the button";
  then([] { key(VK_ESCAPE); });
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &t, owner, probe_proc, 0), IDCANCEL);
}

TEST_F(Dialogs, TheMessageBoxAnswersWithTheButtonChosen) {
  then([] {
    std::string d = automation::dump_text();
    EXPECT_NE(d.find("child \"Button\" id 6 "), std::string::npos);
    EXPECT_NE(d.find("text \"&Nein\" kind pushbutton"), std::string::npos) << d;
    // The letter works without Alt here, because the focus is on a button and not in a field that
    // takes text.
    key('N');
  });
  EXPECT_EQ(MessageBoxA(owner, "Weiter?", "Frage", MB_YESNO | MB_ICONQUESTION), IDNO);
  then([] { key(VK_RETURN); });
  EXPECT_EQ(MessageBoxA(owner, "Weiter?", "Frage", MB_YESNO | MB_DEFBUTTON2), IDNO) << "the second is the default";
  // A null caption must be accepted as well.
  then([] { key(VK_RETURN); });
  EXPECT_EQ(MessageBoxA(owner, "Fertig.", nullptr, MB_OK), IDOK);
}

/* ---------------------------------------------------------------- open and save */

TEST_F(Dialogs, OpenListsFoldersAndTheFilesOfTheTypeAndReturnsTheTypedName) {
  char buf[512] = "";
  OPENFILENAMEA o = ofn(buf, sizeof buf);
  std::vector<std::string> txt, alle;
  then([&] {
    txt = list_texts(dialog(), 1120);
    // CB_SETCURSEL sends no notification, so the dialog learns of the new file type from the
    // CBN_SELCHANGE command sent after it.
    SendDlgItemMessageA(dialog(), 1136, CB_SETCURSEL, 1, 0);
    SendMessageA(dialog(), WM_COMMAND, MAKEWPARAM(1136, CBN_SELCHANGE), 0);
    alle = list_texts(dialog(), 1120);
    type("b.txt");
    key(VK_RETURN);
  });
  ASSERT_TRUE(GetOpenFileNameA(&o));
  EXPECT_EQ(txt, (std::vector<std::string>{"[..]", "[sub]", "a.txt", "B.TXT"})) << "patterns ignore case";
  EXPECT_EQ(alle, (std::vector<std::string>{"[..]", "[sub]", "a.txt", "B.TXT", "c.doc"}));
  // The name comes back as typed, "b.txt", and not in the listed spelling "B.TXT".
  EXPECT_EQ(std::string(buf), dir + "/b.txt");
  // The offset of the name after the folder and its slash.
  EXPECT_EQ(o.nFileOffset, dir.size() + 1);
  // Filters count from 1, so combo box index 1 is filter 2.
  EXPECT_EQ(o.nFilterIndex, 2u);
}

// Goes into the subfolder, back up and on to a pattern, reading the list after the steps. The
// final "c.doc" exists only in the upper folder, so the result also shows that ".." worked.
TEST_F(Dialogs, TypingAFolderGoesThereAndAPatternFilters) {
  char buf[512] = "";
  OPENFILENAMEA o = ofn(buf, sizeof buf, OFN_EXPLORER | OFN_FILEMUSTEXIST);
  std::vector<std::string> drin, gefiltert;
  then([&] {
    type("sub");
    key(VK_RETURN);
    // The keys are handled only after this script has returned to the dialog's loop. The list
    // therefore has to be read in a further step, once the folder has changed.
    then([&] {
      drin = list_texts(dialog(), 1120);
      type("..");
      key(VK_RETURN);
      type("*.doc");
      key(VK_RETURN);
      then([&] {
        gefiltert = list_texts(dialog(), 1120);
        type("c.doc");
        key(VK_RETURN);
      });
    });
  });
  ASSERT_TRUE(GetOpenFileNameA(&o));
  EXPECT_EQ(drin, (std::vector<std::string>{"[..]", "inner.txt"}));
  // A typed pattern narrows the files but leaves the folders in the list.
  EXPECT_EQ(gefiltert, (std::vector<std::string>{"[..]", "[sub]", "c.doc"}));
  EXPECT_EQ(std::string(buf), dir + "/c.doc");
}

TEST_F(Dialogs, SeveralFilesComeBackAsFolderAndNames) {
  char buf[512] = "";
  OPENFILENAMEA o = ofn(buf, sizeof buf, OFN_EXPLORER | OFN_ALLOWMULTISELECT);
  std::string name;
  then([&] {
    /* "a.txt" and "B.TXT": entries 2 and 3 after "[..]" and "[sub]". */
    SendDlgItemMessageA(dialog(), 1120, LB_SELITEMRANGE, TRUE, MAKELPARAM(2, 3));
    // Selecting by message raises no notification, so LBN_SELCHANGE is sent by hand to let the
    // dialog fill the name field.
    SendMessageA(dialog(), WM_COMMAND, MAKEWPARAM(1120, LBN_SELCHANGE), 0);
    char b[64] = {};
    GetDlgItemTextA(dialog(), 1152, b, sizeof b);
    name = b;
    key(VK_RETURN);
  });
  ASSERT_TRUE(GetOpenFileNameA(&o)) << name;
  EXPECT_EQ(name, "\"a.txt\" \"B.TXT\"");
  // The length is given because the text contains NULs: 1 + 5 + 1 + 5 + 2 = 14 bytes after the
  // folder. Without it the string would stop at the first NUL.
  std::string erwartet = dir + std::string("\0a.txt\0B.TXT\0\0", 14);
  EXPECT_EQ(std::string(buf, erwartet.size()), erwartet);
  EXPECT_EQ(o.nFileOffset, dir.size() + 1);
}

// The order matters: the cancelled second call must answer 0 although the first has just left
// FNERR_BUFFERTOOSMALL behind.
TEST_F(Dialogs, AResultLongerThanTheBufferIsAnErrorAndCancelIsNone) {
  // Too short on purpose: the folder's own name already has more than 12 characters.
  char buf[12] = "";
  OPENFILENAMEA o = ofn(buf, sizeof buf);
  then([] {
    type("a.txt");
    key(VK_RETURN);
  });
  EXPECT_FALSE(GetOpenFileNameA(&o));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  char buf2[512] = "";
  OPENFILENAMEA o2 = ofn(buf2, sizeof buf2);
  then([] { key(VK_ESCAPE); });
  EXPECT_FALSE(GetOpenFileNameA(&o2));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(Dialogs, SaveAddsTheDefaultExtension) {
  // The buffer's content is the proposed name. Enter alone accepts it, and the missing extension
  // comes from lpstrDefExt.
  char buf[512] = "neu";
  OPENFILENAMEA o = ofn(buf, sizeof buf);
  o.lpstrDefExt = "txt";
  std::string titel;
  then([&] {
    char t[64] = {};
    GetWindowTextA(dialog(), t, sizeof t);
    titel = t;
    key(VK_RETURN);
  });
  ASSERT_TRUE(GetSaveFileNameA(&o));
  EXPECT_EQ(titel, "Speichern unter");
  EXPECT_EQ(std::string(buf), dir + "/neu.txt");
}

/* ---------------------------------------------------------------- folder */

int browse_callback(HWND h, UINT m, LPARAM, LPARAM data) {
  // TRUE says that the last argument is a path and not an item list; it is the lParam of the
  // BROWSEINFOA, here the test folder.
  if (m == BFFM_INITIALIZED) SendMessageA(h, BFFM_SETSELECTIONA, TRUE, data);
  return 0;
}

TEST_F(Dialogs, TheFolderBrowserReturnsTheChosenFolder) {
  char name[MAX_PATH] = {};
  BROWSEINFOA bi{};
  bi.hwndOwner = owner;
  bi.pszDisplayName = name;
  // The hex escape ends before the h, which is not a hex digit.
  bi.lpszTitle = "Ordner w\xE4hlen";
  bi.ulFlags = BIF_EDITBOX | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE;
  bi.lpfn = browse_callback;
  bi.lParam = reinterpret_cast<LPARAM>(dir.c_str());
  std::vector<std::string> liste;
  then([&] {
    liste = list_texts(dialog(), 14147);
    key(VK_DOWN);  /* "[..]" */
    key(VK_DOWN);  /* "[sub]" */
    key(VK_RETURN);
  });
  LPITEMIDLIST id = SHBrowseForFolderA(&bi);
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(liste, (std::vector<std::string>{"[..]", "[sub]"})) << "folders only";
  char pfad[MAX_PATH] = {};
  ASSERT_TRUE(SHGetPathFromIDListA(id, pfad));
  EXPECT_EQ(std::string(pfad), dir + "/sub");
  EXPECT_STREQ(name, "sub");
  // Eight bytes cannot hold the path, so the call must refuse instead of cutting it short.
  char klein[8];
  EXPECT_FALSE(SHGetPathFromIDListEx(id, klein, sizeof klein, 0)) << "a path that does not fit is no result";
  // The returned item list belongs to the caller and is freed once both path calls are done.
  CoTaskMemFree(id);
  then([] { key(VK_ESCAPE); });
  EXPECT_EQ(SHBrowseForFolderA(&bi), nullptr);
}

/* ---------------------------------------------------------------- font */

TEST_F(Dialogs, TheFontDialogStartsFromTheLogfontAndReturnsTheChoice) {
  LOGFONTA lf{};
  std::strcpy(lf.lfFaceName, "Courier New");
  lf.lfHeight = -16;  /* 12 points */
  // Input and output at once: with CF_USESTYLE the dialog starts from this style name and writes
  // the chosen one back, so the buffer needs the full LF_FACESIZE.
  char stil[LF_FACESIZE] = "Fett";
  CHOOSEFONTA cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = owner;
  cf.lpLogFont = &lf;
  cf.lpszStyle = stil;
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_USESTYLE;
  std::string name_anfang, groesse_anfang;
  then([&] {
    char b[64] = {};
    GetDlgItemTextA(dialog(), 1152, b, sizeof b);
    name_anfang = b;
    GetDlgItemTextA(dialog(), 1153, b, sizeof b);
    groesse_anfang = b;
    type("Arial");
    key(VK_TAB);
    key(VK_DOWN);   /* "Fett" to "Fett Kursiv" */
    key(VK_TAB);
    type("14");
    key(VK_RETURN);
  });
  ASSERT_TRUE(ChooseFontA(&cf));
  EXPECT_EQ(name_anfang, "Courier New");
  EXPECT_EQ(groesse_anfang, "12");
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  // The size is given in tenths of a point, so 14 points are 140.
  EXPECT_EQ(cf.iPointSize, 140);
  EXPECT_STREQ(stil, "Fett Kursiv");
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  cf.Flags |= CF_NOSTYLESEL | CF_NOSIZESEL;
  // Starts as true, so the check below also fails if the script did not run.
  bool stil_an = true;
  then([&] {
    stil_an = IsWindowEnabled(GetDlgItem(dialog(), 1137));
    key(VK_ESCAPE);
  });
  EXPECT_FALSE(ChooseFontA(&cf));
  EXPECT_FALSE(stil_an);
  EXPECT_STREQ(lf.lfFaceName, "Arial") << "cancelled: nothing changes";
}

/* ---------------------------------------------------------------- colour */

TEST_F(Dialogs, TheColourDialogOpenedFullyTakesTypedComponents) {
  COLORREF eigene[16];
  // White everywhere at first, so a colour stored in the first place is plain to see.
  for (COLORREF& c : eigene) c = RGB(255, 255, 255);
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = owner;
  cc.rgbResult = RGB(10, 20, 30);
  cc.lpCustColors = eigene;
  cc.Flags = CC_FULLOPEN | CC_RGBINIT;
  std::string rot;
  then([&] {
    char b[16] = {};
    GetDlgItemTextA(dialog(), 706, b, sizeof b);
    rot = b;
    SetFocus(GetDlgItem(dialog(), 706));
    // SetFocus alone does not select the text; without the selection, "200" would be inserted next
    // to the old 10.
    SendDlgItemMessageA(dialog(), 706, EM_SETSEL, 0, -1);
    type("200");
    key('H', true);  /* "Farben hinzufügen" takes the focus */
    key(VK_TAB);
    key(VK_RETURN);
  });
  ASSERT_TRUE(ChooseColorA(&cc));
  EXPECT_EQ(rot, "10");
  EXPECT_EQ(cc.rgbResult, RGB(200, 20, 30));
  EXPECT_EQ(eigene[0], RGB(200, 20, 30)) << "the added custom colour";
  then([] {
    type("5");
    key(VK_ESCAPE);
  });
  EXPECT_FALSE(ChooseColorA(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(200, 20, 30)) << "cancelled: unchanged";
}

/* ---------------------------------------------------------------- printer */

std::vector<PrinterEntry> zwei_drucker() {
  // The default printer stands second, so proposing it cannot be confused with falling back to the
  // first entry.
  return {{"Liste", "/var/spool/liste.txt", false}, {"Etiketten", "lp:etiketten", true}};
}

TEST_F(Dialogs, ThePrinterDialogOffersTheListedPrinters) {
  printer_listing = printer_listing_defaults();
  PrintChoice c;
  // The notice about the missing printer is itself a modal box, so it too needs a script that
  // closes it.
  then([] { key(VK_RETURN); });
  EXPECT_FALSE(PrintDialog(owner, &c)) << "no printer: a notice, no choice";
  printer_listing.printers = zwei_drucker;
  std::string anschluss;
  then([&] {
    char b[64] = {};
    GetDlgItemTextA(dialog(), 1140, b, sizeof b);
    anschluss = b;
    SetFocus(GetDlgItem(dialog(), 1154));
    SendDlgItemMessageA(dialog(), 1154, EM_SETSEL, 0, -1);
    type("3");
    key(VK_RETURN);
  });
  // The range 1 to 9 adds the page controls. The script does not touch them, so all_pages must
  // come back true.
  ASSERT_TRUE(PrintDialog(owner, &c, 1, 9));
  EXPECT_EQ(c.printer, "Etiketten") << "the default printer is proposed";
  EXPECT_EQ(anschluss, "lp:etiketten");
  EXPECT_EQ(c.copies, 3);
  EXPECT_TRUE(c.all_pages);
  // The listing is a global shared with other tests, so the defaults are put back.
  printer_listing = printer_listing_defaults();
}

/* Every label of the printer dialog ends before the field it names begins,
** with a gap: "Anschluss:" does not run into the port it labels. */
TEST_F(Dialogs, ThePrinterDialogsLabelsStandApartFromTheirFields) {
  printer_listing.printers = zwei_drucker;
  struct Paar {
    const char* label;
    int field;
  };
  const Paar paare[] = {{"&Name:", 1139}, {"Anschluss:", 1140}, {"&Exemplare:", 1154}};
  std::vector<std::string> fehler;
  then([&] {
    for (const Paar& p : paare) {
      // The search compares the window's text, in which the ampersand is still present.
      HWND label = FindWindowExA(dialog(), nullptr, "Static", p.label);
      HWND field = GetDlgItem(dialog(), p.field);
      if (!label || !field) {
        fehler.push_back(std::string(p.label) + ": missing");
        continue;
      }
      HDC dc = GetDC(label);
      // Measured in the label's own font, since another font would give a different width. The old
      // object is selected back before the device context is released.
      HGDIOBJ alt = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)));
      // The ampersand only underlines the next letter and takes no width, so it is left out of the
      // measurement.
      const std::string t = p.label[0] == '&' ? p.label + 1 : p.label;
      SIZE sz{};
      GetTextExtentPoint32A(dc, t.c_str(), static_cast<int>(t.size()), &sz);
      SelectObject(dc, alt);
      ReleaseDC(label, dc);
      RECT l, f;
      GetWindowRect(label, &l);
      GetWindowRect(field, &f);
      // Both rectangles are in screen pixels. The text starts at the label's left edge, so its end
      // plus a gap of 3 pixels must not pass the field's left edge.
      if (l.left + sz.cx + 3 > f.left)
        fehler.push_back(std::string(p.label) + " ends at " + std::to_string(l.left + sz.cx) + ", field at " +
                         std::to_string(f.left));
    }
    // Sent even when labels have failed, because the dialog must close before the collected
    // messages can be checked.
    key(VK_ESCAPE);
  });
  PrintChoice c;
  EXPECT_FALSE(PrintDialog(owner, &c, 1, 9));
  // Comparing with an empty list prints every failed label at once.
  EXPECT_EQ(fehler, std::vector<std::string>{});
  printer_listing = printer_listing_defaults();
}

}  // namespace
