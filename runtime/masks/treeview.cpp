/*
** The tree view of GR_TREEVIEW: a tree control filled from text lines
** "level;picture;text", in a sub-window of its own or in the current one,
** run modally (the statement returns at Enter or Esc) or without waiting
** (the tree stays open and takes the keys of its level), and the
** statements that change an open tree by path or by item number.
**
** Method. Every open tree has a record (`TreeRec`) that holds its items in
** list order - the order of the program's lines, which is also the order
** of the control's rows when every branch is open - and one record per
** window level points to it. Item numbers (ZOLM_TREEVIEW, GR_TREEVIEW_HILITE)
** count in that list; a path is the texts from the root down, joined by
** the separator.
**
** Keys. While the control has the focus it hands every key message to the
** main window, so that the key arrives in the run time's key queue like any
** other; the tree's key dispatch then moves the control (arrows, paging,
** '+', '-', '*') and runs the program's event handler of the key with the
** selection published in ZOLM_TREEVIEW and ZOLM_TREEVIEW$. The control's
** notifications reach the tree through its window level's window, which the
** tree subclasses while it is open: a double click on a leaf confirms, a
** selection changed by the mouse runs the handler of Down or Up, a right
** click the one of the right mouse button.
**
** Guarantees:
**   - A failed creation leaves no tree, window or hook behind; a failed
**     insertion or deletion leaves tree and list unchanged.
**   - A window level closed by other code (WCLEAR) ends its tree: the next
**     statement on it answers 7906, a modal tree returns 0.
** Not guaranteed: the items of a list longer than the control shows are
** numbered in list order whatever the display order; both agree because
** every insertion keeps the list in display order.
*/
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/keycodes.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "values/zstring.h"
#include "graphics/grafik.h"
#include "masks/listen.h"
#include "masks/masks.h"
#include "platform/controls.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

extern "C" {
STRING e_treeview = neuer_string("", 0);
int e_treeview_nr = 0, e_treeview_rmouse = 0;
}

