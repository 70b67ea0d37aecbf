/*
** ZOLMDLIB record kinds, and reading and saving a whole description.
**
** Method of saving: the records of the new description are built first (a
** value that does not fit refuses the save before anything is written),
** written one by one (insert or replace by file + item), and only then are
** the stored records of the file that are not among them deleted. A failure
** stops at once and is returned.
*/
#include "workbench/descriptions/filedesc.h"

#include <algorithm>
#include <set>

#include "workbench/descriptions/savelog.h"

namespace zdesc {

namespace {

const LibraryDef& dlib() { return *library_def(kZOLMDLIB); }

// Cuts as well as fills, so the result has exactly n bytes: pad("#LEN", 20) is 4 characters and 16
// blanks. The keys below are compared and joined by position and depend on this.
std::string pad(const std::string& s, size_t n) {
  std::string t = s.substr(0, n);
  t.append(n - t.size(), ' ');
  return t;
}

// Fills with zeros on the left: digits(7, 3) is "007". A value wider than width comes back uncut
// and would shift the bytes behind it, so callers that write into a record check the range first.
std::string digits(long v, int width) {
  std::string s = std::to_string(v);
  return std::string(static_cast<size_t>(width) - std::min(s.size(), static_cast<size_t>(width)), '0') + s;
}

// Empty text is not a number, so callers can tell a missing value from zero.
bool all_digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

/* A cleared record with file and item set. */
bool base(const std::string& file, const std::string& item, std::string* rec) {
  // Tested before *rec is touched: a refused file or item leaves the caller's record as it was.
  if (file.empty() || file.size() > 8 || item.empty() || item.size() > 20) return false;
  *rec = clear_record(dlib());
  set(dlib(), *rec, "file", file);
  set(dlib(), *rec, "item", item);
  return true;
}

// Reads an unsigned number at a fixed position. A short record, a blank or a sign gives -1, which
// no stored value can be: "012" reads as 12, " 12" as -1.
int number_at(const std::string& rec, size_t pos, size_t width) {
  if (rec.size() < pos + width) return -1;
  std::string s = rec.substr(pos, width);
  return all_digits(s) ? std::atoi(s.c_str()) : -1;
}

}  // namespace

// Type P takes half its length, rounded down, plus one byte: lengths 4 and 5 both take 3 bytes,
// length 15 takes 8. Other types take their length as it is.
int field_bytes(const FieldDesc& f) { return f.type == 'P' ? f.length / 2 + 1 : f.length; }

int record_length(const std::vector<FieldDesc>& fields) {
  int sum = 0;
  for (const FieldDesc& f : fields) sum += field_bytes(f);
  return sum;
}

// A "$" passes only as the last character: "NR$" is a name, "N$R" is not. "#" never passes, which
// keeps field names apart from the record kinds.
bool valid_field_name(const std::string& name) {
  if (name.empty() || name.size() > 20) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || (c == '$' && i + 1 == name.size());
    if (!ok) return false;
  }
  return true;
}

bool field_record(const std::string& file, const FieldDesc& f, std::string* rec) {
  // The upper limits keep each number within its three digits. parse_field_record marks an
  // unreadable number with -1, so a field read that way is refused here instead of being stored as
  // something else.
  if (f.sequence < 1 || f.sequence > 999 || f.length < 0 || f.length > 999 || f.decimals < 0 || f.decimals > 999 ||
      f.text.size() > 35)
    return false;
  if (!base(file, f.name, rec)) return false;
  set_number(dlib(), *rec, "sequence", f.sequence);
  set(dlib(), *rec, "type", std::string(1, f.type));
  set_number(dlib(), *rec, "length", f.length);
  set_number(dlib(), *rec, "decimals", f.decimals);
  set(dlib(), *rec, "text", f.text);
  return true;
}

bool typ_record(const std::string& file, char type, const std::string& text, std::string* rec) {
  if (text.size() > 35 || !base(file, "#TYP", rec)) return false;
  set(dlib(), *rec, "type", std::string(1, type));
  set(dlib(), *rec, "text", text);
  return true;
}

