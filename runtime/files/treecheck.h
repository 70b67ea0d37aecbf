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
**     no endless walk (trees, chains and lists are bounded by the file), no
**     wait: what is no regular file (a pipe, a device, a folder) in a
**     file's place is named, never opened for reading.
** Not guaranteed: the check of a file that a program changes meanwhile may
** name faults that the finished change would not have.
*/
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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

/* The key value of key k (1-based, declared length) that the program
** owning a file builds from a record of it (record length bytes). */
using KeyBuilder = std::function<std::string(int k, std::string_view record)>;

/* What the program owning a file finds wrong with one of its records
** (record length bytes), by rules of its own: "" when nothing. */
using RecordCheck = std::function<std::string(std::string_view record)>;

/* Checks the file of base (as tree_base gives it): header base.zol, index
** base.i1 (base.pgi for a program description), data base (base.pgm,
** base.dbf). With keys, every index entry is also compared with the key its
** record has (a record whose bytes were overwritten, or an entry that
** points at another record); without, by the header's definition of each
** key, in each of the forms that a program gives its keys (as they stand,
** mapped through the collation table, upper-cased first): an entry that is
** none of them is named too (blanks, or another record's bytes, under the
** key of a record). With records, every live record that key 1 finds is
** also judged by them, each fault named with the record's number. A file
** that is no regular file (a pipe, a device, a folder) is named and not
** read. With in_order, a file found sound gives its records there too, in
** the order of key 1 (reclen bytes each, one after the other; empty when
** the check found a fault). */
TreeReport tree_check(const std::string& base, const KeyBuilder& keys = {}, std::string* in_order = nullptr,
                      const RecordCheck& records = {});

/* What the open of a file finds wrong with it, at a cost that does not
** grow with the file: its three files regular ones, the header as the
** engine reads it, index block 1 against the index file's blocks, the
** highest record number of index block 1 and of data record 1 against the
** records the data file holds, and the data file ending on a record's end.
** Missing files are left to the open (it makes or refuses them), and so is
** a file marked as not closed cleanly (the open repairs it, or programs
** that have it open explain the mark). in_use: other programs have the file
** open now; the comparisons that a change of theirs upsets for a moment
** (the numbers of block 1 and record 1, the data file's end) are left out.
** Reads nothing but the header, block 1 and the first bytes of the data
** file, never from a pipe or a device. */
enum class Damage {
  none,
  not_regular, /* file is no regular file (a pipe, a device, a folder) */
  header,      /* the header breaks the format or cannot be read */
  index,       /* the index lacks blocks, or its block 1 is wild */
  data,        /* the data file lacks records that the index or record 1 name */
  torn,        /* the data file ends inside a record */
};
struct OpenFault {
  Damage kind = Damage::none;
  std::string file;  /* the file concerned (system path) */
  std::string fault; /* what is wrong, as tree_check names it */
  bool ok() const { return kind == Damage::none; }
};
OpenFault tree_open_check(const std::string& base, bool in_use);

/* Cuts a record cut short off an own data file (system path data) of
** records of reclen bytes: a file that ends inside a record beyond record 1
** (which may be written short) gets that record's bytes appended to the
** side file side as a line of their own (where a reorganisation keeps the
** records it cannot take), synced, and then ends with its last whole
** record. The number of bytes moved; 0 when there is nothing to cut or the
** file cannot be opened alone; -1 when the move failed (win::last_error),
** the data file then as it was unless only its sync failed. */
int64_t tree_cut_torn(const std::string& data, const std::string& side, int reclen);

/* Who has the file of base open now: programs in shared mode (their user
** slots), a program in single-user or exclusive mode (usemark.h). While
** any has, the check sees a file that may change under it. */
zt::FileUsers tree_users(const std::string& base);

}  // namespace zfile
