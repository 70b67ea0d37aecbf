/*
** Fuzz target: the readers of a report's records. The first 108 bytes are
** the data of a head record, the next three 85-byte slices the pieces of a
** layout line, the rest a field record (padded with blanks). A head of any
** bytes gives numbers within their places; a line joins to exactly its
** width (at most 255); a field record of any bytes gives a 205-character
** entry whose record reads back as the same entry (a fixed point after the
** first round, which turns what is no number into digits).
*/
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/reportrec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string in(reinterpret_cast<const char*>(data), size);
  in.resize(std::max<size_t>(in.size(), 108 + 3 * 85 + 231), ' ');

  const zdesc::ReportHead h = zdesc::rr_parse(in.substr(0, 108));
  if (h.width < 0 || h.width > 999 || h.length < 0 || h.length > 99 || h.key < 0 || h.key > 99) abort();
  for (int n : h.lines) {
    if (n < 0 || n > 99) abort();
  }
  if (zdesc::rr_parse(zdesc::rr_data(h)).width != h.width) abort();

  const std::string teile[3] = {in.substr(108, 85), in.substr(193, 85), in.substr(278, 85)};
  const std::string* p[3] = {&teile[0], in[0] % 2 ? nullptr : &teile[1], &teile[2]};
  const std::string zeile = zdesc::report_line_join(p, h.width);
  if (zeile.size() != static_cast<size_t>(std::min(h.width, zdesc::kReportWidthMax))) abort();

  std::string satz = in.substr(363, 231);
  const std::string e = zdesc::entry_from_field_record(satz, h.length);
  if (e.size() != static_cast<size_t>(zdesc::kReportEntry)) abort();
  const char abschnitt = zdesc::kReportSections[static_cast<unsigned char>(in.back()) % 5];
  const std::string r = zdesc::field_record_from_entry(7, abschnitt, zdesc::entry_line(e) % 100, e);
  if (r.size() != 231) abort();
  const std::string e2 = zdesc::entry_from_field_record(r, 0);
  const std::string r2 = zdesc::field_record_from_entry(7, abschnitt, zdesc::entry_line(e2) % 100, e2);
  if (zdesc::entry_from_field_record(r2, 0) != e2) abort();
  return 0;
}
