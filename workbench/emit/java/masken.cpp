/*
** The masks of a Java program class: per mask the method __maske + N that
** builds the ZolmMask object (boxes, texts, one field line per field) and
** starts it, __setValue + N that stores a text into a field and
** __display + N that shows the field values; then the shared dispatch
** methods.
**
** Method: one walk over the mask's AT records in sequence order serves
** both passes. Pass 0 only counts (and registers the names the fields
** use, as the class head needs the count before anything of the mask is
** written); pass 1 writes the field lines into the class and collects the
** cases of __setValue + N and __display + N, which follow the mask method.
** The cases are kept in memory, not in temporary files, so nothing can be
** left behind by a failed run.
**
** Every text placed into a Java literal is escaped (a backslash before a
** double quote and a backslash); texts the user sees go through java_text
** and are fetched with zolm.getString.
*/
#include <cstdio>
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
#include "workbench/macrocomp/state.h"
#include "platform/oemtext.h"
#include "zolm.h"

namespace gen {

namespace {

void z(const std::string& text, Zustand& g) { zeile_schreiben(text, g); }
// The null test comes first because strchr also finds the terminating zero of menge, so a zero
// character would otherwise count as a member of any set.
bool in(char c, const char* menge) { return c != 0 && std::strchr(menge, c) != nullptr; }
std::string wirft(Zustand& g) { return g.z.zweischicht ? " throws Exception" : ""; }

// Used for numbers in generated calls: %g drops a trailing fraction, so 3.0 becomes "3". It keeps
// six significant digits, and from 1000000 on it would switch to the form "1e+06".
std::string g_zahl(double d) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", d);
  return b;
}

/* What the field pass of the current mask produces. */
struct Maskenpass {
  int nummer = 0;
  int stamm_datei = 0;   /* SV file number, 0 none */
  int stamm_feld = 0;    /* its key field */
  int stamm_ordinal = -1; /* the AT field that is the key field */
  Maskentabelle tabelle; /* the mask's lines */
  std::vector<std::string> setvalue, display;
};
// Shared by nearly all helpers below, so only one mask can be worked on at a time. maske_schreiben
// replaces it at the start of each mask; java_maskenfelder sets only the number and relies on the
// table that zeilen_lesen has loaded.
Maskenpass mp;

/* One AT record and what its line is made of. */
struct Feld {
  // Padded to kPbesSatz by java_maskenfelder, which is why the helpers may index fixed positions
  // without a length test.
  std::string s;
  // Starts at 1 and is the case number in both generated methods. A record skipped for lack of a
  // picture still uses up its number, so the numbers can have gaps.
  int k = 0;         /* ordinal among the AT records */
  char art = ' ';
  std::string datei; /* 8 characters */
  std::string name;  /* trimmed */
  char typ = 'N';
  std::string bild;
  bool dateifeld = false, hilfsvariable = false, maskenvariable = false;
  // A Java expression without the index; the generated code must append suffix where a single
  // element is meant.
  std::string x;         /* value expression */
  std::string suffix;    /* index suffix of a subscripted helper variable */
  std::string indexziffern;
  std::string bindename; /* the name written into the field line */
  int dateinr = 0, feldnr = 0, hvnr = 0;
  std::string dsatz;     /* the file-description record of a file field */
  std::string attribute;
  std::string in_text;   /* IN record text, trimmed */
  std::string beschriftung;
  std::string hilfe;
};

bool mit_datei(const Feld& f) { return !ist_leer(f.datei); }

/* The picture and data type of a field; false when its column shows no
** picture character. */
bool bild_lesen(Feld& f, Zustand& g) {
  // Row and column in the record count from 1. Both are checked against the loaded table before
  // any access, so a field outside the mask is skipped and not read past the end of a line.
  const int zeile = zahl_bei(f.s, 5, 2), spalte = zahl_bei(f.s, 208, 3);
  if (zeile < 1 || zeile >= static_cast<int>(mp.tabelle.zeile.size()) || spalte < 1) return false;
  const std::string& l = mp.tabelle.zeile[static_cast<size_t>(zeile)];
  if (static_cast<size_t>(spalte) > l.size() || !bildzeichen(l[static_cast<size_t>(spalte - 1)])) return false;
  const char c = l[static_cast<size_t>(spalte - 1)];
  // The picture character under the field decides the type: '&' gives alphanumeric, '^' a date,
  // everything else a number. For kind S a '^' counts as a number, which keeps its picture out of
  // the date separator change below.
  f.typ = c == '&' ? 'A' : c == '^' ? (f.art == 'S' ? 'N' : 'D') : 'N';
  f.bild = feldbild(l, spalte, zahl_bei(f.s, 40, 3));
  if (f.typ == 'D') {
    // Dates are drawn with dots in the mask; the user's separator from option 13 takes their
    // place.
    for (char& b : f.bild) {
      if (b == '.') b = option(13, g);
    }
  }
  // Comma and dot change places in one step per character, so no character is swapped twice:
  // "#,###.##" becomes "#.###,##". Only pictures that begin with '$' or '#' are touched.
  if (g.dezimalpunkt != '.' && !f.bild.empty() && (f.bild[0] == '$' || f.bild[0] == '#')) {
    for (char& b : f.bild) b = b == ',' ? '.' : b == '.' ? ',' : b;
  }
  return true;
}

/* A helper variable of the field; -1 after a reported conflict. */
int hilfsvariable_holen(Feld& f, Zustand& g) {
  std::string name = f.name;
  // For kind O a bracket belongs to the name and is not read as a subscript.
  const size_t klammer = f.art == 'O' ? std::string::npos : name.find('(');
  if (klammer != std::string::npos) {
    std::string innen = name.substr(klammer + 1);
    innen = innen.substr(0, innen.find(')'));
    name = ohne_endblanks(name.substr(0, klammer));
    // Turns the subscript into Java form: "ABC(1,2)" gives the name "ABC", the suffix "[1][2]"
    // and, from the loop below, the index digits "1". Only the first dimension counts for the
    // digits, and a variable as subscript, as in "ABC(I)", leaves them empty.
    f.suffix = "[";
    for (char c : innen) f.suffix += c == ',' ? std::string("][") : std::string(1, c);
    f.suffix += "]";
    for (char c : innen) {
      if (c == ',') break;
      if (c >= '0' && c <= '9') f.indexziffern += c;
    }
  }
  HvarAnfrage hv;
  hv.art = f.typ == 'A' ? 1 : 2;
  hv.laenge = zahl_bei(f.s, 40, 3) + 1;
  // Tells the lookup whether a subscript was written. After the call the same member says whether
  // the variable is dimensioned, and the check below depends on that answer.
  hv.feld = f.suffix.empty() ? -1 : 0;
  if (hvar_nummer(gross(name), hv, g) < 0) return -1;
  const bool dimensioniert = hv.feld != -1;
  // The two flags are equal exactly in the two conflicts: no subscript on a dimensioned variable
  // (text 143), or a subscript on one that is not dimensioned (text 139). Kind O is exempt, as its
  // name was never split.
  if (f.art != 'O' && f.suffix.empty() == dimensioniert) {
    const int nr = f.suffix.empty() ? 143 : 139;
    return programmfehler(std::string(mc::compiler_fehlertext(nr)) + ": " + gross(name), g);
  }
  f.x = hv.c_name;
  f.hvnr = std::atoi(hv.nummer_text());
  // Keeps the name as written, with its subscript, while x holds the bare variable.
  f.bindename = f.name;
  return 1;
}

/* A string helper variable named by a text; its expression, "" refused;
** its number in *nummer when asked for. */
std::string stringvariable(const std::string& name, Zustand& g, int* nummer = nullptr) {
  // The name is looked up in upper case as a string (art 1). Callers must test for the empty
  // result before they place it in generated code.
  HvarAnfrage hv;
  hv.art = 1;
  if (hvar_nummer(gross(name), hv, g) < 0) return "";
  if (nummer) *nummer = std::atoi(hv.nummer_text());
  return hv.c_name;
}

/* Category and value of the field; -1 on a refused name. */
int bindung(Feld& f, Zustand& g) {
  // The tests run from file field to helper variable to mask variable. Kind D always goes to the
  // file and H always to a helper variable, whatever the record holds; the controls are sorted by
  // whether file and name are filled.
  const char k = f.art;
  const bool name = !f.name.empty();
  if (k == 'D' || (in(k, "BPRLETC") && mit_datei(f) && name)) {
    f.dateifeld = true;
    f.dateinr = datei_nummer(f.datei, g);
    if (f.dateinr < 0) return -1;
    datei_markieren(f.dateinr, 1, g);
    const Dateifeld d = dateifeld(0, f.datei, auffuellen(f.name, 20), g);
    f.feldnr = d.nummer;
    if (f.feldnr < 0) return -1;
    f.x = d.c_name;
    f.dsatz = d.satz;
    // Gives a name such as "KUNDE.ORT", with the padding of the eight-character file name removed.
    f.bindename = ohne_endblanks(f.datei) + "." + f.name;
    return 1;
  }
  if (k == 'H' || (in(k, "BPRLEOTC") && !mit_datei(f) && name)) {
    f.hilfsvariable = true;
    return hilfsvariable_holen(f, g);
  }
  /* a control bound to nothing keeps its value in a mask variable, so its
  ** value, its __setValue case and its display have a place */
  if (k == 'M' || (in(k, "BPTLEOCRI") && !mit_datei(f) && !name)) {
    f.maskenvariable = true;
    // The name is built from the mask number and three characters of the record, so controls of
    // different masks get different variables.
    f.x = "m" + ziffern(mp.nummer, 3) + "_" + f.s.substr(9, 3);
    // Kinds B, P and T have no useful field length of their own and get 999; the others get their
    // length plus one.
    const int laenge = in(k, "BPT") ? 999 : zahl_bei(f.s, 40, 3) + 1;
    if (maskvar_nummer(f.x, f.typ == 'A' ? 1 : 2, laenge, 0, f.s, g) < 0) return -1;
    f.bindename = f.x;
    return 1;
  }
  if (k == 'S') {
    // A picture of ten characters has room for a four-digit year and takes sysdat8; shorter ones
    // take sysdat.
    f.x = f.bild.size() == 10 ? "zolm.sysdat8" : "zolm.sysdat";
    f.bindename = f.x;
  }
  return 1;
}

// Reads the free text whose layout depends on the kind; feldzeile later picks numbers out of it by
// position. Padding and upper case therefore have to be settled here.
void attribute_lesen(Feld& f, Zustand& g) {
  const std::string& s = f.s;
  const char k = f.art;
  if (in(k, "LEOT") || s[149] == 'A') {
    std::string t = s.substr(150, 58);
    // Positions 208 to 210 hold the column of the field, so the text of kind E continues behind
    // them at 211.
    if (k == 'E') t += s.substr(211, 20);
    t = ohne_endblanks(t);
    // Kind T is filled with blanks to at least 37 characters after the trimming, so that its
    // length does not shrink with empty trailing entries.
    if (k == 'T') t = auffuellen(t, std::max<size_t>(37, t.size()));
    __gross(t.data());
    f.attribute = t;
  } else if (in(k, "BPRC")) {
    f.attribute = ohne_endblanks(s.substr(148, 60));
    // Only the copy is put in upper case, for button_bilder_merken; the attribute itself keeps its
    // spelling and goes into the field line that way.
    std::string gross_text = f.attribute;
    __gross(gross_text.data());
    if (!gross_text.empty()) mc::button_bilder_merken(g, gross_text);
  }
}

/* The caption of a check box or radio button. */
int java_beschriftung(Feld& f, Zustand& g) {
  // The result is a Java expression in every case: an empty literal, the variable when the text
  // ends in '$', or a zolm.getString call. The text is escaped before java_text sees it, so what
  // it handles is what ends up in the literal.
  const std::string t = f.in_text;
  if (t.empty()) {
    f.beschriftung = "\"\"";
  } else if (t.back() == '$') {
    const std::string x = f.x;
    f.beschriftung = stringvariable(t, g);
    f.x = x;
    if (f.beschriftung.empty()) return -1;
  } else {
    std::string text = java_maskiert(t);
    java_text(text, g);
    f.beschriftung = "zolm.getString(\"" + text + "\")";
  }
  return 1;
}

// Finds the IN record by mask, row and column of the field. A missing record is no error: the text
// stays empty, and a check box or radio button then gets an empty caption.
int inhalt_lesen(Feld& f, Zustand& g) {
  if (!in(f.art, "RCLE")) return 1;
  std::string satz;
  if (pbes_lesen(mp.nummer, "IN", zahl_bei(f.s, 5, 2), zahl_bei(f.s, 208, 3), &satz, g)) {
    f.in_text = ohne_endblanks(satz.substr(40, 128));
    // With nothing but blanks, find_first_not_of returns npos; the minimum limits the count to the
    // length and the text simply becomes empty.
    f.in_text.erase(0, std::min(f.in_text.size(), f.in_text.find_first_not_of(' ')));
  }
  if (f.art == 'L' && !f.in_text.empty()) {
    const std::string x = f.x;
    // For kind L the text names a string variable. The call is made to look it up and to refuse a
    // bad name in either pass; its expression is not needed.
    if (stringvariable(f.in_text, g).empty()) return -1;
    f.x = x;
  }
  if (in(f.art, "RC")) return java_beschriftung(f, g);
  return 1;
}

// Help is optional. Without an HE record the field line gets a plain empty literal, which saves a
// lookup of an empty text at run time.
void hilfe_lesen(Feld& f, Zustand& g) {
  std::string satz, text;
  if (pbes_lesen(mp.nummer, "HE", zahl_bei(f.s, 5, 2), zahl_bei(f.s, 208, 3), &satz, g)) {
    text = ohne_endblanks(satz.substr(40, 78));
    text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
  }
  text = java_maskiert(text);
  java_text(text, g);
  f.hilfe = text.empty() ? "\"\"" : "zolm.getString(\"" + text + "\")";
}

/* The key number of the field line. */
int schluesselnummer(const Feld& f, Zustand& g) {
  // The two digits of the key number lie apart: '1' at position 146 and '2' at 63 give 12.
  // Anything that is not a digit counts as 0. Kind D with a blank unit digit takes the first key
  // of the file that fits the field.
  const char einer = f.s[63], zehner = f.s[146];
  if (f.art == 'D' && einer == ' ') return erster_schluessel(f.datei, f.feldnr, g);
  return (zehner >= '0' && zehner <= '9' ? (zehner - '0') * 10 : 0) + (einer >= '0' && einer <= '9' ? einer - '0' : 0);
}

/* The number after the first ";" of a text, 0 when none. */
int nach_semikolon(const std::string& t) {
  const size_t p = t.find(';');
  return p == std::string::npos ? 0 : std::atoi(t.c_str() + p + 1);
}

/* The field line; the kind literal, f1 and len by the kind table. */
void feldzeile(Feld& f, int len_feld, Zustand& g) {
  const std::string& s = f.s;
  char k = f.art;
  if (k == 'L' && s[150] == 'L') k = 'I';
  const double bildlaenge = static_cast<double>(f.bild.size());
  std::string literal;
  double f1 = 1;
  int len = static_cast<int>(f.bild.size());
  std::string attribute = f.attribute;
  if (in(k, "MHD") && f.typ == 'A') {
    // An alphanumeric field may hold more than its picture shows: a number in the first three
    // attribute characters replaces the picture length. feld applies the same rule for the
    // generated methods, so both places must change together.
    literal = s[51] == 'P' ? "'a'" : "'A'";
    const int n = zahl_bei(attribute, 0, 3);
    if (n > 0) len = n;
  } else if (in(k, "MHD")) {
    literal = "'N'";
    attribute = std::string(1, s[45]);
  } else if (in(k, "BPCR")) {
    literal = std::string("'") + k + "'";
    // The number behind the semicolon goes into f1, so "AB;3" gives 3 and a text without one gives
    // 0. The value length is 1 for C and R, and 0 for B and P.
    f1 = nach_semikolon(attribute);
    len = in(k, "CR") ? 1 : 0;
  } else if (k == 'E') {
    literal = "'E'";
    // The attribute starts with five digits of length and two of line count: "0025003" gives len
    // 250 and f1 3. A count of 0 becomes 1, and a length of 0 leaves the picture length in place.
    const int zeilen = zahl_bei(attribute, 5, 2);
    f1 = zeilen == 0 ? 1 : zeilen;
    const int n = zahl_bei(attribute, 0, 5);
    if (n > 0) len = n;
  } else if (k == 'I') {
    literal = "'L'";
    f1 = zahl_bei(attribute, 2, 2);
    len = len_feld;
  } else if (k == 'L') {
    literal = "'M'";
    len = len_feld;
  } else if (k == 'S') {
    literal = "'E'";
  } else {
    literal = std::string("'") + k + "'";
  }
  std::string wert;
  if (f.typ != 'A') {
    wert = "\"\"";
  } else if (in(k, "CR")) {
    wert = f.beschriftung;
  } else {
    wert = f.x + (in(k, "IL") ? "" : f.suffix);
  }
  const std::string flags = {s[49], s[51], s[52], s[128], s[46]};
  // The permitted characters lie in two groups of ten. "****" at the start of the second group
  // marks it as used for something else, so blanks take its place and are then trimmed away.
  std::string erlaubt = s.substr(53, 10) + (s.compare(134, 4, "****") == 0 ? std::string(10, ' ') : s.substr(134, 10));
  erlaubt = ohne_endblanks(erlaubt);
  // The sign of hv tells the binding apart. File 3, field 12 gives -3 and 12; helper variable 45
  // with subscript 2 gives 45 and 2; a mask variable gives 0 and -1.
  const bool dateiart = f.dateifeld && in(f.art, "DBPRLEC");
  const std::string hv = dateiart ? zahl_text(-f.dateinr) : f.hilfsvariable ? zahl_text(f.hvnr) : "0";
  const std::string idx = dateiart ? zahl_text(f.feldnr) : !f.indexziffern.empty() ? f.indexziffern : "-1";
  // A blank entry must stay distinct from a style of 0, so it is written as -1.
  const std::string stil = ist_leer(s.substr(144, 2)) ? "-1" : zahl_text(zahl_bei(s, 144, 2));
  const std::string m = zahl_text(mp.nummer);
  const std::string rumpf =
      literal + "," + zahl_text(zahl_bei(s, 5, 2)) + "," + zahl_text(zahl_bei(s, 208, 3)) + "," + g_zahl(f1) + "," +
      g_zahl(bildlaenge) + "," + zahl_text(len) + ",\"" + java_maskiert(flags) + "\"," + wert + ",\"" +
      java_maskiert(f.bindename) + "\",\"" + java_maskiert(f.bild) + "\",\"" + java_maskiert(erlaubt) + "\",\"" +
      java_maskiert(attribute) + "\"," + f.hilfe + "," + zahl_text(macro_nummer(s.substr(64, 32), g)) + "," +
      zahl_text(macro_nummer(s.substr(96, 32), g)) + "," + (dateiart ? zahl_text(f.dateinr) : "0") + "," +
      zahl_text(schluesselnummer(f, g)) + "," + hv + "," + idx + "," + stil + ")";
  // rumpf already ends with one closing bracket. The two-tier form needs a second one for v.add
  // around the constructor, the other form only the semicolon.
  z(g.z.zweischicht ? "   v.add(new ZolmMaskAddField(" + rumpf + ");" : "   maske" + m + ".add(false," + rumpf + ";", g);
}

/* Length and decimals of a field for __dnum: the record's, or for a kind-D
** field without key digit its file description's. */
void laenge_stellen(const Feld& f, int* laenge, int* stellen) {
  if (f.art == 'D' && f.s[63] == ' ' && !f.dsatz.empty()) {
    *laenge = zahl_bei(f.dsatz, 35, 3);
    *stellen = zahl_bei(f.dsatz, 38, 3);
    return;
  }
  *laenge = zahl_bei(f.s, 40, 3);
  *stellen = zahl_bei(f.s, 43, 2);
}

// Adds two lines per field to the collected method: the assignment, and the same value noted in
// old_value, which __display later compares. The kind of object noted has to match the cast that
// display_fall writes for the field.
void setvalue_fall(const Feld& f, int len) {
  const char k = f.art;
  // These kinds take no text from the user, so their number falls through to the default branch.
  if (in(k, "BP")) return;
  const std::string n = zahl_text(mp.nummer), kk = zahl_text(f.k), xs = f.x + f.suffix;
  auto fall = [&](const std::string& a, const std::string& b) {
    mp.setvalue.push_back("     case " + kk + ": " + a);
    mp.setvalue.push_back("             old_value" + n + "[feldnr] = " + b + "; break;");
  };
  if (in(k, "CR") && f.dateifeld) {
    fall(f.x + " = zolmmain.__dalpha(wert,1);", f.x);
  } else if (in(k, "CR")) {
    fall(xs + " = wert;", "wert");
  } else if (f.typ != 'A' && (k == 'D' || k == 'M')) {
    // The result of __dnum is noted as it is and not wrapped in a Double, because display_fall
    // treats such fields as String.
    int laenge, stellen;
    laenge_stellen(f, &laenge, &stellen);
    fall(f.x + " = zolmmain.__dnum(wert," + zahl_text(laenge) + "," + zahl_text(stellen) + ");", f.x);
  } else if (f.typ != 'A' && f.hilfsvariable) {
    /* a number variable of any kind of field (a scroll bar's too) takes
    ** the text as a number */
    fall(xs + " = zolm.__atodVal(wert);", "new Double(" + xs + ")");
  } else if (f.dateifeld) {
    fall(f.x + " = zolmmain.__dalpha(wert," + zahl_text(len) + ");", f.x);
  } else if (len > 0 && !in(k, "EOLI")) {
    fall(xs + " = zolmmain.__dalpha(wert," + zahl_text(len) + ");", xs);
  } else {
    fall(xs + " = wert;", "wert");
  }
}

// Writes the case that refreshes a field. With get 2 the generated code passes over a field whose
// value equals the noted one; otherwise it notes the current value, and the lines from temp_ende
// return or show it.
void display_fall(const Feld& f, int len) {
  const char k = f.art;
  const std::string n = zahl_text(mp.nummer), xs = f.x + f.suffix;
  const bool variable_titel = in(k, "CR") && !f.in_text.empty() && f.in_text.back() == '$';
  const bool zahlvariable = f.hilfsvariable && f.typ != 'A';
  std::string v = in(k, "CR") ? xs : zahlvariable ? "new Double(" + xs + ")" : xs;
  // Alphanumeric M and H fields are first brought to their length by __dalpha, and the result is
  // stored back in the variable, so the variable and the noted value agree.
  const std::string p = in(k, "MH") && f.typ == 'A' && len > 0
                            ? xs + " = zolmmain.__dalpha(" + xs + "," + zahl_text(len) + "); "
                            : std::string();
  // The condition is left open here; each of the three branches below adds its comparison and the
  // closing bracket. A null in old_value means never shown, and then the field is always
  // displayed.
  mp.display.push_back("       case " + zahl_text(f.k) + ": if (get==2 && old_value" + n + "[i] != null");
  if (zahlvariable && !in(k, "CR")) {
    // A number variable is a primitive in Java, so it is compared by value and stored as a Double
    // object.
    mp.display.push_back("                && ((Double)old_value" + n + "[i]).doubleValue()==" + xs + ")");
  } else if (variable_titel) {
    mp.display.push_back("                && ((ZolmObject)old_value" + n + "[i]).variable.equals(" + v + "))");
  } else {
    mp.display.push_back("                && ((String)old_value" + n + "[i]).equals(" + v + "))");
  }
  // The case sits in a switch inside the for loop of __display, so this moves on to the next
  // field, where a break would run into the display call.
  mp.display.push_back("                  continue;");
  // Must follow the comparison above, which needs the bare value. From here on v is the object
  // that carries caption and value together, since both can change at run time.
  if (variable_titel) v = "new ZolmObject(" + (f.typ != 'A' ? std::string("\"\"") : f.beschriftung) + "," + xs + ")";
  mp.display.push_back("               " + p + "old_value" + n + "[i] = " + v + "; break;");
}

/* One AT record of the field pass; -1 ends the pass. */
int feld(Feld& f, int pass, Zustand& g) {
  const std::string& s = f.s;
  // Both macro names are checked before anything else, so feldzeile can write their numbers
  // without testing them again.
  if (macro_nummer(s.substr(64, 32), g) < 0 || macro_nummer(s.substr(96, 32), g) < 0) return -1;
  f.art = s[47];
  f.datei = s.substr(12, 8);
  f.name = ohne_endblanks(s.substr(20, 20));
  if (!bild_lesen(f, g)) return 1;
  if (bindung(f, g) < 0) return -1;
  if (mp.stamm_datei != 0 && f.dateifeld && f.dateinr == mp.stamm_datei && f.feldnr == mp.stamm_feld) {
    // Already found in pass 0, because the mask's constructor call carries this number and is
    // written before pass 1.
    mp.stamm_ordinal = f.k;
  }
  attribute_lesen(f, g);
  if (inhalt_lesen(f, g) < 0) return -1;
  hilfe_lesen(f, g);
  // Everything above runs in both passes: the first registers variables and files, the second
  // finds them again and goes on to write.
  if (pass == 0) return 1;
  // For a file field the length in the file description counts, not the one in the mask record.
  const int len_feld = f.dateifeld ? zahl_bei(f.dsatz, 35, 3) : zahl_bei(s, 40, 3);
  feldzeile(f, len_feld, g);
  int len = static_cast<int>(f.bild.size());
  if (f.typ == 'A' && in(f.art, "MHD")) {
    const int n = zahl_bei(f.attribute, 0, 3);
    if (n > 0) len = n;
  }
  setvalue_fall(f, len);
  display_fall(f, len);
  return 1;
}

/* ------------------------------------------------------------ boxes, texts */

int kaesten(Zustand& g) {
  const std::string m = zahl_text(mp.nummer);
  for (std::string s : pbes_typ_saetze(mp.nummer, "KT", g)) {
    s = auffuellen(s, kPbesSatz);
    if (!(s[48] >= '0' && s[48] <= '9')) {
      // Brings a position of eight digits to the ten-digit form by putting a zero before each
      // two-digit column: "05100870" becomes "0501008070", read as 05, 010, 08, 070. The text
      // behind it moves on by two.
      s = auffuellen(s.substr(0, 42) + "0" + s.substr(42, 4) + "0" + s.substr(46), kPbesSatz);
    }
    std::string d = s.substr(40, 168);
    bool ziffern_ok = true;
    for (size_t i = 22; i <= 30; ++i) {
      if (!((d[i] >= '0' && d[i] <= '9') || d[i] == '-')) ziffern_ok = false;
    }
    // Without the nine characters of box settings the title begins at position 22. Inserting
    // "-01-01-01" moves it to 31, where the next line expects it, and the cut restores the length
    // of 168.
    if (!ziffern_ok) d = (d.substr(0, 22) + "-01-01-01" + s.substr(62)).substr(0, 168);
    const std::string titel = ohne_endblanks(d.size() > 31 ? d.substr(31) : "");
    d = d.substr(0, 31);
    std::string ausdruck;
    int v = 0;
    if (!titel.empty() && titel.back() == '$') {
      // A title variable passes its number in v as well as its expression; a fixed title leaves v
      // at 0.
      ausdruck = stringvariable(titel, g, &v);
      if (ausdruck.empty()) return -1;
    } else {
      std::string t = java_maskiert(titel);
      java_text(t, g);
      ausdruck = "\"" + t + "\"";
    }
    if (g.z.zweischicht) {
      z("   v4.add(new ZolmBoxData(\"" + java_maskiert(d) + "\",zolm.getString(" + ausdruck + ")," + zahl_text(v) + "));", g);
    } else {
      z("   maske" + m + ".addBox(\"" + java_maskiert(d) + "\",zolm.getString(" + ausdruck + ")," + zahl_text(v) + ");", g);
    }
  }
  return 0;
}

// Counts the escape pairs, which take two characters in the text but one column on the screen. The
// second character is skipped after a hit: in backslash, backslash, quote there is one pair, and
// without the skip the last two would be counted as another.
int escapes(const std::string& t) {
  int n = 0;
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i] == '\\' && (t[i + 1] == '\\' || t[i + 1] == '"' || t[i + 1] == 'r')) {
      ++n;
      ++i;
    }
  }
  return n;
}

