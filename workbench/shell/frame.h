/*
** The module frame of the workbench.
**
** Every module of the workbench (the main program zolmgen and the modules
** it calls: progzol1, progzol2, progkonv, progende, progpfad, progdatv ...)
** runs the way a generated module runs: its own mask-run variables, an
** entry, a mask switch, one set-up per mask, a refresh callback, a
** variable initialisation, a macro dispatcher and a nested mask call, all
** handed to the mask engine (__fles, __windowcall, the tab control). This
** file holds that frame once. A module is data: a ModulDef with its mask
** tables (MaskenDef: window, texts, boxes, fields with their descriptor
** strings and bound variables) and its macro table (number -> function),
** plus one Modul object that holds its run state. The frame turns the
** tables into the tables the engine reads and gives each module its own
** set of plain C callbacks (the engine calls them without a context), so
** the run time sees no difference from a generated module.
**
**   Modul m{def};                   the module's state, callbacks bound
**   modul_starten(m)                entry of a sub-program: macro 1, macro 2,
**                                   the mask loop; returns 1
**   macro_rufen(m, n)               CALL MACRO n; true: the caller ends
**   programm_rufen(m, "progzol1")   CALL PROGRAM with its save and restore;
**                                   true: the caller ends (endmenue)
**   programm_ende(m)                END inside a macro
**   maske_rufen(m, n)               a nested mask (the mask's own window)
**   fles(m, typ)                    the mask loop with the 33 arguments
**
** Guarantees:
**   - A module's variables (ModulDef::variablen) are created once per
**     program run; its masks are built anew on every mask switch and
**     refresh, from descriptor copies, so ENABLE_FIELD and DISABLE_FIELD
**     on a shown mask never change the tables.
**   - Every nested mask call puts back, when it returns, what it saved:
**     the current tables, the mask texts, the field-order lists (each mrf
**     entry holds exactly its text from before the call) and the mask-run
**     variables; a tab-page switch ends the page mask the ordinary way
**     (input-end flag and pseudo key 5004) and never jumps over C++ frames.
**   - CALL PROGRAM restores the caller's variables unless the called module
**     asked for the program end (endmenue), and always makes the caller's
**     refresh callback current again.
**
** Caveats:
**   - One thread. Modules nest by recursion; a module must not be entered
**     again while it runs (the generated modules cannot either).
**   - The frame holds at most kSlots modules with callbacks at a time; a
**     Modul must outlive every mask run, event binding and tab control
**     that holds its callbacks (modules are made once and kept).
**   - Mask numbers of a module are 1..n in the order of its table; 9999
**     is the mask of fields added at run time.
**   - Texts in the tables are code page 850 (write them with OEM()).
*/
#pragma once

#include <csetjmp>
#include <string>
#include <vector>

#include "zolm.h"

struct fles_felder;

