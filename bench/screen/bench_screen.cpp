/*
** Speed of the text screen: an 80 x 25 screen written cell by cell with
** PRINT at a row and column (every cell recorded in the drawing list and
** drawn at once), the same with drawing suspended (recording alone), the
** cost per cell as the list fills (it must not grow with the list), and a
** full repaint of a dense screen from its drawing list. Runs the run time
** in this process on the headless display; prints figures.
**
** The repaints are measured against the bare drawing of the same cells: a
** window of the same size whose WM_PAINT fills its background and draws
** every cell of the list with one opaque TextOut in the cell's colours and
** font (for the screen written by rows: one per row). The two alternate,
** each round repeated, and the medians and their ratio are printed.
** The bare window goes through the system's own drawing calls; the second
** reference does without them: Cairo alone drawing the same cells (each
** cell's background rectangle and its text in a monospaced face of the
** cell's height) on an image surface of the window's size. The three
** alternate; the load and the CPU time are printed beside them.
** `--repaint N` only repaints the dense screen N times (for a profiler).
**
**     bench-screen [--rounds R]      (15)
**
** The work is checked: each repaint of the run time's window and of the
** bare window leaves the cells' text on the window (pixels in the text
** colours), and the Cairo surface gets ink; the run ends with status 1
** otherwise.
*/
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "core/drawlist.h"
#include "core/keys.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "testsupport/start.h"
#include "zolm.h"

using namespace win;

namespace {

constexpr int kZeilen = 25, kSpalten = 80;

using bench::ms_seit;

/* One screen written cell by cell; `runde` varies the characters and colours. */
void schirm(int runde) {
  for (int r = 1; r <= kZeilen; ++r) {
    for (int c = 1; c <= kSpalten; ++c) {
      __wfarb(1 + (r + c + runde) % 7);
      const char t[2] = {static_cast<char>('A' + (r * 7 + c + runde) % 26), 0};
      __print_at(r, c, t);
    }
  }
}

using bench::median;

/* ---------------------------------------------------------------- the bare drawing */

/* One text of the list as the bare window draws it: place, colours, font
** and the characters in the ANSI code page. */
struct Zelle {
  int x, y;
  COLORREF vg, hg;
  HFONT font;
  std::string text;
};
std::vector<Zelle> g_zellen;
COLORREF g_grund;

COLORREF palette_farbe(int n) {
  return RGB(zolm::palette[n][0], zolm::palette[n][1], zolm::palette[n][2]);
}

/* The texts of level 0 at the places the painter gives them. */
void zellen_lesen() {
  g_zellen.clear();
  zolm::zliste_fuer_alle(0, [](ZEICHENELEM* e) {
    if (e->art != '1') return;
    Zelle z;
    z.x = __spalte_pix(e->spalte, 0);
    z.y = __zeile_pix(e->zeile, 0);
    z.vg = palette_farbe(e->z.attribut & 15);
    z.hg = palette_farbe((e->z.attribut >> 4) & 7);
    z.font = zolm::schirm_font(e->z.font);
    z.text.assign(e->text, static_cast<size_t>(e->laenge));
    OemToCharA(z.text.data(), z.text.data());
    g_zellen.push_back(z);
  });
}

LRESULT bar_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r;
    GetClientRect(h, &r);
    HBRUSH b = CreateSolidBrush(g_grund);
    FillRect(dc, &r, b);
    DeleteObject(b);
    SetBkMode(dc, OPAQUE);
    HGDIOBJ alt = nullptr;
    HFONT jetzt = nullptr;
    for (const Zelle& z : g_zellen) {
      if (z.font != jetzt) {
        HGDIOBJ o = SelectObject(dc, z.font);
        if (!alt) alt = o;
        jetzt = z.font;
      }
      SetTextColor(dc, z.vg);
      SetBkColor(dc, z.hg);
      TextOutA(dc, z.x, z.y + 1, z.text.c_str(), static_cast<int>(z.text.size()));
    }
    if (alt) SelectObject(dc, alt);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

void neu_malen(HWND h) {
  InvalidateRect(h, nullptr, TRUE);
  UpdateWindow(h);
}

/* Pixels of window h's client area, every third row and column, that are
** not its background. */
int tinte(HWND h) {
  HDC dc = GetDC(h);
  RECT r;
  GetClientRect(h, &r);
  int n = 0;
  for (int y = 0; y < r.bottom; y += 3) {
    for (int x = 0; x < r.right; x += 3) {
      const COLORREF c = GetPixel(dc, x, y);
      if (c != CLR_INVALID && c != g_grund) ++n;
    }
  }
  ReleaseDC(h, dc);
  return n;
}

/* Cairo alone: the cells of g_zellen on an image surface of the window's
** size, in a monospaced face of the cell's height. */
struct CairoBild {
  cairo_surface_t* s = nullptr;
  cairo_t* cr = nullptr;
  std::vector<std::string> utf8;

