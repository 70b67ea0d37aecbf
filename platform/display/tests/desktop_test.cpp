/*
** The workbench's window as a desktop sees it: zolmgen on the sdl display of
** an X server of the test's own (Xvfb), in a folder made as a user's
** (workbench/testsupport/werkbank.h), the test in the part of the desktop.
** It reads the window's hints as a window manager reads them, moves and
** resizes the window as one does, and closes it with the close request of
** the desktop; the workbench's settings file then tells where the window
** system had the window at its end. With a window manager at hand
** (openbox) the desktop also maximises it.
**
** Xvfb is installed where the tests run (scripts/install-deps); without it
** the test is skipped, unless under CI. Without openbox the maximising is
** left out.
*/
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "testsupport/deadline.h"
#include "workbench/testsupport/werkbank.h"

/* Xlib last: its macros (Status, None, Bool) would change the headers above. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using zolm_test::deadline_ms;
using zolm_test::wait_until;

/* A program started for the test and ended by it. */
struct Prozess {
  pid_t pid = -1;
  ~Prozess() { beenden(); }
  void beenden() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int st;
    ::waitpid(pid, &st, 0);
    pid = -1;
  }
};

/* Starts argv with DISPLAY=display (when not empty); fd_out, when not -1,
** becomes the program's descriptor 3. */
pid_t programm_starten(const std::vector<std::string>& argv, const std::string& display, int fd_out = -1) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (fd_out >= 0) {
    ::dup2(fd_out, 3);
  }
  const int null = ::open("/dev/null", O_RDWR);
  ::dup2(null, 0);
  ::dup2(null, 1);
  ::dup2(null, 2);
  if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
  std::vector<char*> a;
  for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  ::execvp(a[0], a.data());
  ::_exit(127);
}

bool programm_da(const char* name) {
  return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

/* An X server of the test's own (a free display of its choice, given
** through -displayfd): ":N", or "" when it did not start. */
std::string xvfb_starten(Prozess* p) {
  int fds[2];
  if (::pipe(fds) != 0) return "";
  p->pid = programm_starten({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, "", fds[1]);
  ::close(fds[1]);
  std::string nummer;
  const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline_ms(10000));
  while (nummer.find('\n') == std::string::npos && std::chrono::steady_clock::now() < ende) {
    pollfd pf{fds[0], POLLIN, 0};
    if (::poll(&pf, 1, 100) <= 0) continue;
    char c[16];
    const ssize_t n = ::read(fds[0], c, sizeof c);
    if (n <= 0) break;
    nummer.append(c, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  if (nummer.find('\n') == std::string::npos) return "";
  return ":" + nummer.substr(0, nummer.find('\n'));
}

/* A property of 32-bit items of a window (longs, as Xlib hands them). */
std::vector<long> eigenschaft(Display* d, Window w, const char* name) {
  const Atom a = XInternAtom(d, name, False);
  Atom typ;
  int format;
  unsigned long n, rest;
  unsigned char* daten = nullptr;
  std::vector<long> v;
  if (XGetWindowProperty(d, w, a, 0, 1 << 20, False, AnyPropertyType, &typ, &format, &n, &rest, &daten) == Success &&
      daten && format == 32)
    v.assign(reinterpret_cast<long*>(daten), reinterpret_cast<long*>(daten) + n);
  if (daten) XFree(daten);
  return v;
}

/* The top-level window of process pid that is shown, or 0. */
Window fenster_von(Display* d, pid_t pid) {
  Window root = DefaultRootWindow(d), parent, *kinder = nullptr;
  unsigned int n = 0;
  Window gefunden = 0;
  std::vector<Window> offen{root};
  while (!offen.empty() && !gefunden) {
    const Window w = offen.back();
    offen.pop_back();
    if (!XQueryTree(d, w, &root, &parent, &kinder, &n)) continue;
    for (unsigned int i = 0; i < n; ++i) {
      const std::vector<long> p = eigenschaft(d, kinder[i], "_NET_WM_PID");
      XWindowAttributes a;
      if (!p.empty() && p[0] == pid && XGetWindowAttributes(d, kinder[i], &a) && a.map_state == IsViewable) {
        gefunden = kinder[i];
        break;
      }
      offen.push_back(kinder[i]);
    }
    if (kinder) XFree(kinder);
    kinder = nullptr;
  }
  return gefunden;
}

/* The test's connection to display: a window that goes while the test
** walks the tree or reads its properties (the window manager's frames
** and the toolkit's helper windows come and go) is no error of the test:
** the failed request answers nothing, where Xlib's own handler would end
** the test process. */
Display* verbinden(const std::string& display) {
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  return XOpenDisplay(display.c_str());
}

/* A place on the screen: left, top, right, bottom. */
struct Platz {
  int left = 0, top = 0, right = 0, bottom = 0;
};

/* The window's place on the screen (frame of its own included). */
Platz platz(Display* d, Window w) {
  XWindowAttributes a{};
  XGetWindowAttributes(d, w, &a);
  int x = 0, y = 0;
  Window kind;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &kind);
  return Platz{x, y, x + a.width, y + a.height};
}

/* Asks the window to close, as the desktop's close button does. */
void schliessen(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XFlush(d);
}

/* Asks the window manager to maximise the window (EWMH). */
void maximieren(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 1; /* add */
  e.xclient.data.l[1] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False));
  e.xclient.data.l[2] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  e.xclient.data.l[3] = 1;
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(d);
}

