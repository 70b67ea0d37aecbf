/*
** Control states of owner-drawn push buttons, check boxes and radio
** buttons, and their description strings.
**
** A description is a text of items separated by ";" (blanks around an
** item do not count, an empty item is absent, items after the ninth have
** no effect):
**   1 pictures: a picture name or "ZOLM_TYPE_nn" (a built-in style), then
**     up to three letters naming the pressed, focused and focused-pressed
**     pictures (the first picture's name with its first letter replaced)
**   2 height in text rows      3 caption offsets h,v in 1/100 characters
**   4 font scale of the caption 5 "J": framed
**   6 "J"/"N": 3D or flat edges (only the character right after the fifth
**     ";" counts as given)
**   7 picture placement L, M, R 8 picture size A, O, G, T
**   9 picture size w,h in characters for size G
** Applying a description starts from the control's defaults (a reset).
** A control keeps the standard look until its own description asks for a
** picture, offsets, a scale, a frame or an edge item (or a height, for
** check boxes and radio buttons); program-wide descriptions then change
** only its edges.
*/
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/grafik.h"

using namespace win;

namespace {

void frei(char*& p) {
  std::free(p);
  p = nullptr;
}

void bilder_frei(CTLSTATE* st) {
  for (PICREC*& p : st->pictures) {
    __picrec_free(p);
    p = nullptr;
  }
}

void zuruecksetzen(CTLSTATE* st) {
  bilder_frei(st);
  st->size_class = ' ';
  st->type = 0;
  st->height = st->default_height;
  st->h_offset = st->v_offset = 0;
  st->font_scale = 1.0;
  st->framed = 0;
  st->edges_3d = st->edges_given = 0;
  st->changed = 1;
  st->pic_align = st->kind == 'B' ? 'L' : 'M';
  st->pic_mode = st->kind == 'B' ? 'A' : 'T';
  st->pic_hfactor = st->pic_wfactor = 0;
  frei(st->pic_name);
}

/* The character right after the fifth ";": 'J', 'N' or 0. */
char punkt6(const char* d) {
  if (!d) return 0;
  int n = 0;
  for (const char* p = d; *p; ++p) {
    if (*p == ';' && ++n == 5) {
      const char c = p[1];
      if (c == 'J' || c == 'j') return 'J';
      if (c == 'N' || c == 'n') return 'N';
      return 0;
    }
  }
  return 0;
}

std::string getrimmt(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::vector<std::string> teile(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t p = s.find(sep, start);
    out.push_back(getrimmt(s.substr(start, p == std::string::npos ? std::string::npos : p - start)));
    if (p == std::string::npos) break;
    start = p + 1;
  }
  return out;
}

PICREC* laden(CTLSTATE* st, int type, const char* name) {
  int err = 0;
  PICREC* r = __picrec_load(type, name, &err);
  if (r) __picrec_set_transparent(r, st->trans_r, st->trans_g, st->trans_b);
  return r;
}

/* The two digits of the built-in type as text. */
std::string typ_ziffern(const CTLSTATE* st) {
  char t[8];
  std::snprintf(t, sizeof t, "%02d", st->type < 0 ? 0 : st->type % 100);
  return t;
}

/* The built-in pictures of a style: normal and "P" variant. */
void eingebaute_laden(CTLSTATE* st, char klasse) {
  char name[40];
  __grobj_builtin_name(st->kind, typ_ziffern(st).c_str(), name, klasse);
  st->pictures[0] = laden(st, st->type, name);
  if (!st->pictures[0]) {
    st->type = 0;
    return;
  }
  name[5] = 'P';
  st->pictures[1] = laden(st, st->type, name);
}

void kante_anwenden(CTLSTATE* st, const char* d) {
  const char c = punkt6(d);
  st->edges_3d = c == 'N' ? 0 : 1;
}

}  // namespace

