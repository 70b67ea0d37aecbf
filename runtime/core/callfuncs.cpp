/*
** Built-in CALL functions of the system: its folders, the topmost main
** window, the client's file dialog, the registry, serial ports and
** functions of shared libraries.
**
** The registry: this system has no registry, so its values live in the
** profile file "zolmreg.ini" in the settings folder (the folder of
** win.ini): the value NAME under root ROOT and key KEY is the key NAME of
** the section "ROOT\KEY". Results in the return code: 0 done, 2 no such
** value, else the platform's error number of the failed write.
**
** Serial ports: COM1 is the Linux device /dev/ttyS0, COM2 /dev/ttyS1 and
** so on; a name with a '/' is a device path (/dev/ttyUSB0). The return
** code is 0, or the platform's error number (2 no such port, 9 a handle
** that is not an open port, 22 bad settings). Reads never wait.
**
** Library functions: __dllfunction(library, function, result kind, kind,
** argument, ..., 0) loads the shared library (the name as given; a name
** ending in ".dll" is also tried as "lib<name>.so" and "<name>.so") and
** calls the function. Every argument is passed by address - kind 1 a
** string variable's text buffer (its room as the variable offers it),
** kind 2 a double, kind 3 a long - so a function whose parameters are
** all pointers can be called safely with up to 8 of them; its int result
** is returned. The result kind is not looked at. A library that does not
** load gives -1, a missing function -2, an unknown kind or more than 8
** arguments -3; nothing is called then.
*/
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "core/levels.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

namespace {

constexpr const char* kRegistryFile = "zolmreg.ini";

void assign(STRING s, const std::string& t) {
  if (s) zolm::assign_text(s, t.data(), static_cast<int>(t.size()));
}

std::string trimmed(STRING s) {
  std::string t = zolm::text_of(s);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

std::string registry_section(STRING root, STRING key) { return trimmed(root) + "\\" + trimmed(key); }

/* The value of a registry name; false when there is none. */
bool registry_value(const std::string& section, const std::string& name, std::string* value) {
  /* a missing value reads as the marker, which no stored value can be */
  static const char kMissing[] = "\x01";
  std::vector<char> buf(65536, 0);
  unsigned long got = win::GetPrivateProfileStringA(section.c_str(), name.c_str(), kMissing, buf.data(),
                                                    static_cast<unsigned long>(buf.size()), kRegistryFile);
  value->assign(buf.data(), got);
  if (name.empty() || *value == kMissing) {
    value->clear();
    return false;
  }
  return true;
}

int set_rc(long* rc, int value) {
  if (rc) *rc = value;
  return value;
}

/* The library of a CALL: the name as given, and a name of the original
** ending in ".dll" also as "lib<name>.so" and "<name>.so". */
void* load_library(const std::string& name) {
  std::vector<std::string> names{name};
  if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".dll") == 0) {
    const std::string base = name.substr(0, name.size() - 4);
    names.push_back("lib" + base + ".so");
    names.push_back(base + ".so");
  }
  return win::load_library(names);
}

using PointerFunction = int (*)(void*, void*, void*, void*, void*, void*, void*, void*);

}  // namespace

