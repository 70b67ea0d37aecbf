/*
** What the build-tool stand-ins share: the words of a command line as the
** command interpreter splits them, system paths as Linux paths, the flags
** of the run-time library from its pkg-config file (read without running
** pkg-config), and running a program.
**
** Guarantees: a program is started with its arguments as given (no shell
** between), so no value of a batch line is read as shell syntax.
*/
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/rcscript.h" /* woerter */

namespace ztools {

/* A system path (drive letter, "\" separators, any case) as the Linux
** path of an existing file where one matches, else converted only. */
std::string linux_pfad(const std::string& pfad);
/* The same for a path given on the command line of a shell (UTF-8). */
std::string shell_pfad(const std::string& pfad);
/* The folder of this program ("build/bin"). */
std::string programm_ordner();
/* PKG_CONFIG_PATH names first the pkg-config folder of the installation
** this program belongs to (win::pkgconfig_folder: lib/pkgconfig beside its
** bin/), so that the tools of an installation build with its own zolmc.pc
** and libraries wherever the prefix lies. */
void pkgconfig_pfad_setzen();
/* Empty when that folder holds zolmc.pc; else the message that names the
** missing file. */
std::string zolmc_fehlt();
/* The flags of zolmc.pc (read from the file itself, as pkg-config gives
** them: Cflags; Libs; Libs and Libs.private), added to flags; false when
** the file cannot be read. */
enum class Zolmc { cflags, libs, static_libs };
bool zolmc_flags(Zolmc art, std::vector<std::string>* flags);
/* The value of the variable NAME of zolmc.pc ("libdir", "includedir") as
** a folder; empty when there is none. */
std::string zolmc_variable(const std::string& name);
/* Whether a file (or folder) exists. */
bool vorhanden(const std::string& pfad);
/* Whether a program can be started: a path to an executable file, or a
** name that PATH finds as one. */
bool startbar(const std::string& programm);
/* Starts a program (looked up in PATH) without a shell and without
** waiting: its process id, or -1 when it cannot be started (named on
** stderr). ausgabe and fehler: descriptors for its standard output and
** error, or -1 for the tool's own. */
pid_t starten(const std::vector<std::string>& argv, int ausgabe = -1, int fehler = -1);
/* Waits for a started program: its exit status, 128 + the signal that
** ended it, 127 when it was not started. */
int warten(pid_t pid);
/* Runs a program (looked up in PATH) and waits; its exit status, 127 when
** it cannot be started. With still set its standard output goes to
** /dev/null. */
int ausfuehren(const std::vector<std::string>& argv, bool still = false);
/* A new file of the temporary folder ($TMPDIR, else TEMP, TMP, /tmp):
** praefix, six characters and endung ("zolm-rc-XXXXXX.c"); its descriptor,
** or -1 (errno says why). Its Linux path goes to pfad. */
int temp_datei(const std::string& praefix, const std::string& endung, std::string* pfad);
/* The same as a stream to write and read back, without a name: the file is
** removed once opened, so nothing is left when the tool ends. nullptr when
** it cannot be made. */
std::FILE* temp_datei_ohne_namen(const std::string& praefix);
/* Writes all the bytes into the open file fd and closes it: 0, or the
** errno of the first write or of the close that failed. */
int schreiben_und_schliessen(int fd, const std::string& bytes);
/* The bytes written as the file ziel (a Linux path): into a new file beside
** it, with the mode a new file of the user gets (0666 less the umask),
** renamed over it when all are written. False with errno when not; nothing
** is then left behind. */
bool datei_ersetzen(const std::string& ziel, const std::string& bytes);
/* The most any tool reads of a file it is given (batch, script, picture). */
constexpr size_t kDateiGrenze = size_t{64} << 20;
/* The whole content of a regular file (a Linux path) of at most grenze
** bytes: 1 read; 0 there is no such file; -1 it cannot be read, warum says
** why (a folder, a device, a pipe, larger than grenze, a read error). A
** device such as /dev/zero is never read. */
int regulaere_datei(const std::string& pfad, size_t grenze, std::string* text, std::string* warum);
/* The same with kDateiGrenze; false when the file cannot be read. */
bool datei_lesen(const std::string& pfad, std::string* text);
/* The compiler call of the compile batch ("cl"): each source with the
** object it becomes, and the host compiler's options for all of them
** (compile only, C dialect, optimisation, no debug information, warnings,
** the run-time library's Cflags, the -I folders given). */
struct ClAufruf {
  struct Quelle {
    std::string quelle, objekt, ordner; /* ordner: the source's folder, searched for headers */
  };
  std::vector<Quelle> quellen;
  std::vector<std::string> optionen;
};
/* Whether a word is a switch of "cl" that zolm-cl knows ("-c" or "/c"):
** those it carries out (-c, -Fo<folder or file>, -Od, -O..., -w, -w0,
** -I<folder>) and those of the Windows compilers that the compile batches
** give and that have no meaning here (-G..., -YX[header], -A<model>,
** -Zp[n], -J, -f, -qc). */
bool cl_schalter(const std::string& wort);
/* Reads the arguments of "cl" (see zolm-cl) into a: "" when they can be
** compiled, else the message that says why not (a switch that cl_schalter
** does not know: "unknown argument -x"; no source; zolmc.pc, its flags or
** zolm.h of this installation missing). */
std::string cl_lesen(const std::vector<std::string>& argumente, ClAufruf* a);
/* The message of cl_lesen for a switch it does not know begins so. */
constexpr const char* kUnbekannt = "unknown argument ";
/* ASCII letters in lower case. */
std::string klein(std::string s);
/* The lower-case extension of a file name with its dot ("" when none). */
std::string endung(const std::string& name);
/* The name with its extension replaced. */
std::string mit_endung(const std::string& name, const std::string& neu);

}  // namespace ztools
