/*
** The tree view: items in a hierarchy shown one per row, indented by
** depth, with dotted lines to their parents, +/- boxes on items with
** children, a picture of the image list and the text.
**
** Method. The items are nodes owned by their parent's child list (the
** invisible root holds the top-level items); an HTREEITEM is a node's
** address, checked against the set of live nodes before any message uses
** it. The rows on screen are the nodes reached by walking the tree through
** expanded nodes only; they are counted afresh when needed (trees of a
** program are small), so no cached row table can go stale. `top` is the
** row shown first; the scroll bar follows rows and the visible count.
**
** Label editing puts an "Edit" child over the item's text; Enter or losing
** the focus ends it with the new text (the parent accepts it by answering
** TVN_ENDLABELEDIT with TRUE), Esc cancels.
*/
#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "platform/controls/controls_internal.h"
#include "platform/user/textview.h"

namespace win {

// A node owns its children through unique_ptr and points back to its parent with a plain pointer.
// The indirection matters: the child vector may grow or shift, yet a node keeps its address, so
// handles given to the program stay valid until that node is deleted.
struct TREEITEM {
  std::string text;
  int image = 0, selimage = 0;
  LPARAM param = 0;
  bool expanded = false;
  // Lets an item show a button before it has any child nodes. Only values above zero count, see
  // has_children.
  int children_flag = 0; /* cChildren as the program set it (I_CHILDRENCALLBACK not kept) */
  TREEITEM* parent = nullptr;
  std::vector<std::unique_ptr<TREEITEM>> children;
};

namespace controls {

namespace {

// Serves twice: as the smallest indent TVM_SETINDENT accepts and as the floor of the automatic row
// height. Changing it moves both.
constexpr int kIndentMin = 16;
constexpr int kTextPad = 2;

// State of one tree window. The root is not in `live`, so item_of refuses its address and
// TVM_GETCOUNT leaves it out.
struct Tree {
  TREEITEM root;                      /* invisible; its children are the top-level items */
  std::unordered_set<TREEITEM*> live; /* every item of the tree */
  TREEITEM* sel = nullptr;
  int top = 0;                        /* first row shown */
  int indent = 19;
  int item_height = 0;
  // Set once the program gives a height by TVM_SETITEMHEIGHT; font and image list changes then
  // leave item_height alone.
  bool own_height = false;
  HIMAGELIST images = nullptr;
  DWORD style = 0;
  bool focus = false;
  HWND edit = nullptr;                /* the label editor */
  // Cleared by forget when the item is deleted under the editor, so end_edit finds nothing to
  // write the text to.
  TREEITEM* editing = nullptr;
  // The window procedure the editor had before begin_edit subclassed it; edit_subclass passes
  // messages on to it.
  WNDPROC edit_proc = nullptr;
  // True while end_edit runs, which makes a nested call return at once.
  bool ending_edit = false;
};

Tree* tree_of(HWND h) { return record_of<Tree>(h); }

// Only compares the address with the live set and never dereferences it, so a null, stale or
// special handle gives nullptr instead of a bad read.
TREEITEM* item_of(Tree& t, HTREEITEM h) {
  auto* n = reinterpret_cast<TREEITEM*>(h);
  return t.live.count(n) ? n : nullptr;
}
HTREEITEM handle_of(TREEITEM* n) { return reinterpret_cast<HTREEITEM>(n); }

// Counts the ancestors below the root. A top-level item has the root as parent, and the root has
// none, so it gets 0; its child gets 1.
int depth_of(const TREEITEM* n) {
  int d = 0;
  for (const TREEITEM* p = n->parent; p && p->parent; p = p->parent) ++d;
  return d;
}

// True for real children or for a positive flag alone, so callers must still check `children`
// before taking the first child. A negative flag counts as no children.
bool has_children(const TREEITEM* n) { return !n->children.empty() || n->children_flag > 0; }

// Linear search among the siblings. The item must have a parent, so it may not be called for the
// root; the sibling functions test that first.
int index_in_parent(const TREEITEM* n) {
  const auto& v = n->parent->children;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].get() == n) return static_cast<int>(i);
  return -1;
}

TREEITEM* next_sibling(const TREEITEM* n) {
  if (!n->parent) return nullptr;
  const auto& v = n->parent->children;
  int i = index_in_parent(n);
  return i >= 0 && i + 1 < static_cast<int>(v.size()) ? v[static_cast<size_t>(i) + 1].get() : nullptr;
}
TREEITEM* prev_sibling(const TREEITEM* n) {
  if (!n->parent) return nullptr;
  int i = index_in_parent(n);
  return i > 0 ? n->parent->children[static_cast<size_t>(i) - 1].get() : nullptr;
}

/* The rows: items reachable through expanded items, in display order. */
void collect_rows(const TREEITEM* n, std::vector<TREEITEM*>& out) {
  for (const auto& c : n->children) {
    out.push_back(c.get());
    if (c->expanded) collect_rows(c.get(), out);
  }
}
// A fresh snapshot on each call. The pointers in it hold only until an item is deleted, and the
// indexes only until something is inserted, expanded or collapsed.
std::vector<TREEITEM*> rows_of(const Tree& t) {
  std::vector<TREEITEM*> r;
  collect_rows(&t.root, r);
  return r;
}
// -1 when a collapsed ancestor hides the item.
int row_of(const Tree& t, const TREEITEM* n) {
  auto r = rows_of(t);
  auto it = std::find(r.begin(), r.end(), n);
  return it == r.end() ? -1 : static_cast<int>(it - r.begin());
}

int item_h(const Tree& t) { return std::max(1, t.item_height); }
// Whole rows only, and at least one: a client height of 100 with rows of 18 gives 5, although
// paint also draws the cut sixth row.
int page_rows(HWND h, const Tree& t) { return std::max(1, static_cast<int>(client_rect(h).bottom) / item_h(t)); }

// Call this after anything that changes the number of rows, their height or the window size. It
// brings `top` back into range and then sets the scroll bar from it; it does not repaint.
void layout(HWND h, Tree& t) {
  const int n = static_cast<int>(rows_of(t).size()), page = page_rows(h, t);
  // With 30 rows and a page of 12, `top` may be at most 18, so the last page is full. With fewer
  // rows than a page it is 0.
  t.top = std::clamp(t.top, 0, std::max(0, n - page));
  // The range end is inclusive, hence n - 1. With 30 rows and a page of 12 the bar's own last
  // position is 29 - 12 + 1 = 18, the same limit as the clamp above.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, n - 1), static_cast<UINT>(page), t.top, 0};
  ShowScrollBar(h, SB_VERT, n > page);
  if (n > page) SetScrollInfo(h, SB_VERT, &si, TRUE);
}

void redraw(HWND h) { InvalidateRect(h, nullptr, FALSE); }

// Takes any row number, negative or past the end, because layout clamps it.
void set_top(HWND h, Tree& t, int top) {
  t.top = top;
  layout(h, t);
  redraw(h);
}

// Scrolls as little as possible. The ancestors are opened directly, without the TVN_ITEMEXPANDING
// and TVN_ITEMEXPANDED messages that expand sends.
void ensure_visible(HWND h, Tree& t, TREEITEM* n) {
  /* Its parents open first. */
  bool opened = false;
  for (TREEITEM* p = n->parent; p && p->parent; p = p->parent)
    if (!p->expanded) p->expanded = opened = true;
  // Must follow the opening of the parents: before that the item may have no row and row_of would
  // give -1.
  int r = row_of(t, n), page = page_rows(h, t);
  // Above the page, the item becomes the first row; below it, the last one. With a page of 10 and
  // `top` 0, row 12 gives `top` 3, showing rows 3 to 12.
  if (r < t.top) t.top = r;
  else if (r >= t.top + page) t.top = r - page + 1;
  layout(h, t);
  if (opened) redraw(h);
  redraw(h);
}

/* ---------------------------------------------------------------- notifications */

TVITEMA item_info(TREEITEM* n) {
  // A null item gives an all-zero record, which is how a notification says there is no old or no
  // new item.
  TVITEMA it{};
  if (!n) return it;
  it.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
  it.hItem = handle_of(n);
  it.state = (n->expanded ? TVIS_EXPANDED : 0);
  // Points into the node's own string, so the record is good only while the node lives and its
  // text is unchanged.
  it.pszText = const_cast<char*>(n->text.c_str());
  it.iImage = n->image;
  it.iSelectedImage = n->selimage;
  it.lParam = n->param;
  return it;
}

// Returns the parent's answer, or 0 without a parent. Since a nonzero answer to the "-ING" and
// begin messages is a refusal, a tree without a parent allows everything. The header must be the
// first member of the larger record, as the parent casts its address back to that record.
LRESULT send_notify(HWND h, NMHDR& hdr, UINT code) {
  hdr.hwndFrom = h;
  hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(h));
  hdr.code = code;
  HWND p = GetParent(h);
  return p ? SendMessageA(p, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr)) : 0;
}

