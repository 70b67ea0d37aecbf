/*
** The syntax colouring of the full-screen macro editor: every text row is
** written in the current colours and then the words of the macro language
** are written over it in the colour of their class, in this order:
**
**   1 comment            8 (0)  from the comment mark to the end of the line
**   2 directive          4 (12) "#IF", "#ELSE", "#ENDIF", the compiler's "#..."
**                               (only in lines that begin with "#")
**   3 block keyword      1 (9)  IF THEN ELSE ... " ON " ERROR END
**   4 macro keyword      2 (10) " MACRO "
**   5 variable, symbol   5 (13) the compiler's system variables, MAIN, GEN_...
**   6 statement          6 (14) READ-NEXT ..., the compiler's keywords, __...
**
** (palette index, in brackets the one taken when the main colour is the
** current foreground or background). Earlier classes and earlier words of
** a class win: a coloured word is blanked in the work copy before the next
** is looked for. Lines between "#JAVA" and "#ENDJAVA" stay plain.
**
** The words are found in one pass over the row: each run of word
** characters (with a "#" before it, a "-" word after it, or the blanks
** around it) is looked up in one hash table built at the first call, which
** maps a word to its class and its place in the class; the candidates are
** then taken in the order of the classes and words, each one only where no
** earlier one was written. Since a coloured word covers whole runs of word
** characters, blanking it never makes another word whole, so this gives
** the result of the word-by-word search.
*/
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/drawlist.h"
#include "core/textscreen.h"
#include "workbench/macrocomp/compiler.h"
#include "workbench/macroedit/kern.h"
#include "zolm.h"

namespace zedit {

namespace {

struct Wort {
  int klasse;
  int rang; /* place within the class */
};

constexpr int kHaupt[7] = {0, 8, 4, 1, 2, 5, 6};
constexpr int kAlternativ[7] = {0, 0, 12, 9, 10, 13, 14};

/* Characters of a word for the whole-word test: before a word none of
** these (and no "."), after it none of these (and no ":" or "."). */
bool wortzeichen(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         c == '%';
}
bool davor_frei(const std::string& s, size_t p) { return p == 0 || (!wortzeichen(s[p - 1]) && s[p - 1] != '.'); }
bool danach_frei(const std::string& s, size_t e) {
  return e >= s.size() || (!wortzeichen(s[e]) && s[e] != ':' && s[e] != '.');
}

const std::unordered_map<std::string, Wort>& woerter() {
  static std::unordered_map<std::string, Wort> t;
  if (!t.empty()) return t;
  int rang = 0;
  auto rein = [&](int klasse, const std::string& w) { t.emplace(w, Wort{klasse, ++rang}); };
  for (const char* w : {"#IF", "#ELSE", "#ENDIF"}) rein(2, w);
  for (int i = mc::schluesselwort_zahl; i >= 1; --i) {
    if (mc::schluesselwort_name[i][0] == '#') rein(2, mc::schluesselwort_name[i]);
  }
  for (const char* w : {"IF", "THEN", "ELSE", "ENDIF", "CASE", "OF", "OFREST", "ENDCASE", "WHILE", "DO", "ENDDO",
                        "FOR", "TO", "STEP", "ENDLOOP", "FUNCTION", "ENDFUNC", " ON ", "ERROR", "END"})
    rein(3, w);
  rein(4, " MACRO ");
  for (int i = mc::systemvariablen_zahl; i >= 1; --i) rein(5, mc::systemvariable_name[i]);
  for (const char* w : {"MAIN", "GEN_MSDOS", "GEN_OS2", "GEN_WINDOWS", "GEN_UNIX", "GEN_WIN32", "GEN_JAVA",
                        "GEN_JAVA_2T", "GEN_JAVA_2TDATA", "GEN_JAVA_APPLET"})
    rein(5, w);
  for (const char* w : {"READ-NEXT", "READ-PREVIOUS", "READS-NEXT", "READS-PREVIOUS"}) rein(6, w);
  for (int i = mc::schluesselwort_zahl; i >= 1; --i) {
    if (mc::schluesselwort_name[i][0] != '#') rein(6, mc::schluesselwort_name[i]);
  }
  for (const char* w : {"__CHOOSECOLOR", "__CHOOSEFONT", "__CLOSECOMM", "__DLLFUNCTION", "ZOCONFIG",
                        "__GETPROFILESTRING", "__GETREGVALUE", "__GETSCREENSIZE", "__GETSYSTEMDIR", "__GETVERSION",
                        "__GETWINDOWSDIR", "__OPENCOMM", "__OPENFILE", "__OPENFILE_CLIENT", "__READCOMM",
                        "__TOPMOST", "__WINCOPY", "__WINHELP", "__WINPRINT", "__WRITECOMM", "__WRITEPROFILESTRING"})
    rein(6, w);
  return t;
}

/* A word found in the work copy: its span and what is written. */
struct Fund {
  Wort w;
  size_t anf, ende;    /* span in the work copy */
  std::string zeigen;  /* the word as the list writes it */
  size_t zeigen_ab;    /* where it is written */
};

bool beginnt_mit(const std::string& s, const char* w) {
  const size_t n = std::char_traits<char>::length(w);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = s[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != w[i]) return false;
  }
  return true;
}

/* Whether the line of a slot lies inside a "#JAVA" block. */
bool in_java(int slot) {
  if (slot <= 0) return false;
  const std::string& eigen = text(slot);
  if (beginnt_mit(eigen, "#ENDJAVA") || beginnt_mit(eigen, "#JAVA")) return false;
  for (int s = vorige(slot); s != 0; s = vorige(s)) {
    const std::string& t = text(s);
    if (beginnt_mit(t, "#ENDJAVA")) return false;
    if (beginnt_mit(t, "#JAVA")) return true;
  }
  return false;
}

/* For " ON " at the end of a line: the next line that is not blank begins
** with ERROR. */
bool error_folgt(int slot) {
  for (int s = slot > 0 ? naechste(slot) : 0; s != 0; s = naechste(s)) {
    const std::string& t = text(s);
    const size_t a = t.find_first_not_of(' ');
    if (a == std::string::npos) continue;
    if (!beginnt_mit(t.substr(a), "ERROR")) return false;
    return a + 5 >= t.size() || t[a + 5] == ' ';
  }
  return false;
}

/* The candidates of a row, from the runs of word characters. */
void finden(const std::string& k, bool direktiven, int slot, std::vector<Fund>& f) {
  const auto& t = woerter();
  auto nachschlagen = [&](size_t a, size_t e, Fund* x) {
    const auto it = t.find(k.substr(a, e - a));
    if (it == t.end()) return false;
    x->w = it->second;
    return true;
  };
  for (size_t a = 0; a < k.size();) {
    if (!wortzeichen(k[a])) {
      ++a;
      continue;
    }
    size_t e = a;
    while (e < k.size() && wortzeichen(k[e])) ++e;
    Fund x;
    if (davor_frei(k, a) && danach_frei(k, e) && nachschlagen(a, e, &x) && (x.w.klasse != 2 || direktiven)) {
      f.push_back({x.w, a, e, k.substr(a, e - a), a});
    }
    /* "#" before the run */
    if (direktiven && a > 0 && k[a - 1] == '#' && davor_frei(k, a - 1) && danach_frei(k, e) &&
        nachschlagen(a - 1, e, &x) && x.w.klasse == 2) {
      f.push_back({x.w, a - 1, e, k.substr(a - 1, e - a + 1), a - 1});
    }
    /* a word with "-": READ-NEXT ... */
    if (davor_frei(k, a) && e + 1 < k.size() && k[e] == '-' && wortzeichen(k[e + 1])) {
      size_t e2 = e + 1;
      while (e2 < k.size() && wortzeichen(k[e2])) ++e2;
      if (danach_frei(k, e2) && nachschlagen(a, e2, &x)) f.push_back({x.w, a, e2, k.substr(a, e2 - a), a});
    }
    /* the words with blanks: " ON " and " MACRO " */
    if (a > 0 && k[a - 1] == ' ' && e < k.size() && k[e] == ' ') {
      const std::string w = k.substr(a, e - a);
      if (w == "MACRO" && nachschlagen(a - 1, e + 1, &x)) f.push_back({x.w, a - 1, e + 1, "MACRO", a});
      if (w == "ON" && nachschlagen(a - 1, e + 1, &x)) {
        size_t n = e;
        while (n < k.size() && k[n] == ' ') ++n;
        if (k.compare(n, 6, "ERROR ") == 0) {
          f.push_back({x.w, a - 1, e + 1, "ON", a});
          f.push_back({x.w, n, n + 5, "ERROR", n});
        } else if (n >= k.size() && error_folgt(slot)) {
          f.push_back({x.w, a - 1, e + 1, "ON", a});
        }
      }
    }
    a = e;
  }
}

}  // namespace

