/*
** The macro library of a folder: the macro directory ZOLMMLIB (one record
** per macro: name, first text record, two marks), the macro text file
** "zolmmlib.mcr" and the lock record of ZOLMMLOK that serialises writers.
**
** The text file is a file of 88-byte records, record n at (n - 1) * 88.
** Record 1 is the header: "ZOLM1", the first free record as 8 digits,
** blanks. Every other record is one line of a macro: the number of the next
** line's record as 8 digits ("00000000" on the last line), then 80
** characters of text (code page 850, stored as given). A macro's text is
** the chain from the record that its directory record names; 0 there means
** no text. A record belongs to at most one chain.
**
** Writing a macro (macro_write, macro_schreiben), and every change of the
** directory (macro_change_whole: a copy, a delete, a rename):
**   1. Takes the lock of every macro changed (the one an editor holds), or
**      changes nothing.
**   2. Takes the library's write lock: record 1 of ZOLMMLOK, read with its
**      record lock (the record is created when missing). Every writer of
**      every workstation takes it, whatever the multi-user setting.
**   3. Writes the new texts into fresh records at the end of the file, in
**      one piece, and syncs them to disk.
**   4. Writes the header with the new first free record.
**   5. Points the directory records at the new chains (and deletes those of
**      removed macros) in one save through the save log (savelog.h).
**   6. Releases the locks.
** So a reader always finds either the old chain or the new one, whole; a
** failure at any step leaves the directory naming the old chains, and the
** records written so far are merely unused. Old chains stay in the file
** unreached until the library is reorganised.
**
** Guarantees:
**   - A chain is walked at most as many steps as the file has records: a
**     cycle, a pointer to the header or past the end of the file, or a next
**     number that is not 8 digits (or blanks, read as 0) is reported as a
**     read error ("bei GET", code 5), never followed for ever.
**   - A macro is written whole or not at all: at most 1000 lines of at most
**     80 characters; a longer text is refused, never cut. A line table that
**     was read cut (its chain had more than 1000 lines) is refused too.
**   - A damaged header of a file that is not empty is reported and never
**     replaced; only an empty file gets a new header (under the lock), and
**     only while no macro of the directory has text (else the text file was
**     emptied: that is damage).
**   - A damaged library is refused, never written into: its open checks
**     the text file at a cost that does not grow with it (a regular file,
**     its header, the first free record within the file, no record cut
**     short, not emptied under a directory whose macros have text); the
**     first change through an open follows every chain first (once), and a
**     chain found broken while a macro is read refuses the library too.
**     The user is told in the one box of a damaged library (damage_box,
**     libraries.h), which names the repair, zolmtree-check --repair
**     FOLDER/zolmmlib.
**   - Every failure sets the error flag to 1 and is shown through the hooks
**     with the texts of the workbench ("Fehler", the code, " bei GET ",
**     " bei PUT ", the file-error box for "WRITE zolmmlib").
**   - Texts are stored with the upper-casing rule of the editor (statements
**     upper case; string literals, comments and #JAVA blocks as typed),
**     unless the caller asks for them as given.
** Not guaranteed:
**   - Records of old chains are not reused; the file grows with every save
**     until the library is reorganised.
**   - The directory record of a macro that another workstation edits is
**     locked; reading it through macro_lesen fails at once ("Der Macro ist
**     gesperrt"), the other reads wait for the lock wait time.
*/
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/descriptions/libraries.h"

