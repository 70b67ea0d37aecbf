/*
** Geometry and look of a scroll bar, shared by the scroll bars of windows
** (non-client area) and the scroll-bar control.
**
** Along a bar of length len: an arrow button at each end (16 pixels, half
** the bar when it is shorter), between them the track with the thumb. The
** thumb's length follows the page (at least 8 pixels; 16 without a page)
** and its place the position within min .. max - page + 1. A bar whose
** range is empty, that is disabled or whose page covers the whole range
** has no thumb. The classic look: raised arrow buttons, a dithered track of
** face and highlight pixels, a raised thumb.
*/
#include <algorithm>

#include "platform/user/user_internal.h"

namespace win::user {

namespace {
constexpr int kArrow = 16;

int arrow_len(int len) { return std::min(kArrow, len / 2); }

HBRUSH dither_brush() {
  static HBRUSH dither = [] {
    HBITMAP bm = CreateBitmap(8, 8, 1, 1, nullptr);
    PixelView v;
    bitmap_pixels(bm, &v);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) v.pixels[y * v.stride / 4 + x] = ((x + y) & 1) ? 0xFFFFFF : 0;
    HBRUSH b = CreatePatternBrush(bm);
    DeleteObject(bm);
    return b;
  }();
  return dither;
}
}  // namespace

ScrollThumb scroll_thumb(const ScrollBar& sb, int bar_len) {
  const int a = arrow_len(bar_len);
  ScrollThumb t{a, 0, std::max(0, bar_len - 2 * a)};
  int range = sb.max - sb.min + 1;
  if (range <= 0 || sb.disabled || t.track_len < 8) return t;
  int page = sb.page;
  if (page > 0 && page >= range) return t;
  t.len = page > 0 ? std::max(8, static_cast<int>(static_cast<long long>(t.track_len) * page / range)) : kArrow;
  t.len = std::min(t.len, t.track_len);
  int span = range - std::max(page, 1);
  int pos = std::clamp(sb.pos - sb.min, 0, std::max(span, 0));
  t.start = a + (span > 0 ? static_cast<int>(static_cast<long long>(t.track_len - t.len) * pos / span) : 0);
  return t;
}

int scroll_part_at(const ScrollBar& sb, int bar_len, int at) {
  const int a = arrow_len(bar_len);
  if (at < a) return SB_LINEUP;
  if (at >= bar_len - a) return SB_LINEDOWN;
  ScrollThumb t = scroll_thumb(sb, bar_len);
  if (t.len == 0) return -1;
  if (at < t.start) return SB_PAGEUP;
  if (at >= t.start + t.len) return SB_PAGEDOWN;
  return SB_THUMBTRACK;
}

int scroll_thumb_value(const ScrollBar& sb, int bar_len, int thumb_at) {
  ScrollThumb t = scroll_thumb(sb, bar_len);
  int span = sb.max - sb.min + 1 - std::max(sb.page, 1);
  int room = t.track_len - t.len;
  if (room <= 0 || span <= 0) return sb.min;
  int along = std::clamp(thumb_at - arrow_len(bar_len), 0, room);
  return sb.min + static_cast<int>(static_cast<long long>(along) * span / room);
}

void draw_scroll_bar(HDC dc, const RECT& r, bool vert, const ScrollBar& sb, int pressed, bool tracking, HBRUSH track_brush) {
  int len = vert ? r.bottom - r.top : r.right - r.left;
  int a = arrow_len(len);
  UINT inact = (sb.disabled || sb.max < sb.min) ? UINT{DFCS_INACTIVE} : 0u;
  RECT a1 = vert ? RECT{r.left, r.top, r.right, r.top + a} : RECT{r.left, r.top, r.left + a, r.bottom};
  RECT a2 = vert ? RECT{r.left, r.bottom - a, r.right, r.bottom} : RECT{r.right - a, r.top, r.right, r.bottom};
  auto arrow = [&](RECT* ar, UINT kind, int part) {
    DrawFrameControl(dc, ar, DFC_SCROLL, kind | inact | (pressed == part ? DFCS_PUSHED | DFCS_FLAT : 0u));
  };
  arrow(&a1, vert ? DFCS_SCROLLUP : DFCS_SCROLLLEFT, SB_LINEUP);
  arrow(&a2, vert ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT, SB_LINEDOWN);
  RECT track = vert ? RECT{r.left, a1.bottom, r.right, a2.top} : RECT{a1.right, r.top, a2.left, r.bottom};
  if (IsRectEmpty(&track)) return;
  if (track_brush) {
    FillRect(dc, &track, track_brush);
  } else {
    COLORREF ot = SetTextColor(dc, syscolor(COLOR_BTNFACE)), ob = SetBkColor(dc, syscolor(COLOR_BTNHIGHLIGHT));
    FillRect(dc, &track, dither_brush());
    SetTextColor(dc, ot);
    SetBkColor(dc, ob);
  }
  if (inact) return;
  ScrollBar shown = sb;
  if (tracking) shown.pos = sb.track;
  RECT th = scroll_thumb_rect(r, vert, shown);
  if (!IsRectEmpty(&th)) DrawFrameControl(dc, &th, DFC_BUTTON, DFCS_BUTTONPUSH);
}

RECT scroll_thumb_rect(const RECT& r, bool vert, const ScrollBar& sb) {
  int len = vert ? r.bottom - r.top : r.right - r.left;
  ScrollThumb t = scroll_thumb(sb, len);
  if (t.len == 0) return RECT{};
  return vert ? RECT{r.left, r.top + t.start, r.right, r.top + t.start + t.len}
              : RECT{r.left + t.start, r.top, r.left + t.start + t.len, r.bottom};
}

bool apply_scroll_info(ScrollBar& sb, const SCROLLINFO& si) {
  if (si.fMask & SIF_RANGE) {
    sb.min = si.nMin;
    sb.max = si.nMax;
  }
  if (si.fMask & SIF_PAGE) sb.page = static_cast<int>(si.nPage);
  if (si.fMask & SIF_POS) sb.pos = si.nPos;
  int range = sb.max - sb.min + 1;
  if (sb.page > range) sb.page = std::max(range, 0);
  int maxpos = sb.max - std::max(sb.page - 1, 0);
  sb.pos = std::clamp(sb.pos, sb.min, std::max(sb.min, maxpos));
  return sb.max > sb.min && (sb.page == 0 || sb.page <= sb.max - sb.min);
}

void read_scroll_info(const ScrollBar& sb, SCROLLINFO* si, bool tracking) {
  if (si->fMask & SIF_RANGE) {
    si->nMin = sb.min;
    si->nMax = sb.max;
  }
  if (si->fMask & SIF_PAGE) si->nPage = static_cast<UINT>(sb.page);
  if (si->fMask & SIF_POS) si->nPos = sb.pos;
  if (si->fMask & SIF_TRACKPOS) si->nTrackPos = tracking ? sb.track : sb.pos;
}

}  // namespace win::user
