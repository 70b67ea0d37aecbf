/*
** The field checks C1-C35 and the check run over one field.
*/
#include "workbench/maskdesign/pruefung.h"

#include <algorithm>
#include <string_view>

#include "platform/oemtext.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/steuertext.h"

namespace zmask {

namespace {

struct Meldung {
  int nummer;
  const char* text;
};

// Entries are found by their number, not by their place in the table. C12 keeps an empty text
// because that failure is told by pruef_dateiauswahl instead of a message.
const Meldung kMeldungen[] = {
    {1, OEM("Reihenfolgenummer 0 nicht zulässig")},
    {2, OEM("Reihenfolgenummer bereits vorhanden")},
    {3, OEM("ungültige Feldart")},
    {4, OEM("Ein Radio-Button muß ein 1-stelliges alphanumerisches Feld sein")},
    {5, OEM("Eine Checkbox muß ein 1-stelliges alphanumerisches Feld sein")},
    {6, OEM("Ein Button muß ein alphanumerisches Feld sein")},
    {7, OEM("Eine Listbox muß ein alphanumerisches Feld sein")},
    {8, OEM("Ein Editfeld muß ein alphanumerisches Feld sein")},
    {9, OEM("Scrollbar muß ein alphanumerisches Feld sein")},
    {10, OEM("Statischer Text muß ein alphanumerisches Feld sein")},
    {11, OEM("Das Systemdatum muß ein Datumsfeld sein")},
    {12, ""},
    {13, OEM("Dateibeschreibung nicht vorhanden")},
    {14, OEM("Feldname muß angegeben werden")},
    {15, OEM(") fehlt")},
    {16, OEM("Als Index sind nur Ziffern erlaubt")},
    {17, OEM("Komma nur zwischen Ziffern zulässig")},
    {18, OEM("Unzulässiges Zeichen in Feldname")},
    {19, OEM("Alphanumerischer Feldname muß mit $ enden")},
    {20, OEM("Alphanumerischer Feldname darf nicht mit $ beginnen")},
    {21, OEM("$ bei numerischem Feld unzulässig")},
    {22, OEM("Datei-Beschreibung nicht vorhanden")},
    {23, OEM("Dateifeld existiert nicht")},
    {24, OEM("Dateifeldlänge stimmt nicht mit 'Max. Anzahl Eingabezeichen' von Editfeld überein.")},
    {25, OEM("Dateifeldlänge stimmt nicht mit 'Max. Anzahl Eingabezeichen' von Maskenfeld überein.")},
    {26, OEM("Dateifeldlänge stimmt nicht mit 'Max. Anzahl Eingabezeichen' von Listbox überein.")},
    {27, OEM("Feldlängen stimmen nicht überein")},
    {28, OEM("Nachkommastellen stimmen nicht überein")},
    {29, OEM("Zulässiges Zeichen muß angegeben werden bei Radio-Button.")},
    {30, OEM("Nur 1 zulässiges Zeichen darf angegeben werden bei Radio-Button.")},
    {31, OEM("Datei-Schlüssel existiert nicht")},
    {32, OEM("Unzulässiges Zeichen in Macroname")},
    {33, OEM("Nur 0 bis 12 und leere Eingabe zulässig")},
    {34, OEM("<NAME>$ muß angegeben werden.")},
    {35, OEM("ungültiges Farbattribut")},
};

/* The field attribute dialog, as its module registers it; the stand-in
** leaves the failure in the state for the caller. */
struct Feldattributdialog {
  // Must not be null: attribut_pruefung calls it without a test. The initial kein_dialog and the
  // replacement of null at registration keep it so.
  void (*zeigen)(Maskenzustand& z);
};
void kein_dialog(Maskenzustand&) {}
Feldattributdialog g_dialog = {kein_dialog};

/* ---- results */

void beginnen(Maskenzustand& z) {
  // Every check calls this first, so a result holds only what the latest check found.
  // pruef_anzeigen and pruef_feldnr belong to the check run and are left alone here.
  z.pruef_fehler = 0;
  z.pruef_meldung.clear();
  z.pruef_nummer = 0;
  z.pruef_position = 0;
  z.pruef_dateiauswahl = 0;
}

// Checks leave with "return fehler(...)", which is allowed because both return void, and so stop
// at their first failure. The standard text is set here, so a caller that wants its own wording
// must assign pruef_meldung afterwards.
void fehler(Maskenzustand& z, int nummer, int position = 0) {
  z.pruef_fehler = 1;
  z.pruef_nummer = nummer;
  z.pruef_meldung = pruef_text(nummer);
  z.pruef_position = position;
}

/* ---- texts */

std::string ohne_endblanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
bool leer(const std::string& s) { return zdesc::is_blank(s); }
bool ziffer(char c) { return c >= '0' && c <= '9'; }
bool eins_von(const std::string& s, const char* menge) {
  // Exactly one character must be given: "B" is found in "BPT", but "BP" and the empty string are
  // not, although a plain substring search would accept them.
  return s.size() == 1 && std::string_view(menge).find(s[0]) != std::string_view::npos;
}
// Cuts or pads to exactly n characters, which the fixed-width library keys need: "KUNDE" with n =
// 8 becomes "KUNDE" and three blanks.
std::string breit(const std::string& s, size_t n) {
  std::string t = s.substr(0, std::min(s.size(), n));
  t.resize(n, ' ');
  return t;
}

/* ---- the file-description library */

constexpr int kDateibeschreibungen = 1; /* ZOLMDLIB */

/* The record of file and item; false when it is missing (or unreadable). */
bool dlib_satz(const std::string& datei, const std::string& item, std::string* satz) {
  // The key is 28 characters long, 8 for the file and 20 for the item. Items are field names as
  // well as the special entries "#TYP" and "#K..".
  return zdesc::lib_read(kDateibeschreibungen, 1, breit(datei, 8) + breit(item, 20), satz).ok();
}

/* ---- C24 to C28: the file field's length and decimals against the mask
** field */
void laengen_pruefen(Maskenzustand& z, const std::string& satz) {
  const zdesc::LibraryDef& d = *zdesc::library_def(zdesc::kZOLMDLIB);
  const long l = zdesc::text_value(zdesc::get(d, satz, "length"));
  const long dez = zdesc::text_value(zdesc::get(d, satz, "decimals"));
  const std::string& art = z.feldart;
  const std::string& format = z.erstes_formatzeichen;
  const int edit = editfeld_maximum(z.feldsteuerung, z.feldlaenge);
  const int alpha = alpha_maximum(z.feldsteuerung, z.feldlaenge);
  char listenart = 'O';
  const int liste = listen_maximum(z.feldsteuerung, z.feldlaenge, &listenart);
  /* a number with decimals in a file of type "D" counts its decimal point */
  const int zusatz = z.dateityp == "D" && dez > 0 ? 1 : 0;
  // The first branch that fits decides alone. For example, a "#" field of length 8 with 2 decimals
  // in a type "D" file needs a file length of 9, since zusatz adds the decimal point.
  if (art == "E") {
    if (l != edit) return fehler(z, 24);
  } else if (art == "L" && zusatz == 0) {
    // A list box whose list kind is not 'M' passes with any length. With zusatz 1 a list box does
    // not come here but is judged by the format branches below.
    if (l != liste && listenart == 'M') return fehler(z, 26);
  } else if (format == "&") {
    // Static text ("T") is exempt: its length may differ from that of the file field.
    if (l != alpha && art != "T") return fehler(z, 25);
  } else if (l != z.feldlaenge + zusatz) {
    return fehler(z, 27);
  }
  // Reached only when the length test has passed, so a field wrong in both reports the length
  // first.
  if ((format == "$" || format == "#") && dez != z.feldnachkomma) fehler(z, 28);
}

}  // namespace

std::string pruef_text(int n) {
  for (const Meldung& m : kMeldungen) {
    if (m.nummer == n) return m.text;
  }
  return {};
}

bool dateifaehig(const std::string& feldart) { return eins_von(feldart, "DBPRLCET"); }

void reihenfolge_pruefen(Maskenzustand& z) {
  beginnen(z);
  if (z.feldreihenfolge == 0) return fehler(z, 1);
  for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) {
    // The field being worked on would otherwise collide with its own stored order number.
    if (i == z.akt_feld) continue;
    const char marke = at_mark(z.at_texte[i]);
    // Only rows marked 'X' count as taken; while pruef_voll is 0, rows with a blank mark count
    // too. Rows with other marks are passed over.
    if (marke != 'X' && !(z.pruef_voll == 0 && marke == ' ')) continue;
    if (at_number(z.at_texte[i], at_order) == z.feldreihenfolge) return fehler(z, 2);
  }
}

