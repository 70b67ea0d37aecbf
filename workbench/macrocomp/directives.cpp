/*
** Compiler directives: reserved words with a leading "#" (and NODBASEGEN)
** that do not become statements of the macro function.
**
** They define preprocessor symbols (#DEFINE), embed Java text (#JAVA ...
** #ENDJAVA), register icon, bitmap and cursor files and link libraries,
** and set the program options that the code generator writes into the
** generated program after the macros (window size, icon bar, frame
** switches, character set ...). Their effect lasts for the program; the
** generator gives every option its start value before each program.
**
** Argument forms: a number directive takes "=" and digits (no sign, no
** expression); a literal directive takes "=" and a string literal, read
** without conversion. An error leaves the option unchanged.
*/
#include <cctype>
#include <climits>
#include <cstdlib>

#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {

using P = gen::Programmoptionen;

// Ties a statement code to one option by member pointer, so direktive_uebersetzen can handle such
// a directive by table lookup. A new directive of this kind needs a row here and its code in
// kDirektiven, or it is never dispatched.
struct Schalter {
  int code;
  int P::*feld;
  int wert;
};

/* Directives without arguments that set one option. */
const Schalter kSchalter[] = {
    {145, &P::gr_color_window, 1}, {148, &P::gr_sizemax, 1},       {149, &P::gr_sizemax, 2},
    {161, &P::zolm_standard, 1},   {175, &P::gr_menue, 1},         {196, &P::gr_no3d, 1},
    {199, &P::gr_center_icons, 0}, {207, &P::gr_noini, 1},         {208, &P::gr_nominimize, 1},
    {209, &P::gr_noiconstretch, 1}, {211, &P::gr_nomaximize, 1},   {215, &P::gr_noconfig, 1},
    {230, &P::gr_nothickframe, 1}, {270, &P::zo_ansi, 1},          {272, &P::zo_change_filetype, 1},
    {276, &P::gr_comboboxheight, 1},
};

/* Every statement code that is a directive of this file. */
const int kDirektiven[] = {120, 139, 145, 146, 147, 148, 149, 151, 155, 156, 157, 159, 161,
                           162, 171, 175, 196, 199, 203, 204, 207, 208, 209, 211, 215, 220,
                           222, 230, 238, 240, 245, 270, 271, 272, 276, 283, 289, 291, 298};

