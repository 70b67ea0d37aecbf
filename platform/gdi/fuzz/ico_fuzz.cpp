/*
** Fuzz target: icon files as a program's folder may hold them. Every input
** is read as an .ico file (each wanted size once); an icon that comes back
** is measured and destroyed; nothing may crash, leak or read past the data.
*/
#include <cstdint>
#include <initializer_list>

#include "platform/gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int want : {0, 16, 48}) {
    win::HICON icon = win::CreateIconFromIcoData(data, size, want, want);
    if (!icon) continue;
    win::SIZE sz{};
    win::GetIconSize(icon, &sz);
    win::DestroyIcon(icon);
  }
  return 0;
}
