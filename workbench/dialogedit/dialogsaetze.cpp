/*
** The dialog records of a program description and the control attribute
** entries (dialogsaetze.h).
*/
#include "workbench/dialogedit/dialogsaetze.h"
#include "workbench/shell/frame.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/savelog.h"
#include "workbench/shell/funktionen.h"

namespace zdial {

using zdesc::Status;

namespace {

// atoi reads decimal, so "005" gives 5, and a blank field gives 0 instead of an error.
int wert(const std::string& t) { return std::atoi(t.c_str()); }

/* The key-1 prefix of every record of a dialog and type. */
bool gehoert_zu(const std::string& rec, int dialog, const std::string& typ) {
  // The length is tested first because satz_typ takes characters 4 and 5 and would throw on a
  // shorter record. An empty type accepts each type, which dialog_loeschen relies on.
  return rec.size() >= 5 && satz_nummer(rec) == dialog && (typ.empty() || satz_typ(rec) == typ);
}

int limit(const zmask::Maskenzustand& z) { return std::min(z.felder_max, zmask::kFelderMax); }

std::string& eintrag(zmask::Maskenzustand& z, int i) {
  std::string& e = z.at_texte[i];
  // Grown to the full 185 characters so that writes at fixed offsets, such as the kind letter at
  // 162, stay inside the string. The result refers into the table, so changes through it take
  // effect there.
  if (e.size() < static_cast<size_t>(kEintrag)) e.resize(kEintrag, ' ');
  return e;
}

}  // namespace

/* ------------------------------------------------------------ texts */

std::string text_stueck(std::string& text, int spalte, bool* hart) {
  // With column 8, "LTEXT ABCDEF" gives "LTEXT" and leaves " ABCDEF", whose 7 characters come back
  // whole on the next call. The column must be at least 2: a hard cut at column 1 would take
  // nothing and a caller's loop would not end.
  const size_t max = static_cast<size_t>(spalte);
  if (hart) *hart = false;
  if (text.size() < max) {
    std::string ganz;
    // The swap leaves `text` empty, the sign for a caller's loop that this was the last piece.
    ganz.swap(text);
    return ganz;
  }
  /* the last blank at or before the column, but not the first character:
  ** a cut there would give an empty piece and never end */
  size_t b = text.rfind(' ', max - 1);
  if (b == std::string::npos || b == 0) {
    b = max - 1;
    if (hart) *hart = true;
  }
  std::string stueck = text.substr(0, b);
  text.erase(0, b);
  return stueck;
}

int nur_ziffern(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return 0;
  return 1;
}

std::string& anfuehrung_weg(std::string& text) {
  // The second test runs on the shortened text, so a lone quote gives an empty text and is not
  // removed twice.
  if (!text.empty() && text.front() == '"') text.erase(0, 1);
  if (!text.empty() && text.back() == '"') text.pop_back();
  return text;
}

std::string umlaute_ansi_oem(const std::string& text) {
  std::string t = text;
  for (char& c : t) {
    // Compared as unsigned because a plain char may be signed, and the letters above 127 would
    // then be negative and match no case. One byte replaces one byte, so lengths and columns stay.
    switch (static_cast<unsigned char>(c)) {
      case 196: c = static_cast<char>(0x8E); break; /* Ä */
      case 214: c = static_cast<char>(0x99); break; /* Ö */
      case 220: c = static_cast<char>(0x9A); break; /* Ü */
      case 228: c = static_cast<char>(0x84); break; /* ä */
      case 246: c = static_cast<char>(0x94); break; /* ö */
      case 252: c = static_cast<char>(0x81); break; /* ü */
      case 223: c = static_cast<char>(0xE1); break; /* ß */
      default: break;
    }
  }
  return t;
}

std::string rc_token_lesen(const std::string& text, size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  // The statement PUSHBUTTON "OK", 1 gives the tokens PUSHBUTTON, "OK" with its quotes, the comma,
  // and 1. An empty result means the end of the text, as a quoted text keeps its quotes even when
  // nothing is between them.
  std::string token;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == ' ') {
      ++pos;
      break;
    }
    // A separator behind a word ends the word but is not consumed; the next call finds it with an
    // empty token and returns it by itself.
    if (c == ',' || c == ';') {
      if (token.empty()) {
        token = c;
        ++pos;
      }
      break;
    }
    if (c == '"') {
      if (!token.empty()) break;
      const size_t ende = text.find('"', pos + 1);
      // Without a closing quote the token takes the rest of the text.
      const size_t bis = ende == std::string::npos ? text.size() : ende + 1;
      token = text.substr(pos, bis - pos);
      pos = bis;
      break;
    }
    token += c;
    ++pos;
  }
  return token;
}

