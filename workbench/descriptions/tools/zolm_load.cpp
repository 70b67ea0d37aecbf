/*
** zolm-load: the inverse of zolm-dump. Reads the text form of description
** libraries and macro libraries and writes the records and macros into real
** library files.
**
**     zolm-load [--dir DIR] [--replace | --merge] [--edit] TEXT...
**
** Each section of a text ("library = KIND", "name = ...", blocks) is written
** into the library of that kind and physical name in DIR (default: the
** current folder); "-" reads the standard input. The format is the one
** zolm-dump writes (see the top of zolm_dump.cpp); by hand, a block needs
** only the fields that are not blank or zero, and a number field may be
** written without its leading zeros (sequence = 1). Lines may end in LF,
** CR LF or CR alone. A section without "name" uses the library's own name
** (zolmdlib, zolmhelp, ...; for MACROS zolmmlib and zolmmlib.mcr); a
** program description (ZOLMPRGM, ZOLMPRG3) needs its program's name. A name
** is a plain file name inside DIR: no folder, no drive, no leading dot.
**
** A library that exists already is refused, unless --replace (it is written
** anew) or --merge (records are added, and a record with the same primary
** key is replaced). Records and macro lines are written as given, so that
** what a dump shows is loaded back byte for byte; with --edit, macro lines
** are stored as the macro editor saves them (statements in upper case;
** string literals, comments and #JAVA blocks as typed). A line has at most
** 80 characters, a macro at most 1000 lines. The records of a file
** description (ZOLMDLIB) must hold what its format allows: field types A, N,
** D, P with their lengths, file types E, D, B, C, O, key case flags J, N.
** A record of any library must hold what the workbench relies on in it
** (workbench/descriptions/recordcheck.h), or the workbench would refuse
** the library at its first read of it. A field that breaks the editor's rule of type and name (a text field's
** name ends in "$", no other field's does) is loaded, and named on the
** standard error stream with the rule, since the editor refuses to save it.
**
** A load is all or nothing. A new library, and one that --replace writes
** anew, is written into a folder of its own inside DIR (".zolm-load-PID")
** and moved into DIR only when every text has been read and checked and
** every library of the run has been written. Nobody sees that folder, so
** its libraries are written for this program alone, with buffered writes;
** the macros of a new macro library are written there while their text is
** read, so that a text of any length is read through a window of bounded
** size and never held whole. Every file is synced once, before the first
** move, and the folder after the last. Records, and the macros of a merge,
** are kept until every text is checked, and only then written into a
** library in DIR; a merge remembers what each record or macro was and puts
** it back when a later write fails. A failed load leaves every library as it
** was; a load that is killed leaves its folder, which the next run removes.
**
** Exit status: 0 everything written; 1 an error (named with the text file and
** line on the standard error stream; nothing was written); 2 wrong arguments.
*/
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "files/btree.h"
#include "platform/kernel.h"
#include "platform/options.h"
#include "workbench/descriptions/filedesc.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/descriptions/recordcheck.h"
#include "workbench/descriptions/textform.h"
#include "workbench/descriptions/tools/toolmain.h"
#include "zolm.h"

using namespace zdesc;

namespace {

const char kUsage[] =
    "usage: zolm-load [--dir DIR] [--replace | --merge] [--edit] TEXT...\n"
    "Writes the libraries and macros of texts in the form of zolm-dump into DIR\n"
    "(default: the current folder); TEXT \"-\" is the standard input.\n"
    "A library that exists is refused unless --replace (written anew) or\n"
    "--merge (records added or replaced by their primary key).\n"
    "--edit stores macro lines as the macro editor does (statements upper case).\n"
    "All or nothing: the texts are checked whole first, and a failed load\n"
    "leaves every library as it was.\n"
    "Exit status: 0 written, 1 error (file:line: what), 2 usage.\n";

enum { kDir = 1, kReplace, kMerge, kEdit };

const win::Option kOptions[] = {{"dir", 0, true, kDir},
                                {"replace", 0, false, kReplace},
                                {"merge", 0, false, kMerge},
                                {"edit", 0, false, kEdit},
                                {"help", 'h', false, win::kOptHelp},
                                {"version", 0, false, win::kOptVersion},
                                {}};

const win::CommandLine kLine = {.program = "zolm-load", .usage = kUsage, .options = kOptions};

/* The folder in DIR where a run writes its new libraries. */
const char kStaging[] = ".zolm-load-";

enum class Mode { kRefuse, kReplace, kMerge };

/* A place in a text: its name and a line; said as "text: line N" only
** when an error names it. */
struct Place {
  const std::string* source = nullptr;
  int line = 0;
};

/* A macro of a text: its name and lines are views into the text (or into
** the run's decoded values), its lines a run of its library's lines. */
struct Macro {
  Place where; /* its block */
  std::string_view name;
  char marks[2] = {' ', ' '};
  size_t first = 0, count = 0; /* its lines in Library::lines */
};

/* A record of a file description or program library, built from its block. */
struct Record {
  std::string bytes;
  Place where;
};

/* One library that the run writes, with everything its sections give. */
struct Library {
  const LibraryDef* def = nullptr; /* nullptr: a macro library */
  std::string name;                /* physical name as given (code page 850) */
  std::string base;                /* its file base name, lower case */
  std::vector<std::string> files;  /* the names of its files in DIR */
  bool exists = false;             /* one of its files was in DIR */
  bool staged = false;             /* written in the run's own folder */
  bool streamed = false;           /* a macro library written while its text was read */
  std::vector<Record> records;
  std::vector<Macro> macros;
  std::vector<std::string_view> lines; /* the lines of its macros, one after the other */
  std::string where; /* "text: line N" of its first section */
};

/* A change of a merge in place and how to take it back. */
struct Undo {
  size_t library;
  bool existed;
  std::string key;                    /* a record's primary key, or the macro's name */
  std::string old;                    /* the record as it was */
  std::vector<std::string> old_lines; /* the macro as it was, with its marks */
  char old_marks[2] = {' ', ' '};
};

/* The values of the texts that escapes or characters beyond ASCII made
** other than written, decoded, in chunks that never grow past what they
** reserved: views into them stay valid for the run. */
struct Decoded {
  std::deque<std::string> chunks;

