/*
** The directory state file "zol4dat2.dat": its reader and its writer.
*/
#include "workbench/shell/zustand.h"

#include <vector>

#include "platform/kernel.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zshell {

namespace {

Werkbank& w() { return werkbank(); }

constexpr const char* kDateiname = "zol4dat2.dat";

/* The default sizes of new controls, lines 98..114. */
constexpr int kGroessen[] = {1, 1, 1, 3, 3, 1, 10, 1, 1, 10, 10, 10, 10, 8, 10, 1, 10};

std::string aufgefuellt(std::string t, size_t n) {
  t.resize(std::max(t.size(), n), ' ');
  return t;
}

bool in(int n, int von, int anzahl) { return n >= von && n < von + anzahl; }

std::string ohne_blanks_vorn(const std::string& t) {
  const size_t a = t.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : t.substr(a);
}

/* The setting of line n as the writer writes it. */
std::string geschrieben(int n) {
  Werkbank& b = w();
  if (n == zst::ausgabegeraet) return parameter(par::ausgabegeraet);
  if (in(n, zst::such_historie, kHistorie)) return b.such_historie[n - zst::such_historie + 1];
  if (in(n, zst::ersetz_historie, kHistorie)) return b.ersetz_historie[n - zst::ersetz_historie + 1];
  const std::string& t = b.zustand[n];
  if (in(n, zst::letzte_macros, kListen)) return aufgefuellt(ohne_blanks(t), 32);
  if (in(n, zst::letzte_programme, kListen)) return aufgefuellt(ohne_blanks_hinten(t.substr(0, t.find(';'))), 8);
  if (in(n, zst::letzte_dateien, kListen)) return aufgefuellt(ohne_blanks(t), 8);
  if (in(n, zst::sicherung_muster, 10)) return ohne_blanks(t);
  return t;
}

/* Line n read into its setting (steps 4 to 9 of the reader). */
void gelesen(int n, const std::string& t) {
  Werkbank& b = w();
  std::string& s = b.zustand[n];
  if (n == zst::ausgabegeraet) {
    parameter(par::ausgabegeraet) = t;
  } else if (in(n, zst::such_historie, kHistorie)) {
    b.such_historie[n - zst::such_historie + 1] = t;
  } else if (in(n, zst::ersetz_historie, kHistorie)) {
    b.ersetz_historie[n - zst::ersetz_historie + 1] = t;
  } else if (n >= zst::gen_unterprogramme && n <= zst::macros_zeigen) {
    s = t == "J" || t == "N" ? t : "N";
  } else if (n == zst::datei) {
    s = !t.empty() && static_cast<unsigned char>(t[0]) < 32 ? "" : t;
  } else if (in(n, zst::letzte_macros, kListen)) {
    s = ohne_blanks_vorn(t).substr(0, 32);
  } else if (in(n, zst::letzte_programme, kListen)) {
    s = ohne_blanks_hinten(ohne_blanks_vorn(t).substr(0, 8));
  } else if (in(n, zst::letzte_dateien, kListen)) {
    s = ohne_blanks_vorn(t).substr(0, 8);
  } else if (in(n, zst::groesse_knopf_h, 17) || n == zst::text_hoehe || n == zst::text_breite) {
    s = zahl_text(__val(t.c_str()));
  } else if (n == zst::java_speicher_compiler || n == zst::java_speicher_programm) {
    const double minimum = n == zst::java_speicher_compiler ? 128 : 64;
    const double v = __val(t.c_str());
    s = zahl_text(v < minimum ? minimum : v);
  } else if (n == zst::java_properties) {
    s = t.empty() ? "N" : t.substr(0, 1);
  } else if (n == zst::java_bildtyp) {
    s = t == ".png" || t == ".gif" || t == ".jpg" ? t : ".png";
  } else {
    s = t;
  }
}

}  // namespace

std::string& zustand(zst::Zeile z) { return w().zustand[z]; }

std::string& programm_historie(int i) { return zustand(static_cast<zst::Zeile>(zst::letzte_programme + i - 1)); }

namespace {

/* The entries of a history of kProgrammHistorie entries other than the
** name, in order, behind the name itself; the last entry falls off when
** the name was not in the history. */
void historie_vorne(std::string& (*eintrag)(int), const std::string& name_feld) {
  const std::string name = ohne_blanks(name_feld).substr(0, 8);
  if (name.empty()) return;
  std::vector<std::string> h{name};
  for (int i = 1; i <= kProgrammHistorie; ++i) {
    const std::string& e = eintrag(i);
    if (e.empty() || ohne_blanks(e.substr(0, e.find(';'))) != name) h.push_back(e);
  }
  h.resize(kProgrammHistorie);
  for (int i = 1; i <= kProgrammHistorie; ++i) eintrag(i) = h[static_cast<size_t>(i) - 1];
}

}  // namespace

