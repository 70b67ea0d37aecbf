/*
** The backup run (sicherung.h).
*/
#include "workbench/genparams/sicherung.h"

#include <algorithm>

#include "core/services.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "workbench/descriptions/hooks.h"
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

/* The characters the status line shows whole: its message pane at the
** main window's usual width holds about 76 characters of paths in the
** narrowed letters of a long message, wide letters such as "m" counted. */
constexpr size_t kStatusPlatz = 76;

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
** upper case) by the path, quoted. */
std::string ersetzen(const std::string& kommando, const std::string& name, const std::string& pfad) {
  if (name.empty()) return kommando;
  const size_t p = gross(kommando + " ").find(gross(name) + " ");
  if (p == std::string::npos) return kommando;
  return kommando.substr(0, p) + gen::sh_wort(win::oem_path(win::native_path(pfad))) +
         kommando.substr(p + name.size());
}

/* The command with the archive name replaced by archiv_pfad and the list
** file name by its full name: the archive first, then the list file. */
std::string vervollstaendigen(const std::string& kommando, const std::string& archiv, const std::string& archiv_pfad,
                              const std::string& liste, const std::string& dir) {
  const std::string l = ohne_blanks(liste);
  return ersetzen(ersetzen(kommando, ohne_blanks(archiv), archiv_pfad), l, win::resolve_case(dir + l));
}

/* The name under which the archiver writes the new archive, beside the
** archive: a dot in front (no pattern of the additional files lists it,
** they skip such names) and the process number before the extension, which
** stays last for the archivers that choose their format by it:
** "zolmpack.zip" gives ".zolmpack.4711.zip". */
std::string neuer_archivname(const std::string& archiv) {
  const size_t t = archiv.find_last_of("/\\");
  const std::string ordner = t == std::string::npos ? "" : archiv.substr(0, t + 1);
  const std::string name = archiv.substr(ordner.size());
  const size_t punkt = name.rfind('.');
  const size_t ende = punkt == std::string::npos || punkt == 0 ? name.size() : punkt;
  return ordner + "." + name.substr(0, ende) + "." + std::to_string(win::current_process_id()) + name.substr(ende);
}

/* An error number of the system with its words on a line of its own, as
** the boxes explain numbers: "...;30: Das Dateisystem ist
** schreibgeschützt". The conditions that the files of a backup meet are
** said in German (zdesc::error_words); any other number in the system's
** words. */
std::string mit_worten(const std::string& text, int nummer) {
  if (nummer <= 0) return text;
  return text + ";" + std::to_string(nummer) + ": " + zdesc::error_words(nummer);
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
  const int nummer = win::last_error();
  const std::string t = mit_worten("Fehler" + zahl_str(nummer) + " bei OPEN " + pfad, nummer);
  fehlermeldung(t);
  return t;
}

/* The archiver run through the command interpreter, waiting for its end:
** "" or the message shown. The message names the command as the developer
** knows it (anzeige: with the archive's own name, not the new file's). */
std::string archiver_starten(const std::string& kommando, const std::string& anzeige) {
  const int warten = gr_waitshell_fl;
  gr_waitshell_fl = 1;
  win::automation::hold_script(true);
  const int r = __starte(("command.com /c " + kommando).c_str(), 1);
  win::automation::hold_script(false);
  const int status = __starte_status();
  gr_waitshell_fl = warten;
  std::string t;
  /* a failed start is an error number of the system; the archiver's exit
  ** status is its own number, which only its documentation explains */
  if (r != 0)
    t = mit_worten("Fehler" + zahl_str(r) + " beim Start von " + ohne_blanks_hinten(anzeige), r);
  else if (status != 0)
    t = "Fehler" + zahl_str(status) + " bei Sicherung mit " + ohne_blanks_hinten(anzeige);
  if (!t.empty()) fehlermeldung(t);
  return t;
}

/* The new archive that the archiver wrote under the name neu put in the
** place of the archive: on the disk first, then renamed over the old one
** (a reader finds the old archive or the new one whole, never a mix, and a
** crash leaves no empty archive in its place): "" or the message shown. */
std::string archiv_einsetzen(const std::string& neu, const std::string& archiv) {
  std::string t;
  /* an archiver that wrote no file of that name fails here */
  const int fd = win::open_regular_file(neu);
  if (fd < 0) {
    const int nummer = win::last_error();
    t = mit_worten("Fehler" + zahl_str(nummer) + " bei OPEN " + neu, nummer);
  } else if (win::sync(fd) != 0) {
    const int nummer = win::last_error();
    t = mit_worten("Fehler" + zahl_str(nummer) + " beim Schreiben der Datei " + neu, nummer);
  }
  if (fd >= 0) win::close(fd);
  if (t.empty() && win::rename_file(neu, archiv) != 0) {
    const int nummer = win::last_error();
    t = mit_worten("Fehler" + zahl_str(nummer) + " beim Umbenennen der Datei " + neu + " --> " + archiv, nummer);
  }
  if (t.empty()) {
    win::sync_directory_of(archiv);
    return "";
  }
  fehlermeldung(t);
  return t;
}

