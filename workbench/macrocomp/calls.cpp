/*
** CALL statements and their neighbours: calls of masks, sub-programs and C
** functions (CALL), of dialogs (CALLDIALOG) and macros (MACRO); the jumps
** out of a field or macro (NEXTFIELD, QUIT, REPEAT); the screen and window
** statements CLS, CLEAR, COLOR, SETCOLOR, SETCOL, WINDOW, WCLOSE, WCLEAR,
** NODISPLAY, GR_ICONHELPFONTNAME; and GETCHAR, INCLUDE, RANDOMIZE,
** MESSAGELINE, REPLEN, LOCKTIMEOUT.
**
**   CALL #12             __calmsk(3,hfrei);            (mask 12 is the third)
**   CALL ABRECHNG        abrechng();  between the lines that save and
**                        restore the caller's mask state
**   CALL F(&A%, (LONG)(B), C$->P)   f(&h_1,(long)(h_2),h_3->p);
**   MACRO ENDE           __macros(4); if (sprung==1 || nextfld==1) goto e99;
**
** A called sub-program is put on the generator's program list
** (programm_merken), so that it is generated in the same run. The names of
** the built-in CALL functions (file and colour dialogs, serial ports,
** registry ...) are looked up first; their argument lists are translated
** through the slot dienste.pseudofunktion.
**
** INCLUDE pastes a C "#include" line: the literal's text is written as a C
** string literal, its backslashes and double quotes escaped, so that a file
** name can never end the literal early or change the line.
*/
#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <fstream>
#include <string>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/builtins.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {

using enum aufrufe::Code;


const char* const kPseudofunktionen[] = {
    "__choosecolor", "__choosefont",    "__closecomm",   "__delregvalue",       "__dllfunction", "zoconfig",
    "__getprofilestring", "__getregvalue", "__getscreensize", "__getsystemdir", "__getversion", "__getwindowsdir",
    "__opencomm",    "__openfile",      "__openfile_client", "__readcomm",      "__setregvalue", "__topmost",
    "__wincopy",     "__winhelp",       "__winprint",    "__writecomm",         "__writeprofilestring"};

std::string i(const std::string& x) { return "(int)(" + x + ")"; }

/* The digits after "#" (error 193 when none). */
int nummer_nach_raute(Uebersetzung& u, int* n) {
  if (raute_erwarten(u) < 0) return -1;
  if (!ist_ziffer(zeichen_bei(u, u.spalte))) return fehler_melden(u, 193);
  *n = 0;
  while (ist_ziffer(zeichen_bei(u, u.spalte))) *n = std::min(*n * 10 + (zeichen_bei(u, u.spalte++) - '0'), 100000);
  return 1;
}

/* The statements of one keyword and an optional argument. */
int einfach(Uebersetzung& u, int code) {
  if ((code == kNEXTFIELD || code == kQUIT || code == kREPEAT) && u.funktion_aktuell != 0) return fehler_melden(u, 225);
  std::string n;
  switch (code) {
    case kCLS:
      if (naechstes_zeichen(u) == 1 && u.zeichen == '(') {
        ++u.spalte;
        if (ausdruck_text(u, 2, &n) < 0 || klammer_zu_erwarten(u) < 0) return -1;
      }
      break;
    case kNEXTFIELD:
    case kQUIT:
    case kREPEAT: u.unerreichbar = true; break;
    case kNODISPLAY:
    case kRANDOMIZE:
    case kCLEAR:
    case kWCLOSE:
    case kWCLEAR: break;
    default: /* MESSAGELINE, REPLEN, SETCOL, LOCKTIMEOUT = n */
      if (gleich_erwarten(u) < 0 || ausdruck_text(u, 2, &n) < 0) return -1;
      break;
  }
  u.anweisungstext = ziel(u).einfache_zeile(u, code, n);
  return 1;
}

}  // namespace

/* The colour variables of a colour name in C ("coln1,coln2,coli1,coli2,"),
** "" when no name stands there. */
std::string farbvariablen(const std::string& nummer) {
  static const char* const kVariablen[] = {"",
                                           "coln1,coln2,coli1,coli2,",
                                           "cold1,cold2,coli1,coli2,",
                                           "coli1,coli2,cold1,cold2,",
                                           "colm1,colm2,cold1,cold2,",
                                           "colc1,colc2,coli1,coli2,",
                                           "colme1,colme2,cold1,cold2,",
                                           "colu1,colu2,cold1,cold2,"};
  return nummer.empty() ? "" : kVariablen[std::atoi(nummer.c_str())];
}

