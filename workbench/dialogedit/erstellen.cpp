/*
** The build of the dialog library (erstellen.h).
*/
#include "workbench/dialogedit/erstellen.h"
#include "workbench/shell/frame.h"

#include <cstdio>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "workbench/dialogedit/dialogsaetze.h"

namespace zdial {

using zdesc::Status;

namespace {

/* The pieces of DK or DD records joined: a continuation ("*") goes on the
** same line, every other non-blank record begins a new one. */
std::string sammeln(const std::vector<std::string>& saetze) {
  std::string t;
  for (const std::string& r : saetze) {
    const std::string d = satz_daten(r);
    std::string stueck;
    if (d[0] == '*') {
      stueck = d.substr(1);
    } else {
      if (!t.empty() && !zshell::ohne_blanks_hinten(d).empty()) t += "\r\n";
      stueck = d;
    }
    t += zshell::ohne_blanks_hinten(stueck);
  }
  return t;
}

/* Writes a whole file in place of the old one (win::replace_file: a new
** file beside it renamed over it, so a program ended in the middle leaves
** the old file or the new one); "" or the message of its failure ("Fehler"
** + the system's error number + " bei OUTPUT " + the file). */
std::string schreiben(const std::string& ordner, const std::string& name, const std::string& text) {
  if (win::replace_file(ordner + name, text) != 0) return "Fehler" + zahl_text(win::last_error()) + " bei OUTPUT " + name;
  return {};
}

}  // namespace

Status dialog_skript(int datei, std::string* text) {
  *text = "#include \"winuser.h\"\r\n\r\n";
  std::vector<std::string> koepfe;
  Status st = dialoge_lesen(datei, &koepfe);
  if (!st.ok()) return st;
  for (const std::string& kopf : koepfe) {
    const int n = satz_nummer(kopf);
    std::vector<std::string> dk, dd;
    st = dialog_saetze(datei, n, "DK", &dk);
    if (st.ok()) st = dialog_saetze(datei, n, "DD", &dd);
    if (!st.ok()) return st;
    *text += "H_" + std::to_string(n) + " DIALOG\r\n" + sammeln(dk) + "\r\nBEGIN\r\n" + sammeln(dd) + "\r\nEND\r\n";
  }
  return {};
}

std::string dialog_batch_text() { return "zolm-dlglib -fozolmdnte.dll zolmdlle.rc\r\nif errorlevel 1 pause Fehler\r\n"; }

bool dialog_batch(int datei, const std::string& ordner, const std::string& batchprogramm, std::string* meldung) {
  std::string text;
  const Status st = dialog_skript(datei, &text);
  if (!st.ok()) {
    *meldung = "Fehler" + zahl_text(st.a) + zahl_text(st.b) + " bei START zolmprmg";
    return false;
  }
  *meldung = schreiben(ordner, "zolmdlle.rc", text);
  if (meldung->empty()) *meldung = schreiben(ordner, "zolmrc.bat", dialog_batch_text());
  if (!meldung->empty()) return false;
  win::SpawnOptions o;
  o.cwd = win::native_path(ordner);
  /* a script driving the workbench goes on after the build, not during it */
  win::automation::hold_script(true);
  const int pid = win::spawn_process({batchprogramm, "zolmrc.bat"}, o);
  int code = -1;
  const int r = pid < 0 ? -1 : win::wait_process(pid, -1, &code);
  win::automation::hold_script(false);
  if (r != 1) {
    *meldung = "Fehler beim Start des Programmes zolm-batch";
    return false;
  }
  if (code != 0) {
    *meldung = "Fehler" + zahl_text(code) + OEM(" beim Erstellen der Dialog-Bibliothek zolmdnte.dll (zolmrc.bat)");
    return false;
  }
  return true;
}

std::vector<std::string> dialog_controls(int datei, int dialog) {
  std::vector<std::string> d(1);
  std::vector<std::string> da;
  if (!dialog_saetze(datei, dialog, "DA", &da).ok()) return d;
  for (const std::string& r : da) d.push_back(control_deskriptor(r));
  return d;
}

}  // namespace zdial
