/*
** progbutt: the control attribute dialogs of the field attribute dialog.
** unterdialog_art chooses the dialog: 1 the button attributes (module
** progbutw), 2 "Listbox-Attribute" ("@L"), 3 "Editfeld-Attribute" ("@E",
** with "Einstellungen Wordprocessor"), 4 "Scrollbar-Attribute" ("@O"), 5
** "Attribute für statischen Text" ("@T"), 6 "weitere Feld-Attribute"
** ("@A"). Each dialog reads feldsteuerung through the one reader of
** steuertext.h into the shared values, runs its mask with the rules between
** its items, and composes feldsteuerung again through the one composer;
** there is no cancel.
**
** The dialogs are data: each field names the slot of the form it edits, so
** that the values go into the mask's variables and back in one place.
*/
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "masks/editor.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/filedesc.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/dialogfelder.h"
#include "workbench/maskdesign/steuertext.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/programme.h"
#include "zolm.h"

namespace zmask {

namespace {

using zshell::Modul;

/* What a dialog field is. */
enum class FA { kZahl, kKasten, kRadio, kText, kListe, kKnopf };

// One item of a dialog. Its place in Dialog::felder plus one is its field number, the number that
// __hanzg and __enable_button get and that enums such as kE1_maximum count. Moving or inserting an
// item shifts the numbers after it.
struct DFeld {
  FA art;
  int zeile, spalte, laenge;
  int slot;                 /* the form's slot, -1 none */
  const char* text = "";    /* caption; a list's items; a radio's value in wert */
  char wert = ' ';          /* a radio button's value */
  // Applies to kZahl only: with 0 aus_maske cuts the number to a whole one, above 0 it rounds to
  // one decimal.
  int nachkomma = 0;
  int vor = 0, nach = 0;    /* macros */
  const char* look = nullptr;
};

// The description of one mask. masken() passes the data() pointers of texte, felder-derived tables
// and boxen on to the mask definitions, so a dialog must not be changed once those tables are
// built.
struct Dialog {
  const char* titel;
  int zeilen, spalten;
  // Chooses the form for steuerung_lesen and the font slots in m_schrift. The edit and word
  // processor dialogs both carry kFormEdit, since they edit different slots of one form.
  char form;
  std::vector<zshell::MaskenText> texte;
  std::vector<DFeld> felder;
  int gezeigt = 0; /* the macro after the mask is shown */
  std::vector<zshell::MaskenBox> boxen;
};

/* Macros (2 runs after the start, before the mask: nothing). */
enum {
  // The numbers tie the dialogs to the functions: a field's vor or nach, or a dialog's gezeigt,
  // names one, and kMacros maps it to its function. A new macro needs an entry in both places.
  kStart = 1, kNichts, kEnde, kHilfe, kAuffrischen, kSchrift,
  kEditMehrzeilig, kEditZeilen, kEditSchrift, kEditViewer, kEditWp, kEditGezeigt,
  kWpTyp, kWpRand, kWpAlleAn, kWpAlleAus, kWpGezeigt,
  kListeArt, kListeMaximum, kListeGezeigt,
  kTextUmbruch, kTextAusrichtung,
};

constexpr int kSlotF12 = 12;
constexpr const char* kOk = "ZOLM_TYPE_01;;;;J;J;L;A;;";
constexpr const char* kSchriftKnopf = "ZOLM_TYPE_04;1;;;J;J;L;A;;";
const char* const kHilfeseite = "KAP_2B\\006_Eingabe_der_Maskenfeld_Attribute";

DFeld zahl(int z, int s, int l, int slot, int nk = 0) { return {FA::kZahl, z, s, l, slot, "", ' ', nk}; }
DFeld kasten(int z, int s, int slot, const char* t, int nach = 0) {
  return {FA::kKasten, z, s, 1, slot, t, ' ', 0, 0, nach};
}
// Radio buttons of one group are given the same slot and thus share one variable; wert tells them
// apart.
DFeld radio(int z, int s, int slot, char w, const char* t, int nach = 0) {
  return {FA::kRadio, z, s, 1, slot, t, w, 0, 0, nach};
}
DFeld text(int z, int s, int l, int slot) { return {FA::kText, z, s, l, slot}; }
DFeld liste(int z, int s, int l, int slot, const char* items, int nach = 0) {
  return {FA::kListe, z, s, l, slot, items, ' ', 0, 0, nach};
}
// A button edits no value. Its slot of -1 makes in_maske and aus_maske pass over it.
DFeld knopf(int z, int s, int l, const char* t, int nach, const char* look = kOk) {
  return {FA::kKnopf, z, s, l, -1, t, ' ', 0, 0, nach, look};
}

/* A frame box over rows oben to unten and columns links to rechts, with
** its title at the left of the top edge. Style 9 draws the frame line with
** a gap for the title and paints no background of its own, so the dialog's
** colours show inside; a style that fills paints its colour pair's
** background, grey, over the dialog's. */
zshell::MaskenBox rahmen(int oben, int links, int unten, int rechts, const char* titel = "") {
  // The box keeps only a pointer to the characters. A deque does not move its elements when it
  // grows at the end, while a vector would move the strings and, with them, short texts stored
  // inside the string object.
  static std::deque<std::string> texte; /* kept, unmoved, for the dialogs' lifetime */
  char d[32];
  // Rows take two digits and columns three: rahmen(1, 2, 1, 76) begins with "01", "002", "01",
  // "076", that is "0100201076". The positions are fixed, so larger numbers than these widths
  // would shift what follows.
  std::snprintf(d, sizeof d, "%02d%03d%02d%03dN09\200L", oben, links, unten, rechts);
  texte.emplace_back(d);
  return {texte.back().c_str(), titel};
}

/* ------------------------------------------------------------ the dialogs */

Dialog listbox_dialog() {
  Dialog d{"Listbox-Attribute", 12, 78, kFormListe, {}, {}, kListeGezeigt, {}};
  d.texte = {{3, 2, OEM("Höhe in Zeilen (0=wird berechnet)")}, {4, 2, "Max.Anzahl Eingabezeichen"},
             {9, 2, "Schriftname"}, {10, 2, OEM("Schriftgröße")}, {10, 19, "Punkt (0=variabel)"}};
  d.felder = {radio(1, 3, kL_stil, 'O', "Combobox ohne Editfeld", kListeArt),
              radio(1, 30, kL_stil, 'M', "Combobox mit Editfeld", kListeArt),
              radio(1, 56, kL_stil, 'L', "Listbox", kListeArt),
              zahl(3, 38, 2, kL_hoehe),
              zahl(4, 38, 5, kL_maximum),
              kasten(6, 3, kL_systemfont, "Systemfont"),
              kasten(6, 24, kL_sortierung, "Sortierung"),
              kasten(6, 44, kL_hschieber, "Horizontaler Schiebebalken"),
              kasten(7, 3, kL_vschieber, "Vertikaler Schiebebalken"),
              kasten(7, 44, kL_mehrfach, "Mehrfachauswahl"),
              text(9, 15, 15, kL_schriftname),
              knopf(9, 33, 10, "&Schrift", kSchrift, kSchriftKnopf),
              zahl(10, 15, 2, kL_schriftgroesse),
              kasten(10, 40, kL_fett, "&fett"),
              kasten(10, 52, kL_kursiv, "&kursiv"),
              knopf(12, 34, 10, "&OK", kEnde)};
  // Set by index because the helper functions have no parameter for vor. Index 0 is the first
  // radio button and index 4 the maximum; inserting a field before them means adjusting these
  // lines.
  d.felder[0].vor = kListeMaximum;
  d.felder[4].vor = kListeMaximum;
  d.boxen = {rahmen(1, 2, 1, 76), rahmen(3, 2, 4, 76), rahmen(6, 2, 7, 76)};
  return d;
}

/* Field numbers of "Editfeld-Attribute". */
enum {
  // Must follow the order of the fields in edit_dialog exactly. The rules use kE1_wpknopf, which
  // is 22, because a button has no slot through which felder_von could find it.
  kE1_maximum = 1, kE1_hoehe, kE1_ausrichtung, kE1_schriftname, kE1_schrift, kE1_groesse, kE1_fett, kE1_kursiv,
  kE1_mehrzeilig, kE1_hschieber, kE1_autoh, kE1_vschieber, kE1_autov, kE1_passwort, kE1_return, kE1_umrahmung,
  kE1_systemfont, kE1_nicht_aenderbar, kE1_rtf, kE1_html, kE1_wp, kE1_wpknopf, kE1_ok
};

Dialog edit_dialog() {
  Dialog d{"Editfeld-Attribute", 11, 78, kFormEdit, {}, {}, kEditGezeigt, {}};
  d.texte = {{1, 2, "Max. Anzahl Eingabezeichen"}, {2, 2, OEM("Höhe des Editfeldes in Zeilen")},
             {3, 2, "Textausrichtung"},            {4, 2, "Schriftname"},
             {5, 2, OEM("Schriftgröße")},            {5, 19, "Punkt (0 = variabel)"}};
  d.felder = {zahl(1, 32, 5, kE_maximum),
              zahl(2, 32, 2, kE_hoehe),
              liste(3, 32, 15, kE_ausrichtung, "links;zentriert;rechts"),
              text(4, 15, 15, kE_schriftname),
              knopf(4, 33, 10, "&Schrift", kSchrift, "ZOLM_TYPE_04;1;;;J;J;L;A;;"),
              zahl(5, 15, 2, kE_schriftgroesse),
              kasten(4, 47, kE_fett, "&fett"),
              kasten(4, 58, kE_kursiv, "&kursiv"),
              kasten(6, 2, kE_mehrzeilig, "Mehrzeilig", kEditMehrzeilig),
              kasten(7, 2, kE_hschieber, "Horizontaler Schiebebalken"),
              kasten(7, 40, kE_autoscroll_h, "Autoscroll horizontal"),
              kasten(8, 2, kE_vschieber, "Vertikaler Schiebebalken"),
              kasten(8, 40, kE_autoscroll_v, "Autoscroll vertikal"),
              kasten(9, 2, kE_passwort, "Passwort"),
              kasten(9, 40, kE_return, "Return erforderlich"),
              kasten(9, 62, kE_umrahmung, "Umrahmung"),
              kasten(6, 24, kE_systemfont, "Systemfont", kEditSchrift),
              kasten(6, 48, kE_nicht_aenderbar, OEM("nicht änderbar"), kEditSchrift),
              kasten(10, 2, kE_rtf, "RTF-Viewer", kEditViewer),
              kasten(10, 28, kE_html, "HTML-Browser", kEditViewer),
              kasten(10, 48, kE_wordprozessor, "", kEditViewer),
              knopf(10, 51, 18, "&Wordprozessor", kEditWp, "ZOLM_TYPE_03;1;;;J;J;L;A;;"),
              knopf(11, 34, 10, "&OK", kEnde)};
  // The multi-line rule runs before the first field is entered, which brings the dependent fields
  // into line with the values read; the macro after showing the mask only handles the word
  // processor button.
  d.felder[0].vor = kEditMehrzeilig;
  d.felder[1].nach = kEditZeilen;
  d.boxen = {rahmen(10, 27, 10, 70, "Java")};
  return d;
}

/* Field numbers of "Einstellungen Wordprocessor". */
enum { kW_typ9 = 1, kW_typ3 = 5, kW_rand = 9, kW_hoehe, kW_breite, kW_alle_an, kW_alle_aus, kW_erste_funktion };

/* The eighteen functions in the dialog's order: their slots. */
const int kWpFunktionen[18] = {
    kE_wp_erste_funktion + 0,  kE_wp_erste_funktion + 1,  kE_wp_erste_funktion + 2,  kE_wp_erste_funktion + 3,
    kE_wp_erste_funktion + 4,  kE_wp_erste_funktion + 5,  kE_wp_erste_funktion + 6,  kE_wp_erste_funktion + 7,
    kE_wp_erste_funktion + 8,  kE_wp_erste_funktion + 9,  kE_wp_erste_funktion + 10, kE_wp_erste_funktion + 11,
    kE_wp_erste_funktion + 12, kE_wp_erste_funktion + 15, kE_wp_erste_funktion + 16, kE_wp_erste_funktion + 13,
    kE_wp_erste_funktion + 14, kE_wp_erste_funktion + 17};
// Captions in the order of kWpFunktionen, not in slot order. Index 13, "Bild einfügen", belongs to
// offset 15, and index 15, "Vordergrundfarbe", to offset 13. Both arrays have to be changed
// together.
const char* const kWpNamen[18] = {
    "Neues Dokument", OEM("Öffnen"), "Speichern", "Kopieren", "Ausschneiden", OEM("Einfügen"), "Undo/Redo",
    "Auswahl Schrift", OEM("Auswahl Schriftgröße"), "Schrift fett", "Schrift kursiv", "Schrift unterstrichen",
    OEM("linksbündig, rechtsbündig, zentriert, Blocksatz"), OEM("Bild einfügen"), "Drucken", "Vordergrundfarbe",
    "Hintergrundfarbe", OEM("Tabelle einfügen")};

Dialog wp_dialog() {
  Dialog d{"Einstellungen Wordprocessor", 23, 79, kFormEdit, {}, {}, kWpGezeigt, {}};
  d.texte = {{1, 2, "Typ"}, {11, 3, "Umrahmung"}, {12, 3, OEM("Höhe in Zeilen")}, {13, 3, "Breite in Spalten"}};
  d.felder = {radio(2, 3, kE_wp_typ, '9', "Die Variable ZOLM_EDITOR_TYPE legt den Typ des Wordprozessors fest", kWpTyp),
              radio(3, 3, kE_wp_typ, '0', "Editor", kWpTyp),
              radio(4, 3, kE_wp_typ, '1', "Styled Editor", kWpTyp),
              radio(5, 3, kE_wp_typ, '2', "RTF-Editor", kWpTyp),
              radio(6, 3, kE_wp_typ, '3', "HTML-Editor", kWpTyp),
              kasten(9, 3, kE_wp_erste_funktion + 18, "horizontaler Scrollbalken"),
              kasten(9, 32, kE_wp_erste_funktion + 19, OEM("änderbar")),
              kasten(9, 52, kE_wp_ohne_icons, "keine Iconleiste"),
              zahl(11, 22, 2, kE_wp_umrahmung),
              zahl(12, 22, 4, kE_wp_hoehe, 1),
              zahl(13, 22, 5, kE_wp_breite, 1),
              knopf(10, 40, 30, "Alle Funktionen einschalten", kWpAlleAn, "ZOLM_TYPE_04;;;;J;J;L;A;;"),
              knopf(12, 40, 30, "Alle Funktionen ausschalten", kWpAlleAus, "ZOLM_TYPE_05;;;;J;J;L;A;;")};
  /* two columns of six, the long one below them, the last five beside;
  ** the frame "Funktionen" round them leaves room for "&OK" */
  for (int i = 0; i < 18; ++i) {
    // Traced: i = 7 gives row 16 + 1 = 17 and column 23; i = 12 gives row 22, column 3; i = 15
    // gives row 18, column 48. The last five therefore fill rows 16 to 20.
    const int zeile = i < 12 ? 16 + i % 6 : i == 12 ? 22 : 16 + i - 13;
    const int spalte = i < 12 ? 3 + 20 * (i / 6) : i == 12 ? 3 : 48;
    d.felder.push_back(kasten(zeile, spalte, kWpFunktionen[i], kWpNamen[i]));
  }
  d.felder.push_back(knopf(22, 70, 9, "&OK", kEnde));
  // Field 9 is index 8, the border width, after five radio buttons and three boxes. Its macro
  // checks the upper limit.
  d.felder[kW_rand - 1].nach = kWpRand;
  d.boxen = {rahmen(9, 2, 14, 77, "Parameter"), rahmen(16, 2, 22, 68, "Funktionen")};
  return d;
}

Dialog scroll_dialog() {
  Dialog d{"Scrollbar-Attribute", 9, 78, kFormScroll, {}, {}, 0, {}};
  d.texte = {{3, 2, "Wertebereich von"}, {3, 34, "bis"}, {4, 2, OEM("Seitengröße")}, {6, 2, OEM("Höhe in Zeilen")},
             {7, 2, "Breite in Spalten"}};
  d.felder = {radio(1, 3, kO_richtung, 'H', "&Horizontal"),
              radio(1, 30, kO_richtung, 'V', "&Vertikal"),
              zahl(3, 20, 5, kO_von),
              zahl(3, 40, 5, kO_bis),
              zahl(4, 20, 5, kO_seite),
              zahl(6, 20, 4, kO_hoehe, 1),
              zahl(7, 20, 5, kO_breite, 1),
              knopf(9, 34, 10, "&OK", kEnde, "ZOLM_TYPE_01;;;;J;J;L;A;")};
  return d;
}

Dialog text_dialog() {
  Dialog d{OEM("Attribute für statischen Text"), 12, 78, kFormText, {}, {}, 0, {}};
  d.texte = {{2, 3, OEM("Höhe in Zeilen")}, {3, 3, "Breite in Spalten"}, {6, 3, "Schriftname"},
             {7, 3, OEM("Schriftgröße")}, {7, 19, "Punkt (0 = variabel)"}, {10, 3, "Textausrichtung"}};
  d.felder = {zahl(2, 22, 4, kT_hoehe, 1),
              zahl(3, 22, 5, kT_breite, 1),
              text(6, 15, 15, kT_schriftname),
              zahl(7, 15, 2, kT_schriftgroesse),
              kasten(8, 3, kT_fett, "&fett"),
              kasten(8, 15, kT_kursiv, "&kursiv"),
              liste(10, 19, 15, kT_ausrichtung, OEM("linksbündig;zentriert;rechtsbündig"), kTextAusrichtung),
              kasten(2, 44, kT_gesperrt, "gesperrt"),
              kasten(3, 44, kT_kein_umbruch, "kein Zeilenumbruch"),
              kasten(4, 44, kT_kein_hervorheben, "kein Hervorhebungszeichen"),
              kasten(5, 44, kT_umrahmung, "mit Umrahmung"),
              kasten(6, 44, kT_doppelrand, "doppelter Rand"),
              kasten(7, 44, kT_leicht_versunken, "leicht versunken (32 Bit)"),
              kasten(8, 44, kT_stark_versunken, "stark versunken (32 Bit)"),
              knopf(12, 34, 10, "&OK", kEnde),
              knopf(6, 33, 10, "&Schrift", kSchrift, kSchriftKnopf)};
  // This dialog has no macro after showing, so the line break rule gets its first run before field
  // 1 is entered.
  d.felder[0].vor = kTextUmbruch;
  d.boxen = {rahmen(2, 2, 3, 40, "Textbereich"), rahmen(6, 2, 8, 40, "Schrift"), rahmen(2, 43, 8, 76, "Styles")};
  return d;
}

Dialog alpha_dialog() {
  Dialog d{"weitere Feld-Attribute", 7, 77, kFormAlpha, {}, {}, 0, {}};
  d.texte = {{2, 3, "Maximale Anzahl Eingabezeichen"}};
  d.felder = {zahl(2, 36, 3, kA_maximum), knopf(5, 34, 10, "&OK", kEnde)};
  return d;
}

/* Masks of the module: 1 list, 2 edit, 3 scroll bar, 4 static text, 5
** further attributes, 6 word processor. */
enum { kMaskeListe = 1, kMaskeEdit, kMaskeScroll, kMaskeText, kMaskeAlpha, kMaskeWp, kMasken = kMaskeWp };

// The order must be that of the kMaske numbers, because dialog() takes entry aktuelle_maske - 1.
// The list is built on the first call and then kept, as the mask tables point into it.
std::vector<Dialog>& dialoge() {
  static std::vector<Dialog> d = {listbox_dialog(), edit_dialog(), scroll_dialog(),
                                  text_dialog(),    alpha_dialog(), wp_dialog()};
  return d;
}

/* ------------------------------------------------------------ variables */

constexpr int kSlots = 72;
// The storage the masks edit directly: masken() puts the addresses of these entries into the field
// tables, so the object must stay in place. text and zahl are both indexed by slot, and a slot
// uses one or the other according to its field kind. Slots used in a dialog must be below kSlots.
struct Variablen {
  STRING text[kSlots] = {};
  double zahl[kSlots] = {};
  std::vector<std::vector<STRING>> beschriftung; /* per mask, per field */
  // One string for a whole mask, so a dialog can have one list field only; the edit and static
  // text dialogs have one each.
  std::vector<STRING> listen;                    /* per mask, per field: a list's items */
};
Variablen v;

Maskenzustand& zu() { return masken_zustand(); }
Steuerwerte& werte() { return zu().steuerwerte; }
std::string t(STRING s) { return zshell::text(s); }
// Pads with blanks and also cuts: a font name of 20 characters keeps its first 15 when n is 15.
std::string breit(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}
// Only "J" gives a ticked box; "N", an empty text or anything else gives an unticked one.
std::string kasten_zeichen(const std::string& jn) {
  return std::string(1, static_cast<char>(jn == "J" ? zo_check_y : zo_check_n));
}

// The mask number from 1, and 0 until a dialog has been started. Nearly all helpers below work on
// dialog(), so this must be set before they are called and switched whenever another mask takes
// over.
int aktuelle_maske = 0;
const Dialog& dialog() { return dialoge()[static_cast<size_t>(aktuelle_maske - 1)]; }

/* The list entry whose first letter, in upper case, is buchstabe. */
std::string listentext(const char* items, char buchstabe) {
  // With "links;zentriert;rechts" and 'Z' the loop passes "links" and returns "zentriert". If no
  // entry fits, the letter itself is returned, and aus_maske then reads the same letter back, so
  // an unknown value survives the dialog.
  std::string l = items;
  for (size_t p = 0; p < l.size();) {
    size_t e = l.find(';', p);
    if (e == std::string::npos) e = l.size();
    const std::string eintrag = l.substr(p, e - p);
    if (!eintrag.empty() && std::toupper(static_cast<unsigned char>(eintrag[0])) == buchstabe) return eintrag;
    p = e + 1;
  }
  return std::string(1, buchstabe);
}

/* The shared values into the variables of dialog d. */
void in_maske(const Dialog& d) {
  Steuerwerte& w = werte();
  for (const DFeld& f : d.felder) {
    // Skips the buttons and slots for which the shared values hold no entry.
    if (f.slot < 0 || static_cast<size_t>(f.slot) >= w.w.size()) continue;
    const Steuerwert& x = w.w[static_cast<size_t>(f.slot)];
    switch (f.art) {
      case FA::kZahl: v.zahl[f.slot] = x.zahl; break;
      case FA::kKasten: zshell::setzen(v.text[f.slot], kasten_zeichen(x.text)); break;
      case FA::kRadio: zshell::setzen(v.text[f.slot], x.text); break;
      case FA::kText: zshell::setzen(v.text[f.slot], breit(x.text, 15)); break;
      // An empty value counts as 'L', which selects the left-aligned entry in both lists.
      case FA::kListe: zshell::setzen(v.text[f.slot], listentext(f.text, x.text.empty() ? 'L' : x.text[0])); break;
      case FA::kKnopf: break;
    }
  }
}

/* The variables of dialog d into the shared values. */
void aus_maske(const Dialog& d) {
  Steuerwerte& w = werte();
  for (const DFeld& f : d.felder) {
    if (f.slot < 0 || static_cast<size_t>(f.slot) >= w.w.size()) continue;
    Steuerwert& x = w.w[static_cast<size_t>(f.slot)];
    switch (f.art) {
      case FA::kZahl: {
        // A field with decimals turns 2.46 into 25 / 10 = 2.5; one without turns 3.9 into 3. The
        // next step raises negative input to 0, so the rules need not check for it.
        const double n = f.nachkomma > 0 ? std::round(v.zahl[f.slot] * 10) / 10 : std::trunc(v.zahl[f.slot]);
        x.zahl = std::max(0.0, n);
        break;
      }
      case FA::kKasten: x.text = zshell::angekreuzt(v.text[f.slot]) ? "J" : "N"; break;
      case FA::kRadio: {
        const std::string r = t(v.text[f.slot]);
        // A blank or empty variable means that no button of the group is chosen; the former value
        // then stays.
        if (!r.empty() && r[0] != ' ') x.text = r.substr(0, 1);
        break;
      }
      case FA::kText: x.text = breit(t(v.text[f.slot]), 15); break;
      case FA::kListe: {
        const std::string l = zshell::ohne_blanks(t(v.text[f.slot]));
        // The list entry is reduced to its first letter in upper case, "zentriert" to "Z", the
        // reverse of listentext. An empty entry leaves the former value.
        if (!l.empty()) x.text = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(l[0]))));
        break;
      }
      case FA::kKnopf: break;
    }
  }
}

