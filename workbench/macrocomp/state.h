/*
** The compiler state: one record (Uebersetzung) per compilation that every
** translator reads and writes through its first parameter u, as a parser
** of the kind of Lua's keeps its lexer and function state, and the
** routines the translators share. The record refers to the generator
** state it works on (u.g: target, options, name tables, outputs); nothing
** of a compilation is process-wide but the constant tables of keywords,
** system variables and translators.
**
** Conventions every translator follows:
**   1. A translator is a function of its statement code; it returns 1 when
**      the statement was translated, -1 after it reported an error (the
**      statement loop then skips the rest of the line).
**   2. Errors go through compiler_fehler with a number 100..275 or 900.
**   3. Lines go through gen::zeile_schreiben on u.g only.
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

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/compiler.h"
#include "workbench/macrocomp/nameindex.h"

namespace mc {

/* Kinds of the last token (wortart). */
constexpr int kStringvariable = 1, kNumvariable = 2, kReserviert = 3, kZahl = 4, kLiteral = 5, kZeichen = 6;

/* Expression levels: one per function argument and array index. */
constexpr int kEbenen = 100;

struct Marke {
  std::string name;
  bool definiert;
  int block;
};

/* The labels of the macro (a FUNCTION's after its macro's), a label's
** number its place + 1, with an index by name: an open-addressed hash
** table of places + 1 (0 a free slot). Labels are only appended and taken
** away from the end, so a slot is freed by the label last put in, which
** no other label's probe passed. Past kIndexHoechstens labels the index
** stays as it is and a lookup walks the table. */
class Markentabelle {
 public:
  static constexpr size_t kSlots = 256, kIndexHoechstens = 128;
  size_t size() const { return marken_.size(); }
  bool empty() const { return marken_.empty(); }
  Marke& operator[](size_t i) { return marken_[i]; }
  const Marke& operator[](size_t i) const { return marken_[i]; }
  std::vector<Marke>::const_iterator begin() const { return marken_.begin(); }
  std::vector<Marke>::const_iterator end() const { return marken_.end(); }
  void clear();
  /* The first slot of a name's probe. */
  static size_t streuwert(const std::string& name);
  /* appends a label that is not defined yet; streu: streuwert(name) */
  void anhaengen(const std::string& name, size_t streu);
  void anhaengen(const Marke& m);
  /* the labels from the n-th on are taken away */
  void kuerzen(size_t n);
  /* the place of the first label of this name (streu: its streuwert) at
  ** place ab or after it; size() when there is none */
  size_t suchen(const std::string& name, size_t streu, size_t ab) const;

 private:
  void eintragen(size_t platz, size_t streu);
  std::vector<Marke> marken_;
  uint8_t slots_[kSlots] = {};
};

/* A symbol of the preprocessor (#DEFINE, MAIN, GEN_...). */
struct Symbol {
  std::string name;
  int wert;
};

/* ------------------------------------------------------------ the state */

/* What a macro may add to the generator's tables, to be taken back for a
** second pass or a restart: helper variables (and which had a blank
** dimension mark) and user functions (and the first character of each
** signature). */
struct Schnappschuss {
  size_t hilfsvariablen = 0;
  std::vector<bool> blank;
  size_t funktionen = 0;
  std::string erste_zeichen;
};

/* Where the order of the macros stands (driver.cpp, naechster_macro). */
struct Reihenfolge {
  int schritt = 0;
  size_t anfangs = 0, i = 0, j = 0;
};

/* What a file field named FILE.FIELD gives the scanner, as dateifeld_
** aufloesen found it: its reference, file, kind and texts. */
struct Feldbezug {
  int datei = 0;
  int wortart = 0;
  int zahlklasse = 0;  /* 1 or 2 for a numeric field; 0 for an alphanumeric one */
  std::string operand_text, laenge_text, nachkomma_text, datei_objekt, index_text;
  /* the field's value as a number in an expression, made at its first use
  ** there (the target's form of a numeric field) */
  std::string zahl_text;
};

