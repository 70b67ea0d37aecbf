/*
** The five pages of the configuration dialog and their macros.
**
** Each page is a mask: its set-up macro runs first, then its texts, boxes
** and fields are defined; the module's mask switch builds the controls,
** shows the fields and runs the page's mask macro, which locks the fields
** whose part flag is off. Field macros check ranges (the cursor stays in
** the field), open the colour and font dialogs, keep dependent check boxes
** consistent and turn the look previews into look codes. The values live
** in the dialog's variables (zocfg::w); nothing is applied before
** "S&peichern".
*/
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "values/zstring.h"
#include "masks/masks.h"
#include "masks/screen.h"
#include "masks/zoconfig.h"
#include "platform/oemtext.h"
#include "zolm.h"

namespace zocfg {

namespace {

// Captions of the colour buttons on page 6, indexed 2 * group + row: 0 and 1 for the main window,
// 2 and 3 for the window.
STRING farb_knopf6[4];
STRING vorschau_cap[8];
// Box descriptors used in turn. Page 2 needs the most, 2 frames and 12 samples, so the 14 boxes of
// one page do not share a slot among the 16.
char kBoxen[16][32];

char* oc(const char* t) { return const_cast<char*>(t); }

/* A frame of a page. Its title is written in the bold variant of the
** font of the page's texts (the mask text font), as proportional or fixed
** as every other text of the dialog. */
void box(int oben, int links, int unten, int rechts, int stil, const char* titel, char farbe = 'N') {
  static int n = 0;
  char* d = kBoxen[n++ % 16];
  // The font number fits into seven bits and is written as one character with the top bit set:
  // font 2 becomes 130.
  const int font = 128 | (zolm::textfont() & 127);
  // Fixed columns again: rows 7 to 9, columns 2 to 73 and style 1 give "0700209073N01", followed
  // by the font character and 'L'.
  std::snprintf(d, 32, "%02d%03d%02d%03d%c%02d%cL", oben, links, unten, rechts, farbe, stil, font);
  __box(1, d, oc(titel ? titel : ""), nullptr, -1, -1, -1);
}

void caption(int m, int n, const char* t) { __zuwc(w.caption[m][n], t); }

/* A radio button of a group (value v) with a caption. */
void radio(int m, int z, int s, STRING var, char v, const char* cap, char attr = 'N', int vor = 0, int nach = 0,
           const char* look = nullptr) {
  // feld has to come first: it raises feldmax, and the caption then goes to the field just added.
  feld(m, z, s, 1, 0, 'R', attr, v, vor, nach, 'A', "&", var, look);
  caption(m, maske[m].feldmax, cap);
}

void check(int m, int z, int s, STRING var, const char* cap, char attr = 'N', int nach = 0,
           const char* look = nullptr) {
  feld(m, z, s, 1, 0, 'C', attr, 0, 0, nach, 'A', "&", var, look);
  caption(m, maske[m].feldmax, cap);
}

// The picture of breite times '&' is a temporary string. That works because feld copies it into
// the descriptor, whereas look is kept as a pointer.
void knopf(int m, int z, int s, int breite, STRING cap, int nach, const char* look) {
  feld(m, z, s, breite, 0, 'P', 'N', 0, 0, nach, 'A', std::string(static_cast<size_t>(breite), '&').c_str(), cap,
       look);
}

void zahl3(int m, int z, int s, double* var, int nach) { feld(m, z, s, 3, 0, 'H', 'N', 0, 0, nach, 'N', "$$#", var); }

/* ---------------------------------------------------------------- pages */

void seite2() {
  const int m = 2;
  text(m, 2, 3, "Fixed Font");
  text(m, 3, 3, "Proportionalschrift");
  text(m, 4, 3, "Breite der Proportionalschrift");
  text(m, 4, 39, "(0=optimale Breite)");
  text(m, 5, 3, OEM("Schrifthöhe in Punkt"));
  text(m, 5, 39, "(0=variabel)");
  text(m, 7, 3, "Maskenfelder");
  text(m, 8, 3, "Maskentexte");
  text(m, 9, 3, "Auswahl");
  text(m, 12, 5, "3D-");
  text(m, 13, 5, "Umrahmung");
  text(m, 13, 18, "keine");
  text(m, 15, 5, "Felder");
  text(m, 16, 5, "Auswahl");
  box(7, 2, 9, 73, 1, "Schriftarten");
  box(11, 1, 17, 74, 1, nullptr);
  // One sample per 3D style from 1 to 12, four columns apart: style 1 at columns 25 to 27, style 2
  // at 29 to 31. Style 0 has the text "keine" instead.
  for (int i = 0; i < 12; ++i) box(13, 25 + 4 * i, 13, 27 + 4 * i, i + 1, nullptr, 'S');
  // Entering a face name binds the font dialog key (macros 6 and 7). The fields next to them, the
  // width and the first font button, run macro 8, which removes it again.
  feld(m, 2, 34, 18, 0, 'H', 'D', 0, 6, 0, 'A', "&&&&&&&&&&&&&&&&&&", w.fest);
  feld(m, 3, 34, 18, 0, 'H', 'N', 0, 7, 0, 'A', "&&&&&&&&&&&&&&&&&&", w.prop);
  feld(m, 4, 34, 3, 2, 'H', 'N', 0, 8, 9, 'N', "#,##", &w.breite);
  feld(m, 5, 34, 2, 0, 'H', 'N', 0, 0, 0, 'N', "$#", &w.hoehe);
  // Four fields per row give the numbers 5 to 8, 9 to 12 and 13 to 16, which macro 10 uses as
  // ranges for locking.
  for (int r = 0; r < 3; ++r) {
    radio(m, 7 + r, 18, w.art[r], 'F', "Fixed Font", 'N', r == 0 ? 8 : 0);
    radio(m, 7 + r, 31, w.art[r], 'P', "Proportionalschrift");
    check(m, 7 + r, 52, w.fett[r], "Fett");
    check(m, 7 + r, 62, w.kursiv[r], "Kursiv");
  }
  static const int spalten[13] = {20, 26, 30, 34, 38, 42, 46, 50, 54, 58, 62, 66, 70};
  static const char werte[] = "0123456789ABC";
  // Thirteen buttons per row, fields 17 to 29 and 30 to 42. The values follow stil_code, with 'A'
  // to 'C' for styles 10 to 12.
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 13; ++i) radio(m, 15 + r, spalten[i], r ? w.stil_auswahl : w.stil_feld, werte[i], "", 'D');
}

void seite3() {
  const int m = 3;
  box(2, 2, 17, 22, 1, "Buttons");
  box(2, 25, 13, 39, 1, "Checkboxen");
  box(2, 42, 13, 56, 1, "Radiobuttons");
  box(2, 59, 13, 73, 1, "TabControls");
  text(m, 2, 33, "Stand.");
  text(m, 2, 50, "Stand.");
  // The position in this string links a radio button, its preview and the preview's macro.
  // seiten_macro uses the same order, so both must be changed together.
  static const char codes[] = "SAB12345";
  static const char* const push_looks[8] = {"",
                                            "ZOLM_TYPE_00;;;;J;N;L;A;",
                                            "ZOLM_TYPE_00;;;;J;J;L;A;",
                                            "ZOLM_TYPE_01;;;;J;;L;A;",
                                            "ZOLM_TYPE_02;;;;J;;L;A;",
                                            "ZOLM_TYPE_03;;;;J;;L;A;",
                                            "ZOLM_TYPE_04;;;;J;;L;A;",
                                            "ZOLM_TYPE_05;;;;J;;L;A;"};
  static const char* const check_looks[6] = {"",
                                             "ZOLM_TYPE_00;;;;J;N;L;A;",
                                             "ZOLM_TYPE_00;;;;J;J;;;",
                                             "ZOLM_TYPE_01;;;;J;;L;A;",
                                             "ZOLM_TYPE_02;;;;J;;L;A;",
                                             "ZOLM_TYPE_03;;;;J;;L;A;"};
  for (int i = 0; i < 8; ++i) {
    radio(m, 2 + 2 * i, 4, w.code_push, codes[i], "");
    // The preview is a real button with its own look. Pressing it runs macro 12 + i, which selects
    // the radio button beside it: the third one runs macro 14 and sets 'B'.
    knopf(m, 2 + 2 * i, 7, 15, vorschau_cap[i], 12 + i, push_looks[i]);
  }
  for (int i = 0; i < 6; ++i) {
    radio(m, 2 + 2 * i, 26, w.code_check, codes[i], "");
    check(m, 2 + 2 * i, 30, w.vorschau_check[i], "", 'N', 20 + i, check_looks[i]);
  }
  for (int i = 0; i < 6; ++i) {
    radio(m, 2 + 2 * i, 43, w.code_radio, codes[i], "");
    // The preview buttons form a group of their own on vorschau_radio, so that clicking one does
    // not write into code_radio directly; macro 26 + i does that. With these the page has 44
    // fields, which must stay below kFelder.
    radio(m, 2 + 2 * i, 47, w.vorschau_radio, codes[i], "", 'N', 0, 26 + i, push_looks[i]);
  }
  check(m, 16, 30, w.invers, "Aktuelles Controlfeld invers anzeigen", 'D', 0, "ZOLM_TYPE_00;;;;J;;L;A;");
  radio(m, 2, 60, w.tablook, '1', "Win95");
  radio(m, 4, 60, w.tablook, '2', "Word 6.0");
  radio(m, 6, 60, w.tablook, '3', "Spiralblock");
}

void seite4() {
  const int m = 4;
  box(5, 8, 16, 65, 1, nullptr);
  text(m, 6, 29, OEM("Rot   Grün  Blau"));
  static const char* const zeilen[5] = {"Farbe Markierung", "Farbe Hervorhebung", "Farbe Mainwindow", "Farbe Window",
                                        "Farbe SELECT"};
  for (int i = 0; i < 5; ++i) text(m, 7 + 2 * i, 9, zeilen[i]);
  // The two check boxes must remain fields 1 and 2, because macros 33, 34 and 41 address them by
  // these numbers.
  check(m, 2, 9, w.standardfarben, "Windows-Standardfarben", 'M', 33);
  check(m, 3, 9, w.grau, "Grauer Hintergrund", 'N', 34);
  // Row i belongs to farbe[i] throughout: macro 35 + i opens the colour dialog for it, and its
  // three number fields follow at columns 29, 35 and 41.
  for (int i = 0; i < 5; ++i) knopf(m, 7 + 2 * i, 49, 16, w.farb_knopf[i], 35 + i, "ZOLM_TYPE_04;;;;J;J;L;A;;");
  for (int i = 0; i < 5; ++i)
    for (int k = 0; k < 3; ++k) zahl3(m, 7 + 2 * i, 29 + 6 * k, &w.farbe[i][k], 40);
}

void seite5() {
  const int m = 5;
  box(5, 19, 9, 56, 1, nullptr);
  check(m, 6, 23, w.flach, "flache Icons", 'N', 43);
  // Field 2 of the page; macro 43 locks it while the flat icons in field 1 are off.
  check(m, 7, 23, w.grau_icons, "Icons grau anzeigen");
  check(m, 8, 23, w.rand, "Icons mit schwarzem Rand");
}

void seite6() {
  const int m = 6;
  text(m, 4, 3, "Farbverlauf Mainwindow");
  text(m, 10, 3, "Farbverlauf Window");
  // Each group makes 12 fields: two rows of label, three numbers and button, then the label and
  // list of the direction. The window group therefore starts at 13, and its numbers are 14 to 16
  // and 19 to 21, as macro 52 expects.
  for (int g = 0; g < 2; ++g) {
    const int z = g ? 10 : 4;
    for (int r = 0; r < 2; ++r) {
      feld(m, z + r, 26, 9, 0, 'T', 'N', 0, 0, 0, 'A', "&&&&&&&&&", w.label[3 * g + r], "010090");
      for (int k = 0; k < 3; ++k) zahl3(m, z + r, 37 + 6 * k, &w.verlauf[g][r][k], 45);
      knopf(m, z + r, 55, 15, farb_knopf6[2 * g + r], g ? 49 + r : 46 + r, "ZOLM_TYPE_04;.9;;;J;J;L;A;;");
    }
    feld(m, z + 2, 26, 9, 0, 'T', 'N', 0, 0, 0, 'A', "&&&&&&&&&", w.label[3 * g + 2], "010090");
    feld(m, z + 2, 37, 33, 0, 'L', 'N', 0, 0, g ? 51 : 48, 'A', std::string(33, '&').c_str(), w.richtung[g], "N");
    // Gives the list field its choices. The direction list must be filled by now, which laden does
    // before the frame is started.
    __feld_bezug(maske[m].feldatt, maske[m].feldmax, w.richtungen->p);
  }
}

/* ---------------------------------------------------------------- field macros */

/* The value of the field being left (a number field of the current mask). */
double* akt_zahl() {
  fles_felder* f = zolm::aktuelle_maske;
  if (!f || !f->fenr || !f->feldvar) return nullptr;
  // fenr counts in the order of the screen; frf, if there is one, turns it into the index of the
  // field tables.
  const int feld = f->frf ? f->frf[*f->fenr] : *f->fenr;
  // The table holds char pointers for both kinds of values. The cast is right for number fields
  // alone, so this may be used just in macros attached to those.
  return reinterpret_cast<double*>(f->feldvar[feld]);
}

void pruefen_255() {
  double* v = akt_zahl();
  // The error keeps the cursor in the field and leaves the value as typed, for the user to
  // correct.
  if (v && *v > 255) {
    __mess_fehler(OEM("Größter zulässiger Wert ist 255"));
    feld_zurueck();
  }
}

void schalten(int m, int von, int bis, int an) {
  Maske& k = maske[m];
  for (int i = von; i <= bis; ++i) __enable_button(an ? 1 : 0, i, k.feldatt, k.frf1, k.feldmax);
}

void aenderbar(int m, int feld, int an) {
  Maske& k = maske[m];
  // The number is mapped through frf1, so this works after masken has filled that table. An index
  // of 0 or an empty entry is skipped.
  const int f = k.frf1[feld];
  if (f > 0 && k.feldatt[f]) k.feldatt[f][13] = an ? 'J' : 'N';
}

void farbdialog(const char* titel, double rgb[3]) {
  long r = static_cast<long>(rgb[0]), g = static_cast<long>(rgb[1]), b = static_cast<long>(rgb[2]), ok = 0;
  STRING t = __hinit(1);
  __zuwc(t, titel);
  __choosecolor(t, &r, &g, &b, &ok);
  // After a cancel the three values stay as they were, and nothing is redrawn.
  if (!ok) return;
  rgb[0] = static_cast<double>(r);
  rgb[1] = static_cast<double>(g);
  rgb[2] = static_cast<double>(b);
  __hanzg(-1);
}

void schriftdialog(STRING name, int feld) {
  long groesse = 12, ok = 0;
  STRING stil = __hinit(1);
  __choosefont(1, name, stil, &groesse, &ok);
  // Shows the field again under its number on page 2: 1 for the fixed face, 2 for the proportional
  // one.
  __hanzg(feld);
}

bool ist_zolmgen() {
  std::string n = zolm::text_of(e_mainprogname);
  for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return n == "zolmgen";
}

bool an(STRING s) { return zeichen(s) == static_cast<char>(zo_check_y); }

void tasten_frei() {
  // Key 39 is left out on purpose of order: reiter binds macro 56 to it before the first page is
  // built, and this set-up step must not remove it.
  for (int n = 1; n <= 20; ++n) __onfu(n, funkma, funkte, -1, oc(""));
  __onfu(36, funkma, funkte, -1, oc(""));
  __onfu(38, funkma, funkte, -1, oc(""));
}

// Finds the position of the text in the direction list: "von oben nach unten" is the third entry
// and gives 2. Text that is not in the list gives 0, the first direction.
int richtung_von(STRING s) {
  const std::string t = zolm::text_of(s), liste = zolm::text_of(w.richtungen);
  size_t a = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t e = liste.find(';', a);
    if (liste.substr(a, e == std::string::npos ? std::string::npos : e - a) == t) return i;
    if (e == std::string::npos) break;
    a = e + 1;
  }
  return 0;
}

}  // namespace

