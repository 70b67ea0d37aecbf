/*
** progdatv: the module (progdatv.h): its masks, the start by menuewahl,
** the head of mask 1 (file name, type, description line), browsing,
** deleting, the file history, the long description (mask 7), the working
** directory line and F11. The field list is liste.cpp, the key editor
** schluessel.cpp; the macro numbers are listed in datv.h.
*/
#include "workbench/fileedit/progdatv.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "workbench/fileedit/datv.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/feldregel.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"

namespace zdatv {

using zshell::Modul;

// The one state of the module, built on first use. It outlives a run, so macro2_start has to reset
// the flags.
Datv& d() {
  static Datv s;
  return s;
}

namespace {

zshell::Werkbank& w() { return zshell::werkbank(); }

/* The history that the list shows, for the deletion of an entry. */
struct Historie {
  // Set by the routine that opens a history list, so that macro96 deletes from the history on
  // show.
  std::string& (*eintrag)(int) = nullptr;
  int anzahl = 0;
} g_historie;

}  // namespace

// Gives exactly n characters, cutting or filling up with blanks: "KUNDEN" becomes 8 characters
// with two blanks. The library keys depend on these fixed widths.
std::string pad(const std::string& s, size_t n) {
  std::string t = s.substr(0, std::min(s.size(), n));
  t.resize(n, ' ');
  return t;
}

std::string regel(const genparam::Regel& r, bool sonder) {
  std::string t = genparam::beschreibung(r);
  // Overwrites the 17th character of the rule, so the description has to be at least that long. In
  // this module only the file name field of mask 1 is built this way.
  if (!sonder) t[16] = 'N';
  return t;
}

/* ================================================================ shared routines */

std::string feld(STRING s) { return zshell::ohne_blanks_hinten(zshell::text(s)); }

// Reads the mask field anew at each call: the result is the name typed now, which may differ from
// the description that is loaded.
std::string dateiname() { return zshell::ohne_blanks(zshell::text(d().name)); }

// With a field table, m.fenr is only a position in it and the field number comes from the table;
// without one, m.fenr is the number itself.
int akt_feld(Modul& m) { return m.frf && m.fenr >= 1 ? m.frf[m.fenr] : m.fenr; }

void taste(Modul& m, int slot, int macro, const char* label) {
  __onfu(slot, m.funkma, m.funkte, macro, const_cast<char*>(label));
}

void taste_weg(Modul& m, int slot) { __onfu(slot, m.funkma, m.funkte, -1, const_cast<char*>("")); }

// Both are needed: fenr names the target, and sprung makes the run time go there when the macro
// has ended.
void zu_feld(Modul& m, int f) {
  m.fenr = f;
  m.sprung = 1;
}

// The key goes into the keyboard queue and is handled later, so a field change made after this
// call still comes first.
void tippen(STRING k) { __puff3(0, k->p); }

void ruecksprung_tippen() {
  // The return key is ESC or HOME, depending on the run time's setting; the queued key has to be
  // the one that is in force.
  if (home_esc == 27) {
    __puff3(0, "\x1b");
  } else {
    __puff3(0, e_home->p);
  }
}

void tasten_aus(Modul& m) {
  zshell::standard_tasten(m, 6, 7);
  erledigt_zeigen();
}

void kopf_tasten(Modul& m) {
  // Clears what list mode or a former mask has bound before the head's keys are set; the icons are
  // drawn once at the end.
  tasten_aus(m);
  taste(m, 2, 16, "@g_auswd.ico,Auswahl Dateien");
  taste(m, 3, 17, OEM("@f3.ico,Blättern vorwärts"));
  taste(m, 4, 18, OEM("@f4.ico,Blättern rückwärts"));
  taste(m, 5, 19, OEM("@g_loed.ico,Löschen Dateibeschreibung"));
  taste(m, 6, 30, OEM("@g_keys.ico,Verwalten Schlüssel"));
  taste(m, 7, 31, "@g_histd.ico,Auswahl Dateien (Historie)");
  taste(m, 9, 32, OEM("@g_text.ico,Ausführliche Beschreibung"));
  taste(m, 11, 8, OEM("@g_pfad.ico,Ändern Arbeitsverzeichnis"));
  taste(m, 23, 5, OEM("Rücksprung"));
  __anzeig_icons(0);
}

/* The labels of the three buttons of mask 1: the head's or list mode's. */
void knoepfe(Modul& m, bool liste) {
  const char* const kopf[3] = {OEM("F5=Löschen Datei"), OEM("F6=Schlüssel"), "F9=Ausf. Beschr."};
  const char* const zeilen[3] = {OEM("F7=Zeile löschen"), OEM("F8=Zeile einfügen"), "F12=Speichern"};
  for (int i = 0; i < 3; ++i) {
    // The text buffer of a button can still be missing, hence the test before it is filled.
    STRING k = m.tab[1].knopf[static_cast<size_t>(kKnopf1 + i)];
    if (k) zshell::fest_setzen(k, liste ? zeilen[i] : kopf[i]);
  }
  const char* stil = liste ? "ZOLM_TYPE_01;1.5;;;J;;L;A;" : "ZOLM_TYPE_03;1.5;;;J;;L;A;";
  // Compared before the copy, since stil3 is overwritten at once. The third button's definition
  // points to this very buffer, so changing it in place is what changes the picture.
  const bool anders = std::strcmp(d().stil3, stil) != 0;
  std::strcpy(d().stil3, stil);
  if (m.mnr != 1) return;
  /* a new picture needs the mask drawn anew; a label only the buttons */
  if (anders) {
    zshell::dform(m);
  } else {
    for (int i = 0; i < 3; ++i) __hanzg(kKnopf1 + i);
  }
}

zdesc::Status lesen(const std::string& item, std::string* rec) {
  // The library key is 28 characters: the name in 8, the item such as "#TYP" in 20.
  return zdesc::lib_read(zdesc::kZOLMDLIB, 1, pad(dateiname(), 8) + pad(item, 20), rec);
}


/* The description's "#TYP" held locked (zdesc::lib_hold): the lock stays
** through the module's reads and writes of ZOLMDLIB, the saves of the list
** and of the keys included, until entsperren or the module's end. A lock
** found gone (the library opened anew) is taken again. */
bool sperren() {
  const std::string key = pad(dateiname(), 8) + pad("#TYP", 20);
  // A lock already held for this name is kept, so the routine can be called before each write at
  // little cost. A lock on another name does not count.
  if (d().gesperrt && zdesc::lib_holds(zdesc::kZOLMDLIB, key)) return true;
  const zdesc::Status st = zdesc::lib_hold(zdesc::kZOLMDLIB, key, nullptr);
  if (st.locked()) {
    d().gesperrt = false;
    zshell::fehlermeldung("Datei-Beschreibung ist gesperrt");
    return false;
  }
  // Only a lock held elsewhere gives false. A description without a "#TYP" yet cannot be locked
  // but may be edited; the next call after the record is written takes the lock.
  d().gesperrt = st.ok();
  return true;
}

void entsperren() {
  if (d().gesperrt) zdesc::lib_unlock(zdesc::kZOLMDLIB);
  d().gesperrt = false;
}

bool beschreibung_lesen(zdesc::FileDescription* b) {
  const zdesc::Status st = zdesc::read_description(zdesc::kZOLMDLIB, dateiname(), b);
  if (st.ok()) return true;
  /* a damaged library has said so itself, with its repair */
  if (!st.missing() && !st.damaged()) zshell::dateifehler("READ zolmdlib", st.a, st.b);
  return false;
}

void typ_schreiben() {
  std::string rec;
  // An existing record is changed in place so that its other bytes stay; only without one is a new
  // record built.
  if (!lesen("#TYP", &rec).ok() && !zdesc::typ_record(dateiname(), ' ', "", &rec)) return;
  const char typ = feld(d().typ).empty() ? ' ' : feld(d().typ)[0];
  // Fixed positions in the record: the type is byte 34, the description line bytes 61 to 95.
  // Padding to 35 keeps the record's length unchanged.
  rec[34] = typ;
  rec.replace(61, 35, pad(zshell::text(d().beschreibung), 35));
  const zdesc::Status st = zdesc::lib_write(zdesc::kZOLMDLIB, rec);
  if (!st.ok()) zshell::dateifehler("WRITE zolmdlib", st.a, st.b);
}

void schluessel_speichern() {
  if (!sperren()) return;
  Schluesseltabelle& t = d().schluessel;
  tabelle_verdichten(t);
  const std::vector<zdesc::KeyDesc> keys = tabelle_keys(t);
  // Goes through all possible key numbers, not just those in use, to remove leftovers. With 3
  // keys, #K00 to #K02 are written and any #K03 or higher is deleted.
  for (int k = 0; k < kSchluessel; ++k) {
    // The number always has two digits: 4 gives #K04, 12 gives #K12.
    const std::string item = k < 10 ? "#K0" + std::to_string(k) : "#K" + std::to_string(k);
    std::string rec;
    const bool da = lesen(item, &rec).ok();
    zdesc::Status st;
    if (k < static_cast<int>(keys.size())) {
      if (!zdesc::key_record(dateiname(), k, keys[static_cast<size_t>(k)], &rec)) continue;
      st = zdesc::lib_write(zdesc::kZOLMDLIB, rec);
      if (!st.ok()) zshell::dateifehler("WRITE zolmdlib", st.a, st.b);
    } else if (da) {
      st = zdesc::lib_delete(zdesc::kZOLMDLIB, rec.substr(0, 28));
      if (!st.ok()) zshell::dateifehler("DELETE zolmdlib", st.a, st.b);
    }
  }
  // The first key is the primary one, so 3 keys give 2; an empty table gives 0, not -1.
  const int sek = keys.empty() ? 0 : static_cast<int>(keys.size()) - 1;
  std::string rec;
  if (zdesc::sek_record(dateiname(), sek, &rec)) {
    const zdesc::Status st = zdesc::lib_write(zdesc::kZOLMDLIB, rec);
    if (!st.ok()) zshell::dateifehler("WRITE zolmdlib", st.a, st.b);
  }
  d().sekundaer = sek;
}

/* A new, empty description under the name in the field. */
static void neu_anlegen() {
  // Works in memory only; the first record is written when the type or the description line is
  // left.
  Datv& s = d();
  zshell::fest_setzen(s.typ, "");
  zshell::fest_setzen(s.beschreibung, "");
  s.satzlaenge = s.sekundaer = 0;
  s.liste = leere_liste();
  s.schluessel = tabelle_leer();
  s.offset = 0;
}

/* The description b into the head, the key table and the field list. */
static bool laden(Modul& m, const zdesc::FileDescription& b) {
  Datv& s = d();
  Feldliste l;
  // Loaded into a local list first, so that a description with too many fields leaves the current
  // one untouched.
  if (!liste_laden(b.fields, &l)) {
    zshell::fehlermeldung("Datei-Beschreibung hat mehr als 999 Felder und kann hier nicht bearbeitet werden");
    return false;
  }
  s.liste = l;
  zshell::fest_setzen(s.typ, b.has_typ ? std::string(1, b.file_type) : "");
  zshell::fest_setzen(s.beschreibung, b.has_typ ? b.text : "");
  s.sekundaer = b.has_sek && b.secondary >= 0 ? b.secondary : 0;
  // A stored record length is taken as it is; if it is absent or negative, it is added up from the
  // fields.
  s.satzlaenge = b.has_len && b.reclen >= 0 ? b.reclen : satzlaenge(s.liste);
  s.schluessel = tabelle_aus(b.keys);
  liste_anzeigen_ab(m, 0);
  return true;
}

bool kopf_lesen(Modul& m) {
  Datv& s = d();
  std::string rec;
  zdesc::Status st;
  {
    // Limits the no-wait rule to this one read: a description in use elsewhere is reported at once
    // instead of holding up the user.
    const zdesc::NoLockWait sofort;
    st = lesen("#TYP", &rec);
  }
  if (st.locked()) {
    zshell::fehlermeldung("Datei-Beschreibung ist gesperrt");
    return false;
  }
  if (st.missing()) {
    // Only menu choice 11, maintaining descriptions, may create one. It returns without a lock,
    // since there is no record to lock yet.
    if (w().menuewahl == 11) {
      if (zshell::meldung(2, OEM("Datei-Beschreibung nicht vorhanden. Anlegen ? ")) != "J") return false;
      neu_anlegen();
      liste_anzeigen_ab(m, 0);
      zshell::datei_historie_vorne(dateiname());
      return true;
    }
    zshell::fehlermeldung("Datei-Beschreibung nicht vorhanden");
    return false;
  }
  if (!st.ok()) {
    if (!st.damaged()) zshell::dateifehler("READ zolmdlib", st.a, st.b);
    return false;
  }
  zdesc::FileDescription b;
  if (!beschreibung_lesen(&b)) return false;
  if (!b.has_len && b.fields.empty() && b.keys.empty()) {
    /* What the editor leaves of a new description that was left before it
    ** had fields: "#TYP" alone. It is not damaged but still new: it opens
    ** empty, with its type and description line, and the user goes on. */
    neu_anlegen();
    zshell::fest_setzen(s.typ, b.file_type == ' ' ? "" : std::string(1, b.file_type));
    zshell::fest_setzen(s.beschreibung, b.text);
    liste_anzeigen_ab(m, 0);
    zshell::datei_historie_vorne(dateiname());
    return sperren();
  }
  // The key editor sets ohne_k00, because there the missing key may be about to be entered; it
  // checks again afterwards.
  if (b.keys.empty() && !s.ohne_k00) zshell::fehlermeldung(OEM("Kein Primär-Schlüssel vorhanden"));
  // Without a record length only the reorganisation, choice 14, may open the description. For the
  // others mnr = 0 with sprung = 1 ends the module, which macro11 recognises by mnr.
  if (!b.has_len && w().menuewahl != 14) {
    zshell::fehlermeldung(OEM("Datei-Beschreibung ist defekt. Bitte Reorganisation durchführen."));
    m.sprung = 1;
    m.mnr = 0;
    return false;
  }
  if (!laden(m, b)) return false;
  zshell::datei_historie_vorne(dateiname());
  return sperren();
}

bool schluessel_bearbeiten(Modul& m) {
  Datv& s = d();
  // Set just around this read, so that later reads report a missing primary key again.
  s.ohne_k00 = true;
  const bool gelesen = kopf_lesen(m);
  s.ohne_k00 = false;
  if (!gelesen) return false;
  // The return key is off while mask 2 is open and is bound again after it.
  taste_weg(m, 23);
  schluessel_zeigen(m, 0);
  zshell::maske_rufen(m, 2);
  taste(m, 23, 5, OEM("Rücksprung"));
  // Runs whichever way mask 2 was left, and works on the key table as it stands then.
  schluessel_speichern();
  std::string rec;
  // Read back from the library, so the message reflects what is stored, not what the table held.
  if (!lesen("#K00", &rec).ok()) zshell::fehlermeldung(OEM("Kein Primär-Schlüssel vorhanden"));
  zshell::dform(m);
  return true;
}

int verzeichnisse_waehlen(Modul& m) {
  std::string& (*eintrag)(int) = [](int i) -> std::string& { return w().verzeichnis_historie[i]; };
  // Has to be set before the list opens, because macro96 can run while it is on show.
  g_historie = {eintrag, zshell::kVerzeichnisse};
  return zshell::liste_waehlen(m, "Verzeichnisse (Historie)", "Keine Historie-Verzeichnisse vorhanden", eintrag,
                               zshell::kVerzeichnisse, {}, 96);
}

int dateien_waehlen(Modul& m) {
  g_historie = {zshell::datei_historie, zshell::kProgrammHistorie};
  return zshell::liste_waehlen(m, "Dateien (Historie)", "Keine Historie-Dateien vorhanden", zshell::datei_historie,
                               zshell::kProgrammHistorie, zshell::dateihistorie_form(false), 96);
}

namespace {

/* ================================================================ the head */

std::string arbeitsverzeichnis() {
  std::string v = zshell::ohne_blanks_hinten(zshell::parameter(zshell::par::arbeitsverzeichnis));
  // An empty parameter means the current directory, shown as a dot.
  return v.empty() ? std::string(".") : v;
}

/* ================================================================ macros of the head */

void macro1_vorgaben(Modul&) { zshell::gemeinsame_vorgaben(); }

/* The ESC event of the menu bar does nothing while the module runs. */
void macro97_nichts(Modul&) {}

struct Funktion {
  int wahl, maske;
  const char* hilfe;
  const char* titel;
};
// Links a menu choice to its first mask, help page and title: choice 14 starts in mask 5. Masks 2
// and 7 have no row, so ueberschrift leaves the window title alone for them.
const Funktion kFunktionen[] = {
    {11, 1, "KAP_2A\\004_Verwalten_Datei_Beschreibungen.html", " Verwalten Datei-Beschreibungen"},
    {12, 3, "KAP_2A\\005_Drucken_Datei_Beschreibung.html", " Drucken Datei-Beschreibung"},
    {13, 4, "KAP_2A\\006_Kopieren_Datei_Beschreibung.html", " Kopieren Datei-Beschreibung"},
    {14, 5, "KAP_2A\\007_Reorganisieren_Datei_Beschreibung.html", " Reorganisieren Datei-Beschreibung"},
    {15, 6, "KAP_2A\\008_DBASE_Beschreibung_einlesen.html", " Einlesen DBASE-Datei-Beschreibung"},
};

void ueberschrift(int maske) {
  for (const Funktion& f : kFunktionen) {
    if (f.maske != maske) continue;
    const std::string t = w().titel + f.titel;
    __gr_header(const_cast<char*>(t.c_str()));
  }
}

void macro2_start(Modul& m) {
  Datv& s = d();
  zshell::fest_setzen(s.name, zshell::zustand(zshell::zst::datei));
  // Left over from an earlier run, a true here would keep listmodus_beginnen from saving the event
  // handlers.
  s.listmodus = false;
  s.gesperrt = false;
  taste(m, 23, 5, OEM("Rücksprung"));
  zshell::ereignis_binden(m, 139, 97);
  int maske = 1;
  for (const Funktion& f : kFunktionen) {
    if (f.wahl != w().menuewahl) continue;
    s.hilfeseite = f.hilfe;
    maske = f.maske;
  }
  zshell::fest_setzen(s.ausgabe, zshell::parameter(zshell::par::ausgabegeraet));
  zshell::fest_setzen(s.quelle, zshell::zustand(zshell::zst::kopie_quelle));
  zshell::fest_setzen(s.ziel, zshell::zustand(zshell::zst::kopie_ziel));
  zshell::fest_setzen(s.zielname, "");
  m.mnr = maske;
  m.fenr = 1;
}

/* Before the fields of masks 1, 3-6: the working directory in row 1. */
void macro3_verzeichniszeile(Modul& m) {
  __color2(colu1, colu2);
  __cur2(1, 2, -1);
  zshell::drucken(arbeitsverzeichnis());
  __color2(coln1, coln2);
  // Lets a mouse click reach macro9, which decides whether it hit the directory line.
  zshell::ereignis_binden(m, 132, 9);
  ueberschrift(m.mnr);
}

void macro4_tasten_aus(Modul& m) { tasten_aus(m); }

void macro5_ruecksprung(Modul& m) {
  // From the first field the module ends; from further down the cursor first returns to the file
  // name.
  if (m.fenr < 2) {
    m.sprung = 1;
    m.mnr = 0;
    return;
  }
  zu_feld(m, 1);
}

void macro6_hilfe(Modul&) { zshell::hilfeseite_oeffnen(d().hilfeseite); }

void macro7_auffrischen(Modul& m) { zshell::dform(m); }

void macro9_pfad(Modul& m);

void macro8_f11(Modul& m) {
  // Takes the place of a mouse hit in macro9. It is cleared again afterwards because macro9 can
  // return early without doing so.
  d().pfad_anfrage = true;
  macro9_pfad(m);
  d().pfad_anfrage = false;
}

/* The change of the working directory: F11, or a click on row 1. */
void macro9_pfad(Modul& m) {
  const int breite = static_cast<int>(arbeitsverzeichnis().size());
  // The path is printed from column 2, so 10 characters fill columns 2 to 11: mouse_x has to be
  // above 1 and at most 11.
  const bool getroffen = mouse_y == 1 && mouse_x > 1 && mouse_x <= breite + 1;
  if (wtiefe > 0 || !(d().pfad_anfrage || getroffen)) return;
  d().pfad_anfrage = false;
  if (d().listmodus) {
    // The list is left through its own checks. If list mode is still on afterwards, the user kept
    // the list, and the directory must not change under it.
    if (zshell::macro_rufen(m, 45)) {
      if (d().listmodus) return;
    }
  }
  taste_weg(m, 11);
  // The lock belongs to a description in the old directory and is given back before that changes.
  entsperren();
  wy = 4;
  wx = 2;
  if (zshell::programm_rufen(m, "progpfad")) return;
  zshell::dform(m);
  kopf_tasten(m);
  zu_feld(m, 1);
}

void macro10_name_vor(Modul& m) {
  // Back on the name, another description can be chosen, so the lock on the present one ends here.
  entsperren();
  kopf_tasten(m);
  knoepfe(m, false);
}

void macro16_dateien(Modul& m);

void macro11_name_nach(Modul& m) {
  if (dateiname().empty()) {
    macro16_dateien(m);
    return;
  }
  const int r = zshell::name_pruefen(dateiname(), 0);
  if (r != 1) return zshell::feld_bleibt(m);
  zshell::fest_setzen(d().name, zshell::gross(dateiname()));
  if (!kopf_lesen(m)) {
    // With mnr 0 kopf_lesen has already ordered the end of the module; holding the cursor in the
    // field would work against it.
    if (m.mnr != 0) zshell::feld_bleibt(m);
    return;
  }
  // Remembered in its padded form and only after a successful read, so the next start offers a
  // name that could be opened.
  zshell::zustand(zshell::zst::datei) = pad(dateiname(), 8);
  zshell::dform(m);
}

void macro12_typ_vor(Modul&) { __mess("E=ZOLM  D=DBASE  B=BTRIEVE  C=C-ISAM  O=ODBC"); }

void macro13_typ_nach(Modul& m) {
  __mess("");
  std::string rec;
  const std::string neu = feld(d().typ);
  // The fields are tested only on a real change to D, that is when the stored type is neither D
  // nor blank. On an error the stored type is put back into the mask.
  if (neu == "D" && lesen("#TYP", &rec).ok() && rec[34] != 'D' && rec[34] != ' ') {
    zdesc::FileDescription b;
    if (beschreibung_lesen(&b)) {
      const std::string fehler = dbase_pruefen(b.fields);
      if (!fehler.empty()) {
        zshell::fehlermeldung(fehler);
        zshell::fest_setzen(d().typ, std::string(1, rec[34]));
        return zshell::feld_bleibt(m);
      }
    }
  }
  // Written before the lock is taken: for a new description the record to be locked exists only
  // after this.
  typ_schreiben();
  sperren();
}

void macro14_beschreibung_vor(Modul& m) {
  // In list mode the description line is passed over, straight to the first name of the window.
  if (d().listmodus) zu_feld(m, listenfeld(1, 0));
}

void macro15_beschreibung_nach(Modul& m) {
  typ_schreiben();
  sperren();
  listmodus_beginnen(m);
  zu_feld(m, listenfeld(1, 0));
}

/* A chosen name into field 1, which the queued cursor-down confirms. */
void name_gewaehlt(Modul& m, const std::string& name) {
  const int f = akt_feld(m);
  zshell::fest_setzen(d().name, name);
  __hanzg(f);
  tippen(e_curu);
  zu_feld(m, f);
}

void macro16_dateien(Modul& m) {
  const int r = zshell::dateien_auswahl(0, 3, 4, dateiname());
  if (r != 1) return zshell::feld_bleibt(m);
  // Reads the name from the field variables of the library file, where the selection has left the
  // chosen record.
  name_gewaehlt(m, zshell::ohne_blanks(zshell::text(zshell::feldvariablen(zdesc::kZOLMDLIB)[1])));
}

/* F3/F4: the next or previous description, loaded whole and locked. */
void blaettern(Modul& m, bool vor) {
  std::string rec, key;
  const std::string n8 = pad(dateiname(), 8);
  zdesc::Status st;
  // Blanks and 0xff bytes behind the name form keys around its own records: "#TYP" and the other
  // items sort between the two.
  if (vor) {
    /* the first record of the next description */
    st = zdesc::lib_start(zdesc::kZOLMDLIB, 1, n8 + std::string(20, '\xff'), &rec, &key);
  } else {
    /* the last record of the previous one: the record before the name's
    ** first, or the library's last when every record sorts before it */
    st = zdesc::lib_start(zdesc::kZOLMDLIB, 1, n8 + std::string(20, ' '), &rec, &key);
    // A hit is the first record at or behind the key, so the one wanted lies one step before it.
    if (st.ok()) {
      st = zdesc::lib_prev(zdesc::kZOLMDLIB, 1, &rec, &key);
    } else if (st.missing()) {
      // Reads the whole library through to its end; st and rec keep the last good record, and stay
      // at missing when the library is empty.
      std::string r;
      for (zdesc::Status s2 = zdesc::lib_first(zdesc::kZOLMDLIB, 1, &r, &key); s2.ok();
           s2 = zdesc::lib_next(zdesc::kZOLMDLIB, 1, &r, &key)) {
        st = s2;
        rec = r;
      }
    }
  }
  // Going back counts only if the name found sorts before the one shown, as ARTIKEL does before
  // KUNDEN; otherwise the bell rings and nothing changes.
  if (!st.ok() || (!vor && rec.compare(0, 8, n8) >= 0)) {
    __bell();
    return;
  }
  /* one that another workbench edits is not shown: the one shown stays,
  ** locked */
  {
    const zdesc::NoLockWait sofort;
    std::string typ;
    if (zdesc::lib_read(zdesc::kZOLMDLIB, 1, rec.substr(0, 8) + pad("#TYP", 20), &typ).locked()) {
      zshell::fehlermeldung("Datei-Beschreibung ist gesperrt");
      return;
    }
  }
  // The old lock is released only now that the next description is known to be free.
  entsperren();
  zshell::fest_setzen(d().name, zshell::ohne_blanks(rec.substr(0, 8)));
  zdesc::FileDescription b;
  if (!beschreibung_lesen(&b) || !laden(m, b)) return;
  sperren();
  zshell::zustand(zshell::zst::datei) = pad(dateiname(), 8);
  zshell::dform(m);
}
void macro17_vor(Modul& m) { blaettern(m, true); }
void macro18_zurueck(Modul& m) { blaettern(m, false); }

/* F5: the description deleted after two questions, under its lock. */
void macro19_loeschen(Modul& m) {
  const std::string name = dateiname();
  if (name.empty()) {
    __bell();
    return;
  }
  if (zshell::name_anfang_pruefen(name, 0) != 1) return;
  // The conditions are evaluated in order, so the lock is requested only after both questions were
  // answered with J.
  if (zshell::meldung(2, "Soll die Dateibeschreibung " + name + OEM(" gelöscht werden ? ")) == "J" &&
      zshell::meldung(2, "Soll die Dateibeschreibung " + name + OEM(" wirklich gelöscht werden ? ")) == "J" &&
      sperren()) {
    zshell::hinweis(OEM("Dateibeschreibung wird gelöscht"));
    /* all its records or none */
    const zdesc::Status st = zdesc::delete_description(zdesc::kZOLMDLIB, name);
    if (!st.ok() && !st.damaged()) zshell::dateifehler("DELETE zolmdlib", st.a, st.b);
    entsperren();
    __wclose(1);
  }
  zu_feld(m, kFeldName);
}

/* F6: the keys in mask 2, on the description read anew. */
void macro30_schluessel(Modul& m) {
  if (schluessel_bearbeiten(m)) zu_feld(m, kFeldName);
}

void macro96_historie_loeschen(Modul& m) {
  zshell::historieneintrag_loeschen(m, g_historie.eintrag, g_historie.anzahl, false);
}

/* F7: the file history as a list. */
void macro31_historie(Modul& m) {
  const int k = dateien_waehlen(m);
  if (k == 0) return zshell::feld_bleibt(m);
  name_gewaehlt(m, zshell::ohne_blanks(zshell::datei_historie(k)));
}

/* F9: the long description in mask 7, with the module's keys put aside. */
void macro32_langtext(Modul& m) {
  zdesc::FileDescription b;
  std::string text;
  // If nothing can be read, the mask opens with an empty text.
  if (zdesc::read_description(zdesc::kZOLMDLIB, dateiname(), &b).ok()) text = b.long_text;
  zshell::setzen(d().langtext, text);
  /* the module's keys put aside (numbers and labels), all off meanwhile */
  int nummer[44];
  std::string label[44];
  for (int k = 1; k < 44; ++k) {
    nummer[k] = m.funkma[k];
    // Kept as a string of its own, because taste_weg replaces the label of the slot right after; a
    // missing label becomes an empty one.
    label[k] = m.funkte[k] ? m.funkte[k] : "";
    taste_weg(m, k);
  }
  taste(m, 23, 71, OEM("Rücksprung"));
  const int tiefe = wtiefe;
  zshell::maske_rufen(m, 7);
  // Closes the window of mask 7 only if it is still open, judged by the depth before the call;
  // otherwise a window below it would be closed.
  if (wtiefe > tiefe) __wclose(1);
  for (int k = 1; k < 44; ++k) {
    if (nummer[k] > 0) {
      taste(m, k, nummer[k], label[k].c_str());
    } else {
      taste_weg(m, k);
    }
  }
  __anzeig_icons(0);
  zu_feld(m, kFeldName);
}

void macro70_langtext_speichern(Modul& m) {
  if (sperren()) {
    const std::string n8 = pad(dateiname(), 8);
    std::vector<std::string> alt;
    std::string rec, key;
    // The keys are collected first and deleted afterwards, so that no deletion disturbs the
    // sequential reading. All old records have to go: a shorter text needs fewer, and the rest
    // would remain as its tail.
    for (zdesc::Status st = zdesc::lib_start(zdesc::kZOLMDLIB, 1, n8 + pad("#BESCHR", 20), &rec, &key);
         st.ok() && rec.compare(0, 8, n8) == 0 && rec.compare(8, 7, "#BESCHR") == 0;
         st = zdesc::lib_next(zdesc::kZOLMDLIB, 1, &rec, &key))
      alt.push_back(rec.substr(0, 28));
    for (const std::string& k : alt) {
      const zdesc::Status st = zdesc::lib_delete(zdesc::kZOLMDLIB, k);
      if (!st.ok()) {
        zshell::dateifehler("DELETE zolmdlib", st.a, st.b);
        break;
      }
    }
    for (const std::string& r : zdesc::beschr_records(dateiname(), zshell::text(d().langtext))) {
      const zdesc::Status st = zdesc::lib_write(zdesc::kZOLMDLIB, r);
      if (!st.ok()) zshell::dateifehler("WRITE zolmdlib", st.a, st.b);
    }
  }
  // Ends mask 7 even when the lock was refused; macro32 then continues behind its call.
  zshell::programm_ende(m);
}

void macro71_langtext_abbrechen(Modul& m) { zshell::programm_ende(m); }

/* The three buttons of mask 1 press the key of their label. */
void knopf_taste(int i) {
  const int kopf[3] = {5, 6, 9}, liste[3] = {7, 8, 12};
  // The first button sends F5 in the head but F7 in list mode. Going through the key means button
  // and keyboard share one binding.
  tippen(e_f[d().listmodus ? liste[i] : kopf[i]]);
}
void macro33_knopf1(Modul&) { knopf_taste(0); }
void macro34_knopf2(Modul&) { knopf_taste(1); }
void macro35_knopf3(Modul&) { knopf_taste(2); }

/* ================================================================ the masks */

struct Masken {
  std::vector<std::string> beschreibungen;
  std::vector<zshell::MaskenFeld> felder[7];
  std::vector<zshell::MaskenDef> masken;
  STRING knopf_texte = nullptr;
};

const char* const kStil1 = "ZOLM_TYPE_01;1.5;;;J;;L;A;";
const char* const kStil2 = "ZOLM_TYPE_02;1.5;;;J;;L;A;";

const zshell::MaskenText kT1[] = {
    {4, 3, "Datei-Name"}, {4, 29, "Datei-Typ"},    {4, 45, OEM("Satzlänge")}, {4, 67, "Sek.-Keys"},
    {5, 29, "Beschreibung"}, {6, 3, "Feldname"}, {6, 24, "Typ"},          {6, 29, OEM("Länge")},
    {6, 40, "NKS"},        {6, 45, "Bemerkung"},
};
const zshell::MaskenText kT2[] = {
    {4, 3, "Datei-Name"}, {4, 28, "Datei-Typ"}, {4, 43, OEM("Satzlänge")},
    {4, 65, "Sek.-Keys"}, {6, 25, "Feldname"},  {6, 46, OEM("Länge")},
};

Masken& masken_bauen() {
  static Masken s;
  if (!s.masken.empty()) return s;
  Datv& x = d();
  // The fields keep pointers into these strings, so the vector must not be moved while it grows.
  // The three masks built here need 73 + 30 + 3 = 106; beyond 200 the earlier pointers would
  // dangle.
  s.beschreibungen.reserve(200);
  auto neu = [](int k, const std::string& beschr, STRING* t, double* z = nullptr, const char* stil = nullptr,
                const char* text = nullptr, STRING* bezug = nullptr) {
    // The string is stored first, and only then is its address taken from the stored copy, not
    // from the argument.
    s.beschreibungen.push_back(beschr);
    s.felder[k].push_back(zshell::MaskenFeld{s.beschreibungen.back().c_str(), t, z, stil, bezug, text});
  };
  /* mask 1 */
  neu(0, regel({4, 18, 8, 'M', 'D', true, 'G', "", 10, 11}, false), &x.name);
  // The order of these calls makes the field numbers: five head fields, then the list from field
  // 6, then the buttons from 71. A field added in between would shift listenfeld and kKnopf1.
  neu(0, regel({4, 41, 1, 'M', 'D', true, 'G', "BCDEO", 12, 13}), &x.typ);
  neu(0, regel({4, 59, 6, 'H', 'D', false}), nullptr, &x.satzlaenge);
  neu(0, regel({4, 78, 2, 'H', 'D', false}), nullptr, &x.sekundaer);
  neu(0, regel({5, 45, 35, 'M', 'D', true, 'A', "", 14, 15}), &x.beschreibung);
  for (int l = 1; l <= kFenster; ++l) {
    Zeile& z = x.zeile[l];
    const int r = 6 + l;
    // All 13 lines share macros 20 to 29, which find their line through zeile_von.
    neu(0, regel({r, 3, 20, 'M', 'D', true, 'G', "", 20, 21}), &z.name);
    // A is not among the permitted input; macro22 sets it for names with a $.
    neu(0, regel({r, 25, 1, 'M', 'D', true, 'G', "DNP", 22, 23}), &z.typ);
    neu(0, regel({r, 32, 3, 'H', 'D', true, 'A', "", 24, 25}), nullptr, &z.laenge);
    neu(0, regel({r, 41, 2, 'H', 'D', true, 'A', "", 26, 27}), nullptr, &z.dezimal);
    neu(0, regel({r, 45, 35, 'M', 'D', true, 'A', "", 28, 29}), &z.bemerkung);
  }
  neu(0, regel({21, 3, 23, 'B', 'N', true, 'A', "", 0, 33}), nullptr, nullptr, kStil2, OEM("F5=Löschen Datei"));
  neu(0, regel({21, 30, 23, 'B', 'N', true, 'A', "", 0, 34}), nullptr, nullptr, "ZOLM_TYPE_03;1.5;;;J;;L;A;",
      OEM("F6=Schlüssel"));
  // Points to the changeable buffer in the module's state, which knoepfe rewrites; the other two
  // buttons have fixed styles.
  neu(0, regel({21, 57, 23, 'B', 'N', true, 'A', "", 0, 35}), nullptr, nullptr, x.stil3, "F9=Ausf. Beschr.");
  /* mask 2 */
  neu(1, regel({4, 18, 8, 'M', 'D', false}), &x.name);
  neu(1, regel({4, 40, 1, 'M', 'D', false}), &x.typ);
  neu(1, regel({4, 57, 6, 'H', 'D', false}), nullptr, &x.satzlaenge);
  neu(1, regel({4, 77, 2, 'H', 'D', false}), nullptr, &x.sekundaer);
  for (int i = 1; i <= 9; ++i) {
    neu(1, regel({6 + i, 25, 20, 'M', 'D', true, 'G', "", 60, 61}), &x.teil_name[i]);
    neu(1, regel({6 + i, 47, 3, 'H', 'D', false}), nullptr, &x.teil_laenge[i]);
  }
  neu(1, regel({17, 16, 1, 'C', 'D', true, 'A', "", 62, 0}), &x.kasten, nullptr, nullptr, nullptr, &x.kasten_text);
  neu(1, regel({20, 16, 24, 'B', 'N', true, 'A', "", 0, 63}), nullptr, nullptr, "ZOLM_TYPE_01;;;;J;;L;A;",
      "F12 = Speichern");
  neu(1, regel({20, 43, 24, 'B', 'N', true, 'A', "", 0, 64}), nullptr, nullptr, "ZOLM_TYPE_02;;;;J;;L;A;",
      "&Beenden");
  neu(1, regel({7, 53, 27, 'B', 'N', true, 'A', "", 0, 69}), nullptr, nullptr, "ZOLM_TYPE_04;;50,0;;J;J;L;A;;",
      "F2 = Auswahl Felder");
  neu(1, regel({9, 53, 27, 'B', 'N', true, 'A', "", 0, 66}), nullptr, nullptr, "ZOLM_TYPE_03;;50,0;;J;J;L;A;;",
      OEM("F3 = nächster Schlüssel"));
  neu(1, regel({11, 53, 27, 'B', 'N', true, 'A', "", 0, 67}), nullptr, nullptr, "ZOLM_TYPE_03;;50,0;;J;J;L;A;;",
      OEM("F4 = vorher. Schlüssel"));
  neu(1, regel({13, 53, 27, 'B', 'N', true, 'A', "", 0, 68}), nullptr, nullptr, "ZOLM_TYPE_02;;50,0;;J;J;L;A;;",
      OEM("F5 = Löschen Schlüssel"));
  /* the key's label: a static text */
  neu(1, regel({7, 3, 21, 'T', 'D', false}), &x.label, nullptr, "01021000               LNNNNNNNJN0210");
  /* mask 7 */
  neu(6, regel({1, 2, 68, 'E', 'D', true, 'A', "", 0, 0}), &x.langtext, nullptr,
      "0000013JNNJNNNJLN00NN               NNN");
  neu(6, regel({14, 14, 20, 'B', 'N', true, 'A', "", 0, 70}), nullptr, nullptr, "ZOLM_TYPE_01;;;;J;J;L;A;;",
      "&Speichern");
  neu(6, regel({14, 38, 20, 'B', 'N', true, 'A', "", 0, 71}), nullptr, nullptr, "ZOLM_TYPE_02;;;;J;;L;A;",
      "&Abbrechen");

  // Takes the address of the finished field list, so it may be called only after the last field of
  // that mask was added.
  auto voll = [](const char* titel, const zshell::MaskenText* t, int nt, int k) {
    zshell::MaskenDef md{0, 80, 0, 0, titel};
    md.macro_vor = 3;
    md.texte = t;
    md.texte_anzahl = nt;
    md.felder = s.felder[k].data();
    md.felder_anzahl = static_cast<int>(s.felder[k].size());
    return md;
  };
  s.masken.push_back(voll("Verwalten Datei-Beschreibungen", kT1, static_cast<int>(std::size(kT1)), 0));
  zshell::MaskenDef m2 = voll(OEM("Verwalten Schlüssel"), kT2, static_cast<int>(std::size(kT2)), 1);
  // The key editor is called on top of mask 1 and does without the directory line and its click
  // binding.
  m2.macro_vor = 0;
  s.masken.push_back(m2);
  const zshell::MaskenDef* aktionen = aktionen_masken();
  // The position in this vector is the mask number: the four action masks become 3 to 6, the long
  // description 7.
  s.masken.insert(s.masken.end(), aktionen, aktionen + 4);
  zshell::MaskenDef m7{15, 70, 4, 0, OEM("Ausführliche Beschreibung")};
  m7.felder = s.felder[6].data();
  m7.felder_anzahl = static_cast<int>(s.felder[6].size());
  s.masken.push_back(m7);
  return s;
}

void variablen(Modul&) {
  Datv& x = d();
  // The masks hold the addresses of these variables, not their values, so the buffers can be
  // created after the masks. Their sizes have to match the field widths in masken_bauen: 8, 1, 35
  // and 20.
  x.name = __minit(8, 1);
  x.typ = __minit(1, 1);
  x.beschreibung = __minit(35, 1);
  for (int l = 1; l <= kFenster; ++l) {
    x.zeile[l].name = __minit(20, 1);
    x.zeile[l].typ = __minit(1, 1);
    x.zeile[l].bemerkung = __minit(35, 1);
  }
  for (int i = 1; i <= 9; ++i) x.teil_name[i] = __minit(20, 1);
  x.kasten = __hinit(1);
  x.kasten_text = __hinit(0);
  zshell::setzen(x.kasten_text, OEM("Unterscheidung zwischen Groß- und Kleinbuchstaben"));
  x.label = __minit(21, 1);
  x.langtext = __hinit(0);
  aktionen_variablen();
}

const zshell::MacroEintrag kKopfMacros[] = {
    {1, macro1_vorgaben},        {2, macro2_start},          {3, macro3_verzeichniszeile},
    {4, macro4_tasten_aus},      {5, macro5_ruecksprung},    {6, macro6_hilfe},
    {7, macro7_auffrischen},     {8, macro8_f11},            {9, macro9_pfad},
    {10, macro10_name_vor},      {11, macro11_name_nach},    {12, macro12_typ_vor},
    {13, macro13_typ_nach},      {14, macro14_beschreibung_vor}, {15, macro15_beschreibung_nach},
    {16, macro16_dateien},       {17, macro17_vor},          {18, macro18_zurueck},
    {19, macro19_loeschen},      {30, macro30_schluessel},   {31, macro31_historie},
    {32, macro32_langtext},      {33, macro33_knopf1},       {34, macro34_knopf2},
    {35, macro35_knopf3},        {70, macro70_langtext_speichern}, {71, macro71_langtext_abbrechen},
    {96, macro96_historie_loeschen}, {97, macro97_nichts},
};

std::vector<zshell::MacroEintrag>& alle_macros() {
  static std::vector<zshell::MacroEintrag> v;
  // Filled once and left unchanged: the module definition keeps a pointer to its data, which an
  // added element could invalidate.
  if (!v.empty()) return v;
  v.assign(std::begin(kKopfMacros), std::end(kKopfMacros));
  v.insert(v.end(), kListenMacros, kListenMacros + kListenMacrosAnzahl);
  v.insert(v.end(), kSchluesselMacros, kSchluesselMacros + kSchluesselMacrosAnzahl);
  v.insert(v.end(), kAktionsMacros, kAktionsMacros + kAktionsMacrosAnzahl);
  return v;
}

}  // namespace

int progdatv() {
  static const zshell::ModulDef def = [] {
    Masken& s = masken_bauen();
    std::vector<zshell::MacroEintrag>& mac = alle_macros();
    return zshell::ModulDef{"progdatv", false, s.masken.data(), static_cast<int>(s.masken.size()),
                            mac.data(),  static_cast<int>(mac.size()), variablen, 10};
  }();
  // Created on the first call and kept for later ones, so the module's variables persist between
  // runs.
  static Modul& m = *new Modul{def};
  const int r = zshell::modul_starten(m);
  // If the module ended out of list mode, the menu and program end events would still lead to its
  // macros; this gives them back to their former handlers.
  if (d().listmodus) listmodus_ende(m);
  entsperren();
  return r;
}

// Entered by name, so that other modules can start it through programm_rufen, as macro9 does with
// progpfad.
void progdatv_anmelden() { zshell::programm_eintragen("progdatv", progdatv); }

}  // namespace zdatv
