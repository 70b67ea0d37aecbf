/*
** A file field placed at the cursor (requests 17 and 26 of progmsk2): the
** developer picks a data file and one of its fields from the data-file
** descriptions (ZOLMDLIB); its picture is written into the row at the
** cursor and a file field (kind "D") with the file and field name added to
** the field table. The capacity of the table is checked before anything is
** written, so a full table leaves no picture without its field.
*/
#include <algorithm>
#include <string>

#include "platform/oemtext.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/descriptions/reportrec.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/dateifeld.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/feldregeln.h"
#include "workbench/maskdesign/auftraege.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zmask {

namespace {

constexpr int kDateibeschreibungen = 1; /* ZOLMDLIB */

std::string breit(const std::string& s, size_t n) {
  std::string t = s.substr(0, std::min(s.size(), n));
  t.resize(n, ' ');
  return t;
}

}  // namespace

std::string dateifeld_bild(char typ, int laenge, int nachkomma, char dateityp, const std::string& ctyp,
                           const std::string& dezimalpunkt, int* feldlaenge) {
  *feldlaenge = laenge;
  if (typ == 'D') return laenge == 6 ? "^^.^^.^^" : "^^.^^.^^^^";
  if (typ == 'A') return std::string(static_cast<size_t>(std::clamp(laenge, 0, kSpaltenMax)), '&');
  int n = laenge;
  if (typ == 'N' && dateityp == 'C') {
    const struct {
      const char* name;
      int stellen;
    } ctypen[] = {{"INTTYPE", 6}, {"LONGTYPE", 12}, {"FLOATTYPE", 9}, {"DOUBLETYPE", 15}, {"DECIMALTYPE", 15}};
    for (const auto& c : ctypen) {
      if (ctyp.compare(0, std::char_traits<char>::length(c.name), c.name) == 0) n = c.stellen;
    }
  }
  *feldlaenge = n;
  if (nachkomma > 0 && dateityp == 'D') n -= 1;
  n = std::clamp(n, 1, kSpaltenMax);
  std::string b = std::string(static_cast<size_t>(n - 1), '$') + "#";
  if (nachkomma <= 0) return b;
  const int d = std::min(nachkomma, n);
  for (int i = n - d; i < n; ++i) b[static_cast<size_t>(i)] = '#';
  const std::string punkt = dezimalpunkt.empty() ? "," : dezimalpunkt.substr(0, 1);
  if (d < n) {
    b[static_cast<size_t>(n - d - 1)] = '#';
    return b.substr(0, static_cast<size_t>(n - d)) + punkt + b.substr(static_cast<size_t>(n - d));
  }
  return punkt + b;
}

namespace {

/* The report variant: the layout of the report designer, a new report
** field entry of kind "D"; a field that starts at the cursor gives way. */
void in_report(Textlayout& l, const std::string& datei, const std::string& feld, const std::string& bild,
               int laenge, int nachkomma) {
  const int r = l.cursor_zeile, c = l.cursor_spalte;
  if (r < 1 || r > kZeilenFeld) return;
  if (c + static_cast<int>(bild.size()) - 1 > l.letzte_spalte) {
    zshell::fehlermeldung(OEM("Zeilenrest ist zu kurz für das ausgewählte Dateifeld."));
    return;
  }
  int weg = 0;
  for (int i = 1; i <= *l.feldanzahl; ++i) {
    if (zdesc::entry_line(l.felder[i]) == r && zdesc::entry_column(l.felder[i]) == c) weg = i;
  }
  if (weg == 0 && *l.feldanzahl >= l.felder_max) {
    zshell::fehlermeldung(OEM("Es können nur maximal ") + std::to_string(l.felder_max) + " Reportfelder verarbeitet werden.");
    return;
  }
  std::string& zeile = l.zeilen[r];
  if (static_cast<int>(zeile.size()) < c - 1 + static_cast<int>(bild.size())) zeile.resize(static_cast<size_t>(c - 1) + bild.size(), ' ');
  zeile.replace(static_cast<size_t>(c - 1), bild.size(), bild);
  std::string t = zdesc::report_entry_new("", 'D', datei, feld, 'N', "");
  zdesc::entry_set_position(t, r, c);
  zdesc::entry_set_part(t, 34, 38, zshell::zahl_nullen(laenge, 3) + zshell::zahl_nullen(nachkomma, 2));
  l.felder[weg != 0 ? weg : ++*l.feldanzahl] = t;
  if (l.attribute_geaendert) *l.attribute_geaendert = 1;
}

}  // namespace