/* One compilation: every translator reads and changes it through the
** parameter u, and reaches the generator state it works on as u.g. */
struct Uebersetzung {
  explicit Uebersetzung(gen::Zustand& zustand) : g(zustand) {}
  Uebersetzung(const Uebersetzung&) = delete;
  Uebersetzung& operator=(const Uebersetzung&) = delete;

  gen::Zustand& g;
  /* the request and answer of the last helper-variable lookup
  ** (gen::hvar_nummer), read on by the statement that asked */
  gen::HvarAnfrage hv;

  /* source */
  std::string quellzeile;
  int spalte = 0;
  char zeichen = 0;
  int fehlerspalte = 0;
  std::vector<std::string> macro_zeilen; /* the text lines of the current macro */
  bool macro_lesefehler = false;         /* the lines end at a damaged record */
  int naechster_satz = 0;                /* 1-based number of the next line, 0 none */
  int zeilennummer = 0;
  std::string zeilennummer_text;
  int quellsatz = 0;           /* 1-based number of the line in quellzeile, 0 none */
  /* the 8 digits of the last next-line number written into quellzeile and
  ** that number (-1 none): the next one is counted on in the digits */
  char satznummer_ziffern[8] = {};
  long satznummer = -1;
  size_t zeilenende = 0;       /* quellzeile holds only blanks from here on (never past its end) */
  /* zeilenende, or 0 while a restart or a pending label line stops the
  ** scan (lesegrenze_setzen): the inline scan asks this one bound */
  size_t lesegrenze = 0;
  int macro_nr = 0;
  std::string macro_nr_text;
  std::string macro_name;       /* 32 characters */
  std::string macro_name_text;  /* "NAME" with quotes */
  bool pruefzeile_gelesen = false; /* the check of one expression read its line */

  /* last token */
  std::string wort;
  int wortlaenge = 0;
  int wortart = 0;
  int wort_index = 0;
  int wort_integer = 0;
  std::string operand_text;
  std::string literal_text;
  bool literal_roh = false;
  /* wort may name an array element by a constant, "A(3)": set by the read
  ** of a mask field, whose name may be one; a scanned name never holds a
  ** "(" and is not searched for it */
  bool wort_mit_klammer = false;
  std::string feld_laenge_text;
  std::string feld_nachkomma_text;
  int wort_datei = 0;
  std::string datei_objekt;     /* Java object of the file of a file field */
  std::string feld_index_text;  /* the field's number in its file */
  /* the file fields resolved so far by FILE.FIELD as written: the file list
  ** of the program only grows while its macros are translated, and the
  ** descriptions are read, not changed, so a field named again is the same
  ** field (a lookup in the description library costs far more) */
  std::unordered_map<std::string, Feldbezug, gen::TextHash, std::equal_to<>> feldbezuege;
  Feldbezug* feldbezug = nullptr; /* the one resolved last (its entry there) */
  std::string feldschluessel;   /* work text of that lookup */
  std::string arbeitstext;      /* digits of ziffern_lesen, names */
  std::string variablenname;    /* the variable named by a built-in function's argument */
  int maskenindex = 0;          /* the mask of maskenfeld_referenz */

  /* expression levels: level 0 holds the expression a statement asked
  ** for; every function argument and array index is translated one level
  ** deeper and appended to the level that contains it */
  int ebene = 0;
  std::string ebenen_text[kEbenen];
  int ebenen_typ[kEbenen] = {};     /* 0 open, 1 string, 2 number */
  int zahlklasse[kEbenen + 1] = {}; /* 0 none, 1 integer, 2 floating */
  int klammer_offen[kEbenen] = {};  /* "(" of the level not yet closed */
  bool verkettung[kEbenen] = {};    /* a string "+" was met */
  int zeiger_ebene = -1;            /* level whose string arrives as "->p"; -1 none */
  bool dll_argumente = false;       /* arguments of an external C function */
  int funktionsargument_ebene = 0;  /* 1 + level of user-function arguments; 0 none */
  /* the level of a built-in call the target lacks and replaces by a fixed
  ** text: its arguments are read and checked, but neither the form's text
  ** nor the arguments' texts are written there, as they are cut away; -1
  ** when none */
  int verworfen_ebene = -1;
  /* the level whose next operand is the right factor of a product whose
  ** left factor is a whole-number literal (C only); -1 when none */
  int langes_produkt_ebene = -1;

