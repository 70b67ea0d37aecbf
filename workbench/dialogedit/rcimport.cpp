/*
** The resource script importer (rcimport.h).
*/
#include "workbench/dialogedit/rcimport.h"
#include "workbench/shell/frame.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/rcscript.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/dialogedit/dialogsaetze.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zdial {

using zdesc::Status;

namespace {

/* The keywords of the body and where their ID stands: 0 no control, 1 the
** first operand, 2 the operand after the text. */
struct Schluesselwort {
  // Written in capitals, because schluesselwort() compares it with the token in capitals.
  const char* wort;
  // Counted by statement_aufloesen() in words after the keyword, separators left out.
  int id_stelle;
};
// Words with 0 are listed too, because in rc_anweisungen() every word of this table ends the
// statement before it. A CAPTION or MENUITEM therefore never runs on into the control that came
// earlier.
const Schluesselwort kSchluesselwoerter[] = {
    {"ACCELERATORS", 0}, {"BITMAP", 0},       {"CAPTION", 0},  {"CHECKBOX", 2},      {"CLASS", 0},
    {"COMBOBOX", 1},     {"CONTROL", 2},      {"CTEXT", 2},    {"CURSOR", 0},        {"DEFPUSHBUTTON", 2},
    {"DIALOG", 0},       {"EDITTEXT", 1},     {"FONT", 0},     {"GROUPBOX", 2},      {"ICON", 2},
    {"LISTBOX", 1},      {"LTEXT", 2},        {"MENU", 0},     {"MENUITEM", 0},      {"POPUP", 0},
    {"PUSHBUTTON", 2},   {"RADIOBUTTON", 2},  {"RCDATA", 0},   {"RTEXT", 2},         {"SCROLLBAR", 1},
    {"SEPARATOR", 0},    {"STRINGTABLE", 0},  {"STYLE", 0},    {"VERSIONINFO", 0},
};

/* The keyword of a token, or null. */
const Schluesselwort* schluesselwort(const std::string& token) {
  const std::string g = zshell::gross(token);
  for (const Schluesselwort& s : kSchluesselwoerter)
    if (g == s.wort) return &s;
  return nullptr;
}

/* A number as VAL reads it, and hexadecimal after "0x": the value of the
** leading sign and digits; *ganz tells whether the whole text was the
** number. */
long zahl_lesen(const std::string& t, bool* ganz) {
  // Reading stops at the first character that is no digit of the base. "0x1F" gives 31 with *ganz
  // true, "-12abc" gives -12 with *ganz false. The sign comes before the "0x", so "-0x10" is -16.
  size_t i = 0;
  bool minus = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) minus = t[i++] == '-';
  int basis = 10;
  if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) basis = 16, i += 2;
  const size_t anfang = i;
  long v = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    int z;
    if (c >= '0' && c <= '9') {
      z = c - '0';
    } else if (basis == 16 && c >= 'a' && c <= 'f') {
      z = c - 'a' + 10;
    } else if (basis == 16 && c >= 'A' && c <= 'F') {
      z = c - 'A' + 10;
    } else {
      break;
    }
    // Once v has reached the limit, further digits no longer change it, but i still moves on. A
    // very long number can therefore still count as a whole one for *ganz.
    if (v < 100000000000L) v = v * basis + z;
  }
  // At least one digit is needed: an empty text, a lone sign or a bare "0x" gives the value 0 and
  // *ganz false.
  if (ganz) *ganz = i > anfang && i == t.size();
  return minus ? -v : v;
}

/* A message of the import: the workbench's box, or the run's own. */
void melden(const RcImport& r, const std::string& text) {
  if (r.melden) r.melden(text);
  else zshell::meldung(1, text);
}

std::string code_text(int code) { return zahl_text(code); }