/* ------------------------------------------------------------ rules' helpers */

Modul& modul();

// Reads the shared values, not the mask's variables. Inside a rule it shows the user's latest
// input only after vorher() has run.
std::string flag(int slot) { return werte().w[static_cast<size_t>(slot)].text; }
double zahlwert(int slot) { return werte().w[static_cast<size_t>(slot)].zahl; }

/* The fields of the current dialog that edit slot. */
template <typename F>
void felder_von(int slot, F f) {
  // Calls f with field numbers counted from 1. A radio slot yields a call for each button of its
  // group, and a slot that the current dialog does not edit yields none.
  const Dialog& d = dialog();
  for (size_t i = 0; i < d.felder.size(); ++i) {
    if (d.felder[i].slot == slot) f(static_cast<int>(i) + 1);
  }
}

/* A value set, and its fields shown. */
void setzen(int slot, const std::string& flagwert) {
  werte().w[static_cast<size_t>(slot)].text = flagwert;
  // Copies the whole dialog's values into the mask, not just this slot. Input not yet collected by
  // vorher() would be overwritten here.
  in_maske(dialog());
  felder_von(slot, [](int n) { __hanzg(n); });
}
void setzen_zahl(int slot, double n) {
  werte().w[static_cast<size_t>(slot)].zahl = n;
  in_maske(dialog());
  felder_von(slot, [](int feld) { __hanzg(feld); });
}

