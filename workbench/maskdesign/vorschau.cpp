/*
** progshow: the mask preview and its font, style and switch dialogs.
**
** Macro 1 shows the preview and waits for keys; the dialogs are the
** module's masks 1 to 3, run as nested masks. The values of the dialogs
** live in vorschau_einstellungen() and in the dialogs' variables only while
** a dialog is open.
*/
#include "workbench/maskdesign/vorschau.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/keycodes.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/emit/c/deskriptor.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/dialogfelder.h"
#include "workbench/maskdesign/feldbild.h"
#include "workbench/shell/einstellungen.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zmask {

namespace {

using zshell::Modul;

constexpr const char* kHilfeseite = "KAP_2B\\004_Gestalten_Masken_Layout.html";

// The values count from 1 in the order of the array that masken() returns. dialog_fuehren passes
// them to maske_rufen as mask numbers, so a new dialog has to go into both places at the same
// position.
enum Maske { kMaskeSchrift = 1, kMaskeStil, kMaskeSchalter };

// The numbers count on from 1, so a name inserted in the middle renumbers those behind it, and the
// section headings below that cite numbers go stale. New macros belong at the end.
enum Macro {
  kVorschau = 1, kSchriftErsterEintritt, kBoxschriftSchalten, kOk, kAbbrechen, kStilErsterEintritt,
  kSchalterErsterEintritt, kVorschauTasten, kVorschauLeiste, kBoxschriftSetzen, kTextschriftSetzen,
  kFeldschriftSetzen, kBoxstilSetzen, kFeldstilSetzen, kTextstilSetzen, kAlphaBild, kZahlBild, kDatumBild,
  kSchalterSetzen, kWerkbankDarstellung, kLeereLeiste, kStilzeileRechts, kStilzeileLinks, kHilfe,
  kDialogAuffrischen, kNichts, kTextschriftKonfiguration, kFestfont, kZoom, kTextschriftLesen
};

/* Fields of the dialogs. */
enum SchriftFeld { kBoxWieBoxen = 1, kFeldFett, kFeldKursiv, kTextFett, kTextKursiv, kBoxFett, kBoxKursiv,
                   // The buttons follow the seven check boxes as fields 8 and 9. The order must
                   // match the one in which schriftplan() appends its fields.
                   kSchriftOk, kSchriftAbbrechen };
// Three rows of 13 radio buttons take fields 1 to 39, hence 40 for "&OK".
constexpr int kStilWerte = 13, kStilOk = 40; /* "&Abbrechen" is field 41 */
constexpr int kSchalter = 5, kSchalterOk = 6;

// The character at index k is the value of radio button k in a row, and stilnummer() turns it back
// into k: "A" stands at index 10 and gives 10.
const char* const kStilZeichen = "0123456789ABC";
// The order is shared with schaltereinstellung() and the array v.schalter. Index i must mean the
// same switch in all three.
const char* const kSchalterNamen[kSchalter] = {"GR_ZOLM_STANDARD", "GR_FORMAT_TEXT", "GR_STANDARD_COLOR", "GR_TITLE",
                                               "GR_WINDOW_BORDER"};

/* The dialogs' variables: the check boxes hold the check character, the
** radio rows the value of the chosen button. */
struct Variablen {
  // Sized by the last check box, and indexed with the field number minus one.
  STRING schrift[kBoxKursiv] = {};  /* fields 1..7 */
  STRING stil[3] = {};              /* field, box, text */
  STRING schalter[kSchalter] = {};
  STRING schalter_text[kSchalter] = {};
};
// The mask table keeps pointers to these members, so a dialog reads and writes them directly.
// variablen() creates the strings.
Variablen v;

/* The module's state besides the values: the cancel state of a dialog
** (2 while it opens, 1 cancelled, 0 "&OK"). */
int g_abbruch = 0;

std::string jn(bool b) { return b ? "J" : "N"; }
// Only the exact text "J" counts as yes; an empty or blank setting therefore acts as no.
bool ja(const std::string& s) { return s == "J"; }
std::string kasten(const std::string& wert) {
  return std::string(1, static_cast<char>(ja(wert) ? zo_check_y : zo_check_n));
}
using zshell::ohne_blanks_hinten;

}  // namespace

/* ------------------------------------------------------------ values */

Vorschaueinstellungen& vorschau_einstellungen() {
  // One object for the whole program, made on the first call. Settings chosen in one preview are
  // still there when the next one starts.
  static Vorschaueinstellungen e;
  return e;
}

int feldschrift(const Vorschaueinstellungen& e) {
  // 1 is the base value, bold adds 2 and italic adds 4: plain gives 1, bold 3, both 7. The text
  // and box fonts below have no such base, so both together give 6 there.
  return 1 + 2 * ja(e.feld_fett) + 4 * ja(e.feld_kursiv);
}
int textschrift(const Vorschaueinstellungen& e) { return 2 * ja(e.text_fett) + 4 * ja(e.text_kursiv); }
int boxschrift(const Vorschaueinstellungen& e) {
  // -1 takes precedence: while the box font follows the box attributes, the bold and italic
  // settings are not looked at.
  if (ja(e.boxschrift_wie_boxen)) return -1;
  return 2 * ja(e.box_fett) + 4 * ja(e.box_kursiv);
}

