/*
** The compiler state: one global record of a run of macro_compiler that
** every translator reads and writes, and the routines the translators
** share.
**
** Conventions every translator follows:
**   1. A translator is a function of its statement code; it returns 1 when
**      the statement was translated, -1 after it reported an error (the
**      statement loop then skips the rest of the line).
**   2. Errors go through compiler_fehler with a number 100..275 or 900.
**   3. Lines go through gen::zeile_schreiben only.
**   4. A translator clears hilf_frei_ruecksetzen and sprung_pruefen at its
**      start; the statement loop writes what they ask for afterwards.
**
** Source position: quellzeile holds the current line as a text record: 8
** digits (the next line's number, "00000000" on the last line) and the 80
** text characters, statement text from index 8. In the check of one
** expression the expression stands in it from index 0. Reading past its end
** gives the character 0, which every scanner takes as the line end.
**
** Texts are dynamic: a word or a joined literal has no length limit.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/macrocomp/compiler.h"

namespace mc {

/* ------------------------------------------------------------ source */

extern std::string quellzeile;
extern int spalte;
extern char zeichen;
extern int fehlerspalte;
extern std::vector<std::string> macro_zeilen; /* the text lines of the current macro */
extern bool macro_lesefehler;                 /* the lines end at a damaged record */
extern int naechster_satz;                    /* 1-based number of the next line, 0 none */
extern int zeilennummer;
extern std::string zeilennummer_text;
extern std::string anzeigezeile;
extern int macro_nr;
extern std::string macro_nr_text;
extern std::string macro_name;       /* 32 characters */
extern std::string macro_name_text;  /* "NAME" with quotes */

/* The character at index i of the line (0 at and past its end). */
inline char zeichen_bei(int i) {
  return i >= 0 && i < static_cast<int>(quellzeile.size()) ? quellzeile[static_cast<size_t>(i)] : 0;
}
inline bool beginnt_mit(const std::string& s, const char* anfang) { return s.rfind(anfang, 0) == 0; }
/* A Java text without the run-time object "zolmmain." in front. */
inline std::string ohne_java_objekt(const std::string& t) { return beginnt_mit(t, "zolmmain.") ? t.substr(9) : t; }
inline bool ist_buchstabe(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }

/* ------------------------------------------------------------ last token */

constexpr int kStringvariable = 1, kNumvariable = 2, kReserviert = 3, kZahl = 4, kLiteral = 5, kZeichen = 6;

extern std::string wort;
extern int wortlaenge;
extern int wortart;
extern int wort_index;
extern int wort_integer;
extern std::string operand_text;
extern std::string literal_text;
extern bool literal_roh;
extern std::string feld_laenge_text;
extern std::string feld_nachkomma_text;
extern int wort_datei;
extern std::string datei_objekt;     /* Java object of the file of a file field */
extern std::string feld_index_text;  /* the field's number in its file */
extern std::string arbeitstext;  /* digits of ziffern_lesen, names */

/* ------------------------------------------------------------ expression levels */

/* Level 0 holds the expression a statement asked for; every function
** argument and array index is translated one level deeper and appended
** to the level that contains it. */
constexpr int kEbenen = 100;
extern int ebene;
extern std::string ebenen_text[kEbenen];
extern int ebenen_typ[kEbenen];     /* 0 open, 1 string, 2 number */
extern int zahlklasse[kEbenen + 1]; /* 0 none, 1 integer, 2 floating */
extern int klammer_offen[kEbenen];  /* "(" of the level not yet closed */
extern bool verkettung[kEbenen];    /* a string "+" was met */
extern int zeiger_ebene;            /* level whose string arrives as "->p"; -1 none */
extern bool dll_argumente;          /* arguments of an external C function */
extern int funktionsargument_ebene; /* 1 + level of user-function arguments; 0 none */

/* ------------------------------------------------------------ output */

extern std::string anweisungstext;
extern std::string zeilenpuffer;  /* the label line prepared by the reader */
extern std::string vorspanntext;
extern std::string bedingungstext;

/* ------------------------------------------------------------ flags */

extern bool hilf_frei_ruecksetzen;
extern bool sprung_pruefen;
extern bool unerreichbar;
extern int marke_offen;
extern bool prolog_offen;
extern bool test_an;
extern bool pruefmodus;
extern bool fehler_im_macro;
extern bool fehler_gemeldet;
extern bool neustart;     /* the editor changed the macro: begin it again */
extern bool vorschau;     /* reading ahead (joined literals): no labels, no reports */

