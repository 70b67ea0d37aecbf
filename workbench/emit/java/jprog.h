/*
** The Java emitters of a generated program (internal interface of
** workbench/emit/java).
**
** A Java program is one class: java_klasse writes its head, fields,
** constructor and start method and calls the mask and report emitters;
** the macro compiler then appends the macro methods, java_macro_ansprung
** the dispatcher, java_indexdateien the index files, variables and
** tables; the generation run closes the class. Around it java_starter
** writes the launcher classes and page before the class is opened, and
** java_dateien the properties file, the manifest and the run batches after
** the listing.
**
** Every emitter returns 1 when it ran and -1 when the program cannot be
** generated; its messages go through gen_fehler with the status set to 2.
** The description is read through the walks that every emitter shares
** (workbench/codegen/records.h), a mask's lines through a mask line table
** of the Java mask pass (workbench/codegen/masktexts.h), so the C and the
** Java emitters read one description the same way and share no state.
**
** Texts: the Java sources and the properties file are written in
** ISO-8859-1 (javac -encoding ISO-8859-1; properties files are read in it
** by Java), after java_text has turned the description's code page 850
** into the program's character set.
*/
#pragma once

#include <string>

namespace gen {

struct Zustand;

/* ------------------------------------------------------------ the class */

int java_klasse(Zustand& g);
/* The program-initialisation lines of the constructor or start method. */
int java_prog_init(Zustand& g);

/* Masks and their dispatch methods; the field count of a mask (pass 0)
** or its field lines (pass 1). */
int java_masken(Zustand& g);
int java_maskenfelder(int nummer, int pass, Zustand& g);
/* The mask's lines read and its fields counted (pass 0). */
int java_maskenzahl(int nummer, Zustand& g);
/* 1 when every character is a blank or a control character. */
int nur_steuerzeichen(const std::string& text);

/* Reports and their dispatcher. */
int java_reports(Zustand& g);

/* Index files, variables, program settings, name tables. */
int java_indexdateien(Zustand& g);
/* The key slot of a key text (F1..F24, SF1..SF12, END, DEL, INS); 0 none. */
int tastennummer(const std::string& text);

/* starteMacro and __macros. */
int java_macro_ansprung(Zustand& g);

/* ------------------------------------------------------------ companions */

/* The client class (two-tier) or the applet class and page (applet). */
int java_starter(Zustand& g);
int client_klasse_schreiben(const std::string& datei, Zustand& g);
int applet_klasse_schreiben(const std::string& datei, Zustand& g);
int applet_seite_schreiben(const std::string& datei, Zustand& g);
/* Properties file, manifest and run batches after the listing. */
int java_dateien(Zustand& g);
int manifest_schreiben(Zustand& g);

/* The text table: the standard texts of the Java run time, the texts of
** the main program's properties file (sub-programs), one text, the file. */
void standardtexte_eintragen(Zustand& g);
void properties_lesen(Zustand& g);
int text_eintragen(const std::string& text, Zustand& g);
int properties_schreiben(Zustand& g);
/* The key of a text in the properties file. */
std::string property_schluessel(const std::string& text);
/* The number of standard texts and text n (0-based). */
int standardtexte_anzahl();
const char* standardtext(int n);

/* ------------------------------------------------------------ helpers */

/* Decimal text; n digits zero-filled, the lowest kept. */
std::string zahl_text(long wert);
std::string zahl_text_n(long wert, int n);
/* A backslash before every double quote and backslash. */
std::string java_maskiert(const std::string& text);
/* "_2T", "_2T_Applet" or "" for the current target. */
std::string java_suffix(Zustand& g);
/* The trace option: the test aid for macros, or a macro switched it on. */
bool java_trace(Zustand& g);

}  // namespace gen
