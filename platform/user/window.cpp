/*
** Window classes and windows: creation and destruction, geometry, z-order,
** texts and window data, enumeration.
**
** A window is a record in a table keyed by its handle value. Top-level
** windows are kept in z-order (top first) and each owns a backing surface;
** children are kept in their parent's list in z-order. Creation and changes
** send the messages the original platform sends, in its order
** (WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
** WM_PARENTNOTIFY; WM_WINDOWPOSCHANGING/CHANGED around every move; WM_DESTROY
** and WM_NCDESTROY on the way out, owned windows and children first for
** WM_NCDESTROY).
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unordered_map>
#include <vector>

#include "platform/display.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "platform/user/textview.h"
#include "platform/user/user_internal.h"

namespace win {
namespace user {

namespace {
// The table owns the records: CreateWindowExA puts one in and free_window takes it out and deletes
// it. As a local static it is built at first use, so a call during program start finds it ready.
std::unordered_map<uintptr_t, Window*>& windows() {
  static std::unordered_map<uintptr_t, Window*> t;
  return t;
}
// A class's atom is its index here plus one, so slots are not erased: UnregisterClassA leaves a
// null in its place and later atoms keep their meaning. Loops over the list must allow for null
// entries.
std::vector<WndClass*>& classes() {
  static std::vector<WndClass*> c;
  return c;
}
// Raised by 4 before use, so the first window gets 0x10014. The start value 0x10010 itself is what
// GetDesktopWindow returns, and no record stands behind it.
uintptr_t next_hwnd = 0x10010;
int cascade = 0;

// A name may also be an atom, a small integer in place of a pointer: atom 3 reads classes()[2],
// which is null once that class was unregistered. Text names are compared without regard to case.
WndClass* find_class(LPCSTR name) {
  if (!name) return nullptr;
  if (IS_INTRESOURCE(name)) {
    size_t idx = reinterpret_cast<uintptr_t>(name);
    return idx >= 1 && idx <= classes().size() ? classes()[idx - 1] : nullptr;
  }
  for (WndClass* c : classes())
    if (c && strcasecmp(c->name.c_str(), name) == 0) return c;
  return nullptr;
}

// Hands out the live list, not a copy. A child's parent must still be in the table, and iterators
// into the list do not survive a message that creates, destroys or reorders windows.
std::vector<HWND>& siblings_of(Window* w) {
  if (w->parent) return win_of(w->parent)->children;
  return toplevels();
}

// Climbs from parent to parent for as long as the windows are themselves children without
// WS_EX_NOPARENTNOTIFY. The id and handle sent stay those of the window it began with, so a dialog
// two levels up still learns which control was meant.
void send_parent_notify(Window* w, UINT event) {
  if (!(w->style & WS_CHILD) || (w->exstyle & WS_EX_NOPARENTNOTIFY)) return;
  HWND p = w->parent;
  WPARAM wp = MAKEWPARAM(event, static_cast<unsigned>(w->id));
  while (p && win_of(p)) {
    SendMessageA(p, WM_PARENTNOTIFY, wp, reinterpret_cast<LPARAM>(w->h));
    Window* pw = win_of(p);
    if (!(pw->style & WS_CHILD) || (pw->exstyle & WS_EX_NOPARENTNOTIFY)) break;
    p = pw->parent;
  }
}
}  // namespace

// Null for a handle that is unknown or whose window is gone. Since values are not reused, a stale
// handle cannot find a newer window; code that sends a message therefore keeps the handle and
// looks the record up again instead of trusting its old pointer.
Window* win_of(HWND h) {
  auto& t = windows();
  auto it = t.find(reinterpret_cast<uintptr_t>(h));
  return it == t.end() ? nullptr : it->second;
}

std::vector<HWND>& toplevels() {
  static std::vector<HWND> t;
  return t;
}

HWND top_of(HWND h) {
  Window* w = win_of(h);
  while (w && w->parent) w = win_of(w->parent);
  return w ? w->h : nullptr;
}

// Follows the WS_VISIBLE bits alone. A minimised window keeps that bit and counts as visible here,
// so callers that care test `minimized` or IsIconic as well.
bool visible(HWND h) {
  for (Window* w = win_of(h); w; w = win_of(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (!w->parent) return true;
  }
  return false;
}

// Adds up the way to the top: a child at 10 in a parent whose client area begins at 4 and whose
// window stands at 100 gives 10 + 4 + 100 = 114. An unknown handle gives 0, 0.
POINT window_origin_screen(HWND h) {
  POINT p{0, 0};
  for (Window* w = win_of(h); w; w = win_of(w->parent)) {
    p.x += w->rect.left;
    p.y += w->rect.top;
    if (!w->parent) break;
    Window* par = win_of(w->parent);
    p.x += par->client.left;
    p.y += par->client.top;
  }
  return p;
}
POINT client_origin_screen(HWND h) {
  Window* w = win_of(h);
  POINT p = window_origin_screen(h);
  if (w) {
    p.x += w->client.left;
    p.y += w->client.top;
  }
  return p;
}
// Measured from the outer corner of the top-level window, frame included, because its surface
// covers the whole window. The child at 114 on the screen in a window at 100 lies at 14.
POINT window_origin_in_top(HWND h) {
  POINT p = window_origin_screen(h), t = window_origin_screen(top_of(h));
  return POINT{p.x - t.x, p.y - t.y};
}
POINT client_origin_in_top(HWND h) {
  Window* w = win_of(h);
  POINT p = window_origin_in_top(h);
  if (w) {
    p.x += w->client.left;
    p.y += w->client.top;
  }
  return p;
}
RECT screen_rect(HWND h) {
  Window* w = win_of(h);
  if (!w) return RECT{};
  POINT o = window_origin_screen(h);
  return RECT{o.x, o.y, o.x + w->rect.right - w->rect.left, o.y + w->rect.bottom - w->rect.top};
}

// Works out the default client area first, then lets the window procedure change it. Sends a
// message when the window is created, so w may be gone on return and callers look it up again.
void recalc_client(Window* w) {
  RECT local{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  NCCALCSIZE_PARAMS p{};
  p.rgrc[0] = w->rect;
  // The menu counts for the layout only outside child windows; a child's menu argument was its id.
  RECT def = calc_client(w->style, w->exstyle, w->menu && !(w->style & WS_CHILD), local,
                         w->hscroll.shown, w->vscroll.shown);
  p.rgrc[0] = RECT{w->rect.left + def.left, w->rect.top + def.top, w->rect.left + def.right,
                   w->rect.top + def.bottom};
  /* The window procedure may change it (WM_NCCALCSIZE with the window
  ** rectangle in parent coordinates; DefWindowProc keeps our result). */
  if (w->created) {
    // The procedure is given the whole window rectangle. If it comes back unchanged, nobody
    // computed a client area and the default kept in `before` is used.
    RECT before = p.rgrc[0];
    p.rgrc[0] = w->rect;
    LRESULT r = SendMessageA(w->h, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&p.rgrc[0]));
    (void)r;
    if (!win_of(w->h)) return;
    if (EqualRect(&p.rgrc[0], &w->rect)) p.rgrc[0] = before;
  }
  // Turned from parent coordinates into window coordinates: a window at 100, 50 with a client area
  // from 104, 73 stores 4, 23.
  w->client = RECT{p.rgrc[0].left - w->rect.left, p.rgrc[0].top - w->rect.top,
                   p.rgrc[0].right - w->rect.left, p.rgrc[0].bottom - w->rect.top};
  // A frame larger than the window would give a negative size; the client area is made empty
  // instead, so widths and heights taken from it are at least 0.
  if (w->client.right < w->client.left) w->client.right = w->client.left;
  if (w->client.bottom < w->client.top) w->client.bottom = w->client.top;
}

