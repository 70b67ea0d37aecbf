/*
** progmacv: the macro library management (progmacv.h). The frame of the
** module: the command table, the masks, the key bar, the caption, the
** working-directory line, the selection pattern, the name fields with
** their lists and histories, and the commands of the editor choice,
** deleting, the table of contents and renaming.
**
** Macros: 1 the shared defaults, 2 the command choice, 3 the
** working-directory line, 4/5 the editor choice's name field, 18 the
** pattern normalised, 27/28 deleting by pattern, 29/30 the table of
** contents, 31-35 renaming, 47 nothing, 48 the key bar reset, 49 ESC, 50/51
** the change of the working directory, 52 the caption, 53-61 the keys of
** the name and pattern fields, 65 the pattern match of the contents list,
** 67 the text buffer cleared, 68-72 the program-name fields and the
** program history, 84 the pattern fields' keys, 96 a contents line edited,
** 112 the help page, 113 the mask redrawn, 114 and 117 history entries
** deleted, 115 the macro-name check, 116 the program list, 118 the
** program-name check. The commands of printing, copying, reorganising,
** searching and the unused macros have their masks here; their macros
** come with those commands.
*/
#include "workbench/macroedit/progmacv.h"
#include "workbench/macroedit/verwaltung.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/macroedit/referenzen.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/programmliste.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace zedit {

using zshell::Modul;
using zshell::ohne_blanks;
using zshell::ohne_blanks_hinten;

/* ================================================================ the selection pattern */

std::string muster_normalisieren(std::string muster) {
  for (size_t p; (p = muster.find("**")) != std::string::npos;) muster.erase(p, 1);
  muster = ohne_blanks_hinten(muster);
  if (muster.empty()) muster = "*";
  return muster;
}

std::string muster_praefix(const std::string& muster) { return muster.substr(0, muster.find('*')); }

bool muster_pruefen(const std::string& muster_feld, const std::string& name_feld) {
  const std::string muster = ohne_blanks_hinten(muster_feld);
  const std::string name = ohne_blanks_hinten(name_feld);
  if (muster == "*") return true;
  const size_t letzter = muster.rfind('*');
  if (letzter == std::string::npos) return muster == name;
  /* the pieces before the last star, in order */
  size_t ab = 0, stueck_anfang = 0;
  while (stueck_anfang < letzter) {
    const size_t stern = muster.find('*', stueck_anfang);
    const std::string stueck = muster.substr(stueck_anfang, stern - stueck_anfang);
    stueck_anfang = stern + 1;
    if (ohne_blanks(stueck).empty()) continue;
    const size_t p = name.find(stueck, ab);
    if (p == std::string::npos) return false;
    ab = p + stueck.size();
  }
  /* the text behind the last star ends the name */
  const std::string ende = muster.substr(letzter + 1);
  return name.size() >= ende.size() && name.compare(name.size() - ende.size(), ende.size(), ende) == 0;
}

Macroverwaltung& macroverwaltung() {
  static Macroverwaltung v;
  return v;
}