bool ist_trenner(const std::string& token) { return token == "," || token == ";"; }

void token_anhaengen(std::string& text, const std::string& token) {
  if (ist_trenner(token)) {
    // "A " and "," become "A,", and a following "B" makes "A,B ": no blank is put behind the
    // separator.
    text = zshell::ohne_blanks_hinten(text) + token;
  } else {
    text += token + " ";
  }
}

std::string zahl_text(long n) { return " " + std::to_string(n); }

/* ------------------------------------------------------------ records */

int satz_nummer(const std::string& rec) { return wert(rec.substr(0, 3)); }
std::string satz_typ(const std::string& rec) { return rec.substr(3, 2); }
int satz_sub(const std::string& rec) { return wert(rec.substr(5, 2)); }
int satz_zeile(const std::string& rec) { return rec.size() >= 211 ? wert(rec.substr(208, 3)) : 0; }
// Padded to the full width even for a short record, so callers may take d[0] or substr(66, 22)
// without testing the length.
std::string satz_daten(const std::string& rec) { return zshell::auf_laenge(108, rec.size() > 40 ? rec.substr(40, 108) : ""); }
std::string satz_daten2(const std::string& rec) { return zshell::auf_laenge(60, rec.size() > 148 ? rec.substr(148, 60) : ""); }

Status dialog_saetze(int datei, int dialog, const std::string& typ, std::vector<std::string>* saetze) {
  saetze->clear();
  std::string rec;
  Status st = zdesc::lib_start(datei, 1, zdesc::prog_key(dialog, typ, 0, 0), &rec);
  while (st.ok() && gehoert_zu(rec, dialog, typ)) {
    saetze->push_back(rec);
    st = zdesc::lib_next(datei, 1, &rec);
  }
  // Running off the end of the library is the normal end of the loop and counts as success, also
  // with no record found. Another failure is passed on, and the list then holds just what was read
  // before it.
  return st.ok() || st.missing() ? Status{} : st;
}

Status dialoge_lesen(int datei, std::vector<std::string>* koepfe) {
  koepfe->clear();
  std::string rec;
  const std::string start = zdesc::key_of(*zdesc::library_def(zdesc::kZOLMPRGM), zdesc::prog_record(0, "DK", 1, 0), 4);
  Status st = zdesc::lib_start(datei, 4, start, &rec);
  // Offset 3 holds the type and offset 5 the sub-number, so "DK01" tests both at once. The loop
  // stops at the first mismatch and so depends on key 4 keeping these records together.
  while (st.ok() && rec.compare(3, 4, "DK01") == 0 && satz_zeile(rec) == 0) {
    koepfe->push_back(rec);
    st = zdesc::lib_next(datei, 4, &rec);
  }
  return st.ok() || st.missing() ? Status{} : st;
}

