/*
** Ending the mask input: the mask check that finds the fields in the rows,
** the order and scroll area, the walk that gives every field its AT text,
** and the save sequences of "Ende Maskeneingabe" and of a menu command.
*/
#include <algorithm>

#include "platform/oemtext.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/feldbild.h"
#include "workbench/maskdesign/maskensaetze.h"
#include "workbench/maskdesign/pruefung.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zmask {

namespace {

/* The attribute dialog of the walk, as its module registers it: the stand-in
** shows none, and da tells whether a module registered one (the walk then
** runs it and a save queues its ESC). */
struct Attributdialog {
  // zeigen is callable even with no dialog registered. It returns true when the attributes have
  // already been checked, and feldattribute_bearbeiten then skips attribut_pruefung.
  bool (*zeigen)(Designer& d);
  bool da;
};
bool kein_attributdialog(Designer&) { return false; }
Attributdialog g_attributdialog = {kein_attributdialog, false};

// Outside the table or beyond the end of a short row this reads as a blank, which starts no field,
// so the scan needs no range checks of its own.
char zeichen_an(const Maskenzustand& z, int zeile, int spalte) {
  if (zeile < 1 || zeile > kZeilenFeld) return ' ';
  const std::string& r = z.maskenzeile[zeile];
  return spalte >= 1 && static_cast<size_t>(spalte) <= r.size() ? r[static_cast<size_t>(spalte - 1)] : ' ';
}

// The first row of the area does not count as inside: with 5 to 10, rows 6 to 10 are skipped by
// the walk, while the fields in row 5 get their attributes.
bool im_rollbereich(const Maskenzustand& z, int zeile) { return zeile > z.roll_erste && zeile <= z.roll_letzte; }


}  // namespace

void attributdialog_anmelden(bool (*dialog)(Designer& d)) {
  g_attributdialog = dialog ? Attributdialog{dialog, true} : Attributdialog{kein_attributdialog, false};
}

std::string dialog_esc() { return g_attributdialog.da ? kEscText : ""; }

// The depth test protects the mask's own window: one window is closed only if more are open than
// the mask itself needs.
void attributdialog_schliessen(Designer& d) {
  if (d.dialog_offen != 1) return;
  __wret();
  wfocus_fl = 1;
  if (wtiefe > d.maskentiefe) __wclose(1);
  d.dialog_offen = 0;
}

// Scans the rows from left to right; the first format character selects the check, and each field
// that passes goes into the field list. The check functions must move pruef_spalte past the field,
// since the loop itself steps on only over other characters.
void maske_pruefen(Designer& d, int voll) {
  Maskenzustand& z = *d.z;
  z.feldliste_anzahl = 0;
  z.pruef_fehler = 0;
  z.pruef_voll = voll;
  const int tiefe = wtiefe;
  if (voll == 1) {
    zshell::hinweis(OEM("Maske wird überprüft"));
  } else {
    z.feldliste_aktuell = 0;
  }
  z.pruef_zeile = z.erste_zeile;
  z.pruef_spalte = z.erste_spalte;
  while (z.pruef_zeile <= z.letzte_zeile) {
    z.scan_anfang = z.pruef_spalte;
    const char c = zeichen_an(z, z.pruef_zeile, z.pruef_spalte);
    bool feld = true;
    if (c == '&') {
      alpha_pruefen(z);
    } else if (c == '#' || c == '$') {
      zahl_pruefen(z);
    } else if (c == '^') {
      datum_pruefen(z);
    } else {
      feld = false;
      ++z.pruef_spalte;
    }
    // Leaving before feld_eintragen keeps the faulty field out of the list. pruef_zeile and
    // pruef_spalte stay at the fault, and fehler_melden puts the cursor there.
    if (z.pruef_fehler == 1) break;
    if (feld) feld_eintragen(z);
    if (z.pruef_spalte > z.letzte_spalte) {
      ++z.pruef_zeile;
      z.pruef_spalte = z.erste_spalte;
    }
  }
  if (voll == 1) {
    while (wtiefe > tiefe) __wclose(1);
  }
}

void fehler_melden(Designer& d) {
  Maskenzustand& z = *d.z;
  zshell::meldung(1, "Maskenfeld ist fehlerhaft");
  leiste_zeigen(d);
  z.cursor_zeile = z.pruef_zeile;
  z.cursor_spalte = z.pruef_spalte;
}

void rollbereich_holen(Designer& d, bool dialog) {
  Maskenzustand& z = *d.z;
  tasten_freigeben(z);
  rollbereich_lesen(z);
  if (!dialog || !laeuft(d)) return;
  // Cleared before the dialog, so that only a confirmation given in this call writes the scroll
  // area.
  z.roll_bestaetigt = 0;
  z.unterfunktion = 15;
  const int tiefe = wtiefe;
  if (modul_rufen(d, "progmsk3")) return;
  while (wtiefe > tiefe) __wclose(1);
  if (z.roll_bestaetigt == 1) schritt_ergebnis(d, rollbereich_schreiben(z), 1);
}