// The new length goes into a copy of the stored #LEN record when there is one, so its other bytes
// survive a save.
bool len_record(const std::string& file, int reclen, const std::string* previous, std::string* rec) {
  if (reclen < 0 || reclen > 32765 || !base(file, "#LEN", rec)) return false;
  // This replaces the whole record, key included, so previous must belong to the same file. base
  // runs first because its record supplies the size to compare with.
  if (previous && previous->size() == rec->size()) *rec = *previous;
  // The five digits cover bytes 35 to 39, which is the three-digit length of a field record and
  // the first two digits of its decimals. They are therefore placed by position and not by field
  // name.
  rec->replace(35, 5, digits(reclen, 5));
  return true;
}

// The count is split over two places: 12 puts "2" in byte 34 and "1" in byte 41, while 7 leaves
// byte 41 blank. parse_sek joins them again.
bool sek_record(const std::string& file, int secondary, std::string* rec) {
  if (secondary < 0 || secondary > 20 || !base(file, "#SEK", rec)) return false;
  (*rec)[34] = static_cast<char>('0' + secondary % 10);
  (*rec)[41] = secondary >= 10 ? static_cast<char>('0' + secondary / 10) : ' ';
  return true;
}

// A key record lays its own values over the bytes that hold type, length, decimals and text in a
// field record: nine parts in bytes 34 to 60, the case flag in byte 61.
bool key_record(const std::string& file, int k, const KeyDesc& key, std::string* rec) {
  if (k < 0 || k > 20 || (key.case_flag != 'J' && key.case_flag != 'N')) return false;
  if (!base(file, "#K" + digits(k, 2), rec)) return false;
  for (int i = 0; i < 9; ++i) {
    if (key.parts[i] < 0 || key.parts[i] > 999) return false;
    // Part 0 fills bytes 34 to 36 and part 8 bytes 58 to 60, just before the flag.
    rec->replace(static_cast<size_t>(34 + 3 * i), 3, digits(key.parts[i], 3));
  }
  (*rec)[61] = key.case_flag;
  rec->replace(62, 34, std::string(34, ' '));
  return true;
}

// Cuts the text into slices of 35 bytes numbered from 1: 80 bytes give #BESCHR00001 to
// #BESCHR00003, the last with 10 bytes of text. Blank or empty text gives no record.
std::vector<std::string> beschr_records(const std::string& file, const std::string& text) {
  std::vector<std::string> out;
  std::string t = trim_right(text);
  for (size_t pos = 0, i = 1; pos < t.size(); pos += 35, ++i) {
    std::string rec;
    if (!base(file, "#BESCHR" + digits(static_cast<long>(i), 5), &rec)) break;
    set(dlib(), rec, "text", t.substr(pos, 35));
    out.push_back(rec);
  }
  return out;
}

// Never fails: an unreadable number becomes -1 and a missing type a blank, and the caller has to
// judge them, as check_record does.
FieldDesc parse_field_record(const std::string& rec) {
  FieldDesc f;
  f.name = trim_right(get(dlib(), rec, "item"));
  f.sequence = number_at(rec, 28, 3);
  f.type = rec.size() > 34 ? rec[34] : ' ';
  f.length = number_at(rec, 35, 3);
  f.decimals = number_at(rec, 38, 3);
  f.text = trim_right(get(dlib(), rec, "text"));
  return f;
}

int parse_len(const std::string& rec) { return number_at(rec, 35, 5); }

// A blank tens byte counts as zero, so records with fewer than ten keys read correctly. A record
// under 96 bytes or a non-digit gives -1.
int parse_sek(const std::string& rec) {
  if (rec.size() < 96) return -1;
  char units = rec[34], tens = rec[41];
  if (units < '0' || units > '9') return -1;
  if (tens == ' ') return units - '0';
  if (tens < '0' || tens > '9') return -1;
  return (tens - '0') * 10 + (units - '0');
}

KeyDesc parse_key_record(const std::string& rec) {
  KeyDesc k;
  for (int i = 0; i < 9; ++i) k.parts[i] = number_at(rec, static_cast<size_t>(34 + 3 * i), 3);
  k.case_flag = rec.size() > 61 ? rec[61] : ' ';
  return k;
}

// Returns the number in "#K00" to "#K20", else -1: "#K07" gives 7, while "#K21" and "#KEY" give
// -1. Callers use the sign as the test for a key record.
int key_number(const std::string& item) {
  std::string t = trim_right(item);
  if (t.size() != 4 || t[0] != '#' || t[1] != 'K' || !all_digits(t.substr(2))) return -1;
  int k = std::atoi(t.c_str() + 2);
  return k <= 20 ? k : -1;
}

