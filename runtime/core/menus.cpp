/*
** Menus of the program: menu 0, the menu bar of the main window, and
** menu 1, a pop-up menu shown at a text position.
**
** Method. The program describes each menu as a tree of numbered items
** (GR_ADDMENUE, GR_ADDPOPUPMENUE); a node holds the item list of one menu
** level, kept in ascending order of item number, and a child node for every
** item that opens a sub-menu. Building (__menue_bau) turns a tree into the
** window layer's menus and numbers the command items (menu 0: 1..399,
** menu 1: 401..499); a menu id is 2000 + command number. The window layer
** posts a chosen id as WM_COMMAND, the window procedures queue it as a key
** code of the same value, and the key dispatch hands it (or a function key
** or Ctrl key that is an item's accelerator) to __actmen, which runs the
** item's macro through the program's dispatcher.
**
** Leaving a running menu macro (the LONGJMP switch: another item was
** chosen while the macro waits for input) unwinds the stack to the resume
** points of the outermost __actmen with a C++ exception, so every frame in
** between - run-time C++ with its resources and the program's C - is left
** in order; the state the macro had changed is then put back as at a jump.
** Generated C is compiled with unwind tables (-fexceptions) for this.
**
** MENUE$, the menu of the character-mode interface drawn with text and box
** characters, is the last part of this file.
*/
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/keycodes.h"
#include "core/keys.h"
#include "core/levels.h"
#include "values/program.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/user.h"

using namespace win;
using namespace zolm;

extern "C" {
int endmenue = 0;
int menue_wait_fl = 1;
int menuecls_fl = 1;
STRING e_gr_menue = zolm::neuer_string("", 0);
}

