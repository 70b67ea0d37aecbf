/*
** Name tables of the program being generated: every name that the macros
** and the masks use becomes a small number and a C (or Java) name, on
** first use and in the order of first use, so that one name always has one
** number within a program.
**
**   helper variables  "h_" + number (Java "mainprog.h_" + number for a
**                     variable of the main program), at most 5000
**   FUNCTION locals   "hh_" + number, at most 200
**   logical files     1..250, from their descriptions in ZOLMDLIB
**   fields of a file  "d_" + file + "[" + field number + "]"
**                     (Java "I_" + file + ".feldwert[" + number + "]")
**   macros            1..5000, the dispatcher's numbers
**   mask variables    at most 500, with their initial texts
**   text literals     shared constants "t_" + number in ".h2" (C)
**   Java texts        the program's text table, at most 20000
**
** Files and their fields are asked for by name and answered by value; a
** helper variable's lookup takes its request and gives its answer in a
** HvarAnfrage of the caller (genstate.h); every limit sets the status to 2 and is
** reported through gen_fehler. Texts are code page 850.
*/
#pragma once

#include <string>

#include "workbench/codegen/genstate.h"

namespace gen {

constexpr int kMaxHilfsvariablen = 5000;
constexpr int kMaxLokale = 200;
constexpr int kMaxDateien = 250;
constexpr int kMaxMacros = 5000;
constexpr int kMaxMaskenvariablen = 500;
constexpr int kMaxTexte = 20000;

/* The helper variable of that name (anfrage holds the request and takes
** the answer); its number, for a local a positive value; -1 on a full
** table. */
int hvar_nummer(const std::string& name, HvarAnfrage& anfrage, Zustand& zustand);
/* The number of the helper variable of that name in the index, 0 when it
** has none. */
int hvar_index_suchen(const Zustand& zustand, std::string_view name);
/* Enters helper variable nr under its name; a name the index holds keeps
** its number unless ersetzen. */
void hvar_index_eintragen(Zustand& zustand, int nr, bool ersetzen);
/* Registers the mask variable of that name and kind (1 string, 2 number)
** with the initial text of the IN record of the mask field whose record
** is feldsatz; its length is the larger of laenge and kleinste (999: as
** long as its text); 0, or -1 on a full table. */
int maskvar_nummer(const std::string& name, int art, int laenge, int kleinste, const std::string& feldsatz,
                   Zustand& zustand);
/* The logical file of that name (blank-padded to 8 characters), registered
** on first use; -1 on an error. */
int datei_nummer(const std::string& name, Zustand& zustand);
/* The Java object of the index file of that name: "I_" and the name in
** upper case without its trailing blanks. */
std::string java_dateiobjekt(std::string_view name);
/* The kind letter of a described file ("#TYP" of ZOLMDLIB; E when it has
** none, O read as E outside the Windows targets) and its record length
** ("#LEN", plus 1 for a dBASE file; -1 when it has none). */
char dateiart(const std::string& name8, const Zustand& zustand);
int satzlaenge(const std::string& name8, char art, const Zustand& zustand);
/* The macro named (32 characters, blank-padded); 0 for a blank name, -1
** on a full table. */
int macro_nummer(const std::string& name32, Zustand& zustand);
/* What dateifeld finds of a field of a file. */
struct Dateifeld {
  int nummer = -1;         /* its number in the file, -1 when not found */
  std::string satz;        /* its description record */
  std::string c_name;      /* its reference in the generated program */
  std::string index_text;  /* its number as text */
};
/* The field feld of file datei whose number is f (0: looked up by its
** name through datei_nummer, a missing field reported). A field's record
** is read from the library once and kept in the state until
** feldsaetze_vergessen. */
Dateifeld dateifeld(int f, const std::string& datei, const std::string& feld, Zustand& zustand);
/* Forgets the field records kept so far: the next lookups read the library
** again (a new program, or a compilation that may follow a change of the
** descriptions). */
void feldsaetze_vergessen(Zustand& zustand);
/* Start (1-based) and length in the record of the field feld of file
** datei; 1 when found, 0 when not. */
int feld_position(const std::string& datei, const std::string& feld, int* start, int* laenge,
                  const Zustand& zustand);
/* Moves the literal of the line into the text pool when it holds the macro
** file's umlaut codes or characters outside plain ASCII and box drawing;
** 1 when the line was changed, 0 when not, -1 on a full pool. */
int text_konstante(int art, std::string& zeile, Zustand& zustand);
/* A backslash before every backslash, double quote and, for C targets,
** question mark. */
void c_maskieren(std::string& text, const Zustand& zustand);
/* Registers a text of a Java program in its text table, converted to the
** program's character set in place; 1 added, 0 not, -1 full table. */
int java_text(std::string& text, Zustand& zustand);
/* Enters a text as it stands into the Java text table unless it is there;
** 1 added, 0 not, -1 full table (reported). */
int java_text_eintragen(const std::string& eintrag, Zustand& zustand);

}  // namespace gen
