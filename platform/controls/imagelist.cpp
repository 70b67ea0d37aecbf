/*
** The image list: pictures of one size kept by index and drawn with their
** transparent parts left out.
**
** Method. Every picture is a 32-bit bitmap of the list's size and a key
** colour: the pixels that are transparent (set bits of a mask bitmap, the
** mask colour of ImageList_AddMasked, the clear parts of an icon) are
** painted in the key, a colour that no pixel of the picture has, and
** drawing copies the bitmap without the key (TransparentBlt). A picture
** without transparent pixels has no key and is copied whole.
*/
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/controls.h"

namespace win {

struct IMAGELIST {
  int cx = 0, cy = 0;
  UINT flags = 0;
  int grow = 4;
  struct Picture {
    HBITMAP bitmap = nullptr;
    COLORREF key = CLR_NONE;
  };
  std::vector<Picture> pictures;
};

namespace {

constexpr uint32_t kNoPixel = 0xFFFFFFFFu;

uint32_t rgb_of(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
COLORREF colorref_of(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

/* A colour that none of the pixels has: a few unlikely ones are tried. */
uint32_t free_colour(const std::vector<uint32_t>& px) {
  for (uint32_t c = 0xFF00FF; c > 0; c -= 0x010001)
    if (std::find(px.begin(), px.end(), c) == px.end()) return c;
  return 0x010203;
}

/* The pixels of the part (x0, 0, cx, cy) of a bitmap, kNoPixel outside it. */
std::vector<uint32_t> pixels_of(HBITMAP bm, int x0, int cx, int cy) {
  std::vector<uint32_t> out(static_cast<size_t>(cx) * static_cast<size_t>(cy), kNoPixel);
  BITMAP info{};
  if (!bm || !GetObjectA(bm, sizeof info, &info)) return out;
  /* Copy through a 32-bit bitmap so that any depth reads the same. */
  HDC src = CreateCompatibleDC(nullptr), dst = CreateCompatibleDC(nullptr);
  HBITMAP tmp = CreateBitmap(cx, cy, 1, 32, nullptr);
  HGDIOBJ o1 = SelectObject(src, bm), o2 = SelectObject(dst, tmp);
  BitBlt(dst, 0, 0, cx, cy, src, x0, 0, SRCCOPY);
  gdi_flush(dst);
  PixelView v{};
  if (bitmap_pixels(tmp, &v)) {
    for (int y = 0; y < cy && y < v.height; ++y)
      for (int x = 0; x < cx && x < v.width; ++x) {
        if (x0 + x >= info.bmWidth || y >= info.bmHeight) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const char*>(v.pixels) + y * v.stride);
        out[static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x)] = row[x] & 0xFFFFFF;
      }
  }
  SelectObject(src, o1);
  SelectObject(dst, o2);
  DeleteObject(tmp);
  DeleteDC(src);
  DeleteDC(dst);
  return out;
}

/* Stores a picture from its pixels; kNoPixel marks the transparent ones. */
int store(HIMAGELIST l, int index, std::vector<uint32_t> px) {
  IMAGELIST::Picture p;
  if (std::find(px.begin(), px.end(), kNoPixel) != px.end()) {
    uint32_t key = free_colour(px);
    std::replace(px.begin(), px.end(), kNoPixel, key);
    p.key = colorref_of(key);
  }
  p.bitmap = CreateBitmap(l->cx, l->cy, 1, 32, nullptr);
  PixelView v{};
  if (!p.bitmap || !bitmap_pixels(p.bitmap, &v)) {
    if (p.bitmap) DeleteObject(p.bitmap);
    return -1;
  }
  for (int y = 0; y < l->cy && y < v.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(v.pixels) + y * v.stride);
    for (int x = 0; x < l->cx && x < v.width; ++x)
      row[x] = px[static_cast<size_t>(y) * static_cast<size_t>(l->cx) + static_cast<size_t>(x)] | 0xFF000000u;
  }
  if (index >= 0 && index < static_cast<int>(l->pictures.size())) {
    DeleteObject(l->pictures[static_cast<size_t>(index)].bitmap);
    l->pictures[static_cast<size_t>(index)] = p;
    return index;
  }
  if (l->pictures.size() == l->pictures.capacity()) l->pictures.reserve(l->pictures.size() + static_cast<size_t>(l->grow));
  l->pictures.push_back(p);
  return static_cast<int>(l->pictures.size()) - 1;
}

/* Adds one picture per list width of a bitmap; transparent(x, y, pixel)
** says which pixels are left out. */
template <class F>
int add_parts(HIMAGELIST l, HBITMAP image, F transparent) {
  BITMAP info{};
  if (!l || !image || !GetObjectA(image, sizeof info, &info)) return -1;
  int first = -1;
  for (int x0 = 0; x0 == 0 || x0 + l->cx <= info.bmWidth; x0 += l->cx) {
    std::vector<uint32_t> px = pixels_of(image, x0, l->cx, l->cy);
    for (int y = 0; y < l->cy; ++y)
      for (int x = 0; x < l->cx; ++x) {
        uint32_t& p = px[static_cast<size_t>(y) * static_cast<size_t>(l->cx) + static_cast<size_t>(x)];
        if (p != kNoPixel && transparent(x0 + x, y, p)) p = kNoPixel;
      }
    int i = store(l, -1, std::move(px));
    if (i < 0) return -1;
    if (first < 0) first = i;
  }
  return first;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow) {
  if (cx <= 0 || cy <= 0) return nullptr;
  auto* l = new IMAGELIST;
  l->cx = cx;
  l->cy = cy;
  l->flags = flags;
  l->grow = std::max(1, grow);
  l->pictures.reserve(static_cast<size_t>(std::max(0, initial)));
  return l;
}

BOOL ImageList_Destroy(HIMAGELIST l) {
  if (!l) return FALSE;
  for (auto& p : l->pictures) DeleteObject(p.bitmap);
  delete l;
  return TRUE;
}

int ImageList_Add(HIMAGELIST l, HBITMAP image, HBITMAP mask) {
  std::vector<uint32_t> bits;
  int mw = 0;
  if (mask && l && (l->flags & ILC_MASK)) {
    BITMAP info{};
    GetObjectA(mask, sizeof info, &info);
    mw = info.bmWidth;
    bits = pixels_of(mask, 0, mw, l->cy);
  }
  return add_parts(l, image, [&](int x, int y, uint32_t) {
    if (bits.empty() || x >= mw) return false;
    uint32_t m = bits[static_cast<size_t>(y) * static_cast<size_t>(mw) + static_cast<size_t>(x)];
    return m != kNoPixel && m != 0;
  });
}

int ImageList_AddMasked(HIMAGELIST l, HBITMAP image, COLORREF mask) {
  const bool use = l && (l->flags & ILC_MASK) && mask != CLR_NONE;
  const uint32_t key = rgb_of(mask);
  return add_parts(l, image, [&](int, int, uint32_t p) { return use && p == key; });
}

int ImageList_ReplaceIcon(HIMAGELIST l, int index, HICON icon) {
  if (!l || !icon) return -1;
  /* The icon is drawn twice, on black and on white: a pixel that differs
  ** is transparent. */
  std::vector<uint32_t> on[2];
  for (int k = 0; k < 2; ++k) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(l->cx, l->cy, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    RECT r{0, 0, l->cx, l->cy};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(k ? WHITE_BRUSH : BLACK_BRUSH)));
    DrawIconEx(dc, 0, 0, icon, l->cx, l->cy, 0, nullptr, DI_NORMAL);
    gdi_flush(dc);
    SelectObject(dc, old);
    on[k] = pixels_of(bm, 0, l->cx, l->cy);
    DeleteObject(bm);
    DeleteDC(dc);
  }
  for (size_t i = 0; i < on[0].size(); ++i)
    if (on[0][i] != on[1][i]) on[0][i] = kNoPixel;
  if (index >= static_cast<int>(l->pictures.size())) return -1;
  return store(l, index, std::move(on[0]));
}

int ImageList_GetImageCount(HIMAGELIST l) { return l ? static_cast<int>(l->pictures.size()) : 0; }

BOOL ImageList_GetIconSize(HIMAGELIST l, int* cx, int* cy) {
  if (!l) return FALSE;
  if (cx) *cx = l->cx;
  if (cy) *cy = l->cy;
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST l, int index, HDC dc, int x, int y, UINT style) {
  (void)style;
  if (!l || index < 0 || index >= static_cast<int>(l->pictures.size())) return FALSE;
  const IMAGELIST::Picture& p = l->pictures[static_cast<size_t>(index)];
  HDC src = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(src, p.bitmap);
  BOOL ok = p.key == CLR_NONE ? BitBlt(dc, x, y, l->cx, l->cy, src, 0, 0, SRCCOPY)
                              : TransparentBlt(dc, x, y, l->cx, l->cy, src, 0, 0, l->cx, l->cy, p.key);
  SelectObject(src, old);
  DeleteDC(src);
  return ok;
}

}  // namespace win
