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
** program description, the macro directory, ...; its kind is read from its
** header as zolm-dump reads it) that the check finds faulty or not closed
** cleanly: the engine's own reorganisation, which builds every key anew
** from the data file the way the workbench builds it and replaces the old
** files crash-safely. The library is opened exclusively for it, so no
** other program may have it open. A record whose primary key another
** record has already is not lost: it goes into the side file
** BASENAME.rl. Another Zolmtree file is not touched: its keys are built by
** rules of the program that owns it, which repairs it when it opens it.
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
** found (or the repair failed), 2 wrong arguments, 3 in use by other
** programs: the check found something that their changes may explain (not
** reliable), or --repair refused.
*/
#include <cstdio>
#include <string>
#include <vector>

#include "files/treecheck.h"
#include "platform/kernel.h"
#include "workbench/descriptions/libraries.h"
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
    "cleanly. Exit 0: sound; 1: faults found (each named); 2: usage; 3: other\n"
    "programs have the file open (the findings are not reliable; no repair).\n";

/* The saves a program left unfinished beside the file (savelog.h). */
std::vector<std::string> pending(const std::string& base) { return zdesc::savelog_pending(win::oem_path(base)); }

/* Prints the faults of a report and the unfinished saves, or its summary;
** 0 when sound. */
int show(const std::string& shown, const zfile::TreeReport& r, bool quiet, const std::vector<std::string>& logs = {}) {
  if (!r.unclean.empty()) std::printf("%s: %s\n", shown.c_str(), r.unclean.c_str());
  for (const std::string& f : r.faults) std::printf("%s: %s\n", shown.c_str(), f.c_str());
  for (const std::string& l : logs) std::printf("%s\n", l.c_str());
  if (!r.faults.empty() || !r.unclean.empty() || !logs.empty()) return 1;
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
int show_in_use(const std::string& shown, const std::string& base, const zt::FileUsers& users, bool quiet) {
  zfile::TreeReport r;
  for (int attempt = 0; attempt < kAttemptsInUse; ++attempt) {
    r = zfile::tree_check(base);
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

int repair(const std::string& shown, const std::string& base) {
  const zt::FileUsers users = zfile::tree_users(base);
  if (users.any()) {
    std::printf("%s: in use by %s: it is not repaired while other programs have it open; end them, then check "
                "it again\n",
                shown.c_str(), users_text(users).c_str());
    return 3;
  }
  const zfile::TreeReport before = zfile::tree_check(base);
  if (before.faults.empty() && before.unclean.empty() && pending(base).empty()) {
    std::printf("%s: sound, nothing to repair\n", shown.c_str());
    return 0;
  }
  const std::string oem_base = win::oem_path(base);
  int reclen = 0, nkeys = 0;
  const zdesc::LibraryDef* def =
      ztool::read_header(oem_base + ".zol", &reclen, &nkeys) ? ztool::kind_of(reclen, nkeys) : nullptr;
  if (!def) {
    show(shown, before, false);
    std::printf("%s: no library of the workbench (--repair knows their keys only; a program repairs its own "
                "files when it opens them)\n",
                shown.c_str());
    return 1;
  }
  std::string dir, name;
  ztool::split_path(oem_base, &dir, &name);
  autoreorg_fl = 1;
  reorg_abfrage = 1;
  __bt_frage = answer_yes;
  zdesc::OpenOptions o;
  o.share = 2;
  o.create = false;
  o.physical = name;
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
  const zfile::TreeReport after = zfile::tree_check(base);
  if (show(shown, after, true, pending(base)) != 0) return 1;
  std::printf("%s: repaired, %d keys, %lld records, %d blocks\n", shown.c_str(), after.keys,
              static_cast<long long>(after.records), after.blocks);
  if (win::file_exists(oem_base + ".rl"))
    std::printf("%s: records that could not be taken over are in %s.rl\n", shown.c_str(), base.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (win::version_asked(argc, argv)) return 0;
  bool quiet = false, mend = false;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-q") {
      quiet = true;
    } else if (a == "--repair") {
      mend = true;
    } else if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (path.empty() && !a.empty() && a[0] != '-') {
      path = a;
    } else {
      return ztool::usage_error("zolmtree-check", ztool::argument_fault(argc, argv, i, false), kUsage);
    }
  }
  if (path.empty()) return ztool::usage_error("zolmtree-check", "no file named", kUsage);
  const std::string base = zfile::tree_base(path);
  std::string shown = path;
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  if (!mend) {
    const zt::FileUsers users = zfile::tree_users(base);
    if (users.any()) return show_in_use(shown, base, users, quiet);
    return show(shown, zfile::tree_check(base), quiet, pending(base));
  }
  ztool::start();
  return repair(shown, base);
}