namespace {

/* A field name as a description may hold it: the editor's rule, with the
** upper-case umlauts (code page 850) among the letters, which descriptions
** of other origins (a dBASE import, a text) carry. */
bool stored_field_name(const std::string& name) {
  // The umlauts are replaced in a copy, for the test only. Each is one byte in code page 850, so
  // the limit of 20 still counts the stored length.
  std::string ascii = name;
  for (char& c : ascii) {
    if (c == '\x8e' || c == '\x99' || c == '\x9a') c = 'A';
  }
  return valid_field_name(ascii);
}

/* The faults of a record-kind record ("#..."): its kind, then its values. */
bool check_kind_record(const std::string& rec, const std::string& item, std::string* field, std::string* why) {
  // Fills both outputs and returns false, so each check below can leave with a single return.
  auto fault = [&](const char* f, const std::string& w) {
    *field = f;
    *why = w;
    return false;
  };
  const std::string type(1, rec[34]);
  if (item == "#TYP") {
    if (std::string("EDBCO").find(rec[34]) == std::string::npos || rec[34] == 0)
      return fault("type", "\"" + type + "\" is no file type (E, D, B, C, O)");
  } else if (item == "#LEN") {
    // An unreadable length arrives as -1 and is caught by the lower bound.
    const int len = parse_len(rec);
    if (len < 1 || len > 32765) return fault("reclen", "the record length is a number of 1 to 32765");
  } else if (item == "#SEK") {
    const int n = parse_sek(rec);
    if (n < 0 || n > 20) return fault("type", "the number of secondary keys is 0 to 20 (units here, tens in spare)");
  } else if (key_number(item) >= 0) {
    const KeyDesc k = parse_key_record(rec);
    for (int i = 0; i < 9; ++i) {
      if (k.parts[i] < 0) return fault(("part" + std::to_string(i + 1)).c_str(), "a part is a field's sequence number");
    }
    /* a blank flag, as keys loaded from texts have it, reads as N */
    if (k.case_flag != 'J' && k.case_flag != 'N' && k.case_flag != ' ')
      return fault("case", "the case flag of a key is J or N (blank reads as N)");
  } else if (!(item.rfind("#BESCHR", 0) == 0 && item.size() == 12 && all_digits(item.substr(7)) &&
               std::atoi(item.c_str() + 7) >= 1)) {
    // Also reached by near misses such as "#K21" and "#BESCHR00000", since slices count from 1.
    return fault("item", "\"" + item +
                             "\" is no record kind of a file description (#TYP, #LEN, #SEK, #K00..#K20, "
                             "#BESCHR00001..)");
  }
  // Sequence 000 keeps the kind records ahead of the fields in key 2, where read_description
  // starts at 001 to pass over them.
  if (number_at(rec, 28, 3) != 0) return fault("sequence", "a record-kind record has sequence 000");
  if (number_at(rec, 31, 3) != 0) return fault("subnumber", "a record-kind record has sub-number 000");
  return true;
}

}  // namespace

bool check_record(const std::string& rec, std::string* field, std::string* why) {
  auto fault = [&](const char* f, const std::string& w) {
    *field = f;
    *why = w;
    return false;
  };
  // Must come first: the checks after it read fixed positions without testing the size again.
  if (rec.size() != 96) return fault("item", "a record has 96 bytes");
  const std::string item = trim_right(rec.substr(8, 20));
  if (item.empty()) return fault("item", "a record needs an item (a field name or a record kind)");
  if (item[0] == '#') return check_kind_record(rec, item, field, why);
  const FieldDesc f = parse_field_record(rec);
  if (!stored_field_name(item))
    return fault("item", "\"" + item + "\" is no field name (upper-case letters, digits, \".\", \"$\" last)");
  // Covers 000, which belongs to the kind records, and the -1 of an unreadable number.
  if (f.sequence < 1) return fault("sequence", "a field's sequence number is 001 or more");
  if (number_at(rec, 31, 3) != 0) return fault("subnumber", "a field record has sub-number 000");
  if (std::string("ANDP").find(f.type) == std::string::npos || f.type == 0)
    return fault("type", "\"" + std::string(1, f.type) + "\" is no field type (A, N, D, P)");
  if (f.type == 'D' && f.length != 6 && f.length != 8) return fault("length", "a date field has length 6 or 8");
  if ((f.type == 'N' || f.type == 'P') && (f.length < 1 || f.length > 15))
    return fault("length", "a numeric field has length 1 to 15");
  // Types D, N and P have been settled above, so this concerns type A.
  if (f.length < 1) return fault("length", "a field has length 1 or more");
  if (f.decimals < 0 || (f.type != 'N' && f.type != 'P' && f.decimals != 0))
    return fault("decimals", "only a numeric field (N, P) has decimals");
  // Equal is allowed: length 5 with 5 decimals passes.
  if (f.decimals > f.length) return fault("decimals", "the decimals are more than the length");
  return true;
}

