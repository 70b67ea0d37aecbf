/*
** Reading and running compiler cases (see cases.h).
**
** A run registers memory sources (the case's macros), memory outputs and,
** unless the case says "display: none", a recording display: it keeps the
** progress window as text (code page 850 turned into UTF-8, the caret
** character shown as "^"), answers key polls and waits as the case says
** and plays the editor by replacing the macro with its "edited" block.
*/
#include "workbench/macrocomp/tests/cases.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/kernel.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/tests/testfiles.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/compiler.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/tests/testfunktionen.h"

namespace mctest {

namespace {

// Splits at any whitespace, so runs of blanks give no empty words and an empty or missing setting
// gives an empty list. Callers can therefore loop over a setting without testing it first.
std::vector<std::string> woerter(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> r;
  for (std::string w; in >> w;) r.push_back(w);
  return r;
}

// Strips blanks and carriage returns from the end, but leaves tabs and leading blanks alone, since
// columns matter in the recorded text.
std::string rstrip(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

// A final line without a newline is kept, while a newline at the very end adds no empty line: "a
// \n\nb" gives "a", "", "b". The right-trimming also gives fehler_von caret lines that end in the
// caret.
std::vector<std::string> zeilen_von(const std::string& text) {
  std::vector<std::string> r;
  std::string zeile;
  for (char c : text) {
    if (c == '\n') {
      r.push_back(rstrip(zeile));
      zeile.clear();
    } else {
      zeile += c;
    }
  }
  if (!zeile.empty()) r.push_back(rstrip(zeile));
  return r;
}

/* ------------------------------------------------------------ display */

struct Aufzeichnung {
  // The display callbacks get no context argument, so the recording lives in this one global
  // object. ausfuehren resets it before each run, and two runs must not overlap.
  std::string text;
  // Counted from 1 and kept up to date by aufzeichnen, because the compiler can ask for the cursor
  // position through t_zeile and t_spalte.
  int zeile = 1, spalte = 1;
  int abfragen = 0;
  // Number of the key poll that answers Esc. With 0 no poll does, because the counter is
  // incremented before the comparison and is at least 1 by then.
  int esc_nach = 0;
  std::vector<int> tasten;
  // Borrowed, like fall below: both point at objects of the current ausfuehren call and are valid
  // only until it returns.
  gen::SpeicherQuellen* quellen = nullptr;
  const Fall* fall = nullptr;
} auf;

// Every recorded text passes through here. The cursor is counted on the code page 850 bytes and
// the conversion comes last, so an umlaut advances one column although it takes two bytes in
// UTF-8.
void aufzeichnen(const std::string& oem) {
  std::string t = oem;
  // Must happen while the caret is still the single byte 24; fehler_von later searches for a plain
  // "^".
  std::replace(t.begin(), t.end(), static_cast<char>(24), '^');
  for (char c : t) {
    if (c == '\n') {
      ++auf.zeile;
      auf.spalte = 1;
    } else {
      ++auf.spalte;
    }
  }
  auf.text += win::oem_to_utf8(t);
}

// Delivers Esc exactly once. With "esc-after: 3" polls 1 and 2 return 0, poll 3 returns Esc and
// poll 4 returns 0 again.
int t_abfragen() { return ++auf.abfragen == auf.esc_nach ? gen::kTasteEsc : 0; }
// Hands out the scripted keys in order, each one once. When they are used up every further wait
// gets a blank, so a case need not list a key for each stop.
int t_warten() {
  if (auf.tasten.empty()) return ' ';
  const int t = auf.tasten.front();
  auf.tasten.erase(auf.tasten.begin());
  return t;
}
void t_schreiben(const char* text) { aufzeichnen(text); }
void t_farbe(int) {}
// Clearing drops nothing from the recording. It leaves a mark on a line of its own, and the cursor
// count runs on from there instead of going back to 1, 1.
void t_loeschen() {
  aufzeichnen("\n[cls]");
}
int t_zeile() { return auf.zeile; }
int t_spalte() { return auf.spalte; }
// The leading newline puts "[box] " at the start of a line, the only place where fehler_von
// recognises it.
void t_meldung(const char* text) { aufzeichnen(std::string("\n[box] ") + text); }
void t_dateifehler(const char* text, int, int) { t_meldung(text); }
void t_meldungszeile(const char*) {}
void t_piep() {}
// The name is stripped of its trailing blanks before it is compared with the block's argument.
// Without a matching "edited" block the sources stay as they are, as if the user had left the
// editor without a change.
void t_editor(const char* name, int, int) {
  const std::string n = gen::ohne_endblanks(name);
  for (const Block& b : auf.fall->bloecke) {
    if (b.art == "edited" && b.argument == n) auf.quellen->macro(n, b.zeilen);
  }
}

// Designated initializers must follow the order in which gen::Anzeige declares its members, so a
// new callback has to be inserted at the matching place.
const gen::Anzeige kAnzeige = {
    .taste_abfragen = t_abfragen,
    .taste_warten = t_warten,
    .schreiben = t_schreiben,
    .farbe = t_farbe,
    .loeschen = t_loeschen,
    .cursor_zeile = t_zeile,
    .cursor_spalte = t_spalte,
    .meldung = t_meldung,
    .dateifehler = t_dateifehler,
    .meldungszeile = t_meldungszeile,
    .piep = t_piep,
    .editor = t_editor};

/* ------------------------------------------------------------ outputs */

std::string puffer[3];

// Takes the length from n and does not rely on a terminating zero. It returns 0 on every call, so
// a case cannot provoke a write error through these outputs.
int speicher_schreiben(void* ctx, const char* text, size_t n) {
  static_cast<std::string*>(ctx)->append(text, n);
  return 0;
}

// Each entry holds the address of its buffer string, so the table stays valid when ausfuehren
// empties the strings between runs. The index is the output number passed to gen::ausgabe_setzen.
const gen::Ausgabe kAusgaben[3] = {{&puffer[0], speicher_schreiben, nullptr},
                                   {&puffer[1], speicher_schreiben, nullptr},
                                   {&puffer[2], speicher_schreiben, nullptr}};

/* The errors as the progress window shows them (see cases.h). */
std::vector<std::string> fehler_von(const std::vector<std::string>& anzeige) {
  // Walks the recorded lines once and carries the column of the last caret line forward to the
  // next error line. The result mixes message boxes and errors in the order in which they were
  // shown.
  std::vector<std::string> r;
  int caret = 0;
  for (const std::string& z : anzeige) {
    const size_t dach = z.find('^');
    // A caret line holds nothing but blanks and one final "^". Five blanks and a caret give dach 5
    // and size 6, hence column 6; a "^" inside program text does not match.
    if (dach != std::string::npos && z.find_first_not_of(' ') == dach && dach + 1 == z.size()) {
      caret = static_cast<int>(dach) + 1;
      continue;
    }
    if (z.rfind("[box] ", 0) == 0) {
      r.push_back("box: " + z.substr(6));
      continue;
    }
    const size_t f = z.find("Fehler ");
    if (f == std::string::npos) continue;
    // Text before "Fehler " is cut off. With a caret in column 6 the entry reads "^6 Fehler ...",
    // without one it has no prefix.
    r.push_back((caret ? "^" + std::to_string(caret) + " " : std::string()) + z.substr(f));
    // Reset so that a later error without a caret line of its own does not inherit this column.
    caret = 0;
  }
  return r;
}

// Flattens the generator state into strings that a case can compare by key. It reads the global
// state, so it has to run after the compiler and before the next gen::lauf_beginnen.
std::map<std::string, std::string> einstellungen_von() {
  const gen::Zustand& g = zustand();
  const gen::Programmoptionen& p = g.p;
  auto liste = [](const std::vector<std::string>& v) {
    std::string r;
    for (const std::string& s : v) r += (r.empty() ? "" : ",") + s;
    return r;
  };
  std::string symbole;
  std::map<std::string, std::string> m = {
      {"gr_color_window", std::to_string(p.gr_color_window)},
      {"gr_maxicons", std::to_string(p.gr_maxicons)},
      {"gr_icon_right", std::to_string(p.gr_icon_right)},
      {"gr_iconsize", std::to_string(p.gr_iconsize_y) + "," + std::to_string(p.gr_iconsize_x) + "," +
                          std::to_string(p.gr_iconsize_rand) + "," + std::to_string(p.gr_iconsize_y_max) + "," +
                          std::to_string(p.gr_iconsize_x_max)},
      {"gr_mainsize", std::to_string(p.gr_mainsize_y) + "," + std::to_string(p.gr_mainsize_x)},
      {"gr_pixel", std::to_string(p.gr_pixel_y) + "," + std::to_string(p.gr_pixel_x)},
      {"gr_mainpos", std::to_string(p.gr_mainpos_y) + "," + std::to_string(p.gr_mainpos_x)},
      {"gr_menue", std::to_string(p.gr_menue)},
      {"gr_sizemax", std::to_string(p.gr_sizemax)},
      {"gr_no3d", std::to_string(p.gr_no3d)},
      {"gr_noini", std::to_string(p.gr_noini)},
      {"gr_comboboxheight", std::to_string(p.gr_comboboxheight)},
      {"gr_nominimize", std::to_string(p.gr_nominimize)},
      {"gr_nomaximize", std::to_string(p.gr_nomaximize)},
      {"gr_nothickframe", std::to_string(p.gr_nothickframe)},
      {"gr_noiconstretch", std::to_string(p.gr_noiconstretch)},
      {"gr_noconfig", std::to_string(p.gr_noconfig)},
      {"gr_center_icons", std::to_string(p.gr_center_icons)},
      {"zolm_standard", std::to_string(p.zolm_standard)},
      {"zo_ansi", std::to_string(p.zo_ansi)},
      {"zo_charset", std::to_string(p.zo_charset)},
      {"zo_change_filetype", std::to_string(p.zo_change_filetype)},
      {"addfields", std::to_string(p.addfields)},
      {"gr_header", win::oem_to_utf8(p.gr_header)},
      {"header_given", p.header_gesetzt ? "1" : "0"},
      {"gr_ini_filename", p.gr_ini_filename},
      {"gr_icon", p.gr_icon},
      {"iconspace", p.iconspace},
      {"java_fontheight", std::to_string(p.java_fonthoehe)},
      {"java_no_mainframe", p.java_ohne_hauptrahmen ? "1" : "0"},
      {"dbase_tables", p.dbase_tabellen ? "1" : "0"},
      /* marks the extended statements set for the code generator */
      {"runtime_indexfiles", p.laufzeit_indexdateien ? "1" : "0"},
      {"recorder", p.recorder ? "1" : "0"},
      {"trace", p.trace ? "1" : "0"},
      {"integer_width", std::string(1, g.ganzzahlbreite)},
      {"stack", std::to_string(g.stack_dos) + "," + std::to_string(g.stack_win16) + "," + std::to_string(g.stack_win32)},
      {"program_icon", g.programm_icon},
      {"icons", liste(g.programm_icons)},
      {"bitmaps", liste(g.button_bilder)},
      {"cursors", liste(g.cursor_dateien)},
      {"linklibs", liste(g.linklibs)},
      {"odbc", g.odbc_benutzt ? "1" : "0"},
      {"file_use", [&g] {
         // One number per file, then the counter for strings: two files with 1 and 0 and a string
         // value of 1 give "1 0 expr 1". Without files the text starts with the blank before
         // "expr".
         std::string r;
         for (const gen::Datei& d : g.dateien) r += (r.empty() ? "" : " ") + std::to_string(d.benutzt);
         return r + " expr " + std::to_string(g.dateien_strings_benutzt);
       }()},
      {"macros", ""},
      {"programs", ""},
      {"helper_variables", ""},
  };
  // These three lists are joined in the map itself; an entry that is still empty means that no
  // comma is due yet. Macro and program names lose their padding first.
  for (const std::string& n : g.macros) m["macros"] += (m["macros"].empty() ? "" : ",") + gen::ohne_endblanks(n);
  for (const gen::Programmeintrag& p : g.programmliste) {
    m["programs"] += (m["programs"].empty() ? "" : ",") + gen::ohne_endblanks(p.name);
  }
  for (const auto& v : g.hilfsvariablen) {
    m["helper_variables"] += (m["helper_variables"].empty() ? "" : ",") + v.name;
  }
  return m;
}

}  // namespace

// The default applies only when the key is absent. A key written with an empty value returns the
// empty string, so numeric settings that go to std::stoi need a real value or no line at all.
std::string Fall::einstellung(const std::string& key, const std::string& vorgabe) const {
  auto it = einstellungen.find(key);
  return it == einstellungen.end() ? vorgabe : it->second;
}

std::vector<std::string> Fall::ziele() const { return woerter(einstellung("targets", "c")); }

// A block whose argument names the target wins even if a general one stands earlier; otherwise the
// first block without argument is taken. Returns nullptr if neither exists. The pointer refers
// into bloecke and lasts only as long as that vector is unchanged.
const Block* Fall::block(const std::string& art, const std::string& ziel) const {
  const Block* allgemein = nullptr;
  for (const Block& b : bloecke) {
    if (b.art != art) continue;
    if (b.argument == ziel) return &b;
    if (b.argument.empty() && !allgemein) allgemein = &b;
  }
  return allgemein;
}

// A small state machine over the lines: outside a case, in a case's settings, or inside a block.
// Text before the first "== " line of a file is skipped, so it can hold remarks.
std::vector<Fall> faelle_lesen(const std::string& ordner) {
  std::vector<std::string> dateien;
  for (const auto& e : std::filesystem::directory_iterator(ordner)) {
    if (e.path().extension() == ".case") dateien.push_back(e.path().string());
  }
  // Directory iteration has no defined order; sorting keeps the order of the cases the same on
  // every machine.
  std::sort(dateien.begin(), dateien.end());
  std::vector<Fall> r;
  for (const std::string& d : dateien) {
    std::ifstream in(d);
    std::string zeile;
    int nr = 0;
    // Both pointers refer to the last element of a growing vector. A push_back may move the
    // elements, so each pointer is taken anew right after it, and block is cleared when a new case
    // starts.
    Fall* fall = nullptr;
    Block* block = nullptr;
    while (std::getline(in, zeile)) {
      ++nr;
      if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
      // Tested before the block contents, as is "-- " below, so a line inside a block cannot begin
      // with either mark.
      if (zeile.rfind("== ", 0) == 0) {
        r.push_back(Fall{});
        fall = &r.back();
        fall->datei = std::filesystem::path(d).filename().string();
        fall->zeile = nr;
        fall->name = zeile.substr(3);
        block = nullptr;
      } else if (!fall) {
        continue;
      } else if (zeile.rfind("-- ", 0) == 0) {
        const std::vector<std::string> w = woerter(zeile.substr(3));
        fall->bloecke.push_back(Block{w.empty() ? "" : w[0], w.size() > 1 ? w[1] : "", {}});
        block = &fall->bloecke.back();
      } else if (block) {
        // Block lines are kept as they are, including empty ones and lines that look like "key:
        // value". Settings must therefore stand before the first block of their case.
        block->zeilen.push_back(zeile);
      } else if (const size_t p = zeile.find(": "); p != std::string::npos) {
        // Splits at the first ": ", so the value may contain further ones. A repeated key
        // overwrites the earlier value, and a line without the separator is ignored.
        fall->einstellungen[zeile.substr(0, p)] = zeile.substr(p + 2);
      }
    }
  }
  return r;
}

// "c" has no branch of its own: it and any unknown name get 21, so a misspelt target runs as the C
// one.
int zielnummer(const std::string& ziel) {
  if (ziel == "java") return 23;
  if (ziel == "java-2t") return 24;
  if (ziel == "java-applet") return 25;
  if (ziel == "c-win16") return 12;
  if (ziel == "c-win32") return 17;
  if (ziel == "dos") return 1;
  return 21;
}

// Sets up the global generator state, runs the compiler, copies the results out and unhooks
// everything again. gen::lauf_beginnen comes first because the settings below are written into the
// state it prepares.
Ergebnis ausfuehren(const Fall& f, const std::string& ziel) {
  gen::Zustand& g = zustand();
  gen::lauf_beginnen(zielnummer(ziel), g);
  g.modus = std::stoi(f.einstellung("mode", "6"));
  for (const std::string& o : woerter(f.einstellung("options"))) {
    const size_t gleich = o.find('=');
    // Options are numbered from 1 in the case: "12=J" stores 'J' at index 11. Only the one
    // character after the equals sign counts.
    g.optionen[static_cast<size_t>(std::stoi(o.substr(0, gleich)) - 1)] = o[gleich + 1];
  }
  if (!f.einstellung("sub").empty()) {
    g.unterprogramm = true;
    g.hauptprogramm = gen::auffuellen(f.einstellung("sub"), 8);
  }
  g.programmname = "TESTPROG";
  g.programmliste.push_back(gen::Programmeintrag{"TESTPROG", 0, ' '});
  g.unbeaufsichtigt = f.einstellung("unattended") == "yes";
  g.macros_anzeigen = f.einstellung("show-macros") == "yes";
  g.fortschritt_je_macro = f.einstellung("progress") == "yes";
  const std::string liste_datei = testdateien::temp_pfad("zolmerr_cases");
  // A list left over from an earlier run would otherwise show up among this run's errors.
  std::filesystem::remove(liste_datei);
  g.fehlerliste = liste_datei;

  gen::SpeicherQuellen quellen;
  std::vector<std::string> liste;
  for (const Block& b : f.bloecke) {
    // Macro blocks are registered as sources and, in the same order, form the default list of
    // macros to compile.
    if (b.art != "macro") continue;
    quellen.macro(b.argument, b.zeilen);
    liste.push_back(b.argument);
  }
  for (const Block& b : f.bloecke) {
    if (b.art != "dlib") continue;
    for (const std::string& z : b.zeilen) {
      const std::vector<std::string> w = woerter(z);
      // The number of words selects the kind of record: three for #TYP or #LEN, two for a "#K"
      // entry, six or seven for a field, where the seventh is optional. Lines of any other shape
      // add nothing.
      if (w.size() == 3 && w[1] == "#TYP") quellen.satz(gen::kZolmdlib, gen::dlib_kopf(w[0], w[1], w[2][0]));
      if (w.size() == 3 && w[1] == "#LEN") quellen.satz(gen::kZolmdlib, gen::dlib_kopf(w[0], w[1], ' ', std::stoi(w[2])));
      if (w.size() == 2 && w[1].rfind("#K", 0) == 0) quellen.satz(gen::kZolmdlib, gen::dlib_kopf(w[0], w[1], ' '));
      if (w.size() == 6 || w.size() == 7) {
        quellen.satz(gen::kZolmdlib, gen::dlib_feld(w[0], w[1], std::stoi(w[5]), w[2][0], std::stoi(w[3]), std::stoi(w[4]),
                                                    w.size() == 7 ? w[6] : ""));
      }
    }
  }
  for (const Block& b : f.bloecke) {
    if (b.art != "prgm") continue;
    for (const std::string& z : b.zeilen) {
      std::vector<std::string> w = woerter(z);
      if (w.size() != 8 && w.size() != 9) continue;
      for (std::string& x : w) {
        // The words were split at whitespace and so cannot contain a blank; "-" stands for one. In
        // the numeric columns a number is required, since std::stoi throws on a blank.
        if (x == "-") x = " ";
      }
      std::string satz = gen::prgm_maskenfeld(std::stoi(w[0]), std::stoi(w[1]), w[2], w[3], std::stoi(w[4]),
                                              std::stoi(w[5]), w[6][0], w[7][0]);
      /* the field number as the mask's field list gives it, a radio
      ** button's selection character */
      satz.replace(129, 3, gen::auffuellen(w[1], 3));
      satz.replace(208, 3, gen::auffuellen(w[1], 3)); /* the record's own key */
      if (w.size() == 9) satz[53] = w[8][0];
      quellen.satz(gen::kZolmprgm, satz);
    }
  }
  const std::vector<std::string> fehler = woerter(f.einstellung("read-error"));
  if (fehler.size() == 2) quellen.lesefehler_nach[fehler[0]] = std::stoi(fehler[1]);
  const gen::Quellen routinen = quellen.routinen();
  gen::quellen_setzen(&routinen, g);
  // An explicit list replaces the one collected from the macro blocks, so a case can change the
  // order, leave macros out or name one that has no block.
  if (!f.einstellung("list").empty()) liste = woerter(f.einstellung("list"));
  // Called for its effect on g, with the returned value ignored; the order of the list is the
  // order in which the macros are entered.
  for (const std::string& m : liste) gen::macro_nummer(m, g);

  for (int i = 0; i < 3; ++i) {
    // The buffers are global and would still hold the previous run's output.
    puffer[i].clear();
    gen::ausgabe_setzen(i, &kAusgaben[i], g);
  }
  gen::ausgabe_waehlen(gen::kAusgabeHaupt, g);
  /* The cases show the translation; the writer's breaking of long lines
  ** has tests of its own and is on only where a case asks for it. */
  zustand().umbrechen = f.einstellung("wrap") == "on";
  auf = Aufzeichnung{};
  auf.quellen = &quellen;
  auf.fall = &f;
  auf.esc_nach = std::stoi(f.einstellung("esc-after", "0"));
  for (const std::string& t : woerter(f.einstellung("wait-keys"))) auf.tasten.push_back(std::stoi(t));
  // With "none" nothing is recorded, so anzeige stays empty and the errors of the result come from
  // the error list file alone.
  gen::anzeige_setzen(f.einstellung("display") == "none" ? nullptr : &kAnzeige);

  if (!f.einstellung("integer-width").empty()) g.ganzzahlbreite = f.einstellung("integer-width")[0];
  for (const std::string& r : woerter(f.einstellung("reports"))) g.reports.push_back(std::stoi(r));
  /* "7J": mask 7 is a window */
  for (const std::string& m : woerter(f.einstellung("masks")))
    g.masken.push_back(gen::Maske{std::stoi(m), 0, m.back() == 'J' ? 'J' : ' '});
  for (const std::string& d : woerter(f.einstellung("dialogs"))) g.dialogliste.push_back(std::stoi(d));
  if (f.einstellung("stand-ins") == "yes") testfunktionen_einsetzen();
  mc::schluesselwort_tabelle(g);
  mc::macro_compiler(g);
  mc::dienste_zuruecksetzen();

  Ergebnis e;
  // The results are copied into e before the sources, outputs and display are unhooked, so the
  // caller can keep them across later runs.
  e.ausgabe = zeilen_von(puffer[gen::kAusgabeHaupt]);
  e.funktionsausgabe = zeilen_von(puffer[gen::kAusgabeFunktion]);
  // The second value tells whether the signature starts with something other than a blank;
  // c_deklarationen derives the return type from the same first character.
  for (const gen::Funktion& fu : g.funktionen) e.funktionen.push_back({fu.signatur, fu.signatur[0] != ' '});
  e.unterprogramm = g.unterprogramm;
  e.h2 = zeilen_von(puffer[gen::kAusgabeH2]);
  e.anzeige = zeilen_von(auf.text);
  e.fehler = fehler_von(e.anzeige);
  for (const std::string& z : zeilen_von(win::oem_to_utf8(testdateien::lesen(liste_datei)))) {
    e.fehlerliste.push_back(z);
    // The first 11 characters of a list line are cut off for the comparison; a line of 11 or fewer
    // is taken whole. fehlerliste above keeps the full line.
    e.fehler.push_back("list: " + (z.size() > 11 ? z.substr(11) : z));
  }
  std::filesystem::remove(liste_datei);
  e.status = g.status;
  if (!g.programmliste.empty()) e.marke = g.programmliste[0].status;
  e.einstellungen = einstellungen_von();
  for (const gen::Hilfsvariable& v : g.hilfsvariablen) e.hilfsvariablen.push_back({v.name, v.art, v.feldtext});
  for (const gen::Datei& d : g.dateien) e.dateien.push_back(gen::ohne_endblanks(d.name));
  e.ganzzahlbreite = g.ganzzahlbreite;

  // The global state must not keep pointers to quellen and routinen, which are locals and end with
  // this function.
  gen::anzeige_setzen(nullptr);
  gen::quellen_setzen(nullptr, g);
  for (int i = 0; i < 3; ++i) gen::ausgabe_setzen(i, nullptr, g);
  return e;
}

namespace {

// Kinds 1, 4 and 5 are declared as text. The generators below treat 2 as double and everything
// else as an integer.
bool ist_text(int art) { return art == 1 || art == 4 || art == 5; }

/* The bounds of the dimensions of a dimension text "[11][6]". */
std::vector<int> dimensionen(const std::string& feldtext) {
  // std::atoi stops at the closing bracket, so "[11][6]" gives 11 and 6. An empty text gives no
  // dimensions, which the callers take as a plain variable.
  std::vector<int> r;
  for (size_t p = feldtext.find('['); p != std::string::npos; p = feldtext.find('[', p + 1)) {
    r.push_back(std::atoi(feldtext.c_str() + p + 1));
  }
  return r;
}

/* The mask variables ("m" + 3 digits + "_" + 3 digits) that the lines name. */
std::vector<std::string> maskenvariablen(const std::vector<std::string>& zeilen) {
  // Tests an eight-character window at each position and returns each name once, in order of first
  // appearance. A letter, digit or underscore in front rules a match out, so "xm001_002" is not
  // taken; what follows the window is not looked at.
  std::vector<std::string> r;
  for (const std::string& z : zeilen) {
    for (size_t i = 0; i + 8 <= z.size(); ++i) {
      const std::string m = z.substr(i, 8);
      const bool davor = i > 0 && (std::isalnum(static_cast<unsigned char>(z[i - 1])) || z[i - 1] == '_');
      bool passt = !davor && m[0] == 'm' && m[4] == '_';
      for (int k : {1, 2, 3, 5, 6, 7}) passt = passt && std::isdigit(static_cast<unsigned char>(m[static_cast<size_t>(k)]));
      if (passt && std::find(r.begin(), r.end(), m) == r.end()) r.push_back(m);
    }
  }
  return r;
}

}  // namespace

// Builds the C that must stand before the compiled statements: the collected h2 lines, then
// variables, files, mask variables and function declarations, and the function bodies last because
// they may use any of these.
std::string c_deklarationen(const Ergebnis& e) {
  std::string r;
  for (const std::string& z : e.h2) r += z + "\n";
  for (size_t i = 0; i < e.hilfsvariablen.size(); ++i) {
    const Ergebnis::Variable& v = e.hilfsvariablen[i];
    const std::string n = std::to_string(i + 1);
    r += std::string(ist_text(v.art) ? "static STRING h_" : v.art == 2 ? "static double h_" : "static long h_") + n +
         v.feldtext + "; /* " + v.name + " */\n";
    const std::vector<int> d = dimensionen(v.feldtext);
    for (size_t k = 0; k < d.size(); ++k) {
      // Each dimension gets a variable with its highest index. If the second helper variable has
      // "[11][6]", this writes h_1_2=10 and h_2_2=5: dimension first, then variable number.
      r += "static int h_" + std::to_string(k + 1) + "_" + n + "=" + std::to_string(d[k] - 1) + ";\n";
    }
  }
  for (size_t i = 0; i < e.dateien.size(); ++i) r += "static STRING d_" + std::to_string(i + 1) + "[100];\n";
  for (const std::string& m : maskenvariablen(e.ausgabe)) r += "static STRING " + m + ";\n";
  for (size_t i = 0; i < e.funktionen.size(); ++i) {
    // '1' makes the function return STRING and '3' long; any other first character, a blank
    // included, gives double.
    const char t = e.funktionen[i].signatur[0];
    r += std::string(e.unterprogramm ? "static " : "") + (t == '1' ? "STRING" : t == '3' ? "long" : "double") +
         " __fn" + std::to_string(i + 1) + "();\n";
  }
  return r + als_text(e.funktionsausgabe);
}

// Writes the statements that initialise the text variables declared by c_deklarationen. Both
// number the variables by position, so they must be given the same result. Numeric variables are
// static and start at zero in C, so they are passed over.
std::string c_variablen_anlegen(const Ergebnis& e) {
  std::string r;
  for (size_t i = 0; i < e.hilfsvariablen.size(); ++i) {
    const Ergebnis::Variable& v = e.hilfsvariablen[i];
    if (!ist_text(v.art)) continue;
    const std::string h = "h_" + std::to_string(i + 1);
    if (v.feldtext.empty()) {
      r += "  " + h + "=__hinit(1);\n";
    } else {
      // The array is initialised as one flat run of elements: "[11][6]" gives 66.
      long n = 1;
      for (int d : dimensionen(v.feldtext)) n *= d;
      r += "  __tinit((STRING *)" + h + ",(long)(" + std::to_string(n) + "));\n";
    }
  }
  for (size_t i = 0; i < e.dateien.size(); ++i) {
    // The 100 must match the array size that c_deklarationen writes for d_1, d_2 and so on.
    r += "  { int i; for (i=0;i<100;i++) d_" + std::to_string(i + 1) + "[i]=__hinit(1); }\n";
  }
  for (const std::string& m : maskenvariablen(e.ausgabe)) r += "  " + m + "=__hinit(1);\n";
  return r;
}

// Java counterpart of c_deklarationen. The lines become fields of the class written by
// java_kompilieren, so plain numbers need no initial value, while a String would start as null and
// gets "".
std::string java_deklarationen(const Ergebnis& e) {
  std::string r;
  const std::string ganz = e.ganzzahlbreite == 'S' ? "int" : "long";
  for (size_t i = 0; i < e.hilfsvariablen.size(); ++i) {
    const Ergebnis::Variable& v = e.hilfsvariablen[i];
    const std::string typ = ist_text(v.art) ? "String" : v.art == 2 ? "double" : ganz;
    const std::vector<int> d = dimensionen(v.feldtext);
    std::string klammern, neu;
    // The bounds are used unchanged as array sizes: a text variable with "[11][6]" becomes
    // String[][] h_1 = new String[11][6].
    for (int k : d) {
      klammern += "[]";
      neu += "[" + std::to_string(k) + "]";
    }
    r += " " + typ + klammern + " h_" + std::to_string(i + 1) +
         (d.empty() ? (ist_text(v.art) ? " = \"\"" : "") : " = new " + typ + neu) + ";\n";
  }
  for (const std::string& n : e.dateien) {
    // The object is named after the file in capitals: "kunden" becomes I_KUNDEN.
    std::string objekt = "I_" + n;
    for (char& c : objekt) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    r += " ZolmDatei " + objekt + " = new ZolmDatei();\n";
  }
  for (const std::string& m : maskenvariablen(e.ausgabe)) r += " String " + m + " = \"\";\n";
  return r;
}

// Returns an empty folder, whatever an earlier run left there. Removing it afterwards is up to the
// caller.
std::string arbeitsordner(const char* art) {
  const std::string d = testdateien::temp_pfad(std::string("zolm_") + art);
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

// Standard error is merged into the output, which is appended to *meldungen without clearing it.
// The result is the wait status from pclose, not the exit code (exit code 1 arrives as 256 on
// Linux), or -1 if the command could not be started; compare it only with 0.
int befehl(const std::string& zeile, std::string* meldungen) {
  FILE* p = popen((zeile + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char puffer[512];
  while (fgets(puffer, sizeof puffer, p)) *meldungen += puffer;
  return pclose(p);
}

bool javac_vorhanden() { return std::system("javac -version >/dev/null 2>&1") == 0; }

// Compiles the Java frames and every result in a single javac call, which saves starting the
// compiler once per case. The paths are joined with blanks and not quoted, so they must not
// contain blanks themselves.
int java_kompilieren(const std::vector<Ergebnis>& ausgaben, std::string* meldungen) {
  const std::string d = arbeitsordner("java");
  std::string dateien;
  for (const auto& e : std::filesystem::directory_iterator(ZOLM_SOURCE_DIR "/workbench/macrocomp/tests/java")) {
    dateien += " " + e.path().string();
  }
  for (size_t i = 0; i < ausgaben.size(); ++i) {
    // Numbering keeps the class names apart within the one call, and a javac message naming Frame3
    // points to ausgaben[3].
    const std::string klasse = "Frame" + std::to_string(i);
    // The stream is closed at the end of each pass, so the file is complete on disk before javac
    // reads it.
    std::ofstream out(d + "/" + klasse + ".java");
    out << "class " << klasse << " extends ZolmProgramm {\n" << java_deklarationen(ausgaben[i])
        << als_text(ausgaben[i].funktionsausgabe) << als_text(ausgaben[i].ausgabe) << "}\n";
    dateien += " " + d + "/" + klasse + ".java";
  }
  const int r = befehl("javac -Xlint:none -d " + d + dateien, meldungen);
  std::filesystem::remove_all(d);
  return r;
}

// Empty lines at the end are dropped and those in between kept, so results that differ only in
// trailing empty lines give the same text. A list of nothing but empty lines gives an empty
// string.
std::string als_text(const std::vector<std::string>& v) {
  size_t n = v.size();
  while (n > 0 && v[n - 1].empty()) --n;
  std::string r;
  for (size_t i = 0; i < n; ++i) r += v[i] + "\n";
  return r;
}

}  // namespace mctest