  /* output */
  std::string anweisungstext;
  std::string zeilenpuffer;  /* the label line prepared by the reader */
  std::string vorspanntext;
  std::string bedingungstext;
  std::string verkettungstext; /* work text of a concatenation call (plus_aufbauen) */

  /* flags */
  bool hilf_frei_ruecksetzen = false;
  bool sprung_pruefen = false;
  bool unerreichbar = false;
  int marke_offen = 0;
  bool prolog_offen = false;
  bool test_an = false;
  bool pruefmodus = false;
  bool fehler_im_macro = false;
  bool fehler_gemeldet = false;
  /* a macro of the run whose last translation (after the editor, the one
  ** that counts) kept an error: a macro check that ends with one failed */
  bool macro_mit_fehler = false;
  bool neustart = false;     /* the editor changed the macro: begin it again */
  bool vorschau = false;     /* reading ahead (joined literals): no labels, no reports */

  /* blocks, labels */
  std::string blockpfad;
  int blocknummer = 0;
  bool im_block = false;
  int blockende_code = 0;
  Markentabelle markentabelle;
  int markennummer = 0;
  std::string markenname;   /* the label name scanned last */
  int marken_basis = 0;     /* labels before a FUNCTION body */
  int funktion_aktuell = 0;

  /* Java */
  int java_durchgang = 0;
  bool goto_emulation = false;
  bool java_vorlauf = false;
  bool java_marke_gefunden = false;
  int java_markenzaehler = 0;
  /* the labels a Java body had in the first pass, by the place of its
  ** FUNCTION statement, so that the writing pass knows their blocks before
  ** their lines (a GOTO may name a label of an inner block ahead) */
  std::map<std::pair<int, int>, std::vector<Marke>> java_funktionsmarken;
  int java_funktionsmarken_macro = 0;

  /* preprocessor */
  std::vector<Symbol> vorprozessor_symbole;
  bool if_offen = false;
  bool else_erlaubt = false;
  bool rohzeilen = false;

  /* check mode */
  int pruef_art = 0;
  std::string pruef_eingabe;
  int pruef_fehler = 0;
  int pruef_spalte = 0;
  std::string pruef_fehlertext;

  Schnappschuss schnappschuss;
  Reihenfolge reihenfolge;
  bool begonnen = false; /* the run began (lauf_beenden is due) */
  bool laeuft = false;   /* macros are left to translate */
};