/* The fields of slot enabled or disabled (a disabled field is not entered). */
void schalten(int slot, bool an) {
  Modul& m = modul();
  felder_von(slot, [&](int n) { __enable_button(an ? 1 : 0, n, m.feldatt, m.frf, m.feldmax); });
}
void feld_schalten(int feld, bool an) {
  Modul& m = modul();
  __enable_button(an ? 1 : 0, feld, m.feldatt, m.frf, m.feldmax);
}

/* Each rule works on the values as the mask holds them now. */
void vorher() { aus_maske(dialog()); }

/* ------------------------------------------------------------ the rules of "Editfeld-Attribute" */

void schrift(bool an) {
  // Switches the font settings of the edit dialog as a group. The button is searched for by its
  // macro, as it has no slot; 0 means none was found.
  const Dialog& d = dialog();
  int knopf_feld = 0;
  for (size_t i = 0; i < d.felder.size(); ++i) {
    if (d.felder[i].nach == kSchrift) knopf_feld = static_cast<int>(i) + 1;
  }
  if (knopf_feld) feld_schalten(knopf_feld, an);
  // Switching off also clears the four values, so that no font remains in the composed text. They
  // are written together and loaded once, instead of four calls of setzen that would each reload
  // the dialog.
  if (!an) {
    werte().w[kE_schriftname].text = std::string(15, ' ');
    werte().w[kE_schriftgroesse].zahl = 0;
    werte().w[kE_fett].text = "N";
    werte().w[kE_kursiv].text = "N";
    in_maske(d);
    for (int s : {kE_schriftname, kE_schriftgroesse, kE_fett, kE_kursiv}) felder_von(s, [](int n) { __hanzg(n); });
  }
  for (int s : {kE_fett, kE_kursiv, kE_schriftname, kE_schriftgroesse}) schalten(s, an);
}