/* The lines of a text file; the open's error number, or 0. */
int datei_zeilen(const std::string& pfad, std::vector<std::string>& zeilen, int& lesefehler) {
  return zshell::textdatei_lesen(pfad, 1 << 20, zeilen, lesefehler);
}

bool beginnt(const std::string& t, const char* p) { return t.rfind(p, 0) == 0; }

}  // namespace

// Expects a line that begins with "#define"; the 7 is the length of that word. "#define IDC_X
// 0x10" appends " IDC_X 16" to the list. A name without a value, such as an include guard, is left
// out.
void rc_define_merken(RcImport& r, const std::string& zeile) {
  const std::string t = zshell::ohne_blanks(zeile.substr(std::min<size_t>(7, zeile.size())));
  const size_t b = t.find(' ');
  if (b == std::string::npos) return;
  const std::string name = t.substr(0, b);
  const long wert = zahl_lesen(zshell::ohne_blanks(t.substr(b)), nullptr);
  // The list is one text of names and decimal values, each with a blank before it. rc_id_nummer()
  // searches it for the name between two blanks, so this layout must stay as it is.
  r.define_liste += " " + name + " " + std::to_string(wert);
}

// Takes over only the #define lines of an include file; an #include inside it is not followed. The
// 8 is the length of "#include". A file that can't be opened is reported, and the import goes on
// without its names.
void rc_include_lesen(RcImport& r, const std::string& zeile) {
  std::string t = zeile.substr(std::min<size_t>(8, zeile.size()));
  // When only blanks are left, find_first_not_of() gives npos and the minimum turns that into the
  // whole length, so t becomes empty and the next line returns.
  t.erase(0, std::min(t.size(), t.find_first_not_of(' ')));
  // Only the form in quotation marks is read; an #include with angle brackets ends here.
  if (t.empty() || t[0] != '"') return;
  const size_t e = t.find('"', 1);
  const std::string geschrieben = t.substr(1, e == std::string::npos ? std::string::npos : e - 1);
  const std::string name = zshell::klein(geschrieben);
  if (name.empty() || name == "windows.h" || r.ohne_dateien) return;
  std::string pfad = name;
  // A bare name is looked for in the folder of the script, so rc_lesen() must have set r.ordner
  // before the lines are processed. A name with a drive or folder is used as it stands.
  if (name.find_first_of("\\:/") == std::string::npos) pfad = r.ordner + name;
  std::vector<std::string> zeilen;
  int lesefehler = 0;
  int code = datei_zeilen(pfad, zeilen, lesefehler);
  if (code != 0) {
    std::string include = win::get_env("INCLUDE").value_or("");
    // Only the first folder of the INCLUDE variable is tried, up to its first semicolon. This
    // second attempt replaces the error number, so the message below shows the one from the last
    // file tried.
    include = include.substr(0, include.find(';'));
    if (!include.empty()) {
      if (include.back() != '\\' && include.back() != '/') include += "\\";
      code = datei_zeilen(include + geschrieben, zeilen, lesefehler);
    }
  }
  if (code != 0) {
    melden(r, "Die Datei " + geschrieben + OEM(" kann nicht geöffnet werden.;Fehler") + code_text(code));
    return;
  }
  for (const std::string& z : zeilen)
    if (beginnt(z, "#define")) rc_define_merken(r, z);
  // The names read before the error stay in the list, and the import is not stopped. An error in
  // the script itself, by contrast, makes rc_lesen() fail.
  if (lesefehler != 0) melden(r, "Fehler" + code_text(lesefehler) + " beim Lesen der Datei " + geschrieben);
}

