/*
** zolm-dump: prints a description library or a macro library as text,
** record by record and field by field, without changing it.
**
**     zolm-dump [--kind LIBRARY] PATH/NAME          a description library
**     zolm-dump PATH/zolmmlib.mcr                   a macro library
**     zolm-dump --records PATH/zolmmlib.mcr         its records, as stored
**
** NAME is the library's base name (zolmdlib, zolmhelp, ...) or a program's
** name (its description kunden.pgm); a trailing ".zol", ".pgm", ".pgi" or
** ".i1" is allowed. The kind of a library is read from its header (the
** kind whose whole key definition it holds: every key's length and parts,
** the record length) unless --kind names it (ZOLMDLIB, ZOLMDLI2, ZOLMMLIB,
** ZOLMPRGM, ZOLMPRG3, ZOLMREF, ZOLMHELP, ZOLMMLOK, ZOLMHREP). A file whose
** header holds no library's key definition is a data file of a program: it
** is checked with its keys built by its header's definition, and printed
** as its records are stored, one block each, in the order of key 1:
**
**     # zolm-dump: data file "kunden" of a program (no library), 65-byte records, 1 key, 4 records
**
**     [record]
**     record = "100001  Muster GmbH    Berlin   000500000"
**
**   (zolm-load does not read that form).
**
** The text (UTF-8; zolm-load reads it back):
**
**     # zolm-dump: ZOLMDLIB "zolmdlib", 96-byte records, 2 records
**     library = ZOLMDLIB
**     name = "zolmdlib"
**
**     [record]
**     file = "KUNDEN"
**     item = "#TYP"
**     type = "E"
**     text = "Kundenstamm"
**
**     [record]
**     file = "KUNDEN"
**     item = "KDNR"
**     sequence = 001
**     type = "N"
**     length = 006
**
** - A line "library = KIND" begins a section, "name = ..." gives the
**   library's physical name. Lines beginning with "#" are comments; blank
**   lines separate blocks.
** - "[record]" begins one record; its lines are "field = value" in the order
**   of the record layout. The fields are those of the library's layout;
**   some record kinds have their own: ZOLMDLIB "#LEN" (reclen, rest),
**   ZOLMDLIB "#K00".."#K20" (part1 .. part9, case), ZOLMPRGM "UE" (flag,
**   showdate, heading, window, background, border, bordercolour, rows,
**   columns, rest) and ZOLMPRGM "IX" (name1 .. name8, rest). A field that
**   holds what a cleared record holds (blanks in a text field, zeros in a
**   number field of the record's layout) is left out, and a field left out
**   of a block is read so.
** - Values: a number field that holds digits is written bare (006);
**   everything else in double quotes, without the trailing blanks that pad
**   it. In quotes, \" is a quote, \\ a backslash and \xHH the byte HH; the
**   characters of code page 850 are written as UTF-8, the control bytes,
**   DEL, the soft hyphen and the no-break space as \xHH.
** - Records are in the order of key 1.
** - A macro library is the section "library = MACROS" with one block per
**   macro in name order:
**
**       [macro]
**       name = "KUNDE.LESEN"
**       mark1 = "*"                  (only when not blank; also mark2)
**       line = "READ KUNDEN,0"
**       line = "  PRINT \"Hallo\""
**
**   one "line" per text line (trailing blanks left out). Record numbers do
**   not appear: they are the library's own business. "--records" prints the
**   header and every record of the text file with its number instead (for
**   looking at a damaged file; zolm-load does not read that form).
**
** Before it reads, the dump checks the library's files as zolmtree-check
** does (runtime/files/treecheck.h); while it reads, it checks what it reads:
** every record lies under its own key in every key, every key leads to
** every record, the chains of a macro library are whole, end, lie before
** the first free record and share no record. A damaged library (its
** index, its data or macro text file, an unclean close) is named with the
** command that repairs it (zolmtree-check --repair), and a file that is no
** regular file with the file to put back first (it is never read).
**
** Exit status: 0 printed; 1 the library is damaged or cannot be read (the
** damage is named on the standard error stream and nothing is printed), or
** the text could not be written whole to the standard output (a full disk:
** named too, so that a cut text is never taken for a whole one); 2 wrong
** arguments.
*/
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/treecheck.h"
#include "platform/kernel.h"
#include "platform/options.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/descriptions/textform.h"
#include "workbench/descriptions/tools/toolmain.h"

using namespace zdesc;