// The cast is needed because char may be signed; a plain comparison with 255 would then never
// hold.
bool leer_oder_ff(char c) { return c == ' ' || c == static_cast<char>(255); }

// A piece made up only of blanks or control characters has nothing to translate and is written as
// a plain literal.
void textzeile(int r, int c, int w, std::string t, Zustand& g) {
  const std::string rumpf = zahl_text(r) + "," + zahl_text(c) + "," + g_zahl(w) + "," +
                            (nur_steuerzeichen(t) ? "\"" + t + "\")" : "zolm.getString(\"" + t + "\"))");
  z(g.z.zweischicht ? "   v.add(new ZolmMaskAddText(" + rumpf + ");" : "   maske" + zahl_text(mp.nummer) + ".add(" + rumpf + ";", g);
}

// Cuts each line into pieces and writes one text call per piece. l is the copy changed by c_text
// and supplies the pieces; roh stays as read, still with the field pictures, and is used to
// measure the room up to whatever comes next.
void texte(Zustand& g) {
  const Maskentabelle& tabelle = mp.tabelle;
  for (int r = 1; r <= std::max(24, tabelle.zeilen) && r < static_cast<int>(tabelle.zeile.size()); ++r) {
    const std::string roh = tabelle.zeile[static_cast<size_t>(r)];
    std::string l = roh;
    c_text(1, l, g);
    const size_t erstes = l.find_first_not_of(std::string(" \xFF", 2));
    if (erstes == std::string::npos) continue;
    int c = static_cast<int>(erstes) + 1;
    size_t p = erstes;
    while (p < l.size()) {
      /* the piece ends at a run of two blanks or at a character 255 */
      size_t e = p;
      // A single blank stays inside a piece, so "Name  Ort" gives two pieces but "Name Ort" only
      // one.
      while (e < l.size() && l[e] != static_cast<char>(255) && !(l[e] == ' ' && e + 1 < l.size() && leer_oder_ff(l[e + 1])))
        ++e;
      std::string t = ohne_endblanks(l.substr(p, e - p));
      size_t naechst = e;
      while (naechst < l.size() && leer_oder_ff(l[naechst])) ++naechst;
      if (!t.empty()) {
        const std::string zaehlen = t;
        java_text(t, g);
        size_t q = static_cast<size_t>(c - 1) + t.size();
        while (q < roh.size() && leer_oder_ff(roh[q])) ++q;
        // The width reaches up to one column before the next character of the line: "Name" in
        // column 1 with the next text in column 11 gives q = 10 and a width of 9. It is 0 when
        // nothing but blanks follows.
        const int w = q >= roh.size() || ohne_endblanks(roh.substr(q)).empty() ? 0 : static_cast<int>(q) - c;
        textzeile(r, c, w, t, g);
        // The distance is counted in l, so escape pairs are taken off again. With a, backslash,
        // quote, b, two blanks and c from column 1, the distance is 6 less 1 pair, and c lands in
        // column 6.
        if (naechst < l.size()) c += static_cast<int>(naechst - p) - escapes(zaehlen);
      } else if (naechst < l.size()) {
        c += static_cast<int>(naechst - p);
      }
      p = naechst;
    }
  }
}

