/*
** The generation parameters of one program: the header records "GG",
** "CH", "G2" and "IX" of its description, the workbench's presets that a
** program without them takes, and the read rules that make every stored
** value one the generator understands.
**
** Layout of the records (ZOLMPRGM, 231 characters, key 1 = item 000, the
** type, sub-number 00, line 000); positions are 1-based in the 108
** characters of the data field (record columns 41..148):
**
**   GG 12 "Unterprogramm ?"      GG 25 test aid        GG 55 escape key E/H
**   GG 13-20 main program        GG 26 array bounds    GG 56 integers S/L
**   GG 21 mask background        GG 27-54 colours      GG 57 overlay
**   GG 22 fill character         (14 two-digit numbers) GG 58 properties file
**   GG 23 date format 1/2/3      CH  the follow-up program
**   GG 24 date separator         G2 1-64 its path      IX 1-64 eight file names
**
** The generator reads the same positions (workbench/codegen/description.h);
** the tests hold both readers to one record.
**
** Guarantees:
**   - parameter_anwenden changes nothing but the values it names: a program
**     without a GG record gets the presets, "N" for "Unterprogramm ?" and
**     for the take-over, an empty follow-up program, path and file list; a
**     stored record is taken only when asked for (or the take-over is "J").
**   - After it, every value reads as the generator would: a blank
**     sub-program, array-bound or overlay flag is "N", an escape key other
**     than E/H is "E", an integer flag other than S/L is "L", a properties
**     flag other than J/N is "J", a mask background outside N R I F is "F"
**     and a date format outside 1 2 3 is "1".
** Texts are code page 850.
*/
#pragma once

#include <string>

namespace genparam {

/* The per-program parameters, each in the form the main mask shows it. */
struct Programmparameter {
  std::string unterprogramm = "N";                  /* GG 12 */
  std::string hauptprogramm = std::string(8, ' ');  /* GG 13-20 */
  std::string hintergrund = "F";                    /* GG 21: N R I F */
  std::string fuellzeichen = "_";                   /* GG 22 */
  std::string datumsformat = "1";                   /* GG 23: 1 2 3 */
  std::string datumstrenner = ".";                  /* GG 24 */
  std::string testhilfe = "N";                      /* GG 25 */
  std::string feldgrenzen = "N";                    /* GG 26 */
  std::string farben = std::string(28, '0');        /* GG 27-54 */
  std::string fluchttaste = "E";                    /* GG 55 */
  std::string ganzzahlen = "L";                     /* GG 56 */
  std::string overlay = "N";                        /* GG 57 */
  std::string properties = "J";                     /* GG 58 */
  std::string folgeprogramm;                        /* CH, trailing blanks cut */
  std::string folgepfad;                            /* G2 1-64 */
  std::string indexdateien = std::string(64, ' ');  /* IX 1-64 */
};

/* The presets a program without parameters takes (parameter lines 21-25,
** 28-30, 33, 111, 115 and line 139 of the state file). */
struct Voreinstellungen {
  std::string hintergrund = "F", fuellzeichen = "_", testhilfe = "N", datumsformat = "1", datumstrenner = ".";
  std::string feldgrenzen = "N", fluchttaste = "E", ganzzahlen = "L", properties = "J";
  std::string farben = std::string(28, '0'); /* the colour preset, in the order of GG 27-54 */
};
/* The presets of the workbench in force. */
Voreinstellungen voreinstellungen();

/* The data fields (108 characters) of the header records read; a missing
** record is empty. */
struct Kopfsaetze {
  std::string gg, ch, g2, ix;
};

/* Step 5 of loading a program's parameters: `nehmen` asks for the stored
** values whatever the take-over says; `uebernehmen` is the take-over
** ("J"/"N"), which a program without GG record sets to "N" and a taken
** record to "J". */
void parameter_anwenden(Programmparameter& p, std::string& uebernehmen, const Kopfsaetze& s,
                        const Voreinstellungen& v, bool nehmen);

/* The colour table of GG 27-54, or the preset when that block is blank or
** all zeros. */
std::string farben_aus_gg(const std::string& gg, const std::string& voreinstellung);

/* The texts of the two combo boxes for a code, and the code of a text
** ("" for a text that is none of them). */
std::string hintergrund_text(const std::string& code);
std::string datumsformat_text(const std::string& code);
std::string hintergrund_code(const std::string& text);
std::string datumsformat_code(const std::string& text);

/* The program description of `programm` (8 characters or fewer) in the
** folder `verzeichnis`: the header records read into `s`. 0, or the
** engine's first result code when the description cannot be opened
** (s is then empty). The description is closed again. */
int kopfsaetze_lesen(const std::string& verzeichnis, const std::string& programm, Kopfsaetze& s);

/* One record of a program description (231 characters) from its type and
** data (108 characters), with item, sub-number and line 0. */
std::string beschreibungssatz(const std::string& typ, const std::string& daten);

/* The description of `programm` opened as library 3 of the description
** layer (share: 1 shared), and closed. Results as the engine gives them
** (0 when opened). The path is the folder and the name in lower case. */
int beschreibung_oeffnen(const std::string& verzeichnis, const std::string& programm);
void beschreibung_schliessen();
/* Record `typ` (key 1 = 000 typ 00 000) of the open description: its data
** field, or false when it is missing. */
bool satz_lesen(const std::string& typ, std::string& daten);
/* Writes (new or in place) a record of the open description: 0, or the
** engine's result pair in ok1, ok2. */
int satz_schreiben(const std::string& typ, const std::string& daten, int& ok1, int& ok2);

}  // namespace genparam
