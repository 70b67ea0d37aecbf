/*
** The resource script of a Windows program (base name + ".rc"): its
** dialogs as DIALOG resources named after the base name and the dialog
** number (the names under which the run time loads them), the program
** icon, and the icons, bitmaps and cursors the macros registered.
**
** A sub-program has no script of its own: its dialogs and pictures are
** appended to its main program's script, leaving out pictures that script
** already declares. Radio buttons get WS_GROUP and WS_TABSTOP on the first
** button of each group, so that the arrow keys move within a group and
** the tab key between groups. Lines go through the line writer unbroken
** (the generation run switches its breaking off for this step).
*/
#include <cstdio>
#include <cstring>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/emit/batch/buildfiles.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/outfile.h"
#include "workbench/codegen/records.h"
#include "workbench/codegen/writer.h"

namespace gen {

namespace {

constexpr size_t kMaxDialogIcons = 300;

/* A picture's path as a C literal: backslash, double quote and question
** mark get a backslash. */
std::string escapen(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '\\' || c == '"' || c == '?') r += '\\';
    r += c;
  }
  return r;
}

bool enthaelt(const std::string& s, const char* t) { return s.find(t) != std::string::npos; }

/* The resource name of a picture: the file name without its extension
** and without drive or folder. */
std::string ressourcenname(const std::string& datei, const std::string& endung) {
  std::string n = datei;
  const size_t e = n.find(endung);
  if (e != std::string::npos) n.erase(e, endung.size());
  const size_t s = n.find_last_of(":\\");
  return s == std::string::npos ? n : n.substr(s + 1);
}

/* The path written for a picture: the output folder unless the name has
** a folder or drive of its own. */
std::string bildpfad(const std::string& datei, Zustand& g) {
  const bool eigener = enthaelt(datei, "\\") || enthaelt(datei, ":");
  return (eigener ? "" : escapen(g.pfad)) + escapen(datei);
}

bool standardname(const std::string& n) {
  static const char* const kNamen[] = {"F1",  "F2",  "F3",  "F4",      "F5",      "F6",    "F7",   "F8",   "F9",     "F10",
                                       "F11", "F12", "F13", "F14",     "SCHRIFT", "PRINTER", "PRNTR", "ZOLM", "STOP", "G_FILE", "LEER"};
  for (const char* k : kNamen)
    if (n == k) return true;
  return false;
}

std::string gepolstert(const std::string& s, size_t n) { return s.size() >= n ? s : s + std::string(n - s.size(), ' '); }

/* The statement of the DD record at index i with its continuations. */
std::string anweisung(const std::vector<std::string>& dd, size_t i, size_t* weiter) {
  std::string a = ohne_endblanks(stelle(dd[i], 41, 107));
  size_t j = i + 1;
  for (; j < dd.size() && stelle(dd[j], 40, 1) == "*"; ++j) a += ohne_endblanks(stelle(dd[j], 41, 107));
  if (weiter) *weiter = j;
  return a;
}

std::string position(const std::string& s) { return stelle(s, 5, 2) + stelle(s, 208, 3); }
std::string dd_position(const std::string& s) { return stelle(s, 5, 2) + stelle(s, 7, 3); }

bool ist_radio(const std::string& a) { return enthaelt(a, "RADIOBUTTON"); }

/* WS_GROUP and WS_TABSTOP on the first radio button of a group. */
std::string radio_gruppe(std::string a) {
  std::string zusatz;
  if (!enthaelt(a, "WS_GROUP")) zusatz += " | WS_GROUP";
  if (!enthaelt(a, "WS_TABSTOP")) zusatz += " | WS_TABSTOP";
  for (const char* stil : {"BS_AUTORADIOBUTTON", "BS_RADIOBUTTON"}) {
    const size_t p = a.find(stil);
    if (p != std::string::npos) return a.insert(p + std::strlen(stil), zusatz);
  }
  return a + zusatz;
}

/* Registers an icon that a dialog's ICON statement names; false when the
** list is full beyond memory. */
void dialog_icon(const std::string& a, Zustand& g) {
  if (a.rfind("ICON ", 0) != 0) return;
  const size_t anf = a.find("ICON \"");
  if (anf == std::string::npos) return;
  const size_t ende = a.find('"', anf + 6);
  const std::string name = a.substr(anf + 6, ende == std::string::npos ? std::string::npos : ende - anf - 6) + ".ICO";
  for (const std::string& n : g.programm_icons)
    if (n == name) return;
  if (g.programm_icons.size() < kMaxDialogIcons) g.programm_icons.push_back(name);
}