int zeile_anzeigen(int reihe, int spalte, const std::string& s, int slot) {
  if (!s.empty()) __print_at(reihe, spalte, s.c_str());
  if (farbe == 1 || zolm::tz.markiert) return 1;
  if (in_java(slot)) return 1;
  const int vg = zolm::vordergrund, hg = zolm::hintergrund;
  auto faerben = [&](int klasse) {
    const int c = kHaupt[klasse];
    __set_farbe((vg & 15) == c || hg == c ? kAlternativ[klasse] : c, hg);
  };
  /* the work copy: a blank and the text upper-cased, literals blanked; a
  ** comment is written in its colour and cut off */
  std::string k = " " + s;
  for (size_t i = 1; i < k.size(); ++i) {
    char& c = k[i];
    if (c == '"') {
      size_t e = k.find('"', i + 1);
      if (e == std::string::npos) e = k.size() - 1;
      std::fill(k.begin() + static_cast<long>(i), k.begin() + static_cast<long>(e) + 1, ' ');
      i = e;
      continue;
    }
    if (c == '/' && i + 1 < k.size() && k[i + 1] == '*') {
      faerben(1);
      std::string rest = k.substr(i);
      while (!rest.empty() && rest.back() == ' ') rest.pop_back();
      __print_at(reihe, spalte + static_cast<double>(i) - 1, rest.c_str());
      k.resize(i);
      break;
    }
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    else if (c == '\x84') c = '\x8e';
    else if (c == '\x94') c = '\x99';
    else if (c == '\x81') c = '\x9a';
  }
  while (!k.empty() && k.back() == ' ') k.pop_back();
  k += ' ';

  std::vector<Fund> f;
  finden(k, !s.empty() && s[0] == '#', slot, f);
  std::stable_sort(f.begin(), f.end(), [](const Fund& a, const Fund& b) {
    return a.w.klasse != b.w.klasse ? a.w.klasse < b.w.klasse : a.w.rang < b.w.rang;
  });
  std::vector<bool> belegt(k.size() + 1, false);
  for (const Fund& x : f) {
    bool frei = true;
    for (size_t i = x.anf; i < x.ende && frei; ++i) frei = !belegt[i] || k[i] == ' ';
    if (!frei) continue;
    for (size_t i = x.anf; i < x.ende; ++i) {
      if (k[i] != ' ') belegt[i] = true;
    }
    faerben(x.w.klasse);
    __print_at(reihe, spalte + static_cast<double>(x.zeigen_ab) - 1, x.zeigen.c_str());
  }
  __set_farbe(vg, hg);
  return 1;
}

}  // namespace zedit