std::string dialog_ueberschrift(const std::vector<std::string>& dk) {
  std::string text;
  for (const std::string& r : dk) {
    const std::string d = zshell::ohne_blanks_hinten(satz_daten(r));
    /* a piece cut hard inside a word goes on directly */
    text = d.starts_with('*') ? text + d.substr(1) : text + d;
  }
  // The blank in front lets CAPTION match at the very start of the text, but shifts each position
  // by one. The 9 characters of " CAPTION " therefore end at p + 8 in `text`: for CAPTION "Info" p
  // is 0 and the rest starts at index 8. The search is in capitals, the result is cut from the
  // original spelling.
  const std::string g = zshell::gross(" " + text);
  const size_t p = g.find(" CAPTION ");
  if (p == std::string::npos) return {};
  std::string rest = text.substr(std::min(text.size(), p + 8));
  rest.erase(0, std::min(rest.size(), rest.find_first_not_of(' ')));
  // The search starts at 1 to pass the opening quote; the result keeps both quotes.
  const size_t q = rest.find('"', 1);
  return q == std::string::npos ? std::string() : rest.substr(0, q + 1);
}

Status dialog_einheit(int datei, const std::vector<std::string>& schreiben, const std::vector<std::string>& loeschen,
                      zdesc::SaveFailure* why) {
  /* the program's lock first, the one its editors hold: a program that
  ** another workbench changes is not written into */
  std::vector<std::string> bilder;
  for (const std::string& r : schreiben) bilder.push_back(zdesc::prog_image(r));
  zdesc::Journal j;
  j.n = datei;
  // The lock is on the PB record of number 0, not on the dialog's own records, so units on two
  // dialogs of one program exclude each other too.
  return zdesc::save_whole_held(j, zdesc::prog_key(0, "PB"), true, bilder, loeschen, why);
}

std::vector<std::string> ersetzte_schluessel(const std::vector<std::string>& alt, const std::vector<std::string>& neu) {
  const zdesc::LibraryDef& def = *zdesc::library_def(zdesc::kZOLMPRGM);
  std::set<std::string> bleibt;
  // Keys are compared, not contents: an old record whose key comes again is overwritten by the new
  // one and must not be in the delete list.
  for (const std::string& r : neu) bleibt.insert(zdesc::key_of(def, r, 1));
  std::vector<std::string> weg;
  for (const std::string& r : alt) {
    const std::string k = zdesc::key_of(def, r, 1);
    if (!bleibt.count(k)) weg.push_back(k);
  }
  return weg;
}

Status dialog_loeschen(int datei, int dialog) {
  std::vector<std::string> alle;
  const Status st = dialog_saetze(datei, dialog, "", &alle);
  if (!st.ok()) return st;
  // With nothing new to replace them, the keys of all records read go into the delete list.
  return dialog_einheit(datei, {}, ersetzte_schluessel(alle, {}));
}

/* ------------------------------------------------------------ controls */

std::vector<Anweisung> control_anweisungen(const std::vector<std::string>& dd) {
  std::vector<Anweisung> liste;
  // Tells whether a continuation belongs to the last listed statement. Pieces of a statement that
  // was not listed are dropped instead of being joined to the control before it.
  bool anhaengen = false;
  for (const std::string& r : dd) {
    const std::string d = satz_daten(r);
    if (d[0] == '*') {
      /* a piece cut at a blank keeps it in front; one cut hard goes on directly */
      if (anhaengen) liste.back().text += zshell::ohne_blanks_hinten(d.substr(1));
      continue;
    }
    anhaengen = false;
    // Judged with an empty list, so from this first record alone, because the list is still being
    // built here.
    if (!control_art(r, {}).attributierbar) continue;
    // Tested when a further control arrives, so the last one listed has already received its
    // continuations.
    if (static_cast<int>(liste.size()) == kAnweisungenMax) break;
    liste.push_back({satz_sub(r), satz_zeile(r), zshell::ohne_blanks_hinten(d)});
    anhaengen = true;
  }
  return liste;
}

namespace {

/* The text of a statement from the list, else from its own record. */
std::string anweisung_von(const std::string& dd, const std::vector<Anweisung>& liste) {
  // Sub-number and line identify the first record of a statement; the list text includes the
  // continuations, which the record by itself lacks.
  for (const Anweisung& a : liste)
    if (a.sub == satz_sub(dd) && a.zeile == satz_zeile(dd)) return a.text;
  return zshell::ohne_blanks_hinten(satz_daten(dd));
}

const char* const kAttributierbar[] = {"CHECKBOX",    "COMBOBOX",  "DEFPUSHBUTTON", "EDITTEXT", "LISTBOX", "PUSHBUTTON",
                                       "RADIOBUTTON", "SCROLLBAR", "LTEXT",         "CTEXT",    "RTEXT"};

}  // namespace