LRESULT tree_notify(HWND h, UINT code, UINT action, TREEITEM* old_item, TREEITEM* new_item) {
  NMTREEVIEWA nm{};
  nm.action = action;
  nm.itemOld = item_info(old_item);
  nm.itemNew = item_info(new_item);
  return send_notify(h, nm.hdr, code);
}

void simple_notify(HWND h, UINT code) {
  NMHDR hdr{};
  send_notify(h, hdr, code);
}

/* ---------------------------------------------------------------- changes */

bool select(HWND h, Tree& t, TREEITEM* n, UINT action) {
  // Selecting the current item again only scrolls to it; the parent hears nothing.
  if (n == t.sel) {
    if (n) ensure_visible(h, t, n);
    return true;
  }
  if (tree_notify(h, TVN_SELCHANGINGA, action, t.sel, n)) return false;
  TREEITEM* old = t.sel;
  t.sel = n;
  // The selection is already set here, so the parent sees the new state if it asks during
  // TVN_SELCHANGED.
  if (n) ensure_visible(h, t, n);
  redraw(h);
  tree_notify(h, TVN_SELCHANGEDA, action, old, n);
  return true;
}

/* Expands, collapses or toggles; true when the state changed. */
bool expand(HWND h, Tree& t, TREEITEM* n, WPARAM how, UINT action) {
  if (!n) return false;
  // A toggle asks for the opposite of the present state; otherwise only TVE_EXPAND itself opens.
  bool want = how == TVE_TOGGLE ? !n->expanded : how == TVE_EXPAND;
  // The low two bits hold the action: collapse 1, expand 2, toggle 3. Nothing is sent when there
  // is no action, no change of state, or nothing to open.
  if ((how & 3) == 0 || want == n->expanded || (want && !has_children(n))) return false;
  if (tree_notify(h, TVN_ITEMEXPANDINGA, want ? TVE_EXPAND : TVE_COLLAPSE, nullptr, n)) return false;
  // Set before the selection moves, since ensure_visible inside select opens only the ancestors of
  // n and so leaves n itself closed.
  n->expanded = want;
  /* A selected item inside a collapsed branch gives the selection to it. */
  if (!want && t.sel) {
    // Starts at the parent of the selected item, so n being selected itself needs no move.
    for (TREEITEM* p = t.sel->parent; p; p = p->parent)
      if (p == n) {
        select(h, t, n, action);
        break;
      }
  }
  layout(h, t);
  redraw(h);
  tree_notify(h, TVN_ITEMEXPANDEDA, want ? TVE_EXPAND : TVE_COLLAPSE, nullptr, n);
  return true;
}

