/*
** The dialog records of a program description and the control attribute
** entries made from them: the model of the dialog manager progdial.
**
** A dialog n of the program description (open as logical file `datei`,
** normally 3) is held in three record types:
**   DK  the header text between DIALOG and BEGIN, in pieces of at most 79
**       characters (sub-number 1, 2 ..., line 0); data 2 the identifier;
**   DD  the control statements in script order, numbered by a running
**       five-digit number (sub-number = its first two digits, line number =
**       its last three); data position 1 blank on the first record of a
**       statement, "*" on each continuation; data 2 the control's ID;
**   DA  the attributes of one control, linked to its first DD record by
**       sub-number and line number.
**
** While a dialog is edited its DA records are the 185-character entries of
** the workbench's field table, which the mask designer owns
** (zmask::Maskenzustand: at_texte[1..feldanzahl], limit felder_max):
**
**   1-2 sub-number   3-5 line   6-8 order   9-16 file   17-36 field
**   37 key units   38 radio value   39-70 macro before   71-102 macro after
**   103-162 control ID   163 kind letter   164-183 fill variable
**   184 key tens   185 mark ("X": made or matched in this run)
**
** Guarantees:
**   - dialog_attribute_laden never loads part of a dialog silently: it tells how
**     many DA records did not fit, and dialog_attribute_speichern refuses to save
**     a set that did not load whole (the records stay as they are).
**   - Every change of a command to the dialogs is one unit (dialog_einheit):
**     its records written and deleted in one save through the save log, so
**     a program ended at any moment leaves the dialogs as they were or as
**     the command leaves them once the library is opened for writing again
**     or repaired; a failed write takes back what was changed. The program's
**     lock is taken first: while another workbench changes the program
**     (holds its head) the unit writes nothing and answers 1901.
**   - text_stueck always cuts: with no blank at or before the column it
**     cuts hard at column - 1 characters, so no text is lost or loops.
** Texts are code page 850 bytes; nothing here shows anything.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/savelog.h"
#include "workbench/maskdesign/zustand.h"

namespace zdial {

constexpr int kEintrag = 185;             /* characters of an attribute entry */
constexpr long kOhneId = -999999999;      /* data 2 of a DD record without ID */
constexpr int kAnweisungenMax = 256;      /* entries of the statement list */

/* ------------------------------------------------------------ texts */

/* The first piece of `text` cut before the last blank at or before column
** `spalte` (the piece has at most spalte - 1 characters); `text` loses it
** and keeps the blank. A text shorter than the column is returned whole.
** Without a blank in reach the cut is hard at spalte - 1 characters
** (*hart, when given, tells). */
std::string text_stueck(std::string& text, int spalte, bool* hart = nullptr);
/* 1 when every character is a digit (also for an empty text). */
int nur_ziffern(const std::string& text);
/* One leading and one trailing double quote removed, in place. */
std::string& anfuehrung_weg(std::string& text);
/* ANSI 196 214 220 228 246 252 223 turned into the code-page-850 letters. */
std::string umlaute_ansi_oem(const std::string& text);
/* The next token of `text` from the 1-based read position `pos` (moved on):
** blanks skipped; "," and ";" are tokens of their own; a double quote runs
** to the next one inclusive; empty at the end. */
std::string rc_token_lesen(const std::string& text, size_t& pos);
/* The statement text rule: a word is appended with one blank behind it; a
** separator ("," ";") first removes the trailing blanks. */
void token_anhaengen(std::string& text, const std::string& token);
bool ist_trenner(const std::string& token);
/* A number as the workbench writes it in messages: one leading blank. */
std::string zahl_text(long n);

/* ------------------------------------------------------------ records */

/* Positions of a ZOLMPRGM record (0-based offsets). */
int satz_nummer(const std::string& rec);
std::string satz_typ(const std::string& rec);
int satz_sub(const std::string& rec);
int satz_zeile(const std::string& rec);
std::string satz_daten(const std::string& rec); /* 108 */
std::string satz_daten2(const std::string& rec); /* 60 */

/* Every record of a dialog of one type ("DK", "DD", "DA") in key-1 order. */
zdesc::Status dialog_saetze(int datei, int dialog, const std::string& typ, std::vector<std::string>* saetze);

/* The dialogs of the program description: the DK records with sub-number 1
** and line 0, in number order. */
zdesc::Status dialoge_lesen(int datei, std::vector<std::string>* koepfe);

