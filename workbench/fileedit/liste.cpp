/*
** progdatv: the field list of mask 1 and list mode. Window line l (1..13)
** shows entry offset + l in the mask fields 5l + 1 .. 5l + 5; every rule
** that changes a value copies the 13 lines into their entries, so the
** list is current whenever it is scrolled, checked or saved.
*/
#include <algorithm>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "workbench/fileedit/datv.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/werkbank.h"

namespace zdatv {

using zshell::Modul;

namespace {

/* An event's binding as the run time holds it (gfunkma, gfunknr). */
struct Bindung {
  // Null stands for an event that had no handler: rufen then does nothing, and zurueck puts the
  // null back.
  int (*macros)(int) = nullptr;
  int nr = 0;
  // Must run before the event is bound to another macro; afterwards the run time holds only the
  // new handler.
  void sichern(int ereignis) {
    macros = gfunkma[ereignis];
    nr = gfunknr[ereignis];
  }
  void zurueck(int ereignis) const {
    gfunkma[ereignis] = macros;
    gfunknr[ereignis] = nr;
  }
  void rufen() const {
    if (macros) macros(nr);
  }
};

/* The run-time handlers list mode replaces: the menu and the program end. */
Bindung g_menue_alt, g_ende_alt;

// Entries count from 1, and index kEintraege + 1 is a spare slot that deletion pulls in. Nothing
// checks n, so callers must keep it in that range.
Eintrag& eintrag(int n) { return d().liste[static_cast<size_t>(n)]; }

/* The window line of the current field and its column (0 name .. 4 remark). */
int zeile_von(Modul& m) { return std::clamp((akt_feld(m) - 1) / 5, 1, kFenster); }
int spalte_von(Modul& m) { return std::clamp((akt_feld(m) - 1) % 5, 0, 4); }

// Reads the mask's buffer, not the entry, so a name just typed counts before fenster_kopieren has
// run.
std::string zeilenname(int l) { return feld(d().zeile[l].name); }

void zeile_zeigen(int l) {
  for (int c = 0; c < 5; ++c) __hanzg(listenfeld(l, c));
}

void cursor_auf(Modul& m, int l) { zu_feld(m, listenfeld(std::clamp(l, 1, kFenster), spalte_von(m))); }

/* The pending menu command or program end is cancelled. */
void anfrage_abbrechen() { zo_event_result = 0; }

/* Entry n deleted: the record length, the key table and the entries
** behind it follow. */
void eintrag_loeschen(int n) {
  Datv& s = d();
  // Taken off before the shift, while eintrag(n) is still the deleted entry. The floor of 0 covers
  // a stored record length that is smaller than the fields add up to.
  s.satzlaenge = std::max(0.0, s.satzlaenge - eintrag_bytes(eintrag(n)));
  nach_loeschen(s.schluessel, n);
  // Runs upwards, so an entry is copied before it is overwritten. The spare slot is cleared
  // afterwards, or its content would stand in the list twice.
  for (int i = n; i < kEintraege + 1; ++i) eintrag(i) = eintrag(i + 1);
  eintrag(kEintraege + 1) = Eintrag{};
}

enum class Pruefung { weiter, halt };

/* The line check: a line without a name before a named entry is deleted
** or named. Abbrechen keeps the line (and cancels a pending request). */
Pruefung zeile_pruefen(Modul& m) {
  Datv& s = d();
  const int l = zeile_von(m);
  fenster_kopieren();
  const int n = s.offset + l;
  if (benannt(eintrag(n)) || letzter_benannter(s.liste) < n) return Pruefung::weiter;
  // At the program end there is no question; the nameless line is dropped silently.
  if (s.exit_pruefung) {
    eintrag_loeschen(n);
    fenster_zeigen(m);
    return Pruefung::weiter;
  }
  const std::string a =
      zshell::meldung(3, OEM("Die aktuelle Zeile enthält keinen Feldnamen.;Soll die Zeile gelöscht werden ? "));
  if (a == "J") {
    eintrag_loeschen(n);
    fenster_zeigen(m);
    return Pruefung::weiter;
  }
  if (a == "N") {
    zshell::fehlermeldung(OEM("Feldname muß eingegeben werden"));
    // A waiting menu command is dropped and its check ended; without one the cursor just returns
    // to the nameless line.
    if (s.menue_pruefung) {
      s.menue_pruefung = false;
      anfrage_abbrechen();
    } else {
      cursor_auf(m, l);
    }
    return Pruefung::halt;
  }
  anfrage_abbrechen();
  zshell::feld_bleibt(m);
  return Pruefung::halt;
}

/* The change check: a changed list is offered for saving. */
Pruefung aenderung_pruefen(Modul& m) {
  fenster_kopieren();
  zdesc::FileDescription b;
  // The comparison is with what the library holds now, not with a copy from loading. Only the
  // fields are compared, not type, description line or keys.
  zdesc::read_description(zdesc::kZOLMDLIB, dateiname(), &b);
  if (!geaendert(d().liste, b.fields)) return Pruefung::weiter;
  const std::string a = zshell::meldung(3, OEM("Datei-Beschreibung wurde geändert. Speichern ? "));
  if (a == "J") return speichern(m) ? Pruefung::weiter : Pruefung::halt;
  if (a == "N") return Pruefung::weiter;
  anfrage_abbrechen();
  zshell::feld_bleibt(m);
  return Pruefung::halt;
}

/* ------------------------------------------------------------ scrolling */

void vorwaerts(Modul& m, int schritt) {
  Datv& s = d();
  if (zeile_pruefen(m) == Pruefung::halt) return;
  const int l = zeile_von(m);
  if (zeilenname(kFenster).empty() || l + schritt <= kFenster) {
    int z = std::min(l + schritt - 1, kFenster);
    while (z > 0 && zeilenname(z).empty()) --z;
    cursor_auf(m, z + 1);
    return;
  }
  fenster_kopieren();
  s.offset = std::min(s.offset + schritt, kEintraege - kFenster);
  // Past the end of the list the window goes back until its last line shows the last named entry,
  // then one further for a free line. With 20 names, offset 5 and step 13, the offset becomes 18,
  // falls back to 7 and ends at 8, showing entries 9 to 21.
  if (!benannt(eintrag(s.offset + kFenster))) {
    while (s.offset > 0 && !benannt(eintrag(s.offset + kFenster))) --s.offset;
    ++s.offset;
  }
  fenster_zeigen(m);
  // A short step puts the cursor on the last line, so the next step scrolls again; a page keeps
  // the line.
  if (schritt < kFenster) cursor_auf(m, kFenster);
  else cursor_auf(m, l);
}

void rueckwaerts(Modul& m, int schritt) {
  Datv& s = d();
  if (zeile_pruefen(m) == Pruefung::halt) return;
  const int l = zeile_von(m);
  if (zeilenname(1).empty() || l - schritt >= 1) {
    cursor_auf(m, std::max(l - schritt, 1));
    return;
  }
  fenster_kopieren();
  s.offset = std::max(s.offset - schritt, 0);
  fenster_zeigen(m);
  if (schritt < kFenster) cursor_auf(m, 1);
  else cursor_auf(m, l);
}

/* ------------------------------------------------------------ the rules of a line */

/* The rules after a name: false when the name was refused. */
bool name_regeln(Modul& m) {
  Datv& s = d();
  const int l = zeile_von(m);
  Zeile& z = s.zeile[l];
  std::string n = feld(z.name);
  if (!n.empty() && n[0] == '.' && l > 1) {
    n = name_ergaenzen(n, zeilenname(l - 1));
    zshell::fest_setzen(z.name, n);
    __hanzg(listenfeld(l, 0));
  }
  // An empty name is accepted here; whether it leaves a gap is decided by zeile_pruefen.
  if (n.empty()) {
    fenster_kopieren();
    return true;
  }
  if (zshell::name_anfang_pruefen(n, 1) != 1) {
    zshell::feld_bleibt(m);
    return false;
  }
  std::string meldung;
  if (name_zeichenfehler(n, &meldung) != 0) {
    zshell::fehlermeldung(meldung);
    zshell::feld_bleibt(m);
    return false;
  }
  // Checked before the copy, while the entry still holds its former value. A duplicate is replaced
  // by the name that macro20 noted on entering the field.
  if (name_doppelt(s.liste, s.offset + l, n)) {
    zshell::fehlermeldung("Feldname bereits vorhanden");
    zshell::fest_setzen(z.name, s.alter_name);
    __hanzg(listenfeld(l, 0));
    zshell::feld_bleibt(m);
    return false;
  }
  fenster_kopieren();
  return true;
}

/* The names and remarks of the list are typed over as a whole: the first
** character typed at a field's start (the cursor put there by a click)
** clears it, as the selection that the keyboard's entry makes does, so
** "KDNR" typed over "KDNR" stays "KDNR". The number columns keep the run
** time's rule (the switch is the run time's keep-content switch). */
int g_inhalt_behalten = -1;
void typen_ersetzen(bool an) {
  if (an) {
    // -1 means nothing is saved. Without this test a second call with true would save the 0 set by
    // the first, and the run time's own setting would be lost.
    if (g_inhalt_behalten < 0) g_inhalt_behalten = clear_fl;
    clear_fl = 0;
  } else if (g_inhalt_behalten >= 0) {
    clear_fl = g_inhalt_behalten;
    g_inhalt_behalten = -1;
  }
}

void macro20_name_vor(Modul& m) {
  typen_ersetzen(true);
  d().alter_name = zeilenname(zeile_von(m));
}
void macro21_name_nach(Modul& m) { name_regeln(m); }

/* An empty name sends the input back to the name of the line. */
bool ohne_name(Modul& m) {
  const int l = zeile_von(m);
  if (!zeilenname(l).empty()) return false;
  zu_feld(m, listenfeld(l, 0));
  return true;
}

void macro22_typ_vor(Modul& m) {
  typen_ersetzen(false);
  if (ohne_name(m)) return;
  Datv& s = d();
  const int l = zeile_von(m);
  Zeile& z = s.zeile[l];
  // A new line takes over type, length, decimals and remark from the line above, which speeds up
  // entering similar fields. A type already filled in stops this.
  if (feld(z.typ).empty() && l > 1) {
    const Zeile& o = s.zeile[l - 1];
    const std::string t = feld(o.typ);
    // Type A belongs to names with a $, which the test below sets by itself, so it is not
    // inherited: below an A line a plain name starts as N.
    zshell::fest_setzen(z.typ, t == "A" ? "N" : t);
    z.laenge = o.laenge;
    z.dezimal = o.dezimal;
    zshell::fest_setzen(z.bemerkung, zshell::text(o.bemerkung));
    zeile_zeigen(l);
  }
  if (zeilenname(l).find('$') != std::string::npos) {
    zshell::fest_setzen(z.typ, "A");
    __hanzg(listenfeld(l, 1));
    fenster_kopieren();
    zu_feld(m, listenfeld(l, 2));
  }
}

void macro23_typ_nach(Modul&) { fenster_kopieren(); }

void macro24_laenge_vor(Modul& m) {
  typen_ersetzen(false);
  if (ohne_name(m)) return;
  // Noted so that macro25 can put it back when the new length is refused.
  d().alte_laenge = static_cast<int>(d().zeile[zeile_von(m)].laenge);
}

void macro25_laenge_nach(Modul& m) {
  Datv& s = d();
  const int l = zeile_von(m);
  Zeile& z = s.zeile[l];
  const std::string t = feld(z.typ);
  const std::string fehler = laenge_fehler(t.empty() ? ' ' : t[0], static_cast<int>(z.laenge));
  if (fehler.empty()) {
    fenster_kopieren();
    // The sum runs over the entries, so the new length has to be copied before it can be tested.
    // If it is too much, the old length is restored and copied again below.
    if (satzlaenge(s.liste) <= kMaxSatzlaenge) {
      satzlaenge_neu();
      return;
    }
    zshell::fehlermeldung(OEM("Die maximale Datensatzlänge von 32765 Bytes wird überschritten"));
  } else {
    zshell::fehlermeldung(fehler);
  }
  z.laenge = s.alte_laenge;
  __hanzg(listenfeld(l, 2));
  fenster_kopieren();
  zshell::feld_bleibt(m);
}

void macro26_dezimal_vor(Modul& m) {
  typen_ersetzen(false);
  if (ohne_name(m)) return;
  const int l = zeile_von(m);
  Zeile& z = d().zeile[l];
  const std::string t = feld(z.typ);
  // Only N and P carry decimals; for other types the value is set to 0 and the cursor passes on to
  // the remark.
  if (t != "N" && t != "P") {
    z.dezimal = 0;
    __hanzg(listenfeld(l, 3));
    fenster_kopieren();
    zu_feld(m, listenfeld(l, 4));
    return;
  }
  d().alter_dezimal = static_cast<int>(z.dezimal);
}

void macro27_dezimal_nach(Modul& m) {
  const int l = zeile_von(m);
  Zeile& z = d().zeile[l];
  // Equal values are allowed: length 5 takes 5 decimals but not 6.
  if (z.dezimal > z.laenge) {
    zshell::fehlermeldung(OEM("Zahl ist größer als Feldlänge"));
    z.dezimal = d().alter_dezimal;
    __hanzg(listenfeld(l, 3));
    zshell::feld_bleibt(m);
    return;
  }
  fenster_kopieren();
}

void macro28_bemerkung_vor(Modul& m) {
  typen_ersetzen(true);
  ohne_name(m);
}

void macro29_bemerkung_nach(Modul& m) {
  fenster_kopieren();
  // The key is queued and acts only after the cursor is back on the name, so the next line is
  // entered in its name column, with scrolling and name rules as for a typed key.
  tippen(e_curu);
  zu_feld(m, listenfeld(zeile_von(m), 0));
}

/* ------------------------------------------------------------ list commands */

void macro40_f3(Modul& m) { vorwaerts(m, 6); }
void macro41_f4(Modul& m) { rueckwaerts(m, 6); }
void macro46_pgup(Modul& m) { rueckwaerts(m, kFenster); }
void macro47_pgdn(Modul& m) { vorwaerts(m, kFenster); }

void macro48_hoch(Modul& m) {
  const int l = zeile_von(m);
  if (!zeilenname(l).empty() && !name_regeln(m)) return;
  if (l == 1) {
    rueckwaerts(m, 1);
  } else {
    cursor_auf(m, l - 1);
  }
}

void macro49_runter(Modul& m) {
  // A blank line is the end of the input: going further down would leave a gap.
  if (zeilenname(zeile_von(m)).empty()) {
    __bell();
    return;
  }
  if (!name_regeln(m)) return;
  vorwaerts(m, 1);
}

void macro42_zeile_loeschen(Modul& m) {
  Datv& s = d();
  const int l = zeile_von(m);
  const std::string name = zeilenname(l);
  const std::string frage = name.empty() ? OEM("Löschen Feld|Aktuelle Zeile löschen ? ")
                                         : OEM("Löschen Feld|Feld ") + name + OEM(" löschen ? ");
  if (zshell::meldung(2, frage) == "J") {
    // Saves what was typed in the window, since fenster_zeigen then overwrites all its lines from
    // the entries.
    fenster_kopieren();
    eintrag_loeschen(s.offset + l);
    fenster_zeigen(m);
  }
  // Sets the keys again after the question; the saved event handlers stay untouched because list
  // mode is already on.
  listmodus_beginnen(m);
  cursor_auf(m, l);
}

void macro43_zeile_einfuegen(Modul& m) {
  Datv& s = d();
  const int l = zeile_von(m);
  fenster_kopieren();
  // The shift below would push a named last entry out of the list, so it is refused first.
  if (benannt(eintrag(kEintraege))) {
    zshell::fehlermeldung(OEM("Die Feldliste ist voll: es können nur 999 Felder beschrieben werden"));
    cursor_auf(m, l);
    return;
  }
  const std::string name = zeilenname(l);
  const std::string frage = name.empty() ? OEM("Feld einfügen|Neues Feld vor der aktuellen Zeile einfügen ? ")
                                         : OEM("Feld einfügen|Neues Feld vor ") + name + OEM(" einfügen ? ");
  if (zshell::meldung(2, frage) == "J") {
    const int n = s.offset + l;
    // Runs from the end down, so an entry is moved before its place is filled; for n = 3, entry 3
    // ends in 4 and 3 becomes blank.
    for (int i = kEintraege; i > n; --i) eintrag(i) = eintrag(i - 1);
    eintrag(n) = Eintrag{};
    fenster_zeigen(m);
    nach_einfuegen(s.schluessel, n);
  }
  listmodus_beginnen(m);
  cursor_auf(m, l);
}

void macro44_speichern(Modul& m) {
  // Only a successful save leaves the list; the queued return key then runs through macro45.
  if (speichern(m)) ruecksprung_tippen();
}

/* The return key: the list is left after the line and change checks. */
void macro45_liste_verlassen(Modul& m) {
  if (zeile_pruefen(m) == Pruefung::halt) return;
  if (aenderung_pruefen(m) == Pruefung::halt) return;
  listmodus_ende(m);
  zu_feld(m, kFeldName);
}

/* The checks of a menu command chosen in list mode; true when it may run. */
bool menue_pruefen(Modul& m) {
  Datv& s = d();
  zo_event_result = 1;
  s.menue_pruefung = true;
  // The outcome travels in zo_event_result, which anfrage_abbrechen sets to 0, so the return value
  // of aenderung_pruefen is not needed.
  if (zeile_pruefen(m) == Pruefung::weiter && s.menue_pruefung) aenderung_pruefen(m);
  s.menue_pruefung = false;
  return zo_event_result != 0;
}

/* A menu command chosen in list mode: the main menu's handler classifies
** it first; a display setting (a toggle) needs no check. */
void macro50_menue(Modul& m) {
  g_menue_alt.rufen();
  if (zshell::werkbank().menue_eingabe_beenden == 0) return;
  menue_pruefen(m);
}

void macro51_ende(Modul& m) {
  Datv& s = d();
  s.exit_pruefung = true;
  const bool weiter = menue_pruefen(m);
  s.exit_pruefung = false;
  if (!weiter) return;
  g_ende_alt.rufen();
}

}  // namespace

/* ------------------------------------------------------------ shared */

void fenster_kopieren() {
  // s.offset must still be the one the window was last shown with, otherwise the lines land in the
  // wrong entries. Scrolling therefore copies, changes the offset and then shows.
  Datv& s = d();
  for (int l = 1; l <= kFenster; ++l) {
    const Zeile& z = s.zeile[l];
    Eintrag& e = eintrag(s.offset + l);
    e.name = feld(z.name);
    const std::string t = feld(z.typ);
    e.typ = t.empty() ? ' ' : t[0];
    e.laenge = std::max(0, static_cast<int>(z.laenge));
    e.dezimal = std::max(0, static_cast<int>(z.dezimal));
    e.bemerkung = feld(z.bemerkung);
  }
}

void fenster_zeigen(Modul& m) {
  Datv& s = d();
  for (int l = 1; l <= kFenster; ++l) {
    Zeile& z = s.zeile[l];
    const Eintrag& e = eintrag(s.offset + l);
    zshell::fest_setzen(z.name, e.name);
    zshell::fest_setzen(z.typ, e.typ == ' ' ? "" : std::string(1, e.typ));
    z.laenge = e.laenge;
    z.dezimal = e.dezimal;
    zshell::fest_setzen(z.bemerkung, e.bemerkung);
  }
  // The field numbers belong to mask 1; under another mask only the buffers are filled.
  if (m.mnr == 1) {
    for (int f = kErsteListe; f <= kLetzteListe; ++f) __hanzg(f);
  }
}

void liste_anzeigen_ab(Modul& m, int offset) {
  // The window is not copied first: whatever is typed in it and not yet in the entries is lost.
  d().offset = offset;
  fenster_zeigen(m);
}

void satzlaenge_neu() {
  d().satzlaenge = satzlaenge(d().liste);
  __hanzg(kFeldLaenge);
}

void listmodus_beginnen(Modul& m) {
  Datv& s = d();
  tasten_aus(m);
  taste(m, 3, 40, OEM("@f3.ico,Blättern vorwärts"));
  taste(m, 4, 41, OEM("@f4.ico,Blättern rückwärts"));
  taste(m, 7, 42, OEM("@g_loef.ico,Zeile löschen"));
  taste(m, 8, 43, OEM("@g_einfg.ico,Zeile einfügen"));
  taste_weg(m, 11);
  taste(m, 12, 44, "@g_save.ico,Speichern");
  taste(m, 24, 44, "Speichern");
  taste(m, 23, 45, OEM("Rücksprung"));
  taste(m, 30, 46, "PROGDATV.FELDER.PGUP");
  taste(m, 31, 47, "PROGDATV.FELDER.PGDN");
  taste(m, 27, 48, "vorherige Zeile");
  taste(m, 28, 49, OEM("nächste Zeile"));
  __anzeig_icons(0);
  knoepfe(m, true);
  // Saved only on the first entry. On a repeated call the run time already holds macros 50 and 51;
  // saving those would make them call themselves.
  if (!s.listmodus) {
    g_menue_alt.sichern(135);
    g_ende_alt.sichern(180);
    zshell::ereignis_binden(m, 135, 50);
    zshell::ereignis_binden(m, 180, 51);
  }
  s.listmodus = true;
}

void listmodus_ende(Modul& m) {
  typen_ersetzen(false);
  Datv& s = d();
  // Without list mode nothing current was saved, and restoring would overwrite valid handlers.
  if (s.listmodus) {
    g_menue_alt.zurueck(135);
    g_ende_alt.zurueck(180);
  }
  s.listmodus = false;
  kopf_tasten(m);
  knoepfe(m, false);
}

bool speichern(Modul& m) {
  Datv& s = d();
  if (zeile_pruefen(m) == Pruefung::halt) return false;
  fenster_kopieren();
  const Befund b = liste_pruefen(s.liste);
  if (b.eintrag != 0) {
    if (b.anfang) {
      zshell::name_anfang_pruefen(eintrag(b.eintrag).name, 1);
    } else {
      zshell::fehlermeldung(b.meldung);
    }
    // At the program end the user is told that nothing is saved and the end goes on; a menu
    // command is cancelled; otherwise the cursor stays in the field.
    if (s.exit_pruefung) {
      zshell::fehlermeldung("Datei-Beschreibung wird nicht gespeichert");
    } else if (s.menue_pruefung) {
      s.menue_pruefung = false;
      anfrage_abbrechen();
    } else {
      zshell::feld_bleibt(m);
    }
    return false;
  }
  if (satzlaenge(s.liste) > kMaxSatzlaenge) {
    zshell::fehlermeldung(OEM("Die maximale Datensatzlänge von 32765 Bytes wird überschritten"));
    zshell::feld_bleibt(m);
    return false;
  }
  if (!sperren()) {
    zshell::feld_bleibt(m);
    return false;
  }
  zshell::hinweis("Datei-Beschreibung wird gespeichert ...");
  zdesc::FileDescription neu;
  // The stored description is read first so that parts this mask does not edit, such as the long
  // description, survive the save.
  zdesc::read_description(zdesc::kZOLMDLIB, dateiname(), &neu);
  neu.file = dateiname();
  const std::string t = feld(s.typ);
  neu.file_type = t.empty() ? ' ' : t[0];
  neu.text = feld(s.beschreibung);
  neu.fields = felder_aus(s.liste);
  tabelle_verdichten(s.schluessel);
  neu.keys = tabelle_keys(s.schluessel);
  const zdesc::Status st = zdesc::save_description(zdesc::kZOLMDLIB, neu);
  __wclose(1);
  if (!st.ok()) {
    zshell::dateifehler("WRITE zolmdlib", st.a, st.b);
    zshell::feld_bleibt(m);
    return false;
  }
  // Takes the lock again in case it was lost during the save.
  sperren();
  liste_laden(neu.fields, &s.liste);
  s.satzlaenge = zdesc::record_length(neu.fields);
  // The primary key is not counted: 3 keys give 2 secondary ones.
  s.sekundaer = neu.keys.empty() ? 0 : static_cast<int>(neu.keys.size()) - 1;
  fenster_zeigen(m);
  __hanzg(kFeldLaenge);
  __hanzg(kFeldSek);
  return true;
}

const zshell::MacroEintrag kListenMacros[] = {
    {20, macro20_name_vor},      {21, macro21_name_nach},    {22, macro22_typ_vor},
    {23, macro23_typ_nach},      {24, macro24_laenge_vor},   {25, macro25_laenge_nach},
    {26, macro26_dezimal_vor},   {27, macro27_dezimal_nach}, {28, macro28_bemerkung_vor},
    {29, macro29_bemerkung_nach}, {40, macro40_f3},          {41, macro41_f4},
    {42, macro42_zeile_loeschen}, {43, macro43_zeile_einfuegen}, {44, macro44_speichern},
    {45, macro45_liste_verlassen}, {46, macro46_pgup},       {47, macro47_pgdn},
    {48, macro48_hoch},          {49, macro49_runter},       {50, macro50_menue},
    {51, macro51_ende},
};
const int kListenMacrosAnzahl = static_cast<int>(std::size(kListenMacros));

}  // namespace zdatv