Control control_art(const std::string& dd, const std::vector<Anweisung>& liste) {
  Control c;
  const std::string d = satz_daten(dd);
  if (d[0] == '*') return c;
  const std::string text = anweisung_von(dd, liste);
  size_t pos = 0;
  c.schluessel = zshell::gross(rc_token_lesen(text, pos));
  std::vector<std::string> tokens{c.schluessel};
  // Five tokens behind the keyword reach the class of a CONTROL statement: in CONTROL "Ja", 101,
  // "BUTTON" they are the text, a comma, the ID, a comma and the class, hence tokens[5].
  for (int i = 0; i < 5; ++i) tokens.push_back(rc_token_lesen(text, pos));
  const std::string g = zshell::gross(text);
  if (c.schluessel == "CONTROL") {
    c.text = anfuehrung_weg(tokens[1]);
    std::string klasse = zshell::gross(tokens[5]);
    anfuehrung_weg(klasse);
    if (klasse == "BUTTON") {
      // The class BUTTON covers several controls, so the style words decide. They are found as
      // parts of longer names, BS_AUTOCHECKBOX giving CHECKBOX; if several occur, the last in the
      // loop's order wins, and with none it stays a push button.
      klasse = "PUSHBUTTON";
      for (const char* w : {"DEFPUSHBUTTON", "RADIOBUTTON", "CHECKBOX"})
        if (g.find(w) != std::string::npos) klasse = w;
    } else if (klasse == "EDIT") {
      klasse = "EDITTEXT";
    }
    c.schluessel = klasse;
  } else if (c.schluessel == "CHECKBOX" || c.schluessel == "RADIOBUTTON" || c.schluessel == "PUSHBUTTON" ||
             c.schluessel == "DEFPUSHBUTTON" || textfeld(c.schluessel)) {
    /* the static texts show their text too: the list's "Text" column is
    ** how the developer finds the label among the controls */
    c.text = anfuehrung_weg(tokens[1]);
  }
  for (const char* w : kAttributierbar)
    if (c.schluessel == w) c.attributierbar = true;
  if (!c.attributierbar) {
    // The text is cleared but the keyword stays, so a caller can still see what the statement was.
    c.text.clear();
    return c;
  }
  // The first letter serves as the kind except where it would clash: COMBOBOX with CHECKBOX, LTEXT
  // with LISTBOX, CTEXT with CHECKBOX, RTEXT with RADIOBUTTON. A multi-line edit field gets a
  // letter of its own.
  c.art = c.schluessel[0];
  if (c.schluessel == "COMBOBOX") c.art = 'O';
  if (c.schluessel == "EDITTEXT" && g.find("MULTILINE") != std::string::npos) c.art = 'M';
  if (c.schluessel == "LTEXT") c.art = 'T';
  if (c.schluessel == "CTEXT") c.art = 'U';
  if (c.schluessel == "RTEXT") c.art = 'V';
  c.text = c.text.substr(0, std::min<size_t>(8, c.text.size()));
  return c;
}

bool listenartig(const std::string& s) {
  return s == "COMBOBOX" || s == "LISTBOX" || s == "SCROLLBAR" || s == "EDITTEXT";
}
bool druckknopf(const std::string& s) { return s == "DEFPUSHBUTTON" || s == "PUSHBUTTON"; }
bool radioknopf(const std::string& s) { return s == "RADIOBUTTON"; }
bool textfeld(const std::string& s) { return s == "CTEXT" || s == "LTEXT" || s == "RTEXT"; }

/* ------------------------------------------------------------ entries */

