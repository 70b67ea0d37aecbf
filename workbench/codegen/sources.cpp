/*
** The registered sources, the keys of the library layouts and the memory
** libraries.
*/
#include "workbench/codegen/sources.h"

#include <algorithm>
#include <cstdio>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"

namespace gen {

namespace {

std::string teil(const std::string& satz, size_t pos, size_t n) {
  // Positions count from 1. The test keeps substr from throwing when the record ends before the
  // part; the part is then all blanks, so each key has its full length even for a short record.
  std::string r = pos - 1 < satz.size() ? satz.substr(pos - 1, n) : std::string();
  r.resize(n, ' ');
  return r;
}

}  // namespace

// Only the pointer is kept: the sources must live as long as the state uses them.
void quellen_setzen(const Quellen* q, Zustand& g) { g.quellen = q; }
const Quellen* quellen(const Zustand& g) { return g.quellen; }

// The answer 0 means no such macro; the lines are emptied so that those of an earlier macro are
// not taken for its text.
int ohne_macro(void*, const std::string&, std::vector<std::string>* zeilen) {
  zeilen->clear();
  return 0;
}
// A not-found answer ends a walk before its first record, so without registered sources the walks
// simply come out empty.
Antwort ohne_start(void*, int, int, const std::string&, std::string*) { return kNichtGefunden; }
Antwort ohne_weiter(void*, int, std::string*) { return kNichtGefunden; }
Antwort ohne_oeffnen(void*, int, const std::string&) { return kNichtGefunden; }
Antwort ohne_schliessen(void*, int) { return kNichtGefunden; }
Antwort ohne_schreiben(void*, int, const std::string&) { return kNichtGefunden; }
Antwort ohne_loeschen(void*, int, const std::string&) { return kNichtGefunden; }

/* The registered sources, or the stand-ins. */
static const Quellen& registriert(const Zustand& g) {
  // Static, because the function returns a reference to it.
  static const Quellen kOhne{};
  return g.quellen ? *g.quellen : kOhne;
}

int macro_text_lesen(const std::string& name32, std::vector<std::string>* zeilen, const Zustand& g) {
  const Quellen& q = registriert(g);
  return q.macro_lesen(q.ctx, name32, zeilen);
}

// Gives the first record at or after the key, not necessarily one with that key; satz_suchen adds
// the exact comparison.
Antwort pbes_start(int bibliothek, int schluessel, const std::string& key, std::string* satz, const Zustand& g) {
  const Quellen& q = registriert(g);
  return q.start(q.ctx, bibliothek, schluessel, key, satz);
}

Antwort pbes_weiter(int bibliothek, std::string* satz, const Zustand& g) {
  const Quellen& q = registriert(g);
  return q.weiter(q.ctx, bibliothek, satz);
}

Antwort pbes_oeffnen(int bibliothek, const std::string& pfad, const Zustand& g) {
  const Quellen& q = registriert(g);
  return q.oeffnen(q.ctx, bibliothek, pfad);
}

Antwort pbes_schliessen(int bibliothek, const Zustand& g) {
  const Quellen& q = registriert(g);
  return q.schliessen(q.ctx, bibliothek);
}

namespace {

/* A change of the description gathered by the open unit: false when no
** unit is open (the change is then made at once). */
bool gesammelt(int bibliothek, const std::string& key1, const std::string& satz, const Zustand& g) {
  // Only changes of the program description wait for the end of the unit; those of another library
  // go through at once.
  if (!g.einheit.offen || bibliothek != kZolmprgm) return false;
  auto& a = g.einheit.aenderungen;
  const auto alt = std::find_if(a.begin(), a.end(), [&](const auto& e) { return e.first == key1; });
  // The last change of a key wins: a record written and then deleted within the unit leaves just
  // the deletion, so no key occurs twice in the list.
  if (alt != a.end()) a.erase(alt);
  // An empty record text marks a deletion; pbes_einheit_ende tells the two kinds apart by it.
  a.emplace_back(key1, satz);
  return true;
}

}  // namespace

// Within an open unit the answer is success before the library has seen anything, and pbes_start
// and pbes_weiter do not look at the gathered changes: reads still give the former records until
// pbes_einheit_ende.
Antwort pbes_schreiben(int bibliothek, const std::string& satz, const Zustand& g) {
  if (gesammelt(bibliothek, satz_schluessel(bibliothek, 1, satz), satz, g)) return {};
  const Quellen& q = registriert(g);
  return q.schreiben(q.ctx, bibliothek, satz);
}

Antwort pbes_loeschen(int bibliothek, const std::string& key1, const Zustand& g) {
  if (gesammelt(bibliothek, key1, "", g)) return {};
  const Quellen& q = registriert(g);
  return q.loeschen(q.ctx, bibliothek, key1);
}

// Units do not nest: a second begin drops what the first has gathered.
void pbes_einheit_beginn(const Zustand& g) {
  g.einheit.offen = true;
  g.einheit.aenderungen.clear();
}

Antwort pbes_einheit_ende(const Zustand& g) {
  std::vector<std::string> schreiben, loeschen;
  // Sorting into writes and deletions loses no order that matters, since each key occurs only
  // once.
  for (const auto& [key, satz] : g.einheit.aenderungen) {
    if (satz.empty()) loeschen.push_back(key);
    else schreiben.push_back(satz);
  }
  // The unit is closed before the library is called, so after a failure the gathered changes are
  // gone and the caller has to make them anew.
  g.einheit = {};
  if (schreiben.empty() && loeschen.empty()) return {};
  const Quellen& q = registriert(g);
  if (q.einheit) return q.einheit(q.ctx, kZolmprgm, schreiben, loeschen);
  // Sources without a routine for whole units get the changes one by one, writes first. The first
  // failure ends this, and the changes made before it remain.
  for (const std::string& s : schreiben) {
    if (const Antwort a = q.schreiben(q.ctx, kZolmprgm, s); !a.ok()) return a;
  }
  for (const std::string& k : loeschen) {
    if (const Antwort a = q.loeschen(q.ctx, kZolmprgm, k); !a.ok()) return a;
  }
  return {};
}

Antwort satz_suchen(int bibliothek, int schluessel, const std::string& key, std::string* satz, const Zustand& g) {
  const Antwort a = pbes_start(bibliothek, schluessel, key, satz, g);
  if (!a.ok()) return a;
  // The key must have the full length of the layout, 28 characters for key 1 of ZOLMDLIB; a
  // shorter one matches no record even if it is a prefix.
  return satz_schluessel(bibliothek, schluessel, *satz) == key ? Antwort{} : kNichtGefunden;
}

std::string satz_schluessel(int bibliothek, int schluessel, const std::string& s) {
  if (bibliothek == kZolmdlib) {
    switch (schluessel) {
      case 1: return teil(s, 1, 28);
      // File name and the six digits at 29..34, so a file's records come in field-number order.
      case 2: return teil(s, 1, 8) + teil(s, 29, 6);
      // The item comes before the file name, which puts equal items of different files next to
      // each other.
      default: return teil(s, 9, 20) + teil(s, 1, 8);
    }
  }
  switch (schluessel) {
    // Ten characters: item number, type, sub-number, and the line number, which lies far back at
    // 209..211.
    case 1: return teil(s, 1, 5) + teil(s, 6, 2) + teil(s, 209, 3);
    // Item and sequence number without the type: a walk over this key mixes record types, and its
    // callers sort them out.
    case 2: return teil(s, 1, 3) + teil(s, 10, 3);
    case 3: return teil(s, 1, 3) + teil(s, 13, 28);
    default: return teil(s, 6, 2) + teil(s, 209, 3) + teil(s, 4, 2) + teil(s, 1, 3);
  }
}

/* ---------------------------------------------------------- memory libraries */

void SpeicherQuellen::macro(const std::string& name, const std::vector<std::string>& zeilen) {
  // Stored without trailing blanks, as speicher_macro looks it up; a macro of the same name is
  // replaced.
  macros[ohne_endblanks(name)] = zeilen;
}

void SpeicherQuellen::satz(int bibliothek, const std::string& s) {
  // Appends without looking for an equal key, unlike speicher_schreiben, so several records may
  // share one.
  saetze[bibliothek].push_back(s);
}

namespace {

int speicher_macro(void* ctx, const std::string& name32, std::vector<std::string>* zeilen) {
  auto* q = static_cast<SpeicherQuellen*>(ctx);
  const std::string name = ohne_endblanks(name32);
  auto it = q->macros.find(name);
  if (it == q->macros.end()) {
    zeilen->clear();
    return 0;
  }
  auto fehler = q->lesefehler_nach.find(name);
  size_t n = it->second.size();
  // Stands for a read that breaks off: with 10 lines and an entry of 4, the caller gets 4 lines
  // and the answer -1. An entry beyond the end gives all lines, but still -1.
  if (fehler != q->lesefehler_nach.end()) n = std::min(n, static_cast<size_t>(fehler->second));
  /* the lines go over the strings of the macro read before: no allocation
  ** once they are as long as a padded line */
  if (zeilen->size() > n) zeilen->resize(n);
  for (size_t i = 0; i < n; ++i) {
    const std::string& text = it->second[i];
    if (i == zeilen->size()) zeilen->emplace_back();
    std::string& z = (*zeilen)[i];
    z.assign(text);
    // Shorter lines are padded to 80 characters; longer ones stay as they are and are not cut.
    if (z.size() < 80) z.resize(80, ' ');
  }
  return fehler != q->lesefehler_nach.end() ? -1 : 1;
}

/* The record after (key, index) in the order of the key; records with
** equal keys (the radio buttons of a group) come in the order they were
** added. */
Antwort speicher_naechster(SpeicherQuellen* q, int bib, const std::string& key, bool gleich_erlaubt,
                           std::string* satz) {
  const std::vector<std::string>& v = q->saetze[bib];
  // Position from which records with the same key still count: all of them at a start, only those
  // behind the last one given when continuing.
  const size_t nach = gleich_erlaubt ? 0 : q->letzter_index[bib] + 1;
  size_t best = v.size();
  std::string best_key;
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string k = satz_schluessel(bib, q->schluessel[bib], v[i]);
    // With equal keys at indexes 2 and 5, the call after 2 skips up to index 2 and gives 5; the
    // call after 5 finds no further equal key and goes on to the next larger one.
    if (k < key || (k == key && i < nach)) continue;
    // The strict comparison keeps the lowest index among equal keys, which is the order of adding.
    if (best == v.size() || k < best_key) {
      best = i;
      best_key = k;
    }
  }
  // The place reached stays unchanged at the end, so a further call answers not found again.
  if (best == v.size()) return kNichtGefunden;
  *satz = v[best];
  q->letzter_key[bib] = best_key;
  q->letzter_index[bib] = best;
  return {};
}

Antwort speicher_start(void* ctx, int bibliothek, int schluessel, const std::string& key, std::string* satz) {
  auto* q = static_cast<SpeicherQuellen*>(ctx);
  // Kept for speicher_weiter, which takes no key number and follows the order of the last start.
  q->schluessel[bibliothek] = schluessel;
  return speicher_naechster(q, bibliothek, key, true, satz);
}

Antwort speicher_weiter(void* ctx, int bibliothek, std::string* satz) {
  auto* q = static_cast<SpeicherQuellen*>(ctx);
  // Key number 0 means that no walk has been started, so there is none to continue.
  if (q->schluessel[bibliothek] == 0) return kNichtGefunden;
  return speicher_naechster(q, bibliothek, q->letzter_key[bibliothek], false, satz);
}

/* The library's records, and those of the description open in it. */
void speicher_sichern(SpeicherQuellen* q, int bibliothek) {
  if (!q->offen[bibliothek].empty()) q->beschreibungen[q->offen[bibliothek]] = q->saetze[bibliothek];
}

Antwort speicher_oeffnen(void* ctx, int bibliothek, const std::string& pfad) {
  auto* q = static_cast<SpeicherQuellen*>(ctx);
  auto it = q->beschreibungen.find(pfad);
  // Answered before anything is changed: the description open until then stays open with its
  // records.
  if (it == q->beschreibungen.end()) return {1071, 904};
  q->offen[bibliothek] = pfad;
  // Works on a copy; speicher_sichern carries it back after each write or deletion.
  q->saetze[bibliothek] = it->second;
  return {};
}

Antwort speicher_schliessen(void* ctx, int bibliothek) {
  auto* q = static_cast<SpeicherQuellen*>(ctx);
  // Nothing is saved here, since every write and deletion has already done so.
  q->offen[bibliothek].clear();
  q->saetze[bibliothek].clear();
  return {};
}

Antwort speicher_schreiben(void* ctx, int bibliothek, const std::string& satz) {
  auto* q = static_cast<SpeicherQuellen*>(ctx);
  std::vector<std::string>& v = q->saetze[bibliothek];
  const std::string key = satz_schluessel(bibliothek, 1, satz);
  // A record with the same key 1 is replaced in place, so its index, and with it a walk's
  // position, stays valid.
  auto gleich = std::find_if(v.begin(), v.end(), [&](const std::string& s) { return satz_schluessel(bibliothek, 1, s) == key; });
  if (gleich == v.end()) {
    v.push_back(satz);
  } else {
    *gleich = satz;
  }
  speicher_sichern(q, bibliothek);
  return {};
}

Antwort speicher_loeschen(void* ctx, int bibliothek, const std::string& key1) {
  auto* q = static_cast<SpeicherQuellen*>(ctx);
  std::vector<std::string>& v = q->saetze[bibliothek];
  const size_t vorher = v.size();
  // Takes out all records with this key, not just the first; if the size is unchanged, there was
  // none.
  v.erase(std::remove_if(v.begin(), v.end(), [&](const std::string& s) { return satz_schluessel(bibliothek, 1, s) == key1; }),
          v.end());
  speicher_sichern(q, bibliothek);
  return v.size() < vorher ? Antwort{} : Antwort{1051, 0};
}

}  // namespace