void dialog_schreiben(int d, Zustand& g) {
  zeile_schreiben(gross(g.basisname + "_" + std::to_string(d) + " DIALOG "), g);
  /* the header pieces, one a line; a piece the dialog manager had to cut
  ** inside a word (a caption of more than 79 characters) begins with "*"
  ** and goes on the line before */
  std::vector<std::string> kopf;
  for (const std::string& s : pbes_typ_saetze(d, "DK", g)) {
    const std::string t = ohne_endblanks(stelle(s, 40, 107));
    if (!kopf.empty() && t.rfind('*', 0) == 0) kopf.back() += t.substr(1);
    else kopf.push_back(t);
  }
  for (const std::string& z : kopf) zeile_schreiben(z, g);
  zeile_schreiben("BEGIN", g);
  const std::vector<std::string> dd = pbes_typ_saetze(d, "DD", g);
  std::vector<std::string> gebunden;
  bool vorher_radio = false, in_gruppe = false;
  std::string vorher_name;
  for (const std::string& s : pbes_feldsaetze(d, g)) {
    if (stelle(s, 3, 2) != "DA") continue;
    const std::string pos = position(s);
    gebunden.push_back(pos);
    size_t i = 0;
    while (i < dd.size() && dd_position(dd[i]) != pos) ++i;
    if (i == dd.size() || stelle(dd[i], 40, 1) == "*") continue;
    std::string a = ohne_endblanks(stelle(dd[i], 41, 107));
    const std::string name = stelle(s, 20, 20);
    if (ist_radio(a)) {
      if (!vorher_radio || name != vorher_name) a = radio_gruppe(a);
      vorher_radio = in_gruppe = true;
    } else {
      if (in_gruppe && !enthaelt(a, "WS_GROUP")) a += " | WS_GROUP";
      vorher_radio = in_gruppe = false;
    }
    vorher_name = name;
    for (size_t j = i + 1; j < dd.size() && stelle(dd[j], 40, 1) == "*"; ++j) a += ohne_endblanks(stelle(dd[j], 41, 107));
    zeile_schreiben(a, g);
  }
  for (size_t i = 0; i < dd.size();) {
    size_t weiter = i + 1;
    const std::string a = anweisung(dd, i, &weiter);
    bool gebunden_hier = false;
    for (const std::string& p : gebunden) gebunden_hier = gebunden_hier || p == dd_position(dd[i]);
    if (!gebunden_hier && stelle(dd[i], 40, 1) != "*") {
      zeile_schreiben(a, g);
      dialog_icon(a, g);
    }
    i = weiter;
  }
  zeile_schreiben("END", g);
  zeile_schreiben("", g);
}

/* A resource name as the statement's first word: in quotes when it holds
** a blank or a quote (a quote doubled), as the resource compiler reads it. */
std::string name_wort(const std::string& n) {
  if (n.find_first_of(" \t\"") == std::string::npos) return n;
  std::string q = "\"";
  for (char c : n) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

/* The pictures of one list with their resource statement. */
void bilder(const std::vector<std::string>& liste, const char* endung, const char* art, bool icons, Zustand& g) {
  for (const std::string& datei : liste) {
    if (icons && (enthaelt(datei, ".PNG") || enthaelt(datei, ".GIF"))) continue;
    const std::string n = ressourcenname(datei, endung);
    if (icons && standardname(n)) continue;
    zeile_schreiben(gepolstert(name_wort(n), 8) + art + bildpfad(datei, g) + "\"", g);
  }
}

/* The pictures that the main program's script declares already: dropped
** from the lists of a sub-program. */
void schon_deklariert(const std::string& script, Zustand& g) {
  std::FILE* f = std::fopen(win::native_path(script).c_str(), "rb");
  if (!f) return;
  char puffer[4096];
  auto weg = [](std::vector<std::string>& liste, const std::string& z, const char* wort, bool trenner) {
    const size_t p = z.find(wort);
    if (p == std::string::npos) return;
    const std::string rest = z.substr(p + std::strlen(wort) - 1);
    std::erase_if(liste, [&](const std::string& n) {
      if (!trenner) return rest.find(n) != std::string::npos;
      for (size_t q = rest.find(n); q != std::string::npos; q = rest.find(n, q + 1))
        if (q > 0 && (rest[q - 1] == ' ' || rest[q - 1] == '\\' || rest[q - 1] == '"')) return true;
      return false;
    });
  };
  while (std::fgets(puffer, sizeof puffer, f)) {
    const std::string z = puffer;
    weg(g.programm_icons, z, " ICON ", true);
    weg(g.button_bilder, z, " BITMAP ", false);
    weg(g.cursor_dateien, z, " CURSOR ", false);
  }
  std::fclose(f);
}

bool dll(Zustand& g) { return g.arg.dll_konvention != "N"; }

}  // namespace

