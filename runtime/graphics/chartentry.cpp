/*
** The chart entry, chart objects and the "@B" record group.
**
** __chart_draw is the one way every chart is drawn. It checks the strict
** parameters (separator, legend position, type, axis kinds, file name,
** place), builds the chart state and sends it to its target:
**   0   a window: the chart becomes a graphic object that owns the state
**       and is redrawn from it at every repaint;
**   1   a device context (printer, preview, replay): drawn at once, or,
**       while print output is recorded, appended to the recorder file as
**       ten "@B " lines that the replay draws later;
**   -1  a .bmp file, -2 the clipboard: drawn into a bitmap.
** Recorded texts are kept on their line: a line break inside a chart text
** becomes a blank (a break separates words of a label just as a blank
** does), so no text can start a record of its own.
**
** GR_GRAPHIC reaches the entry through __gr_graphic: its first string is
** the chart type, its number the target (0 window, 1 printer, -1 file, -2
** clipboard), the four numbers line, column, height and width, the eleven
** strings the other chart parameters in their order, the optional last
** string the file name. The printer target draws on the open print job's
** device context (or records) through the print layer's table entries.
*/
#include <cstring>
#include <string>

#include "core/levels.h"
#include "core/registry.h"
#include "core/textscreen.h"
#include "graphics/chart.h"

using namespace win;
using namespace zgr;

