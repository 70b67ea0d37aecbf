/*
** The help pages: the help folder, the file-name rule and the opener.
*/
#include "workbench/shell/hilfe.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "platform/display.h"
#include "platform/kernel.h"
#include "workbench/shell/frame.h"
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

}  // namespace

std::string hilfe_ordner() {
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
  ordner.push_back(win::data_folder() + "/hilfe");  // an installed workbench's
  for (std::string o : ordner) {
    while (o.size() > 1 && o.back() == '/') o.pop_back();
    if (!win::is_directory(o)) continue;
    if (o[0] != '/') o = ohne_blanks_hinten(win::current_directory()) + "/" + o;
    return o;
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
  const std::string ordner = hilfe_ordner();
  const std::string pfad = (ordner.empty() ? std::string("hilfe") : ordner) + "/" + datei;
  if (datei.empty() || ordner.empty() || !win::file_exists(pfad) || win::is_directory(pfad)) return 2;
  if (ohne_display()) {
    werkbank().hilfe_aufrufe.push_back(pfad);
    std::fprintf(stderr, "zolmgen: Hilfeseite %s\n", win::oem_to_utf8(pfad).c_str());
    std::fflush(stderr);
    return 0;
  }
  Zwischenwerte z;
  return __shell_execute(__konst("open"), __konst(pfad.c_str()), 0);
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
