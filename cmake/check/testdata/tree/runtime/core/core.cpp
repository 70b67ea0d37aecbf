/* A layer above the platform that reaches the system past it. */
#include <sys/stat.h>
#include <string>
#include <unistd.h>

int core_files() { return ::getpid(); }
