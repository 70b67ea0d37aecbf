/*
** The backup run (sicherung.h).
*/
#include "workbench/genparams/sicherung.h"

#include <algorithm>

#include "core/services.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "workbench/emit/batch/buildfiles.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace genparam {

using namespace zshell;

namespace {

/* The files of the working directory that make up its state, in list
** order: the macro library (directory, text file, lock file), the file
** description library and the directory state file. The parameter file is
** added when it lies in the working directory too. */
const char* const kBibliotheken[] = {"zolmmlib", "zolmmlib.zol", "zolmmlib.i1", "zolmmlib.mcr", "zolmmlok",
                                     "zolmmlok.zol", "zolmmlok.i1", "zolmdlib", "zolmdlib.zol", "zolmdlib.i1",
                                     "zol4dat2.dat"};

bool ist_trenner(char c) { return c == '\\' || c == '/'; }

/* A name of the list: relative to the working directory, "/" between
** folders, so the archive unpacks into any folder. */
std::string relativ(const std::string& name) {
  std::string n = name;
  std::replace(n.begin(), n.end(), '\\', '/');
  return n;
}

/* The name of an existing file in the letter case it has. */
std::string wie_vorhanden(const std::string& dir, const std::string& name) {
  const std::string pfad = win::resolve_case(dir + name);
  return pfad.compare(0, dir.size(), dir) == 0 ? pfad.substr(dir.size()) : name;
}

/* Replaces the first occurrence of name + " " in the command (compared in
** upper case) by the quoted full name. */
std::string ersetzen(const std::string& kommando, const std::string& name, const std::string& dir) {
  if (name.empty()) return kommando;
  const size_t p = gross(kommando + " ").find(gross(name) + " ");
  if (p == std::string::npos) return kommando;
  return kommando.substr(0, p) + gen::sh_wort(win::oem_path(win::native_path(win::resolve_case(dir + name)))) +
         kommando.substr(p + name.size());
}

/* The libraries closed, so that the archive holds them closed cleanly:
** the description library, the macro library with its lock file and the
** program description. */
void bibliotheken_schliessen() {
  for (int n : {1, 2, 3, 10}) {
    if (datopen[n] == 1) {
      (*__xiclose[n])(n);
      datopen[n] = 0;
    }
  }
  macrotext_schliessen();
}

void bibliotheken_oeffnen() {
  for (int n : {1, 2, 10}) __indop1(n);
  macrotext_oeffnen();
}

/* The list file written; "" or the message shown. */
std::string liste_schreiben(const std::string& pfad, const std::vector<std::string>& zeilen) {
  std::string daten;
  /* one name a line, ended as the archivers of this system read them */
  for (const std::string& z : zeilen) daten += win::native_path(z) + "\n";
  if (win::replace_file(pfad, daten) == 0) return "";
  const std::string t = "Fehler" + zahl_str(win::last_error()) + " bei OPEN " + pfad;
  fehlermeldung(t);
  return t;
}

/* The archiver run through the command interpreter, waiting for its end:
** "" or the message shown. */
std::string archiver_starten(const std::string& kommando) {
  const int warten = gr_waitshell_fl;
  gr_waitshell_fl = 1;
  win::automation::hold_script(true);
  const int r = __starte(("command.com /c " + kommando).c_str(), 1);
  win::automation::hold_script(false);
  const int status = __starte_status();
  gr_waitshell_fl = warten;
  std::string t;
  if (r != 0)
    t = "Fehler" + zahl_str(r) + " beim Start von " + ohne_blanks_hinten(kommando);
  else if (status != 0)
    t = "Fehler" + zahl_str(status) + " bei Sicherung mit " + ohne_blanks_hinten(kommando);
  if (!t.empty()) fehlermeldung(t);
  return t;
}

/* The archive copied to the destination folder (checked by the mask: a
** Linux path, never a drive letter): "" or the message shown. */
std::string archiv_kopieren(const std::string& dir, const std::string& archiv, const std::string& ziel) {
  const std::string von = dir + archiv, nach = ziel + (ist_trenner(ziel.back()) ? "" : "/") + archiv;
  hinweis("Kopieren|Datei " + von + " wird kopiert ...");
  const int r = win::copy_file(von, nach, false);
  const int nummer = win::last_error();
  __wclose(1);
  if (r == 0) return "";
  const std::string t = "Fehler" + zahl_str(nummer) + " beim Kopieren der Datei " + von + " --> " + nach;
  fehlermeldung(t);
  return t;
}

}  // namespace

