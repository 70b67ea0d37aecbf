/*
** Fuzz target: a print recorder's "@B" record group as a recorder file may
** hold it. The input is cut into lines; the group is replayed from that
** list into a small memory bitmap, which parses the geometry line, checks
** the strict parameters, builds the chart from the nine parameter lines
** and draws it; nothing may crash, hang or divide by zero.
*/
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/chart.h"

/* fontconfig keeps its configuration and caches until the process ends;
** LeakSanitizer would take them for leaks of every run that draws text. */
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::vector<std::string> zeilen(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      zeilen.emplace_back();
    } else if (data[i] != 0) {
      zeilen.back() += static_cast<char>(data[i]);
    }
  }
  std::vector<char*> liste;
  for (std::string& z : zeilen) liste.push_back(z.data());
  win::HDC dc = win::CreateCompatibleDC(nullptr);
  win::HBITMAP ziel = win::CreateCompatibleBitmap(dc, 64, 64);
  win::HGDIOBJ alt = win::SelectObject(dc, ziel);
  int index = 0;
  __chart_replay(1, dc, -1, liste[0], liste.data(), static_cast<int>(liste.size()), &index, 0, 0, 0, 100, 0);
  win::SelectObject(dc, alt);
  win::DeleteObject(ziel);
  win::DeleteDC(dc);
  return 0;
}