/* ------------------------------------------------------------ one mask */

/* Reads the mask's lines for a field pass. */
void zeilen_lesen(int nummer, Zustand& g) {
  // Starts from an empty table so that no line of another mask remains. The height is at least 24
  // rows, also when the UE record is missing.
  Maskentabelle& t = mp.tabelle;
  t = Maskentabelle{};
  t.nummer = nummer;
  std::string ue;
  t.zeilen = pbes_lesen(nummer, "UE", 0, 0, &ue, g) ? std::max(zahl_bei(ue, 102, 2), 24) : 24;
  t.breite = 255;
  maskenzeilen_lesen(t, g);
}

int stammdaten(const std::string& sv, Zustand& g) {
  const std::string datei = sv.substr(40, 8);
  mp.stamm_datei = datei_nummer(datei, g);
  if (mp.stamm_datei < 0) return -1;
  std::string k;
  if (!dlib_lesen(datei, "#K00", &k, g)) return dateibeschreibung_fehlt(datei, g);
  for (int j = 0; j < 9; ++j) {
    const int n = zahl_bei(k, static_cast<size_t>(34 + 3 * j), 3);
    // Up to nine field numbers of three digits follow each other, and the last one that is not
    // zero wins: 001, 004, 000 gives field 4.
    if (n != 0) mp.stamm_feld = n;
  }
  return 1;
}