  std::string_view keep(std::string_view v) {
    if (chunks.empty() || chunks.back().capacity() - chunks.back().size() < v.size()) {
      chunks.emplace_back();
      chunks.back().reserve(std::max<size_t>(v.size(), size_t{1} << 16));
    }
    std::string& c = chunks.back();
    const size_t at = c.size();
    c.append(v);
    return std::string_view(c.data() + at, v.size());
  }

  /* Empties the store for the next block, keeping its first chunk. */
  void reset() {
    if (chunks.size() > 1) chunks.resize(1);
    if (!chunks.empty()) chunks.front().clear();
  }
};

/* The names of a section's macros, to find one given twice. A text in the
** order zolm-dump writes gives its names ascending: then a name after the
** last one is new, and only the names themselves are kept; a name out of
** that order makes a set of all of them, from then on. */
struct NameSet {
  Decoded store;
  std::string_view last;
  bool ascending = true;
  std::unordered_set<std::string_view> all;

  /* name kept in the store, ended by a zero byte there */
  std::string_view keep(std::string_view name) {
    std::deque<std::string>& chunks = store.chunks;
    if (chunks.empty() || chunks.back().capacity() - chunks.back().size() <= name.size()) {
      chunks.emplace_back();
      chunks.back().reserve(std::max<size_t>(name.size() + 1, size_t{1} << 16));
    }
    std::string& c = chunks.back();
    const size_t at = c.size();
    c.append(name);
    c += '\0';
    return std::string_view(c.data() + at, name.size());
  }

  /* false when name is in the set already */
  bool insert(std::string_view name) {
    if (ascending && (last.empty() || name > last)) {
      last = keep(name);
      return true;
    }
    if (ascending) {
      ascending = false;
      for (const std::string& chunk : store.chunks) {
        for (size_t at = 0; at < chunk.size();) {
          const size_t end = chunk.find('\0', at);
          all.insert(std::string_view(chunk).substr(at, end - at));
          at = end + 1;
        }
      }
    }
    if (all.count(name)) return false;
    all.insert(keep(name));
    return true;
  }

  void clear() {
    store.chunks.clear();
    last = {};
    ascending = true;
    all.clear();
  }
};

struct Run {
  std::string dir = ".";
  Mode mode = Mode::kRefuse;
  bool edit = false; /* macro lines by the editor's rule */
  std::vector<Library> libraries;
  std::string staging; /* the run's own folder, once made */
  std::vector<Undo> undo;
  Decoded decoded;      /* the macros of merges: their names and lines, kept for the run */
  Decoded block_values; /* the decoded values of the macro being streamed */
  std::vector<std::string_view> block_lines; /* the lines of the macro block being read */
  /* the new macro library that the macros are written into while the text
  ** is read (in the run's own folder), and its libraries index (-1: none) */
  MacroLibrary stream_lib;
  MacroStream stream;
  long streaming = -1;
  int puffer = 0; /* the buffered-write switch as it was before the stream */
  /* the library whose streamed text the stream's thread still syncs (-1: none) */
  long synced_library = -1;
};

void say(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "zolm-load: %s: %s\n", where.c_str(), win::oem_to_utf8(what).c_str());
}

std::string at(const std::string& source, int line) { return source + ": line " + std::to_string(line); }

std::string at(const Place& p) { return at(*p.source, p.line); }

std::string in_dir(const std::string& dir, const std::string& file) { return dir + "/" + file; }