bool maximiert(Display* d, Window w) {
  const long vert = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False));
  for (long a : eigenschaft(d, w, "_NET_WM_STATE"))
    if (a == vert) return true;
  return false;
}

/* An X server of the test's own with openbox managing it, connected to:
** the window manager has announced itself on the root window. */
void mit_fenstermanager(Prozess* x, Prozess* wm, std::string* display, Display** d) {
  *display = xvfb_starten(x);
  ASSERT_FALSE(display->empty()) << "Xvfb did not start";
  *d = verbinden(*display);
  ASSERT_NE(*d, nullptr);
  wm->pid = programm_starten({"openbox"}, *display);
  ASSERT_TRUE(wait_until([&] { return !eigenschaft(*d, DefaultRootWindow(*d), "_NET_SUPPORTING_WM_CHECK").empty(); },
                         10000, 20));
}

class Desktop : public zolm_wb::Werkbank {
 protected:
  /* The key=value lines of section [zolm] of the settings file the
  ** workbench writes at its end (gr_ini_filename, in the start directory). */
  std::map<std::string, std::string> einstellungen() {
    std::map<std::string, std::string> m;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      if (e.path().extension() != ".ini") continue;
      for (const std::string& z : zeilen(e.path().filename().string())) {
        const size_t gl = z.find('=');
        if (gl != std::string::npos) m[z.substr(0, gl)] = z.substr(gl + 1);
      }
    }
    return m;
  }

  /* zolmgen on display, until its main window is shown and idle (its
  ** snapshot "start" written): the process and the window. Its script then
  ** waits for a program message that never comes: a script that ran out
  ** would close the window at the next wait for input (the end of input),
  ** and the desktop's move and close would come too late. Only the desktop
  ** closes it. */
  void workbench_zeigen(Display* d, const std::string& display, pid_t* pid, Window* w) {
    std::filesystem::remove(dir_ + "/start.png");
    *pid = starten_ohne_warten("snap start\nwait message\n", {"ZOLM_DISPLAY=sdl", "DISPLAY=" + display, "ZOLMINI=" + dir_},
                               600);
    ASSERT_GT(*pid, 0);
    ASSERT_TRUE(wait_until([&] { return std::filesystem::exists(dir_ + "/start.png") && (*w = fenster_von(d, *pid)); },
                           30000, 50))
        << datei("stderr.txt");
  }

  /* Closes the window as the desktop does and waits for the workbench's
  ** end: its exit code. */
  int workbench_schliessen(Display* d, Window w, pid_t pid) {
    schliessen(d, w);
    int code = -1;
    if (win::wait_process(pid, deadline_ms(60000), &code) != 1) {
      ::kill(pid, SIGKILL);
      win::wait_process(pid, 10000, &code);
      return -2;
    }
    return code;
  }
};

