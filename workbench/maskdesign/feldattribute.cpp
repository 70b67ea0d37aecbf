/*
** progms4w: the field attribute dialog "Feld-Attribute" of one mask field,
** its mask of 19 fields and the control text entry below them, its key
** bindings, the selections and histories of its fields and the way into
** the macro editor and back. The rules that depend on the field kind are
** feldregeln.h's, the checks pruefung.h's; this file binds them to the
** dialog's fields and keys.
*/
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "masks/editor.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/dialogfelder.h"
#include "workbench/maskdesign/feldregeln.h"
#include "workbench/maskdesign/pruefung.h"
#include "workbench/maskdesign/steuertext.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zmask {

namespace {

using zshell::Modul;

/* The dialog's fields in input order. */
enum Feld {
  kReihenfolge = 1, kAenderbar, kAnzeige, kAutoende, kArt, kDatei, kName, kGrossklein, kZeichen, kSchluessel,
  kSonderzeichen, kAttribut, kVorzeichen, kBlinken, kMacrovor, kMacronach, kKnopf, kStyle3d, kHilfetext,
  kSteuertext, kBeispiel
};

/* The dialog's macros. */
enum Macro {
  kStart = 1, kVorErstem, kNachReihenfolge, kVorAenderbar, kNachAenderbar, kNachFeld, kVorArt, kNachArt,
  kVorDatei, kNachDatei, kVorName, kNachName, kVorFeld, kNachZeichen, kNachSchluessel, kNachAttribut,
  kNachMacrovor, kNachMacronach, kKnopfGedrueckt, kNachStyle3d, kNachHilfetext, kVorSteuertext, kNachSteuertext,
  kSpeichernAlle, kEsc, kZurueck, kWeiter, kF8, kF9, kF10, kDateiauswahl, kDateihistorie, kFeldauswahl,
  kSchluesselauswahl, kMacroauswahl, kMacrohistorie, kDateiEntfernen, kMacroEntfernen, kUnterdialog, kGezeigt,
  kHilfe, kAuffrischen, kNichts, kBeispielknopf
};

/* Key slots of the mask engine's key table. */
constexpr int kSlotF2 = 2, kSlotF7 = 7, kSlotF8 = 8, kSlotF9 = 9, kSlotF10 = 10, kSlotF11 = 11;
constexpr int kSlotSF3 = 15, kSlotEsc = 23, kSlotHoch = 27, kSlotBildHoch = 30, kSlotBildRunter = 31;

const char* const kHilfeseite = "KAP_2B\\006_Eingabe_der_Maskenfeld_Attribute.html";

struct Variablen {
  double reihenfolge = 0;
  STRING aenderbar, anzeige, autoende, art, artliste, datei, name, grossklein, zeichen, schluessel;
  STRING sonderzeichen, attribut, attributliste, vorzeichen, blinken, macrovor, macronach, style3d, hilfetext;
  STRING steuertext, leer;
  double vorbelegung = 0;
};
Variablen v;

struct Lauf {
  bool erster_eintritt = true; /* the control text entry is built on the first entry */
  bool gezeigt = false;        /* the mask is shown: field 1's entry is the user's */
  std::string alte_feldart;
  bool zum_macro = false;      /* back from the macro editor: on to the macro field */
  int macrofeld = 0;
};
Lauf lauf;

Maskenzustand& zu() { return masken_zustand(); }
std::string t(STRING s) { return zshell::text(s); }
std::string breit(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}
std::string ohne(std::string s) { return zshell::ohne_blanks_hinten(std::move(s)); }

std::string kasten(const std::string& jn) {
  return std::string(1, static_cast<char>(jn == "J" ? zo_check_y : zo_check_n));
}

bool vorbei() { return zolm::durchlauf != 0; }

/* ------------------------------------------------------------ variables and state */

/* The state's field variables into the dialog's variables. */
void in_maske() {
  const Maskenzustand& z = zu();
  v.reihenfolge = z.feldreihenfolge;
  zshell::setzen(v.aenderbar, breit(z.feldaenderbar, 1));
  zshell::setzen(v.anzeige, breit(z.feldanzeige, 1));
  zshell::setzen(v.autoende, breit(z.feldautoende, 1));
  zshell::setzen(v.art, listeneintrag(kFeldartenListe, z.feldart));
  zshell::setzen(v.datei, breit(z.felddatei, 8));
  zshell::setzen(v.name, breit(z.feldname, 20));
  zshell::setzen(v.grossklein, breit(z.feldgrossklein, 1));
  zshell::setzen(v.zeichen, breit(z.feldzeichen, 20));
  zshell::setzen(v.schluessel, breit(z.feldschluessel, 2));
  zshell::setzen(v.sonderzeichen, breit(z.feldsonderzeichen, 1));
  zshell::setzen(v.attribut, listeneintrag(kAttributListe, z.feldattribut));
  zshell::setzen(v.vorzeichen, kasten(z.feldvorzeichen));
  zshell::setzen(v.blinken, kasten(z.feldblinken));
  zshell::setzen(v.macrovor, breit(z.feldmacrovor, 32));
  zshell::setzen(v.macronach, breit(z.feldmacronach, 32));
  zshell::setzen(v.style3d, breit(z.feldstyle3d, 2));
  zshell::setzen(v.hilfetext, breit(z.feldhilfetext, 77));
  zshell::setzen(v.steuertext, breit(z.feldtext, 72));
}

/* A check box into its "J"/"N" value; a value other than "J" that the
** box shows unticked stays as it is. */
void kasten_nehmen(STRING box, std::string& wert) {
  const bool an = zshell::angekreuzt(box);
  if (an != (wert == "J")) wert = an ? "J" : "N";
}

/* The dialog's variables into the state's field variables. The kind and
** attribute are taken when their fields are left; the help text keeps a
** 78th character the dialog does not show. */
void aus_maske() {
  Maskenzustand& z = zu();
  z.feldreihenfolge = v.reihenfolge;
  z.feldaenderbar = t(v.aenderbar);
  z.feldanzeige = t(v.anzeige);
  z.feldautoende = t(v.autoende);
  z.felddatei = breit(t(v.datei), 8);
  z.feldname = breit(t(v.name), 20);
  z.feldgrossklein = t(v.grossklein);
  z.feldzeichen = breit(t(v.zeichen), 20);
  z.feldschluessel = breit(t(v.schluessel), 2);
  z.feldsonderzeichen = t(v.sonderzeichen);
  if (z.erstes_formatzeichen == "$" || z.erstes_formatzeichen == "#") kasten_nehmen(v.vorzeichen, z.feldvorzeichen);
  kasten_nehmen(v.blinken, z.feldblinken);
  z.feldmacrovor = ohne(t(v.macrovor));
  z.feldmacronach = ohne(t(v.macronach));
  z.feldstyle3d = breit(t(v.style3d), 2);
  const std::string rest = z.feldhilfetext.size() > 77 ? z.feldhilfetext.substr(77, 1) : "";
  z.feldhilfetext = ohne(t(v.hilfetext) + rest);
}

/* ------------------------------------------------------------ keys and flow */

void binden(Modul& m, int slot, int macro, const std::string& label) {
  __onfu(slot, m.funkma, m.funkte, macro, const_cast<char*>(label.c_str()));
}
void loesen(Modul& m, int slot) { __onfu(slot, m.funkma, m.funkte, -1, nullptr); }
void leiste(Modul& m) {
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
}
void anzeigen(int feld) { __hanzg(feld); }
void springen(Modul& m, int feld) {
  m.fenr = feld;
  m.sprung = 1;
}
void beenden(Modul& m) {
  m.sprung = 1;
  m.mnr = 0;
}
void taste(STRING s) { __puff3(0, s->p); }

/* The first field the user edits: 2 under automatic numbering. */
int erstes_feld() { return zu().auto_reihenfolge == "J" ? kAenderbar : kReihenfolge; }

/* The common action after a field: the attributes packed, and taken into
** the field's entry of at_texte when they differ in more than the mark. */
void nach_feld_allgemein() {
  Maskenzustand& z = zu();
  aus_maske();
  at_packen(z);
  if (z.akt_feld < 1 || z.akt_feld > kFelderMax) return;
  const std::string& alt = z.at_texte[z.akt_feld];
  if (z.akt_at_text == alt) return;
  std::string ohne_marke = z.akt_at_text;
  at_set_mark(ohne_marke, at_mark(alt));
  if (ohne_marke == alt) return;
  z.attribute_geaendert = 1;
  z.at_texte[z.akt_feld] = z.akt_at_text;
}

/* After a check: false when it passed. A failure shows its message (C12
** opens the file selection instead) and keeps the user in the field when
** it was left the ordinary way; otherwise the common action runs. */
bool fehler_zurueck(Modul& m) {
  Maskenzustand& z = zu();
  if (z.pruef_fehler != 1) return false;
  z.pruef_fehler = 0;
  if (z.pruef_dateiauswahl == 1) {
    z.pruef_dateiauswahl = 0;
    taste(e_f[2]);
  } else if (!z.pruef_meldung.empty()) {
    zshell::fehlermeldung(z.pruef_meldung);
  }
  if (m.sprung == 0 && m.nextfld == 0) {
    zshell::feld_bleibt(m);
  } else {
    nach_feld_allgemein();
  }
  return true;
}

/* A check on exit, then the common action. */
void pruefen_und_packen(Modul& m, void (*pruefen)(Maskenzustand&)) {
  aus_maske();
  pruefen(zu());
  if (!fehler_zurueck(m)) nach_feld_allgemein();
}

/* The push button (field 17) and Shift+F3 for the field's kind. */
struct Knopfart {
  char form;
  const char* text;
  const char* leiste;
  int unterdialog;
};
Knopfart knopfart() {
  const Maskenzustand& z = zu();
  const char art = z.feldart.empty() ? ' ' : z.feldart[0];
  const char format = z.erstes_formatzeichen.empty() ? ' ' : z.erstes_formatzeichen[0];
  switch (steuerform_der_art(art, format)) {
    case 'B': return {'B', "SF3 = &Button-Attribute", "@g_buttat.ico,Button-Attribute", 1};
    case 'L': return {'L', "SF3 = &Listbox-Attribute", "@g_listat.ico,Listbox-Attribute", 2};
    case 'E': return {'E', "SF3 = &Editfeld-Attribute", "@g_editat.ico,Editfeld-Attribute", 3};
    case 'O': return {'O', "SF3 = &Scrollbar-Attribute", "@g_scroll.ico,Scrollbar-Attribute", 4};
    case 'T': return {'T', "SF3 = &Attribute statischer Text", "@g_scroll.ico,Attribute statischer Text", 5};
    case 'A': return {'A', "SF3 = &weitere Feld-Attribute", "@g_feldat.ico,Feld-Attribute", 6};
    default: return {0, "", "", 0};
  }
}

/* The control text read in the kind's form and composed again, so that a
** text of another form becomes this form's defaults. */
void steuerung_normalisieren(char form) {
  Maskenzustand& z = zu();
  std::string text = z.feldsteuerung;
  if (zdesc::is_blank(text)) return; /* reads as the defaults already */
  if (form == 'B') {
    Buttonwerte b;
    if (!buttonform_lesen(text, nullptr, &b)) zshell::fehlermeldung(kSteuertextFehlerhaft);
    z.buttonwerte = b;
    z.feldsteuerung = buttonform_schreiben(b);
    return;
  }
  Steuerwerte w;
  if (!steuerung_lesen(form, text, z.feldlaenge, z.feldgrossklein, &w)) zshell::fehlermeldung(kSteuertextFehlerhaft);
  z.steuerwerte = w;
  z.feldsteuerung = steuerung_schreiben(w);
}

void knopf_anpassen(Modul& m) {
  const Knopfart k = knopfart();
  STRING knopf = m.tab.size() > 1 && m.tab[1].knopf.size() > kKnopf ? m.tab[1].knopf[kKnopf] : nullptr;
  if (knopf) zshell::setzen(knopf, k.text);
  zshell::Zwischenwerte zw;
  if (k.form) {
    __zo_button_bitmap(m.mnr, m.feldatt, m.feldmax, m.frf, kKnopf, -1, __konst("ZOLM_TYPE_03"));
    __enable_button(1, kKnopf, m.feldatt, m.frf, m.feldmax);
    binden(m, kSlotSF3, kUnterdialog, k.leiste);
    steuerung_normalisieren(k.form);
  } else {
    __zo_button_bitmap(m.mnr, m.feldatt, m.feldmax, m.frf, kKnopf, -1, __konst("ZOLM_TYPE_00"));
    __enable_button(0, kKnopf, m.feldatt, m.frf, m.feldmax);
    loesen(m, kSlotSF3);
  }
  leiste(m);
  anzeigen(kKnopf);
}

/* The caption of the control text entry (rows 9 and 10) for the kind;
** empty when the kind takes no text there. */
std::string texteingabe_titel() {
  const Maskenzustand& z = zu();
  const std::string& a = z.feldart;
  const bool ohne_name = zdesc::is_blank(z.feldname);
  if ((a == "B" || a == "P") && ohne_name) return "Button-Text";
  if (a == "C") return "Checkbox-Text";
  if (a == "R") return "Radiobutton-Text";
  if (a == "L") return "Listbox-Variable";
  if (a == "T" && ohne_name) return "Feld-Vorbelegung";
  if (a == "M") return "Feld-Vorbelegung";
  return "";
}

/* The width of the control text: 72 for a push button, a check box, a
** radio button and a list's variable, else the field's length, at most
** 72; for an alphanumeric field the "@A" maximum of input characters when
** the control text gives one. */
int texteingabe_breite() {
  const Maskenzustand& z = zu();
  const std::string& a = z.feldart;
  int w = a == "B" || a == "C" || a == "R" || a == "L" ? 72 : std::min(z.feldlaenge, 72);
  if ((z.feldart == "M" || z.feldart == "T") && z.erstes_formatzeichen == "&" && z.feldsteuerung.size() > 2) {
    const int a = alpha_maximum(z.feldsteuerung, 0);
    if (a > 0) w = std::min(a, 72);
  }
  return std::max(w, 1);
}

/* The caption of the control text entry in row 9 of the window. */
void texteingabe_titel_zeigen() {
  std::string text = breit(texteingabe_titel(), 33);
  __scroll_up(1, 8, 8, 0, 32);
  char stelle[] = "09001";
  char* stellen[2] = {nullptr, stelle};
  char* texte[2] = {nullptr, text.data()};
  __mtext(stellen, texte, 1, 1);
}

void texteingabe_bauen() {
  if (texteingabe_titel().empty()) zu().feldtext.clear();
  zshell::setzen(v.steuertext, breit(zu().feldtext, static_cast<size_t>(texteingabe_breite())));
  texteingabe_titel_zeigen();
  anzeigen(kSteuertext);
}

void m_nach_hilfetext(Modul& m);
void texteingabe_anlegen();

/* The control text entry made anew for a changed kind or name: the mask
** is built again in its window with the entry the field needs now. */
void texteingabe_neu(Modul& m) {
  texteingabe_anlegen();
  m.akt_mnr = 0;
  zshell::dform(m);
  texteingabe_bauen();
  knopf_anpassen(m);
}

/* The entry rule of a field: a fixed value is shown and passed over;
** otherwise the selection keys of the field. */
void eintritt(Modul& m, int feld) {
  Maskenzustand& z = zu();
  aus_maske();
  const Eintritt e = feld_eintritt(z, feld);
  if (feld != erstes_feld()) loesen(m, kSlotHoch);
  if (!vorbei()) {
    switch (e.auswahl) {
      case Auswahl::kFrei:
        loesen(m, kSlotF2);
        loesen(m, kSlotF7);
        break;
      case Auswahl::kDateien:
        binden(m, kSlotF2, kDateiauswahl, "@g_auswd.ico,Auswahl Dateien");
        binden(m, kSlotF7, kDateihistorie, "@g_histd.ico,Auswahl Dateien (Historie)");
        break;
      case Auswahl::kDateifelder:
        binden(m, kSlotF2, kFeldauswahl, "@g_auswf.ico,Auswahl Dateifelder");
        loesen(m, kSlotF7);
        break;
      case Auswahl::kSchluessel:
        binden(m, kSlotF2, kSchluesselauswahl, OEM("@g_auswky.ico,Auswahl Schlüssel"));
        break;
      case Auswahl::kMacros:
        binden(m, kSlotF2, kMacroauswahl, "@g_auswm.ico,Auswahl Macros");
        binden(m, kSlotF7, kMacrohistorie, "@g_histm.ico,Auswahl Macros (Historie)");
        break;
      case Auswahl::kUnveraendert:
        break;
    }
  }
  leiste(m);
  in_maske();
  anzeigen(feld);
  if (e.ueberspringen) {
    m.nextfld = 1;
    if (feld == kHilfetext) {
      m.nextfld = 0;
      m_nach_hilfetext(m);
      if (m.sprung == 0) m.nextfld = 1;
    }
    return;
  }
  if ((feld == kName || feld == kMacrovor || feld == kMacronach) && z.pruef_position > 0) {
    __curs(-1, -1, 0);
    z.pruef_position = 0;
  }
}

/* ------------------------------------------------------------ macros: start and field 1 */

void m_start(Modul& m) {
  Maskenzustand& z = zu();
  lauf.erster_eintritt = true;
  lauf.gezeigt = false;
  lauf.zum_macro = false;
  z.dialog_verlassen = 0;
  z.vorheriges_feld = 0;
  /* the order number is shown as the dialog opens: the next free one */
  if (z.auto_reihenfolge != "J" && z.feldreihenfolge == 0) z.feldreihenfolge = naechste_reihenfolge(z);
  zshell::setzen(v.artliste, kFeldartenListe);
  zshell::setzen(v.attributliste, kAttributListe);
  in_maske();
  texteingabe_anlegen();
  zshell::Zwischenwerte zw;
  const std::string status = "Maske: " + std::to_string(z.maskennr) + ";Zeile: " + std::to_string(z.cursor_zeile) +
                             ";Spalte: " + std::to_string(z.cursor_spalte);
  __zo_status_text(__konst(status.c_str()));
  m.mnr = 1;
}

void m_gezeigt(Modul&) { lauf.gezeigt = true; }

/* Macro 2: the frame runs it once before the mask is shown (nothing to do
** then) and the mask engine as field 1's entry action. */
void m_vor_erstem(Modul& m) {
  if (!lauf.gezeigt) return;
  Maskenzustand& z = zu();
  if (lauf.erster_eintritt) {
    texteingabe_bauen();
    lauf.erster_eintritt = false;
  }
  dialogtasten_setzen(m, kHilfe, kAuffrischen);
  binden(m, kSlotF11, kSpeichernAlle, "@g_save.ico,alle Felder speichern");
  binden(m, kSlotEsc, kEsc, "");
  knopf_anpassen(m);
  if (lauf.zum_macro) {
    lauf.zum_macro = false;
    springen(m, lauf.macrofeld);
    return;
  }
  if (z.pruef_anzeigen == 1) {
    z.pruef_anzeigen = 0;
    leiste(m);
    if (z.pruef_dateiauswahl == 1) {
      z.pruef_dateiauswahl = 0;
      taste(e_f[2]);
    } else if (!zdesc::is_blank(z.pruef_meldung)) {
      zshell::fehlermeldung(z.pruef_meldung);
    }
    if (z.pruef_feldnr > kReihenfolge) springen(m, z.pruef_feldnr);
    return;
  }
  if (z.auto_reihenfolge != "J") binden(m, kSlotHoch, kZurueck, "Vorheriges Maskenfeld");
  binden(m, kSlotF8, kF8, "@g_editv.ico,Editieren Macro-vorher");
  binden(m, kSlotF9, kF9, "@g_editn.ico,Editieren Macro-nachher");
  binden(m, kSlotF10, kF10, "@g_edit.ico,Editieren Macro");
  binden(m, kSlotBildHoch, kZurueck, "PROGMASK.MASKE10.CURSO");
  binden(m, kSlotBildRunter, kWeiter, "PROGMASK.PGDN");
  leiste(m);
  eintritt(m, kReihenfolge);
}

void m_nach_reihenfolge(Modul& m) { pruefen_und_packen(m, reihenfolge_pruefen); }

void m_vor_aenderbar(Modul& m) {
  eintritt(m, kAenderbar);
  if (zu().auto_reihenfolge == "J") {
    binden(m, kSlotHoch, kZurueck, "Vorheriges Maskenfeld");
    leiste(m);
  }
}

void m_nach_aenderbar(Modul& m) {
  if (zu().auto_reihenfolge == "J") loesen(m, kSlotHoch);
  nach_feld_allgemein();
}

void m_nach_feld(Modul&) { nach_feld_allgemein(); }

/* The entry of fields 3, 4, 8, 11, 12, 13, 14, 18 and 19 (their rules). */
void m_vor_feld(Modul& m) { eintritt(m, m.fenr); }

/* ------------------------------------------------------------ field 5, the kind */

void m_vor_art(Modul& m) {
  eintritt(m, kArt);
  lauf.alte_feldart = zu().feldart;
}

void m_nach_art(Modul& m) {
  Maskenzustand& z = zu();
  feldart_verlassen(z, t(v.art));
  /* feldart_verlassen sets the static text's fixed values; the kind is
  ** taken back as it was for the case of a mere selection change */
  if (e_listbox_change == 1) {
    knopf_anpassen(m);
    return;
  }
  if (z.feldart != lauf.alte_feldart) texteingabe_neu(m);
  aus_maske();
  feldart_verlassen(z, t(v.art));
  feldart_pruefen(z);
  if (fehler_zurueck(m)) return;
  if (z.feldart == "T") {
    in_maske();
    for (int f : {kAenderbar, kAnzeige, kAutoende}) anzeigen(f);
  }
  knopf_anpassen(m);
  nach_feld_allgemein();
}

/* ------------------------------------------------------------ fields 6 to 19 */

void m_vor_datei(Modul& m) { eintritt(m, kDatei); }
void m_nach_datei(Modul& m) { pruefen_und_packen(m, datei_pruefen); }

void m_vor_name(Modul& m) { eintritt(m, kName); }

void m_nach_name(Modul& m) {
  aus_maske();
  feldname_pruefen(zu());
  if (fehler_zurueck(m)) return;
  const std::string& a = zu().feldart;
  if (a == "B" || a == "P" || a == "T") texteingabe_neu(m);
  nach_feld_allgemein();
}

void m_nach_zeichen(Modul& m) {
  aus_maske();
  zeichen_verlassen(zu());
  zshell::setzen(v.zeichen, breit(zu().feldzeichen, 20));
  anzeigen(kZeichen);
  radiozeichen_pruefen(zu());
  if (!fehler_zurueck(m)) nach_feld_allgemein();
}

void m_nach_schluessel(Modul& m) { pruefen_und_packen(m, schluessel_pruefen); }

void m_nach_attribut(Modul&) {
  attribut_verlassen(zu(), t(v.attribut));
  if (e_listbox_change == 1) return;
  nach_feld_allgemein();
}

void macro_pruefen(Modul& m, STRING feld) {
  aus_maske();
  macroname_pruefen(zu(), ohne(t(feld)));
  if (!fehler_zurueck(m)) nach_feld_allgemein();
}
void m_nach_macrovor(Modul& m) { macro_pruefen(m, v.macrovor); }
void m_nach_macronach(Modul& m) { macro_pruefen(m, v.macronach); }

/* Field 17 pressed: the sub-dialog that Shift+F3 is bound to. */
void m_knopf(Modul& m) {
  if (m.funkma[kSlotSF3] > 0) taste(e_f[15]);
}

void m_nach_style3d(Modul& m) { pruefen_und_packen(m, style3d_pruefen); }

void m_nach_hilfetext(Modul& m) {
  if (endet_nach_hilfetext(zu())) {
    loesen(m, kSlotEsc);
    beenden(m);
  }
  nach_feld_allgemein();
}

/* ------------------------------------------------------------ the control text entry (20) */

void m_vor_steuertext(Modul& m) {
  Maskenzustand& z = zu();
  if (!vorbei()) {
    loesen(m, kSlotF2);
    loesen(m, kSlotF7);
    leiste(m);
  }
  aus_maske();
  const std::string titel = texteingabe_titel();
  if (titel.empty()) {
    z.feldtext.clear();
    zshell::setzen(v.steuertext, "");
    loesen(m, kSlotEsc);
    beenden(m);
    return;
  }
  const std::string& a = z.feldart;
  const char* hinweis = a == "B" || a == "P" ? "Text des Buttons"
                        : a == "C"           ? "Text der Checkbox"
                        : a == "R"           ? "Text des Radiobuttons"
                        : a == "L"           ? OEM("Variable, die die Einträge der Listbox enthält")
                        : a == "T"           ? "Inhalt des statischen Feldes"
                                             : "Feld-Vorbelegung";
  zshell::Zwischenwerte zw;
  __mess(const_cast<char*>(hinweis));
}

void m_nach_steuertext(Modul& m) {
  Maskenzustand& z = zu();
  const char format = z.erstes_formatzeichen.empty() ? '&' : z.erstes_formatzeichen[0];
  if (z.feldart == "M" && format != '&') {
    /* the number's text without its leading blank, zeros in front to the
    ** field's length */
    zshell::Zwischenwerte zw;
    std::string zahl = zshell::ohne_blanks(zshell::text(__str(1, v.vorbelegung)));
    if (static_cast<int>(zahl.size()) < z.feldlaenge) zahl.insert(0, static_cast<size_t>(z.feldlaenge) - zahl.size(), '0');
    z.feldtext = zahl;
    loesen(m, kSlotEsc);
    beenden(m);
    return;
  }
  std::string text = ohne(t(v.steuertext));
  const size_t w = static_cast<size_t>(texteingabe_breite());
  if (text.size() > w) {
    zshell::fehlermeldung(OEM("Der Text ist länger als ") + std::to_string(w) + " Zeichen.");
    zshell::feld_bleibt(m);
    return;
  }
  /* a stored text longer than the entry (an IN record holds 78) stays
  ** whole unless the user changed what the entry shows of it */
  if (z.feldtext.size() <= w || text != ohne(z.feldtext.substr(0, w))) z.feldtext = text;
  if (z.feldart == "L") {
    listenvariable_pruefen(z);
    if (fehler_zurueck(m)) return;
  }
  loesen(m, kSlotEsc);
  beenden(m);
}

/* ------------------------------------------------------------ keys */

void m_speichern_alle(Modul& m) {
  zu().dialog_verlassen = 1;
  loesen(m, kSlotEsc);
  loesen(m, kSlotF11);
  __puff3(0, kEscText);
  beenden(m);
}

void m_esc(Modul& m) {
  Maskenzustand& z = zu();
  const int erstes = erstes_feld();
  if (m.fenr <= erstes) {
    z.dialog_verlassen = 1;
    loesen(m, kSlotEsc);
    loesen(m, kSlotF11);
    beenden(m);
    return;
  }
  springen(m, erstes);
}

void m_zurueck(Modul& m) {
  zu().vorheriges_feld = 1;
  beenden(m);
}

void m_weiter(Modul& m) {
  loesen(m, kSlotEsc);
  beenden(m);
}

void macrofeld_ansteuern(Modul& m, int feld, STRING name) {
  if (!zdesc::is_blank(t(name))) taste(e_f[10]);
  loesen(m, kSlotHoch);
  springen(m, feld);
}
void m_f8(Modul& m) { macrofeld_ansteuern(m, kMacrovor, v.macrovor); }
void m_f9(Modul& m) { macrofeld_ansteuern(m, kMacronach, v.macronach); }

/* F10: the macro of the current macro field in the macro editor; from any
** other field to the macro field that has a name. */
void m_f10(Modul& m) {
  Maskenzustand& z = zu();
  nach_feld_allgemein();
  const std::string vorher = z.akt_macroname;
  if (m.fenr == kMacrovor) {
    z.akt_macroname = ohne(t(v.macrovor));
  } else if (m.fenr == kMacronach) {
    z.akt_macroname = ohne(t(v.macronach));
  } else {
    if (zdesc::is_blank(t(v.macrovor))) {
      if (!zdesc::is_blank(t(v.macronach))) taste(e_f[10]);
      loesen(m, kSlotHoch);
      springen(m, kMacronach);
    } else {
      taste(e_f[10]);
      loesen(m, kSlotHoch);
      springen(m, kMacrovor);
    }
    return;
  }
  if (zdesc::is_blank(z.akt_macroname)) {
    z.akt_macroname = vorher;
    return;
  }
  macroname_pruefen(z, z.akt_macroname);
  if (z.pruef_fehler == 1) {
    z.pruef_fehler = 0;
    zshell::fehlermeldung(z.pruef_meldung);
    return;
  }
  const int oben = z.dialog_zeile;
  if (oben > 10) __move_window(oben - 2, 0, 0, 0);
  zedit::Editorprogramm& e = zedit::editorprogramm();
  e.macro_name = z.akt_macroname;
  e.startzeile = e.startspalte = 1;
  e.designer = 1;
  e.suchmodus = 0;
  z.macroeditor_aktiv = 1;
  const int feld = m.fenr;
  const bool ende = zshell::programm_rufen(m, "progfull");
  z.macroeditor_aktiv = 0;
  if (ende) {
    beenden(m);
    return;
  }
  __gr_header(const_cast<char*>("ZOLMGEN Verwalten Programm-Beschreibungen"));
  if (oben > 10) __move_window(oben, 0, 0, 0);
  /* the mask engine starts the mask anew after the call: its first field's
  ** entry sends the input back to the macro field */
  lauf.zum_macro = true;
  lauf.macrofeld = feld;
  springen(m, feld);
}

/* ------------------------------------------------------------ selections */

void weiter_nach_wahl(int feld) {
  anzeigen(feld);
  taste(e_curu);
}

void m_dateiauswahl(Modul&) {
  if (zshell::dateien_auswahl(1, 4, 8, ohne(t(v.datei))) != 1) return;
  zshell::setzen(v.datei, breit(t(zshell::feldvariablen(1)[1]), 8));
  historie_einfuegen(datei_historie(), ohne(t(v.datei)));
  weiter_nach_wahl(kDatei);
}

std::string& dateieintrag(int i) { return datei_historie()[i]; }
std::string& macroeintrag(int i) { return zedit::editorprogramm().historie[i]; }

/* A history as the workbench's list in the middle of the screen; DEL runs
** the list's delete macro. The chosen entry, or empty. */
std::string historie_waehlen(Modul& m, std::string& (*eintrag)(int), const char* titel, const char* keine,
                             int loeschmacro, const zshell::Listenform& form) {
  const int sprung = m.sprung;
  const int k = zshell::liste_waehlen(m, titel, keine, eintrag, kHistorie, form, loeschmacro);
  m.sprung = sprung;
  return k == 0 ? std::string() : ohne(zshell::ohne_blanks(eintrag(k)));
}

void m_dateihistorie(Modul& m) {
  const std::string d = historie_waehlen(m, dateieintrag, "Dateien (Historie)", kKeineHistorieDateien,
                                         kDateiEntfernen, zshell::dateihistorie_form(true));
  if (d.empty()) return;
  zshell::setzen(v.datei, breit(d, 8));
  historie_einfuegen(datei_historie(), d);
  weiter_nach_wahl(kDatei);
}

void m_datei_entfernen(Modul& m) {
  zshell::historieneintrag_loeschen(m, dateieintrag, kHistorie, false);
}
void m_macro_entfernen(Modul& m) {
  zshell::historieneintrag_loeschen(m, macroeintrag, kHistorie, false);
}

void m_feldauswahl(Modul&) {
  if (zshell::felder_auswahl(1, 8, 49, ohne(t(v.datei)), ohne(t(v.name))) != 1) return;
  zshell::setzen(v.name, breit(t(zshell::feldvariablen(1)[2]), 20));
  weiter_nach_wahl(kName);
}

void m_schluesselauswahl(Modul& m) {
  const int k = zshell::schluessel_auswahl(4, 8, ohne(t(v.datei)));
  if (k >= 0) {
    zshell::setzen(v.schluessel, breit(std::string(k < 10 ? " " : "") + std::to_string(k), 2));
    weiter_nach_wahl(kSchluessel);
  }
  zshell::feld_bleibt(m);
}

STRING macrovariable(int feld) { return feld == kMacronach ? v.macronach : v.macrovor; }

void macro_nehmen(Modul& m, const std::string& name) {
  zu().akt_macroname = name;
  STRING var = macrovariable(m.fenr);
  zshell::setzen(var, breit(name, 32));
  weiter_nach_wahl(m.fenr);
}

void m_macroauswahl(Modul& m) {
  Maskenzustand& z = zu();
  z.akt_macroname = ohne(t(macrovariable(m.fenr)));
  zshell::werkbank().dialog_status = 0;
  if (zshell::macros_auswahl(z.akt_macroname) != 1) return;
  macro_nehmen(m, ohne(t(zshell::feldvariablen(2)[1])));
}

void m_macrohistorie(Modul& m) {
  const std::string n = historie_waehlen(m, macroeintrag, "Macros (Historie)", kKeineHistorieMacros,
                                         kMacroEntfernen, zshell::macrohistorie_form(true));
  if (!n.empty()) macro_nehmen(m, n);
}

/* Shift+F3: the control sub-dialog of the kind. */
void m_unterdialog(Modul& m) {
  Maskenzustand& z = zu();
  const Knopfart k = knopfart();
  if (!k.form) return;
  nach_feld_allgemein();
  z.unterdialog_art = k.unterdialog;
  wy = z.dialog_zeile + (k.unterdialog == 6 ? 2 : 0);
  wx = 2;
  const int tiefe = wtiefe;
  const bool ende = zshell::programm_rufen(m, "progbutt");
  while (wtiefe > tiefe) __wclose(1);
  if (ende) {
    beenden(m);
    return;
  }
  in_maske();
  anzeigen(kZeichen);
  nach_feld_allgemein();
}

void m_hilfe(Modul&) { hilfeseite_oeffnen(kHilfeseite); }
void m_auffrischen(Modul&) {
  anzeigen(0);
  texteingabe_titel_zeigen();
}
void m_nichts(Modul&) {}
/* The sample button ends the input as F12 does. */
void m_beispielknopf(Modul&) { taste(e_f[12]); }

/* ------------------------------------------------------------ the mask */

/* A field descriptor (dialogfelder.h): row, column, length, kind, display
** attribute, case, ends when full, macros before and after, data type,
** picture. */
std::string deskriptor(int zeile, int spalte, int laenge, char art, char attr, char fall, char autoende, int vor,
                       int nach, char typ, const std::string& bild, char vorzeichen = ' ') {
  Feldangaben a;
  a.zeile = zeile;
  a.spalte = spalte;
  a.laenge = laenge;
  a.art = art;
  a.attribut = attr;
  a.fall = fall;
  a.autoende = autoende;
  a.vor = vor;
  a.nach = nach;
  a.typ = typ;
  a.bild = bild;
  a.vorzeichen = vorzeichen != 'N';
  return feldbeschreibung(a);
}

const zshell::MaskenText kTexte[] = {
    {1, 1, "Reihenfolge"},     {1, 27, OEM("Änderbar")},       {1, 47, "Anzeige"},     {1, 67, "Auto-Ende"},
    {2, 1, "Feldart"},         {2, 27, "Dateiname"},            {2, 47, "Feldname"},    {3, 23, OEM("Groß/Klein/Alle")},
    {3, 47, "Zul.Zeichen"},    {4, 1, OEM("Schlüssel-Nr")},     {4, 23, "Sonderzeichen"}, {4, 47, "Attribut"},
    {5, 52, "Vorzeichen"},     {5, 69, "Blinken"},              {5, 1, "Macro vor"},    {6, 1, "Macro nach"},
    {7, 36, "3D-Style"},       {7, 1, "Hilfe-Text"},
};

/* Allowed characters of a field: the first ten in columns 17-26 of the
** descriptor, the next ten in columns 42-51 (" 0123456789" has eleven). */
std::string erlaubt(std::string d, const char* zeichen) {
  const std::string z = breit(zeichen, 20);
  d.replace(17, 10, z.substr(0, 10));
  return d.replace(42, 10, z.substr(10, 10));
}

const std::vector<std::string>& deskriptoren() {
  static const std::vector<std::string> d = {
      deskriptor(1, 15, 3, 'H', 'D', 'A', 'N', kVorErstem, kNachReihenfolge, 'N', "$$#", 'N'),
      erlaubt(deskriptor(1, 38, 1, 'H', 'D', 'G', 'J', kVorAenderbar, kNachAenderbar, 'A', "&"), "JN"),
      erlaubt(deskriptor(1, 59, 1, 'H', 'D', 'G', 'J', kVorFeld, kNachFeld, 'A', "&"), "IA"),
      erlaubt(deskriptor(1, 78, 1, 'H', 'D', 'G', 'J', kVorFeld, kNachFeld, 'A', "&"), "JN"),
      deskriptor(2, 9, 17, 'L', 'D', 'A', 'J', kVorArt, kNachArt, 'A', std::string(17, '&')),
      deskriptor(2, 38, 8, 'H', 'D', 'G', 'N', kVorDatei, kNachDatei, 'A', std::string(8, '&')),
      deskriptor(2, 59, 20, 'H', 'D', 'G', 'N', kVorName, kNachName, 'A', std::string(20, '&')),
      erlaubt(deskriptor(3, 38, 1, 'H', 'D', 'G', 'J', kVorFeld, kNachFeld, 'A', "&"), "GKAP"),
      deskriptor(3, 59, 20, 'H', 'D', 'A', 'N', kVorFeld, kNachZeichen, 'A', std::string(20, '&')),
      erlaubt(deskriptor(4, 16, 2, 'H', 'D', 'A', 'J', kVorFeld, kNachSchluessel, 'A', "&&"), " 0123456789"),
      erlaubt(deskriptor(4, 38, 1, 'H', 'D', 'G', 'J', kVorFeld, kNachFeld, 'A', "&"), "JN"),
      deskriptor(4, 59, 20, 'L', 'D', 'A', 'J', kVorFeld, kNachAttribut, 'A', std::string(20, '&')),
      /* Space ticks the two check boxes and the input stays on them */
      deskriptor(5, 63, 1, 'C', 'M', 'A', 'N', kVorFeld, kNachFeld, 'A', "&"),
      deskriptor(5, 77, 1, 'C', 'M', 'A', 'N', kVorFeld, kNachFeld, 'A', "&"),
      deskriptor(5, 16, 32, 'H', 'D', 'G', 'N', kVorFeld, kNachMacrovor, 'A', std::string(32, '&')),
      deskriptor(6, 16, 32, 'H', 'D', 'G', 'N', kVorFeld, kNachMacronach, 'A', std::string(32, '&')),
      deskriptor(6, 52, 27, 'B', 'D', 'A', 'N', 0, kKnopfGedrueckt, 'A', std::string(27, '&')),
      erlaubt(deskriptor(7, 46, 2, 'H', 'D', 'A', 'N', kVorFeld, kNachStyle3d, 'A', "&&"), " 0123456789"),
      deskriptor(8, 1, 77, 'H', 'D', 'A', 'N', kVorFeld, kNachHilfetext, 'A', std::string(77, '&')),
      deskriptor(10, 1, 72, 'H', 'D', 'A', 'N', kVorSteuertext, kNachSteuertext, 'A', std::string(72, '&')),
      deskriptor(9, 35, 10, 'B', 'D', 'A', 'N', 0, kBeispielknopf, 'A', std::string(10, '&')),
  };
  return d;
}

constexpr int kFelder = 21;

const zshell::MaskenFeld* felder() {
  static zshell::MaskenFeld f[kFelder];
  static bool fertig = false;
  if (fertig) return f;
  fertig = true;
  const std::vector<std::string>& d = deskriptoren();
  for (int i = 0; i < kFelder; ++i) f[i].beschreibung = d[static_cast<size_t>(i)].c_str();
  STRING* texte[kFelder] = {nullptr,       &v.aenderbar,  &v.anzeige,   &v.autoende,  &v.art,
                            &v.datei,      &v.name,       &v.grossklein, &v.zeichen,  &v.schluessel,
                            &v.sonderzeichen, &v.attribut, &v.vorzeichen, &v.blinken, &v.macrovor,
                            &v.macronach,  nullptr,       &v.style3d,   &v.hilfetext, &v.steuertext, nullptr};
  for (int i = 0; i < kFelder; ++i) f[i].text = texte[i];
  f[0].zahl = &v.reihenfolge;
  f[kArt - 1].steuerung = "ON00N00000N00NN               J";
  f[kArt - 1].bezug = &v.artliste;
  f[kAttribut - 1].steuerung = "ON00N00000N00NN               J";
  f[kAttribut - 1].bezug = &v.attributliste;
  f[kVorzeichen - 1].bezug = &v.leer;
  f[kBlinken - 1].bezug = &v.leer;
  f[kKnopf - 1].steuerung = "ZOLM_TYPE_00;;;;J;J;L;A;;";
  f[kKnopf - 1].beschriftung = "";
  f[kBeispiel - 1].steuerung = "ZOLM_TYPE_01;2;;;J;J;L;A;;"; /* two rows high */
  f[kBeispiel - 1].beschriftung = "&OK";
  return f;
}

/* The control text entry and the sample button as this field needs them,
** made before the mask is built: the input field of row 10 is the text
** (alphanumeric, w places), or the initial value of a numeric or date mask
** field with its picture; the sample button stands right of it (column w +
** 3, 35 to 74; 77 - w wide, at most 10), or at column 35 when the kind
** takes no text. */
void texteingabe_anlegen() {
  Maskenzustand& z = zu();
  zshell::MaskenFeld* f = const_cast<zshell::MaskenFeld*>(felder());
  static std::string eingabe, knopf;
  const int w = texteingabe_breite();
  const char format = z.erstes_formatzeichen.empty() ? '&' : z.erstes_formatzeichen[0];
  Feldangaben a;
  a.zeile = 10;
  a.spalte = 1;
  a.vor = kVorSteuertext;
  a.nach = kNachSteuertext;
  a.fall = z.feldart == "L" ? 'G' : 'A';
  f[kSteuertext - 1].text = nullptr;
  f[kSteuertext - 1].zahl = nullptr;
  if (z.feldart == "M" && format == '^') {
    a.typ = 'D';
    a.bild = z.feldlaenge == 6 ? "^^.^^.^^" : "^^.^^.^^^^";
  } else if (z.feldart == "M" && format != '&') {
    a.typ = 'N';
    a.nachkomma = z.feldnachkomma;
    a.vorzeichen = true;
    a.bild = std::string(static_cast<size_t>(std::max(1, w - z.feldnachkomma)), '$');
    if (z.feldnachkomma > 0) a.bild += "," + std::string(static_cast<size_t>(z.feldnachkomma), '$');
  } else {
    a.laenge = w;
  }
  if (a.typ == 'A') {
    f[kSteuertext - 1].text = &v.steuertext;
  } else {
    v.vorbelegung = std::atof(z.feldtext.c_str());
    f[kSteuertext - 1].zahl = &v.vorbelegung;
  }
  eingabe = feldbeschreibung(a);
  f[kSteuertext - 1].beschreibung = eingabe.c_str();
  const bool mit_text = !texteingabe_titel().empty();
  Feldangaben b;
  b.zeile = 9;
  b.art = 'B';
  b.spalte = mit_text ? std::clamp(w + 3, 35, 74) : 35;
  b.laenge = mit_text ? std::max(1, std::min(77 - w, 10)) : 10;
  b.nach = kBeispielknopf;
  knopf = feldbeschreibung(b);
  f[kBeispiel - 1].beschreibung = knopf.c_str();
}

const char* hilfetext(int, int feld) {
  switch (feld) {
    case kReihenfolge: return OEM("Reihenfolgenummer für die Feldabarbeitung");
    case kAenderbar: return OEM("Feld änderbar ? (J/N)");
    case kAnzeige: return "Anzeigen Feldinhalt immer oder erst bei Feldansprung ? (I/A)";
    case kAutoende: return "Feldeingabe automatisch beenden, wenn das Feld voll ist ? (J/N)";
    case kArt: return " ";
    case kDatei: return "Indexdatei-Name";
    case kName: return "Variablen-Name";
    case kGrossklein: return OEM("Groß-, Kleinbuchstaben, alle oder Passwort ? (G/K/A/P)");
    case kZeichen: return OEM("Zulässige Eingabezeichen");
    case kSchluessel: return OEM("Schlüsselnummer für Blättern in Indexdatei");
    case kSonderzeichen: return OEM("Sonderzeichen zulässig ? (J/N)");
    case kVorzeichen: return "Vorzeichen ? (J/N)";
    case kBlinken: return "Feld blinkend ? (J/N)";
    case kMacrovor: return "Macro vor der Feldeingabe";
    case kMacronach: return "Macro nach der Feldeingabe";
    case kStyle3d: return "0 - 12 , leer = GR_FIELDSTYLE";
    case kHilfetext: return "Hilfe-Text";
    default: return nullptr;
  }
}

void variablen(Modul&) {
  v.aenderbar = __hinit(1);
  v.anzeige = __hinit(1);
  v.autoende = __hinit(1);
  v.art = __hinit(20);
  v.artliste = __hinit(1);
  v.datei = __hinit(8);
  v.name = __hinit(20);
  v.grossklein = __hinit(1);
  v.zeichen = __hinit(20);
  v.schluessel = __hinit(2);
  v.sonderzeichen = __hinit(1);
  v.attribut = __hinit(20);
  v.attributliste = __hinit(1);
  v.vorzeichen = __hinit(1);
  v.blinken = __hinit(1);
  v.macrovor = __hinit(32);
  v.macronach = __hinit(32);
  v.style3d = __hinit(2);
  v.hilfetext = __hinit(77);
  v.steuertext = __hinit(72);
  v.leer = __hinit(1);
}

const zshell::MaskenDef& maske() {
  static zshell::MaskenDef d = [] {
    zshell::MaskenDef m{10, 79, 4, 4, "Feld-Attribute"};
    m.macro_nach = kGezeigt;
    m.texte = kTexte;
    m.texte_anzahl = static_cast<int>(std::size(kTexte));
    m.felder = felder();
    m.felder_anzahl = kFelder;
    return m;
  }();
  return d;
}

const zshell::MacroEintrag kMacros[] = {
    {kStart, m_start},
    {kVorErstem, m_vor_erstem},
    {kNachReihenfolge, m_nach_reihenfolge},
    {kVorAenderbar, m_vor_aenderbar},
    {kNachAenderbar, m_nach_aenderbar},
    {kNachFeld, m_nach_feld},
    {kVorArt, m_vor_art},
    {kNachArt, m_nach_art},
    {kVorDatei, m_vor_datei},
    {kNachDatei, m_nach_datei},
    {kVorName, m_vor_name},
    {kNachName, m_nach_name},
    {kVorFeld, m_vor_feld},
    {kNachZeichen, m_nach_zeichen},
    {kNachSchluessel, m_nach_schluessel},
    {kNachAttribut, m_nach_attribut},
    {kNachMacrovor, m_nach_macrovor},
    {kNachMacronach, m_nach_macronach},
    {kKnopfGedrueckt, m_knopf},
    {kNachStyle3d, m_nach_style3d},
    {kNachHilfetext, m_nach_hilfetext},
    {kVorSteuertext, m_vor_steuertext},
    {kNachSteuertext, m_nach_steuertext},
    {kSpeichernAlle, m_speichern_alle},
    {kEsc, m_esc},
    {kZurueck, m_zurueck},
    {kWeiter, m_weiter},
    {kF8, m_f8},
    {kF9, m_f9},
    {kF10, m_f10},
    {kDateiauswahl, m_dateiauswahl},
    {kDateihistorie, m_dateihistorie},
    {kFeldauswahl, m_feldauswahl},
    {kSchluesselauswahl, m_schluesselauswahl},
    {kMacroauswahl, m_macroauswahl},
    {kMacrohistorie, m_macrohistorie},
    {kDateiEntfernen, m_datei_entfernen},
    {kMacroEntfernen, m_macro_entfernen},
    {kUnterdialog, m_unterdialog},
    {kGezeigt, m_gezeigt},
    {kHilfe, m_hilfe},
    {kAuffrischen, m_auffrischen},
    {kNichts, m_nichts},
    {kBeispielknopf, m_beispielknopf},
};

const zshell::ModulDef& moduldef() {
  static const zshell::ModulDef d = {"progms4w", false, &maske(), 1, kMacros, static_cast<int>(std::size(kMacros)),
                                     variablen, 0, hilfetext};
  return d;
}

Modul& modul() {
  static Modul& m = *new Modul{moduldef()};
  return m;
}

/* The top row of the dialog window: clear of the field at pruef_zeile. */
int dialogzeile(const Maskenzustand& z) {
  const bool vollbild = z.fenstermaske != "J" && z.masken_hoehe >= 24;
  if (vollbild) return z.pruef_zeile >= 13 ? 1 : 13;
  const int versatz = std::max(1, (z.schirmzeilen - static_cast<int>(z.masken_hoehe)) / 2);
  const int r = z.pruef_zeile + versatz;
  return r >= 13 ? 1 : r == 12 ? 14 : 13;
}

/* In character mode the field being worked on is shown in the marking
** colours while its dialog is open (its extent from the last scan), and
** its row drawn again afterwards. A workbench in standard colours writes it
** with the run time's standard colours off, so that the inverse pair shows,
** and switches them on again. */
void feld_hervorheben(Maskenzustand& z) {
  if (z.grafikmodus != 0 || z.pruef_zeile < 1 || z.pruef_zeile > kZeilenFeld || z.pruef_spalte < 1) return;
  const int bis = z.feld_anfang == z.pruef_spalte && z.feld_ende >= z.pruef_spalte ? z.feld_ende : z.pruef_spalte;
  std::string t = z.maskenzeile[z.pruef_zeile];
  t.resize(std::max(t.size(), static_cast<size_t>(bis)), ' ');
  if (z.standardfarben == 1) {
    win_standard = 0;
    win_standard_farbe = 0;
  }
  markierfarben_setzen(z);
  zo_print_style = 1;
  __curs(z.pruef_zeile, z.pruef_spalte, 0);
  ausgeben(z.pruef_zeile, z.pruef_spalte,
           t.substr(static_cast<size_t>(z.pruef_spalte - 1), static_cast<size_t>(bis - z.pruef_spalte + 1)));
  if (z.standardfarben == 1) win_standard = 1;
  textfarben_setzen(z);
}

void feld_zuruecksetzen(Maskenzustand& z) {
  if (z.grafikmodus != 0) return;
  textfarben_setzen(z);
  zeile_zeigen(z, z.pruef_zeile);
}

/* The dialog for the field after a failed check, its window placed clear
** of the field and closed again afterwards. */
void dialog_zeigen(Maskenzustand& z, zshell::Modul& rufer) {
  if (z.dialog_verlassen == 0) {
    z.cursor_zeile = z.pruef_zeile;
    z.cursor_spalte = z.pruef_spalte;
  }
  z.dialog_zeile = dialogzeile(z);
  windowpos_fl = 1;
  wy = z.dialog_zeile;
  wx = 0;
  const int tiefe = wtiefe;
  feld_hervorheben(z);
  const bool ende = zshell::programm_rufen(rufer, "progms4w");
  while (wtiefe > tiefe) __wclose(1);
  if (ende) {
    designer().verlassen = true;
    return;
  }
  feld_zuruecksetzen(z);
}

/* The row the dialog's window was opened at by the call below. */
int g_offene_zeile = 0;

/* The dialog for the field of the designer's walk. Its window stays open
** from one field to the next at the place it was opened for the first
** one: the next call returns to it and the dialog draws its mask there
** again. Left with ESC on its first field or F11 (dialog_verlassen 1) the
** window is closed; when a menu command was refused meanwhile, the
** RETURN the designer queued for it is taken out, the mask is drawn again
** and the dialog opens anew for the same field. Returns whether the
** dialog ran to its end, so that its checks were made. */
bool dialog_im_designer(Designer& d) {
  Maskenzustand& z = *d.z;
  for (;;) {
    feld_hervorheben(z);
    /* moved by someone else since it was opened here: it opens anew */
    if (d.dialog_offen == 1 && z.dialog_zeile != g_offene_zeile) attributdialog_schliessen(d);
    const int zeile = dialogzeile(z);
    zo_print_style = 0;
    if (z.dialog_verlassen == 0) {
      z.cursor_zeile = z.pruef_zeile;
      z.cursor_spalte = z.pruef_spalte;
    }
    if (z.dialog_verlassen != 0) {
      feld_zuruecksetzen(z);
      return false;
    }
    const int basis = wtiefe; /* the designer's window level */
    if (d.dialog_offen != 1) {
      z.dialog_zeile = g_offene_zeile = zeile;
      windowpos_fl = 1;
      wy = zeile;
      wx = 0;
    } else {
      __wret();
      wfocus_fl = 1;
      __cls();
      modul().dispform = 1;
    }
    const bool ende = zshell::programm_rufen(*d.m, "progms4w");
    modul().dispform = 0;
    if (ende) {
      d.verlassen = true;
      return false;
    }
    d.dialog_offen = 1;
    while (wtiefe > basis + 1) __wclose(1);
    if (z.dialog_verlassen != 1) {
      wfocus_fl = 0;
      if (wtiefe > basis) __set_wdepth(1);
      feld_zuruecksetzen(z);
      return true;
    }
    wfocus_fl = 1;
    while (wtiefe > basis) __wclose(1);
    d.dialog_offen = 0;
    if (z.return_vorgemerkt != 1) {
      feld_zuruecksetzen(z);
      return false;
    }
    z.return_vorgemerkt = 0;
    z.dialog_verlassen = 0;
    taste_nehmen();
    farben_zuruecksetzen(z);
    maske_neu_zeigen(d);
  }
}

bool aus_designer(Designer& d) { return dialog_im_designer(d); }
void nach_pruefung(Maskenzustand& z) { dialog_zeigen(z, *designer().m); }

}  // namespace

int attributdialog_zeile(const Maskenzustand& z) { return dialogzeile(z); }

int progms4w() {
  zshell::modul_starten(modul());
  return 1;
}

void attributdialog_eintragen() {
  zshell::programm_eintragen("progms4w", progms4w);
  attributdialog_anmelden(aus_designer);
  feldattribut_dialog_anmelden(nach_pruefung);
}

}  // namespace zmask
