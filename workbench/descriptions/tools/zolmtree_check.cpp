/*
** zolmtree-check: verifies a Zolmtree file, and repairs a library of the
** workbench.
**
**     zolmtree-check [-q] PATH/BASENAME
**     zolmtree-check --repair PATH/BASENAME
**
** The check reads the header (BASENAME.zol), the index (.i1, or .pgi for
** program descriptions) and the data file (BASENAME, .dbf or .pgm)
** read-only, independently of the engine (runtime/files/treecheck.h), and
** prints a one-line summary (keys, records, blocks), or names each fault.
**
** --repair rebuilds a library of the workbench (a description library, a
** program description, the macro directory, ...: known by its name, and
** its header holds the whole key definition of that kind) that the check
** finds faulty or not closed cleanly: the engine's own reorganisation,
** which builds every key anew from the data file the way the workbench
** builds it and replaces the old files crash-safely. The library is opened exclusively for it, so no
** other program may have it open. A record whose primary key another
** record has already is not lost: it goes into the side file
** BASENAME.rl. Another Zolmtree file is not touched, even one whose records
** have the shape of a library's: its keys are built by rules of the
** program that owns it, which repairs it when it opens it.
**
** The check also compares every index entry with the key its record has:
** for a library of the workbench (the kind whose whole key definition the
** header holds, as zolm-dump knows it) the way the workbench builds it, for
** any other file by the header's definition of the key (files/treecheck.h);
** a library of the workbench has every record judged by what the
** workbench relies on in it (workbench/descriptions/recordcheck.h: the
** numbers and type letters of a description record, the first text record
** of a macro), as the workbench's reads judge it; for a macro directory it
** follows the chains of its text file (BASENAME.mcr) as zolm-dump does.
** Nothing that is no regular file (a pipe, a device) is opened: it is
** named.
**
** --repair also mends what the rebuild alone cannot: a header that is
** damaged or missing is written anew from the library's definition (its
** kind then read from its name), an index that is no regular file is
** removed and built anew, and a last data record cut short, a record whose
** key holds a NUL byte and a record that holds what the workbench never
** writes are moved into the side file BASENAME.rl (each named: its number,
** its key, what is wrong with it). A data file that is no regular file
** cannot be rebuilt: the library's own file must be put back first (from
** a backup). The text file of a macro directory is written anew with every
** macro whose chain is whole; each macro that cannot be kept is named.
**
** A save that a program left unfinished beside a library (its save log,
** workbench/descriptions/savelog.h) is a fault of the check; --repair
** finishes it after the rebuild.
**
** Programs that have the file open now (files/usemark.h: shared users by
** their user slots, a single-user or exclusive one by its marks) are named
** first. Their changes go on while the check reads, so what it finds then
** may be a change half made: the check is read again a few times, and when
** it still finds something, the findings are shown as not reliable with an
** exit status of their own. The header's mark of an unclean close is theirs
** while they have the file open. --repair never touches a file in use.
**
** Exit status: 0 sound (after --repair: repaired or sound already), 1 faults
** found (or the repair failed, or the report could not be written whole to
** the standard output: named on the standard error stream), 2 wrong
** arguments, 3 in use by other programs: the check found something that
** their changes may explain (not reliable), or --repair refused.
*/
#include <cstdio>
#include <string>
#include <vector>

#include "files/treecheck.h"
#include "platform/kernel.h"
#include "platform/options.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/recordcheck.h"
#include "workbench/descriptions/savelog.h"
#include "workbench/descriptions/tools/toolmain.h"
#include "zolm.h"

