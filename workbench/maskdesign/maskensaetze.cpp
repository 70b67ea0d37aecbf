/*
** The mask's records: reading them into the designer's state and bringing
** them into line with it.
**
** Method of the writers. A writer first builds every record its kind must
** hold (pure, from the state), then reads the stored records of that kind,
** writes the ones that are new or differ and deletes the ones that are no
** longer wanted, all through one undo list (zdesc::Journal). Writing before
** deleting keeps a field's or a row's old record until its new one stands.
** On a failure the list is played back and the state is left untouched;
** only after success does the writer change the state (maskenzeile_alt,
** the marks).
*/
#include "workbench/maskdesign/maskensaetze.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/oemtext.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/savelog.h"
#include "workbench/maskdesign/attext.h"

namespace zmask {

namespace {

using zdesc::Status;

const zdesc::LibraryDef& prgm() { return *zdesc::library_def(zdesc::kZOLMPRGM); }
size_t satzlaenge() { return static_cast<size_t>(prgm().reclen); }

std::string ziffern(int v, int breite) {
  std::string s = std::to_string(std::max(v, 0));
  return std::string(static_cast<size_t>(std::max(0, breite - static_cast<int>(s.size()))), '0') + s;
}

/* A record padded (or cut) to the record length. */
std::string satz(std::string s) {
  s.resize(satzlaenge(), ' ');
  return s;
}

std::string typ_von(const std::string& s) { return s.substr(3, 2); }

/* A number field of a record read strictly: -1 unless it is all digits. */
int zahl_streng(const std::string& s, size_t pos, size_t breite) {
  int v = 0;
  for (size_t i = pos; i < pos + breite; ++i) {
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}
int sub_von(const std::string& s) { return zahl_streng(s, 5, 2); }
int zeile_von(const std::string& s) { return zahl_streng(s, 208, 3); }

std::string ohne_endblanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

/* ---- reporting */

void dateifehler(const char* aktion, const Status& st) {
  const std::string label = std::string(aktion) + " Programmbeschreibung";
  zdesc::hooks.file_error(label.c_str(), st.a, st.b);
}

/* A writer's failure: shown, its changes taken back (and said when that
** fails too). */
Status fehlschlag(zdesc::Journal& j, const char* label, const Status& st) {
  zdesc::hooks.file_error(label, st.a, st.b);
  if (!zdesc::journal_undo(j).ok()) {
    zdesc::hooks.error_box(
        OEM("Die Maske ist nur teilweise gespeichert: nicht jeder geänderte Satz konnte "
            "zurückgeschrieben werden."));
  }
  return st;
}

/* A whole save's failure (zdesc::save_whole, which took every change of
** the journal back): shown, and said when that did not work either. */
Status nicht_gespeichert(const char* art, const Status& st, const zdesc::SaveFailure& why) {
  const std::string label = std::string(why.step == 'D' ? "DELETE " : "WRITE ") + art;
  zdesc::hooks.file_error(label.c_str(), st.a, st.b);
  if (why.undo_failed) {
    zdesc::hooks.error_box(
        OEM("Die Maske ist nur teilweise gespeichert: nicht jeder geänderte Satz konnte "
            "zurückgeschrieben werden."));
  }
  return st;
}

/* ---- the stored records of one kind */

/* Brings the records of the types into line with soll (final images, any
** order; a later record of the same key wins). */
Status abgleichen(int maske, const std::vector<std::string>& typen, const std::vector<std::string>& soll,
                  zdesc::Journal& j) {
  std::vector<std::string> ist;
  Status st = maskensaetze_lesen(maske, typen, &ist);
  if (!st.ok()) return fehlschlag(j, "READ Programmbeschreibung", st);
  std::map<std::string, std::string> gespeichert, neu;
  for (const std::string& s : ist) gespeichert[zdesc::key_of(prgm(), s, 1)] = s;
  std::vector<std::string> reihenfolge;
  for (const std::string& s : soll) {
    const std::string bild = zdesc::prog_image(satz(s));
    const std::string key = zdesc::key_of(prgm(), bild, 1);
    if (neu.find(key) == neu.end()) reihenfolge.push_back(key);
    neu[key] = bild;
  }
  std::vector<std::string> schreiben, loeschen;
  for (const std::string& key : reihenfolge) {
    auto g = gespeichert.find(key);
    if (g == gespeichert.end() || g->second != neu[key]) schreiben.push_back(neu[key]);
  }
  for (const auto& [key, alt] : gespeichert) {
    if (!neu.count(key)) loeschen.push_back(key);
  }
  /* a whole save: a workbench ended in the middle leaves its log, and the
  ** next open of the description finishes these changes whole */
  zdesc::SaveFailure why;
  st = zdesc::save_whole(j, schreiben, loeschen, &why);
  return st.ok() ? st : nicht_gespeichert("Programmbeschreibung", st, why);
}

/* ---- building */

/* The records of the types among saetze, indexed by (sub, line). */
std::map<std::pair<int, int>, const std::string*> nach_schluessel(const std::vector<std::string>& saetze,
                                                                  const char* typ) {
  std::map<std::pair<int, int>, const std::string*> m;
  for (const std::string& s : saetze) {
    if (s.size() >= satzlaenge() && typ_von(s) == typ) m[{sub_von(s), zeile_von(s)}] = &s;
  }
  return m;
}

std::string daten(const std::string* s) { return s ? zdesc::prog_data(*s) : std::string(); }

}  // namespace

/* ------------------------------------------------------------ loading */

Status maskensaetze_lesen(int maske, const std::vector<std::string>& typen, std::vector<std::string>* saetze) {
  saetze->clear();
  const std::string nummer = zdesc::prog_key(maske, "  ", 0, 0).substr(0, 3);
  std::vector<std::string> anfaenge;
  if (typen.empty()) {
    anfaenge.push_back(nummer + std::string(7, '\x01'));
  } else {
    for (const std::string& t : typen) anfaenge.push_back(zdesc::prog_key(maske, t, 0, 0));
  }
  for (const std::string& anfang : anfaenge) {
    const size_t vorn = typen.empty() ? 3 : 5;
    std::string s;
    Status st = zdesc::lib_start(kBeschreibung, 1, anfang, &s);
    for (; st.ok(); st = zdesc::lib_next(kBeschreibung, 1, &s)) {
      if (s.compare(0, vorn, anfang, 0, vorn) != 0) break;
      saetze->push_back(satz(s));
    }
    if (!st.ok() && !st.missing()) return st;
  }
  return {};
}

void zeilen_aufbauen(Maskenzustand& z, const std::vector<std::string>& saetze) {
  const size_t breite = static_cast<size_t>(std::clamp(z.spaltenzahl, 0, kSpeicherbreite));
  for (int i = 0; i <= kZeilenFeld; ++i) z.maskenzeile[i] = std::string(breite, ' ');
  const int bis = zeilen_bis(z);
  const auto b2 = nach_schluessel(saetze, "B2"), b3 = nach_schluessel(saetze, "B3");
  for (const std::string& s : saetze) {
    if (s.size() < satzlaenge() || typ_von(s) != "BS") continue;
    const int n = sub_von(s);
    if (n < 1 || n > bis) continue;
    const std::pair<int, int> key{n, zeile_von(s)};
    auto teil = [&](const auto& m) {
      auto f = m.find(key);
      return f == m.end() ? std::string() : zdesc::prog_data(*f->second);
    };
    std::string r = zdesc::row_join(zdesc::prog_data(s), teil(b2), teil(b3));
    r.resize(breite, ' ');
    z.maskenzeile[n] = r;
  }
}

void boxen_aufbauen(Maskenzustand& z, const std::vector<std::string>& saetze) {
  z.boxanzahl = 0;
  const int max = std::clamp(z.boxen_max, 0, kBoxenMax);
  for (const std::string& s : saetze) {
    if (s.size() < satzlaenge() || typ_von(s) != "KT") continue;
    if (z.boxanzahl >= max) break;
    const std::string text = zdesc::box_text_convert(ohne_endblanks(zdesc::prog_data(s)));
    zdesc::BoxRect r;
    if (!zdesc::box_rect(text, &r)) continue;
    ++z.boxanzahl;
    z.box[z.boxanzahl] = text;
    z.box_geloescht[z.boxanzahl] = 0;
  }
}

void felder_aufbauen(Maskenzustand& z, const std::vector<std::string>& saetze) {
  z.feldanzahl = 0;
  const int max = std::clamp(z.felder_max, 0, kFelderMax);
  const auto he = nach_schluessel(saetze, "HE"), in = nach_schluessel(saetze, "IN");
  for (const std::string& s : saetze) {
    if (s.size() < satzlaenge() || typ_von(s) != "AT") continue;
    const int zeile = sub_von(s), spalte = zeile_von(s);
    if (zeile < 1 || zeile > zdesc::kMaskRowsMax || spalte < 1 || spalte > zdesc::kRowWidth) continue;
    if (z.feldanzahl >= max) {
      maskenfelder_max_meldung(z);
      continue;
    }
    auto f_he = he.find({zeile, spalte});
    auto f_in = in.find({zeile, spalte});
    ++z.feldanzahl;
    z.at_texte[z.feldanzahl] =
        zdesc::at_text_of(s, f_he == he.end() ? nullptr : f_he->second, f_in == in.end() ? nullptr : f_in->second);
    z.feldobjekt[z.feldanzahl] = 0;
  }
}

void rollbereich_aufbauen(Maskenzustand& z, const std::vector<std::string>& saetze) {
  const std::string* ro = nullptr;
  for (const std::string& s : saetze) {
    if (s.size() >= satzlaenge() && typ_von(s) == "RO" && sub_von(s) == 0 && zeile_von(s) == 0) ro = &s;
  }
  const zdesc::ScrollArea a = zdesc::ro_parse(ro ? daten(ro) : "0000J");
  z.roll_erste = a.first;
  z.roll_letzte = a.last;
  z.auto_reihenfolge = std::string(1, a.auto_order);
}

namespace {

/* Reads the records of the types and builds one part of the state. */
Status teil_laden(Maskenzustand& z, const std::vector<std::string>& typen,
                  void (*aufbauen)(Maskenzustand&, const std::vector<std::string>&)) {
  std::vector<std::string> saetze;
  const Status st = maskensaetze_lesen(z.maskennr, typen, &saetze);
  if (!st.ok()) {
    dateifehler("READ", st);
    saetze.clear();
  }
  aufbauen(z, saetze);
  return st;
}

}  // namespace

Status zeilen_laden(Maskenzustand& z) { return teil_laden(z, {"BS", "B2", "B3"}, zeilen_aufbauen); }
Status boxen_laden(Maskenzustand& z) { return teil_laden(z, {"KT"}, boxen_aufbauen); }
Status felder_laden(Maskenzustand& z) { return teil_laden(z, {"AT", "HE", "IN"}, felder_aufbauen); }
Status rollbereich_lesen(Maskenzustand& z) { return teil_laden(z, {"RO"}, rollbereich_aufbauen); }

Status maske_laden(Maskenzustand& z) {
  masse_setzen(z);
  z.boxen_anzeigen = 0;
  z.einfuegemodus = 0;
  std::vector<std::string> saetze;
  const Status st = maskensaetze_lesen(z.maskennr, {}, &saetze);
  if (!st.ok()) {
    dateifehler("READ", st);
    saetze.clear();
  }
  zeilen_aufbauen(z, saetze);
  boxen_aufbauen(z, saetze);
  felder_aufbauen(z, saetze);
  rollbereich_aufbauen(z, saetze);
  for (int& o : z.feldobjekt) o = 0;
  for (int i = 0; i <= kZeilenFeld; ++i) z.maskenzeile_alt[i] = z.maskenzeile[i];
  z.maske_geaendert = 0;
  z.attribute_geaendert = 0;
  return st;
}

/* ------------------------------------------------------------ writing */

std::vector<std::string> zeilen_saetze(const Maskenzustand& z) {
  std::vector<std::string> r;
  for (int i = 1; i <= std::min(z.zeilenzahl, zdesc::kMaskRowsMax); ++i) {
    const zdesc::RowSlices teile = zdesc::row_slices(z.maskenzeile[i]);
    for (int k = 0; k < 3; ++k) {
      if (!teile.stored[k]) continue;
      std::string s = zdesc::prog_record(z.maskennr, zdesc::kRowTypes[k], i, 0);
      zdesc::prog_set_data(s, teile.data[k]);
      r.push_back(zdesc::prog_image(s));
    }
  }
  return r;
}

std::vector<std::string> boxen_saetze(const Maskenzustand& z) {
  std::vector<std::string> r;
  for (int i = 1; i <= std::min(z.boxanzahl, kBoxenMax); ++i) {
    zdesc::BoxRect rect;
    if (z.box_geloescht[i] != 0 || !zdesc::box_rect(z.box[i], &rect)) continue;
    std::string s = zdesc::prog_record(z.maskennr, "KT", rect.top, rect.left);
    zdesc::prog_set_data(s, z.box[i]);
    r.push_back(zdesc::prog_image(s));
  }
  return r;
}

std::vector<std::string> feld_saetze(const Maskenzustand& z) {
  std::vector<std::string> r;
  const bool automatisch = z.auto_reihenfolge == "J";
  for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) {
    const std::string& t = z.at_texte[i];
    const int zeile = at_number(t, at_row), spalte = at_number(t, at_col);
    /* a text parked outside the grid has no place to be stored at */
    if (at_mark(t) != 'X' || zeile < 1 || zeile > zdesc::kMaskRowsMax || spalte < 1 || spalte > zdesc::kRowWidth) {
      continue;
    }
    const zdesc::AtRecords a = zdesc::at_records(z.maskennr, t, automatisch);
    for (const std::string* s : {&a.at, &a.he, &a.in}) {
      if (!s->empty()) r.push_back(zdesc::prog_image(*s));
    }
  }
  return r;
}

Status zeilen_schreiben(Maskenzustand& z, int* geaendert) {
  zdesc::Journal j{kBeschreibung, {}};
  const Status st = abgleichen(z.maskennr, {"BS", "B2", "B3"}, zeilen_saetze(z), j);
  if (!st.ok()) return st;
  for (int i = 0; i <= kZeilenFeld; ++i) z.maskenzeile_alt[i] = z.maskenzeile[i];
  if (geaendert) *geaendert = static_cast<int>(j.changes.size());
  return {};
}

Status boxen_schreiben(Maskenzustand& z, int* geaendert) {
  zdesc::Journal j{kBeschreibung, {}};
  const Status st = abgleichen(z.maskennr, {"KT"}, boxen_saetze(z), j);
  if (st.ok() && geaendert) *geaendert = static_cast<int>(j.changes.size());
  return st;
}

Status at_saetze_schreiben(Maskenzustand& z, int* geaendert) {
  zdesc::Journal j{kBeschreibung, {}};
  Status st = abgleichen(z.maskennr, {"AT", "HE", "IN"}, feld_saetze(z), j);
  if (!st.ok()) return st;
  st = at_nummerieren(z, &j);
  if (!st.ok()) return st;
  for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) {
    if (at_mark(z.at_texte[i]) == 'X') at_set_mark(z.at_texte[i], ' ');
  }
  z.attribute_geaendert = 0;
  if (geaendert) *geaendert = static_cast<int>(j.changes.size());
  return {};
}

