/*
** progbutw: "Button-Attribute", the control attribute dialog of push
** buttons, default push buttons, check boxes and radio buttons. It reads
** feldsteuerung in the button form through the one reader of steuertext.h
** (an older size "@n" in the allowed characters included), lets the user
** choose the pictures of the four states, their place and display, the
** sizes and the text position, and composes the form again through the one
** composer: a button without picture and numbers is 60 blanks. When the
** largest numbers all at once leave the picture name no room in the 80
** characters, the composer cuts the name and a box says so.
*/
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "masks/editor.h"
#include "platform/oemtext.h"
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

// Field numbers start at 1 and are also positions: plan() must list its fields in exactly this
// order, because the code reaches an entry as f[kX - 1] and the label slot as beschriftung[kX].
// The same numbers go to __hanzg, to schalten and to hilfetext. A new field therefore needs its
// place here, in plan() and in hilfetext. kFelder equals kOk, so the OK button has to stay last.
enum Feld {
  kBild = 1, kBuchstabe1, kBuchstabe2, kBuchstabe3, kLinks, kMitte, kRechts, kOriginal, kAngepasst, kTotal,
  kBildgroesse, kBildX, kBildY, kButtongroesse, kRand3d, kWin95, kWin31, kTextgroesse, kTextX, kGesamtbreite, kTextY,
  kOk, kFelder = kOk
};

// These numbers tie a field to its rule: plan() stores them in the vor and nach of a field, and
// kMacros maps them to functions. A number without an entry in kMacros would have no function
// behind it.
enum Macro {
  kStart = 1, kNichts, kEnde, kHilfe, kAuffrischen, kBildRegel, kBuchstabenRegel, kGroessenRegel, kRandRegel,
  kBildPruefung
};

// What the mask edits. The three place buttons share position and the four display buttons share
// anzeige, so each group holds one letter. beschriftung is indexed by field number, and slot 0
// stays unused.
struct Variablen {
  STRING bild, bildliste, buchstabe[3], position, anzeige, rand3d, win95, win31;
  STRING beschriftung[kFelder + 1];
  double bild_x = 0, bild_y = 0, groesse = 0, textgroesse = 0, text_x = 0, text_y = 0, gesamtbreite = 0;
};
// One instance for the whole dialog. plan() and maske() hand out the addresses of its members, so
// it must outlive the mask definition.
Variablen v;

Maskenzustand& zu() { return masken_zustand(); }
std::string t(STRING s) { return zshell::text(s); }
std::string kasten(bool an) { return std::string(1, static_cast<char>(an ? zo_check_y : zo_check_n)); }
// The first character left after ohne_blanks, or a blank for an empty text, so callers can test
// for "nothing chosen" without checking the length.
char buchstabe(STRING s) {
  const std::string x = zshell::ohne_blanks(t(s));
  return x.empty() ? ' ' : x[0];
}

/* z.buttonwerte into the variables. */
void in_maske() {
  const Buttonwerte& b = zu().buttonwerte;
  zshell::setzen(v.bild, b.bild);
  for (int i = 0; i < 3; ++i) zshell::setzen(v.buchstabe[i], std::string(1, b.buchstabe[i]));
  zshell::setzen(v.position, std::string(1, b.bildposition));
  zshell::setzen(v.anzeige, std::string(1, b.bildanzeige));
  // Only 'N' leaves the border box unticked; a blank value counts as ticked.
  zshell::setzen(v.rand3d, kasten(b.rand3d != 'N'));
  // The two style boxes start as opposites: 'N' ticks Win3.1, any other value, a blank included,
  // ticks Win95.
  zshell::setzen(v.win95, kasten(b.stil != 'N'));
  zshell::setzen(v.win31, kasten(b.stil == 'N'));
  v.bild_x = b.bild_x;
  v.bild_y = b.bild_y;
  v.groesse = b.groesse;
  v.textgroesse = b.textgroesse;
  v.text_x = b.text_x;
  v.text_y = b.text_y;
  v.gesamtbreite = b.gesamtbreite;
}