/* Memory of closed windows' surfaces, kept for the next windows: memory
** that was written once costs nothing to paint again, while fresh pages
** cost on their first write far more than the painting (on a virtual
** machine even when they were mapped present), and a program opens and
** closes windows of like sizes all the time (lists, messages, masks). At
** most kSpeicherBloecke blocks and kSpeicherGrenze bytes are kept. */
struct Speicherblock {
  void* p;
  // The size the memory was obtained with, not the size last asked for. It goes back to
  // free_present_memory unchanged, however small the surface was that used the block in between.
  size_t n;
};
constexpr size_t kSpeicherBloecke = 8;
constexpr size_t kSpeicherGrenze = size_t{64} << 20;

static std::vector<Speicherblock>& freie_bloecke() {
  static std::vector<Speicherblock> v;
  return v;
}

/* The smallest kept block of at least n bytes and not much more (taken
** out of the store), else new present memory; {nullptr, 0} when there is
** none. */
static Speicherblock block_holen(size_t n) {
  auto& v = freie_bloecke();
  // The index one past the end stands for "none found yet".
  size_t bei = v.size();
  for (size_t i = 0; i < v.size(); ++i) {
    // A block fits from n up to 2n + 1 MiB, so a small window does not tie up a huge block. For n
    // = 1,000,000 the limit is 3,048,576: of blocks with 900,000, 3,000,000 and 1,200,000 bytes
    // the first is too small, the second is taken for the moment and the third, being smaller,
    // replaces it.
    if (v[i].n >= n && v[i].n <= 2 * n + (size_t{1} << 20) && (bei == v.size() || v[i].n < v[bei].n)) bei = i;
  }
  if (bei < v.size()) {
    const Speicherblock b = v[bei];
    // Out of the store while in use, so two surfaces never share a block.
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(bei));
    return b;
  }
  void* p = present_memory(n);
  return Speicherblock{p, p ? n : 0};
}

/* Keeps a block for the next surface; the oldest blocks are given back
** when the store is over its limits. */
static void block_zurueck(Speicherblock b) {
  // The new block goes to the back and the front is given up first. With eight blocks kept, a
  // ninth pushes out the oldest. A single block above 64 MiB drives out all the others and then
  // itself, which leaves the store empty.
  auto& v = freie_bloecke();
  v.push_back(b);
  size_t summe = 0;
  for (const Speicherblock& k : v) summe += k.n;
  while (!v.empty() && (v.size() > kSpeicherBloecke || summe > kSpeicherGrenze)) {
    summe -= v.front().n;
    free_present_memory(v.front().p, v.front().n);
    v.erase(v.begin());
  }
}

/* A surface of a top-level window: its pixels in memory that is present
** from the start (a window surface is painted whole at once, and a page
** fault for each of its pages would cost more than the painting), taken
** from the memory of closed windows when there is a block large enough. */
static cairo_surface_t* window_surface(int width, int height) {
  // cairo tells user data apart by the address of the key, so the key has to be one static object.
  static cairo_user_data_key_t key;
  // The stride is cairo's own choice for the width, which the create_for_data call requires. RGB24
  // takes four bytes a pixel: 800 by 600 needs 3200 * 600 = 1,920,000 bytes.
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
  const size_t n = static_cast<size_t>(stride) * static_cast<size_t>(height);
  const Speicherblock b = n ? block_holen(n) : Speicherblock{nullptr, 0};
  // Without a block cairo allocates the pixels itself; such a surface has no callback and its
  // memory does not enter the store.
  if (!b.p) return cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // cairo does not own pixels handed to it this way, so the block must outlive the surface. The
  // callback tied to the surface returns it when the last reference goes, which may be later than
  // the window's own destroy call.
  cairo_surface_t* s =
      cairo_image_surface_create_for_data(static_cast<unsigned char*>(b.p), CAIRO_FORMAT_RGB24, width, height, stride);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(s, &key, new Speicherblock{b}, [](void* d) {
        Speicherblock* m = static_cast<Speicherblock*>(d);
        block_zurueck(*m);
        delete m;
      }) != CAIRO_STATUS_SUCCESS) {
    // The surface goes first, while its pixels still exist; then the block is returned by hand,
    // because the callback was not attached.
    cairo_surface_destroy(s);
    block_zurueck(b);
    return cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  }
  return s;
}

// Only top-level windows have a surface, and it is replaced only when the size changed. Even an
// empty window gets one of 1 by 1 pixel, so there is something to draw on.
void ensure_surface(Window* w) {
  if (w->parent) return;
  int width = std::max(1, static_cast<int>(w->rect.right - w->rect.left));
  int height = std::max(1, static_cast<int>(w->rect.bottom - w->rect.top));
  if (w->surface && cairo_image_surface_get_width(w->surface) == width &&
      cairo_image_surface_get_height(w->surface) == height)
    return;
  cairo_surface_t* s = window_surface(width, height);
  cairo_t* cr = cairo_create(s);
  // A block from the store still holds the pixels of a closed window, so the whole surface is
  // filled before anything else. The old contents are then copied to the top left; a grown window
  // shows the face colour in the new strips until it is painted.
  gdi::set_source(cr, syscolor(COLOR_BTNFACE));
  cairo_paint(cr);
  if (w->surface) {
    cairo_set_source_surface(cr, w->surface, 0, 0);
    cairo_paint(cr);
    // The drawing context still refers to the old surface as its source, so its pixels are
    // released only when the context is destroyed below.
    cairo_surface_destroy(w->surface);
  }
  cairo_destroy(cr);
  w->surface = s;
}

/* ---------------------------------------------------------------- start */

void ensure_started() {
  // Set before the work begins, so a nested call, for instance from a class registered during the
  // start, returns at once instead of starting everything twice.
  static bool started = false;
  if (started) return;
  started = true;
  gdi::gdi_services.sys_color = [](int i) { return syscolor(i); };
  gdi::gdi_services.screen = [](int* w, int* h, int* dpi) {
    *w = display::screen_width();
    *h = display::screen_height();
    *dpi = display::screen_dpi();
  };
  gdi::gdi_services.touched = touch;
  display_anmelden();
  textview::register_source();
  display::start();
  // An empty ZOLM_SCRIPT counts as unset. A script that cannot be started ends the program with
  // status 2: with the message of script_error, or, when that is empty, as a file that could not
  // be read.
  if (auto script = get_env("ZOLM_SCRIPT"); script && !script->empty()) {
    if (!automation::script_start(script->c_str())) {
      const std::string why = automation::script_error();
      if (why.empty()) std::fprintf(stderr, "zolm: cannot read the script %s\n", script->c_str());
      else std::fprintf(stderr, "zolm: %s\n", why.c_str());
      std::exit(2);
    }
  }
}

}  // namespace user

using namespace user;

/* ---------------------------------------------------------------- classes */

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  // Returns 0 when the name, the procedure or the structure is missing and when the name is taken,
  // also in other capitals. The structure's fields are copied, with the name as the class's own
  // text.
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
  ensure_started();
  if (find_class(wc->lpszClassName)) return 0;
  auto* c = new WndClass;
  c->name = wc->lpszClassName;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->cls_extra = wc->cbClsExtra;
  c->wnd_extra = wc->cbWndExtra;
  c->inst = wc->hInstance;
  c->icon = wc->hIcon;
  c->icon_small = wc->hIconSm;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  // A menu named by an integer resource is not kept; menu_name stays empty for it.
  if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) c->menu_name = wc->lpszMenuName;
  classes().push_back(c);
  // The new class is the last entry, so the length of the list is its index plus one, the atom
  // that find_class expects.
  return static_cast<ATOM>(classes().size());
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (!wc) return 0;
  WNDCLASSEXA x{sizeof(WNDCLASSEXA), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra,
                wc->hInstance, wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName,
                wc->lpszClassName, nullptr};
  return RegisterClassExA(&x);
}

// Refused while windows of the class exist, because each Window points at its class record. The
// slot is set to null before the record is deleted so that later searches do not touch it.
BOOL UnregisterClassA(LPCSTR name, HINSTANCE) {
  WndClass* c = find_class(name);
  if (!c || c->windows > 0) return FALSE;
  for (auto& p : classes())
    if (p == c) p = nullptr;
  delete c;
  return TRUE;
}