Quellen SpeicherQuellen::routinen() {
  // The context is this object's address: it must neither move nor be destroyed while the routines
  // are in use.
  return Quellen{this, speicher_macro, speicher_start, speicher_weiter, speicher_oeffnen, speicher_schliessen,
                 speicher_schreiben, speicher_loeschen};
}

/* ------------------------------------------------------------------ records */

std::string dlib_feld(const std::string& datei, const std::string& feld, int nummer, char typ, int laenge,
                      int nachkomma, const std::string& text) {
  // The field number fills 29..31 and "000" follows, which together make the six digits of key 2.
  // The parts add up to the 96 characters of kDlibSatz.
  std::string s = auffuellen(datei, 8) + auffuellen(feld, 20) + ziffern(nummer, 3) + "000";
  s += typ;
  s += ziffern(laenge, 3) + ziffern(nachkomma, 3) + std::string(20, ' ') + auffuellen(text, 35);
  return s;
}

std::string dlib_kopf(const std::string& datei, const std::string& item, char typ, int laenge) {
  // The digits "000000" sort a header record before field 1, so dlib_felder does not meet it when
  // starting from field 1.
  std::string s = auffuellen(datei, 8) + auffuellen(item, 20) + "000000";
  s += typ;
  // Both forms are six characters long, so the rest of the record keeps its place.
  s += item == "#LEN" ? ziffern(laenge, 5) + " " : std::string(6, ' ');
  s += std::string(55, ' ');
  return s;
}

std::string prgm_maskenfeld(int maske, int feld, const std::string& datei, const std::string& name, int laenge,
                            int nachkomma, char vorzeichen, char art) {
  // The two pairs of zeros bring the sequence number to 10..12, where key 2 takes it.
  std::string s = ziffern(maske, 3) + "AT" + "00" + "00" + ziffern(feld, 3) + auffuellen(datei, 8) +
                  auffuellen(name, 20) + ziffern(laenge, 3) + ziffern(nachkomma, 2);
  s += vorzeichen;
  s += ' ';
  s += art;
  // Characters 209..211 stay blank, so all fields built for one mask have the same key 1 and
  // differ only in key 2: they are to be added with satz, as speicher_schreiben would replace one
  // by the next.
  s.resize(231, ' ');
  // Must follow the resize, because the string is only 48 characters long before it.
  s.replace(129, 3, ziffern(feld, 3));
  return s;
}

}  // namespace gen