  void anlegen(int w, int h) {
    s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cr = cairo_create(s);
    cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font_hoe);
  }
  /* The texts in UTF-8 (the ANSI code page's upper half as Latin-1). */
  void texte() {
    utf8.clear();
    for (const Zelle& z : g_zellen) {
      std::string u;
      for (unsigned char c : z.text) {
        if (c < 0x80) {
          u += static_cast<char>(c);
        } else {
          u += static_cast<char>(0xC0 | (c >> 6));
          u += static_cast<char>(0x80 | (c & 0x3F));
        }
      }
      utf8.push_back(u);
    }
  }
  static void farbe(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
  }
  void malen() {
    farbe(cr, g_grund);
    cairo_paint(cr);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    for (size_t i = 0; i < g_zellen.size(); ++i) {
      const Zelle& z = g_zellen[i];
      farbe(cr, z.hg);
      cairo_rectangle(cr, z.x, z.y + 1, static_cast<double>(font_brei) * static_cast<double>(z.text.size()), font_hoe);
      cairo_fill(cr);
      farbe(cr, z.vg);
      cairo_move_to(cr, z.x, z.y + 1 + fe.ascent);
      cairo_show_text(cr, utf8[i].c_str());
    }
    cairo_surface_flush(s);
  }
  /* Pixels, every third row and column, that are not the background. */
  int tinte() {
    const unsigned char* d = cairo_image_surface_get_data(s);
    const int st = cairo_image_surface_get_stride(s), w = cairo_image_surface_get_width(s),
              h = cairo_image_surface_get_height(s);
    const uint32_t grund = (static_cast<uint32_t>(GetRValue(g_grund)) << 16) |
                           (static_cast<uint32_t>(GetGValue(g_grund)) << 8) | GetBValue(g_grund);
    int n = 0;
    for (int y = 0; y < h; y += 3) {
      for (int x = 0; x < w; x += 3) {
        uint32_t p;
        std::memcpy(&p, d + y * st + x * 4, 4);
        if ((p & 0xFFFFFF) != grund) ++n;
      }
    }
    return n;
  }
  ~CairoBild() {
    if (cr) cairo_destroy(cr);
    if (s) cairo_surface_destroy(s);
  }
};
CairoBild g_cairo;

/* Repaints of the run time's window against repaints of the bare window
** drawing the same cells: medians of alternating rounds. */
void vergleich(const char* was, HWND bar, int runden, int je_runde) {
  HWND h = zolm::haupt_hwnd;
  zellen_lesen();
  g_cairo.texte();
  bench::Reihe rt, bare, cairo;
  const int mindestens = static_cast<int>(g_zellen.size() < 200 ? g_zellen.size() : 200);
  for (int r = 0; r < runden; ++r) {
    /* the order of the three turns from round to round */
    for (int k = 0; k < 3; ++k) {
      switch ((k + r) % 3) {
        case 0:
          rt.add(bench::messen([&] {
            for (int i = 0; i < je_runde; ++i) neu_malen(h);
          }));
          bench::pruefen(tinte(h) >= mindestens, "%s the run time's repaint left no text", was);
          break;
        case 1:
          bare.add(bench::messen([&] {
            for (int i = 0; i < je_runde; ++i) neu_malen(bar);
          }));
          bench::pruefen(tinte(bar) >= mindestens, "%s the bare window's repaint left no text", was);
          break;
        default:
          cairo.add(bench::messen([&] {
            for (int i = 0; i < je_runde; ++i) g_cairo.malen();
          }));
          bench::pruefen(g_cairo.tinte() >= mindestens, "%s Cairo drew no text", was);
      }
    }
  }
  const double a = rt.wand() * 1000 / je_runde, b = bare.wand() * 1000 / je_runde, c = cairo.wand() * 1000 / je_runde;
  std::printf("full repaint, %-22s %7.2f ms (CPU %.2f), %4zu texts: bare window %7.2f ms (CPU %.2f), ratio %.2f; "
              "Cairo alone %7.2f ms (CPU %.2f), ratio %.2f\n",
              was, a, rt.cpu() * 1000 / je_runde, g_zellen.size(), b, bare.cpu() * 1000 / je_runde, a / b, c,
              cairo.cpu() * 1000 / je_runde, a / c);
}

}  // namespace

