/*
** The steps of a program's generation that the emitters and the
** generation set-up provide, registered in one table (schritte_setzen).
**
** The generation run (workbench/genrun/generation.h) calls them in the order of its
** program loop, each only while the program's status is 0. Every entry of a
** table starts as its stand-in, a step that is not there: the run goes on
** without it, so a run with a table of stand-ins (Schritte{}) reads the
** description, translates the macros into the source file and writes
** nothing else. The C emitters, the Java emitters, the build files and the
** set-up's dialogs each fill their entries from their own registration
** routine.
**
** Results: an emitter returns 0 (or 1) when it ran and -1 when the program
** cannot be generated (it has reported why); a write error shows in the
** status (1), which the run reports. The compile batch steps return the
** run's result: 1 when errors were reported during the run, else 0; their
** stand-in returns -1 (no batch: the run finds its result itself).
*/
#pragma once

#include <string>

namespace gen {

struct DateinamenTabellen;

/* The stand-ins: a step that is not there (0), no compile batch (-1), no
** dialog (the options and the file names stay as they are). */
int kein_schritt();
int kein_programmkopf(const std::string& schalter);
int kein_batch();
void kein_optionen_dialog(const std::string& programm);
void kein_dateinamen_dialog(DateinamenTabellen* tabellen);

struct Schritte {
  /* C program */
  int (*c_programmkopf)(const std::string& schalter) = kein_programmkopf; /* head and main routine */
  int (*tasten_umsetzen)() = kein_schritt;                               /* key texts into key codes */
  int (*c_masken)() = kein_schritt;
  int (*c_dialoge)() = kein_schritt;
  int (*c_reports)() = kein_schritt;
  int (*c_hilfetexte)() = kein_schritt;
  int (*c_maskenschalter)() = kein_schritt;  /* "__masken" with "__dform" */
  int (*c_ginit)() = kein_schritt;           /* "__calmsk", "__uebtext", "__ginit" */
  int (*c_macroverteiler)() = kein_schritt;  /* "__macros" */
  int (*c_dateifunktionen)() = kein_schritt; /* record and variables, stubs, key builders */
  int (*c_ginit2)() = kein_schritt;
  int (*c_oeffnen_schliessen)() = kein_schritt;
  int (*c_header)() = kein_schritt;
  int (*c_ressourcen)() = kein_schritt;
  /* Java program */
  int (*java_starter)() = kein_schritt; /* applet class and page, or the client class */
  int (*java_klasse)() = kein_schritt;
  int (*java_macroverteiler)() = kein_schritt; /* "starteMacro" */
  int (*java_indexdateien)() = kein_schritt;
  int (*java_dateien)() = kein_schritt; /* properties file, manifests, run batches */
  /* both */
  int (*generierungsliste)() = kein_schritt;
  int (*compile_batch)() = kein_batch;  /* after the last program (DOS, Windows, Java) */
  int (*compile_script)() = kein_batch; /* after the loop (UNIX) */
  /* the generation set-up's dialogs: the per-program options (answered
  ** through gen_optionen) and the file-name mask over the four tables */
  void (*optionen_dialog)(const std::string& programm) = kein_optionen_dialog;
  void (*dateinamen_dialog)(DateinamenTabellen* tabellen) = kein_dateinamen_dialog;
};

/* Registers the table (null: the stand-ins); it must outlive the runs. */
void schritte_setzen(const Schritte* s);
/* The registered table, or the table of stand-ins. */
const Schritte& schritte();

}  // namespace gen
