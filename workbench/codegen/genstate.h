/*
** The generator state: what one generation run knows about its target, its
** options and the program being generated, and the lists that the macro
** compiler extends while it translates.
**
** A generation run works on one instance that its owner (the tool that
** generates, the workbench's generation set-up, a test) holds and hands to
** every routine: the run fills it (target, options, program), the macro
** compiler reads and extends it, the emitters write the lists out
** afterwards. No routine reaches a state of its own accord, so two runs in
** one process, each on its own state with its own sources and outputs,
** never meet.
**
** Guarantees:
**   - ziel_auswerten() derives every target switch from the target number
**     alone; nothing else sets them.
**   - programm_zuruecksetzen() gives every per-program list and directive
**     setting its start value; lauf_zuruecksetzen() also empties what lives
**     for a whole run (program list, user functions, link libraries,
**     picture registries).
** Not guaranteed: anything about files; the state holds no file handles
** (output goes through writer.h, descriptions through sources.h).
*/
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gen {

struct Quellen;
struct Ausgabe;
struct Laufdateien;

/* Generation modes: 6 writes the program, 3 only translates the macros;
** 4 is set by the compiler while it shows a faulty line. */
constexpr int kGenerieren = 6;
constexpr int kNurPruefen = 3;
constexpr int kFehlerzeile = 4;

/* Status of the current program. */
constexpr int kStatusOk = 0;
constexpr int kStatusSchreibfehler = 1;
constexpr int kStatusFehler = 2;
constexpr int kStatusAbbruch = 3;

/* Switches of a target number (all 0 except those the number sets). */
struct Ziel {
  bool java, zweischicht, applet, watcom, watcom_extender, turbo_c, borland_dos, win32,
      watcom_win32, borland_windows, windows, ms_dos, dos, ms_windows, unix;
};

/* Settings that the directives of the macros change, written into the
** generated program after the macros; start values per program. */
struct Programmoptionen {
  int gr_color_window, gr_maxicons, gr_icon_right, gr_iconsize_y, gr_iconsize_x,
      gr_iconsize_rand, gr_iconsize_y_max, gr_iconsize_x_max, gr_mainsize_y, gr_mainsize_x,
      gr_pixel_y, gr_pixel_x, gr_mainpos_y, gr_mainpos_x, gr_menue, gr_sizemax, gr_no3d,
      gr_noini, gr_comboboxheight, gr_nominimize, gr_nomaximize, gr_nothickframe,
      gr_noiconstretch, gr_noconfig, gr_center_icons, zolm_standard, zo_ansi, zo_charset,
      zo_change_filetype, addfields;
  std::string gr_header;        /* the literal with its quotes */
  bool header_gesetzt;
  std::string gr_ini_filename;  /* a C literal, default "" */
  std::string gr_icon;
  bool programm_icon;
  std::string iconspace;        /* declaration of the icon-gap table */
  int java_fonthoehe;
  bool java_ohne_hauptrahmen;
  bool dbase_tabellen;          /* cleared by NODBASEGEN */
  bool laufzeit_indexdateien;   /* ADD_INDEXFILE used */
  bool recorder;
  bool trace;                   /* TRACEON used: the program needs macname */
};

/* One helper variable of the program. */
struct Hilfsvariable {
  std::string name;
  int art;            /* 1 string, 2 floating, 3 integer, 4/5 string kinds */
  int laenge;         /* largest declared length */
  int feldmarke;      /* -1 none, 0 a blank (array without DIM), 1 DIM text */
  std::string feldtext;
  bool haupt;         /* belongs to the main program */
};

/* A table of names by their number, looked up by any text (string or
** string_view) without a copy of it. The names are short: FNV-1a over
** their bytes costs less than the library's general string hash. */
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const {
    uint64_t h = 14695981039346656037ull;
    for (const char c : s) {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ull;
    }
    return static_cast<size_t>(h);
  }
};
using Namensindex = std::unordered_map<std::string, int, TextHash, std::equal_to<>>;