void seiten_werte_anlegen() {
  auto neu = [](STRING& s) { s = __hinit(1); };
  neu(w.fest);
  neu(w.prop);
  for (int i = 0; i < 3; ++i) {
    neu(w.art[i]);
    neu(w.fett[i]);
    neu(w.kursiv[i]);
  }
  for (STRING* s : {&w.stil_feld, &w.stil_auswahl, &w.code_push, &w.code_check, &w.code_radio, &w.vorschau_radio,
                    &w.invers, &w.tablook, &w.standardfarben, &w.grau, &w.flach,
                    &w.grau_icons, &w.rand})
    neu(*s);
  for (STRING& s : w.vorschau_check) neu(s);
  for (STRING& s : w.label) neu(s);
  for (STRING& s : w.richtung) neu(s);
  neu(w.richtungen);
  static const char* const caps[8] = {"Standard-Button", "Windows 3.1", "Windows 95", "", "", "", "", ""};
  for (int i = 0; i < 8; ++i) {
    neu(vorschau_cap[i]);
    __zuwc(vorschau_cap[i], caps[i]);
  }
  for (STRING& s : farb_knopf6) {
    neu(s);
    __zuwc(s, "Farb-Dialog");
  }
}

int seite_aufbauen(int m) {
  // Both tables are indexed by the mask number. The set-up macro runs here before the fields are
  // made; the mask macro is just returned, and masken runs it when the controls exist.
  static const int setup[7] = {0, 0, 5, 11, 32, 42, 44};
  static const int maskenmacro[7] = {0, 0, 10, 0, 41, 43, 52};
  ueb = 0;
  mflag = 0;
  if (tabcon == 0 && dispform == 0) __window(1, 0, 17.0, 74.0, m == 4 || m == 5 ? 4 : 2, 0, oc(""), 0);
  mwindow = 1;
  // Must come before the controls are created, since it decides which global look strings they are
  // drawn with.
  macros(setup[m]);
  beginne(m);
  switch (m) {
    case 2: seite2(); break;
    case 3: seite3(); break;
    case 4: seite4(); break;
    case 5: seite5(); break;
    default: seite6(); break;
  }
  return maskenmacro[m];
}

