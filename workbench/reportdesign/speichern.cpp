/*
** Saving the field records and the layout of a report.
**
** Method. A saver reads the stored records of the report once, builds the
** records its kind must hold (pure, from the state) and gathers the ones
** that are new or differ and the keys that must go; then the changes are
** stored by one whole save (save_whole: a save log, the writes before the
** deletes, every change taken back on a failure). Only after success does
** the state change (marks, the saved copy of the lines).
*/
#include "workbench/reportdesign/speichern.h"

#include <map>

#include "platform/oemtext.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/reportrec.h"
#include "workbench/descriptions/savelog.h"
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

/* The changes of one save: the records to write and the primary keys of
** the records to delete. */
struct Aenderungen {
  std::vector<std::string> schreiben, loeschen;
};

/* Adds every record of soll that is new or differs from the stored one (a
** later record of the same key wins). */
void neue_saetze(const std::vector<std::string>& soll, const std::map<std::string, std::string>& ist,
                 Aenderungen* a) {
  std::map<std::string, const std::string*> neu;
  std::vector<std::string> reihenfolge;
  for (const std::string& s : soll) {
    const std::string k = key1(s);
    if (!neu.count(k)) reihenfolge.push_back(k);
    neu[k] = &s;
  }
  for (const std::string& k : reihenfolge) {
    auto g = ist.find(k);
    if (g == ist.end() || g->second != *neu[k]) a->schreiben.push_back(*neu[k]);
  }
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

/* The field records' changes: the marked entries written; complete (voll):
** every other field record of the report deleted. */
void feldaenderungen(const Reportzustand& z, int voll, const std::map<std::string, std::string>& ist,
                     Aenderungen* a) {
  const std::vector<std::string> soll = feldsaetze(z);
  neue_saetze(soll, ist, a);
  if (!voll) return;
  std::map<std::string, bool> bleibt;
  for (const std::string& s : soll) bleibt[key1(s)] = true;
  for (const auto& [key, satz] : ist) {
    if (ist_feldtyp(satz) && !bleibt.count(key)) a->loeschen.push_back(key);
  }
}

/* The layout's changes: every line's records written, those of a section's
** lines beyond its line count deleted. */
void layoutaenderungen(const Reportzustand& z, const std::map<std::string, std::string>& ist, Aenderungen* a) {
  neue_saetze(layoutsaetze(z), ist, a);
  int anzahl[5];
  zeilenzahlen(z, anzahl);
  for (const auto& [key, satz] : ist) {
    char section = 0;
    if (!zdesc::report_line_type_parse(typ_von(satz), &section, nullptr)) continue;
    if (sub_von(satz) > anzahl[zdesc::report_section_index(section)]) a->loeschen.push_back(key);
  }
}

/* A save's failure: the keys queued behind the save (the Esc of a save
** question that leaves the editor) are dropped, so that they neither
** answer the box nor leave; the file-error box, and a box of its own when
** the old records could not all be put back. The editor goes on with its
** text, so that the user can save again. */
Status fehlschlag(const char* label, const Status& st, bool teilweise = false) {
  __puff3(1, "");
  zdesc::hooks.file_error(label, st.a, st.b);
  if (teilweise) {
    zdesc::hooks.error_box(
        OEM("Der Report ist nur teilweise gespeichert: nicht jeder geänderte Satz konnte "
            "zurückgeschrieben werden."));
  }
  return st;
}

/* Stores the changes whole (save_whole): a program ended in the middle
** leaves a save log that the next open finishes; a failure leaves the
** records as they were. */
Status ausfuehren(const Aenderungen& a) {
  zdesc::Journal j;
  j.n = kBeschreibung;
  zdesc::SaveFailure why;
  const Status st = zdesc::save_whole(j, a.schreiben, a.loeschen, &why);
  if (st.ok()) return st;
  return fehlschlag(why.step == 'D' ? "DELETE Programmbeschreibung" : "WRITE Programmbeschreibung", st,
                    why.undo_failed);
}

/* The stored records of the report into *ist; a failure shown. */
Status lesen(const Reportzustand& z, std::map<std::string, std::string>* ist) {
  const Status st = gespeichert(z, ist);
  return st.ok() ? st : fehlschlag("READ Programmbeschreibung", st);
}

void marken_loeschen(Reportzustand& z) {
  for (int i : markierte(z)) zdesc::entry_set_mark(feld(z, i), ' ');
}

/* One step under its information window. */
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
  auto schritt = [&]() {
    std::map<std::string, std::string> ist;
    Aenderungen a;
    Status st = lesen(z, &ist);
    if (!st.ok()) return st;
    feldaenderungen(z, voll, ist, &a);
    return ausfuehren(a);
  };
  const Status st = voll ? mit_hinweis(OEM("Feld-Attribute werden gespeichert"), schritt) : schritt();
  if (st.ok()) marken_loeschen(z);
  return st;
}

Status layout_speichern(Reportzustand& z) {
  const Status st = mit_hinweis(OEM("Report wird gespeichert"), [&]() {
    std::map<std::string, std::string> ist;
    Aenderungen a;
    Status s = lesen(z, &ist);
    if (!s.ok()) return s;
    layoutaenderungen(z, ist, &a);
    return ausfuehren(a);
  });
  if (st.ok()) kopie_nehmen(z);
  return st;
}

/* The field records and the layout in one save: the changes of both are
** gathered first (under the field window) and stored together (under the
** report window), so that the report is stored whole or not at all. */
Status bericht_speichern(Reportzustand& z) {
  std::map<std::string, std::string> ist;
  Aenderungen a;
  Status st = mit_hinweis(OEM("Feld-Attribute werden gespeichert"), [&]() {
    const Status s = lesen(z, &ist);
    if (s.ok()) feldaenderungen(z, 1, ist, &a);
    return s;
  });
  if (!st.ok()) return st;
  st = mit_hinweis(OEM("Report wird gespeichert"), [&]() {
    layoutaenderungen(z, ist, &a);
    return ausfuehren(a);
  });
  if (!st.ok()) return st;
  marken_loeschen(z);
  kopie_nehmen(z);
  return {};
}

}  // namespace zrep
