/*
** layercheck: the checks that keep the layers of the code apart.
**
**   layercheck includes SOURCE_DIR LAYERS
**     A folder is one layer: every area of LAYERS (cmake/layers.txt) has a
**     folder of its own, and no area's folder lies inside another's (its
**     tests/, fuzz/, tools/ and testdata/ are no areas). Then every
**     #include "..." line of every area's sources and headers must name a
**     header of the same area or of an area listed before it. An area marked
**     "public" there may include only the public headers of the areas below
**     it (platform/NAME.h, never a header inside another area's folder).
**     And the operating system lies behind one door: no source above
**     platform/ (the areas, their tools, the programs, the Java bridge; not
**     the tests, fuzz targets and benchmarks) includes <cerrno>,
**     <unistd.h>, <fcntl.h>, <dlfcn.h>, a signal header (<csignal>,
**     <signal.h>, <ucontext.h>) or a <sys/...> header, nor names
**     errno or one of the system's error constants (ENOSPC, EINTR, ...),
**     which the C++ library's headers bring in without those headers: the
**     platform answers with its own error numbers (win::last_error). Names
**     that only contain them (the run time's __errno_mes), texts and
**     comments are no uses.
**     And a plug-in point has one form, a table of routines with its
**     stand-ins: no area's source declares a routine pointer at namespace
**     scope, but for those that runtime/zolm.h declares (the C interface
**     that a program sets) where the run time defines them.
**   layercheck readme README LAYERS
**     README.md's source layout names every area: the table of layers in
**     its section "Source layout" (the table headed "| layer | folder |
**     holds |") has a row whose folder cell is the area's folder in
**     backticks. An area named only elsewhere (in the text, in another
**     table) counts as not named.
**   layercheck symbols LAYERS ARCHIVE_DIR
**     The archives lib<area>.a: every symbol an area uses that another area
**     defines must come from an area listed before it, and no area defines
**     or refers to a C symbol weakly (a weak definition is a stand-in that a
**     link may pick instead of the real routine).
**   layercheck zolmh-program ZOLM_H OUT.c
**     Writes a C program that takes the address of every routine zolm.h
**     declares (those of its section "provided by the program" it defines
**     itself, as a generated program does) and checks that none is null.
**   layercheck routines ZOLM_H LIBZOLMC_A PROGRAM
**     Every routine zolm.h declares outside that section is defined exactly
**     once in LIBZOLMC_A, not weakly, and PROGRAM (the program above, linked
**     statically) holds its one strong definition.
**   layercheck version-script ZOLM_H OUT.map
**     Writes the linker's version script of the shared library: every name
**     zolm.h declares (routines and variables, those of the program's
**     section too, whose library defaults a program's own definitions
**     replace) is exported, everything else is local.
**   layercheck exports ZOLM_H LIBZOLMC_A LIBZOLMC_SO
**     The shared library exports exactly what zolm.h declares: every routine
**     and variable outside the program's section, the defaults that
**     LIBZOLMC_A holds of the program's section, and no other symbol.
**
** Each mode prints what it found wrong, one line each, and exits 1 when
** anything was; 0 and a summary line otherwise. It reads the symbol tables
** with the binutils `nm`.
*/
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Area {
  std::string name;
  std::string where; /* its folder */
  bool public_only = false;
};

int g_errors = 0;

void fault(const std::string& text) {
  std::printf("%s\n", text.c_str());
  ++g_errors;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<Area> read_layers(const std::string& path) {
  std::vector<Area> areas;
  std::istringstream in(read_file(path));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream w(line);
    Area a;
    std::string mark;
    if (!(w >> a.name >> a.where)) continue;
    if (w >> mark) a.public_only = mark == "public";
    areas.push_back(a);
  }
  if (areas.empty()) {
    std::printf("%s: no layers\n", path.c_str());
    std::exit(1);
  }
  return areas;
}

/* ---------------------------------------------------------------- folders */

/* Every area has a folder of its own, and no area's folder lies inside
** another's: a folder that holds a higher layer's folder reads as if that
** layer were a part of it. */
int check_folders(const fs::path& root, const std::vector<Area>& areas) {
  for (size_t i = 0; i < areas.size(); ++i) {
    const Area& a = areas[i];
    if (!fs::is_directory(root / a.where)) fault(a.name + ": " + a.where + " is no folder of the tree");
    for (size_t k = 0; k < areas.size(); ++k) {
      const Area& b = areas[k];
      if (k > i && a.where == b.where) fault(a.name + " and " + b.name + " share the folder " + a.where);
      if (k != i && a.where.starts_with(b.where + "/"))
        fault(a.name + ": its folder " + a.where + " lies inside the folder " + b.where + " of " + b.name);
    }
  }
  return g_errors ? 1 : 0;
}

