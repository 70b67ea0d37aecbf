/*
** The directory state file "zol4dat2.dat": what the workbench keeps per
** working directory, 143 lines of code page 850 with CR LF, in the working
** directory (parameter line 2).
**
** zst::Zeile names every line; the setting of line n is held as its text
** in werkbank().zustand[n], except lines 115..134 (the search and
** replacement histories of the full-screen editor, werkbank().such_historie
** and ersetz_historie) and line 30 (the output device, parameter line 36),
** which the reader fills and the writer takes from there.
**
**   zustand_lesen()      the defaults, then the file of the working directory
**   zustand_schreiben()  the file written anew (temporary file, renamed)
**
** Guarantees:
**   - The writer writes all 143 lines or nothing: a failed write ("Fehler"
**     with the error number " bei Schreiben zol4dat2.dat" in the error box,
**     " bei OPEN zol4dat2.dat" when the file could not be made at all)
**     leaves the previous file whole.
**   - A directory without a state file counts as converted: its three
**     conversion marks read "J". A read error stops the reading and is
**     said in the error box; the lines read so far stay in force, the
**     others keep their defaults or their values of the directory used
**     before, and zustand_sichern leaves that file as it is.
** Caveats:
**   - Line 84, the archiver command of the backup, comes from the working
**     directory and is kept as data only. The backup shows it in its mask
**     and runs it only when the developer starts the backup there.
*/
#pragma once

#include <string>

namespace zshell {

namespace zst {

enum Zeile : int {
  programm = 1,              /* current program, padded to 8 */
  datei = 2,                 /* current data-file description, padded to 8 */
  macro = 3,                 /* current macro, padded to 32 */
  gen_unterprogramme = 4,    /* program generator: all subprograms (CALL) J/N */
  gen_folgeprogramme = 5,    /* all follow-up programs (CHAIN/RUN) J/N */
  macros_zeigen = 6,         /* macro compiler: show the macros J/N */
  letzte_macros = 7,         /* recent macros 1..20: 7..26 */
  macro_muster = 27,         /* selection pattern of the macro print and search */
  kopie_quelle = 28,         /* source drive and path of the copy functions */
  kopie_ziel = 29,           /* their target */
  ausgabegeraet = 30,        /* output device (parameter line 36) */
  gen_overlays = 31,         /* subprograms as overlays J/N */
  letzte_programme = 32,     /* recent programs 1..20: 32..51 */
  macro_suchtext = 52,       /* search text of the macro search */
  konvertiert_4 = 53,        /* descriptions converted to version 4.0 J/N */
  letzte_dateien = 54,       /* recent data-file descriptions 1..20: 54..73 */
  ressourcen_script = 74,    /* resource script of the last dialog import */
  feld_fett = 75,            /* graphics mask designer: fields bold J/N */
  feld_kursiv = 76,          /* fields italic */
  feld_stil = 77,            /* field style "0".."9", "A", "B", "C" */
  text_fett = 78,
  text_kursiv = 79,
  text_stil = 80,
  box_fett = 81,
  box_kursiv = 82,
  box_stil = 83,
  sicherung_befehl = 84,     /* backup: archiver command (data only) */
  sicherung_archiv = 85,     /* archive name */
  sicherung_liste = 86,      /* list file of the files to save */
  sicherung_ziel = 87,       /* drive and path the archive is copied to */
  sicherung_muster = 88,     /* patterns of additional files 1..10: 88..97 */
  groesse_knopf_h = 98,      /* default sizes of new controls: 98..114 */
  groesse_checkbox_h = 99,
  groesse_radio_h = 100,
  groesse_combo_h = 101,
  groesse_liste_h = 102,
  groesse_edit_h = 103,
  groesse_knopf_b = 104,
  groesse_checkbox_b = 105,
  groesse_radio_b = 106,
  groesse_combo_b = 107,
  groesse_liste_b = 108,
  groesse_edit_b = 109,
  groesse_alpha_b = 110,
  groesse_zahl_b = 111,
  groesse_datum_b = 112,
  groesse_rollbalken_h = 113,
  groesse_rollbalken_b = 114,
  such_historie = 115,       /* search history 1..10: 115..124 */
  ersetz_historie = 125,     /* replacement history 1..10: 125..134 */
  text_hoehe = 135,          /* default height of a new static text */
  text_breite = 136,         /* and its width */
  konvertiert_10 = 137,      /* converted to version 10.0 J/N */
  java_speicher_compiler = 138, /* memory of the Java compiler in MB, at least 128 */
  java_properties = 139,     /* create a properties file J/N */
  java_bildtyp = 140,        /* ".png", ".gif" or ".jpg" */
  java_server = 141,         /* server host of two-tier Java programs */
  java_speicher_programm = 142, /* memory of the Java program in MB, at least 64 */
  konvertiert_12 = 143,      /* converted to version 12.0 J/N */
};

}  // namespace zst

/* The host name a blank server host of Java programs becomes. */
inline constexpr const char* kLoopback = "localhost";

std::string& zustand(zst::Zeile z);
/* The full name of the state file of the working directory. */
std::string zustand_datei();
/* Sets the defaults and reads the state file of the working directory:
** 1 read (wholly or up to a read error), 0 there is none. Something that
** is no file in its place (a device, a pipe, a folder) is not read, which
** an error box says; the defaults stay. */
int zustand_lesen();
/* The state file's text as the writer writes it (the current names
** padded in their settings first). */
std::string zustand_text();
/* Writes the state file of the working directory: 0, or the error number
** after the error box. */
int zustand_schreiben();
/* The write of the workbench's own (at its end, before a change of
** directory): as zustand_schreiben, but a file that met a read error when
** it was read is left as it is (0), so that its unread lines are not lost
** to defaults; the next start reads it again. */
int zustand_sichern();

/* The program history (state-file lines 32..51), shared by the generation
** dialog and the macro library management. */
inline constexpr int kProgrammHistorie = 20;
/* Entry i (1..20, 1 the newest): the program name, and while a history
** list is shown ";" and the program's description. */
std::string& programm_historie(int i);
/* Puts a program at the head of the history. The name loses its outer blanks
** and is cut to 8 characters; a blank name changes nothing. Entry 1 becomes the
** bare name; a later entry of the same name is taken out, the entries
** behind it move up, so no name is held twice and blank entries keep
** their places. */
void programm_historie_vorne(const std::string& name);
/* The file history (state-file lines 54..73) in the same way: entry i
** (1..20) a file description's name. */
std::string& datei_historie(int i);
void datei_historie_vorne(const std::string& name);

}  // namespace zshell
