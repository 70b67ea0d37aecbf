/*
** The import of a DIALOG statement from a resource script (".rc") into a
** program description: the script is read as text, never compiled. The
** only values computed are the numeric IDs of the dialogs (for the list)
** and of the controls, from digits, the standard button names or the
** #define lines of the script and of the headers it includes by a quoted
** name (the script's folder first, then the first folder of INCLUDE).
**
**   RcImport r; r.script = "kunde.rc";
**   rc_lesen(r)                         the script: lines, defines, includes
**   rc_dialoge_suchen(r, true, "")      r.dialoge: the list of DIALOGs
**   rc_dialoge_suchen(r, false, id)     r.kopf, r.rumpf of the chosen one
**   rc_dialog_speichern(3, r, n, id, z) DK, DD and DA records of dialog n
**
** The script's statements (which lines make a DIALOG statement, which an
** ICON) are found by the resource script reader (platform/rcscript.h),
** as zolm-rc finds them; the importer reads the text of each one by the
** token rule of the dialog manager (rc_token_lesen), since it keeps the
** statements as text in the description.
**
** Guarantees:
**   - IDs are read as decimal or hexadecimal ("0x..."), with a sign; a name
**     that nothing resolves is stored as 0 and listed in r.unaufgeloest,
**     so the caller can warn: two controls with ID 0 share their attributes.
**   - rc_dialog_speichern changes nothing when the dialog's stored
**     attributes do not fit the field table (they would be lost); otherwise
**     it replaces the dialog's DK, DD and DA records as one unit
**     (dialog_einheit): a failed write, or a program ended in the middle,
**     leaves the old dialog whole or the new one whole, never a mix. A
**     program that another workbench changes is refused (1901), nothing
**     written.
**   - Texts longer than 79 characters without a blank are cut hard and
**     stored whole (a DK piece cut inside a word begins with "*").
** Limits: 999 stored script lines; 256 dialogs in the list (later ones can
** still be found by their ID name); only DIALOG (not DIALOGEX) and
** BEGIN/END (not braces) are recognised, "/ *" comments are not; the ID
** name and DIALOG stand on one line.
** Messages are shown with the workbench's message box (type 1).
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/descriptions/libraries.h"
#include "workbench/maskdesign/zustand.h"

namespace zdial {

constexpr int kSkriptZeilenMax = 999;
constexpr int kDialogeMax = 256;

struct RcImport {
  std::string script; /* as chosen */
  std::string ordner; /* the script's folder, with its separator, or "" */
  std::vector<std::string> zeilen; /* " " + line + " " */
  std::string define_liste;        /* " NAME value" ... */
  std::string icon_liste;          /* "\1NAME,FILE;" ... */
  struct Dialog {
    std::string id, anzeige;
  };
  std::vector<Dialog> dialoge;
  std::string kopf, rumpf; /* of the chosen dialog */
  std::vector<std::string> unaufgeloest; /* control ID names stored as 0 */
  /* Messages go to the workbench's box unless a run names its own. */
  void (*melden)(const std::string& text) = nullptr;
  bool ohne_dateien = false; /* included files are not read (the fuzz target) */
};

/* Reads the script (set-up and reading): false (after its message) when it
** cannot be opened or read, is too long, or its name is blank (beep). */
bool rc_lesen(RcImport& r);
/* The lines of a script taken (TABs, trimming, #define, #include, comment
** and blank lines): false (after its message) when the script has more
** than kSkriptZeilenMax lines to keep. */
bool rc_zeilen_nehmen(RcImport& r, const std::vector<std::string>& zeilen);
/* One "#define" line (as read) into the define list. */
void rc_define_merken(RcImport& r, const std::string& zeile);
/* One "#include" line: the defines of a header named in double quotes. */
void rc_include_lesen(RcImport& r, const std::string& zeile);
/* The DIALOG statements: in list mode all of them into r.dialoge (and the
** icons into r.icon_liste); otherwise up to the first whose ID name is
** `gewaehlt`, its texts into r.kopf and r.rumpf (false when none). */
bool rc_dialoge_suchen(RcImport& r, bool liste, const std::string& gewaehlt);
/* The number of an ID text; *aufgeloest false when nothing resolved it. */
long rc_id_nummer(const RcImport& r, const std::string& id, bool* aufgeloest = nullptr);
/* Removes a style word (and its "|") from a header text. */
void rc_stil_entfernen(std::string& kopf, const std::string& wort);

/* What the dialog number chosen in the form is already used for. */
enum class Nummer { frei, null, maske, report, dialog };
Nummer dialognummer_pruefen(int datei, int nummer, zdesc::Status* st);

/* The chosen dialog stored as dialog `nummer` under the ID name `id`; the
** entries of the field table hold its attributes afterwards. *zuviel: the
** stored DA records that did not fit the table (then nothing is changed). */
zdesc::Status rc_dialog_speichern(int datei, RcImport& r, int nummer, const std::string& id, zmask::Maskenzustand& z,
                                  int* zuviel);

/* The statements of a dialog body as stored: the text of each control
** statement with its ID operand resolved, and the ID (kOhneId: none). */
struct Rumpfanweisung {
  std::string text;
  long id;
};
std::vector<Rumpfanweisung> rc_anweisungen(RcImport& r, const std::string& rumpf);

}  // namespace zdial