/* ------------------------------------------------------------ blocks, labels */

extern std::string blockpfad;
extern int blocknummer;
extern bool im_block;
extern int blockende_code;
struct Marke {
  std::string name;
  bool definiert;
  int block;
};
extern std::vector<Marke> markentabelle;
extern int markennummer;
extern std::string markenname;   /* the label name scanned last */
extern int marken_basis;         /* labels before a FUNCTION body */
extern int funktion_aktuell;

/* ------------------------------------------------------------ Java */

extern int java_durchgang;
extern bool goto_emulation;
extern bool java_vorlauf;
extern bool java_marke_gefunden;
extern int java_markenzaehler;

/* ------------------------------------------------------------ preprocessor */

struct Symbol {
  std::string name;
  int wert;
};
extern std::vector<Symbol> vorprozessor_symbole;
extern bool if_offen;
extern bool else_erlaubt;
extern bool rohzeilen;

/* ------------------------------------------------------------ check mode */

extern int pruef_art;
extern std::string pruef_eingabe;
extern int pruef_fehler;
extern int pruef_spalte;
extern std::string pruef_fehlertext;

/* ------------------------------------------------------------ tables */

constexpr int kSchluesselwoerter = 659;
constexpr int kSystemvariablen = 268;
constexpr int kAnweisungscodes = 327;

using Uebersetzer = int (*)(int code);
extern Uebersetzer anweisungs_tabelle[kAnweisungscodes];

/* Statement codes the driver knows by number. */
enum Code {
  kAND = 1, kDO = 17, kELSE = 18, kEND = 20, kENDCASE = 21, kENDDO = 22, kENDIF = 23, kENDLOOP = 24,
  kERASE = 26, kERROR = 27, kFOR = 30, kGOTO = 33, kIF = 34, kOF = 46, kOFREST = 48, kCASE = 5,
  kWHILE = 72, kLOCAL = 114, kFUNCTION = 115, kENDFUNC = 116, kTRACEON = 121, kTRACEOFF = 122,
  kDEFINE = 139, kJAVA = 283, kENDJAVA = 291, kNODBASEGEN = 120, kBUFFERS = 3, kCLOSE = 7, kDIM = 13,
  kFIELD = 29, kGET = 31, kPUT = 54, kSWAP = 68, kSHARED = 103, kRETURN = 117, kTHEN = 70, kON = 49, kDISABLE = 14,
  kENABLE = 19
};
constexpr int kMID = 17;        /* function code of MID$ */
constexpr int kGETSWITCH = 122; /* function code of GETSWITCH, handed to schalter_uebersetzen */

/* ------------------------------------------------------------ routines */

/* The target is Java (else C). */
bool java_ziel();

/* tables.cpp */
int schluesselwort_suchen();
int systemvariable_suchen();
int systemvariablen_tabelle();

/* errors.cpp */
int compiler_fehler(int nummer);
/* compiler_fehler, then -1: the translator's result after the error. */
inline int fehler_melden(int nummer) {
  compiler_fehler(nummer);
  return -1;
}

/* The name of a file operand at the scan position (error 148 when no
** letter stands there): its first and end column, and in *ausdruck whether
** it is a string expression that names the file at run time (more than 8
** characters, or "$" or "_" after them). */
int dateiname_abgrenzen(int* anfang, int* ende, bool* ausdruck);
/* The file named by the columns anfang..ende: its logical number (error
** 102 when there is none); the scan moves past the name. */
int benannte_datei(int anfang, int ende);

/* reader.cpp */
int zeile_lesen();
int if_direktive();
int if_bedingung();
int zeile_anzeigen(const std::string& text);
void kommentar_blanken(std::string& zeile, size_t ab);
/* Puts the reader before the first line of the current macro. */
void zurueckspulen();
struct Leseposition {
  std::string quellzeile, anzeigezeile, zeilennummer_text;
  int spalte, naechster_satz, zeilennummer;
  bool if_offen, else_erlaubt;
};
Leseposition position_merken();
void position_setzen(const Leseposition& p);

/* scanner.cpp */
int naechstes_zeichen();
int wort_lesen();
int name_lesen(int mit_raute);
int zahl_lesen();
int zeichenkette_lesen(int umwandeln);
int maskenfeld_lesen();
int wort_folgt(const char* w);
int zeichen_erwarten(char c);
int gleich_erwarten();
int komma_erwarten();
int klammer_auf_erwarten();
int klammer_zu_erwarten();
int ziffern_lesen();

