/*
** Name tables of the program being generated.
**
** Each table is a vector in the order of registration (number = position)
** with a hash index by name, so a lookup does not grow with the table.
** Limits: the tables are as large as their numbers allow (5000 helper
** variables and macros, 20000 texts), and the messages that report a full
** table name those figures.
*/
#include "workbench/codegen/names.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/kernel.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/writer.h"

namespace gen {

namespace {

// Marks the run as failed, reports the full table and hands back -1, so a caller can pass the
// result straight on as its own.
int grenze(Zustand& g, const char* text) {
  g.status = kStatusFehler;
  gen_fehler(text, g);
  return -1;
}

bool java_hauptname(const Zustand& g, const Hilfsvariable& v) { return g.z.java && v.haupt; }

/* A Java main-program variable's object, and the helper variables' prefix. */
constexpr std::string_view kHauptobjekt = "mainprog.", kHvarVorsatz = "h_";

/* The text kHauptobjekt + kHvarVorsatz + nr into the empty n: once for
** each number, so kept out of the lookup's way. */
[[gnu::noinline]] void hvar_namenstext_machen(std::string& n, int nr) {
  // Sixteen characters hold any int, sign included, so to_chars cannot run out of room here.
  char ziffern[16];
  const char* ende = std::to_chars(ziffern, ziffern + sizeof ziffern, nr).ptr;
  n.reserve(kHauptobjekt.size() + kHvarVorsatz.size() + static_cast<size_t>(ende - ziffern));
  n.append(kHauptobjekt).append(kHvarVorsatz);
  n.append(ziffern, static_cast<size_t>(ende - ziffern));
}

/* The text kHauptobjekt + kHvarVorsatz + nr, made once for each number. */
inline const std::string& hvar_namenstext(Zustand& g, int nr) {
  // Numbers start at 1; a 0 would wrap the index to a huge value. The reference returned points
  // into g.hvar_namen, and a later call with a higher number may resize that vector, so the text
  // must be used or copied before the next call.
  std::vector<std::string>& namen = g.hvar_namen;
  const size_t i = static_cast<size_t>(nr - 1);
  if (i >= namen.size()) namen.resize(i + 1);
  std::string& n = namen[i];
  if (n.empty()) hvar_namenstext_machen(n, nr);
  return n;
}

/* Step 6 of the lookup: length, number text and C name of variable nr. */
inline int hvar_ergebnis(Zustand& g, HvarAnfrage& a, int nr) {
  Hilfsvariable& v = g.hilfsvariablen[static_cast<size_t>(nr - 1)];
  // The stored length only grows: the variable ends up as long as the longest request for it.
  if (a.laenge > v.laenge) v.laenge = a.laenge;
  /* the request's strings keep their memory from one lookup to the next */
  const std::string& n = hvar_namenstext(g, nr);
  // The cached text is always the long form, and other variables skip its first 9 characters.
  // Number 12 gives "h_12" with nummer_ab 2, but "mainprog.h_12" with nummer_ab 11 for a
  // main-program variable in Java.
  const size_t weg = java_hauptname(g, v) ? 0 : kHauptobjekt.size();
  a.c_name.clear(); /* then append: a copy into the memory there, without assign's overlap test */
  a.c_name.append(n.data() + weg, n.size() - weg);
  a.nummer_ab = kHauptobjekt.size() + kHvarVorsatz.size() - weg;
  a.name_gebaut = true;
  return nr;
}

// Turns the stored mark into the answer for a.feld: -1 stays -1, 0 stays 0, and 1 becomes 2, so an
// answer differs from the 1 with which a request asks for a field.
int feldantwort(const Hilfsvariable& v) {
  return v.feldmarke < 0 ? -1 : v.feldmarke == 0 ? 0 : 2;
}

// Fills the request for a local, whose C name is built from its position in g.lokale: the third
// one is "hh_3". The length and the field answer of the request stay untouched.
int lokale_ergebnis(HvarAnfrage& a, int nr, int art) {
  a.art = art;
  a.deklariert = 1;
  a.c_name = "hh_" + std::to_string(nr);
  a.nummer_ab = 3;
  a.name_gebaut = true;
  return nr;
}

/* The slot of a name with that beginning: the one that holds it, or the
** free one where it goes. */
inline size_t hvar_platz(const Zustand& g, std::string_view n, uint64_t anfang) {
  // Needs a table that is not empty and whose size is a power of two, because the mask replaces a
  // modulo. An empty table would make the mask wrap, so hvar_suchen tests anzahl first and
  // hvar_index_eintragen grows the table first.
  const std::vector<Hvarplatz>& plaetze = g.hvar_index.plaetze;
  const size_t maske = plaetze.size() - 1;
  uint64_t h = (anfang ^ n.size()) * 0x9e3779b97f4a7c15ull;
  // Long names often share their beginning, so the last eight bytes go into the hash too. For 9 to
  // 15 characters they overlap the first eight, which does no harm.
  if (n.size() > 8) {
    uint64_t ende;
    std::memcpy(&ende, n.data() + n.size() - 8, 8);
    h ^= ende * 0xc2b2ae3d27d4eb4full;
  }
  // Linear probing; it ends because the table is kept at most half full and a free slot therefore
  // exists.
  for (size_t p = static_cast<size_t>(h ^ (h >> 32)) & maske;; p = (p + 1) & maske) {
    const Hvarplatz& x = plaetze[p];
    if (x.nr == 0) return p;
    if (x.anfang != anfang || x.laenge != n.size()) continue;
    // Up to eight characters, beginning and length together are the whole name, so the string
    // itself need not be read. For longer names only the bytes from the ninth on are still to be
    // compared.
    if (n.size() <= 8) return p;
    const std::string& name = g.hilfsvariablen[static_cast<size_t>(x.nr - 1)].name;
    if (std::memcmp(name.data() + 8, n.data() + 8, n.size() - 8) == 0) return p;
  }
}

/* The table twice as large, every number entered again. */
void hvar_index_wachsen(Zustand& g) {
  // The new table must be in place before the loop, since hvar_platz probes g.hvar_index.plaetze.
  // Starting at 64 and doubling keeps the size a power of two; anzahl does not change.
  std::vector<Hvarplatz> alt;
  alt.swap(g.hvar_index.plaetze);
  g.hvar_index.plaetze.assign(alt.empty() ? 64 : 2 * alt.size(), Hvarplatz{});
  for (const Hvarplatz& x : alt) {
    if (x.nr == 0) continue;
    const std::string& name = g.hilfsvariablen[static_cast<size_t>(x.nr - 1)].name;
    g.hvar_index.plaetze[hvar_platz(g, name, x.anfang)] = x;
  }
}

/* The number of the name with that beginning in the index, 0 none. */
inline int hvar_suchen(const Zustand& g, std::string_view n, uint64_t anfang) {
  if (g.hvar_index.anzahl == 0) return 0;
  return g.hvar_index.plaetze[hvar_platz(g, n, anfang)].nr;
}

inline int hvar_suchen(const Zustand& g, std::string_view n) { return hvar_suchen(g, n, namensanfang(n)); }

/* The first eight bytes of the first n bytes of a string (namensanfang)
** by one load: a string's storage holds at least sixteen bytes (a short
** one is kept inside the string object), the bytes past n are masked off. */
inline uint64_t anfang_im_string(const std::string& s, size_t n) {
  // The mask keeps the low n bytes, which are the first n in memory on a little-endian machine: n
  // = 3 leaves 0xffffff. The case n >= 8 stands apart because a shift by 64 bits is undefined. n
  // may be less than the size of s, as when trailing blanks are left out.
  uint64_t w;
  std::memcpy(&w, s.data(), 8);
  return n >= 8 ? w : w & ((uint64_t{1} << (8 * n)) - 1);
}

}  // namespace

// Compares the name exactly as given. hvar_nummer registers names without trailing blanks, so n
// must come without them as well.
int hvar_index_suchen(const Zustand& g, std::string_view n) { return hvar_suchen(g, n); }

// Enters variable nr, which must already stand in g.hilfsvariablen because its name is read from
// there. If the name is already in the index, ersetzen decides whether it now leads to nr or keeps
// its earlier number.
void hvar_index_eintragen(Zustand& g, int nr, bool ersetzen) {
  Hvarindex& x = g.hvar_index;
  // Keeps the table at most half full: with 64 slots the 33rd name makes it grow (2 * 33 > 64).
  // This must come before the slot is looked up, as growing moves all slots.
  if (2 * (x.anzahl + 1) > x.plaetze.size()) hvar_index_wachsen(g);
  const std::string& name = g.hilfsvariablen[static_cast<size_t>(nr - 1)].name;
  const uint64_t anfang = namensanfang(name);
  Hvarplatz& platz = x.plaetze[hvar_platz(g, name, anfang)];
  if (platz.nr == 0) {
    platz = Hvarplatz{anfang, name.size(), nr};
    ++x.anzahl;
  } else if (ersetzen) {
    platz.nr = nr;
  }
}

// Finds or registers the variable and answers through the same request: art, feld, deklariert and
// laenge go in as wishes, and the first three can come back changed. Globals are searched once at
// the start; then come the early global answer, the locals, and last the global table, where an
// unknown name is added. A full table gives -1.
int hvar_nummer(const std::string& name, HvarAnfrage& a, Zustand& g) {
  a.name_gebaut = false;
  std::string_view n = name;
  while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
  const int gefunden = hvar_suchen(g, n, anfang_im_string(name, n.size()));
  // With global_zuerst a global that carries a field mark (0 or 1) wins over a local of the same
  // name. One with mark -1 does not, so the locals are still tried.
  if (a.global_zuerst && a.feld == -1 && gefunden != 0) {
    const Hilfsvariable& v = g.hilfsvariablen[static_cast<size_t>(gefunden - 1)];
    if (v.feldmarke >= 0) {
      a.feld = feldantwort(v);
      return hvar_ergebnis(g, a, gefunden);
    }
  }
  /* Locals: those of the FUNCTION being translated, or all of a LOCAL list. */
  const int start = (!g.lokale_aktiv || a.global_zuerst) ? 1 : g.lokal_basis + 1;
  // Requests with a field mark or of art 4 never match a local; they go directly to the global
  // table.
  if (a.feld == -1 && a.art != 4 && (g.lokale_aktiv || !g.lokale.empty())) {
    for (size_t i = static_cast<size_t>(start); i <= g.lokale.size(); ++i) {
      if (g.lokale[i - 1].name == n) return lokale_ergebnis(a, static_cast<int>(i), g.lokale[i - 1].art);
    }
    if (g.lokale_aktiv && !a.global_zuerst) {
      if (static_cast<int>(g.lokale.size()) >= kMaxLokale) return grenze(g, "Mehr als 200 lokale Variablen");
      g.lokale.push_back(Lokale{std::string(n), a.art});
      lokale_ergebnis(a, static_cast<int>(g.lokale.size()), a.art);
      return start;
    }
  }
  int nr;
  if (gefunden == 0) {
    if (static_cast<int>(g.hilfsvariablen.size()) >= kMaxHilfsvariablen) {
      return grenze(g, "Mehr als 5000 Hilfsvariablen");
    }
    Hilfsvariable v;
    v.name.assign(n);
    // Art 5 is the stored form of a declared variable; the answer below turns it back into art 1
    // with deklariert 1. Arts 2 and 3 keep their own number even when declared.
    v.art = (a.deklariert && a.art != 2 && a.art != 3) ? 5 : a.art;
    v.laenge = a.laenge;
    v.feldmarke = a.feld < 0 ? -1 : a.feld == 0 ? 0 : 1;
    if (v.feldmarke == 1) v.feldtext = a.arbeitstext;
    v.haupt = a.haupt;
    g.hilfsvariablen.push_back(v);
    nr = static_cast<int>(g.hilfsvariablen.size());
    hvar_index_eintragen(g, nr, false);
  } else {
    nr = gefunden;
    Hilfsvariable& v = g.hilfsvariablen[static_cast<size_t>(nr - 1)];
    // Only a mark of 0 can rise to 1, taking the field text along. A variable first registered
    // without a mark (-1) stays without one.
    if (v.feldmarke == 0 && a.feld == 1) {
      v.feldmarke = 1;
      v.feldtext = a.arbeitstext;
    }
    if (a.haupt) v.haupt = true;
    // The order of these two steps matters: a variable of art 1 that is requested as art 4 and
    // declared becomes 4 first, and the next line then leaves it alone.
    if (v.art == 1 && a.art == 4) v.art = 4;
    if (a.deklariert && v.art != 2 && v.art != 3 && v.art != 4) v.art = 5;
  }
  // Fetched by number only now, because the push_back above may have moved the table's elements.
  Hilfsvariable& v = g.hilfsvariablen[static_cast<size_t>(nr - 1)];
  // Keeps the art asked for, since a.art is overwritten before deklariert is worked out from it.
  const int verlangt = a.art;
  a.feld = feldantwort(v);
  a.art = v.art == 5 ? 1 : v.art;
  a.deklariert = v.art == 5 || (verlangt == 4 && v.art != 4) ? 1 : 0;
  return hvar_ergebnis(g, a, nr);
}

// Registers a mask variable once; a repeated name returns 0 and keeps the first art and length. A
// new one takes its initial text from the IN record whose key is cut out of f, with zeros where f
// is too short. Returns 0, or -1 when the table is full.
int maskvar_nummer(const std::string& variable, int art, int laenge, int kleinste, const std::string& f,
                   Zustand& g) {
  const std::string name = ohne_endblanks(variable);
  for (const auto& m : g.maskenvariablen) {
    if (m.name == name) return 0;
  }
  if (static_cast<int>(g.maskenvariablen.size()) >= kMaxMaskenvariablen) {
    return grenze(g, "Mehr als 500 Maskenvariablen");
  }
  Zustand::Maskenvariable m{name, art, laenge > kleinste ? laenge : kleinste, ""};
  std::string in;
  const std::string key = auffuellen(f, 3) + "IN" + (f.size() >= 7 ? f.substr(5, 2) : "00") +
                          (f.size() >= 211 ? f.substr(208, 3) : "000");
  if (!satz_suchen(kZolmprgm, 1, key, &in, g).ok()) {
    if (m.laenge == 999) m.laenge = 2;
  } else {
    const std::string daten = auffuellen(in.size() > 40 ? in.substr(40) : "", 108);
    int n = m.laenge;
    // Length 999 lets the data decide: for "ABC" n is 3 + 2 = 5, so four characters "ABC " become
    // the initial text, while the stored length becomes 128. Without an IN record, 999 becomes 2.
    if (m.laenge == 999) {
      const size_t letztes = daten.find_last_not_of(' ');
      n = (letztes == std::string::npos ? 0 : static_cast<int>(letztes) + 1) + 2;
      m.laenge = 128;
    }
    // One character less than n is taken, clamped to 0 and the data's length, so a length of 0
    // gives an empty text.
    m.anfang = daten.substr(0, static_cast<size_t>(std::max(0, std::min(n - 1, static_cast<int>(daten.size())))));
    // Escaped only after the cut, so the added backslashes do not count toward the length and no
    // escape is split.
    c_maskieren(m.anfang, g);
  }
  g.maskenvariablen.push_back(m);
  return 0;
}

std::string java_dateiobjekt(std::string_view name) {
  std::string objekt = "I_" + ohne_endblanks(name);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // code page 850 letters can have as plain char.
  for (char& c : objekt) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return objekt;
}

// Returns the file's position in g.dateien, counted from 1, and registers it on first use. A
// sub-program may only use files that are already in the table; each missing one is reported once,
// though the status is set every time.
int datei_nummer(const std::string& dateiname, Zustand& g) {
  const std::string name = auffuellen(dateiname, 8);
  for (size_t i = 0; i < g.dateien.size(); ++i) {
    if (g.dateien[i].name == name) return static_cast<int>(i) + 1;
  }
  if (g.unterprogramm) {
    g.status = kStatusFehler;
    for (const std::string& n : g.nicht_im_haupt_gemeldet) {
      if (n == name) return -1;
    }
    g.nicht_im_haupt_gemeldet.push_back(name);
    gen_fehler("Indexdatei wird im Hauptprogramm nicht verwendet: " + name, g);
    return -1;
  }
  if (static_cast<int>(g.dateien.size()) >= kMaxDateien) return grenze(g, "Mehr als 250 Index-Dateien");
  std::string satz;
  // Success of the start is not enough: the record found must also begin with the file's name, or
  // it belongs to another file.
  if (const Antwort a = pbes_start(kZolmdlib, 1, name + std::string(20, ' '), &satz, g);
      !a.ok() || satz.compare(0, 8, name) != 0) {
    g.status = kStatusFehler;
    // g.ruhig silences the message only; status and result still show the failure.
    if (!g.ruhig) gen_fehler("Datei-Beschreibung nicht vorhanden: " + name, g, a);
    return -1;
  }
  const char art = dateiart(name, g);
  g.dateien.push_back(Datei{name, art, 0, std::string(64, ' '), ' ', 0});
  const int nr = static_cast<int>(g.dateien.size());
  const int laenge = satzlaenge(name, art, g);
  if (laenge < 0) {
    g.status = kStatusFehler;
    if (!g.ruhig) gen_fehler("Datei-Beschreibung ist fehlerhaft oder nicht vorhanden: " + name, g);
    return -1;
  }
  g.dateien.back().satzlaenge = laenge;
  return nr;
}

// Takes the type from the file's #TYP record, 'E' when there is none or it is too short. Type 'O'
// counts only on Windows targets and becomes 'E' elsewhere.
char dateiart(const std::string& name8, const Zustand& g) {
  std::string satz;
  char art = 'E';
  if (satz_suchen(kZolmdlib, 1, auffuellen(name8, 8) + auffuellen("#TYP", 20), &satz, g).ok() && satz.size() > 34) {
    art = satz[34];
  }
  return art == 'O' && !g.z.windows ? 'E' : art;
}

int satzlaenge(const std::string& name8, char art, const Zustand& g) {
  std::string satz;
  if (!satz_suchen(kZolmdlib, 1, auffuellen(name8, 8) + auffuellen("#LEN", 20), &satz, g).ok()) return -1;
  // Type 'D' adds one byte: a stored 000120 gives 121. Text that is no number counts as 0, so -1
  // stands only for a missing #LEN record.
  return std::atoi(stelle(satz, 34, 6).c_str()) + (art == 'D' ? 1 : 0);
}

int macro_nummer(const std::string& name32, Zustand& g) {
  // Padded to 32 so that names differing only in trailing blanks share one number. A blank name
  // gets 0, which is no macro's number.
  const std::string name = auffuellen(name32, 32);
  if (name.find_first_not_of(' ') == std::string::npos) return 0;
  auto it = g.macro_index.find(name);
  if (it != g.macro_index.end()) return it->second;
  if (static_cast<int>(g.macros.size()) >= kMaxMacros) return grenze(g, "Mehr als 5000 Macros");
  g.macros.push_back(name);
  const int nr = static_cast<int>(g.macros.size());
  g.macro_index.emplace(name, nr);
  return nr;
}

namespace {

/* The ZOLMDLIB record of a field (key: file of 8 and field of 20
** characters), read once per program and then taken from the program's
** list; false when the library has none. */
bool feldsatz_suchen(const std::string& key, std::string* satz, Zustand& g) {
  // The index holds positions from 0, unlike the numbers from 1 in the other tables. A failed
  // search is not remembered, so a missing field is read from the library again each time.
  const auto it = g.feldsatz_index.find(key);
  if (it != g.feldsatz_index.end()) {
    *satz = g.feldsaetze[static_cast<size_t>(it->second)];
    return true;
  }
  if (!satz_suchen(kZolmdlib, 1, key, satz, g).ok()) return false;
  g.feldsatz_index.emplace(key, static_cast<int>(g.feldsaetze.size()));
  g.feldsaetze.push_back(*satz);
  return true;
}

}  // namespace

// Both must be emptied together, since the index holds positions in the list.
void feldsaetze_vergessen(Zustand& g) {
  g.feldsatz_index.clear();
  g.feldsaetze.clear();
}

// With f = 0 the file is looked up by name and a missing field is reported as an error; with a
// known file number a missing field is no error here. Either way, an empty satz tells the caller
// that nothing was found.
Dateifeld dateifeld(int f, const std::string& dateiname, const std::string& feldname, Zustand& g) {
  Dateifeld a;
  const bool selbst = f == 0;
  if (selbst) {
    f = datei_nummer(dateiname, g);
    if (f < 0) return a;
  }
  const std::string datei = auffuellen(dateiname, 8);
  const std::string feld = auffuellen(feldname, 20);
  if (!feldsatz_suchen(datei + feld, &a.satz, g)) {
    if (selbst) {
      g.status = kStatusFehler;
      gen_fehler("Dateifeld nicht gefunden " + datei + "." + feld, g);
    }
    a.satz.clear();
    return a;
  }
  // The number follows the 28 characters of the key. "007" becomes 7, which drops the leading
  // zeros: in file 3 the C name is "d_3[7]", while Java uses the file's name and ".feldwert[7]".
  a.nummer = std::atoi(a.satz.substr(28, 3).c_str());
  a.index_text = std::to_string(a.nummer);
  a.c_name = g.z.java ? "I_" + ohne_endblanks(datei) + ".feldwert[" + a.index_text + "]"
                      : "d_" + std::to_string(f) + "[" + a.index_text + "]";
  return a;
}

// Adds up the lengths of the fields before the one wanted. After fields of 8 and of 7 with type
// 'P' (7 / 2 + 1 = 4 bytes), the next starts at 1 + 8 + 4 = 13. Returns 1 when found, otherwise 0.
int feld_position(const std::string& dateiname, const std::string& feldname, int* start, int* laenge,
                  const Zustand& g) {
  *start = 1;
  *laenge = 0;
  const std::string datei = auffuellen(dateiname, 8);
  const std::string feld = auffuellen(feldname, 20);
  std::string satz;
  for (Antwort r = pbes_start(kZolmdlib, 2, datei + "000000", &satz, g); r.ok() && satz.compare(0, 8, datei) == 0;
       r = pbes_weiter(kZolmdlib, &satz, g)) {
    // Records such as #TYP and #LEN describe the file and take no room in it; a record under 38
    // characters is too short for its length digits.
    if (satz.size() < 38 || satz[8] == '#') continue;
    int n = std::atoi(satz.substr(35, 3).c_str());
    if (satz[34] == 'P') n = n / 2 + 1;
    if (satz.compare(8, 20, feld) == 0) {
      *laenge = n;
      return 1;
    }
    *start += n;
  }
  return 0;
}

// Replaces the literal in the line by the name of a text declared through h2_zeile. Returns 1 when
// replaced, 0 when the line stays as it is, -1 when the pool is full. Everything from the first to
// the last quote counts as one literal, so the line should hold just one.
int text_konstante(int art, std::string& zeile, Zustand& g) {
  const size_t erstes = zeile.find('"');
  const size_t letztes = zeile.rfind('"');
  if (erstes == std::string::npos || letztes <= erstes + 1) return 0;
  bool umwandeln = false;
  for (size_t i = erstes + 1; i < letztes && !umwandeln; ++i) {
    const unsigned char c = static_cast<unsigned char>(zeile[i]);
    // A literal made up only of blanks, bytes 179 to 218 and a few control codes stays in the
    // line.
    umwandeln = c < 7 || c == 30 || (c > 32 && (c < 179 || c > 218));
  }
  if (!umwandeln) return 0;
  /* the literal is looked up where it stands; a copy only for a new one */
  const std::string_view literal(zeile.data() + erstes, letztes - erstes + 1);
  /* "t_" or "tr_" and the number, built in a buffer */
  char name[24] = {'t', 'r', '_'};
  char* ende;
  // Art 4 numbers every text anew ("tr_1", "tr_2"), even a repeated one. The other arts share the
  // pool, so the same literal yields the same "t_5" and is declared only once.
  if (art == 4) {
    ende = std::to_chars(name + 3, name + sizeof name, ++g.reporttexte).ptr;
    h2_zeile("static char *" + std::string(name, ende) + "=" + std::string(literal) + ";", g);
  } else {
    name[1] = '_';
    auto it = g.textpool_index.find(literal);
    if (it != g.textpool_index.end()) {
      ende = std::to_chars(name + 2, name + sizeof name, it->second).ptr;
    } else {
      if (static_cast<int>(g.textpool.size()) >= kMaxTexte) return grenze(g, "Mehr als 20000 Texte");
      g.textpool.emplace_back(literal);
      const int nr = static_cast<int>(g.textpool.size());
      g.textpool_index.emplace(g.textpool.back(), nr);
      ende = std::to_chars(name + 2, name + sizeof name, nr).ptr;
      h2_zeile("static char *" + std::string(name, ende) + "=" + g.textpool.back() + ";", g);
    }
  }
  // This must come last: literal is a view into zeile and no longer valid once the line changes.
  zeile.replace(erstes, letztes - erstes + 1, name, static_cast<size_t>(ende - name));
  return 1;
}

// Not to be run twice on a text, since the second pass would escape the backslashes of the first.
void c_maskieren(std::string& text, const Zustand& g) {
  std::string r;
  r.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\\' || c == '"' || (c == '?' && !g.z.java)) r += '\\';
    r += c;
  }
  text.swap(r);
}