int seiten_macro(int n) {
  switch (n) {
    case 5:
    case 32:
    case 42:
      // Pages 2, 4 and 5 are drawn with the program's own looks, so these are put back in case
      // page 3 or 6 has emptied them.
      look_strings_zurueck();
      tasten_frei();
      break;
    case 6:
    case 7:
      __onfu(8, funkma, funkte, n == 6 ? 58 : 59, oc("@schrift.ico,Schrift-Dialog"));
      break;
    case 8:
      __onfu(8, funkma, funkte, -1, oc(""));
      break;
    case 9:
      // 0 is allowed and means the best width; 0.3 is refused and the cursor stays, 0.5 passes.
      if (w.breite != 0 && w.breite < 0.5) {
        __mess_fehler("Mindestwert ist 0,5 oder 0");
        feld_zurueck();
      }
      break;
    case 10:
      // The ranges are field numbers and follow the order of the calls in seite2; a field added
      // there means new numbers here.
      aenderbar(2, 4, flags.fontheight);
      schalten(2, 5, 8, flags.fieldfont);
      schalten(2, 9, 12, flags.textfont);
      schalten(2, 13, 16, flags.selectfont);
      schalten(2, 17, 29, flags.fieldstyle);
      schalten(2, 30, 42, flags.selectstyle);
      break;
    case 11:
    case 44:
      // Emptied so that the fields of these pages are drawn with the look given with each field,
      // or the plain one, and not with the program's look.
      looks_setzen("", "", "");
      tasten_frei();
      if (n == 44) {
        __zuwc(farb_knopf6[2], "Farb-Dialog");
        __zuwc(farb_knopf6[3], "Farb-Dialog");
        if (ist_zolmgen()) __zuwc(w.richtung[1], "");
      }
      break;
    case 33:
      // Grey background requires the standard colours. Switching those off clears the grey box,
      // and macro 34 sets the standard colours when grey is ticked. The number passed to __hanzg
      // is the other box, which has to be shown again.
      if (!an(w.standardfarben)) {
        zeichen_setzen(w.grau, static_cast<char>(zo_check_n));
        __hanzg(2);
      }
      break;
    case 34:
      if (an(w.grau)) {
        zeichen_setzen(w.standardfarben, static_cast<char>(zo_check_y));
        __hanzg(1);
      }
      break;
    case 35:
    case 36:
    case 37:
    case 38:
    case 39: {
      static const char* const titel[5] = {"Farbe Markierung", "Farbe Hervorhebung", "Farbe Mainwindow",
                                           "Farbe Window", "Farbe SELECT/SELECTA"};
      // Macros 35 to 39 stand for rows 0 to 4, so macro 37 edits farbe[2], the main window.
      farbdialog(titel[n - 35], w.farbe[n - 35]);
      break;
    }
    case 40:
    case 45:
      pruefen_255();
      break;
    case 41:
      schalten(4, 1, 1, flags.standard_color);
      schalten(4, 2, 2, flags.zolm_standard);
      break;
    case 43:
      // The grey tick is removed before the box is locked, because the user could not clear it
      // afterwards.
      if (!an(w.flach) && an(w.grau_icons)) {
        zeichen_setzen(w.grau_icons, static_cast<char>(zo_check_n));
        __hanzg(2);
      }
      schalten(5, 2, 2, an(w.flach));
      break;
    case 46:
    case 47:
      // Macro 46 edits the first colour, 47 the second; 49 and 50 do the same for the window
      // group.
      farbdialog("Farbverlauf Mainwindow", w.verlauf[0][n - 46]);
      break;
    case 49:
    case 50:
      farbdialog("Farbverlauf Window", w.verlauf[1][n - 49]);
      break;
    case 48:
    case 51:
      // The list field holds the text, while anwenden needs the number, so modus is brought up to
      // date on leaving the list.
      w.modus[n == 48 ? 0 : 1] = richtung_von(w.richtung[n == 48 ? 0 : 1]);
      break;
    case 52:
      if (ist_zolmgen()) {
        // In this program the window gradient is locked: its six number fields, both colour
        // buttons and the direction list.
        for (int f : {14, 15, 16, 19, 20, 21}) aenderbar(6, f, 0);
        schalten(6, 17, 17, 0);
        schalten(6, 22, 22, 0);
        schalten(6, 24, 24, 0);
      }
      break;
    case 57:
      tasten_frei();
      break;
    case 58:
      schriftdialog(w.fest, 1);
      break;
    case 59:
      schriftdialog(w.prop, 2);
      break;
    default:
      if (n >= 12 && n <= 19) {
        // The macro number is turned into a position in the code string: 14 - 12 = 2 gives 'B'.
        // __hanzg then shows the changed radio group.
        zeichen_setzen(w.code_push, "SAB12345"[n - 12]);
        __hanzg(-1);
      } else if (n >= 20 && n <= 25) {
        zeichen_setzen(w.code_check, "SAB123"[n - 20]);
        __hanzg(-1);
      } else if (n >= 26 && n <= 31) {
        zeichen_setzen(w.code_radio, "SAB123"[n - 26]);
        __hanzg(-1);
      }
      break;
  }
  return 1;
}

}  // namespace zocfg
