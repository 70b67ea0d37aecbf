/*
** The compiler state (see state.h).
*/
#include "workbench/macrocomp/state.h"

#include "workbench/codegen/genstate.h"

namespace mc {

std::string quellzeile;
int spalte = 0;
char zeichen = 0;
int fehlerspalte = 0;
std::vector<std::string> macro_zeilen;
bool macro_lesefehler = false;
int naechster_satz = 0;
int zeilennummer = 0;
std::string zeilennummer_text;
std::string anzeigezeile;
int macro_nr = 0;
std::string macro_nr_text;
std::string macro_name;
std::string macro_name_text;

std::string wort;
int wortlaenge = 0;
int wortart = 0;
int wort_index = 0;
int wort_integer = 0;
std::string operand_text;
std::string literal_text;
bool literal_roh = false;
std::string feld_laenge_text;
std::string feld_nachkomma_text;
int wort_datei = 0;
std::string datei_objekt;
std::string feld_index_text;
std::string arbeitstext;
int ebene = 0;
std::string ebenen_text[kEbenen];
int ebenen_typ[kEbenen];
int zahlklasse[kEbenen + 1];
int klammer_offen[kEbenen];
bool verkettung[kEbenen];
int zeiger_ebene = -1;
bool dll_argumente = false;
int funktionsargument_ebene = 0;

std::string anweisungstext;
std::string zeilenpuffer;
std::string vorspanntext;
std::string bedingungstext;

bool hilf_frei_ruecksetzen = false;
bool sprung_pruefen = false;
bool unerreichbar = false;
int marke_offen = 0;
bool prolog_offen = false;
bool test_an = false;
bool pruefmodus = false;
bool fehler_im_macro = false;
bool fehler_gemeldet = false;
bool neustart = false;
bool vorschau = false;

std::string blockpfad;
int blocknummer = 0;
bool im_block = false;
int blockende_code = 0;
std::vector<Marke> markentabelle;
int markennummer = 0;
std::string markenname;
int marken_basis = 0;
int funktion_aktuell = 0;

int java_durchgang = 0;
bool goto_emulation = false;
bool java_vorlauf = false;
bool java_marke_gefunden = false;
int java_markenzaehler = 0;

std::vector<Symbol> vorprozessor_symbole;
bool if_offen = false;
bool else_erlaubt = false;
bool rohzeilen = false;

int pruef_art = 0;
std::string pruef_eingabe;
int pruef_fehler = 0;
int pruef_spalte = 0;
std::string pruef_fehlertext;

Uebersetzer anweisungs_tabelle[kAnweisungscodes];

bool java_ziel() { return gen::g.z.java; }

}  // namespace mc
