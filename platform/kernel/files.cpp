/*
** Files: system paths, opening with share modes, text-mode translation,
** byte-range locks and the plain file-system services.
**
** Share modes. The original platform refuses an open that conflicts with
** the access or the sharing of another open of the same file. We keep that
** rule among our own programs with open-file-description (OFD) locks on four
** marker bytes far beyond any data (kShareBase):
**   has-read, has-write, denies-read, denies-write.
** Every handle holds a shared lock on the markers that describe it for as
** long as it is open. An open tests the markers that would conflict with it
** (F_OFD_GETLK sees the locks of every other open file description, in this
** process too) and then takes its own; a flock() on the new handle makes the
** test-and-take step atomic between openers. Closing the handle drops its
** markers with its locks.
**
** OFD locks of the F_WRLCK kind need a descriptor open for writing. A handle
** that asks only for reading is therefore opened read-write underneath when
** the file permits it, and writing through it is refused here (EBADF). When
** the file is not writable the descriptor stays read-only and its exclusive
** record locks fall back to shared ones.
**
** Small positioned reads of files of a megabyte or more are served from a
** read-only shared map of the file, mapped anew when the file has grown: a
** record read is then a copy instead of a system call. The map shows every
** write at once (it is the page cache), ours and other programs'.
** Truncating through this layer drops it first; when another program cuts
** the file short, the copy's fault (SIGBUS) is caught and the read falls
** back to the system call. A reader may also search bytes where they lie in
** the map (map_view) inside read_guarded, which catches the same fault.
**
** Text mode: reading delivers CR LF as LF and ends the data before a Ctrl+Z
** (the handle is left at the Ctrl+Z and reads 0 until it is moved); writing
** turns LF into CR LF.
*/
#include "platform/kernel.h"
#include "platform/kernel/internal.h"

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <setjmp.h>
#include <signal.h>
#include <ucontext.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace win {

int64_t map_minimum_bytes = 1 << 20;

namespace {

constexpr int64_t kShareBase = INT64_MAX - 4096;
enum Marker { kHasRead = 0, kHasWrite = 1, kDeniesRead = 2, kDeniesWrite = 3 };

struct Handle {
  bool open = false;
  bool text = false;
  bool can_read = false;
  bool can_write = false;
  bool locks_shared_only = false; /* descriptor is read-only underneath */
  bool at_ctrl_z = false;         /* text mode: Ctrl+Z seen, reads give 0 */
  bool mappable = false;          /* positioned reads may use a map */
  bool map_writes = false;        /* and positioned writes inside it, too */
  char* map = nullptr;            /* read-only view of the first map_len bytes */
  int64_t map_len = 0;
  int64_t size_seen = 0;          /* the file's size at the last look (fstat) */
  int reads_unlooked = 0;         /* preads since that look */
  int64_t pending_seek = -1;      /* a position set by lseek, not yet made (see lseek) */
};

/* Files smaller than map_minimum_bytes are read with pread alone, and so are reads
** larger than kMapMaxRead, whose system call costs little per byte. A map
** is extended once the file has grown by kMapGrowth beyond it. */
constexpr int64_t kMapGrowth = 64 << 10;
constexpr size_t kMapMaxRead = 64 << 10;

/* Per-descriptor state; the platform runs on one thread. */
std::vector<Handle> g_handles;

Handle* handle(int fd) {
  if (fd < 0 || static_cast<size_t>(fd) >= g_handles.size() || !g_handles[fd].open) return nullptr;
  return &g_handles[fd];
}

std::vector<FileCall>* g_call_log = nullptr;

/* The flock of a lock system call on length bytes at offset, logged while a
** log is set as the call that cmd is about to make. */
struct flock lock_call(int fd, int cmd, short type, int64_t offset, int64_t length) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = offset;
  fl.l_len = length;
  if (g_call_log) g_call_log->push_back({fd, cmd, type, FileCall::kLock, offset, length, 0});
  return fl;
}

/* Moves the descriptor to the position that lseek recorded, before the
** position is used. false when that fails (errno set). */
bool settle(int fd, Handle* h) {
  if (!h || h->pending_seek < 0) return true;
  int64_t pos = h->pending_seek;
  h->pending_seek = -1;
  return ::lseek(fd, pos, SEEK_SET) >= 0;
}

int ofd_lock(int fd, short type, int64_t offset, int64_t length, bool wait) {
  const int cmd = wait ? F_OFD_SETLKW : F_OFD_SETLK;
  struct flock fl = lock_call(fd, cmd, type, offset, length);
  for (;;) {
    int r = fcntl(fd, cmd, &fl);
    if (r == 0 || errno != EINTR) return r;
  }
}

/* 1 when another open file description holds a lock that conflicts with
** type on the range. */
int ofd_conflict(int fd, short type, int64_t offset, int64_t length) {
  struct flock fl = lock_call(fd, F_OFD_GETLK, type, offset, length);
  if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return -1;
  return fl.l_type != F_UNLCK ? 1 : 0;
}

void catch_map_faults();

void unmap(Handle& h) {
  if (h.map) ::munmap(h.map, static_cast<size_t>(h.map_len));
  h.map = nullptr;
  h.map_len = 0;
}

/* Whether a file of size bytes is worth mapping (anew) for the handle. */
bool worth_mapping(const Handle& h, int64_t size) {
  if (size < map_minimum_bytes || size == 0) return false;
  return !h.map || size - h.map_len >= kMapGrowth;
}

/* Reads below the size seen at the last look that go to pread without a
** new look, at most. */
constexpr int kLookEvery = 64;