int stilnummer(const std::string& wert) {
  // Whatever is not exactly one character from 0-9 or A-C falls back to style 0, so an unset
  // value, a small "a" or a "D" gives 0, while "C" gives 12.
  if (wert.size() != 1) return 0;
  const char c = wert[0];
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'C') return 10 + (c - 'A');
  return 0;
}

// Moves between the three rows but keeps the position within the row. From field 5 forwards the
// stops are 18, 31 and then 40 ("&OK"), since 44 would lie past 39. Backwards from 5 it goes
// straight to 40. From a button, forwards leads to field 1 and backwards to 27, the start of the
// last row.
int stilzeile_ziel(int feld, bool vorwaerts) {
  const int letzte_zeile_anfang = 2 * kStilWerte + 1;
  if (feld < 1 || feld > 3 * kStilWerte) return vorwaerts ? 1 : letzte_zeile_anfang;
  if (vorwaerts) return feld + kStilWerte > 3 * kStilWerte ? kStilOk : feld + kStilWerte;
  return feld - kStilWerte < 1 ? kStilOk : feld - kStilWerte;
}

/* ------------------------------------------------------------ the preview's tables */

namespace {

/* The picture scan of the run at row r, column c by its first character
** (the scans of the mask check, on the designer's rows): its first and
** last column, length, decimals and data type; false without a picture
** character there. The scan fields of the state are given back. */
struct Bildlauf {
  // Both columns count from 1, and the end column belongs to the run.
  int anfang = 0, ende = 0, laenge = 0, nachkomma = 0;
  char typ = 'A';
};
bool bild_scannen(Maskenzustand& z, int r, int c, Bildlauf* b) {
  // Rows are used from 1. The column is checked against the real length of the row because the
  // position comes from the field's text and may lie behind the row's end.
  if (r < 1 || r > kZeilenMax || c < 1 || static_cast<size_t>(c) > z.maskenzeile[r].size()) return false;
  const char zeichen = z.maskenzeile[r][static_cast<size_t>(c - 1)];
  // The scan functions take no position and return nothing; they read and write fields of the
  // state. The first character picks the scan, and *b stays untouched when none fits.
  void (*scan)(Maskenzustand&) = nullptr;
  if (zeichen == '&') {
    scan = alpha_ausdehnung;
    b->typ = 'A';
  } else if (zeichen == '#' || zeichen == '$') {
    scan = zahl_ausdehnung;
    b->typ = 'N';
  } else if (zeichen == '^') {
    scan = datum_ausdehnung;
    b->typ = 'D';
  } else {
    return false;
  }
  // The designer uses the same scan fields, so their values are kept here and put back once the
  // results have been copied to *b. A new return between the two steps would lose them.
  const int zeile = z.pruef_zeile, spalte = z.pruef_spalte, anfang = z.feld_anfang, ende = z.feld_ende;
  const int laenge = z.feldlaenge, nachkomma = z.feldnachkomma;
  z.pruef_zeile = r;
  z.pruef_spalte = c;
  // Cleared so that decimals of an earlier scan cannot show up in this result.
  z.feldnachkomma = 0;
  scan(z);
  b->anfang = z.feld_anfang;
  b->ende = z.feld_ende;
  b->laenge = z.feldlaenge;
  // Only numeric pictures take over decimals; alpha and date runs report 0.
  b->nachkomma = b->typ == 'N' ? z.feldnachkomma : 0;
  z.pruef_zeile = zeile;
  z.pruef_spalte = spalte;
  z.feld_anfang = anfang;
  z.feld_ende = ende;
  z.feldlaenge = laenge;
  z.feldnachkomma = nachkomma;
  return true;
}

/* The control text of a field and the kind its descriptor shows. */
std::string steuertext(const std::string& a, char* art, const std::string& ordner) {
  // Returns the shortened control text and may change *art, so callers must use the kind only
  // after this call.
  std::string t = ohne_blanks_hinten(at_get(a, at_ctl1));
  if (*art == 'B' || *art == 'P') {
    // The picture name ends at the first semicolon; without one the whole text is the name.
    const std::string bild = t.substr(0, t.find(';'));
    // Only a bare file name gets the folder in front. Button types and names with a backslash or
    // colon stay as they are. No separator is inserted, so ordner must bring its own at the end.
    if (!zdesc::is_blank(bild) && bild.rfind("ZOLM_TYPE_", 0) != 0 && bild.find('\\') == std::string::npos &&
        bild.find(':') == std::string::npos) {
      t = ordner + t;
    }
  }
  if (t.rfind("@A", 0) == 0) t.erase(0, 2);
  if (*art == 'L') {
    if (t.size() >= 3 && t[2] == 'L') *art = 'I';
    t.erase(0, std::min<size_t>(2, t.size()));
  } else if (*art == 'E' || *art == 'O' || *art == 'T') {
    t.erase(0, std::min<size_t>(2, t.size()));
  }
  return t;
}

/* The descriptor of the field with AT text a whose picture run b lies in
** row `zeile`; the kind art as steuertext left it. */
std::string deskriptor(const Maskenzustand& z, const std::string& a, char art, const std::string& zeile,
                       const Bildlauf& b) {
  std::string satz = zdesc::at_records(z.maskennr, a, false).at;
  /* the record's second sub: the column's last two digits */
  satz.replace(7, 2, at_get(a, at_col).substr(1, 2));
  gen::Deskriptorangaben d;
  // Three digits of length and two of decimals in one string: length 8 with 2 decimals becomes
  // "00802".
  d.laenge = zshell::zahl_nullen(b.laenge, 3) + zshell::zahl_nullen(b.nachkomma, 2);
  d.art = art;
  d.anzeige = at_get(a, at_attr)[0];
  d.typ = b.typ;
  d.schluessel_einer = at_get(a, at_key_units)[0];
  d.schluessel_zehner = at_get(a, at_key_tens)[0];
  // Turns the inclusive columns into offset and count: a run from 5 to 9 is read from offset 4
  // with 5 characters.
  d.bild = zeile.substr(static_cast<size_t>(b.anfang - 1), static_cast<size_t>(b.ende - b.anfang + 1));
  std::string t = gen::maskendeskriptor(satz, d);
  /* the caption: a button's after CHR$(1), a check box's or radio
  ** button's behind the picture ("<NAME$>" for a variable) */
  const std::string beschriftung =
      a.size() > static_cast<size_t>(at_text_pos - 1) ? ohne_blanks_hinten(a.substr(at_text_pos - 1)) : std::string();
  if ((art == 'B' || art == 'P') && !zdesc::is_blank(beschriftung)) {
    t += '\x01' + beschriftung;
  } else if ((art == 'C' || art == 'R') && !beschriftung.empty()) {
    t += beschriftung.back() == '$' ? "<" + zshell::gross(beschriftung) + ">" : beschriftung;
  }
  return t;
}

}  // namespace