namespace {

const char kUsage[] =
    "usage: zolm-dump [--kind LIBRARY] PATH/NAME\n"
    "       zolm-dump [--records] PATH/NAME.mcr\n"
    "Prints a description library or a macro library as text (see the top of\n"
    "workbench/descriptions/tools/zolm_dump.cpp for the whole format):\n"
    "\n"
    "  library = ZOLMDLIB          a section: library kind and physical name\n"
    "  name = \"zolmdlib\"\n"
    "  [record]                    one record, in the order of key 1\n"
    "  file = \"KUNDEN\"             field = value; fields holding what a cleared\n"
    "  sequence = 001              record holds are left out; numbers bare,\n"
    "                              texts in quotes (\\\" \\\\ \\xHH, code page 850\n"
    "                              as UTF-8), trailing blanks left out\n"
    "  library = MACROS            a macro library (directory and NAME.mcr)\n"
    "  [macro]                     one macro: name, mark1, mark2, one\n"
    "  name = \"KUNDE.LESEN\"        line = \"...\" per text line\n"
    "  line = \"READ KUNDEN,0\"\n"
    "  [record]                    a program's data file (its header holds no\n"
    "  record = \"1001  Muster\"     library's keys): each record as stored\n"
    "\n"
    "--kind LIBRARY  read the file as ZOLMDLIB, ZOLMMLIB, ZOLMPRGM, ZOLMPRG3,\n"
    "                ZOLMREF, ZOLMHELP, ZOLMMLOK or ZOLMHREP\n"
    "--records       print the header and each record of a macro text file\n"
    "Exit status: 0 printed, 1 damaged or unreadable or the text not written whole\n"
    "(named on stderr), 2 usage.\n";

enum { kKind = 1, kRecords };

const win::Option kOptions[] = {{"kind", 0, true, kKind},
                                {"records", 0, false, kRecords},
                                {"help", 'h', false, win::kOptHelp},
                                {"version", 0, false, win::kOptVersion},
                                {}};

const win::CommandLine kLine = {.program = "zolm-dump", .usage = kUsage, .options = kOptions};

int damage(const std::string& what) {
  std::fprintf(stderr, "zolm-dump: %s\n", win::oem_to_utf8(what).c_str());
  return 1;
}

/* How a library with a damaged index is mended. */
std::string repair(const std::string& base) { return " (repair: zolmtree-check --repair " + base + ")"; }

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return s;
}

std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

/* ------------------------------------------------------------ libraries */

/* The data file of a program (its header holds the key definition of no
** library): once the check finds it sound, its keys built by the header's
** definition, its records as they are stored, in the order of key 1. */
int dump_data_file(const std::string& dir, const std::string& lname, const ztool::HeaderKeys& h) {
  std::string records;
  const zfile::TreeReport r = zfile::tree_check(zfile::tree_base(win::native_path(dir + "/" + lname)), {}, &records);
  const std::string& fault = !r.unclean.empty() ? r.unclean : r.faults.empty() ? std::string() : r.faults.front();
  if (!fault.empty())
    return damage(lname + ": " + fault + " (a data file of a program: the program repairs it when it opens it)");
  const size_t L = static_cast<size_t>(h.reclen), count = records.size() / L;
  std::string out = "# zolm-dump: data file " + text::quote(lname) + " of a program (no library), " +
                    std::to_string(h.reclen) + "-byte records, " + std::to_string(h.keys.size()) +
                    (h.keys.size() == 1 ? " key, " : " keys, ") + std::to_string(count) + " records\n";
  for (size_t i = 0; i < count; ++i)
    out += "\n[record]\nrecord = " + text::quote(trim_right(records.substr(i * L, L))) + "\n";
  return win::write_output(out) ? 0 : 1;
}