/* The variables into z.buttonwerte. */
void aus_maske() {
  Buttonwerte& b = zu().buttonwerte;
  b.bild = zshell::ohne_blanks_hinten(t(v.bild));
  for (int i = 0; i < 3; ++i) b.buchstabe[i] = buchstabe(v.buchstabe[i]);
  // The form needs a letter for place and display, so an empty choice is stored as 'L' (left) and
  // 'A' (fitted), the same defaults bild_regel sets.
  b.bildposition = buchstabe(v.position) == ' ' ? 'L' : buchstabe(v.position);
  b.bildanzeige = buchstabe(v.anzeige) == ' ' ? 'A' : buchstabe(v.anzeige);
  b.rand3d = zshell::angekreuzt(v.rand3d) ? 'J' : 'N';
  // Win95 wins when both boxes are ticked. With neither ticked the style is a blank, which is the
  // state rand_regel leaves when the border is switched off.
  b.stil = zshell::angekreuzt(v.win95) ? 'J' : zshell::angekreuzt(v.win31) ? 'N' : ' ';
  b.bild_x = v.bild_x;
  b.bild_y = v.bild_y;
  b.groesse = v.groesse;
  b.textgroesse = v.textgroesse;
  b.text_x = v.text_x;
  b.text_y = v.text_y;
  b.gesamtbreite = v.gesamtbreite;
}

void schalten(Modul& m, int feld, bool an) { __enable_button(an ? 1 : 0, feld, m.feldatt, m.frf, m.feldmax); }

// Takes its argument by value because __gross changes the buffer in place; the caller's name keeps
// its spelling, which the message in m_bild_pruefen shows.
std::string gross(std::string s) {
  __gross(s.data());
  return s;
}

/* ------------------------------------------------------------ rules */

void rand_regel(Modul& m) {
  // The two styles belong to the 3D border. Without it both are unticked and shown again before
  // they are disabled, so that aus_maske cannot pick up a style from a box the user can no longer
  // reach.
  const bool an = zshell::angekreuzt(v.rand3d);
  if (!an) {
    zshell::setzen(v.win95, kasten(false));
    zshell::setzen(v.win31, kasten(false));
    __hanzg(kWin95);
    __hanzg(kWin31);
  }
  schalten(m, kWin95, an);
  schalten(m, kWin31, an);
}

// Decides whether the button has a picture that can be placed and sized, and brings the dependent
// fields into line. It runs on entering and on leaving the picture name, and it is the mask's
// macro_nach too, so it has to give the same result when repeated.
void bild_regel(Modul& m) {
  const std::string art = zu().feldart;
  const std::string name = zshell::ohne_blanks(t(v.bild));
  // rfind with start 0 is a test for the beginning of the name. "zolm_type_00" is raised to
  // capitals and counts as no picture, while "ZOLM_TYPE_01" keeps the fields open. Field kinds
  // other than "B" and "P" are treated as without picture whatever the name says.
  const bool ohne = (art != "B" && art != "P") || name.empty() || gross(name).rfind("ZOLM_TYPE_00", 0) == 0;
  if (ohne) {
    zshell::setzen(v.position, "L");
    zshell::setzen(v.anzeige, "A");
    v.bild_x = v.bild_y = 0;
    __hanzg(0);
  } else if (buchstabe(v.position) == ' ' || buchstabe(v.anzeige) == ' ') {
    if (buchstabe(v.position) == ' ') zshell::setzen(v.position, "L");
    if (buchstabe(v.anzeige) == ' ') zshell::setzen(v.anzeige, "A");
    __hanzg(0);
  }
  // Runs over fields 5 to 11, the three place and four display buttons, and relies on their
  // numbers being consecutive.
  for (int f = kLinks; f <= kBildgroesse; ++f) schalten(m, f, !ohne);
  schalten(m, kBildX, !ohne);
  schalten(m, kBildY, !ohne);
  rand_regel(m);
}

