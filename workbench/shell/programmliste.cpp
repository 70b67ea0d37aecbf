/*
** The program list of the working directory (programmliste.h).
*/
#include "workbench/shell/programmliste.h"

#include <algorithm>

#include "values/zstring.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/module.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zshell {

namespace {

constexpr int kSuchlaenge = 8; /* a program name's length */
constexpr int kSeite = 18;     /* lines refreshed at a time */

Programmliste& l() { return programmliste(); }
int anzahl() { return static_cast<int>(l().eintraege.size()) - 1; }

/* The name part of an entry ("NAME;text"), without blanks. */
std::string name_von(const std::string& eintrag) { return ohne_blanks(eintrag.substr(0, eintrag.find(';'))); }

/* Line i of the shown list set to t (a new string: t may be longer). */
void zeile_setzen(int i, const std::string& t) {
  STRING& s = l().zeilen[static_cast<size_t>(i)];
  if (s) {
    __xfree(s->p);
    __xfree(s);
  }
  s = __hinit(static_cast<int>(t.size()) + 1);
  setzen(s, t);
}

void zeilen_freigeben() {
  for (int i = 1; i < static_cast<int>(l().zeilen.size()); ++i) {
    STRING s = l().zeilen[static_cast<size_t>(i)];
    if (!s) continue;
    __xfree(s->p);
    __xfree(s);
  }
  l().zeilen.clear();
}

/* One showing of the list from entry start: the chosen entry, 0 for none
** or when typing closed it. */
int einmal_zeigen(Modul& m, int start) {
  Programmliste& p = l();
  const ProgrammlistenArt& a = *p.art;
  const int n = anzahl();
  p.zeilen.assign(static_cast<size_t>(n) + 1, nullptr);
  for (int i = 1; i <= n; ++i) zeile_setzen(i, p.eintraege[static_cast<size_t>(i)]);
  for (int e : {125, 126, 127, 128, 130, 131}) ereignis_binden(m, e, a.macro_zeilen);
  ereignis_binden(m, 136, a.macro_tippen);
  p.suche = false;
  p.erste_auffrischung = true;
  __puff3(0, e_curl->p);
  const std::string kopf = "Name;Beschreibung" + std::string(50, ' ');
  const std::string& vorne = p.eintraege[static_cast<size_t>(start)];
  int k = 0;
  {
    Zwischenwerte z;
    k = __sela(&m.sprung, m.funkte, m.r.macros, 1, 0, -1, p.zeilen.data(),
               zolm::make_temporary(vorne.data(), static_cast<int>(vorne.size())), n, __konst("Programme"),
               zolm::make_temporary(kopf.data(), static_cast<int>(kopf.size())), 7, 1, 3, __konst(""), 0,
               __konst(";"), a.sichtbar, __konst(""), 0);
  }
  for (int e : {125, 126, 127, 128, 130, 131, 136}) ereignis_binden(m, e, 0);
  zeilen_freigeben();
  m.sprung = 0;
  return p.suche ? 0 : k;
}

}  // namespace

Programmliste& programmliste() {
  static Programmliste p;
  return p;
}

/* The names through programme_lesen (its cap of 1000 and its message), the
** workbench's own descriptions left out; the line table it filled is
** emptied again, as other lists use it. */
int programmliste_lesen() {
  Programmliste& p = l();
  p.eintraege.assign(1, std::string());
  const int n = programme_lesen();
  for (int i = 1; i <= n; ++i) {
    const std::string name = ohne_blanks(werkbank().zeilen[static_cast<size_t>(i)]);
    if (!name.empty() && programmname_erlaubt(name)) p.eintraege.push_back(name);
  }
  for (std::string& z : werkbank().zeilen) {
    if (!ohne_blanks(z).empty()) z.clear();
  }
  if (anzahl() == 0) fehlermeldung("Keine Programmbeschreibungen gefunden");
  return anzahl();
}

/* Shows the list read until a line is chosen or it is left; typing closes
** it (programmliste_tippen) and it opens again at the typed name. */
std::string programmliste_zeigen(Modul& m, const std::string& aktuell, const ProgrammlistenArt& art) {
  Programmliste& p = l();
  p.art = &art;
  int n = anzahl();
  if (n <= 0) return "";
  const std::string jetzt = ohne_blanks(aktuell);
  int start = n;
  for (int i = 1; i <= n; ++i) {
    if (name_von(p.eintraege[static_cast<size_t>(i)]) >= jetzt) {
      start = i;
      break;
    }
  }
  p.getippt.clear();
  int k = 0;
  for (;;) {
    k = einmal_zeigen(m, start);
    if (!p.suche) break;
    /* a macro of the module may have taken entries out (a deletion) */
    n = anzahl();
    if (n <= 0) break;
    start = std::min(start, n);
    const std::string such = gross(p.getippt.substr(0, kSuchlaenge));
    if (such.empty()) continue;
    int gefunden = 0;
    for (int i = 1; i <= n && gefunden == 0; ++i) {
      if (gross(name_von(p.eintraege[static_cast<size_t>(i)])).compare(0, such.size(), such) == 0) gefunden = i;
    }
    if (gefunden == 0) {
      __bell();
    } else {
      start = gefunden;
    }
  }
  const std::string name = k >= 1 && k <= n ? name_von(p.eintraege[static_cast<size_t>(k)]) : std::string();
  p.eintraege.clear();
  return name;
}

/* The line refresh: the "PB" texts of the visible lines that have none yet;
** a key other than the first refresh after an open ends the type-ahead. A
** damaged description shows no text and no box here: its box comes when it
** is opened; nor does one that another workbench changes (its head held
** locked), which is not waited for. */
void programmliste_zeilen() {
  Programmliste& p = l();
  if (p.erste_auffrischung) {
    p.erste_auffrischung = false;
  } else {
    p.getippt.clear();
  }
  const int n = std::min(anzahl(), static_cast<int>(p.zeilen.size()) - 1);
  const int oben = std::max(1, zo_sela - zo_sel_pos + 1);
  bool geladen = false;
  const zdesc::DamageBoxesQuiet still;
  const zdesc::NoLockWait sofort;
  for (int i = oben; i < oben + kSeite && i <= n; ++i) {
    std::string& e = p.eintraege[static_cast<size_t>(i)];
    if (e.find(';') != std::string::npos) continue;
    const std::string name = gross(ohne_blanks(e));
    e = name + ";" + p.art->beschreibung(name);
    ++p.gelesen;
    zeile_setzen(i, e);
    geladen = true;
  }
  if (geladen) {
    Zwischenwerte z;
    __selarfr(n, 0, __konst(""));
  }
}

/* A character typed: while the line under the cursor begins with the typed
** text (at most 8 characters) the list stays; otherwise it closes to be
** reopened at the first program that begins with it. */
void programmliste_tippen() {
  Programmliste& p = l();
  p.getippt += static_cast<char>(e_sel_key);
  if (p.getippt.size() > kSuchlaenge) return;
  const int k = zo_sela;
  const std::string such = gross(p.getippt);
  const std::string aktuell = k >= 1 && k <= anzahl() ? gross(name_von(p.eintraege[static_cast<size_t>(k)])) : "";
  if (aktuell.compare(0, such.size(), such) == 0) return;
  p.suche = true;
  endselect = 1;
}

}  // namespace zshell
