/*
** Conditions: comparisons joined by AND and OR, each optionally behind NOT
** and opening parentheses, appended to bedingungstext (which holds "if ("
** or "while (" already).
**
** C. A numeric comparison is written as it stands, with the operator of C
** (" == ", " != ", ...); a numeric operand alone is the condition itself.
** A string comparison becomes the run time's comparison
**
**     __vgl(left,code,right)        left a string, right a C text
**
** with the codes 1 "=", 2 "<", 3 ">", 4 "<>", 5 ">=", 6 "<=" of byte order
** and 11..16 for the quoted forms '=' '<' ... of collation order; a literal
** on the right is passed bare, anything else as its text pointer "->p".
** A variable alone is passed as itself, not as a temporary copy: __vgl
** changes nothing and releases the temporaries itself.
**
** The parentheses of the condition: the count of those still open (P) is
** the level-0 count of the expression translator, so an operand consumes
** the ")" that close them and goes on with the operators behind them:
** "(A + B) * 2 > C" is one numeric operand "(h_1+h_2)*2". In a string
** comparison those ")" stand behind the __vgl call (the left operand's are
** deferred there).
**
** NOT negates the whole comparison: "!(" before it, ")" after it.
**
** Java. A comparison of strings is "zolmmain.__vgl(left,code,right)", of
** numbers as in C, and a numeric operand alone is compared with 0. The
** parentheses before a comparison are counted apart (Q, and S for those of
** the enclosing comparisons behind NOT); ")" after an operand are taken
** while one is open, and the operand then goes on with the operators
** behind them (the expression translator's continuation entry). As in C,
** the ")" after a string comparison's left operand stand behind the
** comparison, so "(B$) >= A$" is a comparison on both targets.
*/
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {

struct Vergleicher {
  const char* zeichen;
  const char* code;
};

/* The operators of a string comparison, in the order they are tested. */
constexpr Vergleicher kTextvergleich[] = {
    {"'<>'", ",14,"}, {"'<='", ",16,"}, {"'>='", ",15,"}, {"'<'", ",12,"}, {"'>'", ",13,"}, {"'='", ",11,"},
    {"=", ",1,"},     {"<>", ",4,"},    {"<=", ",6,"},    {">=", ",5,"},   {"<", ",2,"},   {">", ",3,"},
};
constexpr Vergleicher kZahlvergleich_c[] = {{"=", " == "},  {"<>", " != "}, {"<=", " <= "},
                                            {">=", " >= "}, {"<", " < "},   {">", " > "}};
constexpr Vergleicher kZahlvergleich_java[] = {{"<>", " != "}, {"<=", " <= "}, {">=", " >= "},
                                               {"=", " == "},  {"<", " < "},   {">", " > "}};

/* The operator at the scan position from the table (consumed), or null. */
template <size_t N>
const char* vergleicher(Uebersetzung& u, const Vergleicher (&tabelle)[N]) {
  if (naechstes_zeichen(u) != 1) return nullptr;
  for (const Vergleicher& v : tabelle) {
    const std::string z = v.zeichen;
    if (u.quellzeile.compare(static_cast<size_t>(u.spalte), z.size(), z) == 0) {
      u.spalte += static_cast<int>(z.size());
      return v.code;
    }
  }
  return nullptr;
}

/* Something follows where a comparison must start: 1, or -1 after error
** 105 (the end of the macro, or a label line: the statement is reported,
** never dropped). */
int anfang_folgt(Uebersetzung& u) {
  const int r = naechstes_zeichen(u);
  if (r == 1) return 1;
  if (r == 0 || (r == -2 && !u.neustart)) {
    u.fehlerspalte = r == -2 ? 8 : u.spalte;
    compiler_fehler(u, 105);
  }
  return -1;
}

/* "(" at the scan position is consumed and appended to text; counts them. */
int klammern_auf(Uebersetzung& u, std::string& text) {
  int n = 0;
  while (naechstes_zeichen(u) == 1 && u.zeichen == '(') {
    ++u.spalte;
    text += "(";
    ++n;
  }
  return n;
}

/* A string operand that is a variable alone, "__left(X,(long)(X->len))",
** as the variable X itself. */
std::string ohne_kopie(const std::string& t) {
  const char* kopf = "__left(";
  if (!beginnt_mit(t, kopf)) return t;
  const size_t komma = t.find(',');
  if (komma == std::string::npos) return t;
  const std::string x = t.substr(7, komma - 7);
  if (x.find('(') != std::string::npos) return t;
  return t == kopf + x + ",(long)(" + x + "->len))" ? x : t;
}

/* The right operand of a C string comparison as the run time's C text,
** the ")" that close __vgl, and the condition's ")" it consumed. */
std::string c_textoperand(const std::string& rechts) {
  const size_t j = fremde_klammer(rechts);
  std::string kopf = ohne_kopie(rechts.substr(0, j));
  size_t k = 0;
  while (k < kopf.size() && kopf[k] == '(') ++k;
  if (kopf.compare(k, 8, "__konst(") == 0) {
    /* the literal itself is a C text */
    kopf = kopf.substr(0, k) + kopf.substr(k + 8, kopf.size() - k - 9);
  } else {
    kopf += "->p";
  }
  return kopf + ")" + rechts.substr(j);
}

/* One operand at level 0 of a C condition with p parentheses of the
** condition open; p afterwards. */
int c_operand(Uebersetzung& u, int typ, int* p) {
  u.klammer_offen[0] = *p;
  const int r = ausdruck_uebersetzen(u, typ, 1);
  *p = u.klammer_offen[0];
  u.klammer_offen[0] = 0;
  return r;
}

/* One comparison of a C condition (steps 1 to 11); *text says whether it
** compared strings. */
int c_vergleich(Uebersetzung& u, int* p, bool* text) {
  u.vorspanntext.clear();
  int negationen = 0;
  for (;;) {
    if (anfang_folgt(u) < 0) return -1;
    if (u.zeichen == '(') {
      ++u.spalte;
      u.vorspanntext += "(";
      ++*p;
    } else if (wort_folgt(u, "NOT")) {
      u.vorspanntext += "!(";
      ++negationen;
    } else {
      break;
    }
  }
  if (c_operand(u, 0, p) < 0) return -1;
  const int typ = u.ebenen_typ[0];
  std::string links = u.ebenen_text[0];
  u.bedingungstext += u.vorspanntext;
  *text = typ == 1;
  size_t zurueckgestellt = 0; /* the condition's ")" behind a string's left operand */
  if (*text) {
    u.bedingungstext += "__vgl(";
    const size_t j = fremde_klammer(links);
    zurueckgestellt = links.size() - j;
    links = ohne_kopie(links.substr(0, j));
  }
  const char* op = *text ? vergleicher(u, kTextvergleich) : vergleicher(u, kZahlvergleich_c);
  if (!op) {
    if (*text) {
      u.fehlerspalte = u.spalte;
      return fehler_melden(u, 119);
    }
    u.bedingungstext += links;
  } else {
    u.bedingungstext += links + op;
    *p += klammern_auf(u, u.bedingungstext);
    if (c_operand(u, typ, p) < 0) return -1;
    u.bedingungstext += *text ? c_textoperand(u.ebenen_text[0]) : u.ebenen_text[0];
    u.bedingungstext.append(zurueckgestellt, ')');
  }
  u.bedingungstext.append(static_cast<size_t>(negationen), ')');
  while (*p > 0 && naechstes_zeichen(u) == 1 && u.zeichen == ')') {
    ++u.spalte;
    u.bedingungstext += ")";
    --*p;
  }
  return 1;
}

/* Appends the level-0 operand of a Java comparison, the ")" behind it while
** *q counts open ones, and what the operand goes on with behind them,
** until the expression translator adds nothing. The ")" are appended
** unless zurueck takes their count (a string comparison's left operand:
** they stand behind the comparison). */
int java_fortsetzen(Uebersetzung& u, int* q, int* zurueck) {
  for (;;) {
    u.bedingungstext += u.ebenen_text[0];
    while (*q >= 1 && naechstes_zeichen(u) == 1 && u.zeichen == ')') {
      ++u.spalte;
      --*q;
      if (zurueck) {
        ++*zurueck;
      } else {
        u.bedingungstext += ")";
      }
    }
    u.ebenen_text[0].clear();
    if (operatoren_uebersetzen(u) < 0) return -1;
    if (u.ebenen_text[0].empty()) return 1;
  }
}

/* One comparison of a Java condition. */
int java_vergleich(Uebersetzung& u, int* q) {
  u.klammer_offen[0] = 0;
  if (ausdruck_uebersetzen(u, 0, 1) < 0) return -1;
  if (u.ebenen_typ[0] == 1) {
    u.bedingungstext += "zolmmain.__vgl(";
    int zurueckgestellt = 0;
    if (java_fortsetzen(u, q, &zurueckgestellt) < 0) return -1;
    const char* op = vergleicher(u, kTextvergleich);
    if (!op) {
      u.fehlerspalte = u.spalte;
      return fehler_melden(u, 119);
    }
    u.bedingungstext += op;
    if (ausdruck_uebersetzen(u, 1, 1) < 0) return -1;
    u.bedingungstext += u.ebenen_text[0] + ")";
    u.bedingungstext.append(static_cast<size_t>(zurueckgestellt), ')');
    return 1;
  }
  if (java_fortsetzen(u, q, nullptr) < 0) return -1;
  const char* op = vergleicher(u, kZahlvergleich_java);
  if (!op) {
    u.bedingungstext += " != 0";
    return 1;
  }
  u.bedingungstext += op;
  if (ausdruck_uebersetzen(u, 2, 1) < 0) return -1;
  u.bedingungstext += u.ebenen_text[0];
  return 1;
}

/* AND, OR or the end of the condition: 1 another comparison follows, 0 the
** condition ends, -1 after error 137 at XOR. */
int verknuepfung(Uebersetzung& u) {
  if (naechstes_zeichen(u) != 1) return 0;
  if (wort_folgt(u, "AND")) {
    u.bedingungstext += " && ";
    return 1;
  }
  if (wort_folgt(u, "OR")) {
    u.bedingungstext += " || ";
    return 1;
  }
  const int anfang = u.spalte;
  if (wort_folgt(u, "XOR")) {
    u.fehlerspalte = anfang;
    return fehler_melden(u, 137);
  }
  return 0;
}

/* The ")" still open at the end of a condition must follow (104). */
int klammern_schliessen(Uebersetzung& u, int offen) {
  for (; offen > 0; --offen) {
    if (naechstes_zeichen(u) != 1 || u.zeichen != ')') {
      u.fehlerspalte = u.spalte;
      return fehler_melden(u, 104);
    }
    ++u.spalte;
    u.bedingungstext += ")";
  }
  return 1;
}

}  // namespace

