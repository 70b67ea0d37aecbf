/*
** progdatv inside: the module's state and the routines its source files
** share (progdatv.cpp the head of mask 1, navigation, deleting, the long
** description and the masks; liste.cpp the field list and list mode;
** schluessel.cpp the key editor, mask 2; aktionen.cpp masks 3 to 6:
** printing, copying, reorganising and the dBASE import).
**
** Macro numbers of the module:
**   1 shared defaults        2 start by menuewahl     3 working-directory line
**   4 keys off               5 return key (plain)     6 help page
**   7 mask redisplayed       8 F11                    9 click on row 1
**  10/11 file name           12/13 file type          14/15 description line
**  16 F2 files  17 F3  18 F4  19 F5  30 F6 keys  31 F7 history  32 F9 long text
**  33-35 the three buttons of mask 1
**  20-29 the five fields of a list line, before and after
**  40 F3  41 F4  42 F7 delete line  43 F8 insert line  44 F12 save
**  45 return key in list mode  46 PgUp  47 PgDn  48 line up  49 line down
**  50 menu in list mode  51 end in list mode
**  60/61 key part  62 case box  63 save key  64 leave  65 F2  66 F3  67 F4
**  68 F5  69 button F2
**  70/71 long description saved / cancelled
**  80 name field of masks 3-6 entered  81 name of masks 3, 4 left
**  82 print  83/84 directory fields of mask 4  85 F2 folders  86 F7 folders
**  87/88 target name  89 copy  90 name of masks 5, 6 left  91 reorganise
**  92/93 dBASE file field  94 dBASE file dialog  95 import  96 history entry deleted
**  97 nothing (the ESC event of the menu bar)
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/fileedit/feldliste.h"
#include "workbench/shell/feldregel.h"
#include "workbench/shell/frame.h"
#include "zolm.h"

namespace zdatv {

/* A visible line of the field list: its five field variables. */
struct Zeile {
  STRING name = nullptr, typ = nullptr, bemerkung = nullptr;
  double laenge = 0, dezimal = 0;
};

struct Datv {
  /* head of masks 1 and 2 */
  STRING name = nullptr, typ = nullptr, beschreibung = nullptr;
  double satzlaenge = 0, sekundaer = 0;
  /* the field list */
  Zeile zeile[kFenster + 1];
  Feldliste liste = leere_liste();
  int offset = 0;
  bool listmodus = false;
  bool exit_pruefung = false, menue_pruefung = false;
  std::string alter_name;
  int alte_laenge = 0, alter_dezimal = 0;
  /* the key table and mask 2 */
  Schluesseltabelle schluessel = tabelle_leer();
  int key = 0;
  STRING teil_name[10] = {};
  double teil_laenge[10] = {};
  int teil_nummer[10] = {};
  STRING kasten = nullptr, kasten_text = nullptr, label = nullptr;
  std::string teil_vorher;
  /* mask 7 */
  STRING langtext = nullptr;
  /* masks 3 to 6: output device, copy source and target, the dBASE file */
  STRING ausgabe = nullptr, quelle = nullptr, ziel = nullptr, zielname = nullptr, dbase = nullptr;
  /* the module */
  std::string hilfeseite;
  bool gesperrt = false;    /* the description's "#TYP" is held locked */
  bool ohne_k00 = false;    /* the missing-primary-key message is not shown */
  bool reorganisation = false;
  bool pfad_anfrage = false;
  char stil3[40] = "ZOLM_TYPE_03;1.5;;;J;;L;A;";
};

Datv& d();

/* Fields of mask 1. */
constexpr int kFeldName = 1, kFeldTyp = 2, kFeldLaenge = 3, kFeldSek = 4, kFeldBeschreibung = 5;
constexpr int kErsteListe = 6, kLetzteListe = 70, kKnopf1 = 71;
/* The field of column c (0 name .. 4 remark) of window line l. */
inline int listenfeld(int l, int c) { return 5 * l + 1 + c; }

/* ------------------------------------------------------------ shared routines */

std::string feld(STRING s); /* trailing blanks removed */
/* s cut or padded with blanks to n characters (a key part). */
std::string pad(const std::string& s, size_t n);
/* The descriptor of a mask field; sonder false: letters and digits only. */
std::string regel(const genparam::Regel& r, bool sonder = true);
std::string dateiname();    /* the current file name */
int akt_feld(zshell::Modul& m); /* the number of the current field */
void taste(zshell::Modul& m, int slot, int macro, const char* label);
void taste_weg(zshell::Modul& m, int slot);
void zu_feld(zshell::Modul& m, int f);
void tippen(STRING k);
void ruecksprung_tippen();
/* All function keys off, then the help and "-----" entries. */
void tasten_aus(zshell::Modul& m);
/* The keys of the head, the return key and the buttons of the head. */
void kopf_tasten(zshell::Modul& m);
void knoepfe(zshell::Modul& m, bool liste);

/* ZOLMDLIB: the record (file, item) by key 1; the lock of the current
** description; the current description read whole. */
zdesc::Status lesen(const std::string& item, std::string* rec);
bool sperren(); /* false: another user holds it (message shown) */
void entsperren();
bool beschreibung_lesen(zdesc::FileDescription* b);
/* After a name was entered: the description read into the head, the key
** table and the field list, the name put into the history and locked.
** false keeps the input in the field (or the module ends: a damaged
** description). A missing description is offered for creation with
** menuewahl 11, else refused. */
bool kopf_lesen(zshell::Modul& m);
/* F6: the description read anew and its keys edited in mask 2, then
** saved; false when it could not be read. */
bool schluessel_bearbeiten(zshell::Modul& m);
/* "#TYP" written with the type and the description line. */
void typ_schreiben();
/* The key table written: key records and "#SEK". */
void schluessel_speichern();

/* liste.cpp */
void fenster_kopieren();
void fenster_zeigen(zshell::Modul& m);
void liste_anzeigen_ab(zshell::Modul& m, int offset);
void listmodus_beginnen(zshell::Modul& m);
void listmodus_ende(zshell::Modul& m);
void satzlaenge_neu();
/* The save of F12: false when a check kept it from saving. */
bool speichern(zshell::Modul& m);
extern const zshell::MacroEintrag kListenMacros[];
extern const int kListenMacrosAnzahl;

/* aktionen.cpp: the masks of printing, copying, reorganising and the
** dBASE import. */
extern const zshell::MacroEintrag kAktionsMacros[];
extern const int kAktionsMacrosAnzahl;
/* Masks 3, 4, 5 and 6, in this order. */
const zshell::MaskenDef* aktionen_masken();
void aktionen_variablen();
/* The file history and the directory history as the shell's selection
** lists: the number of the entry chosen, 0 when none was (an empty history
** has said so). Del removes the entry under the cursor after a question
** (macro 96). */
int dateien_waehlen(zshell::Modul& m);
int verzeichnisse_waehlen(zshell::Modul& m);

/* schluessel.cpp */
void schluessel_zeigen(zshell::Modul& m, int k);
extern const zshell::MacroEintrag kSchluesselMacros[];
extern const int kSchluesselMacrosAnzahl;

/* The status line's note of what the last command of masks 3 to 6 did
** (print, copy, reorganisation, dBASE import), shown once the input is in
** a field again. */
void erledigt_zeigen();

}  // namespace zdatv