/* ---------------------------------------------------------------- includes */

/* The area that a file of the tree belongs to: the one whose folder holds
** it directly (its tests/ and tools/ belong to none); a public
** header platform/NAME.h belongs to the area of the folder platform/NAME, and
** any other header beside the area folders (platform/oemtext.h, runtime/zolm.h)
** to the lowest area under the same folder. -1 when none. */
int area_of(const std::vector<Area>& areas, const std::string& rel) {
  for (size_t i = 0; i < areas.size(); ++i) {
    const Area& a = areas[i];
    if (rel.starts_with(a.where + "/") && rel.find('/', a.where.size() + 1) == std::string::npos)
      return static_cast<int>(i);
  }
  fs::path p(rel);
  const std::string stem = (p.parent_path() / p.stem()).string();
  for (size_t i = 0; i < areas.size(); ++i)
    if (areas[i].where == stem) return static_cast<int>(i);
  const std::string dir = p.parent_path().string();
  for (size_t i = 0; i < areas.size(); ++i)
    if (areas[i].where.starts_with(dir + "/")) return static_cast<int>(i);
  return -1;
}

/* A header is internal when it lies inside an area's folder. */
bool internal_header(const std::vector<Area>& areas, const std::string& rel) {
  for (const Area& a : areas)
    if (rel.starts_with(a.where + "/")) return true;
  return false;
}