// Assigns both line lists afresh, so it has to run before pass 1 appends the cases. It needs the
// field count of the first pass for the upper bound of the loop; a field number of 0 or less
// stands for all fields.
void temp_anfang(int f, Zustand& g) {
  const std::string n = zahl_text(mp.nummer);
  mp.setvalue = {" private void __setValue" + n + "(int feldnr,String wert)", " { switch(feldnr)", "   {"};
  mp.display = {" private Object __display" + n + "(int feldnr,int get)"};
  if (g.z.zweischicht) mp.display.push_back("         throws Exception");
  mp.display.push_back(" { int i,i1,i2;");
  mp.display.push_back(g.z.zweischicht ? "   if (maske" + n + " == -1) return null;" : "   if (maske" + n + " == null) return null;");
  mp.display.push_back("   if (feldnr<=0) { i1=1; i2=" + zahl_text(f) + "; zolmmain.displayAll = 0; }");
  mp.display.push_back("   else { i1=i2=feldnr; }");
  mp.display.push_back("   for (i=i1;i<=i2;i++)");
  mp.display.push_back("   { switch(i)");
  mp.display.push_back("     {");
}

void temp_ende(int f, Zustand& g) {
  const std::string n = zahl_text(mp.nummer);
  const bool zt = g.z.zweischicht;
  mp.setvalue.insert(mp.setvalue.end(), {"     default: break;", "   }", " }"});
  // A mask without fields adds no case of its own; this one keeps the switch from consisting of
  // the default branch alone.
  if (f == 0) mp.display.push_back("       case 999999: break;");
  mp.display.push_back(zt ? "       default: maske_vText(feldnr," + n + ",i,\"\"); return null;"
                          : "       default: maske" + n + ".display(i,\"\"); return null;");
  mp.display.push_back("     }");
  // Guards the access to old_value for numbers outside 1 to f. With get 1 the value goes back to
  // the caller and nothing is shown.
  mp.display.push_back("     if (i > 0 && i < " + zahl_text(f + 1) + ")");
  mp.display.push_back("     { if (get==1) return old_value" + n + "[i];");
  mp.display.push_back(zt ? "       else maske_vText(feldnr," + n + ",i,old_value" + n + "[i]);"
                          : "       else maske" + n + ".display(i,old_value" + n + "[i]);");
  mp.display.push_back("     }");
  mp.display.push_back("   }");
  // In the two-tier form the single texts are gathered in v3 and go to the client in one call,
  // either on request with -2 or after a full refresh when the display mode is set.
  if (zt) {
    mp.display.push_back("   if (feldnr == -2 || (feldnr == 0 && zolm.zo_displaymode != 0)) client.maskeSendText(maske" + n +
                         ",v3);");
  }
  mp.display.push_back("   return null;");
  mp.display.push_back(" }");
}

