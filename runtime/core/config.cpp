/*
** The configuration file and the setting lookups.
**
** Every program keeps the state of its user interface between runs in a
** profile file of its own, section "zolm": size, position and show state of
** the main window, screen fonts, font numbers and 3D styles, control looks,
** highlight colours, icon options, preview zoom and background gradients.
**
** Where the file lies: the folder of ZOLMINI; else the key "path" of
** "zolmini.ini" in the Windows folder; else the current folder, or, when
** that is not writable, the per-user configuration folder. The file name is
** the program's name + ".ini", or gr_ini_filename (alone when it is a path).
**
** Reading runs in two steps: mode 1 before the main window exists (window
** geometry, fonts, colours), mode 2 at the end of __init (styles, looks,
** zoom, gradients), so the program's start-up macros override the file. A
** key that is absent or empty leaves its setting alone. Every value is
** clamped to the range its setting can hold before it is stored: a file
** written by an older or a foreign program (a width factor of 0 in an old
** file, a negative cell size) never gives a setting the run time cannot
** use.
**
** Writing puts every key of the section in one replacement of the file
** (temporary file, fsync, rename, under the folder lock of the profile
** layer), so a reader never sees half a file and two programs that end at
** the same time do not mix their keys. Keys of other programs and other
** sections stay where they are.
**
** Several settings that the file carries belong to the text screen, the
** fonts, the mask engine and the print preview (face names, width factor,
** font numbers, styles, gradients, zoom): the file reads and writes them
** where their owners keep them; those whose owners are not built yet (the
** print font and style, the box and tab-control settings, the preview's
** zoom) are kept here with their start values.
*/
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/buttonbar.h"
#include "core/services.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;

extern "C" {

int gr_fontheight = 0;
int fontbrei_ini = 0;
int fonthoe_ini = 0;
int (*p_zoconfig)(void) = nullptr;

/* Font numbers, styles and looks that the configuration file and GET_DATA
** read and set (the fonts keep gr_fieldfont, zo_text_font and
** zo_select_font in fonts.cpp). */
/* PRINT starts in the fixed-pitch font 1 that fills the cells like a
** console; GR_PRINTFONT chooses another. */
int zo_print_font = 1;
int zo_box_font = -1;
int zo_tabcon_font = 0;
int zo_text_style = 0;
int zo_field_style = 1;
int zo_print_style = 0;
int zo_select_style = 10;
int zo_box_style = -1;
int zolm_hilitemode = 7;
int zolm_tabcontrol = 1;
int vorschau_zoom = 100;

}  // extern "C"

namespace zolm {

/* Kept by the fonts and the text screen (fonts.cpp, textscreen.cpp): the
** proportional and the fixed face, the width factor of the proportional
** fonts in percent (0 = their own width), and the two gradients (index 0
** main window, 1 sub-windows: red1, green1, blue1, red2, green2, blue2,
** mode). */
extern char font_prop_name[51];
extern char font_fest_name[51];
extern int breite_prozent;
extern int verlauf[2][7];

}  // namespace zolm