namespace zolm {

MenueApi menue_api = {CreateMenu, CreatePopupMenu, AppendMenuA, DestroyMenu, SetMenu, TrackPopupMenu};
int menue_platzhalter_fl = 1;

namespace {

/* ---------------------------------------------------------------- the trees */

struct Eintrag {
  std::string label;   /* code page 850, with its picture prefix, at most 79 characters */
  std::string accel;   /* "F10", "SF3", "CTRL/A" ...; empty when none */
  int nummer = 0;
  int befehl = 0;      /* command number from the last build; 0 for sub-menus and separators */
  int vorher = 0;      /* command number before the running macro */
  unsigned char flags = 1; /* bit 0 enabled, bit 1 checked */
  int (*macro)(int) = nullptr;
  int arg = 0;
};

struct Knoten {
  int key = 0;         /* item number in the parent's list that opens this node */
  int tag = 1;         /* menu index for a root */
  std::vector<Eintrag> liste;
  Knoten* kind = nullptr;
  Knoten* naechster = nullptr;
  Knoten* eltern = nullptr;
};

Knoten* g_wurzel[2] = {nullptr, nullptr};

/* The window layer's menus of one menu. */
struct Nativ {
  HMENU menue = nullptr;
  bool da = false;
  int tiefe = 0;        /* deepest nesting level in use */
};
Nativ g_nativ[2];
int g_aktiv[2] = {0, 0};
HMENU g_platzhalter = nullptr;

void knoten_frei(Knoten* k) {
  while (k) {
    Knoten* n = k->naechster;
    knoten_frei(k->kind);
    delete k;
    k = n;
  }
}

Knoten* kind_mit(Knoten* k, int key) {
  for (Knoten* c = k ? k->kind : nullptr; c; c = c->naechster)
    if (c->key == key) return c;
  return nullptr;
}

Eintrag* eintrag_mit(Knoten* k, int nummer) {
  if (!k) return nullptr;
  for (Eintrag& e : k->liste)
    if (e.nummer == nummer) return &e;
  return nullptr;
}

/* A decimal item number, or 0 when the text is none. */
int zahl(const std::string& s) {
  if (s.empty() || s.size() > 9) return 0;
  for (char c : s)
    if (c < '0' || c > '9') return 0;
  return std::atoi(s.c_str());
}

/* Walks the part of a path before its last "." from the root; the number
** after it goes to *letzte. Null when a number names no node. */
Knoten* pfad_knoten(Knoten* wurzel, const std::string& pfad, int* letzte) {
  size_t p = pfad.rfind('.');
  *letzte = zahl(p == std::string::npos ? pfad : pfad.substr(p + 1));
  Knoten* k = wurzel;
  if (p == std::string::npos) return k;
  size_t at = 0;
  while (at < p) {
    size_t dot = pfad.find('.', at);
    if (dot == std::string::npos || dot > p) dot = p;
    int n = zahl(pfad.substr(at, dot - at));
    k = n ? kind_mit(k, n) : nullptr;
    if (!k) return nullptr;
    at = dot + 1;
  }
  return k;
}

std::string ohne_blanks_hinten(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

/* The accelerator forms of an item text's last word. */
bool ist_accel(const std::string& w) {
  auto ziffern = [](const std::string& d, int lo, int hi) {
    int n = zahl(d);
    return n >= lo && n <= hi;
  };
  if (w.size() == 6 && w[5] >= 'A' && w[5] <= 'Z') {
    std::string v = w.substr(0, 5);
    for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (v == "CTRL/" || v == "STRG/") return true;
  }
  if ((w.size() == 2 || w.size() == 3) && w[0] == 'F') return ziffern(w.substr(1), 1, 24);
  if ((w.size() == 3 || w.size() == 4) && w[0] == 'S' && w[1] == 'F') return ziffern(w.substr(2), 1, 12);
  return false;
}

/* Splits an item text into label and accelerator. */
void text_zerlegen(const std::string& text, std::string* label, std::string* accel) {
  std::string t = ohne_blanks_hinten(text);
  accel->clear();
  size_t b = t.rfind(' ');
  if (b != std::string::npos && ist_accel(t.substr(b + 1))) {
    *accel = t.substr(b + 1);
    t = ohne_blanks_hinten(t.substr(0, b));
  }
  if (t.size() > 79) t.resize(79);
  *label = t;
}

void eintrag_setzen(Knoten* k, int nummer, const std::string& text, int (*macro)(int), int arg) {
  Eintrag neu;
  text_zerlegen(text, &neu.label, &neu.accel);
  neu.nummer = nummer;
  neu.macro = macro;
  neu.arg = arg;
  if (Eintrag* e = eintrag_mit(k, nummer)) {
    e->label = neu.label;
    e->accel = neu.accel;
    e->macro = macro;
    e->arg = arg;
    return;
  }
  /* Lists grow in steps of five entries. */
  if (k->liste.size() == k->liste.capacity()) k->liste.reserve(k->liste.size() + 5);
  auto at = std::find_if(k->liste.begin(), k->liste.end(), [&](const Eintrag& e) { return e.nummer > nummer; });
  k->liste.insert(at, neu);
}

/* The picture prefix of a label: "@name," once or twice before the text. */
struct Teile {
  std::string bild1, bild2, text;
  bool nur_bild = false;
};

Teile label_teile(const std::string& label) {
  Teile t;
  std::string rest = label;
  for (int i = 0; i < 2 && !rest.empty() && rest[0] == '@'; ++i) {
    size_t c = rest.find(',');
    std::string name = c == std::string::npos ? rest.substr(1) : rest.substr(1, c - 1);
    (i == 0 ? t.bild1 : t.bild2) = ohne_blanks_hinten(name);
    if (c == std::string::npos) {
      rest.clear();
      t.nur_bild = true;
      break;
    }
    rest = rest.substr(c + 1);
  }
  t.text = rest;
  return t;
}

bool ist_trenner(const Eintrag& e) { return e.label.empty() && e.accel.empty(); }

/* Step T: "*" for a checked item, then the label without its picture
** prefix and without its first "&". */
void menuetext_setzen(const Eintrag& e) {
  std::string t = label_teile(e.label).text;
  size_t a = t.find('&');
  if (a != std::string::npos) t.erase(a, 1);
  if (e.flags & 2) t = "*" + t;
  assign_text(e_gr_menue, t.c_str(), static_cast<int>(t.size()));
}

/* Depth-first search for the item with a command number. */
Eintrag* befehl_suchen(Knoten* k, int befehl) {
  if (!k || befehl <= 0) return nullptr;
  for (Eintrag& e : k->liste) {
    if (e.befehl == befehl) return &e;
    if (Eintrag* r = befehl_suchen(kind_mit(k, e.nummer), befehl)) return r;
  }
  return nullptr;
}

/* ---------------------------------------------------------------- accelerators */

/* The function-key number 1..24 of a key code, 0 when none. */
int fkey_nummer(int code) {
  static const int kCodes[24] = {1059, 1060, 1061, 1062, 1063, 1064, 1065, 1066, 1067, 1068, 1133, 1134,
                                 1084, 1085, 1086, 1087, 1088, 1089, 1090, 1091, 1092, 1093, 1135, 1136};
  for (int i = 0; i < 24; ++i)
    if (kCodes[i] == code) return i + 1;
  return 0;
}

bool accel_passt(const std::string& a, int fkey, char buchstabe) {
  if (a.empty()) return false;
  if (buchstabe && a.size() == 6) {
    std::string v = a.substr(0, 5);
    for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return (v == "CTRL/" || v == "STRG/") && a[5] == buchstabe;
  }
  if (!fkey) return false;
  if (a[0] == 'F' && a.size() <= 3) return zahl(a.substr(1)) == fkey;
  if (a.size() >= 3 && a[0] == 'S' && a[1] == 'F') return zahl(a.substr(2)) + 12 == fkey;
  return false;
}

/* The command number of the accelerator of a key in a tree; 0 when none. */
int accel_suchen(Knoten* k, int fkey, char buchstabe) {
  if (!k) return 0;
  for (const Eintrag& e : k->liste) {
    if ((e.flags & 1) && accel_passt(e.accel, fkey, buchstabe)) return e.befehl;
    if (int r = accel_suchen(kind_mit(k, e.nummer), fkey, buchstabe)) return r;
  }
  return 0;
}

int accel_befehl(int menu, int code) {
  int fkey = fkey_nummer(code);
  char buchstabe = ((code >= 1 && code <= 12) || (code >= 14 && code <= 26)) ? static_cast<char>('A' + code - 1) : 0;
  if (!fkey && !buchstabe) return 0;
  return accel_suchen(g_wurzel[menu], fkey, buchstabe);
}

/* ---------------------------------------------------------------- building */

std::string fenster_text(const std::string& cp850) {
  std::string s = cp850;
  if (!program_ansi())
    for (char& c : s) c = static_cast<char>(oem_to_ansi(static_cast<unsigned char>(c)));
  return s;
}

struct Bau {
  int menu;
  int naechster;
  int tiefe_max;
};

int liste_bauen(Bau& b, Knoten* k, HMENU h, int tiefe) {
  b.tiefe_max = std::max(b.tiefe_max, tiefe);
  const bool leiste = b.menu == 0 && tiefe == 0;
  for (Eintrag& e : k->liste) {
    if (ist_trenner(e)) {
      e.befehl = 0;
      if (leiste) continue;
      if (!menue_api.append(h, MF_SEPARATOR, 0, nullptr)) return 6013;
      continue;
    }
    Teile t = label_teile(e.label);
    std::string text = t.nur_bild ? " " : fenster_text(t.text);
    if (!e.accel.empty()) text += "\t" + e.accel;
    UINT flags = MF_STRING | ((e.flags & 1) ? 0u : UINT{MF_GRAYED}) | ((e.flags & 2) ? UINT{MF_CHECKED} : 0u);
    UINT_PTR id = 0;
    if (Knoten* c = kind_mit(k, e.nummer)) {
      e.befehl = 0;
      if (tiefe + 1 > 9) return 6011;
      HMENU sub = menue_api.create_popup();
      if (!sub) return 6011;
      if (int r = liste_bauen(b, c, sub, tiefe + 1)) {
        menue_api.destroy(sub);
        return r;
      }
      if (!menue_api.append(h, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str())) {
        menue_api.destroy(sub);
        return 6011;
      }
    } else {
      int limit = b.menu == 0 ? 399 : 499;
      if (b.naechster > limit) return 6003;
      e.befehl = b.naechster++;
      id = static_cast<UINT_PTR>(key::kMenu + e.befehl);
      if (!menue_api.append(h, flags, id, text.c_str())) return 6012;
    }
    if (!t.bild1.empty() || !t.bild2.empty()) {
      int size = GetSystemMetrics(SM_CXMENUCHECK);
      HBITMAP aus = t.bild1.empty() ? nullptr : graphics_services.menu_picture(t.bild1.c_str(), nullptr, size, size, 1, 0, RGB(255, 255, 255));
      HBITMAP an = t.bild2.empty() ? nullptr : graphics_services.menu_picture(t.bild2.c_str(), nullptr, size, size, 1, 0, RGB(255, 255, 255));
      int pos = GetMenuItemCount(h) - 1;
      if (aus || an) SetMenuItemBitmaps(h, static_cast<UINT>(pos), MF_BYPOSITION, aus, an);
    }
  }
  return 0;
}

HMENU platzhalter() {
  if (!g_platzhalter) {
    g_platzhalter = menue_api.create_bar();
    if (g_platzhalter) menue_api.append(g_platzhalter, MF_STRING, 100, "");
  }
  return g_platzhalter;
}

/* Menu 0 taken down: the placeholder keeps the client area's height. */
int leiste_abbauen() {
  Nativ& n = g_nativ[0];
  if (!n.da) return 0;
  HMENU alt = n.menue;
  if (haupt_hwnd && GetMenu(haupt_hwnd) == alt) {
    HMENU p = menue_platzhalter_fl ? platzhalter() : nullptr;
    menue_api.set(haupt_hwnd, p);
    haupt_menue = p;
  }
  n = Nativ{};
  return menue_api.destroy(alt) ? 0 : 6014;
}

void alle_befehle_merken(Knoten* k) {
  for (; k; k = k->naechster) {
    for (Eintrag& e : k->liste) e.vorher = e.befehl;
    alle_befehle_merken(k->kind);
  }
}

Eintrag* vorher_suchen(Knoten* k, int befehl) {
  if (!k || befehl <= 0) return nullptr;
  for (Eintrag& e : k->liste) {
    if (e.vorher == befehl) return &e;
    if (Eintrag* r = vorher_suchen(kind_mit(k, e.nummer), befehl)) return r;
  }
  return nullptr;
}

/* ---------------------------------------------------------------- opening on an item */

void taste_posten(HWND w, UINT vk, bool sys) {
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16;
  if (sys) {
    PostMessageA(w, WM_SYSKEYDOWN, vk, 1 | scan | (1 << 29));
    PostMessageA(w, WM_SYSKEYUP, vk, 1 | scan | (1 << 29) | (1u << 30) | (1u << 31));
  } else {
    PostMessageA(w, WM_KEYDOWN, vk, 1 | scan | (1 << 24));
    PostMessageA(w, WM_KEYUP, vk, 1 | scan | (1 << 24) | (1u << 30) | (1u << 31));
  }
}

/* The positions of an item on each level (items with text, grey ones
** included, separators not counted); empty when the item is not in the
** tree. */
bool positionen(Knoten* k, const Eintrag* ziel, std::vector<int>& weg) {
  if (!k || weg.size() >= 20) return false;
  int pos = 0;
  for (Eintrag& e : k->liste) {
    if (ist_trenner(e)) continue;
    weg.push_back(pos);
    if (&e == ziel) return true;
    if (positionen(kind_mit(k, e.nummer), ziel, weg)) return true;
    weg.pop_back();
    ++pos;
  }
  return false;
}

/* Opens menu m on an item by the keys a person would press. For the pop-up
** the first Down selects its first item, so a position p takes p + 1 Downs. */
void auf_eintrag_oeffnen(int m, const Eintrag* ziel) {
  std::vector<int> weg;
  if (!positionen(g_wurzel[m], ziel, weg) || !app_aktiv) return;
  HWND w = m == 0 ? haupt_hwnd : wlevel[wtiefe].hwnd;
  if (!w) return;
  for (size_t i = 0; i < weg.size(); ++i) {
    if (i == 0 && m == 0) {
      taste_posten(w, VK_MENU, true);
      for (int k = 0; k < weg[0]; ++k) taste_posten(w, VK_RIGHT, false);
      continue;
    }
    if (i > 0) taste_posten(w, VK_RETURN, false);
    for (int k = 0; k < weg[i] + (i == 0 ? 1 : 0); ++k) taste_posten(w, VK_DOWN, false);
  }
  std::vector<int>& puff = typeahead_queue();
  if (!puff.empty() && puff.front() == 13) {
    take_key(puff);
    taste_posten(w, VK_RETURN, false);
  }
}

/* The item with a text, compared without picture prefix, accelerator and
** "&" in either text. */
std::string ohne_amp(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != '&') r += c;
  return r;
}

Eintrag* text_suchen(Knoten* k, const std::string& text) {
  if (!k) return nullptr;
  for (Eintrag& e : k->liste) {
    if (!ist_trenner(e) && ohne_amp(label_teile(e.label).text) == text) return &e;
    if (Eintrag* r = text_suchen(kind_mit(k, e.nummer), text)) return r;
  }
  return nullptr;
}

/* ---------------------------------------------------------------- the dispatcher's state */

struct Gerettet {
  int mnr = 0, callmask = 0;
  int* p_mnr = nullptr;
  int* p_callmask = nullptr;
  int fu_flag = 0;
  fles_felder* maske0 = nullptr;
};
Gerettet g_gerettet[2];

struct Verteiler {
  int id = 0;
  int aktuell = 0, vorher = 0;
  int laeuft = 0;
  int tiefe = 0;
  int fenster_tiefe = 0;  /* the window depth remembered at the start */
} g_v;

/* Thrown to the resume points of the outermost __actmen. */
struct ZumNeustart {};   /* inner: run the newly chosen item */
struct ZumEnde {};       /* outer: the end of the menu command */

void maske0_zurueck(int m) {
  fles_felder* gerettet = g_gerettet[m].maske0;
  if (wlevel[0].maske != gerettet) {
    if (wlevel[0].maske) mask_services.fles_frei(wlevel[0].maske);
    wlevel[0].maske = gerettet;
  }
  if (gerettet && wtiefe == 0) mask_services.fles_holen(gerettet);
}

void caret_neu() {
  if (!mask_input()) return;
  __caret_aus();
  __caret_an(wlevel[wtiefe].hwnd);
  set_mask_input(0);
}

/* Step X: what the abandoned macro changed goes back as it was. */
void abbrechen() {
  graphics_services.tab_menu_cancel();
  g_aktiv[1] = 0;
  __wret();
  __wclear();
  maske0_zurueck(0);
  mask_services.listen_geschlossen();
  mask_services.hook_weg(0);
  mask_services.strtfld_abbrechen();
  const Gerettet& g = g_gerettet[0];
  if (g.p_mnr) *g.p_mnr = g.mnr;
  if (g.p_callmask) *g.p_callmask = g.callmask;
  g_v.tiefe = 1;
  fu_flag = g.fu_flag;
}

void nach_sprung() {
  print_services.report_abbruch();
  maske0_zurueck(0);
  caret_neu();
}

void item_macro(Knoten* wurzel, int befehl, bool popup) {
  Eintrag* e = befehl_suchen(wurzel, befehl);
  if (!e || ist_trenner(*e) || !e->macro) return;
  menuetext_setzen(*e);
  if (!popup) {
    win_mauszeiger(0);
    mask_services.mesbox_zurueck();
  }
  e->macro(e->arg);
}

/* Steps 7 and 8: the item of the stored id. */
void schritt_macro() {
  int befehl = g_v.id >= key::kMenu && g_v.id < key::kMenu + 400 ? g_v.id - key::kMenu : accel_befehl(0, g_v.id);
  Eintrag* e = befehl_suchen(g_wurzel[0], befehl);
  if (!e || ist_trenner(*e) || !e->macro) return;
  alle_befehle_merken(g_wurzel[0]);
  item_macro(g_wurzel[0], befehl, false);
}

/* Steps 10 to 12. */
int schritt_ende() {
  if (endmenue == 0 && longjmp_fl) {
    __anzeig_icons(4);
    if (Eintrag* e = vorher_suchen(g_wurzel[0], g_v.aktuell)) auf_eintrag_oeffnen(0, e);
    g_v.aktuell = g_v.vorher;
  }
  if (longjmp_fl) g_v.laeuft = 0;
  if ((longjmp_fl || g_v.tiefe == 1) && menuecls_fl) {
    __set_farbe(colc1, colc2);
    __cls();
  }
  --g_v.tiefe;
  return 1;
}

/* Steps 3 to 12 of one call; tiefe1: the outermost call, which holds the
** inner resume point. */
int schritte(int id, bool tiefe1) {
  __curs(1, 1, 0);
  g_v.id = id;
  g_v.vorher = g_v.aktuell;
  g_v.aktuell = id >= key::kMenu && id < key::kMenu + 400 ? id - key::kMenu : accel_befehl(0, id);
  Eintrag* e = befehl_suchen(g_wurzel[0], g_v.aktuell);
  if (e && !ist_trenner(*e) && e->macro) {
    menuetext_setzen(*e);
    if (__menue_ereignis() == 998) {
      --g_v.tiefe;
      return 998;
    }
  }
  bool neustart = false;
  if (g_v.laeuft && longjmp_fl) {
    abbrechen();
    if (!tiefe1) throw ZumNeustart{};
    neustart = true;
  }
  g_v.laeuft = 1;
  for (;;) {
    try {
      if (neustart) nach_sprung();
      neustart = false;
      schritt_macro();
      break;
    } catch (const ZumNeustart&) {
      if (!tiefe1) throw;
      neustart = true;
    }
  }
  if (endmenue == 1 && !longjmp_fl) throw ZumEnde{};
  if (g_v.tiefe > 1 && longjmp_fl) {
    abbrechen();
    throw ZumEnde{};
  }
  return schritt_ende();
}

void popup_item(int befehl) { item_macro(g_wurzel[1], befehl, true); }

}  // namespace

bool menue_aktiv() { return g_aktiv[0] || g_aktiv[1]; }

HMENU menue_handle(int menu) {
  if (menu == 0 && !g_nativ[0].da) return menue_platzhalter_fl ? platzhalter() : nullptr;
  return (menu == 0 || menu == 1) ? g_nativ[menu].menue : nullptr;
}

void menues_zuruecksetzen() {
  for (int m = 0; m < 2; ++m) {
    if (g_nativ[m].da) menue_api.destroy(g_nativ[m].menue);
    g_nativ[m] = Nativ{};
    knoten_frei(g_wurzel[m]);
    g_wurzel[m] = nullptr;
    g_aktiv[m] = 0;
  }
  g_v = Verteiler{};
  endmenue = 0;
}

}  // namespace zolm

