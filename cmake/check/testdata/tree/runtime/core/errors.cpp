/* Error numbers past the platform: errno and the system's E... constants
** are refused (the C++ library's headers bring them without <cerrno>);
** the run time's __errno_mes, a text, a character and this comment
** (errno, ENOSPC) are no uses. */
#include <string>

extern "C" int __errno_mes(int code);

bool no_room(int e) { return e == ENOSPC || errno == EDQUOT; }
int keep(int e) { errno = e; return __errno_mes(e) + 'E' + 0xE5 + static_cast<int>(1E5); }
std::string text() { return "errno ENOSPC" + std::string(R"(EINTR
errno)"); }