/* A name from a text as a file name in DIR: a plain name, no path. */
bool plain_name(const std::string& name, std::string* why) {
  bool plain = !name.empty() && name[0] != '.';
  for (char c : name) plain = plain && c != '/' && c != '\\' && c != ':' && static_cast<unsigned char>(c) >= 0x20;
  if (!plain)
    *why = "\"" + name + "\" is no plain file name in the folder (no folder, drive, control character or leading dot)";
  return plain;
}

/* ------------------------------------------------------------ checking */

/* The library of a section, found or added; nullptr after an error. */
Library* library_of(Run& run, const LibraryDef* def, const std::string& name, const std::string& where) {
  std::string why;
  if (!plain_name(name, &why)) {
    say(where, why);
    return nullptr;
  }
  /* the engine's own file names: the name lower-cased in code page 850 */
  const std::string b = zt::bt_lower_base(name);
  for (Library& l : run.libraries) {
    if (l.base != b) continue;
    if (l.def != def && (!l.def || !def || l.def->pgm != def->pgm || l.def->reclen != def->reclen)) {
      say(where, b + " is named by another section (" + l.where + ") as a library of another kind");
      return nullptr;
    }
    return &l;
  }
  Library l;
  l.def = def;
  l.name = name;
  l.base = b;
  l.where = where;
  if (!def) l.files = {b + ".zol", b, b + ".i1", b + ".mcr"};
  else if (def->pgm) l.files = {b + ".zol", b + ".pgm", b + ".pgi"};
  else l.files = {b + ".zol", b, b + ".i1"};
  for (const std::string& f : l.files) l.exists = l.exists || win::file_exists(in_dir(run.dir, f));
  if (l.exists && run.mode == Mode::kRefuse) {
    say(where, (def ? std::string(def->logical) + " " : std::string("the macro library ")) + b + " exists in " +
                   run.dir + " (--replace writes it anew, --merge into it)");
    return nullptr;
  }
  l.staged = !l.exists || run.mode == Mode::kReplace;
  run.libraries.push_back(l);
  return &run.libraries.back();
}

/* The rule of a field's type and name that the description editor's save
** enforces (field_type_rule): a record that breaks it is loaded as it is
** (a library an older workbench wrote, dumped and loaded back, keeps its
** records), and named with the rule, since the editor will not save that
** description until the field is mended. */
void type_rule_note(const std::string& rec, const text::Block& blk, const std::string& source) {
  const FieldDesc f = parse_field_record(rec);
  const std::string item = f.name;
  if (item.empty() || item[0] == '#') return;
  const TypeRule r = field_type_rule(item, f.type);
  if (r == kTypeFits) return;
  int line = blk.line;
  for (const text::Pair& p : blk.pairs) {
    if (p.key == "type") line = p.line;
  }
  const std::string file = rec.substr(0, 8);
  std::fprintf(stderr, "zolm-load: %s: note: field %s of %s: %s; the description editor will not save it so\n",
               at(source, line).c_str(), win::oem_to_utf8(item).c_str(),
               win::oem_to_utf8(file.substr(0, file.find_last_not_of(' ') + 1)).c_str(),
               r == kTextNeedsDollar ? "a text field (type A) needs a name ending in \"$\""
                                     : "a name ending in \"$\" belongs to a text field (type A)");
}

/* What the check of a section keeps while its blocks are read. */
struct SectionCheck {
  const std::string* source = nullptr;
  Library* lib = nullptr;
  const LibraryDef* def = nullptr; /* nullptr: a MACROS section */
  bool description = false;        /* a file description: its records are checked */
  std::map<std::string, int> keys; /* the primary keys of its records, with their lines */
  NameSet names; /* the names of its macros */
  std::string scratch, error;
};

bool begin_stream(Run& run, size_t i);

/* The library of a section's head, found or added; a new macro library is
** opened in the run's own folder, to take the section's macros as they are
** read. */
bool begin_section(Run& run, SectionCheck& c, const text::Section& s) {
  const std::string& source = *c.source;
  const std::string where = at(source, s.name_line ? s.name_line : s.line);
  c.keys.clear();
  c.names.clear();
  if (s.library == "MACROS") {
    c.def = nullptr;
    c.lib = library_of(run, nullptr, s.name.empty() ? "zolmmlib" : s.name, where);
    return c.lib && (!c.lib->staged || begin_stream(run, static_cast<size_t>(c.lib - run.libraries.data())));
  }
  c.def = library_by_name(s.library);
  if (!c.def) {
    say(at(source, s.line), "unknown library " + s.library);
    return false;
  }
  std::string name = s.name.empty() ? (c.def->physical ? c.def->physical : "") : s.name;
  if (name.empty()) {
    say(at(source, s.line), std::string(c.def->logical) + " needs the program's name (name = ...)");
    return false;
  }
  c.lib = library_of(run, c.def, name, where);
  c.description = c.def->number == kZOLMDLIB || c.def->number == kZOLMDLI2;
  return c.lib != nullptr;
}

