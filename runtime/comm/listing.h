/*
** The listings an FTP server sends for FTP_GETFILEINFO$, taken apart line
** by line: MLSD (RFC 3659: "type=file;size=12;modify=20240131120000; name")
** and, from a server without MLSD, LIST in the form of ls -l or of DOS.
** Pure functions on strings, so that the tests and the fuzz target reach
** them without a server. A line is outside input: whatever it holds, the
** functions read only inside it and give false for what they cannot use.
*/
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace zcomm {

/* One entry of a remote folder. */
struct Entry {
  std::string name; /* code page 850 */
  bool dir = false, link = false;
  int64_t size = 0;
  time_t mtime = 0;
};

/* One line of an MLSD answer; false for the folder itself ("cdir"), its
** parent ("pdir"), "." and ".." and a line without type or name. modify=
** is UTC. */
bool parse_mlsd_line(const std::string& line, Entry* e);
/* One line of a LIST answer ("drwxr-xr-x 2 u g 4096 Jan 31 12:00 name", the
** year in place of the time for older entries; "01-31-24  12:00PM  <DIR>
** name", "01-31-2024  12:00PM  17 name"); false for a line of neither form
** ("total 12") and for "." and "..". The time is the listing's, to the
** minute, taken as local time; a date without a year is the last within a
** year from today. A link's name leaves out its " -> target". */
bool parse_list_line(const std::string& line, Entry* e);
/* The lines of an answer, without their line ends. */
std::vector<std::string> answer_lines(const std::string& answer);

}  // namespace zcomm
