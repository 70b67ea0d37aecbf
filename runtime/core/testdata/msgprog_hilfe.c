/*
** What the message test program measures beside its statements: the
** processor time of its process (user and system), in milliseconds.
*/
#include <sys/resource.h>

long msg_cpu_ms(void) {
  struct rusage u;
  getrusage(RUSAGE_SELF, &u);
  return (long)(u.ru_utime.tv_sec * 1000 + u.ru_utime.tv_usec / 1000 + u.ru_stime.tv_sec * 1000 +
                u.ru_stime.tv_usec / 1000);
}
