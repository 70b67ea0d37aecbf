/*
** The parameter file "zol4dat.dat": the workbench's program-wide settings,
** one value a line, 207 lines of code page 850 with CR LF, in the start
** directory (the folder current at the start; the configuration folder of
** the user when the start directory cannot be written).
**
** Every setting is known by its line. par::Zeile names each line; the
** enumeration below is the one table of the line numbers. The setting of
** line n is held as the text its line gets (werkbank().parameter[n]):
**
**   parameter(par::arbeitsverzeichnis)        the working directory
**   parameter_ja(par::piepton)                a J/N setting is "J"
**   parameter_zahl(par::drucklaenge)          a number setting (VAL)
**   parameter_zahl_setzen(par::zoom, 1.25)    stored as STRN$ writes it
**   taste(Tastentabelle::editor, 15)          entry 15 of a key table
**   generierte_farben()                       lines 28 + 29 + 30 joined
**
** Beside the lines: the directory history (lines 136..155) is
** werkbank().verzeichnis_historie, which the loader fills and the writer
** writes. Lines that are not used are written empty and never read.
**
**   parameter_laden()      the loading of progzol1 (defaults first)
**   parameter_schreiben()  the one writer every module uses: the whole
**                          file written anew through a temporary file
**                          renamed over the old one
**
** Guarantees:
**   - The writer writes 207 lines or nothing: a failed write ("Fehler"
**     with the error number " beim Schreiben von zol4dat.dat" in the error
**     box, " bei OPEN zol4dat.dat" when the file could not be made at all)
**     leaves the previous file whole, and the settings in memory unchanged.
**   - The value of an empty line is the one the table of lines gives (also
**     on a first start); the defaults (parameter_vorgaben) stand only where
**     no line was read, and differ from it in lines 22, 41, 116, 119, 188. Lines
**     3 and 4 (window depth, lock table) and the entries of the key tables
**     keep their defaults when their line is empty: a key entry is never
**     empty in a file the key dialogs wrote.
**   - A read error stops the loading with the error box ("Fehler", the
**     error number, " beim Lesen von zol4dat.dat"); the defaults stay.
** Caveats:
**   - Two workbenches started from one folder share the file; whichever
**     saves last wins.
*/
#pragma once

#include <string>

