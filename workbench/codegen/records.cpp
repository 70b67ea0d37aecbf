/*
** The description records as every emitter reads them (records.h).
*/
#include "workbench/codegen/records.h"

#include <cstdlib>

#include "platform/oemtext.h"
#include "workbench/codegen/description.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/sources.h"

namespace gen {

namespace {

/* The records of a library from a key on while their key in that key
** number begins with the prefix. */
std::vector<std::string> walk(int bib, int key_nr, const std::string& start, const std::string& prefix,
                              size_t laenge, Zustand& g) {
  std::vector<std::string> r;
  std::string satz;
  // The library delivers records in key order, so the first key outside the prefix ends the walk;
  // nothing behind it can belong to it.
  for (Antwort e = pbes_start(bib, key_nr, start, &satz, g); e.ok(); e = pbes_weiter(bib, &satz, g)) {
    if (satz_schluessel(bib, key_nr, satz).compare(0, prefix.size(), prefix) != 0) break;
    r.push_back(auffuellen(satz, laenge));
  }
  return r;
}

}  // namespace

/* ------------------------------------------------------------ walks */

bool pbes_lesen(int nummer, const std::string& typ, int sub, int zeile, std::string* satz, Zustand& g) {
  // Only an exact key counts. On false, *satz may already hold the record that follows the key, so
  // a caller must not use it.
  if (!satz_suchen(kZolmprgm, 1, pbes_key(nummer, typ, sub, zeile), satz, g).ok()) return false;
  *satz = auffuellen(*satz, kPbesSatz);
  return true;
}

std::vector<std::string> pbes_typ_saetze(int nummer, const std::string& typ, Zustand& g) {
  const std::string vorn = ziffern(nummer, 3) + stelle(typ, 0, 2);
  return walk(kZolmprgm, 1, vorn + "00000", vorn, kPbesSatz, g);
}

std::vector<std::string> pbes_feldsaetze(int nummer, Zustand& g) {
  const std::string vorn = ziffern(nummer, 3);
  std::vector<std::string> r = walk(kZolmprgm, 2, vorn + "001", vorn, kPbesSatz, g);
  /* a sequence number 000 never names a field */
  std::erase_if(r, [](const std::string& s) { return s.compare(9, 3, "000") == 0; });
  return r;
}

std::vector<std::string> maskenfeldnamen(Zustand& g) {
  std::vector<std::string> r;
  for (const Maske& m : g.masken) {
    int k = 0;
    for (const std::string& s : pbes_feldsaetze(m.nummer, g)) {
      // Records of other types are passed over before the index counts, so they leave no gap in
      // the numbering.
      if (s.compare(3, 2, "AT") != 0) continue;
      const std::string datei = ohne_endblanks(stelle(s, 12, 8));
      const std::string name = (datei.empty() ? "" : datei + ".") + ohne_endblanks(stelle(s, 20, 20));
      // The second AT record of mask 3 with file KUNDE and field ORT gives "3,2,KUNDE.ORT";
      // without a file it gives "3,2,ORT".
      r.push_back(std::to_string(m.nummer) + "," + std::to_string(++k) + "," + name);
    }
  }
  return r;
}

bool dlib_lesen(const std::string& datei, const std::string& item, std::string* satz, Zustand& g) {
  if (!satz_suchen(kZolmdlib, 1, auffuellen(datei, 8) + auffuellen(item, 20), satz, g).ok()) return false;
  *satz = auffuellen(*satz, kDlibSatz);
  return true;
}

std::vector<std::string> dlib_felder(const std::string& datei, bool ab_null, Zustand& g) {
  const std::string name = auffuellen(datei, 8);
  // In key 2 the field number is the first three of the six digits: "001000" starts at field 1,
  // while "000000" also takes in the records numbered 0, among them "#" records as dlib_kopf
  // builds them.
  std::vector<std::string> r = walk(kZolmdlib, 2, name + (ab_null ? "000000" : "001000"), name, kDlibSatz, g);
  // The item name starts at index 8, which exists even in a short record because walk has padded
  // it.
  std::erase_if(r, [](const std::string& s) { return s[8] == '#'; });
  return r;
}

int erster_schluessel(const std::string& datei, int feld, Zustand& g) {
  for (int k = 0; k <= 20; ++k) {
    std::string satz;
    // The keys must be numbered without a gap: the first missing "#K" record ends the search.
    if (!dlib_lesen(datei, "#K" + ziffern(k, 2), &satz, g)) break;
    for (int j = 0; j < 9; ++j) {
      // Nine segments of three digits each lie from offset 34 on; the third (j = 2) is at 40..42.
      // A result of 0 means either key 0 or no key at all.
      if (zahl_bei(satz, static_cast<size_t>(34 + 3 * j), 3) == feld) return k;
    }
  }
  return 0;
}

/* ------------------------------------------------------------ fields */

int zahl_bei(std::string_view satz, size_t pos, size_t n) { return std::atoi(stelle(satz, pos, n).c_str()); }

int ist_leer(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos ? 1 : 0; }

/* ------------------------------------------------------------ reports */

int programmfehler(const std::string& text, Zustand& g) {
  g.status = kStatusFehler;
  gen_fehler(text, g);
  return -1;
}

int dateibeschreibung_fehlt(const std::string& name, Zustand& g) {
  piep();
  return programmfehler("Datei-Beschreibung ist fehlerhaft oder nicht vorhanden: " + ohne_endblanks(name), g);
}

int schluesselzahl_pruefen(const std::string& name, int sekundaer, size_t schluessel, Zustand& g) {
  // The count leaves out the primary key: "#SEK" 2 requires three key records, #K00 to #K02.
  if (static_cast<size_t>(sekundaer) + 1 == schluessel) return 1;
  piep();
  return programmfehler("Datei-Beschreibung ist fehlerhaft oder nicht vorhanden: " + ohne_endblanks(name) +
                        ": #SEK z" + OEM("ä") + "hlt " + std::to_string(sekundaer + 1) + " Schl" + OEM("ü") +
                        "ssel, beschrieben sind " + std::to_string(schluessel), g);
}

void datei_markieren(int n, int mark, Zustand& g) {
  // Numbers outside the table are ignored, so the -1 of a failed datei_nummer does no harm here.
  if (n < 1 || n > static_cast<int>(g.dateien.size())) return;
  Datei& d = g.dateien[static_cast<size_t>(n - 1)];
  // The first mark stays; a later call with another mark changes nothing.
  if (d.benutzt == 0) d.benutzt = mark;
}

}  // namespace gen
