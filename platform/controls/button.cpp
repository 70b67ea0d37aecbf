/*
** The button control: push buttons (the default button with its black
** frame), check boxes (two and three states), radio buttons, group boxes
** and owner-drawn buttons.
**
** A button is pressed by the left mouse button (it follows the pointer
** while the button is held: pushed inside, released outside) or by the
** space bar, and is clicked when it is released while pushed: an automatic
** check box toggles (a three-state one steps through its three states), an
** automatic radio button checks itself and clears the other automatic
** radio buttons of its group, and BN_CLICKED goes to the parent. State
** changes are drawn at once; an owner-drawn button draws through its
** parent's WM_DRAWITEM with the action that changed (ODA_SELECT for the
** pushed state, ODA_FOCUS for the focus, ODA_DRAWENTIRE for a full paint).
*/
#include <algorithm>
#include <strings.h>

#include "platform/controls/controls_internal.h"

namespace win {
namespace controls {

namespace {

constexpr int kCheckSize = 13; /* the box of check boxes and radio buttons */
constexpr int kTextGap = 4;    /* between the box and the caption */

// State kept for one button window. tracking and space are the two ways a press can be held, and
// pushed is the look they share. Handlers that change the focus or release the capture fetch the
// record again afterwards, because the messages sent by those calls can run code that destroys the
// window.
struct Button {
  int check = BST_UNCHECKED;
  bool pushed = false;
  bool focus = false;
  bool tracking = false; /* the mouse button went down on it */
  bool space = false;    /* the space bar is held */
  // Set by BM_SETIMAGE and not deleted here; the handle stays the caller's, who gets the old one
  // back when a new one is set.
  void* image = nullptr; /* HICON or HBITMAP */
  WPARAM image_kind = IMAGE_BITMAP;
};

DWORD type_of(HWND h) { return style_of(h) & BS_TYPEMASK; }

bool is_check(DWORD t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool is_radio(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }
bool is_push(DWORD t) { return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_USERBUTTON || t == BS_PUSHBOX; }

/* DrawText alignment of the caption from the BS_ alignment bits. */
UINT caption_format(DWORD style, bool push) {
  // DT_VCENTER works only together with DT_SINGLELINE, so a multi-line caption is placed by
  // place_caption instead.
  UINT f = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
  // BS_CENTER is BS_LEFT and BS_RIGHT together, so the two bits are compared as one value rather
  // than tested singly. With neither bit set, a push button centres its caption and the other
  // kinds start it at the left.
  DWORD h = style & BS_CENTER;
  if (h == BS_CENTER || (h == 0 && push)) f |= DT_CENTER;
  else if (h == BS_RIGHT) f |= DT_RIGHT;
  return f;
}

/* The caption's rectangle in r by the vertical alignment bits; a
** multi-line caption is measured first. */
RECT place_caption(HDC dc, const std::string& text, RECT r, DWORD style, UINT format) {
  if (!(style & BS_MULTILINE)) {
    if ((style & BS_VCENTER) == BS_TOP) format = (format & ~DT_VCENTER) | DT_TOP;
    else if ((style & BS_VCENTER) == BS_BOTTOM) format = (format & ~DT_VCENTER) | DT_BOTTOM;
    return r;
  }
  RECT calc = r;
  // DT_CALCRECT draws nothing; it only changes calc to the size the wrapped text needs.
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &calc, format | DT_CALCRECT);
  int h = calc.bottom - calc.top;
  DWORD v = style & BS_VCENTER;
  // Neither bit and both bits mean centred. A caption 26 high in a rectangle from 0 to 40 starts
  // at 7 when centred and at 14 at the bottom.
  int top = v == BS_TOP ? r.top : v == BS_BOTTOM ? r.bottom - h : r.top + (r.bottom - r.top - h) / 2;
  return RECT{r.left, top, r.right, top + h};
}

// Draws the image unscaled in the middle of r, one pixel down and right when pushed. The caller
// has checked that b.image is not null.
void draw_image(HDC dc, const Button& b, const RECT& r, bool pushed) {
  int off = pushed ? 1 : 0;
  if (b.image_kind == IMAGE_ICON) {
    SIZE sz{32, 32};
    GetIconSize(static_cast<HICON>(b.image), &sz);
    DrawIconEx(dc, r.left + (r.right - r.left - sz.cx) / 2 + off, r.top + (r.bottom - r.top - sz.cy) / 2 + off,
               static_cast<HICON>(b.image), sz.cx, sz.cy, 0, nullptr, DI_NORMAL);
    return;
  }
  BITMAP bm{};
  // A handle that is not a valid GDI object gives 0 here, and nothing is drawn.
  if (!GetObjectA(static_cast<HGDIOBJ>(b.image), sizeof bm, &bm)) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, static_cast<HGDIOBJ>(b.image));
  BitBlt(dc, r.left + (r.right - r.left - bm.bmWidth) / 2 + off, r.top + (r.bottom - r.top - bm.bmHeight) / 2 + off,
         bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
  // The bitmap has to leave the memory DC before the DC is deleted; a bitmap can be selected into
  // only one DC at a time.
  SelectObject(mem, old);
  DeleteDC(mem);
}

// pushed is a parameter of its own because it can differ from b.pushed: a push-like check box or
// radio button also looks pressed while it is checked.
void paint_push(HWND h, HDC dc, const Button& b, bool pushed) {
  RECT r = client_rect(h);
  DWORD style = style_of(h);
  HBRUSH br = control_colors(h, dc, WM_CTLCOLORBTN);
  FillRect(dc, &r, br);
  bool def = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  RECT face = r;
  if (def || pushed) {
    FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&face, -1, -1);
  }
  if (pushed) {
    FrameRect(dc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
    InflateRect(&face, -1, -1);
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
  } else {
    DrawEdge(dc, &face, EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE | BF_ADJUST);
  }
  // Measured from the client area and not from face, so the contents stay put when the black frame
  // comes or goes. A 75 by 23 button gives 4..71 by 4..19. Only the text or image moves by a pixel
  // when pushed; the focus frame does not.
  RECT inner = r;
  InflateRect(&inner, -4, -4);
  RECT text = inner;
  if (pushed) OffsetRect(&text, 1, 1);
  // An image set without BS_ICON or BS_BITMAP in the style is not shown; the caption is drawn
  // instead.
  if (b.image && (style & (BS_ICON | BS_BITMAP))) {
    draw_image(dc, b, inner, pushed);
  } else {
    std::string caption = window_text(h);
    UINT f = caption_format(style, true);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    draw_caption(dc, caption, place_caption(dc, caption, text, style, f), f, enabled(h));
  }
  if (b.focus) DrawFocusRect(dc, &inner);
}

void paint_check(HWND h, HDC dc, const Button& b) {
  RECT r = client_rect(h);
  DWORD style = style_of(h), t = style & BS_TYPEMASK;
  HBRUSH br = control_colors(h, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &r, br);
  const FontInfo& fi = font_info(dc);
  bool left_text = style & BS_LEFTTEXT;
  // The box is centred by default: in a window 21 high it starts at 4. With BS_TOP or BS_BOTTOM it
  // is lined up with the first or last text line instead, and the max keeps it inside the window
  // when the font is lower than the box.
  int top = r.top + (r.bottom - r.top - kCheckSize) / 2;
  if ((style & BS_VCENTER) == BS_TOP) top = r.top + std::max(0, (fi.height - kCheckSize) / 2);
  else if ((style & BS_VCENTER) == BS_BOTTOM) top = r.bottom - kCheckSize - std::max(0, (fi.height - kCheckSize) / 2);
  RECT box = left_text ? RECT{r.right - kCheckSize, top, r.right, top + kCheckSize}
                       : RECT{r.left, top, r.left + kCheckSize, top + kCheckSize};
  UINT state = is_radio(t) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
  if (b.check == BST_CHECKED) state |= DFCS_CHECKED;
  // The third state is drawn as a greyed check mark, which takes both flags.
  if (b.check == BST_INDETERMINATE) state |= DFCS_CHECKED | DFCS_INACTIVE;
  if (b.pushed) state |= DFCS_PUSHED;
  if (!enabled(h)) state |= DFCS_INACTIVE;
  DrawFrameControl(dc, &box, DFC_BUTTON, state);
  std::string caption = window_text(h);
  RECT text = left_text ? RECT{r.left, r.top, box.left - kTextGap, r.bottom}
                        : RECT{box.right + kTextGap, r.top, r.right, r.bottom};
  UINT f = caption_format(style, false);
  text = place_caption(dc, caption, text, style, f);
  draw_caption(dc, caption, text, f, enabled(h));
  if (b.focus && !caption.empty()) {
    RECT calc = text;
    // Only the size of calc is used. The position is worked out again below from the alignment
    // bits, so that the frame fits the text and not the whole caption area: text 60 wide centred
    // in 17..117 starts at 37.
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &calc, (f & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
    int hgt = calc.bottom - calc.top, wid = calc.right - calc.left;
    int x = (f & DT_CENTER) ? text.left + (text.right - text.left - wid) / 2 : (f & DT_RIGHT) ? text.right - wid : text.left;
    int y = (f & DT_VCENTER) ? text.top + (text.bottom - text.top - hgt) / 2 : text.top;
    RECT fr{x - 1, y, x + wid + 1, y + hgt};
    // The frame is a pixel wider than the text on both sides and could otherwise leave the client
    // area.
    IntersectRect(&fr, &fr, &r);
    DrawFocusRect(dc, &fr);
  }
}

void paint_group(HWND h, HDC dc) {
  RECT r = client_rect(h);
  HBRUSH br = control_colors(h, dc, WM_CTLCOLORSTATIC);
  const FontInfo& fi = font_info(dc);
  std::string caption = window_text(h);
  // The top edge runs through the middle of the caption line: with a font 16 high it lies at 8.
  // The inside of the frame is not filled here.
  RECT frame{r.left, r.top + fi.height / 2, r.right, r.bottom};
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (caption.empty()) return;
  RECT calc{0, 0, 10000, 100};
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &calc, DT_SINGLELINE | DT_CALCRECT);
  RECT text{r.left + 9, r.top, std::min<LONG>(r.left + 9 + calc.right, r.right - 2), r.top + fi.height};
  RECT back{text.left - 2, text.top, std::min<LONG>(text.right + 2, r.right), text.bottom};
  // Wipes out the piece of the edge behind the caption, so it has to come after DrawEdge and
  // before the text.
  FillRect(dc, &back, br);
  draw_caption(dc, caption, text, DT_SINGLELINE | DT_LEFT | DT_TOP, enabled(h));
}

void paint_owner(HWND h, HDC dc, const Button& b, UINT action) {
  HWND parent = GetParent(h);
  RECT r = client_rect(h);
  // Called for its effect on the DC before the parent draws; the returned brush is not used.
  control_colors(h, dc, WM_CTLCOLORBTN);
  DRAWITEMSTRUCT d{};
  d.CtlType = ODT_BUTTON;
  d.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
  d.itemAction = action;
  d.itemState = (b.pushed ? UINT{ODS_SELECTED} : 0u) | (b.focus ? UINT{ODS_FOCUS} : 0u) | (enabled(h) ? 0u : UINT{ODS_DISABLED});
  d.hwndItem = h;
  d.hDC = dc;
  d.rcItem = r;
  // d lives on the stack, which is enough because SendMessage returns only after the parent has
  // handled it. The parent must not keep the pointer.
  if (parent) SendMessageA(parent, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

// Picks the drawing routine by type. Owner-drawn buttons and group boxes are tested first, so
// BS_PUSHLIKE has no effect on them. action matters only to owner-drawn buttons; the others are
// painted in full each time.
void paint(HWND h, HDC dc, UINT action) {
  Button* b = record_of<Button>(h);
  if (!b) return;
  DWORD t = type_of(h);
  if (t == BS_OWNERDRAW) paint_owner(h, dc, *b, action);
  else if (t == BS_GROUPBOX) paint_group(h, dc);
  else if (is_push(t) || (style_of(h) & BS_PUSHLIKE)) paint_push(h, dc, *b, b->pushed || (!is_push(t) && b->check));
  else paint_check(h, dc, *b);
}

void redraw(HWND h, UINT action) {
  draw_now(h, [&](HDC dc) { paint(h, dc, action); });
}

void set_pushed(HWND h, Button* b, bool pushed) {
  // Without this test each mouse move during a press would redraw and send the parent another
  // ODA_SELECT.
  if (b->pushed == pushed) return;
  b->pushed = pushed;
  redraw(h, ODA_SELECT);
}

// Brings the value into the range of the button's type before storing it. On a two-state box both
// 2 and 5 become BST_CHECKED; on a three-state one 2 stays BST_INDETERMINATE. Other types ignore
// the call.
void set_check(HWND h, Button* b, int check) {
  DWORD t = type_of(h);
  if (!is_check(t) && !is_radio(t)) return;
  if (check == BST_INDETERMINATE && t != BS_3STATE && t != BS_AUTO3STATE) check = BST_CHECKED;
  if (check != BST_INDETERMINATE) check = check ? BST_CHECKED : BST_UNCHECKED;
  /* A checked radio button is where Tab enters its group. */
  if (is_radio(t)) {
    DWORD s = style_of(h);
    SetWindowLongPtrA(h, GWL_STYLE, check ? (s | WS_TABSTOP) : (s & ~WS_TABSTOP));
  }
  // Comes after the tab stop update on purpose: a radio button told to be unchecked loses
  // WS_TABSTOP even if it was unchecked already.
  if (b->check == check) return;
  b->check = check;
  redraw(h, ODA_DRAWENTIRE);
}

/* Clears the automatic radio buttons of h's group except h. */
void clear_group(HWND h) {
  HWND parent = GetParent(h);
  // GetNextDlgGroupItem goes round the group in a circle, so the walk ends when it is back at h.
  for (HWND o = GetNextDlgGroupItem(parent, h, FALSE); o && o != h; o = GetNextDlgGroupItem(parent, o, FALSE)) {
    char cls[16] = {};
    GetClassNameA(o, cls, sizeof cls);
    // The group may hold other controls, hence the test of class and type. Going through
    // BM_SETCHECK also clears the other button's tab stop and redraws it, and sends no BN_CLICKED.
    if (strcasecmp(cls, "Button") == 0 && type_of(o) == BS_AUTORADIOBUTTON) SendMessageA(o, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

void click(HWND h) {
  Button* b = record_of<Button>(h);
  if (!b) return;
  switch (type_of(h)) {
    case BS_AUTOCHECKBOX: set_check(h, b, b->check ? BST_UNCHECKED : BST_CHECKED); break;
    // Steps 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
    case BS_AUTO3STATE: set_check(h, b, (b->check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
      set_check(h, b, BST_CHECKED);
      clear_group(h);
      break;
  }
  // Sent last, so the parent already reads the new state with BM_GETCHECK. Types that are not
  // automatic change nothing themselves and leave the check to the parent. b is not used after
  // this, as the parent may destroy the button.
  notify(h, BN_CLICKED);
}

LRESULT dialog_code(HWND h) {
  DWORD t = type_of(h);
  if (t == BS_GROUPBOX) return DLGC_STATIC;
  // Has to be tested before is_push, which is true for the default button as well.
  if (t == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (is_push(t)) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  if (is_radio(t)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  return DLGC_BUTTON;
}

}  // namespace

LRESULT button_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Button* b = record_for<Button>(h, msg);
  if (!b) return DefWindowProcA(h, msg, wp, lp);
  switch (msg) {
    case WM_PAINT:
      paint_message(h, [&](HDC dc) { paint(h, dc, ODA_DRAWENTIRE); });
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST:
      // Lets the mouse reach the windows below, so that controls inside the frame can be clicked.
      if (type_of(h) == BS_GROUPBOX) return HTTRANSPARENT;
      break;
    case WM_GETDLGCODE: return dialog_code(h);
    case WM_LBUTTONDBLCLK:
      // These buttons report the double click and start no press, so the release that follows
      // clicks nothing. For the others the second press is an ordinary one: a quick double click
      // toggles a check box twice.
      if (is_radio(type_of(h)) || type_of(h) == BS_OWNERDRAW || (style_of(h) & BS_NOTIFY)) {
        notify(h, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (type_of(h) == BS_GROUPBOX) return 0;
      SetFocus(h);
      if (!(b = record_of<Button>(h))) return 0;
      SetCapture(h);
      b->tracking = true;
      set_pushed(h, b, true);
      return 0;
    case WM_MOUSEMOVE:
      if (b->tracking) {
        RECT r = client_rect(h);
        // The coordinates are signed; with the capture held, a pointer left of or above the button
        // gives negative values.
        set_pushed(h, b, PtInRect(&r, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}) != FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      if (b->tracking) {
        // The state is saved and tracking cleared before ReleaseCapture, because that call sends
        // WM_CAPTURECHANGED to this window. With tracking still set, its handler would take the
        // release for a cancelled press.
        bool was = b->pushed;
        b->tracking = false;
        ReleaseCapture();
        if (!(b = record_of<Button>(h))) return 0;
        set_pushed(h, b, false);
        if (was) click(h);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // The capture was lost during a press: the button comes up without a click.
      if (b->tracking) {
        b->tracking = false;
        set_pushed(h, b, false);
      }
      return 0;
    case WM_KEYDOWN:
      // Bit 30 of lp is set when the key was already down, so auto-repeat does not start a new
      // press.
      if (wp == VK_SPACE && !(lp & 0x40000000) && type_of(h) != BS_GROUPBOX) {
        b->space = true;
        set_pushed(h, b, true);
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wp == VK_SPACE && b->space) {
        b->space = false;
        bool was = b->pushed;
        set_pushed(h, b, false);
        // No click while the mouse button still holds the press; its own release decides.
        if (was && !b->tracking) click(h);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      b->focus = true;
      redraw(h, ODA_FOCUS);
      if (style_of(h) & BS_NOTIFY) notify(h, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      b->focus = false;
      b->space = false;
      // tracking is left set here, so that the WM_CAPTURECHANGED this causes ends the press.
      // Clearing space above means that a later key release does not click either.
      if (b->tracking && GetCapture() == h) ReleaseCapture();
      if (!(b = record_of<Button>(h))) return 0;
      // Written directly and not through set_pushed, since the redraw below shows both changes at
      // once.
      b->pushed = false;
      redraw(h, ODA_FOCUS);
      if (style_of(h) & BS_NOTIFY) notify(h, BN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcA(h, msg, wp, lp);
      if (msg == WM_SETTEXT && type_of(h) == BS_GROUPBOX) {
        /* The caption's background may shrink: the parent paints it again. */
        RECT wr;
        GetWindowRect(h, &wr);
        MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&wr), 2);
        InvalidateRect(GetParent(h), &wr, TRUE);
      }
      InvalidateRect(h, nullptr, FALSE);
      return r;
    }
    case WM_SETFONT:
      DefWindowProcA(h, msg, wp, 0);
      if (lp) InvalidateRect(h, nullptr, FALSE);
      return 0;
    case BM_GETCHECK: return b->check;
    case BM_SETCHECK: set_check(h, b, static_cast<int>(wp)); return 0;
    // The check state takes the low two bits: checked, pushed and focused gives 1 + 4 + 8 = 13.
    case BM_GETSTATE: return b->check | (b->pushed ? BST_PUSHED : 0) | (b->focus ? BST_FOCUS : 0);
    case BM_SETSTATE: set_pushed(h, b, wp != 0); return 0;
    case BM_SETSTYLE: {
      DWORD s = style_of(h);
      // Only the low word holds button styles. The high word keeps WS_CHILD, WS_VISIBLE,
      // WS_TABSTOP and the like.
      SetWindowLongPtrA(h, GWL_STYLE, (s & 0xFFFF0000u) | (static_cast<DWORD>(wp) & 0xFFFFu));
      if (lp) redraw(h, ODA_DRAWENTIRE);
      return 0;
    }
    case BM_CLICK:
      // Sent messages reach a disabled window too, so this has to be tested here. The pair below
      // then runs the same path as a real click, with focus, capture and drawing.
      if (!enabled(h)) return 0;
      SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      SendMessageA(h, WM_LBUTTONUP, 0, 0);
      return 0;
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(wp == b->image_kind ? b->image : nullptr);
    case BM_SETIMAGE: {
      void* old = b->image;
      b->image = reinterpret_cast<void*>(lp);
      b->image_kind = wp;
      InvalidateRect(h, nullptr, FALSE);
      return reinterpret_cast<LRESULT>(old);
    }
  }
  return DefWindowProcA(h, msg, wp, lp);
}

void describe_button(HWND h, std::string& out) {
  Button* b = record_of<Button>(h);
  if (!b) return;
  DWORD t = type_of(h);
  // The index is the type masked to four bits, so 16 entries cover every value; the order must
  // follow the BS_ numbers.
  static const char* const kKinds[16] = {"pushbutton", "defpushbutton", "checkbox",    "autocheckbox",
                                         "radiobutton", "3state",       "auto3state",  "groupbox",
                                         "userbutton",  "autoradiobutton", "pushbox", "ownerdraw",
                                         "button",      "button",       "button",      "button"};
  out += std::string(" kind ") + kKinds[t];
  if (is_check(t) || is_radio(t))
    out += b->check == BST_CHECKED ? " checked" : b->check == BST_INDETERMINATE ? " indeterminate" : " unchecked";
  if (b->pushed) out += " pushed";
}

}  // namespace controls
}  // namespace win