void mehrzeilig_regel() {
  Maskenzustand& z = zu();
  // A height of one row rules out multi-line. The flag is cleared before it is read into mehr
  // below, so the same run also clears everything that depends on it. Enabling the box again is
  // left to m_edit_zeilen.
  if (zahlwert(kE_hoehe) == 1) {
    setzen(kE_mehrzeilig, "N");
    schalten(kE_mehrzeilig, false);
  }
  const bool mehr = flag(kE_mehrzeilig) == "J";
  // These fields are available only in a multi-line field. Horizontal autoscroll is not among them
  // and stays as it is in both cases.
  const int abhaengig[] = {kE_ausrichtung, kE_hschieber, kE_vschieber, kE_autoscroll_v, kE_return,
                           kE_rtf,         kE_html,      kE_wordprozessor};
  if (mehr) {
    for (int s : abhaengig) schalten(s, true);
    setzen(kE_passwort, "N");
    schalten(kE_passwort, false);
    // Changes the field's own state, not a shared value: when multi-line input switches the
    // password box off, a 'P' here becomes 'A' in the same step.
    if (z.feldgrossklein == "P") z.feldgrossklein = "A";
  } else {
    setzen(kE_ausrichtung, "L");
    for (int s : abhaengig) {
      // Alignment is left out because its value is a list letter, not J or N. "N" would match none
      // of links, zentriert and rechts; it has been set to "L" just above instead.
      if (s != kE_ausrichtung) setzen(s, "N");
      schalten(s, false);
    }
    schalten(kE_passwort, true);
  }
  // A font can be chosen only for a multi-line field that does not use the system font; otherwise
  // the font values are cleared as well.
  schrift(flag(kE_systemfont) != "J" && mehr);
}

