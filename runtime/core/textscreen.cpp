/*
** Text screen output: cursor, colours and text of the row-and-column
** screen of every window level.
**
** A program writes text at a row and column (__print_at) or at the text
** cursor like a console (__print_cursor: wrapping at the right edge,
** scrolling at the bottom), clears the screen (CLS), writes the mask
** heading and scrolls rectangles. Colours are a foreground and a
** background of a 16-colour palette with a DOS-style blink bit, chosen
** directly or through nine numbered colour pairs; twenty-two colour
** settings give the colours of controls, fields, print output and the
** window backgrounds.
**
** Every output goes through the drawing list of the current level
** (drawlist.cpp) and is drawn at once (winoutput.cpp), so every window can
** repaint itself from its list. This file also puts the text screen into
** the tables through which the message line (message.h) and PRINT
** (channels.h) reach the screen.
*/
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/channels.h"
#include "core/drawlist.h"
#include "core/levels.h"
#include "values/message.h"
#include "values/program.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

extern "C" {

int coln1 = 3, coln2 = 0;
int cold1 = 2, cold2 = 0;
int coli1 = 15, coli2 = 4;
int colm1 = 15, colm2 = 0;
int colc1 = 14, colc2 = 0;
int colme1 = 15, colme2 = 2;
int colu1 = 15, colu2 = 6;
int farbe = 9;
int seg = 0xB800;
int cls_fl = 1;
int ueb = 0;
int blink_fl = 1;
int autowrap_fl = 1;
int gr_title_fl = 1;
int bell_fl = 1;
int win_standard_farbe = 0;

}  // extern "C"