namespace {

constexpr int kMaxLevel = 50;      /* levels 0..49 */
constexpr int kEventSlots = 1097;  /* entries 0..1096 of the event tables */
constexpr int kControlId = 7900;
/* The tree's own pseudo keys: the mouse moved the selection down or up, the
** right button was pressed on the control. */
constexpr int kMausRunter = key::kPseudo + 120, kMausHoch = key::kPseudo + 121, kRechtsKlick = key::kPseudo + 122;

enum Fehler : int {
  kKeinFenster = 7901, kZuTief = 7902, kPfadFehlt = 7903, kKeinTrenner = 7904, kKeinControl = 7905,
  kKeinBaum = 7906, kStufe = 7907, kLeer = 7908, kKeineWurzel = 7909, kZweiteWurzel = 7910,
  kNummer = 7912, kSpeicher = 7921, kBildLaden = 7922, kBildListe = 7923,
};

struct Item {
  int stufe = 0;
  std::string bild;  /* upper case, Windows character set */
  std::string text;  /* Windows character set */
  HTREEITEM h = nullptr;
};

struct Bild {
  std::string name;
  int index = -1;
};

struct TreeRec {
  HWND ctl = nullptr;
  int level = 0;
  char sep = ';';
  std::vector<Item> items;
  int hoechste = 0;              /* highest level of the items */
  int* sprung = nullptr;
  char** funkte = nullptr;
  int (*macros)(int) = nullptr;
  int wait = 1, exit_macro = 0;
  bool own_window = false;
  bool editing = false;
  HIMAGELIST bilder = nullptr;
  std::vector<Bild> bildcache;
  std::vector<int (*)(int)> ev_ma;
  std::vector<int> ev_nr;
  WNDPROC ebene_proc = nullptr;  /* the level window's procedure before the tree */
  WNDPROC ctl_proc = nullptr;
  int alt_eingabe = 0;
  int (*alt_handler)(int) = nullptr;
  bool ende = false;
  int ergebnis = 0;
  int rechts_item = 0;           /* item number under the right click */
  int schalter[84] = {};         /* the display and input switches at its start */
};

TreeRec* g_ebene[kLevels] = {};
bool g_weiter = false;           /* the dispatch hands a key to the control */

/* ---------------------------------------------------------------- texts */

std::string ansi_of(std::string s) {
  __oemansi(s.data(), s.data());
  return s;
}
std::string oem_of(std::string s) {
  __ansioem(s.data(), s.data());
  return s;
}
std::string text_arg(STRING s) { return text_of(s); }
void publish_text(STRING var, const std::string& s) { assign_text(var, s.data(), static_cast<int>(s.size())); }

/* Parses "level;picture;text"; false when there is no second separator. */
bool parse_line(const std::string& line, char sep, Item& out) {
  const size_t a = line.find(sep);
  if (a == std::string::npos) return false;
  const size_t b = line.find(sep, a + 1);
  if (b == std::string::npos) return false;
  size_t i = line.find_first_not_of(' ');
  int stufe = 0;
  while (i < a && line[i] >= '0' && line[i] <= '9' && stufe < 1000000) stufe = stufe * 10 + (line[i++] - '0');
  out.stufe = stufe;
  std::string bild = line.substr(a + 1, b - a - 1);
  __picname_upper(bild.data());
  out.bild = bild;
  out.text = ansi_of(line.substr(b + 1));
  out.h = nullptr;
  return true;
}

/* ---------------------------------------------------------------- items */

int count(const TreeRec& t) { return static_cast<int>(t.items.size()); }

/* The index after the last descendant of item i. */
size_t after_branch(const TreeRec& t, size_t i) {
  size_t j = i + 1;
  while (j < t.items.size() && t.items[j].stufe > t.items[i].stufe) ++j;
  return j;
}

int index_of_handle(const TreeRec& t, HTREEITEM h);

HTREEITEM control_next(const TreeRec& t, WPARAM how, HTREEITEM h) {
  return reinterpret_cast<HTREEITEM>(SendMessageA(t.ctl, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(h)));
}

/* The path of item i: texts from the root down to it as the control holds
** them (a line deeper than the one before it hangs where the control put
** it), in code page 850. */
std::string path_of(const TreeRec& t, int i) {
  std::vector<int> kette;
  for (int j = i; j >= 0; j = index_of_handle(t, control_next(t, TVGN_PARENT, t.items[static_cast<size_t>(j)].h)))
    kette.push_back(j);
  std::string p;
  for (auto it = kette.rbegin(); it != kette.rend(); ++it) {
    if (!p.empty()) p += t.sep;
    p += t.items[static_cast<size_t>(*it)].text;
  }
  return oem_of(p);
}

/* The handles of an item's branch in the control (the item included). */
void branch_of(const TreeRec& t, HTREEITEM h, std::vector<HTREEITEM>& out) {
  out.push_back(h);
  for (HTREEITEM c = control_next(t, TVGN_CHILD, h); c; c = control_next(t, TVGN_NEXT, c)) branch_of(t, c, out);
}

/* Finds an item by path (index, -1 when none). The path may start on any
** level; each further component is looked for among the items of the next
** level further down the list. */
int find_path(const TreeRec& t, const std::string& path850) {
  const std::string path = ansi_of(path850);
  std::vector<std::string> teile;
  size_t s = 0;
  for (;;) {
    size_t e = path.find(t.sep, s);
    teile.push_back(path.substr(s, e == std::string::npos ? std::string::npos : e - s));
    if (e == std::string::npos) break;
    s = e + 1;
  }
  for (int start = 0; start <= t.hoechste; ++start) {
    size_t pos = 0;
    int treffer = -1;
    for (size_t k = 0; k < teile.size(); ++k) {
      treffer = -1;
      for (size_t j = pos; j < t.items.size(); ++j)
        if (t.items[j].stufe == start + static_cast<int>(k) && t.items[j].text == teile[k]) {
          treffer = static_cast<int>(j);
          break;
        }
      if (treffer < 0) break;
      pos = static_cast<size_t>(treffer) + 1;
    }
    if (treffer >= 0) return treffer;
  }
  return -1;
}

int selected_index(const TreeRec& t) {
  auto h = reinterpret_cast<HTREEITEM>(SendMessageA(t.ctl, TVM_GETNEXTITEM, TVGN_CARET, 0));
  for (int i = 0; i < count(t); ++i)
    if (t.items[static_cast<size_t>(i)].h == h && h) return i;
  return -1;
}

int index_of_handle(const TreeRec& t, HTREEITEM h) {
  for (int i = 0; i < count(t); ++i)
    if (t.items[static_cast<size_t>(i)].h == h && h) return i;
  return -1;
}

void publish_selection(const TreeRec& t) {
  const int i = selected_index(t);
  e_treeview_nr = i + 1;
  publish_text(e_treeview, i >= 0 ? path_of(t, i) : std::string());
}

void recompute_highest(TreeRec& t) {
  t.hoechste = 0;
  for (const Item& it : t.items) t.hoechste = std::max(t.hoechste, it.stufe);
}

/* ---------------------------------------------------------------- pictures */

/* The image-list index of a picture, loaded on first use; 0 or an error. */
int picture_index(TreeRec& t, const std::string& name, int* index) {
  *index = -1;
  if (name.empty()) return 0;
  for (const Bild& b : t.bildcache)
    if (b.name == name) return *index = b.index, 0;
  std::string n = name;
  int ff = 0, size[2] = {0, 0}, err = 0;
  int i = -1;
  if (n.find(".ICO") != std::string::npos) {
    HICON icon = __load_icon(instanz, instanz, n.data(), &ff);
    if (!icon) return kBildLaden;
    i = ImageList_AddIcon(t.bilder, icon);
    DestroyIcon(icon);
  } else {
    HGLOBAL dib = nullptr;
    HBITMAP bm = __load_bitmap(instanz, instanz, n.data(), nullptr, size, &ff, &err, &dib);
    __free_dib(dib);
    if (!bm) return kBildLaden;
    const int* tc = farbeinstellungen[10];
    /* A picture of another size is fitted to the tree's picture size,
    ** the margins in the transparent colour (white without one). */
    int cx = 0, cy = 0;
    ImageList_GetIconSize(t.bilder, &cx, &cy);
    if (size[0] != cx || size[1] != cy) {
      const COLORREF rand = tc[0] >= 0 ? RGB(tc[0], tc[1], tc[2]) : GetSysColor(COLOR_WINDOW);
      HBITMAP fit = __bitmap_fit(t.ctl, bm, size[0], size[1], cx, cy, 1, 1, rand, &err);
      DeleteObject(bm);
      if (!fit) return kBildLaden;
      bm = fit;
    }
    i = tc[0] >= 0 ? ImageList_AddMasked(t.bilder, bm, RGB(tc[0], tc[1], tc[2])) : ImageList_Add(t.bilder, bm, nullptr);
    DeleteObject(bm);
  }
  if (i < 0) return kBildListe;
  if (t.bildcache.size() == t.bildcache.capacity()) t.bildcache.reserve(t.bildcache.size() + 10);
  t.bildcache.push_back(Bild{name, i});
  *index = i;
  return 0;
}

/* ---------------------------------------------------------------- the control */

HTREEITEM insert_into(TreeRec& t, Item& it, int image, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCTA ins{};
  ins.hParent = parent;
  ins.hInsertAfter = after;
  ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  ins.item.pszText = it.text.data();
  ins.item.iImage = ins.item.iSelectedImage = image;
  it.h = reinterpret_cast<HTREEITEM>(SendMessageA(t.ctl, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins)));
  return it.h;
}