/* The first eight bytes of a name in one number (the bytes past a shorter
** name zero): the name indexes compare it before the name itself. */
inline uint64_t namensanfang(std::string_view n) {
  uint64_t w = 0;
  std::memcpy(&w, n.data(), n.size() < 8 ? n.size() : 8);
  return w;
}

/* The helper variables by name: an open-addressed table of their numbers
** (0 marks a free slot), at most half full. A slot keeps the length and
** the first eight bytes of the name, so that a short name is found by
** comparing two numbers; a longer one is compared with the name in the
** table of the variables (names.cpp). */
struct Hvarplatz {
  uint64_t anfang = 0;
  size_t laenge = 0;
  int nr = 0;
};
struct Hvarindex {
  std::vector<Hvarplatz> plaetze;
  size_t anzahl = 0;
};

struct Lokale {
  std::string name;
  int art;
};

/* One logical file of the program. */
struct Datei {
  std::string name;      /* 8 characters */
  char art;              /* E, D, C, B, O */
  int satzlaenge;
  std::string physisch;  /* 64 blanks until the file-name step */
  char zugriff;          /* blank, "R" read-only, ... */
  int benutzt;           /* 0 not used, 1 read, 2 read and written */
  bool aus_gd = false;   /* path and access came from a GD record */
  int felder = 0;        /* highest field number (counted by __gdinit) */
  std::string schluesseltypen = std::string(21, ' '); /* key type digit per key */
};

/* One user function (FUNCTION FNname). */
struct Funktion {
  std::string name;
  std::string signatur;  /* return type then one character per parameter */
  bool unterprogramm;    /* first seen in a sub-program */
};

struct Programmeintrag {
  std::string name;  /* 8 characters, upper case */
  int haupt;         /* entry of the main program, 0 for a main program, -1 a
                     ** sub-program on the developer's request */
  char status;       /* blank, "*" failed */
  char option7 = 'N';  /* option 7 of the run when the entry was generated */
  int grafiken = 0;    /* graphics counted while its macros were translated */
  bool odbc = false;   /* its macros use ODBC statements (the build links ODBC) */
};

/* A mask of the description: its number, the counter the emitters keep
** for it (its number of field records) and its option letter (UE position
** 98); whether one of its fields has a help text. */
struct Maske {
  int nummer;
  int zaehler;
  char option;
  bool hilfe = false;
};

/* What the C emitters count while they write a program, for its header:
** the sizes of the tables the header declares. */
struct Cwerte {
  int feldzahl_max = 0;      /* fields of the largest mask */
  int maskentexte_max = 0;   /* largest text counter of a mask */
  /* reports: fields, lines, group-change, sum, X, I and A fields */
  int rep_felder = 0, rep_zeilen = 0, rep_gruppen = 0, rep_summen = 0, rep_x = 0, rep_i = 0, rep_a = 0;
  int schluessel_max = 0;    /* longest key of a file */
  int satzlaenge_max = 0;    /* longest record of a file */
  int dbase_felder = 0;      /* fields of the largest dBASE field table */
  bool laufzeitfelder = false; /* the mask switch wrote mask 9999 */
  int steuertasten[32] = {};   /* control-key table, 1..31 */
  int funktionstasten[17] = {}; /* function-key table, 1..16 */
};

/* The tables of the file-name step that the generation set-up shows:
** rows 1..anzahl (index 0 unused). */
struct DateinamenTabellen {
  std::vector<std::string> zugriff, pfade, namen, nutzung;
  int anzahl = 0;
};

