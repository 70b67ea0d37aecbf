/*
** What a macro asks of the program's surroundings: the user, the computer,
** the environment, the processor time, temporary names, opening a file
** through the desktop, the printer's readiness and the part flags of the
** configuration dialog.
**
** Texts come back as ring temporaries in code page 850 (the platform
** converts at the Linux boundary).
*/
#include <cctype>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "values/zstring.h"
#include "platform/kernel.h"
#include "zolm.h"

namespace {

STRING temp(const std::string& s) { return zolm::make_temporary(s.data(), static_cast<int>(s.size())); }

/* The thirteen part flags of the configuration dialog, all 1 at start. */
struct PartFlag {
  const char* name;
  int value;
};
PartFlag part_flags[] = {{"GRADIENT", 1},   {"STYLES", 1},      {"CONTROLS", 1},       {"COLORS", 1},
                         {"ICONS", 1},      {"FONTHEIGHT", 1},  {"FIELDFONT", 1},      {"TEXTFONT", 1},
                         {"SELECTFONT", 1}, {"FIELDSTYLE", 1},  {"SELECTSTYLE", 1},    {"STANDARD_COLOR", 1},
                         {"ZOLM_STANDARD", 1}};

/* The flag of a name (upper-cased, at most 63 characters), or null. */
PartFlag* part_flag(const char* name) {
  std::string n(name ? name : "", 0, 63);
  while (!n.empty() && n.back() == ' ') n.pop_back();
  for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (PartFlag& f : part_flags) {
    if (n == f.name) return &f;
  }
  return nullptr;
}

}  // namespace

extern "C" {

/* PUTENV "NAME=value": sets (an empty value: removes) a variable of the
** program's environment. 0 when done, -1 for a text without "=" or an
** empty name. */
int __zoputenv(STRING s) {
  const std::string t = zolm::text_of(s);
  const size_t eq = t.find('=');
  if (eq == std::string::npos || eq == 0) return -1;
  const std::string name = t.substr(0, eq), value = t.substr(eq + 1);
  return (value.empty() ? win::unset_env(name) : win::set_env(name, value)) == 0 ? 0 : -1;
}

STRING __get_username(void) { return temp(win::user_name()); }

STRING __get_computername(void) { return temp(win::computer_name()); }

/* GET_PROCESSTIME: the processor time the program has used, in
** milliseconds. */
long __get_processtime(void) { return static_cast<long>(std::clock() / (CLOCKS_PER_SEC / 1000)); }

/* GETPATH_APPL$(name): the folder of the program of that name as the
** search path finds it, with a closing "/"; empty when none is found. */
STRING __getpath_appl(STRING name) {
  const std::string n = zolm::text_of(name);
  const std::optional<std::string> path = win::get_env("PATH");
  if (n.empty() || n.find('/') != std::string::npos || !path) return temp("");
  size_t from = 0;
  for (;;) {
    const size_t to = path->find(':', from);
    const std::string_view part = std::string_view(*path).substr(from, to == std::string::npos ? std::string::npos : to - from);
    std::string dir(part.empty() ? std::string_view(".") : part);
    if (!part.ends_with('/')) dir.push_back('/');
    std::string candidate = dir;
    candidate.append(n);
    if (win::file_exists(candidate)) return temp(dir);
    if (to == std::string::npos) return temp("");
    from = to + 1;
  }
}

/* TEMPNAM$: the name of a new, empty file in the temporary folder. The
** file is made here (readable by its owner only), so no other program can
** take the name between this call and the macro's OPEN. Empty when no
** file can be made. */
STRING __tmpnam(void) {
  std::string path;
  const int h = win::make_temp_file(path, "zo");
  if (h < 0) return temp("");
  win::close(h);
  return temp(path);
}

/* READY(n): whether printer n takes output. Print jobs go to the
** printer layer's queue, which takes them at any time: 1 for the printers
** 1..3 (LPT1..LPT3), 0 for any other number. */
int __pready(int n) { return n >= 1 && n <= 3 ? 1 : 0; }

/* ZOCONFIG_ENABLE / ZOCONFIG_DISABLE name: the part flag of that name is
** set to 1 or 0 for the next opening of the configuration dialog. 1 when
** the name is one of the flags, -1 otherwise. */
int __zoconfig_enable(int flag, STRING name) {
  PartFlag* f = part_flag(zolm::text_of(name).c_str());
  if (!f) return -1;
  f->value = flag ? 1 : 0;
  return 1;
}

/* The dialog's question: the flag's value in *flag, -1 for another name. */
int __zoconfig_status(const char* name, int* flag) {
  const PartFlag* f = part_flag(name);
  *flag = f ? f->value : -1;
  return 1;
}

}  // extern "C"