// The name handed out points into the class record and is good only until the class is
// unregistered. The menu name is reported as null.
BOOL GetClassInfoA(HINSTANCE, LPCSTR name, WNDCLASSA* out) {
  WndClass* c = find_class(name);
  if (!c || !out) return FALSE;
  *out = WNDCLASSA{c->style, c->proc, c->cls_extra, c->wnd_extra, c->inst, c->icon, c->cursor,
                   c->background, nullptr, c->name.c_str()};
  return TRUE;
}

// The size includes the closing zero: a buffer of 4 gets "But" of "Button", and 3 is returned.
int GetClassNameA(HWND h, LPSTR out, int size) {
  Window* w = win_of(h);
  if (!w || !out || size <= 0) return 0;
  int n = std::min<int>(static_cast<int>(w->cls->name.size()), size - 1);
  std::memcpy(out, w->cls->name.data(), n);
  out[n] = 0;
  return n;
}

ULONG_PTR GetClassLongPtrA(HWND h, int index) {
  Window* w = win_of(h);
  if (!w) return 0;
  WndClass* c = w->cls;
  switch (index) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c->background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c->icon_small);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_STYLE: return c->style;
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c->wnd_extra);
  }
  return 0;
}

// Returns the value from before the change. A new procedure reaches windows created later, since
// each window took its own copy at creation; the background, cursor and icons are read from the
// class record. An index without a case changes nothing.
ULONG_PTR SetClassLongPtrA(HWND h, int index, LONG_PTR v) {
  Window* w = win_of(h);
  if (!w) return 0;
  ULONG_PTR old = GetClassLongPtrA(h, index);
  WndClass* c = w->cls;
  switch (index) {
    case GCLP_HBRBACKGROUND: c->background = reinterpret_cast<HBRUSH>(v); break;
    case GCLP_HCURSOR: c->cursor = reinterpret_cast<HCURSOR>(v); break;
    case GCLP_HICON: c->icon = reinterpret_cast<HICON>(v); break;
    case GCLP_HICONSM: c->icon_small = reinterpret_cast<HICON>(v); break;
    case GCLP_WNDPROC: c->proc = reinterpret_cast<WNDPROC>(v); break;
    case GCL_STYLE: c->style = static_cast<UINT>(v); break;
  }
  return old;
}

namespace user {
bool set_class_describer(LPCSTR name, ClassDescriber fn) {
  WndClass* c = find_class(name);
  if (!c) return false;
  c->describe = fn;
  return true;
}

void describe_window(HWND h, std::string& out) {
  Window* w = win_of(h);
  if (w && w->cls && w->cls->describe) w->cls->describe(h, out);
}
}  // namespace user

// One fixed value for any module name, never null.
HINSTANCE GetModuleHandleA(LPCSTR) { return reinterpret_cast<HINSTANCE>(0x400000); }

/* ---------------------------------------------------------------- create and destroy */

HWND CreateWindowExA(DWORD ex, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int w,
                     int h, HWND parent, HMENU menu, HINSTANCE inst, LPVOID param) {
  ensure_started();
  WndClass* c = find_class(class_name);
  if (!c) return nullptr;
  // Checked before anything is allocated, so a refused child leaves no trace.
  if ((style & WS_CHILD) && !win_of(parent)) return nullptr;
  auto* wnd = new Window;
  next_hwnd += 4;
  wnd->h = reinterpret_cast<HWND>(next_hwnd);
  wnd->cls = c;
  wnd->proc = c->proc;
  wnd->title = title ? title : "";
  wnd->inst = inst;
  wnd->extra.assign(static_cast<size_t>(std::max(0, c->wnd_extra)), 0);
  /* Overlapped windows always have a caption and clip their siblings. */
  if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION | WS_CLIPSIBLINGS;
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. The comparison with the whole mask
  // keeps a window with just a border from passing as one with a caption.
  if ((style & WS_CAPTION) == WS_CAPTION || (ex & WS_EX_DLGMODALFRAME) ||
      (!(style & WS_CHILD) && (style & (WS_DLGFRAME | WS_THICKFRAME))))
    ex |= WS_EX_WINDOWEDGE;
  // The record starts hidden and in normal state; `style` keeps the three bits for the ShowWindow
  // call at the end. So the window stays hidden through its creation messages unless its procedure
  // shows it.
  wnd->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  wnd->exstyle = ex;
  if (style & WS_CHILD) {
    wnd->parent = parent;
    wnd->id = reinterpret_cast<UINT_PTR>(menu);
  } else {
    // Ownership goes to the top-level window above the one given, so a message box opened from a
    // button belongs to the button's dialog.
    wnd->owner = parent ? top_of(parent) : nullptr;
    wnd->menu = menu;
  }
  int sw = display::screen_width(), sh = display::screen_height();
  // With a default x the y given is ignored. Windows step down by 24 pixels from 20 to 188 and the
  // ninth starts at 20 again.
  if (x == CW_USEDEFAULT) {
    x = 20 + 24 * (cascade % 8);
    y = 20 + 24 * (cascade % 8);
    ++cascade;
  }
  // A default width replaces the height as well: three quarters of the screen, so 768 by 576 on
  // 1024 by 768.
  if (w == CW_USEDEFAULT) {
    w = sw * 3 / 4;
    h = sh * 3 / 4;
  }
  wnd->rect = RECT{x, y, x + std::max(0, w), y + std::max(0, h)};
  // The record is in the table and in its z-order list before the first message, so the procedure
  // can use the handle at once. From here on any message may destroy the window, hence the lookup
  // after each of them.
  windows()[next_hwnd] = wnd;
  ++c->windows;
  if (wnd->parent) {
    Window* p = win_of(parent);
    p->children.insert(p->children.begin(), wnd->h);
  } else {
    toplevels().insert(toplevels().begin(), wnd->h);
  }
  HWND hwnd = wnd->h;
  // The structure has height before width and y before x. The position and size are those after
  // the defaults were filled in, and the style still carries WS_VISIBLE.
  CREATESTRUCTA cs{param, inst, menu, parent, h, w, y, x, static_cast<LONG>(style), title, class_name, ex};
  MINMAXINFO mmi{};
  mmi.ptMaxSize = POINT{sw, sh};
  mmi.ptMaxTrackSize = POINT{sw + 8, sh + 8};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  // Asked of overlapped and of sizable windows; others keep the defaults above. The track sizes in
  // mmi go to the display further down as the window's smallest and largest size.
  if (!(style & (WS_CHILD | WS_POPUP)) || (style & WS_THICKFRAME)) {
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (!win_of(hwnd)) return nullptr;
  }
  // From now on recalc_client sends WM_NCCALCSIZE. Set before WM_NCCREATE, so a resize from within
  // that message already asks the procedure.
  wnd->created = true;
  if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!win_of(hwnd)) return nullptr;
  recalc_client(wnd);
  if (!win_of(hwnd)) return nullptr;
  // The surface exists before the display hears of the window and before WM_CREATE, whose handler
  // may already draw.
  ensure_surface(wnd);
  if (!wnd->parent) {
    // `info` holds only a pointer to the text, so the converted title must live until
    // window_created has returned.
    const std::string title = ansi_to_utf8(wnd->title);
    display::WindowInfo info{};
    info.title_utf8 = title.c_str();
    info.rect = wnd->rect;
    info.owner = wnd->owner;
    info.tool = (wnd->exstyle & WS_EX_TOOLWINDOW) != 0;
    /* what the frame lets the desktop do, and the class's icon to show */
    info.sizable = (wnd->style & WS_THICKFRAME) != 0;
    info.maximizable = (wnd->style & WS_MAXIMIZEBOX) != 0;
    info.min_size = SIZE{mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y};
    info.max_size = SIZE{mmi.ptMaxTrackSize.x, mmi.ptMaxTrackSize.y};
    int hot_x, hot_y;
    if (cairo_surface_t* img = c->icon ? gdi::icon_surface(c->icon, &hot_x, &hot_y) : nullptr) {
      // cairo may hold back drawing; its pixels may be read directly only after a flush.
      cairo_surface_flush(img);
      info.icon.argb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(img));
      info.icon.width = cairo_image_surface_get_width(img);
      info.icon.height = cairo_image_surface_get_height(img);
      info.icon.stride = cairo_image_surface_get_stride(img);
    }
    display::backend().window_created(hwnd, info);
  }
  if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!(wnd = win_of(hwnd))) return nullptr;
  // The size and position were set without SetWindowPos, so nothing has reported them yet. WM_MOVE
  // carries the corner of the client area, not that of the window.
  SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(wnd->client.right - wnd->client.left, wnd->client.bottom - wnd->client.top));
  if (!(wnd = win_of(hwnd))) return nullptr;
  SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(wnd->rect.left + wnd->client.left, wnd->rect.top + wnd->client.top));
  if (!(wnd = win_of(hwnd))) return nullptr;
  send_parent_notify(wnd, WM_CREATE);
  if (!(wnd = win_of(hwnd))) return nullptr;
  // When several bits are given, minimised wins over maximised and both over plain visible.
  if (style & WS_MINIMIZE) ShowWindow(hwnd, SW_SHOWMINIMIZED);
  else if (style & WS_MAXIMIZE) ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  else if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  if (!win_of(hwnd)) return nullptr;
  return hwnd;
}