// Opens the item before walking its children, so children the parent adds while handling
// TVN_ITEMEXPANDING are opened too. A refused item stays closed, but its children are still
// visited.
void expand_all(HWND h, Tree& t, TREEITEM* n) {
  if (has_children(n)) expand(h, t, n, TVE_EXPAND, TVC_BYKEYBOARD);
  for (auto& c : n->children) expand_all(h, t, c.get());
}

// Takes a whole branch out of the live set, children before their parent, with TVN_DELETEITEM for
// each. The nodes themselves are not freed here: the message reads their text and param, and
// delete_item still needs n.
void forget(HWND h, Tree& t, TREEITEM* n) {
  for (auto& c : n->children) forget(h, t, c.get());
  tree_notify(h, TVN_DELETEITEMA, 0, n, nullptr);
  t.live.erase(n);
  if (t.editing == n) t.editing = nullptr;
}

// Deletes an item with its branch, or every item when n is null or the root. After the erase n is
// dangling.
bool delete_item(HWND h, Tree& t, TREEITEM* n) {
  // Works from the last top-level item to the first. Each one goes through the full path below, so
  // a selection inside it moves to the item before it, until none is left.
  if (!n || n == &t.root) {
    while (!t.root.children.empty()) delete_item(h, t, t.root.children.back().get());
    return true;
  }
  // The walk starts at the selected item itself, so this covers both n being selected and a
  // selected descendant of n.
  bool sel_inside = false;
  for (TREEITEM* p = t.sel; p; p = p->parent)
    if (p == n) sel_inside = true;
  // The heir is chosen while n still has its place among the siblings: the next one, else the
  // previous one, else the parent. With A, B, C and the selection under C, B gets it. The root is
  // never chosen.
  TREEITEM* next = nullptr;
  if (sel_inside) {
    next = next_sibling(n);
    if (!next) next = prev_sibling(n);
    if (!next && n->parent != &t.root) next = n->parent;
  }
  forget(h, t, n);
  auto& v = n->parent->children;
  // This frees the whole branch. The index is looked up only now, after the notifications.
  v.erase(v.begin() + index_in_parent(n));
  if (sel_inside) {
    // Cleared before select, which would otherwise describe the freed node as the old item in its
    // messages.
    t.sel = nullptr;
    if (next) select(h, t, next, TVC_UNKNOWN);
  }
  layout(h, t);
  redraw(h);
  return true;
}

// Copies just the fields named in the mask. It sends no messages and does no layout; that is left
// to the caller.
void apply_item(TREEITEM* n, const TVITEMA& it) {
  if ((it.mask & TVIF_TEXT) && it.pszText) n->text = it.pszText;
  if (it.mask & TVIF_IMAGE) n->image = it.iImage;
  if (it.mask & TVIF_SELECTEDIMAGE) n->selimage = it.iSelectedImage;
  if (it.mask & TVIF_PARAM) n->param = it.lParam;
  if (it.mask & TVIF_CHILDREN) n->children_flag = it.cChildren;
  // Of the state bits only TVIS_EXPANDED is stored, and only if stateMask names it. The bit is set
  // as given, without expand's checks.
  if ((it.mask & TVIF_STATE) && (it.stateMask & TVIS_EXPANDED)) n->expanded = (it.state & TVIS_EXPANDED) != 0;
}

// Returns the new handle, or null if the record is missing or the parent handle is not a live
// item.
HTREEITEM insert_item(HWND h, Tree& t, const TVINSERTSTRUCTA* ins) {
  if (!ins) return nullptr;
  TREEITEM* parent = ins->hParent == TVI_ROOT || !ins->hParent ? &t.root : item_of(t, ins->hParent);
  if (!parent) return nullptr;
  auto n = std::make_unique<TREEITEM>();
  TVITEMA it = ins->item;
  // State bits are dropped, so a new item starts closed whatever the program passed.
  it.mask &= ~static_cast<UINT>(TVIF_STATE);
  apply_item(n.get(), it);
  n->parent = parent;
  auto& v = parent->children;
  // The end is the default place. It also serves when hInsertAfter is not a child of this parent.
  // With children A, B, C, inserting after A gives position 1.
  size_t at = v.size();
  if (ins->hInsertAfter == TVI_FIRST) {
    at = 0;
  } else if (ins->hInsertAfter != TVI_LAST && ins->hInsertAfter) {
    TREEITEM* after = item_of(t, ins->hInsertAfter);
    if (after && after->parent == parent) at = static_cast<size_t>(index_in_parent(after)) + 1;
  }
  // Taken before the move below, which leaves n empty.
  TREEITEM* raw = n.get();
  v.insert(v.begin() + static_cast<long>(at), std::move(n));
  t.live.insert(raw);
  layout(h, t);
  redraw(h);
  return handle_of(raw);
}