namespace zolm {

int cur_zeile = 1, cur_spalte = 1;
double cur_bruch_z = 0, cur_bruch_s = 0;
int caret_sichtbar = 0;
int vordergrund = 3, hintergrund = 0;
int schirm_modus = -1;
int zeichnen_aus = 0;
int liste_modus = 0;

int palette[16][3] = {{0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                      {128, 0, 0},   {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                      {128, 128, 128}, {0, 0, 255}, {0, 255, 0},   {0, 255, 255},
                      {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};

int farbeinstellungen[21][3] = {
    {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1},
    {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1},
    {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
int verlauf[2][7] = {{-1, -1, -1, -1, -1, -1, 1}, {-1, -1, -1, -1, -1, -1, 1}};

}  // namespace zolm

namespace {

/* Set while __print_cursor writes: the GR_CURSOR fractions apply. */
int g_bruch_aktiv = 0;
/* The two spare pairs 8 and 9. */
int g_paar8[2] = {0, 0}, g_paar9[2] = {0, 0};

int* paar_vg(int n) {
  switch (n) {
    case 2: return &cold1;
    case 3: return &coli1;
    case 4: return &colm1;
    case 5: return &colc1;
    case 6: return &colme1;
    case 7: return &colu1;
    case 8: return &g_paar8[0];
    case 9: return &g_paar9[0];
    default: return &coln1;
  }
}

int* paar_hg(int n) {
  switch (n) {
    case 2: return &cold2;
    case 3: return &coli2;
    case 4: return &colm2;
    case 5: return &colc2;
    case 6: return &colme2;
    case 7: return &colu2;
    case 8: return &g_paar8[1];
    case 9: return &g_paar9[1];
    default: return &coln2;
  }
}

void paar_setzen(int n, int fg, int bg) {
  *paar_vg(n) = fg;
  *paar_hg(n) = bg;
}

void paar_kopieren(int ziel, int quelle) { paar_setzen(ziel, *paar_vg(quelle), *paar_hg(quelle)); }

bool fester_rahmen() { return wtiefe > 0 && wtiefe < kLevels && wlevel[wtiefe].fester_rahmen != 0; }

double breite_von(const std::string& t) {
  return __gr_len(const_cast<char*>(t.c_str()), tz.font, tz.groesse >= 0 ? tz.groesse / 100.0 : tz.groesse);
}

/* A piece of the text that fits `platz` columns by measured width: grown
** while the next character still fits, shrunk while too wide, at least one
** character. */
int passend(const std::string& t, size_t ab, int n, double platz) {
  const int rest = static_cast<int>(t.size() - ab);
  n = std::clamp(n, 1, std::max(1, rest));
  while (n < rest && breite_von(t.substr(ab, static_cast<size_t>(n + 1))) <= platz) ++n;
  while (n > 1 && breite_von(t.substr(ab, static_cast<size_t>(n))) > platz) --n;
  return n;
}

/* Items whose third coordinate is an end row move with them. */
bool hat_endzeile(const ZEICHENELEM* e) {
  return e->art == '2' || e->art == '3' || e->art == '8' || (e->art == '6' && e->dritte != 0);
}

void schreiben(const std::string& t) { __print_at(cur_zeile, cur_spalte, t.c_str()); }

/* One line further down; at the bottom the text area scrolls up. */
void neue_zeile(int H, int W, int unten) {
  ++cur_zeile;
  cur_spalte = 1;
  cur_bruch_s = cur_bruch_z = 0;
  if (cur_zeile > H) {
    cur_zeile = unten;
    int rechts = W - 1;
    if (wtiefe > 0) rechts = std::min(rechts, haupt_spalten - 2);
    __scroll_up(1, 0, H - 1, 0, rechts);
  }
}

/* ---------------------------------------------------------------- message line and PRINT */

int ms_level() { return wtiefe; }
int ms_rows() { return haupt_zeilen; }
int ms_columns() { return haupt_spalten; }
int ms_window_rows() { return wtiefe > 0 ? wlevel[wtiefe].zeilen : haupt_zeilen; }
int ms_window_columns() { return wtiefe > 0 ? wlevel[wtiefe].spalten : haupt_spalten; }
int ms_window_pair() { return wtiefe > 0 ? (wlevel[wtiefe].farbe & 15) : 1; }
void ms_cursor_home() { __curs(1, 1, 0); }

void ms_main_row(int row, const char* text, int len, int highlighted, int literal) {
  const int ebene = wtiefe;
  wtiefe = 0;
  const TEXTZUSTAND alt = tz;
  tz.font = 1;
  tz.feldstil = 0;
  tz.boxzeichen_aus = literal ? 1 : 0;
  __wfarb(5);
  const int breite = std::max(0, haupt_spalten - 2);
  __print_at(row, 2, std::string(static_cast<size_t>(breite), ' ').c_str());
  if (len > 0 && text) {
    if (highlighted) __wfarb(6);
    __print_at(row, 2, std::string(text, static_cast<size_t>(len)).c_str());
    __wfarb(5);
  }
  tz.font = alt.font;
  tz.feldstil = alt.feldstil;
  tz.boxzeichen_aus = alt.boxzeichen_aus;
  wtiefe = ebene;
}

void ms_window_row(int row, const char* text, int len, int pair) {
  const int v = vordergrund, h = hintergrund;
  const TEXTZUSTAND alt = tz;
  tz.font = 1;
  tz.feldstil = 0;
  __wfarb(wlevel[wtiefe].farbe & 15);
  const int breite = ms_window_columns();
  __print_at(row, 1, std::string(static_cast<size_t>(std::max(0, breite)), ' ').c_str());
  if (len > 0 && text) {
    __wfarb(pair);
    __print_at(row, 1, std::string(text, static_cast<size_t>(len)).c_str());
  }
  __set_farbe(v, h);
  tz.font = alt.font;
  tz.feldstil = alt.feldstil;
}

int ps_column() { return cur_spalte; }

/* PRINT to the screen writes in the look of the PRINT settings, whatever a
** mask field, a heading or a rotated text left in the text state: the
** font GR_PRINTFONT (a number outside the font table gives font 0), the
** style GR_PRINTSTYLE, the size GR_PRINTFONTHEIGHT, the text and
** background colours GR_PRINT_TEXTCOLOR and GR_PRINT_BACKGROUNDCOLOR (where
** set; else the palette colours of the current colour pair), normal width,
** no angle, not a heading nor a field; the wrap switch (AUTOWRAP) is
** applied by __print_cursor. With the standard colours on, text in colour
** pair 2 goes out as marked text and text in pair 3 as a heading, so that
** both keep their emphasis in the standard colours. The state is given
** back afterwards. */
class PrintLook {
 public:
  PrintLook() : alt_(tz) {
    TEXTZUSTAND z;
    z.attribut = alt_.attribut;
    z.blinken = alt_.blinken;
    z.standard = win_standard;
    if (win_standard) {
      const int pair = __e_col(0);
      z.markiert = pair == 2;
      z.ueberschrift = pair == 3;
    }
    z.font = zo_print_font >= 0 && zo_print_font <= 13 ? zo_print_font : 0;
    z.feldstil = zo_print_style;
    z.groesse = zo_print_fontheight;
    std::memcpy(z.text_rgb, farbeinstellungen[8], sizeof z.text_rgb);
    std::memcpy(z.hg_rgb, farbeinstellungen[14], sizeof z.hg_rgb);
    z.boxzeichen_aus = program_ansi() ? 1 : alt_.boxzeichen_aus;
    tz = z;
  }
  ~PrintLook() { tz = alt_; }
  PrintLook(const PrintLook&) = delete;
  PrintLook& operator=(const PrintLook&) = delete;

 private:
  TEXTZUSTAND alt_;
};

void ps_write(const char* text, int len) {
  if (!text || len <= 0) return;
  PrintLook look;
  __print_cursor(std::string(text, static_cast<size_t>(len)).c_str());
}

void ps_newline() {
  PrintLook look;
  __print_cursor("\n");
}

}  // namespace

namespace zolm {

int standard_look() { return zolm_standard; }

void farbpaar(int n, int* fg, int* bg) {
  *fg = *paar_vg(n);
  *bg = *paar_hg(n);
}

void cursor_setzen(int row, int col) {
  cur_zeile = row;
  cur_spalte = col;
}

void textschirm_anmelden() {
  message_screen.level = ms_level;
  message_screen.rows = ms_rows;
  message_screen.columns = ms_columns;
  message_screen.window_rows = ms_window_rows;
  message_screen.window_columns = ms_window_columns;
  message_screen.window_colour_pair = ms_window_pair;
  message_screen.cursor_home = ms_cursor_home;
  message_screen.main_row = ms_main_row;
  message_screen.window_row = ms_window_row;
  message_screen.progress_bar = fortschritt;
  print_screen.column = ps_column;
  print_screen.write = ps_write;
  print_screen.newline = ps_newline;
}

/* Colour setting n (1..22) as red, green, blue (-1: not set); 21 and 22
** give the first colour of the gradients. */
void farbeinstellung(int n, int rgb[3]) {
  if (n >= 21 && n <= 22) {
    std::memcpy(rgb, verlauf[n - 21], 3 * sizeof(int));
    return;
  }
  if (n < 1 || n > 20) n = 0;
  std::memcpy(rgb, farbeinstellungen[n], 3 * sizeof(int));
}

}  // namespace zolm

extern "C" {

/* ---------------------------------------------------------------- cursor */

int __curs(int row, int col, int visibility) {
  if (wtiefe > 0) {
    row = std::min(row, akt_zeilen);
    col = std::min(col, akt_spalten);
  }
  row = std::max(row, 1);
  col = std::max(col, 1);
  if (!fester_rahmen()) row = std::min(row, haupt_zeilen);
  col = std::min(col, haupt_spalten);
  cur_zeile = row;
  cur_spalte = col;
  cur_bruch_z = cur_bruch_s = 0;
  caret_sichtbar = visibility;
  __caret_pos(row, col, visibility, 1, "", 0, 0);
  return 0;
}

int __cur2(int row, int col, int mode) { return __curs(row, col, mode); }

int __gr_cursor(double row, double col, int visibility) {
  const int spalten = __get_mainsize(0) / std::max(1, font_brei);
  if (spalten < col) {
    col = 1;
    row += 1;
  }
  const int zeilen = __get_mainsize(1) / std::max(1, font_hoe);
  row = std::min(row, static_cast<double>(zeilen));
  cur_zeile = static_cast<int>(std::trunc(row));
  cur_spalte = static_cast<int>(std::trunc(col));
  cur_bruch_z = row - cur_zeile;
  cur_bruch_s = col - cur_spalte;
  caret_sichtbar = visibility;
  __caret_pos(row, col, visibility, 1, "", 0, 0);
  return 0;
}

/* ---------------------------------------------------------------- colours */

int __set_farbe(int fg, int bg) {
  vordergrund = fg;
  hintergrund = bg;
  tz.attribut = (bg << 4) + (fg & 15) + (fg > 15 ? 128 : 0);
  __wfarbe(fg, bg);
  return 0;
}

int __setcol_w(int fg, int bg) {
  __set_farbe(fg, bg);
  return 1;
}

int __color2(int fg, int bg) {
  tz.blinken = blink_fl == 0 && fg > 15 ? 1 : 0;
  return __set_farbe(fg, bg);
}

int __setcol(int* fgvar, int* bgvar, int fg, int bg) {
  if (bg < 0 || bg > 7) bg = fg == 0 ? 7 : 0;
  if (fg < 0 || fg > 31) fg = bg == 7 ? 0 : 7;
  if (fgvar) *fgvar = fg;
  if (bgvar) *bgvar = bg;
  return 1;
}

/* SETCOLOR n = fg, bg: colour pair n (1..9) set as SETCOLOR sets a named
** pair; another n changes nothing (0). */
int __setco2(int n, int fg, int bg) {
  if (n < 1 || n > 9) return 0;
  return __setcol(paar_vg(n), paar_hg(n), fg, bg);
}

int __wfarb(int n) {
  if (n < 1 || n > 9) n = 1;
  return __set_farbe(*paar_vg(n), *paar_hg(n));
}

int __e_col(int kind) {
  if (kind == 1) return vordergrund > 15 ? vordergrund - 16 : vordergrund;
  if (kind == 2) return hintergrund;
  const int fg = vordergrund > 15 ? vordergrund - 16 : vordergrund;
  for (int n : {1, 4, 5, 6, 7, 2, 3, 8, 9}) {
    if (*paar_vg(n) == fg && *paar_hg(n) == hintergrund) return n;
  }
  return 1;
}

int __farbe(void) {
  switch (farbe) {
    case 9:
      for (int n = 1; n <= 7; ++n) {
        int& f = *paar_vg(n);
        int& b = *paar_hg(n);
        f = f + 1 == 16 ? 0 : f + 1;
        b = b + 1 == 8 ? 0 : b + 1;
      }
      return 0;
    case 1:
    case 2:
      paar_setzen(1, 7, 0);
      paar_setzen(3, 0, 7);
      paar_setzen(2, 15, 0);
      paar_setzen(4, 0, 7);
      break;
    case 3:
      paar_setzen(1, 0, 7);
      paar_setzen(3, 15, 0);
      paar_setzen(2, 0, 7);
      paar_setzen(4, 7, 0);
      break;
    default:
      return 0;
  }
  paar_kopieren(7, 3);
  paar_kopieren(6, 3);
  paar_kopieren(5, 1);
  return 0;
}

int __gr_rgb(int n, int r, int g, int b) {
  if (n < 0 || n > 15) return 1;
  palette[n][0] = r & 255;
  palette[n][1] = g & 255;
  palette[n][2] = b & 255;
  __farbe_objekte(n, palette[n][0], palette[n][1], palette[n][2]);
  return 1;
}

int __textcolor(int n, int r, int g, int b) {
  if (n < 1 || n > 20 || n == 15) return 1;
  int c[3] = {r, g, b};
  for (int& x : c) {
    if (x >= 0) x &= 255;
    if (n == 9 && x < 0) x = 0;
  }
  std::memcpy(farbeinstellungen[n], c, sizeof c);
  if (n >= 4 && n <= 9) {
    __pinsel_frei();
    standardfarben_neu();
  }
  return 1;
}

int __textcolor2(int n, int r1, int g1, int b1, int r2, int g2, int b2, int mode) {
  if (n != 21 && n != 22) return 1;
  int v[7] = {r1, g1, b1, r2, g2, b2, mode};
  for (int i = 0; i < 6; ++i) {
    if (v[i] >= 0) v[i] &= 255;
  }
  std::memcpy(verlauf[n - 21], v, sizeof v);
  if (n == 21) {
    mask_services.hintergrund_weg(0);
  } else {
    for (int l = 1; l < kLevels; ++l) mask_services.hintergrund_weg(l);
  }
  return 1;
}

int __gr_standard(int flag) {
  if (flag == zolm_standard) return 1;
  __pinsel_frei();
  zolm_standard = flag;
  standardfarben_neu();
  return 1;
}

/* ---------------------------------------------------------------- output */

int __print_at(double row, double col, const char* text) {
  if (!text || !*text) return 0;
  /* Every text takes the standard-colour switch as it stands now: with it
  ** on the text goes out in the standard colours, not the colour pair. */
  tz.standard = win_standard;
  if (g_bruch_aktiv) {
    row += cur_bruch_z;
    col += cur_bruch_s;
  }
  __gliste('1', row, col, 0, 0, text, nullptr);
  if (!zeichnen_aus) __wtext(row, col, text);
  return 0;
}

int __print_cursor(const char* text) {
  if (!text || !*text) return 0;
  const bool haupt = wtiefe == 0;
  int W, H, unten;
  if (haupt) {
    W = __get_mainsize(0) / std::max(1, font_brei);
    H = __get_mainsize(1) / std::max(1, font_hoe);
    unten = haupt_zeilen;
  } else {
    W = std::min(wlevel[wtiefe].spalten, haupt_spalten);
    H = wlevel[wtiefe].zeilen;
    unten = akt_zeilen;
  }
  g_bruch_aktiv = 1;
  if (text[0] == '\n' && text[1] == 0) {
    neue_zeile(H, W, unten);
  } else {
    const std::string t(text);
    const int len = static_cast<int>(t.size());
    const double w = breite_von(t);
    const bool gedreht = tz.winkel != 0;
    const bool feld = tz.alpha || tz.numerisch || tz.datum;
    const int ebene_spalten = haupt ? haupt_spalten : wlevel[wtiefe].spalten;
    bool fertig = false;
    if (haupt || gedreht || liste_modus) {
      if (cur_spalte + w <= W + 1 || feld || gedreht || (liste_modus && cur_spalte + w - 1 > ebene_spalten)) {
        schreiben(t);
        cur_spalte = static_cast<int>(std::trunc(cur_spalte + w));
        fertig = true;
      }
    }
    if (!fertig) {
      const int alte_spalte = cur_spalte;
      int n = W - cur_spalte + 1;
      if (!haupt) n = std::min(n, haupt_spalten - cur_spalte + 1);
      n = std::min(n, len);
      if (autowrap_fl && !feld) {
        if (n >= 1) n = passend(t, 0, n, W - cur_spalte + 1);
      } else {
        n = len;
      }
      if (n > 0) schreiben(t.substr(0, static_cast<size_t>(n)));
      size_t pos = static_cast<size_t>(std::max(0, n));
      int letzte = n;
      /* With the cursor past the edge the first piece is empty and the
      ** whole text goes to the next line: the cursor then follows that
      ** line, not the old column. */
      const bool geteilt = pos < t.size();
      while (pos < t.size()) {
        neue_zeile(H, W, unten);
        for (int extra = tz.groesse - 100; extra > 0; extra -= 100) neue_zeile(H, W, unten);
        const int m = passend(t, pos, std::min<int>(W, static_cast<int>(t.size() - pos)), W);
        schreiben(t.substr(pos, static_cast<size_t>(m)));
        pos += static_cast<size_t>(m);
        letzte = m;
      }
      cur_spalte = geteilt ? 1 + letzte : alte_spalte + len;
    }
  }
  g_bruch_aktiv = 0;
  const int z = cur_zeile, s = cur_spalte;
  const double bz = cur_bruch_z, bs = cur_bruch_s;
  __curs(z, s, 2);
  cur_zeile = z;
  cur_spalte = s;
  cur_bruch_z = bz;
  cur_bruch_s = bs;
  return 0;
}

int __cls(void) {
  mask_services.boxen_frei_ebene(wtiefe);
  mask_services.ebene_geleert(wtiefe);
  if (zliste(wtiefe)) {
    __gl_del_text();
  } else {
    zliste_anlegen(wtiefe);
  }
  __wcls();
  __curs(1, 1, 2);
  return 0;
}

int __scrn(int mode) {
  if (mode != schirm_modus) {
    schirm_modus = mode;
    if (mode == 99) {
      akt_zeilen = std::min(24, haupt_zeilen);
      akt_spalten = std::min(80, haupt_spalten);
      __wfarb(5);
      return 0;
    }
    __vollbild();
    mflag = 0;
  }
  __wfarb(5);
  __cls();
  __curs(1, 1, 0);
  return 0;
}

int __ueb(char* title, int mode, int dateflag) {
  __scrn(mode);
  const int stil = zo_text_style;
  if (title && *title) {
    if (gr_title_fl == 0) {
      __gr_header(title);
      return 0;
    }
    std::string t(title);
    const int cols = haupt_spalten;
    if ((cols - static_cast<int>(t.size()) - 2) / 2 + 1 < 12) t = t.substr(0, static_cast<size_t>(std::max(0, cols - 24)));
    __wfarb(7);
    const std::string kopf = " " + (t.size() > 56 ? t.substr(0, 56) : t) + " ";
    tz.ueberschrift = 1;
    tz.font = zo_text_font;
    tz.feldstil = 1;
    const double w = __gr_len(const_cast<char*>(kopf.c_str()), zo_text_font, 1.0);
    const int spalte = std::max(12, static_cast<int>((gr_mainsize_x - w) / 2));
    __print_at(2, spalte, kopf.c_str());
    tz.ueberschrift = 0;
    tz.font = zo_text_font;
    tz.feldstil = stil;
    ueb = 1;
  } else {
    ueb = 0;
  }
  __wfarb(5);
  if (dateflag == 1) {
    /* today as dd.mm.yyyy -> yyyymmdd -> the configured order */
    char d[9] = {};
    if (date2 && date2->len >= 10) {
      const char* s = date2->p;
      const char j[9] = {s[6], s[7], s[8], s[9], s[3], s[4], s[0], s[1], 0};
      std::memcpy(d, j, 9);
      __datum_dreh(d, 8, 1);
      const char text[] = {d[0], d[1], dtrennz, d[2], d[3], dtrennz, d[4], d[5], d[6], d[7], 0};
      tz.ueberschrift = 1;
      __print_at(2, gr_mainsize_x - 11, text);
    }
  }
  tz.ueberschrift = 0;
  tz.font = zo_text_font;
  tz.feldstil = stil;
  return 0;
}

int __scroll_up(int n, int top, int bottom, int left, int right) {
  if (n < 1) return 1;
  ZListe* l = zliste(wtiefe);
  if (l) {
    std::vector<ZEICHENELEM*> kopien;
    zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) {
      const double z = e->zeile - 1, s = e->spalte - 1;
      if (s < left || s > right) return;
      if (z >= top + n && z <= bottom + 0.9) {
        zliste_zeile(l, e, e->zeile - n);
        if (hat_endzeile(e)) e->dritte -= n;
        if (scroll_kopie && n == 1 && e->zeile - 1 == bottom - 1) kopien.push_back(e);
      } else if (z >= top && z < top + n && z <= bottom && e->art != '6') {
        zliste_entfernen(l, e);
      }
    });
    for (ZEICHENELEM* e : kopien) __gl_kopie(e->zeile + 1, e->spalte, e);
  }
  const int heading = tz.ueberschrift, stil = tz.feldstil;
  __wscroll_auf(n, top, bottom, left, right);
  tz.ueberschrift = heading;
  tz.feldstil = stil;
  return 0;
}

int __scroll_down(int n, int top, int bottom, int left, int right) {
  if (n < 1) return 1;
  ZListe* l = zliste(wtiefe);
  if (l) {
    std::vector<ZEICHENELEM*> kopien;
    zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) {
      const double z = e->zeile - 1, s = e->spalte - 1;
      if (s < left || s > right) return;
      if (z >= top && z <= bottom - n) {
        zliste_zeile(l, e, e->zeile + n);
        if (hat_endzeile(e)) e->dritte += n;
        if (scroll_kopie && n == 1 && e->zeile - 1 == top + 1) kopien.push_back(e);
      } else if (z > bottom - n && z <= bottom && z >= top && e->art != '6') {
        zliste_entfernen(l, e);
      }
    });
    for (ZEICHENELEM* e : kopien) __gl_kopie(e->zeile - 1, e->spalte, e);
  }
  const int heading = tz.ueberschrift, stil = tz.feldstil;
  __wscroll_ab(n, top, bottom, left, right);
  tz.ueberschrift = heading;
  tz.feldstil = stil;
  return 0;
}

int __strncopy(char* dst, const char* src, int n) {
  if (!dst) return 1;
  if (!src) src = "";
  int i = 0;
  for (; i < n && src[i]; ++i) dst[i] = src[i];
  dst[i] = 0;
  return 1;
}

int __bell(void) {
  if (bell_fl) MessageBeep(0);
  return 0;
}

}  // extern "C"