// Expects the children gone and the parent still in the table, since siblings_of reads the
// parent's list. The class count drops here, which is what lets UnregisterClassA succeed after the
// last window.
static void free_window(Window* w) {
  HWND h = w->h;
  auto& sib = siblings_of(w);
  sib.erase(std::remove(sib.begin(), sib.end(), h), sib.end());
  if (w->update) cairo_region_destroy(w->update);
  if (w->surface) cairo_surface_destroy(w->surface);
  if (w->sysmenu) DestroyMenu(w->sysmenu);
  if (w->cls) --w->cls->windows;
  windows().erase(reinterpret_cast<uintptr_t>(h));
  delete w;
}

// For a window A with a child B, DestroyWindow sends WM_DESTROY to A and this then sends
// WM_DESTROY to B, WM_NCDESTROY to B and WM_NCDESTROY to A. The list of children is copied because
// each child takes itself out of the original.
static void destroy_tree(HWND h) {
  Window* w = win_of(h);
  if (!w) return;
  std::vector<HWND> kids = w->children;
  for (HWND k : kids) {
    if (Window* kw = win_of(k)) {
      // Makes a DestroyWindow for this child from inside its own WM_DESTROY return FALSE instead
      // of tearing it down twice.
      kw->destroying = true;
      SendMessageA(k, WM_DESTROY, 0, 0);
      destroy_tree(k);
    }
  }
  if (!(w = win_of(h))) return;
  // Focus, caret, channel, timers and waiting messages let go of the window while its record still
  // exists. After WM_NCDESTROY the handle leads nowhere.
  window_destroyed_focus(h);
  caret_window_destroyed(h);
  channel_window_destroyed(h);
  kill_timers_of(h);
  remove_messages_of(h);
  SendMessageA(h, WM_NCDESTROY, 0, 0);
  if ((w = win_of(h))) free_window(w);
}

BOOL DestroyWindow(HWND h) {
  Window* w = win_of(h);
  if (!w || w->destroying) return FALSE;
  w->destroying = true;
  /* Owned windows go first. */
  if (!w->parent) {
    // Collected first, since each DestroyWindow changes the list being read. An owned window may
    // already be gone when its turn comes; its call then just returns FALSE.
    std::vector<HWND> owned;
    for (HWND t : toplevels())
      if (Window* tw = win_of(t); tw && tw->owner == h) owned.push_back(t);
    for (HWND o : owned) DestroyWindow(o);
  }
  if (!(w = win_of(h))) return TRUE;
  send_parent_notify(w, WM_DESTROY);
  if (!(w = win_of(h))) return TRUE;
  // Hiding through SetWindowPos passes the activation or the focus on and has the parent repaint
  // the spot, all while the window can still answer messages.
  if (w->style & WS_VISIBLE)
    SetWindowPos(h, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!(w = win_of(h))) return TRUE;
  // Remembered now because the record is deleted by the time the display is told.
  bool top = !w->parent;
  if (GetCapture() == h || IsChild(h, GetCapture())) ReleaseCapture();
  SendMessageA(h, WM_DESTROY, 0, 0);
  destroy_tree(h);
  if (top) display::backend().window_destroyed(h);
  return TRUE;
}

BOOL IsWindow(HWND h) { return win_of(h) != nullptr; }
BOOL IsWindowVisible(HWND h) { return visible(h) ? TRUE : FALSE; }
// Looks at the window's own bit; a disabled parent does not make its children report disabled.
BOOL IsWindowEnabled(HWND h) {
  Window* w = win_of(h);
  return w && !(w->style & WS_DISABLED);
}

// Returns whether the window was disabled before, not whether the call worked. WM_CANCELMODE goes
// out while the window is still enabled, so it can end a drag or an open menu before focus and
// capture are taken away. Asking for the state it already has sends no message and only redraws
// the frame.
BOOL EnableWindow(HWND h, BOOL enable) {
  Window* w = win_of(h);
  if (!w) return FALSE;
  BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (enable && was_disabled) {
    w->style &= ~WS_DISABLED;
    SendMessageA(h, WM_ENABLE, TRUE, 0);
  } else if (!enable && !was_disabled) {
    SendMessageA(h, WM_CANCELMODE, 0, 0);
    if (!(w = win_of(h))) return FALSE;
    w->style |= WS_DISABLED;
    if (GetFocus() == h || IsChild(h, GetFocus())) SetFocus(nullptr);
    if (GetCapture() == h) ReleaseCapture();
    SendMessageA(h, WM_ENABLE, FALSE, 0);
  }
  if ((w = win_of(h))) invalidate_frame(w);
  return was_disabled;
}

BOOL IsIconic(HWND h) {
  Window* w = win_of(h);
  return w && w->minimized;
}
BOOL IsZoomed(HWND h) {
  Window* w = win_of(h);
  return w && w->maximized;
}

/* ---------------------------------------------------------------- position */

static void invalidate_parent_area(Window* w, const RECT& r_in_parent) {
  // The rectangle is in the parent's client coordinates, as `rect` of a child is. Top-level
  // windows have no parent to repaint.
  if (w->parent) {
    HRGN rgn = CreateRectRgnIndirect(&r_in_parent);
    InvalidateRgn(w->parent, rgn, TRUE);
    DeleteObject(rgn);
  }
}

static void raise_owned(HWND h) {
  /* Owned windows stay above their owner. */
  auto& t = toplevels();
  // Gathered before the moves, because the loop below takes windows out of the same list and puts
  // them back.
  std::vector<HWND> owned;
  for (HWND x : t)
    if (Window* xw = win_of(x); xw && xw->owner == h) owned.push_back(x);
  auto pos = std::find(t.begin(), t.end(), h);
  if (pos == t.end()) return;
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    t.erase(std::remove(t.begin(), t.end(), *it), t.end());
    pos = std::find(t.begin(), t.end(), h);
    t.insert(pos, *it);
  }
  // A moved dialog may own windows itself; they follow it up in the same way.
  for (HWND o : owned) raise_owned(o);
}

/* A top-level window in the topmost band: placed there itself, or owned
** by a window that is (its dialogs and message boxes stay above it). */
static bool in_topmost_band(HWND h) {
  for (Window* w = win_of(h); w; w = w->owner ? win_of(w->owner) : nullptr)
    if (w->exstyle & WS_EX_TOPMOST) return true;
  return false;
}

/* HWND_TOPMOST puts a top-level window into the topmost band, HWND_NOTOPMOST
** and HWND_BOTTOM take it out (the back end is told); true when that
** changed. */
static bool set_topmost_band(Window* w, HWND after) {
  // Children have no band. HWND_TOP or the handle of another window leaves the band as it is, and
  // the display is told only of a real change.
  if (w->parent) return false;
  DWORD ex = w->exstyle;
  if (after == HWND_TOPMOST) ex |= WS_EX_TOPMOST;
  else if (after == HWND_NOTOPMOST || after == HWND_BOTTOM) ex &= ~DWORD{WS_EX_TOPMOST};
  if (ex == w->exstyle) return false;
  w->exstyle = ex;
  display::backend().window_topmost(w->h, (ex & WS_EX_TOPMOST) != 0);
  return true;
}

