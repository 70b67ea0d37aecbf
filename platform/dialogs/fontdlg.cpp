/*
** Choosing a font ("Schriftart"): the face (typed or chosen from the face
** names of the drawing layer), the style ("Standard", "Kursiv", "Fett",
** "Fett Kursiv") and the size in points, with a sample drawn in the font.
** CF_NOSTYLESEL and CF_NOSIZESEL switch the style and size off. The face
** and the size are typed (the list beside follows and can be clicked), so
** each takes one place in the tab order, as the original's combo boxes do.
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "platform/dialogs/dialogs_internal.h"

namespace win {
namespace dialogs {

namespace {

// Runs the modal font dialog for ChooseFontA(). font_proc() fills the lists and sets the starting
// values from the caller's CHOOSEFONTA, which it reaches through a FontDlg kept in the window's
// user data. The controls hold the current choice: stil(), punkte() and text_of() read it anew
// each time. Changes to them lead to muster_zeigen(), which builds a new sample font. ok() checks
// the input and only then writes it back to the caller's structure.
enum : int { ID_NAME = 1152, ID_NAMEN = 1136, ID_STIL = 1137, ID_GROESSE = 1153, ID_GROESSEN = 1138, ID_MUSTER = 1092 };

// The index is a pair of bits: 1 is italic, 2 is bold, so 3 is both. stil() and its callers rely
// on this order.
const char* const kStile[4] = {"Standard", "Kursiv", "Fett", "Fett Kursiv"};
// Offered in the list only; ok() accepts any size from 1 to 999.
const int kGroessen[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

struct FontDlg {
  CHOOSEFONTA* cf;
  // Font of the sample text, owned by the dialog: replaced in muster_zeigen() and deleted on
  // WM_DESTROY.
  HFONT muster = nullptr;
};

FontDlg* data_of(HWND h) { return reinterpret_cast<FontDlg*>(GetWindowLongPtrA(h, GWLP_USERDATA)); }

std::string text_of(HWND h, int id) {
  char buf[128] = {};
  GetDlgItemTextA(h, id, buf, sizeof buf);
  std::string s = buf;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// No selection counts as 0, "Standard".
int stil(HWND h) {
  LRESULT i = SendDlgItemMessageA(h, ID_STIL, LB_GETCURSEL, 0, 0);
  return i < 0 || i > 3 ? 0 : static_cast<int>(i);
}

// atoi() reads leading digits, so "12pt" gives 12, while an empty or wordy text gives 0, which
// ok() refuses.
int punkte(HWND h) {
  int p = std::atoi(text_of(h, ID_GROESSE).c_str());
  return p;
}

void muster_zeigen(HWND h, FontDlg* d) {
  int p = punkte(h);
  // While the size is being typed it may be empty or zero; the sample then uses 10 points.
  if (p <= 0) p = 10;
  int s = stil(h);
  // Points to pixels at 96 per inch: 12 points give 16, and 10 give 13 after rounding. The minus
  // sign asks for character height rather than cell height.
  HFONT f = CreateFontA(-MulDiv(p, 96, 72), 0, 0, 0, (s & 2) ? FW_BOLD : FW_NORMAL, (s & 1) ? TRUE : FALSE, 0, 0,
                        ANSI_CHARSET, 0, 0, 0, 0, text_of(h, ID_NAME).c_str());
  SendDlgItemMessageA(h, ID_MUSTER, WM_SETFONT, reinterpret_cast<WPARAM>(f), TRUE);
  // Deleted only after the control has received the new font, so it never holds one that is gone.
  if (d->muster) DeleteObject(d->muster);
  d->muster = f;
}

/* The list entry that starts with the typed text, selected. */
void liste_folgen(HWND h, int liste, const std::string& text) {
  // Searches by prefix from the top: a typed "1" selects "10", the first size that begins so.
  // Without a match, such as "13", the -1 below clears the selection.
  LRESULT i = SendDlgItemMessageA(h, liste, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  SendDlgItemMessageA(h, liste, LB_SETCURSEL, static_cast<WPARAM>(i >= 0 ? i : -1), 0);
}

// Both checks come before the first write, so refused input leaves the caller's structure as it
// was and the dialog open.
void ok(HWND h, FontDlg* d) {
  CHOOSEFONTA* cf = d->cf;
  const std::string name = text_of(h, ID_NAME);
  // An empty name is always refused; a name missing from the list only with CF_FORCEFONTEXIST.
  if (name.empty() || ((cf->Flags & CF_FORCEFONTEXIST) &&
                       SendDlgItemMessageA(h, ID_NAMEN, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(name.c_str())) < 0)) {
    MessageBoxA(h, "Es gibt keine Schriftart mit diesem Namen.\nW\xE4hlen Sie eine Schriftart aus der Liste.",
                "Schriftart", MB_OK | MB_ICONWARNING);
    return;
  }
  int p = punkte(h);
  // A size that is switched off is not checked, and below it is not written back either.
  if (!(cf->Flags & CF_NOSIZESEL) && (p < 1 || p > 999)) {
    MessageBoxA(h, "Der Schriftgrad muss eine Zahl zwischen 1 und 999 sein.", "Schriftart", MB_OK | MB_ICONWARNING);
    return;
  }
  if (LOGFONTA* lf = cf->lpLogFont) {
    // The whole field is zeroed and at most its size less one is copied, so a long name is cut but
    // still ends in a zero.
    std::memset(lf->lfFaceName, 0, sizeof lf->lfFaceName);
    std::memcpy(lf->lfFaceName, name.data(), std::min<size_t>(name.size(), sizeof lf->lfFaceName - 1));
    if (!(cf->Flags & CF_NOSIZESEL)) lf->lfHeight = -MulDiv(p, 96, 72);
    if (!(cf->Flags & CF_NOSTYLESEL)) {
      lf->lfWeight = (stil(h) & 2) ? FW_BOLD : FW_NORMAL;
      lf->lfItalic = (stil(h) & 1) ? 1 : 0;
    }
  }
  // iPointSize counts tenths of a point: 12 points are stored as 120.
  if (!(cf->Flags & CF_NOSIZESEL)) cf->iPointSize = p * 10;
  // The caller's style buffer must hold LF_FACESIZE bytes.
  if ((cf->Flags & CF_USESTYLE) && cf->lpszStyle && !(cf->Flags & CF_NOSTYLESEL))
    std::snprintf(cf->lpszStyle, LF_FACESIZE, "%s", kStile[stil(h)]);
  EndDialog(h, 1);
}

INT_PTR font_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_INITDIALOG) {
    auto* d = reinterpret_cast<FontDlg*>(lp);
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(d));
    CHOOSEFONTA* cf = d->cf;
    for (const FaceName& f : font_face_names())
      SendDlgItemMessageA(h, ID_NAMEN, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.name.c_str()));
    for (const char* s : kStile) SendDlgItemMessageA(h, ID_STIL, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    for (int g : kGroessen) {
      std::string t = std::to_string(g);
      SendDlgItemMessageA(h, ID_GROESSEN, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    }
    std::string name = "Arial";
    // Starting values if the caller gives none: "Standard" at 10 points.
    int s = 0, p = 10;
    if ((cf->Flags & CF_INITTOLOGFONTSTRUCT) && cf->lpLogFont) {
      const LOGFONTA* lf = cf->lpLogFont;
      name.assign(lf->lfFaceName, strnlen(lf->lfFaceName, sizeof lf->lfFaceName));
      // Weights from FW_BOLD upwards count as bold, lighter ones as normal.
      s = (lf->lfWeight >= FW_BOLD ? 2 : 0) | (lf->lfItalic ? 1 : 0);
      // The reverse of the conversion in ok(): -16 gives 12, and -13 gives 9.75, rounded to 10. A
      // height of zero keeps the default.
      if (lf->lfHeight) p = MulDiv(std::abs(static_cast<int>(lf->lfHeight)), 72, 96);
    }
    // A known style name overrides the style taken from the LOGFONTA; an unknown one changes
    // nothing.
    if ((cf->Flags & CF_USESTYLE) && cf->lpszStyle)
      for (int i = 0; i < 4; ++i)
        if (strcasecmp(cf->lpszStyle, kStile[i]) == 0) s = i;
    SetDlgItemTextA(h, ID_NAME, name.c_str());
    liste_folgen(h, ID_NAMEN, name);
    SendDlgItemMessageA(h, ID_STIL, LB_SETCURSEL, static_cast<WPARAM>(s), 0);
    SetDlgItemTextA(h, ID_GROESSE, std::to_string(p).c_str());
    liste_folgen(h, ID_GROESSEN, std::to_string(p));
    if (cf->Flags & CF_NOSTYLESEL) EnableWindow(GetDlgItem(h, ID_STIL), FALSE);
    if (cf->Flags & CF_NOSIZESEL) {
      EnableWindow(GetDlgItem(h, ID_GROESSE), FALSE);
      EnableWindow(GetDlgItem(h, ID_GROESSEN), FALSE);
    }
    // Needs name, style and size in their controls, as it reads all three from there.
    muster_zeigen(h, d);
    SetFocus(GetDlgItem(h, ID_NAME));
    SendDlgItemMessageA(h, ID_NAME, EM_SETSEL, 0, -1);
    if ((cf->Flags & CF_ENABLEHOOK) && cf->lpfnHook) cf->lpfnHook(h, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(cf));
    return FALSE;
  }
  FontDlg* d = data_of(h);
  if (!d) return FALSE;
  if (m == WM_COMMAND) {
    const int id = LOWORD(wp), code = HIWORD(wp);
    char buf[128] = {};
    switch (id) {
      case IDOK: ok(h, d); return TRUE;
      case IDCANCEL: EndDialog(h, 0); return TRUE;
      case ID_NAMEN:
      case ID_GROESSEN:
        // A click copies the entry into the edit box above its list; a double click also accepts
        // the dialog as OK does.
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
          LRESULT i = SendDlgItemMessageA(h, id, LB_GETCURSEL, 0, 0);
          if (i >= 0) {
            SendDlgItemMessageA(h, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            SetDlgItemTextA(h, id == ID_NAMEN ? ID_NAME : ID_GROESSE, buf);
          }
          muster_zeigen(h, d);
          if (code == LBN_DBLCLK) ok(h, d);
        }
        return TRUE;
      case ID_STIL:
        if (code == LBN_SELCHANGE) muster_zeigen(h, d);
        if (code == LBN_DBLCLK) ok(h, d);
        return TRUE;
      case ID_NAME:
      case ID_GROESSE:
        if (code == EN_CHANGE) {
          // Typing works the other way round: the list follows the text.
          liste_folgen(h, id == ID_NAME ? ID_NAMEN : ID_GROESSEN, text_of(h, id));
          muster_zeigen(h, d);
        }
        return TRUE;
    }
  }
  // The control gives up the font before it is deleted. There is no return here, so the hook still
  // gets WM_DESTROY.
  if (m == WM_DESTROY && d->muster) {
    SendDlgItemMessageA(h, ID_MUSTER, WM_SETFONT, 0, FALSE);
    DeleteObject(d->muster);
    d->muster = nullptr;
  }
  if (m != WM_INITDIALOG && (d->cf->Flags & CF_ENABLEHOOK) && d->cf->lpfnHook)
    return static_cast<INT_PTR>(d->cf->lpfnHook(h, m, wp, lp));
  return FALSE;
}

}  // namespace

}  // namespace dialogs

