/*
** The check of a key-table entry: the grammar, the reserved keys of each
** table and the prefix rules against the earlier entries, in the order of
** the dialog's steps (the first rule that fails gives the message). The
** pieces of a text (control characters, function-key names with their
** digits, DEL, END, INS) are read by the key-text reader that the editor
** and the generated key tables decode with (gen::tastenname_lesen and its
** neighbours), so that what the check accepts is what they decode.
*/
#include "workbench/genparams/tastenpruefung.h"

#include <cctype>
#include <vector>

#include "platform/oemtext.h"
#include "workbench/emit/c/cprog.h"
#include "workbench/shell/werkbank.h"

namespace genparam {

using zshell::Tastentabelle;

namespace {

/* Entry 4 of the mask editor's table, its end of input, is fixed to its
** standard "^E F12": the check and the save set it, whatever was typed. */
constexpr int kEingabeEnde = 4;

/* The check's state: the rest T of the entry and the columns consumed. */
struct Lauf {
  Tastentabelle tabelle;
  std::span<std::string> arbeit;
  int k;
  std::string t;
  int p = 0;
};

bool leer(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }
char zeichen(const std::string& s, size_t i) { return i < s.size() ? s[i] : ' '; }
bool ziffer(char c) { return c >= '0' && c <= '9'; }
bool beide_editoren(Tastentabelle t) { return t == Tastentabelle::editor || t == Tastentabelle::maskeneditor; }

Tastenbefund abweisen(const char* meldung, int spalte) {
  Tastenbefund b;
  b.meldung = meldung;
  b.spalte = spalte;
  return b;
}
Tastenbefund abweisen(const std::string& meldung, int spalte) { return abweisen(meldung.c_str(), spalte); }

bool steuerzeichen_gueltig(char c) { return gen::steuerzeichen_code(c) != 0; }

const char* kSteuerFalsch = OEM("Unzulässiges Control-Steuerzeichen. Zulässig sind: ^A bis ^Z , ^+ und ^-");
const char* kUnzulaessig = OEM("unzulässige Eingabe");

/* Step 3: the control part, dropped from T with the blanks after it. */
bool steuerteil(Lauf& l, Tastenbefund& b) {
  if (l.t[0] != '^') return true;
  const char c = zeichen(l.t, 1);
  l.p = 2;
  if (!steuerzeichen_gueltig(c)) return b = abweisen(kSteuerFalsch, 2), false;
  if (l.tabelle == Tastentabelle::maskeneditor && c == 'E')
    return b = abweisen(OEM("CTRL/E ist reserviert für Eingabe-Ende"), 2), false;
  if (beide_editoren(l.tabelle) && (c == 'X' || c == 'V' || c == 'C'))
    return b = abweisen(std::string("CTRL/") + c + OEM(" ist reserviert für Clipboard"), 2), false;
  for (int i = 1; i < l.k; ++i) {
    const std::string& w = l.arbeit[static_cast<size_t>(i)];
    if (w.compare(0, 2, l.t, 0, 2) != 0) continue;
    if (l.t[2] == '^' && zeichen(w, 2) != '^')
      return b = abweisen("1.Control-Steuerzeichen kommt vorher bereits allein vor", 2), false;
    if (l.t[2] == ' ') return b = abweisen("Control-Steuerzeichen kommt bereits vorher vor", 2), false;
  }
  if (l.t[2] == '^') {
    l.p = 4;
    if (!steuerzeichen_gueltig(zeichen(l.t, 3))) return b = abweisen(kSteuerFalsch, 4), false;
    for (int i = 1; i < l.k; ++i) {
      const std::string& w = l.arbeit[static_cast<size_t>(i)];
      if (w.size() >= 4 && w.compare(0, 4, l.t, 0, 4) == 0)
        return b = abweisen("Control-Steuerzeichen kommt bereits vorher vor", 1), false;
    }
  }
  if (zeichen(l.t, static_cast<size_t>(l.p)) != ' ') return b = abweisen(kUnzulaessig, l.p + 1), false;
  size_t n = static_cast<size_t>(l.p);
  while (n < l.t.size() && l.t[n] == ' ') ++n;
  l.p = static_cast<int>(n);
  l.t.erase(0, n);
  return true;
}

/* A function key name at the start of T (read by the key-text reader):
** its length, or 0 after a refusal. `mit_reserve` applies the table's
** reserved keys (the first key of an entry). */
size_t funktionstaste(Lauf& l, bool mit_reserve, Tastenbefund& b) {
  const gen::Tastenname n = gen::tastenname_lesen(l.t, 0);
  if (n.ziffern == 0 || l.t[n.ziffer] == '0')
    return b = abweisen("Ziffer 1...9 wurde erwartet", l.p + static_cast<int>(n.ziffer) + 1), 0;
  const Tastentabelle t = l.tabelle;
  const int spalte = l.p + 1;
  if (n.ziffern == 1) {
    if (mit_reserve && t == Tastentabelle::editor && n.shift && n.n == 9)
      return b = abweisen(OEM("SF9 (=SHIFT/F9, =F21) ist reserviert für Syntax-Automatik"), spalte), 0;
    return n.laenge;
  }
  if (mit_reserve) {
    if (t == Tastentabelle::maskeneditor && !n.shift && n.n == 12)
      return b = abweisen(OEM("F12 ist reserviert für Eingabe-Ende"), spalte), 0;
    if (beide_editoren(t) && n.f == 23)
      return b = abweisen(OEM("SF11 (=SHIFT/F11, =F23) ist reserviert für interne Verarbeitung"), spalte), 0;
    if (beide_editoren(t) && n.f == 24)
      return b = abweisen(OEM("SF12 (=SHIFT/F12, =F24) ist reserviert für interne Verarbeitung"), spalte), 0;
    if (t == Tastentabelle::editor && n.f == 21)
      return b = abweisen(OEM("SF9 (=SHIFT/F9, =F21) ist reserviert für Syntax-Automatik"), spalte), 0;
    if (beide_editoren(t) && n.f == 22)
      return b = abweisen(OEM("SF10 (=SHIFT/F10, =F22) ist reserviert für Referenz-Handbuch"), spalte), 0;
  }
  if (n.shift && n.n > 12) return b = abweisen(OEM("Nur SF1 bis SF12 zulässig"), spalte), 0;
  if (!n.shift && n.n > 24) return b = abweisen(OEM("Nur F1 bis F24 zulässig"), spalte), 0;
  return n.laenge;
}

/* The other name of a function key: "SF1" for "F13", "F13" for "SF1";
** "" for F1..F12 and END, DEL, INS. */
std::string synonym(const std::string& name) {
  const gen::Tastenname n = gen::tastenname_lesen(name, 0);
  if (n.ziffern == 0) return "";
  if (n.shift) return "F" + std::to_string(n.f);
  return n.f > 12 ? "SF" + std::to_string(n.f - 12) : "";
}

/* Whether " " + name stands in u as a key of its own: a one-digit function
** key followed by a digit is the start of another key (" F1" in " F12 "). */
bool kommt_vor(const std::string& u, const std::string& name) {
  const size_t at = u.find(" " + name);
  if (at == std::string::npos) return false;
  return gen::tastenname_lesen(name, 0).ziffern != 1 || !ziffer(zeichen(u, at + 1 + name.size()));
}

std::string umgeben(const std::string& w) { return " " + w + " "; }

/* Whether the pair decodes to the same two-key sequence as the earlier
** entry, also when one of them names a key by its other name ("F8SF1" and
** "F8F13"): the reader's codes of a sequence lie above those of one key. */
bool gleiche_folge(const std::string& paar, const std::string& frueher) {
  constexpr int kFolge = 2000;
  const int c = gen::ftasten_code(paar);
  return c > kFolge && c == gen::ftasten_code(frueher);
}

}  // namespace

Tastenbefund taste_pruefen(Tastentabelle tabelle, std::span<std::string> arbeit, int k) {
  std::string& w = arbeit[static_cast<size_t>(k)];
  if (tabelle == Tastentabelle::maskeneditor && k == kEingabeEnde) {
    w = zshell::taste_standard(tabelle, k);
    return Tastenbefund{true, false, "", 0};
  }
  w.erase(0, w.find_first_not_of(' ') == std::string::npos ? w.size() : w.find_first_not_of(' '));
  Lauf l{tabelle, arbeit, k, w + " "};
  Tastenbefund b;
  if (leer(l.t)) {
    b.leer = true;
    return b;
  }
  if (!steuerteil(l, b)) return b;
  b.angenommen = true;
  if (leer(l.t)) return b;
  b.angenommen = false;
  /* step 5: the key name N */
  std::string name;
  const int anfang = l.p + 1;
  const bool benannt = gen::benannte_taste(l.t, 0, true) != 0;
  if (benannt) {
    name = l.t.substr(0, 3);
  } else {
    if (!gen::tastenname_lesen(l.t, 0).name) return abweisen(kUnzulaessig, l.p + 1);
    const size_t n = funktionstaste(l, true, b);
    if (n == 0) return b;
    name = l.t.substr(0, n);
  }
  l.t.erase(0, name.size());
  l.p += static_cast<int>(name.size());
  const std::string andere = synonym(name);
  if (leer(l.t)) {
    /* step 6: a single key used before, as it is or by its other name */
    for (int i = 1; i < k; ++i) {
      const std::string u = umgeben(arbeit[static_cast<size_t>(i)]);
      if (kommt_vor(u, name)) return abweisen("Funktionstaste " + name + " kommt bereits vorher vor", anfang);
      if (!andere.empty() && kommt_vor(u, andere))
        return abweisen("Funktionstaste " + name + " (=" + andere + ") kommt bereits vorher vor", anfang);
    }
    b.angenommen = true;
    return b;
  }
  if (!benannt) {
    /* step 7: the second key of a sequence */
    if (!gen::tastenname_lesen(l.t, 0).name) return abweisen(kUnzulaessig, l.p + 1);
    std::string paar = name + l.t;
    paar.erase(paar.find_last_not_of(' ') + 1);
    for (int i = 1; i < k; ++i) {
      const std::string u = umgeben(arbeit[static_cast<size_t>(i)]);
      const size_t at = u.find(" " + paar);
      if ((at != std::string::npos && !ziffer(zeichen(u, at + 1 + paar.size()))) || gleiche_folge(paar, u))
        return abweisen("Funktionstaste " + name + " kommt bereits vorher vor", l.p + 1);
      if (u.find(" " + name + " ") != std::string::npos)
        return abweisen("1.Funktionstaste " + name + " kommt vorher bereits allein vor", anfang);
      if (!andere.empty() && u.find(" " + andere + " ") != std::string::npos)
        return abweisen("1.Funktionstaste " + name + " (=" + andere + ") kommt vorher bereits allein vor", anfang);
    }
    const size_t n = funktionstaste(l, false, b);
    if (n == 0) return b;
    l.t.erase(0, n);
    l.p += static_cast<int>(n);
  }
  /* step 8: only blanks may follow */
  if (!leer(l.t)) return abweisen(kUnzulaessig, l.p + 1);
  b.angenommen = true;
  return b;
}

int tasten_speichern(Tastentabelle t) {
  const int n = zshell::tasten_anzahl(t);
  std::vector<std::string> vorher;
  for (int i = 1; i <= n; ++i) {
    vorher.push_back(zshell::taste(t, i));
    std::string e = zshell::werkbank().tasten_arbeit[i];
    if (t == Tastentabelle::maskeneditor && i == kEingabeEnde) e = zshell::taste_standard(t, i);
    if (t != Tastentabelle::programm && e.size() < 10) e.resize(10, ' ');
    zshell::taste(t, i) = e;
  }
  const int fehler = zshell::parameter_schreiben();
  if (fehler != 0) {
    for (int i = 1; i <= n; ++i) zshell::taste(t, i) = vorher[static_cast<size_t>(i - 1)];
  }
  return fehler;
}

}  // namespace genparam
