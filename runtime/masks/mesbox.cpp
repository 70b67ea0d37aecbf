/*
** The message box (MESSAGEBOX), built as a mask of the run time.
**
** The box is not a dialog of the window system: its size is computed in
** character cells from the text, the picture and the buttons, a sub-window
** one level deeper is opened, the text is written into it, and a small mask
** whose fields are the buttons runs through the ordinary mask engine
** (__fles, type 2). The result is the number of the button chosen.
**
** The mask has tables of its own (descriptors, control attribute texts,
** label variables, field order, key slots and mask variables), so the
** program's masks stay untouched. Its three macros: 1 chooses the current
** button and ends the mask, 2 does nothing (the abort key of a box that only
** a button may close), 3 moves to the previous button (from the first to the
** last). The callbacks of __fles carry no context, so the box whose mask
** runs is the top of a stack of boxes (a macro running inside a box may show
** another box).
**
** Sizes: the text is cut into lines at the separator and wrapped at break
** characters to the width the screen leaves; the width is the larger of the
** button row, the widest line and the picture; the buttons go into a second
** row when one row does not fit; the height is the text, one row, the
** buttons. The picture's size comes from the graphics layer when it is
** linked, otherwise it counts as 5 columns and 1 row.
*/
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/drawlist.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "values/zstring.h"
#include "masks/controls.h"
#include "masks/masks.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/user/automation.h"
#include "values/program.h"
#include "zolm.h"

using namespace zolm;

extern "C" {
int __icons_enab(int n);
}

namespace zolm {

int mesbox_aktiv = 0;

}  // namespace zolm