int dump_library(const std::string& path, const LibraryDef* forced) {
  std::string base = path;
  for (const char* ext : {".zol", ".pgm", ".pgi", ".i1"}) {
    if (ends_with(lower(base), ext)) {
      base.resize(base.size() - std::strlen(ext));
      break;
    }
  }
  std::string dir, name;
  ztool::split_path(base, &dir, &name);
  const std::string lname = lower(name);
  const std::string header = dir + "/" + lname + ".zol";
  ztool::HeaderKeys held;
  if (!win::file_exists(header)) return damage(header + ": no such library (its header file is missing)");
  if (!ztool::read_header(header, &held))
    return damage(header + ": the header file is damaged (no number of keys, block size and record length)");
  const LibraryDef* def = forced ? forced : ztool::kind_of(held);
  if (!def) return dump_data_file(dir, lname, held);
  bool pgm_files = win::file_exists(dir + "/" + lname + ".pgm");
  if (pgm_files != def->pgm)
    return damage(
        lname + ": " +
        (def->pgm ? "a program description needs its .pgm file" : "a .pgm file belongs to a program description"));
  const std::string tree = ztool::tree_fault(dir + "/" + lname, def);
  /* a data file that is no regular file holds nothing a repair could take */
  if (!tree.empty() && tree.rfind("data file ", 0) == 0 && tree.find("no regular file") != std::string::npos)
    return damage(lname + ": " + tree + " (put the library's own data file back from a backup, then: zolmtree-check " +
                  "--repair " + dir + "/" + lname + ")");
  if (!tree.empty()) return damage(lname + ": " + tree + repair(dir + "/" + lname));
  OpenOptions o;
  o.create = false;
  o.write = false;
  o.physical = lname;
  const int n = 1;
  Status st = lib_open(n, *def, dir, o);
  if (!st.ok()) return damage(lname + ": cannot be opened: " + ztool::explain(st, dir + "/" + lname));
  std::string out, body, rec, key;
  long count = 0;
  std::string fault;
  st = lib_first(n, 1, &rec, &key);
  while (st.ok()) {
    ++count;
    if (key != key_of(*def, rec, 1) && fault.empty())
      fault = "record " + std::to_string(count) + " in key order does not have the key under which the index holds it";
    body += "\n" + text::record_block(*def, rec);
    st = lib_next(n, 1, &rec, &key);
  }
  if (st.damaged()) {
    /* the description layer refuses a record that is not the one its index
    ** entry names */
    if (fault.empty())
      fault = "record " + std::to_string(count + 1) + " in key order does not have the key under which the index holds it";
    st = {1051, 0};
  }
  if (!st.missing()) {
    lib_close(n);
    return damage(lname + ": reading the records failed: " + ztool::explain(st, dir + "/" + lname));
  }
  /* every key leads to every record once */
  for (int k = 2; k <= def->nkeys && fault.empty(); ++k) {
    long seen = 0;
    for (st = lib_first(n, k, &rec, &key); st.ok(); st = lib_next(n, k, &rec, &key)) {
      ++seen;
      if (key != key_of(*def, rec, k) && fault.empty())
        fault = "key " + std::to_string(k) + " holds a record under a key value it does not have";
    }
    if (!st.missing()) {
      lib_close(n);
      return damage(lname + ": reading by key " + std::to_string(k) + " failed: " + ztool::explain(st, dir + "/" + lname));
    }
    if (seen != count && fault.empty())
      fault = "key " + std::to_string(k) + " leads to " + std::to_string(seen) + " records, key 1 to " +
              std::to_string(count);
  }
  int stored = 0;
  Status cs = lib_count(n, &stored);
  lib_close(n);
  if (!fault.empty()) return damage(lname + ": " + fault);
  if (cs.ok() && stored != count)
    return damage(lname + ": the index counts " + std::to_string(stored) + " records, key 1 leads to " +
                  std::to_string(count));
  out = "# zolm-dump: " + std::string(def->logical) + " " + text::quote(lname) + ", " + std::to_string(def->reclen) +
        "-byte records, " + std::to_string(count) + " records\n" + text::section_head(def->logical, lname) + body;
  return win::write_output(out) ? 0 : 1;
}

/* ------------------------------------------------------------ macros */