// Builds a view from the current state without changing the designer's rows. The three field lists
// run in parallel and start with an unused entry 0, so fields count from 1. Entries that are not
// marked X or have no picture character under their position are left out, so a field's number
// here can be lower than its index in at_texte.
zshell::Testansicht vorschau_bauen(Maskenzustand& z, const std::string& ordner) {
  zshell::Testansicht t;
  t.felder.emplace_back();
  t.attribute.emplace_back();
  t.feldtexte.emplace_back();
  for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) {
    const std::string& a = z.at_texte[i];
    if (at_mark(a) != 'X') continue;
    const int r = at_number(a, at_row), c = at_number(a, at_col);
    Bildlauf b;
    if (!bild_scannen(z, r, c, &b)) continue;
    char art = at_get(a, at_kind)[0];
    // Must happen before steuertext and deskriptor, which both decide by the kind.
    if (art == 'D') art = 'H'; /* the preview has no files */
    const std::string steuerung = steuertext(a, &art, ordner);
    t.felder.push_back(deskriptor(z, a, art, z.maskenzeile[r], b));
    t.attribute.push_back(steuerung);
    t.feldtexte.push_back(a);
  }
  t.fensterflag = eigenes_fenster(z) ? "J" : "N";
  t.titel = ohne_blanks_hinten(z.masken_titel);
  t.zeilen.assign(static_cast<size_t>(kZeilenMax) + 1, std::string());
  for (int r = 1; r <= kZeilenMax; ++r) {
    // A copy, because bildmaske_leeren is applied to it and the designer still needs its row with
    // the pictures.
    std::string zeile = z.maskenzeile[r];
    zshell::bildmaske_leeren(zeile);
    t.zeilen[static_cast<size_t>(r)] = zeile;
  }
  // Entry 0 is a filler again. Deleted boxes are passed on together with their flag instead of
  // being skipped, so box numbers stay those of the designer.
  t.boxen.emplace_back();
  t.box_flags.push_back(0);
  for (int b = 1; b <= std::min(z.boxanzahl, kBoxenMax); ++b) {
    t.boxen.push_back(z.box[b]);
    t.box_flags.push_back(z.box_geloescht[b]);
  }
  t.stammdaten = zdesc::is_blank(z.stammdaten_datei) ? 0 : 1;
  return t;
}

/* ------------------------------------------------------------ the module */

