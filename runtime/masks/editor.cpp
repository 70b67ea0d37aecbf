/*
** The field editor: keys and editing of one field of a running mask.
**
** The field loop hands the editor one field at a time. The editor waits for
** key codes, edits the field's value text in place, runs the macros bound to
** keys, handles hot keys, controls, mouse clicks and pseudo keys, and
** returns when the field is left: forward, back (the record's back flag),
** at the end of the mask input (end flag), or with a jump (sprung 1 and
** fenr a field number) that the field loop evaluates.
**
** One key passes these steps in order: pseudo keys; a selection that the
** key replaces or removes; paste; control events of list, combo, edit and
** scroll-bar fields; hot keys (mnemonics, Enter to the default push button,
** Space and the check-box keys on controls), which choose a target field;
** control events by control number; then the key dispatch (value rules of
** editvalues.cpp, key macros of the key slots, field movement, editing
** keys, the built-in function keys). A bound macro takes precedence over a
** key's built-in meaning.
**
** A date field's value stands in storage order while the editor waits and
** while macros run; it is turned into display order while a key is
** processed and the field shown.
**
** Without the Windows controls of a mask (they are created by a later
** layer), control fields are edited as the keys reach them: Enter and Space
** press a push button, Space toggles a check box, cursor right and left move
** to the next and previous field on a control.
**
** The hidden fields' transfers (__hidden_to_var, __hidden_to_buffer) live
** here too: the edit buffer of the record holds a hidden field's value while
** it is edited.
*/
#include "masks/editor.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "core/keycodes.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "values/message.h"
#include "values/zstring.h"
#include "masks/controls.h"
#include "masks/masks.h"
#include "masks/screen.h"
#include "platform/display.h"
#include "platform/oemtext.h"
#include "zolm.h"

using namespace zolm;

/* ---------------------------------------------------------------- switches and settings */

extern "C" {

int numright_fl = 1;   /* NUM_FIELD_RIGHT: number fields are typed calculator-style */
int no_fl = 1;         /* NOPOINT: without right-aligned entry "." and "," are refused */
int ret_fl = 1;        /* RETURN: Enter completes the value */
int ret_fl_num = 1;    /* NUMRETURN: Enter completes number and date fields */
int cr_fl = 1;         /* CR: Enter completes a value also with the cursor at the start */
int fieldmess_fl = 1;  /* FIELD_MESSAGES: the allowed-characters notice and browse hints */
int button_fl = 1;     /* BUTTON_ACTIVATE: a hot key makes its target the current field */
int zo_insalpha = 2;   /* ZOLM_INSMODE_ALPHA: 0 overtype, 1 insert, 2 insert mode at entry */
int zo_insnum = 0;     /* ZOLM_INSMODE_NUM: a digit shifts the digits from the cursor right */
int zo_trans = 0;      /* ZOLM_TRANSFER: what a key macro did with the field's value */
int zo_check_y = 'X';  /* ZOLM_CHECKBOX_Y: the character a checked check box holds */
int zo_check_n = ' ';  /* ZOLM_CHECKBOX_N: the character an unchecked one holds */
int combo_fl = 1;      /* a dropped-down combo box closes when the field is left */

/* The editor key table: entry n holds the key code of editing function n
** (an entry above 255 is a two-key command whose high byte is the first
** key): 1 end of text, 2 insert, 3 delete character, 4 F3, 5 F4, 6 F5,
** 7 F6, 8 F7, 9 F8, 10 F9, 11 F12, 12 Shift+F1, 13 Shift+F7, 14 Shift+F10,
** 15 the help key (none). */
int zo_edtasten[16] = {0, 17, 2, 11, 29, 31, 4, 12, 16, 18, 26, 5, 21, 6, 1, 0};

}  // extern "C"

/* The master-data mode selection (stamm.cpp). */
extern "C" int __stv_modusfrage(void);

namespace zolm {

int ziel_feld = 0;

/* The key slot of funkma for F1..F12, Shift+F1..Shift+F12; 0 none. */
int fkey_slot(int k) {
  if (k >= 1059 && k <= 1068) return k - 1058;
  if (k == 1133) return 11;
  if (k == 1134) return 12;
  if (k >= 1084 && k <= 1091) return k - 1071;
  if (k == 1092 || k == 1093) return k - 1056;
  if (k == 1135 || k == 1136) return k - 1097;
  return 0;
}

}  // namespace zolm

namespace {

enum Funktion {
  F_TEXTENDE = 1, F_EINFUEGEN, F_LOESCHEN, F_F3, F_F4, F_F5, F_F6, F_F7, F_F8, F_F9, F_F12, F_SF1,
  F_SF7, F_SF10, F_HILFE
};

/* Primary key codes of the editing functions (0: none). */
const int kPrimaer[16] = {0, 1079, 1082, 1083, 1061, 1062, 1063, 1064, 1065, 1066, 1067, 1134, 1084,
                          1090, 1093, 0};
/* The enable flag (zo_enab) of the built-in function keys. */
const int kEnab[16] = {0, 14, 0, 0, 3, 4, 5, 6, 7, 8, 9, 12, 13, 11, 1, 2};

/* The editing function of a key, 0 when none. */
int funktion(int k) {
  for (int n = 1; n < 16; ++n) {
    if (k != 0 && (k == kPrimaer[n] || k == zo_edtasten[n])) return n;
  }
  return 0;
}

/* A key that begins a two-key command of the editor key table. */
bool zweitasten_anfang(int k) {
  for (int n = 1; n < 16; ++n) {
    const int t = zo_edtasten[n];
    if (t <= 255) continue;
    const int hi = t >> 8;
    if ((k >= 1 && k <= 31 && k == hi) || (k >= 1001 && k <= 1999 && k == 1000 + hi)) return true;
  }
  return false;
}

int slot_macro(fles_felder* f, int slot) { return f->funkma && slot >= 1 && slot <= 43 ? f->funkma[slot] : 0; }

int feld_an(fles_felder* f, int pos) {
  return f->frf && pos >= 1 && pos <= *f->feldmax ? f->frf[pos] : 0;
}

const char* desc_an(fles_felder* f, int pos) {
  const int n = feld_an(f, pos);
  return n > 0 && f->feldatt ? f->feldatt[n] : nullptr;
}

bool ist_knopf(char art) { return art == 'B' || art == 'P'; }

/* Upper case of a code page 850 character (umlauts included). */
int gross(int c) {
  if (c == 132) return 142;
  if (c == 148) return 153;
  if (c == 129) return 154;
  if (c < 128) return std::toupper(c);
  return c;
}

/* The mnemonic character of a hot key; 0 when the key names none. */
int mnemo_zeichen(int k) {
  if (k >= 1 && k <= 255) return gross(k);
  if (k >= 1120 && k <= 1129) return k == 1129 ? '0' : '1' + (k - 1120);
  if (k >= 1016 && k <= 1050) {
    static const char* const reihe = "QWERTYUIOP\x9a   ASDFGHJKL\x99\x8e   ZXCVBNM";
    const char c = reihe[k - 1016];
    return c == ' ' ? 0 : static_cast<unsigned char>(c);
  }
  return 0;
}

/* The character after the first '&' of a text, upper case; 0 none. */
int nach_amp(const char* t) {
  if (!t) return 0;
  const char* a = std::strchr(t, '&');
  return a && a[1] ? gross(static_cast<unsigned char>(a[1])) : 0;
}

/* The mnemonic of the field at a position. */
int feld_mnemo(fles_felder* f, int pos) {
  const int n = feld_an(f, pos);
  const char* d = desc_an(f, pos);
  if (!d) return 0;
  const char art = d_art(d);
  if (ist_knopf(art)) {
    char* v = f->feldvar ? f->feldvar[n] : nullptr;
    return v ? nach_amp(als_string(v)->p) : 0;
  }
  if (art == 'C' || art == 'R') {
    const void* r = feld_bezug(f->feldatt, n);
    if (r) return nach_amp(static_cast<STRING>(const_cast<void*>(r))->p);
    return std::strlen(d) > 56 ? nach_amp(d + 56) : 0;
  }
  if (art == 'L' || art == 'I') {
    const void* r = feld_bezug(f->feldatt, n);
    const char* t = static_cast<const char*>(r);
    if (t && t[0] == '@') {
      std::string s(t);
      s = s.substr(0, s.find(';'));
      return nach_amp(s.c_str());
    }
  }
  return 0;
}

/* The first position whose field has the mnemonic c; 0 none. */
int mnemo_suchen(fles_felder* f, int c) {
  if (c == 0) return 0;
  for (int p = 1; p <= *f->feldmax; ++p) {
    if (feld_mnemo(f, p) == c) return p;
  }
  return 0;
}

/* Control fields count in control numbers: combo and list boxes take two. */
int ctl_position(fles_felder* f, int nummer) {
  int n = 0;
  for (int p = 1; p <= *f->feldmax; ++p) {
    const char* d = desc_an(f, p);
    if (!d || !ist_control_art(d_art(d))) continue;
    const char art = d_art(d);
    const int breite = art == 'L' || art == 'I' ? 2 : 1;
    if (nummer > n && nummer <= n + breite) return p;
    n += breite;
  }
  return 0;
}

/* Notice state: a notice shown while no field was being edited stays
** until the next key (the field loop's "Datensatz bereits vorhanden" and
** the invalid-date notice must be seen). */
int g_mflag_beim_verlassen = 0;
/* Which text that was: the count of texts put up when the field took its
** last key (or when it was left, if it took none). A text a macro put up
** in answer to that key (a button's, say) is newer and stays until the
** next key. */
int g_meldung_beim_verlassen = 0;

void verlassen_merken(const zolm::Ed& e) {
  g_mflag_beim_verlassen = mflag;
  g_meldung_beim_verlassen = e.meldungen >= 0 ? e.meldungen : zolm::meldungen_gezeigt();
}

}  // namespace

