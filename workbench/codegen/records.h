/*
** The description records as every emitter reads them: the walks over the
** program description (ZOLMPRGM) and the file descriptions (ZOLMDLIB), the
** fields of a record by place, and the reports of a description that is
** missing or faulty.
**
** The C emitters, the Java emitters and the build files read one
** description the same way through these routines, so a record that one
** family takes is taken by the others alike.
**
** Method: a walk starts at the first record at or after its key and takes
** the records while their key begins as asked; it collects them all before
** the emitter writes anything, so an emitter may read other records (a
** field's content record, a file description) between two records of a
** walk.
**
** Guarantees: every record these routines give is padded with blanks to
** the length of its library's layout (kPbesSatz, kDlibSatz), so its fields
** can be taken by place. A report sets the status to 2 and answers -1.
*/
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gen {

struct Zustand;

constexpr size_t kPbesSatz = 231;
constexpr size_t kDlibSatz = 96;

/* ------------------------------------------------------------ walks */

/* The program-description record with key 1 (item, type, sub-number,
** line); false when it is missing. */
bool pbes_lesen(int nummer, const std::string& typ, int sub, int zeile, std::string* satz, Zustand& g);
/* Every record of an item and a type, in key-1 order. */
std::vector<std::string> pbes_typ_saetze(int nummer, const std::string& typ, Zustand& g);
/* The records of an item with a sequence number (its fields), in sequence
** order. */
std::vector<std::string> pbes_feldsaetze(int nummer, Zustand& g);
/* The entries of the mask field-name table that GET_VARNAME$ reads, for
** every mask in mask order and each of its fields (AT records) in sequence
** order: "mask,index,name", the index counting the mask's fields from 1,
** the name with the file name and "." before it for a file field; not yet
** escaped for the target language. */
std::vector<std::string> maskenfeldnamen(Zustand& g);
/* The description record of a file (8 characters) and an item (a field
** name or a "#" record, 20 characters); false when it is missing. */
bool dlib_lesen(const std::string& datei, const std::string& item, std::string* satz, Zustand& g);
/* The field records of a file in field-number order ("#" records left
** out); from field 0 on when ab_null, else from field 1. */
std::vector<std::string> dlib_felder(const std::string& datei, bool ab_null, Zustand& g);
/* The first key (0..20) of a file whose segments list the field number; 0
** when none. */
int erster_schluessel(const std::string& datei, int feld, Zustand& g);

/* ------------------------------------------------------------ fields */

/* The number of n characters at a place of a record: leading blanks, a
** sign, digits up to the first other character; 0 when there is none. */
int zahl_bei(std::string_view satz, size_t pos, size_t n);
/* 1 when the text is empty or holds blanks only. */
int ist_leer(std::string_view text);

/* ------------------------------------------------------------ reports */

/* A reported error of the program: the message, status 2; returns -1. */
int programmfehler(const std::string& text, Zustand& g);
/* "Datei-Beschreibung ist fehlerhaft oder nicht vorhanden: " and the name,
** with the bell; status 2; returns -1. */
int dateibeschreibung_fehlt(const std::string& name, Zustand& g);
/* The number of keys that "#SEK" counts (secondary keys + 1) against the
** key records "#K00" on (schluessel): when they differ, the key text of
** the file would hold other keys than the count the engine is given, and
** every open would fail; the description is reported as faulty (-1). */
int schluesselzahl_pruefen(const std::string& name, int sekundaer, size_t schluessel, Zustand& g);

/* The usage mark of file n (1-based): set to the mark unless it has one. */
void datei_markieren(int n, int mark, Zustand& g);

}  // namespace gen