void dateifeld_einfuegen(Maskenzustand& z, bool report) {
  Textlayout l;
  if (report && !report_layout(&l)) {
    __bell();
    return;
  }
  if (zshell::dateien_auswahl_modus(1, "") != 1) return;
  const std::string wahl = zshell::werkbank().gewaehltes_feld;
  const size_t punkt = wahl.find('.');
  const std::string datei = breit(wahl.substr(0, punkt), 8);
  const std::string feld = breit(punkt == std::string::npos ? std::string() : wahl.substr(punkt + 1), 20);
  const zdesc::LibraryDef& d = *zdesc::library_def(zdesc::kZOLMDLIB);
  std::string typsatz, satz;
  char dateityp = ' ';
  if (!zdesc::lib_read(kDateibeschreibungen, 1, datei + breit("#TYP", 20), &typsatz).ok()) {
    zshell::fehlermeldung("Datei-Beschreibung nicht vorhanden");
  } else {
    const std::string t = zdesc::get(d, typsatz, "type");
    dateityp = t.empty() ? ' ' : t[0];
  }
  historie_einfuegen(datei_historie(), zshell::ohne_blanks_hinten(datei));
  if (!zdesc::lib_read(kDateibeschreibungen, 1, datei + feld, &satz).ok()) {
    zshell::dateifehler("READ zolmdlib");
    return;
  }
  const std::string typ = zdesc::get(d, satz, "type");
  int laenge = 0;
  const std::string bild = dateifeld_bild(typ.empty() ? ' ' : typ[0], static_cast<int>(zdesc::text_value(zdesc::get(d, satz, "length"))),
                                          static_cast<int>(zdesc::text_value(zdesc::get(d, satz, "decimals"))), dateityp,
                                          zdesc::get(d, satz, "spare"), report ? l.dezimalpunkt : z.dezimalpunkt, &laenge);
  if (report) {
    in_report(l, datei, feld, bild, laenge, static_cast<int>(zdesc::text_value(zdesc::get(d, satz, "decimals"))));
    return;
  }
  const int r = z.cursor_zeile, c = z.cursor_spalte;
  if (c + static_cast<int>(bild.size()) - 1 > z.letzte_spalte) {
    zshell::fehlermeldung(OEM("Zeilenrest ist zu kurz für das ausgewählte Dateifeld."));
    return;
  }
  /* The field that starts at the cursor gives way ("L": the undo of the
  ** key loop can bring it back); older "L" fields go for good. */
  felder_markieren(z, 'L', r, r, c, c);
  sternfelder_entfernen(z);
  if (z.feldanzahl >= std::min(z.felder_max, kFelderMax)) {
    maskenfelder_max_meldung(z);
    return;
  }
  std::string& zeile = z.maskenzeile[r];
  if (static_cast<int>(zeile.size()) < c - 1 + static_cast<int>(bild.size())) zeile.resize(static_cast<size_t>(c - 1) + bild.size(), ' ');
  zeile.replace(static_cast<size_t>(c - 1), bild.size(), bild);
  z.feldlaenge = laenge;
  feld_anhaengen(z, at_position(r, c), feldvorgaben());
  at_put(z.akt_at_text, at_file, datei);
  at_put(z.akt_at_text, at_field, feld);
  at_put(z.akt_at_text, at_kind, "D");
  z.at_texte[z.feldanzahl] = z.akt_at_text;
  z.maske_geaendert = 1;
}

}  // namespace zmask