// Takes the window out of its list and puts it back at the place `after` names. The band is set in
// between, because the place among the others depends on it.
static void zorder(Window* w, HWND after) {
  auto& sib = siblings_of(w);
  auto cur = std::find(sib.begin(), sib.end(), w->h);
  if (cur == sib.end()) return;
  const auto vorher = cur - sib.begin();
  sib.erase(cur);
  set_topmost_band(w, after);
  if (after == HWND_BOTTOM) {
    sib.push_back(w->h);
  } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST || !after) {
    /* A window outside the topmost band goes on top of the others, under
    ** the band. */
    auto pos = sib.begin();
    if (!w->parent && !in_topmost_band(w->h))
      while (pos != sib.end() && in_topmost_band(*pos)) ++pos;
    // With T1 and T2 topmost in the list T1, T2, A, B, raising B takes it out, steps past T1 and
    // T2 and gives T1, T2, B, A.
    sib.insert(pos, w->h);
  } else {
    // The window goes directly below `after`, or to the top when `after` is not among its
    // siblings.
    auto a = std::find(sib.begin(), sib.end(), after);
    sib.insert(a == sib.end() ? sib.begin() : a + 1, w->h);
  }
  if (!w->parent) {
    // Sent to the bottom, a window does not pull its owned windows along and the display gets no
    // raise.
    if (after != HWND_BOTTOM) {
      raise_owned(w->h);
      display::backend().window_raised(w->h);
    }
  } else if (std::find(sib.begin(), sib.end(), w->h) - sib.begin() != vorher) {
    /* a child that changed its place among its siblings is painted again;
    ** one that stays where it was (already on top) is not */
    w->nc_dirty = true;
    invalidate(w->h, nullptr, true, true);
  }
}

// Moving, sizing, z-order, showing and hiding all come together here. The order is: ask the window
// (WM_WINDOWPOSCHANGING), change the record, tell the display or mark areas for painting, settle
// activation and focus, then report with WM_WINDOWPOSCHANGED.
BOOL SetWindowPos(HWND h, HWND after, int x, int y, int cx, int cy, UINT flags) {
  Window* w = win_of(h);
  if (!w) return FALSE;
  WINDOWPOS wp{h, after, x, y, cx, cy, flags};
  // Arguments that the flags switch off are replaced by the present values, so the message shows
  // the true rectangle and not the caller's zeros.
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
  }
  // Showing a visible window or hiding a hidden one is no change; without the flag the steps
  // below, activation among them, are left out.
  if ((flags & SWP_SHOWWINDOW) && (w->style & WS_VISIBLE)) wp.flags &= ~SWP_SHOWWINDOW;
  if ((flags & SWP_HIDEWINDOW) && !(w->style & WS_VISIBLE)) wp.flags &= ~SWP_HIDEWINDOW;
  if (!(flags & SWP_NOSENDCHANGING)) {
    SendMessageA(h, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = win_of(h))) return FALSE;
  }
  // The handler may have altered the position and the flags, so everything from here on goes by
  // wp.
  flags = wp.flags;
  RECT old = w->rect;
  RECT nr{wp.x, wp.y, wp.x + std::max(0, wp.cx), wp.y + std::max(0, wp.cy)};
  bool moved = nr.left != old.left || nr.top != old.top;
  bool sized = (nr.right - nr.left) != (old.right - old.left) || (nr.bottom - nr.top) != (old.bottom - old.top);
  if (flags & SWP_NOMOVE) moved = false;
  if (flags & SWP_NOSIZE) sized = false;
  // Taken before the style changes and with all parents considered: a child shown inside a hidden
  // parent does not count as becoming visible.
  bool was_visible = visible(h);
  if (moved || sized) {
    w->rect = RECT{moved ? nr.left : old.left, moved ? nr.top : old.top,
                   (moved ? nr.left : old.left) + (sized ? nr.right - nr.left : old.right - old.left),
                   (moved ? nr.top : old.top) + (sized ? nr.bottom - nr.top : old.bottom - old.top)};
  }
  // Kept for the painting below, which compares it with the client area after recalc_client.
  RECT old_client = w->client;
  if (sized || (flags & SWP_FRAMECHANGED)) {
    recalc_client(w);
    if (!(w = win_of(h))) return FALSE;
    w->nc_dirty = true;
  }
  if (!(flags & SWP_NOZORDER)) zorder(w, wp.hwndInsertAfter);
  if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  bool now_visible = visible(h);
  if (!w->parent) {
    ensure_surface(w);
    if (moved || sized) display::backend().window_geometry(h, w->rect);
    if (sized) {
      bool full = (w->cls->style & (CS_HREDRAW | CS_VREDRAW)) != 0;
      if (full) invalidate(h, nullptr, true, true);
      else {
        /* Only what the window gained must be painted. */
        cairo_region_t* r = cairo_region_create();
        // A client area grown from 200 by 100 to 250 by 120 leaves a strip of 50 at the right and
        // one of 20 at the bottom to paint. One that only shrank leaves nothing. Classes with
        // CS_HREDRAW or CS_VREDRAW took the other branch and are painted whole.
        RECT cr{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
        cairo_rectangle_int_t all{0, 0, cr.right, cr.bottom};
        cairo_region_union_rectangle(r, &all);
        cairo_rectangle_int_t kept{0, 0, old_client.right - old_client.left, old_client.bottom - old_client.top};
        cairo_region_subtract_rectangle(r, &kept);
        invalidate(h, r, true, true);
        cairo_region_destroy(r);
      }
    } else if (flags & SWP_FRAMECHANGED) {
      invalidate(h, nullptr, true, true);
    }
    if (was_visible != now_visible) {
      display::backend().window_visible(h, now_visible && !w->minimized);
      if (now_visible) invalidate(h, nullptr, true, true);
    }
  } else {
    // A child draws into its top-level window's surface, so a move uncovers pixels of the parent:
    // the old place is repainted by the parent and the new one by the child. SWP_NOREDRAW leaves
    // both to the caller.
    if ((moved || sized || was_visible != now_visible) && !(flags & SWP_NOREDRAW)) {
      if (was_visible) invalidate_parent_area(w, old);
      if (now_visible) {
        w->nc_dirty = true;
        invalidate(h, nullptr, true, true);
      }
    } else if ((flags & SWP_FRAMECHANGED) && now_visible && !(flags & SWP_NOREDRAW)) {
      /* A new frame (a scroll bar shown or hidden) moves the client edge:
      ** the frame and the client are painted again, in place. */
      invalidate(h, nullptr, true, true);
    }
  }
  if ((flags & SWP_SHOWWINDOW) && !w->parent && !(flags & SWP_NOACTIVATE)) activate(h, WA_ACTIVE);
  if (!(w = win_of(h))) return TRUE;
  // When the active window hides, its owner becomes active if it is visible and enabled; otherwise
  // the topmost window that is visible, enabled and not minimised. With none of these, activate
  // gets null.
  if ((flags & SWP_HIDEWINDOW) && !w->parent && GetActiveWindow() == h) {
    HWND next = nullptr;
    if (w->owner && visible(w->owner) && IsWindowEnabled(w->owner)) next = w->owner;
    for (HWND t : toplevels())
      if (!next && t != h && visible(t) && IsWindowEnabled(t) && !IsIconic(t)) next = t;
    activate(next, WA_ACTIVE);
  }
  if (!(w = win_of(h))) return TRUE;
  if ((flags & SWP_HIDEWINDOW) && (GetFocus() == h || IsChild(h, GetFocus()))) {
    if (w->parent) SetFocus(w->parent);
  }
  // The report carries what was really set. The two flags are added when nothing moved or changed
  // size, so the receiver can tell which part is news.
  wp.x = w->rect.left;
  wp.y = w->rect.top;
  wp.cx = w->rect.right - w->rect.left;
  wp.cy = w->rect.bottom - w->rect.top;
  if (!moved) wp.flags |= SWP_NOMOVE;
  if (!sized) wp.flags |= SWP_NOSIZE;
  SendMessageA(h, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  return TRUE;
}

BOOL MoveWindow(HWND h, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(h, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : UINT{SWP_NOREDRAW}));
}