/* The arguments of a generation run, in the order in which the generation
** set-up passes them to generieren (numbers in the comments). */
struct Argumente {
  int modus = kGenerieren;              /* 1: 6 generate, 3 macro check */
  int* fehler_zeile = nullptr;          /* 2..4: for the compiler's error display */
  int* fehler_spalte = nullptr;
  std::string* fehler_macro = nullptr;
  int macro_kanal = 0;                  /* 5: channel of "zolmmlib.mcr" */
  int ziel = 21;                        /* 6 */
  int lotabmax = 100;                   /* 7: record-lock table of the program */
  int windmax = 20;                     /* 8: highest window number */
  std::string programm;                 /* 9 */
  std::string einstellungen;            /* 10: colours, options 8..13, access, G2 */
  std::string tasten[16];               /* 11: key texts, 10 characters each */
  std::string pfad;                     /* 12: path prefix */
  std::string optionen;                 /* 13: 21 one-letter options */
  std::string indexdateien;             /* 14: 8 names of 8 characters */
  std::string version;                  /* 15 */
  DateinamenTabellen* dateinamen = nullptr; /* 16..20 */
  std::string schalter;                 /* 21: 86 switches, blank = off */
  std::string hauptprogramm;            /* 22 */
  std::string dll_konvention = "J";     /* 23: "N" = plain calling convention */
  int antwortdateien = 0;               /* 24: 0 resets the response-file counter */
  std::string g2;                       /* 25 */
  int stack_dos = 0, stack_win16 = 0, stack_win32 = 0; /* 26..28 */
  std::string bildendung;               /* 29: characters 2..4 are kept */
  int java_heap = 0;                    /* 30: 0 = "128" */
  int java_speicher = 0;                /* 31: 0 = "64" */
  std::string server_host;              /* 32 */
  int* ergebnis = nullptr;              /* 33 */
};

/* What a request to the description libraries answers (sources.h): the
** engine's result pair, 0 0 when it was done. An error report that
** follows a failed request shows the pair (gen_fehler). */
struct Antwort {
  int ok1 = 0, ok2 = 0;
  bool ok() const { return ok1 == 0 && ok2 == 0; }
};

/* Request and answer fields of hvar_nummer (names.h). */
struct HvarAnfrage {
  int art = 2;          /* in: kind of the use; out: the variable's kind */
  int deklariert = 0;   /* in: the use declares it; out: a declared string */
  int laenge = 0;       /* in: declared length (999 = variable) */
  int feld = -1;        /* in: -1 none, 0 plain, 1 set the DIM text; out: -1, 0, 2 */
  std::string arbeitstext; /* the DIM text for feld 1 */
  bool haupt = false;   /* in: register for the main program */
  bool global_zuerst = false; /* in: an array variable of this name wins over locals */
  /* out */
  std::string c_name;
  size_t nummer_ab = 0; /* where the variable's number begins in c_name */
  /* The variable's number as text: the end of c_name, "" before a lookup. */
  const char* nummer_text() const { return c_name.c_str() + nummer_ab; }
  bool name_gebaut = false;
};

struct Zustand {
  /* run */
  int modus = kGenerieren;
  int status = kStatusOk;
  int ziel = 21;
  Ziel z{};
  std::string optionen = std::string(21, 'N'); /* option n is optionen[n-1] */
  bool unbeaufsichtigt = false;   /* unattended generation: never wait for a key */
  std::string fehlerliste = "zolmerr.dat";
  int eigene_fehler = 0;          /* errors (not warnings) this run gave the error list since it was made */
  std::string esc_text;
  Argumente arg;                  /* the caller's choices (pointers not kept) */
  std::string pfad;               /* path prefix of every file of the run */
  int antwortdatei_zaehler = 0;   /* response files of the compile batch */
  std::string version_text;       /* "V" + the caller's version */
  std::string uhrzeit;            /* time of day of the program's generation */
  std::string bildendung = "GIF", java_heap = "128", java_speicher = "64", server_host = "localhost";
  bool umbrechen = true;          /* the line writer breaks long lines */
  int programme_mit_fehler = 0;   /* programs of the run that failed */
  std::vector<Programmeintrag> letzte_programmliste; /* the list as the run ended */
  bool abgebrochen = false;       /* the run was stopped with ESC */

