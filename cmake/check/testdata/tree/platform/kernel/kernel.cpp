/* The platform may include the system's headers. */
#include <fcntl.h>
#include <unistd.h>

int platform_files() { return ::getpid() > 0 ? O_RDONLY : 0; }
