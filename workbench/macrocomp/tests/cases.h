/*
** Compiler cases kept as text: macro source in; expected C, Java, errors,
** progress window, error list, generator status and program settings out.
**
** A case file holds any number of cases. Lines before the first case are
** comments. A case starts with "== name"; its setting lines ("key: value")
** follow, then blocks, each started by a line "-- kind [argument]":
**
**   settings   targets: c java c-win16 c-win32 dos java-2t (default: c, the
**              UNIX target); mode: 6 or 3 (default 6); options: 10=J 1=J
**              (generation options by number); sub: NAME (a sub-program of
**              main program NAME); unattended: yes; show-macros: yes;
**              progress: yes; display: none; esc-after: N (the N-th key poll
**              answers ESC); wait-keys: 13 32 (keys answered to a wait, then
**              blanks); read-error: NAME N (macro NAME breaks after N lines);
**              list: A B (the macro list, default every macro block);
**              compile: no (the output is not handed to the target's
**              compiler, e.g. Java text of a #JAVA block);
**              stand-ins: yes (built-in functions through the test
**              stand-in, testfunktionen.h);
**              integer-width: S; reports: 3 7 (the report numbers of
**              the program, in list order); masks: 1 5 7J (the mask list;
**              J: the mask is a window);
**              dialogs: 3 (the dialog list)
**   -- macro NAME       the macro's text lines
**   -- edited NAME      its text after the editor was opened on it
**   -- dlib             file descriptions, one record a line: "FILE #TYP T",
**                       "FILE #LEN N", "FILE #Knn" (key nn exists) or
**                       "FILE FIELD TYPE LENGTH DECIMALS
**                       NUMBER [TEXT]" (TEXT: the C type of a field of a
**                       C file, e.g. LONGTYPE)
**   -- prgm             mask fields of the program description, one a
**                       line: "MASK FIELD FILE NAME LENGTH DECIMALS SIGN
**                       KIND [RADIO]", "-" for a blank file, name or sign;
**                       RADIO: a radio button's selection character
**   -- c / -- java      the expected main output (macro functions)
**   -- functions [target] the expected function output (user functions)
**   -- lines [target]   the statements' lines alone: the main output
**                       without the lines of the macro frame (head,
**                       prologue, epilogue), for c or java
**   -- h2               the expected text constants (C targets)
**   -- errors [target]  the errors as the progress window shows them, one
**                       a line: "^C Fehler N: text" (C = caret column) or
**                       "Fehler N: text" for errors that name a thing;
**                       "box: text" for a message box, "list: text" for a
**                       line of the error list
**   -- display [target] the whole progress window
**   -- status           the generator status after the run
**   -- result           the program's mark in the program list after the
**                       run: "failed" ("*") or "clean" (blank)
**   -- settings [target] "key=value" lines checked against the program
**                       settings that directives set
**
** Expected lines are compared without trailing blanks, and empty lines at
** the end of a block or an output do not count. Block contents are
** taken verbatim (a macro line may start with "#").
*/
#pragma once

#include <map>
#include <string>
#include <vector>

#include "workbench/codegen/genstate.h"

namespace mctest {

/* The generator state the tests of the test program work on: the fixture
** owns it, one for the program. */
inline gen::Zustand& zustand() {
  static gen::Zustand z;
  return z;
}

struct Block {
  std::string art;       /* macro, edited, c, java, errors, display, ... */
  std::string argument;  /* macro name or target */
  std::vector<std::string> zeilen;
};

struct Fall {
  std::string datei;
  int zeile = 0;
  std::string name;
  std::map<std::string, std::string> einstellungen;
  std::vector<Block> bloecke;

  std::string einstellung(const std::string& key, const std::string& vorgabe = "") const;
  std::vector<std::string> ziele() const;
  const Block* block(const std::string& art, const std::string& ziel) const;
};

/* Every case of every *.case file in the folder, in file and case order. */
std::vector<Fall> faelle_lesen(const std::string& ordner);

/* What one run of the compiler produced. */
struct Ergebnis {
  std::vector<std::string> ausgabe;   /* main output lines */
  std::vector<std::string> funktionsausgabe; /* the user functions */
  std::vector<std::string> h2;
  std::vector<std::string> anzeige;   /* progress window lines */
  std::vector<std::string> fehler;    /* rendered as the errors block */
  std::vector<std::string> fehlerliste;
  int status = 0;
  char marke = ' ';  /* the program's mark in the program list */
  std::map<std::string, std::string> einstellungen;
  /* What the generated program declares around the macro functions. */
  struct Variable {
    std::string name;
    int art;               /* 1, 4, 5 string, 2 double, 3 integer */
    std::string feldtext;  /* "[11][6]" for DIM A(10,5) */
  };
  std::vector<Variable> hilfsvariablen;
  std::vector<std::string> dateien;  /* logical files by number */
  struct Funktion {
    std::string signatur;  /* return type, then the parameters' */
    bool deklariert;
  };
  std::vector<Funktion> funktionen;
  bool unterprogramm = false;
  char ganzzahlbreite = 'L';
};

/* The declarations of a generated C program for the variables and files
** the macros use (static, in the form the code generator writes them),
** the text constants, the bounds of the array-bounds check, and the user
** functions (their declarations, then the functions themselves). */
std::string c_deklarationen(const Ergebnis& e);
/* The statements that create the string variables (as __ginit does). */
std::string c_variablen_anlegen(const Ergebnis& e);
/* The fields of a Java program class for the same. */
std::string java_deklarationen(const Ergebnis& e);

/* An empty folder of its own under the temporary folder. */
std::string arbeitsordner(const char* art);
/* Runs a command line; its exit status, and what it wrote in meldungen. */
int befehl(const std::string& zeile, std::string* meldungen);
bool javac_vorhanden();
/* Compiles the Java outputs, each as a program class over the stub of the
** Java run time (tests/java); javac's exit status. */
int java_kompilieren(const std::vector<Ergebnis>& ausgaben, std::string* meldungen);
/* The lines as one text, each ended by a line feed; empty lines at the
** end do not count. */
std::string als_text(const std::vector<std::string>& zeilen);

/* Runs the case for one target ("c", "java", ...). */
Ergebnis ausfuehren(const Fall& f, const std::string& ziel);

/* The target number of a target name. */
int zielnummer(const std::string& ziel);

}  // namespace mctest
