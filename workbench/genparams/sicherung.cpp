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
#include "zolm.h"

namespace genparam {

using namespace zshell;

namespace {

const char* const kBibliotheken[7] = {"zolmmlib", "zolmmlib.zol", "zolmmlib.i1", "zolmmlib.mcr",
                                      "zolmdlib", "zolmdlib.zol", "zolmdlib.i1"};

bool ist_trenner(char c) { return c == '\\' || c == '/'; }

/* A name as the archiver (a program of this system's host) finds it: a
** Linux path, the letter case of an existing file. */
std::string fuer_archiver(const std::string& name) { return win::native_path(win::resolve_case(name)); }

/* Replaces the first occurrence of name + " " in the command (compared in
** upper case) by the quoted full name. */
std::string ersetzen(const std::string& kommando, const std::string& name, const std::string& dir) {
  if (name.empty()) return kommando;
  const size_t p = gross(kommando + " ").find(gross(name) + " ");
  if (p == std::string::npos) return kommando;
  return kommando.substr(0, p) + gen::sh_wort(win::oem_path(fuer_archiver(dir + name))) + kommando.substr(p + name.size());
}

void bibliotheken_schliessen() {
  for (int n : {1, 2, 3}) {
    if (datopen[n] == 1) {
      (*__xiclose[n])(n);
      datopen[n] = 0;
    }
  }
  macrotext_schliessen();
}

void bibliotheken_oeffnen() {
  for (int n : {1, 2}) __indop1(n);
  macrotext_oeffnen();
}

/* The list file written; "" or the message shown. */
std::string liste_schreiben(const std::string& pfad, const std::vector<std::string>& zeilen) {
  std::string daten;
  for (const std::string& z : zeilen) daten += win::native_path(z) + "\r\n";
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

/* The archive copied to the destination (after the diskette question for
** A: and B:): "" or the message shown. */
std::string archiv_kopieren(const std::string& dir, const std::string& archiv, const std::string& ziel) {
  const std::string laufwerk = gross(ziel.substr(0, 2));
  if ((laufwerk == "A:" || laufwerk == "B:") &&
      meldung(8, "|Diskette in Laufwerk " + laufwerk + " einlegen") != "J")
    return "";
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
  for (const char* b : kBibliotheken) z.push_back(dir + b);
  for (const std::string& p : programme) {
    const std::string name = ohne_blanks(p);
    for (const char* e : {".pgm", ".pgi", ".zol"}) z.push_back(win::resolve_case(dir + name + e));
  }
  for (int i = 1; i <= 10; ++i) {
    const std::string m = ohne_blanks(muster[i]);
    if (m.empty()) continue;
    if (m.find_first_of("*?") == std::string::npos) {
      z.push_back(dir + m);
      continue;
    }
    size_t k = m.size();
    while (k > 0 && !ist_trenner(m[k - 1])) --k;
    std::string ordner = dir + m.substr(0, k);
    std::vector<win::DirEntry> treffer = win::find_files(ordner.empty() ? "." : ordner, m.substr(k));
    std::sort(treffer.begin(), treffer.end(), [](const win::DirEntry& a, const win::DirEntry& b) { return a.name < b.name; });
    if (!ordner.empty() && !ist_trenner(ordner.back())) ordner += "\\";
    for (const win::DirEntry& e : treffer)
      if (!e.is_dir && e.name[0] != '.') z.push_back(ordner + e.name);
  }
  return z;
}

std::string kommando_vervollstaendigen(const std::string& kommando, const std::string& archiv,
                                       const std::string& liste, const std::string& dir) {
  return ersetzen(ersetzen(kommando, ohne_blanks(archiv), dir), ohne_blanks(liste), dir);
}

std::string sicherung_ausfuehren(const Sicherung& s, const std::string& dir) {
  programme_lesen();
  const Werkbank& b = werkbank();
  std::vector<std::string> programme;
  for (int i = 1; i <= b.programme_anzahl; ++i) programme.push_back(b.zeilen[static_cast<size_t>(i)]);
  bibliotheken_schliessen();
  const std::string archiv = ohne_blanks(s.archiv), ziel = ohne_blanks_hinten(s.ziel);
  std::string t = liste_schreiben(dir + ohne_blanks(s.liste), sicherungsliste(dir, programme, s.muster));
  if (t.empty()) t = archiver_starten(kommando_vervollstaendigen(s.kommando, archiv, s.liste, dir));
  if (t.empty() && !ziel.empty() && !archiv.empty()) t = archiv_kopieren(dir, archiv, ziel);
  bibliotheken_oeffnen();
  return t;
}

}  // namespace genparam
