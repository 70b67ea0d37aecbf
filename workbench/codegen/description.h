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
** record of the type and key parts in g.pb_nummer, g.pb_typ, g.pb_sub and
** g.pb_zeile; the data of a type lives in its own state fields, so a
** record written back holds what was read, changed where the generator
** changed it.
**
** Guarantees:
**   - Every request leaves the engine's result pair in g.pbes_ok1/2 and in
**     gen_ok1/gen_ok2, which the error reports pass on.
**   - A record is rewritten only when its bytes changed; every NUL of a
**     written record is a blank.
**   - satz_lesen releases every record lock it takes, also the one of
**     record 1 and also when the read fails.
** Not guaranteed: that masks, reports and dialogs of one number do not
** collide; the description's editor keeps them apart.
*/
#pragma once

#include <string>

namespace gen {

struct Zustand;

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
/* One record of the current type and key parts into the state; 1, or -1
** when it is missing (GG and IX then hold their defaults). */
int pbes_satz_lesen(Zustand& g);
/* Writes the record of the current type from the state (new, or rewritten
** when changed; GG continues with G2); 1, or -1 after its failure was
** reported (pbes_fehler). */
int pbes_satz_schreiben(Zustand& g);
/* Reports the failed request op ("WRITE", "DELETE") on the open program
** description (the result pair in gen_ok1, gen_ok2) once, naming its data
** file: a failure of the disk as the box of a file that cannot be written
** (gen_schreibfehler: "Kein Platz mehr auf dem Datenträger.;Die
** Datei;...zolmbsp1.pgm;kann nicht geschrieben werden (Fehler 28)."), any
** other as the file error of op and the file ("Fehler 1901 0 bei WRITE
** ...zolmbsp1.pgm" with the pair's explanation). */
void pbes_fehler(const char* op, Zustand& g);
/* The UE record of a mask into g.ue_satz; 0, or -1 when it is missing. */
int ue_lesen(int maske, Zustand& g);
/* The layout line of the current type's section and sub-number, read as
** the report designer reads it (zdesc::report_line_join: the pieces "1",
** "2", "3" that the report's width needs, joined and cut at the width),
** trailing blanks removed, into g.dreiteil; 1. */
int dreiteil_lesen(Zustand& g);
/* Whether the line that dreiteil_lesen read last (line zeile of block
** block of report report) fits the report's width; a longer one would be
** cut, and with it the texts and pictures beyond the width, so it is an
** error of the program (named with report, line and width, status 1). */
bool reportzeile_passt(int report, char block, int zeile, Zustand& g);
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
/* Reports the current record as missing: status 2; 1. */
int pbes_satzfehler(Zustand& g);
/* Closes the open description; 1. */
int pbes_zu(Zustand& g);
/* Record n (1-based) of a file of fixed-length records, at (n-1) * laenge;
** a short read is padded with blanks. geteilt: the record is read under a
** record lock, waited for as long as the lock wait of the libraries allows,
** and released again. 0, -1 on a read error, -2 when the lock wait ran
** out. */
int satz_lesen(int handle, long n, int laenge, char* puffer, bool geteilt);

/* The sub-program flag and the main program's name of the current program
** from its entry of the program list. */
void unterprogramm_bestimmen(Zustand& g);

}  // namespace gen