/* Maps the file anew when it has grown enough since it was mapped that
** reading at `end` is worth it. Returns true when [0, end) is mapped.
** A read below the size seen at the last look, which that size did not make
** worth a new map, goes to pread without looking again, up to kLookEvery
** times in a row: the size only decides whether a new map pays, and pread is
** right at any size (a file cut short meanwhile reads short, as it would
** after a fresh look), so the look (a system call) is spared for most reads
** while a file that grows still gets its map soon. */
bool map_covers(int fd, Handle& h, int64_t end) {
  if (end <= h.map_len) return true;
  if (end <= h.size_seen && !worth_mapping(h, h.size_seen) && ++h.reads_unlooked < kLookEvery) return false;
  h.reads_unlooked = 0;
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  h.size_seen = st.st_size;
  if (st.st_size < end || !worth_mapping(h, st.st_size)) return false;
  /* a map that the file outgrew is extended (its pages stay mapped); a new
  ** one is made when that is not possible */
  if (h.map) {
    void* grown = ::mremap(h.map, static_cast<size_t>(h.map_len), static_cast<size_t>(st.st_size), MREMAP_MAYMOVE);
    if (grown != MAP_FAILED) {
      h.map = static_cast<char*>(grown);
      h.map_len = st.st_size;
      return true;
    }
  }
  unmap(h);
  void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), h.map_writes ? PROT_READ | PROT_WRITE : PROT_READ,
                   MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) {
    h.mappable = false;
    return false;
  }
  h.map = static_cast<char*>(p);
  h.map_len = st.st_size;
  catch_map_faults();
  return true;
}

/* A program that cuts a mapped file short makes reads of the lost pages
** fault (SIGBUS). The copy out of the map runs with this jump point set, so
** that such a fault ends in a plain read instead of the process. */
thread_local sigjmp_buf* volatile g_map_fault = nullptr; /* volatile: the copy must see it set */
thread_local void* volatile g_fault_address = nullptr;      /* the byte whose read faulted */
struct sigaction g_previous_sigbus;

#if defined(__x86_64__) && defined(__linux__)
#define ZOLM_MAP_COPY_RESUMES 1
/* The copies out of the map and into it, which every record read of a
** mapped file makes, need no jump point: map_copy copies n bytes from src
** to dst and returns 1, and when one of its loads or stores faults, the
** fault handler finds the instruction inside map_copy, gives up the map
** that holds the faulting byte and resumes at map_copy_fault, which
** returns 0. map_copy uses no stack and calls nothing, so that resuming
** there needs nothing restored; it is interrupted in no change of the
** handles, so that the handler may give up the map. From 32 bytes on
** it copies 32 a step, the last 32 (which may overlap the step before)
** loaded first; from 16 the first and the last 16; below that a byte at a
** time. */
extern "C" int zolm_map_copy(void* dst, const void* src, size_t n);
extern "C" char zolm_map_copy_fault[];
asm(R"(
        .text
        .p2align 4
        .globl zolm_map_copy
        .hidden zolm_map_copy
        .type zolm_map_copy, @function
zolm_map_copy:
        cmpq $32, %rdx
        jb 2f
        movdqu -32(%rsi,%rdx), %xmm2
        movdqu -16(%rsi,%rdx), %xmm3
        leaq -32(%rdi,%rdx), %rcx
1:      movdqu (%rsi), %xmm0
        movdqu 16(%rsi), %xmm1
        movdqu %xmm0, (%rdi)
        movdqu %xmm1, 16(%rdi)
        addq $32, %rsi
        addq $32, %rdi
        subq $32, %rdx
        cmpq $32, %rdx
        ja 1b
        movdqu %xmm2, (%rcx)
        movdqu %xmm3, 16(%rcx)
        movl $1, %eax
        ret
2:      cmpq $16, %rdx
        jb 3f
        movdqu (%rsi), %xmm0
        movdqu -16(%rsi,%rdx), %xmm1
        movdqu %xmm0, (%rdi)
        movdqu %xmm1, -16(%rdi,%rdx)
        movl $1, %eax
        ret
3:      testq %rdx, %rdx
        je 5f
4:      movzbl (%rsi), %eax
        movb %al, (%rdi)
        incq %rsi
        incq %rdi
        decq %rdx
        jne 4b
5:      movl $1, %eax
        ret
        .globl zolm_map_copy_fault
        .hidden zolm_map_copy_fault
zolm_map_copy_fault:
        xorl %eax, %eax
        ret
        .size zolm_map_copy, .-zolm_map_copy
)");

/* Whether the fault of context ctx happened inside map_copy; it then
** resumes at map_copy_fault. */
bool resume_map_copy(void* ctx) {
  if (!ctx) return false;
  greg_t& ip = static_cast<ucontext_t*>(ctx)->uc_mcontext.gregs[REG_RIP];
  const uintptr_t at = static_cast<uintptr_t>(ip);
  if (at < reinterpret_cast<uintptr_t>(&zolm_map_copy) || at >= reinterpret_cast<uintptr_t>(zolm_map_copy_fault))
    return false;
  ip = static_cast<greg_t>(reinterpret_cast<uintptr_t>(zolm_map_copy_fault));
  return true;
}
#else
#define ZOLM_MAP_COPY_RESUMES 0
#endif

void unmap_holding(const void* address);

void on_sigbus(int sig, siginfo_t* info, void* ctx) {
#if ZOLM_MAP_COPY_RESUMES
  if (resume_map_copy(ctx)) {
    unmap_holding(info ? info->si_addr : nullptr);
    return;
  }
#endif
  if (g_map_fault) {
    g_fault_address = info ? info->si_addr : nullptr;
    siglongjmp(*g_map_fault, 1);
  }
  /* Not ours: hand it to whoever had it before. */
  if (g_previous_sigbus.sa_flags & SA_SIGINFO) {
    g_previous_sigbus.sa_sigaction(sig, info, ctx);
  } else if (g_previous_sigbus.sa_handler != SIG_IGN && g_previous_sigbus.sa_handler != SIG_DFL) {
    g_previous_sigbus.sa_handler(sig);
  } else {
    ::signal(SIGBUS, SIG_DFL);
    ::raise(SIGBUS);
  }
}