/* ---------------------------------------------------------------- the context */

namespace zolm {

int Ed::laenge() const {
  const char* w = f->akt_wert;
  if (!w) return 0;
  const int n = static_cast<int>(std::strlen(w));
  return f->laenge > 0 ? std::min(f->laenge, n) : n;
}

std::string Ed::wert() const {
  return f->akt_wert ? std::string(f->akt_wert, static_cast<size_t>(laenge())) : std::string();
}

void Ed::wert_setzen(const std::string& w) {
  if (!f->akt_wert) return;
  const int n = laenge();
  std::string t = w;
  t.resize(static_cast<size_t>(n), leer());
  std::memcpy(f->akt_wert, t.data(), static_cast<size_t>(n));
}

int Ed::pos() const { return std::clamp(f->cursor - f->spalte, 0, laenge()); }

void Ed::pos_setzen(int p) {
  f->cursor = f->spalte + std::clamp(p, 0, laenge());
  f->literale_vor = literale(desc, pos());
}

bool Ed::rechtsbuendig() const { return zahl() && numright_fl != 0; }

void Ed::zeigen(bool hervorheben) {
  feld_anzeigen(f, f->edit_pos > 0 ? f->edit_pos : *f->fenr, hervorheben && f->feld_inv == 1 && aenderbar);
}

void Ed::hinweis(const char* text) const { editor_hinweis(typ, text); }

void Ed::abweisen(int ch, const char* text) {
  hinweis(text);
  if (ch >= 32 && ch <= 255 && abgewiesen.size() < 80) abgewiesen.push_back(static_cast<char>(ch));
  abweisung = text ? text : "";
}

bool refusals_in_box = false;

}  // namespace zolm

/* ---------------------------------------------------------------- the editor */

namespace {

/* Caret at the cursor of the field being edited; none in a control or in
** a mask that is no longer on the screen. */
void caret_setzen(Ed& e) {
  fles_felder* f = e.f;
  if (e.control || !f->akt_wert || f->geleert) {
    __caret_pos(0, 0, 0, 0, nullptr, 0, 0);
    return;
  }
  int hk = 0, hp = 0;
  __feld_text(f->zeile, f->spalte, f->akt_wert, e.desc, &hk, &hp, 0, 1, -1);
  std::string t = anzeige_puffer();
  if (d_zeichen(e.desc, 15) == 'P') {
    for (char& c : t) {
      if (c != ' ') c = '*';
    }
  }
  const int p = e.pos() + literale(e.desc, e.pos()) - f->verschiebung;
  if (f->verschiebung > 0 && static_cast<size_t>(f->verschiebung) < t.size()) t = t.substr(static_cast<size_t>(f->verschiebung));
  __caret_pos(f->zeile, f->spalte, 1, 1, t.c_str(), std::max(0, p), e.datum() ? 1 : 0);
}

void caret_weg() { __caret_pos(0, 0, 0, 0, nullptr, 0, 0); }

/* The value of a date field turned between storage and display order. */
void datum_drehen(Ed& e, int richtung) {
  if (!e.datum() || !e.f->akt_wert) return;
  const int n = e.laenge();
  if (n == 6 || n == 8) __datum_dreh(e.f->akt_wert, n, richtung);
}

/* A hidden field's edit buffer goes back into its variable. */
void versteckt_schreiben(Ed& e) {
  if (e.art == 'H') __hidden_to_var(e.f);
}

}  // namespace

namespace zolm {

/* Runs macro n through the macro call wrapper with the field's value
** handed over (a key macro). Returns true when the field is to be left. */
bool taste_macro(Ed& e, int n, int (*handler)(int)) {
  fles_felder*& f = e.f;
  const int feld = e.feld;
  /* 1. Unhighlighted, the control's focus state and edit selection kept,
  ** value copy, storage order, hidden value written back. */
  e.zeigen(false);
  int ctl_pos = *f->fenr;
  ctl_sel_sichern(f, ctl_pos);
  /* A macro of an event of the combo box whose list is open (dropped down,
  ** a selection moved in it) leaves the list open: taking the focus state
  ** would close it under the user's pointer. */
  const bool liste_offen = f->ctl_ereignis && combo_offen(f, ctl_pos);
  if (!liste_offen) ctl_fokus_nehmen(f, ctl_pos);
  f->wert_kopie = e.wert();
  datum_drehen(e, 2);
  versteckt_schreiben(e);
  zo_trans = 0;
  /* 2. The macro. */
  *f->sprung = -1;
  fles_felder* vorher = f;
  macro_rufen(f->typ, f, handler ? handler : f->macros, n);
  if (f != vorher) return true;
  ctl_wert_neu(f); /* the macro may have given a control's variable a new text */
  /* The macro moved the field in the field order: its control is found at
  ** the new place. */
  if (*f->fenr != ctl_pos && feld_an(f, *f->fenr) == feld) ctl_pos = *f->fenr;
  ctl_sel_laden(f, ctl_pos);
  /* 3. The value the macro gave the field, else the field's variable. */
  const int pos = *f->fenr;
  const bool derselbe = feld_an(f, pos) == feld && pos == f->edit_pos;
  if (derselbe) {
    if (zo_trans == 0) {
      __hidden_to_buffer(f->ebene, pos);
      datum_drehen(e, 1);
    } else {
      std::string w;
      if (zo_trans == 99) {
        w = f->wert_kopie;
      } else if (zo_trans == 1 && e.numerisch()) {
        std::string buf(static_cast<size_t>(std::max(1, e.laenge())) + 32, '0');
        __festtext(zo_fndata, buf.data(), e.laenge(), e.dez);
        w = buf.c_str();
      } else {
        w = zolm::text_of(zo_fadata);
      }
      w.resize(static_cast<size_t>(e.laenge()), e.leer());
      e.wert_setzen(w);
      if (zo_trans != 99 && e.datum() && (e.laenge() == 6 || e.laenge() == 8)) {
        /* A published date is a date in storage order: shown in display order. */
        datum_drehen(e, 1);
      }
      versteckt_schreiben(e);
    }
    zo_trans = 0;
  } else {
    datum_drehen(e, 1);
  }
  if (disp != 0) felder_anzeigen(f, 0);
  if (*f->sprung >= 1) return true;
  *f->sprung = -1;
  if (derselbe) e.zeigen();
  /* 4. The control gets its focus back. */
  if (!liste_offen) ctl_fokus_wieder(f, ctl_pos);
  return false;
}

void eintritt_bei(int versatz) {
  if (!aktuelle_maske) return;
  aktuelle_maske->klick_offen = 1;
  aktuelle_maske->klick_versatz = versatz < 0 ? 0 : versatz;
}

void cursor_zum_wert(Ed& e) {
  fles_felder* f = e.f;
  f->sel_start = f->sel_ende = -1;
  e.pos_setzen(e.rechtsbuendig() ? e.komma() : 0);
  if (!fieldmark_fl || !e.aenderbar || e.control || !f->akt_wert || e.laenge() <= 0) return;
  f->sel_start = 1;
  f->sel_ende = e.laenge();
  if (e.numerisch()) {
    e.pos_setzen(e.laenge());
  } else {
    const std::string w = e.wert();
    const size_t l = w.find_last_not_of(' ');
    e.pos_setzen(l == std::string::npos ? 0 : static_cast<int>(l) + 1);
  }
}

}  // namespace zolm

