/*
** Resource dialogs used as masks: _windlg and the dialog library.
**
** Method. _windlg finds the dialog's template by name (program name
** without trailing blanks, "_", the number) among the templates that the
** program's resource script registered, or in the dialog library
** "zolmdnte.dll", makes it a modeless dialog owned by the current level's
** window and makes that dialog a window level of its own (a dialog level,
** which the core's pointer and key code leave to the dialog). It fills the
** controls from their variables and waits for keys: the controls get the
** user's typing directly (the message pump offers every message to the
** open dialogs), while the key loop here sees only what the dialog's key
** hook puts into the key queue - Esc, the function keys, F3/F4 for record
** browsing. Esc closes the dialog and gives the level back.
**
** The library is data, no code: a file of named templates in the folder of
** the program file, read whole for a call of mode 2 and let go after it.
*/
#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "core/buttonbar.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/window.h"
#include "masks/controls.h"
#include "masks/masks.h"
#include "masks/resdlg.h"
#include "platform/dlgformat.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"

using namespace win;

namespace zolm {

DlgSlot dlg_slots[kDialogeMax + 1];
int dlg_anzahl = 0;
int dlg_kontrolle = 0;

namespace {

/* The dialog library while a call of mode 2 uses it. */
std::unique_ptr<DialogLibrary> g_bibliothek;

constexpr int kDialogResource = 5;

std::string text_von(STRING s) {
  if (!s || !s->p || s->len <= 0) return std::string();
  return std::string(s->p, strnlen(s->p, static_cast<size_t>(s->len)));
}

std::string ohne_blanks(std::string s, bool vorne) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (vorne) s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
  return s;
}

/* The folder the workbench named for the library (__dlgdll_ordner), or
** empty: the program's folder. */
std::string g_bibliotheksordner;

/* "Fehler %d bei LoadLibrary zolmdnte.dll": the library from the program's
** folder (or the workbench's); 0 when it was read, else the reason (2
** missing, 11 damaged). */
int bibliothek_laden() {
  g_bibliothek.reset();
  std::string ordner = module_file_name();
  const size_t p = ordner.find_last_of("/\\");
  ordner = p == std::string::npos ? std::string(".") : ordner.substr(0, p);
  if (!g_bibliotheksordner.empty()) ordner = g_bibliotheksordner;
  std::ifstream in(native_path(ordner + "/zolmdnte.dll"), std::ios::binary);
  if (!in) return 2;
  std::stringstream s;
  s << in.rdbuf();
  auto lib = std::make_unique<DialogLibrary>();
  if (!dialog_library_decode(s.str(), lib.get())) return 11;
  g_bibliothek = std::move(lib);
  return 0;
}

std::unique_ptr<DialogBytes> vorlage(int modus, const std::string& name) {
  if (modus == 2) return g_bibliothek ? dialog_library_find(*g_bibliothek, name) : nullptr;
  size_t n = 0;
  const void* d = find_resource(nullptr, kDialogResource, name.c_str(), &n);
  return d ? dialog_decode(d, n) : nullptr;
}

void fehler(const std::string& text) { __mess_fehler(text.c_str()); }

/* Step 7 of the opening: at wx/wy of the main grid when windowpos_fl is on
** and one of them is set, else centred on the screen. */
void platzieren(HWND dlg) {
  RECT r{};
  GetWindowRect(dlg, &r);
  const int b = r.right - r.left, h = r.bottom - r.top;
  int x, y;
  if (windowpos_fl && (wx || wy) && haupt_hwnd) {
    POINT o{0, 0};
    ClientToScreen(haupt_hwnd, &o);
    const WGeo* g = wgeo(0);
    x = o.x + (std::max(wx, 1) - 1) * g->font_b + 2;
    y = (std::max(wy, 1) - 1) * g->font_h + o.y + __titelhoehe();
  } else {
    x = (GetSystemMetrics(SM_CXSCREEN) - b) / 2;
    y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  }
  SetWindowPos(dlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

/* The dialog becomes the next window level (a dialog level); the caller
** made sure that one is free. */
int ebene_auf(HWND dlg) {
  const int vorher = wtiefe;
  ++wtiefe;
  WGeo* g = wgeo(wtiefe);
  wlevel[wtiefe] = Level{};
  Level& lv = wlevel[wtiefe];
  lv.hwnd = dlg;
  lv.eltern = vorher;
  lv.art = 1;
  lv.spezial = 1;
  lv.geo = g;
  RECT r{};
  GetWindowRect(dlg, &r);
  g->x = r.left;
  g->y = r.top;
  g->font_b = wgeo(0)->font_b;
  g->font_h = wgeo(0)->font_h;
  lv.oben = std::max(wy, 1);
  lv.links = std::max(wx, 1);
  lv.ready = 1;
  return wtiefe;
}

/* Closing: the level goes back by one with the position of the level below
** restored, the window destroyed. A level that was closed meanwhile (a
** macro closed every window) is left alone. */
void ebene_ab(DlgSlot& s) {
  if (s.ebene == wtiefe && wlevel[wtiefe].hwnd == s.hwnd) {
    WGeo* g = wlevel[wtiefe].geo;
    wlevel[wtiefe] = Level{};
    wlevel[wtiefe].geo = g;
    --wtiefe;
    level_restore_position(wtiefe);
  }
  if (s.hwnd && IsWindow(s.hwnd)) DestroyWindow(s.hwnd);
}

/* ---------------------------------------------------------------- filling */

void liste_fuellen(HWND c, char art, const std::string& items) {
  const bool combo = art == 'O';
  SendMessageA(c, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
  size_t a = 0;
  for (;;) {
    const size_t e = items.find(';', a);
    const std::string item = nach_ansi(ohne_blanks(items.substr(a, e == std::string::npos ? e : e - a), false));
    SendMessageA(c, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    if (e == std::string::npos) break;
    a = e + 1;
  }
}

void fuellen(DlgSlot& s, int i) {
  HWND c = dlg_control(s, i);
  if (!c) return;
  STRING var = s.dlgvar ? s.dlgvar[i] : nullptr;
  STRING fuell = s.fuellvar ? s.fuellvar[i] : nullptr;
  const std::string wert = text_von(var);
  const char art = dlg_art(s, i);
  switch (art) {
    case 'C':
      SendMessageA(c, BM_SETCHECK, var && !wert.empty() && wert[0] == static_cast<char>(zo_check_y), 0);
      break;
    case 'R':
      SendMessageA(c, BM_SETCHECK, var && !wert.empty() && wert[0] == dlg_spalte(s, i, 1), 0);
      break;
    case 'D':
    case 'P':
      if (var) SetWindowTextA(c, nach_ansi(ohne_blanks(ohne_blanks(wert, true).substr(0, 80), false)).c_str());
      break;
    case 'E':
    case 'M':
      if (fuell) SendMessageA(c, EM_LIMITTEXT, static_cast<WPARAM>(std::max(0, std::atoi(text_von(fuell).c_str()))), 0);
      if (var) {
        /* A file field's blank padding is no text: shown with it, a full
        ** field would refuse every key; writing back pads it again. */
        edit_fuellen = 1;
        SetWindowTextA(c, nach_ansi(dlg_spalte(s, i, 15) == 'D' ? ohne_blanks(wert, false) : wert).c_str());
        edit_fuellen = 0;
        SendMessageA(c, EM_SETSEL, 0, 0);
        SendMessageA(c, EM_SCROLLCARET, 0, 0);
      }
      break;
    case 'L':
    case 'O': {
      if (fuell) liste_fuellen(c, art, text_von(fuell));
      if (!var) break;
      const std::string a = nach_ansi(wert);
      const bool combo = art == 'O';
      const LRESULT n = SendMessageA(c, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(a.c_str()));
      SendMessageA(c, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(n), 0);
      if (combo) SetWindowTextA(c, a.c_str());
      break;
    }
    case 'S':
      if (fuell) {
        const std::string f = text_von(fuell);
        const size_t p = f.find(';');
        SetScrollRange(c, SB_CTL, std::atoi(f.c_str()), p == std::string::npos ? 0 : std::atoi(f.c_str() + p + 1), FALSE);
      }
      if (var) SetScrollPos(c, SB_CTL, std::atoi(wert.c_str()), TRUE);
      break;
    case 'T':
    case 'U':
    case 'V':
      if (var) SetWindowTextA(c, nach_ansi(wert).c_str());
      break;
    default: break;
  }
}

/* ---------------------------------------------------------------- the key loop */

/* The function-key slot of funkma for F1..F10 and Shift+F1..F10, 0 none. */
int funktionstaste(int k) {
  if (k >= 1059 && k <= 1068) return k - 1058;
  if (k >= 1084 && k <= 1093) return k - 1073;
  return 0;
}

void fokus_zurueck(DlgSlot& s) {
  if (s.fokus > 0) dlg_focus(dlg_control(s, s.fokus));
  s.busy = std::max(0, s.busy - 1);
}

/* F3 (richtung 1) and F4 (-1) on the focused control: the record of its
** file that follows or precedes on its key. */
void blaettern(DlgSlot& s, int richtung, int* letzte_datei, int* letzter_key) {
  const int i = s.fokus;
  if (i < 1 || dlg_spalte(s, i, 15) != 'D') {
    __mess_feld(OEM("Blättern hier nicht möglich"));
    return;
  }
  const int datei = dlg_zahl(s, i, 16, 2);
  const char e = dlg_spalte(s, i, 0), z = dlg_spalte(s, i, 18);
  const int key = (e >= '0' && e <= '9' ? e - '0' : 0) + 10 * (z >= '0' && z <= '9' ? z - '0' : 0);
  /* The bound fields of this file as they are: a failed browse leaves them so. */
  std::vector<std::pair<STRING, std::string>> vorher;
  for (int j = 1; j <= s.anz; ++j) {
    STRING v = s.dlgvar ? s.dlgvar[j] : nullptr;
    if (v && v->p && dlg_spalte(s, j, 15) == 'D' && dlg_zahl(s, j, 16, 2) == datei)
      vorher.emplace_back(v, std::string(v->p, static_cast<size_t>(std::max(0, v->len))));
  }
  bool neu = !(*letzte_datei == datei && *letzter_key == key);
  int schritt = 0; /* the step that was made: 1 NEXT, -1 PREVIOUS, 0 none */
  if (!neu) {
    schritt = richtung;
    (richtung > 0 ? __dnex : __dpre)(0, datei, key);
    if (ok1 == 1021) {
      *letzte_datei = *letzter_key = -1;
      neu = true;
    }
  }
  if (neu) {
    schritt = 0;
    __dsta(0, datei, key);
    if (ok1 == 0 && richtung < 0) {
      schritt = -1;
      __dpre(0, datei, key);
    }
  }
  if (ok1 != 0) {
    const int f1 = ok1, f2 = ok2;
    std::string text;
    if (f1 == 1051) {
      text = OEM("Datei-Ende");
    } else if (f1 == 1901) {
      text = OEM("Datensatz ist gesperrt");
    } else {
      char t[512] = "";
      __fehlertext(t, f1, f2);
      text = t;
    }
    __mess_maske(text.c_str());
    /* The position goes back where the browse stood, and so do the fields. */
    if (schritt != 0) (schritt > 0 ? __dpre : __dnex)(0, datei, key);
    for (const auto& [v, t] : vorher)
      if (v->p && static_cast<size_t>(std::max(0, v->len)) == t.size()) std::memcpy(v->p, t.data(), t.size());
    ok1 = f1;
    ok2 = f2;
    return;
  }
  dlg_fuellen(s);
  if (fieldmess_fl) {
    const std::string t = key == 0 ? std::string(OEM("Primär-Key")) : std::string(OEM("Sekundär-Key-")) + std::to_string(key);
    __mess_feld(t.c_str());
  }
  *letzte_datei = datei;
  *letzter_key = key;
}

void tastenschleife(DlgSlot& s) {
  int letzte_datei = -1, letzter_key = -1;
  for (;;) {
    dlg_sonder_icons(true);
    dlg_icons(s);
    const int k = __wait_key();
    win_mauszeiger(1);
    if (k == 27 || !IsWindow(s.hwnd)) break;
    const int fs = funktionstaste(k);
    if (fs > 0 && s.funkma && s.funkma[fs] > 0) {
      PostMessageA(s.hwnd, DLG_TASTEN_MACRO, static_cast<WPARAM>(s.funkma[fs]), 0);
      continue;
    }
    if (k == 1093 && zo_enab[1]) {
      ++s.busy;
      __fkey_hilfe(s.funkma, s.funkte);
    } else if ((k == 1090 || k == 6) && zo_enab[11]) {
      ++s.busy;
      __prscrn();
    } else if ((k == 1061 && zo_enab[3]) || (k == 1062 && zo_enab[4])) {
      if (s.fokus < 1) continue;
      ++s.busy;
      blaettern(s, k == 1061 ? 1 : -1, &letzte_datei, &letzter_key);
    } else {
      continue;
    }
    fokus_zurueck(s);
  }
}

}  // namespace

char dlg_spalte(const DlgSlot& s, int i, int col) {
  if (!s.dlgatt || i < 1 || i > s.anz || !s.dlgatt[i]) return ' ';
  const char* d = s.dlgatt[i];
  for (int c = 0; c < col; ++c)
    if (!d[c]) return ' ';
  return d[col] ? d[col] : ' ';
}

int dlg_zahl(const DlgSlot& s, int i, int col, int len) {
  int n = 0;
  for (int c = col; c < col + len; ++c) {
    const char z = dlg_spalte(s, i, c);
    if (z >= '0' && z <= '9') n = n * 10 + (z - '0');
  }
  return n;
}

char dlg_art(const DlgSlot& s, int i) { return dlg_spalte(s, i, 14); }

HWND dlg_control(const DlgSlot& s, int i) {
  if (i < 1 || i > s.anz || !s.hwnd) return nullptr;
  return GetDlgItem(s.hwnd, dlg_zahl(s, i, 8, 6));
}

DlgSlot* dlg_slot(HWND dlg) {
  for (int n = 1; n <= dlg_anzahl; ++n)
    if (dlg && dlg_slots[n].hwnd == dlg) return &dlg_slots[n];
  return nullptr;
}

DlgSlot* dlg_aktuell() {
  for (int n = dlg_anzahl; n >= 1; --n)
    if (dlg_slots[n].ebene == wtiefe && wlevel[wtiefe].hwnd == dlg_slots[n].hwnd) return &dlg_slots[n];
  return nullptr;
}

void dlg_fuellen(DlgSlot& s) {
  for (int i = 1; i <= s.anz; ++i) fuellen(s, i);
}

void dlg_sonder_icons(bool blank) {
  static const int kRollen[] = {2, 5, 6, 7, 8, 9, 12};
  for (int slot = 1; slot <= 24; ++slot) {
    const int fn = funktion_von(slot);
    for (int r : kRollen) {
      if (fn != r) continue;
      const std::string neu = blank ? "@LEER.ICO" : "@F" + std::to_string(r) + ".ICO";
      TastenKnopf& k = tasten_knoepfe[slot];
      if (k.standard != neu) k.standard = neu, k.neu = 1;
    }
  }
  __anzeig_icons(0);
}

}  // namespace zolm

using namespace zolm;

extern "C" {

int _windlg(int mode, STRING progname, int nummer, int anzahl, char** dlgatt, STRING* dlgvar, STRING* fuellvar,
            int* funkma, char** funkte, int (*macros)(int), int* mnr, int* sprung, int* nextfld, int* fenr) {
  if (dlg_anzahl >= kDialogeMax) {
    char t[80];
    std::snprintf(t, sizeof t, OEM("Maximale Dialoganzahl überschritten: %d"), kDialogeMax + 1);
    fehler(t);
    return 0;
  }
  __dlg_rueckrufe(dlg_key_hook, dlg_mouse_hook);
  if (mode == 2) {
    const int r = bibliothek_laden();
    if (r != 0) {
      fehler("Fehler " + std::to_string(r) + " bei LoadLibrary zolmdnte.dll");
      return 0;
    }
  }
  dlg_hooks_on();
  const std::string name = ohne_blanks(text_von(progname), false) + "_" + std::to_string(nummer);
  std::unique_ptr<DialogBytes> t = vorlage(mode, name);
  HWND besitzer = wlevel[wtiefe].hwnd ? wlevel[wtiefe].hwnd : haupt_hwnd;
  HWND dlg = t && wtiefe + 1 < kLevels ? CreateDialogIndirectParamA(instanz, &t->t, besitzer, dlg_prozedur, 0) : nullptr;
  if (!dlg) {
    fehler("Dialog " + std::to_string(nummer) + " konnte nicht ge" + OEM("ö") + "ffnet werden");
    g_bibliothek.reset();
    if (dlg_anzahl == 0) dlg_hooks_off();
    return 0;
  }
  DlgSlot& s = dlg_slots[++dlg_anzahl];
  s = DlgSlot{};
  s.hwnd = dlg;
  s.nummer = nummer;
  s.anz = anzahl;
  s.dlgatt = dlgatt, s.dlgvar = dlgvar, s.fuellvar = fuellvar, s.funkma = funkma, s.funkte = funkte;
  s.macros = macros, s.mnr = mnr, s.sprung = sprung, s.nextfld = nextfld, s.fenr = fenr;
  s.modus = mode;
  dialog_ueberschrift_setzen(nummer, dlg);
  platzieren(dlg);
  s.ebene = ebene_auf(dlg);
  ShowWindow(dlg, SW_SHOW);
  SetActiveWindow(dlg);
  dlg_fuellen(s);
  if (HWND erstes = GetNextDlgTabItem(dlg, nullptr, FALSE)) dlg_focus(erstes);
  tastenschleife(s);
  /* Closing. */
  ebene_ab(s);
  __wakt_post(wtiefe);
  win_mauszeiger(1);
  s = DlgSlot{};
  --dlg_anzahl;
  if (dlg_anzahl == 0) {
    dlg_hooks_off();
    dlg_sonder_icons(false);
  }
  if (mode == 2) g_bibliothek.reset();
  return 1;
}

/* The workbench lets the library go before it writes it anew. */
int __dlgdll_frei(void) {
  g_bibliothek.reset();
  return 1;
}

/* The workbench builds the library in its working directory, which its own
** program folder (an installed workbench's) is not: it names that folder. */
int __dlgdll_ordner(const char* ordner) {
  g_bibliothek.reset();
  g_bibliotheksordner = ordner ? ordner : "";
  return 1;
}

}  // extern "C"

namespace zolm {

void resdlg_anmelden() {
  mask_services.dialog_nachricht = [](MSG* m) -> int {
    for (int n = dlg_anzahl; n >= 1; --n) {
      const HWND d = dlg_slots[n].hwnd;
      if (d && IsWindow(d) && IsDialogMessageA(d, m)) return 1;
    }
    return 0;
  };
  mask_services.dialog_hooks_weg = []() {
    dlg_hooks_off();
    return 1;
  };
}

}  // namespace zolm