bool rc_lesen(RcImport& r) {
  r.script = zshell::ohne_blanks_hinten(r.script);
  if (r.script.empty()) {
    __bell();
    return false;
  }
  // The colon counts as an end of the folder too: "C:\RES\APP.RC" gives "C:\RES\", and "C:APP.RC"
  // gives "C:". Without any of the three characters the folder is empty.
  const size_t s = r.script.find_last_of(":\\/");
  r.ordner = s == std::string::npos ? std::string() : r.script.substr(0, s + 1);
  std::vector<std::string> zeilen;
  int lesefehler = 0;
  const int code = datei_zeilen(r.script, zeilen, lesefehler);
  if (code != 0) {
    melden(r, "Die Datei " + r.script + OEM(" kann nicht geöffnet werden.;Fehler") + code_text(code));
    return false;
  }
  if (!rc_zeilen_nehmen(r, zeilen)) return false;
  if (lesefehler != 0) {
    melden(r, "Fehler" + code_text(lesefehler) + " beim Lesen der Datei " + r.script);
    return false;
  }
  return true;
}

// Starts from empty lists, so nothing of an earlier script remains. Names go to r.define_liste at
// once, while the statement lines are kept for rc_dialoge_suchen(). Returns false only when the
// script has too many lines.
bool rc_zeilen_nehmen(RcImport& r, const std::vector<std::string>& zeilen) {
  r.zeilen.clear();
  r.define_liste.clear();
  r.icon_liste.clear();
  r.dialoge.clear();
  r.unaufgeloest.clear();
  for (std::string z : zeilen) {
    // Tabs become blanks first, because the #define and #include readers look for blanks only.
    std::replace(z.begin(), z.end(), '\t', ' ');
    z = zshell::ohne_blanks(z);
    if (beginnt(z, "#define")) {
      rc_define_merken(r, z);
    } else if (beginnt(z, "#include")) {
      rc_include_lesen(r, z);
    } else if (!z.empty() && !beginnt(z, "#") && !beginnt(z, "//")) {
      // Checked before the line is added, so exactly kSkriptZeilenMax lines are still accepted.
      // Comment lines, empty lines and # lines don't count.
      if (static_cast<int>(r.zeilen.size()) == kSkriptZeilenMax) {
        melden(r, "Die Datei " + r.script + OEM(" ist zu groß und kann nicht bearbeitet werden."));
        return false;
      }
      // The blanks at both ends keep the last word of a line apart from the first word of the next
      // when rc_dialoge_suchen() takes the line ends out.
      r.zeilen.push_back(" " + z + " ");
    }
  }
  return true;
}

// Tries plain digits, the standard names, a signed or hexadecimal literal and then the #define
// list, in this order. A standard name therefore wins over a #define of the same name. An unknown
// name gives 0, and only *aufgeloest tells it from a real 0.
long rc_id_nummer(const RcImport& r, const std::string& id, bool* aufgeloest) {
  if (aufgeloest) *aufgeloest = true;
  if (!id.empty() && nur_ziffern(id)) return zahl_lesen(id, nullptr);
  // The order matters: the value is the index plus 1, from IDOK 1 to IDNO 7.
  static const char* const kStandard[] = {"IDOK", "IDCANCEL", "IDABORT", "IDRETRY", "IDIGNORE", "IDYES", "IDNO"};
  for (int i = 0; i < 7; ++i)
    if (id == kStandard[i]) return i + 1;
  /* a signed or hexadecimal literal is its value, not 0 */
  bool ganz = false;
  const long literal = zahl_lesen(id, &ganz);
  if (ganz) return literal;
  // The blanks around the name keep it from matching inside a longer one. In " IDC_A 100 IDC_B
  // 200" the name IDC_B is found at 10, and 10 + 5 + 2 = 17 is where "200" begins. zahl_lesen()
  // stops at the next blank. With a name defined twice, the first value counts.
  const size_t p = (r.define_liste + " ").find(" " + id + " ");
  if (!id.empty() && p != std::string::npos) return zahl_lesen(r.define_liste.substr(p + id.size() + 2), nullptr);
  if (aufgeloest) *aufgeloest = false;
  return 0;
}

