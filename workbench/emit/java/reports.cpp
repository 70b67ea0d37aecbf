/*
** The reports of a Java program class: per report a method __rep + R that
** hands a ZolmReport object the report's block lines, one attribute line
** per report field and the report's settings, and starts it; and the
** dispatcher __rprt that selects a report by its ordinal.
**
** A field's attribute is a descriptor of fixed columns (position, kind,
** block, column, key and macro numbers, data type) followed by its picture
** as it stands in the block line. Descriptors and block texts are escaped
** for Java literals.
*/
#include <algorithm>
#include <cstring>

#include "workbench/codegen/description.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/masktexts.h"
#include "workbench/codegen/records.h"
#include "workbench/emit/java/jprog.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/compiler.h"

namespace gen {

namespace {

void z(const std::string& text, Zustand& g) { zeile_schreiben(text, g); }
bool in(char c, const char* menge) { return c != 0 && std::strchr(menge, c) != nullptr; }

int java_systemfeld(const std::string& name20) {
  for (const char* n : {"PAGE", "LINES", "DATE$", "DATEG$", "DATEG8$", "TIME$"}) {
    if (name20 == auffuellen(n, 20)) return 1;
  }
  return 0;
}

void blockzeilen(int anzahl, char block, int nummer, Zustand& g) {
  for (int i = 1; i <= anzahl; ++i) {
    const Dreiteil d =
        dreiteil_lesen(Satzkey{.nummer = ziffern(nummer, 3), .typ = std::string(1, block) + "1", .sub = ziffern(i, 2)}, g);
    if (!reportzeile_passt(nummer, block, i, d, g)) continue;
    std::string text = d.text;
    for (char& c : text) {
      if (c == '\r') c = 26;
    }
    c_text(0, text, g);
    java_text(text, g);
    for (char& c : text) {
      if (c == 12) c = 6;
      if (c == 26) c = 30;
    }
    const std::string kopf = "   report.addText(\"" + std::string(1, block) + ziffern(i, 2) + "\"";
    z(ohne_endblanks(text).empty() ? kopf + ");" : kopf + "+ zolm.getString(\"" + text + "\"));", g);
  }
}

/* The block line of a report field. */
std::string blockzeile(const std::string& s, int nummer, Zustand& g) {
  return dreiteil_lesen(Satzkey{.nummer = ziffern(nummer, 3), .typ = std::string(1, s[4]) + "1", .sub = s.substr(5, 2)}, g)
      .text;
}

/* The first key of the file whose segments list the field; -1 when the
** field has no description. */
int schluessel_suchen(const std::string& datei, const std::string& feld, Zustand& g) {
  std::string satz;
  if (!dlib_lesen(datei, feld, &satz, g)) return -1;
  return erster_schluessel(datei, zahl_bei(satz, 28, 3), g);
}

/* The picture and data type of a report field; a field without a fitting
** picture is reported (reportfeld_passt). */
void bild(const std::string& s, int nummer, std::string* b, char* typ, Zustand& g) {
  const std::string zeile = blockzeile(s, nummer, g);
  const int spalte = (s[3] == '1' ? 100 : s[3] == '2' ? 200 : 0) + zahl_bei(s, 208, 3);
  const int laenge = zahl_bei(s, 40, 3);
  const char c = spalte >= 1 && static_cast<size_t>(spalte) <= zeile.size() ? zeile[static_cast<size_t>(spalte - 1)] : ' ';
  *typ = c == '&' ? 'A' : c == '^' ? (s[47] == 'S' ? 'N' : 'D') : 'N';
  *b = spalte >= 1 ? feldbild(zeile, spalte, laenge) : std::string();
  reportfeld_passt(nummer, s, *b, *typ, g);
  if (*typ == 'D') {
    for (char& x : *b) {
      if (x == '.') x = option(13, g);
    }
    if (laenge == 8 && option(12, g) == '3') *b = "^^^^.^^.^^";
  }
  if (g.dezimalpunkt != '.' && !b->empty() && ((*b)[0] == '#' || (*b)[0] == '$')) {
    for (char& x : *b) x = x == ',' ? '.' : x == '.' ? ',' : x;
  }
}

/* The descriptor of a report field; -1 on a missing file description. */
int deskriptor(const std::string& s, int nummer, std::string* d, Zustand& g) {
  std::string t(38, ' ');
  t.replace(0, 4, s.substr(5, 4));
  t.replace(4, 24, s.substr(40, 24));
  const char art = s[47];
  t[11] = art != 'D' && java_systemfeld(s.substr(20, 20)) ? 'O' : art;
  std::string b;
  char typ;
  bild(s, nummer, &b, &typ, g);
  if (art == 'S' && !b.empty() && b[0] == '^') t[13] = 'N';
  t[17] = s[4];
  t.replace(18, 3, ziffern((s[3] == '1' ? 100 : s[3] == '2' ? 200 : 0) + zahl_bei(s, 208, 3), 3));
  if (art == 'D' && s[63] == ' ') {
    const int k = schluessel_suchen(s.substr(12, 8), s.substr(20, 20), g);
    if (k < 0) return dateibeschreibung_fehlt(s.substr(12, 8), g);
    t[27] = static_cast<char>('0' + k % 10);
  }
  t[28] = s[128];
  const int m = macro_nummer(s.substr(64, 32), g);
  if (m < 0) return -1;
  t.replace(29, 3, ziffern(m, 3));
  t.replace(32, 3, s.substr(148, 3));
  t[35] = typ;
  t.replace(36, 2, s.substr(132, 2));
  t += b;
  const bool zusatz = zahl_bei(s, 166, 4) != 0 || zahl_bei(s, 170, 4) != 0 || !ist_leer(s.substr(151, 15)) ||
                      s[174] == 'J' || s[175] == 'J' || s[176] == 'J';
  if (zusatz) {
    t = ohne_endblanks(t + " " + s.substr(166, 4) + s.substr(170, 5) + (s[175] == 'J' ? "J" : "N") +
                       (s[176] == 'J' ? "J" : "N") + s.substr(151, 15));
  }
  *d = t;
  return 1;
}

/* A string variable named by the field's IN record: the list variable of a
** list box, the caption of a check box or radio button that ends in "$". */
int inhalt_registrieren(const std::string& s, int nummer, Zustand& g) {
  const char art = s[47];
  if (art != 'L' && art != 'C' && art != 'R') return 1;
  std::string satz;
  if (!pbes_lesen(nummer, "IN", zahl_bei(s, 5, 2), zahl_bei(s, 208, 3), &satz, g)) return 1;
  std::string text = ohne_endblanks(satz.substr(40, 128));
  text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
  if (text.empty() || (art != 'L' && text.back() != '$')) return 1;
  HvarAnfrage hv;
  hv.art = 1;
  return hvar_nummer(gross(text), hv, g) < 0 ? -1 : 1;
}

/* The registrations that declare the field's storage; -1 on a refusal. */
int registrieren(const std::string& s, char typ, int nummer, Zustand& g) {
  if (inhalt_registrieren(s, nummer, g) < 0) return -1;
  const char art = s[47];
  const std::string datei = s.substr(12, 8);
  std::string name = ohne_endblanks(s.substr(20, 20));
  if (art == 'D' || (!ist_leer(datei) && in(art, "BPRLETC"))) {
    const int nr = datei_nummer(datei, g);
    if (nr < 0) return -1;
    datei_markieren(nr, 1, g);
    return dateifeld(0, datei, auffuellen(name, 20), g).nummer < 0 ? -1 : 1;
  }
  if (!ist_leer(datei) || !in(art, "HSZXIA") || name.empty()) return 1;
  std::string index;
  const size_t klammer = name.find('(');
  if (klammer != std::string::npos) {
    index = name.substr(klammer);
    name = ohne_endblanks(name.substr(0, klammer));
  }
  HvarAnfrage hv;
  hv.art = typ == 'A' ? 1 : 2;
  hv.laenge = zahl_bei(s, 40, 3) + 1;
  hv.feld = index.empty() ? -1 : 0;
  if (hvar_nummer(gross(name), hv, g) < 0) return -1;
  if (index.empty() == (hv.feld != -1)) {
    return programmfehler(std::string(mc::compiler_fehlertext(index.empty() ? 143 : 139)) + ": " + gross(name), g);
  }
  return 1;
}

int report_schreiben(int nummer, Zustand& g) {
  z(" { ZolmReport report = new ZolmReport(e_progname,this,zolm,zolmmain,zolmSubProg.id,\"" + zahl_text(nummer) + "\");", g);
  const Satzkey rr_key{.nummer = ziffern(nummer, 3), .typ = "RR"};
  if (pbes_satz_lesen(rr_key, g) < 0) {
    pbes_satzfehler(rr_key, g);
    return -1;
  }
  const std::string rr = auffuellen(g.rr_satz, kPbesSatz);
  const struct {
    char block;
    size_t pos;
  } kBloecke[] = {{'K', 74}, {'D', 82}, {'W', 78}, {'E', 80}, {'F', 76}};
  for (const auto& b : kBloecke) blockzeilen(zahl_bei(rr, b.pos, 2), b.block, nummer, g);
  for (const std::string& satz : pbes_feldsaetze(nummer, g)) {
    const std::string s = auffuellen(satz, kPbesSatz);
    if (s.compare(3, 2, "AT") == 0) continue;
    if (macro_nummer(s.substr(64, 32), g) < 0 || macro_nummer(s.substr(96, 32), g) < 0) return -1;
    std::string d;
    if (deskriptor(s, nummer, &d, g) < 0) return -1;
    const std::string datei = ohne_endblanks(s.substr(12, 8));
    const std::string name = (datei.empty() ? "" : datei + ".") + ohne_endblanks(s.substr(20, 20));
    z("   report.addAttribut(\"" + java_maskiert(d) + "\",\"" + java_maskiert(name) + "\");", g);
    if (registrieren(s, d[35], nummer, g) < 0) return -1;
  }
  z("   zolmmain.zo_rep_lg = " + zahl_text(zahl_bei(rr, 40, 2)) + ";", g);
  z("   zolmmain.e_rep_br = " + zahl_text(zahl_bei(rr, 42, 3)) + ";", g);
  std::string zeile = "   report.start(";
  const std::string titel = rr.substr(54, 20);
  if (ist_leer(titel)) {
    zeile += "\"\",";
  } else {
    HvarAnfrage hv;
    hv.art = 1;
    if (hvar_nummer(gross(ohne_endblanks(titel)), hv, g) < 0) return -1;
    zeile += hv.c_name + ",";
  }
  const std::string datei = rr.substr(45, 8);
  if (ist_leer(datei)) {
    zeile += "null,0,descending);";
  } else {
    const int nr = datei_nummer(datei, g);
    if (nr < 0) return -1;
    datei_markieren(nr, 1, g);
    const char zehner = rr[84] >= '1' && rr[84] <= '9' ? rr[84] : '0';
    const char einer = rr[53] >= '0' && rr[53] <= '9' ? rr[53] : '0';
    zeile += "I_" + gross(ohne_endblanks(datei)) + "," + zahl_text((zehner - '0') * 10 + (einer - '0')) + ",descending);";
  }
  z(zeile, g);
  return 1;
}

}  // namespace

int java_reports(Zustand& g) {
  if (g.reports.empty()) return 1;
  if (option(20, g) == 'J' && g.modus == kGenerieren) gen_protokoll("Generieren Reports", g);
  for (int nummer : g.reports) {
    z("", g);
    z(" private void __rep" + zahl_text(nummer) + "(int descending)", g);
    report_schreiben(nummer, g);
    z(" }", g);
  }
  z("", g);
  z(" private void __rprt(int nr,int descending)", g);
  z(" { switch(nr)", g);
  z("   {", g);
  for (size_t r = 1; r <= g.reports.size(); ++r) {
    z("     case " + zahl_text(static_cast<long>(r)) + ": __rep" + zahl_text(g.reports[r - 1]) + "(descending); return;", g);
  }
  z("     default: return;", g);
  z("   }", g);
  z(" }", g);
  return 1;
}

}  // namespace gen
