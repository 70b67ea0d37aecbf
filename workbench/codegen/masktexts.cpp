/*
** The mask lines and the texts that every emitter places into a generated
** source (masktexts.h).
*/
#include "workbench/codegen/masktexts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/records.h"

namespace gen {

namespace {

/* The lines a mask line table holds at most, line 0 unused. */
constexpr size_t kTabellenzeilen = 106;

/* The master-data file of the mask's SV record marked as used; -1 after
** the report that a sub-program may not read it with Read-Only access. */
int stammdatei_markieren(const Maskentabelle& t, Zustand& g) {
  std::string sv;
  // A mask without an SV record, or one whose file name has no number, is no error: the function
  // answers 1 and nothing is marked.
  if (!pbes_lesen(t.nummer, "SV", 0, 0, &sv, g)) return 1;
  const std::string datei = sv.substr(40, 8);
  const int nr = datei_nummer(datei, g);
  if (nr <= 0) return 1;
  // File numbers count from 1, the vector from 0.
  Datei& d = g.dateien[static_cast<size_t>(nr - 1)];
  d.benutzt = 2;
  if (g.unterprogramm && d.zugriff == 'R') {
    return programmfehler(OEM("Stammdaten im Unterprogramm unverträglich mit Read-Only: ") + ohne_endblanks(datei), g);
  }
  return 1;
}

/* A character that ends a picture run begun by anfang. */
bool beendet_lauf(char anfang, char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (c == ' ' || u < 32 || u > 127) return true;
  if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) return true;
  // Punctuation such as a point stays inside the run, and so does the character that began it;
  // another picture character ends it, so "&&#" is two runs.
  if (!bildzeichen(c) || c == anfang) return false;
  // The one exception: '#' continues a run begun by '$', so "$##" is one run.
  return !(anfang == '$' && c == '#');
}

}  // namespace

/* ------------------------------------------------------------ mask lines */

int maskenzeilen_lesen(Maskentabelle& t, Zustand& g) {
  // Lines of a mask read before are dropped here. Index 0 stays unused, so the highest line is
  // 105.
  t.zeile.assign(kTabellenzeilen, std::string());
  for (int j = 1; j <= t.zeilen && j < static_cast<int>(kTabellenzeilen); ++j) {
    // A line for which no BS record comes keeps these blanks.
    t.zeile[static_cast<size_t>(j)] = std::string(t.breite, ' ');
  }
  if (stammdatei_markieren(t, g) < 0) return -1;
  const bool doppelt = g.z.windows || g.z.java;
  for (const std::string& bs : pbes_typ_saetze(t.nummer, "BS", g)) {
    const int j = zahl_bei(bs, 5, 2);
    // The line number comes from the record, so it is checked against the mask and the table
    // before it serves as an index.
    if (j < 1 || j > t.zeilen || j >= static_cast<int>(kTabellenzeilen)) continue;
    std::string zeile;
    if (doppelt) {
      zeile = bs.substr(40, 108);
      std::string b2;
      // The second half of a wide line is in the B2 record of the same line; without one, 108
      // blanks stand in for it.
      zeile += pbes_lesen(t.nummer, "B2", j, 0, &b2, g) ? b2.substr(40, 108) : std::string(108, ' ');
    } else {
      zeile = bs.substr(40);
    }
    t.zeile[static_cast<size_t>(j)] = auffuellen(zeile, t.breite);
  }
  return 1;
}

bool bildzeichen(char c) { return c == '&' || c == '#' || c == '$' || c == '^'; }

std::string feldbild(const std::string& zeile, int spalte, int laenge) {
  if (spalte < 1 || static_cast<size_t>(spalte) > zeile.size() || !bildzeichen(zeile[spalte - 1])) return "";
  std::string bild;
  int gezaehlt = 0;
  for (size_t p = static_cast<size_t>(spalte - 1); p < zeile.size() && gezaehlt < laenge; ++p) {
    bild += zeile[p];
    // Only picture characters count towards laenge: "###.##" with laenge 5 gives all six
    // characters, point included.
    if (bildzeichen(zeile[p])) ++gezaehlt;
  }
  return bild;
}

std::string bilder_weg(std::string_view text) {
  std::string r(text);
  size_t i = 0;
  while (i < r.size()) {
    if (!bildzeichen(r[i])) {
      ++i;
      continue;
    }
    const char anfang = r[i];
    size_t ende = i; /* last picture character of the run */
    size_t j = i + 1;
    for (; j < r.size() && !beendet_lauf(anfang, r[j]); ++j) {
      // ende moves only on picture characters, so punctuation after the last one survives:
      // "##.##." loses its first five characters and keeps the final point.
      if (bildzeichen(r[j])) ende = j;
    }
    // Blanks replace the picture one for one, so the text behind it keeps its column.
    for (size_t k = i; k <= ende; ++k) r[k] = ' ';
    i = ende + 1;
  }
  return r;
}

void c_text(int modus, std::string& text, Zustand& g) {
  if (modus == 1) text = ohne_endblanks(text);
  const std::string ohne = bilder_weg(text);
  std::string r;
  r.reserve(ohne.size() + 8);
  for (char c : ohne) {
    if (c == '\r') {
      r += "\\r";
      continue;
    }
    // An escaped question mark cannot form a trigraph in C; Java has no such escape.
    if (c == '\\' || c == '"' || (c == '?' && !g.z.java)) r += '\\';
    r += c;
  }
  // Trimmed again because a picture at the end has just become blanks.
  text = modus == 1 ? ohne_endblanks(r) : r;
}

/* ------------------------------------------------------------ other texts */

void backslash_verdoppeln(std::string& text) {
  std::string r;
  r.reserve(text.size() + 4);
  for (char c : text) {
    // Not repeatable: a second call doubles the backslashes again, as it would those c_text has
    // escaped.
    if (c == '\\') r += '\\';
    r += c;
  }
  text.swap(r);
}

std::vector<std::string> button_bildnamen(const std::string& text) {
  // npos is the largest size_t, so the minimum is the separator that comes first, or npos when
  // there is neither.
  const size_t ende = std::min(text.find(';'), text.find(','));
  std::string item = text.substr(0, ende);
  std::vector<std::string> namen{item};
  if (ende == std::string::npos || text[ende] != ',' || item.empty()) return namen;
  for (size_t p = ende + 1; p < text.size() && std::isalnum(static_cast<unsigned char>(text[p])); p += 2) {
    // Each further name is the first one with its first character exchanged: "A12,B,C" gives A12,
    // B12 and C12.
    item[0] = text[p];
    namen.push_back(item);
    if (p + 1 >= text.size() || (text[p + 1] != ',' && text[p + 1] != ';')) break;
  }
  return namen;
}

std::string generierungsdatum() {
  const std::tm t = win::local_time(win::wall_time());
  char b[32];
  // tm_mon counts from 0 and tm_year from 1900; the remainders hold the fields to two, two and
  // four digits.
  std::snprintf(b, sizeof b, "%02d.%02d.%04d", t.tm_mday % 100, (t.tm_mon + 1) % 100, (t.tm_year + 1900) % 10000);
  return b;
}

}  // namespace gen
