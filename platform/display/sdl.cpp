/*
** The sdl back end: every top-level window is a borderless SDL window at its
** own position; the window system draws every pixel (frame included) into
** its surface and this back end copies the changed part to the SDL window's
** surface. Input comes back through the input_* calls: keys with the PC
** scan code and the virtual key of the German layout, text input for the
** characters, pointer and buttons in screen coordinates. It uses nothing of
** the window system but the display interface (platform/display.h).
**
** Waiting blocks in SDL_WaitEventTimeout with the caller's limit; while a
** caret is shown the limit also covers its next blink. Watched descriptors
** are polled by a helper thread that pushes an SDL event when one becomes
** readable and then waits until the next wait begins (by then the window
** system has looked at them), so a descriptor never makes it spin.
**
** The system clipboard is plugged into the platform clipboard here (UTF-8
** at this boundary).
**
** The desktop sees each window as its frame's rules allow (WindowInfo): a
** window with a sizing frame may be resized by the window manager too,
** within its least and greatest size, and one with a maximise box may be
** maximised by it; what the window manager does is handed to the window
** system (input_placed, input_maximised), and a maximising of the window
** system's own is asked of the window manager, which then decides the
** place, as it does for every maximised window. A window carries its
** class's icon, and under X11 it is marked undecorated by its own Motif
** hint, never as transient for the root window (SDL's way when no program
** has made that hint known to the server yet, which some window managers
** take for a dialog of no program).
**
** Caveat: the window manager answers a move or a resize later; an answer
** that matches a place the window system asked for meanwhile is taken for
** what it is, the rest is the desktop's own doing.
*/
#include <SDL.h>
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/clipboard.h"
#include "platform/display/display_internal.h"
#include "platform/kernel.h"

/* SDL's window-system handles bring Xlib's macros along; its name for a
** pointer's shape is this layer's CursorShape. */
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#undef CursorShape