int main(int argc, char** argv) {
  const bool nur_malen = argc == 3 && std::strcmp(argv[1], "--repaint") == 0;
  const bench::Optionen o{nur_malen ? 1 : argc, argv, "bench-screen [--rounds R] | --repaint N"};
  o.nur({"--rounds"});
  const int vergleichsrunden = o.zahl("--rounds", 15);
  bench::start();
  set_env("ZOLM_DISPLAY", "headless");
  set_env("ZOLM_SCREEN", "1024x768");
  const std::string ini = temp_directory() + "/zolm_bench_screen_" + std::to_string(current_process_id());
  make_directory(ini);
  set_env("ZOLMINI", ini.c_str());
  gr_mainsize_y = kZeilen;
  gr_mainsize_x = kSpalten;
  gr_noini = 1;
  zolm_test::programm_starten("/opt/zolm/benchscreen");
  win_standard = 0;
  __wfarb(1);
  __cls();
  __pump();
  std::printf("grid %d x %d, cell %d x %d pixels\n", kSpalten, kZeilen, font_brei, font_hoe + 1);
  HWND h = zolm::haupt_hwnd;
  if (nur_malen) {
    schirm(3);
    __pump();
    for (int i = std::atoi(argv[2]); i > 0; --i) neu_malen(h);
    remove_directory(ini);
    return 0;
  }

  /* Written and drawn at once, cell by cell. */
  const int runden = 20;
  auto t = std::chrono::steady_clock::now();
  for (int i = 0; i < runden; ++i) schirm(i);
  double ms = ms_seit(t);
  const double zellen = static_cast<double>(runden) * kZeilen * kSpalten;
  std::printf("cell by cell, drawn at once:   %10.0f cells/s  (%.2f us per cell, %d items in the list)\n",
              zellen / (ms / 1000.0), ms * 1000.0 / zellen, zolm::zliste_anzahl(0));

  /* Recording alone (drawing suspended). */
  zolm::zeichnen_aus = 1;
  t = std::chrono::steady_clock::now();
  for (int i = 0; i < runden * 5; ++i) schirm(i);
  ms = ms_seit(t);
  zolm::zeichnen_aus = 0;
  std::printf("cell by cell, recorded only:   %10.0f cells/s  (%.2f us per cell)\n", zellen * 5 / (ms / 1000.0),
              ms * 1000.0 / (zellen * 5));

  /* The cost of a cell while the list fills: a quarter, half and full screen. */
  __cls();
  zolm::zeichnen_aus = 1;
  for (int viertel = 1; viertel <= 4; ++viertel) {
    const int von = (viertel - 1) * kZeilen / 4 + 1, bis = viertel * kZeilen / 4;
    t = std::chrono::steady_clock::now();
    for (int wdh = 0; wdh < 50; ++wdh) {
      for (int r = von; r <= bis; ++r) {
        for (int c = 1; c <= kSpalten; ++c) {
          const char s[2] = {static_cast<char>('a' + (c + wdh) % 26), 0};
          __print_at(r, c, s);
        }
      }
    }
    ms = ms_seit(t);
    const double n = 50.0 * (bis - von + 1) * kSpalten;
    std::printf("  rows %2d..%2d with %4d items already listed: %.2f us per cell\n", von, bis,
                (von - 1) * kSpalten, ms * 1000.0 / n);
  }
  zolm::zeichnen_aus = 0;

  /* The bare window: the main window's client size, its background. */
  WNDCLASSA wc{};
  wc.lpfnWndProc = bar_proc;
  wc.lpszClassName = "bench_bar";
  RegisterClassA(&wc);
  RECT cr;
  GetClientRect(h, &cr);
  RECT wr = cr;
  AdjustWindowRectEx(&wr, WS_OVERLAPPEDWINDOW, FALSE, 0);
  HWND bar = CreateWindowExA(0, "bench_bar", "bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, wr.right - wr.left,
                             wr.bottom - wr.top, nullptr, nullptr, nullptr, nullptr);
  g_grund = palette_farbe(0);
  g_cairo.anlegen(cr.right, cr.bottom);

  /* Full repaints of a dense screen (one item per cell) from the list. */
  __cls();
  schirm(3);
  __pump();
  vergleich("one text per cell:", bar, vergleichsrunden, 10);

  /* The same screen written row by row (25 items). */
  __cls();
  for (int r = 1; r <= kZeilen; ++r) {
    __wfarb(1 + r % 7);
    std::string zeile;
    for (int c = 1; c <= kSpalten; ++c) zeile += static_cast<char>('A' + (r * 7 + c) % 26);
    __print_at(r, 1, zeile.c_str());
  }
  __pump();
  vergleich("one text per row:", bar, vergleichsrunden, 10);
  DestroyWindow(bar);
  remove_directory(ini);
  bench::urteil("every repaint and the Cairo drawing left the cells' text");
  return 0;
}
