/*
** Choosing a colour ("Farbe"): 48 basic colours and the caller's 16 custom
** colours as fields to click, and - opened fully, or after "Farben
** definieren >>" - the colour's red, green and blue to type (0..255), a
** field that shows it, and "Farben hinzufügen", which puts it into the
** selected custom field.
**
** The colour fields are a control of this layer ("ZolmFarbfelder"): a grid
** of colours; a click selects a field and tells the parent (WM_COMMAND with
** code 1, 2 for a double click); the arrow keys move the selection.
*/
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialogs/dialogs_internal.h"

namespace win {
namespace dialogs {

namespace {

enum : int {
  ID_GRUND = 720, ID_EIGENE = 721, ID_DEFINIEREN = 719, ID_FARBE = 709, ID_ROT = 706, ID_GRUEN = 707,
  ID_BLAU = 708, ID_HINZU = 712, ID_ROT_T = 726, ID_GRUEN_T = 727, ID_BLAU_T = 728,
};

// The order is the order on screen: eight to a row, filled from left to right, so index 40 is the
// first field of the last row. A colour's place here is also the index used as the selection.
const COLORREF kGrund[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255), RGB(255, 128, 192), RGB(255, 128, 255),
    RGB(255, 0, 0), RGB(255, 255, 0), RGB(128, 255, 0), RGB(0, 255, 64),
    RGB(0, 255, 255), RGB(0, 128, 192), RGB(128, 128, 192), RGB(255, 0, 255),
    RGB(128, 64, 64), RGB(255, 128, 64), RGB(0, 255, 0), RGB(0, 128, 128),
    RGB(0, 64, 128), RGB(128, 128, 255), RGB(128, 0, 64), RGB(255, 0, 128),
    RGB(128, 0, 0), RGB(255, 128, 0), RGB(0, 128, 0), RGB(0, 128, 64),
    RGB(0, 0, 255), RGB(0, 0, 160), RGB(128, 0, 128), RGB(128, 0, 255),
    RGB(64, 0, 0), RGB(128, 64, 0), RGB(0, 64, 0), RGB(0, 64, 64),
    RGB(0, 0, 128), RGB(0, 0, 64), RGB(64, 0, 64), RGB(64, 0, 128),
    RGB(0, 0, 0), RGB(128, 128, 0), RGB(128, 128, 64), RGB(128, 128, 128),
    RGB(64, 128, 128), RGB(192, 192, 192), RGB(64, 0, 64), RGB(255, 255, 255),
};

/* ---------------------------------------------------------------- the colour fields */

struct Felder {
  std::vector<COLORREF> farben;
  int spalten = 8;
  // -1 means that no field is selected. Otherwise it is an index into farben, which waehlen checks
  // before storing it.
  int gewaehlt = -1;
};

// Null until felder_setzen has run for the window, so the paint, mouse and key code tests for it.
Felder* felder_of(HWND h) { return reinterpret_cast<Felder*>(GetWindowLongPtrA(h, GWLP_USERDATA)); }

// The number of rows is rounded up: 48 colours in 8 columns give (48 + 7) / 8 = 6 rows, 16 give 2.
// The minimum of 1 keeps the division valid for an empty grid. Each field is drawn 2 pixels inside
// its cell, and that margin is where the selection frame goes.
RECT feld_rechteck(HWND h, const Felder& f, int i) {
  RECT c;
  GetClientRect(h, &c);
  int zeilen = std::max<int>(1, (static_cast<int>(f.farben.size()) + f.spalten - 1) / f.spalten);
  int w = c.right / f.spalten, hh = c.bottom / zeilen;
  int x = (i % f.spalten) * w, y = (i / f.spalten) * hh;
  return RECT{x + 2, y + 2, x + w - 2, y + hh - 2};
}

// An index outside the grid changes nothing and tells nobody. The selection is stored before the
// message is sent, because the parent reads gewaehlt while it handles the WM_COMMAND.
void waehlen(HWND h, Felder* f, int i, WORD code) {
  if (i < 0 || i >= static_cast<int>(f->farben.size())) return;
  f->gewaehlt = i;
  InvalidateRect(h, nullptr, FALSE);
  SendMessageA(GetParent(h), WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID(h)), code),
               reinterpret_cast<LPARAM>(h));
}

