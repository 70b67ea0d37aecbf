/*
** The mouse in mask fields: which field lies under the pointer, where a
** click puts the cursor, marking by dragging inside the field being
** edited, and dragging a field's value onto another field or window.
**
** A field's clickable area is exactly the cells its text occupies (widened
** by 2 pixels on each side under a 3D field style). The field editor hands
** a click over after the window system took the press, the moves and the
** release; the core keeps the button's path since the press (maus_spur), so
** the press handler walks it point by point (and waits for more points
** while the button is still down). Moving away from the pressed cell ends
** a click: the drag-start handler (event 185, DRAG) may allow a drag by
** setting ZOLM_DRAG; otherwise a drag inside the field being edited marks
** characters. A drag released over the mask offers the value to the drop
** handler (event 186, DROP), which accepts it by setting ZOLM_DROP; one
** released over another window of the program goes there as a drop record.
**
** The value of a password field never leaves it by dragging.
*/
#include <algorithm>
#include <cstring>
#include <string>

#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "values/zstring.h"
#include "masks/controls.h"
#include "masks/editor.h"
#include "masks/masks.h"
#include "masks/screen.h"
#include "platform/oemtext.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

extern "C" {

int zo_drag = 0;           /* ZOLM_DRAG: a drag is allowed (the drag-start handler sets it) */
int e_drag_fenr = 0;       /* ZOLM_DRAG_FENR: the field being dragged, 0 none */
int e_drop_fenr = 0;       /* ZOLM_DROP_FENR: the field a value was dropped on */
int e_drop_roll = 0;       /* ZOLM_DROP_ROLL: its line of the scroll region */
int zo_drop = 0;           /* ZOLM_DROP: the drop handler accepts the drop */
STRING zo_drop_wert = zolm::neuer_string("", 0); /* ZOLM_DROP$: the dragged text */
int e_mouse_in_field = 0;  /* ZOLM_MOUSE_IN_FIELD: the field under the pointer, 0 none */
int zo_clickmode = 0;      /* ZOLM_CLICKMODE: 1 a click enters another field at its start */

}  // extern "C"

