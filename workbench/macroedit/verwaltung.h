/*
** Inside progmacv: what the module's two source files share. progmacv.cpp
** holds the frame (command table, masks, key bar, name and program fields,
** editing, deleting, the table of contents, renaming); bibliothek.cpp the
** commands that walk or rewrite the whole library (printing, searching,
** copying, reorganising, the unused macros).
**
** Every change of a library goes through macrofile.h under that library's
** one write lock. The module reads and writes through libraries of its own
** (file numbers below), never through the workbench's open of the
** directory (logical file 2), which is opened anew after a change so that
** the lists see it.
**
** Texts are code page 850.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/descriptions/macrofile.h"
#include "workbench/macroedit/progmacv.h"
#include "workbench/shell/frame.h"
#include "zolm.h"

namespace zedit::verwaltung {

using zshell::Modul;

constexpr int kNameLaenge = 32;
constexpr int kDirDatei = zdesc::kZOLMMLIB; /* the workbench's open of the directory */
/* The module's own open of the working directory's library (and 197 its
** lock file, 198 a program description). */
constexpr int kEigeneDatei = 196;
constexpr int kBeschreibung = kEigeneDatei + 2;
/* The source and target libraries of a copy (each two numbers), and the
** temporary cross reference of the reference list. */
constexpr int kQuellDatei = 190, kZielDatei = 192, kReferenzDatei = 194;

/* Module variables of the masks of the commands. */
struct Maskenvariablen {
  STRING ausgabe = nullptr, quelle = nullptr, ziel = nullptr, quellname = nullptr, kopie_neu = nullptr;
  STRING suchtext = nullptr, suchliste = nullptr, gross = nullptr, drucken = nullptr, sicherung = nullptr;
  STRING gross_text = nullptr, drucken_text = nullptr;
};
extern Maskenvariablen g_mv;

Macroverwaltung& v();

/* ------------------------------------------------------------ helpers of the frame */

void taste(Modul& m, int n, int macro, const char* text);
void taste_weg(Modul& m, int n);
void bleiben(Modul& m);         /* the input stays in the field */
void zum_ersten_feld(Modul& m); /* the input goes back to the first field */
void weiter_mit_return();       /* a RETURN queued: the field is left */
std::string feld(STRING s);     /* a field's text without outer blanks */
void feld_zeigen(Modul& m);     /* the current field shown again */
std::string arbeitsverzeichnis();
/* The working directory's library of the module, opened on first use. */
zdesc::MacroLibrary* bibliothek();
void bibliothek_schliessen();
/* The directory names that begin with the prefix, in name order. */
std::vector<std::string> namen_ab(const std::string& praefix);
bool macro_vorhanden(const std::string& name);
/* The lock of a macro a command changes, in the module's library: false,
** with the box "Der Macro ist gesperrt", when another workstation edits
** it. Kept until the library is closed. */
bool macro_sperren(const std::string& name);
bool programmbeschreibung_oeffnen();
void beschreibung_schliessen();
void programmtasten(Modul& m);
/* The program list of a folder ("": the working directory); the choice
** becomes the program name. */
bool programm_auswahl(Modul& m, const std::string& ordner);
void macro48_tastenleiste(Modul& m);
void macro52_ueberschrift(Modul& m);
void macro84_auswahltasten(Modul& m);
void macro102_abbruch_pruefen(Modul& m);
void macro73_referenzen_sammeln(Modul& m);

/* ------------------------------------------------------------ the commands of bibliothek.cpp */

/* printing (masks 2, 3, 4) */
void macro6_muster_vor(Modul& m);
void macro7_muster_nach(Modul& m);
void macro8_auswahl_drucken(Modul& m);
void macro11_referenzliste_drucken(Modul& m);
void macro12_programm_macros_drucken(Modul& m);
/* copying (masks 5, 6) */
void macro13_quelle_vor(Modul& m);
void macro14_quelle_nach(Modul& m);
void macro15_kopie_programm_vor(Modul& m);
void macro16_kopie_programm_nach(Modul& m);
void muster_vor(Modul& m); /* macros 17 and 38 */
void macro19_ziel_vor(Modul& m);
void macro20_ziel_nach(Modul& m);
void macro21_kopieren(Modul& m);
void macro22_quellname_vor(Modul& m);
void macro23_kopie_neuer_name(Modul& m);
void macro74_ordner_quelle(Modul& m);
void macro75_historie_quelle(Modul& m);
void macro81_esc_ruecksprung(Modul& m);
void macro82_programm_auswahl_quelle(Modul& m);
void macro85_ordner_ziel(Modul& m);
void macro86_historie_ziel(Modul& m);
void macro89_macro_auswahl_maske6(Modul& m);
void macro90_macro_historie_maske6(Modul& m);
void macro134_verzeichnis_historie_loeschen(Modul& m);
/* reorganising (mask 7) */
void macro24_reorg_vorbereiten(Modul& m);
void macro25_reorganisieren(Modul& m);
void macro26_reorg_nein(Modul& m);
/* searching (mask 12) */
void macro39_suchtext_vor(Modul& m);
void macro41_suche_starten(Modul& m);
void macro42_suchhistorie_fuellen(Modul& m);
/* the unused macros (masks 13, 14) */
void macro43_unbenutzt_vor(Modul& m);
void macro44_unbenutzte_suchen(Modul& m);
void macro45_kopie_vor(Modul& m);
void macro46_sicherheitskopie(Modul& m);
void macro104_unbenutzt_editieren(Modul& m);
void macro105_entmarkieren(Modul& m);
void macro106_markieren(Modul& m);
void macro107_liste_beenden(Modul& m);
void macro108_leertaste(Modul& m);
void macro119_unbenutzt_zeile(Modul& m);

/* The libraries of a copy closed (the module's end, the working directory
** changed). */
void kopie_schliessen();

}  // namespace zedit::verwaltung