namespace {

constexpr int kZeileMax = 65536;

std::string text_von(STRING s) {
  return s && s->p && s->len > 0 ? std::string(s->p, static_cast<size_t>(s->len)) : std::string();
}

const char* oder_leer(const char* t) { return t ? t : ""; }

/* A recorded text on one line: line breaks become blanks. */
std::string eine_zeile(const char* t) {
  std::string s = oder_leer(t);
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

int twips_zu_pixel(HDC dc, int twips, int index, int zoom) {
  double v = twips / 20.0 * GetDeviceCaps(dc, index) / 72.0;
  if (zoom != 100) v = v * zoom / 100;
  return chart_px(v);
}

bool blank(const char* t) {
  for (; t && *t; ++t)
    if (*t != ' ') return false;
  return true;
}

bool chart_objekt(const GROBJ* o, HWND w) { return o && o->instance == instanz() && o->window == w && o->chart; }

int zeichnen(GROBJ* o, HDC dc, const GRECT* g, const GRECT* innen, COLORREF hg) {
  HBRUSH b = CreateSolidBrush(hg);
  const int e = chart_render(o->level, static_cast<ChartState*>(o->chart), nullptr, o->window, dc, *g, *innen, b, hg);
  DeleteObject(b);
  return e ? -1 : 0;
}

void frei(void* c) { chart_free(static_cast<ChartState*>(c)); }

void malen(HWND w, HDC dc, const RECT* paint, int ch, int cw) {
  for (GROBJ* o : grobj_tab) {
    if (!chart_objekt(o, w)) continue;
    if (paint) {
      const GRECT g = __grobj_rect(o, cw, ch);
      RECT r{g.x, g.y, g.x + g.w, g.y + g.h}, x;
      if (o->level == 0) {
        int dx = 0, dy = 0;
        versatz(&dx, &dy);
        OffsetRect(&r, -dx, -dy);
      }
      if (!IntersectRect(&x, &r, paint)) continue;
    }
    __grobj_draw(o, dc, cw, ch);
  }
}

int entfernen(HWND w, double row, double col, int ch, int cw) { return __grobj_remove_charts(w, row, col, ch, cw); }

}  // namespace

namespace zgr {

void charts_anmelden() { chart_dienste = ChartDienste{zeichnen, frei, chart_init_tables, malen, entfernen}; }

}  // namespace zgr

extern "C" {

int __chart_record_line(int recorder, const char* text) {
  const std::string z = "@B " + eine_zeile(text) + "\n";
  return __dputs(recorder, z.c_str());
}

int __chart_draw(int target, int replay, HWND w, int level, HDC dc, int recorder, const char* file, int colour_mode,
                 double line, double col, double height, double width, int cell_h, int cell_w, const GRECT* outer,
                 const GRECT* inner, float a, float b, float c, int zoom, const char* type, const char* sep,
                 const char* type_opts, const char* general, const char* title, const char* legend,
                 const char* axis1, const char* list1, const char* axis2, const char* list2,
                 const char* legend_texts, const char* styles) {
  if (target == 1) level = -1;
  char trenner = sep && *sep ? *sep : ';';
  const unsigned char t = static_cast<unsigned char>(trenner);
  if (std::strchr(",.+-* \n\r", trenner) || (t < 128 && std::isalnum(t))) return 7404;
  if (!legend || !*legend || !std::strchr("NLRBT", *legend)) return 7405;
  if (!type || !*type || !std::strchr("LBP", *type)) return 7406;
  if (!axis1 || (*axis1 != 'T' && *axis1 != 'V')) return 7407;
  if (!axis2 || (*axis2 != 'T' && *axis2 != 'V')) return 7408;
  if (target == -1 && blank(file)) return 7409;
  if (!replay && (line < 0 || col < 0 || height <= 0 || width <= 0)) return 7410;

  const bool geraet = target != 0 && target != -1 && target != -2;
  HDC fdc = nullptr;
  if (!geraet) {
    fdc = GetDC(w);
    dc = fdc;
  }
  if (!dc) return 7421;
  const ChartTexte texte{*type,  trenner, *legend,     type_opts,    general, title,
                         axis1,  list1,   axis2,       list2,        legend_texts, styles};
  ChartState* s = chart_build(dc, geraet ? 1 : 0, zoom, colour_mode, texte);
  int ergebnis = 0;
  if (geraet) {
    GRECT o, i;
    if (replay && outer && inner) {
      o = *outer;
      i = *inner;
    } else {
      o = GRECT{chart_px((col - 1.5) * cell_w), chart_px((line - 1.5) * cell_h),
                chart_px(cell_w * (width + 1)), chart_px(cell_h * (height + 1))};
      i = GRECT{chart_px(cell_w * (col - 1)), chart_px(cell_h * (line - 1)),
                chart_px(cell_w * width), chart_px(cell_h * height)};
    }
    if (recorder >= 0) {
      char kopf[160];
      std::snprintf(kopf, sizeof kopf, "%d %d %d %d  %d %d %d %d  %c%c%c", o.x, o.y, o.w, o.h, i.x, i.y, i.w, i.h,
                    *type, trenner, *legend);
      const char* zeilen[10] = {kopf, type_opts, general, title, axis1, list1, axis2, list2, legend_texts, styles};
      for (const char* z : zeilen) __chart_record_line(recorder, z);
      chart_free(s);
      return 0;
    }
    /* The chart draws in device pixels, also on a printer page in twips. */
    const int alte_abbildung = SetMapMode(dc, MM_TEXT);
    for (GRECT* r : {&o, &i}) {
      const int x = twips_zu_pixel(dc, r->x, LOGPIXELSX, zoom), y = twips_zu_pixel(dc, r->y, LOGPIXELSY, zoom);
      r->w = twips_zu_pixel(dc, r->w, LOGPIXELSX, zoom);
      r->h = twips_zu_pixel(dc, r->h, LOGPIXELSY, zoom);
      r->y = chart_px(y + a - c);
      r->x = chart_px(x - b);
    }
    ergebnis = chart_render(-1, s, nullptr, nullptr, dc, o, i, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                            RGB(255, 255, 255));
    SetMapMode(dc, alte_abbildung);
    chart_free(s);
    return ergebnis;
  }
  if (target == -1 || target == -2) {
    std::string name;
    if (target == -1) {
      name = file;
      const size_t v = name.find_first_not_of(' '), h = name.find_last_not_of(' ');
      name = name.substr(v, h - v + 1);
      if (name.find('.') == std::string::npos) name += ".bmp";
    }
    const int mx = chart_px(col), my = chart_px(line);
    const int wd = chart_px(width), ht = chart_px(height);
    const GRECT o{0, 0, wd + 2 * mx, ht + 2 * my}, i{mx, my, wd, ht};
    const std::string pfad = name.empty() ? name : datei_name(chart_ansi(name).c_str());
    ergebnis = chart_render(level, s, pfad.c_str(), w, dc, o, i, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                            RGB(255, 255, 255));
    chart_free(s);
    ReleaseDC(w, fdc);
    return ergebnis;
  }
  ReleaseDC(w, fdc);
  GROBJ* o = __grobj_new(w, level, 0, col, line, width, height, 'G', nullptr, nullptr, nullptr, s);
  for (GROBJ*& slot : grobj_tab) {
    if (slot) continue;
    slot = o;
    return __grobj_draw(o, nullptr, cell_w, cell_h) != 0 ? 7421 : 0;
  }
  __grobj_free(o);
  return 7420;
}

int __chart_replay(int source, HDC dc, int recorder, char* line, char** list, int count, int* index, float a,
                   float b, float c, int zoom, int colour_mode) {
  if (!line || std::strncmp(line, "@B", 2) != 0) return 0;
  std::string z[10];
  z[0] = line[2] == ' ' ? line + 3 : line + 2;
  std::string puffer(kZeileMax, '\0');
  for (int k = 1; k < 10; ++k) {
    const char* t = nullptr;
    if (source == 0) {
      /* a file written in text mode may hold CR LF: the empty piece
      ** between CR and LF is no line of the group */
      do {
        if (__dgetline(recorder, puffer.data(), kZeileMax) <= 0) return 0;
      } while (puffer[0] == 0);
      t = puffer.c_str();
    } else {
      if (!list || !index || *index + 1 >= count) return 0;
      ++*index;
      t = list[*index];
      if (!t) return 0;
    }
    if (std::strncmp(t, "@B", 2) != 0) return 0;
    z[k] = t[2] == ' ' ? t + 3 : t + 2;
  }
  GRECT o{}, i{};
  char art = 0, sep = 0, leg = 0;
  int gelesen = 0;
  if (std::sscanf(z[0].c_str(), "%d %d %d %d %d %d %d %d %n", &o.x, &o.y, &o.w, &o.h, &i.x, &i.y, &i.w, &i.h,
                  &gelesen) < 8 ||
      z[0].size() < static_cast<size_t>(gelesen) + 3)
    return 0;
  art = z[0][static_cast<size_t>(gelesen)];
  sep = z[0][static_cast<size_t>(gelesen) + 1];
  leg = z[0][static_cast<size_t>(gelesen) + 2];
  const char typ[2] = {art, 0}, trenner[2] = {sep, 0}, legende[2] = {leg, 0};
  const int alt = SetMapMode(dc, MM_TEXT);
  const int e = __chart_draw(1, 1, nullptr, 0, dc, -1, nullptr, colour_mode, 0, 0, 0, 0, 0, 0, &o, &i, a, b, c, zoom,
                             typ, trenner, z[1].c_str(), z[2].c_str(), z[3].c_str(), legende, z[4].c_str(),
                             z[5].c_str(), z[6].c_str(), z[7].c_str(), z[8].c_str(), z[9].c_str());
  SetMapMode(dc, alt);
  return e;
}

void __chart_paint_in_rect(HWND w, const RECT* r, int cell_h, int cell_w) {
  HDC dc = GetDC(w);
  if (!dc) return;
  malen(w, dc, r, cell_h, cell_w);
  ReleaseDC(w, dc);
}

int __grobj_remove_charts(HWND w, double line, double col, int cell_h, int cell_w) {
  int weg = 0;
  for (int i = 0; i < kObjekte; ++i) {
    GROBJ* o = grobj_tab[i];
    if (!chart_objekt(o, w)) continue;
    if (line != 0 && col != 0 && !(o->row == line && o->col == col)) continue;
    __grobj_erase(o, 0, cell_w, cell_h, 1);
    slot_frei(i);
    ++weg;
  }
  return weg ? 0 : 7400;
}

int __gr_remove_graphic(double line, double col) {
  __grobj_remove_charts(zolm::ebene_fenster(wtiefe), line, col, font_hoe, font_brei);
  return 1;
}

int __gr_graphic(STRING type, int target, double line, double col, double height, double width, STRING sep,
                 STRING type_opts, STRING general, STRING title, STRING legend, STRING axis1, STRING list1,
                 STRING axis2, STRING list2, STRING legend_texts, STRING styles, STRING file) {
  const std::string t[13] = {text_von(type),  text_von(sep),   text_von(type_opts), text_von(general),
                             text_von(title), text_von(legend), text_von(axis1),    text_von(list1),
                             text_von(axis2), text_von(list2),  text_von(legend_texts), text_von(styles),
                             text_von(file)};
  HWND w = zolm::ebene_fenster(wtiefe);
  HDC dc = nullptr;
  int recorder = -1, ch = font_hoe, cw = font_brei;
  if (target == 1) {
    recorder = zolm::print_services.recorder_datei();
    dc = zolm::print_services.drucker_dc(&ch, &cw);
    if (recorder < 0 && !dc) return -1;
  }
  return __chart_draw(target, 0, w, wtiefe, dc, recorder, t[12].c_str(), 0, line, col, height, width, ch, cw,
                      nullptr, nullptr, 0, 0, 0, 100, t[0].c_str(), t[1].c_str(), t[2].c_str(), t[3].c_str(),
                      t[4].c_str(), t[5].c_str(), t[6].c_str(), t[7].c_str(), t[8].c_str(), t[9].c_str(),
                      t[10].c_str(), t[11].c_str());
}

}  // extern "C"
