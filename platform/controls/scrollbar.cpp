/*
** The scroll-bar control: a bar of its own (SBS_HORZ or SBS_VERT) that
** tells its parent what the user does with WM_HSCROLL / WM_VSCROLL (the
** control's window in lParam), exactly as the scroll bars of windows do:
** the arrows and the track repeat while held (after 350 ms, then every
** 50 ms, while the pointer stays on the part), the thumb sends
** SB_THUMBTRACK while dragged and SB_THUMBPOSITION where it is let go, and
** SB_ENDSCROLL ends every action. The keys do the same: arrows line by
** line, PgUp/PgDn by pages, Home/End to the ends. Like the original, the
** control does not move its position itself: its parent sets it
** (SBM_SETPOS, SetScrollInfo with SB_CTL).
*/
#include "platform/controls/controls_internal.h"
#include "platform/user/user_internal.h"

namespace win {
namespace controls {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;

struct Bar {
  user::ScrollBar sb;
  bool focus = false;
  int part = -1;       /* part held by the mouse, -1 none */
  bool inside = false; /* the pointer is still on that part */
  int thumb_off = 0;
};

bool vertical(HWND h) { return (style_of(h) & SBS_VERT) != 0; }

int length(HWND h) {
  RECT r = client_rect(h);
  return vertical(h) ? r.bottom : r.right;
}

int along(HWND h, LPARAM lp) { return vertical(h) ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp); }

void send(HWND h, int code, int pos = 0) {
  HWND parent = GetParent(h);
  if (parent)
    SendMessageA(parent, vertical(h) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<unsigned>(code), static_cast<unsigned>(pos)),
                 reinterpret_cast<LPARAM>(h));
}

void paint(HWND h, HDC dc, const Bar& b) {
  RECT r = client_rect(h);
  HBRUSH br = control_colors(h, dc, WM_CTLCOLORSCROLLBAR);
  if (style_of(h) & SBS_SIZEBOX) {
    DrawFrameControl(dc, &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    return;
  }
  /* The parent's own brush fills the track; the default keeps the dither. */
  if (br == GetSysColorBrush(COLOR_BTNFACE) || br == GetSysColorBrush(COLOR_SCROLLBAR)) br = nullptr;
  user::ScrollBar shown = b.sb;
  if (!enabled(h)) shown.disabled = true;
  int pressed = b.inside && (b.part == SB_LINEUP || b.part == SB_LINEDOWN) ? b.part : -1;
  user::draw_scroll_bar(dc, r, vertical(h), shown, pressed, b.part == SB_THUMBTRACK, br);
  if (b.focus) {
    user::ScrollBar at = shown;
    if (b.part == SB_THUMBTRACK) at.pos = at.track;
    RECT th = user::scroll_thumb_rect(r, vertical(h), at);
    if (!IsRectEmpty(&th)) {
      InflateRect(&th, -3, -3);
      DrawFocusRect(dc, &th);
    }
  }
}

void redraw(HWND h) {
  Bar* b = record_of<Bar>(h);
  if (b) draw_now(h, [&](HDC dc) { paint(h, dc, *b); });
}

void end_tracking(HWND h, Bar* b) {
  KillTimer(h, kRepeatTimer);
  int part = b->part;
  b->part = -1;
  if (part == SB_THUMBTRACK) send(h, SB_THUMBPOSITION, b->sb.track);
  if ((b = record_of<Bar>(h))) {
    send(h, SB_ENDSCROLL);
    redraw(h);
  }
}

int key_code(WPARAM vk) {
  switch (vk) {
    case VK_UP:
    case VK_LEFT: return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
  }
  return -1;
}

/* Applies new values and redraws; returns the position. */
int set_info(HWND h, Bar* b, const SCROLLINFO& si, bool redraw_now) {
  bool scrollable = user::apply_scroll_info(b->sb, si);
  if (si.fMask & SIF_DISABLENOSCROLL) b->sb.disabled = !scrollable;
  else if (si.fMask & (SIF_RANGE | SIF_PAGE)) b->sb.disabled = false;
  if (redraw_now) redraw(h);
  return b->sb.pos;
}

}  // namespace