int bedingung_c(Uebersetzung& u) {
  int p = 0;
  bool text = false;
  for (;;) {
    if (c_vergleich(u, &p, &text) < 0) return -1;
    const int v = verknuepfung(u);
    if (v < 0) return -1;
    if (v == 0) break;
  }
  if (klammern_schliessen(u, p) < 0) return -1;
  /* __vgl released the temporaries */
  if (text) u.hilf_frei_ruecksetzen = false;
  return 1;
}

int bedingung_java(Uebersetzung& u) {
  int q = 0, s = 0;
  for (;;) {
    if (anfang_folgt(u) < 0) return -1;
    q += klammern_auf(u, u.bedingungstext);
    if (wort_folgt(u, "NOT")) {
      u.bedingungstext += "!(";
      if (anfang_folgt(u) < 0) return -1;
      s += q;
      q = klammern_auf(u, u.bedingungstext);
      if (java_vergleich(u, &q) < 0) return -1;
      u.bedingungstext += ")";
    } else if (java_vergleich(u, &q) < 0) {
      return -1;
    }
    q += s;
    s = 0;
    while (q >= 1 && naechstes_zeichen(u) == 1 && u.zeichen == ')') {
      ++u.spalte;
      u.bedingungstext += ")";
      --q;
    }
    const int v = verknuepfung(u);
    if (v < 0) return -1;
    if (v == 0) break;
    s += q;
    q = 0;
  }
  return klammern_schliessen(u, q + s);
}


int bedingung_uebersetzen(Uebersetzung& u) { return ziel(u).bedingung(u); }

}  // namespace mc
