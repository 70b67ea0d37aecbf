/*
** Serial ports on Linux tty devices.
**
** A port name "COMn" (any letter case, n from 1) is the device
** /dev/ttyS(n-1); any other name containing a '/' is taken as the device
** path itself (a USB adapter /dev/ttyUSB0, a pseudo terminal). The mode
** text is the one programs know from the DOS MODE command, "9600,n,8,1"
** (baud, parity n/e/o/m/s, data bits 5..8, stop bits 1 or 2, each after
** the first optional), or the key form "baud=9600 parity=n data=8 stop=1".
**
** The port is opened raw: no echo, no line editing, no translation of
** bytes, no modem control lines waited for. A read never waits: it
** returns the bytes that have arrived (0 when none), as the serial
** services of the desktop systems the programs come from did. Only
** handles this file opened are served; any other handle is ERR_BADF.
*/
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/kernel.h"

namespace win {
namespace {

std::set<int>& open_ports() {
  static std::set<int> ports;
  return ports;
}

int fail(int linux_errno) {
  set_last_error(error_number(linux_errno));
  return -1;
}

speed_t speed_of(int baud) {
  switch (baud) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return 0;
  }
}

std::string lower(std::string_view s) {
  std::string out;
  for (char c : s) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

/* One value of the settings: the key form's "key=value" or a positional
** field. */
bool set_field(SerialSettings* s, const std::string& key, const std::string& value) {
  if (value.empty()) return true;
  char* end = nullptr;
  long n = std::strtol(value.c_str(), &end, 10);
  const bool number = *end == '\0';
  if (key == "baud") {
    if (!number || !speed_of(static_cast<int>(n))) return false;
    s->baud = static_cast<int>(n);
  } else if (key == "parity") {
    if (value.size() != 1 || std::string("neoms").find(value[0]) == std::string::npos) return false;
    s->parity = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
  } else if (key == "data") {
    if (!number || n < 5 || n > 8) return false;
    s->data_bits = static_cast<int>(n);
  } else if (key == "stop") {
    if (!number || (n != 1 && n != 2)) return false;
    s->stop_bits = static_cast<int>(n);
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool parse_serial_settings(std::string_view text, SerialSettings* out) {
  SerialSettings s;
  std::string t = lower(text);
  static const char* const positional[] = {"baud", "parity", "data", "stop"};
  if (t.find('=') != std::string::npos) {
    size_t i = 0;
    while (i < t.size()) {
      while (i < t.size() && (t[i] == ' ' || t[i] == ',')) ++i;
      size_t j = i;
      while (j < t.size() && t[j] != ' ' && t[j] != ',') ++j;
      if (j > i) {
        std::string item = t.substr(i, j - i);
        size_t eq = item.find('=');
        if (eq == std::string::npos || !set_field(&s, item.substr(0, eq), item.substr(eq + 1))) return false;
      }
      i = j;
    }
  } else {
    size_t field = 0, i = 0;
    while (i <= t.size()) {
      size_t j = t.find(',', i);
      if (j == std::string::npos) j = t.size();
      if (field >= 4) return false;
      std::string v = t.substr(i, j - i);
      while (!v.empty() && v.back() == ' ') v.pop_back();
      while (!v.empty() && v.front() == ' ') v.erase(0, 1);
      if (!set_field(&s, positional[field], v)) return false;
      ++field;
      i = j + 1;
    }
  }
  *out = s;
  return true;
}

std::string serial_device(std::string_view port) {
  std::string p(port);
  while (!p.empty() && (p.back() == ' ' || p.back() == ':')) p.pop_back();
  if (p.size() > 3 && lower(p.substr(0, 3)) == "com") {
    char* end = nullptr;
    long n = std::strtol(p.c_str() + 3, &end, 10);
    if (*end == '\0' && n >= 1 && n <= 256) return "/dev/ttyS" + std::to_string(n - 1);
    return {};
  }
  return p.find('/') != std::string::npos ? p : std::string();
}

int serial_open(std::string_view port, const SerialSettings& s) {
  const std::string dev = serial_device(port);
  if (dev.empty()) return fail(ENOENT);
  int fd = ::open(dev.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  termios tio{};
  if (!::isatty(fd) || ::tcgetattr(fd, &tio) != 0) {
    ::close(fd);
    return fail(ENOTTY);
  }
  ::cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
  tio.c_cflag |= s.data_bits == 5 ? CS5 : s.data_bits == 6 ? CS6 : s.data_bits == 7 ? CS7 : CS8;
  if (s.parity == 'E') tio.c_cflag |= PARENB;
  if (s.parity == 'O') tio.c_cflag |= PARENB | PARODD;
  if (s.parity == 'M') tio.c_cflag |= PARENB | PARODD | CMSPAR;
  if (s.parity == 'S') tio.c_cflag |= PARENB | CMSPAR;
  if (s.stop_bits == 2) tio.c_cflag |= CSTOPB;
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  ::cfsetispeed(&tio, speed_of(s.baud));
  ::cfsetospeed(&tio, speed_of(s.baud));
  if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
    int e = errno;
    ::close(fd);
    return fail(e);
  }
  open_ports().insert(fd);
  return fd;
}

long serial_read(int handle, void* buf, size_t n) {
  if (!open_ports().count(handle)) return fail(EBADF);
  ssize_t got = ::read(handle, buf, n);
  if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : fail(errno);
  return got;
}

long serial_write(int handle, const void* buf, size_t n) {
  if (!open_ports().count(handle)) return fail(EBADF);
  size_t done = 0;
  const char* p = static_cast<const char*>(buf);
  while (done < n) {
    ssize_t w = ::write(handle, p + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      ::tcdrain(handle); /* the output queue is full: let it drain, then go on */
      continue;
    }
    if (w < 0) return fail(errno);
    done += static_cast<size_t>(w);
  }
  return static_cast<long>(done);
}

int serial_close(int handle) {
  if (!open_ports().erase(handle)) return fail(EBADF);
  return ::close(handle) == 0 ? 0 : fail(errno);
}

}  // namespace win