/* The caption of a dialog: from the joined DK pieces (108 characters each),
** the text after " CAPTION " up to and including its closing quote; empty
** when there is none. */
std::string dialog_ueberschrift(const std::vector<std::string>& dk);

/* The records `schreiben` written (as prog_write stores them) and the
** records of key 1 `loeschen` deleted as one unit (zdesc::save_whole), after
** the program's lock: its head held as its editors hold it, at once or
** not at all (1901, nothing written, when another workbench holds it; a
** lock this process holds already stays). *why tells the step of a failure. */
zdesc::Status dialog_einheit(int datei, const std::vector<std::string>& schreiben,
                             const std::vector<std::string>& loeschen, zdesc::SaveFailure* why = nullptr);
/* Key 1 of each record of `alt` that no record of `neu` replaces (the same
** key 1). */
std::vector<std::string> ersetzte_schluessel(const std::vector<std::string>& alt, const std::vector<std::string>& neu);

/* Deletes every record with the dialog's number, as one unit. */
zdesc::Status dialog_loeschen(int datei, int dialog);

/* ------------------------------------------------------------ controls */

/* One entry of the statement list: sub-number and line of its first DD
** record and the complete statement text (pieces joined by one blank). */
struct Anweisung {
  int sub = 0, zeile = 0;
  std::string text;
};
/* The statement list of a dialog: its attributable controls, at most
** kAnweisungenMax. */
std::vector<Anweisung> control_anweisungen(const std::vector<std::string>& dd);

/* What a DD record is as a control. */
struct Control {
  std::string schluessel; /* keyword, CONTROL resolved by its class */
  std::string text;       /* the first 8 characters of its text */
  char art = ' ';         /* kind letter, blank when not attributable */
  bool attributierbar = false;
};
/* Keyword and text of the DD record (control_text), kind letter (control_art);
** the statement text is the list entry of the same record when there is
** one, else the record's own data. A continuation record is not
** attributable. */
Control control_art(const std::string& dd, const std::vector<Anweisung>& liste);

/* The four switches of the attribute form from the keyword. */
bool listenartig(const std::string& schluessel);
bool druckknopf(const std::string& schluessel);
bool radioknopf(const std::string& schluessel);
bool textfeld(const std::string& schluessel);

/* ------------------------------------------------------------ entries */

std::string eintrag_aus_da(const std::string& da);
/* The DA record of entry e as the i-th of dialog `dialog`. */
std::string da_aus_eintrag(int dialog, const std::string& e, int i);

/* The values of mask 3 and their widths. */
struct Attribute {
  int reihenfolge = 0;
  std::string datei;       /* 8 */
  std::string feld;        /* 20 */
  std::string schluessel;  /* 2: tens, units */
  std::string fuellvariable; /* 20 */
  std::string radiowert;   /* 1 */
  std::string macro_vor;   /* 32 */
  std::string macro_nach;  /* 32 */
};
Attribute attribute_aus_eintrag(const std::string& e);

/* Loads the DA records into the field table (counter reset). Returns the
** number of DA records that did not fit (0 when the set loaded whole). */
zdesc::Status dialog_attribute_laden(int datei, int dialog, zmask::Maskenzustand& z, int* zuviel);
/* The entries as the dialog's DA records: sorted by order number (the
** table too), numbered 1... */
std::vector<std::string> dialog_attribut_saetze(int dialog, zmask::Maskenzustand& z);
/* Writes them and deletes the DA records that no entry stands for, as one
** unit (dialog_einheit). */
zdesc::Status dialog_attribute_speichern(int datei, int dialog, zmask::Maskenzustand& z);

/* The highest order number of the entries. */
int hoechste_reihenfolge(const zmask::Maskenzustand& z);
/* Finds the entry of the control whose first DD record is dd (every
** matching entry takes its ID and kind letter) or appends a new one with
** the next order number, marked "X". The slot, or 0 when the table is
** full. */
int control_eintrag(zmask::Maskenzustand& z, const std::string& dd, char art);
/* Stores the form's values into the entry of slot; true when its first
** 184 characters changed. */
bool control_eintrag_setzen(zmask::Maskenzustand& z, int slot, const std::string& dd, char art, const Attribute& a);
/* Sorts the entries by order number: each slot is compared with every
** later one and swapped when the later one's number is smaller. */
void eintraege_sortieren(zmask::Maskenzustand& z);

/* The 19-character descriptor of a DA record for the dialog display. */
std::string control_deskriptor(const std::string& da);

}  // namespace zdial
