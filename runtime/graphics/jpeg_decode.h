/*
** JPEG decoding through libjpeg (C interface of jpeg_decode.c).
**
** zjpeg_decode reads one JPEG/JFIF stream from an open file. Once the
** picture's size is known it asks the caller for the rows (anlegen: the
** width, the height, 8 bits grey or 24 bits blue-green-red, the file's
** density; it returns the address of the bottom row's first byte and the
** row stride, or null when there is no memory) and fills them bottom-up.
** The caller's routine must return normally: it may not throw or jump.
**
** Results: ZJPEG_OK; ZJPEG_FEHLER with libjpeg's message in text (256
** characters), also for a picture beyond the caps; ZJPEG_SPEICHER with
** "Can't allocate memory". libjpeg is done with the file in every case.
*/
#ifndef ZOLM_JPEG_DECODE_H
#define ZOLM_JPEG_DECODE_H

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { ZJPEG_OK = 0, ZJPEG_FEHLER = 1, ZJPEG_SPEICHER = 2 };
#define ZJPEG_MAX_SEITE 32767u
#define ZJPEG_MAX_PIXEL 50000000ull
#define ZJPEG_MAX_SCANS 500

struct zjpeg_ziel {
  void* ctx;
  unsigned char* (*anlegen)(void* ctx, unsigned width, unsigned height, int bits, unsigned x_density,
                            unsigned y_density, long* stride);
};

int zjpeg_decode(FILE* file, const struct zjpeg_ziel* ziel, char* text);

#ifdef __cplusplus
}
#endif

#endif
