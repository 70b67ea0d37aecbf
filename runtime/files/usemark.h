/*
** The use marks of a Zolmtree file: which programs have it open now.
**
** The open-for-write counter in the header cannot tell a program that has
** the file open from one that died with it open: both leave their count.
** So every program that has a file's data and index open holds a shared
** byte-range lock on the use mark, a byte of the data file far beyond any
** record (and beyond every lock range of records), for as long as it has the
** file open. While it has the file open single-user or exclusively it also
** holds a shared lock on the single-user mark, the byte after it. The locks
** belong to the open file (OFD locks), so they go with the program however
** it ends: a killed program leaves its count in the header, never a mark.
**
** Guarantees:
**   - A single-user open takes the use mark exclusively before anything
**     else: granted, no other program has the file open (a counter other
**     than 0 is then left by a program that is gone, and the file may be
**     repaired); refused, another program has it open, and the open is
**     refused as locked (1071/907) instead of repairing it under that
**     program.
**   - A shared open takes the use mark shared and is refused as locked while
**     another program holds the single-user mark.
**   - One program holds the marks of one file once, through one of its file
**     numbers that have the file open; when that one closes, another of its
**     file numbers with the file open takes them over before they are given
**     back. A program's own file numbers on one file do not refuse each
**     other (as before, that is the program's own business).
**   - Tools (zolmtree-check) read the marks, the user slots of shared mode
**     and the share modes of the files to say who has a file open.
**   - A shared or exclusive create holds a shared lock on the create mark,
**     a byte of the header file, from the moment it has made the header
**     until it has closed all three files: an open that finds the header
**     held exclusively tells a create under way (it waits for it) from a
**     program that keeps the file open exclusively (it is refused).
** Not guaranteed:
**   - A program that had the file open single-user keeps the single-user
**     mark until all of its file numbers on the file are closed.
**   - Programs that do not use this engine take no marks.
*/
#pragma once

#include <cstdint>
#include <string>

namespace zt {

/* Offsets of the two marks in the data file. */
constexpr int64_t kUseMark = INT64_MAX - 8192;
constexpr int64_t kSingleUserMark = kUseMark + 1;
/* Offset of the create mark in the header file. */
constexpr int64_t kCreateMark = kUseMark;

/* Who has a file open now, as far as the marks and locks tell. */
struct FileUsers {
  int shared = 0;         /* programs in shared mode (their user slots) */
  bool single = false;    /* a program has it open single-user */
  bool exclusive = false; /* a program has it open exclusively */
  bool any() const { return shared > 0 || single || exclusive; }
  int count() const { return shared + (single ? 1 : 0) + (exclusive ? 1 : 0); }
};

/* Looks at the data file data_path (a system path) and the index file
** index_path, whose user slots are the bsize bytes from presence_offset on.
** Reads and changes nothing. */
FileUsers file_users(const std::string& data_path, const std::string& index_path, int64_t presence_offset,
                     int bsize);

}  // namespace zt
