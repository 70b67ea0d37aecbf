/*
** Screen, cursor and field statements: BELL; the cursor, mouse, window
** and print-cursor positions; DISPLAY and DISPLAYDLG; the jumps to masks
** and mask fields (GOTO #...); switching fields and buttons on and off and
** the settings of push buttons, scroll bars and field colours.
**
** A mask is named by its number and addressed by its place in the
** program's mask list (1 for the first); a field by "#", its name and,
** for a radio button, the selection character of the button:
**
**   GOTO #5                 sprung=1; mnr=2; fenr=0; goto e99;
**   GOTO #5.#NAME           sprung=1; mnr= 2; fenr= 7; goto e99;
**   GOTO #.+1               sprung=1; fenr= frf[fenr]+1; goto e99;
**   CURSOR (5, 10) ON       __cur2((int)(5),(int)(10),1);
**
** The field's number comes from its record in the program description
** (mask number, file and field name), read through feldnummer_suchen.
**
** The same "#" forms name the button operand of a built-in function
** (feldoperand_uebersetzen): "#.n" becomes "(int)(n),-1" (the field of the
** current mask; "#.+n" and "#.-n" count from the current field as GOTO
** does), "#m.#NAME" the field number and the mask's index, "7,2"; only a
** push button, radio button or check box may be named there.
*/
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {

using enum bildschirm::Code;


std::string i(const std::string& x) { return "(int)(" + x + ")"; }

/* The line of a statement, then the temporaries and the jump test. */
void schreiben(Uebersetzung& u, const std::string& zeile) {
  if (!zeile.empty()) zeile_schreiben(u, zeile);
  freigabe_und_sprung(u, u.hilf_frei_ruecksetzen, u.sprung_pruefen);
  u.sprung_pruefen = false;
}

/* The mask number after "#": its place in the mask list (error 193 or 109). */
int maske_lesen(Uebersetzung& u, int* nummer, int* index) {
  naechstes_zeichen(u);
  u.fehlerspalte = u.spalte;
  if (!ist_ziffer(zeichen_bei(u, u.spalte))) return fehler_melden(u, 193);
  int n = 0;
  while (ist_ziffer(zeichen_bei(u, u.spalte))) n = std::min(n * 10 + (zeichen_bei(u, u.spalte++) - '0'), 100000);
  *nummer = n;
  for (size_t k = 0; k < u.g.masken.size(); ++k) {
    if (u.g.masken[k].nummer == n) {
      *index = static_cast<int>(k) + 1;
      return 1;
    }
  }
  return fehler_melden(u, 109);
}

std::string ziffern3(int n) {
  std::string s = std::to_string(n);
  return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

}  // namespace

int raute_erwarten(Uebersetzung& u) {
  if (naechstes_zeichen(u) != 1 || u.zeichen != '#') {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 194);
  }
  ++u.spalte;
  naechstes_zeichen(u);
  u.fehlerspalte = u.spalte;
  return 1;
}

