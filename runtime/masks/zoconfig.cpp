/*
** The configuration dialog: the module, its frame mask and its flow.
**
** zoconfig runs like the entry of a generated module: it makes the
** module's tables current, creates its variables once and runs macro 1,
** which does the whole dialog and then ends the module (jump flag 1,
** current mask 0), so no field loop of its own follows.
**
** Macro 1 checks the part flags, takes a snapshot of what it changes,
** writes the configuration file, loads the dialog's fields from it (macro
** 53) and runs the frame mask. Entering the frame's first button runs
** macro 2, which puts the tab control with the pages on the frame and
** runs it modally; "S&peichern" and "&Abbrechen" queue the escape key,
** which ends the page and so the tab control. Back in macro 1 everything
** is put back, and after "S&peichern" macro 54 applies the fields.
*/
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/buttonbar.h"
#include "core/levels.h"
#include "core/services.h"
#include "values/zstring.h"
#include "masks/masks.h"
#include "masks/zoconfig.h"
#include "platform/oemtext.h"
#include "zolm.h"

extern "C" {
extern double box_rand_v; /* vertical margin factor of boxes (boxes.cpp) */
}

namespace zocfg {

// Indexed by mask number, 1 to 6; masken refuses 0, so slot 0 is not built. Field and text numbers
// start at 1 too, because feld and text count up before they store.
Maske maske[kMasken + 1];
Werte w;
Flags flags;
std::string look_push, look_radio, look_check;
int funkma[44];
char* funkte[44];
int mnr, akt_mnr, sprung, nextfld, fenr, feldmax, feldmax1, feldattmax;
// A nonzero tabcon tells the mask builders that the window belongs to the tab control, a nonzero
// dispform that an existing window is being redrawn. A builder opens a window of its own when both
// are 0.
int tabcon, dispform;

namespace {

/* The module's current tables (the program-side pointers of a module). */
char** feldatt;
// These pointers lead into one entry of maske and are switched by einsetzen. calmsk also hands
// their addresses to the mask engine, so a nested mask can change them and they must be saved
// around it.
char** feldvar;
char** buttatt;
int* frf;
int* frf2;
char** masktxt1;
char** masktext;
int textmax, stv, stvnr, rollanf, rollend, rolla, rolle, rolly;
char** rollz;
// One-element tables that zoconfig installs at the start, so that the pointers are valid before
// the first einsetzen.
char* leer_att[1];
int leer_frf[1];

/* Dialog state. */
int laeuft = 0;
int speichern = 0;
int tab_angelegt = 0;
// Filled by __konfig_lesen before oeffnen switches anything. The rows and columns go back through
// __gr_mainsize, the colour triples through __textcolor.
int snap_noini, snap_rows, snap_cols, snap_c11[3], snap_c12[3], snap_maxicons, snap_look, snap_c10[3];
int snap_headerfont = 0;
int vergroessert = 0;
int tiefe_diff = 0;
int s_bitmapmode = 1, s_in_vorigem = 0;
int s_enab1 = 1, s_enab2 = 1, s_enab12 = 1;
int s_fieldmess = 1, s_button = 1, s_numright = 1, s_no = 1, s_border = 1;
double s_rand_v = 0, s_headersize = 1;
int s_depth = 0;
std::string s_keys0, s_keys1;

char* ohne_const(const char* t) { return const_cast<char*>(t); }

}  // namespace

/* ---------------------------------------------------------------- tables */

void beginne(int m) {
  Maske& k = maske[m];
  // Needs the counts of the previous build, so it must come before they are reset below. At the
  // first build of a mask both are still 0.
  __loeatt(k.feldmax, k.feldmax1, k.feldatt);
  for (int i = 0; i < kFelder; ++i) k.buttatt[i] = nullptr;
  k.feldmax = k.feldmax1 = 0;
  k.textmax = 0;
}

// A field's number is the position of its call, and the page macros address fields by that number:
// the fourth call of page 2 is the font height, which macro 10 locks as field 4. A call put in
// between shifts the numbers after it. var and batt are kept as pointers and must outlive the
// mask; bild is copied.
void feld(int m, int zeile, int spalte, int laenge, int dez, char art, char attr, char radiowert, int vor,
          int nach, char typ, const char* bild, void* var, const char* batt) {
  Maske& k = maske[m];
  const int n = ++k.feldmax;
  k.feldmax1 = n;
  char* d = k.desc[n];
  // The columns are fixed. Row 21, column 20, length 17 and no decimals give "212001700", then a
  // blank, 'N', the kind and the attribute, so that the 'J' that aenderbar later changes lands at
  // index 13.
  std::snprintf(d, sizeof k.desc[n], "%02d%02d%03d%02d N%c%cJIAJ%c          N%03d%03d%c00              %03d%s",
                zeile % 100, spalte % 100, laenge, dez, art, attr, radiowert ? radiowert : ' ', vor, nach, typ,
                spalte, bild);
  k.feldatt[n] = d;
  k.feldvar[n] = static_cast<char*>(var);
  k.buttatt[n] = ohne_const(batt ? batt : "");
  // The caption is tied to the field by the same number n. The STRING must exist by now
  // (modul_init creates it); its text may follow, as radio and check set it after this call.
  if (art == 'C' || art == 'R') __feld_bezug(k.feldatt, n, w.caption[m][n]);
}

// The position is copied, row 4 and column 39 as "04039", but of the text just the pointer is
// kept, so t must live as long as the mask is in use.
void text(int m, int zeile, int spalte, const char* t) {
  Maske& k = maske[m];
  const int n = ++k.textmax;
  std::snprintf(k.textpos[n], sizeof k.textpos[n], "%02d%03d", zeile, spalte);
  k.masktxt1[n] = k.textpos[n];
  k.masktext[n] = ohne_const(t);
}

// The counts are copied by value, so this has to follow the last feld and text call of the mask; a
// field added afterwards would not be counted.
void einsetzen(int m) {
  Maske& k = maske[m];
  feldatt = k.feldatt;
  feldvar = k.feldvar;
  buttatt = k.buttatt;
  frf = k.frf1;
  frf2 = k.frf2;
  masktxt1 = k.masktxt1;
  masktext = k.masktext;
  textmax = k.textmax;
  feldmax = k.feldmax;
  feldmax1 = k.feldmax1;
  feldattmax = k.feldmax;
  stv = stvnr = 0;
}

void zeichen_setzen(STRING s, char c) {
  char t[2] = {c, 0};
  __zuwc(s, t);
}

// A null or empty string counts as a blank, which spares the callers a test of their own.
char zeichen(STRING s) { return s && s->len > 0 ? s->p[0] : ' '; }

void looks_setzen(const char* push, const char* radio, const char* check) {
  __zuwc(zo_push_name, push);
  __zuwc(zo_radio_name, radio);
  __zuwc(zo_check_name, check);
}

void look_strings_zurueck() { looks_setzen(look_push.c_str(), look_radio.c_str(), look_check.c_str()); }

// Makes the current field the next one again and sets the jump flag to 1. macros clears a positive
// flag on entry, so this has to be called from within the field's macro. Without a current mask it
// does nothing.
void feld_zurueck() {
  if (fles_felder* f = zolm::aktuelle_maske) {
    if (f->nextfld && f->fenr) *f->nextfld = *f->fenr;
    if (f->sprung) *f->sprung = 1;
  }
}

namespace {

/* ---------------------------------------------------------------- look codes */

struct LookCode {
  char code;
  const char* look;
  const char* vorschau;
};
// Searched from the top in both directions, so the look strings and the codes must stay unique.
// The codes are the values page 3 gives its radio buttons.
const LookCode kLooks[] = {{'S', "", "Standard-Button"},
                           {'A', "ZOLM_TYPE_00;;;;;N", "Windows 3.1"},
                           {'B', "ZOLM_TYPE_00;;;;;J", "Windows 95"},
                           {'1', "ZOLM_TYPE_01", ""},
                           {'2', "ZOLM_TYPE_02", ""},
                           {'3', "ZOLM_TYPE_03", ""},
                           {'4', "ZOLM_TYPE_04", ""},
                           {'5', "ZOLM_TYPE_05", ""}};

/* The code of a stored look string (exact, upper-cased); "S" for none. */
char code_von_look(std::string s, bool mit_4_5) {
  // With upper-casing a stored "zolm_type_00;;;;;j" matches the third entry and gives 'B'. The
  // whole string is compared, so a look with further parameters matches nothing and ends as 'S'.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const LookCode& l : kLooks) {
    // Page 3 offers codes 4 and 5 for push buttons but six looks for check boxes and radio
    // buttons. For those two a stored "ZOLM_TYPE_04" therefore becomes 'S'.
    if (!mit_4_5 && (l.code == '4' || l.code == '5')) continue;
    if (s == l.look) return l.code;
  }
  return 'S';
}

/* The look string of a code; an unknown code gives the "Windows 95" look
** and the group is set to "B". */
std::string look_von_code(STRING gruppe, bool mit_4_5) {
  const char c = zeichen(gruppe);
  for (const LookCode& l : kLooks) {
    if (!mit_4_5 && (l.code == '4' || l.code == '5')) continue;
    if (c == l.code) return l.look;
  }
  // The group is changed along with the result, so that the choice in the dialog and the look in
  // force stay the same.
  zeichen_setzen(gruppe, 'B');
  return "ZOLM_TYPE_00;;;;;J";
}

// Expects 0 to 12, which laden ensures by clamping: 7 gives '7', 11 gives 'A' + 1 = 'B'. The
// result must be one character, since a radio button's value is one.
char stil_code(int v) { return v >= 10 && v <= 12 ? static_cast<char>('A' + v - 10) : static_cast<char>('0' + v); }

int stil_von_code(STRING s) {
  const std::string t = zolm::text_of(s);
  if (t == "A" || t == "B" || t == "C") return 10 + (t[0] - 'A');
  char* e = nullptr;
  const long v = std::strtol(t.c_str(), &e, 10);
  // The way back from stil_code for the digits: "7" gives 7. Text without a number leaves e at the
  // start and gives 0, as does a number outside 0 to 12.
  return e != t.c_str() && v >= 0 && v <= 12 ? static_cast<int>(v) : 0;
}

/* ---------------------------------------------------------------- profile access */

std::string ini_name() {
  STRING n = __hinit(256);
  // __get_ininame is given no length, so the string is first brought to 256 characters.
  __zuwc(n, std::string(256, ' ').c_str());
  __get_ininame(n);
  return zolm::text_of(n);
}

/* A key of section "zolm" into a buffer of n blanks. */
std::string ini(const std::string& datei, const char* key, int n) {
  STRING f = __hinit(1), s = __hinit(1), k = __hinit(1), r = __hinit(n);
  __zuwc(f, datei.c_str());
  __zuwc(s, "zolm");
  __zuwc(k, key);
  // The n blanks set the length of the result buffer. Those left at the end are cut off below, so
  // a value that itself ends in blanks loses them too.
  __zuwc(r, std::string(static_cast<size_t>(n), ' ').c_str());
  __getprofilestring(f, s, k, r);
  std::string t = zolm::text_of(r);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// Reads the number at the start and ignores what follows; text without a number gives 0, so an
// empty entry counts as 0.
double zahl(const std::string& t) { return std::strtod(t.c_str(), nullptr); }

// Splits at the commas: "128,64,32" has them at 3 and 6 and gives 128, 64 and 32. Missing parts
// become 0, so "128" gives 128, 0, 0.
void farbe_teilen(const std::string& t, double rgb[3]) {
  const size_t k1 = t.find(',');
  const size_t k2 = k1 == std::string::npos ? k1 : t.find(',', k1 + 1);
  rgb[0] = std::trunc(zahl(t));
  rgb[1] = k1 == std::string::npos ? 0 : std::trunc(zahl(t.substr(k1 + 1)));
  rgb[2] = k2 == std::string::npos ? 0 : std::trunc(zahl(t.substr(k2 + 1)));
}

// The same for semicolons: "10;20" gives 10, then 20 with no separator left, so the inner loop
// sets the third part to 0 and the search ends.
void verlauf_teilen(const std::string& t, double* rgb) {
  size_t a = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t e = t.find(';', a);
    rgb[i] = std::trunc(zahl(t.substr(a, e == std::string::npos ? std::string::npos : e - a)));
    if (e == std::string::npos) {
      for (int j = i + 1; j < 3; ++j) rgb[j] = 0;
      break;
    }
    a = e + 1;
  }
}

std::string daten_str(const char* name) {
  STRING n = __hinit(1);
  __zuwc(n, name);
  return zolm::text_of(__get_data_str(n));
}

int daten(const char* name) {
  STRING n = __hinit(1);
  __zuwc(n, name);
  return __get_data(n);
}

// The tick characters are run-time settings, so a check box is set and tested through zo_check_y
// and zo_check_n and not through fixed letters.
void ankreuzen(STRING s, bool an) { zeichen_setzen(s, static_cast<char>(an ? zo_check_y : zo_check_n)); }
bool an(STRING s) { return zeichen(s) == static_cast<char>(zo_check_y); }

/* ---------------------------------------------------------------- macros of the flow */

/* Loading (53): the fields from the configuration file and the gradients
** from the running settings. */
void laden() {
  __zuwc(w.label[0], "von");
  __zuwc(w.label[1], "nach");
  __zuwc(w.label[2], "Richtung");
  __zuwc(w.label[3], "von");
  __zuwc(w.label[4], "nach");
  __zuwc(w.label[5], "Richtung");
  __zuwc(w.richtungen, OEM("von links oben nach rechts unten;von links nach rechts;von oben nach unten;"
                           "von rechts oben nach links unten"));
  const std::string f = ini_name();
  __zuwc(w.prop, ini(f, "font", 64).c_str());
  __zuwc(w.fest, ini(f, "fontfixed", 64).c_str());
  // The file holds hundredths, the field a factor: 85 is shown as 0.85. anwenden passes the factor
  // on as it is.
  w.breite = zahl(ini(f, "gr_fontwidth", 32)) / 100;
  w.hoehe = zahl(ini(f, "gr_fontheight", 32));
  const char* schriften[3] = {"gr_fieldfont", "gr_textfont", "gr_selectfont"};
  for (int i = 0; i < 3; ++i) {
    // The font number is a sum of bits: 1 fixed, 2 bold, 4 italic. 5 therefore means fixed and
    // italic without bold. anwenden puts the number together again in the same way.
    const int n = static_cast<int>(zahl(ini(f, schriften[i], 32)));
    zeichen_setzen(w.art[i], (n & 1) ? 'F' : 'P');
    ankreuzen(w.fett[i], n & 2);
    ankreuzen(w.kursiv[i], n & 4);
  }
  ankreuzen(w.invers, zahl(ini(f, "zolm_hilitemode", 32)) > 0);
  zeichen_setzen(w.stil_feld, stil_code(std::clamp(static_cast<int>(zahl(ini(f, "gr_fieldstyle", 32))), 0, 12)));
  zeichen_setzen(w.stil_auswahl, stil_code(std::clamp(static_cast<int>(zahl(ini(f, "gr_selectstyle", 32))), 0, 12)));
  zeichen_setzen(w.code_push, code_von_look(ini(f, "zolm_pushbutton", 64), true));
  zeichen_setzen(w.code_radio, code_von_look(ini(f, "zolm_radiobutton", 64), false));
  zeichen_setzen(w.code_check, code_von_look(ini(f, "zolm_checkbox", 64), false));
  ankreuzen(w.standardfarben, zahl(ini(f, "gr_standard_color", 32)) != 0);
  ankreuzen(w.grau, zahl(ini(f, "gr_zolm_standard", 32)) != 0);
  // The order must match the colour numbers 4, 5, 6, 7, 13 in anwenden and the rows of page 4,
  // because all three go by the index.
  const char* farben[5] = {"gr_mark_backgroundcolor", "gr_hilite_backgroundcolor", "gr_main_backgroundcolor",
                           "gr_window_backgroundcolor", "gr_select_backgroundcolor"};
  for (int i = 0; i < 5; ++i) farbe_teilen(ini(f, farben[i], 32), w.farbe[i]);
  ankreuzen(w.rand, zahl(ini(f, "iconrand", 32)) != 0);
  const char* verlauf[2][3] = {{"MAIN_GRADIENTCOLOR1", "MAIN_GRADIENTCOLOR2", "MAIN_GRADIENTRICHTUNG"},
                               {"WINDOW_GRADIENTCOLOR1", "WINDOW_GRADIENTCOLOR2", "WINDOW_GRADIENTRICHTUNG"}};
  const std::string liste = zolm::text_of(w.richtungen);
  for (int i = 0; i < 2; ++i) {
    verlauf_teilen(daten_str(verlauf[i][0]), w.verlauf[i][0]);
    verlauf_teilen(daten_str(verlauf[i][1]), w.verlauf[i][1]);
    int m = daten(verlauf[i][2]);
    // A direction outside the four entries of the list falls back to the first, so that the walk
    // below does not run past the end.
    if (m < 0 || m > 3) m = 0;
    w.modus[i] = m;
    size_t a = 0;
    // Steps behind one semicolon per round: for m = 2 it skips two entries and stops at "von oben
    // nach unten". The last entry has no semicolon, and substr then takes the rest of the list.
    for (int k = 0; k < m; ++k) a = liste.find(';', a) + 1;
    __zuwc(w.richtung[i], liste.substr(a, liste.find(';', a) - a).c_str());
  }
}

/* Macro 55: the look strings from the look codes. */
void looks_aus_codes() {
  // look_von_code may set a group with an unknown code to 'B', so this step can change w as well
  // as the look strings.
  const std::string p = look_von_code(w.code_push, true);
  const std::string r = look_von_code(w.code_radio, false);
  const std::string c = look_von_code(w.code_check, false);
  looks_setzen(p.c_str(), r.c_str(), c.c_str());
}

int ganz(double x) { return static_cast<int>(std::trunc(x)); }

/* Applying (54), in the order the settings depend on each other. */
void anwenden() {
  std::string t = zolm::text_of(w.fest);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  __font(1, ohne_const(t.c_str()));
  t = zolm::text_of(w.prop);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  __font(0, ohne_const(t.c_str()));
  __gr_fontwidth(1, w.breite);
  __gr_fontheight(ganz(w.hoehe));
  // The inverse of the split in laden: fixed 1, bold 2, italic 4. The sum lies between 0 and 7.
  int nummer[3];
  for (int i = 0; i < 3; ++i)
    nummer[i] = (zeichen(w.art[i]) == 'F' ? 1 : 0) + (an(w.fett[i]) ? 2 : 0) + (an(w.kursiv[i]) ? 4 : 0);
  __gr_fieldfont(nummer[0]);
  zo_text_font = nummer[1] >= 0 && nummer[1] <= 8 ? nummer[1] : 0;
  zo_select_font = nummer[2];
  zolm_hilitemode = an(w.invers) ? 7 : 0;
  looks_aus_codes();
  zo_field_style = stil_von_code(w.stil_feld);
  zo_select_style = stil_von_code(w.stil_auswahl);
  win_standard = an(w.standardfarben) ? 1 : 0;
  // The grey background includes the standard colours, so it sets win_standard even if that box is
  // not ticked. Macros 33 and 34 keep the two boxes consistent in the same sense.
  if (an(w.grau)) {
    win_standard = 1;
    __gr_standard(1);
  } else {
    __gr_standard(0);
  }
  const int nr[5] = {4, 5, 6, 7, 13};
  for (int i = 0; i < 5; ++i) __textcolor(nr[i], ganz(w.farbe[i][0]), ganz(w.farbe[i][1]), ganz(w.farbe[i][2]));
  zolm::icon_grau = an(w.flach) ? (an(w.grau_icons) ? 2 : 1) : 0;
  // iconrand has no variable that is set here; it goes straight into the file. Its write therefore
  // stands between the general write and the new read, which brings the file back into the running
  // program.
  __ini_schreiben();
  STRING f = __hinit(1), s = __hinit(1), k = __hinit(1), v = __hinit(1);
  __zuwc(f, ini_name().c_str());
  __zuwc(s, "zolm");
  __zuwc(k, "iconrand");
  __zuwc(v, an(w.rand) ? "1" : "0");
  __writeprofilestring(f, s, k, v);
  __ini_lesen(1);
  __anzeig_icons(6);
  // laden takes the gradients from the running settings and not from the file, so they are set
  // directly, after the file has been read again. Number 21 is the main window, 22 the window.
  for (int i = 0; i < 2; ++i) {
    const double(*v2)[3] = w.verlauf[i];
    __textcolor2(21 + i, ganz(v2[0][0]), ganz(v2[0][1]), ganz(v2[0][2]), ganz(v2[1][0]), ganz(v2[1][1]),
                 ganz(v2[1][2]), w.modus[i]);
  }
}

/* The tab-control caption callback: picture, comma, text. */
char* uebtext(int n) {
  // The index is the mask number of the page, as used in the page list of reiter. The call also
  // sets the bitmap mode belonging to that caption; a number outside 1 to 6 leaves the mode alone.
  static const char* const t[] = {"", "Programm-Konfiguration", "@bschrift.bmp,Schrift/Style",
                                  "@bcontrol.bmp,Controls", "@b13.bmp,Farben", "@bicon.bmp,Icons",
                                  "@b13.bmp,Farbverlauf"};
  static const int option[] = {0, 2, 2, 2, 4, 4, 2};
  if (n < 1 || n > 6) return ohne_const("");
  zo_tabcon_bitmapmode = option[n];
  return ohne_const(t[n]);
}

int masken(int nr, fles_felder* f);
int dform();
char* help(int, int, int kind) { return ohne_const(kind == 1 ? "Kein Help-Text vorhanden" : ""); }

/* The nested mask call of the tab control (and of macro 1 for mask 1). */
int calmsk(int nr, int hfrei, jmp_buf state, int warten, int exitmacro) {
  (void)hfrei;
  // Without waiting, the mask is just put on the screen: a level that has a mask already is
  // redrawn, otherwise a new one is set up. tabcon is 1 meanwhile, so that the builder opens no
  // window.
  if (!warten) {
    tabcon = 1;
    if (zolm::ebene_maske(wtiefe)) {
      dform();
    } else {
      __windowcall(nr, exitmacro, -1, feldatt, buttatt, feldvar, frf, frf2, &feldmax, &fenr, macros, &nextfld,
                   &sprung, &mnr, masken, &stv, &stvnr, 1, help, funkma, funkte, &rollz, &rollanf, &rollend,
                   &rolla, &rolle, &rolly, dform, &feldatt, &buttatt, &feldvar, &frf, &frf2, &feldattmax,
                   &feldmax1);
    }
    tabcon = 0;
    return 1;
  }
  // The nested mask runs on the same module variables: masken switches the tables, and __fles gets
  // the addresses of the rest. Whatever the outer mask needs to go on is kept in locals here. A
  // new module variable of this kind must be added both here and in the block after __fles.
  char** s_feldatt = feldatt;
  char** s_feldvar = feldvar;
  char** s_buttatt = buttatt;
  int* s_frf = frf;
  int* s_frf2 = frf2;
  char** s_masktxt1 = masktxt1;
  char** s_masktext = masktext;
  const int s_textmax = textmax, s_mnr = mnr, s_fenr = fenr, s_feldmax = feldmax, s_feldmax1 = feldmax1;
  const int s_nextfld = nextfld, s_sprung = sprung, s_mwind = mwindow, s_stv = stv, s_stvnr = stvnr;
  const int s_rolla = rolla, s_rolle = rolle, s_rollanf = rollanf, s_rollend = rollend, s_rolly = rolly;
  fles_felder* s_f = win_f[0];
  /* The pages never leave by a jump: the tab control ends them the ordinary
  ** way, so the jump buffer is only marked as in use. */
  tabcon = state ? 1 : 0;
  sprung = 0;
  mnr = nr;
  // Starting in field 1 matters for the frame: entering that field runs macro 2, which opens the
  // tab control without any key from the user.
  fenr = 1;
  feldmax = 0;
  feldmax1 = 0;
  nextfld = 0;
  __fles(2, feldatt, buttatt, feldvar, frf, frf2, &feldmax, &fenr, macros, &nextfld, &sprung, &mnr, masken, &stv,
         &stvnr, 1, help, funkma, funkte, &rollz, &rollanf, &rollend, &rolla, &rolle, &rolly, dform, &feldatt,
         &buttatt, &feldvar, &frf, &frf2, &feldattmax, &feldmax1);
  feldatt = s_feldatt;
  feldvar = s_feldvar;
  buttatt = s_buttatt;
  frf = s_frf;
  frf2 = s_frf2;
  masktxt1 = s_masktxt1;
  masktext = s_masktext;
  textmax = s_textmax;
  mnr = s_mnr;
  fenr = s_fenr;
  feldmax = s_feldmax;
  feldmax1 = s_feldmax1;
  nextfld = s_nextfld;
  sprung = s_sprung;
  mwindow = s_mwind;
  stv = s_stv;
  stvnr = s_stvnr;
  rolla = s_rolla;
  rolle = s_rolle;
  rollanf = s_rollanf;
  rollend = s_rollend;
  rolly = s_rolly;
  win_f[0] = s_f;
  return 1;
}

/* Mask 1: the frame with the two buttons. */
int rahmen_aufbauen() {
  rollanf = rollend = 0;
  ueb = 0;
  mflag = 0;
  // In a redraw through dform the window exists already, and a second one would stay open, as
  // oeffnen closes one window after the frame has ended.
  if (tabcon == 0 && dispform == 0)
    __window(1, 0, 22.0, 76.0, 2, 0, ohne_const("Programm-Konfiguration"), 0);
  if (tabcon == 0) __gr_winheader(ohne_const("Programm-Konfiguration"));
  mwindow = 1;
  beginne(1);
  // The 2 is the macro run on entering the button, the 3 the one run on leaving it. The second
  // button has no entry macro and leaves through macro 4.
  feld(1, 21, 20, 17, 0, 'P', 'N', 0, 2, 3, 'A', "&&&&&&&&&&&&&&&&&", w.farb_knopf[5], "ZOLM_TYPE_01;;;;J;J;L;A;");
  feld(1, 21, 41, 17, 0, 'P', 'N', 0, 0, 4, 'A', "&&&&&&&&&&&&&&&&&", w.farb_knopf[6], "ZOLM_TYPE_02;;;;J;;L;A;");
  return 0;
}

int masken(int nr, fles_felder* f) {
  int macnr = 0;
  __curs(1, 1, 0);
  if (nr < 1 || nr > kMasken) return -1;
  // While akt_mnr equals mnr, dform does nothing, so a redraw asked for during the build cannot
  // start a second build. It is set back to 0 at the end.
  mnr = akt_mnr = nr;
  macnr = nr == 1 ? rahmen_aufbauen() : seite_aufbauen(nr);
  einsetzen(nr);
  // Fills the field order tables, through which aenderbar finds its descriptors. It needs the
  // tables and the count that einsetzen has just made current.
  __feldrf(0, feldmax, nullptr, frf, frf2);
  if (windowopen_fl == 1) __mtext(masktxt1, masktext, 1, textmax);
  tabcon = 0;
  __create_buttons(1, feldvar, feldatt, buttatt, feldmax, frf, macros, funkma);
  if (rolly == -1) rolly = rollanf;
  __fles_felder_setzen(f);
  __hanzg(0);
  // The mask macro comes last because it locks fields and buttons: the order tables must be filled
  // and the controls created by then.
  if (macnr) macros(macnr);
  akt_mnr = 0;
  return 0;
}

int dform() {
  if (mnr != akt_mnr) {
    // The builder reads tabcon to decide about the window, so it is taken from the level being
    // redrawn; masken clears it again.
    tabcon = zolm::wlevel[wtiefe].tab_control;
    __cls();
    dispform = 1;
    masken(mnr, zolm::ebene_maske(wtiefe));
    dispform = 0;
  }
  return 1;
}

/* ---------------------------------------------------------------- macros 1 to 4, 56 */

int flag(const char* name) {
  // Starts at 1, so a part counts as allowed unless __zoconfig_status changes the value.
  int v = 1;
  __zoconfig_status(name, &v);
  return v;
}

/* Macro 2: the tab control on the frame, run modally. */
void reiter() {
  // Entering the first button again must not open a second tab control. oeffnen clears the mark
  // before it starts the frame.
  if (tab_angelegt) return;
  tab_angelegt = 1;
  // Keys 0 and 1 are emptied while the pages run. Their texts are copied into std::string and put
  // back after the tab control has ended.
  s_keys0 = zolm::text_of(__getmac(funkma, funkte, 0));
  s_keys1 = zolm::text_of(__getmac(funkma, funkte, 1));
  __putmac(funkma, funkte, pnull, 0);
  __putmac(funkma, funkte, pnull, 1);
  s_headersize = zo_tabcon_headersize;
  zo_tabcon_headersize = 1.5;
  s_depth = zo_push_depth;
  zo_push_depth = 2;
  zo_tabcon_font = 2;
  __textcolor(10, 255, 0, 255);
  zo_tabcon_bitmapmode = 1;
  // __tabcon comes back when the dialog is over, so macro 56 has to be bound and its key queued
  // beforehand; the key is then read by the first page.
  __onfu(39, funkma, funkte, 56, ohne_const("@leer.ico"));
  __puff3(0, e_f[24]->p);
  // The number of pages must agree with the list: five with the gradient page 6, otherwise four.
  // An error is reported, but the steps below still run, so the settings are put back in that case
  // too.
  const int rc = __tabcon(calmsk, uebtext, 1, 0, -1, 0, 3.0, 2.0, zolm_tabcontrol == 3 ? 17.4 : 17.6, 74.0,
                          flags.gradient ? 5 : 4, flags.gradient ? "2;3;4;6;5" : "2;3;4;5");
  if (rc != 0) __mess_fehler(("Fehler " + std::to_string(rc)).c_str());
  zo_tabcon_font = snap_headerfont >= 0 && snap_headerfont <= 8 ? snap_headerfont : 0;
  zo_tabcon_headersize = s_headersize;
  zo_push_depth = s_depth;
  STRING k = __hinit(1);
  __zuwc(k, s_keys0.c_str());
  __putmac(funkma, funkte, k, 0);
  __zuwc(k, s_keys1.c_str());
  __putmac(funkma, funkte, k, 1);
  // Jump flag 1 with mask 0 ends the frame, and control returns to oeffnen behind its calmsk call.
  // It stands last because macros run by the pages reset the flag.
  sprung = 1;
  mnr = 0;
}

/* Macro 56: the tabs of locked parts are disabled once the first page waits. */
void reiter_sperren() {
  // The macro first removes its own key binding, so it runs once per dialog.
  __onfu(39, funkma, funkte, -1, ohne_const(""));
  // Pairs of page number and part flag. The gradient page is not listed, as reiter leaves it out
  // of the tab control when its flag is off.
  const int tab[4][2] = {{2, flags.styles}, {3, flags.controls}, {4, flags.colors}, {5, flags.icons}};
  for (const auto& t : tab)
    if (!t[1]) __enable_tabcon(0, t[0], 0);
}

void schalter(int* v, int neu, int* sich) {
  *sich = *v;
  *v = neu;
}

/* Macro 1: the whole dialog. */
void oeffnen() {
  // laeuft is 1 from the first change until everything is put back, so a nested call cannot
  // overwrite the saved values with those of the dialog.
  if (laeuft == 1) return;
  const struct {
    const char* name;
    int* wert;
  } teile[] = {{"GRADIENT", &flags.gradient},         {"STYLES", &flags.styles},
               {"CONTROLS", &flags.controls},         {"COLORS", &flags.colors},
               {"ICONS", &flags.icons},               {"FONTHEIGHT", &flags.fontheight},
               {"FIELDFONT", &flags.fieldfont},       {"TEXTFONT", &flags.textfont},
               {"SELECTFONT", &flags.selectfont},     {"FIELDSTYLE", &flags.fieldstyle},
               {"SELECTSTYLE", &flags.selectstyle},   {"STANDARD_COLOR", &flags.standard_color},
               {"ZOLM_STANDARD", &flags.zolm_standard}};
  for (const auto& t : teile) *t.wert = flag(t.name);
  // The gradient flag alone does not open the dialog: one of these four parts must be allowed.
  if (!flags.styles && !flags.controls && !flags.colors && !flags.icons) {
    __mess_fehler(OEM("Die Konfigurationsmaske ist gesperrt."));
    return;
  }
  __konfig_lesen(&snap_noini, &snap_rows, &snap_cols, &snap_c11[0], &snap_c11[1], &snap_c11[2], &snap_c12[0],
                 &snap_c12[1], &snap_c12[2], &snap_maxicons, &snap_look, &snap_c10[0], &snap_c10[1], &snap_c10[2]);
  snap_headerfont = zo_tabcon_font;
  // Up to here nothing has been switched, so returning needs no clean-up. The same holds for the
  // locked case above.
  if (snap_noini == 1) return;

  s_bitmapmode = zo_tabcon_bitmapmode;
  s_in_vorigem = zolm::wreq.in_vorigem;
  zolm::wreq.in_vorigem = 0;
  laeuft = 1;
  __menue_aus(0);
  // Writes the running settings to the file first, because laden reads its fields from there and
  // would otherwise show an older state.
  __ini_schreiben();
  __textcolor(11, -1, -1, -1);
  __textcolor(12, -1, -1, -1);
  laden();

  // Each change of zo_enab is followed by __icons_enab for the same number, here and when the
  // values are put back.
  schalter(&zo_enab[1], 0, &s_enab1);
  __icons_enab(1);
  schalter(&zo_enab[2], 0, &s_enab2);
  __icons_enab(2);
  schalter(&zo_enab[12], 0, &s_enab12);
  __icons_enab(12);
  schalter(&fieldmess_fl, 0, &s_fieldmess);
  schalter(&button_fl, 0, &s_button);
  schalter(&numright_fl, 0, &s_numright);
  schalter(&no_fl, 0, &s_no);
  schalter(&border_fl, 1, &s_border);
  speichern = 0;

  // The frame needs 22 rows and 78 columns. A smaller main window is enlarged, and the mark makes
  // sure that the old size is set again just in that case.
  vergroessert = gr_mainsize_y < 22 || gr_mainsize_x < 78;
  if (vergroessert) __gr_mainsize(22, 78, 0, 0, -9999, -9999);

  zeichen_setzen(w.tablook, zolm_tabcontrol >= 1 && zolm_tabcontrol <= 3 ? static_cast<char>('0' + zolm_tabcontrol)
                                                                          : '1');
  ankreuzen(w.grau_icons, zolm::icon_grau == 2);
  ankreuzen(w.flach, zolm::icon_grau == 1 || zolm::icon_grau == 2);

  // The surplus depth is kept as a difference: wq_tiefe 5 at wtiefe 3 gives 2, and the last step
  // of this macro sets wtiefe + 2 again.
  tiefe_diff = wq_tiefe > wtiefe ? wq_tiefe - wtiefe : 0;
  if (tiefe_diff) __wret();

  zo_box_style = 0;
  s_rand_v = box_rand_v;
  box_rand_v = 0.4;
  // Must be saved before the frame runs, because the set-up macros of pages 3 and 6 empty these
  // three names and those of the other pages restore them from here.
  look_push = zolm::text_of(zo_push_name);
  look_radio = zolm::text_of(zo_radio_name);
  look_check = zolm::text_of(zo_check_name);
  wy = wx = 0;
  tab_angelegt = 0;

  // Waits until the frame has ended. The null state makes tabcon 0, so the frame opens its own
  // window, which the next line closes.
  calmsk(1, hilf_frei, nullptr, 1, 0);
  __wclose(1);

  look_strings_zurueck();
  box_rand_v = s_rand_v;
  __textcolor(10, snap_c10[0], snap_c10[1], snap_c10[2]);
  zo_tabcon_bitmapmode = s_bitmapmode;
  if (vergroessert) __gr_mainsize(snap_rows, snap_cols, 0, 0, -9999, -9999);
  __onfu(8, funkma, funkte, -1, ohne_const(""));
  __anzeig_icons(0);

  // Comes after the old looks and colours are back, since putting them back later would undo what
  // has just been applied.
  if (speichern) anwenden();

  zolm::wreq.in_vorigem = s_in_vorigem;
  // Goes back as 0 or 1: a saved value other than 1 becomes 0. The same holds for the flags below.
  zo_enab[1] = s_enab1 == 1;
  __icons_enab(1);
  zo_enab[2] = s_enab2 == 1;
  __icons_enab(2);
  zo_enab[12] = s_enab12 == 1;
  __icons_enab(12);
  fieldmess_fl = s_fieldmess == 1;
  button_fl = s_button == 1;
  numright_fl = s_numright == 1;
  no_fl = s_no == 1;
  border_fl = s_border == 1;

  // Stands outside the test of speichern, so the tab look chosen on page 3 also takes effect after
  // "&Abbrechen". A character other than 1 to 3 gives 1.
  const char t = zeichen(w.tablook);
  zolm_tabcontrol = t >= '1' && t <= '3' ? t - '0' : 1;

  __menue_aus(1);
  __textcolor(11, snap_c11[0], snap_c11[1], snap_c11[2]);
  __textcolor(12, snap_c12[0], snap_c12[1], snap_c12[2]);
  laeuft = 0;
  if (tiefe_diff) __set_wdepth(wtiefe + tiefe_diff);
}

void modul_init() {
  static int g_fl = 0;
  // Set at each start, before the test of g_fl, because zoconfig gives the caller its own redraw
  // routine back at the end.
  p_dform = dform;
  for (int i = 1; i < 44; ++i) funkte[i] = nullptr;
  // The STRINGs are created once and reused by later starts; a second pass would replace variables
  // that already exist.
  if (g_fl == 99) return;
  g_fl = 99;
  for (int m = 0; m <= kMasken; ++m)
    for (int n = 0; n < kFelder; ++n) w.caption[m][n] = __hinit(1);
  for (int i = 0; i < 7; ++i) {
    w.farb_knopf[i] = __hinit(1);
    __zuwc(w.farb_knopf[i], "Farb-Dialog");
  }
  __zuwc(w.farb_knopf[5], "S&peichern");
  __zuwc(w.farb_knopf[6], "&Abbrechen");
  seiten_werte_anlegen();
}

}  // namespace