std::string eintrag_aus_da(const std::string& da) {
  const std::string d = satz_daten(da);
  // The parts add up to 2+3+3+8+20+66+60+22+1 = 185. The 108-character data field is split: its
  // first 66 go before the control ID, the next 22 (kind letter, fill variable, key tens) behind
  // it. The last blank is the mark, which a loaded entry does not have.
  return da.substr(5, 2) + da.substr(208, 3) + da.substr(9, 3) + da.substr(12, 8) + da.substr(20, 20) +
         d.substr(0, 66) + satz_daten2(da) + d.substr(66, 22) + " ";
}

std::string da_aus_eintrag(int dialog, const std::string& e0, int i) {
  const std::string e = zshell::auf_laenge(kEintrag, e0);
  std::string r = zdesc::prog_record(dialog, "DA", wert(e.substr(0, 2)), wert(e.substr(2, 3)));
  r.replace(9, 3, e.substr(5, 3));
  r.replace(12, 8, e.substr(8, 8));
  r.replace(20, 20, e.substr(16, 20));
  // The reverse of eintrag_aus_da: 66 and 22 characters are joined again. The mark is not stored;
  // a blank stands in its place, followed by the running number, "007" for i = 7.
  zdesc::prog_set_data(r, e.substr(36, 66) + e.substr(162, 22) + " " + zshell::zahl_nullen(i, 3));
  r.replace(148, 60, e.substr(102, 60));
  return zdesc::prog_image(r);
}

Attribute attribute_aus_eintrag(const std::string& e0) {
  const std::string e = zshell::auf_laenge(kEintrag, e0);
  Attribute a;
  a.reihenfolge = wert(e.substr(5, 3));
  a.datei = e.substr(8, 8);
  a.feld = e.substr(16, 20);
  // The two key digits lie apart in the entry: for key "12" the "1" is at offset 183 and the "2"
  // at 36. control_eintrag_setzen splits them the same way.
  a.schluessel = e.substr(183, 1) + e.substr(36, 1);
  a.radiowert = e.substr(37, 1);
  a.macro_vor = e.substr(38, 32);
  a.macro_nach = e.substr(70, 32);
  a.fuellvariable = e.substr(163, 20);
  return a;
}

Status dialog_attribute_laden(int datei, int dialog, zmask::Maskenzustand& z, int* zuviel) {
  // Reset before reading, so a failed read leaves an empty table rather than the entries of
  // another dialog.
  z.feldanzahl = 0;
  *zuviel = 0;
  std::vector<std::string> da;
  const Status st = dialog_saetze(datei, dialog, "DA", &da);
  if (!st.ok()) return st;
  for (const std::string& r : da) {
    if (z.feldanzahl < limit(z)) {
      z.at_texte[++z.feldanzahl] = eintrag_aus_da(r);
    } else {
      // Records beyond the limit are counted but not loaded, and the status is still good, so the
      // caller must look at *zuviel.
      ++*zuviel;
    }
  }
  return {};
}

void eintraege_sortieren(zmask::Maskenzustand& z) {
  /* the exchange sort the stored running numbers have always come from:
  ** each slot against every later one, swapped when the later one's order
  ** number is smaller (entries of equal numbers end in its order) */
  auto reihenfolge = [&z](int i) { return wert(zshell::auf_laenge(8, z.at_texte[i]).substr(5, 3)); };
  for (int i = 1; i < z.feldanzahl; ++i) {
    for (int j = i + 1; j <= z.feldanzahl; ++j) {
      // Order numbers 2a, 2b, 1 end as 1, 2b, 2a: the first swap carries 2a behind 2b. A stable
      // sort would give equal entries other running numbers.
      if (reihenfolge(j) < reihenfolge(i)) std::swap(z.at_texte[i], z.at_texte[j]);
    }
  }
}

std::vector<std::string> dialog_attribut_saetze(int dialog, zmask::Maskenzustand& z) {
  // Must come first, as the index of an entry becomes the running number in its record. The
  // caller's table is reordered by this.
  eintraege_sortieren(z);
  std::vector<std::string> da;
  for (int i = 1; i <= z.feldanzahl; ++i) da.push_back(da_aus_eintrag(dialog, eintrag(z, i), i));
  return da;
}

