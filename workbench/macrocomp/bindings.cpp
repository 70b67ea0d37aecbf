/*
** The ON statement: a key or a run-time event calls a macro.
**
**   ON key MACRO name [, label]    ON key RESET    ON key HELPTEXT = label
**
** A key is a function-key slot of the run time's key table (F1..F20 slots
** 1..20, SF1..SF12 as F13..F24, F21..F24 slots 36..39, ROLL 21, ESC 23 ...),
** bound through __onfu with the macro's number and the button's label:
**
**   ON F5 MACRO SUCHEN        __onfu(5,funkma,funkte,3,"SUCHEN");
**
** An event is an entry of the run time's event table: the macro dispatcher
** and the macro number per event number:
**
**   ON EXIT MACRO ENDE        gfunkma[180]=__macros; gfunknr[180]=4;
**
** The events of a data file are READ(file), WRITE(file), DELETE(file) and
** BEGIN_READ(file), numbered by the file's number f as the file table
** raises them: up to file 50 READ is f, WRITE f+50 (f+159 from 41), DELETE
** f+139 (f+169 from 41), BEGIN_READ f+224; from 51 to 100 each kind has a
** block of its own (f+226, f+276, f+326, f+376), and above 100 again
** (f+396, f+546, f+696, f+846).
**
** Inside SELECT( ) a key is one of the selection list's: an event of its
** own (the key's number + 100, + 153 for the shifted cursor keys, the
** number itself from 187 on); a function key of the list also gets its
** label through __onselfu.
**
** A label that names an icon ("@F5.ICO,Suchen") registers the icon for
** the program's resources.
*/
#include <cstdlib>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {


enum Modus { kAussen, kInnen, kBeide };

struct Taste {
  const char* wort;
  int nummer;
  Modus modus;
};

/* The key words, in the order they are tested. */
constexpr Taste kTasten[] = {
    {"ROLL", 21, kAussen},        {"ROLLBACK", 22, kAussen},    {"ESC", 23, kBeide},         {"HOME", 23, kBeide},
    {"END", 24, kBeide},          {"CURSL", 25, kBeide},        {"CURSR", 26, kBeide},       {"CURSO", 27, kBeide},
    {"CURSU", 28, kBeide},        {"SHIFT_CURSL", 40, kBeide},  {"SHIFT_CURSR", 41, kBeide}, {"SHIFT_CURSO", 42, kBeide},
    {"SHIFT_CURSU", 43, kBeide},  {"OK", 29, kAussen},          {"PGUP", 30, kBeide},        {"PGDN", 31, kBeide},
    {"INS", 32, kAussen},         {"DEL", 33, kAussen},         {"TABRIGHT", 34, kAussen},   {"TABLEFT", 35, kAussen},
    {"TABRIGHT", 223, kInnen},    {"TABLEFT", 224, kInnen},     {"INS", 33, kInnen},         {"DEL", 34, kInnen},
    {"SHIFT_INS", 477, kInnen},   {"SHIFT_DEL", 478, kInnen},   {"SHIFT_PGUP", 494, kInnen}, {"SHIFT_PGDN", 495, kInnen},
    {"KEY", 36, kInnen},          {"RETURN", 37, kInnen},       {"RMOUSE", 480, kInnen},     {"MOUSE", 482, kInnen},
    {"RBUTTONUP", 489, kInnen},
};

/* The event words (outside SELECT( ) only), in the order they are tested. */
constexpr Taste kEreignisse[] = {
    {"INDEXERROR", 91, kAussen},        {"MESSAGE", 92, kAussen},         {"MOUSE", 132, kAussen},
    {"RMOUSE", 182, kAussen},           {"RBUTTONUP", 488, kAussen},      {"LPRINT_LPRECORDER", 490, kAussen},
    {"SET_WDEPTH", 491, kAussen},       {"TABCONTROL_CHANGE", 492, kAussen}, {"USER_MESSAGE", 493, kAussen},
    {"HSCROLL", 183, kAussen},          {"VSCROLL", 184, kAussen},        {"DRAG", 185, kAussen},
    {"DROP", 186, kAussen},             {"KEY", 191, kAussen},            {"ZOLM_MESSAGE", 192, kAussen},
    {"MENUE", 135, kAussen},            {"SCREENOFF", 138, kAussen},      {"GR_MENUE_ESC", 139, kAussen},
    {"EXIT", 180, kAussen},             {"DOSERROR", 181, kAussen},       {"WM_PAINT", 197, kAussen},
    {"TIMER", 198, kAussen},            {"TIMER2", 484, kAussen},         {"TIMER3", 485, kAussen},
    {"TIMER4", 486, kAussen},           {"TIMER5", 487, kAussen},         {"MOUSEMOVE", 199, kAussen},
    {"WM_SIZE", 220, kAussen},          {"DOUBLECLICK", 221, kAussen},    {"WM_ACTIVATEAPP", 222, kAussen},
    {"PRINTERROR", 0, kAussen},         {"RECORDER", 275, kAussen},       {"TASKBAR", 479, kAussen},
    {"SELECTLINE", 481, kAussen},       {"WCLOSE", 483, kAussen},         {"PLAY_RECORDER_STOP", 276, kAussen},
};