// Answers TVM_GETNEXTITEM. An unknown handle arrives as null, which gives null for the relations
// that need an item, while TVGN_CHILD then starts from the root.
HTREEITEM next_item(const Tree& t, TREEITEM* n, WPARAM how, HWND h) {
  switch (how) {
    case TVGN_ROOT: return t.root.children.empty() ? nullptr : handle_of(t.root.children.front().get());
    case TVGN_CARET: return handle_of(t.sel);
    case TVGN_NEXT: return n ? handle_of(next_sibling(n)) : nullptr;
    case TVGN_PREVIOUS: return n ? handle_of(prev_sibling(n)) : nullptr;
    // A top-level item reports no parent, so the root never leaks out as a handle.
    case TVGN_PARENT: return n && n->parent != &t.root ? handle_of(n->parent) : nullptr;
    case TVGN_CHILD: {
      const TREEITEM* p = n ? n : &t.root;
      return p->children.empty() ? nullptr : handle_of(p->children.front().get());
    }
    case TVGN_FIRSTVISIBLE: {
      auto r = rows_of(t);
      return t.top < static_cast<int>(r.size()) ? handle_of(r[static_cast<size_t>(t.top)]) : nullptr;
    }
    // Visible here means having a row, that is, all ancestors open; the answer may lie outside the
    // window.
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      if (!n) return nullptr;
      auto r = rows_of(t);
      auto it = std::find(r.begin(), r.end(), n);
      if (it == r.end()) return nullptr;
      if (how == TVGN_NEXTVISIBLE) return it + 1 == r.end() ? nullptr : handle_of(*(it + 1));
      return it == r.begin() ? nullptr : handle_of(*(it - 1));
    }
    // The last row of the whole tree, not the last one on screen.
    case TVGN_LASTVISIBLE: {
      auto r = rows_of(t);
      (void)h;
      return r.empty() ? nullptr : handle_of(r.back());
    }
  }
  return nullptr;
}

/* ---------------------------------------------------------------- geometry */

int image_w(const Tree& t) {
  int cx = 0, cy = 0;
  if (t.images) ImageList_GetIconSize(t.images, &cx, &cy);
  return cx;
}

/* Left of the level's button column for an item of depth d. */
int level_x(const Tree& t, int d) {
  bool at_root = (t.style & TVS_LINESATROOT) != 0;
  return (d + (at_root ? 1 : 0)) * t.indent;
}

// The parts of one row in client coordinates, shared by paint, hit_test, the label editor and
// TVM_GETITEMRECT so that they agree.
struct RowGeo {
  RECT row, button, icon, label;
};

// The row number is passed in, as finding it means walking the tree. A row above `top` gets a
// negative y, which is valid for TVM_GETITEMRECT.
RowGeo geometry(HWND h, const Tree& t, const TREEITEM* n, int row) {
  RowGeo g{};
  const int ih = item_h(t), y = (row - t.top) * ih;
  const int x = level_x(t, depth_of(n));
  RECT cr = client_rect(h);
  g.row = RECT{0, y, cr.right, y + ih};
  // The middle of the column left of the icon. For x 19 and indent 19 it is 19 - 9 = 10, and the
  // button is 9 pixels wide, from 5 up to but not including 14.
  const int bx = x - t.indent / 2;
  g.button = RECT{bx - 5, y + ih / 2 - 5, bx + 4, y + ih / 2 + 4};
  const int iw = image_w(t);
  g.icon = RECT{x, y, x + iw, y + ih};
  HDC dc = GetDC(h);
  const FontInfo& fi = font_info(dc);
  ReleaseDC(h, dc);
  const int lx = x + iw + (iw ? kTextPad : 0);
  // The text plus padding on both sides and one pixel more: a text 40 wide makes a label 45 wide.
  g.label = RECT{lx, y, lx + text_width(fi, n->text.data(), n->text.size()) + 2 * kTextPad + 1, y + ih};
  return g;
}

// Sets *out for any point on a row, even in the indent or right of the text, so callers must look
// at the returned code to know what was hit.
UINT hit_test(HWND h, Tree& t, POINT p, TREEITEM** out) {
  *out = nullptr;
  // Tested first because division rounds toward zero: y = -5 would otherwise count as the first
  // row shown.
  if (p.y < 0) return TVHT_NOWHERE;
  auto r = rows_of(t);
  int row = t.top + p.y / item_h(t);
  if (row >= static_cast<int>(r.size())) return TVHT_NOWHERE;
  TREEITEM* n = r[static_cast<size_t>(row)];
  *out = n;
  RowGeo g = geometry(h, t, n, row);
  if (p.x >= g.label.left && p.x < g.label.right) return TVHT_ONITEMLABEL;
  if (p.x >= g.icon.left && p.x < g.icon.right) return TVHT_ONITEMICON;
  // The button answers two pixels beyond its edges. It lies left of the icon, so this must come
  // before the indent test, which would take those points.
  if ((t.style & TVS_HASBUTTONS) && has_children(n) && p.x >= g.button.left - 2 && p.x <= g.button.right + 2 &&
      (depth_of(n) > 0 || (t.style & TVS_LINESATROOT)))
    return TVHT_ONITEMBUTTON;
  if (p.x < g.icon.left) return TVHT_ONITEMINDENT;
  return TVHT_ONITEMRIGHT;
}

/* ---------------------------------------------------------------- painting */

void dotted_v(HDC dc, int x, int y0, int y1, COLORREF c) {
  // Starts where x + y is even: for x 10 and y0 3 the first dot is at 4. dotted_h keeps the same
  // rule, so lines join up across rows and at corners.
  for (int y = y0 + ((y0 ^ x) & 1); y < y1; y += 2) SetPixel(dc, x, y, c);
}
void dotted_h(HDC dc, int x0, int x1, int y, COLORREF c) {
  for (int x = x0 + ((x0 ^ y) & 1); x < x1; x += 2) SetPixel(dc, x, y, c);
}

// Draws this row's share of the lines only; the shares of neighbouring rows join into unbroken
// lines.
void paint_lines(HWND h, const Tree& t, HDC dc, const TREEITEM* n, const RowGeo& g) {
  const COLORREF c = GetSysColor(COLOR_GRAYTEXT);
  const int mid = (g.row.top + g.row.bottom) / 2;
  const int d = depth_of(n);
  const bool at_root = (t.style & TVS_LINESATROOT) != 0;
  if (d == 0 && !at_root) return;
  const int bx = level_x(t, d) - t.indent / 2;
  dotted_h(dc, bx, level_x(t, d), mid, c);
  /* up to the previous sibling or the parent, down to the next sibling */
  const bool first_top = d == 0 && !prev_sibling(n);
  // The first top-level item has nothing above it, so its line starts at the middle. A last
  // sibling ends there too; the + 1 includes the middle pixel, as the end is exclusive.
  dotted_v(dc, bx, first_top ? mid : g.row.top, next_sibling(n) ? g.row.bottom : mid + 1, c);
  /* the lines of the ancestors that have siblings below */
  int ad = d - 1;
  // `ad` is the depth of `a` and falls with it. An ancestor with a later sibling needs its line
  // carried down through this row.
  for (const TREEITEM* a = n->parent; a && a->parent; a = a->parent, --ad) {
    if (!next_sibling(a) || (ad == 0 && !at_root)) continue;
    dotted_v(dc, level_x(t, ad) - t.indent / 2, g.row.top, g.row.bottom, c);
  }
  (void)h;
}

