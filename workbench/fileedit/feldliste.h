/*
** The file description editor's data in memory, without any screen: the
** field list (entries 1..999, entry 1000 the spare for shifting), the rules
** for one entry, the checks before saving, the key table of 21 key texts
** and how it follows a deleted or inserted line, and the comparison with
** the stored field records.
**
** A key text is 28 characters: nine 3-digit sequence numbers of the key's
** fields ("000" for a part not used) and the case flag J, N or X (X: the
** key is not defined; an undefined key is 27 zeros and "X").
**
** Guarantees:
**   - No routine here touches a library or shows anything; the module
**     (progdatv) does that with what they return.
**   - The key table operations keep every key 28 characters long and the
**     case flag where it was.
*/
#pragma once

#include <array>
#include <string>
#include <vector>

#include "workbench/descriptions/filedesc.h"

namespace zdatv {

constexpr int kEintraege = 999; /* entries of the field list */
constexpr int kFenster = 13;    /* lines shown at a time */
constexpr int kSchluessel = 21; /* keys 0..20 */
constexpr int kMaxSatzlaenge = 32765;

struct Eintrag {
  std::string name; /* up to 20 characters, trailing blanks removed */
  char typ = ' ';   /* A, N, D, P or blank */
  int laenge = 0;
  int dezimal = 0;
  std::string bemerkung; /* up to 35 characters */
};

/* Entries 1..1000 (index 0 unused). */
using Feldliste = std::vector<Eintrag>;
Feldliste leere_liste();

bool benannt(const Eintrag& e);
/* Bytes an entry occupies in a data record (P: length / 2 + 1). */
int eintrag_bytes(const Eintrag& e);
/* The record length: the sum over the named entries. */
int satzlaenge(const Feldliste& l);
/* The highest named entry, 0 when none. */
int letzter_benannter(const Feldliste& l);
/* The entries from the stored field records in their order; false when
** there are more than 999 (the list is then left as it was). */
bool liste_laden(const std::vector<zdesc::FieldDesc>& felder, Feldliste* l);

/* ------------------------------------------------------------ one entry */

/* The name with a leading "." completed from the name of the line above
** (empty for the first visible line): everything before its last "." or,
** without one, the whole name without a trailing "$". */
std::string name_ergaenzen(const std::string& eingabe, const std::string& darueber);
/* The first character that is neither A-Z, a digit, "." nor a "$" in the
** last place: its 1-based position and the message, or 0. */
int name_zeichenfehler(const std::string& name, std::string* meldung);
/* Whether another entry than `eintrag` holds the name or its twin with
** the "$" toggled. */
bool name_doppelt(const Feldliste& l, int eintrag, const std::string& name);
/* The message for a length typed into an entry of type typ, "" when it is
** taken. */
std::string laenge_fehler(char typ, int laenge);

/* The checks before saving: the first named entry that fails, with the
** message ("Feldlänge ist 0 bei Feld 'KUNDE'"); anfang: its name does not
** begin with a letter or digit (the caller's name check shows that box).
** eintrag 0: all pass. */
struct Befund {
  int eintrag = 0;
  bool anfang = false;
  std::string meldung;
};
Befund liste_pruefen(const Feldliste& l);

/* The check before the file type becomes D (dBASE): the message of the
** first field that a dBASE file cannot hold, "" when none. */
std::string dbase_pruefen(const std::vector<zdesc::FieldDesc>& felder);

/* ------------------------------------------------------------ the key table */

using Schluesseltabelle = std::array<std::string, kSchluessel>;

std::string schluessel_leer();
bool schluessel_definiert(const std::string& k);
int schluessel_teil(const std::string& k, int i); /* part i (1..9) */
void schluessel_teil_setzen(std::string& k, int i, int nummer);
Schluesseltabelle tabelle_leer();
/* The table from the stored keys (key 0 first). */
Schluesseltabelle tabelle_aus(const std::vector<zdesc::KeyDesc>& keys);
/* The defined keys moved down over the undefined ones, in order. */
void tabelle_verdichten(Schluesseltabelle& t);
/* The defined keys as the description stores them (after verdichten). */
std::vector<zdesc::KeyDesc> tabelle_keys(const Schluesseltabelle& t);
/* Entry n deleted: a part n leaves its key (the parts behind it move up),
** every part above n is one less. */
void nach_loeschen(Schluesseltabelle& t, int n);
/* An entry inserted before n: every part from n on is one more. */
void nach_einfuegen(Schluesseltabelle& t, int n);
/* Key k deleted: the keys above it move down, key 20 becomes undefined. */
void schluessel_loeschen(Schluesseltabelle& t, int k);

/* ------------------------------------------------------------ stored state */

/* The named entries as field records, sequence 1.. in list order. */
std::vector<zdesc::FieldDesc> felder_aus(const Feldliste& l);
/* Whether the list differs from the stored field records: a record's
** sequence is not its place, or item, type, length, decimals or remark
** differ from the entry at that place, or a later entry has a name. */
bool geaendert(const Feldliste& l, const std::vector<zdesc::FieldDesc>& gespeichert);

}  // namespace zdatv
