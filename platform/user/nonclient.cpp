/*
** The non-client area and the default window procedure.
**
** Layout and look are the classic 3D ones: a sizing frame of 4 pixels
** (raised edge plus two pixels of border colour), a dialog frame of 3, a
** plain border of 1; a caption of 18 pixels plus a separating line, with the
** class icon, the title in bold and the minimise, maximise and close buttons;
** a menu bar of 19 pixels for windows with a menu; client edges; window scroll
** bars of 16 pixels with arrow buttons, a dithered track and a thumb.
**
** Moving and sizing windows, pressing caption buttons and operating window
** scroll bars are tracked here without a modal loop: the mouse input that
** follows the press is taken by the tracker until the button is released.
*/
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "platform/display.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/kernel.h"
#include "platform/user/user_internal.h"

namespace win {
namespace user {

namespace {

// Painting, hit testing and client layout all add up these same sizes, so a change here moves them
// together. kCaption counts the separating line, hence 19 for an 18 pixel caption. A window with a
// sizing frame, a caption and a menu has its client area start at 4 + 19 + 19 = 42 pixels from its
// top.
constexpr int kCaption = 19, kFrame = 4, kDlgFrame = 3, kMenu = 19, kBar = 16, kBtnW = 16, kBtnH = 14;

// The first match wins, so the order matters. WS_DLGFRAME is one of the two bits of WS_CAPTION, so
// a captioned window without a sizing frame gets 3 pixels here, not the 1 of WS_BORDER.
int frame_width(DWORD style, DWORD ex) {
  if (style & WS_THICKFRAME) return kFrame;
  if ((ex & WS_EX_DLGMODALFRAME) || (style & WS_DLGFRAME)) return kDlgFrame;
  if (style & WS_BORDER) return 1;
  return 0;
}

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together. A mere nonzero test would take a window with a
// plain border for one with a caption.
bool has_caption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

/* Draws a visible window's frame now, or marks it for the paint that is
** already due: a window whose client area waits for its WM_PAINT gets its
** frame drawn by BeginPaint then, so drawing it now as well (a new window
** is activated and given its title before its first paint) is work done
** twice. */
static void frame_now_or_with_paint(Window* w) {
  if (w->update && !cairo_region_is_empty(w->update)) {
    w->nc_dirty = true;
    return;
  }
  paint_nonclient(w);
}

// The one press being tracked, for the whole program; kind 0 means none. The window is kept as a
// handle and looked up again at each use, because it can be destroyed by a message handler while
// the button is down.
struct Track {
  int kind = 0;  /* 1 move, 2 size, 3 caption button, 4 scroll bar */
  HWND h = nullptr;
  // Screen position of the press. With start_rect it is the base of moving and sizing: each step
  // is worked out from the start, not from the step before, so nothing adds up along the way.
  POINT start{0, 0};
  RECT start_rect{};
  int hit = 0;
  int bar = 0;        /* SB_HORZ / SB_VERT */
  int part = 0;       /* scroll: SB_LINEUP.. / SB_THUMBTRACK */
  int thumb_off = 0;  /* pointer offset within the thumb */
  // Whether the pointer is over the pressed button or bar part. It decides the pushed look, and
  // for a caption button also whether the release runs its command.
  bool inside = true;
  UINT_PTR timer = 0;
} g_track;

UINT g_menu_key = 0;  /* Alt or F10 went down through here and nothing else since */

ScrollBar& bar_of(Window* w, int bar) { return bar == SB_HORZ ? w->hscroll : w->vscroll; }

// Created at the first call and shared by all captions from then on, so a caller selects it out of
// its device context again but must not delete it.
HFONT caption_font() {
  static HFONT f = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, "MS Sans Serif");
  return f;
}

/* Caption rectangle (window coordinates), without the separating line. */
RECT caption_rect(Window* w) {
  // A window 200 pixels wide with a sizing frame gives {4, 4, 196, 22}. The separating line is the
  // row from 22 to 23, and whatever follows starts at 23, which is the frame plus kCaption.
  int f = frame_width(w->style, w->exstyle);
  int width = w->rect.right - w->rect.left;
  return RECT{f, f, width - f, f + kCaption - 1};
}

void send_scroll(HWND h, int bar, int code, int pos) {
  SendMessageA(h, bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(static_cast<unsigned>(code), static_cast<unsigned>(pos)), 0);
}

// Only the distance along the bar is looked at. A pointer that has slipped off sideways still
// counts as being on the part beside it, so a held arrow or page area goes on working. A negative
// result is taken by nc_button_down as no part.
int scroll_part(Window* w, int bar, POINT local) {
  RECT r = scrollbar_rect(w, bar);
  int len = bar == SB_VERT ? r.bottom - r.top : r.right - r.left;
  return scroll_part_at(bar_of(w, bar), len, bar == SB_VERT ? local.y - r.top : local.x - r.left);
}

// Timer callback for a held arrow or page area. The scroll message goes out only while the pointer
// is over the part that was pressed, but the timer is renewed either way, so scrolling resumes
// when the pointer comes back.
void repeat_scroll(HWND, UINT, UINT_PTR, DWORD) {
  if (g_track.kind != 4 || !IsWindow(g_track.h)) return;
  // A timer without a window gets a new id each time it is set. The old one has to be killed
  // first, or it would keep firing beside the new one. This also turns the first wait of 350 ms
  // into steps of 50 ms.
  KillTimer(nullptr, g_track.timer);
  g_track.timer = SetTimer(nullptr, 0, 50, repeat_scroll);
  Window* w = win_of(g_track.h);
  POINT o = window_origin_screen(g_track.h);
  POINT p = cursor_pos();
  int part = scroll_part(w, g_track.bar, POINT{p.x - o.x, p.y - o.y});
  if (part == g_track.part) send_scroll(g_track.h, g_track.bar, g_track.part, 0);
}

// Finishes whatever is tracked and sends the closing messages that belong to its kind. It is
// reached from a release, from WM_CANCELMODE and from the start of another track.
void end_track() {
  if (g_track.timer) KillTimer(nullptr, g_track.timer);
  // The state is copied and cleared before any message goes out, so a handler that runs below
  // finds no tracking active and may start a new one without having it wiped afterwards.
  Track t = g_track;
  g_track = Track{};
  Window* w = win_of(t.h);
  if (!w) return;
  if (t.kind == 3) {
    w->pressed_button = 0;
    paint_nonclient(w);
  } else if (t.kind == 4) {
    if (t.part == SB_THUMBTRACK) send_scroll(t.h, t.bar, SB_THUMBPOSITION, bar_of(w, t.bar).track);
    // The handler of SB_THUMBPOSITION may have destroyed the window, hence the second look at the
    // handle.
    if (IsWindow(t.h)) send_scroll(t.h, t.bar, SB_ENDSCROLL, 0);
  } else if (t.kind == 1 || t.kind == 2) {
    SendMessageA(t.h, WM_EXITSIZEMOVE, 0, 0);
  }
}

// A track still running is ended properly first, so that its window gets its closing messages. For
// a scroll bar the caller fills in bar, part and thumb_off afterwards; WM_ENTERSIZEMOVE is matched
// by the WM_EXITSIZEMOVE of end_track.
void start_track(Window* w, int kind, int hit, POINT screen) {
  if (g_track.kind) end_track();
  g_track = Track{};
  g_track.kind = kind;
  g_track.h = w->h;
  g_track.start = screen;
  g_track.start_rect = w->rect;
  g_track.hit = hit;
  if (kind == 1 || kind == 2) SendMessageA(w->h, WM_ENTERSIZEMOVE, 0, 0);
}

}  // namespace

// Takes the parts off from the outside in: frame, caption, menu bar, edge, scroll bars. The result
// is in the coordinates of r0. Example: {0, 0, 200, 150} with sizing frame, caption, client edge
// and vertical bar becomes {4, 4, 196, 146}, then top 23, then {6, 25, 194, 144}, and last right
// 178.
RECT calc_client(DWORD style, DWORD ex, bool menu, const RECT& r0, bool hs, bool vs) {
  RECT r = r0;
  int f = frame_width(style, ex);
  InflateRect(&r, -f, -f);
  if (has_caption(style)) r.top += kCaption;
  if (menu && !(style & WS_CHILD)) r.top += kMenu;
  if (ex & WS_EX_CLIENTEDGE) InflateRect(&r, -2, -2);
  else if (ex & WS_EX_STATICEDGE) InflateRect(&r, -1, -1);
  if (vs && r.right - r.left >= kBar) r.right -= kBar;
  if (hs && r.bottom - r.top >= kBar) r.bottom -= kBar;
  // A window smaller than its own frame gets an empty client area instead of an inverted one. At a
  // width of 6 with a frame of 4, left is 4 and right is 2, and right is raised to 4.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// A child window has no menu bar whatever its menu field holds. calc_client makes the same test;
// the two must agree, or the bar would be drawn over the client area or leave a gap.
int menu_bar_height(Window* w) { return (w->menu && !(w->style & WS_CHILD)) ? kMenu : 0; }

RECT menu_bar_rect(Window* w) {
  int mh = menu_bar_height(w);
  if (!mh) return RECT{};
  int f = frame_width(w->style, w->exstyle);
  int top = f + (has_caption(w->style) ? kCaption : 0);
  return RECT{f, top, w->rect.right - w->rect.left - f, top + mh};
}

// Places the buttons from the right edge. In a window 200 wide with a sizing frame, close is {178,
// 6, 194, 20}, maximise {160, 6, 176, 20} and minimise {144, 6, 160, 20}. An empty rectangle means
// that there is no such button, which both painting and hit testing rely on.
RECT caption_button_rect(Window* w, int ht) {
  if (!has_caption(w->style) || !(w->style & WS_SYSMENU)) return RECT{};
  RECT c = caption_rect(w);
  int top = c.top + (c.bottom - c.top - kBtnH) / 2;
  RECT close{c.right - 2 - kBtnW, top, c.right - 2, top + kBtnH};
  if (ht == HTCLOSE) return close;
  // Either style bit gives room to both buttons. The one whose own bit is missing is drawn
  // inactive, and nc_button_down ignores a press on it.
  if (!(w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) return RECT{};
  RECT max{close.left - 2 - kBtnW, top, close.left - 2, top + kBtnH};
  if (ht == HTMAXBUTTON) return max;
  if (ht == HTMINBUTTON) return RECT{max.left - kBtnW, top, max.left, top + kBtnH};
  return RECT{};
}

// calc_client has already taken the bars off the client area, so a bar lies directly outside it,
// along its right or bottom side. A hidden bar gives an empty rectangle, which no point hits and
// which is not drawn.
RECT scrollbar_rect(Window* w, int bar) {
  ScrollBar& sb = bar_of(w, bar);
  if (!sb.shown) return RECT{};
  RECT c = w->client;
  if (bar == SB_VERT) return RECT{c.right, c.top, c.right + kBar, c.bottom};
  return RECT{c.left, c.bottom, c.right, c.bottom + kBar};
}

// Works in window coordinates and goes from the special cases to the general: a minimised window
// is all caption, then client area, sizing border, caption, menu bar and scroll bars. What is left
// over, such as a client edge, counts as border.
int nc_hittest(Window* w, POINT screen) {
  POINT o = window_origin_screen(w->h);
  POINT p{screen.x - o.x, screen.y - o.y};
  int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
  if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) return HTNOWHERE;
  if (w->minimized) return HTCAPTION;
  if (PtInRect(&w->client, p)) return HTCLIENT;
  int f = frame_width(w->style, w->exstyle);
  if ((w->style & WS_THICKFRAME) && !w->maximized) {
    // Corners reach further along the border than the frame is thick, so that they are easier to
    // grab. If SM_CXSIZE is 18, the first 22 pixels of the top border size by the top left corner,
    // though the border is only 4 pixels deep.
    int corner = GetSystemMetrics(SM_CXSIZE) + kFrame;
    bool left = p.x < f, right = p.x >= width - f, top = p.y < f, bottom = p.y >= height - f;
    if (left || right || top || bottom) {
      bool cl = p.x < corner, cr = p.x >= width - corner, ct = p.y < corner, cb = p.y >= height - corner;
      if ((top && cl) || (left && ct)) return HTTOPLEFT;
      if ((top && cr) || (right && ct)) return HTTOPRIGHT;
      if ((bottom && cl) || (left && cb)) return HTBOTTOMLEFT;
      if ((bottom && cr) || (right && cb)) return HTBOTTOMRIGHT;
      if (left) return HTLEFT;
      if (right) return HTRIGHT;
      if (top) return HTTOP;
      return HTBOTTOM;
    }
  } else if (p.x < f || p.y < f || p.x >= width - f || p.y >= height - f) {
    // A frame that cannot be sized, which includes the sizing frame of a maximised window.
    return HTBORDER;
  }
  if (has_caption(w->style)) {
    RECT c = caption_rect(w);
    // Takes in the separating line, which would otherwise fall through to HTBORDER.
    c.bottom += 1;
    if (PtInRect(&c, p)) {
      for (int ht : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
        RECT b = caption_button_rect(w, ht);
        if (PtInRect(&b, p)) return ht;
      }
      // The leftmost 19 pixels of the caption stand for the system menu, whether or not the class
      // has an icon to draw there.
      if ((w->style & WS_SYSMENU) && p.x < c.left + kCaption) return HTSYSMENU;
      return HTCAPTION;
    }
  }
  // Only the height needs testing, since points on the left and right frame have been answered
  // above.
  if (int mh = menu_bar_height(w)) {
    int top = f + (has_caption(w->style) ? kCaption : 0);
    if (p.y >= top && p.y < top + mh) return HTMENU;
  }
  RECT v = scrollbar_rect(w, SB_VERT), hz = scrollbar_rect(w, SB_HORZ);
  if (PtInRect(&v, p)) return HTVSCROLL;
  if (PtInRect(&hz, p)) return HTHSCROLL;
  // The square where both bars meet belongs to neither. In a window that can be sized it acts as
  // the bottom right corner, matching the size grip painted there.
  if (w->vscroll.shown && w->hscroll.shown) {
    RECT box{w->client.right, w->client.bottom, w->client.right + kBar, w->client.bottom + kBar};
    if (PtInRect(&box, p)) return (w->style & WS_THICKFRAME) && !w->maximized ? HTBOTTOMRIGHT : HTGROWBOX;
  }
  return HTBORDER;
}

static void draw_scrollbar(Window* w, HDC dc, int bar) {
  RECT r = scrollbar_rect(w, bar);
  if (IsRectEmpty(&r)) return;
  bool ours = g_track.kind == 4 && g_track.h == w->h && g_track.bar == bar;
  // Only the arrows have a pushed look, and only while the pointer is on them; -1 stands for no
  // arrow pressed. A dragged thumb is reported through the last argument of the drawing call
  // instead.
  int pressed = ours && g_track.inside && (g_track.part == SB_LINEUP || g_track.part == SB_LINEDOWN) ? g_track.part : -1;
  draw_scroll_bar(dc, r, bar == SB_VERT, bar_of(w, bar), pressed, ours && g_track.part == SB_THUMBTRACK);
}

// Draws from the outside in, with r shrinking to what is still free. The steps must take off the
// same widths as calc_client, or the frame and the client area no longer meet.
void paint_nonclient(Window* w) {
  HWND h = w->h;
  if (!visible(h)) return;
  int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
  RECT whole{0, 0, width, height};
  // The client area fills the window, so there is no frame to draw; the mark is still cleared, or
  // the window would count as waiting for its frame.
  if (EqualRect(&w->client, &whole)) {
    w->nc_dirty = false;
    return;
  }
  // The window without its client area. Clipping to it keeps the frame's filling and edges off
  // what the program has drawn.
  HRGN clip = CreateRectRgn(0, 0, width, height);
  HRGN cl = CreateRectRgnIndirect(&w->client);
  CombineRgn(clip, clip, cl, RGN_DIFF);
  DeleteObject(cl);
  HDC dc = GetDCEx(h, clip, DCX_WINDOW | DCX_INTERSECTRGN);
  DeleteObject(clip);
  RECT r{0, 0, width, height};
  bool active = w->nc_active;
  if (w->style & WS_THICKFRAME) {
    // BF_ADJUST takes the 2 pixels of the raised edge off r, and the loop adds kFrame - 2 = 2
    // rings of border colour, together the 4 of frame_width. The dialog frame below comes to 2 + 1
    // = 3 in the same way.
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    HBRUSH b = syscolor_brush(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    for (int i = 0; i < kFrame - 2; ++i) {
      FrameRect(dc, &r, b);
      InflateRect(&r, -1, -1);
    }
  } else if ((w->exstyle & WS_EX_DLGMODALFRAME) || (w->style & WS_DLGFRAME)) {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    FrameRect(dc, &r, syscolor_brush(COLOR_BTNFACE));
    InflateRect(&r, -1, -1);
  } else if (w->style & WS_BORDER) {
    FrameRect(dc, &r, syscolor_brush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  if (has_caption(w->style)) {
    RECT c = caption_rect(w);
    TRIVERTEX v[2];
    COLORREF c1 = syscolor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    COLORREF c2 = syscolor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    // Vertex colours have 16 bits a channel, so the 8 bit values move to the upper byte: 255
    // becomes 65280.
    v[0] = TRIVERTEX{c.left, c.top, static_cast<COLOR16>(GetRValue(c1) << 8), static_cast<COLOR16>(GetGValue(c1) << 8),
                     static_cast<COLOR16>(GetBValue(c1) << 8), 0};
    v[1] = TRIVERTEX{c.right, c.bottom, static_cast<COLOR16>(GetRValue(c2) << 8), static_cast<COLOR16>(GetGValue(c2) << 8),
                     static_cast<COLOR16>(GetBValue(c2) << 8), 0};
    GRADIENT_RECT gr{0, 1};
    GradientFill(dc, v, 2, &gr, 1, GRADIENT_FILL_RECT_H);
    RECT line{c.left, c.bottom, c.right, c.bottom + 1};
    FillRect(dc, &line, syscolor_brush(COLOR_BTNFACE));
    int text_left = c.left + 3;
    if (w->style & WS_SYSMENU) {
      // The class's small icon is preferred; without one its normal icon is drawn scaled to 16 by
      // 16.
      HICON icon = w->cls->icon_small ? w->cls->icon_small : w->cls->icon;
      if (icon) {
        DrawIconEx(dc, c.left + 1, c.top + (c.bottom - c.top - 16) / 2, icon, 16, 16, 0, nullptr, DI_NORMAL);
        text_left = c.left + 20;
      }
    }
    int text_right = c.right - 2;
    for (int ht : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
      RECT b = caption_button_rect(w, ht);
      if (IsRectEmpty(&b)) continue;
      // The title ends 2 pixels before the leftmost button. For a window 200 wide with all three
      // buttons that is 194, then 176, 158 and at last 142.
      text_right = std::min<int>(text_right, b.left - 2);
      UINT kind = ht == HTCLOSE ? DFCS_CAPTIONCLOSE : ht == HTMINBUTTON ? DFCS_CAPTIONMIN
                  : w->maximized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX;
      UINT state = kind;
      if (w->pressed_button == ht && g_track.inside) state |= DFCS_PUSHED;
      if ((ht == HTMINBUTTON && !(w->style & WS_MINIMIZEBOX)) || (ht == HTMAXBUTTON && !(w->style & WS_MAXIMIZEBOX)) ||
          (ht == HTCLOSE && (w->cls->style & CS_NOCLOSE)))
        state |= DFCS_INACTIVE;
      DrawFrameControl(dc, &b, DFC_CAPTION, state);
    }
    HGDIOBJ of = SelectObject(dc, caption_font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, syscolor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    RECT tr{text_left, c.top, text_right, c.bottom};
    // A caption too narrow for any text between icon and buttons shows none; a title that is
    // merely too long is cut off at tr.
    if (tr.right > tr.left)
      ExtTextOutA(dc, text_left, c.top + (c.bottom - c.top - tm.tmHeight) / 2, ETO_CLIPPED, &tr, w->title.c_str(),
                  static_cast<UINT>(w->title.size()), nullptr);
    SelectObject(dc, of);
    r.top = c.bottom + 1;
  }
  if (int mh = menu_bar_height(w)) {
    RECT bar{r.left, r.top, r.right, r.top + mh};
    draw_menu_bar(w, dc, bar);
    r.top += mh;
  }
  if (w->exstyle & WS_EX_CLIENTEDGE) {
    // The edge surrounds the client area and its scroll bars together, because calc_client takes
    // the edge off first and the bars from the inside of it.
    RECT e{w->client.left - 2, w->client.top - 2, w->client.right + 2, w->client.bottom + 2};
    if (w->vscroll.shown) e.right += kBar;
    if (w->hscroll.shown) e.bottom += kBar;
    DrawEdge(dc, &e, EDGE_SUNKEN, BF_RECT);
  } else if (w->exstyle & WS_EX_STATICEDGE) {
    RECT e{w->client.left - 1, w->client.top - 1, w->client.right + 1, w->client.bottom + 1};
    if (w->vscroll.shown) e.right += kBar;
    if (w->hscroll.shown) e.bottom += kBar;
    DrawEdge(dc, &e, BDR_SUNKENOUTER, BF_RECT);
  }
  draw_scrollbar(w, dc, SB_VERT);
  draw_scrollbar(w, dc, SB_HORZ);
  if (w->vscroll.shown && w->hscroll.shown) {
    RECT box{w->client.right, w->client.bottom, w->client.right + kBar, w->client.bottom + kBar};
    if ((w->style & WS_THICKFRAME) && !w->maximized) DrawFrameControl(dc, &box, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    else FillRect(dc, &box, syscolor_brush(COLOR_BTNFACE));
  }
  ReleaseDC(h, dc);
  w->nc_dirty = false;
}

bool tracking_active() { return g_track.kind != 0; }

// Takes the mouse input, in screen coordinates, while something is tracked, and returns whether it
// was used. The argument kind is about the input, with 1 for the release of the button; it is not
// the kind in g_track.
bool track_mouse(int kind, POINT p) {
  Window* w = win_of(g_track.h);
  // The window was destroyed during tracking. There is nobody left to send closing messages to, so
  // the state is dropped and the input is left to others.
  if (!w) {
    g_track = Track{};
    return false;
  }
  POINT o = window_origin_screen(g_track.h);
  POINT local{p.x - o.x, p.y - o.y};
  switch (g_track.kind) {
    case 1: {
      // A window that started at 100 and was pressed at 150 goes to 120 when the pointer is at
      // 170.
      int dx = p.x - g_track.start.x, dy = p.y - g_track.start.y;
      SetWindowPos(g_track.h, nullptr, g_track.start_rect.left + dx, g_track.start_rect.top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    case 2: {
      int dx = p.x - g_track.start.x, dy = p.y - g_track.start.y;
      RECT r = g_track.start_rect;
      int ht = g_track.hit;
      // The hit code picks the edges that follow the pointer: one for a side, two for a corner.
      // The grow box acts as the bottom right corner.
      if (ht == HTLEFT || ht == HTTOPLEFT || ht == HTBOTTOMLEFT) r.left += dx;
      if (ht == HTRIGHT || ht == HTTOPRIGHT || ht == HTBOTTOMRIGHT || ht == HTGROWBOX) r.right += dx;
      if (ht == HTTOP || ht == HTTOPLEFT || ht == HTTOPRIGHT) r.top += dy;
      if (ht == HTBOTTOM || ht == HTBOTTOMLEFT || ht == HTBOTTOMRIGHT || ht == HTGROWBOX) r.bottom += dy;
      // The system's limits are filled in first, and the window may then change them in its
      // WM_GETMINMAXINFO handler.
      MINMAXINFO mmi{};
      mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
      mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
      SendMessageA(g_track.h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
      int cw = std::clamp<int>(r.right - r.left, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
      int ch = std::clamp<int>(r.bottom - r.top, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
      // The limit is applied to the edge being dragged and the opposite one stays put. With a
      // window from 100 to 300, a least width of 112 and the left edge dragged to 250, left
      // becomes 300 - 112 = 188. Correcting the right edge instead would push the window along.
      if (r.left != g_track.start_rect.left) r.left = r.right - cw;
      else r.right = r.left + cw;
      if (r.top != g_track.start_rect.top) r.top = r.bottom - ch;
      else r.bottom = r.top + ch;
      SetWindowPos(g_track.h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    case 3: {
      RECT b = caption_button_rect(w, g_track.hit);
      bool inside = PtInRect(&b, local);
      // Painted only when the pointer enters or leaves the button, not at every movement.
      if (inside != g_track.inside) {
        g_track.inside = inside;
        paint_nonclient(w);
      }
      if (kind == 1) {
        // end_track clears g_track, so the button and whether the pointer is on it are saved
        // before. A release beside the button gives the press up without a command.
        int ht = g_track.hit;
        bool run = g_track.inside;
        end_track();
        if (run) {
          WPARAM cmd = ht == HTCLOSE ? SC_CLOSE : ht == HTMINBUTTON ? SC_MINIMIZE : w->maximized ? SC_RESTORE : SC_MAXIMIZE;
          // Posted, not sent, so that the command runs from the queue after this input has been
          // dealt with; closing may destroy the window.
          PostMessageA(w->h, WM_SYSCOMMAND, cmd, MAKELPARAM(p.x, p.y));
        }
        return true;
      }
      return true;
    }
    case 4: {
      ScrollBar& sb = bar_of(w, g_track.bar);
      if (g_track.part == SB_THUMBTRACK) {
        RECT r = scrollbar_rect(w, g_track.bar);
        int len = g_track.bar == SB_VERT ? r.bottom - r.top : r.right - r.left;
        // Where the thumb would begin, measured along the bar. If it was gripped 5 pixels from its
        // start and the pointer is now at 60, it begins at 55, so it does not jump under the
        // pointer.
        int at = (g_track.bar == SB_VERT ? local.y - r.top : local.x - r.left) - g_track.thumb_off;
        int pos = scroll_thumb_value(sb, len, at);
        // Several pixels can mean the same value; the program hears only of a new one.
        if (pos != sb.track) {
          sb.track = pos;
          send_scroll(w->h, g_track.bar, SB_THUMBTRACK, pos);
          // The program's handler may have destroyed the window, so it is looked up again before
          // painting.
          if ((w = win_of(g_track.h))) paint_nonclient(w);
        }
      } else {
        // Moving the mouse only updates the pushed look here. The repeated scroll messages come
        // from the timer.
        bool inside = scroll_part(w, g_track.bar, local) == g_track.part;
        if (inside != g_track.inside) {
          g_track.inside = inside;
          paint_nonclient(w);
        }
      }
      break;
    }
    default: return false;
  }
  if (kind == 1) end_track();
  return true;
}

namespace {

/* A press of the left button on the frame: moving by the caption, the
** caption buttons, sizing by a border, the scroll bars, the system menu. */
LRESULT nc_button_down(HWND h, Window* w, WPARAM wp, LPARAM lp) {
  int hit = static_cast<int>(wp);
  POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  HWND top = top_of(h);
  if (hit == HTCAPTION) {
    if (GetActiveWindow() != top) activate(top, WA_CLICKACTIVE);
    // Activation runs program code that may destroy the window; w must not be touched before this
    // check.
    if (!win_of(h)) return 0;
    // The button may have been released while the activation was handled. Tracking begun then
    // would have no release to end it, and the window would stick to the pointer. A maximised
    // window is not moved.
    if (!w->maximized && (async_state()[VK_LBUTTON] & 0x80)) start_track(w, 1, hit, p);
  } else if (hit == HTCLOSE || hit == HTMINBUTTON || hit == HTMAXBUTTON) {
    if ((hit == HTMINBUTTON && !(w->style & WS_MINIMIZEBOX)) || (hit == HTMAXBUTTON && !(w->style & WS_MAXIMIZEBOX)))
      return 0;
    // Has to come before pressed_button is set: if it ends an earlier caption button track on this
    // window, that clears the field.
    start_track(w, 3, hit, p);
    w->pressed_button = hit;
    g_track.inside = true;
    paint_nonclient(w);
  } else if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
    if (async_state()[VK_LBUTTON] & 0x80) start_track(w, 2, hit, p);
  } else if (hit == HTGROWBOX && (w->style & WS_THICKFRAME)) {
    if (async_state()[VK_LBUTTON] & 0x80) start_track(w, 2, hit, p);
  } else if (hit == HTVSCROLL || hit == HTHSCROLL) {
    int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
    ScrollBar& sb = bar_of(w, bar);
    if (sb.disabled) return 0;
    POINT o = window_origin_screen(h);
    POINT local{p.x - o.x, p.y - o.y};
    int part = scroll_part(w, bar, local);
    if (part < 0) return 0;
    start_track(w, 4, hit, p);
    g_track.bar = bar;
    g_track.part = part;
    g_track.inside = true;
    if (part == SB_THUMBTRACK) {
      RECT r = scrollbar_rect(w, bar);
      ScrollThumb t = scroll_thumb(sb, bar == SB_VERT ? r.bottom - r.top : r.right - r.left);
      g_track.thumb_off = (bar == SB_VERT ? local.y - r.top : local.x - r.left) - t.start;
      // The drag starts from the current position, so a first movement that does not change the
      // value sends nothing.
      sb.track = sb.pos;
    } else {
      // The first step goes out at once and repeating begins after 350 ms. The handler may have
      // ended the tracking, for instance by WM_CANCELMODE, and then no timer may be started.
      send_scroll(h, bar, part, 0);
      if (g_track.kind == 4) g_track.timer = SetTimer(nullptr, 0, 350, repeat_scroll);
    }
    if ((w = win_of(h))) paint_nonclient(w);
  } else if (hit == HTSYSMENU || hit == HTMENU) {
    if (GetActiveWindow() != top) activate(top, WA_CLICKACTIVE);
    // The hit code travels in the low four bits of the command, which system_command masks off
    // before comparing.
    if (win_of(h)) SendMessageA(h, WM_SYSCOMMAND, SC_MOUSEMENU + static_cast<WPARAM>(hit), lp);
  }
  return 0;
}

/* The window's text and font; none for any other message. */
std::optional<LRESULT> text_message(HWND h, Window* w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SETTEXT: {
      // A null pointer sets an empty title.
      w->title = lp ? reinterpret_cast<const char*>(lp) : "";
      if (has_caption(w->style)) {
        w->nc_dirty = true;
        if (visible(h)) frame_now_or_with_paint(w);
      }
      // A top-level window also has a title outside the drawn frame, kept by the display backend
      // and given to it as UTF-8.
      if (!w->parent) display::backend().window_title(h, ansi_to_utf8(w->title).c_str());
      return TRUE;
    }
    case WM_GETTEXT: {
      if (!lp || wp == 0) return 0;
      // The size in wp includes the ending zero. For the title "Hello" and a size of 4, "Hel" and
      // a zero are stored and 3 is returned.
      size_t n = std::min<size_t>(w->title.size(), wp - 1);
      std::memcpy(reinterpret_cast<char*>(lp), w->title.data(), n);
      reinterpret_cast<char*>(lp)[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->title.size());
    case WM_SETFONT:
      w->font = reinterpret_cast<HFONT>(wp);
      if (lp) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
  }
  return std::nullopt;
}

/* Keys the window does not use: Alt or F10 alone opens the menu bar,
** Alt+F4 closes, Alt+Space and Alt+letter go to the menus; none for any
** other message. */
std::optional<LRESULT> key_message(HWND h, Window* w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN:
      // Any ordinary key in between means that Alt or F10 was not pressed alone.
      g_menu_key = 0;
      return 0;
    case WM_SYSKEYDOWN:
      /* Alt, or F10 without Shift, pressed and released with nothing between
      ** opens the menu bar - when its press came here, not to the program. */
      g_menu_key = 0;
      // Bit 30 is set when the key was down already, so an automatic repeat does not count as a
      // press.
      if ((wp == VK_MENU || (wp == VK_F10 && GetKeyState(VK_SHIFT) >= 0)) && !(lp & (1 << 30)))
        g_menu_key = static_cast<UINT>(wp);
      // 0x2000 in the high word is bit 29, which says that Alt is held. The close goes to the
      // top-level window, even when a control has the focus.
      if (wp == VK_F4 && (HIWORD(lp) & 0x2000)) PostMessageA(top_of(h), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    // The release can come as either message, depending on whether the system still takes the key
    // for an Alt combination.
    case WM_SYSKEYUP:
    case WM_KEYUP: {
      bool open = g_menu_key && g_menu_key == wp;
      g_menu_key = 0;
      if (open) SendMessageA(top_of(h), WM_SYSCOMMAND, SC_KEYMENU, 0);
      return 0;
    }
    case WM_SYSCHAR:
      // The Alt of Alt+letter is released afterwards, and that release must not open the menu bar
      // as well.
      g_menu_key = 0;
      if (wp == ' ') {
        if (w->style & WS_SYSMENU) SendMessageA(h, WM_SYSCOMMAND, SC_KEYMENU, ' ');
      } else if (wp > ' ' && GetMenu(top_of(h))) {
        SendMessageA(top_of(h), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wp));
      }
      return 0;
  }
  return std::nullopt;
}

/* The colours of controls: dialog colours, and window colours for edit
** fields and lists; none for any other message. */
std::optional<LRESULT> colour_message(HWND h, Window* w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR:
      SetTextColor(reinterpret_cast<HDC>(wp), syscolor(COLOR_WINDOWTEXT));
      // The text background has to match the returned brush, or the text would stand in boxes of
      // another colour.
      SetBkColor(reinterpret_cast<HDC>(wp), syscolor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(syscolor_brush(COLOR_BTNFACE));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      SetTextColor(reinterpret_cast<HDC>(wp), syscolor(COLOR_WINDOWTEXT));
      SetBkColor(reinterpret_cast<HDC>(wp), syscolor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(syscolor_brush(COLOR_WINDOW));
  }
  return std::nullopt;
}

/* The mouse on the frame, the right button and the wheel; none for any
** other message. */
std::optional<LRESULT> mouse_message(HWND h, Window* w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCLBUTTONDOWN: return nc_button_down(h, w, wp, lp);
    case WM_NCLBUTTONUP:
      // A release over the frame ends the tracking, with 1 for the button going up.
      if (g_track.kind && g_track.h == h) track_mouse(1, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_NCLBUTTONDBLCLK: {
      int hit = static_cast<int>(wp);
      if (hit == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
        SendMessageA(h, WM_SYSCOMMAND, w->maximized ? SC_RESTORE : SC_MAXIMIZE, lp);
      else if (hit == HTSYSMENU)
        SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, lp);
      else if (hit == HTVSCROLL || hit == HTHSCROLL)
        return def_window_proc(h, WM_NCLBUTTONDOWN, wp, lp);
      return 0;
    }
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      // WM_CONTEXTMENU carries screen coordinates and WM_RBUTTONUP client ones. The frame's
      // message below is in screen coordinates already and passes lp on unchanged.
      ClientToScreen(h, &p);
      SendMessageA(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_NCRBUTTONUP:
      SendMessageA(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), lp);
      return 0;
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
      // A child hands these to its parent, whose default handling does the same, so they climb
      // until a window handles them or the top-level window answers 0.
      if (w->style & WS_CHILD) return SendMessageA(w->parent, msg, wp, lp);
      return 0;
  }
  return std::nullopt;
}

}  // namespace

/* The default handling of every message: the frame, activation, the
** cursor, erasing, text and font, the frame's mouse, keys for the menus,
** the colours of controls; 0 for any other. */
LRESULT def_window_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Window* w = win_of(h);
  if (!w) return 0;
  for (auto step : {text_message, mouse_message, key_message, colour_message}) {
    if (const std::optional<LRESULT> r = step(h, w, msg, wp, lp)) return *r;
  }
  switch (msg) {
    case WM_NCCREATE: {
      // From here on the shown flags lead, and the scroll bar functions keep the style bits in
      // step with them.
      w->vscroll.shown = (w->style & WS_VSCROLL) != 0;
      w->hscroll.shown = (w->style & WS_HSCROLL) != 0;
      return TRUE;
    }
    case WM_NCCALCSIZE: return 0;
    case WM_NCHITTEST: return nc_hittest(w, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    case WM_NCPAINT: paint_nonclient(w); return 0;
    case WM_NCACTIVATE:
      /* A top-level window's frame is its own surface's: drawn in the asked
      ** state and not marked for drawing since, it shows that state already
      ** (the run time asserts the active caption at every change of focus). */
      if (!(w->style & WS_CHILD) && (wp != 0) == w->nc_active && !w->nc_dirty && visible(h)) return TRUE;
      w->nc_active = wp != 0;
      if (visible(h) && has_caption(w->style)) frame_now_or_with_paint(w);
      else w->nc_dirty = true;
      return TRUE;
    case WM_ACTIVATE:
      // A nonzero high word means that the window is minimised, and then it takes no focus. Focus
      // already on the window or inside it is left where the program put it.
      if (LOWORD(wp) != WA_INACTIVE && !HIWORD(wp)) {
        HWND f = GetFocus();
        if (f != h && !IsChild(h, f)) SetFocus(h);
      }
      return 0;
    case WM_MOUSEACTIVATE:
      if (w->style & WS_CHILD) {
        LRESULT r = SendMessageA(w->parent, WM_MOUSEACTIVATE, wp, lp);
        // A nonzero answer from the parent decides; otherwise the default is to activate.
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_SETCURSOR:
      if (w->style & WS_CHILD) {
        // The parent gets the first say, and TRUE from it means that the cursor has been dealt
        // with.
        if (SendMessageA(w->parent, WM_SETCURSOR, wp, lp)) return TRUE;
      }
      apply_cursor_for(h, static_cast<short>(LOWORD(lp)), HIWORD(lp));
      return TRUE;
    case WM_ERASEBKGND: {
      HBRUSH b = w->cls->background;
      // Without a background brush nothing is erased, and 0 tells the caller so.
      if (!b) return 0;
      RECT r;
      GetClientRect(h, &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, b);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Beginning and ending the paint validates the update region even though nothing is drawn.
      // Without that WM_PAINT would keep coming.
      BeginPaint(h, &ps);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_CLOSE: DestroyWindow(h); return 0;
    case WM_SYSCOMMAND: system_command(h, wp, lp); return 0;
    case WM_WINDOWPOSCHANGED: {
      auto* p = reinterpret_cast<WINDOWPOS*>(lp);
      if (!(p->flags & SWP_NOMOVE))
        SendMessageA(h, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
      // The WM_MOVE handler may have destroyed the window, and w is read again for WM_SIZE.
      if (!(w = win_of(h))) return 0;
      if (!(p->flags & SWP_NOSIZE))
        SendMessageA(h, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : w->minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                     MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
      return 0;
    }
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    case WM_CANCELMODE:
      // Ends a press in progress on this window as if the button had been released, except that no
      // caption command is run.
      if (g_track.kind && g_track.h == h) end_track();
      if (GetCapture() == h) ReleaseCapture();
      return 0;
    case WM_SHOWWINDOW:
    case WM_PARENTNOTIFY:
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_GETDLGCODE:
      return 0;
  }
  return 0;
}

void system_command(HWND h, WPARAM cmd, LPARAM lp) {
  Window* w = win_of(h);
  if (!w) return;
  // The low four bits are not part of the command; SC_MOUSEMENU carries the hit code there.
  switch (cmd & 0xFFF0) {
    case SC_CLOSE:
      if (!(w->cls->style & CS_NOCLOSE)) SendMessageA(h, WM_CLOSE, 0, 0);
      break;
    case SC_MINIMIZE: ShowWindow(h, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(h, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(h, SW_RESTORE); break;
    case SC_KEYMENU: menu_key_command(h, lp); break;
    case SC_MOUSEMENU: menu_mouse_command(h, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); break;
    default: break;
  }
}

}  // namespace user

LRESULT DefWindowProcA(HWND h, UINT msg, WPARAM wp, LPARAM lp) { return user::def_window_proc(h, msg, wp, lp); }

LRESULT CallWindowProcA(WNDPROC proc, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  return proc ? proc(h, msg, wp, lp) : 0;
}

/* ---------------------------------------------------------------- window scroll bars */

using namespace user;

// Null for a missing window and for anything but the two window bars, so SB_CTL has to be handled
// before. The window is stored in out even when the result is null.
static ScrollBar* sbar(HWND h, int bar, Window** out) {
  Window* w = win_of(h);
  if (out) *out = w;
  if (!w || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  return bar == SB_HORZ ? &w->hscroll : &w->vscroll;
}

/* A bar that changed is drawn at once, unless the frame waits for its
** paint anyway (a window just made, whose list box is being filled item by
** item): that paint draws the bar as it is then. */
static void scroll_layout_changed(Window* w, bool was_shown, bool shown) {
  if (was_shown == shown) {
    // A mark that was already set means that a paint of the frame is due, so nothing is drawn now.
    const bool wartet = w->nc_dirty;
    w->nc_dirty = true;
    if (!wartet && visible(w->h)) paint_nonclient(w);
    return;
  }
  SetWindowPos(w->h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

/* The bar of a scroll-bar control (SB_CTL) is the control's own: the calls
** go to it as SBM_ messages. */
int SetScrollInfo(HWND h, int bar, const SCROLLINFO* si, BOOL redraw) {
  if (bar == SB_CTL) return si ? static_cast<int>(SendMessageA(h, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(si))) : 0;
  Window* w;
  ScrollBar* sb = sbar(h, bar, &w);
  if (!sb || !si) return 0;
  bool was = sb->shown;
  const ScrollBar vorher = *sb;
  bool scrollable = apply_scroll_info(*sb, *si);
  // With SIF_DISABLENOSCROLL a bar that has nothing to scroll stays visible but disabled; without
  // it, such a bar is hidden. A call that sets only the position changes neither.
  if (si->fMask & SIF_DISABLENOSCROLL) {
    sb->disabled = !scrollable;
    sb->shown = true;
  } else if (si->fMask & (SIF_RANGE | SIF_PAGE)) {
    sb->disabled = false;
    sb->shown = scrollable;
  }
  DWORD flag = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
  if (sb->shown) w->style |= flag;
  else w->style &= ~flag;
  /* A bar that looks as it did is not drawn again (a list box sets its
  ** bars after every change of its items, mostly to the same values). */
  const bool gleich = vorher.min == sb->min && vorher.max == sb->max && vorher.page == sb->page &&
                      vorher.pos == sb->pos && vorher.track == sb->track && vorher.shown == sb->shown &&
                      vorher.disabled == sb->disabled;
  // A bar that appears or goes is acted on even when redraw is false, since the client area
  // changes its size with it.
  if ((redraw && !gleich) || was != sb->shown) scroll_layout_changed(w, was, sb->shown);
  return sb->pos;
}

BOOL GetScrollInfo(HWND h, int bar, SCROLLINFO* si) {
  if (bar == SB_CTL) return si ? static_cast<BOOL>(SendMessageA(h, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(si))) : FALSE;
  ScrollBar* sb = sbar(h, bar, nullptr);
  if (!sb || !si) return FALSE;
  read_scroll_info(*sb, si, g_track.kind == 4);
  return TRUE;
}

int SetScrollPos(HWND h, int bar, int pos, BOOL redraw) {
  if (bar != SB_CTL && !sbar(h, bar, nullptr)) return 0;
  // Read before the change, since the old position is what the caller gets back.
  int old = GetScrollPos(h, bar);
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(h, bar, &si, redraw);
  return old;
}
int GetScrollPos(HWND h, int bar) {
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
  // 0 is returned for a missing bar as well, so it cannot be told from a bar that stands at 0.
  return GetScrollInfo(h, bar, &si) ? si.nPos : 0;
}
BOOL SetScrollRange(HWND h, int bar, int min, int max, BOOL redraw) {
  // SetScrollInfo returns a position, which cannot show a failure, so a missing bar is caught here
  // first.
  if (bar != SB_CTL && !sbar(h, bar, nullptr)) return FALSE;
  SCROLLINFO si{sizeof si, SIF_RANGE, min, max, 0, 0, 0};
  SetScrollInfo(h, bar, &si, redraw);
  return TRUE;
}
BOOL GetScrollRange(HWND h, int bar, int* min, int* max) {
  SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(h, bar, &si)) return FALSE;
  if (min) *min = si.nMin;
  if (max) *max = si.nMax;
  return TRUE;
}
BOOL ShowScrollBar(HWND h, int bar, BOOL show) {
  Window* w = win_of(h);
  if (!w) return FALSE;
  // With SB_CTL the handle is the scroll-bar control itself, which is shown or hidden as a whole.
  if (bar == SB_CTL) return ShowWindow(h, show ? SW_SHOW : SW_HIDE), TRUE;
  for (int b : {SB_HORZ, SB_VERT}) {
    if (bar != b && bar != SB_BOTH) continue;
    ScrollBar& sb = bar_of(w, b);
    bool was = sb.shown;
    sb.shown = show != 0;
    DWORD flag = b == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    if (sb.shown) w->style |= flag;
    else w->style &= ~flag;
    scroll_layout_changed(w, was, sb.shown);
    // Changing the layout sends messages that may destroy the window, so it is looked up again
    // before the next bar is touched.
    if (!(w = win_of(h))) return FALSE;
  }
  return TRUE;
}
BOOL EnableScrollBar(HWND h, UINT bar, UINT arrows) {
  Window* w = win_of(h);
  if (!w) return FALSE;
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessageA(h, SBM_ENABLE_ARROWS, arrows, 0));
  for (int b : {SB_HORZ, SB_VERT}) {
    if (static_cast<int>(bar) != b && static_cast<int>(bar) != SB_BOTH) continue;
    // The flag holds for the bar as a whole: ESB_DISABLE_BOTH sets it and every other value clears
    // it.
    bar_of(w, b).disabled = arrows == ESB_DISABLE_BOTH;
  }
  w->nc_dirty = true;
  if (visible(h)) paint_nonclient(w);
  return TRUE;
}

}  // namespace win
