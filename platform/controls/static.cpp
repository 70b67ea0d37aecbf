/*
** The static control: text (left, centred, right, without word wrap,
** simple), an icon or bitmap, filled and framed rectangles and etched
** lines.
**
** A text static paints its whole client area with the brush its parent
** gives for WM_CTLCOLORSTATIC and draws the text over it (words wrap at
** the right edge, tabs expand, "&" underlines the next character unless
** SS_NOPREFIX). SS_SUNKEN gives the window a sunken static edge. Without
** SS_NOTIFY a static is transparent to the mouse: clicks go to what lies
** below it.
*/
#include <cstdlib>

#include "platform/controls/controls_internal.h"

namespace win {
namespace controls {

namespace {

// Paints and answers for one static window at a time, from a small record of a picture handle and
// its kind and from the window's style bits. The bits under SS_TYPEMASK pick the drawing; the
// other SS_ flags adjust it. A picture change goes through set_image, which stores the handle,
// fits the window to it and invalidates, so that the next WM_PAINT shows it. Nothing here deletes
// a picture: STM_SETICON and STM_SETIMAGE hand the replaced handle back to the sender.
struct Static {
  void* image = nullptr; /* HICON or HBITMAP */
  WPARAM image_kind = IMAGE_ICON;
};

DWORD kind_of(HWND h) { return style_of(h) & SS_TYPEMASK; }

// SS_SIMPLE assigns instead of adding, so it loses DT_EXPANDTABS; the flags tested after the
// switch still apply to it. SS_CENTER with SS_CENTERIMAGE ends as DT_EXPANDTABS, DT_CENTER,
// DT_SINGLELINE and DT_VCENTER.
UINT text_format(DWORD style) {
  UINT f = DT_EXPANDTABS;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: f |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: f |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE: f = DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: break;
    default: f |= DT_WORDBREAK; break;
  }
  if (style & SS_NOPREFIX) f |= DT_NOPREFIX;
  // DrawText honours DT_VCENTER only together with DT_SINGLELINE, so word wrap has to go.
  if (style & SS_CENTERIMAGE) f = (f & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  if (style & SS_ENDELLIPSIS) f |= DT_END_ELLIPSIS;
  return f;
}

void paint_image(HDC dc, const Static& s, const RECT& r, bool centre) {
  if (!s.image) return;
  if (s.image_kind == IMAGE_ICON || s.image_kind == IMAGE_CURSOR) {
    HICON icon = static_cast<HICON>(s.image);
    SIZE sz{32, 32};
    GetIconSize(icon, &sz);
    // A 32 pixel icon in a client area 100 wide starts at (100 - 32) / 2 = 34. A picture larger
    // than the area gets a negative start and is cut on both sides.
    int x = centre ? (r.right - sz.cx) / 2 : 0, y = centre ? (r.bottom - sz.cy) / 2 : 0;
    DrawIconEx(dc, x, y, icon, sz.cx, sz.cy, 0, nullptr, DI_NORMAL);
    return;
  }
  BITMAP bm{};
  if (!GetObjectA(static_cast<HGDIOBJ>(s.image), sizeof bm, &bm)) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, static_cast<HGDIOBJ>(s.image));
  int x = centre ? (r.right - bm.bmWidth) / 2 : 0, y = centre ? (r.bottom - bm.bmHeight) / 2 : 0;
  BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
  // The picture must leave the memory DC before that is deleted, since a bitmap can be selected
  // into one DC at a time.
  SelectObject(mem, old);
  DeleteDC(mem);
}

// The rectangle, frame, etched and owner-drawn kinds return from the switch without asking the
// parent for colours. Text, icons and bitmaps go on to WM_CTLCOLORSTATIC.
void paint(HWND h, HDC dc) {
  Static* s = record_of<Static>(h);
  RECT r = client_rect(h);
  DWORD style = style_of(h), k = style & SS_TYPEMASK;
  auto fill = [&](int color) { FillRect(dc, &r, GetSysColorBrush(color)); };
  auto frame = [&](int color) { FrameRect(dc, &r, GetSysColorBrush(color)); };
  switch (k) {
    case SS_BLACKRECT: fill(COLOR_3DDKSHADOW); return;
    case SS_GRAYRECT: fill(COLOR_BTNSHADOW); return;
    case SS_WHITERECT: fill(COLOR_BTNHIGHLIGHT); return;
    case SS_BLACKFRAME: frame(COLOR_3DDKSHADOW); return;
    case SS_GRAYFRAME: frame(COLOR_BTNSHADOW); return;
    case SS_WHITEFRAME: frame(COLOR_BTNHIGHLIGHT); return;
    case SS_ETCHEDHORZ: DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP); return;
    case SS_ETCHEDVERT: DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT); return;
    case SS_ETCHEDFRAME: DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT); return;
    case SS_OWNERDRAW: {
      // The structure lives on the stack: the parent can use it only while SendMessageA runs.
      DRAWITEMSTRUCT d{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID(h)), 0, ODA_DRAWENTIRE,
                       enabled(h) ? 0u : ODS_DISABLED, h, dc, r, 0};
      SendMessageA(GetParent(h), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
      return;
    }
  }
  HBRUSH br = control_colors(h, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &r, br);
  if (k == SS_ICON || k == SS_BITMAP) {
    if (s) paint_image(dc, *s, r, (style & SS_CENTERIMAGE) != 0);
    return;
  }
  draw_caption(dc, window_text(h), r, text_format(style), enabled(h));
}

