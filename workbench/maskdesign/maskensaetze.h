/*
** Loading a mask from its records into the designer's state and writing it
** back: the rows (BS, B2, B3), the boxes (KT), the fields (AT with HE and
** IN) and the scroll area (RO) of mask z.maskennr in the program
** description open as logical file 3 (ZOLMPRGM). Layouts and the rules of
** each record: workbench/descriptions/maskrec.h.
**
** Loading reads the records of the mask once, in key order, and builds the
** state from them (the *_aufbauen routines take the records and touch no
** file, so the fuzz target runs them on any bytes):
**   - every row 1..zeilen_bis() (up to the mask's height, even beyond
**     zeilen_vorrat) from its BS record and the B2 and B3 records of the
**     same key, cut and padded to spaltenzahl; rows outside 1..zeilen_bis()
**     and records whose row is not a number are skipped;
**   - the boxes in key order up to boxen_max, older box texts converted; a
**     box whose rectangle is not a rectangle of the grid is skipped;
**   - the AT texts in key order up to felder_max, each with its HE and IN
**     text; every surplus AT record shows the capacity message once; an
**     AT record whose row and column are not a place of the grid (rows
**     1..99, columns 1..324) is skipped;
**   - the scroll area and the numbering switch from RO ("0000J" without).
**
** Writing brings the records of one kind into line with the state: the
** records the state gives are written where they differ from the stored
** ones, then the stored ones the state no longer has are deleted:
**   zeilen_schreiben     rows 1..zeilenzahl (a blank row has no records;
**                        rows below the mask's height lose theirs);
**                        maskenzeile_alt becomes maskenzeile
**   boxen_schreiben      one KT record per box not deleted
**   at_saetze_schreiben  one AT record per AT text marked "X" (HE and IN
**                        when their texts are not blank); every other AT,
**                        HE and IN record of the mask goes; then, unless
**                        the mask numbers its fields itself, at_nummerieren;
**                        the marks "X" are cleared, attribute_geaendert 0
**
** Guarantees:
**   - Each writer changes the records of its kind all or not at all as far
**     as errors go: a failed write or delete is shown through the file-error
**     box ("WRITE Programmbeschreibung", "DELETE Programmbeschreibung"),
**     every record of the kind already changed is put back as it was (a
**     failure of that as well is shown: the mask is saved only in part), the
**     state is left as it was before the call (marks, maskenzeile_alt), and
**     the failure is returned. Records are written whole (no torn record).
**   - A record is rewritten only when its bytes change.
** Not guaranteed:
**   - A process killed in the middle of a writer leaves the records it had
**     changed (the undo list is in memory).
**   - Two boxes with the same top-left corner, or two marked AT texts at the
**     same place, share one key: the later one is stored.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/descriptions/libraries.h"
#include "workbench/maskdesign/zustand.h"

namespace zmask {

/* The logical file the designer reads and writes. */
constexpr int kBeschreibung = 3;

/* ------------------------------------------------------------ loading */

/* Everything of one designer start: masse_setzen, rows, boxes, fields and
** scroll area from the records, maskenzeile_alt = maskenzeile, the changed
** flags maske_geaendert and attribute_geaendert cleared, no box shown, no
** design objects. A read error is shown ("READ Programmbeschreibung") and
** returned; the state is then empty. */
zdesc::Status maske_laden(Maskenzustand& z);
/* The parts alone (the box question's "N" reloads the boxes; the mask check
** rereads the scroll area). */
zdesc::Status zeilen_laden(Maskenzustand& z);
zdesc::Status boxen_laden(Maskenzustand& z);
zdesc::Status felder_laden(Maskenzustand& z);
zdesc::Status rollbereich_lesen(Maskenzustand& z);

/* The records of mask maske of the given types (all types: none given), in
** key order. */
zdesc::Status maskensaetze_lesen(int maske, const std::vector<std::string>& typen, std::vector<std::string>* saetze);
/* The state from records (any records: those of other types are passed
** over). */
void zeilen_aufbauen(Maskenzustand& z, const std::vector<std::string>& saetze);
void boxen_aufbauen(Maskenzustand& z, const std::vector<std::string>& saetze);
void felder_aufbauen(Maskenzustand& z, const std::vector<std::string>& saetze);
void rollbereich_aufbauen(Maskenzustand& z, const std::vector<std::string>& saetze);

/* ------------------------------------------------------------ writing */

/* The records each writer stores, as it stores them. */
std::vector<std::string> zeilen_saetze(const Maskenzustand& z);
std::vector<std::string> boxen_saetze(const Maskenzustand& z);
std::vector<std::string> feld_saetze(const Maskenzustand& z);

/* geaendert (optional): the number of records written or deleted, after
** success (0 when the stored records were already in line). */
zdesc::Status zeilen_schreiben(Maskenzustand& z, int* geaendert = nullptr);
zdesc::Status boxen_schreiben(Maskenzustand& z, int* geaendert = nullptr);
zdesc::Status at_saetze_schreiben(Maskenzustand& z, int* geaendert = nullptr);
/* Positions 90-92 of the data of every AT record of the mask (AT text
** 126-128) become its place in the order of the order numbers, 001 on;
** nothing when auto_reihenfolge is "J". Failures: "WRITE
** PROGRAMMBESCHREIBUNG". journal: the undo list of the caller's save, or
** nullptr (then a failure takes back only this renumbering). */
zdesc::Status at_nummerieren(Maskenzustand& z, zdesc::Journal* journal = nullptr);
/* One record of the mask written through the save log (savelog.h). */
zdesc::Status satz_schreiben(const std::string& satz);
/* The RO record from roll_erste, roll_letzte and auto_reihenfolge. */
zdesc::Status rollbereich_schreiben(Maskenzustand& z);
/* Deletes every record of the mask with type typ (all or none). */
zdesc::Status satzart_loeschen(Maskenzustand& z, const std::string& typ, int* geaendert = nullptr);

}  // namespace zmask
