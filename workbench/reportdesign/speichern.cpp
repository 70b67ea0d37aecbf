/*
** Saving the field records and the layout of a report.
**
** Method. A saver builds the records its kind must hold (pure, from the
** state), reads the stored records of the report once, writes the ones
** that are new or differ and deletes the ones that must go, all through one
** undo list (zdesc::Journal). Writing before deleting keeps a field's old
** record until its new one stands. Only after success does the state change
** (marks, the saved copy of the lines).
*/
#include "workbench/reportdesign/speichern.h"

#include <map>

#include "platform/oemtext.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/reportrec.h"
#include "workbench/reportdesign/textmodell.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zrep {

namespace {

using zdesc::Status;

const zdesc::LibraryDef& prgm() { return *zdesc::library_def(zdesc::kZOLMPRGM); }
std::string key1(const std::string& s) { return zdesc::key_of(prgm(), s, 1); }
std::string typ_von(const std::string& s) { return s.substr(3, 2); }
int sub_von(const std::string& s) { return static_cast<int>(zdesc::text_value(s.substr(5, 2))); }

bool ist_feldtyp(const std::string& s) { return zdesc::field_record_type_parse(typ_von(s), nullptr, nullptr); }

/* The stored records of the report, by key 1. */
Status gespeichert(const Reportzustand& z, std::map<std::string, std::string>* saetze) {
  const std::string anfang = zdesc::prog_key(z.nummer, "  ");
  const std::string nummer = anfang.substr(0, 3);
  std::string r;
  Status st = zdesc::lib_start(kBeschreibung, 1, anfang, &r);
  for (; st.ok() && r.compare(0, 3, nummer) == 0; st = zdesc::lib_next(kBeschreibung, 1, &r)) (*saetze)[key1(r)] = r;
  return st.missing() || st.ok() ? Status{} : st;
}

/* A saver's failure: shown, its changes taken back (and said when that
** fails too); the editor ends. */
Status fehlschlag(Reportzustand& z, zdesc::Journal& j, const char* label, const Status& st) {
  zdesc::hooks.file_error(label, st.a, st.b);
  if (!zdesc::journal_undo(j).ok()) {
    zdesc::hooks.error_box(
        OEM("Der Report ist nur teilweise gespeichert: nicht jeder geänderte Satz konnte "
            "zurückgeschrieben werden."));
  }
  z.ende = 1;
  return st;
}

/* Writes every record of soll that is new or differs from the stored one
** (a later record of the same key wins). */
Status schreiben(Reportzustand& z, zdesc::Journal& j, const std::vector<std::string>& soll,
                 const std::map<std::string, std::string>& ist) {
  std::map<std::string, const std::string*> neu;
  std::vector<std::string> reihenfolge;
  for (const std::string& s : soll) {
    const std::string k = key1(s);
    if (!neu.count(k)) reihenfolge.push_back(k);
    neu[k] = &s;
  }
  for (const std::string& k : reihenfolge) {
    auto g = ist.find(k);
    if (g != ist.end() && g->second == *neu[k]) continue;
    const Status st = zdesc::journal_write(j, *neu[k]);
    if (!st.ok()) return fehlschlag(z, j, "WRITE Programmbeschreibung", st);
  }
  return {};
}

Status loeschen(Reportzustand& z, zdesc::Journal& j, const std::string& key) {
  const Status st = zdesc::journal_delete(j, key);
  if (!st.ok()) return fehlschlag(z, j, "DELETE Programmbeschreibung", st);
  return {};
}

/* The entries marked "X" that stand on a line of a section. */
std::vector<int> markierte(const Reportzustand& z) {
  std::vector<int> v;
  for (int i = 1; i <= z.feldanzahl; ++i) {
    const std::string& e = feld(z, i);
    if (zdesc::entry_mark(e) == 'X' && abschnitt(z, zdesc::entry_line(e)) != 0) v.push_back(i);
  }
  return v;
}

std::string feldsatz(const Reportzustand& z, const std::string& e) {
  const int n = zdesc::entry_line(e);
  return zdesc::field_record_from_entry(z.nummer, abschnitt(z, n), zeile_im_abschnitt(z, n), e);
}

/* The lines of each section in the text. */
void zeilenzahlen(const Reportzustand& z, int anzahl[5]) {
  for (int i = 0; i < 5; ++i) anzahl[i] = 0;
  for (int n = 1; n <= z.letzte_zeile; ++n) {
    const char a = abschnitt(z, n);
    if (a) ++anzahl[zdesc::report_section_index(a)];
  }
}

Status felder_schreiben(Reportzustand& z, int voll, zdesc::Journal& j, const std::map<std::string, std::string>& ist) {
  Status st = schreiben(z, j, feldsaetze(z), ist);
  if (!st.ok() || !voll) return st;
  std::map<std::string, bool> soll;
  for (const std::string& s : feldsaetze(z)) soll[key1(s)] = true;
  for (const auto& [key, satz] : ist) {
    if (!ist_feldtyp(satz) || soll.count(key)) continue;
    st = loeschen(z, j, key);
    if (!st.ok()) return st;
  }
  return {};
}

Status layout_schreiben(Reportzustand& z, zdesc::Journal& j, const std::map<std::string, std::string>& ist) {
  Status st = schreiben(z, j, layoutsaetze(z), ist);
  if (!st.ok()) return st;
  int anzahl[5];
  zeilenzahlen(z, anzahl);
  for (const auto& [key, satz] : ist) {
    char section = 0;
    if (!zdesc::report_line_type_parse(typ_von(satz), &section, nullptr)) continue;
    if (sub_von(satz) <= anzahl[zdesc::report_section_index(section)]) continue;
    st = loeschen(z, j, key);
    if (!st.ok()) return st;
  }
  return {};
}

void marken_loeschen(Reportzustand& z) {
  for (int i : markierte(z)) zdesc::entry_set_mark(feld(z, i), ' ');
}

/* One save under its information window. */
template <typename Schritt>
Status mit_hinweis(const char* text, Schritt schritt) {
  zshell::hinweis(text);
  const Status st = schritt();
  __wclose(1);
  return st;
}

}  // namespace