LRESULT felder_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  Felder* f = felder_of(h);
  switch (m) {
    case WM_NCDESTROY:
      // The window owns its Felder, and this releases the last one set. Earlier ones were released
      // by felder_setzen.
      delete f;
      return 0;
    // Without this the dialog manager would take the arrow keys to move between controls, and
    // WM_KEYDOWN below would not see them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT c;
      GetClientRect(h, &c);
      FillRect(dc, &c, GetSysColorBrush(COLOR_BTNFACE));
      for (int i = 0; f && i < static_cast<int>(f->farben.size()); ++i) {
        RECT r = feld_rechteck(h, *f, i);
        RECT e = r;
        // BF_ADJUST shrinks e to the inside of the sunken edge, so the colour filled in next does
        // not cover the edge.
        DrawEdge(dc, &e, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        HBRUSH b = CreateSolidBrush(f->farben[static_cast<size_t>(i)]);
        FillRect(dc, &e, b);
        DeleteObject(b);
        if (i == f->gewaehlt) {
          // Back out to the full cell: the black frame lies in the margin that feld_rechteck left
          // free, and the focus rectangle one pixel inside it.
          RECT s{r.left - 2, r.top - 2, r.right + 2, r.bottom + 2};
          FrameRect(dc, &s, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
          if (GetFocus() == h) {
            InflateRect(&s, -1, -1);
            DrawFocusRect(dc, &s);
          }
        }
      }
      EndPaint(h, &ps);
      return 0;
    }
    case WM_SETFOCUS:
    // The focus rectangle is drawn only while the control has the focus, so both changes need a
    // repaint.
    case WM_KILLFOCUS: InvalidateRect(h, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(h);
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      for (int i = 0; f && i < static_cast<int>(f->farben.size()); ++i) {
        RECT r = feld_rechteck(h, *f, i);
        // Grown to the whole cell, so a click in the gap between two colours still hits a field.
        InflateRect(&r, 2, 2);
        if (PtInRect(&r, p)) waehlen(h, f, i, m == WM_LBUTTONDBLCLK ? 2 : 1);
      }
      return 0;
    }
    case WM_KEYDOWN: {
      if (!f) return 0;
      // With nothing selected the keys start from field 0. Adding n before taking the remainder
      // keeps the index from going negative: Up from field 3 of 48 in 8 columns gives (3 + 48 - 8)
      // % 48 = 43, the same column in the last row.
      int i = std::max(0, f->gewaehlt), n = static_cast<int>(f->farben.size());
      if (wp == VK_LEFT) i = (i + n - 1) % n;
      else if (wp == VK_RIGHT) i = (i + 1) % n;
      else if (wp == VK_UP) i = (i + n - f->spalten) % n;
      else if (wp == VK_DOWN) i = (i + f->spalten) % n;
      else return 0;
      waehlen(h, f, i, 1);
      return 0;
    }
  }
  return DefWindowProcA(h, m, wp, lp);
}

void register_felder() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSA wc{};
  // Windows of a class without CS_DBLCLKS get no WM_LBUTTONDBLCLK, and code 2 would never be sent.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = felder_proc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "ZolmFarbfelder";
  RegisterClassA(&wc);
}

// Replaces the grid's colours with a copy of the n given. The new Felder starts without a
// selection, so a caller that wants one must set gewaehlt afterwards.
void felder_setzen(HWND h, const COLORREF* farben, int n, int spalten) {
  auto* f = new Felder;
  f->farben.assign(farben, farben + n);
  f->spalten = spalten;
  delete felder_of(h);
  SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(f));
  InvalidateRect(h, nullptr, FALSE);
}

/* ---------------------------------------------------------------- the dialog */

struct ColorDlg {
  CHOOSECOLORA* cc;
  // A working copy of the custom colours. Additions go here and reach the caller's array only on
  // OK, so Abbrechen drops them.
  COLORREF eigene[16];
  COLORREF farbe = 0;  /* the colour shown; the caller's structure changes only on OK */
  bool voll = false;
  bool setzt = false;  /* the edits are being filled: their changes are not the user's */
};

ColorDlg* data_of(HWND h) { return reinterpret_cast<ColorDlg*>(GetWindowLongPtrA(h, GWLP_USERDATA)); }

// The controls of the right-hand part, hidden at first and shown together by oeffnen.
const int kVoll[] = {ID_FARBE, ID_ROT, ID_GRUEN, ID_BLAU, ID_HINZU, ID_ROT_T, ID_GRUEN_T, ID_BLAU_T};