// SetWindowPos activates only together with SWP_SHOWWINDOW, so on its own this changes the order
// and not the active window.
BOOL BringWindowToTop(HWND h) {
  return SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

static RECT maximized_rect(Window* w) {
  // The frame is pushed off the screen: with a frame of 4 on 1024 by 768 the window stands at -4,
  // -4 and measures 1032 by 776. The procedure may change position and size through
  // WM_GETMINMAXINFO; the track sizes are offered to it but not applied here.
  int fx = 0, fy = 0;
  if (w->style & WS_THICKFRAME) {
    fx = GetSystemMetrics(SM_CXFRAME);
    fy = GetSystemMetrics(SM_CYFRAME);
  } else if ((w->style & WS_DLGFRAME) || (w->exstyle & WS_EX_DLGMODALFRAME)) {
    fx = GetSystemMetrics(SM_CXDLGFRAME);
    fy = GetSystemMetrics(SM_CYDLGFRAME);
  }
  int sw = display::screen_width(), sh = display::screen_height();
  MINMAXINFO mmi{};
  mmi.ptMaxSize = POINT{sw + 2 * fx, sh + 2 * fy};
  mmi.ptMaxPosition = POINT{-fx, -fy};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = POINT{sw + 2 * fx, sh + 2 * fy};
  SendMessageA(w->h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  return RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
              mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
}

// Returns whether the window had WS_VISIBLE before the call, which says nothing about success.
BOOL ShowWindow(HWND h, int cmd) {
  Window* w = win_of(h);
  if (!w) return FALSE;
  BOOL was = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  bool activate_it = false;
  // The SetWindowPos calls that use these flags neither reorder nor activate; that is left to the
  // end of the function, after the new state is in place.
  UINT sw_flags = SWP_NOZORDER | SWP_NOACTIVATE;
  switch (cmd) {
    case SW_HIDE:
      if (!was) return FALSE;
      SendMessageA(h, WM_SHOWWINDOW, FALSE, 0);
      SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | sw_flags);
      return was;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE: {
      if (!was) SendMessageA(h, WM_SHOWWINDOW, TRUE, 0);
      if (!(w = win_of(h))) return was;
      // Minimising leaves `rect` alone and just hides the window from the display. The normal
      // rectangle is saved only when the window is not maximised, and `maximized` stays set, so
      // that SW_RESTORE can return to the maximised state.
      if (!w->minimized) {
        if (!w->maximized) w->restore = w->rect;
        w->minimized = true;
        w->style |= WS_MINIMIZE | WS_VISIBLE;
        w->style &= ~WS_MAXIMIZE;
        if (!w->parent) display::backend().window_visible(h, false);
        if (GetFocus() == h || IsChild(h, GetFocus())) SetFocus(nullptr);
        SendMessageA(h, WM_SIZE, SIZE_MINIMIZED, 0);
      }
      if (!(w = win_of(h))) return was;
      w->style |= WS_VISIBLE;
      // SW_MINIMIZE hands the activation to the next usable window and SW_SHOWMINIMIZED takes it
      // for the minimised one. The other two commands leave it where it is.
      if (cmd == SW_MINIMIZE && GetActiveWindow() == h) {
        HWND next = nullptr;
        for (HWND t : toplevels())
          if (!next && t != h && visible(t) && IsWindowEnabled(t) && !IsIconic(t)) next = t;
        activate(next, WA_ACTIVE);
      } else if (cmd == SW_SHOWMINIMIZED && !w->parent) {
        activate(h, WA_ACTIVE);
      }
      return was;
    }
    case SW_SHOWMAXIMIZED: {
      if (!was) SendMessageA(h, WM_SHOWWINDOW, TRUE, 0);
      if (!(w = win_of(h))) return was;
      if (!w->maximized) {
        // A minimised window saved its normal rectangle already and must not overwrite it.
        if (!w->minimized) w->restore = w->rect;
        RECT r = maximized_rect(w);
        w->maximized = true;
        bool was_min = w->minimized;
        w->minimized = false;
        w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
        SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_SHOWWINDOW | SWP_FRAMECHANGED | sw_flags);
        if (!(w = win_of(h))) return was;
        // A minimised window still has WS_VISIBLE, so SetWindowPos saw no change of visibility and
        // did not tell the display.
        if (was_min && !w->parent) display::backend().window_visible(h, true);
      } else {
        SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | sw_flags);
      }
      activate_it = true;
      break;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    case SW_SHOWNOACTIVATE: {
      if (!was) SendMessageA(h, WM_SHOWWINDOW, TRUE, 0);
      if (!(w = win_of(h))) return was;
      if (w->minimized || w->maximized) {
        // A procedure that answers WM_QUERYOPEN with 0 stays minimised, and the call ends there.
        if (w->minimized && !SendMessageA(h, WM_QUERYOPEN, 0, 0)) return was;
        if (!(w = win_of(h))) return was;
        bool was_min = w->minimized;
        RECT r = w->restore;
        // Both states set means the window was minimised from the maximised one: it goes back to
        // that, with the rectangle computed afresh, and its normal rectangle stays stored for the
        // next restore.
        if (w->minimized && w->maximized) r = maximized_rect(w);
        bool back_to_max = w->minimized && w->maximized;
        w->minimized = false;
        if (!back_to_max) w->maximized = false;
        w->style &= ~(WS_MINIMIZE | (back_to_max ? 0u : DWORD{WS_MAXIMIZE}));
        SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_SHOWWINDOW | SWP_FRAMECHANGED | sw_flags);
        if (!(w = win_of(h))) return was;
        if (was_min) {
          if (!w->parent) display::backend().window_visible(h, visible(h));
          invalidate(h, nullptr, true, true);
          // The rectangle did not change while the window was minimised, so SetWindowPos finds no
          // new size. The program was told SIZE_MINIMIZED and needs this WM_SIZE to learn that it
          // has an area again.
          if (EqualRect(&r, &w->rect))
            SendMessageA(h, WM_SIZE, back_to_max ? SIZE_MAXIMIZED : SIZE_RESTORED,
                         MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
        }
      } else {
        SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | sw_flags);
      }
      activate_it = cmd != SW_SHOWNOACTIVATE;
      break;
    }
    case SW_SHOW:
    case SW_SHOWNA:
      if (!was) {
        SendMessageA(h, WM_SHOWWINDOW, TRUE, 0);
        if (!win_of(h)) return was;
        SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | sw_flags);
      }
      activate_it = cmd == SW_SHOW;
      break;
    default:
      return was;
  }
  if (!(w = win_of(h))) return was;
  // A minimised window is not activated by a plain SW_SHOW. A child cannot be activated and is
  // brought to the top of its siblings instead.
  if (activate_it && !w->parent && !w->minimized) {
    activate(h, WA_ACTIVE);
  } else if (activate_it && w->parent) {
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return was;
}

// Minimises and does not destroy. The comma drops ShowWindow's result, so the answer is TRUE even
// for an unknown handle.
BOOL CloseWindow(HWND h) { return ShowWindow(h, SW_MINIMIZE), TRUE; }
BOOL OpenIcon(HWND h) { return ShowWindow(h, SW_RESTORE), TRUE; }

