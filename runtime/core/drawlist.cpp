/*
** Drawing lists of the window levels.
**
** Each level keeps the items it shows in a chain that starts with a head
** item; painting walks the chain, so later items lie on top. Recording an
** item (__gliste) decides whether it replaces older ones:
**   - a text rewritten at the same place with the same length replaces the
**     old item (which moves to the end of the chain); when the new text
**     reaches less far than the old one, what the old one covered beyond
**     its end is painted again from the list;
**   - a text in a fixed-pitch font with a field style overwrites the parts
**     of older texts of its row that it covers: they are cut, split or
**     removed, as characters on a real character screen would be;
**   - a shape replaces an equal one, and a filled rectangle or gradient
**     removes the shapes that lie wholly inside it; a shape with a negative
**     colour only erases (it is not recorded).
** So the length of a list follows what is visible, not how often the
** program wrote.
**
** To keep recording cheap the list also holds an index: the text items of
** each row (in list order) and the shapes. Every rule above looks at one
** row or at the shapes only; a full screen written cell by cell therefore
** costs a constant per cell. The chain stays the authority for the order;
** `folge` numbers the items in the order they reached the end of the chain.
*/
#include "core/drawlist.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <new>

#include "core/events.h"
#include "core/levels.h"
#include "values/memory.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace zolm {

TEXTZUSTAND tz;
extern int blink_laeuft; /* events.cpp: timer 1 runs */

}  // namespace zolm

