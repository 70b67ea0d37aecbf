/*
** The designer actions, each written once on the Editor (see aktionen.h):
** what an action does to the mask, with the canvas's operations where the
** two modes show or guard it differently.
*/
#include "workbench/maskdesign/aktionen.h"

#include <algorithm>
#include <optional>

#include "platform/oemtext.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/maskensaetze.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zmask {

std::string& maskenzeile(Maskenzustand& z, int r) {
  std::string& t = z.maskenzeile[r];
  if (static_cast<int>(t.size()) < z.spaltenzahl) t.resize(static_cast<size_t>(z.spaltenzahl), ' ');
  return t;
}

std::string zeilenbreit(std::string t, const Maskenzustand& z) {
  t.resize(static_cast<size_t>(std::max(z.spaltenzahl, 0)), ' ');
  return t;
}

namespace {

/* The fields marked `marke` appended again as copies with a blank mark at
** row r, their column moved by ds. */
void kopien_anhaengen(Maskenzustand& z, char marke, int r, int ds) {
  const int n = z.feldanzahl;
  for (int i = 1; i <= n && z.feldanzahl < std::min(z.felder_max, kFelderMax); ++i) {
    if (at_mark(z.at_texte[i]) != marke) continue;
    std::string t = z.at_texte[i];
    at_set_mark(t, ' ');
    t.replace(0, 5, at_position(r, std::clamp(at_number(t, at_col) + ds, 0, 299)));
    ++z.feldanzahl;
    z.at_texte[z.feldanzahl] = t;
    z.feldobjekt[z.feldanzahl] = 0;
  }
}

/* The fields marked "R" (a rotating row) get row r and the mark neu. */
void rollfelder_setzen(Maskenzustand& z, int r, char neu) {
  for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) {
    std::string& t = z.at_texte[i];
    if (at_mark(t) != 'R') continue;
    t.replace(0, 2, at_position(r, 0).substr(0, 2));
    at_set_mark(t, neu);
  }
}

/* Rows cursor_zeile..letzte_zeile rotated down (the last row comes to the
** cursor's) or up (the cursor's goes to the last), with their fields, each
** row printed; the fields of the row that goes round wait at row 0,
** marked "R". */
void zeilen_rotieren(Designer& d, bool vorwaerts) {
  Maskenzustand& z = *d.z;
  const int r = z.cursor_zeile, e = z.letzte_zeile;
  const int aus = vorwaerts ? e : r, ein = vorwaerts ? r : e;
  felder_markieren(z, 'R', aus, aus, 1, 999);
  rollfelder_setzen(z, 0, 'R');
  const std::string behalten = maskenzeile(z, aus);
  const int schritt = vorwaerts ? -1 : 1;
  for (int i = aus; i != ein && laeuft(d); i += schritt) {
    felder_markieren(z, '*', i, i, 1, 999);
    sternfelder_entfernen(z);
    z.maskenzeile[i] = maskenzeile(z, i + schritt);
    zeile_zeigen(z, i);
    felder_verschieben(z, i + schritt, i + schritt, 1, 999, -schritt, 0);
  }
  rollfelder_setzen(z, ein, ' ');
  z.maskenzeile[ein] = behalten;
  zeile_zeigen(z, ein);
}

/* Rolling needs a row below the cursor. */
void rollen(Editor& e, bool vorwaerts) {
  if (e.z->cursor_zeile >= e.z->letzte_zeile) {
    __bell();
    return;
  }
  zeilen_rotieren(*e.d, vorwaerts);
  e.leinwand->zeilen_gerollt(e);
}

/* The generators' module progmsk3 called for its part code; true when the
** program is to end. */
bool progmsk3_rufen(Editor& e, int code) {
  e.z->unterfunktion = code;
  return e.leinwand->rufen(e, "progmsk3");
}

}  // namespace