// Shows the right-hand part and widens the window. It is not undone while the dialog lives, hence
// the disabled button.
void oeffnen(HWND h, ColorDlg* d) {
  d->voll = true;
  for (int id : kVoll) ShowWindow(GetDlgItem(h, id), SW_SHOW);
  EnableWindow(GetDlgItem(h, ID_DEFINIEREN), FALSE);
  // The client size in dialog units, twice the template's width at the same height. It is turned
  // into pixels and then enlarged by the frame, because SetWindowPos takes the outer size.
  RECT r{0, 0, 300, 196};
  MapDialogRect(h, &r);
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(h, GWL_EXSTYLE)));
  SetWindowPos(h, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Reads the three edits as a colour. An empty or unreadable edit counts as 0 and larger numbers
// are cut, so 300 gives 255.
COLORREF aus_feldern(HWND h) {
  auto teil = [&](int id) {
    BOOL ok = FALSE;
    int v = static_cast<int>(GetDlgItemInt(h, id, &ok, TRUE));
    return std::clamp(ok ? v : 0, 0, 255);
  };
  return RGB(teil(ID_ROT), teil(ID_GRUEN), teil(ID_BLAU));
}

void zeigen(HWND h, ColorDlg* d, COLORREF c) {
  // Each SetDlgItemInt makes its edit report EN_CHANGE while the others may still hold old values.
  // The flag keeps the handler from showing such a mixture.
  d->setzt = true;
  SetDlgItemInt(h, ID_ROT, GetRValue(c), FALSE);
  SetDlgItemInt(h, ID_GRUEN, GetGValue(c), FALSE);
  SetDlgItemInt(h, ID_BLAU, GetBValue(c), FALSE);
  d->setzt = false;
  felder_setzen(GetDlgItem(h, ID_FARBE), &c, 1, 1);
  d->farbe = c;
}

INT_PTR color_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_INITDIALOG) {
    auto* d = reinterpret_cast<ColorDlg*>(lp);
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(d));
    felder_setzen(GetDlgItem(h, ID_GRUND), kGrund, 48, 8);
    felder_setzen(GetDlgItem(h, ID_EIGENE), d->eigene, 16, 8);
    COLORREF c = (d->cc->Flags & CC_RGBINIT) ? d->cc->rgbResult : RGB(0, 0, 0);
    zeigen(h, d, c);
    // The search runs to the end, so the last match wins: RGB(64, 0, 64) stands at 38 and 46, and
    // 46 is selected. A colour not in the table leaves the grid without a selection.
    for (int i = 0; i < 48; ++i)
      if (kGrund[i] == c) felder_of(GetDlgItem(h, ID_GRUND))->gewaehlt = i;
    for (int id : kVoll) ShowWindow(GetDlgItem(h, id), SW_HIDE);
    if ((d->cc->Flags & CC_FULLOPEN) && !(d->cc->Flags & CC_PREVENTFULLOPEN)) oeffnen(h, d);
    if (d->cc->Flags & CC_PREVENTFULLOPEN) EnableWindow(GetDlgItem(h, ID_DEFINIEREN), FALSE);
    // Set directly and not through waehlen, which would send WM_COMMAND and replace the proposed
    // colour with the first custom one.
    felder_of(GetDlgItem(h, ID_EIGENE))->gewaehlt = 0;
    // Called last, so the hook finds the controls filled and the window in its final form.
    if ((d->cc->Flags & CC_ENABLEHOOK) && d->cc->lpfnHook) d->cc->lpfnHook(h, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(d->cc));
    return TRUE;
  }
  ColorDlg* d = data_of(h);
  // Messages that arrive before WM_INITDIALOG has stored the pointer end here.
  if (!d) return FALSE;
  if (m == WM_COMMAND) {
    const int id = LOWORD(wp), code = HIWORD(wp);
    switch (id) {
      case IDOK:
        d->cc->rgbResult = d->voll ? aus_feldern(h) : d->farbe;
        if (d->cc->lpCustColors) std::memcpy(d->cc->lpCustColors, d->eigene, sizeof d->eigene);
        EndDialog(h, 1);
        return TRUE;
      case IDCANCEL: EndDialog(h, 0); return TRUE;
      case ID_DEFINIEREN: oeffnen(h, d); return TRUE;
      case ID_GRUND:
      case ID_EIGENE: {
        Felder* f = felder_of(GetDlgItem(h, id));
        // The colour is taken over before the double click is treated as OK, because IDOK returns
        // what the edits or farbe hold.
        if (f && f->gewaehlt >= 0) zeigen(h, d, f->farben[static_cast<size_t>(f->gewaehlt)]);
        if (code == 2) SendMessageA(h, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      case ID_ROT:
      case ID_GRUEN:
      case ID_BLAU:
        if (code == EN_CHANGE && !d->setzt) {
          COLORREF c = aus_feldern(h);
          // The sample field is updated without zeigen, which would write the numbers back into
          // the edit the user is typing in.
          felder_setzen(GetDlgItem(h, ID_FARBE), &c, 1, 1);
          d->farbe = c;
        }
        return TRUE;
      case ID_HINZU: {
        Felder* f = felder_of(GetDlgItem(h, ID_EIGENE));
        int i = f && f->gewaehlt >= 0 ? f->gewaehlt : 0;
        d->eigene[i] = aus_feldern(h);
        felder_setzen(GetDlgItem(h, ID_EIGENE), d->eigene, 16, 8);
        // The selection moves on so that the next addition fills the next field; after field 15 it
        // returns to 0. It has to follow felder_setzen, which clears it.
        felder_of(GetDlgItem(h, ID_EIGENE))->gewaehlt = (i + 1) % 16;
        return TRUE;
      }
    }
  }
  // The hook sees only what the switch above did not answer; the commands handled there have
  // already returned.
  if (m != WM_INITDIALOG && (d->cc->Flags & CC_ENABLEHOOK) && d->cc->lpfnHook)
    return static_cast<INT_PTR>(d->cc->lpfnHook(h, m, wp, lp));
  return FALSE;
}

}  // namespace

}  // namespace dialogs

