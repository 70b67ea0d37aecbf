/*
** The targets of the macro compiler: what it writes for C and for Java,
** behind one table per target language.
**
** A translator reads its statement once, into variables and small records
** of its own, and asks the table of the compilation's target (ziel(u)) to
** write it: the frame of a macro function, labels and jumps, the lines
** after a statement, blocks, user functions, operands of expressions and
** each statement kind's own line. The C emitter (emit_c.cpp) and the Java
** emitter (emit_java.cpp) each fill one table, the way the generation
** run's emitters fill its step table; the C emitter also knows its
** families (UNIX, DOS, Windows), which the Java emitter never asks.
**
** The rows of built-in functions, settings statements, options and CALL
** functions name the run time's routine by a form in each language
** (builtins.cpp, extended.cpp, options.cpp, callfunctions.cpp); form()
** picks the target's column (`spalte`), and `laufzeit` is what stands
** before the name of a routine of the run time. No translator asks which
** target it writes for: what differs is an entry of the table, and a
** class of targets that keeps a statement is asked of `behaelt`.
**
** Guarantees: both tables are constant and complete (each is one
** aggregate that names every entry by its field, in the order of the
** struct, which the compiler holds to, and gives every entry, which
** -Wextra's missing-initializer check holds to); an entry writes through
** zeile_schreiben only.
** Not yet behind the table: the conditions keep a C and a Java reader of
** their own (bedingung), and the rows of built-in
** functions and settings carry both forms side by side.
*/
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "workbench/macrocomp/state.h"