/* The character at index i of the line (0 at and past its end). */
inline char zeichen_bei(Uebersetzung& u, int i) {
  /* a negative index is past the end as an unsigned one */
  const size_t k = static_cast<size_t>(i);
  return k < u.quellzeile.size() ? u.quellzeile[k] : 0;
}
inline bool beginnt_mit(std::string_view s, std::string_view anfang) { return s.starts_with(anfang); }
/* A Java text without the run-time object "zolmmain." in front. */
inline std::string ohne_java_objekt(const std::string& t) { return beginnt_mit(t, "zolmmain.") ? t.substr(9) : t; }
/* The request of a helper-variable lookup set back to its defaults; its
** texts keep their memory for the next lookup. */
inline void hv_anfrage_neu(Uebersetzung& u) {
  gen::HvarAnfrage& a = u.hv;
  a.art = 2;
  a.deklariert = 0;
  a.laenge = 0;
  a.feld = -1;
  a.arbeitstext.clear();
  a.haupt = a.global_zuerst = a.name_gebaut = false;
  a.c_name.clear();
  a.nummer_ab = 0;
}
/* The whole number at the start of a text, as atoi reads it (blanks, a
** sign, digits), without the C library's locale-aware conversion. */
inline int ganzzahl_bei(const char* p) {
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const bool minus = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int n = 0;
  while (*p >= '0' && *p <= '9') n = n * 10 + (*p++ - '0');
  return minus ? -n : n;
}
constexpr bool ist_buchstabe(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }
/* Letters and digits by byte value, so that a run of them is passed over
** with one table lookup a character. */
inline constexpr auto kBuchstabeOderZiffer = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = ist_buchstabe(static_cast<char>(c)) || ist_ziffer(static_cast<char>(c));
  return t;
}();
/* One line of output through the line writer of the compilation's
** generator state. */
inline int zeile_schreiben(Uebersetzung& u, std::string_view text) { return gen::zeile_schreiben(text, u.g); }

/* ------------------------------------------------------------ tables */

constexpr int kSchluesselwoerter = 659;
constexpr int kSystemvariablen = 268;
constexpr int kAnweisungscodes = 327;

using Uebersetzer = int (*)(Uebersetzung& u, int code);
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


/* tables.cpp */
/* Marks the name in wort as a reserved word when the keyword table holds
** it; inline, as the scanner calls it for every name. */
inline int schluesselwort_suchen(Uebersetzung& u) {
  const int i = index_suchen(schluesselwort_index, u.wort);
  if (i > 0) {
    u.wortart = kReserviert;
    u.wort_index = i;
  }
  return 1;
}
/* The system variable named in wort, found in the index (its index, its
** run-time text in operand_text), 0 when no such variable. */
int systemvariable_nachschlagen(Uebersetzung& u);
/* The same, inline: most names the translators ask for are turned away by
** their first byte and length without a call. */
inline int systemvariable_suchen(Uebersetzung& u) {
  return name_moeglich(systemvariable_index, u.wort) ? systemvariable_nachschlagen(u) : 0;
}
int systemvariablen_tabelle(const gen::Zustand& g);
/* The keyword and system-variable names, filled on the first call. */
void tabellen_sicherstellen();

/* errors.cpp */
int compiler_fehler(Uebersetzung& u, int nummer);
/* compiler_fehler, then -1: the translator's result after the error. */
inline int fehler_melden(Uebersetzung& u, int nummer) {
  compiler_fehler(u, nummer);
  return -1;
}

/* The name of a file operand at the scan position (error 148 when no
** letter stands there): its first and end column, and in *ausdruck whether
** it is a string expression that names the file at run time (more than 8
** characters, or "$" or "_" after them). */
int dateiname_abgrenzen(Uebersetzung& u, int* anfang, int* ende, bool* ausdruck);
/* The file named by the columns anfang..ende: its logical number (error
** 102 when there is none) and its name of 8 characters; the scan moves
** past the name. */
int benannte_datei(Uebersetzung& u, int anfang, int ende, std::string* name);

/* reader.cpp */
int zeile_lesen(Uebersetzung& u);
int if_direktive(Uebersetzung& u);
int if_bedingung(Uebersetzung& u);
int zeile_anzeigen(Uebersetzung& u, const std::string& text);
/* The line in quellzeile as it stands in the macro (comments too), 80
** characters at least; "" when none was read. */
std::string anzeigezeile(const Uebersetzung& u);
/* Blanks a comment from ab on; the line holds only blanks from ende on. */
void kommentar_blanken(std::string& zeile, size_t ab, size_t ende = std::string::npos);
/* Puts the reader before the first line of the current macro. */
void zurueckspulen(Uebersetzung& u);
struct Leseposition {
  std::string quellzeile, zeilennummer_text;
  size_t zeilenende;
  int spalte, quellsatz, naechster_satz, zeilennummer;
  bool if_offen, else_erlaubt;
};
Leseposition position_merken(Uebersetzung& u);
void position_setzen(Uebersetzung& u, const Leseposition& p);