namespace {

const char kUsage[] =
    "usage: zolmtree-check [-q] PATH/BASENAME\n"
    "       zolmtree-check --repair PATH/BASENAME\n"
    "Verifies a Zolmtree file (header, trees, counts, free lists, data and index)\n"
    "without changing it. --repair rebuilds a library of the workbench from its\n"
    "data file (the engine's reorganisation) when it is faulty or was not closed\n"
    "cleanly. Exit 0: sound; 1: faults found (each named), or the report not\n"
    "written whole; 2: usage; 3: other programs have the file open (the findings\n"
    "are not reliable; no repair).\n";

enum { kQuiet = 1, kRepair };

const win::Option kOptions[] = {{nullptr, 'q', false, kQuiet},
                                {"repair", 0, false, kRepair},
                                {"help", 'h', false, win::kOptHelp},
                                {"version", 0, false, win::kOptVersion},
                                {}};

const win::CommandLine kLine = {.program = "zolmtree-check", .usage = kUsage, .options = kOptions};

/* The saves a program left unfinished beside the file (savelog.h). */
std::vector<std::string> pending(const std::string& base) { return zdesc::savelog_pending(win::oem_path(base)); }

/* The library kind of the file of base, whose rules the check builds its
** keys by: the kind whose whole key definition its header holds; nullptr
** for a file of another program (its keys are built by its header's
** definition) and a header that cannot be read. */
const zdesc::LibraryDef* library_kind(const std::string& base) {
  ztool::HeaderKeys h;
  return ztool::read_header(win::oem_path(base) + ".zol", &h) ? ztool::kind_of(h) : nullptr;
}

/* The library kind by whose rules --repair rebuilds the file of base: a
** library of the workbench by its name (a program description by its
** .pgm file), whose header holds that kind's whole key definition (of
** the program descriptions, the header tells the older layout from the
** current one); a header that cannot be read is written anew from the
** kind of the name. nullptr for any other file, even one whose records
** have a library's shape: its keys are built by rules of its program,
** which the repair cannot know. */
const zdesc::LibraryDef* repair_kind(const std::string& base) {
  const zdesc::LibraryDef* named = ztool::kind_by_name(win::oem_path(base));
  ztool::HeaderKeys h;
  if (!named || !ztool::read_header(win::oem_path(base) + ".zol", &h)) return named;
  const zdesc::LibraryDef* held = ztool::kind_of(h);
  if (!held || held->pgm != named->pgm || (!held->pgm && held->structure != named->structure)) return nullptr;
  return held;
}

/* Whether the file of base is a macro directory with a text file beside it
** (BASENAME.mcr), whose chains the check follows too. */
bool macro_directory(const std::string& base, const zdesc::LibraryDef* def) {
  if (!def || def->reclen != zdesc::library_def(zdesc::kZOLMMLIB)->reclen ||
      def->nkeys != zdesc::library_def(zdesc::kZOLMMLIB)->nkeys)
    return false;
  const std::string text = win::oem_path(base) + ".mcr";
  return win::file_exists(text) || win::regular_file(text) == -1;
}

/* The options of the macro library of base (folder and base name). */
zdesc::MacroOptions macro_options(const std::string& base, std::string* dir) {
  std::string name;
  ztool::split_path(win::oem_path(base), dir, &name);
  zdesc::MacroOptions mo;
  mo.write = false;
  mo.dir_name = name;
  mo.text_name = name + ".mcr";
  return mo;
}

/* What the check of the text file of a macro directory finds ("" when it
** is sound): the chains, as zolm-dump follows them. */
std::string text_fault(const std::string& base) {
  std::string dir, fault;
  const zdesc::MacroOptions mo = macro_options(base, &dir);
  zdesc::Status st;
  if (zdesc::macrolib_check(dir, mo, &fault, &st) == 0) return "";
  return win::oem_to_utf8(fault);
}

/* Prints the faults of a report, of the text file of a macro directory
** and the unfinished saves, or its summary; 0 when sound. */
int show(const std::string& shown, const zfile::TreeReport& r, bool quiet, const std::vector<std::string>& logs = {},
         const std::string& text = "") {
  if (!r.unclean.empty()) std::printf("%s: %s\n", shown.c_str(), r.unclean.c_str());
  for (const std::string& f : r.faults) std::printf("%s: %s\n", shown.c_str(), f.c_str());
  if (!text.empty()) std::printf("%s: %s\n", shown.c_str(), text.c_str());
  for (const std::string& l : logs) std::printf("%s\n", l.c_str());
  if (!r.faults.empty() || !r.unclean.empty() || !logs.empty() || !text.empty()) return 1;
  if (!quiet)
    std::printf("%s: ok, %d keys, %lld records, %d blocks\n", shown.c_str(), r.keys,
                static_cast<long long>(r.records), r.blocks);
  return 0;
}

/* Who has the file open, in words ("3 programs in shared mode"). */
std::string users_text(const zt::FileUsers& u) {
  std::string t;
  auto add = [&](const std::string& part) { t += (t.empty() ? "" : " and ") + part; };
  if (u.shared > 0) add(std::to_string(u.shared) + (u.shared == 1 ? " program" : " programs") + " in shared mode");
  if (u.single) add("a program single-user");
  if (u.exclusive) add("a program exclusively");
  return t;
}

/* Attempts of the check of a file in use before its findings are shown. */
constexpr int kAttemptsInUse = 3;

/* The check of a file that other programs have open: read again while it
** finds something; a clean read says the file is sound, findings that stay
** are shown as not reliable (3). */
int show_in_use(const std::string& shown, const std::string& base, const zt::FileUsers& users, bool quiet,
                const zdesc::LibraryDef* def) {
  zfile::TreeReport r;
  for (int attempt = 0; attempt < kAttemptsInUse; ++attempt) {
    r = zfile::tree_check(base, ztool::keys_of(def), nullptr, ztool::records_of(def));
    if (r.faults.empty()) break;
  }
  if (r.faults.empty()) {
    if (!quiet)
      std::printf("%s: ok, %d keys, %lld records, %d blocks (in use by %s)\n", shown.c_str(), r.keys,
                  static_cast<long long>(r.records), r.blocks, users_text(users).c_str());
    return 0;
  }
  std::printf("%s: in use by %s, which change it while it is read: the findings below are not reliable; "
              "check it again when they have closed it\n",
              shown.c_str(), users_text(users).c_str());
  for (const std::string& f : r.faults) std::printf("%s: not reliable: %s\n", shown.c_str(), f.c_str());
  return 3;
}

/* The engine's questions during the repair: the reorganisation itself, and
** a record with the primary key of another one, which then goes into the
** side file. Both are answered yes and shown. */
int answer_yes(char* text1, char* text2) {
  std::printf("%s %s: Ja\n", win::oem_to_utf8(text1).c_str(), win::oem_to_utf8(text2).c_str());
  return 74;
}

/* The files of a library as the engine names them: the header, the data
** file and the index (system paths). */
struct Files {
  std::string header, data, index;
};
Files files_of(const std::string& base, const zdesc::LibraryDef& def) {
  return {base + ".zol", def.pgm ? base + ".pgm" : base, base + (def.pgm ? ".pgi" : ".i1")};
}

/* The header of a library of kind def, as the engine writes it: the
** number of keys, each key's definition, block size, record length, the
** counter of a clean close, a line of blanks. */
std::string header_text(const zdesc::LibraryDef& def) {
  std::string t = std::to_string(def.nkeys) + "\r\n";
  for (const std::string& key : ztool::key_lines(def)) t += key + "\r\n";
  return t + std::to_string(def.blocksize) + "\r\n" + std::to_string(def.reclen) + "\r\n0N\r\n" + std::string(127, ' ') +
         "\r\n";
}

/* A data file that ends inside a record (beyond record 1): the engine cuts
** the record off into the side file base.rl, and what it did is said. 0
** nothing to do, 1 done, -1 failed (said). */
int cut_torn_record(const std::string& shown, const std::string& base, const std::string& data, int reclen) {
  const int64_t moved = zfile::tree_cut_torn(win::oem_path(data), win::oem_path(base) + ".rl", reclen);
  if (moved < 0) {
    std::printf("%s: the last record, cut short, could not be moved into %s.rl: %s\n", shown.c_str(), base.c_str(),
                win::error_text(win::last_error()).c_str());
    return -1;
  }
  if (moved == 0) return 0;
  std::printf("%s: the last record was cut short (%lld of %d bytes): its bytes are in %s.rl\n", shown.c_str(),
              static_cast<long long>(moved), reclen, base.c_str());
  return 1;
}

/* Why a live record cannot stay in the library whatever index is built
** (the words after "record N"), or "": a key (as the workbench builds it)
** that holds a NUL byte, which the engine hands on as a text that ends at
** it, so that no key finds the record; or bytes that the workbench never
** writes where it relies on them (recordcheck.h), which would refuse the
** library again at its first read. */
std::string cannot_stay(const zdesc::LibraryDef& def, std::string_view rec) {
  for (int k = 1; k <= def.nkeys; ++k) {
    if (zdesc::key_of(def, rec, k).find('\0') != std::string::npos)
      return "has a NUL byte in its key, which no key may hold";
  }
  const std::string fault = zdesc::record_fault(def, rec);
  if (fault.empty()) return "";
  return "(" + win::oem_to_utf8(zdesc::record_name(def, rec)) + ") holds what the workbench never writes there: " +
         fault;
}

/* Live records that cannot stay (cannot_stay): each goes into the side
** file base.rl as a line of its own and is deleted from the data file (its
** bytes NUL, as the engine deletes), named. How many were moved, or -1
** (said). */
int move_unfit(const std::string& shown, const std::string& base, const std::string& data,
                   const zdesc::LibraryDef& def) {
  std::string bytes;
  if (win::read_regular_file(win::oem_path(data), size_t{1} << 31, bytes) != 0) return 0;
  const size_t L = static_cast<size_t>(def.reclen);
  std::vector<long> found;
  std::vector<std::string> why;
  for (size_t at = L; at + L <= bytes.size(); at += L) {
    const std::string_view rec(bytes.data() + at, L);
    if (rec.find_first_not_of('\0') == std::string_view::npos) continue;
    if (std::string w = cannot_stay(def, rec); !w.empty()) {
      found.push_back(static_cast<long>(at / L) + 1);
      why.push_back(std::move(w));
    }
  }
  if (found.empty()) return 0;
  const int fd = win::sopen(win::oem_path(data), win::OF_RDWR, win::SH_DENYRW);
  const int side = win::sopen(win::oem_path(base) + ".rl", win::OF_WRITE | win::OF_CREATE | win::OF_APPEND);
  bool ok = fd >= 0 && side >= 0;
  const std::string nul(L, '\0');
  for (size_t i = 0; i < found.size(); ++i) {
    const long r = found[i];
    const std::string line = bytes.substr(static_cast<size_t>(r - 1) * L, L) + "\r\n";
    ok = ok && win::write(side, line.data(), line.size()) == static_cast<long>(line.size()) && win::sync(side) == 0 &&
         win::pwrite(fd, nul.data(), L, static_cast<int64_t>(r - 1) * def.reclen) == static_cast<long>(L);
    if (ok) std::printf("%s: record %ld %s: it is in %s.rl\n", shown.c_str(), r, why[i].c_str(), base.c_str());
  }
  ok = ok && win::sync(fd) == 0;
  if (fd >= 0) win::close(fd);
  if (side >= 0) win::close(side);
  if (!ok) {
    std::printf("%s: records that cannot stay in the library could not be moved into %s.rl: %s\n", shown.c_str(),
                base.c_str(), win::error_text(win::last_error()).c_str());
    return -1;
  }
  return static_cast<int>(found.size());
}

/* What the rebuild of the engine cannot mend, mended first: the header,
** an index that is no regular file, a last record cut short, records that
** cannot stay (*moved: the records that went into the side file). 0, or
** 1 (said; nothing rebuilt). */
int mend_files(const std::string& shown, const std::string& base, const zdesc::LibraryDef& def, int* moved) {
  const Files f = files_of(base, def);
  if (win::regular_file(win::oem_path(f.data)) == -1) {
    std::printf("%s: %s is no regular file (a device, a pipe or a socket): the library's own data file must be "
                "put back (from a backup) before it can be repaired\n",
                shown.c_str(), f.data.c_str());
    return 1;
  }
  const zfile::OpenFault open = zfile::tree_open_check(base, false);
  if ((open.kind == zfile::Damage::header || (open.kind == zfile::Damage::not_regular && open.file == f.header) ||
       !win::file_exists(win::oem_path(f.header))) &&
      win::file_exists(win::oem_path(f.data))) {
    if (win::replace_file(win::oem_path(f.header), header_text(def)) != 0) {
      std::printf("%s: the header could not be written: %s\n", shown.c_str(), win::error_text(win::last_error()).c_str());
      return 1;
    }
    std::printf("%s: header written anew from the definition of %s\n", shown.c_str(), def.logical);
  }
  if (win::regular_file(win::oem_path(f.index)) == -1) {
    if (win::remove_file(win::oem_path(f.index)) != 0) {
      std::printf("%s: %s, no regular file, could not be removed: %s\n", shown.c_str(), f.index.c_str(),
                  win::error_text(win::last_error()).c_str());
      return 1;
    }
    std::printf("%s: %s was no regular file; it is built anew\n", shown.c_str(), f.index.c_str());
  }
  const int cut = cut_torn_record(shown, base, f.data, def.reclen);
  if (cut < 0) return 1;
  const int unfit = move_unfit(shown, base, f.data, def);
  if (unfit < 0) return 1;
  *moved = cut + unfit;
  return 0;
}

/* The text file of a macro directory written anew with every macro whose
** chain is whole; each one that is not kept is named. 0, or 1 (said). */
int repair_text(const std::string& shown, const std::string& base) {
  std::string dir;
  zdesc::MacroOptions mo = macro_options(base, &dir);
  mo.write = true;
  mo.dir_file = 1;
  mo.lock_file = 2;
  if (win::regular_file(win::oem_path(base) + ".mcr") == -1) {
    std::printf("%s: %s.mcr is no regular file (a device, a pipe or a socket): the library's own text file must "
                "be put back (from a backup) before it can be repaired\n",
                shown.c_str(), base.c_str());
    return 1;
  }
  std::vector<std::string> dropped;
  zdesc::MacroError err;
  const int r = zdesc::macro_text_repair(dir, mo, &dropped, &err);
  for (const std::string& m : dropped)
    std::printf("%s: macro %s: its text is broken; it could not be kept and is removed\n", shown.c_str(),
                win::oem_to_utf8(m).c_str());
  if (r != 0) {
    std::printf("%s: the repair of %s.mcr failed: %s\n", shown.c_str(), base.c_str(),
                win::oem_to_utf8(err.damage.empty() ? err.text : err.damage).c_str());
    return 1;
  }
  std::printf("%s: %s.mcr written anew, %zu macros could not be kept\n", shown.c_str(), base.c_str(), dropped.size());
  return 0;
}

int repair(const std::string& shown, const std::string& base) {
  const zt::FileUsers users = zfile::tree_users(base);
  if (users.any()) {
    std::printf("%s: in use by %s: it is not repaired while other programs have it open; end them, then check "
                "it again\n",
                shown.c_str(), users_text(users).c_str());
    return 3;
  }
  /* a replacement of a program description that a program did not finish:
  ** the engine's open puts the new files in place */
  const std::string native = win::native_path(win::oem_path(base));
  if (zdesc::prog_replace_pending(native)) {
    std::string dir, name;
    ztool::split_path(win::oem_path(base), &dir, &name);
    zdesc::prog_replace_finish(1, dir, name);
    if (win::file_exists(native + ".rh")) {
      std::printf("%s: the replacement that a program did not finish could not be finished\n", shown.c_str());
      return 1;
    }
    std::printf("%s: the replacement that a program did not finish is done\n", shown.c_str());
  }
  /* a removal of a program description that a program did not finish */
  if (win::file_exists(win::oem_path(base) + ".weg")) {
    zdesc::prog_remove_finish(win::native_path(win::oem_path(base)));
    if (win::file_exists(win::oem_path(base) + ".weg")) {
      std::printf("%s: the removal that a program did not finish could not be finished: %s\n", shown.c_str(),
                  win::error_text(win::last_error()).c_str());
      return 1;
    }
    std::printf("%s: the removal that a program did not finish is done\n", shown.c_str());
    return 0;
  }
  const zdesc::LibraryDef* def = repair_kind(base);
  const zfile::TreeReport before = zfile::tree_check(base, ztool::keys_of(def), nullptr, ztool::records_of(def));
  const bool macros = macro_directory(base, def);
  const std::string text_before = macros ? text_fault(base) : "";
  if (before.faults.empty() && before.unclean.empty() && pending(base).empty() && text_before.empty()) {
    std::printf("%s: sound, nothing to repair\n", shown.c_str());
    return 0;
  }
  const std::string oem_base = win::oem_path(base);
  if (!def) {
    show(shown, before, false);
    std::printf("%s: no library of the workbench (--repair knows their keys only; a program repairs its own "
                "files when it opens them)\n",
                shown.c_str());
    return 1;
  }
  int moved = 0;
  if (mend_files(shown, base, *def, &moved) != 0) return 1;
  std::string dir, name;
  ztool::split_path(oem_base, &dir, &name);
  autoreorg_fl = 1;
  reorg_abfrage = 1;
  __bt_frage = answer_yes;
  zdesc::OpenOptions o;
  o.share = 2;
  o.create = false;
  o.physical = name;
  o.check = false;
  const int n = 1;
  /* the open repairs a library that was not closed cleanly and finishes
  ** the saves a program left unfinished; the rebuild then mends whatever
  ** else the check found */
  zdesc::Status st = zdesc::lib_open(n, *def, dir, o);
  if (st.ok()) {
    st = zdesc::lib_rebuild(n);
    /* a save that could not be finished on the faulty index is finished now */
    if (st.ok()) st = zdesc::savelog_recover(n);
    const zdesc::Status closed = zdesc::lib_close(n);
    if (st.ok()) st = closed;
  }
  if (!st.ok()) {
    std::printf("%s: the repair failed: %s\n", shown.c_str(), win::oem_to_utf8(ztool::explain(st)).c_str());
    return 1;
  }
  if (macros && !text_fault(base).empty() && repair_text(shown, base) != 0) return 1;
  const zfile::TreeReport after = zfile::tree_check(base, ztool::keys_of(def), nullptr, ztool::records_of(def));
  if (show(shown, after, true, pending(base), macros ? text_fault(base) : "") != 0) return 1;
  /* what the index named but the data file no longer held is said, not
  ** passed over (a macro directory's dropped macros are named above) */
  if (!macros && after.records + moved < before.records)
    std::printf("%s: %lld of the %lld records that the index counted are not in the data file: they are lost\n",
                shown.c_str(), static_cast<long long>(before.records - after.records - moved),
                static_cast<long long>(before.records));
  std::printf("%s: repaired, %d keys, %lld records, %d blocks\n", shown.c_str(), after.keys,
              static_cast<long long>(after.records), after.blocks);
  if (win::file_exists(oem_base + ".rl"))
    std::printf("%s: records that could not be taken over are in %s.rl\n", shown.c_str(), base.c_str());
  return 0;
}

/* The tool: the command line read, the file checked or repaired. */
int run(int argc, char** argv) {
  std::vector<win::Argument> args;
  if (const int end = win::read_command_line(kLine, argc, argv, &args); end != win::kGoOn) return end;
  bool quiet = false, mend = false;
  std::string path;
  for (const win::Argument& a : args) {
    if (a.key == kQuiet) {
      quiet = true;
    } else if (a.key == kRepair) {
      mend = true;
    } else if (a.key == win::kOptOperand) {
      if (!path.empty()) return win::usage_error(kLine, "one name only: " + a.value + " is one too many");
      path = a.value;
    }
  }
  if (path.empty()) return win::usage_error(kLine, "no file named");
  const std::string base = zfile::tree_base(path);
  std::string shown = path;
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  /* the keys are built by the workbench's rules, the macro text read
  ** through the description layer */
  ztool::start();
  if (!mend) {
    const zdesc::LibraryDef* def = library_kind(base);
    const zt::FileUsers users = zfile::tree_users(base);
    if (users.any()) return show_in_use(shown, base, users, quiet, def);
    const zfile::TreeReport r = zfile::tree_check(base, ztool::keys_of(def), nullptr, ztool::records_of(def));
    const std::string text = r.faults.empty() && macro_directory(base, def) ? text_fault(base) : "";
    return show(shown, r, quiet, pending(base), text);
  }
  return repair(shown, base);
}

}  // namespace

/* The report is checked before the status is given: "sound" is never
** the answer when the report did not reach its reader. */
int main(int argc, char** argv) { return win::exit_status(run(argc, argv)); }
