/*
** Error list and progress window.
**
** The progress window keeps one switch of its own: the error block. It is
** on after "***** Fehlermeldungen" (and in the macro check after a caret
** line), so the lines of a block are highlighted, and off after an empty
** message.
*/
#include "workbench/codegen/messages.h"

#include <cstdio>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/writer.h"
#include "workbench/descriptions/hooks.h"

namespace gen {

namespace {

bool fehlerblock = false;
constexpr size_t kBreite = 70;

bool enthaelt(const std::string& t, const char* s) { return t.find(s) != std::string::npos; }
bool beginnt(const std::string& t, const char* s) { return t.rfind(s, 0) == 0; }

/* Writes the line, wrapped at 70 columns at the last blank before the
** limit; every continuation line starts with form again. */
void umbrochen_schreiben(const std::string& form, const std::string& text) {
  std::string zeile = form + text;
  while (zeile.size() > kBreite) {
    size_t schnitt = zeile.rfind(' ', kBreite - 1);
    if (schnitt == std::string::npos || schnitt <= form.size()) schnitt = kBreite - 1;
    anzeige_schreiben(zeile.substr(0, schnitt));
    anzeige_schreiben("\n");
    size_t rest = schnitt;
    while (rest < zeile.size() && zeile[rest] == ' ') ++rest;
    zeile = form + zeile.substr(rest);
  }
  anzeige_schreiben(zeile);
}

void nummer_mit_text(std::string& t, int nummer) {
  if (nummer == 0) return;
  /* a text that ends in a file name keeps it apart from the number */
  if (!t.empty() && t.back() != ' ') t += ' ';
  t += std::to_string(nummer) + "." + zdesc::error_words(nummer);
}

}  // namespace

bool fehler_in_liste(const Zustand& g) {
  return (g.modus == kGenerieren && (option(1, g) == 'J' || option(2, g) == 'J')) || g.unbeaufsichtigt ||
         !anzeige_da();
}

int gen_fehler(const std::string& text, Zustand& g, Antwort paar) {
  if (fehler_in_liste(g)) return fehlerliste_schreiben(text, g);
  anzeige()->dateifehler(text.c_str(), paar.ok1, paar.ok2);
  return 1;
}

int gen_dateifehler(const std::string& text, Zustand& g) {
  std::string t = text;
  nummer_mit_text(t, letzter_schreibfehler(g));
  if (fehler_in_liste(g)) return fehlerliste_schreiben(t, g);
  anzeige_meldung(t);
  return 1;
}

int gen_schreibfehler(const std::string& datei, Zustand& g) {
  if (fehler_in_liste(g)) return gen_dateifehler("Fehler bei Datei-Schreiben " + datei, g);
  std::string t = "Fehler bei Datei-Schreiben ";
  nummer_mit_text(t, letzter_schreibfehler(g));
  anzeige_meldung("Fehler|" + (datei.empty() ? t : zdesc::write_error_text(datei, letzter_schreibfehler(g))));
  return 1;
}

int fehlerliste_anlegen(Zustand& g) {
  g.eigene_fehler = 0;
  const int fd = win::sopen(g.fehlerliste, win::OF_WRITE | win::OF_CREATE | win::OF_TRUNC, win::SH_DENYNO);
  if (fd < 0) {
    anzeige_meldung("Fehler OPEN-OUTPUT zolmerr.dat " + win::error_text(win::last_error()));
    return 1;
  }
  win::close(fd);
  return 1;
}

/* Warnings stand in the error list beside the errors, told apart by the
** word after the program's name and the three blanks. */
const char kWarnung[] = "Warnung: ";

bool ist_warnung(const std::string& zeile) {
  return zeile.size() > 11 && zeile.compare(11, sizeof kWarnung - 1, kWarnung) == 0;
}

bool fehlerliste_gefuellt(const Zustand& g) { return g.eigene_fehler > 0; }

namespace {

/* Appends the line of text to the error list and shows it. */
void listenzeile_anhaengen(const Zustand& g, const std::string& text) {
  const int fd = win::sopen(g.fehlerliste, win::OF_WRITE | win::OF_APPEND | win::OF_CREATE, win::SH_DENYNO);
  if (fd < 0) {
    std::string t = "Fehler OPEN-APPEND zolmerr.dat ";
    nummer_mit_text(t, win::last_error());
    anzeige_meldung(t);
    return;
  }
  const std::string zeile = auffuellen(g.programmname, 8) + "   " + text + "\r\n";
  const bool gut = win::write(fd, zeile.data(), zeile.size()) == static_cast<long>(zeile.size());
  const int e = win::last_error();
  if (win::close(fd) != 0 || !gut) {
    std::string t = "Fehler bei OUTPUT zolmerr.dat ";
    nummer_mit_text(t, gut ? win::last_error() : e);
    anzeige_meldung(t);
  }
  anzeige_meldungszeile(text);
}

}  // namespace

int fehlerliste_schreiben(const std::string& text, Zustand& g) {
  ++g.eigene_fehler;
  const size_t n = static_cast<size_t>(g.aktuelles_programm);
  if (n >= 1 && n <= g.programmliste.size()) {
    Programmeintrag& e = g.programmliste[n - 1];
    e.status = '*';
    if (e.haupt > 0 && static_cast<size_t>(e.haupt) <= g.programmliste.size()) {
      g.programmliste[static_cast<size_t>(e.haupt) - 1].status = '*';
    }
  }
  listenzeile_anhaengen(g, text);
  return 1;
}

int warnung_schreiben(const std::string& text, const Zustand& g) {
  listenzeile_anhaengen(g, kWarnung + text);
  return 1;
}

namespace {

/* Writes one message into the current output window. */
void protokoll_schreiben(const std::string& text, const Zustand& g) {
  const bool ohne_name =
      enthaelt(text, "wurde(n)") || enthaelt(text, "F10 =") || enthaelt(text, "Compiler_aufrufe");
  if (text.empty()) fehlerblock = false;
  anzeige_farbe(kFarbeNormal);
  std::string t = ohne_endblanks(text);
  if (!t.empty() && t.back() == '^') {
    t.back() = static_cast<char>(24);
    anzeige_schreiben("\n" + t);
    if (g.modus == kNurPruefen) fehlerblock = true;
    return;
  }
  if (enthaelt(t, "***** Fehlermeldungen") || beginnt(t, "RETURN = ") || enthaelt(t, "abgebrochen") ||
      fehlerblock) {
    anzeige_schreiben("\n");
    anzeige_farbe(kFarbeHervor);
    umbrochen_schreiben("", t);
    if (enthaelt(t, "***** Fehlermeldungen")) fehlerblock = true;
    anzeige_farbe(kFarbeNormal);
    if (enthaelt(t, "abgebrochen") && kann_warten(g)) {
      anzeige_schreiben("\n");
      anzeige_farbe(kFarbeHervor);
      anzeige_schreiben(OEM("Bitte beliebige Taste drücken."));
      anzeige_farbe(kFarbeNormal);
      taste_warten(g);
    }
    return;
  }
  if (t.empty()) {
    anzeige_schreiben("\n");
    return;
  }
  if (beginnt(t, "Fehler ") || beginnt(t, "Compiler-Aufruf") || beginnt(t, "F10 = ") ||
      enthaelt(t, "Programm(e)")) {
    anzeige_farbe(kFarbeHervor);
  }
  if (g.modus == kNurPruefen || anzeige_cursor_zeile() != 1 || anzeige_cursor_spalte() != 1) {
    anzeige_schreiben("\n");
  }
  const std::string name = ohne_endblanks(g.programmname);
  if (t[0] == 'X') {
    anzeige_schreiben(name);
  } else {
    umbrochen_schreiben(ohne_name ? std::string(13, ' ') : name + ":    ", t);
  }
  anzeige_farbe(kFarbeNormal);
}

}  // namespace

/* In the macro check with the macros shown (option 15), the compiler's
** source lines fill the window on top; its question what to do about an
** error goes into the compiler's window below it, and every message leaves
** the top window current again. */
int gen_protokoll(const std::string& text, const Zustand& g) {
  if (g.macros_anzeigen && beginnt(text, "RETURN = ") && !fehlerblock) anzeige_fenster_tiefer();
  protokoll_schreiben(text, g);
  if (g.macros_anzeigen) anzeige_fenster_zurueck();
  return 1;
}

int protokoll_zeile(const std::string& text) {
  anzeige_schreiben("\n" + text);
  return 1;
}

int gen_leer() { return 1; }

}  // namespace gen
