/*
** The workbench's standard state of the run time.
**
** Among the settings put back are switches of the run time that have no
** statement of their own; they are named after the components that read
** them. Where this run time has such a switch it is set here to the value
** the workbench wants, which is the run time's own default (the comments in
** standard_einstellungen name the component). Six of them have no such
** switch in this run time: the date check's (the first of step 5), the
** menu dispatcher's (6), the reorganisation's progress display (9),
** WINDOW's (10: windows open where the masks place them), the heading made
** the window caption (the second of 12) and the one of the key help screen,
** the lists, the painting and PRINT (30). No module can change what does
** not exist, so nothing is put back for them.
*/
#include "workbench/shell/einstellungen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zshell {

namespace {

Werkbank& w() { return werkbank(); }

void freigabe(int n, int wert) { knopf_freigabe(n, wert); }

}  // namespace

void knopf_freigabe(int n, int wert) {
  zo_enab[n] = wert;
  __icons_enab(n);
}

void farbpaare_setzen() {
  __setcol(&coln1, &coln2, 1, 7);
  __setcol(&cold1, &cold2, 0, 1);
  __setcol(&coli1, &coli2, 15, 4);
  __setcol(&colm1, &colm2, 0, 7);
  __setcol(&colc1, &colc2, 0, 7);
  __setcol(&colme1, &colme2, 15, 2);
  __setcol(&colu1, &colu2, 15, 6);
}

void farbpaare_aus_text(const std::string& farben) {
  int* paare[7][2] = {{&coln1, &coln2}, {&cold1, &cold2},   {&coli1, &coli2}, {&colm1, &colm2},
                      {&colc1, &colc2}, {&colme1, &colme2}, {&colu1, &colu2}};
  auto wert = [&farben](size_t ab) { return static_cast<int>(__val(farben.substr(std::min(ab, farben.size()), 2).c_str())); };
  for (size_t k = 0; k < 7; ++k) __setcol(paare[k][0], paare[k][1], wert(4 * k), wert(4 * k + 2));
}

void farben_zurueck() {
  const int rgb[7][3] = {{0, 0, 128}, {0, 128, 0}, {0, 128, 128}, {128, 0, 0}, {128, 0, 128}, {128, 128, 0}, {192, 192, 192}};
  for (int i = 0; i < 7; ++i) __gr_rgb(i + 1, rgb[i][0], rgb[i][1], rgb[i][2]);
  const std::string s = parameter(par::werkbank_farben);
  farbpaare_aus_text(s);
  if (ohne_blanks(s).empty() || parameter_zahl(par::menuestil) == 0) parameter_zahl_setzen(par::menuestil, 1);
}

void fenstertitel() { __gr_header(const_cast<char*>(w().titel.c_str())); }

int textfont_lesen() {
  const std::string t = profil_lesen(w().ini_name, "gr_textfont", 32);
  if (t.empty()) {
    zo_select_style = 10;
    return 2;
  }
  return static_cast<int>(std::trunc(__val(t.c_str())));
}

void textfont_setzen() {
  const int n = textfont_lesen();
  zo_text_font = n >= 0 && n <= 8 ? n : 0;
}

void festfont() {
  if (w().festfont.empty()) return;
  __font(1, const_cast<char*>(w().festfont.c_str()));
}

void zoom_einstellen() {
  if (parameter_zahl(par::zoom) == -1) {
    const std::string t = profil_lesen(w().ini_name, "gr_fontwidth", 32);
    parameter_zahl_setzen(par::zoom, t.empty() ? 0 : __zoround(-2, __val(t.c_str()) / 100));
  }
  __gr_fontwidth(1, parameter_zahl(par::zoom));
}

void tasten_frei() {
  for (int e : {192, 221, 199, 222, 220}) {
    gfunkma[e] = nullptr;
    gfunknr[e] = 0;
  }
}

void standard_einstellungen() {
  /* 1 */ freigabe(11, 1);
  /* 2  field editor, mouse in the main window */ zo_clickmode = 0;
  /* 3 */ freigabe(13, 0);
  freigabe(2, 0);
  /* 4  field editor */ zo_insnum = 0;
  /* 5  field editor and message line */ fieldmess_fl = 1;
  /* 7  the browse table's drawing option */ sel_cellcolour_mode = 0;
  /* 8  list and combo-box filling */ gr_listbox_fl = 1;
  /* 11 display layer */ norepaint = 0;
  /* 12 mask heading drawn in the window */ zo_title = 0;
  /* 13 print layer */ gdi_druck_fl = 0;
  /* 14 */ win_standard = parameter_zahl(par::versionsmarke) == 1 ? 1 : 0;
  /* 15 text output */ zo_displaymode = 0;
  /* 16 window creation and layout */ window_fl = 1;
  /* 17 */ {
    const int stil = static_cast<int>(parameter_zahl(par::feldstil));
    zo_field_style = stil >= 0 && stil <= 12 ? stil : 0;
  }
  /* 18 */ zo_text_style = 0;
  zo_box_style = 0;
  /* 19 */ textfont_setzen();
  /* 20 */ __gr_fieldfont(1);
  /* 21 */ zo_box_font = zo_text_font < 9 ? zo_text_font : 0;
  /* 22 */ festfont();
  zoom_einstellen();
  /* 23 the list window's size */ select_ymax = 0;
  select_xmax = 0;
  /* 24 ON MOUSE */ gfunkma[132] = nullptr;
  gfunknr[132] = 0;
  /* 25 browse table and selection list */ zo_save_select = 0;
  /* 26 field editor */ zo_trans2 = 0;
  /* 27 key input and button bar */ showicon_fl = 1;
  /* 28 field editor and key help */ autohelp_fl = 1;
  /* 29 button-bar drawing */ gr_iconhelp_fl = 1;
  /* 31 */ freigabe(1, 1);
  freigabe(5, 1);
  freigabe(6, 1);
  /* 32 field editor and message box */ mouse_fl = 1;
  /* 33 */ freigabe(12, 1);
}

}  // namespace zshell