/* scanner.cpp */
/* The next character that is no blank, reading further lines as needed:
** 1 with it in zeichen (the scan stays on it), 0 at the end of the macro,
** -1 at a restart or a read error, -2 when a label line is pending. The
** scanner's most frequent question: when the scan stands on a character
** of the line, the inline part answers. */
int naechstes_zeichen_lesen(Uebersetzung& u);
/* The bound of the inline scan set anew after the line's end, the restart
** or the pending label changed. */
inline void lesegrenze_setzen(Uebersetzung& u) { u.lesegrenze = u.neustart || u.marke_offen ? 0 : u.zeilenende; }
inline int naechstes_zeichen(Uebersetzung& u) {
  /* a negative column turns into an index past lesegrenze, which is never
  ** past the end of the line; at a restart or a pending label the bound is
  ** 0 and the call below answers */
  const size_t i = static_cast<size_t>(u.spalte);
  const size_t ende = u.lesegrenze;
  if (i < ende) {
    const char c = u.quellzeile[i];
    if (c != ' ' && c != 0) {
      u.zeichen = c;
      return 1;
    }
    /* the one blank between two tokens */
    if (c == ' ' && i + 1 < ende) {
      const char d = u.quellzeile[i + 1];
      if (d != ' ' && d != 0) {
        u.spalte = static_cast<int>(i + 1);
        u.zeichen = d;
        return 1;
      }
    }
  }
  return naechstes_zeichen_lesen(u);
}
int wort_lesen(Uebersetzung& u);
int name_lesen(Uebersetzung& u, int mit_raute);
int zahl_lesen(Uebersetzung& u);
int zeichenkette_lesen(Uebersetzung& u, int umwandeln);
int maskenfeld_lesen(Uebersetzung& u);
/* The rest of wort_folgt, once the first character was found to fit. */
int wort_folgt_ab(Uebersetzung& u, const char* w);
/* Whether the word w stands whole at the next non-blank (no letter, digit
** or "_" after it): the scan moves past it, 1; else 0. Most calls ask for
** a word that does not stand there: its first character, compared inline,
** tells them apart without a call. */
inline int wort_folgt(Uebersetzung& u, const char* w) {
  if (naechstes_zeichen(u) != 1 || (w[0] != 0 && u.zeichen != w[0])) return 0;
  return wort_folgt_ab(u, w);
}
/* The error of a character that was expected and does not stand there
** (115 ",", 114 "(", 111 "=", 104 any other); -1. */
int zeichen_fehlt(Uebersetzung& u, char c);
/* The character c at the next non-blank: the scan moves past it, 0; else
** the error, -1. The frequent case is answered inline. */
inline int zeichen_erwarten(Uebersetzung& u, char c) {
  if (naechstes_zeichen(u) == 1 && u.zeichen == c) {
    ++u.spalte;
    return 0;
  }
  return zeichen_fehlt(u, c);
}
inline int gleich_erwarten(Uebersetzung& u) { return zeichen_erwarten(u, '='); }
inline int komma_erwarten(Uebersetzung& u) { return zeichen_erwarten(u, ','); }
inline int klammer_auf_erwarten(Uebersetzung& u) { return zeichen_erwarten(u, '('); }
inline int klammer_zu_erwarten(Uebersetzung& u) { return zeichen_erwarten(u, ')'); }
int ziffern_lesen(Uebersetzung& u);