BOOL GetWindowPlacement(HWND h, WINDOWPLACEMENT* out) {
  Window* w = win_of(h);
  if (!w || !out) return FALSE;
  out->length = sizeof(WINDOWPLACEMENT);
  out->flags = 0;
  // Hidden is tested first, then minimised, then maximised: a window minimised from the maximised
  // state reports SW_SHOWMINIMIZED.
  out->showCmd = !(w->style & WS_VISIBLE) ? SW_HIDE : w->minimized ? SW_SHOWMINIMIZED
                 : w->maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  out->ptMinPosition = POINT{-1, -1};
  out->ptMaxPosition = POINT{-1, -1};
  out->rcNormalPosition = (w->minimized || w->maximized) ? w->restore : w->rect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND h, const WINDOWPLACEMENT* in) {
  Window* w = win_of(h);
  if (!w || !in) return FALSE;
  // For a minimised or maximised window only the stored rectangle changes and the window stays
  // put. ShowWindow comes afterwards, so a restore asked for by showCmd already uses it.
  if (w->minimized || w->maximized) w->restore = in->rcNormalPosition;
  else MoveWindow(h, in->rcNormalPosition.left, in->rcNormalPosition.top,
                  in->rcNormalPosition.right - in->rcNormalPosition.left,
                  in->rcNormalPosition.bottom - in->rcNormalPosition.top, TRUE);
  ShowWindow(h, static_cast<int>(in->showCmd));
  return TRUE;
}

/* ---------------------------------------------------------------- text */

int GetWindowTextA(HWND h, LPSTR out, int size) {
  // The text comes from the window procedure, which may keep its own, as an edit field can.
  // InternalGetWindowText reads the stored title without sending a message.
  if (!win_of(h) || !out || size <= 0) return 0;
  return static_cast<int>(SendMessageA(h, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(out)));
}
int GetWindowTextLengthA(HWND h) {
  if (!win_of(h)) return 0;
  return static_cast<int>(SendMessageA(h, WM_GETTEXTLENGTH, 0, 0));
}
BOOL SetWindowTextA(HWND h, LPCSTR text) {
  if (!win_of(h)) return FALSE;
  return SendMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}
int InternalGetWindowText(HWND h, LPSTR out, int size) {
  Window* w = win_of(h);
  if (!w || !out || size <= 0) return 0;
  int n = std::min<int>(static_cast<int>(w->title.size()), size - 1);
  std::memcpy(out, w->title.data(), n);
  out[n] = 0;
  return n;
}

/* ---------------------------------------------------------------- rectangles */

BOOL GetWindowRect(HWND h, RECT* out) {
  if (!win_of(h) || !out) return FALSE;
  *out = screen_rect(h);
  return TRUE;
}
BOOL GetClientRect(HWND h, RECT* out) {
  Window* w = win_of(h);
  if (!w || !out) return FALSE;
  *out = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}
BOOL ClientToScreen(HWND h, POINT* p) {
  if (!win_of(h) || !p) return FALSE;
  POINT o = client_origin_screen(h);
  p->x += o.x;
  p->y += o.y;
  return TRUE;
}
BOOL ScreenToClient(HWND h, POINT* p) {
  if (!win_of(h) || !p) return FALSE;
  POINT o = client_origin_screen(h);
  p->x -= o.x;
  p->y -= o.y;
  return TRUE;
}
// Null stands for the screen, and an unknown handle has the origin 0, 0 too. From a client area at
// 104, 73 to the screen the point 10, 10 becomes 114, 83. The offsets are returned as well, x in
// the low word and y in the high one.
int MapWindowPoints(HWND from, HWND to, POINT* pts, UINT n) {
  POINT a = from ? client_origin_screen(from) : POINT{0, 0};
  POINT b = to ? client_origin_screen(to) : POINT{0, 0};
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; pts && i < n; ++i) {
    pts[i].x += dx;
    pts[i].y += dy;
  }
  return MAKELONG(static_cast<unsigned>(dx), static_cast<unsigned>(dy));
}
BOOL AdjustWindowRectEx(RECT* r, DWORD style, BOOL menu, DWORD ex) {
  if (!r) return FALSE;
  if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION;
  if ((style & WS_CAPTION) == WS_CAPTION || (ex & WS_EX_DLGMODALFRAME)) ex |= WS_EX_WINDOWEDGE;
  // Measures the frame on a sample window. If its client area comes out as 4, 23, 996, 996, the
  // rectangle 0, 0, 200, 100 grows to -4, -23, 204, 104.
  RECT probe{0, 0, 1000, 1000};
  RECT c = calc_client(style, ex, menu, probe, false, false);
  r->left -= c.left;
  r->top -= c.top;
  r->right += probe.right - c.right;
  r->bottom += probe.bottom - c.bottom;
  return TRUE;
}
BOOL AdjustWindowRect(RECT* r, DWORD style, BOOL menu) { return AdjustWindowRectEx(r, style, menu, 0); }

/* ---------------------------------------------------------------- relations */

HWND GetParent(HWND h) {
  Window* w = win_of(h);
  if (!w) return nullptr;
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}
// Works only between parents: a top-level window or an unknown new parent gives null. `rect` is
// kept as it is and now counts from the new parent's client area, where the window becomes the
// topmost child.
HWND SetParent(HWND h, HWND parent) {
  Window* w = win_of(h);
  if (!w || !w->parent || !win_of(parent)) return nullptr;
  HWND old = w->parent;
  auto& sib = win_of(old)->children;
  sib.erase(std::remove(sib.begin(), sib.end(), h), sib.end());
  w->parent = parent;
  win_of(parent)->children.insert(win_of(parent)->children.begin(), h);
  invalidate(old, nullptr, true, true);
  invalidate(h, nullptr, true, true);
  return old;
}
HWND GetAncestor(HWND h, UINT flags) {
  Window* w = win_of(h);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent;
    case GA_ROOT: return top_of(h);
    case GA_ROOTOWNER: {
      HWND r = top_of(h);
      // Goes from owner to owner until a window has none, so a box opened by a dialog leads to the
      // main window.
      while (Window* rw = win_of(r)) {
        if (!rw->owner) break;
        r = rw->owner;
      }
      return r;
    }
  }
  return nullptr;
}
HWND GetWindow(HWND h, UINT cmd) {
  Window* w = win_of(h);
  if (!w) return nullptr;
  auto& sib = siblings_of(w);
  auto it = std::find(sib.begin(), sib.end(), h);
  switch (cmd) {
    case GW_HWNDFIRST: return sib.empty() ? nullptr : sib.front();
    case GW_HWNDLAST: return sib.empty() ? nullptr : sib.back();
    // The lists run from the top down, so "next" is the window below and "previous" the one above.
    case GW_HWNDNEXT: return (it != sib.end() && it + 1 != sib.end()) ? *(it + 1) : nullptr;
    case GW_HWNDPREV: return (it != sib.end() && it != sib.begin()) ? *(it - 1) : nullptr;
    case GW_OWNER: return w->owner;
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front();
    case GW_ENABLEDPOPUP: return GetLastActivePopup(h) == h ? nullptr : GetLastActivePopup(h);
  }
  return nullptr;
}
HWND GetTopWindow(HWND h) {
  if (!h) return toplevels().empty() ? nullptr : toplevels().front();
  Window* w = win_of(h);
  return (w && !w->children.empty()) ? w->children.front() : nullptr;
}
// Any depth counts, but a window is not its own child, and being owned does not make it one.
BOOL IsChild(HWND parent, HWND h) {
  Window* w = win_of(h);
  while (w && w->parent) {
    if (w->parent == parent) return TRUE;
    w = win_of(w->parent);
  }
  return FALSE;
}
HWND GetDesktopWindow() { return reinterpret_cast<HWND>(0x10010); }