void feldart_pruefen(Maskenzustand& z) {
  beginnen(z);
  const std::string& art = z.feldart;
  const bool alpha = z.erstes_formatzeichen == "&";
  // Comes first so that the tests below deal with one known letter. "M", "H" and "D" have no
  // format condition here.
  if (!eins_von(art, "MHDBPCRLSEOT")) return fehler(z, 3);
  if (art == "R" && (z.feldlaenge > 1 || !alpha)) return fehler(z, 4);
  if (art == "C" && (z.feldlaenge > 1 || !alpha)) return fehler(z, 5);
  if ((art == "B" || art == "P") && !alpha) return fehler(z, 6);
  if (art == "L" && !alpha) return fehler(z, 7);
  if (art == "E" && !alpha) return fehler(z, 8);
  if (art == "O" && !alpha) return fehler(z, 9);
  if (art == "T" && !alpha) return fehler(z, 10);
  if (art == "S" && z.erstes_formatzeichen != "^") return fehler(z, 11);
}

void datei_pruefen(Maskenzustand& z) {
  beginnen(z);
  if (leer(z.felddatei)) {
    // Among the kinds dateifaehig accepts, only "D" must name a file, so within attribut_pruefung
    // C12 arises for "D" alone.
    if (!eins_von(z.feldart, "BCRLPET")) {
      fehler(z, 12);
      z.pruef_dateiauswahl = 1;
    }
    return;
  }
  std::string satz;
  const zdesc::Status st =
      zdesc::lib_start(kDateibeschreibungen, 1, breit(z.felddatei, 8) + std::string(20, ' '), &satz);
  // Any record of the file will do, so only the first 8 characters are compared; a start that
  // lands on another file's record means the description is missing.
  if (!st.ok() || satz.compare(0, 8, breit(z.felddatei, 8)) != 0) {
    fehler(z, 13);
    /* which description is missing: the file the field names */
    z.pruef_meldung = "Dateibeschreibung " + ohne_endblanks(z.felddatei) + " nicht vorhanden";
  }
}