/* The archive copied to the destination folder (checked by the mask: a
** Linux path, never a drive letter): "" or the message shown. */
std::string archiv_kopieren(const std::string& von, const std::string& archiv, const std::string& ziel) {
  const std::string nach = ziel + (ist_trenner(ziel.back()) ? "" : "/") + archiv;
  hinweis("Kopieren|Datei " + von + " wird kopiert ...");
  const int r = win::copy_file(von, nach, false);
  const int nummer = win::last_error();
  __wclose(1);
  if (r == 0) return "";
  const std::string t =
      mit_worten("Fehler" + zahl_str(nummer) + " beim Kopieren der Datei " + von + " --> " + nach, nummer);
  fehlermeldung(t);
  return t;
}

/* A path cut to n characters (n > 3): its beginning, "..." and its last
** folder; a last folder too long for that keeps its end after the "...". */
std::string pfad_kuerzen(const std::string& z, size_t n) {
  if (z.size() <= n) return z;
  const size_t t = z.size() > 1 ? z.find_last_of("/\\", z.size() - 2) : std::string::npos;
  const size_t letzter = t == std::string::npos ? z.size() : z.size() - t;
  if (letzter + 4 > n) return "..." + z.substr(z.size() - (n - 3));
  return z.substr(0, n - letzter - 3) + "..." + z.substr(t);
}

/* What the status line says after a backup that went well: the number of
** files, the archive by its name (the mask shows the working directory in
** its first row) and where it was copied. When that is longer than the
** line shows, the archive's name (it stands in the mask) gives way to the
** destination, and a destination longer still keeps its beginning and its
** last folder. */
std::string erledigt_text(size_t dateien, const std::string& archiv, const std::string& ziel) {
  const std::string e = "Sicherung beendet: " + std::to_string(dateien) + " Dateien";
  const std::string in = archiv.empty() ? "" : " in " + archiv;
  if (ziel.empty()) return e + in;
  const std::string voll = e + in + ", kopiert nach " + ziel;
  if (voll.size() <= kStatusPlatz) return voll;
  const std::string kurz = e + ", kopiert nach ";
  return kurz + pfad_kuerzen(ziel, kStatusPlatz > kurz.size() + 8 ? kStatusPlatz - kurz.size() : 8);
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
  return vervollstaendigen(kommando, archiv, win::resolve_case(dir + ohne_blanks(archiv)), liste, dir);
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
  /* the archive is written anew under another name, so that it holds only
  ** the files of this backup (an archiver that updates would keep what was
  ** deleted since, and find nothing to do when no file time changed), and
  ** it takes the old one's place only when the archiver went well */
  const std::string pfad = archiv.empty() ? "" : win::resolve_case(dir + archiv);
  const std::string neu = archiv.empty() ? "" : dir + neuer_archivname(archiv);
  if (!neu.empty()) win::remove_file(neu); /* left by a run that was ended */
  const std::vector<std::string> liste = sicherungsliste(dir, programme, s.muster);
  std::string t = liste_schreiben(dir + ohne_blanks(s.liste), liste);
  /* the archiver runs in the working directory: the names of the list are
  ** relative to it */
  const std::string cd = "cd " + gen::sh_wort(win::oem_path(win::native_path(dir))) + " && ";
  if (t.empty())
    t = archiver_starten(cd + vervollstaendigen(s.kommando, archiv, neu, s.liste, dir),
                         cd + vervollstaendigen(s.kommando, archiv, pfad, s.liste, dir));
  if (t.empty() && !neu.empty()) t = archiv_einsetzen(neu, pfad);
  if (!t.empty() && !neu.empty()) win::remove_file(neu);
  const bool kopie = !ziel.empty() && !archiv.empty();
  if (t.empty() && kopie) t = archiv_kopieren(pfad, archiv, ziel);
  bibliotheken_oeffnen();
  if (t.empty() && erledigt) *erledigt = erledigt_text(liste.size(), archiv, kopie ? ziel : "");
  return t;
}

}  // namespace genparam
