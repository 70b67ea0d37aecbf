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

#include "workbench/descriptions/libraries.h"

namespace ztool {

/* Prepares the run time for a tool: the record lock table, no repair of a
** damaged file while the tool works on it. */
void start();

/* A command-line path (UTF-8) as a system path (code page 850). */
std::string system_path(const std::string& arg);

/* Splits "dir/name" into folder and last part ("." for no folder). */
void split_path(const std::string& path, std::string* dir, std::string* name);

/* The header of a Zolmtree file: record length and number of keys; false
** when the file cannot be read or is no header. */
bool read_header(const std::string& header_path, int* reclen, int* nkeys);

/* The library kind of a Zolmtree file with this record length and number of
** keys (ZOLMDLIB for 96/3, ZOLMPRGM for 231/4, ...), or nullptr. */
const zdesc::LibraryDef* kind_of(int reclen, int nkeys);

/* The library kind of a Zolmtree file by its name, for a header that
** cannot tell it: a library of the workbench by its own name (zolmdlib,
** zolmmlib, zolmhelp, ...), a program description by its .pgm or .pgi
** file; nullptr for any other. base: folder and base name. */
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
