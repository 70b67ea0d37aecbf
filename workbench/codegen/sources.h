/*
** What the generator and the macro compiler read: the macro texts and the
** records of the description libraries.
**
** The workbench registers a table of routines over its real libraries
** (the Zolmtree files ZOLMDLIB, ZOLMMLIB, ZOLMPRGM and the macro text file
** "zolmmlib.mcr"); tests register the memory libraries below. Records are
** passed as they stand in the libraries, byte for byte (code page 850,
** fixed layouts), so that every reader takes its fields by position.
**
** Macro texts: macro_lesen gives all text lines of one macro at once, each
** the 80 characters of a text record (blank-padded), in the order of the
** record chain. It answers 1 (found), 0 (no directory record) or -1 (a
** read error; the lines read before it are given, so the compiler can
** translate up to the damaged record and report it there). The vector it
** is given may hold the lines of an earlier macro: they are replaced (a
** source may reuse their memory), never appended to.
**
** Library records: start positions on the first record whose key (key
** number 1..4 of the library, in the key's byte order) is equal to or
** greater than the text and reads it (the engine's START and READ NEXT);
** weiter reads the next record in the same key. Both answer the engine's
** result pair (Antwort, genstate.h): 0 0 when a record was read; the
** caller compares the key itself.
**
** Program descriptions: oeffnen opens the description named by a path
** (folder and name, lower case) as library 3, or 7 for the description of
** a main program that a sub-program reads; schliessen closes it. schreiben
** writes a record new, or in place of the record with the same key 1;
** loeschen deletes the record with a key 1. Each answers the engine's
** result pair, which the caller passes on to an error report.
**
** The routines are registered for one generator state, the one every
** request names, so that a compilation beside the generation run reads its
** own.
**
** Not guaranteed: anything about locks; each call is one request.
*/
#pragma once

#include <map>
#include <string>
#include <vector>

#include "workbench/codegen/genstate.h"

namespace gen {

/* The workbench's file numbers of its libraries. */
constexpr int kZolmdlib = 1;
constexpr int kZolmmlib = 2;
constexpr int kZolmprgm = 3;

constexpr int kZolmprg2 = 7;  /* the main program's description */

/* The engine's "no such record": what satz_suchen answers for a record of
** another key, and the stand-ins for every request. */
constexpr Antwort kNichtGefunden{1, 0};

/* The stand-ins: the library is not there (0 for a macro, else "not
** found"). */
int ohne_macro(void* ctx, const std::string& name32, std::vector<std::string>* zeilen);
Antwort ohne_start(void* ctx, int bibliothek, int schluessel, const std::string& key, std::string* satz);
Antwort ohne_weiter(void* ctx, int bibliothek, std::string* satz);
Antwort ohne_oeffnen(void* ctx, int bibliothek, const std::string& pfad);
Antwort ohne_schliessen(void* ctx, int bibliothek);
Antwort ohne_schreiben(void* ctx, int bibliothek, const std::string& satz);
Antwort ohne_loeschen(void* ctx, int bibliothek, const std::string& key1);

struct Quellen {
  void* ctx = nullptr;
  int (*macro_lesen)(void* ctx, const std::string& name32, std::vector<std::string>* zeilen) = ohne_macro;
  Antwort (*start)(void* ctx, int bibliothek, int schluessel, const std::string& key, std::string* satz) = ohne_start;
  Antwort (*weiter)(void* ctx, int bibliothek, std::string* satz) = ohne_weiter;
  Antwort (*oeffnen)(void* ctx, int bibliothek, const std::string& pfad) = ohne_oeffnen;
  Antwort (*schliessen)(void* ctx, int bibliothek) = ohne_schliessen;
  Antwort (*schreiben)(void* ctx, int bibliothek, const std::string& satz) = ohne_schreiben;
  Antwort (*loeschen)(void* ctx, int bibliothek, const std::string& key1) = ohne_loeschen;
  /* the records written and the keys 1 deleted, all of them or none (a
  ** program ended in the middle leaves all or none once the library is
  ** opened again); the engine's result pair. None: the changes are made by
  ** single requests (the memory libraries, which no program ends in the
  ** middle) */
  Antwort (*einheit)(void* ctx, int bibliothek, const std::vector<std::string>& schreiben,
                     const std::vector<std::string>& loeschen) = nullptr;
};

/* Registers the sources (null: the stand-ins); they must outlive the run. */
void quellen_setzen(const Quellen* q, Zustand& zustand);
const Quellen* quellen(const Zustand& zustand);

/* The entries of the registered sources. */
int macro_text_lesen(const std::string& name32, std::vector<std::string>* zeilen, const Zustand& zustand);
Antwort pbes_start(int bibliothek, int schluessel, const std::string& key, std::string* satz,
                   const Zustand& zustand);
Antwort pbes_weiter(int bibliothek, std::string* satz, const Zustand& zustand);
/* pbes_start that succeeds only on a record whose key equals the text
** (another key: kNichtGefunden). */
Antwort satz_suchen(int bibliothek, int schluessel, const std::string& key, std::string* satz,
                    const Zustand& zustand);
/* The description requests: open under a path, close, write a record (new
** or in place of the one with its key 1), delete by key 1. */
Antwort pbes_oeffnen(int bibliothek, const std::string& pfad, const Zustand& zustand);
Antwort pbes_schliessen(int bibliothek, const Zustand& zustand);
Antwort pbes_schreiben(int bibliothek, const std::string& satz, const Zustand& zustand);
Antwort pbes_loeschen(int bibliothek, const std::string& key1, const Zustand& zustand);
/* The unit of changes of the program's description (Zustand::Einheit):
** opened, then carried out with its gathered changes. pbes_einheit_ende
** answers the engine's result pair (0 0 also when it gathered nothing and
** so wrote nothing). */
void pbes_einheit_beginn(const Zustand& zustand);
Antwort pbes_einheit_ende(const Zustand& zustand);
/* The key of a record of a library by its key number (the layouts of the
** libraries: ZOLMDLIB 96 bytes, ZOLMPRGM 231 bytes). */
std::string satz_schluessel(int bibliothek, int schluessel, const std::string& satz);

/* Libraries held in memory, for tests and tools: macros by name, records
** by library. */
struct SpeicherQuellen {
  std::map<std::string, std::vector<std::string>> macros;  /* name without blanks */
  std::map<std::string, int> lesefehler_nach;              /* read error after n lines */
  std::vector<std::string> saetze[8];                       /* by library number */
  /* program descriptions by path; oeffnen copies one into saetze[3] or
  ** saetze[7], and schreiben and loeschen change both */
  std::map<std::string, std::vector<std::string>> beschreibungen;
  std::string offen[8];

  void macro(const std::string& name, const std::vector<std::string>& zeilen);
  void satz(int bibliothek, const std::string& satz);
  /* The table of routines over this object. */
  Quellen routinen();

  /* position of weiter, per library */
  int schluessel[8] = {};
  std::string letzter_key[8];
  size_t letzter_index[8] = {};
};

/* Builders of the records the compiler reads, for tests and fixtures. */
std::string dlib_feld(const std::string& datei, const std::string& feld, int nummer, char typ,
                      int laenge, int nachkomma, const std::string& text = "");
std::string dlib_kopf(const std::string& datei, const std::string& item, char typ, int laenge = 0);
std::string prgm_maskenfeld(int maske, int feld, const std::string& datei, const std::string& name,
                            int laenge, int nachkomma, char vorzeichen, char art);

}  // namespace gen