void feldattribute_bearbeiten(Designer& d) {
  Maskenzustand& z = *d.z;
  if (!feld_suchen(z)) return;
  // For the preview the text is only marked, with no dialog and no check; feldliste_abarbeiten
  // copies it back to the table.
  if (d.nur_aufbauen == 1) {
    at_set_mark(z.akt_at_text, 'X');
    return;
  }
  bool geprueft = false;
  // Once the dialog has been left, the remaining fields are still checked and packed, but no
  // longer shown.
  if (g_attributdialog.da && z.dialog_verlassen == 0) {
    geprueft = g_attributdialog.zeigen(d);
    if (!laeuft(d)) return;
  }
  if (!geprueft) attribut_pruefung(z);
  const std::string& art = z.feldart;
  const bool text_art = art == "M" || art == "B" || art == "R" || art == "C" || art == "L" || art == "P" || art == "T";
  const bool knopf_mit_name = (art == "B" || art == "P" || art == "T") && !zdesc::is_blank(z.feldname);
  // The text survives for the kinds listed above, and for B, P and T only while the field name is
  // blank. A B field with a name therefore loses its text.
  if (!text_art || knopf_mit_name) z.feldtext.clear();
  at_packen(z);
  z.at_texte[z.akt_feld] = z.akt_at_text;
}

void feldliste_abarbeiten(Designer& d) {
  Maskenzustand& z = *d.z;
  tasten_freigeben(z);
  // Old marks must go first: feld_saetze stores only texts marked "X", so a field this walk no
  // longer reaches would otherwise still count as present.
  for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) {
    if (at_mark(z.at_texte[i]) == 'X') at_set_mark(z.at_texte[i], ' ');
  }
  int k = 1;
  // k counts list entries and pruef_laufnr order numbers. They drift apart because an entry in the
  // scroll area moves only k: if the second of three fields lies there, the third gets number 2.
  z.pruef_laufnr = 1;
  d.dialog_offen = 0;
  z.dialog_verlassen = 0;
  z.vorheriges_feld = 0;
  while (k <= z.feldliste_anzahl && laeuft(d)) {
    z.pruef_zeile = z.feldliste_zeile[k];
    z.pruef_spalte = z.feldliste_spalte[k];
    if (im_rollbereich(z, z.pruef_zeile)) {
      ++k;
      continue;
    }
    z.erstes_formatzeichen = std::string(1, zeichen_an(z, z.pruef_zeile, z.pruef_spalte));
    // Reset for each field, because its value goes into every AT text below; a number field's
    // decimals would otherwise carry over to the next field.
    z.feldnachkomma = 0;
    /* the quiet walk renumbers the fields away from the cursor; the walk
    ** for the preview brings every field up to date and marks it */
    if (z.pruef_voll == 0 && d.nur_aufbauen == 0 && k != z.feldliste_aktuell) {
      // feld_suchen has to run before the comparison, as it makes the field at this position the
      // current one.
      if (z.auto_reihenfolge == "J" && feld_suchen(z) && z.feldreihenfolge != z.pruef_laufnr) {
        z.feldreihenfolge = z.pruef_laufnr;
        z.attribute_geaendert = 1;
        at_packen(z);
        z.at_texte[z.akt_feld] = z.akt_at_text;
      }
      ++k;
      ++z.pruef_laufnr;
      continue;
    }
    const char c = z.erstes_formatzeichen[0];
    if (c == '&') {
      alpha_ausdehnung(z);
    } else if (c == '#' || c == '$') {
      zahl_ausdehnung(z);
    } else {
      datum_ausdehnung(z);
    }
    /* the field's text as it was, its mark blank: what the dialog and the
    ** packing changed makes the attributes changed */
    std::string vorher;
    // The first five characters of an AT text are its position. If none matches, vorher stays
    // empty, so a new field counts as a change.
    const std::string stelle = at_position(z.pruef_zeile, z.pruef_spalte);
    for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) {
      if (z.at_texte[i].compare(0, 5, stelle) != 0) continue;
      vorher = z.at_texte[i];
      at_set_mark(vorher, ' ');
      break;
    }
    feldattribute_bearbeiten(d);
    if (!laeuft(d)) return;
    if (z.akt_feld >= 1) {
      /* A full field table gave this field no AT text: it is passed over,
      ** no other field's text is touched. */
      at_put(z.akt_at_text, at_length, zshell::zahl_nullen(z.feldlaenge, 3));
      at_put(z.akt_at_text, at_decimals, zshell::zahl_nullen(z.feldnachkomma, 2));
      // The mark is blanked on this side too, so that a changed mark alone does not make the
      // attributes count as changed.
      std::string ohne_marke = z.akt_at_text;
      at_set_mark(ohne_marke, ' ');
      if (ohne_marke != vorher && d.nur_aufbauen == 0) z.attribute_geaendert = 1;
      z.at_texte[z.akt_feld] = z.akt_at_text;
    }
    if (z.vorheriges_feld == 1) {
      z.vorheriges_feld = 0;
      // There is nothing before the first entry, so the bell rings and the same field is worked on
      // again.
      if (k == 1) {
        __bell();
        continue;
      }
      // Going back lowers both counters once, then only k while it stands on scroll area entries.
      // From k = 3 with number 2, and entry 2 in the scroll area, this leads to k = 1 with number
      // 1.
      --k;
      --z.pruef_laufnr;
      while (k > 1 && im_rollbereich(z, z.feldliste_zeile[k])) --k;
    } else {
      ++k;
      ++z.pruef_laufnr;
    }
  }
  if (d.nur_aufbauen == 1 || !laeuft(d)) return;
  attributdialog_schliessen(d);
  feldattribute_speichern(d);
  // Only the walk after a full check also saves the rows. If that save stops, the mask remains
  // marked as changed.
  if (z.pruef_voll == 1) {
    maske_speichern(d);
    if (!d.stop) z.maske_geaendert = 0;
  }
}

