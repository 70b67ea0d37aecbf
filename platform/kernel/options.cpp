/*
** The command line of the system's programs and tools, and the check of
** their standard output (platform/options.h).
**
** getopt_long reads the options in the order of the words (its mode that
** hands back every operand where it stands, so nothing is reordered); the
** words of a program's own syntax are taken out first and put back as
** operands where they stood. getopt_long's own messages are silenced: the
** refusals are the program's, in its language. It accepts an unambiguous
** abbreviation of a long option; the reader refuses it, so that what a
** table names is the whole of what a program takes.
**
** The output's state is process-wide (one command line a process): the
** program's name, language and failure status, and whether a failed write
** was named already, so that it is named once.
*/
#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/kernel.h"
#include "platform/options.h"

namespace win {

namespace {

/* The output check's state: whose output it is and what became of it. */
struct OutputState {
  std::string program = "zolm";
  bool german = false;
  int failure = 1;
  bool failed = false;   /* a failed write was found (and named) */
  bool answered = false; /* exit_status gave the program's status */
};

OutputState& output_state() {
  static OutputState s;
  return s;
}

/* The refusals and the output's failure in the program's language. */
struct Texts {
  const char* unknown;    /* %s: the word */
  const char* no_value;   /* %s: the option */
  const char* takes_none; /* %s: the option */
  const char* writing;    /* before the reason */
  const char* incomplete; /* the reason when the system's is lost */
};

const Texts kEnglish = {"unknown argument %s", "%s wants a value", "%s takes no value", "writing the output",
                        "the output is incomplete"};
const Texts kGerman = {"unbekannte Angabe %s", "Angabe %s ohne Wert", "Angabe %s erlaubt keinen Wert",
                       "Schreiben der Ausgabe", "die Ausgabe ist unvollständig"};

const Texts& texts(bool german) { return german ? kGerman : kEnglish; }

/* A text of the table with one word put in. */
std::string with_word(const char* format, const std::string& word) {
  std::string t = format;
  const size_t at = t.find("%s");
  return at == std::string::npos ? t : t.replace(at, 2, word);
}

/* A failed write of the standard output named once, with the reason the
** system gave (error number e, 0 when it is lost). */
void name_failure(int e) {
  OutputState& s = output_state();
  if (s.failed) return;
  s.failed = true;
  const Texts& t = texts(s.german);
  std::fprintf(stderr, "%s: %s: %s\n", s.program.c_str(), t.writing, e ? std::strerror(e) : t.incomplete);
  std::fflush(stderr);
}

/* At the end of a program that did not end through exit_status (it called
** exit() itself): its output is checked all the same, and a failure ends
** it with the failure status (the other streams flushed first). */
void check_at_exit() {
  OutputState& s = output_state();
  if (s.answered) return;
  if (!output_written()) {
    std::fflush(nullptr);
    _exit(s.failure);
  }
}

/* The name of a program as its first word gives it (no folder). */
std::string base_name(const char* argv0, const char* fallback) {
  if (!argv0 || !*argv0) return fallback ? fallback : "zolm";
  const char* slash = std::strrchr(argv0, '/');
  return slash ? slash + 1 : argv0;
}

/* The option of the table that getopt_long handed back as r. */
const Option* option_of(const CommandLine& c, int r) {
  if (r >= 256) return &c.options[r - 256];
  for (const Option* o = c.options; o->name || o->letter; ++o) {
    if (o->letter == r) return o;
  }
  return nullptr;
}

/* How the user wrote an option: "--name" or "-x". */
std::string spelled(const Option& o, bool long_form) {
  return long_form && o.name ? std::string("--") + o.name : std::string("-") + o.letter;
}

/* A long option's word without its value ("--dir=x" is "--dir"). */
std::string option_word(const char* word) {
  const std::string w = word ? word : "";
  return w.substr(0, w.find('='));
}

/* getopt_long's tables for a program's table: the long options (their
** values 256 + index), and the letters ("-:" first: operands in order, a
** missing value told apart from an unknown option). */
void getopt_tables(const CommandLine& c, std::vector<option>* longs, std::string* letters) {
  *letters = "-:";
  for (int i = 0; c.options[i].name || c.options[i].letter; ++i) {
    const Option& o = c.options[i];
    if (o.name) longs->push_back({o.name, o.value ? required_argument : no_argument, nullptr, 256 + i});
    if (o.letter) {
      *letters += o.letter;
      if (o.value) *letters += ':';
    }
  }
  longs->push_back({nullptr, 0, nullptr, 0});
}

/* --help and --version: the text on the standard output, then the status
** the program ends with. */
int answer(const CommandLine& c, const Option& o, const char* argv0) {
  if (o.key == kOptHelp) {
    std::fputs(c.usage, stdout);
  } else {
    const std::string line =
        c.version.empty() ? base_name(argv0, c.program) + " (Zolm) " + system_version() : c.version;
    std::fputs((line + "\n").c_str(), stdout);
  }
  return exit_status(0);
}

}  // namespace

int usage_error(const CommandLine& c, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n%s", c.program, why.c_str(), c.usage);
  std::fflush(stderr);
  return 2;
}

std::string unknown_argument(const CommandLine& c, const std::string& word) {
  return with_word(texts(c.german).unknown, word);
}

int read_command_line(const CommandLine& c, int argc, char** argv, std::vector<Argument>* args) {
  OutputState& s = output_state();
  s.program = c.program;
  s.german = c.german;
  s.failure = c.output_failure;
  if (c.check_output) {
    static const bool registered = std::atexit(check_at_exit) == 0;
    (void)registered;
  }
  const Texts& t = texts(c.german);
  /* the words of the program's own syntax stay out of getopt_long's reach:
  ** own[i] marks them, words[] is what it reads, from[] where each stood */
  std::vector<bool> own(static_cast<size_t>(argc > 0 ? argc : 0), false);
  std::vector<char*> words = {argc > 0 ? argv[0] : const_cast<char*>(c.program)};
  std::vector<int> from = {0};
  bool ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string w = argv[i];
    if (w == "--") ended = true;
    if (!ended && c.own_word && w.size() > 1 && w[0] == '-' && w[1] != '-' && c.own_word(w)) {
      own[static_cast<size_t>(i)] = true;
      continue;
    }
    words.push_back(argv[i]);
    from.push_back(i);
  }
  std::vector<option> longs;
  std::string letters;
  getopt_tables(c, &longs, &letters);
  const int n = static_cast<int>(words.size());
  words.push_back(nullptr);
  /* what getopt_long read, each with the place of its word */
  std::vector<std::pair<int, Argument>> read;
  opterr = 0;
  optind = 0;
  for (;;) {
    const int at = optind > 0 ? optind : 1;
    int index = -1;
    const int r = getopt_long(n, words.data(), letters.c_str(), longs.data(), &index);
    if (r == -1) {
      /* stopped at "--": the end of the options, where it stood */
      if (at < n && std::strcmp(words[at], "--") == 0) read.push_back({from[static_cast<size_t>(at)], {kOptEnd, "--"}});
      break;
    }
    if (r == 1) {
      read.push_back({from[static_cast<size_t>(at)], {kOptOperand, optarg}});
      continue;
    }
    if (r == '?') {
      /* an option it does not know; or one of the table with a value it
      ** takes none of ("--records=x"): optopt is then that option */
      const Option* o = optopt ? option_of(c, optopt) : nullptr;
      if (o && optopt >= 256) return usage_error(c, with_word(t.takes_none, spelled(*o, true)));
      const std::string word = optopt ? std::string("-") + static_cast<char>(optopt) : option_word(words[optind - 1]);
      return usage_error(c, with_word(t.unknown, word));
    }
    if (r == ':') {
      const Option* o = option_of(c, optopt);
      return usage_error(c, with_word(t.no_value, o ? spelled(*o, optopt >= 256) : "?"));
    }
    const Option* o = option_of(c, r);
    if (!o) return usage_error(c, with_word(t.unknown, option_word(words[at])));
    /* a long option only by its whole name */
    if (index >= 0 && option_word(words[at]) != std::string("--") + o->name)
      return usage_error(c, with_word(t.unknown, option_word(words[at])));
    if (o->key == kOptHelp || o->key == kOptVersion) return answer(c, *o, argc > 0 ? argv[0] : nullptr);
    read.push_back({from[static_cast<size_t>(at)], {o->key, optarg ? optarg : ""}});
  }
  /* the operands after "--" */
  for (int i = optind > 0 ? optind : 1; i < n; ++i) read.push_back({from[static_cast<size_t>(i)], {kOptOperand, words[i]}});
  /* the program's own words where they stood */
  for (int i = 1; i < argc; ++i) {
    if (own[static_cast<size_t>(i)]) read.push_back({i, {kOptOperand, argv[i]}});
  }
  std::stable_sort(read.begin(), read.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [where, a] : read) args->push_back(std::move(a));
  return kGoOn;
}