int resource_generieren(Zustand& g) {
  if (!g.z.windows || g.modus != kGenerieren) return 1;
  if (option(20, g) == 'J') gen_protokoll("Generieren Resource-File", g);
  std::string pfad = g.pfad + g.basisname + ".rc";
  const bool unter = g.unterprogramm;
  if (unter) {
    const int h = g.aktuelles_programm >= 1 && static_cast<size_t>(g.aktuelles_programm) <= g.programmliste.size()
                      ? g.programmliste[static_cast<size_t>(g.aktuelles_programm) - 1].haupt
                      : 0;
    if (h <= 0) return 1;
    pfad = g.pfad + klein(ohne_endblanks(g.programmliste[static_cast<size_t>(h) - 1].name)) + ".rc";
    schon_deklariert(pfad, g);
  }
  Ausgabedatei datei;
  /* A main program's script is written whole; a sub-program's part is
  ** appended to its main program's script. */
  int e = 0;
  std::string alt;
  if (unter) {
    if (std::FILE* f = std::fopen(win::native_path(pfad).c_str(), "rb")) {
      char b[8192];
      for (size_t n; (n = std::fread(b, 1, sizeof b, f)) > 0;) alt.append(b, n);
      std::fclose(f);
    }
  }
  e = ausgabedatei_oeffnen(datei, pfad, true);
  if (e == 0 && !alt.empty()) e = ausgabedatei_schreiben(datei, alt.data(), alt.size());
  if (e != 0) {
    ausgabedatei_verwerfen(datei);
    schreibfehler_setzen(e, g);
    gen_dateifehler("Fehler bei OPEN Datei " + pfad + " ", g);
    g.status = kStatusSchreibfehler;
    return -1;
  }
  const Ausgabe kanal = ausgabedatei_ausgabe(datei);
  const Ausgabe* vorher = ausgabe(kAusgabeHaupt, g);
  ausgabe_setzen(kAusgabeHaupt, &kanal, g);
  const int gewaehlt = ausgabe_waehlen(kAusgabeHaupt, g);
  const int einrueckung = g.einrueckung;
  g.einrueckung = 0;
  if (!unter) {
    const bool leer = g.dialogliste.empty() && g.programm_icons.empty() && g.button_bilder.empty() && g.cursor_dateien.empty();
    if (g.dialogliste.empty() && dll(g)) {
      zeile_schreiben(g.z.watcom && leer ? "DUMMY ICON DUMMY.ICO" : "", g);
    } else {
      zeile_schreiben(g.z.win32 ? "#include \"winuser.h\"" : "#include \"windows.h\"", g);
      zeile_schreiben("", g);
    }
  }
  for (int d : g.dialogliste) dialog_schreiben(d, g);
  if (!unter) {
    const std::string res = g.z.watcom || g.z.borland_windows ? "///1" : "$$$1";
    if (g.programm_icon.empty()) zeile_schreiben(res + "    ICON ZOLM.ICO", g);
    else zeile_schreiben(res + "     ICON \"" + bildpfad(g.programm_icon, g) + "\"", g);
  }
  bilder(g.programm_icons, ".ICO", " ICON \"", true, g);
  if (!unter && !dll(g)) zeile_schreiben("#include \"zolmico.rc\"", g);
  bilder(g.button_bilder, ".BMP", " BITMAP \"", false, g);
  bilder(g.cursor_dateien, ".CUR", " CURSOR DISCARDABLE \"", false, g);
  zeilen_flush(kAusgabeHaupt, g);
  g.einrueckung = einrueckung;
  ausgabe_waehlen(gewaehlt, g);
  ausgabe_setzen(kAusgabeHaupt, vorher, g);
  e = ausgabedatei_fertig(datei);
  if (e != 0) {
    schreibfehler_setzen(e, g, datei.pfad);
    g.status = kStatusSchreibfehler;
  }
  return 1;
}

}  // namespace gen