namespace mc {

/* Which targets keep a statement or a call: all, C, Java, Windows, 32-bit
** Windows, Windows or Java, 32-bit Windows or Java, Java-2T, none. */
enum Ziele { kAlle, kC, kJ, kW, kW32, kWJ, kW32J, k2T, kKeins };

/* What FOR knows of its loop variable (blocks.cpp). */
struct Laufvariable {
  bool integer = false;
  bool feld = false;  /* a numeric file field */
  std::string objekt, index, nachkomma;
  std::string start;  /* the start value's text */
};

/* What a FUNCTION declaration changes and puts back when it ends, and
** what its writing needs (functions.cpp). */
struct Deklaration {
  explicit Deklaration(Uebersetzung& u)
      : lokale(u.g.lokale.size()), marken(u.markentabelle.size()), pfad(u.blockpfad), lokal_basis(u.g.lokal_basis),
        einrueckung(u.g.einrueckung), trace_zeile(u.zeilennummer_text), ort{u.zeilennummer, u.spalte} {}
  size_t lokale;           /* its parameters and locals follow this entry of the locals */
  size_t marken;
  std::string pfad;
  int lokal_basis;
  int einrueckung;
  int nummer = 0;          /* its number in the function table */
  bool aufgerufen = false; /* called before its declaration */
  size_t parameter = 0;
  std::string trace_zeile; /* the FUNCTION line's number for the trace */
  std::pair<int, int> ort;
};

/* The target of an assignment as its reader found it (assignment.cpp). */
struct Zuweisungsziel {
  int typ = 0;             /* 1 string, 2 number */
  bool integer = false;
  bool mid = false;
  bool feld = false;       /* file field or mask variable */
  bool maske = false;
  bool dezimal = false;    /* a field with decimal places */
  std::string referenz;    /* the target as a plain reference */
  std::string laenge, nachkomma, objekt, index; /* a field's length, decimals, file object, number */
  std::string system;      /* a system variable: its name as written */
  std::string umwandlung;  /* Java: the conversion before the expression */
  int umwandlung_klammern = 0;
};

/* The file statements (files.cpp) by their statement codes. */
namespace datei {
enum Code {
  kDELETE = 12, kIOPEN = 15, kREAD = 57, kREADS = 58, kSTART = 65, kSTARTS = 66, kWRITE = 73, kREORG = 77,
  kUNLOCK = 79, kNOUNLOCK = 80, kINITIALIZE = 87, kRECORD = 99, kPATH = 102, kICLOSE = 105, kNEWNAME = 109,
  kOPENMODE = 110, kREADLOCK = 123, kHOLDLOCK = 124, kNOREADLOCK = 125, kNOHOLDLOCK = 126, kDONTOPEN = 150,
  kODBC_USERID = 167, kODBC_PASSWORD = 168, kODBC_TABLE = 170, kFILEACCESS = 232, kSERVER = 260, kDATA_SERVER = 323
};
}  // namespace datei

/* What a file statement has read (files.cpp). */
struct Dateianweisung {
  int code = 0;
  int richtung = 0;      /* READ(S): 0 by key, 1 NEXT, 2 PREVIOUS */
  std::string schluessel = "0";
  std::string n;         /* the file operand text */
  std::string objekt;    /* the Java file object */
  std::string name;      /* the file name (8 characters), "" for an expression or all files */
  int nummer = 0;        /* its registry number */
  bool alle = false;     /* the all-files form */
  bool geklammert = false;
};

/* The program-control statements (progcontrol.cpp) by their codes. */
namespace steuerung {
enum Code {
  kCHAIN = 6, kENDPROG = 25, kERRORMES = 28, kKILL = 37, kMESSAGE = 42, kRUN = 63, kSHELL = 64, kNOBLANK = 86,
  kREPORT = 90, kNEXTLINE = 91, kNEXTBLOCK = 92, kNEWLINE = 93, kENDREP = 94, kREPLINE = 95, kPRINTER = 98,
  kREPEATLINE = 104, kNEXTREPFIELD = 107, kPRINTSCREEN = 108, kQUITSELECT = 111, kENDSELECT = 112,
  kREADSELECT = 113, kUNGETCHAR = 119, kSTARTSELECT = 128, kENDMENUE = 133, kSHELLW = 152, kTERMINATE = 172,
  kEXIT = 174, kLSTRIP = 201, kRSTRIP = 202, kGR_SET_WINDOWSTYLE = 259, kGR_HIDE = 261, kRESTARTSELECT = 266,
  kREPORT_D = 268, kENABLE_WINDOW = 273, kKILL_CLIENT = 301, kSHELL_CLIENT = 306, kSHELLW_CLIENT = 307,
  kKILL_DIRECTORY = 309, kMAKE_DIRECTORY = 310, kRENAME = 312, kMSTRIP = 326
};

}  // namespace steuerung

/* The screen and field statements (screen.cpp) by their codes. */
namespace bildschirm {
enum Code {
  kBELL = 2, kCURSOR = 10, kDISPLAY = 16, kWINDOWPOS = 82, kENABLE_BUTTON = 143, kDISABLE_BUTTON = 144,
  kENABLE_FIELD = 178, kDISABLE_FIELD = 179, kMOUSE_CURSOR = 181, kGR_LPGRIDCURSOR = 187, kDISPLAYDLG = 189,
  kGR_MOVEWINDOW = 194, kGR_LPCURSOR = 206, kGR_CURSOR = 237, kGR_PUSHBUTTON_MODE = 251,
  kGR_SET_SCROLLRANGE = 263, kFIELD_COLOR = 302,
  kOperand = -1 /* the button operand of a built-in function */
};

}  // namespace bildschirm

/* The call, window and setting statements (calls.cpp) by their codes. */
namespace aufrufe {
enum Code {
  kCALL = 4, kCLS = 8, kCOLOR = 9, kGETCHAR = 32, kINCLUDE = 35, kMACRO = 41, kNEXTFIELD = 43, kNODISPLAY = 44,
  kQUIT = 55, kRANDOMIZE = 56, kREPEAT = 59, kMESSAGELINE = 78, kCLEAR = 81, kWCLOSE = 83, kWINDOW = 84,
  kWCLEAR = 85, kREPLEN = 96, kSETCOL = 100, kLOCKTIMEOUT = 101, kSETCOLOR = 106, kCALLDIALOG = 182,
  kGR_ICONHELPFONTNAME = 262
};

}  // namespace aufrufe

/* What SWAP needs of one variable besides its descriptor (declarations.cpp). */
struct Tauschvariable {
  bool feld = false;  /* a file field */
  bool integer = false;
  std::string objekt, index, laenge, nachkomma;
};

/* The channel statements (channels.cpp) by their codes. */
namespace kanaele {
enum Code {
  kINPUT = 36, kLINE = 38, kLPRINT = 39, kLSET = 40, kOPEN = 50, kOUTPUT = 52, kPRINT = 53, kROLL = 60,
  kRSET = 62, kTOPLINE = 71, kROLLBACK = 75, kROLLCLEAR = 76
};

const std::string kSync = "synchronized(zolmmain.ok_sync) { ";

}  // namespace kanaele

/* What a PRINT, LPRINT or OUTPUT statement carries from item to item
** (channels.cpp). */
struct Druck {
  std::string kanal;          /* ch */
  std::string fenster = "-1,"; /* Java: the window argument */
  std::string bild = "\"\"";  /* USING picture */
  int nummer = 0;             /* the item's number */
  bool tab = false, using_ = false;
};

/* What ON binds (bindings.cpp). */
struct Bindung {
  int nummer = 0;        /* key slot or event number */
  int tabelle = -1;      /* the number the tables gave (timers) */
  bool ereignis = false;
  bool auswahl = false;  /* inside SELECT( ) */
  int auswahl_taste = 0; /* a function key of the selection list, 1..24 */
};

/* The string variable of a strip statement (progcontrol.cpp). */
struct Stripvariable {
  std::string text;  /* its target text */
  bool feld = false; /* a file field: */
  std::string laenge, objekt, index;
};

/* What the file built-ins write (builtins_files.cpp): the report totals,
** the memo functions, SELEDIT$, the selection windows SELECT and SHOW
** and the lists over a string array (SELECTA, GR_TREEVIEW, GR_LISTVIEW,
** GR_GET_TREEVIEW). */
struct Dateifunktionen {
  /* a text argument that is one string literal and nothing else */
  bool (*nur_literal)(const std::string& text);