void m_bild(Modul& m) { bild_regel(m); }

/* Leaving the picture name: a picture file that the run time cannot find
** (in the program's folder, whatever the case of its name there) is no
** error, the button is then drawn plain; the message line says so. */
void m_bild_pruefen(Modul& m) {
  // The name may have changed while the user was in the field, so the dependent fields are
  // adjusted before the file is looked for.
  bild_regel(m);
  const std::string name = zshell::ohne_blanks(t(v.bild));
  // Names beginning with ZOLM_TYPE_ are entries of the selection list, not files, so no search is
  // made for them.
  if (name.empty() || gross(name).rfind("ZOLM_TYPE_", 0) == 0) return;
  long hoehe = 0, breite = 0;
  if (__gr_get_bitmapsize(v.bild, &hoehe, &breite) == 0) return;
  // Static, so that the pointer given to __mess stays valid after this function returns.
  static std::string text;
  text = "Bilddatei " + name + " nicht gefunden, der Button wird ohne Bild gezeigt";
  __mess(text.data());
}

// Runs on entering one of the three letter fields. The letters replace the first letter of a file
// name for the other button states, so they are kept only for a picture file; with no name or a
// ZOLM_TYPE_ name all three are blanked and nextfld is set.
void m_buchstaben(Modul& m) {
  const std::string name = gross(zshell::ohne_blanks(t(v.bild)));
  if (!name.empty() && name.rfind("ZOLM_TYPE_", 0) != 0) return;
  for (int i = 0; i < 3; ++i) {
    zshell::setzen(v.buchstabe[i], " ");
    __hanzg(kBuchstabe1 + i);
  }
  m.nextfld = 1;
}

// Runs on entering the picture width or height. Both count only with display 'G'; for the other
// displays they are set back to 0 and nextfld is set.
void m_groessen(Modul& m) {
  if (buchstabe(v.anzeige) == 'G') return;
  v.bild_x = v.bild_y = 0;
  __hanzg(kBildX);
  __hanzg(kBildY);
  m.nextfld = 1;
}

void m_rand(Modul& m) { rand_regel(m); }

// Reached by F12 and by the OK button alike; the values are collected afterwards, in progbutw.
void m_ende(Modul& m) {
  m.sprung = 1;
  m.mnr = 0;
}
void m_hilfe(Modul&) { hilfeseite_oeffnen("KAP_2B\\006_Eingabe_der_Maskenfeld_Attribute.html"); }
void m_auffrischen(Modul&) { __hanzg(0); }
void m_nichts(Modul&) {}

void m_start(Modul& m) {
  Maskenzustand& z = zu();
  std::string liste = "ZOLM_TYPE_00;ZOLM_TYPE_01;ZOLM_TYPE_02;ZOLM_TYPE_03";
  // Kind "B" is offered two more built-in pictures than the other kinds.
  if (z.feldart == "B") liste += ";ZOLM_TYPE_04;ZOLM_TYPE_05";
  zshell::setzen(v.bildliste, liste);
  in_maske();
  dialogtasten_setzen(m, kHilfe, kAuffrischen);
  __onfu(12, m.funkma, m.funkte, kEnde, const_cast<char*>("@f12.ico,Eingabe-Ende"));
  // Puts the window one row above dialog_zeile, but never above row 1: a dialog_zeile of 1 gives
  // 1, not 0.
  wy = std::max(1, z.dialog_zeile - 1);
  wx = 2;
  m.mnr = 1;
}

