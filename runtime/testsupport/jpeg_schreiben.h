/*
** JPEG files for tests and benchmarks, written by libjpeg's own encoder
** (an independent tool: the run time only decodes). Header only; the user
** links libjpeg.
*/
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

/* After the platform headers: libjpeg defines TRUE and FALSE as macros. */
#include <jpeglib.h>

namespace zolm_test {

struct JpegArt {
  J_COLOR_SPACE raum = JCS_RGB; /* grey, RGB or CMYK, stored as given */
  int komponenten = 3;
  int qualitaet = 100;
  bool voll = false;            /* no chroma subsampling */
  bool progressiv = false;
  int x_dichte = 1, y_dichte = 1;
};

/* Writes a w x h JPEG file; muster(x, y, samples) gives each pixel. */
inline bool jpeg_schreiben(const std::string& pfad, int w, int h, const JpegArt& a,
                           const std::function<void(int, int, unsigned char*)>& muster) {
  FILE* f = std::fopen(pfad.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct c;
  jpeg_error_mgr fehler;
  c.err = jpeg_std_error(&fehler);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = a.komponenten;
  c.in_color_space = a.raum;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, a.qualitaet, TRUE);
  if (a.voll) {
    for (int i = 0; i < c.num_components; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  }
  c.X_density = static_cast<UINT16>(a.x_dichte);
  c.Y_density = static_cast<UINT16>(a.y_dichte);
  if (a.progressiv) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> zeile(static_cast<size_t>(w) * a.komponenten);
  while (c.next_scanline < c.image_height) {
    for (int x = 0; x < w; ++x)
      muster(x, static_cast<int>(c.next_scanline), &zeile[static_cast<size_t>(x) * a.komponenten]);
    JSAMPROW z = zeile.data();
    jpeg_write_scanlines(&c, &z, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::fclose(f);
  return true;
}

}  // namespace zolm_test