namespace {

/* The number of fields of a level's record: the program's count while the
** program's tables are the record's, else the count the record kept when
** another mask came into force (the program's count is that mask's). */
int feldzahl(const fles_felder* f) {
  if (!f->feldmax) return 0;
  return !f->p_frf || *f->p_frf == f->frf ? *f->feldmax : f->s_feldmax;
}

const char* desc_an(const fles_felder* f, int pos) {
  if (!f || !f->frf || !f->feldatt || pos < 1 || pos > feldzahl(f)) return nullptr;
  const int n = f->frf[pos];
  return n > 0 ? f->feldatt[n] : nullptr;
}

/* The row of a field: a field of the scroll line counts on the mouse row
** when that row is the current line or holds a stored line. */
int feld_zeile(const fles_felder* f, const char* d, int maus_zeile) {
  const int r = d_zeile(d);
  if (*f->rollanf != 0 && r == *f->rollanf && maus_zeile >= *f->rollanf && maus_zeile <= *f->rollend &&
      (maus_zeile == *f->rolly || (maus_zeile < 50 && f->rollz_tab[maus_zeile])))
    return maus_zeile;
  return r;
}

/* The pixel columns of a field's text (left inclusive, right exclusive),
** in the coordinates of the mouse's pixel column. */
void feld_x(const fles_felder* f, const char* d, int pos, int* links, int* rechts) {
  char wert[1100];
  __feld_wert(1, pos, f->edit_pos, wert, f->feldatt, f->feldvar, f->frf, f->rollanf, f->rolly, f->rollend,
              f->akt_wert, d_laenge(d), d_dezimalen(d), const_cast<char**>(f->rollz_tab), d_zeile(d));
  int hk = 0, hp = 0;
  __feld_text(d_zeile(d), d_spalte(d), wert, d, &hk, &hp, 0, 1, -1);
  const int n = std::max<int>(1, static_cast<int>(anzeige_puffer().size()));
  const int L = f->ebene;
  *links = __spalte_pix(d_spalte(d), L);
  *rechts = *links + n * font_brei;
}

/* The field under a pixel column of a row of the record's level; controls
** (they report their own clicks) are left out. 0 none. */
int feld_an_punkt(const fles_felder* f, int zeile, int pixel_x, bool auch_controls) {
  const int toleranz = feldstil_standard() > 0 ? 2 : 0;
  for (int p = 1, n = feldzahl(f); p <= n; ++p) {
    const char* d = desc_an(f, p);
    if (!d || (!auch_controls && ist_control_art(d_art(d)))) continue;
    if (feld_zeile(f, d, zeile) != zeile) continue;
    int l = 0, r = 0;
    feld_x(f, d, p, &l, &r);
    if (pixel_x >= l - toleranz && pixel_x < r + toleranz) return p;
  }
  return 0;
}

/* The pixel column of a point relative to the level's text grid (the main
** window's pixels carry its left offset). */
int zelle_von(int pixel_x, int level) {
  const int x0 = __spalte_pix(1, level);
  return (pixel_x - x0) / std::max(1, font_brei) + 1;
}

/* The cursor offset of a click into a field: the value positions before
** the clicked column (literal characters of the picture do not count). */
int klick_versatz(const char* d, int spalte) {
  const int rel = std::max(0, spalte - d_spalte(d));
  const char* bild = d_bild(d);
  int n = 0;
  for (int i = 0; i < rel && bild[i]; ++i) {
    if (ist_bildzeichen(bild[i])) ++n;
  }
  return n;
}

/* One message taken and dispatched (the button is still down). */
void eine_nachricht() {
  MSG m;
  if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  } else {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

/* The handler of an event (185 DRAG, 186 DROP) as a key macro; false
** when the level of the record closed meanwhile. */
bool ereignis(Ed& e, int n) {
  if (n < 0 || n >= 1424 || !gfunkma[n] || !gfunknr[n]) return true;
  fles_felder* vorher = e.f;
  taste_macro(e, gfunknr[n], gfunkma[n]);
  return e.f == vorher && fles_lebt(e.f) && ebene_von(e.f) >= 0;
}

/* A drop record (272 bytes: screen y, screen x, two values, the text) for
** a window of this program. */
void daten_senden(HWND ziel, const std::string& text, const POINT& p, int wert1, int wert2) {
  unsigned char satz[272] = {};
  auto i32 = [&](int o, int v) {
    for (int k = 0; k < 4; ++k) satz[o + k] = static_cast<unsigned char>((static_cast<uint32_t>(v) >> (8 * k)) & 255);
  };
  i32(0, p.y);
  i32(4, p.x);
  i32(8, wert1);
  i32(12, wert2);
  std::memcpy(satz + 16, text.data(), std::min<size_t>(text.size(), 255));
  COPYDATASTRUCT cd{2, sizeof satz, satz};
  SendMessageA(ziel, WM_COPYDATA, reinterpret_cast<WPARAM>(haupt_hwnd), reinterpret_cast<LPARAM>(&cd));
}

}  // namespace

extern "C" {

/* The field under the mouse of a level (ZOLM_MOUSE_IN_FIELD). */
int __feld_unter_maus(int level) {
  e_mouse_in_field = 0;
  fles_felder* f = ebene_maske(level);
  if (!mouse_fl || !f || !f->feldmax || !f->frf) return 1;
  const int p = feld_an_punkt(f, mouse_y, maus_pixel_x, false);
  if (p > 0) {
    e_mouse_in_field = f->frf[p];
    return 1;
  }
  POINT pt;
  GetCursorPos(&pt);
  HWND unter = WindowFromPoint(pt);
  /* A control the graphics layer draws is no window: the layer finds it by
  ** the point in the level's window. */
  HWND w = ebene_fenster(level);
  if (w && unter == w) {
    POINT c = pt;
    ScreenToClient(w, &c);
    if (level == 0) {
      c.x += scroll_x;
      c.y += scroll_y;
    }
    const int pos = graphics_services.grobj_at_point(w, c.x, c.y);
    if (pos >= 1 && pos <= feldzahl(f)) {
      e_mouse_in_field = f->frf[pos];
      return 1;
    }
  }
  int l = 0;
  ctl_satz* c = ctl_von_fenster(unter, level, &l);
  if (c && l == level && c->position >= 1 && c->position <= feldzahl(f)) e_mouse_in_field = c->feld;
  return 1;
}

/* The mouse hit test of a level's mask (the core calls it on every mouse
** message): nothing while the program is not active. */
int __fles_zeichnen(int level) {
  if (!app_aktiv || !ebene_maske(level)) return 1;
  return __feld_unter_maus(level);
}

}  // extern "C"

namespace zolm {

/* A drop of the dragged text at a row and pixel column of the record's
** level: 0 the drop was assigned, 2 refused, -998 the level closed. */
int feld_ablegen(Ed& e, int quelle, int zeile, int pixel_x) {
  fles_felder*& f = e.f;
  /* 1., 2. The target: a field that is not a control. */
  const int t = feld_an_punkt(f, zeile, pixel_x, false);
  const char* d = desc_an(f, t);
  std::string text = zolm::text_of(zo_drop_wert);
  const bool roll = d && *f->rollanf != 0 && d_zeile(d) == *f->rollanf;
  if (d && t == quelle && !(roll && zeile != *f->rolly)) return 2;
  if (d) {
    /* 3. Dates: only a valid date or zero; a 6-digit date gets a century
    ** in an 8-digit field. */
    if (d_typ(d) == 'D') {
      std::string z;
      for (char c : text) {
        if (c >= '0' && c <= '9') z += c;
      }
      if (z.size() == 6 && d_laenge(d) == 8) z = (std::atoi(z.substr(4, 2).c_str()) > 20 ? "19" : "20") + z;
      const bool null = z.find_first_not_of('0') == std::string::npos;
      if (!null && (static_cast<int>(z.size()) != d_laenge(d) || __datum_ok(z.c_str(), static_cast<int>(z.size())) != 1)) {
        __bell();
        return 2;
      }
      text = z;
    }
    /* 4. The drop handler accepts it. */
    e_drop_fenr = f->frf[t];
    e_drop_roll = roll ? zeile - *f->rollanf : 0;
    zolm::assign_text(zo_drop_wert, text.data(), static_cast<int>(text.size()));
    zo_drop = 0;
    if (!ereignis(e, 186)) return -998;
    if (!zo_drop) return 2;
    /* 5. Into the field variable (the edit buffer too when it is the field
    ** being edited). */
    if (!roll || zeile == *f->rolly) {
      const int n = f->frf[t];
      char* var = f->feldvar ? f->feldvar[n] : nullptr;
      const int len = d_laenge(d);
      std::string w = text;
      if (d_typ(d) != 'A') {
        double x = __val(w.c_str());
        std::string buf(static_cast<size_t>(std::max(1, len)) + 32, '0');
        __festtext(x, buf.data(), len, d_dezimalen(d));
        w = buf.c_str();
        if (d_typ(d) == 'D') w = text;
      }
      if (d_art(d) == 'H' && var) {
        if (d_typ(d) == 'A') {
          __zuwc(als_string(var), w.c_str());
        } else {
          versteckt_zurueck(d, var, w);
        }
      } else if (var) {
        w.resize(static_cast<size_t>(std::max(0, len)), d_typ(d) == 'A' ? ' ' : '0');
        std::memcpy(var, w.data(), w.size());
      }
      if (t == f->edit_pos) __hidden_to_buffer(f->ebene, t);
      if (t == f->edit_pos && d_art(d) != 'H' && f->akt_wert && d_typ(d) == 'D' && (len == 6 || len == 8))
        __datum_dreh(f->akt_wert, len, 1);
      feld_anzeigen(f, t, t == f->edit_pos);
      return 0;
    }
    /* 6. A stored line of the scroll region. */
    if (zeile >= *f->rollanf && zeile <= *f->rollend && zeile < 50 && f->rollz_tab[zeile]) {
      const int len = d_laenge(d);
      std::string w = text;
      w.resize(static_cast<size_t>(std::max(0, len)), ' ');
      char* z = rollpuffer(f, zeile, static_cast<size_t>(d_spalte(d) + len + 1));
      std::memcpy(z + d_spalte(d), w.data(), w.size());
      felder_anzeigen(f, 0);
      return 0;
    }
    __bell();
    return 2;
  }
  /* 8. No field: the drop handler may take it. */
  e_drop_fenr = 0;
  zo_drop = 0;
  zolm::assign_text(zo_drop_wert, text.data(), static_cast<int>(text.size()));
  if (gfunkma[186] && gfunknr[186]) {
    if (!ereignis(e, 186)) return -998;
  } else if (quelle < 0) {
    __bell();
  }
  return 2;
}

/* A press of the left button in the record's level (see the file comment):
** 1 outside every field with no drag, 2 the field stays (the cursor or the
** mark set, or refused), 9 the input moves to the field in *ziel, 0 a drop
** was assigned, -998 the level closed. */
int feld_maus(Ed& e, int* ziel) {
  fles_felder*& f = e.f;
  *ziel = 0;
  MausPunkt druck;
  druck.zeile = mouse_y;
  druck.spalte = mouse_x;
  druck.pixel_x = maus_pixel_x;
  if (!maus_spur.punkte.empty()) druck = maus_spur.punkte.front();
  const int t = feld_an_punkt(f, druck.zeile, druck.pixel_x, false);
  const char* d = desc_an(f, t);
  const int L = f->ebene;
  std::string wert;
  if (d) {
    char w[1100];
    __feld_wert(0, t, f->edit_pos, w, f->feldatt, f->feldvar, f->frf, f->rollanf, f->rolly, f->rollend,
                f->akt_wert, d_laenge(d), d_dezimalen(d), f->rollz_tab, druck.zeile);
    wert = w;
  }
  zo_drag = 1;
  bool weg = false, erlaubt = false;
  int mark_a = -1, mark_e = -1;
  MausPunkt letzter = druck;
  for (size_t i = 1;; ++i) {
    while (i >= maus_spur.punkte.size() && !maus_spur.losgelassen && left_button_down()) eine_nachricht();
    if (i >= maus_spur.punkte.size()) break;
    const MausPunkt m = maus_spur.punkte[i];
    letzter = m;
    const bool gleich = m.zeile == druck.zeile && zelle_von(m.pixel_x, L) == zelle_von(druck.pixel_x, L);
    if (!weg && gleich) continue;
    if (!weg) {
      /* The first move away from the pressed cell. */
      weg = true;
      zo_drag = 0;
      e_drag_fenr = d ? f->frf[t] : 0;
      const std::string text = d ? wert : zolm::text_of(zo_fadata);
      zolm::assign_text(zo_drop_wert, text.data(), static_cast<int>(text.size()));
      if (!ereignis(e, 185)) return -998;
      /* The value of a password field is not dragged. */
      erlaubt = zo_drag == 1 && !(d && d_zeichen(d, 15) == 'P');
      if (erlaubt) win_mauszeiger(4);
    }
    if (erlaubt) {
      const int n = d ? static_cast<int>(std::strlen(d_bild(d))) : 1;
      const int s = zelle_von(m.pixel_x, L);
      __drag_rect(m.zeile, s, m.zeile, s + std::max(1, n) - 1);
    } else if (d && t == f->edit_pos && m.zeile == druck.zeile) {
      /* Marking inside the field being edited. */
      const int p0 = zelle_von(druck.pixel_x, L) - d_spalte(d), p1 = zelle_von(m.pixel_x, L) - d_spalte(d);
      const int len = static_cast<int>(std::strlen(d_bild(d)));
      int a = p1 >= p0 ? p0 + 1 : p1 + 1, b = p1 >= p0 ? p1 : p0;
      a = std::max(a, 1);
      b = std::min(b, len);
      if (a != mark_a || b != mark_e) {
        mark_a = a;
        mark_e = b;
        f->sel_start = a;
        f->sel_ende = b;
        e.zeigen();
      }
    }
  }
  /* Release. */
  if (erlaubt) {
    __drag_rect(-9999, 0, 0, 0);
    win_mauszeiger(3);
    HWND w = wlevel[L].hwnd;
    if (letzter.fenster && letzter.fenster != w && !IsChild(w, letzter.fenster)) {
      /* Over another window of the program: a drop record goes there. */
      POINT p;
      GetCursorPos(&p);
      daten_senden(letzter.fenster, zolm::text_of(zo_drop_wert), p, e_drag_fenr, f->ebene);
      return 2;
    }
    return feld_ablegen(e, t > 0 ? t : -1, letzter.zeile, letzter.pixel_x);
  }
  if (mark_a > 0) return 2;
  /* A click. */
  if (!d) return 1;
  const int spalte = zelle_von(druck.pixel_x, L);
  if (t == *f->fenr) {
    e.pos_setzen(std::min(klick_versatz(d, spalte), e.laenge()));
    f->sel_start = f->sel_ende = -1;
    e.zeigen();
    return 2;
  }
  if (!d_aenderbar(d)) {
    e.hinweis(OEM("Feld ist nicht änderbar"));
    return 2;
  }
  if (t < *f->fenr && !back_fl) {
    e.hinweis(OEM("Funktionstaste ist gesperrt"));
    return 2;
  }
  f->klick_offen = 1;
  f->klick_versatz = zo_clickmode == 1 ? 0 : klick_versatz(d, spalte);
  *ziel = t;
  return 9;
}

/* Pseudo key 5005: a drop record arrived; its text is dropped at its
** place as a drop from outside every field. */
int maus_cursor(Ed& e) {
  const std::string t = drop_daten.text;
  zolm::assign_text(zo_drop_wert, t.data(), static_cast<int>(t.size()));
  return feld_ablegen(e, -1, drop_daten.zeile, drop_daten.pixel_x);
}

}  // namespace zolm