std::vector<std::string> sources_of(const fs::path& root, const Area& a) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(root / a.where)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".c" || ext == ".cpp" || ext == ".h"))
      out.push_back((fs::path(a.where) / e.path().filename()).string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

/* ---------------------------------------------------------------- the OS door */

/* The system headers through which code reaches the operating system
** itself (error numbers, descriptors, file controls, the loader, signals
** and their contexts, the sys/ headers): only the platform includes them. */
bool os_header(const std::string& name) {
  for (const char* h : {"cerrno", "errno.h", "unistd.h", "fcntl.h", "dlfcn.h", "csignal", "signal.h", "ucontext.h"})
    if (name == h) return true;
  return name.starts_with("sys/");
}

/* The error constants of the system's <errno.h> (Linux and the C
** library's aliases). */
const std::set<std::string>& errno_names() {
  static const std::set<std::string> names = {
      "E2BIG", "EACCES", "EADDRINUSE", "EADDRNOTAVAIL", "EADV", "EAFNOSUPPORT", "EAGAIN", "EALREADY",
      "EBADE", "EBADF", "EBADFD", "EBADMSG", "EBADR", "EBADRQC", "EBADSLT", "EBFONT", "EBUSY", "ECANCELED",
      "ECHILD", "ECHRNG", "ECOMM", "ECONNABORTED", "ECONNREFUSED", "ECONNRESET", "EDEADLK", "EDEADLOCK",
      "EDESTADDRREQ", "EDOM", "EDOTDOT", "EDQUOT", "EEXIST", "EFAULT", "EFBIG", "EHOSTDOWN", "EHOSTUNREACH",
      "EHWPOISON", "EIDRM", "EILSEQ", "EINPROGRESS", "EINTR", "EINVAL", "EIO", "EISCONN", "EISDIR", "EISNAM",
      "EKEYEXPIRED", "EKEYREJECTED", "EKEYREVOKED", "EL2HLT", "EL2NSYNC", "EL3HLT", "EL3RST", "ELIBACC",
      "ELIBBAD", "ELIBEXEC", "ELIBMAX", "ELIBSCN", "ELNRNG", "ELOOP", "EMEDIUMTYPE", "EMFILE", "EMLINK",
      "EMSGSIZE", "EMULTIHOP", "ENAMETOOLONG", "ENAVAIL", "ENETDOWN", "ENETRESET", "ENETUNREACH", "ENFILE",
      "ENOANO", "ENOBUFS", "ENOCSI", "ENODATA", "ENODEV", "ENOENT", "ENOEXEC", "ENOKEY", "ENOLCK", "ENOLINK",
      "ENOMEDIUM", "ENOMEM", "ENOMSG", "ENONET", "ENOPKG", "ENOPROTOOPT", "ENOSPC", "ENOSR", "ENOSTR",
      "ENOSYS", "ENOTBLK", "ENOTCONN", "ENOTDIR", "ENOTEMPTY", "ENOTNAM", "ENOTRECOVERABLE", "ENOTSOCK",
      "ENOTSUP", "ENOTTY", "ENOTUNIQ", "ENXIO", "EOPNOTSUPP", "EOVERFLOW", "EOWNERDEAD", "EPERM",
      "EPFNOSUPPORT", "EPIPE", "EPROTO", "EPROTONOSUPPORT", "EPROTOTYPE", "ERANGE", "EREMCHG", "EREMOTE",
      "EREMOTEIO", "ERESTART", "ERFKILL", "EROFS", "ESHUTDOWN", "ESOCKTNOSUPPORT", "ESPIPE", "ESRCH",
      "ESRMNT", "ESTALE", "ESTRPIPE", "ETIME", "ETIMEDOUT", "ETOOMANYREFS", "ETXTBSY", "EUCLEAN", "EUNATCH",
      "EUSERS", "EWOULDBLOCK", "EXDEV", "EXFULL", "errno"};
  return names;
}

/* The names of the system's error numbers that a source uses, each with
** its line, in order (one entry per name and line). Comments, texts and
** characters (also raw texts) are skipped; a name counts only as a whole
** word, so __errno_mes or ERRNO_TEXT is none. */
std::vector<std::pair<int, std::string>> errno_uses(const std::string& t) {
  std::vector<std::pair<int, std::string>> out;
  int line = 1;
  auto word_char = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (size_t i = 0; i < t.size();) {
    const char c = t[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (t.compare(i, 2, "//") == 0) {
      while (i < t.size() && t[i] != '\n') ++i;
    } else if (t.compare(i, 2, "/*") == 0) {
      const size_t e = std::min(t.find("*/", i + 2), t.size());
      line += static_cast<int>(std::count(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(e), '\n'));
      i = e + 2;
    } else if (c == 'R' && i + 1 < t.size() && t[i + 1] == '"' && (i == 0 || !word_char(t[i - 1]))) {
      const size_t open = t.find('(', i + 2);
      if (open == std::string::npos) break;
      const std::string close = ")" + t.substr(i + 2, open - i - 2) + "\"";
      const size_t e = std::min(t.find(close, open), t.size());
      line += static_cast<int>(std::count(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(e), '\n'));
      i = e + close.size();
    } else if (c == '"' || c == '\'') {
      for (++i; i < t.size() && t[i] != c && t[i] != '\n'; ++i)
        if (t[i] == '\\') ++i;
      ++i;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      /* a number, exponents and hexadecimal digits included (1E5, 0xE0) */
      while (i < t.size() && (word_char(t[i]) || t[i] == '.' ||
                              ((t[i] == '+' || t[i] == '-') && std::strchr("eEpP", t[i - 1]))))
        ++i;
    } else if (word_char(c)) {
      const size_t b = i;
      while (i < t.size() && word_char(t[i])) ++i;
      const std::string name = t.substr(b, i - b);
      if (errno_names().count(name) &&
          std::find(out.begin(), out.end(), std::make_pair(line, name)) == out.end())
        out.emplace_back(line, name);
    } else {
      ++i;
    }
  }
  return out;
}

/* Folders that hold no code above the platform: the platform itself,
** benchmarks (they time the bare system calls as their reference), the
** build's own scripts and data, and the tests of every area (tests drive
** processes and files from outside). */
bool outside_the_door(const fs::path& rel) {
  const std::string top = rel.begin()->string();
  for (const char* t : {"platform", "bench", "cmake", "resources", "scripts"})
    if (top == t) return true;
  for (const auto& part : rel) {
    const std::string p = part.string();
    if (p.starts_with(".") || p.starts_with("build") || p == "tests" || p == "fuzz" || p == "testdata" ||
        p == "testsupport")
      return true;
  }
  return false;
}

/* Every source above the platform reaches the operating system only
** through platform/: none includes an OS header. Returns the number of
** files looked at. */
int check_os_door(const fs::path& root) {
  std::vector<fs::path> sources;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path rel = fs::relative(it->path(), root);
    if (it->is_directory()) {
      if (outside_the_door(rel)) it.disable_recursion_pending();
      continue;
    }
    const std::string ext = it->path().extension().string();
    if (it->is_regular_file() && (ext == ".c" || ext == ".cpp" || ext == ".h") && !outside_the_door(rel))
      sources.push_back(rel);
  }
  std::sort(sources.begin(), sources.end());
  for (const fs::path& rel : sources) {
    std::istringstream in(read_file(root / rel));
    std::string line;
    int no = 0;
    while (std::getline(in, line)) {
      ++no;
      const size_t b = line.find_first_not_of(" \t");
      if (b == std::string::npos || line.compare(b, 8, "#include") != 0) continue;
      const size_t lt = line.find('<', b);
      const size_t gt = lt == std::string::npos ? lt : line.find('>', lt);
      if (gt == std::string::npos) continue;
      const std::string name = line.substr(lt + 1, gt - lt - 1);
      if (os_header(name))
        fault(rel.string() + ":" + std::to_string(no) + ": includes <" + name +
              ">: the operating system lies behind platform/");
    }
    for (const auto& [at, name] : errno_uses(read_file(root / rel)))
      fault(rel.string() + ":" + std::to_string(at) + ": uses " + name +
            ": the system's error numbers lie behind platform/ (win::last_error)");
  }
  return static_cast<int>(sources.size());
}

/* ---------------------------------------------------------------- plug-in points */

/* The name of the routine pointer that a line declares at namespace scope
** ("int (*name)(...)", also static, extern or const, unindented as the
** tree writes namespace scope), else "". Members of a table are indented;
** typedefs and aliases name types, not pointers. */
std::string routine_pointer(const std::string& line) {
  if (line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == '#' || line[0] == '/' ||
      line[0] == '*' || line.starts_with("typedef") || line.starts_with("using"))
    return "";
  const size_t open = line.find("(*");
  if (open == std::string::npos || open == 0) return "";
  /* before it: a type, nothing that calls or opens a block */
  for (size_t k = 0; k < open; ++k) {
    const char c = line[k];
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ' ' || c == ':' || c == '*' ||
          c == '&' || c == '<' || c == '>' || c == ','))
      return "";
  }
  size_t b = open + 2;
  while (b < line.size() && line[b] == ' ') ++b;
  size_t e = b;
  while (e < line.size() && (std::isalnum(static_cast<unsigned char>(line[e])) || line[e] == '_')) ++e;
  if (e == b) return "";
  size_t c = e;
  while (c < line.size() && line[c] == ' ') ++c;
  if (c >= line.size() || line[c] != ')') return "";
  ++c;
  while (c < line.size() && line[c] == ' ') ++c;
  if (c >= line.size() || line[c] != '(') return "";
  return line.substr(b, e - b);
}

