/*
** progprog, fields 1-14 of the main mask: the program name with its rules
** (reserved names, safe file names, existence), the open of the
** description as file 3 with the lock of its head, its program records PB,
** VI, IM, CH, DP and IX, the program history and the selection lists of
** the fields.
**
** The lock of a description open for a change is the record lock of its
** head "PB" (zdesc::lib_hold), which the library keeps through the
** module's and the designers' reads and writes of file 3 and which the
** close of file 3 gives back; a workbench that is killed loses it with its
** files. Another program's description (the program list, a delete) is
** opened through a file number of its own, so that file 3 and its lock
** stay as they are.
*/
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/filedesc.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/progedit/progprog.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"

namespace zprog {

using namespace zshell;

namespace {

constexpr int kPrg = zdesc::kZOLMPRGM;
/* The file number through which another program's description is read or
** locked while file 3 holds the current one. */
constexpr int kLeihe = 195;

/* The key of a description's head. */
std::string kopfschluessel() { return zdesc::prog_key(0, "PB"); }

/* The head of the description open as file n held locked; a description
** without a head gets a blank one first. The hold's status: 1901 when
** another program holds it. */
zdesc::Status kopf_halten(int n) {
  zdesc::Status st = zdesc::lib_hold(n, kopfschluessel(), nullptr);
  if (!st.missing()) return st;
  {
    const zdesc::NoLockWait sofort;
    st = zdesc::prog_write(n, zdesc::prog_record(0, "PB"));
  }
  if (!st.ok()) return st;
  return zdesc::lib_hold(n, kopfschluessel(), nullptr);
}

/* The field variable of index file i (1..8). */
STRING indexfeld(int i) { return verwaltung().index[i - 1]; }

/* Puts a remembered error position as the caret of the field being
** entered: as many cursor-right keys as characters before it. */
void fehlerposition_setzen() {
  Verwaltung& v = verwaltung();
  if (v.fehlerposition <= 0) return;
  std::string rechts;
  for (int k = 1; k < v.fehlerposition; ++k) rechts += "\xff\x4d";
  __puff_ein(rechts.c_str());
  v.fehlerposition = 0;
}

/* A single-valued program record written or deleted, with the file-error
** box on failure. */
void wert_setzen(int nr, const char* typ, const std::string& wert) {
  if (!verwaltung().offen) return;
  /* the held head stays, blank: its delete would end the lock */
  const bool kopf = nr == 0 && std::string(typ) == "PB" && ohne_blanks(wert).empty() &&
                    zdesc::lib_holds(kPrg, kopfschluessel());
  const zdesc::Status st =
      kopf ? zdesc::prog_write(kPrg, zdesc::prog_record(0, "PB")) : zdesc::prog_set_value(kPrg, nr, typ, wert);
  if (st.ok() || st.missing()) return;
  dateifehler(ohne_blanks(wert).empty() && !kopf ? "DELETE Programmbeschreibung" : "WRITE Programmbeschreibung", st.a,
              st.b);
}

}  // namespace

bool macroname_pruefen(Modul& m, const std::string& name) {
  const size_t ende = name.find_last_not_of(' ');
  for (size_t i = 0; ende != std::string::npos && i <= ende; ++i) {
    const char c = name[i];
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.') continue;
    fehlermeldung(OEM("Unzulässiges Zeichen in Macroname"));
    verwaltung().fehlerposition = static_cast<int>(i) + 1;
    feld_bleibt(m);
    return false;
  }
  return true;
}

namespace {

/* The keys of a macro field: list, history, editor. */
void macrotasten(Modul& m) {
  taste(m, 2, 84, "@g_auswm.ico,Auswahl Macros");
  taste(m, 7, 85, "@g_histm.ico,Auswahl Macros (Historie)");
  taste(m, 10, 86, "@g_edit.ico,Editieren Macro");
}

/* The field variable of a macro field by its order. */
STRING macrofeld(int f) {
  Verwaltung& v = verwaltung();
  switch (f) {
    case kFeldInitVor: return v.init_vor;
    case kFeldInitNach: return v.init_nach;
    case kFeldMacroVor: return v.macro_vor;
    case kFeldMacroNach: return v.macro_nach;
    default: return nullptr;
  }
}

/* A chosen value into field f: redisplayed, and with `weiter` the input
** moves on as if the field had been left with RETURN. */
void gewaehlt(Modul& m, int f, STRING s, const std::string& wert, bool weiter) {
  fest_setzen(s, wert);
  zeigen(f);
  if (weiter) tippen(e_curu);
  feld_bleibt(m);
}

/* The history entries i (1..20) of one of the state file's lists. */
std::string& macro_eintrag(int i) { return zedit::editorprogramm().historie[i]; }
std::string& datei_eintrag(int i) { return zustand(static_cast<zst::Zeile>(zst::letzte_dateien + i - 1)); }

}  // namespace

bool datei_beschrieben(const std::string& name) {
  std::string satz;
  if (!zdesc::typ_record(name, ' ', "", &satz)) return false;
  const zdesc::LibraryDef* def = zdesc::lib_def(zdesc::kZOLMDLIB);
  if (!def) return false;
  std::string gelesen;
  /* a description that another workbench edits (its head locked) exists:
  ** its lock is not waited for */
  const std::string key = zdesc::key_of(*def, satz, 1);
  const zdesc::NoLockWait sofort;
  const zdesc::Status st = zdesc::lib_read(zdesc::kZOLMDLIB, 1, key, &gelesen);
  return st.ok() || st.locked();
}

/* ------------------------------------------------------------ the description */

bool beschreibung_vorhanden(const std::string& name) {
  const std::string p = win::native_path(arbeitsverzeichnis() + klein(ohne_blanks(name)));
  for (const char* ext : {".pgm", ".pgi", ".zol"}) {
    if (!win::file_exists(p + ext) || win::is_directory(p + ext)) return false;
  }
  return true;
}

bool beschreibung_oeffnen() {
  Verwaltung& v = verwaltung();
  beschreibung_schliessen();
  const std::string name = programmname();
  if (!name_sicher(name)) return false;
  zdesc::OpenOptions o;
  o.share = 1;
  o.create = true;
  o.physical = klein(name);
  v.offen = zdesc::lib_open(kPrg, *zdesc::library_def(kPrg), arbeitsverzeichnis(), o).ok();
  return v.offen;
}

void beschreibung_schliessen() {
  if (zdesc::lib_is_open(kPrg)) zdesc::lib_close(kPrg);
  verwaltung().offen = false;
}

bool zum_aendern_oeffnen() {
  Verwaltung& v = verwaltung();
  v.fremd = false;
  if (!beschreibung_oeffnen()) return false;
  if (!kopf_halten(kPrg).locked()) return true;
  beschreibung_schliessen();
  v.fremd = true;
  return false;
}

void oeffnen_fehler() {
  if (verwaltung().fremd) {
    fehlermeldung("Programm-Beschreibung ist gesperrt");
  } else {
    __mess_fehler(OEM("Fehler beim Öffnen der Programmbeschreibung"));
  }
}

namespace {

/* The description name opened through kLeihe (not created): true when it
** is open. */
bool leihen(const std::string& name) {
  if (zdesc::lib_is_open(kLeihe)) zdesc::lib_close(kLeihe);
  zdesc::OpenOptions o;
  o.share = 1;
  o.create = false;
  o.physical = klein(name);
  return zdesc::lib_open(kLeihe, *zdesc::library_def(kPrg), arbeitsverzeichnis(), o).ok();
}

}  // namespace

bool loeschsperre(const std::string& name) {
  /* a description without its three files is no one's to change */
  if (!beschreibung_vorhanden(name) || !leihen(name) || !kopf_halten(kLeihe).locked()) return true;
  loeschsperre_frei();
  fehlermeldung("Programm-Beschreibung ist gesperrt");
  return false;
}

void loeschsperre_frei() {
  if (zdesc::lib_is_open(kLeihe)) zdesc::lib_close(kLeihe);
}

std::string beschreibungstext(const std::string& name) {
  if (!name_sicher(name) || !beschreibung_vorhanden(name)) return "";
  ++verwaltung().gelesen;
  std::string text;
  if (verwaltung().offen && gross(ohne_blanks(name)) == gross(programmname())) {
    /* the description open as file 3 is read there: another open of it
    ** would meet the lock of its own head */
    zdesc::prog_value(kPrg, 0, "PB", &text);
    return ohne_blanks_hinten(text);
  }
  if (leihen(name)) {
    /* a program that another workbench changes shows no text */
    {
      const zdesc::NoLockWait sofort;
      zdesc::prog_value(kLeihe, 0, "PB", &text);
    }
    zdesc::lib_close(kLeihe);
  }
  return ohne_blanks_hinten(text);
}

/* ------------------------------------------------------------ program name */

/* Macro 4: before the program name. */
void macro4_programm_vor(Modul& m) {
  Verwaltung& v = verwaltung();
  macro6_feld_vor(m);
  taste(m, 2, 73, "@g_auswp.ico,Auswahl Programme");
  taste(m, 7, 74, "@g_histp.ico,Auswahl Programme (Historie)");
  if (programmname().empty()) {
    taste_aus(m, 8);
    taste_aus(m, 9);
    if (macro_rufen(m, 75)) return;
  } else if (macro_rufen(m, 76)) {
    return;
  }
  beschreibung_schliessen();
  if (macro_rufen(m, 77)) return;
  if (ja(v.fenster)) {
    kreuz(v.datum, false);
    zeigen(kFeldDatum);
  }
  if (m.mnr == 1 && m.feldatt) {
    for (int f : {kFeldWindow, kFeldDatum}) __enable_button(0, f, m.feldatt, m.frf, m.feldmax);
  }
  __anzeig_icons(0);
}

/* Macro 5: after the program name: the rules, the open, the records. */
void macro5_programm_nach(Modul& m) {
  if (macro_rufen(m, 78)) return;
  if (macro_rufen(m, 79)) return;
  if (!verwaltung().offen) {
    oeffnen_fehler();
    feld_bleibt(m);
    return;
  }
  for (int n : {80, 77, 81, 76}) {
    if (macro_rufen(m, n)) return;
  }
}

/* Macro 78: the name rules and the question for a missing description. */
void macro78_name_pruefen(Modul& m) {
  if (macro_rufen(m, 105)) return;
  const std::string name = programmname();
  if (!name_sicher(name)) {
    fehlermeldung("Name darf nur aus Buchstaben und Ziffern bestehen");
    feld_bleibt(m);
    return;
  }
  const std::string pfad = arbeitsverzeichnis() + klein(name);
  if (pgm_vorhanden(pfad) != 0) {
    if (meldung(2, "Programm " + gross(pfad) + " nicht vorhanden. Anlegen ? ") == "N") feld_bleibt(m);
  }
}

/* Macro 79: the description of the current program opened as file 3 for
** a change, its head locked. */
void macro79_oeffnen(Modul&) {
  beschreibung_schliessen();
  if (!programmname().empty()) zum_aendern_oeffnen();
}

/* Macro 80: the program records into the fields. */
void macro80_laden(Modul&) {
  Verwaltung& v = verwaltung();
  std::string t;
  zdesc::prog_value(kPrg, 0, "PB", &t);
  fest_setzen(v.beschreibung, t);
  zdesc::prog_value(kPrg, 0, "VI", &t);
  fest_setzen(v.init_vor, t.substr(0, 32));
  zdesc::prog_value(kPrg, 0, "IM", &t);
  fest_setzen(v.init_nach, t.substr(0, 32));
  zdesc::prog_value(kPrg, 0, "CH", &t);
  fest_setzen(v.folgeprogramm, t.substr(0, 8));
  zdesc::prog_value(kPrg, 0, "DP", &t);
  fest_setzen(v.dezimalpunkt, t.empty() ? "," : t.substr(0, 1));
  zdesc::prog_value(kPrg, 0, "IX", &t);
  t.resize(64, ' ');
  for (int i = 1; i <= 8; ++i) fest_setzen(indexfeld(i), t.substr(static_cast<size_t>(8 * (i - 1)), 8));
  zustand(zst::programm) = programmname();
  __hanzg(0);
}

/* Macro 81: the program at the head of the history. */
void macro81_historie_vorne(Modul&) { programm_historie_vorne(programmname()); }

/* Macro 105: reserved names; a blank name opens the program list. */
void macro105_reserviert(Modul& m) {
  Verwaltung& v = verwaltung();
  std::string name = programmname();
  if (!programmname_erlaubt(name)) {
    fehlermeldung("Programmname darf nicht mit ZOLM beginnen");
    feld_bleibt(m);
    return;
  }
  if (!name.empty()) return;
  name = programm_auswaehlen(m, "");
  if (!name.empty()) {
    fest_setzen(v.programm, name);
    zeigen(kFeldProgramm);
    return;
  }
  __bell();
  feld_bleibt(m);
}

/* Macro 73: F2, the program list, into the program name or the follow-up
** program. */
void macro73_programmliste(Modul& m) {
  Verwaltung& v = verwaltung();
  const bool folge = m.fenr == kFeldFolgeprogramm;
  STRING s = folge ? v.folgeprogramm : v.programm;
  const std::string name = programm_auswaehlen(m, feld(s));
  if (name.empty()) {
    feld_bleibt(m);
    return;
  }
  gewaehlt(m, folge ? kFeldFolgeprogramm : kFeldProgramm, s, name, true);
}

/* Macro 74: F7, the program history. Only descriptions whose files all
** exist are read: the list never creates one. */
void macro74_historie(Modul& m) {
  const std::string name = programm_historie_waehlen(m, 121, beschreibungstext);
  if (name.empty()) {
    feld_bleibt(m);
    return;
  }
  fest_setzen(verwaltung().programm, name);
  zeigen(kFeldProgramm);
  if (m.mnr != 1) __hanzg(m.fenr); /* the program field of the copy or reorganisation mask */
  tippen(e_curu);
}

/* Macros 144 and 146: Del in the macro and the file history. */
void macro144_macrohistorie_loeschen(Modul& m) { historieneintrag_loeschen(m, macro_eintrag, zedit::kMacroHistorie, false); }
void macro146_dateihistorie_loeschen(Modul& m) { historieneintrag_loeschen(m, datei_eintrag, kListen, false); }

/* Macro 121: Del in the program history: the entry goes after the question. */
void macro121_historie_loeschen(Modul& m) { historieneintrag_loeschen(m, programm_historie, kProgrammHistorie, true); }

/* Macro 77: the caption of push button 28 and the F5 label by the part of
** the mask the input is in. */
void macro77_f5_text(Modul& m) { f5_binden(m); }

void f5_binden(Modul& m) {
  Verwaltung& v = verwaltung();
  const bool maskenteil = m.fenr > 14;
  taste(m, 5, 114, maskenteil ? OEM("@g_loema.ico,Löschen Maske") : OEM("@g_loep.ico,Löschen Programm"));
  if (m.mnr != 1 || !m.feldatt || m.tab.size() < 2) return;
  STRING k = m.tab[1].knopf.size() > kKnopfLoeschen ? m.tab[1].knopf[kKnopfLoeschen] : nullptr;
  if (k) {
    std::string t = maskenteil ? OEM("F5=Löschen Maske") : OEM("F5=Löschen Programm");
    t.resize(127, ' ');
    setzen(k, t);
  }
  if (maskenteil) __enable_button(v.maskennr != 0 ? 1 : 0, kKnopfLoeschen, m.feldatt, m.frf, m.feldmax);
  __hanzg(kKnopfLoeschen);
}

/* ------------------------------------------------------------ program records */

/* Macro 6: before a field without keys of its own: the title, the keys of
** every field and ESC. */
void macro6_feld_vor(Modul& m) {
  for (int n : {71, 67, 72}) {
    if (macro_rufen(m, n)) return;
  }
  taste(m, 23, 68, OEM("Rücksprung"));
  __anzeig_icons(0);
}

/* Macro 7: PB. */
void macro7_beschreibung(Modul&) { wert_setzen(0, "PB", feld(verwaltung().beschreibung)); }

/* Macro 8: before a macro field. */
void macro8_macro_vor(Modul& m) {
  macro6_feld_vor(m);
  macrotasten(m);
  fehlerposition_setzen();
  __anzeig_icons(0);
}

void macro9_init_vor(Modul& m) {
  const std::string t = feld(verwaltung().init_vor);
  if (!macroname_pruefen(m, t)) return;
  wert_setzen(0, "VI", t);
}

void macro10_init_nach(Modul& m) {
  const std::string t = feld(verwaltung().init_nach);
  if (!macroname_pruefen(m, t)) return;
  wert_setzen(0, "IM", t);
}

/* Macro 11: before the follow-up program. */
void macro11_folge_vor(Modul& m) {
  macro6_feld_vor(m);
  taste(m, 2, 73, "@g_auswp.ico,Auswahl Programme");
  __anzeig_icons(0);
}

/* Macro 12: the follow-up program: "ZOLMREP1" is the only name of the
** system's own that may follow. */
void macro12_folge_nach(Modul& m) {
  const std::string name = ohne_blanks(feld(verwaltung().folgeprogramm));
  if (name.compare(0, 4, "ZOLM") == 0 && name != "ZOLMREP1") {
    fehlermeldung("Programmname darf nicht mit ZOLM beginnen");
    feld_bleibt(m);
    return;
  }
  wert_setzen(0, "CH", name);
}

void macro13_dp_vor(Modul& m) { macro6_feld_vor(m); }

/* Macro 14: DP is always written. */
void macro14_dp_nach(Modul&) {
  if (!verwaltung().offen) return;
  const std::string t = feld(verwaltung().dezimalpunkt);
  const zdesc::Status st = zdesc::prog_set_decimal_point(kPrg, t.empty() || t[0] == ' ' ? ',' : t[0]);
  if (!st.ok()) dateifehler("WRITE Programmbeschreibung", st.a, st.b);
}

/* Macro 15: before index file i: not while the one before is blank. */
void macro15_index_vor(Modul& m) {
  const int i = m.fenr - 6;
  if (i > 1 && ohne_blanks(feld(indexfeld(i - 1))).empty()) {
    fest_setzen(indexfeld(i), "");
    zeigen(m.fenr);
    m.nextfld = 1;
    return;
  }
  macro6_feld_vor(m);
  if (i == 8 && macro_rufen(m, 77)) return;
  taste(m, 2, 88, "@g_auswd.ico,Auswahl Dateien");
  taste(m, 7, 89, "@g_histd.ico,Auswahl Dateien (Historie)");
  __anzeig_icons(0);
}

/* Macro 16: after index file i: a blank one blanks those behind it; a
** name must be valid and described. Then IX is written. */
void macro16_index_nach(Modul& m) {
  const int i = m.fenr - 6;
  const std::string name = ohne_blanks(feld(indexfeld(i)));
  if (name.empty()) {
    for (int j = i + 1; j <= 8; ++j) {
      fest_setzen(indexfeld(j), "");
      zeigen(j + 6);
    }
  } else {
    const int r = name_pruefen(name, 0);
    if (r != 1) {
      if (r < 0) verwaltung().fehlerposition = -r;
      feld_bleibt(m);
      return;
    }
    if (!datei_beschrieben(name)) {
      __bell();
      __mess_fehler("Datei-Beschreibung nicht vorhanden");
      feld_bleibt(m);
      return;
    }
  }
  if (!verwaltung().offen) return;
  std::string namen[8];
  for (int j = 1; j <= 8; ++j) namen[j - 1] = feld(indexfeld(j));
  const zdesc::Status st = zdesc::prog_set_index_files(kPrg, namen);
  if (!st.ok()) dateifehler("WRITE Programmbeschreibung", st.a, st.b);
}

/* ------------------------------------------------------------ selection lists of the fields */

/* Macro 84: F2 in a macro field: the macro library's list. */
void macro84_macroliste(Modul& m) {
  STRING s = macrofeld(m.fenr);
  if (!s) return;
  zustand(zst::macro) = ohne_blanks(feld(s));
  if (macros_auswahl(ohne_blanks(feld(s))) != 1) {
    feld_bleibt(m);
    return;
  }
  const std::string name = ohne_blanks(text(feldvariablen(zdesc::kZOLMMLIB)[1]));
  zustand(zst::macro) = name;
  gewaehlt(m, m.fenr, s, name, true);
}

/* Macro 85: F7 in a macro field: the macro history. */
void macro85_macrohistorie(Modul& m) {
  STRING s = macrofeld(m.fenr);
  if (!s) return;
  const int k = liste_waehlen(m, "Macros (Historie)", "Keine Historie-Macros vorhanden", macro_eintrag,
                              zedit::kMacroHistorie, macrohistorie_form(false), 144);
  const std::string name = k == 0 ? std::string() : ohne_blanks(macro_eintrag(k));
  if (name.empty()) {
    feld_bleibt(m);
    return;
  }
  zustand(zst::macro) = name;
  gewaehlt(m, m.fenr, s, name, false);
}

/* Macro 86: F10 in a macro field: the value saved by the field's own
** after-macro, then the macro editor on it. */
void macro86_macroeditor(Modul& m) {
  const int f = m.fenr;
  STRING s = macrofeld(f);
  if (!s) return;
  const std::string name = ohne_blanks(feld(s));
  if (name.empty()) return;
  if (!macroname_pruefen(m, name)) return;
  m.sprung = 0;
  const int nach = f == kFeldInitVor ? 9 : f == kFeldInitNach ? 10 : f == kFeldMacroVor ? 22 : 125;
  if (macro_rufen(m, nach)) return;
  zustand(zst::macro) = name;
  zedit::Editorprogramm& e = zedit::editorprogramm();
  e.macro_name = name;
  e.startzeile = 1;
  e.startspalte = 1;
  if (programm_rufen(m, "progfull")) return;
  macro_rufen(m, 71);
  feld_bleibt(m);
}

/* Macro 88: F2 in an index-file field: the file list. */
void macro88_dateiliste(Modul& m) {
  const int i = m.fenr - 6;
  if (i < 1 || i > 8) return;
  if (dateien_auswahl(1, 4, 20, ohne_blanks(feld(indexfeld(i)))) != 1) {
    feld_bleibt(m);
    return;
  }
  gewaehlt(m, m.fenr, indexfeld(i), ohne_blanks(text(feldvariablen(zdesc::kZOLMDLIB)[1])), true);
}

/* Macro 89: F7 in an index-file field: the file history. */
void macro89_dateihistorie(Modul& m) {
  const int i = m.fenr - 6;
  if (i < 1 || i > 8) return;
  const int k = liste_waehlen(m, "Dateien (Historie)", "Keine Historie-Dateien vorhanden", datei_eintrag, kListen,
                              dateihistorie_form(false), 146);
  const std::string name = k == 0 ? std::string() : ohne_blanks(datei_eintrag(k));
  if (name.empty()) {
    feld_bleibt(m);
    return;
  }
  gewaehlt(m, m.fenr, indexfeld(i), name, true);
}

}  // namespace zprog
