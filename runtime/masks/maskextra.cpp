/*
** Mask built-ins that work beside the field loop: a single field edited at
** a row and column outside the mask's fields (EDITFIELD), the choice of a
** data file from a folder (SELECTDB$), the selected items and the tab stops
** of a list box (GR_GET_LISTBOX_SELECTED_ITEMS$, SET_TABSTOPS), the list of
** a combo box opened and closed (GR_SHOWDROPDOWN) and a field moved in the
** mask's field order (CHANGE_FIELDSEQUENCE).
**
** They use the mask engine's own pieces: the single-field input, the
** selection list, the control records of the current level. A list or
** combo statement on a mask that is not the current one (or a field that is
** no such control) changes nothing and answers -1, as the other list
** statements do.
*/
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/levels.h"
#include "core/window.h"
#include "values/zstring.h"
#include "masks/controls.h"
#include "masks/masks.h"
#include "platform/controls.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace {

std::string klein(std::string t) {
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return t;
}

/* The data files of a folder whose names match a pattern: the names of the
** system's indexed files (known by their header file ".zol") and of the
** dBASE files (".dbf"), without the extension, each once, sorted without
** regard to case. */
std::vector<std::string> datendateien(const std::string& ordner, const std::string& muster) {
  std::vector<std::string> namen;
  for (const char* ext : {".zol", ".dbf"}) {
    for (const DirEntry& e : find_files(ordner.empty() ? "." : ordner, muster + ext)) {
      if (e.is_dir || e.name.size() <= 4) continue;
      namen.push_back(e.name.substr(0, e.name.size() - 4));
    }
  }
  std::sort(namen.begin(), namen.end(), [](const std::string& a, const std::string& b) {
    const std::string ka = klein(a), kb = klein(b);
    return ka != kb ? ka < kb : a < b;
  });
  namen.erase(std::unique(namen.begin(), namen.end(),
                          [](const std::string& a, const std::string& b) { return klein(a) == klein(b); }),
              namen.end());
  return namen;
}

/* The field order written as the order list of a mask ("3,1,2"), kept by
** the run time for each list table and mask, so that the mask keeps the
** order when it is built again. */
const char* reihenfolge_merken(char** mrf, int mnr, const int* frf, int feldmax) {
  static std::map<std::pair<char**, int>, std::string> listen;
  std::string& t = listen[{mrf, mnr}];
  t.clear();
  for (int p = 1; p <= feldmax; ++p) t += (p > 1 ? "," : "") + std::to_string(frf[p]);
  return t.c_str();
}

/* The control records of the current level follow a new field order: the
** chain holds a record per control (a list or combo box with its label
** behind it) in field order, and a position finds its control by counting
** in that order. */
void controls_umordnen(const std::vector<int>& alt_pos, int feldmax) {
  std::vector<std::vector<ctl_satz*>> gruppen(static_cast<size_t>(feldmax) + 1);
  ctl_satz*& kopf = ctl_kopf(wtiefe);
  for (ctl_satz* c = kopf; c;) {
    ctl_satz* n = c->next;
    const int p = c->position;
    if (p < 1 || p > feldmax) return; /* a record of no position: leave the chain */
    gruppen[static_cast<size_t>(p)].push_back(c);
    c = n;
  }
  ctl_satz* letzter = nullptr;
  kopf = nullptr;
  for (int neu = 1; neu <= feldmax; ++neu) {
    for (ctl_satz* c : gruppen[static_cast<size_t>(alt_pos[static_cast<size_t>(neu)])]) {
      c->position = neu;
      c->next = nullptr;
      (letzter ? letzter->next : kopf) = c;
      letzter = c;
    }
  }
}

}  // namespace