// strtoll saturates instead of wrapping, so a digit string of any length ends at INT_MAX:
// "99999999999" gives 2147483647. An empty string gives 0.
int zahl_aus_text(const std::string& ziffern) {
  const long long v = std::strtoll(ziffern.c_str(), nullptr, 10);
  return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

/* "=" and a number. */
int zahl_nach_gleich(Uebersetzung& u, int* wert) {
  // *wert is written only after both reads succeed; on -1 the caller's variable keeps its old
  // content.
  if (gleich_erwarten(u) < 0 || ziffern_lesen(u) < 0) return -1;
  *wert = zahl_aus_text(u.arbeitstext);
  return 1;
}

/* "," and a number. */
int komma_zahl(Uebersetzung& u, int* wert) {
  if (komma_erwarten(u) < 0 || ziffern_lesen(u) < 0) return -1;
  *wert = zahl_aus_text(u.arbeitstext);
  return 1;
}

/* A further "," and number when a comma follows: 1, 0 none, -1 error. */
int weitere_zahl(Uebersetzung& u, int* wert) {
  // The comma is only looked at here; komma_zahl consumes it. With 0 returned, *wert is untouched,
  // which lets callers preset -1 as "not given".
  if (naechstes_zeichen(u) != 1 || u.zeichen != ',') return 0;
  return komma_zahl(u, wert);
}

/* "=" and a literal without conversion; its text is cut to 80 characters. */
int literal_nach_gleich(Uebersetzung& u, std::string* literal, std::string* text) {
  if (gleich_erwarten(u) < 0) return -1;
  if (naechstes_zeichen(u) != 1 || u.zeichen != '"') {
    u.fehlerspalte = u.spalte;
    compiler_fehler(u, 130);
    return -1;
  }
  if (zeichenkette_lesen(u, 0) != 1) return -1;
  std::string t = u.wort.substr(1, u.wort.size() - 2);
  // The text still has its escapes, so the cut can fall inside a backslash pair. An odd run of
  // backslashes at the end would escape the closing quote added below, so one is dropped: 80
  // characters ending in three backslashes become 79 ending in two.
  if (t.size() > 80) {
    t.resize(80);
    size_t schraeg = 0;
    while (schraeg < t.size() && t[t.size() - 1 - schraeg] == '\\') ++schraeg;
    if (schraeg % 2 == 1) t.pop_back();
  }
  *text = t;
  *literal = "\"" + t + "\"";
  return 1;
}

// Takes two numbers, then optionally a second pair, then a third; half a pair is an error.
// Everything is parsed into locals first, so an error in the last number leaves even the first
// options unchanged.
int mainsize(Uebersetzung& u) {
  int zeilen, spalten, py = -1, px = -1, y = -1, x = -1;
  if (zahl_nach_gleich(u, &zeilen) < 0 || komma_zahl(u, &spalten) < 0) return -1;
  int r = weitere_zahl(u, &py);
  if (r < 0 || (r == 1 && komma_zahl(u, &px) < 0)) return -1;
  if (r == 1) {
    r = weitere_zahl(u, &y);
    if (r < 0 || (r == 1 && komma_zahl(u, &x) < 0)) return -1;
  }
  P& p = u.g.p;
  // Too large values are clamped, not reported: 120,300 is stored as 99 and 255.
  p.gr_mainsize_y = zeilen >= 100 ? 99 : zeilen;
  p.gr_mainsize_x = spalten >= 256 ? 255 : spalten;
  // Values up to 16 are ignored, each for itself; this also covers the -1 of a pair that was not
  // given.
  if (py > 16) p.gr_pixel_y = py;
  if (px > 16) p.gr_pixel_x = px;
  // Testing y is enough: x was read whenever y was, because a missing partner has already returned
  // -1.
  if (y >= 0) {
    p.gr_mainpos_y = y;
    p.gr_mainpos_x = x;
  }
  return 1;
}

// Takes two numbers, an optional third that may stand alone, and a final pair that is accepted
// only after the third. As in mainsize, options are stored only once the whole list has been read.
int iconsize(Uebersetzung& u) {
  int a, b, c = -1, d = -1, e = -1;
  if (zahl_nach_gleich(u, &a) < 0 || komma_zahl(u, &b) < 0) return -1;
  int r = weitere_zahl(u, &c);
  if (r < 0) return -1;
  if (r == 1) {
    r = weitere_zahl(u, &d);
    if (r < 0 || (r == 1 && komma_zahl(u, &e) < 0)) return -1;
  }
  P& p = u.g.p;
  p.gr_iconsize_y = a;
  p.gr_iconsize_x = b;
  if (c >= 0) p.gr_iconsize_rand = c;
  if (d >= 0) {
    p.gr_iconsize_y_max = d;
    p.gr_iconsize_x_max = e;
  }
  return 1;
}

/* At most 24 gaps; a 25th does not fit the generated table. */
int iconspace(Uebersetzung& u) {
  int wert;
  if (zahl_nach_gleich(u, &wert) < 0) return -1;
  // Builds the complete declaration as text. The leading 1 fills element 0 and is not counted in
  // zahl, so 24 values make up the 25 elements: "=5,7" gives {1,5,7 followed by 22 zeros.
  std::string text = "int gr_iconspace[25]={1," + std::to_string(wert);
  int zahl = 1;
  for (;;) {
    if (naechstes_zeichen(u) != 1 || u.zeichen != ',') break;
    // Tested before the next number is read, so the error column points at the comma in front of
    // the 25th value.
    if (zahl == 24) {
      u.fehlerspalte = u.spalte;
      compiler_fehler(u, 115);
      return -1;
    }
    if (komma_zahl(u, &wert) < 0) return -1;
    text += "," + std::to_string(wert);
    ++zahl;
  }
  for (; zahl < 24; ++zahl) text += ",0";
  u.g.p.iconspace = text + "};";
  return 1;
}

// Expects a name and then digits directly, without "=". Only a plain numeric name is accepted:
// system variables, reserved words, strings and indexed names each end in an error before the
// table is touched.
int define(Uebersetzung& u) {
  if (naechstes_zeichen(u) != 1 || !ist_buchstabe(u.zeichen)) {
    u.fehlerspalte = u.spalte;
    compiler_fehler(u, 142);
    return -1;
  }
  u.fehlerspalte = u.spalte;
  if (name_lesen(u, 0) != 1) return -1;
  if (systemvariable_suchen(u)) {
    compiler_fehler(u, 117);
    return -1;
  }
  if (u.wortart == kReserviert) {
    compiler_fehler(u, 116);
    return -1;
  }
  if (u.wortart != kNumvariable || u.wort_index == 1) {
    compiler_fehler(u, 236);
    return -1;
  }
  const std::string name = u.wort;
  Symbol* s = nullptr;
  for (Symbol& v : u.vorprozessor_symbole) {
    if (v.name == name) s = &v;
  }
  // The limit applies to new names only; an existing symbol can still get a new value when the
  // table is full. The symbols entered by symbole_definieren, such as MAIN, count towards the 100.
  if (!s && u.vorprozessor_symbole.size() >= 100) {
    gen::piep();
    u.g.status = gen::kStatusFehler;
    gen::gen_fehler("Mehr als 100 Define-Variablen", u.g);
    return -1;
  }
  if (ziffern_lesen(u) < 0) return -1;
  if (s) {
    s->wert = zahl_aus_text(u.arbeitstext);
  } else {
    u.vorprozessor_symbole.push_back(Symbol{name, zahl_aus_text(u.arbeitstext)});
  }
  return 1;
}

/* Replaces $NAME, $NAME$ and $NAME% outside Java literals by the helper
** variable's generated name; system variables stay as written. */
void variablen_ersetzen(Uebersetzung& u, std::string& t) {
  bool im_literal = false;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"' && (i == 0 || t[i - 1] != '\\')) {
      im_literal = !im_literal;
      continue;
    }
    if (im_literal || c != '$' || i + 1 >= t.size() || !ist_buchstabe(t[i + 1])) continue;
    size_t j = i + 1;
    std::string name;
    while (j < t.size() && (ist_buchstabe(t[j]) || ist_ziffer(t[j]) || t[j] == '_')) {
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(t[j++])));
    }
    // The suffix selects the type and stays part of the name: $kunde$ looks up KUNDE$ with type 1,
    // $n% looks up N% with type 3, and no suffix means type 2.
    int art = 2;
    if (j < t.size() && (t[j] == '$' || t[j] == '%')) {
      art = t[j] == '$' ? 1 : 3;
      name += t[j++];
    }
    u.wort = name;
    if (systemvariable_suchen(u)) continue;
    // u.hv is shared with the other translators, so the request fields are set anew for every
    // name; otherwise a preceding DIM, for example, could leave its values behind.
    gen::HvarAnfrage& a = u.hv;
    a.art = art;
    a.deklariert = 0;
    a.laenge = 0;
    a.feld = -1;
    a.haupt = false;
    a.global_zuerst = false;
    if (gen::hvar_nummer(name, u.hv, u.g) < 0 || !a.name_gebaut) continue;
    t.replace(i, j - i, a.c_name);
    // Moves to the last character of the inserted name, so the replacement itself is not scanned
    // again.
    i += a.c_name.size() - 1;
  }
}