bool write_output(const std::string& bytes) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) name_failure(errno);
  return output_written();
}

bool output_written() {
  OutputState& s = output_state();
  /* a failed flush throws the buffer away: its reason is taken at once */
  const bool failed_before = std::ferror(stdout) != 0;
  errno = 0;
  if (std::fflush(stdout) != 0) {
    name_failure(errno);
  } else if (failed_before) {
    name_failure(0);
  }
  return !s.failed;
}

int exit_status(int status) {
  OutputState& s = output_state();
  bool written = output_written();
  if (written) {
    /* a file system that reports a failed write only when the file is
    ** closed (NFS) reports it at the close of any of its descriptors */
    const int copy = dup(fileno(stdout));
    if (copy >= 0 && close(copy) != 0 && errno != EINTR) name_failure(errno);
    written = !s.failed;
  }
  s.answered = true;
  return written || status != 0 ? status : s.failure;
}

namespace {

/* Every word of a generated program's command line that begins with a
** single "-" is its own ("-zolmenv=FILE", or one its macros read). */
bool program_word(const std::string&) { return true; }

}  // namespace

int program_options(int argc, char** argv) {
  static const Option kOptions[] = {{"help", 0, false, kOptHelp}, {"version", 0, false, kOptVersion}, {}};
  const std::string name = base_name(argc > 0 ? argv[0] : nullptr, "zolm");
  const std::string usage =
      "usage: " + name + " [-zolmenv=FILE] [ARGUMENT...]\n" +
      "  a program generated with Zolm; its arguments are its command line, which its macros\n"
      "  read as ZOLM_COMMAND$. -zolmenv=FILE puts the lines NAME=value of FILE into the\n"
      "  environment and deletes FILE.\n";
  CommandLine c;
  c.program = name.c_str();
  c.usage = usage.c_str();
  c.options = kOptions;
  c.own_word = program_word;
  c.check_output = false;
  std::vector<Argument> args;
  return read_command_line(c, argc, argv, &args);
}

}  // namespace win
