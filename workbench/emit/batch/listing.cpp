/*
** The generation listing of a program (path prefix, base name, ".inf"):
** generator version, main or sub-program, target, start and end time,
** the source file written, the use of the data files and the macro names.
** The developer reads it; nothing reads it back. Each piece is one write;
** a failed write sets the run's write-error status and ends the listing.
*/
#include <algorithm>
#include <cstdio>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/emit/batch/buildfiles.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/options.h"
#include "workbench/codegen/writer.h"

namespace gen {

namespace {

const char kEol[] = "\r\n";

std::string zeit(const std::tm& t) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return b;
}

std::string datum(const std::tm& t) {
  char b[40];
  std::snprintf(b, sizeof b, "%02d.%02d.%04d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
  return b;
}

const char* nutzung(int benutzt) {
  if (benutzt == 1) return "INPUT          ";
  if (benutzt == 2) return "INPUT/OUTPUT   ";
  return "-------        ";
}

const char* zugriff(char z) {
  if (z == 'S') return "SINGLE    ";
  if (z == 'M') return "MULTI     ";
  if (z == 'R') return "READ-ONLY ";
  return "EXKLUSIV  ";
}

/* The pieces of the listing, in order. */
std::vector<std::string> stuecke(Zustand& g) {
  const std::tm jetzt = win::local_time(win::wall_time());
  std::vector<std::string> s;
  s.push_back("***** ZOLM-GENERATOR-C " + g.version_text + " *****  " + datum(jetzt) + kEol);
  s.push_back("Programm: " + ohne_endblanks(g.programmname) + " generiert als ");
  s.push_back(g.unterprogramm ? "Unterprogramm zum Hauptprogramm: " + auffuellen(g.hauptprogramm, 8) + kEol : std::string("Hauptprogramm") + kEol);
  s.push_back(OEM("Generierung für: "));
  /* A target without a name (26) gets its number, so the line still ends. */
  const std::string name = ziel_name(g.ziel);
  s.push_back((name.empty() ? "Ziel " + std::to_string(g.ziel) : name) + kEol);
  s.push_back("Beginn:   " + g.uhrzeit + kEol);
  s.push_back("Ende:     " + zeit(jetzt) + kEol);
  std::string datei = g.basisname + ".c";
  if (g.z.java) datei = g.java_klasse + (g.z.applet ? "_2T_Applet.java" : g.z.zweischicht ? "_2T.java" : ".java");
  s.push_back("Programm wurde generiert in Datei: " + datei + kEol);
  if (!g.dateien.empty()) {
    s.push_back(std::string(kEol) + "Zugriff        Open      Datei" + kEol + "=======        ====      =====" + kEol);
    for (const Datei& d : g.dateien)
      s.push_back(nutzung(d.benutzt) + std::string(zugriff(d.zugriff)) + ohne_endblanks(d.physisch) + ohne_endblanks(d.name) + kEol);
  }
  if (!g.macros.empty()) {
    /* Sorted in place: the table holds the names sorted afterwards (equal
    ** names cannot be told apart, so any sort gives the same table). */
    std::sort(g.macros.begin(), g.macros.end());
    g.macro_index.clear();
    for (size_t i = 0; i < g.macros.size(); ++i) g.macro_index[g.macros[i]] = static_cast<int>(i);
    s.push_back(std::string(kEol) + "Macros" + kEol + "======" + kEol);
    for (const std::string& m : g.macros) s.push_back(ohne_endblanks(m) + kEol);
  }
  return s;
}

}  // namespace

int inf_datei_generieren(Zustand& g) {
  if (g.modus != kGenerieren) return 1;
  if (option(20, g) == 'J') gen_protokoll("Generieren INF-Datei", g);
  const std::string pfad = g.pfad + g.basisname + ".inf";
  std::FILE* f = std::fopen(win::native_path(pfad).c_str(), "wb");
  if (!f) {
    schreibfehler_setzen(win::last_error(), g);
    gen_dateifehler("Fehler bei OPEN Datei " + pfad + " ", g);
    return 1;
  }
  for (const std::string& s : stuecke(g)) {
    if (std::fwrite(s.data(), 1, s.size(), f) != s.size()) {
      schreibfehler_setzen(win::last_error(), g, pfad);
      g.status = kStatusSchreibfehler;
      break;
    }
  }
  if (std::fclose(f) != 0 && g.status == kStatusOk) {
    schreibfehler_setzen(win::last_error(), g, pfad);
    g.status = kStatusSchreibfehler;
  }
  return 1;
}

}  // namespace gen