/* A [record] block: the record it gives, checked. */
bool check_record_block(SectionCheck& c, const text::Block& blk) {
  const std::string& source = *c.source;
  const LibraryDef& def = *c.def;
  std::string rec;
  if (blk.kind != "record") {
    say(at(source, blk.line), "a " + std::string(def.logical) + " section holds [record] blocks");
    return false;
  }
  if (!text::record_from_block(def, blk, &rec, &c.error)) {
    /* the reader quotes the text as written (UTF-8) */
    say(source, win::utf8_to_oem(c.error));
    return false;
  }
  std::string field, why;
  if (c.description && !check_record(rec, &field, &why)) {
    int line = blk.line;
    for (const text::Pair& p : blk.pairs) {
      if (p.key == field) line = p.line;
    }
    say(at(source, line), "field \"" + field + "\": " + why);
    return false;
  }
  /* what the workbench would refuse at its first read of the record */
  if (const std::string fault = record_fault(def, rec); !fault.empty()) {
    say(at(source, blk.line), "the record holds what the workbench never writes there: " + fault);
    return false;
  }
  if (c.description) type_rule_note(rec, blk, source);
  const std::string k1 = key_of(def, rec, 1);
  const auto [k, fresh] = c.keys.emplace(k1, blk.line);
  if (!fresh) {
    say(at(source, blk.line),
        "the record has the same primary key as the record of line " + std::to_string(k->second));
    return false;
  }
  c.lib->records.push_back(Record{std::move(rec), Place{&source, blk.line}});
  return true;
}

/* A [macro] block, checked: the macro of a new library is written at once
** (its name and lines are views into the text's window, or into the
** block's store when escapes or characters beyond ASCII made them other
** than written); the macro of a merge is kept, its name and lines copied
** into the run's store, until every text is checked. */
bool check_macro_block(Run& run, SectionCheck& c, const text::Block& blk) {
  const std::string& source = *c.source;
  Library* lib = c.lib;
  if (blk.kind != "macro") {
    say(at(source, blk.line), "a MACROS section holds [macro] blocks");
    return false;
  }
  const bool streamed = lib->staged;
  Decoded& store = streamed ? run.block_values : run.decoded;
  if (streamed) store.reset();
  std::vector<std::string_view>& lines = run.block_lines;
  lines.clear();
  Macro m;
  m.where = Place{&source, blk.line};
  /* a line of the macro, at most as long as a line is stored */
  const auto add_line = [&](const text::Pair& p, std::string_view v) {
    if (v.size() > static_cast<size_t>(kMacroLineLength)) {
      say(at(source, p.line), "the line has " + std::to_string(v.size()) + " characters, at most 80 are stored");
      return false;
    }
    lines.push_back(v);
    return true;
  };
  for (const text::Pair& p : blk.pairs) {
    if (streamed && p.plain && p.key.size() == 4 && std::memcmp(p.key.data(), "line", 4) == 0) {
      /* the common pair, a line as written: its bytes between the quotes,
      ** taken where they are */
      if (!add_line(p, std::string_view(p.value.data() + 1, p.value.size() - 2))) return false;
      continue;
    }
    std::string_view v;
    bool quoted = false;
    if (p.plain) {
      /* the parser found its bytes as written: the ones between the quotes */
      v = p.value.substr(1, p.value.size() - 2);
    } else if (!text::value_view(p.value, &c.scratch, &v, &quoted, &c.error)) {
      say(at(source, p.line), win::utf8_to_oem(c.error));
      return false;
    }
    /* a decoded value lives in the scratch string, a value as written in
    ** the window that the next block reuses */
    if (!streamed || (!p.plain && v.data() == c.scratch.data())) v = store.keep(v);
    if (p.key == "line") {
      if (!add_line(p, v)) return false;
    } else if (p.key == "name") {
      m.name = v;
    } else if (p.key == "mark1" || p.key == "mark2") {
      if (v.size() > 1) {
        say(at(source, p.line), std::string(p.key) + " is one character");
        return false;
      }
      m.marks[p.key == "mark2"] = v.empty() ? ' ' : v[0];
    } else {
      say(at(source, p.line), "\"" + std::string(p.key) + "\" is no field of a macro (name, mark1, mark2, line)");
      return false;
    }
  }
  m.count = lines.size();
  if (m.name.empty() || m.name.size() > 32) {
    say(at(source, blk.line), "a macro needs a name of 1 to 32 characters");
    return false;
  }
  if (!c.names.insert(m.name)) {
    say(at(source, blk.line), "the macro " + std::string(m.name) + " is given twice");
    return false;
  }
  if (m.count > static_cast<size_t>(kLineTableSize)) {
    say(at(source, blk.line), "the macro " + std::string(m.name) + " has " + std::to_string(m.count) +
                                  " lines, at most " + std::to_string(kLineTableSize));
    return false;
  }
  if (streamed) {
    MacroError err;
    if (macro_stream_write(run.stream, std::string(m.name), lines, m.marks[0], m.marks[1], &err) != 0) {
      say(at(m.where), lib->base + ": " + (err.damage.empty() ? err.text : err.damage));
      return false;
    }
    return true;
  }
  m.first = lib->lines.size();
  lib->lines.insert(lib->lines.end(), lines.begin(), lines.end());
  lib->macros.push_back(m);
  return true;
}