void m_edit_mehrzeilig(Modul&) {
  vorher();
  mehrzeilig_regel();
}

void m_edit_zeilen(Modul&) {
  vorher();
  const bool viewer = flag(kE_rtf) == "J" || flag(kE_html) == "J" || flag(kE_wordprozessor) == "J";
  // Height 0 is accepted only when one of the three viewers is ticked. Without one it becomes 1,
  // and the steps after it then clear and lock multi-line. With a height of 5 the multi-line box
  // is enabled and keeps its state.
  if (zahlwert(kE_hoehe) == 0 && !viewer) setzen_zahl(kE_hoehe, 1);
  schalten(kE_mehrzeilig, zahlwert(kE_hoehe) != 1);
  if (zahlwert(kE_hoehe) == 1) setzen(kE_mehrzeilig, "N");
  mehrzeilig_regel();
}

void m_edit_schrift(Modul&) {
  vorher();
  schrift(flag(kE_systemfont) != "J");
}

void m_edit_viewer(Modul& m) {
  vorher();
  const int feld = m.fenr;
  // The macro serves three boxes, so it finds out from the current field number which one was
  // left. A number outside the dialog gives -1 and ends the macro.
  const int slot = feld >= 1 && feld <= static_cast<int>(dialog().felder.size()) ? dialog().felder[static_cast<size_t>(feld - 1)].slot : -1;
  if (slot < 0 || flag(slot) != "J") return;
  // The three boxes behave like a radio group: ticking one clears the other two.
  for (int s : {kE_rtf, kE_html, kE_wordprozessor}) {
    if (s != slot) setzen(s, "N");
  }
  feld_schalten(kE1_wpknopf, slot == kE_wordprozessor);
}