  /* program */
  std::string programmname = "        ";  /* 8 characters */
  std::string basisname;                  /* file base name, lower case */
  std::string java_klasse;                /* class name of a Java program */
  std::string java_hauptklasse;           /* its main program's class name */
  int grafiken = 0;                       /* graphics counted in the macros */
  std::string beschreibung_offen;         /* path of the open description */
  bool unterprogramm = false;
  std::string hauptprogramm = "        ";  /* 8 characters */
  char ganzzahlbreite = 'L';
  char home_taste = 'H';             /* "E": the home key gives ESC */
  std::string farben[7];             /* colc coln coli cold colm colu colme: 4 digits each */
  std::string tasten[16];            /* key texts of the program */
  std::string folgeprogramm = "        ";   /* CH */
  std::string macro_vorher = std::string(32, ' ');  /* VI */
  std::string macro_nachher = std::string(32, ' '); /* IM */
  char dezimalpunkt = ',';           /* DP */
  std::string indexdateien = std::string(64, ' ');  /* IX */
  std::string g2 = std::string(64, ' ');            /* path of the follow-up program */
  std::string gg_satz;               /* the GG record as read (kept on rewriting) */
  std::string maske_mm = std::string(32, ' '), maske_m2 = std::string(32, ' ');
  /* per-program options of the set-up's dialog (gen_optionen) */
  std::string dialog_optionen;
  std::string dialog_g2;
  bool dialog_gesetzt = false;
  std::string ue_satz;               /* the mask header read last */
  int ue_zeilen_24 = 24;             /* the larger of its line count and 24 */
  std::string rr_satz;               /* the report header read last */
  int report_breite = 0;
  std::vector<Maske> masken;
  std::vector<int> reports;
  /* The changes of the program's description that one step of the
  ** generation makes as one unit (the file names' records, written by
  ** dateinamen_generieren): while offen, writes and deletes of library 3
  ** are gathered by key 1 (the last change of a key counts; satz empty: a
  ** delete) and carried out at its end all at once (sources.h, einheit). */
  struct Einheit {
    bool offen = false;
    std::vector<std::pair<std::string, std::string>> aenderungen; /* key 1, record or "" */
  };
  mutable Einheit einheit;
  bool macros_anzeigen = false;      /* the compiler shows every source line */
  bool fortschritt_je_macro = false; /* a progress line per macro */
  Programmoptionen p{};
  int stack_dos = 0, stack_win16 = 0, stack_win32 = 0;

  /* where the state reads and writes: the sources and outputs registered
  ** for it (sources.h, writer.h); a new run keeps them */
  const Quellen* quellen = nullptr;
  const Ausgabe* ausgaben[3] = {nullptr, nullptr, nullptr};
  /* the output files of the program being generated: the generation
  ** run's own (workbench/genrun), set while it runs */
  Laufdateien* laufdateien = nullptr;

  /* line writer: indentation, the output written to, the FUNCTION body
  ** collected apart, the error number of the last failed write and the
  ** file it failed on (empty when the writer does not know it) */
  int einrueckung = 0;
  bool funktionsrumpf = false;
  int ausgabe_gewaehlt = 0;
  std::vector<std::string> rumpf;
  int schreibfehler = 0;
  std::string schreibfehler_datei;
  std::string zeilenpuffer;  /* one line with its indentation and line end */