/* The routine pointers that a file declares at namespace scope, with the
** number of each one's line. */
std::vector<std::pair<int, std::string>> routine_pointers(const std::string& text) {
  std::vector<std::pair<int, std::string>> out;
  std::istringstream in(text);
  std::string line;
  int no = 0;
  while (std::getline(in, line)) {
    ++no;
    std::string name = routine_pointer(line);
    if (!name.empty()) out.emplace_back(no, name);
  }
  return out;
}

/* No area's source declares a routine pointer at namespace scope but for
** those of runtime/zolm.h (a tree without it allows none). */
void check_plugin_points(const fs::path& root, const std::vector<Area>& areas) {
  std::set<std::string> of_zolm_h;
  for (const auto& [no, name] : routine_pointers(read_file(root / "runtime/zolm.h"))) of_zolm_h.insert(name);
  for (const Area& a : areas) {
    for (const std::string& src : sources_of(root, a)) {
      for (const auto& [no, name] : routine_pointers(read_file(root / src))) {
        if (of_zolm_h.count(name)) continue;
        fault(src + ":" + std::to_string(no) + ": the routine pointer " + name +
              " stands alone: a plug-in point is a table with its stand-ins");
      }
    }
  }
}

int check_includes(const fs::path& root, const std::vector<Area>& areas) {
  if (check_folders(root, areas)) return 1;
  check_plugin_points(root, areas);
  int files = 0, lines = 0;
  for (size_t i = 0; i < areas.size(); ++i) {
    for (const std::string& src : sources_of(root, areas[i])) {
      ++files;
      std::istringstream in(read_file(root / src));
      std::string line;
      int no = 0;
      while (std::getline(in, line)) {
        ++no;
        size_t b = line.find_first_not_of(" \t");
        if (b == std::string::npos || line.compare(b, 8, "#include") != 0) continue;
        size_t q = line.find('"', b);
        if (q == std::string::npos) continue; /* <system headers> */
        size_t e = line.find('"', q + 1);
        const std::string name = line.substr(q + 1, e - q - 1);
        ++lines;
        /* The include roots: the tree and runtime/. */
        std::string rel;
        for (const char* base : {"", "runtime/"}) {
          if (fs::exists(root / (std::string(base) + name))) {
            rel = std::string(base) + name;
            break;
          }
        }
        if (rel.empty()) continue; /* generated in the build folder */
        const int to = area_of(areas, rel);
        const std::string where = src + ":" + std::to_string(no) + ": ";
        if (to < 0) {
          fault(where + "includes " + rel + ", which belongs to no layer");
        } else if (to > static_cast<int>(i)) {
          fault(where + areas[i].name + " includes " + rel + " of the higher layer " + areas[to].name);
        } else if (to != static_cast<int>(i) && areas[i].public_only && internal_header(areas, rel)) {
          fault(where + areas[i].name + " may use only the public headers below it, not " + rel);
        }
      }
    }
  }
  const int os_files = check_os_door(root);
  if (g_errors) return 1;
  std::printf("includes: %zu layers in folders of their own, %d files, %d include lines in order, "
              "no routine pointer outside the tables; %d files above the platform without its system headers "
              "and error numbers\n",
              areas.size(), files, lines, os_files);
  return 0;
}