/* "#" and a field name of mask m: its number in arbeitstext, its kind
** letter in *art. */
int feldnummer_suchen(Uebersetzung& u, int maske, int radio, char* art) {
  if (raute_erwarten(u) < 0) return -1;
  const int anfang = u.spalte;
  if (!ist_buchstabe(u.zeichen)) return fehler_melden(u, 142);
  if (name_lesen(u, 0) < 0) return -1;
  if (u.wortart == kReserviert) return fehler_melden(u, 116);
  if (u.wortart != kStringvariable && u.wortart != kNumvariable) return fehler_melden(u, 142);
  std::string datei(8, ' '), name = u.wort;
  if (u.wort_index == 1) {
    const size_t punkt = u.wort.find('.');
    datei = gen::auffuellen(u.wort.substr(0, punkt), 8);
    name = u.wort.substr(punkt + 1);
  } else {
    int offen = 0;
    for (;;) {
      const char c = zeichen_bei(u, u.spalte);
      if (ist_ziffer(c) || c == '(' || (c == ')' && offen > 0) || (c == ',' && offen > 0)) {
        if (c == '(') ++offen;
        if (c == ')') --offen;
        name += c;
        ++u.spalte;
      } else {
        break;
      }
    }
  }
  u.fehlerspalte = anfang;
  if (name.size() > 20) return fehler_melden(u, 109);
  const std::string key = ziffern3(maske) + datei + gen::auffuellen(name, 20);
  std::string satz;
  if (!gen::satz_suchen(gen::kZolmprgm, 3, key, &satz, u.g).ok()) return fehler_melden(u, 109);
  if (radio && satz.size() > 53 && satz[47] == 'R') {
    if (komma_erwarten(u) < 0) return -1;
    naechstes_zeichen(u);
    u.fehlerspalte = u.spalte;
    if (zeichen_bei(u, u.spalte) != '"' || zeichen_bei(u, u.spalte + 2) != '"' || zeichen_bei(u, u.spalte + 1) == 0) {
      return fehler_melden(u, 241);
    }
    const char x = zeichen_bei(u, u.spalte + 1);
    u.spalte += 3;
    while (satz[53] != x) {
      if (!gen::pbes_weiter(gen::kZolmprgm, &satz, u.g).ok() || gen::satz_schluessel(gen::kZolmprgm, 3, satz) != key) {
        return fehler_melden(u, 242);
      }
    }
  }
  if (art) *art = satz.size() > 47 ? satz[47] : ' ';
  u.arbeitstext = std::to_string(std::atoi(satz.substr(129, 3).c_str()));
  return 1;
}

int bell_uebersetzen(Uebersetzung& u, int) {
  zeile_schreiben(u, ziel(u).laufzeit + std::string("__bell();"));
  return 1;
}

/* GR_SHOWICONS: the button bar shows the key labels in force (Windows
** targets; the others have no button bar to show them on). */
int showicons_uebersetzen(Uebersetzung& u, int) {
  if (ziel(u).behaelt(u, kW)) zeile_schreiben(u, "__icons(0,0,funkte); __anzeig_icons(0);");
  return 1;
}

int cursor_uebersetzen(Uebersetzung& u, int code) {
  u.sprung_pruefen = u.hilf_frei_ruecksetzen = false;
  std::string a1, a2, a3, a4;
  if (klammer_auf_erwarten(u) < 0 || ausdruck_text(u, 2, &a1) < 0 || komma_erwarten(u) < 0 || ausdruck_text(u, 2, &a2) < 0) return -1;
  if (code == kCURSOR || code == kGR_CURSOR) {
    if (naechstes_zeichen(u) != 1 || (u.zeichen != ')' && u.zeichen != ',')) {
      u.fehlerspalte = u.spalte;
      return fehler_melden(u, 153);
    }
    std::string dritt = "),(int)(-1";
    if (u.zeichen == ',') {
      ++u.spalte;
      if (ausdruck_text(u, 2, &a3) < 0) return -1;
      dritt = "),(int)(" + a3;
    }
    if (klammer_zu_erwarten(u) < 0) return -1;
    const std::string ende = wort_folgt(u, "ON") ? "),1);" : wort_folgt(u, "OFF") ? "),0);" : "),-1);";
    schreiben(u, ziel(u).cursorzeile(code, a1, a2, dritt, ende));
    return 1;
  }
  if (code == kGR_LPCURSOR) {
    if (komma_erwarten(u) < 0 || ausdruck_text(u, 2, &a3) < 0) return -1;
  }
  if (code == kGR_MOVEWINDOW && naechstes_zeichen(u) == 1 && u.zeichen == ',') {
    ++u.spalte;
    if (ausdruck_text(u, 2, &a3) < 0 || komma_erwarten(u) < 0 || ausdruck_text(u, 2, &a4) < 0) return -1;
  }
  if (klammer_zu_erwarten(u) < 0) return -1;
  schreiben(u, ziel(u).positionszeile(u, code, a1, a2, a3, a4));
  return 1;
}

