/*
** The help pages: the help folder, the file-name rule and the opener.
**
** A page is taken from the first folder that holds it (hilfe.h), so a
** folder named "hilfe" in the current folder that holds other files (the
** build system's own folder of that name, where `make run` starts the
** workbench) does not hide the pages of the build or the installation.
** The opener runs without the workbench waiting for it: when it cannot be
** started the box comes at once, when it ends with an error the box comes
** from the wait in which its end is heard.
*/
#include "workbench/shell/hilfe.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <iterator>
#include <vector>

#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zshell {

namespace {

bool erlaubt(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string gefiltert(const std::string& t) {
  std::string r;
  for (char c : t) {
    if (erlaubt(c)) r += c;
  }
  return r;
}

bool ohne_display() {
  const char* n = win::display::name();
  return n && std::string(n) == "headless";
}

/* A folder as an absolute path without a trailing "/". */
std::string absolut(std::string o) {
  while (o.size() > 1 && o.back() == '/') o.pop_back();
  if (!o.empty() && o[0] != '/') o = ohne_blanks_hinten(win::current_directory()) + "/" + o;
  return o;
}

/* The folders that may hold the help pages, in the order they are asked:
** "hilfe" of the current folder (the workbench's help folder), $ZOLM_HELP,
** "hilfe" beside the program and one level above it (the build's
** build/hilfe beside build/bin), the installation's share/zolm/hilfe. */
std::vector<std::string> kandidaten() {
  std::vector<std::string> ordner = {"hilfe"};
  if (auto h = win::get_env("ZOLM_HELP"); h && !h->empty()) ordner.push_back(*h);
  const std::string prog = win::module_file_name();
  const size_t p = prog.rfind('/');
  if (p != std::string::npos) {
    const std::string dir = prog.substr(0, p);
    ordner.push_back(dir + "/hilfe");
    const size_t q = dir.rfind('/');
    if (q != std::string::npos) ordner.push_back(dir.substr(0, q) + "/hilfe");
  }
  ordner.push_back(win::utf8_to_oem(win::data_folder()) + "/hilfe");
  return ordner;
}

bool ist_seite(const std::string& pfad) { return win::file_exists(pfad) && !win::is_directory(pfad); }

/* The pages given to the opener lately, by number: a failure of the
** opener is heard later, and its box names the page. */
struct Geoeffnet {
  unsigned long nr;
  std::string pfad;
};
std::deque<Geoeffnet>& geoeffnet() {
  static std::deque<Geoeffnet> g;
  return g;
}
constexpr size_t kGemerkt = 16;

/* A path as lines of a box: cut after a "/" where it is wider than a
** box's line. */
std::string pfad_zeilen(const std::string& pfad) {
  constexpr size_t kZeile = 60;
  std::string r, rest = pfad;
  while (rest.size() > kZeile) {
    size_t s = rest.rfind('/', kZeile);
    if (s == std::string::npos || s == 0) s = kZeile - 1;
    r += rest.substr(0, s + 1) + ";";
    rest = rest.substr(s + 1);
  }
  return r + rest;
}

/* No program could show page `pfad` (why: the opener's reason, code page
** 850): said on the standard error stream and in a box that names the
** page, so the user can open it himself. Where a box of the workbench is
** open already (its buttons are the main program's added fields, which a
** second box cannot take) the message line says it. */
void kein_browser(const std::string& warum, const std::string& pfad) {
  std::fprintf(stderr, "zolmgen: Hilfeseite nicht angezeigt (%s): %s\n", win::oem_to_utf8(warum).c_str(),
               win::oem_to_utf8(pfad).c_str());
  std::fflush(stderr);
  if (haupt().startfld_aktiv) {
    __gmess((OEM("Hilfeseite nicht angezeigt (") + warum + "): " + pfad).c_str());
    return;
  }
  meldung(1, OEM("Hilfe|Die Hilfeseite kann nicht angezeigt werden:;Es ließ sich kein Browser starten (") + warum +
                 ").;;Die Seite ist die Datei;" + pfad_zeilen(pfad));
}

/* The opener ended with an error (from the queue's wait). */
void opener_fehler(const std::string& warum, void* data) {
  const unsigned long nr = static_cast<unsigned long>(reinterpret_cast<uintptr_t>(data));
  std::string pfad;
  auto& g = geoeffnet();
  for (auto it = g.begin(); it != g.end(); ++it) {
    if (it->nr != nr) continue;
    pfad = it->pfad;
    g.erase(it);
    break;
  }
  kein_browser(warum, pfad.empty() ? hilfe_ordner() : pfad);
}

/* Page `pfad` (a system path) handed to the desktop's opener; when it
** cannot be started, or ends with an error later, kein_browser says so. */
void seite_zeigen(const std::string& pfad) {
  static unsigned long naechste = 0;
  const unsigned long nr = ++naechste;
  auto& g = geoeffnet();
  g.push_back({nr, pfad});
  while (g.size() > kGemerkt) g.pop_front();
  std::string warum;
  if (win::open_document(pfad, opener_fehler, reinterpret_cast<void*>(static_cast<uintptr_t>(nr)), &warum)) return;
  g.pop_back();
  kein_browser(warum, pfad);
}

}  // namespace

std::string hilfe_ordner() {
  const std::vector<std::string> ordner = kandidaten();
  for (const std::string& o : ordner) {
    if (ist_seite(o + "/index.html")) return absolut(o);
  }
  for (const std::string& o : ordner) {
    if (win::is_directory(o)) return absolut(o);
  }
  return "";
}

std::string hilfe_seitenpfad(const std::string& datei) {
  if (datei.empty()) return "";
  for (const std::string& o : kandidaten()) {
    if (ist_seite(o + "/" + datei)) return absolut(o) + "/" + datei;
  }
  return "";
}

void hilfe_gemeinsam(std::string& seite) {
  if (seite.compare(0, 11, "BEFEHLE\\F1$") == 0) seite = "BEFEHLE\\F1$.html";
  if (seite.compare(0, 12, "BEFEHLE\\MID$") == 0) seite = "BEFEHLE\\MID$.html";
  if (seite.compare(0, 14, "BEFEHLE\\PRTAB$") == 0) seite = "BEFEHLE\\PRTAB.html";
}

std::string hilfe_datei(const std::string& seite) {
  std::string t = seite;
  for (char& c : t) {
    if (c == '#' || c == '$' || c == '(' || c == ')' || c == ' ' || c == '<' || c == '>') c = '_';
  }
  std::vector<std::string> teile;
  size_t a = 0;
  for (;;) {
    const size_t e = t.find_first_of("\\/", a);
    teile.push_back(t.substr(a, e == std::string::npos ? std::string::npos : e - a));
    if (e == std::string::npos) break;
    a = e + 1;
  }
  std::string pfad;
  for (size_t i = 0; i < teile.size(); ++i) {
    std::string teil = teile[i];
    std::string endung;
    const size_t punkt = teil.rfind('.');
    if (i + 1 == teile.size() && punkt != std::string::npos && punkt > 0) {
      endung = gefiltert(teil.substr(punkt + 1));
      teil = teil.substr(0, punkt);
    }
    teil = gefiltert(teil);
    if (teil.empty()) continue;
    if (!endung.empty()) teil += "." + endung;
    pfad += (pfad.empty() ? "" : "/") + teil;
  }
  return pfad;
}

int hilfe_anzeigen(const std::string& datei) {
  const std::string pfad = hilfe_seitenpfad(datei);
  if (pfad.empty()) return 2;
  const bool headless = ohne_display();
  if (headless) {
    werkbank().hilfe_aufrufe.push_back(pfad);
    std::fprintf(stderr, "zolmgen: Hilfeseite %s\n", win::oem_to_utf8(pfad).c_str());
    std::fflush(stderr);
    if (!win::get_env("ZOLM_OPENER")) return 0;
  }
  seite_zeigen(pfad);
  return 0;
}

int hilfeseite_oeffnen(std::string& seite) {
  __sleep(300);
  hilfe_gemeinsam(seite);
  const std::string datei = hilfe_datei(seite);
  const int ergebnis = hilfe_anzeigen(datei);
  if (ergebnis != 0) {
    const std::string ordner = hilfe_ordner();
    const std::string pfad = (ordner.empty() ? std::string("hilfe") : ordner) + "/" + datei;
    __errmes(("Fehler" + zahl_str(ergebnis) + ". Seite nicht gefunden: " + pfad).c_str());
  }
  return 1;
}

namespace {

/* Copies file von to the new file nach, which gets read and write
** permission whatever the source has (an installation's data may be read
** only); false when nach exists or a step fails (what it wrote of nach is
** removed then). */
bool neu_kopieren(const std::string& von, const std::string& nach) {
  const int ein = win::sopen(von, win::OF_READ);
  if (ein < 0) return false;
  const int aus = win::sopen(nach, win::OF_WRITE | win::OF_CREATE | win::OF_EXCL);
  bool ok = aus >= 0;
  char puffer[65536];
  for (long n; ok && (n = win::read(ein, puffer, sizeof puffer)) != 0;) {
    ok = n > 0 && win::write(aus, puffer, static_cast<size_t>(n)) == n;
  }
  win::close(ein);
  if (aus >= 0 && win::close(aus) != 0) ok = false;
  if (aus >= 0 && !ok) win::remove_file(nach);
  return ok;
}

}  // namespace

int anweisungshilfe_bereitstellen(const std::string& ordner, const std::string& quelle) {
  static const char* const kDateien[] = {"zolmhelp", "zolmhelp.i1", "zolmhelp.zol"};
  const std::string von = (quelle.empty() ? win::data_folder() : quelle) + "/";
  for (const char* d : kDateien) {
    if (win::file_exists(ordner + d)) return 0;
  }
  for (const char* d : kDateien) {
    if (!win::file_exists(von + d) || win::is_directory(von + d)) return 0;
  }
  for (size_t i = 0; i < std::size(kDateien); ++i) {
    if (!neu_kopieren(von + kDateien[i], ordner + kDateien[i])) {
      for (size_t k = 0; k < i; ++k) win::remove_file(ordner + kDateien[k]);
      return -1;
    }
  }
  return 1;
}

}  // namespace zshell