void paint_button(HDC dc, const TREEITEM* n, const RECT& b) {
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  // Covers the dotted lines already drawn in this place, so paint must call paint_lines first.
  FillRect(dc, &b, white);
  HPEN frame = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT));
  HGDIOBJ old = SelectObject(dc, frame);
  // Rectangle fills with the current brush; the hollow one leaves only the frame.
  HGDIOBJ oldb = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, b.left, b.top, b.right, b.bottom);
  SelectObject(dc, oldb);
  HPEN black = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
  SelectObject(dc, black);
  // The middle pixel, moved back by one for an even size. For edges 5 and 14 it is 9, and the
  // strokes run from 7 to 11 because LineTo leaves out its end point.
  const int cx = (b.left + b.right) / 2 - ((b.right - b.left) % 2 == 0 ? 1 : 0), cy = (b.top + b.bottom) / 2 - ((b.bottom - b.top) % 2 == 0 ? 1 : 0);
  MoveToEx(dc, b.left + 2, cy, nullptr);
  LineTo(dc, b.right - 2, cy);
  if (!n->expanded) {
    MoveToEx(dc, cx, b.top + 2, nullptr);
    LineTo(dc, cx, b.bottom - 2);
  }
  // Puts the old pen back first: a pen must not be deleted while it is selected in the DC.
  SelectObject(dc, old);
  DeleteObject(frame);
  DeleteObject(black);
}

