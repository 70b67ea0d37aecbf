/*
** The graphics layer's registration, and the statements of programs that
** reach it: LOAD_PICTURE, REMOVE_PICTURE, GR_GET_BITMAPSIZE and
** CHANGE_BITMAP / RESET_BITMAP.
**
** grafik_anmelden puts the layer's routines into the core's table
** graphics_services (core/registry.h): the repaint of a window's objects
** and pictures, the mouse on owner-drawn controls, the pictures of the
** drawing lists and the animation slots, the size of a picture, the
** owner-drawn controls of masks and the design objects of the designer's
** canvas; and it registers the run time's own pictures (the built-in
** control styles, resources/pictures) as resources, and the charts into
** the object table's chart entries. The tab control entries are put in by
** the first GR_TABCONTROL.
*/
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "builtin_pictures.h"
#include "core/drawlist.h"
#include "core/levels.h"
#include "core/registry.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "graphics/chart.h"
#include "graphics/grafik.h"
#include "platform/user/automation.h"
#include "platform/user/textview.h"

using namespace win;
using namespace zolm;

namespace zgr {

namespace {

int kein_chart(GROBJ*, HDC, const GRECT*, const GRECT*, COLORREF) { return -1; }
void chart_nichts(void*) {}
void keine_tabellen() {}
void keine_charts(HWND, HDC, const RECT*, int, int) {}
int keine_chart_weg(HWND, double, double, int, int) { return 7400; }

}  // namespace

ChartDienste chart_dienste{kein_chart, chart_nichts, keine_tabellen, keine_charts, keine_chart_weg};

void eingebaute_bilder() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  for (const EingebautesBild& b : kEingebauteBilder) {
    std::string name = b.name;
    const size_t punkt = name.rfind('.');
    const bool icon = name.compare(punkt, std::string::npos, ".ico") == 0;
    name.resize(punkt);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    register_resource(icon ? RT_ICON : RT_BITMAP, name.c_str(), b.data, b.size);
  }
}

