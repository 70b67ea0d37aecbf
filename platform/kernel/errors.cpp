/*
** The platform's error numbers (platform/kernel.h): Linux errno values in
** the numbering of the Windows C library, and their texts.
*/
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/kernel.h"

namespace win {

namespace {

/* Linux errno values whose number the Windows C library gives to another
** condition or does not know, and the number programs see for them. */
struct ErrnoMap {
  int linux_errno;
  int code;
};

const ErrnoMap kErrnoMap[] = {
    {EDEADLK, 36}, {ENAMETOOLONG, 38}, {ENOLCK, 39}, {ENOSYS, 40}, {ENOTEMPTY, 41}, {EILSEQ, 42},
    /* No twin in the Windows library: numbers it leaves unused. */
    {ETXTBSY, 43}, {ELOOP, 44}, {EDQUOT, 45}, {EOVERFLOW, 46}, {ENOTSUP, 47}, {ESTALE, 48},
    {ENOBUFS, 49}, {ECANCELED, 50}, {ETIMEDOUT, 51}, {ECONNREFUSED, 52}, {ENOMEDIUM, 53},
    {EREMOTEIO, 54}, {ENOTCONN, 55}, {ENOTSOCK, 56}, {EADDRINUSE, 57}, {ECONNRESET, 58},
    {EHOSTUNREACH, 59}, {ENETDOWN, 60}, {ENETUNREACH, 61}, {ENOLINK, 62}, {ENODATA, 63},
    {ESHUTDOWN, 64}, {EISCONN, 65}, {EALREADY, 66}, {EINPROGRESS, 67}, {EPROTO, 68},
    /* Further conditions that calls on files (also on network and encrypted
    ** file systems) can report; 80 is left out, the Windows library uses it. */
    {EUCLEAN, 69}, {EBADMSG, 70}, {EMEDIUMTYPE, 71}, {ENOKEY, 72}, {EKEYEXPIRED, 73},
    {EKEYREVOKED, 74}, {EKEYREJECTED, 75}, {EOWNERDEAD, 76}, {ENOTRECOVERABLE, 77},
    {ECONNABORTED, 78}, {EHOSTDOWN, 79}, {ENETRESET, 81}, {EDESTADDRREQ, 82}, {EMSGSIZE, 83},
    {EADDRNOTAVAIL, 84}, {EAFNOSUPPORT, 85}, {EPROTONOSUPPORT, 86}, {EPROTOTYPE, 87},
    {ENOPROTOOPT, 88}, {ETIME, 89}, {EREMOTE, 90}, {ENOTUNIQ, 91}, {EBADFD, 92}, {EREMCHG, 93},
    {ECOMM, 94}, {ENONET, 95}, {EUSERS, 96}, {ESTRPIPE, 97}, {ENOMSG, 98}, {EIDRM, 99},
};


/* The Linux errno value of an error number (the first condition that has
** it). */
int linux_errno_of(int code) {
  for (const ErrnoMap& m : kErrnoMap) {
    if (m.code == code) return m.linux_errno;
  }
  return code;
}

}  // namespace

int error_number(int e) {
  if (e <= 0) return e;
  for (const ErrnoMap& m : kErrnoMap) {
    if (m.linux_errno == e) return m.code;
  }
  /* 1..34 mean the same in both libraries (Linux 35 is EDEADLK, above). */
  if (e <= 34) return e;
  /* What is left are conditions of STREAMS, XENIX and library loading,
  ** which calls on files do not report, and the kernel's memory and radio
  ** failures: an input/output failure is the nearest text the programs
  ** know. */
  return 5;
}

std::string error_text(int code) {
  int e = code;
  bool mapped = false;
  for (const ErrnoMap& m : kErrnoMap) {
    if (m.code == code) {
      e = m.linux_errno;
      mapped = true;
      break;
    }
  }
  if (!mapped && (code < 1 || code > 34)) return code == 0 ? "No error" : "Unknown error";
  const char* t = std::strerror(e);
  return t ? t : "Unknown error";
}

bool no_room(int number) { return number == ERR_NOSPC || number == ERR_FBIG || number == ERR_DQUOT; }

int last_error() { return error_number(errno); }

void set_last_error(int number) { errno = number > 0 ? linux_errno_of(number) : 0; }

}  // namespace win