/* The icon a static of kind SS_ICON names in its text: "#n" is a
** resource number, else a name or an .ico file. */
HICON icon_named(HINSTANCE inst, const char* name) {
  if (!name || !*name) return nullptr;
  if (name[0] == '#') return LoadIconA(inst, MAKEINTRESOURCEA(static_cast<unsigned>(std::atoi(name + 1))));
  if (HICON i = LoadIconA(inst, name)) return i;
  return ExtractIconA(inst, name, 0);
}

// Gives the window the picture's size and leaves its place alone: a 48 by 48 icon makes a 48 by 48
// window. If no size is found, sz stays zero and the window is not touched.
void fit_to_image(HWND h, const Static& s) {
  if (!s.image || (style_of(h) & (SS_CENTERIMAGE | SS_REALSIZEIMAGE))) return;
  SIZE sz{0, 0};
  if (s.image_kind == IMAGE_BITMAP) {
    BITMAP bm{};
    if (GetObjectA(static_cast<HGDIOBJ>(s.image), sizeof bm, &bm)) sz = SIZE{bm.bmWidth, bm.bmHeight};
  } else {
    GetIconSize(static_cast<HICON>(s.image), &sz);
  }
  if (sz.cx > 0) SetWindowPos(h, nullptr, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void* set_image(HWND h, Static* s, WPARAM kind, void* image) {
  void* old = s->image;
  s->image = image;
  s->image_kind = kind;
  // Handle and kind are stored first because fit_to_image reads both. A null image leaves the
  // window's size as it was.
  fit_to_image(h, *s);
  InvalidateRect(h, nullptr, TRUE);
  return old;
}

}  // namespace

LRESULT static_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Static* s = record_for<Static>(h, msg);
  if (!s) return DefWindowProcA(h, msg, wp, lp);
  switch (msg) {
    case WM_NCCREATE:
      // WM_NCCREATE comes before the client area is first worked out, so the edge is already
      // counted in it. The break lets the default procedure finish the message.
      if (style_of(h) & SS_SUNKEN)
        SetWindowLongPtrA(h, GWL_EXSTYLE, GetWindowLongPtrA(h, GWL_EXSTYLE) | WS_EX_STATICEDGE);
      break;
    case WM_CREATE:
      if (kind_of(h) == SS_ICON) {
        const CREATESTRUCTA* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
        if (HICON i = icon_named(cs->hInstance, cs->lpszName)) set_image(h, s, IMAGE_ICON, i);
      }
      return 0;
    case WM_PAINT:
      paint_message(h, [&](HDC dc) { paint(h, dc); });
      return 0;
    // Nonzero says the erasing is done; for text and pictures paint fills the background itself.
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST:
      if (!(style_of(h) & SS_NOTIFY)) return HTTRANSPARENT;
      break;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_LBUTTONDOWN:
      if (style_of(h) & SS_NOTIFY) notify(h, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (style_of(h) & SS_NOTIFY) notify(h, STN_DBLCLK);
      return 0;
    case WM_ENABLE:
      if (style_of(h) & SS_NOTIFY) notify(h, wp ? STN_ENABLE : STN_DISABLE);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_SETTEXT: {
      // The default procedure stores the new text first; an icon static then also loads the icon
      // that text names.
      LRESULT r = DefWindowProcA(h, msg, wp, lp);
      if (kind_of(h) == SS_ICON) {
        if (HICON i = icon_named(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(h, GWLP_HINSTANCE)),
                                 reinterpret_cast<const char*>(lp)))
          set_image(h, s, IMAGE_ICON, i);
      }
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case WM_SETFONT:
      // The default procedure is told not to redraw, and the sender's redraw flag in lp is acted
      // on here.
      DefWindowProcA(h, msg, wp, 0);
      if (lp) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case STM_GETICON: return s->image_kind == IMAGE_ICON ? reinterpret_cast<LRESULT>(s->image) : 0;
    case STM_SETICON: return reinterpret_cast<LRESULT>(set_image(h, s, IMAGE_ICON, reinterpret_cast<void*>(wp)));
    // A sender asking for another kind than the stored one gets 0, not a handle of the wrong type.
    case STM_GETIMAGE: return s->image_kind == wp ? reinterpret_cast<LRESULT>(s->image) : 0;
    case STM_SETIMAGE: return reinterpret_cast<LRESULT>(set_image(h, s, wp, reinterpret_cast<void*>(lp)));
  }
  return DefWindowProcA(h, msg, wp, lp);
}

void describe_static(HWND h, std::string& out) {
  // Indexed by the SS_ type value, so the order must stay: SS_ICON is 3 and finds "icon". Values
  // from 19 on have no entry and give "other".
  static const char* const kKinds[] = {
      "left", "center", "right", "icon", "blackrect", "grayrect", "whiterect", "blackframe",
      "grayframe", "whiteframe", "user", "simple", "leftnowordwrap", "ownerdraw", "bitmap", "metafile",
      "etchedhorz", "etchedvert", "etchedframe"};
  DWORD k = kind_of(h);
  out += std::string(" kind static ") + (k < sizeof kKinds / sizeof *kKinds ? kKinds[k] : "other");
}

}  // namespace controls
}  // namespace win