int dump_macros(const std::string& path, bool records) {
  std::string dir, file;
  ztool::split_path(path, &dir, &file);
  std::string name = file.substr(0, file.size() - 4);
  MacroOptions mo;
  mo.write = false;
  mo.dir_name = name;
  mo.text_name = file;
  /* the dump names the damage itself (and --records shows a damaged file) */
  mo.check = false;
  if (!win::file_exists(dir + "/" + lower(name) + ".zol"))
    return damage(lower(name) + ": the macro directory is missing");
  /* the records as stored are for looking at a damaged file */
  std::string fault;
  Status st;
  if (!records && macrolib_check(dir, mo, &fault, &st) != 0) {
    if (!st.ok()) return damage(lower(name) + ": cannot be opened: " + ztool::explain(st, dir + "/" + lower(name)));
    /* the directory and the text file are mended by the repair of the
    ** directory; a text file that is no regular file must be put back */
    if (fault.find("no regular file") != std::string::npos)
      return damage(fault + " (put the library's own text file back from a backup, then: zolmtree-check --repair " +
                    dir + "/" + lower(name) + ")");
    const bool mended = fault.rfind(lower(name) + ":", 0) == 0 || fault.rfind(file + ":", 0) == 0;
    return damage(fault + (mended ? repair(dir + "/" + lower(name)) : ""));
  }
  MacroLibrary lib;
  st = macrolib_open(lib, dir, mo);
  if (!st.ok()) return damage(lower(name) + ": cannot be opened: " + ztool::explain(st, dir + "/" + lower(name)));
  if (lib.fd < 0) {
    macrolib_close(lib);
    return damage(file + ": the macro text file is missing");
  }
  MacroError err;
  std::vector<MacroEntry> entries;
  st = macro_list(lib, &entries);
  if (!st.ok()) {
    macrolib_close(lib);
    return damage(lower(name) + ": reading the directory failed: " + ztool::explain(st));
  }
  const long nrec = macro_file_records(lib);
  long free = macro_free_record(lib, &err);
  if (free == 0) {
    macrolib_close(lib);
    return damage(file + ": " + err.damage);
  }
  std::string out, body;
  if (records) {
    out = "# zolm-dump --records: " + file + ", " + std::to_string(nrec) +
          " records\nheader free = " + std::to_string(free) + "\n";
    for (const MacroEntry& e : entries)
      out += "directory " + text::quote(e.name) + " first = " + std::to_string(e.first) + "\n";
    std::string rec;
    for (long r = 2; r <= nrec; ++r) {
      if (macro_get(lib, r, &rec, &err) != 0) break;
      out += "[text " + std::to_string(r) + "]\nnext = " + text::quote(rec.substr(0, 8)) +
             "\ntext = " + text::quote(trim_right(rec.substr(8))) + "\n";
    }
    macrolib_close(lib);
    return win::write_output(out) ? 0 : 1;
  }
  /* the check above found every chain whole */
  for (const MacroEntry& e : entries) {
    body += "\n[macro]\nname = " + text::quote(e.name) + "\n";
    if (e.mark1 != ' ') body += "mark1 = " + text::quote(std::string(1, e.mark1)) + "\n";
    if (e.mark2 != ' ') body += "mark2 = " + text::quote(std::string(1, e.mark2)) + "\n";
    ChainWalk w;
    chain_begin(lib, e.first, &w);
    std::string rec;
    int r;
    while ((r = chain_next(lib, &w, &rec, &err)) > 0) body += "line = " + text::quote(trim_right(rec.substr(8))) + "\n";
    if (r < 0) {
      macrolib_close(lib);
      return damage(file + ": macro " + e.name + ": " + err.damage);
    }
  }
  macrolib_close(lib);
  out = "# zolm-dump: macro library " + text::quote(lower(name)) + ", " + std::to_string(entries.size()) + " macros\n" +
        text::section_head("MACROS", lower(name)) + body;
  return win::write_output(out) ? 0 : 1;
}

/* The tool: the command line read, the library or macro text printed. */
int run(int argc, char** argv) {
  std::vector<win::Argument> args;
  if (const int end = win::read_command_line(kLine, argc, argv, &args); end != win::kGoOn) return end;
  bool records = false;
  const LibraryDef* forced = nullptr;
  std::string path;
  for (const win::Argument& a : args) {
    if (a.key == kRecords) {
      records = true;
    } else if (a.key == kKind) {
      forced = library_by_name(a.value);
      if (!forced) return win::usage_error(kLine, "unknown library kind " + a.value);
    } else if (a.key == win::kOptOperand) {
      if (!path.empty()) return win::usage_error(kLine, "one name only: " + a.value + " is one too many");
      path = ztool::system_path(a.value);
    }
  }
  if (path.empty()) return win::usage_error(kLine, "no library named");
  ztool::start();
  if (ends_with(lower(path), ".mcr")) return dump_macros(path, records);
  if (records) {
    std::fprintf(stderr, "zolm-dump: --records is for a macro text file (.mcr)\n");
    return 2;
  }
  return dump_library(path, forced);
}

}  // namespace

/* The output is checked before the status is given: a text cut short by a
** full disk ends with 1. */
int main(int argc, char** argv) { return win::exit_status(run(argc, argv)); }
