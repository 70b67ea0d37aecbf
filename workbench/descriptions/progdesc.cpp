/*
** Program description records: reading by key 1, the single-valued
** records, the mask header and the walk over the masks by key 4.
*/
#include "workbench/descriptions/progdesc.h"

#include <cstdlib>

#include "platform/kernel.h"

namespace zdesc {

namespace {

const LibraryDef& prgm() { return *library_def(kZOLMPRGM); }

// Negative values count as 0, and a value too long for the field keeps its last digits:
// digits(1234, 3) gives "234", digits(7, 3) gives "007". The result is exactly width characters,
// which the fixed key positions rely on.
std::string digits(int v, int width) {
  std::string s = std::to_string(v < 0 ? 0 : v);
  if (static_cast<int>(s.size()) > width) s = s.substr(s.size() - static_cast<size_t>(width));
  return std::string(static_cast<size_t>(width) - s.size(), '0') + s;
}

std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

/* Number of the record as a number; -1 when it is not one. */
int number_of(const std::string& rec) {
  // The first three bytes of a record are its number. A blank or any other non-digit there gives
  // -1, so a cleared record is told apart from number 000. The record must hold at least three
  // bytes.
  int v = 0;
  for (int i = 0; i < 3; ++i) {
    char c = rec[static_cast<size_t>(i)];
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// The five zeros are sub-number 00 and line number 000, so the key addresses head records only:
// mask 7 is "00000UE007". The number stands last, which is why heads of one type lie next to each
// other in number order.
std::string key4(int number, const std::string& type) { return "00000" + type.substr(0, 2) + digits(number, 3); }

}  // namespace

std::string prog_record(int number, const std::string& type, int sub, int line) {
  // Starting from a cleared record keeps the fields that are not set here in their empty state.
  // The numbers pass through digits, so sub keeps two places and number and line three.
  std::string r = clear_record(prgm());
  set(prgm(), r, "number", digits(number, 3));
  set(prgm(), r, "type", type);
  set(prgm(), r, "sub", digits(sub, 2));
  set(prgm(), r, "line", digits(line, 3));
  return r;
}

std::string prog_key(int number, const std::string& type, int sub, int line) {
  // The key is taken out of a complete record, so the library's own layout decides where its parts
  // lie and no second description of key 1 has to be kept in step.
  return key_of(prgm(), prog_record(number, type, sub, line), 1);
}

std::string prog_data(const std::string& rec) { return get(prgm(), rec, "data"); }
void prog_set_data(std::string& rec, const std::string& data) { set(prgm(), rec, "data", data); }

Status prog_read(int n, int number, const std::string& type, int sub, int line, std::string* rec, bool* found) {
  std::string r;
  Status st = lib_read(n, 1, prog_key(number, type, sub, line), &r);
  // Set before the missing case is turned into success below: after that the status no longer
  // tells a missing record from a stored one, and only *found does.
  if (found) *found = st.ok();
  if (st.missing()) {
    *rec = prog_record(number, type, sub, line);
    return {};
  }
  // On any other failure *rec stays as the caller passed it.
  if (st.ok()) *rec = r;
  return st;
}

Status prog_value(int n, int number, const std::string& type, std::string* value) {
  std::string rec;
  bool found = false;
  Status st = prog_read(n, number, type, 0, 0, &rec, &found);
  if (!st.ok()) return st;
  *value = trim_right(prog_data(rec));
  // The comma stands in only for a missing DP record; a DP record that exists gives its own data.
  if (!found && type == "DP") *value = ",";
  return {};
}

std::string prog_image(std::string rec) {
  if (rec.size() == 231 || rec.size() == 211) rec.replace(7, 2, rec.substr(209, 2));
  return rec;
}

Status prog_write(int n, std::string rec) { return lib_write(n, prog_image(std::move(rec))); }

Status prog_set_value(int n, int number, const std::string& type, const std::string& value) {
  std::string rec;
  bool found = false;
  // Reading first means that a stored record keeps its other fields when only its data is
  // replaced; a missing one starts from the cleared record that prog_read supplies.
  Status st = prog_read(n, number, type, 0, 0, &rec, &found);
  if (!st.ok()) return st;
  // Only a record that was found is deleted, so clearing a value that was never stored succeeds
  // without touching the library.
  if (trim_right(value).empty()) return found ? lib_delete(n, prog_key(number, type)) : Status{};
  prog_set_data(rec, value);
  return prog_write(n, rec);
}

Status prog_set_decimal_point(int n, char dp) {
  // Built fresh instead of read, and written directly, so the rule of prog_set_value that a blank
  // value deletes the record does not apply here.
  std::string rec = prog_record(0, "DP");
  prog_set_data(rec, std::string(1, dp));
  return prog_write(n, rec);
}

Status prog_set_index_files(int n, const std::string names[8]) {
  std::string data;
  for (int i = 0; i < 8; ++i) {
    // Each name takes exactly eight places, cut or filled with blanks, so name i begins at data
    // offset 8 * i and the eight names fill 64 places. An empty name keeps its place as eight
    // blanks.
    std::string s = names[i].substr(0, 8);
    data += s + std::string(8 - s.size(), ' ');
  }
  std::string rec = prog_record(0, "IX");
  prog_set_data(rec, data);
  return prog_write(n, rec);
}

std::string ue_new(int mask) {
  std::string rec = prog_record(mask, "UE");
  prog_set_data(rec, " J" + std::string(56, ' ') + "N");
  return rec;
}

MaskHeader ue_parse(const std::string& rec) {
  std::string d = prog_data(rec);
  MaskHeader h;
  // The offsets here and in ue_apply must agree: flag 0, date 1, heading 2 to 57, window 58,
  // background 59, border 60, border colour 61, rows 62 to 63, columns 64 to 66.
  h.flag = d[0];
  h.show_date = d[1];
  h.heading = d.substr(2, 56);
  h.window = d[58] == ' ' ? 'N' : d[58];
  h.background = d[59];
  h.border = d[60];
  h.border_colour = d[61];
  h.rows = d.substr(62, 2);
  h.columns = d.substr(64, 3);
  return h;
}

void ue_apply(std::string& rec, const MaskHeader& h) {
  // Works on the record's present data, so whatever stands from offset 67 on survives a change of
  // the header.
  std::string d = prog_data(rec);
  auto put = [&](size_t pos, size_t width, const std::string& v) {
    std::string s = v.substr(0, width);
    // The text is cut or filled to the full width before it replaces, so the data keeps its length
    // and the fields behind it do not shift.
    d.replace(pos, width, s + std::string(width - s.size(), ' '));
  };
  d[0] = h.flag;
  d[1] = h.show_date;
  put(2, 56, h.heading);
  d[58] = h.window;
  d[59] = h.background;
  d[60] = h.border;
  d[61] = h.border_colour;
  put(62, 2, h.rows);
  put(64, 3, h.columns);
  prog_set_data(rec, d);
}

Status ue_save(int n, const std::string& rec, bool* written) {
  if (written) *written = false;
  // The record's own number decides which stored header it is compared with; a record without a
  // valid number is refused before any read.
  int number = number_of(rec);
  if (number < 0) return {1041, 903};
  std::string stored;
  bool found = false;
  Status st = prog_read(n, number, "UE", 0, 0, &stored, &found);
  if (!st.ok()) return st;
  // The comparison needs the image as it is written. Otherwise a difference in the second
  // sub-number alone would count as a change.
  const std::string image = prog_image(rec);
  if (found && stored == image) return {};
  st = lib_write(n, image);
  // Set only after a successful write, so an unchanged header and a failed write both report
  // false.
  if (st.ok() && written) *written = true;
  return st;
}

Status head_next(int n, const std::string& type, int number, int* found) {
  *found = 0;
  std::string rec, key;
  // Starts at the first key at or after number + 1, so the number itself need not exist: after
  // mask 4 the walk finds 7 when 5 and 6 are free.
  Status st = lib_start(n, 4, key4(number + 1, type), &rec, &key);
  if (st.missing()) return {};
  if (!st.ok()) return st;
  // Past the last head of this type the start lands on a record of another type, which means there
  // is none and leaves *found at 0.
  if (rec.compare(3, 2, type, 0, 2) == 0) *found = number_of(rec);
  return {};
}

Status head_prev(int n, const std::string& type, int number, int* found) {
  *found = 0;
  std::string rec, key;
  /* the place of the current head in key-4 order (past the end when no
  ** record follows it), then one step back */
  Status st = lib_start(n, 4, key4(number, type), &rec, &key);
  // A missing record is no failure here: the position is then past the end, and the step back
  // reaches the last record.
  if (!st.ok() && !st.missing()) return st;
  st = lib_prev(n, 4, &rec, &key);
  if (st.missing()) return {};
  if (!st.ok()) return st;
  // The step back from the first head of a type reaches another type's record, so the type has to
  // be compared here too.
  if (rec.compare(3, 2, type, 0, 2) == 0) *found = number_of(rec);
  return {};
}

Status mask_next(int n, int number, int* mask) { return head_next(n, "UE", number, mask); }
Status mask_prev(int n, int number, int* mask) { return head_prev(n, "UE", number, mask); }

Status object_kind(int n, int number, char* kind) {
  *kind = 0;
  static const struct {
    const char* type;
    char kind;
  } kinds[] = {{"UE", 'M'}, {"RR", 'R'}, {"DK", 'D'}};
  for (const auto& k : kinds) {
    std::string rec;
    /* a dialog's head records begin at sub-number 1: the first record at
    ** or after sub-number 0 tells */
    const std::string key = prog_key(number, k.type);
    Status st = k.kind == 'D' ? lib_start(n, 1, key, &rec) : lib_read(n, 1, key, &rec);
    // The first five bytes are number and type. When they differ, the start ran past this number's
    // dialog records, and the hit is turned into a status of 1051 so that it does not count as a
    // find.
    if (st.ok() && k.kind == 'D' && rec.compare(0, 5, key, 0, 5) != 0) st = Status{1051, 0};
    if (st.ok()) {
      *kind = k.kind;
      return {};
    }
    if (!st.missing()) return st;
  }
  return {};
}

Status number_owner(int n, int number, char* kind) {
  *kind = 0;
  std::string rec;
  Status st = lib_read(n, 1, prog_key(number, "RR"), &rec);
  if (st.ok()) {
    *kind = 'R';
    return {};
  }
  if (!st.missing()) return st;
  std::string key;
  st = lib_start(n, 1, prog_key(number, "DK"), &rec, &key);
  if (st.missing()) return {};
  if (!st.ok()) return st;
  // The start returns the next record in key order whatever it belongs to, so both number and type
  // must match before the number counts as taken.
  if (number_of(rec) == number && rec.compare(3, 2, "DK") == 0) *kind = 'D';
  return {};
}

/* ------------------------------------------------------------ whole descriptions */

namespace {

constexpr char kCopyPrefix[] = "zolmk";

Status io_failure() {
  // When the system names no error, ERR_IO stands in, so a failure never comes out as the bare
  // status 2000 with error number 0.
  const int e = win::last_error() != 0 ? win::last_error() : win::ERR_IO;
  return {2000 + e, e};
}

/* A folder with its separator. */
std::string folder_of(std::string dir) {
  // An empty folder stays empty: adding a separator would turn a relative path into one from the
  // root.
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
  return dir;
}

/* Syncs a file to the disk: 0, or -1. */
int sync_file(const std::string& path) {
  const int fd = win::sopen(path, win::OF_RDWR, win::SH_DENYNO);
  if (fd < 0) return -1;
  const int r = win::sync(fd);
  // Closed whether or not the sync succeeded, with the sync's result kept for the caller.
  win::close(fd);
  return r;
}

}  // namespace

std::string prog_copy_name() { return kCopyPrefix + std::to_string(win::current_process_id()); }

Status prog_replace(int n, const std::string& dir, const std::string& source, const std::string& target) {
  const std::string from = win::native_path(folder_of(dir) + source), to = win::native_path(folder_of(dir) + target);
  /* the copy wholly on the disk before it counts */
  for (const char* e : {".pgm", ".pgi", ".zol"}) {
    if (sync_file(from + e) != 0) return io_failure();
  }
  std::string header;
  // Read before anything is renamed, so an unreadable header fails while source and target are
  // both still untouched.
  if (win::read_regular_file(from + ".zol", 1 << 20, header) != 0) return io_failure();
  /* its data file and index as the replacement files of the target, then
  ** the replacement's header: the moment the copy is done */
  if (win::rename_file(from + ".pgm", to + ".r") != 0 || win::rename_file(from + ".pgi", to + ".ri1") != 0 ||
      win::sync_directory_of(to + ".r") != 0 || win::replace_file(to + ".rh", header) != 0)
    return io_failure();
  // The header's content now lives in the target's .rh file and the other two files have been
  // renamed, so this is the last file of the source.
  win::remove_file(from + ".zol");
  prog_replace_finish(n, dir, target);
  // prog_replace_finish returns no status. A mark that is still there shows that the new files
  // were not put in place, for instance because the target could not be opened.
  if (win::file_exists(to + ".rh")) return Status{2000 + win::ERR_ACCES, win::ERR_ACCES};
  return {};
}

bool prog_replace_pending(const std::string& base) {
  if (!win::file_exists(base + ".rh")) return false;
  // Each of these tells a program description from another library with the same mark. The
  // replacement data file alone counts only when no file with the bare name exists.
  return win::file_exists(base + ".pgm") || win::file_exists(base + ".pgi") ||
         (win::file_exists(base + ".r") && !win::file_exists(base));
}

void prog_replace_finish(int n, const std::string& dir, const std::string& name) {
  if (!win::file_exists(win::native_path(folder_of(dir) + name) + ".rh")) return;
  /* the engine's open puts the new files in place */
  OpenOptions o;
  o.share = 2;
  o.create = false;
  o.physical = name;
  o.check = false;
  // The open does the work; the library is closed again only if it succeeded. After a failure the
  // mark remains for a later attempt.
  if (lib_open(n, *library_def(kZOLMPRG2), dir, o).ok()) lib_close(n);
}

Status prog_remove(const std::string& dir, const std::string& name) {
  const std::string base = win::native_path(folder_of(dir) + name);
  if (win::replace_file(base + ".weg", "") != 0) return io_failure();
  prog_remove_finish(base);
  // The finishing step stops silently at its first failure and leaves the mark, so the mark's
  // presence is the only sign that the removal is incomplete.
  if (win::file_exists(base + ".weg")) return io_failure();
  return {};
}

void prog_remove_finish(const std::string& base) {
  if (!win::file_exists(base + ".weg")) return;
  /* the data file first: without it the program is gone */
  for (const char* e : {".pgm", ".pgi", ".zol"}) {
    // A file that is already gone is skipped, so a removal broken off halfway can be run again. A
    // file that cannot be removed ends the attempt with the mark kept.
    if (win::file_exists(base + e) && win::remove_file(base + e) != 0) return;
  }
  // The removals must be on the disk before the mark goes. In the other order a crash could bring
  // back some of the files with no mark left to finish the job.
  if (win::sync_directory_of(base + ".pgm") != 0) return;
  win::remove_file(base + ".weg");
  win::sync_directory_of(base + ".pgm");
}

void prog_copies_remove(int n, const std::string& dir) {
  const std::string folder = win::native_path(dir.empty() ? std::string("./") : dir);
  const std::string sep = folder.back() == '/' ? "" : "/";
  for (const win::DirEntry& e : win::find_files(folder, "*.weg")) {
    // Cutting four characters takes off ".weg" and leaves the base name that prog_remove_finish
    // expects.
    if (!e.is_dir) prog_remove_finish(folder + sep + e.name.substr(0, e.name.size() - 4));
  }
  /* a replacement of a program description (its data file is there, or
  ** its replacement); those of the workbench's own libraries are finished
  ** by their opens */
  for (const win::DirEntry& e : win::find_files(folder, "*.rh")) {
    const std::string name = e.name.substr(0, e.name.size() - 3);
    if (!e.is_dir && prog_replace_pending(folder + sep + name))
      prog_replace_finish(n, dir.empty() ? std::string("./") : dir, name);
  }
  for (const win::DirEntry& e : win::find_files(folder, std::string(kCopyPrefix) + "*")) {
    const std::string& name = e.name;
    const size_t dot = name.find('.');
    // sizeof counts the terminating zero, so the prefix is five characters long: "zolmk1234.pgm"
    // has its dot at 9 and gives the four characters "1234". A name without a dot gives everything
    // after the prefix.
    const std::string digits = name.substr(sizeof kCopyPrefix - 1, dot == std::string::npos ? std::string::npos
                                                                                          : dot - (sizeof kCopyPrefix - 1));
    // Only digits may follow the prefix, so a file such as "zolmkx.pgm" is left alone.
    if (e.is_dir || digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const int pid = std::atoi(digits.c_str());
    // A copy belonging to this process or to one still running may be in use, so only those of
    // ended processes are removed.
    if (pid == win::current_process_id() || win::process_running(pid)) continue;
    win::remove_file(folder + sep + name);
  }
}

}  // namespace zdesc