int macros(int n) {
  // Cleared before the macro runs, so a positive flag found afterwards was set by this macro or by
  // what it called.
  if (sprung > 0) sprung = 0;
  // Marks of the run time's temporary area. They are kept in locals, so nested calls, such as the
  // set-up macro of a page, put them back in reverse order.
  const int hfrei = hilf_frei, afrei = akt_frei;
  akt_frei = hilf_frei;
  switch (n) {
    case 1:
      oeffnen();
      sprung = 1;
      mnr = 0;
      break;
    case 2:
      reiter();
      break;
    case 3:
      // Just notes the wish. The queued key ends the page, and oeffnen applies the fields after
      // everything else has been closed.
      speichern = 1;
      __puff3(0, e_home->p);
      break;
    case 4:
      __puff3(0, e_home->p);
      break;
    case 53:
      laden();
      break;
    case 54:
      anwenden();
      break;
    case 55:
      looks_aus_codes();
      break;
    case 56:
      reiter_sperren();
      break;
    default:
      seiten_macro(n);
      break;
  }
  hilf_frei = fu_frei = hfrei;
  akt_frei = afrei;
  __hole_5004();
  return 1;
}

}  // namespace zocfg

extern "C" {

int zoconfig(void) {
  using namespace zocfg;
  /* A second start while the dialog runs (the system menu) ends at once,
  ** before it touches the running dialog's mask variables. */
  if (laeuft == 1) return 1;
  // The caller may itself be in the middle of a mask, so its mask entry, redraw routine and key
  // table are kept and set again after the macro.
  fles_felder* sich_f = win_f[0];
  int (*s_dform)(void) = p_dform;
  char** s_funkte = akt_funkte;
  // calmsk saves these pointers and passes them on before the frame's tables exist, so they must
  // not be null.
  feldatt = leer_att;
  feldvar = leer_att;
  buttatt = leer_att;
  frf = frf2 = leer_frf;
  modul_init();
  sprung = 0;
  mnr = -99;
  fenr = 1;
  feldmax = feldmax1 = 0;
  nextfld = 0;
  macros(1);
  win_f[0] = sich_f;
  p_dform = s_dform;
  akt_funkte = s_funkte;
  return 1;
}

}  // extern "C"