namespace {

/* Runs the macro of a key slot when one is bound; *verlassen tells whether
** the field is to be left. Returns true when a macro ran. */
bool slot_lauf(Ed& e, int slot, bool* verlassen) {
  const int m = slot_macro(e.f, slot);
  if (m <= 0) return false;
  *verlassen = taste_macro(e, m);
  return true;
}

/* slot_lauf for the key dispatch: true when a macro ran, e.raus then tells
** whether the field is to be left. */
bool slot_nimmt(Ed& e, int slot) {
  bool raus = false;
  if (!slot_lauf(e, slot, &raus)) return false;
  e.raus = raus;
  return true;
}

/* An event handler of the program's event table run as a key macro. */
bool ereignis_lauf(Ed& e, int ereignis, bool* verlassen) {
  if (ereignis < 0 || ereignis >= 1424 || !gfunkma[ereignis] || !gfunknr[ereignis]) return false;
  *verlassen = taste_macro(e, gfunknr[ereignis], gfunkma[ereignis]);
  return true;
}

/* ---------------------------------------------------------------- selection */

bool hat_auswahl(const fles_felder* f) { return f->sel_start >= 1 && f->sel_ende >= f->sel_start; }

void auswahl_weg(Ed& e) {
  if (!hat_auswahl(e.f)) {
    e.f->sel_start = e.f->sel_ende = -1;
    return;
  }
  e.f->sel_start = e.f->sel_ende = -1;
  e.zeigen();
}

/* The selected characters (value positions). */
std::string auswahl_text(Ed& e) {
  const std::string w = e.wert();
  const int a = std::clamp(e.f->sel_start, 1, static_cast<int>(w.size()) + 1) - 1;
  const int b = std::clamp(e.f->sel_ende, 0, static_cast<int>(w.size()));
  return b > a ? w.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)) : std::string();
}

bool passwort(const Ed& e) { return d_zeichen(e.desc, 15) == 'P'; }

/* Copies the selection to the clipboard as ANSI text; refused for
** password fields, whose value must not leave the field. */
bool auswahl_kopieren(Ed& e) {
  if (passwort(e)) {
    __bell();
    return false;
  }
  std::string t = auswahl_text(e);
  struct string s = {static_cast<int>(t.size()), static_cast<int>(t.size()), t.data()};
  __put_clipboard(0, &s);
  return true;
}

/* Removes the selected characters; the cursor goes to the selection start. */
void auswahl_loeschen(Ed& e) {
  std::string w = e.wert();
  const int n = static_cast<int>(w.size());
  const int a = std::clamp(e.f->sel_start, 1, n + 1) - 1;
  const int b = std::clamp(e.f->sel_ende, 0, n);
  if (b > a) w.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
  w.resize(static_cast<size_t>(n), e.leer());
  e.wert_setzen(w);
  bool leer = true;
  for (char c : w) {
    if (c != e.leer() && c != ' ') leer = false;
  }
  e.f->sel_start = e.f->sel_ende = -1;
  if (leer && e.rechtsbuendig()) {
    e.pos_setzen(e.komma());
    e.f->ziffern = 0;
  } else {
    e.pos_setzen(a);
  }
}

/* ---------------------------------------------------------------- paste */

void einfuegen_ablage(Ed& e) {
  STRING s = __get_clipboard(0);
  std::string t = zolm::text_of(s);
  __tmp_release();
  const char fall = d_zeichen(e.desc, 15);
  for (char& c : t) {
    int ch = static_cast<unsigned char>(c);
    if (fall == 'G') {
      ch = gross(ch);
    } else if (fall == 'K') {
      if (ch == 142) ch = 132;
      else if (ch == 153) ch = 148;
      else if (ch == 154) ch = 129;
      else if (ch < 128) ch = std::tolower(ch);
    }
    c = static_cast<char>(ch);
  }
  if (e.numerisch()) {
    for (char c : t) {
      if (static_cast<unsigned char>(c) > 31 && !(c >= '0' && c <= '9')) {
        e.hinweis(OEM("Die Zwischenablage enthält nicht-numerische Daten. Einfügen nicht möglich."));
        return;
      }
    }
  }
  if (hat_auswahl(e.f)) auswahl_loeschen(e);
  std::string w = e.wert();
  const int n = static_cast<int>(w.size());
  int p = e.pos();
  if (e.rechtsbuendig() && p >= e.komma() && !e.f->dezimal_taste) {
    for (char c : t) {
      if (static_cast<unsigned char>(c) <= 31) continue;
      const int dp = e.komma();
      const int anf = w[0] == '-' ? 1 : 0;
      if (dp - anf <= 0) break;
      w = w.substr(0, static_cast<size_t>(anf)) + w.substr(static_cast<size_t>(anf + 1), static_cast<size_t>(dp - anf - 1)) + c +
          w.substr(static_cast<size_t>(dp));
    }
  } else {
    for (char c : t) {
      if (static_cast<unsigned char>(c) <= 31) continue;
      if (p >= n || (!e.numerisch() && w[static_cast<size_t>(n) - 1] != ' ')) break;
      w.insert(static_cast<size_t>(p), 1, c);
      w.resize(static_cast<size_t>(n));
      ++p;
    }
    e.pos_setzen(p);
  }
  e.wert_setzen(w);
  e.zeigen();
}

/* ---------------------------------------------------------------- targets */

/* Check-box and radio-button values of a target. */
void knopf_wert(Ed& e, int ziel, int k) {
  fles_felder* f = e.f;
  const int n = feld_an(f, ziel);
  const char* d = desc_an(f, ziel);
  char* v = f->feldvar ? f->feldvar[n] : nullptr;
  if (!d || !v || d_typ(d) != 'A') return;
  const char art = d_art(d);
  STRING s = als_string(v);
  if (art == 'C') {
    const bool war_an = s->len > 0 && s->p[0] == static_cast<char>(zo_check_y);
    bool an = !war_an;
    if (k == 'J' || k == 'Y' || k == 'j' || k == 'y') an = true;
    if (k == 'N' || k == 'n') an = false;
    const char neu[2] = {static_cast<char>(an ? zo_check_y : zo_check_n), 0};
    __zuwc(s, neu);
    feld_anzeigen(f, ziel, false);
  } else if (art == 'R') {
    const char wert[2] = {d_zeichen(d, 17), 0};
    __zuwc(s, wert);
    /* Every button of the group (the same variable) is shown again. */
    for (int p = 1; p <= *f->feldmax; ++p) {
      const int m = feld_an(f, p);
      if (m > 0 && f->feldvar && f->feldvar[m] == v) feld_anzeigen(f, p, false);
    }
  }
}

/* Cursor down or up on a radio button moves the choice along its group,
** as in every radio group: when the field the key goes to is a changeable
** radio button of the same variable, its value becomes the group's. */
void radio_nachbar(Ed& e, int richtung) {
  fles_felder*& f = e.f;
  if (e.art != 'R' || !f->feldvar || !f->fenr) return;
  const int p = *f->fenr + richtung;
  if (p < 1 || p > *f->feldmax) return;
  const char* d = desc_an(f, p);
  const int n = feld_an(f, p);
  if (!d || n <= 0 || d_art(d) != 'R' || !d_aenderbar(d) || f->feldvar[n] != f->feldvar[e.feld]) return;
  knopf_wert(e, p, 0);
}