/* driver.cpp */
/* Every slot the default translator, then the translators that exist. */
void anweisungs_tabelle_fuellen();
/* The state of the current macro as at its start, snapshots restored,
** the reader before its first line. */
void macro_neu_beginnen(Uebersetzung& u);
int anweisungen_uebersetzen(Uebersetzung& u);
int block_uebersetzen(Uebersetzung& u);
int macro_prolog(Uebersetzung& u);
int blockpfad_setzen(Uebersetzung& u, int ersetzen);
int java_marken_suchen(Uebersetzung& u, int c1, int c2, int c3);
int anweisung_unbekannt(Uebersetzung& u, int code);
/* The statement code of the reserved word just read, -1 for a function word. */
int wort_code(Uebersetzung& u);
/* Reports 131 for a statement after an unconditional jump: at macro level
** for the first one only, inside a block for each up to the next label or
** the block's end. */
void unerreichbar_pruefen(Uebersetzung& u);
/* A trace call for the line, with the statement code (0: assignment). */
void trace_schreiben(Uebersetzung& u, int code);

/* labels.cpp */
int marke_registrieren(Uebersetzung& u, int definition);
/* The label whose line is written now stands in the current block (its
** line may have been read ahead, before the block began). */
void marke_im_block(Uebersetzung& u);
int goto_uebersetzen(Uebersetzung& u, int code);
/* GOTO # and the field statements (screen.cpp). */
int maskensprung_uebersetzen(Uebersetzung& u, int code);
/* The button operand of a built-in function (CHANGE_BITMAP, RESET_BITMAP):
** "#.n" or "#m.#NAME" at the scan position, its text ("(int)(n),-1" or
** "field,mask index") appended to the current expression level. */
int feldoperand_uebersetzen(Uebersetzung& u);

/* directives.cpp */
int direktive_uebersetzen(Uebersetzung& u, int code);
bool ist_direktive(int code);
int symbol_wert(Uebersetzung& u, const std::string& name);

/* registries.cpp */
int icon_merken(gen::Zustand& g, std::string name, int programm_icon);
int button_bild(gen::Zustand& g, std::string name);
/* Registers the pictures that a button's attribute text names
** (gen::button_bildnamen): an icon as an icon, anything else as a button
** bitmap, so that the build provides them. */
void button_bilder_merken(gen::Zustand& g, const std::string& text);
int cursor_merken(gen::Zustand& g, std::string name);
void backslash_entdoppeln(std::string& name);

/* expressions.cpp */
int ausdruck_uebersetzen(Uebersetzung& u, int typ, int modus);
/* A whole expression of the type (1 string, 2 number, 0 either) at level
** 0, its text into x. */
int ausdruck_text(Uebersetzung& u, int typ, std::string* x);
int teilausdruck_uebersetzen(Uebersetzung& u, int typ, int klammer);
int operand_uebersetzen(Uebersetzung& u);
int operatoren_uebersetzen(Uebersetzung& u);
int zahl_argument(Uebersetzung& u);
/* Appends text to the current expression level; returns 1. */
inline int ausgabe_anhaengen(Uebersetzung& u, std::string_view text) {
  u.ebenen_text[u.ebene] += text;
  return 1;
}
/* Appends one character (an operator, a parenthesis); returns 1. */
inline int ausgabe_anhaengen(Uebersetzung& u, char c) {
  u.ebenen_text[u.ebene] += c;
  return 1;
}
/* The subscripts of an array element after its name (see expressions.cpp). */
struct Feldzugriff {
  std::string name;     /* the variable's name as written */
  std::string text;     /* its target text (Java bounds: the array) */
  int nummer = 0;       /* helper-variable number (C bound h_d_n) */
  bool drucktabelle = false; /* a print table: extent 255 */
  bool nummernmodus = false; /* Java by number: "," and ")" instead of "[" "]" */
  int konstant = -1;    /* the constant index of a mask field, -1 none */
};
int feldelement_uebersetzen(Uebersetzung& u, const Feldzugriff& f);
/* The position of the first ")" that closes a parenthesis opened before
** the text (string literals skipped), or the text's length. */
size_t fremde_klammer(const std::string& s);
/* System variables that are arrays: the file table (ZOLM_FILENAME$) and
** the print tables (PRTAB$, PRLEN), by their target text. */
bool ist_systemtabelle(const std::string& text);
bool ist_drucktabelle(const std::string& text);
/* "hilf_frei=fu_frei=hfrei;" after a C statement that used temporaries,
** then the jump test when the statement may end the macro. */
void temporaere_freigeben(Uebersetzung& u, bool verlangt);
void sprungtest_schreiben(Uebersetzung& u, bool zuweisung);