/* ---------------------------------------------------------------- README */

/* The cells of a table row "| a | b | c |", each without its blanks. */
std::vector<std::string> table_cells(const std::string& line) {
  std::vector<std::string> cells;
  size_t from = line.find('|');
  while (from != std::string::npos) {
    const size_t to = line.find('|', from + 1);
    if (to == std::string::npos) break;
    std::string c = line.substr(from + 1, to - from - 1);
    const size_t b = c.find_first_not_of(" \t");
    c = b == std::string::npos ? "" : c.substr(b, c.find_last_not_of(" \t") - b + 1);
    cells.push_back(c);
    from = to;
  }
  return cells;
}

/* The folders that the table of layers in README's section "Source layout"
** names, each the second cell of a row written as `folder`; false when the
** section or its table is missing. */
bool layout_folders(const std::string& text, std::set<std::string>* folders) {
  std::istringstream in(text);
  std::string line;
  bool section = false, table = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("## ")) {
      if (section) break;
      section = line == "## Source layout";
      continue;
    }
    if (!section) continue;
    const std::vector<std::string> cells = table_cells(line);
    if (!table) {
      table = cells == std::vector<std::string>{"layer", "folder", "holds"};
      continue;
    }
    if (!line.starts_with("|")) break; /* the table ends */
    if (cells.size() < 2) continue;
    const std::string& f = cells[1];
    if (f.size() > 2 && f.front() == '`' && f.back() == '`') folders->insert(f.substr(1, f.size() - 2));
  }
  return table;
}

int check_readme(const std::string& readme, const std::vector<Area>& areas) {
  if (!fs::exists(readme)) {
    fault(readme + ": missing");
    return 1;
  }
  std::set<std::string> folders;
  if (!layout_folders(read_file(readme), &folders)) {
    fault(readme + ": no table \"| layer | folder | holds |\" in the section \"## Source layout\"");
    return 1;
  }
  for (const Area& a : areas)
    if (!folders.count(a.where))
      fault(readme + ": its source layout does not name the area " + a.name + " (" + a.where + ")");
  if (g_errors) return 1;
  std::printf("readme: the source layout names all %zu areas\n", areas.size());
  return 0;
}

/* ---------------------------------------------------------------- symbols */

struct Symbol {
  std::string member;
  char kind;
  std::string name;
};

/* The symbols of an archive or program: member (empty for a program), kind
** letter and name, as nm lists them. */
std::vector<Symbol> symbols(const std::string& file) {
  std::vector<Symbol> out;
  const std::string cmd = "nm -A \"" + file + "\" 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p)) {
    std::istringstream w(buf);
    std::string loc, a, b, c;
    w >> loc >> a >> b >> c;
    Symbol s;
    if (!c.empty()) {
      s.kind = b[0];
      s.name = c;
    } else if (!b.empty()) {
      s.kind = a[0];
      s.name = b;
    } else {
      continue;
    }
    /* "archive:member:address", "archive:member:" (undefined), "program:address" */
    std::vector<std::string> parts;
    std::istringstream ls(loc);
    for (std::string part; std::getline(ls, part, ':');) parts.push_back(part);
    if (!parts.empty() && !parts.back().empty() &&
        parts.back().find_first_not_of("0123456789abcdef") == std::string::npos)
      parts.pop_back();
    s.member = parts.size() >= 2 ? parts.back() : "";
    out.push_back(s);
  }
  pclose(p);
  return out;
}

bool defined(char k) { return k != 'U' && k != 'w' && k != 'v' && std::isupper(static_cast<unsigned char>(k)); }
bool weak(char k) { return k == 'W' || k == 'V' || k == 'w' || k == 'v'; }

/* C symbols of our own code (C++ names are mangled "_Z..."; the compiler's
** and the C library's helpers are left out). */
bool c_symbol(const std::string& n) {
  for (const char* p : {"_Z", "DW.ref.", "_ITM_", "__gmon_start__", "__cxa_", "__dso_handle", "_GLOBAL_", "__tls_"})
    if (n.starts_with(p)) return false;
  return true;
}