using namespace dialogs;

BOOL ChooseColorA(CHOOSECOLORA* cc) {
  if (!cc || cc->lStructSize < sizeof(CHOOSECOLORA)) {
    set_error(CDERR_STRUCTSIZE);
    return FALSE;
  }
  // The template below names this class, so it must exist before make_dialog creates the controls.
  register_felder();
  // The dialog keeps only a pointer to d, which stays valid because run_modal returns after the
  // dialog has ended.
  ColorDlg d{cc, {}};
  // Without an array from the caller the custom fields start out white.
  for (int i = 0; i < 16; ++i) d.eigene[i] = cc->lpCustColors ? cc->lpCustColors[i] : RGB(255, 255, 255);
  DialogTemplate t;
  t.title = "Farbe";
  t.cx = 150;
  t.cy = 196;
  // The controls from x = 155 on lie beyond the initial width of 150 and come into view when
  // oeffnen widens the window.
  t.items = {
      {"Static", "&Grundfarben:", -1, SS_LEFT, 7, 5, 136, 8},
      {"ZolmFarbfelder", "", ID_GRUND, WS_TABSTOP | WS_GROUP, 7, 15, 136, 90},
      {"Static", "&Benutzerdefinierte Farben:", -1, SS_LEFT, 7, 110, 136, 8},
      {"ZolmFarbfelder", "", ID_EIGENE, WS_TABSTOP | WS_GROUP, 7, 120, 136, 30},
      {"Button", "&Farben definieren >>", ID_DEFINIEREN, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 7, 156, 136, 14},
      {"Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 7, 176, 44, 14},
      {"Button", "Abbrechen", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 55, 176, 44, 14},
      {"ZolmFarbfelder", "", ID_FARBE, 0, 155, 15, 60, 40},
      {"Static", "&Rot:", ID_ROT_T, SS_RIGHT, 220, 17, 28, 8},
      {"Edit", "", ID_ROT, ES_NUMBER | WS_BORDER | WS_TABSTOP | WS_GROUP, 252, 15, 36, 12},
      {"Static", "Gr\xFC&n:", ID_GRUEN_T, SS_RIGHT, 220, 33, 28, 8},
      {"Edit", "", ID_GRUEN, ES_NUMBER | WS_BORDER | WS_TABSTOP, 252, 31, 36, 12},
      {"Static", "B&lau:", ID_BLAU_T, SS_RIGHT, 220, 49, 28, 8},
      {"Edit", "", ID_BLAU, ES_NUMBER | WS_BORDER | WS_TABSTOP, 252, 47, 36, 12},
      {"Button", "Farben &hinzuf\xFCgen", ID_HINZU, BS_PUSHBUTTON | WS_TABSTOP, 155, 66, 133, 14},
  };
  // Cleared before the dialog runs, so that after a cancel CommDlgExtendedError answers 0 and not
  // an older error.
  set_error(0);
  HWND dlg = make_dialog(&t, cc->hwndOwner, color_proc, reinterpret_cast<LPARAM>(&d));
  if (!dlg) {
    set_error(CDERR_DIALOGFAILURE);
    return FALSE;
  }
  // Compared with 1 because run_modal also returns -1, when the dialog went away without
  // EndDialog, and that must not count as OK.
  return run_modal(dlg, cc->hwndOwner) == 1 ? TRUE : FALSE;
}

}  // namespace win