/* A hot key, Enter to the default push button or a control event chose
** target position t. Returns true when the field is to be left. */
bool ziel_lauf(Ed& e, int t, int k, bool enter_default) {
  fles_felder*& f = e.f;
  const char* zd = desc_an(f, t);
  if (!zd || !d_aenderbar(zd)) {
    __bell();
    return false;
  }
  /* A push button pressed by a key shows itself pressed. */
  if (ist_knopf(d_art(zd)) && !f->ctl_ereignis) __ctl_druecken(t, f->feldatt, f->frf);
  const int akt = *f->fenr;
  if (t != akt && !enter_default) {
    datum_drehen(e, 2);
    const bool ok = datum_pruefen(e);
    datum_drehen(e, 1);
    if (!ok) return false;
    versteckt_schreiben(e);
    if (button_fl) {
      e.zeigen(false);
      *f->fenr = t;
    }
  }
  /* The target's macro before. */
  const int vor = d_macro_vor(zd);
  if (vor > 0) {
    const int alt_fenr = *f->fenr;
    *f->sprung = 0;
    *f->nextfld = 0;
    if (!button_fl) *f->fenr = t;
    datum_drehen(e, 2);
    fles_felder* r = f;
    macro_rufen(f->typ, f, f->macros, vor);
    if (f != r) return true;
    datum_drehen(e, 1);
    if (*f->sprung >= 1) return true;
    if (!button_fl) *f->fenr = alt_fenr;
    if (*f->nextfld == 1) {
      *f->nextfld = 0;
      *f->sprung = -1;
      *f->fenr = akt;
      return false;
    }
  }
  knopf_wert(e, t, k);
  /* The target's macro after. */
  const int nach = d_macro_nach(zd);
  if (nach > 0) {
    *f->sprung = -1;
    datum_drehen(e, 2);
    fles_felder* r = f;
    macro_rufen(f->typ, f, f->macros, nach);
    if (f != r) return true;
    datum_drehen(e, 1);
    if (*f->sprung >= 1) return true;
  }
  feld_anzeigen(f, t, false);
  /* Left with a jump to the target; a target with auto end on which the
  ** input already stands is left as a normal forward exit. */
  const bool steht = *f->fenr == t;
  if (steht && d_zeichen(zd, 28) == 'J' && !f->ctl_ereignis && !hat_auswahl(f)) {
    *f->sprung = 0;
    return true;
  }
  *f->fenr = feld_an(f, t);
  *f->sprung = 1;
  return true;
}

/* ---------------------------------------------------------------- mouse */

/* Width of a field on the screen in cells. */
int feld_zellen(const char* d) {
  const int n = static_cast<int>(std::strlen(d_bild(d)));
  const int l = std::max(n, d_laenge(d));
  return l <= 1 ? 2 : l;
}

/* The position of the field under a click (row and column of the level),
** 0 none; controls that report their own clicks are skipped. */
int feld_unter(fles_felder* f, int zeile, int spalte) {
  for (int p = 1; p <= *f->feldmax; ++p) {
    const char* d = desc_an(f, p);
    if (!d) continue;
    const char art = d_art(d);
    if (art == 'L' || art == 'I' || art == 'E' || art == 'O' || art == 'T') continue;
    int r = d_zeile(d);
    if (*f->rollanf != 0 && r == *f->rollanf) {
      const bool zeile_da = zeile == *f->rolly ||
                            (zeile >= *f->rollanf && zeile <= *f->rollend && zeile < 50 && f->rollz_tab[zeile]);
      if (zeile_da) r = zeile;
    }
    const int s = d_spalte(d);
    if (r == zeile && spalte >= s && spalte < s + feld_zellen(d)) return p;
  }
  return 0;
}

/* A left click (-1). Returns true when the field is to be left. */
bool maus_klick(Ed& e) {
  fles_felder*& f = e.f;
  if (mouse_wtiefe != f->ebene) return false;
  const int zeile = mouse_y, spalte = mouse_x;
  /* The mode line of a master-data mask acts as the mode-selection key. */
  const int modus_zeile = f->ebene > 0 ? 1 : 2;
  if (*f->stv != 0 && zeile == modus_zeile && spalte >= 2 && spalte <= 9) {
    tast_code(zo_edtasten[F_F7] ? zo_edtasten[F_F7] : 16);
    return false;
  }
  const int t = feld_unter(f, zeile, spalte);
  const char* d = desc_an(f, t);
  if (d && (ist_knopf(d_art(d)) || d_art(d) == 'C' || d_art(d) == 'R')) return ziel_lauf(e, t, ' ', false);
  /* The mouse in the fields: a click positions the cursor or moves to
  ** another field, a drag marks or drags the value. */
  int ziel = 0;
  switch (feld_maus(e, &ziel)) {
    case -998: return true;
    case 1: {
      /* A click outside every field is no key of the input: the program's
      ** MOUSE handler gets it, in every kind of input (a mask's heading
      ** line, such as a working directory shown there, reacts to it). */
      bool verlassen = false;
      if (ereignis_lauf(e, 132, &verlassen)) return verlassen;
      return false;
    }
    case 9: {
      /* Another field: the current one is left and the clicked one entered
      ** with the cursor at the click. */
      datum_drehen(e, 2);
      const bool ok = datum_pruefen(e);
      datum_drehen(e, 1);
      if (!ok) {
        f->klick_offen = 0;
        return false;
      }
      *f->fenr = feld_an(f, ziel);
      *f->sprung = 1;
      return true;
    }
    default: return false;
  }
}

/* Entry: the field's edit state, the insert mode, the cursor (at a click
** or after a selection of the whole value) and the field shown. False when
** the field is not changeable: it is shown with blank fill and left at once. */
bool betreten(Ed& e) {
  fles_felder*& f = e.f;
  f->sel_start = f->sel_ende = -1;
  f->edit_pos = *f->fenr;
  f->cleared = 0;
  f->ziffern = 0;
  f->rechts_getippt = 0;
  f->tab_wdh = 0;
  f->dezimal_taste = 0;
  f->erste_ziffer = 0;
  f->ctl_ereignis = 0;
  f->verschiebung = 0;
  /* The text that stood when the last field was left goes; one put up
  ** since (by the macro that answered its last key) stays until the next
  ** key. */
  if (mflag && e.typ != 4 && g_mflag_beim_verlassen && zolm::meldungen_gezeigt() == g_meldung_beim_verlassen)
    __mess_maske("");
  if (e.werttyp == 'A' && !e.control) {
    f->einfuegen = zo_insalpha == 0 || zo_insalpha == 1 ? zo_insalpha : 1;
    __stat_einfg(e.aenderbar && zo_insalpha != 0 && zo_insalpha != 1 ? f->einfuegen : 0);
  } else {
    f->einfuegen = 0;
    __stat_einfg(0);
  }
  if (e.typ == 4 && f->akt_wert) {
    /* The single-field input: the value fills the input width. */
    std::string w = e.wert();
    e.wert_setzen(w);
  }
  if (f->klick_offen) {
    f->klick_offen = 0;
    const std::string w = e.wert();
    const int letzt = static_cast<int>(w.find_last_not_of(' '));
    e.pos_setzen(std::min(f->klick_versatz, letzt + 1));
  } else {
    cursor_zum_wert(e);
  }
  datum_drehen(e, 1);
  e.zeigen();
  datum_drehen(e, 2);
  tasten_icons(f, e.desc);
  if (e.aenderbar) {
    /* The field is edited: the way the input came here (back from the
    ** next field) says nothing about the way it leaves. A field that is
    ** only shown keeps the direction, so a back move passes over it. */
    f->back_fl = 0;
    return true;
  }
  f->sel_start = f->sel_ende = -1;
  const int fill = zo_fill;
  zo_fill = ' ';
  datum_drehen(e, 1);
  e.zeigen(false);
  datum_drehen(e, 2);
  zo_fill = fill;
  verlassen_merken(e);
  return false;
}

/* Leave: unhighlighted, date completed, hidden value written back; returns
** k. */
int verlassen(Ed& e, int k) {
  fles_felder*& f = e.f;
  const int maske = *f->mnr;
  const bool hier = feld_an(f, f->edit_pos) == e.feld;
  f->sel_start = f->sel_ende = -1;
  datum_drehen(e, 1);
  if (hier) e.zeigen(false);
  if (e.datum() && e.aenderbar) datum_vervollstaendigen(e);
  datum_drehen(e, 2);
  versteckt_schreiben(e);
  if (*f->mnr == maske && hier) {
    /* Shown again with the completed value (in display order). */
    datum_drehen(e, 1);
    e.zeigen(false);
    datum_drehen(e, 2);
  }
  caret_weg();
  __stat_einfg(0);
  verlassen_merken(e);
  return k;
}

