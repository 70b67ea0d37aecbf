/*
** The macro cross reference (referenzen.h): the hooks of a program
** description and the scan of the macro texts for the names they call.
*/
#include "workbench/macroedit/referenzen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>

#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/progdesc.h"

namespace zedit {

bool Referenz::operator<(const Referenz& o) const {
  return std::tie(macro, art, benutzer) < std::tie(o.macro, o.art, o.benutzer);
}
bool Referenz::operator==(const Referenz& o) const {
  return macro == o.macro && art == o.art && benutzer == o.benutzer;
}

namespace {

constexpr size_t npos = std::string::npos;

bool namenszeichen(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'; }

std::string ohne_blanks_hinten(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

/* A place in the cleaned lines of one macro. */
struct Stelle {
  size_t zeile, pos;
};

/* The next non-blank character from s on, on this line or, when the rest
** of it is blank, on the following lines; false when the text ends. */
bool naechstes_zeichen(const std::vector<std::string>& z, Stelle& s) {
  for (;;) {
    const std::string& l = z[s.zeile];
    while (s.pos < l.size() && l[s.pos] == ' ') ++s.pos;
    if (s.pos < l.size()) return true;
    if (s.zeile + 1 >= z.size()) return false;
    ++s.zeile;
    s.pos = 0;
  }
}

/* Walks from s over the text, counting parentheses and the commas at depth
** 1, until `kommas` commas are passed, and then to the next non-blank
** character: the start of the argument. False when the text ends first. */
bool argument_suchen(const std::vector<std::string>& z, Stelle& s, int kommas, int& tiefe) {
  while (kommas > 0) {
    if (s.pos >= z[s.zeile].size()) {
      if (s.zeile + 1 >= z.size()) return false;
      ++s.zeile;
      s.pos = 0;
      continue;
    }
    const char c = z[s.zeile][s.pos++];
    if (c == '(') {
      ++tiefe;
    } else if (c == ')') {
      --tiefe;
    } else if (c == ',' && tiefe == 1) {
      --kommas;
    }
  }
  return naechstes_zeichen(z, s);
}

enum Bedingung {
  kKeine,
  kNichtSync,          /* not the beginning of DDE_CLIENT_REQ_SYNC */
  kOhneUnterstrichVor, /* not preceded by "_" */
  kOhneUnterstrichNach, /* not followed by "_" */
  kKlammer,            /* "(" follows after blanks */
  kWarten,             /* "(" follows, then WAIT or NOWAIT */
  kWartenOhneUnterstrich,
};

/* The statements that name a macro in their argument arg1 (and arg2). */
struct Anweisung {
  const char* wort;
  int arg1, arg2;
  Bedingung bedingung;
};
const Anweisung kAnweisungen[] = {
    {"GR_ADDMENUE", 4, 0, kKeine},          {"GR_ADDPOPUPMENUE", 4, 0, kKeine},
    {"DDE_CLIENT_REQ", 5, 0, kNichtSync},   {"DDE_CLIENT_START_ADV", 5, 0, kKeine},
    {"DDE_SERVER_REQ", 4, 0, kKeine},       {"DDE_SERVER_EXECUTE", 4, 0, kKeine},
    {"DDE_SERVER_POKE", 4, 0, kKeine},      {"WINDOWCALL", 2, 0, kOhneUnterstrichVor},
    {"SERVER_SOCKET", 3, 0, kOhneUnterstrichNach}, {"ADDFIELD", 3, 4, kKlammer},
    {"ADDCONTROL", 4, 5, kKlammer},         {"SELAEDIT", 5, 6, kKlammer},
    {"SELECTA", 2, 0, kWarten},             {"SELECT", 2, 0, kWartenOhneUnterstrich},
    {"SHOW", 2, 0, kWarten},                {"GR_TREEVIEW", 2, 0, kWarten},
    {"GR_LISTVIEW", 2, 0, kWarten},         {"GR_TABCONTROL", 2, 0, kWarten},
    {"MESSAGEBOX", 2, 0, kWartenOhneUnterstrich},
};

/* WAIT or NOWAIT followed by a blank or "," at s. */
bool wartet(const std::string& l, size_t p) {
  for (const char* w : {"WAIT", "NOWAIT"}) {
    const size_t n = std::strlen(w);
    if (l.compare(p, n, w) == 0 && p + n < l.size() && (l[p + n] == ' ' || l[p + n] == ',')) return true;
  }
  return false;
}

/* The position of the statement on line i at or after p, npos when it
** names no macro there in this round. */
size_t kandidat(const std::vector<std::string>& z, size_t i, size_t p, const Anweisung& a) {
  const std::string& l = z[i];
  const size_t n = std::strlen(a.wort);
  size_t q = l.find(a.wort, p);
  if (q == npos) return npos;
  switch (a.bedingung) {
    case kKeine:
      return q;
    case kNichtSync:
      return l.compare(q, 19, "DDE_CLIENT_REQ_SYNC") == 0 ? npos : q;
    case kOhneUnterstrichVor:
      return q > 0 && l[q - 1] == '_' ? npos : q;
    case kOhneUnterstrichNach:
      return q + n < l.size() && l[q + n] == '_' ? npos : q;
    case kKlammer:
      for (; q != npos; q = l.find(a.wort, q + 1)) {
        size_t e = q + n;
        while (e < l.size() && l[e] == ' ') ++e;
        if (e < l.size() && l[e] == '(') return q;
      }
      return npos;
    case kWarten:
    case kWartenOhneUnterstrich:
      if (a.bedingung == kWartenOhneUnterstrich && q > 0 && l[q - 1] == '_') return npos;
      for (; q != npos; q = l.find(a.wort, q + 1)) {
        Stelle s{i, q + n};
        if (!naechstes_zeichen(z, s) || z[s.zeile][s.pos] != '(') continue;
        ++s.pos;
        if (!naechstes_zeichen(z, s)) return npos;
        return wartet(z[s.zeile], s.pos) ? q : npos;
      }
      return npos;
  }
  return npos;
}

/* The first "MACRO " at or after p that stands at the start of the line or
** after a blank, ")" or ":"; one inside a longer word is passed over and
** the search goes on behind it. */
size_t macro_treffer(const std::string& l, size_t p) {
  for (size_t q = l.find("MACRO ", p); q != npos; q = l.find("MACRO ", q + 1)) {
    if (q == 0 || l[q - 1] == ' ' || l[q - 1] == ')' || l[q - 1] == ':') return q;
  }
  return npos;
}

}  // namespace

std::string textzeile_bereinigen(std::string zeile) {
  for (size_t a = zeile.find('"'); a != npos; a = zeile.find('"')) {
    size_t e = zeile.find('"', a + 1);
    e = e == npos ? zeile.size() - 1 : e;
    std::fill(zeile.begin() + static_cast<long>(a), zeile.begin() + static_cast<long>(e) + 1, ' ');
  }
  const size_t k = zeile.find("/*");
  if (k != npos) zeile.erase(k);
  return zeile + " ";
}

std::vector<std::string> namen_im_text(const std::vector<std::string>& roh) {
  std::vector<std::string> z;
  z.reserve(roh.size());
  for (const std::string& l : roh) z.push_back(textzeile_bereinigen(l));
  std::vector<std::string> namen;
  for (size_t i = 0; i < z.size(); ++i) {
    size_t p = 0;
    for (;;) {
      const std::string& l = z[i];
      const size_t m = macro_treffer(l, p);
      const bool mit_menue = l.find("GR_ADDMENUE", p) != npos;
      const Anweisung* beste = nullptr;
      size_t bpos = npos;
      for (const Anweisung& a : kAnweisungen) {
        if (mit_menue && std::strcmp(a.wort, "GR_ADDPOPUPMENUE") == 0) continue;
        const size_t q = kandidat(z, i, p, a);
        if (q < bpos) {
          bpos = q;
          beste = &a;
        }
      }
      if (m == npos && !beste) break;
      Stelle s{i, 0};
      int tiefe = 0;
      int arg = 0;
      if (!beste || (m != npos && m <= bpos)) {
        beste = nullptr;
        s.pos = m + 6;
      } else {
        s.pos = bpos + 1;
        arg = beste->arg1;
        if (!argument_suchen(z, s, arg - 1, tiefe)) return namen;
      }
      for (;;) {
        const std::string& t = z[s.zeile];
        size_t e = s.pos;
        while (e < t.size() && namenszeichen(t[e])) ++e;
        if (e > s.pos) namen.push_back(t.substr(s.pos, e - s.pos));
        i = s.zeile;
        p = e;
        if (!beste || arg != beste->arg1 || beste->arg2 == 0) break;
        arg = beste->arg2;
        if (!argument_suchen(z, s, 1, tiefe)) return namen;
      }
    }
  }
  return namen;
}

int referenzen_sammeln(int beschreibung, zdesc::MacroLibrary& bib, Referenzlauf* lauf,
                       const Referenzaufrufe& aufrufe) {
  *lauf = Referenzlauf{};
  std::set<Referenz> refs;
  std::unordered_set<std::string> bekannt;
  auto eintragen = [&](std::string name, int art, const std::string& benutzer) {
    name = ohne_blanks_hinten(name);
    if (name.find_first_not_of(' ') == npos) return;
    if (bekannt.insert(name).second) lauf->macroliste.push_back(name);
    refs.insert({name, art, benutzer});
    if (art == 2) refs.insert({benutzer, 3, name});
  };
  auto abbrechen = [&] {
    if (!aufrufe.abbrechen || !aufrufe.abbrechen()) return false;
    lauf->vollstaendig = false;
    return true;
  };

  /* the hooks of the description */
  const zdesc::LibraryDef& def = *zdesc::library_def(zdesc::kZOLMPRGM);
  std::string rec;
  zdesc::Status st = zdesc::lib_first(beschreibung, 1, &rec);
  while (st.ok()) {
    const std::string typ = zdesc::get(def, rec, "type");
    const std::string n = std::to_string(std::atoi(zdesc::get(def, rec, "number").c_str()));
    const std::string f = std::to_string(std::atoi(zdesc::get(def, rec, "fieldno").c_str()));
    const std::string d = zdesc::prog_data(rec);
    const std::string platz = "#" + n + "." + f;
    if (typ == "AT") {
      eintragen(d.substr(24, 32), 1, platz + "/VOR");
      eintragen(d.substr(56, 32), 1, platz + "/NACH");
    } else if (!typ.empty() && (typ[0] == '0' || typ[0] == '1' || typ[0] == '2')) {
      eintragen(d.substr(24, 32), 1, platz + "/REPVOR");
      eintragen(d.substr(56, 32), 1, platz + "/NACH");
    } else if (typ == "MA") {
      eintragen(d.substr(0, 32), 1, "#" + n);
    } else if (typ == "MM" || typ == "M2") {
      eintragen(d.substr(0, 32), 1, "#M" + n);
    } else if (typ == "VI") {
      eintragen(d.substr(0, 32), 0, "INIT-MACRO VOR INDEX-OPEN");
    } else if (typ == "IM") {
      eintragen(d.substr(0, 32), 0, "INIT-MACRO NACH INDEX-OPEN");
    } else if (typ == "DA") {
      eintragen(d.substr(2, 32), 1, platz + "/DLGVOR");
      eintragen(d.substr(34, 32), 1, platz + "/DLGNACH");
    }
    if (abbrechen()) return 1;
    st = zdesc::lib_next(beschreibung, 1, &rec);
  }
  if (!st.missing()) {
    lauf->vollstaendig = false;
    lauf->fehler = "Fehler " + std::to_string(st.a) + " " + std::to_string(st.b) + " bei READ zolmprgm";
    return 1;
  }

  /* the texts of the macros found, the list growing as they name others */
  for (size_t k = 0; k < lauf->macroliste.size(); ++k) {
    if (abbrechen()) return 1;
    const std::string name = lauf->macroliste[k];
    zdesc::MacroEntry e;
    if (!zdesc::macro_lookup(bib, name, &e).ok()) {
      lauf->fehlende.push_back(name);
      if (aufrufe.fehlt) aufrufe.fehlt(name);
      continue;
    }
    std::vector<std::string> zeilen;
    zdesc::ChainWalk w;
    zdesc::chain_begin(bib, e.first, &w);
    zdesc::MacroError err;
    std::string satz;
    int r;
    while ((r = zdesc::chain_next(bib, &w, &satz, &err)) == 1) zeilen.push_back(satz.substr(8));
    if (r < 0) {
      lauf->vollstaendig = false;
      lauf->fehler = "Fehler " + std::to_string(err.code) + " bei GET " + bib.text_path;
      return 1;
    }
    for (const std::string& g : namen_im_text(zeilen)) eintragen(g, 2, name);
  }
  std::sort(lauf->macroliste.begin(), lauf->macroliste.end());
  lauf->referenzen.assign(refs.begin(), refs.end());
  return 0;
}

int referenzen_schreiben(int datei, const Referenzlauf& lauf) {
  auto feld = [](std::string t) {
    t.resize(32, ' ');
    return t;
  };
  for (const Referenz& r : lauf.referenzen) {
    const std::string satz = feld(r.macro) + static_cast<char>('0' + r.art) + feld(r.benutzer);
    const zdesc::Status st = zdesc::lib_write(datei, satz);
    if (!st.ok() && st.a != 1061) return st.a;
  }
  return 0;
}

}  // namespace zedit