extern "C" {

CTLSTATE* __grobj_new_control(char kind, const char* description, double default_height, int r, int g, int b,
                              int tr, int tg, int tb, int colour_setting, int look_setting, int field) {
  auto* st = zgr::satz_neu<CTLSTATE>();
  if (!st) return nullptr;
  st->kind = kind == 'P' ? 'B' : kind;
  st->standard = 1;
  st->default_height = default_height;
  st->colour_index = -1;
  st->own_r = st->def_r = r;
  st->own_g = st->def_g = g;
  st->own_b = st->def_b = b;
  st->trans_r = tr;
  st->trans_g = tg;
  st->trans_b = tb;
  st->colour_setting = colour_setting;
  st->look_setting = look_setting;
  st->focus_frame = 1;
  st->field = field;
  st->font_scale = st->last_font_scale = 1.0;
  zuruecksetzen(st);
  __grobj_parse_desc(st, description, 1);
  return st;
}

void __grobj_parse_desc(CTLSTATE* st, const char* description, int store) {
  if (!st) return;
  zuruecksetzen(st);
  const char p6 = punkt6(description);
  st->edges_3d = p6 == 'N' ? 0 : 1;
  st->edges_given = p6 ? 1 : 0;
  if (store) {
    char* neu = __str_copy(description);
    std::free(st->description);
    st->description = neu;
  }
  if (!description) return;
  std::string d = getrimmt(description);
  __picname_upper(d.data());
  std::vector<std::string> item = teile(d, ';');
  item.resize(9);
  const std::vector<std::string> bilder = teile(item[0], ',');
  const std::vector<std::string> versatz = teile(item[2], ',');
  const std::vector<std::string> groesse = teile(item[8], ',');
  const bool kasten = st->kind != 'B';
  if (!bilder[0].empty() || !item[2].empty() || !item[3].empty() || !item[4].empty() || !item[5].empty() ||
      (kasten && !item[1].empty()))
    st->standard = 0;
  if (!item[1].empty()) st->height = std::atof(item[1].c_str());
  if (!item[2].empty()) {
    st->h_offset = std::atof(versatz[0].c_str()) / 100.0;
    st->v_offset = versatz.size() > 1 ? std::atof(versatz[1].c_str()) / 100.0 : 0;
  }
  if (!item[3].empty()) st->font_scale = std::atof(item[3].c_str());
  if (!item[4].empty() && item[4][0] == 'J') st->framed = 1;
  if (!item[6].empty() && std::strchr("LMR", item[6][0])) st->pic_align = item[6][0];
  if (!item[7].empty() && std::strchr("AOGT", item[7][0])) st->pic_mode = item[7][0];
  if (!item[8].empty()) {
    st->pic_wfactor = std::atof(groesse[0].c_str());
    st->pic_hfactor = groesse.size() > 1 ? std::atof(groesse[1].c_str()) : 0;
  }
  if (st->font_scale == 0) st->font_scale = 1.0;
  if (!kasten && st->font_scale > st->height - 0.2) st->font_scale = st->height - 0.2;
  if (!bilder[0].empty()) {
    st->pic_name = __str_copy(bilder[0].c_str());
    if (bilder[0].size() == 12 && bilder[0].compare(0, 10, "ZOLM_TYPE_") == 0) {
      st->type = __teilzahl(st->pic_name, 10, 2);
      if (st->type < 0 || st->type > (kasten ? 3 : 5)) st->type = 0;
    } else {
      st->type = -1;
    }
  }
  if (st->type == -1) {
    st->pictures[0] = laden(st, -1, st->pic_name);
    if (!st->pictures[0]) {
      st->type = 0;
    } else {
      for (size_t i = 1; i < bilder.size() && i < 4; ++i) {
        if (bilder[i].empty()) continue;
        st->pic_name[0] = bilder[i][0];
        st->pictures[i] = laden(st, -1, st->pic_name);
      }
    }
  } else if (kasten && st->type == 3) {
    eingebaute_laden(st, ' ');
  }
  if (st->type >= 0) st->framed = 1;
  if (st->type > 0 && !kasten && st->pic_mode == 'A') st->pic_mode = 'O';
}

void __grobj_set_desc(CTLSTATE* st, const char* description) {
  if (!st) return;
  if (st->standard) {
    __grobj_parse_desc(st, description, 1);
  } else if (!st->edges_given) {
    kante_anwenden(st, description);
    st->changed = 1;
  }
}

int __grobj_set_desc_all(HWND w, int selector, int reset, const char* description, const char* item6, int cw,
                         int ch, int r, int g, int b) {
  int gefunden = 0;
  for (GROBJ* o : grobj_tab) {
    if (!o || o->instance != zgr::instanz() || o->window != w || !o->control) continue;
    CTLSTATE* st = o->control;
    const bool passt = selector == 1   ? st->kind == 'B'
                       : selector == 2 ? st->kind == 'R'
                       : selector == 3 ? st->kind == 'C'
                                       : o->id == selector;
    if (!passt) continue;
    ++gefunden;
    const char eigene_kante = punkt6(st->description);
    if (reset) {
      const std::string gespeichert = st->description ? st->description : "";
      __grobj_parse_desc(st, st->description ? gespeichert.c_str() : nullptr, 0);
      st->own_r = st->def_r;
      st->own_g = st->def_g;
      st->own_b = st->def_b;
    } else {
      __grobj_parse_desc(st, description, 0);
      st->own_r = r;
      st->own_g = g;
      st->own_b = b;
    }
    /* Edges the control's own description gave stay; otherwise those of
    ** the description applied, else those of the item-6 source. */
    if (eigene_kante) {
      st->edges_3d = eigene_kante == 'N' ? 0 : 1;
      st->edges_given = 1;
    } else if (!st->edges_given) {
      kante_anwenden(st, item6);
    }
    __grobj_draw(o, nullptr, cw, ch);
  }
  return gefunden ? 0 : 7705;
}

void __grobj_set_text(CTLSTATE* st, const char* caption, const char* face) {
  if (!st) return;
  if (caption) {
    if (!st->caption || std::strcmp(st->caption, caption) != 0) st->changed = 1;
    frei(st->caption);
    for (CAPLINE& l : st->lines) frei(l.text);
    st->line_count = 0;
    st->caption = __str_copy(caption);
    const char* p = caption;
    while (*p && st->line_count < 10) {
      size_t n = std::strcspn(p, "\r\n");
      std::string zeile(p, n);
      CAPLINE& l = st->lines[st->line_count++];
      l.mnemonic = -1;
      if (const size_t amp = zeile.find('&'); amp != std::string::npos) {
        zeile.erase(amp, 1);
        l.mnemonic = static_cast<int>(amp);
      }
      l.text = __str_copy(zeile.c_str());
      l.length = static_cast<int>(zeile.size());
      l.width = l.height = 0;
      p += n;
      if (p[0] == '\r' && p[1] == '\n') {
        p += 2;
      } else if (*p) {
        ++p;
      }
    }
    /* The stored caption is the processed copy: cut at the first line
    ** break, its "&" taken out. */
    if (st->line_count > 0) {
      frei(st->caption);
      st->caption = __str_copy(st->lines[0].text);
    }
  }
  if (face) {
    char* neu = __str_copy(face);
    std::free(st->face);
    st->face = neu;
    st->changed = 1;
  }
}

void __grobj_set_colors(CTLSTATE* st, COLORREF text, COLORREF background, COLORREF highlight, int follows_system,
                        int colour_index) {
  if (!st) return;
  st->text_colour = text;
  st->background = background;
  st->highlight = highlight;
  st->follows_system = follows_system;
  st->colour_index = colour_index;
  st->changed = 1;
}

void __grobj_free_control(CTLSTATE* st) {
  if (!st) return;
  bilder_frei(st);
  std::free(st->caption);
  for (CAPLINE& l : st->lines) std::free(l.text);
  if (st->font && !st->font_shared) DeleteObject(st->font);
  std::free(st->description);
  std::free(st->pic_name);
  std::free(st->face);
  std::free(st);
}

void __objfrei(CTLSTATE* st) { __grobj_free_control(st); }

void __grobj_builtin_name(char kind, const char* type, char* out, char size_class) {
  const char k = kind == 'P' ? 'B' : kind >= 'a' && kind <= 'z' ? static_cast<char>(kind - 'a' + 'A') : kind;
  const char t0 = type && type[0] ? type[0] : '0', t1 = type && type[0] && type[1] ? type[1] : '0';
  std::snprintf(out, 32, "ZOL%c%cR%c%c%s", k == 'B' && size_class == 'K' ? 'K' : 'M', k, t0, t1,
                k == 'B' ? ".ico" : "");
}

void __grobj_load_size_class(CTLSTATE* st, char size_class) {
  if (!st) return;
  bilder_frei(st);
  st->size_class = size_class;
  eingebaute_laden(st, size_class);
}

}  // extern "C"
