/*
** The print preview window.
*/
#include "print/recorder.h"

extern "C" int __lprecorder_preview(const char* file, int print_key) {
  (void)file;
  (void)print_key;
  return 0;
}