namespace win::display {

namespace {

/* SDL is loaded when the sdl display is chosen, not linked: a headless
** program loads neither SDL nor what SDL brings along (audio, X11, Wayland
** and their libraries). The functions used here are taken from the library
** by name (SDL_BlitSurface is SDL_UpperBlit); without the library the sdl
** display does not start. */
#define ZOLM_SDL_FUNKTIONEN(X) \
  X(CreateColorCursor) X(CreateRGBSurfaceWithFormatFrom) X(CreateSystemCursor) X(CreateWindow) \
  X(DestroyWindow) X(FreeSurface) X(GetClipboardText) X(GetDefaultCursor) \
  X(GetCurrentVideoDriver) X(GetDisplayBounds) X(GetKeyboardFocus) X(GetModState) X(GetWindowID) \
  X(GetWindowFlags) X(GetWindowPosition) X(GetWindowSize) X(GetWindowWMInfo) \
  X(GetWindowSurface) X(HasClipboardText) X(HideWindow) X(Init) \
  X(LockSurface) X(MaximizeWindow) X(PollEvent) X(Quit) X(RaiseWindow) X(RestoreWindow) \
  X(SetClipboardText) X(SetCursor) X(SetHint) X(SetWindowIcon) X(SetWindowMaximumSize) \
  X(SetWindowMinimumSize) X(SetWindowModalFor) \
  X(SetWindowPosition) X(SetWindowSize) X(SetWindowTitle) X(ShowWindow) \
  X(StartTextInput) X(UnlockSurface) X(UpdateWindowSurfaceRects) X(UpperBlit) \
  X(WaitEventTimeout) X(WarpMouseGlobal) X(free) X(PushEvent) X(RegisterEvents)

struct SdlFunktionen {
#define ZOLM_SDL_FELD(f) decltype(&::SDL_##f) f = nullptr;
  ZOLM_SDL_FUNKTIONEN(ZOLM_SDL_FELD)
#undef ZOLM_SDL_FELD
  /* SDL_SetWindowAlwaysOnTop came with SDL 2.0.16; an older library keeps
  ** topmost windows in their place among this program's windows only. */
  void (*immer_oben)(SDL_Window*, SDL_bool) = nullptr;
};
SdlFunktionen sdl;

bool sdl_laden() {
  void* h = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!h) return false;
#define ZOLM_SDL_HOLEN(f) \
  if (!(sdl.f = reinterpret_cast<decltype(sdl.f)>(dlsym(h, "SDL_" #f)))) return false;
  ZOLM_SDL_FUNKTIONEN(ZOLM_SDL_HOLEN)
#undef ZOLM_SDL_HOLEN
  sdl.immer_oben = reinterpret_cast<decltype(sdl.immer_oben)>(dlsym(h, "SDL_SetWindowAlwaysOnTop"));
  return true;
}

std::map<HWND, SDL_Window*> g_win;
std::map<HWND, RECT> g_rect; /* screen rectangle of each window, for pointer positions */

/* What the desktop may do with a window and what was asked of it. */
struct Platz {
  bool groesse_aenderbar = false; /* sizing frame: the window manager may resize it */
  bool maximierbar = false;       /* maximise box: the window manager may maximise it */
  SIZE kleinste{0, 0}, groesste{0, 0};
  bool maximiert = false;         /* the window system's state as last handed here */
  std::vector<RECT> erbeten;      /* places asked of SDL whose answers may still come */
  bool pruefen = false;           /* the desktop's place is to be compared with the window system's */
};
std::map<HWND, Platz> g_platz;
std::map<Uint32, HWND> g_by_id;
std::map<const void*, SDL_Cursor*> g_cursors;
bool g_caret_on = true;
uint64_t g_caret_next = 0;
HWND g_caret_top = nullptr;

}  // namespace

/* USB HID usage (SDL scancode) -> PC scan code set 1 and extended flag. */
unsigned sdl_scan_code(int sdl_scancode, bool* ext) {
  const SDL_Scancode sc = static_cast<SDL_Scancode>(sdl_scancode);
  static const unsigned char letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                            0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                            0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  *ext = false;
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return letters[sc - SDL_SCANCODE_A];
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return 0x02 + (sc - SDL_SCANCODE_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) return 0x3B + (sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) return 0x64 + (sc - SDL_SCANCODE_F13);
  struct M {
    SDL_Scancode sc;
    unsigned char scan;
    bool ext;
  };
  static const M map[] = {
      {SDL_SCANCODE_RETURN, 0x1C, false},  {SDL_SCANCODE_ESCAPE, 0x01, false},
      {SDL_SCANCODE_BACKSPACE, 0x0E, false}, {SDL_SCANCODE_TAB, 0x0F, false},
      {SDL_SCANCODE_SPACE, 0x39, false},   {SDL_SCANCODE_MINUS, 0x0C, false},
      {SDL_SCANCODE_EQUALS, 0x0D, false},  {SDL_SCANCODE_LEFTBRACKET, 0x1A, false},
      {SDL_SCANCODE_RIGHTBRACKET, 0x1B, false}, {SDL_SCANCODE_BACKSLASH, 0x2B, false},
      {SDL_SCANCODE_NONUSHASH, 0x2B, false}, {SDL_SCANCODE_SEMICOLON, 0x27, false},
      {SDL_SCANCODE_APOSTROPHE, 0x28, false}, {SDL_SCANCODE_GRAVE, 0x29, false},
      {SDL_SCANCODE_COMMA, 0x33, false},   {SDL_SCANCODE_PERIOD, 0x34, false},
      {SDL_SCANCODE_SLASH, 0x35, false},   {SDL_SCANCODE_CAPSLOCK, 0x3A, false},
      {SDL_SCANCODE_F11, 0x57, false},     {SDL_SCANCODE_F12, 0x58, false},
      {SDL_SCANCODE_PRINTSCREEN, 0x37, true}, {SDL_SCANCODE_SCROLLLOCK, 0x46, false},
      {SDL_SCANCODE_PAUSE, 0x45, false},   {SDL_SCANCODE_INSERT, 0x52, true},
      {SDL_SCANCODE_HOME, 0x47, true},     {SDL_SCANCODE_PAGEUP, 0x49, true},
      {SDL_SCANCODE_DELETE, 0x53, true},   {SDL_SCANCODE_END, 0x4F, true},
      {SDL_SCANCODE_PAGEDOWN, 0x51, true}, {SDL_SCANCODE_RIGHT, 0x4D, true},
      {SDL_SCANCODE_LEFT, 0x4B, true},     {SDL_SCANCODE_DOWN, 0x50, true},
      {SDL_SCANCODE_UP, 0x48, true},       {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, true},
      {SDL_SCANCODE_KP_DIVIDE, 0x35, true}, {SDL_SCANCODE_KP_MULTIPLY, 0x37, false},
      {SDL_SCANCODE_KP_MINUS, 0x4A, false}, {SDL_SCANCODE_KP_PLUS, 0x4E, false},
      {SDL_SCANCODE_KP_ENTER, 0x1C, true}, {SDL_SCANCODE_KP_1, 0x4F, false},
      {SDL_SCANCODE_KP_2, 0x50, false},    {SDL_SCANCODE_KP_3, 0x51, false},
      {SDL_SCANCODE_KP_4, 0x4B, false},    {SDL_SCANCODE_KP_5, 0x4C, false},
      {SDL_SCANCODE_KP_6, 0x4D, false},    {SDL_SCANCODE_KP_7, 0x47, false},
      {SDL_SCANCODE_KP_8, 0x48, false},    {SDL_SCANCODE_KP_9, 0x49, false},
      {SDL_SCANCODE_KP_0, 0x52, false},    {SDL_SCANCODE_KP_PERIOD, 0x53, false},
      {SDL_SCANCODE_NONUSBACKSLASH, 0x56, false}, {SDL_SCANCODE_APPLICATION, 0x5D, true},
      {SDL_SCANCODE_LCTRL, 0x1D, false},   {SDL_SCANCODE_LSHIFT, 0x2A, false},
      {SDL_SCANCODE_LALT, 0x38, false},    {SDL_SCANCODE_LGUI, 0x5B, true},
      {SDL_SCANCODE_RCTRL, 0x1D, true},    {SDL_SCANCODE_RSHIFT, 0x36, false},
      {SDL_SCANCODE_RALT, 0x38, true},     {SDL_SCANCODE_RGUI, 0x5C, true},
  };
  for (const M& m : map)
    if (m.sc == sc) {
      *ext = m.ext;
      return m.scan;
    }
  return 0;
}

/* The virtual key: letters, digits and the German letters by what the key
** types on the running layout; everything else by its position. */
unsigned sdl_virtual_key(int sym, int sdl_scancode, unsigned scan, bool ext) {
  const SDL_Keycode k = sym;
  const SDL_Scancode sc = static_cast<SDL_Scancode>(sdl_scancode);
  if (k >= 'a' && k <= 'z') return static_cast<unsigned>(k - 'a' + 'A');
  if (k >= '0' && k <= '9' && !(sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_0)) return static_cast<unsigned>(k);
  switch (k) {
    case 0xE4: return VK_OEM_7;
    case 0xF6: return VK_OEM_3;
    case 0xFC: return VK_OEM_1;
    case 0xDF: return VK_OEM_4;
  }
  switch (sc) {
    case SDL_SCANCODE_LSHIFT: return VK_LSHIFT;
    case SDL_SCANCODE_RSHIFT: return VK_RSHIFT;
    case SDL_SCANCODE_LCTRL: return VK_LCONTROL;
    case SDL_SCANCODE_RCTRL: return VK_RCONTROL;
    case SDL_SCANCODE_LALT: return VK_LMENU;
    case SDL_SCANCODE_RALT: return VK_RMENU;
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    default: break;
  }
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_PERIOD) {
    if (num_lock()) {
      if (sc == SDL_SCANCODE_KP_0) return VK_NUMPAD0;
      if (sc == SDL_SCANCODE_KP_PERIOD) return VK_DECIMAL;
      return VK_NUMPAD1 + (sc - SDL_SCANCODE_KP_1);
    }
    return scan_to_vk(scan, true);
  }
  return scan_to_vk(scan, ext);
}

namespace {

HWND hwnd_of(Uint32 id) {
  auto it = g_by_id.find(id);
  return it == g_by_id.end() ? nullptr : it->second;
}

void caret_present(HWND top);

void present(HWND h, const RECT& rc) {
  auto it = g_win.find(h);
  if (it == g_win.end()) return;
  PixelView v;
  if (!window_surface(h, &v)) return;
  SDL_Surface* dst = sdl.GetWindowSurface(it->second);
  if (!dst) return;
  SDL_Surface* src = sdl.CreateRGBSurfaceWithFormatFrom(v.pixels, v.width, v.height, 32, v.stride,
                                                        SDL_PIXELFORMAT_RGB888);
  if (!src) return;
  SDL_Rect r{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
  sdl.UpperBlit(src, &r, dst, &r);
  sdl.FreeSurface(src);
  RECT c;
  if (g_caret_on && caret_rect(h, &c)) {
    sdl.LockSurface(dst);
    for (int y = std::max<int>(0, c.top); y < std::min<int>(dst->h, c.bottom); ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
      for (int x = std::max<int>(0, c.left); x < std::min<int>(dst->w, c.right); ++x) row[x] ^= 0x00FFFFFF;
    }
    sdl.UnlockSurface(dst);
    const int l = std::min(rc.left, c.left), t = std::min(rc.top, c.top);
    r = SDL_Rect{l, t, std::max(rc.right, c.right) - l, std::max(rc.bottom, c.bottom) - t};
  }
  sdl.UpdateWindowSurfaceRects(it->second, &r, 1);
}

void caret_present(HWND top) {
  RECT c;
  if (top && caret_rect(top, &c)) {
    /* Repaint the caret's pixels from the surface, with or without it. */
    present(top, c);
  }
}

/* The X11 calls that mark a window undecorated, from the library SDL has
** loaded (null under another video driver). */
struct X11Funktionen {
  decltype(&::XInternAtom) InternAtom = nullptr;
  decltype(&::XChangeProperty) ChangeProperty = nullptr;
  decltype(&::XDeleteProperty) DeleteProperty = nullptr;
};

/* The X11 calls of X11Funktionen, when SDL runs on X11. */
const X11Funktionen& x11() {
  static const X11Funktionen f = [] {
    X11Funktionen x;
    void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!lib) return x;
    x.InternAtom = reinterpret_cast<decltype(x.InternAtom)>(dlsym(lib, "XInternAtom"));
    x.ChangeProperty = reinterpret_cast<decltype(x.ChangeProperty)>(dlsym(lib, "XChangeProperty"));
    x.DeleteProperty = reinterpret_cast<decltype(x.DeleteProperty)>(dlsym(lib, "XDeleteProperty"));
    if (!x.InternAtom || !x.ChangeProperty || !x.DeleteProperty) x = X11Funktionen{};
    return x;
  }();
  return f;
}

/* Under X11: the window asks for no decoration by the Motif hint (the atom
** made known to the server if nobody has yet) and is transient for no
** window; an owner is named after this (SetWindowModalFor). Before the
** window is first shown, when the window manager reads both. */
void ohne_dekoration(SDL_Window* sw) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!sdl.GetWindowWMInfo(sw, &info) || info.subsystem != SDL_SYSWM_X11) return;
  const X11Funktionen& x = x11();
  if (!x.InternAtom) return;
  Display* d = info.info.x11.display;
  const ::Window xw = info.info.x11.window;
  const Atom motif = x.InternAtom(d, "_MOTIF_WM_HINTS", False);
  /* flags: decorations given; functions, decorations (none), input mode, status */
  const long hints[5] = {2, 0, 0, 0, 0};
  x.ChangeProperty(d, xw, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(hints), 5);
  x.DeleteProperty(d, xw, XA_WM_TRANSIENT_FOR);
}

/* The window's icon for the desktop: SDL wants straight alpha. */
void icon_setzen(SDL_Window* sw, const ArgbImage& icon) {
  if (!icon.argb || icon.width <= 0 || icon.height <= 0) return;
  std::vector<uint32_t> px(static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height));
  for (int y = 0; y < icon.height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(icon.argb) +
                                                            static_cast<size_t>(y) * static_cast<size_t>(icon.stride));
    for (int x = 0; x < icon.width; ++x) {
      const uint32_t p = row[x], a = p >> 24;
      uint32_t out = 0;
      if (a) {
        auto straight = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        out = a << 24 | straight((p >> 16) & 0xFF) << 16 | straight((p >> 8) & 0xFF) << 8 | straight(p & 0xFF);
      }
      px[static_cast<size_t>(y) * static_cast<size_t>(icon.width) + static_cast<size_t>(x)] = out;
    }
  }
  SDL_Surface* surf = sdl.CreateRGBSurfaceWithFormatFrom(px.data(), icon.width, icon.height, 32, icon.width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (!surf) return;
  sdl.SetWindowIcon(sw, surf);
  sdl.FreeSurface(surf);
}

void window_created(HWND h, const WindowInfo& w) {
  Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
  if (w.owner || w.tool) flags |= SDL_WINDOW_SKIP_TASKBAR;
  if (w.sizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* sw = sdl.CreateWindow(w.title_utf8, w.rect.left, w.rect.top,
                                    std::max(1, static_cast<int>(w.rect.right - w.rect.left)),
                                    std::max(1, static_cast<int>(w.rect.bottom - w.rect.top)), flags);
  if (!sw) return;
  g_win[h] = sw;
  g_rect[h] = w.rect;
  g_by_id[sdl.GetWindowID(sw)] = h;
  Platz& p = g_platz[h];
  p.groesse_aenderbar = w.sizable;
  p.maximierbar = w.sizable && w.maximizable;
  p.kleinste = w.min_size;
  p.groesste = w.max_size;
  if (w.sizable) {
    if (w.min_size.cx > 0 && w.min_size.cy > 0) sdl.SetWindowMinimumSize(sw, w.min_size.cx, w.min_size.cy);
    if (w.max_size.cx > 0 && w.max_size.cy > 0) sdl.SetWindowMaximumSize(sw, w.max_size.cx, w.max_size.cy);
  }
  ohne_dekoration(sw);
  icon_setzen(sw, w.icon);
  if (w.owner)
    if (auto o = g_win.find(w.owner); o != g_win.end()) sdl.SetWindowModalFor(sw, o->second);
}

void window_destroyed(HWND h) {
  auto it = g_win.find(h);
  if (it == g_win.end()) return;
  g_by_id.erase(sdl.GetWindowID(it->second));
  sdl.DestroyWindow(it->second);
  g_win.erase(it);
  g_rect.erase(h);
  g_platz.erase(h);
}

/* Where the desktop has the window now (screen, frame included). */
RECT sdl_platz(SDL_Window* sw) {
  int x, y, w, h;
  sdl.GetWindowPosition(sw, &x, &y);
  sdl.GetWindowSize(sw, &w, &h);
  return RECT{x, y, x + w, y + h};
}

/* The same rectangle. */
bool gleich(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

/* A place asked of SDL, whose answer may come as an event later. */
void erbitten(Platz& p, const RECT& r) {
  p.erbeten.push_back(r);
  if (p.erbeten.size() > 8) p.erbeten.erase(p.erbeten.begin());
}

/* A window with a sizing frame may be given a size outside the limits the
** desktop keeps to (a program sets the size itself): SDL would bend the
** size to them, so they widen to take it. */
void grenzen_fuer(SDL_Window* sw, const Platz& p, int w, int h) {
  if (!p.groesse_aenderbar) return;
  sdl.SetWindowMinimumSize(sw, std::max(1, std::min<int>(w, p.kleinste.cx > 0 ? p.kleinste.cx : w)),
                           std::max(1, std::min<int>(h, p.kleinste.cy > 0 ? p.kleinste.cy : h)));
  if (p.groesste.cx > 0 && p.groesste.cy > 0)
    sdl.SetWindowMaximumSize(sw, std::max<int>(w, p.groesste.cx), std::max<int>(h, p.groesste.cy));
}

void window_geometry(HWND h, const RECT& r) {
  auto it = g_win.find(h);
  if (it == g_win.end()) return;
  SDL_Window* sw = it->second;
  Platz& p = g_platz[h];
  g_rect[h] = r;
  const bool maximiert = maximized(h) && p.maximierbar;
  bool sdl_maximiert = (sdl.GetWindowFlags(sw) & SDL_WINDOW_MAXIMIZED) != 0;
  if (!maximiert && p.maximiert && sdl_maximiert) {
    /* the window system restored it: the window manager too */
    sdl.RestoreWindow(sw);
    sdl_maximiert = false;
  }
  if (maximiert && sdl_maximiert) {
    /* a maximised window stays where the window manager put it; the
    ** window system is told that place */
    if (!gleich(sdl_platz(sw), r)) p.pruefen = true;
  } else {
    const RECT ist = sdl_platz(sw);
    const int w = std::max(1, static_cast<int>(r.right - r.left)), hoehe = std::max(1, static_cast<int>(r.bottom - r.top));
    if (!gleich(ist, r)) erbitten(p, r);
    if (ist.left != r.left || ist.top != r.top) sdl.SetWindowPosition(sw, r.left, r.top);
    if (ist.right - ist.left != w || ist.bottom - ist.top != hoehe) {
      grenzen_fuer(sw, p, w, hoehe);
      sdl.SetWindowSize(sw, w, hoehe);
    }
    /* maximised by the window system itself: the window manager is asked
    ** to maximise it as well and decides its place (the work area) */
    if (maximiert && !p.maximiert) sdl.MaximizeWindow(sw);
  }
  p.maximiert = maximiert;
  input_expose(h);
}

/* The desktop moved, resized, maximised or restored a window: what the
** window system does not know yet is handed to it. An answer to a place
** asked of SDL is no news; a maximising or restoring comes first, the
** place that goes with it then follows from the window system's own
** maximise or restore. */
void platz_abgleichen(HWND h) {
  auto it = g_win.find(h);
  auto pit = g_platz.find(h);
  if (it == g_win.end() || pit == g_platz.end()) return;
  Platz& p = pit->second;
  p.pruefen = false;
  if (minimized(h) || !visible(h)) return;
  const bool sdl_maximiert = (sdl.GetWindowFlags(it->second) & SDL_WINDOW_MAXIMIZED) != 0;
  if (p.maximierbar && sdl_maximiert != maximized(h)) {
    input_maximised(h, sdl_maximiert);
    return;
  }
  const RECT ist = sdl_platz(it->second);
  if (gleich(ist, g_rect[h])) {
    p.erbeten.clear();
    return;
  }
  /* Maximised on both sides, the place is the window manager's whatever
  ** was asked before: a place asked earlier that happens to equal it (the
  ** restored size of a window started maximised is the work area) is no
  ** answer, and the window system's own maximised place (its frame beyond
  ** the screen's edges) would otherwise stay, larger than the window. */
  if (p.maximierbar && sdl_maximiert) {
    p.erbeten.clear();
    input_placed(h, ist);
    return;
  }
  for (size_t i = 0; i < p.erbeten.size(); ++i) {
    if (gleich(p.erbeten[i], ist)) {
      p.erbeten.erase(p.erbeten.begin(), p.erbeten.begin() + static_cast<long>(i) + 1);
      return;
    }
  }
  input_placed(h, ist);
}

/* Every window whose place the desktop changed, compared once. */
void plaetze_abgleichen() {
  std::vector<HWND> offen;
  for (auto& [h, p] : g_platz)
    if (p.pruefen) offen.push_back(h);
  for (HWND h : offen) platz_abgleichen(h);
}

void window_visible(HWND h, bool v) {
  auto it = g_win.find(h);
  if (it == g_win.end()) return;
  if (v) {
    sdl.ShowWindow(it->second);
    input_expose(h);
  } else {
    sdl.HideWindow(it->second);
  }
}

void window_raised(HWND h) {
  auto it = g_win.find(h);
  if (it != g_win.end() && visible(h)) sdl.RaiseWindow(it->second);
}

void window_topmost(HWND h, bool on) {
  auto it = g_win.find(h);
  if (it != g_win.end() && sdl.immer_oben) sdl.immer_oben(it->second, on ? SDL_TRUE : SDL_FALSE);
}

void window_title(HWND h, const char* utf8) {
  auto it = g_win.find(h);
  if (it != g_win.end()) sdl.SetWindowTitle(it->second, utf8);
}

void set_cursor(const CursorShape* c) {
  if (!c) {
    sdl.SetCursor(sdl.GetDefaultCursor());
    return;
  }
  auto it = g_cursors.find(c->key);
  if (it == g_cursors.end()) {
    struct S {
      const char* n;
      SDL_SystemCursor c;
    };
    static const S sys[] = {
        {"arrow", SDL_SYSTEM_CURSOR_ARROW},    {"ibeam", SDL_SYSTEM_CURSOR_IBEAM},
        {"wait", SDL_SYSTEM_CURSOR_WAIT},      {"cross", SDL_SYSTEM_CURSOR_CROSSHAIR},
        {"sizenwse", SDL_SYSTEM_CURSOR_SIZENWSE}, {"sizenesw", SDL_SYSTEM_CURSOR_SIZENESW},
        {"sizewe", SDL_SYSTEM_CURSOR_SIZEWE},  {"sizens", SDL_SYSTEM_CURSOR_SIZENS},
        {"size", SDL_SYSTEM_CURSOR_SIZEALL},   {"sizeall", SDL_SYSTEM_CURSOR_SIZEALL},
        {"no", SDL_SYSTEM_CURSOR_NO},          {"hand", SDL_SYSTEM_CURSOR_HAND},
        {"appstarting", SDL_SYSTEM_CURSOR_WAITARROW},
    };
    SDL_Cursor* sc = nullptr;
    for (const S& s : sys)
      if (c->name && std::strcmp(c->name, s.n) == 0) sc = sdl.CreateSystemCursor(s.c);
    if (!sc && c->argb) {
      SDL_Surface* s = sdl.CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(c->argb), c->width, c->height, 32,
                                                          c->stride, SDL_PIXELFORMAT_ARGB8888);
      if (s) {
        sc = sdl.CreateColorCursor(s, c->hot_x, c->hot_y);
        sdl.FreeSurface(s);
      }
    }
    it = g_cursors.emplace(c->key, sc).first;
  }
  if (it->second) sdl.SetCursor(it->second);
}

void warp(int x, int y) { sdl.WarpMouseGlobal(x, y); }

void handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool ext;
      unsigned scan = sdl_scan_code(e.key.keysym.scancode, &ext);
      unsigned vk = sdl_virtual_key(e.key.keysym.sym, e.key.keysym.scancode, scan, ext);
      if (!vk) return;
      bool down = e.type == SDL_KEYDOWN;
      if (vk == VK_RMENU) {
        /* AltGr is Ctrl+Alt on this layout. */
        input_key(VK_LCONTROL, 0x1D, false, down);
      }
      SDL_Keymod mods = sdl.GetModState();
      bool ctrl = mods & KMOD_CTRL, alt = mods & KMOD_ALT;
      BYTE st[256] = {};
      st[VK_SHIFT] = (mods & KMOD_SHIFT) ? 0x80 : 0;
      unsigned ch = translate_char(vk, st, nullptr);
      bool text = down && ch >= 0x20 && ch != 0x7F && (ctrl == alt || (mods & KMOD_RALT));
      input_key(vk, scan, ext, down, text);
      break;
    }
    case SDL_TEXTINPUT: {
      const unsigned char* s = reinterpret_cast<const unsigned char*>(e.text.text);
      std::string utf8(reinterpret_cast<const char*>(s));
      std::string ansi = utf8_to_ansi(utf8);
      for (unsigned char c : ansi) input_text(ansi_to_unicode(c));
      break;
    }
    case SDL_MOUSEMOTION: {
      auto r = g_rect.find(hwnd_of(e.motion.windowID));
      if (r != g_rect.end()) input_mouse_move(r->second.left + e.motion.x, r->second.top + e.motion.y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      auto r = g_rect.find(hwnd_of(e.button.windowID));
      int b = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 3;
      if (r != g_rect.end())
        input_mouse_button(b, e.type == SDL_MOUSEBUTTONDOWN, r->second.left + e.button.x, r->second.top + e.button.y);
      break;
    }
    case SDL_MOUSEWHEEL: {
      POINT p = cursor_pos();
      input_mouse_wheel(e.wheel.y * 120, p.x, p.y);
      break;
    }
    case SDL_WINDOWEVENT: {
      HWND h = hwnd_of(e.window.windowID);
      if (!h) return;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          /* a maximise or move the desktop reported before the close is
          ** the window system's first, so that the end sees the window
          ** where the user left it (the settings it writes hold it) */
          plaetze_abgleichen();
          input_close(h);
          break;
        case SDL_WINDOWEVENT_EXPOSED: input_expose(h); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: input_app_active(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (!sdl.GetKeyboardFocus()) input_app_active(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!minimized(h)) input_minimised(h, true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (minimized(h)) input_minimised(h, false);
          else g_platz[h].pruefen = true; /* no longer maximised */
          break;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_RESIZED:
          g_platz[h].pruefen = true;
          break;
      }
      break;
    }
    default: break;
  }
}

/* Blinks the caret: toggles its phase when due and shows the change. */
int caret_tick() {
  HWND top = nullptr;
  for (auto& [h, sw] : g_win) {
    RECT c;
    if (caret_rect(h, &c)) top = h;
  }
  if (!top) {
    g_caret_on = true;
    return -1;
  }
  uint64_t now = tick_count_ms();
  if (top != g_caret_top) {
    g_caret_top = top;
    g_caret_on = true;
    g_caret_next = now + caret_blink_ms();
  }
  if (now >= g_caret_next) {
    g_caret_on = !g_caret_on;
    g_caret_next = now + caret_blink_ms();
    caret_present(top);
  }
  return static_cast<int>(g_caret_next - now);
}

/* ---------------------------------------------------------------- watched descriptors */

struct Watcher {
  std::thread thread;
  int wake[2] = {-1, -1};
  std::mutex mu;
  std::condition_variable cv;
  std::vector<int> fds;
  unsigned gen = ~0u;
  bool looked = true;
  bool stop = false;
  Uint32 event = 0;
};
/* Never destroyed: the thread is stopped by watch_stop (at the back end's
** stop or the program's exit), not by a destructor. */
Watcher& g_watch = *new Watcher;

void watch_stop();

void watcher_loop() {
  for (;;) {
    std::vector<pollfd> p;
    {
      std::unique_lock<std::mutex> lk(g_watch.mu);
      g_watch.cv.wait(lk, [] { return g_watch.looked || g_watch.stop; });
      if (g_watch.stop) return;
      p.push_back(pollfd{g_watch.wake[0], POLLIN, 0});
      for (int fd : g_watch.fds) p.push_back(pollfd{fd, POLLIN, 0});
    }
    if (::poll(p.data(), p.size(), -1) <= 0) continue;
    if (p[0].revents) {
      char buf[64];
      ssize_t n = ::read(g_watch.wake[0], buf, sizeof buf);
      (void)n;
      continue;
    }
    {
      std::lock_guard<std::mutex> lk(g_watch.mu);
      g_watch.looked = false;
    }
    SDL_Event e{};
    e.type = g_watch.event;
    sdl.PushEvent(&e);
  }
}

/* Before a wait: the helper thread knows the current set and may look again. */
void watch_sync() {
  if (watched_descriptors().empty() && !g_watch.thread.joinable()) return;
  if (!g_watch.thread.joinable()) {
    if (::pipe(g_watch.wake) != 0) return;
    g_watch.event = sdl.RegisterEvents(1);
    g_watch.thread = std::thread(watcher_loop);
    std::atexit(watch_stop);
  }
  bool changed;
  {
    std::lock_guard<std::mutex> lk(g_watch.mu);
    changed = g_watch.gen != watched_generation();
    if (changed) {
      g_watch.fds = watched_descriptors();
      g_watch.gen = watched_generation();
    }
    g_watch.looked = true;
  }
  g_watch.cv.notify_all();
  if (changed) {
    ssize_t n = ::write(g_watch.wake[1], "w", 1);
    (void)n;
  }
}

void watch_stop() {
  if (!g_watch.thread.joinable()) return;
  {
    std::lock_guard<std::mutex> lk(g_watch.mu);
    g_watch.stop = true;
  }
  g_watch.cv.notify_all();
  ssize_t n = ::write(g_watch.wake[1], "s", 1);
  (void)n;
  g_watch.thread.join();
  ::close(g_watch.wake[0]);
  ::close(g_watch.wake[1]);
}

bool wait_events(int timeout_ms) {
  watch_sync();
  plaetze_abgleichen();
  int blink = caret_tick();
  if (blink >= 0 && (timeout_ms < 0 || blink < timeout_ms)) timeout_ms = blink;
  SDL_Event e;
  bool got = sdl.WaitEventTimeout(&e, timeout_ms < 0 ? -1 : timeout_ms) != 0;
  if (got) {
    handle(e);
    while (sdl.PollEvent(&e)) handle(e);
    plaetze_abgleichen();
  }
  caret_tick();
  return got;
}

void poll_events() {
  SDL_Event e;
  while (sdl.PollEvent(&e)) handle(e);
  plaetze_abgleichen();
}

void stop() {
  watch_stop();
  for (auto& [h, sw] : g_win) sdl.DestroyWindow(sw);
  g_win.clear();
  g_rect.clear();
  g_platz.clear();
  g_by_id.clear();
  system_clipboard = system_clipboard_defaults();
  sdl.Quit();
}

std::string g_published;
void clip_publish(const std::string& utf8, void*) { sdl.SetClipboardText(utf8.c_str()); }
bool clip_fetch(std::string* out, void*) {
  if (!sdl.HasClipboardText()) return false;
  char* t = sdl.GetClipboardText();
  if (!t) return false;
  *out = t;
  sdl.free(t);
  return true;
}
const ClipboardHook kClip = {clip_publish, clip_fetch, nullptr};

const Backend kSdl = {
    "sdl", stop, window_created, window_destroyed, window_geometry, window_visible, window_raised, window_title,
    present, set_cursor, warp, wait_events, poll_events, [] { return true; }, window_topmost,
};

}  // namespace