  /* name tables of the program */
  std::vector<std::string> macros;  /* 32 characters each */
  std::unordered_map<std::string, int> macro_index;
  std::vector<Hilfsvariable> hilfsvariablen;
  Hvarindex hvar_index;
  /* "mainprog.h_" and the number, by number - 1, made on first use: a
  ** helper variable's C name is its end (its whole for a Java main-program
  ** variable), so a lookup copies it instead of converting the number */
  std::vector<std::string> hvar_namen;
  std::vector<Lokale> lokale;
  int lokal_basis = 0;
  bool lokale_aktiv = false;        /* the locals of a FUNCTION are being translated */
  std::vector<Datei> dateien;
  /* the ZOLMDLIB records of the fields named so far, by file (8
  ** characters) and field (20): a macro names the same fields again and
  ** again, and each lookup in the library is a request to the engine;
  ** emptied with the file list and at each compilation's start
  ** (feldsaetze_vergessen, names.h) */
  Namensindex feldsatz_index;
  std::vector<std::string> feldsaetze;
  int dateien_strings_benutzt = 0;  /* use mark of files named by string expressions */
  bool odbc_benutzt = false;        /* an ODBC statement occurred (the build links ODBC) */
  std::vector<std::string> hauptprogramm_dateien; /* a sub-program may use only these */
  std::vector<std::string> nicht_im_haupt_gemeldet;
  bool ruhig = false;               /* datei_nummer leaves description errors to the caller */
  struct Maskenvariable {
    std::string name;
    int art, laenge;
    std::string anfang;
  };
  std::vector<Maskenvariable> maskenvariablen;
  std::vector<std::string> textpool;
  Namensindex textpool_index;
  int reporttexte = 0;
  std::vector<std::string> java_texte;
  std::unordered_map<std::string, int> java_text_index;

  /* lists the compiler extends */
  std::vector<Funktion> funktionen;
  int funktionen_vom_haupt = 0;     /* taken from the main program's description */
  std::vector<int> dialogliste;
  std::vector<Programmeintrag> programmliste;
  int aktuelles_programm = 1;
  std::string programm_icon;        /* entry 0 of programm_icons */
  std::vector<std::string> programm_icons, button_bilder, cursor_dateien;
  std::vector<std::string> linklibs;
  bool maskenaufruf_benutzt = false, maskentitel_benutzt = false, erweitert_java = false;
  /* the sub-programs the macros call (CALL name), lower case, each once:
  ** the header declares their entry routines */
  std::vector<std::string> aufgerufene_unterprogramme;
  /* what the translated macros use, for the emitters after them: fields
  ** added at run time (STARTFIELD), menus, the report extension (the name
  ** tables), the mask field names */
  bool laufzeitfelder_benutzt = false, menues_benutzt = false, reporterweiterung_benutzt = false,
       feldnamen_benutzt = false;

  /* the C emitters' counts for the header */
  Cwerte c;
};

/* Once at the workbench's start: the file engine writes the records of
** the description libraries without testing them for NUL characters, as
** the workbench's records need. Returns 1. */
int gen_init();
/* A fresh run for a target: every field at its start value (the
** registered sources and outputs aside), the target's switches set, every
** list empty. */
void lauf_beginnen(int ziel, Zustand& zustand);
/* The window settings that the directives change, at their start values. */
void fensterwerte_zuruecksetzen(Zustand& zustand);
/* The per-program lists of the emitters (masks, reports, dialogs, mask
** variables, usage marks) emptied; name tables and files stay. */
void zaehler_zuruecksetzen(Zustand& zustand);
/* The switches, the line end and the family of g.ziel. */
void ziel_auswerten(Zustand& zustand);
/* Option n (1..21) of the option string. */
char option(int n, const Zustand& zustand);
/* The per-program lists and the directive settings at their start values. */
void programm_zuruecksetzen(Zustand& zustand);
/* programm_zuruecksetzen and what lives for a run. */
void lauf_zuruecksetzen(Zustand& zustand);
/* Releases the name tables of the program; with alles also the user
** functions (a, b as the generation run passes them). */
int gen_speicher_frei(int alles, int java, Zustand& zustand);

/* Text helpers shared by the generator and the compiler. */
std::string ohne_endblanks(std::string_view s);
std::string auffuellen(std::string_view s, size_t n);  /* cut or blank-padded to n */
/* n characters from 0-based pos, blank-padded where s is shorter. */
std::string stelle(std::string_view s, size_t pos, size_t n);
/* A number zero-filled to exactly n digits (the lowest digits kept). */
std::string ziffern(long wert, int n);
/* ASCII letters in lower / upper case. */
std::string klein(std::string_view s);
std::string gross(std::string_view s);

}  // namespace gen