std::vector<std::string> feldsaetze(const Reportzustand& z) {
  std::vector<std::string> v;
  for (int i : markierte(z)) v.push_back(feldsatz(z, feld(z, i)));
  return v;
}

std::vector<std::string> layoutsaetze(const Reportzustand& z) {
  std::vector<std::string> v;
  for (int n = 1; n <= z.letzte_zeile; ++n) {
    const char a = abschnitt(z, n);
    if (!a) continue;
    for (std::string& s : zdesc::report_line_records(z.nummer, a, zeile_im_abschnitt(z, n), zeile(z, n), z.kopf.width)) {
      v.push_back(std::move(s));
    }
  }
  return v;
}

Status felder_speichern(Reportzustand& z, int voll) {
  zdesc::Journal j;
  j.n = kBeschreibung;
  std::map<std::string, std::string> ist;
  auto schritt = [&]() {
    Status st = gespeichert(z, &ist);
    if (!st.ok()) return fehlschlag(z, j, "READ Programmbeschreibung", st);
    return felder_schreiben(z, voll, j, ist);
  };
  const Status st = voll ? mit_hinweis(OEM("Feld-Attribute werden gespeichert"), schritt) : schritt();
  if (st.ok()) marken_loeschen(z);
  return st;
}

Status layout_speichern(Reportzustand& z) {
  zdesc::Journal j;
  j.n = kBeschreibung;
  std::map<std::string, std::string> ist;
  const Status st = mit_hinweis(OEM("Report wird gespeichert"), [&]() {
    Status s = gespeichert(z, &ist);
    if (!s.ok()) return fehlschlag(z, j, "READ Programmbeschreibung", s);
    return layout_schreiben(z, j, ist);
  });
  if (st.ok()) kopie_nehmen(z);
  return st;
}

Status bericht_speichern(Reportzustand& z) {
  zdesc::Journal j;
  j.n = kBeschreibung;
  std::map<std::string, std::string> ist;
  Status st = mit_hinweis(OEM("Feld-Attribute werden gespeichert"), [&]() {
    Status s = gespeichert(z, &ist);
    if (!s.ok()) return fehlschlag(z, j, "READ Programmbeschreibung", s);
    return felder_schreiben(z, 1, j, ist);
  });
  if (!st.ok()) return st;
  st = mit_hinweis(OEM("Report wird gespeichert"), [&]() { return layout_schreiben(z, j, ist); });
  if (!st.ok()) return st;
  marken_loeschen(z);
  kopie_nehmen(z);
  return {};
}

}  // namespace zrep