  /* REPSUM .. REPSUMI: the summed column as a file field (operand: its
  ** reference, name: as written) or a helper variable (c_name); whether
  ** the indices of an array element follow as further values (else the
  ** element is read as in an expression); what closes the call, from the
  ** report's field of the total */
  std::string (*reportfeld)(const std::string& operand, const std::string& name);
  std::string (*reportvariable)(const std::string& c_name, const std::string& name);
  bool report_indexwerte;
  std::string (*reportschluss)(const char* summenfeld);

  /* GETMEMO$, PUTMEMO and SELEDIT$: the heads of their calls; whether
  ** PUTMEMO names the field by its number */
  const char* getmemo_kopf;
  const char* putmemo_kopf;
  bool putmemo_feldnummer;
  const char* seledit_kopf;

  /* SELECT and SHOW: the head of the call; whether it may end the macro;
  ** whether the columns are passed by number only (a text column's
  ** literal without its quotes, a file field by file and field number, a
  ** helper variable by its number, no kind after a field's number) and
  ** the file by its index object (else by its description d_N) with no
  ** program name; the casts around a column's width and what stands
  ** between widths; what opens the column list without marking column,
  ** what ends the marking column, what closes the call */
  const char* auswahl_kopf;
  bool auswahl_springt;
  bool auswahl_nummern;
  const char* breite_kopf;
  const char* breite_schluss;
  char breiten_trenner;
  const char* spalten_anfang;
  const char* markierung_schluss;
  const char* auswahl_schluss;

  /* the lists over a string array: the heads of SELECTA, GR_TREEVIEW,
  ** GR_LISTVIEW and GR_GET_TREEVIEW; whether SELECTA and GR_LISTVIEW may
  ** end the macro; what wraps SELECTA's array and whether the array's
  ** number follows it; the forms after the array (SELECTA, the views),
  ** GR_TREEVIEW's end, GR_LISTVIEW's rest and SELECTA's end */
  const char* sela_kopf;
  const char* treeview_kopf;
  const char* listview_kopf;
  const char* treeview_tabelle_kopf;
  bool liste_springt;
  const char* sela_feld_kopf;
  const char* sela_feld_schluss;
  bool feldnummer;
  const char* sela_form;
  const char* view_form;
  const char* treeview_schluss;
  const char* listview_rest;
  const char* sela_schluss;
};

struct Zielformen {
  int spalte;            /* the column of two-column form rows: 0 C, 1 Java */
  const char* laufzeit;  /* before a routine of the run time: "" or "zolmmain." */
  bool marken_vorlauf;   /* no goto: a first pass over a macro learns its labels */
  const char* freigabe;  /* the line that releases string temporaries, "" where none are */
  const char* fehlertest; /* the test of an ON ERROR block */

  /* the frame of a macro function */
  void (*macro_kopf)(Uebersetzung& u, int n, const std::string& name);
  void (*macro_prolog)(Uebersetzung& u);
  void (*macro_epilog)(Uebersetzung& u);
  /* the line of the label that was just registered (markennummer) */
  void (*marke)(Uebersetzung& u);
  /* GOTO to label nr: 1 written, 0 only learnt (a first pass), -1 after
  ** an error */
  int (*sprung)(Uebersetzung& u, int nr);