namespace {

/* Full name of the file as the last read or write built it. */
std::string g_ininame;

/* ---------------------------------------------------------------- location */

bool ordner_beschreibbar(const std::string& dir) {
  const std::string probe =
      (dir.empty() ? std::string(".") : dir) + "/.zolm-probe-" + std::to_string(current_process_id());
  int fd = sopen(probe, OF_WRITE | OF_CREATE | OF_EXCL);
  if (fd < 0) return false;
  win::close(fd);
  remove_file(probe);
  return true;
}

std::string ini_dateiname() {
  std::string dir;
  if (auto z = get_env("ZOLMINI"); z && !z->empty()) {
    dir = z->substr(0, 240);
  } else {
    char buf[128] = {};
    GetPrivateProfileStringA("zolm", "path", "", buf, sizeof buf, "zolmini.ini");
    dir = std::string(buf).substr(0, 240);
    if (dir.empty()) {
      dir = current_directory().substr(0, 256);
      if (!ordner_beschreibbar(dir)) {
        std::string settings = windows_directory();
        if (!settings.empty()) dir = settings;
      }
    }
  }
  while (!dir.empty() && dir.back() == ' ') dir.pop_back();
  if (dir.empty() || (dir.back() != '\\' && dir.back() != '/')) dir += '/';
  std::string name;
  const char* own = gr_ini_filename ? gr_ini_filename : "";
  if (!*own) {
    name = dir + zolm::text_of(e_progname) +
           ".ini";
  } else if (std::strpbrk(own, "\\:/")) {
    name = own;
  } else {
    name = dir + own;
  }
  if (name.size() > 255) name.resize(255);
  g_ininame = name;
  return name;
}

/* ---------------------------------------------------------------- values */

/* The value of a key, empty when it is absent or empty. */
std::string wert(const std::string& file, const char* key, unsigned long size = 128) {
  std::vector<char> buf(size, 0);
  unsigned long n = GetPrivateProfileStringA("zolm", key, "", buf.data(), size, file.c_str());
  return std::string(buf.data(), n);
}

/* Decimal value of a text up to its first non-digit. A number beyond the
** range of an int gives the nearest int (a value of 4294967396 must not
** come out as 100), so the clamping below sees how large it really was. */
int zahl(const std::string& s) {
  const long long v = std::strtoll(s.c_str(), nullptr, 10);
  return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

int begrenzt(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
/* A value outside lo..hi becomes fallback. */
int im_bereich(int v, int lo, int hi, int fallback) { return v < lo || v > hi ? fallback : v; }
/* A colour component: -1 (not set) or 0..255. */
int farbteil(int v) { return v < 0 ? -1 : v > 255 ? 255 : v; }

/* Reads an integer key into v, clamped by f; absent keys leave v alone. */
template <class Clamp>
bool lies_zahl(const std::string& file, const char* key, int& v, Clamp f) {
  std::string s = wert(file, key);
  if (s.empty()) return false;
  v = f(zahl(s));
  return true;
}

/* "r,g,b": red is the whole text, green follows the first comma, blue the
** next one; a missing comma reads the whole text again. */
void farbe_lesen(const std::string& file, const char* key, int n) {
  std::string s = wert(file, key);
  if (s.empty()) return;
  const size_t p = s.find(',');
  const size_t q = p == std::string::npos ? std::string::npos : s.find(',', p + 1);
  int r = zahl(s);
  int g = p == std::string::npos ? r : zahl(s.substr(p + 1));
  int b = q == std::string::npos ? r : zahl(s.substr(q + 1));
  __textcolor(n, farbteil(r), farbteil(g), farbteil(b));
}

/* "r1;g1;b1;r2;g2;b2;mode": a missing part is 0; an absent key switches
** the gradient off (red1 = -1) and keeps the other values. */
void verlauf_lesen(const std::string& file, const char* key, int n) {
  int v[7];
  zolm::verlauf_einstellung(n, v);
  std::string s = wert(file, key);
  if (s.empty()) {
    v[0] = -1;
  } else {
    size_t start = 0;
    for (int i = 0; i < 7; ++i) {
      if (start == std::string::npos || start > s.size()) {
        v[i] = 0;
        continue;
      }
      size_t semi = s.find(';', start);
      v[i] = zahl(s.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
      start = semi == std::string::npos ? std::string::npos : semi + 1;
    }
    for (int i = 0; i < 6; ++i) v[i] = farbteil(v[i]);
    v[6] = im_bereich(v[6], 0, 3, 0);
  }
  __textcolor2(n, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
}

void look_lesen(const std::string& file, const char* key, STRING look) {
  std::string s = wert(file, key);
  if (s.empty() || !look) return;
  if (s == "<standard>") s.clear();
  zolm::assign_text(look, s.data(), static_cast<int>(s.size()));
}

void name_lesen(const std::string& file, const char* key, char* face) {
  std::string s = wert(file, key, 50);
  if (s.empty()) return;
  std::snprintf(face, 51, "%s", s.c_str());
}

std::string look_text(STRING look) {
  std::string s = zolm::text_of(look);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s.empty() ? std::string("<standard>") : s;
}

std::string farbe_text(int n) {
  int c[3];
  zolm::farbeinstellung(n, c);
  return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
}

std::string verlauf_text(int n) {
  int v[7];
  zolm::verlauf_einstellung(n, v);
  std::string s;
  for (int i = 0; i < 7; ++i) s += (i ? ";" : "") + std::to_string(v[i]);
  return s;
}

/* ---------------------------------------------------------------- the two reads */

void lesen_1(const std::string& f) {
  auto lage = [](int lo, int hi) { return [lo, hi](int v) { return begrenzt(v, lo, hi); }; };
  if (gr_sizemax != 2) lies_zahl(f, "sizemax", gr_sizemax, [](int v) { return im_bereich(v, 0, 2, 0); });
  if (gr_sizemax != 1) {
    lies_zahl(f, "pixel_x", gr_pixel_x, lage(10, 32767));
    lies_zahl(f, "pixel_y", gr_pixel_y, lage(10, 32767));
  }
  /* -999 in both positions centres the window; other positions stay on a
  ** screen of any size (start-up moves them onto this one). */
  lies_zahl(f, "mainpos_x", gr_mainpos_x, lage(-999, 32767));
  lies_zahl(f, "mainpos_y", gr_mainpos_y, lage(-999, 32767));
  lies_zahl(f, "pixel_x_rest", zolm::pixel_x_rest, lage(10, 32767));
  lies_zahl(f, "pixel_y_rest", zolm::pixel_y_rest, lage(10, 32767));
  name_lesen(f, "font", zolm::font_prop_name);
  name_lesen(f, "fontfixed", zolm::font_fest_name);
  lies_zahl(f, "fonthoe", fonthoe_ini, lage(0, 255));
  lies_zahl(f, "fontbrei", fontbrei_ini, lage(0, 255));
  lies_zahl(f, "gr_standard_color", win_standard, [](int v) { return v ? 1 : 0; });
  lies_zahl(f, "gr_zolm_standard", zolm_standard, [](int v) { return v ? 1 : 0; });
  farbe_lesen(f, "gr_mark_backgroundcolor", 4);
  farbe_lesen(f, "gr_hilite_backgroundcolor", 5);
  farbe_lesen(f, "gr_select_backgroundcolor", 13);
  farbe_lesen(f, "gr_main_backgroundcolor", 6);
  farbe_lesen(f, "gr_window_backgroundcolor", 7);
  lies_zahl(f, "zolm_tabcontrol", zolm_tabcontrol, [](int v) { return im_bereich(v, 1, 3, 1); });
  const bool alte_datei = zahl(wert(f, "version")) == 0;
  lies_zahl(f, "gr_fontheight", gr_fontheight, lage(0, 100));
  std::string breite = wert(f, "gr_fontwidth");
  if (!breite.empty()) {
    /* Old files kept the factor in hundredths on the base 1.05 (250 is
    ** the factor 1.45): the value is divided as a real number, so that no
    ** hundredth of it is lost. */
    const double x = alte_datei ? zahl(breite) / 100.0 - 1.05 : zahl(breite) / 100.0;
    /* 0 is the font's own width; a factor below it has no meaning. The
    ** clamping comes before the conversion to an int, which a factor
    ** beyond the int range would not survive. */
    const int hundertstel = static_cast<int>(std::clamp(x * 100 + 0.0001, 0.0, 500.0));
    __gr_fontwidth(0, hundertstel / 100.0);
    if (alte_datei) WritePrivateProfileStringA("zolm", "gr_fontwidth", std::to_string(hundertstel).c_str(), f.c_str());
  }
  lies_zahl(f, "gr_fieldfont", gr_fieldfont, [](int v) { return im_bereich(v, 0, 8, 0); });
  lies_zahl(f, "iconrand", zolm::icon_rand, [](int v) { return v ? 1 : 0; });
  lies_zahl(f, "grayicons", zolm::icon_grau, [](int v) { return im_bereich(v, 0, 2, 1); });
}

void lesen_2(const std::string& f) {
  auto font = [](int v) { return im_bereich(v, 0, 8, 0); };
  auto style = [](int v) { return im_bereich(v, 0, 12, 0); };
  lies_zahl(f, "gr_textfont", zo_text_font, font);
  lies_zahl(f, "gr_fieldstyle", zo_field_style, style);
  lies_zahl(f, "gr_selectstyle", zo_select_style, style);
  lies_zahl(f, "gr_selectfont", zo_select_font, font);
  lies_zahl(f, "zolm_hilitemode", zolm_hilitemode, [](int v) { return im_bereich(v, 0, 7, 0); });
  look_lesen(f, "zolm_pushbutton", zo_push_name);
  look_lesen(f, "zolm_radiobutton", zo_radio_name);
  look_lesen(f, "zolm_checkbox", zo_check_name);
  /* An entry that reads as 0 gives 100 percent. */
  lies_zahl(f, "zoom", vorschau_zoom, [](int v) { return v <= 0 ? 100 : begrenzt(v, 10, 1000); });
  verlauf_lesen(f, "main_gradient", 21);
  verlauf_lesen(f, "win_gradient", 22);
}

}  // namespace

/* ---------------------------------------------------------------- gradients, width factor */

namespace zolm {

/* Gradient setting 21 (main window) or 22 (sub-windows). */
void verlauf_einstellung(int n, int v[7]) {
  const int* s = verlauf[n == 22 ? 1 : 0];
  for (int i = 0; i < 7; ++i) v[i] = s[i];
}

}  // namespace zolm

extern "C" {

/* ---------------------------------------------------------------- the file */

int __ini_lesen(int mode) {
  if (gr_noini == 1) return 1;
  const std::string f = ini_dateiname();
  if (mode == 1) lesen_1(f);
  if (mode == 2) lesen_2(f);
  return 1;
}

int __ini_schreiben(void) {
  if (gr_noini == 1) return 1;
  HWND h = zolm::haupt_hwnd;
  int left = gr_mainpos_x, top = gr_mainpos_y;
  int width = gr_pixel_x, height = gr_pixel_y;
  if (h && IsWindow(h)) {
    if (IsZoomed(h)) {
      gr_sizemax = 1;
    } else if (IsIconic(h)) {
      gr_sizemax = 0;
    } else if (gr_sizemax != 2) {
      /* Restored by the user: the next start is normal too. */
      gr_sizemax = 0;
    }
    if (IsIconic(h)) {
      width = zolm::pixel_x_rest;
      height = zolm::pixel_y_rest;
    } else {
      RECT r;
      GetWindowRect(h, &r);
      width = r.right - r.left;
      height = r.bottom - r.top;
      /* The place where the user left the window (not while maximised). */
      if (!IsZoomed(h)) {
        gr_mainpos_x = left = r.left;
        gr_mainpos_y = top = r.top;
      }
    }
  }
  (void)left;
  (void)top;
  const std::string f = ini_dateiname();
  auto i = [](int v) { return std::to_string(v); };
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"version", "10.5"},
      {"sizemax", i(gr_sizemax)},
      {"mainpos_x", i(gr_mainpos_x)},
      {"mainpos_y", i(gr_mainpos_y)},
      {"mainsize_x", i(gr_mainsize_x)},
      {"mainsize_y", i(gr_mainsize_y)},
      {"pixel_x", i(width)},
      {"pixel_y", i(height)},
      {"pixel_x_rest", i(zolm::pixel_x_rest)},
      {"pixel_y_rest", i(zolm::pixel_y_rest)},
      {"font", zolm::font_prop_name},
      {"fontfixed", zolm::font_fest_name},
      {"fonthoe", i(font_hoe)},
      {"fontbrei", i(font_brei)},
      {"gr_fontwidth", i(zolm::breite_prozent)},
      {"gr_fontheight", i(gr_fontheight)},
      {"gr_fieldfont", i(gr_fieldfont)},
      {"gr_fieldstyle", i(zo_field_style)},
      {"gr_selectstyle", i(zo_select_style)},
      {"gr_selectfont", i(zo_select_font)},
      {"gr_textfont", i(zo_text_font)},
      {"zolm_hilitemode", i(zolm_hilitemode)},
      {"zolm_pushbutton", look_text(zo_push_name)},
      {"zolm_radiobutton", look_text(zo_radio_name)},
      {"zolm_checkbox", look_text(zo_check_name)},
      {"gr_standard_color", i(win_standard)},
      {"gr_zolm_standard", i(zolm_standard)},
      {"gr_mark_backgroundcolor", farbe_text(4)},
      {"gr_hilite_backgroundcolor", farbe_text(5)},
      {"gr_select_backgroundcolor", farbe_text(13)},
      {"gr_main_backgroundcolor", farbe_text(6)},
      {"gr_window_backgroundcolor", farbe_text(7)},
      {"zolm_tabcontrol", i(zolm_tabcontrol)},
      {"iconrand", i(zolm::icon_rand)},
      {"grayicons", i(zolm::icon_grau)},
      {"zoom", i(vorschau_zoom)},
      {"main_gradient", verlauf_text(21)},
      {"win_gradient", verlauf_text(22)},
  };
  WritePrivateProfileKeys("zolm", keys, f.c_str());
  return 1;
}

int __get_ininame(STRING s) {
  if (s) zolm::assign_text(s, g_ininame.data(), static_cast<int>(g_ininame.size()));
  return 1;
}

/* ---------------------------------------------------------------- CALL "GETPROFILESTRING" ... */

int __getprofilestring(STRING file, STRING section, STRING key, STRING result) {
  if (!result) return 1;
  /* The caller's length is the room it offers (one place for the end). */
  const int room = result->len;
  std::string value;
  if (room > 0) {
    const std::string fn = zolm::text_of(file), sec = zolm::text_of(section), k = zolm::text_of(key);
    std::vector<char> buf(static_cast<size_t>(room) + 1, 0);
    unsigned long n = GetPrivateProfileStringA(sec.c_str(), k.empty() ? nullptr : k.c_str(), "", buf.data(),
                                               static_cast<unsigned long>(room), fn.c_str());
    if (k.empty()) {
      /* The key names, separated by character 1. */
      for (unsigned long p = 0; p < n && buf[p]; p += std::strlen(buf.data() + p) + 1) {
        if (!value.empty()) value += '\x01';
        value += buf.data() + p;
      }
    } else {
      value.assign(buf.data(), n);
    }
  }
  zolm::assign_text(result, value.data(), static_cast<int>(value.size()));
  return 1;
}

int __writeprofilestring(STRING file, STRING section, STRING key, STRING value) {
  const std::string fn = zolm::text_of(file), sec = zolm::text_of(section), k = zolm::text_of(key), v = zolm::text_of(value);
  WritePrivateProfileStringA(sec.c_str(), k.empty() ? nullptr : k.c_str(), v.empty() ? nullptr : v.c_str(),
                             fn.c_str());
  return 1;
}

/* ---------------------------------------------------------------- GET_DATA, GET_DATA$ */

int __get_data(STRING name) {
  const std::string n = zolm::text_of(name);
  int v[7];
  if (n == "TEXTFONT") return zo_text_font;
  if (n == "FIELDFONT") return gr_fieldfont;
  if (n == "SELECTFONT") return zo_select_font;
  if (n == "PRINTFONT") return zo_print_font;
  if (n == "BOXFONT") return zo_box_font;
  if (n == "TABCONTROL_HEADERFONT") return zo_tabcon_font;
  if (n == "TEXTSTYLE") return zo_text_style;
  if (n == "PRINTSTYLE") return zo_print_style;
  if (n == "SELECTSTYLE") return zo_select_style;
  if (n == "BOXSTYLE") return zo_box_style;
  if (n == "FIELDSTYLE") return zo_field_style;
  if (n == "MAIN_GRADIENTRICHTUNG") {
    zolm::verlauf_einstellung(21, v);
    return v[6];
  }
  if (n == "WINDOW_GRADIENTRICHTUNG") {
    zolm::verlauf_einstellung(22, v);
    return v[6];
  }
  return -9999;
}

STRING __get_data_str(STRING name) {
  const std::string n = zolm::text_of(name);
  std::string t;
  int v[7];
  char buf[64];
  if (n == "PROPFONT") {
    t = zolm::font_prop_name;
  } else if (n == "FIXEDFONT") {
    t = zolm::font_fest_name;
  } else if (n == "FONTWIDTH") {
    std::snprintf(buf, sizeof buf, "%g", zolm::breite_prozent / 100.0);
    t = buf;
  } else if (n == "FIXEDFONTWIDTH") {
    t = "1";
  } else if (n == "MAIN_GRADIENTCOLOR1" || n == "MAIN_GRADIENTCOLOR2" || n == "WINDOW_GRADIENTCOLOR1" ||
             n == "WINDOW_GRADIENTCOLOR2") {
    zolm::verlauf_einstellung(n[0] == 'M' ? 21 : 22, v);
    const int o = n.back() == '2' ? 3 : 0;
    std::snprintf(buf, sizeof buf, "%d;%d;%d", v[o], v[o + 1], v[o + 2]);
    t = buf;
  }
  return zolm::make_temporary(t.data(), static_cast<int>(t.size()));
}

}  // extern "C"

namespace zolm {

/* The look number of the configuration dialog (0: the standard look). */
int aktueller_look() { return 0; }

}  // namespace zolm