namespace {

/* A text of the program (its character set) in UTF-8. */
std::string utf8(const std::string& t) { return program_ansi() ? win::ansi_to_utf8(t) : win::oem_to_utf8(t); }
std::vector<std::string> utf8(const std::vector<std::string>& texte) {
  std::vector<std::string> u;
  for (const std::string& t : texte) u.push_back(utf8(t));
  return u;
}

/* The descriptor template of a button (kind B, after-field macro 1). */
const char* const kKnopfVorlage = "000000000 NBMJIAJ           N000001A00              000&";

/* One box whose mask may be running. */
struct Box {
  std::vector<std::string> desc;
  std::vector<std::string> attr;
  std::vector<char*> feldatt, buttatt, feldvar;
  std::vector<int> frf, frf2;
  std::vector<STRING> labels;
  int feldmax = 0, feldmax1 = 0, feldattmax = 0, fenr = 1, nextfld = 0, sprung = 0, mnr = 1;
  int stv = 0, stvnr = 0, rollanf = 0, rollend = 0, rolla = 0, rolle = 0, rolly = 0;
  char** rollz = nullptr;
  char** p_feldatt = nullptr;
  char** p_buttatt = nullptr;
  char** p_feldvar = nullptr;
  int* p_frf = nullptr;
  int* p_frf2 = nullptr;
  int funkma[44] = {};
  char* funkte[44] = {};
  int start = 1;
  int ergebnis = 0;
};

std::vector<Box*>& boxen() {
  static std::vector<Box*> s;
  return s;
}

Box* oben() { return boxen().empty() ? nullptr : boxen().back(); }

/* Macro 1 chooses, 3 goes to the previous button, 2 does nothing. */
int box_macros(int n) {
  Box* b = oben();
  if (!b) return 1;
  if (b->sprung > 0) b->sprung = 0;
  if (n == 1) {
    b->ergebnis = b->fenr;
    b->sprung = 1;
    b->mnr = 0;
  } else if (n == 3) {
    b->fenr = b->fenr > 1 ? b->fenr - 1 : b->feldmax;
    b->sprung = 1;
  }
  __hole_5004();
  return 1;
}

/* The mask switch: mask 1 is the box's button mask. */
int box_masken(int nr, fles_felder* f) {
  Box* b = oben();
  if (!b || nr != 1) return -1;
  b->p_feldatt = b->feldatt.data();
  b->p_buttatt = b->buttatt.data();
  b->p_feldvar = b->feldvar.data();
  b->p_frf = b->frf.data();
  b->p_frf2 = b->frf2.data();
  b->feldmax = b->feldmax1 = b->feldattmax = static_cast<int>(b->labels.size());
  b->stv = b->stvnr = 0;
  b->rollanf = b->rollend = 0;
  b->mnr = 1;
  b->fenr = b->start;
  mwindow = 1;
  __create_buttons(1, b->p_feldvar, b->p_feldatt, b->p_buttatt, b->feldmax, b->p_frf, box_macros,
                   b->funkma);
  if (b->rolly == -1) b->rolly = b->rollanf;
  __fles_felder_setzen(f);
  return 0;
}

char* box_hilfe(int, int, int) { return const_cast<char*>(""); }
int box_dform() { return 1; }

/* Splits a text at the separator (a final empty part is dropped). */
std::vector<std::string> teilen(const std::string& t, char sep) {
  std::vector<std::string> v;
  std::string cur;
  for (char c : t) {
    if (c == sep) {
      v.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) v.push_back(cur);
  return v;
}

double breite_von(const std::string& t, int fontart, double abstand) {
  if (t.empty()) return 0;
  std::string s = t;
  return __gr_len(s.data(), fontart, abstand);
}

/* Cuts a part into lines no wider than w: at the last break character
** (";", "-", " ", ",", ".") up to which the text fits (a blank is not
** kept); a part without such a character is cut at the longest beginning
** that fits (schneiden) or taken whole (for the line count). */
std::vector<std::string> umbrechen(std::string rest, double w, int fontart, double abstand, bool schneiden,
                                   double* breiteste, int* zusatz) {
  std::vector<std::string> zeilen;
  while (true) {
    const double b = breite_von(rest, fontart, abstand);
    if (b <= w || rest.empty()) {
      zeilen.push_back(rest);
      *breiteste = std::max(*breiteste, b);
      break;
    }
    int bruch = -1;
    const int von = std::min(static_cast<int>(rest.size()) - 1, 400);
    for (int i = von; i > 0; --i) {
      const char c = rest[static_cast<size_t>(i)];
      if (c != ';' && c != '-' && c != ' ' && c != ',' && c != '.') continue;
      const std::string stueck = rest.substr(0, static_cast<size_t>(c == ' ' ? i : i + 1));
      if (breite_von(stueck, fontart, abstand) <= w) {
        bruch = i;
        break;
      }
    }
    if (bruch < 0) {
      if (!schneiden) {
        /* Counted at full width: width / W + 1 lines. */
        zeilen.push_back(rest);
        *zusatz += static_cast<int>(b / std::max(1.0, w));
        *breiteste = std::max(*breiteste, w);
        break;
      }
      size_t n = rest.size();
      while (n > 1 && breite_von(rest.substr(0, n), fontart, abstand) > w) --n;
      zeilen.push_back(rest.substr(0, n));
      *breiteste = std::max(*breiteste, breite_von(zeilen.back(), fontart, abstand));
      rest = rest.substr(n);
      continue;
    }
    const char c = rest[static_cast<size_t>(bruch)];
    const std::string stueck = rest.substr(0, static_cast<size_t>(c == ' ' ? bruch : bruch + 1));
    zeilen.push_back(stueck);
    *breiteste = std::max(*breiteste, breite_von(stueck, fontart, abstand));
    rest = rest.substr(static_cast<size_t>(bruch + 1));
  }
  return zeilen;
}

/* What a box changes while it runs: the enable flags of the standard keys
** 1, 2, 12 and 13, the colours of pair 4 and of colour setting 8, and two
** display switches. Boxes nest (a macro run from a box may show another);
** the first entry holds the state before the outermost box, which
** __mesbox_zurueck brings back when the boxes are abandoned. */
struct Vorher {
  int enab[4];
  int colm1, colm2;
  bool farbe8;
  int f8[3];
  int check, rotate;
};

std::vector<Vorher>& vorher() {
  static std::vector<Vorher> v;
  return v;
}

void zurueckholen(const Vorher& v) {
  zo_enab[1] = v.enab[0];
  zo_enab[2] = v.enab[1];
  zo_enab[12] = v.enab[2];
  zo_enab[13] = v.enab[3];
  for (int n : {1, 2, 12, 13}) __icons_enab(n);
  colm1 = v.colm1;
  colm2 = v.colm2;
  if (v.farbe8) __textcolor(8, v.f8[0], v.f8[1], v.f8[2]);
  checkfields_fl = v.check;
  rotate_fl = v.rotate;
}

/* A box that began at nesting depth `tiefe` ends: what it changed comes
** back, unless __mesbox_zurueck took it back already. */
void box_ende(size_t tiefe) {
  if (vorher().size() > tiefe) {
    zurueckholen(vorher()[tiefe]);
    vorher().resize(tiefe);
  }
  mesbox_aktiv = vorher().empty() ? 0 : 1;
}

/* The measures of one box, worked out before anything is shown: the
** options made sound, the parts of the text and the buttons, the picture's
** cells, the text's lines, and the box's width and height. */
struct Masse {
  char sep = ';';
  std::vector<std::string> labels, stilteile, teile;
  int anzahl = 0;
  int fontart = 0;
  double abstand = 1.01, knopfhoehe = 1;
  int knopfbreite = 1;
  int schirm_sp = 80, schirm_ze = 24;
  int bild_sp = 0, bild_ze = 0;
  double bild_genau = 0;
  bool mit_bild = false, bild_oben = false, bild_links = false;
  double W = 1;          /* the width the text may take */
  double breiteste = 0;  /* the widest line of the text */
  int text_zeilen = 0;
  bool begrenzt = false; /* the text was cut to the screen */
  int S = 4;             /* the width of a button with its gap */
  int R = 0, H = 0;
  int b1 = 0, b2 = 0;    /* buttons in the first and the second row */
};

/* The options made sound: separator, buttons (at most 8; none is "&OK"),
** font kind, spacing, button size, and the screen's size in cells. */
void optionen_lesen(const Meldungsbox& o, Masse& m) {
  m.sep = o.trenner.empty() ? ';' : o.trenner[0];
  m.labels = teilen(o.knoepfe, m.sep);
  if (m.labels.empty()) m.labels.push_back("&OK");
  m.anzahl = static_cast<int>(m.labels.size());
  m.stilteile = teilen(o.stile, m.sep);
  m.fontart = o.fontart < 0 || o.fontart > 8 ? 0 : o.fontart;
  m.abstand = o.zeilenabstand == 1.0 ? 1.01 : o.zeilenabstand;
  if (m.abstand <= 0) m.abstand = 1.01;
  m.knopfbreite = std::max(1, o.knopfbreite);
  m.knopfhoehe = o.knopfhoehe <= 0 ? 1 : o.knopfhoehe;
  m.S = m.knopfbreite + 3;
  m.schirm_sp = haupt_spalten > 0 ? haupt_spalten : 80;
  m.schirm_ze = haupt_zeilen > 0 ? haupt_zeilen : 24;
}

/* The picture's size in cells; 5 columns and 1 row when the graphics
** layer does not know it. */
void bild_messen(const Meldungsbox& o, Masse& m) {
  m.mit_bild = !o.bild.empty();
  if (m.mit_bild) {
    int ph = 0, pw = 0;
    std::string name = o.bild;
    struct string s = {static_cast<int>(name.size()), static_cast<int>(name.size()), name.data()};
    if (graphics_services.gr_get_bitmapsize(&s, &ph, &pw) == 0 && pw > 0) {
      const int cw = std::max(1, font_brei);
      m.bild_sp = pw / cw + 2;
      m.bild_genau = static_cast<double>(pw) / cw;
    } else {
      m.bild_sp = 5;
      m.bild_genau = 3;
    }
    m.bild_ze = ph / (font_hoe + 1) + 1;
  }
  m.bild_oben = m.mit_bild && o.bildpos == 1;
  m.bild_links = m.mit_bild && o.bildpos != 1;
}

/* The width the text may take, and the rows its wrapped lines fill. */
void text_messen(const Meldungsbox& o, Masse& m) {
  m.W = m.schirm_sp - wx - 3;
  if (wx == 0) m.W -= 1;
  if (m.bild_links) m.W -= m.bild_sp;
  if (m.W < 1) m.W = 1;
  m.teile = teilen(o.text, m.sep);
  int zeilen = 0, zusatz = 0;
  for (const std::string& t : m.teile) {
    zeilen += static_cast<int>(umbrechen(t, m.W, m.fontart, m.abstand, false, &m.breiteste, &zusatz).size());
  }
  zeilen += zusatz;
  const bool hat_text = !m.teile.empty();
  double hoehe = m.bild_oben ? m.bild_ze + 1 : (hat_text || m.bild_links) ? 1 : -1;
  hoehe += zeilen * m.abstand;
  m.text_zeilen = static_cast<int>(hoehe);
  if (m.text_zeilen <= m.bild_ze && hat_text) m.text_zeilen = m.bild_ze + 1;
}

/* The width of the box for b1 buttons in the first row. */
int breite_fuer(const Masse& m, int b1) {
  int R = b1 * m.S + 1;
  int k = static_cast<int>(m.bild_genau) + 1;
  if (m.mit_bild && k - m.bild_genau < 0.5) ++k;
  if (!m.mit_bild) k = 0;
  if (m.bild_ze + 1 > m.text_zeilen + 2) R += k;
  const int breit = static_cast<int>(std::ceil(m.breiteste));
  if (R < breit + 2) R = breit + 2;
  if (m.bild_links && R < m.bild_sp + breit + 3) R = m.bild_sp + breit + 3;
  if (R < k) R = k;
  if (b1 <= 2 && (R + m.knopfbreite) % 2 == 1 && R < m.schirm_sp - 2) ++R;
  return R;
}

/* Width and height: the buttons go into two rows when one does not fit;
** false when two rows do not fit either. A box higher than the screen is
** cut to it; the text gives way, so that the buttons below it stay inside
** the box (both rows of them). */
bool groesse_bestimmen(Masse& m) {
  m.b1 = m.anzahl;
  m.R = breite_fuer(m, m.b1);
  if (m.R > m.schirm_sp - 1) {
    m.b2 = m.anzahl / 2;
    m.b1 = m.anzahl - m.b2;
    m.R = breite_fuer(m, m.b1);
    if (m.R > m.schirm_sp - 1) return false;
  }
  m.H = static_cast<int>(m.text_zeilen + 1 + m.knopfhoehe);
  if (m.knopfhoehe != std::floor(m.knopfhoehe)) ++m.H;
  if (m.b2 > 0) m.H = static_cast<int>(m.H + 1 + m.knopfhoehe);
  if (m.H < m.bild_ze) m.H = m.bild_ze + 1;
  if (m.H > m.schirm_ze - 2) {
    m.H = m.schirm_ze - 2;
    const double platz = m.b2 > 0 ? m.H - 2 - 2 * m.knopfhoehe : m.H - 1 - m.knopfhoehe;
    m.text_zeilen = std::max(1, static_cast<int>(platz));
    m.begrenzt = true;
  }
  return true;
}

/* What the caller's screen was before the box, brought back at its end. */
struct Alt {
  int font, wx, wy, ebene, mwindow;
  size_t tiefe;
  HookStand hook;
};

/* Saves what the box changes and switches the standard keys and the
** checks off for its run. */
Alt zustand_sichern(const Meldungsbox& o) {
  Alt a{tz.font, wx, wy, wtiefe, mwindow, vorher().size(), hook_stand()};
  Vorher v{{zo_enab[1], zo_enab[2], zo_enab[12], zo_enab[13]}, colm1, colm2, o.r >= 0 && o.g >= 0 && o.b >= 0,
           {0, 0, 0}, checkfields_fl, rotate_fl};
  farbeinstellung(8, v.f8);
  vorher().push_back(v);
  zo_enab[1] = zo_enab[2] = zo_enab[12] = zo_enab[13] = 0;
  for (int n : {1, 2, 12, 13}) __icons_enab(n);
  mesbox_aktiv = 1;
  checkfields_fl = 1;
  rotate_fl = 1;
  return a;
}

/* Opens the box's window with its background, colours and picture; a box
** that only a button may close has no Close command. Returns the window's
** level, -1 when it could not be opened. */
int fenster_oeffnen(const Meldungsbox& o, const Masse& m) {
  if (!__window(1, 0, static_cast<double>(m.H), static_cast<double>(m.R), o.farbe, o.attribut,
                const_cast<char*>(o.titel.c_str()), 0)) {
    return -1;
  }
  const int ebene = wtiefe;
  if (o.h1 >= 0 || o.h2 >= 0 || o.h3 >= 0) {
    wlevel[ebene].hintergrund[0] = o.h1;
    wlevel[ebene].hintergrund[1] = o.h2;
    wlevel[ebene].hintergrund[2] = o.h3;
  }
  if (o.r >= 0 && o.g >= 0 && o.b >= 0) __textcolor(8, o.r, o.g, o.b);
  if (wlevel[ebene].hwnd) win::BringWindowToTop(wlevel[ebene].hwnd);
  int vg = 0, hg = 0;
  farbpaar(o.farbe >= 1 && o.farbe <= 9 ? o.farbe : 5, &vg, &hg);
  colm1 = 0;
  colm2 = hg == 7 ? 3 : 7;
  if (m.mit_bild) {
    const double spalte = m.bild_oben ? (m.R - m.bild_sp) / 2 + 1 : 2;
    std::string name = o.bild;
    graphics_services.load_picture(2, spalte, 0, 0, 0, 0, name.data());
  }
  if (o.abbruch == 0 && wlevel[ebene].hwnd) {
    win::HMENU sys = win::GetSystemMenu(wlevel[ebene].hwnd, win::FALSE);
    if (sys) win::EnableMenuItem(sys, win::SC_CLOSE, win::MF_BYCOMMAND | win::MF_GRAYED);
  }
  return ebene;
}

/* The descriptor of button i (from 1): its row and column under the text,
** centred in its row (beside a picture higher than the text), and its
** width. */
std::string knopf_beschreibung(const Masse& m, int i) {
  const bool zweite = i > m.b1;
  const int in_reihe = zweite ? i - m.b1 : i;
  const int reihe_n = zweite ? m.b2 : m.b1;
  int zeile = m.text_zeilen + 2;
  if (zweite) zeile = static_cast<int>(m.text_zeilen + 3 + m.knopfhoehe);
  int spalte;
  if (reihe_n == 1) {
    spalte = (m.R - m.knopfbreite + 1) / 2 + 1;
  } else if (m.bild_ze > m.text_zeilen && m.bild_links) {
    const int platz = m.R - m.bild_sp;
    spalte = m.bild_sp + (platz - m.S * reihe_n + 3) / 2 + m.S * (in_reihe - 1) + 1;
  } else {
    spalte = (m.R - m.S * m.b1 + 3) / 2 + m.S * (in_reihe - 1) + 1;
  }
  if (zweite && m.b2 < m.b1) spalte += m.knopfbreite / 2 + 1 + (m.knopfbreite % 2 == 1 ? 1 : 0);
  std::string d = kKnopfVorlage;
  char zahl[8];
  std::snprintf(zahl, sizeof zahl, "%02d", std::clamp(zeile, 0, 99));
  d.replace(0, 2, zahl);
  std::snprintf(zahl, sizeof zahl, "%02d", std::clamp(spalte, 0, 99));
  d.replace(2, 2, zahl);
  std::snprintf(zahl, sizeof zahl, "%03d", std::clamp(m.knopfbreite, 0, 999));
  d.replace(4, 3, zahl);
  std::snprintf(zahl, sizeof zahl, "%03d", std::clamp(spalte, 0, 999));
  d.replace(52, 3, zahl);
  d.resize(55);
  d += std::string(static_cast<size_t>(m.knopfbreite), '&');
  return d;
}

/* The box's mask tables: a descriptor, a control attribute text (the
** style from the styles option, the height) and a label per button. */
void knopftabellen_anlegen(const Masse& m, Box& box) {
  const size_t n = static_cast<size_t>(m.anzahl) + 1;
  box.labels.reserve(n - 1);
  box.desc.resize(n);
  box.attr.resize(n);
  box.feldatt.assign(n, nullptr);
  box.buttatt.assign(n, nullptr);
  box.feldvar.assign(n, nullptr);
  box.frf.assign(n, 0);
  box.frf2.assign(n, 0);
  for (int i = 1; i <= m.anzahl; ++i) {
    box.desc[static_cast<size_t>(i)] = knopf_beschreibung(m, i);
    int stil = 0;
    if (static_cast<size_t>(i - 1) < m.stilteile.size()) {
      stil = std::atoi(m.stilteile[static_cast<size_t>(i - 1)].c_str());
      if (stil < 0 || stil > 5) stil = 0;
    }
    double kh = m.knopfhoehe >= 0.5 && m.knopfhoehe < 10 ? m.knopfhoehe : 1;
    char a[64];
    std::snprintf(a, sizeof a, "ZOLM_TYPE_0%d;%.3f;;;;;L;A;", stil, kh);
    box.attr[static_cast<size_t>(i)] = a;
    STRING lab = __hinit(1);
    __zuwc(lab, m.labels[static_cast<size_t>(i - 1)].c_str());
    box.labels.push_back(lab);
  }
  for (int i = 1; i <= m.anzahl; ++i) {
    box.feldatt[static_cast<size_t>(i)] = box.desc[static_cast<size_t>(i)].data();
    box.buttatt[static_cast<size_t>(i)] = box.attr[static_cast<size_t>(i)].data();
    box.feldvar[static_cast<size_t>(i)] = reinterpret_cast<char*>(box.labels[static_cast<size_t>(i - 1)]);
    box.frf[static_cast<size_t>(i)] = box.frf2[static_cast<size_t>(i)] = i;
  }
}

/* Writes the wrapped text beside or below the picture; lines below the
** text's rows of a box cut to the screen are dropped. */
void text_schreiben(const Masse& m, int alt_font) {
  tz.font = m.fontart;
  __gr_printfontheight(m.abstand);
  double zeile = m.bild_oben ? m.bild_ze + 2 : 2;
  const int spalte = m.bild_links ? m.bild_sp + 2 : 2;
  for (const std::string& t : m.teile) {
    double dummy = 0;
    int z = 0;
    for (const std::string& l : umbrechen(t, m.W, m.fontart, m.abstand, true, &dummy, &z)) {
      if (m.begrenzt && zeile >= m.text_zeilen + 1) break;
      std::string s = l;
      if (!s.empty()) __print_at(zeile, spalte, s.c_str());
      zeile += m.abstand;
    }
  }
  __gr_printfontheight(1);
  tz.font = alt_font;
}

/* Runs the mask of the buttons with the box on top of the stack of boxes;
** the abort key closes the box only when the abort switch allows it, the
** keys back go to the previous button. */
void maske_laufen(const Meldungsbox& o, const Masse& m, Box& box) {
  box.funkma[23] = o.abbruch == 0 ? 2 : 0;
  box.funkma[25] = box.funkma[27] = box.funkma[35] = 3;
  box.start = o.fokus >= 1 && o.fokus <= m.anzahl ? o.fokus : 1;
  box.rolly = -1;
  hook_weg(0);
  boxen().push_back(&box);
  box.p_feldatt = box.feldatt.data();
  box.p_buttatt = box.buttatt.data();
  box.p_feldvar = box.feldvar.data();
  box.p_frf = box.frf.data();
  box.p_frf2 = box.frf2.data();
  box.mnr = 1;
  box.fenr = box.start;
  {
    /* what an unattended run says when nobody can answer the box */
    const win::automation::Question frage(utf8(o.titel), utf8(m.teile), utf8(m.labels));
    __fles(2, box.p_feldatt, box.p_buttatt, box.p_feldvar, box.p_frf, box.p_frf2, &box.feldmax, &box.fenr,
           box_macros, &box.nextfld, &box.sprung, &box.mnr, box_masken, &box.stv, &box.stvnr, 1,
           box_hilfe, box.funkma, box.funkte, &box.rollz, &box.rollanf, &box.rollend, &box.rolla,
           &box.rolle, &box.rolly, box_dform, &box.p_feldatt, &box.p_buttatt, &box.p_feldvar,
           &box.p_frf, &box.p_frf2, &box.feldattmax, &box.feldmax1);
  }
  boxen().pop_back();
}

/* Closes the box's window (and any a macro left above it) and brings back
** what the box changed. The hook of the control that had the focus before
** the box comes back (a key of its mask would otherwise reach the control
** itself); none of the box's own stays. */
void schliessen(const Alt& a, int ebene, Box& box) {
  if (wtiefe >= ebene && ebene > 0) {
    while (wtiefe > ebene) __wclose(1);
    __wclose(1);
  }
  hook_weg(0);
  hook_wiederherstellen(a.hook);
  box_ende(a.tiefe);
  mwindow = a.mwindow;
  wx = a.wx;
  wy = a.wy;
  if (wtiefe != a.ebene && a.ebene <= wtiefe) __win_activate(a.ebene);
  for (STRING s : box.labels) {
    std::free(s->p);
    std::free(s);
  }
}

}  // namespace

namespace zolm {

int meldungsbox(const Meldungsbox& o) {
  Masse m;
  optionen_lesen(o, m);
  if (m.anzahl > 8) return -2;
  /* Without a main window there is no screen to show the box on. */
  if (!haupt_hwnd) return -1;
  bild_messen(o, m);
  text_messen(o, m);
  if (!groesse_bestimmen(m)) return -1;
  const Alt alt = zustand_sichern(o);
  const int ebene = fenster_oeffnen(o, m);
  if (ebene < 0) {
    box_ende(alt.tiefe);
    return -1;
  }
  Box box;
  knopftabellen_anlegen(m, box);
  text_schreiben(m, alt.font);
  maske_laufen(o, m, box);
  schliessen(alt, ebene, box);
  return box.ergebnis;
}

}  // namespace zolm

extern "C" {

/* MESSAGEBOX: title, text, buttons, button styles, separator, picture,
** picture position, start button, font kind, line spacing, button height,
** button width, colour pair, window attribute, abort switch, the red,
** green and blue of colour setting 8, three background values. */
int __mesbox(STRING titel, STRING text, STRING knoepfe, STRING stile, STRING trenner, STRING bild,
             int bildpos, int fokus, int fontart, double zeilenabstand, double knopfhoehe,
             int knopfbreite, int farbe, int attribut, int abbruch, int r, int g, int b, int h1, int h2,
             int h3) {
  const int hfrei = hilf_frei;
  using zolm::text_of;
  const int e = meldungsbox({text_of(titel), text_of(text), text_of(knoepfe), text_of(stile), text_of(trenner),
                             text_of(bild), bildpos, fokus, fontart, zeilenabstand, knopfhoehe, knopfbreite, farbe,
                             attribut, abbruch, r, g, b, h1, h2, h3});
  hilf_frei = hfrei;
  return e;
}

/* The boxes are abandoned (a menu macro is left while one runs): the
** enable flags, colours and switches the boxes changed come back as they
** were before the outermost box; no box is active any more. */
int __mesbox_zurueck(void) {
  if (!vorher().empty()) zurueckholen(vorher().front());
  vorher().clear();
  mesbox_aktiv = 0;
  return 1;
}

}  // extern "C"