namespace {

unsigned long long g_folge = 0;

bool ist_form(char art) { return art == '2' || art == '3' || art == '7' || art == '8' || art == '9'; }

char* text_kopie(const char* text, int n) {
  char* t = static_cast<char*>(xmalloc(static_cast<size_t>(n) + 1));
  std::memcpy(t, text, static_cast<size_t>(n));
  t[n] = 0;
  return t;
}

void element_frei(ZEICHENELEM* e) {
  std::free(e->text);
  e->~ZEICHENELEM();
  std::free(e);
}

/* ---------------------------------------------------------------- index */

void zeile_eintragen(ZListe* l, ZEICHENELEM* e) {
  std::vector<ZEICHENELEM*>& v = l->zeilen[e->zeile];
  /* In list order: most items arrive at the end of the chain. */
  if (v.empty() || v.back()->folge <= e->folge) {
    v.push_back(e);
    return;
  }
  auto pos = std::upper_bound(v.begin(), v.end(), e->folge,
                              [](unsigned long long f, const ZEICHENELEM* x) { return f < x->folge; });
  v.insert(pos, e);
}

void zeile_austragen(ZListe* l, ZEICHENELEM* e) {
  auto it = l->zeilen.find(e->zeile);
  if (it == l->zeilen.end()) return;
  std::vector<ZEICHENELEM*>& v = it->second;
  /* searched from the end: the items taken out again are mostly the
  ** latest of their row (a box's texts moved behind a printed text) */
  auto p = std::find(v.rbegin(), v.rend(), e);
  if (p != v.rend()) v.erase(std::next(p).base());
  if (v.empty()) l->zeilen.erase(it);
}

void index_eintragen(ZListe* l, ZEICHENELEM* e) {
  if (e->art == '1') zeile_eintragen(l, e);
  if (ist_form(e->art)) l->formen.push_back(e);
  if (e->z.blinken) ++l->blinkende;
}

void index_austragen(ZListe* l, ZEICHENELEM* e) {
  if (e->art == '1') zeile_austragen(l, e);
  if (ist_form(e->art)) {
    auto p = std::find(l->formen.begin(), l->formen.end(), e);
    if (p != l->formen.end()) l->formen.erase(p);
  }
  if (e->z.blinken) --l->blinkende;
}

/* ---------------------------------------------------------------- chain */

void ans_ende(ZListe* l, ZEICHENELEM* e) {
  e->prev = l->ende;
  e->next = nullptr;
  l->ende->next = e;
  l->ende = e;
  e->folge = ++g_folge;
}

void aushaengen(ZListe* l, ZEICHENELEM* e) {
  e->prev->next = e->next;
  if (e->next) e->next->prev = e->prev;
  else l->ende = e->prev;
  e->next = e->prev = nullptr;
}

/* Moves an item to the end of the chain (it keeps its content). */
void nach_hinten(ZListe* l, ZEICHENELEM* e) {
  if (l->ende == e) return;
  index_austragen(l, e);
  aushaengen(l, e);
  ans_ende(l, e);
  index_eintragen(l, e);
}

/* Fills an item from the arguments of the recording and the state. */
void fuellen(ZListe* l, ZEICHENELEM* e, char art, double row, double col, double third, double fourth,
             const char* text, int len, double breite, void* objekt, int ebene) {
  index_austragen(l, e);
  e->art = art;
  e->zeile = row;
  e->spalte = col;
  e->dritte = third;
  e->vierte = fourth;
  e->z = tz;
  e->ebene = ebene;
  e->textbreite = breite;
  char* alt = e->text;
  e->text = text_kopie(text, len);
  std::free(alt);
  e->laenge = len;
  e->objekt = objekt;
  e->mark_von = e->mark_bis = 0;
  index_eintragen(l, e);
}

/* A text item loses its first n characters (n < 0: keeps its first -n). */
void text_kuerzen(ZListe* l, ZEICHENELEM* e, int vorne, int behalten) {
  if (vorne > 0) {
    vorne = std::min(vorne, e->laenge);
    std::memmove(e->text, e->text + vorne, static_cast<size_t>(e->laenge - vorne) + 1);
    e->laenge -= vorne;
    zeile_austragen(l, e);
    e->spalte += vorne;
    zeile_eintragen(l, e);
  } else {
    behalten = std::clamp(behalten, 0, e->laenge);
    e->text[behalten] = 0;
    e->laenge = behalten;
  }
  e->textbreite = e->laenge;
  e->mark_von = e->mark_bis = 0;
}

int spalten_der_ebene(int level) {
  if (level == 0) return haupt_spalten;
  return wlevel[level].spalten;
}

bool gleiche_stelle(const ZEICHENELEM* e, char art, double row, double col, double third, double fourth) {
  return e->art == art && e->zeile == row && e->spalte == col && e->dritte == third && e->vierte == fourth;
}

/* The pixel rectangle of a shape (row, column) to (third, fourth). */
RECT pixel_rechteck(double row, double col, double third, double fourth, int level) {
  return RECT{__spalte_pix(col, level), __zeile_pix(row, level), __spalte_pix(fourth, level),
              __zeile_pix(third, level)};
}

/* How far to the right a text reaches, in columns from its column: its
** measured width, and at least its cells where it is laid out in cells
** (fields, fixed-pitch fonts). */
double reichweite(const TEXTZUSTAND& z, double breite, int laenge) {
  if (z.alpha || z.numerisch || (z.font & 1)) return std::max(breite, static_cast<double>(laenge));
  return breite;
}
double text_reichweite(const ZEICHENELEM* e) { return reichweite(e->z, e->textbreite, e->laenge); }

/* A text rewritten at its place reaches less far than before: what it
** covered beyond its new end is painted again from the list (else the old
** glyphs or background would stay beside the new text). */
void rest_erneuern(int level, const ZEICHENELEM* e, double alt, double neu) {
  if (alt <= neu || e->z.rechts || e->z.winkel != 0) return;
  HWND w = ebene_fenster(level);
  if (!w) return;
  const int size = e->z.groesse > 100 ? e->z.groesse : 100;
  RECT r{__spalte_pix(e->spalte + neu, level) - 4, __zeile_pix(e->zeile, level),
         __spalte_pix(e->spalte + alt, level) + 4, 0};
  r.bottom = r.top + (font_hoe + 1) * size / 100 + 1;
  if (level == 0) __rect_offset(-1, &r);
  InvalidateRect(w, &r, FALSE);
}

bool liegt_in(const RECT& innen, const RECT& r) {
  return r.top <= innen.top && innen.top < r.bottom && r.top <= innen.bottom && innen.bottom <= r.bottom &&
         r.left <= innen.left && innen.left < r.right && r.left <= innen.right && innen.right <= r.right;
}

}  // namespace