/* variables.cpp */
int variable_uebersetzen(Uebersetzung& u, int art, int nummernmodus);
/* After a name was read: 117 for a system variable, 116 for a reserved
** word; 1 for any other name. */
int keine_reservierte_variable(Uebersetzung& u);
int macroname_lesen(Uebersetzung& u, int praefix, int nummer);
std::string farbattribut_nummer(Uebersetzung& u);
int ganzzahl_text(const std::string& text);

/* assignment.cpp */
constexpr int kZuweisung = 0, kGetchar = 1, kForStart = 2, kVerweis = 3, kInputKopf = 4, kSwapTeil = 5;
int zuweisung_uebersetzen(Uebersetzung& u, int modus);

/* declarations.cpp */
int dim_uebersetzen(Uebersetzung& u, int code);
int swap_uebersetzen(Uebersetzung& u, int code);
int field_uebersetzen(Uebersetzung& u, int code);
int get_put_uebersetzen(Uebersetzung& u, int code);
int close_uebersetzen(Uebersetzung& u, int code);
int buffers_uebersetzen(Uebersetzung& u, int code);
/* A name at the scan position (error 142 when none). */
int name_erwarten(Uebersetzung& u);
/* Appends a local variable (LOCAL, a FUNCTION's parameter) to the table of
** locals, at most 199; -1 with the generator's message when it is full. */
int lokale_anlegen(Uebersetzung& u, const std::string& name, int typ);

/* conditions.cpp: a condition (comparisons joined by AND and OR) after
** the text that bedingungstext already holds. */
int bedingung_uebersetzen(Uebersetzung& u);
/* The condition as C and as Java write it (the table of the target picks). */
int bedingung_c(Uebersetzung& u);
int bedingung_java(Uebersetzung& u);

/* blocks.cpp: the block statements and the ON ERROR block. */
int if_uebersetzen(Uebersetzung& u, int code);
int while_uebersetzen(Uebersetzung& u, int code);
int for_uebersetzen(Uebersetzung& u, int code);
int case_uebersetzen(Uebersetzung& u, int code);
/* The ON ERROR block after a file or channel statement; pflicht 0 for the
** statements whose block may be left out. */
int fehlerblock_uebersetzen(Uebersetzung& u, int pflicht);
/* Java: a goto loop around the block ahead when it holds a label before
** one of its end words (see blocks.cpp); its name, or "" for none. */
std::string java_schleife_oeffnen(Uebersetzung& u, int c1, int c2, int c3);
void java_schleife_schliessen(Uebersetzung& u, const std::string& name);
/* "hilf_frei=fu_frei=hfrei;" in C when temporaries, then the jump test when
** sprung: the lines that follow a statement's own line. */
void freigabe_und_sprung(Uebersetzung& u, bool temporaere, bool sprung);

/* functions.cpp: user functions. */
int funktion_deklarieren(Uebersetzung& u, int code);
int funktion_aufrufen(Uebersetzung& u);
int return_uebersetzen(Uebersetzung& u, int code);

/* options.cpp: ENABLE, DISABLE and the option of GETSWITCH. */
int schalter_uebersetzen(Uebersetzung& u, int code);
void icon_schalter(Uebersetzung& u, const std::string& slot, int code);

/* bindings.cpp: ON key or event. */
int on_uebersetzen(Uebersetzung& u, int code);
void tastentext_icon(Uebersetzung& u);

