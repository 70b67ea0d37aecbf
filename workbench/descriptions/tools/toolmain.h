/*
** What zolm-dump and zolm-load share: the start of a tool that works on the
** description layer without a screen, paths from the command line, and the
** library kind of a Zolmtree file found from its header. Their command
** lines are read by the platform's reader (platform/options.h).
*/
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/descriptions/libraries.h"

namespace ztool {

/* Prepares the run time for a tool: the record lock table, no repair of a
** damaged file while the tool works on it. */
void start();

/* A command-line path (UTF-8) as a system path (code page 850). */
std::string system_path(const std::string& arg);

/* Splits "dir/name" into folder and last part ("." for no folder). */
void split_path(const std::string& path, std::string* dir, std::string* name);

/* What the header of a Zolmtree file says of its records: their length,
** whether they lie in a dBASE file, and the definition of each key (its
** line in the header: length and parts). */
struct HeaderKeys {
  int reclen = 0;
  bool dbase = false;
  std::vector<std::string> keys;
};
/* The header at header_path; false when the file cannot be read or is no
** header (no number of keys, block size and record length). */
bool read_header(const std::string& header_path, HeaderKeys* h);

/* The definition of each key of a library kind, as its header holds it. */
std::vector<std::string> key_lines(const zdesc::LibraryDef& def);

/* The library kind whose records a header describes: the kind whose whole
** key definition (every key's length and parts, the record length of an
** own data file) it holds, or nullptr. A length alone tells nothing: a
** program's data file may have the records of a library. */
const zdesc::LibraryDef* kind_of(const HeaderKeys& h);

/* The library kind of a Zolmtree file by its name: a library of the
** workbench by its own name (zolmdlib, zolmmlib, zolmdli2, zolmhelp, ...),
** a program description by its .pgm or .pgi file; nullptr for any other.
** base: folder and base name. */
const zdesc::LibraryDef* kind_by_name(const std::string& base);

/* "1071/912" with what it means for a library file; for a library that
** needs a reorganisation, the command that repairs the library at path (a
** system path, its base name). */
std::string explain(const zdesc::Status& s, const std::string& path = "");

/* The first fault of a library's files as zolmtree-check finds it (the mark
** of an unclean close left to the engine's open, which tells it from
** programs that have the library open), or a save that a program left
** unfinished (savelog.h); "" when there is none. base: the library's folder
** and base name (system path); def: its kind, whose keys the check then
** compares with its records, and whose rules it judges them by. */
std::string tree_fault(const std::string& base, const zdesc::LibraryDef* def = nullptr);

/* The key builder of the check (files/treecheck.h) for a library of kind
** def: its keys as the workbench builds them; none for nullptr. */
std::function<std::string(int, std::string_view)> keys_of(const zdesc::LibraryDef* def);
/* The check's judge of the records of a library of kind def: what the
** workbench relies on in them (recordcheck.h); none for nullptr. */
std::function<std::string(std::string_view)> records_of(const zdesc::LibraryDef* def);

}  // namespace ztool