namespace {

/* Every object of the window goes, pictures, controls, mock-ups and charts
** alike: the window is being destroyed. */
int fenster_weg(HWND w) {
  chart_dienste.entfernen(w, 0, 0, font_hoe, font_brei);
  for (int i = 0; i < kObjekte; ++i) {
    if (grobj_tab[i] && grobj_tab[i]->instance == instanz() && grobj_tab[i]->window == w) slot_frei(i);
  }
  return 1;
}

int objekte_malen(HWND w, HDC dc, int line_height, int cell_width) {
  malt_objekte = 1;
  __grobj_paint_window(w, dc, cell_width, line_height);
  malt_objekte = 0;
  return 1;
}

int maus_ab(HWND w, int x, int y, int cell_h, int cell_w, int) {
  return __grobj_mouse_down(w, x, y, cell_w, cell_h, zo_push_depth, zo_radio_depth, zo_check_depth, wtiefe);
}

int maus_bewegt(HWND w, int x, int y, int cell_h, int cell_w) {
  __grobj_mouse_move(w, x, y, cell_w, cell_h);
  return 0;
}

int maus_auf(HWND w, int x, int y, int, int test, int cell_h, int cell_w) {
  return __grobj_mouse_up(w, x, y, test, cell_w, cell_h);
}

/* ---------------------------------------------------------------- controls and design objects for the core and the masks */

/* The registry hands cells over as (line height, cell width), this layer's
** routines take (cell width, cell height): every entry below turns the
** order round here, and nowhere else. Control states travel through the
** registry as untyped pointers. */
CTLSTATE* zustand(void* p) { return static_cast<CTLSTATE*>(p); }

void* control_neu(char kind, const char* desc, double factor, int r, int g, int b, int tr, int tg, int tb, int ws,
                  int zs, int field) {
  return __grobj_new_control(kind, desc, factor, r, g, b, tr, tg, tb, ws, zs, field);
}
bool control_standard(void* st) { return zustand(st)->standard != 0; }
double control_faktor(void* st) { return zustand(st)->height; }
void control_frei(void* st) { __objfrei(zustand(st)); }
void control_beschreibung(void* st, const char* desc) { __grobj_set_desc(zustand(st), desc); }
void control_text(void* st, const char* caption, const char* face) { __grobj_set_text(zustand(st), caption, face); }
void control_farben(void* st, COLORREF text, COLORREF background, COLORREF highlight, int follow, int index) {
  __grobj_set_colors(zustand(st), text, background, highlight, follow, index);
}
/* A design object's control: no focus frame, check boxes and radio buttons
** shown checked. */
void control_entwurf(void* st) {
  CTLSTATE* c = zustand(st);
  c->focus_frame = 0;
  if (c->kind == 'C' || c->kind == 'R') c->pressed = 1;
}
/* The records go with a full table: nothing else holds them then. */
int objekt_setzen(HWND w, int level, int id, double col, double row, double width, double height, void* st, void* text) {
  if (__grobj_put(w, level, id, col, row, width, height, zustand(st), static_cast<TEXTOBJ*>(text))) return 1;
  __grobj_free_control(zustand(st));
  if (auto* t = static_cast<TEXTOBJ*>(text)) {
    std::free(t->text);
    std::free(t->attrib);
    std::free(t);
  }
  return 0;
}
int gesperrt(int id, int disabled, int lh, int cw) { return __grobj_set_disabled(id, disabled, cw, lh); }
/* The focus colours come as palette numbers (the mask's inverse pair). */
int fokus(int id, int focus, int lh, int cw, int fg, int bg) {
  auto farbe = [](int n) { return RGB(zolm::palette[n & 15][0], zolm::palette[n & 15][1], zolm::palette[n & 15][2]); };
  return __grobj_set_focus(id, focus, cw, lh, farbe(fg), farbe(bg));
}
int geprueft(int id, int check, int lh, int cw) { return __grobj_set_check(id, check, cw, lh); }
int gedrueckt(int id, int pressed, int lh, int cw) { return __grobj_set_pressed(id, pressed, cw, lh); }
int neu_wenn_geaendert(int id, int lh, int cw) { return __grobj_redraw_changed(id, cw, lh); }
void* textobjekt_neu(char kind, const char* desc, int above_level0, const char* caption) {
  return __grobj_new_text(kind, desc, above_level0 ? 1 : 0, caption);
}
int neu_malen(int id, int lh, int cw) { return __grobj_redraw(id, cw, lh); }
int loeschen(int id, int lh, int cw) { return __grobj_delete(id, cw, lh); }
int auffrischen(int id, int lh, int cw) { return __grobj_refresh(id, cw, lh); }
int auswahl(HWND w, int id, int flag, int lh, int cw) { return __grobj_select(w, id, flag, cw, lh); }
int verschieben(HWND w, double lines, double columns, int lh, int cw) {
  return __grobj_move_selected(w, lines, columns, cw, lh);
}
int zeiger_auf_griff(int id, int handle, int lh, int cw) { return __grobj_cursor_to_handle(id, handle, cw, lh); }

/* The automation dump: the drawn controls of a window in the order of the
** object table, as the platform lists child windows (client coordinates
** of the window, the caption in UTF-8, kind and state); design objects
** are not controls and stay out. */
void objekte_dump(HWND w, std::string& out) {
  for (GROBJ* o : grobj_tab) {
    if (!o || o->instance != instanz() || o->window != w || !o->control || o->id < 0) continue;
    const CTLSTATE* c = o->control;
    GRECT g = __grobj_rect(o, font_brei, font_hoe);
    if (o->level == 0) {
      /* where the scrolled main window shows it */
      int dx = 0, dy = 0;
      versatz(&dx, &dy);
      g.x -= dx;
      g.y -= dy;
    }
    /* The caption as it was given: its lines, the mnemonic's "&". */
    std::string t;
    for (int i = 0; i < c->line_count; ++i) {
      std::string zeile = c->lines[i].text ? c->lines[i].text : "";
      if (c->lines[i].mnemonic >= 0 && c->lines[i].mnemonic <= static_cast<int>(zeile.size()))
        zeile.insert(static_cast<size_t>(c->lines[i].mnemonic), 1, '&');
      t += (i ? "\r\n" : "") + zeile;
    }
    const char* art = c->kind == 'C' ? "checkbox" : c->kind == 'R' ? "radiobutton" : "pushbutton";
    out += "  drawn id " + std::to_string(o->id) + " x " + std::to_string(g.x) + " y " + std::to_string(g.y) + " w " +
           std::to_string(g.w) + " h " + std::to_string(g.h) + " text " + win::automation::dump_quoted(t) + " kind " + art;
    if (c->kind == 'B') {
      if (c->pressed) out += " pressed";
    } else {
      out += c->pressed ? " checked" : " unchecked";
    }
    if (c->disabled) out += " disabled";
    if (c->focus) out += " focus";
    out += "\n";
  }
}

/* The drawn controls of a window in their text forms: a push button as
** "< text >" on the middle row of its cells, a check box "[X] text", a
** radio button "(*) text"; the control with the focus reversed. A push
** button whose caption with its blanks needs more cells than its pixels
** give takes the free cell on either side of it (where no other control
** stands), so that "< Abbrechen >" shows like "< Ja >" beside it. */
void objekte_text(HWND w, win::textview::Canvas& c) {
  struct Zellen {
    const CTLSTATE* k;
    GRECT g;
    int r0, r1, c0, c1;
  };
  std::vector<Zellen> alle;
  for (GROBJ* o : grobj_tab) {
    if (!o || o->instance != instanz() || o->window != w || !o->control || o->id < 0) continue;
    GRECT g = __grobj_rect(o, font_brei, font_hoe);
    if (o->level == 0) {
      int dx = 0, dy = 0;
      versatz(&dx, &dy);
      g.x -= dx;
      g.y -= dy;
    }
    alle.push_back({o->control, g, c.row_of(g.y), c.row_of(g.y + std::max(1, g.h) - 1), c.col_of(g.x),
                    c.col_of(g.x + std::max(1, g.w) - 1)});
  }
  /* whether a cell of rows r0..r1 in column col is free of every control
  ** but the one asking */
  auto frei = [&](const Zellen& z, int col) {
    if (col < 0 || col >= c.cols()) return false;
    for (const Zellen& a : alle)
      if (&a != &z && a.c0 <= col && col <= a.c1 && a.r0 <= z.r1 && z.r0 <= a.r1) return false;
    return true;
  };
  for (const Zellen& z : alle) {
    const CTLSTATE* k = z.k;
    bool gezeigt = false;
    for (int r = z.r0; r <= z.r1 && !gezeigt; ++r) gezeigt = c.row_shown(r);
    if (!gezeigt) continue;
    int c0 = z.c0, c1 = z.c1;
    c.clear(z.r0, c0, z.r1 - z.r0 + 1, c1 - c0 + 1);
    std::string t;
    for (int i = 0; i < k->line_count; ++i) {
      std::string zeile = k->lines[i].text ? k->lines[i].text : "";
      if (k->lines[i].mnemonic >= 0 && k->lines[i].mnemonic <= static_cast<int>(zeile.size()))
        zeile.insert(static_cast<size_t>(k->lines[i].mnemonic), 1, '&');
      t += (i ? " " : "") + zeile;
    }
    const int mitte = c.row_of(z.g.y + z.g.h / 2);
    if (k->kind == 'C' || k->kind == 'R') {
      win::textview::check_box(c, mitte, c0, c1 - c0 + 1, t, k->pressed ? 1 : 0, k->kind == 'R', k->focus);
      continue;
    }
    const int braucht = static_cast<int>(win::textview::without_mnemonic(t).size()) + 4;
    if (c1 - c0 + 1 < braucht && frei(z, c0 - 1)) --c0;
    if (c1 - c0 + 1 < braucht && frei(z, c1 + 1)) ++c1;
    win::textview::push_button(c, mitte, c0, c1 - c0 + 1, t, k->focus);
  }
}

/* A recorded chart (its ten "@B" lines) drawn on a printer page or the
** print preview: its rectangles are twips from the origin of the device
** context, taken at the device's resolution and the zoom. */
int chart_nachspielen(HDC dc, const char* const* lines, int count, int percent) {
  if (!lines || count < 1) return 0;
  int index = 0;
  return __chart_replay(1, dc, -1, const_cast<char*>(lines[0]), const_cast<char**>(lines), count, &index, 0, 0, 0,
                        percent, 0);
}

int charts_weg(HWND w) {
  chart_dienste.entfernen(w, 0, 0, font_hoe, font_brei);
  return 1;
}

int bild_malen(const char* name, double row, double col, HWND w, HDC dc, const RECT* update, int lh, int cw) {
  __grobj_paint_pictures(1, row, col, name, w, dc, update, lh, cw);
  return 1;
}

int bilder_malen(HWND w, HDC dc, const RECT* update, int lh, int cw) {
  __grobj_paint_pictures(2, 0, 0, nullptr, w, dc, update, lh, cw);
  return 1;
}

/* The frames of the animation slots: the old picture leaves the window and
** the level's drawing list, the new one is placed and recorded. Frames
** loaded from files stay in the picture cache. */
void bild_entfernen(int level, const char* name, double row, double col) {
  __grobj_remove_pictures(ebene_fenster(level), name, font_hoe, font_brei, row, col, 1);
  __gl_del_bild(row, col, name);
}

void bild_zeigen(int level, const char* name, double row, double col, double height, double width, int mode) {
  int r, g, b;
  transparent_rgb(&r, &g, &b);
  const int alt = bildcache_fl;
  bildcache_fl = 1;
  __grobj_add_picture(ebene_fenster(level), level, name, row, col, mode, height, width, 0, font_hoe, font_brei, r,
                      g, b);
  bildcache_fl = alt;
  if (mode == 1) {
    __gliste('6', row, col, row + height, col + width, name, nullptr);
  } else {
    __gliste('6', row, col, 0, 0, name, nullptr);
  }
}

int bildgroesse(STRING name, int* height, int* width) {
  long h = 0, w = 0;
  const int e = __gr_get_bitmapsize(name, &h, &w);
  if (height) *height = static_cast<int>(h);
  if (width) *width = static_cast<int>(w);
  return e;
}

/* LOAD_PICTURE with the name as text. */
int bild_laden(double row, double col, double height, double width, int mode, int type, char* name) {
  if (wlevel[wtiefe].spezial != 0) return -1;
  if (row < 1) row = 1;
  if (col < 1) col = 1;
  if (mode < 0 || mode > 2) mode = 0;
  __pump();
  int r, g, b;
  transparent_rgb(&r, &g, &b);
  const int e = __grobj_add_picture(ebene_fenster(wtiefe), wtiefe, name, row, col, mode, height, width, type,
                                    font_hoe, font_brei, r, g, b);
  if (type == 1 || type == 2) __gl_del_bild(0, 0, "");
  if (e) return e;
  if (mode == 1) {
    __gliste('6', row, col, row + height, col + width, name, nullptr);
  } else {
    __gliste('6', row, col, 0, 0, name, nullptr);
  }
  return 0;
}

std::string text_von(STRING s) { return s && s->p ? std::string(s->p, static_cast<size_t>(s->len)) : std::string(); }

}  // namespace
}  // namespace zgr