namespace zdesc {

constexpr int kMacroRecordLength = 88;
constexpr int kMacroLineLength = 80;

/* The 8-digit record number at p (the next-record field of a text record,
** the first record of a directory record, the header's first free record):
** all digits, or all blanks (0: none); -1 for anything else. Tested eight
** bytes at once, since a generation and the check read one per line. */
inline long number8(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  if (v == 0x2020202020202020ULL) return 0;
  /* every byte 0x30..0x39: high nibble 3, low nibble + 6 without carry */
  if ((v & 0xF0F0F0F0F0F0F0F0ULL) != 0x3030303030303030ULL ||
      (((v & 0x0F0F0F0F0F0F0F0FULL) + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) != 0)
    return -1;
  /* the digit values combined pairwise, then the pairs and the halves:
  ** the first byte in memory is the lowest one and the most significant
  ** digit */
  static_assert(std::endian::native == std::endian::little);
  v &= 0x0F0F0F0F0F0F0F0FULL;
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFULL;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
  v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFULL;
  return static_cast<long>(v);
}
constexpr int kLineTableSize = 1000;

struct MacroOptions {
  int dir_file = kZOLMMLIB;  /* file number of the directory */
  int lock_file = kZOLMMLOK; /* file number of the lock file */
  std::string dir_name = "ZOLMMLIB";
  std::string text_name = "zolmmlib.mcr";
  int share = 1;
  bool write = true; /* false: read only, nothing is created */
  /* true: every write syncs its text records before the directory points at
  ** them, so that a crash of the machine never leaves a macro whose chain
  ** is not on the disk. false only for a library that no other program
  ** sees until its writer is done (a load's own folder): the writer calls
  ** macrolib_sync once at the end, before the library is moved into place. */
  bool sync_each_write = true;
  /* false: a damaged library is opened all the same (the checks and the
  ** repair, which look at it themselves) */
  bool check = true;
};

struct MacroLibrary {
  std::string dir;
  std::string text_path;
  MacroOptions options;
  int fd = -1;
  bool open = false;
  bool chains_checked = false; /* every chain followed before the first change */
  bool damaged = false;        /* refused: a chain was found broken */
  /* macrolib_check with keep: the next-record number of every record
  ** before the header's first free record (index n for record n), whose
  ** chains the check followed and found sound, when it read them through
  ** the map of the handle (win::map_view); else empty */
  std::vector<int32_t> checked_next;
};

/* A failure of an operation on the text file or the directory. */
struct MacroError {
  int code = 0; /* error number ("bei GET"/"bei PUT"), or the result pair */
  int detail = 0;
  std::string op;     /* "GET", "PUT", "OPEN", "WRITE zolmmlib", "READ zolmmlok", "LOCKED", "REFUSED" */
  std::string text;   /* what the workbench shows (code page 850) */
  std::string damage; /* what is wrong, for tools and logs (plain text) */
};

struct MacroEntry {
  std::string name; /* trailing blanks removed */
  long first = 0;
  char mark1 = ' ', mark2 = ' ';
  bool locked = false; /* macro_list: another program edits it; its name alone is known */
};

/* Opens the directory, the lock file and the text file of folder dir. With
** options.write the files are created when missing. A damaged library is
** not opened (options.check): its box is shown, the damage status 1090/912
** given. A text file that is no regular file (a pipe, a device) is never
** opened: with options.check unset the open fails with 2000 + ERR_NODEV. */
Status macrolib_open(MacroLibrary& lib, const std::string& dir, const MacroOptions& options = {});
void macrolib_close(MacroLibrary& lib);
/* Syncs the text file (data and metadata). 0, or 1 (err). */
int macrolib_sync(MacroLibrary& lib, MacroError* err);

/* The text file of folder dir made ready for the macro editing of a
** program that holds the directory and the lock file through a file table
** of its own (the workbench): a missing or empty file gets its header
** ("ZOLM1", first free record 2, blanks); the header of a file that is not
** empty is checked and never replaced. 0, or 1 with err set and shown (a
** damaged header, op "GET"; a failed write, op "PUT"; "OPEN"). */
int macro_text_prepare(const std::string& dir, const MacroOptions& options, MacroError* err);

/* Checks the macro library of folder dir as zolmtree-check and zolm-dump
** check it, before a tool trusts it: the directory as a Zolmtree file (the
** mark of an unclean close left to the engine's open, which tells it from
** programs that have the library open), the text file and its header, and
** every macro's chain: whole, ending, before the first free record, no
** record in two chains. The directory's records are read at once
** (lib_all_records), or walked when another program holds one of them
** locked. The library is opened read-only and closed again.
** 0 when sound; 1 with what is wrong (plain text, naming the file) in
** damage; a library that cannot be opened gives 1 with the result pair in
** *st. */
int macrolib_check(const std::string& dir, const MacroOptions& options, std::string* damage, Status* st);
/* The same check, handing on what it read: *entries (when given) receives
** the directory in name order, empty when the library is not sound; keep
** (when given; a library that is not open) receives the library, left open,
** when it is sound, and the caller closes it. While it is open no
** reorganisation can run (that needs the directory alone), so the chains
** the entries name stay the ones in the text file, whatever else another
** program writes meanwhile: a caller that opens the library a second time
** before it closes this one may take the entries as its directory. The
** check reads the text file of a large library through the map of the
** kept library's handle: a bulk reader given that library
** (bulk_reader_share) reads its chains from the same map, so that a run
** reads the text file once. */
int macrolib_check(const std::string& dir, const MacroOptions& options, std::string* damage, Status* st,
                   std::vector<MacroEntry>* entries, MacroLibrary* keep);

/* ------------------------------------------------------------ directory */

/* The directory record of a macro (1051/0 when there is none). */
Status macro_lookup(MacroLibrary& lib, const std::string& name, MacroEntry* entry);
/* All directory records in name order. */
Status macro_list(MacroLibrary& lib, std::vector<MacroEntry>* entries);
/* The same for a list of names that a command offers: a macro that another
** program edits is listed at once by its name alone (locked set), never
** waited for. */
Status macro_names(MacroLibrary& lib, std::vector<MacroEntry>* entries);
/* The lock of a macro a command is going to change, remove or replace,
** taken at once and kept (the lock an editor holds; lib_hold_also) until
** macrolib_release: 0 (also for a macro that does not exist: nothing to
** hold), or 1 with the box "Der Macro ist gesperrt" (err op "LOCKED") when
** another program holds it. */
int macro_hold(MacroLibrary& lib, const std::string& name, MacroError* err);

/* ------------------------------------------------------------ text file */

/* Number of whole records in the text file (the header included). */
long macro_file_records(MacroLibrary& lib);
/* The first free record of the header; 0 with err set when the header is
** damaged; 2 for an empty file. */
long macro_free_record(MacroLibrary& lib, MacroError* err);
/* Reads record n (88 bytes). 0, or -1 with err set. */
int macro_get(MacroLibrary& lib, long n, std::string* rec, MacroError* err);
/* Record n (from 1) read on its own into buf (88 bytes; a short read
** padded with blanks); in a library opened shared (options.share 1) under
** an exclusive lock of its bytes, waited for as the lock wait allows and
** given back at once, the header's too (a lock kept would stall every
** other workstation). 0, -1 when the read fails, -2 when the lock wait ran
** out. */
int macro_read_record(MacroLibrary& lib, long n, char* buf);

/* A walk along one chain, record by record (the macro compiler's reading). */
struct ChainWalk {
  long next = 0; /* record to read next; 0: end of the text */
  long steps = 0;
  long limit = 0; /* records in the file when the walk began */
};
void chain_begin(MacroLibrary& lib, long first, ChainWalk* walk);
/* 1: rec holds the next record (88 bytes: next number, 80 characters of
** text); 0: the text has no further line; -1: read error or damage (err). */
int chain_next(MacroLibrary& lib, ChainWalk* walk, std::string* rec, MacroError* err);

/* ------------------------------------------------------------ bulk reading */

/* The reading of many macros by a program that reads the library and
** writes nothing into it (a generation), each record of the text file read
** once, a window of records at a time: each window read with one call into
** the one buffer the reader reuses (no map of the file, whose pages would
** cost a fault each, and no copy of the whole file in memory), kBulkWindow
** records when a chain goes on where the window before ended (the macros in
** the order they were written), kBulkJump when it jumps.
**
** A writer writes a text in fresh records behind the header's first free
** record, then the header, then the directory record; records before the
** first free one are never written again while the library is open (only a
** reorganisation writes anew, and it needs the library to itself). A window
** therefore holds only records before the first free record of a header
** read before it, and stays true for the reader's life; a record behind
** that is read on its own, as it stands (a damaged library). A window
** before the first free record already known is read with one call and
** nothing else; one that reaches beyond it reads the header again first
** (twice, until both readings agree), and in a library opened shared,
** header and window under one shared lock of the bytes from the header to
** the window's end; when another program holds a lock there, the records
** are read one by one, each under an exclusive lock of its own bytes,
** waited for as the lock wait allows (lock_wait, the pause hook) and given
** back at once.
**
** A chain is followed at most as many steps as the file has records, and
** only to records inside the file (the file's size asked again only when a
** chain goes beyond the records known: the file only grows while the
** library is open).
**
** A reader given the library that the check of the run's start kept open
** (bulk_reader_share) reads no record of a chain that lies wholly among
** the records that check found sound: the chain is followed in the check's
** table of next numbers (checked_next), and its lines are copied out of the
** map through which the check read them (the system's cache of the file;
** no read call copies it a second time), under the platform's guard of a
** map's reads (win::read_guarded). A chain that leaves those records, and
** every chain after a fault of the map (another program cut the file
** short), is read as above. */
constexpr long kBulkWindow = 1024;
constexpr long kBulkJump = 128;

struct BulkReader {
  std::string window;                  /* records window_first .. */
  long window_first = 0, window_count = 0;
  long free_known = 0;                 /* the greatest first free record read so far */
  long records = 0;                    /* whole records of the text file when last asked */
  const MacroLibrary* checked = nullptr; /* the check's library, whose map holds its records */
};

/* Forgets what the reader read: for a library opened anew. */
void bulk_reader_reset(BulkReader& r);
/* The reader takes the chains that lie among the records the check found
** sound (checked.checked_next) out of the map of checked's handle;
** checked (kept open by macrolib_check) stays open until the reader is
** reset. Nothing when the check read no map. */
void bulk_reader_share(BulkReader& r, const MacroLibrary& checked);
/* The lines of the chain from record first (80 characters each, as stored)
** into *lines from the element *count on, each written over a string that
** is there (a line of the same length costs no allocation) or appended;
** *count counts them. 0, or -1 when the chain is broken, a record cannot be
** read or its lock wait ran out (err set, not shown). */
int bulk_read_chain(MacroLibrary& lib, BulkReader& r, long first, std::vector<std::string>* lines, size_t* count,
                    MacroError* err);

/* ------------------------------------------------------------ whole macros */

/* The lines of a macro (80 characters each, as stored). A macro without
** text or without directory record has no lines. 0, or -1 (err). max_lines
** > 0 stops after that many lines and sets *cut when the chain goes on. */
int macro_read(MacroLibrary& lib, const std::string& name, std::vector<std::string>* lines, MacroError* err,
               int max_lines = 0, bool* cut = nullptr);
/* One change of a unit of macro changes: a new text (its directory record
** keeps its marks; a new macro gets blank ones), a directory record as
** given (entry: its chain and marks; a rename's new name), or a macro
** removed (its directory record deleted; its text records stay until the
** reorganisation). */
struct MacroChange {
  enum Kind { kText, kEntry, kRemove } kind = kText;
  std::string name;
  std::vector<std::string> lines; /* kText */
  bool edit_rule = true;          /* kText: stored by the editor's upper-casing rule */
  MacroEntry entry;               /* kEntry */
};
/* The changes of one command carried out whole, as one unit:
**   1. the lock of every macro changed, held at once (the lock an editor
**      holds while it edits the macro; records this program holds already
**      count as taken): another program's lock refuses the whole unit with
**      "Der Macro ist gesperrt" (err op "LOCKED", shown), nothing written;
**   2. the library's write lock;
**   3. every new text in fresh records, synced, and the header;
**   4. every directory record written and deleted in one save
**      (savelog.h): a program ended at any moment leaves all of them or
**      none once the library is opened for writing again.
** The locks of step 1 are given back at the end; what this program held
** before stays held. 0, or the error flag 1 (err, shown). */
int macro_change_whole(MacroLibrary& lib, const std::vector<MacroChange>& changes, MacroError* err);
/* Writes lines as the macro's text (creating its directory record with blank
** marks when it is new), stored by the upper-casing rule of the editor, or
** as given when edit_rule is false: a unit of one change
** (macro_change_whole). 0, or the error flag 1 (err, shown). */
int macro_write(MacroLibrary& lib, const std::string& name, const std::vector<std::string>& lines, MacroError* err,
                bool edit_rule = true);
/* A writer of many macros, one after the other, into a library that no
** other program sees until the writer is done (options.sync_each_write
** false: a load's own folder), for a text of any length: each macro's text
** records go into one small buffer that is reused, and the text is handed
** to the system whenever a macro reaches the file's next boundary of 256 KB,
** in pieces that begin and end on those boundaries (the last one ends where
** the text ends): the system keeps such pieces in large pages and writes
** them to the disk in large requests, at half the processor time of
** pieces that cut its pages. A thread of the stream's own, on handles of
** its own, starts each piece on its way to the disk once it is with the
** system (the writeback's work is done there, not in the writing thread),
** and each megabyte syncs what was handed over so far, starting the blocks
** of the directory's index written so far on their way too: the sync
** before the library is moved into place then waits for little more than
** the last piece. The directory records are gathered in runs of a few
** hundred, each written in one go (lib_write_all), so that little of the
** macros is kept in memory. A directory record that cannot be written
** fails the write or the end that hands its run on, naming its macro. The
** header is written at the end. A failure leaves the library half written:
** its writer throws it away. */
struct StreamSyncer;
struct MacroStream {
  MacroLibrary* lib = nullptr;
  bool edit_rule = false;
  std::vector<char> block; /* room for the text records not written yet */
  size_t used = 0;         /* the bytes of them in it */
  int64_t offset = 0;      /* the place in the file of the block's first byte */
  long next = 0;     /* the record of the next macro's first line */
  std::string records;                    /* the directory records not written yet */
  std::vector<unsigned char> name_sizes; /* the lengths of their macros' names as given */
  /* the thread that starts the text on its way to the disk and syncs it
  ** (none when its handle could not be opened: the sync before the move
  ** stays), and the record it was last asked to start the text up to */
  std::unique_ptr<StreamSyncer> syncer;
  long asked = 0;

  MacroStream();
  ~MacroStream(); /* ends the thread, as macro_stream_synced does */
  MacroStream(const MacroStream&) = delete;
  MacroStream& operator=(const MacroStream&) = delete;

  /* The records before this one are wholly with the system. */
  long at() const { return static_cast<long>(offset / kMacroRecordLength) + 1; }
};
/* Takes the write lock, reads the header and starts the stream's thread.
** A thread of an earlier stream still running is ended first; when one of
** its syncs failed, nothing begins: 1 with that failure (err, shown, op
** "PUT"). 0, or 1 (err, shown). */
int macro_stream_begin(MacroLibrary& lib, MacroStream* s, bool edit_rule, MacroError* err);
/* Writes one macro with its marks (a new directory record, or the one of
** the name replaced); its lines are read before the call returns. 0, or 1
** (err, shown; a macro that cannot be stored as macro_write refuses it). */
int macro_stream_write(MacroStream& s, const std::string& name, std::span<const std::string_view> lines, char mark1,
                       char mark2, MacroError* err);
/* Writes the records still in the buffer and the header, and releases the
** lock. The stream's thread goes on with a sync under way (its handles are
** its own: the library may be closed); macro_stream_synced ends it. 0, or 1
** (err, shown). */
int macro_stream_end(MacroStream& s, MacroError* err);
/* Ends the stream's thread, waiting for a sync under way: 0, or the error
** number of the first of its syncs that failed (the system reports a lost
** write to one sync only, so the failure is kept for its writer to report:
** the text on the disk is not the one written). */
int macro_stream_synced(MacroStream& s);
/* Deletes the macro's directory record, a unit of one change
** (macro_change_whole); its text records stay until the reorganisation. 0,
** or 1 (err). */
int macro_delete(MacroLibrary& lib, const std::string& name, MacroError* err);
/* Renames a macro: its directory record under the new name with the same
** text chain and marks, and the old one deleted, as one unit
** (macro_change_whole): the macro is found under one name, never under
** both or none. 0, or 1 (err): the macro missing (op "READ zolmmlib", code
** 1051, not shown), the new name taken (op "EXISTS", text "Der Macro " +
** new name + " existiert bereits", not shown), the macro locked by another
** program (op "LOCKED", shown), a failed write or delete (shown as the
** file error). */
int macro_rename(MacroLibrary& lib, const std::string& name, const std::string& new_name, MacroError* err);
/* Sets the two marks of an existing macro. 0, or 1 (err). */
int macro_set_marks(MacroLibrary& lib, const std::string& name, char mark1, char mark2, MacroError* err);

/* The stored form of a line: upper case except string literals, comments
** and the lines of a #JAVA block; *java carries the #JAVA state from line to
** line (start with 0). The result has 80 characters. */
std::string stored_text(const std::string& line, int* java);

/* ------------------------------------------------------------ the editor's line table */

struct LineTable {
  std::string line[kLineTableSize + 1]; /* entries 1..1000 */
  int next[kLineTableSize + 1] = {};    /* next[0]: the first line; 0 ends */
  int prev[kLineTableSize + 1] = {};
  int count = 0;    /* line count */
  bool cut = false; /* the macro had more lines than the table */
};

/* Reads the macro into the line table (at least one line) and keeps its
** directory record locked until macrolib_release (lib_hold: every other
** call on the directory keeps it). Returns the error flag: 0,
** or 1 when the macro is locked by another workstation ("Der Macro ist
** gesperrt"; table unchanged) or its text cannot be read (err->op "GET"). */
int macro_lesen(MacroLibrary& lib, const std::string& name, LineTable* table, MacroError* err);
/* Writes the line table as the macro's text. Returns the error flag. */
int macro_schreiben(MacroLibrary& lib, const std::string& name, const LineTable& table, MacroError* err);
/* Releases the directory record locked by macro_lesen. */
void macrolib_release(MacroLibrary& lib);

/* ------------------------------------------------------------ reorganisation */

/* Reorganises the macro library of folder dir: its text file is written
** anew with the reachable lines only, every macro's chain in consecutive
** records in name order from record 2 on (a macro without text gets one
** blank line), the header's first free record behind the last; the
** directory file is rebuilt and each record repointed at its new chain,
** its name and marks kept. shown(name) runs before each macro is copied.
**
** The library is taken exclusively: the directory opened alone (no other
** program may have it open), the write lock, the text file denied to
** others. Steps:
**   1. the directory rebuilt;
**   2. the new text file "zolmmli2.mcr" written whole and synced;
**   3. the plan "zolmmlib.reo" (each macro's new first record) written
**      crash-safely: from here on the reorganisation is finished by
**      whoever opens the library next, should this program stop;
**   4. the old text file kept as "zolmmlib.bak", "zolmmli2.mcr" renamed to
**      "zolmmlib.mcr", the folder synced;
**   5. the directory records repointed, the directory synced;
**   6. the plan removed.
** A failure before step 3 leaves the old library whole and in use (the new
** file is removed); a failure after it leaves the plan, which
** macro_recover carries out. 0, or 1 with err set (not shown: the caller
** shows err.text; op "IN USE" when another program has the library open,
** "Reorg Macro-Bibliothek" when the directory's rebuild fails, "GET" for
** a damaged chain, "PUT"/"OPEN" for the new file, "RENAME").
** dir_file and lock_file of options are the file numbers used. */
int macro_reorganise(const std::string& dir, const MacroOptions& options, MacroError* err,
                     const std::function<void(const std::string&)>& shown = {});

/* The repair of a damaged text file (zolmtree-check --repair): a
** reorganisation (as macro_reorganise, whose guarantees it keeps) that
** takes over every macro whose chain is whole and lies in no other
** macro's records, ignoring the header, and gives the names of the others
** in *dropped (their directory records are deleted before the new text
** file is written; none is dropped without its name). The directory must
** be sound. 0, or 1 with err set (not shown). */
int macro_text_repair(const std::string& dir, const MacroOptions& options, std::vector<std::string>* dropped,
                      MacroError* err);

/* Finishes a reorganisation that stopped after its plan was written, or
** removes the new text file of one that stopped before; nothing when
** neither is there (the usual case, two file tests). Runs under the write
** lock, so never while a reorganisation is running. 0, or 1 with err set
** (not shown). macrolib_open and macro_text_prepare call it first. */
int macro_recover(const std::string& dir, const MacroOptions& options, MacroError* err);

/* File numbers macro_text_prepare uses for the recovery (the workbench's
** own numbers of the directory and the lock file are open then). */
constexpr int kRecoverDirFile = 199;
constexpr int kRecoverLockFile = 250;

/* The steps a reorganisation reports through hooks.reorg_step (hooks.h),
** where a test can stop the program: 1 rebuilt, 2 the first macro copied,
** 3 the new file synced, 4 the plan written, 5 the old file kept, 6 the
** new file in place, 7 half the directory repointed, 8 the directory
** repointed and synced, 9 the plan removed. */

/* The place (1-based) of the first character of a macro name, trailing
** blanks removed, that a macro name may not hold (anything but "A".."Z",
** "0".."9" and "."); 0 when there is none, for an empty name too. */
int macro_name_fault(std::string_view name);

}  // namespace zdesc