void select_item(TreeRec& t, int i) {
  if (i >= 0 && i < count(t)) SendMessageA(t.ctl, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(t.items[static_cast<size_t>(i)].h));
}

/* Loads every picture and fills the control in list order (creation). */
int fill_control(TreeRec& t, int expand_level) {
  for (Item& it : t.items) {
    int idx;
    if (int e = picture_index(t, it.bild, &idx)) return e;
  }
  SendMessageA(t.ctl, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(t.bilder));
  HTREEITEM letzte[kMaxLevel] = {};
  int tiefste = 0;
  for (size_t k = 0; k < t.items.size(); ++k) {
    Item& it = t.items[k];
    if (k == 0 && it.stufe != 0) return kKeineWurzel;
    if (k > 0) {
      if (it.stufe == 0) return kZweiteWurzel;
      if (it.stufe > tiefste + 1) return kStufe;
      if (it.stufe >= kMaxLevel) return kZuTief;
    }
    int idx;
    picture_index(t, it.bild, &idx);
    if (!insert_into(t, it, idx, k == 0 ? TVI_ROOT : letzte[it.stufe - 1], TVI_LAST)) return kKeinControl;
    letzte[it.stufe] = it.h;
    tiefste = std::max(tiefste, it.stufe);
  }
  for (Item& it : t.items)
    if (it.stufe < expand_level) SendMessageA(t.ctl, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(it.h));
  return 0;
}

/* ---------------------------------------------------------------- finding the tree */

void forget_tree(TreeRec* t) {
  for (TreeRec*& slot : g_ebene)
    if (slot == t) slot = nullptr;
  if (t->bilder) ImageList_Destroy(t->bilder);
  if (trview_aktiv > 0) --trview_aktiv;
  delete t;
}

/* Trees whose window went away with their level (WCLEAR, a macro that
** closed windows) are forgotten; the tree of the current level or the
** nearest lower one is the one the statements act on. */
void forget_closed() {
  for (TreeRec* t : g_ebene)
    if (t && !IsWindow(t->ctl)) forget_tree(t);
}

TreeRec* current_tree() {
  forget_closed();
  for (int l = std::clamp(wtiefe, 0, kLevels - 1); l >= 0; --l)
    if (g_ebene[l]) return g_ebene[l];
  return nullptr;
}

/* ---------------------------------------------------------------- key dispatch */