void m_edit_gezeigt(Modul&) {
  if (aktuelle_maske != kMaskeEdit) return;
  feld_schalten(kE1_wpknopf, flag(kE_wordprozessor) == "J");
}

/* ------------------------------------------------------------ "Einstellungen Wordprocessor" */

constexpr int kFormatFunktionen[] = {7, 8, 9, 10, 11, 12, 15, 17, 13, 14}; /* offsets from the first function */
// Turns an offset into a slot. The offsets count in slot order, so 14 is the background colour and
// 17 the table, whatever their place in the dialog.
int funktion(int offset) { return kE_wp_erste_funktion + offset; }

// Brings the function boxes into line with the chosen type. Traced for '2': offsets 7 to 13 and 15
// are enabled, 14 is cleared and locked, and 17 is enabled by the loop and then locked again by
// the last step. That step must therefore stay after the loop. For '9' nothing is locked.
void wp_typ_regel() {
  const char typ = flag(kE_wp_typ).empty() ? '1' : flag(kE_wp_typ)[0];
  if (typ == '0') {
    for (int o : kFormatFunktionen) {
      setzen(funktion(o), "N");
      schalten(funktion(o), false);
    }
  } else {
    for (int o : kFormatFunktionen) {
      if (o != 14) schalten(funktion(o), true);
    }
    if (typ == '2' || typ == '3') {
      setzen(funktion(14), "N");
      schalten(funktion(14), false);
    } else {
      schalten(funktion(14), true);
    }
  }
  if (typ == '3' || typ == '9') {
    schalten(funktion(17), true);
  } else {
    setzen(funktion(17), "N");
    schalten(funktion(17), false);
  }
}

void m_wp_typ(Modul&) {
  vorher();
  wp_typ_regel();
}

void m_wp_rand(Modul& m) {
  vorher();
  // Only the upper limit needs a check, since vorher() has already turned a negative number into
  // 0.
  if (zahlwert(kE_wp_umrahmung) <= 12) return;
  zshell::Zwischenwerte zw;
  __mess(const_cast<char*>(OEM("Nur 0,...,12 zulässig")));
  zshell::feld_bleibt(m);
}

void m_wp_alle(bool an) {
  vorher();
  const char typ = flag(kE_wp_typ).empty() ? '1' : flag(kE_wp_typ)[0];
  // Covers the eighteen functions only; the scroll bar and "änderbar", offsets 18 and 19, keep
  // their state. When switching on, 14 stays off for types 2 and 3, and 17 goes on only for types
  // 3 and 9. The values are written directly so that the dialog is loaded and shown once at the
  // end.
  for (int o = 0; o < 18; ++o) {
    std::string w = an ? "J" : "N";
    if (an && o == 14 && (typ == '2' || typ == '3')) w = "N";
    if (an && o == 17 && typ != '3' && typ != '9') w = "N";
    werte().w[static_cast<size_t>(funktion(o))].text = w;
  }
  in_maske(dialog());
  __hanzg(0);
}
void m_wp_alle_an(Modul&) { m_wp_alle(true); }
void m_wp_alle_aus(Modul&) { m_wp_alle(false); }
void m_wp_gezeigt(Modul&) {
  if (aktuelle_maske == kMaskeWp) wp_typ_regel();
}

void m_edit_wp(Modul& m) {
  vorher();
  const int maske = aktuelle_maske;
  // dialog() must point to the word processor before its values are loaded. The edit values were
  // collected first, as both dialogs write to the same shared values.
  aktuelle_maske = kMaskeWp;
  in_maske(dialog());
  wy = 0;
  wx = 0;
  // The window depth before the call. Windows still open above it afterwards are closed, so the
  // edit dialog is on top again.
  const int tiefe = wtiefe;
  const double rand = box_rand_v;
  box_rand_v = 0.2;
  zshell::maske_rufen(m, kMaskeWp);
  while (wtiefe > tiefe) __wclose(1);
  box_rand_v = rand;
  // Must run while aktuelle_maske is still the word processor; after the switch back, it would
  // collect the edit dialog's fields instead.
  aus_maske(dialog());
  aktuelle_maske = maske;
  in_maske(dialog());
  // "&OK" in the word processor mask runs m_ende, which sets sprung to 1. Without the reset the
  // edit dialog would take that as its own end.
  m.sprung = 0;
}

/* ------------------------------------------------------------ "Listbox-Attribute" */

void maximum_regel() {
  Maskenzustand& z = zu();
  const char art = flag(kL_stil).empty() ? 'O' : flag(kL_stil)[0];
  const bool dateifeld = !zdesc::is_blank(z.felddatei);
  // The one case in which the user may enter the maximum: a combobox with edit field on a field
  // without a file. With a field length of 30, an entry of 0 becomes 30, while 50 stays 50.
  if (!dateifeld && art == 'M') {
    schalten(kL_maximum, true);
    if (zahlwert(kL_maximum) == 0) setzen_zahl(kL_maximum, z.feldlaenge);
    return;
  }
  if (art != 'M') {
    setzen_zahl(kL_maximum, 0);
  } else {
    std::string satz;
    // The key has fixed columns, 8 for the file and 20 for the field name, 28 in all; shorter
    // names are filled with blanks and longer ones cut.
    const std::string schluessel = breit(z.felddatei, 8) + breit(z.feldname, 20);
    const zdesc::Status st = zdesc::lib_read(zdesc::kZOLMDLIB, 1, schluessel, &satz);
    if (st.ok()) {
      setzen_zahl(kL_maximum, static_cast<double>(
                                  zdesc::text_value(zdesc::get(*zdesc::library_def(zdesc::kZOLMDLIB), satz, "length"))));
    } else {
      // If the file field cannot be read, the two status numbers are shown and the length of the
      // mask field serves instead, so the maximum is still set.
      const std::string text = "Dateifeld nicht gefunden. Fehler " + std::to_string(st.a) + " " + std::to_string(st.b);
      zshell::Zwischenwerte zw;
      __mess(const_cast<char*>(text.c_str()));
      setzen_zahl(kL_maximum, z.feldlaenge);
    }
  }
  // Reached when the maximum follows from the style or from the file description; it is shown but
  // not open to entry.
  schalten(kL_maximum, false);
}