/* The most a text may hold: far more than any library's text form, and a
** bound for what is not a file (the standard input fed from a device). */
constexpr size_t kTextGrenze = size_t{64} << 20;

/* The window a text is read through: its largest block must fit (it grows
** when one does not), and its pages are reused from block to block. */
constexpr size_t kTextWindow = size_t{64} << 10;

/* Opens a text ("-" the standard input): its handle, or -1 with why it
** cannot be read (missing, no regular file, too large). Only a regular
** file is read: a device such as /dev/zero or a pipe named as a text is
** refused before anything is read. */
int open_text(const std::string& path, std::string* why) {
  if (path == "-") return 0;
  const int fd = win::open_regular_file(win::oem_path(path));
  if (fd >= 0 && win::file_size(fd) > static_cast<int64_t>(kTextGrenze)) {
    win::close(fd);
    *why = "it has more than " + std::to_string(kTextGrenze) + " bytes";
    return -1;
  }
  if (fd == -2)
    *why = win::last_error() == win::ERR_ISDIR ? "it is a folder" : "it is no regular file (a device, a pipe or a socket)";
  else if (fd < 0)
    *why = win::error_text(win::last_error());
  return fd < 0 ? -1 : fd;
}

/* Reads and checks a whole text in one pass, block by block, through a
** window of bounded size: what it gives is kept in the run's libraries, or
** written at once into a new macro library in the run's own folder. */
bool check_text(Run& run, const std::string& source) {
  std::string why;
  const int fd = open_text(source, &why);
  if (fd < 0) {
    say(source, "cannot be read: " + why);
    return false;
  }
  size_t total = 0;
  const text::ReadFn read = [&](char* to, size_t n) -> long {
    const long got = win::read(fd, to, n);
    if (got < 0) {
      why = source == "-" ? "a read error" : win::error_text(win::last_error());
      return -1;
    }
    total += static_cast<size_t>(got);
    if (total > kTextGrenze) {
      why = "it has more than " + std::to_string(kTextGrenze) + " bytes";
      return -1;
    }
    return got;
  };
  SectionCheck c;
  c.source = &source;
  bool any = false;
  std::string error;
  const bool ok = text::parse_stream(
      read, kTextWindow,
      [&](const text::Section& s) {
        any = true;
        return begin_section(run, c, s);
      },
      [&](const text::Section&, const text::Block& blk) {
        return c.def ? check_record_block(c, blk) : check_macro_block(run, c, blk);
      },
      &error);
  if (fd != 0) win::close(fd);
  if (!why.empty()) {
    say(source, "cannot be read: " + why);
    return false;
  }
  if (!ok) {
    /* a callback has said why already */
    if (!error.empty()) say(source, win::utf8_to_oem(error));
    return false;
  }
  if (!any) {
    say(source, "the text holds no section (a line \"library = ...\")");
    return false;
  }
  return true;
}

/* ------------------------------------------------------------ writing */

bool write_records(Run& run, size_t i) {
  Library& l = run.libraries[i];
  const std::string dir = l.staged ? run.staging : run.dir;
  OpenOptions o;
  o.physical = l.name;
  if (l.staged) o.share = 0; /* seen by nobody until it is moved into place */
  const int n = 1;
  Status st = lib_open(n, *l.def, dir, o);
  if (!st.ok()) {
    say(l.where, l.base + ": cannot be opened: " + ztool::explain(st, in_dir(l.staged ? run.staging : run.dir, l.base)));
    return false;
  }
  bool ok = true;
  for (const Record& r : l.records) {
    const std::string& rec = r.bytes;
    if (!l.staged) {
      Undo u{i, false, key_of(*l.def, rec, 1), "", {}};
      Status old = lib_read(n, 1, u.key, &u.old);
      u.existed = old.ok();
      if (!old.ok() && !old.missing()) {
        say(at(r.where), "reading the stored record failed: " + ztool::explain(old));
        ok = false;
        break;
      }
      run.undo.push_back(u);
    }
    st = lib_write(n, rec);
    if (!st.ok()) {
      say(at(r.where), "writing the record failed: " + ztool::explain(st));
      ok = false;
      break;
    }
  }
  st = lib_close(n);
  if (ok && !st.ok()) {
    say(l.where, l.base + ": closing failed: " + ztool::explain(st));
    ok = false;
  }
  return ok;
}

