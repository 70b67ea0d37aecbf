/*
** JPEG decoding through libjpeg, in C.
**
** libjpeg reports a fatal error by calling its error exit, which must not
** return; ours jumps back to the recovery point of zjpeg_decode with
** longjmp. Such a jump may only cross C frames: this file holds every call
** into libjpeg, and the caller's code (the packed DIB's allocation) runs
** between those calls, never below one, so no frame of the caller is ever
** skipped. The decoder is destroyed on every path.
**
** Settings: fast integer inverse DCT, no fancy upsampling, no colour
** quantisation. Grey files decode grey; RGB and YCbCr files decode to
** blue, green, red straight into the rows; Adobe CMYK and YCCK files
** decode to CMYK (stored inverted, as Adobe writes them), turned into blue,
** green, red by max(0, Y + K - 256) and so on. Rows land bottom-up.
*/
#include "graphics/jpeg_decode.h"

#include <setjmp.h>
#include <stdio.h>
#include <string.h>

#include <jpeglib.h>
#include <jerror.h>

/* The last message of the error exit. */
static char fehlertext[256];

struct fehler {
  struct jpeg_error_mgr pub;
  jmp_buf zurueck;
};

static void fehler_exit(j_common_ptr c) {
  struct fehler* f = (struct fehler*)c->err;
  char puffer[JMSG_LENGTH_MAX];
  (*c->err->format_message)(c, puffer);
  snprintf(fehlertext, sizeof fehlertext, "%s", puffer);
  longjmp(f->zurueck, 1);
}

/* A file of a few hundred bytes can ask for thousands of progressive scans,
** each a pass over the whole picture: more than a sane file has are an
** error. */
static void fortschritt(j_common_ptr c) {
  j_decompress_ptr d = (j_decompress_ptr)c;
  if (d->is_decompressor && d->input_scan_number > ZJPEG_MAX_SCANS) {
    c->err->msg_code = JERR_BAD_SCAN_SCRIPT;
    (*c->err->error_exit)(c);
  }
}

int zjpeg_decode(FILE* datei, const struct zjpeg_ziel* ziel, char* text) {
  struct jpeg_decompress_struct d;
  struct fehler f;
  struct jpeg_progress_mgr pm;
  JSAMPARRAY zeile = NULL;
  unsigned char* basis = NULL;
  long stride = 0;
  int ergebnis = ZJPEG_FEHLER;

  memset(&d, 0, sizeof d);
  d.err = jpeg_std_error(&f.pub);
  f.pub.error_exit = fehler_exit;
  if (setjmp(f.zurueck)) {
    snprintf(text, 256, "%s", fehlertext);
    jpeg_destroy_decompress(&d);
    return ZJPEG_FEHLER;
  }
  jpeg_create_decompress(&d);
  pm.progress_monitor = fortschritt;
  d.progress = &pm;
  jpeg_stdio_src(&d, datei);
  jpeg_read_header(&d, TRUE);

  d.dct_method = JDCT_IFAST;
  d.do_fancy_upsampling = FALSE;
  d.quantize_colors = FALSE;
  d.dither_mode = JDITHER_FS;
  d.two_pass_quantize = FALSE;
  if (d.jpeg_color_space == JCS_GRAYSCALE) {
    d.out_color_space = JCS_GRAYSCALE;
  } else if (d.out_color_space == JCS_RGB) {
    /* The same bytes as reading RGB and writing each pixel backwards, in
    ** one step. */
    d.out_color_space = JCS_EXT_BGR;
  }
  if (d.image_width > ZJPEG_MAX_SEITE || d.image_height > ZJPEG_MAX_SEITE ||
      (unsigned long long)d.image_width * d.image_height > ZJPEG_MAX_PIXEL) {
    snprintf(text, 256, "%s", "Image too large");
    jpeg_destroy_decompress(&d);
    return ZJPEG_FEHLER;
  }
  jpeg_start_decompress(&d);

  {
    const int cmyk = d.out_color_space == JCS_CMYK;
    const int bits = d.out_color_space == JCS_GRAYSCALE ? 8 : 24;
    zeile = (*d.mem->alloc_sarray)((j_common_ptr)&d, JPOOL_IMAGE,
                                   d.output_width * (JDIMENSION)d.output_components, 1);
    basis = ziel->anlegen(ziel->ctx, d.output_width, d.output_height, bits, d.X_density, d.Y_density, &stride);
    if (!basis) {
      snprintf(text, 256, "%s", "Can't allocate memory");
      ergebnis = ZJPEG_SPEICHER;
    } else {
      while (d.output_scanline < d.output_height) {
        const JDIMENSION k = d.output_scanline;
        unsigned char* ziel_zeile = basis + (long)(d.output_height - 1 - k) * stride;
        JSAMPROW z = cmyk ? zeile[0] : ziel_zeile;
        jpeg_read_scanlines(&d, &z, 1);
        if (cmyk) {
          const unsigned char* q = zeile[0];
          JDIMENSION x;
          for (x = 0; x < d.output_width; ++x, q += 4) {
            const int c = q[0], m = q[1], y = q[2], s = q[3];
            ziel_zeile[3 * x] = (unsigned char)(y + s > 256 ? y + s - 256 : 0);
            ziel_zeile[3 * x + 1] = (unsigned char)(m + s > 256 ? m + s - 256 : 0);
            ziel_zeile[3 * x + 2] = (unsigned char)(c + s > 256 ? c + s - 256 : 0);
          }
        }
      }
      jpeg_finish_decompress(&d);
      ergebnis = ZJPEG_OK;
    }
  }
  jpeg_destroy_decompress(&d);
  return ergebnis;
}