void programm_historie_vorne(const std::string& name_feld) { historie_vorne(programm_historie, name_feld); }

std::string& datei_historie(int i) { return zustand(static_cast<zst::Zeile>(zst::letzte_dateien + i - 1)); }

void datei_historie_vorne(const std::string& name_feld) { historie_vorne(datei_historie, name_feld); }

std::string zustand_datei() { return ohne_blanks_hinten(parameter(par::arbeitsverzeichnis)) + kDateiname; }

int zustand_lesen() {
  Werkbank& b = w();
  __zoclose(1);
  /* 1. The defaults. */
  std::string* z = b.zustand;
  /* no copy of the backup archive unless a folder is named (a drive
  ** letter names no place on this system) */
  z[zst::sicherung_ziel] = "";
  b.generierung_uebernehmen = "J";
  for (int n : {zst::gen_unterprogramme, zst::gen_folgeprogramme, zst::macros_zeigen, zst::gen_overlays,
                zst::konvertiert_4, zst::konvertiert_10, zst::konvertiert_12})
    z[n] = "N";
  z[zst::feld_stil] = "1";
  z[zst::box_stil] = "0";
  z[zst::text_stil] = "0";
  for (int n : {zst::box_fett, zst::feld_fett, zst::text_fett, zst::box_kursiv, zst::feld_kursiv, zst::text_kursiv})
    z[n] = "N";
  for (int i = 0; i < 10; ++i) z[zst::sicherung_muster + i].clear();
  z[zst::sicherung_muster] = "*.ico";
  z[zst::sicherung_muster + 1] = "*.bmp";
  for (int i = 0; i < kListen; ++i) {
    z[zst::letzte_programme + i].clear();
    z[zst::letzte_macros + i].clear();
    z[zst::letzte_dateien + i].clear();
  }
  for (int i = 0; i < 17; ++i) z[zst::groesse_knopf_h + i] = zahl_text(kGroessen[i]);
  z[zst::text_hoehe] = "1";
  z[zst::text_breite] = "10";
  z[zst::java_speicher_compiler] = "128";
  z[zst::java_properties] = "N";
  z[zst::java_bildtyp] = ".png";
  z[zst::java_speicher_programm] = "64";
  /* 2. A directory without a state file counts as converted. */
  std::vector<std::string> zeilen;
  int lesefehler = 0;
  const bool da = textdatei_lesen(zustand_datei(), kZustandZeilen, zeilen, lesefehler) == 0;
  if (!da) {
    z[zst::konvertiert_4] = z[zst::konvertiert_10] = z[zst::konvertiert_12] = "J";
  } else {
    /* 3 to 9: the lines read. A read error ends them, and is said: the
    ** lines after it are not the end of the file, they could not be read
    ** (the lines before it stay in force). Something other than a file in
    ** its place (a device such as /dev/zero, a pipe, a folder) is not
    ** read, which is said; the directory keeps its defaults. */
    for (size_t i = 0; i < zeilen.size(); ++i) gelesen(static_cast<int>(i) + 1, zeilen[i]);
    if (lesefehler != 0) fehlermeldung(lesefehler_text(lesefehler, kDateiname));
  }
  w().zustand_lesefehler = da && datei_unvollstaendig_gelesen(lesefehler);
  if (ohne_blanks(z[zst::java_server]).empty()) z[zst::java_server] = kLoopback;
  return da ? 1 : 0;
}

std::string zustand_text() {
  Werkbank& b = w();
  /* 2. The current names in their padded form. */
  b.zustand[zst::programm] = aufgefuellt(ohne_blanks_hinten(b.zustand[zst::programm]), 8);
  b.zustand[zst::datei] = aufgefuellt(ohne_blanks_hinten(b.zustand[zst::datei]), 8);
  b.zustand[zst::macro] = aufgefuellt(ohne_blanks_hinten(b.zustand[zst::macro]), 32);
  std::string daten;
  for (int n = 1; n <= kZustandZeilen; ++n) daten += geschrieben(n) + "\r\n";
  return daten;
}

int zustand_schreiben() {
  Werkbank& b = w();
  const std::string daten = zustand_text();
  __zoclose(1);
  if (win::replace_file(zustand_datei(), daten) != 0) {
    const int fehler = win::last_error();
    fehlermeldung(schreibfehler_text(fehler, kDateiname, " bei Schreiben "));
    return fehler;
  }
  b.zustand_lesefehler = false;
  /* 4. The search dialog builds its lists anew from the histories. */
  setzen(b.such_liste, "");
  setzen(b.ersetz_liste, "");
  return 0;
}

int zustand_sichern() { return w().zustand_lesefehler ? 0 : zustand_schreiben(); }

}  // namespace zshell