void listenart_regel() {
  const char art = flag(kL_stil).empty() ? 'O' : flag(kL_stil)[0];
  for (int s : {kL_hschieber, kL_vschieber, kL_mehrfach}) {
    // Scroll bars and multiple selection belong to style 'L'. For the comboboxes they are cleared
    // as well as locked, so a choice made before the style changed is not written out.
    if (art != 'L') setzen(s, "N");
    schalten(s, art == 'L');
  }
  maximum_regel();
}

void m_liste_art(Modul&) {
  vorher();
  listenart_regel();
}
void m_liste_maximum(Modul&) {
  vorher();
  maximum_regel();
}
void m_liste_gezeigt(Modul&) {
  if (aktuelle_maske == kMaskeListe) listenart_regel();
}

/* ------------------------------------------------------------ "Attribute für statischen Text" */

void umbruch_regel() {
  // The line break option is open only with left alignment; centred or right-aligned text clears
  // and locks it.
  const bool links = flag(kT_ausrichtung) == "L";
  if (!links) setzen(kT_kein_umbruch, "N");
  schalten(kT_kein_umbruch, links);
}
void m_text_umbruch(Modul&) {
  vorher();
  umbruch_regel();
}
void m_text_ausrichtung(Modul& m) {
  // While this flag is 1 neither the collecting nor the rule runs, so the shared values stay as
  // they were until the macro is called with another value.
  if (e_listbox_change == 1) return;
  m_text_umbruch(m);
}

/* ------------------------------------------------------------ the font dialog and the frame */

void m_schrift(Modul&) {
  vorher();
  int name_slot = kE_schriftname, groesse_slot = kE_schriftgroesse;
  // The edit slots are the default; the list and static text forms replace them, so that one macro
  // serves the font button of all three dialogs.
  if (dialog().form == kFormListe) name_slot = kL_schriftname, groesse_slot = kL_schriftgroesse;
  if (dialog().form == kFormText) name_slot = kT_schriftname, groesse_slot = kT_schriftgroesse;
  zshell::Zwischenwerte zw;
  STRING name = __minit(31, 1);
  zshell::setzen(name, zshell::ohne_blanks_hinten(flag(name_slot)));
  long groesse = static_cast<long>(zahlwert(groesse_slot));
  long ok = 0;
  __choosefont(1, name, pnull, &groesse, &ok);
  // Any other result leaves name and size untouched. A chosen size is limited to 0 to 99, which
  // fits the two-digit field, and the name is brought to 15 characters.
  if (ok == 1) {
    werte().w[static_cast<size_t>(name_slot)].text = breit(t(name), 15);
    werte().w[static_cast<size_t>(groesse_slot)].zahl = std::clamp(groesse, 0L, 99L);
    in_maske(dialog());
    felder_von(name_slot, [](int n) { __hanzg(n); });
    felder_von(groesse_slot, [](int n) { __hanzg(n); });
  }
  // The text is released before the STRING, because its pointer is read from the STRING.
  __xfree(name->p);
  __xfree(name);
}

/* "&OK" and F12: the values taken, the mask (and the module, on its own
** mask) ends. */
void m_ende(Modul& m) {
  vorher();
  m.sprung = 1;
  m.mnr = 0;
}

void m_hilfe(Modul&) { hilfeseite_oeffnen(std::string(kHilfeseite) + ".html"); }
void m_auffrischen(Modul&) { __hanzg(0); }
void m_nichts(Modul&) {}

/* The start: the values into the mask, the keys, and the dialog's mask. */
void m_start(Modul& m) {
  in_maske(dialog());
  dialogtasten_setzen(m, kHilfe, kAuffrischen);
  __onfu(kSlotF12, m.funkma, m.funkte, kEnde, const_cast<char*>("@f12.ico,Eingabe-Ende"));
  // One module serves all the masks, so its start macro picks the one to show. m_ende sets the
  // same number to 0.
  m.mnr = aktuelle_maske;
}

const zshell::MacroEintrag kMacros[] = {
    {kStart, m_start},
    {kEnde, m_ende},
    {kHilfe, m_hilfe},
    {kAuffrischen, m_auffrischen},
    {kNichts, m_nichts},
    {kSchrift, m_schrift},
    {kEditMehrzeilig, m_edit_mehrzeilig},
    {kEditZeilen, m_edit_zeilen},
    {kEditSchrift, m_edit_schrift},
    {kEditViewer, m_edit_viewer},
    {kEditWp, m_edit_wp},
    {kEditGezeigt, m_edit_gezeigt},
    {kWpTyp, m_wp_typ},
    {kWpRand, m_wp_rand},
    {kWpAlleAn, m_wp_alle_an},
    {kWpAlleAus, m_wp_alle_aus},
    {kWpGezeigt, m_wp_gezeigt},
    {kListeArt, m_liste_art},
    {kListeMaximum, m_liste_maximum},
    {kListeGezeigt, m_liste_gezeigt},
    {kTextUmbruch, m_text_umbruch},
    {kTextAusrichtung, m_text_ausrichtung},
};

/* ------------------------------------------------------------ the masks */

std::vector<std::vector<std::string>>& beschreibungen() {
  // Keeps the descriptor texts for as long as the mask tables point to them.
  static std::vector<std::vector<std::string>> b;
  return b;
}

void variablen(Modul&) {
  // Needs the label tables already sized by masken(). That holds because moduldef() calls masken()
  // while it builds the definition through which this function is reached.
  for (STRING& s : v.text) s = __hinit(20);
  /* the tables (masken) sized them and hold their addresses */
  const std::vector<Dialog>& d = dialoge();
  for (size_t k = 0; k < d.size(); ++k) {
    for (size_t i = 0; i < d[k].felder.size(); ++i) {
      const DFeld& f = d[k].felder[i];
      STRING s = __hinit(1);
      if (f.art == FA::kKasten || f.art == FA::kRadio) zshell::setzen(s, f.text);
      v.beschriftung[k][i] = s;
      if (f.art == FA::kListe) {
        v.listen[k] = __hinit(1);
        zshell::setzen(v.listen[k], f.text);
      }
    }
  }
}

