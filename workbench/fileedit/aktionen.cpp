/*
** progdatv: masks 3 to 6, one action each on a whole description: the
** listing on the list printer, the copy under another name or into the
** library of another directory, the reorganisation and the import of a
** dBASE table's header.
**
** The copy reads the source library and writes the target library through
** their own file numbers; a directory that is the working directory (the
** same folder however it is spelt: device and inode) is the workbench's
** own ZOLMDLIB, so one library is never opened twice and the workbench's
** ZOLMDLIB stays in the working directory.
*/
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/savelog.h"
#include "workbench/fileedit/datv.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dbasekopf.h"
#include "workbench/shell/feldregel.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/listendruck.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"

namespace zdatv {

using zshell::Modul;

namespace {

/* The copy's source and target libraries when they are not the working
** directory's (file numbers of the module's own, beside the file table). */
constexpr int kQuelle = 198, kZiel = 197;

zshell::Werkbank& w() { return zshell::werkbank(); }

std::string rechts(const std::string& t, size_t n) { return t.size() >= n ? t : std::string(n - t.size(), ' ') + t; }

/* What the last command did, for the status line. */
std::string g_erledigt;

/* A command that went well says so in the status line: when the input is
** back in a field (a message shown before would go with the field's entry). */
void status_melden(const std::string& text) { g_erledigt = text; }

std::string arbeitsverzeichnis() {
  std::string v = zshell::ohne_blanks_hinten(zshell::parameter(zshell::par::arbeitsverzeichnis));
  return v.empty() ? std::string("./") : v;
}

/* Whether two directories are one folder (device and inode). */
bool gleiches_verzeichnis(const std::string& a, const std::string& b) {
  std::error_code ec;
  const bool gleich = std::filesystem::equivalent(win::native_path(a.empty() ? "." : a),
                                                  win::native_path(b.empty() ? "." : b), ec);
  return !ec && gleich;
}

/* ================================================================ the reorganisation */

/* The current description reorganised: records without an item removed,
** the field records renumbered from 001 in their order, "#LEN" the sum of
** their bytes; without fields the description is deleted. A missing
** primary key is reported (mit_flag) or edited at once. */
/* The description renumbered and its record length recomputed; false when
** it had no fields (it is deleted) or a write failed (the box said why). */
bool reorganisieren(Modul& m, bool mit_flag) {
  const std::string name = dateiname(), n8 = pad(name, 8);
  std::vector<std::string> felder, loeschen;
  std::string rec, key;
  for (zdesc::Status st = zdesc::lib_start(zdesc::kZOLMDLIB, 2, n8 + "000000", &rec, &key);
       st.ok() && rec.compare(0, 8, n8) == 0; st = zdesc::lib_next(zdesc::kZOLMDLIB, 2, &rec, &key)) {
    const std::string item = zshell::ohne_blanks_hinten(rec.substr(8, 20));
    if (item.empty()) {
      loeschen.push_back(rec.substr(0, 28));
    } else if (item[0] != '#') {
      felder.push_back(rec);
    }
  }
  if (felder.empty()) {
    zshell::fehlermeldung(OEM("Diese Dateibeschreibung enthält keine Felder und wird gelöscht"));
    const zdesc::Status st = zdesc::delete_description(zdesc::kZOLMDLIB, name);
    if (!st.ok() && !st.damaged()) zshell::dateifehler("DELETE zolmdlib", st.a, st.b);
    return false;
  }
  /* every change in one save: the renumbered fields, the record length,
  ** the records without an item gone */
  std::vector<std::string> schreiben;
  int summe = 0;
  for (size_t i = 0; i < felder.size(); ++i) {
    std::string& r = felder[i];
    summe += zdesc::field_bytes(zdesc::parse_field_record(r));
    const std::string folge = zshell::zahl_nullen(static_cast<long>(i) + 1, 3);
    if (r.compare(28, 6, folge + "000") == 0) continue;
    r.replace(28, 6, folge + "000");
    schreiben.push_back(r);
  }
  std::string alt, neu;
  const bool da = lesen("#LEN", &alt).ok();
  if (!zdesc::len_record(name, summe, da ? &alt : nullptr, &neu)) {
    zshell::fehlermeldung(OEM("Die maximale Datensatzlänge von 32765 Bytes wird überschritten"));
    return false;
  }
  if (!da || neu != alt) schreiben.push_back(neu);
  zdesc::Journal j;
  j.n = zdesc::kZOLMDLIB;
  zdesc::SaveFailure why;
  const zdesc::Status st = zdesc::save_whole(j, schreiben, loeschen, &why);
  if (!st.ok()) {
    if (!st.damaged()) zshell::dateifehler(why.step == 'D' ? "DELETE zolmdlib" : "WRITE zolmdlib", st.a, st.b);
    return false;
  }
  if (lesen("#K00", &rec).ok()) return true;
  if (mit_flag) {
    zshell::fehlermeldung(OEM("Kein Primär-Schlüssel vorhanden"));
  } else {
    schluessel_bearbeiten(m);
  }
  return true;
}

/* ================================================================ file names */

void macro80_name_vor(Modul& m) {
  entsperren();
  tasten_aus(m);
  taste(m, 2, 16, "@g_auswd.ico,Auswahl Dateien");
  taste(m, 7, 31, "@g_histd.ico,Auswahl Dateien (Historie)");
  taste(m, 11, 8, OEM("@g_pfad.ico,Ändern Arbeitsverzeichnis"));
  taste(m, 23, 5, OEM("Rücksprung"));
  __anzeig_icons(0);
}

/* The name of masks 3 to 6 after its field: an empty one runs macro 16, a
** bad one keeps the cursor; a good one is put in upper case. False when
** the macro ends there. */
bool name_genommen(Modul& m) {
  if (dateiname().empty()) {
    zshell::macro_rufen(m, 16);
    return false;
  }
  if (zshell::name_pruefen(dateiname(), 0) != 1) {
    zshell::feld_bleibt(m);
    return false;
  }
  zshell::fest_setzen(d().name, zshell::gross(dateiname()));
  return true;
}

/* Masks 3 and 4: the head read, a missing description refused. */
void macro81_name_nach(Modul& m) {
  if (!name_genommen(m)) return;
  if (!kopf_lesen(m)) {
    if (m.mnr != 0) zshell::feld_bleibt(m);
    return;
  }
  entsperren();
  zshell::zustand(zshell::zst::datei) = pad(dateiname(), 8);
  zshell::dform(m);
}

/* Masks 5 and 6: the name must have records (5) or none (6). */
void macro90_name_nach(Modul& m) {
  if (!name_genommen(m)) return;
  std::string rec, key;
  const std::string n8 = pad(dateiname(), 8);
  const zdesc::Status st = zdesc::lib_start(zdesc::kZOLMDLIB, 1, n8 + std::string(20, ' '), &rec, &key);
  const bool vorhanden = st.ok() && rec.compare(0, 8, n8) == 0;
  if (m.mnr == 5) {
    if (!vorhanden) {
      zshell::fehlermeldung("Datei-Beschreibung nicht vorhanden");
      return zshell::feld_bleibt(m);
    }
    zshell::datei_historie_vorne(dateiname());
    return;
  }
  zshell::datei_historie_vorne(dateiname());
  if (lesen("#TYP", &rec).ok()) {
    zshell::fehlermeldung("Datei-Beschreibung " + dateiname() + " ist bereits vorhanden");
    zshell::feld_bleibt(m);
  }
}

/* ================================================================ printing */

/* The listing's page: its lines and the header on a new page. */
struct Liste {
  int laenge = 60, zeilen = 0, seite = 0;
  std::string kopf;
  void zeile(const std::string& t) {
    STRING s = __hinit(static_cast<int>(t.size()));
    zshell::setzen(s, t);
    __pra(-2, "", 1, s, " ");
    __xfree(s->p);
    __xfree(s);
  }
  void seitenkopf() {
    ++seite;
    zeile(kopf + " " + std::to_string(seite));
    zeile("");
    zeile("Dateiname:  " + dateiname());
    zeile("");
    zeilen = 4;
  }
  void vorschub() {
    STRING s = __hinit(1);
    zshell::setzen(s, "\f");
    __pra(-2, "", 1, s, "");
    __xfree(s->p);
    __xfree(s);
    seitenkopf();
  }
};

const char* const kFeldKopf[] = {"Feld-Beschreibungen:", "===================="};

void feldkoepfe(Liste& l) {
  l.zeile(kFeldKopf[0]);
  l.zeile(kFeldKopf[1]);
  l.zeile(std::string(15, ' ') + "Nr  Feld" + std::string(18, ' ') + OEM("Typ Länge NKS") + std::string(23, ' ') +
          "Bemerkung");
  l.zeile(std::string(15, ' ') + "==  ====" + std::string(18, ' ') + "=== ===== ===" + std::string(23, ' ') +
          "=========");
  l.zeile("");
  l.zeilen += 5;
}

/* A part of the long description broken into lines of at most 80. */
std::vector<std::string> umbrechen(std::string t) {
  std::vector<std::string> z;
  while (t.size() > 80) {
    size_t p = t.find_last_of(" ,.", 79);
    size_t ende = p == std::string::npos ? 80 : p + 1;
    z.push_back(t.substr(0, ende));
    t = t.substr(ende);
    t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
  }
  z.push_back(t);
  return z;
}

void drucken(Modul& m) {
  const std::string name = dateiname();
  const std::string geraet = feld(d().ausgabe);
  zshell::parameter(zshell::par::ausgabegeraet) = geraet;
  const bool port = zshell::ueber_druckdialog(geraet, true);
  Liste l;
  const int laenge = std::atoi(zshell::parameter(zshell::par::drucklaenge).c_str());
  l.laenge = laenge > 0 ? laenge : 60;
  if (!zshell::listendruck_vorbereiten(geraet, l.laenge)) return zu_feld(m, 1);
  zshell::druckersteuerung_senden();
  zshell::hinweis("Dateibeschreibung " + name + " wird gedruckt");
  std::string datum = zshell::text(date1), zeit = zshell::text(__time());
  l.kopf = "**** ZOLM-GENERATOR-C V" + w().version + " ****     **** Datei-Beschreibung: " + pad(name, 8) + "   " +
           datum + " " + zeit + "   Seite";
  l.seitenkopf();
  zdesc::FileDescription b;
  const bool gelesen = zdesc::read_description(zdesc::kZOLMDLIB, name, &b).ok();
  const std::string typen = "EDCB";
  if (!gelesen || !b.has_typ || typen.find(b.file_type) == std::string::npos || b.file_type == 0) {
    zshell::fehlermeldung(OEM("Datei-Beschreibung ist defekt und muß reorganisiert werden"));
  } else {
    const char* const namen[] = {"ZOLM", "DBASE", "C-ISAM", "BTRIEVE"};
    l.zeile("DATEITYP:     " + std::string(namen[typen.find(b.file_type)]));
    l.zeile("BESCHREIBUNG: " + b.text);
    l.zeilen += 2;
    /* the long description, split at line ends */
    std::string rest = b.long_text;
    while (!rest.empty()) {
      const size_t p = rest.find("\r\n");
      for (const std::string& z : umbrechen(rest.substr(0, p))) {
        if (l.zeilen >= l.laenge) l.vorschub();
        l.zeile(std::string(14, ' ') + z);
        ++l.zeilen;
      }
      if (p == std::string::npos) break;
      rest = rest.substr(p + 2);
    }
    if (l.zeilen + 4 >= l.laenge) l.vorschub();
    l.zeile("");
    l.zeile(OEM("SATZLÄNGE:    ") + std::to_string(b.reclen));
    l.zeile(OEM("ANZAHL SEKUNDÄR-SCHLÜSSEL: ") + std::to_string(b.secondary));
    l.zeile("");
    l.zeilen += 4;
    feldkoepfe(l);
    const char* const arten[] = {"Alphanumerisch", "Numerisch     ", "Datum         ", "Num. gepackt  "};
    for (const zdesc::FieldDesc& f : b.fields) {
      if (l.zeilen >= l.laenge - 1) {
        l.vorschub();
        feldkoepfe(l);
      }
      const size_t a = std::string("ANDP").find(f.type);
      l.zeile(rechts(std::to_string(f.sequence), 17) + "  " + pad(f.name, 20) + "   " + std::string(1, f.type) +
              rechts(std::to_string(f.length), 6) + rechts(std::to_string(f.decimals), 5) + "     " +
              (a == std::string::npos || f.type == 0 ? std::string() : std::string(arten[a])) + "    " + f.text);
      ++l.zeilen;
    }
    /* the keys whose first part names a field */
    for (size_t k = 0; k < b.keys.size(); ++k) {
      std::vector<const zdesc::FieldDesc*> teile;
      for (int p : b.keys[k].parts) {
        if (p <= 0) continue;
        for (const zdesc::FieldDesc& f : b.fields) {
          if (f.sequence == p) teile.push_back(&f);
        }
      }
      if (teile.empty()) continue;
      std::string label = k == 0 ? OEM("Primär-Schlüssel:") : OEM("Sekundär-Schlüssel-") + std::to_string(k) + ":";
      const std::string strich(label.size(), '=');
      const bool text = std::any_of(teile.begin(), teile.end(), [](auto* f) { return f->name.find('$') != std::string::npos; });
      if (text && b.keys[k].case_flag != 'J') label += OEM(" (Keine Unterscheidung Groß-/Kleinbuchstaben)");
      if (l.zeilen + static_cast<int>(teile.size()) + 5 > l.laenge) l.vorschub();
      l.zeile("");
      l.zeile(label);
      l.zeile(strich);
      l.zeile("");
      l.zeile("       Feld-Nr.");
      for (const zdesc::FieldDesc* f : teile) l.zeile(rechts(std::to_string(f->sequence), 14) + "   " + f->name);
      l.zeilen += 5 + static_cast<int>(teile.size());
    }
  }
  __wclose(1);
  STRING s = __hinit(1);
  zshell::setzen(s, "\f");
  __pra(-2, "", 1, s, "");
  __xfree(s->p);
  __xfree(s);
  __prin("", hilf_frei);
  gr_gdiprint_fl = 0;
  status_melden(OEM("Datei-Beschreibung ") + name + " gedruckt" +
                (geraet.empty() || port ? std::string() : " nach " + geraet));
  zu_feld(m, 1);
}

void macro82_drucken(Modul& m) { drucken(m); }

/* ================================================================ copying */

/* The directory fields of mask 4: F2 the folder dialog, F7 the history. */
void macro83_verzeichnis_vor(Modul& m) {
  tasten_aus(m);
  taste(m, 2, 85, "@g_auswv.ico,Auswahl Verzeichnisse");
  taste(m, 7, 86, "@g_histv.ico,Auswahl Verzeichnisse (Historie)");
  taste(m, 11, 8, OEM("@g_pfad.ico,Ändern Arbeitsverzeichnis"));
  taste(m, 23, 5, OEM("Rücksprung"));
  __anzeig_icons(0);
  if (feld(d().quelle).empty() && feld(d().ziel).empty()) {
    zshell::fest_setzen(d().quelle, arbeitsverzeichnis());
    zshell::fest_setzen(d().ziel, arbeitsverzeichnis());
    __hanzg(1);
    __hanzg(6);
  }
}

STRING verzeichnisfeld(Modul& m) { return akt_feld(m) == 1 ? d().quelle : d().ziel; }

void macro84_verzeichnis_nach(Modul& m) {
  STRING f = verzeichnisfeld(m);
  std::string pfad = pad(feld(f), 64);
  int ergebnis = 0;
  if (zshell::pfad_pruefen(pfad, ergebnis) != 0) {
    const std::string t = zshell::pfad_fehlertext(ergebnis);
    if (!t.empty()) zshell::fehlermeldung(t);
    return zshell::feld_bleibt(m);
  }
  zshell::fest_setzen(f, zshell::ohne_blanks(pfad));
  __hanzg(akt_feld(m));
  zshell::verzeichnis_eintragen(w().verzeichnis_historie, zshell::ohne_blanks(pfad));
  zshell::zustand(akt_feld(m) == 1 ? zshell::zst::kopie_quelle : zshell::zst::kopie_ziel) = zshell::ohne_blanks(pfad);
}

void macro85_ordner(Modul& m) {
  const std::string v = zshell::verzeichnis_waehlen(feld(verzeichnisfeld(m)));
  if (v.empty()) return;
  zshell::fest_setzen(verzeichnisfeld(m), v);
  __hanzg(akt_feld(m));
}

void macro86_ordner_historie(Modul& m) {
  const int k = verzeichnisse_waehlen(m);
  if (k == 0) return zshell::feld_bleibt(m);
  zshell::fest_setzen(verzeichnisfeld(m), zshell::ohne_blanks(w().verzeichnis_historie[k]));
  __hanzg(akt_feld(m));
  tippen(e_curu);
}

void macro87_zielname_vor(Modul& m) {
  macro80_name_vor(m);
  taste_weg(m, 2);
  taste_weg(m, 7);
  if (feld(d().zielname).empty()) {
    zshell::fest_setzen(d().zielname, dateiname());
    __hanzg(7);
  }
}

void macro88_zielname_nach(Modul& m) {
  const std::string n = zshell::ohne_blanks(zshell::text(d().zielname));
  if (n.empty()) {
    __bell();
    return zshell::feld_bleibt(m);
  }
  if (zshell::name_pruefen(n, 0) != 1) return zshell::feld_bleibt(m);
  zshell::fest_setzen(d().zielname, zshell::gross(n));
}

/* The library of a directory for the copy: the workbench's own when it is
** the working directory; else opened as file number n (physical ZOLMDLIB).
** 0 when it cannot be opened (the message shown). */
int bibliothek(const std::string& verzeichnis, int n, int lib) {
  if (gleiches_verzeichnis(verzeichnis, arbeitsverzeichnis())) return zdesc::kZOLMDLIB;
  zdesc::OpenOptions o;
  o.physical = "ZOLMDLIB";
  std::string dir = verzeichnis;
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  const zdesc::Status st = zdesc::lib_open(n, *zdesc::library_def(lib), dir, o);
  if (!st.ok()) {
    zshell::dateifehler(n == kQuelle ? "OPEN zolmdlib" : "OPEN zolmdli2", st.a, st.b);
    return 0;
  }
  return n;
}

void schliessen(int n) {
  if (n != 0 && n != zdesc::kZOLMDLIB) zdesc::lib_close(n);
}

void macro89_kopieren(Modul& m) {
  const std::string name = dateiname(), ziel = zshell::ohne_blanks(zshell::text(d().zielname));
  const std::string qv = feld(d().quelle).empty() ? arbeitsverzeichnis() : feld(d().quelle);
  const std::string zv = feld(d().ziel).empty() ? arbeitsverzeichnis() : feld(d().ziel);
  const bool gleich = gleiches_verzeichnis(qv, zv);
  if (name.empty() || ziel.empty()) {
    __bell();
    return zshell::feld_bleibt(m);
  }
  if (gleich && ziel == name) {
    zshell::fehlermeldung("Ziel und Ursprung sind identisch");
    return zshell::feld_bleibt(m);
  }
  const int quelle = bibliothek(qv, kQuelle, zdesc::kZOLMDLIB);
  if (quelle == 0) return zshell::feld_bleibt(m);
  const int nach = gleich ? quelle : bibliothek(zv, kZiel, zdesc::kZOLMDLI2);
  if (nach == 0) {
    schliessen(quelle);
    return zshell::feld_bleibt(m);
  }
  const std::string label = nach == kZiel ? "WRITE zolmdli2" : "WRITE zolmdlib";
  zshell::hinweis("Datei " + name + " wird kopiert");
  std::string rec, key;
  const std::string z8 = pad(ziel, 8), n8 = pad(name, 8);
  zdesc::Status st = zdesc::lib_start(nach, 1, z8 + std::string(20, ' '), &rec, &key);
  if (st.ok() && rec.compare(0, 8, z8) == 0) {
    __wclose(1);
    zshell::fehlermeldung("Datei " + zshell::ohne_blanks_hinten(zv) + ziel + " bereits vorhanden");
  } else {
    std::vector<std::string> saetze;
    for (st = zdesc::lib_start(quelle, 1, n8 + std::string(20, ' '), &rec, &key); st.ok() && rec.compare(0, 8, n8) == 0;
         st = zdesc::lib_next(quelle, 1, &rec, &key))
      saetze.push_back(rec);
    /* the copy is stored whole: a failure, or a program ended in the
    ** middle, leaves no part of a description under the new name */
    for (std::string& r : saetze) r.replace(0, 8, z8);
    zdesc::Journal j;
    j.n = nach;
    st = st.ok() || st.missing() ? zdesc::save_whole(j, saetze, {}) : st;
    const bool fehler = !st.ok();
    if (fehler) zshell::dateifehler(label, st.a, st.b);
    __wclose(1);
    if (!fehler && !saetze.empty())
      status_melden(OEM("Datei-Beschreibung ") + name + " nach " + zshell::ohne_blanks_hinten(zv) +
                    (zv.empty() || zv.back() == '/' ? "" : "/") + ziel + " kopiert (" +
                    std::to_string(saetze.size()) + OEM(" Sätze)"));
  }
  if (nach != quelle) schliessen(nach);
  schliessen(quelle);
  zu_feld(m, 1);
}

/* ================================================================ reorganising and importing */

void macro91_reorganisieren(Modul& m) {
  if (dateiname().empty()) return zu_feld(m, 1);
  /* under the description's lock: one that another workbench edits stays */
  if (!sperren()) return zu_feld(m, 1);
  d().reorganisation = true;
  zshell::hinweis(OEM("Dateibeschreibung wird überprüft"));
  const bool fertig = reorganisieren(m, true);
  __wclose(1);
  d().reorganisation = false;
  entsperren();
  /* said in the status line: the command shows no box when it went well */
  if (fertig) status_melden(OEM("Datei-Beschreibung ") + dateiname() + " reorganisiert");
  zu_feld(m, 1);
}

void macro92_dbase_vor(Modul& m) {
  tasten_aus(m);
  taste(m, 2, 94, "@g_auswdb.ico,Auswahl DBASE-Datei");
  taste(m, 23, 5, OEM("Rücksprung"));
  __anzeig_icons(0);
}

/* The open-file dialog for the dBASE file. */
void macro94_dbase_dialog(Modul& m) {
  STRING ergebnis = __minit(255, 1);
  long code = 0;
  {
    zshell::Zwischenwerte z;
    /* the dialog opens in the working directory, where the data lies */
    __openfile(ergebnis, &code, __konst("Einlesen DBASE-Datei"), __konst("DBASE-Dateien|*.dbf"),
               __konst(arbeitsverzeichnis().c_str()), __konst(feld(d().dbase).c_str()), __konst("dbf"), 0, 0,
               __konst(""), 0, 0);
  }
  const std::string gewaehlt = code >= 1 ? zshell::ohne_blanks(zshell::text(ergebnis)) : std::string();
  __xfree(ergebnis->p);
  __xfree(ergebnis);
  if (gewaehlt.empty()) return;
  zshell::fest_setzen(d().dbase, gewaehlt);
  __hanzg(akt_feld(m));
  tippen(e_curu);
}

void macro93_dbase_nach(Modul& m) {
  if (!feld(d().dbase).empty()) return;
  macro94_dbase_dialog(m);
  if (feld(d().dbase).empty()) zshell::feld_bleibt(m);
}

/* The import: every field of the header is read and checked before
** anything is written, so a refused field leaves the library as it was. */
void macro95_einlesen(Modul& m) {
  /* a name without a folder is one of the working directory */
  std::string datei = zshell::ohne_blanks(feld(d().dbase));
  if (!datei.empty() && datei[0] != '/' && datei[0] != '\\') datei = arbeitsverzeichnis() + datei;
  const std::string name = dateiname();
  zshell::DbaseFeld f;
  const int r = zshell::dbase_kopf(1, datei, f);
  if (r == -1) {
    zshell::fehlermeldung("Fehler " + std::to_string(ok1) + " bei OPEN " + datei);
    return zu_feld(m, 2);
  }
  if (r != 0) {
    zshell::fehlermeldung(datei + " ist keine DBASE-Datei");
    return zu_feld(m, 2);
  }
  std::vector<std::string> saetze;
  int a = 0;
  while ((a = zshell::dbase_kopf(2, "", f)) == 1) {
    zdesc::FieldDesc fd;
    fd.name = zshell::ohne_blanks_hinten(f.name);
    fd.sequence = static_cast<int>(saetze.size()) + 1;
    fd.type = f.typ.empty() ? ' ' : f.typ[0];
    fd.length = std::atoi(f.laenge.c_str());
    fd.decimals = std::atoi(f.dezimal.c_str());
    fd.text = zshell::ohne_blanks_hinten(f.merkmal);
    std::string rec;
    if (!zdesc::field_record(name, fd, &rec)) break;
    saetze.push_back(rec);
  }
  if (a == -3) {
    zshell::fehlermeldung("Feld '" + zshell::ohne_blanks_hinten(f.name) + "': " + f.grund);
    return zu_feld(m, 2);
  }
  std::string typ, laenge;
  int summe = 0;
  for (const std::string& s : saetze) summe += zdesc::field_bytes(zdesc::parse_field_record(s));
  if (!zdesc::typ_record(name, 'D', "", &typ)) return zu_feld(m, 2);
  if (!zdesc::len_record(name, summe, nullptr, &laenge)) {
    zshell::fehlermeldung(OEM("Die maximale Datensatzlänge von 32765 Bytes wird überschritten"));
    return zu_feld(m, 2);
  }
  saetze.insert(saetze.begin(), typ);
  saetze.push_back(laenge);
  /* the whole description in one save, as the reorganisation would leave it */
  zdesc::Journal j;
  j.n = zdesc::kZOLMDLIB;
  const zdesc::Status st = zdesc::save_whole(j, saetze, {});
  saetze.pop_back();
  if (!st.ok()) {
    if (!st.damaged()) zshell::dateifehler("WRITE zolmdlib", st.a, st.b);
    return zu_feld(m, 2);
  }
  if (reorganisieren(m, false))
    status_melden(OEM("Datei-Beschreibung ") + name + " aus " + datei + " eingelesen (" +
                  std::to_string(saetze.size() - 1) + " Felder)");
  zu_feld(m, 2);
}

/* ================================================================ the masks */

const char* const kStil = "ZOLM_TYPE_01;;;;J;;L;A;";
/* One line of at most 255 characters, scrolled sideways, with a border. */
const char* const kPfadfeld = "0025501NNJNNNNJLN00NN               NNN";

const zshell::MaskenText kT3[] = {{4, 3, "Datei-Name"}, {4, 28, "Datei-Typ"}, {4, 43, OEM("Satzlänge")},
                                  {4, 65, "Sek.-Keys"}, {6, 3, OEM("Ausgabegerät")}, {6, 62, "(Leer = Drucker)"}};
const zshell::MaskenText kT4[] = {{4, 3, "Laufwerk/Pfad"}, {6, 3, "Datei-Name"}, {6, 30, "Datei-Typ"},
                                  {6, 45, OEM("Satzlänge")},  {6, 67, "Sek.-Keys"}, {9, 12, "kopieren nach"},
                                  {12, 3, "Laufwerk/Pfad"}, {14, 3, "Datei-Name"}};
const zshell::MaskenText kT5[] = {{4, 3, "Datei-Name"}};
const zshell::MaskenText kT6[] = {{4, 3, "Datei-Name"}, {6, 3, "DBASE-Beschreibung lesen aus Datei"}};

}  // namespace

const zshell::MaskenDef* aktionen_masken() {
  static std::vector<std::string> beschr;
  static std::vector<zshell::MaskenFeld> felder[4];
  static std::vector<zshell::MaskenDef> masken;
  if (!masken.empty()) return masken.data();
  Datv& x = d();
  beschr.reserve(40);
  auto neu = [](int k, const std::string& b, STRING* t, double* z = nullptr, const char* stil = nullptr,
                const char* text = nullptr) {
    beschr.push_back(b);
    felder[k].push_back(zshell::MaskenFeld{beschr.back().c_str(), t, z, stil, nullptr, text});
  };
  /* mask 3 */
  neu(0, regel({4, 18, 8, 'M', 'D', true, 'G', "", 80, 81}, false), &x.name);
  neu(0, regel({4, 40, 1, 'M', 'D', false}), &x.typ);
  neu(0, regel({4, 57, 6, 'H', 'D', false}), nullptr, &x.satzlaenge);
  neu(0, regel({4, 77, 2, 'H', 'D', false}), nullptr, &x.sekundaer);
  neu(0, regel({6, 18, 43, 'M', 'D', true, 'A', "", 0, 0}), &x.ausgabe);
  neu(0, regel({10, 31, 20, 'B', 'N', true, 'A', "", 0, 82}), nullptr, nullptr, kStil, "Dr&ucken");
  /* mask 4 */
  neu(1, regel({4, 20, 60, 'M', 'D', true, 'A', "", 83, 84}), &x.quelle);
  neu(1, regel({6, 20, 8, 'M', 'D', true, 'G', "", 80, 81}, false), &x.name);
  neu(1, regel({6, 42, 1, 'M', 'D', false}), &x.typ);
  neu(1, regel({6, 59, 6, 'H', 'D', false}), nullptr, &x.satzlaenge);
  neu(1, regel({6, 78, 2, 'H', 'D', false}), nullptr, &x.sekundaer);
  neu(1, regel({12, 20, 60, 'M', 'D', true, 'A', "", 83, 84}), &x.ziel);
  neu(1, regel({14, 20, 8, 'M', 'D', true, 'G', "", 87, 88}, false), &x.zielname);
  neu(1, regel({18, 31, 20, 'B', 'N', true, 'A', "", 0, 89}), nullptr, nullptr, kStil, "&Kopieren");
  /* mask 5 */
  neu(2, regel({4, 18, 8, 'M', 'D', true, 'G', "", 80, 90}, false), &x.name);
  neu(2, regel({8, 31, 20, 'B', 'N', true, 'A', "", 0, 91}), nullptr, nullptr, kStil, "&Reorganisieren");
  /* mask 6 */
  neu(3, regel({4, 18, 8, 'M', 'D', true, 'G', "", 80, 90}, false), &x.name);
  /* a Linux path is longer than the 30 columns the field shows: an edit
  ** control that takes 255 characters and scrolls */
  neu(3, regel({6, 44, 30, 'E', 'D', true, 'A', "", 92, 93}), &x.dbase, nullptr, kPfadfeld);
  neu(3, regel({10, 31, 20, 'B', 'N', true, 'A', "", 0, 95}), nullptr, nullptr, kStil, "&Einlesen");
  const char* const titel[4] = {"Drucken Datei-Beschreibung", "Kopieren Datei-Beschreibung",
                                "Reorganisieren Datei-Beschreibung", "Einlesen DBASE-Datei-Beschreibung"};
  const zshell::MaskenText* texte[4] = {kT3, kT4, kT5, kT6};
  const int anzahl[4] = {6, 8, 1, 2};
  for (int k = 0; k < 4; ++k) {
    zshell::MaskenDef md{0, 80, 0, 0, titel[k]};
    md.macro_vor = 3;
    md.texte = texte[k];
    md.texte_anzahl = anzahl[k];
    md.felder = felder[k].data();
    md.felder_anzahl = static_cast<int>(felder[k].size());
    masken.push_back(md);
  }
  return masken.data();
}

void aktionen_variablen() {
  Datv& x = d();
  x.ausgabe = __minit(43, 1);
  x.quelle = __minit(60, 1);
  x.ziel = __minit(60, 1);
  x.zielname = __minit(8, 1);
  x.dbase = __minit(255, 1);
}

void erledigt_zeigen() {
  if (g_erledigt.empty()) return;
  std::string t = g_erledigt;
  g_erledigt.clear();
  __mess(t.data());
}

const zshell::MacroEintrag kAktionsMacros[] = {
    {80, macro80_name_vor},        {81, macro81_name_nach},       {82, macro82_drucken},
    {83, macro83_verzeichnis_vor}, {84, macro84_verzeichnis_nach}, {85, macro85_ordner},
    {86, macro86_ordner_historie}, {87, macro87_zielname_vor},    {88, macro88_zielname_nach},
    {89, macro89_kopieren},        {90, macro90_name_nach},       {91, macro91_reorganisieren},
    {92, macro92_dbase_vor},       {93, macro93_dbase_nach},      {94, macro94_dbase_dialog},
    {95, macro95_einlesen},
};
const int kAktionsMacrosAnzahl = static_cast<int>(std::size(kAktionsMacros));

}  // namespace zdatv
