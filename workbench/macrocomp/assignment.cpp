/*
** The assignment statement: target = expression.
**
** The target is a helper variable (also an array element), a system
** variable that may be assigned (its run-time name begins with "zo_",
** "mod" or "end"), a file field FILE.FIELD, a mask field #mask.field, or
** MID$(string variable, start[, length]). C forms:
**
**   A$ = e            __zuwh(h_1,e);        the run time copies and
**                                           releases the temporaries
**   N = e             h_2= e;               then hilf_frei=fu_frei=hfrei;
**                                           when e used temporaries
**   FILE.NAME = e     __zuwa(d_1[2],30,e);  fixed length, blank-padded
**   FILE.SUM = e      __zuwn(d_1[3],8,2,(double)(e));  digit text
**   MID$(A$,s,n) = e  __midz(h_1,(long)(s),(long)(n),e);  n -9999: rest
**   X = ROUNDED(d) e  X= __zoround(-(int)(d),(double)(e));
**
** ROUNDED(d) keeps d decimal places, as the language documents it; a
** negative d rounds to tens (-1), hundreds (-2) and so on. The run time's
** __zoround counts the other way (a negative count keeps decimals, as its
** other callers use it), so the count is passed negated.
**
** The same routine builds the target part of the statements that store
** into a variable; its mode (state.h) says how much: the GETCHAR line,
** FOR's start value (built, not written), a plain reference for LSET and
** RSET, the head of an INPUT assignment, and the variable descriptor of
** SWAP.
*/
#include <cstdlib>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/state.h"