void paint(HWND h, Tree& t, HDC dc) {
  RECT cr = client_rect(h);
  HBRUSH back = GetSysColorBrush(COLOR_WINDOW);
  FillRect(dc, &cr, back);
  auto rows = rows_of(t);
  const int ih = item_h(t);
  SetBkMode(dc, TRANSPARENT);
  const bool on = enabled(h);
  // Goes on while a row starts inside the client area, so a partly visible last row is drawn as
  // well.
  for (int r = t.top; r < static_cast<int>(rows.size()) && (r - t.top) * ih < cr.bottom; ++r) {
    TREEITEM* n = rows[static_cast<size_t>(r)];
    RowGeo g = geometry(h, t, n, r);
    if (t.style & TVS_HASLINES) paint_lines(h, t, dc, n, g);
    if ((t.style & TVS_HASBUTTONS) && has_children(n) && (depth_of(n) > 0 || (t.style & TVS_LINESATROOT)))
      paint_button(dc, n, g.button);
    const bool selected = n == t.sel;
    if (t.images) {
      int cy = 0, cx = 0;
      ImageList_GetIconSize(t.images, &cx, &cy);
      ImageList_Draw(t.images, selected ? n->selimage : n->image, dc, g.icon.left, g.icon.top + (ih - cy) / 2,
                     ILD_TRANSPARENT);
    }
    // Without the focus the selection shows only with TVS_SHOWSELALWAYS, and then in the button
    // colour. The item being edited gets neither highlight nor focus frame, as the editor lies
    // over it.
    const bool hilite = selected && (t.focus || (t.style & TVS_SHOWSELALWAYS)) && t.editing != n;
    if (hilite) FillRect(dc, &g.label, GetSysColorBrush(t.focus ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    SetTextColor(dc, !on ? GetSysColor(COLOR_GRAYTEXT)
                         : hilite && t.focus ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
    const FontInfo& fi = font_info(dc);
    RECT lr = g.label;
    ExtTextOutA(dc, lr.left + kTextPad, lr.top + (ih - fi.height) / 2, ETO_CLIPPED, &lr, n->text.c_str(),
                static_cast<UINT>(n->text.size()), nullptr);
    if (selected && t.focus && t.editing != n) DrawFocusRect(dc, &g.label);
  }
}

/* ---------------------------------------------------------------- label editing */

void end_edit(HWND h, Tree& t, bool cancel) {
  if (!t.edit || t.ending_edit) return;
  t.ending_edit = true;
  HWND e = t.edit;
  TREEITEM* n = t.editing;
  // Read while the window still exists.
  std::string text = window_text(e);
  // Cleared before DestroyWindow: the WM_KILLFOCUS it causes then no longer matches `t->edit` in
  // edit_subclass and does not end the edit again.
  t.edit = nullptr;
  t.editing = nullptr;
  NMTVDISPINFOA di{};
  di.item = item_info(n);
  // A null text tells the parent that the edit was cancelled; its answer is then ignored.
  di.item.pszText = cancel ? nullptr : text.data();
  // Asked before the editor is destroyed, as destroying it takes the focus away. The tree takes
  // the focus only if the editor had it, not when the user has moved elsewhere.
  bool had_focus = GetFocus() == e;
  DestroyWindow(e);
  if (n && t.live.count(n)) {
    if (send_notify(h, di.hdr, TVN_ENDLABELEDITA) && !cancel) n->text = text;
  }
  t.ending_edit = false;
  if (had_focus) SetFocus(h);
  redraw(h);
}

// Watches the editor's messages only while it is the tree's current editor; before begin_edit
// records it and after end_edit lets go of it, everything passes through.
LRESULT edit_subclass(HWND e, UINT msg, WPARAM wp, LPARAM lp) {
  HWND h = GetParent(e);
  Tree* t = h ? tree_of(h) : nullptr;
  WNDPROC base = t && t->edit_proc ? t->edit_proc : edit_proc;
  if (t && t->edit == e) {
    // Claims all keys, so that a dialog does not take Enter and Esc for its own buttons.
    if (msg == WM_GETDLGCODE) return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    if (msg == WM_KEYDOWN && (wp == VK_RETURN || wp == VK_ESCAPE)) {
      end_edit(h, *t, wp == VK_ESCAPE);
      return 0;
    }
    if (msg == WM_CHAR && (wp == '\r' || wp == 27)) return 0;
    if (msg == WM_KILLFOCUS) {
      // The edit's own handling comes first because end_edit destroys the window.
      LRESULT r = CallWindowProcA(base, e, msg, wp, lp);
      end_edit(h, *t, false);
      return r;
    }
  }
  return CallWindowProcA(base, e, msg, wp, lp);
}

// Returns the editor, or null if there is no item, the parent refuses, or the window cannot be
// made. An edit already open is ended first and its text offered to the parent.
HWND begin_edit(HWND h, Tree& t, TREEITEM* n) {
  if (!n) return nullptr;
  if (t.edit) end_edit(h, t, false);
  select(h, t, n, TVC_UNKNOWN);
  NMTVDISPINFOA di{};
  di.item = item_info(n);
  if (send_notify(h, di.hdr, TVN_BEGINLABELEDITA)) return nullptr;
  // The parent may have deleted the item while answering.
  if (!t.live.count(n)) return nullptr;
  // Measured after select, which may have scrolled or opened parents.
  RowGeo g = geometry(h, t, n, row_of(t, n));
  RECT cr = client_rect(h);
  // Leaves 40 pixels to type in, with at least 60 in all; a label 45 wide gives 85. The window
  // call then cuts this at the client edge: with the label at 30 and the edge at 100, the width is
  // 71, from 29 to 100.
  const int w = std::max(static_cast<int>(g.label.right - g.label.left) + 40, 60);
  HWND e = CreateWindowExA(0, "Edit", n->text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                           g.label.left - 1, g.label.top, std::min(w, static_cast<int>(cr.right - g.label.left) + 1),
                           item_h(t), h, nullptr, nullptr, nullptr);
  if (!e) return nullptr;
  SendMessageA(e, WM_SETFONT, SendMessageA(h, WM_GETFONT, 0, 0), 0);
  t.edit_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(edit_subclass)));
  t.edit = e;
  t.editing = n;
  SendMessageA(e, EM_SETSEL, 0, -1);
  SetFocus(e);
  redraw(h);
  return e;
}

/* ---------------------------------------------------------------- input */

void key(HWND h, Tree& t, WPARAM vk) {
  auto rows = rows_of(t);
  if (rows.empty()) return;
  // -1 without a selection, or if it has no row. Down then goes to row 0, and Up is clamped to row
  // 0 too.
  int cur = t.sel ? row_of(t, t.sel) : -1;
  const int page = page_rows(h, t), last = static_cast<int>(rows.size()) - 1;
  int target = -1;
  switch (vk) {
    case VK_UP: target = std::max(0, cur - 1); break;
    case VK_DOWN: target = std::min(last, cur + 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = last; break;
    // Paging moves one row less than a page, so one row stays in view: with a page of 10, Page
    // Down from row 3 aims at row 12. The inner maximum keeps a one-row window moving.
    case VK_PRIOR: target = std::max(0, cur - std::max(1, page - 1)); break;
    case VK_NEXT: target = std::min(last, cur + std::max(1, page - 1)); break;
    // Closes an open item first; on a closed one or a leaf it goes to the parent. Right mirrors
    // this: open first, then go to the first child.
    case VK_LEFT:
      if (!t.sel) return;
      if (t.sel->expanded && has_children(t.sel)) expand(h, t, t.sel, TVE_COLLAPSE, TVC_BYKEYBOARD);
      else if (t.sel->parent != &t.root) select(h, t, t.sel->parent, TVC_BYKEYBOARD);
      return;
    case VK_RIGHT:
      if (!t.sel || !has_children(t.sel)) return;
      // An open item may have only children_flag and no nodes yet; then nothing happens.
      if (!t.sel->expanded) expand(h, t, t.sel, TVE_EXPAND, TVC_BYKEYBOARD);
      else if (!t.sel->children.empty()) select(h, t, t.sel->children.front().get(), TVC_BYKEYBOARD);
      return;
    case VK_F2:
      if ((t.style & TVS_EDITLABELS) && t.sel) begin_edit(h, t, t.sel);
      return;
    default: return;
  }
  if (target >= 0) select(h, t, rows[static_cast<size_t>(target)], TVC_BYKEYBOARD);
}

void character(HWND h, Tree& t, unsigned char ch) {
  if (!t.sel) return;
  if (ch == '+') expand(h, t, t.sel, TVE_EXPAND, TVC_BYKEYBOARD);
  else if (ch == '-') expand(h, t, t.sel, TVE_COLLAPSE, TVC_BYKEYBOARD);
  else if (ch == '*') expand_all(h, t, t.sel);
}

// Handles both single and double presses, with `dbl` telling them apart.
void mouse_down(HWND h, Tree& t, LPARAM lp, bool dbl) {
  if (t.edit) end_edit(h, t, false);
  SetFocus(h);
  // Looked up again, because ending the edit and moving the focus call the parent, which may have
  // destroyed the window.
  Tree* tp = tree_of(h);
  if (!tp) return;
  TREEITEM* n = nullptr;
  UINT where = hit_test(h, *tp, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, &n);
  if (!n) return;
  // A press on the button only toggles: the selection stays and no click message is sent.
  if (where == TVHT_ONITEMBUTTON) {
    expand(h, *tp, n, TVE_TOGGLE, TVC_BYMOUSE);
    return;
  }
  if (where & (TVHT_ONITEM | TVHT_ONITEMRIGHT)) select(h, *tp, n, TVC_BYMOUSE);
  if (dbl) {
    NMHDR hdr{};
    // A nonzero answer to NM_DBLCLK suppresses the toggle. The tree and the item are checked again
    // after it, as the parent may have removed either.
    if (!send_notify(h, hdr, NM_DBLCLK) && (tp = tree_of(h)) && tp->live.count(n) && (where & TVHT_ONITEM))
      expand(h, *tp, n, TVE_TOGGLE, TVC_BYMOUSE);
  } else {
    simple_notify(h, NM_CLICK);
  }
}

}  // namespace

// Window procedure of the tree. Cases that return 0 are finished here; those that break go on to
// DefWindowProc.
LRESULT treeview_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Tree* tp = record_for<Tree>(h, msg);
  if (!tp) return DefWindowProcA(h, msg, wp, lp);
  Tree& t = *tp;
  switch (msg) {
    case WM_NCCREATE:
      t.style = static_cast<DWORD>(reinterpret_cast<const CREATESTRUCTA*>(lp)->style);
      break;
    case WM_CREATE:
    case WM_SETFONT: {
      // Passed on with a zero redraw flag, since the tree repaints itself below.
      if (msg == WM_SETFONT) DefWindowProcA(h, msg, wp, 0);
      // Font height plus 2, at least 16, and at least the image height: a font of 13 gives 16, and
      // with images of 32 the row is 32.
      int ih = std::max(window_font_info(h).height + 2, kIndentMin);
      int cx = 0, cy = 0;
      if (t.images) ImageList_GetIconSize(t.images, &cx, &cy);
      if (!t.own_height) t.item_height = std::max(ih, cy);
      layout(h, t);
      redraw(h);
      return 0;
    }
    case WM_STYLECHANGED: t.style = style_of(h); redraw(h); return 0;
    case WM_PAINT: paint_message(h, [&](HDC dc) { paint(h, t, dc); }); return 0;
    // Reports the background as erased; paint fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: layout(h, t); redraw(h); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      t.focus = msg == WM_SETFOCUS;
      redraw(h);
      simple_notify(h, t.focus ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    case WM_KEYDOWN: key(h, t, wp); return 0;
    case WM_CHAR: character(h, t, static_cast<unsigned char>(wp)); return 0;
    case WM_LBUTTONDOWN: mouse_down(h, t, lp, false); return 0;
    case WM_LBUTTONDBLCLK: mouse_down(h, t, lp, true); return 0;
    case WM_RBUTTONDOWN: simple_notify(h, NM_RCLICK); return 0;
    case WM_VSCROLL: {
      int top;
      if (scroll_target(wp, t.top, 1, std::max(1, page_rows(h, t) - 1), static_cast<int>(rows_of(t).size()), &top))
        set_top(h, t, top);
      return 0;
    }
    // Three rows a notch: +120 moves up 3, -120 down 3. Multiplying first lets a delta of 40 still
    // move one row. set_top keeps the result in range.
    case WM_MOUSEWHEEL: set_top(h, t, t.top - 3 * GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA); return 0;
    case WM_ENABLE: redraw(h); return 0;

    case TVM_INSERTITEMA: return reinterpret_cast<LRESULT>(insert_item(h, t, reinterpret_cast<const TVINSERTSTRUCTA*>(lp)));
    case TVM_DELETEITEM: {
      auto hi = reinterpret_cast<HTREEITEM>(lp);
      if (hi == TVI_ROOT || !hi) return delete_item(h, t, nullptr);
      TREEITEM* n = item_of(t, hi);
      // An unknown handle must stop here: passed on as null it would make delete_item empty the
      // whole tree.
      return n ? delete_item(h, t, n) : FALSE;
    }
    case TVM_EXPAND: return expand(h, t, item_of(t, reinterpret_cast<HTREEITEM>(lp)), wp, TVC_UNKNOWN);
    case TVM_GETCOUNT: return static_cast<LRESULT>(t.live.size());
    case TVM_GETINDENT: return t.indent;
    case TVM_SETINDENT: t.indent = std::max(kIndentMin, static_cast<int>(wp)); layout(h, t); redraw(h); return 0;
    case TVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(t.images);
    case TVM_SETIMAGELIST: {
      // The previous list goes back to the caller; the tree does not destroy it.
      HIMAGELIST old = t.images;
      t.images = reinterpret_cast<HIMAGELIST>(lp);
      if (!t.own_height) {
        int cx = 0, cy = 0;
        if (t.images) ImageList_GetIconSize(t.images, &cx, &cy);
        t.item_height = std::max({window_font_info(h).height + 2, kIndentMin, cy});
      }
      layout(h, t);
      redraw(h);
      return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM: {
      TREEITEM* n = item_of(t, reinterpret_cast<HTREEITEM>(lp));
      return reinterpret_cast<LRESULT>(next_item(t, n, wp, h));
    }
    case TVM_SELECTITEM: {
      // This one scrolls and leaves the selection alone. Parents are opened first so that the item
      // has a row; near the end of the tree layout may keep it from reaching the top.
      if (wp == TVGN_FIRSTVISIBLE) {
        TREEITEM* n = item_of(t, reinterpret_cast<HTREEITEM>(lp));
        if (!n) return FALSE;
        ensure_visible(h, t, n);
        set_top(h, t, row_of(t, n));
        return TRUE;
      }
      // Only a zero handle clears the selection. An unknown one returns FALSE and changes nothing.
      if (!lp) return select(h, t, nullptr, TVC_UNKNOWN);
      TREEITEM* n = item_of(t, reinterpret_cast<HTREEITEM>(lp));
      return n && select(h, t, n, TVC_UNKNOWN);
    }
    case TVM_GETITEMA:
    case TVM_SETITEMA: {
      auto* it = reinterpret_cast<TVITEMA*>(lp);
      TREEITEM* n = it ? item_of(t, it->hItem) : nullptr;
      if (!n) return FALSE;
      if (msg == TVM_SETITEMA) {
        apply_item(n, *it);
        layout(h, t);
        redraw(h);
        return TRUE;
      }
      if ((it->mask & TVIF_TEXT) && it->pszText && it->cchTextMax > 0) {
        // cchTextMax counts the closing zero: a buffer of 5 gets "Fold" from "Folder".
        size_t k = std::min(n->text.size(), static_cast<size_t>(it->cchTextMax - 1));
        std::memcpy(it->pszText, n->text.data(), k);
        it->pszText[k] = 0;
      }
      if (it->mask & TVIF_IMAGE) it->iImage = n->image;
      if (it->mask & TVIF_SELECTEDIMAGE) it->iSelectedImage = n->selimage;
      if (it->mask & TVIF_PARAM) it->lParam = n->param;
      if (it->mask & TVIF_CHILDREN) it->cChildren = n->children.empty() ? 0 : 1;
      if (it->mask & TVIF_STATE)
        it->state = (n->expanded ? TVIS_EXPANDED : 0) | (n == t.sel ? TVIS_SELECTED : 0);
      return TRUE;
    }
    case TVM_EDITLABELA: return reinterpret_cast<LRESULT>(begin_edit(h, t, item_of(t, reinterpret_cast<HTREEITEM>(lp))));
    case TVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(t.edit);
    case TVM_ENDEDITLABELNOW: {
      // Noted first, as end_edit clears the field.
      bool had = t.edit != nullptr;
      end_edit(h, t, wp != 0);
      return had;
    }
    case TVM_GETVISIBLECOUNT: return page_rows(h, t);
    case TVM_HITTEST: {
      auto* hi = reinterpret_cast<TVHITTESTINFO*>(lp);
      if (!hi) return 0;
      TREEITEM* n = nullptr;
      hi->flags = hit_test(h, t, hi->pt, &n);
      hi->hItem = handle_of(n);
      return reinterpret_cast<LRESULT>(hi->hItem);
    }
    case TVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lp);
      if (!r) return FALSE;
      // The caller puts the item handle into the start of the same RECT that receives the answer,
      // so it must be read before the result is written.
      TREEITEM* n = item_of(t, *reinterpret_cast<HTREEITEM*>(lp));
      int row = n ? row_of(t, n) : -1;
      // An item under a closed parent has no row and so no rectangle.
      if (row < 0) return FALSE;
      RowGeo g = geometry(h, t, n, row);
      *r = wp ? g.label : g.row;
      return TRUE;
    }
    case TVM_ENSUREVISIBLE: {
      TREEITEM* n = item_of(t, reinterpret_cast<HTREEITEM>(lp));
      if (n) ensure_visible(h, t, n);
      return n != nullptr;
    }
    case TVM_SETITEMHEIGHT: {
      int old = item_h(t);
      // A height of 0 or less gives control back: the next font or image list change sets the
      // automatic height again.
      if (static_cast<int>(wp) > 0) t.item_height = static_cast<int>(wp), t.own_height = true;
      else t.own_height = false;
      layout(h, t);
      redraw(h);
      return old;
    }
    case TVM_GETITEMHEIGHT: return item_h(t);
    case WM_NCDESTROY: break;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

// Appends a one-line text description of the tree's state to `out`. It lists the rows from the
// first one, not from `top`, and adds nothing if the window has no tree record.
void describe_treeview(HWND h, std::string& out) {
  Tree* t = tree_of(h);
  if (!t) return;
  out += " kind treeview items " + std::to_string(t->live.size()) + " top " + std::to_string(t->top);
  out += " selected ";
  if (t->sel) append_quoted(out, t->sel->text);
  else out += "none";
  if (t->edit) out += " editing";
  /* The rows as shown: '-' open, '+' closed with children, ' ' a leaf,
  ** after as many dots as the item is deep. */
  out += " rows";
  for (TREEITEM* n : rows_of(*t)) {
    // An open item "src" at depth 2 comes out as "..-src".
    std::string r(static_cast<size_t>(depth_of(n)), '.');
    r += !has_children(n) ? ' ' : n->expanded ? '-' : '+';
    r += n->text;
    out += ' ';
    append_quoted(out, r);
  }
}

/* The rows as shown, one a line from the first row shown: indented by
** depth, '-' before an open item, '+' before a closed one with children;
** the selected item reversed. */
void paint_treeview(HWND h, textview::Canvas& c) {
  Tree* t = tree_of(h);
  if (!t) return;
  const std::vector<TREEITEM*> rows = rows_of(*t);
  // Stops at the end of the canvas or of the rows, whichever comes first.
  for (int r = 0; r < c.rows() && t->top + r < static_cast<int>(rows.size()); ++r) {
    const TREEITEM* n = rows[static_cast<size_t>(t->top + r)];
    const int indent = 2 * depth_of(n);
    c.put(r, indent, !has_children(n) ? U' ' : n->expanded ? U'-' : U'+');
    const int end = c.text(r, indent + 2, n->text);
    // Only the text is reversed, not the marker. At depth 2 the marker is in column 4 and the text
    // starts at 6; if it ends at 9, the length is 9 - 4 - 2 = 3.
    if (n == t->sel) c.add_attrs(r, indent + 2, 1, end - indent - 2, display::TEXT_REVERSE);
  }
}

}  // namespace controls
}  // namespace win
