/*
** Master-data questions and the stop box, built on the message box.
**
** A master-data mask asks which mode to work in ("Stammdaten - Modus":
** Erfassen, Ändern, Löschen, Anzeigen) and, before a record is written,
** changed or deleted, whether to go ahead; errors that must be
** acknowledged are shown in a box with the stop picture. The three
** questions keep the window position (the box is centred), the output
** font and the window-frame switch around the box.
**
** A box that cannot be shown (the message box answers with a negative
** number) answers as the abort key would: the mode question with the end
** key, the record question with the back key. No answer of an earlier
** question is ever taken for the answer of this one. An error that the
** stop box cannot show goes to the platform's own message box.
*/
#include <cstring>
#include <string>

#include "core/buttonbar.h"
#include "core/drawlist.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "masks/masks.h"
#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user.h"
#include "zolm.h"

using namespace zolm;

extern "C" {

/* ZOLM_ERRORMES_HEADER$ and ZOLM_ERRORMES_ICON$: title and picture of the
** error box (an empty picture setting is "STOP.ICO"). */
STRING zo_errmes_header = zolm::neuer_string("Fehler", 6);
STRING zo_errmes_icon = zolm::neuer_string("", 0);
/* The answer of the last record question: "J" or "N". */
STRING e_stv_antwort = zolm::neuer_string("N", 1);
/* Texts are drawn without background (transparent text); the error box
** then keeps the window's own background. */
int transparent_fl = 0;

}  // extern "C"

namespace {

/* The settings every question keeps around its box: the place of the next
** window (0, 0 centres the box), the text output state (font and output
** mode), the text-output switch (output is drawn while the box runs), the
** window-frame switch (on), the placement and frame switches of windows;
** the mouse's drag flag and field under the pointer start at 0. */
struct Rahmen {
  int wx_alt = wx, wy_alt = wy, border_alt = border_fl, zeichnen_alt = zeichnen_aus;
  int pos_alt = windowpos_fl, rahmen_alt = rahmen_fl;
  TEXTZUSTAND tz_alt = tz;
  Rahmen() {
    wx = wy = 0;
    border_fl = 1;
    zeichnen_aus = 0;
    zo_drag = 0;
    e_mouse_in_field = 0;
    if (!wfocus_fl && haupt_hwnd) win::SetFocus(haupt_hwnd);
  }
  ~Rahmen() {
    wx = wx_alt;
    wy = wy_alt;
    tz = tz_alt;
    border_fl = border_alt;
    zeichnen_aus = zeichnen_alt;
    windowpos_fl = pos_alt;
    rahmen_fl = rahmen_alt;
  }
};

}  // namespace

extern "C" {

int stamm_modus(void) {
  int a;
  {
    Rahmen r;
    a = meldungsbox({.titel = OEM("Stammdaten - Modus"),
                     .knoepfe = OEM("&1=Erfassen;&2=Ändern;&3=Löschen;&4=Anzeigen;&Abbrechen"),
                     .abbruch = 1});
  }
  if (a >= 1 && a <= 4) return '0' + a;
  return taste_ende();
}

int stamm_frage(void) {
  std::string frage = OEM("Datensatz ");
  if (modus == 1) frage += OEM("speichern ?");
  else if (modus == 2) frage += OEM("ändern ?  ");
  else if (modus == 3) frage += OEM("löschen ? ");
  if (zo_ansi) win::OemToCharA(frage.data(), frage.data());
  int a;
  {
    Rahmen r;
    a = meldungsbox({.titel = frage, .knoepfe = OEM("&Ja;&Nein;&Abbrechen"), .knopfbreite = 10, .abbruch = 1});
  }
  __zuwc(e_stv_antwort, a == 1 ? "J" : "N");
  if (a == 1) return 1;
  if (a == 2) return 0;
  return taste_zurueck();
}

/* The error box with the stop picture; returns 1. A box the run time
** cannot show (no window level left for it) is shown in the platform's
** own message box with the stop icon instead. */
int __stopbox(const char* text) {
  const int hfrei = hilf_frei;
  const TEXTZUSTAND tz_alt = tz;
  std::string bild = zo_errmes_icon && zo_errmes_icon->len > 0 ? std::string(zo_errmes_icon->p) : "STOP.ICO";
  if (bild.size() > 127) bild.resize(127);
  const int farbe = transparent_fl ? -1 : 192;
  std::string t = text ? text : "";
  t += static_cast<char>(255);
  const std::string titel = zo_errmes_header && zo_errmes_header->p ? zo_errmes_header->p : "";
  int a = -1;
  /* With the table of levels full the box's own window would report this
  ** very error again, without end. */
  if (wtiefe + 1 < kLevels) {
    Rahmen r;
    a = meldungsbox({.titel = titel, .text = t, .knoepfe = "&OK", .trenner = std::string(1, static_cast<char>(255)),
                     .bild = bild, .h1 = farbe, .h2 = farbe, .h3 = farbe});
  }
  /* Without a main window (a program with a main of its own) there is no
  ** screen for a box: the text stays on the error stream, where every
  ** run-time error is written as well. */
  if (a < 0 && haupt_hwnd) {
    std::string meldung = text ? text : "", kopf = titel;
    if (!zo_ansi) {
      win::OemToCharA(meldung.data(), meldung.data());
      win::OemToCharA(kopf.data(), kopf.data());
    }
    win::MessageBoxA(haupt_hwnd, meldung.c_str(), kopf.c_str(), win::MB_OK | win::MB_ICONERROR);
  }
  tz = tz_alt;
  hilf_frei = hfrei;
  return 1;
}

/* The mode selection of a master-data mask: the digits 1 to 4 set the
** mode and the mode line is shown; returns the digit or the end key. */
int __stv_modusfrage(void) {
  __anzeig_icons(1);
  const int a = stamm_modus();
  leiste_erneuern();
  if (a >= '1' && a <= '4') {
    modus = a - '0';
    __mess_maske("");
    __stvmod(modus);
  }
  return a;
}

/* The record question of the mode in force: 1 yes, 0 no, the back key. */
int __stv_satzfrage(void) {
  __anzeig_icons(1);
  const int a = stamm_frage();
  leiste_erneuern();
  return a;
}

}  // extern "C"
