/*
** progprog: the program description manager of the workbench. The main
** menu calls it with menuewahl 41 ("Verwalten Programm-Beschreibungen");
** 42, 43, 44 and 5 are the print, copy, reorganisation and check masks of
** the same module.
**
**   progprog()          the module's entry (CALL PROGRAM "progprog")
**   verwaltung()        the module's variables, shared by its parts
**   modul()             its frame state (workbench/shell/frame.h)
**
** The module works on one program description at a time: the three files
** name.pgm, name.pgi and name.zol (lower case) in the working directory,
** open as logical file 3 (ZOLMPRGM) between the program name's check and
** the next input of a program name. Its main mask edits the program's
** records (PB, VI, IM, CH, DP, IX) and the header of one mask (UE, MB, MM,
** M2), and is the hub to the mask designer (progmask), the dialog manager
** (progdial, modes 8 and 9 in werkbank().menuewahl), the macro editor
** (progfull) and the report designer; each is reached by name through the
** workbench's table of modules.
**
** Its parts:
**   progprog.cpp     the frame, the mask, start, keys, title, directory
**   programm.cpp     fields 1-14: name rules, open, history, the records
**   maskenkopf.cpp   fields 15-30: the mask header, the designer call
**   pflege.cpp       copying and deleting masks and descriptions, the
**                    program and mask lists, the dialog manager's start
**   aktionen.cpp     masks 4 and 5: copying a program or a mask into
**                    another program, directory or number; the rebuild
**                    of a description's index
**   pruefmaske.cpp   mask 2: every mask and report of a program run
**                    through its designer's check, in number order
**   druckmaske.cpp   mask 3: the listing of a mask or of the whole program
**                    through progdruk (beschreibung.cpp, progdruk.h)
**
** Guarantees:
**   - A name becomes a path only when it is 1 to 8 letters or digits: no
**     name reaches a file outside the working directory.
**   - A mask that is being created is written only when its heading field
**     is left; a header is rewritten only when it changed.
**   - The history list never creates a description: it reads only those
**     whose three files exist.
**   - A description open for a change (the main mask and the program
**     check, from the program name's check to the next input of a program
**     name) holds its head record "PB" locked, through every read and
**     write of the module and of the designers it calls: another workbench
**     that opens it for a change, or deletes it, gets "Programm-Beschreibung
**     ist gesperrt" and the input stays in the program name. A description
**     without a head gets a blank one when it is opened for a change (a
**     blank head reads as none), and a blank description text keeps it.
**
** Texts are code page 850.
*/
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "workbench/descriptions/libraries.h"
#include "workbench/shell/frame.h"
#include "zolm.h"

namespace zprog {

/* Fields of the main mask, by their order. */
enum Feld : int {
  kFeldProgramm = 1,
  kFeldBeschreibung = 2,
  kFeldInitVor = 3,
  kFeldInitNach = 4,
  kFeldFolgeprogramm = 5,
  kFeldDezimalpunkt = 6,
  kFeldIndex1 = 7, /* .. 14 */
  kFeldMaske = 15,
  kFeldMaskenText = 16,
  kFeldMacroVor = 17,
  kFeldMacroNach = 18,
  kFeldWindow = 19,
  kFeldZeilen = 20,
  kFeldSpalten = 21,
  kFeldHintergrund = 22,
  kFeldRand = 23,
  kFeldRandfarbe = 24,
  kFeldDatum = 25,
  kFeldEditorDatum = 26,
  kFeldUeberschrift = 27,
  kKnopfLoeschen = 28,
  kKnopfDialoge = 29,
  kKnopfImport = 30,
};

constexpr int kMaxZeilen = 48;   /* rows of a mask at most */
constexpr int kMaxSpalten = 255; /* columns of a mask at most */

/* The module's variables: the fields of the main mask (run-time strings
** made once per workbench run; check boxes hold the mask engine's tick
** character) and the state of the module. */
struct Verwaltung {
  /* fields 1-14 */
  STRING programm = nullptr, beschreibung = nullptr, init_vor = nullptr, init_nach = nullptr,
         folgeprogramm = nullptr, dezimalpunkt = nullptr;
  STRING index[8] = {};
  /* fields 15-27 */
  double maskennr = 0, zeilen = 0, spalten = 0;
  STRING maskentext = nullptr, macro_vor = nullptr, macro_nach = nullptr, fenster = nullptr,
         hintergrund = nullptr, rand = nullptr, randfarbe = nullptr, datum = nullptr, editor_datum = nullptr,
         ueberschrift = nullptr;
  STRING fenster_text = nullptr, datum_text = nullptr, editor_datum_text = nullptr;
  std::string stammdaten, standardreport; /* SV and RP of the mask */