/* What the statement binds. */
/* The event number of a file event of file f. */
int dateiereignis(int art, int f) {
  switch (art) {
    case 0: return f <= 50 ? f : f <= 100 ? f + 226 : f + 396;                           /* READ */
    case 1: return f <= 40 ? f + 50 : f <= 50 ? f + 159 : f <= 100 ? f + 276 : f + 546;  /* WRITE */
    case 2: return f <= 40 ? f + 139 : f <= 50 ? f + 169 : f <= 100 ? f + 326 : f + 696; /* DELETE */
    default: return f <= 50 ? f + 224 : f <= 100 ? f + 376 : f + 846;                   /* BEGIN_READ */
  }
}

/* READ(file) ...: 1 when one was read into b, 0 when none stands there. */
int dateiereignis_lesen(Uebersetzung& u, Bindung* b) {
  static const char* const kArten[] = {"READ", "WRITE", "DELETE", "BEGIN_READ"};
  int art = 0;
  while (art < 4 && !wort_folgt(u, kArten[art])) ++art;
  if (art == 4) return 0;
  if (klammer_auf_erwarten(u) < 0) return -1;
  naechstes_zeichen(u);
  u.fehlerspalte = u.spalte;
  if (!ist_buchstabe(u.zeichen)) return fehler_melden(u, 206);
  std::string name;
  while (ist_buchstabe(zeichen_bei(u, u.spalte)) || ist_ziffer(zeichen_bei(u, u.spalte))) name += zeichen_bei(u, u.spalte++);
  if (name.size() > 8) return fehler_melden(u, 102);
  const int f = gen::datei_nummer(name, u.g);
  if (f < 0) return fehler_melden(u, 102);
  if (klammer_zu_erwarten(u) < 0) return -1;
  b->nummer = dateiereignis(art, f);
  b->ereignis = true;
  return 1;
}

/* A function key F1..F24 or SF1..SF12 (step 4). */
int funktionstaste_lesen(Uebersetzung& u, Bindung* b) {
  u.fehlerspalte = u.spalte;
  int i = u.spalte;
  const bool shift = zeichen_bei(u, i) == 'S';
  if (shift) ++i;
  if (zeichen_bei(u, i) != 'F' || !ist_ziffer(zeichen_bei(u, i + 1))) return fehler_melden(u, 188);
  int k = zeichen_bei(u, i + 1) - '0';
  i += 2;
  if (ist_ziffer(zeichen_bei(u, i))) k = k * 10 + (zeichen_bei(u, i++) - '0');
  const char danach = zeichen_bei(u, i);
  const bool ende = danach == ' ' || danach == 0 || (b->auswahl && danach == ')');
  if (!ende || k < 1 || k > (shift ? 12 : 24)) return fehler_melden(u, 188);
  u.spalte = i;
  if (shift) k += 12;
  if (b->auswahl) {
    b->auswahl_taste = k;
    b->nummer = k <= 20 ? k : k + 166;
  } else {
    b->nummer = k <= 20 ? k : k + 15;
  }
  return 1;
}

/* The key or event after ON (steps 1 to 5). */
int ziel_lesen(Uebersetzung& u, Bindung* b) {
  const int r = naechstes_zeichen(u);
  if (r != 1) {
    if (r == 0 || (r == -2 && !u.neustart)) compiler_fehler(u, 188);
    return -1;
  }
  const int d = dateiereignis_lesen(u, b);
  if (d != 0) return d;
  for (;;) {
    const Taste* t = nullptr;
    for (const Taste& k : kTasten) {
      if (k.modus != (b->auswahl ? kAussen : kInnen) && wort_folgt(u, k.wort)) {
        t = &k;
        break;
      }
    }
    for (const Taste& k : kEreignisse) {
      if (t || b->auswahl) break;
      if (wort_folgt(u, k.wort)) {
        t = &k;
        b->ereignis = true;
      }
    }
    if (t) {
      b->nummer = t->nummer;
      /* HOME inside SELECT( ) is a key of its own in Java */
      if (b->auswahl && ziel(u).auswahl_home && std::string(t->wort) == "HOME") b->nummer = ziel(u).auswahl_home;
    } else if (!b->auswahl && wort_folgt(u, "SELECT")) {
      if (naechstes_zeichen(u) == 1 && u.zeichen == '(') {
        ++u.spalte;
        b->auswahl = true;
        naechstes_zeichen(u);
        continue;
      }
      b->nummer = 93;
      b->ereignis = true;
    } else if (funktionstaste_lesen(u, b) < 0) {
      return -1;
    }
    break;
  }
  b->tabelle = b->nummer;
  if (!b->auswahl) return 1;
  if (klammer_zu_erwarten(u) < 0) return -1;
  b->ereignis = true;
  const int n = b->nummer;
  b->nummer = n >= 40 && n <= 43 ? n + 153 : n < 187 ? n + 100 : n;
  return 1;
}