extern "C" {

int __menue_bau(int m) {
  if (m != 0 && m != 1) return 6001;
  if (!g_wurzel[m]) {
    if (m == 0 && menue_platzhalter_fl) platzhalter();
    return 0;
  }
  Nativ alt = g_nativ[m];
  HMENU neu = m == 0 ? menue_api.create_bar() : menue_api.create_popup();
  if (!neu) return m == 0 ? 6015 : 6017;
  Bau b{m, m * 400 + 1, 0};
  if (int r = liste_bauen(b, g_wurzel[m], neu, 0)) {
    menue_api.destroy(neu);
    return r;
  }
  g_nativ[m] = Nativ{neu, true, b.tiefe_max};
  if (m == 0 && haupt_hwnd) {
    if (!menue_api.set(haupt_hwnd, neu)) return 6015;
    haupt_menue = neu;
  }
  if (alt.da && !menue_api.destroy(alt.menue)) return 6014;
  return 0;
}

int __addmen(int m, STRING pfad_s, STRING text_s, STRING liste_s, int (*macros)(int), int macro) {
  const std::string pfad = pfad_s ? text_of(pfad_s) : std::string();
  const std::string text = text_s ? text_of(text_s) : std::string();
  if (m != 0 && m != 1) return 6001;
  if (!g_wurzel[m]) {
    g_wurzel[m] = new Knoten;
    g_wurzel[m]->tag = m;
  }
  int nummer;
  Knoten* k = pfad_knoten(g_wurzel[m], pfad, &nummer);
  if (!k || nummer <= 0) return 6001;
  /* An item added again loses its sub-menu; a list gives it a new one. */
  for (Knoten** p = &k->kind; *p; p = &(*p)->naechster) {
    if ((*p)->key != nummer) continue;
    Knoten* weg = *p;
    *p = weg->naechster;
    weg->naechster = nullptr;
    knoten_frei(weg);
    break;
  }
  std::string l = liste_s ? text_of(liste_s) : std::string();
  if (!l.empty()) {
    Knoten* c = new Knoten;
    c->key = nummer;
    c->eltern = k;
    std::vector<std::string> teile;
    size_t at = 0;
    for (;;) {
      size_t s = l.find(';', at);
      teile.push_back(l.substr(at, s == std::string::npos ? std::string::npos : s - at));
      if (s == std::string::npos) break;
      at = s + 1;
    }
    if (teile.size() > 1 && teile.back().empty()) teile.pop_back();
    for (size_t i = 0; i < teile.size(); ++i) eintrag_setzen(c, static_cast<int>(i + 1), teile[i], macros, macro);
    c->naechster = k->kind;
    k->kind = c;
  }
  eintrag_setzen(k, nummer, text, macros, macro);
  return g_aktiv[m] ? __menue_bau(m) : 0;
}

int __enamen(int m, STRING pfad, int flag) {
  if (m != 0 && m != 1) return 6001;
  if (!g_wurzel[m] || g_wurzel[m]->liste.empty()) return 6007;
  if (m == 1 && g_aktiv[1]) return 6010;
  std::string p = pfad ? text_of(pfad) : std::string();
  unsigned char flags = flag ? 1 : 0;
  if (!p.empty() && p[0] == '*') {
    flags |= 2;
    p.erase(0, 1);
  }
  if (p.empty()) {
    for (Eintrag& e : g_wurzel[m]->liste) e.flags = flags;
  } else {
    int nummer;
    Knoten* k = pfad_knoten(g_wurzel[m], p, &nummer);
    Eintrag* e = k ? eintrag_mit(k, nummer) : nullptr;
    if (!e) return 6001;
    e->flags = flags;
  }
  return g_aktiv[m] ? __menue_bau(m) : 0;
}

int __delmen(int m, STRING pfad) {
  if (m != 0 && m != 1) return 6001;
  if (!g_wurzel[m] || g_wurzel[m]->liste.empty()) return 6007;
  if (m == 1 && g_aktiv[1]) return 6010;
  int nummer;
  Knoten* k = pfad_knoten(g_wurzel[m], pfad ? text_of(pfad) : std::string(), &nummer);
  if (!k || !eintrag_mit(k, nummer)) return 6001;
  for (Knoten** p = &k->kind; *p; p = &(*p)->naechster) {
    if ((*p)->key != nummer) continue;
    Knoten* weg = *p;
    *p = weg->naechster;
    weg->naechster = nullptr;
    knoten_frei(weg);
    break;
  }
  k->liste.erase(std::find_if(k->liste.begin(), k->liste.end(), [&](const Eintrag& e) { return e.nummer == nummer; }));
  return g_aktiv[m] ? __menue_bau(m) : 0;
}

/* 1 when the letter is the marked letter of an enabled item of the
** active menu bar (0 while no menu bar is active); oeffnen opens the menu
** bar at that item. */
int __menue_mnemo(int oeffnen, int buchstabe) {
  if (!g_aktiv[0] || !g_wurzel[0]) return 0;
  auto klein = [](int c) {
    c &= 0xFF;
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c == 0x8E) return 0x84;
    if (c == 0x99) return 0x94;
    if (c == 0x9A) return 0x81;
    return c;
  };
  int pos = 0;
  for (Eintrag& e : g_wurzel[0]->liste) {
    if (ist_trenner(e)) continue;
    std::string t = label_teile(e.label).text;
    size_t a = t.find('&');
    if ((e.flags & 1) && a != std::string::npos && a + 1 < t.size() &&
        klein(static_cast<unsigned char>(t[a + 1])) == klein(buchstabe)) {
      if (oeffnen && app_aktiv && haupt_hwnd) {
        taste_posten(haupt_hwnd, VK_MENU, true);
        for (int k = 0; k < pos; ++k) taste_posten(haupt_hwnd, VK_RIGHT, false);
        /* The Return that the Alt+letter queued goes to the menu: it opens
        ** the item's drop-down (or chooses an item that has none), as
        ** Alt+letter does in every program with a menu bar. */
        std::vector<int>& puff = typeahead_queue();
        const size_t n = puff.size();
        if (n > 0 && puff[n - 1] == 13 && (n < 2 || puff[n - 2] != 255)) {
          puff.pop_back();
          taste_posten(haupt_hwnd, VK_RETURN, false);
        }
      }
      return 1;
    }
    ++pos;
  }
  return 0;
}

}  // extern "C"