const Backend* sdl_backend() {
  /* Windows are presented by copying pixels into SDL's window surface; with
  ** framebuffer acceleration off SDL keeps that surface in shared memory
  ** instead of loading an OpenGL driver (under Xvfb a software one of over
  ** 100 MB and a dozen threads) just to show it. */
  if (!sdl_laden()) return nullptr;
  sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl.SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  sdl.SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (sdl.Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return nullptr;
  /* When neither X11 nor Wayland can be reached (DISPLAY names no running
  ** server), SDL falls back to its drivers that show nothing: the program
  ** would wait for input nobody can give. That is no display, unless the
  ** user chose such a driver in SDL_VIDEODRIVER. */
  const char* treiber = sdl.GetCurrentVideoDriver();
  const bool unsichtbar = treiber && (std::strcmp(treiber, "offscreen") == 0 || std::strcmp(treiber, "dummy") == 0);
  if (unsichtbar && !get_env("SDL_VIDEODRIVER")) {
    sdl.Quit();
    return nullptr;
  }
  SDL_Rect b;
  if (sdl.GetDisplayBounds(0, &b) == 0 && b.w > 0 && b.h > 0) set_screen(b.w, b.h, 96);
  sdl.StartTextInput();
  system_clipboard = kClip;
  return &kSdl;
}

}  // namespace win::display
