/*
** The field list, its rules and the key table of the file description
** editor (feldliste.h).
*/
#include "workbench/fileedit/feldliste.h"

#include <algorithm>

#include "platform/oemtext.h"

namespace zdatv {

namespace {

std::string ohne_blanks_hinten(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Clamping to 0..999 keeps the text at three digits, so the size subtraction below can't go
// negative: 7 gives "007", and 1000 gives "999".
std::string drei(int n) {
  std::string s = std::to_string(std::clamp(n, 0, 999));
  return std::string(3 - s.size(), '0') + s;
}

bool buchstabe_oder_ziffer(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

// 999 + 2 makes 1001 elements, so entry i sits at index i and the spare 1000 exists. The loops
// here stop at kEintraege and so never count the spare.
Feldliste leere_liste() { return Feldliste(static_cast<size_t>(kEintraege + 2)); }

bool benannt(const Eintrag& e) { return !ohne_blanks_hinten(e.name).empty(); }

// The integer division makes lengths 4 and 5 of type P both take 3 bytes; the other types take one
// byte per position.
int eintrag_bytes(const Eintrag& e) { return e.typ == 'P' ? e.laenge / 2 + 1 : e.laenge; }

int satzlaenge(const Feldliste& l) {
  int summe = 0;
  for (int i = 1; i <= kEintraege; ++i) {
    if (benannt(l[static_cast<size_t>(i)])) summe += eintrag_bytes(l[static_cast<size_t>(i)]);
  }
  return summe;
}

int letzter_benannter(const Feldliste& l) {
  for (int i = kEintraege; i >= 1; --i) {
    if (benannt(l[static_cast<size_t>(i)])) return i;
  }
  return 0;
}

bool liste_laden(const std::vector<zdesc::FieldDesc>& felder, Feldliste* l) {
  // Tested before the list is replaced, since a refusal must leave the old entries in place.
  if (felder.size() > static_cast<size_t>(kEintraege)) return false;
  *l = leere_liste();
  for (size_t i = 0; i < felder.size(); ++i) {
    Eintrag& e = (*l)[i + 1];
    e.name = felder[i].name;
    e.typ = felder[i].type;
    // A negative stored length becomes 0, which liste_pruefen then reports for a named entry;
    // geaendert also sees a difference from the stored record.
    e.laenge = std::max(0, felder[i].length);
    e.dezimal = std::max(0, felder[i].decimals);
    e.bemerkung = felder[i].text;
  }
  return true;
}

/* ------------------------------------------------------------ one entry */

std::string name_ergaenzen(const std::string& eingabe, const std::string& darueber) {
  if (eingabe.empty() || eingabe[0] != '.') return eingabe;
  std::string oben = ohne_blanks_hinten(darueber);
  if (oben.empty()) return eingabe;
  // The last period counts: below "A.B.C" the input ".D" becomes "A.B.D". Below "ORT$", which has
  // none, it becomes "ORT.D".
  const size_t punkt = oben.rfind('.');
  std::string praefix;
  if (punkt != std::string::npos) {
    praefix = oben.substr(0, punkt);
  } else {
    praefix = oben;
    if (!praefix.empty() && praefix.back() == '$') praefix.pop_back();
  }
  // The cut to 20 characters falls on the end of the input, so a long prefix can cost the name its
  // closing "$".
  return (praefix + eingabe).substr(0, 20);
}

int name_zeichenfehler(const std::string& name, std::string* meldung) {
  const std::string n = ohne_blanks_hinten(name);
  for (size_t i = 0; i < n.size(); ++i) {
    const char c = n[i];
    // Trailing blanks are already gone from n, so "ORT$  " passes with its "$" in the last place.
    // Lower-case letters are refused, and an empty name passes with 0.
    if (buchstabe_oder_ziffer(c) || c == '.' || (c == '$' && i + 1 == n.size())) continue;
    *meldung = c == '$' ? OEM("'$' nur am Ende des Namens zulässig")
                        : "Name darf nur aus Buchstaben, Ziffern und Punkten bestehen.";
    return static_cast<int>(i) + 1;
  }
  return 0;
}

bool name_doppelt(const Feldliste& l, int eintrag, const std::string& name) {
  const std::string n = ohne_blanks_hinten(name);
  if (n.empty()) return false;
  // For "ORT$" the twin is "ORT" and the reverse. A name of 20 characters without "$" has no room
  // for one; the cut then gives the name itself.
  std::string zwilling = n.back() == '$' ? n.substr(0, n.size() - 1) : (n + "$").substr(0, 20);
  for (int i = 1; i <= kEintraege; ++i) {
    // The entry being edited may already hold the name and must not count as its own duplicate.
    if (i == eintrag) continue;
    const std::string e = ohne_blanks_hinten(l[static_cast<size_t>(i)].name);
    if (!e.empty() && (e == n || e == zwilling)) return true;
  }
  return false;
}

std::string laenge_fehler(char typ, int laenge) {
  if (laenge == 0) return OEM("Länge 0 nicht zulässig");
  if ((typ == 'N' || typ == 'P') && laenge > 15) return OEM("Bei numerischen Feldern muß Länge < 16 sein");
  if (typ == 'D' && laenge != 6 && laenge != 8) return OEM("Nur 6 oder 8 zulässig");
  return "";
}

/* The rule a wrong type breaks, as the second line of the error box. */
static std::string typregel_text(zdesc::TypeRule r) {
  switch (r) {
    case zdesc::kTextNeedsDollar: return OEM(";Ein Textfeld (Typ A) hat einen Namen mit '$' am Ende.");
    case zdesc::kDollarNeedsText: return OEM(";Ein Name mit '$' am Ende gehört zu einem Textfeld (Typ A).");
    default: return "";
  }
}

// The order of the tests decides the message, as only the first failure of an entry is reported:
// length 0 with 2 decimals gives the length message, not the one on decimals. Unnamed entries are
// passed over, so n[0] exists below.
Befund liste_pruefen(const Feldliste& l) {
  for (int i = 1; i <= kEintraege; ++i) {
    const Eintrag& e = l[static_cast<size_t>(i)];
    if (!benannt(e)) continue;
    const std::string n = ohne_blanks_hinten(e.name);
    std::string text;
    bool anfang = false, typfehler = false;
    const zdesc::TypeRule regel = zdesc::field_type_rule(n, e.typ);
    if (e.laenge == 0) {
      text = OEM("Feldlänge ist 0");
    } else if (e.dezimal > e.laenge) {
      // Decimals equal to the length still pass: 5 of 5 is accepted, 6 of 5 is not.
      text = OEM("NKS > Feldlänge");
    } else if (!buchstabe_oder_ziffer(n[0])) {
      anfang = true;
    } else if (regel != zdesc::kTypeFits) {
      text = "Feldtyp ist fehlerhaft";
      typfehler = true;
    } else if (e.typ == 'D' && e.laenge != 6 && e.laenge != 8) {
      text = OEM("Feldlänge ist fehlerhaft");
    } else {
      continue;
    }
    Befund b;
    b.eintrag = i;
    b.anfang = anfang;
    /* the reason of a wrong type belongs to that error alone */
    if (!anfang) b.meldung = text + " bei Feld '" + n + "'" + (typfehler ? typregel_text(regel) : "");
    return b;
  }
  return {};
}

std::string dbase_pruefen(const std::vector<zdesc::FieldDesc>& felder) {
  for (const zdesc::FieldDesc& f : felder) {
    std::string n = ohne_blanks_hinten(f.name);
    // The closing "$" doesn't count towards the 10 characters: "KUNDENNAME$" passes.
    if (!n.empty() && n.back() == '$') n.pop_back();
    std::string text;
    if (n.size() > 10) {
      text = "Feldname '" + n + "' hat mehr als 10 Zeichen";
    } else if (f.type == 'P') {
      text = OEM("Gepackte Felder sind bei DBASE nicht zulässig");
    } else if (f.type == 'D' && f.length != 8) {
      text = OEM("6-stellige Datumsfelder sind bei DBASE nicht zulässig");
    } else {
      continue;
    }
    return text + OEM(".;Änderung des Dateityps ist nicht möglich.");
  }
  return "";
}

/* ------------------------------------------------------------ the key table */

std::string schluessel_leer() { return std::string(27, '0') + "X"; }

// Only the 27 digits decide, not the case flag: a key whose parts are all zero is undefined even
// with J or N.
bool schluessel_definiert(const std::string& k) { return k.compare(0, 27, std::string(27, '0')) != 0; }

// Part i starts at offset 3 * (i - 1), part 2 at 3. The text needs its full length; a part holding
// anything but digits reads as 0, like one not used.
int schluessel_teil(const std::string& k, int i) {
  const std::string t = k.substr(static_cast<size_t>(3 * (i - 1)), 3);
  return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }) ? std::stoi(t) : 0;
}

void schluessel_teil_setzen(std::string& k, int i, int nummer) {
  k.replace(static_cast<size_t>(3 * (i - 1)), 3, drei(nummer));
}

Schluesseltabelle tabelle_leer() {
  Schluesseltabelle t;
  t.fill(schluessel_leer());
  return t;
}

// Keys beyond the 21 places are dropped, negative parts become 0, and a case flag other than J is
// taken as N.
Schluesseltabelle tabelle_aus(const std::vector<zdesc::KeyDesc>& keys) {
  Schluesseltabelle t = tabelle_leer();
  for (size_t k = 0; k < keys.size() && k < t.size(); ++k) {
    std::string s;
    for (int i = 0; i < 9; ++i) s += drei(std::max(0, keys[k].parts[i]));
    s += keys[k].case_flag == 'J' ? 'J' : 'N';
    t[k] = s;
  }
  return t;
}

void tabelle_verdichten(Schluesseltabelle& t) {
  Schluesseltabelle neu = tabelle_leer();
  size_t n = 0;
  for (const std::string& k : t) {
    if (schluessel_definiert(k)) neu[n++] = k;
  }
  t = neu;
}

std::vector<zdesc::KeyDesc> tabelle_keys(const Schluesseltabelle& t) {
  std::vector<zdesc::KeyDesc> keys;
  for (const std::string& k : t) {
    // The first undefined key ends the list, so a key behind a gap would be lost;
    // tabelle_verdichten has to close the gaps first.
    if (!schluessel_definiert(k)) break;
    zdesc::KeyDesc d;
    for (int i = 0; i < 9; ++i) d.parts[i] = schluessel_teil(k, i + 1);
    d.case_flag = k[27] == 'J' ? 'J' : 'N';
    keys.push_back(d);
  }
  return keys;
}

// Needs n of at least 1, because 0 marks an unused part. With n = 5 the parts 3, 5, 7 become 3, 6,
// 0. A key whose only part was n ends up with 27 zeros and thus undefined, though its flag stays.
void nach_loeschen(Schluesseltabelle& t, int n) {
  for (std::string& k : t) {
    std::vector<int> teile;
    for (int i = 1; i <= 9; ++i) {
      const int p = schluessel_teil(k, i);
      if (p == n) continue;
      teile.push_back(p > n ? p - 1 : p);
    }
    // Each dropped part leaves the list shorter than nine; the zeros added behind overwrite the
    // old last parts of the key.
    teile.resize(9, 0);
    for (int i = 1; i <= 9; ++i) schluessel_teil_setzen(k, i, teile[static_cast<size_t>(i - 1)]);
  }
}

// n must be at least 1, or the unused parts would turn into references to entry 1. Inserting
// before 5 makes 3, 5, 7 into 3, 6, 8; a part 999 stays 999 through the clamp in drei.
void nach_einfuegen(Schluesseltabelle& t, int n) {
  for (std::string& k : t) {
    for (int i = 1; i <= 9; ++i) {
      const int p = schluessel_teil(k, i);
      if (p >= n) schluessel_teil_setzen(k, i, p + 1);
    }
  }
}

void schluessel_loeschen(Schluesseltabelle& t, int k) {
  // Runs upwards so that each key is copied before its place is overwritten. For k = 20 the loop
  // does nothing and only the last place is cleared.
  for (int i = k; i < kSchluessel - 1; ++i) t[static_cast<size_t>(i)] = t[static_cast<size_t>(i + 1)];
  t[kSchluessel - 1] = schluessel_leer();
}

/* ------------------------------------------------------------ stored state */

std::vector<zdesc::FieldDesc> felder_aus(const Feldliste& l) {
  std::vector<zdesc::FieldDesc> f;
  for (int i = 1; i <= kEintraege; ++i) {
    const Eintrag& e = l[static_cast<size_t>(i)];
    if (!benannt(e)) continue;
    zdesc::FieldDesc d;
    d.name = ohne_blanks_hinten(e.name);
    // Numbered by the records collected so far, not by the list index: with entries 1 and 3 named,
    // entry 3 gets sequence 2. Key parts aren't adjusted here.
    d.sequence = static_cast<int>(f.size()) + 1;
    d.type = e.typ;
    d.length = e.laenge;
    d.decimals = e.dezimal;
    d.text = ohne_blanks_hinten(e.bemerkung);
    f.push_back(d);
  }
  return f;
}

bool geaendert(const Feldliste& l, const std::vector<zdesc::FieldDesc>& gespeichert) {
  size_t i = 0;
  for (; i < gespeichert.size(); ++i) {
    const zdesc::FieldDesc& g = gespeichert[i];
    // More records than entries can't match, and the return also keeps the index below within the
    // list.
    if (i + 1 > static_cast<size_t>(kEintraege)) return true;
    const Eintrag& e = l[i + 1];
    if (g.sequence != static_cast<int>(i) + 1 || g.name != ohne_blanks_hinten(e.name) || g.type != e.typ ||
        g.length != e.laenge || g.decimals != e.dezimal || g.text != ohne_blanks_hinten(e.bemerkung))
      return true;
  }
  // i now equals the number of stored records, so this starts at the first entry without one. A
  // length or remark there without a name is no change.
  for (size_t j = i + 1; j <= static_cast<size_t>(kEintraege); ++j) {
    if (benannt(l[j])) return true;
  }
  return false;
}

}  // namespace zdatv
