/*
** progprog, masks 4 and 5: the copy of a whole program description or of
** one mask into another program, directory or mask number, and the
** rebuild of a description's index.
**
** The copy reads the source description as file 3 (ZOLMPRGM, opened in the
** source directory) and writes the target as file 7 (ZOLMPRG2). Two
** directories are one when they are one folder however they are spelt
** (device and inode), so a description is never opened twice and never
** copied onto itself. Nothing of an old target is lost before the new one
** is complete: a whole program is written into files of a name of its own
** in the target directory and renamed onto the target at the end; a mask
** is stored whole (a save log, its changes taken back when a write
** fails). A target program that another workbench changes (its head held
** locked) is not copied onto: "Programm-Beschreibung ist gesperrt".
*/
#include <algorithm>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/savelog.h"
#include "workbench/progedit/progdruk.h"
#include "workbench/progedit/progprog.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/feldregel.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"

namespace zprog {

using namespace zshell;

namespace {

constexpr int kPrg = zdesc::kZOLMPRGM, kZiel = zdesc::kZOLMPRG2;


/* Fields of the copy mask (mask 4) and the reorganisation mask (mask 5). */
enum : int {
  kKQuelle = 1,
  kKProgramm = 2,
  kKMaske = 3,
  kKZiel = 4,
  kKZielprogramm = 5,
  kKZielmaske = 6,
  kKKnopf = 7,
};

/* A directory field: its value without blanks, the working directory when
** blank. */
std::string verzeichnis(STRING s) {
  const std::string v = ohne_blanks(feld(s));
  return v.empty() ? arbeitsverzeichnis() : v;
}

/* Whether two directories are one folder (device and inode). */
bool gleiches_verzeichnis(const std::string& a, const std::string& b) {
  return win::same_file(win::native_path(a.empty() ? "." : a), win::native_path(b.empty() ? "." : b)) == 1;
}

std::string zielname() { return ohne_blanks(feld(verwaltung().zielprogramm)); }

/* Library def of file n opened in dir under the physical name name. */
zdesc::Status oeffnen(int n, const std::string& dir, const std::string& name, bool anlegen, int share) {
  if (zdesc::lib_is_open(n)) zdesc::lib_close(n);
  zdesc::OpenOptions o;
  o.share = share;
  o.create = anlegen;
  o.physical = name;
  return zdesc::lib_open(n, *zdesc::library_def(n), dir, o);
}

void ziel_schliessen() {
  if (zdesc::lib_is_open(kZiel)) zdesc::lib_close(kZiel);
}

/* Before a field: the title, the keys of every field and ESC. */
void feld_vor(Modul& m) {
  for (int n : {71, 67}) {
    if (macro_rufen(m, n)) return;
  }
  taste(m, 23, 68, OEM("Rücksprung"));
}

/* The program name's rules on masks 4 and 5: reserved names, a safe file
** name, the description present in dir. */
bool programm_pruefen(Modul& m, const std::string& dir) {
  const std::string name = programmname();
  if (name.empty()) {
    __bell();
    feld_bleibt(m);
    return false;
  }
  if (!programmname_erlaubt(name)) {
    fehlermeldung("Programmname darf nicht mit ZOLM beginnen");
    feld_bleibt(m);
    return false;
  }
  if (!name_sicher(name)) {
    fehlermeldung("Name darf nur aus Buchstaben und Ziffern bestehen");
    feld_bleibt(m);
    return false;
  }
  fest_setzen(verwaltung().programm, name);
  const std::string pfad = dir + klein(name);
  if (pgm_vorhanden(pfad) != 0) {
    fehlermeldung("Programm " + pfad + " nicht vorhanden");
    feld_bleibt(m);
    return false;
  }
  return true;
}

/* ------------------------------------------------------------ reorganisation */

/* Macro 61: before the program name of mask 5. */
void macro61_programm_vor(Modul& m) {
  feld_vor(m);
  taste(m, 2, 111, "@g_auswp.ico,Auswahl Programme");
  taste(m, 7, 74, "@g_histp.ico,Auswahl Programme (Historie)");
  beschreibung_schliessen();
  ziel_schliessen();
  __anzeig_icons(0);
}

/* Macro 62: after it: the rules; the description must exist. */
void macro62_programm_nach(Modul& m) {
  if (!programm_pruefen(m, arbeitsverzeichnis())) return;
  __hanzg(1);
  taste_aus(m, 2);
  __anzeig_icons(0);
}

/* Macro 63: the rebuild of the description's data file and index, with
** the description open for this program alone. */
void macro63_reorganisieren(Modul& m) {
  Verwaltung& v = verwaltung();
  beschreibung_schliessen();
  const zdesc::Status o = oeffnen(kPrg, arbeitsverzeichnis(), klein(programmname()), false, 2);
  if (!o.ok()) {
    __mess_fehler(OEM("Fehler beim Öffnen der Programmbeschreibung"));
    feld_bleibt(m);
    return;
  }
  v.offen = true;
  programm_historie_vorne(programmname());
  const zdesc::Status st = zdesc::lib_rebuild(kPrg);
  if (!st.ok()) dateifehler("Reorganisation Programm-Beschreibung", st.a, st.b);
  beschreibung_schliessen();
  m.fenr = 1;
  m.sprung = 1;
}

/* Macro 111: F2 on mask 5, the program list. */
void macro111_programmliste(Modul& m) {
  const std::string name = programm_auswaehlen(m, feld(verwaltung().programm));
  if (!name.empty()) {
    fest_setzen(verwaltung().programm, name);
    __hanzg(1);
    tippen(e_curu);
  }
  feld_bleibt(m);
}

/* ------------------------------------------------------------ copy: directories */

STRING verzeichnisfeld(Modul& m) { return m.fenr == kKZiel ? verwaltung().ziel : verwaltung().quelle; }

void verzeichnistasten(Modul& m) {
  feld_vor(m);
  taste(m, 2, 101, "@g_auswv.ico,Auswahl Verzeichnisse");
  taste(m, 7, 102, "@g_histv.ico,Auswahl Verzeichnisse (Historie)");
  __anzeig_icons(0);
}

/* Macro 48: before the source directory: nothing open; blank directories
** become the working directory. */
void macro48_quelle_vor(Modul& m) {
  Verwaltung& v = verwaltung();
  verzeichnistasten(m);
  beschreibung_schliessen();
  ziel_schliessen();
  for (STRING s : {v.quelle, v.ziel}) {
    if (ohne_blanks(feld(s)).empty()) fest_setzen(s, arbeitsverzeichnis());
  }
  __hanzg(kKQuelle);
  __hanzg(kKZiel);
}

/* Macros 49 and 55: the path checked (and made on request), normalised,
** and put at the head of the directory history. */
void macro49_verzeichnis_nach(Modul& m) {
  STRING f = verzeichnisfeld(m);
  std::string pfad = feld(f);
  pfad.resize(64, ' ');
  int ergebnis = 0;
  if (pfad_pruefen(pfad, ergebnis) != 0 || ergebnis < 0) {
    const std::string t = pfad_fehlertext(ergebnis);
    if (!t.empty()) fehlermeldung(t);
    feld_bleibt(m);
    return;
  }
  const std::string normal = ohne_blanks(pfad);
  fest_setzen(f, normal);
  __hanzg(m.fenr);
  verzeichnis_eintragen(werkbank().verzeichnis_historie, normal);
  zustand(m.fenr == kKZiel ? zst::kopie_ziel : zst::kopie_quelle) = normal;
}

/* Macro 101: F2, the folder dialog. */
void macro101_ordner(Modul& m) {
  std::string start = ohne_blanks_hinten(feld(verzeichnisfeld(m)));
  if (!start.empty() && start.back() != '/' && start.back() != '\\') start += "/";
  const std::string gewaehlt = verzeichnis_waehlen(start);
  if (gewaehlt.empty()) return;
  fest_setzen(verzeichnisfeld(m), gewaehlt);
  __hanzg(m.fenr);
}

/* Macro 102: F7, the directory history (Del in it: macro 103); a chosen
** folder replaces the field and the input moves on. */
void macro102_ordner_historie(Modul& m) {
  const int k = verzeichnis_historie_waehlen(m, 103);
  feld_bleibt(m);
  if (k == 0) return;
  fest_setzen(verzeichnisfeld(m), ohne_blanks(werkbank().verzeichnis_historie[k]));
  __hanzg(m.fenr);
  tippen(e_curu);
}

void macro103_ordner_historie_loeschen(Modul& m) {
  historieneintrag_loeschen(m, [](int i) -> std::string& { return werkbank().verzeichnis_historie[i]; },
                            kVerzeichnisse, false);
}

/* Macro 54: before the target directory. */
void macro54_ziel_vor(Modul& m) {
  verzeichnistasten(m);
  ziel_schliessen();
}

/* ------------------------------------------------------------ copy: source */

/* Macro 50: before the source program. */
void macro50_programm_vor(Modul& m) {
  feld_vor(m);
  taste(m, 2, 104, "@g_auswp.ico,Auswahl Programme");
  taste(m, 7, 74, "@g_histp.ico,Auswahl Programme (Historie)");
  beschreibung_schliessen();
  ziel_schliessen();
  __anzeig_icons(0);
}

/* Macro 104: F2, the programs of the source directory: the working
** directory is lent to the list and given back. */
void macro104_programmliste(Modul& m) {
  std::string& arbeit = parameter(par::arbeitsverzeichnis);
  const std::string vorher = arbeit;
  arbeit = verzeichnis(verwaltung().quelle);
  const std::string name = programm_auswaehlen(m, feld(verwaltung().programm));
  arbeit = vorher;
  if (!name.empty()) {
    fest_setzen(verwaltung().programm, name);
    __hanzg(kKProgramm);
    tippen(e_curu);
  }
  feld_bleibt(m);
}

/* Macro 51: after the source program: it must exist in the source
** directory; its description is opened there as file 3. */
void macro51_programm_nach(Modul& m) {
  Verwaltung& v = verwaltung();
  const std::string dir = verzeichnis(v.quelle);
  if (!programm_pruefen(m, dir)) return;
  __hanzg(kKProgramm);
  beschreibung_schliessen();
  v.offen = oeffnen(kPrg, dir, klein(programmname()), false, 1).ok();
  if (!v.offen) {
    __mess_fehler(OEM("Fehler beim Öffnen der Programmbeschreibung"));
    feld_bleibt(m);
    return;
  }
  programm_historie_vorne(programmname());
}

/* Macro 52: before the source mask: the mask list, F3 and F4 page
** through the masks of the source program. */
void macro52_maske_vor(Modul& m) {
  feld_vor(m);
  taste(m, 2, 148, "@g_auswm.ico,Auswahl Masken");
  taste(m, 3, 91, OEM("@f3.ico,Blättern vorwärts"));
  taste(m, 4, 92, OEM("@f4.ico,Blättern rückwärts"));
  __anzeig_icons(0);
}

/* Macro 53: a mask number other than 0 must have its header. */
void macro53_maske_nach(Modul& m) {
  const int nr = static_cast<int>(verwaltung().maskennr);
  if (nr == 0 || !verwaltung().offen) return;
  bool da = false;
  std::string satz;
  zdesc::prog_read(kPrg, nr, "UE", 0, 0, &satz, &da);
  if (da) return;
  fehlermeldung("Maske Nr." + nummer(nr) + " nicht vorhanden");
  feld_bleibt(m);
}

/* ------------------------------------------------------------ copy: target */

/* Macro 56: before the target program: blank takes the source's name. */
void macro56_zielprogramm_vor(Modul& m) {
  feld_vor(m);
  __anzeig_icons(0);
  if (zielname().empty()) {
    fest_setzen(verwaltung().zielprogramm, programmname());
    __hanzg(kKZielprogramm);
  }
}

void macro57_zielprogramm_nach(Modul& m) {
  const std::string name = zielname();
  if (name.empty()) {
    __bell();
    feld_bleibt(m);
    return;
  }
  /* of the system's own program names only the server's and the sample's
  ** (the program a new user works on) may be a copy target */
  if (name.compare(0, 4, "ZOLM") == 0 && name != "ZOLMSERV" && name != "ZOLMBSP1") {
    fehlermeldung("Programmname darf nicht mit ZOLM beginnen");
    feld_bleibt(m);
    return;
  }
  if (!name_sicher(name)) {
    fehlermeldung("Name darf nur aus Buchstaben und Ziffern bestehen");
    feld_bleibt(m);
  }
}

/* Macro 58: before the target mask: a whole program has none. */
void macro58_zielmaske_vor(Modul& m) {
  Verwaltung& v = verwaltung();
  feld_vor(m);
  taste(m, 2, 147, "@g_auswma.ico,Auswahl Masken");
  __anzeig_icons(0);
  if (v.maskennr == 0) {
    v.ziel_maske = 0;
    __hanzg(kKZielmaske);
    m.fenr = kKKnopf;
    m.sprung = 1;
  }
}

/* Macro 147: F2 on the target mask: the masks of the target program,
** read from its description (never created here), without deletion:
** Del and F5 delete only from the program of file 3. */
void macro147_zielmasken(Modul& m) {
  Verwaltung& v = verwaltung();
  const std::string zv = verzeichnis(v.ziel), name = zielname();
  feld_bleibt(m);
  if (!name_sicher(name) || pgm_vorhanden(zv + klein(name)) != 0 || !oeffnen(kZiel, zv, klein(name), false, 1).ok()) {
    meldung(1, "Das Programm " + name + OEM(" enthält keine Masken."));
    ziel_schliessen();
    return;
  }
  const int nr = masken_waehlen(m, kZiel, name, false);
  ziel_schliessen();
  feld_bleibt(m);
  if (nr == 0) return;
  v.ziel_maske = nr;
  __hanzg(kKZielmaske);
  tippen(e_curu);
}

/* Macro 148: F2 on the source mask: the masks of the source program. */
void macro148_quellmasken(Modul& m) {
  Verwaltung& v = verwaltung();
  feld_bleibt(m);
  if (!v.offen) return;
  const int nr = masken_waehlen(m, kPrg, programmname(), false);
  feld_bleibt(m);
  if (nr == 0) return;
  v.maskennr = nr;
  __hanzg(kKMaske);
  tippen(e_curu);
}

void macro59_zielmaske_nach(Modul& m) {
  if (verwaltung().ziel_maske != 0) return;
  __bell();
  feld_bleibt(m);
}

/* ------------------------------------------------------------ copy: the button */

/* Every record of file 3 into file 7, in key-1 order. */
zdesc::Status alles_kopieren() {
  std::string satz, key;
  zdesc::Status st = zdesc::lib_first(kPrg, 1, &satz, &key);
  while (st.ok()) {
    const zdesc::Status w = zdesc::lib_write(kZiel, satz);
    if (!w.ok()) return w;
    st = zdesc::lib_next(kPrg, 1, &satz, &key);
  }
  return st.missing() ? zdesc::Status{} : st;
}

/* A whole program onto the target path: written into a library of a
** name of its own in the target directory (zdesc::prog_copy_name), which
** then replaces the target crash-safely (zdesc::prog_replace). A failure
** or a program ended before the replacement leaves the old target as it
** was; the next start removes what such a copy left. */
void programm_kopieren(const std::string& zv, const std::string& zielpfad) {
  const std::string name = zdesc::prog_copy_name(), kopie = zv + name;
  dateien_loeschen(kopie, {".pgm", ".pgi", ".zol"});
  const zdesc::Status o = oeffnen(kZiel, zv, name, true, 2);
  if (!o.ok()) {
    dateifehler("OPEN " + zielpfad, o.a, o.b);
    return;
  }
  hinweis("Programm wird kopiert");
  zdesc::Status st = alles_kopieren();
  ziel_schliessen();
  if (st.ok()) st = zdesc::prog_replace(kZiel, zv, name, klein(zielname()));
  __wclose(1);
  dateien_loeschen(kopie, {".pgm", ".pgi", ".zol"});
  if (!st.ok() && !st.damaged()) dateifehler("WRITE " + zielpfad, st.a, st.b);
}

/* Whether the source program open as file 3 may be copied: not while
** another workbench changes it (its head held locked). */
bool quelle_frei() {
  const zdesc::NoLockWait sofort;
  std::string kopf;
  if (!zdesc::lib_read(kPrg, 1, zdesc::prog_key(0, "PB"), &kopf).locked()) return true;
  fehlermeldung("Programm-Beschreibung ist gesperrt");
  return false;
}

/* The records of number nr of file n, in key order. */
zdesc::Status maskensaetze(int n, int nr, std::vector<std::string>* saetze) {
  std::string satz, key;
  zdesc::Status st = zdesc::lib_start(n, 1, zdesc::prog_key(nr, "  "), &satz, &key);
  while (st.ok() && satz.compare(0, 3, zahl_nullen(nr, 3)) == 0) {
    saetze->push_back(satz);
    st = zdesc::lib_next(n, 1, &satz, &key);
  }
  return st.ok() || st.missing() ? zdesc::Status{} : st;
}

/* Mask s of file 3 onto mask t of file 7, stored whole: the records of s
** written with number t, the target's other records of number t deleted;
** a failure takes every change back. */
void maske_in_ziel(int s, int t, const std::string& zielpfad) {
  std::vector<std::string> alt, neu;
  zdesc::Status st = maskensaetze(kZiel, t, &alt);
  if (st.ok()) st = maskensaetze(kPrg, s, &neu);
  if (!st.ok()) {
    dateifehler("READ " + zielpfad, st.a, st.b);
    return;
  }
  const zdesc::LibraryDef& def = *zdesc::lib_def(kZiel);
  std::vector<std::string> bleibt, loeschen;
  for (std::string& r : neu) {
    r.replace(0, 3, zahl_nullen(t, 3));
    bleibt.push_back(zdesc::key_of(def, r, 1));
  }
  for (const std::string& r : alt) {
    const std::string k = zdesc::key_of(def, r, 1);
    if (std::find(bleibt.begin(), bleibt.end(), k) == bleibt.end()) loeschen.push_back(k);
  }
  hinweis("Maske Nr." + nummer(t) + " wird kopiert");
  zdesc::Journal j;
  j.n = kZiel;
  zdesc::SaveFailure why;
  st = zdesc::save_whole(j, neu, loeschen, &why);
  __wclose(1);
  if (!st.ok()) dateifehler((why.step == 'D' ? "DELETE " : "WRITE ") + zielpfad, st.a, st.b);
}

/* The head of the target program open as file 7 held for the time of the
** copy: false, with the box, when another workbench changes that program. */
bool ziel_halten() {
  const zdesc::NoLockWait sofort;
  if (!zdesc::lib_hold(kZiel, zdesc::prog_key(0, "PB"), nullptr).locked()) return true;
  fehlermeldung("Programm-Beschreibung ist gesperrt");
  return false;
}

/* Whether the existing target program zielpfad may be replaced: not while
** another workbench changes it. */
bool ziel_frei(const std::string& zv) {
  if (!oeffnen(kZiel, zv, klein(zielname()), false, 1).ok()) return true;
  const bool frei = ziel_halten();
  ziel_schliessen();
  return frei;
}

/* Macro 60: the copy. */
void macro60_kopieren(Modul& m) {
  Verwaltung& v = verwaltung();
  if (!v.offen && macro_rufen(m, 51)) return;
  if (macro_rufen(m, 57)) return;
  const std::string qv = verzeichnis(v.quelle), zv = verzeichnis(v.ziel);
  const std::string zielpfad = zv + klein(zielname());
  const int s = static_cast<int>(v.maskennr), t = static_cast<int>(v.ziel_maske);
  const auto ende = [&] {
    taste(m, 23, 68, OEM("Rücksprung"));
    ziel_schliessen();
    beschreibung_schliessen();
    m.fenr = 1;
    m.sprung = 1;
  };
  if (gleiches_verzeichnis(qv, zv) && zielname() == programmname()) {
    if (s == 0) {
      meldung(1, "Ziel- und Ursprungsprogramm sind identisch");
    } else if (s == t) {
      meldung(1, "Ziel- und Ursprungsmaske sind identisch");
    } else {
      macro_rufen(m, 109);
    }
    return ende();
  }
  if (!quelle_frei()) return ende();
  if (s == 0) {
    const int r = pgm_vorhanden(zielpfad);
    if (r != 0 && r != -1) {
      meldung(1, "Auf das Programm " + zielpfad + " kann nicht zugegriffen werden.;Fehler" + nummer(r));
      return ende();
    }
    if (r == 0 && !ziel_frei(zv)) return ende();
    if (r == 0 && meldung(2, "Das Programm " + zielpfad +
                                 OEM(" ist bereits vorhanden.;Soll es komplett überschrieben werden ? ")) != "J")
      return ende();
    programm_kopieren(zv, zielpfad);
    return ende();
  }
  const zdesc::Status o = oeffnen(kZiel, zv, klein(zielname()), true, 1);
  if (!o.ok()) {
    dateifehler("OPEN " + zielpfad, o.a, o.b);
    return ende();
  }
  if (!nummer_pruefen(kZiel, t) || !ziel_halten()) return ende();
  bool da = false;
  std::string satz;
  zdesc::prog_read(kZiel, t, "UE", 0, 0, &satz, &da);
  if (da && meldung(2, "Maske Nr." + nummer(t) + OEM(" ist bereits vorhanden.;Soll sie überschrieben werden ? ")) != "J")
    return ende();
  maske_in_ziel(s, t, zielpfad);
  ende();
}

/* ------------------------------------------------------------ the masks */

const char* const kStil = "ZOLM_TYPE_01;;;;J;;L;A;";

const MaskenText kTexte4[] = {{4, 3, "Laufwerk/Pfad"}, {6, 3, "Programm-Name"},   {6, 32, "Masken-Nummer"},
                              {6, 53, "(0 = gesamtes Programm)"}, {9, 12, "kopieren nach"},
                              {12, 3, "Laufwerk/Pfad"}, {14, 3, "Programm-Name"}, {14, 32, "Masken-Nummer"}};
const MaskenText kTexte5[] = {{5, 3, "Programm-Name"}};

}  // namespace

void aktionsmasken(std::vector<MaskenDef>& masken) {
  static std::vector<std::string> speicher;
  static std::vector<MaskenFeld> felder[2];
  Verwaltung& v = verwaltung();
  speicher.reserve(16);
  auto neu = [](int k, const genparam::Regel& r, STRING* t, double* z = nullptr, const char* stil = nullptr,
                const char* text = nullptr) {
    speicher.push_back(genparam::beschreibung(r));
    felder[k].push_back(MaskenFeld{speicher.back().c_str(), t, z, stil, nullptr, text});
  };
  neu(0, {4, 20, 60, 'M', 'D', true, 'A', "", 48, 49}, &v.quelle);
  neu(0, {6, 20, 8, 'M', 'D', true, 'G', "", 50, 51}, &v.programm);
  neu(0, {6, 49, 3, 'H', 'D', true, 'A', "", 52, 53}, nullptr, &v.maskennr);
  neu(0, {12, 20, 60, 'M', 'D', true, 'A', "", 54, 49}, &v.ziel);
  neu(0, {14, 20, 8, 'M', 'D', true, 'G', "", 56, 57}, &v.zielprogramm);
  neu(0, {14, 49, 3, 'H', 'D', true, 'A', "", 58, 59}, nullptr, &v.ziel_maske);
  neu(0, {18, 31, 20, 'B', 'N', true, 'A', "", 0, 60}, nullptr, nullptr, kStil, "&Kopieren");
  neu(1, {5, 21, 8, 'M', 'D', true, 'G', "", 61, 62}, &v.programm);
  neu(1, {9, 31, 20, 'B', 'N', true, 'A', "", 0, 63}, nullptr, nullptr, kStil, "Re&organisieren");
  /* mask 2, the check (pruefmaske.cpp); mask 3, the print (druckmaske.cpp) */
  masken.push_back(pruefmaske());
  masken.push_back(druckmaske());
  MaskenDef kopieren{0, 80, 0, 0, "Kopieren Programm-Beschreibung"};
  kopieren.macro_vor = 3;
  kopieren.texte = kTexte4;
  kopieren.texte_anzahl = static_cast<int>(std::size(kTexte4));
  kopieren.felder = felder[0].data();
  kopieren.felder_anzahl = static_cast<int>(felder[0].size());
  masken.push_back(kopieren);
  MaskenDef reorg{0, 80, 0, 0, "Reorganisieren Programm-Beschreibung"};
  reorg.macro_vor = 3;
  reorg.texte = kTexte5;
  reorg.texte_anzahl = static_cast<int>(std::size(kTexte5));
  reorg.felder = felder[1].data();
  reorg.felder_anzahl = static_cast<int>(felder[1].size());
  masken.push_back(reorg);
}

void aktionsvariablen() {
  Verwaltung& v = verwaltung();
  v.quelle = __minit(60, 1);
  v.ziel = __minit(60, 1);
  v.zielprogramm = __minit(8, 1);
  fest_setzen(v.quelle, ohne_blanks(zustand(zst::kopie_quelle)));
  fest_setzen(v.ziel, ohne_blanks(zustand(zst::kopie_ziel)));
}

const MacroEintrag kAktionsMacros[] = {
    {48, macro48_quelle_vor},        {49, macro49_verzeichnis_nach},  {50, macro50_programm_vor},
    {51, macro51_programm_nach},     {52, macro52_maske_vor},         {53, macro53_maske_nach},
    {54, macro54_ziel_vor},          {56, macro56_zielprogramm_vor},  {57, macro57_zielprogramm_nach},
    {58, macro58_zielmaske_vor},     {59, macro59_zielmaske_nach},    {60, macro60_kopieren},
    {61, macro61_programm_vor},      {62, macro62_programm_nach},     {63, macro63_reorganisieren},
    {101, macro101_ordner},          {102, macro102_ordner_historie}, {103, macro103_ordner_historie_loeschen},
             {104, macro104_programmliste},   {111, macro111_programmliste},
    {147, macro147_zielmasken},      {148, macro148_quellmasken},
};
const int kAktionsMacrosAnzahl = static_cast<int>(std::size(kAktionsMacros));

}  // namespace zprog
