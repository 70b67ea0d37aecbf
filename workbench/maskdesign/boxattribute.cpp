/*
** progms5w: the box attribute dialogs. "Boxen-Attribute" edits the colour,
** frame style, heading font, size, alignment and text of box akt_box from
** the values boxwerte() that the caller read from its text; F12 writes them
** back into the box text and sets boxen_geaendert, Esc leaves without
** writing. The button "Far&be" opens "Hintergrundfarbe Box" for the
** background colour (three components 0..255, -1 for none, and the
** system's colour chooser).
*/
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "core/keycodes.h"
#include "platform/oemtext.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/boxen.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/dialogfelder.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/programme.h"
#include "zolm.h"

namespace zmask {

namespace {

using zshell::Modul;

// Field numbers of the attribute mask, counted from 1. plan() lists its rows in this order and is
// indexed with number - 1, so a new field must be added in both at the same place.
enum Feld {
  kFarbe = 1, kFarbknopf, kStil, kProportional, kFixed, kSystem, kFett, kKursiv, kZentriert, kGroesse,
  kAusrichtung, kTitel1, kTitel2, kSpeichern, kAbbrechen, kFelder = kAbbrechen
};
// The same agreement with farbplan(). The first three must stay together, because farbplan() sets
// them up in a loop.
enum FarbFeld { kRot = 1, kGruen, kBlau, kOk, kAuswahl, kFarbFelder = kAuswahl };
// The numbers follow the order of the two definitions in masken().
enum Maske { kMaskeAttribute = 1, kMaskeFarbe };

enum Macro {
  kStart = 1, kNichts, kEnde, kHilfe, kAuffrischen, kFarbRegel, kStilRegel, kSchriftRegel, kFettRegel,
  kTitelRegel, kFarbdialog, kF12Knopf, kEscKnopf, kBildAuf, kBildAb, kBereich, kFarbwahl, kFarbeEnde, kFarbeZeigen
};

// The fields of both dialogs read and write these variables directly. The colour dialog changes
// rot, gruen and blau here, and the attribute dialog picks them up with its next aus_maske(). A
// component of -1 means no colour.
struct Variablen {
  STRING farbname, farbliste, stilname, stilliste, schriftart, fett, kursiv, zentriert, ausrichtung, titel1, titel2;
  STRING beschriftung[kFelder + 1];
  double groesse = 1, rot = -1, gruen = -1, blau = -1;
};
Variablen v;

std::string t(STRING s) { return zshell::text(s); }
std::string kasten(const std::string& jn) {
  return std::string(1, static_cast<char>(jn == "J" ? zo_check_y : zo_check_n));
}

/* boxwerte() into the variables of the masks. */
void in_maske() {
  const Boxwerte& w = boxwerte();
  zshell::setzen(v.farbname, w.farbname);
  zshell::setzen(v.stilname, w.stilname);
  zshell::setzen(v.schriftart, w.schriftart);
  zshell::setzen(v.fett, kasten(w.fett));
  zshell::setzen(v.kursiv, kasten(w.kursiv));
  zshell::setzen(v.zentriert, kasten(w.zentriert));
  zshell::fest_setzen(v.ausrichtung, w.ausrichtung);
  zshell::fest_setzen(v.titel1, w.titel1);
  zshell::fest_setzen(v.titel2, w.titel2);
  v.groesse = w.schriftgroesse;
  v.rot = w.rot;
  v.gruen = w.gruen;
  v.blau = w.blau;
}

/* The variables into boxwerte(). */
void aus_maske() {
  // The rules that work on boxwerte() call this first, as they would otherwise judge the values
  // from before the last input.
  Boxwerte& w = boxwerte();
  w.farbname = t(v.farbname);
  w.stilname = t(v.stilname);
  w.schriftart = zshell::ohne_blanks(t(v.schriftart));
  w.fett = zshell::angekreuzt(v.fett) ? "J" : "N";
  w.kursiv = zshell::angekreuzt(v.kursiv) ? "J" : "N";
  w.zentriert = zshell::angekreuzt(v.zentriert) ? "J" : "N";
  const std::string a = t(v.ausrichtung);
  // An empty alignment becomes one blank, so the box value has one character in each case.
  w.ausrichtung = a.empty() ? " " : a.substr(0, 1);
  // Only trailing blanks go; leading ones may be meant as an indent of the heading.
  w.titel1 = zshell::ohne_blanks_hinten(t(v.titel1));
  w.titel2 = zshell::ohne_blanks_hinten(t(v.titel2));
  w.schriftgroesse = v.groesse;
  w.rot = v.rot;
  w.gruen = v.gruen;
  w.blau = v.blau;
}

/* ------------------------------------------------------------ rules */

void schalten(Modul& m, int feld, bool an) { __enable_button(an ? 1 : 0, feld, m.feldatt, m.frf, m.feldmax); }

/* The system font takes bold and italic away. */
void fett_kursiv_regel(Modul& m) {
  aus_maske();
  Boxwerte& w = boxwerte();
  // Derives schriftnr from the letter of the chosen radio button; number 2 is the system font.
  schrift_aus_art(w);
  const bool system = w.schriftnr == 2;
  if (system) {
    zshell::setzen(v.fett, kasten("N"));
    zshell::setzen(v.kursiv, kasten("N"));
    // Only the two changed fields are drawn again. The boxes are cleared before they are disabled,
    // so no tick is left behind that the user could not remove.
    __hanzg(kFett);
    __hanzg(kKursiv);
  }
  schalten(m, kFett, !system);
  schalten(m, kKursiv, !system);
}

// Bound before and after the colour field, the first of the mask. It also brings bold and italic
// in line with the font, so their state is right without the font having been touched.
void m_farbregel(Modul& m) {
  aus_maske();
  farbe_aus_name(boxwerte());
  fett_kursiv_regel(m);
}
void m_stilregel(Modul&) {
  aus_maske();
  stil_aus_name(boxwerte());
}
void m_schriftregel(Modul& m) { fett_kursiv_regel(m); }

// Runs on entering bold or italic: under the system font the field entered is cleared and nextfld
// is set. With the other fonts nothing happens.
void m_fettregel(Modul& m) {
  aus_maske();
  schrift_aus_art(boxwerte());
  if (boxwerte().schriftnr != 2) return;
  zshell::setzen(m.fenr == kKursiv ? v.kursiv : v.fett, kasten("N"));
  __hanzg(m.fenr);
  m.nextfld = 1;
}

// Runs on entering a heading line. Without an alignment letter both lines are emptied, not only
// the one entered.
void m_titelregel(Modul& m) {
  if (!zshell::ohne_blanks(t(v.ausrichtung)).empty()) return;
  zshell::fest_setzen(v.titel1, "");
  zshell::fest_setzen(v.titel2, "");
  __hanzg(kTitel1);
  __hanzg(kTitel2);
  m.nextfld = 1;
}

/* F12: the values into the box text. */
void m_ende(Modul& m) {
  Maskenzustand& z = masken_zustand();
  aus_maske();
  // Without a valid akt_box nothing is written and boxen_geaendert stays as it was, but the dialog
  // still closes.
  if (z.akt_box >= 1 && z.akt_box <= kBoxenMax) {
    // The old box text is passed in along with the values, and the result replaces it.
    z.box[z.akt_box] = boxwerte_schreiben(z.box[z.akt_box], boxwerte());
    z.boxen_geaendert = 1;
  }
  // sprung 1 together with mnr 0 leaves the dialog; m_farbdialog resets both to prevent just that.
  m.sprung = 1;
  m.mnr = 0;
}

// The button only queues the F12 key, so mouse and keyboard both end in m_ende.
void m_f12knopf(Modul&) { __puff3(0, taste_f(12).c_str()); }
void m_escknopf(Modul&) { __puff3(0, kEscText); }

/* PgUp, PgDn from box editing: the dialog is left and box editing steps to
** the neighbouring box and opens its attributes. */
void blaettern(const char* tab) {
  const Maskenzustand& z = masken_zustand();
  int boxen = 0;
  // Deleted boxes keep their place in the table and must not count: three entries with two deleted
  // leave one box, so there is no neighbour and the bell rings.
  for (int i = 1; i <= std::min(z.boxanzahl, kBoxenMax); ++i) boxen += z.box_geloescht[i] == 0 ? 1 : 0;
  if (boxen < 2) {
    __bell();
    return;
  }
  // Three keys are queued in this order: Esc closes the dialog, the tab key picks the neighbour in
  // box editing, Enter opens its attributes. As Esc does not write the box text, changes not
  // stored with F12 are not carried into it.
  __puff3(0, kEscText);
  __puff3(0, tab);
  __puff3(0, "\r");
}
void m_bildauf(Modul&) {
  // A special key is queued as two bytes, 255 and its code less 1000. Shift+Tab steps back and the
  // plain tab in m_bildab steps forward.
  const std::string s = std::string{static_cast<char>(255), static_cast<char>(zolm::key::kShiftTab - 1000)};
  blaettern(s.c_str());
}
void m_bildab(Modul&) { blaettern("\t"); }

void m_hilfe(Modul&) { hilfeseite_oeffnen("KAP_2B\\004_Gestalten_Masken_Layout.html"); }
void m_auffrischen(Modul&) { __hanzg(0); }
void m_nichts(Modul&) {}

/* ------------------------------------------------------------ "Hintergrundfarbe Box" */

/* The sample of the colour: cleared, then filled while no component is
** negative. */
void m_farbe_zeigen(Modul&) {
  __gr_fillrect(5, 12, 3, 18, -1, -1, -1);
  // One negative component is enough for no colour: 255, -1, 0 leaves the sample empty.
  if (v.rot >= 0 && v.gruen >= 0 && v.blau >= 0) {
    __gr_fillrect(5, 12, 3, 18, static_cast<int>(v.rot), static_cast<int>(v.gruen), static_cast<int>(v.blau));
  }
}

void m_bereich(Modul& m) {
  // One rule serves all three components; the number of the current field picks the variable.
  double* w = m.fenr == kRot ? &v.rot : m.fenr == kGruen ? &v.gruen : &v.blau;
  // Only the upper limit is checked, as negative values stand for no colour. An input of 300
  // becomes 255 and the cursor stays in the field; the sample is drawn once the value is accepted.
  if (*w > 255) {
    __errmes(const_cast<char*>("Der maximal zul\x84ssige Wert ist 255."));
    *w = 255;
    __hanzg(m.fenr);
    zshell::feld_bleibt(m);
    return;
  }
  m_farbe_zeigen(m);
}

void m_farbwahl(Modul& m) {
  // The chooser gets no negative start values: -1, -1, -1 opens it at 0, 0, 0.
  long r = std::max(0L, static_cast<long>(v.rot)), g = std::max(0L, static_cast<long>(v.gruen));
  long b = std::max(0L, static_cast<long>(v.blau)), ok = 0;
  zshell::Zwischenwerte zw;
  __choosecolor(__konst("Hintergrundfarbe Box"), &r, &g, &b, &ok);
  // Leaving the chooser without a choice keeps the variables, so a box without a colour does not
  // turn black.
  if (ok != 1) return;
  v.rot = static_cast<double>(r);
  v.gruen = static_cast<double>(g);
  v.blau = static_cast<double>(b);
  __hanzg(0);
  m_farbe_zeigen(m);
}

void m_farbe_ende(Modul& m) { zshell::programm_ende(m); }

void m_farbdialog(Modul& m) {
  aus_maske();
  wy = 0;
  wx = 0;
  // The window depth before the call is kept, so that all windows opened on top since then are
  // closed and the attribute dialog's own stays.
  const int tiefe = wtiefe;
  zshell::maske_rufen(m, kMaskeFarbe);
  while (wtiefe > tiefe) __wclose(1);
  // The colour dialog leaves its jump and mask number in the same module. Without these two lines
  // the attribute dialog could end with it instead of going on.
  m.sprung = 0;
  m.mnr = kMaskeAttribute;
}

// The lists and values must be in the variables before mnr names the mask to show, since its
// fields read them from there.
void m_start(Modul& m) {
  zshell::setzen(v.farbliste, farbliste());
  zshell::setzen(v.stilliste, stilliste());
  in_maske();
  dialogtasten_setzen(m, kHilfe, kAuffrischen);
  __onfu(12, m.funkma, m.funkte, kEnde, const_cast<char*>("PROGMSK2.BOX.ATTRIBUT.ENDE"));
  /* PgUp and PgDn (further key slots of the mask engine) step to the
  ** neighbouring box only when the dialog was opened from box editing. */
  const bool blaettern = boxwerte().blaettern == 1;
  __onfu(30, m.funkma, m.funkte, blaettern ? kBildAuf : -1, const_cast<char*>("PROGMSK2.BOX.ATTRIBUT.PGUP"));
  __onfu(31, m.funkma, m.funkte, blaettern ? kBildAb : -1, const_cast<char*>("PROGMSK2.BOX.ATTRIBUT.PGDN"));
  m.mnr = kMaskeAttribute;
}

// Ties the macro numbers to their functions. A number used in a plan or for a key needs its entry
// here.
const zshell::MacroEintrag kMacros[] = {
    {kStart, m_start},           {kNichts, m_nichts},         {kEnde, m_ende},
    {kHilfe, m_hilfe},           {kAuffrischen, m_auffrischen}, {kFarbRegel, m_farbregel},
    {kStilRegel, m_stilregel},   {kSchriftRegel, m_schriftregel}, {kFettRegel, m_fettregel},
    {kTitelRegel, m_titelregel}, {kFarbdialog, m_farbdialog}, {kF12Knopf, m_f12knopf},
    {kEscKnopf, m_escknopf},     {kBildAuf, m_bildauf},       {kBildAb, m_bildab},
    {kBereich, m_bereich},       {kFarbwahl, m_farbwahl},     {kFarbeEnde, m_farbe_ende},
    {kFarbeZeigen, m_farbe_zeigen},
};

/* ------------------------------------------------------------ the masks */

const zshell::MaskenText kTexte[] = {
    {1, 2, "Farbe"},
    {3, 2, "Aussehen"},
    {4, 2, "(Style)"},
    {6, 2, "Schriftart"},
    {16, 2, OEM("Schriftgröße")},
    {17, 2, OEM("Überschrift ?")},
    {17, 20, "Links/Rechts/Zentr."},
};
const zshell::MaskenText kFarbTexte[] = {
    {2, 3, "Rot"},
    {2, 9, OEM("Grün")},
    {2, 15, "Blau"},
};
const zshell::MaskenBox kRahmen[] = {{"0601314037M12", ""}};

// One row of a plan. Input fields have either text or zahl set; push buttons have neither and
// carry only a caption.
struct Feldplan {
  Feldangaben a;
  STRING* text;
  double* zahl;
  const char* beschriftung;
};

Feldplan feld(int z, int s, int l, char art, STRING* text, double* zahl, const char* b = nullptr) {
  Feldplan p;
  p.a.zeile = z;
  p.a.spalte = s;
  p.a.laenge = l;
  p.a.art = art;
  // The attribute follows from the kind: 'C' and 'R' get 'M', 'B' and 'P' get 'D', and the other
  // kinds keep the default of Feldangaben.
  if (art == 'C' || art == 'R') p.a.attribut = 'M';
  if (art == 'B' || art == 'P') p.a.attribut = 'D';
  p.text = text;
  p.zahl = zahl;
  p.beschriftung = b;
  return p;
}

std::vector<Feldplan> plan() {
  std::vector<Feldplan> f = {
      feld(1, 13, 16, 'L', &v.farbname, nullptr),
      feld(1, 31, 7, 'B', nullptr, nullptr, "Far&be"),
      feld(3, 13, 25, 'L', &v.stilname, nullptr),
      feld(7, 14, 1, 'R', &v.schriftart, nullptr, "Pr&oportionalschrift"),
      feld(8, 14, 1, 'R', &v.schriftart, nullptr, "F&ixed Font"),
      feld(9, 14, 1, 'R', &v.schriftart, nullptr, "&System Font"),
      feld(11, 14, 1, 'C', &v.fett, nullptr, "&Fett"),
      feld(12, 14, 1, 'C', &v.kursiv, nullptr, "&Kursiv"),
      feld(13, 14, 1, 'C', &v.zentriert, nullptr, "Text &zentriert"),
      feld(16, 17, 5, 'H', nullptr, &v.groesse),
      feld(17, 17, 1, 'H', &v.ausrichtung, nullptr),
      feld(18, 2, 37, 'H', &v.titel1, nullptr),
      feld(19, 2, 37, 'H', &v.titel2, nullptr),
      feld(21, 2, 17, 'P', nullptr, nullptr, "F12 = &Speichern"),
      feld(21, 22, 17, 'B', nullptr, nullptr, "ESC = &Abbrechen"),
  };
  auto& g = f[kGroesse - 1].a;
  g.typ = 'N';
  g.nachkomma = 2;
  g.bild = "$#,##";
  f[kFarbe - 1].a.vor = kFarbRegel;
  f[kFarbe - 1].a.nach = kFarbRegel;
  f[kFarbknopf - 1].a.nach = kFarbdialog;
  f[kStil - 1].a.nach = kStilRegel;
  const char* werte[] = {"p", "f", "s"};
  // The three radio buttons share v.schriftart and differ only in the letter they stand for.
  // kFixed is one past kProportional, so it gets werte[1], "f".
  for (int i = kProportional; i <= kSystem; ++i) {
    f[static_cast<size_t>(i - 1)].a.erlaubt = werte[i - kProportional];
    f[static_cast<size_t>(i - 1)].a.nach = kSchriftRegel;
  }
  f[kFett - 1].a.vor = f[kKursiv - 1].a.vor = kFettRegel;
  f[kAusrichtung - 1].a.fall = 'G';
  f[kAusrichtung - 1].a.erlaubt = "LRZ";
  f[kTitel1 - 1].a.vor = f[kTitel2 - 1].a.vor = kTitelRegel;
  f[kSpeichern - 1].a.nach = kF12Knopf;
  f[kAbbrechen - 1].a.nach = kEscKnopf;
  return f;
}

std::vector<Feldplan> farbplan() {
  std::vector<Feldplan> f = {
      feld(3, 3, 3, 'H', nullptr, &v.rot),
      feld(3, 9, 3, 'H', nullptr, &v.gruen),
      feld(3, 15, 3, 'H', nullptr, &v.blau),
      feld(9, 12, 18, 'P', nullptr, nullptr, "&OK"),
      feld(3, 22, 17, 'B', nullptr, nullptr, "Auswahl Farben"),
  };
  for (int i = kRot; i <= kBlau; ++i) {
    Feldangaben& a = f[static_cast<size_t>(i - 1)].a;
    a.typ = 'N';
    // The sign must be allowed, or -1 for no colour could not be typed.
    a.vorzeichen = true;
    a.bild = "$$#";
    a.nach = kBereich;
  }
  f[kOk - 1].a.nach = kFarbeEnde;
  f[kAuswahl - 1].a.nach = kFarbwahl;
  return f;
}

void variablen(Modul&) {
  v.farbname = __hinit(1);
  v.farbliste = __hinit(1);
  v.stilname = __hinit(1);
  v.stilliste = __hinit(1);
  v.schriftart = __hinit(1);
  v.fett = __hinit(1);
  v.kursiv = __hinit(1);
  v.zentriert = __hinit(1);
  v.ausrichtung = __hinit(1);
  // The length matches the 37 columns of the heading fields in plan(); change both together.
  v.titel1 = __hinit(37);
  v.titel2 = __hinit(37);
  const std::vector<Feldplan> p = plan();
  for (int i = 1; i <= kFelder; ++i) {
    // Each field gets a string, even without a caption, so felder_bauen can point into the array
    // by field number. The array counts from 1, the plan from 0.
    v.beschriftung[i] = __hinit(1);
    const char* b = p[static_cast<size_t>(i - 1)].beschriftung;
    if (b) zshell::setzen(v.beschriftung[i], b);
  }
}

/* The engine's fields of a plan; push buttons carry their caption, the
** default push button and the cancel button their styles. */
void felder_bauen(const std::vector<Feldplan>& p, std::vector<std::string>& beschreibung,
                  zshell::MaskenFeld* felder, bool attribute) {
  // All descriptions are added before the first c_str() is taken: a later push_back may move the
  // strings and leave earlier pointers dangling. The vector must be empty on entry, as field i
  // takes entry i.
  for (const Feldplan& f : p) beschreibung.push_back(feldbeschreibung(f.a));
  for (size_t i = 0; i < p.size(); ++i) {
    felder[i].beschreibung = beschreibung[i].c_str();
    felder[i].text = p[i].text;
    felder[i].zahl = p[i].zahl;
    const char art = p[i].a.art;
    // v.beschriftung is numbered by the attribute mask's fields, so the colour mask passes false
    // and does not pick up captions of the other mask.
    if (attribute && (art == 'C' || art == 'R')) felder[i].bezug = &v.beschriftung[i + 1];
    if (art == 'B' || art == 'P') felder[i].beschriftung = p[i].beschriftung;
  }
}

const zshell::MaskenDef* masken() {
  // All of this is static because the definitions hold bare pointers into it. It is built once, on
  // the first call.
  static std::vector<std::string> beschreibung, farbbeschreibung;
  static zshell::MaskenFeld felder[kFelder], farbfelder[kFarbFelder];
  static zshell::MaskenDef d[2] = {
      [] {
        felder_bauen(plan(), beschreibung, felder, true);
        // Set after felder_bauen, which fills the general part; bezug points a list field to the
        // variable with its choices.
        felder[kFarbe - 1].steuerung = "MN03N00016N00NN               J";
        felder[kFarbe - 1].bezug = &v.farbliste;
        felder[kStil - 1].steuerung = "MN03N00025N00NN               J";
        felder[kStil - 1].bezug = &v.stilliste;
        felder[kFarbknopf - 1].steuerung = "rgb.ico;;;;J;;L;A;";
        felder[kSpeichern - 1].steuerung = "ZOLM_TYPE_01;;;;J;;L;A;";
        felder[kAbbrechen - 1].steuerung = "ZOLM_TYPE_02;;;;J;;L;A;";
        zshell::MaskenDef m{22, 39, 4, 4, "Boxen-Attribute"};
        m.texte = kTexte;
        m.texte_anzahl = static_cast<int>(std::size(kTexte));
        m.felder = felder;
        m.felder_anzahl = kFelder;
        m.boxen = kRahmen;
        m.boxen_anzahl = 1;
        // The font rule also belongs to the mask as a whole, so bold and italic are matched to the
        // font apart from the single fields' rules.
        m.macro_nach = kSchriftRegel;
        return m;
      }(),
      [] {
        felder_bauen(farbplan(), farbbeschreibung, farbfelder, false);
        farbfelder[kOk - 1].steuerung = "ZOLM_TYPE_01;;;;J;;L;A;";
        farbfelder[kAuswahl - 1].steuerung = "rgb.ico;;;;J;;L;A;";
        zshell::MaskenDef m{10, 40, 4, 4, "Hintergrundfarbe Box"};
        m.texte = kFarbTexte;
        m.texte_anzahl = static_cast<int>(std::size(kFarbTexte));
        m.felder = farbfelder;
        m.felder_anzahl = kFarbFelder;
        m.macro_nach = kFarbeZeigen;
        return m;
      }(),
  };
  return d;
}

const zshell::ModulDef& moduldef() {
  static const zshell::ModulDef d = {"progms5w", false, masken(), 2, kMacros, static_cast<int>(std::size(kMacros)),
                                     variablen, 0, nullptr};
  return d;
}

Modul& modul() {
  // Created on the first call and not destroyed at program end, so the reference stays valid for
  // all callers.
  static Modul& m = *new Modul{moduldef()};
  return m;
}

}  // namespace

int progms5w() {
  zshell::modul_starten(modul());
  // Runs however the dialog was left: after Esc the box text is unchanged, but boxwerte() holds
  // what was last entered. A caller that needs the stored values must read them from the text
  // again.
  aus_maske();
  return 1;
}

}  // namespace zmask