void ende_maskeneingabe(Designer& d) {
  Maskenzustand& z = *d.z;
  __curs(z.cursor_zeile, z.cursor_spalte, 0);
  speichern_beginnen(d);
  // Must live until the function returns, so that all the writes below fall within the same save
  // sequence.
  Speicherfolge folge;
  maske_pruefen(d, 1);
  if (z.pruef_fehler == 1) {
    fehler_melden(d);
    if (z.grafikmodus == 1) tasten_einreihen({taste_f(23)});
    z.pruef_abbruch = 1;
    return;
  }
  const int zeile = z.cursor_zeile, spalte = z.cursor_spalte;
  // A mask without fields loses its attribute and scroll records and gets a mask macro. With
  // fields it is the other way round: the "MA" records go and the attributes are stored.
  if (z.feldliste_anzahl == 0) {
    for (const char* typ : {"AT", "HE", "IN", "RO", "SV", "RP"}) satzart_entfernen(d, typ);
    if (d.stop) return;
    if (programmpruefung()) tasten_einreihen({taste_f(12), kEscText});
    z.attribute_geaendert = 0;
    maskenmacro_speichern(d);
    if (z.macro_geaendert != 1) {
      z.cursor_zeile = zeile;
      z.cursor_spalte = spalte;
    }
    return;
  }
  if (programmpruefung()) tasten_einreihen({taste_f(12), dialog_esc(), kEscText});
  satzart_entfernen(d, "MA");
  if (d.stop) return;
  rollbereich_holen(d, true);
  // Without a confirmed scroll area the walk does not start, so no attributes are saved.
  if (z.roll_bestaetigt != 1 || d.stop || !laeuft(d)) return;
  d.nur_aufbauen = 0;
  feldliste_abarbeiten(d);
  if (z.dialog_verlassen == 1) {
    z.cursor_zeile = zeile;
    z.cursor_spalte = spalte;
  }
}

// False means only that the mask check failed. True is also returned when a later step stopped, so
// the caller has to look at d.stop as well.
bool speichern_bei_menue(Designer& d) {
  Maskenzustand& z = *d.z;
  speichern_beginnen(d);
  Speicherfolge folge;
  maske_pruefen(d, 1);
  if (z.pruef_fehler == 1) {
    fehler_melden(d);
    return false;
  }
  while (wtiefe > d.maskentiefe) __wclose(1);
  if (z.feldliste_anzahl == 0) {
    for (const char* typ : {"AT", "HE", "IN", "RO", "SV", "RP"}) satzart_entfernen(d, typ);
    if (d.stop) return true;
    // Queued in every case here, whereas ende_maskeneingabe queues its keys only under
    // programmpruefung().
    tasten_einreihen({taste_f(12)});
    maskenmacro_speichern(d);
    return true;
  }
  tasten_einreihen({taste_f(12), dialog_esc()});
  satzart_entfernen(d, "MA");
  if (d.stop) return true;
  rollbereich_holen(d, true);
  if (d.stop || !laeuft(d)) return true;
  d.nur_aufbauen = 0;
  feldliste_abarbeiten(d);
  return true;
}

}  // namespace zmask