MenueKuerzel zolm::menue_kuerzel_defaults() { return {__menue_mnemo}; }

MenueKuerzel zolm::menue_kuerzel = menue_kuerzel_defaults();

extern "C" {

int __os_minor95(void) { return os_minor == 95 ? 1 : 0; }

int __stamen(int m, double zeile, double spalte, int, int, char* vorwahl, int* sprung, int* mnr,
             int* callmask) {
  if (m != 0 && m != 1) return 6008;
  if (!g_wurzel[m] || g_wurzel[m]->liste.empty()) return 6008;
  if (g_aktiv[m]) return 6002;
  if (m == 0 && wtiefe > 0) return 6016;
  Gerettet& g = g_gerettet[m];
  if (m == 0) g.maske0 = wlevel[0].maske;
  __pump();
  g.p_mnr = mnr;
  g.p_callmask = callmask;
  g.mnr = mnr ? *mnr : 0;
  g.callmask = callmask ? *callmask : 0;
  g.fu_flag = fu_flag;
  if (int r = __menue_bau(m)) return r;
  __anzeig_icons(4);
  if (m == 1 && __os_minor95() && app_aktiv && wlevel[wtiefe].hwnd) taste_posten(wlevel[wtiefe].hwnd, VK_DOWN, false);
  if (vorwahl && *vorwahl) {
    std::string v = ohne_amp(ohne_blanks_hinten(vorwahl));
    if (Eintrag* e = text_suchen(g_wurzel[m], v)) auf_eintrag_oeffnen(m, e);
  }
  g_aktiv[m] = 1;
  endmenue = 0;
  int ergebnis = 0;
  if (m == 1) {
    HWND owner = wlevel[wtiefe].hwnd ? wlevel[wtiefe].hwnd : haupt_hwnd;
    POINT p{__spalte_pix(spalte, 0), __zeile_pix(zeile, 0)};
    if (haupt_hwnd) ClientToScreen(haupt_hwnd, &p);
    wlevel[wtiefe].zeiger = 1;
    UINT flags = TPM_LEFTALIGN | (right_button_down() || right_button_macro() ? UINT{TPM_RIGHTBUTTON} : 0u);
    if (menue_api.track(g_nativ[1].menue, flags, p.x, p.y, 0, owner, nullptr)) {
      int k;
      do {
        k = __next_key();
      } while (k >= 5000);
      __next_key();
    } else {
      ergebnis = 6017;
    }
  } else if (menue_wait_fl) {
    while (endmenue != 1) __wait_key();
    endmenue = 0;
    leiste_abbauen();
    maske0_zurueck(0);
  } else {
    return 0;
  }
  g_aktiv[m] = 0;
  if (sprung) *sprung = 0;
  if (mnr) *mnr = g.mnr;
  return ergebnis;
}

int __ismkey(int code) {
  if (code >= key::kMenu && code < key::kMenu + 500) return 1;
  return accel_befehl(0, code) || accel_befehl(1, code) ? 1 : 0;
}

int __actmen(int id) {
  if (id >= key::kMenu + 400 && id < key::kMenu + 500) {
    popup_item(id - key::kMenu);
    return 1;
  }
  if (int b = accel_befehl(1, id)) {
    popup_item(b);
    return 1;
  }
  ++g_v.tiefe;
  if (g_v.tiefe > 1) return schritte(id, false);
  bool ab_schritt10 = false;
  for (;;) {
    try {
      return ab_schritt10 ? schritt_ende() : schritte(id, true);
    } catch (const ZumEnde&) {
      nach_sprung();
      if (endmenue == 1) {
        g_v.tiefe = 0;
        return 1;
      }
      g_v.tiefe = 1;
      ab_schritt10 = true;
    } catch (const ZumNeustart&) {
      /* Only the outermost call's inner resume point takes it. */
      g_v.tiefe = 1;
      ab_schritt10 = true;
    }
  }
}

int __menue_aus(int flag) {
  if (!g_aktiv[0] || !g_nativ[0].da) return 0;
  if (flag) {
    int r = __menue_bau(0);
    return r ? r : 1;
  }
  HMENU h = g_nativ[0].menue;
  for (int i = 0; i < GetMenuItemCount(h); ++i) EnableMenuItem(h, static_cast<UINT>(i), MF_BYPOSITION | MF_GRAYED);
  if (haupt_hwnd) DrawMenuBar(haupt_hwnd);
  return 1;
}

int __menue_neu(void) {
  if (!g_aktiv[0]) return 0;
  if (int r = leiste_abbauen()) return r;
  graphics_services.pictures_free("!GET:");
  return __menue_bau(0);
}

}  // extern "C"