MacroOptions macro_options(const Library& l) {
  MacroOptions mo;
  mo.dir_name = l.base;
  mo.text_name = l.base + ".mcr";
  /* a library in the run's own folder is seen by nobody until it is moved
  ** into place: it is opened for this program alone (no locks a record),
  ** and its text is synced once, at the end (every file of it is, before
  ** the move) */
  mo.sync_each_write = !l.staged;
  if (l.staged) mo.share = 0;
  return mo;
}

bool write_macros(Run& run, size_t i) {
  Library& l = run.libraries[i];
  MacroLibrary lib;
  Status st = macrolib_open(lib, l.staged ? run.staging : run.dir, macro_options(l));
  if (!st.ok()) {
    say(l.where, l.base + ": cannot be opened: " + ztool::explain(st, in_dir(l.staged ? run.staging : run.dir, l.base)));
    return false;
  }
  bool ok = true;
  /* a merge into a library in place (a new library was written while its
  ** text was read): macro by macro, each change undoable */
  for (size_t k = 0; k < l.macros.size(); ++k) {
    const Macro& m = l.macros[k];
    const std::string name(m.name);
    MacroError err;
    {
      Undo u{i, false, name, "", {}};
      MacroEntry e;
      u.existed = macro_lookup(lib, name, &e).ok();
      if (u.existed) {
        u.old_marks[0] = e.mark1;
        u.old_marks[1] = e.mark2;
        if (macro_read(lib, name, &u.old_lines, &err) != 0) {
          say(at(m.where), "macro " + name + ": " + (err.damage.empty() ? err.text : err.damage));
          ok = false;
          break;
        }
      }
      run.undo.push_back(std::move(u));
    }
    const std::vector<std::string> lines(l.lines.begin() + static_cast<std::ptrdiff_t>(m.first),
                                         l.lines.begin() + static_cast<std::ptrdiff_t>(m.first + m.count));
    if (macro_write(lib, name, lines, &err, run.edit) != 0) {
      say(at(m.where), "macro " + name + ": " + (err.damage.empty() ? err.text : err.damage));
      ok = false;
      break;
    }
    MacroEntry e;
    if (macro_lookup(lib, name, &e).ok() && (e.mark1 != m.marks[0] || e.mark2 != m.marks[1]) &&
        macro_set_marks(lib, name, m.marks[0], m.marks[1], &err) != 0) {
      say(at(m.where), "macro " + name + ": " + err.text);
      ok = false;
      break;
    }
  }
  macrolib_close(lib);
  return ok;
}

/* Takes back the changes of the merges in place, the last one first. */
void undo_merges(Run& run) {
  for (size_t i = run.libraries.size(); i-- > 0;) {
    const Library& l = run.libraries[i];
    bool any = false;
    for (const Undo& u : run.undo) any = any || u.library == i;
    if (!any) continue;
    MacroLibrary mlib;
    const int n = 1;
    Status st = l.def ? lib_open(n, *l.def, run.dir, OpenOptions{1, false, true, l.name})
                      : macrolib_open(mlib, run.dir, macro_options(l));
    if (!st.ok()) {
      say(l.where, l.base + ": the records merged before the error cannot be taken back: " + ztool::explain(st, in_dir(run.dir, l.base)));
      continue;
    }
    bool whole = true;
    for (size_t k = run.undo.size(); k-- > 0;) {
      const Undo& u = run.undo[k];
      if (u.library != i) continue;
      MacroError err;
      if (l.def) {
        whole = (u.existed ? lib_write(n, u.old) : lib_delete(n, u.key)).ok() && whole;
      } else if (u.existed) {
        whole = macro_write(mlib, u.key, u.old_lines, &err, false) == 0 &&
                macro_set_marks(mlib, u.key, u.old_marks[0], u.old_marks[1], &err) == 0 && whole;
      } else {
        whole = macro_delete(mlib, u.key, &err) == 0 && whole;
      }
    }
    if (l.def) lib_close(n);
    else macrolib_close(mlib);
    if (!whole) say(l.where, l.base + ": not every record merged before the error could be taken back");
  }
  run.undo.clear();
}

/* Removes a folder of the run and what it holds (plain files). */
void remove_folder(const std::string& folder) {
  for (const win::DirEntry& e : win::find_files(folder, "*")) {
    if (!e.is_dir) win::remove_file(in_dir(folder, e.name));
  }
  win::remove_directory(folder);
}