int java_block(Uebersetzung& u) {
  // Source text starts at column 8, so 13 is the column right after a "#JAVA" that opens the line;
  // in any other position the block is refused.
  if (u.spalte != 13) {
    compiler_fehler(u, 274);
    return -1;
  }
  for (;;) {
    u.anweisungstext.assign(u.quellzeile, static_cast<size_t>(u.spalte), std::string::npos);
    u.spalte = static_cast<int>(u.quellzeile.size());
    // Runs even when the target drops the Java text, so the helper variables named in it are still
    // requested from the table.
    variablen_ersetzen(u, u.anweisungstext);
    u.anweisungstext = gen::ohne_endblanks(u.anweisungstext);
    if (ziel(u).behaelt(u, kJ)) zeile_schreiben(u, u.anweisungstext);
    // Must be set before zeile_lesen and cleared on each way out, since the lines after the block
    // are ordinary source again.
    u.rohzeilen = true;
    const int r = zeile_lesen(u);
    if (r != 1) {
      u.rohzeilen = false;
      // The end of the macro closes an open block without an error.
      return r == 0 ? 1 : -1;
    }
    // The blank belongs to the comparison, so a longer word beginning with #ENDJAVA does not end
    // the block. Scanning resumes at column 17, behind the nine compared characters.
    if (u.quellzeile.compare(8, 9, "#ENDJAVA ") == 0) {
      u.spalte = 17;
      u.rohzeilen = false;
      return 1;
    }
  }
}