  /* the state of the module */
  bool offen = false;          /* the description is open as file 3 */
  bool fremd = false;          /* the last open for a change found it held by another program */
  bool erstanzeige = false;    /* the mask is shown the first time since the start */
  bool kopf_da = false;        /* the UE record of the mask number exists */
  bool vom_designer = false;   /* the mask designer has just returned */
  bool f11 = false;            /* F11 asked for the change of directory */
  bool pruefung = false;       /* the program check runs the main mask nested */
  int fehlerposition = 0;      /* caret position for the next field input */
  std::string hilfeseite;
  std::string kopfsatz;        /* the UE record being edited */

  /* the lists while they are shown (1-based) */
  std::vector<STRING> liste;
  std::vector<std::string> masken; /* "nr" 1 heading 1 description */
  /* the target of a mask copy inside the program (maske_kopieren) */
  double ziel_maske = 0;
  /* the copy mask: source and target directory (kept in the state file
  ** between calls) and the target program */
  STRING quelle = nullptr, ziel = nullptr, zielprogramm = nullptr;
  /* descriptions read by the program list since the start (its lazy
  ** reading is what keeps a long list fast) */
  long gelesen = 0;
};

Verwaltung& verwaltung();
zshell::Modul& modul();

/* aktionen.cpp: masks 2 to 5 appended to the module's masks, their
** variables, their macros. */
void aktionsmasken(std::vector<zshell::MaskenDef>& masken);
void aktionsvariablen();
extern const zshell::MacroEintrag kAktionsMacros[];
extern const int kAktionsMacrosAnzahl;

/* pruefmaske.cpp: mask 2, the program check, and its macros. */
zshell::MaskenDef pruefmaske();
extern const zshell::MacroEintrag kPruefMacros[];
extern const int kPruefMacrosAnzahl;

/* The module's entry. */
int progprog();

/* ------------------------------------------------------------ shared by the parts */

/* The working directory without trailing blanks (with its separator). */
std::string arbeitsverzeichnis();
/* The program name of the main mask without blanks. */
std::string programmname();
/* Whether name may become a file name of a description: 1 to 8 letters
** or digits. */
bool name_sicher(const std::string& name);
/* Opens the description of the current program as file 3 (created when
** missing): true when it is open. */
bool beschreibung_oeffnen();
void beschreibung_schliessen();
/* The description of the current program opened as file 3 for a change
** and its head held locked (see the guarantees): true when it is open.
** False when it cannot be opened, or when another program holds it
** (verwaltung().fremd; the description is closed again). The message is
** the caller's: oeffnen_fehler. */
bool zum_aendern_oeffnen();
/* The message of a failed zum_aendern_oeffnen: "Programm-Beschreibung ist
** gesperrt" in an error box, or "Fehler beim Öffnen der
** Programmbeschreibung" on the message line. */
void oeffnen_fehler();
/* Before the description name is deleted: its head held locked through
** a file number of its own, so that no other program opens it for a change
** meanwhile; false when another program holds it (the error box shown).
** loeschsperre_frei gives it back once the files are gone. */
bool loeschsperre(const std::string& name);
void loeschsperre_frei();
/* Whether all three files of the description name exist in the working
** directory. */
bool beschreibung_vorhanden(const std::string& name);
/* The PB text of the description name without creating it ("" when it has
** none or its files are missing). */
std::string beschreibungstext(const std::string& name);
/* A macro name: only "A"-"Z", "0"-"9" and "."; else the error box
** "Unzulässiges Zeichen in Macroname", its position remembered as the caret
** of the next input and the input kept in the field: false. */
bool macroname_pruefen(zshell::Modul& m, const std::string& name);
/* Whether a data file has a description ("#TYP" in ZOLMDLIB, file 1). */
bool datei_beschrieben(const std::string& name);
/* Redisplays field f of the main mask when it is shown. */
void zeigen(int f);
/* The text of a field variable. */
std::string feld(STRING s);
bool ja(STRING s);
void kreuz(STRING s, bool ja);
/* The F5 key and the caption of push button 28 by the part of the mask
** the input is in (mask part: "Löschen Maske"). */
void f5_binden(zshell::Modul& m);
/* Key slot bound to macro of the module, with its label (code page 850). */
void taste(zshell::Modul& m, int slot, int macro, const std::string& label);
void taste_aus(zshell::Modul& m, int slot);
/* The key string of a key put into the keyboard buffer. */
void tippen(STRING taste);
/* A number as the messages show it: a blank and the digits. */
std::string nummer(double n);

/* The program list: the chosen name, or "". */
std::string programm_auswaehlen(zshell::Modul& m, const std::string& aktuell);
/* The shell sort of the program list entries 1..count (programmliste_sortieren). */
void programmliste_sortieren(std::vector<std::string>& eintraege, int anzahl);
/* Every record of number nr deleted from file n: 0/0, or the failure. */
zdesc::Status nummer_loeschen(int n, int nr);
/* The files pfad + each ending deleted in the order given (a missing one
** passed over), stopping at the first failure: 0, or its error number. */
int dateien_loeschen(const std::string& pfad, std::initializer_list<const char*> endungen);

/* The macros of the parts (the module's macro numbers). */
void macro4_programm_vor(zshell::Modul& m);
void macro5_programm_nach(zshell::Modul& m);
void macro6_feld_vor(zshell::Modul& m);
void macro7_beschreibung(zshell::Modul& m);
void macro8_macro_vor(zshell::Modul& m);
void macro9_init_vor(zshell::Modul& m);
void macro10_init_nach(zshell::Modul& m);
void macro11_folge_vor(zshell::Modul& m);
void macro12_folge_nach(zshell::Modul& m);
void macro13_dp_vor(zshell::Modul& m);
void macro14_dp_nach(zshell::Modul& m);
void macro15_index_vor(zshell::Modul& m);
void macro16_index_nach(zshell::Modul& m);
void macro73_programmliste(zshell::Modul& m);
void macro74_historie(zshell::Modul& m);
void macro77_f5_text(zshell::Modul& m);
void macro78_name_pruefen(zshell::Modul& m);
void macro79_oeffnen(zshell::Modul& m);
void macro80_laden(zshell::Modul& m);
void macro81_historie_vorne(zshell::Modul& m);
void macro84_macroliste(zshell::Modul& m);
void macro85_macrohistorie(zshell::Modul& m);
void macro86_macroeditor(zshell::Modul& m);
void macro88_dateiliste(zshell::Modul& m);
void macro89_dateihistorie(zshell::Modul& m);
void macro105_reserviert(zshell::Modul& m);
void macro107_zeilen(zshell::Modul& m);
void macro108_tippen(zshell::Modul& m);
void macro121_historie_loeschen(zshell::Modul& m);
void macro144_macrohistorie_loeschen(zshell::Modul& m);
void macro146_dateihistorie_loeschen(zshell::Modul& m);

void macro17_maske_vor(zshell::Modul& m);
void macro18_maske_nach(zshell::Modul& m);
void macro20_maskentext(zshell::Modul& m);
void macro21_macrofeld_vor(zshell::Modul& m);
void macro22_mm_nach(zshell::Modul& m);
void macro23_m2_nach(zshell::Modul& m);
void macro24_window_vor(zshell::Modul& m);
void macro25_window_nach(zshell::Modul& m);
void macro26_groesse_vor(zshell::Modul& m);
void macro27_zeilen_nach(zshell::Modul& m);
void macro28_spalten_nach(zshell::Modul& m);
void macro29_farbe_vor(zshell::Modul& m);
void macro30_speichern(zshell::Modul& m);
void macro31_rand_vor(zshell::Modul& m);
void macro34_datum_vor(zshell::Modul& m);
void macro36_editor_datum_vor(zshell::Modul& m);
void macro37_ueberschrift_nach(zshell::Modul& m);
void macro65_werkzeug(zshell::Modul& m);
void macro90_maskenliste(zshell::Modul& m);
void macro91_naechste(zshell::Modul& m);
void macro92_vorige(zshell::Modul& m);
void macro94_kopf_speichern(zshell::Modul& m);
void macro95_datumregel(zshell::Modul& m);
void macro96_designer(zshell::Modul& m);
void macro125_m2_speichern(zshell::Modul& m);
void macro133_farben_setzen(zshell::Modul& m);
void macro134_maskeneditor_einstellungen(zshell::Modul& m);

void macro109_maske_kopieren(zshell::Modul& m);
void macro114_loeschen(zshell::Modul& m);
void macro115_dialoge(zshell::Modul& m);
void macro116_dialog_import(zshell::Modul& m);
void macro117_taste_ende(zshell::Modul& m);
void macro118_maskenauswahl(zshell::Modul& m);
void macro119_aus_liste_loeschen(zshell::Modul& m);
void macro129_maske_aus_liste_loeschen(zshell::Modul& m);
/* nummer_pruefen: a report or dialog with number nr in file n is named in
** an information window; true when nr is free of both. */
bool nummer_pruefen(int n, int nr);
/* The mask list of the program description open as file n (masken_liste):
** entries 1..count. */
std::vector<std::string> masken_liste(int n = zdesc::kZOLMPRGM);
/* The mask list of file n shown ("Masken"): the chosen number, or 0. With
** loeschen, F5 and Del delete the mask under the cursor from file 3; a
** list of another file (the copy's target) has no deletion. */
int masken_waehlen(zshell::Modul& m, int n, const std::string& programm, bool loeschen);

}  // namespace zprog