/* What a step of the key cycle tells the cycle: go on with the key, take
** the next key, or end the editor with a result. */
enum class Schritt { kTaste, kNochmal, kFertig };

/* 2. The next key: the pending one, none in a run-through (the field
** accepts its value), else the key wait with the caret shown. */
Schritt naechste_taste(Ed& e, int& k, int& ergebnis) {
  fles_felder*& f = e.f;
  if (f->pending_key) {
    k = f->pending_key;
    f->pending_key = 0;
  } else if (durchlauf && e.typ != 8 && e.typ != 9) {
    e.pruefen = true;
    datum_drehen(e, 1);
    if (!feldende_pruefen(e)) {
      datum_drehen(e, 2);
      durchlauf = 0;
      return Schritt::kNochmal;
    }
    datum_drehen(e, 2);
    ergebnis = verlassen(e, ergebnis);
    return Schritt::kFertig;
  } else {
    if (e.typ == 8) {
      ergebnis = 1;
      return Schritt::kFertig;
    }
    if (f->typ == 9 || (f->wcall_fl && wlevel[f->ebene].eingabe_art == -1)) {
      ergebnis = -998;
      return Schritt::kFertig;
    }
    datum_drehen(e, 1);
    caret_setzen(e);
    datum_drehen(e, 2);
    __fles_aktualisieren_f(f);
    k = eingabe_beendet() ? 0 : __wait_key();
    e.meldungen = zolm::meldungen_gezeigt();
    __pump();
    __fles_holen(f);
    if ((k == key::kClick && !haupt_hwnd) || eingabe_beendet()) {
      /* No window and no input any more, or a tab control switches its
      ** page: the mask input ends. */
      f->end_fl = 1;
      ergebnis = verlassen(e, taste_ende());
      return Schritt::kFertig;
    }
  }
  if (k == key::kTaken) return Schritt::kNochmal;
  e.vorige_taste = e.taste;
  e.taste = k;
  ergebnis = k;
  /* Two-key commands of the editor key table. */
  if (zweitasten_anfang(k)) {
    int k2 = __wait_key();
    if (k2 > key::kSpecial) k2 -= key::kSpecial;
    const int hi = k > key::kSpecial ? k - key::kSpecial : k;
    k = (hi << 8) | (k2 & 255);
    e.taste = k;
  }
  return Schritt::kTaste;
}

/* 3. Pseudo keys, the double click and the menu's refresh codes. */
Schritt pseudo_taste(Ed& e, int k, int& ergebnis) {
  fles_felder*& f = e.f;
  switch (k) {
    case key::kLevelChanged: {
      fles_felder* g = ebene_maske(wtiefe);
      if (!g || g == f) return Schritt::kNochmal;
      e.zeigen(false);
      fles_ref(g);
      fles_felder* alt = f;
      f = g;
      fles_unref(alt);
      __fles_holen(f);
      if (f->frf && *f->fenr >= 1 && *f->fenr <= *f->feldmax) *f->fenr = f->frf[*f->fenr];
      *f->sprung = 1;
      caret_weg();
      ergebnis = k;
      return Schritt::kFertig;
    }
    case key::kEndInput:
      clear_queues();
      *f->sprung = 1;
      if (ziel_feld <= 0) ziel_feld = start_feld();
      set_start_feld(0);
      *f->fenr = ziel_feld > 0 && ziel_feld <= *f->feldmax ? ziel_feld : e.feld;
      ziel_feld = 0;
      ergebnis = verlassen(e, k);
      return Schritt::kFertig;
    case key::kDoubleClick: {
      felder_anzeigen(f, 0);
      bool raus = false;
      if (ereignis_lauf(e, 221, &raus) && raus) {
        ergebnis = verlassen(e, k);
        return Schritt::kFertig;
      }
      return Schritt::kNochmal;
    }
    case key::kRedisplay:
      __anzeig_icons(0);
      __hidden_to_buffer(f->ebene, *f->fenr);
      datum_drehen(e, 1);
      e.zeigen();
      datum_drehen(e, 2);
      return Schritt::kNochmal;
    case key::kShowAgain:
      ctl_fokus_wieder(f, *f->fenr);
      return Schritt::kNochmal;
    case key::kDrop:
      /* A drop record of another window arrived: its text is dropped where
      ** the pointer put it. */
      datum_drehen(e, 1);
      if (maus_cursor(e) == -998) {
        ergebnis = -998;
        return Schritt::kFertig;
      }
      datum_drehen(e, 2);
      return Schritt::kNochmal;
    case key::kMenuDone:
    case key::kMenuDone2:
    case key::kLabelsAgain:
      __anzeig_icons(0);
      datum_drehen(e, 1);
      e.zeigen();
      datum_drehen(e, 2);
      return Schritt::kNochmal;
    default: break;
  }
  /* Other pseudo keys are not the editor's; the control events of step 6
  ** go on. */
  if (key::pseudo(k) && !key::list_changed(k) && k != key::kEditChanged && k != key::kEditFocus &&
      k != key::kEditClicked)
    return Schritt::kNochmal;
  return Schritt::kTaste;
}

/* 4. A selection and a key that is not a selection key: the key replaces
** or removes the selection; Delete, Backspace, cursor right and the copy
** keys end there. True when the key is done. */
bool auswahl_vorweg(Ed& e, int k, int fn) {
  fles_felder*& f = e.f;
  const bool auswahl_taste = k == key::kShiftHome || k == key::kShiftEnd || k == key::kShiftLeft ||
                             k == key::kShiftRight;
  if (hat_auswahl(f) && !auswahl_taste) {
    const bool zeichen = k >= 32 && k <= 255 && !e.control;
    if (k == key::kCtrlC || k == key::kCtrlX || k == key::kShiftDel) {
      if (!auswahl_kopieren(e)) return true;
      if (k == key::kCtrlC) return true;
      auswahl_loeschen(e);
      e.zeigen();
      return true;
    }
    if (k == key::kDel || fn == F_LOESCHEN || k == key::kBackspace) {
      auswahl_loeschen(e);
      e.zeigen();
      return true;
    }
    if (k == key::kRight) {
      /* Cursor right only takes the mark away. */
      auswahl_weg(e);
      return true;
    }
    if (zeichen) {
      /* A typed character replaces the selection: the selected characters
      ** go and the cursor stands at the selection's start, or at the
      ** decimal point of a number field that is now empty. A character
      ** the field then refuses ("Nur numerische Zeichen zulässig") leaves
      ** it there, so the digits typed next enter at the decimal point. */
      auswahl_loeschen(e);
    } else if (k == key::kCtrlV || k == key::kShiftIns) {
      /* Paste replaces the selection once the clipboard passed its checks. */
    } else {
      auswahl_weg(e);
    }
  }
  return false;
}

/* 6. Control events of list, combo, edit and scroll-bar fields: the change
** codes are set and the field's macro after runs. True when the key is
** done. */
bool control_aenderung(Ed& e, int k) {
  fles_felder*& f = e.f;
  if ((k == key::kEditChanged || k == key::kEditFocus || k == key::kEditClicked || key::list_changed(k)) &&
      (e.art == 'L' || e.art == 'I' || e.art == 'E' || e.art == 'O')) {
    if (k == key::kEditChanged) { e_listbox_change = 0; e_edit_change = 1; }
    if (k == key::kEditFocus) { e_listbox_change = 0; e_edit_change = 5; }
    if (k == key::kEditClicked) { e_listbox_change = 0; e_edit_change = 6; }
    if (key::list_changed(k)) { e_listbox_change = k - key::kListChanged; e_edit_change = 0; }
    ctl_wert_holen(f, *f->fenr);
    const int nach = d_macro_nach(e.desc);
    if (nach > 0) {
      f->ctl_ereignis = 1;
      e.raus = taste_macro(e, nach);
      f->ctl_ereignis = 0;
      if (e.raus) handler_verwerfen();
    }
    return true;
  }
  return key::pseudo(k);
}

