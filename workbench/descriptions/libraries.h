/*
** The description libraries: the workbench's eleven Zolmtree files, their
** record layouts and key definitions, and record access to them.
**
** Each library is one row of a constant table (LibraryDef), indexed by the
** workbench's logical file number 1..11. A row holds the four key strings
** exactly as the workbench's file table passes them to the file layer, the
** block size, and the record layout as a list of fields (1-based byte
** positions; A text padded with blanks, N digits filled with leading zeros).
** Some record kinds read their bytes in a layout of their own (the "#LEN" and
** key records of ZOLMDLIB, the mask header and index-file records of a
** program description): such a kind is a View over the same bytes.
**
** Record access goes straight to the engine entry (zolmtree) with a file
** number, the way the file layer calls it, but with whole records instead of
** field variables: the key values are built from the record here. Open
** libraries are also entered in the file table (name, type, key strings,
** datopen), so a program whose file table declares the same numbers sees
** them open and does not open them twice. The other way round too: a
** library that the workbench's file table opened under its own number
** (1..11) is open here, with that number's row, so record access and the
** checks built on it work inside the running workbench.
**
** Guarantees:
**   - Keys are built as the workbench builds them: files 1..7 from the
**     record bytes as they stand, files 8..11 upper-cased and mapped through
**     the collation table (__konv).
**   - lib_write inserts, or replaces the record with the same primary key
**     (all secondary keys moved); lib_delete removes a record by its primary
**     key. Both take the record lock for the change in shared mode.
**   - No call waits for input or shows anything: a record locked by another
**     program is retried for the wait time of set_lock_wait and then
**     reported as 1901/0. Reads leave no record lock behind, except
**     lib_read_locked, which keeps the lock until lib_unlock or the close,
**     and lib_hold, whose lock every other call on the file keeps too.
**   - Every call answers with the engine's result pair (0/0 success, 1051
**     not found, 1061 duplicate, 1901 locked, 1071/... open and close).
**   - A library is checked when it is opened, at a cost that does not grow
**     with it (zfile::tree_open_check: its files regular ones, the header,
**     index block 1 against the index file, the highest record numbers
**     against the data file, no record cut short), and wholly (every tree,
**     every entry against the key its record has) before the first change
**     made through that open, and at the open of a program description
**     (one program's, read whole by its users anyway). While other
**     programs have it open, what their changes upset for a moment is left
**     out, and so is the whole check.
**   - A record read by a key must be the one its index entry names: its own
**     key is compared with the key found (files 1..7, whose keys are the
**     record's bytes). An index that points past the end of the data file,
**     or at bytes that are no such record, makes the library damaged too.
**   - A damaged library is refused: the open fails with the damage status
**     1090/912, and a library found damaged while open answers every read,
**     write and delete with it until it is opened again; nothing is written
**     into it. The user is told in one box which library it is, what is
**     wrong in a few words, and the command that repairs it (through
**     hooks.error_box); the box comes once per library until
**     damage_boxes_again (the workbench calls it at each of the user's
**     commands), never once per refused call.
** The program that uses this layer has the record lock table of a generated
** main program (lotab_*, lotabmax), as every program of the system has.
**
**   - A record read must also hold what the workbench relies on in it
**     (recordcheck.h: the numbers and type letters of a description
**     record, the first text record of a macro): every read and the whole
**     check judge it, and one that does not makes the library damaged.
** Not guaranteed:
**   - The engine is not re-entrant: one file number is one open library at
**     a time, and the calls of one process run one after another.
**   - Records are not checked against their layout when they are written:
**     any bytes of the record length are stored, except that the engine
**     refuses a NUL first byte.
**   - A step that meets a record another program holds locked reads it
**     again by its key value; over a secondary key with equal values that
**     puts the walk back on the first of them.
*/
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zdesc {

/* Logical file numbers of the workbench's file table. */
enum LibraryNo {
  kZOLMDLIB = 1,
  kZOLMMLIB = 2,
  kZOLMPRGM = 3,
  kZOLMPRG3 = 4,
  kZOLMDLI2 = 5,
  kZOLMMLI2 = 6,
  kZOLMPRG2 = 7,
  kZOLMREF = 8,
  kZOLMHELP = 9,
  kZOLMMLOK = 10,
  kZOLMHREP = 11,
  kLibraries = 11,
};

/* One field of a record layout. type 'A' or 'N'. */
struct Field {
  const char* name;
  int pos; /* 1-based */
  int width;
  char type;
};

/* A record kind that reads its bytes in a layout of its own. The fields of a
** view cover the whole record, like those of the base layout. */
struct View {
  const char* kind; /* e.g. "#LEN", "UE" */
  bool (*matches)(std::string_view record);
  const Field* fields;
  int nfields;
};

struct LibraryDef {
  int number;           /* logical file number 1..11 */
  const char* logical;  /* "ZOLMDLIB" */
  const char* physical; /* default physical name; program descriptions: none */
  int reclen;
  int nkeys;
  int blocksize;
  const char* keytyp2;   /* key descriptor "A,1,8,A,9,20;..." */
  const char* keytyp;    /* key classes, one digit per key */
  const char* flags;     /* case flags, 21 characters */
  std::string structure; /* engine key string, with the byte 0x7F */
  bool pgm;              /* program description: .pgm / .pgi files */
  bool convert_keys;     /* keys upper-cased and collated (files 8..11) */
  const Field* fields;
  int nfields;
  const char* kind_field; /* field that selects a view, or nullptr */
  const View* views;
  int nviews;
};

/* The row of file number n (1..11), or nullptr. */
const LibraryDef* library_def(int n);
/* The row of a logical name ("ZOLMDLIB", any case), or nullptr. */
const LibraryDef* library_by_name(std::string_view logical);
/* The engine key string computed from a key descriptor and a record length:
** parts that follow each other directly are joined. */
std::string structure_of(int reclen, std::string_view descriptor);

/* ------------------------------------------------------------ records */

/* A cleared record: A fields blank, N fields zeros. */
std::string clear_record(const LibraryDef& def);
/* The fields in which a record is read: its view, or the base layout. */
struct Layout {
  const Field* fields;
  int nfields;
  const char* kind; /* nullptr for the base layout */
};
Layout layout_of(const LibraryDef& def, std::string_view record);
/* The view named kind (or the base layout for an empty kind). */
Layout layout_named(const LibraryDef& def, std::string_view kind);
const Field* find_field(const Layout& l, std::string_view name);
/* A record cleared by the fields of a layout. */
std::string clear_record(const LibraryDef& def, const Layout& l);

/* Field text (width bytes) and setting a field: A values are padded with
** blanks, N values right-aligned with leading zeros; a longer value is cut
** to the width (callers check first where that matters). */
std::string get_field(std::string_view record, const Field& f);
void set_field(std::string& record, const Field& f, std::string_view value);
/* The same by field name of the base layout. */
std::string get(const LibraryDef& def, std::string_view record, std::string_view name);
void set(const LibraryDef& def, std::string& record, std::string_view name, std::string_view value);
void set_number(const LibraryDef& def, std::string& record, std::string_view name, long value);

/* Key k (1-based) of a record as the engine stores it. */
std::string key_of(const LibraryDef& def, std::string_view record, int k);
/* All keys joined by "|", key 1 first. */
std::string all_keys(const LibraryDef& def, std::string_view record);

/* ------------------------------------------------------------ access */

struct Status {
  int a = 0, b = 0;
  bool ok() const { return a == 0 && b == 0; }
  bool missing() const { return a == 1051; }
  bool locked() const { return a == 1901; }
  /* A read found the library damaged (lib_read): 1090/912. */
  bool damaged() const { return a == 1090 && b == 912; }
};

struct OpenOptions {
  int share = 1;        /* 0 single user, 1 shared, 2 exclusive */
  bool create = true;   /* create a missing library (empty) */
  bool write = true;    /* write permission */
  std::string physical; /* physical name; empty: the library's own */
  /* false: a damaged library is opened all the same, unchecked (the repair,
  ** which rebuilds it) */
  bool check = true;
};

/* Opens library def as file number n in folder dir. A missing library is
** created empty when options.create (and write) are set. A damaged library
** is not opened: its box is shown and the damage status 1090/912 given. */
Status lib_open(int n, const LibraryDef& def, const std::string& dir, const OpenOptions& options = {});
/* The check of lib_open for a library that the workbench's file table
** opens itself (numbers 1..11) at path (folder and physical name), made
** before that open: 0/0 when it may be opened; else its box is shown, the
** file is left closed, and file n answers every record access of this
** layer with the damage status 1090/912 until the next check. */
Status lib_precheck(int n, const std::string& path);

/* ------------------------------------------------------------ damage */

/* A damaged library as its box names it. */
struct DamageNote {
  std::string base; /* folder and base name as the repair command takes it (system path) */
  std::string what; /* the damage in a few words (code page 850) */
  /* a file in the library's place that no repair can rebuild (a pipe or a
  ** device as its data file): the library's own file must be put back
  ** first (system path); empty when the repair rebuilds everything */
  std::string replace;
};
/* The box of a damaged library (once per library until
** damage_boxes_again):
**     Die Bibliothek
**     PATH
**     ist defekt: WHAT.
**     Es wird nichts hineingeschrieben. Reparatur mit:
**     zolmtree-check --repair PATH
** (for a file to put back, the fourth line asks for it first). Returns the
** damage status 1090/912. */
Status damage_box(const DamageNote& note);
/* Its text (lines separated by ";", code page 850). */
std::string damage_text(const DamageNote& note);
/* Every damaged library shows its box again at its next refusal: the
** start of a command of the user. */
void damage_boxes_again();
/* Whether the box of a damaged library was shown since damage_boxes_again:
** a caller that would show the damage status 1090/912 as a file error of
** its own leaves it to that box, which named the library and its repair. */
bool damage_boxes_shown();
/* While one lives, damage_box shows no box: a damaged library is refused
** all the same and shows its box at its next refusal after. For reads on
** the side that the user did not ask for, such as the texts of a list's
** lines, where a box would stand in the list and take its keys. */
struct DamageBoxesQuiet {
  DamageBoxesQuiet();
  ~DamageBoxesQuiet();
  DamageBoxesQuiet(const DamageBoxesQuiet&) = delete;
  DamageBoxesQuiet& operator=(const DamageBoxesQuiet&) = delete;
  bool before;
};
/* The check of lib_open made again on open library n, on its files as
** they are now: before the first change of a command (savelog_begin
** makes it), so that a library damaged since its open (an index cut
** short while an editor had it open) is refused before anything is
** written into it, with its box. Left out where this program keeps the
** library's blocks in its memory (a single-user or exclusive open). 0/0,
** or the damage status 1090/912 (file n refused from now on). */
Status lib_recheck(int n);
/* The damage status of file n when it is refused as damaged (its box shown
** as damage_box shows it; with again also when it was shown already: the
** answer to the user's own request to see the library, a list), else 0/0. */
Status lib_damage(int n, bool again = false);
/* The engine entry of the workbench's file table (its xzolmtre), with the
** arguments of zolmtree: the engine's call, and for a library that the file
** table has open under its own number (1..11) the checks of this layer.
** A record a find or a step hands on must be the one its index entry names
** and hold what the workbench writes (recordcheck.h); one that does not
** refuses the library, as lib_read does: its box is shown and the read
** answers the damage status 1090/912. A library refused so answers every
** call but an open, a close and an unlock with it, until it is opened
** again. */
int lib_engine(int op, int n, int keyarg, int* value, int mode, int b, char* t1, char* t2, char* rec, int c, int d,
               int* res1, int* res2, int zero);
Status lib_close(int n);
/* Closes every library that lib_open opened under a number from `from` to
** 250 (the numbers below it are the caller's file table's, which closes
** them itself): at the end of a program, so that none is left open for
** writing, whichever module opened it. */
void lib_close_all(int from);
bool lib_is_open(int n);
/* A library that the workbench's file table opened (numbers 1..11): the
** damage mark of an earlier open is cleared, and the saves that a program
** did not finish are finished (savelog.h). lib_open does the same. */
void lib_opened(int n);
const LibraryDef* lib_def(int n);
/* The path and base name the engine was given (folder + physical name):
** at lib_open, or by the workbench's file table. */
std::string lib_path(int n);

/* Read by exact key k (1-based) / the first key >= value; rec receives the
** record (reclen bytes), keyout the key found. */
Status lib_read(int n, int k, const std::string& key, std::string* rec, std::string* keyout = nullptr);
Status lib_start(int n, int k, const std::string& key, std::string* rec, std::string* keyout = nullptr);
/* A step (lib_first, lib_next, lib_prev) onto a record that another
** program holds locked waits the lock wait for it; when it is still locked
** then, 1901/0 is answered with the key of that record in keyout, and the
** next step goes on behind it. */
/* The first record in the order of key k. */
Status lib_first(int n, int k, std::string* rec, std::string* keyout = nullptr);
Status lib_next(int n, int k, std::string* rec, std::string* keyout = nullptr);
Status lib_prev(int n, int k, std::string* rec, std::string* keyout = nullptr);
/* Every record of the library in record-number order (not in key order),
** read in one call a large chunk at a time, each chunk in shared mode under
** one lock, so that no record another program writes is seen half-written.
** Records of blanks only (a record number given out whose record is not
** written yet) are left out. 1901/0 when they cannot be taken at once
** (another program holds one of them locked, or this one holds locks of
** the library): nothing was waited for; read them with lib_first/lib_next
** then. */
Status lib_all_records(int n, std::vector<std::string>* records);
/* Read by exact key k keeping the record lock (shared mode) until
** lib_unlock: the lock of a record that is being edited. */
Status lib_read_locked(int n, int k, const std::string& key, std::string* rec);
/* Releases every record lock of file n, a held record's (lib_hold)
** included. */
Status lib_unlock(int n);
/* Holds the record of key 1 key1 locked for the time of an edit, so that
** another program that reads it gets 1901 (the head record of a
** description that a workbench edits). The lock is taken at once or not at
** all (1901/0, nothing waited for; 1051 when there is no such record) and
** it is kept by every later call on file n: reads, writes and deletes of
** other records, and writes of this record, until lib_unlock, the close,
** or a delete of the record. One record per file number: holding another
** gives the first up. While a record is held, the file table's reads of
** file n (the run time's record statements) take no record lock, since
** such a read gives up the program's other locks of the file. rec
** receives the record (may be nullptr). */
Status lib_hold(int n, const std::string& key1, std::string* rec);
/* The same, keeping the records file n holds already: the locks of every
** object a command changes, taken before its first change. A record that
** is deleted through file n is no longer held; the others stay. */
Status lib_hold_also(int n, const std::string& key1, std::string* rec);
/* Whether file n holds the record of key 1 key1 so. */
bool lib_holds(int n, const std::string& key1);
/* Key 1 of every record file n holds (lib_hold, lib_hold_also). */
std::vector<std::string> lib_held(int n);
Status lib_write(int n, const std::string& rec);
/* The records one after the other (the record length each), each as
** lib_write writes it; for a load of many records: the ones that the
** engine appends to a new library (each key after the last one written)
** go to it in few calls. The result of the first record that failed,
** with *written the records written before it (all of them: 0/0). */
Status lib_write_all(int n, std::string_view records, size_t* written);
Status lib_delete(int n, const std::string& key1);
/* Number of records. */
Status lib_count(int n, int* count);
/* Rebuilds the library from its data file: the engine's reorganisation,
** which writes a new data file and index and replaces the old ones
** crash-safely. The library must be open exclusively (share 2). */
Status lib_rebuild(int n);

/* A run of changes to one open library that can be taken back: every
** write and delete through it first reads the record as it stands, so that
** journal_undo can put each record back as it was (the last change first).
** A save of several records that fails part-way thus leaves the old records
** or, when the undo fails as well, tells so. The journal lives in memory: a
** process that is killed between two changes leaves what it had written. */
struct Journal {
  int n = 0; /* file number of the library */
  struct Change {
    std::string key; /* key 1 of the record */
    bool existed;
    std::string old; /* the record as it was */
  };
  std::vector<Change> changes;
};
/* lib_write / lib_delete, remembered in the journal. A delete of a missing
** record is no error and no change. */
Status journal_write(Journal& j, const std::string& rec);
Status journal_delete(Journal& j, const std::string& key1);
/* Takes every change back, the last one first, and empties the journal;
** the first failure (the undo goes on after it), or 0/0. */
Status journal_undo(Journal& j);

/* How long a record lock of another program is waited for, in
** milliseconds (default 10000; 0: not at all). */
void set_lock_wait(int ms);
int lock_wait();
/* While one lives, a record another program holds locked is not waited
** for: the calls answer 1901 at once (the lists, which show such a record
** without its text, and the checks that lock an object to edit it). */
struct NoLockWait {
  NoLockWait() : before(lock_wait()) { set_lock_wait(0); }
  ~NoLockWait() { set_lock_wait(before); }
  NoLockWait(const NoLockWait&) = delete;
  NoLockWait& operator=(const NoLockWait&) = delete;
  int before;
};

/* Text of a status for messages and tools: "1051/0". */
std::string status_text(const Status& s);

}  // namespace zdesc