  /* after a statement: the test whether it ended the macro (zuweisung:
  ** an assignment, which inside a FUNCTION hands back the result) */
  void (*sprungtest)(Uebersetzung& u, bool zuweisung);

  /* blocks: the goto loop around a body that holds a label (its name, ""
  ** for none), the test of a CASE clause, the header of FOR, a condition */
  std::string (*schleife_oeffnen)(Uebersetzung& u, int c1, int c2, int c3);
  void (*schleife_schliessen)(Uebersetzung& u, const std::string& name);
  std::string (*case_test)(Uebersetzung& u, int typ, const std::string& h);
  void (*case_zuweisung)(Uebersetzung& u, const std::string& h, const std::string& selektor);
  std::string (*for_kopf)(Uebersetzung& u, const Laufvariable& l, const std::string& a, const std::string& e,
                          const std::string& s);
  int (*bedingung)(Uebersetzung& u);

  /* user functions: the whole function (head, locals, the body's lines,
  ** end), the indentation of its body, the call's head up to its first
  ** argument (hauptprogramm: a function of the main program called from a
  ** sub-program) and what stands before the first argument, the RETURN
  ** line of a value x of type t ('1' string, '2' number, '3' integer) */
  void (*funktion)(Uebersetzung& u, const Deklaration& d, const std::vector<std::string>& rumpf);
  int rumpf_einrueckung;
  std::string (*funktionsaufruf)(Uebersetzung& u, int nr, bool hauptprogramm);
  const char* erstes_argument;
  std::string (*rueckgabe)(char t, const std::string& x);

  /* assignments (the modes of assignment.cpp): the target's part of SWAP,
  ** the head before the value (written over aus, whose memory it keeps),
  ** what follows the target before the expression (appended to
  ** anweisungstext), the end after it, GETCHAR's line, and what a system
  ** variable's change asks for afterwards */
  std::string (*tauschteil)(const Zuweisungsziel& z);
  void (*zuweisungskopf)(std::string& aus, const Zuweisungsziel& z, int modus);
  void (*zuweisungsmitte)(Uebersetzung& u, Zuweisungsziel& z);
  void (*zuweisungsschluss)(std::string& aus, const Zuweisungsziel& z); /* appended to aus */
  std::string (*getchar)(Uebersetzung& u, const Zuweisungsziel& z);
  void (*systemvariable_gesetzt)(Uebersetzung& u, const std::string& name);
  const char* ganzzahl;  /* the cast of an integer argument: "(long)(" or "(int)(" */
  bool abschneiden;      /* a decimal literal assigned to an integer is cut by a cast */

  /* operands: a string mask variable read in an expression; a numeric
  ** file field (the scanner's last token) and a number read from a digit
  ** text (bezug: its variable; grenze: the length from which it is a
  ** floating value); a string variable as an operand (the copy that keeps
  ** it from the run time's assignment into it, appended to aus; true when
  ** it is a copy, not the variable itself); a string literal (the
  ** scanner's text); the bound of dimension d of an array in its check */
  std::string (*maskentext)(const std::string& variable);
  std::string (*dateifeld_zahl)(Uebersetzung& u);
  std::string (*zifferntext)(const std::string& bezug, int nachkomma, int laenge, int grenze);
  bool (*textkopie)(std::string& aus, const std::string& variable);
  void (*literal)(std::string& aus, const std::string& wort); /* appended to aus */
  std::string (*feldgrenze)(Uebersetzung& u, const Feldzugriff& f, int d);

  /* strings: what joins the parts of a concatenation, whether a whole
  ** concatenation becomes one call of the run time (and its text,
  ** appended to the text it goes into), and
  ** the text pointer of a string where a routine asks for one (plus: the
  ** operand was a concatenation) */
  char verkettung_trenner;
  bool verkettung_als_aufruf;
  void (*verkettung)(std::string& aus, std::string_view teile);
  std::string (*textzeiger)(const std::string& operand, bool plus);
  /* a product whose left factor is a whole-number literal is cast to long */
  bool lange_produkte;

  /* the scanner: "?" in a literal gets a backslash (C trigraphs); what
  ** follows an integer literal of more than 9 digits; what becomes of a
  ** literal's text (the C text pool, the Java text table) */
  bool fragezeichen_maskieren;
  const char* lange_ganzzahl;
  void (*literal_eintragen)(Uebersetzung& u);