void temp_schreiben(Zustand& g) {
  for (const auto* teil : {&mp.setvalue, &mp.display}) {
    z("", g);
    for (const std::string& l : *teil) z(l, g);
  }
}

/* Title expression of the mask: a string variable ("$") or the literal. */
int titel(const std::string& ue, std::string* ausdruck, Zustand& g) {
  const std::string t = ohne_endblanks(ue.substr(42, 56));
  if (!t.empty() && t.back() == '$') {
    *ausdruck = stringvariable(t, g);
    return ausdruck->empty() ? -1 : 1;
  }
  std::string text = java_maskiert(t);
  java_text(text, g);
  *ausdruck = "zolm.getString(\"" + text + "\")";
  return 1;
}

// A missing record gives 32 blanks, the width of a macro name, so callers can pass the result on
// to ist_leer and macro_nummer without a special case.
std::string macroname(int nummer, const char* typ, Zustand& g) {
  std::string s;
  return pbes_lesen(nummer, typ, 0, 0, &s, g) ? s.substr(40, 32) : std::string(32, ' ');
}

// Writes the body of the mask method, whose head java_masken has already written, then the two
// collected methods. The order is fixed: master file, pass 0, entry macro, constructor, boxes,
// fields, texts, start. A refused name ends it with -1 at that point.
int maske_schreiben(int nummer, int ordinal, Zustand& g) {
  mp = Maskenpass{};
  mp.nummer = nummer;
  const std::string n = zahl_text(nummer), i = zahl_text(ordinal);
  std::string sv;
  const bool stamm = pbes_lesen(nummer, "SV", 0, 0, &sv, g);
  // Has to come before pass 0, which compares each file field with the key field found here.
  if (stamm && stammdaten(sv, g) < 0) return -1;
  zeilen_lesen(nummer, g);
  java_maskenfelder(nummer, 0, g);
  const std::string mm = macroname(nummer, "MM", g), m2 = macroname(nummer, "M2", g);
  std::string ue;
  if (!pbes_lesen(nummer, "UE", 0, 0, &ue, g)) {
    pbes_satzfehler(Satzkey{.nummer = ziffern(nummer, 3), .typ = "UE"}, g);
    return -1;
  }
  ue = auffuellen(ue, kPbesSatz);
  std::string titel_ausdruck;
  if (titel(ue, &titel_ausdruck, g) < 0) return -1;
  z(ue[98] == 'J' ? "   window = 1;" : "   window = 0;", g);
  z("   synchronized(mask_sync)", g);
  z("   { mask_sync.add(new ZolmMaskSync(" + n + ",sync,++sync_counter,tabconNr)); }", g);
  z("   aktuelleMaske = aktuelleZolmMask = " + i + ";", g);
  // The entry macro runs before the mask object exists, so it can end the program or jump to
  // another mask without anything having been shown. When the macro ends the program, a caller
  // waiting on this mask is woken first through __notify.
  if (!ist_leer(mm)) {
    const int m = macro_nummer(mm, g);
    if (m < 0) return -1;
    z("   gotoMaske = 0; nextfield = 0; endprog = false; ", g);
    z("   int retcode = __macros(" + zahl_text(m) + ",0);", g);
    if (java_trace(g)) z("   zolmmain.__thilf(-1,0);", g);
    z("   if (endprog) __notify(" + i + ",sync_counter,1,tabconNr);", g);
    z(g.unterprogramm ? "   if (endprog && m_goto == 1) return;" : "   if (endprog && m_goto == 1 ) { zolmmain.exit(0,1); return; }", g);
    z("   if (endprog) return;", g);
    z("   if (gotoMaske == 1 && masknr != " + i + ") return;", g);
  }
  z("   if (tabconNr==0) zolmmain.startMaskenZugriff();", g);
  if (g.z.zweischicht) {
    // The generated code moves pending key settings, events and display entries into locals and
    // resets the shared ones at once. They are handed to the client at the end of the constructor
    // call, so each change is sent once.
    for (const char* t : {"   ZolmOnKey[] o_k = null;", "   if (zolmmain.onKey_changed)", "      { zolmmain.onKey_changed = false;",
                          "        o_k = (ZolmOnKey[]) zolmmain.onKeyVector.elementAt(zolmSubProg.id);", "      }",
                          "   Vector v_disp = v2;", "   v2 = new Vector(10,10);", "   Vector v_e = zolmmain.onEvent_changed;",
                          "   zolmmain.onEvent_changed = null;"}) {
      z(t, g);
    }
  }
  const std::string zeilen = zahl_text(zahl_bei(ue, 102, 2)), spalten = zahl_text(zahl_bei(ue, 104, 3));
  z(g.z.zweischicht ? "   maske" + n + " = client.maske(e_progname," + n + "," + i + ",zolmSubProg.id,window," + zeilen + "," +
                          spalten + ",zolm.wy,"
                    : "   maske" + n + " = new ZolmMask(e_progname," + n + "," + i + ",0,this,zolm,zolmSubProg.id,window," +
                          zeilen + "," + spalten + ",zolm.wy,", g);
  std::string zweite = "                 zolm.wx," + titel_ausdruck + ",m_goto,sync_counter,tabconNr,zolm.zo_box_font,zolm.zo_box_style" +
                       ",exitmacro,wait";
  if (stamm) {
    // Ordinals start at 1, so a value below that means the key field does not appear in the mask,
    // and -1 is written.
    zweite += (mp.stamm_ordinal > 0 ? "," + zahl_text(mp.stamm_ordinal) : ",-1") + "," + zahl_text(mp.stamm_datei);
  } else {
    zweite += ",0,0";
  }
  const int exit_nr = macro_nummer(m2, g);
  if (exit_nr < 0) return -1;
  zweite += "," + zahl_text(exit_nr);
  std::string ma;
  const bool mit_ma = pbes_lesen(nummer, "MA", 0, 0, &ma, g);
  if (mit_ma) {
    const int nr = macro_nummer(ma.substr(40, 32), g);
    if (nr < 0) return -1;
    zweite += "," + zahl_text(nr);
  } else {
    zweite += ",0";
  }
  zweite += std::string(",null,splithandle,zolm.zo_hilitemode,zolmmain.zo_box_extent_hori,zolmmain.zo_box_extent_verti,") +
            "zolmmain.zo_num_field_mode" + (g.z.zweischicht ? ",o_k,v_e,v_disp);" : ");");
  z(zweite, g);
  // Must stand before the box lines, which add to v4, so that boxes of an earlier mask are not
  // sent again.
  if (g.z.zweischicht) z("   v4 = new Vector(1,1);", g);
  if (kaesten(g) < 0) return -1;
  zeilen_lesen(nummer, g);
  const int f = java_maskenfelder(nummer, 0, g);
  // The count from pass 0 is needed first; pass 1 then writes the field lines into the open method
  // and appends the cases.
  temp_anfang(f < 0 ? 0 : f, g);
  if (java_maskenfelder(nummer, 1, g) < 0) return -1;
  texte(g);
  // Field number -1 selects all fields, so the values are in place before the mask is started.
  z("   __display" + n + "(-1,0);", g);
  if (g.z.zweischicht) {
    z("   client.maskeAdd(ZolmStatic.zipObject(zolm,new ZolmMaskAdd(", g);
    z("          maske" + n + ",v,v3,v4,zolmmain.v5,window,fieldnr)));", g);
    z("   zolmmain.v5 = new Vector(10,10);", g);
  } else {
    z("   zolm.startMaske(window,maske" + n + ",fieldnr);", g);
  }
  // A mask with neither fields nor an MA record has nothing to wait for and is reported as
  // incomplete.
  if (f == 0 && !mit_ma) return programmfehler("Maske Nr. " + n + ". ist unvollst" + OEM("ä") + "ndig. ", g);
  // Closes the mask method; the collected methods may follow only now, as Java allows no method
  // inside another.
  z(" }", g);
  temp_ende(f < 0 ? 0 : f, g);
  temp_schreiben(g);
  return 1;
}

