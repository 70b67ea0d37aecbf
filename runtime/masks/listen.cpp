/*
** Steps that the selection list and the browse table share (listen.h).
*/
#include "masks/listen.h"

#include <algorithm>
#include <cmath>

#include "core/buttonbar.h"
#include "core/drawlist.h"
#include "core/keycodes.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "masks/masks.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

namespace zolm::liste {

// A dispatcher with macro number 0 counts as unbound. The number is used directly as an index, so
// ev must be a valid slot of both tables.
bool bound(int ev) { return gfunkma[ev] && gfunknr[ev]; }

double text_width(std::string_view t) {
  if (t.empty()) return 0;
  // A string_view need not end in a zero byte and __gr_len takes a writable pointer, hence the
  // copy.
  std::string c(t);
  return __gr_len(c.data(), zo_select_font, 1.0);
}

// For example 3.0 and 3.1 give 4 cells and 3.2 gives 5; zero or a negative width gives 0.
int cells_of_width(double x) {
  if (x <= 0) return 0;
  int n = static_cast<int>(std::floor(x)) + 1;
  if (x - std::floor(x) > 0.15) ++n;
  return n;
}

void set_pair(int p) { __wfarb(std::clamp(p, 1, 7)); }

/* The blanks are written as a field's text, so that the background fills
** the cells whatever the font. */
void blank_row(int r, int from, int cells) {
  cells = std::clamp(cells, 0, 511);
  if (cells <= 0) return;
  std::string b(static_cast<size_t>(cells), ' ');
  // These two fields of tz are shared by the text output, so they are changed for this one print
  // only.
  const int alpha = tz.alpha, stil = tz.feldstil;
  tz.alpha = 1;
  tz.feldstil = 0;
  __print_at(r, from, b.c_str());
  tz.alpha = alpha;
  tz.feldstil = stil;
}

/* The level's drawing list keeps one page, however often the list moves. */
void row_forget(int level, int r) {
  ZListe* l = zliste(level);
  if (!l) return;
  /* the gradient band a marked line was drawn on */
  const std::vector<ZEICHENELEM*> formen = l->formen;
  // The loop runs over a copy, so removing elements from the list cannot disturb it. Only a band
  // that covers exactly this row goes; a taller shape stays.
  for (ZEICHENELEM* e : formen) {
    if (e->art == '8' && e->zeile == r && e->dritte == r + 1) zliste_entfernen(l, e);
  }
  // Rows are keyed by double and looked up exactly, so texts recorded at a fractional row are left
  // alone.
  auto it = l->zeilen.find(static_cast<double>(r));
  if (it == l->zeilen.end()) return;
  const std::vector<ZEICHENELEM*> items = it->second;
  for (ZEICHENELEM* e : items) {
    if (e->art == '1') zliste_entfernen(l, e);
  }
}

std::string fit(std::string t, double w) {
  if (t.size() > 511) t.resize(511);
  while (!t.empty() && text_width(t) > w) {
    // Saves measuring a long text once per byte: with 400 bytes whose first 200 are still too
    // wide, one step cuts to 200. Otherwise single bytes go, so that no more is lost than needed.
    if (t.size() > 200 && text_width(t.substr(0, t.size() / 2)) > w) t.resize(t.size() / 2);
    else t.pop_back();
  }
  return t;
}

void beep() {
  __bell();
  __tast_maus_weg();
}

// The event numbers are not contiguous: F1 to F12 give 101 to 112, Shift+F1 to Shift+F8 give 113
// to 120, and Shift+F9 to Shift+F12 continue at 187 to 190.
int fkey_event(int k) {
  if (k >= key::kF1 && k <= key::kF10) return 101 + k - key::kF1;
  if (k == key::kF11 || k == key::kF12) return 111 + k - key::kF11;
  if (k >= key::kShiftF1 && k <= key::kShiftF1 + 7) return 113 + k - key::kShiftF1;
  if (k >= key::kShiftF1 + 8 && k <= key::kShiftF10) return 187 + k - (key::kShiftF1 + 8);
  if (k == key::kShiftF11 || k == key::kShiftF12) return 189 + k - key::kShiftF11;
  return 0;
}

int bound_key_event(int k) {
  const int f = fkey_event(k);
  if (f && bound(f)) return f;
  static const int tab[][2] = {
      {key::kEscape, kEvEsc}, {key::kEnd, kEvEnd}, {key::kIns, kEvIns}, {key::kDel, kEvDel},
      {key::kReturn, kEvReturn}, {key::kShiftPgUp, 494}, {key::kShiftPgDn, 495}, {key::kShiftLeft, 193},
      {key::kShiftRight, 194}, {key::kShiftUp, 195}, {key::kShiftDown, 196}, {key::kShiftIns, 477},
      {key::kShiftDel, 478}, {key::kTab, 223}, {key::kShiftTab, 224}};
  for (auto& e : tab) {
    if (k == e[0] && bound(e[1])) return e[1];
  }
  return 0;
}

// Empty fields are kept: "a;;b" gives three fields, and an empty text gives one empty field.
// Callers rely on this when they read element 0 unchecked.
std::vector<std::string> split_cells(const std::string& t, char sep) {
  std::vector<std::string> out(1);
  for (char c : t) {
    if (c == sep) out.emplace_back();
    else out.back() += c;
  }
  return out;
}

bool modifier_held() {
  return (win::GetKeyState(win::VK_SHIFT) & 0x8000) || (win::GetKeyState(win::VK_CONTROL) & 0x8000) ||
         (win::GetKeyState(win::VK_MENU) & 0x8000);
}

// The numbers are settled first: 9 and 0 become 1 and 3, 3 and 3 become 3 and 1. Then the
// backgrounds are compared by selecting the pairs in turn.
void normalise_colours(int& colour, int& cursorcolour) {
  if (colour < 1 || colour > 7) colour = 1;
  if (cursorcolour < 1 || cursorcolour > 7) cursorcolour = 3;
  if (cursorcolour == colour) cursorcolour = colour == 3 ? 1 : 3;
  const int alt = __e_col(0); /* the pair in use, selected again at the end */
  set_pair(colour);
  const int bg = __e_col(2);
  set_pair(cursorcolour);
  if (__e_col(2) == bg) {
    // The lowest pair with another background wins; when all seven share one, the cursor colour
    // stays as it is.
    for (int p = 1; p <= 7; ++p) {
      set_pair(p);
      if (__e_col(2) != bg) {
        cursorcolour = p;
        break;
      }
    }
  }
  __wfarb(alt);
}

void sel_waittimer(bool on) {
  static bool laeuft = false;
  // Without a main window the remembered state does not change either, so a later call can still
  // arm the timer.
  if (on == laeuft || !haupt_hwnd) return;
  laeuft = on;
  if (on) win::SetTimer(haupt_hwnd, TIMER_WARTEZEIGER, 200, nullptr);
  else win::KillTimer(haupt_hwnd, TIMER_WARTEZEIGER);
}

// The old state is saved even when L is the current level or out of range, because the destructor
// puts it back unconditionally.
OnLevel::OnLevel(int L) : alt_(wtiefe), zeilen_(akt_zeilen), spalten_(akt_spalten), x_(wx), y_(wy) {
  if (L == alt_ || L < 1 || L >= kLevels) return;
  wtiefe = L;
  akt_zeilen = wlevel[L].zeilen;
  akt_spalten = wlevel[L].spalten;
}

OnLevel::~OnLevel() {
  wtiefe = alt_;
  akt_zeilen = zeilen_;
  akt_spalten = spalten_;
  wx = x_;
  wy = y_;
}

bool open_inner_window(int rows, int cols, int colour, bool header_is_list) {
  const int unten = wtiefe;
  // These globals steer __window and are put back before its result is tested, so a failure leaves
  // them unchanged too.
  const int alt_border = border_fl, alt_rahmen = rahmen_fl, alt_vorig = wreq.in_vorigem;
  border_fl = 0;
  rahmen_fl = 0;
  wreq.in_vorigem = 1;
  const int ok = __window(0, 0, rows, cols, colour, 0, const_cast<char*>(""), 0);
  border_fl = alt_border;
  rahmen_fl = alt_rahmen;
  wreq.in_vorigem = alt_vorig;
  if (!ok) return false;
  Level& lv = wlevel[wtiefe];
  // Sizes are in pixels, a row being font_hoe + 1 high: with font_hoe 15 and font_brei 8, 10 rows
  // of 40 columns give 320 by 160 at y 16.
  win::SetWindowPos(lv.hwnd, nullptr, 0, font_hoe + 1, cols * font_brei, rows * (font_hoe + 1),
                    win::SWP_NOZORDER | win::SWP_NOACTIVATE);
  // The recorded geometry has to follow the move just made.
  if (WGeo* g = wgeo(wtiefe)) {
    g->x = 0;
    g->y = font_hoe + 1;
  }
  lv.oben = wlevel[unten].oben + 1;
  lv.links = wlevel[unten].links;
  lv.fester_rahmen = 1;
  lv.unteres = wlevel[unten].hwnd;
  if (header_is_list) wlevel[unten].fester_rahmen = 2;
  /* the scroll buttons that the new window covered before it moved */
  win::RedrawWindow(wlevel[unten].hwnd, nullptr, nullptr,
                    win::RDW_INVALIDATE | win::RDW_ALLCHILDREN | win::RDW_UPDATENOW);
  return true;
}

Unterbrochen::Unterbrochen() : ma_(gfunkma, gfunkma + kEventSlots), nr_(gfunknr, gfunknr + kEventSlots) {
  hilfetexte_holen(labels_);
  __einst_sichern(einst_);
  leiste_tabelle(&art_, &tabelle_);
}

// No destructor does this, so the owner must call it on each path that ends the turn.
void Unterbrochen::zurueck() {
  std::copy(ma_.begin(), ma_.end(), gfunkma);
  std::copy(nr_.begin(), nr_.end(), gfunknr);
  hilfetexte_setzen(labels_);
  __einst_zurueck(einst_);
  // The labels are already back at this point, so the redrawn bar shows the program's own.
  if (art_ >= 0) {
    leiste_wiederherstellen(art_, tabelle_);
    __anzeig_icons(0);
  }
}

RechteTasteAuf::RechteTasteAuf(int ev) : alt_(right_button_macro()) {
  if (ev == kEvRButtonUp) set_right_button_macro(1);
}

RechteTasteAuf::~RechteTasteAuf() { set_right_button_macro(alt_); }

Ausgabestand::Ausgabestand()
    : font_(tz.font), vg_(vordergrund), hg_(hintergrund), text_rgb_{tz.text_rgb[0], tz.text_rgb[1], tz.text_rgb[2]} {}

Ausgabestand::~Ausgabestand() {
  tz.font = font_;
  for (int i = 0; i < 3; ++i) tz.text_rgb[i] = text_rgb_[i];
  // The colours are set again only if they were changed meanwhile.
  if (vordergrund != vg_ || hintergrund != hg_) __set_farbe(vg_, hg_);
}

// Asks every 10 ms and returns at once when the button is already up.
void warten_bis_losgelassen() {
  while (__mouse_status() == 1) win::sleep_ms(10);
}

}  // namespace zolm::liste
