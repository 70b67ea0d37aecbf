/*
** The switches of a generated program and their SC record.
*/
#include "workbench/genparams/schalter.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "workbench/genparams/programmparameter.h"

namespace genparam {

// Turns a program's switches into a fixed-width string and back, one character per position, and
// supplies the order in which a dialog lists them. Position in this table is the only link between
// a name and its stored character, so a name inserted or moved here gives existing records another
// meaning. Reading and writing each open the program description, handle the one record and close
// it again; no state is kept between calls.
const char* const kSchalterNamen[kSchalter] = {
    "BACK",           "BELL",           "BUTTON_ACTIVATE",    "CHAINMES",          "CHARACTER",
    "CHECKFIELDS",    "CLEARSCREEN",    "CR",                 "CTRL/A",            "CTRL/D",
    "CTRL/F",         "CTRL/L",         "CTRL/O",             "CTRL/P",            "CTRL/U",
    "CTRL/Z",         "ENDINPUT",       "ENDINPUTROLL",       "FIELD_MESSAGES",    "FILE",
    "GR_ERRORMES",    "GR_FORMAT_TEXT", "GR_MENUE_ESC",       "GR_MENUE_F10",      "GR_FOCUS_WQUIT",
    "GR_NOASYNC_BUTTONS", "GR_SHOWSHELL", "GR_STANDARD_COLOR", "GR_TERMINATE",    "GR_TITLE",
    "GR_TRANSLATE_MENUE_HORI", "GR_TRANSLATE_MENUE_VERTI", "GR_WAITCURSOR", "GR_WAITSHELL", "ZZZGR_WINDOW",
    "GR_WINDOW_BORDER", "HOME/ESC",     "LOCKTIMEOUT",        "LONGJMP",           "MESSAGES_IN_MAIN",
    "MOUSE",          "NOAUTOREORG",    "NOBLINK",            "NOCLEAR",           "NOCONVERT",
    "NOEDITORKEYS",   "NOPOINT",        "NUMRETURN",          "OPENCLOSE_MESSAGE", "PRCHECK",
    "READLOCK",       "RESTORESCREEN",  "RETURN",             "ROTATE",            "SCREENOFF_ICLOSE",
    "SELECT_DOUBLECLICK", "SHADOW",     "GR_SHOWICONS",       "STV",               "TAB",
    "WINDOWOPEN",     "WINDOWPOS",      "WRITE",              "ZERODATE",          "GR_STATUSLINE",
    "AUTODISPLAY",    "AUTOHELP",       "GR_MENUE_CLS",       "GR_ZOLM_STANDARD",  "GR_LPGDI",
    "GR_LPGDI_TRUNC", "GR_ICONHELPTEXT", "SELECT_ASCENDING",  "REORG",             "GR_LISTBOXCHANGE",
    "READ_RECORD",    "FIELDMARK",      "NUM_FIELD_RIGHT",    "AUTOWRAP",          "GR_MENUE_WAIT",
    "NO_MACRO_ON_EXIT", "SELECT_SEARCH", "SELECT_VERTLINES",  "GR_LPCONVERT_OEM",  "SELECTA_SORT",
    "MULTILANGUAGES",
};

std::vector<int> schalter_sortiert() {
  std::vector<int> p(kSchalter);
  // Positions count from 1, hence the a - 1 in the comparison. Byte order puts "_" after the
  // capitals, so SELECTA_SORT (85) comes before SELECT_ASCENDING (73).
  std::iota(p.begin(), p.end(), 1);
  /* the names are distinct: a stable order needs no tie rule */
  std::sort(p.begin(), p.end(), [](int a, int b) { return std::strcmp(kSchalterNamen[a - 1], kSchalterNamen[b - 1]) < 0; });
  return p;
}

Schalterstand schalter_lesen(const std::string& verzeichnis, const std::string& programm) {
  Schalterstand s;
  // A description that cannot be opened looks the same to the caller as one without the record:
  // all switches on, gelesen false.
  if (beschreibung_oeffnen(verzeichnis, programm) != 0) return s;
  std::string daten;
  if (satz_lesen("SC", daten)) {
    s.gelesen = true;
    // A shorter record is filled with blanks, so its missing switches read as off, while a missing
    // record leaves them on. The resize also keeps the loop's indexing in range.
    daten.resize(kSchalter, ' ');
    for (int i = 0; i < kSchalter; ++i) s.werte[static_cast<size_t>(i)] = daten[static_cast<size_t>(i)] == ' ' ? ' ' : 'X';
  }
  beschreibung_schliessen();
  return s;
}

int schalter_speichern(const std::string& verzeichnis, const std::string& programm, const std::string& werte,
                       int& ok1, int& ok2) {
  ok1 = ok2 = 0;
  const int r = beschreibung_oeffnen(verzeichnis, programm);
  if (r != 0) {
    // The open error goes into ok1 as well, with ok2 left at 0.
    ok1 = r;
    return r;
  }
  std::string daten = werte.substr(0, kSchalter);
  daten.resize(kSchalter, ' ');
  // 108 - 86 gives 22 further "X".
  daten += std::string(108 - kSchalter, 'X');
  const int w = satz_schreiben("SC", daten, ok1, ok2);
  beschreibung_schliessen();
  return w;
}

}  // namespace genparam