  /* variables passed to routines (variables.cpp): the type tag of kind 0,
  ** what stands before a number passed to be changed, the reference of a
  ** file field */
  std::string (*typkennung)(bool text);
  const char* adresse;
  std::string (*feldverweis)(Uebersetzung& u);

  /* file statements: the head of a file named by an expression (satz: of
  ** a record statement) and the Java object of such a file; the line of a
  ** record statement, IOPEN, ICLOSE, DONTOPEN, REORG, INITIALIZE, and of
  ** the lock statements; the line of the assignment-like statements from
  ** their values s (false: the statement writes nothing on this target);
  ** IOPEN, ICLOSE, DONTOPEN of all files; what closes the statement
  ** before its ON ERROR block */
  std::string (*datei_ausdruck)(bool satz);
  std::string (*ausdrucksdatei_objekt)(const std::string& n, bool satz);
  std::string (*dateizeile)(const Dateianweisung& a);
  std::string (*sperrzeile)(const Dateianweisung& a);
  bool (*dateiwert)(Uebersetzung& u, const Dateianweisung& a, const std::string* s, int zeile, std::string* text);
  void (*alle_dateien)(Uebersetzung& u, int code);
  void (*dateianweisung_schluss)(Uebersetzung& u, int code);

  /* whether the target keeps a statement or call of a target class */
  bool (*behaelt)(const Uebersetzung& u, Ziele klasse);
  /* what ends a synchronised operation (Java), "" where none is */
  const char* sync_schluss;
  /* the current macro's name for messages (nr: its number's text) */
  std::string (*macroname_setzen)(const std::string& nr);

  /* program control (progcontrol.cpp): ENDPROG, STARTSELECT and
  ** RESTARTSELECT (n: its line, "" for none), the strip statements' line
  ** from their call, the statements that run programs and commands (s,
  ** s2: their string expressions; meldung: MESSAGE or ERRORMES) */
  std::string (*endprog)(Uebersetzung& u);
  std::string (*startselect)(bool neu, const std::string& n);
  std::string (*stripzeile)(const Stripvariable& v, const std::string& aufruf);
  std::string (*programmaufruf)(Uebersetzung& u, int code, const std::string& s, const std::string& s2, bool meldung);
  /* the line of a statement without operands (ENDMENUE, NEXTLINE, ...; a
  ** "R" at its end stands for the return text), "" for another code;
  ** READSELECT's line; REPLINE, PRINTER and UNGETCHAR (%1 the string, %2
  ** UNGETCHAR's kind); the heads of NOBLANK (%1 its number), LSTRIP,
  ** RSTRIP and MSTRIP before the variable */
  const char* (*einfache_steuerung)(int code);
  const char* readselect;
  const char* repline;
  const char* printer;
  const char* ungetchar;
  const char* noblank_kopf;
  const char* lstrip_kopf;
  const char* rstrip_kopf;
  const char* mstrip_kopf;

  /* screen statements (screen.cpp): CURSOR and GR_CURSOR (dritt: the
  ** third argument's text, ende: ON, OFF or neither), the other positions
  ** ("" where the target has none), DISPLAY ALL and DISPLAYDLG ALL, a
  ** field by its position k, a field k of mask m (DISPLAYDLG: dialog m,
  ** else the mask's index m); GOTO a field of mask ix, a field counted
  ** from the current one (its number n), a mask; the current field's
  ** number; ENABLE and DISABLE of a field by position e or by name k
  ** (control: a push button, radio button, ...), the settings of a named
  ** field (GR_PUSHBUTTON_MODE, GR_SET_SCROLLRANGE, FIELD_COLOR) */
  std::string (*cursorzeile)(int code, const std::string& a1, const std::string& a2, const std::string& dritt,
                             const std::string& ende);
  std::string (*positionszeile)(Uebersetzung& u, int code, const std::string& a1, const std::string& a2,
                                const std::string& a3, const std::string& a4);
  void (*anzeige_alle)(Uebersetzung& u, bool dlg);
  std::string (*anzeige_feld)(const std::string& k);
  void (*anzeige_maskenfeld)(Uebersetzung& u, bool dlg, int m, const std::string& k);
  void (*feldsprung)(Uebersetzung& u, const std::string& ix, const std::string& feld_java, const std::string& fenr);
  void (*feldsprung_relativ)(Uebersetzung& u, const std::string& n);
  void (*maske_sprung)(Uebersetzung& u, const std::string& ix);
  const char* aktuelles_feld;
  void (*feld_schalten_position)(Uebersetzung& u, int m, int index, bool an, const std::string& e);
  void (*feld_schalten_name)(Uebersetzung& u, int m, int index, bool an, const std::string& k, bool control);
  void (*feldeinstellung)(Uebersetzung& u, int code, int m, int index, const std::string& k,
                          const std::vector<std::string>& w);