namespace {

/* The tokens of a statement up to and with the first one that is `wort`
** (in capitals); the token before it, or "" when none came before it. */
std::string bis_wort(const std::string& text, size_t& pos, const char* wort) {
  // For "ABOUT DIALOG 10,10" and the word DIALOG this returns "ABOUT" and leaves pos behind
  // DIALOG, where the caller reads on.
  std::string vorher;
  for (std::string t; !(t = rc_token_lesen(text, pos)).empty(); vorher = t) {
    if (zshell::gross(t) == wort) return vorher;
  }
  pos = text.size();
  return "";
}

/* An ICON statement of the script: its name and file into r.icon_liste. */
void icon_merken(RcImport& r, const std::string& text) {
  size_t pos = 0;
  const std::string name = bis_wort(text, pos, "ICON");
  if (name.empty()) return;
  std::string w;
  // Steps over the load and memory options; the first other token is taken as the file.
  while (!(w = zshell::gross(rc_token_lesen(text, pos))).empty()) {
    if (w != "PRELOAD" && w != "LOADONCALL" && w != "FIXED" && w != "MOVEABLE" && w != "DISCARDABLE" && w != "IMPURE")
      break;
  }
  // An entry is the mark \x01, the name, a comma, the file and a semicolon. The mark keeps a
  // search for APP from hitting the end of MYAPP. rc_anweisungen() relies on exactly this form.
  r.icon_liste += "\x01" + zshell::gross(name) + "," + anfuehrung_weg(w) + ";";
}

}  // namespace

// Has two uses. With liste it fills r.dialoge and returns true even if there are none. Without it,
// it puts the header and body of the dialog `gewaehlt` into r.kopf and r.rumpf, and returns false
// if that dialog isn't found.
bool rc_dialoge_suchen(RcImport& r, bool liste, const std::string& gewaehlt) {
  /* the statements as the resource script reader finds them; each one's
  ** text read by the dialog manager's token rule */
  std::string text;
  for (const std::string& z : r.zeilen) text += z + "\n";
  if (liste) r.dialoge.clear();
  r.icon_liste.clear();
  for (const ztools::Anweisung& s : ztools::anweisungen(text)) {
    if (s.art == "ICON") icon_merken(r, s.text);
    if (s.art != "DIALOG") continue;
    /* the statement's lines (each " " + line + " ") as one text */
    std::string st = s.text;
    st.erase(std::remove(st.begin(), st.end(), '\n'), st.end());
    size_t pos = 0;
    const std::string id = bis_wort(st, pos, "DIALOG");
    if (id.empty() || ist_trenner(id)) continue;
    if (liste && static_cast<int>(r.dialoge.size()) < kDialogeMax) {
      const long n = rc_id_nummer(r, id);
      // The number is set right in 8 columns and followed by two blanks and the name; an ID with
      // the value 0 shows blanks instead.
      std::string zahl = n == 0 ? std::string() : std::to_string(n);
      if (zahl.size() < 8) zahl.insert(0, 8 - zahl.size(), ' ');
      r.dialoge.push_back({id, zahl + "  " + id});
    }
    // The header is what stands between DIALOG and BEGIN, the body what stands between BEGIN and
    // the first END.
    std::string kopf, rumpf, w;
    while (!(w = rc_token_lesen(st, pos)).empty() && zshell::gross(w) != "BEGIN") token_anhaengen(kopf, w);
    while (!(w = rc_token_lesen(st, pos)).empty() && zshell::gross(w) != "END") token_anhaengen(rumpf, w);
    // The name must match exactly, capitals included, as it was put into the list. Of two dialogs
    // with the same name the first is taken.
    if (!liste && id == gewaehlt) {
      r.kopf = kopf;
      r.rumpf = rumpf;
      return true;
    }
  }
  return liste;
}