Status at_nummerieren(Maskenzustand& z, zdesc::Journal* journal) {
  if (z.auto_reihenfolge == "J") return {};
  zdesc::Journal eigenes{kBeschreibung, {}};
  zdesc::Journal& j = journal ? *journal : eigenes;
  /* the mask's records by order number (key 2), those with a number only */
  const std::string nummer = zdesc::prog_key(z.maskennr, "  ", 0, 0).substr(0, 3);
  std::vector<std::string> felder;
  std::string s;
  Status st = zdesc::lib_start(kBeschreibung, 2, nummer + "001", &s);
  for (; st.ok() && s.compare(0, 3, nummer) == 0; st = zdesc::lib_next(kBeschreibung, 2, &s)) {
    if (typ_von(satz(s)) == "AT" && zahl_streng(s, 9, 3) > 0) felder.push_back(satz(s));
  }
  if (!st.ok() && !st.missing()) return fehlschlag(j, "READ PROGRAMMBESCHREIBUNG", st);
  int zaehler = 0;
  std::vector<std::string> schreiben;
  for (std::string& f : felder) {
    std::string d = zdesc::prog_data(f);
    const std::string neu = ziffern(++zaehler, 3);
    if (d.compare(89, 3, neu) == 0) continue;
    d.replace(89, 3, neu);
    zdesc::prog_set_data(f, d);
    schreiben.push_back(zdesc::prog_image(f));
  }
  zdesc::SaveFailure why;
  st = zdesc::save_whole(j, schreiben, {}, &why);
  return st.ok() ? st : nicht_gespeichert("PROGRAMMBESCHREIBUNG", st, why);
}

Status satz_schreiben(const std::string& satz) {
  /* one record, through the save log like the others: inside a save
  ** sequence its old version is kept for the undo */
  zdesc::Journal j;
  j.n = kBeschreibung;
  return zdesc::save_whole(j, {zdesc::prog_image(satz)}, {});
}

Status rollbereich_schreiben(Maskenzustand& z) {
  zdesc::ScrollArea a;
  a.first = z.roll_erste;
  a.last = z.roll_letzte;
  a.auto_order = z.auto_reihenfolge.empty() ? 'J' : z.auto_reihenfolge[0];
  std::string s = zdesc::prog_record(z.maskennr, "RO", 0, 0);
  zdesc::prog_set_data(s, zdesc::ro_data(a));
  const Status st = satz_schreiben(s);
  if (!st.ok()) dateifehler("WRITE", st);
  return st;
}

Status satzart_loeschen(Maskenzustand& z, const std::string& typ, int* geaendert) {
  zdesc::Journal j{kBeschreibung, {}};
  const Status st = abgleichen(z.maskennr, {typ}, {}, j);
  if (st.ok() && geaendert) *geaendert = static_cast<int>(j.changes.size());
  return st;
}

}  // namespace zmask
