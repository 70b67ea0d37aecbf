/*
** The function library: directories, the program list, the expression
** check, names and texts.
*/
#include "workbench/shell/funktionen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/kernel.h"
#include "values/zstring.h"
#include "platform/oemtext.h"
#include "workbench/macrocomp/compiler.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "zolm.h"

namespace zshell {

namespace {

// The limit counts the normalised path that pfad_pruefen builds, closing '/' included, so a path
// typed without that slash has 63 characters at most.
constexpr size_t kPfadMax = 64;

bool trenner(char c) { return c == '\\' || c == '/'; }
bool buchstabe(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool gross_oder_ziffer(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

/* Byte comparison of texts, as the macro language compares strings. */
int vergleich(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned bytes, so code page 850 letters above 127 sort after the ASCII ones. If
    // one text begins with the other, the shorter is the smaller: "AB" comes before "ABC".
    const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}
// Whole texts are compared, not first characters: "Z" lies between "A" and "Z", "ZA" lies above,
// and the empty text lies below.
bool zwischen(const std::string& t, const char* a, const char* b) { return vergleich(t, a) >= 0 && vergleich(t, b) <= 0; }

// One slot shared by verzeichnis_merken and verzeichnis_zurueck: remembering again overwrites it,
// so the pair does not nest. Empty means nothing has been remembered.
std::string g_gemerkt;

}  // namespace

/* ------------------------------------------------------------ directories */

int pgm_liste(const std::string& verzeichnis, std::vector<std::string>& namen, int& anzahl, std::string& muster,
              int max, int& vollstaendig) {
  muster = verzeichnis + "*.pgm";
  anzahl = 0;
  vollstaendig = 1;
  // The list is 1-based, hence max + 1 entries with entry 0 unused. It grows but is not shrunk or
  // cleared, so entries above anzahl may be left from an earlier call.
  if (namen.size() < static_cast<size_t>(std::max(0, max)) + 1) namen.resize(static_cast<size_t>(std::max(0, max)) + 1);
  for (const win::DirEntry& e : win::find_files(verzeichnis.empty() ? "." : verzeichnis, "*.pgm")) {
    if (e.is_dir) continue;
    // The list counts as incomplete when a further file turns up after max names; exactly max
    // files leave vollstaendig at 1.
    if (anzahl >= max) {
      vollstaendig = 0;
      break;
    }
    // The four characters of the extension go, then the name is upper-cased, cut and padded to 8:
    // "kunde.pgm" gives "KUNDE" and three blanks. Longer names with the same first 8 characters
    // become equal entries.
    std::string n = gross(e.name.substr(0, e.name.size() - 4)).substr(0, 8);
    n.resize(8, ' ');
    namen[static_cast<size_t>(++anzahl)] = n;
  }
  /* Shell sort: the gap halved down to 1, insertion within each gap. */
  for (int gap = anzahl / 2; gap > 0; gap /= 2) {
    // Starting at gap + 1 and testing j > gap before the comparison keeps j - gap at 1 or more, so
    // the unused entry 0 is not drawn into the sort.
    for (int i = gap + 1; i <= anzahl; ++i) {
      for (int j = i; j > gap && vergleich(namen[static_cast<size_t>(j - gap)], namen[static_cast<size_t>(j)]) > 0;
           j -= gap) {
        std::swap(namen[static_cast<size_t>(j - gap)], namen[static_cast<size_t>(j)]);
      }
    }
  }
  return 1;
}

// Returns 0 for a usable path, or -1 with the reason in ergebnis for pfad_fehlertext. The path is
// rewritten once its form and length are accepted: "C:\daten" becomes "/daten/". Errors -2, -6 and
// -7 leave it as it was; -3, -4 and -5 come after the rewriting.
int pfad_pruefen(std::string& pfad, int& ergebnis) {
  ergebnis = 0;
  auto fehler = [&ergebnis](int e) {
    ergebnis = e;
    return -1;
  };
  // The path ends at the first blank, so a blank-padded variable may be passed. Anything but
  // blanks behind it is error -2.
  const size_t blank = pfad.find(' ');
  std::string p = pfad.substr(0, blank);
  std::string rest = p;
  const bool laufwerk = p.size() >= 2 && buchstabe(p[0]) && p[1] == ':';
  if (laufwerk) {
    rest = p.substr(2);
    if (rest.empty() || (rest.size() == 1 && trenner(rest[0]))) {
      /* the drive alone, or its root: nothing to check on a disk */
      if (blank != std::string::npos && pfad.find_first_not_of(' ', blank) != std::string::npos) return fehler(-2);
      return 0;
    }
    // A drive without a separator is taken from the root: "C:daten" becomes "/daten".
    if (!trenner(rest[0])) rest = "/" + rest;
  }
  if (rest.empty() || !trenner(rest[0])) return fehler(-6);
  if (blank != std::string::npos && pfad.find_first_not_of(' ', blank) != std::string::npos) return fehler(-2);
  std::replace(rest.begin(), rest.end(), '\\', '/');
  if (rest.back() != '/') rest += '/';
  if (rest.size() > kPfadMax) return fehler(-7);
  pfad = rest;
  // The disk calls get the path without its closing slash. For the root "/" nothing is left, and
  // it is accepted without a look at the disk.
  const std::string kopie = rest.size() > 1 ? rest.substr(0, rest.size() - 1) : std::string();
  if (kopie.empty()) return 0;
  if (win::is_directory(kopie)) return 0;
  if (win::file_exists(kopie)) return fehler(-5);
  __bell();
  // The directory is created on answer 1; any other answer gives -4, for which pfad_fehlertext has
  // no text because the user decided it.
  if (frage("Das Verzeichnis " + kopie + " existiert nicht. Anlegen") != 1) return fehler(-4);
  if (win::make_directory(kopie) != 0) return fehler(-3);
  return 0;
}

/* The callers' texts say what is wrong with a path on this system: there
** are no drives, a path starts at the root "/". */
std::string pfad_fehlertext(int ergebnis) {
  switch (ergebnis) {
    case -6: return OEM("Pfad muß mit / beginnen (vollständiger Pfad)");
    case -2: return OEM("Leerzeichen innerhalb des Pfades unzulässig");
    case -5: return OEM("Es existiert bereits eine Datei mit diesem Namen");
    case -3: return OEM("Fehler beim Anlegen des Verzeichnisses");
    case -7: return OEM("Pfad ist zu lang (höchstens 64 Zeichen)");
    default: return "";
  }
}

int verzeichnis_holen(std::string& verzeichnis) {
  verzeichnis = win::current_directory();
  if (verzeichnis.empty()) verzeichnis = "/";
  // The closing slash lets callers append a file name or pattern directly, as pgm_liste does with
  // "*.pgm".
  if (verzeichnis.back() != '/') verzeichnis += '/';
  return 1;
}

int verzeichnis_merken() {
  g_gemerkt = win::current_directory();
  return 1;
}

int verzeichnis_zurueck() {
  // The remembered directory is kept, so a second call returns to the same place.
  if (!g_gemerkt.empty()) win::change_directory(g_gemerkt);
  return 1;
}

int laufwerk_setzen(int) { return 1; }

int verzeichnis_setzen(const std::string& verzeichnis) {
  win::change_directory(ohne_blanks_hinten(verzeichnis));
  return 1;
}

int farbmodus_setzen(int flag) {
  farbe = flag != 0 ? 9 : 1;
  return 1;
}

int syntax_pruefen(int& art, const std::string& text, int& fehler, int& spalte, std::string& meldung) {
  /* the editor's checks work on a generator state of their own: a check
  ** releases the name tables of its state, which a generation run must keep */
  static gen::Zustand pruefzustand;
  fehler = spalte = 0;
  meldung.clear();
  mc::syntax_pruefen(pruefzustand, art, text, &fehler, &spalte, &meldung);
  // art is both input and output: it selects the check and comes back as 0, so a caller must set
  // it again before the next check.
  art = 0;
  return 1;
}

/* ------------------------------------------------------------ settings files */

std::string profil_lesen(const std::string& datei, const char* key, int laenge) {
  Zwischenwerte z;
  STRING r = __minit(laenge, 1);
  __getprofilestring(__konst(datei.c_str()), __konst("zolm"), __konst(key), r);
  // text() copies the value into a std::string, which is why r can be released before the return.
  // r comes from __minit and is freed by hand: first its buffer, then the record that points to
  // it.
  std::string wert = ohne_blanks(text(r));
  __xfree(r->p);
  __xfree(r);
  return wert;
}

// Two results must be looked at: the return value is the error of the open, lesefehler that of the
// check before it or of the reading. Lines read before an error stay in zeilen. A file longer than
// max lines yields its first max lines with no error.
int textdatei_lesen(const std::string& pfad, int max, std::vector<std::string>& zeilen, int& lesefehler) {
  zeilen.clear();
  lesefehler = 0;
  // Channel 1 is taken over here, so a caller must not count on a file of its own being open
  // there.
  __zoclose(1);
  /* Only a regular file is read: a device such as /dev/zero in its place
  ** would give one line without end. */
  if (win::regular_file(pfad) < 0) {
    lesefehler = win::last_error();
    return 0;
  }
  const int auf = __zoopen(1, pfad.c_str(), "i", 0, hilf_frei);
  if (auf != 0) return auf;
  while (static_cast<int>(zeilen.size()) < max && !__eof(1)) {
    // Releases the string temporaries of each line at the end of its turn; otherwise they would
    // pile up over a long file.
    Zwischenwerte z;
    STRING zeile = __linp(1);
    // The error is tested before the line is stored, so the line of a failed read is not added.
    if (ok1 != 0) {
      lesefehler = ok1;
      break;
    }
    zeilen.push_back(text(zeile));
  }
  __zoclose(1);
  return 0;
}

std::string lesefehler_text(int lesefehler, const std::string& name) {
  const std::string t = "Fehler" + zahl_str(lesefehler) + " beim Lesen von " + name;
  if (lesefehler == win::ERR_ISDIR) return t + ": das ist ein Ordner, keine Datei";
  if (lesefehler == win::ERR_NODEV) return t + OEM(": das ist keine Datei, sondern ein Gerät oder eine Pipe");
  return t;
}

bool datei_unvollstaendig_gelesen(int lesefehler) {
  // A folder or a device yields no lines at all; any other error counts as a read that broke off.
  return lesefehler != 0 && lesefehler != win::ERR_ISDIR && lesefehler != win::ERR_NODEV;
}

std::string schreibfehler_text(int fehler, const std::string& name, const char* beim_schreiben) {
  // A full disk or an I/O error is put down to the writing, any other error to the open.
  // beim_schreiben must bring its own blanks, as " bei OPEN " does.
  const bool geschrieben = win::no_room(fehler) || fehler == win::ERR_IO;
  return "Fehler" + zahl_str(fehler) + (geschrieben ? beim_schreiben : " bei OPEN ") + name;
}

/* ------------------------------------------------------------ names and texts */

int name_anfang_pruefen(const std::string& name, int ziffern_zuerst) {
  // Upper-casing lets small letters pass this check. An empty name gives an empty c, which lies in
  // neither range and is refused with a message.
  const std::string c = gross(name.substr(0, 1));
  const char* umlaute[] = {OEM("Ä"), OEM("Ö"), OEM("Ü"), OEM("ß")};
  for (const char* u : umlaute) {
    if (c == u) {
      fehlermeldung(OEM("Name darf nicht mit Umlaut oder 'ß' beginnen"));
      return 0;
    }
  }
  const bool gut = zwischen(c, "A", "Z") || (ziffern_zuerst != 0 && zwischen(c, "0", "9"));
  if (!gut) {
    fehlermeldung(ziffern_zuerst != 0 ? OEM("Name muß mit einem Buchstaben oder einer Ziffer beginnen")
                                      : OEM("Name muß mit einem Buchstaben beginnen"));
    return 0;
  }
  return 1;
}

// Returns 1 for a good name, 0 for a bad beginning, or minus the 1-based position of the first bad
// character: "AB-C" gives -3. The message has been shown by then. Trailing blanks are ignored,
// blanks inside are not.
int name_pruefen(const std::string& name, int ziffern_zuerst) {
  const int r = name_anfang_pruefen(name, ziffern_zuerst);
  if (r != 1) return r;
  const size_t ende = name.find_last_not_of(' ');
  for (size_t i = 0; ende != std::string::npos && i <= ende; ++i) {
    // The name is tested as it stands, so it must already be in upper case: "kunde" passes the
    // check of its beginning and gives -1 here.
    if (gross_oder_ziffer(name[i])) continue;
    fehlermeldung("Name darf nur aus Buchstaben und Ziffern bestehen");
    return -static_cast<int>(i + 1);
  }
  return 1;
}

const char* const kZolmProgramme[9] = {"ZOLMSERV", "ZOLMTH",   "ZOLMTH32", "ZOLMTEST", "ZOLMREP1",
                                       "ZOLMREP2", "ZOLMJAVA", "ZOLMGEN",  "ZOLMBSP1"};

bool programmname_erlaubt(const std::string& name) {
  const std::string n = ohne_blanks_hinten(name);
  // Names beginning with ZOLM are reserved, apart from those in the table; a name shorter than
  // four characters cannot match the prefix.
  if (n.compare(0, 4, "ZOLM") != 0) return true;
  for (const char* r : kZolmProgramme) {
    if (n == r) return true;
  }
  return false;
}

int pgm_vorhanden(const std::string& name) {
  /* looked at, not opened: a pipe in the description's place would make
  ** the open wait for ever. Something other than a file there is a
  ** description that is there, damaged: its open names it. */
  const int r = win::regular_file(ohne_blanks_hinten(name) + ".pgm");
  if (r == 1) {
    ok1 = 0;
    return 0;
  }
  ok1 = r == 0 ? win::ERR_NOENT : win::last_error();
  if (ok1 == win::ERR_NODEV || ok1 == win::ERR_ISDIR) {
    ok1 = 0;
    return 0;
  }
  // A missing file or a missing directory on the way gives -1, other errors their code. ok1 keeps
  // the code in both cases.
  return ok1 == win::ERR_NOENT || ok1 == win::ERR_NOTDIR ? -1 : ok1;
}

std::string zahl_nullen(long zahl, int breite) {
  const size_t b = static_cast<size_t>(std::max(0, breite));
  // Cutting to the width first keeps b - t.size() from going below zero. Width 3 turns 7 into
  // "007" and 1234 into "123".
  std::string t = std::to_string(zahl).substr(0, b);
  return std::string(b - t.size(), '0') + t;
}

std::string zwei_ziffern(double zahl) {
  // Rounds to the nearest whole number, halves away from zero: 7.5 gives "08". Longer numbers are
  // not cut, 123 stays "123".
  std::string t = std::to_string(std::llround(zahl));
  return t.size() < 2 ? std::string(2 - t.size(), '0') + t : t;
}

std::string auf_laenge(int laenge, const std::string& text) {
  std::string t = text.substr(0, static_cast<size_t>(std::max(0, laenge)));
  t.resize(static_cast<size_t>(std::max(0, laenge)), ' ');
  return t;
}

std::string blanks_kuerzen(const std::string& text) { return ohne_blanks(text); }

int ist_alnum(const std::string& t) { return zwischen(t, "0", "9") || zwischen(t, "A", "Z") || zwischen(t, "a", "z"); }

int ist_rahmenzeichen(const std::string& t) {
  // The first byte alone decides. It is read unsigned, as 179 to 218 would be negative in a signed
  // char; an empty text counts as 0 and gives 0.
  const int c = t.empty() ? 0 : static_cast<unsigned char>(t[0]);
  return (c >= 7 && c <= 31 && c != 10 && c != 30) || (c >= 179 && c <= 218) ? 1 : 0;
}

int taste_belegt(const std::string& b, const std::string& taste) {
  if (taste.empty()) return 0;
  const size_t p = b.find(taste);
  if (p == std::string::npos) return 0;
  if (taste[0] == 'F') {
    // "F1" found inside "SF1" is the shifted key and does not count. The S may also be the end of
    // "INS", so in "INSF1" the key F1 does count.
    if (p == 0 || b[p - 1] != 'S') return 1;
    return p >= 3 && b.compare(p - 3, 3, "INS") == 0 ? 1 : 0;
  }
  if (p <= 1) return 1;
  // A match that starts on the S of "INS" is part of that key's name, not a key of its own.
  return b.compare(p - 2, 3, "INS") == 0 ? 0 : 1;
}

std::string strg_folge(const std::string& t) {
  std::string r;
  // Works in pairs of '^' and a character and stops at the first pair that does not begin with
  // '^': "^A^C" gives the codes 1 and 3. A lone '^' at the end is ignored.
  for (size_t i = 0; i + 1 < t.size() && t[i] == '^'; i += 2) {
    const unsigned char c = static_cast<unsigned char>(t[i + 1]);
    if (c == '+') r += static_cast<char>(29);
    else if (c == '-') r += static_cast<char>(31);
    else if (c >= 'A') r += static_cast<char>(c - 'A' + 1);
  }
  return r;
}

std::string tasten_folge(const std::string& tasten) {
  std::string t = tasten;
  // Shifted function keys are renumbered first, so the scan below has one form to handle: "SF1"
  // becomes "F13", "SF10" becomes "F22". Each replacement removes an S, so the loop ends.
  for (size_t p; (p = t.find("SF")) != std::string::npos;) {
    size_t e = p + 2;
    while (e < t.size() && t[e] >= '0' && t[e] <= '9') ++e;
    const long n = std::strtol(t.substr(p + 2, e - p - 2).c_str(), nullptr, 10);
    t.replace(p, e - p, "F" + std::to_string(n + 12));
  }
  std::string r;
  size_t i = 0;
  while (i < t.size()) {
    if (t[i] == '^') {
      // Control keys add nothing here; strg_folge translates them. A '^' at the very end moves i
      // past the text, which the test after the loop allows for.
      i += 2;
    } else if (t[i] == ' ') {
      ++i;
    } else if (t[i] == 'F' && i + 1 < t.size() && t[i + 1] >= '1' && t[i + 1] <= '9') {
      size_t e = i + 2;
      // A key number has two digits at most. Numbers above 22 are skipped without adding a
      // sequence.
      if (e < t.size() && t[e] >= '0' && t[e] <= '9') ++e;
      const int n = std::atoi(t.substr(i + 1, e - i - 1).c_str());
      if (n >= 1 && n <= 22) r += text(e_f[n]);
      i = e;
    } else {
      // Anything else ends the scan. What stands there is compared with the three key names below,
      // so such a key must come last; text after it is not looked at.
      break;
    }
  }
  if (i < t.size()) {
    const std::string w = t.substr(i, 3);
    if (w == "DEL") r += text(e_del);
    else if (w == "END") r += text(e_end);
    else if (w == "INS") r += text(e_ins);
  }
  return r;
}

int bildmaske_leeren(std::string& zeile) {
  // Decisions are made on this copy, because positions already blanked in zeile would no longer
  // show their class.
  const std::string o = zeile;
  auto klasse = [](char c) { return c == '&' ? 1 : c == '$' || c == '#' ? 2 : c == '^' ? 3 : 0; };
  for (size_t i = 0; i < o.size(); ++i) {
    if (!klasse(o[i])) continue;
    zeile[i] = ' ';
    if (i + 2 >= o.size()) continue;
    const unsigned char m = static_cast<unsigned char>(o[i + 1]);
    const bool alnum = (m >= '0' && m <= '9') || buchstabe(static_cast<char>(m));
    // A punctuation mark between two placeholders of the same class goes too, letters and digits
    // stay: "##.##" becomes five blanks, "##A##" keeps its A. '$' and '#' share a class, so "$.#"
    // is cleared as well.
    if (klasse(o[i + 2]) == klasse(o[i]) && !klasse(o[i + 1]) && !alnum && m >= 33 && m <= 127) zeile[i + 1] = ' ';
  }
  return 1;
}

std::string feld_ueberschrift(const std::string& name) {
  std::string t = ohne_blanks_hinten(klein(name));
  if (!t.empty()) t = gross(t.substr(0, 1)) + t.substr(1);
  // "KUNDEN.NAME$" is "Kunden.name$" by now, loses its '$' here and leaves the loop below as
  // "Kunden-Name".
  t.erase(std::remove(t.begin(), t.end(), '$'), t.end());
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '.') continue;
    t[i] = '-';
    // A dot at the end becomes '-' with no letter behind it to raise.
    if (i + 1 < t.size()) t.replace(i + 1, 1, gross(t.substr(i + 1, 1)));
  }
  return t;
}

}  // namespace zshell