/* The label after "," or "=": a string expression at level 0. */
int label_lesen(Uebersetzung& u, std::string* label) {
  if (ausdruck_uebersetzen(u, 1, 0) < 0) return -1;
  *label = u.ebenen_text[0];
  return 1;
}

std::string c_text(Uebersetzung& u, const std::string& label) { return label + ziel(u).zeiger; }

std::string tastenkopf(Uebersetzung& u, int nummer) { return ziel(u).tastenkopf(nummer); }

/* TIMER to TIMER5 start their timer. */
void timer_zeile(Uebersetzung& u, const Bindung& b) {
  const int t = b.tabelle;
  if (t != 198 && (t < 484 || t > 487)) return;
  const std::string z = ziel(u).timerzeile(u, t);
  if (!z.empty()) zeile_schreiben(u, z);
}

int reset_schreiben(Uebersetzung& u, const Bindung& b) {
  if (!b.ereignis) {
    zeile_schreiben(u, tastenkopf(u, b.nummer) + "-1,\"\");");
  } else {
    std::string z = ziel(u).ereigniszeile(b, "0", "\"\"");
    if (b.auswahl_taste && ziel(u).behaelt(u, kW)) z += " " + ziel(u).auswahltaste(b.auswahl_taste, "\"\"");
    zeile_schreiben(u, z);
  }
  timer_zeile(u, b);
  return 1;
}

int macro_schreiben(Uebersetzung& u, const Bindung& b) {
  const int anfang = naechstes_zeichen(u) == 1 ? u.spalte : -1;
  if (macroname_lesen(u, 0, 0) < 0) return -1;
  const std::string nummer = u.arbeitstext;
  const std::string name = u.quellzeile.substr(static_cast<size_t>(anfang), static_cast<size_t>(u.spalte - anfang));
  std::string label;
  const bool mit_label = naechstes_zeichen(u) == 1 && u.zeichen == ',';
  if (mit_label) {
    ++u.spalte;
    if (label_lesen(u, &label) < 0) return -1;
  }
  if (!b.ereignis) {
    gen::zeile_schreiben(tastenkopf(u, b.nummer) + nummer + "," +
                         (mit_label ? c_text(u, label) : "\"" + name + "\"") + ");", u.g);
  } else {
    const bool auswahl_label = b.auswahl_taste && mit_label;
    zeile_schreiben(u, ziel(u).ereigniszeile(b, nummer, auswahl_label ? label : "\"\""));
    if (auswahl_label && ziel(u).behaelt(u, kC)) zeile_schreiben(u, ziel(u).auswahltaste(b.auswahl_taste, c_text(u, label)));
  }
  timer_zeile(u, b);
  if (mit_label) tastentext_icon(u);
  return 1;
}

int helptext_schreiben(Uebersetzung& u, const Bindung& b) {
  if (gleich_erwarten(u) < 0) return -1;
  std::string label;
  if (label_lesen(u, &label) < 0) return -1;
  if (!b.ereignis) {
    zeile_schreiben(u, tastenkopf(u, b.nummer) + "-2," + c_text(u, label) + ");");
  } else if (b.auswahl_taste && ziel(u).behaelt(u, kW)) {
    zeile_schreiben(u, ziel(u).auswahltaste(b.auswahl_taste, c_text(u, label)));
  }
  tastentext_icon(u);
  return 1;
}

}  // namespace

int on_uebersetzen(Uebersetzung& u, int) {
  u.sprung_pruefen = u.hilf_frei_ruecksetzen = false;
  Bindung b;
  if (ziel_lesen(u, &b) < 0) return -1;
  if (naechstes_zeichen(u) == 1) {
    if (wort_folgt(u, "RESET")) return reset_schreiben(u, b);
    if (wort_folgt(u, "MACRO")) return macro_schreiben(u, b);
    if (wort_folgt(u, "HELPTEXT")) return helptext_schreiben(u, b);
  }
  u.fehlerspalte = u.spalte;
  return fehler_melden(u, 189);
}

void tastentext_icon(Uebersetzung& u) {
  if (!ziel(u).behaelt(u, kWJ) || u.g.programm_icons.size() >= 500) return;
  const std::string literal = ziel(u).literal_im_text(u, u.ebenen_text[0]);
  if (literal.size() < 2 || literal[0] != '"' || literal[1] != '@') return;
  const size_t ende = literal.find_first_of(",\"", 2);
  icon_merken(u.g, literal.substr(2, ende == std::string::npos ? std::string::npos : ende - 2), 0);
}

}  // namespace mc