Status dialog_attribute_speichern(int datei, int dialog, zmask::Maskenzustand& z) {
  const std::vector<std::string> neu = dialog_attribut_saetze(dialog, z);
  std::vector<std::string> alt;
  const Status st = dialog_saetze(datei, dialog, "DA", &alt);
  if (!st.ok()) return st;
  // New records and the keys no longer used go into one unit, so a removed entry does not leave
  // its old record beside the new set.
  return dialog_einheit(datei, neu, ersetzte_schluessel(alt, neu));
}

int hoechste_reihenfolge(const zmask::Maskenzustand& z) {
  // An empty table gives 0, so the first entry appended by control_eintrag gets order number 1.
  int h = 0;
  for (int i = 1; i <= z.feldanzahl; ++i) h = std::max(h, wert(zshell::auf_laenge(8, z.at_texte[i]).substr(5, 3)));
  return h;
}

int control_eintrag(zmask::Maskenzustand& z, const std::string& dd, char art) {
  // A zero kind letter is stored as a blank, so that no zero byte gets into the entry.
  if (art == 0) art = ' ';
  const std::string link = dd.substr(5, 2) + dd.substr(208, 3);
  int slot = 0;
  for (int i = 1; i <= z.feldanzahl; ++i) {
    std::string& e = eintrag(z, i);
    if (e.compare(0, 5, link) != 0) continue;
    e.replace(102, 60, satz_daten2(dd));
    e[162] = art;
    // The loop goes on after a match so that each entry of this control is refreshed; with
    // several, the last slot is returned.
    slot = i;
  }
  if (slot > 0) return slot;
  // Slots count from 1, which leaves 0 free to mean a full table.
  if (z.feldanzahl >= limit(z)) return 0;
  const int h = hoechste_reihenfolge(z);
  // The 94 blanks are file, field, key units, radio value and both macros (8+20+1+1+32+32), the 21
  // fill variable and key tens. h was taken before the count grows, so old content of the new slot
  // does not enter into it.
  z.at_texte[++z.feldanzahl] =
      link + zshell::zahl_nullen(h + 1, 3) + std::string(94, ' ') + satz_daten2(dd) + std::string(1, art) + std::string(21, ' ') + "X";
  return z.feldanzahl;
}

bool control_eintrag_setzen(zmask::Maskenzustand& z, int slot, const std::string& dd, char art, const Attribute& a) {
  // Padded to two characters so that both digits can be taken even from a short or empty key.
  const std::string schluessel = zshell::auf_laenge(2, a.schluessel);
  const std::string neu = dd.substr(5, 2) + dd.substr(208, 3) + zshell::zahl_nullen(a.reihenfolge, 3) + zshell::auf_laenge(8, a.datei) +
                          zshell::auf_laenge(20, a.feld) + schluessel.substr(1, 1) + zshell::auf_laenge(1, a.radiowert) + zshell::auf_laenge(32, a.macro_vor) +
                          zshell::auf_laenge(32, a.macro_nach) + satz_daten2(dd) + std::string(1, art ? art : ' ') +
                          zshell::auf_laenge(20, a.fuellvariable) + schluessel.substr(0, 1) + "X";
  std::string& e = eintrag(z, slot);
  // The mark at offset 184 is left out of the comparison: an entry differing there alone counts as
  // unchanged and is not rewritten.
  if (e.compare(0, 184, neu, 0, 184) == 0) return false;
  e = neu;
  return true;
}

std::string control_deskriptor(const std::string& da) {
  const std::string d = satz_daten(da);
  // Key units and radio value, six zeros, the first 6 characters of the control ID, the kind
  // letter, three blanks and the key tens: 2+6+6+1+3+1 = 19.
  return d.substr(0, 2) + "000000" + satz_daten2(da).substr(0, 6) + d.substr(66, 1) + "   " + d.substr(87, 1);
}

}  // namespace zdial
