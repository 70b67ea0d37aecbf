/*
** The generation parameters of one program: presets, the header records
** of its description and the read rules.
*/
#include "workbench/genparams/programmparameter.h"
#include "workbench/genparams/progparm.h"

#include <algorithm>

#include "workbench/descriptions/libraries.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/zustand.h"

namespace genparam {

namespace {

using zshell::ohne_blanks_hinten;

constexpr int kBeschreibung = 3;  /* the description's file number (ZOLMPRGM) */
constexpr size_t kSatz = 231;
constexpr size_t kDaten = 40;     /* 0-based start of the data field */
constexpr size_t kDatenLaenge = 108;

/* Position pos (1-based) of a data field, n characters, blank-padded. */
std::string stelle(const std::string& daten, size_t pos, size_t n) {
  // The size test keeps substr from throwing when the data ends before pos; the result is then n
  // blanks. With 30 characters of data, position 27 for 28 gives the last four characters and 24
  // blanks.
  std::string t = pos - 1 < daten.size() ? daten.substr(pos - 1, n) : std::string();
  t.resize(n, ' ');
  return t;
}

/* The first character of a line, or `leer` when it is blank. */
std::string zeichen(const std::string& t, const char* leer) {
  return t.empty() || t[0] == ' ' ? std::string(leer) : t.substr(0, 1);
}

// The ten characters equal the start of the record that beschreibungssatz builds: "GG" gives
// "000GG00000". Change both together, or written records are no longer found.
std::string key1(const std::string& typ) { return "000" + typ.substr(0, 2) + "00" + "000"; }

}  // namespace

Voreinstellungen voreinstellungen() {
  using namespace zshell;
  Voreinstellungen v;
  v.hintergrund = zeichen(parameter(par::gen_hintergrund), "F");
  v.fuellzeichen = zeichen(parameter(par::gen_fuellzeichen), "_");
  v.testhilfe = zeichen(parameter(par::gen_testhilfe), "N");
  v.datumsformat = zeichen(parameter(par::gen_datumsformat), "1");
  v.datumstrenner = zeichen(parameter(par::gen_datumstrenner), ".");
  v.feldgrenzen = zeichen(parameter(par::gen_feldgrenzen), "N");
  v.fluchttaste = zeichen(parameter(par::gen_escape), "E");
  v.ganzzahlen = zeichen(parameter(par::gen_ganzzahlen), "L");
  v.properties = zeichen(zustand(zst::java_properties), "J");
  /* the preset's groups begin with STANDARD, a program's with NORMAL */
  std::string f = generierte_farben();
  // farben_lesen gets exactly 28 digits: a shorter preset is filled with zeros, a longer one cut.
  f.resize(28, '0');
  v.farben = farben_text(farben_lesen(f, Farbspeicher::voreinstellung), Farbspeicher::programm);
  return v;
}

// A table made up only of blanks and zeros counts as not set and yields the preset, which must
// already be in program order. A single other character, as in "0300...", keeps the whole stored
// table.
std::string farben_aus_gg(const std::string& gg, const std::string& voreinstellung) {
  const std::string f = stelle(gg, 27, 28);
  const bool leer = std::all_of(f.begin(), f.end(), [](char c) { return c == ' ' || c == '0'; });
  return leer ? voreinstellung : f;
}

std::string hintergrund_text(const std::string& code) {
  if (code == "N") return "NORMAL";
  if (code == "R") return "RAND";
  if (code == "I") return "INVERS";
  return "FARBE";
}

std::string datumsformat_text(const std::string& code) {
  if (code == "2") return "MMTTJJJJ";
  if (code == "3") return "JJJJMMTT";
  return "TTMMJJJJ";
}

// The code is the first letter of the text, so the texts of hintergrund_text must keep different
// initials: "RAND" gives "R", "FARBE" gives "F".
std::string hintergrund_code(const std::string& text) {
  const std::string t = zshell::ohne_blanks(text);
  return t.empty() ? std::string() : t.substr(0, 1);
}

std::string datumsformat_code(const std::string& text) {
  const std::string t = zshell::ohne_blanks(text);
  if (t == "TTMMJJJJ") return "1";
  if (t == "MMTTJJJJ") return "2";
  if (t == "JJJJMMTT") return "3";
  return "";
}

// Three cases: without a GG record the presets apply and uebernehmen becomes "N"; with one, and
// nehmen set or uebernehmen "J", the stored values are loaded; otherwise the values in p stay and
// are only normalised below.
void parameter_anwenden(Programmparameter& p, std::string& uebernehmen, const Kopfsaetze& s,
                        const Voreinstellungen& v, bool nehmen) {
  // satz_lesen returns 108 characters for a record it finds, even a blank one, so an empty gg
  // means that no record was read.
  if (s.gg.empty()) {
    uebernehmen = "N";
    p.unterprogramm = "N";
    p.hauptprogramm = std::string(8, ' ');
    p.fluchttaste = v.fluchttaste;
    p.ganzzahlen = v.ganzzahlen;
    p.properties = v.properties;
    p.datumsformat = v.datumsformat;
    p.fuellzeichen = v.fuellzeichen;
    p.hintergrund = v.hintergrund;
    p.datumstrenner = v.datumstrenner;
    p.testhilfe = v.testhilfe;
    p.feldgrenzen = v.feldgrenzen;
    p.farben = v.farben;
    p.folgeprogramm.clear();
    p.folgepfad.clear();
    p.indexdateien = std::string(64, ' ');
  } else {
    if (nehmen || uebernehmen == "J") {
      uebernehmen = "J";
      p.unterprogramm = stelle(s.gg, 12, 1);
      p.hauptprogramm = stelle(s.gg, 13, 8);
      p.hintergrund = stelle(s.gg, 21, 1);
      p.fuellzeichen = stelle(s.gg, 22, 1);
      p.datumsformat = stelle(s.gg, 23, 1);
      p.datumstrenner = stelle(s.gg, 24, 1);
      p.testhilfe = stelle(s.gg, 25, 1);
      p.feldgrenzen = stelle(s.gg, 26, 1);
      p.fluchttaste = stelle(s.gg, 55, 1);
      p.ganzzahlen = stelle(s.gg, 56, 1);
      p.overlay = stelle(s.gg, 57, 1);
      p.properties = stelle(s.gg, 58, 1);
      p.farben = farben_aus_gg(s.gg, v.farben);
      p.folgeprogramm = ohne_blanks_hinten(s.ch);
      p.folgepfad = s.g2.empty() ? std::string() : stelle(s.g2, 1, 64);
      // A missing IX record gives 64 blanks here, as in the preset branch, while a missing G2
      // leaves folgepfad empty.
      p.indexdateien = stelle(s.ix, 1, 64);
    }
    if (p.unterprogramm == " ") p.unterprogramm = "N";
    // A GG record filled only up to position 54 has a blank here, which becomes "E"; the other
    // fields are given their defaults in the same way.
    if (p.fluchttaste != "E" && p.fluchttaste != "H") p.fluchttaste = "E";
    if (p.feldgrenzen == " ") p.feldgrenzen = "N";
    if (p.ganzzahlen != "L" && p.ganzzahlen != "S") p.ganzzahlen = "L";
    if (p.overlay == " ") p.overlay = "N";
    if (p.properties != "J" && p.properties != "N") p.properties = "J";
  }
  /* the combo boxes show these codes only */
  p.hintergrund = hintergrund_code(hintergrund_text(p.hintergrund));
  // Going to the text and back turns unknown codes into the default: datumsformat "7" becomes
  // "TTMMJJJJ" and then "1", a blank hintergrund becomes "F".
  p.datumsformat = datumsformat_code(datumsformat_text(p.datumsformat));
}

// Builds the 231-character record around its data field at 0-based 40 to 147. typ must have two
// characters: a shorter one would shrink the record and shift everything behind it.
std::string beschreibungssatz(const std::string& typ, const std::string& daten) {
  std::string s(kSatz, ' ');
  s.replace(0, 3, "000");
  s.replace(3, 2, typ.substr(0, 2));
  s.replace(5, 4, "0000");
  s.replace(9, 3, "000");
  std::string d = daten.substr(0, kDatenLaenge);
  // Padding to exactly 108 lets the replace below keep the record length and overwrite nothing
  // behind the data field.
  d.resize(kDatenLaenge, ' ');
  s.replace(kDaten, kDatenLaenge, d);
  s.replace(208, 3, "000");
  return s;
}

// Returns 0 when open, otherwise a nonzero code. All descriptions share one file number, so the
// previous one is closed first, even if this call then fails.
int beschreibung_oeffnen(const std::string& verzeichnis, const std::string& programm) {
  beschreibung_schliessen();
  std::string name = ohne_blanks_hinten(programm);
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (name.empty()) return 1;
  zdesc::OpenOptions o;
  o.share = 1;
  // A description that does not exist must fail to open rather than be created, since callers use
  // the result as an existence test.
  o.create = false;
  o.physical = name;
  const zdesc::Status st =
      zdesc::lib_open(kBeschreibung, *zdesc::library_def(zdesc::kZOLMPRGM), ohne_blanks_hinten(verzeichnis), o);
  // A failure whose first code is 0 is reported as 1, so that it cannot pass for success.
  return st.ok() ? 0 : (st.a != 0 ? st.a : 1);
}

void beschreibung_schliessen() {
  if (zdesc::lib_is_open(kBeschreibung)) zdesc::lib_close(kBeschreibung);
}

// daten is emptied first, so callers may ignore the result and treat "" as no record.
bool satz_lesen(const std::string& typ, std::string& daten) {
  daten.clear();
  if (!zdesc::lib_is_open(kBeschreibung)) return false;
  std::string satz;
  if (!zdesc::lib_read(kBeschreibung, 1, key1(typ), &satz).ok()) return false;
  // Without this padding, substr would throw on a record shorter than 40 characters.
  satz.resize(kSatz, ' ');
  daten = satz.substr(kDaten, kDatenLaenge);
  return true;
}

// ok1 and ok2 receive the two status codes of the write, or a fixed pair when no description is
// open; success is told by the return value 0.
int satz_schreiben(const std::string& typ, const std::string& daten, int& ok1, int& ok2) {
  ok1 = ok2 = 0;
  if (!zdesc::lib_is_open(kBeschreibung)) {
    ok1 = 1071;
    ok2 = 902;
    return ok1;
  }
  const zdesc::Status st = zdesc::lib_write(kBeschreibung, beschreibungssatz(typ, daten));
  ok1 = st.a;
  ok2 = st.b;
  return st.ok() ? 0 : (st.a != 0 ? st.a : 1);
}

int kopfsaetze_lesen(const std::string& verzeichnis, const std::string& programm, Kopfsaetze& s) {
  // Resetting first means a failed open leaves all records empty, which parameter_anwenden answers
  // with the presets.
  s = Kopfsaetze{};
  const int r = beschreibung_oeffnen(verzeichnis, programm);
  if (r != 0) return r;
  // Each record is optional, so the results are not checked; a missing one stays empty and the
  // function still returns 0.
  satz_lesen("GG", s.gg);
  satz_lesen("CH", s.ch);
  satz_lesen("G2", s.g2);
  satz_lesen("IX", s.ix);
  beschreibung_schliessen();
  return 0;
}

}  // namespace genparam
