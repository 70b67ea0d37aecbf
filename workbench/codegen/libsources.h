/*
** The generator's sources over the real libraries of a folder: the file
** descriptions ZOLMDLIB (file 1), the macro library (directory ZOLMMLIB,
** file 2, and the text file "zolmmlib.mcr") and the program descriptions
** that the generation opens by name (file 3, and file 7 for a main
** program's description).
**
** Macro texts are read record by record along their chain with satz_lesen
** (description.h): in a library opened shared, each record under its
** record lock, given back at once. A chain is followed at most as many
** steps as the file has records, and only to records inside the file.
**
** Guarantees:
**   - A library that is missing is not created: ZOLMDLIB and the macro
**     library are then simply not open (their records read as missing), a
**     missing program description is reported by the generation.
**   - Program descriptions are opened with the share mode given (default
**     exclusive: another program that holds one open makes the open fail
**     with 1071/907 instead of both writing it).
**   - A record another program holds locked is waited for as long as the
**     libraries' lock wait allows (zdesc::set_lock_wait), then reported.
** Not guaranteed: more than one set of libraries open at a time (the
** file numbers are the workbench's).
*/
#pragma once

#include <string>

#include "workbench/codegen/sources.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/macrofile.h"

namespace gen {

struct Bibliotheken {
  std::string ordner;
  int teilen = 1;              /* share mode of ZOLMDLIB and the macro library */
  int beschreibung_teilen = 2; /* share mode of program descriptions */
  bool dlib_offen = false;
  zdesc::MacroLibrary macros;
  int schluessel[8] = {}; /* key number of the last start, per library */
};

/* Opens the libraries of a folder. Libraries that do not exist stay
** closed; any other failure is returned (and nothing stays open). */
zdesc::Status bibliotheken_oeffnen(Bibliotheken& b, const std::string& ordner, int teilen = 1);
void bibliotheken_schliessen(Bibliotheken& b);
/* The table of routines over the libraries (register with quellen_setzen). */
Quellen bibliotheken_routinen(Bibliotheken& b);

}  // namespace gen