HWND ChildWindowFromPointEx(HWND parent, POINT pt, UINT flags) {
  Window* w = win_of(parent);
  if (!w) return nullptr;
  RECT cr{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  if (!PtInRect(&cr, pt)) return nullptr;
  // Looks at direct children from the top down, in the parent's client coordinates. Where no child
  // is hit the parent itself is the answer; outside its client area it is null.
  for (HWND c : w->children) {
    Window* cw = win_of(c);
    if (!cw) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(cw->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (cw->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (cw->exstyle & WS_EX_TRANSPARENT)) continue;
    if (PtInRect(&cw->rect, pt)) return c;
  }
  return parent;
}
HWND ChildWindowFromPoint(HWND parent, POINT pt) { return ChildWindowFromPointEx(parent, pt, CWP_ALL); }

// Finds the topmost visible top-level window under the point, then goes down one level at a time.
// Disabled children are passed over, so a point on a disabled button belongs to the window around
// it. A point on a frame or caption stays with the window that has it.
HWND WindowFromPoint(POINT p) {
  for (HWND t : toplevels()) {
    Window* w = win_of(t);
    if (!w || !(w->style & WS_VISIBLE) || w->minimized) continue;
    if (!PtInRect(&w->rect, p)) continue;
    HWND cur = t;
    for (;;) {
      Window* cw = win_of(cur);
      POINT o = client_origin_screen(cur);
      POINT lp{p.x - o.x, p.y - o.y};
      RECT cr{0, 0, cw->client.right - cw->client.left, cw->client.bottom - cw->client.top};
      if (!PtInRect(&cr, lp)) break;
      HWND next = nullptr;
      for (HWND c : cw->children) {
        Window* k = win_of(c);
        if (k && (k->style & WS_VISIBLE) && !(k->style & WS_DISABLED) && PtInRect(&k->rect, lp)) {
          next = c;
          break;
        }
      }
      if (!next) break;
      cur = next;
    }
    return cur;
  }
  return nullptr;
}

BOOL EnumWindows(WNDENUMPROC fn, LPARAM lp) {
  if (!fn) return FALSE;
  // A copy, since the callback may create, destroy or reorder windows. Those destroyed meanwhile
  // are skipped and new ones are not reported.
  std::vector<HWND> list = toplevels();
  for (HWND h : list)
    if (win_of(h) && !fn(h, lp)) return FALSE;
  return TRUE;
}
BOOL EnumThreadWindows(DWORD, WNDENUMPROC fn, LPARAM lp) { return EnumWindows(fn, lp); }
static bool enum_children(HWND parent, WNDENUMPROC fn, LPARAM lp) {
  Window* w = win_of(parent);
  if (!w) return true;
  // Reports each child before that child's own children, again from a copy. A callback that
  // returns false ends the whole walk and not just this level.
  std::vector<HWND> kids = w->children;
  for (HWND k : kids) {
    if (!win_of(k)) continue;
    if (!fn(k, lp)) return false;
    if (!enum_children(k, fn, lp)) return false;
  }
  return true;
}
BOOL EnumChildWindows(HWND parent, WNDENUMPROC fn, LPARAM lp) {
  return fn && enum_children(parent, fn, lp) ? TRUE : FALSE;
}
HWND FindWindowExA(HWND parent, HWND after, LPCSTR cls, LPCSTR title) {
  std::vector<HWND> list = parent ? (win_of(parent) ? win_of(parent)->children : std::vector<HWND>{}) : toplevels();
  // With `after` given, the search starts behind it; if it is not in the list, nothing is found.
  // Titles must match exactly, class names without regard to case.
  bool started = after == nullptr;
  for (HWND h : list) {
    if (!started) {
      started = h == after;
      continue;
    }
    Window* w = win_of(h);
    if (!w) continue;
    if (cls && !IS_INTRESOURCE(cls) && strcasecmp(w->cls->name.c_str(), cls) != 0) continue;
    if (title && w->title != title) continue;
    return h;
  }
  return nullptr;
}
HWND FindWindowA(LPCSTR cls, LPCSTR title) { return FindWindowExA(nullptr, nullptr, cls, title); }

HWND GetDlgItem(HWND dlg, int id) {
  Window* w = win_of(dlg);
  if (!w) return nullptr;
  // Direct children only; where two share an id, the upper one is found.
  for (HWND c : w->children)
    if (Window* cw = win_of(c); cw && static_cast<int>(cw->id) == id) return c;
  return nullptr;
}
int GetDlgCtrlID(HWND h) {
  Window* w = win_of(h);
  return w ? static_cast<int>(w->id) : 0;
}

/* ---------------------------------------------------------------- window data */

LONG_PTR GetWindowLongPtrA(HWND h, int index) {
  Window* w = win_of(h);
  if (!w) return 0;
  if (index >= 0) {
    // Offsets from 0 up address the window's extra bytes. With 12 of them and a LONG_PTR of 8,
    // offset 0 reads all 8; offset 8 would need 16, so a 4-byte LONG is read there. What fits
    // neither way gives 0. The copies by memcpy allow offsets that are not aligned.
    if (index + sizeof(LONG_PTR) > w->extra.size()) {
      if (index + sizeof(LONG) <= w->extra.size()) {
        LONG v;
        std::memcpy(&v, w->extra.data() + index, sizeof v);
        return v;
      }
      return 0;
    }
    LONG_PTR v;
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
  }
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->inst);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(GetParent(h));
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->exstyle));
    case GWLP_USERDATA: return w->userdata;
  }
  return 0;
}

LONG_PTR SetWindowLongPtrA(HWND h, int index, LONG_PTR v) {
  Window* w = win_of(h);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongPtrA(h, index);
  if (index >= 0) {
    // The same choice of widths as in the read. An offset beyond the extra bytes writes nothing.
    if (index + sizeof(LONG_PTR) <= w->extra.size()) std::memcpy(w->extra.data() + index, &v, sizeof v);
    else if (index + sizeof(LONG) <= w->extra.size()) {
      LONG l = static_cast<LONG>(v);
      std::memcpy(w->extra.data() + index, &l, sizeof l);
    }
    return old;
  }
  switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(v); break;
    case GWLP_HINSTANCE: w->inst = reinterpret_cast<HINSTANCE>(v); break;
    case GWLP_HWNDPARENT:
      // The owner of a top-level window can be set this way; a child's parent changes through
      // SetParent, which also moves it between the lists.
      if (!w->parent) w->owner = reinterpret_cast<HWND>(v);
      break;
    case GWLP_ID: w->id = static_cast<UINT_PTR>(v); break;
    case GWL_STYLE: {
      DWORD ns = static_cast<DWORD>(v);
      // The visible bit survives from the old style, since hiding and showing must also reach the
      // display and the painting. Other bits change without a new layout; SetWindowPos with
      // SWP_FRAMECHANGED brings the frame up to date.
      DWORD vis = w->style & WS_VISIBLE;
      w->style = (ns & ~WS_VISIBLE) | vis;
      break;
    }
    case GWL_EXSTYLE: w->exstyle = static_cast<DWORD>(v); break;
    case GWLP_USERDATA: w->userdata = v; break;
  }
  return old;
}

// Passes only the low 32 bits, so pointers need the Ptr form where they are wider.
LONG GetWindowLongA(HWND h, int index) { return static_cast<LONG>(GetWindowLongPtrA(h, index)); }
LONG SetWindowLongA(HWND h, int index, LONG v) { return static_cast<LONG>(SetWindowLongPtrA(h, index, v)); }

BOOL SetPropA(HWND h, LPCSTR name, void* data) {
  Window* w = win_of(h);
  if (!w || !name) return FALSE;
  // An integer name is stored as its decimal text, 5 as "5"; the three property functions must
  // build the key alike. The data stays the caller's: it is not freed with the window.
  w->props[IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<uintptr_t>(name)) : name] = data;
  return TRUE;
}
void* GetPropA(HWND h, LPCSTR name) {
  Window* w = win_of(h);
  if (!w || !name) return nullptr;
  auto it = w->props.find(IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<uintptr_t>(name)) : name);
  return it == w->props.end() ? nullptr : it->second;
}
void* RemovePropA(HWND h, LPCSTR name) {
  Window* w = win_of(h);
  if (!w || !name) return nullptr;
  auto key = IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<uintptr_t>(name)) : std::string(name);
  auto it = w->props.find(key);
  if (it == w->props.end()) return nullptr;
  void* d = it->second;
  w->props.erase(it);
  return d;
}

// The process number serves as the thread number, so all windows report the same thread, and
// EnumThreadWindows can list them all without looking at its thread argument.
DWORD GetCurrentThreadId() { return static_cast<DWORD>(current_process_id()); }
DWORD GetWindowThreadProcessId(HWND h, DWORD* pid) {
  if (!win_of(h)) return 0;
  if (pid) *pid = static_cast<DWORD>(current_process_id());
  return GetCurrentThreadId();
}

}  // namespace win