  /* calls and settings (calls.cpp): the statements of one word and an
  ** optional number n, COLOR and SETCOLOR (nummer: a colour name's number,
  ** else n; fg, bg: SETCOLOR's colours), INCLUDE of a file, WINDOW from
  ** its arguments' text, CALL #mask (n: its index), CALL of a sub-program,
  ** what a CALL function becomes on the target (null: itself), MACRO
  ** (nr: the macro's number); what makes a string a C text ("->p") */
  std::string (*einfache_zeile)(Uebersetzung& u, int code, const std::string& n);
  std::string (*farbzeile)(int code, const std::string& nummer, const std::string& n, const std::string& fg,
                           const std::string& bg);
  int (*include)(Uebersetzung& u, const std::string& name);
  std::string (*fensterzeile)(Uebersetzung& u, const std::string& argumente);
  std::string (*maskenaufruf)(Uebersetzung& u, const std::string& n);
  void (*unterprogramm)(Uebersetzung& u, const std::string& name);
  const char* (*call_ersatz)(const std::string& name);
  std::string (*macroaufruf)(const std::string& nr);
  const char* zeiger;
  /* GR_ICONHELPFONTNAME (%1 the font, %2 the size) */
  const char* iconhilfeschrift;

  /* built-in functions (builtins.cpp): the head of a string literal's
  ** operand, a named file written as its index object where a form asks
  ** for it (%F), variables passed by their number where a form asks for it
  ** (%V), the cast of INSTR's positions, STR$ and STRN$ (flag "1" or "0")
  ** with their argument */
  const char* literal_kopf;
  bool dateiobjekte;
  bool nummernmodus;
  const char* vorzeichenlos;
  int (*str_aufruf)(Uebersetzung& u, const char* flag);
  /* the sub-program's id that a message box with a run mode passes, null
  ** where the message box takes no run mode (the mode and its macro are
  ** read and dropped); the heads of MENUE$ and of CHANGE_BITMAP and
  ** RESET_BITMAP */
  const char* programmkennung;
  const char* menue_kopf;
  const char* knopfbild_kopf;

  /* settings statements (extended.cpp): what a routine of the run time
  ** gets before its arguments when it draws ("syncKey,this," in Java);
  ** GR_GET_LPGRIDCURSOR (raster) and GR_GET_MENUE_BITMAPSIZE into the
  ** variables w1 and w2 */
  const char* aufrufkontext;
  void (*ausgabewerte)(Uebersetzung& u, bool raster, const std::string& w1, const std::string& w2);
  /* services (services.cpp): WQUIT and REFRESHSELECT (%1 the value and
  ** ")"), what LP_AUTORECORDER_ON writes before show_f1button,
  ** REFRESHSELECTA (%1 list, %2 item, %3 column, %4 header), ADD_INDEXFILE
  ** and REMOVE_INDEXFILE (%1 the name; "": the run time does it itself);
  ** the head of a gradient (%1 "21," or "22,", %2 "1," or "2,") and of
  ** GR_ICONMODE */
  const char* wquit;
  const char* refreshselect;
  const char* autorecorder;
  const char* refreshselecta;
  const char* add_indexfile;
  const char* remove_indexfile;
  const char* verlauf_kopf;
  const char* iconmodus_kopf;

  /* options (options.cpp): a switch the run time sets by its number
  ** (false: the target sets it by its variable), and what redraws the
  ** function-key button slot after an option changed */
  bool (*schalter_nummer)(Uebersetzung& u, int nummer, bool an);
  std::string (*icon_schalter)(Uebersetzung& u, const std::string& slot, bool an);