int event_of(int k) {
  if (int f = liste::fkey_event(k)) return f;
  static const int tab[][2] = {
      {key::kEscape, 123}, {key::kEnd, 124},    {key::kLeft, 125},   {key::kRight, 126},  {key::kUp, 127},
      {key::kDown, 128},   {key::kPgUp, 130},   {key::kPgDn, 131},   {key::kIns, 133},    {key::kDel, 134},
      {key::kReturn, 137}, {key::kShiftLeft, 193}, {key::kShiftRight, 194}, {key::kShiftUp, 195},
      {key::kShiftDown, 196}, {key::kTab, 223}, {key::kShiftTab, 224}, {key::kShiftIns, 477},
      {key::kShiftDel, 478}, {key::kRightDown, 480}, {key::kRightUp, 489}, {kRechtsKlick, 480},
      {kMausRunter, 128},  {kMausHoch, 127},
  };
  for (const auto& e : tab)
    if (e[0] == k) return e[1];
  return 0;
}

/* The control's own answer to a key: the virtual key or character it
** moves with; 0 for keys it does not take. */
void move_control(TreeRec& t, int k) {
  struct { int code; UINT msg; WPARAM wp; } const tab[] = {
      {key::kUp, WM_KEYDOWN, VK_UP},     {key::kDown, WM_KEYDOWN, VK_DOWN}, {key::kLeft, WM_KEYDOWN, VK_LEFT},
      {key::kRight, WM_KEYDOWN, VK_RIGHT}, {key::kHome, WM_KEYDOWN, VK_HOME}, {key::kEnd, WM_KEYDOWN, VK_END},
      {key::kPgUp, WM_KEYDOWN, VK_PRIOR}, {key::kPgDn, WM_KEYDOWN, VK_NEXT}, {'+', WM_CHAR, '+'},
      {'-', WM_CHAR, '-'},               {'*', WM_CHAR, '*'},
  };
  for (const auto& e : tab)
    if (e.code == k) {
      g_weiter = true;
      SendMessageA(t.ctl, e.msg, e.wp, 0);
      g_weiter = false;
      return;
    }
}

void snapshot_events(TreeRec& t) {
  t.ev_ma.assign(gfunkma, gfunkma + kEventSlots);
  t.ev_nr.assign(gfunknr, gfunknr + kEventSlots);
}

void focus_control(const TreeRec& t) {
  if (wfocus_fl && !t.editing && IsWindow(t.ctl)) SetFocus(t.ctl);
}

/* Runs the handler of event ev from the tree's snapshot. */
void run_handler(TreeRec& t, int ev, bool publish) {
  if (ev <= 0 || ev >= kEventSlots || !t.ev_ma[static_cast<size_t>(ev)] || !t.ev_nr[static_cast<size_t>(ev)]) return;
  if (publish) {
    e_treeview_rmouse = ev == 480 || ev == 489 ? t.rechts_item : 0;
    publish_selection(t);
  }
  endselect = 0;
  const int sprung = t.sprung ? *t.sprung : 0;
  const int level = t.level;
  Level& lv = wlevel[level];
  const int zeiger = lv.zeiger;
  int (*handler)(int) = lv.tasten_handler;
  lv.zeiger = 0;
  lv.tasten_handler = nullptr;
  TreeRec* self = &t;
  t.ev_ma[static_cast<size_t>(ev)](t.ev_nr[static_cast<size_t>(ev)]);
  /* The handler may have closed the tree's level. */
  if (g_ebene[level] != self) return;
  lv.zeiger = zeiger;
  lv.tasten_handler = handler;
  if (t.sprung) *t.sprung = sprung;
  if (wtiefe == level) focus_control(t);
  if (t.funkte) __anzeig_icons(0);
  if (endselect == 1 || endselect == 2) {
    t.ende = true;
    t.ergebnis = endselect == 2 ? 1 : 0;
    endselect = 0;
  }
}

/* One key for the tree. */
void dispatch(TreeRec& t, int k) {
  if (k == 1090 || k == 6) {
    __prscrn();
    return;
  }
  if (k == key::kDoubleClick) {
    run_handler(t, 221, false);
  } else {
    if (k != kMausRunter && k != kMausHoch) move_control(t, k);
    const int ev = event_of(k);
    const bool has = ev > 0 && t.ev_ma[static_cast<size_t>(ev)] && t.ev_nr[static_cast<size_t>(ev)];
    if (has) {
      TreeRec* self = &t;
      const int level = t.level;
      run_handler(t, ev, true);
      if (g_ebene[level] != self) return;
    } else if (k == key::kEscape || k == key::kReturn) {
      t.ende = true;
      t.ergebnis = k == key::kReturn ? 1 : 0;
    }
  }
  snapshot_events(t);
}

/* ---------------------------------------------------------------- window procedures */

HWND key_target() { return haupt_hwnd; }

