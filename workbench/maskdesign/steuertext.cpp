/*
** Reading and composing the control attribute texts. Each "@" form is a
** table of slots (position, width, kind of value, default, repairs); the
** reader and the composer walk the table, so that a form is described once.
*/
#include "workbench/maskdesign/steuertext.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/zustand.h"
#include "workbench/shell/parameter.h"

namespace zmask {

const char* const kSteuertextFehlerhaft = "Steuerungs-Attribute fehlerhaft, Standardwerte eingesetzt";

namespace {

enum class Art { kFlag, kZahl, kZehntel, kName };

/* Defaults that depend on the field. */
constexpr double kFeldlaenge = -1; /* the field's length */
constexpr char kPasswort = '?';    /* "J" when the case is "P" */

/* One slot of an "@" form. A flag takes `leer` when blank and `vorgabe`
** when `erlaubt` is given and does not hold it; `kopie` names the slot
** whose value a greater-than-zero value of this one replaces on reading
** and which is written here too (the four-digit widths). */
struct Slot {
  int pos, breite;
  Art art;
  double zahl = 0;       /* default of a number */
  char vorgabe = ' ';    /* default of a flag */
  const char* erlaubt = nullptr;
  char leer = 0;         /* a blank flag becomes this (0: the default) */
  int kopie = -1;
  int lesebreite = 0;    /* read over this width when it is wider */
};

struct Form {
  char marke;
  int laenge;
  std::vector<Slot> slots;
};

Slot flag(int pos, char vorgabe, const char* erlaubt = nullptr, char leer = 0) {
  return Slot{pos, 1, Art::kFlag, 0, vorgabe, erlaubt, leer};
}
Slot zahl(int pos, int breite, double vorgabe) { return Slot{pos, breite, Art::kZahl, vorgabe}; }
Slot zehntel(int pos, int breite, double vorgabe) { return Slot{pos, breite, Art::kZehntel, vorgabe}; }
Slot name(int pos) { return Slot{pos, 15, Art::kName}; }

Form liste_form() {
  return {'L', 34,
          {flag(3, 'O', "OML"), flag(4, 'N', "JN"), zahl(5, 2, 0), flag(7, 'N', "JN"), zahl(8, 5, kFeldlaenge),
           flag(13, 'N'), zahl(14, 2, 0), flag(16, 'N'), flag(17, 'N'), name(18), flag(33, 'J', "JN"),
           flag(34, 'N', "JN")}};
}

Form edit_form() {
  Form f{'E', 73,
         {zahl(3, 5, kFeldlaenge), zahl(8, 2, 1), flag(10, 'N'), flag(11, 'N'), flag(12, 'J'), flag(13, 'N'),
          flag(14, 'N'), flag(15, kPasswort), flag(16, 'N'), flag(17, 'J'), flag(18, 'L', "LZR"), flag(19, 'N'),
          zahl(20, 2, 0), flag(22, 'N'), flag(23, 'N'), name(24), flag(39, 'N'), flag(40, 'N'), flag(41, 'N'),
          flag(42, 'N'), flag(43, '1', "01239", 'N')}};
  /* the word processor's functions: blank is "N" up to 60, "J" after */
  for (int pos = 44; pos <= 63; pos++) f.slots.push_back(flag(pos, 'J', nullptr, pos <= 60 ? 'N' : 'J'));
  for (const Slot& s : {flag(64, 'N'), zahl(65, 2, 1), zehntel(67, 3, 0), zehntel(70, 4, 0)}) f.slots.push_back(s);
  return f;
}

Form scroll_form() {
  Slot breite4 = zehntel(25, 4, kFeldlaenge);
  breite4.kopie = kO_breite;
  return {'O', 28,
          {flag(3, 'V'), zehntel(4, 3, 1.0), zehntel(7, 3, kFeldlaenge), zahl(10, 5, 0), zahl(15, 5, 100),
           zahl(20, 5, 10), breite4}};
}

Form text_form() {
  Slot breite4 = zehntel(36, 4, kFeldlaenge);
  breite4.kopie = kT_breite;
  Form f{'T', 39, {zehntel(3, 3, 1.0), zehntel(6, 3, kFeldlaenge), zahl(9, 2, 0), name(11), flag(26, 'L')}};
  for (int pos = 27; pos <= 35; pos++) f.slots.push_back(flag(pos, 'N'));
  f.slots.push_back(breite4);
  return f;
}

Form alpha_form() {
  Slot s = zahl(3, 3, kFeldlaenge);
  s.lesebreite = 5;
  return {'A', 7, {s}};
}

const Form* form_von(char marke) {
  static const Form formen[] = {liste_form(), edit_form(), scroll_form(), text_form(), alpha_form()};
  for (const Form& f : formen) {
    if (f.marke == marke) return &f;
  }
  return nullptr;
}

bool ist_blank(const std::string& s) { return zdesc::is_blank(s); }

std::string ohne_blanks_rechts(const std::string& s) {
  const size_t e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

/* Digits, with blanks before and after: true and *wert; all blank: true,
** *leer; anything else false. */
bool ziffern_lesen(const std::string& s, double* wert, bool* leer) {
  size_t a = s.find_first_not_of(' ');
  *leer = a == std::string::npos;
  if (*leer) return true;
  size_t e = s.find_last_not_of(' ');
  double v = 0;
  for (size_t i = a; i <= e; i++) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  *wert = v;
  return true;
}

/* A number with leading zeros at width, its leading digits when longer. */
std::string ziffern(long v, int breite) {
  std::string t = std::to_string(v < 0 ? 0 : v);
  if (static_cast<int>(t.size()) > breite) return t.substr(0, static_cast<size_t>(breite));
  return std::string(static_cast<size_t>(breite) - t.size(), '0') + t;
}

void vorgaben(const Form& f, int feldlaenge, const std::string& grossklein, Steuerwerte* w) {
  w->form = f.marke;
  w->w.assign(f.slots.size(), Steuerwert{});
  for (size_t i = 0; i < f.slots.size(); i++) {
    const Slot& s = f.slots[i];
    if (s.art == Art::kFlag) {
      const char c = s.vorgabe == kPasswort ? (grossklein == "P" ? 'J' : 'N') : s.vorgabe;
      w->w[i].text = std::string(1, c);
    } else if (s.art == Art::kName) {
      w->w[i].text = std::string(15, ' ');
    } else {
      w->w[i].zahl = s.zahl == kFeldlaenge ? feldlaenge : s.zahl;
    }
  }
}

}  // namespace

bool steuerung_lesen(char marke, const std::string& text, int feldlaenge, const std::string& grossklein,
                     Steuerwerte* werte) {
  const Form* f = form_von(marke);
  if (f == nullptr) return false;
  vorgaben(*f, feldlaenge, grossklein, werte);
  if (text.size() < 2 || text[0] != '@' || text[1] != marke) return true;
  const size_t ende = marke == kFormAlpha ? 7 : static_cast<size_t>(f->laenge);
  std::string t = text;
  if (t.size() > ende && !ist_blank(t.substr(ende))) return false;
  t.resize(std::max(ende, t.size()), ' ');
  Steuerwerte gelesen = *werte;
  for (size_t i = 0; i < f->slots.size(); i++) {
    const Slot& s = f->slots[i];
    const std::string teil = t.substr(static_cast<size_t>(s.pos - 1), static_cast<size_t>(std::max(s.breite, s.lesebreite)));
    Steuerwert& v = gelesen.w[i];
    if (s.art == Art::kName) {
      v.text = teil;
    } else if (s.art == Art::kFlag) {
      char c = teil[0];
      if (c == ' ') c = s.leer ? s.leer : v.text[0];
      if (s.erlaubt != nullptr && std::string(s.erlaubt).find(c) == std::string::npos) c = s.vorgabe;
      v.text = std::string(1, c);
    } else {
      double n = 0;
      bool leer = false;
      if (!ziffern_lesen(teil, &n, &leer)) return false;
      if (!leer) v.zahl = s.art == Art::kZehntel ? std::round(n) / 10 : n;
    }
  }
  for (size_t i = 0; i < f->slots.size(); i++) {
    const int k = f->slots[i].kopie;
    if (k < 0) continue;
    if (gelesen.w[i].zahl > 0) gelesen.w[static_cast<size_t>(k)].zahl = gelesen.w[i].zahl;
    gelesen.w[i].zahl = gelesen.w[static_cast<size_t>(k)].zahl;
  }
  if (marke == kFormAlpha && gelesen.w[kA_maximum].zahl == 0) gelesen.w[kA_maximum].zahl = feldlaenge;
  *werte = gelesen;
  return true;
}

std::string steuerung_schreiben(const Steuerwerte& werte) {
  const Form* f = form_von(werte.form);
  if (f == nullptr || werte.w.size() != f->slots.size()) return std::string();
  std::string t = std::string("@") + f->marke;
  t.resize(static_cast<size_t>(f->laenge), ' ');
  if (f->marke == kFormAlpha) t.resize(5);
  for (size_t i = 0; i < f->slots.size(); i++) {
    const Slot& s = f->slots[i];
    const Steuerwert& v = s.kopie >= 0 ? werte.w[static_cast<size_t>(s.kopie)] : werte.w[i];
    std::string teil;
    if (s.art == Art::kFlag || s.art == Art::kName) {
      teil = v.text;
    } else {
      const double n = s.art == Art::kZehntel ? v.zahl * 10 : v.zahl;
      teil = ziffern(std::lround(n), s.breite);
    }
    teil.resize(static_cast<size_t>(s.breite), ' ');
    t.replace(static_cast<size_t>(s.pos - 1), static_cast<size_t>(s.breite), teil);
  }
  return t.substr(0, 80);
}

/* ------------------------------------------------------------ the button form */

namespace {

/* A number as the macro language's STR$ writes it, without the blank. */
std::string zahl_text(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.10g", v);
  return b;
}

/* A number of the button form; a blank one leaves *v as it is (the size
** that "@n" in the allowed characters gave stays). false when it is none. */
bool zahl_lesen(std::string s, double* v) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return true;
  s = s.substr(a, s.find_last_not_of(' ') - a + 1);
  char* ende = nullptr;
  *v = std::strtod(s.c_str(), &ende);
  /* a number beyond the range of numbers ("1e999") is none */
  return ende == s.c_str() + s.size() && std::isfinite(*v) &&
         (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-' || s[0] == '.');
}

std::vector<std::string> teilen(const std::string& s, char trenner) {
  std::vector<std::string> teile(1);
  for (char c : s) {
    if (c == trenner) {
      teile.emplace_back();
    } else {
      teile.back() += c;
    }
  }
  return teile;
}

/* "X,Y" into x and y, each divided by teiler. */
bool paar_lesen(const std::string& s, double teiler, double* x, double* y) {
  const std::vector<std::string> p = teilen(s, ',');
  if (p.size() > 2 || !zahl_lesen(p[0], x) || !zahl_lesen(p.size() > 1 ? p[1] : "", y)) return false;
  *x /= teiler;
  *y /= teiler;
  return true;
}

char erster_buchstabe(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? ' ' : s[a];
}

bool buttonform_teile(const std::string& text, Buttonwerte* b) {
  const std::vector<std::string> feld = teilen(ohne_blanks_rechts(text), ';');
  if (feld.size() > 10) return false;
  auto f = [&](size_t i) { return i < feld.size() ? feld[i] : std::string(); };
  const std::vector<std::string> bild = teilen(f(0), ',');
  if (bild.size() > 4) return false;
  b->bild = ohne_blanks_rechts(bild[0]);
  for (size_t i = 1; i < bild.size(); i++) b->buchstabe[i - 1] = erster_buchstabe(bild[i]);
  if (!zahl_lesen(f(1), &b->groesse) || !paar_lesen(f(2), 100, &b->text_x, &b->text_y) ||
      !zahl_lesen(f(3), &b->textgroesse) || !paar_lesen(f(8), 1, &b->bild_x, &b->bild_y) ||
      !zahl_lesen(f(9), &b->gesamtbreite)) {
    return false;
  }
  const char rand = erster_buchstabe(f(4));
  b->rand3d = rand == ' ' ? 'J' : rand;
  const char stil = erster_buchstabe(f(5));
  if (stil == 'J' || stil == 'N') b->stil = stil;
  const char position = erster_buchstabe(f(6));
  if (position == 'L' || position == 'M' || position == 'R') b->bildposition = position;
  const char anzeige = erster_buchstabe(f(7));
  if (anzeige != ' ') b->bildanzeige = anzeige;
  return true;
}

/* Whether the values are those of no picture and no number: the form is
** then 60 blanks. */
bool ohne_bild_und_zahl(const Buttonwerte& b, const std::string& bild) {
  const bool buchstaben = b.buchstabe[0] != ' ' || b.buchstabe[1] != ' ' || b.buchstabe[2] != ' ';
  return bild.empty() && !buchstaben && b.groesse == 0 && b.textgroesse == 0 && std::round(b.text_x * 100) == 0 &&
         std::round(b.text_y * 100) == 0 && b.bild_x == 0 && b.bild_y == 0;
}

/* The ten items of the button form with the picture name bild. knapp
** writes a blank letter as an empty part and leaves out the blank letters
** at the end; both read as the written layout does, here and in the run
** time's reader of the form. */
std::vector<std::string> button_teile(const Buttonwerte& b, const std::string& bild, bool knapp) {
  auto leer_null = [](double v) { return v == 0 ? std::string() : zahl_text(v); };
  auto paar = [](double x, double y) {
    return x == 0 && y == 0 ? std::string() : zahl_text(x) + "," + zahl_text(y);
  };
  /* the text position as the form holds it, in hundredths: a position
  ** that rounds to none is none */
  const double text_x = std::round(b.text_x * 100), text_y = std::round(b.text_y * 100);
  int letzter = -1; /* the last letter that is not blank */
  for (int i = 0; i < 3; i++) {
    if (b.buchstabe[i] != ' ') letzter = i;
  }
  std::string eins = bild;
  for (int i = 0; letzter >= 0 && i < (knapp ? letzter + 1 : 3); i++) {
    eins += ",";
    if (!knapp || b.buchstabe[i] != ' ') eins += b.buchstabe[i];
  }
  return {eins,
          leer_null(b.groesse),
          paar(text_x, text_y),
          leer_null(b.textgroesse),
          std::string(1, b.rand3d),
          b.stil == 'J' || b.stil == 'N' ? std::string(1, b.stil) : std::string(),
          std::string(1, b.bildposition),
          std::string(1, b.bildanzeige),
          paar(b.bild_x, b.bild_y),
          leer_null(b.gesamtbreite)};
}

/* The items joined by ";"; knapp leaves out the empty items at the end (a
** missing item reads as an empty one). */
std::string verbinden(std::vector<std::string> teile, bool knapp) {
  while (knapp && teile.size() > 1 && teile.back().empty()) teile.pop_back();
  std::string t;
  for (size_t i = 0; i < teile.size(); i++) t += (i ? ";" : "") + teile[i];
  return t;
}

constexpr size_t kSteuertextLaenge = 80;

}  // namespace

bool buttonform_lesen(const std::string& text, std::string* feldzeichen, Buttonwerte* werte) {
  *werte = Buttonwerte{};
  if (feldzeichen != nullptr && !feldzeichen->empty() && (*feldzeichen)[0] == '@') {
    werte->groesse = static_cast<double>(zdesc::text_value(feldzeichen->substr(1)));
    feldzeichen->clear();
  }
  if (ist_blank(text) || text[0] == '@') return true;
  Buttonwerte b = *werte;
  if (!buttonform_teile(text, &b)) return false;
  /* values that even the short layout cannot hold in the 80 characters
  ** would lose their picture name or items when they are written back:
  ** such a text is not taken in part */
  if (!buttonform_passt(b)) return false;
  *werte = b;
  return true;
}

bool buttonform_passt(const Buttonwerte& b) {
  const std::string bild = ohne_blanks_rechts(b.bild);
  return ohne_bild_und_zahl(b, bild) || verbinden(button_teile(b, bild, true), true).size() <= kSteuertextLaenge;
}

std::string buttonform_schreiben(const Buttonwerte& b) {
  const std::string bild = ohne_blanks_rechts(b.bild);
  if (ohne_bild_und_zahl(b, bild)) return std::string(60, ' ');
  std::string t = verbinden(button_teile(b, bild, false), false);
  if (t.size() <= kSteuertextLaenge) return t;
  t = verbinden(button_teile(b, bild, true), true);
  if (t.size() <= kSteuertextLaenge) return t;
  /* too long even so (only values that no text reads to): the picture
  ** name is cut at its end, then whole items are left out from the end */
  const size_t rest = t.size() - bild.size();
  if (rest <= kSteuertextLaenge) return verbinden(button_teile(b, bild.substr(0, kSteuertextLaenge - rest), true), true);
  std::vector<std::string> teile = button_teile(b, std::string(), true);
  while (teile.size() > 1 && verbinden(teile, true).size() > kSteuertextLaenge) teile.pop_back();
  t = verbinden(teile, true);
  return t.size() <= kSteuertextLaenge ? t : std::string(60, ' ');
}

char steuerform_der_art(char feldart, char format) {
  switch (feldart) {
    case 'B': case 'P': case 'C': case 'R': return 'B';
    case 'L': case 'E': case 'O': case 'T': return feldart;
    case 'M': case 'H': case 'D': case 'S': return format == '&' ? kFormAlpha : 0;
    default: return 0;
  }
}

/* ------------------------------------------------------------ the designers' reading operations */

namespace {

bool gemeldet(bool gut) {
  if (!gut) zdesc::hooks.error_box(kSteuertextFehlerhaft);
  return gut;
}

bool form_lesen(Maskenzustand& z, char form) {
  return gemeldet(steuerung_lesen(form, z.feldsteuerung, z.feldlaenge, z.feldgrossklein, &z.steuerwerte));
}

}  // namespace

bool button_lesen(Maskenzustand& z) {
  const bool gut = gemeldet(buttonform_lesen(z.feldsteuerung, &z.feldzeichen, &z.buttonwerte));
  z.button_hoehe = z.buttonwerte.groesse;
  return gut;
}

bool liste_lesen(Maskenzustand& z) {
  const bool gut = form_lesen(z, kFormListe);
  z.liste_hoehe = z.steuerwerte.w[kL_hoehe].zahl;
  z.liste_stil = z.steuerwerte.w[kL_stil].text;
  return gut;
}

bool editfeld_lesen(Maskenzustand& z) {
  const bool gut = form_lesen(z, kFormEdit);
  z.edit_hoehe = z.steuerwerte.w[kE_hoehe].zahl;
  return gut;
}

bool scrollbar_lesen(Maskenzustand& z) {
  const bool gut = form_lesen(z, kFormScroll);
  z.scrollbar_hoehe = z.steuerwerte.w[kO_hoehe].zahl;
  z.scrollbar_breite = z.steuerwerte.w[kO_breite].zahl;
  return gut;
}

bool text_lesen(Maskenzustand& z) {
  const bool gut = form_lesen(z, kFormText);
  z.text_hoehe = z.steuerwerte.w[kT_hoehe].zahl;
  z.text_breite = z.steuerwerte.w[kT_breite].zahl;
  return gut;
}

void steuerung_laden(Maskenzustand& z) {
  at_entpacken(z);
  const char art = z.feldart.empty() ? ' ' : z.feldart[0];
  switch (art) {
    case 'C': case 'R': case 'B': case 'P': button_lesen(z); break;
    case 'L': liste_lesen(z); break;
    case 'E': editfeld_lesen(z); break;
    case 'O': scrollbar_lesen(z); break;
    case 'T': text_lesen(z); break;
    default: break;
  }
  if (z.button_hoehe == 0) z.button_hoehe = art == 'B' || art == 'P' ? 1.5 : 1;
  if (z.liste_hoehe == 0) z.liste_hoehe = 1;
  if (z.edit_hoehe == 0) z.edit_hoehe = 1;
}

std::string objektgroesse_text(const std::string& at_text) {
  const std::string art = at_get(at_text, at_kind);
  const std::string steuerung = at_get(at_text, at_ctl1) + at_get(at_text, at_ctl2);
  const int laenge = at_number(at_text, at_length);
  double hoehe = 1, breite = laenge;
  Steuerwerte w;
  switch (art.empty() ? ' ' : art[0]) {
    case 'B': case 'P': case 'C': case 'R': {
      /* the allowed characters as the dialog reads them: an older "@n"
      ** there is the button's size */
      std::string zeichen = at_get(at_text, at_allowed1) + at_get(at_text, at_allowed2);
      Buttonwerte b;
      if (!buttonform_lesen(steuerung, &zeichen, &b)) b = Buttonwerte{};
      hoehe = b.groesse != 0 ? b.groesse : (art == "B" || art == "P" ? 1.5 : 1);
      break;
    }
    case 'L':
      steuerung_lesen(kFormListe, steuerung, laenge, "", &w);
      hoehe = w.w[kL_hoehe].zahl != 0 ? w.w[kL_hoehe].zahl : 1;
      break;
    case 'E':
      steuerung_lesen(kFormEdit, steuerung, laenge, "", &w);
      hoehe = w.w[kE_hoehe].zahl != 0 ? w.w[kE_hoehe].zahl : 1;
      break;
    case 'O':
      steuerung_lesen(kFormScroll, steuerung, laenge, "", &w);
      hoehe = w.w[kO_hoehe].zahl;
      break;
    case 'T':
      steuerung_lesen(kFormText, steuerung, laenge, "", &w);
      hoehe = w.w[kT_hoehe].zahl;
      breite = w.w[kT_breite].zahl;
      break;
    default:
      break;
  }
  return zshell::zahl_text(hoehe) + "," + zshell::zahl_text(breite);
}

/* ------------------------------------------------------------ the maxima of the field checks */

int editfeld_maximum(const std::string& s, int feldlaenge) {
  Steuerwerte w;
  steuerung_lesen(kFormEdit, s, feldlaenge, "", &w);
  return static_cast<int>(w.w[kE_maximum].zahl);
}

int listen_maximum(const std::string& s, int feldlaenge, char* listenart) {
  Steuerwerte w;
  steuerung_lesen(kFormListe, s, feldlaenge, "", &w);
  *listenart = w.w[kL_stil].text[0];
  return static_cast<int>(w.w[kL_maximum].zahl);
}

int alpha_maximum(const std::string& s, int feldlaenge) {
  Steuerwerte w;
  steuerung_lesen(kFormAlpha, s, feldlaenge, "", &w);
  return static_cast<int>(w.w[kA_maximum].zahl);
}

}  // namespace zmask
