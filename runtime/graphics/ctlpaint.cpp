/*
** Painting owner-drawn push buttons, check boxes and radio buttons from
** their control state.
**
** For a push button the object's rectangle O is the whole button; for a
** check box or radio button it is the square box, and the caption stands
** beside it where the caption offsets put it. A control draws its content
** (pictures, the built-in glyphs or the standard box), its caption, its
** designer selection and its frame, in that order, in the colours resolved
** from its state, its own colours and the core's colour settings (made
** current for the time of the painting).
**
** The caption font is made once and kept in the state until the character
** cell or the font scale changes, so a press or a focus change repaints
** with the cached font.
*/
#include <algorithm>
#include <cstring>
#include <string>

#include "graphics/grafik.h"

using namespace win;
using namespace zgr;

namespace {

// Highlighting needs the focus and the kind's bit in zolm_hilitemode: 1 for push buttons, 2 for
// radio buttons, 4 for the rest. With a mode of 5, a focused radio button keeps its normal
// colours.
bool hervorgehoben(const CTLSTATE* st) {
  const int bit = st->kind == 'B' ? 1 : st->kind == 'R' ? 2 : 4;
  return st->focus && (zolm_hilitemode & bit);
}

// One component outside 0 to 255, such as -1, is enough to mean that the control has no colour of
// its own.
bool eigene_farbe(const CTLSTATE* st) {
  auto ok = [](int v) { return v >= 0 && v <= 255; };
  return ok(st->own_r) && ok(st->own_g) && ok(st->own_b);
}

COLORREF hintergrund(const CTLSTATE* st) {
  if (hervorgehoben(st)) return win_standard ? farbtabelle(4) : st->focus_background;
  return st->kind == 'B' ? GetSysColor(COLOR_BTNFACE) : st->background;
}

// The highlight goes first, then the control's own colour, then a system colour. A check box or
// radio button without win_standard ignores its own colour and takes text_colour. eigen may be
// built from invalid components, so it is used only after eigene_farbe has agreed.
COLORREF textfarbe(const CTLSTATE* st) {
  if (hervorgehoben(st)) return win_standard ? farbtabelle(3) : st->focus_text;
  const COLORREF eigen = RGB(st->own_r, st->own_g, st->own_b);
  if (st->kind == 'B') return eigene_farbe(st) ? eigen : GetSysColor(COLOR_BTNTEXT);
  if (win_standard) return eigene_farbe(st) ? eigen : GetSysColor(COLOR_WINDOWTEXT);
  return st->text_colour;
}

/* The background behind pictures and the hatch of a disabled control. */
COLORREF flaeche(const CTLSTATE* st) { return st->framed ? hintergrund(st) : st->background; }

/* Offsets of the main window's level, subtracted before raw drawing calls. */
struct Versatz {
  int dx = 0, dy = 0;
  explicit Versatz(int level) {
    // Other levels keep 0, 0. Helpers that take the level get the unshifted coordinates; only
    // direct GDI calls subtract dx and dy.
    if (level == 0) versatz(&dx, &dy);
  }
};

// Measures with the font selected into dc, so the caller must select the right one first. It
// rewrites width and height of each line and returns the widest line in mw and the stacked height
// in sh.
void schrift_messen(CTLSTATE* st, HDC dc, int* mw, int* sh) {
  *mw = *sh = 0;
  for (int i = 0; i < st->line_count; ++i) {
    CAPLINE& l = st->lines[i];
    SIZE s{0, 0};
    GetTextExtentPoint32A(dc, l.text, l.length, &s);
    // An empty line gets the font's height, so that a blank row still takes its place in the
    // stack.
    if (l.length == 0) {
      TEXTMETRICA tm{};
      GetTextMetricsA(dc, &tm);
      s.cy = tm.tmHeight;
    }
    l.width = s.cx;
    l.height = s.cy;
    *mw = std::max(*mw, static_cast<int>(s.cx));
    *sh += s.cy;
  }
}

// Bit 2 of the text font flags makes the font bold, bit 4 italic. A width of 0 leaves the choice
// of a matching width to GDI. The caller owns the font.
HFONT schrift_machen(const CTLSTATE* st, int height, int width, const char* face) {
  const int flags = textfont_flags();
  return CreateFontA(height, width, 0, 0, (flags & 2) ? FW_BOLD : FW_NORMAL, (flags & 4) ? 1 : 0, 0, 0,
                     zeichensatz(), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                     face ? face : "Arial");
}

// Makes sure st->font fits the cell size and scale. Only a font made here or by __grobj_fit_font
// belongs to the control and may be deleted; the shared screen font must not be.
void schrift_holen(CTLSTATE* st, int cw, int ch) {
  /* the shared screen font is fetched anew: a changed zoom makes the
  ** screen fonts again and deletes the one the control drew with */
  if (st->font && st->font_shared) st->font = kern_font(-1);
  // A font shrunk by __grobj_fit_font stays cached under the same cell and scale, so the next
  // painting starts from the shrunken one.
  if (st->font && st->font_cw == cw && st->font_ch == ch && st->last_font_scale == st->font_scale) return;
  if (st->font && !st->font_shared) DeleteObject(st->font);
  if (st->font_scale != 1.0) {
    // The height is the cell height times the scale, cut to whole pixels: 20 at 0.75 gives 15.
    st->font = schrift_machen(st, static_cast<int>(ch * st->font_scale), 0, st->face);
    st->font_shared = 0;
  } else {
    st->font = kern_font(-1);
    st->font_shared = 1;
  }
  st->font_cw = cw;
  st->font_ch = ch;
  st->last_font_scale = st->font_scale;
}

void unterstreichen(HDC dc, const CAPLINE& l, int x, int y, const RECT* clip, COLORREF c) {
  // -1 means no mnemonic. A "&" at the very end of the line gives an index equal to the length,
  // with no character to underline.
  if (l.mnemonic < 0 || l.mnemonic >= l.length) return;
  SIZE a{0, 0}, b{0, 0};
  // The text widths up to and including the mnemonic character give the two ends of the line,
  // wherever the character stands.
  GetTextExtentPoint32A(dc, l.text, l.mnemonic, &a);
  GetTextExtentPoint32A(dc, l.text, l.mnemonic + 1, &b);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  int x1 = x + a.cx, x2 = x + b.cx;
  const int yl = y + tm.tmAscent + 1;
  // The clip rectangle passed to ExtTextOutA does not act on LineTo, so the line is cut to it by
  // hand.
  if (clip) {
    x1 = std::max<int>(x1, clip->left);
    if (x2 < clip->left || x1 > clip->right) return;
    x2 = std::min<int>(x2, clip->right);
    if (yl < clip->top || yl >= clip->bottom) return;
  }
  HPEN p = CreatePen(PS_SOLID, 1, c);
  HGDIOBJ alt = SelectObject(dc, p);
  MoveToEx(dc, x1, yl, nullptr);
  LineTo(dc, x2, yl);
  SelectObject(dc, alt);
  DeleteObject(p);
}

/* The picture of the control's state in R; returns where it went. */
GRECT bild_malen(int level, CTLSTATE* st, HDC dc, const GRECT& R, int cw, int ch) {
  PICREC* const* p = st->pictures;
  PICREC* bild;
  // Slots 0 to 3 hold the normal, pressed, focused and focused-pressed pictures. A missing one
  // falls back to a simpler state: 3 to 1 to 0, 2 to 0.
  if (!st->focus) {
    bild = st->pressed && p[1] ? p[1] : p[0];
  } else if (!st->pressed) {
    bild = p[2] ? p[2] : p[0];
  } else {
    bild = p[3] ? p[3] : p[1] ? p[1] : p[0];
  }
  if (!bild) {
    __fill_rect(level, dc, R.x, R.y, R.w, R.h, static_cast<HBRUSH>(std_objekt(BRUSH_FACE)));
    // The zero width tells knopf_text that there is no picture to keep clear of.
    return GRECT{R.x, R.y, 0, 0};
  }
  int pw = bild->width, ph = bild->height;
  switch (st->pic_mode) {
    case 'G':
      pw = static_cast<int>(cw * st->pic_wfactor);
      ph = static_cast<int>(ch * st->pic_hfactor);
      break;
    case 'T':
      pw = R.w;
      ph = R.h;
      break;
    case 'A':
      // The width must be worked out before ph is overwritten. A 32 by 16 picture in a height of
      // 24 becomes 48 by 24.
      pw = ph > 0 ? R.h * pw / ph : 0;
      ph = R.h;
      break;
    default: break;
  }
  // The cut to R works on each side separately, so a picture that is too wide loses its
  // proportions: 48 by 24 in a width of 40 becomes 40 by 24.
  pw = std::min(pw, R.w);
  ph = std::min(ph, R.h);
  int px;
  const int rand = ch * 3 / 20;
  if (st->pic_align == 'M') {
    px = R.x + (R.w - pw) / 2;
  } else if (st->pic_align == 'R') {
    px = std::max(R.x, R.x + R.w - pw - rand);
  } else {
    // The margin is dropped when the picture would not fit beside it: with R.w 50, pw 48 and a
    // margin of 3, 51 exceeds 50 and the picture starts at R.x.
    px = R.x + rand + pw > R.x + R.w ? R.x : R.x + rand;
  }
  const GRECT P{px, R.y + (R.h - ph) / 2, pw, ph};
  const bool natuerlich = st->pic_mode == 'O' && bild->width <= R.w && bild->height <= R.h;
  // All of R is filled first, because the picture may cover only part of it.
  __fill_rect_color(level, dc, R.x, R.y, R.w, R.h, flaeche(st));
  __picrec_draw(level, bild, dc, natuerlich, P.x, P.y, P.w, P.h, 0);
  return P;
}

/* The standard check box and radio button (style 0) on the box O. */
void standard_malen(int level, CTLSTATE* st, HDC dc, const GRECT& O) {
  const int alt_rop = SetROP2(dc, R2_COPYPEN);
  const bool hell = hervorgehoben(st);
  // Holds the fill brush only when it was created here; brushes from std_objekt are shared and
  // must not reach the DeleteObject at the end.
  HBRUSH eigen = nullptr;
  HBRUSH fuell;
  COLORREF marke;
  if (st->edges_3d) {
    if (hell) {
      fuell = eigen = CreateSolidBrush(hintergrund(st));
    } else {
      fuell = static_cast<HBRUSH>(std_objekt(st->focus || st->disabled ? BRUSH_FACE : BRUSH_WINDOW));
    }
    marke = hell ? textfarbe(st) : RGB(0, 0, 0);
  } else {
    fuell = eigen = CreateSolidBrush(hell ? hintergrund(st) : st->background);
    marke = hell ? textfarbe(st) : st->text_colour;
  }
  if (st->disabled) marke = GetSysColor(COLOR_BTNSHADOW);
  const Versatz v(level);
  const int x = O.x - v.dx, y = O.y - v.dy, r = x + O.w, b = y + O.h;
  if (st->kind == 'R' && st->edges_3d) {
    HGDIOBJ alt_p = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ alt_b = SelectObject(dc, std_objekt(BRUSH_SHADOW));
    // Arcs run counter-clockwise, so this chord from the upper right to the lower left corner
    // fills the upper left half in shadow; the next one fills the lower right half in highlight.
    // The smaller ellipse then covers all but a rim of one pixel.
    Chord(dc, x, y, r, b, r, y, x, b);
    SelectObject(dc, std_objekt(PEN_HIGHLIGHT));
    SelectObject(dc, std_objekt(BRUSH_HIGHLIGHT));
    Chord(dc, x, y, r, b, x, b, r, y);
    const int d = O.h - 2;
    SelectObject(dc, fuell);
    SelectObject(dc, std_objekt(PEN_SHADOW));
    Ellipse(dc, x + 1, y + 1, x + 1 + d, y + 1 + d);
    SelectObject(dc, std_objekt(PEN_FACE));
    // Repaints the lower right half of the inner outline in the face colour, over the shadow
    // outline the ellipse has just drawn.
    Arc(dc, x + 1, y + 1, x + 1 + d, y + 1 + d, x + 1, y + 1 + d, x + 1 + d, y + 1);
    SelectObject(dc, alt_b);
    SelectObject(dc, alt_p);
    if (st->pressed) {
      // The dot is half the inner diameter and centred: a box of 18 gives d 16 and q 4, so a dot
      // of 8 starts 5 pixels in.
      const int q = d / 4;
      __grobj_dot(level, dc, marke, O.x + 1 + q, O.y + 1 + q, d - 2 * q);
    }
  } else if (st->kind == 'R') {
    HPEN p = CreatePen(PS_SOLID, 1, marke);
    __draw_frames(level, dc, st->focus ? 2 : 1, 1, O.x, O.y, O.w, O.h, p, fuell);
    DeleteObject(p);
    if (st->pressed) {
      // The inset is at least 3 pixels: a height of 18 gives 4 and a dot of 10, a height of 11
      // gives 3 and a dot of 5.
      const int i = O.h / 6 > 1 ? O.h / 6 + 1 : 3;
      __grobj_dot(level, dc, marke, O.x + i, O.y + i, O.h - 2 * i);
    }
  } else if (st->edges_3d) {
    __grobj_edge(level, dc, 5, 0, 1, O.x, O.y, O.w, O.h);
    __fill_rect(level, dc, O.x + 2, O.y + 2, O.w - 4, O.h - 4, fuell);
    if (st->pressed) __grobj_tick(level, dc, marke, O.x + 2, O.y + 2, O.w - 4, O.h - 4);
  } else {
    HPEN p = CreatePen(PS_SOLID, 1, marke);
    __draw_frames(level, dc, st->focus ? 2 : 1, 0, O.x, O.y, O.w, O.h, p, fuell);
    if (st->pressed) {
      HGDIOBJ alt = SelectObject(dc, p);
      __draw_line(level, dc, O.x + 1, O.y + 1, O.x + O.w - 1, O.y + O.h - 1);
      __draw_line(level, dc, O.x + 1, O.y + O.h - 2, O.x + O.w - 1, O.y);
      SelectObject(dc, alt);
    }
    DeleteObject(p);
  }
  if (eigen) DeleteObject(eigen);
  SetROP2(dc, alt_rop);
}

// Edge styles 0 and 1 are the released and pressed push button; 2, 3 and 4 are the box released,
// pressed, and pressed while pressed_look is set. With the focus, a black frame takes the
// outermost pixel and the edge moves in by one.
void rahmen_malen(int level, CTLSTATE* st, HDC dc, const GRECT& O) {
  const int stil = st->kind == 'B' ? (st->pressed ? 1 : 0) : st->pressed && st->pressed_look ? 4 : st->pressed ? 3 : 2;
  if (!st->focus) {
    __grobj_edge(level, dc, stil, 0, st->edges_3d, O.x, O.y, O.w, O.h);
    return;
  }
  HGDIOBJ alt = SelectObject(dc, GetStockObject(BLACK_PEN));
  __draw_frame(level, dc, O.x, O.y, O.w, O.h);
  SelectObject(dc, alt);
  __grobj_edge(level, dc, stil, 1, st->edges_3d, O.x + 1, O.y + 1, O.w - 2, O.h - 2);
}

// Scales each channel by 1 + f and clamps it: at 0.25, 200 becomes 250 and 220 becomes 255. Black
// stays black.
COLORREF getoent(COLORREF c, double f) {
  auto k = [f](int v) { return std::clamp(static_cast<int>(v + v * f), 0, 255); };
  return RGB(k(GetRValue(c)), k(GetGValue(c)), k(GetBValue(c)));
}

// Narrows the text area T to the space beside the picture, shrinks the font if the caption is
// still too large, then places and draws line by line. The extent actually used goes to the focus
// frame.
void knopf_text(int level, CTLSTATE* st, HDC dc, const GRECT& O, const GRECT& R, const GRECT& P, int cw, int ch,
                HWND wnd, int mw, int sh) {
  const int E = R.x + R.w, F = static_cast<int>(cw * st->h_offset);
  GRECT T{R.x, R.y, R.w, R.h};
  bool neben = false;
  if (P.w > 0 && st->pic_align == 'R') {
    T.x = R.x + std::max(F, 0);
    T.w = (P.x - R.x) - F;
    neben = true;
  } else if (P.w > 0 && st->pic_align == 'L') {
    T.x = P.x + P.w + F;
    T.w = E - (P.x + P.w) - F;
    neben = true;
  }
  // With no picture, or fewer than 10 pixels left beside it, the caption takes the full inner area
  // and may lie over the picture.
  if (P.w == 0 || T.w < 10) {
    T.x = R.x;
    T.w = R.w;
    neben = false;
  }
  if (mw > T.w - 4 || sh > T.h - 2) {
    // The width asked for is never more than the present one, so a caption that is only too tall
    // is not widened.
    __grobj_fit_font(st, dc, std::min(T.w - 4, mw), T.h - 2);
    SelectObject(dc, st->font);
    // mw and sh still describe the old font, and the placement below depends on them.
    schrift_messen(st, dc, &mw, &sh);
  }
  int N;
  if (st->v_offset != 0) {
    N = std::clamp(O.y + static_cast<int>(ch * st->v_offset), R.y, R.y + R.h);
    // The height must shrink by the distance the top moves before T.y is overwritten.
    T.h -= N - T.y;
    T.y = N;
  } else {
    N = sh > T.h ? T.y : T.y + (T.h - sh) / 2;
  }
  // A pressed caption moves one pixel down, and each line one pixel right below. oben is taken
  // afterwards so that the focus frame moves along.
  if (st->pressed) ++N;
  const Versatz v(level);
  const int oben = N;
  int links = T.x + T.w, breit = 0;
  const COLORREF farbe = textfarbe(st);
  for (int i = 0; i < st->line_count; ++i) {
    const CAPLINE& l = st->lines[i];
    int x;
    if (st->h_offset == 0) {
      x = l.width > T.w ? T.x : T.x + (T.w - l.width) / 2 - 1;
    } else if (neben) {
      x = T.x;
    } else {
      // Measured from the outer rectangle and E, not from T, so that changing T here gives the
      // same result for each further line.
      x = std::clamp(O.x + F, R.x, E);
      T.x = x;
      T.w = E - x;
    }
    if (st->pressed) ++x;
    const RECT clip{T.x - v.dx, T.y - v.dy, T.x + T.w - v.dx, T.y + T.h - v.dy};
    if (st->disabled) {
      // The highlight copy goes first, one pixel down and right; the shadow copy over it gives the
      // engraved look.
      SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
      ExtTextOutA(dc, x + 1 - v.dx, N + 1 - v.dy, ETO_CLIPPED, &clip, l.text, static_cast<UINT>(l.length), nullptr);
      SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
      ExtTextOutA(dc, x - v.dx, N - v.dy, ETO_CLIPPED, &clip, l.text, static_cast<UINT>(l.length), nullptr);
    } else {
      SetTextColor(dc, farbe);
      ExtTextOutA(dc, x - v.dx, N - v.dy, ETO_CLIPPED, &clip, l.text, static_cast<UINT>(l.length), nullptr);
      unterstreichen(dc, l, x - v.dx, N - v.dy, &clip, farbe);
    }
    links = std::min(links, x);
    breit = std::max(breit, std::min(l.width, T.w));
    N += l.height;
  }
  __grobj_focus_frame(level, st, dc, links, oben, breit, std::min(sh, T.h), wnd);
}

void kasten_text(int level, CTLSTATE* st, HDC dc, const GRECT& O, const GRECT& R, int cw, int ch, HWND wnd) {
  const CAPLINE& l = st->lines[0];
  const double h = st->h_offset, vo = st->v_offset;
  int x, y;
  // Offsets are in characters and choose the side. 0 is one cell right of the box, 100 and more
  // counts on from its right edge, -100 and less ends the caption left of it, and values between
  // count from its left edge. With cw 8, -101.5 leaves a gap of 12 pixels.
  if (h == 0) x = R.x + R.w + cw;
  else if (h >= 100) x = O.x + O.w + static_cast<int>(cw * (h - 100));
  else if (h > -100) x = O.x + 2 + static_cast<int>(cw * h);
  else x = O.x - l.width - static_cast<int>(cw * -(h + 100));
  // Likewise, 0 centres the caption on the box, 100 and more puts it above, -100 and less below,
  // and values between count from the top edge.
  if (vo == 0) y = R.y - (l.height - R.h) / 2;
  else if (vo >= 100) y = O.y - l.height - static_cast<int>(ch * (vo - 100));
  else if (vo > -100) y = O.y + static_cast<int>(ch * vo);
  else y = O.y + O.h + static_cast<int>(ch * -(vo + 100));
  // __grobj_in_area tests this rectangle too, so a click on the caption counts as one on the box.
  // It is kept without the level's offsets.
  st->cap_x = x;
  st->cap_y = y;
  st->cap_w = l.width;
  st->cap_h = l.height;
  // The frame comes before the text because with the focus it is a filled shape that would cover
  // the caption.
  if (st->focus_frame || st->selected) __grobj_focus_frame(level, st, dc, x, y, l.width, l.height, wnd);
  const Versatz v(level);
  if (st->disabled) {
    const COLORREF c = hintergrund(st);
    SetTextColor(dc, getoent(c, 0.25));
    TextOutA(dc, x + 1 - v.dx, y + 1 - v.dy, l.text, l.length);
    SetTextColor(dc, getoent(c, -0.35));
    TextOutA(dc, x - v.dx, y - v.dy, l.text, l.length);
  } else {
    SetTextColor(dc, textfarbe(st));
    TextOutA(dc, x - v.dx, y - v.dy, l.text, l.length);
    unterstreichen(dc, l, x - v.dx, y - v.dy, nullptr, textfarbe(st));
  }
}

}  // namespace

