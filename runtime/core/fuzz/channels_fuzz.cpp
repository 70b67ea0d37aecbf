/*
** Fuzz target: files that programs read through channels, and PRINT USING
** pictures. The input is written as a text file and read back with LINE
** INPUT, INPUT # and EOF until its end; then it serves as the picture of
** string and number items printed to a channel. Nothing may crash, and a
** read must end.
*/
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/kernel.h"
#include "zolm.h"

extern "C" void zolm_test_program_init(int table_size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string dir = [] {
    std::string tmpl = win::native_path(win::temp_directory()) + "/zolm-channels-fuzz-XXXXXX";
    zolm_test_program_init(10);
    win_err_fl = 1;
    if (!mkdtemp(tmpl.data())) abort();
    return tmpl;
  }();
  std::string in = dir + "/in.txt";
  std::string out = dir + "/out.txt";
  FILE* f = std::fopen(in.c_str(), "wb");
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  hilf_frei = akt_frei = 0;
  if (__zoopen(1, in.c_str(), "i", 0, 0) == 0) {
    for (int i = 0; i < 100000 && __eof(1) == 0; ++i) {
      if (i % 3 == 0) __linp(1);
      else if (i % 3 == 1) __ainp(1);
      else __ninp(1);
      hilf_frei = 0;
    }
    __zoclose(1);
  }
  std::string picture(reinterpret_cast<const char*>(data), size > 200 ? 200 : size);
  std::string::size_type z = picture.find('\0');
  if (z != std::string::npos) picture.resize(z);
  if (__zoopen(2, out.c_str(), "o", 0, 0) == 0) {
    for (int item = 1; item <= 4; ++item) {
      __pra(2, picture.c_str(), item, __konst("Wert"), ";");
      __prn(2, picture.c_str(), item, -1234.5678 * item, ",");
      __prl(2, picture.c_str(), item, 99999999L * item, " ");
      hilf_frei = 0;
    }
    __zoclose(2);
  }
  return 0;
}
