/*
** The last piece of a Java program class: the index-file objects with
** their field and key layouts, the field-clearing and mask-variable
** methods, the program settings, the accessors of key and event macros
** and of helper variables and their arrays, the declarations of the
** system settings, mask variables and helper variables, and the tables of
** macro names and variable names.
**
** A sub-program shares its main program's index files and shared
** variables: it takes the index files from the main program's list and
** declares neither.
*/
#include <cstdlib>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/masktexts.h"
#include "workbench/codegen/records.h"
#include "workbench/emit/java/jprog.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"

namespace gen {

namespace {

// Prints the closing stretch of the Java class line by line, in the order that java_indexdateien
// fixes. Files come first: layout_lesen turns a file's description records into a Layout, from
// which a main program's __gdinitN methods are printed, while a sub-program fetches the same
// objects by position. The other functions mostly walk g.hilfsvariablen and print accessors,
// declarations and tables. They agree on one number per variable, its 1-based place in that list;
// unnamed entries are skipped without renumbering, so h_n, the case labels and the entries of
// varNames stay in step.
void z(const std::string& text, Zustand& g) { zeile_schreiben(text, g); }

/* ------------------------------------------------------------ files */

struct Layout {
  std::vector<std::string> felder;  /* field records in field-number order */
  int hoechstes = 0;                /* highest field number */
  // Does not count key 0; the constructor line therefore passes this value plus one.
  int sekundaer = 0;                /* secondary keys */
  std::string schluesseltypen;      /* one character per key 0..20 */
  // Kept back here because they are printed after the field lines and the initialize call.
  std::vector<std::string> keys;    /* key lines */
};

// The record holds the type at offset 34 and a three-digit length from offset 35. Type 'P' takes
// half the length plus one, in integer division: length 7 is stored in 7/2+1 = 4, length 8 in 5.
// Other types keep their length.
int gespeicherte_laenge(const std::string& feld) {
  const int l = zahl_bei(feld, 35, 3);
  return feld[34] == 'P' ? l / 2 + 1 : l;
}

/* The layout of a file from its description; false after the report of a
** faulty description. */
bool layout_lesen(const Datei& d, Layout* l, Zustand& g) {
  const std::string name = ohne_endblanks(d.name);
  l->felder = dlib_felder(d.name, false, g);
  std::string sek;
  if (l->felder.empty() || !dlib_lesen(d.name, "#SEK", &sek, g)) {
    dateibeschreibung_fehlt(name, g);
    return false;
  }
  // Taken from the numbers inside the records, at offset 28, and not from the record count.
  for (const std::string& f : l->felder) l->hoechstes = std::max(l->hoechstes, zahl_bei(f, 28, 3));
  // The count is split over two places: tens at offset 41, ones at offset 34. '1' and '2' there
  // give 12; a character that is no digit counts as 0.
  l->sekundaer = (sek[41] >= '0' && sek[41] <= '9' ? (sek[41] - '0') * 10 : 0) + (sek[34] >= '0' && sek[34] <= '9' ? sek[34] - '0' : 0);
  // Key numbers run from 0 to 20 and schluesseltypen has 21 places, while two digits could say up
  // to 99.
  if (l->sekundaer > 20) {
    dateibeschreibung_fehlt(name, g);
    return false;
  }
  const bool bibliothek = name.rfind("ZOLMDLI", 0) == 0 || name.rfind("ZOLMMLI", 0) == 0 || name.rfind("ZOLMPRG", 0) == 0;
  // Starts as blanks so that a key without fields keeps its place in the string; trailing blanks
  // are cut when the constructor line is printed.
  l->schluesseltypen.assign(21, ' ');
  for (int k = 0; k <= 20; ++k) {
    std::string key;
    // The first key record that cannot be read ends the list, so the keys collected are numbered
    // from 0 without a gap.
    if (!dlib_lesen(d.name, "#K" + ziffern(k, 2), &key, g)) break;
    int summe = 0;
    std::string liste;
    char erster = 0;
    // Nine field numbers of three digits fill offsets 34 to 60, which is why the flag tested below
    // sits at 61. A zero entry is passed over and does not end the list.
    for (int j = 0; j < 9; ++j) {
      const int n = zahl_bei(key, static_cast<size_t>(34 + 3 * j), 3);
      if (n == 0) continue;
      // Guards the lookup below: field number n is read as the n-th record, at position n-1.
      if (n > static_cast<int>(l->felder.size())) {
        dateibeschreibung_fehlt(name, g);
        return false;
      }
      const std::string& feld = l->felder[static_cast<size_t>(n - 1)];
      if (erster == 0) erster = feld[34];
      // A key on field 2 (type 'A', length 10) and field 5 (type 'P', length 7) gets the sum 10+4
      // = 14 and the list "2,5".
      summe += gespeicherte_laenge(feld);
      liste += (liste.empty() ? "" : ",") + zahl_text(n);
    }
    if (erster != 0) {
      // The first field alone decides the key type: not 'A' gives '1'. For 'A' the three file name
      // prefixes win with '4', then a 'J' at offset 61 gives '3', and what is left is '2'.
      l->schluesseltypen[static_cast<size_t>(k)] = erster != 'A' ? '1' : bibliothek ? '4' : key[61] == 'J' ? '3' : '2';
    }
    // Also reached by a key without fields, which gets the sum 0 and an empty list, so that the
    // number of key lines still equals the number of key records read.
    l->keys.push_back("   I_" + name + ".addKey(" + zahl_text(k) + ",'" + std::string(1, key[61]) + "'," + zahl_text(summe) +
                      ",\"" + liste + "\");");
  }
  // The count handed over includes key 0. A result of zero or less makes the whole layout fail.
  return schluesselzahl_pruefen(name, l->sekundaer, l->keys.size(), g) > 0;
}

// A letter appended to the field type when the comment text, from offset 61, starts with a known
// word and the length fits too: type 'A', length 10 and a comment starting with MEMO give "AM".
// With length 12 the same comment adds nothing, and a record too short to hold a comment gets no
// letter.
std::string feld_zusatz(const std::string& f) {
  const std::string kommentar = f.size() > 61 ? f.substr(61) : "";
  const int l = zahl_bei(f, 35, 3);
  if (kommentar.rfind("MEMO", 0) == 0 && l == 10) return "M";
  if (kommentar.rfind("LOGIC", 0) == 0 && l == 1) return "L";
  return "";
}

/* The __gdinit methods of a main program; false after a faulty file. */
bool dateien_hauptprogramm(Zustand& g) {
  // q is the 1-based file number; it names the method and is the first constructor argument.
  for (size_t q = 1; q <= g.dateien.size(); ++q) {
    const Datei& d = g.dateien[q - 1];
    const std::string name = ohne_endblanks(d.name);
    Layout l;
    // The layout is complete before the method head is printed, so a faulty file leaves no
    // half-written method of its own. Methods of the files before it have already been printed.
    if (!layout_lesen(d, &l, g)) return false;
    z(" private void __gdinit" + zahl_text(static_cast<long>(q)) + "()", g);
    z(" {", g);
    const char zugriff = d.zugriff;
    // The access letter sets three arguments in two steps: 'R' ends up as 0,false,1, 'S' as
    // 1,true,0, 'E' as 1,true,2 and other letters as 1,true,1. The commas belong to the text
    // pieces, so an argument added here must bring its own.
    z("   I_" + name + " = new ZolmIndexFile(" + zahl_text(static_cast<long>(q)) + ",zolmmain,\"" + name + "\"," +
      zahl_text(l.hoechstes) + "," + zahl_text(l.sekundaer + 1) + (d.art == 'D' ? ",true," : ",false,") +
      (d.art == 'O' ? "true," : "false,") + zahl_text(d.satzlaenge) + (zugriff == 'R' ? ",0,false," : ",1,true,") +
      (zugriff == 'S' ? "0" : zugriff == 'E' ? "2" : "1") + "," + "\"" + ohne_endblanks(l.schluesseltypen) + "\");", g);
    // File q lands at position q-1 of the list when the methods run in order. A sub-program relies
    // on exactly that position.
    z("   zolmmain.indexFiles.add(I_" + name + ");", g);
    for (const std::string& f : l.felder) {
      z("   I_" + name + ".add(\"" + java_maskiert(ohne_endblanks(f.substr(8, 20))) + "\",\"" + std::string(1, f[34]) +
        feld_zusatz(f) + "\"," + zahl_text(zahl_bei(f, 35, 3)) + "," + zahl_text(zahl_bei(f, 38, 3)) + ");", g);
    }
    z("   I_" + name + ".initialize();", g);
    // Key lines name their fields by number, so they come after the field calls.
    for (const std::string& k : l.keys) z(k, g);
    z(" }", g);
    z("", g);
  }
  z(" private void __gdinit()", g);
  z(" {", g);
  // The calls must stay in file order, since this order fixes the positions in indexFiles. Java's
  // size limit for a method body applies to each __gdinitN separately.
  for (size_t q = 1; q <= g.dateien.size(); ++q) z("  __gdinit" + zahl_text(static_cast<long>(q)) + "();", g);
  z(" }", g);
  z("", g);
  return true;
}

// Finds the objects by position and not by name, so the file list of a sub-program must have the
// same order as that of its main program. The cast is needed because the list hands out plain
// objects.
void dateien_unterprogramm(Zustand& g) {
  z(" private void __gdinit()", g);
  z(" {", g);
  for (size_t q = 1; q <= g.dateien.size(); ++q) {
    z("   I_" + ohne_endblanks(g.dateien[q - 1].name) + " = (ZolmIndexFile) zolmmain.indexFiles.elementAt(" +
      zahl_text(static_cast<long>(q - 1)) + ");", g);
  }
  z(" }", g);
  z("", g);
}

/* ------------------------------------------------------------ variables */

bool zeichenkette(const Hilfsvariable& v) { return v.art == 1 || v.art == 4 || v.art == 5; }
// Both the mark and a dimension text are required; a variable with one of them is declared as a
// scalar.
bool dimensioniert(const Hilfsvariable& v) { return v.feldmarke == 1 && !v.feldtext.empty(); }
// "[10]" passes, "[10][5]" does not, because "][" shows a second dimension.
bool eindimensional(const Hilfsvariable& v) { return dimensioniert(v) && v.feldtext.find("][") == std::string::npos; }
// The Java expression for variable n. A main program sets mainprog to itself, so the prefixed form
// works there as well as in a sub-program.
std::string ausdruck(const Hilfsvariable& v, size_t n) { return (v.haupt ? "mainprog.h_" : "h_") + zahl_text(static_cast<long>(n)); }
// The Java type of whole numbers. The declarations, the setIntArray parameter and the casts in
// setVar follow the same 'S' test and must change together.
std::string ganzzahl(Zustand& g) { return g.ganzzahlbreite == 'S' ? "int" : "long"; }

/* The numbers of a dimension text "[a][b]..." */
std::vector<std::string> dimensionen(const std::string& text) {
  std::vector<std::string> r;
  for (size_t p = text.find('['); p != std::string::npos; p = text.find('[', p + 1)) {
    // "[10][5]" gives "10" and "5". Without a closing bracket the rest of the text is taken as the
    // number.
    const size_t e = text.find(']', p);
    r.push_back(text.substr(p + 1, e == std::string::npos ? std::string::npos : e - p - 1));
  }
  return r;
}

// The two generated methods are not mirror images: getVar returns strings and arrays as they are
// and wraps a scalar number, whole or not, in a Double. setVar expects a String for string and
// double variables, and an Integer or Long for whole numbers.
void var_zugriff(Zustand& g) {
  z(" public Object getVar(int nr)", g);
  z(" { switch(nr)", g);
  z("   {", g);
  for (size_t n = 1; n <= g.hilfsvariablen.size(); ++n) {
    const Hilfsvariable& v = g.hilfsvariablen[n - 1];
    if (v.name.empty()) continue;
    const std::string h = ausdruck(v, n);
    z("     case " + zahl_text(static_cast<long>(n)) + ": return " +
      (zeichenkette(v) || dimensioniert(v) ? h + ";" : "new Double(" + h + ");"), g);
  }
  z("     default: return null;", g);
  z("   }", g);
  z(" }", g);
  z("", g);
  z(" public void setVar(int nr,Object obj)", g);
  z(" { switch(nr)", g);
  // Cases -1 and 0 cannot clash with a variable, as variable numbers start at 1.
  z("   { case -1: zolm.seledit_wert = (String) obj; return;", g);
  z("     case 0: zolm.seledit_taste = (String) obj; return;", g);
  for (size_t n = 1; n <= g.hilfsvariablen.size(); ++n) {
    const Hilfsvariable& v = g.hilfsvariablen[n - 1];
    // Arrays get no case here and fall to the default, which changes nothing; one-dimensional
    // arrays are set through the methods of feld_zugriff.
    if (v.name.empty() || dimensioniert(v)) continue;
    std::string wert;
    if (zeichenkette(v)) {
      wert = "(String) obj; return;";
    } else if (v.art == 2) {
      // A double arrives as text and is converted at run time.
      wert = "zolm.__atodVal((String) obj); return;";
    } else {
      // The cast has to match the box that the caller passes: a Long given to the int form would
      // raise a ClassCastException, and so would an Integer given to the long form.
      wert = g.ganzzahlbreite == 'S' ? "((Integer) obj).intValue(); return;" : "((Integer) obj).longValue(); return;";
    }
    z("     case " + zahl_text(static_cast<long>(n)) + ": " + ausdruck(v, n) + " = " + wert, g);
  }
  z("     default: return;", g);
  z("   }", g);
  z(" }", g);
}

// These fields are printed late in the class, yet the constructor can use them, because Java runs
// field initialisers before the constructor body.
void systemvariable(Zustand& g) {
  const Programmoptionen& o = g.p;
  z(" // System-Variable", g);
  z(" private int mainsize_y = " + zahl_text(o.gr_mainsize_y) + ";", g);
  z(" private int mainsize_x = " + zahl_text(o.gr_mainsize_x) + ";", g);
  z(" private int mainpos_x = " + zahl_text(o.gr_mainpos_x) + ";", g);
  z(" private int mainpos_y = " + zahl_text(o.gr_mainpos_y) + ";", g);
  z(" private int mainpixel_y = " + zahl_text(o.gr_pixel_y) + ";", g);
  z(" private int mainpixel_x = " + zahl_text(o.gr_pixel_x) + ";", g);
  z(" private int fontheight = " + zahl_text(o.java_fonthoehe) + ";", g);
  // The icon, like the ini file name in the next line, is inserted as a Java expression and must
  // bring its own quotes; the default shows the form.
  z(" private String progIcon = " + (o.programm_icon && !o.gr_icon.empty() ? o.gr_icon : std::string("\"zolmjava.gif\"")) + ";", g);
  z(" private String iniFile = " + o.gr_ini_filename + ";", g);
  z(" private int noConfig = " + zahl_text(o.gr_noconfig) + ";", g);
  z(" private int noIni = " + zahl_text(o.gr_noini) + ";", g);
  z(" private int noMaxi = " + zahl_text(o.gr_nomaximize) + ";", g);
  z(" private int noMini = " + zahl_text(o.gr_nominimize) + ";", g);
  z(" private int noThick = " + zahl_text(o.gr_nothickframe) + ";", g);
  // The two-tier start method creates its main frame without asking this flag, so the field exists
  // in the one-tier form alone.
  if (!g.z.zweischicht) z(o.java_ohne_hauptrahmen ? " private boolean no_mainframe = true;" : " private boolean no_mainframe = false;", g);
  z(" private int p_maxIcons = " + zahl_text(o.gr_maxicons) + ";", g);
  z(" private int menue = " + zahl_text(o.gr_menue) + ";", g);
  // A header that is set goes out as an expression with its own quotes, after conversion to the
  // program's character set. Without one, the quoted class name serves as title.
  std::string titel = o.header_gesetzt ? o.gr_header : "\"" + g.java_klasse + "\"";
  if (o.header_gesetzt) java_text(titel, g);
  z(" private String mainHeader = " + titel + ";", g);
  std::string folge;
  if (!ist_leer(g.folgeprogramm)) {
    std::string pfad = ohne_endblanks(g.g2);
    backslash_verdoppeln(pfad);
    // The next program is named like its Java class, with one capital in front: MENU becomes Menu,
    // and Menu_Client in a two-tier program. Without a next program chainProg is the empty string.
    std::string name = klein(ohne_endblanks(g.folgeprogramm));
    if (!name.empty()) name[0] = gross(name.substr(0, 1))[0];
    folge = pfad + name + (g.z.zweischicht ? "_Client" : "");
  }
  z(" private String chainProg = \"" + java_maskiert(folge) + "\";", g);
}

void deklarationen(Zustand& g) {
  bool irgendeine = false;
  // A first pass with the same test as the loop below, so that the heading is not printed above an
  // empty list.
  for (const Hilfsvariable& v : g.hilfsvariablen) irgendeine = irgendeine || (!v.name.empty() && !(g.unterprogramm && v.haupt));
  if (!irgendeine) return;
  z("", g);
  z(" // Hilfs-Variable", g);
  for (size_t n = 1; n <= g.hilfsvariablen.size(); ++n) {
    const Hilfsvariable& v = g.hilfsvariablen[n - 1];
    if (v.name.empty() || (g.unterprogramm && v.haupt)) continue;
    /* a sub-program's name table holds every variable of its main program
    ** and reaches it as mainprog.h_n, so a main program keeps none private */
    std::string d = v.haupt || !g.unterprogramm ? " public  " : " private ";
    d += zeichenkette(v) ? "String " : v.art == 2 ? "double " : g.ganzzahlbreite == 'S' ? "int    " : "long   ";
    d += " h_" + zahl_text(static_cast<long>(n));
    if (!dimensioniert(v)) {
      d += zeichenkette(v) ? "=\"\";" : "=0;";
    } else {
      const std::vector<std::string> dim = dimensionen(v.feldtext);
      std::string paare;
      for (size_t i = 0; i < dim.size(); ++i) paare += "[]";
      // Number arrays reuse the dimension text: a double with "[10][5]" as variable 3 becomes
      // h_3[][] = new double[10][5].
      if (!zeichenkette(v)) {
        d += paare + " = new " + (v.art == 2 ? std::string("double") : ganzzahl(g)) + v.feldtext + ";";
      } else if (dim.size() == 1) {
        // String arrays of up to five dimensions are built by dimString, which takes the sizes as
        // arguments: "[10][5]" becomes dimString(10,5).
        d += "[] = ZolmStatic.dimString(" + dim[0] + ");";
      } else if (dim.size() <= 5) {
        std::string zahlen;
        for (size_t i = 0; i < dim.size(); ++i) zahlen += (i ? "," : "") + dim[i];
        d += paare + "=ZolmStatic.dimString(" + zahlen + ");";
      } else {
        // Beyond five dimensions a plain array is created, whose elements start as null in Java.
        d += paare + "=new String" + v.feldtext + ";";
      }
    }
    // Pads short declarations so that the name comments start in one column; longer ones push
    // theirs to the right.
    if (d.size() < 40) d.append(40 - d.size(), ' ');
    z(d + " // " + v.name + (v.haupt ? " (SHARED)" : ""), g);
  }
}

// The closing empty string takes up the comma after the last name and leaves a valid array when
// there are no names.
void feldnamen(Zustand& g) {
  z("", g);
  z(" String[] mask_varnames = {", g);
  for (const std::string& e : maskenfeldnamen(g)) z("                           \"" + java_maskiert(e) + "\",", g);
  z("                           \"\" };", g);
}

// Prints the array accessors. Only one-dimensional arrays get a case, because the generated
// methods take a single index; other numbers reach the default.
void feld_zugriff(Zustand& g) {
  // Puts the variable's expression between two text pieces: for variable 4 and the second piece
  // "[index] = value; return;" the line reads case 4: h_4[index] = value; return;
  auto faelle = [&g](bool (*passt)(const Hilfsvariable&), const std::string& vorlage_a, const std::string& vorlage_b) {
    for (size_t n = 1; n <= g.hilfsvariablen.size(); ++n) {
      const Hilfsvariable& v = g.hilfsvariablen[n - 1];
      if (v.name.empty() || !eindimensional(v) || !passt(v)) continue;
      const std::string nr = zahl_text(static_cast<long>(n)), h = ausdruck(v, n);
      z("     case " + nr + ": " + vorlage_a + h + vorlage_b, g);
    }
  };
  static bool (*const kDouble)(const Hilfsvariable&) = [](const Hilfsvariable& v) { return v.art == 2; };
  // Whatever is neither string nor double counts as a whole number, the same split that the
  // declarations use. The lambdas capture nothing and so convert to plain function pointers.
  static bool (*const kInt)(const Hilfsvariable&) = [](const Hilfsvariable& v) { return !zeichenkette(v) && v.art != 2; };
  z("", g);
  z(" public String [] getStringArray(int varNr,int index)", g);
  z(" { switch(varNr)", g);
  // The negative numbers give out the two name tables; variables start at 1.
  z("   { case -1: return macroNames;", g);
  z("     case -2: return varNames;", g);
  for (size_t n = 1; n <= g.hilfsvariablen.size(); ++n) {
    const Hilfsvariable& v = g.hilfsvariablen[n - 1];
    if (v.name.empty() || !eindimensional(v) || !zeichenkette(v)) continue;
    const std::string h = ausdruck(v, n);
    // Index -1 hands out the array itself, so a caller's change reaches the variable. For one
    // element the result has two places, with the value at 1 and an empty string at 0.
    z("     case " + zahl_text(static_cast<long>(n)) + ": if (index==-1) return " + h + ";", g);
    z("              else return new String[]{\"\"," + h + "[index]};", g);
  }
  z("     default: return null;", g);
  z("   }", g);
  z(" }", g);
  z("", g);
  z(" public Double getDoubleArray(int varNr,int index)", g);
  z(" { switch(varNr)", g);
  z("   {", g);
  faelle(kDouble, "return new Double(", "[index]);");
  z("     default: return null;", g);
  z("   }", g);
  z(" }", g);
  z("", g);
  z(" public void setStringArray(int varNr,String[] str,int index)", g);
  z(" { switch(varNr)", g);
  z("   {", g);
  for (size_t n = 1; n <= g.hilfsvariablen.size(); ++n) {
    const Hilfsvariable& v = g.hilfsvariablen[n - 1];
    if (v.name.empty() || !eindimensional(v) || !zeichenkette(v)) continue;
    const std::string h = ausdruck(v, n);
    // With -1 the strings are copied up to the shorter of the two lengths, and elements beyond
    // that keep their value. For one element the value is taken from str[0], whereas
    // getStringArray returns it at place 1.
    z("     case " + zahl_text(static_cast<long>(n)) + ": if (index == -1)", g);
    z("                 { for (int i=0;i<str.length;i++)", g);
    z("                       if (i < " + h + ".length)", g);
    z("                          " + h + "[i] = str[i];", g);
    z("                 }", g);
    z("              else " + h + "[index] = str[0];", g);
    z("              break;", g);
  }
  z("     default: return;", g);
  z("   }", g);
  z(" }", g);
  z("", g);
  // The parameter has the type of the array elements, so the assignment needs no cast.
  z(" public void setIntArray(int varNr,int index," + ganzzahl(g) + " value)", g);
  z(" { switch(varNr)", g);
  z("   {", g);
  faelle(kInt, "", "[index] = value; return;");
  z("     default: return;", g);
  z("   }", g);
  z(" }", g);
  z("", g);
  z(" public void setDoubleArray(int varNr,int index,double value)", g);
  z(" { switch(varNr)", g);
  z("   {", g);
  faelle(kDouble, "", "[index] = value; return;");
  z("     default: return;", g);
  z("   }", g);
  z(" }", g);
}

void namenstabellen(Zustand& g) {
  z("", g);
  // The empty first entry makes the macro number the index: macros A and B give {"","A","B"}, with
  // A at 1. The table has to be printed once the numbering in g.macros is settled.
  z(" public String[] macroNames = {\"\",", g);
  for (size_t i = 1; i <= g.macros.size(); ++i) {
    z("                               \"" + java_maskiert(ohne_endblanks(g.macros[i - 1])) + "\"" +
      (i < g.macros.size() ? "," : ""), g);
  }
  z("                             };", g);
  z("", g);
  z(" public String[] varNames = {\"\",", g);
  for (size_t n = 1; n <= g.hilfsvariablen.size(); ++n) {
    const Hilfsvariable& v = g.hilfsvariablen[n - 1];
    if (v.name.empty()) continue;
    const std::string art = zeichenkette(v) ? "s;" : v.art == 2 ? "d;" : g.ganzzahlbreite == 'S' ? "i;" : "l;";
    // Unnamed variables are left out, so the index in this table is not the variable number; the
    // entry carries it instead. A double TOTAL as variable 3 gives "TOTAL;;3;d;", a string array
    // of ten gives "TOTAL;[10];3;s;". Java allows the comma after the last entry.
    z("                             \"" + java_maskiert(v.name) + ";" + (dimensioniert(v) ? v.feldtext : "") + ";" +
      zahl_text(static_cast<long>(n)) + ";" + art + "\",", g);
  }
  z("                            };", g);
}

// Called by the lines of java_prog_init, ahead of the main frame, which receives maximized and
// standardOnKey as arguments.
void proginit(Zustand& g) {
  z(" private void progInit()", g);
  z(" {", g);
  if (g.p.zo_ansi) z("   ansi = true;", g);
  z(g.p.gr_sizemax == 1 ? "   zolmmain.maximized = 1;" : g.p.gr_sizemax == 2 ? "   zolmmain.maximized = -1;" : "   zolmmain.maximized = 0;", g);
  // 1-based places in g.tasten, listed by target slot: slot 0 takes text 1, slot 1 takes text 14.
  // The list g.tasten must hold at least 15 texts.
  const int kTexte[8] = {1, 14, 15, 3, 8, 10, 5, 4};
  for (int j = 0; j < 8; ++j) {
    z("   zolmmain.standardOnKey[" + zahl_text(j) + "] = " + zahl_text(tastennummer(g.tasten[kTexte[j] - 1])) + ";", g);
  }
  z(" }", g);
  z("", g);
}

// Fixed text. getOnEventMacro returns a new object, so changing it does not touch the event;
// setOnEventMacro changes an event that exists and ignores an empty slot.
void ereignis_zugriff(Zustand& g) {
  for (const char* t :
       {" public String getOnKeyMacros()", " { return zolmmain.__getmacros(onKey,0); }", "",
        " public void setOnKeyMacros(String str)", " { zolmmain.__putmacros(0,this,onKey,zolmSubProg.id,str,0); }", "",
        " public String getOnKeyHelptext(int i)", " { return onKey[i].helptext; }", "",
        " public ZolmOnEventData getOnEventMacro(int i)", " { if (zolmmain.onEvent[i] == null) return null; ",
        "   else return new ZolmOnEventData(zolmmain.onEvent[i].macroNummer,",
        "                                   zolmmain.onEvent[i].subProgID);", " }", "",
        " public void setOnEventMacro(int i,int m)", " { if (zolmmain.onEvent[i] != null) ",
        "      zolmmain.onEvent[i].macroNummer = m;", " }", "", ""}) {
    z(t, g);
  }
}

void rueckgabe_zugriff(Zustand& g) {
  z("", g);
  z(" public int getExitCode()", g);
  z(" { return exitcode; }", g);
  // v2 is a field of the class in the two-tier form alone. Clearing puts a new Vector in place, so
  // a list that a caller has already fetched keeps its entries.
  if (g.z.zweischicht) {
    for (const char* t : {"", " public Vector getv2()", " { return v2; }", "", " public void clearv2()",
                          " { v2 = new Vector(10,10); }", "", " public Vector getv5()", " { return zolmmain.v5; }", "",
                          " public void clearv5()", " { zolmmain.v5 = new Vector(10,10); }"}) {
      z(t, g);
    }
  }
  z("", g);
  z(" public void setExitCode(int code)", g);
  z(" { exitcode = code; }", g);
}

}  // namespace

int tastennummer(const std::string& text) {
  // The blanks around the text make whole words match, so F1 is not found in F12 or SF1. The first
  // hit wins in the order of the tests: "END F5" gives 5. SF keys follow at 12+i, so SF3 gives 15,
  // the slot that F15 has too.
  const std::string t = " " + text + " ";
  for (int i = 1; i <= 24; ++i) {
    if (t.find(" F" + zahl_text(i) + " ") != std::string::npos) return i;
  }
  for (int i = 1; i <= 12; ++i) {
    if (t.find(" SF" + zahl_text(i) + " ") != std::string::npos) return 12 + i;
  }
  if (t.find(" END ") != std::string::npos) return 25;
  if (t.find(" DEL ") != std::string::npos) return 26;
  if (t.find(" INS ") != std::string::npos) return 27;
  return 0;
}

int java_indexdateien(Zustand& g) {
  if (!g.dateien.empty()) {
    z("", g);
    z(" // Indexdateien", g);
    for (const Datei& d : g.dateien) z(" public ZolmIndexFile I_" + ohne_endblanks(d.name) + ";", g);
  }
  z("", g);
  // __fclear empties the fields whose numbers stand in a list such as "3;7". The try block lies
  // inside the loop, so an entry that is no number is skipped and the later ones are still
  // handled. The last two strings open __maskVarInit, whose body the next loop fills.
  for (const char* t : {" public void __fclear(int masknr,String felder)", " { int j;",
                        "   int anz = ZolmStatic.__instcount(felder,\";\");", "", "   for (int i=1;i<=anz;i++)",
                        "   { try { j = Integer.decode(ZolmStatic.substr(felder,\";\",i)).intValue();",
                        "           __setValue(masknr,j,\"\");", "         }", "     catch (Exception e) { }", "   }",
                        " }", "", " private void __maskVarInit()", " {"}) {
    z(t, g);
  }
  for (const Zustand::Maskenvariable& m : g.maskenvariablen) {
    // A copy, because java_text converts in place and the description must stay as it is.
    std::string anfang = m.anfang;
    java_text(anfang, g);
    z("  " + m.name + "= zolm.getString(" + (anfang.empty() ? std::string("\"\"") : "\"" + anfang + "\"") + ");", g);
  }
  z(" }", g);
  z("", g);
  if (g.unterprogramm) {
    dateien_unterprogramm(g);
  } else if (!dateien_hauptprogramm(g)) {
    return 1;
  }
  // The initialisation lines of a sub-program stop before the progInit call, so it needs no such
  // method.
  if (!g.unterprogramm) proginit(g);
  ereignis_zugriff(g);
  var_zugriff(g);
  if (!g.unterprogramm) systemvariable(g);
  if (!g.maskenvariablen.empty()) {
    z("", g);
    z(" // Masken-Variable", g);
    for (const Zustand::Maskenvariable& m : g.maskenvariablen) z(" private String " + m.name + ";", g);
  }
  // Off while declarations and field names are printed, then set back to its former value. A
  // declaration ends in a // comment, and a break inside it would leave the tail as Java code.
  const bool umbrechen = g.umbrechen;
  g.umbrechen = false;
  deklarationen(g);
  if (g.feldnamen_benutzt) feldnamen(g);
  g.umbrechen = umbrechen;
  // The leading 0 shifts the list by one, so the first mask's number stands at index 1.
  std::string quellen = " private int [] source_mnr = { 0";
  for (const Maske& m : g.masken) quellen += "," + zahl_text(m.nummer);
  z(quellen + "};", g);
  rueckgabe_zugriff(g);
  feld_zugriff(g);
  namenstabellen(g);
  return 1;
}

}  // namespace gen