/* The control hands its key messages to the main window, which makes key
** codes of them; the dispatch's own keys pass. */
LRESULT ctl_subclass(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  TreeRec* t = nullptr;
  for (TreeRec* r : g_ebene)
    if (r && r->ctl == h) t = r;
  WNDPROC base = t && t->ctl_proc ? t->ctl_proc : DefWindowProcA;
  const bool taste = msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR || msg == WM_SYSKEYDOWN ||
                     msg == WM_SYSKEYUP || msg == WM_SYSCHAR;
  if (t && taste && !g_weiter && !t->editing && key_target()) return SendMessageA(key_target(), msg, wp, lp);
  if (msg == WM_GETDLGCODE) return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
  return CallWindowProcA(base, h, msg, wp, lp);
}

int item_at_cursor(TreeRec& t, UINT* flags) {
  TVHITTESTINFO hi{};
  GetCursorPos(&hi.pt);
  ScreenToClient(t.ctl, &hi.pt);
  SendMessageA(t.ctl, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hi));
  if (flags) *flags = hi.flags;
  return index_of_handle(t, hi.hItem);
}

/* The change notice of a tree to the main window (kind 2 selected by the
** mouse, 3 collapsed, 4 expanded; the item's number), which hands it to
** the program's change hook. */
void change_notice(int kind, int index) {
  if (haupt_hwnd && index >= 0) PostMessageA(haupt_hwnd, MSG_BEFEHL_HOOK2, static_cast<WPARAM>(kind), index + 1);
}

/* A notification of the control; returns the answer when it took it. */
bool notification(TreeRec& t, const NMHDR* nm, LRESULT* answer) {
  *answer = 0;
  switch (nm->code) {
    case NM_DBLCLK: {
      UINT flags = 0;
      const int i = item_at_cursor(t, &flags);
      const int sel = selected_index(t);
      if (i >= 0 && i == sel && (flags & TVHT_ONITEM) && !control_next(t, TVGN_CHILD, t.items[static_cast<size_t>(i)].h)) {
        tast_code(key::kReturn);
        *answer = 1;
      }
      return true;
    }
    case NM_RCLICK:
      t.rechts_item = item_at_cursor(t, nullptr) + 1;
      tast_code(kRechtsKlick);
      return true;
    case TVN_SELCHANGEDA: {
      const auto* tv = reinterpret_cast<const NMTREEVIEWA*>(nm);
      if (tv->action != TVC_BYMOUSE) return true;
      const int alt = index_of_handle(t, tv->itemOld.hItem), neu = index_of_handle(t, tv->itemNew.hItem);
      change_notice(2, neu);
      if (alt >= 0 && neu >= 0 && alt != neu) tast_code(neu > alt ? kMausRunter : kMausHoch);
      return true;
    }
    case TVN_ITEMEXPANDEDA: {
      const auto* tv = reinterpret_cast<const NMTREEVIEWA*>(nm);
      change_notice(tv->action == TVE_EXPAND ? 4 : 3, index_of_handle(t, tv->itemNew.hItem));
      return true;
    }
    case TVN_BEGINLABELEDITA: t.editing = true; return true;
    case TVN_ENDLABELEDITA: {
      t.editing = false;
      const auto* di = reinterpret_cast<const NMTVDISPINFOA*>(nm);
      const int i = index_of_handle(t, di->item.hItem);
      if (di->item.pszText && i >= 0) {
        t.items[static_cast<size_t>(i)].text = di->item.pszText;
        e_treeview_nr = i + 1;
        *answer = TRUE;
      }
      return true;
    }
  }
  return false;
}

LRESULT level_subclass(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  TreeRec* t = nullptr;
  for (TreeRec* r : g_ebene)
    if (r && IsWindow(r->ctl) && GetParent(r->ctl) == h) t = r;
  if (!t) {
    /* The tree is gone; the original procedure is put back by the close. */
    WNDPROC base = reinterpret_cast<WNDPROC>(GetPropA(h, "zolm_tree_proc"));
    return base ? CallWindowProcA(base, h, msg, wp, lp) : DefWindowProcA(h, msg, wp, lp);
  }
  WNDPROC base = t->ebene_proc;
  if (msg == WM_NOTIFY && lp && reinterpret_cast<const NMHDR*>(lp)->hwndFrom == t->ctl) {
    LRESULT r;
    if (notification(*t, reinterpret_cast<const NMHDR*>(lp), &r)) return r;
  }
  LRESULT r = CallWindowProcA(base, h, msg, wp, lp);
  if (msg == WM_SIZE) {
    /* The control follows the client area; the level's rows and columns
    ** follow the new size. */
    RECT c{};
    GetClientRect(h, &c);
    MoveWindow(t->ctl, 0, 0, c.right, c.bottom, TRUE);
    if (font_brei > 0) wlevel[t->level].spalten = c.right / font_brei;
    if (font_hoe >= 0) wlevel[t->level].zeilen = c.bottom / (font_hoe + 1);
  } else if (msg == WM_SETFOCUS) {
    focus_control(*t);
  }
  return r;
}