/* 7. Hot keys: a mnemonic, Enter on a field with a default push button,
** keys typed on a control; they select a target field. True when the key
** is done. */
bool heisse_taste(Ed& e, int k) {
  fles_felder*& f = e.f;
  int ziel = 0;
  bool enter_default = false;
  if (k > key::kSpecial && k < key::kMenu) ziel = mnemo_suchen(f, mnemo_zeichen(k));
  if (!ziel && k == key::kReturn && !ist_knopf(e.art)) {
    const int p = default_knopf_pos(f->feldatt, f->frf, *f->feldmax);
    if (p > 0) {
      datum_drehen(e, 2);
      const bool ok = datum_pruefen(e);
      datum_drehen(e, 1);
      if (!ok) return true;
      ziel = p;
      enter_default = true;
    }
  }
  if (!ziel && e.control && k >= 1 && k <= 255) {
    if (k == ' ') {
      ziel = *f->fenr;
    } else if (e.art == 'R' && d_typ(e.desc) == 'A') {
      /* A radio button's value typed: the button of the group with it. */
      char* v = f->feldvar ? f->feldvar[e.feld] : nullptr;
      for (int p = 1; p <= *f->feldmax && v; ++p) {
        const char* d = desc_an(f, p);
        if (d && d_art(d) == 'R' && f->feldvar[feld_an(f, p)] == v &&
            gross(static_cast<unsigned char>(d_zeichen(d, 17))) == gross(k)) {
          ziel = p;
          break;
        }
      }
    } else if (e.art == 'C' && (k == 'J' || k == 'j' || k == 'Y' || k == 'y' || k == 'N' || k == 'n')) {
      ziel = *f->fenr;
    }
    if (!ziel) ziel = mnemo_suchen(f, mnemo_zeichen(k));
  }
  if (ziel) {
    e.raus = ziel_lauf(e, ziel, k, enter_default);
    return true;
  }
  return false;
}

/* 8. Control events by control number (6000 and up). */
void control_nummer(Ed& e, int k) {
  fles_felder*& f = e.f;
  const int n = k - key::kControl - key::kControlsPerLevel * f->ebene;
  const int p = ctl_position(f, n);
  const char* d = desc_an(f, p);
  if (!d) return;
  const char art = d_art(d);
  if (art == 'L' || art == 'I' || art == 'E' || art == 'O') {
    if (p != *f->fenr) {
      /* The control's value as the click left it goes with the jump. */
      ctl_wert_holen(f, p);
      *f->fenr = feld_an(f, p);
      *f->sprung = 1;
      e.raus = true;
    } else {
      ctl_fokus_wieder(f, p);
    }
    return;
  }
  f->ctl_klick = 1;
  f->ctl_ereignis = 1;
  e.raus = ziel_lauf(e, p, ' ', false);
  f->ctl_ereignis = 0;
}

/* Tab, back tab, the shifted cursor keys' slots, next field, cursor right
** and the back key. True when the key is done. */
bool feld_tasten(Ed& e, int k, bool geht) {
  fles_felder*& f = e.f;
  /* Tab and back tab. */
  if (k == key::kTab) {
    if (slot_nimmt(e, 34)) return true;
    if (tab_fl) {
      e.pruefen = true;
      if (e.control) { e_listbox_change = 5; e_edit_change = 3; }
      e.raus = true;
      return true;
    }
    if (!geht) return true;
    /* The tab repeat: the characters under the cursor typed again. */
    for (int i = 0; i < 8 && e.pos() < e.laenge(); ++i) {
      ++f->tab_wdh;
      const char c = e.wert()[static_cast<size_t>(e.pos())];
      bool ok;
      if (e.numerisch()) ok = zahl_taste(e, c == ' ' ? '0' : c, true);
      else ok = alpha_zeichen(e, static_cast<unsigned char>(c), true);
      if (!ok || e.ende) break;
    }
    if (e.ende) {
      e.pruefen = !e.macro_raus;
      e.raus = true;
    }
    return true;
  }
  if (k == key::kShiftTab) {
    if (slot_nimmt(e, 35)) return true;
    if (!tab_fl) {
      e.pos_setzen(std::max(0, e.pos() - 8));
      f->verschiebung = std::max(0, f->verschiebung - 8);
      e.zeigen();
      return true;
    }
  }
  if (k == key::kShiftLeft || k == key::kShiftRight || k == key::kShiftUp || k == key::kShiftDown) {
    const int slot = k == key::kShiftLeft ? 40 : k == key::kShiftRight ? 41 : k == key::kShiftUp ? 42 : 43;
    if (slot_nimmt(e, slot)) return true;
  }
  /* Next field. */
  if (k == key::kDown) {
    if (slot_nimmt(e, 28)) return true;
    radio_nachbar(e, 1);
    e.pruefen = true;
    if (e.control) { e_listbox_change = 5; e_edit_change = 3; }
    e.raus = true;
    return true;
  }
  /* Cursor right. */
  if (k == key::kRight) {
    if (slot_nimmt(e, 26)) return true;
    if (e.control) {
      /* On a control cursor right moves on like the next-field key. */
      e_listbox_change = 5;
      e_edit_change = 3;
      e.raus = true;
      return true;
    }
    if (!f->akt_wert) return true;
    if (e.pos() >= e.laenge()) {
      e.hinweis(OEM("Feldende"));
      return true;
    }
    if (!e.aenderbar) {
      e.pos_setzen(e.pos() + 1);
      return true;
    }
    f->rechts_getippt = 1;
    const char c = e.wert()[static_cast<size_t>(e.pos())];
    if (e.numerisch()) zahl_taste(e, c == ' ' ? '0' : c, true);
    else alpha_zeichen(e, static_cast<unsigned char>(c), true);
    if (e.ende) {
      e.pruefen = !e.macro_raus;
      e.raus = true;
    }
    return true;
  }
  /* Back. */
  if (k == taste_zurueck() || (k == key::kShiftTab && tab_fl)) {
    if (k == taste_zurueck() && slot_nimmt(e, 27)) return true;
    if (!back_fl) {
      __bell();
      return true;
    }
    f->back_fl = 1;
    if (k == key::kUp) radio_nachbar(e, -1);
    e.zurueck = true;
    if (e.control) { e_listbox_change = 6; e_edit_change = 4; }
    e.pruefen = !clear_fl;
    e.raus = true;
    return true;
  }
  return false;
}

/* Selection to the start or the end, one position right or left. True
** when the key is done. */
bool auswahl_tasten(Ed& e, int k) {
  fles_felder*& f = e.f;
  /* Selection to the start or the end. */
  if (k == key::kShiftHome || k == key::kShiftEnd) {
    if (!f->akt_wert || e.control) return true;
    const int p = e.pos();
    if (k == key::kShiftHome) {
      if (p == 0) {
        __bell();
        return true;
      }
      f->sel_start = 1;
      f->sel_ende = p;
      e.pos_setzen(0);
    } else {
      const std::string w = e.wert();
      if (p >= e.laenge()) {
        __bell();
        return true;
      }
      int ende = e.laenge();
      if (!e.numerisch()) {
        const size_t l = w.find_last_not_of(' ');
        ende = l == std::string::npos ? 0 : static_cast<int>(l) + 1;
      }
      f->sel_start = p + 1;
      f->sel_ende = std::max(p, std::min(e.laenge(), std::max(ende, p)));
      if (f->sel_ende < f->sel_start) f->sel_start = f->sel_ende = -1;
      e.pos_setzen(ende);
    }
    e.zeigen();
    return true;
  }
  /* Selection one position right or left. */
  if ((k == key::kShiftRight || k == key::kShiftLeft) && !e.control && f->akt_wert) {
    const int p = e.pos();
    if (k == key::kShiftRight) {
      if (p >= e.laenge()) {
        e.hinweis(OEM("Feldende"));
        return true;
      }
      if (!hat_auswahl(f)) f->sel_start = f->sel_ende = p + 1;
      else if (f->sel_ende == p) f->sel_ende = p + 1;
      else f->sel_start = p + 2;
      e.pos_setzen(p + 1);
    } else {
      if (p <= 0) {
        e.hinweis(OEM("Feldende"));
        return true;
      }
      if (!hat_auswahl(f)) f->sel_start = f->sel_ende = p;
      else if (f->sel_start == p + 1) f->sel_start = p;
      else f->sel_ende = p - 1;
      e.pos_setzen(p - 1);
    }
    if (f->sel_ende < f->sel_start) f->sel_start = f->sel_ende = -1;
    e.zeigen();
    return true;
  }
  return false;
}

