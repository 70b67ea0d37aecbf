/*
** Kernel services of the platform layer: files with share modes and
** byte-range locks, processes, time, environment, code pages, profile (ini)
** files and system information.
**
** Everything above platform/ reaches the operating system through this
** header only. Texts handed in and out are code page 850 (the system's own
** text), unless a function says otherwise; the layer converts to UTF-8 at the
** Linux boundary (file names, environment, terminal output).
**
** Guarantees:
**   - File handles are the operating system's small descriptor numbers, so
**     callers may index tables by them.
**   - Byte-range locks are open-file-description locks: they belong to the
**     handle that took them and survive the closing of other handles of the
**     same file. They conflict between handles, also inside one process.
**   - Share modes are honoured by every program that opens files through
**     this layer (they are advisory for other programs).
**   - Profile files are replaced as a whole (temporary file, fsync, rename)
**     while the writer holds a lock on the folder, so readers never see a
**     half-written file and concurrent writers do not lose each other's keys.
** Not guaranteed:
**   - Locks and share modes against programs that do not use this layer.
**   - Small positioned reads of a large file come from a map of the file,
**     and small positioned writes inside it (on handles that read and write,
**     not appending) go into that map: the system's cache pages that a
**     write call changes, visible to every reader at once and written back
**     alike. The layer catches the fault (SIGBUS) that a file cut short by
**     another program causes (the access is then made with a system call),
**     so the process must not install its own SIGBUS handler after the
**     first such access (the layer chains to one installed before).
**   - Text-mode translation on handles that are not seekable files.
*/
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace win {

/* ---------------------------------------------------------------- paths */

/* A system path (code page 850, "\" or "/" separators, optional drive
** letter, which is ignored) as a Linux path in UTF-8. */
std::string native_path(std::string_view oem_path);
/* A Linux path (UTF-8) as a system text in code page 850. */
std::string oem_path(std::string_view native);

/* ---------------------------------------------------------------- files */

enum OpenFlags : unsigned {
  OF_READ = 1u,     /* read access */
  OF_WRITE = 2u,    /* write access */
  OF_RDWR = 3u,
  OF_APPEND = 4u,   /* every write goes to the end */
  OF_CREATE = 8u,   /* create when missing */
  OF_TRUNC = 16u,   /* truncate to 0 on open */
  OF_EXCL = 32u,    /* with OF_CREATE: fail when the file exists */
  OF_TEXT = 64u,    /* text mode: CR LF <-> LF, Ctrl+Z ends the data on reading */
};

/* Share modes: what other opens of the same file may do meanwhile. */
enum ShareMode : int {
  SH_COMPAT = 0,  /* nothing requested: like deny none */
  SH_DENYNO = 1,  /* others may read and write */
  SH_DENYWR = 2,  /* others may only read */
  SH_DENYRW = 3,  /* exclusive */
};

/* errno value of a sharing violation (an open refused by a share mode). */
constexpr int ESHARE = 13; /* EACCES, as the C run time of the original platform */

/* ---------------------------------------------------------------- error numbers */

/* A call of this layer that fails leaves its reason as the platform's error
** number, which the layers above read with last_error(): the numbering of
** the Windows C library that the programs of this system and their users
** know. It agrees with Linux for 1..34 and differs above (ENAMETOOLONG is
** 38 and so on); a condition the Windows library does not know (ELOOP,
** EDQUOT, EUCLEAN, ...) gets a number of 43..99 (80 excepted) of its own.
** Linux errno values stay inside this layer; only conditions that calls
** on files never report (STREAMS, XENIX, library loading) share the
** number of an input/output failure. */
enum : int {
  ERR_NOENT = 2,   /* no such file or folder */
  ERR_SRCH = 3,    /* no such process */
  ERR_IO = 5,      /* input/output failure */
  ERR_BADF = 9,    /* not an open handle */
  ERR_AGAIN = 11,  /* a lock is held by another handle (try again) */
  ERR_NOMEM = 12,  /* not enough memory */
  ERR_ACCES = 13,  /* access refused, a share mode or lock refused */
  ERR_EXIST = 17,  /* the file exists */
  ERR_NODEV = 19,  /* no such device: a device, pipe or socket where a file was wanted */
  ERR_NOTDIR = 20, /* a part of the path is no folder */
  ERR_ISDIR = 21,  /* a folder where a file was wanted */
  ERR_INVAL = 22,  /* an argument out of range */
  ERR_MFILE = 24,  /* too many open files */
  ERR_FBIG = 27,   /* a file larger than allowed */
  ERR_NOSPC = 28,  /* no space left on the device */
  ERR_DEADLK = 36, /* the lock wait would deadlock */
  ERR_DQUOT = 45,  /* the disk quota is used up */
};
/* The error number of the last failed call (0: none). */
int last_error();
/* Sets it: a layer above that reports a condition of its own, or puts back
** the number that a clean-up call changed. */
void set_last_error(int number);
/* The standard text of an error number; "No error" for 0, "Unknown error"
** for a number that no condition has. */
std::string error_text(int number);
/* The error number of a Linux errno value (0 stays 0); for the code that
** still reads errno itself. */
int error_number(int linux_errno);
/* Whether an error number says that there is no room on the disk for what
** was written: the disk is full (ERR_NOSPC), the file has reached the size
** limit (ERR_FBIG) or the disk quota is used up (ERR_DQUOT). A caller that
** can refuse the one change cleanly (and keep everything else) asks this of
** last_error(). */
bool no_room(int number);

/* Opens a file; returns the handle or -1 (last_error). A file that the
** open creates gets read and write permission unless readonly_new is set. */
int sopen(std::string_view path, unsigned flags, int share = SH_COMPAT, bool readonly_new = false);
/* What an open of the file at path would meet now, claiming nothing: -1
** when there is no such file, else its size in bytes; *read_refused says
** whether another handle's sharing mode refuses reading it (a file being
** made under an exclusive open). With mark_held, also whether another
** handle holds a lock on the byte at mark (as range_locked). */
int64_t probe_file(std::string_view path, bool* read_refused, int64_t mark = -1, bool* mark_held = nullptr);
/* Keeps the files that this process opens by relative paths inside the
** current folder: from now on sopen refuses (ERR_ACCES) a relative path
** that leads out of it through a symbolic link, and makes a new file only
** inside it, never at the end of a link. For a server whose clients name
** files in its data folder. */
void confine_relative_paths();
/* Whether the folder part of a relative path leads out of the current
** folder (through a link, or not there at all: false). */
bool folder_leads_outside(std::string_view path);
int close(int fd);
/* read/write return the byte count or -1 (last_error). In text mode read delivers
** CR LF as LF and stops before a Ctrl+Z; write turns LF into CR LF and counts
** the caller's bytes. */
long read(int fd, void* buf, size_t n);
long write(int fd, const void* buf, size_t n);
/* Reads/writes at an offset without moving the position; untranslated. */
long pread(int fd, void* buf, size_t n, int64_t offset);
long pwrite(int fd, const void* buf, size_t n, int64_t offset);
/* The part of pread for the small reads made many times in a row (the
** records of a scan): the n bytes at offset copied out of the handle's read
** map as it stands (no look at the file's size, no new map), guarded as
** pread guards its copy. true when they were copied; false when the map
** does not cover them or another program cut the file short behind it (the
** map is given up): the caller then reads them with pread. */
bool pread_mapped(int fd, void* buf, size_t n, int64_t offset);
/* A hint that the bytes [offset, offset + n) will soon be read with pread:
** when the handle's read map already covers them, their cache lines are
** asked for ahead, so that the read waits less for memory. No system call,
** never faults, changes nothing; does nothing for bytes outside the map. */
void prefetch(int fd, int64_t offset, size_t n);
/* The bytes of that read map and their number (nullptr and 0 when the
** handle has none), for many such hints at once (__builtin_prefetch). Only
** for hints, which neither fault nor wait: a read of these bytes could fault
** when another program cuts the file short. Valid until the next call on
** the handle. */
const char* read_map_for_hints(int fd, int64_t* length);
/* The n bytes at offset where they lie in the handle's read map (mapping
** or extending the map as pread would), or nullptr when the map does not
** cover them (a small file, a large read, bytes beyond the end): the caller
** then reads with pread. The bytes are the system's cache of the file, so
** they show every write at once, ours and other programs'; they stay valid
** until the next read, write or size change through the handle. They may
** only be read inside read_guarded: a program that cuts the file short
** makes a read of the lost pages fault. */
const char* map_view(int fd, int64_t offset, size_t n);
/* Files from this size on (1 MB) are read through a map; tests lower it to
** read small files the way large ones are read. */
extern int64_t map_minimum_bytes;
/* Calls reader(context) so that a fault of a read from a view (the file cut
** short behind it) ends the reader instead of the program: true when the
** reader ran to its end; false when it faulted, and then the map that
** faulted is given up (later reads of its handle use the system call). A
** reader that faults is left mid-way: it must take nothing (memory, locks)
** that its end would give back, and its caller must not trust what it
** wrote so far. */
bool read_guarded(void (*reader)(void*), void* context);
/* A hint that the memory at p (bytes long, on a 2 MB boundary) is read at
** random and is worth backing with huge pages; nothing when the system
** does not offer them. */
void advise_huge_pages(void* p, size_t bytes);
/* Memory of bytes bytes (not cleared to any value a caller may rely on)
** whose pages are all provided at once, in one call, instead of one page
** fault for every 4 KB when they are first written (each fault is dear on
** a virtual machine); nullptr without memory. Given back at once by
** unmap_working_memory. */
void* map_working_memory(size_t bytes);
/* The same for memory that a buffer holds already (allocated, not yet
** written): the pages wholly inside [p, p + bytes) provided in one call,
** their contents unchanged; nothing when the system does not offer it. */
void provide_pages(void* p, size_t bytes);
void unmap_working_memory(void* p, size_t bytes);
/* From now on the process's blocks below 8 MB come from its heap and stay
** there when freed (the heap is given back only when more than 16 MB lie
** free at its top), so that a program that takes and frees large buffers
** pays no mapping and no unmapping for them: each is a system call and a
** flush of the address translations. */
void keep_freed_memory();
enum { SEEK_FROM_START = 0, SEEK_FROM_CURRENT = 1, SEEK_FROM_END = 2 };
int64_t lseek(int fd, int64_t offset, int whence);
int64_t file_size(int fd);
/* Makes the file at least size bytes long with the room taken on the disk
** (the bytes added read as zeros), so that writes there cannot fail for
** want of room. 0, or -1 (last_error: a full disk, the file-size limit). */
int reserve_file_space(int fd, int64_t size);
int truncate(int fd, int64_t size);
int sync(int fd); /* data and metadata on disk */
/* Starts writing the bytes [offset, offset + length) of fd to the disk
** (length 0: to the file's end) and returns without waiting for them: a
** later sync finds them written or on their way, and waits less. Only a
** hint, which guarantees nothing; nothing when the system does not offer
** it. */
void start_writeback(int fd, int64_t offset, int64_t length);
bool is_text(int fd);

/* What a lock call answers. LOCK_GRANTED is 0, so "!= 0" reads "not
** granted"; the others leave last_error set as well (ERR_AGAIN for a busy
** range, ERR_DEADLK, or the reason of the error). */
enum LockOutcome : int {
  LOCK_GRANTED = 0,
  LOCK_BUSY = 1,     /* another handle holds a conflicting lock, or the wait ran out */
  LOCK_DEADLOCK = 2, /* waiting would deadlock: the holder waits for a lock of ours */
  LOCK_ERROR = 3,    /* the call failed (a bad handle or range, no lock memory) */
};

/* Byte-range locks (offset and length in bytes, 64-bit). exclusive = false
** takes a shared lock. With wait the call blocks until the lock is granted
** (or it would deadlock). */
LockOutcome lock_range(int fd, int64_t offset, int64_t length, bool exclusive = true, bool wait = false);
int unlock_range(int fd, int64_t offset, int64_t length);
/* 1 when another handle holds a lock that conflicts with an exclusive lock
** of the range, 0 when none does, -1 on error. */
int range_locked(int fd, int64_t offset, int64_t length);
/* Waits up to max_ms milliseconds for the lock, blocked (no polling: the
** lock is granted as soon as the other handle gives it up); LOCK_BUSY when
** the time passed (or a signal came) first. No signal reaches the program
** through this wait. */
LockOutcome lock_range_wait(int fd, int64_t offset, int64_t length, bool exclusive, int max_ms);

/* One lock or write call on a file as this layer made it: a lock system
** call (descriptor, fcntl command, the flock fields), or a write by the
** system call or into the file's map (descriptor, offset, length, and the
** nanoseconds the write took). */
struct FileCall {
  enum Kind : short { kLock, kWrite, kMapWrite };
  int fd;
  int cmd;    /* lock: the fcntl command */
  short type; /* lock: F_RDLCK, F_WRLCK or F_UNLCK */
  Kind kind;
  int64_t start, length;
  int64_t nanoseconds; /* write: its time */
};
/* While log is set, every lock system call and every positioned write of
** this process is appended to it as well (nullptr stops): a benchmark makes
** the lock calls again bare to time the floor that a program's locking sets,
** and adds the time of its writes. */
void log_file_calls(std::vector<FileCall>* log);

/* The locking call of the C run time: lock or unlock nbytes at the current
** position. LK_NBLCK tries once, LK_LOCK retries for about 10 seconds. */
enum { LK_UNLCK = 0, LK_LOCK = 1, LK_NBLCK = 2 };
int locking(int fd, int mode, int64_t nbytes);

/* Plain file-system services (paths are system paths). */
bool file_exists(std::string_view path);
bool is_directory(std::string_view path);
int remove_file(std::string_view path);
/* Renames, replacing an existing target atomically. */
int rename_file(std::string_view from, std::string_view to);
/* Freeing a large file (when its last name and descriptor go) costs the
** file system milliseconds, which a caller need not wait for. hold_file
** opens the file at path for that (-1 when there is none); once its name is
** gone (replaced by a rename, removed), release_held_file gives it up in a
** thread of its own, where the file is freed. Release a file only after the
** syncs that the caller waits for: a sync may wait for the freeing. The
** held descriptor takes no lock and leaves every other one's locks alone. */
int hold_file(std::string_view path);
void release_held_file(int held);
/* remove_file with the freeing done by release_held_file. */
int remove_file_freeing_later(std::string_view path);
int copy_file(std::string_view from, std::string_view to, bool fail_if_exists);
int make_directory(std::string_view path);
int remove_directory(std::string_view path);
std::string current_directory();
int change_directory(std::string_view path);
/* Whether two paths name the same file or folder (device and inode, so
** other spellings, links and letter case of the same path count as the
** same): 1 the same, 0 not, -1 when either cannot be reached. */
int same_file(std::string_view a, std::string_view b);
/* Syncs the folder that holds path (after a rename, for crash safety). */
int sync_directory_of(std::string_view path);
/* Files that a user names (a text to load, a settings file, a file to
** import) are read only when they are regular files: a device such as
** /dev/zero would feed the reader without end, a pipe or a socket could
** make it wait for ever, and a folder holds no text. regular_file: 1 path
** is a regular file (a link to one counts), 0 there is nothing at path,
** -1 it is something else: last_error ERR_ISDIR for a folder, ERR_NODEV
** for a device, a pipe or a socket. read_regular_file reads such a file
** whole, if it holds at most max_bytes: 0 read; -1 it cannot be opened
** (last_error; ERR_NOENT when there is nothing at path); -2 refused: no
** regular file (as regular_file) or more than max_bytes (ERR_FBIG), also
** when it grows past them while it is read; -3 a read error (last_error).
** Nothing is read before the checks, and the open does not wait on a
** pipe put in the file's place. */
int regular_file(std::string_view path);
int read_regular_file(std::string_view path, size_t max_bytes, std::string& data_out);
/* Opens such a file for reading, to be read piece by piece (read, close):
** the handle; -1 it cannot be opened, -2 it is no regular file, -3 it
** cannot be examined (last_error as read_regular_file). */
int open_regular_file(std::string_view path);
/* Replaces a file's whole contents crash-safely: a new file beside it
** (keeping the old file's permissions), fsync, rename over the old one,
** fsync of the folder. A reader sees the old or the new contents, never a
** mix. A file that holds exactly the new contents already is left alone.
** Returns 0, or -1 (last_error; the old file is then unchanged). */
int replace_file(std::string_view path, std::string_view data);

struct DirEntry {
  std::string name;   /* code page 850 */
  int64_t size = 0;
  time_t mtime = 0;
  bool is_dir = false;
  bool is_link = false;
};
/* The entries of a folder whose names match a pattern with the wildcards *
** and ? (case-insensitive; "*.*" matches every name); "." and ".." are left
** out. Symbolic links are reported as links, not followed. */
std::vector<DirEntry> find_files(std::string_view dir, std::string_view pattern);
/* Whether path is a plain file of this user that nobody else may read or
** write (mode 0600 or stricter): the test for a file that holds a secret. */
bool private_file(std::string_view path);
/* Whether a name matches such a pattern, as find_files matches it. */
bool wildcard_match(std::string_view pattern, std::string_view name);
/* Case-insensitive match of the last part of a path when the exact name does
** not exist; returns the path that exists, or the path unchanged. */
std::string resolve_case(std::string_view path);

/* Temporary files: a new file in the temporary folder, created with mkstemp
** (mode 0600). Returns the handle and stores the system path in path_out. */
int make_temp_file(std::string& path_out, std::string_view prefix = "zolm");
std::string temp_directory();
/* A folder of this user alone (owned by the user, mode 0700): "zolm" under
** XDG_RUNTIME_DIR, else "zolm-<uid>" in the temporary folder; made when
** missing. Empty when it cannot be made so (it is then not used). System
** path. */
std::string private_directory();
/* Files that one program of the user hands another through the private
** folder. write_private_file writes data whole into a new file of that
** folder (mode 0600) named prefix + six random characters + suffix and
** gives its system path: 0; -1 when no file could be made (last_error;
** path_out empty); -2 when it was made (path_out names it) but not written
** whole (last_error; the file is removed again). read_private_file reads such a file whole,
** but only a plain file in the private folder, of this user, with mode
** 0600, one name and at most max_bytes: 0; -1 when it is refused or cannot
** be opened (last_error, ERR_ACCES for a refusal); -2 when reading it
** failed (last_error). */
int write_private_file(std::string_view prefix, std::string_view suffix, std::string_view data,
                       std::string& path_out);
int read_private_file(std::string_view path, size_t max_bytes, std::string& data_out);

/* ---------------------------------------------------------------- processes */

struct SpawnOptions {
  std::string cwd;                       /* empty: inherit */
  std::vector<std::string> env_set;      /* "NAME=value" entries added or replaced */
  bool search_path = true;               /* look argv[0] up in PATH */
  int stderr_fd = -1;                    /* >= 0: the program's standard error goes to this handle */
};
/* Starts a program (argument texts in code page 850, no shell). Returns the
** process id, or -1 (last_error). */
int spawn_process(const std::vector<std::string>& argv, const SpawnOptions& opts = {});
/* Waits for a started process: timeout_ms < 0 waits without limit. Returns 1
** when it ended (exit_code: its exit status, or 128 + signal), 0 when the time
** ran out, -1 on error. A process that ended is reaped. */
int wait_process(int pid, int timeout_ms, int* exit_code);
/* Whether a process pid exists; when it does not, last_error() is ERR_SRCH
** (a process of another user that exists gives false with another error). */
bool process_running(int pid);
/* A descriptor that becomes readable when the started process pid ends (to
** be watched by a wait; closed by the caller); -1 when the system has none. */
int process_descriptor(int pid);
/* Reaps pid when it has ended, without waiting: 1 ended (exit_code set),
** 0 still running, -1 no such child. */
int reap_process(int pid, int* exit_code);
int current_process_id();
/* The process that started this one. */
int parent_process_id();
/* Whether path (a system path) names a file this user may run. */
bool is_executable(std::string_view path);
/* Full path of the running program (code page 850). */
std::string module_file_name();
/* Makes a write beyond the file size limit of the process (ulimit -f) fail
** with error 27 ("File too large"), which the caller reports as it reports
** a full disk, instead of ending the process by the signal SIGXFSZ in the
** middle of a change. Every program and tool calls it at its start;
** programs it starts inherit it. */
void report_file_size_limit();
/* From now on SIGTERM and SIGHUP only are noted, so that the program can
** end as its own end command does: the answer is a descriptor (the read end
** of a pipe, non-blocking, closed on exec) that becomes readable when one
** came; the program watches it where it waits and ends from there. A
** second SIGTERM ends the process at once with the signal's default
** action; a SIGHUP never does. -1 when no pipe can be made (the signals
** keep their default actions). */
int note_end_signals();
/* Empties that descriptor: how many signals were noted since the last
** call (0: none). */
int take_end_signals(int fd);
/* Catches the arithmetic trap (SIGFPE): an integer division by zero (or
** of the smallest number by -1), a floating-point exception that the
** program unmasked, or the signal sent by another process. Each trap first
** prepares the interrupted context so that the program can go on where it
** stopped: a division is stepped over with quotient and remainder 0
** (x86-64 Linux: the instruction is decoded from its bytes), a
** floating-point exception is masked there (the instruction then gives its
** default result, an infinity or a NaN), a sent signal needs nothing. Then
** it calls trapped in the signal's context with can_go_on; false when the
** context could not be prepared (an instruction not known, another
** processor): returning would run the faulting instruction again and
** again, so trapped then ends the process. A trap while trapped runs (a
** message box that runs the program's windows) is handled the same way,
** not by the signal's default action. */
void catch_arithmetic_traps(void (*trapped)(bool can_go_on));
/* Ends the process with SIGTERM's default action, as a kill does (its
** parent sees it killed by SIGTERM): for a program that noted an end
** signal (note_end_signals) before it had anything to close. Returns only
** when the signal is blocked. */
void end_as_terminated();
/* From now on Ctrl+C (SIGINT) and SIGTERM ask a tool to stop: the first of
** them is noted for stop_requested, which the tool asks where it can stop
** cleanly; a second one ends the process at once with that signal's
** default action. */
void note_stop_requests();
bool stop_requested();

/* ---------------------------------------------------------------- installation */

/* The folder of the running program as a Linux path (UTF-8, whatever
** characters it holds); "." when the system does not say. */
std::string program_folder();
/* The version of this system ("10.5"), the one zolmc.pc names. */
const char* system_version();
/* The folder (a Linux path) that holds zolmc.pc, the pkg-config file of
** the run-time library this program belongs to, found from the program's
** own folder: the folder the install gives it beside its bin/ (the relative
** path is fixed when the system is built), so that a prefix installed with
** DESTDIR, moved or unpacked elsewhere finds its own files; in the build
** tree, where the layout may differ, build/lib/pkgconfig. When neither
** exists the installed layout's folder is answered, for the message that
** names what is missing. */
std::string pkgconfig_folder();
/* The folder of the system's data files in the installation the program
** belongs to (PREFIX/share/zolm: pictures, icons, help pages), found from
** the program's own folder as pkgconfig_folder() is; whether it exists is
** the caller's question (a program of the build tree has none). */
std::string data_folder();

/* ---------------------------------------------------------------- time */

uint64_t tick_count_ms();   /* monotonic milliseconds */
uint64_t monotonic_ns();
void sleep_ms(unsigned ms);
time_t wall_time();
std::tm local_time(time_t t);

/* ---------------------------------------------------------------- memory */

/* n bytes of zeroed memory whose pages are present from the start: one
** request to the system instead of a page fault on every first touch, for
** large buffers that are written whole at once (window surfaces). Null
** when there is none (last_error); given back with free_present_memory. */
void* present_memory(size_t n);
void free_present_memory(void* p, size_t n);

/* ---------------------------------------------------------------- environment */

std::optional<std::string> get_env(std::string_view name);
int set_env(std::string_view name, std::string_view value);
int unset_env(std::string_view name);
/* The variables this process set or changed since it started, as
** "NAME=value" (code page 850), in the order of the environment. */
std::vector<std::string> environment_changes();

/* ---------------------------------------------------------------- system */

std::string user_name();
std::string computer_name();

struct OsVersion {
  int platform_id;  /* 2: NT */
  int major;
  int minor;
};
OsVersion os_version(); /* NT 5.1 */
/* Bytes of main memory of the machine; 0 when unknown. */
uint64_t physical_memory_bytes();

/* ---------------------------------------------------------------- code pages */

/* Unicode code point of a CP850 / CP1252 byte. */
char32_t oem_to_unicode(unsigned char c);
char32_t ansi_to_unicode(unsigned char c);
/* The byte of a code point, or fallback when the code page lacks it. */
int unicode_to_oem(char32_t u, int fallback = '?');
int unicode_to_ansi(char32_t u, int fallback = '?');
/* CP850 <-> CP1252 by character, with a best fit (box drawing becomes
** +, -, |) where the other code page has no such character. */
unsigned char oem_to_ansi(unsigned char c);
unsigned char ansi_to_oem(unsigned char c);
/* OemToCharA / CharToOemA: zero-terminated, in place allowed. */
void OemToCharA(const char* src, char* dst);
void CharToOemA(const char* src, char* dst);
void OemToCharBuffA(const char* src, char* dst, size_t n);
void CharToOemBuffA(const char* src, char* dst, size_t n);

std::string oem_to_utf8(std::string_view oem);
std::string utf8_to_oem(std::string_view utf8);
std::string ansi_to_utf8(std::string_view ansi);
std::string utf8_to_ansi(std::string_view utf8);

/* UTF-8, the one codec of the system for every text that crosses to Linux
** (file names, the clipboard, glyphs, scripts, mail). It is strict: a
** sequence is a character only in its shortest form and only for a Unicode
** scalar value (no overlong forms, no surrogates, nothing above U+10FFFF).
** Anything else is malformed; each of its maximal subparts (the longest
** start of a sequence that could still have become one) counts as one bad
** character, U+FFFD, as Unicode recommends, so a reader never loses the
** characters after a bad byte. */
constexpr char32_t kReplacementCharacter = 0xFFFD;
/* Decodes the character at s[*i] into *out and moves *i past it; false for
** a malformed sequence, which gives U+FFFD and is passed over whole. *i must
** be below s.size(). */
bool utf8_next(std::string_view s, size_t* i, char32_t* out);
/* Appends the UTF-8 form of u; a value that is no scalar value (a surrogate,
** above U+10FFFF) appends U+FFFD. */
void utf8_append(std::string& out, char32_t u);
/* The characters of a UTF-8 text, a bad sequence as U+FFFD. */
std::u32string utf8_decode(std::string_view s);
/* True when the whole text is well-formed UTF-8. */
bool utf8_valid(std::string_view s);
/* The text with every malformed sequence replaced by U+FFFD (the text
** itself when it is well-formed). */
std::string utf8_repaired(std::string_view s);
/* Bytes of a character set that the C library's iconv knows by that name
** ("ISO-8859-15", "KOI8-R", "UTF-16" ...) as UTF-8 in *out; a byte that is
** no character of the set, and a character cut short at the end, become
** U+FFFD. False (and *out empty) when iconv does not know the set. */
bool charset_to_utf8(std::string_view bytes, const char* charset, std::string* out);

/* ---------------------------------------------------------------- profiles */

/* The folder that stands for the Windows directory: bare profile file names
** (win.ini, zolmini.ini) live there. $ZOLM_WINDIR, else the XDG config
** folder's "zolm" (found through the password database when neither
** XDG_CONFIG_HOME nor HOME is set). Empty when that folder exists but is
** not the user's own or others may write to it: it is then not used, bare
** profile names read as empty files and cannot be written. */
std::string windows_directory();

/* GetPrivateProfileStringA: section and key compare case-insensitively.
** section null: all section names; key null: all keys of the section; both
** lists are separated by NUL and end in a second NUL. Returns the number of
** characters stored without the final NUL (size - 1, or size - 2 for a list,
** when the buffer was too small). A missing value gives def (trailing blanks
** removed). A file name without a folder lies in windows_directory(). */
unsigned long GetPrivateProfileStringA(const char* section, const char* key, const char* def,
                                       char* buf, unsigned long size, const char* file);
/* WritePrivateProfileStringA: key null deletes the section, value null
** deletes the key. Returns 1 on success, 0 on failure (last_error). */
int WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                               const char* file);
unsigned GetPrivateProfileIntA(const char* section, const char* key, int def, const char* file);
/* Writes several keys of one section as one replacement of the file (one
** temporary file, fsync and rename, under the folder lock): each key is
** set as WritePrivateProfileStringA would set it, so a key that exists
** keeps its line and new keys follow the section's last key in the given
** order; other keys and sections stay. Returns 1, or 0 on failure
** (last_error). */
int WritePrivateProfileKeys(const char* section,
                            const std::vector<std::pair<std::string, std::string>>& keys,
                            const char* file);