namespace zolm {

void grafik_anmelden() {
  using namespace zgr;
  eingebaute_bilder();
  /* The program's one instance starts with the layer (its standard pens
  ** and brushes, no pressed control). */
  __gr_init_instance();
  GraphicsServices& g = graphics_services;
  g.grobj_free_window = __grobj_free_window;
  g.grobj_mouse_down = maus_ab;
  g.grobj_mouse_move = maus_bewegt;
  g.grobj_mouse_up = maus_auf;
  g.grobj_at_point = __grobj_at_point;
  g.grobj_syscolors = __grobj_syscolors;
  g.grobj_remove_window = fenster_weg;
  g.grobj_paint = objekte_malen;
  g.charts_free_window = charts_weg;
  g.chart_replay = chart_nachspielen;
  g.picture_paint = zgr::bild_malen;
  g.pictures_paint = zgr::bilder_malen;
  g.picture_remove = zgr::bild_entfernen;
  g.picture_show = bild_zeigen;
  g.gr_get_bitmapsize = bildgroesse;
  g.load_picture = bild_laden;
  g.menu_picture = __menu_picture;
  g.pictures_free = __piccache_free;
  g.grobj_new_control = control_neu;
  g.grobj_plain = control_standard;
  g.grobj_factor = control_faktor;
  g.grobj_free = control_frei;
  g.grobj_set_desc = control_beschreibung;
  g.grobj_set_text = control_text;
  g.grobj_set_colors = control_farben;
  g.grobj_as_design = control_entwurf;
  g.grobj_put = objekt_setzen;
  g.grobj_set_disabled = gesperrt;
  g.grobj_set_focus = fokus;
  g.grobj_set_check = geprueft;
  g.grobj_set_pressed = gedrueckt;
  g.grobj_set_latch = __grobj_set_latch;
  g.grobj_redraw_changed = neu_wenn_geaendert;
  g.grobj_new_text = textobjekt_neu;
  g.grobj_redraw = neu_malen;
  g.grobj_delete = loeschen;
  g.grobj_refresh = auffrischen;
  g.grobj_select = auswahl;
  g.grobj_move_selected = verschieben;
  g.grobj_hit_design = __grobj_hit_design;
  g.grobj_hit_handle = __grobj_hit_handle;
  g.grobj_selected_ids = __grobj_selected_ids;
  g.grobj_cursor_to_handle = zeiger_auf_griff;
  g.grobj_dump = objekte_dump;
  g.grobj_text = objekte_text;
  charts_anmelden();
}

}  // namespace zolm