namespace zolm {

ZListe* zliste(int level) {
  if (level < 0 || level >= kLevels) return nullptr;
  return wlevel[level].zliste;
}

ZListe* zliste_anlegen(int level) {
  if (level < 0 || level >= kLevels) return nullptr;
  ZListe*& l = wlevel[level].zliste;
  if (!l) {
    l = new ZListe();
    l->kopf = __gl_neu();
    l->kopf->ebene = level;
    l->ende = l->kopf;
    l->ebene = level;
  }
  return l;
}

void zliste_frei(int level) {
  if (level < 0 || level >= kLevels) return;
  ZListe*& l = wlevel[level].zliste;
  if (!l) return;
  __gl_frei(l->kopf);
  delete l;
  l = nullptr;
}

void zliste_ebene(int level) {
  ZListe* l = zliste(level);
  if (!l) return;
  l->ebene = level;
  for (ZEICHENELEM* e = l->kopf; e; e = e->next) e->ebene = level;
}

ZEICHENELEM* zliste_text(int level, double row, double col, const char* text) {
  ZListe* l = zliste(level);
  if (!l || !text) return nullptr;
  auto it = l->zeilen.find(row);
  if (it == l->zeilen.end()) return nullptr;
  const size_t n = std::strlen(text);
  for (auto p = it->second.rbegin(); p != it->second.rend(); ++p) {
    ZEICHENELEM* e = *p;
    if (e->art == '1' && e->spalte == col && static_cast<size_t>(e->laenge) == n &&
        std::memcmp(e->text, text, n) == 0)
      return e;
  }
  return nullptr;
}

void zliste_zeile(ZListe* l, ZEICHENELEM* e, double zeile) {
  if (e->art == '1') zeile_austragen(l, e);
  e->zeile = zeile;
  if (e->art == '1') zeile_eintragen(l, e);
}

void zliste_entfernen(ZListe* l, ZEICHENELEM* e) {
  if (!l || !e || e == l->kopf) return;
  index_austragen(l, e);
  aushaengen(l, e);
  element_frei(e);
}

void zliste_nach_hinten(ZListe* l, ZEICHENELEM* e) {
  if (!l || !e || e == l->kopf) return;
  nach_hinten(l, e);
}

bool zliste_davor(ZListe* l, ZEICHENELEM* e, ZEICHENELEM* vor) {
  if (!l || !e || !vor || e == l->kopf || vor == l->kopf || e == vor) return false;
  if (vor->prev == e) return true;
  ZEICHENELEM* p = vor->prev;
  if (p->folge >= vor->folge) return false;
  index_austragen(l, e);
  aushaengen(l, e);
  e->prev = p;
  e->next = vor;
  p->next = e;
  vor->prev = e;
  e->folge = p->folge;
  if (ist_form(e->art)) {
    /* the shapes stay in list order: e goes after those numbered up to it */
    auto pos = std::upper_bound(l->formen.begin(), l->formen.end(), e->folge,
                                [](unsigned long long f, const ZEICHENELEM* x) { return f < x->folge; });
    l->formen.insert(pos, e);
    if (e->z.blinken) ++l->blinkende;
  } else {
    index_eintragen(l, e);
  }
  return true;
}

int zliste_anzahl(int level) {
  int n = 0;
  zliste_fuer_alle(level, [&](ZEICHENELEM*) { ++n; });
  return n;
}

/* The characters of row `row` of a level as the dump shows them: every
** text item of the row in list order, one character per cell. */
void textzeile(int level, int row, char* out, int columns) {
  if (columns <= 0) return;
  std::memset(out, ' ', static_cast<size_t>(columns));
  ZListe* l = zliste(level);
  if (!l) return;
  std::vector<ZEICHENELEM*> items;
  for (auto it = l->zeilen.lower_bound(static_cast<double>(row));
       it != l->zeilen.end() && it->first < row + 1; ++it) {
    items.insert(items.end(), it->second.begin(), it->second.end());
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const ZEICHENELEM* a, const ZEICHENELEM* b) { return a->folge < b->folge; });
  static const unsigned char steuer[32] = {0,   142, 153, 154, 132, 148, 129, 179, 196, 218, 10,
                                           192, 191, 204, 217, 195, 180, 194, 193, 197, 186, 205,
                                           201, 200, 187, 188, 26,  185, 203, 202, 225, 206};
  /* A text drawn again less than a cell beside itself (the shadow under a
  ** title) is one text on the screen: the grid shows it once, where the
  ** later drawing stands, not a character more. */
  auto wiederholt = [&items](size_t i) {
    const ZEICHENELEM* a = items[i];
    for (size_t j = i + 1; j < items.size(); ++j) {
      const ZEICHENELEM* b = items[j];
      if (b->laenge == a->laenge && b->text && a->text && std::fabs(b->spalte - a->spalte) < 1.0 &&
          b->z.rechts == a->z.rechts && std::memcmp(a->text, b->text, static_cast<size_t>(a->laenge)) == 0)
        return true;
    }
    return false;
  };
  for (size_t i = 0; i < items.size(); ++i) {
    ZEICHENELEM* e = items[i];
    if (e->z.feldstil == -2 || e->z.winkel != 0) continue;
    if (e->art == '1' && e->laenge > 1 && e->spalte != std::floor(e->spalte) && wiederholt(i)) continue;
    int start = static_cast<int>(std::floor(e->spalte));
    if (e->z.rechts) start -= e->laenge;
    for (int i = 0; i < e->laenge; ++i) {
      int c = start + i;
      if (c < 1 || c > columns) continue;
      unsigned char ch = static_cast<unsigned char>(e->text[i]);
      if (ch < 32) ch = e->z.steuergrafik ? steuer[ch] : ' ';
      if (ch < 32) ch = ' ';
      out[c - 1] = static_cast<char>(ch);
    }
  }
}

}  // namespace zolm