// Takes out the first place of the word together with one "|", so that no operator is left without
// a partner. The word must be given in capitals.
void rc_stil_entfernen(std::string& kopf, const std::string& wort) {
  const size_t a = zshell::gross(kopf).find(wort);
  if (a == std::string::npos) return;
  const size_t e = a + wort.size();
  // With a == 0 there is nothing before the word, and a - 1 would wrap round and search the whole
  // text.
  const size_t v = a == 0 ? std::string::npos : kopf.find_last_not_of(' ', a - 1);
  if (v != std::string::npos && kopf[v] == '|') {
    // "STYLE WS_POPUP | WS_VISIBLE | WS_CAPTION" becomes "STYLE WS_POPUP | WS_CAPTION": the "|"
    // before the word goes, the one after it stays.
    kopf = zshell::ohne_blanks_hinten(kopf.substr(0, v)) + kopf.substr(e);
    return;
  }
  size_t q = kopf.find_first_not_of(' ', e);
  if (q == std::string::npos) q = kopf.size();
  const std::string vor = zshell::ohne_blanks_hinten(kopf.substr(0, a));
  if (q < kopf.size() && kopf[q] == '|') {
    // The word was the first style, so the "|" after it goes: "STYLE WS_VISIBLE | WS_POPUP"
    // becomes "STYLE WS_POPUP".
    kopf = vor + kopf.substr(q + 1);
  } else {
    kopf = vor + " " + kopf.substr(q);
  }
}

// Number 0 is answered without a look into the file. Any kind other than M, R or D, the preset 0
// included, gives `frei`, so the caller has to check *st as well before using the number.
Nummer dialognummer_pruefen(int datei, int nummer, Status* st) {
  *st = {};
  if (nummer == 0) return Nummer::null;
  char art = 0;
  *st = zdesc::object_kind(datei, nummer, &art);
  if (art == 'M') return Nummer::maske;
  if (art == 'R') return Nummer::report;
  if (art == 'D') return Nummer::dialog;
  return Nummer::frei;
}

namespace {

/* One control statement with its ID operand resolved (rc_control_speichern
** steps 1 and 2). */
Rumpfanweisung statement_aufloesen(RcImport& r, const std::string& text, int id_stelle) {
  Rumpfanweisung s{text, kOhneId};
  if (id_stelle == 0) return s;
  size_t pos = 0;
  std::string neu;
  // The keyword itself is copied without being counted.
  token_anhaengen(neu, rc_token_lesen(text, pos));
  int worte = 0;
  for (std::string t; !(t = rc_token_lesen(text, pos)).empty();) {
    // In LTEXT "Name",IDC_X,10,10,40,8 the text is word 1 and IDC_X word 2, the place for LTEXT.
    // With IDC_X defined as 100, s.id becomes 100 and the text carries 100 instead of the name. If
    // the operand is missing, s.id stays kOhneId.
    if (!ist_trenner(t) && ++worte == id_stelle && s.id == kOhneId) {
      bool aufgeloest = true;
      s.id = rc_id_nummer(r, t, &aufgeloest);
      // Each unknown name is noted once, however many controls use it; the statement gets 0 in its
      // place.
      if (!aufgeloest && std::find(r.unaufgeloest.begin(), r.unaufgeloest.end(), t) == r.unaufgeloest.end())
        r.unaufgeloest.push_back(t);
      t = std::to_string(s.id);
    }
    token_anhaengen(neu, t);
  }
  s.text = neu;
  return s;
}

}  // namespace

