/*
** The workbench's function library: directory helpers, the program list,
** the check of one expression, name checks and the text functions of the
** description records and the mask editors. Texts are code page 850.
**
** Paths on Linux. The workbench's paths are written as on the system it
** was made for ("C:\ZOLM\PROJEKT\"): a path checked by pfad_pruefen must
** be absolute. An absolute POSIX path ("/home/zolm/projekt") stands where
** "X:\" stood; a leading drive letter with ":" is accepted and dropped
** ("C:\daten" is "/daten", "C:daten" too, as the drive's root took the
** separator after the colon); "\" and "/" are both separators; a relative
** path ("daten\neu") gives -6. The checked path is written back with "/"
** and a trailing "/"; "X:" alone and "X:\" stay as they are and touch no
** disk. Paths longer than 64 characters are refused (-7), never cut.
*/
#pragma once

#include <string>
#include <vector>

namespace zshell {

/* ------------------------------------------------------------ directories */

/* The program descriptions of a folder (names of the files "*.pgm" in
** `verzeichnis`, which ends with its separator): names upper-cased without
** the extension, padded to 8, sorted by byte value (names[1..count];
** names[0] is not touched). At most `max` entries; `vollstaendig` 0 when
** more files were there. `muster` gets the search pattern. Returns 1. */
int pgm_liste(const std::string& verzeichnis, std::vector<std::string>& namen, int& anzahl, std::string& muster,
              int max, int& vollstaendig);

/* Checks and normalises a directory path in place (see "Paths on Linux"):
** 0 when it can be used, else -1 with `ergebnis` -6 not absolute, -2 a
** blank inside, -5 a file of that name, -4 creation declined, -3 creation
** failed, -7 longer than 64 characters. A missing directory is created
** (one level) after the question "Das Verzeichnis ... existiert nicht.
** Anlegen ?". */
int pfad_pruefen(std::string& pfad, int& ergebnis);
/* The text the callers show for a result of pfad_pruefen ("" for 0 and
** -4): -6 "Pfad muß mit / beginnen (vollständiger Pfad)", -2 "Leerzeichen
** innerhalb des Pfades unzulässig", -5, -3, -7 as their names say. (The
** check has no result -1: a first character that no drive letter could be
** is the -6 of a path that is not absolute.) */
std::string pfad_fehlertext(int ergebnis);

/* The current directory with a trailing separator ("/" when it cannot be
** read). */
int verzeichnis_holen(std::string& verzeichnis);
int verzeichnis_merken();
int verzeichnis_zurueck();
/* Drives do not exist here: the call changes nothing. */
int laufwerk_setzen(int n);
int verzeichnis_setzen(const std::string& verzeichnis);
/* The screen colour mode: 9 (colours) when flag is not 0, else 1. */
int farbmodus_setzen(int flag);

/* The check of one expression by the macro compiler: kind 1 string
** expression, 2 numeric expression, 3 text variable, 4 numeric variable;
** afterwards kind 0, error 0 or the compiler's error number, the column of
** the error and its text. Returns 1. */
int syntax_pruefen(int& art, const std::string& text, int& fehler, int& spalte, std::string& meldung);

/* ------------------------------------------------------------ settings files */

/* Key `key` of section "zolm" of a configuration file, read into a text of
** `laenge` characters (GETPROFILESTRING), without blanks at either end. */
std::string profil_lesen(const std::string& datei, const char* key, int laenge);

/* The lines of a text file read with LINE INPUT on channel 1 (CR LF or LF
** ends a line), at most `max`. Returns 0, or the error number of the open
** (nothing read); a read error stops the reading with its number in
** `lesefehler` (0 otherwise) and the lines read before it. Something that
** is no regular file (a folder, a device, a pipe) is not read: no lines,
** and `lesefehler` win::ERR_ISDIR or win::ERR_NODEV. Channel 1 is closed
** before and after. */
int textdatei_lesen(const std::string& pfad, int max, std::vector<std::string>& zeilen, int& lesefehler);
/* The message of a read error of textdatei_lesen: "Fehler" + number +
** " beim Lesen von " + name, and what stood there when it was no file. */
std::string lesefehler_text(int lesefehler, const std::string& name);
/* True when the read error of textdatei_lesen came from reading a file
** (its lines after the error were there and not read); false when none
** came, or a folder, a device or a pipe stood in the file's place. */
bool datei_unvollstaendig_gelesen(int lesefehler);
/* The message of a settings file that could not be written whole:
** "Fehler" + number + " bei OPEN " + name when the file could not be made
** (a folder that is missing or not writable, a folder in the file's
** place), else "Fehler" + number + `beim_schreiben` + name when its lines
** found no room or the device failed while they were written. */
std::string schreibfehler_text(int fehler, const std::string& name, const char* beim_schreiben);

/* ------------------------------------------------------------ names and texts */

/* The first character of a name (upper-cased): 1, or 0 after an error box. */
int name_anfang_pruefen(const std::string& name, int ziffern_zuerst);
/* A name: 1 valid, 0 invalid first character, -n its n-th character is
** not A-Z or 0-9 (after an error box). Trailing blanks are not tested. */
int name_pruefen(const std::string& name, int ziffern_zuerst);
/* The system's own programs, the only program names that may begin with
** "ZOLM": the database server, the two-tier Java helpers, the test aid, the
** report programs, ZOLMGEN, the workbench itself, which the unattended
** generation GEN32 generates, and ZOLMBSP1, the sample program that a new
** user opens, generates and starts first (programs/sample). Every check of
** a program name uses this list. */
extern const char* const kZolmProgramme[9];
/* Whether a program name (trailing blanks not counted) may be used: it does
** not begin with "ZOLM", or it is one of kZolmProgramme. */
bool programmname_erlaubt(const std::string& name);
/* 0 the program description "name.pgm" exists, -1 it does not, another
** value the open error. */
int pgm_vorhanden(const std::string& name);
std::string zahl_nullen(long zahl, int breite); /* -5, 4: "00-5"; 12345, 3: "123" */
std::string zwei_ziffern(double zahl);          /* 7.4: "07"; 123: "123" */
std::string auf_laenge(int laenge, const std::string& text);
std::string blanks_kuerzen(const std::string& text);
int ist_alnum(const std::string& text);
int ist_rahmenzeichen(const std::string& text);
/* Whether a key occurs in a key-assignment text as a key of its own. */
int taste_belegt(const std::string& belegung, const std::string& taste);
/* The control characters of the leading "^x" pairs of a key text. */
std::string strg_folge(const std::string& tasten);
/* The run-time key codes (F1$..F22$, DEL$, END$, INS$) of a key text. */
std::string tasten_folge(const std::string& tasten);
/* Blanks the picture characters of a mask line and the separators
** between two runs of one picture class. Returns 1. */
int bildmaske_leeren(std::string& zeile);
/* The heading of a field: "KUNDEN.NAME$" gives "Kunden-Name". */
std::string feld_ueberschrift(const std::string& name);

}  // namespace zshell