/* Cursor left and Backspace. True when the key is done. */
bool links_tasten(Ed& e, int k, bool geht) {
  fles_felder*& f = e.f;
  /* Cursor left. */
  if (k == key::kLeft) {
    if (slot_nimmt(e, 25)) return true;
    if (e.control) {
      if (!back_fl) {
        __bell();
        return true;
      }
      f->back_fl = 1;
      e.zurueck = true;
      e_listbox_change = 6;
      e_edit_change = 4;
      e.raus = true;
      return true;
    }
    const int p = e.pos();
    if (f->verschiebung > 0 && p <= f->verschiebung) {
      --f->verschiebung;
      e.pos_setzen(p - 1);
      e.zeigen();
    } else if (p == 0) {
      e.hinweis(OEM("Feldende"));
    } else {
      e.pos_setzen(p - 1);
    }
    return true;
  }
  /* Backspace. */
  if (k == key::kBackspace && !e.control) {
    if (!geht) return true;
    const int p = e.pos();
    std::string w = e.wert();
    if (e.rechtsbuendig() && p == e.komma() && !f->dezimal_taste) {
      /* Calculator-style: the integer digits move one right. */
      const int anf = !w.empty() && w[0] == '-' ? 1 : 0;
      const int dp = e.komma();
      if (dp - anf >= 1) {
        w = w.substr(0, static_cast<size_t>(anf)) + "0" + w.substr(static_cast<size_t>(anf), static_cast<size_t>(dp - anf - 1)) +
            w.substr(static_cast<size_t>(dp));
        e.wert_setzen(w);
        if (f->ziffern > 0) --f->ziffern;
        e.zeigen();
      }
      return true;
    }
    if (p == 0) {
      if (f->verschiebung == 0) __bell();
      return true;
    }
    w.erase(static_cast<size_t>(p - 1), 1);
    w += e.leer();
    e.wert_setzen(w);
    e.pos_setzen(p - 1);
    if (f->verschiebung > 0 && e.pos() < f->verschiebung) --f->verschiebung;
    e.zeigen();
    return true;
  }
  return false;
}

/* The end key, page up and down, F12 and Ctrl+E, Enter. True when the key
** is done. */
bool ende_tasten(Ed& e, int k, bool geht) {
  fles_felder*& f = e.f;
  /* The end key, page up and page down. */
  if (k == taste_ende()) {
    if (slot_nimmt(e, 23)) return true;
    if (!end_fl) {
      __bell();
      return true;
    }
    f->end_fl = 1;
    e.raus = true;
    return true;
  }
  if (k == key::kPgUp || k == key::kPgDn) {
    if (slot_nimmt(e, k == key::kPgUp ? 30 : 31)) return true;
    if (e.typ == 4) {
      e.pruefen = true;
      e.raus = true;
    }
    return true;
  }
  /* F12 and Ctrl+E: slot 24. */
  if ((k == key::kF12 || k == key::kCtrlE) && slot_nimmt(e, 24)) return true;
  /* Enter. */
  if (k == key::kReturn) {
    if (e.control) {
      e_listbox_change = 4;
      e_edit_change = 2;
      f->enter_ctl = 1;
      e.raus = true;
      return true;
    }
    if (geht) {
      e.enter_pos = e.pos();
      enter_vervollstaendigen(e);
    }
    e.pruefen = true;
    e.raus = true;
    return true;
  }
  return false;
}

/* Insert and delete a character. True when the key is done. */
bool einfuegen_loeschen(Ed& e, int k, int fn, bool geht) {
  fles_felder*& f = e.f;
  /* Insert. */
  if (k == key::kIns || fn == F_EINFUEGEN) {
    if (slot_nimmt(e, 32)) return true;
    if (!geht) return true;
    if (e.numerisch() || zo_insalpha == 0 || zo_insalpha == 1) {
      const int p = e.pos();
      if (p >= e.laenge()) {
        e.hinweis(OEM("Feldende"));
        return true;
      }
      std::string w = e.wert();
      w.insert(static_cast<size_t>(p), 1, e.leer());
      e.wert_setzen(w);
      e.zeigen();
    } else {
      f->einfuegen = !f->einfuegen;
      __stat_einfg(f->einfuegen);
    }
    return true;
  }
  /* Delete character. */
  if (k == key::kDel || fn == F_LOESCHEN) {
    if (slot_nimmt(e, 33)) return true;
    if (!geht) return true;
    const int p = e.pos();
    if (p >= e.laenge()) {
      if (e.typ != 4) e.hinweis(OEM("Feldende"));
      return true;
    }
    std::string w = e.wert();
    w.erase(static_cast<size_t>(p), 1);
    w += e.leer();
    e.wert_setzen(w);
    e.zeigen();
    return true;
  }
  return false;
}

/* The key slots of F1..F12 and Shift+F1..Shift+F12, then the built-in
** function keys. True when the key is done. */
bool funktionstasten(Ed& e, int k, int fn, bool geht) {
  fles_felder*& f = e.f;
  /* F1..F12, Shift+F1..Shift+F12: their key slots. */
  const int fs = fkey_slot(k);
  if (fs > 0 && slot_nimmt(e, fs)) return true;
  /* Built-in function keys. */
  if (fn >= F_F3 && fn <= F_HILFE) {
    if (kEnab[fn] > 0 && zo_enab[kEnab[fn]] == 0) {
      e.hinweis(OEM("Funktionstaste ist gesperrt"));
      return true;
    }
    switch (fn) {
      case F_F3:
      case F_F4:
        blaettern(e, fn == F_F3 ? 1 : -1);
        return true;
      case F_F5:
        if (!geht) return true;
        e.wert_setzen(std::string(static_cast<size_t>(e.laenge()), e.leer()));
        e.pos_setzen(e.rechtsbuendig() ? e.komma() : 0);
        f->verschiebung = 0;
        f->ziffern = 0;
        e.zeigen();
        return true;
      case F_F6: {
        if (!geht) return true;
        std::string w = e.wert();
        for (int i = e.pos(); i < static_cast<int>(w.size()); ++i) w[static_cast<size_t>(i)] = e.leer();
        e.wert_setzen(w);
        e.zeigen();
        return true;
      }
      case F_F7:
        if (*f->stv == 0) {
          e.hinweis(OEM("Keine Stammdatenverwaltung"));
          return true;
        }
        {
          datum_drehen(e, 2);
          const int a = __stv_modusfrage();
          datum_drehen(e, 1);
          if (a >= '1' && a <= '4') {
            /* A new mode: the input starts again at the first field. */
            *f->fenr = feld_an(f, 1) > 0 ? feld_an(f, 1) : 1;
            *f->sprung = 1;
            e.raus = true;
          }
        }
        return true;
      case F_F8:
        if (*f->rollanf != 0 && d_zeile(e.desc) == *f->rollanf) {
          f->roll_sprung = 1;
          e.pruefen = true;
          e.raus = true;
        } else {
          e.hinweis(OEM("Kein Rollbereich"));
        }
        return true;
      case F_F9:
        e.zeigen();
        if (e.typ != 4) __bell();
        return true;
      case F_F12:
        durchlauf = 1;
        e.pruefen = true;
        e.raus = true;
        return true;
      case F_SF1:
        if (e.typ != 4) __bell();
        return true;
      case F_SF7:
        __prscrn();
        return true;
      case F_SF10:
        __fkey_hilfe(f->funkma, f->funkte);
        return true;
      case F_HILFE:
        if (f->help) {
          const char* t = f->help(*f->mnr, e.feld, 1);
          if (t && *t) __mess_feld(t);
        }
        return true;
      default: break;
    }
  }
  return false;
}

/* Home and end of the text. True when the key is done. */
bool text_grenzen(Ed& e, int k, int fn) {
  fles_felder*& f = e.f;
  /* Home and end of text. */
  if (k == key::kHome) {
    e.pos_setzen(0);
    f->verschiebung = 0;
    e.zeigen();
    return true;
  }
  if (k == key::kEnd || fn == F_TEXTENDE) {
    if (!f->akt_wert) return true;
    if (e.werttyp == 'A') {
      const std::string w = e.wert();
      const size_t l = w.find_last_not_of(' ');
      e.pos_setzen(l == std::string::npos ? 0 : static_cast<int>(l) + 1);
    } else {
      e.pos_setzen(e.laenge());
    }
    e.zeigen();
    return true;
  }
  return false;
}