int display_uebersetzen(Uebersetzung& u, int code) {
  const bool dlg = code == kDISPLAYDLG;
  for (;;) {
    if (wort_folgt(u, "ALL")) {
      ziel(u).anzeige_alle(u, dlg);
    } else if (!dlg && wort_folgt(u, "FORM")) {
      zeile_schreiben(u, "__dform();");
    } else if (naechstes_zeichen(u) == 1 && u.zeichen == '#') {
      ++u.spalte;
      if (!dlg && zeichen_bei(u, u.spalte) == '.') {
        ++u.spalte;
        std::string n;
        if (ausdruck_text(u, 2, &n) < 0) return -1;
        zeile_schreiben(u, ziel(u).anzeige_feld(i(n)));
      } else {
        int m = 0, index = 0;
        if (dlg) {
          naechstes_zeichen(u);
          u.fehlerspalte = u.spalte;
          if (!ist_ziffer(zeichen_bei(u, u.spalte))) return fehler_melden(u, 193);
          while (ist_ziffer(zeichen_bei(u, u.spalte))) m = std::min(m * 10 + (zeichen_bei(u, u.spalte++) - '0'), 100000);
          bool da = false;
          for (int n : u.g.dialogliste) da = da || n == m;
          if (!da) return fehler_melden(u, 251);
        } else if (maske_lesen(u, &m, &index) < 0) {
          return -1;
        }
        if (zeichen_bei(u, u.spalte) != '.') {
          u.fehlerspalte = u.spalte;
          return fehler_melden(u, 170);
        }
        ++u.spalte;
        if (feldnummer_suchen(u, m, dlg ? 0 : 1) < 0) return -1;
        const std::string& k = u.arbeitstext;
        ziel(u).anzeige_maskenfeld(u, dlg, dlg ? m : index, k);
      }
    } else {
      u.fehlerspalte = u.spalte;
      return fehler_melden(u, 108);
    }
    if (naechstes_zeichen(u) != 1 || u.zeichen != ',') return 1;
    ++u.spalte;
  }
}

namespace {

/* GOTO to a field of mask ix: Java sets the field (feld_java), C the
** field number fenr; the macro is left. */
int feldsprung(Uebersetzung& u, const std::string& ix, const std::string& feld_java, const std::string& fenr) {
  ziel(u).feldsprung(u, ix, feld_java, fenr);
  u.unerreichbar = true;
  return 1;
}

bool schaltet_ein(int code) { return code == kENABLE_BUTTON || code == kENABLE_FIELD; }

/* "#." [+|-] n: GOTO and the button operand. */
int relativ(Uebersetzung& u, int code) {
  if (code != 33 && code != kOperand) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 194);
  }
  std::string vorzeichen;
  if (naechstes_zeichen(u) == 1 && (u.zeichen == '+' || u.zeichen == '-')) vorzeichen = std::string(1, u.zeichen), ++u.spalte;
  if (code == kOperand) {
    /* inside an expression: n one level deeper, appended to it */
    ausgabe_anhaengen(u, "(int)(" + (vorzeichen.empty() ? "" : ziel(u).aktuelles_feld + vorzeichen));
    if (teilausdruck_uebersetzen(u, 2, 0) < 0) return -1;
    return ausgabe_anhaengen(u, "),-1");
  }
  std::string n;
  if (ausdruck_text(u, 2, &n) < 0) return -1;
  ziel(u).feldsprung_relativ(u, (vorzeichen.empty() ? "" : ziel(u).aktuelles_feld + vorzeichen) + n);
  u.unerreichbar = true;
  return 1;
}

/* "#m." e: a field by its position (GOTO, ENABLE_FIELD, DISABLE_FIELD). */
int feld_nach_position(Uebersetzung& u, int code, int m, int index) {
  if (code != 33 && code != kENABLE_FIELD && code != kDISABLE_FIELD) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 194);
  }
  std::string e;
  if (ausdruck_text(u, 2, &e) < 0) return -1;
  const std::string ix = std::to_string(index);
  if (code == 33) {
    return feldsprung(u, ix, "absolute_fieldnr = fieldnr = (int)(" + e + ");", e);
  }
  ziel(u).feld_schalten_position(u, m, index, schaltet_ein(code), e);
  return 1;
}

