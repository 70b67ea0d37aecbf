/*
** Fuzz target: profile (ini) files as another program may have left them.
** Reads every section and key of arbitrary file contents and writes a key
** back; nothing may crash and a written key must read back.
*/
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kernel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string path = [] {
    std::string tmpl = win::native_path(win::temp_directory()) + "/zolm-profile-fuzz-XXXXXX";
    if (!mkdtemp(tmpl.data())) abort();
    return tmpl + "/f.ini";
  }();
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  char sections[4096], keys[4096], value[256];
  unsigned long n = win::GetPrivateProfileStringA(nullptr, nullptr, "", sections, sizeof sections, path.c_str());
  for (unsigned long i = 0; i < n && sections[i]; i += std::strlen(sections + i) + 1) {
    unsigned long k = win::GetPrivateProfileStringA(sections + i, nullptr, "", keys, sizeof keys, path.c_str());
    for (unsigned long j = 0; j < k && keys[j]; j += std::strlen(keys + j) + 1) {
      win::GetPrivateProfileStringA(sections + i, keys + j, "", value, sizeof value, path.c_str());
    }
  }
  if (win::WritePrivateProfileStringA("zolm", "fuzz", "1", path.c_str())) {
    win::GetPrivateProfileStringA("zolm", "fuzz", "", value, sizeof value, path.c_str());
    if (std::strcmp(value, "1") != 0) __builtin_trap();
  }
  return 0;
}