namespace {

Vorschaueinstellungen& e() { return vorschau_einstellungen(); }

/* The run time's settings the preview changes beyond the workbench's own
** fonts, taken when it begins and given back when it ends. */
struct Laufzeitstand {
  int feldstil, boxstil, textstil, justier, titel, standard, standardfarbe, rand, zolm;
  static Laufzeitstand jetzt() {
    // Filled by position: the values must follow the order of the members. All are int, so two
    // swapped entries would still compile and restore the wrong setting.
    return {zo_field_style, zo_box_style, zo_text_style, justier_fl, gr_title_fl,
            win_standard,   win_standard_farbe, border_fl, zolm_standard};
  }
  void zurueck() const {
    zo_field_style = feldstil;
    zo_box_style = boxstil;
    zo_text_style = textstil;
    justier_fl = justier;
    gr_title_fl = titel;
    win_standard = standard;
    win_standard_farbe = standardfarbe;
    border_fl = rand;
    // This setting is changed through a call and not by assignment, and the call is made only when
    // the value differs.
    if (zolm_standard != zolm) __gr_standard(zolm);
  }
};

void taste_binden(Modul& m, int slot, int macro, const std::string& text) {
  __onfu(slot, m.funkma, m.funkte, macro, const_cast<char*>(text.c_str()));
}
// Macro -1 with an empty text takes the binding of the slot away.
void taste_aus(Modul& m, int slot) { __onfu(slot, m.funkma, m.funkte, -1, const_cast<char*>("")); }
void leiste_zeigen(Modul& m) {
  // Binding a key does not draw it. Whoever changes the bar calls this afterwards;
  // m_vorschau_leiste does so itself, m_leere_leiste leaves it to its caller.
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
}

/* ---- the values into the dialogs and back */

STRING* schriftwert(int feld) { return &v.schrift[feld - 1]; }
std::string* schrifteinstellung(int feld) {
  // In the order of SchriftFeld, since feld is the field number counted from 1.
  std::string* w[] = {&e().boxschrift_wie_boxen, &e().feld_fett, &e().feld_kursiv, &e().text_fett,
                      &e().text_kursiv,          &e().box_fett,  &e().box_kursiv};
  return w[feld - 1];
}
std::string* stileinstellung(int zeile) {
  // Row 0 is field, 1 box and 2 text, as in v.stil and in the rows of the style dialog.
  std::string* w[] = {&e().feldstil, &e().boxstil, &e().textstil};
  return w[zeile];
}
std::string* schaltereinstellung(int i) {
  std::string* w[] = {&e().zolm_standard, &e().format_text, &e().standard_farbe, &e().titel, &e().fensterrand};
  return w[i];
}

// Copies the settings of one dialog into its variables. It has to run before the mask is called,
// because the fields show what these variables hold at that time.
void in_dialog(int maske) {
  if (maske == kMaskeSchrift) {
    for (int f = kBoxWieBoxen; f <= kBoxKursiv; ++f) zshell::setzen(*schriftwert(f), kasten(*schrifteinstellung(f)));
  } else if (maske == kMaskeStil) {
    for (int z = 0; z < 3; ++z) zshell::setzen(v.stil[z], *stileinstellung(z));
  } else {
    for (int i = 0; i < kSchalter; ++i) zshell::setzen(v.schalter[i], kasten(*schaltereinstellung(i)));
  }
}

// The way back, used only after "&OK". Check characters become "J" or "N" again.
void aus_dialog(int maske) {
  if (maske == kMaskeSchrift) {
    for (int f = kBoxWieBoxen; f <= kBoxKursiv; ++f) *schrifteinstellung(f) = jn(zshell::angekreuzt(*schriftwert(f)));
  } else if (maske == kMaskeStil) {
    for (int z = 0; z < 3; ++z) {
      // A row without a chosen button gives an empty text and is stored as style "0".
      const std::string w = zshell::text(v.stil[z]);
      *stileinstellung(z) = w.empty() ? "0" : w.substr(0, 1);
    }
  } else {
    for (int i = 0; i < kSchalter; ++i) *schaltereinstellung(i) = jn(zshell::angekreuzt(v.schalter[i]));
  }
}

/* ---- macros that apply the values (10 to 15, 19) */

void m_boxschrift_setzen(Modul&) { zo_box_font = boxschrift(e()); }
void m_textschrift_setzen(Modul&) { zo_text_font = textschrift(e()); }
void m_feldschrift_setzen(Modul&) { __gr_fieldfont(feldschrift(e())); }
void m_boxstil_setzen(Modul&) { zo_box_style = stilnummer(e().boxstil); }
void m_feldstil_setzen(Modul&) { zo_field_style = stilnummer(e().feldstil); }
void m_textstil_setzen(Modul&) { zo_text_style = stilnummer(e().textstil); }

void m_schalter_setzen(Modul&) {
  justier_fl = ja(e().format_text) ? 1 : 0;
  gr_title_fl = ja(e().titel) ? 1 : 0;
  win_standard = ja(e().standard_farbe) ? 1 : 0;
  // Set to 0 whatever the switches say; Laufzeitstand gives the earlier value back at the end of
  // the preview.
  win_standard_farbe = 0;
  border_fl = ja(e().fensterrand) ? 1 : 0;
  __gr_standard(ja(e().zolm_standard) ? 1 : 0);
}

/* ---- the workbench's own display (20, 27 to 30) */

void m_textschrift_konfiguration(Modul&) { zshell::textfont_setzen(); }
void m_textschrift_lesen(Modul&) { zshell::textfont_lesen(); }
void m_festfont(Modul&) { zshell::festfont(); }
void m_zoom(Modul&) { zshell::zoom_einstellen(); }

// Puts the display into the workbench's own state, before each dialog and when the preview ends.
// It leaves the styles and switches alone; those come back through Laufzeitstand::zurueck().
void m_werkbank_darstellung(Modul& m) {
  showicon_fl = 1;
  gr_iconhelp_fl = 1;
  fieldmess_fl = 1;
  zo_clickmode = 0;
  m_textschrift_konfiguration(m);
  // 1 is the value that feldschrift() gives for neither bold nor italic.
  __gr_fieldfont(1);
  // Read after the text font has been set, as the box font follows it: a text font of 4 gives 4,
  // while 9 and above give 0.
  zo_box_font = zo_text_font < 9 ? zo_text_font : 0;
  m_festfont(m);
  m_zoom(m);
  for (int n : {1, 5, 6, 12}) zshell::knopf_freigabe(n, 1);
}

/* ---- key bars (8, 9, 21) */

void m_hilfe(Modul&) { hilfeseite_oeffnen(kHilfeseite); }
void m_nichts(Modul&) {}
void m_dialog_auffrischen(Modul&) { __hanzg(0); }

void m_vorschau_tasten(Modul& m) { dialogtasten_setzen(m, kHilfe, kDialogAuffrischen); }

void m_leere_leiste(Modul& m) {
  // Each slot is bound to the macro that does nothing, which replaces whatever was bound there
  // before. Only slot 37 keeps a function, the help.
  for (int i = 1; i <= 20; ++i) taste_binden(m, i, kNichts, "@LEER.ICO");
  taste_binden(m, 36, kNichts, "@LEER.ICO");
  taste_binden(m, 37, kHilfe, handbuch_knopf());
}

void m_vorschau_leiste(Modul& m) {
  m_leere_leiste(m);
  // The three icons carry no action of their own. m_vorschau reads the keys itself and opens the
  // dialogs from its loop.
  taste_binden(m, 1, kNichts, OEM("@g_aendsc.ico,Ändern Schrift"));
  taste_binden(m, 2, kNichts, OEM("@g_aendst.ico,Ändern Styles"));
  taste_binden(m, 3, kNichts, OEM("@g_schalt.ico,Ändern Schalter"));
  leiste_zeigen(m);
}

/* ---- the dialogs' own macros (2 to 7, 22, 23) */

void springen(Modul& m, int feld) {
  // Only notes the target field and asks for a jump; the move itself happens after the macro has
  // returned.
  m.fenr = feld;
  m.sprung = 1;
}

void m_boxschrift_schalten(Modul& m) {
  const bool wie_boxen = zshell::angekreuzt(v.schrift[kBoxWieBoxen - 1]);
  // Taking over the box attributes also clears bold and italic and redraws both boxes. Clearing
  // the tick enables them again but does not bring back their former ticks.
  if (wie_boxen) {
    for (int f : {kBoxFett, kBoxKursiv}) {
      zshell::setzen(*schriftwert(f), kasten("N"));
      __hanzg(f);
    }
  }
  for (int f : {kBoxFett, kBoxKursiv}) __enable_button(wie_boxen ? 0 : 1, f, m.feldatt, m.frf, m.feldmax);
}

void erster_eintritt(Modul& m, int ok_feld) {
  // Runs as entry macro and may be called again whenever its field is entered. Only the first time
  // is the state 2; it then moves to 1, so the jump to "&OK" happens once and any end other than
  // "&OK" counts as cancelled.
  if (g_abbruch != 2) return;
  g_abbruch = 1;
  springen(m, ok_feld);
}
void m_schrift_erster_eintritt(Modul& m) {
  // Stands before the first-entry check, so the two box check boxes are enabled or disabled to
  // match on each entry, not just on the first.
  m_boxschrift_schalten(m);
  erster_eintritt(m, kSchriftOk);
}
void m_stil_erster_eintritt(Modul& m) { erster_eintritt(m, kStilOk); }
void m_schalter_erster_eintritt(Modul& m) { erster_eintritt(m, kSchalterOk); }

void m_ok(Modul& m) {
  // The only place that sets 0, which dialog_fuehren takes as the sign to accept the values. It
  // must be set before the program of the dialog ends.
  g_abbruch = 0;
  zshell::programm_ende(m);
}
void m_abbrechen(Modul& m) {
  g_abbruch = 1;
  zshell::programm_ende(m);
}

void m_stilzeile_rechts(Modul& m) { springen(m, stilzeile_ziel(m.fenr, true)); }
void m_stilzeile_links(Modul& m) { springen(m, stilzeile_ziel(m.fenr, false)); }

/* ---- picture scans (16 to 18): the preview's scans run on the
** designer's rows in vorschau_bauen; as macros they scan the field at
** the state's scan position. */

void m_alpha_bild(Modul&) { alpha_ausdehnung(masken_zustand()); }
void m_zahl_bild(Modul&) { zahl_ausdehnung(masken_zustand()); }
void m_datum_bild(Modul&) { datum_ausdehnung(masken_zustand()); }

/* ---- the preview (1) */

/* Runs dialog `maske`; true when it ended with "&OK". */
bool dialog_fuehren(Modul& m, int maske) {
  // Must be 2 before the mask is called, or the entry macro would skip its jump.
  g_abbruch = 2;
  // Kept so that the settings can be put back if the dialog ends without "&OK".
  const Vorschaueinstellungen vorher = e();
  m_werkbank_darstellung(m);
  // The keys for moving between rows exist only in the style dialog. They are removed after every
  // dialog, which does no harm where they were not bound.
  if (maske == kMaskeStil) {
    taste_binden(m, 34, kStilzeileRechts, "PROGSHOW.MASKE.10.TABR");
    taste_binden(m, 35, kStilzeileLinks, "PROGSHOW.MASKE.10.TABL");
  }
  m_leere_leiste(m);
  leiste_zeigen(m);
  // Saved for all three dialogs, though only the font dialog changes it.
  const int justier = justier_fl;
  if (maske == kMaskeSchrift) justier_fl = 1;
  in_dialog(maske);
  // The window depth before the call. Windows that are still open above it afterwards are closed
  // one by one, so the preview finds the depth it left.
  const int tiefe = wtiefe;
  wy = 0;
  wx = 0;
  zshell::maske_rufen(m, maske);
  while (wtiefe > tiefe) __wclose(1);
  justier_fl = justier;
  taste_aus(m, 34);
  taste_aus(m, 35);
  m_vorschau_leiste(m);
  // Both 1 and 2 land in the else branch, so a dialog that ended before any entry macro ran is
  // treated as cancelled too.
  if (g_abbruch == 0) {
    aus_dialog(maske);
  } else {
    e() = vorher;
  }
  // Applies the values in either case, accepted or restored, because m_werkbank_darstellung
  // changed the fonts before the dialog. The switches have no branch here; vorschau_zeigen sets
  // them.
  if (maske == kMaskeSchrift) {
    m_boxschrift_setzen(m);
    m_feldschrift_setzen(m);
    m_textschrift_setzen(m);
  } else if (maske == kMaskeStil) {
    m_boxstil_setzen(m);
    m_feldstil_setzen(m);
    m_textstil_setzen(m);
  }
  return g_abbruch == 0;
}

/* Step 4: the settings applied, the fields converted, the mask shown. */
void vorschau_zeigen(Modul& m) {
  Maskenzustand& z = masken_zustand();
  m_boxschrift_setzen(m);
  m_textschrift_setzen(m);
  m_feldschrift_setzen(m);
  m_boxstil_setzen(m);
  m_feldstil_setzen(m);
  m_textstil_setzen(m);
  // Built afresh on each showing, from the state as it is now.
  const zshell::Testansicht t = vorschau_bauen(z, zshell::parameter(zshell::par::arbeitsverzeichnis));
  __cur2(1, 1, 0);
  m_schalter_setzen(m);
  // Only a mask with a window of its own is coloured and cleared here.
  if (eigenes_fenster(z)) {
    __wfarb(maskenfarbe(z));
    __cls();
  }
  zshell::maske_testansicht(t);
}

/* The key of the preview; empty when the program is to end. */
int taste_warten() {
  // Waits until a key arrives; empty results are passed over. A key that starts with byte 255
  // returns 1000 plus its second byte, so 255 followed by 59 gives 1059 and cannot be mixed up
  // with a plain character, which lies between 0 and 255.
  for (;;) {
    zshell::Zwischenwerte zw;
    STRING k = __cget();
    // Tested before the key is looked at, since the end of the program may come without one. The
    // caller checks endmenue again and does not rely on the 0.
    if (endmenue == 1) return 0;
    if (!k || k->len == 0) continue;
    const unsigned char a = static_cast<unsigned char>(k->p[0]);
    if (a == 255 && k->len >= 2) return 1000 + static_cast<unsigned char>(k->p[1]);
    return a;
  }
}

void m_vorschau(Modul& m) {
  Maskenzustand& z = masken_zustand();
  // Has to be taken before the first showing, which already changes these settings.
  const Laufzeitstand stand = Laufzeitstand::jetzt();
  m_vorschau_tasten(m);
  // A blank format_text marks settings that were never filled. The three defaults are set together
  // this once; later previews keep what the user chose.
  if (zdesc::is_blank(e().format_text)) {
    e().format_text = "J";
    e().titel = "N";
    e().fensterrand = "J";
  }
  // These two are read from the run time at every start, so a choice from an earlier preview does
  // not carry over.
  e().standard_farbe = jn(win_standard != 0);
  e().zolm_standard = jn(zolm_standard != 0);
  if (zdesc::is_blank(e().boxschrift_wie_boxen)) e().boxschrift_wie_boxen = "J";
  m_vorschau_leiste(m);
  vorschau_zeigen(m);
  for (;;) {
    const int k = taste_warten();
    if (endmenue == 1) break;
    if (k == zolm::key::kF1 || k == zolm::key::kF1 + 1) {
      // The mask is drawn again only after "&OK"; the result of a cancelled dialog needs no new
      // showing.
      if (dialog_fuehren(m, k == zolm::key::kF1 ? kMaskeSchrift : kMaskeStil)) vorschau_zeigen(m);
      continue;
    }
    if (k == zolm::key::kF1 + 2) {
      if (!dialog_fuehren(m, kMaskeSchalter)) continue;
      if (eigenes_fenster(z)) {
        __wclose(1);
        maskenfenster_oeffnen(z);
      }
      vorschau_zeigen(m);
      continue;
    }
    if (k == zolm::key::kShiftF10) {
      m_hilfe(m);
      continue;
    }
    // A key not handled above ends the preview.
    break;
  }
  const std::string titel = zshell::werkbank().titel + " Verwalten Programm-Beschreibungen";
  __gr_header(const_cast<char*>(titel.c_str()));
  // Both steps are needed: this one brings back fonts and key settings, the next one the styles
  // and switches saved at the start.
  m_werkbank_darstellung(m);
  stand.zurueck();
  m.sprung = 1;
  // The masks count from 1, so 0 names none of them.
  m.mnr = 0;
}

// One row for each name in Macro, in the same order. A new macro needs its number there and its
// function here.
const zshell::MacroEintrag kMacros[] = {
    {kVorschau, m_vorschau},
    {kSchriftErsterEintritt, m_schrift_erster_eintritt},
    {kBoxschriftSchalten, m_boxschrift_schalten},
    {kOk, m_ok},
    {kAbbrechen, m_abbrechen},
    {kStilErsterEintritt, m_stil_erster_eintritt},
    {kSchalterErsterEintritt, m_schalter_erster_eintritt},
    {kVorschauTasten, m_vorschau_tasten},
    {kVorschauLeiste, m_vorschau_leiste},
    {kBoxschriftSetzen, m_boxschrift_setzen},
    {kTextschriftSetzen, m_textschrift_setzen},
    {kFeldschriftSetzen, m_feldschrift_setzen},
    {kBoxstilSetzen, m_boxstil_setzen},
    {kFeldstilSetzen, m_feldstil_setzen},
    {kTextstilSetzen, m_textstil_setzen},
    {kAlphaBild, m_alpha_bild},
    {kZahlBild, m_zahl_bild},
    {kDatumBild, m_datum_bild},
    {kSchalterSetzen, m_schalter_setzen},
    {kWerkbankDarstellung, m_werkbank_darstellung},
    {kLeereLeiste, m_leere_leiste},
    {kStilzeileRechts, m_stilzeile_rechts},
    {kStilzeileLinks, m_stilzeile_links},
    {kHilfe, m_hilfe},
    {kDialogAuffrischen, m_dialog_auffrischen},
    {kNichts, m_nichts},
    {kTextschriftKonfiguration, m_textschrift_konfiguration},
    {kFestfont, m_festfont},
    {kZoom, m_zoom},
    {kTextschriftLesen, m_textschrift_lesen},
};

/* ------------------------------------------------------------ the dialogs */

/* A field of a dialog: its descriptor values and, for a button, its
** caption and control text. */
struct Plan {
  // The two texts stay null for fields that are not buttons. They are plain pointers, so they must
  // point to literals or other lasting text.
  Feldangaben a;
  const char* beschriftung = nullptr;
  const char* steuerung = nullptr;
};

Plan feld(int zeile, int spalte, char art) {
  Plan p;
  p.a.zeile = zeile;
  p.a.spalte = spalte;
  p.a.art = art;
  // Check boxes and radio buttons get attribute M; other kinds keep the default of Feldangaben.
  if (art == 'C' || art == 'R') p.a.attribut = 'M';
  return p;
}

/* "&OK" (the default button) and "&Abbrechen" of a dialog, 12 wide. */
void knoepfe(std::vector<Plan>& f, int zeile, int ok_spalte, int abbrechen_spalte) {
  // "&OK" is appended before "&Abbrechen", and the constants for the "&OK" fields rely on that.
  // `nach` names the macro that the button runs.
  Plan ok = feld(zeile, ok_spalte, 'P');
  ok.a.laenge = 12;
  ok.a.nach = kOk;
  ok.beschriftung = "&OK";
  ok.steuerung = "ZOLM_TYPE_01;;;;J;;L;A;";
  Plan ab = feld(zeile, abbrechen_spalte, 'B');
  ab.a.laenge = 12;
  ab.a.nach = kAbbrechen;
  ab.beschriftung = "&Abbrechen";
  ab.steuerung = "ZOLM_TYPE_02;;;;J;;L;A;";
  f.push_back(ok);
  f.push_back(ab);
}

std::vector<Plan> schriftplan() {
  std::vector<Plan> f;
  Plan wie_boxen = feld(2, 37, 'C');
  wie_boxen.a.vor = kSchriftErsterEintritt;
  wie_boxen.a.nach = kBoxschriftSchalten;
  f.push_back(wie_boxen);
  // Row by row, bold before italic, which yields fields 2 to 7 in the order of SchriftFeld.
  // Swapping the loops would tie the boxes to the wrong settings.
  for (int zeile : {7, 9, 11}) {
    for (int spalte : {12, 22}) f.push_back(feld(zeile, spalte, 'C'));
  }
  // The entry macro is on fields 1 and 2, so the first-entry step also runs if field 2 is entered
  // first.
  f[kFeldFett - 1].a.vor = kSchriftErsterEintritt;
  knoepfe(f, 14, 7, 23);
  return f;
}

std::vector<Plan> stilplan() {
  std::vector<Plan> f;
  for (int zeile : {7, 9, 11}) {
    for (int k = 0; k < kStilWerte; ++k) {
      // The first button stands apart at column 9; the others follow every five columns, from 15
      // for k = 1 to 70 for k = 12.
      Plan p = feld(zeile, k == 0 ? 9 : 10 + 5 * k, 'R');
      // The value the button stands for. The 13 buttons of a row share one variable, which holds
      // the character of the chosen one.
      p.a.erlaubt = std::string(1, kStilZeichen[k]);
      f.push_back(p);
    }
  }
  f[0].a.vor = kStilErsterEintritt;
  knoepfe(f, 14, 24, 41);
  return f;
}

std::vector<Plan> schalterplan() {
  std::vector<Plan> f;
  // Rows 3 to 7, one switch each. Their names are no mask texts but come from v.schalter_text,
  // through the reference set in masken().
  for (int i = 0; i < kSchalter; ++i) f.push_back(feld(3 + i, 5, 'C'));
  f[0].a.vor = kSchalterErsterEintritt;
  knoepfe(f, 10, 6, 20);
  return f;
}

const zshell::MaskenText kSchriftTexte[] = {
    {2, 3, "Boxschrift laut Boxen-Attribute"}, {5, 11, "Fett     Kursiv"}, {7, 3, "Feld"}, {9, 3, "Text"},
    {11, 3, "Box"},
};
const zshell::MaskenText kStilTexte[] = {
    {3, 8, "kein"}, {4, 8, "Style"}, {7, 3, "Feld"}, {9, 3, "Box"}, {11, 3, "Text"},
};
const zshell::MaskenBox kSchriftRahmen[] = {{"0400212039S11", ""}};
const zshell::MaskenBox kSchalterRahmen[] = {{"0200208035S11", ""}};

/* The frame of the style dialog and its twelve sample boxes of the styles
** 1 to 12. */
const zshell::MaskenBox* stilrahmen() {
  static std::vector<std::string> texte;
  static std::vector<zshell::MaskenBox> b;
  // Filled on the first call only; the static vectors keep the returned pointer valid afterwards.
  if (b.empty()) {
    texte.push_back("0600212073S11");
    for (int k = 0; k < 12; ++k) {
      // k = 0 gives "0301304016S01" and k = 11 gives "0306804071S12". The boxes are five columns
      // apart, like the radio buttons below them.
      texte.push_back("03" + zshell::zahl_nullen(13 + 5 * k, 3) + "04" + zshell::zahl_nullen(16 + 5 * k, 3) + "S" + zshell::zahl_nullen(k + 1, 2));
    }
    // A separate loop on purpose: the pointers are taken once texte has stopped growing. While it
    // grows, its strings may move and earlier pointers would dangle.
    for (const std::string& t : texte) b.push_back({t.c_str(), ""});
  }
  return b.data();
}

/* The engine's fields of a plan; the value of field i (0-based) is
** werte[i] (none for the buttons). */
void felder_bauen(const std::vector<Plan>& p, std::vector<std::string>& beschreibung,
                  std::vector<zshell::MaskenFeld>& felder, const std::vector<STRING*>& werte) {
  // All descriptions are added before the first c_str() is taken, for the same reason as in
  // stilrahmen(). The vector must come in empty, because field i reads entry i, and it must live
  // as long as the fields.
  for (const Plan& f : p) beschreibung.push_back(feldbeschreibung(f.a));
  felder.resize(p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    felder[i].beschreibung = beschreibung[i].c_str();
    felder[i].beschriftung = p[i].beschriftung;
    felder[i].steuerung = p[i].steuerung;
    // werte may be shorter than the plan. The buttons stand last, so they are the ones left
    // without a variable.
    if (i < werte.size()) felder[i].text = werte[i];
  }
}

const zshell::MaskenDef* masken() {
  // Static because the mask definitions hold pointers into these vectors. They are filled once,
  // when the array below is initialised, and must not be resized later.
  static std::vector<std::string> b1, b2, b3;
  static std::vector<zshell::MaskenFeld> f1, f2, f3;
  static zshell::MaskenDef d[3] = {
      [] {
        std::vector<STRING*> werte;
        for (STRING& w : v.schrift) werte.push_back(&w);
        felder_bauen(schriftplan(), b1, f1, werte);
        zshell::MaskenDef m{15, 40, 4, 4, OEM("Ändern Schrift")};
        m.texte = kSchriftTexte;
        m.texte_anzahl = static_cast<int>(std::size(kSchriftTexte));
        m.felder = f1.data();
        m.felder_anzahl = static_cast<int>(f1.size());
        m.boxen = kSchriftRahmen;
        m.boxen_anzahl = 1;
        return m;
      }(),
      [] {
        std::vector<STRING*> werte;
        // 39 entries for three variables: fields 0 to 12 point to the first, 13 to 25 to the
        // second and the rest to the third.
        for (int i = 0; i < 3 * kStilWerte; ++i) werte.push_back(&v.stil[i / kStilWerte]);
        felder_bauen(stilplan(), b2, f2, werte);
        zshell::MaskenDef m{15, 75, 4, 4, OEM("Ändern Style")};
        m.texte = kStilTexte;
        m.texte_anzahl = static_cast<int>(std::size(kStilTexte));
        m.felder = f2.data();
        m.felder_anzahl = static_cast<int>(f2.size());
        m.boxen = stilrahmen();
        // The frame and the twelve samples from stilrahmen(); change the two together.
        m.boxen_anzahl = 13;
        return m;
      }(),
      [] {
        std::vector<STRING*> werte;
        for (STRING& w : v.schalter) werte.push_back(&w);
        felder_bauen(schalterplan(), b3, f3, werte);
        // Only the address is taken here, so the names themselves can be filled in later by
        // variablen().
        for (int i = 0; i < kSchalter; ++i) f3[static_cast<size_t>(i)].bezug = &v.schalter_text[i];
        zshell::MaskenDef m{11, 36, 4, 4, OEM("Ändern Schalter")};
        m.felder = f3.data();
        m.felder_anzahl = static_cast<int>(f3.size());
        m.boxen = kSchalterRahmen;
        m.boxen_anzahl = 1;
        return m;
      }(),
  };
  return d;
}

void variablen(Modul&) {
  // Creates the strings the dialogs work on. in_dialog() sets their values before a dialog opens;
  // only the switch names are set here, as they do not change.
  for (STRING& s : v.schrift) s = __hinit(1);
  for (STRING& s : v.stil) s = __hinit(1);
  for (int i = 0; i < kSchalter; ++i) {
    v.schalter[i] = __hinit(1);
    v.schalter_text[i] = __hinit(1);
    zshell::setzen(v.schalter_text[i], kSchalterNamen[i]);
  }
}

const zshell::ModulDef& moduldef() {
  static const zshell::ModulDef d = {"progshow", false, masken(), 3, kMacros, static_cast<int>(std::size(kMacros)),
                                     variablen, 0, nullptr};
  return d;
}

Modul& modul() {
  // Made on the first call and never deleted, so no destructor runs for it at program end.
  static Modul& m = *new Modul{moduldef()};
  return m;
}

}  // namespace

int progshow() { return zshell::modul_starten(modul()); }

}  // namespace zmask
