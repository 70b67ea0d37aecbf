/*
** The generator's sources over the real libraries of a folder: the file
** descriptions ZOLMDLIB (file 1), the macro library (directory ZOLMMLIB,
** file 2, and the text file "zolmmlib.mcr") and the program descriptions
** that the generation opens by name (file 3, and file 7 for a main
** program's description).
**
** A generation only reads its libraries, so it reads each of them once:
**   - The macro text file through the macro library's bulk reading
**     (zdesc::BulkReader, macrofile.h): after a hand-over of the check at
**     the run's start (verzeichnis_vorgeben), the chains that check found
**     sound out of the map through which it read them; every other chain a
**     window of records at a time, each read with one call into the one
**     buffer the run reuses, under the locks and with the bounds that
**     macrofile.h describes.
**   - The macro directory with one walk at the first macro a program asks
**     for; a name the walk did not give (or a walk that failed) is looked
**     up in the engine. Read again when a program description is opened,
**     except the first one's after a hand-over (verzeichnis_vorgeben): the
**     directory that the check at the run's start read serves the first
**     program.
**   - The records of a file in ZOLMDLIB, per key: the first request that
**     names a file (keys 1 and 2 begin with the file's name) reads all its
**     records in that key's order, and the record that follows them, with
**     one walk; start and weiter answer from them after that. Key 3 and the
**     program descriptions go to the engine on every request. The records
**     are read again when the generation opens a program description (each
**     program of a run sees the libraries as they are when it begins) and
**     after a write or delete of library 1.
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
** file numbers are the workbench's); a file description that another
** program saves while its records are read may be read half old, half new,
** as the engine's walk meets its records.
*/
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "workbench/codegen/sources.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/macrofile.h"

namespace gen {

/* The records of one file of ZOLMDLIB in the order of one key, with the
** engine's key of each, and what follows them in that key: the first
** record of the next file, or the engine's answer when none follows. */
struct DateiSaetze {
  std::vector<std::string> saetze, schluessel;
  bool folgt = false;
  std::string folgender_satz, folgender_schluessel;
  zdesc::Status ende;
};

struct Bibliotheken {
  std::string ordner;
  int teilen = 1;              /* share mode of ZOLMDLIB and the macro library */
  int beschreibung_teilen = 2; /* share mode of program descriptions */
  bool dlib_offen = false;
  zdesc::MacroLibrary macros;
  int schluessel[8] = {}; /* key number of the last start, per library */
  /* the reading of the macro text file: its window, the first free record
  ** known, and the library the check of the run's start read (kept open
  ** by the caller: no reorganisation can run) */
  zdesc::BulkReader macrotext;
  /* the macro directory by name, read with one walk at the first macro of
  ** a program (the libraries as they are when the program begins) */
  std::unordered_map<std::string, zdesc::MacroEntry> verzeichnis;
  bool verzeichnis_gelesen = false;
  /* the directory was handed over from the run's start (verzeichnis_vorgeben)
  ** and serves the first program: its description's open keeps it */
  bool verzeichnis_vom_start = false;
  /* ZOLMDLIB's files by key number and file name; the place of weiter: the
  ** file's records in its key (nullptr: the engine's walk) and the index */
  std::map<std::pair<int, std::string>, DateiSaetze> dlib;
  const DateiSaetze* dlib_datei = nullptr;
  size_t dlib_index = 0;
};

/* Opens the libraries of a folder. Libraries that do not exist stay
** closed; any other failure is returned (and nothing stays open). */
zdesc::Status bibliotheken_oeffnen(Bibliotheken& b, const std::string& ordner, int teilen = 1);
void bibliotheken_schliessen(Bibliotheken& b);
/* The macro directory as the caller read it at the run's start
** (zdesc::macrolib_check with entries), taken as the directory of the
** first program instead of a walk of its own. The caller keeps the library
** it read them from open until this set of libraries is open, so that no
** reorganisation can come between (macrofile.h): each entry names a chain
** that is whole in the text file, as the check found it. gepruefte (when
** given): that library, kept open by macrolib_check, whose map the run
** reads the chains the check found sound from (zdesc::bulk_reader_share):
** the caller keeps it open until this set of libraries is closed. */
void verzeichnis_vorgeben(Bibliotheken& b, std::vector<zdesc::MacroEntry> eintraege,
                          const zdesc::MacroLibrary* gepruefte = nullptr);
/* A macro was written through another open of the library (the editor
** that the compiler opens at an error): the directory read with one walk
** is forgotten, so the next macro asked for is looked up as it now stands
** and its text read from the records the writer appended. */
void macros_geschrieben(Bibliotheken& b);
/* The table of routines over the libraries (register with quellen_setzen). */
Quellen bibliotheken_routinen(Bibliotheken& b);

}  // namespace gen