/* ------------------------------------------------------------ dispatch */

void dispatch_methoden(Zustand& g) {
  const bool zt = g.z.zweischicht;
  z("", g);
  z(" public void __masken(int nr,ZolmSyncObject sync,int m_goto,int tabconNr,int splithandle)" + wirft(g), g);
  // gotoMaske is saved on entry and put back after the mask has run. If a jump is pending, all
  // waiting callers are released before the new mask starts.
  for (const char* t : {" { int s_goto = gotoMaske;", "   initgoto = gotoMaske;", "   if (gotoMaske != 0)", "      { __notifyAll();",
                        "      }", "   try", "   { switch(nr)", "     {"}) {
    z(t, g);
  }
  for (size_t k = 1; k <= g.masken.size(); ++k) {
    // The case is the position in g.masken counted from 1, the same number that aktuelleMaske
    // holds; only the method name carries the mask number.
    z("       case " + zahl_text(static_cast<long>(k)) + ": __maske" + zahl_text(g.masken[k - 1].nummer) +
      "(sync,m_goto,tabconNr,splithandle); break;", g);
  }
  for (const char* t : {"     }", "   }", "   catch (Exception e) { zolm.exception(e); }", "   gotoMaske = s_goto;", " }"}) z(t, g);
  z("", g);
  z(" public void __setAktMask(int nr,int nr2)" + wirft(g), g);
  z(" { aktuelleMaske = nr; aktuelleZolmMask = nr2; }", g);
  z("", g);
  z(" public void __displayAll(int typ)" + wirft(g), g);
  z(" { __display(aktuelleMaske,typ,0); }", g);
  z("", g);
  z(" private void __dform()" + wirft(g), g);
  z(" { switch(aktuelleMaske)", g);
  z("   {", g);
  for (size_t k = 1; k <= g.masken.size(); ++k) {
    const std::string n = zahl_text(g.masken[k - 1].nummer), i = zahl_text(static_cast<long>(k));
    z(zt ? "     case " + i + ": client.maskeRepaint(maske" + n + "); break;" : "     case " + i + ": maske" + n + ".repaint(); break;", g);
  }
  z("   }", g);
  z("   __displayAll(0);", g);
  z(" }", g);
  z("", g);
  // Both generated methods set returnCode before notifyAll and inside the lock, so the thread
  // waiting in callMaske wakes with the right value. While entries are removed the index advances
  // only if nothing was deleted, because the rest of the vector moves up. __notify also releases
  // entries that share a tab control number other than 0.
  for (const char* t :
       {" public void __notifyAll()", " { synchronized(mask_sync)", "   { for (int i=0;i<mask_sync.size();i++)",
        "         { ZolmMaskSync ems = (ZolmMaskSync) mask_sync.elementAt(i);",
        "           if (ems.object != null && !ems.menue_wait)", "              { synchronized(ems.object)",
        "                { ems.object.returnCode = -1; ems.object.notifyAll(); }", "              }", "         }",
        "     int j=0;", "     while (j<mask_sync.size())", "     { ZolmMaskSync ems = (ZolmMaskSync) mask_sync.elementAt(j);",
        "       if (!ems.menue_wait)", "          mask_sync.removeElementAt(j);", "       else j++;", "     }", "   }", " }", "",
        " public void __notify(int masknr,int id,int retcode,int tabconNr)", " { synchronized(mask_sync)",
        "   { for (int i=0;i<mask_sync.size();i++)", "     { ZolmMaskSync ems = (ZolmMaskSync) mask_sync.elementAt(i);",
        "       if (ems.masknr == masknr && ems.id == id && !ems.menue_wait)", "          { if (ems.object != null)",
        "               { synchronized(ems.object)",
        "                 { ems.object.returnCode = retcode; ems.object.notifyAll(); }", "               }",
        "            mask_sync.removeElementAt(i);", "            int j=0;", "            while (j<mask_sync.size())",
        "            { ZolmMaskSync ems2 = (ZolmMaskSync) mask_sync.elementAt(j);", "              if (tabconNr != 0",
        "              && tabconNr == ems2.tabcontrolNr)", "                 { if (ems2.object != null)",
        "                   { synchronized(ems2.object)", "                     { ems2.object.returnCode = retcode;",
        "                       ems2.object.notifyAll();", "                     }", "                   }",
        "                   mask_sync.removeElementAt(j);", "                 } ", "              else j++;", "            }",
        "            return;", "          }", "     }", "   }", " }"}) {
    z(t, g);
  }
  if (zt) {
    z("", g);
    z(" public Vector getUpro()", g);
    z(" { return zolmmain.unterprogramme; }", g);
    z("", g);
    z(" public Vector getSubProgList()", g);
    z(" { return zolmmain.subProgList; }", g);
  }
  z("", g);
  z(" public Object __display(int masknr,int feldnr,int get)" + wirft(g), g);
  z(" { switch(masknr)", g);
  z("   {", g);
  for (size_t k = 1; k <= g.masken.size(); ++k) {
    z("     case " + zahl_text(static_cast<long>(k)) + ": return __display" + zahl_text(g.masken[k - 1].nummer) + "(feldnr,get);", g);
  }
  z("     default: break;", g);
  z("   }", g);
  z(" return null;", g);
  z(" }", g);
  z("", g);
  z(zt ? " private void __display_changed() throws Exception" : " private void __display_changed()", g);
  z(" { switch(aktuelleMaske)", g);
  z("   {", g);
  for (size_t k = 1; k <= g.masken.size(); ++k) {
    // Field 0 with get 2 walks over all fields and shows only those whose value differs from the
    // noted one.
    z("     case " + zahl_text(static_cast<long>(k)) + ": __display" + zahl_text(g.masken[k - 1].nummer) + "(0,2); return;", g);
  }
  z("     default: return;", g);
  z("   }", g);
  z(" }", g);
  z("", g);
  z(" public void __setValue(int masknr,int feldnr,String wert)", g);
  if (zt) z("                        throws Exception", g);
  z(" { switch(masknr)", g);
  z("   {", g);
  for (const Maske& m : g.masken) {
    const std::string n = zahl_text(m.nummer);
    // Here the case is the mask number itself, not the position that __display and __masken use,
    // so callers must pass the matching one.
    z("     case " + n + ": __setValue" + n + "(feldnr,wert); break;", g);
  }
  z("   }", g);
  z(" }", g);
  z("", g);
  // The current mask and display state are saved, as the called mask changes them. The lock on
  // syncMask is held from __masken up to wait, which gives it up; a notify from another thread
  // therefore cannot slip in before the wait. Without wait the method returns 1 at once and
  // restores nothing, so the new mask stays current.
  for (const char* t : {" private int callMaske(boolean wait,int nr,int exitmacro,int splithandle)",
                        " { ZolmSyncObject syncMask = new ZolmSyncObject(exitmacro,wait);",
                        "   int aktuelleMaskeSave = aktuelleMaske;", "   int aktuelleZolmMaskSave = aktuelleZolmMask;",
                        "   int displayAllSave = zolmmain.displayAll;", "   int e_fenr_save = zolmmain.e_fenr;",
                        "   int mnr_save = zolmmain.mnr;", "   zolmmain.displayAll = 0;", "   zolmmain.nodisplay = 0;"}) {
    z(t, g);
  }
  z(zt ? "   int maske;" : "   ZolmMask maske;", g);
  z("   fieldnr = 0; absolute_fieldnr = -1;", g);
  if (java_trace(g)) z("   zolmmain.__thilf(-1,0);", g);
  for (const char* t : {"   try", "   { synchronized(syncMask)", "     { __masken(nr,syncMask,0,0,splithandle);",
                        "       if (wait) syncMask.wait();", "       else return 1;", "     }",
                        "     aktuelleMaske = aktuelleMaskeSave;", "     aktuelleZolmMask = aktuelleZolmMaskSave;",
                        "     zolmmain.displayAll = displayAllSave;", "     zolmmain.e_fenr = e_fenr_save;",
                        "     zolmmain.mnr = mnr_save;", "   }", "   catch (Exception e) { zolm.exception(e); }",
                        "   return syncMask.returnCode;", " }"}) {
    z(t, g);
  }
}

}  // namespace

