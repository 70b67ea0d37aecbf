/*
** Reading and writing the program description of the program being
** generated (library 3, ZOLMPRGM layout: 231-character records keyed by
** item number, record type, sub-number and line).
**
** pbes_laden opens the description of g.programmname under the path
** prefix (unless it is open already) and reads its program-level records
** into the generator state: CH, VI, IM, DP, IX, GG with G2, T1 and T2. A
** record that is missing gives the caller's default (arguments 10, 11, 14
** of the run). pbes_satz_lesen and pbes_satz_schreiben read and write one
** record of the type and key parts they are given (Satzkey); the data of a
** type lives in its own state fields, so a record written back holds what
** was read, changed where the generator changed it.
**
** Guarantees:
**   - An error report that follows a failed request shows the engine's
**     result pair of that request.
**   - A record is rewritten only when its bytes changed; every NUL of a
**     written record is a blank.
** Not guaranteed: that masks, reports and dialogs of one number do not
** collide; the description's editor keeps them apart.
*/
#pragma once

#include <string>

#include "workbench/codegen/genstate.h"

namespace gen {

constexpr int kMaxMasken = 100;
constexpr int kMaxReports = 50;
constexpr int kMaxDialoge = 100;

/* Key 1 of a description record: item (3 digits), type (2), sub-number
** (2), line (3). */
std::string pbes_key(int nummer, const std::string& typ, int sub, int zeile);

/* Opens the description of the current program and reads its program
** records; 1, or -1 after reporting that it cannot be opened. */
int pbes_laden(Zustand& g);
/* CH, VI, IM, DP and IX of the program; 1. */
int pbes_kopf_lesen(Zustand& g);
/* The key parts of a description record, as text: item number (3
** digits), type (2), sub-number (2), line (3). Reading keeps the line of
** an RP record and the sub-number of a BS record, writing the line of a
** GD, GS, FU and FP record and the sub-number of a BS, GS, FU and FP
** record; the others are "000" and "00" whatever is given. */
struct Satzkey {
  std::string nummer = "000", typ = "  ", sub = "00", zeile = "000";
};

/* One record of the type and key parts into the state; 1, or -1 when it
** is missing (GG and IX then hold their defaults). */
int pbes_satz_lesen(const Satzkey& k, Zustand& g);
/* Writes the record of the type from the state (new, or rewritten when
** changed; GG continues with G2); daten: the data of a GD, GS, FU or FP
** record, which the file-name step builds. 1, or -1 after its failure was
** reported (pbes_fehler). */
int pbes_satz_schreiben(const Satzkey& k, Zustand& g, const std::string& daten = {});
/* Reports the failed request op ("WRITE", "DELETE") on the open program
** description (its result pair paar) once, naming its data file: a
** failure of the disk as the box of a file that cannot be written
** (gen_schreibfehler: "Kein Platz mehr auf dem Datenträger.;Die
** Datei;...zolmbsp1.pgm;kann nicht geschrieben werden (Fehler 28)."), any
** other as the file error of op and the file ("Fehler 1901 0 bei WRITE
** ...zolmbsp1.pgm" with the pair's explanation). */
void pbes_fehler(const char* op, Antwort paar, Zustand& g);
/* The UE record of a mask into g.ue_satz; 0, or -1 when it is missing. */
int ue_lesen(int maske, Zustand& g);
/* A layout line of a report: its text, trailing blanks removed, and its
** length before the cut at the report's width. */
struct Dreiteil {
  std::string text;
  int laenge = 0;
};
/* The layout line of the type's section (its first letter) and
** sub-number of item k.nummer, read as the report designer reads it
** (zdesc::report_line_join: the pieces "1", "2", "3" that the report's
** width g.report_breite needs, joined and cut at the width). */
Dreiteil dreiteil_lesen(const Satzkey& k, const Zustand& g);
/* Whether a layout line that dreiteil_lesen read (line zeile of block
** block of report report) fits the report's width; a longer one would be
** cut, and with it the texts and pictures beyond the width, so it is an
** error of the program (named with report, line and width, status 1). */
bool reportzeile_passt(int report, char block, int zeile, const Dreiteil& d, Zustand& g);
/* Whether a report field record (satz, the 231-character record) has a
** picture bild at its column of its block line, and, for a number (data
** type typ "N"), a digit place for every digit of its length: a field
** without picture would be left out of the print, a shorter picture would
** print another number. Otherwise an error of the program, named with
** report, line and field (status 1). */
bool reportfeld_passt(int report, const std::string& satz, const std::string& bild, char typ, Zustand& g);
/* The masks and reports of the description (g.masken, g.reports), and its
** dialogs (g.dialogliste); 0, or -1 after a limit message. */
int masken_zaehlen(Zustand& g);
int dialoge_zaehlen(Zustand& g);
/* Reports the record of key k as missing: status 2; 1. */
int pbes_satzfehler(const Satzkey& k, Zustand& g);
/* Closes the open description; 1. */
int pbes_zu(Zustand& g);

/* The sub-program flag and the main program's name of the current program
** from its entry of the program list. */
void unterprogramm_bestimmen(Zustand& g);

}  // namespace gen
