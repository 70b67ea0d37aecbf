/*
** The steps of a program's generation that the emitters and the
** generation set-up provide, registered in one table (schritte_setzen).
**
** The generation run (workbench/genrun/generation.h) calls them in the order of its
** program loop, each only while the program's status is 0. An entry left
** null is a step that is not there: the run goes on without it, so a run
** with an empty table reads the description, translates the macros into
** the source file and writes nothing else. The C emitters, the Java
** emitters, the build files and the set-up's dialogs each fill their
** entries from their own registration routine.
**
** Results: an emitter returns 0 (or 1) when it ran and -1 when the program
** cannot be generated (it has reported why); a write error shows in the
** status (1), which the run reports. The compile batch steps return the
** run's result: 1 when errors were reported during the run, else 0.
*/
#pragma once

#include <string>

namespace gen {

struct DateinamenTabellen;

struct Schritte {
  /* C program */
  int (*c_programmkopf)(const std::string& schalter); /* head and main routine */
  int (*tasten_umsetzen)();                           /* key texts into key codes */
  int (*c_masken)();
  int (*c_dialoge)();
  int (*c_reports)();
  int (*c_hilfetexte)();
  int (*c_maskenschalter)();  /* "__masken" with "__dform" */
  int (*c_ginit)();           /* "__calmsk", "__uebtext", "__ginit" */
  int (*c_macroverteiler)();  /* "__macros" */
  int (*c_dateifunktionen)(); /* record and variables, stubs, key builders */
  int (*c_ginit2)();
  int (*c_oeffnen_schliessen)();
  int (*c_header)();
  int (*c_ressourcen)();
  /* Java program */
  int (*java_starter)(); /* applet class and page, or the client class */
  int (*java_klasse)();
  int (*java_macroverteiler)(); /* "starteMacro" */
  int (*java_indexdateien)();
  int (*java_dateien)(); /* properties file, manifests, run batches */
  /* both */
  int (*generierungsliste)();
  int (*compile_batch)();  /* after the last program (DOS, Windows, Java) */
  int (*compile_script)(); /* after the loop (UNIX) */
  /* the generation set-up's dialogs: the per-program options (answered
  ** through gen_optionen) and the file-name mask over the four tables */
  void (*optionen_dialog)(const std::string& programm);
  void (*dateinamen_dialog)(DateinamenTabellen* tabellen);
};

/* Registers the table (null: none); it must outlive the runs. */
void schritte_setzen(const Schritte* s);
/* The registered table, or one whose entries are all null. */
const Schritte& schritte();

}  // namespace gen