void catch_map_faults() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction sa {};
  sa.sa_sigaction = on_sigbus;
  sa.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGBUS, &sa, &g_previous_sigbus);
}

/* Copies n bytes at offset out of the map (or into it, to_map); false when
** the pages are gone (the map is then given up). */
bool copy_map(Handle& h, void* buf, size_t n, int64_t offset, bool to_map = false) {
#if ZOLM_MAP_COPY_RESUMES
  return to_map ? zolm_map_copy(h.map + offset, buf, n) : zolm_map_copy(buf, h.map + offset, n);
#else
  sigjmp_buf jump;
  sigjmp_buf* const outer = g_map_fault; /* a guarded view's reader may read too */
  if (sigsetjmp(jump, 0) != 0) {
    g_map_fault = outer;
    unmap(h);
    return false;
  }
  g_map_fault = &jump;
  if (to_map) std::memcpy(h.map + offset, buf, n);
  else std::memcpy(buf, h.map + offset, n);
  g_map_fault = outer;
  return true;
#endif
}

/* Gives up the map that holds the byte at address (its file was cut short
** behind it); every map when the address is not known. */
void unmap_holding(const void* address) {
  const char* a = static_cast<const char*>(address);
  for (Handle& h : g_handles) {
    if (h.map && (!a || (a >= h.map && a < h.map + h.map_len))) unmap(h);
  }
}

int marker_held(int fd, Marker m) { return ofd_conflict(fd, F_WRLCK, kShareBase + m, 1); }

/* Tests and takes the share markers of a new handle. Returns 0, or -1 with
** errno ESHARE on a sharing violation. */
int claim_share(int fd, bool reads, bool writes, int share) {
  bool deny_read = share == SH_DENYRW;
  bool deny_write = share == SH_DENYRW || share == SH_DENYWR;
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return -1;
  }
  int result = 0;
  if ((reads && marker_held(fd, kDeniesRead) != 0) ||
      (writes && marker_held(fd, kDeniesWrite) != 0) ||
      (deny_read && marker_held(fd, kHasRead) != 0) ||
      (deny_write && marker_held(fd, kHasWrite) != 0)) {
    result = -1;
  } else {
    const bool want[4] = {reads, writes, deny_read, deny_write};
    for (int m = 0; m < 4 && result == 0; ++m) {
      if (want[m] && ofd_lock(fd, F_RDLCK, kShareBase + m, 1, false) != 0) result = -1;
    }
  }
  int saved = errno;
  flock(fd, LOCK_UN);
  errno = result == 0 ? saved : ESHARE;
  return result;
}

bool has_drive_letter(std::string_view p) {
  return p.size() >= 2 && p[1] == ':' &&
         ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

/* The process's file-creation mask, read from the "Umask:" line of
** /proc/self/status without changing it: umask() can only be read by
** setting it, and a thread that creates a file meanwhile would get the
** passing value. That way remains for a system without the line. */
mode_t current_umask() {
  if (FILE* f = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, f)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(f);
    if (found) return static_cast<mode_t>(mask & 0777);
  }
  mode_t m = ::umask(022);
  ::umask(m);
  return m;
}

long write_all(int fd, const char* p, size_t n) {
  size_t done = 0;
  while (done < n) {
    ssize_t w = ::write(fd, p + done, n - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    done += static_cast<size_t>(w);
  }
  return static_cast<long>(done);
}

/* Text-mode read: raw bytes, then CR LF -> LF and the Ctrl+Z end in place. */
long read_text(int fd, Handle& h, char* buf, size_t n) {
  if (h.at_ctrl_z || n == 0) return 0;
  ssize_t raw;
  do {
    raw = ::read(fd, buf, n);
  } while (raw < 0 && errno == EINTR);
  if (raw <= 0) return raw;
  size_t out = 0;
  for (ssize_t i = 0; i < raw; ++i) {
    char c = buf[i];
    if (c == 0x1A) {
      ::lseek(fd, -(raw - i), SEEK_CUR);
      h.at_ctrl_z = true;
      break;
    }
    if (c == '\r') {
      if (i + 1 < raw) {
        if (buf[i + 1] == '\n') continue; /* the LF follows and is kept */
      } else {
        char next;
        ssize_t r;
        do {
          r = ::read(fd, &next, 1);
        } while (r < 0 && errno == EINTR);
        if (r < 0) {
          /* a read error is no end of the file: the CR is read again
          ** with what follows it, and the error is the result when
          ** nothing comes before it */
          const int e = errno;
          ::lseek(fd, -1, SEEK_CUR);
          if (out > 0) break;
          errno = e;
          return -1;
        }
        if (r == 1) {
          if (next == '\n') c = '\n';
          else ::lseek(fd, -1, SEEK_CUR);
        }
      }
    }
    buf[out++] = c;
  }
  return static_cast<long>(out);
}

long write_text(int fd, const char* p, size_t n) {
  std::string out;
  out.reserve(n + n / 16 + 2);
  for (size_t i = 0; i < n; ++i) {
    if (p[i] == '\n') out += '\r';
    out += p[i];
  }
  if (write_all(fd, out.data(), out.size()) < 0) return -1;
  return static_cast<long>(n);
}

/* Wildcard match with * and ?, ignoring ASCII case. */
bool wild_match(const char* pat, const char* s) {
  const char* star = nullptr;
  const char* resume = nullptr;
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  while (*s) {
    if (*pat == '*') {
      star = pat++;
      resume = s;
    } else if (*pat == '?' || (*pat && lower(*pat) == lower(*s))) {
      ++pat;
      ++s;
    } else if (star) {
      pat = star + 1;
      s = ++resume;
    } else {
      return false;
    }
  }
  while (*pat == '*') ++pat;
  return *pat == 0;
}

}  // namespace