namespace zshell {

struct Modul;

/* A macro of a module: it works on the module's variables and leaves its
** results in them and in sprung, nextfld, mnr and endmenue. */
using Macro = void (*)(Modul& m);

struct MacroEintrag {
  int nr;
  Macro macro;
};

/* A mask text at row, column (1-based). */
struct MaskenText {
  int zeile, spalte;
  const char* text;
};

/* A box of a mask: its descriptor and title, as __box takes them. */
struct MaskenBox {
  const char* beschreibung;
  const char* titel;
};

/* A field of a mask. The descriptor (the format of the mask engine) tells
** how the variable is bound: a number field of kind H takes `zahl`; a
** control or a hidden text field takes the string `*text` itself; every
** other field the character buffer of `*text` (a fixed-length variable).
** Check boxes and radio buttons take their caption from `*bezug` (a
** string), list and combo boxes their items (items separated by ";").
** Push buttons (B, P) get a variable of 127 characters holding
** `beschriftung` when the module's variables are created. */
struct MaskenFeld {
  const char* beschreibung;
  STRING* text = nullptr;
  double* zahl = nullptr;
  const char* steuerung = nullptr; /* control attribute string */
  STRING* bezug = nullptr;
  const char* beschriftung = nullptr;
};

struct MaskenDef {
  /* The window: rows x columns, frame and attribute, title and caption
  ** (zeilen 0: a full-screen mask that clears the windows down to the
  ** main window and shows the title as its heading); wy, wx its place
  ** (0, 0: where WINDOW puts it). */
  int zeilen, spalten, rahmen, attribut;
  const char* titel;
  int wy = 0, wx = 0;
  int roll_anf = 0, roll_end = 0; /* scroll region */
  int macro_vor = 0;              /* before display */
  int macro_nach = 0;             /* after display */
  const MaskenText* texte = nullptr;
  int texte_anzahl = 0;
  const MaskenFeld* felder = nullptr;
  int felder_anzahl = 0;
  const MaskenBox* boxen = nullptr;
  int boxen_anzahl = 0;
  int stv = 0, stvnr = 0;          /* master-data mode of the mask */
  const char* feldfolge = nullptr; /* own field order list ("3,1,2"), or none */
  int leermakro = 0;               /* the macro run in place of the input of a mask without fields */
  int datum = 0;                   /* 1: a full-screen mask shows the date right of its heading */
};

struct ModulDef {
  const char* name;        /* "zolmgen", "progzol1" ... */
  bool haupt;              /* the main program */
  const MaskenDef* masken; /* masks 1..n */
  int masken_anzahl;
  const MacroEintrag* macros;
  int macros_anzahl;
  /* Creates the module's variables (once per program run); may be null. */
  void (*variablen)(Modul& m);
  int addfields; /* fields that may be added to a mask at run time */
  /* The help text of a field (flag 1: a text to show), or null. */
  const char* (*hilfe)(int maske, int feld) = nullptr;
};

/* The tables of one mask as the engine reads them (1-based by field). */
struct Tabellen {
  std::vector<std::string> kopien; /* writable copies of the descriptors */
  std::vector<char*> feldatt, buttatt, feldvar;
  std::vector<int> frf1, frf2;
  std::vector<STRING> knopf; /* button captions (B, P) */
  int feldmax = 0, feldmax1 = 0;
};

/* The plain C callbacks of one module for the mask engine. */
struct Rueckrufe {
  int (*macros)(int);
  int (*masken)(int, fles_felder*);
  char* (*help)(int, int, int);
  int (*dform)(void);
  int (*calmsk)(int, int, jmp_buf, int, int);
  int (*calmsk_start)(int, int, void*, int, int); /* STARTFIELD's form */
};

constexpr int kSlots = 64;

/* The run state of a module: the variables of a generated module under
** their names. */
struct Modul {
  explicit Modul(const ModulDef& d);
  ~Modul();
  Modul(const Modul&) = delete;
  Modul& operator=(const Modul&) = delete;

  const ModulDef* def;
  Rueckrufe r{};
  int slot = -1;