  /* declarations (declarations.cpp): a LOCAL variable h of type typ with
  ** its comment, what LOCAL's strings need before the prologue; SWAP's
  ** head, its part after the first variable and its end (zweiter: the
  ** second variable's part); FIELD: a variable after its length in zeile
  ** (anfang: where the first length begins), and the end of the statement */
  std::string (*lokale_deklaration)(Uebersetzung& u, int typ, const std::string& h, const std::string& kommentar);
  void (*lokale_initialisieren)(Uebersetzung& u);
  std::string (*tausch_kopf)(Uebersetzung& u, bool text, const Tauschvariable& v1);
  void (*tausch_mitte)(Uebersetzung& u, bool text, const Tauschvariable& v1);
  void (*tausch_schluss)(Uebersetzung& u, bool text, const Tauschvariable& v1, const Tauschvariable& v2,
                         const std::string& zweiter);
  void (*field_variable)(Uebersetzung& u, std::string& zeile, size_t anfang);
  void (*field_schluss)(Uebersetzung& u, const std::string& zeile);

  /* channels (channels.cpp): what opens a synchronised operation (Java),
  ** "" where none is; the head of a print call of the routine, the empty
  ** text a print call passes, the line of a PRINT without items; the
  ** rest of INPUT and LINE INPUT after the target's head (in
  ** anweisungstext; the channel in vorspanntext); ROLL, ROLLBACK, TOPLINE,
  ** ROLLCLEAR */
  const char* sync_kopf;
  std::string (*druckkopf)(const Druck& d, const char* routine);
  const char* leerer_text;
  std::string (*druck_leerzeile)(const Druck& d);
  void (*eingabe)(Uebersetzung& u, bool zeile, bool text, bool feld, bool maske, bool integer);
  void (*rollbereich)(Uebersetzung& u, int code);
  /* OUTPUT's first line; OPEN (%1 channel, %2 name, %3 mode, %4 record
  ** length); LSET and RSET (%1 target, %2 value, %3 the routine); GET and
  ** PUT (%1 the routine, %2 channel, %3 record), CLOSE and BUFFERS (%1 the
  ** number) */
  const char* output_kopf;
  const char* open_zeile;
  const char* lset_zeile;
  const char* get_put_zeile;
  const char* close_zeile;
  const char* buffers_zeile;

  /* bindings (bindings.cpp): the number of HOME inside SELECT( ) (0: as
  ** outside), the head of a key binding's line, the line of an event
  ** binding (macro "0" unbinds; label: of a selection list's key), the
  ** line that starts timer t ("" where none), a selection list's key and
  ** its label, the literal text (from its quote) a string operand holds,
  ** "" for none */
  int auswahl_home;
  std::string (*tastenkopf)(int nummer);
  std::string (*ereigniszeile)(const Bindung& b, const std::string& macro, const std::string& label);
  std::string (*timerzeile)(Uebersetzung& u, int t);
  std::string (*auswahltaste)(int taste, const std::string& label);
  std::string (*literal_im_text)(Uebersetzung& u, const std::string& text);

  /* the symbols of the target that #IF tests (GEN_UNIX, GEN_JAVA, ...) */
  void (*symbole)(Uebersetzung& u);
  /* the program's registries and settings (registries.cpp, tables.cpp,
  ** directives.cpp): a picture's name after the target's case rule (false:
  ** the run time carries the picture itself, it is not registered); the
  ** column of a system variable's forms (0 C, 1 C for Windows, 2 Java);
  ** the stack size that #STACK sets */
  bool (*bildname)(std::string& name);
  int (*systemvariablen_spalte)(const gen::Zustand& g);
  int& (*stapelgroesse)(gen::Zustand& g);
  /* the file built-ins */
  Dateifunktionen dateifunktionen;
};

extern const Zielformen kZielC;     /* emit_c.cpp */
extern const Zielformen kZielJava;  /* emit_java.cpp */

/* The table of the generation's target. */
inline const Zielformen& ziel(const gen::Zustand& g) { return g.z.java ? kZielJava : kZielC; }
/* The table of the compilation's target. */
inline const Zielformen& ziel(const Uebersetzung& u) { return ziel(u.g); }

/* Of a statement's two forms the one of the target's column. */
inline const char* form(const Uebersetzung& u, const char* c, const char* java) { return ziel(u).spalte == 0 ? c : java; }
template <typename T>
const T& form(const Uebersetzung& u, const T& c, const T& java) {
  return ziel(u).spalte == 0 ? c : java;
}

/* The line that names the current macro again (after a call), with the
** test aids on. */
void macroname_zeile(Uebersetzung& u);

/* The form with its placeholders %1 .. %9 replaced by the values. */
std::string form_einsetzen(const char* vorlage, const std::vector<std::string>& werte);

}  // namespace mc