int check_symbols(const std::vector<Area>& areas, const std::string& dir) {
  std::map<std::string, int> owner; /* strong definitions */
  std::vector<std::vector<Symbol>> all(areas.size());
  for (size_t i = 0; i < areas.size(); ++i) {
    const std::string ar = dir + "/lib" + areas[i].name + ".a";
    if (!fs::exists(ar)) {
      fault(ar + ": missing (every layer is an area of the build)");
      continue;
    }
    all[i] = symbols(ar);
    for (const Symbol& s : all[i]) {
      if (defined(s.kind) && !weak(s.kind) && !owner.count(s.name)) owner[s.name] = static_cast<int>(i);
      if (weak(s.kind) && c_symbol(s.name))
        fault(areas[i].name + " " + s.member + ": weak symbol " + s.name);
    }
  }
  int uses = 0;
  for (size_t i = 0; i < areas.size(); ++i) {
    std::set<std::string> own, reported;
    for (const Symbol& s : all[i])
      if (defined(s.kind)) own.insert(s.name);
    for (const Symbol& s : all[i]) {
      if (defined(s.kind) || own.count(s.name)) continue;
      auto o = owner.find(s.name);
      if (o == owner.end()) continue; /* the system's or the program's */
      ++uses;
      if (o->second > static_cast<int>(i) && reported.insert(s.name).second)
        fault(areas[i].name + " " + s.member + " uses " + s.name + " of the higher layer " + areas[o->second].name);
    }
  }
  if (g_errors) return 1;
  std::printf("symbols: %d uses between %zu layers, all downwards, no weak symbols\n", uses, areas.size());
  return 0;
}

/* ---------------------------------------------------------------- zolm.h */

struct Decl {
  std::string text; /* the declaration without its ';', whitespace made single */
  std::string name;
  std::vector<std::string> names; /* every name it declares ("extern int a, b;") */
  bool function = false;
  bool program = false; /* in the section "provided by the program" */
};

bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/* The names a variable declaration declares: "extern int a, b[3], (*f)(int)"
** gives a, b and f. Each declarator is split off at the commas outside
** brackets; its name is the one after "(*", else the last word before its
** first "[", "=" or "(". A declaration without "extern" declares no
** variable ("struct fles_felder;"). */
std::vector<std::string> variable_names(std::string s) {
  if (!s.starts_with("extern ")) return {};
  s = s.substr(7);
  std::vector<std::string> declarators;
  int depth = 0;
  size_t from = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    const char c = i < s.size() ? s[i] : ',';
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    if (c == ',' && depth == 0) {
      declarators.push_back(s.substr(from, i - from));
      from = i + 1;
    }
  }
  std::vector<std::string> names;
  for (const std::string& d : declarators) {
    size_t b, e;
    const size_t star = d.find("(*");
    if (star != std::string::npos) {
      b = d.find_first_not_of(" *", star + 2);
      if (b == std::string::npos) continue;
      for (e = b; e < d.size() && ident_char(d[e]);) ++e;
    } else {
      e = std::min(d.find_first_of("[=("), d.size());
      while (e > 0 && d[e - 1] == ' ') --e;
      for (b = e; b > 0 && ident_char(d[b - 1]);) --b;
    }
    if (e > b) names.push_back(d.substr(b, e - b));
  }
  return names;
}