/* ---------------------------------------------------------------- MENUE$ */

/*
** MENUE$: a menu of the character-mode interface, drawn with text and box
** characters in the current window.
**
** The program passes a title, the mode (0 display, 1 read), the orientation
** (1 vertical, 0 horizontal), the top row and left column of the frame, its
** inner width (0 or less: as wide as the items need), the colours of the
** items and of the chosen item (foreground, background each), then pairs of
** texts ending with a null pointer. An item shows both texts of its pair
** separated by a blank; the first text is the item's code: the result when
** the item is chosen, and its first character (in either case) chooses the
** item directly.
**
** Vertical menus stack the items in a frame with the title in its top line;
** horizontal menus put them side by side in one framed row. Reading: the
** arrow keys of the orientation move the mark (wrapping round), Home and
** End jump to the first and the last item, Return chooses the marked item,
** Esc leaves with the empty text. Display mode draws the menu and returns
** the empty text at once. The menu stays on the screen when it returns, as
** any other text output does; the program clears or overwrites it. Texts
** longer than the inner width are cut; the program's colours are restored.
*/

namespace {
namespace textmenue {

struct Eintrag {
  std::string code, zeile;
};

/* Box characters of code page 850. */
constexpr char kLinks = '\xda', kRechts = '\xbf', kUntenLinks = '\xc0', kUntenRechts = '\xd9', kWaag = '\xc4',
               kSenk = '\xb3';

struct Menue {
  std::string titel;
  std::vector<Eintrag> eintraege;
  bool senkrecht = true;
  int zeile = 1, spalte = 1, breite = 0;
  int fg = 0, bg = 0, mfg = 0, mbg = 0;
  int feldbreite = 0; /* columns of one item (horizontal: of each) */
};

std::string zugeschnitten(const std::string& t, int n) {
  std::string r = t.substr(0, static_cast<size_t>(std::max(0, n)));
  r.resize(static_cast<size_t>(std::max(0, n)), ' ');
  return r;
}

void schreiben(int row, int col, int fg, int bg, const std::string& t) {
  __color2(fg, bg);
  __print_at(row, col, t.c_str());
}

/* Where item i stands: its row and column. */
void platz(const Menue& m, int i, int* row, int* col) {
  if (m.senkrecht) {
    *row = m.zeile + 1 + i;
    *col = m.spalte + 1;
  } else {
    *row = m.zeile + 1;
    *col = m.spalte + 1 + i * (m.feldbreite + 1);
  }
}

void eintrag_zeigen(const Menue& m, int i, bool markiert) {
  int r, c;
  platz(m, i, &r, &c);
  schreiben(r, c, markiert ? m.mfg : m.fg, markiert ? m.mbg : m.bg,
            zugeschnitten(" " + m.eintraege[static_cast<size_t>(i)].zeile, m.feldbreite));
}

void rahmen_zeigen(const Menue& m) {
  const int innen = m.breite;
  const int zeilen = m.senkrecht ? static_cast<int>(m.eintraege.size()) : 1;
  std::string oben(static_cast<size_t>(innen), kWaag);
  if (!m.titel.empty()) {
    const std::string t = zugeschnitten(m.titel, std::min(innen, static_cast<int>(m.titel.size())));
    oben.replace(static_cast<size_t>((innen - static_cast<int>(t.size())) / 2), t.size(), t);
  }
  schreiben(m.zeile, m.spalte, m.fg, m.bg, kLinks + oben + kRechts);
  for (int z = 1; z <= zeilen; ++z) {
    schreiben(m.zeile + z, m.spalte, m.fg, m.bg, std::string(1, kSenk) + std::string(static_cast<size_t>(innen), ' ') + kSenk);
  }
  schreiben(m.zeile + zeilen + 1, m.spalte, m.fg, m.bg,
            kUntenLinks + std::string(static_cast<size_t>(innen), kWaag) + kUntenRechts);
}

/* The item whose code starts with character k, or -1. */
int kennbuchstabe(const Menue& m, int k) {
  if (k <= 32 || k > 255) return -1;
  const int z = std::toupper(k);
  for (size_t i = 0; i < m.eintraege.size(); ++i) {
    const std::string& c = m.eintraege[i].code;
    if (!c.empty() && std::toupper(static_cast<unsigned char>(c[0])) == z) return static_cast<int>(i);
  }
  return -1;
}

/* Reads keys until an item is chosen (its index) or Esc (-1). */
int lesen(const Menue& m) {
  const int n = static_cast<int>(m.eintraege.size());
  const int vor = m.senkrecht ? key::kDown : key::kRight, zurueck = m.senkrecht ? key::kUp : key::kLeft;
  int i = 0;
  eintrag_zeigen(m, i, true);
  for (;;) {
    const int k = __wait_key();
    int neu = i;
    if (k == key::kEscape) return -1;
    if (k == key::kReturn) return i;
    const int direkt = kennbuchstabe(m, k);
    if (direkt >= 0) return direkt;
    if (k == vor) neu = (i + 1) % n;
    else if (k == zurueck) neu = (i + n - 1) % n;
    else if (k == key::kHome) neu = 0;
    else if (k == key::kEnd) neu = n - 1;
    if (neu == i) continue;
    eintrag_zeigen(m, i, false);
    i = neu;
    eintrag_zeigen(m, i, true);
  }
}

}  // namespace textmenue
}  // namespace