/* The window tells the desktop what its frame allows: a sizing frame (its
** least size below its greatest), a maximise box, no decoration of the
** window manager's (it draws its own), its icon, and no owner: it is
** transient for no window, not even the root window, which an X server
** without a window manager made SDL choose. A desktop that moves and
** resizes it finds the window system there too: the settings the
** workbench writes at its end hold the place the desktop gave it and the
** size the window had on the screen, even when the close comes at once
** after the move (the X server reports the move before the close). */
TEST_F(Desktop, TheWorkbenchWindowIsSizableHasItsIconAndTakesThePlaceTheDesktopGivesIt) {
  if (!programm_da("Xvfb")) {
    if (std::getenv("CI")) FAIL() << "Xvfb is not installed";
    GTEST_SKIP() << "Xvfb is not installed";
  }
  Prozess x;
  const std::string display = xvfb_starten(&x);
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  Display* d = verbinden(display);
  ASSERT_NE(d, nullptr);
  pid_t pid;
  Window w = 0;
  ASSERT_NO_FATAL_FAILURE(workbench_zeigen(d, display, &pid, &w));

  XSizeHints hints{};
  long geliefert = 0;
  ASSERT_TRUE(XGetWMNormalHints(d, w, &hints, &geliefert));
  EXPECT_TRUE(!(hints.flags & PMaxSize) ||
              (hints.max_width > hints.min_width && hints.max_height > hints.min_height))
      << "fixed size " << hints.min_width << " x " << hints.min_height;
  Window fuer = 0;
  EXPECT_FALSE(XGetTransientForHint(d, w, &fuer)) << "transient for window " << fuer;
  const std::vector<long> motif = eigenschaft(d, w, "_MOTIF_WM_HINTS");
  ASSERT_GE(motif.size(), 3u);
  EXPECT_TRUE(motif[0] & 2) << "decorations not given";
  EXPECT_EQ(motif[2], 0) << "decorations of the window manager";
  /* the icon: width, height, then ARGB; the workbench's orange "Z" on
  ** transparent ground */
  const std::vector<long> icon = eigenschaft(d, w, "_NET_WM_ICON");
  ASSERT_GE(icon.size(), 2u);
  ASSERT_EQ(icon.size(), 2u + static_cast<size_t>(icon[0] * icon[1]));
  EXPECT_EQ(icon[0], 32);
  int deckend = 0, durchsichtig = 0;
  for (size_t i = 2; i < icon.size(); ++i) ((icon[i] >> 24 & 0xFF) == 0xFF ? deckend : durchsichtig)++;
  EXPECT_GT(deckend, 100);
  EXPECT_GT(durchsichtig, 100);

  /* the desktop moves and resizes it */
  const Platz vorher = platz(d, w);
  XMoveResizeWindow(d, w, 60, 40, 900, 700);
  XSelectInput(d, w, StructureNotifyMask);
  XSync(d, False);
  ASSERT_TRUE(wait_until([&] { return platz(d, w).left == 60 && platz(d, w).top == 40; }, 10000, 20));
  Platz zuletzt = platz(d, w);
  ASSERT_EQ(workbench_schliessen(d, w, pid), 0) << datei("stderr.txt");
  /* the window's last place on the screen: the last configuration the X
  ** server reported before the window went */
  for (XEvent e; XPending(d);) {
    XNextEvent(d, &e);
    if (e.type == ConfigureNotify && e.xconfigure.window == w)
      zuletzt = Platz{e.xconfigure.x, e.xconfigure.y, e.xconfigure.x + e.xconfigure.width,
                     e.xconfigure.y + e.xconfigure.height};
  }
  std::map<std::string, std::string> ein = einstellungen();
  EXPECT_EQ(ein["mainpos_x"], "60");
  EXPECT_EQ(ein["mainpos_y"], "40");
  EXPECT_EQ(ein["sizemax"], "0");
  EXPECT_EQ(ein["pixel_x"], std::to_string(zuletzt.right - zuletzt.left)) << "the window system's width";
  EXPECT_EQ(ein["pixel_y"], std::to_string(zuletzt.bottom - zuletzt.top)) << "the window system's height";
  EXPECT_NE(ein["pixel_y"], std::to_string(vorher.bottom - vorher.top)) << "the size the desktop gave was not taken";
  XCloseDisplay(d);
  EXPECT_EQ(unsauber(), "");
}

/* A window manager maximises the window: the window system maximises it
** too (its next start is maximised) and draws it in the place the window
** manager gave, the whole screen here. */
TEST_F(Desktop, AWindowManagerMaximisesTheWorkbenchWindow) {
  if (!programm_da("Xvfb") || !programm_da("openbox")) GTEST_SKIP() << "Xvfb or openbox is not installed";
  Prozess x, wm;
  std::string display;
  Display* d = nullptr;
  ASSERT_NO_FATAL_FAILURE(mit_fenstermanager(&x, &wm, &display, &d));
  pid_t pid;
  Window w = 0;
  ASSERT_NO_FATAL_FAILURE(workbench_zeigen(d, display, &pid, &w));
  maximieren(d, w);
  ASSERT_TRUE(wait_until([&] { return maximiert(d, w) && platz(d, w).right - platz(d, w).left == 1280; }, 10000, 20));
  ASSERT_EQ(workbench_schliessen(d, w, pid), 0) << datei("stderr.txt");
  std::map<std::string, std::string> ein = einstellungen();
  EXPECT_EQ(ein["sizemax"], "1");
  EXPECT_EQ(ein["pixel_x"], "1280");
  EXPECT_EQ(ein["pixel_y"], "1024");
  XCloseDisplay(d);
  EXPECT_EQ(unsauber(), "");
}

