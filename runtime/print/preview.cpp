/*
** The print preview of a recording.
**
** The preview window (paging, zoom, search) is not built yet. Until it is,
** a preview recording is printed on the printer the program selected, as
** the preview's print command would print it, so that nothing recorded is
** lost.
*/
#include <cctype>

#include "core/zstring.h"
#include "print/recorder.h"

using namespace zolm::druck;

extern "C" int __lprecorder_preview(const char* file, int print_key) {
  (void)print_key;
  bool ok = false;
  std::vector<RecDocument> docs = parse_recording(read_lines(file ? file : "", &ok));
  if (!ok) return 7600;
  bool pages = false;
  for (const RecDocument& d : docs) pages = pages || !d.pages.empty();
  if (!pages) return 7601;
  std::string name = zolm::text_of(e_printer);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (name.empty()) name = "prn";
  bool was = replaying;
  replaying = true;
  int h = __win_openpri(e_druckjob->p, name.c_str(), nullptr);
  if (h >= 0) {
    PrintContext* c = context_of(h, "__lprecorder_preview");
    for (const RecDocument& d : docs) {
      if (c) replay_document(c, d, 0, 0);
    }
    __win_endpri(h);
  }
  replaying = was;
  return h >= 0 ? 0 : 7604;
}
