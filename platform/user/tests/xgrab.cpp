/*
** A helper for the tests that run under Xvfb: it starts a program and, when
** a trigger file appears (the program's own snapshot), writes what the X
** screen shows as a PNG. Comparing the two proves that the sdl back end put
** real windows with the program's pixels on the display, not only into its
** surfaces.
**
**   xgrab TRIGGER OUT.png PROGRAM [ARGUMENTS...]
**
** The trigger is taken as complete once its size stayed the same for two
** looks 50 ms apart; the program must keep its windows up for a moment
** after it (a scripted "wait"), and is stopped (SIGSTOP) while the screen
** is read, so that a busy machine that runs this helper late does not see
** the program's windows gone. The exit code is the program's; 125 when
** it could not be started. A screen that cannot be read leaves OUT.png
** unwritten and says so on stderr.
*/
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace {

long file_size(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

/* Writes the root window of $DISPLAY as PNG. */
bool grab(const char* out) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "xgrab: cannot open the display\n");
    return false;
  }
  Window root = DefaultRootWindow(d);
  XWindowAttributes a;
  XGetWindowAttributes(d, root, &a);
  XImage* img = XGetImage(d, root, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                          AllPlanes, ZPixmap);
  if (!img) {
    std::fprintf(stderr, "xgrab: cannot read the screen\n");
    XCloseDisplay(d);
    return false;
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, a.width, a.height);
  auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  const int stride = cairo_image_surface_get_stride(s) / 4;
  /* Component masks of a TrueColor visual, scaled to 8 bits each. */
  auto part = [](unsigned long v, unsigned long mask) -> uint32_t {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    unsigned long bits = mask >> shift;
    unsigned long c = (v & mask) >> shift;
    return static_cast<uint32_t>(bits == 0xFF ? c : c * 255 / bits);
  };
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      unsigned long v = XGetPixel(img, x, y);
      px[y * stride + x] = (part(v, img->red_mask) << 16) | (part(v, img->green_mask) << 8) |
                           part(v, img->blue_mask);
    }
  cairo_surface_mark_dirty(s);
  bool ok = cairo_surface_write_to_png(s, out) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  XDestroyImage(img);
  XCloseDisplay(d);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: xgrab TRIGGER OUT.png PROGRAM [ARGUMENTS...]\n");
    return 125;
  }
  const char* trigger = argv[1];
  const char* out = argv[2];
  pid_t pid = fork();
  if (pid < 0) return 125;
  if (pid == 0) {
    execvp(argv[3], argv + 3);
    _exit(125);
  }
  int status = 0;
  long last = -1;
  bool done = false, grabbed = false;
  /* until the trigger or the program's end (its own time limit ends it) */
  while (!done) {
    usleep(50000);
    if (waitpid(pid, &status, WNOHANG) == pid) {
      done = true;
      break;
    }
    long now = file_size(trigger);
    if (now > 0 && now == last) {
      kill(pid, SIGSTOP);
      grabbed = grab(out);
      kill(pid, SIGCONT);
      break;
    }
    last = now;
  }
  if (!grabbed) std::fprintf(stderr, "xgrab: the screen was not written (no trigger while the program ran)\n");
  if (!done) waitpid(pid, &status, 0);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