// Converts the text in place and enters it, without its outer quotes and blanks, into the table of
// Java texts. A text without any counting character, such as "123", is only stripped of trailing
// blanks and gives 0; otherwise the result is that of java_text_eintragen.
int java_text(std::string& text, Zustand& g) {
  text = ohne_endblanks(text);
  if (text.empty()) return 0;
  static const unsigned char umlaute[7][2] = {{1, 142}, {2, 153}, {3, 154}, {4, 132},
                                              {5, 148}, {6, 129}, {30, 225}};
  bool hat_text = false;
  for (char& ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    const bool zaehlt = (c >= 65 && c <= 90) || (c >= 97 && c <= 122) || (c >= 128 && c <= 166) ||
                        (c >= 224 && c <= 253) || c < 32;
    if (!zaehlt) continue;
    hat_text = true;
    // The replacement comes before the conversion, because it yields code page 850 codes that
    // oem_to_ansi must still translate. No replacement value is itself a key, so a character is
    // replaced at most once.
    for (const auto& u : umlaute) {
      if (c == u[0]) c = u[1];
    }
    if (c > 32) c = win::oem_to_ansi(c);
    ch = static_cast<char>(c);
  }
  if (!hat_text) return 0;
  std::string eintrag = text;
  if (!eintrag.empty() && eintrag[0] == '"') eintrag.erase(0, 1);
  // A closing quote after a backslash belongs to the text and stays.
  if (eintrag.size() >= 1 && eintrag.back() == '"' && (eintrag.size() < 2 || eintrag[eintrag.size() - 2] != '\\')) {
    eintrag.pop_back();
  }
  eintrag = ohne_endblanks(eintrag);
  eintrag.erase(0, eintrag.find_first_not_of(' ') == std::string::npos ? eintrag.size()
                                                                        : eintrag.find_first_not_of(' '));
  return java_text_eintragen(eintrag, g);
}

// Returns 1 only for a new text, 0 for one already present and -1 when the table is full.
int java_text_eintragen(const std::string& eintrag, Zustand& g) {
  if (g.java_text_index.count(eintrag)) return 0;
  if (static_cast<int>(g.java_texte.size()) >= kMaxTexte) return grenze(g, "Mehr als 20000 Texte");
  g.java_texte.push_back(eintrag);
  g.java_text_index.emplace(eintrag, static_cast<int>(g.java_texte.size()));
  return 1;
}

}  // namespace gen
