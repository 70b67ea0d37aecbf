/*
** progmsk2: the designer's second module. A caller puts a request code into
** unterfunktion and calls the module; it serves that one request (boxes,
** blocks, file fields, the text file of a mask or report) and returns.
** Masks 3 and 5 are the dialog "Datei schreiben/lesen" for a mask and for a
** report; masks 1, 2 and 4 are kept for the program generator, which wants
** every mask the module's macros name, and are never shown.
*/
#include <iterator>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/boxen.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/dialogfelder.h"
#include "workbench/maskdesign/auftraege.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/programme.h"
#include "zolm.h"

namespace zmask {

namespace {

using zshell::Modul;

// Runs one designer request per call, chosen by the code in unterfunktion of the shared mask
// state. progmsk2 starts the module, whose first macro, m_start, sets up keys and help page and
// then either calls the box, block or file-field routine directly or opens a dialog mask. In a
// dialog the radio buttons write into v.richtung, and m_ok hands that direction and the file name
// to textdatei_ok before ending the module. The variables in v outlive a request, so direction and
// file name carry over to the next one.
constexpr int kEvGrMenueEsc = 139;

enum Macro { kStart = 1, kNichts, kHilfe, kAuffrischen, kOk, kAbbrechen, kDateiname };

// The mask fields hold the addresses of these STRING variables, so the one object v must stay
// where it is. beschriftung is indexed by mask number and radio button: rows 2 to 5 and columns 0
// and 1 are in use.
struct Variablen {
  STRING richtung, dateiname, zahl1, zahl2;
  STRING beschriftung[6][4];
  std::string hilfeseite;
  bool report = false;
};
Variablen v;

void m_nichts(Modul&) {}
void m_hilfe(Modul&) { hilfeseite_oeffnen(v.hilfeseite); }
void m_auffrischen(Modul& m) { zshell::dform(m); }
void m_abbrechen(Modul& m) { zshell::programm_ende(m); }
void m_dateiname(Modul&) {}
void m_enter(Modul&) { __puff3(0, "\r"); }

void m_ok(Modul& m) {
  std::string richtung = zshell::ohne_blanks(zshell::text(v.richtung));
  std::string name = zshell::text(v.dateiname);
  textdatei_ok(masken_zustand(), v.report, richtung, name);
  // The name goes back into the module variable after the call, as the local copy then stands, so
  // the next dialog begins with it.
  zshell::setzen(v.dateiname, name);
  zshell::programm_ende(m);
}

/* The dialog of requests 14 and 24, nested one window level deeper. */
void dialog(Modul& m, int maske) {
  Maskenzustand& z = masken_zustand();
  // Cleared before the mask opens, so that a value left by an earlier request is not taken for the
  // result of this one.
  z.datei_gelesen = 0;
  wy = 0;
  wx = 0;
  // The depth on entry is the mark for the loop below: entered at depth 2 and left by the mask at
  // 4, windows are closed until the depth is 2 again.
  const int tiefe = wtiefe;
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
  zshell::maske_rufen(m, maske);
  while (wtiefe > tiefe) __wclose(1);
}

/* Macro 1: the request. */
void m_start(Modul& m) {
  Maskenzustand& z = masken_zustand();
  dialogtasten_setzen(m, kHilfe, kAuffrischen);
  __curs(z.cursor_zeile, z.cursor_spalte, 0);
  // A blank direction becomes "S", the value of the first radio button; a choice made in an
  // earlier request stays.
  if (zshell::ohne_blanks(zshell::text(v.richtung)).empty()) zshell::setzen(v.richtung, "S");
  /* GR_MENUE_ESC does nothing while the request runs; the caller's binding
  ** comes back afterwards. */
  const auto esc_macros = gfunkma[kEvGrMenueEsc];
  // Macro and number belong together: both are saved before the event is bound to kNichts and both
  // are put back after the switch.
  const int esc_nr = gfunknr[kEvGrMenueEsc];
  zshell::ereignis_binden(m, kEvGrMenueEsc, kNichts);
  // Set before the dispatch because m_hilfe reads it while a dialog is open.
  v.hilfeseite = progmsk2_hilfeseite(z.unterfunktion);
  switch (z.unterfunktion) {
    case 14:
      v.report = false;
      dialog(m, 3);
      break;
    case 16:
      // A box_taste of 0 means that no button is involved. The button goes to mode 2 while the
      // boxes are edited and back to mode 1 afterwards, and its number is then cleared together
      // with boxmodus.
      if (z.box_taste > 0) __icon_mode(z.box_taste, 2);
      boxen_bearbeiten(z, m);
      __mess(const_cast<char*>(""));
      z.boxmodus = 0;
      if (z.box_taste > 0) __icon_mode(z.box_taste, 1);
      z.box_taste = 0;
      break;
    case 17:
    case 26:
      // Both codes share one routine; the flag is true for 26 and false for 17.
      dateifeld_einfuegen(z, z.unterfunktion == 26);
      break;
    case 19:
    case 20:
      // Request 19 alone switches the button to mode 2, but the reset below serves 19 and 20
      // alike.
      if (z.unterfunktion == 19 && z.block_taste > 0) __icon_mode(z.block_taste, 2);
      block_bearbeiten(z, m, z.unterfunktion);
      __mess(const_cast<char*>(""));
      z.blockmodus = 0;
      if (z.block_taste > 0) __icon_mode(z.block_taste, 1);
      z.block_taste = 0;
      break;
    case 24:
      v.report = true;
      dialog(m, 5);
      break;
    default:
      break;
  }
  // Each case leaves by break, an unknown code included, so the binding is restored on every path
  // through the switch.
  gfunkma[kEvGrMenueEsc] = esc_macros;
  gfunknr[kEvGrMenueEsc] = esc_nr;
  m.sprung = 1;
  m.mnr = 0;
}

const zshell::MacroEintrag kMacros[] = {
    {kStart, m_start}, {kNichts, m_nichts},       {kHilfe, m_hilfe},       {kAuffrischen, m_auffrischen},
    {kOk, m_ok},       {kAbbrechen, m_abbrechen}, {kDateiname, m_dateiname}, {kProgmsk2Enter, m_enter},
};

/* ------------------------------------------------------------ the masks */

const zshell::MaskenText kDummyTexte[] = {
    {1, 2, "Diese Maske wird nicht verwendet."},
    {2, 2, "Das Macro PROGMSK2.LESEN des Programms ZOREPORT"},
    {3, 2, "ruft die Maske 10 auf."},
    {4, 2, "Deshalb muss diese Maske existieren, damit das Programm"},
    {5, 2, "generierbar."},
};
const zshell::MaskenText kNameTexte[] = {{6, 2, "Dateiname"}};

// Radio buttons ('R') get the attribute 'M', the other kinds 'D'; whatever is not set here keeps
// the defaults of Feldangaben.
Feldangaben feld(int z, int s, int l, char art) {
  Feldangaben a;
  a.zeile = z;
  a.spalte = s;
  a.laenge = l;
  a.art = art;
  a.attribut = art == 'R' ? 'M' : 'D';
  return a;
}

// Owns what a MaskenDef merely points to: the fields point into beschreibung and the mask points
// at felder. It must therefore live as long as the mask, and neither vector may change once the
// mask is built.
struct Maskenbau {
  std::vector<std::string> beschreibung;
  std::vector<zshell::MaskenFeld> felder;
};

/* Masks 2 to 5: the two radio buttons on richtung, then the file-name
** field (2, 4) or the two push buttons (3, 5). */
zshell::MaskenDef dialogmaske(int nr, Maskenbau& b) {
  const bool gross = nr == 2 || nr == 4;
  std::vector<Feldangaben> a = {feld(2, 2, 1, 'R'), feld(gross ? 4 : 3, 2, 1, 'R')};
  a[0].erlaubt = "S";
  a[1].erlaubt = "L";
  if (gross) {
    a.push_back(feld(6, 13, 47, 'H'));
    a.back().nach = kDateiname;
  } else {
    a.push_back(feld(5, 5, 14, 'P'));
    a.back().nach = kOk;
    a.push_back(feld(5, 23, 14, 'B'));
    a.back().nach = kAbbrechen;
  }
  // All descriptions are stored before the next loop takes their c_str pointers; a later push_back
  // could move the strings and leave those pointers dangling.
  for (const Feldangaben& f : a) b.beschreibung.push_back(feldbeschreibung(f));
  b.felder.resize(a.size());
  for (size_t i = 0; i < a.size(); ++i) b.felder[i].beschreibung = b.beschreibung[i].c_str();
  // Both buttons share one variable, and their permitted values "S" and "L" tell them apart.
  b.felder[0].text = b.felder[1].text = &v.richtung;
  // The address of the STRING is stored, not its content, so the label may be filled in by
  // variablen after the mask was built.
  b.felder[0].bezug = &v.beschriftung[nr][0];
  b.felder[1].bezug = &v.beschriftung[nr][1];
  if (gross) {
    b.felder[2].text = &v.dateiname;
  } else {
    b.felder[2].steuerung = "ZOLM_TYPE_01;;;;J;;L;A;";
    b.felder[2].beschriftung = "&OK";
    b.felder[3].steuerung = "ZOLM_TYPE_02;;;;J;;L;A;";
    b.felder[3].beschriftung = "&Abbrechen";
  }
  zshell::MaskenDef m{gross ? 7 : 6, gross ? 60 : 40, 4, 4, "Datei schreiben/lesen"};
  if (gross) {
    m.texte = kNameTexte;
    m.texte_anzahl = 1;
  }
  m.felder = b.felder.data();
  m.felder_anzahl = static_cast<int>(b.felder.size());
  return m;
}

const zshell::MaskenDef* masken() {
  // Indexed by mask number, so elements 0 and 1 stay empty. In the array d, by contrast, mask n
  // stands at index n - 1, which is why the dummy mask comes first.
  static Maskenbau bau[6];
  // Static like the mask itself, because dummyfelder keeps pointers into these strings.
  static std::string dummy[2];
  static zshell::MaskenFeld dummyfelder[2];
  static zshell::MaskenDef d[5] = {
      [] {
        Feldangaben a = feld(3, 61, 1, 'H'), b = feld(7, 3, 2, 'H');
        a.typ = b.typ = 'N';
        dummy[0] = feldbeschreibung(a);
        dummy[1] = feldbeschreibung(b);
        dummyfelder[0].beschreibung = dummy[0].c_str();
        dummyfelder[0].text = &v.zahl1;
        dummyfelder[1].beschreibung = dummy[1].c_str();
        dummyfelder[1].text = &v.zahl2;
        zshell::MaskenDef m{0, 80, 0, 0, OEM("Dummy-Maske für Macro PROGMSK2.LESEN")};
        m.texte = kDummyTexte;
        m.texte_anzahl = static_cast<int>(std::size(kDummyTexte));
        m.felder = dummyfelder;
        m.felder_anzahl = 2;
        return m;
      }(),
      dialogmaske(2, bau[2]), dialogmaske(3, bau[3]), dialogmaske(4, bau[4]), dialogmaske(5, bau[5]),
  };
  return d;
}

void variablen(Modul&) {
  v.richtung = __hinit(1);
  v.dateiname = __hinit(255);
  v.zahl1 = __hinit(1);
  v.zahl2 = __hinit(2);
  zshell::setzen(v.zahl1, "0");
  zshell::setzen(v.zahl2, "00");
  for (int nr = 2; nr <= 5; ++nr) {
    // Masks 2 and 3 speak of a mask, 4 and 5 of a report: number 5 gets "Report in Datei
    // &schreiben" and "Report aus Datei &lesen".
    const char* was = nr <= 3 ? "Maske" : "Report";
    v.beschriftung[nr][0] = __hinit(1);
    v.beschriftung[nr][1] = __hinit(1);
    zshell::setzen(v.beschriftung[nr][0], std::string(was) + " in Datei &schreiben");
    zshell::setzen(v.beschriftung[nr][1], std::string(was) + " aus Datei &lesen");
  }
}

const zshell::ModulDef& moduldef() {
  // The 5 is the number of masks in the array masken returns and has to change with it.
  static const zshell::ModulDef d = {"progmsk2", false, masken(), 5, kMacros, static_cast<int>(std::size(kMacros)),
                                     variablen, 0, nullptr};
  return d;
}

}  // namespace

zshell::Modul& progmsk2_modul() {
  // Created at the first call and not deleted, so the reference stays valid until the program ends
  // and every call gets the same module.
  static Modul& m = *new Modul{moduldef()};
  return m;
}

// The codes are those m_start serves; another code gives an empty text, not a null pointer, so the
// result can be assigned to a std::string.
const char* progmsk2_hilfeseite(int code) {
  switch (code) {
    case 14: return "KAP_2B\\001_Programm___Verwaltung.html";
    case 16: case 17: case 19: case 20: case 26: return "KAP_2B\\004_Gestalten_Masken_Layout.html";
    case 24: return "KAP_2B\\017_Report___Verwaltung.html";
    default: return "";
  }
}

int progmsk2() { return zshell::modul_starten(progmsk2_modul()); }

}  // namespace zmask