/* progcontrol.cpp: program, menu, report, strip and command statements. */
int steuerung_uebersetzen(Uebersetzung& u, int code);
int programmaufruf_uebersetzen(Uebersetzung& u, int code);
/* The return text of a Java statement that leaves the macro: "ret;" in a
** FUNCTION body, "-1;" elsewhere. */
std::string java_rueckgabe(Uebersetzung& u);
/* Puts a called (art 1: CALL, the name as typed) or chained (art 2: CHAIN,
** RUN, the literal from its opening quote) program on the generator's
** program list when the generation options ask for it; returns 1. */
int programm_merken(Uebersetzung& u, int art, const std::string& name);

/* files.cpp: the statements on the program's indexed data files. */
int dateianweisung_uebersetzen(Uebersetzung& u, int code);

/* channels.cpp: channel input and output, LSET/RSET, the scroll region. */
int open_uebersetzen(Uebersetzung& u, int code);
int input_uebersetzen(Uebersetzung& u, int code);
int print_uebersetzen(Uebersetzung& u, int code);
int lset_uebersetzen(Uebersetzung& u, int code);
int roll_uebersetzen(Uebersetzung& u, int code);

/* screen.cpp: BELL, positions, DISPLAY, jumps to masks and fields. */
int bell_uebersetzen(Uebersetzung& u, int code);
int showicons_uebersetzen(Uebersetzung& u, int code);
int cursor_uebersetzen(Uebersetzung& u, int code);
int display_uebersetzen(Uebersetzung& u, int code);
/* "#" and a field name of mask m: the field number in arbeitstext, the
** kind letter of its field record in *art (when asked for); radio 1 reads
** a radio button's selection character. */
int feldnummer_suchen(Uebersetzung& u, int maske, int radio, char* art = nullptr);
/* "#" (error 194 when missing), then the scan at the next non-blank with
** fehlerspalte there. */
int raute_erwarten(Uebersetzung& u);

/* extended.cpp: the settings statements of fonts, styles, colours, windows,
** icons, cursors, menus and printer layout, and the program-service
** statements (services.cpp), one translator for all. */
int erweiterte_anweisung_uebersetzen(Uebersetzung& u, int code);
bool ist_erweiterte_anweisung(int code);

/* calls.cpp: CALL, CALLDIALOG, MACRO, the field jumps NEXTFIELD, QUIT,
** REPEAT and the screen, window and setting statements beside them. */
int call_uebersetzen(Uebersetzung& u, int code);

/* translators.cpp: the check of one expression, and the translators that
** the expression reader calls through the table dienste. Its entries start
** as the compiler's own (dienste_defaults); tests put stand-ins in and the
** defaults back (dienste_zuruecksetzen). */
int ausdruck_pruefen(Uebersetzung& u, int art);
struct Dienste {
  int (*funktion)(Uebersetzung& u); /* built-in function call */
  /* the arguments of a built-in CALL function (its name in lower case) */
  int (*pseudofunktion)(Uebersetzung& u, const std::string& name);
};
extern Dienste dienste;
Dienste dienste_defaults();
/* A function the compiler cannot translate yet: reported, -1. */
int funktion_fehlt(Uebersetzung& u);

/* callfunctions.cpp: the arguments of a built-in CALL function after its
** "(", up to and with the ")"; the whole statement into anweisungstext
** (empty where Java has no form of it). */
int call_funktion_uebersetzen(Uebersetzung& u, const std::string& name);
/* builtins.cpp: the built-in function call at the keyword just read. */
int eingebaute_funktion(Uebersetzung& u);
/* What C lacks altogether (ENCRYPT$, DECRYPT$, DATA_SERVER) is replaced
** or left out there; a line on the error list tells the program's author
** ("Warnung: NAME gibt es nur für Java, in C " + what follows); zeile is
** the statement's first line when it read on past it (0: the current one). */
void nur_java_warnen(Uebersetzung& u, const char* name, const char* folge, int zeile = 0);
void dienste_zuruecksetzen();

}  // namespace mc