namespace aktion {

void auskunft(Editor& e) {
  Maskenzustand& z = *e.z;
  __curs(z.cursor_zeile, z.cursor_spalte, 0);
  if (e.leinwand->rufen(e, "progausk")) return;
  anzeige_zuruecksetzen(z);
  e.leinwand->leiste(e);
}

void einfuegemodus(Editor& e) {
  Maskenzustand& z = *e.z;
  z.einfuegemodus = z.einfuegemodus == 1 ? 0 : 1;
  statuszeile_zeigen(z);
}

void loeschen_zeile(Editor& e) {
  Maskenzustand& z = *e.z;
  const int r = z.cursor_zeile;
  e.d->geloeschte_zeile = maskenzeile(z, r);
  z.maskenzeile[r] = std::string(static_cast<size_t>(z.spaltenzahl), ' ');
  zeile_zeigen(z, r);
  felder_markieren(z, 'D', r, r, 1, 999);
  sternfelder_entfernen(z);
}

void ende_maskeneingabe(Editor& e) {
  e.leinwand->werkzeuge_weg(e);
  zmask::ende_maskeneingabe(*e.d);
  if (e.leinwand->beendet(e)) return;
  if (e.z->pruef_abbruch == 1 && e.leinwand->fehlerfeld_zeigen(e)) return;
  e.leinwand->leiste(e);
  e.leinwand->werkzeuge_zurueck(e);
}

void erzeugen_menue(Editor& e) {
  if (progmsk3_rufen(e, 12)) return;
  e.leinwand->leiste(e);
}

void ascii_zeichensatz(Editor& e) {
  if (progmsk3_rufen(e, 11)) return;
  e.leinwand->leiste(e);
}

void loeschen_vorher(Editor& e) {
  int& c = e.z->cursor_spalte;
  if (c <= e.z->erste_spalte || !e.leinwand->links_frei(e)) {
    __bell();
    return;
  }
  e.leinwand->zeichen_loeschen(e, c - 1);
  --c;
  e.leinwand->nach_links(e);
}

void linienmodus(Editor& e) {
  if (progmsk3_rufen(e, 8)) return;
  e.z->linienmodus = 0;
  e.leinwand->leiste(e);
}

void loeschen_zeichen(Editor& e) {
  if (e.leinwand->markierte_loeschen(e)) return;
  e.leinwand->zeichen_loeschen(e, e.z->cursor_spalte);
}

void loeschen_zeilenrest(Editor& e) {
  Maskenzustand& z = *e.z;
  const int r = z.cursor_zeile, c = z.cursor_spalte;
  const std::string t = maskenzeile(z, r);
  e.d->geloeschter_rest = t.substr(static_cast<size_t>(c - 1));
  e.d->rest_spalte = c;
  z.maskenzeile[r] = zeilenbreit(t.substr(0, static_cast<size_t>(c - 1)), z);
  zeile_zeigen(z, r);
  felder_markieren(z, 'L', r, r, c, z.letzte_spalte);
  sternfelder_entfernen(z);
}

void feldattribute(Editor& e) { e.leinwand->feldattribute(e); }

void erzeugen_maskenfeld(Editor& e) {
  Maskenzustand& z = *e.z;
  const int r = z.cursor_zeile;
  z.unterfunktion = 17;
  if (e.leinwand->rufen(e, "progmsk2")) return;
  e.leinwand->feld_eingesetzt(e, r);
  e.leinwand->leiste(e);
}

void stammdatenmaske(Editor& e) {
  if (progmsk3_rufen(e, 13)) return;
  if (e.z->unterfunktion == 13) e.leinwand->maske_neu(e);
  e.leinwand->leiste(e);
}

void standardreport(Editor& e) {
  Maskenzustand& z = *e.z;
  z.unterfunktion = 14;
  if (e.leinwand->rufen(e, "progstrp")) return;
  if (z.unterfunktion == 14) e.leinwand->maske_neu(e);
  e.leinwand->leiste(e);
}

/* The full check, then the field walk that brings every field's AT text up
** to date without a dialog and without saving; the preview progshow shows
** the mask from them. The check is over when the walk runs: pruef_voll 0,
** so that graphics mode marks an object made again as the user marks it. */
void vorschau(Editor& e) {
  Designer& d = *e.d;
  Maskenzustand& z = *e.z;
  std::optional<Speicherfolge> folge;
  if (e.leinwand->vorschau_als_speicherfolge) {
    speichern_beginnen(d);
    folge.emplace();
  }
  maske_pruefen(d, 1);
  z.pruef_voll = 0;
  if (z.pruef_fehler == 1) {
    if (!e.leinwand->fehlerfeld_zeigen(e)) fehler_melden(d);
    return;
  }
  e.leinwand->werkzeuge_weg(e);
  e.leinwand->objekte_weg(e);
  d.nur_aufbauen = 1;
  feldliste_abarbeiten(d);
  d.nur_aufbauen = 0;
  if (e.leinwand->rufen(e, "progshow")) return;
  e.leinwand->leiste(e);
  e.leinwand->maske_nach_vorschau(e);
  e.leinwand->werkzeuge_zurueck(e);
}

void boxen_zeichnen(Editor& e) {
  if (e.leinwand->boxen(e)) return;
  e.leinwand->leiste(e);
}

void rollen_vorwaerts(Editor& e) { rollen(e, true); }
void rollen_rueckwaerts(Editor& e) { rollen(e, false); }

void duplizieren_zeile(Editor& e) {
  Maskenzustand& z = *e.z;
  int& r = z.cursor_zeile;
  if (z.cursor_spalte != z.erste_spalte) {
    zshell::meldung(1, OEM("Duplizieren nur am Zeilenanfang möglich"));
    e.leinwand->leiste(e);
    return;
  }
  if (r >= z.letzte_zeile) {
    __bell();
    return;
  }
  z.maskenzeile[r + 1] = maskenzeile(z, r);
  felder_markieren(z, '*', r + 1, r + 1, 1, 999);
  sternfelder_entfernen(z);
  felder_kopieren(z, r, r, 1, 999, 1, 0);
  ++r;
  zeile_zeigen(z, r);
}

/* A block marked by keys (progmsk2, 19), the boxes hidden around it and
** their changes decided first. */
void verschieben_block(Editor& e) {
  Maskenzustand& z = *e.z;
  boxen_abfragen(*e.d);
  const bool gezeigt = z.boxen_anzeigen == 1;
  if (gezeigt && z.boxanzahl > 0) {
    z.boxen_anzeigen = 0;
    e.leinwand->maske_neu(e);
  }
  z.unterfunktion = 19;
  if (e.leinwand->rufen(e, "progmsk2")) return;
  boxen_laden(z);
  statuszeile_zeigen(z);
  e.leinwand->leiste(e);
  if (gezeigt) {
    z.boxen_nur_zeigen = 1;
    boxen_zeichnen(e);
  }
}

void datei_lesen_schreiben(Editor& e) {
  Maskenzustand& z = *e.z;
  z.datei_gelesen = 0;
  z.unterfunktion = 14;
  if (e.leinwand->rufen(e, "progmsk2")) return;
  if (z.datei_gelesen == 1) e.leinwand->zeilen_gelesen(e);
  e.leinwand->leiste(e);
}

void cursor_rechts10(Editor& e) { e.z->cursor_spalte = std::min(e.z->cursor_spalte + 10, e.z->letzte_spalte); }

void cursor_links10(Editor& e) {
  e.z->cursor_spalte = std::max(e.z->cursor_spalte - 10, e.z->erste_spalte);
  e.leinwand->nach_links(e);
}

void einfuegen_zeile(Editor& e) {
  Maskenzustand& z = *e.z;
  const int r = z.cursor_zeile;
  felder_markieren(z, '*', r, r, 1, 999);
  sternfelder_entfernen(z);
  z.maskenzeile[r] = zeilenbreit(e.d->geloeschte_zeile, z);
  zeile_zeigen(z, r);
  kopien_anhaengen(z, 'D', r, 0);
}

void einfuegen_zeilenrest(Editor& e) {
  Maskenzustand& z = *e.z;
  const int r = z.cursor_zeile, c = z.cursor_spalte;
  const std::string& rest = e.d->geloeschter_rest;
  const int n = static_cast<int>(rest.size());
  felder_markieren(z, '*', r, r, c, c + std::max(n, 1) - 1);
  sternfelder_entfernen(z);
  std::string t = maskenzeile(z, r);
  t.replace(static_cast<size_t>(c - 1), std::min<size_t>(static_cast<size_t>(n), t.size() - static_cast<size_t>(c - 1)),
            rest.substr(0, t.size() - static_cast<size_t>(c - 1)));
  z.maskenzeile[r] = zeilenbreit(t, z);
  zeile_zeigen(z, r);
  kopien_anhaengen(z, 'L', r, c - e.d->rest_spalte);
}

}  // namespace aktion

}  // namespace zmask