/* The top-level declarations of a C header: comments and preprocessor lines
** dropped, struct bodies and extern "C" braces skipped. */
std::vector<Decl> declarations(const std::string& header) {
  std::string t = header;
  const size_t program_from = t.find("provided by the program");
  /* comments become blanks, so offsets stay */
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i] == '/' && t[i + 1] == '*') {
      size_t e = t.find("*/", i + 2);
      e = e == std::string::npos ? t.size() : e + 2;
      for (size_t k = i; k < e; ++k)
        if (t[k] != '\n') t[k] = ' ';
      i = e - 1;
    } else if (t[i] == '/' && t[i + 1] == '/') {
      while (i < t.size() && t[i] != '\n') t[i++] = ' ';
    }
  }
  for (size_t i = 0; i < t.size();) {
    size_t e = t.find('\n', i);
    if (e == std::string::npos) e = t.size();
    size_t b = t.find_first_not_of(" \t", i);
    if (b < e && t[b] == '#') std::fill(t.begin() + static_cast<long>(b), t.begin() + static_cast<long>(e), ' ');
    i = e + 1;
  }
  for (size_t p = t.find("extern \"C\""); p != std::string::npos; p = t.find("extern \"C\"", p))
    std::fill(t.begin() + static_cast<long>(p), t.begin() + static_cast<long>(p + 10), ' ');
  std::vector<Decl> out;
  std::string cur;
  size_t cur_start = 0;
  int depth = 0;
  bool in_body = false; /* a struct body: the statement ends after its closing brace */
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c == '{') {
      if (cur.find_first_not_of(" \t\n") == std::string::npos) continue; /* extern "C" { */
      ++depth;
      in_body = true;
    }
    if (c == '}') {
      if (depth == 0) continue; /* closes extern "C" */
      --depth;
      continue;
    }
    if (depth > 0) continue;
    if (c == ';') {
      std::string s;
      for (char x : cur) {
        if (x == '\n' || x == '\t') x = ' ';
        if (x == ' ' && (s.empty() || s.back() == ' ')) continue;
        s += x;
      }
      while (!s.empty() && s.back() == ' ') s.pop_back();
      if (!s.empty() && !in_body && !s.starts_with("typedef")) {
        Decl d;
        d.text = s;
        d.program = program_from != std::string::npos && cur_start > program_from;
        size_t par = s.find('(');
        d.function = !s.starts_with("extern ") && par != std::string::npos;
        size_t end = d.function ? par : s.find_first_of("[=");
        if (end == std::string::npos) end = s.size();
        while (end > 0 && s[end - 1] == ' ') --end;
        size_t beg = end;
        while (beg > 0 && (std::isalnum(static_cast<unsigned char>(s[beg - 1])) || s[beg - 1] == '_')) --beg;
        d.name = s.substr(beg, end - beg);
        d.names = d.function ? std::vector<std::string>{d.name} : variable_names(s);
        /* "extern int (*f)(int)": a pointer, no routine */
        if (!d.name.empty() || !d.names.empty()) out.push_back(d);
      }
      cur.clear();
      in_body = false;
      continue;
    }
    if (cur.find_first_not_of(" \t\n") == std::string::npos) cur_start = i;
    cur += c;
  }
  return out;
}

/* The routines zolm.h declares outside the program's section, each once. */
std::vector<std::string> library_routines(const std::vector<Decl>& decls) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const Decl& d : decls)
    if (d.function && !d.program && seen.insert(d.name).second) names.push_back(d.name);
  return names;
}

int write_program(const std::string& header, const std::string& out_path) {
  const std::vector<Decl> decls = declarations(read_file(header));
  std::string c =
      "/* Written by cmake/check/layercheck from runtime/zolm.h: a program that\n"
      "** takes the address of every routine zolm.h declares. What a generated\n"
      "** program provides, it defines itself. */\n"
      "#include <stdio.h>\n#include \"zolm.h\"\n\n";
  std::set<std::string> done;
  for (const Decl& d : decls) {
    if (!d.program || !done.insert(d.name).second) continue;
    if (d.function) {
      c += d.text + " { return 0; }\n";
    } else {
      std::string def = d.text.substr(7); /* without "extern " */
      const size_t br = def.find("[]");
      if (br != std::string::npos) def.insert(br + 1, "64");
      c += def + ";\n";
    }
  }
  const std::vector<std::string> names = library_routines(decls);
  c += "\nstruct routine { const char *name; void (*address)(void); };\n";
  c += "static const struct routine routines[] = {\n";
  for (const std::string& n : names) c += "  {\"" + n + "\", (void (*)(void))" + n + "},\n";
  c += "};\n\n"
       "int main(void) {\n"
       "  size_t i, n = sizeof routines / sizeof routines[0];\n"
       "  int missing = 0;\n"
       "  for (i = 0; i < n; i++) {\n"
       "    if (!routines[i].address) {\n"
       "      printf(\"%s: no definition\\n\", routines[i].name);\n"
       "      missing++;\n"
       "    }\n"
       "  }\n"
       "  printf(\"zolm.h: %d of %d routines resolved\\n\", (int)n - missing, (int)n);\n"
       "  return missing ? 1 : 0;\n"
       "}\n";
  const std::string old = fs::exists(out_path) ? read_file(out_path) : "";
  if (old != c) {
    std::ofstream f(out_path, std::ios::binary);
    f << c;
    if (!f) {
      std::printf("%s: cannot write\n", out_path.c_str());
      return 1;
    }
  }
  return 0;
}

