/*
** What a generated program names at its start and end that belongs to no
** other part of the core: the values its header and entry routine set or
** read (program switches, the system-date fields, the help text of a field
** without help, the redisplay hook), the colour argument of a UNIX
** program, and CHAIN, which starts the follow-up program and ends this one.
**
** The switches are those of ENABLE and DISABLE: 1 at the start; the head
** of a generated main program clears the ones its description switches
** off, and the parts of the run time that honour them read them here.
*/
#include <cstdlib>
#include <string>

#include "core/services.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "zolm.h"

extern "C" {

/* The switches that no other part of the run time owns (menus, program
** messages and printing define theirs). */
int chain_fl = 1, char_fl = 1, justier_fl = 1, gr_men_esc = 1, focus_flag = 1, noasync_fl = 1;
int gr_terminate_fl = 1, tr_hori_fl = 1, tr_verti_fl = 1;
int home_fl = 1, lock_fl = 1, conv_fl = 1, fscr_fl = 1, restore_fl = 1, scroffcl_fl = 1, seldouble_fl = 1;
int shad_fl = 1, write_fl = 1, autohelp_fl = 1;
int select_ascending_fl = 1, no_macro_on_exit_fl = 1, select_search_fl = 1;
int select_vert_fl = 1;

char* sysdat = nullptr;
char* sysdat8 = nullptr;
char* nohelp = const_cast<char*>("Kein Help-Text vorhanden");
/* the screen of this system shows colours: a UNIX program keeps them */
int esc_term = 2;
int e_col = 0;
int windowcol = 5;
int (*p_dform)(void) = nullptr;
int (*p_zorecmes)(void) = nullptr;

/* The note window of a recorder replay: there is no replay here. */
int zorecmes(void) { return 0; }

/* The colour argument of a UNIX program's command line: up to seven pairs
** of two-digit numbers (foreground, background) for the pairs normal,
** double bright, inverse, matt inverse, standard, message and heading. */
int __cfarb(char* farben) {
  int* const paare[7][2] = {{&coln1, &coln2}, {&coli1, &coli2}, {&cold1, &cold2}, {&colm1, &colm2},
                            {&colu1, &colu2}, {&colme1, &colme2}, {&colc1, &colc2}};
  if (!farben) return 0;
  const std::string t(farben);
  for (size_t i = 0; i < 7 && 4 * i + 4 <= t.size(); ++i) {
    for (size_t k = 0; k < 2; ++k) {
      const std::string zahl = t.substr(4 * i + 2 * k, 2);
      if (zahl.find_first_not_of("0123456789") != std::string::npos) return 0;
      *paare[i][k] = std::atoi(zahl.c_str()) & 15;
    }
  }
  return 1;
}

/* CHAIN: the follow-up program (a path of the system; a name without
** folder in the current folder, else on the search path; the case of its
** file name as the folder has it) is started, and this program ends. A
** program that cannot be started is named in an error box first. */
int __chain(const char* programm, int flag) {
  (void)flag;
  std::string name = programm ? programm : "";
  while (!name.empty() && name.back() == ' ') name.pop_back();
  const bool ohne_ordner = name.find_first_of("/\\") == std::string::npos;
  std::string pfad = win::resolve_case(ohne_ordner ? "./" + name : name);
  if (ohne_ordner && !win::file_exists(pfad)) pfad = name;
  if (!name.empty() && win::spawn_process({pfad}) < 0) {
    const std::string text = std::string(OEM("Programm kann nicht gestartet werden: ")) + name;
    __mess_fehler(text.c_str());
  }
  __ende();
  std::exit(0);
}

}  // extern "C"