LRESULT scrollbar_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Bar* b = record_for<Bar>(h, msg);
  if (!b) return DefWindowProcA(h, msg, wp, lp);
  switch (msg) {
    case WM_CREATE:
      b->sb = user::ScrollBar{};
      b->sb.max = 100;
      return 0;
    case WM_PAINT:
      paint_message(h, [&](HDC dc) { paint(h, dc, *b); });
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (b->sb.disabled || (style_of(h) & SBS_SIZEBOX)) return 0;
      if (style_of(h) & WS_TABSTOP) {
        SetFocus(h);
        if (!(b = record_of<Bar>(h))) return 0;
      }
      int len = length(h), at = along(h, lp);
      int part = user::scroll_part_at(b->sb, len, at);
      if (part < 0) return 0;
      SetCapture(h);
      b->part = part;
      b->inside = true;
      if (part == SB_THUMBTRACK) {
        b->thumb_off = at - user::scroll_thumb(b->sb, len).start;
        b->sb.track = b->sb.pos;
        redraw(h);
        return 0;
      }
      redraw(h);
      send(h, part);
      if ((b = record_of<Bar>(h)) && b->part >= 0) SetTimer(h, kRepeatTimer, 350, nullptr);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (b->part < 0) return 0;
      int len = length(h), at = along(h, lp);
      if (b->part == SB_THUMBTRACK) {
        int pos = user::scroll_thumb_value(b->sb, len, at - b->thumb_off);
        if (pos != b->sb.track) {
          b->sb.track = pos;
          redraw(h);
          send(h, SB_THUMBTRACK, pos);
        }
        return 0;
      }
      bool inside = user::scroll_part_at(b->sb, len, at) == b->part;
      RECT r = client_rect(h);
      inside = inside && PtInRect(&r, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      if (inside != b->inside) {
        b->inside = inside;
        redraw(h);
      }
      return 0;
    }
    case WM_LBUTTONUP:
      if (b->part >= 0) {
        end_tracking(h, b);
        if (GetCapture() == h) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (b->part >= 0) end_tracking(h, b);
      return 0;
    case WM_TIMER:
      if (wp == kRepeatTimer && b->part >= 0) {
        SetTimer(h, kRepeatTimer, 50, nullptr);
        /* A page repeat stops when the thumb has come under the pointer. */
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(h, &p);
        b->inside = user::scroll_part_at(b->sb, length(h), vertical(h) ? p.y : p.x) == b->part;
        if (b->inside) send(h, b->part);
      }
      return 0;
    case WM_KEYDOWN: {
      int code = key_code(wp);
      if (code >= 0 && enabled(h)) send(h, code);
      return 0;
    }
    case WM_KEYUP:
      if (key_code(wp) >= 0 && enabled(h)) send(h, SB_ENDSCROLL);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      b->focus = msg == WM_SETFOCUS;
      redraw(h);
      return 0;
    case WM_ENABLE: redraw(h); return 0;
    case SBM_GETPOS: return b->sb.pos;
    case SBM_SETPOS: {
      int old = b->sb.pos;
      SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, static_cast<int>(wp), 0};
      set_info(h, b, si, lp != 0);
      return old;
    }
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int old = b->sb.pos;
      SCROLLINFO si{sizeof si, SIF_RANGE, static_cast<int>(wp), static_cast<int>(lp), 0, 0, 0};
      set_info(h, b, si, msg == SBM_SETRANGEREDRAW);
      return old;
    }
    case SBM_GETRANGE:
      if (wp) *reinterpret_cast<int*>(wp) = b->sb.min;
      if (lp) *reinterpret_cast<int*>(lp) = b->sb.max;
      return 0;
    case SBM_ENABLE_ARROWS:
      b->sb.disabled = wp == ESB_DISABLE_BOTH;
      redraw(h);
      return TRUE;
    case SBM_SETSCROLLINFO:
      return lp ? set_info(h, b, *reinterpret_cast<const SCROLLINFO*>(lp), wp != 0) : 0;
    case SBM_GETSCROLLINFO:
      if (!lp) return FALSE;
      user::read_scroll_info(b->sb, reinterpret_cast<SCROLLINFO*>(lp), b->part == SB_THUMBTRACK);
      return TRUE;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

void describe_scrollbar(HWND h, std::string& out) {
  Bar* b = record_of<Bar>(h);
  if (!b) return;
  out += std::string(" kind scrollbar ") + (vertical(h) ? "vert" : "horz") + " range " + std::to_string(b->sb.min) +
         " " + std::to_string(b->sb.max) + " page " + std::to_string(b->sb.page) + " pos " + std::to_string(b->sb.pos);
  if (b->sb.disabled) out += " arrows-disabled";
}

}  // namespace controls
}  // namespace win