namespace mc {

namespace {


/* What the target reader leaves for the completion of the statement. */
struct Ziel {
  int typ = 0;             /* 1 string, 2 number */
  bool integer = false;
  bool mid = false;
  bool feld = false;       /* file field or mask variable */
  bool maske = false;
  bool dezimal = false;    /* a field with decimal places */
  std::string referenz;    /* the target as a plain reference */
  std::string system;      /* a system variable: its name as written */
  std::string umwandlung;  /* Java: the conversion before the expression */
  int umwandlung_klammern = 0;
};

/* A number written with a decimal point, with or without a minus sign. */
bool dezimalliteral(const std::string& t) {
  std::string z;
  for (char c : t) {
    if (c != ' ') z += c;
  }
  if (!z.empty() && z[0] == '-') z.erase(0, 1);
  return z.find('.') != std::string::npos && z.find_first_not_of("0123456789.") == std::string::npos &&
         z.find('.') == z.rfind('.');
}

/* Java: the conversion of the value assigned to an integer variable or a
** system variable, and the parentheses it leaves open. */
void java_umwandlung(Uebersetzung& u, Ziel& z) {
  static const char* const kDouble[] = {"zo_ndata",           "zo_fndata",          "zo_tabcon_headersize",
                                        "zo_tabcon_textsize", "zo_box_extent_hori", "zo_box_extent_verti",
                                        "zo_check_size",      "zo_push_size",       "zo_radio_size",
                                        "zo_alpha_len_1",     "zo_alpha_len_2"};
  static const struct {
    const char* name;
    const char* text;
  } kKlient[] = {{"zo_check_y", "(char)addClientVar(5,(int)"},
                 {"zo_check_n", "(char)addClientVar(6,(int)"},
                 {"zo_insnum", "addClientVar(1,(int)"},
                 {"zo_insalpha", "addClientVar(2,(int)"},
                 {"zo_icon_type", "addClientVar(7,(int)"}};
  z.umwandlung_klammern = 1;
  z.umwandlung = "(int)(";
  if (z.system.empty()) return;
  const std::string n = ohne_java_objekt(z.referenz);
  for (const char* d : kDouble) {
    if (n == d) z.umwandlung = "(double)(";
  }
  for (const auto& k : kKlient) {
    if (n == k.name) z.umwandlung = k.text;
  }
  if (n == "zo_lprint_orientation" || n == "zo_lprintmode") {
    /* The print commands replace the assignment by a call. */
    u.anweisungstext.clear();
    z.umwandlung = n == "zo_lprintmode" ? "zolmmain.__printcmd(6,zolmmain.__str(0,"
                                        : "zolmmain.__printcmd(7,zolmmain.__str(0,";
    z.umwandlung_klammern = 2;
  }
}

/* A file field or mask variable as target (its text is known). */
int feldziel(Uebersetzung& u, int modus, Ziel& z) {
  const std::string ref = u.operand_text;
  const std::string& laenge = u.feld_laenge_text;
  const std::string& nachkomma = u.feld_nachkomma_text;
  const bool text = z.typ == kStringvariable;
  z.feld = true;
  z.maske = u.wort_index == 3;
  z.dezimal = std::atoi(nachkomma.c_str()) != 0;
  z.referenz = ref;
  const std::string setzen = u.datei_objekt + ".set(" + u.feld_index_text + ",";
  if (modus == kVerweis) {
    u.anweisungstext += ref;
    return 1;
  }
  if (modus == kSwapTeil) {
    if (java_ziel(u)) {
      u.anweisungstext += text || z.maske ? ref : u.datei_objekt + ".value(" + u.feld_index_text + ")";
    } else {
      u.anweisungstext += text ? "1," + laenge + "," + ref + ",0" : "3," + laenge + "," + ref + "," + nachkomma;
    }
    return 1;
  }
  std::string kopf;
  if (text) {
    if (z.mid) {
      kopf = java_ziel(u) ? "" : "__midz(" + ref;
    } else if (!java_ziel(u)) {
      kopf = "__zuwa(" + ref + "," + laenge + ",";
    } else if (z.maske) {
      kopf = modus == kGetchar ? ref : ref + " = ";
    } else {
      kopf = setzen;
    }
  } else if (!java_ziel(u)) {
    kopf = "__zuwn(" + ref + "," + laenge + "," + nachkomma + "," + (modus == kInputKopf ? "" : "(double)(");
  } else {
    kopf = z.maske ? ref + " = " : setzen;
    kopf += z.dezimal ? "zolmmain.__dtoa(" + laenge + "," + nachkomma + "," : "zolmmain.__stl(" + laenge + ",";
  }
  u.anweisungstext = kopf;
  return 1;
}

/* A helper variable or system variable as target. */
int hilfsziel(Uebersetzung& u, int modus, Ziel& z) {
  const std::string name = u.wort;
  u.g.hv = gen::HvarAnfrage{};
  u.g.hv.art = z.typ == kStringvariable ? 1 : z.integer ? 3 : 2;
  u.g.hv.feld = -1;
  u.g.hv.deklariert = !z.mid && modus != kVerweis && modus != kSwapTeil ? 1 : 0;
  if (systemvariable_suchen(u)) {
    z.system = name;
    const std::string n = ohne_java_objekt(u.operand_text);
    if (modus != kZuweisung || z.mid || !(beginnt_mit(n, "zo_") || beginnt_mit(n, "mod") || beginnt_mit(n, "end"))) {
      compiler_fehler(u, 117);
      return -1;
    }
  }
  const int nach_name = u.spalte;
  const int c = naechstes_zeichen(u);
  if (modus == kZuweisung && c <= 0) {
    if (c != -1) {
      u.fehlerspalte = nach_name;
      compiler_fehler(u, 111);
    }
    return -1;
  }
  const bool index = c == 1 && u.zeichen == '(';
  u.ebene = 0;
  u.ebenen_typ[0] = z.typ;
  u.klammer_offen[0] = 0;
  u.verkettung[0] = false;
  Feldzugriff f;
  f.name = name;
  bool dimensioniert;
  if (z.system.empty()) {
    u.g.hv.feld = index ? 0 : -1;
    if (gen::hvar_nummer(name, u.g) < 0) return -1;
    if (u.g.hv.art == 4 && !z.mid && modus != kVerweis) return fehler_melden(u, 197);
    u.operand_text = u.g.hv.c_name;
    f.nummer = std::atoi(u.g.hv.nummer_text.c_str());
    dimensioniert = u.g.hv.feld != -1;
  } else {
    f.drucktabelle = ist_drucktabelle(u.operand_text);
    dimensioniert = ist_systemtabelle(u.operand_text);
  }
  f.text = u.operand_text;
  if (index && !dimensioniert) {
    u.fehlerspalte = u.spalte;
    compiler_fehler(u, 139);
  } else if (!index && dimensioniert) {
    u.fehlerspalte = u.spalte - 1;
    compiler_fehler(u, 143);
  }
  u.ebenen_text[0] = u.operand_text;
  if (index && feldelement_uebersetzen(u, f) < 0) return -1;
  z.referenz = u.ebenen_text[0];
  const std::string& r = z.referenz;
  if (modus == kVerweis) {
    u.anweisungstext += r;
  } else if (modus == kSwapTeil) {
    if (java_ziel(u)) {
      u.anweisungstext += r;
    } else if (z.typ == kStringvariable) {
      u.anweisungstext += "0,0," + r + ",0";
    } else {
      u.anweisungstext += std::string(z.integer ? "4,0,(STRING)(&" : "2,0,(STRING)(&") + r + "),0";
    }
  } else if (z.typ == kStringvariable && !java_ziel(u)) {
    u.anweisungstext = (z.mid ? "__midz(" : "__zuwh(") + r;
  } else {
    u.anweisungstext = r;
  }
  return 1;
}

/* MID$'s start and length after the target: ",(long)(s),(long)(n),". */
int mid_argumente(Uebersetzung& u, const Ziel& z) {
  if (java_ziel(u)) u.anweisungstext = z.referenz + " = zolmmain.__midz(" + z.referenz;
  if (komma_erwarten(u) < 0) return -1;
  const std::string kopf = java_ziel(u) ? ",(int)(" : ",(long)(";
  if (ausdruck_uebersetzen(u, 2, 0) < 0) return -1;
  std::string t = kopf + u.ebenen_text[0] + ")";
  const bool weiter = naechstes_zeichen(u) == 1;
  if (weiter && u.zeichen == ')') {
    ++u.spalte;
    t += kopf + "-9999),";
  } else if (weiter && u.zeichen == ',') {
    ++u.spalte;
    if (ausdruck_uebersetzen(u, 2, 0) < 0) return -1;
    t += kopf + u.ebenen_text[0] + "),";
    if (klammer_zu_erwarten(u) < 0) return -1;
  } else {
    u.fehlerspalte = u.spalte;
    compiler_fehler(u, 153);
    return -1;
  }
  u.anweisungstext += t;
  return 1;
}

/* The text that closes the statement after its expression. */
std::string schluss(Uebersetzung& u, const Ziel& z) {
  if (z.mid) return ");";
  const bool text = z.typ == kStringvariable;
  if (z.feld) {
    if (java_ziel(u) && z.maske) return text ? ";" : ");";
    if (java_ziel(u)) return text ? ");" : "));";
    return text ? ");" : "));";
  }
  if (text) return java_ziel(u) ? ";" : ");";
  if (java_ziel(u) && !z.umwandlung.empty()) return std::string(static_cast<size_t>(z.umwandlung_klammern), ')') + ";";
  return ";";
}

/* Java-2T: the client setting that an assigned system variable changes. */
void java_klientzeilen(Uebersetzung& u, const Ziel& z) {
  static const struct {
    const char* name;
    const char* zeile;
  } kZeilen[] = {
      {"ZOLM_PUSHBUTTON$", "addClientVarStr(1,zolmmain.zo_push_name);"},
      {"ZOLM_CHECKBOX$", "addClientVarStr(2,zolmmain.zo_check_name);"},
      {"ZOLM_RADIOBUTTON$", "addClientVarStr(3,zolmmain.zo_radio_name);"},
      {"ZOLM_STATIC_FONTNAME$", "addClientVarStr(4,zolmmain.zo_static_fontname);"},
      {"ZOLM_PICTURE_CACHING", "addClientVar(4,zolmmain.zo_picture_caching);"},
      {"ZOLM_PROPFONT_STRETCH", "addClientVar(9,zolmmain.zo_propfont_stretch);"},
      {"ZOLM_TOOLTIP_DELAY", "addClientVar(3,zolmmain.zo_tooltip_delay);"},
      {"ZOLM_HILITEMODE", "addClientVar(8,zolmmain.zo_hilitemode);"},
      {"ZOLM_PUSHBUTTON_DEPTH", "addClientVar(10,zolmmain.zo_push_depth);"},
      {"ZOLM_CHECKBOX_DEPTH", "addClientVar(11,zolmmain.zo_check_depth);"},
      {"ZOLM_RADIOBUTTON_DEPTH", "addClientVar(12,zolmmain.zo_radio_depth);"},
      {"ZOLM_EDITCONTROL_DEPTH", "addClientVar(13,zolmmain.zo_edit_depth);"},
      {"ZOLM_LISTBOX_DEPTH", "addClientVar(14,zolmmain.zo_list_depth);"},
      {"ZOLM_SAVE_SELECT", "addClientVar(15,zolmmain.zo_save_select);"},
      {"ZOLM_EDITOR_FONTHEIGHT", "addClientVar(16,zolmmain.zo_editor_fontheight);"},
      {"ZOLM_EDITOR_TYPE", "addClientVar(17,zolmmain.zo_editor_type);"},
      {"ZOLM_TABSTOPS", "addClientVar(18,zolmmain.zo_tabstops);"},
      {"ZOLM_PUSHBUTTON_SIZE", "addClientVarStr(15,\"\"+zolmmain.zo_push_size);"},
      {"ZOLM_CHECKBOX_SIZE", "addClientVarStr(16,\"\"+zolmmain.zo_check_size);"},
      {"ZOLM_RADIOBUTTON_SIZE", "addClientVarStr(17,\"\"+zolmmain.zo_radio_size);"},
      {"ZOLM_HEADER_PREFIX$", "addClientVarStr(18,zolmmain.zo_header_prefix);"},
      {"ZOLM_HEADER_SUFFIX$", "addClientVarStr(19,zolmmain.zo_header_suffix);"},
      {"ZOLM_EDITOR_FONTNAME$", "addClientVarStr(20,zolmmain.zo_editor_fontname);"},
      {"ZOLM_EDITOR_FILTER$", "addClientVarStr(21,zolmmain.zo_editor_filter);"},
      {"ZOLM_EDITOR_DEFAULT_EXTENSION$", "addClientVarStr(22,zolmmain.zo_editor_def_ext);"},
      {"ZOLM_ICONHELPTEXT_PREFIX$", "addClientVarStr(23,zolmmain.zo_iconhelptext_prefix);"},
  };
  if (!java_ziel(u) || z.system.empty()) return;
  if (u.g.z.zweischicht) {
    for (const auto& k : kZeilen) {
      if (z.system == k.name) zeile_schreiben(u, k.zeile);
    }
  }
  if (z.system == "ZOLM_CENTER") zeile_schreiben(u, "zolmmain.__einrueck(zolmmain.zo_center);");
  if (z.system == "ZOLM_LPORIENTATION") zeile_schreiben(u, "zolmmain.__printcmd(10,\"\");");
  if (z.system == "ZOLM_TOOLTIP_DELAY" && !u.g.z.zweischicht) {
    zeile_schreiben(u, "zolmmain.client_var_setzen(3,zolmmain.zo_tooltip_delay);");
  }
}

/* GETCHAR: the target takes the next input character. */
int getchar_zeile(Uebersetzung& u, const Ziel& z) {
  if (java_ziel(u)) {
    u.anweisungstext = "if ((" + z.referenz + " = zolmmain.__cget()).equals(\"\")) return " +
                     (u.funktion_aktuell != 0 ? "ret;" : "-1;");
  } else {
    if (!z.feld) u.anweisungstext += ",";
    u.anweisungstext += "__cget());";
  }
  zeile_schreiben(u, u.anweisungstext);
  temporaere_freigeben(u, u.hilf_frei_ruecksetzen);
  return 1;
}

/* ROUNDED(d) before the expression of a numeric target; true when it
** stands there. */
int rounded_lesen(Uebersetzung& u, const Ziel& z, bool* gelesen) {
  *gelesen = false;
  if (naechstes_zeichen(u) != 1) return 1;
  const int anfang = u.spalte;
  if (!wort_folgt(u, "ROUNDED")) return 1;
  if (z.typ != kNumvariable) {
    u.fehlerspalte = anfang;
    compiler_fehler(u, 149);
    return -1;
  }
  u.ebene = 0;
  u.ebenen_typ[0] = 2;
  u.zahlklasse[0] = 2;
  u.klammer_offen[0] = 0;
  u.verkettung[0] = false;
  u.ebenen_text[0].clear();
  if (teilausdruck_uebersetzen(u, 2, 1) < 0) return -1;
  u.anweisungstext += std::string(java_ziel(u) ? "zolmmain." : "") + "__zoround(-(int)(" + u.ebenen_text[0] + ",(double)(";
  *gelesen = true;
  return 1;
}

}  // namespace

int zuweisung_uebersetzen(Uebersetzung& u, int modus) {
  unerreichbar_pruefen(u);
  Ziel z;
  if (u.wortart == kReserviert && schluesselwort_art[u.wort_index] != 0 && schluesselwort_code[u.wort_index] == kMID) {
    z.mid = true;
    if (klammer_auf_erwarten(u) < 0) return -1;
    const int r = wort_lesen(u);
    if (r != 1) {
      if (r == 0 || (u.marke_offen && !u.neustart)) compiler_fehler(u, 105);
      return -1;
    }
    if (u.wortart != kStringvariable) return fehler_melden(u, 168);
  }
  /* A Java string mask variable is read through the text table; as a
  ** target it is the variable itself. */
  if (java_ziel(u) && beginnt_mit(u.operand_text, "zolm.getString(")) {
    u.operand_text = u.operand_text.substr(15, u.operand_text.size() - 16);
  }
  u.hilf_frei_ruecksetzen = false;
  u.sprung_pruefen = false;
  if (u.wortart == kZahl) return fehler_melden(u, 121);
  if (u.wortart == kLiteral) return fehler_melden(u, 120);
  if ((u.wortart != kStringvariable && u.wortart != kNumvariable) || u.wort_index == 4) return fehler_melden(u, 105);
  z.typ = u.wortart;
  z.integer = u.wort_integer != 0;
  const bool feld = u.wort_index == 1 || u.wort_index == 3;
  if ((feld ? feldziel(u, modus, z) : hilfsziel(u, modus, z)) < 0) return -1;
  if (modus == kVerweis || modus == kSwapTeil || modus == kInputKopf) return 1;
  if (modus == kGetchar) return getchar_zeile(u, z);
  if (z.mid && mid_argumente(u, z) < 0) return -1;
  if (gleich_erwarten(u) < 0) return -1;
  if (!z.feld && !z.mid) {
    if (z.typ == kNumvariable) {
      u.anweisungstext += "= ";
      if (java_ziel(u) && (z.integer || !z.system.empty())) {
        java_umwandlung(u, z);
        u.anweisungstext += z.umwandlung;
      }
    } else {
      u.anweisungstext += java_ziel(u) ? "= " : ",";
    }
  }
  bool rounded = false;
  if (modus == kZuweisung && rounded_lesen(u, z, &rounded) < 0) return -1;
  if (ausdruck_uebersetzen(u, z.typ, 0) < 0) return -1;
  /* C: a decimal literal assigned to an integer variable is cut by an
  ** explicit cast, which the compilers accept without a warning. */
  const bool abschneiden = !java_ziel(u) && z.integer && !z.feld && !z.mid && z.typ == kNumvariable && !rounded &&
                           dezimalliteral(u.ebenen_text[0]);
  u.anweisungstext += abschneiden ? "(long)(" + u.ebenen_text[0] + ")" : u.ebenen_text[0] + (rounded ? "))" : "");
  u.anweisungstext += schluss(u, z);
  if (modus == kForStart) return 1;
  zeile_schreiben(u, u.anweisungstext);
  if (!z.feld && z.typ == kNumvariable) temporaere_freigeben(u, u.hilf_frei_ruecksetzen);
  sprungtest_schreiben(u, true);
  java_klientzeilen(u, z);
  return 1;
}

}  // namespace mc
