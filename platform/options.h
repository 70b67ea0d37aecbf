/*
** The command line of the system's programs and tools, and their standard
** output: one reader for all of them (getopt_long underneath), driven by a
** table of options per program, and the check that what a program wrote to
** its standard output reached it.
**
** Guarantees:
**   - "--help" shows the program's usage on the standard output, "--version"
**     its version ("PROGRAM (Zolm) VERSION" unless the program gives its
**     own line); the program then ends with 0, or with its failure status
**     and the reason on the standard error stream when the standard output
**     cannot be written (a full disk, /dev/full, a closed output). Nothing
**     else has happened by then: no file read or written.
**   - An option the table does not name, an abbreviation of one (only whole
**     names are options), an option without the value it takes, and a value
**     given to one that takes none are refused: "PROGRAM: WHY" and the usage
**     on the standard error stream, exit status 2, before the program has
**     done anything.
**   - "--" ends the options: every word after it is an operand, whatever it
**     looks like.
**   - A tool (CommandLine::check_output) that ends through exit_status never
**     reports success when its standard output was not written whole: the
**     reason is named once ("PROGRAM: writing the output: No space left on
**     device") and the exit status is the program's failure status. Should
**     it end through exit() instead, the output is checked then all the same.
** Caveats:
**   - Words of a program's own syntax that begin with a single "-" (the
**     switches of a compiler the system stands in for, the command line of a
**     generated program) are handed over as operands when the table's
**     own_word says so; words that begin with "/" are always operands, since
**     a Windows switch and an absolute path look alike: the program reads
**     them itself and refuses what it does not know with usage_error.
**   - A table with own_word names no option that takes a value: its value
**     could not be told from such a word.
**   - A reason lost before the check (a write that failed long before the
**     program ended) is named as an incomplete output.
*/
#pragma once

#include <string>
#include <vector>

namespace win {

/* What read_command_line hands back: an operand (its value the word), the
** end of the options ("--"); the keys of --help and --version, which a table
** names and read_command_line answers itself. A program's own keys are
** positive. */
enum : int { kOptOperand = 0, kOptHelp = -2, kOptVersion = -3, kOptEnd = -4 };

/* One option of a table. A table ends with an entry of neither name nor
** letter. */
struct Option {
  const char* name = nullptr; /* the long name without "--", or nullptr */
  char letter = 0;            /* the short letter ("-q"), or 0 */
  bool value = false;         /* it takes a value: "--dir DIR", "--dir=DIR", "-xVALUE" */
  int key = 0;                /* handed back with the value */
};

/* A program's command line. */
struct CommandLine {
  const char* program = nullptr;  /* its name in messages ("zolm-dump") */
  const char* usage = nullptr;    /* "usage: ..." with its line ends */
  const Option* options = nullptr;
  bool german = false;            /* refusals in German, as the program's other messages */
  /* whether a word beginning with a single "-" belongs to the program's
  ** own syntax (an operand then); nullptr: none does */
  bool (*own_word)(const std::string& word) = nullptr;
  std::string version = {};       /* the --version line; "" for "PROGRAM (Zolm) VERSION" */
  int output_failure = 1;         /* the exit status when the output cannot be written */
  bool check_output = true;       /* a tool: its standard output is checked when it ends */
};

/* One word of the command line as read: its key and its value. */
struct Argument {
  int key = kOptOperand;
  std::string value;
};

/* What read_command_line answers when the program goes on. */
constexpr int kGoOn = -1;

/* Reads the command line by the table into args, in the order of the words:
** kGoOn when the program goes on; else the exit status the program ends with
** at once (after --help or --version, or a refusal). */
int read_command_line(const CommandLine& c, int argc, char** argv, std::vector<Argument>* args);

/* A command line the program refuses after reading it (a second name, two
** switches that exclude each other, a Windows switch it does not know):
** "PROGRAM: WHY" and the usage on the standard error stream; answers 2. */
int usage_error(const CommandLine& c, const std::string& why);

/* The refusal's text for a word that is no option of the program, in its
** language ("unknown argument -x"). */
std::string unknown_argument(const CommandLine& c, const std::string& word);

/* The bytes written to the standard output and flushed: false when they
** could not be written whole (the reason is named, once). */
bool write_output(const std::string& bytes);

/* The standard output flushed now: false when it was not written whole,
** now or before (the reason is named, once). */
bool output_written();

/* The exit status a program ends with that would end with status: the
** output flushed and checked; when it was not written whole and status is
** 0, the program's failure status. */
int exit_status(int status);

/* The command line of a generated program of the Windows form, before it
** starts: --help, --version, and a word beginning with "--" that no such
** program knows refused; every other word is its command line, which its
** macros read (ZOLM_COMMAND$; "-zolmenv=FILE" loads an environment file).
** kGoOn, or the exit status as read_command_line answers it. */
int program_options(int argc, char** argv);

}  // namespace win
