/*
** Mock-ups of window controls in the mask designer: edit fields, list and
** combo boxes, scroll bars, static texts and frames, drawn as imitations
** in their pixel rectangle so that they can be selected, moved and sized
** like the owner-drawn controls.
**
** A mock-up takes the background of its window (colour index 0 for the
** main window, 1 for sub-windows); a scroll bar's track is moved 32 units
** away from the window colour when the two would look alike. A static text
** reads its frame, font and alignment from the control attribute text when
** that has at least 35 characters.
*/
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graphics/grafik.h"

using namespace win;
using namespace zgr;

namespace {

// Font and alignment of a static text. Size 0 and an empty face mean that the attribute text gave
// none; other control kinds pass it on with these defaults.
struct Schrift {
  std::string face;
  int groesse = 0;
  char ausrichtung = 'L';
  bool fett = false, kursiv = false;
};

// The two colours count as alike only when red, green and blue each differ by less than 5; one
// clearly different channel leaves the system colour as it is.
COLORREF spur_farbe(COLORREF objekt) {
  COLORREF c = GetSysColor(COLOR_SCROLLBAR);
  auto nah = [](int a, int b) { return std::abs(a - b) < 5; };
  if (nah(GetRValue(c), GetRValue(objekt)) && nah(GetGValue(c), GetGValue(objekt)) &&
      nah(GetBValue(c), GetBValue(objekt))) {
    const int y = (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
    // The average brightness picks the direction, so a light track gets darker and a dark one
    // lighter: 192,192,192 becomes 160,160,160 and 10,10,10 becomes 42,42,42. The clamp keeps each
    // channel within 0 to 255.
    const int d = y > 127 ? -32 : 32;
    auto k = [d](int v) { return std::clamp(v + d, 0, 255); };
    c = RGB(k(GetRValue(c)), k(GetGValue(c)), k(GetBValue(c)));
  }
  return c;
}

// Draws the text in one or two clipped lines inside r and puts the context's font, text colour and
// background mode back afterwards.
void text_malen(int level, const TEXTOBJ* t, HDC dc, GRECT r, const Schrift& s, int ch) {
  if (!t->text || !*t->text) return;
  const int alt_modus = SetBkMode(dc, TRANSPARENT);
  const COLORREF alt_farbe = SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  // eigen is set only for a font created here. Fonts from kern_font are not ours to delete, so the
  // cleanup tests eigen and not font.
  HFONT eigen = nullptr, font;
  if (t->kind != 'T') {
    font = kern_font(-2);
  } else if (s.groesse > 0 || !s.face.empty()) {
    HDC info = GetDC(nullptr);
    // A negative height asks for the character height without internal leading: 10 points at 96
    // dots per inch give -13. Without a size, ch - 2 is positive and means the whole cell height.
    const int hoehe = s.groesse > 0 ? -MulDiv(s.groesse, GetDeviceCaps(info, LOGPIXELSY), 72) : ch - 2;
    ReleaseDC(nullptr, info);
    std::string face = s.face;
    if (face.empty()) {
      char f[LF_FACESIZE] = {};
      // The face name is read through a scratch context, so the font selected in dc stays
      // untouched.
      HDC m = CreateCompatibleDC(dc);
      HGDIOBJ alt = SelectObject(m, kern_font(0));
      GetTextFaceA(m, sizeof f, f);
      SelectObject(m, alt);
      DeleteDC(m);
      face = f;
    }
    eigen = CreateFontA(hoehe, 0, 0, 0, s.fett ? FW_BOLD : FW_DONTCARE, s.kursiv, 0, 0, zeichensatz(),
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
    font = eigen;
  } else {
    font = kern_font(-3, (s.fett ? 2 : 0) | (s.kursiv ? 4 : 0));
  }
  HGDIOBJ alt_font = SelectObject(dc, font);
  const std::string text = t->text;
  SIZE ganz{0, 0};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &ganz);
  std::string zeilen[2] = {text, ""};
  int anzahl = 1;
  // Text that is too wide breaks at its first blank only, so "One two three" becomes "One" and
  // "two three". Without a blank it stays one line and is clipped.
  if (ganz.cx > r.w) {
    const size_t blank = text.find(' ');
    if (blank != std::string::npos) {
      zeilen[0] = text.substr(0, blank);
      zeilen[1] = text.substr(blank + 1);
      anzahl = 2;
    }
  }
  int dx = 0, dy = 0;
  if (level == 0) versatz(&dx, &dy);
  // The clip rectangle is shifted by the same offset as the text positions below; shifting only
  // one of them would cut the text in the wrong place.
  const RECT clip{r.x - dx, r.y - dy, r.x + r.w - dx, r.y + r.h - dy};
  int y = r.y;
  for (int i = 0; i < anzahl; ++i) {
    SIZE s_{0, 0};
    GetTextExtentPoint32A(dc, zeilen[i].c_str(), static_cast<int>(zeilen[i].size()), &s_);
    int x = r.x;
    // The max keeps a line wider than r from starting left of it, so its beginning stays visible.
    if (s.ausrichtung == 'R') x = std::max(r.x, r.x + r.w - static_cast<int>(s_.cx));
    if (s.ausrichtung == 'Z') x = std::max(r.x, r.x + (r.w - static_cast<int>(s_.cx)) / 2);
    ExtTextOutA(dc, x - dx, y - dy, ETO_CLIPPED, &clip, zeilen[i].c_str(), static_cast<UINT>(zeilen[i].size()),
                nullptr);
    y += s_.cy;
  }
  // Our own font has to leave the context before it is deleted.
  SelectObject(dc, alt_font);
  if (eigen) DeleteObject(eigen);
  SetTextColor(dc, alt_farbe);
  SetBkMode(dc, alt_modus);
}

}  // namespace

extern "C" {

// Null text or attributes are stored as empty strings. Returns null when no record can be had.
TEXTOBJ* __grobj_new_text(char kind, const char* attrib, int colour_index, const char* text) {
  auto* t = zgr::satz_neu<TEXTOBJ>();
  if (!t) return nullptr;
  t->kind = kind;
  t->colour_index = colour_index;
  t->colour = farbtabelle(colour_index);
  t->text = __str_copy(text ? text : "");
  t->attrib = __str_copy(attrib ? attrib : "");
  return t;
}

// Paints in layers: background and edge, text, selection frame, then arrow buttons and thumb,
// which therefore cover the frame where they overlap.
void __grobj_draw_mockup(int level, TEXTOBJ* t, HDC dc, int x, int y, int w, int h, int no_handles, int ch) {
  if (!t || !dc) return;
  const int ay = GetSystemMetrics(SM_CYVSCROLL), ax = GetSystemMetrics(SM_CXVSCROLL);
  const int dk = GetSystemMetrics(SM_CYVTHUMB);
  const int m = std::min(h, ch);
  // The colour is looked up again at each drawing, and before spur_farbe, which compares the track
  // with it.
  t->colour = farbtabelle(t->colour_index);
  const COLORREF spur = spur_farbe(t->colour);
  const std::string a = t->attrib ? t->attrib : "";
  const bool senkrecht = a.size() <= 2 || a[2] == 'V';
  int inset = 1;
  Schrift s;
  int pfeil = 0, daumen = 0;
  bool mit_daumen = false;
  HBRUSH fenster = static_cast<HBRUSH>(std_objekt(BRUSH_WINDOW));
  switch (t->kind) {
    case 'E':
    case 'I':
      __fill_rect(level, dc, x, y, w, h, fenster);
      __grobj_edge(level, dc, 5, 0, 1, x, y, w, h);
      inset = 2;
      break;
    case 'L':
      // The height itself is reduced to at most ch, so the text and the selection frame below
      // follow the closed box.
      h = m;
      __fill_rect(level, dc, x, y, w, h, fenster);
      __draw_frame(level, dc, x, y, w, h);
      break;
    case 'O': {
      const int laenge = senkrecht ? h : w;
      pfeil = senkrecht ? ay : GetSystemMetrics(SM_CXHSCROLL);
      daumen = senkrecht ? dk : GetSystemMetrics(SM_CXHTHUMB);
      GRECT spur_r;
      // With length 100 and arrows and thumb of 17 each, 51 is less than 100: the thumb takes 17
      // to 34 and the track the 49 pixels from 34 on. Otherwise the thumb is dropped.
      if (daumen + 2 * pfeil < laenge) {
        mit_daumen = true;
        spur_r = senkrecht ? GRECT{x, y + pfeil + daumen, w, h - 2 * pfeil - daumen}
                           : GRECT{x + pfeil + daumen, y, w - 2 * pfeil - daumen, h};
      } else {
        // Arrows that do not fit share the length: at 21 each gets 10, which leaves a track of 1.
        if (2 * pfeil >= laenge) pfeil = laenge / 2;
        spur_r = senkrecht ? GRECT{x, y + pfeil, w, h - 2 * pfeil} : GRECT{x + pfeil, y, w - 2 * pfeil, h};
      }
      if (spur_r.w >= 1 && spur_r.h >= 1) __fill_rect_color(level, dc, spur_r.x, spur_r.y, spur_r.w, spur_r.h, spur);
      break;
    }
    case 'T':
      __fill_rect_color(level, dc, x, y, w, h, t->colour);
      if (a.size() >= 35) {
        if (a[30] == 'J' || a[31] == 'J' || a[32] == 'J') {
          __grobj_edge(level, dc, 5, 0, 1, x, y, w, h);
          inset = 2;
        } else if (a[29] == 'J') {
          __draw_frame(level, dc, x, y, w, h);
        }
        // Two digits, with anything else counted as 0: " 8" gives 8, but "8 " gives 80.
        s.groesse = (a[8] >= '0' && a[8] <= '9' ? a[8] - '0' : 0) * 10 + (a[9] >= '0' && a[9] <= '9' ? a[9] - '0' : 0);
        s.face = a.substr(10, 15);
        while (!s.face.empty() && s.face.back() == ' ') s.face.pop_back();
        if (a[25] == 'R' || a[25] == 'Z' || a[25] == 'L') s.ausrichtung = a[25];
        s.fett = a[33] == 'J';
        s.kursiv = a[34] == 'J';
      }
      break;
    default: break;
  }
  // Guarantees a text rectangle at least one pixel wide and high.
  if (2 * inset < h && 2 * inset + 2 < w)
    text_malen(level, t, dc, GRECT{x + inset + 1, y + inset, w - 2 * inset - 2, h - 2 * inset}, s, ch);
  if (t->selected) __grobj_sel_frame(level, dc, x, y, w, h, no_handles, t->colour);
  if (t->kind == 'I') {
    const int X = x + 2, Y = y + 2, W = w - 4, H = h - 4;
    __grobj_arrow_button(level, dc, X + W - ax, Y, ax, ay, 0, 1);
    // The track is filled only when the two arrows leave room between them.
    if (H - 2 * ay >= 1) __fill_rect_color(level, dc, X + W - ax, Y + ay, ax, H - 2 * ay, spur);
    __grobj_arrow_button(level, dc, X + W - ax, Y + H - ay, ax, ay, 1, 1);
  } else if (t->kind == 'L') {
    __grobj_arrow_button(level, dc, x + w - ax - 2, y + 2, ax, m - 4, 1, 0);
  } else if (t->kind == 'O') {
    if (senkrecht) {
      __grobj_arrow_button(level, dc, x, y, w, pfeil, 0, 0);
      __grobj_arrow_button(level, dc, x, y + h - pfeil, w, pfeil, 1, 0);
      if (mit_daumen) __grobj_button_face(level, dc, x, y + pfeil, w, daumen);
    } else {
      __grobj_arrow_button(level, dc, x, y, pfeil, h, 2, 0);
      __grobj_arrow_button(level, dc, x + w - pfeil, y, pfeil, h, 3, 0);
      if (mit_daumen) __grobj_button_face(level, dc, x + pfeil, y, daumen, h);
    }
  }
}

}  // extern "C"