// Cuts the body at its keywords, since a statement may run over several lines: a keyword closes
// the statement collected so far and begins the next.
std::vector<Rumpfanweisung> rc_anweisungen(RcImport& r, const std::string& rumpf) {
  std::vector<Rumpfanweisung> liste;
  std::string text;
  int stelle = 0;
  bool trenner_zuletzt = false;
  // Works on the text and the ID place of the finished statement, so it must be called before
  // either is set for the new keyword.
  auto ablegen = [&] {
    if (!zshell::ohne_blanks(text).empty()) liste.push_back(statement_aufloesen(r, text, stelle));
  };
  size_t pos = 0;
  for (std::string t; !(t = rc_token_lesen(rumpf, pos)).empty();) {
    const Schluesselwort* k = schluesselwort(t);
    if (!k) {
      token_anhaengen(text, t);
      trenner_zuletzt = ist_trenner(t);
      continue;
    }
    ablegen();
    text = t;
    stelle = k->id_stelle;
    trenner_zuletzt = false;
    if (zshell::gross(t) == "CONTROL") {
      text += " ";
      // The next eight words belong to the CONTROL statement without being looked up as keywords.
      // Otherwise a class written as COMBOBOX, for instance, would begin a statement of its own.
      for (int worte = 0; worte < 8;) {
        const std::string w = rc_token_lesen(rumpf, pos);
        if (w.empty()) break;
        token_anhaengen(text, w);
        trenner_zuletzt = ist_trenner(w);
        if (!trenner_zuletzt) ++worte;
      }
    } else if (zshell::gross(t) == "ICON") {
      std::string name = rc_token_lesen(rumpf, pos);
      if (ist_trenner(name)) {
        token_anhaengen(text, name);
        name = rc_token_lesen(rumpf, pos);
      }
      name = zshell::gross(anfuehrung_weg(name));
      // Replaces the icon's name by that of its file without the ending: with the entry
      // "\x01APP,MAIN.ICO;" the statement ICON "APP" becomes ICON "MAIN". A name that isn't in the
      // list stays.
      const size_t p = r.icon_liste.find("\x01" + name + ",");
      if (p != std::string::npos) {
        // The 2 stands for the mark before the name and the comma after it.
        const size_t a = p + name.size() + 2;
        std::string datei = r.icon_liste.substr(a, r.icon_liste.find(';', a) - a);
        name = datei.substr(0, zshell::gross(datei).find(".ICO"));
      }
      // The name goes back in as one quoted word, so the ID is still the second operand when
      // statement_aufloesen() counts.
      text = zshell::ohne_blanks_hinten(text) + " \"" + name + "\"";
      trenner_zuletzt = false;
    }
    if (!trenner_zuletzt) text += " ";
  }
  // No keyword follows the last statement, so it has to be stored here.
  ablegen();
  return liste;
}

namespace {

const zdesc::LibraryDef& prgm() { return *zdesc::library_def(zdesc::kZOLMPRGM); }

std::string mit_daten(std::string rec, const std::string& daten, const std::string& daten2) {
  zdesc::prog_set_data(rec, daten);
  zdesc::set(prgm(), rec, "more", daten2);
  return rec;
}

}  // namespace