namespace zshell {

namespace par {

/* The lines of "zol4dat.dat". A range (key tables, colours, history) is
** named by its first line. */
enum Zeile : int {
  menuestil = 1,            /* menu and colour style switch, always 1 */
  arbeitsverzeichnis = 2,   /* working directory, with its separator */
  windowtiefe = 3,          /* "Maximale Windowtiefe" of generated programs */
  sperrtabelle = 4,         /* entries of their record-lock table */
  feld_blinken = 5,         /* presets of new mask fields: blink J/N */
  feld_sonderzeichen = 6,   /* special characters allowed J/N */
  feld_schreibweise = 7,    /* G upper, K lower, A all, P password */
  feld_zeichen = 8,         /* allowed input characters */
  feld_art = 9,             /* field kind M H D B P C R L S */
  feld_indexdatei = 10,     /* index file name */
  feld_variable = 11,       /* variable name */
  feld_schluessel = 12,     /* key number for paging, "0".."8" or blank */
  feld_darstellung = 13,    /* display attribute N D I M S U E */
  feld_vorzeichen = 14,     /* sign allowed J/N */
  feld_aenderbar = 15,      /* changeable J/N */
  feld_anzeige = 16,        /* show the content I always, A when entered */
  feld_autoende = 17,       /* end the input when full J/N */
  feld_macro_vor = 18,      /* macro before the input */
  feld_macro_nach = 19,     /* macro after the input */
  feld_hilfetext = 20,      /* help text */
  gen_hintergrund = 21,     /* generation presets: mask background N R I F */
  gen_fuellzeichen = 22,    /* fill character of empty positions */
  gen_testhilfe = 23,       /* test aid for macros J/N */
  gen_datumsformat = 24,    /* date format 1 2 3 */
  gen_datumstrenner = 25,   /* date separator */
  gen_folgepfad = 26,       /* drive and path of follow-up programs */
  gen_openmodus = 27,       /* open mode S M E */
  gen_farben = 28,          /* colours of generated programs: 28, 29, 30 */
  frei_31 = 31,
  frei_32 = 32,
  gen_escape = 33,          /* escape key E (ESC) or H (HOME) */
  frei_34 = 34,
  frei_35 = 35,
  ausgabegeraet = 36,       /* output device for printing, empty: printer */
  reserviert_37 = 37,       /* kept J/N, used by nothing */
  drucklaenge = 38,         /* print lines per page */
  gen_ziel = 39,            /* generation target number */
  drucklaenge_macros = 40,  /* minimum print lines of macro listings */
  piepton = 41,             /* beep on J/N */
  frei_42 = 42,
  frei_43 = 43,
  druck_steuerzeichen = 44, /* printer control characters, 3 digits each */
  auto_compilieren = 45,    /* compile after generation J/N */
  tasten_editor = 46,       /* full-screen editor keys 1..27: 46..72 */
  tasten_maskeneditor = 73, /* mask editor keys 1..23: 73..95 */
  tasten_programm = 96,     /* keys of generated programs 1..10: 96..105 */
  tasten_programm_12 = 106, /* their entries 12..16: 106..110 */
  gen_ganzzahlen = 111,     /* integer arrays S (SHORT) or L (LONG) */
  frei_112 = 112,
  frei_113 = 113,
  netzbetrieb = 114,        /* multi-user operation J/N */
  gen_feldgrenzen = 115,    /* check array bounds J/N */
  compiler_code = 116,      /* 0 8088 .. 5 Pentium */
  frei_117 = 117,
  obj_loeschen = 118,       /* delete object files after compiling J/N */
  optimieren = 119,         /* compile with optimisation J/N */
  quellen_loeschen = 120,   /* delete .c and .h after compiling J/N */
  werkbank_farben = 121,    /* the workbench's colour pairs, written only */
  versionsmarke = 122,      /* "1"; empty in a file of an older version */
  tasten_maskeneditor_24 = 123, /* mask editor keys 24..26: 123..125 */
  gen_meldungen = 126,      /* show generation messages J/N */
  befehl_zuletzt = 127,     /* statement last chosen in the statement help */
  feldstil = 128,           /* field style of the configuration, written only */
  zoom = 129,               /* font width of the screen fonts, written only */
  editor_suchtext = 130,    /* last search text of the full-screen editor */
  editor_ersetztext = 131,  /* its last replacement text */
  leer_132 = 132,
  leer_133 = 133,
  tasten_programm_11 = 134, /* key of generated programs, entry 11 */
  gen_schalter = 135,       /* J/N handed to the code generator */
  verzeichnisse = 136,      /* directory history 1..20: 136..155 */
  ressourcen_compiler = 156, /* "RC" or "WRC" */
  editor_fett = 157,        /* bold font in the full-screen editor J/N */
  druck_rand = 158,         /* left indent of printouts in mm */
  editor_rollbalken = 159,  /* scroll bar in the full-screen editor J/N */
  grafik_listendruck = 160, /* graphical list printing J/N */
  editor_einfuegen = 161,   /* insert mode of the full-screen editor 1/0 */
  editor_rot = 162,         /* red of the editor colours 4, 1, 2, 5, 6: 162..166 */
  editor_gruen = 167,       /* green: 167..171 */
  editor_blau = 172,        /* blue: 172..176 */
  leer_177 = 177,
  leer_178 = 178,
  leer_179 = 179,
  indexfeld_namen = 180,    /* index-file field names by 1 number, 2 name */
  leer_181 = 181,
  stack_dos = 182,          /* stack of generated MS-DOS programs */
  stack_win16 = 183,        /* of 16-bit Windows programs */
  maskendesigner = 184,     /* 1 graphics mode, 0 character mode */
  raster_zeigen = 185,      /* graphics designer: show the grid J/N */
  raster_abstand = 186,     /* "1 Zeile", "0.5 Zeilen", "0.25 Zeilen" */
  raster_linie = 187,       /* "1 Pixel", "2 Pixel" */
  return_loescht = 188,     /* RETURN deletes from the cursor J/N */
  auto_starten = 189,       /* start the program after compiling J/N */
  unterprogramme_binden = 190, /* link separately generated subprograms J/N */
  editor_farbe8 = 191,      /* red, green, blue of editor colour 8: 191..193 */
  recorder_datei = 194,     /* recorder file last edited */
  reserviert_195 = 195,     /* kept, used by nothing; blank becomes "1" */
  editor_zeilen = 196,      /* lines of the full-screen editor */
  syntax_automatik = 197,   /* syntax automatism J/N */
  on_error_index = 198,     /* ON ERROR statement of index files: 198, 199 */
  on_error_datei = 200,     /* of other files: 200, 201 */
  einrueckung_if = 202,     /* indentation of IF ... ENDIF */
  einrueckung_while = 203,  /* WHILE ... ENDDO */
  einrueckung_for = 204,    /* FOR ... ENDLOOP */
  einrueckung_case = 205,   /* CASE ... ENDCASE */
  masken_kopf = 206,        /* date and heading in the mask editor J/N */
  stack_win32 = 207,        /* stack of 32-bit Windows programs */
};

constexpr int kZeilen = 207;

}  // namespace par

/* How a line is read when the table says so. */
enum class Form {
  text,       /* taken as it stands (trailing blanks removed) */
  buchstabe,  /* the first character, or `leer` when the line is empty */
  eigen,      /* a rule of its own in the loader (numbers, keys, ...) */
  frei,       /* not used: written empty, ignored */
};

struct ParameterZeile {
  par::Zeile zeile;
  Form form;
  const char* leer; /* the value of an empty line (buchstabe) */
};

/* The table of lines 1..207: kParameterTabelle[n - 1] is line n. */
extern const ParameterZeile kParameterTabelle[par::kZeilen];

/* ------------------------------------------------------------ access */

std::string& parameter(par::Zeile z);
/* A J/N setting is "J" (its first character). */
bool parameter_ja(par::Zeile z);
void parameter_ja_setzen(par::Zeile z, bool ja);
/* A number setting: VAL of its text; set as STRN$ writes it (no leading
** blank, at most 15 significant digits, trailing zeros cut). */
double parameter_zahl(par::Zeile z);
void parameter_zahl_setzen(par::Zeile z, double wert);
/* The 28 characters of the colours of generated programs (seven pairs of
** two digits foreground, two digits background): lines 28 + 29 + 30. */
std::string generierte_farben();
void generierte_farben_setzen(const std::string& farben);
/* The number as STRN$ gives it ("17", "1.25", "-1"), and as STR$ gives
** it (a leading blank for a number that is not negative: " 28"). */
std::string zahl_text(double wert);
std::string zahl_str(double wert);

/* ------------------------------------------------------------ key tables */

enum class Tastentabelle { editor = 1, maskeneditor = 2, programm = 3 };

/* Entries of a table: 27, 26, 16. */
int tasten_anzahl(Tastentabelle t);
/* The line of entry i (1-based). */
par::Zeile tasten_zeile(Tastentabelle t, int i);
/* Entry i of the table in force (the editors' entries blank-padded to 10
** characters, those of generated programs as they are). */
std::string& taste(Tastentabelle t, int i);
/* The standard text of entry i, as the table holds it. */
std::string taste_standard(Tastentabelle t, int i);
/* The key dialogs' tables: the standard texts of table t into
** werkbank().tasten_standard[1..n] and the entries in force into
** werkbank().tasten_arbeit[1..n]. */
void tasten_vorgaben(Tastentabelle t);

/* ------------------------------------------------------------ load and save */

/* The full name of "zol4dat.dat" (startverzeichnis set). */
std::string parameter_datei();
/* The defaults of every setting and of the run-time switches that go with
** them (the configuration's field style, text font, button looks). */
void parameter_vorgaben();
/* The whole loading: defaults, the start directory, the file, the working
** directory's check (the question to create it), the run-time switches. */
void parameter_laden();
/* The working directory's check of a path: 0 and the checked path, or the
** check's result after its error box (none for a declined creation). */
int arbeitsverzeichnis_pruefen(std::string& pfad);
/* The caption of the generation button from the generation target
** (werkbank().generierung_knopf); unchanged while the target list is empty. */
void generierung_knopf_setzen();
/* The workbench's colour pairs as the 28 digits of line 121, read from the
** run time's seven colour settings. */
std::string werkbank_farben_lesen();
/* The file's text as the writer writes it (207 lines, CR LF). */
std::string parameter_text();
/* Writes the file: 0, or the error number after the error box. */
int parameter_schreiben();
/* The write of the workbench's own (at its end, at a change of
** directory): as parameter_schreiben, but a file that met a read error
** when it was loaded is left as it is (0): its lines were not taken, and
** the defaults would replace them. A setting the developer saves in a
** dialog is written all the same. */
int parameter_sichern();

}  // namespace zshell