extern "C" {

STRING __menu(STRING title, int mode, int vertical, int row, int col, int width, int c1, int c2, int c3, int c4,
              ...) {
  using textmenue::Eintrag, textmenue::Menue;
  using textmenue::eintrag_zeigen, textmenue::lesen, textmenue::rahmen_zeigen;
  Menue m;
  m.titel = text_of(title);
  m.senkrecht = vertical != 0;
  m.zeile = std::max(1, row);
  m.spalte = std::max(1, col);
  m.fg = c1, m.bg = c2, m.mfg = c3, m.mbg = c4;
  va_list ap;
  va_start(ap, c4);
  for (;;) {
    const char* code = va_arg(ap, const char*);
    if (!code) break;
    const char* text = va_arg(ap, const char*);
    Eintrag e{code, code};
    if (text && *text) e.zeile += std::string(" ") + text;
    m.eintraege.push_back(e);
    if (!text) break;
  }
  va_end(ap);
  if (m.eintraege.empty()) return make_temporary("", 0);

  int laengste = 0, summe = 0;
  for (const Eintrag& e : m.eintraege) {
    laengste = std::max(laengste, static_cast<int>(e.zeile.size()) + 2);
    summe += static_cast<int>(e.zeile.size()) + 3;
  }
  const int anzahl = static_cast<int>(m.eintraege.size());
  if (m.senkrecht) {
    m.breite = width > 0 ? width : std::max(laengste, static_cast<int>(m.titel.size()));
    m.feldbreite = m.breite;
  } else {
    m.breite = width > 0 ? width : std::max(summe - 1, static_cast<int>(m.titel.size()));
    m.feldbreite = std::max(1, (m.breite - (anzahl - 1)) / anzahl);
  }

  const int alt_vg = vordergrund, alt_hg = hintergrund;
  rahmen_zeigen(m);
  for (int i = 0; i < anzahl; ++i) eintrag_zeigen(m, i, false);
  const int wahl = mode == 1 ? lesen(m) : -1;
  __color2(alt_vg, alt_hg);
  const std::string r = wahl >= 0 ? m.eintraege[static_cast<size_t>(wahl)].code : std::string();
  return make_temporary(r.data(), static_cast<int>(r.size()));
}

}  // extern "C"
