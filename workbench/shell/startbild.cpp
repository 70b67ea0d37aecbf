/*
** The start screen of the main menu. Positions are text cells as reals,
** rows from 1; the cell is the main window's font cell (font height + 1
** by font width pixels).
*/
#include "workbench/shell/startbild.h"

#include <cmath>
#include <string>

#include "core/window.h"
#include "platform/oemtext.h"
#include "workbench/shell/einstellungen.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zshell {

namespace {

Werkbank& w() { return werkbank(); }

constexpr const char* kTitel = "Zolm-Generator-C";

int g_logo = 0;                /* a logo is on the screen */
int g_zustand = 1;             /* the main window's show state at the last decision */
double g_titelzeile = 0;       /* the row of the title's top */
StartbildStand g_stand;

double zellenhoehe() { return font_hoe + 1 > 0 ? font_hoe + 1 : 1; }
double zellenbreite() { return font_brei > 0 ? font_brei : 1; }

/* ON TIMER runs macro 45 after ms milliseconds (once: macro 45 unbinds). */
void timer_stellen(Modul& m, int ms) {
  zo_timer_timeout = ms;
  g_zustand = zolm::haupt_zustand;
  gfunkma[198] = m.r.macros;
  gfunknr[198] = 45;
  __user_timer(198);
}

void timer_aus() {
  gfunkma[198] = nullptr;
  gfunknr[198] = 0;
  __user_timer(198);
}

}  // namespace

const StartbildStand& startbild_stand() { return g_stand; }

void startbild_macro4(Modul& m) {
  if (!ohne_blanks(w().autorun).empty()) return;
  gfunkma[220] = m.r.macros;
  gfunknr[220] = 29;
  g_zustand = zolm::haupt_zustand;
  if (w().startbild_erstmals == 1) {
    macro_rufen(m, 30);
    return;
  }
  for (int n : {31, 32, 33}) {
    if (macro_rufen(m, n)) return;
  }
}

/* ON WM_SIZE: a change into or out of the normal state draws the screen
** again after 500 ms; one between minimised and maximised does not. A
** drawing still pending is put off, not called off: the window manager
** gives a window that the workbench maximised its own place a moment
** later (a change from maximised to maximised), and the screen drawn for
** the size before would stay, its new part empty. */
void startbild_macro29(Modul& m) {
  const bool anstehend = gfunkma[198] == m.r.macros && gfunknr[198] == 45;
  timer_aus();
  if (zolm::haupt_zustand == 1 || g_zustand == 1 || anstehend) timer_stellen(m, 500);
}

void startbild_macro30(Modul& m) {
  w().startbild_erstmals = 0;
  timer_stellen(m, 200);
}

void startbild_macro45(Modul& m) {
  timer_aus();
  g_logo = 0;
  __cls();
  for (int n : {31, 32, 33}) {
    if (macro_rufen(m, n)) return;
  }
}

void startbild_macro31(Modul&) {
  const double H = __get_mainsize(1), W = __get_mainsize(2);
  const double R = H / zellenhoehe() + 1, C = W / zellenbreite() + 1;
  const double T = R - 6;
  const double X = __get_maincoordinate(3);
  __gr_fillrect_gradient(1.0, X, T, C, 0, 0, 255, 255, 255, 255, 2);
  __gr_fillrect_gradient(T + 1, X, R - T - 1, C, 255, 255, 255, 0, 0, 255, 2);
  /* The title: size 8.0, stepping down by 0.5 until it fits. */
  double groesse = 8.0;
  __gr_printfontheight(groesse);
  zo_print_font = 2;
  zo_print_style = -1;
  char* titel = const_cast<char*>(kTitel);
  double L = __gr_len(titel, 2, groesse);
  double P = (C - L) / 2;
  while (P + L >= (W - 1) / zellenbreite() && groesse > 0.5) {
    groesse -= 0.5;
    L = __gr_len(titel, 2, groesse);
    P = (C - L) / 2;
    if (P < 1.0) P = 1.0;
  }
  __gr_printfontheight(groesse);
  P = X < 0 ? P + X : P + 0.5;
  const double Y = T - 2.5;
  g_titelzeile = Y;
  __textcolor(8, 0, 128, 128);
  __gr_cursor(Y + 0.2, P + 0.3, -1);
  drucken(kTitel);
  __textcolor(8, 219, 109, 0);
  __gr_cursor(Y, P, -1);
  drucken(kTitel);
  __gr_printfontheight(1.0);
  __textcolor(8, -1, -1, -1);
  zo_print_font = 4;
  zo_print_style = -1;
  /* The notice lines. */
  const char* zeilen[2] = {OEM("Anwendungs-Generator für Dateien, Masken, Reports und Programme"),
                           OEM("Handbücher im Menü \"Hilfe\"")};
  for (int i = 0; i < 2; ++i) {
    double p = (C - __gr_len(const_cast<char*>(zeilen[i]), 4, 1.0)) / 2 + 1;
    p = std::trunc(X < 0 ? p + X : p + 0.5);
    __cur2(static_cast<int>(std::trunc(T + 3 + i)), static_cast<int>(p), -1);
    drucken(zeilen[i]);
  }
  zo_print_font = 0;
  zo_print_style = 0;
  g_stand.titel_groesse = groesse;
  g_stand.titel_zeile = Y;
  ++g_stand.zeichnungen;
}

/* The logo above the title, in the 56 columns left of the version. */
void startbild_macro32(Modul&) {
  if (g_logo != 0) return;
  const double A = g_titelzeile - 2;
  g_stand.logo = "";
  /* No row above the title: no logo (it could never be made to fit). */
  if (A <= 0) return;
  g_logo = 1;
  const char* name = "logo1024.bmp";
  auto groesse = [](const char* n, double& h, double& b) {
    long ph = 0, pb = 0;
    Zwischenwerte z;
    __gr_get_bitmapsize(__konst(n), &ph, &pb);
    h = ph / zellenhoehe();
    b = pb / zellenbreite();
  };
  double h = 0, b = 0;
  groesse(name, h, b);
  if (A < h || b > 50) {
    name = "logo640.bmp";
    groesse(name, h, b);
  }
  int skaliert = 0;
  while (A < h || b > 50) {
    skaliert = 1;
    h *= 0.9;
    b *= 0.9;
  }
  const double zeile = (g_titelzeile - h) / 2 + 1;
  const double spalte = (56 - b) / 2;
  __textcolor(10, 255, 255, 255);
  {
    Zwischenwerte z;
    __load_picture(zeile, spalte, h, b, skaliert, 1, __konst(name));
  }
  __textcolor(10, 192, 192, 192);
  g_stand.logo = name;
  g_stand.logo_hoehe = h;
  g_stand.logo_breite = b;
  g_stand.logo_skaliert = skaliert;
}

void startbild_macro33(Modul&) {
  __color2(colc1, colc2);
  textfont_lesen();
  zo_print_font = 0;
  zo_print_style = -1;
  __cur2(8, 58, -1);
  drucken("Version " + w().version);
  zo_print_style = 0;
}

void startbild_anhalten(Modul& m) {
  if (gfunkma[198] == m.r.macros && gfunknr[198] == 45) timer_aus();
}

void startbild_macro40(Modul&) {
  Zwischenwerte z;
  __remove_picture(__konst(""), 0, 0);
  g_logo = 0;
}

}  // namespace zshell