/* The geometry of the main window in a dump: "x X y Y w W h H" of its first
** line, as a place (left, top, right, bottom). */
Platz dump_platz(const std::string& dump) {
  Platz p;
  const std::string z = dump.substr(0, dump.find('\n'));
  const auto zahl = [&](const char* wort) {
    const size_t i = z.find(wort);
    return i == std::string::npos ? -99999 : std::stoi(z.substr(i + std::strlen(wort)));
  };
  p.left = zahl(" x ");
  p.top = zahl(" y ");
  p.right = p.left + zahl(" w ");
  p.bottom = p.top + zahl(" h ");
  return p;
}

/* Maximised by the window manager, the workbench draws its start screen
** again for the whole screen; at its end it notes the maximised state, and
** its next start is maximised with its frame inside its window: the
** window system's place is the window manager's (the whole screen, not
** the frame beyond the screen's edges that the window system would give a
** maximised window of its own), so the close box and the status line are
** on the screen. The screenshots of the two (the window system's picture of
** the screen) are the same: the start screen drawn for the maximised
** window, its logo included, in both. */
TEST_F(Desktop, AWorkbenchStartedMaximisedKeepsItsFrameInsideItsWindow) {
  if (!programm_da("Xvfb") || !programm_da("openbox")) GTEST_SKIP() << "Xvfb or openbox is not installed";
  Prozess x, wm;
  std::string display;
  Display* d = nullptr;
  ASSERT_NO_FATAL_FAILURE(mit_fenstermanager(&x, &wm, &display, &d));
  const std::vector<std::string> sdl = {"ZOLM_DISPLAY=sdl", "DISPLAY=" + display, "ZOLMINI=" + dir_};
  /* the first run, maximised by the window manager; its script goes on
  ** with a program message once the window manager has done it (the start
  ** screen's drawing after a resize is due 500 ms later) */
  pid_t pid = starten_ohne_warten("snap start\nwait message\nwait 1000\nsnap maximiert\nwait message\n", sdl, 600);
  ASSERT_GT(pid, 0);
  Window w = 0;
  ASSERT_TRUE(wait_until([&] { return std::filesystem::exists(dir_ + "/start.png") && (w = fenster_von(d, pid)); },
                         30000, 50))
      << datei("stderr.txt");
  maximieren(d, w);
  ASSERT_TRUE(wait_until([&] { return maximiert(d, w) && platz(d, w).right - platz(d, w).left == 1280; }, 10000, 20));
  ASSERT_TRUE(nachricht(pid));
  ASSERT_TRUE(erscheint(dir_ + "/maximiert.png")) << datei("stderr.txt");
  ASSERT_EQ(workbench_schliessen(d, w, pid), 0) << datei("stderr.txt");
  ASSERT_EQ(einstellungen()["sizemax"], "1");

  /* the next start: maximised at once */
  pid = starten_ohne_warten("wait 1000\ndump neu\nsnap neu\nwait message\n", sdl, 600);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(wait_until([&] { return std::filesystem::exists(dir_ + "/neu.png") && (w = fenster_von(d, pid)); },
                         30000, 50))
      << datei("stderr.txt");
  const Platz x_platz = platz(d, w), eigener = dump_platz(datei("neu.txt"));
  EXPECT_TRUE(maximiert(d, w));
  EXPECT_EQ(x_platz.right - x_platz.left, 1280);
  EXPECT_EQ(x_platz.bottom - x_platz.top, 1024);
  EXPECT_EQ(eigener.left, x_platz.left) << datei("neu.txt").substr(0, 200);
  EXPECT_EQ(eigener.top, x_platz.top) << datei("neu.txt").substr(0, 200);
  EXPECT_EQ(eigener.right, x_platz.right) << "the frame is wider than the window";
  EXPECT_EQ(eigener.bottom, x_platz.bottom) << "the frame is higher than the window";
  EXPECT_NE(datei("neu.txt").find(" maximized"), std::string::npos);
  EXPECT_TRUE(datei("neu.png") == datei("maximiert.png")) << "the screens differ: " << dir_;
  ASSERT_EQ(workbench_schliessen(d, w, pid), 0) << datei("stderr.txt");
  EXPECT_EQ(einstellungen()["pixel_x"], "1280");
  EXPECT_EQ(einstellungen()["pixel_y"], "1024");
  XCloseDisplay(d);
  EXPECT_EQ(unsauber(), "");
}

}  // namespace