extern "C" {

/* CALL __getwindowsdir(v$): the settings folder (where win.ini lives). */
int __getwindowsdir(STRING result) {
  assign(result, win::oem_path(win::windows_directory()));
  return 1;
}

/* CALL __getsystemdir(v$): the folder of the system's shared libraries. */
int __getsystemdir(STRING result) {
  assign(result, win::oem_path(win::system_library_folder()));
  return 1;
}

/* CALL __topmost(on [, activate [, level]]): the window of the level (0
** the main window) stays above all other windows (on not 0), or goes to
** the bottom of them all, which ends that too (the test aid and the tool
** palette leave the front that way, not merely the topmost band). Its
** place and size stay; it is activated only when asked. 0 when the level
** has no window. */
int __topmost(int on, int aktivieren, int ebene) {
  const bool ebene_da = ebene > 0 && ebene <= wtiefe && ebene < zolm::kLevels;
  win::HWND w = ebene == 0 ? zolm::haupt_hwnd : ebene_da ? zolm::wlevel[ebene].hwnd : nullptr;
  if (!w) return 0;
  win::SetWindowPos(w, on ? win::HWND_TOPMOST : win::HWND_BOTTOM, 0, 0, 0, 0,
                    win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
  if (aktivieren) win::SetForegroundWindow(w);
  return 1;
}

/* CALL __openfile_client(...): the file dialog on the machine the user
** sits at; programs run there, so this is the file dialog itself. */
int __openfile_client(STRING result, long* code, STRING title, STRING filter, STRING folder, STRING file,
                      STRING default_ext, int filter_index, int multiple, STRING separator, int save, int reserved) {
  return __openfile(result, code, title, filter, folder, file, default_ext, filter_index, multiple, separator, save,
                    reserved);
}

/* ---------------------------------------------------------------- the registry */

int __getregvalue(STRING root, STRING key, STRING name, STRING result, long* rc) {
  std::string value;
  const bool found = registry_value(registry_section(root, key), trimmed(name), &value);
  assign(result, value);
  return set_rc(rc, found ? 0 : win::ERR_NOENT);
}

int __setregvalue(STRING root, STRING key, STRING name, STRING value, long* rc) {
  const std::string sec = registry_section(root, key), n = trimmed(name), v = zolm::text_of(value);
  if (n.empty()) return set_rc(rc, win::ERR_INVAL);
  if (!win::WritePrivateProfileStringA(sec.c_str(), n.c_str(), v.c_str(), kRegistryFile)) {
    return set_rc(rc, win::last_error() ? win::last_error() : win::ERR_IO);
  }
  return set_rc(rc, 0);
}

int __delregvalue(STRING root, STRING key, STRING name, long* rc) {
  const std::string sec = registry_section(root, key), n = trimmed(name);
  std::string value;
  if (!registry_value(sec, n, &value)) return set_rc(rc, win::ERR_NOENT);
  if (!win::WritePrivateProfileStringA(sec.c_str(), n.c_str(), nullptr, kRegistryFile)) {
    return set_rc(rc, win::last_error() ? win::last_error() : win::ERR_IO);
  }
  return set_rc(rc, 0);
}

/* ---------------------------------------------------------------- serial ports */

int __opencomm(long* handle, STRING port, STRING settings, int, int, long* rc) {
  if (handle) *handle = -1;
  win::SerialSettings s;
  if (!win::parse_serial_settings(trimmed(settings), &s)) return set_rc(rc, win::ERR_INVAL);
  int h = win::serial_open(trimmed(port), s);
  if (h < 0) return set_rc(rc, win::last_error());
  if (handle) *handle = h;
  return set_rc(rc, 0);
}

int __writecomm(int handle, STRING data, long* written, long* rc) {
  if (written) *written = 0;
  const std::string bytes = zolm::text_of(data);
  long n = win::serial_write(handle, bytes.data(), bytes.size());
  if (n < 0) return set_rc(rc, win::last_error());
  if (written) *written = n;
  return set_rc(rc, 0);
}

/* Reads at most count bytes, and no more than the buffer variable holds
** (its room: the larger of its length and its size). */
int __readcomm(int handle, STRING buffer, int count, long* got, long* rc) {
  if (got) *got = 0;
  int room = buffer ? std::max(buffer->len, buffer->max) : 0;
  if (count > room) count = room;
  std::string bytes(static_cast<size_t>(std::max(count, 0)), '\0');
  long n = count > 0 ? win::serial_read(handle, bytes.data(), bytes.size()) : 0;
  if (n < 0) return set_rc(rc, win::last_error());
  bytes.resize(static_cast<size_t>(n));
  assign(buffer, bytes);
  if (got) *got = n;
  return set_rc(rc, 0);
}

int __closecomm(int handle, long* rc) {
  return set_rc(rc, win::serial_close(handle) == 0 ? 0 : win::last_error());
}

/* ---------------------------------------------------------------- library functions */

int __dllfunction(STRING library, STRING function, STRING result_kind, ...) {
  void* args[8] = {};
  std::vector<STRING> strings;
  int n = 0, bad = 0;
  va_list ap;
  va_start(ap, result_kind);
  for (int kind; (kind = va_arg(ap, int)) != 0;) {
    void* arg = nullptr;
    if (kind == 1) {
      STRING s = va_arg(ap, STRING);
      strings.push_back(s);
      arg = s ? s->p : nullptr;
    } else if (kind == 2) {
      arg = va_arg(ap, double*);
    } else if (kind == 3) {
      arg = va_arg(ap, long*);
    } else {
      bad = 1;
      break;
    }
    if (n == 8) {
      bad = 1;
      break;
    }
    args[n++] = arg;
  }
  va_end(ap);
  if (bad) return -3;
  void* lib = load_library(trimmed(library));
  if (!lib) return -1;
  void* sym = win::library_function(lib, trimmed(function).c_str());
  if (!sym) return -2;
  int result = reinterpret_cast<PointerFunction>(sym)(args[0], args[1], args[2], args[3], args[4], args[5], args[6],
                                                     args[7]);
  /* a string the function wrote keeps its text up to the zero byte */
  for (STRING s : strings) {
    if (s && s->p) s->len = static_cast<int>(strnlen(s->p, static_cast<size_t>(s->max)));
  }
  return result;
}

}  // extern "C"