/* The same on win.ini. */
unsigned long GetProfileStringA(const char* section, const char* key, const char* def, char* buf,
                                unsigned long size);
int WriteProfileStringA(const char* section, const char* key, const char* value);

/* ---------------------------------------------------------------- sound */

/* MessageBeep / the bell: a BEL on the terminal when one is attached. */
void message_beep();
/* The bells rung by this process so far (tests check a refused input). */
long beeps();

/* ---------------------------------------------------------------- shared libraries */

/* A shared library of the system loaded at run time, for services that a
** program uses only sometimes (SDL's audio, libcurl): a program that never
** uses them needs neither the library nor its dependencies. The names are
** tried in order (the file names under which the distributions install the
** library, "libcurl.so.4"); the first that loads is kept for the process
** (loading it again gives the same handle). nullptr when none loads; then
** *why (when given) holds the loader's reason. */
void* load_library(const std::vector<std::string>& names, std::string* why = nullptr);
/* A function of a loaded library by name, nullptr when it has none. */
void* library_function(void* library, const char* name);
/* The folder of the system's shared libraries: where the C library was
** loaded from ("/usr/lib" when that cannot be told). Linux path. */
std::string system_library_folder();

/* ---------------------------------------------------------------- serial ports */

/* The line settings of a serial port. */
struct SerialSettings {
  int baud = 9600;
  int data_bits = 8;
  char parity = 'N'; /* N, E, O, M (mark), S (space) */
  int stop_bits = 1;
};
/* "9600,n,8,1" (fields after the first optional) or "baud=9600 parity=n
** data=8 stop=1"; false for a text with a bad or unknown field. */
bool parse_serial_settings(std::string_view text, SerialSettings* out);
/* The device of a port name: COM1 is /dev/ttyS0, COM2 /dev/ttyS1 ...; a
** name with a '/' is the device path; empty for anything else. */
std::string serial_device(std::string_view port);
/* Opens the port raw with the settings: a handle, or -1 (last_error). */
int serial_open(std::string_view port, const SerialSettings& s);
/* Reads what has arrived without waiting (0 when nothing), or -1. */
long serial_read(int handle, void* buf, size_t n);
/* Writes all bytes; the count or -1. Handles not opened by serial_open are
** refused with ERR_BADF by all three. */
long serial_write(int handle, const void* buf, size_t n);
int serial_close(int handle);

}  // namespace win
