/*
** zolm-rc: the resource compiler of the compile batch ("rc"). It reads a
** resource script and writes an object file that registers the script's
** icons, bitmaps, cursors and dialogs with the run time when the program
** starts, under their resource names (the program finds them with
** LoadIcon, LoadBitmap and the picture and dialog routines).
**
**     zolm-rc -fo<file.res> <file.rc>     compile (the object is file.res)
**     zolm-rc -K <file.rc> <program>      bind into a finished program:
**                                         not possible here, exit status 1
**
** Statements (NAME a word, or in quotes when it has blanks): NAME ICON
** file, NAME BITMAP file, NAME CURSOR [DISCARDABLE]
** file (file a C string literal or a plain word; a relative name is found
** from the current folder, then from the script's folder, in any case),
** NAME DIALOG ... BEGIN ... END (compiled into a dialog template record,
** platform/dlgformat.h, which the run time's dialogs read), #include lines (the system headers and the run
** time's own icons, which it carries itself), empty lines and comments.
** A picture file that is missing is left out with a warning (the run time
** then draws a button's text, and a program's own pictures may come as
** files beside it); an unknown statement is an error, and so is a picture
** that is no regular file (a device, a pipe: never read), larger than
** 16 MiB, or whose bytes are no icon, cursor or bitmap of its statement's
** kind. Messages name the script and the line.
** The object is made by the host's C compiler from a C file of byte
** strings and one constructor.
*/
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "rcscript.h"
#include "toolsupport.h"

using namespace ztools;

namespace {

/* A C string literal of any bytes (octal escapes). */
std::string c_bytes(const std::string& d) {
  std::string r = "\"";
  char b[8];
  size_t spalte = 0;
  for (unsigned char c : d) {
    std::snprintf(b, sizeof b, "\\%03o", c);
    r += b;
    if (++spalte == 32) {
      r += "\"\n\"";
      spalte = 0;
    }
  }
  return r + "\"";
}

std::string c_quelle(const std::vector<Ressource>& r) {
  std::string c = "#include <stddef.h>\nint zolm_resource_register(int, const char*, const void*, size_t);\n";
  for (size_t i = 0; i < r.size(); ++i) c += "static const char r" + std::to_string(i) + "[] =\n" + c_bytes(r[i].daten) + ";\n";
  c += "__attribute__((constructor)) static void zolm_resources(void) {\n";
  for (size_t i = 0; i < r.size(); ++i) {
    std::string name;
    for (char ch : r[i].name) name += (ch == '"' || ch == '\\') ? std::string("\\") + ch : std::string(1, ch);
    c += "  zolm_resource_register(" + std::to_string(r[i].typ) + ", \"" + name + "\", r" + std::to_string(i) + ", sizeof r" +
         std::to_string(i) + " - 1);\n";
  }
  return c + "}\n";
}

const char* const kUsage =
    "usage: zolm-rc -fo<file.res> <file.rc>\n"
    "  compiles a resource script (dialogs, bitmaps, icons, cursors, strings) into an object\n"
    "  that is linked with the program\n";

}  // namespace

int main(int argc, char** argv) {
  if (win::version_asked(argc, argv) || win::help_asked(argc, argv, kUsage)) return 0;
  win::report_file_size_limit();
  std::string ausgabe, script;
  bool binden = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("-fo", 0) == 0 || a.rfind("/fo", 0) == 0) ausgabe = a.size() > 3 ? a.substr(3) : (i + 1 < argc ? argv[++i] : "");
    else if (a == "-K" || a == "-k" || a == "-r") binden = binden || a != "-r";
    else if (a[0] == '-' && endung(a) != ".rc") continue;
    else if (script.empty()) script = a;
  }
  if (binden) {
    std::fprintf(stderr, "zolm-rc: resources cannot be bound into a finished program here; compile them with -fo and link the object\n");
    return 1;
  }
  if (script.empty()) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  if (ausgabe.empty()) ausgabe = mit_endung(script, ".res");
  Leser l;
  l.script = script;
  const std::string pfad = linux_pfad(script);
  const size_t s = pfad.rfind('/');
  l.ordner = s == std::string::npos ? "" : pfad.substr(0, s + 1);
  std::string text, warum;
  if (regulaere_datei(pfad, kDateiGrenze, &text, &warum) != 1) {
    std::fprintf(stderr, "zolm-rc: cannot open %s: %s\n", script.c_str(), warum.c_str());
    return 1;
  }
  const std::vector<Ressource> r = lesen(l, text);
  if (l.fehler) return 1;
  char temp[] = "/tmp/zolm-rc-XXXXXX.c";
  const int fd = mkstemps(temp, 2);
  if (fd < 0) return 1;
  const std::string c = c_quelle(r);
  size_t n = 0;
  for (ssize_t w; n < c.size() && (w = write(fd, c.data() + n, c.size() - n)) > 0;) n += static_cast<size_t>(w);
  const bool geschrieben = n == c.size();
  if (!geschrieben) std::fprintf(stderr, "zolm-rc: cannot write %s: %s\n", temp, std::strerror(errno));
  close(fd);
  const char* cc = std::getenv("ZOLM_CC");
  const int status = geschrieben ? ausfuehren({cc && *cc ? cc : "cc", "-c", "-x", "c", temp, "-o", linux_pfad(ausgabe)}) : 1;
  unlink(temp);
  return status;
}
