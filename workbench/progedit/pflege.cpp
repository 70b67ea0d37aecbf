/*
** progprog, the maintenance of descriptions: a mask copied inside the
** program, the numbers of masks, reports and dialogs kept apart, a mask or
** a whole description deleted (from the main mask and from the lists), the
** dialog manager started, and the program and mask lists.
**
** A description is deleted only by a name of letters and digits: the name
** comes from an input field or a list, and becomes a path only after that
** check. A delete that fails is reported, and the program list keeps an
** entry while any file of its description is left.
*/
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "values/zstring.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/savelog.h"
#include "workbench/progedit/progprog.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/programmliste.h"
#include "workbench/shell/werkbank.h"

namespace zprog {

using namespace zshell;

namespace {

constexpr int kPrg = zdesc::kZOLMPRGM;
constexpr int kSichtbar = 18; /* lines of the program list */

/* The module's program list: macros 107 and 108, descriptions read per
** shown line without creating any. */
const ProgrammlistenArt kListe = {107, 108, kSichtbar, beschreibungstext};

/* The number of a record (its first three digits), -1 when none. */
int nummer_von(const std::string& satz) {
  if (satz.size() < 3) return -1;
  int v = 0;
  for (int i = 0; i < 3; ++i) {
    const char c = satz[static_cast<size_t>(i)];
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

/* The records of number nr of file n, in key-1 order. */
zdesc::Status saetze_von(int n, int nr, std::vector<std::string>& saetze) {
  saetze.clear();
  std::string satz, key;
  zdesc::Status st = zdesc::lib_start(n, 1, zdesc::prog_key(nr, "  "), &satz, &key);
  while (st.ok() && nummer_von(satz) == nr) {
    saetze.push_back(satz);
    st = zdesc::lib_next(n, 1, &satz, &key);
  }
  return st.ok() || st.missing() ? zdesc::Status{} : st;
}

/* The name part of a list entry, without blanks. */
std::string name_von(const std::string& eintrag) { return ohne_blanks(eintrag.substr(0, eintrag.find(';'))); }

/* The error box of a name that must not become a path. */
bool name_fuer_pfad(const std::string& name) {
  if (name_sicher(name)) return true;
  fehlermeldung("Name darf nur aus Buchstaben und Ziffern bestehen");
  return false;
}

/* The mask of the main mask's number deleted after two questions. */
void maske_loeschen(Modul& m) {
  Verwaltung& v = verwaltung();
  const int nr = static_cast<int>(v.maskennr);
  if (nr == 0) return;
  std::vector<std::string> saetze;
  saetze_von(kPrg, nr, saetze);
  bool kopf = false;
  std::string satz;
  zdesc::prog_read(kPrg, nr, "UE", 0, 0, &satz, &kopf);
  if (saetze.empty() || !kopf) {
    fehlermeldung(OEM("Löschen nicht möglich. Maske Nr.") + nummer(nr) + " existiert nicht.");
    return;
  }
  if (meldung(2, "Soll die Maske Nr." + nummer(nr) + OEM(" gelöscht werden ? ")) != "J") return;
  if (meldung(2, "Soll die Maske Nr." + nummer(nr) + OEM(" wirklich gelöscht werden ? ")) != "J") return;
  hinweis("Maske" + nummer(nr) + OEM(" wird gelöscht"));
  const zdesc::Status r = nummer_loeschen(kPrg, nr);
  __wclose(1);
  if (!r.ok())
    fehlermeldung("Fehler" + nummer(r.a) + nummer(r.b) + OEM(" beim Löschen der Maske Nr.") + nummer(nr));
  v.kopf_da = false;
  m.fenr = kFeldMaske;
  m.sprung = 1;
}

/* The whole description of the program name deleted after two questions. */
void programm_loeschen(Modul& m) {
  const std::string name = programmname();
  if (name.empty()) {
    __bell();
    return;
  }
  if (!name_fuer_pfad(name)) return;
  beschreibung_schliessen();
  const std::string p = arbeitsverzeichnis() + klein(name);
  if (!win::file_exists(win::native_path(p + ".pgm"))) {
    fehlermeldung(OEM("Löschen nicht möglich. Programm-Beschreibung ") + p + " existiert nicht.");
    return;
  }
  m.fenr = 1;
  m.sprung = 1;
  if (meldung(2, "Soll die gesamte Programm-Beschreibung " + name + OEM(" gelöscht werden ? ")) != "J") return;
  if (meldung(2, "Soll die gesamte Programm-Beschreibung " + name + OEM(" wirklich gelöscht werden ? ")) != "J")
    return;
  /* one that another workbench changes stays */
  if (!loeschsperre(name)) return;
  hinweis("Programm-Beschreibung " + name + OEM(" wird gelöscht"));
  const zdesc::Status r = zdesc::prog_remove(arbeitsverzeichnis(), klein(name));
  loeschsperre_frei();
  __wclose(1);
  if (!r.ok()) fehlermeldung("Fehler" + nummer(r.b) + OEM(" beim Löschen des Programms ") + p);
}

/* The dialog manager in mode 8 (manage) or 9 (import) on the open
** description. */
void dialogverwaltung(Modul& m, int modus) {
  Verwaltung& v = verwaltung();
  if (programmname().empty()) return;
  if (!v.offen && macro_rufen(m, 79)) return;
  if (!v.offen) {
    oeffnen_fehler();
    feld_bleibt(m);
    return;
  }
  if (macro_rufen(m, 75)) return;
  const int wahl = werkbank().menuewahl;
  werkbank().menuewahl = modus;
  const bool ende = programm_rufen(m, "progdial");
  werkbank().menuewahl = wahl;
  if (ende) return;
  macro_rufen(m, 76);
  feld_bleibt(m);
}

}  // namespace

/* ------------------------------------------------------------ shared */

int dateien_loeschen(const std::string& pfad, std::initializer_list<const char*> endungen) {
  for (const char* e : endungen) {
    const std::string datei = win::native_path(pfad + e);
    if (!win::file_exists(datei)) continue;
    if (win::remove_file(datei) != 0) {
      const int fehler = win::last_error();
      return fehler != 0 ? fehler : -1;
    }
  }
  return 0;
}

zdesc::Status nummer_loeschen(int n, int nr) {
  std::vector<std::string> saetze;
  const zdesc::Status st = saetze_von(n, nr, saetze);
  if (!st.ok()) return st;
  const zdesc::LibraryDef* def = zdesc::lib_def(n);
  std::vector<std::string> keys;
  for (const std::string& s : saetze) keys.push_back(zdesc::key_of(*def, s, 1));
  /* all of them or none */
  zdesc::Journal j;
  j.n = n;
  return zdesc::save_whole(j, {}, keys);
}

bool nummer_pruefen(int n, int nr) {
  char art = 0;
  zdesc::number_owner(n, nr, &art);
  if (art == 0) return true;
  meldung(1, std::string("Es existiert bereits ein ") + (art == 'R' ? "Report" : "Dialog") + " mit der Nummer" +
                 nummer(nr) + ".");
  return false;
}

std::vector<std::string> masken_liste(int n) {
  std::vector<std::string> liste(1);
  int nr = 0;
  for (;;) {
    int weiter = 0;
    if (!zdesc::mask_next(n, nr, &weiter).ok() || weiter == 0) break;
    nr = weiter;
    std::string satz;
    bool da = false;
    zdesc::prog_read(n, nr, "UE", 0, 0, &satz, &da);
    std::string mb;
    zdesc::prog_value(n, nr, "MB", &mb);
    liste.push_back(std::to_string(nr) + "\x01" + ohne_blanks_hinten(zdesc::ue_parse(satz).heading) + "\x01" + mb);
  }
  return liste;
}

void programmliste_sortieren(std::vector<std::string>& eintraege, int anzahl) {
  anzahl = std::min(anzahl, static_cast<int>(eintraege.size()) - 1);
  if (anzahl < 2) return;
  std::sort(eintraege.begin() + 1, eintraege.begin() + 1 + anzahl);
}

std::string programm_auswaehlen(Modul& m, const std::string& aktuell) {
  if (programmliste_lesen() == 0) return "";
  ereignis_binden(m, 105, 119);
  ereignis_binden(m, 134, 119);
  taste(m, 5, 119, OEM("@g_loep.ico,Löschen Programm"));
  const std::string name = programmliste_zeigen(m, aktuell, kListe);
  ereignis_binden(m, 105, 0);
  ereignis_binden(m, 134, 0);
  macro_rufen(m, 77);
  m.sprung = 0;
  return name;
}

void macro107_zeilen(Modul&) { programmliste_zeilen(); }
void macro108_tippen(Modul&) { programmliste_tippen(); }

/* ------------------------------------------------------------ the operations */

/* Macro 109: mask s of the program copied onto number t of the same
** program (verwaltung().ziel_maske). */
void macro109_maske_kopieren(Modul& m) {
  Verwaltung& v = verwaltung();
  const int s = static_cast<int>(v.maskennr), t = static_cast<int>(v.ziel_maske);
  const std::string pfad = arbeitsverzeichnis() + klein(programmname());
  if (!nummer_pruefen(kPrg, t)) {
    feld_bleibt(m);
    return;
  }
  bool da = false;
  std::string satz;
  zdesc::prog_read(kPrg, t, "UE", 0, 0, &satz, &da);
  if (da && meldung(2, "Maske Nr." + nummer(t) + OEM(" ist bereits vorhanden.;Soll sie überschrieben werden ? ")) != "J") {
    feld_bleibt(m);
    return;
  }
  /* the old mask t replaced by the copy of s in one save: the new records
  ** written, the old ones they do not replace deleted */
  hinweis("Maske Nr." + nummer(s) + " wird kopiert");
  std::vector<std::string> alt, neu;
  zdesc::Status st = saetze_von(kPrg, t, alt);
  if (st.ok()) st = saetze_von(kPrg, s, neu);
  const zdesc::LibraryDef& def = *zdesc::lib_def(kPrg);
  std::vector<std::string> bleibt, weg;
  for (std::string& r : neu) {
    r.replace(0, 3, zahl_nullen(t, 3));
    r = zdesc::prog_image(r);
    bleibt.push_back(zdesc::key_of(def, r, 1));
  }
  for (const std::string& r : alt) {
    const std::string k = zdesc::key_of(def, r, 1);
    if (std::find(bleibt.begin(), bleibt.end(), k) == bleibt.end()) weg.push_back(k);
  }
  zdesc::SaveFailure why;
  zdesc::Journal j;
  j.n = kPrg;
  if (st.ok()) st = zdesc::save_whole(j, neu, weg, &why);
  __wclose(1);
  if (!st.ok() && !st.damaged()) dateifehler((why.step == 'D' ? "DELETE " : "WRITE ") + pfad, st.a, st.b);
  taste(m, 23, 68, OEM("Rücksprung"));
  beschreibung_schliessen();
  m.fenr = 1;
  m.sprung = 1;
}

/* Macro 114: F5: the mask in the mask part, else the whole description. */
void macro114_loeschen(Modul& m) {
  if (m.fenr >= kFeldMaske) {
    maske_loeschen(m);
  } else {
    programm_loeschen(m);
  }
}

void macro115_dialoge(Modul& m) { dialogverwaltung(m, 8); }
void macro116_dialog_import(Modul& m) { dialogverwaltung(m, 9); }

/* Macro 117: F12 ends the input of the mask (CHR$(5)), so the heading
** field is left and the mask goes to the designer. */
void macro117_taste_ende(Modul&) { __puff3(0, "\x05"); }

/* Macro 118: F14: the mask list; from the program name the program is
** opened first. */
void macro118_maskenauswahl(Modul& m) {
  if (m.fenr == kFeldProgramm) {
    macro_rufen(m, 5);
    if (m.sprung) return;
  }
  macro_rufen(m, 90);
}

/* Macro 119: F5 or Del in the program list: the description under the
** cursor deleted after two questions; the list opens again without it,
** or with it and the error when a file of it could not be deleted. */
void macro119_aus_liste_loeschen(Modul& m) {
  Programmliste& l = programmliste();
  const int k = zo_sela;
  if (k < 1 || k >= static_cast<int>(l.eintraege.size())) return;
  const std::string name = name_von(l.eintraege[static_cast<size_t>(k)]);
  if (!name_fuer_pfad(name)) return;
  if (meldung(2, "Soll die Programmbeschreibung " + name + OEM(" gelöscht werden ? ")) != "J") return;
  if (meldung(2, "Soll die Programmbeschreibung " + name + OEM(" wirklich gelöscht werden ? ")) != "J") return;
  if (gross(name) == gross(programmname())) beschreibung_schliessen();
  /* one that another workbench changes stays */
  if (!loeschsperre(name)) return;
  hinweis("Die Programmbeschreibung " + name + OEM(" wird gelöscht."));
  const std::string p = arbeitsverzeichnis() + klein(name);
  const zdesc::Status r = zdesc::prog_remove(arbeitsverzeichnis(), klein(name));
  loeschsperre_frei();
  __wclose(1);
  bool weg = true;
  for (const char* e : {".pgm", ".pgi", ".zol"}) {
    if (win::file_exists(win::native_path(p + e))) weg = false;
  }
  if (!r.ok()) fehlermeldung("Fehler" + nummer(r.b) + OEM(" beim Löschen des Programms ") + p);
  if (weg) {
    const int n = static_cast<int>(l.eintraege.size()) - 1;
    l.eintraege[static_cast<size_t>(k)] = l.eintraege[static_cast<size_t>(n)];
    l.eintraege.pop_back();
    programmliste_sortieren(l.eintraege, n - 1);
  }
  l.suche = true;
  l.getippt.clear();
  endselect = 1;
  (void)m;
}

/* Macro 129: Del in the mask list: the mask of the line deleted after two
** questions; the list shows the rest. */
void macro129_maske_aus_liste_loeschen(Modul&) {
  Verwaltung& v = verwaltung();
  const int k = zo_sela;
  const int n = static_cast<int>(v.masken.size()) - 1;
  if (k < 1 || k > n) return;
  const int nr = std::atoi(v.masken[static_cast<size_t>(k)].c_str());
  if (meldung(2, "Soll die Maske Nr." + nummer(nr) + OEM(" gelöscht werden ? ")) != "J") return;
  if (meldung(2, "Soll die Maske Nr." + nummer(nr) + OEM(" wirklich gelöscht werden ? ")) != "J") return;
  hinweis("Maske" + nummer(nr) + OEM(" wird gelöscht"));
  const zdesc::Status r = nummer_loeschen(kPrg, nr);
  __wclose(1);
  if (!r.ok()) {
    fehlermeldung("Fehler" + nummer(r.a) + nummer(r.b) + OEM(" beim Löschen der Maske Nr.") + nummer(nr));
    return;
  }
  if (nr == static_cast<int>(v.maskennr)) v.kopf_da = false;
  v.masken.erase(v.masken.begin() + k);
  for (int i = k; i <= n; ++i) {
    STRING& s = v.liste[static_cast<size_t>(i)];
    const std::string t = i < n ? v.masken[static_cast<size_t>(i)] : std::string();
    __xfree(s->p);
    __xfree(s);
    s = __hinit(static_cast<int>(t.size()) + 1);
    setzen(s, t);
  }
  Zwischenwerte z;
  const std::string kopf = OEM("Nr.\x01Überschrift\x01" "Beschreibung");
  __selarfr(n - 1, 0, zolm::make_temporary(kopf.data(), static_cast<int>(kopf.size())));
}

}  // namespace zprog
