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

/* The width of the box for b1 buttons in the first row. */
struct Masse {
  int R = 0;
  int b1 = 0, b2 = 0;
};

}  // namespace

namespace zolm {

int meldungsbox(const std::string& titel, const std::string& text, const std::string& knoepfe,
                const std::string& stile, const std::string& trenner, const std::string& bild,
                int bildpos, int fokus, int fontart, double zeilenabstand, double knopfhoehe,
                int knopfbreite, int farbe, int attribut, int abbruch, int r, int g, int b, int h1,
                int h2, int h3) {
  const char sep = trenner.empty() ? ';' : trenner[0];
  std::vector<std::string> labels = teilen(knoepfe, sep);
  if (labels.empty()) labels.push_back("&OK");
  const int anzahl = static_cast<int>(labels.size());
  if (anzahl > 8) return -2;
  /* Without a main window there is no screen to show the box on. */
  if (!haupt_hwnd) return -1;
  std::vector<std::string> stilteile = teilen(stile, sep);
  if (fontart < 0 || fontart > 8) fontart = 0;
  double abstand = zeilenabstand == 1.0 ? 1.01 : zeilenabstand;
  if (abstand <= 0) abstand = 1.01;
  if (knopfbreite < 1) knopfbreite = 1;
  if (knopfhoehe <= 0) knopfhoehe = 1;

  const int schirm_sp = haupt_spalten > 0 ? haupt_spalten : 80;
  const int schirm_ze = haupt_zeilen > 0 ? haupt_zeilen : 24;

  /* 2. The picture. */
  int bild_sp = 0, bild_ze = 0;
  double bild_genau = 0;
  if (!bild.empty()) {
    int ph = 0, pw = 0;
    std::string name = bild;
    struct string s = {static_cast<int>(name.size()), static_cast<int>(name.size()), name.data()};
    if (graphics_services.gr_get_bitmapsize(&s, &ph, &pw) == 0 && pw > 0) {
      const int cw = std::max(1, font_brei);
      bild_sp = pw / cw + 2;
      bild_genau = static_cast<double>(pw) / cw;
    } else {
      bild_sp = 5;
      bild_genau = 3;
    }
    bild_ze = ph / (font_hoe + 1) + 1;
  }
  const bool bild_oben = !bild.empty() && bildpos == 1;
  const bool bild_links = !bild.empty() && bildpos != 1;

  /* 3. The width the text may take. */
  double W = schirm_sp - wx - 3;
  if (wx == 0) W -= 1;
  if (bild_links) W -= bild_sp;
  if (W < 1) W = 1;

  /* 4. Lines of the text. */
  const std::vector<std::string> teile = teilen(text, sep);
  double breiteste = 0;
  int zeilen = 0, zusatz = 0;
  for (const std::string& t : teile) {
    zeilen += static_cast<int>(umbrechen(t, W, fontart, abstand, false, &breiteste, &zusatz).size());
  }
  zeilen += zusatz;
  const bool hat_text = !teile.empty();
  double hoehe = bild_oben ? bild_ze + 1 : (hat_text || bild_links) ? 1 : -1;
  hoehe += zeilen * abstand;
  int text_zeilen = static_cast<int>(hoehe);
  if (text_zeilen <= bild_ze && hat_text) text_zeilen = bild_ze + 1;

  /* 5. Width. */
  const int S = knopfbreite + 3;
  auto breite = [&](int b1) {
    int R = b1 * S + 1;
    int k = static_cast<int>(bild_genau) + 1;
    if (!bild.empty() && k - bild_genau < 0.5) ++k;
    if (bild.empty()) k = 0;
    if (bild_ze + 1 > text_zeilen + 2) R += k;
    const int breit = static_cast<int>(std::ceil(breiteste));
    if (R < breit + 2) R = breit + 2;
    if (bild_links && R < bild_sp + breit + 3) R = bild_sp + breit + 3;
    if (R < k) R = k;
    if (b1 <= 2 && (R + knopfbreite) % 2 == 1 && R < schirm_sp - 2) ++R;
    return R;
  };
  Masse m;
  m.b1 = anzahl;
  m.R = breite(m.b1);
  if (m.R > schirm_sp - 1) {
    m.b2 = anzahl / 2;
    m.b1 = anzahl - m.b2;
    m.R = breite(m.b1);
    if (m.R > schirm_sp - 1) return -1;
  }
  const int R = m.R;

  /* 6. Height. */
  int H = static_cast<int>(text_zeilen + 1 + knopfhoehe);
  if (knopfhoehe != std::floor(knopfhoehe)) ++H;
  if (m.b2 > 0) H = static_cast<int>(H + 1 + knopfhoehe);
  if (H < bild_ze) H = bild_ze + 1;
  /* A box higher than the screen is cut to it; the text gives way, so
  ** that the buttons below it stay inside the box (both rows of them). */
  bool begrenzt = false;
  if (H > schirm_ze - 2) {
    H = schirm_ze - 2;
    const double platz = m.b2 > 0 ? H - 2 - 2 * knopfhoehe : H - 1 - knopfhoehe;
    text_zeilen = std::max(1, static_cast<int>(platz));
    begrenzt = true;
  }

  /* 1. The state the box changes. */
  Box box;
  const int alt_font = tz.font;
  const int alt_wx = wx, alt_wy = wy;
  const int alt_ebene = wtiefe;
  const int alt_mwindow = mwindow;
  const size_t tiefe = vorher().size();
  const HookStand alter_hook = hook_stand();
  {
    Vorher v{{zo_enab[1], zo_enab[2], zo_enab[12], zo_enab[13]}, colm1, colm2, r >= 0 && g >= 0 && b >= 0,
             {0, 0, 0}, checkfields_fl, rotate_fl};
    farbeinstellung(8, v.f8);
    vorher().push_back(v);
  }
  zo_enab[1] = zo_enab[2] = zo_enab[12] = zo_enab[13] = 0;
  for (int n : {1, 2, 12, 13}) __icons_enab(n);
  mesbox_aktiv = 1;
  checkfields_fl = 1;
  rotate_fl = 1;

  /* 7. The window. */
  if (!__window(1, 0, static_cast<double>(H), static_cast<double>(R), farbe, attribut,
                const_cast<char*>(titel.c_str()), 0)) {
    box_ende(tiefe);
    return -1;
  }
  const int ebene = wtiefe;
  if (h1 >= 0 || h2 >= 0 || h3 >= 0) {
    wlevel[ebene].hintergrund[0] = h1;
    wlevel[ebene].hintergrund[1] = h2;
    wlevel[ebene].hintergrund[2] = h3;
  }
  if (r >= 0 && g >= 0 && b >= 0) __textcolor(8, r, g, b);
  if (wlevel[ebene].hwnd) win::BringWindowToTop(wlevel[ebene].hwnd);
  {
    int vg = 0, hg = 0;
    farbpaar(farbe >= 1 && farbe <= 9 ? farbe : 5, &vg, &hg);
    colm1 = 0;
    colm2 = hg == 7 ? 3 : 7;
  }

  /* 8. The picture. */
  if (!bild.empty()) {
    const double spalte = bild_oben ? (R - bild_sp) / 2 + 1 : 2;
    std::string name = bild;
    graphics_services.load_picture(2, spalte, 0, 0, 0, 0, name.data());
  }

  /* 9. A box that only a button may close has no Close command. */
  if (abbruch == 0 && wlevel[ebene].hwnd) {
    win::HMENU sys = win::GetSystemMenu(wlevel[ebene].hwnd, win::FALSE);
    if (sys) win::EnableMenuItem(sys, win::SC_CLOSE, win::MF_BYCOMMAND | win::MF_GRAYED);
  }

  /* 10. The buttons. */
  box.labels.reserve(static_cast<size_t>(anzahl));
  box.desc.resize(static_cast<size_t>(anzahl) + 1);
  box.attr.resize(static_cast<size_t>(anzahl) + 1);
  box.feldatt.assign(static_cast<size_t>(anzahl) + 1, nullptr);
  box.buttatt.assign(static_cast<size_t>(anzahl) + 1, nullptr);
  box.feldvar.assign(static_cast<size_t>(anzahl) + 1, nullptr);
  box.frf.assign(static_cast<size_t>(anzahl) + 1, 0);
  box.frf2.assign(static_cast<size_t>(anzahl) + 1, 0);
  const bool bild_hoeher = bild_ze > text_zeilen;
  for (int i = 1; i <= anzahl; ++i) {
    const bool zweite = i > m.b1;
    const int in_reihe = zweite ? i - m.b1 : i;
    const int reihe_n = zweite ? m.b2 : m.b1;
    int zeile = text_zeilen + 2;
    if (zweite) zeile = static_cast<int>(text_zeilen + 3 + knopfhoehe);
    int spalte;
    if (reihe_n == 1) {
      spalte = (R - knopfbreite + 1) / 2 + 1;
    } else if (bild_hoeher && bild_links) {
      const int platz = R - bild_sp;
      spalte = bild_sp + (platz - S * reihe_n + 3) / 2 + S * (in_reihe - 1) + 1;
    } else {
      spalte = (R - S * m.b1 + 3) / 2 + S * (in_reihe - 1) + 1;
    }
    if (zweite && m.b2 < m.b1) spalte += knopfbreite / 2 + 1 + (knopfbreite % 2 == 1 ? 1 : 0);
    std::string d = kKnopfVorlage;
    char zahl[8];
    std::snprintf(zahl, sizeof zahl, "%02d", std::clamp(zeile, 0, 99));
    d.replace(0, 2, zahl);
    std::snprintf(zahl, sizeof zahl, "%02d", std::clamp(spalte, 0, 99));
    d.replace(2, 2, zahl);
    std::snprintf(zahl, sizeof zahl, "%03d", std::clamp(knopfbreite, 0, 999));
    d.replace(4, 3, zahl);
    std::snprintf(zahl, sizeof zahl, "%03d", std::clamp(spalte, 0, 999));
    d.replace(52, 3, zahl);
    d.resize(55);
    d += std::string(static_cast<size_t>(knopfbreite), '&');
    box.desc[static_cast<size_t>(i)] = d;
    int stil = 0;
    if (static_cast<size_t>(i - 1) < stilteile.size()) {
      stil = std::atoi(stilteile[static_cast<size_t>(i - 1)].c_str());
      if (stil < 0 || stil > 5) stil = 0;
    }
    double kh = knopfhoehe >= 0.5 && knopfhoehe < 10 ? knopfhoehe : 1;
    char a[64];
    std::snprintf(a, sizeof a, "ZOLM_TYPE_0%d;%.3f;;;;;L;A;", stil, kh);
    box.attr[static_cast<size_t>(i)] = a;
    STRING lab = __hinit(1);
    __zuwc(lab, labels[static_cast<size_t>(i - 1)].c_str());
    box.labels.push_back(lab);
  }
  for (int i = 1; i <= anzahl; ++i) {
    box.feldatt[static_cast<size_t>(i)] = box.desc[static_cast<size_t>(i)].data();
    box.buttatt[static_cast<size_t>(i)] = box.attr[static_cast<size_t>(i)].data();
    box.feldvar[static_cast<size_t>(i)] = reinterpret_cast<char*>(box.labels[static_cast<size_t>(i - 1)]);
    box.frf[static_cast<size_t>(i)] = box.frf2[static_cast<size_t>(i)] = i;
  }

  /* 11. The text. */
  {
    tz.font = fontart;
    __gr_printfontheight(abstand);
    double zeile = bild_oben ? bild_ze + 2 : 2;
    const int spalte = bild_links ? bild_sp + 2 : 2;
    for (const std::string& t : teile) {
      double dummy = 0;
      int z = 0;
      for (const std::string& l : umbrechen(t, W, fontart, abstand, true, &dummy, &z)) {
        /* Lines below the text's rows are dropped. */
        if (begrenzt && zeile >= text_zeilen + 1) break;
        std::string s = l;
        if (!s.empty()) __print_at(zeile, spalte, s.c_str());
        zeile += abstand;
      }
    }
    __gr_printfontheight(1);
    tz.font = alt_font;
  }

  /* 12. Keys, and the mask of the buttons. */
  box.funkma[23] = abbruch == 0 ? 2 : 0;
  box.funkma[25] = box.funkma[27] = box.funkma[35] = 3;
  box.start = fokus >= 1 && fokus <= anzahl ? fokus : 1;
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
    const win::automation::Question frage(utf8(titel), utf8(teile), utf8(labels));
    __fles(2, box.p_feldatt, box.p_buttatt, box.p_feldvar, box.p_frf, box.p_frf2, &box.feldmax, &box.fenr,
           box_macros, &box.nextfld, &box.sprung, &box.mnr, box_masken, &box.stv, &box.stvnr, 1,
           box_hilfe, box.funkma, box.funkte, &box.rollz, &box.rollanf, &box.rollend, &box.rolla,
           &box.rolle, &box.rolly, box_dform, &box.p_feldatt, &box.p_buttatt, &box.p_feldvar,
           &box.p_frf, &box.p_frf2, &box.feldattmax, &box.feldmax1);
  }
  boxen().pop_back();

  /* 13. Close, restore, free. */
  if (wtiefe >= ebene && ebene > 0) {
    while (wtiefe > ebene) __wclose(1);
    __wclose(1);
  }
  /* The hook of the control that had the focus before the box (a key of
  ** its mask would otherwise reach the control itself); none of the box's
  ** own stays. */
  hook_weg(0);
  hook_wiederherstellen(alter_hook);
  box_ende(tiefe);
  mwindow = alt_mwindow;
  wx = alt_wx;
  wy = alt_wy;
  if (wtiefe != alt_ebene && alt_ebene <= wtiefe) __win_activate(alt_ebene);
  for (STRING s : box.labels) {
    std::free(s->p);
    std::free(s);
  }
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
  const int e = meldungsbox(text_of(titel), text_of(text), text_of(knoepfe), text_of(stile), text_of(trenner),
                            text_of(bild), bildpos, fokus, fontart, zeilenabstand, knopfhoehe, knopfbreite, farbe,
                            attribut, abbruch, r, g, b, h1, h2, h3);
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
