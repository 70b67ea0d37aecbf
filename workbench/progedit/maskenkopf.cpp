/*
** progprog, fields 15-30 of the main mask: one mask of the program chosen
** by its number, created, its header (UE) and its records MB, MM and M2
** edited, and handed to the mask designer; the mask list, F3 and F4, and
** the relay of the tool palette's "gedrueckt" messages.
**
** A mask that is being created exists only in the module's variables
** until its heading field is left; the other header fields save the
** header only when it was read from the file.
*/
#include <cstdlib>
#include <string>

#include "platform/oemtext.h"
#include "values/zstring.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/progedit/progprog.h"
#include "workbench/shell/einstellungen.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"

namespace zprog {

using namespace zshell;

namespace {

constexpr int kPrg = zdesc::kZOLMPRGM;

std::string zeichen(STRING s) {
  const std::string t = feld(s);
  return t.empty() ? std::string(" ") : t.substr(0, 1);
}

/* The header of the mask fields as the UE record holds it. */
zdesc::MaskHeader kopf_aus_feldern() {
  Verwaltung& v = verwaltung();
  zdesc::MaskHeader h;
  h.flag = 'N';
  h.show_date = ja(v.datum) ? 'J' : 'N';
  h.heading = feld(v.ueberschrift);
  h.window = ja(v.fenster) ? 'J' : 'N';
  h.background = zeichen(v.hintergrund)[0];
  h.border = zeichen(v.rand)[0];
  h.border_colour = zeichen(v.randfarbe)[0];
  h.rows = zahl_nullen(static_cast<long>(v.zeilen), 2);
  h.columns = zahl_nullen(static_cast<long>(v.spalten), 3);
  return h;
}

/* The fields of the header redisplayed. */
void kopf_zeigen() {
  for (int f : {kFeldWindow, kFeldHintergrund, kFeldRand, kFeldRandfarbe, kFeldZeilen, kFeldSpalten,
                kFeldUeberschrift, kFeldDatum, kFeldMaskenText, kFeldMacroVor, kFeldMacroNach})
    zeigen(f);
}

/* Saves the header when it exists. */
void speichern_wenn_da(Modul& m) {
  if (verwaltung().kopf_da) macro_rufen(m, 94);
}

void check_box(Modul& m, int f, bool an) {
  if (m.mnr == 1 && m.feldatt && f <= m.feldmax) __enable_button(an ? 1 : 0, f, m.feldatt, m.frf, m.feldmax);
}

}  // namespace

/* ------------------------------------------------------------ mask number */

/* Macro 17: before the mask number; the first mask of the program when
** none is chosen. */
void macro17_maske_vor(Modul& m) {
  Verwaltung& v = verwaltung();
  macro6_feld_vor(m);
  taste(m, 2, 90, "@g_auswma.ico,Auswahl Masken");
  taste(m, 3, 91, OEM("@f3.ico,Blättern vorwärts"));
  taste(m, 4, 92, OEM("@f4.ico,Blättern rückwärts"));
  __anzeig_icons(0);
  if (v.vom_designer) {
    v.vom_designer = false;
    dform(m);
  }
  if (v.maskennr == 0 && m.mnr == 1 && v.offen) {
    int erste = 0;
    zdesc::mask_next(kPrg, 0, &erste);
    if (erste != 0) {
      /* entered again, so that the input starts from the number */
      v.maskennr = erste;
      zeigen(kFeldMaske);
      feld_bleibt(m);
      return;
    }
  }
  macro_rufen(m, 77);
}

/* Macro 18: after the mask number: reports and dialogs keep their
** numbers; a missing mask is created after the question (in memory only);
** the header and the mask's records into the fields. */
void macro18_maske_nach(Modul& m) {
  Verwaltung& v = verwaltung();
  const int nr = static_cast<int>(v.maskennr);
  if (nr <= 0) {
    __bell();
    feld_bleibt(m);
    return;
  }
  char art = 0;
  zdesc::number_owner(kPrg, nr, &art);
  if (art == 'R' || art == 'D') {
    fehlermeldung("Die Nummer" + nummer(nr) + OEM(" ist bereits für einen ") +
                  (art == 'R' ? "Report" : "Dialog") + " vergeben.");
    feld_bleibt(m);
    return;
  }
  bool gefunden = false;
  std::string satz;
  zdesc::prog_read(kPrg, nr, "UE", 0, 0, &satz, &gefunden);
  v.kopf_da = gefunden;
  if (!gefunden) {
    satz = zdesc::ue_new(nr);
    if (meldung(2, "Maske Nr." + nummer(nr) + " nicht vorhanden. Anlegen ? ") != "J") {
      feld_bleibt(m);
      return;
    }
    if (!v.offen && !zum_aendern_oeffnen()) {
      oeffnen_fehler();
      feld_bleibt(m);
      return;
    }
  }
  v.kopfsatz = satz;
  const zdesc::MaskHeader h = zdesc::ue_parse(satz);
  kreuz(v.datum, h.show_date == 'J');
  fest_setzen(v.ueberschrift, h.heading);
  kreuz(v.fenster, h.window == 'J');
  fest_setzen(v.hintergrund, std::string(1, h.background));
  fest_setzen(v.rand, std::string(1, h.border));
  fest_setzen(v.randfarbe, std::string(1, h.border_colour));
  v.zeilen = std::atoi(h.rows.c_str());
  v.spalten = std::atoi(h.columns.c_str());
  std::string t;
  zdesc::prog_value(kPrg, nr, "MB", &t);
  fest_setzen(v.maskentext, t);
  zdesc::prog_value(kPrg, nr, "MM", &t);
  fest_setzen(v.macro_vor, t.substr(0, 32));
  zdesc::prog_value(kPrg, nr, "M2", &t);
  fest_setzen(v.macro_nach, t.substr(0, 32));
  zdesc::prog_value(kPrg, nr, "SV", &t);
  v.stammdaten = ohne_blanks(t.substr(0, 8));
  zdesc::prog_value(kPrg, nr, "RP", &t);
  v.standardreport = ohne_blanks(t.substr(0, 8));
  if (!v.stammdaten.empty() && !datei_beschrieben(v.stammdaten))
    fehlermeldung("Stammdatendatei nicht vorhanden: " + v.stammdaten);
  if (!v.standardreport.empty() && !datei_beschrieben(v.standardreport))
    fehlermeldung("Standardreport-Datei nicht vorhanden: " + v.standardreport);
  kopf_zeigen();
  macro_rufen(m, 77);
  check_box(m, kFeldWindow, true);
}

/* Macro 20: MB. */
void macro20_maskentext(Modul&) {
  Verwaltung& v = verwaltung();
  if (!v.offen || !v.kopf_da) return;
  const std::string t = feld(v.maskentext);
  const zdesc::Status st = zdesc::prog_set_value(kPrg, static_cast<int>(v.maskennr), "MB", t);
  if (!st.ok() && !st.missing())
    dateifehler(ohne_blanks(t).empty() ? "DELETE Programmbeschreibung" : "WRITE Programmbeschreibung", st.a, st.b);
}

/* Macro 21: before MM and M2: as the program's macro fields. */
void macro21_macrofeld_vor(Modul& m) { macro8_macro_vor(m); }

/* Macros 22, 23 (and 125, F10 on M2): the name checked, the header saved
** when it exists. */
void macro22_mm_nach(Modul& m) {
  if (!macroname_pruefen(m, feld(verwaltung().macro_vor))) return;
  speichern_wenn_da(m);
}

void macro23_m2_nach(Modul& m) {
  if (!macroname_pruefen(m, feld(verwaltung().macro_nach))) return;
  speichern_wenn_da(m);
}

void macro125_m2_speichern(Modul& m) { macro23_m2_nach(m); }

/* ------------------------------------------------------------ header fields */

void macro24_window_vor(Modul& m) {
  macro6_feld_vor(m);
  taste(m, 2, 90, "@g_auswma.ico,Auswahl Masken");
  __anzeig_icons(0);
}

/* Macro 25: "Window ?": saved; a window gets "2" for blank colours and
** border. */
void macro25_window_nach(Modul& m) {
  Verwaltung& v = verwaltung();
  speichern_wenn_da(m);
  if (!ja(v.fenster)) return;
  for (auto [s, f] : {std::pair{v.hintergrund, kFeldHintergrund}, std::pair{v.rand, kFeldRand},
                      std::pair{v.randfarbe, kFeldRandfarbe}}) {
    if (!ohne_blanks(feld(s)).empty()) continue;
    fest_setzen(s, "2");
    zeigen(f);
  }
}

/* Macro 26: before rows and columns: a full-screen mask of 0 rows or
** columns gets 24 by 80. */
void macro26_groesse_vor(Modul& m) {
  Verwaltung& v = verwaltung();
  macro6_feld_vor(m);
  __anzeig_icons(0);
  if (macro_rufen(m, 95)) return;
  if (!ja(v.fenster) && (v.zeilen == 0 || v.spalten == 0)) {
    if (v.zeilen == 0) v.zeilen = 24;
    if (v.spalten == 0) v.spalten = 80;
    zeigen(kFeldZeilen);
    zeigen(kFeldSpalten);
    /* entered again, so that the input starts from the new size */
    feld_bleibt(m);
  }
}

void macro27_zeilen_nach(Modul& m) {
  Verwaltung& v = verwaltung();
  if (v.zeilen < 1 || v.zeilen > kMaxZeilen) {
    meldung(1, OEM("Anzahl Zeilen muß >=1 und <=") + nummer(kMaxZeilen) + " sein.");
    feld_bleibt(m);
    return;
  }
  speichern_wenn_da(m);
}

void macro28_spalten_nach(Modul& m) {
  Verwaltung& v = verwaltung();
  if (v.spalten < 2 || v.spalten > kMaxSpalten) {
    meldung(1, OEM("Anzahl Spalten muß >=2 und <=") + nummer(kMaxSpalten) + " sein.");
    feld_bleibt(m);
    return;
  }
  speichern_wenn_da(m);
}

/* Macro 29: before background and border colour: only for a window. */
void macro29_farbe_vor(Modul& m) {
  Verwaltung& v = verwaltung();
  if (!ja(v.fenster)) {
    fest_setzen(v.hintergrund, "");
    fest_setzen(v.randfarbe, "");
    zeigen(m.fenr);
    m.nextfld = 1;
    return;
  }
  macro6_feld_vor(m);
  __anzeig_icons(0);
  __mess("1=Normal 2=Intensive 3=Invers 4=Dark 5=Standard 6=Message 7=Header");
}

/* Macros 30, 32, 33, 35: the header saved when it exists. */
void macro30_speichern(Modul& m) { speichern_wenn_da(m); }

void macro31_rand_vor(Modul& m) {
  Verwaltung& v = verwaltung();
  if (!ja(v.fenster)) {
    fest_setzen(v.rand, "");
    zeigen(m.fenr);
    m.nextfld = 1;
    return;
  }
  macro6_feld_vor(m);
  __anzeig_icons(0);
  __mess("0=kein Rand  1=Einfachlinie  2=Doppellinie");
}

/* Macro 95: a window never shows the date. */
void macro95_datumregel(Modul& m) {
  Verwaltung& v = verwaltung();
  if (ja(v.fenster)) {
    kreuz(v.datum, false);
    zeigen(kFeldDatum);
    check_box(m, kFeldDatum, false);
  } else {
    check_box(m, kFeldDatum, true);
  }
}

void macro34_datum_vor(Modul& m) {
  Verwaltung& v = verwaltung();
  if (ja(v.fenster)) {
    kreuz(v.datum, false);
    zeigen(kFeldDatum);
    m.nextfld = 1;
    return;
  }
  macro6_feld_vor(m);
  __anzeig_icons(0);
}

void macro36_editor_datum_vor(Modul& m) {
  if (play_recorder) {
    kreuz(verwaltung().editor_datum, true);
    zeigen(kFeldEditorDatum);
    m.nextfld = 1;
    return;
  }
  macro6_feld_vor(m);
  __anzeig_icons(0);
}

/* Macro 37: after the heading: the header saved (also a new one), then
** the mask designer. */
void macro37_ueberschrift_nach(Modul& m) {
  Verwaltung& v = verwaltung();
  if (ohne_blanks(feld(v.ueberschrift)).empty()) {
    kreuz(v.datum, false);
    zeigen(kFeldDatum);
  }
  if (macro_rufen(m, 94)) return;
  macro_rufen(m, 96);
}

/* Macro 94: the header written when it differs from the stored one; MB,
** MM and M2 by the single-valued rule. */
void macro94_kopf_speichern(Modul&) {
  Verwaltung& v = verwaltung();
  const int nr = static_cast<int>(v.maskennr);
  if (!v.offen || nr <= 0) return;
  std::string satz = zdesc::prog_record(nr, "UE");
  zdesc::ue_apply(satz, kopf_aus_feldern());
  bool geschrieben = false;
  zdesc::Status st = zdesc::ue_save(kPrg, satz, &geschrieben);
  if (!st.ok()) {
    dateifehler("WRITE Programmbeschreibung", st.a, st.b);
    return;
  }
  v.kopf_da = true;
  v.kopfsatz = satz;
  /* MB too: for a mask being created it waited for its header */
  for (auto [typ, s] : {std::pair{"MB", v.maskentext}, std::pair{"MM", v.macro_vor}, std::pair{"M2", v.macro_nach}}) {
    const std::string t = feld(s);
    st = zdesc::prog_set_value(kPrg, nr, typ, t);
    if (!st.ok() && !st.missing())
      dateifehler(ohne_blanks(t).empty() ? "DELETE Programmbeschreibung" : "WRITE Programmbeschreibung", st.a, st.b);
  }
}

/* Macro 96: the mask designer on the mask, with the header values in its
** state; back in the main mask at the mask number. */
void macro96_designer(Modul& m) {
  Verwaltung& v = verwaltung();
  /* the key bar emptied: the designer has its own */
  if (macro_rufen(m, 67)) return;
  for (int k : {11, 23}) taste_aus(m, k);
  if (play_recorder) ereignis_binden(m, 275, 65);
  const bool pruefung = werkbank().menuewahl == 5;
  if (pruefung) tippen(e_f[12]);
  /* the designer edits in the workbench's fixed font */
  festfont();
  zmask::Maskenzustand& z = zmask::masken_zustand();
  z = zmask::Maskenzustand{};
  /* the editing mode and the grid settings of the graphics mode are the
  ** workbench's: from its parameters, and back into them (its parameter
  ** file keeps them), so the next mask opens in the mode the last was left;
  ** the designer draws in the standard colours when the workbench does */
  z.grafikmodus = parameter(par::maskendesigner) == "1" ? 1 : 0;
  z.standardfarben = win_standard == 1 ? 1 : 0;
  z.raster_anzeigen = parameter(par::raster_zeigen) == "J" ? "J" : "N";
  z.rasterung = parameter(par::raster_abstand);
  z.rasterstaerke = parameter(par::raster_linie);
  const bool fenster = ja(v.fenster);
  z.maskennr = static_cast<int>(v.maskennr);
  z.masken_hoehe = v.zeilen;
  z.masken_breite = v.spalten;
  if (!fenster && z.masken_hoehe == 0) z.masken_hoehe = 24;
  if (!fenster && z.masken_breite == 0) z.masken_breite = 80;
  z.fenstermaske = fenster ? "J" : "N";
  z.masken_titel = feld(v.ueberschrift);
  z.fenster_hintergrund = zeichen(v.hintergrund);
  z.fenster_rand = zeichen(v.rand);
  z.rand_farbe = zeichen(v.randfarbe);
  z.datum_anzeigen = ja(v.datum) ? "J" : "N";
  z.titel_im_editor = ja(v.editor_datum) ? "J" : "N";
  z.stammdaten_datei = v.stammdaten;
  z.report_datei = v.standardreport;
  std::string dp;
  zdesc::prog_value(kPrg, 0, "DP", &dp);
  z.dezimalpunkt = dp.empty() ? "," : dp.substr(0, 1);
  const bool ende = programm_rufen(m, "progmask");
  parameter(par::maskendesigner) = z.grafikmodus == 1 ? "1" : "0";
  parameter(par::raster_zeigen) = z.raster_anzeigen;
  parameter(par::raster_abstand) = z.rasterung;
  parameter(par::raster_linie) = z.rasterstaerke;
  if (ende) return;
  /* the workbench's colours, fonts and display switches and the module's
  ** key bar again in place of the designer's */
  for (int n : {133, 134}) macro_rufen(m, n);
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
  if (pruefung) {
    m.mnr = 0;
    m.sprung = 1;
    return;
  }
  v.hilfeseite = "KAP_2B\\002_Verwalten_Programm_Beschreibungen.html";
  __curs(1, 1, 0);
  v.vom_designer = true;
  m.fenr = kFeldMaske;
  m.sprung = 1;
}

/* Macro 133 (farben_setzen): the standard palette 1-7 and the colour pairs
** of the workbench. */
void macro133_farben_setzen(Modul&) { farben_zurueck(); }

/* Macro 134 (maskeneditor_einstellungen): the run time's switches, styles
** and fonts as the workbench keeps them (CTRL/F, CTRL/A, CTRL/D, CTRL/L and
** ENDINPUT on, CTRL/U and CTRL/O off, the field style, text and fixed
** font, the zoom, the list size, no MOUSE binding). */
void macro134_maskeneditor_einstellungen(Modul&) { standard_einstellungen(); }

/* ------------------------------------------------------------ mask list, F3, F4 */

/* Macro 90: F2 (and F14 through macro 118): the mask list of the program;
** a chosen mask is loaded by the mask number's after-macro. */
int masken_waehlen(Modul& m, int datei, const std::string& programm, bool loeschen) {
  Verwaltung& v = verwaltung();
  v.masken = masken_liste(datei);
  const int n = static_cast<int>(v.masken.size()) - 1;
  if (n <= 0) {
    meldung(1, "Das Programm " + programm + OEM(" enthält keine Masken."));
    return 0;
  }
  v.liste.assign(static_cast<size_t>(n) + 1, nullptr);
  for (int i = 1; i <= n; ++i) {
    const std::string& t = v.masken[static_cast<size_t>(i)];
    v.liste[static_cast<size_t>(i)] = __hinit(static_cast<int>(t.size()) + 1);
    setzen(v.liste[static_cast<size_t>(i)], t);
  }
  if (loeschen) {
    ereignis_binden(m, 105, 129);
    ereignis_binden(m, 134, 129);
    taste(m, 5, 129, OEM("@g_loema.ico,Löschen Maske"));
  }
  const std::string kopf = OEM("Nr.\x01Überschrift\x01" "Beschreibung");
  int k = 0;
  {
    Zwischenwerte zw;
    k = __sela(&m.sprung, m.funkte, m.r.macros, 1, 0, -1, v.liste.data(), __konst(""), n, __konst("Masken"),
               zolm::make_temporary(kopf.data(), static_cast<int>(kopf.size())), 7, 1, 3, __konst(""), 0,
               __konst("\x01"), 0, __konst(""), 0);
  }
  if (loeschen) {
    ereignis_binden(m, 105, 0);
    ereignis_binden(m, 134, 0);
    macro_rufen(m, 77);
  }
  const int anzahl = static_cast<int>(v.masken.size()) - 1;
  for (STRING s : v.liste) {
    if (!s) continue;
    __xfree(s->p);
    __xfree(s);
  }
  v.liste.clear();
  m.sprung = 0;
  if (k < 1 || k > anzahl) return 0;
  return std::atoi(v.masken[static_cast<size_t>(k)].c_str());
}

void macro90_maskenliste(Modul& m) {
  const int nr = masken_waehlen(m, kPrg, programmname(), true);
  if (nr == 0) {
    feld_bleibt(m);
    return;
  }
  verwaltung().maskennr = nr;
  zeigen(kFeldMaske);
  tippen(e_curu);
  if (m.mnr == 1) {
    m.fenr = kFeldMaske;
    m.sprung = 1;
  }
}

namespace {

/* F3 and F4: the next and the previous mask of the program open as file
** 3, on the main mask loaded into its fields. */
void blaettern(Modul& m, bool vor) {
  Verwaltung& v = verwaltung();
  int nr = 0;
  const int jetzt = static_cast<int>(v.maskennr);
  if (vor) {
    zdesc::mask_next(kPrg, jetzt, &nr);
  } else {
    zdesc::mask_prev(kPrg, jetzt, &nr);
  }
  if (nr == 0) {
    __bell();
    feld_bleibt(m);
    return;
  }
  v.maskennr = nr;
  if (m.mnr != 1) {
    /* the source mask of the copy mask: its number only (its after-macro
    ** checks it); loading the header would bind F5 to a deletion there */
    __hanzg(m.fenr);
    feld_bleibt(m);
    return;
  }
  zeigen(kFeldMaske);
  macro_rufen(m, 18);
  if (m.sprung == 0) feld_bleibt(m);
}

}  // namespace

void macro91_naechste(Modul& m) { blaettern(m, true); }
void macro92_vorige(Modul& m) { blaettern(m, false); }

/* Macro 65: while a recorder file is played back, a "gedrueckt" message
** of the recording shows the tool palette's window (title DESIGNTOOLS) and
** the tool as pressed in it. */
void macro65_werkzeug(Modul&) {
  const std::string t = text(zo_rec_string);
  if (t.compare(0, 9, "gedrueckt") != 0) return;
  const long werkzeug = std::atol(t.c_str() + std::min<size_t>(9, t.size()));
  if (werkzeug == 1) return;
  Zwischenwerte z;
  __gr_showwindow(__konst("DESIGNTOOLS"), 0);
  __gr_send_zolm_message(__konst("designtools"), __konst("gedrueckt"), werkzeug);
}

}  // namespace zprog