const zshell::MaskenDef* masken() {
  static std::vector<zshell::MaskenDef> m;
  static std::vector<std::vector<zshell::MaskenFeld>> felder;
  // The tables are built once. A second run would move the strings and variables whose addresses
  // were handed out before.
  if (!m.empty()) return m.data();
  const std::vector<Dialog>& d = dialoge();
  beschreibungen().assign(d.size(), {});
  felder.assign(d.size(), {});
  v.beschriftung.assign(d.size(), {});
  v.listen.assign(d.size(), nullptr);
  // All label vectors get their full size before an address is taken from them in the second pass;
  // growing them later would leave the field tables with stale pointers.
  for (size_t k = 0; k < d.size(); ++k) v.beschriftung[k].assign(d[k].felder.size(), nullptr);
  for (size_t k = 0; k < d.size(); ++k) {
    const Dialog& dl = d[k];
    for (size_t i = 0; i < dl.felder.size(); ++i) {
      const DFeld& f = dl.felder[i];
      Feldangaben a;
      a.zeile = f.zeile;
      a.spalte = f.spalte;
      a.laenge = f.laenge;
      a.vor = f.vor;
      a.nach = f.nach;
      switch (f.art) {
        case FA::kZahl: a.typ = 'N'; a.nachkomma = f.nachkomma; break;
        case FA::kKasten: a.art = 'C'; a.attribut = 'M'; break;
        case FA::kRadio: a.art = 'R'; a.attribut = 'M'; a.erlaubt = std::string(1, f.wert); break;
        case FA::kText: a.fall = 'A'; break;
        case FA::kListe: a.art = 'L'; break;
        case FA::kKnopf: a.art = 'B'; break;
      }
      // This may move strings already stored for the mask, which is why the pointers are taken in
      // a separate pass after all descriptors exist.
      beschreibungen()[k].push_back(feldbeschreibung(a));
    }
  }
  /* the descriptor texts do not move from here on */
  for (size_t k = 0; k < d.size(); ++k) {
    const Dialog& dl = d[k];
    for (size_t i = 0; i < dl.felder.size(); ++i) {
      const DFeld& f = dl.felder[i];
      zshell::MaskenFeld mf;
      mf.beschreibung = beschreibungen()[k][i].c_str();
      if (f.art == FA::kZahl) {
        mf.zahl = &v.zahl[f.slot];
      } else if (f.art != FA::kKnopf) {
        // Fields with the same slot get the same address: the three style buttons of the list
        // dialog all work on one text, and the permitted letter in their descriptors differs.
        mf.text = &v.text[f.slot];
      }
      if (f.art == FA::kKasten || f.art == FA::kRadio) mf.bezug = &v.beschriftung[k][i];
      if (f.art == FA::kListe) {
        mf.bezug = &v.listen[k];
        mf.steuerung = "ON03N00000N00NN               J";
      }
      if (f.art == FA::kKnopf) {
        mf.steuerung = f.look;
        mf.beschriftung = f.text;
      }
      felder[k].push_back(mf);
    }
    zshell::MaskenDef md{dl.zeilen, dl.spalten, 4, 4, dl.titel};
    md.texte = dl.texte.data();
    md.texte_anzahl = static_cast<int>(dl.texte.size());
    // Taken only after the loop over the fields, because adding a field can move the table. The
    // outer vector has its full size from the start, so the tables of earlier masks stay put.
    md.felder = felder[k].data();
    md.felder_anzahl = static_cast<int>(felder[k].size());
    md.macro_nach = dl.gezeigt;
    md.boxen = dl.boxen.data();
    md.boxen_anzahl = static_cast<int>(dl.boxen.size());
    m.push_back(md);
  }
  return m.data();
}

const char* feldhilfe(int, int) { return nullptr; }

const zshell::ModulDef& moduldef() {
  static const zshell::ModulDef d = {"progbutt", false, masken(), kMasken, kMacros,
                                     static_cast<int>(std::size(kMacros)), variablen, 0, feldhilfe};
  return d;
}

Modul& modul() {
  // Created on first use and not destroyed at program end, so the reference stays valid for
  // whatever still runs then. All dialogs share this one module.
  static Modul& m = *new Modul{moduldef()};
  return m;
}

/* The frame of kinds 2 to 6: reader, keys, the dialog, writer. The list
** and static-text dialogs leave more room above their frame boxes, for
** the titles. */
void dialog_laufen(int maske) {
  Maskenzustand& z = zu();
  aktuelle_maske = maske;
  Steuerwerte w;
  // A failed read is reported, but the dialog still runs with what the reader left in w, and the
  // text is composed again from that at the end.
  if (!steuerung_lesen(dialog().form, z.feldsteuerung, z.feldlaenge, z.feldgrossklein, &w)) {
    zshell::fehlermeldung(kSteuertextFehlerhaft);
  }
  z.steuerwerte = w;
  box_rand_v = maske == kMaskeListe ? 0.25 : maske == kMaskeText ? 0.4 : 0;
  zshell::modul_starten(modul());
  box_rand_v = 0;
  // Set again so that the final collecting works on the dialog that was started, whatever mask was
  // current last.
  aktuelle_maske = maske;
  aus_maske(dialog());
  z.feldsteuerung = steuerung_schreiben(z.steuerwerte);
}

}  // namespace

int progbutt() {
  Maskenzustand& z = zu();
  const int art = z.unterdialog_art;
  if (art == 1) {
    zshell::programm_rufen(modul(), "progbutw");
    return 1;
  }
  // Kinds 2 to 6 become masks 1 to 5, for example kind 3 mask 2. Mask 6, the word processor, is
  // not reachable from here, only through its button in the edit dialog. Another kind gives 0, and
  // feldsteuerung stays as it is; the result is 1 in either case.
  const int maske = art == 2 ? kMaskeListe : art == 3 ? kMaskeEdit : art == 4 ? kMaskeScroll : art == 5 ? kMaskeText
                  : art == 6 ? kMaskeAlpha : 0;
  if (maske != 0) dialog_laufen(maske);
  return 1;
}

}  // namespace zmask