using namespace dialogs;

BOOL ChooseFontA(CHOOSEFONTA* cf) {
  // Unlike the file dialog, this one accepts no structure shorter than the full size.
  if (!cf || cf->lStructSize < sizeof(CHOOSEFONTA)) {
    set_error(CDERR_STRUCTSIZE);
    return FALSE;
  }
  FontDlg d{cf};
  DialogTemplate t;
  t.title = "Schriftart";
  t.cx = 240;
  t.cy = 150;
  t.items = {
      {"Static", "Schrift&art:", -1, SS_LEFT, 7, 7, 98, 8},
      {"Edit", "", ID_NAME, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 17, 98, 12},
      {"ListBox", "", ID_NAMEN, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER, 7, 30, 98, 70},
      {"Static", "Schrift&schnitt:", -1, SS_LEFT, 112, 7, 70, 8},
      {"ListBox", "", ID_STIL, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 112, 17, 70, 83},
      {"Static", "&Grad:", -1, SS_LEFT, 189, 7, 44, 8},
      {"Edit", "", ID_GROESSE, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 189, 17, 44, 12},
      {"ListBox", "", ID_GROESSEN, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER, 189, 30, 44, 70},
      {"Button", "Beispiel", -1, BS_GROUPBOX, 7, 104, 175, 40},
      {"Static", "AaBbYyZz", ID_MUSTER, SS_CENTER | SS_NOPREFIX, 14, 115, 161, 24},
      {"Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 189, 104, 44, 14},
      {"Button", "Abbrechen", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 189, 122, 44, 14},
  };
  // Clears an error left by an earlier dialog, so a cancelled one ends with zero.
  set_error(0);
  HWND dlg = make_dialog(&t, cf->hwndOwner, font_proc, reinterpret_cast<LPARAM>(&d));
  if (!dlg) {
    set_error(CDERR_DIALOGFAILURE);
    return FALSE;
  }
  // Only ok() ends the dialog with 1; cancelling gives 0 and so FALSE.
  return run_modal(dlg, cf->hwndOwner) == 1 ? TRUE : FALSE;
}

}  // namespace win