const zshell::MacroEintrag kMacros[] = {
    {kStart, m_start},       {kNichts, m_nichts},    {kEnde, m_ende},        {kHilfe, m_hilfe},           {kAuffrischen, m_auffrischen},
    {kBildRegel, m_bild},    {kBuchstabenRegel, m_buchstaben}, {kGroessenRegel, m_groessen}, {kRandRegel, m_rand},
    {kBildPruefung, m_bild_pruefen},
};

/* ------------------------------------------------------------ the mask */

const zshell::MaskenText kTexte[] = {
    {1, 44, "Name der Bilddatei"},
    {1, 63, "1.Buchstabe"},
    {2, 63, "des Dateinamens"},
    {3, 2, OEM("Button nicht gedrückt/gesetzt ohne Focus")},
    {4, 2, OEM("Button gedrückt/gesetzt ohne Focus")},
    {5, 2, OEM("Button nicht gedrückt/gesetzt mit Focus")},
    {6, 2, OEM("Button gedrückt/gesetzt mit Focus")},
    {7, 2, "Position der Bilddatei"},
    {8, 2, "Anzeige des Bildes"},
    {9, 2, OEM("Bildgröße-X")},
    {9, 24, OEM("Bildgröße-Y")},
    {9, 46, OEM("Buttongröße")},
    {11, 2, OEM("Textgröße")},
    {11, 24, "Textposition-X"},
    {12, 2, "Gesamttextbreite"},
    {12, 26, "Textposition-Y"},
};

// One field before it becomes a MaskenFeld. An input field sets either text or zahl and leaves the
// other null; the OK button has neither.
struct Feldplan {
  Feldangaben a;
  STRING* text;
  double* zahl;
  const char* beschriftung;
};

std::vector<Feldplan> plan() {
  auto feld = [](int z, int s, int l, char art, STRING* text, double* zahl, const char* b = nullptr) {
    Feldplan p;
    p.a.zeile = z;
    p.a.spalte = s;
    p.a.laenge = l;
    p.a.art = art;
    if (art == 'C' || art == 'R') p.a.attribut = 'M';
    p.text = text;
    p.zahl = zahl;
    p.beschriftung = b;
    return p;
  };
  // A number field is ganz digits wide plus three for the decimal sign and two decimals: ganz 2
  // gives length 5, room for 99,99. A sign adds no width.
  auto zahl = [&](int z, int s, int ganz, double* w, bool vorzeichen) {
    Feldplan p = feld(z, s, ganz + 3, 'H', nullptr, w);
    p.a.typ = 'N';
    p.a.nachkomma = 2;
    p.a.vorzeichen = vorzeichen;
    return p;
  };
  std::vector<Feldplan> f = {
      feld(3, 44, 18, 'L', &v.bild, nullptr),
      feld(4, 70, 1, 'H', &v.buchstabe[0], nullptr),
      feld(5, 70, 1, 'H', &v.buchstabe[1], nullptr),
      feld(6, 70, 1, 'H', &v.buchstabe[2], nullptr),
      feld(7, 26, 1, 'R', &v.position, nullptr, "&Links"),
      feld(7, 38, 1, 'R', &v.position, nullptr, "&Mitte"),
      feld(7, 50, 1, 'R', &v.position, nullptr, "&Rechts"),
      feld(8, 26, 1, 'R', &v.anzeige, nullptr, OEM("Ori&ginalgröße")),
      feld(8, 42, 1, 'R', &v.anzeige, nullptr, OEM("&Angepaßt")),
      feld(8, 54, 1, 'R', &v.anzeige, nullptr, "&Total"),
      feld(8, 64, 1, 'R', &v.anzeige, nullptr, OEM("&Bildgröße")),
      zahl(9, 15, 2, &v.bild_x, false),
      zahl(9, 37, 2, &v.bild_y, false),
      zahl(9, 59, 2, &v.groesse, true),
      feld(10, 3, 1, 'C', &v.rand3d, nullptr, "3D-Rand zeichnen ?"),
      feld(10, 30, 1, 'C', &v.win95, nullptr, "Win95-Style"),
      feld(10, 50, 1, 'C', &v.win31, nullptr, "Win3.1-Style"),
      zahl(11, 15, 3, &v.textgroesse, false),
      zahl(11, 40, 4, &v.text_x, true),
      zahl(12, 19, 3, &v.gesamtbreite, false),
      zahl(12, 42, 4, &v.text_y, true),
      feld(12, 62, 10, 'B', nullptr, nullptr),
  };
  f[kBild - 1].a.fall = 'G';
  f[kBild - 1].a.vor = kBildRegel;
  f[kBild - 1].a.nach = kBildPruefung;
  for (int i = kBuchstabe1; i <= kBuchstabe3; ++i) {
    f[static_cast<size_t>(i - 1)].a.fall = 'G';
    f[static_cast<size_t>(i - 1)].a.vor = kBuchstabenRegel;
  }
  // One letter per radio button, in field order: kLinks (5) takes index 0, 'L', and kBildgroesse
  // (11) takes index 6, 'G'. These are the letters that aus_maske stores and that m_groessen
  // compares.
  const char werte[] = "LMROATG";
  for (int i = kLinks; i <= kBildgroesse; ++i) f[static_cast<size_t>(i - 1)].a.erlaubt = std::string(1, werte[i - kLinks]);
  f[kBildX - 1].a.vor = f[kBildY - 1].a.vor = kGroessenRegel;
  f[kRand3d - 1].a.nach = kRandRegel;
  f[kOk - 1].a.nach = kEnde;
  return f;
}