namespace {

/* COLOR name / n and SETCOLOR name / n = fg, bg. */
int farbe(Uebersetzung& u, int code) {
  /* the colour belongs on the statement's own line */
  const int nach_wort = u.spalte;
  while (zeichen_bei(u, u.spalte) == ' ') ++u.spalte;
  if (zeichen_bei(u, u.spalte) == 0) {
    u.fehlerspalte = nach_wort;
    return fehler_melden(u, 173);
  }
  const std::string nummer = farbattribut_nummer(u);
  std::string n, fg, bg;
  if (nummer.empty() && ausdruck_text(u, 2, &n) < 0) return -1;
  if (code == kSETCOLOR && (gleich_erwarten(u) < 0 || ausdruck_text(u, 2, &fg) < 0 || komma_erwarten(u) < 0 ||
                            ausdruck_text(u, 2, &bg) < 0)) {
    return -1;
  }
  u.anweisungstext = ziel(u).farbzeile(code, nummer, n, fg, bg);
  return 1;
}

/* INCLUDE "file": C pastes an #include line, Java the file's lines. */
int include(Uebersetzung& u) {
  naechstes_zeichen(u);
  u.fehlerspalte = u.spalte;
  if (u.zeichen != '"') return fehler_melden(u, 130);
  if (zeichenkette_lesen(u, 0) < 0) return -1;
  return ziel(u).include(u, u.literal_text);
}

/* WINDOW(n, rows, cols, frame, attr, title [, option]). */
int fenster(Uebersetzung& u) {
  std::string a[5], titel, option;
  if (klammer_auf_erwarten(u) < 0) return -1;
  for (int k = 0; k < 5; ++k) {
    if ((k > 0 && komma_erwarten(u) < 0) || ausdruck_text(u, 2, &a[k]) < 0) return -1;
  }
  if (komma_erwarten(u) < 0 || ausdruck_text(u, 1, &titel) < 0) return -1;
  if (naechstes_zeichen(u) == 1 && u.zeichen == ',') {
    ++u.spalte;
    if (ausdruck_text(u, 2, &option) < 0 || klammer_zu_erwarten(u) < 0) return -1;
  } else if (naechstes_zeichen(u) == 1 && u.zeichen == ')') {
    ++u.spalte;
  } else {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 153);
  }
  const std::string mitte = i(a[0]) + ",(double)(" + a[1] + "),(double)(" + a[2] + ")," + i(a[3]) + "," + i(a[4]) +
                            "," + titel + ziel(u).zeiger + (option.empty() ? ",0);" : "," + i(option) + ");");
  u.anweisungstext = ziel(u).fensterzeile(u, mitte);
  return 1;
}

/* GR_ICONHELPFONTNAME = s, n: Windows C targets and Java. */
int iconhilfeschrift(Uebersetzung& u) {
  std::string s, n;
  if (gleich_erwarten(u) < 0 || ausdruck_text(u, 1, &s) < 0 || komma_erwarten(u) < 0 || ausdruck_text(u, 2, &n) < 0) return -1;
  if (ziel(u).behaelt(u, kWJ)) {
    u.anweisungstext = form_einsetzen(ziel(u).iconhilfeschrift, {s, i(n)});
  }
  return 1;
}

/* CALLDIALOG #d: Windows targets only. */
int dialog_aufrufen(Uebersetzung& u) {
  int d = 0;
  if (nummer_nach_raute(u, &d) < 0) return -1;
  if (!ziel(u).behaelt(u, kW)) return fehler_melden(u, 252);
  auto it = std::find(u.g.dialogliste.begin(), u.g.dialogliste.end(), d);
  if (it == u.g.dialogliste.end()) {
    if (u.g.dialogliste.size() >= 100) return fehler_melden(u, 250);
    u.g.dialogliste.push_back(d);
    it = u.g.dialogliste.end() - 1;
  }
  zeile_schreiben(u, "__dialog(" + std::to_string(it - u.g.dialogliste.begin() + 1) + ");");
  macroname_zeile(u);
  return 1;
}

/* CALL #n. */
int maske_aufrufen(Uebersetzung& u) {
  int m = 0;
  if (nummer_nach_raute(u, &m) < 0) return -1;
  size_t k = 0;
  while (k < u.g.masken.size() && u.g.masken[k].nummer != m) ++k;
  if (k == u.g.masken.size()) return fehler_melden(u, 109);
  const std::string n = std::to_string(k + 1);
  zeile_schreiben(u, ziel(u).maskenaufruf(u, n));
  macroname_zeile(u);
  u.g.maskenaufruf_benutzt = true;
  return 1;
}

/* CALL name: a sub-program. */
int unterprogramm_aufrufen(Uebersetzung& u, const std::string& name) {
  programm_merken(u, 1, name);
  ziel(u).unterprogramm(u, name);
  return 1;
}

