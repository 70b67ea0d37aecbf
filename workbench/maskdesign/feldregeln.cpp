/*
** The field kind rules of the attribute dialog and its history lists.
*/
#include "workbench/maskdesign/feldregeln.h"

#include <algorithm>

#include "platform/oemtext.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/pruefung.h"
#include "zolm.h"

namespace zmask {

// Decides, for each numbered entry of the attribute dialog, whether it is skipped with a fixed
// value or offers a selection, and keeps the history lists. feld_eintritt judges by the kind in
// feldart, the first format character and values set by earlier entries, so the order of the
// entries matters. The functions run on leaving an entry write normalised values back to the same
// Maskenzustand. Each entry of the two lists starts with its code letter, which erster_gross
// relies on when it cuts a combo text down to one character.
const char* const kFeldartenListe =
    "M=Maskenfeld;H=Hilfsfeld;D=Dateifeld;B=Pushbutton;P=Def.Pushbutton;C=Checkbox;R=Radiobutton;"
    "L=List-/Combobox;S=Systemdatum;E=Editfeld;O=Scrollbar;T=Statischer Text";
const char* const kAttributListe = OEM("N=Normal;D=Dopp.hell;I=Invers;M=Matt invers;S=Standard;U=Überschrift;E=Meldung");
const char* const kKeineHistorieDateien = "Keine Historie-Dateien vorhanden";
const char* const kKeineHistorieMacros = "Keine Historie-Macros vorhanden";

namespace {

// Needs exactly one character, so an empty or longer kind belongs to no group.
bool eine_von(const std::string& art, const char* arten) {
  return art.size() == 1 && art[0] != '\0' && std::string(arten).find(art[0]) != std::string::npos;
}

std::string ohne_blanks_rechts(const std::string& s) {
  const size_t e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

std::string erster_gross(const std::string& t) {
  if (t.empty()) return " ";
  std::string c = t.substr(0, 1);
  __gross(c.data());
  return c;
}

constexpr const char* kSteuerelemente = "BPCRLEOT";

}  // namespace

// Compares only the first character of buchstabe and returns the whole entry: "P" in
// kFeldartenListe gives "P=Def.Pushbutton". An empty or unknown letter gives an empty string.
std::string listeneintrag(const char* liste, const std::string& buchstabe) {
  const std::string l = liste;
  for (size_t p = 0; p < l.size();) {
    size_t e = l.find(';', p);
    if (e == std::string::npos) e = l.size();
    const std::string eintrag = l.substr(p, e - p);
    if (!buchstabe.empty() && eintrag.size() > 1 && eintrag[0] == buchstabe[0] && eintrag[1] == '=') return eintrag;
    p = e + 1;
  }
  return "";
}

// One more than the highest number in use, so gaps are not refilled: 1, 2 and 5 give 6, and an
// empty table gives 1.
int naechste_reihenfolge(const Maskenzustand& z) {
  int groesste = 0;
  for (int i = 1; i <= z.feldanzahl; ++i) groesste = std::max(groesste, at_number(z.at_texte[i], at_order));
  return groesste + 1;
}

Eintritt feld_eintritt(Maskenzustand& z, int n) {
  Eintritt e;
  const std::string& art = z.feldart;
  const bool alpha = z.erstes_formatzeichen == "&";
  // Stores the value the rule dictates and marks the entry as skipped, so the variable is
  // overwritten even if it held something from an earlier kind.
  auto fest = [&](std::string& var, const std::string& wert) {
    var = wert;
    e.ueberspringen = true;
  };
  switch (n) {
    case 1:
      if (z.auto_reihenfolge == "J") {
        z.feldreihenfolge = z.pruef_laufnr;
        e.ueberspringen = true;
      } else if (z.feldreihenfolge == 0) {
        // Only a number still at 0 is filled in, and the entry stays open for changes.
        z.feldreihenfolge = naechste_reihenfolge(z);
      }
      break;
    case 5: case 12: case 17:
      if (n != 17) e.auswahl = Auswahl::kFrei;
      break;
    case 6:
      if (!dateifaehig(art)) {
        // The blank file name written here also steers later entries: entry 7 then offers no file
        // fields, and entry 10 is skipped.
        fest(z.felddatei, std::string(8, ' '));
      } else {
        e.auswahl = Auswahl::kDateien;
        e.historie = true;
      }
      break;
    case 7:
      // "H", "O" and "T" keep a name even where the kind takes no file.
      if (!dateifaehig(art) && !eine_von(art, "HOT")) {
        fest(z.feldname, std::string(20, ' '));
      } else {
        e.auswahl = zdesc::is_blank(z.felddatei) ? Auswahl::kFrei : Auswahl::kDateifelder;
      }
      break;
    case 8:
      if (!alpha || eine_von(art, "OT")) fest(z.feldgrossklein, " ");
      break;
    case 9:
      e.auswahl = Auswahl::kFrei;
      if (!alpha || eine_von(art, "LBPCEOT")) fest(z.feldzeichen, std::string(20, ' '));
      break;
    case 10:
      if (zdesc::is_blank(z.felddatei)) {
        fest(z.feldschluessel, "  ");
      } else {
        e.auswahl = Auswahl::kSchluessel;
      }
      break;
    case 11:
      e.auswahl = Auswahl::kFrei;
      if (!alpha || eine_von(art, "OT")) {
        fest(z.feldsonderzeichen, " ");
      } else if (eine_von(art, "LE")) {
        // Reached only for a "&" picture; with any other picture "L" and "E" get the blank above.
        fest(z.feldsonderzeichen, "J");
      }
      break;
    case 13:
      e.auswahl = Auswahl::kFrei;
      if (z.erstes_formatzeichen != "$" && z.erstes_formatzeichen != "#") {
        // The sign is open only for "$" and "#" pictures; a date gets "N", everything else a
        // blank.
        fest(z.feldvorzeichen, z.erstes_formatzeichen == "^" ? "N" : " ");
      }
      break;
    case 14:
      e.auswahl = Auswahl::kFrei;
      if (eine_von(art, kSteuerelemente)) fest(z.feldblinken, "N");
      break;
    case 15: case 16: {
      std::string& macro = n == 15 ? z.feldmacrovor : z.feldmacronach;
      // Static text takes neither macro, while a field that cannot be changed loses only the
      // second one, entry 16.
      if (art == "T" || (n == 16 && z.feldaenderbar == "N")) {
        fest(macro, "");
      } else {
        e.auswahl = Auswahl::kMacros;
        e.historie = true;
      }
      break;
    }
    case 18:
      e.auswahl = Auswahl::kFrei;
      // The same eight letters as kSteuerelemente in another order, so a new control kind has to
      // be added in both places.
      if (eine_von(art, "RLBPCEOT")) fest(z.feldstyle3d, "  ");
      break;
    case 19:
      e.auswahl = Auswahl::kFrei;
      if (z.feldaenderbar == "N") fest(z.feldhilfetext, "");
      break;
    default:
      break;
  }
  return e;
}

// Static text is forced to be unchangeable, and that "N" in feldaenderbar makes feld_eintritt skip
// the help text too. For other kinds the three variables stay as they are.
void feldart_verlassen(Maskenzustand& z, const std::string& combotext) {
  z.feldart = erster_gross(combotext);
  if (z.feldart == "T") {
    z.feldaenderbar = "N";
    z.feldanzeige = "I";
    z.feldautoende = "N";
  }
}

void zeichen_verlassen(Maskenzustand& z) {
  // Converts in place; any value other than "G" or "K", such as the blank set by entry 8, leaves
  // the characters alone.
  if (z.feldgrossklein == "G") __gross(z.feldzeichen.data());
  if (z.feldgrossklein == "K") __klein(z.feldzeichen.data());
}

void attribut_verlassen(Maskenzustand& z, const std::string& combotext) { z.feldattribut = erster_gross(combotext); }

bool endet_nach_hilfetext(const Maskenzustand& z) {
  if (eine_von(z.feldart, "MRCL")) return false;
  // "B", "P" and "T" give true only once they have a name; kinds in neither test, such as "D",
  // always give true.
  if (eine_von(z.feldart, "BPT") && zdesc::is_blank(z.feldname)) return false;
  return true;
}

/* ------------------------------------------------------------ history lists */

std::string* datei_historie() {
  // One array for the whole program run; callers get a pointer to it and use slots 1 to kHistorie.
  static std::string h[kHistorie + 1];
  return h;
}

// Gives the position of the last filled slot, so a blank slot in between is counted: entries in 1
// and 3 give 3.
int historie_anzahl(const std::string h[kHistorie + 1]) {
  for (int i = kHistorie; i >= 1; --i) {
    if (!zdesc::is_blank(h[i])) return i;
  }
  return 0;
}

void historie_entfernen(std::string h[kHistorie + 1], int i) {
  if (i < 1 || i > kHistorie) return;
  for (int k = i; k < kHistorie; ++k) h[k] = h[k + 1];
  h[kHistorie] = "";
}

void historie_einfuegen(std::string h[kHistorie + 1], const std::string& name) {
  // A trimmed copy, so name may refer to an entry of h itself without changing while the slots are
  // shifted.
  const std::string n = ohne_blanks_rechts(name);
  if (n.empty() || n == ohne_blanks_rechts(h[1])) return;
  for (int i = 2; i <= kHistorie; ++i) {
    if (ohne_blanks_rechts(h[i]) == n) historie_entfernen(h, i--); /* the entry moved up is looked at again */
  }
  // Moves the rest down for the new first entry: C added to A, B, C gives C, A, B. In a full list
  // without a duplicate the last entry drops out.
  for (int i = kHistorie; i >= 2; --i) h[i] = h[i - 1];
  h[1] = n;
}

std::string historie_zeile(const std::string& eintrag, bool macro) {
  const size_t a = eintrag.find_first_not_of(' ');
  const std::string name = a == std::string::npos ? std::string() : eintrag.substr(a);
  return macro ? " " + name + std::string(10, ' ') : "    " + name + std::string(9, ' ');
}

std::string historie_loeschfrage(const std::string& name) {
  return "Eintrag '" + ohne_blanks_rechts(name) + OEM("' aus Liste löschen ? ");
}

}  // namespace zmask
