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
struct Zustand;

/* The stand-ins: a step that is not there (0), no compile batch (-1), no
** dialog (the options and the file names stay as they are). */
int kein_schritt(Zustand& g);
int kein_programmkopf(const std::string& schalter, Zustand& g);
int kein_batch(Zustand& g);
void kein_optionen_dialog(const std::string& programm, Zustand& g);
void kein_dateinamen_dialog(DateinamenTabellen* tabellen, Zustand& g);

struct Schritte {
  /* C program */
  int (*c_programmkopf)(const std::string& schalter, Zustand& g) = kein_programmkopf; /* head and main routine */
  int (*tasten_umsetzen)(Zustand& g) = kein_schritt;                               /* key texts into key codes */
  int (*c_masken)(Zustand& g) = kein_schritt;
  int (*c_dialoge)(Zustand& g) = kein_schritt;
  int (*c_reports)(Zustand& g) = kein_schritt;
  int (*c_hilfetexte)(Zustand& g) = kein_schritt;
  int (*c_maskenschalter)(Zustand& g) = kein_schritt;  /* "__masken" with "__dform" */
  int (*c_ginit)(Zustand& g) = kein_schritt;           /* "__calmsk", "__uebtext", "__ginit" */
  int (*c_macroverteiler)(Zustand& g) = kein_schritt;  /* "__macros" */
  int (*c_dateifunktionen)(Zustand& g) = kein_schritt; /* record and variables, stubs, key builders */
  int (*c_ginit2)(Zustand& g) = kein_schritt;
  int (*c_oeffnen_schliessen)(Zustand& g) = kein_schritt;
  int (*c_header)(Zustand& g) = kein_schritt;
  int (*c_ressourcen)(Zustand& g) = kein_schritt;
  /* Java program */
  int (*java_starter)(Zustand& g) = kein_schritt; /* applet class and page, or the client class */
  int (*java_klasse)(Zustand& g) = kein_schritt;
  int (*java_macroverteiler)(Zustand& g) = kein_schritt; /* "starteMacro" */
  int (*java_indexdateien)(Zustand& g) = kein_schritt;
  int (*java_dateien)(Zustand& g) = kein_schritt; /* properties file, manifests, run batches */
  /* both */
  int (*generierungsliste)(Zustand& g) = kein_schritt;
  int (*compile_batch)(Zustand& g) = kein_batch;  /* after the last program (DOS, Windows, Java) */
  int (*compile_script)(Zustand& g) = kein_batch; /* after the loop (UNIX) */
  /* the generation set-up's dialogs: the per-program options (answered
  ** through gen_optionen) and the file-name mask over the four tables */
  void (*optionen_dialog)(const std::string& programm, Zustand& g) = kein_optionen_dialog;
  void (*dateinamen_dialog)(DateinamenTabellen* tabellen, Zustand& g) = kein_dateinamen_dialog;
};

/* Registers the table (null: the stand-ins); it must outlive the runs. */
void schritte_setzen(const Schritte* s);
/* The registered table, or the table of stand-ins. */
const Schritte& schritte();

}  // namespace gen