extern "C" {

ZEICHENELEM* __gl_neu(void) { return new (xmalloc(sizeof(ZEICHENELEM))) ZEICHENELEM(); }

int __gl_frei(ZEICHENELEM* first) {
  while (first) {
    ZEICHENELEM* n = first->next;
    element_frei(first);
    first = n;
  }
  return 1;
}

int __gliste(char kind, double row, double col, double third, double fourth, const char* text,
             void* object) {
  if (!text) text = "";
  const int level = wtiefe;
  if (level < 0 || level >= kLevels) return 1;
  if (event_bound(197) && level == 1) return 1;
  ZListe* l = zliste(level);
  if (!l) {
    if (!wlevel[level].hwnd) return 1;
    l = zliste_anlegen(level);
  }
  const int len = static_cast<int>(std::strlen(text));
  double breite = 0;
  ZEICHENELEM* gleich = nullptr;

  switch (kind) {
    case '5':
      __gl_del_obj(object);
      break;
    case '6':
      __gl_del_bild(row, col, text);
      break;
    case '2':
    case '3':
    case '7':
    case '8':
    case '9': {
      const RECT neu = pixel_rechteck(row, col, third, fourth, level);
      std::vector<ZEICHENELEM*> formen = l->formen;
      for (ZEICHENELEM* s : formen) {
        bool weg = gleiche_stelle(s, kind, row, col, third, fourth) && s->z.feldstil <= tz.feldstil;
        if (!weg && (kind == '3' || kind == '8') && (s->art == '2' || s->art == '3' || s->art == '8')) {
          weg = liegt_in(pixel_rechteck(s->zeile, s->spalte, s->dritte, s->vierte, level), neu);
        }
        if (weg) zliste_entfernen(l, s);
      }
      /* A negative colour only erases what lay there. */
      if (tz.text_rgb[0] < 0 || tz.text_rgb[1] < 0 || tz.text_rgb[2] < 0) return 1;
      break;
    }
    case '1':
    case '4': {
      breite = __gr_len(const_cast<char*>(text), tz.font,
                        tz.groesse >= 0 ? tz.groesse / 100.0 : static_cast<double>(tz.groesse));
      if (kind == '4') {
        for (ZEICHENELEM* e = l->kopf->next; e; e = e->next) {
          if (gleiche_stelle(e, kind, row, col, third, fourth)) {
            gleich = e;
            break;
          }
        }
        break;
      }
      auto zeile_it = l->zeilen.find(row);
      if (zeile_it != l->zeilen.end()) {
        std::vector<ZEICHENELEM*> reihe = zeile_it->second;
        for (size_t i = 0; i < reihe.size(); ++i) {
          ZEICHENELEM* e = reihe[i];
          if (!gleiche_stelle(e, kind, row, col, third, fourth) || e->z.rechts != tz.rechts ||
              e->z.winkel != tz.winkel || e->z.groesse != tz.groesse || e->z.breite != tz.breite) {
            continue;
          }
          if (tz.feldstil == -1) {
            if (e->z.feldstil != -1 || e->laenge != len) continue;
          } else {
            if (e->laenge != len) continue;
            /* Later texts of the row that the new one covers go. */
            const double W = reichweite(tz, breite, len);
            for (size_t j = i + 1; j < reihe.size(); ++j) {
              ZEICHENELEM* q = reihe[j];
              if (q->z.winkel == tz.winkel && !q->z.rechts && q->spalte >= col &&
                  q->spalte + q->textbreite - 1 <= col + W - 1) {
                zliste_entfernen(l, q);
              }
            }
          }
          gleich = e;
          nach_hinten(l, e);
          break;
        }
      }
      if (gleich) break;

      /* A single box-drawing character joins what lies there. */
      if (len == 1 && __is_boxchar(static_cast<unsigned char>(text[0]))) break;
      zeile_it = l->zeilen.find(row);
      if (zeile_it == l->zeilen.end()) break;
      std::vector<ZEICHENELEM*> reihe = zeile_it->second;
      const bool fest = (tz.font & 1) != 0;
      if (fest && tz.feldstil != -1 && col == 1 && tz.winkel == 0 && len == spalten_der_ebene(level)) {
        for (ZEICHENELEM* p : reihe) {
          if (p->z.groesse <= tz.groesse) zliste_entfernen(l, p);
        }
        break;
      }
      if (tz.feldstil == -1 || tz.winkel != 0 || tz.rechts) break;
      const double N = col, L = len, W = reichweite(tz, breite, len);
      for (ZEICHENELEM* p : reihe) {
        if (p->z.rechts || p->z.groesse > tz.groesse) continue;
        const double C = p->spalte, K = p->laenge;
        if (fest && (p->z.font & 1)) {
          if (C == N && K == L) {
            /* the same cells: nothing to cut */
          } else if (N <= C && C < N + L && C + K > N + L) {
            text_kuerzen(l, p, static_cast<int>(std::trunc(N + L - C)), 0);
          } else if (C <= N && N < C + K && C + K <= N + L) {
            text_kuerzen(l, p, 0, static_cast<int>(std::trunc(N - C)));
          } else if (C < N && C + K > N + L) {
            const int vorne = static_cast<int>(std::trunc(N + L - C));
            ZEICHENELEM* rest = __gl_neu();
            *rest = *p;
            rest->text = text_kopie(p->text + std::min(vorne, p->laenge), std::max(0, p->laenge - vorne));
            rest->laenge = std::max(0, p->laenge - vorne);
            rest->textbreite = rest->laenge;
            rest->spalte = C + vorne;
            rest->objekt = nullptr;
            rest->mark_von = rest->mark_bis = 0;
            /* right after p in the chain */
            rest->prev = p;
            rest->next = p->next;
            if (p->next) p->next->prev = rest;
            else l->ende = rest;
            p->next = rest;
            rest->folge = p->folge;
            index_eintragen(l, rest);
            text_kuerzen(l, p, 0, static_cast<int>(std::trunc(N - C)));
          }
        }
        if (N <= p->spalte && p->spalte + p->textbreite <= N + W) zliste_entfernen(l, p);
      }
      break;
    }
    default:
      break;
  }

  if (gleich) {
    const double alt = gleich->art == '1' ? text_reichweite(gleich) : 0;
    fuellen(l, gleich, kind, row, col, third, fourth, text, len, breite, object, level);
    if (kind == '1') rest_erneuern(level, gleich, alt, text_reichweite(gleich));
  } else if (tz.feldstil != -2) {
    ZEICHENELEM* e = __gl_neu();
    ans_ende(l, e);
    fuellen(l, e, kind, row, col, third, fourth, text, len, breite, object, level);
  }
  if (tz.blinken && !blink_laeuft) __blink_start();
  return 1;
}

int __gl_kopie(double row, double col, ZEICHENELEM* src) {
  if (!src) return 1;
  ZListe* l = zliste(wtiefe);
  if (!l) return 1;
  ZEICHENELEM* e = __gl_neu();
  e->art = src->art;
  e->zeile = row;
  e->spalte = col;
  e->z = src->z;
  e->ebene = src->ebene;
  e->textbreite = src->textbreite;
  e->text = text_kopie(src->text ? src->text : "", src->laenge);
  e->laenge = src->laenge;
  ans_ende(l, e);
  index_eintragen(l, e);
  return 1;
}

int __gl_del_raster(void) {
  ZListe* l = zliste(wtiefe);
  zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) {
    if (e->art == '4') zliste_entfernen(l, e);
  });
  return 1;
}

