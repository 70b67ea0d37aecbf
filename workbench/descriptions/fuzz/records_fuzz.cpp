/*
** Fuzz target: the readers of library records. The first byte chooses the
** library, the rest is a record (padded with blanks). Its text block must
** read back as the same bytes, and the readers of the record kinds and the
** judge of what the workbench relies on in a record must take any bytes.
*/
#include <cstdint>
#include <cstdlib>
#include <string>

#include "workbench/descriptions/filedesc.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/recordcheck.h"
#include "workbench/descriptions/textform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const zdesc::LibraryDef* def = zdesc::library_def(1 + data[0] % zdesc::kLibraries);
  std::string rec(reinterpret_cast<const char*>(data + 1), size - 1);
  rec.resize(static_cast<size_t>(def->reclen), ' ');

  std::string text = zdesc::text::record_block(*def, rec);
  std::vector<zdesc::text::Section> sections;
  std::string error, back;
  const std::string whole = "library = " + std::string(def->logical) + "\n" + text;
  if (!zdesc::text::parse(whole, &sections, &error)) abort();
  if (sections.size() != 1 || sections[0].blocks.size() != 1) abort();
  if (!zdesc::text::record_from_block(*def, sections[0].blocks[0], &back, &error)) abort();
  if (back != rec) abort();

  if (def->number == zdesc::kZOLMDLIB || def->number == zdesc::kZOLMDLI2) {
    zdesc::parse_field_record(rec);
    zdesc::parse_len(rec);
    zdesc::parse_sek(rec);
    zdesc::parse_key_record(rec);
    zdesc::key_number(rec.substr(8, 20));
  }
  if (def->reclen == 231) {
    /* the header's settings written back give the record again, except
    ** that a blank window flag reads (and is written) as "N" */
    zdesc::MaskHeader h = zdesc::ue_parse(rec);
    std::string again = rec, expect = rec;
    zdesc::ue_apply(again, h);
    if (expect[98] == ' ') expect[98] = 'N';
    if (again != expect) abort();
  }
  for (int k = 1; k <= def->nkeys; ++k) zdesc::key_of(*def, rec, k);
  /* what the reads rely on in a record is judged for any bytes */
  zdesc::record_fault(*def, rec);
  zdesc::record_name(*def, rec);
  return 0;
}