extern "C" {

int __load_picture(double row, double col, double height, double width, int mode, int type, STRING name) {
  std::string n = zgr::text_von(name);
  return zgr::bild_laden(row, col, height, width, mode, type, n.data());
}

int __remove_picture(STRING name, double row, double col) {
  if (wlevel[wtiefe].spezial != 0) return 7500;
  const std::string n = zgr::text_von(name);
  const int e = __grobj_remove_pictures(ebene_fenster(wtiefe), n.c_str(), font_hoe, font_brei, row, col, 1);
  __gl_del_bild(row, col, n.c_str());
  return e;
}

int __gr_get_bitmapsize(STRING name, long* height, long* width) {
  int w = 0, h = 0;
  const std::string n = zgr::text_von(name);
  const int e = __picture_size(n.c_str(), &w, &h);
  if (height) *height = e ? 0 : h;
  if (width) *width = e ? 0 : w;
  return e;
}

int __zo_button_bitmap(int mnr, char** feldatt, int feldmax, int* frf, int kind, int mask, STRING name) {
  if (mask != mnr && mask != 0 && mask != -1) return -1;
  const int n = kind < 0 ? -kind : kind;
  char art = ' ';
  int ziel;
  if (mask != 0) {
    /* One field of the mask: its control's number among the mask's
    ** controls, as the control ids count them. */
    if (mask == -1 && (n > feldmax || n < 1)) return -1;
    const char* d = n >= 1 && n <= feldmax && feldatt ? feldatt[frf ? frf[n] : n] : nullptr;
    if (!d || std::strlen(d) < 12) return -1;
    art = d[11];
    if (mask == -1 && art != 'B' && art != 'C' && art != 'P' && art != 'R') return -1;
    int i = 0;
    for (int p = 1; p <= n; ++p) {
      const char* q = feldatt[frf ? frf[p] : p];
      if (!q || std::strlen(q) < 12) continue;
      const char k = q[11];
      if (std::strchr("BPCRLIEOT", k)) i += (k == 'L' || k == 'I') && p != n ? 2 : 1;
    }
    if (i == 0) art = ' ';
    ziel = 6000 + 512 * wtiefe + i;
  } else {
    ziel = n;
    art = n == 1 ? 'B' : n == 2 ? 'R' : n == 3 ? 'C' : ' ';
  }
  int setting = 0;
  STRING stil = nullptr;
  switch (art) {
    case 'B':
    case 'P': setting = 1, stil = zo_push_name; break;
    case 'C': setting = 3, stil = zo_check_name; break;
    case 'R': setting = 2, stil = zo_radio_name; break;
    default: break;
  }
  int r = -1, g = -1, b = -1;
  if (setting) {
    r = zolm::farbeinstellungen[setting][0];
    g = zolm::farbeinstellungen[setting][1];
    b = zolm::farbeinstellungen[setting][2];
  }
  const std::string bild = zgr::text_von(name), stil_text = zgr::text_von(stil);
  return __grobj_set_desc_all(ebene_fenster(wtiefe), ziel, kind < 0, bild.c_str(), stil_text.c_str(), font_brei,
                              font_hoe, r, g, b);
}

}  // extern "C"
