/*
** Fuzz target: print recorder files as the replay and the preview read
** them. Every input is split into lines, parsed into documents and pages,
** and every record is drawn on a small bitmap in twips; nothing may crash
** or read past a line, whatever the counts and lengths the records claim.
** Picture records are left out: they name files, which is not the reader's
** concern.
*/
#include <cstdint>
#include <string>
#include <vector>

#include "print/recorder.h"

/* fontconfig keeps its configuration and caches until the process ends;
** LeakSanitizer would take them for leaks of every run that draws text. */
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(static_cast<char>(data[i]));
    }
  }
  lines.push_back(cur);
  std::vector<zolm::druck::RecDocument> docs = zolm::druck::parse_recording(lines);
  win::HDC dc = win::CreateCompatibleDC(nullptr);
  win::HBITMAP bm = win::CreateCompatibleBitmap(dc, 64, 64);
  win::HGDIOBJ old = win::SelectObject(dc, bm);
  win::SetMapMode(dc, win::MM_TWIPS);
  zolm::druck::PrintContext c;
  c.dc = dc;
  for (const auto& d : docs) {
    zolm::druck::parse_doc_head(d.head);
    for (const auto& p : d.pages) {
      zolm::druck::parse_page_head(p.head);
      zolm::druck::ReplayState st;
      for (const std::string& r : p.records) {
        if (r.size() >= 2 && r[1] != 'P') zolm::druck::draw_record(&c, r, &st);
      }
    }
  }
  zolm::druck::free_context_objects(&c);
  win::SelectObject(dc, old);
  win::DeleteObject(bm);
  win::DeleteDC(dc);
  return 0;
}
