/*
** Start and small helpers of the description tools.
*/
#include "workbench/descriptions/tools/toolmain.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "files/treecheck.h"
#include "platform/kernel.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/recordcheck.h"
#include "workbench/descriptions/savelog.h"
#include "zolm.h"

extern "C" void zolm_test_program_init(int table_size);

namespace ztool {

void start() {
  /* a full file system or file size limit is an error the tool names */
  win::report_file_size_limit();
  /* the record lock table that a generated main program sets up */
  zolm_test_program_init(1000);
  /* a damaged or changed library is reported, never repaired here */
  autoreorg_fl = 0;
  /* the tools name every failure themselves */
  zdesc::Hooks h = zdesc::hooks_defaults();
  h.error_box = [](const char*) {};
  zdesc::hooks = h;
}

std::string system_path(const std::string& arg) { return win::oem_path(arg); }

void split_path(const std::string& path, std::string* dir, std::string* name) {
  size_t slash = path.find_last_of("/\\");
  *dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
  *name = slash == std::string::npos ? path : path.substr(slash + 1);
}

bool read_header(const std::string& header_path, HeaderKeys* h) {
  /* only a regular file: a device in its place would give a line without end */
  if (win::regular_file(header_path) != 1) return false;
  std::ifstream in(win::native_path(header_path), std::ios::binary);
  if (!in) return false;
  std::string line;
  std::vector<std::string> lines;
  while (lines.size() < 30 && std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    lines.push_back(line);
  }
  if (lines.empty()) return false;
  const int k = std::atoi(lines[0].c_str());
  if (k < 1 || k > 21 || static_cast<int>(lines.size()) < k + 3) return false;
  const std::string& length = lines[static_cast<size_t>(k) + 2];
  h->reclen = std::atoi(length.c_str());
  h->dbase = !length.empty() && length.back() == 'D';
  h->keys.assign(lines.begin() + 1, lines.begin() + 1 + k);
  return h->reclen > 0;
}

std::vector<std::string> key_lines(const zdesc::LibraryDef& def) {
  /* the engine's structure text: the record length, then each key after a '|' */
  std::vector<std::string> keys;
  for (size_t bar = def.structure.find('|'); bar != std::string::npos;) {
    const size_t next = def.structure.find('|', bar + 1);
    keys.push_back(def.structure.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1));
    bar = next;
  }
  return keys;
}

const zdesc::LibraryDef* kind_of(const HeaderKeys& h) {
  /* the libraries of a kind share their layout; the first of each is taken */
  static const int order[] = {zdesc::kZOLMDLIB, zdesc::kZOLMMLIB, zdesc::kZOLMPRGM, zdesc::kZOLMPRG3,
                              zdesc::kZOLMREF,  zdesc::kZOLMHELP, zdesc::kZOLMMLOK, zdesc::kZOLMHREP};
  if (h.dbase) return nullptr;
  for (int n : order) {
    const zdesc::LibraryDef* d = zdesc::library_def(n);
    if (d->reclen == h.reclen && key_lines(*d) == h.keys) return d;
  }
  return nullptr;
}

const zdesc::LibraryDef* kind_by_name(const std::string& base) {
  std::string dir, name;
  split_path(base, &dir, &name);
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  for (int n = 1; n <= zdesc::kLibraries; ++n) {
    const zdesc::LibraryDef* d = zdesc::library_def(n);
    if (d->physical && (name == d->physical || name == d->logical)) return d;
  }
  if (!win::file_exists(base + ".pgm") && !win::file_exists(base + ".pgi")) return nullptr;
  /* the older layout by its record length, when the data file holds whole
  ** records of it and not of the current one */
  const zdesc::LibraryDef* prgm = zdesc::library_def(zdesc::kZOLMPRGM);
  const zdesc::LibraryDef* prg3 = zdesc::library_def(zdesc::kZOLMPRG3);
  std::string data;
  if (win::read_regular_file(base + ".pgm", size_t{1} << 30, data) == 0 && !data.empty() &&
      data.size() % static_cast<size_t>(prgm->reclen) != 0 && data.size() % static_cast<size_t>(prg3->reclen) == 0)
    return prg3;
  return prgm;
}

std::string explain(const zdesc::Status& s, const std::string& path) {
  std::string t = zdesc::status_text(s);
  const std::string repair =
      " (reorganisation needed: zolmtree-check --repair " + (path.empty() ? std::string("PATH/NAME") : path) + ")";
  if (s.a == 1071) {
    switch (s.b) {
      case 904:
        return t + ": the library does not exist";
      case 907:
        return t + ": another program has it open (exclusively, or single-user, or this open is single-user while "
                   "others have it open), or its files may not be written (read-only)";
      case 928:
        return t + ": other programs have it open";
      case 908:
        return t + ": its header file is damaged";
      case 912:
        return t + ": it was not closed cleanly or its index is missing" + repair;
      case 914:
        return t + ": its key definitions are not those of the library";
      case 915:
        return t + ": its header file is missing while its data or index file exists";
      case 916:
        return t + ": it is a dBASE file";
      case 920:
        return t + ": its data file is missing";
      case 19:
        return t + ": one of its files is no regular file (a device, a pipe or a socket)";
      default:
        break;
    }
  }
  if (s.a == 1090 && s.b == 912) return t + ": it is damaged" + repair;
  if (s.a == 2000) return t + ": its index is damaged" + repair;
  if (s.a == 1901) return t + ": a record stays locked by another program";
  /* a failed read or write, or a detail that is the system's error number:
  ** its cause as the system words it (a full disk, the file-size limit) */
  if (s.a > 2000 && s.a < 2200) return t + ": " + win::error_text(win::error_number(s.a - 2000));
  if (s.b >= 1 && s.b <= 99) return t + ": " + win::error_text(win::error_number(s.b));
  return t;
}

std::function<std::string(int, std::string_view)> keys_of(const zdesc::LibraryDef* def) {
  if (!def) return {};
  return [def](int k, std::string_view rec) { return zdesc::key_of(*def, rec, k); };
}

std::function<std::string(std::string_view)> records_of(const zdesc::LibraryDef* def) {
  if (!def) return {};
  return [def](std::string_view rec) { return zdesc::record_fault(*def, rec); };
}

std::string tree_fault(const std::string& base, const zdesc::LibraryDef* def) {
  const zfile::TreeReport r =
      zfile::tree_check(zfile::tree_base(win::native_path(base)), keys_of(def), nullptr, records_of(def));
  if (!r.faults.empty()) return r.faults.front();
  const std::vector<std::string> logs = zdesc::savelog_pending(base);
  return logs.empty() ? std::string() : logs.front();
}

}  // namespace ztool