void feldname_pruefen(Maskenzustand& z) {
  beginnen(z);
  const bool ohne_datei = leer(z.felddatei);
  // These kinds may stay without a name as long as no file is given; with a file a blank name is
  // C14.
  if (leer(z.feldname) && ohne_datei && eins_von(z.feldart, "BPT")) return;
  if (leer(z.feldname)) return fehler(z, 14);
  std::string n = ohne_endblanks(z.feldname);
  const size_t klammer = n.find('(');
  if (klammer != std::string::npos) {
    /* an array element: digits and commas between the brackets */
    if (n.back() != ')') return fehler(z, 15, static_cast<int>(n.size()));
    for (size_t i = klammer + 1; i + 1 < n.size(); ++i) {
      // The whole index is searched for foreign characters before commas are judged: "A(,X)" gives
      // C16 at position 4, not C17 at position 3. Positions count from 1.
      if (n[i] != ',' && !ziffer(n[i])) return fehler(z, 16, static_cast<int>(i) + 1);
    }
    for (size_t i = klammer + 1; i + 1 < n.size(); ++i) {
      // The brackets themselves serve as non-digit neighbours, so a comma next to one fails:
      // "A(1,)" gives C17 at position 4. They also keep i - 1 and i + 1 inside the string.
      if (n[i] == ',' && (!ziffer(n[i - 1]) || !ziffer(n[i + 1]))) return fehler(z, 17, static_cast<int>(i) + 1);
    }
    // The index is cut off so that the "$" rules see the bare name: "A$(1,2)" is judged as "A$".
    n.resize(klammer);
  }
  for (size_t j = 0; j < n.size(); ++j) {
    const char c = n[j];
    // The point is allowed only with a file and the underscore only without one. Lower-case
    // letters fail, and a "$" in the middle, as in "A$B", gives C18 at position 2.
    const bool gut = ziffer(c) || (c >= 'A' && c <= 'Z') || (c == '.' && !ohne_datei) || (c == '_' && ohne_datei) ||
                     /* a "$" in front is left to the "$" rules below */
                     (c == '$' && (j + 1 == n.size() || j == 0));
    if (!gut) return fehler(z, 18, static_cast<int>(j) + 1);
  }
  if (z.erstes_formatzeichen == "&") {
    // The name can be empty here when it began with a bracket, as in "(1)"; testing that first
    // keeps back() and front() valid.
    if (n.empty() || n.back() != '$') return fehler(z, 19);
    if (n.front() == '$') return fehler(z, 20);
  } else if (n.find('$') != std::string::npos) {
    return fehler(z, 21);
  }
  if (ohne_datei) return;
  std::string satz;
  if (!dlib_satz(z.felddatei, "#TYP", &satz)) {
    fehler(z, 22);
    z.pruef_meldung = "Datei-Beschreibung " + ohne_endblanks(z.felddatei) + " nicht vorhanden";
    return;
  }
  // Must be stored before laengen_pruefen runs, which reads dateityp to decide whether the decimal
  // point counts.
  z.dateityp = zdesc::get(*zdesc::library_def(zdesc::kZOLMDLIB), satz, "type");
  // Looks up the name as entered, including an index in brackets, not the shortened n.
  if (!dlib_satz(z.felddatei, z.feldname, &satz)) return fehler(z, 23);
  laengen_pruefen(z, satz);
}