// Loads the old attributes into z, builds the new header and control records, moves the attributes
// over to controls with the same ID and writes everything at the end. Nothing is written before
// that, so an early return leaves the stored dialog as it was. If *zuviel is above 0 the returned
// status is still ok, so the caller must check both.
Status rc_dialog_speichern(int datei, RcImport& r, int nummer, const std::string& id, zmask::Maskenzustand& z,
                           int* zuviel) {
  /* the attributes stored under the number, to be carried over */
  Status st = dialog_attribute_laden(datei, nummer, z, zuviel);
  if (!st.ok() || *zuviel > 0) return st;
  // Byte 184 of an entry serves as a mark here: blank means no control found yet, X means its
  // control is in the new script.
  for (int i = 1; i <= z.feldanzahl; ++i) z.at_texte[i][184] = ' ';

  /* the header pieces */
  std::string kopf = r.kopf;
  // Works on a copy; r.kopf keeps the styles.
  rc_stil_entfernen(kopf, "WS_VISIBLE");
  rc_stil_entfernen(kopf, "DS_SYSMODAL");
  std::vector<std::string> dk;
  bool nach_hartem_schnitt = false;
  while (!kopf.empty()) {
    bool hart = false;
    const std::string stueck = text_stueck(kopf, 80, &hart);
    /* a piece that goes on inside a word after a hard cut begins "*" */
    dk.push_back(mit_daten(zdesc::prog_record(nummer, "DK", static_cast<int>(dk.size()) + 1, 0),
                           (nach_hartem_schnitt ? "*" : "") + stueck, id));
    nach_hartem_schnitt = hart;
  }

  /* the control statements */
  std::vector<std::string> dd;
  // Counts the pieces of all statements in one sequence. It is split into thousands and rest for
  // the record: piece 1234 is stored as 1 and 234.
  int folge = 0;
  for (const Rumpfanweisung& s : rc_anweisungen(r, r.rumpf)) {
    std::string text = s.text;
    bool erstes = true;
    while (!text.empty()) {
      const std::string stueck = text_stueck(text, 80);
      if (stueck.empty()) break;
      // A piece of blanks gets no record and no number, and the next one still counts as the first
      // of its statement.
      if (zshell::ohne_blanks(stueck).empty()) continue;
      ++folge;
      const std::string rec = mit_daten(zdesc::prog_record(nummer, "DD", folge / 1000, folge % 1000),
                                        (erstes ? " " : "*") + stueck, std::to_string(s.id));
      dd.push_back(rec);
      if (erstes && s.id != kOhneId) {
        for (int i = 1; i <= z.feldanzahl; ++i) {
          std::string& e = z.at_texte[i];
          // The entry is brought to its full length first, because the lines below reach into
          // fixed places of it.
          e.resize(kEintrag, ' ');
          // The 60 bytes from 102 hold the control's ID as text; it is compared as a number, so
          // the way it is written doesn't matter.
          if (zahl_lesen(zshell::ohne_blanks(e.substr(102, 60)), nullptr) != s.id) continue;
          // The first five bytes are taken from the new record, so the attributes follow their
          // control when it has moved to another place in the script.
          e.replace(0, 5, rec.substr(5, 2) + rec.substr(208, 3));
          e[184] = 'X';
        }
      }
      erstes = false;
    }
  }
  /* entries of vanished controls go; every attributable control gets one */
  for (int i = 1; i <= z.feldanzahl;) {
    if (z.at_texte[i][184] == 'X') {
      ++i;
      continue;
    }
    // The last entry fills the gap, and i stays where it is because that entry has not been tested
    // yet. The order of the entries may change.
    z.at_texte[i] = z.at_texte[z.feldanzahl];
    --z.feldanzahl;
  }
  // Needs the records of all statements, so it can't be done inside the loop that builds them.
  const std::vector<Anweisung> liste = control_anweisungen(dd);
  for (const std::string& rec : dd) {
    const Control c = control_art(rec, liste);
    if (c.attributierbar) control_eintrag(z, rec, c.art);
  }

  /* the dialog's records replaced in one unit: the new ones written, the
  ** old ones that none of them replaces deleted */
  std::vector<std::string> neu = dk;
  neu.insert(neu.end(), dd.begin(), dd.end());
  // Made only now, when z holds the entries moved over as well as those just added.
  const std::vector<std::string> da = dialog_attribut_saetze(nummer, z);
  neu.insert(neu.end(), da.begin(), da.end());
  std::vector<std::string> alt;
  // The old records are read before anything is written, so they can be compared with the new
  // ones.
  st = dialog_saetze(datei, nummer, "", &alt);
  if (!st.ok()) return st;
  /* only the dialog's own record types: a mask's or report's of the same
  ** number is not the import's to delete */
  std::vector<std::string> alt_dialog;
  for (const std::string& rec : alt) {
    const std::string typ = satz_typ(rec);
    if (typ == "DK" || typ == "DD" || typ == "DA") alt_dialog.push_back(rec);
  }
  return dialog_einheit(datei, neu, ersetzte_schluessel(alt_dialog, neu));
}

}  // namespace zdial