/* ---------------------------------------------------------------- paths */

std::string native_path(std::string_view oem) {
  if (has_drive_letter(oem)) oem.remove_prefix(2);
  std::string p = oem_to_utf8(oem);
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  return p;
}

std::string oem_path(std::string_view native) { return utf8_to_oem(native); }

/* ---------------------------------------------------------------- open/close */

namespace {

/* The folder that relative paths may not leave (resolved, no trailing
** slash); empty while the process is not confined. */
std::string g_confined;

bool within_confined(const char* resolved) {
  const size_t n = g_confined.size();
  return std::strncmp(resolved, g_confined.c_str(), n) == 0 && (resolved[n] == '/' || resolved[n] == 0 || n == 1);
}

/* Where the open handle fd leads, checked against the confined folder. */
bool opened_within(int fd) {
  char link[64], target[PATH_MAX];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = ::readlink(link, target, sizeof target - 1);
  if (n < 0) return false;
  target[n] = 0;
  return within_confined(target);
}

/* open(2) for sopen. In a confined process a relative path must lead to a
** file inside the folder, whatever links it passes; a file that it makes is
** made where the path itself ends (a link there is refused), in a folder
** that lies inside. */
int open_file(const std::string& np, int flags, mode_t perm) {
  if (g_confined.empty() || np.empty() || np[0] == '/') return ::open(np.c_str(), flags, perm);
  int fd = ::open(np.c_str(), flags & ~(O_CREAT | O_EXCL), perm);
  if (fd >= 0 && (flags & O_EXCL)) {
    ::close(fd);
    errno = EEXIST;
    return -1;
  }
  if (fd < 0 && errno == ENOENT && (flags & O_CREAT)) {
    size_t slash = np.rfind('/');
    char folder[PATH_MAX];
    if (!::realpath(slash == std::string::npos ? "." : np.substr(0, slash).c_str(), folder)) return -1;
    if (!within_confined(folder)) {
      errno = EACCES;
      return -1;
    }
    fd = ::open(np.c_str(), flags | O_EXCL | O_NOFOLLOW, perm);
    if (fd < 0 && errno == EEXIST && !(flags & O_EXCL)) {
      /* another process made the file since the first look (programs that
      ** open a new file of the server at once): it is opened as it is now,
      ** and checked below as every file that was there; a link to nothing
      ** where the file would be still makes nothing */
      fd = ::open(np.c_str(), flags & ~(O_CREAT | O_EXCL), perm);
      if (fd < 0 && errno == ENOENT) errno = EACCES;
    } else if (fd < 0 && (errno == EEXIST || errno == ELOOP)) {
      /* an exclusive create that another process beat to a plain file is
      ** told that the file exists, as outside the folder; a link where the
      ** file would be is refused */
      struct stat st;
      const bool made_by_another = errno == EEXIST && (flags & O_EXCL) && ::lstat(np.c_str(), &st) == 0 &&
                                   S_ISREG(st.st_mode);
      errno = made_by_another ? EEXIST : EACCES;
    }
  }
  if (fd < 0) return -1;
  if (!opened_within(fd)) {
    ::close(fd);
    errno = EACCES;
    return -1;
  }
  return fd;
}

}  // namespace

void confine_relative_paths() {
  char here[PATH_MAX];
  if (::realpath(".", here)) g_confined = here;
}

bool folder_leads_outside(std::string_view path) {
  std::string np = native_path(path);
  size_t slash = np.rfind('/');
  if (np.empty() || np[0] == '/' || slash == std::string::npos) return false;
  char here[PATH_MAX], there[PATH_MAX];
  if (!::realpath(".", here) || !::realpath(np.substr(0, slash).c_str(), there)) return false;
  const size_t n = std::strlen(here);
  return !(std::strncmp(there, here, n) == 0 && (there[n] == '/' || there[n] == 0 || n == 1));
}

int sopen(std::string_view path, unsigned flags, int share, bool readonly_new) {
  bool reads = flags & OF_READ;
  bool writes = flags & (OF_WRITE | OF_APPEND);
  if (!reads && !writes) {
    errno = EINVAL;
    return -1;
  }
  std::string np = native_path(path);
  int os_flags = O_CLOEXEC;
  if (flags & OF_APPEND) os_flags |= O_APPEND;
  if (flags & OF_CREATE) os_flags |= O_CREAT;
  if ((flags & OF_CREATE) && (flags & OF_EXCL)) os_flags |= O_EXCL;
  mode_t perm = readonly_new ? 0444 : 0666;

  int fd = open_file(np, os_flags | O_RDWR, perm);
  bool read_only_below = false;
  if (fd < 0 && !writes && (errno == EACCES || errno == EROFS || errno == ETXTBSY)) {
    fd = open_file(np, os_flags | O_RDONLY, perm);
    read_only_below = true;
  } else if (fd < 0 && writes && !reads && errno == EACCES) {
    fd = open_file(np, os_flags | O_WRONLY, perm);
  }
  if (fd < 0) return -1;

  if (claim_share(fd, reads, writes, share) != 0) {
    int e = errno;
    ::close(fd);
    errno = e;
    return -1;
  }
  if ((flags & OF_TRUNC) && ::ftruncate(fd, 0) != 0) {
    int e = errno;
    ::close(fd);
    errno = e;
    return -1;
  }
  if (static_cast<size_t>(fd) >= g_handles.size()) g_handles.resize(fd + 64);
  Handle& h = g_handles[fd];
  h = Handle{};
  h.open = true;
  h.text = flags & OF_TEXT;
  h.can_read = reads;
  h.can_write = writes;
  h.locks_shared_only = read_only_below;
  h.mappable = reads;
  h.map_writes = reads && writes && !read_only_below && !(flags & OF_APPEND);
  return fd;
}