/* ---------------------------------------------------------------- open and close */

/* Ends a tree: publishes the selection, takes away control, record and
** window; returns the level below when the tree had its own window. */
void close_tree(TreeRec* t) {
  if (IsWindow(t->ctl)) {
    publish_selection(*t);
    SetWindowLongPtrA(t->ctl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(t->ctl_proc));
    HWND parent = GetParent(t->ctl);
    if (parent && t->ebene_proc) SetWindowLongPtrA(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(t->ebene_proc));
    DestroyWindow(t->ctl);
  }
  const int level = t->level;
  if (level > 0 && level < kLevels && g_ebene[level] == t) {
    wlevel[level].eingabe_art = t->alt_eingabe;
    wlevel[level].tasten_handler = t->alt_handler;
  }
  const bool own = t->own_window;
  if (t->funkte) {
    __icons(0, 0, t->funkte);
    __anzeig_icons(0);
  }
  forget_tree(t);
  if (own) {
    while (wtiefe >= level && wtiefe > 0) __wclose(1);
  }
  if (wtiefe > 0) level_restore_position(wtiefe);
}

void finish(TreeRec* t) {
  int (*macros)(int) = t->macros;
  const int exit_macro = t->exit_macro;
  close_tree(t);
  if (exit_macro && macros) macros(exit_macro);
}

/* The key handler of a tree that does not wait (every key of its level). */
int nowait_key(int k) {
  TreeRec* t = g_ebene[std::clamp(wtiefe, 0, kLevels - 1)];
  if (!t || !IsWindow(t->ctl)) return 1;
  std::vector<int (*)(int)> ma(gfunkma, gfunkma + kEventSlots);
  std::vector<int> nr(gfunknr, gfunknr + kEventSlots);
  std::copy(t->ev_ma.begin(), t->ev_ma.end(), gfunkma);
  std::copy(t->ev_nr.begin(), t->ev_nr.end(), gfunknr);
  const int level = t->level;
  /* The tree's own display and input switches while its key runs. */
  int jetzt[84];
  __einst_sichern(jetzt);
  __einst_zurueck(t->schalter);
  dispatch(*t, k);
  __einst_zurueck(jetzt);
  std::copy(ma.begin(), ma.end(), gfunkma);
  std::copy(nr.begin(), nr.end(), gfunknr);
  if (g_ebene[level] == t && t->ende) finish(t);
  return 1;
}

/* Creates the tree's window (when it needs one) and control: 0 or an error. */
int open_window(TreeRec& t, const std::string& titel, int rows, int cols, bool editable) {
  HWND eigen = wlevel[wtiefe].hwnd;
  t.own_window = !titel.empty() || wtiefe == 0 || g_ebene[wtiefe] || (eigen && GetWindow(eigen, GW_CHILD));
  if (t.own_window) {
    const int alt_rand = border_fl;
    border_fl = 1;
    std::string tt = titel;
    const int ok = __window(0, 0, std::max(1, rows), std::max(1, cols), 1, 0, tt.data(), 0);
    border_fl = alt_rand;
    if (!ok) return kKeinFenster;
  }
  t.level = wtiefe;
  HWND w = wlevel[t.level].hwnd;
  if (!w || t.level == 0) return kKeinFenster;
  if (!t.wait && t.own_window && __wliste_anfuegen(w)) __wmenue(0);
  register_standard_controls();
  RECT c{};
  GetClientRect(w, &c);
  DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                TVS_SHOWSELALWAYS | (editable ? TVS_EDITLABELS : 0);
  t.ctl = CreateWindowExA(0, WC_TREEVIEWA, "", style, 0, 0, c.right, c.bottom, w,
                          reinterpret_cast<HMENU>(static_cast<intptr_t>(kControlId)), instanz, nullptr);
  if (!t.ctl) return kKeinControl;
  if (zo_treeview_font >= 0 && zo_treeview_font <= 8)
    SendMessageA(t.ctl, WM_SETFONT, reinterpret_cast<WPARAM>(schirm_font(zo_treeview_font)), 0);
  t.ctl_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(t.ctl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ctl_subclass)));
  t.ebene_proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(w, GWLP_WNDPROC));
  SetPropA(w, "zolm_tree_proc", reinterpret_cast<void*>(t.ebene_proc));
  SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(level_subclass));
  return 0;
}

int set_error(int e) {
  ok1 = e;
  return e;
}

}  // namespace

void zolm::tree_ebene_zu(int level) {
  if (level > 0 && level < kLevels && g_ebene[level]) forget_tree(g_ebene[level]);
}

