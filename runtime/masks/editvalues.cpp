/*
** The field editor's value rules: how a typed key changes the value of an
** alpha, number or date field, what Enter completes, the checks made when a
** field is left, the completion and check of dates, and the browse keys of
** file fields.
**
** The value is a text of exactly the field's length (editor.h). Number
** fields are typed calculator-style when right-aligned entry is on: the
** cursor stands at the decimal point and each digit moves the integer
** digits one to the left; the decimal key switches to typing the decimals
** from the left. Dates are typed from the left in display order; the point
** key pads single digits of day and month. Every refusal leaves the value as
** it was and shows its notice (a beep first). A program that asks for it
** (refusals_in_box, the workbench) also hears of the refused characters
** when the field is left: the end-of-field checks name them and the reason
** in an error box once and keep the input in the field.
*/
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/services.h"
#include "masks/editor.h"
#include "masks/masks.h"
#include "platform/oemtext.h"
#include "zolm.h"

using namespace zolm;

extern "C" {

int zo_key = 0; /* ZOLM_KEY: the character a KEY macro sees and may change */


}  // extern "C"

namespace {

/* True when a number value holds no digit but zeros (blanks and a leading
** minus aside). */
bool nur_nullen(const std::string& w) {
  for (char c : w) {
    if (c != '0' && c != ' ' && c != '-') return false;
  }
  return true;
}

constexpr int kEreignisTaste = 191; /* ON KEY: a character typed into a field */

bool buchstabe(int c) {
  if (c < 128) return std::isalpha(c) != 0;
  /* The letters of code page 850 that German text uses. */
  return c == 132 || c == 142 || c == 148 || c == 153 || c == 129 || c == 154 || c == 225 ||
         c == 130 || c == 144 || c == 133 || c == 138 || c == 131 || c == 136 || c == 147 ||
         c == 150 || c == 151 || c == 160 || c == 161 || c == 162 || c == 163 || c == 164 || c == 165;
}

int fall_anwenden(int ch, char fall) {
  if (fall == 'G') {
    if (ch == 132) return 142;
    if (ch == 148) return 153;
    if (ch == 129) return 154;
    if (ch < 128) return std::toupper(ch);
  } else if (fall == 'K') {
    if (ch == 142) return 132;
    if (ch == 153) return 148;
    if (ch == 154) return 129;
    if (ch < 128) return std::tolower(ch);
  }
  return ch;
}

std::string erlaubt_hinweis(const std::string& liste) {
  return std::string(OEM("Zulässige Zeichen: <")) + liste + ">";
}

bool ende_der_eingabe_durch_autoende(const Ed& e) { return d_zeichen(e.desc, 28) == 'J'; }

}  // namespace