/* The arguments of an external C function, after its "(". */
int c_argumente(Uebersetzung& u) {
  if (naechstes_zeichen(u) == 1 && u.zeichen == ')') {
    ++u.spalte;
    return ausgabe_anhaengen(u, ")");
  }
  for (;;) {
    u.dll_argumente = true;
    naechstes_zeichen(u);
    if (u.zeichen == '&') {
      ++u.spalte;
      ausgabe_anhaengen(u, "&");
    }
    naechstes_zeichen(u);
    bool cast = false;
    for (const char* t : {"(SHORT)(", "(INT)(", "(LONG)("}) {
      const std::string s = t;
      if (u.quellzeile.compare(static_cast<size_t>(u.spalte), s.size(), s) == 0) {
        std::string klein = s;
        for (char& c : klein) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        ausgabe_anhaengen(u, klein);
        u.spalte += static_cast<int>(s.size());
        cast = true;
        break;
      }
    }
    const int r = teilausdruck_uebersetzen(u, 0, 0);
    u.dll_argumente = false;
    if (r < 0) return -1;
    if (cast) {
      if (klammer_zu_erwarten(u) < 0) return -1;
      ausgabe_anhaengen(u, ")");
    }
    if (u.quellzeile.compare(static_cast<size_t>(u.spalte), 3, "->P") == 0) {
      u.spalte += 3;
      ausgabe_anhaengen(u, "->p");
    }
    if (naechstes_zeichen(u) == 1 && u.zeichen == ',') {
      ++u.spalte;
      ausgabe_anhaengen(u, ",");
      continue;
    }
    if (klammer_zu_erwarten(u) < 0) return -1;
    return ausgabe_anhaengen(u, ")");
  }
}

/* CALL name(...): Java's date, a built-in CALL function or a C function. */
int funktion_aufrufen_call(Uebersetzung& u, const std::string& name) {
  if (klammer_auf_erwarten(u) < 0) return -1;
  if (const char* ersatz = ziel(u).call_ersatz(name)) {
    if (klammer_zu_erwarten(u) < 0) return -1;
    u.anweisungstext = ersatz;
    return 1;
  }
  for (const char* p : kPseudofunktionen) {
    if (name == p) return dienste.pseudofunktion(u, name);
  }
  if (c_argumente(u) < 0) return -1;
  u.anweisungstext = u.ebenen_text[0] + ";";
  return 1;
}

int call(Uebersetzung& u) {
  if (naechstes_zeichen(u) == 1 && u.zeichen == '#') return maske_aufrufen(u);
  u.fehlerspalte = u.spalte;
  if (!ist_buchstabe(u.zeichen) && u.zeichen != '_') return fehler_melden(u, 142);
  if (name_lesen(u, 0) < 0) return -1;
  if (u.wortart == kReserviert) return fehler_melden(u, 116);
  if (u.wortart == kStringvariable || u.wort_index == 1) return fehler_melden(u, 142);
  std::string name = u.wort;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  u.ebene = 0;
  u.ebenen_typ[0] = 2;
  u.ebenen_text[0] = name + "(";
  if (name.size() > 8 || (naechstes_zeichen(u) == 1 && u.zeichen == '(')) return funktion_aufrufen_call(u, name);
  return unterprogramm_aufrufen(u, name);
}

}  // namespace

int call_uebersetzen(Uebersetzung& u, int code) {
  u.sprung_pruefen = u.hilf_frei_ruecksetzen = false;
  u.anweisungstext.clear();
  int r = 1;
  switch (code) {
    case kCALL: r = call(u); break;
    case kCALLDIALOG: return dialog_aufrufen(u);
    case kCOLOR:
    case kSETCOLOR: r = farbe(u, code); break;
    case kGETCHAR: {
      const int w = wort_lesen(u);
      if (w != 1) return w == 0 ? fehler_melden(u, 168) : -1;
      if (u.wortart != kStringvariable) return fehler_melden(u, 168);
      r = zuweisung_uebersetzen(u, kGetchar);
      u.hilf_frei_ruecksetzen = false;
      return r;
    }
    case kINCLUDE: return include(u);
    case kMACRO: {
      if (u.funktion_aktuell != 0) return fehler_melden(u, 225);
      /* the name stands alone: a blank or the line end follows it */
      naechstes_zeichen(u);
      int ende = u.spalte;
      while (ist_buchstabe(zeichen_bei(u, ende)) || ist_ziffer(zeichen_bei(u, ende)) || zeichen_bei(u, ende) == '.') ++ende;
      if (ende > u.spalte && zeichen_bei(u, ende) != ' ' && zeichen_bei(u, ende) != 0) {
        u.fehlerspalte = u.spalte;
        return fehler_melden(u, 146);
      }
      if (macroname_lesen(u, 0, 0) < 0) return -1;
      u.anweisungstext = ziel(u).macroaufruf(u.arbeitstext);
      break;
    }
    case kWINDOW: r = fenster(u); break;
    case kGR_ICONHELPFONTNAME:
      /* only checked where the target has no icon help */
      if (iconhilfeschrift(u) < 0) return -1;
      if (u.anweisungstext.empty()) return 1;
      break;
    default: r = einfach(u, code); break;
  }
  if (r < 0) return -1;
  if (!u.anweisungstext.empty()) zeile_schreiben(u, u.anweisungstext);
  freigabe_und_sprung(u, u.hilf_frei_ruecksetzen, u.sprung_pruefen);
  u.sprung_pruefen = false;
  return 1;
}

}  // namespace mc