extern "C" {

int __trview(int* sprung, char** funkte, int (*macros)(int), int wait, int macro, int interval, STRING* rows,
             STRING title, long n, STRING a, STRING b, int c1, int c2, int c3, int c4, int c5, int c6) {
  (void)interval;
  /* a: start path, b: separator; c1, c2 rows and columns; c3, c4 picture
  ** height and width; c5 the expand level; c6 editable labels. */
  forget_closed();
  auto t = std::make_unique<TreeRec>();
  const std::string sep = text_arg(b);
  t->sep = sep.empty() ? ';' : sep[0];
  t->sprung = sprung;
  t->funkte = funkte;
  t->macros = macros;
  t->wait = wait;
  t->exit_macro = macro;
  t->bilder = ImageList_Create(std::max(1, c4), std::max(1, c3), ILC_COLORDDB | ILC_MASK, 10, 10);
  if (!t->bilder) return set_error(kSpeicher), -1;
  snapshot_events(*t);
  __einst_sichern(t->schalter);
  t->items.reserve(10);
  for (long i = 1; rows && i <= n; ++i) {
    Item it;
    if (!parse_line(text_arg(rows[i]), t->sep, it)) continue;
    if (t->items.size() == t->items.capacity()) t->items.reserve(t->items.size() + 10);
    t->items.push_back(std::move(it));
  }
  recompute_highest(*t);
  if (t->items.empty()) {
    ImageList_Destroy(t->bilder);
    return set_error(kLeer), -1;
  }
  if (funkte) {
    __icons(0, 0, funkte);
    __anzeig_icons(0);
  }
  ++trview_aktiv;
  TreeRec* tp = t.release();
  const int alt_tiefe = wtiefe;
  int e = open_window(*tp, text_arg(title), c1, c2, c6 != 0);
  if (e == 0) {
    g_ebene[tp->level] = tp;
    tp->alt_eingabe = wlevel[tp->level].eingabe_art;
    tp->alt_handler = wlevel[tp->level].tasten_handler;
    e = fill_control(*tp, c5);
  }
  if (e) {
    if (tp->ctl) {
      close_tree(tp);
    } else {
      const bool own = tp->own_window;
      forget_tree(tp);
      if (own) {
        while (wtiefe > alt_tiefe) __wclose(1);
      }
    }
    return set_error(e), -1;
  }
  int start = find_path(*tp, text_arg(a));
  select_item(*tp, start >= 0 ? start : 0);
  focus_control(*tp);
  ok1 = 0;
  wlevel[tp->level].eingabe_art = 5;
  if (!wait) {
    wlevel[tp->level].tasten_handler = nowait_key;
    return 0;
  }
  wlevel[tp->level].tasten_handler = nullptr;
  const int level = tp->level;
  while (g_ebene[level] == tp && IsWindow(tp->ctl) && !tp->ende) {
    const int k = __wait_key();
    if (k == -1 && !haupt_hwnd) break;
    if (g_ebene[level] != tp || !IsWindow(tp->ctl)) break;
    dispatch(*tp, k);
  }
  if (g_ebene[level] != tp) return 0;
  if (!IsWindow(tp->ctl)) {
    forget_tree(tp);
    return 0;
  }
  const int result = tp->ergebnis;
  finish(tp);
  return result;
}

int __treeview_delete_item(STRING item) {
  TreeRec* t = current_tree();
  if (!t) return kKeinBaum;
  const std::string p = text_arg(item);
  const int i = p.empty() ? (t->items.empty() ? -1 : 0) : find_path(*t, p);
  if (i < 0) return kPfadFehlt;
  return __treeview_delete_item2(i + 1);
}

int __treeview_delete_item2(int n) {
  TreeRec* t = current_tree();
  if (!t) return kKeinBaum;
  if (n < 1 || n > count(*t)) return kNummer;
  std::vector<HTREEITEM> weg;
  branch_of(*t, t->items[static_cast<size_t>(n - 1)].h, weg);
  SendMessageA(t->ctl, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(weg.front()));
  std::erase_if(t->items, [&](const Item& it) { return std::find(weg.begin(), weg.end(), it.h) != weg.end(); });
  recompute_highest(*t);
  return 0;
}

/* Inserts a parsed item beside or below reference item ref (-1: into an
** empty tree). */
static int insert_at(TreeRec& t, int ref, STRING text) {
  Item it;
  if (!parse_line(text_arg(text), t.sep, it)) return kKeinTrenner;
  HTREEITEM parent = TVI_ROOT, after = TVI_LAST;
  size_t pos = 0;
  if (t.items.empty()) {
    if (it.stufe != 0) return kKeineWurzel;
  } else {
    if (ref < 0) return kPfadFehlt;
    const Item& r = t.items[static_cast<size_t>(ref)];
    if (it.stufe == 0) return kZweiteWurzel;
    if (it.stufe != r.stufe && it.stufe != r.stufe + 1) return kStufe;
    if (it.stufe >= kMaxLevel) return kZuTief;
    /* After the reference item's branch in the list: the new item is its
    ** last child, or the sibling right after it, in the list as on screen. */
    pos = after_branch(t, static_cast<size_t>(ref));
    if (it.stufe == r.stufe) {
      parent = reinterpret_cast<HTREEITEM>(SendMessageA(t.ctl, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(r.h)));
      after = r.h;
    } else {
      parent = r.h;
    }
  }
  const size_t vorher = t.bildcache.size();
  int idx;
  if (int e = picture_index(t, it.bild, &idx)) return e;
  if (t.bildcache.size() != vorher)
    SendMessageA(t.ctl, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(t.bilder));
  if (!insert_into(t, it, idx, parent, after)) return kKeinControl;
  t.items.insert(t.items.begin() + static_cast<long>(pos), std::move(it));
  recompute_highest(t);
  select_item(t, static_cast<int>(pos));
  return 0;
}

int __treeview_insert_item(STRING item, STRING text) {
  TreeRec* t = current_tree();
  if (!t) return kKeinBaum;
  return insert_at(*t, t->items.empty() ? -1 : find_path(*t, text_arg(item)), text);
}

int __treeview_insert_item2(int n, STRING text) {
  TreeRec* t = current_tree();
  if (!t) return kKeinBaum;
  if (!t->items.empty() && (n < 1 || n > count(*t))) return kNummer;
  return insert_at(*t, n - 1, text);
}

int __trview_select_item(long n) {
  TreeRec* t = current_tree();
  if (!t) return kKeinBaum;
  if (n < 1 || n > count(*t)) return kNummer;
  select_item(*t, static_cast<int>(n - 1));
  publish_selection(*t);
  return 0;
}

int __treeview_change_bitmap(int n, STRING picture) {
  TreeRec* t = current_tree();
  if (!t) return kKeinBaum;
  if (n < 1 || n > count(*t)) return kNummer;
  std::string name = text_arg(picture);
  __picname_upper(name.data());
  const size_t vorher = t->bildcache.size();
  int idx;
  if (int e = picture_index(*t, name, &idx)) return e;
  if (t->bildcache.size() != vorher)
    SendMessageA(t->ctl, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(t->bilder));
  Item& it = t->items[static_cast<size_t>(n - 1)];
  it.bild = name;
  TVITEMA tv{};
  tv.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  tv.hItem = it.h;
  tv.iImage = tv.iSelectedImage = idx;
  SendMessageA(t->ctl, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
  return 0;
}

int __treeview_change_text(int n, STRING text) {
  TreeRec* t = current_tree();
  if (!t) return kKeinBaum;
  if (n < 1 || n > count(*t)) return kNummer;
  Item& it = t->items[static_cast<size_t>(n - 1)];
  it.text = ansi_of(text_arg(text));
  TVITEMA tv{};
  tv.mask = TVIF_HANDLE | TVIF_TEXT;
  tv.hItem = it.h;
  tv.pszText = it.text.data();
  SendMessageA(t->ctl, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
  return 0;
}

/* GR_TREEVIEW_EDIT_TEXT n: opens the label editor on item n; 7905 when the
** tree was made without editable labels (the control makes no editor). */
int __treeview_edit_text(int n) {
  TreeRec* t = current_tree();
  if (!t) return kKeinBaum;
  if (n < 1 || n > count(*t)) return kNummer;
  if (!(GetWindowLongA(t->ctl, GWL_STYLE) & TVS_EDITLABELS)) return kKeinControl;
  return SendMessageA(t->ctl, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(t->items[static_cast<size_t>(n - 1)].h)) ? 0
                                                                                                                  : kKeinControl;
}

STRING __treeview_get_path(int n) {
  TreeRec* t = current_tree();
  if (!t || n < 1 || n > count(*t)) return make_temporary("", 0);
  const std::string p = path_of(*t, n - 1);
  return make_temporary(p.data(), static_cast<int>(p.size()));
}

int __treeview_get_table(STRING* rows, int n, long* anzahl) {
  TreeRec* t = current_tree();
  if (anzahl) *anzahl = 0;
  if (!t) return kKeinBaum;
  const int k = std::min(n, count(*t));
  for (int i = 0; i < k && rows; ++i) {
    const Item& it = t->items[static_cast<size_t>(i)];
    const std::string line = std::to_string(it.stufe) + t->sep + oem_of(it.bild) + t->sep + oem_of(it.text);
    if (rows[i + 1]) publish_text(rows[i + 1], line);
  }
  if (anzahl) *anzahl = count(*t);
  return 0;
}

}  // extern "C"