namespace verwaltung {

Macroverwaltung& v() { return macroverwaltung(); }
zshell::Werkbank& w() { return zshell::werkbank(); }

Maskenvariablen g_mv;

int g_pfad_anfrage = 0; /* F11 asked for the change of the working directory */
int g_alle = 0;         /* "A&lle": every further match without a question */
int g_liste_leer = 0;   /* the contents list showed a line */

/* The caption titles of the command table; mask 11 has none. */
struct Befehl {
  int funktion, maske;
  const char* hilfe;
  const char* titel;
};
// clang-format off
const Befehl kBefehle[] = {
    {21, 1, "KAP_2A\\009_Macro___Verwaltung.html", " Fullscreen-Editor"},
    {221, 2, "KAP_2A\\011_Drucken_Macros.html", " Drucken Macro-Auswahl"},
    {222, 3, "KAP_2A\\013_Drucken_Macro_Referenzliste.html", " Drucken Macro-Referenzliste"},
    {223, 4, "KAP_2A\\014_Drucken_alle_Macros_eines_Programms.html", " Drucken alle Macros eines Programms"},
    {23, 5, "KAP_2A\\015_Kopieren_Macros.html", " Kopieren Macros"},
    {24, 7, "KAP_2A\\016_Reorganisieren_Macro_Bibliothek.html", " Reorganisieren Macro-Bibliothek"},
    {25, 8, "KAP_2A\\017_L_schen_Macros.html", OEM(" Löschen Macros")},
    {26, 9, "KAP_2A\\018_Macro_Inhaltsverzeichnis.html", " Macro-Inhaltsverzeichnis"},
    {27, 10, "KAP_2A\\019__ndern_Macro_Name.html", OEM(" Ändern Macro-Name")},
    {28, 12, "KAP_2A\\020_Suchen_in_Macros.html", " Suchen in Macros"},
    {29, 13, "KAP_2A\\021_L_schen_unbenutzte_Macros.html", OEM(" Löschen unbenutzte Macros")},
};
// clang-format on

/* ------------------------------------------------------------ helpers */

void taste(Modul& m, int n, int macro, const char* text) { __onfu(n, m.funkma, m.funkte, macro, const_cast<char*>(text)); }
void taste_weg(Modul& m, int n) { __onfu(n, m.funkma, m.funkte, -1, const_cast<char*>("")); }

/* The input stays in the current field. */
void bleiben(Modul& m) { zshell::feld_bleibt(m); }

/* The input goes back to the first field of the mask. */
void zum_ersten_feld(Modul& m) {
  m.fenr = 1;
  m.sprung = 1;
}

void weiter_mit_return() { __puff3(0, e_ret->p); }

std::string feld(STRING s) { return ohne_blanks(zshell::text(s)); }

/* The field at position fenr of the current mask shown again. */
void feld_zeigen(Modul& m) { __hanzg(m.fenr); }

std::string arbeitsverzeichnis() {
  std::string d = ohne_blanks_hinten(zshell::parameter(zshell::par::arbeitsverzeichnis));
  return d.empty() ? std::string(".") : d;
}

/* The module's library for its changes, opened on first use in the
** working directory; closed when the module ends. */
std::unique_ptr<zdesc::MacroLibrary> g_bibliothek;

zdesc::MacroLibrary* bibliothek() {
  zdesc::MacroError err;
  zdesc::MacroLibrary* b = bibliothek_oeffnen(g_bibliothek, arbeitsverzeichnis(), kEigeneDatei, &err);
  if (!b && !err.text.empty()) zshell::fehlermeldung(err.text);
  return b;
}

void bibliothek_schliessen() {
  if (g_bibliothek) zdesc::macrolib_close(*g_bibliothek);
  g_bibliothek.reset();
}

/* The names of the directory that begin with the prefix, in name order
** (the walk of the pattern commands). */
std::vector<std::string> namen_ab(const std::string& praefix) {
  std::vector<std::string> namen;
  zdesc::MacroLibrary* b = bibliothek();
  if (!b) return namen;
  std::vector<zdesc::MacroEntry> alle;
  if (!zdesc::macro_names(*b, &alle).ok()) return namen;
  auto it = std::lower_bound(alle.begin(), alle.end(), praefix,
                             [](const zdesc::MacroEntry& e, const std::string& p) { return e.name < p; });
  for (; it != alle.end() && it->name.compare(0, praefix.size(), praefix) == 0; ++it) namen.push_back(it->name);
  return namen;
}

/* Whether the macro is there: one that another workstation edits is, and
** is not waited for. */
bool macro_vorhanden(const std::string& name) {
  zdesc::MacroLibrary* b = bibliothek();
  zdesc::MacroEntry e;
  const zdesc::NoLockWait sofort;
  const zdesc::Status st = b ? zdesc::macro_lookup(*b, name, &e) : zdesc::Status{1071, 902};
  return st.ok() || st.locked();
}

/* The lock of a macro the command is going to change, taken before
** anything else: false, with the box "Der Macro ist gesperrt", when
** another workstation edits it. */
bool macro_sperren(const std::string& name) {
  zdesc::MacroLibrary* b = bibliothek();
  zdesc::MacroError err;
  return b && zdesc::macro_hold(*b, name, &err) == 0;
}

/* ================================================================ the frame's macros */

void macro1_vorgaben(Modul&) { zshell::gemeinsame_vorgaben(); }

void macro2_befehl(Modul& m) {
  if (zshell::macro_rufen(m, 48)) return;
  zshell::ereignis_binden(m, 139, 47);
  taste(m, 23, 49, OEM("Rücksprung"));
  for (const Befehl& b : kBefehle) {
    if (b.funktion != w().menuewahl) continue;
    v().hilfeseite = b.hilfe;
    m.mnr = b.maske;
    m.fenr = 1;
    return;
  }
  __errmes("Nicht implementiert");
  m.sprung = 1;
  m.mnr = 0;
}

/* The working directory in row 1 and F11 / a click on it to change it. */
void macro3_verzeichniszeile(Modul& m) {
  __color2(colu1, colu2);
  __cur2(1, 2, -1);
  zshell::drucken(arbeitsverzeichnis());
  __color2(coln1, coln2);
  taste(m, 11, 50, OEM("@g_pfad.ico,Ändern Arbeitsverzeichnis"));
  zshell::ereignis_binden(m, 132, 51);
}

void macro47_nichts(Modul&) {}

void macro48_tastenleiste(Modul& m) {
  zshell::standard_tasten(m, 112, 113);
}

void macro49_ruecksprung(Modul& m) {
  if (m.fenr < 2) {
    m.sprung = 1;
    m.mnr = 0;
    return;
  }
  zum_ersten_feld(m);
}

void macro50_f11(Modul& m) {
  g_pfad_anfrage = 1;
  if (zshell::macro_rufen(m, 51)) return;
  g_pfad_anfrage = 0;
}

/* The change of the working directory: F11, or a click on the line. */
void macro51_maus(Modul& m) {
  const std::string d = arbeitsverzeichnis();
  const int breite = static_cast<int>(d.size());
  const bool getroffen = mouse_y == 1 && mouse_x > 1 && mouse_x <= breite + 1;
  if (wtiefe > 0 || !(g_pfad_anfrage == 1 || getroffen)) return;
  g_pfad_anfrage = 0;
  taste_weg(m, 11);
  wy = 4;
  wx = 2;
  bibliothek_schliessen();
  kopie_schliessen();
  if (zshell::programm_rufen(m, "progpfad")) return;
  zshell::dform(m);
  if (zshell::macro_rufen(m, 3)) return;
  zum_ersten_feld(m);
}

void macro52_ueberschrift(Modul& m) {
  for (const Befehl& b : kBefehle) {
    if (b.maske != m.mnr) continue;
    const std::string t = w().titel + b.titel;
    __gr_header(const_cast<char*>(t.c_str()));
  }
}

/* ------------------------------------------------------------ macro-name fields */

/* The field that takes a chosen name: the macro name in masks 1 and 10,
** the pattern in the masks with an "Auswahl" field. */
STRING ziel_feld(Modul& m) { return m.mnr == 1 || m.mnr == 10 ? v().macro_name : v().muster; }

/* A chosen name into the field: the field is entered anew (so that its
** editor starts from the variable) and left with the queued RETURN. */
void name_gewaehlt(Modul& m, STRING ziel, const std::string& name) {
  zshell::fest_setzen(ziel, name);
  feld_zeigen(m);
  weiter_mit_return();
  m.sprung = 1;
}

/* F2: the macro list (with the "Löschen Macro" button on a name field). */
void macro53_waehlen(Modul& m) {
  STRING ziel = ziel_feld(m);
  w().dialog_status = ziel == v().macro_name ? 1 : 0;
  const int r = zshell::macros_auswahl(feld(ziel));
  w().dialog_status = 0;
  if (r != 1) return bleiben(m);
  name_gewaehlt(m, ziel, ohne_blanks(zshell::text(zshell::feldvariablen(kDirDatei)[1])));
}

/* F3, F4: the next or previous name of the directory. */
void blaettern(Modul& m, bool vor) {
  zdesc::MacroLibrary* b = bibliothek();
  std::vector<zdesc::MacroEntry> alle;
  if (!b || !zdesc::macro_names(*b, &alle).ok()) return;
  const std::string jetzt = feld(v().macro_name);
  const zdesc::MacroEntry* treffer = nullptr;
  if (vor) {
    for (const auto& e : alle) {
      if (e.name > jetzt) {
        treffer = &e;
        break;
      }
    }
  } else {
    for (auto it = alle.rbegin(); it != alle.rend(); ++it) {
      if (it->name < jetzt) {
        treffer = &*it;
        break;
      }
    }
  }
  if (!treffer) {
    __bell();
    return;
  }
  zshell::fest_setzen(v().macro_name, treffer->name);
  feld_zeigen(m);
}
void macro54_vor(Modul& m) { blaettern(m, true); }
void macro56_zurueck(Modul& m) { blaettern(m, false); }

/* The macro history (shared with the editor) as a list; the chosen entry
** goes into the field. */
void macro57_historie(Modul& m) {
  std::string& (*eintrag)(int) = [](int i) -> std::string& { return editorprogramm().historie[i]; };
  const int k = zshell::liste_waehlen(m, "Macros (Historie)", "Keine Historie-Macros vorhanden", eintrag,
                                      kMacroHistorie, zshell::macrohistorie_form(false), 114);
  if (k == 0) return bleiben(m);
  name_gewaehlt(m, ziel_feld(m), ohne_blanks(eintrag(k)));
}

void macro58_editieren(Modul&) { __puff3(0, e_curu->p); }

void macro60_muster_waehlen(Modul& m) { macro53_waehlen(m); }
void macro61_muster_historie(Modul& m) { macro57_historie(m); }

/* The keys of a macro-name field (masks 1 and 10). */
void namenstasten(Modul& m, bool editor) {
  taste(m, 2, 53, "@g_auswm.ico,Auswahl Macros");
  taste(m, 3, 54, OEM("@f3.ico,Blättern vorwärts"));
  taste(m, 4, 56, OEM("@f4.ico,Blättern rückwärts"));
  if (editor) taste(m, 5, 55, OEM("@g_loem.ico,Löschen Macro"));
  taste(m, 7, 57, "@g_histm.ico,Auswahl Macros (Historie)");
  if (editor) taste(m, 10, 58, "@g_edit.ico,Editieren Macro");
  __anzeig_icons(0);
}

/* A pending cursor column: the field editor of the run time starts every
** field at its first column and takes no other start, so the column stays
** recorded for the next field that can use it. */
void cursor_anwenden() {}

/* The pattern fields' F2 and F7 (macro 84). */
void macro84_auswahltasten(Modul& m) {
  taste(m, 2, 60, "@g_auswm.ico,Auswahl Macros");
  taste(m, 7, 61, "@g_histm.ico,Auswahl Macros (Historie)");
  __anzeig_icons(0);
}

/* Macro 18: the pattern normalised and shown. */
void macro18_normalisieren(Modul& m) {
  zshell::fest_setzen(v().muster, muster_normalisieren(zshell::text(v().muster)));
  feld_zeigen(m);
}

/* Macro 67: the text buffer of the read macro emptied. */
void macro67_textpuffer(Modul&) {}

/* ------------------------------------------------------------ checks */

/* Macro 115: only A-Z, 0-9 and "." in a macro name; at the first other
** character its column is the field's next start. */
bool macroname_pruefen(Modul& m, STRING feldvar) {
  const int p = zdesc::macro_name_fault(zshell::text(feldvar));
  if (p == 0) return true;
  zshell::fehlermeldung(OEM("Unzulässiges Zeichen in Macroname"));
  v().cursor_spalte = p;
  bleiben(m);
  return false;
}
void macro115_macroname(Modul& m) { macroname_pruefen(m, v().macro_name); }

/* Macro 59: an empty name opens the list; then the check. False: the
** input stays in the field. */
bool macro_uebernehmen(Modul& m) {
  if (feld(v().macro_name).empty()) {
    macro53_waehlen(m);
    if (m.sprung == 1 || feld(v().macro_name).empty()) {
      bleiben(m);
      return false;
    }
  }
  return macroname_pruefen(m, v().macro_name);
}

/* Macro 118: the program-name check; an empty name opens the program list. */
bool programmname_pruefen(Modul& m);

/* ================================================================ commands */

/* Macro 5: the editor for the macro of the field. */
void macro_editieren(Modul& m) {
  if (!macro_uebernehmen(m)) return;
  Editorprogramm& e = editorprogramm();
  e.macro_name = feld(v().macro_name);
  e.startzeile = e.startspalte = 1;
  e.designer = 0;
  e.suchmodus = 0;
  bibliothek_schliessen();
  if (zshell::programm_rufen(m, "progfull")) return;
  bibliothek_schliessen();
  verzeichnis_neu_oeffnen();
  m.fenr = 1;
  m.sprung = 1;
}

void macro4_name_vor(Modul& m) {
  for (int n : {52, 48}) {
    if (zshell::macro_rufen(m, n)) return;
  }
  namenstasten(m, true);
  cursor_anwenden();
}
void macro5_name_nach(Modul& m) { macro_editieren(m); }

/* Macro 55 (F5 in mask 1): one macro deleted after two questions. */
void macro55_loeschen(Modul& m) {
  const std::string name = feld(v().macro_name);
  if (!macro_vorhanden(name)) {
    zshell::fehlermeldung("Macro " + name + " nicht vorhanden");
    return;
  }
  if (!macro_sperren(name)) return;
  if (zshell::meldung(2, "Soll der Macro " + name + OEM(" gelöscht werden ? ")) != "J") return;
  if (zshell::meldung(2, "Soll der Macro " + name + OEM(" wirklich gelöscht werden ? ")) != "J") return;
  zshell::hinweis(OEM("Macro wird gelöscht"));
  zdesc::MacroError err;
  zdesc::MacroLibrary* b = bibliothek();
  const bool geloescht = b && zdesc::macro_delete(*b, name, &err) == 0;
  __wclose(1);
  bibliothek_schliessen();
  verzeichnis_neu_oeffnen();
  /* the message line says what was done */
  if (geloescht) __mess(("Macro " + name + OEM(" wurde gelöscht.")).c_str());
  (void)m;
}

/* Mask 8: entering the pattern; the button deletes the matches. */
void macro27_muster_vor(Modul& m) {
  for (int n : {52, 48}) {
    if (zshell::macro_rufen(m, n)) return;
  }
  macro84_auswahltasten(m);
}

void macro28_macros_loeschen(Modul& m) {
  if (zshell::macro_rufen(m, 18)) return;
  const std::string muster = ohne_blanks_hinten(zshell::text(v().muster));
  const std::vector<std::string> namen = namen_ab(muster_praefix(muster));
  if (namen.empty()) {
    zshell::fehlermeldung("Keine Macros gefunden");
    return bleiben(m);
  }
  zdesc::MacroLibrary* b = bibliothek();
  g_alle = 0;
  /* the macros to delete, each locked before its question (one another
  ** workstation edits is named and stays), then deleted all at once */
  std::vector<zdesc::MacroChange> weg;
  for (const std::string& name : namen) {
    if (!muster_pruefen(muster, name)) continue;
    if (!macro_sperren(name)) continue;
    if (g_alle == 0) {
      const std::string a = zshell::meldung(5, "Macro " + name + OEM(" löschen ? "));
      if (a == "L") {
        g_alle = 1;
      } else if (a != "J") {
        if (a == "N") continue;
        break;
      }
    }
    zdesc::MacroChange c;
    c.kind = zdesc::MacroChange::kRemove;
    c.name = name;
    weg.push_back(c);
  }
  zdesc::MacroError err;
  const int geloescht = b && !weg.empty() && zdesc::macro_change_whole(*b, weg, &err) == 0 ? static_cast<int>(weg.size()) : 0;
  bibliothek_schliessen();
  verzeichnis_neu_oeffnen();
  /* the message line says what was done */
  const std::string wie = geloescht == 0   ? std::string("Kein Macro")
                          : geloescht == 1 ? std::string("1 Macro")
                                           : std::to_string(geloescht) + " Macros";
  __mess((wie + OEM(" gelöscht")).c_str());
  zum_ersten_feld(m);
}

/* Mask 9: the table of contents of the names that match the pattern. */
void macro29_inhalt_vor(Modul& m) {
  for (int n : {52, 48}) {
    if (zshell::macro_rufen(m, n)) return;
  }
}

/* SELECT of the contents list: only the names that match are listed. */
void macro65_muster(Modul&) {
  if (!muster_pruefen(zshell::text(v().muster), zshell::text(zshell::feldvariablen(kDirDatei)[1]))) sel_antwort = 0;
  else g_liste_leer = 0;
}

void macro30_inhalt(Modul& m) {
  if (zshell::macro_rufen(m, 18)) return;
  const std::string muster = ohne_blanks_hinten(zshell::text(v().muster));
  const std::string praefix = muster_praefix(muster);
  zshell::gdinit(kDirDatei);
  zshell::fest_setzen(zshell::feldvariablen(kDirDatei)[1], praefix);
  wy = 3;
  wx = 24;
  zshell::ereignis_binden(m, 93, 65);
  zshell::ereignis_binden(m, 137, 96);
  g_liste_leer = 1;
  int r = 0;
  {
    zshell::Zwischenwerte z;
    const std::string titel = "\"" + muster + "\"";
    r = __sel(&m.sprung, m.r.macros, 1, 0, -1, 1, kDirDatei, zshell::feldvariablen(kDirDatei), 0,
              static_cast<int>(praefix.size()), __konst(titel.c_str()), __konst(""), 0, __konst(""), 4, 3,
              const_cast<char*>(","), __konst(""), 1, 0, 0, -2, " ", 0, 1, -1, 34, 0);
  }
  zshell::ereignis_loesen(93);
  zshell::ereignis_loesen(137);
  if (r == -1 || g_liste_leer == 1) zshell::fehlermeldung("Keine Macros gefunden");
  bleiben(m);
}

/* Enter in the contents list: the macro of the line in the editor. */
void macro96_inhalt_editieren(Modul& m) {
  __rdsel(&m.sprung);
  if (ok1 != 0) {
    __errmes(("Fehler " + std::to_string(ok1) + " " + std::to_string(ok2) + " bei READSELECT ZOLMMLIB").c_str());
    return;
  }
  zshell::fest_setzen(v().macro_name, ohne_blanks(zshell::text(zshell::feldvariablen(kDirDatei)[1])));
  if (sel_aktiv != 0) endselect = 1;
  macro_editieren(m);
}

/* Mask 10: renaming. */
void macro31_name_vor(Modul& m) {
  for (int n : {52, 48}) {
    if (zshell::macro_rufen(m, n)) return;
  }
  namenstasten(m, false);
  cursor_anwenden();
}

void macro32_name_nach(Modul& m) {
  if (!macro_uebernehmen(m)) return;
  const std::string name = feld(v().macro_name);
  if (!macro_vorhanden(name)) {
    zshell::fehlermeldung("Macro nicht vorhanden: " + name);
    bleiben(m);
  }
}

void macro33_neu_vor(Modul& m) {
  taste_weg(m, 2);
  taste_weg(m, 7);
  __anzeig_icons(0);
  cursor_anwenden();
  if (feld(v().neuer_name).empty()) {
    zshell::fest_setzen(v().neuer_name, feld(v().macro_name));
    feld_zeigen(m);
  }
}

bool neuen_namen_pruefen(Modul& m) {
  const std::string neu = feld(v().neuer_name);
  if (neu.empty()) {
    __bell();
    bleiben(m);
    return false;
  }
  if (!macroname_pruefen(m, v().neuer_name)) return false;
  if (macro_vorhanden(neu)) {
    zshell::fehlermeldung("Der Macro " + neu + " existiert bereits");
    bleiben(m);
    return false;
  }
  return true;
}
void macro34_neu_nach(Modul& m) { neuen_namen_pruefen(m); }

/* The button "Ä&ndern": the directory record under the new name (written
** before the old one is deleted, macrofile.h). */
void macro35_umbenennen(Modul& m) {
  const std::string alt = feld(v().macro_name), neu = feld(v().neuer_name);
  if (!macro_sperren(alt)) return zum_ersten_feld(m);
  if (!neuen_namen_pruefen(m)) return;
  zshell::hinweis(OEM("Macroname wird geändert"));
  zdesc::MacroError err;
  zdesc::MacroLibrary* b = bibliothek();
  const int r = b ? zdesc::macro_rename(*b, alt, neu, &err) : 1;
  __wclose(1);
  if (r != 0 && err.code == 1051 && err.op != "LOCKED") zshell::fehlermeldung("Macro nicht vorhanden: " + alt);
  else if (r != 0 && err.op == "EXISTS") zshell::fehlermeldung(err.text);
  bibliothek_schliessen();
  verzeichnis_neu_oeffnen();
  /* the message line says what was done */
  if (r == 0) __mess(("Macro " + alt + " umbenannt in " + neu).c_str());
  zum_ersten_feld(m);
}

/* ------------------------------------------------------------ program names */

/* Macro 72: the program description of the program name, opened through
** the module's own file number (closed again by beschreibung_schliessen). */

bool programmbeschreibung_oeffnen() {
  if (zdesc::lib_is_open(kBeschreibung)) zdesc::lib_close(kBeschreibung);
  std::string name = feld(v().programm_name);
  if (name.empty()) return false;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  zdesc::OpenOptions o;
  o.create = false;
  o.write = false;
  o.physical = name;
  return zdesc::lib_open(kBeschreibung, *zdesc::library_def(zdesc::kZOLMPRGM), arbeitsverzeichnis() + "/", o).ok();
}

void beschreibung_schliessen() {
  if (zdesc::lib_is_open(kBeschreibung)) zdesc::lib_close(kBeschreibung);
}

/* The text of the program head ("PB"), empty when it is missing. */
std::string programmkopf() {
  std::string t;
  if (!zdesc::prog_value(kBeschreibung, 0, "PB", &t).ok()) t.clear();
  return ohne_blanks_hinten(t);
}

/* ------------------------------------------------------------ the program list */

/* The "PB" text of a program's description, opened through the program
** name field (put back afterwards). */
std::string listenbeschreibung(const std::string& name) {
  const std::string gemerkt = zshell::text(v().programm_name);
  zshell::fest_setzen(v().programm_name, name);
  const std::string text = programmbeschreibung_oeffnen() ? programmkopf() : std::string();
  beschreibung_schliessen();
  zshell::fest_setzen(v().programm_name, gemerkt);
  return text;
}

/* The module's program list: macros 135 and 136, the window at line 2. */
const zshell::ProgrammlistenArt kListe = {135, 136, 0, listenbeschreibung};

/* Macro 135 (cursor and page keys): the descriptions of the visible lines. */
void macro135_beschreibungen(Modul&) { zshell::programmliste_zeilen(); }

/* Macro 136: a character typed in the list. */
void macro136_tippen(Modul&) { zshell::programmliste_tippen(); }

/* Macro 116: the program list of the working directory (or of another
** folder); the chosen program becomes the program name. False when none
** was chosen. */
bool programm_auswahl(Modul& m, const std::string& ordner) {
  int gelesen = 0;
  if (ordner.empty()) {
    gelesen = zshell::programmliste_lesen();
  } else {
    /* the lister reads the working directory: the folder stands there
    ** while the names are read */
    std::string& ad = zshell::parameter(zshell::par::arbeitsverzeichnis);
    const std::string gemerkt = ad;
    ad = ordner;
    gelesen = zshell::programmliste_lesen();
    ad = gemerkt;
  }
  if (gelesen == 0) {
    bleiben(m);
    return false;
  }
  wy = 2;
  wx = 0;
  const std::string gewaehlt = zshell::programmliste_zeigen(m, feld(v().programm_name), kListe);
  if (gewaehlt.empty()) return false;
  zshell::fest_setzen(v().programm_name, gewaehlt);
  return true;
}
void macro116_programme(Modul& m) { programm_auswahl(m, ""); }

void macro68_programm_waehlen(Modul& m) {
  if (!programm_auswahl(m, "")) return bleiben(m);
  name_gewaehlt(m, v().programm_name, zshell::text(v().programm_name));
}

bool programmname_pruefen(Modul& m) {
  if (!zshell::programmname_erlaubt(feld(v().programm_name))) {
    zshell::fehlermeldung("Programmname darf nicht mit ZOLM beginnen");
    bleiben(m);
    return false;
  }
  if (feld(v().programm_name).empty()) programm_auswahl(m, "");
  if (feld(v().programm_name).empty()) {
    __bell();
    bleiben(m);
    return false;
  }
  feld_zeigen(m);
  return true;
}
void macro118_programmname(Modul& m) { programmname_pruefen(m); }

/* Macro 70: the name checked and its description present. */
void macro70_programm_pruefen(Modul& m) {
  if (!programmname_pruefen(m)) return;
  std::string name = feld(v().programm_name);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string pfad = arbeitsverzeichnis();
  if (pfad.back() != '/' && pfad.back() != '\\') pfad += '/';
  if (zshell::pgm_vorhanden(pfad + name) != 0) {
    zshell::fehlermeldung("Programm " + pfad + name + " nicht vorhanden");
    return bleiben(m);
  }
  taste_weg(m, 2);
}

/* Macro 69: the program history with the descriptions of its programs. */
void macro69_programm_historie(Modul& m) {
  const std::string name = zshell::programm_historie_waehlen(m, 117, listenbeschreibung);
  if (name.empty()) return bleiben(m);
  name_gewaehlt(m, v().programm_name, name);
}

/* The keys of a program-name field (masks 3, 4 and 12). */
void programmtasten(Modul& m) {
  taste(m, 2, 68, "@g_auswp.ico,Auswahl Programme");
  taste(m, 7, 69, "@g_histp.ico,Auswahl Programme (Historie)");
  __anzeig_icons(0);
}

/* Macro 9: entering the program name of masks 3 and 4. */
void macro9_programm_vor(Modul& m) {
  for (int n : {52, 48}) {
    if (zshell::macro_rufen(m, n)) return;
  }
  beschreibung_schliessen();
  programmtasten(m);
}

/* Macro 10: the program name is required in masks 3 and 4; a sound one
** goes to the top of the program history. */
void macro10_programm_nach(Modul& m) {
  if (feld(v().programm_name).empty()) return bleiben(m);
  if (zshell::macro_rufen(m, 70)) return;
  taste(m, 23, 49, OEM("Rücksprung"));
  zshell::macro_rufen(m, 71);
}

/* Macros 36, 37: the program name of mask 12, which may stay empty. */
void macro36_programm_vor(Modul& m) {
  for (int n : {52, 48}) {
    if (zshell::macro_rufen(m, n)) return;
  }
  bibliothek_schliessen();
  programmtasten(m);
}
void macro37_programm_nach(Modul& m) {
  if (feld(v().programm_name).empty()) return;
  zshell::macro_rufen(m, 70);
}

void macro71_historie_eintragen(Modul&) { zshell::programm_historie_vorne(zshell::text(v().programm_name)); }
void macro72_beschreibung(Modul&) { programmbeschreibung_oeffnen(); }

/* ------------------------------------------------------------ cross reference */

/* Macro 102: an ESC waiting in the key queue (taken out without waiting)
** asks whether to cancel. Other keys stay queued for the boxes and masks
** the run opens later, so keys typed ahead are not lost. */
void macro102_abbruch_pruefen(Modul&) {
  v().abbruchflag = 0;
  if (__abbruch_taste() != 1) return;
  if (zshell::meldung(2, "Abbrechen ? ") != "J") return;
  v().abbruchflag = 1;
  if (wtiefe > 0) __wclose(1);
  __mess("");
}

/* Macro 73: the macros of the program named in the program-name field
** (its description opened by macro 72), into macroliste. A run that
** stops early leaves the list marked incomplete and the input in the
** field. */
void macro73_referenzen_sammeln(Modul& m) {
  Macroverwaltung& x = v();
  x.macroliste.clear();
  x.macroliste_vollstaendig = false;
  const bool still = w().menuewahl == 29;
  zdesc::MacroLibrary* b = bibliothek();
  if (!b || !programmbeschreibung_oeffnen()) {
    beschreibung_schliessen();
    return;
  }
  const int vorher = wtiefe;
  if (!still) zshell::hinweis("Macros von " + feld(x.programm_name) + " werden gelesen ...");
  Referenzaufrufe a;
  a.abbrechen = [&m] {
    macro102_abbruch_pruefen(m);
    return v().abbruchflag == 1;
  };
  a.fehlt = [still](const std::string& name) {
    if (!still) zshell::fehlermeldung("Macro " + name + " nicht vorhanden");
  };
  Referenzlauf lauf;
  const int r = referenzen_sammeln(kBeschreibung, *b, &lauf, a);
  beschreibung_schliessen();
  while (wtiefe > vorher) __wclose(1);
  x.macroliste = lauf.macroliste;
  x.macroliste_vollstaendig = r == 0 && lauf.vollstaendig;
  if (x.referenzdatei != 0 && r == 0 && referenzen_schreiben(x.referenzdatei, lauf) != 0) {
    zshell::dateifehler("WRITE zolmref");
    zum_ersten_feld(m);
    return;
  }
  if (!lauf.fehler.empty()) {
    zshell::fehlermeldung(lauf.fehler);
    zum_ersten_feld(m);
  } else if (r != 0) {
    bleiben(m);
  }
}

/* ------------------------------------------------------------ history entries deleted */

void macro114_macro_historie_loeschen(Modul& m) {
  zshell::historieneintrag_loeschen(m, [](int i) -> std::string& { return editorprogramm().historie[i]; },
                                    kMacroHistorie, false);
}

void macro117_programm_historie_loeschen(Modul& m) {
  zshell::historieneintrag_loeschen(m, programm_historie, kProgrammHistorie, true);
}

/* ------------------------------------------------------------ key bar */

void macro112_hilfe(Modul&) { zshell::hilfeseite_oeffnen(v().hilfeseite); }

void macro113_auffrischen(Modul& m) {
  m.akt_mnr = 0;
  zshell::dform(m);
}

/* ================================================================ the masks */

/* A field descriptor: row, column, length, kind (M text, B button, C
** check box, L combo box), display attribute, case (G, A), special
** characters allowed, changeable, the macros before and after. */
std::string beschreibung(int zeile, int spalte, int laenge, char art, char attribut, char fall, bool sonder,
                         bool aenderbar, int vor, int nach) {
  char kopf[96];
  std::snprintf(kopf, sizeof kopf, "%02d%02d%03d00 N%c%c%cI%c%c%11sN%03d%03dA00%14s%03d", zeile, std::min(spalte, 99),
                laenge, art, attribut, aenderbar ? 'J' : 'N', fall, sonder ? 'J' : 'N', "", vor, nach, "", spalte);
  return std::string(kopf) + std::string(static_cast<size_t>(laenge), '&');
}

std::string text_feld(int z, int s, int l, char fall, int vor, int nach, bool sonder = true, bool aenderbar = true) {
  return beschreibung(z, s, l, 'M', 'D', fall, sonder, aenderbar, vor, nach);
}
std::string knopf(int z, int s, int l, int vor, int nach, char attribut = 'D') {
  return beschreibung(z, s, l, 'B', attribut, 'A', true, true, vor, nach);
}

const char* const kStil1 = "ZOLM_TYPE_01;;;;J;;L;A;";
const char* const kStil2 = "ZOLM_TYPE_02;;;;J;;L;A;";
const char* const kStilKopieren = "ZOLM_TYPE_01;;;;J;J;L;A;";
const char* const kStilF12 = "ZOLM_TYPE_01;;;;J;J;L;A;;";

// clang-format off
const std::string kD[] = {
    /* 0 mask 1 */ text_feld(4, 18, 32, 'G', 4, 5),
    /* 1 mask 2 */ text_feld(4, 19, 32, 'G', 6, 7), text_feld(6, 19, 42, 'A', 0, 0), knopf(10, 31, 20, 0, 8),
    /* 4 mask 3 */ text_feld(4, 22, 8, 'G', 9, 10), text_feld(6, 22, 41, 'A', 0, 0), knopf(10, 31, 20, 0, 11),
    /* 7 mask 4 */ text_feld(4, 22, 8, 'G', 9, 10, false), text_feld(6, 22, 41, 'A', 0, 0), knopf(10, 31, 20, 0, 12),
    /* 10 mask 5 */ text_feld(4, 20, 60, 'A', 13, 14), text_feld(6, 20, 8, 'G', 15, 16, false),
    text_feld(8, 20, 32, 'G', 17, 18), text_feld(14, 20, 60, 'A', 19, 20), knopf(18, 31, 20, 0, 21),
    /* 15 mask 6 */ text_feld(2, 24, 32, 'G', 22, 0, true, false), text_feld(4, 24, 32, 'G', 0, 23),
    /* 17 mask 7 */ knopf(9, 32, 10, 24, 25, 'M'), knopf(9, 46, 10, 0, 26, 'M'),
    /* 19 mask 8 */ text_feld(4, 25, 32, 'G', 27, 0), knopf(8, 31, 20, 0, 28),
    /* 21 mask 9 */ text_feld(4, 14, 32, 'G', 29, 30),
    /* 22 mask 10 */ text_feld(4, 25, 32, 'G', 31, 32), text_feld(6, 25, 32, 'G', 33, 34), knopf(10, 31, 20, 0, 35),
    /* 25 mask 12 */ text_feld(4, 22, 8, 'G', 36, 37, false), text_feld(6, 22, 32, 'G', 38, 18),
    beschreibung(8, 22, 1, 'C', 'S', 'A', true, true, 0, 0), beschreibung(9, 22, 1, 'C', 'S', 'A', true, true, 0, 0),
    beschreibung(11, 22, 58, 'L', 'D', 'A', true, true, 39, 41),
    /* 30 mask 13 */ knopf(10, 25, 32, 43, 44),
    /* 31 mask 14 */ text_feld(4, 20, 58, 'A', 45, 46),
};

const zshell::MaskenText kT1[] = {{4, 3, "Macro-Name:"}};
const zshell::MaskenText kT2[] = {{4, 3, "Auswahl:"}, {6, 3, OEM("Ausgabegerät:")}, {6, 62, "(Leer = Drucker)"}};
const zshell::MaskenText kT3[] = {{4, 3, "Programm-Name:"}, {6, 3, OEM("Ausgabegerät:")}, {6, 64, "(Leer = Drucker)"}};
const zshell::MaskenText kT5[] = {{4, 3, "Laufwerk/Pfad:"}, {6, 3, "Programm-Name:"}, {8, 3, "Auswahl:"},
                                  {11, 12, "kopieren nach"}, {14, 3, "Laufwerk/Pfad:"}};
const zshell::MaskenText kT6[] = {{2, 2, "Macro-Name:"}, {4, 2, "Neuer Macro-Name:"}};
const zshell::MaskenText kT7[] = {{5, 3, "ACHTUNG:"}, {5, 19, OEM("Die Dateien zolmmlib.* müssen gesichert sein,")},
                                  {6, 19, OEM("da sie im Fehlerfall zerstört werden könnten.")},
                                  {9, 3, "Reorganisation starten ?"}};
const zshell::MaskenText kT8[] = {{4, 14, "Auswahl:"}};
const zshell::MaskenText kT9[] = {{4, 3, "Auswahl:"}};
const zshell::MaskenText kT10[] = {{4, 11, "Macro-Name:"}, {6, 11, "Neuer Name:"}};
const zshell::MaskenText kT12[] = {{4, 3, "Programm-Name:"}, {6, 3, "Auswahl:"}, {11, 3, "Suchen nach:"}};
const zshell::MaskenText kT13[] = {{5, 3, "Es werden alle Macros gesucht, die in keinem Programm verwendet werden."}};
const zshell::MaskenText kT14[] = {{2, 3, "Die unbenutzten Macros werden kopiert nach"}, {4, 3, "Laufwerk/Pfad:"}};

Macroverwaltung& mv = macroverwaltung();

const zshell::MaskenFeld kF1[] = {{kD[0].c_str(), &mv.macro_name}};
const zshell::MaskenFeld kF2[] = {{kD[1].c_str(), &mv.muster}, {kD[2].c_str(), &g_mv.ausgabe},
                                  {kD[3].c_str(), nullptr, nullptr, kStil1, nullptr, "Dr&ucken"}};
const zshell::MaskenFeld kF3[] = {{kD[4].c_str(), &mv.programm_name}, {kD[5].c_str(), &g_mv.ausgabe},
                                  {kD[6].c_str(), nullptr, nullptr, kStil1, nullptr, "Dr&ucken"}};
const zshell::MaskenFeld kF4[] = {{kD[7].c_str(), &mv.programm_name}, {kD[8].c_str(), &g_mv.ausgabe},
                                  {kD[9].c_str(), nullptr, nullptr, kStil1, nullptr, "Dr&ucken"}};
const zshell::MaskenFeld kF5[] = {{kD[10].c_str(), &g_mv.quelle}, {kD[11].c_str(), &mv.programm_name},
                                  {kD[12].c_str(), &mv.muster}, {kD[13].c_str(), &g_mv.ziel},
                                  {kD[14].c_str(), nullptr, nullptr, kStilKopieren, nullptr, "&Kopieren"}};
const zshell::MaskenFeld kF6[] = {{kD[15].c_str(), &g_mv.quellname}, {kD[16].c_str(), &g_mv.kopie_neu}};
const zshell::MaskenFeld kF7[] = {{kD[17].c_str(), nullptr, nullptr, kStil1, nullptr, "&Ja"},
                                  {kD[18].c_str(), nullptr, nullptr, kStil2, nullptr, "&Nein"}};
const zshell::MaskenFeld kF8[] = {{kD[19].c_str(), &mv.muster},
                                  {kD[20].c_str(), nullptr, nullptr, kStil2, nullptr, OEM("&Löschen")}};
const zshell::MaskenFeld kF9[] = {{kD[21].c_str(), &mv.muster}};
const zshell::MaskenFeld kF10[] = {{kD[22].c_str(), &mv.macro_name}, {kD[23].c_str(), &mv.neuer_name},
                                   {kD[24].c_str(), nullptr, nullptr, kStil1, nullptr, OEM("Ä&ndern")}};
const zshell::MaskenFeld kF12[] = {{kD[25].c_str(), &mv.programm_name}, {kD[26].c_str(), &mv.muster},
                                   {kD[27].c_str(), &g_mv.drucken, nullptr, nullptr, &g_mv.drucken_text},
                                   {kD[28].c_str(), &g_mv.gross, nullptr, nullptr, &g_mv.gross_text},
                                   {kD[29].c_str(), &g_mv.suchtext, nullptr, "MN10N00058N00NN               J",
                                    &g_mv.suchliste}};
const zshell::MaskenFeld kF13[] = {{kD[30].c_str(), nullptr, nullptr, kStilF12, nullptr,
                                    "F12 = Suchen &unbenutzte Macros"}};
const zshell::MaskenFeld kF14[] = {{kD[31].c_str(), &g_mv.sicherung}};

/* Full-screen masks: the title as the heading, macro 3 before the fields. */
#define VOLL(titel, texte, felder, nach) \
  {0, 80, 0, 0, titel, 0, 0, 0, 0, 3, nach, texte, static_cast<int>(std::size(texte)), felder, \
   static_cast<int>(std::size(felder))}
const zshell::MaskenDef kMasken[] = {
    VOLL("Fullscreen-Editor", kT1, kF1, 0),
    VOLL("Drucken Macro-Auswahl", kT2, kF2, 0),
    VOLL("Drucken Macro-Referenzliste", kT3, kF3, 0),
    VOLL("Drucken alle Macros eines Programms", kT3, kF4, 0),
    VOLL("Kopieren Macros", kT5, kF5, 0),
    {6, 60, 4, 0, "Kopieren Macro", 0, 0, 0, 0, 0, 0, kT6, 2, kF6, 2},
    VOLL("Reorganisation Macro-Bibliothek", kT7, kF7, 0),
    VOLL(OEM("Löschen Macros"), kT8, kF8, 0),
    VOLL("Macro-Inhaltsverzeichnis", kT9, kF9, 0),
    VOLL(OEM("Ändern Macro-Name"), kT10, kF10, 0),
    {0, 80, 0, 0, "", 0, 0, 0, 0, 0, 0, nullptr, 0, nullptr, 0},
    VOLL("Suchen in Macros", kT12, kF12, 42),
    VOLL(OEM("Löschen unbenutzte Macros"), kT13, kF13, 0),
    {5, 78, 4, 0, "Erstellen Sicherheitskopie der unbenutzten Macros", 0, 0, 0, 0, 0, 0, kT14, 2, kF14, 1},
};
#undef VOLL

const zshell::MacroEintrag kMacros[] = {
    {1, macro1_vorgaben},         {2, macro2_befehl},            {3, macro3_verzeichniszeile},
    {4, macro4_name_vor},         {9, macro9_programm_vor},      {10, macro10_programm_nach},
    {36, macro36_programm_vor},   {37, macro37_programm_nach},         {5, macro5_name_nach},         {18, macro18_normalisieren},
    {27, macro27_muster_vor},     {28, macro28_macros_loeschen}, {29, macro29_inhalt_vor},
    {30, macro30_inhalt},         {31, macro31_name_vor},        {32, macro32_name_nach},
    {33, macro33_neu_vor},        {34, macro34_neu_nach},        {35, macro35_umbenennen},
    {47, macro47_nichts},         {48, macro48_tastenleiste},    {49, macro49_ruecksprung},
    {50, macro50_f11},            {51, macro51_maus},            {52, macro52_ueberschrift},
    {53, macro53_waehlen},        {54, macro54_vor},             {55, macro55_loeschen},
    {56, macro56_zurueck},        {57, macro57_historie},        {58, macro58_editieren},
    {60, macro60_muster_waehlen}, {61, macro61_muster_historie}, {65, macro65_muster},
    {67, macro67_textpuffer},     {68, macro68_programm_waehlen}, {69, macro69_programm_historie},
    {70, macro70_programm_pruefen}, {71, macro71_historie_eintragen}, {72, macro72_beschreibung},
    {73, macro73_referenzen_sammeln}, {84, macro84_auswahltasten}, {102, macro102_abbruch_pruefen},  {96, macro96_inhalt_editieren}, {112, macro112_hilfe},
    {113, macro113_auffrischen},  {114, macro114_macro_historie_loeschen}, {115, macro115_macroname},
    {116, macro116_programme},    {135, macro135_beschreibungen}, {136, macro136_tippen},    {117, macro117_programm_historie_loeschen}, {118, macro118_programmname},
    /* the commands of bibliothek.cpp */
    {6, macro6_muster_vor},       {7, macro7_muster_nach},       {8, macro8_auswahl_drucken},
    {11, macro11_referenzliste_drucken}, {12, macro12_programm_macros_drucken},
    {13, macro13_quelle_vor},     {14, macro14_quelle_nach},     {15, macro15_kopie_programm_vor},
    {16, macro16_kopie_programm_nach}, {17, muster_vor}, {19, macro19_ziel_vor},
    {20, macro20_ziel_nach},      {21, macro21_kopieren},        {22, macro22_quellname_vor},
    {23, macro23_kopie_neuer_name}, {24, macro24_reorg_vorbereiten}, {25, macro25_reorganisieren},
    {26, macro26_reorg_nein},     {38, muster_vor}, {39, macro39_suchtext_vor},
    {41, macro41_suche_starten},  {42, macro42_suchhistorie_fuellen}, {43, macro43_unbenutzt_vor},
    {44, macro44_unbenutzte_suchen}, {45, macro45_kopie_vor},    {46, macro46_sicherheitskopie},
    {74, macro74_ordner_quelle},  {75, macro75_historie_quelle}, {81, macro81_esc_ruecksprung},
    {82, macro82_programm_auswahl_quelle},
    {85, macro85_ordner_ziel},    {86, macro86_historie_ziel},   {89, macro89_macro_auswahl_maske6},
    {90, macro90_macro_historie_maske6}, {104, macro104_unbenutzt_editieren}, {105, macro105_entmarkieren},
    {106, macro106_markieren},    {107, macro107_liste_beenden}, {108, macro108_leertaste},
    {119, macro119_unbenutzt_zeile},
    {134, macro134_verzeichnis_historie_loeschen},
};
// clang-format on

void variablen(Modul&) {
  Macroverwaltung& x = v();
  x.macro_name = __minit(kNameLaenge, 1);
  x.programm_name = __minit(8, 1);
  x.muster = __minit(kNameLaenge, 1);
  x.neuer_name = __minit(kNameLaenge, 1);
  g_mv.ausgabe = __minit(42, 1);
  g_mv.quelle = __minit(60, 1);
  g_mv.ziel = __minit(60, 1);
  g_mv.quellname = __minit(kNameLaenge, 1);
  g_mv.kopie_neu = __minit(kNameLaenge, 1);
  g_mv.sicherung = __minit(58, 1);
  g_mv.suchtext = __hinit(58);
  g_mv.suchliste = __hinit(0);
  g_mv.gross = __hinit(1);
  g_mv.drucken = __hinit(1);
  g_mv.gross_text = __hinit(0);
  g_mv.drucken_text = __hinit(0);
  zshell::setzen(g_mv.gross_text, OEM("Groß-/&Kleinschreibung beachten"));
  zshell::setzen(g_mv.drucken_text, "Alle gefundenen Macros dr&ucken");
}

const zshell::ModulDef kProgmacv = {"progmacv", false, kMasken, static_cast<int>(std::size(kMasken)),
                                    kMacros,    static_cast<int>(std::size(kMacros)), variablen, 10};

}  // namespace verwaltung

using namespace verwaltung;

int progmacv() {
  static Modul& m = *new Modul{kProgmacv};
  const int r = zshell::modul_starten(m);
  bibliothek_schliessen();
  kopie_schliessen();
  return r;
}

void macroverwaltung_anmelden() { zshell::programm_eintragen("progmacv", progmacv); }

}  // namespace zedit