int64_t probe_file(std::string_view path, bool* read_refused, int64_t mark, bool* mark_held) {
  *read_refused = false;
  if (mark_held) *mark_held = false;
  const int fd = open_file(native_path(path), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return -1;
  struct stat st;
  const int64_t size = ::fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
  *read_refused = marker_held(fd, kDeniesRead) == 1;
  if (mark_held && mark >= 0) *mark_held = ofd_conflict(fd, F_WRLCK, mark, 1) == 1;
  ::close(fd);
  return size;
}

int close(int fd) {
  if (Handle* h = handle(fd)) {
    unmap(*h);
    *h = Handle{};
  }
  return ::close(fd);
}

bool is_text(int fd) {
  Handle* h = handle(fd);
  return h && h->text;
}

long read(int fd, void* buf, size_t n) {
  Handle* h = handle(fd);
  if (h && !h->can_read) {
    errno = EBADF;
    return -1;
  }
  if (!settle(fd, h)) return -1;
  if (h && h->text) return read_text(fd, *h, static_cast<char*>(buf), n);
  ssize_t r;
  do {
    r = ::read(fd, buf, n);
  } while (r < 0 && errno == EINTR);
  return r;
}

long write(int fd, const void* buf, size_t n) {
  Handle* h = handle(fd);
  if (h && !h->can_write) {
    errno = EBADF;
    return -1;
  }
  if (!settle(fd, h)) return -1;
  if (h && h->text) return write_text(fd, static_cast<const char*>(buf), n);
  return write_all(fd, static_cast<const char*>(buf), n);
}

long pread(int fd, void* buf, size_t n, int64_t offset) {
  Handle* h = handle(fd);
  if (h && h->mappable && n <= kMapMaxRead && offset >= 0 &&
      map_covers(fd, *h, offset + static_cast<int64_t>(n)) && copy_map(*h, buf, n, offset)) {
    return static_cast<long>(n);
  }
  size_t done = 0;
  while (done < n) {
    ssize_t r = ::pread(fd, static_cast<char*>(buf) + done, n - done, offset + done);
    if (r < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (r == 0) break;
    done += static_cast<size_t>(r);
  }
  return static_cast<long>(done);
}

bool pread_mapped(int fd, void* buf, size_t n, int64_t offset) {
  Handle* h = handle(fd);
  if (!h || !h->map || offset < 0 || n > kMapMaxRead || offset + static_cast<int64_t>(n) > h->map_len) return false;
  return copy_map(*h, buf, n, offset);
}

const char* map_view(int fd, int64_t offset, size_t n) {
  Handle* h = handle(fd);
  if (!h || !h->mappable || n == 0 || n > kMapMaxRead || offset < 0) return nullptr;
  if (!map_covers(fd, *h, offset + static_cast<int64_t>(n))) return nullptr;
  return h->map + offset;
}

bool read_guarded(void (*reader)(void*), void* context) {
  sigjmp_buf jump;
  sigjmp_buf* const outer = g_map_fault;
  if (sigsetjmp(jump, 0) != 0) {
    g_map_fault = outer;
    unmap_holding(g_fault_address);
    return false;
  }
  g_map_fault = &jump;
  reader(context);
  g_map_fault = outer;
  return true;
}

void prefetch(int fd, int64_t offset, size_t n) {
  Handle* h = handle(fd);
  if (!h || !h->map || n == 0 || offset < 0 || offset + static_cast<int64_t>(n) > h->map_len) return;
  /* A prefetch instruction is only a hint: it neither faults nor waits, so a
  ** page that another program cut off behind the map is simply skipped. */
  const char* p = h->map + offset;
  for (size_t i = 0; i < n; i += 64) __builtin_prefetch(p + i);
  __builtin_prefetch(p + n - 1);
}

const char* read_map_for_hints(int fd, int64_t* length) {
  Handle* h = handle(fd);
  *length = h && h->map ? h->map_len : 0;
  return *length > 0 ? h->map : nullptr;
}

void* map_working_memory(size_t bytes) {
  if (bytes == 0) return nullptr;
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

void unmap_working_memory(void* p, size_t bytes) {
  if (p) ::munmap(p, bytes);
}

void provide_pages(void* p, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  /* the whole pages inside [p, p + bytes) */
  const uintptr_t page = 4096, from = (reinterpret_cast<uintptr_t>(p) + page - 1) & ~(page - 1),
                  to = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(page - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
  (void)p;
  (void)bytes;
#endif
}

void keep_freed_memory() {
  mallopt(M_MMAP_THRESHOLD, 8 << 20);
  mallopt(M_TRIM_THRESHOLD, 16 << 20);
}

void advise_huge_pages(void* p, size_t bytes) {
#ifdef MADV_HUGEPAGE
  ::madvise(p, bytes, MADV_HUGEPAGE);
#else
  (void)p;
  (void)bytes;
#endif
}

namespace {

/* Writes n bytes at offset, into the map where it covers them (*through_map
** set) or by the write call. */
long write_at(int fd, const void* buf, size_t n, int64_t offset, bool* through_map) {
  Handle* h = handle(fd);
  *through_map = false;
  if (h && !h->can_write) {
    errno = EBADF;
    return -1;
  }
  /* A small write inside the mapped part of the file goes into the map: the
  ** same pages of the system's cache that a write call would change, seen at
  ** once by every reader and written to the disk alike, without the call.
  ** Beyond the map (a file that grows) the write call does it. */
  const int64_t end = offset + static_cast<int64_t>(n);
  if (h && h->map_writes && h->map && n <= kMapMaxRead && offset >= 0 && end <= h->map_len &&
      copy_map(*h, const_cast<void*>(buf), n, offset, true)) {
    *through_map = true;
    return static_cast<long>(n);
  }
  size_t done = 0;
  while (done < n) {
    ssize_t w = ::pwrite(fd, static_cast<const char*>(buf) + done, n - done, offset + done);
    if (w < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    done += static_cast<size_t>(w);
  }
  if (h && end > h->size_seen) h->size_seen = end; /* the file reaches at least that far now */
  return static_cast<long>(done);
}

} // namespace

long pwrite(int fd, const void* buf, size_t n, int64_t offset) {
  bool through_map = false;
  if (!g_call_log) return write_at(fd, buf, n, offset, &through_map);
  const uint64_t t0 = monotonic_ns();
  long r = write_at(fd, buf, n, offset, &through_map);
  g_call_log->push_back({fd, 0, 0, through_map ? FileCall::kMapWrite : FileCall::kWrite, offset,
                         static_cast<int64_t>(n), static_cast<int64_t>(monotonic_ns() - t0)});
  return r;
}

/* A move to an offset from the start is only recorded: the descriptor is
** moved when its position is next used (a read, a write, a relative seek;
** locking takes the recorded position as it is). A record lock, which seeks
** to the record before it locks and unlocks, thus costs its lock calls
** alone. */
int64_t lseek(int fd, int64_t offset, int whence) {
  Handle* h = handle(fd);
  if (h) h->at_ctrl_z = false;
  if (h && whence == SEEK_FROM_START && offset >= 0) {
    h->pending_seek = offset;
    return offset;
  }
  if (!settle(fd, h)) return -1;
  int w = whence == SEEK_FROM_CURRENT ? SEEK_CUR : whence == SEEK_FROM_END ? SEEK_END : SEEK_SET;
  return ::lseek(fd, offset, w);
}

int64_t file_size(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return -1;
  return st.st_size;
}

int reserve_file_space(int fd, int64_t size) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return -1;
  if (st.st_size >= size) return 0;
  int r;
  do {
    r = ::posix_fallocate(fd, st.st_size, size - st.st_size);
  } while (r == EINTR);
  if (r != 0) {
    errno = r;
    return -1;
  }
  if (Handle* h = handle(fd); h && size > h->size_seen) h->size_seen = size;
  return 0;
}

int truncate(int fd, int64_t size) {
  Handle* h = handle(fd);
  if (h && size < h->map_len) unmap(*h); /* pages past the new end must not be read */
  return ::ftruncate(fd, size);
}

int sync(int fd) { return ::fsync(fd); }

void start_writeback(int fd, int64_t offset, int64_t length) {
#ifdef SYNC_FILE_RANGE_WRITE
  ::sync_file_range(fd, offset, length, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
  (void)offset;
  (void)length;
#endif
}

/* ---------------------------------------------------------------- locks */

namespace {

/* The outcome of a lock system call that answered r (errno set). */
LockOutcome lock_outcome(int r) {
  if (r == 0) return LOCK_GRANTED;
  if (errno == EAGAIN || errno == EACCES) return LOCK_BUSY;
  return errno == EDEADLK ? LOCK_DEADLOCK : LOCK_ERROR;
}

}  // namespace

LockOutcome lock_range(int fd, int64_t offset, int64_t length, bool exclusive, bool wait) {
  if (length <= 0 || offset < 0 || offset > kShareBase - length) {
    errno = EINVAL;
    return LOCK_ERROR;
  }
  Handle* h = handle(fd);
  if (h && h->locks_shared_only) exclusive = false;
  return lock_outcome(ofd_lock(fd, exclusive ? F_WRLCK : F_RDLCK, offset, length, wait));
}

int unlock_range(int fd, int64_t offset, int64_t length) {
  if (length <= 0 || offset < 0 || offset > kShareBase - length) {
    errno = EINVAL;
    return -1;
  }
  return ofd_lock(fd, F_UNLCK, offset, length, false);
}

int range_locked(int fd, int64_t offset, int64_t length) {
  if (length <= 0 || offset < 0) {
    errno = EINVAL;
    return -1;
  }
  return ofd_conflict(fd, F_WRLCK, offset, length);
}

void log_file_calls(std::vector<FileCall>* log) { g_call_log = log; }

/* A lock wait with a time limit. The blocking lock call is cut short by a
** timer of this thread whose signal (one of the real-time signals, with a
** handler that does nothing, installed without SA_RESTART) interrupts it.
** The timer is disarmed right after the call: a tick that came after the
** call has been delivered (to the handler) by the time the disarming call
** returns, so no later system call of the program is cut short, and the
** signal mask, which started programs inherit, is left alone. After its
** first expiry the timer ticks every millisecond, so a tick that comes just
** before the call is followed by one inside it. Timers are not inherited
** across fork: a child makes its own. Where no timer can be made the wait
** is one attempt. */
namespace {

struct WaitTimer {
  timer_t id{};
  pid_t pid = 0; /* the process that made the timer; 0 none */
} g_wait_timer;

void on_wait_tick(int) {}

bool wait_timer_ready() {
  if (g_wait_timer.pid == ::getpid()) return true;
  const int sig = SIGRTMAX - 3;
  struct sigaction sa {};
  sa.sa_handler = on_wait_tick;
  sigemptyset(&sa.sa_mask);
  if (::sigaction(sig, &sa, nullptr) != 0) return false;
  struct sigevent ev {};
  ev.sigev_notify = SIGEV_THREAD_ID;
  ev.sigev_signo = sig;
  ev._sigev_un._tid = ::gettid();
  if (::timer_create(CLOCK_MONOTONIC, &ev, &g_wait_timer.id) != 0) return false;
  g_wait_timer.pid = ::getpid();
  return true;
}

}  // namespace

LockOutcome lock_range_wait(int fd, int64_t offset, int64_t length, bool exclusive, int max_ms) {
  if (length <= 0 || offset < 0 || offset > kShareBase - length) {
    errno = EINVAL;
    return LOCK_ERROR;
  }
  if (max_ms <= 0 || !wait_timer_ready()) return lock_range(fd, offset, length, exclusive, false);
  Handle* h = handle(fd);
  if (h && h->locks_shared_only) exclusive = false;
  struct itimerspec tick {};
  tick.it_value.tv_sec = max_ms / 1000;
  tick.it_value.tv_nsec = static_cast<long>(max_ms % 1000) * 1000000L;
  tick.it_interval.tv_nsec = 1000000L;
  if (::timer_settime(g_wait_timer.id, 0, &tick, nullptr) != 0) return lock_range(fd, offset, length, exclusive, false);
  struct flock fl = lock_call(fd, F_OFD_SETLKW, exclusive ? F_WRLCK : F_RDLCK, offset, length);
  int r = fcntl(fd, F_OFD_SETLKW, &fl);
  int e = errno;
  struct itimerspec off {};
  ::timer_settime(g_wait_timer.id, 0, &off, nullptr);
  errno = e == EINTR ? EAGAIN : e;
  return lock_outcome(r);
}

int locking(int fd, int mode, int64_t nbytes) {
  Handle* h = handle(fd);
  int64_t pos = h && h->pending_seek >= 0 ? h->pending_seek : ::lseek(fd, 0, SEEK_CUR);
  if (pos < 0) return -1;
  if (mode == LK_UNLCK) return unlock_range(fd, pos, nbytes);
  if (mode == LK_NBLCK) return lock_range(fd, pos, nbytes, true, false) == LOCK_GRANTED ? 0 : -1;
  /* LK_LOCK: ten attempts a second apart, as the C run time does. */
  for (int attempt = 0;; ++attempt) {
    const LockOutcome o = lock_range(fd, pos, nbytes, true, false);
    if (o == LOCK_GRANTED) return 0;
    if (attempt == 9 || o != LOCK_BUSY) return -1;
    sleep_ms(1000);
  }
}

/* ---------------------------------------------------------------- file system */

bool file_exists(std::string_view path) {
  return ::access(native_path(path).c_str(), F_OK) == 0;
}

bool is_directory(std::string_view path) {
  struct stat st;
  return ::stat(native_path(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

/* The answer of regular_file for a file's status (errno set for -1). */
int regular_status(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return 1;
  errno = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
  return -1;
}

}  // namespace

int regular_file(std::string_view path) {
  struct stat st;
  if (::stat(native_path(path).c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? 0 : -1;
  return regular_status(st);
}

/* Opens path for reading and examines it: the handle, its status in st;
** -1 it cannot be opened, -2 it is no regular file, -3 it cannot be
** examined (the handle closed, errno kept). */
static int open_examined(std::string_view path, struct stat& st) {
  /* O_NONBLOCK: a pipe put in the file's place after a check does not make
  ** the open wait for a writer; it is refused below */
  const int fd = ::open(native_path(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  const int result = ::fstat(fd, &st) != 0 ? -3 : regular_status(st) != 1 ? -2 : fd;
  if (result < 0) {
    const int e = errno;
    ::close(fd);
    errno = e;
  }
  return result;
}

int open_regular_file(std::string_view path) {
  struct stat st;
  return open_examined(path, st);
}

int read_regular_file(std::string_view path, size_t max_bytes, std::string& data_out) {
  data_out.clear();
  struct stat st;
  const int fd = open_examined(path, st);
  if (fd < 0) return fd;
  int result = 0;
  if (static_cast<uint64_t>(st.st_size) > max_bytes) {
    errno = EFBIG;
    result = -2;
  }
  /* read to the limit and one byte more: a file that grows meanwhile is
  ** not read without end */
  if (result == 0) data_out.reserve(static_cast<size_t>(st.st_size) + 1);
  char buf[65536];
  while (result == 0) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = -3;
    } else if (n == 0) {
      break;
    } else if (data_out.size() + static_cast<size_t>(n) > max_bytes) {
      errno = EFBIG;
      result = -2;
    } else {
      data_out.append(buf, static_cast<size_t>(n));
    }
  }
  const int e = errno;
  ::close(fd);
  if (result != 0) data_out.clear();
  errno = e;
  return result;
}

int remove_file(std::string_view path) { return ::unlink(native_path(path).c_str()); }

int rename_file(std::string_view from, std::string_view to) {
  return ::rename(native_path(from).c_str(), native_path(to).c_str());
}

int same_file(std::string_view a, std::string_view b) {
  struct stat sa, sb;
  if (::stat(native_path(a).c_str(), &sa) != 0 || ::stat(native_path(b).c_str(), &sb) != 0) return -1;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino ? 1 : 0;
}

/* Freeing the blocks of a large file is work of the file system that costs
** milliseconds (more where it discards the freed blocks on the device at
** once), done when the last name and the last descriptor of the file are
** gone. A descriptor opened before the name goes keeps the blocks; closed in
** a thread of its own, it lets the caller go on meanwhile. It holds no lock,
** so the locks of other descriptions are not touched. */
int hold_file(std::string_view path) {
  return ::open(native_path(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

void release_held_file(int held) {
  if (held < 0) return;
  try {
    std::thread([held] { ::close(held); }).detach();
  } catch (...) {
    ::close(held); /* no thread to be had: freed here */
  }
}

int remove_file_freeing_later(std::string_view path) {
  int held = hold_file(path);
  int r = ::unlink(native_path(path).c_str());
  int e = errno;
  release_held_file(held);
  errno = e;
  return r;
}

int copy_file(std::string_view from, std::string_view to, bool fail_if_exists) {
  int in = ::open(native_path(from).c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return -1;
  struct stat st;
  ::fstat(in, &st);
  int out = ::open(native_path(to).c_str(),
                   O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (fail_if_exists ? O_EXCL : 0),
                   st.st_mode & 0777);
  if (out < 0) {
    int e = errno;
    ::close(in);
    errno = e;
    return -1;
  }
  char buf[65536];
  int result = 0;
  for (;;) {
    ssize_t r = ::read(in, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      if (r < 0) result = -1;
      break;
    }
    if (write_all(out, buf, static_cast<size_t>(r)) < 0) {
      result = -1;
      break;
    }
  }
  int e = errno;
  ::close(in);
  if (::close(out) != 0) result = -1;
  errno = e;
  return result;
}

int make_directory(std::string_view path) { return ::mkdir(native_path(path).c_str(), 0777); }

int remove_directory(std::string_view path) { return ::rmdir(native_path(path).c_str()); }

std::string current_directory() {
  char buf[PATH_MAX];
  if (!::getcwd(buf, sizeof buf)) return {};
  return oem_path(buf);
}

int change_directory(std::string_view path) { return ::chdir(native_path(path).c_str()); }

int sync_directory_of(std::string_view path) {
  std::string np = native_path(path);
  size_t slash = np.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : np.substr(0, slash);
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  int r = ::fsync(fd);
  ::close(fd);
  return r;
}

namespace kernel {

/* True when path is a regular file that holds exactly data: replacing it
** would change nothing, so nothing is written (programs rewrite their
** settings at every end, mostly unchanged). */
static bool holds_exactly(const std::string& path, std::string_view data) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(data.size());
  std::string have(same ? data.size() : 0, '\0');
  size_t done = 0;
  while (same && done < have.size()) {
    ssize_t n = ::read(fd, have.data() + done, have.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) same = false;
    else done += static_cast<size_t>(n);
  }
  ::close(fd);
  return same && have == data;
}

int replace_file_native(const std::string& path, std::string_view data) {
  if (holds_exactly(path, data)) return 0;
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  /* The temporary name must fit the folder's name limit whatever the length
  ** of the final name: the base is cut to leave room for the prefix and the
  ** six characters mkostemp fills in. */
  std::string tmpl = dir + "/." + base.substr(0, 200) + ".XXXXXX";
  std::vector<char> tmp(tmpl.begin(), tmpl.end());
  tmp.push_back(0);
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  /* A replaced file keeps its mode; a new one gets the mode open() would
  ** give it (0666 minus the umask), not mkostemp's 0600. */
  struct stat st;
  ::fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~current_umask()));
  bool ok = write_all(fd, data.data(), data.size()) >= 0 && ::fsync(fd) == 0;
  int e = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    e = errno;
  }
  if (ok && ::rename(tmp.data(), path.c_str()) != 0) {
    ok = false;
    e = errno;
  }
  if (!ok) {
    ::unlink(tmp.data());
    errno = e;
    return -1;
  }
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return 0;
}

}  // namespace kernel

int replace_file(std::string_view path, std::string_view data) {
  return kernel::replace_file_native(native_path(path), data);
}

std::vector<DirEntry> find_files(std::string_view dir, std::string_view pattern) {
  std::vector<DirEntry> out;
  std::string nd = native_path(dir.empty() ? std::string_view(".") : dir);
  DIR* d = ::opendir(nd.c_str());
  if (!d) return out;
  std::string pat(pattern.empty() ? "*" : pattern);
  if (pat == "*.*") pat = "*";
  while (struct dirent* e = ::readdir(d)) {
    if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
    std::string name = oem_path(e->d_name);
    if (!wild_match(pat.c_str(), name.c_str())) continue;
    struct stat st;
    std::string full = nd + "/" + e->d_name;
    if (::lstat(full.c_str(), &st) != 0) continue;
    DirEntry de;
    de.name = std::move(name);
    de.size = st.st_size;
    de.mtime = st.st_mtime;
    de.is_link = S_ISLNK(st.st_mode);
    de.is_dir = S_ISDIR(st.st_mode);
    out.push_back(std::move(de));
  }
  ::closedir(d);
  return out;
}

bool private_file(std::string_view path) {
  struct stat st;
  if (::stat(native_path(path).c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
  std::string pat(pattern.empty() ? "*" : pattern);
  if (pat == "*.*") pat = "*";
  return wild_match(pat.c_str(), std::string(name).c_str());
}

std::string resolve_case(std::string_view path) {
  std::string np = native_path(path);
  if (::access(np.c_str(), F_OK) == 0) return std::string(path);
  size_t slash = np.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : np.substr(0, slash);
  std::string base = slash == std::string::npos ? np : np.substr(slash + 1);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return std::string(path);
  std::string found;
  while (struct dirent* e = ::readdir(d)) {
    if (strcasecmp(e->d_name, base.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  if (found.empty()) return std::string(path);
  return oem_path(slash == std::string::npos ? found : np.substr(0, slash + 1) + found);
}

std::string temp_directory() {
  for (const char* var : {"TMPDIR", "TEMP", "TMP"}) {
    const char* v = std::getenv(var);
    if (v && *v) return oem_path(v);
  }
  return "/tmp";
}

std::string private_directory() {
  std::string dir;
  const char* x = std::getenv("XDG_RUNTIME_DIR");
  if (x && x[0] == '/') dir = std::string(x) + "/zolm";
  else dir = native_path(temp_directory()) + "/zolm-" + std::to_string(::geteuid());
  ::mkdir(dir.c_str(), 0700);
  struct stat st;
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & 0777) != 0700)
    return {};
  return dir;
}

int make_temp_file(std::string& path_out, std::string_view prefix) {
  std::string tmpl = native_path(temp_directory()) + "/" + std::string(prefix) + "XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back(0);
  int fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  path_out = oem_path(buf.data());
  if (static_cast<size_t>(fd) >= g_handles.size()) g_handles.resize(fd + 64);
  g_handles[fd] = Handle{true, false, true, true, false, false};
  return fd;
}

}  // namespace win
