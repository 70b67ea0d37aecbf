/*
** FTP folder listings taken apart (listing.h).
*/
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "comm/listing.h"
#include "platform/kernel.h"

namespace zcomm {

/* One line of an MLSD answer: "type=file;size=12;modify=20240131120000; name". */
bool parse_mlsd_line(const std::string& line, Entry* e) {
  // The first space ends the facts, so later spaces stay part of the name. The entry is filled in
  // as the line is read, and a false return can leave it half set.
  size_t gap = line.find(' ');
  if (gap == std::string::npos) return false;
  e->name = win::utf8_to_oem(line.substr(gap + 1));
  std::string facts = line.substr(0, gap);
  bool named_type = false;
  size_t start = 0;
  // With "type=file;size=12;" the facts start at 0 and 10; the last ";" moves start to 18, the
  // length, so no empty fact follows it.
  while (start < facts.size()) {
    size_t end = facts.find(';', start);
    if (end == std::string::npos) end = facts.size();
    std::string fact = facts.substr(start, end - start);
    size_t eq = fact.find('=');
    // A fact without "=" becomes a key with an empty value.
    std::string k = fact.substr(0, eq), v = eq == std::string::npos ? "" : fact.substr(eq + 1);
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (k == "type") {
      named_type = true;
      if (v == "cdir" || v == "pdir") return false;
      e->dir = v == "dir";
      // A value such as "OS.unix=slink:/target" keeps its second "=", as only the first one splits
      // the fact. Only the start is compared, because a target may follow.
      e->link = v.rfind("os.unix=slink", 0) == 0 || v.rfind("os.unix=symlink", 0) == 0;
    } else if (k == "size") {
      e->size = std::strtoll(v.c_str(), nullptr, 10);
    } else if (k == "modify" && v.size() >= 14) {
      // The 14 characters checked above keep each substr in range; a fraction of a second after
      // them is ignored. 20240131120000 gives tm_year 124, tm_mon 0 and tm_mday 31.
      std::tm tm = {};
      tm.tm_year = std::atoi(v.substr(0, 4).c_str()) - 1900;
      tm.tm_mon = std::atoi(v.substr(4, 2).c_str()) - 1;
      tm.tm_mday = std::atoi(v.substr(6, 2).c_str());
      tm.tm_hour = std::atoi(v.substr(8, 2).c_str());
      tm.tm_min = std::atoi(v.substr(10, 2).c_str());
      tm.tm_sec = std::atoi(v.substr(12, 2).c_str());
      // timegm reads the fields as UTC, where mktime would shift them by the local zone.
      e->mtime = timegm(&tm);
    }
    start = end + 1;
  }
  return named_type && !e->name.empty() && e->name != "." && e->name != "..";
}

/* One line of a LIST answer in the form of ls -l ("drwxr-xr-x 2 u g 4096
** Jan 31 12:00 name", the year in place of the time for older entries)
** or of DOS ("01-31-24  12:00PM  <DIR>  name", "01-31-24  12:00PM  17
** name"). The time is the listing's, to the minute and in the server's
** time zone; files get theirs from MDTM afterwards. */
bool parse_list_line(const std::string& line, Entry* e) {
  static const char* months = "janfebmaraprmayjunjulaugsepoctnovdec";
  std::vector<std::string> w;
  // Where each word starts in the line, so that a name can be cut from the line itself with its
  // inner spaces unchanged.
  std::vector<size_t> at;
  for (size_t i = 0; i < line.size();) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    size_t end = line.find_first_of(" \t", i);
    if (end == std::string::npos) end = line.size();
    at.push_back(i);
    w.push_back(line.substr(i, end - i));
    i = end;
  }
  std::tm tm = {};
  if (w.size() >= 4 && (w[0].size() == 8 || w[0].size() == 10) && w[0][2] == '-') { /* DOS */
    e->dir = w[2] == "<DIR>";
    e->size = e->dir ? 0 : std::strtoll(w[2].c_str(), nullptr, 10);
    e->name = win::utf8_to_oem(line.substr(at[3]));
    int mon = 0, day = 0, year = 0, h = 0, mi = 0;
    // Room for the two characters %2s may store and the closing zero. It stays empty for a 24-hour
    // time, and the hour is then left alone.
    char ampm[3] = {};
    std::sscanf(w[0].c_str(), "%d-%d-%d", &mon, &day, &year);
    std::sscanf(w[1].c_str(), "%d:%d%2s", &h, &mi, ampm);
    // 01:00PM becomes 13 and 12:00PM stays 12, while 12:30AM becomes hour 0.
    if ((ampm[0] == 'P' || ampm[0] == 'p') && h < 12) h += 12;
    if ((ampm[0] == 'A' || ampm[0] == 'a') && h == 12) h = 0;
    // tm_year counts from 1900: 24 becomes 124, 99 stays 99, and 2024 becomes 124.
    tm.tm_year = (year < 70 ? year + 100 : year > 1900 ? year - 1900 : year);
    tm.tm_mon = mon - 1;
    tm.tm_mday = day;
    tm.tm_hour = h;
    tm.tm_min = mi;
  } else if (w.size() >= 9 && w[0].size() >= 10) { /* ls -l */
    e->dir = w[0][0] == 'd';
    e->link = w[0][0] == 'l';
    e->size = std::strtoll(w[4].c_str(), nullptr, 10);
    std::string name = line.substr(at[8]);
    // Only a link's name is cut; an ordinary file may have " -> " in its name.
    if (size_t arrow = name.find(" -> "); e->link && arrow != std::string::npos) name.resize(arrow);
    e->name = win::utf8_to_oem(name);
    std::string mon = w[5];
    for (char& c : mon) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const char* m = mon.size() == 3 ? std::strstr(months, mon.c_str()) : nullptr;
    if (!m) return false;
    // Each month takes three letters: "mar" is found at 6, which gives 2, March counted from 0.
    tm.tm_mon = static_cast<int>((m - months) / 3);
    tm.tm_mday = std::atoi(w[6].c_str());
    time_t now = std::time(nullptr);
    std::tm today = win::local_time(now);
    // A colon marks a time, so the year must be worked out: "Nov 30 12:00" read in March 2024 is
    // placed in 2023, as November is later than the current month.
    if (w[7].find(':') != std::string::npos) {
      std::sscanf(w[7].c_str(), "%d:%d", &tm.tm_hour, &tm.tm_min);
      /* without a year: the last twelve months */
      tm.tm_year = today.tm_year - (tm.tm_mon > today.tm_mon ? 1 : 0);
    } else {
      tm.tm_year = std::atoi(w[7].c_str()) - 1900;
    }
  } else {
    return false;
  }
  // -1 lets mktime find out whether summer time applied on that date.
  tm.tm_isdst = -1;
  e->mtime = std::mktime(&tm);
  return !e->name.empty() && e->name != "." && e->name != "..";
}

/* The lines of an answer, without their line ends. */
std::vector<std::string> answer_lines(const std::string& answer) {
  std::vector<std::string> out;
  size_t start = 0;
  // An empty answer gives no lines, and a final line end adds no empty one; blank lines in between
  // are kept as empty strings.
  while (start < answer.size()) {
    size_t end = answer.find('\n', start);
    if (end == std::string::npos) end = answer.size();
    std::string line = answer.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(std::move(line));
    start = end + 1;
  }
  return out;
}

}  // namespace zcomm
