/* python3-dbfread as an independent reader of the .dbf files written here. */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ztest {

/* The fields and records of a .dbf file as dbfread reads them (encoding
** cp850): a line "fields NAME:T:len:dec,...", then one line per live record
** with the values of the named columns joined by "|", then the deleted
** records the same way with a leading "*". Empty, with the reason in why,
** when no Python with dbfread is found. */
inline std::string dbfread(const std::string& file, const std::string& columns, std::string* why) {
  std::string py;
  for (const char* p : {"/usr/bin/python3", "python3"}) {
    std::string probe = std::string(p) + " -c 'import dbfread' 2>/dev/null";
    if (std::system(probe.c_str()) == 0) {
      py = p;
      break;
    }
  }
  if (py.empty()) {
    *why = "python3-dbfread is not installed";
    return "";
  }
  std::string cmd = py +
                    " -c 'import sys, dbfread\n"
                    "t = dbfread.DBF(sys.argv[1], encoding=\"cp850\", load=True)\n"
                    "cols = sys.argv[2].split(\",\")\n"
                    "print(\"fields \" + \",\".join(\"%s:%s:%d:%d\" % (f.name, f.type, f.length, f.decimal_count) for f in t.fields))\n"
                    "for r in t.records: print(\"|\".join(str(r[c]) for c in cols))\n"
                    "for r in t.deleted: print(\"*\" + \"|\".join(str(r[c]) for c in cols))\n"
                    "' '" +
                    file + "' '" + columns + "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, got);
  pclose(p);
  return out;
}

}  // namespace ztest