// An empty text also gives 1. The cast keeps characters above 127 from appearing negative and
// passing for control characters.
int nur_steuerzeichen(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) > 32) return 0;
  }
  return 1;
}

// Returns the number of AT records, or -1 as soon as one is refused. The mask's lines must have
// been loaded with zeilen_lesen beforehand, as the field type is read from them; pass 1 also needs
// temp_anfang to have run.
int java_maskenfelder(int nummer, int pass, Zustand& g) {
  mp.nummer = nummer;
  int k = 0;
  for (const std::string& s : pbes_feldsaetze(nummer, g)) {
    if (s.compare(3, 2, "AT") != 0) continue;
    Feld f;
    f.s = auffuellen(s, kPbesSatz);
    f.k = ++k;
    if (feld(f, pass, g) < 0) return -1;
  }
  return k;
}

int java_masken(Zustand& g) {
  if (option(20, g) == 'J' && g.modus == kGenerieren) gen_protokoll("Generieren Masken", g);
  for (size_t k = 1; k <= g.masken.size(); ++k) {
    Maske& m = g.masken[k - 1];
    const std::string n = zahl_text(m.nummer);
    z("", g);
    z(" private void __maske" + n + "(ZolmSyncObject sync,int m_goto,int tabconNr,int splithandle)" + wirft(g), g);
    z(" { int window;", g);
    z("   int exitmacro = 0;", g);
    z("   boolean wait = true;", g);
    // Without a sync object the generated method falls back to exit macro 0 and to waiting.
    z("   if (sync != null) exitmacro = sync.exitmacro;", g);
    z("   if (sync != null) wait = sync.wait;", g);
    maske_schreiben(m.nummer, static_cast<int>(k), g);
    // Counts all records that pbes_feldsaetze delivers, not only the AT records numbered in
    // java_maskenfelder.
    m.zaehler = static_cast<int>(pbes_feldsaetze(m.nummer, g).size());
  }
  dispatch_methoden(g);
  return 1;
}

// Gives the field count without writing any Java, but like any pass 0 it registers the variables
// and files the fields use.
int java_maskenzahl(int nummer, Zustand& g) {
  zeilen_lesen(nummer, g);
  return java_maskenfelder(nummer, 0, g);
}

}  // namespace gen