// Works in two passes, kind records by key 1 and fields by key 2. On a read error *out stays
// untouched. When the file has no records, *out is still set, holding little more than the file
// name, and the status is 1051.
Status read_description(int n, const std::string& file, FileDescription* out) {
  FileDescription d;
  d.file = file;
  // Padded to the full 8 bytes so that file "AB" does not also match the records of "ABC".
  const std::string f8 = pad(file, 8);
  std::string rec, key;
  bool any = false;
  /* kind records by key 1 (file + item): they sort before the fields */
  std::vector<std::pair<int, KeyDesc>> keys;
  std::vector<std::pair<int, std::string>> slices;
  Status st = lib_start(n, 1, f8 + std::string(20, ' '), &rec, &key);
  while (st.ok() && rec.compare(0, 8, f8) == 0) {
    any = true;
    std::string item = trim_right(rec.substr(8, 20));
    if (item == "#TYP") {
      d.has_typ = true;
      d.file_type = rec[34];
      d.text = trim_right(rec.substr(61, 35));
    } else if (item == "#LEN") {
      d.has_len = true;
      d.reclen = parse_len(rec);
    } else if (item == "#SEK") {
      d.has_sek = true;
      d.secondary = parse_sek(rec);
    } else if (key_number(item) >= 0) {
      keys.emplace_back(key_number(item), parse_key_record(rec));
    } else if (item.rfind("#BESCHR", 0) == 0 && item.size() == 12 && all_digits(item.substr(7))) {
      slices.emplace_back(std::atoi(item.c_str() + 7), rec.substr(61, 35));
    } else if (item[0] != '#') {
      // "#" sorts before every character a field name may begin with, so no kind record can
      // follow. The status is still ok here and passes the test after the loop.
      break; /* the field records follow; they are read by key 2 */
    }
    st = lib_next(n, 1, &rec, &key);
  }
  // Missing only means that the walk ran past the last record; other failures are returned.
  if (!st.ok() && !st.missing()) return st;
  std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Takes the unbroken run from key 0 only: numbers 0, 1 and 3 give two keys. The position in
  // d.keys is thus the key's number, which save_description relies on.
  for (size_t i = 0; i < keys.size() && keys[i].first == static_cast<int>(i); ++i) d.keys.push_back(keys[i].second);
  std::sort(slices.begin(), slices.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Slices are joined with their trailing blanks, because a blank at the end of a slice may
  // separate two words. Only the end of the whole text is trimmed.
  for (const auto& s : slices) d.long_text += s.second;
  d.long_text = trim_right(d.long_text);

  /* field records in their order: key 2 from (file, 001, 000) */
  st = lib_start(n, 2, f8 + "001000", &rec, &key);
  while (st.ok() && rec.compare(0, 8, f8) == 0) {
    any = true;
    d.fields.push_back(parse_field_record(rec));
    st = lib_next(n, 2, &rec, &key);
  }
  if (!st.ok() && !st.missing()) return st;
  *out = d;
  return any ? Status{} : Status{1051, 0};
}

namespace {
// Negative means off. The value is shared by all saves until save_fail_after changes it.
int g_writes_fail_after = -1;
}

// With 2, save_description writes two records, then fails with 1097 before the third and undoes
// both. Deletions are not counted.
void save_fail_after(int writes) { g_writes_fail_after = writes; }

Status delete_description(int n, const std::string& file, SaveFailure* why) {
  const std::string f8 = pad(file, 8);
  std::vector<std::string> keys;
  std::string rec, key;
  Status st = lib_start(n, 1, f8 + std::string(20, ' '), &rec, &key);
  while (st.ok() && rec.compare(0, 8, f8) == 0) {
    // The first 28 bytes are file and item, the whole of key 1. The keys are gathered before
    // anything is deleted, so the walk does not run over records that are vanishing.
    keys.push_back(rec.substr(0, 28));
    st = lib_next(n, 1, &rec, &key);
  }
  if (!st.ok() && !st.missing()) return st;
  Journal j;
  j.n = n;
  // A deletion is a save with nothing to write and every stored key to remove.
  return save_whole(j, {}, keys, why);
}

// The key of the #TYP record, which every save writes, stands for the whole description.
std::string description_lock_key(const std::string& file) { return pad(file, 8) + pad("#TYP", 20); }

Status save_description(int n, const FileDescription& d) {
  std::vector<std::string> recs;
  std::string rec;
  std::string previous_len;
  bool had_len = lib_read(n, 1, pad(d.file, 8) + pad("#LEN", 20), &previous_len).ok();
  if (!typ_record(d.file, d.file_type, d.text, &rec)) return {1041, 903};
  recs.push_back(rec);
  // The length is computed from the fields; d.reclen is not used.
  if (!len_record(d.file, record_length(d.fields), had_len ? &previous_len : nullptr, &rec)) return {1041, 903};
  recs.push_back(rec);
  // Key 0 is not counted as secondary: three keys give 2, while one key or none gives 0. More than
  // 21 keys exceed the limit in sek_record and refuse the save.
  const int secondary = d.keys.empty() ? 0 : static_cast<int>(d.keys.size()) - 1;
  if (!sek_record(d.file, secondary, &rec)) return {1041, 903};
  recs.push_back(rec);
  for (size_t k = 0; k < d.keys.size(); ++k) {
    if (!key_record(d.file, static_cast<int>(k), d.keys[k], &rec)) return {1041, 903};
    recs.push_back(rec);
  }
  for (const FieldDesc& f : d.fields) {
    if (!field_record(d.file, f, &rec)) return {1041, 903};
    recs.push_back(rec);
  }
  for (const std::string& r : beschr_records(d.file, d.long_text)) recs.push_back(r);

  /* what the new description no longer has */
  std::set<std::string> kept;
  // Compared by file and item alone, so a field whose sequence or type changed is replaced, while
  // a renamed one leaves its old record to be deleted.
  for (const std::string& r : recs) kept.insert(r.substr(0, 28));
  const std::string f8 = pad(d.file, 8);
  std::vector<std::string> gone;
  std::string key;
  Status st = lib_start(n, 1, f8 + std::string(20, ' '), &rec, &key);
  while (st.ok() && rec.compare(0, 8, f8) == 0) {
    // For example, a long text cut from 80 bytes to 30 puts #BESCHR00002 and #BESCHR00003 here.
    if (!kept.count(rec.substr(0, 28))) gone.push_back(rec.substr(0, 28));
    st = lib_next(n, 1, &rec, &key);
  }
  if (!st.ok() && !st.missing()) return st;

  /* The save log first: a program ended in the middle of the save leaves
  ** it, and the next open finishes the save (savelog.h). Then every change
  ** goes through a journal: a failure takes back what was written, so the
  ** stored description stays as it was. */
  SaveLog log;
  st = savelog_begin(n, recs, gone, &log);
  if (!st.ok()) return st;
  Journal j;
  j.n = n;
  // The undo comes before the end of the log: if the program dies during the undo, the log is
  // still there for the next open to finish the save.
  auto failed = [&](Status st) {
    journal_undo(j);
    savelog_end(log);
    return st;
  };
  int writes = 0;
  for (const std::string& r : recs) {
    if (g_writes_fail_after >= 0 && writes++ >= g_writes_fail_after) return failed({1097, 0});
    st = journal_write(j, r);
    if (!st.ok()) return failed(st);
  }
  for (const std::string& k : gone) {
    st = journal_delete(j, k);
    if (!st.ok()) return failed(st);
  }
  // Ended only after the last deletion, since until then the log is what lets an interrupted save
  // be completed.
  savelog_end(log);
  return {};
}

}  // namespace zdesc
