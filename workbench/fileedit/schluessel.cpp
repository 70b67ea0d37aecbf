/*
** progdatv: the key editor, mask 2 "Verwalten Schlüssel". Key k of the
** table shows as its nine parts (field name and length, read from the
** stored field records) and the case box; a part must name a stored field,
** not one used before in the key, and keep the key within 100 bytes.
*/
#include <algorithm>
#include <string>

#include "platform/oemtext.h"
#include "workbench/fileedit/datv.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/meldungen.h"

namespace zdatv {

using zshell::Modul;

namespace {

// Runs the dialogue for one key at a time over the state that d() returns: the table of key
// strings, the index of the shown key and its nine parts as name, length and sequence number.
// schluessel_zeigen unpacks a key string into the parts, macros 60 to 62 guide and check the
// input, and macro 63 packs the parts into a string again and calls schluessel_speichern. A newly
// typed name gets its sequence number only in macro 61, so that check has to run before saving.
constexpr int kKasten = 23, kErsterTeil = 5, kKnopfF2 = 26;
constexpr int kMaxSchluessel = 100;

/* The part field of line i (1..9) and its length field. */
int teilfeld(int i) { return kErsterTeil + 2 * (i - 1); }
// Name and length field of a part give the same line: fields 5 and 6 give 1, 21 and 22 give 9. The
// clamp keeps the index inside the part arrays when the cursor is elsewhere, as on the case box,
// where field 23 would give 10.
int teil_von(Modul& m) { return std::clamp((akt_feld(m) - kErsterTeil) / 2 + 1, 1, 9); }

std::string label_text(int k) {
  return k == 0 ? OEM("Primär-Schlüssel:") : OEM("Sekundär-Schlüssel-") + std::to_string(k) + ":";
}

void teil_leeren(int i) {
  Datv& s = d();
  zshell::fest_setzen(s.teil_name[i], "");
  s.teil_laenge[i] = 0;
  s.teil_nummer[i] = 0;
}

void maske_zeigen() {
  for (int f = 1; f <= 30; ++f) __hanzg(f);
}

// Goes by the '$' in the part names on the screen, so no field record has to be read.
bool hat_textfeld() {
  for (int i = 1; i <= 9; ++i) {
    if (feld(d().teil_name[i]).find('$') != std::string::npos) return true;
  }
  return false;
}

/* ENABLE_FIELD / DISABLE_FIELD of a control of mask 2. */
void freigeben(Modul& m, int feld, bool an) {
  // Acts only while mask 2 is the current one and its attributes exist, since the field numbers
  // belong to that mask.
  if (m.mnr == 2 && m.feldatt) __enable_button(an ? 1 : 0, feld, m.feldatt, m.frf, m.feldmax);
}

// The third argument is the number of the macro in kSchluesselMacros that the key starts; next and
// previous are each bound twice, to 66 and 67.
void teil_tasten(Modul& m) {
  taste(m, 2, 65, "@g_auswf.ico,Auswahl Dateifelder");
  taste(m, 3, 66, OEM("@g_nxtkey.ico,Nächster Schlüssel"));
  taste(m, 31, 66, "PROGDATV.F3.SCHLUESSEL");
  taste(m, 4, 67, OEM("@g_prvkey.ico,Vorheriger Schlüssel"));
  taste(m, 30, 67, "PROGDATV.F4.SCHLUESSEL");
  taste(m, 5, 68, OEM("@g_loekey.ico,Löschen Schlüssel"));
  taste(m, 12, 63, "@g_save.ico,Speichern");
  __anzeig_icons(0);
}

void macro60_teil_vor(Modul& m) {
  const int i = teil_von(m);
  teil_tasten(m);
  freigeben(m, kKnopfF2, true);
  freigeben(m, kKasten, true);
  // Keeps the parts without a gap: with part 3 empty, entering part 4 sends the cursor on to the
  // case box.
  if (i > 1 && feld(d().teil_name[i - 1]).empty()) {
    zu_feld(m, kKasten);
    return;
  }
  d().teil_vorher = feld(d().teil_name[i]);
}

void macro61_teil_nach(Modul& m) {
  Datv& s = d();
  const int i = teil_von(m);
  const std::string name = feld(s.teil_name[i]);
  if (name.empty()) {
    if (i == 1) {
      if (s.key == 0) zshell::fehlermeldung(OEM("Primär-Schlüssel muß vorhanden sein"));
      zshell::feld_bleibt(m);
      return;
    }
    // An emptied part ends the key, so the parts behind it are cleared too; emptying part 3 clears
    // 3 to 9.
    for (int j = i; j <= 9; ++j) teil_leeren(j);
    maske_zeigen();
    return;
  }
  std::string rec;
  if (!lesen(name, &rec).ok()) {
    zshell::fehlermeldung("Feldname existiert nicht");
    return zshell::feld_bleibt(m);
  }
  const zdesc::FieldDesc f = zdesc::parse_field_record(rec);
  int summe = 0;
  for (int j = 1; j < i; ++j) {
    if (feld(s.teil_name[j]) == name) {
      zshell::fehlermeldung(OEM("Feldname wurde bereits ausgewählt"));
      return zshell::feld_bleibt(m);
    }
    summe += static_cast<int>(s.teil_laenge[j]);
  }
  // A sum of exactly 100 passes: 60 bytes before this part leave room for 40, and a field of 41 is
  // refused.
  if (summe + f.length > kMaxSchluessel) {
    zshell::fehlermeldung(OEM("Die maximale Schlüssellänge von 100 Bytes wird überschritten"));
    return zshell::feld_bleibt(m);
  }
  s.teil_nummer[i] = f.sequence;
  s.teil_laenge[i] = f.length;
  __hanzg(teilfeld(i) + 1);
}

/* The case box only for a key with a text field. */
void macro62_kasten_vor(Modul& m) {
  freigeben(m, kKnopfF2, false);
  if (hat_textfeld()) {
    taste_weg(m, 2);
    __anzeig_icons(0);
    return;
  }
  // Without a text field the box is blanked, redrawn and disabled, and the cursor moves on to
  // field 24.
  zshell::fest_setzen(d().kasten, " ");
  __hanzg(kKasten);
  freigeben(m, kKasten, false);
  zu_feld(m, kKasten + 1);
}

void macro63_speichern(Modul& m) {
  Datv& s = d();
  if (feld(s.teil_name[1]).empty()) {
    zshell::meldung(1, OEM("Fehler|Speichern nicht möglich.;Es wurde kein Feldname angegeben."));
    return;
  }
  const std::string antwort = zshell::meldung(2, OEM("Schlüssel speichern ? "));
  freigeben(m, kKnopfF2, true);
  if (antwort != "J") {
    zu_feld(m, kErsterTeil);
    return;
  }
  // Builds 27 digits, three per part with 000 for an empty one, and then the case flag. Parts with
  // numbers 2 and 14 give "002014", 21 zeros and J or N.
  std::string k;
  for (int i = 1; i <= 9; ++i) {
    const int n = feld(s.teil_name[i]).empty() ? 0 : s.teil_nummer[i];
    const std::string t = std::to_string(n);
    k += std::string(3 - std::min<size_t>(3, t.size()), '0') + t;
  }
  // J needs both a text field and a ticked box; a key without text fields gets N whatever the box
  // holds.
  k += hat_textfeld() && zshell::angekreuzt(s.kasten) ? 'J' : 'N';
  s.schluessel[static_cast<size_t>(s.key)] = k;
  schluessel_speichern();
  if (s.key >= kSchluessel - 1) {
    zshell::programm_ende(m);
    return;
  }
  schluessel_zeigen(m, s.key + 1);
  maske_zeigen();
  zu_feld(m, kErsterTeil);
}

void macro64_beenden(Modul& m) { zshell::programm_ende(m); }

void macro65_felder(Modul& m) {
  const int i = teil_von(m);
  if (zshell::felder_auswahl(1, 3, 41, dateiname(), "") != 1) return zshell::feld_bleibt(m);
  const std::string name = zshell::ohne_blanks(zshell::text(zshell::feldvariablen(zdesc::kZOLMDLIB)[2]));
  zshell::fest_setzen(d().teil_name[i], name);
  __hanzg(teilfeld(i));
  tippen(e_curu);
  zu_feld(m, teilfeld(i));
}

void macro66_naechster(Modul& m) {
  Datv& s = d();
  // Stops at the last slot and also at an undefined key, so stepping forward cannot leave an empty
  // key behind.
  if (s.key >= kSchluessel - 1 || !schluessel_definiert(s.schluessel[static_cast<size_t>(s.key)])) {
    __bell();
    return;
  }
  schluessel_zeigen(m, s.key + 1);
  maske_zeigen();
  zu_feld(m, kErsterTeil);
}

void macro67_voriger(Modul& m) {
  Datv& s = d();
  if (s.key == 0) {
    __bell();
    return;
  }
  schluessel_zeigen(m, s.key - 1);
  maske_zeigen();
  zu_feld(m, kErsterTeil);
}

void macro68_loeschen(Modul& m) {
  Datv& s = d();
  if (!schluessel_definiert(s.schluessel[static_cast<size_t>(s.key)])) return;
  if (s.key == 0) {
    zshell::fehlermeldung(OEM("Primär-Schlüssel kann nicht gelöscht werden"));
    return;
  }
  std::string label = label_text(s.key);
  // Takes off the colon that label_text appends, so the question reads "Sekundär-Schlüssel-2
  // löschen ?".
  label.pop_back();
  if (zshell::meldung(2, OEM("Löschen Schlüssel|") + label + OEM(" löschen ? ")) != "J") return;
  schluessel_loeschen(s.schluessel, s.key);
  // The index stays: the keys behind the deleted one have moved down, so the same slot now shows
  // the next key or an empty one.
  schluessel_zeigen(m, s.key);
  maske_zeigen();
  zu_feld(m, kErsterTeil);
}

// Typing F2 sends the button through the key binding, the same way as the keyboard.
void macro69_knopf_f2(Modul&) { tippen(e_f[2]); }

}  // namespace

// Fills the state only; the callers here redraw with maske_zeigen afterwards. The string must have
// its full 28 characters, because the flag is read at index 27.
void schluessel_zeigen(Modul&, int k) {
  Datv& s = d();
  s.key = k;
  const std::string& t = s.schluessel[static_cast<size_t>(k)];
  for (int i = 1; i <= 9; ++i) {
    teil_leeren(i);
    const int nr = schluessel_teil(t, i);
    if (nr == 0) continue;
    std::string rec;
    const std::string zahl = std::to_string(nr);
    // The lookup key is the padded file name, the three-digit sequence and "000", so field 4 of
    // KUNDE is read as "KUNDE   004000".
    const std::string key = pad(dateiname(), 8) + std::string(3 - std::min<size_t>(3, zahl.size()), '0') + zahl + "000";
    s.teil_nummer[i] = nr;
    if (!zdesc::lib_read(zdesc::kZOLMDLIB, 2, key, &rec).ok()) continue;
    const zdesc::FieldDesc f = zdesc::parse_field_record(rec);
    zshell::fest_setzen(s.teil_name[i], f.name);
    s.teil_laenge[i] = f.length;
  }
  const char flag = t[27];
  // A blank flag counts as ticked, like J.
  const bool an = flag == 'J' || flag == ' ';
  zshell::setzen(s.kasten, an ? std::string(1, static_cast<char>(zo_check_y)) : std::string(" "));
  zshell::fest_setzen(s.label, label_text(k));
}

// The numbers here must agree with those passed to taste in teil_tasten.
const zshell::MacroEintrag kSchluesselMacros[] = {
    {60, macro60_teil_vor},   {61, macro61_teil_nach}, {62, macro62_kasten_vor}, {63, macro63_speichern},
    {64, macro64_beenden},    {65, macro65_felder},    {66, macro66_naechster},  {67, macro67_voriger},
    {68, macro68_loeschen},   {69, macro69_knopf_f2},
};
const int kSchluesselMacrosAnzahl = static_cast<int>(std::size(kSchluesselMacros));

}  // namespace zdatv