/* The value rules: digits and signs of number and date fields, characters
** of alpha fields. True when the key is done. */
bool wert_taste(Ed& e, int k, bool geht) {
  if (geht && e.numerisch() && ((k >= '0' && k <= '9') || k == '-' || k == '.' || k == ',')) {
    if (zahl_taste(e, k, false)) {
      if (e.ende) {
        e.pruefen = !e.macro_raus;
        e.raus = true;
      }
      return true;
    }
  }
  if (geht && e.werttyp == 'A' && k >= 32 && k <= 255) {
    if (alpha_zeichen(e, k, false) && e.ende) {
      e.pruefen = !e.macro_raus;
      e.raus = true;
    }
    return true;
  }
  return false;
}

/* Steps 4 to 9 for one key; e.raus tells whether the field is to be left. */
void taste_auswerten(Ed& e, int k) {
  fles_felder*& f = e.f;
  const int fn = funktion(k);
  if (auswahl_vorweg(e, k, fn)) return;
  /* 5. Paste. */
  if ((k == key::kCtrlV || k == key::kShiftIns) && !e.control) {
    einfuegen_ablage(e);
    return;
  }
  if (control_aenderung(e, k) || heisse_taste(e, k)) return;
  if (k >= key::kControl) {
    control_nummer(e, k);
    return;
  }
  /* 9. The key dispatch. */
  if (k == key::kClick) {
    e.raus = maus_klick(e);
    return;
  }
  /* Right button and menu commands are not the editor's. */
  if (k < key::kDoubleClick || (k >= key::kMenu && k < key::kPseudo)) return;
  const bool geht = e.aenderbar && f->akt_wert && !e.control;
  if (wert_taste(e, k, geht) || feld_tasten(e, k, geht) || auswahl_tasten(e, k) || links_tasten(e, k, geht) ||
      ende_tasten(e, k, geht) || einfuegen_loeschen(e, k, fn, geht) || funktionstasten(e, k, fn, geht) ||
      text_grenzen(e, k, fn))
    return;
  /* Anything else: a character on a list, combo, edit or scroll bar goes
  ** to the control as typed text. */
  if (e.control && k >= 1 && k <= 255) {
    if (e.art == 'L' || e.art == 'I' || e.art == 'E' || e.art == 'O') __ctl_char(*f->fenr, f->feldatt, f->frf, 0, k);
    return;
  }
  /* Ctrl+C that neither the program nor the editor took: on a terminal
  ** the interrupt key, which ends the program */
  if (k == key::kCtrlC && win::display::interrupt_key()) return;
  e.abweisen(k, e.werttyp == 'A' ? OEM("Unzulässige Eingabe") : OEM("Nur numerische Zeichen zulässig"));
}

}  // namespace

namespace zolm {

/* The field editor: entry, then the key cycle (1. a hidden value written
** back, 2. the next key, 3. pseudo keys, 4.-9. the key itself) until a key
** leaves the field and the end-of-field checks accept it. */
int feldeditor(fles_felder*& f, int typ) {
  const int pos0 = *f->fenr; /* the field being edited; a control event moves fenr to its target */
  const int feld0 = feld_an(f, pos0);
  const char* desc0 = feld0 > 0 ? f->feldatt[feld0] : nullptr;
  if (!desc0) return 0;

  Ed e(f, typ);
  e.feld = feld0;
  e.desc = desc0;
  e.art = d_art(desc0);
  e.werttyp = d_typ(desc0);
  e.control = ist_control_art(e.art);
  e.aenderbar = d_aenderbar(desc0);
  e.dez = d_dezimalen(desc0);
  if (e.werttyp == 'A' && !e.control) e.erlaubt = d_erlaubt(desc0);
  if (typ != 9 && !betreten(e)) return 0;

  int ergebnis = 0;
  for (;;) {
    /* 1. A hidden field's value goes back into its variable. */
    versteckt_schreiben(e);
    int k = 0;
    Schritt s = naechste_taste(e, k, ergebnis);
    if (s == Schritt::kTaste) s = pseudo_taste(e, k, ergebnis);
    if (s == Schritt::kFertig) return ergebnis;
    if (s == Schritt::kNochmal) continue;

    e_listbox_change = e_edit_change = 0;
    if (mflag && k < key::kControl) __mess_maske("");
    if (k != key::kTab && k != key::kShiftTab) f->tab_wdh = 0;

    datum_drehen(e, 1);
    e.raus = false;
    taste_auswerten(e, k);
    if (e.raus) {
      if (e.pruefen && !e.zurueck && !feldende_pruefen(e)) {
        /* Refused: the field is edited again. */
        e.pruefen = false;
        e.ende = false;
        durchlauf = 0;
        f->back_fl = 0;
        f->roll_sprung = 0;
        if (*f->sprung < 1) *f->sprung = -1;
        datum_drehen(e, 2);
        continue;
      }
      datum_drehen(e, 2);
      if (combo_verlassen(f, pos0, k)) {
        /* The list closed; the queued key leaves the field. */
        e.ende = e.pruefen = e.zurueck = false;
        f->back_fl = 0;
        continue;
      }
      return verlassen(e, ergebnis);
    }
    datum_drehen(e, 2);
    e.ende = false;
    e.pruefen = false;
    e.macro_raus = false;
    tasten_icons(f, e.desc);
  }
}

}  // namespace zolm

extern "C" {

int __feldeditor(struct fles_felder** ref, struct fles_felder* f, int typ) {
  fles_felder* r = f;
  int k = feldeditor(r, typ);
  if (ref) *ref = r;
  return k;
}

/* Writes the edit buffer of the hidden field being edited back into its
** variable: text for alpha fields, the number read with the field's
** decimals for number and date fields. */
int __hidden_to_var(struct fles_felder* f) {
  if (!fles_lebt(f) || !f->feldatt || !f->frf) return 1;
  const int p = f->edit_pos > 0 ? f->edit_pos : *f->fenr;
  if (p < 1 || p > *f->feldmax) return 1;
  const int n = f->frf[p];
  const char* desc = n > 0 ? f->feldatt[n] : nullptr;
  if (!desc || d_art(desc) != 'H' || !f->feldvar || !f->feldvar[n]) return 1;
  if (f->akt_wert != f->editpuffer.data()) return 1;
  versteckt_zurueck(desc, f->feldvar[n], f->editpuffer);
  return 1;
}

/* Reloads the field at a position of a level's mask from its variable. */
int __hidden_to_buffer(int level, int position) {
  fles_felder* f = ebene_maske(level);
  if (!f || !f->feldatt || !f->frf || position < 1 || position > *f->feldmax) return 1;
  const int n = f->frf[position];
  const char* desc = n > 0 ? f->feldatt[n] : nullptr;
  char* var = desc && f->feldvar ? f->feldvar[n] : nullptr;
  if (!var) return 1;
  const char art = d_art(desc);
  if ((art == 'C' || art == 'R') && d_typ(desc) == 'A') {
    ein_zeichen(als_string(var));
    return 1;
  }
  if (art != 'H') return 1;
  const int len = f->laenge > 0 && (position == f->edit_pos || position == *f->fenr) ? f->laenge : d_laenge(desc);
  if (d_typ(desc) == 'A') {
    STRING s = als_string(var);
    f->editpuffer.assign(s->p ? s->p : "", static_cast<size_t>(std::max(0, s->len)));
    if (f->typ != 4) f->editpuffer.resize(static_cast<size_t>(std::max(0, len)), ' ');
  } else {
    std::string buf(static_cast<size_t>(std::max(1, len)) + 32, '0');
    __festtext(*reinterpret_cast<double*>(var), buf.data(), len, d_dezimalen(desc));
    f->editpuffer.assign(buf.c_str());
  }
  if (position == f->edit_pos || position == *f->fenr) f->akt_wert = f->editpuffer.data();
  return 1;
}

}  // extern "C"

namespace zolm {

void versteckt_zurueck(const char* desc, char* var, const std::string& text) {
  if (!desc || !var) return;
  if (d_typ(desc) == 'A') {
    __zuwc(als_string(var), text.c_str());
  } else {
    double x = 0;
    __festkomma(text.c_str(), static_cast<int>(text.size()), d_dezimalen(desc), &x);
    *reinterpret_cast<double*>(var) = x;
  }
}

}  // namespace zolm
