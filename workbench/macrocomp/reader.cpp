/*
** The source reader: one line of the current macro at a time.
**
** The macro's text lines are read from the macro library when the macro
** starts (macro_zeilen); zeile_lesen hands them out one by one. On the way
** it counts lines, blanks out comments (from a slash and an asterisk to
** the end of the line, outside string literals), resolves #IF / #ELSE / #ENDIF against the
** preprocessor symbols, registers a label that starts a line, polls the
** keyboard for ESC and shows lines in the compiler window.
**
** #IF has no nesting: a second #IF before #ENDIF sets the same two flags.
** Its condition is a chain of terms joined by AND and OR, evaluated from
** right to left without precedence: A AND B OR C is A AND (B OR C).
*/
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "values/bytescan.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/macrocomp/state.h"

namespace mc {

namespace {


/* Whether the line holds text (a literal) at index i. */
template <size_t N>
bool steht_bei(const Uebersetzung& u, int i, const char (&text)[N]) {
  const std::string& z = u.quellzeile;
  return i >= 0 && static_cast<size_t>(i) + (N - 1) <= z.size() && std::memcmp(z.data() + i, text, N - 1) == 0;
}

/* v (0 .. 99999999) as 8 digits with leading zeros; the two halves and
** their pairs of digits are taken apart side by side. */
void acht_ziffern(long v, char* z) {
  static constexpr char kPaare[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  const long hoch = (v / 10000) % 10000, tief = v % 10000;
  std::memcpy(z, kPaare + 2 * (hoch / 100), 2);
  std::memcpy(z + 2, kPaare + 2 * (hoch % 100), 2);
  std::memcpy(z + 4, kPaare + 2 * (tief / 100), 2);
  std::memcpy(z + 6, kPaare + 2 * (tief % 100), 2);
}

/* The number of the next line as 8 digits at z: counted on in the last
** digit of the number before where it follows it (the lines are read in
** order) and that digit is no 9, else written anew. */
void satznummer_schreiben(Uebersetzung& u, char* z) {
  char* d = u.satznummer_ziffern;
  const long v = u.naechster_satz;
  if (v == u.satznummer + 1 && d[7] != '9') {
    ++d[7];
  } else {
    acht_ziffern(v, d);
  }
  u.satznummer = v;
  std::memcpy(z, d, 8);
}

int blanks_ueberspringen(Uebersetzung& u, int i) {
  while (zeichen_bei(u, i) == ' ') ++i;
  return i;
}

/* What one pass over a text line found: where its trailing blanks begin
** (counted in the line), where its first character that is no blank
** stands (the line's length when there is none) and whether a slash (a
** comment may open there) or a colon (a label may end there) stands in it. */
struct Zeilenbefund {
  size_t inhalt = 0, erstes = 0;
  bool schraegstrich = false, doppelpunkt = false;
};

/* The bytes the reader looks for in a line: every byte but the blank, the
** slash and the colon. */
constexpr zolm::ByteSet kKeinBlank = zolm::byte_set({}, ' ', ' ');
constexpr zolm::ByteSet kSchraegstrich = zolm::byte_set({'/'});
constexpr zolm::ByteSet kDoppelpunkt = zolm::byte_set({':'});

/* What the laenge bytes of a text line at t hold (the blanks behind them,
** up to 80 characters, are the line's too). */
Zeilenbefund befund(const char* t, size_t laenge) {
  Zeilenbefund b;
  b.inhalt = zolm::end_of_last<kKeinBlank>(t, laenge);
  b.schraegstrich = zolm::first_of<kSchraegstrich>(t, b.inhalt) < b.inhalt;
  b.doppelpunkt = zolm::first_of<kDoppelpunkt>(t, b.inhalt) < b.inhalt;
  b.erstes = zolm::first_of<kKeinBlank>(t, laenge);
  if (b.erstes == laenge) b.erstes = std::max<size_t>(laenge, 80);
  return b;
}

/* A text line of any length copied to z, padded with blanks to 80
** characters, and looked over. */
Zeilenbefund zeile_kopieren(const std::string& text, char* z) {
  const size_t laenge = text.size();
  std::memcpy(z, text.data(), laenge);
  if (laenge < 80) std::memset(z + laenge, ' ', 80 - laenge);
  return befund(text.data(), laenge);
}

/* A library line (80 characters) copied to z with a copy of constant
** length, and looked over. */
Zeilenbefund zeile_80_kopieren(const std::string& text, char* z) {
  std::memcpy(z, text.data(), 80);
  return befund(text.data(), 80);
}

/* The next text line into quellzeile; 1, or -1 after a read error.
** *b: what the line holds, as it stands in the library. */
int satz_holen(Uebersetzung& u, Zeilenbefund* b) {
  const int n = static_cast<int>(u.macro_zeilen.size());
  if (u.naechster_satz > n) {
    u.naechster_satz = 0;
    gen::piep();
    gen::gen_dateifehler("ZOLMMLIB.MCR-Lesefehler ", u.g);
    u.g.status = gen::kStatusFehler;
    return -1;
  }
  const std::string& text = u.macro_zeilen[static_cast<size_t>(u.naechster_satz - 1)];
  const int dieser = u.naechster_satz;
  u.quellsatz = dieser;
  u.naechster_satz = dieser < n || u.macro_lesefehler ? dieser + 1 : 0;
  /* the record is written over the line before: its length stays 88 for
  ** every line of 80 characters or less, so nothing is allocated */
  const size_t laenge = text.size();
  u.quellzeile.resize(std::max<size_t>(88, 8 + laenge));
  char* z = u.quellzeile.data();
  satznummer_schreiben(u, z);
  /* the library's lines: a copy of constant length */
  *b = laenge == 80 ? zeile_80_kopieren(text, z + 8) : zeile_kopieren(text, z + 8);
  u.zeilenende = 8 + b->inhalt;
  lesegrenze_setzen(u);
  return 1;
}

/* The C line of label nr, "l_" nr ": __attribute__((unused));", into the
** buffer that keeps its memory from label to label; "" when the label was
** not registered (nr < 1). */
void label_zeile(std::string& zeile, int nr) {
  static constexpr std::string_view kSchluss = ": __attribute__((unused));";
  zeile.clear();
  if (nr < 1) return;
  char ziffern[12];
  const auto [ende, fehler] = std::to_chars(ziffern, ziffern + sizeof ziffern, nr);
  (void)fehler;
  zeile.append("l_", 2);
  zeile.append(ziffern, static_cast<size_t>(ende - ziffern));
  zeile.append(kSchluss);
}

/* Whether the trace (option 10) or the array-bounds check (option 11) is
** on: the lines then need their numbers as text. Asked for every line, so
** the options are read in place. */
bool testhilfe_an(const gen::Zustand& g) {
  const std::string& o = g.optionen;
  return (o.size() > 9 && o[9] == 'J') || (o.size() > 10 && o[10] == 'J');
}

constexpr bool ist_namenszeichen(char c) { return ist_buchstabe(c) || ist_ziffer(c) || c == '_'; }

/* The characters of a name by byte value, one table lookup a character. */
constexpr auto kNamenszeichen = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = ist_namenszeichen(static_cast<char>(c));
  return t;
}();

}  // namespace

std::string anzeigezeile(const Uebersetzung& u) {
  if (u.quellsatz < 1 || static_cast<size_t>(u.quellsatz) > u.macro_zeilen.size()) return "";
  std::string t = u.macro_zeilen[static_cast<size_t>(u.quellsatz - 1)];
  if (t.size() < 80) t.resize(80, ' ');
  return t;
}

void kommentar_blanken(std::string& zeile, size_t ab, size_t ende) {
  /* a comment opener and a quote stand before the blanks at the end */
  const std::string_view z(zeile.data(), std::min(ende, zeile.size()));
  size_t k = z.find("/*", ab);
  if (k == std::string::npos) return;
  size_t q = z.find('"', ab);
  while (q != std::string::npos && q < k) {
    const size_t zu = z.find('"', q + 1);
    if (zu == std::string::npos) return;
    k = z.find("/*", zu + 1);
    if (k == std::string::npos) return;
    q = z.find('"', zu + 1);
  }
  std::fill(zeile.begin() + static_cast<long>(k), zeile.end(), ' ');
}

void zurueckspulen(Uebersetzung& u) {
  u.naechster_satz = u.macro_zeilen.empty() && !u.macro_lesefehler ? 0 : 1;
  u.quellzeile.clear();
  u.zeilenende = 0;
  lesegrenze_setzen(u);
  u.quellsatz = 0;
  u.spalte = 0;
  u.zeichen = 0;
  u.if_offen = u.else_erlaubt = false;
  u.pruefzeile_gelesen = false;
}

Leseposition position_merken(Uebersetzung& u) {
  return Leseposition{u.quellzeile, u.zeilennummer_text, u.zeilenende, u.spalte, u.quellsatz, u.naechster_satz,
                      u.zeilennummer, u.if_offen, u.else_erlaubt};
}

void position_setzen(Uebersetzung& u, const Leseposition& p) {
  u.quellzeile = p.quellzeile;
  u.zeilenende = p.zeilenende;
  lesegrenze_setzen(u);
  u.quellsatz = p.quellsatz;
  u.zeilennummer_text = p.zeilennummer_text;
  u.spalte = p.spalte;
  u.zeichen = zeichen_bei(u, u.spalte);
  u.naechster_satz = p.naechster_satz;
  u.zeilennummer = p.zeilennummer;
  u.if_offen = p.if_offen;
  u.else_erlaubt = p.else_erlaubt;
}

int zeile_lesen(Uebersetzung& u) {
  if (u.pruefmodus) {
    if (u.pruefzeile_gelesen) return 0;
    u.pruefzeile_gelesen = true;
    u.quellzeile = u.pruef_eingabe;
    u.zeilenende = u.quellzeile.size();
    lesegrenze_setzen(u);
    u.spalte = u.fehlerspalte = 0;
    u.zeichen = zeichen_bei(u, 0);
    return 1;
  }
  if (u.g.status == gen::kStatusAbbruch) return -1;
  if (gen::taste_abfragen() == gen::kTasteEsc) {
    u.g.status = gen::kStatusAbbruch;
    u.fehler_gemeldet = true;
    gen::gen_protokoll(u.g.esc_text, u.g);
    return -1;
  }
  bool ueberspringen = false;
  const bool tracetext = u.test_an || testhilfe_an(u.g);
  for (;;) {
    if (u.neustart) {
      u.neustart = false;
      u.prolog_offen = true;
      lesegrenze_setzen(u);
    }
    if (u.naechster_satz == 0) return 0;
    Zeilenbefund befund;
    if (satz_holen(u, &befund) < 0) return -1;
    ++u.zeilennummer;
    if (tracetext) u.zeilennummer_text = std::to_string(u.zeilennummer);
    if (u.g.macros_anzeigen && !u.java_vorlauf && !u.vorschau) zeile_anzeigen(u, anzeigezeile(u));
    /* a comment opens with a slash: a line without one has none */
    if (befund.schraegstrich) kommentar_blanken(u.quellzeile, 8, u.zeilenende);
    if (u.rohzeilen) {
      const int i = blanks_ueberspringen(u, 8);
      if (zeichen_bei(u, i) == 0) continue;
      u.spalte = i;
      u.zeichen = zeichen_bei(u, i);
      return 1;
    }
    /* the directives begin with "#" */
    const bool direktive = u.quellzeile[8] == '#';
    if (direktive && steht_bei(u, 8, "#ELSE ")) {
      if (u.else_erlaubt) {
        u.else_erlaubt = false;
        ueberspringen = !ueberspringen;
      } else {
        u.fehlerspalte = 8;
        compiler_fehler(u, 238);
      }
      continue;
    }
    if (direktive && steht_bei(u, 8, "#ENDIF ")) {
      if (u.if_offen) {
        u.if_offen = u.else_erlaubt = ueberspringen = false;
      } else {
        u.fehlerspalte = 8;
        compiler_fehler(u, 238);
      }
      continue;
    }
    if (ueberspringen) continue;
    const int wert = direktive ? if_direktive(u) : -1;
    if (wert == -2) {
      u.fehlerspalte = 8;
      compiler_fehler(u, 239);
      continue;
    }
    if (wert >= 0) {
      ueberspringen = wert == 0;
      u.if_offen = u.else_erlaubt = true;
      continue;
    }
    /* a blanked comment may have moved the line's first character */
    const int i = befund.schraegstrich ? blanks_ueberspringen(u, 8) : 8 + static_cast<int>(befund.erstes);
    if (zeichen_bei(u, i) == 0) continue;
    u.spalte = i;
    u.zeichen = zeichen_bei(u, i);
    if (!ist_buchstabe(u.zeichen) && u.zeichen != '_') return 1;
    u.fehlerspalte = i;
    /* a label: a name and ":"; a line without a colon holds none */
    if (!befund.doppelpunkt) return 1;
    /* the line ends in a 0, which is no character of a name */
    const char* z = u.quellzeile.c_str();
    size_t e = static_cast<size_t>(i);
    while (kNamenszeichen[static_cast<unsigned char>(z[e])]) ++e;
    const int j = static_cast<int>(e);
    if (zeichen_bei(u, j) != ':') return 1;
    if (u.java_vorlauf || u.vorschau) {
      if (u.java_vorlauf) u.java_marke_gefunden = true;
      return 1;
    }
    u.marke_offen = j + 1;
    lesegrenze_setzen(u);
    u.markenname.assign(u.quellzeile, static_cast<size_t>(i), static_cast<size_t>(j - i));
    const int nr = marke_registrieren(u, 1);
    /* a label no GOTO names is no fault of the generated C */
    label_zeile(u.zeilenpuffer, nr);
    return -2;
  }
}

int if_direktive(Uebersetzung& u) {
  if (!steht_bei(u, 8, "#IF ")) return -1;
  u.spalte = u.fehlerspalte = 12;
  return if_bedingung(u);
}

int if_bedingung(Uebersetzung& u) {
  u.spalte = blanks_ueberspringen(u, u.spalte);
  if (zeichen_bei(u, u.spalte) == 0) return -2;
  bool nicht = false;
  if (zeichen_bei(u, u.spalte) == '!') {
    nicht = true;
    u.spalte = blanks_ueberspringen(u, u.spalte + 1);
    if (zeichen_bei(u, u.spalte) == 0) return -2;
  }
  const int anfang = u.spalte;
  while (ist_namenszeichen(zeichen_bei(u, u.spalte))) ++u.spalte;
  const bool term = (symbol_wert(u, u.quellzeile.substr(static_cast<size_t>(anfang),
                                                   static_cast<size_t>(u.spalte - anfang))) == 1) != nicht;
  u.spalte = blanks_ueberspringen(u, u.spalte);
  if (zeichen_bei(u, u.spalte) == 0) return term ? 1 : 0;
  const bool und = steht_bei(u, u.spalte, "AND ");
  if (!und && !steht_bei(u, u.spalte, "OR ")) return -2;
  u.spalte += und ? 4 : 3;
  const int rest = if_bedingung(u);
  if (rest == -2) return -2;
  return (und ? term && rest == 1 : term || rest == 1) ? 1 : 0;
}

int zeile_anzeigen(Uebersetzung& u, const std::string& text) {
  const int modus = u.g.modus;
  if (modus == gen::kGenerieren) return 1;
  gen::anzeige_farbe(gen::kFarbeNormal);
  const std::string t = gen::ohne_endblanks(text);
  if (modus == gen::kFehlerzeile) {
    if (!t.empty()) gen::anzeige_schreiben("\n\n" + t);
  } else {
    gen::anzeige_schreiben("\n" + t);
  }
  return 1;
}

}  // namespace mc
