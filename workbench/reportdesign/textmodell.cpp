/*
** The text model: loading the head, the layout lines and the field
** records, and where a line belongs.
*/
#include "workbench/reportdesign/textmodell.h"

#include <algorithm>
#include <iterator>

#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/maskdesign/auftraege.h"
#include "workbench/shell/editorhilfen.h"

namespace zrep {

namespace {

using zdesc::Status;

// Reports the error and hands the same status back, so a caller can report and return in one
// statement.
Status lesefehler(const Status& st) {
  zdesc::hooks.file_error("READ Programmbeschreibung", st.a, st.b);
  return st;
}

// Repeats the pattern past the width, then cuts: "=====Kopf" at width 20 gives
// "=====Kopf=====Kopf==". A width below 0 counts as 0.
std::string wiederholt(const std::string& muster, int breite) {
  std::string t;
  while (static_cast<int>(t.size()) < breite) t += muster;
  t.resize(static_cast<size_t>(std::max(breite, 0)));
  return t;
}

std::string auf_breite(std::string t, int breite) {
  t.resize(static_cast<size_t>(std::max(breite, 0)), ' ');
  return t;
}

/* The line counts that fit the model: each at most 99, together at most
** 99, the later sections cut first. */
void zaehlen(const Reportzustand& z, int anzahl[5]) {
  // Counts of 60, 50 and 10 become 60, 39 and 0. A negative count becomes 0, so frei never grows
  // or falls below 0.
  int frei = zdesc::kReportLinesMax;
  for (int i = 0; i < 5; ++i) {
    anzahl[i] = std::clamp(z.kopf.lines[i], 0, frei);
    frei -= anzahl[i];
  }
}

/* One layout line of the report from its records. */
Status zeile_lesen(const Reportzustand& z, char section, int n, std::string* text) {
  std::string satz[3];
  // The pointers refer to satz, which must live until the join. Both arrays hold three pieces, so
  // the width must not need more.
  const std::string* daten[3] = {nullptr, nullptr, nullptr};
  for (int p = 1; p <= zdesc::report_pieces(z.kopf.width); ++p) {
    std::string r;
    const Status st = zdesc::lib_read(kBeschreibung, 1, zdesc::prog_key(z.nummer, zdesc::report_line_type(section, p), n), &r);
    // A missing piece is no error: its pointer stays null for the join.
    if (st.missing()) continue;
    if (!st.ok()) return st;
    satz[p - 1] = zdesc::prog_data(r);
    daten[p - 1] = &satz[p - 1];
  }
  *text = zdesc::report_line_join(daten, z.kopf.width);
  return {};
}

}  // namespace

std::string trenntext(char section, int breite) {
  return wiederholt(std::string("=====") + zdesc::report_section_word(section), breite);
}

std::string schlusstext(int breite) { return wiederholt("----------", breite); }

// A missing head is not an error; it shows only in gefunden, which may be null. The decimal point
// is read under number 0, not the report's own, and is a comma if none is stored. After a read
// error z may already hold the new head.
Status kopf_laden(Reportzustand& z, bool* gefunden) {
  std::string r;
  bool da = false;
  Status st = zdesc::prog_read(kBeschreibung, z.nummer, "RR", 0, 0, &r, &da);
  if (!st.ok()) return lesefehler(st);
  if (gefunden) *gefunden = da;
  z.kopf = zdesc::rr_parse(zdesc::prog_data(r));
  std::string b;
  st = zdesc::prog_value(kBeschreibung, z.nummer, "RB", &b);
  if (!st.ok()) return lesefehler(st);
  z.beschreibung = b;
  std::string dp;
  st = zdesc::prog_value(kBeschreibung, 0, "DP", &dp);
  if (!st.ok()) return lesefehler(st);
  z.dezimalpunkt = dp.empty() ? ',' : dp[0];
  return {};
}

void text_aufbauen(Reportzustand& z, const std::vector<std::string> abschnitte[5]) {
  const int breite = z.kopf.width;
  for (int n = 0; n <= kTextzeilen; ++n) {
    zeile(z, n).clear();
    z.art[n] = kTrenner;
  }
  // The fields are dropped with the old text, so felder_laden() has to run after this.
  z.feldanzahl = 0;
  int anzahl[5];
  zaehlen(z, anzahl);
  int n = 0;
  for (int i = 0; i < 5; ++i) {
    if (anzahl[i] == 0) continue;
    zeile(z, ++n) = trenntext(zdesc::kReportSections[i], breite);
    for (int k = 0; k < anzahl[i]; ++k) {
      const std::vector<std::string>& a = abschnitte[i];
      zeile(z, ++n) = auf_breite(static_cast<size_t>(k) < a.size() ? a[static_cast<size_t>(k)] : "", breite);
      // One more than the index in kReportSections; abschnitt() subtracts it again.
      z.art[n] = i + 1;
    }
  }
  z.letzte_zeile = n;
  zeile(z, n + 1) = schlusstext(breite);
  // Freshly built text thus counts as unchanged in text_geaendert().
  kopie_nehmen(z);
}

// All lines are read before text_aufbauen() touches z, so a read error leaves the old text in
// place.
Status text_laden(Reportzustand& z) {
  std::vector<std::string> abschnitte[5];
  int anzahl[5];
  zaehlen(z, anzahl);
  for (int i = 0; i < 5; ++i) {
    for (int k = 1; k <= anzahl[i]; ++k) {
      std::string t;
      const Status st = zeile_lesen(z, zdesc::kReportSections[i], k, &t);
      if (!st.ok()) return lesefehler(st);
      abschnitte[i].push_back(t);
    }
  }
  text_aufbauen(z, abschnitte);
  return {};
}

// Appends to the fields in z and finds the sections through z.art, so the text must have been
// built first.
Status felder_laden(Reportzustand& z) {
  for (char section : std::string_view(zdesc::kReportSections)) {
    const int beginn = abschnitt_beginn(z, section);
    if (beginn == 0) continue;
    int anzahl = 0;
    while (beginn + anzahl + 1 <= z.letzte_zeile && abschnitt(z, beginn + anzahl + 1) == section) ++anzahl;
    for (char ziffer : {'0', '1', '2'}) {
      const std::string typ = std::string(1, ziffer) + section;
      // Three digits of the number and two characters of the type: the loop ends at the first
      // record that differs in them.
      const std::string anfang = zdesc::prog_key(z.nummer, typ, 0, 0).substr(0, 5);
      std::string r;
      Status st = zdesc::lib_start(kBeschreibung, 1, zdesc::prog_key(z.nummer, typ, 0, 0), &r);
      for (; st.ok() && r.compare(0, 5, anfang) == 0; st = zdesc::lib_next(kBeschreibung, 1, &r)) {
        const int sub = static_cast<int>(zdesc::text_value(r.substr(5, 2)));
        // The line within the section, from 1; a record for a line the section does not have is
        // skipped.
        if (sub < 1 || sub > anzahl) continue;
        // Beyond the limit the record is reported and left out, but reading goes on.
        if (z.feldanzahl >= std::min(z.felder_max, kFelderMax)) {
          felder_max_meldung(z);
          continue;
        }
        feld(z, ++z.feldanzahl) = zdesc::entry_from_field_record(r, beginn);
      }
      // Missing only means that no further record follows.
      if (!st.ok() && !st.missing()) return lesefehler(st);
    }
  }
  return {};
}

// Returns 0 for separators, the closing line and numbers outside the text.
char abschnitt(const Reportzustand& z, int n) {
  if (n < 1 || n > kTextzeilen || z.art[n] < kKopf || z.art[n] > kFuss) return 0;
  return zdesc::kReportSections[z.art[n] - 1];
}

int trennzeile(const Reportzustand& z, int n) {
  n = std::clamp(n, 1, kTextzeilen);
  while (n > 1 && z.art[n] != kTrenner) --n;
  return n;
}

// 0 on the separator itself, 1 on the first line below it.
int zeile_im_abschnitt(const Reportzustand& z, int n) { return n - trennzeile(z, n); }

// Returns the line of the section's separator, or 0 if the section has no lines.
int abschnitt_beginn(const Reportzustand& z, char section) {
  for (int n = 2; n <= z.letzte_zeile; ++n) {
    if (abschnitt(z, n) == section) return n - 1;
  }
  return 0;
}

// Mostly hands out pointers into the live report, so changes made through them act on it directly;
// letzte_zeile and the cursor are copies. Returns false and leaves l alone while no report is
// running.
bool als_textlayout(zmask::Textlayout* l) {
  Reportzustand& z = report_zustand();
  if (!z.laeuft) return false;
  // The last line and field are asked for before data() is taken below: a vector that grew later
  // would leave those pointers stale.
  zeile(z, kTextzeilen);
  feld(z, kFelderMax);
  *l = zmask::Textlayout{};
  l->report = true;
  l->zeilen = zshell::editor().editor_zeilen.data();
  l->zeilen_alt = z.zeilen_alt;
  l->art = z.art;
  l->felder = zshell::editor().editor_felder.data();
  l->feldanzahl = &z.feldanzahl;
  l->felder_max = std::min(z.felder_max, kFelderMax);
  l->letzte_zeile = z.letzte_zeile;
  l->letzte_spalte = z.kopf.width;
  l->attribute_geaendert = &z.attribute_geaendert;
  l->report_zeilenzahl = z.letzte_zeile;
  /* length, width, then the lines of head, data, foot, group change, end */
  const int werte[7] = {z.kopf.length, z.kopf.width, z.kopf.lines[0], z.kopf.lines[1],
                        z.kopf.lines[4], z.kopf.lines[2], z.kopf.lines[3]};
  std::copy(std::begin(werte), std::end(werte), l->report_werte);
  l->dezimalpunkt = std::string(1, z.dezimalpunkt);
  l->cursor_zeile = z.zeile;
  l->cursor_spalte = z.spalte;
  return true;
}

// Compares only the text up to letzte_zeile with the last copy; changed fields or attributes do
// not show here.
bool text_geaendert(const Reportzustand& z) {
  for (int n = 1; n <= z.letzte_zeile; ++n) {
    if (zeile(z, n) != z.zeilen_alt[n]) return true;
  }
  return false;
}

// Copies all lines, also those past letzte_zeile, so that no old text remains in the copy.
void kopie_nehmen(Reportzustand& z) {
  for (int n = 0; n <= kTextzeilen; ++n) z.zeilen_alt[n] = zeile(z, n);
}

}  // namespace zrep
