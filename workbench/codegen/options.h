/*
** Targets and generation options.
**
** The target number (1..26) names a compiler and operating system; its
** switches (genstate.h, ziel_auswerten) are what the emitters test. The 21
** one-letter options of the run are g.optionen (option n at index n-1);
** the first program takes them from the caller, follow-up programs keep
** them except options 8..13, which their own description decides, and what
** the set-up's per-program dialog gives through gen_optionen.
**
** Argument 10 of the run packs the screen settings used when a description
** has no GG record: 14 two-digit colour numbers (positions 1..28), options
** 8..13 (29..34), the default access letter of logical files (35) and from
** 36 the default G2 text, which is also the default data path of files.
*/
#pragma once

#include <string>

namespace gen {

struct Zustand;

/* The target's name as the generation listing prints it ("" for 26). */
const char* ziel_name(int ziel);

/* The target whose programs this system builds and runs: Windows 32-Bit
** MSVC++ 6, built by zolm-batch with the cl, link and rc stand-ins. A
** generation without a target of its own (zolm-generate, the workbench's
** proposal) takes it. */
constexpr int kZielHier = 22;
/* Why the compile batch of a target cannot build a program on this
** system, as a German sentence (code page 850) for the workbench's box;
** "" when it can: the Windows 32-bit targets of the Microsoft compilers
** (17, 22) and the cc targets XENIX and UNIX (20, 21). */
const char* ziel_hier_nicht(int ziel);

/* The per-program options of the set-up's dialog: option 3, option 4,
** options 8..13, option 21 (9 characters) and the G2 text; returns 1. */
int gen_optionen(const std::string& optionen9, const std::string& text, Zustand& g);
/* Applies the options gen_optionen stored for the current program; false
** when the dialog stored none. */
bool dialog_optionen_anwenden(Zustand& g);

/* The default G2 text / data path and the default access letter of
** argument 10. */
std::string einstellung_g2(Zustand& g);
char einstellung_zugriff(Zustand& g);

}  // namespace gen