bool ist_control(char art) {
  return art == 'B' || art == 'P' || art == 'C' || art == 'O' || art == 'R' || art == 'L' || art == 'E';
}

/* ")" "=" and n numeric values. */
int werte_nach_gleich(Uebersetzung& u, std::vector<std::string>* w, size_t n) {
  if (klammer_zu_erwarten(u) < 0 || gleich_erwarten(u) < 0) return -1;
  for (size_t k = 0; k < n; ++k) {
    std::string x;
    if ((k > 0 && komma_erwarten(u) < 0) || ausdruck_text(u, 2, &x) < 0) return -1;
    w->push_back(x);
  }
  return 1;
}

/* "#m." and a field by name. */
int feld_nach_name(Uebersetzung& u, int code, int m, int index) {
  char art = ' ';
  if (feldnummer_suchen(u, m, 1, &art) < 0) return -1;
  const std::string k = u.arbeitstext;
  const std::string ix = std::to_string(index);
  const bool an = schaltet_ein(code);
  std::vector<std::string> w;
  switch (code) {
    case 33:
      return feldsprung(u, ix, "fieldnr = (int)(" + k + ");", k);
    case kOperand:
      if (art != 'B' && art != 'P' && art != 'R' && art != 'C') return fehler_melden(u, 249);
      return ausgabe_anhaengen(u, k + "," + ix);
    case kGR_PUSHBUTTON_MODE:
      if (art != 'B' && art != 'P') return fehler_melden(u, 264);
      if (werte_nach_gleich(u, &w, 1) < 0) return -1;
      ziel(u).feldeinstellung(u, code, m, index, k, w);
      return 1;
    case kGR_SET_SCROLLRANGE:
      if (art != 'O') return fehler_melden(u, 265);
      if (werte_nach_gleich(u, &w, 3) < 0) return -1;
      ziel(u).feldeinstellung(u, code, m, index, k, w);
      return 1;
    case kFIELD_COLOR:
      if (werte_nach_gleich(u, &w, 6) < 0) return -1;
      ziel(u).feldeinstellung(u, code, m, index, k, w);
      return 1;
    default:
      break;
  }
  const bool button = code == kENABLE_BUTTON || code == kDISABLE_BUTTON;
  if (!button && !ist_control(art)) {
    ziel(u).feld_schalten_name(u, m, index, an, k, false);
    return 1;
  }
  if (!ist_control(art)) return fehler_melden(u, 240);
  ziel(u).feld_schalten_name(u, m, index, an, k, true);
  return 1;
}

/* "#" and what follows it, for the statement code or the operand. */
int maskenbezug(Uebersetzung& u, int code) {
  const bool klammer = code == kGR_PUSHBUTTON_MODE || code == kGR_SET_SCROLLRANGE || code == kFIELD_COLOR;
  if (klammer && klammer_auf_erwarten(u) < 0) return -1;
  if (naechstes_zeichen(u) != 1 || u.zeichen != '#') {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 194);
  }
  if (code == 33 && u.funktion_aktuell != 0) return fehler_melden(u, 225);
  ++u.spalte;
  if (zeichen_bei(u, u.spalte) == '.') {
    ++u.spalte;
    return relativ(u, code);
  }
  int m = 0, index = 0;
  if (maske_lesen(u, &m, &index) < 0) return -1;
  if (zeichen_bei(u, u.spalte) != '.') {
    if (code != 33) {
      u.fehlerspalte = u.spalte;
      return fehler_melden(u, 170);
    }
    ziel(u).maske_sprung(u, std::to_string(index));
    u.unerreichbar = true;
    return 1;
  }
  ++u.spalte;
  naechstes_zeichen(u);
  if (u.zeichen == '#') return feld_nach_name(u, code, m, index);
  return feld_nach_position(u, code, m, index);
}

}  // namespace

int maskensprung_uebersetzen(Uebersetzung& u, int code) {
  u.sprung_pruefen = u.hilf_frei_ruecksetzen = false;
  return maskenbezug(u, code);
}

int feldoperand_uebersetzen(Uebersetzung& u) { return maskenbezug(u, kOperand); }

}  // namespace mc