extern "C" {

/* EDITFIELD: the single-field input with a picture at a row and column of
** the current window, as SELEDIT$ runs it over a list cell; the value
** goes back into the variable, the key that ended the input into the
** last one. 0, or the input's error (6108..6132). */
int __editfield(int mode, int* funkma, char** funkte, int (*macros)(int), int* callmask, int* sprung, int* mnr,
                int* fenr, int row, int col, STRING var, STRING a, STRING b, STRING c, STRING var2) {
  return __pic_field(mode, funkma, funkte, macros, callmask, sprung, mnr, fenr, row, col, var, a, b, c, var2);
}

/* SELECTDB$(folder, title, row, col): the data files of a folder in a
** selection list with the title at a row and column of the screen (0
** centred); the folder may end in a name pattern ("daten/K*"). The chosen
** name without its extension, or an empty text when the list was left
** with Esc or the folder holds no data file. */
STRING __seldb(int* sprung, char** funkte, int (*macros)(int), STRING a, STRING b, int row, int col) {
  std::string ordner = zolm::text_of(a), muster = "*";
  while (!ordner.empty() && ordner.back() == ' ') ordner.pop_back();
  const size_t schnitt = ordner.find_last_of("/\\");
  const std::string letzter = schnitt == std::string::npos ? ordner : ordner.substr(schnitt + 1);
  if (letzter.find_first_of("*?") != std::string::npos) {
    muster = letzter;
    ordner = schnitt == std::string::npos ? std::string() : ordner.substr(0, schnitt);
  }
  const std::vector<std::string> namen = datendateien(ordner, muster);
  if (namen.empty()) return pnull;
  /* The list's lines live as long as the list runs, in strings of the run
  ** time's own that the next choice uses again. */
  static std::vector<STRING> vorrat;
  while (vorrat.size() < namen.size()) vorrat.push_back(__hinit(1));
  std::vector<STRING> zeilen(1, nullptr);
  for (size_t i = 0; i < namen.size(); ++i) {
    __zuwc(vorrat[i], namen[i].c_str());
    zeilen.push_back(vorrat[i]);
  }
  const int s_wy = wy, s_wx = wx;
  wy = std::max(0, row);
  wx = std::max(0, col);
  const std::string titel = zolm::text_of(b);
  const int n = __sela(sprung, funkte, macros, 1, 0, 0, zeilen.data(), pnull, static_cast<int>(namen.size()),
                       __konst(titel.empty() ? " " : titel.c_str()), pnull, 0, 1, 3, pnull, 0, pnull, 0, pnull, 0);
  wy = s_wy;
  wx = s_wx;
  const std::string wahl = n >= 1 && n <= static_cast<int>(namen.size()) ? namen[static_cast<size_t>(n - 1)] : "";
  return zolm::make_temporary(wahl.data(), static_cast<int>(wahl.size()));
}

/* GR_GET_LISTBOX_SELECTED_ITEMS$: the selected items of a list box (all
** of a list that allows several, the one of any other) or the chosen item
** of a combo box, joined by the separator's first character (";" when
** empty), as a temporary (code page 850); empty when none is selected or
** the field is no list on the current mask. */
STRING __gr_get_listbox_selected_items(int mnr, int mask, int field, char** feldatt, char** feldvar, int feldmax,
                                       int* frf, STRING separator) {
  (void)feldvar;
  ctl_satz* c = listen_satz(mnr, mask, field, feldatt, frf, feldmax);
  if (!c) return pnull;
  const char trenner = separator && separator->len > 0 ? separator->p[0] : ';';
  const bool combo = c->art == 'L';
  std::vector<int> gewaehlt;
  const LRESULT anzahl = combo ? LB_ERR : SendMessageA(c->hwnd, LB_GETSELCOUNT, 0, 0);
  if (anzahl > 0) {
    gewaehlt.resize(static_cast<size_t>(anzahl));
    const LRESULT n = SendMessageA(c->hwnd, LB_GETSELITEMS, static_cast<WPARAM>(anzahl),
                                   reinterpret_cast<LPARAM>(gewaehlt.data()));
    gewaehlt.resize(static_cast<size_t>(std::max<LRESULT>(0, n)));
  } else if (anzahl == LB_ERR) {
    const LRESULT i = SendMessageA(c->hwnd, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    if (i >= 0) gewaehlt.push_back(static_cast<int>(i));
  }
  std::string alle;
  for (size_t i = 0; i < gewaehlt.size(); ++i) {
    if (i > 0) alle += trenner;
    alle += item_text(c->hwnd, combo, gewaehlt[i]);
  }
  alle = nach_oem(alle);
  return zolm::make_temporary(alle.data(), static_cast<int>(alle.size()));
}

/* SET_TABSTOPS: a tab stop every n characters of the list box's font (the
** list keeps it when the mask is laid out again). 0 done, -1 the field is
** no list box on the current mask, -2 n below 1. */
int __set_tab_stops(int mnr, int mask, int field, char** feldatt, char** feldvar, int feldmax, int* frf, int n) {
  (void)feldvar;
  ctl_satz* c = listen_satz(mnr, mask, field, feldatt, frf, feldmax);
  if (!c || c->art != 'I') return -1;
  if (n < 1) return -2;
  __lb_tabstops(c, n);
  InvalidateRect(c->hwnd, nullptr, TRUE);
  return 0;
}

/* GR_SHOWDROPDOWN(n): the list of the combo box in the current field is
** opened (n not 0) or closed (0). 0 done, -1 the current field is no combo
** box. */
int __gr_showdropdown(char** feldatt, int* frf, int feldmax, int fenr, int n) {
  if (!feldatt || fenr < 1 || fenr > feldmax || !ctl_kopf(wtiefe)) return -1;
  ctl_satz* c = ctl_von_position(fenr, feldatt, frf);
  if (!c || c->art != 'L' || !c->hwnd) return -1;
  SendMessageA(c->hwnd, CB_SHOWDROPDOWN, n ? TRUE : FALSE, 0);
  return 0;
}

/* CHANGE_FIELDSEQUENCE(from, to): field `from` moves to position `to` of
** the mask's field order, the fields between move up or down by one, so
** that Tab and Enter follow the new order; the mask keeps it when it is
** built again (its order list becomes the new order), the controls of the
** current mask follow it, and the field being edited stays the current
** one. 0 done, -1 a field or position outside 1..feldmax or a field that
** has no position. */
int __change_fieldsequence(char** feldatt, char** feldvar, char** buttatt, int feldmax, int* maskflag, char** mrf,
                           int* frf, int* frf2, int mnr, int (*macros)(int), int* funkma, int from, int to) {
  (void)feldatt;
  (void)feldvar;
  (void)buttatt;
  (void)macros;
  (void)funkma;
  if (!frf || !frf2 || from < 1 || from > feldmax || to < 1 || to > feldmax) return -1;
  std::vector<int> felder(frf + 1, frf + feldmax + 1);
  const auto it = std::find(felder.begin(), felder.end(), from);
  if (it == felder.end()) return -1;
  /* alt_pos[new position] = old position, for the controls and fenr */
  std::vector<int> alt_pos(static_cast<size_t>(feldmax) + 1);
  for (int p = 1; p <= feldmax; ++p) alt_pos[static_cast<size_t>(p)] = p;
  const int von = static_cast<int>(it - felder.begin()) + 1;
  felder.erase(it);
  felder.insert(felder.begin() + (to - 1), from);
  alt_pos.erase(alt_pos.begin() + von);
  alt_pos.insert(alt_pos.begin() + to, von);
  for (int p = 1; p <= feldmax; ++p) {
    frf[p] = felder[static_cast<size_t>(p - 1)];
    if (frf[p] >= 1 && frf[p] <= feldmax) frf2[frf[p]] = p;
  }
  if (maskflag && mrf && mnr >= 1) {
    mrf[mnr] = const_cast<char*>(reihenfolge_merken(mrf, mnr, frf, feldmax));
    maskflag[mnr] = 1;
  }
  if (ctl_kopf(wtiefe) && ctl_kopf(wtiefe)->frf == frf) controls_umordnen(alt_pos, feldmax);
  fles_felder* f = ebene_maske(wtiefe);
  if (f && f->frf == frf) {
    for (int* pos : {f->fenr, &f->edit_pos}) {
      if (!pos || *pos < 1 || *pos > feldmax) continue;
      const int alt = *pos;
      for (int p = 1; p <= feldmax; ++p) {
        if (alt_pos[static_cast<size_t>(p)] == alt) *pos = p;
      }
    }
  }
  return 0;
}

}  // extern "C"