// Options that go into the generated program keep the quoted literal, while the registering calls
// get the bare text. Icons, bitmaps and cursors are registered only if the target keeps kWJ;
// otherwise the literal is still checked.
int literal_option(Uebersetzung& u, int code) {
  std::string literal, text;
  if (literal_nach_gleich(u, &literal, &text) < 0) return -1;
  gen::Zustand& g = u.g;
  const bool bilder = ziel(u).behaelt(u, kWJ);
  switch (code) {
    case 155:
      g.p.gr_header = literal;
      g.p.header_gesetzt = true;
      break;
    case 159:
      g.p.gr_icon = literal;
      g.p.programm_icon = true;
      if (bilder) icon_merken(u.g, text, 1);
      break;
    case 203:
      if (bilder) icon_merken(u.g, text, 0);
      break;
    case 204:
      if (bilder) button_bild(u.g, text);
      break;
    case 220: g.p.gr_ini_filename = literal; break;
    case 238:
      if (bilder) cursor_merken(u.g, text);
      break;
    case 240:
      // In a sub-program the directive is accepted without effect, after its syntax has been
      // checked.
      if (g.unterprogramm) break;
      if (g.linklibs.size() >= 16) {
        compiler_fehler(u, 261);
        return -1;
      }
      backslash_entdoppeln(text);
      g.linklibs.push_back(text.substr(0, 64));
      break;
  }
  return 1;
}

int zahl_option(Uebersetzung& u, int code) {
  int n;
  if (zahl_nach_gleich(u, &n) < 0) return -1;
  gen::Zustand& g = u.g;
  switch (code) {
    // Above 24 this value is clamped, whereas code 245 below ignores such a number and keeps the
    // old setting.
    case 146: g.p.gr_maxicons = n > 24 ? 24 : n; break;
    case 171: g.p.addfields = n; break;
    case 222:
      if (g.unterprogramm) break;
      ziel(g).stapelgroesse(g) = n;
      break;
    case 245:
      if (n <= 24) g.p.gr_icon_right = n;
      break;
    case 271: g.p.zo_charset = n; break;
    case 289: g.p.java_fonthoehe = n; break;
  }
  return 1;
}

}  // namespace

// anweisungs_tabelle_fuellen asks this for every statement code in its last loop, so a code listed
// in kDirektiven overrides any translator entered earlier.
bool ist_direktive(int code) {
  for (int c : kDirektiven) {
    if (c == code) return true;
  }
  return false;
}

// An unknown name yields 0, the same as a symbol defined as 0.
int symbol_wert(Uebersetzung& u, const std::string& name) {
  for (const Symbol& s : u.vorprozessor_symbole) {
    if (s.name == name) return s.wert;
  }
  return 0;
}

// Returns 1 so that the statement loop goes on in the same line; -1 makes it continue with the
// next line.
int direktive_uebersetzen(Uebersetzung& u, int code) {
  u.hilf_frei_ruecksetzen = u.sprung_pruefen = false;
  for (const Schalter& s : kSchalter) {
    if (s.code == code) {
      u.g.p.*s.feld = s.wert;
      return 1;
    }
  }
  switch (code) {
    case 120: u.g.p.dbase_tabellen = false; return 1;
    case 156: u.g.ganzzahlbreite = 'L'; return 1;
    case 157: u.g.ganzzahlbreite = 'S'; return 1;
    case 298: u.g.p.java_ohne_hauptrahmen = true; return 1;
    case 139: return define(u);
    case 147: return mainsize(u);
    case 151: return iconsize(u);
    case 162: return iconspace(u);
    case 283: return java_block(u);
    // Reports an error but returns 1, so the rest of the line is still translated.
    case 291: return anweisung_unbekannt(u, code);
    case 155: case 159: case 203: case 204: case 220: case 238: case 240: return literal_option(u, code);
    // Catches every remaining code of kDirektiven. A code added there without a case here would
    // read "=" and a number and store nothing.
    default: return zahl_option(u, code);
  }
}

}  // namespace mc