const char* hilfetext(int, int feld) {
  switch (feld) {
    case kBild: return OEM("Vollständiger Name der Bilddatei");
    case kBuchstabe1: case kBuchstabe2: case kBuchstabe3: return "1. Buchstabe des Namens der Bilddatei";
    case kLinks: return OEM("Das Bild wird auf dem Pushbutton linksbündig angezeigt");
    case kMitte: return "Das Bild wird auf dem Pushbutton mittig angezeigt";
    case kRechts: return OEM("Das Bild wird auf dem Pushbutton rechtsbündig angezeigt");
    case kOriginal: return OEM("Das Bild wird auf dem Pushbutton in der Originalgröße angezeigt");
    case kAngepasst: return OEM("Das Bild wird auf dem Pushbutton maßstabsgetreu vergrößert angezeigt");
    case kTotal: return OEM("Das Bild wird so vergrößert, daß der gesamte Pushbutton ausgefüllt ist");
    case kBildgroesse: return OEM("Bildgröße-X und Bildgröße-Y bestimmen die Größe des Bildes");
    case kBildX: return "Breite des Bildes als Vielfaches der Spaltenbreite";
    case kBildY: return OEM("Höhe des Bildes als Vielfaches der Zeilenhöhe");
    case kButtongroesse: return OEM("Größe des Buttons als Vielfaches der Zeilenhöhe");
    case kRand3d: return "Soll der 3D-Rand vom ZOLM-Programm gezeichnet werden";
    case kWin95: return "Anzeige im Windows-95-Stil";
    case kWin31: return "Anzeige im Windows-3.1-Stil";
    case kTextgroesse: return OEM("Größe des Textes als Vielfaches der Zeilenhöhe");
    case kTextX: return "X-Position des Textes";
    case kGesamtbreite: return "Gesamtbreite des Textes in Spalten bei Checkbox/Radiobutton (nur Java)";
    case kTextY: return "Y-Position des Textes";
    default: return nullptr;
  }
}