int __gl_del_obj(void* object) {
  ZListe* l = zliste(wtiefe);
  zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) {
    if (e->art == '5' && e->objekt == object) zliste_entfernen(l, e);
  });
  return 1;
}

int __gl_del_text(void) {
  ZListe* l = zliste(wtiefe);
  zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) {
    if (e->art != '6') zliste_entfernen(l, e);
  });
  return 1;
}

int __gl_del_bild(double row, double col, const char* name) {
  ZListe* l = zliste(wtiefe);
  const bool alle = row == 0 && col == 0;
  zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) {
    if (e->art != '6') return;
    if (!alle && (e->zeile != row || e->spalte != col)) return;
    if (name && *name && std::strcmp(e->text, name) != 0) return;
    zliste_entfernen(l, e);
  });
  return 1;
}

int __gl_del_rect(double row, double col) {
  ZListe* l = zliste(wtiefe);
  const bool alle = row == 0 && col == 0;
  zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) {
    if (alle ? e->art == '3' : ((e->art == '2' || e->art == '3') && e->zeile == row && e->spalte == col)) {
      zliste_entfernen(l, e);
    }
  });
  return 1;
}

int __attr_aus_zeichen(ZEICHENELEM* item) {
  if (!item) return 1;
  tz = item->z;
  wtiefe = item->ebene;
  return 1;
}

int __blink_start(void) {
  blink_start();
  blink_phase = 1;
  return 1;
}

}  // extern "C"