/* driver.cpp */
/* Every slot the default translator, then the translators that exist. */
void anweisungs_tabelle_fuellen();
/* The state of the current macro as at its start, snapshots restored,
** the reader before its first line. */
void macro_neu_beginnen();
int anweisungen_uebersetzen();
int block_uebersetzen();
int macro_prolog();
int macro_epilog();
int marke_ausgeben();
int blockpfad_setzen(int ersetzen);
int java_marken_suchen(int c1, int c2, int c3);
int anweisung_unbekannt(int code);
/* The statement code of the reserved word just read, -1 for a function word. */
int wort_code();
/* Reports 131 for a statement after an unconditional jump: at macro level
** for the first one only, inside a block for each up to the next label or
** the block's end. */
void unerreichbar_pruefen();
/* A trace call for the line, with the statement code (0: assignment). */
void trace_schreiben(int code);

/* labels.cpp */
int marke_registrieren(int definition);
/* The label whose line is written now stands in the current block (its
** line may have been read ahead, before the block began). */
void marke_im_block();
int goto_uebersetzen(int code);
/* GOTO # and the field statements (screen.cpp). */
int maskensprung_uebersetzen(int code);
/* The button operand of a built-in function (CHANGE_BITMAP, RESET_BITMAP):
** "#.n" or "#m.#NAME" at the scan position, its text ("(int)(n),-1" or
** "field,mask index") appended to the current expression level. */
int feldoperand_uebersetzen();

/* directives.cpp */
int direktive_uebersetzen(int code);
bool ist_direktive(int code);
int symbol_wert(const std::string& name);

/* registries.cpp */
int icon_merken(std::string name, int programm_icon);
int button_bild(std::string name);
int cursor_merken(std::string name);
void backslash_entdoppeln(std::string& name);

/* expressions.cpp */
int ausdruck_uebersetzen(int typ, int modus);
/* A whole expression of the type (1 string, 2 number, 0 either) at level
** 0, its text into x. */
int ausdruck_text(int typ, std::string* x);
int teilausdruck_uebersetzen(int typ, int klammer);
int operand_uebersetzen();
int operatoren_uebersetzen();
int zahl_argument();
int ausgabe_anhaengen(const std::string& text);
/* The subscripts of an array element after its name (see expressions.cpp). */
struct Feldzugriff {
  std::string name;     /* the variable's name as written */
  std::string text;     /* its target text (Java bounds: the array) */
  int nummer = 0;       /* helper-variable number (C bound h_d_n) */
  bool drucktabelle = false; /* a print table: extent 255 */
  bool nummernmodus = false; /* Java by number: "," and ")" instead of "[" "]" */
  int konstant = -1;    /* the constant index of a mask field, -1 none */
};
int feldelement_uebersetzen(const Feldzugriff& f);
/* The position of the first ")" that closes a parenthesis opened before
** the text (string literals skipped), or the text's length. */
size_t fremde_klammer(const std::string& s);
/* System variables that are arrays: the file table (ZOLM_FILENAME$) and
** the print tables (PRTAB$, PRLEN), by their target text. */
bool ist_systemtabelle(const std::string& text);
bool ist_drucktabelle(const std::string& text);
/* "hilf_frei=fu_frei=hfrei;" after a C statement that used temporaries,
** then the jump test when the statement may end the macro. */
void temporaere_freigeben();
void sprungtest_schreiben(bool zuweisung);

/* variables.cpp */
int variable_uebersetzen(int art, int nummernmodus);
/* After a name was read: 117 for a system variable, 116 for a reserved
** word; 1 for any other name. */
int keine_reservierte_variable();
int macroname_lesen(int praefix, int nummer);
std::string farbattribut_nummer();
int ganzzahl_text(const std::string& text);

/* assignment.cpp */
constexpr int kZuweisung = 0, kGetchar = 1, kForStart = 2, kVerweis = 3, kInputKopf = 4, kSwapTeil = 5;
int zuweisung_uebersetzen(int modus);

/* declarations.cpp */
int dim_uebersetzen(int code);
int swap_uebersetzen(int code);
int field_uebersetzen(int code);
int get_put_uebersetzen(int code);
int close_uebersetzen(int code);
int buffers_uebersetzen(int code);
/* A name at the scan position (error 142 when none). */
int name_erwarten();
/* Appends a local variable (LOCAL, a FUNCTION's parameter) to the table of
** locals, at most 199; -1 with the generator's message when it is full. */
int lokale_anlegen(const std::string& name, int typ);

/* conditions.cpp: a condition (comparisons joined by AND and OR) after
** the text that bedingungstext already holds. */
int bedingung_uebersetzen();