int check_routines(const std::string& header, const std::string& archive, const std::string& program) {
  const std::vector<std::string> names = library_routines(declarations(read_file(header)));
  std::map<std::string, std::vector<Symbol>> in_lib;
  for (const Symbol& s : symbols(archive))
    if (defined(s.kind)) in_lib[s.name].push_back(s);
  std::map<std::string, char> in_prog;
  for (const Symbol& s : symbols(program))
    if (defined(s.kind)) in_prog[s.name] = s.kind;
  for (const std::string& n : names) {
    const auto& defs = in_lib[n];
    if (defs.empty()) {
      fault(n + ": declared in zolm.h, defined nowhere in the library");
      continue;
    }
    if (defs.size() > 1) {
      std::string where;
      for (const Symbol& s : defs) where += " " + s.member;
      fault(n + ": defined " + std::to_string(defs.size()) + " times in the library:" + where);
    }
    for (const Symbol& s : defs)
      if (weak(s.kind)) fault(n + ": a weak stand-in in " + s.member);
    auto p = in_prog.find(n);
    if (p == in_prog.end()) fault(n + ": not linked into the program");
    else if (p->second != 'T') fault(n + ": the program's definition is not the library's routine");
  }
  if (g_errors) return 1;
  std::printf("routines: all %zu routines of zolm.h defined once, each the real one\n", names.size());
  return 0;
}

/* Every name zolm.h declares, in the program's section (program) or outside it. */
std::set<std::string> declared_names(const std::vector<Decl>& decls, bool program) {
  std::set<std::string> names;
  for (const Decl& d : decls)
    if (d.program == program) names.insert(d.names.begin(), d.names.end());
  return names;
}

int write_version_script(const std::string& header, const std::string& out_path) {
  const std::vector<Decl> decls = declarations(read_file(header));
  std::set<std::string> names = declared_names(decls, false);
  for (const std::string& n : declared_names(decls, true)) names.insert(n);
  std::string t =
      "/* Written by cmake/check/layercheck from runtime/zolm.h: the shared\n"
      "** library exports what zolm.h declares and nothing else. */\n"
      "{\n  global:\n";
  for (const std::string& n : names) t += "    " + n + ";\n";
  t += "  local:\n    *;\n};\n";
  const std::string old = fs::exists(out_path) ? read_file(out_path) : "";
  if (old != t) {
    std::ofstream f(out_path, std::ios::binary);
    f << t;
    if (!f) {
      std::printf("%s: cannot write\n", out_path.c_str());
      return 1;
    }
  }
  return 0;
}

/* The symbols a shared library exports (its dynamic symbol table's
** definitions). */
std::set<std::string> exported(const std::string& library) {
  std::set<std::string> out;
  const std::string cmd = "nm -D --defined-only \"" + library + "\" 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p)) {
    std::istringstream w(buf);
    std::string address, kind, name;
    if (w >> address >> kind >> name) out.insert(name.substr(0, name.find('@')));
  }
  pclose(p);
  return out;
}

int check_exports(const std::string& header, const std::string& archive, const std::string& library) {
  const std::vector<Decl> decls = declarations(read_file(header));
  const std::set<std::string> own = declared_names(decls, false), program = declared_names(decls, true);
  const std::set<std::string> out = exported(library);
  if (out.empty()) {
    fault(library + ": exports nothing (or nm cannot read it)");
    return 1;
  }
  std::set<std::string> defaults;
  for (const Symbol& s : symbols(archive))
    if (defined(s.kind) && program.count(s.name)) defaults.insert(s.name);
  for (const std::string& n : own)
    if (!out.count(n)) fault(n + ": declared in zolm.h, not exported");
  for (const std::string& n : defaults)
    if (!out.count(n)) fault(n + ": the library's default is not exported, so a program's own " + n + " would not replace it");
  for (const std::string& n : out)
    if (!own.count(n) && !program.count(n)) fault(n + ": exported, not declared in zolm.h");
  if (g_errors) return 1;
  std::printf("exports: %zu symbols, the %zu names of zolm.h and %zu defaults of the program's names\n", out.size(),
              own.size(), defaults.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "includes" && argc == 4) return check_includes(argv[2], read_layers(argv[3]));
  if (mode == "readme" && argc == 4) return check_readme(argv[2], read_layers(argv[3]));
  if (mode == "symbols" && argc == 4) return check_symbols(read_layers(argv[2]), argv[3]);
  if (mode == "zolmh-program" && argc == 4) return write_program(argv[2], argv[3]);
  if (mode == "routines" && argc == 5) return check_routines(argv[2], argv[3], argv[4]);
  if (mode == "version-script" && argc == 4) return write_version_script(argv[2], argv[3]);
  if (mode == "exports" && argc == 5) return check_exports(argv[2], argv[3], argv[4]);
  std::fprintf(stderr,
               "usage: layercheck includes SOURCE_DIR LAYERS | readme README LAYERS |\n"
               "       symbols LAYERS ARCHIVE_DIR |\n"
               "       zolmh-program ZOLM_H OUT.c | routines ZOLM_H LIBZOLMC_A PROGRAM |\n"
               "       version-script ZOLM_H OUT.map | exports ZOLM_H LIBZOLMC_A LIBZOLMC_SO\n");
  return 2;
}