extern "C" {

void __grobj_draw_control(int level, CTLSTATE* st, HDC dc, int x, int y, int w, int h, int cw, int ch, HWND wnd) {
  if (!st || !dc) return;
  // The call with 1 at the end undoes this switch, so no return may come between the two.
  farbe_schalter(0, st->colour_setting, st->look_setting);
  st->changed = 0;
  const GRECT O{x, y, w, h};
  GRECT R = O;
  const bool kasten = st->kind != 'B';
  if (st->framed) {
    const int n = !kasten && !st->edges_3d ? 3 : 2;
    R = GRECT{R.x + n, R.y + n, R.w - 2 * n, R.h - 2 * n};
  }
  // The shift applies to the content only; it is taken back before the caption is placed against
  // R.
  if (kasten && st->pressed_look) ++R.x, ++R.y;
  if (!kasten && st->type >= 1 && st->type <= 5) {
    const char klasse = R.h > 31 ? 'G' : 'K';
    // Loading frees and reloads the pictures, so it happens only when the class changes. A reset
    // sets the class to a blank, which forces a load at the next painting. A failed load sets the
    // type to 0, and the button is then drawn as a plain face.
    if (klasse != st->size_class) __grobj_load_size_class(st, klasse);
  }
  GRECT P = R;
  if (kasten && st->type == 1) {
    __fill_rect(level, dc, R.x, R.y, R.w, R.h, static_cast<HBRUSH>(std_objekt(BRUSH_FACE)));
    if (st->pressed) __grobj_check_mark(level, dc, R.x, R.y, R.w, R.h);
  } else if (kasten && st->type == 2) {
    __grobj_diamond(level, dc, st->pressed, R.x, R.y, R.w, R.h);
  } else if (st->type != 0) {
    P = bild_malen(level, st, dc, R, cw, ch);
  } else if (!kasten) {
    __fill_rect_color(level, dc, R.x, R.y, R.w, R.h, hintergrund(st));
    P = GRECT{R.x, R.y, 0, 0};
  } else {
    standard_malen(level, st, dc, O);
  }
  if (st->type != 0 && st->disabled) __grobj_disabled_hatch(level, dc, P.x, P.y, P.w, P.h, flaeche(st));
  if (kasten && st->pressed_look) --R.x, --R.y;
  __grobj_draw_caption(level, st, dc, &O, &R, &P, cw, ch, wnd);
  if (st->selected) __grobj_sel_frame(level, dc, O.x, O.y, O.w, O.h, 0, st->background);
  // The standard box has already drawn its own border. Other unframed controls get a black focus
  // frame only if no picture shows their focused state.
  if (!kasten || st->type != 0) {
    if (st->framed) {
      rahmen_malen(level, st, dc, O);
    } else if (st->focus && !(st->pressed ? st->pictures[3] : st->pictures[2])) {
      HGDIOBJ alt = SelectObject(dc, GetStockObject(BLACK_PEN));
      __draw_frame(level, dc, O.x, O.y, O.w, O.h);
      SelectObject(dc, alt);
    }
  }
  farbe_schalter(1, 0, 0);
}

void __grobj_draw_caption(int level, CTLSTATE* st, HDC dc, const GRECT* outer, const GRECT* inner, const GRECT* pic,
                          int cw, int ch, HWND wnd) {
  if (!st || st->line_count == 0) return;
  // Must run before the font is selected, since it may delete the old one and put another in its
  // place.
  schrift_holen(st, cw, ch);
  HGDIOBJ alt_font = SelectObject(dc, st->font);
  const int alt_modus = SetBkMode(dc, TRANSPARENT);
  const COLORREF alt_farbe = GetTextColor(dc);
  int mw, sh;
  schrift_messen(st, dc, &mw, &sh);
  if (st->kind == 'B') {
    knopf_text(level, st, dc, *outer, *inner, *pic, cw, ch, wnd, mw, sh);
  } else {
    kasten_text(level, st, dc, *outer, *inner, cw, ch, wnd);
  }
  SetTextColor(dc, alt_farbe);
  SelectObject(dc, alt_font);
  SetBkMode(dc, alt_modus);
}

// A push button gets the dotted rectangle, drawn over its text when focused or pressed. A box gets
// a filled rounded rectangle when focused.
void __grobj_focus_frame(int level, CTLSTATE* st, HDC dc, int x, int y, int w, int h, HWND wnd) {
  const Versatz v(level);
  if (st->kind == 'B') {
    if (!st->focus && !st->pressed) return;
    HGDIOBJ alt = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const RECT r{x - 2 - v.dx, y - v.dy, x + w + 2 - v.dx, y + h - v.dy};
    DrawFocusRect(dc, &r);
    SelectObject(dc, alt);
    return;
  }
  if (st->focus) {
    HPEN p = CreatePen(PS_INSIDEFRAME, 1, st->highlight);
    HBRUSH b = CreateSolidBrush(hintergrund(st));
    HGDIOBJ alt_p = SelectObject(dc, p), alt_b = SelectObject(dc, b);
    const int alt_rop = SetROP2(dc, R2_COPYPEN);
    RoundRect(dc, x - 2 - v.dx, y - v.dy, x + w + 2 - v.dx, y + h - v.dy, 6, 6);
    SetROP2(dc, alt_rop);
    SelectObject(dc, alt_b);
    SelectObject(dc, alt_p);
    DeleteObject(b);
    DeleteObject(p);
  } else if (!malt_objekte) {
    // Without the focus, the area of an earlier frame, with one pixel more on each side, is marked
    // for repainting to remove it.
    ungueltig(level, wnd, x - 3, y - 1, w + 6, h + 2, false);
  }
}

// Replaces st->font by one of the same face in which the caption fits w by h. dc keeps its old
// selection, so the caller must select the new font itself.
void __grobj_fit_font(CTLSTATE* st, HDC dc, int w, int h) {
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  int mw = 0, sh = 0;
  schrift_messen(st, dc, &mw, &sh);
  // The first guess scales the average character width by wanted over measured width: 60 wanted,
  // 96 measured and an average of 8 give 5.
  int breite = mw > 0 ? std::max(1, w * static_cast<int>(tm.tmAveCharWidth) / mw) : 1;
  int hoehe = std::max(1, static_cast<int>(tm.tmHeight));
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, sizeof face, face);
  HGDIOBJ alt = GetCurrentObject(dc, OBJ_FONT);
  HFONT f = nullptr;
  // Each further round lowers the width, the height or both by one, and neither goes below 1, so
  // the loop ends even if the caption never fits.
  while (true) {
    f = schrift_machen(st, hoehe, breite, face);
    SelectObject(dc, f);
    schrift_messen(st, dc, &mw, &sh);
    bool anders = false;
    if (w < mw && breite > 1) --breite, anders = true;
    if (h < sh && hoehe > 1) --hoehe, anders = true;
    if (!anders) break;
    SelectObject(dc, alt);
    DeleteObject(f);
  }
  SelectObject(dc, alt);
  if (st->font && !st->font_shared) DeleteObject(st->font);
  st->font = f;
  st->font_shared = 0;
}

}  // extern "C"
