/*
** Speed of pictures: a 1920 x 1080 JPEG and the same picture as a 24-bit
** .bmp file loaded by name and drawn, and the redraw of a picture that the
** cache holds, against the same work done bare: the JPEG file decoded by
** libjpeg-turbo (the same settings: fast integer DCT, no fancy
** upsampling, rows into one bitmap) and that bitmap drawn on the same
** surface. Every phase starts on a surface cleared to black outside its
** time. The phases alternate over several rounds; the medians and the
** ratios to the bare work are printed.
** Aims: loading and drawing within 1.3 times the bare work; a cached
** redraw under 2 ms. The load and the CPU time are printed beside them.
**
**     bench-pictures [--rounds R]      (9)
**
** The work is checked: the bare decoding gives every pixel, and each drawing
** (the bare one too) puts the picture's pixels on the surface, sampled
** against the bare decoding; the run ends with status
** 1 otherwise.
*/
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "graphics/grafik.h"
#include "platform/kernel.h"
#include "testsupport/jpeg_schreiben.h"

using namespace win;

namespace {

constexpr int W = 1920, H = 1080;

double jetzt_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/* A photograph-like picture: smooth gradients with fine noise. */
void jpeg_schreiben(const std::string& pfad) {
  unsigned zufall = 12345;
  zolm_test::JpegArt a;
  a.qualitaet = 85;
  zolm_test::jpeg_schreiben(pfad, W, H, a, [&](int x, int y, unsigned char* p) {
    zufall = zufall * 1103515245u + 12345u;
    const int n = static_cast<int>((zufall >> 16) & 15);
    p[0] = static_cast<unsigned char>((x * 255 / W + n) & 255);
    p[1] = static_cast<unsigned char>((y * 255 / H + 2 * n) & 255);
    p[2] = static_cast<unsigned char>(((x + y) / 12 + n) & 255);
  });
}

/* libjpeg-turbo decoding the file into one row buffer (RGB, or BGR as a
** device-independent bitmap holds it). */
void nackt_dekodieren(const std::string& pfad, std::vector<unsigned char>& puffer, bool bgr = false) {
  jpeg_decompress_struct d;
  jpeg_error_mgr e;
  d.err = jpeg_std_error(&e);
  jpeg_create_decompress(&d);
  FILE* f = std::fopen(pfad.c_str(), "rb");
  jpeg_stdio_src(&d, f);
  jpeg_read_header(&d, TRUE);
  d.dct_method = JDCT_IFAST;
  d.do_fancy_upsampling = FALSE;
  if (bgr) d.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&d);
  const size_t zeile = static_cast<size_t>(d.output_width) * d.output_components;
  puffer.resize(zeile * d.output_height);
  while (d.output_scanline < d.output_height) {
    JSAMPROW z = puffer.data() + zeile * d.output_scanline;
    jpeg_read_scanlines(&d, &z, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  std::fclose(f);
}

/* The reference: the same work as loading and drawing, done bare: the
** file decoded by libjpeg-turbo into one top-down 24-bit bitmap and that
** put on the surface. */
void nackt_malen(const std::string& pfad, std::vector<unsigned char>& puffer, HDC ziel) {
  nackt_dekodieren(pfad, puffer, true);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = W;
  bi.bmiHeader.biHeight = -H;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(ziel, 0, 0, W, H, 0, 0, 0, H, puffer.data(), &bi, DIB_RGB_COLORS);
}

/* Loads a picture by name as a record and draws it at its natural size. */
void laden_und_malen(const std::string& name, HDC ziel) {
  int err = 0;
  PICREC* r = __picrec_load(-1, name.c_str(), &err);
  bench::pruefen(r != nullptr, "%s cannot be loaded (%d)", name.c_str(), err);
  __picrec_draw(1, r, ziel, 1, 0, 0, 0, 0, 0);
  __picrec_free(r);
}

using bench::median;

/* Ends the run unless the surface shows the decoded picture: 64 pixels
** spread over it, each channel within 40 of the bare decoding (the drawing
** may decode and round a little differently). */
void bild_pruefen(HDC ziel, const std::vector<unsigned char>& puffer, const char* was) {
  bench::pruefen(puffer.size() == static_cast<size_t>(W) * H * 3, "the bare decoding gave %zu bytes", puffer.size());
  for (int i = 0; i < 64; ++i) {
    const int x = 7 + i * 29 % (W - 14), y = 5 + i * 17 % (H - 10);
    const COLORREF c = GetPixel(ziel, x, y);
    const unsigned char* p = &puffer[(static_cast<size_t>(y) * W + x) * 3];
    const int d = std::max({std::abs(GetRValue(c) - p[0]), std::abs(GetGValue(c) - p[1]), std::abs(GetBValue(c) - p[2])});
    bench::pruefen(d <= 40, "%s: pixel %d,%d is %06x, the picture's %02x%02x%02x", was, x, y, static_cast<unsigned>(c),
                   p[0], p[1], p[2]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-pictures [--rounds R]"};
  o.nur({"--rounds"});
  const int runden = o.zahl("--rounds", 9);
  bench::start();
  setenv("ZOLM_DISPLAY", "headless", 1);
  const std::string dir = temp_directory() + "/zolm_bench_pictures_" + std::to_string(current_process_id());
  make_directory(dir);
  const std::string jpg = dir + "/foto.jpg", bmp = dir + "/foto.bmp", zweit = dir + "/zweit.jpg";
  jpeg_schreiben(jpg);
  copy_file(jpg, zweit, false);
  char text[256];
  HGLOBAL dib = __read_jpeg(jpg.c_str(), text);
  __save_dib(dib, bmp.c_str());
  __free_dib(dib);

  HDC scr = GetDC(nullptr);
  HDC ziel = CreateCompatibleDC(scr);
  HBITMAP flaeche = CreateCompatibleBitmap(scr, W, H);
  ReleaseDC(nullptr, scr);
  HGDIOBJ alt = SelectObject(ziel, flaeche);

  /* The cached picture (a file of its own, so that the loads above never
  ** find it in the cache): a record of the cache that the redraw draws. */
  zgr::bildcache_fl = 1;
  int err = 0;
  PICREC* gecacht = __picrec_load(-1, zweit.c_str(), &err);
  zgr::bildcache_fl = 0;

  /* the picture's pixels, to check every drawing against */
  std::vector<unsigned char> puffer, bgr;
  nackt_dekodieren(jpg, puffer);
  std::vector<double> t_nackt, t_jpeg, t_bmp, t_cache;
  /* every phase starts on a surface cleared to black, outside its time */
  for (int i = 0; i < runden + 1; ++i) {
    PatBlt(ziel, 0, 0, W, H, BLACKNESS);
    const double t0 = jetzt_ms();
    nackt_malen(jpg, bgr, ziel);
    const double t1 = jetzt_ms();
    bild_pruefen(ziel, puffer, "bare decoding and drawing");
    PatBlt(ziel, 0, 0, W, H, BLACKNESS);
    const double t1b = jetzt_ms();
    laden_und_malen(jpg, ziel);
    const double t2 = jetzt_ms();
    bild_pruefen(ziel, puffer, "JPEG");
    PatBlt(ziel, 0, 0, W, H, BLACKNESS);
    const double t2b = jetzt_ms();
    laden_und_malen(bmp, ziel);
    const double t3 = jetzt_ms();
    bild_pruefen(ziel, puffer, "BMP");
    PatBlt(ziel, 0, 0, W, H, BLACKNESS);
    const double t3b = jetzt_ms();
    for (int k = 0; k < 10; ++k) __picrec_draw(1, gecacht, ziel, 1, 0, 0, 0, 0, 0);
    const double t4 = jetzt_ms();
    bild_pruefen(ziel, puffer, "cached");
    if (i == 0) continue; /* the first round warms caches and the allocator */
    t_nackt.push_back(t1 - t0);
    t_jpeg.push_back(t2 - t1b);
    t_bmp.push_back(t3 - t2b);
    t_cache.push_back((t4 - t3b) / 10);
  }
  const double n = median(t_nackt), j = median(t_jpeg), b = median(t_bmp), c = median(t_cache);
  std::printf("pictures: bare libjpeg-turbo decode and draw:   %7.2f ms\n", n);
  std::printf("pictures: JPEG 1920x1080 loaded and drawn:     %7.2f ms  ratio %.2f (aim <= 1.30)\n", j, j / n);
  std::printf("pictures: BMP 1920x1080 loaded and drawn:      %7.2f ms  ratio %.2f\n", b, b / n);
  std::printf("pictures: cached 1920x1080 picture redrawn:    %7.2f ms  (aim < 2 ms)\n", c);
  std::printf("pictures: medians of %d rounds\n", runden);

  __picrec_free(gecacht);
  __piccache_free(nullptr);
  SelectObject(ziel, alt);
  DeleteObject(flaeche);
  DeleteDC(ziel);
  remove_file(jpg);
  remove_file(bmp);
  remove_file(zweit);
  remove_directory(dir);
  bench::urteil("every drawing showed the decoded picture");
  return 0;
}
