/*
** The generator state: what one generation run knows about its target, its
** options and the program being generated, and the lists that the macro
** compiler extends while it translates.
**
** One instance, `gen::g`, global to the workbench as the generator is. The
** generation run fills it (target, options, program), the macro compiler
** reads and extends it, the emitters write the lists out afterwards.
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

#include <string>
#include <unordered_map>
#include <vector>

namespace gen {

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
};

/* One user function (FUNCTION FNname). */
struct Funktion {
  std::string name;
  std::string signatur;  /* return type then one character per parameter */
  bool unterprogramm;    /* first seen in a sub-program */
};

struct Programmeintrag {
  std::string name;  /* 8 characters, upper case */
  int haupt;         /* entry of the main program, 0 for a main program */
  char status;       /* blank, "*" failed */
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
  std::string nummer_text;
  bool name_gebaut = false;
  std::string meldungsname;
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
  std::string esc_text;

  /* program */
  std::string programmname = "        ";  /* 8 characters */
  bool unterprogramm = false;
  std::string hauptprogramm = "        ";  /* 8 characters */
  char ganzzahlbreite = 'L';
  bool macros_anzeigen = false;      /* the compiler shows every source line */
  bool fortschritt_je_macro = false; /* a progress line per macro */
  Programmoptionen p{};
  int stack_dos = 0, stack_win16 = 0, stack_win32 = 0;

  /* line writer */
  int einrueckung = 0;
  bool funktionsrumpf = false;

  /* name tables of the program */
  std::vector<std::string> macros;  /* 32 characters each */
  std::unordered_map<std::string, int> macro_index;
  std::vector<Hilfsvariable> hilfsvariablen;
  std::unordered_map<std::string, int> hvar_index;
  std::vector<Lokale> lokale;
  int lokal_basis = 0;
  bool lokale_aktiv = false;        /* the locals of a FUNCTION are being translated */
  HvarAnfrage hv;
  std::vector<Datei> dateien;
  int dateien_strings_benutzt = 0;  /* use mark of files named by string expressions */
  std::vector<std::string> hauptprogramm_dateien; /* a sub-program may use only these */
  std::vector<std::string> nicht_im_haupt_gemeldet;
  bool ruhig = false;               /* datei_nummer leaves description errors to the caller */
  std::string dateiname = "        "; /* request of datei_nummer and dateifeld */
  std::string feldname = std::string(20, ' ');
  std::string java_dateiobjekt;
  std::string satz;                 /* the description record read last */
  std::string c_name;               /* reference left by dateifeld */
  std::string feldindex_text;
  std::string meldungsname;
  std::string aktueller_feldsatz;   /* the mask-field record an emitter works on */
  struct Maskenvariable {
    std::string name;
    int art, laenge;
    std::string anfang;
  };
  std::vector<Maskenvariable> maskenvariablen;
  std::vector<std::string> textpool;
  std::unordered_map<std::string, int> textpool_index;
  int reporttexte = 0;
  std::vector<std::string> java_texte;
  std::unordered_map<std::string, int> java_text_index;

  /* lists the compiler extends */
  std::vector<Funktion> funktionen;
  std::vector<int> dialogliste;
  std::vector<Programmeintrag> programmliste;
  int aktuelles_programm = 1;
  std::string programm_icon;        /* entry 0 of programm_icons */
  std::vector<std::string> programm_icons, button_bilder, cursor_dateien;
  std::vector<std::string> linklibs;
  bool maskenaufruf_benutzt = false, maskentitel_benutzt = false, erweitert_java = false;
};

extern Zustand g;

/* A fresh run for a target: every field at its start value, the target's
** switches set, every list empty. */
void lauf_beginnen(int ziel);
/* The switches, the line end and the family of g.ziel. */
void ziel_auswerten();
/* Option n (1..21) of the option string. */
char option(int n);
/* The per-program lists and the directive settings at their start values. */
void programm_zuruecksetzen();
/* programm_zuruecksetzen and what lives for a run. */
void lauf_zuruecksetzen();
/* Releases the name tables of the program; with alles also the user
** functions (a, b as the generation run passes them). */
int gen_speicher_frei(int alles, int java);

/* Text helpers shared by the generator and the compiler. */
std::string ohne_endblanks(std::string_view s);
std::string auffuellen(std::string_view s, size_t n);  /* cut or blank-padded to n */

}  // namespace gen