  int mnr = -99, akt_mnr = 0, fenr = 1, sprung = 0, nextfld = 0, callmask = 0;
  int stv = 0, stvnr = 0, textmax = 0, feldmax = 0, feldmax1 = 0, feldattmax = 0;
  int rfeldmax = 0, repmax = 0, tabcon = 0, dispform = 0;
  int hsprung = 0, hmnr = 0, hfenr = 0, hdisp1 = 0, h_e_col = 0, hmwind = 0, hueb = 0, hendtast = 0;
  char** rollz = nullptr;
  int rollanf = 0, rollend = 0, rolla = 0, rolle = 0, rolly = 0;
  int funkma[44] = {};
  char* funkte[44] = {};
  std::vector<int> maskflag;                       /* 1..n */
  std::vector<char*> mrf;                          /* 1..n: field order lists */
  std::vector<std::string> mrf_kopie;              /* lists put back by a nested mask call */
  std::vector<Tabellen> tab;                       /* 1..n; tab[0] the mask 9999 */
  std::vector<char*> hfeldatt, hbuttatt, hfeldvar; /* staging of added fields */
  std::vector<char*> masktxt1, masktext;
  std::vector<std::string> textpos;
  /* the tables in force */
  char** feldatt = nullptr;
  char** feldvar = nullptr;
  char** buttatt = nullptr;
  int* frf = nullptr;
  int* frf2 = nullptr;
  int guard = 0; /* 99 once the variables exist */
  int startfld_aktiv = 0; /* STARTFIELD runs the fields added at run time */
};

/* ------------------------------------------------------------ the frame */

/* Variable initialisation (__ginit): the refresh callback and the key
** labels on every call, the variables once. */
int variablen_anlegen(Modul& m);
/* The mask switch (__masken): builds mask nr into the mask-run record f;
** 0, or -1 for an unknown mask. */
int masken(Modul& m, int nr, fles_felder* f);
/* The refresh callback (__dform). */
int dform(Modul& m);
/* The macro dispatcher (__macros). */
int macros(Modul& m, int nr);
/* The nested mask call (__calmsk); state given: a tab page. */
int calmsk(Modul& m, int nr, int hfrei, jmp_buf state, int warten, int exitmacro);
/* The help text callback (__help). */
char* hilfe(Modul& m, int maske, int feld, int flag);
/* Makes the tables of mask 0 (the fields added at run time) current. */
void tabellen_null(Modul& m);
/* The mask loop: __fles with the module's tables and callbacks. */
int fles(Modul& m, int typ);
/* WINDOWCALL of mask nr with an exit macro. */
int windowcall(Modul& m, int nr, int exitmacro);
/* The entry of a sub-program module; returns 1. */
int modul_starten(Modul& m);

/* ------------------------------------------------------------ statements of macros */

/* CALL MACRO nr: true when the calling macro must end (sprung or nextfld). */
bool macro_rufen(Modul& m, int nr);
/* CALL PROGRAM name (the registered module, programme.h): true when the
** calling macro must end (the program end was asked for). */
bool programm_rufen(Modul& m, const char* name);
/* END: in a nested mask or window call, or in a sub-program, it leaves
** the mask (sprung 1, mnr 0); in the main program it ends the program. */
void programm_ende(Modul& m);
/* A nested mask of the module run to its end (CALL MASK). */
int maske_rufen(Modul& m, int nr);
/* The current field goes back to where it was (a failed field check). */
void feld_bleibt(Modul& m);
/* Macro macro of m's table runs on the run-time event ereignis (a key or a
** list's event, gfunkma and gfunknr); macro 0 removes the binding, as
** ereignis_loesen does. */
void ereignis_binden(Modul& m, int ereignis, int macro);
void ereignis_loesen(int ereignis);
/* The standard key bar of a module's mask: the function keys and the
** bar's keys switched off (slots 1-10, 12-20, 24, 27, 28, 30, 31, 34-36,
** 38), the reference-manual key (the workbench's help-key label) in slot
** 37 on macro hilfe, which the help event 188 and the selection lists' key
** 22 run too, and "-----" in slot 39 on macro neu. The bar is not redrawn. */
void standard_tasten(Modul& m, int hilfe, int neu);

/* Statements that make string temporaries release them at the end of the
** scope, as a macro does after each such statement. */
struct Zwischenwerte {
  int h;
  Zwischenwerte() : h(hilf_frei) {}
  ~Zwischenwerte() { hilf_frei = fu_frei = h; }
  Zwischenwerte(const Zwischenwerte&) = delete;
  Zwischenwerte& operator=(const Zwischenwerte&) = delete;
};

/* Whether a check-box variable holds the character the mask engine
** stores for a ticked box. */
bool angekreuzt(STRING s);

/* Text helpers on run-time strings (code page 850). */
std::string text(STRING s);
std::string ohne_blanks(std::string s); /* both ends */
std::string ohne_blanks_hinten(std::string s);
void setzen(STRING s, const std::string& t);
/* A fixed-length variable (a field variable of a file) gets t cut or
** padded with blanks to its length. */
void fest_setzen(STRING s, const std::string& t);
/* The text upper-cased as UPPER$ does it (code page 850). */
std::string gross(const std::string& t);
/* The text lower-cased as LOWER$ does it (code page 850). */
std::string klein(const std::string& t);

/* PRINT t; on the screen: the text at the text cursor, without a line
** feed, in the PRINT settings (GR_PRINTFONT, GR_PRINTSTYLE,
** GR_PRINTFONTHEIGHT, GR_PRINT_TEXTCOLOR), wrapped at the window's edge. */
void drucken(const std::string& t);

}  // namespace zshell
