/*
** The statement pages of the reference handbook: one HTML page for every
** reserved word and system variable of the macro language, written from the
** compiler's own tables (keywords.def, sysvars.def, the texts of its error
** numbers) and from descriptions kept as text (the .txt files of befehle).
**
** A description file holds the entries of one theme:
**
**   thema: Texte und Zeichen          the theme (first line of the file)
**   == LEFT$                          an entry; several names share it
**   kurz: linker Teil eines Textes    one line for the indexes
**   syntax: LEFT$(TEXT$, N)           a call as the compiler accepts it,
**                                     [..] optional; the tests compile it
**   schema: IF bedingung THEN         a form shown but not compiled
**   arg: N | Zahl ab 0 | text         an argument: name, kind, meaning
**   ergebnis: text                    what a function returns
**   ziele: alle                       alle, C, Java, Windows, Win32,
**                                     Windows+Java, Win32+Java
**   fehler: 114 115 104               compiler errors (texts from the table)
**   laufzeit: text                    run-time errors and results
**   text:                             the description, indented lines
**   beispiel:                         an example, indented lines; the tests
**                                     compile it as a macro
**   siehe: MID$ RIGHT$                related pages
**   hilfename: ENABLE SCHALTER        a name of the statement help
**                                     (ZOLMHELP) that holds a blank and
**                                     stands for this page; one a line
**
** In texts `x` is code, [[NAME]] a link to NAME's page and [[KAP_2B/x.html|text]]
** a link to a page of the help folder. befehle/offen.txt
** lists the names whose entry is still to be written: they get a page that
** says so.
**
** Guarantees: every name of the tables gets exactly one page under the file
** name the workbench's help opener asks for (seitenname); a name of an
** entry or of the open list that the tables lack, a name described twice,
** or a "siehe" to an unknown name is an error of quellen_lesen. A help
** name gets a page under its own file name that leads to its entry's, and
** so does the page a name would have without the shared pages
** (PRTAB_.html leads to PRTAB.html). An example line holds at most
** kZeilenlaenge characters, so that each example goes into the macro
** library as it stands.
*/
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace zhb {

/* A reserved word (art 0 statement or auxiliary word, 1 string function,
** 2 numeric function) or a system variable (art 3). */
struct Wort {
  std::string name;
  int art = 0;
  int code = 0;
  std::string c_text; /* a system variable: what C programs read for it */
};
enum { kAnweisung = 0, kTextfunktion = 1, kZahlfunktion = 2, kSystemvariable = 3 };

/* The compiler's words, its keywords first, then its system variables. */
const std::vector<Wort>& woerter();
/* Whether a program may assign a system variable: the compiler takes only
** the settings of the run time as targets (their C names begin with
** "zo_", "mod" or "end"). */
bool zuweisbar(const Wort& w);

/* The longest line of a macro, as the macro editor and zolm-load store it:
** an example line longer than this is an error of quellen_lesen. */
constexpr size_t kZeilenlaenge = 80;

struct Argument {
  std::string name, art, text;
};

struct Eintrag {
  std::vector<std::string> namen;
  std::string thema;
  std::string datei; /* the description file and line, for messages */
  int zeile = 0;
  std::string kurz;
  std::vector<std::string> syntax, schema;
  std::vector<Argument> argumente;
  std::string ergebnis, ziele, laufzeit;
  std::vector<int> fehler;
  std::vector<std::string> text;
  std::vector<std::vector<std::string>> beispiele;
  std::vector<std::string> siehe;
  std::vector<std::string> hilfenamen;
};

struct Quellen {
  std::deque<Eintrag> eintraege; /* a deque: the reader keeps a reference to the last */
  std::vector<std::string> themen;          /* in the order of the files */
  std::map<std::string, size_t> eintrag_von; /* name -> its entry */
  std::map<std::string, size_t> hilfename_von; /* help name -> its entry */
  std::vector<std::string> offen;           /* names still to be written */
};

/* Reads the .txt files of befehle and befehle/offen.txt of ordner. false with
** "file:line: ..." lines in fehler. */
bool quellen_lesen(const std::string& ordner, Quellen* q, std::string* fehler);

/* The file of a name's page below the help folder's BEFEHLE, as the help
** opener finds it: "#", "$", "(", ")", blank, "<", ">" become "_", and the
** pages shared by F1$, MID$ and PRTAB$ ("PRTAB.html"). */
std::string seitenname(const std::string& name);
/* The same by the "_" rule alone, without the shared pages
** ("PRTAB_.html"). */
std::string seitenname_ohne_gemeinsame(const std::string& name);

/* The names of a syntax line that the compiler reads as variables: the
** arguments an entry must describe. */
std::vector<std::string> syntax_namen(const std::string& syntax, const std::string& befehl);

/* The variants of a syntax line: each optional part "[...]" left out or
** written (without its brackets). */
std::vector<std::string> syntax_varianten(const std::string& syntax);

/* Writes the statement pages, the alphabetical index (index.html) and the
** index by theme (themen.html) into ordner (BEFEHLE of the help folder).
** false with the reason in fehler. */
bool seiten_schreiben(const std::string& ordner, const Quellen& q, std::string* fehler);

/* ------------------------------------------------------------ statement help */

/* One record of the statement help library ZOLMHELP as the macro editor's
** statement list, viewer and templates read it (texts UTF-8 here; the
** library holds them in code page 850):
**
**   lines 1..        the syntax; a word whose syntax fits the template form
**                    has its arguments as placeholders ("<TEXT$>",
**                    "<INDEXDATEI-NAME>"), optional parts in [ ], a
**                    repeatable part closed by "]..";
**   empty line
**   "<P> = <TYP>"    the basic type of each placeholder the templates check
**                    (<NUM-AUSDRUCK>, <STRING-AUSDRUCK>, <STRING-VARIABLE>,
**                    <NUM-VARIABLE>, <NUM-VARIABLE>%, <ZAHL>, <MACRO-NAME>,
**                    <INDEXDATEI-NAME>.<FELDNAME>); a placeholder without one
**                    is taken as typed;
**   empty line
**   the short line, the arguments' meanings, the result, the description.
**
** A word whose syntax does not fit (keywords between its arguments, a text
** after the last one, alternatives) has only its name as syntax, so that a
** template inserts the word, and its forms follow in the text. The switch
** statements (help names "ENABLE SCHALTER", ...) have the syntax and, after
** "<SCHALTER> =", every switch word of the compiler and nothing else. */
struct Hilfesatz {
  std::string name; /* at most 30 characters */
  char art = 'A';   /* A statement, F function, C directive, V variable */
  std::vector<std::string> zeilen; /* 21 lines of at most 78 characters */
  bool vorlage = false;            /* the syntax has placeholders */
};

/* The records of every described word and help name, sorted by name. */
std::vector<Hilfesatz> hilfesaetze(const Quellen& q);

/* The records in the text form zolm-load reads (library ZOLMHELP, physical
** name "zolmhelp"). */
std::string hilfesaetze_text(const std::vector<Hilfesatz>& saetze);

}  // namespace zhb
