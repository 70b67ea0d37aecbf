/*
** The sample program at the first start.
**
** The first start (no parameter file) makes the folder "Beispiel" below
** the start directory its working directory. An installed workbench fills
** it with the sample program ZOLMBSP1 - its file description ARTIKEL, its
** program description with its mask and its macros - from the texts the
** installation ships (share/zolm/beispiel: artikel.txt, zolmbsp1.txt,
** macros.txt), loaded by the zolm-load beside the workbench, as `make run`
** loads them in the build tree.
**
** Guarantees:
**   - A folder that has a file description library (zolmdlib) is the
**     user's: nothing of the sample is written into it.
**   - The load is zolm-load's: all or nothing. One that fails is said in
**     the box "Fehler" (zolm-load's reason on the standard error stream),
**     and the workbench goes on with the folder as it was.
** Caveat:
**   - A workbench without the texts in its data folder (the build tree's:
**     `make run` loads the sample itself) loads nothing and says nothing.
*/
#pragma once

#include <string>

namespace zshell {

/* Loads the sample into ordner (the working directory, code page 850,
** ending in "/"): 1 loaded, 0 nothing to load (a folder of the user's, no
** texts shipped), -1 the load failed (said in a box). */
int beispiel_laden(const std::string& ordner);

}  // namespace zshell
