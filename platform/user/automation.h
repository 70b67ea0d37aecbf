/*
** The automation driver, snapshots and the text dump of the window system.
**
** Automation (both display back ends): ZOLM_SCRIPT=<file> feeds commands,
** one a line; ZOLM_SNAPSHOTS=<dir> (default: the current directory)
** receives the PNG and text files; ZOLM_SCRIPT_TIMEOUT=<seconds> (default
** 120) ends a scripted run that takes longer, with a message on stderr and
** exit code 4. Every command first waits until the program is idle: it
** waits for input (GetMessage, WaitMessage) with nothing queued, nothing to
** paint and no timer due, but for "wait message", which begins as soon as
** the command before it has run. The commands are listed in README.md
** ("Automation script"). Scripted input enters through the input calls of
** platform/display.h, the path of a person's input.
**
** End of input: in headless mode, and in sdl mode after a script ran out, a
** program that waits for input that can never come (no script left, no
** timer set, nothing queued) gets WM_CLOSE posted to its main window (the
** first top-level window) once, as the close box would; when it waits like
** that again, the process ends with exit code 3 and a line on stderr, its
** files closed (question_hooks) as at a question.
** While the script waits for a time or for messages of other programs
** ("wait message"), input can come, and the rule does not apply.
** A program that waits on a question or a box (Question) when the
** rule applies in headless mode or after a script ran out gets no
** WM_CLOSE, which would end it as if all had gone well: the question's
** text goes to stderr, the program's files are closed
** (question_hooks) and the process ends with exit code 3. (A
** terminal that hung up, or a signal that ended its input, closes the main
** window as before: the end was wanted.)
**
** Guarantees:
**   - Snapshots and dumps are the same in both back ends (they are made
**     from the window system's surfaces and windows).
*/
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/user.h"

namespace win::automation {

/* Runs a script from a file (ZOLM_SCRIPT does this when the window system
** starts). False when the file cannot be read (only a regular file of at
** most 64 MB is read: a device such as /dev/zero or a pipe never) or
** ZOLM_SCRIPT_TIMEOUT is not a number of seconds (script_error says
** which). */
bool script_start(const char* path);
/* Runs script commands given as text (tests). */
bool script_start_text(const std::string& text);
/* Takes every line of a script as a run would, without running it: ""
** when each is a command the driver takes (or a comment or blank), else
** "line N: " and why not (its fuzz target). Snapshot folders named are
** made, as a run makes them. */
std::string script_check(const std::string& text);
bool script_active();
/* The error of the last script command or start that failed (empty when
** none). */
std::string script_error();

/* The folder for snapshots and dumps (ZOLM_SNAPSHOTS, default "."). */
std::string snapshot_dir();
/* PNG of the whole virtual screen: every visible top-level window at its
** position over the desktop colour, the caret shown. */
bool snapshot_png(const char* path);
/* PNG of one top-level window, non-client area included. */
bool window_png(HWND w, const char* path);

/* The text dump: per top-level window (bottom to top) a line
**   window <n> "<title>" class "<class>" x <x> y <y> w <w> h <h> client <cw>x<ch> [active] [focus] [disabled]
**          [hidden] [minimized] [maximized] [topmost]
** then the lines the dump hook gives for it (the run time's character grid),
** then one line per child window (kind, id, text, state) or, with a controls
** hook installed, that hook's lines, and the system menu's items when it was
** changed. Texts are UTF-8. */
std::string dump_text();
/* The dump into a file, which appears only once it is whole (written under
** a temporary name and renamed). */
bool dump_file(const char* path);

/* What the run time contributes to the dump of a top-level window: its
** window levels (geometry and character grid) and its controls (kind, id,
** text, state), each appending UTF-8 lines (each ending in "\n") to out.
** The stand-ins: no levels, and the platform's own line per child window
** for the controls. The run time puts its entry in when its windows start;
** a test puts back dump_hooks_defaults(). */
struct DumpHooks {
  void (*levels)(HWND top, std::string& out);
  void (*controls)(HWND top, std::string& out);
};
extern DumpHooks dump_hooks;
DumpHooks dump_hooks_defaults();
/* A text of the Windows character set as the dump writes it: in double
** quotes, UTF-8, '"' and '\\' escaped, line ends as \r and \n. */
std::string dump_quoted(const std::string& ansi);

/* True while the program waits for input with nothing to do (the moment
** the script's commands run). */
bool idle();
/* Brackets a wait that is not a wait for input (a program started and
** waited for): the script's commands and the end-of-input rule wait until
** it ends; calls nest. */
void hold_script(bool on);

/* The wait for the answer to a question or a box, as long as it lives
** (also when the wait is left by an exception, as a menu command leaves a
** box): its title, its lines and its buttons (UTF-8; a button's "&" that
** marks its key is left out where it is said). Questions nest; the
** innermost is the one said when the end of input meets it. */
class Question {
 public:
  Question(const std::string& title, const std::vector<std::string>& lines, const std::vector<std::string>& buttons);
  ~Question();
  Question(const Question&) = delete;
  Question& operator=(const Question&) = delete;
};
/* What the run time does before the end of input ends the process (at a
** question nobody can answer, or when its close was refused): close the
** program's files. The stand-in does nothing; the
** run time puts its entry in when its layers register; a test puts back
** question_hooks_defaults(). */
struct QuestionHooks {
  void (*before_end)();
};
extern QuestionHooks question_hooks;
QuestionHooks question_hooks_defaults();

/* Marks the timer (as SetTimer set it) as one that brings no input of its
** own, such as a keep-alive to a server: the end-of-input rule applies
** while it is set, so a headless run that waits on it still ends. Setting
** the timer again with SetTimer keeps the mark; KillTimer drops it. */
void timer_brings_no_input(HWND h, UINT_PTR id);

/* ---------------------------------------------------------------- inside the window system */

/* Called by the message queue when it is about to block: runs due script
** commands and the end-of-input rule. Returns true when it delivered input
** (the caller looks at the queue again before blocking). */
bool on_idle(bool timer_pending);
/* The same for a wait with a time limit (a key wait with an inactivity
** time-out): due script commands run, the end-of-input rule does not. */
bool on_idle_timed();
/* The deadline (monotonic ms) before which the script wants to run again
** (a "wait MS" command); 0 when none. */
uint64_t script_deadline();

}  // namespace win::automation