/* The folders of runs that were killed before they ended. */
void remove_leftovers(const std::string& dir) {
  for (const win::DirEntry& e : win::find_files(dir, std::string(kStaging) + "*")) {
    const std::string pid = e.name.substr(sizeof kStaging - 1);
    if (!e.is_dir || pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    if (!win::process_running(std::atoi(pid.c_str()))) remove_folder(in_dir(dir, e.name));
  }
}

/* The run's own folder, made when the first library needs it. */
bool make_staging(Run& run) {
  if (!run.staging.empty()) return true;
  const std::string folder = in_dir(run.dir, kStaging + std::to_string(win::current_process_id()));
  remove_folder(folder);
  if (win::make_directory(folder) != 0) {
    say(run.dir, "the folder " + folder + " cannot be made: " + win::error_text(win::last_error()));
    return false;
  }
  run.staging = folder;
  return true;
}

/* Ends the writing of the macro library that takes its macros while its
** text is read: finish writes the buffered texts and the header; else (the
** run failed and its folder is thrown away) it is only closed. */
bool end_stream(Run& run, bool finish) {
  if (run.streaming < 0) return true;
  const Library& l = run.libraries[static_cast<size_t>(run.streaming)];
  bool ok = true;
  MacroError err;
  if (finish && macro_stream_end(run.stream, &err) != 0) {
    say(l.where, l.base + ": " + (err.damage.empty() ? err.text : err.damage));
    ok = false;
  }
  macrolib_close(run.stream_lib);
  puffer_fl = run.puffer;
  zt::bt_unseen_files = 0;
  run.streaming = -1;
  return ok;
}

/* Ends the thread that syncs a streamed text (a sync under way is waited
** for): false, said, when one of its syncs failed. */
bool end_syncer(Run& run) {
  if (run.synced_library < 0) return true;
  const Library& l = run.libraries[static_cast<size_t>(run.synced_library)];
  run.synced_library = -1;
  const int e = macro_stream_synced(run.stream);
  if (e == 0) return true;
  say(l.where, l.base + ": " + l.base + ".mcr cannot be synced: " + win::error_text(e) + "; nothing was written");
  return false;
}

/* Opens library i, a new macro library, in the run's own folder to take
** its macros while its text is read. Nobody sees that folder: the library
** is opened for this program alone, with the buffered-write switch lowered
** and as files nobody sees (the engine gathers the directory records and
** hands them to the system in large writes, and writes the marks of the
** header without syncing); every file is synced once before the move. */
bool begin_stream(Run& run, size_t i) {
  if (run.streaming == static_cast<long>(i)) return true;
  if (!end_stream(run, true) || !end_syncer(run) || !make_staging(run)) return false;
  Library& l = run.libraries[i];
  run.puffer = puffer_fl;
  puffer_fl = 0;
  zt::bt_unseen_files = 1;
  run.streaming = static_cast<long>(i);
  Status st = macrolib_open(run.stream_lib, run.staging, macro_options(l));
  if (!st.ok()) {
    say(l.where, l.base + ": cannot be opened: " + ztool::explain(st, in_dir(run.staging, l.base)));
    end_stream(run, false);
    return false;
  }
  MacroError err;
  if (macro_stream_begin(run.stream_lib, &run.stream, run.edit, &err) != 0) {
    say(l.where, l.base + ": " + (err.damage.empty() ? err.text : err.damage));
    end_stream(run, false);
    return false;
  }
  l.streamed = true;
  /* the stream's thread syncs its text: ended after the last writes of
  ** the run, before the moves */
  run.synced_library = static_cast<long>(i);
  return true;
}

/* Moves the libraries written in the run's folder into DIR. */
bool move_into_place(Run& run) {
  for (const Library& l : run.libraries) {
    if (!l.staged) continue;
    if (!win::file_exists(in_dir(run.staging, l.files[0]))) {
      say(l.where, l.base + " was not written in " + run.staging + "; nothing was written");
      return false;
    }
    for (const std::string& f : l.files) {
      if (!l.exists && win::file_exists(in_dir(run.dir, f))) {
        say(l.where, l.base + " was created in " + run.dir + " by another program meanwhile; nothing was written");
        return false;
      }
    }
  }
  /* the lock library that a new macro library's writers share: made with
  ** it, so that the first writers after the load do not race to make it */
  bool lock_loaded = false;
  for (const Library& l : run.libraries) lock_loaded = lock_loaded || l.base == "zolmmlok";
  const bool lock_moved = !lock_loaded && win::file_exists(in_dir(run.staging, "zolmmlok.zol")) &&
                          !win::file_exists(in_dir(run.dir, "zolmmlok.zol"));
  const std::vector<std::string> lock_files = {"zolmmlok", "zolmmlok.i1", "zolmmlok.zol"};
  /* every file on the disk before the first is moved: a crash of the
  ** machine after the moves finds whole libraries (the lock library too:
  ** left empty by a crash, it would keep every writer out of the macros).
  ** All of them are started on their way to the disk first, so that the
  ** disk writes them together, then each is synced, one after the other. */
  struct ToSync {
    std::string where, base, file;
    int fd, error; /* the handle, or -1 and why it could not be opened */
  };
  std::vector<ToSync> to_sync;
  const auto add = [&](const std::string& where, const std::string& base, const std::vector<std::string>& files) {
    for (const std::string& f : files) {
      const std::string from = in_dir(run.staging, f);
      if (!win::file_exists(from)) continue;
      const int fd = win::sopen(from, win::OF_READ | win::OF_WRITE);
      to_sync.push_back({where, base, f, fd, fd < 0 ? win::last_error() : 0});
      if (fd >= 0) win::start_writeback(fd, 0, 0);
    }
  };
  for (const Library& l : run.libraries) {
    if (l.staged) add(l.where, l.base, l.files);
  }
  if (lock_moved) add(run.dir, "zolmmlok", lock_files);
  bool synced = end_syncer(run);
  for (const ToSync& t : to_sync) {
    if (synced && (t.fd < 0 || win::sync(t.fd) != 0)) {
      say(t.where, t.base + ": " + t.file + " cannot be synced: " +
                       win::error_text(t.fd < 0 ? t.error : win::last_error()) + "; nothing was written");
      synced = false;
    }
    if (t.fd >= 0) win::close(t.fd);
  }
  if (!synced) return false;
  for (const Library& l : run.libraries) {
    if (!l.staged) continue;
    /* the header last: it makes the files a library */
    for (size_t k = l.files.size(); k-- > 0;) {
      const std::string& f = l.files[k];
      const std::string from = in_dir(run.staging, f), to = in_dir(run.dir, f);
      if (!win::file_exists(from)) {
        win::remove_file(to);
      } else if (win::rename_file(from, to) != 0) {
        say(l.where, l.base + ": " + f + " cannot be moved into " + run.dir + ": " +
                         win::error_text(win::last_error()));
        return false;
      }
    }
  }
  if (lock_moved) {
    for (const std::string& f : lock_files) win::rename_file(in_dir(run.staging, f), in_dir(run.dir, f));
  }
  win::sync_directory_of(in_dir(run.dir, "."));
  return true;
}

/* Writes what the check kept (the records, the merges) and moves the
** libraries of the run's own folder into DIR. */
bool write_all(Run& run) {
  bool staged = false;
  for (const Library& l : run.libraries) staged = staged || l.staged;
  if (staged && !make_staging(run)) return false;
  bool ok = true;
  for (size_t i = 0; i < run.libraries.size() && ok; ++i) {
    if (run.libraries[i].streamed) continue;
    /* A library in the run's own folder takes its records with the
    ** buffered-write switch lowered and as files nobody sees (the engine
    ** gathers the records and hands them to the system in large writes, at
    ** the latest when the library is closed, and writes the marks of its
    ** header without syncing; every file is synced once before the move);
    ** a merge in place writes each record through. */
    const int puffer = puffer_fl;
    if (run.libraries[i].staged) {
      puffer_fl = 0;
      zt::bt_unseen_files = 1;
    }
    ok = run.libraries[i].def ? write_records(run, i) : write_macros(run, i);
    puffer_fl = puffer;
    zt::bt_unseen_files = 0;
  }
  if (ok && staged) ok = move_into_place(run);
  if (!ok) undo_merges(run);
  return ok;
}

/* The tool: the command line read, the texts checked and written. */
int load(int argc, char** argv) {
  std::vector<win::Argument> args;
  if (const int end = win::read_command_line(kLine, argc, argv, &args); end != win::kGoOn) return end;
  ztool::start();
  /* the run's texts, lines and libraries live to the process's end: giving
  ** their memory back piece by piece would only cost time; the large
  ** buffers of the run (the text's window, the records gathered, the
  ** blocks of the trees) stay in the heap when they are freed */
  win::keep_freed_memory();
  Run& run = *new Run;
  std::vector<std::string> texts;
  for (const win::Argument& a : args) {
    if (a.key == kDir) {
      run.dir = ztool::system_path(a.value);
    } else if (a.key == kReplace || a.key == kMerge) {
      const Mode m = a.key == kReplace ? Mode::kReplace : Mode::kMerge;
      if (run.mode != Mode::kRefuse && run.mode != m)
        return win::usage_error(kLine, "--replace and --merge exclude each other");
      run.mode = m;
    } else if (a.key == kEdit) {
      run.edit = true;
    } else if (a.key == win::kOptOperand) {
      texts.push_back(a.value);
    }
  }
  if (texts.empty()) return win::usage_error(kLine, "no text to load");
  if (!win::is_directory(run.dir)) {
    std::fprintf(stderr, "zolm-load: %s is no folder\n", win::oem_to_utf8(run.dir).c_str());
    return 2;
  }
  remove_leftovers(run.dir);
  bool ok = true;
  for (size_t i = 0; i < texts.size() && ok; ++i) ok = check_text(run, texts[i]);
  ok = end_stream(run, ok) && ok;
  ok = ok && write_all(run);
  ok = end_syncer(run) && ok;
  if (!run.staging.empty()) remove_folder(run.staging);
  return ok ? 0 : 1;
}

}  // namespace

/* The output (--help, --version) is checked before the status is given. */
int main(int argc, char** argv) { return win::exit_status(load(argc, argv)); }