namespace zolm {

bool alpha_zeichen(Ed& e, int ch, bool wiederholt) {
  fles_felder* f = e.f;
  const bool tab_wdh = f->tab_wdh > 0;
  /* 1. Case. */
  ch = fall_anwenden(ch, d_zeichen(e.desc, 15));
  /* 2. Allowed characters. */
  if (!e.erlaubt.empty() && !e.control && e.erlaubt.find(static_cast<char>(ch)) == std::string::npos) {
    if (wiederholt) {
      if (!tab_wdh) e.hinweis(erlaubt_hinweis(e.erlaubt).c_str());
    } else {
      e.abweisen(ch, erlaubt_hinweis(e.erlaubt).c_str());
    }
    return false;
  }
  /* 3. Only letters, digits and blank. */
  if (d_zeichen(e.desc, 16) == 'N' && !(buchstabe(ch) || (ch >= '0' && ch <= '9') || ch == ' ')) {
    if (!tab_wdh) __bell();
    return false;
  }
  std::string w = e.wert();
  const int n = static_cast<int>(w.size());
  const bool einfuegen = f->einfuegen && !wiederholt;
  /* 4. Insert mode and a full field. */
  if (einfuegen) {
    const size_t l = w.find_last_not_of(' ');
    const int belegt = l == std::string::npos ? 0 : static_cast<int>(l) + 1;
    if (belegt >= n) {
      e.abweisen(ch, OEM("Einfügen nicht möglich: Feld ist voll."));
      return false;
    }
  }
  /* 5. Past the end. */
  int p = e.pos();
  if (p >= n) {
    if (wiederholt) {
      if (!tab_wdh) e.hinweis(OEM("Feldende"));
    } else {
      e.abweisen(ch, OEM("Feldende"));
    }
    return false;
  }
  /* 6. The KEY macro may change or cancel the character. */
  if (gfunkma[kEreignisTaste] && gfunknr[kEreignisTaste]) {
    zo_key = ch;
    if (taste_macro(e, gfunknr[kEreignisTaste], gfunkma[kEreignisTaste])) {
      e.ende = true;
      e.macro_raus = true;
      return true;
    }
    ch = zo_key;
    if (ch < 1 || ch > 255) return false;
    w = e.wert();
    p = e.pos();
  }
  /* 7. Without keep-content the first character clears the field. */
  if (!clear_fl && p == 0 && !f->cleared && !wiederholt) {
    w.assign(static_cast<size_t>(n), ' ');
    f->cleared = 1;
  }
  /* 8. Insert or overtype, show, move on. */
  if (einfuegen) {
    w.insert(static_cast<size_t>(p), 1, static_cast<char>(ch));
    w.resize(static_cast<size_t>(n));
  } else {
    w[static_cast<size_t>(p)] = static_cast<char>(ch);
  }
  e.wert_setzen(w);
  e.pos_setzen(p + 1);
  e.zeigen();
  /* 9. Auto end. */
  if (p + 1 >= n && ende_der_eingabe_durch_autoende(e)) e.ende = true;
  return true;
}

bool zahl_taste(Ed& e, int k, bool wiederholt) {
  fles_felder* f = e.f;
  std::string w = e.wert();
  const int n = static_cast<int>(w.size());
  int p = e.pos();
  const bool rechts = e.rechtsbuendig();
  const int dp = e.komma();
  const bool tab_wdh = f->tab_wdh > 0;

  if (k == '-') {
    if (e.datum()) return false;
    if (d_zeichen(e.desc, 9) == 'N') {
      if (wiederholt) e.hinweis(OEM("Vorzeichen unzulässig"));
      else e.abweisen(k, OEM("Vorzeichen unzulässig"));
      return true;
    }
    if (n == 0) return true;
    if (!rechts && p == 0 && !f->cleared && !clear_fl) {
      w.assign(static_cast<size_t>(n), ' ');
      f->cleared = 1;
    }
    if (e.vorige_taste == '-') w[0] = '-';
    else w[0] = w[0] == '-' ? '0' : '-';
    e.wert_setzen(w);
    if (p == 0) e.pos_setzen(1);
    e.zeigen();
    return true;
  }

  if (k == '.' || k == ',') {
    if (e.datum()) {
      if (k != '.') return false;
      /* The point pads a single digit of day or month. */
      const int jahr = n == 8 ? 4 : 2;
      int erste = -1;
      if (dformat == 3) {
        if (p == jahr + 1) erste = jahr;
      } else if (p == 1 || p == 3) {
        erste = p - 1;
      }
      if (erste < 0 || erste + 1 >= n) {
        __bell();
        return true;
      }
      w[static_cast<size_t>(erste + 1)] = w[static_cast<size_t>(erste)];
      w[static_cast<size_t>(erste)] = '0';
      e.wert_setzen(w);
      e.pos_setzen(p + 1);
      e.zeigen();
      return true;
    }
    if (!(rechts || !no_fl)) return false;
    f->erste_ziffer = 1;
    f->dezimal_taste = 1;
    if (e.dez > 0 && p >= n) {
      /* After the field: the typed digits become the integer part. */
      const int anf = w[0] == '-' ? 1 : 0;
      std::string ziffern = w.substr(static_cast<size_t>(anf));
      ziffern = ziffern.substr(static_cast<size_t>(std::min<int>(e.dez, static_cast<int>(ziffern.size()))));
      w = w.substr(0, static_cast<size_t>(anf)) + ziffern + std::string(static_cast<size_t>(e.dez), '0');
      e.wert_setzen(w);
      e.pos_setzen(dp);
    } else if (p > dp) {
      __bell();
      return true;
    } else if (p < dp) {
      /* Inside the integer part: the typed digits are right-justified into it. */
      const bool neg = w[0] == '-';
      std::string getippt;
      for (int i = neg ? 1 : 0; i < p; ++i) getippt += w[static_cast<size_t>(i)] == ' ' ? '0' : w[static_cast<size_t>(i)];
      const int platz = dp - (neg ? 1 : 0);
      if (static_cast<int>(getippt.size()) > platz) getippt = getippt.substr(getippt.size() - static_cast<size_t>(platz));
      std::string ganz = std::string(static_cast<size_t>(platz) - getippt.size(), '0') + getippt;
      w = (neg ? "-" : "") + ganz + w.substr(static_cast<size_t>(dp));
      e.wert_setzen(w);
      e.pos_setzen(dp);
    }
    e.zeigen();
    return true;
  }

  if (k < '0' || k > '9') return false;

  /* An emptied value takes its digits at the decimal point: a field that
  ** the first digit at the start clears, or that holds no digit but zeros
  ** (Delete, Backspace or a removed selection emptied it), is typed
  ** calculator-style, so that clearing and typing 42 gives 42 alone, never
  ** the typed digits followed by the old places' zeros. */
  if (rechts && p < dp && !f->dezimal_taste && !f->rechts_getippt && !wiederholt) {
    const bool loescht = !clear_fl && p == 0 && !f->cleared;
    if (loescht || nur_nullen(w)) {
      if (loescht) {
        w.assign(static_cast<size_t>(n), '0');
        f->cleared = 1;
      }
      f->ziffern = 0;
      p = dp;
      e.pos_setzen(dp);
    }
  }

  /* Calculator-style entry at the decimal point. */
  if (rechts && p == dp && !f->dezimal_taste && !f->rechts_getippt && !wiederholt && dp > 0) {
    const int anf = w[0] == '-' ? 1 : 0;
    if (dp - anf < 1) {
      __bell();
      return true;
    }
    w = w.substr(0, static_cast<size_t>(anf)) + w.substr(static_cast<size_t>(anf + 1), static_cast<size_t>(dp - anf - 1)) +
        static_cast<char>(k) + w.substr(static_cast<size_t>(dp));
    e.wert_setzen(w);
    f->erste_ziffer = 1;
    ++f->ziffern;
    e.zeigen();
    if (f->ziffern >= n && ende_der_eingabe_durch_autoende(e)) e.ende = true;
    return true;
  }

  /* Typed from the left. */
  if (p >= n) {
    if (wiederholt) {
      if (!tab_wdh) e.hinweis(OEM("Feldende"));
    } else {
      e.abweisen(k, OEM("Feldende"));
    }
    return true;
  }
  if (zo_insnum && !wiederholt) {
    w.insert(static_cast<size_t>(p), 1, '0');
    w.resize(static_cast<size_t>(n));
  }
  if (!clear_fl && p == 0 && !f->cleared && !wiederholt) {
    w.assign(static_cast<size_t>(n), '0');
    f->cleared = 1;
  }
  w[static_cast<size_t>(p)] = static_cast<char>(k);
  e.wert_setzen(w);
  e.pos_setzen(p + 1);
  f->erste_ziffer = 1;
  e.zeigen();
  if (p + 1 >= n && ende_der_eingabe_durch_autoende(e)) e.ende = true;
  return true;
}

void enter_vervollstaendigen(Ed& e) {
  fles_felder* f = e.f;
  const int p = e.pos();
  const bool x = !ret_fl_num && e.numerisch() && !f->rechts_getippt;
  const bool a = ret_fl || f->cleared || x;
  const bool b = ret_fl || clear_fl || x;
  const bool c = cr_fl || p != 0;
  if (!(a && b && c)) return;
  std::string w = e.wert();
  const int n = static_cast<int>(w.size());
  if (e.werttyp == 'A') {
    for (int i = p; i < n; ++i) w[static_cast<size_t>(i)] = ' ';
    e.wert_setzen(w);
    e.zeigen();
    return;
  }
  const bool neg = n > 0 && w[0] == '-';
  auto getippt_bis = [&](int bis) {
    std::string t;
    for (int i = neg ? 1 : 0; i < bis && i < n; ++i) t += w[static_cast<size_t>(i)] == ' ' ? '0' : w[static_cast<size_t>(i)];
    return t;
  };
  auto rechts_in = [&](const std::string& t, int breite) {
    const int platz = breite - (neg ? 1 : 0);
    if (platz < 0 || static_cast<int>(t.size()) > platz) return std::string();
    return (neg ? std::string("-") : std::string()) + std::string(static_cast<size_t>(platz) - t.size(), '0') + t;
  };
  if (e.zahl() && no_fl && !e.rechtsbuendig()) {
    const std::string t = rechts_in(getippt_bis(p), n);
    if (!t.empty() || n == 0) w = t;
  } else {
    const int dp = e.komma();
    if (p <= dp) {
      const std::string ganz = rechts_in(getippt_bis(p), dp);
      if (!ganz.empty() || dp == 0) {
        std::string dez = w.substr(static_cast<size_t>(dp));
        if (!f->dezimal_taste) dez.assign(dez.size(), '0');
        w = ganz + dez;
      }
    } else {
      for (int i = p; i < n; ++i) w[static_cast<size_t>(i)] = '0';
    }
  }
  w.resize(static_cast<size_t>(n), '0');
  e.wert_setzen(w);
  e.zeigen();
}

bool feldende_pruefen(Ed& e) {
  if (!e.f->akt_wert || !e.aenderbar) return true;
  /* 1. Number and date fields: blanks become zeros. */
  if (e.numerisch()) {
    std::string w = e.wert();
    bool geaendert = false;
    for (char& c : w) {
      if (c == ' ') {
        c = '0';
        geaendert = true;
      }
    }
    if (geaendert) {
      e.wert_setzen(w);
      e.zeigen();
    }
  }
  /* 2. Every position must hold an allowed character. */
  if (!e.zurueck && !e.erlaubt.empty() && !e.control) {
    const std::string w = e.wert();
    for (char c : w) {
      if (e.erlaubt.find(c) == std::string::npos) {
        e.hinweis(erlaubt_hinweis(e.erlaubt).c_str());
        durchlauf = 0;
        return false;
      }
    }
  }
  /* 3. Characters the field refused are not dropped without a word where
  ** the program asks for it: the first attempt to leave says which and
  ** why in an error box, and the input stays in the field. */
  if (refusals_in_box && !e.zurueck && !e.abgewiesen.empty()) {
    const std::string text = std::string(OEM("Nicht übernommen: \"")) + e.abgewiesen + "\". " + e.abweisung;
    e.abgewiesen.clear();
    durchlauf = 0;
    __mess_fehler(text.c_str());
    return false;
  }
  return true;
}

void datum_vervollstaendigen(Ed& e) {
  std::string w = e.wert();
  if (w.size() != 8 || w.compare(0, 2, "00") != 0) return;
  if (w.find_first_not_of('0') == std::string::npos) return;
  for (char c : w) {
    if (c < '0' || c > '9') return;
  }
  if (dformat == 3) {
    w.replace(0, 2, std::atoi(w.substr(2, 2).c_str()) > 20 ? "19" : "20");
  } else {
    int getippt = e.enter_pos;
    if (getippt < 0) {
      const size_t erst = w.find_first_not_of('0');
      getippt = 8 - static_cast<int>(erst);
    }
    if (getippt == 4) {
      w = w.substr(4, 4) + "2000";
    } else if (getippt == 5) {
      w = w.substr(3, 4) + "200" + w.substr(7, 1);
    } else if (getippt == 6) {
      const std::string jj = w.substr(6, 2);
      w = w.substr(2, 4) + (std::atoi(jj.c_str()) > 20 ? "19" : "20") + jj;
    } else {
      return;
    }
  }
  e.wert_setzen(w);
}

bool datum_pruefen(Ed& e) {
  if (!e.datum() || !e.aenderbar || !e.f->akt_wert) return true;
  const std::string w = e.wert();
  if (w.size() != 6 && w.size() != 8) return true;
  if (__datum_ok(w.c_str(), static_cast<int>(w.size())) == 1) return true;
  datum_hinweis(e.typ, static_cast<int>(w.size()));
  return false;
}

void blaettern(Ed& e, int richtung) {
  fles_felder* f = e.f;
  const int datei = d_datei(e.desc);
  if (e.art != 'D' || datei < 1) {
    e.hinweis(OEM("Blättern hier nicht möglich"));
    return;
  }
  const int key = d_keynr(e.desc);
  const bool rollzeile = *f->rollanf != 0 && d_zeile(e.desc) == *f->rollanf;
  /* The file reads the key from the field variables: storage order. */
  const bool datum = e.datum() && (e.laenge() == 6 || e.laenge() == 8);
  if (datum) __datum_dreh(f->akt_wert, e.laenge(), 2);
  if (rollzeile) {
    __roll(2, f->rolla, f->rolle, f->rolly, f->rollz_tab, f->rollanf, f->rollend, f->feldatt,
           f->feldvar, f->frf, f->funkma, f->macros, f->sprung, f->nextfld, f->fenr);
  }
  /* The mask's fields of this file as they are before the key: a failed
  ** browse leaves them so. */
  std::vector<std::pair<char*, std::string>> vorher;
  for (int p = 1; p <= *f->feldmax; ++p) {
    const int n = f->frf ? f->frf[p] : 0;
    const char* d = n > 0 && f->feldatt ? f->feldatt[n] : nullptr;
    char* v = d && f->feldvar ? f->feldvar[n] : nullptr;
    if (v && d_art(d) == 'D' && d_datei(d) == datei) vorher.emplace_back(v, std::string(v));
  }
  bool neu = !(f->blaettern_datei == datei && f->blaettern_key == key);
  int schritt = 0; /* the step that was made: 1 NEXT, -1 PREVIOUS, 0 none */
  if (!neu) {
    schritt = richtung;
    (richtung > 0 ? __dnex : __dpre)(0, datei, key);
    if (ok1 == 1021) neu = true;
  }
  if (neu) {
    schritt = 0;
    __dsta(0, datei, key);
    if (ok1 == 0 && richtung < 0 && !rollzeile) {
      schritt = -1;
      __dpre(0, datei, key);
    }
  }
  if (ok1 != 0) {
    const int f1 = ok1, f2 = ok2;
    if (schritt != 0 && f1 != 1098) {
      /* The opposite step puts the position back where the browse stood
      ** (after the last record the engine's PREVIOUS returns that record,
      ** before the first its NEXT the first). */
      (schritt > 0 ? __dpre : __dnex)(0, datei, key);
      for (const auto& [v, t] : vorher) std::memcpy(v, t.data(), t.size());
      ok1 = f1;
      ok2 = f2;
    }
    if (datum) __datum_dreh(f->akt_wert, e.laenge(), 1);
    if (f1 == 1051) {
      e.hinweis(OEM("Datei-Ende"));
    } else if (f1 == 1901) {
      e.hinweis(OEM("Datensatz ist gesperrt"));
    } else {
      char text[512] = "";
      __fehlertext(text, f1, f2);
      e.hinweis(text);
    }
    return;
  }
  if (datum) __datum_dreh(f->akt_wert, e.laenge(), 1);
  f->blaettern_datei = datei;
  f->blaettern_key = key;
  f->verschiebung = 0;
  cursor_zum_wert(e);
  if (disp != 0 || autodisplay_fl) felder_anzeigen(f, 0);
  e.zeigen();
  if (fieldmess_fl) {
    std::string t = key == 0 ? std::string(OEM("Primär-Key")) : std::string(OEM("Sekundär-Key-")) + std::to_string(key);
    __mess_feld(t.c_str());
  }
}

}  // namespace zolm