// Creates the strings that in_maske later fills, so it has to run before m_start. The mask holds
// addresses of the STRING variables, not their contents, so assigning them here leaves its
// pointers valid.
void variablen(Modul&) {
  v.bild = __hinit(18);
  v.bildliste = __hinit(1);
  for (STRING& b : v.buchstabe) b = __hinit(1);
  v.position = __hinit(1);
  v.anzeige = __hinit(1);
  v.rand3d = __hinit(1);
  v.win95 = __hinit(1);
  v.win31 = __hinit(1);
  const std::vector<Feldplan> p = plan();
  for (int i = 1; i <= kFelder; ++i) {
    // Every field gets a label string, even one without a text, so no slot from 1 to kFelder is
    // left unset.
    v.beschriftung[i] = __hinit(1);
    const char* b = p[static_cast<size_t>(i - 1)].beschriftung;
    if (b) zshell::setzen(v.beschriftung[i], b);
  }
}

// Built once, on the first call; the descriptions and the field table are static because the
// returned definition points into them.
const zshell::MaskenDef& maske() {
  static std::vector<std::string> beschreibung;
  static zshell::MaskenFeld felder[kFelder];
  static zshell::MaskenDef d = [] {
    const std::vector<Feldplan> p = plan();
    // All descriptions are stored before the first c_str() is taken. Doing both in one loop would
    // leave earlier pointers dangling as soon as the vector grew.
    for (const Feldplan& f : p) beschreibung.push_back(feldbeschreibung(f.a));
    for (size_t i = 0; i < p.size(); ++i) {
      felder[i].beschreibung = beschreibung[i].c_str();
      felder[i].text = p[i].text;
      felder[i].zahl = p[i].zahl;
      const char art = p[i].a.art;
      // i counts from 0 and labels from 1: the "&Links" button has i = 4 and uses beschriftung[5].
      if (art == 'C' || art == 'R') felder[i].bezug = &v.beschriftung[i + 1];
    }
    felder[kBild - 1].steuerung = "MN03N00018N00NN               J";
    felder[kBild - 1].bezug = &v.bildliste;
    felder[kOk - 1].steuerung = "ZOLM_TYPE_01;;;;J;J;L;A;;";
    felder[kOk - 1].beschriftung = "&OK";
    zshell::MaskenDef m{12, 78, 4, 4, "Button-Attribute"};
    m.texte = kTexte;
    m.texte_anzahl = static_cast<int>(std::size(kTexte));
    m.felder = felder;
    m.felder_anzahl = kFelder;
    m.macro_nach = kBildRegel;
    return m;
  }();
  return d;
}

const zshell::ModulDef& moduldef() {
  static const zshell::ModulDef d = {"progbutw", false, &maske(), 1, kMacros, static_cast<int>(std::size(kMacros)),
                                     variablen, 0, hilfetext};
  return d;
}

// Allocated once and never deleted, so the module keeps its state between calls and no destructor
// runs at program end.
Modul& modul() {
  static Modul& m = *new Modul{moduldef()};
  return m;
}

}  // namespace

// Reads the control text into buttonwerte, runs the dialog, where m_start copies the values into
// the mask variables, then collects them and composes the text anew. The result of the dialog run
// is not examined: the values are taken over however it ended, and the return value is 1 in every
// case.
int progbutw() {
  Maskenzustand& z = zu();
  Buttonwerte b;
  // A text that cannot be read is reported, but the dialog still opens, with whatever values b
  // holds then.
  if (!buttonform_lesen(z.feldsteuerung, &z.feldzeichen, &b)) zshell::fehlermeldung(kSteuertextFehlerhaft);
  z.buttonwerte = b;
  zshell::modul_starten(modul());
  // Must come before the composing: until here buttonwerte still has the values from before the
  // dialog.
  aus_maske();
  z.feldsteuerung = buttonform_schreiben(z.buttonwerte);
  /* the dialog's largest numbers all at once leave the picture name no
  ** room in the 80 characters: the writer cut it, the user is told */
  if (!buttonform_passt(z.buttonwerte)) {
    zshell::fehlermeldung(OEM("Name der Bilddatei gekürzt: die Button-Attribute fassen nur 80 Zeichen"));
  }
  return 1;
}

}  // namespace zmask
