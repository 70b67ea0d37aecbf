/*
** The check of a Zolmtree file on disk: what zolmtree-check prints, and
** what the tools that read libraries ask before they trust one.
**
** Guarantees:
**   - The files are only read (plain reads, no lock, no engine state): the
**     check judges what the engine wrote, and may run beside programs that
**     have the file open (it then sees a moment of a file that changes).
**   - Every fault found is named in a line of its own (at most 200 and a
**     last line saying that more were found); a sound file has none, and
**     no mark of an unclean close.
**   - Any bytes, however damaged, give a report: no read outside the files,
**     no endless walk (trees, chains and lists are bounded by the file).
** Not guaranteed: the check of a file that a program changes meanwhile may
** name faults that the finished change would not have.
*/
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/usemark.h"

namespace zfile {

struct TreeReport {
  /* The header's mark of a file that was not closed cleanly, named ("" when
  ** it was). It is a fault of a file nobody has open; while programs have
  ** the file open in shared mode it is their mark (the engine's open tells
  ** the two apart). */
  std::string unclean;
  std::vector<std::string> faults; /* every other fault; none: the file is sound */
  int keys = 0;
  int64_t records = 0;
  int32_t blocks = 0; /* index blocks in use */
};

/* The base name (a Linux path without extension) as the engine builds its
** files: the last part lower-cased (ASCII and the UTF-8 umlauts) unless only
** the name as given has a header; trailing blanks removed. */
std::string tree_base(const std::string& path);

/* Checks the file of base (as tree_base gives it): header base.zol, index
** base.i1 (base.pgi for a program description), data base (base.pgm,
** base.dbf). */
TreeReport tree_check(const std::string& base);

/* Who has the file of base open now: programs in shared mode (their user
** slots), a program in single-user or exclusive mode (usemark.h). While
** any has, the check sees a file that may change under it. */
zt::FileUsers tree_users(const std::string& base);

}  // namespace zfile
