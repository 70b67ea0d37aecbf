/*
** The field lines of a mask function (and, in their report form, of a
** report function): per field its descriptor, the attribute text of a
** Windows control, and the binding of the field to its variable.
**
** A descriptor is a text of fixed columns (row, column, length, kind,
** flags, allowed characters, key and macro numbers, file number, 3D style)
** followed by the field's picture as it stands in the mask line. The mask
** engine reads it and writes into it (ENABLE_FIELD and DISABLE_FIELD set
** column 13), so every descriptor lives in a writable array of its own:
** "{ static char d[]=...;" and "  feldattN[i]=d; }". What does not fit into text
** (the item list of a list box, the value of a check box or radio button)
** goes to the mask engine's side table through __feld_bezug, never into
** the descriptor's bytes.
**
** Failures (a missing file description, a dimension conflict, a name the
** tables refuse) are reported and end the field lines of the mask; the
** mask function goes on after them.
*/
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "workbench/emit/c/cprog.h"
#include "workbench/emit/c/ctext.h"
#include "workbench/emit/c/deskriptor.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/description.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/compiler.h"
#include "workbench/macrocomp/state.h"
#include "zolm.h"

namespace gen {

Maskenlauf maske;

namespace {

void z(const std::string& text, Zustand& g) { zeile_schreiben(text, g); }
std::string zahl(long n) { return std::to_string(n); }
bool in(char c, const char* menge) { return c != 0 && std::strchr(menge, c) != nullptr; }

/* One field record and what the field lines derive from it. */
struct Feld {
  std::string s;       /* the record, 231 characters */
  bool bericht = false; /* report form */
  int index = 0;       /* field index i */
  char art = ' ';      /* kind (mask) or field code (report), as written */
  std::string datei;   /* 8 characters, blank: none */
  std::string name;    /* field or variable name, trailing blanks removed */
  int datei_nr = 0;    /* logical file number, 0 none */
  int versatz = 0;     /* C-structure offset of a numeric field */
  std::string bild;    /* the picture */
  char typ = 'N';      /* data type A, D, N */
  int laenge = 0;
};

bool mit_datei(const Feld& f) { return !ist_leer(f.datei); }
bool mit_name(const Feld& f) { return !f.name.empty(); }

/* ------------------------------------------------------------ pictures */

/* The data type by the picture and the date rules of the program. */
void bild_ausrichten(Feld& f, Zustand& g) {
  const char erstes = f.bild.empty() ? ' ' : f.bild[0];
  f.typ = erstes == '&' ? 'A' : (erstes == '^' && !(f.art == 'S' && !f.bericht)) ? 'D' : 'N';
  if (f.typ != 'D') return;
  if (f.laenge == 8 && option(12, g) == '3') {
    f.bild = "^^^^.^^.^^";
    return;
  }
  for (char& c : f.bild) {
    if (c == '.') c = option(13, g);
  }
}

/* ------------------------------------------------------------ file fields */

/* The field number of a field in its file description; -1 when missing. */
int feldnummer(const std::string& datei, const std::string& name, std::string* satz, Zustand& g) {
  if (!dlib_lesen(datei, name, satz, g)) return -1;
  return zahl_bei(*satz, 28, 3);
}

/* The offset of a numeric field of a C-structure file: the size of its C
** type less its length. */
int cstruktur_versatz(const std::string& satz, int datei_nr, Zustand& g) {
  if (datei_nr < 1 || g.dateien[static_cast<size_t>(datei_nr - 1)].art != 'C' || satz[34] != 'N') return 0;
  const std::string text = satz.substr(61);
  int groesse = 0;
  if (text.rfind("INTTYPE", 0) == 0) groesse = 6;
  if (text.rfind("LONGTYPE", 0) == 0) groesse = 12;
  if (text.rfind("FLOATTYPE", 0) == 0) groesse = 9;
  if (text.rfind("DOUBLETYPE", 0) == 0 || text.rfind("DECIMALTYPE", 0) == 0) groesse = 15;
  return groesse == 0 ? 0 : groesse - zahl_bei(satz, 35, 3);
}

/* The logical number of the field's file; -1 when refused. */
int datei_holen(Feld& f, Zustand& g) {
  f.datei_nr = datei_nummer(f.datei, g);
  if (f.datei_nr < 0) return -1;
  datei_markieren(f.datei_nr, 1, g);
  return f.datei_nr;
}

/* The file field with its reference and description record; its number
** is -1 when refused. */
Dateifeld dateifeld_holen(const Feld& f, Zustand& g) { return dateifeld(0, f.datei, auffuellen(f.name, 20), g); }

/* ------------------------------------------------------------ descriptors */

/* The found key of a file field as units and tens digit; -1 on a missing
** description. */
int schluessel_suchen(Feld& f, char* einer, char* zehner, Zustand& g) {
  std::string satz;
  const int nr = feldnummer(f.datei, f.name, &satz, g);
  if (nr < 0) return dateibeschreibung_fehlt(f.datei, g);
  const int k = erster_schluessel(f.datei, nr, g);
  *einer = static_cast<char>('0' + k % 10);
  *zehner = k >= 10 ? static_cast<char>('0' + k / 10) : ' ';
  return 1;
}

char art_spalte(const Feld& f, Zustand& g) {
  const std::string& s = f.s;
  char k = f.art;
  if (g.z.windows) {
    if (k == 'L' && s[150] == 'L') k = 'I';
    return k;
  }
  if (k == 'E') return mit_datei(f) ? 'D' : mit_name(f) ? 'H' : 'M';
  if (k == 'O' || k == 'T') return 'H';
  return k;
}

/* Column 12 of a radio button or check box: the style of its box, or of
** the window colour. */
char anzeige_spalte(const Feld& f, Zustand& g) {
  const std::string& s = f.s;
  if (!g.z.windows || (f.art != 'R' && f.art != 'C')) return s[48];
  const char stil = box_stil(zahl_bei(s, 5, 2), zahl_bei(s, 208, 3), g);
  if (stil != 0) return stil;
  static const char kFarben[] = "NDIMSEU";
  const int farbe = maske.fensterfarbe;
  return farbe >= 1 && farbe <= 7 ? kFarben[farbe - 1] : s[48];
}

int makro_nr(const std::string& s, size_t pos, int* fehler, Zustand& g) {
  const int n = macro_nummer(stelle(s, pos, 32), g);
  if (n < 0) *fehler = -1;
  return n < 0 ? 0 : n;
}

/* The descriptor of a mask field: what the generated program knows of it
** (its macros, file and key) to the shared descriptor. */
int maskenfeld_deskriptor(Feld& f, std::string* d, Zustand& g) {
  const std::string& s = f.s;
  Deskriptorangaben a;
  a.laenge = s.substr(40, 5);
  a.art = art_spalte(f, g);
  a.anzeige = anzeige_spalte(f, g);
  a.dateibindung = in(f.art, "RCLE") && mit_datei(f);
  a.versatz = f.versatz;
  int fehler = 0;
  a.makro_vor = makro_nr(s, 64, &fehler, g);
  a.makro_nach = makro_nr(s, 96, &fehler, g);
  if (fehler < 0) return -1;
  a.typ = f.typ;
  a.datei_nr = f.datei_nr;
  a.schluessel_einer = s[63];
  a.schluessel_zehner = s[146];
  if (f.art == 'D' && s[63] == ' ' && schluessel_suchen(f, &a.schluessel_einer, &a.schluessel_zehner, g) < 0) return -1;
  a.bild = f.bild;
  *d = maskendeskriptor(s, a);
  return 1;
}

/* Extra data of a report field on Windows targets (after the picture). */
std::string bericht_zusatz(const std::string& s, Zustand& g) {
  const bool gesetzt = zahl_bei(s, 166, 4) != 0 || zahl_bei(s, 170, 4) != 0 || !ist_leer(s.substr(151, 15)) ||
                       s[174] == 'J' || s[175] == 'J';
  if (!g.z.windows || !gesetzt) return "";
  return ohne_endblanks(" " + s.substr(166, 4) + s.substr(170, 5) + (s[175] == 'J' ? "J" : "N") + s.substr(151, 15));
}

/* The descriptor of a report field. */
int berichtsdeskriptor(Feld& f, std::string* d, Zustand& g) {
  const std::string& s = f.s;
  std::string t(38, ' ');
  t.replace(0, 4, s.substr(5, 4));
  t.replace(4, 13, s.substr(40, 13));
  t[17] = s[4];
  const int hundert = s[3] == '1' ? 100 : s[3] == '2' ? 200 : 0;
  t.replace(18, 3, ziffern(hundert + zahl_bei(s, 208, 3), 3));
  t.replace(21, 6, s.substr(57, 6));
  if (f.versatz != 0) t.replace(21, 2, ziffern(f.versatz, 2));
  if (in(f.art, "RCLE") && mit_datei(f)) t[26] = 'D';
  t[27] = s[63];
  char zehner = ' ';
  if (mit_datei(f) && mit_name(f) && s[63] == ' ' && schluessel_suchen(f, &t[27], &zehner, g) < 0) return -1;
  t[28] = s[128];
  int fehler = 0;
  t.replace(29, 3, ziffern(makro_nr(s, 64, &fehler, g), 3));
  if (fehler < 0) return -1;
  t.replace(32, 3, s.substr(148, 3));
  t[35] = f.typ;
  t.replace(36, 2, s.substr(132, 2));
  *d = t + f.bild + bericht_zusatz(s, g);
  return 1;
}

/* ------------------------------------------------------------ control attributes */

void control_attribute(const Feld& f, const std::string& feldtabelle, Zustand& g) {
  const std::string& s = f.s;
  const bool attribute = s[149] == 'A';
  if (!g.z.windows || !(in(f.art, "RCBOTPLE") || attribute)) return;
  std::string text = ohne_endblanks(in(f.art, "LEOT") || attribute ? s.substr(150, 58) : s.substr(148, 60));
  __gross(text.data());
  if (f.art == 'T') text = auffuellen(text, std::max<size_t>(37, text.size()));
  if (in(f.art, "BPRC") && !attribute && !text.empty()) {
    mc::button_bilder_merken(g, text);
    text = ohne_endblanks(s.substr(148, 60));
  }
  z("buttatt" + feldtabelle + "[" + zahl(f.index) + "]=\"" + c_literal(text) + "\";", g);
}

/* ------------------------------------------------------------ bindings */

/* A helper variable named in the field, with its index as C index; -1
** after a reported dimension conflict or a refused name. */
int hilfsvariable(const Feld& f, std::string* ref, Zustand& g) {
  std::string name = f.name, index;
  const size_t klammer = name.find('(');
  if (klammer != std::string::npos) {
    std::string innen = name.substr(klammer + 1);
    innen = innen.substr(0, innen.find(')'));
    name = ohne_endblanks(name.substr(0, klammer));
    size_t p = 0;
    for (size_t komma; (komma = innen.find(',', p)) != std::string::npos; p = komma + 1) {
      index += "[" + innen.substr(p, komma - p) + "]";
    }
    index += "[" + innen.substr(p) + "]";
  }
  HvarAnfrage hv;
  hv.art = f.typ == 'A' ? 1 : 2;
  hv.laenge = f.laenge + 1;
  hv.feld = index.empty() ? -1 : 0;
  if (hvar_nummer(gross(name), hv, g) < 0) return -1;
  const bool dimensioniert = hv.feld != -1;
  if (index.empty() == dimensioniert) {
    const int nr = index.empty() ? 143 : 139;
    return programmfehler(std::string(mc::compiler_fehlertext(nr)) + ": " + gross(name), g);
  }
  *ref = hv.c_name + index;
  return 1;
}

std::string maskenvariable_name(const Feld& f) {
  return "m" + ziffern(maske.nummer, 3) + "_" + f.s.substr(9, 3);
}

int maskenvariable(const Feld& f, std::string* v, Zustand& g) {
  *v = maskenvariable_name(f);
  const int art = f.typ == 'A' ? 1 : 2;
  const int laenge = g.z.windows && in(f.art, "BPT") ? 999 : f.laenge + 1;
  int kleinste = 0;
  if (f.art == 'M') kleinste = 1 + std::atoi(ohne_endblanks(f.s.substr(148, 60)).c_str());
  return maskvar_nummer(*v, art, laenge, kleinste, f.s, g);
}

/* The IN record of the field: its text at 40-167, "" without one. */
std::string inhalt(const Feld& f, Zustand& g) {
  std::string satz;
  if (!pbes_lesen(maske.nummer, "IN", zahl_bei(f.s, 5, 2), zahl_bei(f.s, 208, 3), &satz, g)) return "";
  return ohne_endblanks(satz.substr(40, 128));
}

/* A string variable named by a text, registered; "" when refused. */
std::string stringvariable(const std::string& name, Zustand& g) {
  HvarAnfrage hv;
  hv.art = 1;
  if (hvar_nummer(gross(name), hv, g) < 0) return "";
  return hv.c_name;
}

/* The item list of a list or combo box to the side table. */
int listenbezug(const Feld& f, const std::string& t, std::string* zeile, Zustand& g) {
  const std::string liste = inhalt(f, g);
  if (liste.empty()) return 1;
  const std::string l = stringvariable(liste, g);
  if (l.empty()) return -1;
  *zeile += " __feld_bezug(feldatt" + t + "," + zahl(f.index) + "," + l + "->p);";
  return 1;
}

/* The value of a check box or radio button to the side table. */
int ankreuzwert_generieren(const Feld& f, const std::string& t, std::string* zeile, Zustand& g) {
  const std::string wert = inhalt(f, g);
  const std::string vorn = " __feld_bezug(feldatt" + t + "," + zahl(f.index) + ",";
  if (wert.empty()) {
    *zeile += vorn + "(void *)0);";
  } else if (wert.back() == '$') {
    const std::string r = stringvariable(wert, g);
    if (r.empty()) return -1;
    *zeile += vorn + r + ");";
  } else {
    std::string q = "\"" + c_literal(wert) + "\"";
    if (text_konstante(5, q, g) < 0) return -1;
    const std::string v = "m" + ziffern(maske.nummer, 3) + "_" + zahl(f.index);
    *zeile += " { static struct string " + v + "={0,0,\"\"}; " + v + ".p=" + q + "; " + v + ".len=" + v +
              ".max=strlen(" + q + "); __feld_bezug(feldatt" + t + "," + zahl(f.index) + ",&" + v + "); }";
  }
  return 1;
}

bool systemfeld_bindung(const std::string& name, std::string* b) {
  static const struct {
    const char* name;
    const char* bindung;
  } kSystem[] = {{"PAGE", "(char *)&zo_page;"},      {"LINES", "(char *)&zo_line;"},
                 {"DATE$", "(char *)(date1);"},       {"DATEG$", "(char *)(date2);"},
                 {"DATEG8$", "(char *)(dateg8);"},    {"TIME$", "(char *)(e_time);"}};
  for (const auto& s : kSystem) {
    if (name == s.name) {
      *b = s.bindung;
      return true;
    }
  }
  return false;
}

/* The binding of a helper variable; a check box or radio button first
** gets its "__laenge" line. */
int hilfsbindung(const Feld& f, std::string* b, Zustand& g) {
  std::string r;
  if (hilfsvariable(f, &r, g) < 0) return -1;
  if (f.typ != 'A') {
    *b = "(char *)&" + r + ";";
  } else if (!f.bericht && in(f.art, "BRCPLE")) {
    if (in(f.art, "RC")) z("__laenge(" + r + ",1);", g);
    *b = "(char *)" + r + ";";
  } else {
    *b = "(char *)(" + r + ");";
  }
  return 1;
}

/* The binding expression of a field (after "="), with its side-table
** registration appended; -1 on a failure. */
int bindung(Feld& f, const std::string& t, std::string* b, Zustand& g) {
  /* an edit control of a character-mode program is an ordinary field; the
  ** one bound to nothing is a mask field (its descriptor says M), so it
  ** gets the mask variable an M field gets */
  const bool zeichenmodus_maske = !g.z.windows && f.art == 'E' && !mit_datei(f) && !mit_name(f);
  const char k = zeichenmodus_maske ? 'M' : f.art;
  if (f.bericht) {
    if (in(k, "SZXIA") && mit_datei(f)) {
      const Dateifeld d = dateifeld_holen(f, g);
      if (d.nummer < 0) return -1;
      *b = d.c_name + "->p;";
      return 1;
    }
    if (in(k, "SZXIA")) return hilfsbindung(f, b, g);
    if (!mit_datei(f) && !in(k, "BRPLC") && systemfeld_bindung(gross(f.name), b)) return 1;
  }
  if (k == 'D' || (in(k, "BPRLETC") && mit_datei(f) && mit_name(f))) {
    const Dateifeld d = dateifeld_holen(f, g);
    if (d.nummer < 0) return -1;
    if (f.versatz != 0) {
      *b = d.c_name + "->p+" + zahl(f.versatz) + ";";
    } else {
      *b = k == 'D' ? d.c_name + "->p;" : "(char *)" + d.c_name + ";";
    }
  } else if (k == 'H' || (in(k, "BPRLEOTC") && mit_name(f) && !mit_datei(f))) {
    if (hilfsbindung(f, b, g) < 0) return -1;
  } else if (k == 'M' || (in(k, "BPT") && !mit_datei(f) && !mit_name(f))) {
    std::string v;
    if (maskenvariable(f, &v, g) < 0) return -1;
    *b = in(k, "BPT") ? "(char *)" + v + ";" : v + "->p;";
  } else if (k == 'S' && !f.bericht) {
    *b = f.laenge == 8 ? "sysdat8;" : "sysdat;";
  } else {
    /* a control bound to nothing: no variable */
    *b = "(char *)0;";
    return 1;
  }
  if (f.bericht) return 1;
  const bool dateibindung = k == 'D' || (mit_datei(f) && mit_name(f));
  const bool hilfe_text = !mit_datei(f) && mit_name(f) && f.typ == 'A';
  if (k == 'L' && (dateibindung || hilfe_text)) return listenbezug(f, t, b, g);
  if (in(k, "CR") && (dateibindung || hilfe_text)) return ankreuzwert_generieren(f, t, b, g);
  return 1;
}

/* ------------------------------------------------------------ one field */

int feld_vorbereiten(Feld& f, Zustand& g) {
  const std::string& s = f.s;
  f.art = s[47];
  f.datei = s.substr(12, 8);
  f.name = ohne_endblanks(s.substr(20, 20));
  f.laenge = zahl_bei(s, 40, 3);
  const bool dateifeld_art = f.bericht ? mit_datei(f) : (f.art == 'D' || (in(f.art, "BPRLEC") && mit_datei(f)));
  if (dateifeld_art && datei_holen(f, g) < 0) return -1;
  const bool struktur = f.art == 'D' || (in(f.art, "BPRLEC") && mit_datei(f) && mit_name(f)) ||
                        (f.bericht && mit_datei(f) && mit_name(f));
  if (struktur && mit_name(f)) {
    const Dateifeld d = dateifeld_holen(f, g);
    if (d.nummer < 0) return -1;
    f.versatz = cstruktur_versatz(d.satz, f.datei_nr, g);
  }
  return 1;
}

/* The master-data key: a field of the master-data file whose field number
** is the key field. */
void stammfeld_pruefen(const Feld& f, Zustand& g) {
  if (!maske.stamm || f.datei_nr != maske.stamm_datei || f.datei_nr == 0 || !mit_name(f)) return;
  std::string satz;
  if (feldnummer(f.datei, f.name, &satz, g) == maske.stamm_feld) maske.stamm_index = f.index;
}

int berichtsfeld_zaehlen(const Feld& f, const std::string& d) {
  if (in(f.art, "SZ")) ++maske.summen;
  if (f.art == 'X') ++maske.x;
  if (f.art == 'I') ++maske.i;
  if (f.art == 'A') ++maske.a;
  if (d.size() > 12 && d[12] == 'J') ++maske.gruppen;
  return 1;
}

/* The picture line of a report field: its block line. */
std::string berichtszeile(const Feld& f, Zustand& g) {
  return dreiteil_lesen(
             Satzkey{.nummer = ziffern(maske.nummer, 3), .typ = std::string(1, f.s[4]) + "1", .sub = f.s.substr(5, 2)}, g)
      .text;
}

int feld_schreiben(Feld& f, const std::string& t, Zustand& g) {
  if (feld_vorbereiten(f, g) < 0) return -1;
  if (f.bericht) {
    const int spalte = (f.s[3] == '1' ? 100 : f.s[3] == '2' ? 200 : 0) + zahl_bei(f.s, 208, 3);
    f.bild = feldbild(berichtszeile(f, g), spalte, f.laenge);
  } else {
    const int zeile = zahl_bei(f.s, 5, 2);
    if (zeile >= 1 && zeile < static_cast<int>(maske.zeile.size())) {
      f.bild = feldbild(maske.zeile[static_cast<size_t>(zeile)], zahl_bei(f.s, 208, 3), f.laenge);
    }
  }
  /* in the report's own function (a mask of the same number meets the
  ** report's records too, and leaves them out) */
  if (f.bericht && maske.bericht) {
    const char erstes = f.bild.empty() ? ' ' : f.bild[0];
    if (!reportfeld_passt(maske.nummer, f.s, f.bild, erstes == '&' ? 'A' : erstes == '^' ? 'D' : 'N', g)) return 1;
  }
  if (f.bild.empty()) return 1;
  bild_ausrichten(f, g);
  std::string d;
  if ((f.bericht ? berichtsdeskriptor(f, &d, g) : maskenfeld_deskriptor(f, &d, g)) < 0) return -1;
  const std::string tabelle = f.bericht ? "repatt" : "feldatt" + t;
  z("{ static char d[]=\"" + c_literal(d) + "\";", g);
  z("  " + tabelle + "[" + zahl(f.index) + "]=d; }", g);
  if (f.bericht) berichtsfeld_zaehlen(f, d);
  if (!f.bericht) control_attribute(f, t, g);
  std::string b;
  if (bindung(f, t, &b, g) < 0) return -1;
  z((f.bericht ? "repvar[" : "feldvar" + t + "[") + zahl(f.index) + "]=" + b, g);
  if (!f.bericht) stammfeld_pruefen(f, g);
  return 1;
}

}  // namespace

int feldbeschreibungen_generieren(int nummer, Zustand& g) {
  const std::string t = zahl(nummer);
  const std::vector<std::string> felder = pbes_feldsaetze(nummer, g);
  maske.felder = static_cast<int>(felder.size());
  int c = 0;
  for (const std::string& s : felder) {
    Feld f;
    f.s = s;
    f.bericht = s.compare(3, 2, "AT") != 0;
    f.index = ++c;
    if (feld_schreiben(f, t, g) < 0) return -1;
  }
  if (maske.bericht) {
    z("rfeldmax=" + zahl(c) + ";", g);
    return 1;
  }
  if (c == 0) {
    z("feldmax=0; feldmax1=0;", g);
  } else {
    z("feldmax=" + zahl(c) + "; feldmax1=feldmax;", g);
    z("feldattmax=" + zahl(c) + "+addfields;", g);
  }
  return 1;
}

char box_stil(int zeile, int spalte, Zustand& g) {
  for (std::string s : pbes_typ_saetze(maske.nummer, "KT", g)) {
    const bool alt = !std::isdigit(static_cast<unsigned char>(s[48]));
    const int oben = zahl_bei(s, 40, 2);
    const int links = alt ? zahl_bei(s, 42, 2) : zahl_bei(s, 42, 3);
    const int unten = alt ? zahl_bei(s, 44, 2) : zahl_bei(s, 45, 2);
    const int rechts = alt ? zahl_bei(s, 46, 2) : zahl_bei(s, 47, 3);
    if (oben <= zeile && unten >= zeile && links <= spalte && rechts >= spalte) return alt ? s[48] : s[50];
  }
  return 0;
}

}  // namespace gen