void radiozeichen_pruefen(Maskenzustand& z) {
  beginnen(z);
  if (z.feldart != "R") return;
  if (leer(z.feldzeichen)) return fehler(z, 29);
  // Only trailing blanks are dropped, so a leading blank counts as a character: " X" is two
  // characters and gives C30.
  if (ohne_endblanks(z.feldzeichen).size() >= 2) return fehler(z, 30);
}

void farbattribut_pruefen(Maskenzustand& z) {
  beginnen(z);
  if (!eins_von(z.feldattribut, "NDIMSUE")) fehler(z, 35);
}

void schluessel_pruefen(Maskenzustand& z) {
  beginnen(z);
  std::string k;
  for (char c : z.feldschluessel) {
    if (c != ' ') k += c;
  }
  if (k.empty()) return;
  std::string satz;
  // Key numbers are stored with two digits: "3" or " 3" reads "#K03", "12" reads "#K12". No key
  // entered returns above without reading the library.
  if (!dlib_satz(z.felddatei, (k.size() == 1 ? "#K0" : "#K") + k, &satz)) fehler(z, 31);
}

void macroname_pruefen(Maskenzustand& z, const std::string& name) {
  beginnen(z);
  const int stelle = zdesc::macro_name_fault(name);
  if (stelle > 0) fehler(z, 32, stelle);
}

void style3d_pruefen(Maskenzustand& z) {
  beginnen(z);
  if (zdesc::text_value(z.feldstyle3d) > 12) fehler(z, 33);
}

void listenvariable_pruefen(Maskenzustand& z) {
  beginnen(z);
  // The trimmed text stays in the state even when the check fails.
  z.feldtext = ohne_endblanks(z.feldtext);
  if (z.feldtext.empty() || z.feldtext.back() != '$') fehler(z, 34);
}

bool attribut_pruefung(Maskenzustand& z) {
  beginnen(z);
  z.pruef_anzeigen = 0;
  // Has to happen before the table is built and run, so that the order check in a full run tests
  // the assigned number and not the old one.
  if (z.auto_reihenfolge == "J") z.feldreihenfolge = z.pruef_laufnr;
  const std::string& art = z.feldart;
  const bool datei = dateifaehig(art);
  struct Schritt {
    bool laeuft;
    int eintrag;
    void (*pruefen)(Maskenzustand&);
  };
  // The conditions are evaluated once, before the first check runs. The sequence decides which of
  // several faults is reported: the attribute (entry 12) comes before the key number (entry 10).
  // The lambdas adapt macroname_pruefen, which needs the name as a second argument.
  const Schritt schritte[] = {
      {z.pruef_voll == 1 || z.auto_reihenfolge != "J", 1, reihenfolge_pruefen},
      {true, 5, feldart_pruefen},
      {datei, 6, datei_pruefen},
      {art != "M" && art != "S", 7, feldname_pruefen},
      {z.erstes_formatzeichen == "&", 9, radiozeichen_pruefen},
      {true, 12, farbattribut_pruefen},
      {datei, 10, schluessel_pruefen},
      {true, 15, [](Maskenzustand& m) { macroname_pruefen(m, m.feldmacrovor); }},
      {true, 16, [](Maskenzustand& m) { macroname_pruefen(m, m.feldmacronach); }},
      {true, 18, style3d_pruefen},
      {art == "L", 20, listenvariable_pruefen},
  };
  for (const Schritt& s : schritte) {
    if (!s.laeuft) continue;
    s.pruefen(z);
    // Each check clears the result itself, so the flag speaks for the step just run.
    if (z.pruef_fehler != 1) continue;
    z.pruef_feldnr = s.eintrag;
    z.dialog_verlassen = 0;
    z.pruef_fehler = 0;
    z.pruef_anzeigen = 1;
    // Called last because the dialog works from the state: the entry, number, message and position
    // of the failure are already in place. The run ends here whatever the dialog does; the
    // remaining checks need a new call.
    g_dialog.zeigen(z);
    return false;
  }
  return true;
}

void feldattribut_dialog_anmelden(void (*dialog)(Maskenzustand& z)) { g_dialog.zeigen = dialog ? dialog : kein_dialog; }

}  // namespace zmask