std::vector<std::string> sicherungsliste(const std::string& dir, const std::vector<std::string>& programme,
                                         const std::string (&muster)[11]) {
  std::vector<std::string> z;
  for (const char* b : kBibliotheken) z.push_back(b);
  if (win::file_exists(dir + "zol4dat.dat")) z.push_back("zol4dat.dat");
  for (const std::string& p : programme) {
    const std::string name = ohne_blanks(p);
    for (const char* e : {".pgm", ".pgi", ".zol"}) z.push_back(wie_vorhanden(dir, name + e));
  }
  for (int i = 1; i <= 10; ++i) {
    const std::string m = relativ(ohne_blanks(muster[i]));
    if (m.empty()) continue;
    if (m.find_first_of("*?") == std::string::npos) {
      z.push_back(m);
      continue;
    }
    const size_t k = m.rfind('/') == std::string::npos ? 0 : m.rfind('/') + 1;
    const std::string ordner = m.substr(0, k);
    std::vector<win::DirEntry> treffer = win::find_files(dir + ordner, m.substr(k));
    std::sort(treffer.begin(), treffer.end(), [](const win::DirEntry& a, const win::DirEntry& b) { return a.name < b.name; });
    for (const win::DirEntry& e : treffer)
      if (!e.is_dir && e.name[0] != '.') z.push_back(ordner + e.name);
  }
  return z;
}

std::string kommando_vervollstaendigen(const std::string& kommando, const std::string& archiv,
                                       const std::string& liste, const std::string& dir) {
  return ersetzen(ersetzen(kommando, ohne_blanks(archiv), dir), ohne_blanks(liste), dir);
}

std::string sicherung_ausfuehren(const Sicherung& s, const std::string& dir0, std::string* erledigt) {
  const std::string dir = dir0.empty() || ist_trenner(dir0.back()) ? dir0 : dir0 + "/";
  programme_lesen();
  const Werkbank& b = werkbank();
  std::vector<std::string> programme;
  for (int i = 1; i <= b.programme_anzahl; ++i) programme.push_back(b.zeilen[static_cast<size_t>(i)]);
  /* the state file as it stands now, so the archive holds the settings */
  zustand_schreiben();
  bibliotheken_schliessen();
  const std::string archiv = ohne_blanks(s.archiv), ziel = ohne_blanks_hinten(s.ziel);
  const std::vector<std::string> liste = sicherungsliste(dir, programme, s.muster);
  std::string t = liste_schreiben(dir + ohne_blanks(s.liste), liste);
  /* the archiver runs in the working directory: the names of the list are
  ** relative to it */
  if (t.empty())
    t = archiver_starten("cd " + gen::sh_wort(win::oem_path(win::native_path(dir))) + " && " +
                         kommando_vervollstaendigen(s.kommando, archiv, s.liste, dir));
  const bool kopie = !ziel.empty() && !archiv.empty();
  if (t.empty() && kopie) t = archiv_kopieren(dir, archiv, ziel);
  bibliotheken_oeffnen();
  if (t.empty() && erledigt) {
    *erledigt = "Sicherung beendet: " + std::to_string(liste.size()) + " Dateien";
    if (!archiv.empty()) *erledigt += " in " + dir + archiv;
    if (kopie) *erledigt += ", kopiert nach " + ziel;
  }
  return t;
}

}  // namespace genparam
