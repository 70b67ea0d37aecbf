/*
** Films: 16 films of PLAY_PICTURES at 150 ms, each of 4 JPEG frames of
** 320 x 240 (8 pictures in all), stepped frame by frame through their
** animation timers' messages and drawn, against decoding each of the 8
** pictures once (loaded by name with the picture cache off). The frames of
** a film stay in the picture cache, so a frame step costs a placement and
** a redraw, not a decoding: the aim is a frame under half a decoding. The
** rounds alternate; the medians of the CPU time per frame and per
** decoding, their ratio, the load and the process's CPU time are printed.
**
**     bench-films [--rounds R] [--steps S]      (7, 32 steps a film)
**
** The work is checked: every film starts with 0, a 17th returns -2, the
** films hold the 8 pictures in the cache and no step decodes one anew
** (the cache keeps its entries), a step changes the first film's pixels on
** the window, every film stops with 0; the run ends with status 1
** otherwise.
*/
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "core/window.h"
#include "graphics/grafik.h"
#include "platform/kernel.h"
#include "testsupport/jpeg_schreiben.h"
#include "testsupport/start.h"
#include "values/zstring.h"
#include "zolm.h"

using namespace win;

namespace {

constexpr int kFilme = 16, kBilder = 8, kBreite = 320, kHoehe = 240, kIntervall = 150;

/* A string variable holding the text (a statement releases temporaries). */
STRING text(const std::string& t) {
  STRING s = __hinit(static_cast<int>(t.size()) + 1);
  zolm::assign_text(s, t.data(), static_cast<int>(t.size()));
  return s;
}

/* Picture n: gradients with fine noise, a colour of its own. */
void bild_schreiben(const std::string& pfad, int n) {
  unsigned zufall = 777u + static_cast<unsigned>(n);
  zolm_test::JpegArt a;
  a.qualitaet = 85;
  zolm_test::jpeg_schreiben(pfad, kBreite, kHoehe, a, [&](int x, int y, unsigned char* p) {
    zufall = zufall * 1103515245u + 12345u;
    const int r = static_cast<int>((zufall >> 16) & 15);
    p[0] = static_cast<unsigned char>((x * 255 / kBreite + 30 * n + r) & 255);
    p[1] = static_cast<unsigned char>((y * 255 / kHoehe + r) & 255);
    p[2] = static_cast<unsigned char>((x + y + 50 * n) / 3 & 255);
  });
}

/* Entries the picture cache holds. */
int cache_eintraege() {
  int n = 0;
  for (PICCACHE_ENTRY* e : piccache) n += e != nullptr;
  return n;
}

/* Film f's list: 4 of the 8 pictures, starting at picture f % 8. */
std::string film_liste(int f) {
  std::string l;
  for (int i = 0; i < 4; ++i) l += (i ? ";" : "") + std::string("bild") + std::to_string((f + i) % kBilder) + ".jpg";
  return l;
}

/* The reference: the picture decoded by the run time's loader, past the
** cache, into a bitmap that is freed again. */
void dekodieren_einmal(const std::string& pfad) {
  std::string name = zgr::bildname(pfad.c_str());
  HPALETTE palette = nullptr;
  HGLOBAL dib = nullptr;
  int size[2] = {0, 0}, ff = 0, e = 0;
  HBITMAP bm = __load_bitmap(zolm::instanz, zolm::instanz, name.data(), &palette, size, &ff, &e, &dib);
  bench::pruefen(bm != nullptr && e == 0 && size[0] == kBreite && size[1] == kHoehe, "%s cannot be decoded (%d)",
                 pfad.c_str(), e);
  DeleteObject(bm);
  if (palette) DeleteObject(palette);
  __free_dib(dib);
}

/* A pixel inside the first film's place on the main window. */
COLORREF film_pixel() {
  HDC dc = GetDC(zolm::haupt_hwnd);
  const COLORREF c = GetPixel(dc, 20, 40);
  ReleaseDC(zolm::haupt_hwnd, dc);
  return c;
}

/* One frame step of every film, as the animation timers give it, then the
** window redraws what changed. */
void schritt_aller_filme() {
  for (int s = 0; s < kFilme; ++s) SendMessageA(zolm::haupt_hwnd, WM_TIMER, zolm::TIMER_ANIMATION + s, 0);
  UpdateWindow(zolm::haupt_hwnd);
  __pump();
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-films [--rounds R] [--steps S]"};
  o.nur({"--rounds", "--steps"});
  const int runden = o.zahl("--rounds", 7), schritte = o.zahl("--steps", 32);
  bench::start();
  set_env("ZOLM_DISPLAY", "headless");
  set_env("ZOLM_SCREEN", "1024x768");
  const std::string dir = temp_directory() + "/zolm_bench_films_" + std::to_string(current_process_id());
  make_directory(dir);
  for (int n = 0; n < kBilder; ++n) bild_schreiben(dir + "/bild" + std::to_string(n) + ".jpg", n);
  const std::string alt = current_directory();
  change_directory(dir);
  zolm_test::programm_starten("/opt/zolm/filme");

  std::vector<STRING> listen;
  for (int f = 0; f < kFilme; ++f) {
    listen.push_back(text(film_liste(f)));
    const int e = __play_pictures(1, kIntervall, 1 + (f / 4) * 6, 1 + (f % 4) * 20, 5, 18, 1, listen.back());
    bench::pruefen(e == 0, "film %d did not start: %d", f + 1, e);
  }
  STRING siebzehnter = text(film_liste(0));
  const int voll = __play_pictures(1, kIntervall, 30, 1, 5, 18, 1, siebzehnter);
  bench::pruefen(voll == -2, "a 17th film returned %d, not -2", voll);
  const int im_cache = cache_eintraege();
  bench::pruefen(im_cache >= kBilder, "the films hold %d pictures in the cache, not %d", im_cache, kBilder);

  const COLORREF vorher = film_pixel();
  schritt_aller_filme();
  bench::pruefen(film_pixel() != vorher, "the first film's frame did not change on the window (%06x)",
                 static_cast<unsigned>(vorher));
  std::vector<double> t_bild, t_dekodieren;
  for (int r = 0; r < runden + 1; ++r) {
    const bench::Zeit film = bench::messen([&] {
      for (int i = 0; i < schritte; ++i) schritt_aller_filme();
    });
    bench::pruefen(cache_eintraege() == im_cache, "a film step changed the cache (%d entries, %d before)",
                   cache_eintraege(), im_cache);
    const bench::Zeit dekodieren = bench::messen([&] {
      for (int n = 0; n < kBilder; ++n) dekodieren_einmal(dir + "/bild" + std::to_string(n) + ".jpg");
    });
    if (r == 0) continue; /* the first round warms caches and the allocator */
    t_bild.push_back(film.cpu * 1000 / (schritte * kFilme));
    t_dekodieren.push_back(dekodieren.cpu * 1000 / kBilder);
  }
  for (int f = 0; f < kFilme; ++f) {
    const int e = __play_pictures(0, kIntervall, 1 + (f / 4) * 6, 1 + (f % 4) * 20, 5, 18, 1, listen[f]);
    bench::pruefen(e == 0, "film %d did not stop: %d", f + 1, e);
  }
  const double b = bench::median(t_bild), d = bench::median(t_dekodieren);
  std::printf("films: decoding a 320x240 JPEG once:           %8.3f ms CPU\n", d);
  std::printf("films: one frame of 16 films at %d ms:        %8.3f ms CPU  ratio %.2f (aim < 0.50)\n", kIntervall, b,
              d > 0 ? b / d : 0.0);
  std::printf("films: medians of %d rounds, %d steps of %d films\n", runden, schritte, kFilme);

  change_directory(alt);
  for (int n = 0; n < kBilder; ++n) remove_file(dir + "/bild" + std::to_string(n) + ".jpg");
  remove_directory(dir);
  bench::urteil("every film started, stepped from the cache and stopped");
  return 0;
}
