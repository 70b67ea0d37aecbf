/*
** The macro cross reference of one program: which macros its description
** names (field, report-field, mask, dialog and program hooks) and, by a
** lexical scan of their texts, which macros those call in turn, to the
** end of every chain of calls.
**
**   Referenzlauf lauf;
**   referenzen_sammeln(beschreibung, bibliothek, &lauf, aufrufe);
**   lauf.macroliste        the used macros, sorted by byte value
**   lauf.referenzen        every use once: (macro, kind, user)
**   lauf.vollstaendig      false: the run stopped early
**   referenzen_schreiben(ZOLMREF's file number, lauf)
**
** Kinds of use: 0 a start-up macro of the program (user "INIT-MACRO VOR
** INDEX-OPEN" or "INIT-MACRO NACH INDEX-OPEN"), 1 a hook of the
** description (user the place: "#3.5/VOR", "#M2" ...), 2 called by
** another macro (user the caller), 3 the reverse of 2 (the caller with the
** called macro as user).
**
** The scan of a text line: string literals are blanked and comments
** (a comment to the end of the line cut first, so names in literals and comments are never
** found. A name follows "MACRO " (at the start of the line or after a
** blank, ")" or ":") or stands in the macro argument of GR_ADDMENUE,
** GR_ADDPOPUPMENUE, the DDE statements, WINDOWCALL, SERVER_SOCKET,
** ADDFIELD, ADDCONTROL, SELAEDIT and the waiting lists (SELECTA, SELECT,
** SHOW, GR_TREEVIEW, GR_LISTVIEW, GR_TABCONTROL, MESSAGEBOX with WAIT or
** NOWAIT); an argument on a following line is followed there. A name is a
** run of "A"-"Z", "0"-"9" and ".".
**
** Guarantees:
**   - macroliste holds every name once and grows as needed; a macro that
**     calls itself, or a cycle, is scanned once.
**   - A run that stops early (the caller cancels, a text cannot be read) is
**     marked incomplete, so that no caller concludes from it that a macro
**     is unused.
**   - The description is only read; ZOLMREF gets each (macro, kind, user)
**     once, whatever records it held before.
** Caveats: the description must be open (library number given) and is not
** closed here; names are compared exactly (the library's names are upper
** case).
*/
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "workbench/descriptions/macrofile.h"

namespace zedit {

struct Referenz {
  std::string macro;
  int art = 0;
  std::string benutzer;
  bool operator<(const Referenz& o) const;
  bool operator==(const Referenz& o) const;
};

struct Referenzlauf {
  std::vector<std::string> macroliste;
  std::vector<Referenz> referenzen; /* sorted, each once */
  std::vector<std::string> fehlende; /* named but without a directory record */
  bool vollstaendig = true;
  std::string fehler; /* the read error that stopped the run ("Fehler 5 bei GET ...") */
};

/* What the run asks of its caller: `abbrechen` after each description
** record and before each macro's text (true stops the run, incomplete);
** `fehlt` for a name without directory record (the run goes on). Either
** may be empty. */
struct Referenzaufrufe {
  std::function<bool()> abbrechen;
  std::function<void(const std::string&)> fehlt;
};

/* Collects the macros of the description open as library `beschreibung`
** from the macro library `bib`. Returns 0, or 1 when the run did not
** finish (lauf->vollstaendig false). */
int referenzen_sammeln(int beschreibung, zdesc::MacroLibrary& bib, Referenzlauf* lauf,
                       const Referenzaufrufe& aufrufe = {});

/* The macro names that one cleaned text line and its following lines name
** (the scan of one macro's text; lines as stored, 80 characters). */
std::vector<std::string> namen_im_text(const std::vector<std::string>& zeilen);

/* The line as the scan sees it: literals blanked, the comment cut, one
** blank appended. */
std::string textzeile_bereinigen(std::string zeile);

/* Writes the references into the cross reference open as library `datei`
** (ZOLMREF): a record that exists is not written again. 0, or the failing
** status's first code. */
int referenzen_schreiben(int datei, const Referenzlauf& lauf);

}  // namespace zedit