/* blocks.cpp: the block statements and the ON ERROR block. */
int if_uebersetzen(int code);
int while_uebersetzen(int code);
int for_uebersetzen(int code);
int case_uebersetzen(int code);
/* The ON ERROR block after a file or channel statement; pflicht 0 for the
** statements whose block may be left out. */
int fehlerblock_uebersetzen(int pflicht);
/* Java: a goto loop around the block ahead when it holds a label before
** one of its end words (see blocks.cpp); its name, or "" for none. */
std::string java_schleife_oeffnen(int c1, int c2, int c3);
void java_schleife_schliessen(const std::string& name);
/* "hilf_frei=fu_frei=hfrei;" in C when temporaries, then the jump test when
** sprung: the lines that follow a statement's own line. */
void freigabe_und_sprung(bool temporaere, bool sprung);

/* functions.cpp: user functions. */
int funktion_deklarieren(int code);
int funktion_aufrufen();
int return_uebersetzen(int code);

/* options.cpp: ENABLE, DISABLE and the option of GETSWITCH. */
int schalter_uebersetzen(int code);
void icon_schalter(const std::string& slot, int code);

/* bindings.cpp: ON key or event. */
int on_uebersetzen(int code);
void tastentext_icon();

/* progcontrol.cpp: program, menu, report, strip and command statements. */
int steuerung_uebersetzen(int code);
int programmaufruf_uebersetzen(int code);
/* The return text of a Java statement that leaves the macro: "ret;" in a
** FUNCTION body, "-1;" elsewhere. */
std::string java_rueckgabe();
/* Puts a called (art 1: CALL, the name as typed) or chained (art 2: CHAIN,
** RUN, the literal from its opening quote) program on the generator's
** program list when the generation options ask for it; returns 1. */
int programm_merken(int art, const std::string& name);

/* files.cpp: the statements on the program's indexed data files. */
int dateianweisung_uebersetzen(int code);

/* channels.cpp: channel input and output, LSET/RSET, the scroll region. */
int open_uebersetzen(int code);
int input_uebersetzen(int code);
int print_uebersetzen(int code);
int lset_uebersetzen(int code);
int roll_uebersetzen(int code);

/* screen.cpp: BELL, positions, DISPLAY, jumps to masks and fields. */
int bell_uebersetzen(int code);
int showicons_uebersetzen(int code);
int cursor_uebersetzen(int code);
int display_uebersetzen(int code);
/* "#" and a field name of mask m: the field number in arbeitstext; radio
** 1 reads a radio button's selection character. */
int feldnummer_suchen(int maske, int radio);
/* "#" (error 194 when missing), then the scan at the next non-blank with
** fehlerspalte there. */
int raute_erwarten();

/* extended.cpp: the settings statements of fonts, styles, colours, windows,
** icons, cursors, menus and printer layout, and the program-service
** statements (services.cpp), one translator for all. */
int erweiterte_anweisung_uebersetzen(int code);
bool ist_erweiterte_anweisung(int code);

/* calls.cpp: CALL, CALLDIALOG, MACRO, the field jumps NEXTFIELD, QUIT,
** REPEAT and the screen, window and setting statements beside them. */
int call_uebersetzen(int code);

/* translators.cpp: the check of one expression, and the services that
** later parts of the compiler provide. Each service is a slot that its
** part fills; until then the slot reports that the construct cannot be
** translated yet and fails the program (status 2). */
int ausdruck_pruefen(int art);
extern int (*funktion_uebersetzen)();              /* built-in function call */
/* the arguments of a built-in CALL function (its name in lower case) */
extern int (*pseudofunktion_uebersetzen)(const std::string& name);
/* A function the compiler cannot translate yet: reported, -1. */
int funktion_fehlt();

/* callfunctions.cpp: the arguments of a built-in CALL function after its
** "(", up to and with the ")"; the whole statement into anweisungstext
** (empty where Java has no form of it). */
int call_funktion_uebersetzen(const std::string& name);
/* builtins.cpp: the built-in function call at the keyword just read. */
int eingebaute_funktion();
/* What C lacks altogether (ENCRYPT$, DECRYPT$, DATA_SERVER) is replaced
** or left out there; a line on the error list tells the program's author
** ("Warnung: NAME gibt es nur für Java, in C " + what follows); zeile is
** the statement's first line when it read on past it (0: the current one). */
void nur_java_warnen(const char* name, const char* folge, int zeile = 0);
void dienste_zuruecksetzen();

}  // namespace mc
